// "Lista de Espera da Central de Marcação": the patients of the booking
// with items who wait for a speciality or exam. Entries are added, taken
// back for editing and removed in the window and written by "Gravar (F4)".
#pragma once

#include "fCustomBase.h"

#include <QDate>
#include <QList>
#include <QVariant>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

class TfrmCentralEspera : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCentralEspera(QWidget* parent = nullptr);

    // One CENTRALESPERA row as the window holds it. Status: "N" read from
    // the database, "Ins" added, "Alt" changed, "Ret" taken back for editing.
    struct Entrada {
        qint64 Cod = 0;
        QDate DtSolic, DtMarc;
        QVariant PacCod, MedCod, ConvCod, TipoCod, UsuarioCod, LocalCod;
        QString Marcado = QStringLiteral("N"), Urgencia = QStringLiteral("N"), Observacao;
        QString NomePac, NomeMed, NomeConv, NomeTipo, NomeLocal;
        QString Status = QStringLiteral("N");
    };

    QTableWidget* grdEspera;
    // entry panel
    QLineEdit *edtCodMed, *edtNomeMed, *edtCodPac, *edtNomePac, *edtCodConv, *edtNomeConv, *edtCodTipo, *edtNomeTipo;
    QLineEdit *edtDtMarcacao, *edtCodLocal, *edtNomeLocal;
    QToolButton *spbtnPesqMed, *spbtnPesqPac, *spbtnPesqConv, *spbtnPesqTipo, *spbtnPesqLocal;
    QCheckBox *chkUrgencia, *chkAgendado;
    QPlainTextEdit* mmObs;
    QPushButton *btnMais, *btnMenos;
    // complementary data of the current row
    QLineEdit *edtCompMed, *edtCompNomeMed, *edtCompConv, *edtCompNomeConv, *edtCompLocal, *edtCompNomeLocal;
    // search and save
    QLabel* lblQuant;
    QLineEdit *edtAchaCodPac, *edtAchaNomePac, *edtAchaCodEspec, *edtAchaNomeEspec;
    QToolButton *spbtnAchaPac, *spbtnLimpaPac, *spbtnAchaEspec, *spbtnLimpaEspec;
    QCheckBox* chkDesmarcado;
    QPushButton *btnGravar, *btnAtualiza, *btnFechar;
    QPlainTextEdit* mmObsLinha;

    bool SalvaPendencias(bool Pergunta) override;
    void Reabre();
    void FormShow(QObject* Sender) override;

    void edtDtMarcacaoExit();
    void edtCodPacExit();
    void spbtnPesqPacClick();
    void edtCodMedExit();
    void spbtnPesqMedClick();
    void edtCodConvExit();
    void spbtnPesqConvClick();
    void edtCodTipoExit();
    void spbtnPesqTipoClick();
    void edtCodLocalExit();
    void spbtnPesqLocalClick();
    void btnMaisClick();
    void btnMenosClick();
    void btnGravarClick();
    void edtAchaCodPacExit();
    void spbtnAchaPacClick();
    void spbtnLimpaPacClick();
    void edtAchaCodEspecExit();
    void spbtnAchaEspecClick();
    void spbtnLimpaEspecClick();
    void grdEsperaDblClick();
    void btnAtualizaClick();

    // The rows held (shown or not) and the code of the entry being edited.
    const QList<Entrada>& Entradas() const { return m_entradas; }
    qint64 CodigoEmEdicao() const { return m_emEdicao; }
    bool TemPendencias() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDate hoje() const;
    void abreLista();
    void mostraLista(qint64 manterCod = -1);
    void linhaAtual();
    int indiceAtual() const;   // index in m_entradas of the current grid row, -1 when none
    void limpaPainel();

    QList<Entrada> m_entradas;
    QList<qint64> m_excluidos;   // codes read from the database removed since the last save
    QList<int> m_visiveis;       // grid row -> index in m_entradas
    qint64 m_emEdicao = 0;
};
