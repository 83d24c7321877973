// Health units register with its teams page.
#include "TestDb.h"

#include "UCad_Generico.h"
#include "UCadUPS.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "ScriptEngine.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// Drives the health unit register with real key presses and handler calls and compares messages,
// fields, dataset values and stored rows. SetUp stores lookup rows and three units before it opens
// the form, which then proposes code 3. The tests move to a unit through vaiPara, type through
// digita and fill the team editor through equipe. They read the team grid through linhaGrade and
// the tables through lista, which tells what is still held in the form from what has been saved.
class CadUPSTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        // The codes of the two types are looked up by name, so the rows below hang on the right
        // type whatever its number is.
        const int tipoUps = db.selectValue(QStringLiteral("select cod from tab_tipo where nome = 'TIPO_UPS'")).toInt();
        const int tipoEquipe = db.selectValue(QStringLiteral("select cod from tab_tipo where nome = 'TIPO_EQUIPE'")).toInt();
        db.execute(QStringLiteral("insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, usuario_cod) values "
                                  "(901, 1, 'POSTO DE SAUDE', ?, 'S', 1)"), {tipoUps});
        // An inactive type with code 2, for the check that its name is not shown.
        db.execute(QStringLiteral("insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, usuario_cod) values "
                                  "(902, 2, 'Inativo', ?, 'N', 1)"), {tipoUps});
        // The one team type added here; the tests choose it as index 0, and the grid shows its
        // name in capitals.
        db.execute(QStringLiteral("insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, usuario_cod) values "
                                  "(950, 70, 'Saude da familia', ?, 'S', 1)"), {tipoEquipe});
        db.execute(QStringLiteral("insert into area (cod, descricao, segmento) values (1, 'AREA NORTE', 1)"));
        db.execute(QStringLiteral("insert into ups (cod, razao, nfan, codsia, tpu, tpp) values (1, 'UNIDADE CENTRO', 'UBS CENTRO', "
                                  "'1234567', 1, 1)"));
        db.execute(QStringLiteral("insert into ups (cod, razao, nfan, codsia, tpu, tpp) values (2, 'UNIDADE NORTE', 'UBS NORTE', "
                                  "'7654321', 1, 1)"));
        // Keys from 100000000 on are not counted when the next code is proposed.
        db.execute(QStringLiteral("insert into ups (cod, razao, nfan) values (100000001, 'IMPORTADA', 'IMPORTADA')"));
        // The form opens after the rows are in, so its first proposal already takes them into
        // account.
        abre();
    }
    void TearDown() override
    {
        // The hook is static and would outlive a test that stopped halfway, acting on the search
        // window of a later one.
        TfrmPesq_Generica::AoExibir = nullptr;
        form.reset();
        ShellTest::TearDown();
    }
    // Tests call this again when the form has to start anew on changed rows or under another user.
    void abre()
    {
        form = std::make_unique<TfrmCadUPS>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    // Types into the field as a user would and leaves it with Tab.
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        // An empty string would send no key, so the selected text is removed with Delete.
        if (texto.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
        else QTest::keyClicks(e, texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Moves to a stored unit by typing its code. It does not work for an unknown code, which the
    // form replaces with the next free one: asking for 77 would leave 3 in the field and fail
    // here.
    void vaiPara(const QString& codigo)
    {
        digita(form->dbedtCodigo, codigo);
        ASSERT_EQ(form->dbedtCodigo->text(), codigo);
    }
    // Fills what a new unit needs to be saved.
    void preencheUnidade(const QString& razao)
    {
        // The trade name is not typed here. The SIA code has the seven characters the form asks
        // for, and both type codes name the active row with code 1.
        digita(form->dbedtRazao, razao);
        digita(form->dbedtCodSIA, QStringLiteral("1112223"));
        digita(form->dbedtTPU, QStringLiteral("1"));
        digita(form->dbedtTPP, QStringLiteral("1"));
    }
    // Fills the team editor and presses the add button, which either puts the team in the list or
    // shows a message. The area, the oral health choice and the other population items are not
    // touched, so they keep what the editor held.
    void equipe(const QString& descricao, const QString& ine, bool geral = true)
    {
        form->edtDescricao->setText(descricao);
        form->edtINE->setText(ine);
        form->cbTipoEquipe->setCurrentIndex(0);
        // Item 2 follows the argument while item 3, listed as PSE, is always ticked, so a team
        // from here has at least one population.
        form->cbPopulacao->item(2)->setCheckState(geral ? Qt::Checked : Qt::Unchecked);
        form->cbPopulacao->item(3)->setCheckState(Qt::Checked);
        form->btnMaisClick();
    }
    // Reads a row as the grid shows it, through the model of the view, so a team hidden by the
    // form is not counted in the row numbers. Columns without a value leave nothing between two
    // bars.
    QString linhaGrade(int linha)
    {
        QStringList c;
        auto* m = form->dbgEquipes->model();
        for (int i = 0; i < m->columnCount(); ++i) c << m->index(linha, i).data().toString();
        return c.join(QLatin1Char('|'));
    }
    // Joins columns with a colon and rows with a space. A null leaves an empty part, so two colons
    // in a row mark a column without a value.
    QString lista(const QString& sql)
    {
        QStringList r;
        for (const auto& l : db.select(sql)) {
            QStringList c;
            for (const auto& v : l) c << v.toString();
            r << c.join(QLatin1Char(':'));
        }
        return r.join(QLatin1Char(' '));
    }
    std::unique_ptr<TfrmCadUPS> form;
};

} // namespace

TEST_F(CadUPSTest, TaxpayerNumberIsCheckedByItsLengthAndAlwaysKept)
{
    // The number of digits decides the treatment: 11 take the CPF mask and 14 the CNPJ mask, even
    // when the check digits are wrong. Other lengths are shown as typed, with a message that
    // depends on the length: 12 digits are reported as a CPF, 13 as an invalid value and 18 as a
    // CNPJ.
    const struct {
        const char* texto;
        const char* mensagem;   // empty: none
        const char* mostrado;   // what the field shows once left
    } casos[] = {
        {"", "", ""},
        {"52998224725", "", "529.982.247-25"},
        {"52998224700", "Numero do cpf invalido", "529.982.247-00"},
        {"529982247250", "Numero do cpf invalido", "529982247250"},
        {"5299822472500", "Valor invalido", "5299822472500"},
        {"11222333000181", "", "11.222.333/0001-81"},
        {"11222333000100", "CNPJ inválido", "11.222.333/0001-00"},
        {"112223330001810000", "CNPJ inválido", "112223330001810000"},
    };
    for (const auto& c : casos) {
        // The previous round left the field a second time, which may have shown its message again,
        // so each round starts with an empty list.
        dialogs->clear();
        digita(form->dbedtCPFCNPJ, QLatin1String(c.texto));
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem)) << c.texto;
        // The dataset holds the bare digits, refused or not; the punctuation exists on screen
        // alone.
        EXPECT_EQ(form->cdsUPS->FieldByName(QStringLiteral("CPFCNPJ"))->AsString(), QLatin1String(c.texto));
        EXPECT_EQ(form->dbedtCPFCNPJ->text(), QLatin1String(c.mostrado)) << c.texto;
        // Entering the field again gives the bare digits to type over.
        form->dbedtCPFCNPJ->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(form->dbedtCPFCNPJ->text(), QLatin1String(c.texto));
        QTest::keyClick(form->dbedtCPFCNPJ, Qt::Key_Tab);
    }
}

