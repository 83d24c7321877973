// Household registration sheet: the save of the three tables with the
// address copy in one transaction, the property-type and refusal rules, the
// address checks, the family rules, update sheets and their lock.
#include "TestDb.h"

#include "DomicilioFixture.h"
#include "UDateEdit.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

using namespace DomicilioFixture;

// Types households into the registration window, presses its buttons and checks the refusals, the
// datasets in hand and the stored rows. SetUp() prepares the session and the base rows, abre()
// builds a window on them, Preenche() fills a sheet that passes, and listados() reads the refusals
// out of the recorded dialogs. That record grows during a test, so it must be cleared before a
// save that follows a refused one is judged. The PrintTo() overloads let googletest show Qt texts
// legibly when a comparison fails.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// googletest finds these by argument-dependent lookup, so they stand in the global namespace,
// where Qt declares its types by default, and not in the unnamed one below.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}'; }

namespace {

class CadastroDomiciliarTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure in SetUp() makes googletest skip the test body, but TearDown() still
        // runs; form is then null and reset() does nothing.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        Sessao();
        // Marks the test as failed without stopping it, so the checks that follow still report.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Registros() is given the way to run its SQL, which lets the same base rows be written
        // over another connection as well.
        Registros([this](const QString& s) { db.execute(s); });
    }
    void TearDown() override
    {
        // The window goes before the base class takes down what SetUp() started.
        form.reset();
        ShellTest::TearDown();
    }
    // Destroys the former window first, so a pointer from an earlier call is dead afterwards; a
    // test that calls this twice must take the new one.
    TfrmCadastroDomiciliar* abre()
    {
        form.reset();
        // The lookup lists are loaded again before the window is built, so rows a test inserted
        // since the last call are seen by the new window.
        dmConexao->AbreCboEsus();
        form = std::make_unique<TfrmCadastroDomiciliar>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        // Focus and key events follow the active window, and some tests type into its fields.
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // The messages of the latest refusal, or an empty list when there was none. The heading is
    // followed by a blank line and then one message per line: heading, " - A" and " - B" give the
    // two texts " - A" and " - B", with their dash and leading blank kept.
    QStringList listados() const
    {
        // Searched from the newest dialog back, since an older refusal may still be recorded.
        for (int i = dialogs->shown.size() - 1; i >= 0; --i)
            if (dialogs->shown[i].text.startsWith(S("Verifique as informações abaixo: ")))
                return dialogs->shown[i].text.section(QStringLiteral("\r\n\r\n"), 1).split(QStringLiteral("\r\n"));
        return {};
    }
    // A table name cannot be a query parameter, so it is joined to the text; callers pass
    // literals.
    int conta(const char* tabela) { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt(); }
    // Reads the living conditions in hand in the window, which may differ from the stored row
    // until the save.
    QVariant cond(const char* campo) const { return form->cdsCondMoradia->Value(QLatin1String(campo)); }
    std::unique_ptr<TfrmCadastroDomiciliar> form;
};

} // namespace

