// Patient listing report.
#include "TestDb.h"

#include "ClassRegistry.h"
#include "ReportExport.h"
#include "ReportPreview.h"
#include "U_relatorio_pacientes.h"
#include "UDMGeral.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Prints the patient listing through its form in the simple, grouped, detailed and with-medicines
// layouts and checks the lines of the recorded document. SetUp inserts four patients, five
// programs, their enrolments and one medicine, then shows the form. The tests tick filters, type
// code lists, pick a grouping in rgQuebra and an order in RGOrdena, click bt_ok and read the pages
// through linhas. A refused list must leave saida empty. Tests that loop over layouts clear saida
// before each click, so that a size of 1 stands for the current round.
class RelPacientesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // DUDA is the only deceased patient. She is listed unless a filter leaves her out, which
        // is why some totals below count her and others do not.
        for (const char* p : {"(1, 'ANA', 'N')", "(2, 'BIA', 'N')", "(3, 'CAIO', 'N')", "(4, 'DUDA', 'S')"})
            db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, FALECIDO) VALUES ") + QLatin1String(p));
        for (const char* p : {"(1, 'HIPERDIA')", "(2, 'MENTAL')", "(3, 'TABACO')", "(4, 'GESTANTE')", "(5, 'IDOSO')"})
            db.execute(QStringLiteral("INSERT INTO PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) VALUES ") + QLatin1String(p));
        // Pairs of patient and program: ANA is in 1, 3 and 4, BIA in 5, CAIO in 2 and DUDA in
        // none.
        for (const char* e : {"(1, 1)", "(1, 3)", "(1, 4)", "(2, 5)", "(3, 2)"})
            db.execute(QStringLiteral("INSERT INTO PACIENTESXPROGRAMAS (CODI_PACIENTE, CODI_PROGRAMA) VALUES ") + QLatin1String(e));
        db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR) VALUES (5, 'DIPIRONA 500MG', 'DIPIRONA')"));
        db.execute(QStringLiteral("INSERT INTO PACMED (CODPA, CODMED, QUANT, FREQ) VALUES (1, 5, 30, '8/8h')"));
        form = std::make_unique<Tfrm_relatorio_paciente>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
    }
    void TearDown() override
    {
        // Destroyed while the base fixture is still up.
        form.reset();
        ShellTest::TearDown();
    }
    // Joins the lines of all pages in page order, so that last() is the end of the whole report.
    // It reads the newest preview, so a test must first make sure that one was recorded.
    QStringList linhas() const
    {
        QStringList r;
        const auto& doc = *saida.lastPreviewed();
        for (int p = 0; p < doc.pageCount(); ++p) r << doc.pageLines(p);
        return r;
    }
    RecordingReportOutput saida;
    std::unique_ptr<Tfrm_relatorio_paciente> form;
};

} // namespace

