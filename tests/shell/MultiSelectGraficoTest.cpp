/*
 * Runs the multiple-choice window, the date picker and the chart window by calling their handlers
 * and reading their controls. The multiple-choice tests go through seleciona(), which installs a
 * callback in the static AoExibir; the callback works the window while Seleciona is still under
 * way, and the list it returns is checked afterwards. The chart tests feed MontaGrafico with small
 * queries made by linhas(), so that their rows need no tables. The date picker uses no database
 * and has no fixture.
 */
#include "TestDb.h"

#include "ClassRegistry.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UGrafico.h"
#include "UPickdate.h"
#include "ufrmMultiSelect.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QAbstractAxis>
#include <QBarSet>
#include <QCalendarWidget>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPieSeries>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedBarSeries>
#include <QTableView>
#include <QToolButton>

// Fixture with five specialities in the database and a column list that covers the different uses
// of a column. Expected results in the tests are written from these rows, so a change here changes
// them.
class MultiSelectTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        // The type comes first, since the names below refer to it by its code, 1.
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (1, 'ESPECIALIDADE', 'Especialidades')"));
        const char* nomes[] = {"CARDIOLOGIA", "CLINICA GERAL", "DERMATOLOGIA", "CIRURGIA", "PEDIATRIA"};
        // Codes and abbreviations count from 1 while the index counts from 0: i = 0 gives code 1,
        // CARDIOLOGIA, S1, and i = 4 gives code 5, PEDIATRIA, S5.
        for (int i = 0; i < 5; ++i)
            db.execute(QStringLiteral("INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, SIGLA, USUARIO_COD) VALUES (?, ?, 1, ?, 1)"),
                       {i + 1, QString::fromLatin1(nomes[i]), QStringLiteral("S%1").arg(i + 1)});
        // Names differ from the query's only in case.
        campos = {{QStringLiteral("Código"), QStringLiteral("cod"), true, true, false},
                  {QStringLiteral("Especialidade"), QStringLiteral("Nome"), true, true, true},
                  {QStringLiteral("Sigla"), QStringLiteral("SIGLA"), false, false, true},
                  {QStringLiteral("Codigo de novo"), QStringLiteral("COD"), true, false, true}};
    }
    void TearDown() override
    {
        // AoExibir is static and outlives the test, while its lambda refers to this fixture and to
        // locals of seleciona(). Cleared here, it can't be called with those gone.
        TfrmMultiSelect::AoExibir = nullptr;
        ShellTest::TearDown();
    }
    QStringList seleciona(std::function<void(TfrmMultiSelect&)> acao, const TRecRegPreSelec& pre = {},
                          const QString& sql = kSql, const TArrayFields* outros = nullptr)
    {
        // Reset on each call, so a false value afterwards means that the window was never shown,
        // not that an earlier call left it so.
        exibido = false;
        TfrmMultiSelect::AoExibir = [&, acao](TfrmMultiSelect& f) {
            exibido = true;
            acao(f);
        };
        // The last argument is the position first chosen in the list of filter columns. With the
        // fixture's columns, 1 is Especialidade.
        return TfrmMultiSelect::Seleciona(nullptr, &dmConexao->SQLConexao, QStringLiteral("Especialidades"),
                                          outros ? *outros : campos, sql, pre, 1);
    }
    // Marks the rows the grid shows whose name is in the list.
    static void marcaNomes(TfrmMultiSelect& f, const QStringList& nomes)
    {
        auto* modelo = f.dbgConsulta->model();
        // The text is compared with the cells of all the columns, and the double click goes to
        // column 0, the check column. It toggles, so a name already marked is unmarked. Rows
        // hidden by a filter are not in the grid and are not reached.
        for (int l = 0; l < modelo->rowCount(); ++l)
            for (int c = 0; c < modelo->columnCount(); ++c)
                if (nomes.contains(modelo->index(l, c).data().toString())) f.dbgConsultaDblClick(l, 0);
    }
    // The order by fixes the order of the returned rows, which the expected lists depend on.
    static inline const QString kSql = QStringLiteral("select cod, nome, sigla from tab_nome where tab_tipo_cod = 1 order by cod");
    // The three flags of a column say whether the grid shows it, whether it can be chosen for the
    // filter, and whether its value is returned. SIGLA is hidden but returned; the first entry for
    // the code is shown and offered but not returned. The code is listed twice, and the grid has
    // it once, under the later title.
    TArrayFields campos;
    bool exibido = false;
};

