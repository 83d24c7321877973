// Opening and saving generator documents: rows written back as read, an
// existing name keeps its parameters, a new name copies them, a failure
// changes nothing; the save dialog; generator values; statements told by
// their first word.
#include "GeradorFixture.h"

#include "FakeReportGenerator.h"
#include "UBaseSQL.h"
#include "UPrincipal.h"
#include "USalvar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

// guarda stores a sample and returns its code. AbreDocumento then parses the stored texts into
// components, and GravaDocumento turns those components into rows again. Nothing is edited in
// between, so a difference in the rows comes from the reading or the writing.
TEST_F(GeradorTest, ADocumentOpenedAndSavedUnderItsNameKeepsEveryRowAsStored)
{
    const auto amostra = Amostras::LinhasRelatorio(QStringLiteral("SELECT COD, NOME, UF, VALOR FROM X WHERE NOME = 'a'"));
    const qint64 cod = guarda(QStringLiteral("Lista"), amostra);
    ASSERT_TRUE(gerador->Janela()->AbreDocumento(QStringLiteral("Lista")));
    EXPECT_EQ(gerador->CodigoDocumento, cod);
    EXPECT_EQ(gerador->Categoria.Nome, QStringLiteral("Comprovante"));
    ASSERT_TRUE(gerador->GravaDocumento(opcoes(QStringLiteral("Lista"))));
    EXPECT_EQ(linhas(cod), esperadas(amostra));
    // One header row means the save found the existing name and updated it; an insert under the
    // same name would leave two.
    EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM GERADOR")).toInt(), 1);
    const auto h = banco().select(QStringLiteral("SELECT OBS, CATEGORIA_COD, FORMATO_EXPORT, DECIMAL_FLOAT, PREVIEW, TIPO, "
                                                 "CLASSIFICACAO FROM GERADOR WHERE COD = ?"),
                                  {cod})[0];
    EXPECT_EQ(h[0].toString(), QStringLiteral("comentário"));
    // The document was opened as Comprovante and is stored as Transporte: the category written
    // follows the save options, not the one held since opening.
    EXPECT_EQ(h[1].toLongLong(), categoria(QStringLiteral("Transporte")));
    EXPECT_EQ(h[2].toString(), QStringLiteral("T"));
    EXPECT_EQ(h[3].toString(), QStringLiteral("N"));
    EXPECT_EQ(h[4].toString(), QStringLiteral("S"));
    EXPECT_EQ(h[5].toInt(), 1);

    // A chart too.
    const QVector<TLinhaGeradorDoc> grafico = {
        {QStringLiteral("sqlDados"), TDocumentoGerador::NomeJanela(), 0, Amostras::SqlDataSet(QStringLiteral("Dados"), QStringLiteral("SELECT 1 FROM RDB$DATABASE"))},
        {QStringLiteral("DBChartDoc"), TDocumentoGerador::NomeJanela(), 4, Amostras::Grafico()}};
    // The last argument stores the header with TIPO 2, which opening has to bring back in
    // TipoDocumento. The chart then goes through the same open and save calls as the report.
    const qint64 g = guarda(QStringLiteral("Gráfico"), grafico, 2);
    ASSERT_TRUE(gerador->Janela()->AbreDocumento(QStringLiteral("Gráfico")));
    EXPECT_EQ(gerador->TipoDocumento, 2);
    ASSERT_TRUE(gerador->GravaDocumento(opcoes(QStringLiteral("Gráfico"))));
    EXPECT_EQ(linhas(g), esperadas(grafico));
}