TEST_F(CadUPSTest, StoredTaxpayerNumbersAreShownInTheMaskOfTheirLength)
{
    db.execute(QStringLiteral("update ups set cpfcnpj = '52998224725' where cod = 1"));
    // A number kept with its punctuation (an older record) is shown the same way.
    db.execute(QStringLiteral("update ups set cpfcnpj = '11.222.333/0001-81' where cod = 2"));
    // The rows were changed behind the form, so it is closed and a new one opened to read them.
    form.reset();
    abre();
    // Going from 1 to 2 and back makes the mask change in both directions, from CPF to CNPJ and to
    // CPF again.
    vaiPara(QStringLiteral("1"));
    EXPECT_EQ(form->dbedtCPFCNPJ->text(), QStringLiteral("529.982.247-25"));
    vaiPara(QStringLiteral("2"));
    EXPECT_EQ(form->dbedtCPFCNPJ->text(), QStringLiteral("11.222.333/0001-81"));
    // A number stored with punctuation keeps it in the dataset; showing it does not rewrite it.
    EXPECT_EQ(form->cdsUPS->FieldByName(QStringLiteral("CPFCNPJ"))->AsString(), QStringLiteral("11.222.333/0001-81"));
    vaiPara(QStringLiteral("1"));
    EXPECT_EQ(form->dbedtCPFCNPJ->text(), QStringLiteral("529.982.247-25"));
    // Browsing changed nothing.
    EXPECT_EQ(form->cdsUPS->FieldByName(QStringLiteral("CPFCNPJ"))->AsString(), QStringLiteral("52998224725"));
    // Had the masking gone through the field, the dataset would be in edit state by now.
    EXPECT_EQ(form->cdsUPS->State(), TDataSetState::dsBrowse);
}

