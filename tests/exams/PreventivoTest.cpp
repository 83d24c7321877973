// The cervical preventive exam: a new row's proposals, nothing saved when
// left untouched, results appended as " 3, 7, ", the FAA search's women-only
// and professional filter, the code drawn at the save (also while another
// workstation saves), and the overdue alert's rule.
#include "EstacaoServidor.h"
#include "ExamesFixture.h"

#include "UExame_Preventivo.h"
#include "UFuncaoConfig.h"
#include "UPesq_Generica.h"
#include "UPesquisaFaa.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

// Drives the preventive exam window, its FAA search filter and the overdue alert against a small
// seeded database. Both fixtures load the same seed: the first runs on the shared exam fixture,
// the second on a server with an extra connection playing another workstation. Modal searches are
// answered through static hooks, so a test sets the hook first and then calls the click method
// that opens the search. What the window shows is then compared with the rows read back by SQL.
void semeiaPreventivo(DbConnection& c)
{
    // Patients 7 to 10 are women and 11 is a man. Professional 12 appears as MED on attendances
    // 100 and 106 and as ENFERM on 101, and 106 belongs to the man. Patients 9 and 10 have two
    // attendances each, which lets the alert test give them an earlier and a later exam. Changing
    // a row here shifts the expectations of several tests.
    for (const char* sql : {
             "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (5, 'DR JOSE', 'S')",
             "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (12, 'ENF MARIA', 'S')",
             "INSERT INTO TIPO_EXAME (COD, DESCRICAO) VALUES (9, 'PREVENTIVO')",
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, SEXO_PACIENTES, NASC_PACIENTES) VALUES (7, 'ANA', 'S', 'F', '1980-05-01')",
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, SEXO_PACIENTES) VALUES (8, 'BIA', 'S', 'F')",
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, SEXO_PACIENTES) VALUES (9, 'CIDA', 'S', 'F')",
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, SEXO_PACIENTES) VALUES (10, 'DORA', 'S', 'F')",
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, SEXO_PACIENTES) VALUES (11, 'EDU', 'S', 'M')",
             "INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED, MOT) VALUES (100, 7, '2024-03-01', 1, 12, 'ROTINA')",
             "INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED, ENFERM) VALUES (101, 8, '2024-03-01', 1, 5, 12)",
             "INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED) VALUES (102, 9, '2024-03-01', 1, 5)",
             "INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED) VALUES (103, 9, '2024-03-02', 1, 5)",
             "INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED) VALUES (104, 10, '2024-03-02', 1, 5)",
             "INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED) VALUES (105, 10, '2024-03-03', 1, 5)",
             "INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED) VALUES (106, 11, '2024-03-03', 1, 12)",
         })
        c.execute(QString::fromUtf8(sql));
}

class PreventivoTest : public ExamesTest {
protected:
    void SetUp() override
    {
        ExamesTest::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so without this check
        // the seed would run on a database that may not be ready.
        if (HasFatalFailure()) return;
        semeiaPreventivo(db);
        // Points the configured exam type at the TIPO_EXAME row 9 seeded above; a new exam
        // proposes this code and its name.
        configAux(db, "CodExam_Prevent", "D", 9);
    }
    void TearDown() override
    {
        // The hooks are static and outlive the test. A lambda left here would answer the searches
        // of whichever test runs next.
        TfrmExame_Preventivo::AoPesquisarFaa = nullptr;
        TfrmPesq_Generica::AoExibir = nullptr;
        ExamesTest::TearDown();
    }
    static void escolheCodigo(const QString& codigo)
    {
        // The code is captured by value because the hook runs later, when the search opens, after
        // this function has returned. Column 0 is compared as text; when no row matches, OK is
        // still clicked on whatever row is current, so the code passed has to exist.
        TfrmPesq_Generica::AoExibir = [codigo](TfrmPesq_Generica& w) {
            w.CarregaTudo();
            for (int r = 0; r < w.dscPesqGen->rowCount(); ++r)
                if (w.dscPesqGen->index(r, 0).data().toString() == codigo) w.DefineLinhaAtual(r);
            w.btnOK->click();
        };
    }
    static void escolheFaa(const char* faa)
    {
        // Only the pointer is captured, so the text must live until the search runs. The callers
        // pass string literals, which do.
        TfrmExame_Preventivo::AoPesquisarFaa = [faa](TFrmPesquisaFaa& p) { p.CodigoFAA = QString::fromLatin1(faa); };
    }
};

