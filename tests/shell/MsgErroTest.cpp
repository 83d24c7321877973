// Errors nobody caught: the application's handler, the notification window
// and the report sent to the support site.
#include "FbServer.h"
#include "TestDb.h"

#include "Abort.h"
#include "DataSet.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UMsgErro.h"
#include "fCustomBase.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace {

// A window whose button fails with the message it was given.
class TfrmTesteErro : public TfrmCustomBase {
public:
    TfrmTesteErro() : TfrmCustomBase(nullptr)
    {
        setObjectName(QStringLiteral("frmTesteErro"));
        FormStyle = fsNormal;
        btnFalha = new QPushButton(QStringLiteral("Falha"), this);
        btnFalha->setObjectName(QStringLiteral("btnFalha"));
        edtMascara = new QLineEdit(this);
        edtMascara->setObjectName(QStringLiteral("edtMascara"));
        // The character after the semicolon is the mask's blank, so an untouched field displays
        // "__/__/____" and still holds its slashes. Code that tests this field for emptiness can't
        // compare its text with an empty string.
        edtMascara->setInputMask(QStringLiteral("99/99/9999;_"));
        edtSimples = new QLineEdit(this);
        edtSimples->setObjectName(QStringLiteral("edtSimples"));
        edtSimples->setProperty("Tag", 1);
        cdsDatas = new TClientDataSet(this, QStringLiteral("cdsDatas"));
        cdsDatas->Tag = 1;
        cdsDatas->AddField(QStringLiteral("DATA"), DbType::Date);
        cdsDatas->CreateDataSet();
        // Append followed at once by Post leaves one record whose DATA is null. The date edit
        // bound below therefore starts out empty, and a test that wants a date edits this same
        // record.
        cdsDatas->Append();
        cdsDatas->Post();
        edtData = new TDBDateEdit(this);
        edtData->setObjectName(QStringLiteral("edtData"));
        edtData->SetDataSource(cdsDatas);
        edtData->SetDataField(QStringLiteral("DATA"));
        auto* lay = new QVBoxLayout(this);
        for (QWidget* w : {static_cast<QWidget*>(btnFalha), static_cast<QWidget*>(edtMascara),
                           static_cast<QWidget*>(edtSimples), static_cast<QWidget*>(edtData)})
            lay->addWidget(w);
        // The slot reads Falha when the button is clicked, so a test can set the text after the
        // window is built. The exception leaves the slot uncaught and travels out through Qt's
        // event delivery, which is the path these tests are about.
        connect(btnFalha, &QPushButton::clicked, this, [this] {
            // Only the exact word "abort" takes the Abort() path. Any other text, even an empty
            // one, is thrown as the message of a runtime_error.
            if (Falha == QLatin1String("abort")) Abort();
            throw std::runtime_error(Falha.toStdString());
        });
    }
    QString Falha;
    QPushButton* btnFalha;
    QLineEdit* edtMascara;
    QLineEdit* edtSimples;
    TClientDataSet* cdsDatas;
    TDBDateEdit* edtData;
};

// A small HTTP server on this machine that answers every request with one status.
class OuvinteHttp : public QObject {
public:
    explicit OuvinteHttp(int status) : m_status(status)
    {
        // Port 0 lets the system pick a free port, so runs don't collide over a fixed number.
        // endereco() reads the chosen port back, which makes it meaningful only while the server
        // is listening; the test asserts isListening() first.
        servidor.listen(QHostAddress::LocalHost, 0);
        connect(&servidor, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting sockets, so the loop takes
            // them until none is pending.
            while (QTcpSocket* s = servidor.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    // A request can arrive in pieces, and readyRead fires for each piece. The
                    // bytes gather in a buffer per socket, and nothing is answered until the blank
                    // line that ends the headers has come.
                    QByteArray& b = m_buf[s];
                    b += s->readAll();
                    if (!b.contains("\r\n\r\n")) return;
                    // Only the request line is kept, for instance "GET /suporte/... HTTP/1.1". A
                    // test can then check the method, path and query, and count the entries to see
                    // how many requests were made.
                    pedidos << QString::fromLatin1(b.left(b.indexOf("\r\n")));
                    s->write("HTTP/1.1 " + QByteArray::number(m_status) + (m_status < 300 ? " OK" : " Falhou")
                             + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
                    // The close waits until the bytes just written have gone out, so the client
                    // still gets the whole answer.
                    s->disconnectFromHost();
                });
            }
        });
    }
    // The base path "/suporte" is there on purpose: the report's own path has to be added after
    // it, not put in its place.
    QString endereco() const { return QStringLiteral("http://127.0.0.1:%1/suporte").arg(servidor.serverPort()); }
    QTcpServer servidor;
    QStringList pedidos;