TEST_F(CadastroDomiciliarTest, AHouseholdSavesItsThreeTablesAndCopiesItsAddressToTheFamily)
{
    TfrmCadastroDomiciliar* f = abre();
    // Defaults of a blank sheet, checked before Preenche() touches it.
    EXPECT_EQ(f->cdsFicha->Value(QStringLiteral("COD_UF")).toInt(), 53);
    EXPECT_EQ(f->Nome(QStringLiteral("COD_MUNICIPIO"))->text(), QStringLiteral("BRASILIA"));
    Preenche(f);
    // The family's responsible is patient 11, the one who receives the address copy checked below.
    EXPECT_EQ(f->cdsFamilias->Value(QStringLiteral("VIEW_RESPONSAVEL")).toString(), QStringLiteral("11-ANA CHEFE"));
    f->btnGravar->click();
    EXPECT_TRUE(listados().isEmpty()) << listados().join(QLatin1Char('|')).toStdString();
    // Stops here when nothing was saved, as front() on an empty result is not allowed.
    ASSERT_EQ(conta("DOMICILIO"), 1);
    const QVariantList d = db.select(QStringLiteral("SELECT COD, UUID_FICHA, UUID_FICHA_ORIGINADORA, SYS_USR_INS, SYS_DTT_INS, "
                                                    "CBO_PROFISSIONAL FROM DOMICILIO")).front();
    EXPECT_EQ(d[1].toString().size(), 44);
    // A first sheet is its own originator; an update sheet carries the UUID of the sheet it came
    // from.
    EXPECT_EQ(d[2], d[1]);
    EXPECT_EQ(d[3].toString(), QStringLiteral("ANA"));
    EXPECT_TRUE(d[4].toDateTime().isValid());
    EXPECT_EQ(d[5].toString(), QStringLiteral("515105"));
    // Both child tables are compared whole, so this also proves that there is exactly one row, and
    // that it hangs on the code the household was saved with.
    EXPECT_EQ(db.select(QStringLiteral("SELECT COD_DOMICILIO, COD_LOCAL_MORADIA, SYS_USR_INS FROM DOMICILIO_COND_MORADIA")),
              (QVector<QVariantList>{{d[0], 83, QStringLiteral("ANA")}}));
    EXPECT_EQ(db.select(QStringLiteral("SELECT COD_DOMICILIO, COD_FAMILIA, RENDA_FAMILIAR, FAMILIA_MUDOU FROM DOMICILIO_FAMILIA")),
              (QVector<QVariantList>{{d[0], 1, 3, QStringLiteral("N")}}));
    // The street and CEP of the household must now stand on the family's responsible too.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT CODI_RUAS FROM PACIENTES WHERE CODI_PACIENTES = 11")).toInt(), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT CEPE_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 11")).toString(),
              QStringLiteral("70000000"));
    // The saved household comes back with its lists.
    f = abre();
    // A new window holds a blank sheet of its own, which is dropped before the cursor moves to the
    // stored one.
    f->CancelaEdicao(false);
    ASSERT_TRUE(f->cdsFicha->Locate(QStringLiteral("COD"), d[0]));
    EXPECT_EQ(f->cdsFamilias->RecordCount(), 1);
    EXPECT_EQ(f->cdsCondMoradia->Value(QStringLiteral("COD_SITUACAO_MORADIA_TERRA")).toInt(), 75);
}

