// Print parameters: the form's rows and refusals, filters of codes and
// ranges, texts and dates handed over as bound values, numbers checked, a
// required value a screen left empty, markers replaced by whole names.
#include "GeradorFixture.h"

#include "ReportDocument.h"
#include "ReportPreview.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Adds a small table with known rows to the generator fixture, a way to store a report over it and
// a way to read back what was printed. The tests store the document and its parameters, script the
// user through TParamForm::Exibe, call Imprimir and then look for names in the printed text.
class ParametrosTest : public GeradorTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the statements below already use its database.
        GeradorTest::SetUp();
        banco().execute(QStringLiteral("CREATE TABLE TESTE_DADOS (COD INTEGER, NOME VARCHAR(40), UF CHAR(2), "
                                       "VALOR NUMERIC(15,2), DATA DATE)"));
        // The codes leave gaps so that a range and a single code can be told apart: "1-5,8" leaves
        // out only EVA, who has 6. The apostrophe in D'ÁVILA would break a command that had the
        // text pasted into it.
        const QVariantList linhas[] = {{1, QStringLiteral("ANA"), QStringLiteral("SP"), 10.5, QDate(2024, 1, 5)},
                                       {2, QStringLiteral("D'ÁVILA"), QStringLiteral("SP"), 2345.5, QDate(2024, 2, 6)},
                                       {3, QStringLiteral("CARLA"), QStringLiteral("MG"), 7, QDate(2024, 3, 7)},
                                       {6, QStringLiteral("EVA"), QStringLiteral("MG"), 3, QDate(2024, 3, 9)},
                                       {8, QStringLiteral("DIEGO"), QStringLiteral("RJ"), 1, QDate(2024, 4, 8)}};
        for (const QVariantList& l : linhas)
            banco().execute(QStringLiteral("INSERT INTO TESTE_DADOS (COD, NOME, UF, VALOR, DATA) VALUES (?, ?, ?, ?, ?)"), l);
    }
    // Stores the report under the fixed name "Lista", by which the tests print it. A non-empty
    // rotulo adds a label to the summary band, whose markers such as </DATA> show the values the
    // print used.
    qint64 documento(const QString& comando, const QString& rotulo = QString())
    {
        auto linhas = Amostras::LinhasRelatorio(comando);
        if (!rotulo.isEmpty())
            linhas.append({QStringLiteral("QRLabelParam"), QStringLiteral("QRBandResumo"), 7,
                           Amostras::Label(QStringLiteral("QRLabelParam"), rotulo, 8, 30)});
        return guarda(QStringLiteral("Lista"), linhas);
    }
    // Joins the pages of the latest print only. It gives an empty string when nothing was printed,
    // and a check that a name is absent would pass on that, so the tests check the number of
    // prints as well.
    QString impresso()
    {
        if (saida.printedDefault.empty()) return QString();
        const auto& d = saida.printedDefault.back();
        QString t;
        for (int p = 0; p < d->pageCount(); ++p) t += d->pageText(p);
        return t;
    }
    RecordingReportOutput saida;
};

} // namespace