private:
    int m_status;
    QHash<QTcpSocket*, QByteArray> m_buf;
};

// The query as the support site's PHP reads it: "&" splits, "+" is a blank.
QList<QPair<QString, QString>> consultaPhp(const QString& alvo)
{
    // A list of pairs keeps the order of the fields and any repeated key, both of which a map
    // would lose. The report test compares the order.
    QList<QPair<QString, QString>> r;
    const qsizetype q = alvo.indexOf(QLatin1Char('?'));
    if (q < 0) return r;
    for (const QString& parte : alvo.mid(q + 1).split(QLatin1Char('&'))) {
        const QString chave = parte.section(QLatin1Char('='), 0, 0);
        // The value is cut by the length of the key, not by a second split, so an "=" inside it
        // survives: "msg=a=b" gives the key "msg" and the value "a=b". A part without "=" gives an
        // empty value.
        QString valor = parte.mid(chave.size() + 1);
        // Blanks must be restored before percent-decoding. "a+b%2Bc" then reads "a b+c"; in the
        // opposite order the escaped plus would turn into a blank as well.
        valor.replace(QLatin1Char('+'), QLatin1Char(' '));
        r << qMakePair(QUrl::fromPercentEncoding(chave.toLatin1()), QUrl::fromPercentEncoding(valor.toLatin1()));
    }
    return r;
}

} // namespace

// Fixture with known session names, a fresh error window and a counter in place of the function
// that ends the program. Tests either click a button that throws or call TrataExcecao directly,
// then read the outcome from frmMsgErro, dialogs->shown and encerrou.
class MsgErroTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The names below are written into dmConexao, so the modules have to be started first.
        ASSERT_TRUE(startModules());
        dmConexao->NomeUsuario = QStringLiteral("JOAO");
        dmConexao->NomeUnidade = QStringLiteral("POSTO CENTRAL");
        dmConexao->PrefeituraNome = QStringLiteral("PREFEITURA DE TESTE");
        // Ending the program for real would end the test run too, so the call is only counted. The
        // function that was installed before is kept, for TearDown to put back.
        m_encerra = DefineEncerraPrograma([this] { ++encerrou; });
        // The window of the start-up, fresh for each test.
        delete frmMsgErro;
        MsgErro();
    }

    void TearDown() override
    {
        // SetUp deletes the same global before the next test, so this relies on frmMsgErro not
        // being left pointing at the destroyed window.
        delete frmMsgErro;
        janela.reset();
        // The counting lambda holds this fixture's address. It has to be replaced before the
        // fixture is destroyed, or a later call would write into a dead object.
        DefineEncerraPrograma(m_encerra);
        ShellTest::TearDown();
    }

    // The fixture owns the window. The reference stays good until the next call, which replaces
    // the window, or until TearDown.
    TfrmTesteErro& abreJanela()
    {
        janela = std::make_unique<TfrmTesteErro>();
        janela->show();
        janela->activateWindow();
        // The active window is set directly as well, because a window system may refuse or delay
        // activation. The result of the wait is ignored: foca() asserts the focus itself wherever
        // a test depends on it.
        QApplication::setActiveWindow(janela.get());
        (void)QTest::qWaitForWindowActive(janela.get());
        return *janela;
    }

    // Gives a control the real keyboard focus, with its window active. An ASSERT in a helper
    // returns from the helper only, so after a failure here the calling test carries on with the
    // failure recorded.
    void foca(QWidget* w)
    {
        QWidget* janelaDoControle = w->window();
        janelaDoControle->activateWindow();
        QApplication::setActiveWindow(janelaDoControle);
        (void)QTest::qWaitForWindowActive(janelaDoControle);
        w->setFocus(Qt::OtherFocusReason);
        // Lets the events caused by the focus change run before the focus is checked and before
        // the test raises its error.
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }

    // The pointer is tested first because the window may not exist; that counts as not open.
    bool janelaAberta() const { return frmMsgErro && frmMsgErro->isVisible(); }

    // Shows the window for an error, as the handler does.
    TfrmMsgErro& notifica(const QString& mensagem)
    {
        // toStdString() gives UTF-8, so accented letters travel in what(). The call returns with
        // the window still up, and the reference handed back is to the one global window, the same
        // object from one error to the next within a test.
        TrataExcecao(nullptr, std::runtime_error(mensagem.toStdString()));
        return *frmMsgErro;
    }

    // Sending is asynchronous, and the HTTP server runs in this same thread, so neither side moves
    // unless events are processed here. After 30 seconds the loop gives up, and a stuck request
    // shows up as failed checks instead of a hang.
    void aguardaEnvio(TfrmMsgErro& f)
    {
        const QDeadlineTimer limite(30000);
        while (f.Enviando() && !limite.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // One more round for whatever was posted as the sending ended.
        QCoreApplication::processEvents();
    }

    int encerrou = 0;
    std::unique_ptr<TfrmTesteErro> janela;

private:
    TEncerraPrograma m_encerra;
};

