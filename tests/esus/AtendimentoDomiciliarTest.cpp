// Home-care attendance: the lists of the 2.1 rules, the kind-9 rules, the
// other procedures' limit, the CIAP by sex, and the patient written in the
// sheet's own transaction.
#include "FichaAdFixture.h"

#include "UAtendimentoDomiciliar.h"
#include "ufrmMultiSelect.h"
#include "UPesq_Generica.h"

#include <QAbstractItemModel>
#include <QToolButton>

#include <QRadioButton>
#include <QTableView>

namespace {

// Tests the home-care attendance sheet against a seeded database, under the 2.0 and the 2.1 rules.
// A test opens the form with abre, fills a valid sheet with preenche, spoils or extends one part
// of it, and compares the messages grava returns or the rows that reached the database. The
// selection windows are driven by static AoExibir hooks, so marca has to install its choice before
// the form method that opens the window is called. The later tests also cover a save undone
// half-way, the choice of a professional by CBO, and moving between stored sheets.
class AtendimentoDomiciliarTest : public FichaAdTest<TfrmAtendimentoDomiciliar> {
protected:
    void SetUp() override
    {
        FichaAdTest::SetUp();
        // The procedures are picked so that each list has something to take and something to leave
        // out: 1 and 2 are for the main list, 3 to 7 for the other procedures, 8 is active but
        // belongs to a group that is not allowed, and 9 is inactive. Of the two CIAP rows, W78 is
        // limited to the female sex and A01 has no limit.
        for (const char* s : {"INSERT INTO PROCEDNOVO (ID_PROCEDNOVO, CODIGO, NOME, ATIVO) VALUES (1, '0301070024', 'ACOMPANHAMENTO AD', 'S')",
                              "INSERT INTO PROCEDNOVO (ID_PROCEDNOVO, CODIGO, NOME, ATIVO) VALUES (2, '0301050104', 'VISITA POS OBITO', 'S')",
                              "INSERT INTO PROCEDNOVO (ID_PROCEDNOVO, CODIGO, NOME, ATIVO) VALUES (3, '0101010010', 'OUTRO A', 'S')",
                              "INSERT INTO PROCEDNOVO (ID_PROCEDNOVO, CODIGO, NOME, ATIVO) VALUES (4, '0201010020', 'OUTRO B', 'S')",
                              "INSERT INTO PROCEDNOVO (ID_PROCEDNOVO, CODIGO, NOME, ATIVO) VALUES (5, '0301010030', 'OUTRO C', 'S')",
                              "INSERT INTO PROCEDNOVO (ID_PROCEDNOVO, CODIGO, NOME, ATIVO) VALUES (6, '0401010040', 'OUTRO D', 'S')",
                              "INSERT INTO PROCEDNOVO (ID_PROCEDNOVO, CODIGO, NOME, ATIVO) VALUES (7, '0101010050', 'OUTRO E', 'S')",
                              "INSERT INTO PROCEDNOVO (ID_PROCEDNOVO, CODIGO, NOME, ATIVO) VALUES (8, '0501010060', 'CIRURGIA', 'S')",
                              "INSERT INTO PROCEDNOVO (ID_PROCEDNOVO, CODIGO, NOME, ATIVO) VALUES (9, '0101010070', 'INATIVO', 'N')",
                              "INSERT INTO CONDICAO_AVALIADA (COD, CODIGO_CIAP, DESCRICAO, DISP_SEXO) VALUES (1, 'W78', 'GRAVIDEZ', 'F')",
                              "INSERT INTO CONDICAO_AVALIADA (COD, CODIGO_CIAP, DESCRICAO, DISP_SEXO) VALUES (2, 'A01', 'DOR GENERALIZADA', NULL)"})
            db.execute(QString::fromUtf8(s));
    }
    void TearDown() override
    {
        // The hook is static and would stay set for the next test, with whatever its lambda
        // captured.
        TfrmMultiSelect::AoExibir = nullptr;
        FichaAdTest::TearDown();
    }
    // A sheet that passes the checks (kind 7, AD 1, exit 1).
    void preenche()
    {
        // Needs a form already opened by abre. Tests that want other values set them after this
        // call, since it overwrites the birth date, the sex and the three option groups.
        profissional();
        valor(QStringLiteral("TURNO"), QStringLiteral("M"));
        valor(QStringLiteral("DATA_NASCIMENTO"), QDate(1950, 1, 1));
        form->dbrgSexo->Escolhe(QStringLiteral("M"));
        form->dblkcbbLocalAtendimento->setCurrentIndex(0);
        // In Qt, setCurrentIndex does not emit activated, which is sent for a user's choice; it is
        // emitted by hand so that whatever the form ties to that signal runs.
        Q_EMIT form->dblkcbbLocalAtendimento->activated(0);
        form->dbrgTipoAtend->Botao(7)->click();
        form->dbrgModalidade->Botao(1)->click();
        form->dbrgMotivoSaida->Botao(1)->click();
    }
    // The multi-selection marks the rows of these codes (column CODIGO or COD).
    void marca(const QStringList& codigos, const QString& coluna = QStringLiteral("CODIGO"))
    {
        // The lambda runs later, when the selection opens, so it copies the codes and the column
        // name. It stays installed until another call replaces it. A code that is not among the
        // rows offered is passed over without an error, so the tests check the resulting record
        // counts or messages.
        TfrmMultiSelect::AoExibir = [codigos, coluna](TfrmMultiSelect& w) {
            const int c = w.cdsConsulta->FieldByName(coluna)->Index();
            // A double click on a row is what marks it; OK then confirms all the marked rows at
            // once.
            for (int i = 0; i < w.cdsConsulta->RecordCount(); ++i)
                if (codigos.contains(w.cdsConsulta->RowValue(i, c).toString())) w.dbgConsultaDblClick(i, 0);
            w.btnOKClick();
        };
    }
    QStringList oferecidosEm(bool principal)
    {
        QStringList l;
        // This hook only reads the rows and neither marks nor confirms, so the sheet's lists do
        // not grow. It refers to the local list, which is why it is removed before returning.
        TfrmMultiSelect::AoExibir = [&l](TfrmMultiSelect& w) {
            const int c = w.cdsConsulta->FieldByName(QStringLiteral("CODIGO"))->Index();
            for (int i = 0; i < w.cdsConsulta->RecordCount(); ++i) l << w.cdsConsulta->RowValue(i, c).toString();
        };
        form->AdicionaProcedimentos(principal);
        TfrmMultiSelect::AoExibir = nullptr;
        return l;
    }
};

QStringList codigos(TDBGrupoOpcoes* g, std::initializer_list<int> todos)
{
    QStringList l;
    for (int c : todos)
        if (g->Botao(c)) l << QString::number(c);
    return l;
}

} // namespace

