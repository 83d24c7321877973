// "Pagamento de Exames": the bookings of one unit at one place for one exam
// type in a period; the payment date typed per booking puts the type's price
// at the place beside it, the paid total is shown, and the save writes the
// payment date and value of the rows whose date changed.
#pragma once

#include "fCustomBase.h"

#include <QDate>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TfrmConfirmExame : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmConfirmExame(QWidget* parent = nullptr);

    QLineEdit *edtUnidade, *edtNomeUnidade, *edtLocal, *edtNomeLocal, *edtTipo, *edtNomeTipo;
    QRadioButton *rbSolicitacao, *rbExame;
    QLineEdit *mskDtInicial, *mskDtFinal;
    QTableWidget* sgExames;   // Requisição, Paciente, Exame, Valor, Pago, Código (hidden)
    QLabel* lblTotal;
    QPushButton *btnConsultar, *btnGravar, *btnRelatorio, *btnFechar;

    double ValorAtual = 0;
    bool Modificado = false;
    bool Consultado = false;
    bool SomenteLeitura = false;
    // Codes of the bookings another workstation changed before the last save.
    QStringList Conflitos;

    void FormShow(QObject* Sender) override;
    void edtUnidadeExit();
    void edtLocalExit();
    void edtTipoExit();
    bool btnConsultarClick();
    // A payment date typed into the row's "Pago" cell.
    void DigitaPagamento(int linha, const QString& data);
    void btnGravarClick();
    void btnRelatorioClick();
    void btnFecharClick();
    bool SalvaPendencias(bool Pergunta) override;
    // The searches of the code edits (F2); the choice is looked up and the
    // focus goes to the next field.
    void PesquisaUnidade();
    void PesquisaLocal();
    void PesquisaTipo();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString SqlConsulta(QVariantList& p) const;
    void SomaTotal();
    bool PodeGravar() const;
    bool Grava();
    bool m_preenchendo = false;
};
