// Individual BPA: lines turned into attendances at the save, duplicates,
// removed lines, the head and line checks in order, closed months, a changed
// head changed in place, the save and the deletion each all or nothing, the
// schedule date picker and the BPA-I sheet.
#include "TestDb.h"
#include "FalhaComando.h"

#include "ReportPreview.h"
#include "UBPA_Individualizado.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDataAgenda.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The fixture builds a small clinic and opens the window on a new head. Tests fill it as a clerk
// would, through paciente() and linha(), then press the window's buttons and compare the tables.
// After a save the window moves on to a new head, so a test that needs the stored one goes back
// with btnLastClick() first.
class BPAIndividualizadoTest : public ShellTest {
protected:
    // The rows go in before abre(), because the window reads the user, the unit and the
    // professional while it opens. Two tests rely on dates: 16 and 19 November 2026 are a Monday
    // and a Thursday, the two days on the schedule, and the session date, the 20th, is a Friday.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("7");
        // This becomes the date of the stored head (2026-11-20) and the day from which the
        // schedule picker lists dates.
        dmGeral->DataSessao = QDate(2026, 11, 20);
        dmConexao->CodigoUnidade = S("1");
        dmConexao->PrefeituraUF = S("PR");
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        // An upsert gives the wanted name whether or not the table already holds unit 1. The city
        // below is handled the same way.
        x("update or insert into UPS (COD, NFAN, RAZAO) values (1, 'UBS CENTRO', 'UNIDADE BASICA CENTRO') matching (COD)");
        x("update or insert into CIDADES (CODI_CIDADES, NOME_CIDADES) values (4106902, 'CURITIBA') matching (CODI_CIDADES)");
        x("insert into CBO (CODIGO, DESCRICAO, ATIVO) values ('225125', 'MEDICO CLINICO', 'S')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (5, 'ANA MEDICA', 'S')");
        x("insert into FUNCIONARIOS (COD, NOME, ATIVO) values (6, 'BRUNO MEDICO', 'S')");
        x("insert into FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) values (5, 1, 1, '225125', 'S')");
        // Professional 6 belongs to unit 2 but gets a schedule in unit 1 below. He can therefore
        // pass the date check and still fail the unit check.
        x("insert into FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) values (6, 1, 2, '225125', 'S')");
        // User 7 is linked to professional 5 alone, which is why the window can fill him in
        // without being asked.
        x("insert into USUARIOSFUNC (FUNCIONARIO, USUARIO) values (5, 7)");
        for (int med : {5, 6}) {
            // COD and MED both take the professional's number, so the COMP value of the FUNCHORA
            // rows below points back to this schedule. The period from 2020 to 2099 covers the
            // dates used in the tests.
            db.execute(S("insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (?, ?, 1, 1, '2020-01-01', '2099-12-31')"),
                       {med, med});
            for (const char* dia : {"Segunda-Feira", "Quinta-Feira"})
                db.execute(S("insert into FUNCHORA (CODIGO, COMP, DIA) values ((select coalesce(max(CODIGO), 0) + 1 from FUNCHORA), ?, ?)"),
                           {med, S(dia)});
        }
        x("insert into PROCEDNOVO (CODIGO, NOME, VALIDA_IDADE, ATIVO, TPFINANC) values ('0301010072', 'CONSULTA ESPECIALIZADA', 'N', 'S', 'MAC - MEDIA E ALTA COMPLEXIDADE')");
        x("insert into PROCEDNOVO (CODIGO, NOME, VALIDA_IDADE, ATIVO, TPFINANC) values ('0211020036', 'ELETROCARDIOGRAMA', 'N', 'S', 'MAC - MEDIA E ALTA COMPLEXIDADE')");
        // The financing text is in lower case with blanks around it. The e-SUS case still expects
        // it to be recognised as primary care, so the comparison must not depend on case or
        // padding.
        x("insert into PROCEDNOVO (CODIGO, NOME, VALIDA_IDADE, ATIVO, TPFINANC) values ('0101010010', 'ATIVIDADE EDUCATIVA', 'N', 'S', ' ab - atencao basica ')");
        for (const char* p : {"0301010072", "0211020036", "0101010010"}) {
            db.execute(S("insert into PROCEDREGISTRO (PROCEDNOVO, REGISTRO) values (?, '02')"), {S(p)});
            // The lookup of a procedure needs both rows, the register '02' and the link to
            // professional 5 with his CBO. A code without them, such as 0301010064, is reported as
            // not found.
            db.execute(S("insert into FUNCPROCED (COD, MED, UNID, PROCED, CBO) values ((select coalesce(max(COD), 0) + 1 from FUNCPROCED), 5, 1, ?, '225125')"),
                       {S(p)});
        }
        x("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, RACA, CODI_CIDADES) "
          "values (100, 'JOAO DA SILVA', '1980-05-10', 'M', '1', '4106902')");
        x("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, RACA, CODI_CIDADES) "
          "values (101, 'MARIA SOUZA', '1990-01-02', 'F', '3', '4106902')");
        // From here each patient lacks one thing, so that one check alone can answer: 102 has no
        // birth date, 103 no race, 104 no sex, and 105 a city code of five digits where the others
        // have seven. Patients 100 and 101 are complete.
        x("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, RACA, CODI_CIDADES) "
          "values (102, 'SEM NASCIMENTO', 'M', '1', '4106902')");
        x("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, CODI_CIDADES) "
          "values (103, 'SEM RACA', '1980-01-01', 'M', '4106902')");
        x("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, RACA, CODI_CIDADES) "
          "values (104, 'SEM SEXO', '1980-01-01', '1', '4106902')");
        x("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, RACA, CODI_CIDADES) "
          "values (105, 'MUNICIPIO CURTO', '1980-01-01', 'M', '1', '41069')");
        // A dialog the test did not prepare for fails the test with its text. It is set before
        // abre(), so dialogs raised during the opening count as well.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        abre();
    }
    // The window goes first, while the modules and the database it uses are still there. The
    // picker hook is static and would otherwise carry over into the next test.
    void TearDown() override
    {
        form.reset();
        TfrmDataAgenda::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    // The old window is destroyed before the new one is built, so two are not open at once.
    // Reopening starts from an empty window, so a case that calls this after changing CONFIG has
    // to enter its fields again.
    void abre()
    {
        form.reset();
        form = std::make_unique<TfrmBPA_Individualizado>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        // Focus moves only in an active window, and the last test follows the focus from field to
        // field.
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
    }
    // Setting the text does not look the patient up. The exit handler does, so it is called by
    // hand as if the clerk had left the field.
    void paciente(const char* codigo)
    {
        form->dbedtCodPac->setText(S(codigo));
        form->dbedtCodPacExit();
    }
    // Enters one line in the order of the screen and adds it. If the line is a duplicate the
    // window asks a question, so the answer must be queued before this call.
    void linha(const char* proced, const char* data, const char* servico = "")
    {
        form->EditCodProc->setText(S(proced));
        form->EditCodProcExit();
        form->edtCodServico->setText(S(servico));
        form->MskEditAtend->setText(S(data));
        form->MskEditAtendExit();
        form->BtnMaisClick();
    }
    // The window treats a month as closed once BPANOVO holds such a row for the unit, with EXC 3.
    // Deleting the rows of BPANOVO opens it again. The month serves as the code too, so two months
    // get different codes.
    void fecha(int comp) { db.execute(S("insert into BPANOVO (CODIGO, PROCED, COMP, UNID, EXC) values (?, '0301010072', ?, 1, 3)"), {comp, comp}); }
    int conta(const char* sql) { return db.selectValue(S(sql)).toInt(); }
    // Flattens a query into one string, with ":" between columns, a blank between rows and "null"
    // for a missing value. Two heads read as "1:101 2:100". Queries that can return several rows
    // need an order by to compare reliably.
    QString texto(const char* sql)
    {
        QStringList r;
        for (const auto& l : db.select(S(sql))) {
            QStringList c;
            for (const QVariant& v : l) c << (v.isNull() ? S("null") : v.toString());
            r << c.join(S(":"));
        }
        return r.join(S(" "));
    }
    // abre() replaces the window, so a pointer to one of its fields must not be kept across that
    // call.
    std::unique_ptr<TfrmBPA_Individualizado> form;
};

} // namespace

