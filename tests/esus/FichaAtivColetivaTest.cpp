// Collective activity sheet: the lists by type of activity and the group
// practices, the professionals with one responsible, the participants and
// the smoking rule, the checks, and the save and deletion in one transaction.
#include "TestDb.h"

#include "UControlesEsus.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFichaAtivColetiva.h"
#include "UPesq_Generica.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

using L = TfrmFichaAtivColetiva::TLista;

// Held once as a whole so the test compares the complete message, line breaks included. The two
// practices it names are the ones type 5 turns down.
const QString kGrupo = S("Em atividades de \"Atendimento em Grupo\" não é possível selecionar as práticas: \r\n\r\n    02 - Aplicação "
                         "tópica de flúor\r\n    09 - Escovação dental supervisionada");

// Drives the real form against a test database and judges it by three things: the dialogs
// recorded, the form's datasets and the rows stored. A test calls abre first, then the helpers,
// which all work on the current form. Rows the form reads while opening must be inserted before
// abre; those looked up on demand may come later.
class FichaAtivColetivaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmConexao->CodigoUnidade = QStringLiteral("1");
        dmConexao->NomeUsuario = QStringLiteral("ANA");
        // A dialog reported as unscripted becomes a failure carrying its text, so an unexpected
        // question cannot pass in silence.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Two professionals with different occupations allow tests on duplicates and on the single
        // responsible one. Patients 7 and 8 are both active; tests that need an inactive patient
        // add their own.
        for (const char* s : {"INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES, ATIVO) VALUES (1, 'UBS CENTRO', 'UNIDADE CENTRO', '1234567', 'S')",
                              "INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('225125', 'MEDICO', 'S')",
                              "INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('223505', 'ENFERMEIRO', 'S')",
                              "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'PAULA MEDICA', 'S')",
                              "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (51, 'JOAO ENFERMEIRO', 'S')",
                              "INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (50, 1, 1, '225125', 'S')",
                              "INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (51, 2, 1, '223505', 'S')",
                              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, ATIVO) "
                              "VALUES (7, 'MARIA DA SILVA', '1980-05-01', 'F', 'S')",
                              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, ATIVO) "
                              "VALUES (8, 'JOSE SOUZA', '1970-02-03', 'M', 'S')",
                              "INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, DIAS) VALUES (900, 'Lcto_Retroat_FchEsus', 'D', 30)"})
            db.execute(QString::fromUtf8(s));
    }
    void TearDown() override
    {
        // The window is destroyed while the modules and the database it uses are still up.
        form.reset();
        ShellTest::TearDown();
    }
    TfrmFichaAtivColetiva* abre()
    {
        // Releases the previous window before a new one is built, which also makes pointers from
        // earlier calls invalid. Tests that reopen the form must take the returned pointer again.
        form.reset();
        // The version must be stored before the form is built, since the rows its lists offer
        // depend on it.
        db.execute(QStringLiteral("UPDATE CONFIG SET integracao_esus_versao_api = '2.0'"));
        dmConexao->AbreCboEsus();
        form = std::make_unique<TfrmFichaAtivColetiva>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        // Focus only moves inside the active window, and some tests rely on focus changes to
        // trigger a check.
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    void participante(qint64 codigo, const char* peso = "", bool cessou = false)
    {
        form->edtCodPaciente->setText(QString::number(codigo));
        // The name is a mere filler. setText emits no editingFinished, so no lookup runs here and
        // the add button has to find the patient by the code; the duplicate message proves it by
        // showing the real name.
        form->edtNomePaciente->setText(QStringLiteral("x"));
        // The weight is typed with a decimal comma, as in "70,5", and an empty text means no
        // weight.
        form->edtPeso->setText(QLatin1String(peso));
        form->chkCessouFumar->setChecked(cessou);
        form->btnAdicionaParticipante->click();
    }
    // A group activity that passes the checks.
    void preenche()
    {
        // Needs an open form. The type is chosen before the ticks because changing it can clear
        // lists that do not belong to the new type.
        TfrmFichaAtivColetiva* f = form.get();
        f->dbrgTurno->Escolhe(QStringLiteral("M"));
        f->dbrgAtividade->Escolhe(5);
        f->Marca(L::ltPublicoAlvo, 1, true);
        f->Marca(L::ltTemasSaude, 1, true);
        f->Marca(L::ltPraticas, 11, true);
        f->IncluiProfissional(50, QStringLiteral("225125"));
        f->IncluiProfissional(51, QStringLiteral("223505"));
        f->MarcaResponsavel(0);
        // One participant with a weight and one without, so a save covers both a stored 70.5 and a
        // NULL.
        participante(7, "70,5");
        participante(8);
    }
    // The members panel of group 3 (ANA LIMA, JOSE SOUZA, MARIA DA SILVA),
    // every member ticked, the window active as a clerk has it.
    void abreMembros()
    {
        // Patient 9 is inactive and still a member of the group. The panel sorts by name, which
        // gives row 0 ANA, row 1 JOSE and row 2 MARIA; the tests address members by those numbers.
        for (const char* s : {"INSERT INTO PAC_GRUPO (COD, NOME, ATIVO) VALUES (3, 'HIPERTENSOS', 'S')",
                              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (9, 'ANA LIMA', 'N')",
                              "INSERT INTO PACIENTE_GRUPO (COD_PACIENTE_GRUPO, COD_GRUPO, COD_PACIENTE) VALUES (1, 3, 7)",
                              "INSERT INTO PACIENTE_GRUPO (COD_PACIENTE_GRUPO, COD_GRUPO, COD_PACIENTE) VALUES (2, 3, 8)",
                              "INSERT INTO PACIENTE_GRUPO (COD_PACIENTE_GRUPO, COD_GRUPO, COD_PACIENTE) VALUES (3, 3, 9)"})
            db.execute(QString::fromUtf8(s));
        TfrmFichaAtivColetiva* f = abre();
        f->resize(1100, 700);
        f->dbrgAtividade->Escolhe(5);
        // With the group option chosen, the same add button opens the members panel instead of
        // adding one patient.
        f->rbGrupo->click();
        f->PesquisaGrupo(3);
        f->btnAdicionaParticipante->click();
        // A fatal assertion needs a function returning void, so this helper hands nothing back and
        // its caller takes the window from form.
        ASSERT_TRUE(f->pnlMembros->isVisible());
        f->chkMarcaTodos->click();
        QApplication::setActiveWindow(f);
        // Lets pending focus and layout events run, so that cells have their final place and can
        // take the keyboard.
        QCoreApplication::processEvents();
    }
    // What the members grid shows in a cell.
    QString celula(int linha, int coluna) const
    {
        // Reads the display text of the model, formatted as on screen, and not the number kept in
        // the dataset.
        return form->grdMembros->model()->index(linha, coluna).data(Qt::DisplayRole).toString();
    }
    // A table name cannot be a query parameter, so it is joined into the text; callers pass fixed
    // names.
    int conta(const char* tabela) { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt(); }
    std::unique_ptr<TfrmFichaAtivColetiva> form;
};

} // namespace

