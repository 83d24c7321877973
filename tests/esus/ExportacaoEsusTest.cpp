// e-SUS export run: the checks in order, the run's row and the integrator's
// argument list, earlier runs and the re-send reason, the integrator of the
// update folder only when signed, and the inconsistency report.
#include "TestDb.h"

#include "PreviaRelatorio.h"

#include "LocalSettings.h"
#include "ReportPreview.h"
#include "ReportDocument.h"
#include "UAtualizaExecutavel.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UExportacaoEsus.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <sodium.h>

// Drives the export form against a test database and checks what it shows, stores and hands to the
// integrator. The fixture puts a placeholder jar in a temporary program folder and replaces the
// launcher with a function that records the program, its arguments and the number of starts. A
// test opens the form with abre, fills it with periodo and unidade, clicks export and compares the
// records with the dialogs and the CONTROLE_ENVIO_ESUS rows. The launcher and the reason dialog's
// hook are static, so TearDown clears them for the next test. The PrintTo overloads make failed
// comparisons readable.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// Separates the items with " | " so that two argument lists can be compared by eye. Both overloads
// stay in the global namespace, where QString lives, because GoogleTest finds them by
// argument-dependent lookup; inside the anonymous namespace they would be missed.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}'; }

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Shared state of the tests: the open form, the two temporary folders and what the replaced
// launcher recorded. abre comes before periodo and unidade, which use the form unchecked.
class ExportacaoEsusTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        // Checked before the path is used: an invalid temporary folder would send the files below
        // somewhere else.
        ASSERT_TRUE(programa.isValid());
        TdmConexao::SetPastaPrograma(programa.path());
        QDir(programa.path()).mkpath(QStringLiteral("esus"));
        // The content "local" lets the signature test tell this jar from the one in the update
        // folder.
        grava(QDir(programa.path()).filePath(QStringLiteral("esus/Sarvendo-21.jar")), "local");
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmConexao->CodigoUnidade = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("UPDATE CONFIG SET integracao_esus = 'S', integracao_esus_versao_api = '2.1'"));
        // Reopened so that the dataset shows the CONFIG values written above.
        dmGeral->config->Close();
        dmGeral->config->Open();
        // Unit 7 becomes 'UBS 07' with CNES 1000007. The padding to two digits makes name order
        // equal code order up to 40.
        for (int u = 1; u <= 40; ++u)
            db.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (?, ?, 'UNIDADE', ?)"),
                       {u, QStringLiteral("UBS %1").arg(u, 2, 10, QLatin1Char('0')), QString::number(1000000 + u)});
        // Returning true tells the form that the integrator started, though no process runs. The
        // count lets a test notice a second start as well as a missing one.
        TfrmExportacaoEsus::SetIniciaIntegrador([this](const QString& p, const QStringList& a) {
            programaIniciado = p;
            argumentos = a;
            ++inicios;
            return true;
        });
    }
    void TearDown() override
    {
        // The function captured this fixture, so it must not stay registered after the fixture is
        // gone.
        TfrmExportacaoEsus::SetIniciaIntegrador(nullptr);
        TfrmMotivoEsus::AoExibir = nullptr;
        // Destroyed before the base class takes down what the window was opened on.
        form.reset();
        ShellTest::TearDown();
    }
    // Replaces the whole content, since WriteOnly truncates. The file is closed on return, so the
    // caller can read or run it at once.
    static void grava(const QString& arquivo, const QByteArray& dados)
    {
        QFile f(arquivo);
        // A failure ends only this helper; the test is marked failed but its caller goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    // Opens a new window each time, with the old one destroyed first. The signature test relies on
    // this, because the integrator is fetched from the update folder while the form opens.
    TfrmExportacaoEsus* abre()
    {
        form.reset();
        form = std::make_unique<TfrmExportacaoEsus>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    void periodo(const QDate& i, const QDate& f)
    {
        form->dteDataInicio->SetDateValue(i);
        form->dteDataFim->SetDateValue(f);
    }
    // Ticks the unit filter and picks the unit by its item data. The closing check fails the test
    // when the unit is not in the list, instead of leaving another one selected.
    void unidade(int cod)
    {
        form->chkUnidades->setChecked(true);
        for (int i = 0; i < form->cbbUnidade->count(); ++i)
            if (form->cbbUnidade->itemData(i).toInt() == cod) form->cbbUnidade->setCurrentIndex(i);
        ASSERT_EQ(form->cbbUnidade->currentData().toInt(), cod);
    }
    // Gives only the last dialog's text, or an empty string when none was shown, so failure
    // messages can use it either way.
    QString ultimaMensagem() const { return dialogs->shown.isEmpty() ? QString() : dialogs->shown.back().text; }
    // The program folder and the export folder are kept apart; both are deleted with the fixture.
    QTemporaryDir programa, saida;
    std::unique_ptr<TfrmExportacaoEsus> form;
    QString programaIniciado;
    QStringList argumentos;
    int inicios = 0;
};

} // namespace

