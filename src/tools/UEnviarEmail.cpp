#include "UEnviarEmail.h"

#include "UDMConexao.h"
#include "UEnvioEmail.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The exam booking's confirmation is this dialog.
[[maybe_unused]] const bool instalado = [] {
    FabricaEnviarEmail() = [] { return std::unique_ptr<IEnviarEmail>(new TfrmEnviarEmail); };
    return true;
}();

qint64 codigo(const QString& texto)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

} // namespace

TfrmEnviarEmail::TfrmEnviarEmail(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmEnviarEmail"));
    setWindowTitle(QStringLiteral("Confirmação"));
    FormStyle = fsNormal;
    cdsEmailConf = new TClientDataSet(this, QStringLiteral("cdsEmailConf"));
    cdsEmailConf->Tag = 3;
    cdsConv = new TClientDataSet(this, QStringLiteral("cdsConv"));
    cdsConv->Tag = 3;
    cdsConv->CommandText = EnvioEmail::SqlAgendamentoExame(true);
    cdsConv->AfterOpen = EnvioEmail::RotulosAgendamentoExame;

    grpContato = componente<QGroupBox>(this, "grpContato");
    grpContato->setTitle(QStringLiteral("  Contato  "));
    dbedtNome = componente<QLineEdit>(grpContato, "dbedtNome");
    dbedtTelefone = componente<QLineEdit>(grpContato, "dbedtTelefone");
    dbedtEmail = componente<QLineEdit>(grpContato, "dbedtEmail");
    dbedtEmail->setToolTip(QStringLiteral("Inserir email em: Cadastro de Pacientes -> Contatos"));
    dbedtCelular = componente<QLineEdit>(grpContato, "dbedtCelular");
    for (QLineEdit* e : {dbedtNome, dbedtTelefone, dbedtEmail, dbedtCelular}) e->setReadOnly(true);
    grpSolicitacao = componente<QGroupBox>(grpContato, "grpSolicitacao");
    grpSolicitacao->setTitle(QStringLiteral("  Solicitação  "));
    lblTipo = componente<QLabel>(grpSolicitacao, "lblTipo");
    lblEnviarEmail = componente<QLabel>(grpSolicitacao, "lblEnviarEmail");
    lblEnviarEmail->setText(QStringLiteral("Enviar Email de confirmação?"));
    btnSimEmail = botao<QPushButton>(grpSolicitacao, "btnSimEmail", QStringLiteral("Sim"));
    lblEnviarSms = componente<QLabel>(grpSolicitacao, "lblEnviarSms");
    lblEnviarSms->setText(QStringLiteral("Enviar SMS de confirmação?"));
    btnSimSms = botao<QPushButton>(grpSolicitacao, "btnSimSms", QStringLiteral("Sim"));
    lblTelefonar = componente<QLabel>(grpSolicitacao, "lblTelefonar");
    lblTelefonar->setText(QStringLiteral("Telefonar para o paciente"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    memCorpo = componente<QPlainTextEdit>(this, "memCorpo");
    memCorpo->setVisible(false);
    edtCodPaciente = componente<QLineEdit>(this, "edtCodPaciente");
    edtCodPaciente->setVisible(false);
    edtCodPacienteConsulta = componente<QLineEdit>(this, "edtCodPacienteConsulta");
    edtCodPacienteConsulta->setVisible(false);

    auto* gs = new QGridLayout(grpSolicitacao);
    gs->addWidget(new QLabel(QStringLiteral("Paciente solicita contato via:"), grpSolicitacao), 0, 0);
    gs->addWidget(lblTipo, 0, 1);
    gs->addWidget(lblEnviarEmail, 1, 0);
    gs->addWidget(btnSimEmail, 1, 1);
    gs->addWidget(lblEnviarSms, 2, 0);
    gs->addWidget(btnSimSms, 2, 1);
    gs->addWidget(lblTelefonar, 3, 0, 1, 2);
    auto* gc = new QGridLayout(grpContato);
    gc->addWidget(rotulo(QStringLiteral("Nome:"), dbedtNome, grpContato), 0, 0);
    gc->addWidget(dbedtNome, 0, 1);
    gc->addWidget(rotulo(QStringLiteral("Telefone:"), dbedtTelefone, grpContato), 1, 0);
    gc->addWidget(dbedtTelefone, 1, 1);
    gc->addWidget(rotulo(QStringLiteral("Email:"), dbedtEmail, grpContato), 2, 0);
    gc->addWidget(dbedtEmail, 2, 1);
    gc->addWidget(rotulo(QStringLiteral("Celular:"), dbedtCelular, grpContato), 3, 0);
    gc->addWidget(dbedtCelular, 3, 1);
    gc->addWidget(grpSolicitacao, 4, 0, 1, 2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grpContato);
    l->addStretch();
    l->addLayout(linhaDeBotoes({btnFechar}));

    connect(btnSimEmail, &QPushButton::clicked, this, [this] { btnSimEmailClick(); });
    connect(btnSimSms, &QPushButton::clicked, this, [this] { btnSimSmsClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnfecharClick(); });
}

void TfrmEnviarEmail::SetPaciente(const QString& paciente) { m_paciente = codigo(paciente); }
void TfrmEnviarEmail::SetMedico(const QString& medico) { m_medico = codigo(medico); }
void TfrmEnviarEmail::SetUnidade(const QString& unidade) { m_unidade = codigo(unidade); }
void TfrmEnviarEmail::SetSolicitacao(const QDate& solicitacao) { m_solicitacao = solicitacao; }
void TfrmEnviarEmail::ShowModal() { TFuncaoConfig::MostraModal(this); }

void TfrmEnviarEmail::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    m_fechando = false;
    edtCodPaciente->setText(QString::number(m_paciente));
    DbConnection* con = dmConexao ? &dmConexao->SQLConexao : nullptr;
    cdsEmailConf->SetConnection(con);
    cdsConv->SetConnection(con);
    cdsEmailConf->Close();
    cdsEmailConf->CommandText = QStringLiteral(
        "select CODI_PACIENTES, NOME_PACIENTES, FONE_PACIENTES, EMAIL, FONE2, EMAIL_CHK, FONE_CHK, SMS_CHK "
        "from PACIENTES where CODI_PACIENTES = ?");
    cdsEmailConf->SetParams({m_paciente});
    cdsEmailConf->Open();
    auto campo = [this](const char* nome) {
        return cdsEmailConf->IsEmpty() ? QString() : cdsEmailConf->FieldByName(QLatin1String(nome))->AsString().trimmed();
    };
    dbedtNome->setText(campo("NOME_PACIENTES"));
    dbedtTelefone->setText(campo("FONE_PACIENTES"));
    dbedtEmail->setText(campo("EMAIL"));
    dbedtCelular->setText(campo("FONE2"));
    const bool email = campo("EMAIL_CHK") == QLatin1String("S");
    const bool sms = campo("SMS_CHK") == QLatin1String("S");
    const bool fone = campo("FONE_CHK") == QLatin1String("S");
    static const char* const tipos[8] = {"Não Informado", "Email",         "SMS",           "Email/Sms",
                                         "Telefone",      "Email/Telefone", "Sms/Telefone", "Email/Sms/Telefone"};
    lblTipo->setText(QString::fromUtf8(tipos[(email ? 1 : 0) | (sms ? 2 : 0) | (fone ? 4 : 0)]));
    lblEnviarEmail->setVisible(email);
    btnSimEmail->setVisible(email);
    lblEnviarSms->setVisible(sms);
    btnSimSms->setVisible(sms);
    lblTelefonar->setVisible(fone);
    resize(386, email && sms ? 330 : 280);
    if (email) btnSimEmail->setFocus(Qt::OtherFocusReason);
    else btnFechar->setFocus(Qt::OtherFocusReason);
}

void TfrmEnviarEmail::btnSimEmailClick() { enviaEmail(false); }

void TfrmEnviarEmail::btnSimSmsClick() { TFuncaoGeral::Mensagem(QStringLiteral("Serviço Indisponivel no momento.")); }

void TfrmEnviarEmail::btnfecharClick()
{
    const bool querEmail = !cdsEmailConf->IsEmpty()
        && cdsEmailConf->FieldByName(QStringLiteral("EMAIL_CHK"))->AsString().trimmed() == QLatin1String("S");
    if (querEmail && !m_fechando) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        enviaEmail(true);
        QApplication::restoreOverrideCursor();
    }
    close();
}