// Walks through the types of activity in turn and checks what each does to the lists. The order
// matters: ticks made under one type are the material for the check after the next change.
TEST_F(FichaAtivColetivaTest, TheListsFollowTheTypeAndGroupAttendanceRefusesTwoPractices)
{
    TfrmFichaAtivColetiva* f = abre();
    f->dbrgAtividade->Escolhe(5);
    // The tick is refused at once with the message, not at save time, and the box must be off
    // again afterwards.
    f->Marca(L::ltPraticas, 9, true);
    EXPECT_EQ(dialogs->lastText(), kGrupo);
    EXPECT_FALSE(f->Marcado(L::ltPraticas, 9));
    dialogs->clear();
    // The same practice 9 is accepted under type 6, so the refusal hangs on the type and not on
    // the practice.
    f->dbrgAtividade->Escolhe(6);
    f->Marca(L::ltPraticas, 9, true);
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_TRUE(f->Marcado(L::ltPraticas, 9));

    f->dbrgAtividade->Escolhe(4);
    f->Marca(L::ltPublicoAlvo, 2, true);
    f->Marca(L::ltTemasSaude, 5, true);
    // Type 1 uses meeting themes instead of audience, health themes and practices. Ticks left from
    // the earlier types must vanish, not merely be disabled, or they could be saved with the wrong
    // kind of activity.
    f->dbrgAtividade->Escolhe(1);
    EXPECT_FALSE(f->Marcado(L::ltPublicoAlvo, 2));
    EXPECT_FALSE(f->Marcado(L::ltTemasSaude, 5));
    EXPECT_FALSE(f->Marcado(L::ltPraticas, 9));
    EXPECT_FALSE(f->grdListas[L::ltPraticas]->isEnabled());
    EXPECT_TRUE(f->grdListas[L::ltTemasReuniao]->isEnabled());

    // The free theme lives with theme 7.
    f->Marca(L::ltTemasReuniao, 7, true);
    EXPECT_TRUE(f->dbedtTemaOutros->isEnabled());
    f->cdsFicha->SetValue(QStringLiteral("TEMA_OUTROS"), QStringLiteral("Plano anual"));
    // Unticking the theme must also empty the field, otherwise text for a theme no longer chosen
    // would stay in the record.
    f->Marca(L::ltTemasReuniao, 7, false);
    EXPECT_FALSE(f->dbedtTemaOutros->isEnabled());
    EXPECT_TRUE(f->cdsFicha->FieldByName(QStringLiteral("TEMA_OUTROS"))->IsNull());
    // The 2.0 interface offers neither theme 29 nor practice 30.
    EXPECT_EQ(f->grdListas[L::ltTemasSaude]->rowCount(), 15);
    EXPECT_EQ(f->grdListas[L::ltPraticas]->rowCount(), 13);
}

// Observes the search window from inside, through its display hook, and collects the codes it
// lists.
TEST_F(FichaAtivColetivaTest, TheOtherProcedureSearchOffersTheCollectiveProceduresOfTheVersion)
{
    // Four procedures exist, and only two belong to the search under version 2.0. They go in with
    // 0101020082 before 0101010044 but are expected in ascending order, so the sorting is tested
    // too.
    for (const char* c : {"0101020082", "0101050011", "0101010044", "0301010072"})
        db.execute(QStringLiteral("INSERT INTO PROCEDNOVO (CODIGO, NOME) VALUES (?, ?)"),
                   {QLatin1String(c), QStringLiteral("PROC ") + QLatin1String(c)});
    TfrmFichaAtivColetiva* f = abre();
    QStringList codigos;
    // The hook is static and captures a local list by reference, so it must be cleared before this
    // test ends.
    TfrmPesq_Generica::AoExibir = [&codigos](TfrmPesq_Generica& p) {
        // Loads the complete result before the rows are counted.
        p.CarregaTudo();
        const QAbstractItemModel* m = p.grdPesquisa->model();
        for (int r = 0; r < m->rowCount(); ++r) codigos << m->index(r, 0).data().toString();
    };
    f->btnPesqProcedClick();
    TfrmPesq_Generica::AoExibir = nullptr;
    EXPECT_EQ(codigos, (QStringList{S("0101010044"), S("0101020082")}));
}

