// "Valor Pago aos Médicos": a payment to one doctor of the specialist centre
// for the attended appointments not yet paid, its links to them, and the
// doctor's receipt. The amounts and the payment's code are drawn when it is
// saved; the payment and its links go in one transaction, each link only
// while its appointment is unpaid.
#pragma once

#include "DataSet.h"
#include "ReportModel.h"
#include "fCustomBase.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;
class TReportDocument;

class TfrmCMIValorPago : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCMIValorPago(QWidget* parent = nullptr);

    QLineEdit* dbedtCod;
    QLineEdit* dbedtData;
    QLineEdit* dbedtCodMed;
    QToolButton* spbtnMed;
    QLineEdit* edtNomeMed;
    QLineEdit* edtQuantidade;
    QLineEdit* edtValorTotal;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QTableView* grdConsultas;
    QPushButton* btnMarcarTodos;
    QPushButton* btnGravar;
    QPushButton* btnRecibo;
    QPushButton* btnEstorno;
    QPushButton* btnCancelar;
    QPushButton* btnFechar;

    // The stored payments, and the appointments of the payment in hand
    // (MARCA, COD, DATA, NOME, ESPEC_COD, TIPO, VALOR).
    TClientDataSet* cdsPagos;
    TClientDataSet* cdsConsultas;
    // The payment shown is a stored one (0: a new payment).
    qint64 Pagamento = 0;

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;
    void NovoPagamento();
    void AbreConsultas();
    void dbedtCodMedExit();
    void dbedtCodExit();
    void spbtnMedClick();
    void AlternaMarca(int linha);
    void btnMarcarTodosClick();
    void btnGravarClick();
    void btnReciboClick();
    void btnCancelarClick();
    void Navegar(const QString& letra);

    // Stores the payment of the marked appointments: the code of the stored
    // payment, 0 when another station paid one of them meanwhile (nothing
    // written). Raises DbError on failure.
    static qint64 GravaPagamento(DbConnection& conexao, qint64 medico, const QDate& data, const QList<qint64>& agendas,
                                 const QVariant& usuario);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void somaMarcadas();
    void abrePagos();
    void mostraPagamento();
    TDataSetModel* m_modelo = nullptr;
    bool m_todosMarcados = false;
};

// "Recibo" of a payment to a doctor.
class TfrmCMIReciboMedico {
public:
    TfrmCMIReciboMedico();
    TReport qrpRecibo;
    // The receipt's lines of a stored payment (empty when there is none).
    static QStringList Linhas(DbConnection& conexao, qint64 pagamento);
    std::shared_ptr<TReportDocument> Gera(DbConnection& conexao, qint64 pagamento);
};
