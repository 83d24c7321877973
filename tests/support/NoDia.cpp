/*
 * Reruns the current test alone in a child process under a shifted clock and turns the child's
 * outcome into an expectation of the parent. An environment variable holding the wanted moment
 * tells the child that it is the child.
 */
#include "NoDia.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace {
const char* const kVariavel = "MORVEXA_TESTE_NO_DIA";
}

bool NoDia(const QDateTime& quando)
{
    const QString marca = quando.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (qEnvironmentVariable(kVariavel) == marca) {
        // The child: the clock must have started where it was asked to.
        const qint64 desvio = qAbs(quando.secsTo(QDateTime::currentDateTime()));
        // Two minutes leave room for the child's startup, as its clock runs on from the moment
        // asked.
        EXPECT_LT(desvio, 120) << "o relógio não foi ajustado: " << QDateTime::currentDateTime().toString().toStdString();
        return desvio < 120;
    }
    const QString faketime = QStandardPaths::findExecutable(QStringLiteral("faketime"));
    if (faketime.isEmpty()) {
        ADD_FAILURE() << "faketime não está instalado (./test o instala)";
        return false;
    }
    // Set only while a test runs, so NoDia must be called from a test's body.
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filtro = QStringLiteral("--gtest_filter=%1.%2").arg(QLatin1String(t->test_suite_name()), QLatin1String(t->name()));
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kVariavel), marca);
    env.remove(QStringLiteral("FAKETIME"));   // the calendar run's own day gives way to the test's
    filho.setProcessEnvironment(env);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    // The @ makes the clock start there and advance; without it the time would stand still.
    filho.start(faketime, {QStringLiteral("-f"), QStringLiteral("@") + marca, QCoreApplication::applicationFilePath(), filtro,
                           QStringLiteral("--gtest_also_run_disabled_tests")});
    if (!filho.waitForFinished(240000)) {
        filho.kill();
        // Reaps the killed child before its QProcess is destroyed.
        filho.waitForFinished();
        ADD_FAILURE() << "o teste no dia " << marca.toStdString() << " não terminou";
        return false;
    }
    const QString saida = QString::fromUtf8(filho.readAll());
    // Exit code 0 is not enough: a filter that matches nothing, or a skipped test, also exits with
    // 0.
    EXPECT_TRUE(filho.exitStatus() == QProcess::NormalExit && filho.exitCode() == 0 && saida.contains(QStringLiteral("[  PASSED  ] 1 test")))
        << "no dia " << marca.toStdString() << ":\n" << saida.toStdString();
    return false;
}

// Gives up after maxMs; the date is read once more, so false means the day never came.
bool EsperaDia(const QDate& dia, int maxMs)
{
    QElapsedTimer t;
    t.start();
    while (QDate::currentDate() < dia && t.elapsed() < maxMs) QTest::qWait(50);
    return QDate::currentDate() >= dia;
}
