// Booking e-mails on a real database against an SMTP listener on the loopback
// address: the confirmation dialog, the template register and the e-mail log
// with its re-sending.
#include "TestDb.h"

#include "SecretBox.h"
#include "SmtpClient.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEnviarEmail.h"
#include "UEnvioEmail.h"
#include "UFuncaoConfig.h"
#include "UconsultaLogEmail.h"
#include "ufmEmail_Modelo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTcpSocket>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// An SMTP listener on 127.0.0.1 taking one connection after another; it
// keeps every message it accepted, refuses the login when asked and the
// recipients it is told to refuse.
class SmtpTeste {
public:
    // de holds everything after "MAIL FROM:", brackets included; para holds the accepted
    // recipients without brackets; dados has "\n" line ends and the dot stuffing removed.
    struct Mensagem {
        std::string de;
        std::vector<std::string> para;
        std::string dados;
    };

    SmtpTeste()
    {
        m_srv = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, so the system picks a free one, and getsockname reads it back.
        // Everything up to m_porta is done before the thread starts, so porta() needs no lock and
        // a client can connect at once, since the queue is already open.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_srv, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_srv, 4);
        socklen_t t = sizeof a;
        ::getsockname(m_srv, reinterpret_cast<sockaddr*>(&a), &t);
        m_porta = ntohs(a.sin_port);
        m_thread = std::thread([this] {
            for (;;) {
                const int s = ::accept(m_srv, nullptr, nullptr);
                if (s < 0) return;
                atende(s);
                ::close(s);
            }
        });
    }
    ~SmtpTeste()
    {
        ::shutdown(m_srv, SHUT_RDWR);
        ::close(m_srv);
        // The shutdown above makes a blocked accept fail, and that ends the thread's loop. A
        // conversation still under way is waited for: it ends when the client quits or hangs up.
        if (m_thread.joinable()) m_thread.join();
    }
    int porta() const { return m_porta; }
    bool recusaLogin = false;
    std::set<std::string> recusados;   // addresses refused at RCPT

    std::vector<Mensagem> mensagens()
    {
        // Hands out a copy made under the lock, so the test can walk through it while the thread
        // goes on storing.
        std::lock_guard<std::mutex> g(m_m);
        return m_mensagens;
    }
    // Counts accepted connections, whether or not a message followed; zero shows the program never
    // reached the server.
    int conexoes()
    {
        std::lock_guard<std::mutex> g(m_m);
        return m_conexoes;
    }

private:
    // MSG_NOSIGNAL turns a client that has hung up into an ignored error instead of a SIGPIPE that
    // would end the test program.
    static void envia(int s, const std::string& t) { ::send(s, t.data(), t.size(), MSG_NOSIGNAL); }
    // Speaks the server side of one SMTP connection, line by line. Two flags come before any
    // command: dados means the line belongs to a message, esperaCredencial that it is the answer
    // to a 334. The connection may carry several messages, one after another.
    void atende(int s)
    {
        {
            std::lock_guard<std::mutex> g(m_m);
            ++m_conexoes;
        }
        envia(s, "220 teste ESMTP\r\n");
        std::string buf;
        Mensagem atual;
        bool dados = false, esperaCredencial = false;
        char c[4096];
        for (;;) {
            const ssize_t n = ::recv(s, c, sizeof c, 0);
            if (n <= 0) return;
            buf.append(c, size_t(n));
            size_t p;
            // One recv may bring half a line or several. After "EHLO a\r\nMA" the loop handles the
            // EHLO and leaves "MA" in buf for the next round.
            while ((p = buf.find("\r\n")) != std::string::npos) {
                const std::string linha = buf.substr(0, p);
                buf.erase(0, p + 2);
                if (dados) {
                    if (linha == ".") {
                        dados = false;
                        {
                            std::lock_guard<std::mutex> g(m_m);
                            // Stored before the 250 goes out, so a message the client saw accepted
                            // is already in mensagens().
                            m_mensagens.push_back(atual);
                        }
                        // Clears sender, recipients and text, so the next message on this
                        // connection starts empty.
                        atual = Mensagem();
                        envia(s, "250 aceita\r\n");
                    } else {
                        // A sender doubles a dot that starts a line, so "..fim" is stored as
                        // ".fim". Each line gets a plain "\n", which corpoDe counts on.
                        atual.dados += (linha.rfind("..", 0) == 0 ? linha.substr(1) : linha) + "\n";
                    }
                    continue;
                }
                if (esperaCredencial) {
                    esperaCredencial = false;
                    envia(s, recusaLogin ? "535 5.7.8 credenciais recusadas\r\n" : "235 ok\r\n");
                } else if (linha.rfind("EHLO", 0) == 0) {
                    // Offers AUTH but no STARTTLS, which is what ServidorSemTlsNaoRecebeNada
                    // relies on.
                    envia(s, "250-teste\r\n250 AUTH PLAIN LOGIN\r\n");
                } else if (linha.rfind("AUTH PLAIN", 0) == 0) {
                    // "AUTH PLAIN" has 10 characters and a blank makes 11, so anything longer
                    // brings the credentials along. Otherwise a 334 asks for them and the next
                    // line is taken as the answer.
                    if (linha.size() > 11) envia(s, recusaLogin ? "535 5.7.8 credenciais recusadas\r\n" : "235 ok\r\n");
                    else {
                        esperaCredencial = true;
                        envia(s, "334 \r\n");
                    }
                } else if (linha.rfind("MAIL FROM:", 0) == 0) {
                    atual.de = linha.substr(10);
                    envia(s, "250 ok\r\n");
                } else if (linha.rfind("RCPT TO:", 0) == 0) {
                    std::string end = linha.substr(8);
                    if (!end.empty() && end.front() == '<') end = end.substr(1, end.find('>') - 1);
                    // Only this recipient is refused; the conversation goes on, and the address
                    // does not appear in para.
                    if (recusados.count(end)) envia(s, "550 caixa inexistente\r\n");
                    else {
                        atual.para.push_back(end);
                        envia(s, "250 ok\r\n");
                    }
                } else if (linha == "DATA") {
                    dados = true;
                    envia(s, "354 continue\r\n");
                } else if (linha.rfind("QUIT", 0) == 0) {
                    envia(s, "221 tchau\r\n");
                    return;
                } else {
                    envia(s, "250 ok\r\n");
                }
            }
        }
    }
    int m_srv = -1;
    int m_porta = 0;
    std::thread m_thread;
    std::mutex m_m;
    std::vector<Mensagem> m_mensagens;
    int m_conexoes = 0;
};

