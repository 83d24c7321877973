// Every window the main menu opens, on a database made by the creation
// program with a day's first records in it and the administrator logged in,
// each opened from the menu of the main window as a clerk opens it, read as a screen reader reads it
// (through the accessibility tree): each field, box, button, page and table is
// announced by a name of its own, once among its neighbours, on one line,
// never by the value it holds, and by the caption it shows of its own (its
// text, its label, its box's title) rather than by a neighbour's.
#include "LeituraAcessivel.h"
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "ULogin.h"
#include "UMenuPrincipal.h"
#include "UPesq_Generica.h"
#include "UPrincipal.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QTabWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

const QString kSenha = S("Segredo do dia");

// A window that does not come back in time ends the run with its name,
// where a wait would otherwise hold the whole test binary.
class TVigia {
public:
    TVigia()
        : m_fio([this] {
              std::unique_lock<std::mutex> trava(m_mutex);
              while (!m_fim) {
                  const std::string janela = m_janela;
                  const int serie = m_serie;
                  if (m_cv.wait_for(trava, std::chrono::seconds(120), [&] { return m_fim || m_serie != serie; })) continue;
                  if (!janela.empty()) {
                      std::fprintf(stderr, "A janela %s não voltou em 120 s\n", janela.c_str());
                      std::fflush(stderr);
                      std::abort();
                  }
              }
          })
    {
    }
    ~TVigia()
    {
        {
            std::lock_guard<std::mutex> g(m_mutex);
            m_fim = true;
        }
        m_cv.notify_all();
        m_fio.join();
    }
    void janela(const QString& nome)
    {
        {
            std::lock_guard<std::mutex> g(m_mutex);
            m_janela = nome.toStdString();
            ++m_serie;
        }
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::string m_janela;
    int m_serie = 0;
    bool m_fim = false;
    std::thread m_fio;
};

class AcessibilidadeTest : public ShellTest {
protected:
    void SetUp() override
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
        for (const char* q : dia) db.execute(S(q));
        writeIni({S("database=") + mainFile, S("databLOG=") + logFile, S("database_port=3050")});
        ASSERT_TRUE(startModules());
        // Whatever a window asks while it opens or closes takes its default.
        dialogs->onUnscripted = [](const TDialogRequest&) {};
        auto login = std::make_unique<TfrmLogin>();
        login->show();
        login->edtUsuario->setText(S("MASTER"));
        login->edtUsuarioExit();
        login->cboxAlmox->setCurrentIndex(login->cboxAlmox->findData(S("1")));
        login->edtSenha->setText(kSenha);
        login->btnEntrarClick();
        ASSERT_FALSE(login->Cancelado);
        TFuncaoConfig::ModalNaoBloqueia = true;
        // A search a window opens by itself (to close, one asks for the
        // record it misses) is left at once, as Esc leaves it.
        TfrmPesq_Generica::AoExibir = [](TfrmPesq_Generica&) {};
    }
    void TearDown() override
    {
        TfrmPesq_Generica::AoExibir = nullptr;
        TFuncaoConfig::ModalNaoBloqueia = false;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
};

using LeituraAcessivel::faltasDaJanela;

} // namespace

TEST_F(AcessibilidadeTest, EveryControlOfTheMenuWindowsIsAnnouncedByANameOfItsOwn)
{
    TVigia vigia;
    auto principal = std::make_unique<TF_Halvero>();
    principal->resize(1024, 740);
    principal->show();
    QCoreApplication::processEvents();
    principal->AplicaPermissoes();
    QMdiArea* area = principal->MDIArea();
    QStringList abertas;
    QMap<QString, QStringList> porJanela;
    int total = 0;
    QSet<QString> vistas;
    QStringList titulos;
    for (const TItemMenu& item : ItensMenuPrincipal()) {
        const QString hint = QString::fromUtf8(item.Hint);
        if (hint.isEmpty() || hint.startsWith(QLatin1Char('[')) || item.Tag == 0 || item.Tag == 20 || item.Oculto) continue;
        if (vistas.contains(hint.toLower())) continue;
        vistas.insert(hint.toLower());
        vigia.janela(hint);
        QAction* acao = AchaItemMenu(principal->mmMenuPrincipal, QString::fromUtf8(item.Nome));
        if (!acao || !acao->isEnabled()) continue;
        const QList<QMdiSubWindow*> antes = area->subWindowList();
        const QWidgetList soltasAntes = QApplication::topLevelWidgets();
        try {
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
        titulos << w->windowTitle();
        QSet<QString> faltas = faltasDaJanela(w);
        // Every page of its tabs, brought to the front in turn.
        for (QTabWidget* t : w->findChildren<QTabWidget*>()) {
            if (!w || !t->isVisibleTo(w)) continue;
            const int atual = t->currentIndex();
            for (int p = 0; p < t->count(); ++p) {
                if (p == atual || !t->isTabVisible(p) || !t->isTabEnabled(p)) continue;
                t->setCurrentIndex(p);
                QCoreApplication::processEvents();
                if (!w) break;
                faltas += faltasDaJanela(w);
            }
        }
        if (!faltas.isEmpty()) {
            QStringList l = faltas.values();
            l.sort();
            porJanela[hint] = l;
            total += l.size();
        }
        if (w && w->isWindow()) {
            w->close();
            delete w.data();
        }
        area->closeAllSubWindows();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    vigia.janela(QString());
    QString relatorio;
    for (auto it = porJanela.cbegin(); it != porJanela.cend(); ++it)
        relatorio += it.key() + QLatin1Char('\n') + S("  ") + it->join(S("\n  ")) + QLatin1Char('\n');
    std::cout << abertas.size() << " janelas abertas; " << total << " faltas em " << porJanela.size() << " janelas\n"
              << relatorio.toStdString() << std::flush;
    EXPECT_GT(abertas.size(), 60);
    // The windows where names were found missing before are among those read.
    for (const char* t : {"Triagem de Pacientes", "Recepção", "Cancelamento de Consulta / Agenda", "Agendamento de Consultas",
                          "Agenda por Especialidade", "Reconsulta ou Transferência do Agendamento", "Cadastro de Pacientes",
                          "Cotas por Posto e Especialidade", "Prontuário", "Agendamento da CMI da Semana",
                          "Comparação de Cotas por Especialidade", "Cadastro de Profissionais"}) {
        bool lida = false;
        for (const QString& titulo : std::as_const(titulos)) lida = lida || titulo.startsWith(S(t));
        EXPECT_TRUE(lida) << t;
    }
    EXPECT_EQ(total, 0) << relatorio.toStdString();
}