TEST_F(CadastroDomiciliarTest, PropertyTypesUnderTheSwitch)
{
    TfrmCadastroDomiciliar* f = abre();
    Preenche(f);
    for (const char* c : {"POSSUI_ENERGIA_ELETRICA"}) Escolhe(f, c, QStringLiteral("REDE_PUBLICA"));
    // These answers go beyond what Preenche() gives, so that there is more for the property types
    // to keep or to clear.
    Escolhe(f, "COD_TP_DOMICILIO", 85);
    Escolhe(f, "COD_TP_ABASTEC_AGUA", 117);
    // "Escola": no living conditions, no families.
    Tipo(f, 5);
    EXPECT_TRUE(cond("COD_LOCAL_MORADIA").isNull());
    EXPECT_TRUE(cond("COD_TP_ABASTEC_AGUA").isNull());
    // Preenche() had added a family, so zero means that the change of type removed it.
    EXPECT_EQ(f->cdsFamilias->RecordCount(), 0);
    EXPECT_FALSE(f->btnAdicionaFamilia->isEnabled());
    EXPECT_FALSE(f->Controle(QStringLiteral("COD_LOCAL_MORADIA"))->isEnabled());
    // The cleared answers do not come back with another type, so the next case starts on a fresh
    // sheet.
    f->CancelaEdicao(true);

    // "Abrigo": the seven answers stay, the six others go, the technical responsible is asked for.
    Preenche(f, 0);
    Escolhe(f, "POSSUI_ENERGIA_ELETRICA", QStringLiteral("REDE_PUBLICA"));
    Escolhe(f, "COD_TP_DOMICILIO", 85);
    Escolhe(f, "COD_TP_ABASTEC_AGUA", 117);
    // The number of residents is one of the answers that must survive the change of type below.
    Digita(f->Controle(QStringLiteral("NUM_MORADORES")), QStringLiteral("20"));
    Tipo(f, 7);
    EXPECT_EQ(cond("COD_LOCAL_MORADIA").toInt(), 83);
    EXPECT_EQ(cond("POSSUI_ENERGIA_ELETRICA").toString(), QStringLiteral("REDE_PUBLICA"));
    EXPECT_EQ(cond("COD_TP_ABASTEC_AGUA").toInt(), 117);
    EXPECT_EQ(cond("NUM_MORADORES").toInt(), 20);
    // The dwelling type was chosen above and the land tenure came from Preenche(), so null means
    // that both were cleared.
    EXPECT_TRUE(cond("COD_TP_DOMICILIO").isNull());
    EXPECT_TRUE(cond("COD_SITUACAO_MORADIA_TERRA").isNull());
    EXPECT_FALSE(f->Controle(QStringLiteral("COD_MAT_PAREDE_EXT"))->isEnabled());
    EXPECT_TRUE(f->Controle(QStringLiteral("NOME_RESPONSAVEL_TECNICO"))->isEnabled());
    f->btnGravar->click();
    EXPECT_EQ(listados(), QStringList{S(" - Informe o nome do responsável técnico da instituição de permanência")});
    // A single word is enough to pass the "missing" check but not the format check; the name with
    // a surname passes both.
    Digita(f->Controle(QStringLiteral("NOME_RESPONSAVEL_TECNICO")), QStringLiteral("CARLOS"));
    f->btnGravar->click();
    // Only the beginning is compared, as the message goes on after it.
    EXPECT_TRUE(listados().front().startsWith(S(" - O nome do responsável técnivo da institição de permanência está em um formato inválido ")));
    Digita(f->Controle(QStringLiteral("NOME_RESPONSAVEL_TECNICO")), QStringLiteral("CARLOS SOUZA"));
    // Without this, listados() would find the refusal from the previous save and the empty check
    // would fail.
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(listados().isEmpty()) << listados().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME_RESPONSAVEL_TECNICO FROM DOMICILIO")).toString(), QStringLiteral("CARLOS SOUZA"));
}

TEST_F(CadastroDomiciliarTest, TheRefusalTermRemovesFamiliesAndTheirRowsAtTheSave)
{
    TfrmCadastroDomiciliar* f = abre();
    Preenche(f);
    f->btnGravar->click();
    ASSERT_EQ(conta("DOMICILIO_FAMILIA"), 1);
    // Leaves the sheet just saved, so that the refusal is ticked on a household opened again from
    // the stored rows.
    f->CancelaEdicao(false);
    ASSERT_TRUE(f->cdsFicha->Locate(QStringLiteral("COD"), 1));
    auto* recusa = qobject_cast<QCheckBox*>(f->Controle(QStringLiteral("RECUSOU_CADASTRO_DOMICILIO")));
    // Clicked as a user would, because the box is what empties the lists; the dataset shows it at
    // once, before the save.
    recusa->click();
    EXPECT_EQ(f->cdsFamilias->RecordCount(), 0);
    EXPECT_TRUE(cond("COD_LOCAL_MORADIA").isNull());
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(listados().isEmpty()) << listados().join(QLatin1Char('|')).toStdString();
    // The stored family row goes only with this save: one row before it, none after.
    EXPECT_EQ(conta("DOMICILIO_FAMILIA"), 0);
    // Looks at the stored answer itself: the emptied value must reach the table and not just the
    // window.
    EXPECT_TRUE(db.selectValue(QStringLiteral("SELECT COD_LOCAL_MORADIA FROM DOMICILIO_COND_MORADIA")).isNull());
}

