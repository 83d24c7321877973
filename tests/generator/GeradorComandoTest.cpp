// The SQL command editor: datasets made and deleted, the SQL text of each
// one, "Executar" with its messages, the "@" files, the keyword colouring
// and the arguments grid stored in one go.
#include "GeradorFixture.h"

#include "UCommand.h"
#include "UCriaDataSet.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

// Runs a TfrmCommand on top of an open designer and checks each step against the form's widgets,
// the designer's document and the rows in the test database. SetUp stores and opens "Lista", so a
// test can build the form at once on the shared gerador and j. Windows are scripted before the
// call that shows them: criaComo for the dataset form, dialogs->answer for questions. Typed SQL
// reaches the document at Ok() or F9 and GERADORDOC at GravaDocumento, while Ok() itself stores
// the arguments. PrintTo makes a failed comparison show readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class ComandoTest : public GeradorTest {
protected:
    void SetUp() override
    {
        // The base must run first, since the next lines already use gerador, which this class does
        // not create.
        GeradorTest::SetUp();
        j = gerador->Janela();
        j->MontaJanela();
        gerador->ModoDesenho = true;
        // The code returned here is the key for the later queries on GERADORDOC and
        // CATEGORIA_PARAMETROS.
        cod = guarda(QStringLiteral("Lista"), Amostras::LinhasRelatorio(QStringLiteral("SELECT COD, NOME FROM PACIENTES")));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its open document.
        ASSERT_TRUE(j->AbreDocumento(QStringLiteral("Lista")));
    }
    void TearDown() override
    {
        // Exibe is static: a script left in it would answer the dataset form in the next test of
        // the same process.
        TfrmCriaDataSet::Exibe = nullptr;
        TfrmCriaDataSet::Libera();
        GeradorTest::TearDown();
    }
    // Scripts the next showing of the dataset form. It fills in the fields and clicks the real
    // button, so the form's own checks decide, and the result it hands back is the one the form
    // set, not a fixed "accepted".
    static void criaComo(const QString& nome, int conexao)
    {
        // Both values are captured by copy because the script runs after criaComo has returned,
        // when a temporary passed as nome no longer exists.
        TfrmCriaDataSet::Exibe = [nome, conexao](TfrmCriaDataSet& d) {
            d.edtNome->setText(nome);
            d.cbConexao->setCurrentIndex(conexao);
            d.btnGravar->click();
            return d.result();
        };
    }
    // Reads the combo box rather than the document, so a list that was not refreshed shows up as a
    // failure.
    QStringList datasets(const TfrmCommand& c)
    {
        QStringList r;
        for (int i = 0; i < c.cbDataSet->count(); ++i) r << c.cbDataSet->itemText(i);
        return r;
    }
    TfrmPrincipalGerador* j = nullptr;
    qint64 cod = 0;
};

