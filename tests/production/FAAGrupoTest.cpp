// Group attendance: patients one by one and a whole group at once, the save's
// checks with the hour rules, closed months, the code drawn at the save, the
// deletion, the clone, and the four prints.
#include "TestDb.h"
#include "Digita.h"

#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFAAGrupo.h"
#include "UFAAGrupoClonar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace {

// Decodes the literal as UTF-8, which the accented texts compared below depend on.
QString S(const char* t) { return QString::fromUtf8(t); }

// Seeds a small database, opens one sheet window and drives it through its own fields and
// handlers. The helpers fill the fields and call the exit handlers by hand, because setting a text
// from code moves no focus. What was saved is then read back with SQL, not from the window.
class FAAGrupoTest : public ShellTest {
protected:
    // The order matters: the modules must run before their fields are set, and the rows must exist
    // before the window opens. A failed start leaves through the assertion, so the form stays null
    // and the test body does not run.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmConexao->CodigoUnidade = S("1");
        dmConexao->NomeCidade = S("CURITIBA");
        dmConexao->PrefeituraUF = S("PR");
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        // Matching on the key overwrites a row that is already there, so the seed works whether or
        // not unit 1 exists.
        x("update or insert into UPS (COD, NFAN, RAZAO, CODCNES) values (1, 'UBS CENTRO', 'UNIDADE CENTRO', '1234567') matching (COD)");
        x("update or insert into CIDADES (CODI_CIDADES, NOME_CIDADES) values (4106902, 'CURITIBA') matching (CODI_CIDADES)");
        x("insert into BAIRROS (CODI_BAIRROS, NOME_BAIRROS) values (10, 'BOQUEIRAO')");
        x("insert into RUAS (CODI_RUAS, NOME_RUAS) values (20, 'RUA DAS FLORES')");
        x("insert into CBO (CODIGO, DESCRICAO, ATIVO) values ('223505', 'ENFERMEIRO', 'S')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (5, 'CLARA ENFERMEIRA', 'S')");
        // Ties professional 5 to unit 1 and occupation 223505. The tests type just the
        // professional's code and expect this occupation to appear by itself.
        x("insert into FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) values (5, 1, 1, '223505', 'S')");
        x("insert into PROCEDNOVO (CODIGO, NOME, VALIDA_IDADE, ATIVO) values ('0101010010', 'ATIVIDADE EDUCATIVA EM GRUPO', 'N', 'S')");
        x("insert into PROCEDREGISTRO (PROCEDNOVO, REGISTRO) values ('0101010010', '01')");
        // The type's code is looked up by name, so this adds nothing if STATUS_FAA is missing.
        // Saved patient rows refer to the SEQ, 901 or 902, and not to the COD beside it.
        x("insert into TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) "
          "select 901, 1, 'PRESENTE', COD, 'S', 1 from TAB_TIPO where NOME = 'STATUS_FAA'");
        x("insert into TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) "
          "select 902, 2, 'AUSENTE', COD, 'S', 1 from TAB_TIPO where NOME = 'STATUS_FAA'");
        // This group has a district and a street because the group print is searched for both
        // names. The other two groups do without them.
        x("insert into PAC_GRUPO (COD, NOME, CIDADE_COD, BAIRRO_COD, RUA_COD, USUARIO_COD, ATIVO) "
          "values (1, 'HIPERTENSOS', 4106902, 10, 20, 1, 'S')");
        x("insert into PAC_GRUPO (COD, NOME, CIDADE_COD, USUARIO_COD, ATIVO) values (2, 'DIABETICOS', 4106902, 1, 'S')");
        // Stays without members, for the refusal of an empty group.
        x("insert into PAC_GRUPO (COD, NOME, CIDADE_COD, USUARIO_COD, ATIVO) values (3, 'VAZIO', 4106902, 1, 'S')");
        // Fifteen patients, 200 to 214. Two are special: 204 is deceased and 211 has a null birth
        // date; the tests use both to provoke refusals.
        for (int p = 200; p < 215; ++p)
            db.execute(S("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, CODI_CIDADES, "
                         " CODI_BAIRROS, FALECIDO) values (?, ?, ?, 'F', '4106902', 10, ?)"),
                       {p, S("PACIENTE ") + QString::number(p), p == 211 ? QVariant() : QVariant(QDate(1960, 1, 1)),
                        p == 204 ? S("S") : S("N")});
        // Group 1: 200..204 (204 deceased); group 2: 210, 211 (no birth date), 212; 200 is in both.
        int c = 1;
        // The counter runs on through both loops, so the nine memberships get the distinct keys 1
        // to 9.
        for (int p : {200, 201, 202, 203, 204}) membro(c++, 1, p);
        for (int p : {210, 211, 212, 200}) membro(c++, 2, p);
        // A dialog that reaches this handler fails the test and shows its text, so an unexpected
        // question cannot go unnoticed.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        form = abre();
    }
    // The window goes before the base class takes down what it works on. The clone hook is static
    // and would outlive the test, and one test hangs a lambda on it that refers to a local
    // variable, so it is cleared here.
    void TearDown() override
    {
        form.reset();
        TfrmFAAGrupoClonar::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    void membro(int cod, int grupo, int paciente)
    {
        db.execute(S("insert into PACIENTE_GRUPO (COD_PACIENTE_GRUPO, COD_GRUPO, COD_PACIENTE) values (?, ?, ?)"), {cod, grupo, paciente});
    }
    // Opens the window on its own instead of inside the main window. The style is set before
    // showing, and the window is made active because a field takes the keyboard focus just in an
    // active window. When a test assigns the result to form, the new window is built before the
    // old one is destroyed.
    static std::unique_ptr<TfrmFAAGrupo> abre()
    {
        auto f = std::make_unique<TfrmFAAGrupo>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
        QCoreApplication::processEvents();
        return f;
    }
    // Fills the sheet's head with valid values; a test passes another date or hour to break one of
    // them. The exit calls stand for leaving the field: the professional's one brings the name and
    // occupation. It has to come before any patient is added, since adding is refused without a
    // professional.
    static void folha(TfrmFAAGrupo& f, const char* data = "16/11/2026", const char* hora = "08:30")
    {
        f.dbedtData->setText(S(data));
        f.dbedtDataExit();
        f.dbedtHora->setText(S(hora));
        f.dbedtFunc->setText(S("5"));
        f.dbedtFuncExit();
        f.dbedtProced->setText(S("0101010010"));
        f.dbedtProcedExit();
        f.dbedtObsv->setText(S("Palestra"));
    }
    static void paciente(TfrmFAAGrupo& f, int codigo, const char* descricao = "")
    {
        f.chkTodos->setChecked(false);
        f.edtCodPac->setText(QString::number(codigo));
        f.edtCodPacExit();
        f.edtDescricao->setText(S(descricao));
        f.btnMaisClick();
    }
    static void grupo(TfrmFAAGrupo& f, int codigo)
    {
        f.edtCodGrupo->setText(QString::number(codigo));
        f.edtCodGrupoExit();
        f.chkTodos->setChecked(true);
        f.btnMaisClick();
    }
    // Flattens a result into one string to compare: columns joined by ":", rows by a blank, nulls
    // written as "null". A value's own colon is not marked, so "1:07:30" is code 1 and hour 07:30.
    // No rows give an empty string.
    QString linhas(const char* sql)
    {
        QStringList r;
        for (const auto& l : db.select(S(sql))) {
            QStringList c;
            for (const QVariant& v : l) c << (v.isNull() ? S("null") : v.toString());
            r << c.join(S(":"));
        }
        return r.join(S(" "));
    }
    std::unique_ptr<TfrmFAAGrupo> form;
};

} // namespace