TEST_F(CadUPSTest, FieldsAreCheckedAndPaddedOnLeaving)
{
    // Units 1 and 2 count, 100000001 does not, so the proposal is 3.
    EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("3"));
    digita(form->dbedtCodSIA, QStringLiteral("12345"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Codigo SIA deve ter no minimo 7 caracteres"));
    // A code that is too short brings the focus back to its field.
    EXPECT_EQ(QApplication::focusWidget(), form->dbedtCodSIA);
    dialogs->clear();
    digita(form->dbedtCodSIA, QStringLiteral("1234567"));
    EXPECT_TRUE(dialogs->shown.isEmpty());

    // The code must be that of a stored unit, such as 2, or of the new unit itself, 3, which is
    // not stored yet. Empty is accepted and 99 belongs to no unit.
    const struct {
        const char* texto;
        bool aceito;
    } gera[] = {{"99", false}, {"3", true}, {"2", true}, {"", true}};
    for (const auto& g : gera) {
        dialogs->clear();
        digita(form->dbedtGeraUnidade, QLatin1String(g.texto));
        EXPECT_EQ(dialogs->wasShown(QStringLiteral("Codigo da unidade para geração do bpa inválido.")), !g.aceito) << g.texto;
    }

    // Numbers are filled with zeros on the left to the width of their field: 12 becomes 000012 and
    // 7 becomes 0007. Text that is not a number, such as x, stays as typed.
    const struct {
        QLineEdit* edit;
        const char* campo;
        const char* digitado;
        const char* gravado;
    } zeros[] = {{form->dbedtReferencia, "REFERENCIA", "12", "000012"},
                 {form->dbedtMunicipio, "MUNICIPIO", "7", "0007"},
                 {form->dbedtLocal, "LOCAL", "3", "03"},
                 {form->dbedtLocal, "LOCAL", "x", "x"}};
    for (const auto& z : zeros) {
        digita(z.edit, QLatin1String(z.digitado));
        EXPECT_EQ(form->cdsUPS->FieldByName(QLatin1String(z.campo))->AsString(), QLatin1String(z.gravado));
    }

    // Digits only in code fields.
    digita(form->dbedtTPU, QStringLiteral("a1b"));
    // The letters of a1b are dropped, and the 1 that remains is enough to find the name.
    EXPECT_EQ(form->dbedtTPU->text(), QStringLiteral("1"));
    EXPECT_EQ(form->edtNomeTPU->text(), QStringLiteral("POSTO DE SAUDE"));
    digita(form->dbedtTPP, QStringLiteral("2"));
    EXPECT_EQ(form->edtNomeTPP->text(), QString());   // inactive row
    digita(form->dbedtHAtend, QStringLiteral("6"));
    EXPECT_EQ(form->edtNomeHAtend->text(), QStringLiteral("ATENDIMENTO CONTÍNUO 24H. 7 DIAS NA SEMANA"));

    // The trade name starts as the legal name.
    digita(form->dbedtRazao, QStringLiteral("POSTO SUL"));
    // Entering the empty trade name is what copies the legal name into it.
    form->dbedtNFan->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(form->dbedtNFan->text(), QStringLiteral("POSTO SUL"));
}

TEST_F(CadUPSTest, SaveChecksInOrderThenStoresTheUnit)
{
    // The trade name is already that of unit 1, so the last of the checks has something to find.
    digita(form->dbedtRazao, QStringLiteral("UNIDADE NOVA"));
    digita(form->dbedtNFan, QStringLiteral("UBS CENTRO"));
    // Each step puts right what the previous message asked for and nothing more, so the next
    // message shows which check comes next: unit type, SIA code, provider type and finally the
    // trade name.
    const struct {
        std::function<void()> preenche;
        const char* mensagem;
    } passos[] = {
        {[] {}, "Tipo de Unidade invalida"},
        {[this] { digita(form->dbedtTPU, QStringLiteral("1")); }, "Código do SIA inválido"},
        {[this] { digita(form->dbedtCodSIA, QStringLiteral("1112223")); }, "Tipo de prestador invalido"},
        {[this] { digita(form->dbedtTPP, QStringLiteral("1")); }, "Uma unidade com o mesmo nome já esta cadastrada"},
    };
    for (const auto& p : passos) {
        p.preenche();
        form->btnGravarClick();
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(p.mensagem));
    }
    // Still the three units from SetUp; none of the refused saves wrote a row.
    EXPECT_EQ(lista(QStringLiteral("select count(*) from ups")), QStringLiteral("3"));
    digita(form->dbedtNFan, QStringLiteral("UBS NOVA"));
    digita(form->dbedtCPFCNPJ, QStringLiteral("11222333000181"));
    // The box is ticked with the space bar, as a user would, which should reach the column as S
    // while the untouched one stays N.
    form->dbchkAlta->setFocus();
    QTest::keyClick(form->dbchkAlta, Qt::Key_Space);
    form->btnGravarClick();
    EXPECT_EQ(lista(QStringLiteral("select cod, nfan, cpfcnpj, ativo, complex_atencao_basica, complex_alta from ups where cod = 3")),
              QStringLiteral("3:UBS NOVA:11222333000181:S:N:S"));
    // After a save the form is ready for another unit, under the code after the one just stored.
    EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("4"));
    EXPECT_EQ(form->cdsUPS->State(), TDataSetState::dsInsert);

    // An existing unit may keep another unit's trade name.
    form->cdsUPS->Cancel();
    vaiPara(QStringLiteral("2"));
    digita(form->dbedtNFan, QStringLiteral("UBS CENTRO"));
    form->btnGravarClick();
    EXPECT_EQ(lista(QStringLiteral("select nfan from ups where cod = 2")), QStringLiteral("UBS CENTRO"));
}

