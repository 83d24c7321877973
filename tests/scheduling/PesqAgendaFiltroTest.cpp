// The schedule search: weekday then professional filters together in one
// opening, holidays only when the unit does not block them, the count, and
// the choice handed to the booking per date.
#include "TestDb.h"

#include "UAgendamentoData.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPesqAgendaFiltro.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Literals here carry accents, such as 'Por Período', so they are decoded explicitly as UTF-8
// before they reach the database or a comparison.
QString S(const char* t) { return QString::fromUtf8(t); }

// Gives the first Monday strictly after today, between 1 and 7 days ahead. Run on a Monday, the
// search starts at Tuesday and ends a week later, so the result is never today.
QDate segunda()
{
    QDate d = QDate::currentDate().addDays(1);
    while (d.dayOfWeek() != 1) d = d.addDays(1);
    return d;
}

// Seeds two professionals whose weekly lines overlap only on Mondays: schedule 1 (DR CINCO) has a
// Monday and a Wednesday line, schedule 2 (DRA SEIS) a Monday line alone. FUNCHORA.COMP ties each
// line to GRADE_HORARIO.COD. The tests compare row counts that follow from this overlap, so adding
// a line or a professional changes what they expect. They work the window through the static
// AoExibir hook, which runs while the search is open.
class PesqAgendaFiltroTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        // The session date follows the clock, as segunda() does; the schedules run from 2020 to
        // 2099 so that they cover whatever day the tests run on.
        dmGeral->DataSessao = QDate::currentDate();
        dmConexao->CodigoUnidade = S("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        for (const char* sql : {
                 "update or insert into UPS (COD, NFAN, ATIVO) values (1, 'UBS CENTRO', 'S') matching (COD)",
                 "insert into ATIVIDADESP (COD, NOME) values (10, 'CLINICO')",
                 "insert into ATIVIDADESP (COD, NOME) values (11, 'PEDIATRA')",
                 "insert into FUNCIONARIOS (COD, NOME, ATIVO) values (5, 'DR CINCO', 'S')",
                 "insert into FUNCIONARIOS (COD, NOME, ATIVO) values (6, 'DRA SEIS', 'S')",
                 "insert into FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) values (5, 10, 1, '225125', 'S')",
                 "insert into FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) values (6, 11, 1, '225125', 'S')",
                 "insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (1, 5, 1, 10, '2020-01-01', '2099-12-31')",
                 "insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (2, 6, 1, 11, '2020-01-01', '2099-12-31')",
                 "insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, DTINICIO, ATIVO) "
                 "values (1, 1, 'Segunda-Feira', 'Por Período', 3, '07:00', '2020-01-01', 1)",
                 "insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, DTINICIO, ATIVO) "
                 "values (2, 1, 'Quarta-Feira', 'Por Período', 3, '07:00', '2020-01-01', 1)",
                 "insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, DTINICIO, ATIVO) "
                 "values (3, 2, 'Segunda-Feira', 'Por Período', 2, '13:00', '2020-01-01', 1)"})
            db.execute(S(sql));
    }
    void TearDown() override
    {
        // The hook is static and its lambdas capture a test's locals by reference; left set, it
        // would outlive them and reach into the next test.
        TfrmPesqAgendaFiltro::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    // The rows shown as "dd/MM/yyyy NAME".
    static QStringList linhas(TfrmPesqAgendaFiltro& p)
    {
        QStringList r;
        for (int i = 0; i < p.grdEscalas->rowCount(); ++i)
            r << p.grdEscalas->item(i, 0)->text() + S(" ") + p.grdEscalas->item(i, 2)->text();
        return r;
    }
    // Counts the rows containing the text; each true from contains() adds 1. The text may be a
    // name or a date, since linhas() puts both in one string.
    static int contaCom(const QStringList& l, const QString& texto)
    {
        int n = 0;
        for (const QString& s : l) n += s.contains(texto);
        return n;
    }
};

} // namespace