TEST_F(FichaAtivColetivaTest, ProfessionalsOnceEachWithOneResponsible)
{
    TfrmFichaAtivColetiva* f = abre();
    f->IncluiProfissional(50, QStringLiteral("225125"));
    // The second attempt uses another occupation and is still refused: a professional may appear
    // once, whatever the CBO.
    f->IncluiProfissional(50, QStringLiteral("223505"));
    EXPECT_EQ(dialogs->lastText(), S("O profissional PAULA MEDICA já foi inserido"));
    f->IncluiProfissional(51, QStringLiteral("223505"));
    ASSERT_EQ(f->cdsProfissionais->RecordCount(), 2);
    // Reads the column row by row by number, leaving the current record out of it.
    auto responsaveis = [f] {
        QStringList r;
        const int c = f->cdsProfissionais->FieldByName(QStringLiteral("RESP_ATIV_COLETIVA"))->Index();
        for (int i = 0; i < f->cdsProfissionais->RecordCount(); ++i) r << f->cdsProfissionais->RowValue(i, c).toString();
        return r;
    };
    // Nobody is made responsible by default, not even the first one added.
    EXPECT_EQ(responsaveis(), (QStringList{S("N"), S("N")}));
    // No responsible professional yet: the team waits for one.
    f->pgcFicha->setCurrentWidget(f->tabParticipantes);
    dialogs->clear();
    // Merely entering the team list triggers the check. The tab was brought to the front
    // beforehand because a widget on a hidden page cannot take the focus.
    f->dblkcbbEquipe->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(dialogs->lastText(), S("Verifique as informações abaixo: \r\n\r\n- Selecione um profissional válido antes de escolher a equipe"));
    // After the message the focus lands on the professionals' grid, where the responsible one has
    // to be marked.
    EXPECT_EQ(QApplication::focusWidget(), f->grdProfissionais);
    f->MarcaResponsavel(0);
    // Marking the second takes the role from the first, and marking the second again leaves it in
    // place: the action sets, it does not toggle.
    f->MarcaResponsavel(1);
    f->MarcaResponsavel(1);
    EXPECT_EQ(responsaveis(), (QStringList{S("N"), S("S")}));
    // The sheet's own field follows the mark, here to professional 51.
    EXPECT_EQ(f->cdsFicha->Value(QStringLiteral("VIEW_COD_PROF_RESP")).toLongLong(), 51);
}

TEST_F(FichaAtivColetivaTest, ParticipantRulesAndTheSmokingColumns)
{
    TfrmFichaAtivColetiva* f = abre();
    f->dbrgAtividade->Escolhe(5);
    struct Caso {
        qint64 paciente;
        const char* peso;
        const char* mensagem;   // "" added
    };
    // The order of the cases counts. Patient 7 is first refused for 0,4 kg and so not added, then
    // accepted with 0, and only then is a duplicate. The value 500 shows that the upper limit
    // itself is allowed.
    const Caso casos[] = {
        {99, "", "Selecione um paciente valido"},
        {7, "0,4", "O peso deve ser informado entre 0.5 kg e 500 kg"},
        {7, "0", ""},
        {7, "", "O paciente MARIA DA SILVA já foi inserido"},
        {8, "500", ""},
    };
    // Expected number of rows; it grows only on success, so a refused case that still added a row
    // would be caught.
    int linhas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.paciente) + " " + c.peso);
        dialogs->clear();
        participante(c.paciente, c.peso);
        if (*c.mensagem) {
            EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        } else {
            EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
            ++linhas;
        }
        EXPECT_EQ(f->cdsParticipantes->RecordCount(), linhas);
    }
    f->cdsParticipantes->First();
    EXPECT_TRUE(f->cdsParticipantes->FieldByName(QStringLiteral("PESO"))->IsNull());   // 0 is no weight

    // Practice 25 opens the smoking boxes; unticking the last one resets them.
    EXPECT_FALSE(f->chkCessouFumar->isEnabled());
    f->Marca(L::ltPraticas, 25, true);
    // Two smoking practices are ticked, so that removing one can be told apart from removing the
    // last.
    f->Marca(L::ltPraticas, 26, true);
    ASSERT_TRUE(f->chkCessouFumar->isEnabled());
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (9, 'ANA LIMA', 'S')"));
    // Patient 9 was inserted after the form opened, so the add button must query the database at
    // that moment.
    participante(9, "", true);
    ASSERT_EQ(f->cdsParticipantes->RecordCount(), 3);
    EXPECT_EQ(f->cdsParticipantes->Value(QStringLiteral("CESSOU_HABITO_FUMAR")).toString(), S("S"));
    // Practice 26 is still ticked, so the mark of the participant stays.
    f->Marca(L::ltPraticas, 25, false);
    EXPECT_EQ(f->cdsParticipantes->Value(QStringLiteral("CESSOU_HABITO_FUMAR")).toString(), S("S"));
    f->Marca(L::ltPraticas, 26, false);
    const int c = f->cdsParticipantes->FieldByName(QStringLiteral("CESSOU_HABITO_FUMAR"))->Index();
    // With no smoking practice left, no row may keep S. The check accepts either N or NULL.
    for (int i = 0; i < f->cdsParticipantes->RecordCount(); ++i) EXPECT_NE(f->cdsParticipantes->RowValue(i, c).toString(), S("S"));
    EXPECT_FALSE(f->chkCessouFumar->isEnabled());
}

