// "Cotas por Posto e Especialidade": the specialist centre hands out its
// monthly quotas, per health unit one current row per speciality (monthly
// quota, additional quota, from when). A changed monthly quota keeps the old
// row as history when it is older than fifteen days. The save writes the
// rows, the new balance rows, the confirmed additional quotas and the count
// of distributed quotas in one transaction.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QMap>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

class TfrmCMIHistCotas : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCMIHistCotas(QWidget* parent = nullptr);

    // One quota row of the unit; STATUS "   " unchanged, "Ins", "Alt",
    // "Exc", "Ret" (taken out of view for a change).
    struct TCota {
        qint64 Cod = 0;
        qint64 Espec = 0;
        QString Nome;
        int Mensal = 0;
        int Adicional = 0;
        QDate Data;
        int Atual = 1;
        int Saldo = 0;
        QString Status = QStringLiteral("   ");
    };

    QLineEdit* dbedtCodUps;
    QToolButton* spbtnUps;
    QLineEdit* edtNomeUps;
    QLineEdit* edtSaldoGeral;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QTableView* grdCotas;
    QLineEdit* edtCodEspec;
    QToolButton* spbtnEspec;
    QLineEdit* edtNomeEspec;
    QLineEdit* edtMensal;
    QLineEdit* edtAdicional;
    QLineEdit* edtData;
    QCheckBox* chkUltimaCota;
    QPushButton* btnItemMais;
    QPushButton* btnItemMenos;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnFechar;

    // The units browsed.
    TClientDataSet* cdsUps;
    QVector<TCota> Cotas;
    // Additional quotas confirmed and not yet saved, per speciality:
    // (quota, the unit had no balance row).
    QMap<qint64, std::pair<int, bool>> Adicionais;
    int Total = 0;
    int Distribuidas = 0;
    int Bloqueia = 0;
    // What is left to hand out, with the changes of this window.
    int SaldoGeral = 0;

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;

    // The unit's rows, the new balance rows, the additional quotas and the
    // change of the distributed count, in one transaction. Raises DbError
    // (nothing written).
    static void GravaCotas(DbConnection& conexao, qint64 unidade, const QVector<TCota>& cotas,
                           const QMap<qint64, std::pair<int, bool>>& adicionais, int distribuidas, const QVariant& usuario);

    void AbreCotas();
    bool TemPendencia() const;
    // Rows in view: indexes into Cotas.
    QVector<int> Visiveis() const;
    void MantemHistorico();

    void dbedtCodUpsEnter();
    void dbedtCodUpsExit();
    void spbtnUpsClick();
    void Navegar(const QString& letra);
    void edtCodEspecExit();
    void spbtnEspecClick();
    void edtMensalExit();
    void edtAdicionalExit();
    void edtDataExit();
    // Double click: the row in view at that position taken for a change.
    void TomaLinha(int linhaVisivel);
    void btnItemMaisClick();
    void btnItemMenosClick();
    void btnGravarClick();
    void btnCancelarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostraUnidade();
    void mostraSaldo();
    void limpaAlteracao();
    void atualizaGrade();
    QString unidade() const;
    QAbstractTableModel* m_modelo = nullptr;
    // The change under way.
    qint64 m_codAlterado = 0;
    int m_mensalAntigo = 0;
    int m_adicAntigo = 0;
    QDate m_dataAlterada;
    bool m_historico = false;
    bool m_temAlterado = false;
    QString m_upsAoEntrar;
    int m_distribuidoInicial = 0;
};
