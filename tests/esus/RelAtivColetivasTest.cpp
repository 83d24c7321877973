// Collective activity count report: one row per activity and responsible
// professional with its participants, the participant and micro-area
// filters, the place, the kind, the theme and practice lists, the version's
// items, and the count under each group.
#include "TestDb.h"

#include "PreviaRelatorio.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "URelCadastro.h"
#include "UfrmRelAtivColetivas.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

namespace {

// The accented literals in this file are decoded as UTF-8; they would not match the report text
// under another encoding.
QString S(const char* t) { return QString::fromUtf8(t); }

// Gives each test the same three September 2019 activities and a form already shown over that
// period. Expected values in the tests are counts over these rows, so a change to the seed changes
// them.
class RelAtivColetivasTest : public ShellTest {
protected:
    // The base runs first, because db, dialogs and the modules are used right after it. The form
    // is opened last, once the rows it may read are in place.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // A dialog that reaches this handler fails the test and leaves its text in the output.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("insert into prefeitura (nome) values ('PREFEITURA DE SERRA AZUL')"));
        db.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (1, 'UBS A', 'UNIDADE A', '1000001')"));
        db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'PAULA AGENTE', 'S')"));
        db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (51, 'ANA AGENTE', 'S')"));
        for (int p = 1; p <= 3; ++p)
            db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (?, ?, 'S')"),
                       {p, QStringLiteral("PACIENTE %1").arg(p)});
        // Ties patient 3 alone to micro-area 7, through family 1 and household 1. The micro-area
        // filter can therefore keep one of the three participants of activity 1.
        db.execute(QStringLiteral("INSERT INTO MICROAREA (COD, DESCRICAO) VALUES (7, 'MICRO 7')"));
        db.execute(QStringLiteral("INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (1, 'FAMILIA')"));
        db.execute(QStringLiteral("INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA) VALUES (1, 3)"));
        db.execute(QStringLiteral("INSERT INTO DOMICILIO (COD, DT_CADASTRO, COD_UNIDADE, COD_MICROAREA) VALUES (1, '2019-02-10', 1, 7)"));
        db.execute(QStringLiteral("INSERT INTO DOMICILIO_FAMILIA (COD_DOMICILIO_FAMILIA, COD_DOMICILIO, COD_FAMILIA) VALUES (1, 1, 1)"));
        // 1: group care, three participants, Paula responsible, theme of health 1 and practice 9.
        // 2: team meeting at another place, no participant, Paula and Ana responsible.
        // 3: no responsible professional.
        db.execute(QStringLiteral("INSERT INTO ATIV_COLETIVA (COD, DT_ATIVIDADE, COD_UNIDADE, TURNO, COD_TIPO_ATIV_COLETIVA, LOCAL_INEP) "
                                  "VALUES (1, '2019-09-02', 1, 'M', 5, 123456)"));
        db.execute(QStringLiteral("INSERT INTO ATIV_COLETIVA (COD, DT_ATIVIDADE, COD_UNIDADE, TURNO, COD_TIPO_ATIV_COLETIVA, "
                                  "LOCAL_OUTRA_LOCALIDADE) VALUES (2, '2019-09-03', 1, 'T', 1, 'SALAO PAROQUIAL')"));
        db.execute(QStringLiteral("INSERT INTO ATIV_COLETIVA (COD, DT_ATIVIDADE, COD_UNIDADE, TURNO) VALUES (3, '2019-09-04', 1, 'M')"));
        // Columns are the row's code, the activity, the professional and the responsible flag.
        // Activity 2 has two rows with S and is listed twice; activity 3 has a single row with N
        // and is not listed.
        const QVariantList profs[] = {{1, 1, 50, QStringLiteral("S")}, {2, 2, 50, QStringLiteral("S")}, {3, 2, 51, QStringLiteral("S")},
                                      {4, 3, 51, QStringLiteral("N")}};
        for (const QVariantList& p : profs)
            db.execute(QStringLiteral("INSERT INTO ATIV_COLETIVA_PROFISSIONAL (COD, COD_ATIV_COLETIVA, COD_PROFISSIONAL, "
                                      "RESP_ATIV_COLETIVA) VALUES (?, ?, ?, ?)"),
                       p);
        for (int p = 1; p <= 3; ++p)
            db.execute(QStringLiteral("INSERT INTO ATIV_COLETIVA_PARTICIPANTE (COD_ATIV_COLETIVA_PARTICIPANTE, "
                                      "COD_ATIV_COLETIVA, COD_PACIENTE) VALUES (?, 1, ?)"),
                       {p, p});
        // Themes and practices share this table and its code column: row 1 is found through the
        // theme list and row 9 through the practice list.
        db.execute(QStringLiteral("INSERT INTO ATIV_COLETIVA_PRATICAS (COD_ATIV_COLETIVA, COD_PRATICAS) VALUES (1, 1)"));
        db.execute(QStringLiteral("INSERT INTO ATIV_COLETIVA_PRATICAS (COD_ATIV_COLETIVA, COD_PRATICAS) VALUES (1, 9)"));
        novaJanela();
    }
    void TearDown() override
    {
        // The form is destroyed while the base fixture is still up. Left to the member's
        // destructor, it would outlive ShellTest::TearDown.
        form.reset();
        ShellTest::TearDown();
    }
    // Replaces the form with a new one holding no filter but the period. The new form is built
    // before the assignment destroys the old one, so pointers taken from the earlier form must not
    // be used afterwards.
    void novaJanela()
    {
        form = std::make_unique<TfrmRelAtivColetivas>();
        form->show();
        form->dteDataInicial->SetDateValue(QDate(2019, 9, 1));
        form->dteDataFinal->SetDateValue(QDate(2019, 9, 30));
    }
    // "activity/professional=participants"
    QStringList linhas()
    {
        QStringList r;
        // Column 0 is the activity, 4 the professional and 11 the number of participants, so
        // activity 1 under professional 50 becomes "1/50=3".
        for (const QVariantList& l : form->Linhas())
            r << QStringLiteral("%1/%2=%3").arg(l.value(0).toString(), l.value(4).toString(), l.value(11).toString());
        // Sorted as text, so the tests do not depend on the order of the report's rows; expected
        // lists must be written in this order.
        r.sort();
        return r;
    }
    std::unique_ptr<TfrmRelAtivColetivas> form;
};