TEST_F(CadUPSTest, UnknownCodeStartsANewUnitAndAnEmptyOneIsDropped)
{
    // Starts from a stored unit, so that the unknown code has to take the form from browsing to a
    // new record.
    vaiPara(QStringLiteral("1"));
    EXPECT_EQ(form->dbedtNFan->text(), QStringLiteral("UBS CENTRO"));
    EXPECT_EQ(form->edtNomeTPU->text(), QStringLiteral("POSTO DE SAUDE"));
    // No unit has code 77; it is not kept, and the new unit gets the next free code.
    digita(form->dbedtCodigo, QStringLiteral("77"));
    EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("3"));
    EXPECT_EQ(form->cdsUPS->State(), TDataSetState::dsInsert);
    // Nothing typed but the CNES: the unit without a legal name goes without a question.
    digita(form->dbedtCodCNES, QStringLiteral("1234"));
    // With no legal name there is nothing worth asking about: the move goes ahead and the count
    // below stays at three.
    form->btnNextClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(lista(QStringLiteral("select count(*) from ups")), QStringLiteral("3"));
}

TEST_F(CadUPSTest, ReferencedUnitIsNotDeleted)
{
    // The rows stand in the order in which the form looks through the tables. The team is inactive
    // and still holds the unit.
    const struct {
        const char* insere;
        const char* mensagem;
    } guardas[] = {
        {"insert into funcesp (codfunc, codesp, unid, cbo) values (1, 1, 1, '225125')",
         "Impossível excluir, Unidade consta no Cadastro de Funcionários"},
        {"insert into atendnovo (cod, pac, data, unid) values (1, 1, current_date, 1)", "Impossível excluir, Unidade consta em Atendimentos"},
        {"insert into agenda_exame (codigo, paciente, unidade) values (1, 1, 1)", "Impossível excluir, Unidade consta em Agendamento de Exame"},
        {"insert into equipe (cod, descricao, unidade, ativo) values (1, 'ESF', 1, 'N')",
         "Impossível excluir, Unidade consta em Equipes de Saúde"},
        {"insert into grade_horario (cod, unid) values (1, 1)", "Impossível excluir, Unidade consta em Escala de Funcionário"},
        {"insert into lista_exame (cod, unidade) values (1, 1)", "Impossível excluir, Unidade consta em Lista de Espera de Exame"},
    };
    // Added from the last to the first: each deletion stops at the first table that still holds the unit.
    for (int i = int(std::size(guardas)) - 1; i >= 0; --i) {
        // The references add up. After each one, the table just filled comes before those filled
        // earlier, so its message has to replace theirs.
        db.execute(QLatin1String(guardas[i].insere));
        form->cdsUPS->Cancel();
        vaiPara(QStringLiteral("1"));
        dialogs->clear();
        form->btnExcluirClick();
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(guardas[i].mensagem));
        // A single dialog means that the refusal came without the question whether to delete.
        EXPECT_EQ(dialogs->shown.size(), 1);
    }
    EXPECT_EQ(lista(QStringLiteral("select count(*) from ups where cod = 1")), QStringLiteral("1"));

    form->cdsUPS->Cancel();
    vaiPara(QStringLiteral("2"));
    // Unit 2 has no references, so the question is asked; No leaves the row in place and Yes below
    // removes it.
    dialogs->answer(mbNo);
    form->btnExcluirClick();
    EXPECT_EQ(lista(QStringLiteral("select count(*) from ups where cod = 2")), QStringLiteral("1"));
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    // The question is still the last dialog, so no error followed the deletion.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja realmente excluir o registro?"));
    EXPECT_EQ(lista(QStringLiteral("select count(*) from ups where cod = 2")), QStringLiteral("0"));

    // A reference the guards do not know is reported by the database's refusal; the unit stays.
    db.execute(QStringLiteral("create table uso_ups (cod integer not null primary key, ups integer references ups (cod))"));
    // The imported unit is used because unit 1 is held by the rows above and unit 2 has just been
    // deleted.
    db.execute(QStringLiteral("insert into uso_ups (cod, ups) values (1, 100000001)"));
    vaiPara(QStringLiteral("100000001"));
    dialogs->clear();
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    // The user agreed, the database refused, and the row has to be there afterwards.
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Ocorreu um erro ao tentar aplicar os registros"))) << dialogs->texts().join("#").toStdString();
    EXPECT_EQ(lista(QStringLiteral("select count(*) from ups where cod = 100000001")), QStringLiteral("1"));
}

