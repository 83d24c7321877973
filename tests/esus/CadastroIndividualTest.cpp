// Individual registration sheet: the check with its texts, the save with
// codes, UUID and audit, the patient link and write-back, update sheets and
// their lock, and a save the database refuses.
#include "TestDb.h"

#include "UCadastroIndividual.h"
#include "UControlesEsus.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Drives the individual registration window through its own controls against a database, then
// checks the stored rows, the dialogs raised and the state the window is left in. The base fixture
// seeds one unit, one professional and the settings; a test adds its own rows, opens the window
// with abre(), fills a sheet through the helpers and clicks btnGravar. Results are read back with
// SQL and from the dialog log, which keeps growing until cleared. The second fixture adds five
// saved sheets to check navigation, searches and deletions. The PrintTo overloads sit in the
// global namespace, beside the Qt string types, so that failed comparisons print readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}'; }

namespace {

// Passes the card's modulus 11 check: the fifteen digits are weighted 15 down to 1, so 7×15 + 5×1
// = 110, which divides by 11. Changing one digit normally breaks it.
const QString kCnsValido = QStringLiteral("700000000000005");

// Common ground for the sheet tests: a logged-in user ANA on unit 1 and professional 50, who works
// there under CBO 515105. Tests that need other rights, limits or occupations write them over this
// base before opening the window.
class CadastroIndividualTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base fixture has to come first, since the modules, the database and the dialog log
        // used below are reached through it.
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmConexao->CodigoUnidade = QStringLiteral("1");
        dmConexao->NomeUsuario = QStringLiteral("ANA");
        dmConexao->CNESUnidade = QStringLiteral("1234567");
        // A dialog that reaches this hook fails the test, so a question that a test expects has to
        // be answered in advance with dialogs->answer().
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        for (const char* s : {"INSERT INTO UPS (COD, NFAN, CODCNES) VALUES (1, 'UBS CENTRO', '1234567')",
                              "INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('515105', 'AGENTE COMUNITARIO', 'S')",
                              "INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('225125', 'MEDICO', 'S')",
                              "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'PAULA AGENTE', 'S')",
                              "INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (50, 1, 1, '515105', 'S')",
                              "INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (10, 'CAPITAL')",
                              "UPDATE CONFIG SET integracao_esus_versao_api = '2.0'"})
            db.execute(QLatin1String(s));
        // Wide enough for the sheets that some tests date 20 days back; the date limit test
        // narrows it to 5.
        dias(30);
    }
    void TearDown() override
    {
        // The window goes before the base fixture tears down what it was built on.
        form.reset();
        ShellTest::TearDown();
    }
    // Sets how many days back a sheet may be dated. The old row is deleted first, so a test can
    // call this again after SetUp without leaving two rows for the same parameter.
    void dias(int n)
    {
        db.execute(QStringLiteral("DELETE FROM CONFIG_AUX WHERE CAMPO = 'Lcto_Retroat_FchEsus'"));
        db.execute(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, DIAS) VALUES (900, 'Lcto_Retroat_FchEsus', 'D', ?)"), {n});
    }
    // Opens a fresh window and returns a pointer that the fixture still owns. A second call
    // destroys the previous window, so pointers from an earlier call must be replaced, as in f =
    // abre().
    TfrmCadastroIndividual* abre()
    {
        form.reset();
        // Repeated at each opening, after the test has written its version and occupation rows, so
        // the window is built on the current ones.
        dmConexao->AbreCboEsus();
        form = std::make_unique<TfrmCadastroIndividual>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        // Keyboard focus is given only inside the active window, and the key tests depend on it.
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // The clerk types a sheet's code: the window moves to it.
    void vaiPara(TfrmCadastroIndividual* f, int cod)
    {
        // The ASSERT lines below leave this helper alone, not the calling test, which goes on
        // after a failed move.
        f->PesquisaFicha(QString::number(cod));
        ASSERT_EQ(f->cdsFicha->State(), TDataSetState::dsBrowse);
        ASSERT_EQ(f->cdsFicha->Value(QStringLiteral("COD")).toInt(), cod);
    }
    void escolheProfissional(TfrmCadastroIndividual* f, int indice = 0)
    {
        // Setting the index from code does not emit activated(), which Qt keeps for a choice by
        // the user, so the signal is sent by hand to run the window's reaction to a choice.
        f->dblkcbbProfissional->setCurrentIndex(indice);
        Q_EMIT f->dblkcbbProfissional->activated(indice);
    }
    // Imitates typing: setText() alone emits no textEdited(), so the signal follows by hand. It
    // works on the fixture's current window and on fields whose control is a line edit; another
    // control fails the assertion.
    void digita(const QString& campo, const QString& texto)
    {
        auto* e = qobject_cast<QLineEdit*>(form->Controle(campo));
        ASSERT_TRUE(e) << campo.toStdString();
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    void valor(const char* campo, const QVariant& v)
    {
        // A saved sheet being browsed has to enter edit state before a field can be set. A new
        // sheet is already in insert state and is left as it is.
        if (form->cdsFicha->State() == TDataSetState::dsBrowse) form->cdsFicha->Edit();
        form->cdsFicha->SetValue(QLatin1String(campo), v);
    }
    // A sheet that passes the whole check.
    void preencheValida(TfrmCadastroIndividual* f)
    {
        escolheProfissional(f);
        digita(QStringLiteral("NOME_COMPLETO"), QStringLiteral("MARIA DA SILVA"));
        digita(QStringLiteral("NOME_COMPLETO_MAE"), QStringLiteral("JOANA DA SILVA"));
        // Stands in for the father's name, which is left empty.
        valor("NOME_COMPLETO_PAI_DESCONHECIDO", QStringLiteral("S"));
        valor("DATA_NASCIMENTO", QDate::currentDate().addYears(-30));
        static_cast<TDBGrupoOpcoes*>(f->Controle(QStringLiteral("SEXO_CIDADAO")))->Escolhe(QStringLiteral("F"));
        static_cast<TDBGrupoOpcoes*>(f->Controle(QStringLiteral("RACA_COR")))->Escolhe(1);
        static_cast<TDBGrupoOpcoes*>(f->Controle(QStringLiteral("NACIONALIDADE")))->Escolhe(1);
        valor("COD_MUNICIPIO_NASC", 10);
        for (const char* c : {"FREQUENTA_ESCOLA_CRECHE", "TEM_ALGUMA_DEFICIENCIA", "SITUACAO_RUA"}) valor(c, QStringLiteral("N"));
    }
    // The listed errors of the last check ("" when none was shown).
    QStringList listados() const
    {
        for (int i = dialogs->shown.size() - 1; i >= 0; --i)
            if (dialogs->shown[i].text.startsWith(QStringLiteral("Verifique as informações abaixo: ")))
                return dialogs->shown[i].text.section(QStringLiteral("\r\n\r\n"), 1).split(QStringLiteral("\r\n"));
        return {};
    }
    int fichas() { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM CADASTRO_INDIVIDUAL")).toInt(); }
    // Owns the open window; digita() and valor() act on it whatever pointer the test holds.
    std::unique_ptr<TfrmCadastroIndividual> form;
};

} // namespace

TEST_F(CadastroIndividualTest, AValidSheetSavesWithItsCodeUuidAndAuditThenABlankSheetFollows)
{
    TfrmCadastroIndividual* f = abre();
    // The number is shown before anything is saved, as a forecast of the code the sheet should
    // get.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    preencheValida(f);
    f->btnGravar->click();
    EXPECT_TRUE(listados().isEmpty()) << listados().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(fichas(), 1);
    const QVariantList r = db.select(QStringLiteral("SELECT COD, UUID_FICHA, SYS_USR_INS, SYS_DTT_INS, COD_CBO, COD_UNIDADE, "
                                                    "FICHA_DE_ATUALIZACAO, DEFICIENCIA_VISUAL FROM CADASTRO_INDIVIDUAL")).front();
    EXPECT_EQ(r[0].toLongLong(), 1);
    // Seven digits of the unit's CNES and a hyphen make 8 characters, and a UUID in its hyphenated
    // text form adds 36, which gives 44.
    EXPECT_EQ(r[1].toString().size(), 44);
    EXPECT_TRUE(r[1].toString().startsWith(QStringLiteral("1234567-")));
    EXPECT_EQ(r[2].toString(), QStringLiteral("ANA"));
    EXPECT_TRUE(r[3].toDateTime().isValid());
    EXPECT_EQ(r[4].toString(), QStringLiteral("515105"));
    EXPECT_EQ(r[5].toInt(), 1);
    EXPECT_EQ(r[6].toString(), QStringLiteral("N"));
    // Nothing filled this field in: an unanswered disability is stored as N here, not as null.
    EXPECT_EQ(r[7].toString(), QStringLiteral("N"));
    // The sheet got the code it had been showing, so there is nothing to tell the clerk.
    EXPECT_FALSE(dialogs->wasShown(QStringLiteral("foi gerado com o código")));
    EXPECT_EQ(f->cdsFicha->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));

    // A code taken meanwhile by another workstation: the save tells the real one.
    db.execute(QStringLiteral("SELECT GEN_ID(GEN_CADASTRO_INDIVIDUAL, 1) FROM RDB$DATABASE"));
    // The window still shows 2, but the generator has just given 2 away. The save therefore draws
    // 3, and because that differs from the number shown the message appears.
    preencheValida(f);
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Cadastro individual foi gerado com o código 3."));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT MAX(COD) FROM CADASTRO_INDIVIDUAL")).toInt(), 3);
}