// Activity 2 stays with a count of zero although it has no participant, once for each responsible
// professional. Activity 3 has nobody responsible and gives no row.
TEST_F(RelAtivColetivasTest, OneRowPerActivityAndResponsibleWithItsParticipants)
{
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("1/50=3"), QStringLiteral("2/50=0"), QStringLiteral("2/51=0")}));
}

TEST_F(RelAtivColetivasTest, Filters)
{
    // One filter case: the change made to a new form, and the rows left, in the sorted form that
    // linhas() returns.
    struct Caso {
        const char* nome;
        std::function<void(TfrmRelAtivColetivas&)> ajusta;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"participant filter counts only the listed ones and drops activities without", [](auto& f) {
             // The blanks around the list are accepted. Patients 1 and 2 are counted and 3 is not,
             // giving 2, while activity 2 disappears instead of showing zero.
             f.participante->check->click();
             f.participante->edit->setText(QStringLiteral(" 1,2 "));
         }, {QStringLiteral("1/50=2")}},
        {"micro-area", [](auto& f) {
             f.microarea->check->click();
             f.microarea->edit->setText(QStringLiteral("7"));
         }, {QStringLiteral("1/50=1")}},
        {"another place", [](auto& f) { f.rbAtivOutra->click(); }, {QStringLiteral("2/50=0"), QStringLiteral("2/51=0")}},
        {"INEP", [](auto& f) {
             // The number matches LOCAL_INEP of activity 1. The next case ticks the same option
             // with no number and still gets all three rows.
             f.rbAtivInep->click();
             f.edtAtivInep->setText(QStringLiteral("123456"));
         }, {QStringLiteral("1/50=3")}},
        {"INEP chosen but empty filters nothing", [](auto& f) { f.rbAtivInep->click(); },
         {QStringLiteral("1/50=3"), QStringLiteral("2/50=0"), QStringLiteral("2/51=0")}},
        {"kind", [](auto& f) { f.cbbAtividades->setCurrentIndex(0); }, {QStringLiteral("2/50=0"), QStringLiteral("2/51=0")}},
        {"kind deleted with the Delete key", [](auto& f) {
             // The first item selects the kind stored as 1, that of activity 2. Delete must then
             // clear the choice, which brings activity 1 back. sendEvent delivers at once, so the
             // event can live on the stack.
             f.cbbAtividades->setCurrentIndex(0);
             QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
             QApplication::sendEvent(f.cbbAtividades, &del);
         }, {QStringLiteral("1/50=3"), QStringLiteral("2/50=0"), QStringLiteral("2/51=0")}},
        {"theme and practice both held", [](auto& f) {
             f.chkcompTemasSaude->Marca(1);
             f.chkcompPraticasSaude->Marca(9);
         }, {QStringLiteral("1/50=3")}},
        {"a theme the activity lacks", [](auto& f) {
             // Activity 1 has code 1 but not 2. The result is empty, so a match in one list does
             // not make up for a miss in the other.
             f.chkcompTemasSaude->Marca(1);
             f.chkcompPraticasSaude->Marca(2);
         }, {}},
        {"afternoon unticked", [](auto& f) { f.chkTurnoTarde->setChecked(false); }, {QStringLiteral("1/50=3")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new form for each case keeps the filters from adding up.
        novaJanela();
        c.ajusta(*form);
        EXPECT_EQ(linhas(), c.esperado);
    }
}

TEST_F(RelAtivColetivasTest, VersionBoundItemsOnlyFor21And22)
{
    for (const char* v : {"2.1", "2.2", "3.2"}) {
        SCOPED_TRACE(v);
        // The version is stored before the form is created, and the lists are read without any
        // further step.
        db.execute(QStringLiteral("UPDATE CONFIG SET integracao_esus_versao_api = ?"), {QString::fromLatin1(v)});
        novaJanela();
        // QByteArray compares the characters; comparing the two char pointers would compare
        // addresses.
        const bool com = QByteArray(v) != "3.2";
        EXPECT_EQ(form->chkcompTemasSaude->findText(S("Ações de Combate ao Aedes Aegypti")) >= 0, com);
        EXPECT_EQ(form->chkcompPraticasSaude->findText(S("Outro Procedimento Coletivo")) >= 0, com);
    }
}

// Activity 2 counts under both of its professionals: Ana has 1 and Paula has 2 with activity 1.
// Ana's group comes first although her code, 51, is the higher one.
TEST_F(RelAtivColetivasTest, GroupedByProfessionalCountsActivities)
{
    form->rgAgrupar->button(3)->click();
    Previa previa;
    form->btnImprimir->click();
    // Stops here when nothing was printed, because front() needs an element.
    ASSERT_EQ(previa.docs.size(), 1);
    const QString t = previa.docs.front()->text();
    EXPECT_TRUE(t.contains(S("Relatório de Atividades Coletivas")));
    EXPECT_TRUE(t.contains(S("Profissional: 51 - ANA AGENTE")));
    QList<int> q;
    static const QRegularExpression re(QStringLiteral("Quantidade: (\\d+)"));
    // Collects the counts in the order they are printed, so the comparison checks the order of the
    // groups too.
    for (auto it = re.globalMatch(t); it.hasNext();) q << it.next().captured(1).toInt();
    EXPECT_EQ(q, (QList<int>{1, 2}));
}

// First the start, 1 October, lies after the end, 30 September. Then the period is valid but holds
// no activity, as the seeded ones fall on 2 to 4 September.
TEST_F(RelAtivColetivasTest, ChecksArePrefixed)
{
    form->dteDataInicial->SetDateValue(QDate(2019, 10, 1));
    form->btnImprimir->click();
    EXPECT_TRUE(dialogs->wasShown(S("Verifique as informações abaixo: \r\n\r\n- A data inicial não pode ser posterior a data final")));
    form->dteDataInicial->SetDateValue(QDate(2019, 8, 1));
    form->dteDataFinal->SetDateValue(QDate(2019, 8, 2));
    form->btnImprimir->click();
    EXPECT_TRUE(dialogs->wasShown(S("Verifique as informações abaixo: \r\n\r\n- Nada para imprimir no período selecionado")));
}

// A ticked selection box enables its edit and search button, an unticked one disables both.
TEST_F(RelAtivColetivasTest, SelectionBoxesEnableTheirEditAndSearchButton)
{
    // Runs the show handler directly, so the checks start from the state it leaves, with the boxes
    // unticked.
    form->FormShow(form.get());
    for (RelCadastro::TFiltroLista* f : {form->unidade, form->profissional, form->participante, form->equipe, form->microarea}) {
        SCOPED_TRACE(f->check->objectName().toStdString());
        EXPECT_FALSE(f->botao->isEnabled());
        // Clicks instead of setting the state, so the box goes through the same path as a user's
        // click.
        f->check->click();
        EXPECT_TRUE(f->edit->isEnabled());
        EXPECT_TRUE(f->botao->isEnabled());
        f->check->click();
        EXPECT_FALSE(f->botao->isEnabled());
    }
}

} // namespace