TEST_F(ExportacaoEsusTest, CitizensAloneNeedNoPeriodAndEveryUnitIsListed)
{
    abre();
    EXPECT_EQ(form->windowTitle(), S("Exportação de dados para e-SUS (Versão 2.1)"));
    form->Caixa(1)->setChecked(true);
    // The trailing slash is deliberate: the argument list below expects the folder without it.
    form->edtDiretorio->setText(saida.path() + QStringLiteral("/"));
    form->btnExportar->click();
    ASSERT_EQ(inicios, 1) << ultimaMensagem().toStdString();
    EXPECT_EQ(programaIniciado, QStringLiteral("java"));
    const QString jar = QDir(programa.path()).filePath(QStringLiteral("esus/Sarvendo-21.jar"));
    // The run's number is assigned during the export, so it is read back rather than assumed.
    const QString id = db.selectValue(QStringLiteral("SELECT ID_CONTROLE FROM CONTROLE_ENVIO_ESUS")).toString();
    const QString banco = dmConexao->SQLConexao.params().database;
    // The integrator reads its arguments by position, so a missing value keeps its place: the host
    // is empty here and each absent date is a single space. Without a chosen unit the last
    // argument is "all".
    EXPECT_EQ(argumentos, (QStringList{"-jar", jar, "1", saida.path(), "", "3050", banco, dmConexao->SQLConexao.params().user,
                                       dmConexao->SQLConexao.params().password, " ", " ", id, "all"}));
    // In SQL a null operand makes the whole concatenation null, so "NNNNN" also shows that none of
    // the five flags is null.
    const QVariantList r = db.select(QStringLiteral("SELECT REENVIO || CIDADAOS || FICHA_CADASTRO_INDIVIDUAL || FICHA_VACINACAO || "
                                                    "FICHA_COMPLEMENTAR, DATA_INICIAL, DATA_FINAL, UPS_S, CONCLUIDO, "
                                                    "VERSAO_API_ESUS_EXPORTACAO FROM CONTROLE_ENVIO_ESUS")).front();
    EXPECT_EQ(r[0].toString(), QStringLiteral("NNNNN"));
    EXPECT_TRUE(r[1].isNull());
    EXPECT_TRUE(r[2].isNull());
    // The row lists the codes of all 40 units, although the integrator was handed only "all".
    EXPECT_EQ(r[3].toString().split(QLatin1Char(',')).size(), 40);
    EXPECT_EQ(r[4].toString(), QStringLiteral("N"));
    EXPECT_EQ(r[5].toString(), QStringLiteral("2.1"));
}