// Follows teams from the editor to the list and then to the table. Adding one changes the list
// held by the form; the table changes when the unit is saved.
TEST_F(CadUPSTest, TeamsAreCheckedKeptInTheCacheAndSavedWithTheUnit)
{
    vaiPara(QStringLiteral("1"));
    form->pgcPrincipal->setCurrentWidget(form->tbsEquipes);
    // Each step supplies what the last message asked for. Blanks do not count as a description nor
    // 0 as an INE, and area 9 is refused because the one area stored has code 1.
    const struct {
        std::function<void()> preenche;
        const char* mensagem;
    } passos[] = {
        {[this] { form->edtDescricao->setText(QStringLiteral("  ")); }, "Informe a descrição da equipe"},
        {[this] { form->edtDescricao->setText(QStringLiteral("ESF 1")); }, "Informe o tipo da equipe"},
        {[this] { form->cbTipoEquipe->setCurrentIndex(0); }, "Informe o INE da equipe"},
        {[this] { form->edtINE->setText(QStringLiteral("0")); }, "Informe o INE da equipe"},
        {[this] {
             form->edtINE->setText(QStringLiteral("123"));
             form->edtCodArea->setText(QStringLiteral("9"));
         },
         "Área Invalida"},
    };
    for (const auto& p : passos) {
        p.preenche();
        form->btnMaisClick();
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(p.mensagem));
    }
    // The refused attempts left nothing in the list.
    EXPECT_EQ(form->cdsEquipes->RecordCount(), 0);
    form->edtCodArea->setText(QStringLiteral("1"));
    // Index 1 is stored as 1 and shown in the grid as MODALIDADE 2.
    form->cbBucal->setCurrentIndex(1);
    form->cbPopulacao->item(0)->setCheckState(Qt::Checked);
    form->cbPopulacao->item(6)->setCheckState(Qt::Checked);
    form->btnMaisClick();
    ASSERT_EQ(form->dbgEquipes->model()->rowCount(), 1);
    // The grid shows the values as they will be stored or named: 123 padded to ten digits, area 1
    // with its description and the ticked populations joined by commas.
    EXPECT_EQ(linhaGrade(0), QStringLiteral("SIM|0000000123|ESF 1|SAUDE DA FAMILIA|1-AREA NORTE|Quilombolas, Ribeirinha|MODALIDADE 2"));
    // A new team counts as a change to its unit, which puts the unit in edit state and so lets the
    // save button store both.
    EXPECT_EQ(form->cdsUPS->State(), TDataSetState::dsEdit);
    // Either value alone is enough to make a duplicate. Here the INE matches although 123 is typed
    // and 0000000123 is listed; in the next call the description matches.
    equipe(QStringLiteral("ESF 2"), QStringLiteral("123"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Equipe já cadastrada"));
    equipe(QStringLiteral("ESF 1"), QStringLiteral("456"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Equipe já cadastrada"));
    dialogs->clear();
    equipe(QStringLiteral("ESF 2"), QStringLiteral("456"), false);
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(form->dbgEquipes->model()->rowCount(), 2);
    // Two teams are listed and none is stored until the unit is saved.
    EXPECT_EQ(lista(QStringLiteral("select count(*) from equipe")), QStringLiteral("0"));

    form->btnGravarClick();
    // The procedure gives the text of the populations for each team. In the row of ESF 2 the two
    // empty parts after the INE are the area and the oral health choice: the editor did not carry
    // over what was entered for ESF 1.
    EXPECT_EQ(lista(QStringLiteral("select e.descricao, e.cod_ine, e.area, e.bucal, e.ativo, e.unidade, e.populacao_quilombolas, "
                                   "e.populacao_geral, p.out_str from equipe e left join f_get_populacao_assistida(e.cod) p "
                                   "on 1 = 1 order by e.descricao")),
              QStringLiteral("ESF 1:0000000123:1:1:S:1:S:N:Quilombolas, Ribeirinha ESF 2:0000000456:::S:1:N:N:PSE"));

    // Back on the unit: the stored team comes into the editor and is not compared with itself.
    vaiPara(QStringLiteral("1"));
    form->pgcPrincipal->setCurrentWidget(form->tbsEquipes);
    ASSERT_EQ(form->dbgEquipes->model()->rowCount(), 2);
    EXPECT_EQ(linhaGrade(1), QStringLiteral("SIM|0000000456|ESF 2|SAUDE DA FAMILIA||PSE|"));
    // The double click handler works on the current row, so the row is selected first.
    form->dbgEquipes->setCurrentIndex(form->dbgEquipes->model()->index(0, 0));
    form->dbgEquipesDblClick();
    EXPECT_EQ(form->edtDescricao->text(), QStringLiteral("ESF 1"));
    // The editor shows the INE without the zeros that were added for storing.
    EXPECT_EQ(form->edtINE->text(), QStringLiteral("123"));
    EXPECT_EQ(form->edtNomeArea->text(), QStringLiteral("AREA NORTE"));
    EXPECT_EQ(form->cbBucal->currentIndex(), 1);
    EXPECT_EQ(form->cbPopulacao->item(6)->checkState(), Qt::Checked);
    EXPECT_EQ(form->dbgEquipes->model()->rowCount(), 1);   // hidden while in the editor
    // With ESF 1 hidden, row 0 is now ESF 2; it is refused because the editor is still occupied.
    form->dbgEquipes->setCurrentIndex(form->dbgEquipes->model()->index(0, 0));
    form->dbgEquipesDblClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Já há um registro em edição"));
    form->chkAtivoEquipe->setFocus();
    // Unticks the box, so the team returns to the list as inactive.
    QTest::keyClick(form->chkAtivoEquipe, Qt::Key_Space);
    form->cbPopulacao->item(0)->setCheckState(Qt::Unchecked);
    dialogs->clear();
    // Description and INE are unchanged, so a comparison of the team with its own stored row would
    // report a duplicate here.
    form->btnMaisClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(form->dbgEquipes->model()->rowCount(), 2);
    EXPECT_EQ(linhaGrade(0), QStringLiteral("NÃO|0000000123|ESF 1|SAUDE DA FAMILIA|1-AREA NORTE|Ribeirinha|MODALIDADE 2"));
    form->btnGravarClick();
    EXPECT_EQ(lista(QStringLiteral("select ativo, populacao_quilombolas from equipe where descricao = 'ESF 1'")), QStringLiteral("N:N"));
    // The count is unchanged, so the edited team replaced its row and did not add another.
    EXPECT_EQ(lista(QStringLiteral("select count(*) from equipe")), QStringLiteral("2"));
}

// Saving a unit is all or nothing: one team that cannot be deleted holds back the deletion of the
// other and the change to the unit itself.
TEST_F(CadUPSTest, TeamInUseIsRefusedAndNothingIsSaved)
{
    db.execute(QStringLiteral("insert into equipe (cod, descricao, cod_ine, unidade, ativo) values (5, 'ESF USADA', '0000000005', 1, 'S')"));
    db.execute(QStringLiteral("insert into equipe (cod, descricao, cod_ine, unidade, ativo) values (6, 'ESF LIVRE', '0000000006', 1, 'S')"));
    // The foreign key makes the database refuse to delete team 5, while team 6 could go.
    db.execute(QStringLiteral("create table uso_equipe (cod integer not null primary key, equipe integer references equipe (cod))"));
    db.execute(QStringLiteral("insert into uso_equipe (cod, equipe) values (1, 5)"));
    vaiPara(QStringLiteral("1"));
    // A change to the unit itself, so that the test can tell whether it was saved without the
    // teams.
    digita(form->dbedtAutorizacao, QStringLiteral("ANV-1"));
    form->pgcPrincipal->setCurrentWidget(form->tbsEquipes);
    ASSERT_EQ(form->dbgEquipes->model()->rowCount(), 2);
    // Both rounds remove row 0, since the second team moves up once the first has left the grid.
    // Each removal asks its own question and needs its own answer.
    for (int i = 0; i < 2; ++i) {
        form->dbgEquipes->setCurrentIndex(form->dbgEquipes->model()->index(0, 0));
        dialogs->answer(mbYes);
        form->btnMenosClick();
    }
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Deseja realmente excluir o registro 0000000005?")));
    EXPECT_EQ(form->dbgEquipes->model()->rowCount(), 0);
    // The reference is met here and not at the removal, which took the teams off the list without
    // touching the table.
    form->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Uma equipe que deseja excluir está em uso.\r\nDesative-a em vez de exclui-la")) << dialogs->texts().join("#").toStdString();
    // Team 6 is still stored too, although nothing refers to it.
    EXPECT_EQ(lista(QStringLiteral("select count(*) from equipe")), QStringLiteral("2"));
    // The dash stands for null: the authorization typed above was not stored.
    EXPECT_EQ(lista(QStringLiteral("select coalesce(autorizacao, '-') from ups where cod = 1")), QStringLiteral("-"));
    // The changes stay on screen.
    EXPECT_EQ(form->dbedtAutorizacao->text(), QStringLiteral("ANV-1"));
    EXPECT_EQ(form->dbgEquipes->model()->rowCount(), 0);
}

TEST_F(CadUPSTest, CodeTakenMeanwhileMovesTheUnitAndItsTeams)
{
    preencheUnidade(QStringLiteral("UNIDADE OESTE"));
    form->pgcPrincipal->setCurrentWidget(form->tbsEquipes);
    // The team joins the list while its unit is still proposed as code 3.
    equipe(QStringLiteral("ESF OESTE"), QStringLiteral("77"));
    // Another row takes code 3 between the proposal and the save.
    db.execute(QStringLiteral("insert into ups (cod, razao, nfan) values (3, 'OUTRA ESTACAO', 'OUTRA ESTACAO')"));
    form->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("O registro foi gravado com o código 4")));
    EXPECT_EQ(lista(QStringLiteral("select cod from ups where razao = 'UNIDADE OESTE'")), QStringLiteral("4"));
    // The team must point to 4; under the old code it would belong to the unit that took 3.
    EXPECT_EQ(lista(QStringLiteral("select unidade, cod_ine from equipe")), QStringLiteral("4:0000000077"));
}

TEST_F(CadUPSTest, CodeSearchMovesToTheChosenUnit)
{
    // The hook runs when the search window is shown. It has to be set before F2 is pressed,
    // because the window opens during that key press.
    TfrmPesq_Generica::AoExibir = [](TfrmPesq_Generica& w) {
        // All rows are loaded first, so that the loop can find unit 2 wherever it stands in the
        // list.
        w.CarregaTudo();
        for (int r = 0; r < w.dscPesqGen->rowCount(); ++r)
            if (w.dscPesqGen->index(r, 0).data().toInt() == 2) w.DefineLinhaAtual(r);
        w.btnOKClick();
    };
    form->dbedtCodigo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form->dbedtCodigo, Qt::Key_F2);
    TfrmPesq_Generica::AoExibir = nullptr;
    EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(form->dbedtNFan->text(), QStringLiteral("UBS NORTE"));
    // Choosing a unit ends the new record the form had begun and leaves the chosen one unchanged.
    EXPECT_EQ(form->cdsUPS->State(), TDataSetState::dsBrowse);
}