// The body of a message as it was written (base64 after the blank line).
QString corpoDe(const std::string& dados)
{
    const QByteArray d = QByteArray::fromStdString(dados);
    // atende stored the lines with "\n", so the first empty line shows as "\n\n". Those two bytes
    // are skipped, and fromBase64 passes over the breaks inside the encoded body.
    const qsizetype i = d.indexOf("\n\n");
    return QString::fromUtf8(QByteArray::fromBase64(d.mid(i + 2)));
}

// SetUp fills a database with patient 7, two exams and one template, and points the mail account
// in CONFIG at srv. A test opens a window, clicks its buttons and then compares the dialogs shown,
// the messages srv accepted and the rows of EMAIL_LOG read by logs().
class EmailTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        // Lets ShowModal return at once, so a test can click in the open dialog.
        TFuncaoConfig::ModalNaoBloqueia = true;
        // The listener has no TLS, so the account is switched to the mode without it.
        EnvioEmail::AjusteConta = [](TSmtpConta& c) { c.Modo = TSmtpConta::SemTlsLocal; };
        // GLICEMIA has no ORIENTACOES, which shows how a null field appears in the list. The
        // template names the patient twice and has a tag that does not exist, for the tests of the
        // replacement.
        for (const char* sql : {
                 "INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (10, 'SANTA LUZIA')",
                 "INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (20, 'CENTRO')",
                 "INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (30, 'RUA DIREITA')",
                 "INSERT INTO LOCAL_EXAME (CODIGO, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE) VALUES (1, 'LABORATORIO SAO JOSE', 30, '10', 20, 10)",
                 "INSERT INTO TIPO_EXAME (COD, DESCRICAO, ORIENTACOES) VALUES (1, 'HEMOGRAMA', 'JEJUM DE 8 HORAS')",
                 "INSERT INTO TIPO_EXAME (COD, DESCRICAO) VALUES (2, 'GLICEMIA')",
                 "INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA DE SANTA LUZIA')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, EMAIL, EMAIL_CHK, SMS_CHK, FONE_CHK, FONE2) "
                 "VALUES (7, 'ANA JÚLIA', 'S', 'ana@exemplo.com.br', 'S', 'N', 'N', '(31) 99999-0000')",
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, LOCAL, TIPO, DATA, HORA, SOLICITACAO) "
                 "VALUES (1, 7, 1, 5, 1, 1, '2024-03-20', '07:30', '2024-03-12')",
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, LOCAL, TIPO, DATA, HORA, SOLICITACAO) "
                 "VALUES (2, 7, 1, 5, 1, 2, '2024-03-21', '08:00', '2024-03-12')",
                 "INSERT INTO EMAIL_CADMSG (COD, TIPO, ASSUNTO, MENSAGEM) VALUES (1, 'Agendamento Exame', 'Seus exames – confirmação', "
                 "'Olá </NOME_PACIENTE>! </NOME_PACIENTE>, seus exames:\n</EXAMES>\nPedido de </DATA_SOLIC>. </CAMPO_QUE_NAO_HA> "
                 "</NOME_PREFEITURA>')",
             })
            db.execute(S(sql));
        configura(true);
    }
    void TearDown() override
    {
        dialogo.reset();
        modelo.reset();
        log.reset();
        // This hook and the flag below outlive the fixture, so a later test in the same process
        // would inherit them.
        EnvioEmail::AjusteConta = nullptr;
        TFuncaoConfig::ModalNaoBloqueia = false;
        ShellTest::TearDown();
    }
    // The password is stored as SecretBox::Protege returns it, and the port comes from srv because
    // it is known only at run time.
    void configura(bool copia, const QString& senha = S("s3nh@-secreta"))
    {
        db.execute(S("UPDATE CONFIG SET EMAIL_CONTA = 'agenda@saude.gov.br', EMAIL_NOMEEXIB = 'Saúde Municipal', "
                     "EMAIL_USERNAME = 'agenda', EMAIL_PASSWORD = ?, EMAIL_HOST = '127.0.0.1', EMAIL_PORTA = ?, EMAIL_COPIA = ?"),
                   {SecretBox::Protege(senha), QString::number(srv.porta()), copia ? S("S") : S("N")});
    }
    TfrmEnviarEmail* abreDialogo(int paciente = 7)
    {
        // The new dialog is built before reset destroys the old one. The setters come before
        // ShowModal and match the seeded exams: doctor 5, unit 1, requested on 12 March 2024.
        dialogo.reset(new TfrmEnviarEmail);
        dialogo->SetPaciente(QString::number(paciente));
        dialogo->SetMedico(S("5"));
        dialogo->SetUnidade(S("1"));
        dialogo->SetSolicitacao(QDate(2024, 3, 12));
        dialogo->ShowModal();
        return dialogo.get();
    }
    // The tests address columns by their place here, such as 0 for ENVIADO, 4 for CORPO and 5 for
    // MSGERRO. Ordering by COD puts new rows last.
    QVector<QVariantList> logs()
    {
        return db.select(S("SELECT ENVIADO, DESTINATARIO, CODPESSOA, ASSUNTO, CORPO, MSGERRO, USUARIO FROM EMAIL_LOG ORDER BY COD"));
    }
    // Declared before the windows, so it is destroyed after them, and already listening when SetUp
    // asks for its port.
    SmtpTeste srv;
    std::unique_ptr<TfrmEnviarEmail> dialogo;
    std::unique_ptr<TfrmEmail_Modelo> modelo;
    std::unique_ptr<TfrmConsultaLogEmail> log;
};