// A Cartão SUS or social name typed and then emptied is stored as no value.
TEST_F(CadastroIndividualTest, EmptiedCardAndSocialNameAreStoredAsNull)
{
    TfrmCadastroIndividual* f = abre();
    preencheValida(f);
    // Typing and then clearing leaves the field touched with empty text, which is not the same
    // path as a field never visited. The lone 7 is no valid card either, so the empty list below
    // also shows that it did not linger.
    for (const char* c : {"CNS_CIDADAO", "NOME_SOCIAL"}) {
        digita(QLatin1String(c), QStringLiteral("7"));
        digita(QLatin1String(c), QString());
    }
    f->btnGravar->click();
    EXPECT_TRUE(listados().isEmpty()) << listados().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(fichas(), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM CADASTRO_INDIVIDUAL WHERE CNS_CIDADAO IS NULL AND NOME_SOCIAL IS NULL"))
                  .toInt(),
              1);
    // The name must come through untouched, so the conversion to null has not spread to a filled
    // field.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME_COMPLETO FROM CADASTRO_INDIVIDUAL")).toString(), QStringLiteral("MARIA DA SILVA"));
}

TEST_F(CadastroIndividualTest, SheetDateAndBirthDateLimits)
{
    // Set before the window opens, so the edge cases are 5 days back, still accepted, and 6 days
    // back, refused.
    dias(5);
    const QDate hoje = QDate::currentDate();
    struct Caso {
        QDate data;
        QDate nascimento;
        QString erro;   // empty: saved
    };
    // The oldest birth date accepted: this day passes and the day before it is listed, with this
    // date written in the message.
    const QDate limite = hoje.addYears(-129);
    const Caso casos[] = {
        {hoje, hoje.addYears(-30), {}},
        {hoje.addDays(1), hoje.addYears(-30), QStringLiteral("Data do cadastro não pode ser posterior a data atual")},
        {hoje.addDays(-5), hoje.addYears(-30), {}},
        {hoje.addDays(-6), hoje.addYears(-30), QStringLiteral("Data da ficha não pode ser anterior a 5 dias da data atual ")},
        {hoje, limite, {}},
        {hoje, limite.addDays(-1), QStringLiteral("Data de nascimento não pode ser anterior a ") + limite.toString(QStringLiteral("dd/MM/yyyy"))},
        {hoje, hoje.addDays(1), QStringLiteral("Data de nascimento não pode ser posterior a data de atendimento")},
        {QDate(), hoje.addYears(-30), QStringLiteral("Informe a data do cadastro")},   // no birth-date limit without a date
    };
    TfrmCadastroIndividual* f = abre();
    int salvas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data.toString().toStdString() + " " + c.nascimento.toString().toStdString());
        dialogs->clear();
        // Throws away what a refused case left typed and starts from a blank sheet, so one case
        // cannot leak into the next.
        f->CancelaEdicao(true);
        preencheValida(f);
        // Both dates go in after the valid filling, which sets a birth date of its own. With the
        // rest valid, the date under test is the one thing that can be listed.
        valor("DATA_FICHA", c.data);
        valor("DATA_NASCIMENTO", c.nascimento);
        f->btnGravar->click();
        if (c.erro.isEmpty()) {
            EXPECT_TRUE(listados().isEmpty()) << listados().join(QLatin1Char('|')).toStdString();
            ++salvas;
        } else {
            // Compares the whole list, so an extra error fails the case as well as a missing one.
            EXPECT_EQ(listados(), QStringList{QStringLiteral(" - ") + c.erro});
        }
        // Checked after refusals too: the running count shows that a refused sheet left no row
        // behind.
        EXPECT_EQ(fichas(), salvas);
    }

    // A saved sheet is measured from its insertion.
    db.execute(QStringLiteral("UPDATE CADASTRO_INDIVIDUAL SET DATA_FICHA = ?, NOME_COMPLETO = 'ZULMIRA DA SILVA' WHERE COD = 1"),
               {hoje.addDays(-20)});
    // Switched off just for the update that backdates SYS_DTT_INS, and on again before the window
    // saves the sheet.
    db.execute(QStringLiteral("ALTER TRIGGER TG_CADASTRO_INDIVIDUAL_BIU INACTIVE"));
    db.execute(QStringLiteral("UPDATE CADASTRO_INDIVIDUAL SET SYS_DTT_INS = ? WHERE COD = 1"), {QDateTime(hoje.addDays(-18), QTime(9, 0))});
    db.execute(QStringLiteral("ALTER TRIGGER TG_CADASTRO_INDIVIDUAL_BIU ACTIVE"));
    f = abre();
    vaiPara(f, 1);
    dialogs->clear();
    // The sheet is dated 20 days back, far beyond 5 days from today, yet passes: it was inserted
    // 18 days back, so dates down to 18 + 5 = 23 days back are accepted.
    valor("NOME_SOCIAL", QStringLiteral("ZU"));
    f->btnGravar->click();
    EXPECT_TRUE(listados().isEmpty()) << listados().join(QLatin1Char('|')).toStdString();
    vaiPara(f, 1);
    // One day beyond the 23 allowed, so it is refused, and the message quotes the insertion date
    // instead of today's.
    valor("DATA_FICHA", hoje.addDays(-24));
    f->btnGravar->click();
    EXPECT_EQ(listados(), QStringList{QStringLiteral(" - Data da ficha não pode ser anterior 5 dias do lançamento ( ")
                                      + hoje.addDays(-18).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" )")});
    // The earlier, accepted change of the social name recorded who altered the sheet.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT SYS_USR_ALT FROM CADASTRO_INDIVIDUAL WHERE COD = 1")).toString(), QStringLiteral("ANA"));
}