TEST_F(ExportacaoEsusTest, TwoTypesOfOneUnitInThePartsOrder)
{
    abre();
    form->Caixa(2)->setChecked(true);
    form->Caixa(3)->setChecked(true);
    periodo(QDate(2019, 9, 1), QDate(2019, 9, 30));
    unidade(7);
    form->edtDiretorio->setText(saida.path());
    form->btnExportar->click();
    ASSERT_EQ(inicios, 1) << ultimaMensagem().toStdString();
    // Fatal on purpose: the positions read below exist only in a full list of 13.
    ASSERT_EQ(argumentos.size(), 13);
    EXPECT_EQ(argumentos[2], QStringLiteral("2,3"));
    // From index 9 on come the start, the end, the run and the unit. Dates are handed over as
    // day.month.year with dots.
    EXPECT_EQ(argumentos.mid(9), (QStringList{"01.09.2019", "30.09.2019",
                                              db.selectValue(QStringLiteral("SELECT ID_CONTROLE FROM CONTROLE_ENVIO_ESUS")).toString(), "7"}));
    // A login of the installation's own for the integrator is handed over instead.
    TConfigLocal::SetValue(QStringLiteral("usuario_integrador_esus"), QStringLiteral("INTEGRADOR"));
    TConfigLocal::SetValue(QStringLiteral("senha_integrador_esus"), QStringLiteral("s3nha"));
    TConfigLocal::SetValue(QStringLiteral("java_integrador_esus"), QStringLiteral("/opt/jre/bin/java"));
    // Building the list directly shows the new login without a second run; indexes 7 and 8 hold
    // the user and the password.
    EXPECT_EQ(form->ArgumentosIntegrador(5).mid(7, 2), (QStringList{"INTEGRADOR", "s3nha"}));
    const QVariantList r = db.select(QStringLiteral("SELECT FICHA_CADASTRO_INDIVIDUAL || FICHA_CADASTRO_DOMICILIAR || FICHA_ATEND_INDIVIDUAL, "
                                                    "UPS_S FROM CONTROLE_ENVIO_ESUS")).front();
    // Boxes 2 and 3 set the individual and household flags, and the third flag read stays N
    // because its box was not ticked.
    EXPECT_EQ(r[0].toString(), QStringLiteral("SSN"));
    EXPECT_EQ(r[1].toString(), QStringLiteral("7"));
}