TEST_F(EmailTest, ConfirmacaoEhODialogoDaMarcacaoDeExames)
{
    // The first call fetches the factory and the second makes the dialog, which comes back only as
    // an IEnviarEmail.
    std::unique_ptr<IEnviarEmail> d = FabricaEnviarEmail()();
    EXPECT_NE(dynamic_cast<TfrmEnviarEmail*>(d.get()), nullptr);
}

TEST_F(EmailTest, EnviaAoPacienteECopiaParaAConta)
{
    TfrmEnviarEmail* d = abreDialogo();
    EXPECT_EQ(d->lblTipo->text(), S("Email"));
    EXPECT_EQ(d->dbedtEmail->text(), S("ana@exemplo.com.br"));
    d->btnSimEmail->click();
    EXPECT_TRUE(dialogs->wasShown(S("Email de agendamento enviado ao paciente!"))) << dialogs->texts().join('|').toStdString();
    const auto m = srv.mensagens();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].para, (std::vector<std::string>{"agenda@saude.gov.br", "ana@exemplo.com.br"}));
    const QString corpo = corpoDe(m[0].dados);
    EXPECT_EQ(corpo.count(S("ANA JÚLIA")), 2) << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(S("</CAMPO_QUE_NAO_HA>")));
    EXPECT_TRUE(corpo.contains(S("PREFEITURA DE SANTA LUZIA")));
    EXPECT_TRUE(corpo.contains(S("12/03/2024")));
    // One entry per exam, each ended by a line break, the second after the list's comma.
    EXPECT_TRUE(corpo.contains(S(" - HEMOGRAMA - LABORATORIO SAO JOSE - JEJUM DE 8 HORAS - 20/03/2024 - 07:30\r\n")))
        << corpo.toStdString();
    // One or two blanks after the list's comma are accepted, and the exam without instructions
    // keeps an empty place between its dashes.
    EXPECT_TRUE(corpo.contains(S(",  - GLICEMIA - LABORATORIO SAO JOSE -   - 21/03/2024 - 08:00\r\n")) ||
                corpo.contains(S(", - GLICEMIA - LABORATORIO SAO JOSE -   - 21/03/2024 - 08:00\r\n")))
        << corpo.toStdString();
    const QString dados = QString::fromStdString(m[0].dados);
    EXPECT_TRUE(dados.contains(S("Subject: =?UTF-8?B?"))) << dados.toStdString();
    EXPECT_TRUE(dados.contains(S("<agenda@saude.gov.br>")));
    const auto l = logs();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].value(0).toString(), S("S"));
    EXPECT_EQ(l[0].value(1).toString(), S("ana@exemplo.com.br"));   // the patient alone
    EXPECT_EQ(l[0].value(2).toLongLong(), 7);
    EXPECT_EQ(l[0].value(3).toString(), S("Seus exames – confirmação"));
    EXPECT_TRUE(l[0].value(5).isNull());
    EXPECT_EQ(l[0].value(6).toLongLong(), 1);
    EXPECT_FALSE(d->isVisible());
}