// The e-mail of the booking; when the dialog is being closed it is only
// prepared and recorded as not sent, to be sent later from the e-mail log.
void TfrmEnviarEmail::enviaEmail(bool fechando)
{
    const TConfigEmail config = EnvioEmail::LeConfig();
    if (!config.Existe) return;
    if (!config.Completa()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Favor configurar conexões SMPT!"));
        TFuncaoGeral::Mensagem(QStringLiteral("Favor configurar dados SMTP!"));
        m_fechando = true;
        close();
        return;
    }
    cdsConv->Close();
    cdsConv->SetParams({m_paciente, m_medico, m_unidade, m_solicitacao});
    cdsConv->Open();
    const QString email = dbedtEmail->text().trimmed();
    QStringList destinatarios{email};
    if (config.Copia) destinatarios.prepend(config.Conta);
    TFuncaoConfig::CarregaModeloEmail(cdsConv, QString::fromLatin1(TipoModelo), memCorpo);
    const QString assunto = TFuncaoConfig::AssuntoEmail;

    TResultadoEmail r;
    if (fechando) {
        r.Erro = QStringLiteral("Não enviado: a confirmação foi fechada");
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        r = EnvioEmail::Envia(config, destinatarios, assunto, memCorpo->toPlainText());
        QApplication::restoreOverrideCursor();
        if (r.Resultado == TSmtpClient::FalhaConexao)
            TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível conectar ao servidor SMTP: ") + r.Erro);
        else if (!r.Enviado())
            TFuncaoGeral::Mensagem(QStringLiteral("Falha no envio do email: ") + r.Erro);
        TFuncaoGeral::Mensagem(r.Enviado() ? QStringLiteral("Email de agendamento enviado ao paciente!")
                                           : QStringLiteral("Email não enviado"));
    }
    GravaLogEmail(memCorpo, r.Enviado(), email, edtCodPaciente->text(), assunto, r.Enviado() ? QString() : r.Erro);
    m_fechando = true;
    if (!fechando) close();
}
