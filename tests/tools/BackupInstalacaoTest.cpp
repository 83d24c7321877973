// The backup window as an installation meets it: a database made by the
// creation program, the program's own Firebird root (which holds no gbak)
// and the gbak of the distribution's Firebird tools. The window's backup is
// restored by the window into a new database holding the same rows.
#include "TestDb.h"

#include "UBackupRestore.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>

#include <memory>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Builds its database by running the real creation program in a subfolder, then points the test's
// own connection, the ini file and the modules at it. SetUp therefore closes what ShellTest
// opened, and the test drives the window held in form from choosing the folder to the finished
// restore.
class BackupInstalacaoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A missing system gbak skips the test before the slow creation starts, while a missing
        // creation program counts as a failure, since it is a target of the same build.
        if (!QFileInfo(S("/usr/bin/gbak")).isExecutable()) GTEST_SKIP() << "firebird3.0-utils not installed";
        const QString criabanco = QCoreApplication::applicationDirPath() + S("/morvexa-criabanco");
        ASSERT_TRUE(QFileInfo(criabanco).isExecutable()) << "build the target morvexa-criabanco first";
        // The same connection object is opened again below on the created file. mainFile changes
        // too, because the window's origin field is later compared with it.
        db.close();
        const QString pasta = dir->path() + S("/instalacao");
        mainFile = pasta + S("/MORVEXA.FDB");
        logFile = pasta + S("/QuorinLOG.FDB");
        QProcess p;
        p.start(criabanco, {S("--banco"), mainFile, S("--log"), logFile, S("--senha-master-stdin"), S("--unidade"),
                            S("UBS Vale Verde"), S("--prefeitura"), S("Prefeitura Municipal de Vale Verde"),
                            S("--municipio"), S("4106902;Vale Verde;80010-000")});
        ASSERT_TRUE(p.waitForStarted(30000));
        p.write("Segredo da copia\n");
        // Ends the program's standard input after the one password line, so a reader waiting for
        // more sees end of file instead of blocking until the timeout.
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(280000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        db.open(TestDb::params(mainFile));
        // Written before startModules, so the ini already names the two new files when the modules
        // come up.
        writeIni({S("database=") + mainFile, S("databLOG=") + logFile, S("database_port=3050")});
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("2");
        // Added after the creation, so a restored database that holds it got its rows from this
        // backup and not from a fresh creation.
        db.execute(S("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (71, 'CIDADE DA COPIA')"));
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    TfrmBackupRestore* abre()
    {
        form = std::make_unique<TfrmBackupRestore>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    static QStringList linhas(DbConnection& c, const QString& sql)
    {
        QStringList r;
        for (const QVariantList& l : c.select(sql)) {
            QStringList campos;
            // Nulls get a marker of their own, so a null that came back as an empty string shows
            // up: a row of 71 and null becomes "71|<nulo>".
            for (const QVariant& v : l) campos << (v.isNull() ? S("<nulo>") : v.toString());
            r << campos.join(QLatin1Char('|'));
        }
        return r;
    }
    std::unique_ptr<TfrmBackupRestore> form;
};

TEST_F(BackupInstalacaoTest, BackupDaJanelaComGbakDoSistemaVoltaPeloRestoreDaJanela)
{
    // The program's Firebird root has no gbak of its own.
    ASSERT_FALSE(dmConexao->CaminhoFirebird.isEmpty());
    // Without these two checks the expected "/usr/bin/" further down would not show that the
    // search fell through to the system's tools.
    ASSERT_FALSE(QFileInfo::exists(QDir(dmConexao->CaminhoFirebird).filePath(S("bin/gbak"))));
    ASSERT_FALSE(QFileInfo::exists(QDir(dmConexao->CaminhoFirebird).filePath(S("gbak"))));
    dialogs->onUnscripted = [](const TDialogRequest& r) {
        // Plain messages with a lone OK may appear unannounced; any other dialog without a
        // scripted answer fails the test.
        if (r.kind != TDialogRequest::Message || r.buttons != mbOK) ADD_FAILURE() << "Unscripted: " << r.text.toStdString();
    };

    abre();
    EXPECT_EQ(form->edtFirebirdGBAK->text(), S("/usr/bin/"));
    form->EscolheTipo(0);
    EXPECT_EQ(form->edtOrigemBase->text(), mainFile);   // a local path, no server in front

    // "..." picks the folder; the window names the day's file in it.
    const QString pasta = dir->path() + S("/copias");
    QDir().mkpath(pasta);
    dialogs->answer(mbOK, pasta);
    form->spbtnArquivoDestino->click();
    ASSERT_FALSE(dialogs->shown.isEmpty());
    EXPECT_EQ(dialogs->shown.last().kind, TDialogRequest::Folder);
    EXPECT_EQ(form->edtDestinoBase->text(), pasta);

    dialogs->clear();
    form->btnEfetuarClick();
    const QString copia = QDir(pasta).filePath(TfrmBackupRestore::NomeArquivoBackup(dmGeral->DataSessao));
    ASSERT_GT(QFileInfo(copia).size(), 0) << dialogs->texts().join(S(" | ")).toStdString();
    EXPECT_EQ(dialogs->lastText(), S("Backup realizado com sucesso.\nArquivo: ") + copia);
    EXPECT_EQ(db.selectValue(S("SELECT DTULTBACKUP FROM CONFIG")).toDate(), dmGeral->DataSessao);

    // Once more the same day: after "..." the run asks before replacing the day's file.
    EXPECT_FALSE(form->btnEfetuar->isEnabled());
    // Even a cancelled choice arms the button again: the folder text stays and the finished run no
    // longer blocks a new one.
    dialogs->answer(mbCancel);
    form->spbtnArquivoDestino->click();
    EXPECT_EQ(form->edtDestinoBase->text(), pasta);
    ASSERT_TRUE(form->btnEfetuar->isEnabled());
    dialogs->clear();
    dialogs->answer(mbNo);
    form->btnEfetuarClick();
    EXPECT_TRUE(dialogs->wasShown(S("Já foi realizado backup hoje, deseja substituir o arquivo?")));
    EXPECT_FALSE(dialogs->wasShown(S("sucesso")));

    // The window's restore of that file into a new database.
    const QString novo = dir->path() + S("/restaurado/MORVEXA_RESTAURADO.FDB");
    QDir().mkpath(QFileInfo(novo).path());
    form->EscolheTipo(1);
    dialogs->clear();
    // With type 1 the roles turn round: the origin is the backup file and the destination is asked
    // with a save dialog, so one answer is scripted before each click.
    dialogs->answer(mbOK, copia);
    form->spbtnArquivoOrigem->click();
    dialogs->answer(mbOK, novo);
    form->spbtnArquivoDestino->click();
    EXPECT_EQ(dialogs->shown.last().kind, TDialogRequest::SaveFile);
    EXPECT_EQ(form->edtOrigemBase->text(), copia);
    EXPECT_EQ(form->edtDestinoBase->text(), novo);
    form->btnEfetuarClick();
    EXPECT_EQ(dialogs->lastText(), S("Restore realizado com sucesso.\nBanco de dados: ") + novo);

    DbConnection r;
    r.open(TestDb::params(novo));
    for (const char* sql : {"SELECT * FROM CIDADES ORDER BY CODI_CIDADES", "SELECT * FROM UPS ORDER BY COD", "SELECT * FROM PREFEITURA",
                            "SELECT * FROM USUARIOS ORDER BY 1", "SELECT NOME FROM SCRIPTS ORDER BY NOME"}) {
        const QStringList original = linhas(db, S(sql)), restaurado = linhas(r, S(sql));
        // Two empty lists would compare equal, so each table must have rows before the comparison
        // counts.
        EXPECT_FALSE(original.isEmpty()) << sql;
        EXPECT_EQ(restaurado, original) << sql;
    }
    EXPECT_TRUE(linhas(r, S("SELECT NOME_CIDADES FROM CIDADES WHERE CODI_CIDADES = 71")).contains(S("CIDADE DA COPIA")));
}

} // namespace
