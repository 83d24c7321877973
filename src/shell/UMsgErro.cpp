/*
 * Turns an exception into what the user sees, and builds the report window with the sending of its
 * contents. TrataExcecao filters the error first: input errors of an empty date are dropped, a
 * lost connection ends the program, and the rest fills the fields of one shared TfrmMsgErro and
 * shows it. FormShow turns those fields into the technical text and resets the window for the new
 * error. Sending puts the same fields and the user's own text into the query of a web address, and
 * the answer arrives later in respostaRecebida. An accepted report starts a countdown that closes
 * the window.
 */
#include "UMsgErro.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UPrincipal.h"
#include "fFuncao.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

REGISTRA_CLASSE(TfrmMsgErro);

// Set by the constructor and cleared by the destructor, so it is null whenever that window does
// not exist.
TfrmMsgErro* frmMsgErro = nullptr;

TfrmMsgErro* MsgErro()
{
    // The result of new is not stored here because the constructor puts itself in frmMsgErro.
    if (!frmMsgErro) new TfrmMsgErro;
    return frmMsgErro;
}

namespace {

const QString crlf = QStringLiteral("\r\n");

// Settings of the installation: the support site and the maker's contacts.
QString enderecoSuporte() { return TConfigLocal::Value(QStringLiteral("endereco_suporte")).trimmed(); }
QString telefoneSuporte() { return TConfigLocal::Value(QStringLiteral("telefone_suporte")).trimmed(); }
QString emailSuporte() { return TConfigLocal::Value(QStringLiteral("email_suporte")).trimmed(); }

// The program's own exception types are tried first, since they carry their text as a QString; for
// the others, what() is read as UTF-8.
QString mensagemDe(const std::exception& e)
{
    if (auto* db = dynamic_cast<const DbError*>(&e)) return db->message();
    if (auto* c = dynamic_cast<const EConvertError*>(&e)) return c->Mensagem();
    return QString::fromUtf8(e.what());
}

// Decides without asking the network: QHostAddress reads literal addresses only, so another host
// name that happens to resolve to this machine does not count as local.
bool enderecoLocal(const QString& host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

void encerraPadrao()
{
    // _Exit runs no destructors and no exit handlers, and need not write buffered output, so the
    // open C streams are flushed first.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}

TEncerraPrograma& encerra()
{
    // Created at the first use, so it is ready whatever the start-up order of the program. It is
    // returned by reference because DefineEncerraPrograma replaces it in place.
    static TEncerraPrograma f = encerraPadrao;
    return f;
}

// The form that holds the control with the focus, else the active window
// (its active MDI child for the main window).
QWidget* formAtivo()
{
    // Climbs from the focused control to the nearest form of ours or, failing that, to its window.
    // A form inside the main window is therefore found before the main window itself.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (qobject_cast<TfrmCustomBase*>(w) || w->isWindow()) return w;
    QWidget* janela = QApplication::activeWindow();
    // The main window would say little in a report, so its active child is given instead when
    // there is one.
    if (janela && janela == F_Halvero && F_Halvero->MDIArea())
        if (QMdiSubWindow* sub = F_Halvero->MDIArea()->activeSubWindow()) return sub->widget();
    return janela;
}

// A masked edit: an edit with an input mask, or one of ours that keeps its mask.
bool editMascara(const QWidget* w)
{
    if (!w) return false;
    // The first kind has a Qt input mask. The tests below accept a control that carries its mask
    // in a property, and the date edits even when no mask is set.
    if (auto* e = qobject_cast<const QLineEdit*>(w); e && !e->inputMask().isEmpty()) return true;
    const QVariant m = w->property("EditMask");
    return (m.isValid() && !m.toString().isEmpty()) || qobject_cast<const TDateEdit*>(w) || qobject_cast<const TDBDateEdit*>(w);
}

bool editDados(const QWidget* w)
{
    // True for a control tied to a dataset field, either a bound date edit or one linked through
    // DataBinding.
    return w && (qobject_cast<const TDBDateEdit*>(w) || DataBinding::linkOf(w));
}

bool dataVaziaNo(const QWidget* w)
{
    auto* e = qobject_cast<const QLineEdit*>(w);
    return e && TFuncaoGeral::DataVazia(e->text());
}

// Tells the user first, then closes what depended on the connection and ends the program. The
// message has to come before the ending, because the default function stops the process at once.
void falhaNaRede()
{
    Dialogs::message(TMsgIcon::Error, QStringLiteral("FALHA NA REDE"),
                     QStringLiteral("A CONEXÃO COM O SERVIDOR FOI PERDIDA DEVIDO A UMA FALHA NA REDE.") + crlf
                         + QStringLiteral("O sistema será encerrado agora.") + crlf
                         + QStringLiteral("Se o problema persistir entre em contato com o suporte tecnico."),
                     mbOK);
    if (dmGeral) {
        // Datasets on any other connection are left alone; those on the lost one are closed before
        // the connection they use.
        for (TClientDataSet* ds : dmGeral->findChildren<TClientDataSet*>())
            if (dmConexao && ds->Connection() == &dmConexao->SQLConexao) ds->Close();
    }
    if (dmConexao) {
        try {
            dmConexao->SQLConexao.close();
        } catch (...) {
            // The server is gone: nothing more can be done with the attachment.
        }
    }
    EncerraPrograma();
}

} // namespace

TEncerraPrograma DefineEncerraPrograma(TEncerraPrograma funcao)
{
    // The previous function is handed back so that a caller can put it in place again later. An
    // empty one restores the default, so encerra never holds a function that cannot be called.
    TEncerraPrograma anterior = encerra();
    encerra() = funcao ? std::move(funcao) : TEncerraPrograma(encerraPadrao);
    return anterior;
}

// Runs the function currently installed. The default one does not return, but a replacement may,
// so callers must be ready to continue.
void EncerraPrograma() { encerra()(); }

// The tests go from the most specific to the most general, and each one that applies ends the
// handling. The empty date errors come first because they need no notice at all; the lost
// connection comes before the report window because the program cannot go on.
void TrataExcecao(QObject* Sender, const std::exception& E)
{
    Q_UNUSED(Sender);
    const QString mensagem = mensagemDe(E);
    // The upper-case copy serves the comparisons alone; the user and the report get the text as it
    // was.
    const QString u = mensagem.toUpper();
    // Taken before any dialog opens, since a dialog would move the focus. It serves the date tests
    // and later names the control in the report.
    QWidget* ativo = QApplication::focusWidget();
    // 1-2. Input errors of an empty date field.
    if (u.contains(QLatin1String("INVALID INPUT VALUE.  USE ESCAPE KEY TO ABANDON CHANGES")) && editMascara(ativo)
        && dataVaziaNo(ativo))
        return;
    if ((u.contains(QLatin1String("IS NOT A VALID DATE")) || u.contains(QLatin1String("INVALID FLOAT POINT VALUE")))
        && editDados(ativo) && dataVaziaNo(ativo))
        return;
    // 3. The text, or the client's codes of a lost connection (a server that
    // went away reports only "Error reading data from the connection").
    const auto* db = dynamic_cast<const DbError*>(&E);
    if (u.contains(QLatin1String("UNABLE TO COMPLETE NETWORK REQUEST")) || (db && db->isNetworkError())) {
        falhaNaRede();
        return;
    }
    // 4. Under scripted dialogs (tests) nobody can close a modal window: a test
    // that made the window gets it shown, any other gets the error as a box.
    const bool roteirizado = !dynamic_cast<QtDialogBackend*>(Dialogs::backend());
    if (roteirizado && !frmMsgErro) {
        Dialogs::message(TMsgIcon::Error, TdmGeral::TituloSistema() + QStringLiteral(" - Erro"), mensagem);
        return;
    }
    TfrmMsgErro* f = MsgErro();
    if (f->isVisible()) {
        // An error while the window is up keeps the report being read.
        Dialogs::message(TMsgIcon::Error, TdmGeral::TituloSistema() + QStringLiteral(" - Erro"), mensagem);
        return;
    }
    // Asked before the report window is shown, otherwise the answer could be the report window
    // itself.
    QWidget* form = formAtivo();
    const QFileInfo programa(QCoreApplication::applicationFilePath());
    // These fields are the input of FormShow and EnderecoRelatorio, so they must all be set before
    // the window is shown. Without dmConexao the names stay empty and the report is still made.
    f->Cliente = dmConexao ? dmConexao->PrefeituraNome : QString();
    f->Usuario = dmConexao ? dmConexao->NomeUsuario : QString();
    f->DataHora = QDateTime::currentDateTime();
    f->Unidade = dmConexao ? dmConexao->NomeUnidade : QString();
    f->Tela = form ? form->objectName() : QString();
    f->Objeto = ativo ? ativo->objectName() : QString();
    f->VersaoSistema = (dmConexao ? dmConexao->VersaoExecutavel : TFuncaoGeral::VersaoArquivo()) + QStringLiteral(" - ")
        + programa.lastModified().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
        + programa.lastModified().toString(QStringLiteral("HH:mm:ss"));
    f->Mensagem = mensagem;
    f->Sistema = QString::number(dmGeral ? dmGeral->CodigoProduto : 33);
    // Scripted runs show the window without blocking; otherwise the call goes through MostraModal.
    if (roteirizado) {
        f->show();
        f->raise();
    } else {
        TFuncaoConfig::MostraModal(f);
    }
}

// ---------------------------------------------------------------- the window

TfrmMsgErro::TfrmMsgErro(QWidget* parent) : TfrmCustomBase(parent)
{
    frmMsgErro = this;
    setObjectName(QStringLiteral("frmMsgErro"));
    setWindowTitle(QStringLiteral("Notificação"));
    FormStyle = fsNormal;
    Position = poScreenCenter;
    BorderIcons = biSystemMenu;
    // CustomizeWindowHint turns off the default decorations, so just the listed ones remain:
    // title, system menu and close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    imgLogo->setAlignment(Qt::AlignTop);
    rtxMensagemPadrao = new QTextEdit(this);
    rtxMensagemPadrao->setObjectName(QStringLiteral("rtxMensagemPadrao"));
    rtxMensagemPadrao->setReadOnly(true);
    // Keeps the fixed text out of the tab order, leaving the keyboard to the description field and
    // the buttons.
    rtxMensagemPadrao->setFocusPolicy(Qt::NoFocus);
    QStringList padrao{QString(),
                       QStringLiteral("O sistema encontrou uma inconformidade."),
                       QStringLiteral("  Enviar      - Encaminha estas informações para análise."),
                       QStringLiteral("  Detalhes - Informações técnicas."),
                       QStringLiteral("  Fechar     - Encerra esta tela sem envio de informações. "),
                       QString(),
                       QStringLiteral("Contatos:")};
    // A contact that is not configured is left out instead of showing an empty line.
    for (const QString& contato : {telefoneSuporte(), emailSuporte()})
        if (!contato.isEmpty()) padrao << contato;
    rtxMensagemPadrao->setPlainText(padrao.join(QLatin1Char('\n')));
    lblDescreva = new QLabel(QStringLiteral("Descreva mais sobre a inconformidade:"), this);
    rtxMensagemCliente = new QTextEdit(this);
    rtxMensagemCliente->setObjectName(QStringLiteral("rtxMensagemCliente"));
    // Pasted formatting is refused; the field is sent as plain text.
    rtxMensagemCliente->setAcceptRichText(false);
    lblDescreva->setBuddy(rtxMensagemCliente);
    lblMensagem = new QLabel(QStringLiteral("Enviado com sucesso [5]"), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    lblMensagem->hide();
    GlyphFechado = style()->standardIcon(QStyle::SP_ArrowDown);
    GlyphAberto = style()->standardIcon(QStyle::SP_ArrowUp);
    btnDetalhes = new QPushButton(GlyphFechado, QStringLiteral("Detalhes"), this);
    btnDetalhes->setObjectName(QStringLiteral("btnDetalhes"));
    btnSair = new QPushButton(QStringLiteral("Fechar"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnEnviarRelatorio = new QPushButton(QStringLiteral("Enviar"), this);
    btnEnviarRelatorio->setObjectName(QStringLiteral("btnEnviarRelatorio"));
    btnEnviarRelatorio->setDefault(true);
    memDetalhes = new QPlainTextEdit(this);
    memDetalhes->setObjectName(QStringLiteral("memDetalhes"));
    memDetalhes->setReadOnly(true);
    memDetalhes->setLineWrapMode(QPlainTextEdit::NoWrap);
    memDetalhes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memDetalhes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memDetalhes->hide();
    WebBrowser = new QNetworkAccessManager(this);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // One tick per second, matching the seconds that TimerTimer writes in the label.
    Timer->setInterval(1000);

    auto* topo = new QHBoxLayout;
    topo->addWidget(imgLogo);
    topo->addWidget(rtxMensagemPadrao, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(lblMensagem);
    botoes->addStretch();
    botoes->addWidget(btnDetalhes);
    botoes->addWidget(btnSair);
    botoes->addWidget(btnEnviarRelatorio);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo, 3);
    lay->addWidget(lblDescreva);
    lay->addWidget(rtxMensagemCliente, 2);
    lay->addLayout(botoes);
    lay->addWidget(memDetalhes, 4);
    // The width is fixed here once; opening and closing the details later changes the height
    // alone.
    setFixedSize(520, AlturaFechada);

    connect(btnDetalhes, &QPushButton::clicked, this, &TfrmMsgErro::btnDetalhesClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmMsgErro::btnSairClick);
    connect(btnEnviarRelatorio, &QPushButton::clicked, this, &TfrmMsgErro::btnEnviarRelatorioClick);
    connect(Timer, &QTimer::timeout, this, &TfrmMsgErro::TimerTimer);
}

TfrmMsgErro::~TfrmMsgErro()
{
    // Clears the pointer only if it still names this window, so destroying another instance does
    // not lose the current one.
    if (frmMsgErro == this) frmMsgErro = nullptr;
}

// The same window serves one error after another, so showing it resets what the previous error
// left: the pending reply, the countdown, the details panel and the label. The technical text is
// then built from the fields TrataExcecao has filled.
void TfrmMsgErro::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // A report of an earlier error still on its way is dropped.
    if (m_resposta) {
        QNetworkReply* r = m_resposta;
        // Cleared and disconnected before abort, because abort makes the reply emit finished:
        // respostaRecebida would otherwise run and report a failure that belongs to the earlier
        // error.
        m_resposta = nullptr;
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
    btnEnviarRelatorio->setEnabled(true);
    // 1.
    DetalhesFechados = true;
    // A countdown left running from an earlier report would close the window while the new error
    // is being read.
    Timer->stop();
    memDetalhes->hide();
    setFixedHeight(AlturaFechada);
    // 2.
    memDetalhes->clear();
    // Each label is padded with dots to the same length, so the values line up in a fixed-width
    // font. Building the list may query the database through VersaoFirebird.
    const QStringList linhas{
        QStringLiteral("### Informações Técnicas ###"),
        QStringLiteral("Cliente..........................: ") + Cliente,
        QStringLiteral("Usuário..........................: ") + Usuario,
        QStringLiteral("Data e Hora......................: ") + DataHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
        QStringLiteral("UPS..............................: ") + Unidade,
        QStringLiteral("Tela Ativa.......................: ") + Tela,
        QStringLiteral("Objeto...........................: ") + Objeto,
        QStringLiteral("Versão do Banco..................: ") + VersaoFirebird(),
        QStringLiteral("Versão Sistema...................: ") + VersaoSistema,
        QStringLiteral("Mensagem de Erro.................: ") + Mensagem,
    };
    memDetalhes->setPlainText(linhas.join(QLatin1Char('\n')));
    // 3.
    lblMensagem->hide();
    lblMensagem->setText(QStringLiteral("Enviado com sucesso [5]"));
    // Must agree with the number in the label text set just above; TimerTimer counts down from
    // here.
    Contagem = 5;
    btnDetalhes->setIcon(GlyphFechado);
}

void TfrmMsgErro::btnDetalhesClick()
{
    // Panel, height, icon and flag change together in both branches. FormShow sets the same four,
    // so a new state of the panel has to be added there as well.
    if (DetalhesFechados) {
        memDetalhes->show();
        setFixedHeight(AlturaAberta);
        btnDetalhes->setIcon(GlyphAberto);
        DetalhesFechados = false;
    } else {
        memDetalhes->hide();
        setFixedHeight(AlturaFechada);
        btnDetalhes->setIcon(GlyphFechado);
        DetalhesFechados = true;
    }
}

void TfrmMsgErro::btnSairClick() { close(); }

// Asks the server for its version once and keeps the answer. After a failed query m_versaoLida
// stays false, so a later call tries again; until then the text is empty and the report goes on.
QString TfrmMsgErro::VersaoFirebird()
{
    if (m_versaoLida || !dmConexao || !dmConexao->SQLConexao.isOpen()) return m_versaoFirebird;
    try {
        m_versaoFirebird = dmConexao->SQLConexao
                               .selectValue(QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') FROM RDB$DATABASE"))
                               .toString()
                               .trimmed();
        m_versaoLida = true;
    } catch (const DbError&) {
        // Unknown: the report goes without it.
    }
    return m_versaoFirebird;
}

// Builds the complete address of the report or throws with a text meant for the user, which
// btnEnviarRelatorioClick shows. Nothing is sent here.
QUrl TfrmMsgErro::EnderecoRelatorio()
{
    const QString base = enderecoSuporte();
    if (base.isEmpty()) throw std::runtime_error("Endereço do site de suporte não configurado.");
    QUrl url(base, QUrl::StrictMode);
    // The host is tested too, because a bare name without a scheme is a valid address that Qt
    // reads as a path, leaving the host empty.
    if (!url.isValid() || url.host().isEmpty())
        throw std::runtime_error(QStringLiteral("Endereço do site de suporte inválido: %1").arg(base).toStdString());
    // The report carries names and messages: only over https (plain http only to this machine).
    const QString esquema = url.scheme().toLower();
    if (esquema != QLatin1String("https") && !(esquema == QLatin1String("http") && enderecoLocal(url.host())))
        throw std::runtime_error("O endereço do site de suporte deve usar https.");
    QString caminho = url.path();
    // The slash is added when missing, so a configured path "/portal" gives
    // "/portal/novo/admin/quorinmsgerro.php" and an empty path starts at the root.
    if (!caminho.endsWith(QLatin1Char('/'))) caminho += QLatin1Char('/');
    url.setPath(caminho + QStringLiteral("novo/admin/quorinmsgerro.php"));
    // A fragment in the configured address is removed, as it has no part in a request; its query,
    // if there is one, is replaced further down.
    url.setFragment(QString());
    // Each value encoded on its own: a "&", "=" or "+" typed by the user stays inside its value.
    const QList<QPair<QString, QString>> campos{
        {QStringLiteral("cliente"), Cliente},
        {QStringLiteral("horario"), DataHora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))},
        {QStringLiteral("usuario"), Usuario},
        {QStringLiteral("ups"), Unidade},
        {QStringLiteral("tela"), Tela},
        {QStringLiteral("objeto"), Objeto},
        {QStringLiteral("msg"), Mensagem},
        {QStringLiteral("firebird"), VersaoFirebird()},
        {QStringLiteral("exe"), VersaoSistema},
        {QStringLiteral("sistema"), Sistema},
        {QStringLiteral("info"), rtxMensagemCliente->toPlainText()},
    };
    QUrlQuery consulta;
    // "a&b+c" becomes "a%26b%2Bc". The encoding is done by hand because addQueryItem expects
    // encoded text and would leave a "+" as it is, which form decoding on the server reads as a
    // space.
    for (const auto& c : campos) consulta.addQueryItem(c.first, QString::fromLatin1(QUrl::toPercentEncoding(c.second)));
    url.setQuery(consulta);
    return url;
}

// Starts the sending and returns at once; the result comes in respostaRecebida. Whatever fails
// before the request leaves, such as no internet or a bad address, arrives in the handler below as
// an exception and is shown.
void TfrmMsgErro::btnEnviarRelatorioClick()
{
    if (Enviando()) return;
    try {
        // A function placed in the member replaces the real connection test; when it is empty, the
        // one in TfrmFuncoes is used.
        const bool conectado = ConectadoInternet ? ConectadoInternet() : TfrmFuncoes::ConectadoInternet();
        if (!conectado) throw std::runtime_error("Sem conexão com a internet: o relatório não foi enviado.");
        const QUrl url = EnderecoRelatorio();
        QNetworkRequest pedido(url);
        // In milliseconds: after 30 seconds without data the request is aborted. That also ends in
        // finished, so the button does not stay disabled for good.
        pedido.setTransferTimeout(30000);
        // A server on this machine is reached directly, since a proxy would look for the local
        // address on its own side.
        WebBrowser->setProxy(enderecoLocal(url.host()) ? QNetworkProxy(QNetworkProxy::NoProxy)
                                                       : QNetworkProxy(QNetworkProxy::DefaultProxy));
        // Stays disabled until the answer arrives or the window is shown for another error.
        btnEnviarRelatorio->setEnabled(false);
        m_resposta = WebBrowser->get(pedido);
        connect(m_resposta, &QNetworkReply::finished, this, &TfrmMsgErro::respostaRecebida);
    } catch (const std::exception& e) {
        // The exception may come before or after the button was disabled; enabling it here covers
        // both cases.
        btnEnviarRelatorio->setEnabled(true);
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + mensagemDe(e));
    }
}

void TfrmMsgErro::respostaRecebida()
{
    QNetworkReply* r = m_resposta;
    // Released before anything else, so the window holds no reply while the messages below are
    // open.
    m_resposta = nullptr;
    if (!r) return;
    // Deleted later and not at once, because this method runs inside a signal of that same reply.
    r->deleteLater();
    btnEnviarRelatorio->setEnabled(true);
    // When no HTTP answer came, the attribute is missing and converts to 0; the message below
    // relies on this to tell a refusal by the server from a network failure.
    const int status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Only an answer of the server that accepted the report counts as sent.
    if (status >= 200 && status < 300 && r->error() == QNetworkReply::NoError) {
        lblMensagem->show();
        Timer->start();
        return;
    }
    // A 404 gives "o servidor respondeu 404 Not Found". The trim removes the trailing space when
    // the server sends no reason text. The window stays open with the user's description, so it
    // can be sent again.
    const QString motivo = status > 0
        ? QStringLiteral("o servidor respondeu %1 %2")
              .arg(status)
              .arg(r->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString())
              .trimmed()
        : r->errorString();
    TFuncaoGeral::Mensagem(QStringLiteral("Erro: O relatório não foi enviado (") + motivo + QStringLiteral(")."));
}

// Runs once per second after an accepted report. With Contagem at 5, the first tick writes 5 and
// leaves 4, the fifth writes 1 and leaves 0, and the sixth stops the timer and closes, about six
// seconds after the answer.
void TfrmMsgErro::TimerTimer()
{
    if (Contagem <= 0) {
        Timer->stop();
        // The description belongs to the report just sent and must not appear in the next one, as
        // the window may be used again.
        rtxMensagemCliente->clear();
        close();
        return;
    }
    lblMensagem->setText(QStringLiteral("Enviado com sucesso [") + QString::number(Contagem) + QLatin1Char(']'));
    --Contagem;
}