TEST_F(CadastroIndividualTest, TheNameFormatIsToldOnlyWhenNothingElseIsListed)
{
    TfrmCadastroIndividual* f = abre();
    preencheValida(f);
    digita(QStringLiteral("NOME_COMPLETO"), QStringLiteral("MARIA"));
    // Clears the sex, so the sheet now has two faults: a one-word name and a missing answer. The
    // list must show the missing answer alone.
    static_cast<TDBGrupoOpcoes*>(f->Controle(QStringLiteral("SEXO_CIDADAO")))->Escolhe(QVariant());
    f->btnGravar->click();
    EXPECT_EQ(listados(), QStringList{QStringLiteral(" - Informe o sexo do cidadão")});
    static_cast<TDBGrupoOpcoes*>(f->Controle(QStringLiteral("SEXO_CIDADAO")))->Escolhe(QStringLiteral("F"));
    f->btnGravar->click();
    // With the sex given, the name format is the one fault left. Its text takes five lines, the
    // heading and four more, which is why the size is 5 for a single error.
    ASSERT_EQ(listados().size(), 5);
    EXPECT_EQ(listados().front(), QStringLiteral(" - O nome do cidadão informado está em um formato inválido! "));
    digita(QStringLiteral("NOME_COMPLETO"), QStringLiteral("MARIA SOUZA"));
    // The citizen's name is now acceptable, so the check reaches the mother's name and refuses it
    // for its format.
    digita(QStringLiteral("NOME_COMPLETO_MAE"), QStringLiteral("JOANA S. SOUZA"));
    f->btnGravar->click();
    EXPECT_EQ(listados().front(), QStringLiteral(" - O nome completo da mãe informado está em um formato inválido! "));
    EXPECT_EQ(fichas(), 0);
}