// Follows the row count through both ways of adding. One patient alone makes 1; group 1 has five
// members, one of them already in, which makes 5; group 2 adds 210 and stops at 211, which makes
// 6. Had the loop gone on, 212 would have made it 7.
TEST_F(FAAGrupoTest, AWholeGroupIsAddedOnceAndARefusedMemberStopsTheLoop)
{
    EXPECT_EQ(form->dbedtCodigo->text(), S("1"));
    EXPECT_EQ(form->edtNomeUnid->text(), S("UBS CENTRO"));
    EXPECT_EQ(form->cboxStatus->currentText(), S("AUSENTE"));   // by name
    folha(*form);
    EXPECT_EQ(form->edtNomeMed->text(), S("CLARA ENFERMEIRA"));
    EXPECT_EQ(form->dbedtCBO->text(), S("223505"));
    // A deceased patient is refused alone.
    dialogs->clear();
    form->edtCodPac->setText(S("204"));
    form->edtCodPacExit();
    EXPECT_EQ(dialogs->lastText(), S("Paciente Inexistente"));
    // Chosen before the patients are added, since the rows take the status along: 201 is saved
    // with 901, the SEQ of PRESENTE.
    form->cboxStatus->setCurrentIndex(form->cboxStatus->findText(S("PRESENTE")));
    paciente(*form, 201, "primeira vez");
    dialogs->clear();
    paciente(*form, 201);
    EXPECT_EQ(dialogs->lastText(), S("Paciente já inserido."));
    EXPECT_EQ(form->cdsPaciente->RecordCount(), 1);
    // "Todos": four more of the five, the deceased one with them.
    grupo(*form, 1);
    EXPECT_EQ(form->cdsPaciente->RecordCount(), 5);
    // The second group stops at the member without birth date.
    dialogs->clear();
    // Members already added before the refusal stay: 210 is in the saved sheet, while 212, behind
    // the refused 211, is not.
    grupo(*form, 2);
    EXPECT_EQ(dialogs->lastText(), S("Paciente sem data de nascimento cadastrada"));
    EXPECT_EQ(form->cdsPaciente->RecordCount(), 6);
    struct Caso {
        int grupo;
        const char* mensagem;
    };
    // Group 3 exists without members and 99 does not exist at all, so the two get different
    // messages. Neither changes the list, as the six saved patients show.
    for (const Caso& c : {Caso{3, "Nenhum paciente neste grupo"}, Caso{99, "Grupo deve ser selecionado"}}) {
        dialogs->clear();
        grupo(*form, c.grupo);
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
    }
    form->btnGravarClick();
    // COMP is derived from the sheet's date: 16/11/2026 gives 202611.
    EXPECT_EQ(linhas("select COD, DATA, HORA, UNID_COD, FUNC_COD, CBO_COD, PROCED_COD, COMP, OBSV, USUARIO_COD from FAAGRUPO"),
              S("1:2026-11-16:08:30:1:5:223505:0101010010:202611:Palestra:1"));
    EXPECT_EQ(linhas("select PAC_COD from FAAGRUPO2 where FAAGRUPO_COD = 1 order by PAC_COD"), S("200 201 202 203 204 210"));
    // The refused second attempt had an empty description, and the first one's text is still
    // there. The procedure comes from the sheet's head.
    EXPECT_EQ(linhas("select STATUS_COD, OBSV, PROCED_COD from FAAGRUPO2 where PAC_COD = 201"), S("901:primeira vez:0101010010"));
    EXPECT_EQ(form->dbedtCodigo->text(), S("2"));   // the next new sheet
}

