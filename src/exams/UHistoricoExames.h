// "Historico de Exames": the bookings found by patient, professional, type,
// place and the request and scheduling periods.
#pragma once

#include "fCustomBase.h"

#include <QVector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmHistoricoExames : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmHistoricoExames(QWidget* parent = nullptr);
    ~TfrmHistoricoExames() override;

    QLineEdit *edtPaciente, *edtNomePaciente, *edtServidor, *edtNomeServidor, *edtTipo, *edtNomeTipo, *edtLocal, *edtNomeLocal;
    QLineEdit *mskSolInicial, *mskSolFinal, *mskAgeInicial, *mskAgeFinal;
    QPushButton *btnConsultar, *btnFechar;
    QTableWidget* grdHistorico;   // Solicitação, Agendamento, Paciente, Tipo Exame
    QLineEdit *edtServidorLinha, *edtLocalLinha;
    QLabel* lblQuant;

    void FormShow(QObject* Sender) override;
    void edtPacienteExit();
    void edtServidorExit();
    void edtTipoExit();
    void edtLocalExit();
    void Pesquisa(QLineEdit* codigo);
    void btnConsultarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QVector<QVariantList> m_linhas;
};