TEST_F(ParametrosTest, TheFormShowsOneRowPerParameterAndKeepsItselfOpenOnAMissingValue)
{
    const qint64 cod = documento(QStringLiteral("SELECT COD, NOME, UF, VALOR FROM TESTE_DADOS WHERE DATA <= :DATA AND UF <> :UF"),
                                 QStringLiteral("Até </DATA>, fora </UF>"));
    // NOME has no marker in the command. It names the dataset and the field instead, so it filters
    // the rows that the command has already returned.
    parametro(cod, 1, QStringLiteral("NOME"), 0, QStringLiteral("S"), QString(), QStringLiteral("N"), QString(),
              QStringLiteral("cdsDados"), QStringLiteral("NOME"));
    parametro(cod, 2, QStringLiteral("DATA"), 3);
    // Each option pairs the text shown with its value: the combo shows Rio, the command compares
    // with 'RJ', and the label prints RJ without the quotes.
    parametro(cod, 3, QStringLiteral("UF"), 0, QStringLiteral("N"), QStringLiteral("1\nMinas|'MG'\nRio|'RJ'"),
              QStringLiteral("S"), QStringLiteral("1"));
    // Choosing option 0 of UF, Minas, must switch off the DATA editor.
    banco().execute(QStringLiteral("UPDATE CATEGORIA_PARAMETROS SET INVALIDATE = '[DATA|0]' WHERE NOME = 'UF'"));
    QStringList rotulos;
    QString dataMostrada, escolha, titulo;
    bool sublinhado = false, dataDesligada = false;
    int passo = 0;
    TParamForm::Exibe = [&](TParamForm& f) {
        ++passo;
        titulo = f.lblTitulo->text();
        for (const QString& n : {QStringLiteral("NOME"), QStringLiteral("DATA"), QStringLiteral("UF")}) rotulos << f.Rotulo(n)->text();
        sublinhado = f.Rotulo(QStringLiteral("NOME"))->font().underline();
        dataMostrada = qobject_cast<QLineEdit*>(f.Editor(QStringLiteral("DATA")))->text();
        auto* uf = qobject_cast<QComboBox*>(f.Editor(QStringLiteral("UF")));
        escolha = uf->currentText();
        uf->setCurrentIndex(0);
        // Qt emits activated only when the user picks an item, not on setCurrentIndex, so the
        // signal is sent by hand for the form to react.
        Q_EMIT uf->activated(0);
        dataDesligada = !f.Editor(QStringLiteral("DATA"))->isEnabled();
        // Goes back to Rio before OK, so that the date takes part again and the print leaves out
        // RJ.
        uf->setCurrentIndex(1);
        Q_EMIT uf->activated(1);
        f.btnOK->click();   // the name is missing: the form stays
        EXPECT_TRUE(dialogs->lastText() == QStringLiteral("Informe um valor para o filtro Texto de NOME."));
        qobject_cast<QLineEdit*>(f.Editor(QStringLiteral("NOME")))->setText(QStringLiteral("EVA, ANA"));
        qobject_cast<QLineEdit*>(f.Editor(QStringLiteral("DATA")))->setText(QStringLiteral("31/03/2024"));
        // The second OK happens within the same run of the hook. That passo is still 1 shows that
        // the refusal kept this form open and did not bring up a new one.
        f.btnOK->click();
        return f.result();
    };
    gerador->Imprimir(QString(), QString(), QStringLiteral("Lista"), {}, {});
    EXPECT_EQ(passo, 1);
    EXPECT_EQ(titulo, QStringLiteral("Informe um valor para cada parâmetro."));
    // The asterisk marks the required parameter, the only one stored with "S" for it.
    EXPECT_EQ(rotulos, QStringList({QStringLiteral("* Texto de NOME"), QStringLiteral("Texto de DATA"), QStringLiteral("Texto de UF")}));
    EXPECT_TRUE(sublinhado);
    EXPECT_EQ(dataMostrada, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(escolha, QStringLiteral("Rio"));
    EXPECT_TRUE(dataDesligada);
    ASSERT_EQ(saida.printedDefault.size(), 1u);
    const QString t = impresso();
    EXPECT_TRUE(t.contains(QStringLiteral("EVA")) && t.contains(QStringLiteral("ANA"))) << t.toStdString();
    // CARLA passes both the date and the UF condition, so her absence proves the filter on NOME.
    // DIEGO is dropped by the command itself, being from RJ and dated in April.
    EXPECT_FALSE(t.contains(QStringLiteral("CARLA")) || t.contains(QStringLiteral("DIEGO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Até 31/03/2024, fora RJ"))) << t.toStdString();

    // Cancel prints nothing and closes the document.
    TParamForm::Exibe = [](TParamForm& f) {
        f.btnCancel->click();
        return f.result();
    };
    gerador->Imprimir(QString(), QString(), QStringLiteral("Lista"), {}, {});
    // Still the one print of the first part; the cancelled run adds none.
    EXPECT_EQ(saida.printedDefault.size(), 1u);
    EXPECT_FALSE(gerador->Janela()->TemDocumento());
}

TEST_F(ParametrosTest, FiltersOfCodesAndRangesAndRefusedItems)
{
    const qint64 cod = documento(QStringLiteral("SELECT COD, NOME, UF, VALOR FROM TESTE_DADOS"));
    // The command has no marker for CODIGOS, so these values act purely as a filter on the COD
    // field of cdsDados.
    parametro(cod, 1, QStringLiteral("CODIGOS"), 1, QStringLiteral("N"), QString(), QStringLiteral("N"), QString(),
              QStringLiteral("cdsDados"), QStringLiteral("COD"));
    struct Caso {
        const char* filtro;
        const char* aparecem;
        const char* faltam;
        bool recusa;
    };
    // In "1-5,8" the range admits codes 1, 2 and 3 and the single item admits 8, while 6 falls
    // between them. An empty filter lets every row through, and one bad item is enough to refuse
    // the whole text.
    for (const Caso& c : {Caso{"1-5,8", "ANA|D'ÁVILA|CARLA|DIEGO", "EVA", false}, Caso{"6", "EVA", "ANA|DIEGO", false},
                          Caso{"", "ANA|EVA|DIEGO", "", false}, Caso{"1;DROP", "", "", true}, Caso{"2-x", "", "", true}}) {
        SCOPED_TRACE(c.filtro);
        // Prints and messages pile up from one case to the next, and a refused case must find no
        // print at all.
        saida.printedDefault.clear();
        dialogs->clear();
        // A refused filter opens the form on it; cancelled, nothing prints.
        int formularios = 0;
        TParamForm::Exibe = [&](TParamForm& f) {
            ++formularios;
            f.btnCancel->click();
            return f.result();
        };
        // The screen hands over the value, so an accepted filter prints without the form, and only
        // a refused one brings it up.
        gerador->Imprimir(QStringLiteral("TfrmTela"), QString(), QStringLiteral("Lista"), {QStringLiteral("CODIGOS")},
                          {QString::fromLatin1(c.filtro)});
        EXPECT_EQ(formularios, c.recusa ? 1 : 0);
        if (c.recusa) {
            EXPECT_TRUE(saida.printedDefault.empty());
            EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("O filtro \"Texto de CODIGOS\" aceita apenas números")))
                << dialogs->lastText().toStdString();
            continue;
        }
        const QString t = impresso();
        for (const QString& n : QString::fromUtf8(c.aparecem).split(QLatin1Char('|'), Qt::SkipEmptyParts))
            EXPECT_TRUE(t.contains(n)) << n.toStdString();
        // Skipping empty parts matters here: contains is true for an empty string, so an empty
        // "faltam" would otherwise fail its case.
        for (const QString& n : QString::fromUtf8(c.faltam).split(QLatin1Char('|'), Qt::SkipEmptyParts))
            EXPECT_FALSE(t.contains(n)) << n.toStdString();
    }
    TGeradorParamsItem data;
    data.TipoDado = 3;
    data.Texto = QStringLiteral("Período");
    // The dash separates the ends of a range and the comma separates items, which works for dates
    // because they are written with slashes. The result is one range and one single day: 5 April
    // passes as the single day, and 1 March is one day past the end of the range.
    const auto f = ParametrosGerador::Filtro(data, QStringLiteral("01/02/2024-29/02/2024, 05/04/2024"), nullptr);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->itens.size(), 2);
    EXPECT_EQ(f->itens[0].ate.toDate(), QDate(2024, 2, 29));
    EXPECT_TRUE(ParametrosGerador::Passa(*f, QDate(2024, 4, 5)));
    EXPECT_FALSE(ParametrosGerador::Passa(*f, QDate(2024, 3, 1)));
}

