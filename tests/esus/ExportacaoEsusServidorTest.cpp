// The e-SUS export through a Firebird server on loopback: the integrator
// (here a stub started as the real one is, directly with its arguments)
// reads the run's row by its ID_CONTROLE over the server with the login it
// was handed.
#include "EstacaoServidor.h"

#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UExportacaoEsus.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Runs one export from the form to a separate process and checks that this process can find the
// run's row through the database server. A shell script takes the place of java, queries
// CONTROLE_ENVIO_ESUS with the arguments it received and leaves the answer in the export folder.
// The test waits for that file and compares it with the row's number, unit and state.
class ExportacaoEsusServidorTest : public EstacaoServidorTest {};

TEST_F(ExportacaoEsusServidorTest, TheIntegratorReadsTheRunsRowThroughTheServer)
{
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty()) GTEST_SKIP() << "isql-fb not installed";
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmConexao->CodigoUnidade = QStringLiteral("1");
    dmConexao->SQLConexao.execute(QStringLiteral("UPDATE CONFIG SET integracao_esus = 'S', integracao_esus_versao_api = '2.1'"));
    dmConexao->SQLConexao.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (7, 'UBS 7', 'UNIDADE', '1000007')"));
    // The dataset is reopened to read the CONFIG values just written.
    dmGeral->config->Close();
    dmGeral->config->Open();
    const QString programa = TdmConexao::PastaPrograma();
    QDir(programa).mkpath(QStringLiteral("esus"));
    {
        // The stub never opens this file, so its content does not matter. The block's end closes
        // it before the export starts.
        QFile jar(QDir(programa).filePath(QStringLiteral("esus/Sarvendo-21.jar")));
        ASSERT_TRUE(jar.open(QIODevice::WriteOnly));
        jar.write("jar");
    }
    // The stub: -jar <jar> <types> <folder> <host> <port> <path> <user> <password> <start> <end> <run> <unit>
    QTemporaryDir saida;
    // This folder is also chosen as the export folder below, so the script's $4 is where the test
    // looks for the answer.
    const QString stub = saida.filePath(QStringLiteral("integrador.sh"));
    {
        QFile f(stub);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The answer goes to lido.tmp and is renamed when complete, so the waiting test never
        // reads half a file. The braces in ${12} matter: the shell reads $12 as $1 followed by a
        // 2. Errors are captured too, through 2>&1.
        f.write(QStringLiteral("#!/bin/sh\n"
                               "echo \"set heading off; select 'LIDO', id_controle, ups_s, concluido from controle_envio_esus where id_controle = ${12};\" | "
                               "\"%1\" -q -user \"$8\" -password \"$9\" \"$5/$6:$7\" > \"$4/lido.tmp\" 2>&1\n"
                               "mv \"$4/lido.tmp\" \"$4/lido.txt\"\n")
                    .arg(isql)
                    .toUtf8());
        // Closed before it is run, because Linux refuses to execute a file still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Makes the form start the script where it would start java.
    TConfigLocal::SetValue(QStringLiteral("java_integrador_esus"), stub);

    TfrmExportacaoEsus form;
    form.FormStyle = TfrmCustomBase::fsNormal;
    form.show();
    QApplication::setActiveWindow(&form);
    form.Caixa(2)->setChecked(true);
    form.dteDataInicio->SetDateValue(QDate(2019, 9, 1));
    form.dteDataFim->SetDateValue(QDate(2019, 9, 30));
    form.chkUnidades->setChecked(true);
    // Picks unit 7 by its item data, whatever its place in the list.
    for (int i = 0; i < form.cbbUnidade->count(); ++i)
        if (form.cbbUnidade->itemData(i).toInt() == 7) form.cbbUnidade->setCurrentIndex(i);
    form.edtDiretorio->setText(saida.path());
    form.btnExportar->click();
    // Expects a single run in the table, the one this click has just stored.
    const QString id = dmConexao->SQLConexao.select(QStringLiteral("SELECT ID_CONTROLE FROM CONTROLE_ENVIO_ESUS")).value(0).value(0).toString();
    // If no run was stored, the dialogs shown tell which check stopped it.
    ASSERT_FALSE(id.isEmpty()) << dialogs->texts().join(QStringLiteral("\n")).toStdString();
    const QString lido = saida.filePath(QStringLiteral("lido.txt"));
    // The script runs in its own process, so its file may not exist yet when the click returns.
    QElapsedTimer espera;
    espera.start();
    while (!QFile::exists(lido) && espera.elapsed() < 60000) QThread::msleep(50);   // bounded wait for the stub
    QFile f(lido);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the integrator stub did not answer";
    // Collapses the padding and line breaks of isql into single spaces, which leaves four words:
    // LIDO, the run, 7 and N.
    const QStringList linha = QString::fromUtf8(f.readAll()).simplified().split(QLatin1Char(' '));
    EXPECT_EQ(linha, (QStringList{QStringLiteral("LIDO"), id, QStringLiteral("7"), QStringLiteral("N")}));
}

} // namespace
