// The program as it is built (every folder's objects in one file, as
// morvexa is made): after the login, a window of each subsystem opens through
// the opener, and every class that the sources register is known to it.
#include "TestDb.h"

#include "PasswordHash.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>

namespace {

// Every class named by REGISTRA_CLASSE or REGISTRA_LAYOUT in the sources of
// the program, with the folder it lies in.
QHash<QString, QString> classesDoFonte()
{
    // Keyed by class name, so a class registered in two files counts once and keeps the folder of
    // whichever file was visited last.
    QHash<QString, QString> classes;
    // MultilineOption lets ^ match at the start of every line of the file. Since just white space
    // may come before the macro, a registration inside a // comment is not picked up.
    const QRegularExpression re(QStringLiteral("^\\s*REGISTRA_(?:CLASSE|LAYOUT)\\((\\w+)\\)"),
                                QRegularExpression::MultilineOption);
    const QString src = QStringLiteral(MORVEXA_SOURCE_DIR "/src");
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        // Classes registered below an updaters folder are not collected, so the test does not
        // demand them from the program.
        if (arquivo.contains(QLatin1String("/updaters/"))) continue;
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString texto = QString::fromUtf8(f.readAll());
        // The first part of the path relative to src is the folder: a file stock/x/Y.cpp gives
        // "stock". Deeper subfolders count for their top folder.
        for (auto m = re.globalMatch(texto); m.hasNext();)
            classes.insert(m.next().captured(1), QDir(src).relativeFilePath(arquivo).section(QLatin1Char('/'), 0, 0));
    }
    return classes;
}

} // namespace

TEST_F(ShellTest, ProgramaComoConstruidoAbreUmaJanelaDeCadaSubsistemaERegistraTodasAsClasses)
{
    // The session runs as a separate process, so the unit, the user and the link between them must
    // be in the database before it starts.
    db.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (1, 'CENTRO', 'S')"));
    db.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, USERNAME, PWD, ATIVO, NIVEL, UNID_COD) VALUES (10, 'Joao', 'JOAO', ?, 1, 'N', 1)"),
               {PasswordHash::hash(QStringLiteral("Segredo1"))});
    db.execute(QStringLiteral("INSERT INTO USUARIOSUPS (UPS, USUARIOS) VALUES (1, 10)"));

    // One window of each folder, by the name a menu item gives the opener.
    const QHash<QString, QString> porSubsistema = {
        {QStringLiteral("shell"), QStringLiteral("frmMensagem")},
        {QStringLiteral("registry"), QStringLiteral("frmPaciente")},
        {QStringLiteral("stock"), QStringLiteral("frmMedicamento")},
        {QStringLiteral("stockreports"), QStringLiteral("frmRelEstoqueMed")},
        {QStringLiteral("attendance"), QStringLiteral("frmConsMedporPac")},
        {QStringLiteral("production"), QStringLiteral("frmProcedimentos")},
        {QStringLiteral("scheduling"), QStringLiteral("frmCentralExame")},
        {QStringLiteral("transport"), QStringLiteral("frmCadClasses")},
        {QStringLiteral("vaccination"), QStringLiteral("frmVacinaCalendario")},
        {QStringLiteral("surveillance"), QStringLiteral("frmVisita2")},
        {QStringLiteral("generator"), QStringLiteral("frmCriaDataSet")},
        {QStringLiteral("esus"), QStringLiteral("frmFichaAtivColetiva")},
        {QStringLiteral("horus"), QStringLiteral("frmExportacaoHORUSv2")},
        {QStringLiteral("exams"), QStringLiteral("frmMamografia")},
        {QStringLiteral("tools"), QStringLiteral("frmConsultaLOG")},
    };
    const QHash<QString, QString> fonte = classesDoFonte();
    QSet<QString> pastas;
    for (const QString& pasta : fonte) pastas.insert(pasta);
    // No window is chosen for platform. It leaves just the set of folders: fonte still holds its
    // classes, and the last loop demands them too.
    pastas.remove(QStringLiteral("platform"));
    // A new source folder that registers a class fails here until porSubsistema names a window for
    // it. EXPECT lets the loop go on and report all such folders in one run.
    for (const QString& pasta : pastas) EXPECT_TRUE(porSubsistema.contains(pasta)) << "no window chosen for " << pasta.toStdString();

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MORVEXA_TESTE_PASTA"), programFolder);
    env.insert(QStringLiteral("MORVEXA_TESTE_USUARIO"), QStringLiteral("JOAO"));
    env.insert(QStringLiteral("MORVEXA_TESTE_SENHA"), QStringLiteral("segredo1"));
    // A QHash gives its values in no fixed order. The windows may open in any sequence, because
    // the results are looked up by name afterwards.
    env.insert(QStringLiteral("MORVEXA_TESTE_ABRIR"), QStringList(porSubsistema.values()).join(QLatin1Char(',')));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/morvexa-sessao-teste"), {});
    // A failed ASSERT returns from the test at once. From here on, leaving by any path kills a
    // child that still runs and waits up to 10 seconds for it to end.
    const auto mata = qScopeGuard([&p] {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(10000);
        }
    });
    ASSERT_TRUE(p.waitForStarted(30000));
    QByteArray saida;
    const QDeadlineTimer limite(180000);
    // The marker may arrive split over two reads, so the search is on all the output gathered so
    // far. Waiting 200 ms at a time lets the loop notice within a short while that the child has
    // ended or that the 180 seconds have run out.
    while (!saida.contains("PRONTO") && p.state() == QProcess::Running && !limite.hasExpired()) {
        p.waitForReadyRead(200);
        saida += p.readAllStandardOutput();
    }
    ASSERT_TRUE(saida.contains("PRONTO")) << saida.toStdString() << p.readAllStandardError().toStdString();

    QHash<QString, QString> abertas;
    QSet<QString> registradas;
    // Two kinds of line matter: "ABERTO window result" has three words, and "CLASSES a,b,c" has
    // two. Lines of another shape are passed over.
    for (const QByteArray& linha : saida.split('\n')) {
        const QStringList partes = QString::fromUtf8(linha).split(QLatin1Char(' '));
        if (partes.size() == 3 && partes[0] == QLatin1String("ABERTO")) abertas.insert(partes[1], partes[2]);
        if (partes.size() == 2 && partes[0] == QLatin1String("CLASSES"))
            for (const QString& c : partes[1].split(QLatin1Char(','))) registradas.insert(c.toLower());
    }
    for (auto it = porSubsistema.cbegin(); it != porSubsistema.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        ASSERT_TRUE(abertas.contains(it.value())) << it.value().toStdString();
        // A window can be reported and still carry "-" as its result, which counts as a failure
        // here.
        EXPECT_NE(abertas.value(it.value()), QStringLiteral("-")) << it.value().toStdString();
    }
    // Without this floor, a scan that found no sources would leave the loop below with nothing to
    // check and the test would pass.
    ASSERT_GT(fonte.size(), 300);
    // Both sides are put in lower case, so a difference in case between source and registry does
    // not matter.
    for (auto it = fonte.cbegin(); it != fonte.cend(); ++it)
        EXPECT_TRUE(registradas.contains(it.key().toLower())) << it.key().toStdString() << " (" << it.value().toStdString() << ")";
}