TEST_F(FAAGrupoTest, TheSaveChecksInOrderWithTheHourRules)
{
    struct Caso {
        const char* nome;
        bool paciente, profissional;
        const char* data;
        const char* hora;
        const char* mensagem;
    };
    // Each row spoils one thing and keeps the rest valid, so the message tells which check
    // answered. A lone ":" counts as no hour at all, while "7:30" is refused as invalid for having
    // four characters; 07:30 passes further down.
    const Caso casos[] = {
        {"sem pacientes", false, true, "16/11/2026", "08:30", "Nenhum paciente foi informado"},
        {"sem data", true, true, "", "08:30", "Informa a data"},
        {"sem hora", true, true, "16/11/2026", "", "Informa a hora"},
        {"so separador", true, true, "16/11/2026", ":", "Informa a hora"},
        {"quatro caracteres", true, true, "16/11/2026", "7:30", "Hora informada é inválida"},
        {"vinte e quatro", true, true, "16/11/2026", "24:00", "Hora informada é inválida"},
        {"minutos", true, true, "16/11/2026", "10:60", "Hora informada é inválida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh window for each case, so that no patient added in the case before is still in
        // the list.
        form = abre();
        folha(*form, c.data, c.hora);
        // Comes after the head is filled, because a patient cannot be added before the
        // professional is known.
        if (c.paciente) paciente(*form, 200);
        dialogs->clear();
        form->btnGravarClick();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_EQ(db.selectValue(S("select count(*) from FAAGRUPO")).toInt(), 0);
    }
    form = abre();
    paciente(*form, 200);
    dialogs->clear();
    // The helper has already clicked once without a professional. The dialogs are cleared and the
    // button clicked again, so the message checked belongs to this click.
    form->btnMaisClick();
    EXPECT_EQ(dialogs->lastText(), S("Informe o Profissional."));
    // The professional cleared after patients were added.
    folha(*form);
    paciente(*form, 200);
    // Empties the displayed name and leaves the code field alone; the save refuses on that as
    // well.
    form->edtNomeMed->clear();
    dialogs->clear();
    form->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Servidor não informado"));
    // 07:30 passes; a closed month of the unit does not.
    form = abre();
    folha(*form, "16/11/2026", "07:30");
    paciente(*form, 200);
    // This row closes the month: its COMP 202611 and UNID 1 match the sheet's month and the
    // current unit.
    db.execute(S("insert into BPANOVO (CODIGO, PROCED, COMP, UNID, EXC) values (1, '0101010010', 202611, 1, 3)"));
    dialogs->clear();
    form->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Competência do BPA encerrada. Verificar na Gerência."));
    db.execute(S("delete from BPANOVO"));
    // The same window saves once the month is open again, so the refusal kept what was entered.
    // Code 1 also shows that none of the refused saves above used up a number.
    form->btnGravarClick();
    EXPECT_EQ(linhas("select COD, HORA from FAAGRUPO"), S("1:07:30"));
    // The deletion refuses the closed month as well, then takes sheet and rows.
    form->BtnLastClick();
    ASSERT_EQ(form->CodigoGravado(), 1);
    db.execute(S("insert into BPANOVO (CODIGO, PROCED, COMP, UNID, EXC) values (1, '0101010010', 202611, 1, 3)"));
    dialogs->clear();
    // The answer has to be queued before the click, because the handler asks and goes on within
    // the same call.
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), S("Competência do BPA encerrada. Verificar na Gerência."));
    // The refused deletion must leave the patient row too, not just the head.
    EXPECT_EQ(db.selectValue(S("select count(*) from FAAGRUPO2")).toInt(), 1);
    db.execute(S("delete from BPANOVO"));
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(db.selectValue(S("select count(*) from FAAGRUPO")).toInt(), 0);
    EXPECT_EQ(db.selectValue(S("select count(*) from FAAGRUPO2")).toInt(), 0);
    // A sheet without patients has nothing to delete.
    dialogs->clear();
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), S("Nenhum paciente nesta FAA"));
}