TEST_F(MultiSelectTest, OkReturnsTheChosenColumnsOfTheMarkedRows)
{
    QString caption;
    QStringList titulos;
    int colunas = 0;
    // Seleciona returns only after the callback has run, so the title and the headings are copied
    // out here and compared afterwards.
    const QStringList r = seleciona([&](TfrmMultiSelect& f) {
        caption = f.windowTitle();
        colunas = f.dbgConsulta->model()->columnCount();
        for (int c = 0; c < colunas; ++c) titulos << f.dbgConsulta->model()->headerData(c, Qt::Horizontal).toString();
        // Only Código and Especialidade have the second flag set, hence two entries for a grid
        // with more columns behind it.
        EXPECT_EQ(f.cmbCampos->count(), 2);
        EXPECT_EQ(f.cmbCampos->currentText(), QStringLiteral("Especialidade"));   // the given position
        EXPECT_TRUE(f.edtFiltro->text().isEmpty());
        marcaNomes(f, {QStringLiteral("DERMATOLOGIA"), QStringLiteral("CARDIOLOGIA"), QStringLiteral("CIRURGIA")});
        marcaNomes(f, {QStringLiteral("CIRURGIA")});   // a second double click unmarks
        // Row 1 is CLINICA GERAL. Had this click counted, that name would turn up in the result.
        f.dbgConsultaDblClick(1, 1);                    // not the check column: nothing
        f.btnOKClick();
    });
    EXPECT_EQ(caption, QStringLiteral("Especialidades"));
    // The check column, then the visible columns with their titles; SIGLA hidden.
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Selecionado"), QStringLiteral("Codigo de novo"), QStringLiteral("Especialidade")}));
    // Retorna columns in the column list's order, rows in the query's order.
    EXPECT_EQ(r, (QStringList{QStringLiteral("CARDIOLOGIA;S1;1"), QStringLiteral("DERMATOLOGIA;S3;3")}));
}

TEST_F(MultiSelectTest, NothingToChooseGivesAnEmptyList)
{
    struct Caso {
        const char* nome;
        QString sql;
        bool semColunas;
        bool janela;
        bool mensagem;
    };
    // The four ways to an empty list. Only the cancelled one opens the window, and only the
    // failing query shows a message; no columns and no rows end quietly.
    const Caso casos[] = {
        {"cancelado", kSql, false, true, false},
        {"sem colunas", kSql, true, false, false},
        {"sem linhas", QStringLiteral("select cod, nome, sigla from tab_nome where tab_tipo_cod = 99"), false, false, false},
        {"consulta com erro", QStringLiteral("select cod, nome from tabela_que_nao_existe"), false, false, true},
    };
    for (const Caso& c : casos) {
        dialogs->clear();
        const TArrayFields vazio;
        // Everything is marked before the cancel, so the empty list shows that the marks are
        // thrown away and not that there were none. In the cases without a window this callback
        // never runs.
        const QStringList r = seleciona(
            [](TfrmMultiSelect& f) {
                f.sbtnMarcarTodosClick();
                f.btnCancelarClick();
            },
            {}, c.sql, c.semColunas ? &vazio : nullptr);
        EXPECT_TRUE(r.isEmpty()) << c.nome;
        EXPECT_EQ(exibido, c.janela) << c.nome;
        EXPECT_EQ(dialogs->shown.size(), c.mensagem ? 1 : 0) << c.nome;
        if (c.mensagem) {
            EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Erro"));
            EXPECT_EQ(dialogs->shown[0].icon, TMsgIcon::Warning);
            EXPECT_TRUE(dialogs->shown[0].text.startsWith(QStringLiteral("Erro ao realizar consulta!\r\n"))) << c.nome;
        }
    }
}