TEST_F(RelPacientesTest, ProgramListGivesAPatientOnceInTheSimpleListAndOncePerEnrolmentWhenGrouped)
{
    // The detailed grouped report must be registered under this exact class name.
    EXPECT_TRUE(TClassRegistry::Existe(QStringLiteral("Tfrm_rel_paciente_det_grup2")));
    form->ck_programa->setChecked(true);
    // Stands for programs 1, 3, 4 and 5. CAIO's only program, 2, falls in the gap.
    form->edt_programa->setText(QStringLiteral("1,3-5"));
    form->bt_ok->click();
    ASSERT_EQ(saida.previewed.size(), 1u);
    QStringList t = linhas();
    // ANA matches three enrolments in the list but must print once, and the total counts patients:
    // ANA and BIA make 2, where enrolments would make 4.
    EXPECT_EQ(t.filter(QStringLiteral("ANA")).size(), 1);
    EXPECT_EQ(t.filter(QStringLiteral("BIA")).size(), 1);
    EXPECT_TRUE(t.filter(QStringLiteral("CAIO")).isEmpty());
    EXPECT_EQ(t.last(), QStringLiteral("Total de Pacientes: | 2"));
    const QString pdf = dir->filePath(QStringLiteral("pacientes.pdf"));
    ASSERT_TRUE(TReportExport::Pdf(*saida.lastPreviewed(), pdf));
    EXPECT_GT(QFile(pdf).size(), 0);

    // Button 1 groups by program. ANA now prints under HIPERDIA, TABACO and GESTANTE, which gives
    // her three lines.
    form->rgQuebra->button(1)->setChecked(true);
    form->bt_ok->click();
    ASSERT_EQ(saida.previewed.size(), 2u);
    t = linhas();
    EXPECT_EQ(t.filter(QStringLiteral("ANA")).size(), 3);
    EXPECT_EQ(t.filter(QStringLiteral("Programa: | TABACO")).size(), 1) << t.join(QLatin1Char('\n')).toStdString();

    // With the medicines: ANA's block, and the line for a patient without any.
    form->rgQuebra->button(0)->setChecked(true);
    form->ck_medicamento->setChecked(true);
    form->bt_ok->click();
    t = linhas();
    EXPECT_EQ(t.filter(QStringLiteral("DIPIRONA")).size(), 1);
    // The program filter is still on, so BIA is the only listed patient without medicines. CAIO
    // has none either, but is not in the list.
    EXPECT_EQ(t.filter(QStringLiteral("Não há medicamentos para esse paciente")).size(), 1);
}

TEST_F(RelPacientesTest, AListHoldingAnythingButCodesIsRefusedAndNothingRuns)
{
    form->ck_programa->setChecked(true);
    // This text would close a bracket and add a condition if it were put into a query as typed.
    // The form must show a dialog and print nothing.
    form->edt_programa->setText(QStringLiteral("1) or (1=1"));
    form->bt_ok->click();
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_FALSE(dialogs->shown.isEmpty());
    // Counted after the first refusal and compared after the second, so a refused click that still
    // added a row to COMANDOSQL would fail the test.
    const int antes = db.selectValue(QStringLiteral("select count(*) from COMANDOSQL")).toInt();
    form->chkMicroarea->setChecked(true);
    // The list starts with a valid range, so a check that looked only at its beginning would let
    // it through. The program list is made valid below, which leaves the micro-area as the reason
    // to refuse.
    form->edtMicroarea->setText(QStringLiteral("1-3,x"));
    form->edt_programa->setText(QStringLiteral("1"));
    form->bt_ok->click();
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from COMANDOSQL")).toInt(), antes);

    // "Não-Falecidos" and no other filter: the living patients.
    form->chkMicroarea->setChecked(false);
    // The boxes are unticked but the bad micro-area text stays in its field; an unticked list must
    // not stop the report.
    form->ck_programa->setChecked(false);
    form->rgrpFalecido->button(2)->setChecked(true);
    form->bt_ok->click();
    // A size of 1 also confirms that the two refused clicks recorded nothing. The 3 are ANA, BIA
    // and CAIO.
    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_EQ(linhas().last(), QStringLiteral("Total de Pacientes: | 3"));
}