// The same seeded rows are read under both rules. The post-death visit is kind 9 in 2.1 and a
// check box in 2.0, so exactly one of the two is present each time. Exit 6 exists only in 2.0, and
// exits 7 and 9 only in 2.1.
TEST_F(AtendimentoDomiciliarTest, TheListsFollowTheRulesSwitch)
{
    abre("2.1");
    EXPECT_EQ(codigos(form->dbrgTipoAtend, {7, 8, 9}), (QStringList{"7", "8", "9"}));
    EXPECT_EQ(codigos(form->dbrgMotivoSaida, {1, 2, 3, 4, 5, 6, 7, 9}), (QStringList{"1", "2", "3", "4", "5", "7", "9"}));
    EXPECT_TRUE(form->dbchkPosObito->isHidden());
    EXPECT_EQ(oferecidosEm(true), QStringList{QStringLiteral("0301070024")});
    // Procedure 8 is missing because of its group and 9 because it is inactive; the post-death
    // visit, 0301050104, is in neither list under 2.1.
    EXPECT_EQ(oferecidosEm(false), (QStringList{"0101010010", "0201010020", "0301010030", "0401010040", "0101010050"}));
    preenche();
    // An empty QVariant clears the choice. The rest of the sheet is valid, so the exit reason must
    // be the only message.
    form->dbrgMotivoSaida->Escolhe(QVariant());
    EXPECT_EQ(grava(), QStringList{S("Informe a Conduta/Motivo de saída")});

    // Opens the form again under the other rules; what was filled in above does not carry over.
    abre("2.0");
    EXPECT_EQ(codigos(form->dbrgTipoAtend, {7, 8, 9}), (QStringList{"7", "8"}));
    EXPECT_EQ(codigos(form->dbrgMotivoSaida, {1, 2, 3, 4, 5, 6, 7, 9}), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_FALSE(form->dbchkPosObito->isHidden());
    EXPECT_EQ(oferecidosEm(true), (QStringList{"0301070024", "0301050104"}));
    EXPECT_FALSE(oferecidosEm(false).contains(QStringLiteral("0301050104")));
    preenche();
    // Ticking the box must both clear exit 1, chosen by preenche, and disable the group. If the
    // value stayed, the sheet would keep a reason the clerk could no longer change.
    form->dbchkPosObito->click();
    EXPECT_TRUE(form->dbrgMotivoSaida->Valor().isNull());
    EXPECT_FALSE(form->dbrgMotivoSaida->isEnabled());
    EXPECT_TRUE(grava().isEmpty());   // no exit reason required
}

TEST_F(AtendimentoDomiciliarTest, KindNineWithAConditionAndAMainProcedureGivesBothMessages)
{
    abre("2.1");
    preenche();
    // The AD modality is cleared before kind 9 is chosen, as that kind disables the group.
    form->dbrgModalidade->Escolhe(QVariant());
    form->dbrgTipoAtend->Botao(9)->click();
    EXPECT_FALSE(form->dbrgModalidade->isEnabled());
    marca({QStringLiteral("1")}, QStringLiteral("COD"));
    form->AdicionaCondicoes();
    marca({QStringLiteral("0301070024")});
    form->AdicionaProcedimentos(true);
    // The comparison is on the whole list, so both messages must come, conditions first, and
    // nothing else with them.
    EXPECT_EQ(grava(), (QStringList{S("Para tipo de atendimento 9-Visita domiciliar pós-óbito não pode(m) ser informada(s) Condição(ões) avaliada(s)"),
                                    S("Para tipo de atendimento 9-Visita domiciliar pós-óbito não pode(m) ser informado(s) Procedimento(s)")}));
}

TEST_F(AtendimentoDomiciliarTest, AtMostFourOtherProceduresAndOnlyAllowedOnes)
{
    const QString limite = S("Não é permitido inserir mais de 4 registros na lista de Outros procedimentos.");
    abre("2.1");
    preenche();
    marca({"0101010010", "0201010020", "0301010030"});
    form->AdicionaProcedimentos(false);
    ASSERT_EQ(form->cdsOutrosProced->RecordCount(), 3);
    // Three are stored and two more are marked, which would make five. The whole selection is
    // refused and the count stays at 3; it is not filled up to four with the first of them.
    marca({"0401010040", "0101010050"});
    form->AdicionaProcedimentos(false);
    EXPECT_TRUE(dialogs->wasShown(limite));
    EXPECT_EQ(form->cdsOutrosProced->RecordCount(), 3);
    marca({"0401010040"});
    form->AdicionaProcedimentos(false);
    EXPECT_EQ(form->cdsOutrosProced->RecordCount(), 4);
    // The limit message has already been shown once, so the record of dialogs is emptied;
    // otherwise the check below would pass on the old one.
    dialogs->clear();
    // With four stored there is no room for any choice, so the selection window must not open at
    // all; the hook fails the test if it does.
    TfrmMultiSelect::AoExibir = [](TfrmMultiSelect&) { ADD_FAILURE() << "the fifth is refused before the selection"; };
    form->AdicionaProcedimentos(false);
    EXPECT_TRUE(dialogs->wasShown(limite));
    // A procedure of another group stored in the list is named by the check.
    form->cdsOutrosProced->First();
    // One row goes out before the forbidden one comes in, keeping the list at four, so that the
    // group is the only thing the check can complain about. The row is written straight into the
    // dataset because the selection would not offer it.
    form->cdsOutrosProced->Delete();
    form->cdsOutrosProced->Append();
    form->cdsOutrosProced->SetValue(QStringLiteral("COD_ATEND_DOMICILIAR"), form->cdsFicha->Value(QStringLiteral("COD")));
    form->cdsOutrosProced->SetValue(QStringLiteral("COD_PROCEDIMENTO"), 8);
    form->cdsOutrosProced->SetValue(QStringLiteral("LISTA_PRINCIPAL"), QStringLiteral("N"));
    // The message is built with the code and name shown in the list, so the view fields are filled
    // in as well as the key.
    form->cdsOutrosProced->SetValue(QStringLiteral("VIEW_CODIGO"), QStringLiteral("0501010060"));
    form->cdsOutrosProced->SetValue(QStringLiteral("VIEW_NOME"), QStringLiteral("CIRURGIA"));
    form->cdsOutrosProced->Post();
    EXPECT_EQ(grava(), QStringList{S("O procedimento 0501010060-CIRURGIA não é permitido na lista de Outros Procedimentos do Atendimento "
                                     "Domiciliar")});
}

TEST_F(AtendimentoDomiciliarTest, TheCiapMustSuitTheSex)
{
    abre("2.1");
    preenche();
    // preenche left the sex as M, and W78 is seeded for F only.
    valor(QStringLiteral("CIAP"), QStringLiteral("W78"));
    EXPECT_EQ(grava(), QStringList{S("CIAP inválido para o sexo selecionado.")});
    // The quote would break a statement put together as text. Passed as a parameter it simply
    // matches no row, and gives the same message as a CIAP of the wrong sex.
    valor(QStringLiteral("CIAP"), QStringLiteral("W'78"));   // reaches the count bound: no database error
    EXPECT_EQ(grava(), QStringList{S("CIAP inválido para o sexo selecionado.")});
    // With no sex chosen the sheet asks for it and says nothing of the CIAP, although the value
    // there is still one that was refused above.
    form->dbrgSexo->Escolhe(QVariant());
    EXPECT_EQ(grava(), QStringList{S("Informe o sexo do cidadão")});
    form->dbrgSexo->Escolhe(QStringLiteral("F"));
    valor(QStringLiteral("CIAP"), QStringLiteral("W78"));
    EXPECT_TRUE(grava().isEmpty());
}

TEST_F(AtendimentoDomiciliarTest, ARefusedSaveLeavesThePatientAndASavedOneTakesTheDefinitiveCodeEverywhere)
{
    db.execute(QStringLiteral("CREATE EXCEPTION EX_TESTE_AD 'recusado'"));
    // The trigger refuses the condition rows, so the save fails on a child table and not on the
    // sheet itself. This shows whether the sheet and the patient's data are undone along with it.
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE_AD FOR ATEND_DOMICILIAR_COND_AVAL BEFORE INSERT AS BEGIN EXCEPTION EX_TESTE_AD; END"));
    abre("2.1");
    // The sequence is moved after the sheet has been opened, so the code given on opening cannot
    // be relied on at the time of saving.
    db.execute(QStringLiteral("ALTER SEQUENCE GEN_ATEND_DOMICILIAR RESTART WITH 10"));   // another workstation took the code
    form->TomaPaciente(8);
    EXPECT_EQ(form->dbrgSexo->Valor().toString(), QStringLiteral("M"));
    preenche();
    // Set after preenche, which writes 1950 as the birth date. Both values differ from the
    // patient's record, where the birth date is 1970-02-03 and the card number is blank, so an
    // update that slipped through would be seen.
    valor(QStringLiteral("CNS_CIDADAO"), kCnsValido);
    valor(QStringLiteral("DATA_NASCIMENTO"), QDate(1971, 3, 4));
    marca({QStringLiteral("2")}, QStringLiteral("COD"));
    form->AdicionaCondicoes();
    marca({QStringLiteral("0301070024")});
    form->AdicionaProcedimentos(true);
    // An empty result means only that the checks had nothing to say. The failure of the save
    // itself is seen in the dialog and in the database.
    EXPECT_TRUE(grava().isEmpty());
    EXPECT_TRUE(dialogs->wasShown(S("Erro ao gravar Atendimento domiciliar!")));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ATEND_DOMICILIAR")).toInt(), 0);
    const QVariantList p = db.select(QStringLiteral("SELECT NASC_PACIENTES, NSUS FROM PACIENTES WHERE CODI_PACIENTES = 8")).front();
    EXPECT_EQ(p[0].toDate(), QDate(1970, 2, 3));
    EXPECT_TRUE(p[1].toString().trimmed().isEmpty());
    EXPECT_TRUE(form->EmEdicao());   // the sheet stays on screen
    db.execute(QStringLiteral("DROP TRIGGER TG_TESTE_AD"));
    // The same sheet is saved again with nothing typed anew, so its lists and patient data must
    // have survived the failed attempt.
    EXPECT_TRUE(grava().isEmpty());
    EXPECT_TRUE(dialogs->wasShown(S("Ficha de Atendimento domiciliar foi gerada com o código 11.")));
    // The child rows are looked for under the definitive code 11; rows left with the code from the
    // opening would not be counted.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ATEND_DOMICILIAR_COND_AVAL WHERE COD_ATEND_DOMICILIAR = 11")).toInt(), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ATEND_DOMICILIAR_PROCEDIMENTO WHERE COD_ATEND_DOMICILIAR = 11 AND "
                                            "LISTA_PRINCIPAL = 'S'")).toInt(), 1);
    // The patient now takes the sheet's birth date and card number, while the name stays as it
    // was.
    const QVariantList q = db.select(QStringLiteral("SELECT NASC_PACIENTES, NSUS, NOME_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 8")).front();
    EXPECT_EQ(q[0].toDate(), QDate(1971, 3, 4));
    EXPECT_EQ(q[1].toString(), kCnsValido);
    EXPECT_EQ(q[2].toString(), QStringLiteral("JOSE SOUZA"));
    // Moving back to it shows its lists.
    form->cdsFicha->First();
    EXPECT_EQ(form->cdsCondicoes->RecordCount(), 1);
    EXPECT_EQ(form->cdsProcedimentos->RecordCount(), 1);
}