TEST_F(MultiSelectTest, FilterAndMarkAllWorkOnTheRowsShown)
{
    const QStringList r = seleciona([](TfrmMultiSelect& f) {
        // Text column: the beginning of the text, any case.
        f.edtFiltro->setText(QStringLiteral("cl"));
        EXPECT_EQ(f.LinhasVisiveis(), 1);
        f.edtFiltro->setText(QStringLiteral("c"));
        EXPECT_EQ(f.LinhasVisiveis(), 3);
        // Marks the three rows that "c" lets through: CARDIOLOGIA, CLINICA GERAL and CIRURGIA. The
        // other two are hidden and stay unmarked.
        f.sbtnMarcarTodosClick();
        // Whole-number column: equality; a text that is no number shows nothing.
        f.cmbCampos->setCurrentIndex(0);
        // The filter text is still "c" after the change of column, and no code equals it.
        EXPECT_EQ(f.LinhasVisiveis(), 0);
        f.edtFiltro->setText(QStringLiteral("4"));
        EXPECT_EQ(f.LinhasVisiveis(), 1);
        // Unmarking also touches only the row shown. The marks of the two rows hidden by this
        // filter survive, which is why they are in the result.
        f.sbtnDesmarcarTodosClick();   // CIRURGIA only
        // Delete in the column list clears the choice and the filter.
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        // sendEvent delivers the key at once, so the event can live on the stack and the effect is
        // there on the next line.
        QApplication::sendEvent(f.cmbCampos, &del);
        EXPECT_EQ(f.cmbCampos->currentIndex(), -1);
        EXPECT_EQ(f.LinhasVisiveis(), 5);
        f.btnOKClick();
    });
    EXPECT_EQ(r, (QStringList{QStringLiteral("CARDIOLOGIA;S1;1"), QStringLiteral("CLINICA GERAL;S2;2")}));
}

TEST_F(MultiSelectTest, PreSelectionMarksTheGivenKeys)
{
    struct Caso {
        QString campo;
        QStringList valores;
        QStringList esperado;
    };
    // A value without a row, a field the query doesn't have and an empty list of values all mark
    // nothing. None of them is an error: the window opens as usual.
    const Caso casos[] = {
        {QStringLiteral("COD"), {QStringLiteral("2"), QStringLiteral("5")},
         {QStringLiteral("CLINICA GERAL;S2;2"), QStringLiteral("PEDIATRIA;S5;5")}},
        {QStringLiteral("cod"), {QStringLiteral("77")}, {}},              // no row has it
        {QStringLiteral("CAMPO_INEXISTENTE"), {QStringLiteral("1")}, {}},
        {QStringLiteral("COD"), {}, {}},
    };
    for (const Caso& c : casos) {
        TRecRegPreSelec pre;
        pre.Campo = c.campo;
        pre.Valores = c.valores;
        // Starts at a value no record has, so the check below also fails if the callback never
        // ran.
        int atual = -1;
        const QStringList r = seleciona(
            [&](TfrmMultiSelect& f) {
                atual = f.cdsConsulta->RecNo();
                f.btnOKClick();
            },
            pre);
        EXPECT_EQ(r, c.esperado) << c.campo.toStdString();
        // Record numbers start at 1. Finding the rows to mark must not leave the cursor on the
        // last one found, such as record 5 in the first case.
        EXPECT_EQ(atual, 1);
    }
}