TEST_F(CadastroDomiciliarTest, AddressAndLandChecks)
{
    // muda spoils one thing on a sheet that would pass; erro is the message without its leading
    // dash.
    struct Caso {
        std::function<void(TfrmCadastroDomiciliar*)> muda;
        const char* erro;
    };
    // An eight-digit CEP can still be refused as invalid, and neighbourhood code 99 is answered as
    // if none had been given. The last row is the opposite of the others: its text is a message
    // that must not come.
    const Caso casos[] = {
        {[](TfrmCadastroDomiciliar* f) { Digita(f->Controle(QStringLiteral("CEP")), QStringLiteral("01001000")); }, "CEP informado é inválido"},
        {[](TfrmCadastroDomiciliar* f) { Digita(f->Controle(QStringLiteral("CEP")), QString()); }, "Informe o CEP do domicílio"},
        {[](TfrmCadastroDomiciliar* f) { Digita(f->Controle(QStringLiteral("COD_RUA")), QStringLiteral("2")); },
         "O logradouro informado não possui tipo de logradouro"},
        {[](TfrmCadastroDomiciliar* f) { Digita(f->Controle(QStringLiteral("COD_BAIRRO")), QStringLiteral("99")); },
         "Informe o bairro do domicílio"},
        {[](TfrmCadastroDomiciliar* f) { Digita(f->Controle(QStringLiteral("NUMERO")), QString()); },
         "Informe o número do endereço ou marque a opção \"Sem número\""},
        {[](TfrmCadastroDomiciliar* f) { Escolhe(f, "COD_LOCAL_MORADIA", 84); }, "Informe a condição de posse e uso da terra"},
        {[](TfrmCadastroDomiciliar* f) { AdicionaFamilia(f, 2); Tipo(f, 99); },
         "Informe o nome do responsável técnico da instituição de permanência"},
    };
    TfrmCadastroDomiciliar* f = abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.erro);
        // The sheet refused in the previous pass is still being edited and is dropped first, so
        // one case does not spoil the next.
        f->CancelaEdicao(true);
        Preenche(f);
        c.muda(f);
        dialogs->clear();
        f->btnGravar->click();
        // rfind() with position 0 tests for a beginning. Only the last row begins like this, and
        // there the save must pass.
        if (std::string(c.erro).rfind("Informe o nome do resp", 0) == 0) {
            // Type "Outros" under the switch takes no families and no institution.
            EXPECT_TRUE(listados().isEmpty()) << listados().join(QLatin1Char('|')).toStdString();
            continue;
        }
        // Equality with a one-item list also shows that the spoiled field sets off no second
        // message.
        EXPECT_EQ(listados(), QStringList{QStringLiteral(" - ") + S(c.erro)});
    }
    // An urban household: land tenure read-only and empty.
    f->CancelaEdicao(true);
    Preenche(f, 0);
    // Place 84 opens the rural production area and 83 closes it. A value is chosen in between, so
    // that closing the field has something to empty.
    Escolhe(f, "COD_LOCAL_MORADIA", 84);
    EXPECT_TRUE(f->Controle(QStringLiteral("COD_AREA_PROD_RURAL"))->isEnabled());
    Escolhe(f, "COD_AREA_PROD_RURAL", 101);
    Escolhe(f, "COD_LOCAL_MORADIA", 83);
    EXPECT_FALSE(f->Controle(QStringLiteral("COD_AREA_PROD_RURAL"))->isEnabled());
    EXPECT_TRUE(cond("COD_AREA_PROD_RURAL").isNull());
}