// The second argument of opcoes names the base document. It matters when the name is new:
// parameters and export columns are then copied from that code. Under an existing name the
// component rows are replaced and the parameters stay as they are.
TEST_F(GeradorTest, AnExistingNameKeepsItsParametersAndANewNameCopiesThemWithTheLayout)
{
    const auto amostra = Amostras::LinhasRelatorio(QStringLiteral("SELECT * FROM X"));
    const qint64 cod = guarda(QStringLiteral("Lista"), amostra);
    // After the code come order, name, data type, required flag and value. The copy is read back
    // below as CODIGO, S, 7, 1, so these arguments and that expectation must change together.
    parametro(cod, 1, QStringLiteral("CODIGO"), 1, QStringLiteral("S"), QStringLiteral("7"));
    parametro(cod, 2, QStringLiteral("NOME"), 0);
    banco().execute(QStringLiteral("INSERT INTO GERADOR_EXPORT (GERADOR_COD, DATASET, ORDEM, CAMPO, LABEL_CAMPO, TAMANHO, "
                                   "FORMATO, ALINHAMENTO, CARACTER_TERM) VALUES (?, 'cdsDados', 0, 'COD', 'Código', 7, "
                                   "'0.00', 4, '0')"),
                    {cod});
    ASSERT_TRUE(gerador->Janela()->AbreDocumento(QStringLiteral("Lista")));
    // The design drops a control.
    auto& ctrls = gerador->Janela()->Documento().Controles;
    // The control leaves the open document alone; its row stays in the database until the save.
    ctrls.erase(ctrls.begin() + 1);
    ASSERT_TRUE(gerador->GravaDocumento(opcoes(QStringLiteral("Lista"), cod)));
    // A save that merely updated and added rows would leave the dropped control behind, so the
    // stored set has to shrink with the design.
    EXPECT_EQ(linhas(cod).size(), amostra.size() - 1);
    EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM CATEGORIA_PARAMETROS WHERE GERADOR_COD = ?"), {cod}).toInt(), 2);

    // A step of 0 reads the generator without moving it, so the check for antes + 1 below shows
    // that exactly one code was drawn for the new document.
    const qint64 antes = banco().selectValue(QStringLiteral("SELECT GEN_ID(GEN_GERADOR, 0) FROM RDB$DATABASE")).toLongLong();
    ASSERT_TRUE(gerador->GravaDocumento(opcoes(QStringLiteral("Cópia"), cod)));
    const qint64 novo = banco().selectValue(QStringLiteral("SELECT COD FROM GERADOR WHERE NOME = 'Cópia'")).toLongLong();
    EXPECT_EQ(novo, antes + 1);
    // After a save under a new name the copy is the engine's current document, in both code and
    // name.
    EXPECT_EQ(gerador->CodigoDocumento, novo);
    EXPECT_EQ(gerador->NomeDocumento, QStringLiteral("Cópia"));
    // Both sets were written from the same open design, which already lacks the dropped control,
    // so the copy also has one row less than the sample.
    EXPECT_EQ(linhas(novo), linhas(cod));
    const auto p = banco().select(QStringLiteral("SELECT NOME, REQUERIDO, VALOR, TIPO_DADO FROM CATEGORIA_PARAMETROS "
                                                 "WHERE GERADOR_COD = ? ORDER BY ORDEM"),
                                  {novo});
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0], (QVariantList{QStringLiteral("CODIGO"), QStringLiteral("S"), QStringLiteral("7"), 1}));
    EXPECT_EQ(p[1][0].toString(), QStringLiteral("NOME"));
    const auto e = banco().select(QStringLiteral("SELECT CAMPO, LABEL_CAMPO, TAMANHO, FORMATO, ALINHAMENTO, CARACTER_TERM, "
                                                 "DATASET FROM GERADOR_EXPORT WHERE GERADOR_COD = ?"),
                                  {novo});
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e[0][1].toString(), QStringLiteral("Código"));
    EXPECT_EQ(e[0][4].toInt(), 4);
    // The source row holds '0' in CARACTER_TERM and the copy holds null: this column is left out
    // of the copy, while label, alignment and dataset are carried over.
    EXPECT_TRUE(e[0][5].isNull());
    EXPECT_EQ(e[0][6].toString(), QStringLiteral("cdsDados"));

    // A brand-new document copies nothing.
    gerador->Janela()->FechaDocumento();
    // Base 0 stands for no base document. The close before it matters too: the design of Cópia
    // would otherwise still be open and be saved as Vazio.
    ASSERT_TRUE(gerador->GravaDocumento(opcoes(QStringLiteral("Vazio"), 0)));
    EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM CATEGORIA_PARAMETROS WHERE GERADOR_COD = ?"),
                                  {gerador->CodigoDocumento}).toInt(), 0);
}