TEST_F(RelPacientesTest, DetailedRecordsAndAMicroAreaListOfAnyLength)
{
    // No municipality is inserted for this code, so BIA's record is expected to say that the city
    // is not informed.
    db.execute(QStringLiteral("UPDATE PACIENTES SET CODI_CIDADES = '9999' WHERE CODI_PACIENTES = 2"));
    // BIA reaches micro-area 7 through a chain: person 2 is in family 1, family 1 lives in
    // household 1, and household 1 has micro-area 7. ANA has no family here, so the filter must
    // drop her.
    db.execute(QStringLiteral("INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (1, 'SILVA')"));
    db.execute(QStringLiteral("INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA) VALUES (1, 2)"));
    db.execute(QStringLiteral("INSERT INTO DOMICILIO (COD, COD_MICROAREA) VALUES (1, 7)"));
    db.execute(QStringLiteral("INSERT INTO DOMICILIO_FAMILIA (COD_DOMICILIO_FAMILIA, COD_DOMICILIO, COD_FAMILIA) VALUES (1, 1, 1)"));
    form->ck_detalhado->setChecked(true);
    form->chkMicroarea->setChecked(true);
    // Longer than the 60 characters the list once had to fit in.
    QString lista = QStringLiteral("1-3");
    // The list grows to 3 + 30 * 4 = 123 characters, and the last range makes it 127. Micro-area 7
    // lies only in that last range, so a list cut short would lose BIA.
    for (int i = 100; i < 130; ++i) lista += QLatin1Char(',') + QString::number(i);
    form->edtMicroarea->setText(lista + QStringLiteral(",5-8"));
    form->bt_ok->click();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const QStringList t = linhas();
    EXPECT_EQ(t.filter(QStringLiteral("BIA")).size(), 1);
    EXPECT_TRUE(t.filter(QStringLiteral("ANA")).isEmpty());
    EXPECT_FALSE(t.filter(QStringLiteral("Cidade: | Não Informado")).isEmpty()) << t.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(t.filter(QStringLiteral("Cadastro de Pacientes Detalhado")).isEmpty());
}

