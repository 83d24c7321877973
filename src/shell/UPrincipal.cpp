#include "UPrincipal.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "IniFile.h"
#include "LocalSettings.h"
#include "UAtualizaExecutavel.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UMenuPrincipal.h"
#include "UMenuWalk.h"
#include "UNumEdit.h"
#include "fCustomBase.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>
#include <QUrl>

TF_Halvero* F_Halvero = nullptr;
TServicosPrincipal ServicosPrincipal;

namespace {

const QString kSecaoIni = QStringLiteral("TBODbxFirebird");

QString arquivoIni() { return QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("Morvexa.ini")); }

int letraMaiuscula() { return dmConexao ? dmConexao->LetraMaiuscula : 0; }

QString flagAux(const char* nome) { return TFuncaoConfig::LeConfigAux(QString::fromLatin1(nome), QStringLiteral("F")); }

QString flagUsuario(const char* nome)
{
    return TFuncaoConfig::LeConfigUsuario(QString(), QString::fromLatin1(nome), QStringLiteral("F"));
}

// An address the help items may open: http or https with a host.
bool enderecoWeb(const QString& texto, QUrl* url = nullptr)
{
    const QUrl u(texto.trimmed(), QUrl::StrictMode);
    const QString esquema = u.scheme().toLower();
    const bool ok = u.isValid() && (esquema == QLatin1String("http") || esquema == QLatin1String("https")) && !u.host().isEmpty();
    if (ok && url) *url = u;
    return ok;
}

QFont fonte(const QString& familia, int pontos, bool negrito, bool italico, bool sublinhado)
{
    QFont f(familia, pontos);
    f.setBold(negrito);
    f.setItalic(italico);
    f.setUnderline(sublinhado);
    return f;
}

// Stand-in of the maker's logo.
QPixmap logo()
{
    QPixmap p(64, 64);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(QColor(0, 90, 160));
    g.setPen(Qt::NoPen);
    g.drawEllipse(2, 2, 60, 60);
    g.setPen(Qt::white);
    g.setFont(fonte(QStringLiteral("Georgia"), 28, true, true, false));
    g.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, QStringLiteral("M"));
    return p;
}

void corFundo(QWidget* w, const QColor& cor)
{
    if (w->palette().color(QPalette::Base) == cor) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    if (qobject_cast<QComboBox*>(w)) p.setColor(QPalette::Button, cor);
    w->setPalette(p);
}

bool editMascarado(QLineEdit* e)
{
    if (qobject_cast<TDateEdit*>(e) || qobject_cast<TDBDateEdit*>(e)) return true;
    return !e->inputMask().isEmpty() || !e->property("EditMask").toString().isEmpty();
}

} // namespace

TF_Halvero::TF_Halvero(QWidget* splash, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("F_Halvero"));
    F_Halvero = this;
    criaComponentes();
    conectaHandlers();
    FormCreate(splash);
}

TF_Halvero::~TF_Halvero()
{
    if (F_Halvero == this) F_Halvero = nullptr;
}

// ---------------------------------------------------------------- components