TEST_F(MultiSelectTest, WrappedSqlKeepsTheCallersText)
{
    // "$1" and "\1" look like back-references. Were the query inserted through a pattern
    // replacement, they could be swallowed or expanded, so the text is expected back character by
    // character.
    const QString sql = QStringLiteral("select '$1 \\1' as x from rdb$database");
    const QString envolvida = TfrmMultiSelect::SQLEnvolvida(sql);
    EXPECT_TRUE(envolvida.contains(sql));
    // The caller's query becomes a subquery, with the check column set to 'N' in front of its own
    // columns. Rows therefore start unmarked, with the mark in the first column.
    EXPECT_TRUE(envolvida.startsWith(QStringLiteral("select \r\n  cast('N' as char(1)) as \"Selecionado\" \r\n  ,subtable.* ")));
    EXPECT_TRUE(envolvida.endsWith(QStringLiteral("  ) as subtable ")));
}

// ---------------------------------------------------------------- date picker

TEST(PickDateTest, MonthButtonsAndLabel)
{
    TFrmPickDate f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Selecione uma data"));
    EXPECT_EQ(f.GetData(), QDate::currentDate());
    EXPECT_EQ(f.CldCalendario->firstDayOfWeek(), Qt::Sunday);
    // The last day of a long month is chosen on purpose: the next month has no 31st, so the date
    // must fall back to 29 February, 2024 being a leap year.
    f.CldCalendario->setSelectedDate(QDate(2024, 1, 31));
    EXPECT_EQ(f.LblMes->text(), QStringLiteral("janeiro, 2024"));
    f.NextMonthBtnClick();
    EXPECT_EQ(f.GetData(), QDate(2024, 2, 29));
    EXPECT_EQ(f.LblMes->text(), QStringLiteral("fevereiro, 2024"));
    // Two steps back from February pass January and cross into the year before, so the label must
    // change its year as well as its month.
    f.PrevMonthBtnClick();
    f.PrevMonthBtnClick();
    EXPECT_EQ(f.LblMes->text(), QStringLiteral("dezembro, 2023"));
    // A double click on a day accepts the dialog, as an OK button would.
    f.CldCalendarioDblClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(TClassRegistry::Existe(QStringLiteral("TFrmPickDate")));
}

// ---------------------------------------------------------------- chart

class GraficoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
    }
    static QString linhas(const QStringList& valores)
    {
        // rdb$database is Firebird's system table with a single row, so each select gives one row.
        // The values "3, 'A'" and "4, 'B'" become "select 3, 'A' from rdb$database union all
        // select 4, 'B' from rdb$database". In each text the value to plot comes first and its
        // label second.
        QStringList partes;
        for (const QString& v : valores) partes << QStringLiteral("select %1 from rdb$database").arg(v);
        return partes.join(QStringLiteral(" union all "));
    }
};