// The patients' medicines are read as the patients print: every layout
// with the medicines, by name and by code, gives the blocks the whole list
// read beforehand gave (the patients in the chosen order, each one's
// medicines by name, the counts and the sums, the general list).
TEST_F(RelPacientesTest, MedicineBlocksReadPatientByPatientInEveryLayout)
{
    // ALICE has the highest code but the first name, so the order by name and the order by code
    // differ. AAS likewise has a higher code than DIPIRONA and comes before it by name.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, FALECIDO) VALUES (5, 'ALICE', 'N')"));
    db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR) VALUES (6, 'AAS 100MG', 'AAS')"));
    // CAIO's DIPIRONA goes in before his AAS, so a block in order of insertion or of code would
    // not match the one expected below.
    for (const char* m : {"(3, 5, 20, '12/12h')", "(3, 6, 10, '1x')", "(5, 6, 5, '2x')"})
        db.execute(QStringLiteral("INSERT INTO PACMED (CODPA, CODMED, QUANT, FREQ) VALUES ") + QLatin1String(m));
    // Each patient's block, by name.
    const QMap<QString, QStringList> bloco{
        {QStringLiteral("ALICE"), {QStringLiteral("AAS | 5 | 2x"), QStringLiteral("Total de Medicamentos: | 1")}},
        {QStringLiteral("ANA"), {QStringLiteral("DIPIRONA | 30 | 8/8h"), QStringLiteral("Total de Medicamentos: | 1")}},
        {QStringLiteral("BIA"), {QStringLiteral("Não há medicamentos para esse paciente"), QStringLiteral("Total de Medicamentos: | 1")}},
        {QStringLiteral("CAIO"),
         {QStringLiteral("AAS | 10 | 1x"), QStringLiteral("DIPIRONA | 20 | 12/12h"), QStringLiteral("Total de Medicamentos: | 2")}},
        {QStringLiteral("DUDA"), {QStringLiteral("Não há medicamentos para esse paciente"), QStringLiteral("Total de Medicamentos: | 1")}},
    };
    // Sums of QUANT with two decimals and a comma: CAIO has 20 + 10 = 30,00, and patients without
    // medicines have 0,00.
    const QMap<QString, QString> quantidade{{QStringLiteral("ALICE"), QStringLiteral("5,00")}, {QStringLiteral("ANA"), QStringLiteral("30,00")},
                                            {QStringLiteral("BIA"), QStringLiteral("0,00")}, {QStringLiteral("CAIO"), QStringLiteral("30,00")},
                                            {QStringLiteral("DUDA"), QStringLiteral("0,00")}};
    // Picks only the lines of the patients' blocks. A quantity there is whole digits followed by a
    // bar, so the general list's 'AAS | 15,00' does not match and stays out of the comparison.
    static const QRegularExpression linhaDeBloco(QStringLiteral("^((AAS|DIPIRONA) \\| \\d+ \\||Não há|Total de Medicamentos)"));
    // By name a patient prints after one of a greater code; by code they grow.
    const struct {
        bool detalhado;
        int quebra, ordem;
        // No patient in this test is given a unit, so grouping 5 is expected to keep the same
        // order as grouping 0.
        const char* pacientes;   // the patients in order, by their names
    } casos[] = {{false, 0, 1, "ALICE,ANA,BIA,CAIO,DUDA"}, {true, 0, 1, "ALICE,ANA,BIA,CAIO,DUDA"},
                 {false, 5, 1, "ALICE,ANA,BIA,CAIO,DUDA"}, {true, 5, 1, "ALICE,ANA,BIA,CAIO,DUDA"},
                 {false, 0, 0, "ANA,BIA,CAIO,DUDA,ALICE"}, {true, 0, 0, "ANA,BIA,CAIO,DUDA,ALICE"},
                 {false, 5, 0, "ANA,BIA,CAIO,DUDA,ALICE"}, {true, 5, 0, "ANA,BIA,CAIO,DUDA,ALICE"}};
    form->ck_medicamento->setChecked(true);
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "detalhado " << c.detalhado << " quebra " << c.quebra << " ordem " << c.ordem);
        const QStringList pacientes = QString::fromLatin1(c.pacientes).split(QLatin1Char(','));
        QStringList blocos, quantidades;
        for (const QString& p : pacientes) {
            // Appends the patient's lines in the order of this case, so comparing the whole list
            // checks both the content of the blocks and their sequence. A name absent from the map
            // would add nothing.
            blocos << bloco.value(p);
            quantidades << QStringLiteral("Total da Quantidade:  | ") + quantidade.value(p);
        }
        form->RGOrdena->button(c.ordem)->setChecked(true);
        form->ck_detalhado->setChecked(c.detalhado);
        form->rgQuebra->button(c.quebra)->setChecked(true);
        saida.previewed.clear();
        form->bt_ok->click();
        ASSERT_EQ(saida.previewed.size(), 1u);
        const QStringList t = linhas();
        EXPECT_EQ(t.filter(linhaDeBloco), blocos) << t.join(QLatin1Char('\n')).toStdString();
        QStringList nomes;
        // Collects names in print order, but only where one fills a whole cell: it must start the
        // line or follow a bar, and end the line or precede one. A patient printed twice or left
        // out changes the joined result.
        for (const QString& l : t)
            for (const QString& n : pacientes)
                if (l.contains(QRegularExpression(QStringLiteral("(^|\\| )") + n + QStringLiteral("( \\||$)")))) nomes << n;
        EXPECT_EQ(nomes.join(QLatin1Char(',')), QLatin1String(c.pacientes)) << t.join(QLatin1Char('\n')).toStdString();
        // The sum per patient and the closing patient count are checked in the simple ungrouped
        // layout only.
        if (!c.detalhado && c.quebra == 0) {
            EXPECT_EQ(t.filter(QStringLiteral("Total da Quantidade")), quantidades);
            EXPECT_EQ(t.last(), QStringLiteral("Total de Pacientes: | 5"));
        } else {
            const QString geral = t.join(QLatin1Char('\n'));
            // The general list adds up over patients: AAS 10 + 5 = 15,00 and DIPIRONA 30 + 20 =
            // 50,00. The line break in the text requires the two medicines on consecutive lines,
            // by name.
            EXPECT_TRUE(geral.contains(QStringLiteral("AAS | 15,00\nDIPIRONA | 50,00"))) << geral.toStdString();
        }
    }
}