TEST_F(ComandoTest, ADatasetNeedsANameAndAConnectionAndADeletedOneLeavesTheDatabaseAtTheSave)
{
    TfrmCommand c(*gerador, j);
    EXPECT_EQ(datasets(c), QStringList{QStringLiteral("cdsDados")});
    // The grid's list starts with an empty entry, which puts cdsDados at index 1. The arguments
    // test relies on that index.
    EXPECT_EQ(c.Lista(TfrmCommand::colDataSet), QStringList({QString(), QStringLiteral("cdsDados")}));
    criaComo(QStringLiteral("Novo"), 0);   // no connection
    c.CriarDataSet();
    EXPECT_EQ(datasets(c), QStringList{QStringLiteral("cdsDados")});
    criaComo(QString(), 1);   // no name
    c.CriarDataSet();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Digite um nome para o Data Set"));
    EXPECT_EQ(datasets(c), QStringList{QStringLiteral("cdsDados")});
    criaComo(QStringLiteral("Novo"), 2);   // "Conexão de Log"
    c.CriarDataSet();
    EXPECT_EQ(datasets(c), QStringList({QStringLiteral("cdsDados"), QStringLiteral("Novo")}));
    EXPECT_EQ(c.cbDataSet->currentText(), QStringLiteral("Novo"));
    // One name gives a chain of three components: Novo takes its data from the provider dspNovo,
    // which takes it from sqlNovo. A break in either link would leave the client dataset without
    // its query.
    const TComponenteGerador* sql = j->Documento().DataSet(QStringLiteral("sqlNovo"));
    ASSERT_TRUE(sql);
    // The connection is looked up from the written text of the component, so this also shows that
    // the choice made in the form is present in what would be saved.
    EXPECT_EQ(j->ConexaoDoDataSet(TextoGerador::Escreve(*sql)), &dmConexao->SQLConnLog);
    EXPECT_EQ(j->Documento().DataSet(QStringLiteral("dspNovo"))->Texto(QStringLiteral("DataSet")), QStringLiteral("sqlNovo"));
    EXPECT_EQ(j->Documento().DataSet(QStringLiteral("Novo"))->Texto(QStringLiteral("ProviderName")), QStringLiteral("dspNovo"));
    // Its SQL text is the client dataset's command.
    c.MemoCommand->setPlainText(QStringLiteral("SELECT COD FROM PACIENTES"));
    EXPECT_TRUE(c.TextoModificado());
    ASSERT_TRUE(c.Ok());
    EXPECT_EQ(j->Documento().DataSet(QStringLiteral("Novo"))->Texto(QStringLiteral("CommandText")), QStringLiteral("SELECT COD FROM PACIENTES"));
    // Choosing another dataset loads its own text and clears the modified mark; the text stored
    // for Novo must not carry over.
    c.EscolheDataSet(QStringLiteral("cdsDados"));
    EXPECT_EQ(c.MemoCommand->toPlainText(), QStringLiteral("SELECT COD, NOME FROM PACIENTES"));
    EXPECT_FALSE(c.TextoModificado());

    // Deleted after its question: gone from the lists, and from the database at the save.
    dialogs->answer(mbNo);
    // The answer has to be set before this call, because the question is asked and answered inside
    // it.
    c.ExcluirDataSet();   // cdsDados chosen
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja excluir o DataSet ( cdsDados )?"));   // answered No
    EXPECT_EQ(datasets(c).size(), 2);
    dialogs->answer(mbYes);
    c.ExcluirDataSet();
    EXPECT_EQ(datasets(c), QStringList{QStringLiteral("Novo")});
    EXPECT_TRUE(c.MemoCommand->toPlainText().isEmpty());
    // Novo is still in the list, but after a deletion no dataset is chosen, so this call ends in
    // the message and removes nothing.
    c.ExcluirDataSet();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Selecione um Dataset para excluir"));
    ASSERT_TRUE(gerador->GravaDocumento(opcoes(QStringLiteral("Lista"))));
    const QStringList nomes = [&] {
        QStringList r;
        // ORDEM below 4 limits the rows to the data components at the head of the document.
        for (const auto& l : banco().select(QStringLiteral("SELECT NOME FROM GERADORDOC WHERE GERADORCOD = ? AND ORDEM < 4 ORDER BY ORDEM"), {cod}))
            r << l[0].toString().trimmed();
        return r;
    }();
    // The new chain comes first. No row is left for cdsDados, while dscdsDados is still written:
    // deleting a dataset does not take that component along.
    EXPECT_EQ(nomes, QStringList({QStringLiteral("sqlNovo"), QStringLiteral("dspNovo"), QStringLiteral("Novo"), QStringLiteral("dscdsDados")}));
}