void TF_Halvero::criaComponentes()
{
    setWindowTitle(QStringLiteral("Morvexa"));
    ocupaTela();

    mmMenuPrincipal = menuBar();
    mmMenuPrincipal->setObjectName(QStringLiteral("mmMenuPrincipal"));
    MontaMenuPrincipal(mmMenuPrincipal);
    // The separator above the e-SUS export, hidden with it.
    if (QAction* ferramentas = AchaItemMenu(mmMenuPrincipal, QStringLiteral("Utilitarios1")))
        if (QMenu* menu = ferramentas->menu<QMenu*>())
            if (QAction* esus = AchaItemMenu(mmMenuPrincipal, QStringLiteral("mniExportaoEsus")))
                menu->insertSeparator(esus)->setObjectName(QStringLiteral("Separador30"));

    auto* central = new QWidget(this);
    auto* lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    flwpnlAtalho = new QFrame(central);
    flwpnlAtalho->setObjectName(QStringLiteral("flwpnlAtalho"));
    auto* layBarra = new QHBoxLayout(flwpnlAtalho);
    layBarra->setContentsMargins(2, 2, 2, 2);
    layBarra->setSpacing(2);
    layBarra->addStretch(1);
    btnBarContrai = new QToolButton(flwpnlAtalho);
    btnBarContrai->setObjectName(QStringLiteral("btnBarContrai"));
    btnBarContrai->setText(QStringLiteral("Contrair"));
    layBarra->addWidget(btnBarContrai, 0, Qt::AlignBottom);
    flwpnlAtalho->hide();

    btnBarExpande = new QToolButton(central);
    btnBarExpande->setObjectName(QStringLiteral("btnBarExpande"));
    btnBarExpande->setText(QStringLiteral("Expandir"));
    btnBarExpande->hide();

    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    lay->addWidget(flwpnlAtalho);
    lay->addWidget(btnBarExpande, 0, Qt::AlignRight);
    lay->addWidget(m_mdi, 1);
    setCentralWidget(central);

    // Background of the client area, under every child window.
    ImgFundo = new QLabel(m_mdi->viewport());
    ImgFundo->setObjectName(QStringLiteral("ImgFundo"));
    ImgFundo->setScaledContents(true);
    ImgFundo->lower();
    auto* layFundo = new QVBoxLayout(ImgFundo);
    layFundo->setContentsMargins(12, 12, 12, 12);
    auto* topo = new QHBoxLayout;
    topo->addStretch(1);
    imgLogoQuorin = new QLabel(ImgFundo);
    imgLogoQuorin->setObjectName(QStringLiteral("imgLogoQuorin"));
    imgLogoQuorin->setPixmap(logo());
    imgLogoQuorin->setCursor(Qt::PointingHandCursor);
    topo->addWidget(imgLogoQuorin);
    layFundo->addLayout(topo);
    layFundo->addStretch(1);

    // The product name twice, the second a shadow.
    const QFont titulo = fonte(QStringLiteral("Georgia"), 36, true, true, false);
    lblTitulo2 = new QLabel(QStringLiteral("Morvexa"), ImgFundo);
    lblTitulo2->setObjectName(QStringLiteral("lblTitulo2"));
    lblTitulo2->setFont(titulo);
    lblTitulo2->setStyleSheet(QStringLiteral("color: #a0a0a0;"));
    lblTitulo2->adjustSize();
    lblTitulo2->move(23, 15);
    lblTitulo1 = new QLabel(QStringLiteral("Morvexa"), ImgFundo);
    lblTitulo1->setObjectName(QStringLiteral("lblTitulo1"));
    lblTitulo1->setFont(titulo);
    lblTitulo1->setStyleSheet(QStringLiteral("color: #00508c;"));
    lblTitulo1->adjustSize();
    lblTitulo1->move(20, 12);

    // Status labels, bottom left.
    const QFont status = fonte(QStringLiteral("Tahoma"), 9, true, false, true);
    auto rotulo = [&](const char* nome) {
        auto* l = new QLabel(ImgFundo);
        l->setObjectName(QString::fromLatin1(nome));
        l->setFont(status);
        l->setStyleSheet(QStringLiteral("color: grey;"));
        layFundo->addWidget(l, 0, Qt::AlignLeft);
        return l;
    };
    lblLogin_BemVindo = rotulo("lblLogin_BemVindo");
    lblLogin_Data = rotulo("lblLogin_Data");
    lblLogin_Usuario = rotulo("lblLogin_Usuario");
    lblLogin_UPS = rotulo("lblLogin_UPS");
    lblLogin_Versao = rotulo("lblLogin_Versao");
    lblLogin_Almox = rotulo("lblLogin_Almox");
}

void TF_Halvero::ocupaTela()
{
    if (const QScreen* tela = screen()) setGeometry(tela->availableGeometry());
}

