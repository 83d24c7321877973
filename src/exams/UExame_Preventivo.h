// "Exame Preventivo de Colo do Útero": the cervical preventive exams taken in
// an attendance (FAA): date and time, slide, notes, the cytopathology results
// and the date the next exam is due. "Alerta sobre Exame Preventivo em
// atraso": the women whose due date has passed without a later exam.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QVector>

#include <functional>

class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TFrmPesquisaFaa;
struct TFiltroFaa;

class TfrmExame_Preventivo : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmExame_Preventivo(QWidget* parent = nullptr);
    ~TfrmExame_Preventivo() override;

    TClientDataSet* cdsPreventivo;
    QLineEdit *dbedtCodigo, *dbedtCodExame, *edtNomeExame, *dbedtCodFAA, *edtMotivo;
    QLineEdit *edtUnidade, *edtNomeUnidade, *edtServidor, *edtNomeServidor, *edtEnferm, *edtNomeEnferm;
    QLineEdit *edtPaciente, *edtNomePaciente, *edtNascimento, *edtIdade;
    QLineEdit *dbedtDtExame, *edtDiaSemana, *dbedtHrExame, *dbedtLamina, *dbedtResultado, *dbedtDtProx;
    QPlainTextEdit* dbmmPront;
    QToolButton *spbtnPesqCod, *spbtnPesqExame, *spbtnPesqFAA, *spbtnPesqResultado;
    QPushButton *btnFirst, *btnPrior, *btnNext, *btnLast;
    QPushButton *btnGravar, *btnCancelar, *btnExcluir, *btnImprimir, *btnFechar;
    QMenu* popupComprov;

    bool SomenteLeitura = false;
    TDataSetState EstadoAnterior = TDataSetState::dsBrowse;
    QString CodigoAnterior;

    // Tests: runs in place of the FAA search's modal loop.
    static inline std::function<void(TFrmPesquisaFaa&)> AoPesquisarFaa;

    bool SalvaPendencias(bool Pergunta) override;
    void NovoExame();
    // The women's FAAs, of the configured professional when there is one.
    static TFiltroFaa FiltroFaa();
    // Shows the stored exam of that code (the alert's "Abrir").
    void MostraExame(const QString& codigo);

    void FormShow(QObject* Sender) override;
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    void dbedtCodExameExit();
    void spbtnPesqExameClick();
    void dbedtCodFAAExit();
    void spbtnPesqFAAClick();
    void spbtnPesqResultadoClick();
    void btnGravarClick();
    void BtnCancelarClick();
    void btnExcluirClick();
    void btnImprimirClick();
    void popupComprovPopup();
    void cdsPreventivoAfterScroll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void localiza(const QString& codigo);
    void diaSemana();
};

class TfrmAlerta_Preventivo : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmAlerta_Preventivo(QWidget* parent = nullptr);

    QTableWidget* grdAlerta;   // Próxima, Atraso, Paciente, Nome do Paciente, Telefone
    QLineEdit *edtRua, *edtNumero, *edtBairro, *edtExame;
    QPushButton *btnAbrir, *btnFechar;
    QVector<QVariantList> Linhas;   // the alert query's rows

    void FormShow(QObject* Sender) override;
    void btnAbrirClick();
    qint64 CodigoSelecionado() const;

private:
    void mostraLinha(int linha);
};