TEST_F(FichaAtivColetivaTest, TheChecksListTheirLinesInOrder)
{
    TfrmFichaAtivColetiva* f = abre();
    f->dbrgAtividade->Escolhe(5);
    f->Marca(L::ltPublicoAlvo, 1, true);
    f->Marca(L::ltTemasSaude, 18, true);
    // With N in this field the second line of the message below appears. Once it holds S that line
    // is gone and the INEP number is asked for instead.
    f->cdsFicha->SetValue(QStringLiteral("PROGRAMA_SAUDE"), QStringLiteral("N"));
    f->IncluiProfissional(50, QStringLiteral("225125"));
    dialogs->clear();
    f->btnGravar->click();
    // The whole text is compared, so the test fixes the order of the lines and also that no other
    // line is present.
    EXPECT_EQ(dialogs->lastText(),
              S("- Informe o turno de realização da atividade\r\n- Informar o Programa de saúde na escola\r\n- Informar o profissional "
                "responsável\r\n- Informar o(s) participante(s) da atividade (*Obrigatório para atividades de \"Atendimento em Grupo\" e "
                "\"Avaliação/Procedimento Coletivo\")"));
    f->cdsFicha->SetValue(QStringLiteral("PROGRAMA_SAUDE"), QStringLiteral("S"));
    f->dbrgTurno->Escolhe(QStringLiteral("T"));
    f->MarcaResponsavel(0);
    // Turn, school programme, responsible professional and participant are now all supplied, which
    // leaves a single complaint.
    participante(7);
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("- Informe o número INEP"));
    // Neither of the two refused saves may have left a sheet behind.
    EXPECT_EQ(conta("ATIV_COLETIVA"), 0);
}

