/*
 * Drives the configuration form against a test database and checks what reaches the CONFIG table,
 * the ini file and the sequences. A typical test prepares rows, opens the form through abre(),
 * fills widgets and calls a click handler directly, then reads the result back with config(), db
 * or an ini reader. Messages shown on the way are collected in dialogs, which is cleared between
 * steps so that an earlier message cannot satisfy a later check. Tests that open the form twice
 * delete the first one, so the second has to load its values from storage.
 */
#include "TestDb.h"

#include "IniFile.h"
#include "SecretBox.h"
#include "UConfigSistema.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

class ConfigSistemaTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base fixture and the modules come first because dmGeral is dereferenced right after.
        // If startModules() fails, ASSERT_TRUE leaves SetUp and the test body does not run.
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // The environment belongs to the whole process, so the old value is kept for TearDown to
        // put back before other tests run.
        m_cfg = qgetenv("MORVEXA_CONFIG_DIR");
        qputenv("MORVEXA_CONFIG_DIR", m_dir.path().toUtf8());
        QFile::remove(TfrmConfigSistema::ArquivoConfigIni());
    }
    void TearDown() override
    {
        // Deleting is harmless when the test already deleted the form, because the QPointer is
        // null by then.
        delete form;
        // The path is asked for while the variable still names the temporary directory, as it was
        // in SetUp; restoring the variable comes after.
        QFile::remove(TfrmConfigSistema::ArquivoConfigIni());
        qputenv("MORVEXA_CONFIG_DIR", m_cfg);
        ShellTest::TearDown();
    }
    TfrmConfigSistema* abre()
    {
        form = new TfrmConfigSistema;
        form->show();
        return form;
    }
    // The column name is joined into the SQL text, so pass only literal names. There is no WHERE,
    // so the value is that of the first row returned.
    QVariant config(const QString& coluna) { return db.selectValue(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM CONFIG")); }
    QPointer<TfrmConfigSistema> form;
    // A fresh fixture object is built for each test, so each test gets its own directory, and the
    // destructor removes it with its contents.
    QTemporaryDir m_dir;
    QByteArray m_cfg;
};

TEST_F(ConfigSistemaTest, GravarSemAlteracaoEscreveIniEFecha)
{
    abre();
    form->cbxImpressora->setCurrentIndex(2);
    form->cbxPorta->setCurrentText(QStringLiteral("COM2"));
    form->chkDuasVias->setChecked(true);
    form->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Registro gravado com sucesso!")));
    EXPECT_FALSE(form->isVisible());
    TIniFile ini(TfrmConfigSistema::ArquivoConfigIni());
    // The printer is stored as its list position, the port as its text and the check box as 1.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Impressora"), QStringLiteral("Impressora"), {}), QStringLiteral("2"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Impressora"), QStringLiteral("Porta"), {}), QStringLiteral("COM2"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Impressora"), QStringLiteral("DuasVias"), {}), QStringLiteral("1"));
}

TEST_F(ConfigSistemaTest, ModeloDaFichaGravaEVoltaNaMesmaPosicao)
{
    struct Caso {
        int posicao;
        QString gravado;
    } casos[] = {{1, QStringLiteral("2")}, {2, QStringLiteral("1")}, {0, QStringLiteral("0")}, {10, QStringLiteral("10")}};
    for (const Caso& c : casos) {
        abre();
        form->cbxModelo->setCurrentIndex(c.posicao);
        form->cbxModeloChange();
        form->btnGravarClick();
        // Trimming keeps the comparison independent of blanks that pad the stored text.
        EXPECT_EQ(config(QStringLiteral("FICHA")).toString().trimmed(), c.gravado);
        delete form;
        abre();
        EXPECT_EQ(form->cbxModelo->currentIndex(), c.posicao);
        delete form;
    }
    // An unknown code gives -1, which a Qt combo box takes as no selection.
    EXPECT_EQ(TfrmConfigSistema::PosicaoDaFicha(QStringLiteral("x")), -1);
}

TEST_F(ConfigSistemaTest, FaixaDeNumeracao)
{
    abre();
    form->dbedtFaixaIni->setText(QStringLiteral("10"));
    // setText() does not emit editingFinished, so the signal is raised by hand as if the user had
    // left the field.
    form->dbedtFaixaIni->editingFinished();
    form->cdsConfig->Edit();
    form->cdsConfig->SetValue(QStringLiteral("FXI"), 10);
    // 10 to 5 is a reversed range, so the save must be refused and the form must stay open.
    form->cdsConfig->SetValue(QStringLiteral("FXF"), 5);
    form->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Faixa de numeração de pacientes inicial maior que faixa final.")));
    EXPECT_TRUE(form->isVisible());
    // The refused save must not have written the 5 to the table.
    EXPECT_EQ(config(QStringLiteral("FXF")).toInt(), 0);
    dialogs->clear();
    // 0 to 0 passes, since the start is not greater than the end.
    form->cdsConfig->SetValue(QStringLiteral("FXI"), 0);
    form->cdsConfig->SetValue(QStringLiteral("FXF"), 0);
    form->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Registro gravado com sucesso!")));
}

TEST_F(ConfigSistemaTest, UsuarioComumNaoVeEmailNemManutencao)
{
    // Replaces the code 1 from SetUp, and must be set before the form is built so that the form
    // opens for this user.
    dmGeral->CodigoUsuario = QStringLiteral("5");
    abre();
    EXPECT_FALSE(form->pgcConfig->isTabVisible(form->pgcConfig->indexOf(form->tbshtEmail)));
    EXPECT_FALSE(form->pgcConfig->isTabVisible(form->pgcConfig->indexOf(form->tbshtGenerator)));
    EXPECT_FALSE(form->dbchkIntegracaoEsus->isEnabled());
    EXPECT_FALSE(form->cbxVersaoEsus->isEnabled());
}

TEST_F(ConfigSistemaTest, SenhasGuardadasProtegidas)
{
    db.execute(QStringLiteral("UPDATE CONFIG SET COMPSENHA = 'antiga'"));
    abre();
    EXPECT_EQ(form->edtCompSenha->text(), QStringLiteral("antiga"));
    form->btnGravarClick();   // old clear value: protected at this save
    // The column must hold the prefixed form instead of the clear text, and Revela must turn it
    // back into the same password.
    const QString comp = config(QStringLiteral("COMPSENHA")).toString();
    EXPECT_TRUE(comp.startsWith(QStringLiteral("sb1:")));
    EXPECT_EQ(SecretBox::Revela(comp), QStringLiteral("antiga"));

    delete form;
    abre();
    form->pgcConfig->setCurrentWidget(form->tbshtEmail);
    form->edtEmailNome->setText(QStringLiteral("Saude"));
    form->edtEmailConta->setText(QStringLiteral("a@b.c"));
    form->edtEmailUsuario->setText(QStringLiteral("a@b.c"));
    form->edtEmailHost->setText(QStringLiteral("127.0.0.1"));
    // Password and port are both missing here. The password is reported first, and the port only
    // once the password is filled in.
    form->edtEmailPorta->setText(QString());
    form->btnGravDadosClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Dados Insuficientes, favor preencher a Senha")));
    form->edtEmailSenha->setText(QStringLiteral("segredo"));
    dialogs->clear();
    form->btnGravDadosClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Dados Insuficientes, favor preencher a Porta")));
    form->edtEmailPorta->setText(QStringLiteral("587"));
    dialogs->clear();
    form->btnGravDadosClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Cadastrado com Sucesso!")));
    const QString mail = config(QStringLiteral("EMAIL_PASSWORD")).toString();
    EXPECT_TRUE(mail.startsWith(QStringLiteral("sb1:")));
    EXPECT_EQ(SecretBox::Revela(mail), QStringLiteral("segredo"));
}

TEST_F(ConfigSistemaTest, GeneratorAbaixoDaTabelaEhCorrigido)
{
    db.execute(QStringLiteral("CREATE TABLE TESTE_GEN (COD INTEGER NOT NULL PRIMARY KEY)"));
    db.execute(QStringLiteral("CREATE SEQUENCE GEN_TESTE_GEN_ID"));
    db.execute(QStringLiteral("CREATE SEQUENCE GEN_SEM_TABELA_XYZ"));
    db.execute(QStringLiteral("INSERT INTO TESTE_GEN VALUES (7)"));
    db.execute(QStringLiteral("INSERT INTO TESTE_GEN VALUES (100000005)"));   // outside the range: ignored
    db.execute(QStringLiteral("ALTER SEQUENCE GEN_SEM_TABELA_XYZ RESTART WITH 3"));
    // A step of 0 reads the sequence without moving it. The value is kept to prove later that this
    // sequence was left alone.
    const qint64 semTabela = db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_SEM_TABELA_XYZ, 0) FROM RDB$DATABASE")).toLongLong();
    // Blanks around the name are dropped, then the GEN_ prefix and the _ID suffix, which leaves
    // the table name.
    EXPECT_EQ(TfrmConfigSistema::TabelaDoGenerator(QStringLiteral(" GEN_PACIENTES_ID ")), QStringLiteral("PACIENTES"));
    abre();
    form->pgcConfig->setCurrentWidget(form->tbshtGenerator);
    // Calls Generators() at every lookup, so it sees the list as it stands after a correction. An
    // unknown name gives a default row.
    auto acha = [&](const QString& nome) -> TfrmConfigSistema::TLinhaGenerator {
        for (const auto& g : form->Generators())
            if (g.Nome == nome) return g;
        return {};
    };
    EXPECT_EQ(acha(QStringLiteral("GEN_TESTE_GEN_ID")).Generator, 0);
    // The sequence stands at 0 and the highest code in range is 7, so this row differs. A table
    // value of -1 marks a generator without a table.
    EXPECT_EQ(acha(QStringLiteral("GEN_TESTE_GEN_ID")).Tabela, 7);
    EXPECT_EQ(acha(QStringLiteral("GEN_SEM_TABELA_XYZ")).Tabela, -1);

    form->chkGenErro->setChecked(true);
    form->chkGenErroClick();
    // Only the row that differs is listed; the one without a table never is corrected.
    dialogs->answer(mbYes);
    // The answer has to be queued before this call, because the question is asked while the
    // handler runs.
    form->btnGeneratorClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Atualizar Generator GEN_TESTE_GEN_ID ?")));
    EXPECT_FALSE(dialogs->wasShown(QStringLiteral("GEN_SEM_TABELA_XYZ")));
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral(" Generators Atualizados")));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_TESTE_GEN_ID, 0) FROM RDB$DATABASE")).toLongLong(), 7);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_SEM_TABELA_XYZ, 0) FROM RDB$DATABASE")).toLongLong(), semTabela);
    EXPECT_FALSE(acha(QStringLiteral("GEN_TESTE_GEN_ID")).Diferente());
    dialogs->clear();
    // After the correction from 0 to 7 nothing differs, so the second run asks nothing.
    form->btnGeneratorClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Todos generators já estão atualizados")));
}