TEST_F(ComandoTest, ExecutarShowsAFailingCommandsErrorInTheMessages)
{
    TfrmCommand c(*gerador, j);
    c.EscolheDataSet(QStringLiteral("cdsDados"));
    c.MemoCommand->setPlainText(QStringLiteral("SELECT * FROM TABELA_QUE_NAO_EXISTE"));
    // sendEvent delivers the key before it returns, so the messages can be read on the next line
    // without an event loop.
    QKeyEvent f9(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
    QApplication::sendEvent(&c, &f9);
    EXPECT_TRUE(c.MemoMensagem->toPlainText().contains(QStringLiteral("TABELA_QUE_NAO_EXISTE"))) << c.MemoMensagem->toPlainText().toStdString();
    EXPECT_EQ(c.pgcMensagens->tabText(0), QStringLiteral("Mensagens"));
    EXPECT_TRUE(j->TemDocumento());   // the designer keeps its document
    // The typed text is in the document although the command failed: running it stores the text,
    // and an error does not put the former one back.
    EXPECT_EQ(j->Documento().DataSet(QStringLiteral("cdsDados"))->Texto(QStringLiteral("CommandText")),
              QStringLiteral("SELECT * FROM TABELA_QUE_NAO_EXISTE"));
}

TEST_F(ComandoTest, AtFilesLoadSqlThenTxtFromTheProgramFolderAndNothingElse)
{
    const QDir pasta(TdmConexao::PastaPrograma());
    // An ASSERT inside this lambda leaves the lambda, not the test. The file is closed, and so
    // fully written, when f goes out of scope.
    auto escreve = [&](const QString& nome, const QByteArray& texto) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    // "consulta" exists with both extensions and different contents, so the text that arrives
    // tells which one was taken: "SELECT 1" means the .sql file won.
    escreve(QStringLiteral("consulta.sql"), "SELECT 1\r\nFROM RDB$DATABASE\r\n");
    escreve(QStringLiteral("consulta.txt"), "SELECT 'txt' FROM RDB$DATABASE");
    escreve(QStringLiteral("outra.txt"), "SELECT 2 FROM RDB$DATABASE");
    TfrmCommand c(*gerador, j);
    const struct {
        const char* digitado;
        // Loaded text has "\n" line ends and a final one. outra.txt holds no line break at all,
        // yet "@outra" gives its line plus "\n". A name without a file, or text without "@", stays
        // as typed.
        const char* resultado;
    } casos[] = {{"@consulta", "SELECT 1\nFROM RDB$DATABASE\n"},
                 {"@outra", "SELECT 2 FROM RDB$DATABASE\n"},
                 {"@nenhuma", "@nenhuma"},
                 {"SELECT 3", "SELECT 3"}};
    for (const auto& k : casos) {
        // Setting the text is enough to trigger the loading; no key or button is involved.
        c.MemoCommand->setPlainText(QString::fromUtf8(k.digitado));
        EXPECT_EQ(c.MemoCommand->toPlainText(), QString::fromUtf8(k.resultado)) << k.digitado;
    }
    // A name that matches no file is left alone silently, unlike the paths below, which bring a
    // message.
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // A path is refused with a message, and the text stays as typed.
    for (const char* recusado : {"@../consulta", "@/etc/passwd", "@sub\\consulta"}) {
        // Cleared for each case, so that a count of 1 means one message for this text and not a
        // sum over the loop.
        dialogs->clear();
        c.MemoCommand->setPlainText(QString::fromUtf8(recusado));
        EXPECT_EQ(c.MemoCommand->toPlainText(), QString::fromUtf8(recusado));
        EXPECT_EQ(dialogs->shown.size(), 1) << recusado;
    }
}

TEST_F(ComandoTest, KeywordsAreColouredAsWholeWordsInAnyCase)
{
    TfrmCommand c(*gerador, j);
    // The size and both ends pin the keyword list, so an entry lost or added by mistake is noticed
    // here.
    EXPECT_EQ(TGeradorCommand::PalavrasChave().size(), 318);
    EXPECT_EQ(TGeradorCommand::PalavrasChave().first(), QStringLiteral("ABS"));
    EXPECT_EQ(TGeradorCommand::PalavrasChave().last(), QStringLiteral("YEARDAY"));
    // FROMAGE begins with FROM and must stay plain, while rdb$db_key must be coloured whole, so
    // "$" and "_" count as parts of a word.
    c.MemoCommand->setPlainText(QStringLiteral("select FROMAGE from T where rdb$db_key = 1"));
    // Lets any colouring still queued in the event loop run before the formats are read.
    QApplication::processEvents();
    QStringList coloridas;
    const QTextBlock b = c.MemoCommand->document()->firstBlock();
    // The colours are read from the block's layout, where a highlighter puts them without altering
    // the document's own character formats.
    for (const QTextLayout::FormatRange& r : b.layout()->formats())
        if (r.format.foreground().color() == QColor(Qt::blue)) coloridas << b.text().mid(r.start, r.length);
    EXPECT_EQ(coloridas, QStringList({QStringLiteral("select"), QStringLiteral("from"), QStringLiteral("where"), QStringLiteral("rdb$db_key")}));
}

TEST_F(ComandoTest, TheArgumentGridWritesTheCodesOfItsListsAndStoresAllOrNothing)
{
    // Row 0 is a parameter ("S") of type 1, shown as "Numérico". Row 1 is a filter ("N") of type
    // 0, shown as "Caracter", tied to field UF of cdsDados.
    parametro(cod, 0, QStringLiteral("CODIGO"), 1, QStringLiteral("S"));
    parametro(cod, 1, QStringLiteral("UF"), 0, QStringLiteral("N"), QString(), QStringLiteral("N"), QString(),
              QStringLiteral("cdsDados"), QStringLiteral("UF"));
    TfrmCommand c(*gerador, j);
    c.pgcComando->setCurrentIndex(1);
    ASSERT_EQ(c.grdArgumentos->rowCount(), 2);
    // item() returns null for a cell that does not exist, so the row count is asserted before cel
    // is used on a row.
    auto cel = [&](int l, int col) { return c.grdArgumentos->item(l, col)->text(); };
    EXPECT_EQ(cel(0, TfrmCommand::colParametro), QStringLiteral("Parâmetro"));
    EXPECT_EQ(cel(0, TfrmCommand::colTipoDado), QStringLiteral("Numérico"));
    EXPECT_EQ(cel(0, TfrmCommand::colRequerido), QStringLiteral("Sim"));
    EXPECT_EQ(cel(1, TfrmCommand::colParametro), QStringLiteral("Filtro"));
    EXPECT_EQ(cel(1, TfrmCommand::colObjeto), QString());   // null shows nothing
    // The drop-down laid over the focused cell.
    c.grdArgumentos->setCurrentCell(1, TfrmCommand::colTipoDado);
    auto* lista = qobject_cast<QComboBox*>(c.grdArgumentos->cellWidget(1, TfrmCommand::colTipoDado));
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->currentText(), QStringLiteral("Caracter"));
    lista->setCurrentIndex(3);
    // A QComboBox emits activated for a user's choice and not for setCurrentIndex, so the signal
    // is sent by hand.
    emit lista->activated(3);
    EXPECT_EQ(cel(1, TfrmCommand::colTipoDado), QStringLiteral("Data"));
    c.EscolheLista(1, TfrmCommand::colObjeto, 1);
    c.EscolheLista(1, TfrmCommand::colRequerido, 0);
    c.EscolheLista(1, TfrmCommand::colRequerido, 1);   // a filter may be optional
    c.EscolheLista(0, TfrmCommand::colRequerido, 1);   // a parameter keeps "Sim"
    EXPECT_EQ(cel(0, TfrmCommand::colRequerido), QStringLiteral("Sim"));
    // Turning the filter into a parameter changes two other cells: "Requerido" goes back to "Sim",
    // although it was just made optional, and the field UF is cleared.
    c.EscolheLista(1, TfrmCommand::colParametro, 1);   // now a parameter: required, no field
    EXPECT_EQ(cel(1, TfrmCommand::colRequerido), QStringLiteral("Sim"));
    EXPECT_EQ(cel(1, TfrmCommand::colCampo), QString());
    // A new argument takes the next ORDEM.
    c.NovoArgumento();
    ASSERT_EQ(c.grdArgumentos->rowCount(), 3);
    // ORDEM 0 and 1 are taken, so the new row gets 2.
    EXPECT_EQ(cel(2, TfrmCommand::colOrdem), QStringLiteral("2"));
    EXPECT_EQ(cel(2, TfrmCommand::colParametro), QStringLiteral("Filtro"));
    c.grdArgumentos->item(2, TfrmCommand::colNome)->setText(QStringLiteral("DATA"));
    c.EscolheLista(2, TfrmCommand::colDataSet, 1);
    // A name longer than its column: nothing of the three rows is stored.
    c.DefineCampo(1, QStringLiteral("NOME"), QString(80, QLatin1Char('X')));
    // The grid now holds a changed UF, a new DATA and a name of 80 characters. The last one fails,
    // and the two checks on the table show that the others were not kept: still 2 rows, and UF
    // still has type 0.
    EXPECT_FALSE(c.Ok());
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Erro ao salvar parâmetros: \n")));
    EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM CATEGORIA_PARAMETROS WHERE GERADOR_COD = ?"), {cod}).toInt(), 2);
    EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT TIPO_DADO FROM CATEGORIA_PARAMETROS WHERE NOME = 'UF'")).toInt(), 0);
    // Mended, all of it goes.
    c.DefineCampo(1, QStringLiteral("NOME"), QStringLiteral("UF"));
    // The same form is used again: a failed save keeps the pending edits, so mending one cell is
    // enough.
    ASSERT_TRUE(c.Ok());
    const auto rows = banco().select(QStringLiteral("SELECT NOME, ORDEM, TIPO_DADO, OBJETO, PARAMETRO, REQUERIDO, CAMPO, DATASET, INTERNO "
                                                    "FROM CATEGORIA_PARAMETROS WHERE GERADOR_COD = ? ORDER BY ORDEM"),
                                     {cod});
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0][5].toString(), QStringLiteral("S"));
    EXPECT_EQ(rows[1][2].toInt(), 3);
    EXPECT_EQ(rows[1][3].toString(), QStringLiteral("1"));
    EXPECT_EQ(rows[1][4].toString(), QStringLiteral("S"));
    EXPECT_EQ(rows[1][5].toString(), QStringLiteral("S"));
    // The cleared field is stored as NULL, not as an empty text.
    EXPECT_TRUE(rows[1][6].isNull());
    EXPECT_EQ(rows[2][0].toString().trimmed(), QStringLiteral("DATA"));
    EXPECT_EQ(rows[2][1].toInt(), 2);
    EXPECT_EQ(rows[2][7].toString().trimmed(), QStringLiteral("cdsDados"));
    EXPECT_EQ(rows[2][8].toString(), QStringLiteral("N"));
    EXPECT_FALSE(c.ArgumentosPendentes());
    // A deleted argument leaves at the next "OK"; cancelling brings rows back.
    c.grdArgumentos->setCurrentCell(0, TfrmCommand::colNome);
    c.ExcluiArgumento();
    EXPECT_EQ(c.grdArgumentos->rowCount(), 2);
    // The deletion had touched the grid alone, so the row can still come back.
    c.CancelaArgumentos();
    EXPECT_EQ(c.grdArgumentos->rowCount(), 3);
    c.grdArgumentos->setCurrentCell(0, TfrmCommand::colNome);
    c.ExcluiArgumento();
    ASSERT_TRUE(c.Ok());
    EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM CATEGORIA_PARAMETROS WHERE GERADOR_COD = ?"), {cod}).toInt(), 2);
}