TEST_F(BPAIndividualizadoTest, LinesOfOneDateShareAnAttendanceAndADuplicateAcceptedIsStoredTwice)
{
    // The only professional of the user comes in by himself.
    EXPECT_EQ(form->dbedtCodMed->text(), S("5"));
    EXPECT_EQ(form->EditNomeCBO->text(), S("MEDICO CLINICO"));
    EXPECT_EQ(form->EditNomeUnid->text(), S("UBS CENTRO"));
    // The code is shown before anything is stored. It is a proposal that can still change at the
    // save.
    EXPECT_EQ(form->dbedtCodigo->text(), S("1"));
    paciente("100");
    EXPECT_EQ(form->EditSexo->text(), S("Masculino"));
    linha("0301010072", "16/11/2026");
    linha("0211020036", "16/11/2026");
    linha("0301010072", "19/11/2026");
    // The answer is queued before the line that raises the question. The first three lines ask
    // nothing: a procedure repeated on another date is no duplicate, nor is another procedure on
    // the same date.
    dialogs->answer(mbYes);
    linha("0301010072", "19/11/2026");
    EXPECT_EQ(form->cdsProced->RecordCount(), 4);
    EXPECT_EQ(dialogs->texts().filter(S("Aceitar Procedimento duplicado ?")).size(), 1);
    // A duplicate refused adds nothing.
    dialogs->answer(mbNo);
    linha("0211020036", "16/11/2026");
    EXPECT_EQ(form->cdsProced->RecordCount(), 4);
    EXPECT_EQ(conta("select count(*) from ATENDNOVO"), 0);   // nothing before the save

    form->BtnGravarClick();
    // Read in order: code 1, unit 1, the session date, professional 5, patient 100, the CBO and
    // user 7. The head carries the session date and not that of a line.
    EXPECT_EQ(texto("select COD, UNID, DATA, MED, PAC, CBO, USUARIO_COD from BPAINDIV1"), S("1:1:2026-11-20:5:100:225125:7"));
    // Four lines become two attendances with two procedures each, because lines are grouped by
    // date: the 16th has two different procedures, and the 19th has the same one twice. COMP comes
    // from the attendance date, so both read 202611.
    EXPECT_EQ(texto("select a.DATA, a.PAC, a.MED, a.UNID, a.COMP, a.USU, a.PLANTAO, a.COD_LOCAL_ATEND, count(p.CODIGO) "
                    "from ATENDNOVO a join ATPROCEDNOVO p on p.CODAT = a.COD group by 1, 2, 3, 4, 5, 6, 7, 8 order by 1"),
              S("2026-11-16:100:5:1:202611:7:N:1:2 2026-11-19:100:5:1:202611:7:N:1:2"));
    // There is one link for each attendance, not for each procedure.
    EXPECT_EQ(conta("select count(*) from BPAINDIV2 where BPAINDIV = 1"), 2);
    // A single row from the distinct query means that the four procedures agree in these columns.
    // The service left empty in linha() is stored as null and not as an empty text.
    EXPECT_EQ(texto("select distinct CODCBO, FUNC, CID10, ID_SERVICO, ID_CLASSIFICACAO, USUARIO_COD from ATPROCEDNOVO"),
              S("225125:5:null:null:null:7"));
    // A new head follows; the stored one shows its lines again.
    EXPECT_EQ(form->CodigoGravado(), 0);
    EXPECT_EQ(form->dbedtCodigo->text(), S("2"));
    form->btnLastClick();
    EXPECT_EQ(form->CodigoGravado(), 1);
    EXPECT_EQ(form->cdsProced->RecordCount(), 4);
    // Saving it again unchanged writes nothing more.
    form->BtnGravarClick();
    EXPECT_EQ(conta("select count(*) from ATPROCEDNOVO"), 4);
}