// The occupation table restricts the sheet under version 2.1 once it holds a row for this kind of
// sheet. With no rows nobody is restricted, and under 2.0 the same kind of row has no effect.
TEST_F(CadastroIndividualTest, TheOccupationRuleByVersionAndTable)
{
    struct Caso {
        const char* versao;
        std::vector<const char*> linhas;
        // When true, the professional is missing from the combo and his CBO is refused at the
        // save; when false, he is its first entry and no such error is listed.
        bool listado;   // the professional is offered, and the save refuses his CBO
    };
    // In the second case 515105 does have a row, but for CADASTRO_DOMICILIAR. It must not count
    // here, where 225125 is the occupation allowed.
    const Caso casos[] = {
        {"2.1", {}, false},
        {"2.1", {"INSERT INTO ESUS_CBO_PROFISSIONAL_FICHA (CBO, FICHA_ESUS) VALUES ('225125', 'CADASTRO_INDIVIDUAL')",
                 "INSERT INTO ESUS_CBO_PROFISSIONAL_FICHA (CBO, FICHA_ESUS) VALUES ('515105', 'CADASTRO_DOMICILIAR')"},
         true},
        {"2.0", {"INSERT INTO ESUS_CBO_PROFISSIONAL_FICHA (CBO, FICHA_ESUS) VALUES ('225125', 'CADASTRO_INDIVIDUAL')"}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.versao) + " " + std::to_string(c.linhas.size()));
        db.execute(QStringLiteral("DELETE FROM ESUS_CBO_PROFISSIONAL_FICHA"));
        db.execute(QStringLiteral("UPDATE CONFIG SET integracao_esus_versao_api = ?"), {QLatin1String(c.versao)});
        for (const char* l : c.linhas) db.execute(QLatin1String(l));
        TfrmCadastroIndividual* f = abre();
        // findData() gives -1 when the code is not in the combo and otherwise its index, 0 for the
        // one professional seeded.
        EXPECT_EQ(f->dblkcbbProfissional->findData(50), c.listado ? -1 : 0);
        preencheValida(f);
        // Written straight into the record, so the check at the save is exercised even when the
        // combo does not offer him.
        valor("COD_PROFISSIONAL", 50);   // typed in spite of the list
        valor("COD_CBO", QStringLiteral("515105"));
        dialogs->clear();
        f->btnGravar->click();
        const QString msg = QStringLiteral(" - O CBO do profissional selecionado não é permitido para a ficha de cadastro individual");
        // Looks for this one message instead of comparing the whole list, since the rule under
        // test is the occupation alone.
        EXPECT_EQ(listados().contains(msg), c.listado) << listados().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(CadastroIndividualTest, ARefusalTermSavesWithoutIdentificationButAnInvalidCardIsStillListed)
{
    TfrmCadastroIndividual* f = abre();
    escolheProfissional(f);
    valor("TERMO_RECUSA_CADASTRO", QStringLiteral("S"));
    // Fails the card check: 7×15 + 1×1 = 106, which leaves 7 when divided by 11.
    digita(QStringLiteral("CNS_CIDADAO"), QStringLiteral("700000000000001"));
    valor("GESTANTE", QStringLiteral("S"));
    valor("SEXO_CIDADAO", QStringLiteral("M"));
    f->btnGravar->click();
    // Exactly these two errors: the missing name, mother and birth date are excused by the refusal
    // term, while a wrong card and a contradictory answer are not.
    EXPECT_EQ(listados(), (QStringList{QStringLiteral(" - Cartão SUS do cidadão digitado é inválido"),
                                       QStringLiteral(" - Não é permitido marcar como gestante um cidadão do sexo masculino")}));
    digita(QStringLiteral("CNS_CIDADAO"), kCnsValido);
    valor("GESTANTE", QStringLiteral("N"));
    // Without this, listados() would find the refusal above and report it for the save that
    // succeeds.
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(listados().isEmpty()) << listados().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM CADASTRO_INDIVIDUAL WHERE NOME_COMPLETO IS NULL AND "
                                            "CNS_CIDADAO = ?"), {kCnsValido}).toInt(), 1);
}