TEST_F(ComandoTest, ANewDatasetOfAChartBringsFiveInactiveSeries)
{
    guarda(QStringLiteral("Gráfico"), {{QStringLiteral("DBChartDoc"), TDocumentoGerador::NomeJanela(), 4, Amostras::Grafico()}}, 2);
    ASSERT_TRUE(j->AbreDocumento(QStringLiteral("Gráfico")));
    // The number of children before the creation is also the number the first new series will
    // carry.
    const int antes = int(j->Documento().Raiz->Filhos.size());
    TfrmCommand c(*gerador, j);
    criaComo(QStringLiteral("Vendas"), 1);
    c.CriarDataSet();
    const auto& series = j->Documento().Raiz->Filhos;
    ASSERT_EQ(int(series.size()), antes + 5);
    QStringList r;
    // With 2 children before, the new ones are Vendas2 to Vendas6. Each takes the dataset's name
    // as its title and starts with Active False.
    for (int i = antes; i < antes + 5; ++i)
        r << series[i]->Classe + QLatin1Char(' ') + series[i]->Nome + QLatin1Char(' ') + series[i]->Texto(QStringLiteral("Title")) +
                 QLatin1Char(' ') + series[i]->Texto(QStringLiteral("Active"));
    const QString n = QString::number(antes);
    EXPECT_EQ(r, QStringList({QStringLiteral("TLineSeries Vendas%1 Vendas False").arg(antes),
                              QStringLiteral("TFastLineSeries Vendas%1 Vendas False").arg(antes + 1),
                              QStringLiteral("TBarSeries Vendas%1 Vendas False").arg(antes + 2),
                              QStringLiteral("TPieSeries Vendas%1 Vendas False").arg(antes + 3),
                              QStringLiteral("TAreaSeries Vendas%1 Vendas False").arg(antes + 4)}));
    Q_UNUSED(n);
}