TEST_F(AtendimentoDomiciliarTest, ASavedSheetTakesTheProfessionalAndTheCboOfTheRowChosenInTheSearch)
{
    db.execute(QStringLiteral("INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('225125', 'MEDICO', 'S')"));
    db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (60, 'ZECA MEDICO', 'S')"));
    // The same professional gets two rows that differ in their CBO. A choice carried back by the
    // professional's code alone could not tell 225125 from 223505.
    db.execute(QStringLiteral("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (60, 2, 1, '225125', 'S')"));
    db.execute(QStringLiteral("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (60, 3, 1, '223505', 'S')"));
    abre("2.0");
    preenche();
    EXPECT_TRUE(grava().isEmpty());
    // The search has to start from a stored sheet that is not being edited, so that the edit state
    // checked below comes from the choice itself.
    form->CancelaEdicao(false);
    form->cdsFicha->First();
    ASSERT_FALSE(form->EmEdicao());
    QStringList linhas;
    TfrmPesq_Generica::AoExibir = [&linhas](TfrmPesq_Generica& p) {
        p.CarregaTudo();
        const QAbstractItemModel* m = p.grdPesquisa->model();
        // Each row is noted as "professional/CBO" from columns 0 and 2. The wanted row is the last
        // of the three, after the other row of the same person, so taking the first match for 60
        // would give the wrong CBO.
        for (int r = 0; r < m->rowCount(); ++r) linhas << m->index(r, 0).data().toString() + QLatin1Char('/') + m->index(r, 2).data().toString();
        p.DefineLinhaAtual(int(linhas.indexOf(QStringLiteral("60/225125"))));
        p.btnOKClick();
    };
    form->spbtnPesqProfissional->click();
    // The hook refers to the local linhas, so it must not outlive this test.
    TfrmPesq_Generica::AoExibir = nullptr;
    EXPECT_EQ(linhas, (QStringList{"50/223505", "60/223505", "60/225125"}));
    EXPECT_TRUE(form->EmEdicao());
    EXPECT_EQ(form->cdsFicha->Value(QStringLiteral("COD_PROFISSIONAL")).toLongLong(), 60);
    EXPECT_EQ(form->dbedtCBO->text(), QStringLiteral("225125"));
}

