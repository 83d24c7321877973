/*
 * Builds a fresh database with an external program, seeds it, logs in through the real login form,
 * and then triggers the main menu's actions one by one, finding each opened window by comparing
 * the window lists before and after. SetUp must finish before PercorreJanelasDoMenu runs, since
 * the walk relies on the modules, the session and the static hooks it leaves in place; TearDown
 * clears those hooks. During the walk a watchdog thread shares a name and a serial number with the
 * GUI thread, and each new name restarts its time limit.
 */
#include "JanelasDoMenu.h"

#include "UFuncaoConfig.h"
#include "ULogin.h"
#include "UMenuPrincipal.h"
#include "UPesq_Generica.h"
#include "UPrincipal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QSet>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

const QString kSenha = S("Segredo do dia");

} // namespace

// The thread starts inside the initializer list, which works because m_fio is the last member
// declared: the mutex, the condition variable, m_serie and m_fim are already built when the lambda
// first reads them. Keep it last.
TVigia::TVigia()
    : m_fio([this] {
          std::unique_lock<std::mutex> trava(m_mutex);
          while (!m_fim) {
              const std::string janela = m_janela;
              const int serie = m_serie;
              // The wait releases the mutex, so janela() can get in. A changed serial or m_fim
              // returns true and the loop starts over with a full 120 s; false means the time ran
              // out with the same window still current.
              if (m_cv.wait_for(trava, std::chrono::seconds(120), [&] { return m_fim || m_serie != serie; })) continue;
              // With an empty name nothing is being watched, so a timeout just begins another
              // wait.
              if (!janela.empty()) {
                  std::fprintf(stderr, "A janela %s não voltou em 120 s\n", janela.c_str());
                  std::fflush(stderr);
                  std::abort();
              }
          }
      })
{
}

TVigia::~TVigia()
{
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_fim = true;
    }
    m_cv.notify_all();
    m_fio.join();
}

void TVigia::janela(const QString& nome)
{
    {
        std::lock_guard<std::mutex> g(m_mutex);
        m_janela = nome.toStdString();
        // The serial, not the name, marks a change, so announcing the same name twice still
        // restarts the count.
        ++m_serie;
    }
    m_cv.notify_all();
}

void JanelasDoMenuTest::SetUp()
{
    ShellTest::SetUp();
    db.close();
    const QString pasta = dir->path() + S("/instalacao");
    mainFile = pasta + S("/MORVEXA.FDB");
    logFile = pasta + S("/QuorinLOG.FDB");
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + S("/morvexa-criabanco"),
            {S("--banco"), mainFile, S("--log"), logFile, S("--senha-master-stdin"), S("--unidade"), S("UBS Vale Verde"),
             S("--prefeitura"), S("Prefeitura Municipal de Vale Verde"), S("--municipio"),
             S("4106902;Vale Verde;80010-000")});
    ASSERT_TRUE(p.waitForStarted(30000));
    p.write((kSenha + QLatin1Char('\n')).toUtf8());
    // Closing the channel gives the program end of input after the one password line.
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(300000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    db.open(TestDb::params(mainFile));
    db.execute(S("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO, TIPO) VALUES (1, 'FARMACIA CENTRAL', 'D')"));
    // What the first morning leaves behind: a patient received, with an
    // FAA for triage, booked at the referral centre, which is set up;
    // the windows that refuse to open without these stay open.
    const char* dia[] = {
        "insert into ups (cod, nfan) values (9, 'CMI CENTRAL')",
        "insert into atividadesp (cod, nome, medico) values (10, 'CARDIOLOGIA', 1)",
        "insert into funcionarios (cod, nome, ativo) values (5, 'DR. CARDOSO', 'S')",
        "insert into pacientes (codi_pacientes, nome_pacientes, nmae_pacientes) values (1, 'ANA SOUZA', 'JOANA')",
        "update config set cmicodups = 9, cmidtrenov = '2099-12-31', cmibloqcota = 0, cmitotal = 100, cmidistr = 0",
        "insert into config_aux (cod, campo, dias) values ((select coalesce(max(cod), 0) + 1 from config_aux), 'CMI_Reconsulta', 15)",
        "insert into atendnovo (cod, pac, data, hora, unid, usu, mot, med, med_cbo, enferm, enferm_cbo, carater_cod, finalizado) "
        "values (1, 1, current_date, '0900', 1, 1, 'DOR', 5, '225125', 5, '223505', 1, 'N')",
        "insert into consultanovo (cod, codrep, pront) values (500, 1, 'texto inicial')",
        "insert into cmiagenda (med_cod, pac_cod, espec_cod, unid_cod, data, sit, faa_cod) values (5, 1, 10, 1, current_date, 2, 1)",
        "insert into usuariosfunc (funcionario, usuario) select 5, min(codigo) from usuarios",
    };
    // The rows run in order and share codes: the attendance takes patient 1 and professional 5,
    // and the booking takes both plus specialty 10 and attendance 1.
    for (const char* q : dia) db.execute(S(q));
    writeIni({S("database=") + mainFile, S("databLOG=") + logFile, S("database_port=3050")});
    ASSERT_TRUE(startModules());
    // Whatever a window asks while it opens or closes takes its default.
    dialogs->onUnscripted = [](const TDialogRequest&) {};
    auto login = std::make_unique<TfrmLogin>();
    login->show();
    login->edtUsuario->setText(S("MASTER"));
    // Setting the text in code moves no focus, so the exit handler is called by hand.
    login->edtUsuarioExit();
    // Selects the stockroom inserted above with code 1.
    login->cboxAlmox->setCurrentIndex(login->cboxAlmox->findData(S("1")));
    login->edtSenha->setText(kSenha);
    login->btnEntrarClick();
    ASSERT_FALSE(login->Cancelado);
    TFuncaoConfig::ModalNaoBloqueia = true;
    // A search a window opens by itself (to close, one asks for the
    // record it misses) is left at once, as Esc leaves it.
    TfrmPesq_Generica::AoExibir = [](TfrmPesq_Generica&) {};
}