TEST_F(MsgErroTest, UncaughtErrorShowsTheWindowWithTheSessionAndTheMessage)
{
    TfrmTesteErro& w = abreJanela();
    foca(w.btnFalha);
    // The message holds "&" and "=", which must reach both the Mensagem field and the details
    // unchanged; escaping belongs to the report's address alone.
    w.Falha = QStringLiteral("Falha ao gravar & sair = ruim");
    // mouseClick delivers the event before it returns, so the error has already been handled when
    // the next line looks for the window.
    QTest::mouseClick(w.btnFalha, Qt::LeftButton);
    ASSERT_TRUE(janelaAberta());
    TfrmMsgErro& f = *frmMsgErro;
    EXPECT_EQ(f.Cliente, QStringLiteral("PREFEITURA DE TESTE"));
    EXPECT_EQ(f.Usuario, QStringLiteral("JOAO"));
    EXPECT_EQ(f.Unidade, QStringLiteral("POSTO CENTRAL"));
    EXPECT_EQ(f.Tela, QStringLiteral("frmTesteErro"));
    EXPECT_EQ(f.Objeto, QStringLiteral("btnFalha"));
    EXPECT_EQ(f.Mensagem, w.Falha);
    EXPECT_EQ(f.Sistema, QStringLiteral("33"));
    EXPECT_TRUE(f.VersaoSistema.startsWith(dmConexao->VersaoExecutavel + QStringLiteral(" - "))) << f.VersaoSistema.toStdString();
    // The time is compared with a margin of a minute, since the clock moves on between the error
    // and this check.
    EXPECT_LE(std::abs(f.DataHora.secsTo(QDateTime::currentDateTime())), 60);
    const QStringList linhas = f.memDetalhes->toPlainText().split(QLatin1Char('\n'));
    // A heading and nine fields, one to a line, with dots filling the labels so that the colons
    // line up. An error message with a line break of its own would raise this count.
    ASSERT_EQ(linhas.size(), 10);
    EXPECT_EQ(linhas[0], QStringLiteral("### Informações Técnicas ###"));
    EXPECT_EQ(linhas[1], QStringLiteral("Cliente..........................: PREFEITURA DE TESTE"));
    EXPECT_EQ(linhas[2], QStringLiteral("Usuário..........................: JOAO"));
    EXPECT_EQ(linhas[3], QStringLiteral("Data e Hora......................: ") + f.DataHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    EXPECT_EQ(linhas[4], QStringLiteral("UPS..............................: POSTO CENTRAL"));
    EXPECT_EQ(linhas[5], QStringLiteral("Tela Ativa.......................: frmTesteErro"));
    EXPECT_EQ(linhas[6], QStringLiteral("Objeto...........................: btnFalha"));
    // Only the major version is fixed here; the rest of the text depends on the engine that is
    // running.
    EXPECT_TRUE(linhas[7].startsWith(QStringLiteral("Versão do Banco..................: 3."))) << linhas[7].toStdString();
    EXPECT_EQ(linhas[8], QStringLiteral("Versão Sistema...................: ") + f.VersaoSistema);
    EXPECT_EQ(linhas[9], QStringLiteral("Mensagem de Erro.................: ") + w.Falha);
    EXPECT_EQ(f.height(), TfrmMsgErro::AlturaFechada);
    EXPECT_FALSE(f.lblMensagem->isVisible());
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // A database error shows the database's own message.
    f.close();
    // The window had to be closed first, since an error that comes while it is up goes to a
    // message box instead. The reference f stays valid because closing doesn't destroy the window.
    try {
        dmConexao->SQLConexao.execute(QStringLiteral("SELECT X FROM TABELA_QUE_NAO_EXISTE"));
        FAIL();
    } catch (const DbError& e) {
        TrataExcecao(nullptr, e);
        ASSERT_TRUE(janelaAberta());
        EXPECT_EQ(f.Mensagem, e.message());
    }
}

TEST_F(MsgErroTest, SilentAbortShowsNothing)
{
    TfrmTesteErro& w = abreJanela();
    w.Falha = QStringLiteral("abort");
    // The click raises through the same path as an ordinary error, but neither the window nor a
    // message box may appear.
    QTest::mouseClick(w.btnFalha, Qt::LeftButton);
    EXPECT_FALSE(janelaAberta());
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(MsgErroTest, InputErrorsOfEmptyDateFieldsAreIgnored)
{
    TfrmTesteErro& w = abreJanela();
    const QString mascara = QStringLiteral("Invalid input value.  Use escape key to abandon changes");
    const QString dataInvalida = QStringLiteral("'  /  /    ' is not a valid date");
    struct Caso {
        const char* nome;
        QWidget* controle;
        QString texto;      // text of a plain or masked edit (empty: left as it is)
        QString mensagem;
        bool mostra;
    };
    // Message and kind of control count together. The mask message is dropped only on the masked
    // edit while empty; the date and float messages are dropped on the data-aware edit while
    // empty. The same date message on the plain or the masked edit is shown, although those are
    // empty too.
    const Caso casos[] = {
        {"masked, empty", w.edtMascara, QString(), mascara, false},
        {"masked, filled", w.edtMascara, QStringLiteral("01/02/2020"), mascara, true},
        {"data-aware, empty", w.edtData, QString(), dataInvalida, false},
        {"data-aware, invalid float", w.edtData, QString(), QStringLiteral("Invalid float point value"), false},
        {"plain edit, empty", w.edtSimples, QString(), dataInvalida, true},
        {"masked edit, date message", w.edtMascara, QString(), dataInvalida, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // setText also runs for an empty text, so the last row clears the date typed by the second
        // one. The date edit is left out because its content comes from the dataset.
        if (auto* e = qobject_cast<QLineEdit*>(c.controle); e && c.controle != w.edtData) e->setText(c.texto);
        foca(c.controle);
        TrataExcecao(c.controle, std::runtime_error(c.mensagem.toStdString()));
        EXPECT_EQ(janelaAberta(), c.mostra);
        // Closed after each row; otherwise the next error would find the window up and go to a
        // message box.
        if (frmMsgErro) frmMsgErro->close();
    }
    // The same error on a data-aware edit holding a date shows the window.
    w.cdsDatas->Edit();
    w.cdsDatas->SetValue(QStringLiteral("DATA"), QDate(2024, 3, 5));
    w.cdsDatas->Post();
    // Focus goes to another control and back, so the date edit is entered anew after the date was
    // posted.
    foca(w.edtSimples);
    foca(w.edtData);
    // Guards the check that follows: with an empty field the error would be ignored for the reason
    // already covered above.
    ASSERT_FALSE(TFuncaoGeral::DataVazia(w.edtData->text()));
    TrataExcecao(w.edtData, std::runtime_error(dataInvalida.toStdString()));
    EXPECT_TRUE(janelaAberta());
    EXPECT_EQ(frmMsgErro->Objeto, QStringLiteral("edtData"));
}

TEST_F(MsgErroTest, NetworkLossInAnyCaseEndsTheProgramAfterItsBox)
{
    // The phrase has to be found whatever its case and wherever it stands, as in the third text,
    // where "falha: " comes before it.
    const QStringList mensagens{
        QStringLiteral("Unable to complete network request to host \"servidor\".\nError reading data from the connection."),
        QStringLiteral("UNABLE TO COMPLETE NETWORK REQUEST"),
        QStringLiteral("falha: unable to complete NETWORK request"),
    };
    int vezes = 0;
    for (const QString& m : mensagens) {
        SCOPED_TRACE(m.toStdString());
        // Each round ends with the connection closed, so the modules are started again before the
        // next message.
        ASSERT_TRUE(startModules());
        dialogs->clear();
        ASSERT_TRUE(dmConexao->SQLConexao.isOpen());
        TrataExcecao(nullptr, DbError(m));
        // The counter and vezes rise together, 1, 2, 3: each error asks for the end exactly once.
        EXPECT_EQ(encerrou, ++vezes);
        ASSERT_EQ(dialogs->shown.size(), 1);
        const TDialogRequest& r = dialogs->shown[0];
        EXPECT_EQ(r.icon, TMsgIcon::Error);
        EXPECT_EQ(r.caption, QStringLiteral("FALHA NA REDE"));
        EXPECT_EQ(r.text, QStringLiteral("A CONEXÃO COM O SERVIDOR FOI PERDIDA DEVIDO A UMA FALHA NA REDE.\r\n"
                                         "O sistema será encerrado agora.\r\n"
                                         "Se o problema persistir entre em contato com o suporte tecnico."));
        EXPECT_FALSE(dmConexao->SQLConexao.isOpen());
        EXPECT_FALSE(janelaAberta());
    }
    // Any other error leaves the program running.
    ASSERT_TRUE(startModules());
    // Some of the same words in another order are not the phrase, so this error opens the normal
    // window, the count stays at 3 and the connection stays open.
    notifica(QStringLiteral("network request incomplete"));
    EXPECT_EQ(encerrou, vezes);
    EXPECT_TRUE(dmConexao->SQLConexao.isOpen());
}

// The server process ends under a connected program: the client reports
// only its read and write errors, and each ends the program after the box.
TEST_F(MsgErroTest, ServerGoneUnderAConnectedProgramEndsItAfterTheNetworkBox)
{
    FbServer servidor;
    QString erro;
    ASSERT_TRUE(servidor.inicia(&erro)) << erro.toStdString();
    // Copies of their own: a served file is not open through the embedded engine.
    QTemporaryDir pasta;
    const auto arquivos = TestDb::copyInto(pasta.path());
    // User, password and the paths in the ini file must be in place before startModules() runs
    // again, so that the program connects through this server and not as SetUp did.
    TConfigLocal::SetValue(QStringLiteral("usuario_banco"), servidor.usuario());
    TConfigLocal::SetValue(QStringLiteral("senha_banco"), servidor.senha());
    writeIni({QStringLiteral("database=") + servidor.endereco(arquivos.first),
              QStringLiteral("databLOG=") + servidor.endereco(arquivos.second),
              QStringLiteral("database_port=") + QString::number(servidor.porta())});
    ASSERT_TRUE(startModules());
    // Proves that the query works while the server is up, so the failures below can only come from
    // stopping it.
    ASSERT_EQ(dmConexao->SQLConexao.selectValue(QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt(), 1);
    servidor.para();

    // Both errors are collected before either is handled. TrataExcecao closes the connection, and
    // a second query after that would fail for another reason than the lost server.
    QList<DbError> erros;
    for (int i = 0; i < 2; ++i) {
        try {
            dmConexao->SQLConexao.select(QStringLiteral("SELECT COUNT(*) FROM CONFIG"));
            // Records the failure without leaving the loop; the size check after it stops the test
            // if an error is lacking.
            ADD_FAILURE() << "the query ran without its server";
        } catch (const DbError& e) {
            erros << e;
        }
    }
    ASSERT_EQ(erros.size(), 2);
    int vezes = 0;
    for (const DbError& e : erros) {
        SCOPED_TRACE(e.message().toStdString());
        EXPECT_TRUE(e.isNetworkError());
        dialogs->clear();
        TrataExcecao(nullptr, e);
        EXPECT_EQ(encerrou, ++vezes);
        ASSERT_EQ(dialogs->shown.size(), 1);
        EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("FALHA NA REDE"));
        EXPECT_FALSE(dmConexao->SQLConexao.isOpen());
        EXPECT_FALSE(janelaAberta());
    }
}

TEST_F(MsgErroTest, DetailsOpenAndCloseTheWindow)
{
    TfrmMsgErro& f = notifica(QStringLiteral("erro"));
    EXPECT_EQ(f.height(), TfrmMsgErro::AlturaFechada);
    EXPECT_TRUE(f.DetalhesFechados);
    EXPECT_FALSE(f.memDetalhes->isVisible());
    f.btnDetalhes->click();
    EXPECT_EQ(f.height(), TfrmMsgErro::AlturaAberta);
    EXPECT_FALSE(f.DetalhesFechados);
    EXPECT_TRUE(f.memDetalhes->isVisible());
    f.btnDetalhes->click();
    EXPECT_EQ(f.height(), TfrmMsgErro::AlturaFechada);
    EXPECT_TRUE(f.DetalhesFechados);
    // A new error shows the window closed again.
    f.btnDetalhes->click();
    f.btnSair->click();
    EXPECT_FALSE(janelaAberta());
    // The window was closed with its details open, so this shows that the state is reset for each
    // error and not carried over. f is still the same window.
    notifica(QStringLiteral("outro erro"));
    EXPECT_EQ(f.height(), TfrmMsgErro::AlturaFechada);
    EXPECT_TRUE(f.DetalhesFechados);
}

TEST_F(MsgErroTest, ReportSendsEveryFieldEncodedAndOnlyAnAcceptedOneCountsAsSent)
{
    // Chosen for the characters that mean something in an address: "&", "=", "+", "#", "%" and
    // "?", besides blanks and accents. Left unescaped, the "&" would split the field and the "#"
    // would cut off the rest.
    const QString descricao = QStringLiteral("Tela travou & fechou = 100% + erro #2 ação?");
    const QString mensagem = QStringLiteral("Erro & falha = total");
    struct Caso {
        int status;
        bool enviado;
    };
    // Success is not tied to the code 200: 204 counts as sent too, while 404 and 500 don't,
    // although the server did answer.
    for (const Caso c : {Caso{200, true}, Caso{204, true}, Caso{500, false}, Caso{404, false}}) {
        SCOPED_TRACE(c.status);
        OuvinteHttp servidor(c.status);
        ASSERT_TRUE(servidor.servidor.isListening());
        // A new server means a new port, so the address is stored again for each case. Plain http
        // is accepted for this local address, unlike for the other host in the next test.
        TConfigLocal::SetValue(QStringLiteral("endereco_suporte"), servidor.endereco());
        dialogs->clear();
        TfrmMsgErro& f = notifica(mensagem);
        // Replaces the connection check, so the result doesn't depend on whether the machine
        // running the test is online.
        f.ConectadoInternet = [] { return true; };
        f.rtxMensagemCliente->setPlainText(descricao);
        f.btnEnviarRelatorio->click();
        aguardaEnvio(f);
        ASSERT_EQ(servidor.pedidos.size(), 1);
        const QStringList linha = servidor.pedidos[0].split(QLatin1Char(' '));
        // Method, target and version make three parts. An unescaped blank in the target would give
        // a fourth.
        ASSERT_EQ(linha.size(), 3) << servidor.pedidos[0].toStdString();   // blanks were escaped
        EXPECT_EQ(linha[0], QStringLiteral("GET"));
        EXPECT_TRUE(linha[1].startsWith(QStringLiteral("/suporte/novo/admin/quorinmsgerro.php?cliente="))) << linha[1].toStdString();
        const auto campos = consultaPhp(linha[1]);
        QStringList chaves;
        for (const auto& p : campos) chaves << p.first;
        EXPECT_EQ(chaves, (QStringList{QStringLiteral("cliente"), QStringLiteral("horario"), QStringLiteral("usuario"),
                                       QStringLiteral("ups"), QStringLiteral("tela"), QStringLiteral("objeto"), QStringLiteral("msg"),
                                       QStringLiteral("firebird"), QStringLiteral("exe"), QStringLiteral("sistema"),
                                       QStringLiteral("info")}));
        // The check of the keys doesn't stop the test when it fails, so the size is tested again
        // before the fields are read by position.
        if (campos.size() == 11) {
            EXPECT_EQ(campos[0].second, QStringLiteral("PREFEITURA DE TESTE"));
            EXPECT_EQ(campos[1].second, f.DataHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
            EXPECT_EQ(campos[2].second, QStringLiteral("JOAO"));
            EXPECT_EQ(campos[3].second, QStringLiteral("POSTO CENTRAL"));
            EXPECT_EQ(campos[6].second, mensagem);
            EXPECT_EQ(campos[7].second, f.VersaoFirebird());
            EXPECT_EQ(campos[8].second, f.VersaoSistema);
            EXPECT_EQ(campos[9].second, QStringLiteral("33"));
            EXPECT_EQ(campos[10].second, descricao);
        }
        // An accepted report shows its label and starts the timer, but the window stays open until
        // the count-down ends. A refused one does neither.
        EXPECT_EQ(f.lblMensagem->isVisible(), c.enviado);
        EXPECT_EQ(f.Timer->isActive(), c.enviado);
        EXPECT_TRUE(f.isVisible());
        if (!c.enviado) {
            ASSERT_EQ(dialogs->shown.size(), 1);
            EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Erro: O relatório não foi enviado (o servidor respondeu ")))
                << dialogs->lastText().toStdString();
            // The description is kept after a failure, so the user can try again without typing it
            // anew.
            EXPECT_EQ(f.rtxMensagemCliente->toPlainText(), descricao);
            f.close();
            continue;
        }
        EXPECT_TRUE(dialogs->shown.isEmpty());
        // The count-down: one tick a second, then the description is cleared and the window closes.
        f.Timer->stop();
        // Five calls show 5, 4, 3, 2 and 1 with the window still open; the sixth, after the loop,
        // closes it.
        for (int n = 5; n >= 1; --n) {
            f.TimerTimer();
            EXPECT_EQ(f.lblMensagem->text(), QStringLiteral("Enviado com sucesso [%1]").arg(n));
            EXPECT_TRUE(f.isVisible());
        }
        f.TimerTimer();
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(f.rtxMensagemCliente->toPlainText().isEmpty());
    }
}

TEST_F(MsgErroTest, ReportThatCannotGoSaysSoAndKeepsTheDescription)
{
    struct Caso {
        const char* nome;
        bool conectado;
        QString endereco;
        QString mensagem;
    };
    // Each row has one obstacle only: the first has a good address but no connection, the other
    // two are connected and fail on the address.
    const Caso casos[] = {
        {"no connection", false, QStringLiteral("https://suporte.exemplo.com.br/"),
         QStringLiteral("Erro: Sem conexão com a internet: o relatório não foi enviado.")},
        {"no address", true, QString(), QStringLiteral("Erro: Endereço do site de suporte não configurado.")},
        {"plain http elsewhere", true, QStringLiteral("http://suporte.exemplo.com.br/"),
         QStringLiteral("Erro: O endereço do site de suporte deve usar https.")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TConfigLocal::SetValue(QStringLiteral("endereco_suporte"), c.endereco);
        dialogs->clear();
        TfrmMsgErro& f = notifica(QStringLiteral("erro"));
        f.ConectadoInternet = [&c] { return c.conectado; };
        f.rtxMensagemCliente->setPlainText(QStringLiteral("minha descrição"));
        f.btnEnviarRelatorio->click();
        // Checked right after the click, without processing events: the refusal comes before any
        // sending starts.
        EXPECT_FALSE(f.Enviando());
        EXPECT_EQ(dialogs->lastText(), c.mensagem);
        EXPECT_FALSE(f.lblMensagem->isVisible());
        EXPECT_FALSE(f.Timer->isActive());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.rtxMensagemCliente->toPlainText(), QStringLiteral("minha descrição"));
        f.close();
    }
    // An https address builds the report's address without sending anything here.
    TConfigLocal::SetValue(QStringLiteral("endereco_suporte"), QStringLiteral("https://suporte.exemplo.com.br/base"));
    TfrmMsgErro& f = notifica(QStringLiteral("erro"));
    // The report's path is added to the base path of the setting, so "/base" stays in front of it.
    const QUrl url = f.EnderecoRelatorio();
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(url.path(), QStringLiteral("/base/novo/admin/quorinmsgerro.php"));
}

TEST_F(MsgErroTest, ErrorWhileTheWindowIsUpIsShownInABox)
{
    notifica(QStringLiteral("primeiro"));
    TrataExcecao(nullptr, std::runtime_error("segundo"));
    // The window keeps the first error, so a later one can't overwrite what the user is reading or
    // about to send.
    EXPECT_EQ(frmMsgErro->Mensagem, QStringLiteral("primeiro"));
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("segundo"));
}