// The version warning names the version being left; a version set for the
// first time leaves none, and says nothing with a hole in it.
TEST_F(ConfigSistemaTest, VersaoEsusAvisaSoQuandoHaVersaoAnterior)
{
    struct Caso {
        const char* anterior;   // stored before (nullptr: none)
        const char* nova;
        const char* aviso;      // nullptr: no warning
    };
    const Caso casos[] = {
        {nullptr, "3.2", nullptr},
        {"3.2", "3.2", nullptr},
        {"3.0", "3.2", "IMPORTANTE!\r\n\r\nAntes de trocar a versão do e-SUS para 3.2, certifique-se que não há fichas "
                       "pendentes para serem exportadas na versão 3.0."},
    };
    for (const Caso& c : casos) {
        // A null previous version is bound as an empty QVariant, which stores NULL.
        db.execute(QStringLiteral("UPDATE CONFIG SET INTEGRACAO_ESUS = 'S', INTEGRACAO_ESUS_VERSAO_API = ?"),
                   {c.anterior ? QVariant(QString::fromUtf8(c.anterior)) : QVariant()});
        dialogs->clear();
        abre();
        form->cbxVersaoEsus->setCurrentIndex(form->cbxVersaoEsus->findText(QString::fromUtf8(c.nova)));
        // Selecting an index in code does not emit activated, which Qt reserves for a user's
        // choice, so it is emitted here.
        Q_EMIT form->cbxVersaoEsus->activated(form->cbxVersaoEsus->currentIndex());
        form->btnGravarClick();
        // This fragment is what the end of the warning would look like with an empty previous
        // version.
        for (const QString& t : dialogs->texts()) EXPECT_FALSE(t.contains(QStringLiteral("versão ."))) << t.toStdString();
        if (c.aviso)
            EXPECT_TRUE(dialogs->wasShown(QString::fromUtf8(c.aviso))) << dialogs->texts().join(QLatin1Char('|')).toStdString();
        else
            EXPECT_FALSE(dialogs->texts().join(QLatin1Char('|')).contains(QStringLiteral("IMPORTANTE!"))) << c.nova;
        delete form;
    }
}