// Moving through the saved sheets (the lookups read again only when what
// they depend on changed, the lists in one transaction with their statements
// kept) shows on each sheet what a window opened on it shows: its lists in
// order, the professionals and places with the stored ones, and rows written
// meanwhile by another workstation.
TEST_F(AtendimentoDomiciliarTest, MovingThroughTheSheetsShowsWhatEachSheetShowsOpenedAlone)
{
    // Professional 60 and place 99 are inactive. They may appear in the combos only on the sheet
    // that already holds them, which is sheet 13.
    for (const char* s : {"INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (60, 'ZECA ANTIGO', 'N')",
                          "INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (60, 1, 1, '225125', 'N')",
                          "INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('225125', 'MEDICO', 'S')",
                          "INSERT INTO LOCAL_ATENDIMENTO (COD, DESCRICAO, ATIVO) VALUES (99, 'LOCAL FECHADO', 'N')"})
        db.execute(QString::fromUtf8(s));
    const QDate dia = dmGeral->DataSessao;
    // Sheet, professional, CBO, place; conditions; main and other procedures.
    const struct {
        int cod, prof;
        const char* cbo;
        int local;
        // Some lists are given out of order, such as conditions 2, 1 and procedures 4, 3 on sheet
        // 11, to show that the form sorts them. Sheet 12 repeats the professional, CBO and place
        // of 11 but has no conditions or main procedures, so leftovers from 11 would be seen; 13
        // changes all three lookups.
        std::vector<int> condicoes, principais, outros;
    } fichas[] = {
        {11, 50, "223505", 1, {2, 1}, {1}, {4, 3}},
        {12, 50, "223505", 1, {}, {}, {5}},
        {13, 60, "225125", 99, {3}, {1}, {}},
        {14, 50, "223505", 2, {1}, {}, {6, 7, 3}},
    };
    for (const auto& f : fichas) {
        // The dates rise with the codes, from nine days before the session date for sheet 11 to
        // six days before for sheet 14, so the order of the sheets is the same by date or by code.
        db.execute(QStringLiteral("INSERT INTO ATEND_DOMICILIAR (COD, COD_PROFISSIONAL, COD_CBO, COD_UNIDADE, TURNO, DATA_FICHA, "
                                  "DATA_NASCIMENTO, SEXO_CIDADAO, COD_LOCAL_ATENDIMENTO, MODALID_AD, TIPO_ATENDIMENTO, MOTIVO_SAIDA, "
                                  "POS_OBITO) VALUES (?, ?, ?, 1, 'M', ?, '1950-01-01', 'F', ?, 1, 7, 1, 'N')"),
                   {f.cod, f.prof, QString::fromLatin1(f.cbo), dia.addDays(f.cod - 20), f.local});
        for (int c : f.condicoes)
            db.execute(QStringLiteral("INSERT INTO ATEND_DOMICILIAR_COND_AVAL (COD_ATEND_DOMICILIAR, COD_CONDICAO_AVALIADA) VALUES (?, ?)"),
                       {f.cod, c});
        for (int p : f.principais)
            db.execute(QStringLiteral("INSERT INTO ATEND_DOMICILIAR_PROCEDIMENTO (COD_ATEND_DOMICILIAR, COD_PROCEDIMENTO, LISTA_PRINCIPAL) "
                                      "VALUES (?, ?, 'S')"),
                       {f.cod, p});
        for (int p : f.outros)
            db.execute(QStringLiteral("INSERT INTO ATEND_DOMICILIAR_PROCEDIMENTO (COD_ATEND_DOMICILIAR, COD_PROCEDIMENTO, LISTA_PRINCIPAL) "
                                      "VALUES (?, ?, 'N')"),
                       {f.cod, p});
    }
    auto lista = [](TClientDataSet* ds, const char* campo) {
        QStringList l;
        const int c = ds->FieldByName(QString::fromLatin1(campo))->Index();
        for (int i = 0; i < ds->RecordCount(); ++i) l << ds->RowValue(i, c).toString();
        return l.join(QLatin1Char(','));
    };
    // Gives all the items and then the current text in brackets, so an entry left over from
    // another sheet shows up even when the selected one is right.
    auto combo = [](QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l.join(QLatin1Char(',')) + QStringLiteral(" [") + c->currentText() + QLatin1Char(']');
    };
    // A sheet as seven texts: 0 code, 1 conditions, 2 main procedures, 3 other procedures, 4
    // professionals, 5 CBO, 6 places. The checks below use these positions.
    auto quadro = [&](TfrmAtendimentoDomiciliar* w) {
        return QStringList{w->dbedtCodigo->text(), lista(w->cdsCondicoes, "VIEW_DESCRICAO"), lista(w->cdsProcedimentos, "VIEW_CODIGO"),
                           lista(w->cdsOutrosProced, "VIEW_CODIGO"), combo(w->dblkcbbProfissional), w->dbedtCBO->text(),
                           combo(w->dblkcbbLocalAtendimento)};
    };
    // Each sheet in a window of its own.
    std::map<QString, QStringList> sozinha;
    for (const auto& f : fichas) {
        // A new window for each sheet, so nothing read for one can reach the next; these pictures
        // are what the single window is measured against.
        abre();
        form->PesquisaFicha(QString::number(f.cod));
        ASSERT_EQ(form->dbedtCodigo->text(), QString::number(f.cod));
        sozinha[QString::number(f.cod)] = quadro(form.get());
    }
    EXPECT_EQ(sozinha["11"].mid(1, 3), (QStringList{S("Acamado,Domiciliado"), QStringLiteral("0301070024"),
                                                    QStringLiteral("0101010010,0201010020")}));
    EXPECT_TRUE(sozinha["13"][4].endsWith(QStringLiteral("[ZECA ANTIGO (CBO: 225125)]"))) << sozinha["13"][4].toStdString();
    EXPECT_TRUE(sozinha["13"][6].endsWith(QStringLiteral("[LOCAL FECHADO]"))) << sozinha["13"][6].toStdString();
    EXPECT_FALSE(sozinha["12"][6].contains(QStringLiteral("LOCAL FECHADO")));

    // One window moving through them, and back.
    abre();
    form->btnFirst->click();
    // The last pass presses next while already on sheet 14. The form must stay there, since a
    // single step back is then expected to show 13.
    for (const char* cod : {"11", "12", "13", "14"}) {
        EXPECT_EQ(quadro(form.get()), sozinha[cod]) << cod;
        form->btnNext->click();
    }
    // Another workstation adds a condition to sheet 12 and a procedure to 13.
    db.execute(QStringLiteral("INSERT INTO ATEND_DOMICILIAR_COND_AVAL (COD_ATEND_DOMICILIAR, COD_CONDICAO_AVALIADA) VALUES (12, 2)"));
    db.execute(QStringLiteral("INSERT INTO ATEND_DOMICILIAR_PROCEDIMENTO (COD_ATEND_DOMICILIAR, COD_PROCEDIMENTO, LISTA_PRINCIPAL) "
                              "VALUES (13, 5, 'N')"));
    // The expected pictures change only where a row was added: condition 2 reads Domiciliado and
    // procedure 5 has the code 0301010030. Both sheets were already visited by this window, so
    // lists kept from the first visit would fail here.
    QStringList doze = sozinha["12"], treze = sozinha["13"];
    doze[1] = S("Domiciliado");
    treze[3] = QStringLiteral("0301010030");
    form->btnPrior->click();
    EXPECT_EQ(quadro(form.get()), treze);
    form->btnPrior->click();
    EXPECT_EQ(quadro(form.get()), doze);
    form->btnPrior->click();
    EXPECT_EQ(quadro(form.get()), sozinha["11"]);
}