void TF_Halvero::conectaHandlers()
{
    using Handler = void (TF_Halvero::*)();
    const struct {
        const char* item;
        Handler handler;
    } proprios[] = {
        {"EfetuarLogof1", &TF_Halvero::EfetuarLogof1Click},
        {"mniTrocaAlmoxarifado1", &TF_Halvero::mniTrocaAlmoxarifado1Click},
        {"Sair1", &TF_Halvero::Sair1Click},
        {"Fornecedores1", &TF_Halvero::Fornecedores1Click},
        {"Fornecedore1", &TF_Halvero::Fornecedore1Click},
        {"Veculo1", &TF_Halvero::Veculo1Click},
        {"Exportador1", &TF_Halvero::Exportador1Click},
        {"RazoMedicamentos1", &TF_Halvero::RazoMedicamentos1Click},
        {"AlertaPreventivo1", &TF_Halvero::AlertaPreventivo1Click},
        {"ListadeEspera2", &TF_Halvero::ListadeEspera2Click},
        {"Estabelecimentos1", &TF_Halvero::Estabelecimentos1Click},
        {"Visitas1", &TF_Halvero::Visitas1Click},
        {"iposdeVisita1", &TF_Halvero::iposdeVisita1Click},
        {"Irregularidades1", &TF_Halvero::Irregularidades1Click},
        {"ProcessoEvolutivo1", &TF_Halvero::ProcessoEvolutivo1Click},
        {"GerarRelatrio1", &TF_Halvero::GerarRelatrio1Click},
        {"AbrirGerador1", &TF_Halvero::AbrirGerador1Click},
        {"mniExportaoEsus", &TF_Halvero::mniExportaoEsusClick},
        {"HistricoAtendimentos1", &TF_Halvero::HistricoAtendimentos1Click},
        {"mniAvisos", &TF_Halvero::mniAvisosClick},
        {"Suporte", &TF_Halvero::SuporteClick},
        {"Atualizadores1", &TF_Halvero::Atualizadores1Click},
        {"DBFsdoSIA1", &TF_Halvero::DBFsdoSIA1Click},
        {"SIGTAP", &TF_Halvero::SIGTAPClick},
    };
    for (const auto& p : proprios) {
        QAction* item = AchaItemMenu(mmMenuPrincipal, QString::fromLatin1(p.item));
        if (!item) continue;
        connect(item, &QAction::triggered, this, p.handler);
        m_proprios.insert(item);
    }
    if (QAction* a = AchaItemMenu(mmMenuPrincipal, QStringLiteral("mniTrocaAlmoxarifado1")))
        a->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    if (QAction* a = AchaItemMenu(mmMenuPrincipal, QStringLiteral("HistricoAtendimentos1")))
        a->setShortcut(QKeySequence(Qt::Key_F11));

    connect(btnBarContrai, &QToolButton::clicked, this, &TF_Halvero::btnBarContraiClick);
    connect(btnBarExpande, &QToolButton::clicked, this, &TF_Halvero::btnBarExpandeClick);
    // Clicks on the pictures and labels, and the background's size.
    ImgFundo->installEventFilter(this);
    imgLogoQuorin->installEventFilter(this);
    lblLogin_Versao->installEventFilter(this);
    m_mdi->viewport()->installEventFilter(this);
}

bool TF_Halvero::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_mdi->viewport() && event->type() == QEvent::Resize) {
        ImgFundo->setGeometry(m_mdi->viewport()->rect());
        ImgFundo->lower();
    } else if (watched == ImgFundo && event->type() == QEvent::MouseButtonDblClick) {
        ImgFundoDblClick();
        return true;
    } else if (event->type() == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == imgLogoQuorin) {
            imgLogoQuorinClick();
            return true;
        }
        if (watched == lblLogin_Versao) {
            lblLogin_VersaoClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- life of the window

void TF_Halvero::FormCreate(QWidget* splash)
{
    // 1.
    CodigoConexao.clear();
    // 2. The menu walk shows what the user may see.
    for (QAction* item : mmMenuPrincipal->actions()) item->setVisible(false);
    // 4.
    if (splash) splash->deleteLater();
}

void TF_Halvero::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first showing runs the login once the window is up.
    if (!m_formShowFeito) QMetaObject::invokeMethod(this, &TF_Halvero::FormShow, Qt::QueuedConnection);
}

