// "Configuração de Cotas": the specialist centre's quota settings of CONFIG
// (total, distributed, centre unit, renewal date, blocking, reconsultation
// days) and the monthly closing that renews every unit's and speciality's
// balance from the quota in force at the renewal date.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QDate>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;

class TfrmCMIConfigCotas : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCMIConfigCotas(QWidget* parent = nullptr);

    QCheckBox* dbchkBloqCota;
    QLineEdit* dbedtCodUps;
    QLineEdit* dbedtTotal;
    QLineEdit* dbedtDistr;
    QLineEdit* edtSaldo;
    QLineEdit* dbedtDtRenov;
    QLineEdit* edtDiasReconsulta;
    QTableView* grdCotas;
    QPushButton* btnFirst;
    QPushButton* btnLast;
    QCheckBox* chkComSaldo;
    QLineEdit* edtCodEspec;
    QToolButton* spbtnEspec;
    QLineEdit* edtNomeEspec;
    QLineEdit* edtCodUnid;
    QToolButton* spbtnUnid;
    QLineEdit* edtNomeUnid;
    QPushButton* btnGravar;
    QPushButton* btnEncerramento;
    QPushButton* btnAtualizar;
    QPushButton* btnFechar;

    // The balance rows: COD, UNID_COD, NFAN, ESPEC_COD, NOME, ANTIGO, NOVO, PROXCOMPET.
    TClientDataSet* cdsCotas;
    // The renewal date stored when the window last read CONFIG.
    QDate Renovacao;

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;

    void LeConfiguracao();
    void CarregaCotas();
    void FiltraCotas();
    void dbedtTotalExit();
    void dbedtDtRenovEnter();
    void dbedtDtRenovExit();
    void edtCodEspecExit();
    void edtCodUnidExit();
    void spbtnEspecClick();
    void spbtnUnidClick();
    void btnGravarClick();
    void btnEncerramentoClick();
    void btnAtualizarClick();
    // F7 on the grid (administrator): the balance correction of its row.
    void AbreCorrecao();

    // The closing of a renewal date: every balance row with a quota in force
    // at it takes that quota less its next-period bookings, and the date
    // moves a month on, in one transaction. Answers the rows renewed; none
    // leaves the date. Raises DbError on failure (nothing written) and
    // std::runtime_error when the date was already moved by another station.
    static int EncerraCotas(DbConnection& conexao, const QDate& renovacao, const QVariant& usuario);
    // The balance rows with their quota in force at a date (value: the date,
    // then the filters' values).
    static QString SqlCotas(bool comSaldo, bool comUnidade, bool comEspecialidade);
    static QString SqlEncerramento();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void calculaSaldo();
    TDataSetModel* m_modelo = nullptr;
    QString m_dataAoEntrar;
};