TEST_F(ExportacaoEsusTest, TheChecksInOrder)
{
    // The dates are relative because the form compares the end with the current day.
    const QDate hoje = QDate::currentDate();
    struct Caso {
        const char* nome;
        bool tipo;
        QDate inicio, fim;
        int unidade;   // -1 unticked, 0 ticked without a unit
        bool pasta;
        QString mensagem;   // empty: started
    };
    const QString pastaNao = S("O diretório selecionado não existe ou não está acessível.");
    // Each refused case breaks a single rule and keeps the others, so its message points to one
    // check. The end date shows the limit: today is refused, while yesterday, in the last case,
    // starts the run.
    const Caso casos[] = {
        {"nada marcado", false, hoje.addDays(-5), hoje.addDays(-1), -1, true, S("Selecione o tipo de dados que deseja exportar.")},
        {"sem datas", true, QDate(), QDate(), -1, true, S("Informe a data de início e fim.")},
        {"fim antes do início", true, hoje.addDays(-2), hoje.addDays(-3), -1, true, S("A data de fim deve ser após a data de início.")},
        {"fim hoje", true, hoje.addDays(-2), hoje, -1, true, S("A data de fim deve ser anterior a hoje.")},
        {"sem unidade", true, hoje.addDays(-2), hoje.addDays(-1), 0, true, S("Informe a unidade.")},
        {"sem pasta", true, hoje.addDays(-2), hoje.addDays(-1), -1, false, S("Selecione o diretório onde será salvo os arquivos exportados.")},
        {"ontem", true, hoje.addDays(-2), hoje.addDays(-1), 3, true, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre();
        // The counter belongs to the fixture, so it would otherwise carry over from the case
        // before.
        inicios = 0;
        form->Caixa(6)->setChecked(c.tipo);
        periodo(c.inicio, c.fim);
        // With -1 the filter stays untouched, with 0 it is ticked and no unit is chosen, and with
        // 3 unit 3 is selected.
        if (c.unidade >= 0) {
            form->chkUnidades->setChecked(true);
            if (c.unidade > 0) unidade(c.unidade);
        }
        form->edtDiretorio->setText(c.pasta ? saida.path() : QString());
        // Cleared just before the click, so that only messages of the export itself are compared.
        dialogs->clear();
        form->btnExportar->click();
        EXPECT_EQ(inicios, c.mensagem.isEmpty() ? 1 : 0);
        if (!c.mensagem.isEmpty()) EXPECT_EQ(ultimaMensagem(), c.mensagem);
    }
    // Uses the form of the last case, which was complete enough to start, so the folder is the
    // only thing left to refuse.
    form->edtDiretorio->setText(saida.path() + QStringLiteral("/nao/existe"));
    dialogs->clear();
    form->btnExportar->click();
    EXPECT_EQ(ultimaMensagem(), pastaNao);
}

TEST_F(ExportacaoEsusTest, AnEarlierCompletedRunAsksAndWantsAReasonOfTwoWords)
{
    // The earlier run covers 1 to 30 September for units 5 and 7, individual sheets only, and is
    // concluded. The new one, 15 September to 15 October for unit 7, overlaps it without being
    // equal in period or units.
    db.execute(QStringLiteral(
        "INSERT INTO CONTROLE_ENVIO_ESUS (ID_CONTROLE, DATA_INICIAL, DATA_FINAL, REENVIO, CIDADAOS, FICHA_CADASTRO_INDIVIDUAL, "
        "FICHA_CADASTRO_DOMICILIAR, FICHA_ATEND_INDIVIDUAL, FICHA_ATEND_ODONTO_INDIVIDUAL, FICHA_ATIVIDADE_COLETIVA, FICHA_PROCEDIMENTOS, "
        "FICHA_VISITA_DOMICILIAR, FICHA_ATENDIMENTO_DOMICILIAR, FICHA_AVALIACAO_ELEGIBILIDADE, FICHA_CONSUMO_ALIMENTAR, FICHA_COMPLEMENTAR, "
        "FICHA_VACINACAO, UPS_S, CONCLUIDO) VALUES (900, '2019-09-01', '2019-09-30', 'N', 'N', 'S', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', "
        "'N', 'N', 'N', '5,7', 'S')"));
    abre();
    form->Caixa(2)->setChecked(true);
    periodo(QDate(2019, 9, 15), QDate(2019, 10, 15));
    unidade(7);
    form->edtDiretorio->setText(saida.path());
    // The answer and the hook are set before the click, because the question and the reason dialog
    // both come up during it.
    dialogs->answer(mbYes);
    TfrmMotivoEsus::AoExibir = [](TfrmMotivoEsus& d) {
        // These are two words but only nine characters, so the length is what refuses them.
        d.mmMotivo->setPlainText(QStringLiteral("nove car."));
        d.btnGravar->click();   // refused: the dialog stays, then is cancelled
    };
    form->btnExportar->click();
    // The question quotes the earlier run's period, not the one typed into the form.
    EXPECT_TRUE(dialogs->wasShown(S("No período informado de 01/09/2019 ate 30/09/2019 já foram exportadas as fichas relacionadas abaixo:\r\n"
                                    " - Ficha de Cadastro Individual\r\n")));
    EXPECT_TRUE(dialogs->wasShown(S("Motivo deve ter mais de 10 caracteres e no minimo 2 palavras.")));
    EXPECT_EQ(inicios, 0);
    // The row count still being 1 shows that a cancelled reason stores no run.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM CONTROLE_ENVIO_ESUS")).toInt(), 1);
    // The first answer was used up by the first click, so the question needs another.
    dialogs->answer(mbYes);
    TfrmMotivoEsus::AoExibir = [](TfrmMotivoEsus& d) {
        d.mmMotivo->setPlainText(QStringLiteral("corrigidos os cadastros"));
        d.btnGravar->click();
    };
    form->btnExportar->click();
    EXPECT_EQ(inicios, 1);
    const QVariantList r = db.select(QStringLiteral("SELECT REENVIO, MOTIVO_REEMICAO FROM CONTROLE_ENVIO_ESUS WHERE ID_CONTROLE <> 900")).front();
    EXPECT_EQ(r[0].toString(), QStringLiteral("S"));
    // Trimmed because the reason is stored with a line break at its end.
    EXPECT_EQ(r[1].toString().trimmed(), QStringLiteral("corrigidos os cadastros"));
    // Another unit's earlier run does not count.
    inicios = 0;
    // Unit 9 is not in '5,7'. No answer is scripted here, so a question would fail the test
    // through onUnscripted.
    unidade(9);
    form->btnExportar->click();
    EXPECT_EQ(inicios, 1);
}

// A re-send's reason as long as the memo takes is told it is too long for
// its column (not too short), and no run starts; one that fills the column
// exactly is stored whole.
TEST_F(ExportacaoEsusTest, AReasonTooLongForItsColumnSaysSoAndOneThatFitsIsStoredWhole)
{
    db.execute(QStringLiteral(
        "INSERT INTO CONTROLE_ENVIO_ESUS (ID_CONTROLE, DATA_INICIAL, DATA_FINAL, REENVIO, CIDADAOS, FICHA_CADASTRO_INDIVIDUAL, "
        "FICHA_CADASTRO_DOMICILIAR, FICHA_ATEND_INDIVIDUAL, FICHA_ATEND_ODONTO_INDIVIDUAL, FICHA_ATIVIDADE_COLETIVA, FICHA_PROCEDIMENTOS, "
        "FICHA_VISITA_DOMICILIAR, FICHA_ATENDIMENTO_DOMICILIAR, FICHA_AVALIACAO_ELEGIBILIDADE, FICHA_CONSUMO_ALIMENTAR, FICHA_COMPLEMENTAR, "
        "FICHA_VACINACAO, UPS_S, CONCLUIDO) VALUES (900, '2019-09-01', '2019-09-30', 'N', 'N', 'S', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', "
        "'N', 'N', 'N', '5,7', 'S')"));
    abre();
    form->Caixa(2)->setChecked(true);
    periodo(QDate(2019, 9, 15), QDate(2019, 10, 15));
    unidade(7);
    form->edtDiretorio->setText(saida.path());
    // Static so that the hooks below can use it without capturing anything. The first part has 14
    // characters, and 14 + 1986 = 2000.
    static const QString longo = QStringLiteral("duas palavras ") + QString(1986, QLatin1Char('x'));   // 2000 typed
    dialogs->answer(mbYes);
    TfrmMotivoEsus::AoExibir = [](TfrmMotivoEsus& d) {
        // The memo drops the three extra letters, and the stored line break adds two characters to
        // the 2000 kept, which gives the 2002 in the message.
        d.mmMotivo->setPlainText(longo + QStringLiteral("yyy"));   // the memo stops at 2000
        d.btnGravar->click();
    };
    form->btnExportar->click();
    EXPECT_TRUE(dialogs->wasShown(S("O motivo deve ter no máximo 2000 caracteres, contando as quebras de linha; o informado tem 2002.")));
    EXPECT_FALSE(dialogs->wasShown(S("Motivo deve ter mais de 10 caracteres e no minimo 2 palavras.")));
    EXPECT_EQ(inicios, 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM CONTROLE_ENVIO_ESUS")).toInt(), 1);
    dialogs->answer(mbYes);
    TfrmMotivoEsus::AoExibir = [](TfrmMotivoEsus& d) {
        // 1998 characters and the line break of two fill the 2000 exactly.
        d.mmMotivo->setPlainText(longo.left(1998));
        d.btnGravar->click();
    };
    form->btnExportar->click();
    EXPECT_EQ(inicios, 1);
    const QString guardado =
        db.selectValue(QStringLiteral("SELECT MOTIVO_REEMICAO FROM CONTROLE_ENVIO_ESUS WHERE ID_CONTROLE <> 900")).toString();
    EXPECT_EQ(guardado.size(), 2000);
    // Compares the text as well as the size, so a reason cut or padded to the right length would
    // still fail.
    EXPECT_EQ(guardado, longo.left(1998) + QStringLiteral("\r\n"));
}

TEST_F(ExportacaoEsusTest, AnUpdateFolderIntegratorReplacesTheLocalOneOnlyWhenSigned)
{
    // The key pair is made for this run, and its public half is stored as base64 in the setting
    // that holds the verification key. The secret half stays here to sign with.
    std::vector<unsigned char> pk(crypto_sign_PUBLICKEYBYTES), sk(crypto_sign_SECRETKEYBYTES);
    // The libsodium library has to be initialised before its other functions are used; a negative
    // result means it failed.
    ASSERT_GE(sodium_init(), 0);
    crypto_sign_keypair(pk.data(), sk.data());
    TConfigLocal::SetValue(TAtualizaExecutavel::ChaveConfig(),
                           QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(pk.data()), int(pk.size())).toBase64()));
    QTemporaryDir atualizacao;
    QDir(atualizacao.path()).mkpath(QStringLiteral("esus"));
    const QString remoto = QDir(atualizacao.path()).filePath(QStringLiteral("esus/Sarvendo-21.jar"));
    const QString local = QDir(programa.path()).filePath(QStringLiteral("esus/Sarvendo-21.jar"));
    grava(remoto, "novo integrador");
    {
        // ReadWrite keeps the content "local", which WriteOnly would empty. The file has to be
        // open for its time to be set.
        QFile antigo(local);
        ASSERT_TRUE(antigo.open(QIODevice::ReadWrite));
        // Two days back makes the local jar older than the one just written to the update folder.
        antigo.setFileTime(TestDb::horaDoDisco(programa.path()).addDays(-2), QFileDevice::FileModificationTime);
    }
    db.execute(QStringLiteral("UPDATE CONFIG SET ATLZ_ATIVO = 'S', ATUALIZADOR = ?"), {atualizacao.path()});
    dmGeral->config->Close();
    dmGeral->config->Open();
    // Signs the bytes and returns the signature as base64. The length output is null because a
    // detached signature fills the crypto_sign_BYTES reserved. The signed message is built from
    // the version and the jar's content, and the signature file holds the version on its first
    // line and this text on its second.
    auto assina = [&](const QByteArray& dados) {
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr, reinterpret_cast<const unsigned char*>(dados.constData()),
                             quint64(dados.size()), sk.data());
        return sig.toBase64();
    };
    // Signed for other bytes: neither copied nor run, with the reason.
    grava(remoto + QStringLiteral(".assinatura"), "1.0\n" + assina(TAtualizaExecutavel::MensagemPasta(QStringLiteral("1.0"), "outro")) + "\n");
    // Opening the form is enough to attempt the copy; no export is clicked.
    abre();
    // The two sentences on their own lines.
    EXPECT_TRUE(dialogs->wasShown(S("Não foi possível copiar o programa integrador da pasta de atualização do sistema.\r\nA assinatura")))
        << dialogs->texts().join(S("|")).toStdString();
    EXPECT_FALSE(dialogs->wasShown(S("sistema.A assinatura")));
    QFile l(local);
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    // The refused jar must leave the local content untouched.
    EXPECT_EQ(l.readAll(), QByteArray("local"));
    // The same QFile is opened again after the second attempt, and opening one that is still open
    // fails.
    l.close();
    // Signed right: it replaces the local one.
    grava(remoto + QStringLiteral(".assinatura"),
          "1.0\n" + assina(TAtualizaExecutavel::MensagemPasta(QStringLiteral("1.0"), "novo integrador")) + "\n");
    // The refusal from the first opening would otherwise still be found by the check below.
    dialogs->clear();
    abre();
    EXPECT_FALSE(dialogs->wasShown(S("Não foi possível copiar")));
    ASSERT_TRUE(l.open(QIODevice::ReadOnly));
    EXPECT_EQ(l.readAll(), QByteArray("novo integrador"));
}