// Follows one sheet through a failed save, a successful one, a refused deletion and a successful
// one. Triggers in the database cause the failures, so the form's real transaction handling is
// exercised.
TEST_F(FichaAtivColetivaTest, ASaveWritesEverythingAndAFailureAnywhereLeavesNothing)
{
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE_ATIV 'relacao recusada'"));
    // This table is the switch: the triggers raise their exception only while it holds a row.
    // Deleting the row lets the same action succeed without touching the triggers.
    db.execute(QStringLiteral("CREATE TABLE T_FALHA (X INTEGER)"));
    db.execute(QStringLiteral("INSERT INTO T_FALHA VALUES (1)"));
    // The practice is the last relation row written.
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE_PRATICA FOR ATIV_COLETIVA_PRATICAS BEFORE INSERT AS BEGIN "
                              "IF (NEW.COD_PRATICAS = 11 AND EXISTS (SELECT 1 FROM T_FALHA)) THEN EXCEPTION E_TESTE_ATIV; END"));
    TfrmFichaAtivColetiva* f = abre();
    preenche();
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Erro ao gravar atividade coletiva!\r\n\r\n"))) << dialogs->lastText().toStdString();
    // By the time practice 11 fails the other rows have been written, so zero in each table means
    // the transaction was rolled back as a whole.
    for (const char* t : {"ATIV_COLETIVA", "ATIV_COLETIVA_PROFISSIONAL", "ATIV_COLETIVA_PARTICIPANTE", "ATIV_COLETIVA_PUBLICO_ALVO",
                          "ATIV_COLETIVA_PRATICAS"})
        EXPECT_EQ(conta(t), 0) << t;
    // The form stays in edit mode with its ticks, so the user can save again without filling in
    // anything.
    EXPECT_TRUE(f->EmEdicao());
    EXPECT_TRUE(f->Marcado(L::ltPraticas, 11));

    db.execute(QStringLiteral("DELETE FROM T_FALHA"));
    // Taken before the second save. The queries that follow use it, which also shows that the code
    // survived the failed attempt.
    const qint64 codigo = f->cdsFicha->Value(QStringLiteral("COD")).toLongLong();
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // ANA comes from the user name set in SetUp, and only the professional marked as responsible
    // carries S.
    EXPECT_EQ(db.select(QStringLiteral("SELECT COD_PROFISSIONAL, CBO, RESP_ATIV_COLETIVA, SYS_USR_INS FROM ATIV_COLETIVA_PROFISSIONAL "
                                       "WHERE COD_ATIV_COLETIVA = ? ORDER BY 1"),
                        {codigo}),
              (QVector<QVariantList>{{qint64(50), S("225125"), S("S"), S("ANA")}, {qint64(51), S("223505"), S("N"), S("ANA")}}));
    // Typed "70,5" is stored as the number 70.5, and the empty weight of patient 8 as NULL.
    EXPECT_EQ(db.select(QStringLiteral("SELECT COD_PACIENTE, PESO FROM ATIV_COLETIVA_PARTICIPANTE WHERE COD_ATIV_COLETIVA = ? ORDER BY 1"),
                        {codigo}),
              (QVector<QVariantList>{{qint64(7), 70.5}, {qint64(8), QVariant()}}));
    // The practices table holds the health themes as well: row 1 is the theme and row 11 the
    // practice chosen in preenche.
    EXPECT_EQ(db.select(QStringLiteral("SELECT 'P', COD_PUBLICO_ALVO FROM ATIV_COLETIVA_PUBLICO_ALVO WHERE COD_ATIV_COLETIVA = ? UNION ALL "
                                       "SELECT 'R', COD_PRATICAS FROM ATIV_COLETIVA_PRATICAS WHERE COD_ATIV_COLETIVA = ? ORDER BY 1, 2"),
                        {codigo, codigo}),
              (QVector<QVariantList>{{S("P"), qint64(1)}, {S("R"), qint64(1)}, {S("R"), qint64(11)}}));
    // Joins three columns into one text: turn M, type 5 and unit 1 give M51.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT TURNO || COD_TIPO_ATIV_COLETIVA || COD_UNIDADE FROM ATIV_COLETIVA WHERE COD = ?"), {codigo})
                  .toString(),
              S("M51"));

    // The search lists it with its responsible professional and participants.
    EXPECT_EQ(db.select(TfrmFichaAtivColetiva::SqlPesquisa(), {1}),
              (QVector<QVariantList>{{codigo, QDate::currentDate(), S("50 - PAULA MEDICA"), S("7-MARIA DA SILVA, 8-JOSE SOUZA")}}));

    // The stored sheet shows its ticks again.
    ASSERT_TRUE(f->cdsFicha->Locate(QStringLiteral("COD"), codigo));
    // Moving to the record has to reload the ticks from the relation tables. Theme and practice
    // share a table, yet each must return to its own list.
    EXPECT_TRUE(f->Marcado(L::ltPraticas, 11));
    EXPECT_TRUE(f->Marcado(L::ltTemasSaude, 1));
    EXPECT_EQ(f->cdsParticipantes->RecordCount(), 2);

    // A deletion refused by the database leaves the whole sheet.
    db.execute(QStringLiteral("INSERT INTO T_FALHA VALUES (1)"));
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE_EXCLUSAO FOR ATIV_COLETIVA BEFORE DELETE AS BEGIN "
                              "IF (EXISTS (SELECT 1 FROM T_FALHA)) THEN EXCEPTION E_TESTE_ATIV; END"));
    dialogs->clear();
    // The answer to the confirmation is queued before the click, because the question comes up
    // during it.
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("relacao recusada"))) << dialogs->lastText().toStdString();
    // The system's words; the engine's text goes to the error record.
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Não foi possível excluir o registro."))) << dialogs->lastText().toStdString();
    // The message keeps the text of the exception, but none of these engine words may reach the
    // user, in upper or lower case.
    for (const char* bruto : {"exception", "At trigger", "E_TESTE_ATIV", "TG_TESTE_EXCLUSAO"})
        EXPECT_FALSE(dialogs->lastText().contains(QLatin1String(bruto), Qt::CaseInsensitive)) << bruto;
    // After the refusal the form still stands on the same sheet with its professionals loaded, so
    // screen and database agree.
    EXPECT_EQ(f->cdsFicha->Value(QStringLiteral("COD")).toLongLong(), codigo);
    EXPECT_EQ(f->cdsProfissionais->RecordCount(), 2);
    EXPECT_EQ(conta("ATIV_COLETIVA"), 1);
    EXPECT_EQ(conta("ATIV_COLETIVA_PROFISSIONAL"), 2);
    EXPECT_EQ(conta("ATIV_COLETIVA_PARTICIPANTE"), 2);
    // Two rows, since the theme is counted along with the practice.
    EXPECT_EQ(conta("ATIV_COLETIVA_PRATICAS"), 2);
    db.execute(QStringLiteral("DELETE FROM T_FALHA"));
    // The switch is off again, so the second deletion goes through and must take the relation rows
    // with the sheet.
    ASSERT_TRUE(f->cdsFicha->Locate(QStringLiteral("COD"), codigo));
    dialogs->clear();
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    for (const char* t : {"ATIV_COLETIVA", "ATIV_COLETIVA_PROFISSIONAL", "ATIV_COLETIVA_PARTICIPANTE", "ATIV_COLETIVA_PUBLICO_ALVO",
                          "ATIV_COLETIVA_PRATICAS"})
        EXPECT_EQ(conta(t), 0) << t;
}