TEST_F(EmailTest, LoginRecusadoRegistraNaoEnviadoComOErro)
{
    srv.recusaLogin = true;
    abreDialogo()->btnSimEmail->click();
    const QStringList t = dialogs->texts();
    ASSERT_GE(t.size(), 2);
    EXPECT_TRUE(t[t.size() - 2].startsWith(S("Não foi possível conectar ao servidor SMTP: "))) << t.join('|').toStdString();
    EXPECT_EQ(t.last(), S("Email não enviado"));
    const auto l = logs();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].value(0).toString(), S("N"));
    EXPECT_FALSE(l[0].value(5).toString().isEmpty());
    // The password is never shown nor kept.
    for (const QString& x : t) EXPECT_FALSE(x.contains(S("s3nh@")));
    for (const QVariant& v : l[0]) EXPECT_FALSE(v.toString().contains(S("s3nh@")));
    EXPECT_TRUE(srv.mensagens().empty());
}

TEST_F(EmailTest, ServidorSemTlsNaoRecebeNada)
{
    EnvioEmail::AjusteConta = nullptr;   // the port asks for STARTTLS, which the listener lacks
    abreDialogo()->btnSimEmail->click();
    EXPECT_TRUE(dialogs->wasShown(S("Não foi possível conectar ao servidor SMTP: "))) << dialogs->texts().join('|').toStdString();
    EXPECT_TRUE(srv.mensagens().empty());
    ASSERT_EQ(logs().size(), 1);
    EXPECT_EQ(logs()[0].value(0).toString(), S("N"));
}

// A server whose certificate no authority signed: the line is refused at
// the handshake, before any login.
TEST_F(EmailTest, CertificadoNaoConfiavelEhRecusado)
{
    const QString openssl = QStandardPaths::findExecutable(S("openssl"));
    if (openssl.isEmpty()) GTEST_SKIP() << "openssl ausente";
    const QString cert = dir->filePath(S("c.pem")), chave = dir->filePath(S("k.pem"));
    // Makes a self-signed certificate valid for one day, with an unencrypted key so that s_server
    // starts without asking for a passphrase.
    ASSERT_EQ(QProcess::execute(openssl, {S("req"), S("-x509"), S("-newkey"), S("rsa:2048"), S("-nodes"), S("-keyout"), chave,
                                          S("-out"), cert, S("-days"), S("1"), S("-subj"), S("/CN=127.0.0.1")}),
              0);
    int porta = 0;
    {
        SmtpTeste livre;   // a free port, given back when it closes
        porta = livre.porta();
    }
    QProcess servidor;
    servidor.start(openssl, {S("s_server"), S("-accept"), QString::number(porta), S("-cert"), cert, S("-key"), chave, S("-quiet")});
    ASSERT_TRUE(servidor.waitForStarted());
    bool ouvindo = false;
    // waitForStarted says only that the process runs, not that it listens. Up to 100 tries of at
    // most 100 ms plus a 50 ms pause give it about 15 seconds.
    for (int i = 0; i < 100 && !ouvindo; ++i) {
        QTcpSocket s;
        s.connectToHost(S("127.0.0.1"), quint16(porta));
        ouvindo = s.waitForConnected(100);
        if (!ouvindo) QThread::msleep(50);
    }
    ASSERT_TRUE(ouvindo);
    EnvioEmail::AjusteConta = [porta](TSmtpConta& c) {
        c.Modo = TSmtpConta::TlsImplicito;
        // CONFIG still names srv's port, so the account is sent to the openssl server here.
        c.Porta = porta;
        c.TempoLimite = 10;
    };
    abreDialogo()->btnSimEmail->click();
    // Ended before the checks, because a failed ASSERT would leave the function at once.
    servidor.kill();
    servidor.waitForFinished();
    EXPECT_TRUE(dialogs->wasShown(S("Não foi possível conectar ao servidor SMTP: "))) << dialogs->texts().join('|').toStdString();
    ASSERT_EQ(logs().size(), 1);
    EXPECT_EQ(logs()[0].value(0).toString(), S("N"));
    EXPECT_TRUE(logs()[0].value(5).toString().contains(S("certificate"), Qt::CaseInsensitive))
        << logs()[0].value(5).toString().toStdString();
}

TEST_F(EmailTest, RecusaDepoisDoLoginTambemFicaNoLog)
{
    // Without the copy the refused patient is the only recipient, so nobody is left to send to.
    configura(false);
    srv.recusados = {"ana@exemplo.com.br"};
    abreDialogo()->btnSimEmail->click();
    EXPECT_EQ(dialogs->lastText(), S("Email não enviado"));
    const auto l = logs();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].value(0).toString(), S("N"));
    EXPECT_FALSE(l[0].value(5).toString().isEmpty());
}