TEST_F(BPAIndividualizadoTest, HeadAndLineChecksInOrder)
{
    // Each case spoils one thing in a line that is otherwise complete and names the message that
    // must answer. prepara runs after the common fields are filled, so it can clear or replace
    // them.
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* mensagem;
    };
    const std::vector<Caso> casos = {
        {"sem paciente", [] {}, "Paciente inválido"},
        {"sem profissional", [this] { paciente("100"); form->dbedtCodMed->clear(); }, "Profissional inválido"},
        {"sem cbo", [this] { paciente("100"); form->EditNomeCBO->clear(); }, "C.B.O. inválido"},
        {"sem raca", [this] { paciente("103"); }, "Campo Raca não preenchido"},
        {"sem sexo", [this] { paciente("104"); }, "Sexo do paciente não informado"},
        {"municipio curto", [this] { paciente("105"); }, "Município do paciente não preenchido"},
        {"sem procedimento", [this] { paciente("100"); form->EditCodProc->clear(); }, "Procedimento inválido"},
        {"atencao basica com e-sus",
         [this] {
             // The setting is changed and the window reopened, which empties it. The patient and
             // the procedure are therefore entered again here, and the loop puts the date back.
             db.execute(S("update CONFIG set INTEGRACAO_ESUS = 'S'"));
             abre();
             paciente("100");
             form->EditCodProc->setText(S("0101010010"));
             form->EditCodProcExit();
         },
         "O procedimento 0101010010 é de Atenção Básica.\nEste tipo de procedimento deve ser registrado\n"
         "em um atendimento gerado a partir da tela\nAmbulatório -> Recepção."},
        {"sem data", [this] { paciente("100"); form->MskEditAtend->clear(); }, "Data de Atendimento inválido"},
        {"profissional de outra unidade",
         [this] {
             paciente("100");
             form->dbedtCodMed->setText(S("6"));
             form->dbedtCodMedExit();
             // Professional 6 has no procedures of his own. The name is set by hand so that the
             // check for a missing procedure does not answer before the one on the unit.
             form->EditNomeProc->setText(S("CONSULTA ESPECIALIZADA"));
         },
         "Este Profissional não pertence a esta unidade"},
        {"sem nascimento", [this] { paciente("102"); }, "Data de nascimento do paciente não preenchida"},
        {"mes encerrado", [this] { fecha(202611); paciente("100"); }, "Competência do BPA encerrada. Verificar na Gerência."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Earlier cases may have switched e-SUS on or closed a month, so both are put back before
        // the window opens.
        db.execute(S("update CONFIG set INTEGRACAO_ESUS = 'N'"));
        db.execute(S("delete from BPANOVO"));
        abre();
        form->EditCodProc->setText(S("0301010072"));
        form->EditCodProcExit();
        form->MskEditAtend->setText(S("16/11/2026"));
        c.prepara();
        // A case that reopens the window loses the date, and it is filled in again here. The
        // slashes are removed first because an empty date field still shows them. The case without
        // a date is left alone, since the blank is what it tests.
        if (QString::fromUtf8(c.nome) != S("sem data") && form->MskEditAtend->text().remove(QLatin1Char('/')).trimmed().isEmpty())
            form->MskEditAtend->setText(S("16/11/2026"));
        // Messages raised while the case was being prepared are dropped, so the last text belongs
        // to the add button.
        dialogs->clear();
        form->BtnMaisClick();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_EQ(form->cdsProced->RecordCount(), 0);
    }
    // With e-SUS off the primary-care procedure is typed here.
    db.execute(S("update CONFIG set INTEGRACAO_ESUS = 'N'"));
    db.execute(S("delete from BPANOVO"));
    abre();
    paciente("100");
    dialogs->clear();
    linha("0101010010", "16/11/2026");
    EXPECT_EQ(form->cdsProced->RecordCount(), 1) << dialogs->texts().join(S("|")).toStdString();

    // The attendance date must be on the professional's schedule.
    dialogs->clear();
    // The 17th is a Tuesday and the schedule holds Mondays and Thursdays. The weekday is still
    // shown, although the date is refused.
    form->MskEditAtend->setText(S("17/11/2026"));
    form->MskEditAtendExit();
    EXPECT_EQ(dialogs->lastText(), S("Data não está na escala do Profissional."));
    EXPECT_EQ(form->edtDiaSem->text(), S("Ter"));
    // A procedure outside the professional's list is not found.
    dialogs->clear();
    // This code has no PROCEDNOVO row in this fixture. A failed lookup also clears the field, so
    // the wrong code cannot go into a line.
    form->EditCodProc->setText(S("0301010064"));
    form->EditCodProcExit();
    EXPECT_EQ(dialogs->lastText(), S("Procedimento não encontrado. Cruzamento com CBO ou Registro."));
    EXPECT_TRUE(form->EditCodProc->text().isEmpty());
    // 22512A is no CBO of this fixture. The procedure itself is one of the professional's own, so
    // the message shows that the CBO is checked before the lookup.
    form->dbedtCodCBO->setText(S("22512A"));
    form->EditCodProc->setText(S("0301010072"));
    form->EditCodProcExit();
    EXPECT_EQ(dialogs->lastText(), S("Você deve informar o CBO!"));
}