TEST_F(CadastroDomiciliarTest, FamilyEntryAndAFamilyLinkedToAnotherHousehold)
{
    TfrmCadastroDomiciliar* f = abre();
    // With 0 the sheet gets no family, leaving it to be entered through the window's own entry row
    // below.
    Preenche(f, 0);
    const QDate hoje = QDate::currentDate();
    f->edtCodFamilia->setText(QStringLiteral("1"));
    f->PesquisaFamilia(false);
    f->cbbRenda->setCurrentIndex(0);
    // Month and year are both taken from the shifted date: in December this gives January of the
    // next year, which is still in the future.
    f->spnMes->setValue(hoje.addMonths(1).month());
    f->spnAno->setValue(hoje.addMonths(1).year());
    f->btnAdicionaFamilia->click();
    EXPECT_EQ(dialogs->lastText(), S("Mês/Ano da data de residência maior que o mês/ano atual"));
    EXPECT_EQ(f->cdsFamilias->RecordCount(), 0);
    // The refused entry keeps its family code and income, so correcting the date is enough. The
    // current month itself is allowed.
    f->spnMes->setValue(hoje.month());
    f->spnAno->setValue(hoje.year());
    f->btnAdicionaFamilia->click();
    ASSERT_EQ(f->cdsFamilias->RecordCount(), 1);
    // An accepted family empties the code field for the next entry.
    EXPECT_TRUE(f->edtCodFamilia->text().isEmpty());
    f->btnGravar->click();
    ASSERT_EQ(conta("DOMICILIO"), 1);

    // The same family, not moved, in a second household is refused.
    Preenche(f, 1);
    dialogs->clear();
    f->btnGravar->click();
    // The first 1 is the family and the second is the household that already holds it. The number
    // of households must not change.
    EXPECT_EQ(listados(), QStringList{S(" - A família código 1 já está vinculada ao domicílio código 1")});
    EXPECT_EQ(conta("DOMICILIO"), 1);
    // On an update sheet of the first it is accepted.
    f->CancelaEdicao(false);
    f->CancelaEdicao(false);
    ASSERT_TRUE(f->cdsFicha->Locate(QStringLiteral("COD"), 1));
    // Makes a new sheet from the stored one: flagged as an update, pointing to household 1, with
    // its family and living conditions copied but without a professional.
    f->btnAtualizar->click();
    EXPECT_EQ(f->cdsFicha->Value(QStringLiteral("FICHA_ATUALIZADA")).toString(), QStringLiteral("S"));
    EXPECT_EQ(f->cdsFicha->Value(QStringLiteral("COD_DOMICILIO_ORIGEM")).toInt(), 1);
    EXPECT_TRUE(f->cdsFicha->Value(QStringLiteral("COD_PROFISSIONAL")).isNull());
    EXPECT_EQ(f->cdsFamilias->RecordCount(), 1);
    EXPECT_EQ(cond("COD_SITUACAO_MORADIA_TERRA").toInt(), 75);
    f->dblkcbbProfissional->setCurrentIndex(0);
    // The professional has to be chosen again, and activated() is emitted by hand because
    // setCurrentIndex() does not send it.
    Q_EMIT f->dblkcbbProfissional->activated(0);
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(listados().isEmpty()) << listados().join(QLatin1Char('|')).toStdString();
    // An update is a household row of its own, so there are now two.
    ASSERT_EQ(conta("DOMICILIO"), 2);
    // Links the two sheets: the update names the UUID of the first as its originator.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT UUID_FICHA_ORIGINADORA FROM DOMICILIO WHERE COD = 2")),
              db.selectValue(QStringLiteral("SELECT UUID_FICHA FROM DOMICILIO WHERE COD = 1")));
    // The copied lists must be stored under code 2, one row in each table.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM DOMICILIO_FAMILIA WHERE COD_DOMICILIO = 2")).toInt(), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM DOMICILIO_COND_MORADIA WHERE COD_DOMICILIO = 2")).toInt(), 1);
    // The first is locked now.
    f->CancelaEdicao(false);
    ASSERT_TRUE(f->cdsFicha->Locate(QStringLiteral("COD"), 1));
    // The lock comes from the existence of household 2, whose code the label names. It covers
    // updating, deleting and the fields.
    EXPECT_EQ(f->lblAtualizacao->text(), S("Este cadastro possui uma atualização código 2 e não pode ser alterado."));
    EXPECT_FALSE(f->btnAtualizar->isEnabled());
    EXPECT_FALSE(f->btnExcluir->isEnabled());
    EXPECT_FALSE(f->Controle(QStringLiteral("CEP"))->isEnabled());
}