TEST_F(EmailTest, FecharParaQuemQuerEmailRegistraUmNaoEnviado)
{
    abreDialogo()->btnFechar->click();
    const auto l = logs();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].value(0).toString(), S("N"));
    EXPECT_TRUE(l[0].value(4).toString().contains(S("ANA JÚLIA")));
    // Closing records the composed message, body included, as not sent without contacting the
    // server.
    EXPECT_EQ(srv.conexoes(), 0);
    EXPECT_FALSE(dialogo->isVisible());
    // A patient who does not want e-mail: nothing recorded.
    db.execute(S("UPDATE PACIENTES SET EMAIL_CHK = 'N', SMS_CHK = 'S' WHERE CODI_PACIENTES = 7"));
    abreDialogo()->btnFechar->click();
    EXPECT_EQ(logs().size(), 1);
}

TEST_F(EmailTest, EnderecoInvalidoNaoEhEnviado)
{
    // The line break would turn the rest into a header of its own, so the address is rejected
    // before a connection is made and the reason goes to the log.
    db.execute(S("UPDATE PACIENTES SET EMAIL = 'ana@exemplo.com.br\r\nBcc: x@y.com' WHERE CODI_PACIENTES = 7"));
    abreDialogo()->btnSimEmail->click();
    EXPECT_EQ(srv.conexoes(), 0);
    const auto l = logs();
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].value(0).toString(), S("N"));
    EXPECT_TRUE(l[0].value(5).toString().startsWith(S("Endereço de email inválido")));
}

TEST_F(EmailTest, ConfiguracaoIncompletaAvisaENaoRegistra)
{
    db.execute(S("UPDATE CONFIG SET EMAIL_HOST = NULL"));
    abreDialogo()->btnSimEmail->click();
    // The whole list is compared, so these two warnings must come in this order and with no third.
    EXPECT_EQ(dialogs->texts(), (QStringList{S("Favor configurar conexões SMPT!"), S("Favor configurar dados SMTP!")}));
    EXPECT_TRUE(logs().isEmpty());
    EXPECT_FALSE(dialogo->isVisible());
}

TEST_F(EmailTest, PreferenciaDoPaciente)
{
    // All eight combinations of the three yes/no flags, each with its label and with what the
    // dialog may then show.
    struct Caso {
        const char *email, *sms, *fone, *tipo;
        bool perguntaEmail, perguntaSms, telefonar;
    } casos[] = {
        {"N", "N", "N", "Não Informado", false, false, false}, {"S", "N", "N", "Email", true, false, false},
        {"N", "S", "N", "SMS", false, true, false},            {"N", "N", "S", "Telefone", false, false, true},
        {"S", "S", "N", "Email/Sms", true, true, false},       {"S", "S", "S", "Email/Sms/Telefone", true, true, true},
        {"S", "N", "S", "Email/Telefone", true, false, true},  {"N", "S", "S", "Sms/Telefone", false, true, true},
    };
    for (const Caso& c : casos) {
        db.execute(S("UPDATE PACIENTES SET EMAIL_CHK = ?, SMS_CHK = ?, FONE_CHK = ? WHERE CODI_PACIENTES = 7"),
                   {S(c.email), S(c.sms), S(c.fone)});
        TfrmEnviarEmail* d = abreDialogo();
        EXPECT_EQ(d->lblTipo->text(), S(c.tipo));
        EXPECT_EQ(d->btnSimEmail->isVisible(), c.perguntaEmail) << c.tipo;
        EXPECT_EQ(d->btnSimSms->isVisible(), c.perguntaSms) << c.tipo;
        EXPECT_EQ(d->lblTelefonar->isVisible(), c.telefonar) << c.tipo;
        if (c.perguntaSms) {
            d->btnSimSms->click();
            EXPECT_EQ(dialogs->lastText(), S("Serviço Indisponivel no momento."));
        }
        // Plain close() instead of btnFechar, whose click would log an unsent e-mail for the cases
        // that want one.
        d->close();
    }
    EXPECT_TRUE(logs().isEmpty());
}