// Takes a group import through an empty group, no selection, bad weights and finally a valid Ok.
// The running rule is all or nothing: while one weight is refused, no member is imported.
TEST_F(FichaAtivColetivaTest, AGroupImportSkipsMembersAlreadyListedAndRefusesAWeightOutOfRange)
{
    // Group 4 has no members on purpose. Group 3 mixes one patient who will already be listed, one
    // active and one inactive.
    for (const char* s : {"INSERT INTO PAC_GRUPO (COD, NOME, ATIVO) VALUES (3, 'HIPERTENSOS', 'S')",
                          "INSERT INTO PAC_GRUPO (COD, NOME, ATIVO) VALUES (4, 'VAZIO', 'S')",
                          "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (9, 'ANA LIMA', 'N')",
                          "INSERT INTO PACIENTE_GRUPO (COD_PACIENTE_GRUPO, COD_GRUPO, COD_PACIENTE) VALUES (1, 3, 7)",
                          "INSERT INTO PACIENTE_GRUPO (COD_PACIENTE_GRUPO, COD_GRUPO, COD_PACIENTE) VALUES (2, 3, 8)",
                          "INSERT INTO PACIENTE_GRUPO (COD_PACIENTE_GRUPO, COD_GRUPO, COD_PACIENTE) VALUES (3, 3, 9)"})
        db.execute(QString::fromUtf8(s));
    TfrmFichaAtivColetiva* f = abre();
    f->dbrgAtividade->Escolhe(5);
    participante(7);   // already listed when the group comes
    f->rbGrupo->click();
    f->PesquisaGrupo(4);
    f->btnAdicionaParticipante->click();
    EXPECT_EQ(dialogs->lastText(), S("O Grupo não possui membros"));
    // The panel must not open for an empty group.
    EXPECT_FALSE(f->pnlMembros->isVisibleTo(f));
    f->PesquisaGrupo(3);
    EXPECT_EQ(f->edtNomeGrupo->text(), S("HIPERTENSOS"));
    f->btnAdicionaParticipante->click();
    ASSERT_TRUE(f->pnlMembros->isVisibleTo(f));
    // While the panel is open the pages behind it are locked, so the sheet cannot change under the
    // import.
    EXPECT_FALSE(f->pgcFicha->isEnabled());
    // Listing shows all three, including MARIA, who is already a participant; she is only skipped
    // at Ok.
    ASSERT_EQ(f->cdsMembros->RecordCount(), 3);   // ANA, JOSE, MARIA
    dialogs->clear();
    f->btnOkMembros->click();
    EXPECT_EQ(dialogs->lastText(), S("Selecione um membro do grupo"));

    // 600 typed in JOSE's weight cell is refused and the row goes back.
    f->chkMarcaTodos->click();
    // Row 1 is JOSE in name order and column 6 is the weight.
    f->EditaCelula(1, 6);
    ASSERT_TRUE(f->edtCelula->isVisible());
    f->edtCelula->setText(QStringLiteral("80"));
    // Leaving the cell is what stores the value: 80 lies in the range and reaches the row.
    f->SaiCelula();
    EXPECT_DOUBLE_EQ(f->cdsMembros->Value(QStringLiteral("PESO")).toDouble(), 80.0);
    f->EditaCelula(1, 6);
    f->edtCelula->setText(QStringLiteral("600"));
    Q_EMIT f->edtCelula->textEdited(QStringLiteral("600"));
    dialogs->clear();
    f->SaiCelula();
    EXPECT_EQ(dialogs->lastText(), S("O peso deve estar entre 0.5 e 500 Kg"));
    // The earlier 80 stays; a refused entry neither overwrites nor empties it.
    EXPECT_DOUBLE_EQ(f->cdsMembros->Value(QStringLiteral("PESO")).toDouble(), 80.0);
    EXPECT_FALSE(f->edtCelula->isVisible());
    // An out-of-range weight that reached the list is not dropped with its
    // member at Ok: it is said, the cell is shown, and nothing is imported.
    f->cdsMembros->SetRecNo(1);
    // Writes to the dataset directly, going round the check in the cell, so that only the check
    // made by Ok can catch 600.
    f->cdsMembros->Edit();
    f->cdsMembros->SetValue(QStringLiteral("PESO"), 600.0);
    f->cdsMembros->Post();
    dialogs->clear();
    f->btnOkMembros->click();
    // Comparing the full list of texts also proves that the message appears just once.
    EXPECT_EQ(dialogs->texts(), QStringList{S("O peso deve estar entre 0.5 e 500 Kg")});
    EXPECT_TRUE(f->pnlMembros->isVisibleTo(f));
    EXPECT_EQ(f->cdsParticipantes->RecordCount(), 1);
    // The panel leads to the offending member, row 0, and opens the weight cell with the bad value
    // in it.
    EXPECT_EQ(f->grdMembros->currentIndex().row(), 0);
    EXPECT_EQ(f->grdMembros->currentIndex().column(), 6);
    ASSERT_TRUE(f->edtCelula->isVisible());
    EXPECT_EQ(f->edtCelula->text(), QStringLiteral("600"));
    // Ok with the cell still open on a refused value (Alt+O does not leave
    // it first) refuses it too and imports nothing.
    dialogs->clear();
    // No cell was left beforehand, so Ok has to check the open editor itself.
    f->btnOkMembros->click();
    EXPECT_EQ(dialogs->texts(), QStringList{S("O peso deve estar entre 0.5 e 500 Kg")});
    EXPECT_TRUE(f->pnlMembros->isVisibleTo(f));
    EXPECT_EQ(f->cdsParticipantes->RecordCount(), 1);
    // The refusal closed the editor, so it is opened again to correct the value.
    f->EditaCelula(0, 6);
    // The weight emptied, the rest are imported; the one already listed is
    // skipped without a word.
    f->edtCelula->clear();
    dialogs->clear();
    // An emptied weight is valid and means none, so this Ok passes.
    f->btnOkMembros->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f->pnlMembros->isVisibleTo(f));
    EXPECT_TRUE(f->pgcFicha->isEnabled());
    QList<qint64> pacientes;
    const int c = f->cdsParticipantes->FieldByName(QStringLiteral("COD_PACIENTE"))->Index();
    for (int i = 0; i < f->cdsParticipantes->RecordCount(); ++i) pacientes << f->cdsParticipantes->RowValue(i, c).toLongLong();
    // Patient 7 was there first and is not repeated. ANA (9) and JOSE (8) follow in the panel's
    // name order; ANA comes in although she is inactive.
    EXPECT_EQ(pacientes, (QList<qint64>{7, 9, 8}));
    ASSERT_TRUE(f->cdsParticipantes->Locate(QStringLiteral("COD_PACIENTE"), 9));
    EXPECT_TRUE(f->cdsParticipantes->Value(QStringLiteral("PESO")).isNull());
    ASSERT_TRUE(f->cdsParticipantes->Locate(QStringLiteral("COD_PACIENTE"), 8));
    // The weight typed in the panel travels with the member into the participants.
    EXPECT_DOUBLE_EQ(f->cdsParticipantes->Value(QStringLiteral("PESO")).toDouble(), 80.0);
}