TEST_F(CadastroDomiciliarTest, AFailingAddressCopyLeavesNothingAndKeepsTheSheet)
{
    // The exception and the table come before the trigger, whose body names both.
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE_ENDERECO 'endereco recusado'"));
    db.execute(QStringLiteral("CREATE TABLE T_FALHA (X INTEGER)"));
    db.execute(QStringLiteral("INSERT INTO T_FALHA VALUES (1)"));
    // The address copy updates PACIENTES, so it fails for as long as T_FALHA has a row. Deleting
    // that row later lifts the failure without touching the trigger.
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE_ENDERECO FOR PACIENTES BEFORE UPDATE AS BEGIN "
                              "IF (EXISTS (SELECT 1 FROM T_FALHA)) THEN EXCEPTION E_TESTE_ENDERECO; END"));
    TfrmCadastroDomiciliar* f = abre();
    Preenche(f);
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Erro ao gravar cadastro domiciliar!\r\n\r\n"))) << dialogs->lastText().toStdString();
    // The database's own text must reach the user after the fixed heading.
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("endereco recusado")));
    // None of the three tables may keep a row: the failing copy undoes the whole save.
    EXPECT_EQ(conta("DOMICILIO"), 0);
    EXPECT_EQ(conta("DOMICILIO_COND_MORADIA"), 0);
    EXPECT_EQ(conta("DOMICILIO_FAMILIA"), 0);
    // The sheet is still being edited and still has its family, which is what lets the second save
    // below work without typing anything again.
    EXPECT_TRUE(f->EmEdicao());
    EXPECT_EQ(f->cdsFamilias->RecordCount(), 1);
    db.execute(QStringLiteral("DELETE FROM T_FALHA"));
    dialogs->clear();
    f->btnGravar->click();
    // Stricter than an empty listados(): no dialog of any kind may have come up.
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('#')).toStdString();
    EXPECT_EQ(conta("DOMICILIO"), 1);
    EXPECT_EQ(conta("DOMICILIO_COND_MORADIA"), 1);
    EXPECT_EQ(conta("DOMICILIO_FAMILIA"), 1);
}