TEST(SmtpMensagemTest, CabecalhosNumaLinhaEAssuntoCodificado)
{
    TEmailMensagem m;
    m.Remetente = S("agenda@saude.gov.br");
    m.NomeRemetente = S("Saúde\r\nBcc: x@y.com");
    m.Destinatarios = {S("ana@exemplo.com.br")};
    // Sixty ç take 120 bytes in UTF-8, too much for one header line, so the subject has to be
    // split into several encoded words.
    m.Assunto = S("Confirmação\r\nBcc: intruso@y.com ") + QString(60, QChar(0x00E7));
    m.Corpo = S("linha 1\n.\nlinha 3");
    const QByteArray b = TSmtpClient::MontaMensagem(m, QDateTime(QDate(2024, 3, 12), QTime(9, 0)));
    const QByteArray cab = b.left(b.indexOf("\r\n\r\n"));
    for (const QByteArray& linha : cab.split('\n')) EXPECT_FALSE(linha.trimmed().startsWith("Bcc:")) << linha.toStdString();
    EXPECT_TRUE(cab.contains("Subject: =?UTF-8?B?"));
    // split leaves the '\r' on every line but the last, so those may hold 77 visible characters.
    for (const QByteArray& linha : cab.split('\n')) EXPECT_LE(linha.size(), 78) << linha.toStdString();
    // The encoded words give the subject back, line breaks made blanks.
    QString assunto;
    // The 9 skips "Subject: ". The subject's words stand on consecutive lines, and the first line
    // that is not an encoded word ends it.
    for (const QByteArray& palavra : cab.mid(cab.indexOf("Subject: ") + 9).split('\n')) {
        const QByteArray p = palavra.trimmed();
        if (!p.startsWith("=?UTF-8?B?")) break;
        // The opening has 10 characters and the closing "?=" has 2: "=?UTF-8?B?w6c=?=" is 16 long,
        // so 4 are taken and give ç. Decoding word by word also shows that no character was cut in
        // two, as half of a ç would not decode.
        assunto += QString::fromUtf8(QByteArray::fromBase64(p.mid(10, p.size() - 12)));
    }
    // The '\r' and the '\n' each became a blank, hence the two in a row.
    EXPECT_EQ(assunto, S("Confirmação  Bcc: intruso@y.com ") + QString(60, QChar(0x00E7)));
    // The body's "\n" is sent as "\r\n"; the lone dot needs no doubling because it travels inside
    // base64.
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(b.mid(b.indexOf("\r\n\r\n") + 4))), S("linha 1\r\n.\r\nlinha 3"));
    EXPECT_FALSE(TSmtpClient::EnderecoAceito(S("a@b.com\r\nRCPT TO:<c@d.com>")));
    EXPECT_FALSE(TSmtpClient::EnderecoAceito(S("<a@b.com>")));
    EXPECT_TRUE(TSmtpClient::EnderecoAceito(S("a.b@c.com.br")));
}

// ---------------------------------------------------------------- templates