// The code shown on a new sheet is a proposal; the binding one is drawn at the save. If the two
// differ, the user is told both numbers and the patient rows must carry the drawn one.
TEST_F(FAAGrupoTest, AProposedCodeTakenMeanwhileGivesTheGeneratorsNextAndTheRowsFollowIt)
{
    folha(*form);
    paciente(*form, 200);
    paciente(*form, 201);
    EXPECT_EQ(form->dbedtCodigo->text(), S("1"));
    // Moves the generator to 1, the number the window is already showing, so the save draws 2.
    db.execute(S("select gen_id(GEN_FAAGRUPO, 1) from rdb$database"));   // another workstation's sheet
    dialogs->clear();
    form->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("O número 1 foi usado por outra estação. A FAA foi gravada com o número 2."));
    // Both patients were added while 1 was displayed. A single distinct value of 2 proves that
    // neither row kept the proposal.
    EXPECT_EQ(linhas("select distinct FAAGRUPO_COD from FAAGRUPO2"), S("2"));
}

TEST_F(FAAGrupoTest, ACloneCopiesTheSheetWithItsTwelvePatients)
{
    dialogs->clear();
    // The untouched new sheet is not saved yet, so there is nothing to clone from.
    form->btnClonarClick();
    EXPECT_EQ(dialogs->lastText(), S("Salvar alterações pendentes antes de clonar."));
    folha(*form);
    form->dbmemDescr->setPlainText(S("Orientações"));
    form->cboxStatus->setCurrentIndex(form->cboxStatus->findText(S("PRESENTE")));
    // Of the fifteen patients, 204 and 211 would be refused; 213 is left out as well, which gives
    // the twelve that the clone's text must name.
    for (int p = 200; p < 215; ++p)
        if (p != 204 && p != 211 && p != 213) paciente(*form, p, "ok");
    ASSERT_EQ(form->cdsPaciente->RecordCount(), 12);
    form->btnGravarClick();
    form->BtnLastClick();
    ASSERT_EQ(form->CodigoGravado(), 1);
    QString memo;
    // The hook must be set before the click, since the clone window opens and closes inside
    // btnClonarClick. The memo is copied before saving, while the window still exists.
    TfrmFAAGrupoClonar::AoExibir = [&memo](TfrmFAAGrupoClonar& c) {
        memo = c.memClonar->toPlainText();
        c.btnGravarClick();
    };
    dialogs->clear();
    form->btnClonarClick();
    EXPECT_EQ(memo.split(QLatin1Char('\n')).first(), S("Será criado a FAA 2 a partir da 1"));
    EXPECT_EQ(memo.split(QLatin1Char('\n')).last(), S("FAA Original. Inclusive os 12 Pacientes."));
    EXPECT_EQ(dialogs->lastText(), S("FAA clonada com sucesso"));
    // Asks the database for today, because the clone takes the current date and its month instead
    // of the original's 16/11/2026.
    const QDate hoje = db.selectValue(S("select current_date from rdb$database")).toDate();
    EXPECT_EQ(linhas("select DATA, COMP, HORA, FUNC_COD, PROCED_COD, OBSV, DESCR from FAAGRUPO where COD = 2"),
              hoje.toString(S("yyyy-MM-dd")) + S(":") + hoje.toString(S("yyyyMM")) + S(":08:30:5:0101010010:Palestra:Orientações"));
    // Equal minimum and maximum show that the twelve rows agree, without listing them.
    EXPECT_EQ(linhas("select count(*), min(STATUS_COD), max(STATUS_COD), min(OBSV), max(OBSV) from FAAGRUPO2 where FAAGRUPO_COD = 2"),
              S("12:901:901:ok:ok"));
    // Closed without writing: nothing more.
    TfrmFAAGrupoClonar::AoExibir = [](TfrmFAAGrupoClonar& c) { c.btnFecharClick(); };
    form->btnClonarClick();
    // The original and the first clone; the window closed without saving added no third sheet.
    EXPECT_EQ(db.selectValue(S("select count(*) from FAAGRUPO")).toInt(), 2);
}