TEST_F(CadUPSTest, AReadOnlyUserBrowsesTheLastUnitAndSavesNothing)
{
    // The permission is stored under the name of a menu item, and the two lists below link that
    // name to this form.
    db.execute(QStringLiteral("insert into menusu (codusu, mmnome, permissao) values (5, 'UnidadesPrestadorasdeServio1', 1)"));
    dmConexao->MenuNomes = QStringList{QStringLiteral("UnidadesPrestadorasdeServio1")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frmCadUPS")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    // The new form opens under user 5 and replaces the one from SetUp.
    abre();
    EXPECT_TRUE(form->SomenteLeitura);
    // The last unit is the one with the highest code, 100000001, even though that code is passed
    // over when a new one is proposed.
    EXPECT_EQ(form->dbedtNFan->text(), QStringLiteral("IMPORTADA"));
    for (QWidget* w : std::initializer_list<QWidget*>{form->btnGravar, form->btnCancelar, form->btnExcluir})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Nothing is pending for a read-only user, so leaving is allowed.
    EXPECT_TRUE(form->SalvaPendencias(true));
}

namespace {

// The register on a database as the creation program leaves it: the first
// unit with its name and nothing else, and an empty unit-type list.
class CadUPSNovoBancoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("INSERT INTO UPS (COD, RAZAO, NFAN, ATIVO) VALUES (1, 'SECRETARIA MUNICIPAL DE SAUDE', "
                                  "'SECRETARIA MUNICIPAL DE SAUDE', 'S')"));
        // Lets a click that opens a modal window return while the window is still open; otherwise
        // the test could not go on to work in it.
        TFuncaoConfig::ModalNaoBloqueia = true;
        form = std::make_unique<TfrmCadUPS>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        // Both settings are static, so they are put back for the tests that follow.
        TFuncaoConfig::ModalNaoBloqueia = false;
        TfrmPesq_Generica::AoExibir = nullptr;
        form.reset();
        ShellTest::TearDown();
    }
    // Typed key by key, or put in whole as an accessibility client or an
    // input method does (no key, no edit signal); then left with Tab.
    static void preenche(QLineEdit* e, const QString& texto, bool digitado)
    {
        e->setFocus(Qt::TabFocusReason);
        if (digitado) {
            e->selectAll();
            QTest::keyClicks(e, texto);
        } else {
            // The form has to notice the new text when the field is left, because no key press
            // announced it.
            e->setText(texto);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    std::unique_ptr<TfrmCadUPS> form;
};

} // namespace