TEST_F(GraficoTest, PlotsNumbersOrDatesAsTheFirstColumnIs)
{
    TfrmGrafico f;
    EXPECT_TRUE(TClassRegistry::Existe(QStringLiteral("TfrmGrafico")));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Gráfico"));
    f.MontaGrafico(linhas({QStringLiteral("cast(12 as integer), 'ANA'"), QStringLiteral("cast(7.5 as numeric(9,2)), 'BIA'")}),
                   QStringLiteral("Procedimentos"), QStringLiteral("Produção"), QStringLiteral("15"));
    // An integer and a numeric with decimals are both plotted as numbers; the type of the first
    // column decides between numbers and dates.
    EXPECT_FALSE(f.ValoresData);
    ASSERT_EQ(f.Pontos.size(), 2);
    EXPECT_DOUBLE_EQ(f.Pontos[0].Valor, 12);
    EXPECT_DOUBLE_EQ(f.Pontos[1].Valor, 7.5);
    EXPECT_EQ(f.Pontos[1].Rotulo, QStringLiteral("BIA"));
    EXPECT_EQ(f.grafico->title(), QStringLiteral("Produção"));
    ASSERT_EQ(f.serBarra->count(), 1);
    EXPECT_EQ(f.serBarra->barSets()[0]->label(), QStringLiteral("Procedimentos"));
    // One set named after the series holds the bars, so the second point is its item 1.
    EXPECT_DOUBLE_EQ(f.serBarra->barSets()[0]->at(1), 7.5);
    // Numbers are read on a value axis, dates on a date axis.
    auto eixoVertical = [](QAbstractSeries* s) {
        for (QAbstractAxis* a : s->attachedAxes())
            if (a->orientation() == Qt::Vertical) return int(a->type());
        // A series with no vertical axis gives -1, which equals none of Qt's axis types, so the
        // comparison fails instead of passing by chance.
        return -1;
    };
    EXPECT_EQ(eixoVertical(f.serBarra), int(QAbstractAxis::AxisTypeValue));

    f.MontaGrafico(linhas({QStringLiteral("cast('2024-03-15' as date), 'MAR'"), QStringLiteral("cast('2024-04-01' as date), 'ABR'")}),
                   QStringLiteral("Datas"), QStringLiteral("Datas"));
    EXPECT_TRUE(f.ValoresData);
    // Loading again replaces the points: two, not four.
    ASSERT_EQ(f.Pontos.size(), 2);
    // A date is kept as milliseconds since the epoch in a double, which holds whole numbers of
    // this size exactly. It is read back in local time, so it has to be stored in local time too,
    // or the day could shift.
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(f.Pontos[0].Valor)).date(), QDate(2024, 3, 15));
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(qint64(f.Pontos[1].Valor)).date(), QDate(2024, 4, 1));
    EXPECT_EQ(f.edtPorPag->text(), QStringLiteral("2"));   // no points per page given: every row
    EXPECT_EQ(eixoVertical(f.serBarra), int(QAbstractAxis::AxisTypeDateTime));
    // The line series must be on the date axis too, not only the bars that were showing when the
    // data was loaded.
    f.cbTipo->setCurrentIndex(2);
    EXPECT_EQ(eixoVertical(f.serLinha), int(QAbstractAxis::AxisTypeDateTime));
    f.cbTipo->setCurrentIndex(0);

    // A value that is not an amount is refused.
    EXPECT_THROW(f.MontaGrafico(linhas({QStringLiteral("'muitos', 'X'")}), QString(), QString()), std::runtime_error);
}