TEST_F(FAAGrupoTest, ThePrintsOfASheet)
{
    // Collects the previews in the order they are made. The sizes checked below add up: 1 for the
    // sheet, 2 with the patient's print, 4 with two group fronts, 6 with two lists.
    RecordingReportOutput saida;
    // A refused save prints nothing.
    folha(*form);
    dialogs->clear();
    form->btnImprFAAClick();
    EXPECT_EQ(dialogs->lastText(), S("Nenhum paciente foi informado"));
    EXPECT_TRUE(saida.previewed.empty());
    paciente(*form, 200, "hipertenso");
    paciente(*form, 213);
    // A new sheet is saved first, then printed.
    form->btnImprFAAClick();
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->lastText().toStdString();
    const QString ficha = saida.previewed.back()->text();
    for (const char* t : {"FAA em Grupo", "ATIVIDADE EDUCATIVA EM GRUPO", "ENFERMEIRO", "CLARA ENFERMEIRA", "UBS CENTRO", "PACIENTE 200",
                          "hipertenso", "PACIENTE 213", "Ass. Paciente", "Assinatura do Médico", "Palestra"})
        EXPECT_TRUE(ficha.contains(S(t))) << t << "\n" << ficha.toStdString();
    EXPECT_EQ(db.selectValue(S("select count(*) from FAAGRUPO2")).toInt(), 2);

    // The patient's sheets, newest first.
    for (const char* data : {"10/10/2026", "20/11/2026"}) {
        form->BtnCancelarClick();
        folha(*form, data);
        paciente(*form, 200);
        form->btnGravarClick();
    }
    form->BtnLastClick();
    // The patient's print works on the selected row of the grid.
    form->grdPaciente->selectRow(0);
    dialogs->clear();
    form->btnImprPacClick();
    ASSERT_EQ(saida.previewed.size(), 2u) << dialogs->lastText().toStdString();
    const QString pac = saida.previewed.back()->text();
    EXPECT_TRUE(pac.contains(S("FAA em Grupo por Paciente")));
    EXPECT_LT(pac.indexOf(S("20/11/2026")), pac.indexOf(S("16/11/2026")));
    EXPECT_LT(pac.indexOf(S("16/11/2026")), pac.indexOf(S("10/10/2026")));

    // Sheet 1: patient 200 is in both groups, 213 in none: two fronts and two lists.
    form->dbedtCodigo->setText(S("1"));
    form->dbedtCodigoExit();
    ASSERT_EQ(form->CodigoGravado(), 1);
    form->grdPaciente->selectRow(0);
    form->btnImprGrupoClick();
    ASSERT_EQ(saida.previewed.size(), 4u) << dialogs->lastText().toStdString();
    const QString frente = saida.previewed[2]->text();
    for (const char* t : {"FICHA DE ATENDIMENTO AMBULATORIAL", "5. CBO", "HIPERTENSOS", "RUA DAS FLORES", "BOQUEIRAO", "1234567",
                          "223505", "0101010010", "|_|_|_|_|_|_|_|_|_|_|", "Palestra", "CURITIBA", "PR"})
        EXPECT_TRUE(frente.contains(S(t))) << t << "\n" << frente.toStdString();
    EXPECT_EQ(frente.count(S("|_|_|_|_|_|_|_|_|_|_|")), 11);   // one procedure slot filled
    // One click gave two previews, one per group: index 2 is HIPERTENSOS and index 3 DIABETICOS.
    EXPECT_TRUE(saida.previewed[3]->text().contains(S("DIABETICOS")));
    form->btnImprListaClick();
    ASSERT_EQ(saida.previewed.size(), 6u);
    const QString lista1 = saida.previewed[4]->text(), lista2 = saida.previewed[5]->text();
    EXPECT_TRUE(lista1.contains(S("Relação de Pacientes do Grupo HIPERTENSOS"))) << lista1.toStdString();
    EXPECT_TRUE(lista1.contains(S("PACIENTE 200")));
    // Patient 213 is on the sheet but belongs to no group, so the group's list leaves the name
    // out.
    EXPECT_FALSE(lista1.contains(S("PACIENTE 213")));
    EXPECT_TRUE(lista2.contains(S("Relação de Pacientes do Grupo DIABETICOS")));

    // A sheet whose patients are in no group.
    form->BtnCancelarClick();
    folha(*form);
    paciente(*form, 213);
    for (auto imprime : {&TfrmFAAGrupo::btnImprGrupoClick, &TfrmFAAGrupo::btnImprListaClick}) {
        // A row is selected on purpose, so the refusal comes from the missing group and not from a
        // missing selection.
        form->grdPaciente->selectRow(0);
        dialogs->clear();
        ((*form).*imprime)();
        EXPECT_EQ(dialogs->lastText(), S("Nenhum grupo de paciente nesta FAA"));
    }
    EXPECT_EQ(saida.previewed.size(), 6u);
    // A patient row must be selected.
    form->grdPaciente->clearSelection();
    // Clearing the selection leaves the view's current index where it was, so that is cleared as
    // well.
    form->grdPaciente->selectionModel()->clearCurrentIndex();
    dialogs->clear();
    form->btnImprPacClick();
    EXPECT_EQ(dialogs->lastText(), S("Um paciente deve ser selecionado"));
}