TEST_F(CadUPSNovoBancoTest, AnExistingCodeBringsItsUnitUpHoweverItWasFilled)
{
    // The second round starts where the first ends, on a new unit under code 2, which is why the
    // unknown code at the end also prepares the next round.
    for (bool digitado : {true, false}) {
        SCOPED_TRACE(digitado);
        // A new unit, as the window opens and as an unknown code leaves it.
        ASSERT_EQ(form->dbedtCodigo->text(), QStringLiteral("2"));
        preenche(form->dbedtCodigo, QStringLiteral("1"), digitado);
        EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("1"));
        EXPECT_EQ(form->dbedtNFan->text(), QStringLiteral("SECRETARIA MUNICIPAL DE SAUDE"));
        // The stored unit is shown for browsing, not taken as a change to the new one.
        EXPECT_EQ(form->cdsUPS->State(), TDataSetState::dsBrowse);
        // An unknown code still starts a new unit under the next free code.
        preenche(form->dbedtCodigo, QStringLiteral("77"), digitado);
        EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("2"));
        EXPECT_EQ(form->cdsUPS->State(), TDataSetState::dsInsert);
    }
}

TEST_F(CadUPSNovoBancoTest, TheTypeListOpensUnderItsNameAndATypeAddedThereIsNamedWhenItsCodeIsGiven)
{
    form->spbtnCriaTPU->click();
    // Lets pending events run, so that the list window is visible when it is looked for.
    QCoreApplication::processEvents();
    // QPointer turns null by itself if the window is destroyed, so it cannot be left pointing at a
    // deleted object.
    QPointer<TfrmCad_Generico> tipos;
    // The form hands out no pointer to the window it opened, so it is found by its type among the
    // visible top-level windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<TfrmCad_Generico*>(w); c && c->isVisible()) tipos = c;
    ASSERT_TRUE(tipos);
    EXPECT_EQ(tipos->TipoNome, QStringLiteral("TIPO_UPS"));
    EXPECT_EQ(tipos->windowTitle(), QStringLiteral("Cadastro Tipo de Unidade"));
    tipos->dbeNome->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(tipos->dbeNome, QStringLiteral("POSTO DE SAUDE"));
    tipos->btnGravarClick();
    tipos->close();
    QCoreApplication::processEvents();
    // The type must hang on TIPO_UPS, be active and have code 1, since that is the code given to
    // the unit below.
    ASSERT_EQ(db.selectValue(QStringLiteral("select count(*) from tab_nome n join tab_tipo t on t.cod = n.tab_tipo_cod "
                                            "where t.nome = 'TIPO_UPS' and n.cod = 1 and n.ativo = 'S'")).toInt(),
              1);
    // The list window had taken the activation; the form needs it back for the focus and the Tab
    // key to reach its fields.
    QApplication::setActiveWindow(form.get());
    // Pointers to members let one loop serve both pairs of code and name fields. The unit type and
    // the provider type are both named from the list just filled.
    const struct {
        QLineEdit* TfrmCadUPS::*codigo;
        QLineEdit* TfrmCadUPS::*nome;
        const char* campo;
    } campos[] = {{&TfrmCadUPS::dbedtTPU, &TfrmCadUPS::edtNomeTPU, "TPU"}, {&TfrmCadUPS::dbedtTPP, &TfrmCadUPS::edtNomeTPP, "TPP"}};
    for (bool digitado : {true, false}) {
        for (const auto& c : campos) {
            SCOPED_TRACE(testing::Message() << c.campo << " " << digitado);
            // Starts each round on a fresh record; otherwise the 1 from the previous way of
            // filling would already be there and the check would prove nothing.
            form->btnCancelarClick();
            preenche(form.get()->*c.codigo, QStringLiteral("1"), digitado);
            EXPECT_EQ((form.get()->*c.nome)->text(), QStringLiteral("POSTO DE SAUDE"));
            EXPECT_EQ(form->cdsUPS->FieldByName(QLatin1String(c.campo))->AsString(), QStringLiteral("1"));
        }
    }
}