void TF_Halvero::FormShow()
{
    if (m_formShowFeito) return;
    m_formShowFeito = true;
    if (!ExecutaLogin) return;
    // 1.
    if (!m_focoConectado) {
        connect(qApp, &QApplication::focusChanged, this, &TF_Halvero::ControleAtivoMudou);
        m_focoConectado = true;
    }
    // 2.
    if (!ExecutaLogin(this)) {
        encerraPrograma();
        return;
    }
    // 3.
    MostraAvisos();
    AlertaPreventivo(false);
    // 4.
    if (!m_geradorCriado && ServicosPrincipal.CriaGerador && dmConexao) {
        ServicosPrincipal.CriaGerador(dmConexao->SQLConexao);
        m_geradorCriado = true;
    }
    // 5. What an update left behind, once the new program is in place: the
    // previous program under the name the swap gave it.
    if (QFileInfo::exists(TAtualizaExecutavel::ArquivoPrograma())) QFile::remove(TAtualizaExecutavel::ArquivoAnterior());
    // 6.
    MostraMensagens();
    // 7.
    OcultaItensConfiguracao();
}

void TF_Halvero::OcultaItensConfiguracao()
{
    auto oculta = [this](const char* nome) {
        if (QAction* item = AchaItemMenu(mmMenuPrincipal, QString::fromLatin1(nome))) item->setVisible(false);
    };
    TClientDataSet* config = dmGeral ? dmGeral->config : nullptr;
    const QString esus = config && config->Active() && !config->IsEmpty()
                             ? config->FieldByName(QStringLiteral("INTEGRACAO_ESUS"))->AsString().trimmed()
                             : QString();
    if (esus != QLatin1String("S")) {
        oculta("mniExportaoEsus");
        oculta("Separador30");
    }
    if (flagAux("desabilitar_faagrupo") == QLatin1String("S")) oculta("FAAGrupo1");
    oculta("BPAIndividual");
    if (TFuncaoGeral::UsuarioMaster() || !dmConexao || dmConexao->AlmoxarifadosPermitidos.trimmed().isEmpty())
        oculta("mniTrocaAlmoxarifado1");
}

void TF_Halvero::ConfiguraSessao()
{
    // 1.
    TIniFile(arquivoIni()).WriteString(kSecaoIni, QStringLiteral("usu"), dmGeral ? dmGeral->CodigoUsuario : QString());
    // 2. The screen's area first: no window manager may be there to maximise it.
    if (!isMaximized()) ocupaTela();
    showMaximized();
    repaint();
    // 3.
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QDateTime agora = QDateTime::currentDateTime();
    const QDate hoje = agora.date();
    const TdmConexao* c = dmConexao;
    lblLogin_BemVindo->setText(QStringLiteral("Bem Vindo(a) ") + (c ? c->NomeUsuario : QString())
                               + QStringLiteral(". Logado(a) desde às ") + agora.time().toString(QStringLiteral("HH:mm:ss")));
    lblLogin_Data->setText(QStringLiteral("Hoje é ") + br.dayName(hoje.dayOfWeek(), QLocale::LongFormat) + QStringLiteral(" dia ")
                           + hoje.toString(QStringLiteral("dd")) + QStringLiteral(" de ")
                           + br.monthName(hoje.month(), QLocale::LongFormat) + QStringLiteral(" de ")
                           + hoje.toString(QStringLiteral("yyyy")));
    lblLogin_Usuario->setText(QStringLiteral("Cliente.: ") + (c ? c->PrefeituraNome : QString()));
    lblLogin_UPS->setText(QStringLiteral("Unidade.: ") + (c ? c->CodigoUnidade + QStringLiteral(" - ") + c->NomeUnidade : QString()));
    const QDateTime arquivo = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    lblLogin_Versao->setText(QStringLiteral("Versão..: ") + (c ? c->VersaoExecutavel : QString()) + QStringLiteral(" - ")
                             + arquivo.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ")
                             + arquivo.toString(QStringLiteral("HH:mm:ss")));
    if (c && !c->CodigoAlmoxarifado.trimmed().isEmpty())
        lblLogin_Almox->setText(QStringLiteral("Almoxarifado.: ") + c->CodigoAlmoxarifado + QStringLiteral(" - ") + c->NomeAlmoxarifado);
    else
        lblLogin_Almox->setText(QStringLiteral("Almoxarifado.: -"));
    // 4.
    AplicaPermissoes();
    MontaAtalhos();
}

void TF_Halvero::MostraAvisos()
{
    if (!dmConexao || dmConexao->AlmoxarifadosPermitidos.trimmed().isEmpty()) return;
    const bool vencidos = flagUsuario("MedMat_Vencido") == QLatin1String("S");
    const bool qtdMinima = flagUsuario("Aviso_qtdMin") == QLatin1String("S");
    if (ServicosPrincipal.AvisosEstoque) ServicosPrincipal.AvisosEstoque(vencidos, qtdMinima);
}