TEST_F(FAAGrupoTest, TheMotiveAndTheDescriptionTakeAnyTextTheCodesDigitsAlone)
{
    // Replaces the fixture's failing handler: leaving a field may bring up a message here, and
    // this test looks just at the texts.
    dialogs->onUnscripted = [](const TDialogRequest&) {};
    struct Caso {
        QLineEdit* edit;
        const char* digitado;
        const char* mostrado;
    };
    // Each typed key by key after entering the field; the codes last, so
    // that no code's exit looks a half-typed one up.
    const Caso casos[] = {
        {form->dbedtObsv, "Reunião 2 de saúde", "Reunião 2 de saúde"},
        {form->edtDescricao, "Pressão 12/8, Çé", "Pressão 12/8, Çé"},
        {form->dbedtCID, "J11", "11"},   // a CID with letters comes from its search
    };
    // Real focus and single keys are needed, because setText would bypass what the field does with
    // typed keys. Selecting everything first makes the typed text replace the old one. "J11" ends
    // as "11": the letter is dropped and the digits stay.
    for (const Caso& c : casos) {
        c.edit->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        c.edit->selectAll();
        Digita(c.edit, S(c.digitado));
        EXPECT_EQ(c.edit->text().toStdString(), c.mostrado) << c.edit->objectName().toStdString();
    }
}