// The filters are changed step by step inside the hook, each step relying on what the previous one
// left set. Confirma then ends the search, and SelecionaEscala returns true with the chosen day,
// professional and speciality in its last three arguments.
TEST_F(PesqAgendaFiltroTest, WeekdayThenProfessionalFiltersApplyTogether)
{
    TfrmPesqAgendaFiltro f;
    QDate dia;
    qint64 med = 0, esp = 0;
    const QDate s = segunda();
    TfrmPesqAgendaFiltro::AoExibir = [&](TfrmPesqAgendaFiltro& p) {
        const QStringList todos = linhas(p);
        EXPECT_EQ(p.lblQuant->text(), QString::number(todos.size()) + S(" escalas"));
        EXPECT_GE(contaCom(todos, S("DRA SEIS")), 4);
        // With 4 Mondays listed, DRA SEIS has 4 rows and the bound is 4 * 2 - 1 = 7, so at least 8
        // rows are required: hers and DR CINCO's for the same Mondays. His Wednesdays only add to
        // that.
        EXPECT_GT(todos.size(), contaCom(todos, S("DRA SEIS")) * 2 - 1);   // Mondays twice, Wednesdays once
        p.rbDiaSemana->setChecked(true);
        EXPECT_TRUE(p.lstDiaSemana->isVisibleTo(&p));
        EXPECT_FALSE(p.edtData->isVisibleTo(&p));
        // Rows count from Monday at 0, so a row is Qt's dayOfWeek() less 1, and row 7 follows the
        // seven days.
        p.lstDiaSemana->setCurrentRow(2);                    // Quarta
        p.Pesquisar();
        const QStringList quartas = linhas(p);
        EXPECT_GE(quartas.size(), 4);
        // Only DR CINCO has a Wednesday line, so a row of anyone else would mean the weekday was
        // ignored.
        EXPECT_EQ(contaCom(quartas, S("DR CINCO")), quartas.size());
        p.lstDiaSemana->setCurrentRow(0);                    // Segunda
        p.Pesquisar();
        const QStringList segundas = linhas(p);
        p.rbMedico->setChecked(true);
        p.edtTexto->setText(S("DRA"));
        p.Pesquisar();
        const QStringList dela = linhas(p);
        // Each Monday lists both professionals, so keeping one of them halves the rows. Had
        // choosing the professional dropped the weekday, this count could not show it alone, as
        // DRA SEIS works Mondays only; the single date below narrows further.
        EXPECT_EQ(dela.size() * 2, segundas.size());         // both filters hold
        EXPECT_EQ(contaCom(dela, S("DRA SEIS")), dela.size());
        p.rbDiaSemana->setChecked(true);
        p.lstDiaSemana->setCurrentRow(7);                    // Todos: no weekday filter, the professional's stays
        p.Pesquisar();
        // DRA SEIS has no line outside Mondays, so lifting the weekday leaves her count unchanged;
        // DR CINCO's rows coming back would raise it.
        EXPECT_EQ(linhas(p).size(), dela.size());
        p.rbData->setChecked(true);
        p.edtData->setText(s.toString(S("dd/MM/yyyy")));
        p.Pesquisar();
        EXPECT_EQ(linhas(p), QStringList{s.toString(S("dd/MM/yyyy")) + S(" DRA SEIS")});
        p.Confirma();
    };
    EXPECT_TRUE(f.SelecionaEscala(1, s, dia, med, esp));
    EXPECT_EQ(dia, s);
    // Codes 6 and 11 are the MED and ESP of schedule 2, the one behind the single row left.
    EXPECT_EQ(med, 6);
    EXPECT_EQ(esp, 11);
}

TEST_F(PesqAgendaFiltroTest, AHolidayIsListedOnlyWhenTheUnitDoesNotBlockIt)
{
    const QDate s = segunda();
    db.execute(S("insert into FERIADOS (COD, DESCRICAO, DIA, MES, ANO) values (1, 'FERIADO TESTE', ?, ?, ?)"),
               {s.day(), s.month(), s.year()});
    struct Caso {
        const char* flag;   // nullptr: no row
        bool listado;
    };
    // A missing row must act like "S": the holiday stays blocked unless the flag is expressly "N".
    const Caso casos[] = {{nullptr, false}, {"S", false}, {"N", true}};
    for (const Caso& c : casos) {
        // Clears the preceding case's flag, so that one row at most exists; upper() is needed
        // because the name is stored in mixed case.
        db.execute(S("delete from CONFIG_AUX where upper(CAMPO) = 'BLOQ_ATEND_FERIADO'"));
        if (c.flag)
            db.execute(S("insert into CONFIG_AUX (COD, CAMPO, TIPO, FLAG) values "
                         "((select coalesce(max(COD), 0) + 1 from CONFIG_AUX), 'Bloq_Atend_Feriado', 'F', ?)"),
                       {S(c.flag)});
        TfrmPesqAgendaFiltro f;
        bool achou = false;
        TfrmPesqAgendaFiltro::AoExibir = [&](TfrmPesqAgendaFiltro& p) {
            // Each row starts with its date, so a row of either professional on the holiday counts
            // as listed. The hook returns without Confirma, which is why SelecionaEscala gives
            // false.
            achou = contaCom(linhas(p), s.toString(S("dd/MM/yyyy"))) > 0;
        };
        QDate dia;
        qint64 med = 0, esp = 0;
        EXPECT_FALSE(f.SelecionaEscala(1, s, dia, med, esp));   // closed without OK
        EXPECT_EQ(achou, c.listado) << (c.flag ? c.flag : "none");
    }
}

TEST_F(PesqAgendaFiltroTest, TheChoiceFillsTheBookingPerDate)
{
    TfrmAgendamentoData w;
    w.FormStyle = TfrmCustomBase::fsNormal;
    w.show();
    QApplication::processEvents();
    TfrmPesqAgendaFiltro::AoExibir = [](TfrmPesqAgendaFiltro& p) {
        p.rbMedico->setChecked(true);
        p.edtTexto->setText(S("DR C"));
        p.Pesquisar();
        p.grdEscalas->setCurrentCell(0, 0);
        p.Confirma();
    };
    // The search opens and closes within this click, with the hook making the choice, so the
    // fields can be checked straight after.
    w.spbtnPesqData->click();
    EXPECT_EQ(w.edtCodMed->text(), S("5"));
    EXPECT_EQ(w.edtNomeMed->text(), S("DR CINCO"));
    EXPECT_EQ(w.edtNomeEsp->text(), S("CLINICO"));
    // Both of DR CINCO's lines have QUANT 3, so the size is 3 whichever weekday the first row
    // falls on.
    EXPECT_EQ(w.Dia().size(), 3);
    // The first row depends on the day the test runs: his next date may be a Monday or a
    // Wednesday.
    EXPECT_TRUE(w.Data().dayOfWeek() == 1 || w.Data().dayOfWeek() == 3);
}