void TF_Halvero::AlertaPreventivo(bool pergunta)
{
    if (flagUsuario("Alerta_Preventivo") == QLatin1String("S"))
        TFuncaoConfig::AbreForm(QStringLiteral("frmAlerta_Preventivo"), 0, 0, 0);
    else if (pergunta)
        TFuncaoGeral::Mensagem(QStringLiteral("Tela não disponível para este usuário"));
}

void TF_Halvero::MostraMensagens()
{
    if (flagAux("Mens_Geral") != QLatin1String("S") || flagUsuario("Mensagem_UPS") != QLatin1String("N")) return;
    // 1. Read first: a message box must not hold the scratch dataset.
    QList<QPair<QString, QString>> mensagens;
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("Select m.cod, m.assunto, m.data, m.dias, m.texto, m.usuario_cod"
                                              " from mensagem m  where m.data + m.dias > current_date"))
        > 0) {
        TClientDataSet* ds = dmGeral->SDS1;
        for (ds->First(); !ds->Eof(); ds->Next())
            mensagens.append({ds->FieldByName(QStringLiteral("ASSUNTO"))->AsString(),
                              ds->FieldByName(QStringLiteral("TEXTO"))->AsString()});
    }
    for (const auto& m : mensagens) TFuncaoGeral::Mensagem(QStringLiteral("Assunto.: ") + m.first + QStringLiteral("\r\n") + m.second);
    // 2. Seen once, until a saved message clears the flag of all users.
    TFuncaoConfig::ExecutaComando(QStringLiteral("Update UsuariosConf set Flag = ? where Usuarios = ? and Campo = ?"), true,
                                  {QStringLiteral("S"), dmGeral->CodigoUsuario.trimmed().toLongLong(),
                                   QStringLiteral("Mensagem_UPS")});
}

void TF_Halvero::RemoveConexao()
{
    if (flagAux("Usuario_Conectado") != QLatin1String("S") || CodigoConexao.trimmed().isEmpty()) return;
    bool ok = false;
    const qint64 codigo = CodigoConexao.trimmed().toLongLong(&ok);
    if (ok)
        TFuncaoConfig::ExecutaComando(QStringLiteral("DELETE FROM CONECTA WHERE CODIGO = ?"), true, {codigo});
    // Deleted: the code may go to another session now, never deleted again from here.
    CodigoConexao.clear();
}

void TF_Halvero::ControleAtivoMudou()
{
    QWidget* foco = QApplication::focusWidget();
    if (!foco) return;
    QWidget* form = nullptr;
    for (QWidget* w = foco; w && !form; w = w->parentWidget())
        if (qobject_cast<TfrmCustomBase*>(w)) form = w;
    if (!form) form = foco->window();
    if (!form || !form->isActiveWindow()) return;
    const QColor branco(Qt::white);
    const QColor amarelo(255, 255, 221);   // $DDFFFF
    const QColor creme = TFuncaoGeral::CorHabilitado();
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const bool temFoco = w->hasFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // The numeric edit and the inner edits of combo and spin boxes are left as they are.
            if (qobject_cast<TNumEdit*>(e) || qobject_cast<QComboBox*>(e->parentWidget())
                || qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
                continue;
            if (editMascarado(e)) corFundo(e, temFoco ? amarelo : branco);
            else if (!temFoco && (DataBinding::linkOf(e) || e->palette().color(QPalette::Base) != creme)) corFundo(e, branco);
        } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
            corFundo(w, temFoco ? amarelo : branco);
        }
    }
}