// "+" with no patient, or with a code that finds no active patient, says why.
TEST_F(FichaAtivColetivaTest, AddingAParticipantWithoutAPatientFoundSaysWhy)
{
    // Patient 10 exists but is inactive, and must get the same message as code 999, which does not
    // exist at all.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (10, 'PEDRO INATIVO', 'N')"));
    TfrmFichaAtivColetiva* f = abre();
    f->dbrgAtividade->Escolhe(5);
    // The accepted case has to stay last, because the refused ones expect an empty participant
    // list.
    const struct {
        const char* codigo;
        const char* mensagem;   // "" added
    } casos[] = {{"", "Selecione o paciente"},
                 {"999", "Selecione um paciente valido"},
                 {"10", "Selecione um paciente valido"},
                 {"7", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        dialogs->clear();
        f->edtCodPaciente->setText(QLatin1String(c.codigo));
        // setText does not emit this signal, so it is sent by hand to run what happens when the
        // user leaves the field.
        Q_EMIT f->edtCodPaciente->editingFinished();
        f->btnAdicionaParticipante->click();
        if (*c.mensagem) {
            EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
            EXPECT_EQ(f->cdsParticipantes->RecordCount(), 0);
        } else {
            EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(f->cdsParticipantes->RecordCount(), 1);
        }
    }
}

// The place units are listed by name with their CNES, and a stored place
// comes back with its kind ticked and its value, whatever the kind.
TEST_F(FichaAtivColetivaTest, ThePlaceUnitListShowsNamesAndAStoredPlaceComesBack)
{
    // Unit 2 has no RAZAO, so the list must fall back to NFAN, while unit 1 shows its RAZAO and
    // not UBS CENTRO. It is inserted before the form opens and fills the list.
    db.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, CODCNES, ATIVO) VALUES (2, 'UBS NORTE', '7654321', 'S')"));
    TfrmFichaAtivColetiva* f = abre();
    QStringList itens;
    for (int i = 0; i < f->dblkcbbLocalUnidade->count(); ++i) itens << f->dblkcbbLocalUnidade->itemText(i);
    // Sorted by the name shown, which puts code 2 ahead of code 1.
    EXPECT_EQ(itens, (QStringList{S("UBS NORTE (CNES: 7654321)"), S("UNIDADE CENTRO (CNES: 1234567)")}));
    // Sends both signals of real typing, the change and the leaving of the field, which setText
    // alone does not.
    const auto digita = [](QLineEdit* e, const QString& t) {
        e->setText(t);
        Q_EMIT e->textEdited(t);
        Q_EMIT e->editingFinished();
    };
    // Pairs the value of the radio button with the column that stores the place. For the unit the
    // two names differ: LOCAL_UNIDADE is the kind, LOCAL_COD_UNIDADE the column.
    const struct {
        const char* tipo;
        const char* coluna;
        QVariant valor;
    } casos[] = {{"LOCAL_UNIDADE", "LOCAL_COD_UNIDADE", 2},
                 {"LOCAL_INEP", "LOCAL_INEP", qint64(12345678)},
                 {"LOCAL_OUTRA_LOCALIDADE", "LOCAL_OUTRA_LOCALIDADE", QStringLiteral("PRACA CENTRAL")}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Each case starts from a fresh form, and the old pointer is replaced because abre
        // destroyed that window.
        f = abre();
        preenche();
        f->dbrgTipoLocal->Escolhe(QLatin1String(c.tipo));
        if (QLatin1String(c.tipo) == QLatin1String("LOCAL_UNIDADE")) {
            // Looks up the unit by its code, held as item data, since the position in the list
            // follows the name.
            const int i = f->dblkcbbLocalUnidade->findData(2);
            ASSERT_GE(i, 0);
            f->dblkcbbLocalUnidade->setCurrentIndex(i);
            Q_EMIT f->dblkcbbLocalUnidade->activated(i);
        } else {
            digita(QLatin1String(c.tipo) == QLatin1String("LOCAL_INEP") ? f->dbedtInep : f->dbedtOutraLocalidade, c.valor.toString());
        }
        dialogs->clear();
        f->btnGravar->click();
        EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
        // Codes grow with each save, so the highest one is the sheet just stored.
        const qint64 codigo = db.selectValue(QStringLiteral("SELECT MAX(COD) FROM ATIV_COLETIVA")).toLongLong();
        // Both sides are compared as text, so integer types of different width do not matter.
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT ") + QLatin1String(c.coluna) + QStringLiteral(" FROM ATIV_COLETIVA WHERE COD = ?"),
                                 {codigo})
                      .toString(),
                  c.valor.toString());
        for (int vez = 0; vez < 2; ++vez) {   // in the same window, then in a new one
            SCOPED_TRACE(vez);
            if (vez == 1) f = abre();
            // Leaves any pending edit before moving to the stored sheet.
            f->CancelaEdicao(false);
            ASSERT_TRUE(f->cdsFicha->Locate(QStringLiteral("COD"), codigo));
            EXPECT_EQ(f->dbrgTipoLocal->Valor().toString(), QLatin1String(c.tipo));
            // Checks that the button exists before the next line uses the pointer.
            ASSERT_TRUE(f->dbrgTipoLocal->Botao(QLatin1String(c.tipo)));
            EXPECT_TRUE(f->dbrgTipoLocal->Botao(QLatin1String(c.tipo))->isChecked());
            if (QLatin1String(c.tipo) == QLatin1String("LOCAL_UNIDADE"))
                EXPECT_EQ(f->dblkcbbLocalUnidade->currentText(), S("UBS NORTE (CNES: 7654321)"));
        }
    }
}

