// Window opening benchmark: the patient register, the medicine register, the
// medicine entry and the dispensing opened on a database of many synthetic
// patients, with Qt's accessibility active (as when a screen reader or any
// accessibility client is attached: every widget and model change then
// raises an accessibility event), and without it. Prints each opening (from
// construction until the shown window has handled its pending events), the
// accessibility events it raised, the size of its accessible tree and the
// messages an opening shows.
//
//   bench_abertura_janelas [patients] [runs]
//
// Qt turns accessibility on only where the platform has a bridge: offscreen
// it cannot, so run it under X with the AT-SPI bus, e.g.
//
//   xvfb-run -a dbus-run-session -- sh -c '/usr/libexec/at-spi-bus-launcher
//       --launch-immediately & sleep 1; QT_QPA_PLATFORM=xcb
//       QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 FIREBIRD=build/firebird
//       build/bin/bench_abertura_janelas 500000 3'
//
// Each window is then opened with accessibility off, with the AT-SPI bridge
// taking the events, and with an update handler of ours that reads every
// event's object as a bridge does (role, name, children) and walks the
// window's accessible tree as a client does.
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDistribMedic.h"
#include "UEntradasMedicamento.h"
#include "UMedicamento.h"
#include "UPaciente.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QLocale>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

using bench::mediana;

namespace {

long eventos = 0;

// What a bridge does with each event: asks for the object's role, name and
// children.
std::map<QString, long> tipos;

void aoEvento(QAccessibleEvent* e)
{
    ++eventos;
    if (qEnvironmentVariableIsSet("BENCH_EVENTOS") && e->object())
        ++tipos[QStringLiteral("0x%1 ").arg(int(e->type()), 0, 16) + QString::fromLatin1(e->object()->metaObject()->className())];
    if (QAccessibleInterface* i = e->accessibleInterface()) {
        (void)i->role();
        (void)i->text(QAccessible::Name);
        (void)i->childCount();
    }
}

// A client walking the window's accessible tree: every node's role, name,
// state and children, as a screen reader or a test driver reads them.
long percorre(QAccessibleInterface* i, int profundidade = 0)
{
    if (!i || !i->isValid() || profundidade > 60) return 0;
    (void)i->role();
    (void)i->text(QAccessible::Name);
    (void)i->state();
    long n = 1;
    const int filhos = i->childCount();
    for (int k = 0; k < filhos; ++k) n += percorre(i->child(k), profundidade + 1);
    return n;
}

// The widgets whose accessible subtree is largest.
void maiores(QWidget* janela)
{
    std::vector<std::pair<long, QString>> v;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (w->isHidden()) continue;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        if (!i || i->childCount() < 50) continue;
        v.emplace_back(percorre(i), QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName());
    }
    std::sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t k = 0; k < v.size() && k < 4; ++k) std::printf("      %8ld nodes under %s\n", v[k].first, qPrintable(v[k].second));
}

struct Janela {
    const char* nome;
    std::function<TfrmCustomBase*()> cria;
};