void TF_Halvero::keyPressEvent(QKeyEvent* event)
{
    // Enter acts as Tab among the main window's own controls.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* foco = QApplication::focusWidget();
    if (enter && !(foco && m_mdi->isAncestorOf(foco))) {
        focusNextChild();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TF_Halvero::encerraPrograma()
{
    m_encerrado = true;
    hide();
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(0);
}

void TF_Halvero::fechaJanelasFilhas()
{
    // A window that refuses (its pending changes kept) stops the caller with a silent abort.
    FechaJanelasMDI(m_mdi);
}

void TF_Halvero::EfetuarLogof1Click()
{
    // 1.
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"),
                         QStringLiteral("Todas as Janelas serão fechadas. Confirma Logoff ?"), mbYes | mbNo)
        != mbYes)
        return;
    // 2.
    RemoveConexao();
    // 3.
    fechaJanelasFilhas();
    // 4.
    if (dmConexao) {
        const DbConnectParams parametros = dmConexao->SQLConexao.params();
        dmConexao->SQLConexao.close();
        dmConexao->SQLConexao.open(parametros);
        // 5.
        dmConexao->MenuCaptions.clear();
        dmConexao->MenuNomes.clear();
        dmConexao->MenuHints.clear();
        dmConexao->MenuNumeros.clear();
    }
    liberaAtalhos();
    // 6. The session start reuses scratch datasets without parameters: values
    // left by the last scratch query must not reach its statements.
    if (dmGeral) {
        for (TClientDataSet* ds : {dmGeral->SDS1, dmGeral->SDS2, dmGeral->SDS3, dmGeral->SDS4}) {
            ds->Close();
            ds->ClearParams();
        }
        dmGeral->IniciaSessao();
    }
    // 7.
    if (!ExecutaLogin || !ExecutaLogin(this)) {
        encerraPrograma();
        return;
    }
    // 8.
    MostraAvisos();
    AlertaPreventivo(false);
    MostraMensagens();
    // 9. The configuration hides of the first showing, for the new session too.
    OcultaItensConfiguracao();
}