TEST_F(BPAIndividualizadoTest, ClosedMonthRefusedAtAddSaveRemovalAndDeletion)
{
    paciente("100");
    linha("0301010072", "16/11/2026");
    // Two months under one head, 202611 and 202610. Closing one of them is enough to stop the
    // whole save.
    linha("0301010072", "15/10/2026");
    fecha(202610);
    // The save refuses a new line of a month closed meanwhile and writes nothing.
    dialogs->clear();
    form->BtnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Competência do BPA encerrada. Verificar na Gerência."));
    EXPECT_EQ(conta("select count(*) from BPAINDIV1"), 0);
    // The refused lines stay in the window, so the next save works without typing them again.
    EXPECT_EQ(form->cdsProced->RecordCount(), 2);
    // With the month open again the same save stores both lines. October is then closed a second
    // time to try the stored head.
    db.execute(S("delete from BPANOVO"));
    form->BtnGravarClick();
    EXPECT_EQ(conta("select count(*) from ATPROCEDNOVO"), 2);
    fecha(202610);
    form->btnLastClick();
    ASSERT_EQ(form->CodigoGravado(), 1);
    // Removing the October line is refused; the head's deletion as well.
    form->dbgrdProced->selectRow(0);
    ASSERT_EQ(form->cdsProced->FieldByName(S("DATAFAA"))->AsDate(), QDate(2026, 10, 15));
    dialogs->clear();
    // The clerk confirms the removal and the closed month still prevents it: a yes does not
    // override the check.
    dialogs->answer(mbYes);
    form->BtnMenosClick();
    EXPECT_EQ(dialogs->lastText(), S("Competência do BPA encerrada. Verificar na Gerência."));
    EXPECT_EQ(form->cdsProced->RecordCount(), 2);
    // The deletion covers the whole head, so its October attendance blocks it, although November
    // is open.
    dialogs->answer(mbYes);
    form->BtnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), S("Competência do BPA encerrada. Verificar na Gerência."));
    EXPECT_EQ(conta("select count(*) from BPAINDIV1"), 1);
    EXPECT_EQ(conta("select count(*) from ATENDNOVO"), 2);
    // Open again, the deletion takes head, links, procedures and attendances.
    db.execute(S("delete from BPANOVO"));
    dialogs->answer(mbYes);
    form->BtnExcluirClick();
    // The four tables are counted because a deletion that stopped halfway would leave rows in one
    // of them.
    for (const char* t : {"BPAINDIV1", "BPAINDIV2", "ATPROCEDNOVO", "ATENDNOVO"})
        EXPECT_EQ(db.selectValue(S("select count(*) from ") + S(t)).toInt(), 0) << t;
    EXPECT_EQ(form->CodigoGravado(), 0);
}