void JanelasDoMenuTest::TearDown()
{
    // These hooks are static and would otherwise carry over into the next test.
    TfrmPesq_Generica::AoExibir = nullptr;
    TFuncaoConfig::ModalNaoBloqueia = false;
    // processEvents does not carry out deferred deletions; they have to be sent explicitly, here
    // before the base class tears down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ShellTest::TearDown();
}

QStringList JanelasDoMenuTest::PercorreJanelasDoMenu(
    const std::function<void(const QString& hint, QPointer<QWidget>& janela)>& visita, QStringList* titulos)
{
    TVigia vigia;
    auto principal = std::make_unique<TF_Halvero>();
    principal->resize(1024, 740);
    principal->show();
    QCoreApplication::processEvents();
    principal->AplicaPermissoes();
    QMdiArea* area = principal->MDIArea();
    QStringList abertas;
    QSet<QString> vistas;
    for (const TItemMenu& item : ItensMenuPrincipal()) {
        const QString hint = QString::fromUtf8(item.Hint);
        if (hint.isEmpty() || hint.startsWith(QLatin1Char('[')) || item.Tag == 0 || item.Tag == 20 || item.Oculto) continue;
        // Hints are compared in lower case, so "Pacientes" and "PACIENTES" would count as one
        // window and the first item is taken.
        if (vistas.contains(hint.toLower())) continue;
        vistas.insert(hint.toLower());
        vigia.janela(hint);
        QAction* acao = AchaItemMenu(principal->mmMenuPrincipal, QString::fromUtf8(item.Nome));
        if (!acao || !acao->isEnabled()) continue;
        const QList<QMdiSubWindow*> antes = area->subWindowList();
        const QWidgetList soltasAntes = QApplication::topLevelWidgets();
        try {
            // An exception from the action is swallowed; the comparison of window lists below
            // decides whether something opened.
            acao->trigger();
        } catch (...) {
        }
        QCoreApplication::processEvents();
        // The window it opened: a child of the main window's area, or a
        // window of its own (the ones shown modally).
        QPointer<QWidget> w;
        for (QMdiSubWindow* sub : area->subWindowList())
            if (!antes.contains(sub) && sub->widget() && sub->widget()->isVisible()) w = sub->widget();
        if (!w)
            for (QWidget* t : QApplication::topLevelWidgets())
                if (!soltasAntes.contains(t) && t->isVisible() && t->inherits("TfrmCustomBase")) w = t;
        // A window that refused to open (and said why) has nothing to read.
        if (!w) {
            area->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            continue;
        }
        abertas << hint;
        if (titulos) *titulos << w->windowTitle();
        visita(hint, w);
        // The visitor receives the pointer by reference and may have closed the window, hence the
        // new null check. A window of its own is not reached by closeAllSubWindows, so it is
        // closed and deleted here.
        if (w && w->isWindow()) {
            w->close();
            delete w.data();
        }
        area->closeAllSubWindows();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Stops the timing before the main window is destroyed; vigia was declared first and so goes
    // last.
    vigia.janela(QString());
    return abertas;
}
