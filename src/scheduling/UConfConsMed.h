// "Pagamento de Consultas": the booked consultations of a professional paid
// per consultation (autonomous link to the unit) marked paid with a date and
// the consultation's value, saved in one transaction, and the list of them
// for the payment (TqrConsPagasSMAS).
#pragma once

#include "fCustomBase.h"
#include "fCustomRel.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;

// Layout of the paid consultations (A4 portrait).
class TqrConsPagasSMAS : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TqrConsPagasSMAS(QWidget* parent = nullptr);
    TReportItem *qrlEspecialidade, *qrlMedico, *qrlCpf, *qrlFone, *qrlValor, *qrlPeriodo, *qrlValorTotal;
};

class TfrmConfConsMed : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmConfConsMed(QWidget* parent = nullptr);
    ~TfrmConfConsMed() override;

    enum Coluna { colRequisicao, colPaciente, colConsulta, colValor, colPago, colCodigo };

    QLineEdit *edtUnidade, *edtNomeUnidade;
    QToolButton* spbtnPesqUnid;
    QLineEdit *edtMedico, *edtNomeMedico;
    QToolButton* spbtnPesqMedico;
    QLineEdit *edtEspec, *edtNomeEspec;
    QToolButton* spbtnPesqTipo;
    QGroupBox* gbPeriodo;
    QLineEdit *mk_data_inicial, *mk_data_final;
    QGroupBox* rgPesquisa;
    QRadioButton *rbRequisicao, *rbConsulta;
    QTableWidget* grdConfirma;
    QLabel* lblTotal;
    QPushButton *btnConsulta, *btnGravar, *btnRelatorio, *btnFechar;

    double ValorConsulta = 0;
    bool Alterado = false;
    bool SomenteLeitura = false;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;

    void edtUnidadeExit();
    void edtMedicoExit();
    void edtEspecExit();
    void spbtnPesqUnidClick();
    void spbtnPesqMedicoClick();
    void spbtnPesqTipoClick();
    // The payment rule of a "Pago" cell just changed.
    void grdConfirmaSetEditText(int linha);
    void btnConsultaClick();
    // False when a failure kept the changes pending.
    bool btnGravarClick();
    void btnRelatorioClick();

    // Text of the "Valor Total: " label's value.
    QString ValorTotal() const;

    // Tests: runs inside the save's transaction after the lines were written.
    static inline std::function<void(class DbTransaction&)> AntesDeConfirmar;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void atualizaTotal();
    // The listing's statement and values for the current selection.
    QString sqlSelecao(QVariantList& params) const;
    bool selecaoValida() const;
    // With pending changes the question "Salvar alterações ?"; false when a
    // save was asked and failed.
    bool ofereceGravar(bool descartaNo);
    void celula(int linha, int coluna, const QString& texto);
    qint64 codigo(const QLineEdit* e) const;
    bool m_preenchendo = false;
};