// Header, component rows and copied parameters have to stand or fall together. The error is placed
// at the end of the component rows, so that earlier writes exist by then and must be undone.
TEST_F(GeradorTest, AFailureAtTheLastComponentRowChangesNothing)
{
    const auto amostra = Amostras::LinhasRelatorio(QStringLiteral("SELECT * FROM X"));
    const qint64 cod = guarda(QStringLiteral("Lista"), amostra);
    parametro(cod, 1, QStringLiteral("CODIGO"));
    ASSERT_TRUE(gerador->Janela()->AbreDocumento(QStringLiteral("Lista")));
    // The last row written is the last dataset: a name longer than the
    // column holds makes the database refuse it.
    gerador->Janela()->Documento().DataSets.back()->Nome = QString(150, QLatin1Char('d'));
    // The overlong name exists only in memory, so this reads the rows as they were stored and
    // serves as the reference for both attempts.
    const auto antes = linhas(cod);
    const qint64 gerados = banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM GERADOR")).toInt();
    // Lista takes the path of an existing document and Nova that of a new one. The first failure
    // must leave the engine as it was, or the second attempt would not start from the same state.
    for (const QString& nome : {QStringLiteral("Lista"), QStringLiteral("Nova")}) {
        SCOPED_TRACE(nome.toStdString());
        dialogs->clear();
        EXPECT_FALSE(gerador->GravaDocumento(opcoes(nome, cod)));
        ASSERT_EQ(dialogs->shown.size(), 1);
        EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Erro"));
        EXPECT_EQ(dialogs->shown[0].icon, TMsgIcon::Error);
        EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Erro ao salvar documento.\n"))) << dialogs->lastText().toStdString();
        EXPECT_EQ(linhas(cod), antes);
        // For Nova, a header left behind would raise this count by one.
        EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM GERADOR")).toInt(), gerados);
        // The stored comment is obs, while the options carry another one, seen as comentário in
        // the first test. A header update that survived the failure would show here.
        EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT OBS FROM GERADOR WHERE COD = ?"), {cod}).toString(), QStringLiteral("obs"));
        // The count spans the whole table: the one parameter belongs to Lista, and a copy left by
        // the attempt at Nova would make it two.
        EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM CATEGORIA_PARAMETROS")).toInt(), 1);
        // The engine must not move on to a code drawn for Nova, since no such document exists
        // after the failure.
        EXPECT_EQ(gerador->CodigoDocumento, cod);
    }
}

TEST_F(GeradorTest, AnEmptyDocumentIsSavedWithItsRoot)
{
    struct Caso {
        int tipo;
        const char* raiz;
        const char* classe;
    };
    for (const Caso& c : {Caso{1, "qrpReport", "TQuickRep"}, Caso{2, "DBChartDoc", "TDBChart"}}) {
        SCOPED_TRACE(c.raiz);
        gerador->Janela()->FechaDocumento();
        // With no document open, the type decides which root GravaDocumento creates: 1 gives
        // qrpReport of class TQuickRep, 2 gives DBChartDoc of class TDBChart.
        gerador->TipoDocumento = c.tipo;
        ASSERT_TRUE(gerador->GravaDocumento(opcoes(QString::fromLatin1(c.raiz))));
        const auto l = banco().select(QStringLiteral("SELECT NOME, PARENT, ORDEM, VALOR FROM GERADORDOC WHERE GERADORCOD = ?"),
                                      {gerador->CodigoDocumento});
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0][0].toString(), QString::fromLatin1(c.raiz));
        EXPECT_EQ(l[0][1].toString(), QStringLiteral("frmPrincipalGerador"));
        EXPECT_EQ(l[0][2].toInt(), 4);
        // The text is parsed instead of compared, which fixes the class of the root but leaves its
        // default properties free to change.
        EXPECT_EQ(TextoGerador::Le(l[0][3].toString())->Classe, QString::fromLatin1(c.classe));
        EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT TIPO FROM GERADOR WHERE COD = ?"), {gerador->CodigoDocumento}).toInt(), c.tipo);
    }
}

// The three cases fail at different depths: no header with that name, a header without component
// rows, and rows whose text cannot be parsed.
TEST_F(GeradorTest, OpeningRefusesUnknownNamesEmptyDocumentsAndUnreadableComponents)
{
    guarda(QStringLiteral("Sem linhas"), {});
    auto quebrada = Amostras::LinhasRelatorio(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    // A single row among valid ones gets an unregistered class, so one unreadable component is
    // enough to refuse the whole document.
    quebrada[7].Valor = QStringLiteral("object Botao: TButton\r\nend\r\n");
    guarda(QStringLiteral("Quebrada"), quebrada);
    struct Caso {
        const char* nome;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"lista", "Nome do Relatorio foi alterado [lista]"},
                          Caso{"Sem linhas", "Nenhuma configuração do relatório selecionado foi encontrada."},
                          Caso{"Quebrada", "Classe não registrada: TButton"}}) {
        SCOPED_TRACE(c.nome);
        dialogs->clear();
        EXPECT_FALSE(gerador->Janela()->AbreDocumento(QString::fromUtf8(c.nome)));
        ASSERT_EQ(dialogs->shown.size(), 1);
        EXPECT_TRUE(dialogs->lastText().contains(QString::fromUtf8(c.mensagem))) << dialogs->lastText().toStdString();
        EXPECT_EQ(dialogs->shown[0].caption, TGenerator::Titulo());
        // A refused opening must not leave a partly loaded document, because a later save could
        // write it as if it were complete.
        EXPECT_FALSE(gerador->Janela()->TemDocumento());
    }
}