TEST_F(BPAIndividualizadoTest, RemovingTheOnlyProcedureTakesAttendanceLinkAndHead)
{
    paciente("100");
    linha("0301010072", "16/11/2026");
    linha("0211020036", "19/11/2026");
    form->BtnGravarClick();
    // The save moved on to a new head, so the stored one has to be loaded before a line of it can
    // be removed.
    form->btnLastClick();
    // The 19th's attendance goes with its only procedure and its link; the head stays.
    form->dbgrdProced->selectRow(1);
    dialogs->answer(mbYes);
    form->BtnMenosClick();
    EXPECT_EQ(form->cdsProced->RecordCount(), 1);
    // The tables are compared after this save. Until then the test looks at the window's own list
    // alone.
    form->BtnGravarClick();
    EXPECT_EQ(texto("select DATA from ATENDNOVO"), S("2026-11-16"));
    EXPECT_EQ(conta("select count(*) from BPAINDIV2"), 1);
    EXPECT_EQ(conta("select count(*) from BPAINDIV1"), 1);
    // The last one takes the head as well.
    form->btnLastClick();
    form->dbgrdProced->selectRow(0);
    dialogs->answer(mbYes);
    form->BtnMenosClick();
    form->BtnGravarClick();
    for (const char* t : {"BPAINDIV1", "BPAINDIV2", "ATPROCEDNOVO", "ATENDNOVO"})
        EXPECT_EQ(db.selectValue(S("select count(*) from ") + S(t)).toInt(), 0) << t;
    // A new head without lines is refused.
    paciente("100");
    dialogs->clear();
    form->BtnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Informar o(s) procedimento(s)"));
}