TEST_F(CadastroIndividualTest, ALinkedPatientIsReadAndWrittenBackWithoutBlankingTheRegister)
{
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, NMAE_PACIENTES, NPAI_PACIENTES, "
                              "SEXO_PACIENTES, RACA, NSUS, FONE2) VALUES (7, 'MARIA DA SILVA', ?, 'JOANA DA SILVA', 'PEDRO DA SILVA', "
                              "'F', '3', ?, '6133334444')"),
               {QDate::currentDate().addYears(-40), kCnsValido});
    // Lets user 1 change a patient's name; the next test sets the same flag to N and the name
    // stays as it was.
    db.execute(QStringLiteral("INSERT INTO USUARIOSCONF (COD, USUARIOS, CAMPO, FLAG) VALUES (1, 1, 'Alterar_Nome_Pac', 'S')"));
    TfrmCadastroIndividual* f = abre();
    EXPECT_TRUE(f->btnVincularPaciente->isEnabled());
    f->TomaPaciente(7);
    // The register and the sheet number race differently: the patient's '3' becomes 4 on the
    // sheet, shown as Parda, and must return to the register as '3' after the save.
    EXPECT_EQ(f->cdsFicha->Value(QStringLiteral("RACA_COR")).toInt(), 4);
    auto* raca = static_cast<TDBGrupoOpcoes*>(f->Controle(QStringLiteral("RACA_COR")));
    ASSERT_TRUE(raca->Botao(4));
    EXPECT_TRUE(raca->Botao(4)->isChecked());
    EXPECT_EQ(raca->Botao(4)->text(), QStringLiteral("Parda"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(f->Controle(QStringLiteral("NOME_COMPLETO")))->text(), QStringLiteral("MARIA DA SILVA"));
    // The remaining answers are filled one by one, because preencheValida() would overwrite the
    // name, birth date, sex and race just read from the patient.
    escolheProfissional(f);
    static_cast<TDBGrupoOpcoes*>(f->Controle(QStringLiteral("NACIONALIDADE")))->Escolhe(1);
    valor("COD_MUNICIPIO_NASC", 10);
    for (const char* c : {"FREQUENTA_ESCOLA_CRECHE", "TEM_ALGUMA_DEFICIENCIA", "SITUACAO_RUA"}) valor(c, QStringLiteral("N"));
    digita(QStringLiteral("NOME_COMPLETO"), QStringLiteral("MARIA DA SILVA SOUZA"));
    digita(QStringLiteral("EMAIL_CIDADAO"), QStringLiteral("maria@exemplo.org"));
    f->btnGravar->click();
    EXPECT_TRUE(listados().isEmpty()) << listados().join(QLatin1Char('|')).toStdString();
    const QVariantList p = db.select(QStringLiteral("SELECT RACA, NOME_PACIENTES, EMAIL, FONE2, NPAI_PACIENTES FROM PACIENTES "
                                                    "WHERE CODI_PACIENTES = 7")).front();
    EXPECT_EQ(p[0].toString(), QStringLiteral("3"));
    EXPECT_EQ(p[1].toString(), QStringLiteral("MARIA DA SILVA SOUZA"));
    EXPECT_EQ(p[2].toString(), QStringLiteral("maria@exemplo.org"));
    EXPECT_EQ(p[3].toString(), QStringLiteral("6133334444"));   // the sheet had no mobile number
    // The father's name came from the register and must survive the trip through the sheet.
    EXPECT_EQ(p[4].toString(), QStringLiteral("PEDRO DA SILVA"));
    // Audited as a save of the patient register is.
    const auto auditoria = dmConexao->SQLConnLog.select(
        QStringLiteral("select i.campo, i.valor from logar2 i join logar l on l.Cod = i.logar where upper(l.Tabela) = 'PACIENTES'"));
    // The number and order of audit rows are left open: it is enough that one of them carries the
    // new name as its value.
    bool nome = false;
    for (const QVariantList& l : auditoria) nome = nome || l.value(1).toString().contains(QStringLiteral("MARIA DA SILVA SOUZA"));
    EXPECT_TRUE(nome) << auditoria.size();
}

TEST_F(CadastroIndividualTest, WriteBackHonoursThePatientRegistersRights)
{
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES) VALUES (7, 'MARIA SILVA', 'JOANA')"));
    db.execute(QStringLiteral("INSERT INTO USUARIOSCONF (COD, USUARIOS, CAMPO, FLAG) VALUES (1, 1, 'Alterar_Nome_Pac', 'N')"));
    TfrmCadastroIndividual* f = abre();
    f->TomaPaciente(7);
    // Also changes the mother's name from JOANA to JOANA DA SILVA, a field the name right does not
    // cover.
    preencheValida(f);
    digita(QStringLiteral("NOME_COMPLETO"), QStringLiteral("MARIA DA SILVA"));
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Usuário não tem permissão para alterar nome do Paciente")));
    const QVariantList p = db.select(QStringLiteral("SELECT NOME_PACIENTES, NMAE_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 7")).front();
    // The refusal touches one column: the name stays as it was, the mother's name is updated, and
    // the sheet itself is saved.
    EXPECT_EQ(p[0].toString(), QStringLiteral("MARIA SILVA"));
    EXPECT_EQ(p[1].toString(), QStringLiteral("JOANA DA SILVA"));
    EXPECT_EQ(fichas(), 1);

    // A user who may only read the patient register changes nothing there.
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Pacientes1', 1)"));
    // The two lists go together by position, tying the menu entry Pacientes1, for which user 5 has
    // permission 1, to the patient window frmPaciente.
    dmConexao->MenuNomes = QStringList{QStringLiteral("Pacientes1")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frmPaciente")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    // A new window, opened after the change of user, so that it works under user 5's rights.
    f = abre();
    f->TomaPaciente(7);
    preencheValida(f);
    digita(QStringLiteral("NOME_COMPLETO_MAE"), QStringLiteral("JOANA SOUZA"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("os dados do paciente não foram atualizados")));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NMAE_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 7")).toString(),
              QStringLiteral("JOANA DA SILVA"));
    // The second sheet is saved even though the patient was not updated: losing the write-back
    // does not stop the registration.
    EXPECT_EQ(fichas(), 2);
}