void mede(const Janela& j, int vezes, const char* modo, bool arvore = false)
{
    std::vector<double> t, ev, no, tw, quietos;
    for (int i = 0; i < vezes; ++i) {
        eventos = 0;
        tipos.clear();
        QElapsedTimer relogio;
        relogio.start();
        TfrmCustomBase* f = j.cria();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        QCoreApplication::processEvents();
        t.push_back(bench::ms(relogio));
        ev.push_back(double(eventos));
        if (arvore) {
            QElapsedTimer r;
            r.start();
            no.push_back(double(percorre(QAccessible::queryAccessibleInterface(f))));
            tw.push_back(bench::ms(r));
            if (i == 0) maiores(f);
            if (i == 0 && !tipos.empty()) {
                std::vector<std::pair<long, QString>> v;
                for (const auto& [k, n] : tipos) v.emplace_back(n, k);
                std::sort(v.rbegin(), v.rend());
                for (size_t k = 0; k < v.size() && k < 8; ++k) std::printf("      %6ld events %s\n", v[k].first, qPrintable(v[k].second));
            }
            // Events raised while the window sits open: a client waiting for
            // the window to settle waits for these to stop.
            eventos = 0;
            QElapsedTimer r2;
            r2.start();
            while (r2.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            quietos.push_back(double(eventos));
        }
        f->hide();
        delete f;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    std::printf("  %-20s %-18s %9.1f ms   %8.0f events\n", j.nome, modo, mediana(t), mediana(ev));
    if (arvore)
        std::printf("  %-20s %-18s %9.1f ms   %8.0f nodes in the accessible tree, %0.f events in the next 2 s\n", j.nome,
                    "tree walked", mediana(tw), mediana(no), mediana(quietos));
}

} // namespace

int corre(int argc, char** argv);

int main(int argc, char** argv)
{
    try {
        return corre(argc, argv);
    } catch (const DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}

int corre(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int linhas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 500000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;

    QTemporaryDir dir;
    const QString banco = bench::arquivoBanco(dir);
    const QString log = dir.filePath(QStringLiteral("BENCHLOG.FDB"));
    const QString scripts = QStringLiteral(MORVEXA_SOURCE_DIR "/database");
    if (!bench::aplicaScripts(banco, scripts, QStringLiteral("MORVEXA"))
        || !bench::aplicaScripts(log, scripts + QStringLiteral("/log"), QStringLiteral("LOG")))
        return 1;
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    {
        DbConnection db;
        db.open(p);
        QElapsedTimer t;
        t.start();
        const QStringList indices = bench::indicesSecundarios(db, {QStringLiteral("PACIENTES")});
        bench::ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        bench::bloco(*tr,
                     QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES, NASC_PACIENTES, "
                                    "SEXO_PACIENTES, ATIVO, CPF, NSUS) VALUES (:I, 'PACIENTE ' || :I, 'MAE ' || :I, "
                                    "DATEADD(MOD(:I * 37, 32000) DAY TO DATE '1930-01-01'), IIF(MOD(:I, 2) = 0, 'F', 'M'), 'S', "
                                    "LPAD(MOD(:I * 104729, 99999999999), 11, '0'), '7' || LPAD(:I, 14, '0'));"),
                     linhas);
        tr->execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (1, 'Central')"));
        tr->commit();
        bench::ativaIndices(db, indices, true);
        bench::atualizaEstatisticas(db);
        std::printf("patients: %d (filled in %.1f s)\n", linhas, double(t.elapsed()) / 1000.0);
    }
    bench::religaForcedWrites(banco);

    // Messages are printed, never waited for.
    ScriptedDialogs dialogos;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    // The data modules started as the program starts them, from its INI file.
    const QString programa = dir.filePath(QStringLiteral("programa"));
    QDir().mkpath(programa);
    qputenv("MORVEXA_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toUtf8());
    TdmConexao::SetPastaPrograma(programa);
    {
        QFile ini(programa + QStringLiteral("/Morvexa.ini"));
        if (!ini.open(QIODevice::WriteOnly)) return 1;
        QTextStream out(&ini);
        out << "[TBODbxFirebird]\ndatabase=" << banco << "\ndatabLOG=" << log << "\ndatabase_port=3050\n";
    }
    new TdmGeral;
    new TdmConexao;
    if (!dmConexao->DataModuleCreate()) {
        std::fprintf(stderr, "data modules: %s\n", qPrintable(dmConexao->MotivoFalha));
        return 1;
    }
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->Administrador = true;
    dmGeral->DataSessao = QDate::currentDate();
    dmConexao->CodigoAlmoxarifado = QStringLiteral("1");
    dmConexao->NomeAlmoxarifado = QStringLiteral("Central");
    dmConexao->AlmoxarifadosPermitidos = QStringLiteral("(1)");

    const std::vector<Janela> janelas = {
        {"patient register", [] { return new TfrmPaciente; }},
        {"medicine register", [] { return new TfrmMedicamento; }},
        {"medicine entry", [] { return new TfrmEntradaMedicamentos; }},
        {"dispensing", [] { return new TfrmDistribMedic; }},
    };
    // Each window once first, so that what is read once per run is read;
    // the messages an opening shows are printed.
    for (const Janela& j : janelas) {
        dialogos.clear();
        TfrmCustomBase* f = j.cria();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QCoreApplication::processEvents();
        delete f;
        for (const TDialogRequest& r : dialogos.shown) std::printf("  %s shows: %s\n", j.nome, qPrintable(r.text));
    }
    std::printf("\nopening (median of %d runs, %d patients)\n", vezes, linhas);
    QAccessible::setActive(false);
    for (const Janela& j : janelas) mede(j, vezes, "accessibility off");
    // The platform's own bridge (under X with the AT-SPI bus), when there is one.
    QAccessible::setActive(true);
    if (QAccessible::isActive())
        for (const Janela& j : janelas) mede(j, vezes, "platform bridge");
    // Every event read by a handler of ours, as a bridge reads it.
    QAccessible::installUpdateHandler(aoEvento);
    QAccessible::setActive(true);
    if (QAccessible::isActive())
        for (const Janela& j : janelas) mede(j, vezes, "event handler", true);
    else
        std::printf("  (accessibility cannot be switched on on this platform: run under X with the AT-SPI bus)\n");
    QAccessible::installUpdateHandler(nullptr);

    dmConexao->SQLConexao.close();
    return 0;
}