TEST_F(BPAIndividualizadoTest, AChangedPatientMovesTheHeadAndItsAttendances)
{
    paciente("100");
    linha("0301010072", "16/11/2026");
    form->BtnGravarClick();
    form->btnLastClick();
    // The patient is replaced on a stored head. Code 1, its single link and its one procedure must
    // survive, now under patient 101, and nothing may be left behind under patient 100.
    paciente("101");
    form->BtnGravarClick();
    EXPECT_EQ(texto("select COD, PAC from BPAINDIV1"), S("1:101"));
    EXPECT_EQ(conta("select count(*) from ATENDNOVO where PAC = 100"), 0);
    EXPECT_EQ(texto("select a.PAC, count(*) from ATENDNOVO a join ATPROCEDNOVO p on p.CODAT = a.COD group by 1"), S("101:1"));
    EXPECT_EQ(conta("select count(*) from BPAINDIV2"), 1);
}

TEST_F(BPAIndividualizadoTest, AFailureAtTheLastLinkWritesNothingAndKeepsTheLines)
{
    db.execute(S("create exception E_TESTE_VINCULO 'vinculo recusado'"));
    // The trigger lets a link in while ATENDNOVO holds fewer than two rows and raises once there
    // are two. With lines on two dates the save therefore fails late, after rows have been
    // written, which is what makes the empty tables below worth checking.
    db.execute(S("create trigger TG_TESTE_VINCULO for BPAINDIV2 before insert as begin "
                 " if ((select count(*) from ATENDNOVO) >= 2) then exception E_TESTE_VINCULO; end"));
    paciente("100");
    linha("0301010072", "16/11/2026");
    linha("0301010072", "19/11/2026");
    dialogs->clear();
    form->BtnGravarClick();
    EsperaFalhaDeComando(dialogs->lastText(), S("vinculo recusado"),
                         {S("insert into BPAINDIV2 (COD, BPAINDIV, ATENDNOVO, USUARIO_COD)"), S("TG_TESTE_VINCULO")});
    for (const char* t : {"BPAINDIV1", "BPAINDIV2", "ATPROCEDNOVO", "ATENDNOVO"})
        EXPECT_EQ(db.selectValue(S("select count(*) from ") + S(t)).toInt(), 0) << t;
    // The window must stay as it was, with both lines and the patient, so that the clerk can save
    // again after a failure.
    EXPECT_EQ(form->cdsProced->RecordCount(), 2);
    EXPECT_EQ(form->dbedtCodPac->text(), S("100"));
}