TEST_F(CadUPSNovoBancoTest, TheCodeSearchNamesTheFirstUnit)
{
    QStringList linhas;
    TfrmPesq_Generica::AoExibir = [&linhas](TfrmPesq_Generica& w) {
        w.CarregaTudo();
        for (int r = 0; r < w.dscPesqGen->rowCount(); ++r)
            linhas << w.dscPesqGen->index(r, 0).data().toString() + QLatin1Char('|') + w.dscPesqGen->index(r, 1).data().toString();
        // Closes the search without a choice, as the rows are all that is wanted.
        w.close();
    };
    form->spbtnPesqCodClick();
    // The whole list is compared, so an extra row would fail as well as a missing name.
    EXPECT_EQ(linhas, QStringList{QStringLiteral("1|SECRETARIA MUNICIPAL DE SAUDE")});
}

// "Sigla/Num SUS" and "Sigla:" are two edits of the one column: what is
// typed in either shows in the other at once and is stored once.
TEST_F(CadUPSNovoBancoTest, TheTwoAcronymEditsShowTheOneColumn)
{
    preenche(form->dbedtSiglaNumSUS, QStringLiteral("SMS"), true);
    EXPECT_EQ(form->dbedtSigla->text(), QStringLiteral("SMS"));
    // Typed into the other edit this time, to show that the link works both ways and that the
    // later text replaces the earlier.
    preenche(form->dbedtSigla, QStringLiteral("SMSA"), true);
    EXPECT_EQ(form->dbedtSiglaNumSUS->text(), QStringLiteral("SMSA"));
    EXPECT_EQ(form->cdsUPS->FieldByName(QStringLiteral("SIGLA"))->AsString(), QStringLiteral("SMSA"));
}

// Needs no window: it runs the update script on a database copy of its own and reads the legal
// names back.
TEST(CadUPSAtualizacaoTest, TheFirstUnitOfAnOlderDatabaseTakesItsTradeNameAsItsLegalName)
{
    // A database made before the creation program filled RAZAO: its first
    // unit had the trade name only; a typed legal name is kept.
    QTemporaryDir dir;
    // The copy lives in a temporary directory. The connection is declared after the directory and
    // is therefore destroyed before it.
    const QString banco = TestDb::copyInto(dir.path()).first;
    DbConnection c;
    c.open(TestDb::params(banco));
    // Unit 1 lacks the legal name and must receive its trade name. Unit 2 has one that differs
    // from its trade name and must keep it.
    c.execute(QStringLiteral("INSERT INTO UPS (COD, RAZAO, NFAN, ATIVO) VALUES (1, NULL, 'SECRETARIA MUNICIPAL DE SAUDE', 'S')"));
    c.execute(QStringLiteral("INSERT INTO UPS (COD, RAZAO, NFAN, ATIVO) VALUES (2, 'FUNDO MUNICIPAL', 'POSTO CENTRO', 'S')"));
    // The entry naming this script goes first, so the copy stands as a database that has not had
    // it yet.
    c.execute(QStringLiteral("DELETE FROM SCRIPTS WHERE NOME = 'MORVEXA_0917_ups_razao.sql'"));
    ScriptEngine e(c);
    const auto r = e.runScript(QStringLiteral(MORVEXA_SOURCE_DIR "/database/MORVEXA_0917_ups_razao.sql"), QStringLiteral("1"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(c.selectValue(QStringLiteral("SELECT RAZAO FROM UPS WHERE COD = 1")).toString(),
              QStringLiteral("SECRETARIA MUNICIPAL DE SAUDE"));
    // FUNDO MUNICIPAL and not POSTO CENTRO: a legal name that is present is not overwritten.
    EXPECT_EQ(c.selectValue(QStringLiteral("SELECT RAZAO FROM UPS WHERE COD = 2")).toString(), QStringLiteral("FUNDO MUNICIPAL"));
}
