// "Confirmação": offered right after an exam booking is saved, it shows the
// patient's contact data and preference and sends the booking's confirmation
// e-mail from the "Agendamento Exame" template; every e-mail prepared, sent
// or not, goes to the e-mail log. It is the exam booking's confirmation
// dialog (IEnviarEmail).
#pragma once

#include "DataSet.h"
#include "UEnviarEmailExame.h"
#include "fCustomBase.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QGroupBox;

class TfrmEnviarEmail : public TfrmCustomBase, public IEnviarEmail {
    Q_OBJECT
public:
    explicit TfrmEnviarEmail(QWidget* parent = nullptr);

    // The booking, given by the booking window before it shows the dialog.
    void SetPaciente(const QString& paciente) override;
    void SetMedico(const QString& medico) override;
    void SetUnidade(const QString& unidade) override;
    void SetSolicitacao(const QDate& solicitacao) override;
    void ShowModal() override;

    QGroupBox *grpContato, *grpSolicitacao;
    QLineEdit *dbedtNome, *dbedtTelefone, *dbedtEmail, *dbedtCelular;
    QLabel *lblTipo, *lblEnviarEmail, *lblEnviarSms, *lblTelefonar;
    QPushButton *btnSimEmail, *btnSimSms, *btnFechar;
    QPlainTextEdit* memCorpo;          // the filled template (hidden)
    QLineEdit *edtCodPaciente, *edtCodPacienteConsulta;   // hidden
    TClientDataSet *cdsEmailConf, *cdsConv;

    void FormShow(QObject* Sender) override;
    void btnSimEmailClick();
    void btnSimSmsClick();
    void btnfecharClick();

    static constexpr const char* TipoModelo = "Agendamento Exame";

private:
    void enviaEmail(bool fechando);

    qint64 m_paciente = 0, m_medico = 0, m_unidade = 0;
    QDate m_solicitacao;
    bool m_fechando = false;
};