void TF_Halvero::Sair1Click()
{
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TF_Halvero::closeEvent(QCloseEvent* event)
{
    bool fechou = false;
    try {
        fechou = FormClose();
    } catch (const EAbort&) {
        fechou = false;
    } catch (...) {
        event->ignore();
        throw;
    }
    if (fechou) event->accept();
    else event->ignore();
}

bool TF_Halvero::FormClose()
{
    // 1.
    fechaJanelasFilhas();
    QCoreApplication::processEvents();
    // 2.
    RemoveConexao();
    // 3.
    const QString banco = TIniFile(arquivoIni()).ReadString(kSecaoIni, QStringLiteral("Database"));
    // 4.
    const QString pastaBackup = QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("Backup"));
    QDir().mkpath(pastaBackup);
    // The copies of the health database are their owner's only.
    QFile::setPermissions(pastaBackup, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // 5.
    if (!TFuncaoGeral::UsuarioMaster() && flagAux("Backup_Automat") == QLatin1String("S")
        && flagUsuario("Backup_Automat") == QLatin1String("S") && ServicosPrincipal.EfetuarBackup) {
        try {
            ServicosPrincipal.EfetuarBackup(dmConexao ? dmConexao->CaminhoFirebird : QString(), banco, pastaBackup);
        } catch (const EAbort&) {
        } catch (const std::exception& e) {
            // The program still closes; the user learns the backup was not made.
            const auto* db = dynamic_cast<const DbError*>(&e);
            TFuncaoGeral::Mensagem(QStringLiteral("O backup automático não foi feito.\r\n")
                                   + (db ? db->message() : QString::fromUtf8(e.what())));
        }
    }
    // 6.
    if (m_geradorCriado && ServicosPrincipal.LiberaGerador) ServicosPrincipal.LiberaGerador();
    m_geradorCriado = false;
    // 7.
    fechaJanelasFilhas();
    // 8.
    if (dmConexao) dmConexao->SQLConexao.close();
    return true;
}

// ---------------------------------------------------------------- window controls

void TF_Halvero::lblLogin_VersaoClick()
{
    if (TFuncaoGeral::UsuarioMaster() && dmGeral && !dmGeral->FormularioAtual.isEmpty())
        TFuncaoGeral::Mensagem(dmGeral->FormularioAtual);
}

void TF_Halvero::ImgFundoDblClick()
{
    if (ServicosPrincipal.RenumeraMovimentos) ServicosPrincipal.RenumeraMovimentos();
}

void TF_Halvero::ComandosSQL1Click()
{
    if (TFuncaoGeral::UsuarioMaster()) TFuncaoConfig::AbreForm(QStringLiteral("FrmComandoSQL"), 0, 0, 0);
}

void TF_Halvero::frmSincronizarDados1Click()
{
    // A new window of its own at every call, freed when it closes.
    const TFabricaForm fabrica = TClassRegistry::Acha(QStringLiteral("TfrmSincronizarDados"));
    if (!fabrica) return;
    TFuncaoConfig::MostraModal(fabrica(), true);
}

void TF_Halvero::imgLogoQuorinClick()
{
    QUrl url;
    if (enderecoWeb(TConfigLocal::Value(QStringLiteral("site_fabricante")), &url)) abreUrl(url);
}

bool TF_Halvero::abreUrl(const QUrl& url)
{
    return AbreUrl ? AbreUrl(url) : QDesktopServices::openUrl(url);
}

void TF_Halvero::abreEnderecoParametro(const QString& parametro)
{
    const QString valor = TFuncaoConfig::LeConfigAux(parametro, QStringLiteral("L")).trimmed();
    if (valor.isEmpty()) return;
    QUrl url;
    if (!enderecoWeb(valor, &url)) {
        TFuncaoGeral::Mensagem(QStringLiteral("O parâmetro ") + parametro + QStringLiteral(" deve conter um endereço http:// ou https://.")
                               + QStringLiteral("\r\nValor atual: ") + valor);
        return;
    }
    abreUrl(url);
}

// ---------------------------------------------------------------- menu items

void TF_Halvero::mniTrocaAlmoxarifado1Click() { TFuncaoConfig::AbreForm(QStringLiteral("frmTrocaAlmox"), 0, 0, 4); }

void TF_Halvero::Fornecedores1Click()
{
    if (dmConexao) dmConexao->TipoFornecedor = QStringLiteral("Farm");
    TFuncaoConfig::AbreForm(QStringLiteral("frmCadFornecedor"), letraMaiuscula(), 0, 0);
}

void TF_Halvero::Fornecedore1Click()
{
    if (dmConexao) dmConexao->TipoFornecedor = QStringLiteral("Tran");
    TFuncaoConfig::AbreForm(QStringLiteral("frmCadFornecedor"), letraMaiuscula(), 0, 0);
}

void TF_Halvero::Veculo1Click()
{
    if (dmConexao) dmConexao->TipoVeiculo = QStringLiteral("T");
    TFuncaoConfig::AbreForm(QStringLiteral("frm_veiculo_tr"), letraMaiuscula(), 0, 0);
}

void TF_Halvero::Exportador1Click()
{
    if (flagAux("novo_horus") == QLatin1String("N"))
        TFuncaoConfig::AbreForm(QStringLiteral("frmGeradorExportacaoHORUS"), 0, 0, 0);
    else
        TFuncaoConfig::AbreForm(QStringLiteral("frmExportacaoHORUSv2"), 0, 0, 0);
}

void TF_Halvero::RazoMedicamentos1Click() { TFuncaoConfig::AbreForm(QStringLiteral("frmRazaoMedicam"), 0, 0, 0); }

void TF_Halvero::AlertaPreventivo1Click() { AlertaPreventivo(true); }

void TF_Halvero::ListadeEspera2Click()
{
    if (flagAux("Central_Limite") != QLatin1String("S")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Menu desabilitado em Controle / Parametros 1 / Agendamentos"));
        return;
    }
    TFuncaoConfig::AbreForm(QStringLiteral("frmCentralEspera"), letraMaiuscula(), 0, 0);
}

void TF_Halvero::Estabelecimentos1Click()
{
    if (flagAux("Vigilancia_Nova") == QLatin1String("N"))
        TFuncaoConfig::AbreForm(QStringLiteral("frmEstabel2"), letraMaiuscula(), 0, 0);
    else
        TFuncaoConfig::AbreForm(QStringLiteral("frmEstabelecimento"), letraMaiuscula(), 0, 0);
}

void TF_Halvero::Visitas1Click()
{
    if (flagAux("Vigilancia_Nova") == QLatin1String("N"))
        TFuncaoConfig::AbreForm(QStringLiteral("frmVisita2"), letraMaiuscula(), 0, 0);
    else
        TFuncaoConfig::AbreForm(QStringLiteral("frmVisita"), letraMaiuscula(), 0, 0);
}

void TF_Halvero::iposdeVisita1Click()
{
    if (flagAux("Vigilancia_Nova") == QLatin1String("N"))
        TFuncaoConfig::AbreForm(QStringLiteral("frmTipoVisita"), letraMaiuscula(), 0, 0);
    else
        TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("TIPO_VISITA"), false);
}