TEST_F(CadastroDomiciliarTest, TheRegistrationDateTexts)
{
    const QDate hoje = QDate::currentDate();
    // An empty erro marks a date that is accepted.
    struct Caso {
        QDate data;
        const char* erro;
    };
    // Today passes, tomorrow is refused, and 31 days back is the first day beyond the 30 allowed.
    // The blank at the end of the last text belongs to the message, as the comparison is exact.
    const Caso casos[] = {
        {hoje, ""},
        {hoje.addDays(1), "A data do cadastro não pode ser posterior a data atual"},
        {hoje.addDays(-31), "Data da ficha não pode ser anterior a 30 dias da data atual "},
    };
    TfrmCadastroDomiciliar* f = abre();
    // Households that must exist so far: 1 after the first date, and still 1 after each of the two
    // refusals.
    int salvas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.erro);
        f->CancelaEdicao(true);
        Preenche(f, 0);
        // With the refusal term ticked, a sheet without families or living conditions passes,
        // which leaves the date as the one thing under test.
        qobject_cast<QCheckBox*>(f->Controle(QStringLiteral("RECUSOU_CADASTRO_DOMICILIO")))->click();
        f->cdsFicha->SetValue(QStringLiteral("DT_CADASTRO"), c.data);
        dialogs->clear();
        f->btnGravar->click();
        // Reads the first character, which is the terminating zero for an empty text.
        if (*c.erro) {
            EXPECT_EQ(listados(), QStringList{QStringLiteral(" - ") + S(c.erro)});
        } else {
            EXPECT_TRUE(listados().isEmpty()) << listados().join(QLatin1Char('|')).toStdString();
            ++salvas;
        }
        EXPECT_EQ(conta("DOMICILIO"), salvas);
    }
    // A saved household is measured from its insertion.
    db.execute(QStringLiteral("ALTER TRIGGER TG_DOMICILIO_BIU INACTIVE"));
    // Written while the trigger is off, so that the trigger cannot change the insertion time given
    // here; it is switched on again right after.
    db.execute(QStringLiteral("UPDATE DOMICILIO SET SYS_DTT_INS = ?"), {QDateTime(hoje.addDays(-10), QTime(8, 0))});
    db.execute(QStringLiteral("ALTER TRIGGER TG_DOMICILIO_BIU ACTIVE"));
    // The former window read the row before the insertion time was changed, so a new one is
    // opened.
    f = abre();
    f->CancelaEdicao(false);
    ASSERT_TRUE(f->cdsFicha->Locate(QStringLiteral("COD"), 1));
    f->cdsFicha->Edit();
    // 41 days before today is 31 days before the insertion set above, one more than the limit.
    f->cdsFicha->SetValue(QStringLiteral("DT_CADASTRO"), hoje.addDays(-41));
    dialogs->clear();
    f->btnGravar->click();
    // The date in the message is that of the insertion, 10 days ago, and not the one typed on the
    // sheet.
    EXPECT_EQ(listados(), QStringList{S(" - Data da ficha não pode ser a 30 dias do lançamento ( ")
                                      + hoje.addDays(-10).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" )")});
}

// A stored household typed into "Código:" comes up whole: its professional
// with the CBO it was saved with; one that has an update sheet is locked.
TEST_F(CadastroDomiciliarTest, AHouseholdOpenedByItsCodeShowsItsCboAndItsLock)
{
    TfrmCadastroDomiciliar* f = abre();
    Preenche(f);
    f->btnGravar->click();
    ASSERT_EQ(conta("DOMICILIO"), 1);
    // Opens a household as a user does: types its code over the one shown and leaves the field
    // with Tab, which is what sets off the search. The field needs the focus and the window must
    // be active, or the keys would not have this effect.
    const auto porCodigo = [&](qint64 codigo) {
        QApplication::setActiveWindow(f);
        f->dbedtCodigo->setFocus(Qt::TabFocusReason);
        // Selected first so that the digits replace the code shown and are not added to it.
        f->dbedtCodigo->selectAll();
        QTest::keyClicks(f->dbedtCodigo, QString::number(codigo));
        // The answer is scripted only while a sheet is being edited, the case in which the window
        // asks.
        if (f->EmEdicao()) dialogs->answer(mbNo);   // the blank sheet in hand is not kept
        QTest::keyClick(f->dbedtCodigo, Qt::Key_Tab);
        // ASSERT inside a lambda leaves only the lambda; the test goes on with its next line.
        ASSERT_EQ(f->cdsFicha->Value(QStringLiteral("COD")).toLongLong(), codigo);
    };
    for (int vez = 0; vez < 2; ++vez) {   // in the same window, then in a new one
        SCOPED_TRACE(vez);
        if (vez == 1) f = abre();
        dialogs->clear();
        porCodigo(1);
        // The CBO and the professional must come with the stored household, though nothing was
        // chosen in this window after opening it.
        EXPECT_EQ(f->dbedtCBO->text(), QStringLiteral("515105"));
        EXPECT_TRUE(f->dblkcbbProfissional->currentText().startsWith(QStringLiteral("PAULA AGENTE")));
        EXPECT_TRUE(f->Controle(QStringLiteral("TIPO_IMOVEL"))->isEnabled());
    }

    // An update sheet of it: the first is locked, whatever its type asks for.
    f->btnAtualizar->click();
    // The update sheet starts without a professional, so one is chosen before the save.
    f->dblkcbbProfissional->setCurrentIndex(0);
    Q_EMIT f->dblkcbbProfissional->activated(0);
    f->btnGravar->click();
    ASSERT_EQ(conta("DOMICILIO"), 2);
    porCodigo(1);
    EXPECT_EQ(f->dbedtCBO->text(), QStringLiteral("515105"));
    // isVisibleTo() tells whether the label would show with its window, whatever the state of the
    // window on the screen.
    EXPECT_TRUE(f->lblAtualizacao->isVisibleTo(f));
    // The pages, a single field and the buttons are all checked, since a lock on one would not
    // prove the others.
    EXPECT_FALSE(f->tsIdentificacao->isEnabled());
    EXPECT_FALSE(f->tsCondMoradia->isEnabled());
    EXPECT_FALSE(f->Controle(QStringLiteral("TIPO_IMOVEL"))->isEnabled());
    EXPECT_FALSE(f->btnGravar->isEnabled());
    EXPECT_FALSE(f->btnAtualizar->isEnabled());
    EXPECT_FALSE(f->btnExcluir->isEnabled());
    // The update sheet itself is free.
    porCodigo(2);
    EXPECT_FALSE(f->lblAtualizacao->isVisibleTo(f));
    EXPECT_TRUE(f->tsIdentificacao->isEnabled());
    EXPECT_TRUE(f->Controle(QStringLiteral("TIPO_IMOVEL"))->isEnabled());
    // Back from a locked household, the controls must be enabled again and not keep the former
    // state.
    EXPECT_TRUE(f->btnGravar->isEnabled());
}

