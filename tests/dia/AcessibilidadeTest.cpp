// Every window the main menu opens, on a database made by the creation
// program with the administrator logged in, read as a screen reader reads it
// (through the accessibility tree): each field, box, button, page and table is
// announced by a name of its own, once among its neighbours, on one line,
// and never by the value it holds.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "ULogin.h"
#include "UMenuPrincipal.h"
#include "UPesq_Generica.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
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

// What a screen reader stops at and announces by name.
bool interativo(QAccessible::Role r)
{
    switch (r) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::SpinBox:
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::List:
    case QAccessible::Slider:
        return true;
    default:
        return false;
    }
}

QString quem(QAccessibleInterface* i)
{
    QObject* o = i->object();
    if (!o) return S("página");
    return QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ')
        + (o->objectName().isEmpty() ? S("(sem nome de objeto)") : o->objectName());
}

QString nomeDaPagina(QAccessibleInterface* pai, QAccessibleInterface* aba)
{
    return quem(pai) + S(" página ") + QString::number(pai->indexOfChild(aba));
}

// The faults under one node of the tree, as "control: fault".
void percorre(QAccessibleInterface* no, QSet<QString>& faltas)
{
    QMap<QString, QStringList> nomes;   // the names of the node's children
    const int n = no->childCount();
    for (int k = 0; k < n; ++k) {
        QAccessibleInterface* c = no->child(k);
        if (!c || !c->isValid() || c->state().invisible) continue;
        const QAccessible::Role papel = c->role();
        if (!interativo(papel)) {
            percorre(c, faltas);
            continue;
        }
        const QString id = papel == QAccessible::PageTab ? nomeDaPagina(no, c) : quem(c);
        const QString nome = c->text(QAccessible::Name);
        const QString valor = c->text(QAccessible::Value).trimmed();
        if (nome.trimmed().isEmpty()) {
            faltas.insert(id + S(": sem nome"));
        } else {
            if (nome.contains(QLatin1Char('\n')) || nome.contains(QLatin1Char('\r'))) faltas.insert(id + S(": quebra de linha no nome"));
            // A button's text is its name; a table's value is its name.
            const bool nomeDoValor = papel == QAccessible::EditableText || papel == QAccessible::ComboBox
                || papel == QAccessible::SpinBox || papel == QAccessible::Slider;
            if (nomeDoValor && !valor.isEmpty() && nome.trimmed() == valor)
                faltas.insert(id + S(": nomeado pelo valor \"") + valor + QLatin1Char('"'));
            nomes[nome.trimmed()] << id;
        }
        // A tab bar's pages are read as its children; a box's own list and
        // a table's cells are not fields of the window.
        if (papel == QAccessible::PageTab) continue;
    }
    for (auto it = nomes.cbegin(); it != nomes.cend(); ++it)
        if (it->size() > 1) faltas.insert(it->join(S(", ")) + S(": o mesmo nome \"") + it.key() + QLatin1Char('"'));
}

QSet<QString> faltasDaJanela(QWidget* janela)
{
    QSet<QString> faltas;
    if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(janela)) percorre(i, faltas);
    return faltas;
}

} // namespace

TEST_F(AcessibilidadeTest, EveryControlOfTheMenuWindowsIsAnnouncedByANameOfItsOwn)
{
    TVigia vigia;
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
        QPointer<QWidget> w;
        try {
            w = TFuncaoConfig::CriaForm(hint, false, true, 1);
        } catch (...) {
            continue;
        }
        if (!w) continue;
        w->show();
        QCoreApplication::processEvents();
        if (!w) continue;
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
        if (w) {
            w->close();
            delete w.data();
        }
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