TEST_F(ParametrosTest, TextsAndDatesReachTheCommandBoundAndNumbersAreChecked)
{
    // Only the first :NOME is a marker. The ones in the comment and inside quotes must stay as
    // text: the quoted pair then compares equal, and no extra value is bound.
    const qint64 cod = documento(QStringLiteral("SELECT COD, NOME, UF, VALOR FROM TESTE_DADOS WHERE (NOME = :NOME OR COD IN (:CODS)) "
                                                "AND DATA >= :DESDE /* :NOME */ AND ':NOME' = ':NOME'"),
                                 QStringLiteral("</NOME> </desde> </EMP_NOME>"));
    parametro(cod, 1, QStringLiteral("NOME"), 0);
    parametro(cod, 2, QStringLiteral("CODS"), 1);
    parametro(cod, 3, QStringLiteral("DESDE"), 3);
    // Leaves a single row in the table, so that the name to be printed is known.
    banco().execute(QStringLiteral("DELETE FROM PREFEITURA"));
    banco().execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('Município de Teste')"));
    gerador->Imprimir(QStringLiteral("TfrmTela"), QString(), QStringLiteral("Lista"),
                      {QStringLiteral("NOME"), QStringLiteral("CODS"), QStringLiteral("DESDE")},
                      {QStringLiteral("D'ÁVILA"), QStringLiteral("1, 8"), QDate(2024, 1, 6)});
    ASSERT_EQ(saida.printedDefault.size(), 1u) << dialogs->lastText().toStdString();
    const QString t = impresso();
    // D'ÁVILA comes in by name and DIEGO by code 8. ANA matches code 1 but is dated 5 January, one
    // day before the limit.
    EXPECT_TRUE(t.contains(QStringLiteral("D'ÁVILA")) && t.contains(QStringLiteral("DIEGO"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("ANA")));   // before the date
    EXPECT_TRUE(t.contains(QStringLiteral("D'ÁVILA 06/01/2024 Município de Teste"))) << t.toStdString();

    // A refused value a screen handed over opens the form on it: cancelled,
    // nothing prints; corrected, the print goes on with the corrected value.
    for (const QString& ruim : {QStringLiteral("1;DROP TABLE TESTE_DADOS"), QStringLiteral("1) OR (1=1")}) {
        for (const bool corrige : {false, true}) {
            SCOPED_TRACE(ruim.toStdString() + (corrige ? " corrected" : " cancelled"));
            saida.printedDefault.clear();
            dialogs->clear();
            int vezes = 0;
            // The flags start at the opposite of what is expected, so they also fail if the hook
            // is not run.
            bool codsLigado = false, nomeLigado = true;
            QString mostrado;
            TParamForm::Exibe = [&](TParamForm& f) {
                ++vezes;
                codsLigado = f.Editor(QStringLiteral("CODS"))->isEnabled();
                // Only the refused parameter can be edited; the name, which the screen supplied
                // with a usable value, stays locked.
                nomeLigado = f.Editor(QStringLiteral("NOME"))->isEnabled();
                auto* cods = qobject_cast<QLineEdit*>(f.Editor(QStringLiteral("CODS")));
                mostrado = cods->text();
                if (!corrige) {
                    f.btnCancel->click();
                    return f.result();
                }
                cods->setText(QStringLiteral("8"));
                f.btnOK->click();
                return f.result();
            };
            // The name "x" matches no row, so whatever is printed after the correction comes from
            // the code typed into the form: 8, which is DIEGO.
            gerador->Imprimir(QStringLiteral("TfrmTela"), QString(), QStringLiteral("Lista"),
                              {QStringLiteral("NOME"), QStringLiteral("CODS"), QStringLiteral("DESDE")},
                              {QStringLiteral("x"), ruim, QDate(2024, 1, 6)});
            EXPECT_TRUE(dialogs->wasShown(QStringLiteral("O parâmetro \"Texto de CODS\" aceita apenas números separados por vírgula.")));
            EXPECT_EQ(vezes, 1);
            EXPECT_TRUE(codsLigado);
            EXPECT_FALSE(nomeLigado);
            // The refused text stays in the editor for the user to correct.
            EXPECT_EQ(mostrado, ruim);
            // All five rows are still there, so the text handed over had no effect on the table.
            EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM TESTE_DADOS")).toInt(), 5);
            if (!corrige) {
                EXPECT_TRUE(saida.printedDefault.empty());
                continue;
            }
            ASSERT_EQ(saida.printedDefault.size(), 1u) << dialogs->lastText().toStdString();
            const QString t = impresso();
            EXPECT_TRUE(t.contains(QStringLiteral("DIEGO"))) << t.toStdString();
            EXPECT_FALSE(t.contains(QStringLiteral("CARLA")));
        }
    }
    // The hook refers to variables of the loop that no longer exist here.
    TParamForm::Exibe = nullptr;
}

TEST_F(ParametrosTest, ARequiredZeroFromAScreenOpensTheFormWithOnlyThatEditorEnabled)
{
    // For a required number the "0" from the screen counts as not filled in. That opens the form
    // with CODIGO enabled, while NOME keeps the value it was given.
    const qint64 cod = documento(QStringLiteral("SELECT COD, NOME, UF, VALOR FROM TESTE_DADOS WHERE COD = :CODIGO AND NOME <> :NOME"));
    parametro(cod, 1, QStringLiteral("CODIGO"), 1, QStringLiteral("S"));
    parametro(cod, 2, QStringLiteral("NOME"), 0);
    bool codigoLigado = false, nomeLigado = true;
    int vezes = 0;
    TParamForm::Exibe = [&](TParamForm& f) {
        ++vezes;
        codigoLigado = f.Editor(QStringLiteral("CODIGO"))->isEnabled();
        nomeLigado = f.Editor(QStringLiteral("NOME"))->isEnabled();
        // Code 3 is CARLA, whose name in the print shows that the typed value replaced the zero.
        qobject_cast<QLineEdit*>(f.Editor(QStringLiteral("CODIGO")))->setText(QStringLiteral("3"));
        f.btnOK->click();
        return f.result();
    };
    gerador->Imprimir(QStringLiteral("TfrmTela"), QString(), QStringLiteral("Lista"), {QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                      {QStringLiteral("0"), QStringLiteral("x")});
    EXPECT_EQ(vezes, 1);
    EXPECT_TRUE(codigoLigado);
    EXPECT_FALSE(nomeLigado);
    ASSERT_EQ(saida.printedDefault.size(), 1u);
    EXPECT_TRUE(impresso().contains(QStringLiteral("CARLA")));

    // With the value given the form never shows.
    TParamForm::Exibe = nullptr;
    gerador->Imprimir(QStringLiteral("TfrmTela"), QString(), QStringLiteral("Lista"), {QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                      {8, QStringLiteral("x")});
    // The print made through the form is still recorded, so this one is the second; impresso reads
    // the latest.
    ASSERT_EQ(saida.printedDefault.size(), 2u);
    EXPECT_TRUE(impresso().contains(QStringLiteral("DIEGO")));
}

// Needs no database: PreparaComando only turns text and parameters into a command and its list of
// values.
TEST(GeradorParametros, MarkersAreReplacedByWholeNamesOutsideQuotesAndComments)
{
    TGeradorParams ps;
    auto& itens = ps.Itens();
    // COD is also the beginning of CODIGO, so a replacement by prefix would turn :CODIGO into
    // 5IGO. The name "Nome" is in mixed case to show that markers match without regard to case.
    TGeradorParamsItem cod, codigo, nome, situacao, filtro;
    cod.Name = QStringLiteral("COD");
    cod.TipoDado = 1;
    cod.Valor = QStringLiteral("5");
    codigo.Name = QStringLiteral("CODIGO");
    codigo.TipoDado = 1;
    codigo.Valor = QStringLiteral("7, 9");
    nome.Name = QStringLiteral("Nome");
    nome.Valor = QStringLiteral("O'Brien");
    situacao.Name = QStringLiteral("SIT");
    situacao.Objeto = QStringLiteral("1");
    // With Objeto set, the value comes from a list of options and goes into the command as it
    // stands, with its own quotes, instead of being bound.
    situacao.Valor = QStringLiteral("'A'");
    filtro.Name = QStringLiteral("FILTRO");
    // An item that is not a parameter does not replace its marker: :FILTRO stays in the command.
    filtro.Parametro = false;
    filtro.Valor = QStringLiteral("1");
    itens << cod << codigo << nome << situacao << filtro;
    struct Caso {
        const char* comando;
        const char* sql;
        QVariantList valores;
    };
    // Numbers are written into the command, while a text becomes a CAST sized to its length, 7 for
    // O'Brien. Each occurrence of the marker adds its value again, so two markers give two bound
    // values. :CODX stays because no parameter has that whole name.
    for (const Caso& c : {Caso{"WHERE A = :COD AND B IN (:CODIGO)", "WHERE A = 5 AND B IN (7, 9)", {}},
                          Caso{"WHERE N = :NOME OR N = :nome", "WHERE N = CAST(? AS VARCHAR(7)) OR N = CAST(? AS VARCHAR(7))",
                               {QStringLiteral("O'Brien"), QStringLiteral("O'Brien")}},
                          Caso{"WHERE X = ':COD' -- :COD\n AND S = :SIT", "WHERE X = ':COD' -- :COD\n AND S = 'A'", {}},
                          Caso{"WHERE F = :FILTRO AND G = :CODX", "WHERE F = :FILTRO AND G = :CODX", {}}}) {
        SCOPED_TRACE(c.comando);
        QString sql, erro;
        QVariantList valores;
        ASSERT_TRUE(ps.PreparaComando(QString::fromUtf8(c.comando), sql, valores, &erro)) << erro.toStdString();
        EXPECT_EQ(sql.toStdString(), std::string(c.sql));
        EXPECT_EQ(valores, c.valores);
    }
}