TEST_F(BPAIndividualizadoTest, TheSchedulePickerFillsTheAttendanceDate)
{
    dialogs->clear();
    // The schedule belongs to a professional, so without one the picker does not open and a
    // message is given instead.
    form->dbedtCodMed->clear();
    form->spbtnPesqDataClick();
    EXPECT_EQ(dialogs->lastText(), S("Nenhum Profissional foi selecionado"));
    form->dbedtCodMed->setText(S("5"));
    form->MskEditAtend->clear();
    // The hook has to be set before the button is pressed, as it acts on the picker when that is
    // shown. It selects the second date and sends Return straight to the grid, which is how a
    // clerk would choose it.
    TfrmDataAgenda::AoExibir = [](TfrmDataAgenda& j) {
        j.dbgrdDatas->selectRow(1);
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(j.dbgrdDatas, &tecla);
    };
    form->spbtnPesqDataClick();
    // From Friday the 20th: Monday the 23rd, then Thursday the 26th.
    EXPECT_EQ(form->MskEditAtend->text(), S("26/11/2026"));
    EXPECT_EQ(form->edtDiaSem->text(), S("Qui"));
}

TEST_F(BPAIndividualizadoTest, TheSheetPrintsTheMonthAsked)
{
    paciente("100");
    linha("0301010072", "16/11/2026");
    linha("0211020036", "16/11/2026");
    linha("0301010072", "15/10/2026");
    form->BtnGravarClick();
    form->btnLastClick();
    // While this object exists, previews are recorded in it instead of being shown, so the text of
    // the sheet can be read.
    RecordingReportOutput saida;
    // The head holds two lines of November and one of October. The sheet for 11/2026 must leave
    // out the one of 15/10/2026.
    form->MskEditCmpt->setText(S("11/2026"));
    form->BtnImprimeClick();
    // The ASSERT stops the test before back() would be called on an empty list. The last dialog is
    // printed, as it usually tells why nothing came out.
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->lastText().toStdString();
    const QString folha = saida.previewed.back()->text();
    for (const char* t : {"Boletim de Produção Ambulatorial / BPA / Individualizado", "UNIDADE BASICA CENTRO", "JOAO DA SILVA",
                          "CURITIBA", "0301010072", "0211020036", "16/11/2026", "PR", "  GESTOR MUNICIPAL  "})
        EXPECT_TRUE(folha.contains(S(t))) << t << "\n" << folha.toStdString();
    EXPECT_FALSE(folha.contains(S("15/10/2026")));
    // The two procedures of one attendance carry the same FAA number.
    const QString faa = db.selectValue(S("select COD from ATENDNOVO where DATA = '2026-11-16'")).toString();
    // The sheet has a row for each procedure, so the attendance code followed by its date appears
    // twice.
    EXPECT_EQ(folha.count(faa + S(" | 16/11/2026 | ")), 2) << folha.toStdString();

    dialogs->clear();
    // The head has no line in September. The message comes and no sheet is recorded, which the
    // final count of one confirms.
    form->MskEditCmpt->setText(S("09/2026"));
    form->BtnImprimeClick();
    EXPECT_EQ(dialogs->lastText(), S("Nenhum Procedimento para esta Competência."));
    // A head that fails its checks is not printed.
    db.execute(S("update PACIENTES set RACA = null where CODI_PACIENTES = 100"));
    // The head is loaded again after the race was removed from the patient. The month is back to
    // one that has lines, so the message can come only from the checks of the head.
    form->btnLastClick();
    form->MskEditCmpt->setText(S("11/2026"));
    dialogs->clear();
    form->BtnImprimeClick();
    EXPECT_EQ(dialogs->lastText(), S("Campo Raca não preenchido"));
    EXPECT_EQ(saida.previewed.size(), 1u);
}