// A per-sheet CBO list without a row for the household offers no
// professional, and the window says why.
TEST_F(CadastroDomiciliarTest, ACboListWithoutTheHouseholdSaysWhyNoProfessionalIsOffered)
{
    // One row is enough to put the list in force: the CBO is then allowed for the individual sheet
    // and not for this one. The other tests leave the table alone and are offered the
    // professional.
    db.execute(QStringLiteral("INSERT INTO ESUS_CBO_PROFISSIONAL_FICHA (CBO, FICHA_ESUS) VALUES ('515105', 'CADASTRO_INDIVIDUAL')"));
    TfrmCadastroDomiciliar* f = abre();
    EXPECT_EQ(f->dblkcbbProfissional->count(), 0);
    const QString motivo = S("Nenhum profissional da unidade possui CBO permitido para a ficha CADASTRO_DOMICILIAR na tabela de CBOs "
                             "por ficha do e-SUS (ESUS_CBO_PROFISSIONAL_FICHA)");
    // With no item to choose, the combo box shows its placeholder, which carries the reason.
    EXPECT_EQ(f->dblkcbbProfissional->placeholderText(), motivo);
    Preenche(f);
    f->btnGravar->click();
    const QStringList l = listados();
    // Further messages may follow, so only the first two are compared: the missing professional,
    // then the reason for it.
    ASSERT_GE(l.size(), 2);
    EXPECT_EQ(l.mid(0, 2), (QStringList{S(" - Informe o profissional"), S(" - ") + motivo}));
    EXPECT_EQ(conta("DOMICILIO"), 0);
    // A row for the household lets its professional in.
    db.execute(QStringLiteral("INSERT INTO ESUS_CBO_PROFISSIONAL_FICHA (CBO, FICHA_ESUS) VALUES ('515105', 'CADASTRO_DOMICILIAR')"));
    // The list was filled when the former window was opened, so the new row shows only after
    // opening another.
    f = abre();
    EXPECT_EQ(f->dblkcbbProfissional->count(), 1);
    // The reason must go away once there is a professional to offer.
    EXPECT_TRUE(f->dblkcbbProfissional->placeholderText().isEmpty());
}