TEST_F(EmailTest, ModeloNovoTomaOCodigoDoGeneratorAoGravar)
{
    // Adding 0 reads the generator without moving it, so the form must show the next number, antes
    // + 1.
    const qint64 antes = db.selectValue(S("SELECT GEN_ID(GEN_EMAIL_CADMSG, 0) FROM RDB$DATABASE")).toLongLong();
    modelo.reset(new TfrmEmail_Modelo);
    modelo->FormStyle = TfrmCustomBase::fsNormal;
    modelo->show();
    EXPECT_EQ(modelo->dbedtCodigo->text(), QString::number(antes + 1));
    // Abandoned: the generator stays.
    modelo->btnCancelarClick();
    // The number is drawn only on saving; an abandoned form leaves no gap.
    EXPECT_EQ(db.selectValue(S("SELECT GEN_ID(GEN_EMAIL_CADMSG, 0) FROM RDB$DATABASE")).toLongLong(), antes);
    // Body missing: refused, still in edit.
    modelo->dbedtNome->setText(S("Consulta marcada"));
    modelo->cdsCadastro->SetValue(S("ASSUNTO"), S("Consulta marcada"));
    modelo->btnGravarEmail->click();
    EXPECT_EQ(dialogs->lastText(), S("Campos Assunto e Corpo devem ser preenchidos"));
    // Another workstation took the shown code meanwhile: told, saved under the next one.
    db.execute(S("SELECT GEN_ID(GEN_EMAIL_CADMSG, 1) FROM RDB$DATABASE"));
    modelo->cdsCadastro->SetValue(S("TIPO"), S("Agendamento Consulta"));
    modelo->cdsCadastro->SetValue(S("MENSAGEM"), S("Dr(a) </NOME_MEDICO> em </DATA_AGENDA>"));
    modelo->btnGravarEmail->click();
    // The form showed antes + 1, which the draw above used up, so the row has to get antes + 2.
    EXPECT_TRUE(dialogs->lastText().contains(S("gravado com o código ") + QString::number(antes + 2)))
        << dialogs->lastText().toStdString();
    const auto r = db.select(S("SELECT COD, TIPO, USUARIO_COD FROM EMAIL_CADMSG WHERE ASSUNTO = 'Consulta marcada'"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(0).toLongLong(), antes + 2);
    EXPECT_EQ(r[0].value(2).toLongLong(), 1);
    EXPECT_EQ(db.selectValue(S("SELECT GEN_ID(GEN_EMAIL_CADMSG, 0) FROM RDB$DATABASE")).toLongLong(), antes + 2);
    // A new record follows with the next code.
    EXPECT_EQ(modelo->cdsCadastro->State(), TDataSetState::dsInsert);
    EXPECT_EQ(modelo->dbedtCodigo->text(), QString::number(antes + 3));
}

// The notice of a code taken by another workstation comes only with the row
// stored: a refused save says nothing of it, and the code it drew is used
// again by the next save.
TEST_F(EmailTest, ModeloAvisaDoCodigoTomadoSoDepoisDeGravar)
{
    db.execute(S("CREATE EXCEPTION E_TESTE 'falha injetada'"));
    // Makes every insert into the table fail, so the first save draws a code but stores no row.
    db.execute(S("CREATE TRIGGER TG_TESTE FOR EMAIL_CADMSG BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END"));
    const qint64 antes = db.selectValue(S("SELECT GEN_ID(GEN_EMAIL_CADMSG, 0) FROM RDB$DATABASE")).toLongLong();
    modelo.reset(new TfrmEmail_Modelo);
    modelo->FormStyle = TfrmCustomBase::fsNormal;
    modelo->show();
    db.execute(S("SELECT GEN_ID(GEN_EMAIL_CADMSG, 1) FROM RDB$DATABASE"));   // another workstation
    modelo->cdsCadastro->SetValue(S("ASSUNTO"), S("Consulta marcada"));
    modelo->cdsCadastro->SetValue(S("TIPO"), S("Agendamento Consulta"));
    modelo->cdsCadastro->SetValue(S("MENSAGEM"), S("Dr(a) </NOME_MEDICO>"));
    dialogs->clear();
    modelo->btnGravarEmail->click();
    EXPECT_FALSE(dialogs->texts().join(S("|")).contains(S("outro usuário"))) << dialogs->texts().join(S("|")).toStdString();
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM EMAIL_CADMSG WHERE ASSUNTO = 'Consulta marcada'")).toInt(), 0);
    db.execute(S("DROP TRIGGER TG_TESTE"));
    dialogs->clear();
    modelo->btnGravarEmail->click();
    EXPECT_EQ(db.selectValue(S("SELECT COD FROM EMAIL_CADMSG WHERE ASSUNTO = 'Consulta marcada'")).toLongLong(), antes + 2);
    // Firebird does not take a generator back when a transaction fails. The first save drew antes
    // + 2, and since the generator still stands there after the second, that number was kept and
    // used again.
    EXPECT_EQ(db.selectValue(S("SELECT GEN_ID(GEN_EMAIL_CADMSG, 0) FROM RDB$DATABASE")).toLongLong(), antes + 2);
}

TEST_F(EmailTest, ModeloVisualizaComAsTagsDoAgendamento)
{
    modelo.reset(new TfrmEmail_Modelo);
    modelo->FormStyle = TfrmCustomBase::fsNormal;
    modelo->show();
    // Typing a code and leaving the field is played by hand: focus, text, then the exit handler.
    modelo->dbedtCodigo->setFocus();
    modelo->dbedtCodigo->setText(S("1"));
    modelo->dbedtCodigoExit();
    ASSERT_EQ(modelo->cdsCadastro->FieldByName(S("COD"))->AsInteger(), 1);
    EXPECT_EQ(modelo->dbcboxTipo->currentText(), S("Agendamento Exame"));
    modelo->bbtnVisualizar->click();
    EXPECT_EQ(modelo->edtAssunto->text(), S("Seus exames – confirmação"));
    const QString v = modelo->memVisualizacao->toPlainText();
    EXPECT_EQ(v.count(S("ANA JÚLIA")), 2) << v.toStdString();
    EXPECT_TRUE(v.contains(S("</CAMPO_QUE_NAO_HA>")));
    EXPECT_TRUE(v.contains(S("HEMOGRAMA")));
    // A template without a kind previews nothing.
    db.execute(S("INSERT INTO EMAIL_CADMSG (COD, ASSUNTO, MENSAGEM) VALUES (2, 'Sem tipo', 'Oi </NOME_PACIENTE>')"));
    // The row came in through the test's own connection, so the form's data set must be read again
    // before Locate can find it.
    modelo->cdsCadastro->Refresh();
    ASSERT_TRUE(modelo->cdsCadastro->Locate(S("COD"), 2));
    modelo->bbtnVisualizar->click();
    EXPECT_TRUE(modelo->memVisualizacao->toPlainText().isEmpty());
    // A code that does not exist starts a new record with the next free code.
    modelo->dbedtCodigo->setText(S("99"));
    modelo->dbedtCodigoExit();
    EXPECT_EQ(modelo->cdsCadastro->State(), TDataSetState::dsInsert);
    // The next code comes from the generator, not from the 99 typed in.
    const qint64 prox = db.selectValue(S("SELECT GEN_ID(GEN_EMAIL_CADMSG, 0) FROM RDB$DATABASE")).toLongLong() + 1;
    EXPECT_EQ(modelo->dbedtCodigo->text(), QString::number(prox));
}

// ---------------------------------------------------------------- e-mail log

TEST_F(EmailTest, LogMarcaReenviaEExclui)
{
    // GravaLogEmail takes the body from a text widget, so this one serves only as its carrier.
    QPlainTextEdit corpo;
    corpo.setPlainText(S("Corpo A"));
    GravaLogEmail(&corpo, false, S("ana@exemplo.com.br"), S("7"), S("Assunto A"));
    corpo.setPlainText(S("Corpo B"));
    GravaLogEmail(&corpo, true, S("beto@exemplo.com.br"), S("8"), S("Assunto B"));
    corpo.setPlainText(S("Corpo C"));
    GravaLogEmail(&corpo, false, S("cida@exemplo.com.br"), S("9"), S("Assunto C"));
    db.execute(S("UPDATE EMAIL_LOG SET DATA_ENVIO = DATA_ENVIO - 40 WHERE DESTINATARIO LIKE 'cida%'"));   // outside the period
    log.reset(new TfrmConsultaLogEmail);
    log->FormStyle = TfrmCustomBase::fsNormal;
    log->show();
    // Three rows are stored, but cida's lies 40 days back, outside the period the window opens
    // with.
    ASSERT_EQ(log->grdLOG->rowCount(), 2);
    EXPECT_EQ(log->edtTotal->text(), S("2"));
    log->cmbEnviado->setCurrentIndex(2);   // "Nao"
    log->btnConsultar->click();
    ASSERT_EQ(log->grdLOG->rowCount(), 1);
    EXPECT_EQ(log->grdLOG->item(0, TfrmConsultaLogEmail::colDestinatario)->text(), S("ana@exemplo.com.br"));
    log->cmbEnviado->setCurrentIndex(0);
    log->btnConsultar->click();

    // Nothing marked: refused.
    log->bbtnReenviar->click();
    EXPECT_EQ(dialogs->lastText(), S("Selecione o(s) email(s) para reenvio."));
    // "Todos" with one row marked: that one unmarked, the other marked; a click on the mark ticks it.
    log->grdLOG->setCurrentCell(0, 2);
    log->btnMarcar->click();
    log->btnTodos->click();
    EXPECT_FALSE(log->Marcado(0));
    EXPECT_TRUE(log->Marcado(1));
    log->grdLOG->item(0, TfrmConsultaLogEmail::colMarca)->setCheckState(Qt::Checked);
    EXPECT_TRUE(log->Marcado(0));

    dialogs->clear();
    log->bbtnReenviar->click();
    EXPECT_EQ(dialogs->texts(), (QStringList{S("Email de agendamento enviado ao paciente!"), S("Email de agendamento enviado ao paciente!"),
                                             S("Email(s) reenviados com sucesso!")}));
    ASSERT_EQ(srv.mensagens().size(), 2u);
    auto l = logs();
    // Re-sending adds rows and leaves the old ones: three before and two new make five, and
    // ordering by COD puts the new ones at 3 and 4.
    ASSERT_EQ(l.size(), 5);
    // The new rows carry the same patient, address, subject and body.
    QStringList novos;
    for (int i = 3; i < 5; ++i) {
        EXPECT_EQ(l[i].value(0).toString(), S("S"));
        novos << l[i].value(1).toString() + S("/") + l[i].value(2).toString() + S("/") + l[i].value(3).toString() + S("/")
                + l[i].value(4).toString();
    }
    novos.sort();
    EXPECT_EQ(novos, (QStringList{S("ana@exemplo.com.br/7/Assunto A/Corpo A"), S("beto@exemplo.com.br/8/Assunto B/Corpo B")}));
    ASSERT_EQ(log->grdLOG->rowCount(), 4);   // queried again, marks gone
    EXPECT_FALSE(log->Marcado(0));

    // One of two refused by the server: no success message, the count of failures.
    srv.recusados = {"beto@exemplo.com.br"};
    // Inverts four empty marks, so all four rows are sent again. beto stands in two of them, the
    // original and the first re-sending, which gives the two failures, and four new rows take the
    // log from five to nine.
    log->btnTodos->click();
    dialogs->clear();
    log->bbtnReenviar->click();
    EXPECT_FALSE(dialogs->wasShown(S("Email(s) reenviados com sucesso!")));
    EXPECT_EQ(dialogs->lastText(), S("2 email(s) não foram reenviados."));
    EXPECT_EQ(logs().size(), 9);

    // Login refused: the first e-mail logged as not sent, the rest not tried.
    srv.recusaLogin = true;
    log->btnTodos->click();
    dialogs->clear();
    log->bbtnReenviar->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Não foi possível conectar ao servidor SMTP: ")));
    // Nine plus one: the run stops at the first refused login, so the other marked rows add
    // nothing.
    EXPECT_EQ(logs().size(), 10);

    // Delete the marked rows.
    ASSERT_EQ(log->grdLOG->rowCount(), 9);
    // The nine rows in the grid are the ten of the log less cida's, which is outside the period.
    log->grdLOG->setCurrentCell(0, 2);
    log->btnMarcar->click();
    log->grdLOG->setCurrentCell(1, 2);
    log->btnMarcar->click();
    log->btnDeletar->click();
    EXPECT_TRUE(dialogs->wasShown(S("Registros excluidos com sucesso!")));
    // Two of ten are deleted; the grid shows one fewer than the table because cida's row is still
    // stored.
    EXPECT_EQ(logs().size(), 8);
    EXPECT_EQ(log->grdLOG->rowCount(), 7);
}

TEST_F(EmailTest, LogDePeriodoVazio)
{
    log.reset(new TfrmConsultaLogEmail);
    log->FormStyle = TfrmCustomBase::fsNormal;
    log->show();
    EXPECT_EQ(log->edtTotal->text(), S("0"));
    EXPECT_EQ(dialogs->lastText(), S("Nenhum LOG registrado para este filtro"));
    log->btnDeletar->click();
    EXPECT_EQ(dialogs->lastText(), S("Sem registros para excluir!"));
}

} // namespace