void TF_Halvero::Irregularidades1Click() { TFuncaoConfig::AbreCadastroGenerico(QStringLiteral("IRREGULARIDADE"), true); }

void TF_Halvero::ProcessoEvolutivo1Click() { TFuncaoConfig::AbreForm(QStringLiteral("frmProcesso"), letraMaiuscula(), 0, 0); }

void TF_Halvero::GerarRelatrio1Click()
{
    if (ServicosPrincipal.ImprimeGerador) ServicosPrincipal.ImprimeGerador();
}

void TF_Halvero::AbrirGerador1Click()
{
    if (ServicosPrincipal.AbreGerador) ServicosPrincipal.AbreGerador();
}

void TF_Halvero::mniExportaoEsusClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmExportacaoEsus"), letraMaiuscula(), 1, 0); }

void TF_Halvero::HistricoAtendimentos1Click()
{
    if (!dmGeral || dmGeral->CodigoUsuario.trimmed().isEmpty()) return;
    try {
        if (TFuncaoGeral::AbreSQL1(QStringLiteral("Select mmnome from menusu where permissao = 2 and codusu = ? and mmnome = ?"),
                                   {dmGeral->CodigoUsuario.trimmed().toLongLong(), QStringLiteral("HistricoAtendimentos1")})
            > 0) {
            TFuncaoGeral::Mensagem(QStringLiteral("Histórico de Paciente não disponível para este usuário"));
            return;
        }
        // A new window, shown modally and freed.
        QWidget* form = TFuncaoConfig::CriaForm(QStringLiteral("frmHistoricoPaciente"), false, true, 1);
        if (form) TFuncaoConfig::MostraModal(form, true);
    } catch (...) {
        // Errors on the way are swallowed.
    }
}

void TF_Halvero::mniAvisosClick()
{
    if (ServicosPrincipal.AvisosEstoque) ServicosPrincipal.AvisosEstoque(true, true);
}

void TF_Halvero::SuporteClick() { abreEnderecoParametro(QStringLiteral("www_Travenor")); }

void TF_Halvero::SIGTAPClick() { abreEnderecoParametro(QStringLiteral("www_Sigtap")); }

void TF_Halvero::Atualizadores1Click()
{
    // An address in the parameter is opened; a program comes only from this
    // workstation's own settings, never from the database.
    const QString valor = TFuncaoConfig::LeConfigAux(QStringLiteral("check_update"), QStringLiteral("L")).trimmed();
    QUrl url;
    if (enderecoWeb(valor, &url)) {
        abreUrl(url);
        return;
    }
    const QString programa = TConfigLocal::Value(QStringLiteral("programa_atualizador")).trimmed();
    if (!programa.isEmpty()) {
        const bool iniciou = IniciaPrograma ? IniciaPrograma(programa)
                                            : QProcess::startDetached(programa, {}, QFileInfo(programa).absolutePath());
        if (!iniciou)
            TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível executar o programa [") + programa + QStringLiteral("]."));
        return;
    }
    if (!valor.isEmpty())
        TFuncaoGeral::Mensagem(QStringLiteral("O parâmetro check_update deve conter um endereço http:// ou https://.")
                               + QStringLiteral("\r\nO programa atualizador é definido na configuração local desta estação")
                               + QStringLiteral(" (programa_atualizador)."));
}

void TF_Halvero::DBFsdoSIA1Click()
{
    QString base = TConfigLocal::Value(QStringLiteral("endereco_sia")).trimmed();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    QUrl url;
    if (base.isEmpty() || !enderecoWeb(base + QStringLiteral("/sia/index.php?area=0305"), &url)) {
        TFuncaoGeral::Mensagem(QStringLiteral("O endereço da página de tabelas do SIA não está configurado nesta estação")
                               + QStringLiteral(" (endereco_sia, http:// ou https://)."));
        return;
    }
    abreUrl(url);
}