TEST_F(GeradorTest, TheSaveDialogOffersTheOpenDocumentAndCancelSavesNothing)
{
    const qint64 cod = guarda(QStringLiteral("Lista"), Amostras::LinhasRelatorio(QStringLiteral("SELECT 1 FROM RDB$DATABASE")), 1,
                              QStringLiteral("Comprovante"), QStringLiteral("S"));
    parametro(cod, 1, QStringLiteral("CODIGO"));
    ASSERT_TRUE(gerador->Janela()->AbreDocumento(QStringLiteral("Lista")));
    QString titulo, comentario;
    bool previewMarcado = false;
    // SalvaDocumento blocks while its modal dialog is open, so the answers are queued beforehand
    // and run inside the dialog's event loop. What the dialog showed is copied to locals for
    // checking after the call returns.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TfrmSalvar*>(QApplication::activeModalWidget());
        if (!d) return;
        titulo = d->windowTitle();
        comentario = d->mmComentario->toPlainText();
        previewMarcado = d->chkPreview->isChecked();
        // The typed name is not stored yet, so OK creates a copy instead of overwriting Lista.
        d->cbNome->setEditText(QStringLiteral("Lista 2"));
        d->cbCategoria->setCurrentText(QStringLiteral("Atestado"));
        d->btnOk->click();
    });
    ASSERT_TRUE(gerador->SalvaDocumento());
    EXPECT_EQ(titulo, QStringLiteral("Informe um nome para o relatório"));
    EXPECT_EQ(comentario, QStringLiteral("obs"));
    EXPECT_TRUE(previewMarcado);
    const auto h = banco().select(QStringLiteral("SELECT COD, CATEGORIA_COD, PREVIEW, OBS FROM GERADOR WHERE NOME = 'Lista 2'"));
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0][1].toLongLong(), categoria(QStringLiteral("Atestado")));
    EXPECT_EQ(h[0][2].toString(), QStringLiteral("S"));
    // The dialog opened with the comment obs, yet the row under the new name has none, while the
    // preview mark is kept.
    EXPECT_TRUE(h[0][3].toString().isEmpty());
    // The test passes no base code here. SalvaDocumento itself takes the open document as base, so
    // its one parameter reaches the copy.
    EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM CATEGORIA_PARAMETROS WHERE GERADOR_COD = ?"),
                                  {h[0][0]}).toInt(), 1);

    // The type alone switches the dialog to its chart form; the design in memory is still the
    // report.
    gerador->TipoDocumento = 2;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TfrmSalvar*>(QApplication::activeModalWidget());
        if (!d) return;
        titulo = d->windowTitle();
        // The flag is reused: here it tells whether export or decimal is enabled, and the check
        // below expects neither for a chart.
        previewMarcado = d->cbExportar->isEnabled() || d->chkDecimal->isEnabled();
        d->cbNome->setEditText(QStringLiteral("Outro"));
        d->btnCancelar->click();
    });
    EXPECT_FALSE(gerador->SalvaDocumento());
    EXPECT_EQ(titulo, QStringLiteral("Informe um nome para o gráfico"));
    EXPECT_FALSE(previewMarcado);
    EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM GERADOR WHERE NOME = 'Outro'")).toInt(), 0);
}