TEST_F(CadastroIndividualTest, AnUpdateSheetLocksTheSheetItCorrects)
{
    TfrmCadastroIndividual* f = abre();
    preencheValida(f);
    f->btnGravar->click();
    ASSERT_EQ(fichas(), 1);
    // Refused while editing.
    f->btnAtualizar->click();
    vaiPara(f, 1);
    f->CancelaEdicao(false);
    vaiPara(f, 1);
    // Puts the saved sheet into edit state, which is what makes the next click on btnAtualizar be
    // refused.
    valor("NOME_SOCIAL", QStringLiteral("MARIA"));
    f->btnAtualizar->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("O Cadastro Individual que você está tentando gerar atualização está em edição.")));
    f->CancelaEdicao(false);
    vaiPara(f, 1);
    f->btnAtualizar->click();
    // The update is a new sheet that copies the citizen's data and points to sheet 1 as its
    // origin. UUID, inserting user and professional start out empty, since they belong to the act
    // of filling in a sheet and not to the citizen.
    EXPECT_EQ(f->cdsFicha->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->cdsFicha->Value(QStringLiteral("COD_CADASTRO_INDIVIDUAL_ORIGEM")).toInt(), 1);
    EXPECT_EQ(f->cdsFicha->Value(QStringLiteral("FICHA_DE_ATUALIZACAO")).toString(), QStringLiteral("S"));
    EXPECT_TRUE(f->cdsFicha->Value(QStringLiteral("UUID_FICHA")).isNull());
    EXPECT_TRUE(f->cdsFicha->Value(QStringLiteral("SYS_USR_INS")).isNull());
    EXPECT_TRUE(f->cdsFicha->Value(QStringLiteral("COD_PROFISSIONAL")).isNull());
    EXPECT_EQ(f->cdsFicha->Value(QStringLiteral("NOME_COMPLETO")).toString(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_FALSE(f->btnVincularPaciente->isEnabled());
    // The professional was not copied, so one has to be chosen before the update can pass the
    // check.
    escolheProfissional(f);
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(listados().isEmpty()) << listados().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(fichas(), 2);
    const QVariantList r = db.select(QStringLiteral("SELECT UUID_FICHA, SYS_USR_INS FROM CADASTRO_INDIVIDUAL WHERE COD = 2")).front();
    EXPECT_EQ(r[0].toString().size(), 44);
    // Both sheets keep a UUID of their own; sharing one would make the update indistinguishable
    // from the sheet it corrects.
    EXPECT_NE(r[0], db.selectValue(QStringLiteral("SELECT UUID_FICHA FROM CADASTRO_INDIVIDUAL WHERE COD = 1")));
    EXPECT_EQ(r[1].toString(), QStringLiteral("ANA"));

    // Sheet 1 now has a successor, so saving, updating, deleting and typing are all switched off
    // and the label names the successor, 2.
    vaiPara(f, 1);
    EXPECT_TRUE(f->lblAtualizacao->isVisible());
    EXPECT_EQ(f->lblAtualizacao->text(), QStringLiteral("Este cadastro possui uma atualização código 2 e não pode ser alterado."));
    EXPECT_FALSE(f->btnGravar->isEnabled());
    EXPECT_FALSE(f->btnAtualizar->isEnabled());
    EXPECT_FALSE(f->btnExcluir->isEnabled());
    EXPECT_FALSE(f->Controle(QStringLiteral("NOME_COMPLETO"))->isEnabled());
    // The lock belongs to the sheet, not to the window: moving to the newest sheet hides the label
    // and enables the controls again.
    vaiPara(f, 2);
    EXPECT_FALSE(f->lblAtualizacao->isVisible());
    EXPECT_TRUE(f->btnGravar->isEnabled());
    EXPECT_TRUE(f->Controle(QStringLiteral("NOME_COMPLETO"))->isEnabled());
}

TEST_F(CadastroIndividualTest, ASaveTheDatabaseRefusesKeepsTheSheetAsTyped)
{
    // Makes the refusal come from the database after the window's own check has passed, which is
    // the path under test.
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE_FICHA 'ficha recusada'"));
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE_FICHA FOR CADASTRO_INDIVIDUAL BEFORE INSERT AS BEGIN "
                              "EXCEPTION E_TESTE_FICHA; END"));
    TfrmCadastroIndividual* f = abre();
    preencheValida(f);
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Erro ao gravar cadastro individual!\r\n\r\n"))) << dialogs->texts().join(QLatin1Char('#')).toStdString();
    // The system's message and the exception's own words; the engine's wording only in the error record.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Erro ao gravar cadastro individual!\r\n\r\nficha recusada"));
    {
        // The surrounding braces close the file before the window is used again.
        QFile erros(TfrmCustomBase::ArquivoErros());
        ASSERT_TRUE(erros.open(QIODevice::ReadOnly));
        const QString registro = QString::fromUtf8(erros.readAll());
        // The trigger's name belongs to the engine's wording: it is in the file and, by the exact
        // comparison above, not in the dialog.
        EXPECT_TRUE(registro.contains(QStringLiteral("TG_TESTE_FICHA"))) << registro.toStdString();
        EXPECT_TRUE(registro.contains(QStringLiteral("Erro ao gravar cadastro individual!")));
    }
    EXPECT_EQ(fichas(), 0);
    // The sheet stays open for editing with its values, so once the trigger is gone the same click
    // saves it without anything being typed again.
    EXPECT_TRUE(f->EmEdicao());
    EXPECT_EQ(qobject_cast<QLineEdit*>(f->Controle(QStringLiteral("NOME_COMPLETO")))->text(), QStringLiteral("MARIA DA SILVA"));
    db.execute(QStringLiteral("DROP TRIGGER TG_TESTE_FICHA"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_EQ(fichas(), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME_COMPLETO FROM CADASTRO_INDIVIDUAL")).toString(), QStringLiteral("MARIA DA SILVA"));
}

TEST_F(CadastroIndividualTest, SpaceTicksADeleteReturnsAnAnswerToNotInformed)
{
    TfrmCadastroIndividual* f = abre();
    auto* caixa = qobject_cast<QWidget*>(f->Controle(QStringLiteral("EH_FUMANTE")));
    auto* grupo = static_cast<TDBGrupoOpcoes*>(f->Controle(QStringLiteral("RACA_COR")));
    ASSERT_TRUE(caixa && grupo);
    EXPECT_TRUE(f->cdsFicha->Value(QStringLiteral("EH_FUMANTE")).isNull());
    // One key press on a control and the value the field must hold afterwards; an empty QVariant
    // means not informed.
    struct Passo {
        QWidget* controle;
        Qt::Key tecla;
        const char* campo;
        QVariant esperado;
    };
    QRadioButton* parda = grupo->Botao(4);
    // The order matters, because the steps share one sheet: the box goes from null to S, N and S
    // again, so Delete starts from an answer and has something to clear.
    const Passo passos[] = {
        {caixa, Qt::Key_Space, "EH_FUMANTE", QStringLiteral("S")},
        {caixa, Qt::Key_Space, "EH_FUMANTE", QStringLiteral("N")},
        {caixa, Qt::Key_Space, "EH_FUMANTE", QStringLiteral("S")},
        {caixa, Qt::Key_Delete, "EH_FUMANTE", QVariant()},
        {parda, Qt::Key_Space, "RACA_COR", 4},
        {parda, Qt::Key_Delete, "RACA_COR", QVariant()},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(p.campo);
        p.controle->setFocus();
        QTest::keyClick(p.controle, p.tecla);
        const QVariant v = f->cdsFicha->Value(QLatin1String(p.campo));
        // Not informed may be held as null or as empty text, and both are accepted.
        if (p.esperado.isNull()) EXPECT_TRUE(v.isNull() || v.toString().isEmpty()) << v.toString().toStdString();
        else EXPECT_EQ(v.toString(), p.esperado.toString());
    }
}

// The sheet list is read by key: the window holds the sheet shown, and the
// moves, counts and searches are those of the list of every sheet (all
// units, by DATA_FICHA, COD and NOME_COMPLETO).
class CadastroIndividualListaTest : public CadastroIndividualTest {
protected:
    void SetUp() override
    {
        CadastroIndividualTest::SetUp();
        db.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, CODCNES) VALUES (2, 'UBS NORTE', '7654321')"));
        // code, days back, unit, name: two sheets of one day, two of the other unit.
        const QList<std::tuple<int, int, int, const char*>> fichas = {
            {1, 3, 1, "ANA LIMA"}, {2, 5, 2, "BIA LIMA"}, {3, 3, 1, "AAA LIMA"}, {4, 10, 1, "DITO LIMA"}, {5, 1, 2, "EVA LIMA"}};
        // Sorted by date the codes run 4, 2, 1, 3, 5. Sheets 1 and 3 share a day, and 3 has the
        // earlier name, so the order 1, 3 proves that the code decides before the name.
        for (const auto& [cod, dias, unidade, nome] : fichas)
            db.execute(QStringLiteral("INSERT INTO CADASTRO_INDIVIDUAL (COD, DATA_FICHA, COD_UNIDADE, COD_PROFISSIONAL, COD_CBO, "
                                      "NOME_COMPLETO, TERMO_RECUSA_CADASTRO, RESPONSAVEL_FAMILIAR, FICHA_DE_ATUALIZACAO, "
                                      "UUID_FICHA, SYS_USR_INS) VALUES (?, ?, ?, 50, '515105', ?, 'N', 'N', 'N', ?, 'ANA')"),
                       {cod, QDate::currentDate().addDays(-dias), unidade, QLatin1String(nome),
                        QStringLiteral("1234567-0000000%1").arg(cod)});
        // The rows above brought their own codes and did not move the sequence. After this, the
        // next sheet saved by the window gets code 6.
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_CADASTRO_INDIVIDUAL RESTART WITH 5"));
    }
    // The codes in the order of the statement of the list of every sheet.
    QList<int> ordem()
    {
        QList<int> c;
        for (const QVariantList& l : db.select(QStringLiteral("select COD from CADASTRO_INDIVIDUAL order by DATA_FICHA, COD, NOME_COMPLETO")))
            c << l.value(0).toInt();
        return c;
    }
    // The sheet shown, its name and the position the buttons' hint tells.
    QString mostrada(TfrmCadastroIndividual* f)
    {
        EXPECT_LE(f->cdsFicha->RecordCount(), 1);
        return f->dbedtCodigo->text() + QLatin1Char(' ') + qobject_cast<QLineEdit*>(f->Controle(QStringLiteral("NOME_COMPLETO")))->text()
               + QStringLiteral(" (") + f->btnNext->toolTip() + QLatin1Char(')');
    }
    // Builds the expected line, taking the name from the database, so the code must belong to a
    // sheet that still exists.
    QString ficha(int cod, int posicao, int total)
    {
        return QString::number(cod) + QLatin1Char(' ')
               + db.selectValue(QStringLiteral("select NOME_COMPLETO from CADASTRO_INDIVIDUAL where COD = ?"), {cod}).toString()
               + QStringLiteral(" (%1 de %2)").arg(posicao).arg(total);
    }
};

TEST_F(CadastroIndividualListaTest, TheButtonsWalkEverySheetInTheListsOrder)
{
    TfrmCadastroIndividual* f = abre();
    EXPECT_EQ(f->cdsFicha->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->cdsFicha->RecordCount(), 0);   // the blank sheet needs no sheet read
    const QList<int> esperada = ordem();
    // Fixes the order in plain numbers, so that a mistake in the seeded dates shows up here and
    // not as a navigation failure.
    ASSERT_EQ(esperada, (QList<int>{4, 2, 1, 3, 5}));
    f->btnFirst->click();
    QList<int> vistas{f->dbedtCodigo->text().toInt()};
    EXPECT_EQ(mostrada(f), ficha(4, 1, 5));
    for (int i = 1; i < esperada.size(); ++i) {
        f->btnNext->click();
        EXPECT_EQ(mostrada(f), ficha(esperada[i], i + 1, 5));
        vistas << f->dbedtCodigo->text().toInt();
    }
    EXPECT_EQ(vistas, esperada);
    f->btnNext->click();   // past the end: stays
    EXPECT_EQ(mostrada(f), ficha(5, 5, 5));
    f->btnPrior->click();
    EXPECT_EQ(mostrada(f), ficha(3, 4, 5));
    f->btnLast->click();
    EXPECT_EQ(mostrada(f), ficha(5, 5, 5));
    f->btnFirst->click();
    f->btnPrior->click();   // before the start: stays
    EXPECT_EQ(mostrada(f), ficha(4, 1, 5));
    EXPECT_EQ(f->Lista()->RecordCount(), 5);
    // F5 reads the list again and stands on its first sheet.
    f->btnLast->click();
    db.execute(QStringLiteral("UPDATE CADASTRO_INDIVIDUAL SET DATA_FICHA = ? WHERE COD = 5"), {QDate::currentDate().addDays(-30)});
    // Sheet 5 is now the oldest and sorts first. The window was already showing it as the last
    // one, so the code on screen stays 5 while its position becomes 1, and the next sheet is 4, in
    // place 2.
    QTest::keyClick(f, Qt::Key_F5);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("5"));
    EXPECT_EQ(f->Lista()->RecNo(), 1);
    f->btnNext->click();
    EXPECT_EQ(mostrada(f), ficha(4, 2, 5));
}