TEST_F(PreventivoTest, ANewExamProposesAndSavesUnderTheDrawnCode)
{
    auto* f = abre<TfrmExame_Preventivo>();
    EXPECT_EQ(f->cdsPreventivo->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), S("1"));
    EXPECT_EQ(f->dbedtCodExame->text(), S("9"));
    EXPECT_EQ(f->edtNomeExame->text(), S("PREVENTIVO"));
    EXPECT_EQ(f->dbedtDtExame->text(), S("12/03/2024"));
    // 12 March 2024 is a Tuesday; the weekday is derived from the proposed exam date.
    EXPECT_EQ(f->edtDiaSemana->text(), S("Terça-Feira"));
    // results 3 then 7; a cancelled search leaves them
    escolheCodigo(S("3"));
    // The second pick must add to the text and not replace it. The separators stay at both ends,
    // so 3 and then 7 give " 3, 7, ", and the row stores exactly that text.
    f->spbtnPesqResultadoClick();
    escolheCodigo(S("7"));
    f->spbtnPesqResultadoClick();
    TfrmPesq_Generica::AoExibir = [](TfrmPesq_Generica& w) { w.reject(); };
    f->spbtnPesqResultadoClick();
    EXPECT_EQ(f->dbedtResultado->text(), S(" 3, 7, "));
    // an FAA that finds no attendance: the save is refused and the row kept
    escolheFaa("999");
    f->spbtnPesqFAAClick();
    f->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), S("Nome do Paciente deve ser preenchido"));
    EXPECT_EQ(f->dbedtResultado->text(), S(" 3, 7, "));
    escolheFaa("100");
    f->spbtnPesqFAAClick();
    // Attendance 100 brings patient 7, professional 12 and its reason, which fill the three
    // display fields. The history key on the connection module ends in the patient code, 7.
    EXPECT_EQ(f->edtNomePaciente->text(), S("ANA"));
    EXPECT_EQ(f->edtNomeServidor->text(), S("ENF MARIA"));
    EXPECT_EQ(f->edtMotivo->text(), S("ROTINA"));
    EXPECT_EQ(dmConexao->ChaveHistorico, S("XPR-7"));
    digita(f->dbedtDtProx, S("12/03/2025"));
    // The signal is emitted by hand so that the end-of-edit handling runs without depending on the
    // focus leaving the field.
    Q_EMIT f->dbedtDtProx->editingFinished();
    f->btnGravarClick();
    const auto r = db.select(S("select COD, FAA_COD, TIPO_COD, RESULTADO, DTPROX, USUARIO_COD from EXAME_PREVENTIVO"));
    // ASSERT and not EXPECT, because r[0] below would be out of range on an empty result.
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(0).toLongLong(), 1);
    EXPECT_EQ(r[0].value(1).toLongLong(), 100);
    EXPECT_EQ(r[0].value(2).toLongLong(), 9);
    EXPECT_EQ(r[0].value(3).toString(), S(" 3, 7, "));
    EXPECT_EQ(r[0].value(4).toDate(), QDate(2025, 3, 12));
    EXPECT_EQ(r[0].value(5).toLongLong(), 1);
    // the next new exam
    EXPECT_EQ(f->dbedtCodigo->text(), S("2"));
    // left untouched, closing saves nothing and asks nothing
    form.reset();
    EXPECT_EQ(db.selectValue(S("select count(*) from EXAME_PREVENTIVO")).toInt(), 1);
}

TEST_F(PreventivoTest, TheFaaSearchOffersWomenOnlyAndTheConfiguredProfessional)
{
    struct Caso {
        int profissional;
        const char* faas;
    };
    // With 0 no professional is configured and the women's attendances 100 to 105 all qualify.
    // With 12 the list shrinks to 100, where 12 is MED, and 101, where 12 is ENFERM. Attendance
    // 106 also has MED 12 but belongs to a man, so it is absent from both lists.
    for (const Caso& c : {Caso{0, "100 101 102 103 104 105"}, Caso{12, "100 101"}}) {
        SCOPED_TRACE(c.profissional);
        configAux(db, "CodFunc_Prevent", "D", c.profissional);
        TFrmPesquisaFaa p;
        // The filter is asked for after the setting is written, inside the loop, so that it
        // reflects this round's professional.
        p.FiltroExtra = TfrmExame_Preventivo::FiltroFaa();
        QString sql;
        QVariantList v;
        ASSERT_TRUE(p.MontaSQL(sql, v));
        QStringList faas;
        for (const QVariantList& l : db.select(sql, v)) faas << l.value(0).toString();
        // Sorting as text makes the comparison independent of the query's order; it matches
        // numeric order because the codes all have three digits.
        faas.sort();
        EXPECT_EQ(faas.join(QLatin1Char(' ')), S(c.faas));
    }
}