TEST_F(GeradorTest, GeneratorValuesAreDrawnOnlyWhenAskedAndStatementsAreToldByTheirFirstWord)
{
    // Without drawing, the call returns the value that the next draw will give. If the generator
    // stands at 40, both peeks return 41, the draw returns 41 as well, and the last peek returns
    // 42.
    const qint64 proximo = gerador->ValorGenerator(QStringLiteral("GEN_GERADORDOC"), false);
    EXPECT_EQ(gerador->ValorGenerator(QStringLiteral("GEN_GERADORDOC"), false), proximo);
    EXPECT_EQ(gerador->ValorGenerator(QStringLiteral("GEN_GERADORDOC"), true), proximo);
    EXPECT_EQ(gerador->ValorGenerator(QStringLiteral("GEN_GERADORDOC"), false), proximo + 1);
    // A generator name is an identifier in the SQL and cannot be bound as a value, so text that is
    // not a plain name must end in DbError.
    EXPECT_THROW(gerador->ValorGenerator(QStringLiteral("GEN_X; DROP"), true), DbError);

    struct Caso {
        const char* sql;
        bool escreve;
    };
    // UPDATED_AT and INSERTED contain the names of writing commands but do not come first, so that
    // statement only reads. Leading blanks, a comment and lower case must not hide the first word.
    // EXECUTE BLOCK counts as writing; WITH and an opening parenthesis lead to a query here.
    for (const Caso& c : {Caso{"SELECT UPDATED_AT, INSERTED FROM T", false}, Caso{"  update T set A = 1", true},
                          Caso{"INSERT INTO T VALUES (1)", true}, Caso{"/* x */ DELETE FROM T", true},
                          Caso{"EXECUTE BLOCK AS BEGIN END", true}, Caso{"WITH A AS (SELECT 1 FROM R) SELECT * FROM A", false},
                          Caso{"(SELECT 1 FROM RDB$DATABASE)", false}}) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(TBaseSQL::Escreve(QString::fromLatin1(c.sql)), c.escreve);
    }
}

TEST_F(GeradorTest, AStoredDatasetUsesTheConnectionItNames)
{
    const QString semNome = Amostras::SqlDataSet(QStringLiteral("A"), QStringLiteral("SELECT 1"));
    // The connections are compared by address. A dataset that names none gets the main connection,
    // the same one that SQLConexao selects by name.
    EXPECT_EQ(gerador->Janela()->ConexaoDoDataSet(semNome), &dmConexao->SQLConexao);
    EXPECT_EQ(gerador->Janela()->ConexaoDoDataSet(Amostras::SqlDataSet(QStringLiteral("A"), QStringLiteral("SELECT 1"), QStringLiteral("SQLConnLog"))),
              &dmConexao->SQLConnLog);
    EXPECT_EQ(gerador->Janela()->ConexaoDoDataSet(Amostras::SqlDataSet(QStringLiteral("A"), QStringLiteral("SELECT 1"), QStringLiteral("SQLConexao"))),
              &dmConexao->SQLConexao);
    // An unknown name gives null instead of falling back to the main connection, so a statement is
    // not run against a database the dataset did not ask for.
    EXPECT_EQ(gerador->Janela()->ConexaoDoDataSet(Amostras::SqlDataSet(QStringLiteral("A"), QStringLiteral("SELECT 1"), QStringLiteral("SQLOutra"))),
              nullptr);
}

TEST_F(GeradorTest, TheEngineIsMadeAfterTheLoginAndLeavesARecorderInPlace)
{
    // The two hooks are function objects that can be empty, and calling an empty one would throw,
    // so the test stops here if either is not set.
    ASSERT_TRUE(ServicosPrincipal.CriaGerador && ServicosPrincipal.LiberaGerador);
    ServicosPrincipal.CriaGerador(banco());
    auto* real = dynamic_cast<TGenerator*>(ReportGenerator());
    ASSERT_TRUE(real);
    EXPECT_EQ(&real->SQLConnection(), &banco());
    ServicosPrincipal.LiberaGerador();
    // The cast tells the real engine from whatever else ReportGenerator returns, so this holds
    // whether the place is empty or taken by another kind of generator.
    EXPECT_FALSE(dynamic_cast<TGenerator*>(ReportGenerator()));
    {
        // The fake is in place from its construction on. CriaGerador must not replace a generator
        // it finds there, and LiberaGerador must not remove one that CriaGerador did not make. The
        // inner scope destroys the fake before the fixture is torn down.
        FakeReportGenerator fake;
        ServicosPrincipal.CriaGerador(banco());
        EXPECT_EQ(ReportGenerator(), &fake);
        ServicosPrincipal.LiberaGerador();
        EXPECT_EQ(ReportGenerator(), &fake);
    }
}