TEST_F(CadastroIndividualListaTest, SearchesDeletionsAndNewSheetsLandWhereTheListOfEverySheetDid)
{
    TfrmCadastroIndividual* f = abre();
    // The blank sheet was started on the first sheet of the list: ">" goes to the second.
    f->btnNext->click();
    EXPECT_EQ(mostrada(f), ficha(2, 2, 5));
    // A typed code moves the list there.
    f->PesquisaFicha(QStringLiteral("3"));
    // Ten characters are exactly "3 AAA LIMA": the position is left out because the hint is not
    // refreshed by a search, only by the move that follows.
    EXPECT_EQ(mostrada(f).left(10), ficha(3, 4, 5).left(10));
    f->btnNext->click();
    EXPECT_EQ(mostrada(f), ficha(5, 5, 5));
    f->PesquisaFicha(QStringLiteral("1"));
    f->btnPrior->click();
    EXPECT_EQ(mostrada(f), ficha(2, 2, 5));
    // A code not in the list: the message, and the window stays.
    dialogs->clear();
    f->PesquisaFicha(QStringLiteral("99"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Cadastro individualizado não localizado!"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    // Deleting goes to the next sheet, the last one to the one before (the
    // hints wait for the next move).
    auto posicao = [f] { return QStringLiteral("%1 de %2").arg(f->Lista()->RecNo()).arg(f->Lista()->RecordCount()); };
    f->PesquisaFicha(QStringLiteral("1"));
    // The answer to the confirmation is queued before the click that asks for it.
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    // The list was 4, 2, 1, 3, 5. Without sheet 1, sheet 3 moves up into place 3 of 4 and is
    // shown.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    EXPECT_EQ(posicao(), QStringLiteral("3 de 4"));
    f->btnLast->click();
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    // Sheet 5 was the last, so no next one exists and the window falls back to sheet 3, now 3 of
    // 3.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    EXPECT_EQ(posicao(), QStringLiteral("3 de 3"));
    EXPECT_EQ(ordem(), (QList<int>{4, 2, 3}));
    // A new sheet joins the end of the list (not its place by date) and is current.
    f->CancelaEdicao(true);
    preencheValida(f);
    // By date this sheet would come first, ahead of sheet 4 at 10 days back, which makes its place
    // at the end of the list visible.
    valor("DATA_FICHA", QDate::currentDate().addDays(-20));
    f->btnGravar->click();
    ASSERT_EQ(fichas(), 4);
    EXPECT_EQ(f->cdsFicha->State(), TDataSetState::dsInsert);
    // A blank sheet is on screen, yet the list stands on the sheet just saved, place 4, so going
    // back one lands on sheet 3.
    f->btnPrior->click();
    EXPECT_EQ(mostrada(f), ficha(3, 3, 4));
    f->btnLast->click();
    EXPECT_EQ(mostrada(f), ficha(6, 4, 4));
}

TEST_F(CadastroIndividualListaTest, ASheetSavedBeforeTheListIsReadStaysAtItsEnd)
{
    TfrmCadastroIndividual* f = abre();
    preencheValida(f);
    valor("DATA_FICHA", QDate::currentDate().addDays(-20));
    // Saves before any navigation button has been used. The new sheet must still count as the last
    // of six, although its date would put it first.
    f->btnGravar->click();
    ASSERT_EQ(fichas(), 6);
    f->btnPrior->click();
    EXPECT_EQ(mostrada(f), ficha(5, 5, 6));
    f->btnNext->click();
    EXPECT_EQ(mostrada(f), ficha(6, 6, 6));
    // Opened again, the window reads the list in its order.
    f = abre();
    // The new window sorts afresh: at 20 days back, sheet 6 is the oldest and takes place 1 of 6.
    f->btnFirst->click();
    EXPECT_EQ(mostrada(f), ficha(6, 1, 6));
}