// The weight and height cells of the members panel check their value however
// they are left: with Tab, Enter, Down, Up, or a click on another cell. A
// value out of range is refused with its message and the cell keeps what it
// had; a value in range is stored.
TEST_F(FichaAtivColetivaTest, TheWeightAndHeightCellsCheckTheirValueHoweverTheyAreLeft)
{
    // The setup asserts that the panel is visible; each case below then closes and reopens it for
    // itself.
    abreMembros();
    TfrmFichaAtivColetiva* f = form.get();
    // The values index nomes further down, so both must keep the same order.
    enum Saida { Tab, Enter, Baixo, Cima, Clique };
    struct Caso {
        int coluna;   // 6 weight, 7 height
        const char* digitado;
        Saida saida;
        const char* mostrado;   // what the cell shows afterwards ("" empty)
        const char* mensagem;   // "" none
    };
    const char* peso = "O peso deve estar entre 0.5 e 500 Kg";
    const char* altura = "A altura deve estar entre 20 e 250 cm";
    // Each way of leaving is tried with a refused and an accepted value. The limits are included:
    // 500 kg, 20 cm and 250 cm pass, while 0,4 kg, 19 cm and 251 cm do not. Accepted values are
    // shown with two decimals, so 60 becomes 60,00.
    const Caso casos[] = {
        {6, "700", Tab, "", peso},        {6, "60", Tab, "60,00", ""},       {6, "600", Enter, "", peso},
        {6, "60", Enter, "60,00", ""},    {6, "600", Baixo, "", peso},       {6, "60", Baixo, "60,00", ""},
        {6, "600", Cima, "", peso},       {6, "60", Cima, "60,00", ""},      {6, "600", Clique, "", peso},
        {6, "60", Clique, "60,00", ""},   {6, "0,4", Tab, "", peso},         {6, "500", Baixo, "500,00", ""},
        {7, "300", Tab, "", altura},      {7, "170", Tab, "170,00", ""},     {7, "19", Enter, "", altura},
        {7, "170", Enter, "170,00", ""},  {7, "251", Baixo, "", altura},     {7, "20", Cima, "20,00", ""},
        {7, "300", Clique, "", altura},   {7, "250", Clique, "250,00", ""},
    };
    const char* nomes[] = {"Tab", "Enter", "Baixo", "Cima", "Clique"};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.coluna) + " " + c.digitado + " " + nomes[c.saida]);
        const int linha = 1;   // JOSE
        // The member's cell is empty again, and the clerk arrives at it.
        f->FechaMembros();
        // Reopening the panel loads the members anew. Without it a value accepted in one case
        // would still be there in the next, where a refusal expects an empty cell.
        f->rbGrupo->click();
        f->PesquisaGrupo(3);
        f->btnAdicionaParticipante->click();
        f->grdMembros->setFocus();
        // Making the cell current is enough to open its editor and give it the focus, just as when
        // a clerk arrives there.
        f->grdMembros->setCurrentIndex(f->grdMembros->model()->index(linha, c.coluna));
        ASSERT_TRUE(f->edtCelula->isVisible());
        ASSERT_TRUE(f->edtCelula->hasFocus());
        // Real key events are used, so the editor's own signals fire and none is sent by hand.
        QTest::keyClicks(f->edtCelula, QString::fromUtf8(c.digitado));
        dialogs->clear();
        switch (c.saida) {
        case Tab: QTest::keyClick(f->edtCelula, Qt::Key_Tab); break;
        case Enter: QTest::keyClick(f->edtCelula, Qt::Key_Return); break;
        case Baixo: QTest::keyClick(f->edtCelula, Qt::Key_Down); break;
        case Cima: QTest::keyClick(f->edtCelula, Qt::Key_Up); break;
        case Clique:
            // Clicks on another row and column, ANA in column 2. visualRect gives viewport
            // coordinates, so the click must go to the viewport and not to the grid.
            QTest::mouseClick(f->grdMembros->viewport(), Qt::LeftButton, {},
                              f->grdMembros->visualRect(f->grdMembros->model()->index(0, 2)).center());
            break;
        }
        // Lets the focus change settle before the results are read.
        QCoreApplication::processEvents();
        if (*c.mensagem) {
            // Exactly one message is expected. A key that closes the editor also moves the focus,
            // and the check must not speak twice.
            EXPECT_EQ(dialogs->texts(), QStringList{S(c.mensagem)});
        } else {
            EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(celula(linha, c.coluna).toStdString(), c.mostrado);
        // What the grid shows is what the member's row keeps.
        const QVariant guardado =
            f->cdsMembros->RowValue(linha, f->cdsMembros->FieldByName(c.coluna == 6 ? QStringLiteral("PESO") : QStringLiteral("ALTURA"))->Index());
        // A refused value leaves NULL in the row, not zero. An accepted one is formatted in
        // Brazilian style, so 170 has to read 170,00 just as in the grid.
        if (*c.mensagem) EXPECT_TRUE(guardado.isNull()) << guardado.toString().toStdString();
        else EXPECT_EQ(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(guardado.toDouble(), 'f', 2).toStdString(), c.mostrado);
    }
}