TEST_F(BPAIndividualizadoTest, ACodeTakenByAnotherWorkstationGivesTheNextAndTheUserIsTold)
{
    EXPECT_EQ(form->dbedtCodigo->text(), S("1"));
    paciente("100");
    linha("0301010072", "16/11/2026");
    linha("0211020036", "19/11/2026");
    // Stands for another workstation that stored code 1 after this window had already shown it as
    // its own.
    db.execute(S("insert into BPAINDIV1 (COD, UNID, DATA, MED, PAC, CBO) values (1, 1, '2026-11-20', 5, 101, '225125')"));
    dialogs->clear();
    form->BtnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("O código 1 foi usado por outra estação. O BPA Individual foi gravado com o código 2."));
    // Every link of that save went to the head's final code.
    EXPECT_EQ(texto("select distinct BPAINDIV from BPAINDIV2"), S("2"));
    EXPECT_EQ(conta("select count(*) from BPAINDIV2"), 2);
    // The other station's head keeps its patient 101, and this one is stored beside it as code 2,
    // so nothing is overwritten.
    EXPECT_EQ(texto("select COD, PAC from BPAINDIV1 order by COD"), S("1:101 2:100"));
}

TEST_F(BPAIndividualizadoTest, AHeadCodeTheWindowShowsIsNotTakenForOneTypedWhenTheFocusLeaves)
{
    // Opening: the code of the new head is the window's, not the clerk's.
    EXPECT_TRUE(dialogs->texts().filter(S("Código de BPA Individual inválido.")).isEmpty());
    paciente("100");
    linha("0301010072", "16/11/2026");
    form->BtnGravarClick();
    ASSERT_EQ(form->dbedtCodigo->text(), S("2"));
    // The code field entered on the stored head; a new head started from
    // there shows the next code and the focus goes on without a word.
    form->btnLastClick();
    ASSERT_EQ(form->dbedtCodigo->text(), S("1"));
    // The field is entered while it shows code 1. This matters because the cancel below changes
    // its text to 2 with the focus still inside, which could look like a code typed by the clerk.
    form->dbedtCodigo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Without the focus here the field would have nothing to leave, and the rest of the test would
    // pass without checking a thing.
    ASSERT_TRUE(form->dbedtCodigo->hasFocus());
    dialogs->clear();
    form->btnCancelarClick();
    EXPECT_EQ(form->dbedtCodigo->text(), S("2"));
    // The key goes to whatever holds the focus after the cancel, so the test does not assume which
    // widget that is.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->dbedtCodigo->hasFocus());
    EXPECT_TRUE(dialogs->texts().filter(S("Código de BPA Individual inválido.")).isEmpty()) << dialogs->lastText().toStdString();
    // A code typed that names no head is still refused.
    form->dbedtCodigo->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    form->dbedtCodigo->setText(S("99"));
    // Moving the focus to the patient field is what triggers the check of the typed code. The
    // message has to come exactly once, as the dialogs were cleared before the cancel.
    form->dbedtCodPac->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->texts().filter(S("Código de BPA Individual inválido.")).size(), 1);
}