TEST_F(PreventivoTest, TheAlertListsTheExamsDueWithoutALaterExam)
{
    // With 12/03/2024 as today, exam 1 is due and exam 2 is not yet. Exam 3 was due on 10 January
    // and patient 9 was examined again on 1 February, so it drops out. Exam 5 stays, because exam
    // 6 falls on the due day itself and does not count as later. Exams 4 and 6 are due in 2025,
    // and exam 7 has no due date.
    for (const char* sql : {
             "INSERT INTO EXAME_PREVENTIVO (COD, FAA_COD, DTEXAME, DTPROX) VALUES (1, 100, '2023-03-12', '2024-03-12')",   // due today
             "INSERT INTO EXAME_PREVENTIVO (COD, FAA_COD, DTEXAME, DTPROX) VALUES (2, 101, '2023-03-13', '2024-03-13')",   // tomorrow
             "INSERT INTO EXAME_PREVENTIVO (COD, FAA_COD, DTEXAME, DTPROX) VALUES (3, 102, '2023-01-10', '2024-01-10')",   // followed
             "INSERT INTO EXAME_PREVENTIVO (COD, FAA_COD, DTEXAME, DTPROX) VALUES (4, 103, '2024-02-01', '2025-02-01')",
             "INSERT INTO EXAME_PREVENTIVO (COD, FAA_COD, DTEXAME, DTPROX) VALUES (5, 104, '2023-01-20', '2024-01-20')",   // an exam on the due day
             "INSERT INTO EXAME_PREVENTIVO (COD, FAA_COD, DTEXAME, DTPROX) VALUES (6, 105, '2024-01-20', '2025-01-20')",
             "INSERT INTO EXAME_PREVENTIVO (COD, FAA_COD, DTEXAME) VALUES (7, 106, '2020-01-01')",                         // no due date
         })
        db.execute(S(sql));
    TFuncaoConfig::AbreForm(S("frmAlerta_Preventivo"), 0, 0, 0);
    auto* a = qobject_cast<TfrmAlerta_Preventivo*>(TFuncaoConfig::LocalizaForm(S("frmAlerta_Preventivo")));
    ASSERT_NE(a, nullptr);
    QStringList codigos;
    for (const QVariantList& l : a->Linhas) codigos << l.value(0).toString();
    // The order is by due date, not by code: exam 5 was due on 20 January, exam 1 on 12 March.
    EXPECT_EQ(codigos.join(QLatin1Char(' ')), S("5 1"));
    EXPECT_EQ(a->grdAlerta->item(0, 3)->text(), S("DORA"));
    EXPECT_EQ(a->edtExame->text(), S("20/01/2023"));
    // "Abrir" shows the chosen exam in the record window
    a->grdAlerta->setCurrentCell(1, 0);
    // Row 1 is the second line of "5 1", so the record window must open on exam 1, whose
    // attendance 100 belongs to ANA.
    a->btnAbrirClick();
    auto* f = qobject_cast<TfrmExame_Preventivo*>(TFuncaoConfig::LocalizaForm(S("frmExame_Preventivo")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->dbedtCodigo->text(), S("1"));
    EXPECT_EQ(f->edtNomePaciente->text(), S("ANA"));
    // Both windows came from the shell's opener and not from the fixture's abre, so the test
    // deletes them itself.
    delete f;
    delete a;
}

class PreventivoServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->Administrador = true;
        dmGeral->DataSessao = QDate(2024, 3, 12);
        // A second connection to the same database. The seed goes in through it, so the window
        // under test reads rows written by another connection.
        outra.open(servidor->params(principal));
        outra.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (1, 'POSTO CENTRO', 'S')"));
        semeiaPreventivo(outra);
        // The code is one past the highest in use, or 1 when the table is empty. The exam type 9
        // is kept in the DIAS column.
        outra.execute(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, DIAS) SELECT COALESCE(MAX(COD), 0) + 1, 'CodExam_Prevent', 'D', 9 FROM CONFIG_AUX"));
    }
    void TearDown() override
    {
        TfrmExame_Preventivo::AoPesquisarFaa = nullptr;
        // Closed before the base teardown, so that no second connection is still open while the
        // server fixture is taken down.
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    DbConnection outra;   // the other workstation
};

TEST_F(PreventivoServidorTest, TwoWorkstationsSavingNewExamsTakeDistinctCodes)
{
    TfrmExame_Preventivo f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("1"));
    // the other workstation, shown the same code, saves first
    outra.execute(QStringLiteral("INSERT INTO EXAME_PREVENTIVO (COD, FAA_COD, TIPO_COD, DTEXAME) "
                                 "VALUES (GEN_ID(GEN_EXAME_PREVENTIVO, 1), 101, 9, '2024-03-12')"));
    TfrmExame_Preventivo::AoPesquisarFaa = [](TFrmPesquisaFaa& p) { p.CodigoFAA = QStringLiteral("100"); };
    f.spbtnPesqFAAClick();
    f.SalvaPendencias(false);
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("2"));   // the stored code is shown
    QStringList linhas;
    // Reading through the other connection also proves that the window's row was committed, since
    // an uncommitted row is not visible from there.
    for (const QVariantList& l : outra.select(QStringLiteral("select COD, FAA_COD from EXAME_PREVENTIVO order by COD")))
        linhas << l.value(0).toString() + QLatin1Char(':') + l.value(1).toString();
    EXPECT_EQ(linhas.join(QLatin1Char(' ')), QStringLiteral("1:101 2:100"));
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
}

} // namespace