// Two programs, streets, neighbourhoods, municipalities and units of one
// name: in the simple and the detailed grouped lists each its own group, by
// code, with its own patients.
TEST_F(RelPacientesTest, GroupsOfOneNameBreakByTheirCodes)
{
    // Shares its name with program 1, so a program break has the same trap as the places.
    db.execute(QStringLiteral("INSERT INTO PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) VALUES (6, 'HIPERDIA')"));
    for (int c : {1, 2}) {
        db.execute(QStringLiteral("insert into ruas (codi_ruas, nome_ruas) values (?, 'RUA DAS FLORES')"), {c});
        db.execute(QStringLiteral("insert into bairros (codi_bairros, nome_bairros) values (?, 'CENTRO')"), {c});
        db.execute(QStringLiteral("insert into cidades (codi_cidades, nome_cidades) values (?, 'SANTA LUZIA')"), {c});
        db.execute(QStringLiteral("insert into ups (cod, nfan) values (?, 'UBS CENTRO')"), {c});
    }
    // By name the patients of the two places come in turn.
    const struct {
        int cod, lugar;
        const char* nome;
    } pacientes[] = {{10, 1, "ABEL"}, {11, 2, "BETO"}, {12, 1, "CAIO"}};
    for (const auto& p : pacientes) {
        db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, falecido, codi_ruas, codi_bairros, "
                                  "codi_cidades, ups) values (?, ?, 'N', ?, ?, ?, ?)"),
                   {p.cod, QString::fromLatin1(p.nome), p.lugar, p.lugar, p.lugar, p.lugar});
        // Patients of place 1 join program 1 and BETO joins program 6, so the program grouping
        // splits them just as the places do.
        db.execute(QStringLiteral("INSERT INTO PACIENTESXPROGRAMAS (CODI_PACIENTE, CODI_PROGRAMA) VALUES (?, ?)"),
                   {p.cod, p.lugar == 1 ? 1 : 6});
    }
    form->ck_paciente->setChecked(true);
    // Leaves out the patients from SetUp, among them another CAIO with code 3, who would blur the
    // search by name.
    form->edt_paciente->setText(QStringLiteral("10-12"));
    form->RGOrdena->button(1)->setChecked(true);   // by name
    const struct {
        int quebra;
        const char* cabecalho;
    } casos[] = {{1, "Programa: | HIPERDIA"}, {2, "Logradouro: | RUA DAS FLORES"}, {3, "Bairro: | CENTRO"},
                 {4, "Município: | SANTA LUZIA"}, {5, "UPS: | UBS CENTRO"}};
    // Ten rounds: five groupings in the simple layout, then the same five in the detailed one.
    for (const bool detalhado : {false, true})
        for (const auto& c : casos) {
            SCOPED_TRACE(testing::Message() << c.quebra << (detalhado ? " detailed" : " simple"));
            form->ck_detalhado->setChecked(detalhado);
            form->rgQuebra->button(c.quebra)->setChecked(true);
            saida.previewed.clear();
            form->bt_ok->click();
            ASSERT_EQ(saida.previewed.size(), 1u);
            // Each group: the patients under its header.
            QStringList grupos;
            for (const QString& l : linhas()) {
                // A header line opens a new, empty group, and lines before the first header are
                // skipped. The comparison is with the whole line, so the header text inside a
                // longer line opens nothing.
                if (l == QString::fromUtf8(c.cabecalho)) grupos << QString();
                else if (grupos.isEmpty()) continue;
                // A name is added once per group, because a detailed record may show it on more
                // than one line.
                for (const char* n : {"ABEL", "BETO", "CAIO"})
                    if (l.contains(QLatin1String(n)) && !grupos.last().contains(QLatin1String(n))) grupos.last() += QLatin1String(n);
            }
            // Breaking by name alone would give 'ABELBETOCAIO', and following the name order while
            // breaking by code would give 'ABEL,BETO,CAIO'.
            EXPECT_EQ(grupos.join(QLatin1Char(',')).toStdString(), "ABELCAIO,BETO") << linhas().join(QLatin1Char('\n')).toStdString();
            // Each group's footer counts its own patients; the report's, all of them.
            EXPECT_EQ(linhas().filter(QStringLiteral("Total de Pacientes:")),
                      (QStringList{QStringLiteral("Total de Pacientes: | 2"), QStringLiteral("Total de Pacientes: | 1"),
                                   QStringLiteral("Total de Pacientes: | 3")}))
                << linhas().join(QLatin1Char('\n')).toStdString();
        }
}