TEST_F(GraficoTest, TypeColourAndPages)
{
    TfrmGrafico f;
    QStringList valores;
    // For i = 3 the text is "30, 'P3'": the value is ten times the number in the label, so a label
    // tells which row it came from.
    for (int i = 1; i <= 5; ++i) valores << QStringLiteral("%1, 'P%2'").arg(i * 10).arg(i);
    f.MontaGrafico(linhas(valores), QStringLiteral("Qtd"), QStringLiteral("Título"), QStringLiteral("2"));
    // Five points at two per page need three pages, the last holding P5 alone.
    EXPECT_EQ(f.Paginas(), 3);
    auto rotulos = [&f] {
        QStringList r;
        for (const auto& p : f.PontosDaPagina()) r << p.Rotulo;
        return r;
    };
    EXPECT_EQ(rotulos(), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    // There is no page before the first, so the number stays at 1.
    f.btnPaginaAnteriorClick();
    EXPECT_EQ(f.Pagina, 1);
    f.btnProximaPaginaClick();
    f.btnProximaPaginaClick();
    // The third click has nowhere to go: the page stays at 3 and does not wrap round to 1.
    f.btnProximaPaginaClick();
    EXPECT_EQ(f.Pagina, 3);
    EXPECT_EQ(rotulos(), QStringList{QStringLiteral("P5")});
    f.edtPorPag->setText(QStringLiteral("4"));
    f.edtPorPagExit();
    // Five points at four per page take two pages. Page 3 no longer exists, and the view goes back
    // to the first.
    EXPECT_EQ(f.Paginas(), 2);
    EXPECT_EQ(f.Pagina, 1);
    f.edtPorPag->setText(QStringLiteral("quatro"));
    EXPECT_THROW(f.edtPorPagExit(), std::runtime_error);

    // One series shown at a time.
    struct Caso {
        int indice;
        bool barra, pizza, linha;
    };
    // Bar comes last because the series starts on it; each row is therefore a real change of type.
    for (const Caso& c : {Caso{1, false, true, false}, Caso{2, false, false, true}, Caso{0, true, false, false}}) {
        f.cbTipo->setCurrentIndex(c.indice);
        EXPECT_EQ(f.serBarra->isVisible(), c.barra) << c.indice;
        EXPECT_EQ(f.serPizza->isVisible(), c.pizza) << c.indice;
        EXPECT_EQ(f.serLinha->isVisible(), c.linha) << c.indice;
        // The chart holds only the series shown; the others are taken out of it and not merely
        // made invisible.
        EXPECT_EQ(f.grafico->series().size(), 1) << c.indice;
    }
    f.cbTipo->setCurrentIndex(1);
    // Page 1 has four points, so the refused text "quatro" left the earlier four per page in
    // force.
    EXPECT_EQ(f.serPizza->count(), 4);

    // Colour of the series shown; every point its own colour.
    f.colBoxGrafico->setCurrentIndex(f.colBoxGrafico->findData(QColor(Qt::blue)));
    EXPECT_EQ(f.CorSerie(TfrmCustomGraf::tgPizza), QColor(Qt::blue));
    EXPECT_EQ(f.serPizza->slices()[0]->color(), QColor(Qt::blue));
    EXPECT_EQ(f.serPizza->slices()[1]->color(), QColor(Qt::blue));
    f.chkColorido->setChecked(true);
    // setChecked doesn't emit clicked, so the handler is called by hand here, and likewise for the
    // check boxes in the next test.
    f.chkColoridoClick();
    EXPECT_NE(f.serPizza->slices()[0]->color(), f.serPizza->slices()[1]->color());
    f.cbTipo->setCurrentIndex(0);
    EXPECT_EQ(f.serBarra->count(), 4);   // one set per point
}

TEST_F(GraficoTest, ViewOptionsAndPrinting)
{
    TfrmGrafico f;
    f.show();
    EXPECT_EQ(f.cbTipo->currentText(), QStringLiteral("Barra"));
    EXPECT_TRUE(f.chk3D->isChecked());
    // The initial state: zoom is available with 3D on, while rotation, elevation and perspective
    // are locked.
    EXPECT_TRUE(f.scbZoom->isEnabled());
    EXPECT_FALSE(f.scbRotacao->isEnabled());
    EXPECT_FALSE(f.scbElevacao->isEnabled());
    EXPECT_FALSE(f.scbPerspectiva->isEnabled());
    EXPECT_EQ(f.scbElevacao->value(), 360);
    EXPECT_EQ(f.scbPerspectiva->value(), 100);
    f.chk3D->setChecked(false);
    f.chk3DClick();
    EXPECT_FALSE(f.scbZoom->isEnabled());
    f.chkOrtogonal->setChecked(false);
    f.chkOrtogonalClick();
    // 3D is still off here, so rotation and perspective depend on chkOrtogonal and not on chk3D,
    // which governs the zoom.
    EXPECT_TRUE(f.scbRotacao->isEnabled());
    EXPECT_TRUE(f.scbPerspectiva->isEnabled());
    f.cbTipo->setCurrentIndex(1);
    // Setting the scroll bar's value is enough, with no handler called by hand. In a pie the
    // rotation becomes the angle at which the first slice starts.
    f.scbRotacao->setValue(90);
    EXPECT_DOUBLE_EQ(f.serPizza->pieStartAngle(), 90);

    f.MontaGrafico(linhas({QStringLiteral("3, 'A'"), QStringLiteral("4, 'B'")}), QStringLiteral("Qtd"), QStringLiteral("Teste"),
                   QStringLiteral("15"));
    // Has to exist before the print button is clicked, as it collects the printed report for the
    // checks that follow.
    RecordingReportOutput saida;
    f.btnImprimirClick();
    // Stops the test unless exactly one report was printed, since the lines below read the first
    // entry.
    ASSERT_EQ(saida.printed.size(), 1u);
    EXPECT_EQ(saida.printed[0]->pageCount(), 1);
    EXPECT_TRUE(saida.printed[0]->landscape());
    f.close();
}