TEST_F(ExportacaoEsusTest, TheInconsistencyReportListsASheetWithoutItsUuid)
{
    const QDate ontem = QDate::currentDate().addDays(-1);
    abre();
    form->Caixa(12)->setChecked(true);
    periodo(ontem.addDays(-10), ontem);
    // With no sheet in the table, the form answers with a message instead of a report.
    form->btnRelatorio->click();
    EXPECT_EQ(ultimaMensagem(), S("Nenhuma inconsistência identificada!"));
    db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'PAULA', 'S')"));
    // The insert names no UUID column, which is the inconsistency to be listed. The ? inside each
    // fragment receives yesterday's date, the last day of the period chosen above.
    for (const char* ficha : {"31, ?, 1, 50, '223505', 'ANA SOUZA'", "32, ?, 1, 50, '223505', 'BIA SOUZA'"})
        db.execute(QStringLiteral("INSERT INTO MARCADORES_CONSUMO_ALIMENT (COD, DATA_FICHA, COD_UNIDADE, COD_PROFISSIONAL, COD_CBO, "
                                  "NOME_COMPLETO, DATA_NASCIMENTO, SEXO_CIDADAO, COD_LOCAL_ATENDIMENTO) VALUES (")
                       + QLatin1String(ficha) + QStringLiteral(", '2000-01-01', 'F', 1)"),
                   {ontem});
    // Created only now, so that it receives the second report and nothing from the first click.
    Previa previa;
    form->btnRelatorio->click();
    // Fatal because the text is read from the first document, which must exist.
    ASSERT_EQ(previa.docs.size(), 1);
    const QString texto = previa.docs.front()->text();
    EXPECT_TRUE(texto.contains(S("FICHAS DE MARCADORES DE CONSUMO ALIMENTAR"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("31"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("UUID da ficha"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("Quantidade Total de Fichas de Marcadores de Consumo Alimentar com inconsistência: "))) << texto.toStdString();
    // The section's footer counts its two sheets.
    EXPECT_TRUE(texto.contains(S("Quantidade Total de Fichas de Marcadores de Consumo Alimentar com inconsistência:  | 2")))
        << texto.toStdString();
}

TEST_F(ExportacaoEsusTest, TheReasonIsCheckedAtTheLengthItIsStoredWith)
{
    struct Caso {
        QString memo;
        const char* mensagem;   // "" accepted
    };
    const char* curto = "Motivo deve ter mais de 10 caracteres e no minimo 2 palavras.";
    const QString linha = QString(98, QLatin1Char('a')) + QLatin1Char(' ');   // 99 characters
    QString dezenove, vinte;
    for (int i = 0; i < 19; ++i) dezenove += linha + QLatin1Char('\n');   // stored with a line break of two: 1918
    vinte = dezenove + linha;                                              // 1980 typed, 2019 stored
    // The memo's whole 2000 characters on one line: 2002 stored.
    const QString cheio = QStringLiteral("duas palavras ") + QString(1986, QLatin1Char('x'));
    // 1998 on one line: 2000 stored, the column's width.
    const QString justo = cheio.left(1998);
    // The short cases separate the two rules: 17 letters without a space fail on the word count,
    // while "duas palavras" passes with 13 characters and two words. At the other end 1998 + 2 =
    // 2000 passes and 2000 + 2 = 2002 does not.
    const Caso casos[] = {{QStringLiteral("nove car."), curto},
                          {QStringLiteral("umapalavrasomente"), curto},
                          {QStringLiteral("duas palavras"), ""},
                          {dezenove, ""},
                          {justo, ""},
                          {vinte, "O motivo deve ter no máximo 2000 caracteres, contando as quebras de linha; o informado tem 2019."},
                          {cheio, "O motivo deve ter no máximo 2000 caracteres, contando as quebras de linha; o informado tem 2002."}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.memo.size());
        TfrmMotivoEsus d;
        d.mmMotivo->setPlainText(c.memo);
        // Makes sure the memo kept the text whole; a text cut on entry would be judged at another
        // length than the case intends.
        ASSERT_EQ(d.mmMotivo->toPlainText(), c.memo);
        dialogs->clear();
        // Called directly, without showing the dialog. A QDialog's result is Rejected until it is
        // accepted, so a refusal leaves it as it was.
        d.ConfirmaMotivo();
        EXPECT_EQ(d.result() == QDialog::Accepted, !*c.mensagem);
        // Compares the whole list, so a second message would fail as well as a wrong one.
        if (*c.mensagem) EXPECT_EQ(dialogs->texts(), QStringList{S(c.mensagem)});
        else EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    }
}

// The integrator that cannot be found is named with its folder; one that
// fails (a jar that does not run) says why on the screen, and its run is
// kept as not concluded with what the integrator said; one that ends well
// leaves its run as the integrator wrote it.
TEST_F(ExportacaoEsusTest, AFailedIntegratorSaysWhyAndItsRunIsNotConcluded)
{
    // An error dialog is expected in this test, so the fixture's rule that unscripted dialogs fail
    // is lifted.
    dialogs->onUnscripted = [](const TDialogRequest&) {};
    const QString java = QDir(programa.path()).filePath(QStringLiteral("java-falso"));
    struct Caso {
        const char* nome;
        const char* script;
        QString mensagem;   // empty: nothing shown
    };
    // The failing script writes to its error output and exits with 1; the message is expected to
    // carry both the code and that text.
    const Caso casos[] = {
        {"jar que não roda", "#!/bin/sh\necho 'Error: Invalid or corrupt jarfile' >&2\nexit 1\n",
         S("O programa integrador terminou com erro (código 1). A exportação não foi concluída.\r\n\r\nError: Invalid or corrupt jarfile")},
        {"integrador bom", "#!/bin/sh\nexit 0\n", QString()},
    };
    // Takes out the recording function so that a real process starts. The start counter is
    // therefore of no use in this test.
    TfrmExportacaoEsus::SetIniciaIntegrador(nullptr);
    TConfigLocal::SetValue(QStringLiteral("java_integrador_esus"), java);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both cases write their script to the same path, which the setting already names. The
        // permission is set afterwards, because a newly created file is not executable.
        grava(java, c.script);
        QFile::setPermissions(java, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        abre();
        form->Caixa(1)->setChecked(true);
        form->edtDiretorio->setText(saida.path());
        dialogs->shown.clear();
        form->btnExportar->click();
        // A QPointer turns null if the process object is deleted, so a stale pointer would be
        // noticed.
        QPointer<QProcess> p = TfrmExportacaoEsus::ProcessoIntegrador();
        ASSERT_FALSE(p.isNull());
        // A short script may have ended already, so the wait, of at most 60 seconds, applies only
        // while it runs.
        if (p->state() != QProcess::NotRunning) p->waitForFinished(60000);
        // Lets events still queued after the process ended be handled before the dialogs and the
        // row are read.
        QCoreApplication::processEvents();
        // Each case adds a run, and the descending order puts the newest first.
        const QVariantList r = db.select(QStringLiteral("SELECT CONCLUIDO, LOG_INTEGRADOR FROM CONTROLE_ENVIO_ESUS "
                                                        "ORDER BY ID_CONTROLE DESC")).front();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(dialogs->shown.isEmpty()) << ultimaMensagem().toStdString();
            // A clean exit writes nothing to the log column.
            EXPECT_TRUE(r[1].isNull());
        } else {
            EXPECT_EQ(ultimaMensagem(), c.mensagem);
            EXPECT_EQ(r[0].toString(), QStringLiteral("N"));
            EXPECT_TRUE(r[1].toString().contains(S("Invalid or corrupt jarfile"))) << r[1].toString().toStdString();
        }
    }
    // Not found: which file, and where.
    QFile::remove(QDir(programa.path()).filePath(QStringLiteral("esus/Sarvendo-21.jar")));
    dialogs->shown.clear();
    // The window of the last case still has its type and folder set, so the removed jar is all
    // that is missing. This also shows that the jar is looked for at the click and not only on
    // opening.
    form->btnExportar->click();
    // The folder is shown with the platform's own separators, so the expected text converts it the
    // same way.
    EXPECT_EQ(ultimaMensagem(), S("Programa integrador não localizado! \r\nArquivo procurado: Sarvendo-21.jar\r\nNa pasta: ")
                                    + QDir::toNativeSeparators(QDir(programa.path()).filePath(QStringLiteral("esus")))
                                    + S("\r\nPor favor entre em contato com o suporte técnico."));
}
