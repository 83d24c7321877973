// Printing through the engine: the document bound to a screen's control with
// the values the screen hands over, missing parameter names, attachments,
// bindings, the popup of documents, datasets that write, connections, the
// printer's refusal, choosing a document, and charts.
#include "GeradorFixture.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "URelat.h"

#include <QApplication>
#include <QChart>
#include <QBarCategoryAxis>
#include <QChartView>
#include <QBarSeries>
#include <QBarSet>
#include <QLineSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <chrono>
#include <thread>

namespace {

// Prints stored sample documents through TGenerator and checks what reached the output, which
// messages appeared and what the engine still holds afterwards. A test stores a document with
// relatorio or guarda, may bind it to a control with liga, and calls Imprimir; saida then holds
// the result in separate lists for direct prints, previews and prints from the chart viewer. Modal
// windows block the calling test, so the answer to one is queued on a timer before the call that
// opens it. The tests share the TESTE_DADOS rows made in SetUp, and their expected counts and
// totals follow from those rows.
class ImpressaoTest : public GeradorTest {
protected:
    void SetUp() override
    {
        GeradorTest::SetUp();
        banco().execute(QStringLiteral("CREATE TABLE TESTE_DADOS (COD INTEGER, NOME VARCHAR(40), UF CHAR(2), "
                                       "VALOR NUMERIC(15,2), DATA DATE)"));
        // The tests lean on these values. The codes jump from 3 to 8, so a range condition can
        // pick DIEGO alone; SP occurs twice, so grouping by UF gives three rows; and 2345.5 has to
        // print as 2.345,50, which shows both separators.
        const QVariantList linhas[] = {{1, QStringLiteral("ANA"), QStringLiteral("SP"), 10.5, QDate(2024, 1, 5)},
                                       {2, QStringLiteral("BRUNO"), QStringLiteral("SP"), 2345.5, QDate(2024, 2, 6)},
                                       {3, QStringLiteral("CARLA"), QStringLiteral("MG"), 7, QDate(2024, 3, 7)},
                                       {8, QStringLiteral("DIEGO"), QStringLiteral("RJ"), 1, QDate(2024, 4, 8)}};
        for (const QVariantList& l : linhas)
            banco().execute(QStringLiteral("INSERT INTO TESTE_DADOS (COD, NOME, UF, VALOR, DATA) VALUES (?, ?, ?, ?, ?)"), l);
    }
    // A report over TESTE_DADOS with the given command; its code.
    qint64 relatorio(const QString& nome, const QString& comando, const QString& preview = QStringLiteral("N"),
                     const QString& interno = QStringLiteral("Comprovante"))
    {
        return guarda(nome, Amostras::LinhasRelatorio(comando), 1, interno, preview);
    }
    void liga(const QString& tela, const QString& controle, const QString& nome)
    {
        // This is a plain insert, so a test that binds the same control again clears the table
        // first.
        banco().execute(QStringLiteral("INSERT INTO GERADORCONFIGURACAO (TELA, CONTROLE, NOME) VALUES (?, ?, ?)"),
                        {tela, controle, nome});
    }
    QString texto(const TReportDocumentPtr& d)
    {
        QString t;
        // The form feed after each page keeps the last word of one page from joining the first
        // word of the next.
        for (int p = 0; p < d->pageCount(); ++p) t += d->pageText(p) + QLatin1Char('\f');
        return t;
    }
    QString impresso(int i = -1)
    {
        // A negative index means the latest print. With nothing printed the result is an empty
        // string, on which a check that some text is absent would pass, so tests check the number
        // of prints first.
        if (saida.printedDefault.empty()) return QString();
        return texto(saida.printedDefault[i < 0 ? saida.printedDefault.size() - 1 : i]);
    }
    RecordingReportOutput saida;
};

// A printer that refuses every document.
class ImpressoraRecusa : public IReportOutput {
public:
    // setBackend hands back the output in use until now, and the destructor puts it back. Create
    // it as a local in a test, so it is gone before the fixture's own output.
    ImpressoraRecusa() : m_anterior(TReportOutput::setBackend(this)) {}
    ~ImpressoraRecusa() override { TReportOutput::setBackend(m_anterior); }
    void preview(TReportDocumentPtr, QWidget*) override {}
    bool print(TReportDocumentPtr, QWidget*) override { return false; }
    bool printDefault(TReportDocumentPtr) override
    {
        // The count lets a test tell one refused attempt from a print that was not tried at all or
        // was tried again.
        ++tentativas;
        return false;
    }
    int tentativas = 0;

private:
    IReportOutput* m_anterior;
};

// Picks the document of that name in the selection window when it shows.
void escolheNoRelat(const QString& nome, bool* visto = nullptr)
{
    // The zero timer fires once the event loop runs, which is inside the modal window opened by
    // the next call, so this function must be called before that call. It fires a single time and
    // does nothing if another kind of window is in front. visto is kept as a pointer and has to
    // outlive the window.
    QTimer::singleShot(0, [nome, visto] {
        auto* d = qobject_cast<TfrmRelat*>(QApplication::activeModalWidget());
        if (!d) return;
        if (visto) *visto = true;
        // The search goes through the whole tree and takes the first exact match, so the name of a
        // category is found as well as that of a document.
        const auto nos = d->tvDocumentos->findItems(nome, Qt::MatchExactly | Qt::MatchRecursive);
        // Closing the window when the name is missing lets the blocked call return, and the test
        // then fails on its own checks and does not hang.
        if (nos.isEmpty()) {
            d->btnFechar->click();
            return;
        }
        d->tvDocumentos->setCurrentItem(nos.first());
        d->btnOk->click();
    });
}

} // namespace

TEST_F(ImpressaoTest, TheDocumentBoundToAControlPrintsWithTheValueHandedOverAndNoForm)
{
    // With CODIGO = 2 the condition reads COD = 2 OR COD > 7, which selects BRUNO and DIEGO. The
    // single value handed over must fill both uses of the parameter. Ordering by UF puts DIEGO
    // (RJ) before BRUNO (SP), the reverse of their codes, so the order check cannot pass by
    // accident.
    const qint64 cod = relatorio(QStringLiteral("Recibo"),
                                 QStringLiteral("SELECT COD, NOME, UF, VALOR FROM TESTE_DADOS WHERE COD = :CODIGO OR COD > :CODIGO + 5 ORDER BY UF, COD"));
    // The parameter is required, so a value that did not arrive would call for the form, and the
    // fixture fails the test when that opens.
    parametro(cod, 1, QStringLiteral("CODIGO"), 1, QStringLiteral("S"));
    // The default document has no condition and would list four people. That ANA and CARLA are
    // absent from the print shows that the binding wins over the default.
    relatorio(QStringLiteral("Padrão"), QStringLiteral("SELECT COD, NOME, UF, VALOR FROM TESTE_DADOS"));
    liga(QStringLiteral("TfrmTela"), QStringLiteral("btnImprime"), QStringLiteral("Recibo"));
    // The last two arguments are parallel lists: each name takes the value at the same position,
    // here CODIGO with 2.
    gerador->Imprimir(QStringLiteral("TfrmTela"), QStringLiteral("btnImprime"), QStringLiteral("Padrão"),
                      {QStringLiteral("CODIGO")}, {2});
    ASSERT_EQ(saida.printedDefault.size(), 1u);
    EXPECT_TRUE(saida.previewed.empty());
    const QString t = impresso();
    EXPECT_TRUE(t.contains(QStringLiteral("Lista de pacientes"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("BRUNO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("2.345,50"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Total: 2"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("DIEGO")));
    EXPECT_FALSE(t.contains(QStringLiteral("ANA")));
    EXPECT_FALSE(t.contains(QStringLiteral("CARLA")));
    EXPECT_LT(t.indexOf(QStringLiteral("DIEGO")), t.indexOf(QStringLiteral("BRUNO")));   // ordered by UF
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // The print closed the document and its parameters.
    EXPECT_TRUE(gerador->GetNomeDocumento().isEmpty());
    EXPECT_EQ(gerador->Parametros.Count(), 0);

    // A control without a binding prints the default document; a document
    // kept for the preview is previewed.
    banco().execute(QStringLiteral("UPDATE GERADOR SET PREVIEW = 'S' WHERE NOME = 'Padrão'"));
    gerador->Imprimir(QStringLiteral("TfrmTela"), QStringLiteral("btnOutro"), QStringLiteral("Padrão"), {}, {});
    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_TRUE(texto(saida.previewed[0]).contains(QStringLiteral("CARLA")));
}

TEST_F(ImpressaoTest, AParameterNameTheDocumentLacksIsReportedAndNothingPrints)
{
    const qint64 cod = relatorio(QStringLiteral("Recibo"), QStringLiteral("SELECT * FROM TESTE_DADOS WHERE COD = :CODIGO"));
    parametro(cod, 1, QStringLiteral("CODIGO"));
    liga(QStringLiteral("TfrmTela"), QStringLiteral("btnImprime"), QStringLiteral("Recibo"));
    // Only the first of the three names exists in the document. One unknown name is enough to stop
    // the print, and the message lists the missing ones in the order they were handed over.
    gerador->Imprimir(QStringLiteral("TfrmTela"), QStringLiteral("btnImprime"), QString(),
                      {QStringLiteral("CODIGO"), QStringLiteral("PACIENTE"), QStringLiteral("UNIDADE")}, {1, 2, 3});
    EXPECT_TRUE(saida.printedDefault.empty());
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Não foram encontrados os seguintes parâmetros para impressão do documento (Recibo).\n\n"
                             " - PACIENTE\n - UNIDADE\n\nVerifique as configurações dos argumentos no modelo de impressão."));
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Aviso"));
    // A refused print also has to close the document, or its name would still be held when the
    // next print starts.
    EXPECT_TRUE(gerador->GetNomeDocumento().isEmpty());

    // An unknown document: the opener's message.
    dialogs->clear();
    gerador->Imprimir(QStringLiteral("TfrmTela"), QStringLiteral("btnNada"), QStringLiteral("Sumido"), {}, {});
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome do Relatorio foi alterado [Sumido]"));
    EXPECT_TRUE(saida.printedDefault.empty());
}

TEST_F(ImpressaoTest, AttachmentsFollowWithTheSameValues)
{
    const qint64 a = relatorio(QStringLiteral("Principal"), QStringLiteral("SELECT * FROM TESTE_DADOS WHERE COD = :CODIGO"));
    // The attachment looks for CODIGO + 1. With the value 1 the main document prints ANA and the
    // attachment BRUNO, which shows that both received the same value and that each ran its own
    // command.
    const qint64 b = relatorio(QStringLiteral("Anexo"), QStringLiteral("SELECT * FROM TESTE_DADOS WHERE COD = :CODIGO + 1"));
    parametro(a, 1, QStringLiteral("CODIGO"));
    parametro(b, 1, QStringLiteral("CODIGO"));
    // The insert gives no COD, so the next statement finds the attachment's code through the
    // document that owns it.
    banco().execute(QStringLiteral("INSERT INTO GERADOR_ANEXO (GERADOR_COD) VALUES (?)"), {a});
    banco().execute(QStringLiteral("INSERT INTO GERADOR_ANEXO_ITEM (GERADOR_ANEXO_COD, GERADOR_COD) "
                                   "SELECT COD, ? FROM GERADOR_ANEXO WHERE GERADOR_COD = ?"),
                    {b, a});
    gerador->Imprimir(QStringLiteral("TfrmTela"), QStringLiteral("btn"), QStringLiteral("Principal"), {QStringLiteral("CODIGO")}, {1});
    ASSERT_EQ(saida.printedDefault.size(), 2u);
    EXPECT_TRUE(impresso(0).contains(QStringLiteral("ANA")));
    EXPECT_FALSE(impresso(0).contains(QStringLiteral("BRUNO")));
    EXPECT_TRUE(impresso(1).contains(QStringLiteral("BRUNO")));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // Nothing of them lingers for the next document.
    EXPECT_EQ(gerador->Parametros.Count(), 0);
    relatorio(QStringLiteral("Sem parâmetros"), QStringLiteral("SELECT * FROM TESTE_DADOS"));
    // This document declares no parameters. If CODIGO had stayed behind from the previous print,
    // the name would be accepted and a third document printed; instead it is reported and the
    // count stays at two.
    gerador->Imprimir(QStringLiteral("TfrmTela"), QStringLiteral("btn"), QStringLiteral("Sem parâmetros"), {QStringLiteral("CODIGO")}, {1});
    EXPECT_EQ(saida.printedDefault.size(), 2u);
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral(" - CODIGO")));
}

// Another workstation writes the same control's model at once (its
// transaction still open while this one writes): the row it commits stands
// in the way once, this workstation's choice replaces it, one row stays and
// no engine text is shown. Without and with a row already stored.
TEST_F(ImpressaoTest, TwoWorkstationsConfiguringOneControlAtOnceKeepOneRowWithoutEngineText)
{
    relatorio(QStringLiteral("Recibo A"), QStringLiteral("SELECT * FROM TESTE_DADOS"));
    relatorio(QStringLiteral("Recibo B"), QStringLiteral("SELECT * FROM TESTE_DADOS"));
    for (const bool existe : {false, true}) {
        SCOPED_TRACE(existe ? "row stored" : "no row");
        banco().execute(QStringLiteral("DELETE FROM GERADORCONFIGURACAO"));
        // The stored name differs from both competing choices, so the final Recibo B cannot be a
        // leftover of this row.
        if (existe) liga(QStringLiteral("TfrmTela"), QStringLiteral("btnImprime"), QStringLiteral("Guia"));
        // The second workstation needs a connection of its own: only a separate transaction can
        // hold the row against the engine's write.
        DbConnection outra;
        outra.open(banco().params());
        // The connection number keeps the other workstation's own UPDATE OR INSERT out of the
        // count below, leaving the one that this workstation runs.
        const QVariant idOutra = outra.selectValue(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
        auto tr = outra.startTransaction();
        tr->execute(QStringLiteral("UPDATE OR INSERT INTO GERADORCONFIGURACAO (TELA, CONTROLE, NOME) "
                                   "VALUES ('TfrmTela', 'btnImprime', 'Recibo A') MATCHING (TELA, CONTROLE)"));
        // The other workstation commits once this one waits on the row.
        std::thread estacao([&] {
            DbConnection monitor;
            monitor.open(banco().params());
            // With 5 ms between tries the wait lasts about 20 seconds plus the time of the
            // queries. After that the thread commits anyway, so a write that is not seen waiting
            // cannot block the test forever.
            for (int i = 0; i < 4000; ++i) {
                // The state filter keeps to statements that are running or stalled. The monitor's
                // own query starts with SELECT and so does not count itself.
                const int esperando = monitor
                                          .selectValue(QStringLiteral(
                                                           "SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$STATE > 0 "
                                                           "AND MON$ATTACHMENT_ID <> ? AND MON$SQL_TEXT STARTING WITH 'UPDATE OR INSERT'"),
                                                       {idOutra})
                                          .toInt();
                if (esperando > 0) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            tr->commit();
        });
        dialogs->clear();
        escolheNoRelat(QStringLiteral("Recibo B"));
        // An exception leaving this block would destroy a thread that was not joined, which ends
        // the whole process. It is caught and recorded as a failure that does not stop the test,
        // so the join below is reached.
        try {
            gerador->ConfiguraModelo(QStringLiteral("TfrmTela"), QStringLiteral("btnImprime"), QStringLiteral("comprovante"));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "engine text reached the user: " << e.what();
        }
        // The thread uses tr, idOutra and the fixture by reference, so it must end before this
        // pass of the loop does. Joining first also means the other commit is finished when the
        // row is read.
        estacao.join();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Novo modelo configurado para impressão: \nRecibo B"))
            << dialogs->texts().join(QStringLiteral("|")).toStdString();
        // Exactly one row is expected, holding this workstation's choice and not the Recibo A that
        // the other one committed.
        EXPECT_EQ(banco().select(QStringLiteral("SELECT NOME FROM GERADORCONFIGURACAO WHERE TELA = 'TfrmTela' AND CONTROLE = 'btnImprime'")),
                  (QVector<QVariantList>{{QStringLiteral("Recibo B")}}));
    }
}

TEST_F(ImpressaoTest, ConfiguringTheModelTwiceLeavesOneBindingAndThePopupListsTheCategory)
{
    relatorio(QStringLiteral("Recibo A"), QStringLiteral("SELECT * FROM TESTE_DADOS"));
    relatorio(QStringLiteral("Recibo B"), QStringLiteral("SELECT * FROM TESTE_DADOS"));
    // Guia belongs to another category, so its absence from the popup below shows that the list is
    // filtered.
    relatorio(QStringLiteral("Guia"), QStringLiteral("SELECT * FROM TESTE_DADOS"), QStringLiteral("N"), QStringLiteral("Transporte"));
    for (const QString& nome : {QStringLiteral("Recibo A"), QStringLiteral("Recibo B")}) {
        bool visto = false;
        escolheNoRelat(nome, &visto);
        // The category is given in lower case although it is stored as Comprovante; the document
        // must still be offered and chosen.
        gerador->ConfiguraModelo(QStringLiteral("TfrmTela"), QStringLiteral("btnImprime"), QStringLiteral("comprovante"));
        EXPECT_TRUE(visto);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Novo modelo configurado para impressão: \n") + nome);
    }
    const auto l = banco().select(QStringLiteral("SELECT NOME FROM GERADORCONFIGURACAO WHERE TELA = 'TfrmTela' AND CONTROLE = 'btnImprime'"));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0][0].toString(), QStringLiteral("Recibo B"));
    EXPECT_TRUE(gerador->GetNomeDocumento().isEmpty());

    QWidget tela;
    tela.setObjectName(QStringLiteral("TfrmTela"));
    auto* botao = new QPushButton(QStringLiteral("Imprimir"), &tela);
    botao->setObjectName(QStringLiteral("btnImprime"));
    QObject::connect(botao, &QPushButton::clicked, [&] {
        // The default document comes from the engine, where a choice in the popup leaves its name.
        // When no choice is pending the name is empty and the control's binding decides what
        // prints.
        gerador->Imprimir(QStringLiteral("TfrmTela"), QStringLiteral("btnImprime"), gerador->GetNomeDocumento(), {}, {});
    });
    QMenu menu;
    gerador->MontaMenuModelos(QStringLiteral("Comprovante"), QStringLiteral("TfrmTela"), 4, &menu, botao);
    QStringList itens;
    // The menu is flattened to text, with a dash for a separator and a star for a checked entry.
    // Recibo B carries the star because it is the bound document. Recibo A is therefore action 3,
    // after two commands and the separator.
    for (QAction* a : menu.actions()) itens << (a->isSeparator() ? QStringLiteral("-") : a->text() + (a->isChecked() ? QStringLiteral(" *") : QString()));
    EXPECT_EQ(itens, QStringList({QStringLiteral("Configurar modelo de impressão"), QStringLiteral("Editar modelo de impressão"),
                                  QStringLiteral("-"), QStringLiteral("Recibo A"), QStringLiteral("Recibo B *")}));
    EXPECT_EQ(botao->toolTip(), QStringLiteral("Categoria [Comprovante]"));

    // A document chosen in the popup prints once; the next click prints the bound one.
    menu.actions()[3]->trigger();
    ASSERT_EQ(saida.printedDefault.size(), 1u);
    EXPECT_TRUE(saida.printedDefault[0]->caption().contains(QStringLiteral("Relatório de teste")));
    EXPECT_TRUE(gerador->GetNomeDocumento().isEmpty());
    // Both documents print the same rows, so only Recibo B is switched to preview. The click must
    // then raise the number of previews and leave the direct prints at one, which tells the two
    // documents apart.
    banco().execute(QStringLiteral("UPDATE GERADOR SET PREVIEW = 'S' WHERE NOME = 'Recibo B'"));
    botao->click();
    EXPECT_EQ(saida.printedDefault.size(), 1u);
    EXPECT_EQ(saida.previewed.size(), 1u);

    // A choice whose print stops does not linger either.
    const qint64 a = banco().selectValue(QStringLiteral("SELECT COD FROM GERADOR WHERE NOME = 'Recibo A'")).toLongLong();
    // Only the rows are deleted and the header stays, so the entry in the popup still names a
    // known document and the print stops when its contents are opened.
    banco().execute(QStringLiteral("DELETE FROM GERADORDOC WHERE GERADORCOD = ?"), {a});
    menu.actions()[3]->trigger();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhuma configuração do relatório selecionado foi encontrada."));
    EXPECT_TRUE(gerador->GetNomeDocumento().isEmpty());
    botao->click();
    EXPECT_EQ(saida.previewed.size(), 2u);
}

TEST_F(ImpressaoTest, ADatasetThatWritesFailsWithThePipelinesMessageAndChangesNothing)
{
    banco().execute(QStringLiteral("CREATE TABLE TESTE_LOG (N INTEGER)"));
    // The procedure inserts a row and also returns one, so a plain SELECT from it writes to the
    // database.
    banco().execute(QStringLiteral(
        "CREATE PROCEDURE TESTE_INSERE RETURNS (N INTEGER) AS BEGIN INSERT INTO TESTE_LOG (N) VALUES (1); N = 1; SUSPEND; END"));
    struct Caso {
        const char* nome;
        const char* comando;
    };
    // The three commands write in different ways: a block that returns a row after its update, a
    // SELECT over the writing procedure, and a bare UPDATE. The first two yield rows like a
    // reading command, so looking at the result alone would not show that they write.
    for (const Caso& c : {Caso{"Bloco", "EXECUTE BLOCK RETURNS (COD INTEGER) AS BEGIN UPDATE TESTE_DADOS SET NOME = 'X'; COD = 1; SUSPEND; END"},
                          Caso{"Procedimento", "SELECT N AS COD FROM TESTE_INSERE"},
                          Caso{"Atualiza", "UPDATE TESTE_DADOS SET NOME = 'Y'"}}) {
        SCOPED_TRACE(c.nome);
        dialogs->clear();
        relatorio(QString::fromLatin1(c.nome), QString::fromLatin1(c.comando));
        gerador->Imprimir(QString(), QString(), QString::fromLatin1(c.nome), {}, {});
        EXPECT_TRUE(saida.printedDefault.empty());
        ASSERT_EQ(dialogs->shown.size(), 1);
        // Only the fixed head of the message is compared: the document, the dataset and the
        // heading. The error text that follows is left open.
        EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Ocorreu uma falha ao tentar imprimir o relatório (%1).\n\n"
                                                                  "Dataset: cdsDados\n\nMensagem do erro:\n").arg(QString::fromLatin1(c.nome))))
            << dialogs->lastText().toStdString();
        // A message alone would not show that the write was undone. Had one stuck, names would
        // read X or Y, or TESTE_LOG would hold a row.
        EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM TESTE_DADOS WHERE NOME IN ('X', 'Y')")).toInt(), 0);
        EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM TESTE_LOG")).toInt(), 0);
        EXPECT_TRUE(gerador->GetNomeDocumento().isEmpty());
    }
}

TEST_F(ImpressaoTest, DatasetsOpenOnTheConnectionTheyNameOrStayClosed)
{
    struct Caso {
        const char* conexao;
        const char* comando;
        bool imprime;
        const char* mensagem;
    };
    // The first command builds its row from literals and needs no table of its own, since
    // RDB$DATABASE has a single row. The second names a connection that does not exist. The third
    // has neither connection nor command, and the missing command is what gets reported.
    for (const Caso& c : {Caso{"SQLConnLog", "SELECT 5 AS COD, 'DO LOG' AS NOME, 'XX' AS UF, 1.0 AS VALOR FROM RDB$DATABASE", true, ""},
                          Caso{"SQLOutra", "SELECT * FROM TESTE_DADOS", false, "A conexão indicada no dataset não existe neste sistema."},
                          Caso{"", "", false, "O dataset cdsDados está sem comando "}}) {
        SCOPED_TRACE(c.conexao);
        dialogs->clear();
        saida.printedDefault.clear();
        auto linhas = Amostras::LinhasRelatorio(QString::fromLatin1(c.comando));
        // Row 0 holds the SQL dataset. It is rebuilt here to carry the connection's name, while
        // the rest of the report stays as in the sample.
        linhas[0].Valor = Amostras::SqlDataSet(QStringLiteral("Dados"), QString::fromLatin1(c.comando), QString::fromLatin1(c.conexao));
        const QString nome = QStringLiteral("Doc ") + QString::fromLatin1(c.conexao);
        guarda(nome, linhas);
        gerador->Imprimir(QString(), QString(), nome, {}, {});
        EXPECT_EQ(saida.printedDefault.size(), c.imprime ? 1u : 0u);
        if (c.imprime) EXPECT_TRUE(impresso().contains(QStringLiteral("DO LOG")));
        else EXPECT_TRUE(dialogs->lastText().endsWith(QString::fromUtf8(c.mensagem))) << dialogs->lastText().toStdString();
    }
}

TEST_F(ImpressaoTest, ADirectPrintThePrinterRefusesIsReported)
{
    relatorio(QStringLiteral("Recibo"), QStringLiteral("SELECT * FROM TESTE_DADOS"));
    // From here to the end of the test this object takes the place of saida, so the attempt is
    // counted here and nothing is recorded there.
    ImpressoraRecusa impressora;
    gerador->Imprimir(QString(), QString(), QStringLiteral("Recibo"), {}, {});
    EXPECT_EQ(impressora.tentativas, 1);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("A impressora não aceitou o documento Recibo. Nada foi impresso."));
}

TEST_F(ImpressaoTest, WithEveryArgumentEmptyTheUserChoosesTheDocumentAndCancelPrintsNothing)
{
    relatorio(QStringLiteral("Lista"), QStringLiteral("SELECT * FROM TESTE_DADOS"));
    bool visto = false;
    escolheNoRelat(QStringLiteral("Lista"), &visto);
    gerador->Imprimir(QString(), QString(), QString(), {}, {});
    EXPECT_TRUE(visto);
    ASSERT_EQ(saida.printedDefault.size(), 1u);
    EXPECT_TRUE(impresso().contains(QStringLiteral("CARLA")));
    escolheNoRelat(QStringLiteral("Comprovante"));   // a category: the window stays, then closes
    // This timer fires after the one that picks the category. Accepting a category leaves the
    // window open, so without this click the modal loop would not end and Imprimir would not
    // return.
    QTimer::singleShot(50, [] {
        if (auto* d = qobject_cast<TfrmRelat*>(QApplication::activeModalWidget())) d->btnFechar->click();
    });
    gerador->Imprimir(QString(), QString(), QString(), {}, {});
    EXPECT_EQ(saida.printedDefault.size(), 1u);
}

TEST_F(ImpressaoTest, AChartPrintedFromAScreenShowsItsViewerAndClosesWithIt)
{
    const QString janela = TDocumentoGerador::NomeJanela();
    // Grouping gives one row for each state: MG, RJ and SP. SP adds up ANA and BRUNO, 10.5 +
    // 2345.5 = 2356. The aliases MES, TOTAL and MEDIA are part of the command because the chart
    // reads its columns by name.
    const QString cmd = QStringLiteral("SELECT UF AS MES, SUM(VALOR) AS TOTAL, AVG(VALOR) AS MEDIA FROM TESTE_DADOS GROUP BY UF ORDER BY UF");
    guarda(QStringLiteral("Por UF"),
           {{QStringLiteral("sqlDados"), janela, 0, Amostras::SqlDataSet(QStringLiteral("Dados"), cmd)},
            {QStringLiteral("dspDados"), janela, 1, Amostras::Provider(QStringLiteral("Dados"))},
            {QStringLiteral("cdsDados"), janela, 2, Amostras::ClientDataSet(QStringLiteral("cdsDados"))},
            {QStringLiteral("DBChartDoc"), janela, 4, Amostras::Grafico()}},
           2);
    QString titulo;
    // barras is a flag here and not a count: it becomes 1 when the chart's title contains the
    // expected word.
    int series = 0, barras = 0;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        titulo = d->windowTitle();
        if (auto* v = d->findChild<QChartView*>()) {
            series = int(v->chart()->series().size());
            barras = v->chart()->title().contains(QStringLiteral("Atendimentos")) ? 1 : 0;
        }
        // Imprimir returns only after the viewer closes, so everything to be checked is copied
        // into the locals before this.
        d->close();
    });
    gerador->Imprimir(QStringLiteral("TfrmTela"), QString(), QStringLiteral("Por UF"), {}, {});
    EXPECT_EQ(titulo, QStringLiteral("Visualização do gráfico Por UF"));
    EXPECT_EQ(series, 2);
    EXPECT_EQ(barras, 1);
    // Closing the viewer must also release the chart document, or the window would still hold it
    // at the next print.
    EXPECT_FALSE(gerador->Janela()->TemDocumento());
    EXPECT_TRUE(saida.printedDefault.empty());
}

TEST_F(ImpressaoTest, AChartSeriesNamingItsDatasetWithTheDesignerWindowInFrontDrawsItsRows)
{
    const QString janela = TDocumentoGerador::NomeJanela();
    const QString cmd = QStringLiteral("SELECT UF AS MES, SUM(VALOR) AS TOTAL, AVG(VALOR) AS MEDIA FROM TESTE_DADOS GROUP BY UF ORDER BY UF");
    QString grafico = Amostras::Grafico();
    grafico.replace(QStringLiteral("DataSource = cdsDados"), QStringLiteral("DataSource = ") + janela + QStringLiteral(".cdsDados"));
    // If the sample's text changed, the replace above would do nothing and the test would run on
    // an unprefixed dataset. This check stops it first.
    ASSERT_TRUE(grafico.contains(QStringLiteral("DataSource = frmPrincipalGerador.cdsDados")));
    guarda(QStringLiteral("Por UF"),
           {{QStringLiteral("sqlDados"), janela, 0, Amostras::SqlDataSet(QStringLiteral("Dados"), cmd)},
            {QStringLiteral("dspDados"), janela, 1, Amostras::Provider(QStringLiteral("Dados"))},
            {QStringLiteral("cdsDados"), janela, 2, Amostras::ClientDataSet(QStringLiteral("cdsDados"))},
            {QStringLiteral("DBChartDoc"), janela, 4, grafico}},
           2);
    // The counts start at -1, so a series that is missing altogether is told apart from one that
    // was drawn without rows.
    int barras = -1, pontos = -1;
    QStringList categorias;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d) return;
        if (auto* v = d->findChild<QChartView*>()) {
            for (QAbstractSeries* s : v->chart()->series()) {
                if (auto* b = qobject_cast<QBarSeries*>(s)) barras = b->barSets().isEmpty() ? 0 : int(b->barSets()[0]->count());
                if (auto* l = qobject_cast<QLineSeries*>(s)) pontos = int(l->count());
            }
            const auto eixos = v->chart()->axes(Qt::Horizontal);
            if (!eixos.isEmpty()) categorias = qobject_cast<QBarCategoryAxis*>(eixos[0])->categories();
        }
        d->close();
    });
    gerador->Imprimir(QStringLiteral("TfrmTela"), QString(), QStringLiteral("Por UF"), {}, {});
    // Each series has one point per state. An unresolved dataset name would leave the chart
    // without them, and the categories show that the rows come in the order of the command.
    EXPECT_EQ(barras, 3);
    EXPECT_EQ(pontos, 3);
    EXPECT_EQ(categorias, QStringList({QStringLiteral("MG"), QStringLiteral("RJ"), QStringLiteral("SP")}));
}

TEST_F(ImpressaoTest, TheChartViewerPagesPrintsAndRefreshesItsChart)
{
    const QString janela = TDocumentoGerador::NomeJanela();
    const QString cmd = QStringLiteral("SELECT UF AS MES, SUM(VALOR) AS TOTAL, AVG(VALOR) AS MEDIA FROM TESTE_DADOS GROUP BY UF ORDER BY UF");
    // The sample does not limit the points on a page. With MaxPointsPerPage = 2 the three states
    // spread over two pages, MG and RJ on the first and SP alone on the second.
    guarda(QStringLiteral("Por UF"),
           {{QStringLiteral("sqlDados"), janela, 0, Amostras::SqlDataSet(QStringLiteral("Dados"), cmd)},
            {QStringLiteral("dspDados"), janela, 1, Amostras::Provider(QStringLiteral("Dados"))},
            {QStringLiteral("cdsDados"), janela, 2, Amostras::ClientDataSet(QStringLiteral("cdsDados"))},
            {QStringLiteral("DBChartDoc"), janela, 4, QString(Amostras::Grafico()).replace(QStringLiteral("MaxPointsPerPage = 0"), QStringLiteral("MaxPointsPerPage = 2"))}},
           2);
    auto categorias = [](QChartView* v) {
        const auto eixos = v->chart()->axes(Qt::Horizontal);
        return eixos.isEmpty() ? -1 : int(qobject_cast<QBarCategoryAxis*>(eixos[0])->count());
    };
    // The engine keeps one window for its charts, so the same pointer serves both openings and the
    // settings made in the first are still there in the second.
    TfrmPrincipalGerador* j = gerador->Janela();
    // The values are gathered while the viewer is open and checked once Imprimir has returned, so
    // a failed check cannot leave the modal window standing.
    struct Visto {
        int paginas = 0, primeira = 0, segunda = 0, depois = 0, impressos = 0;
        bool timerLigado = false, anteriorDesligado = false;
        int intervalo = 0;
    } visto;
    QTimer::singleShot(0, [&] {
        if (!j->Visualizador()) return;
        visto.paginas = j->Paginas();
        visto.anteriorDesligado = !j->btnAnterior->isEnabled();
        visto.primeira = categorias(j->vistaGrafico);
        j->btnProximo->click();
        visto.segunda = categorias(j->vistaGrafico);
        j->btnImprimeGrafico->click();
        // The viewer's print button goes through print and not printDefault, so its document is
        // looked for in saida.printed.
        visto.impressos = int(saida.printed.size());
        j->rspMinutos->setValue(3);
        j->chkAtualizacao->setChecked(true);
        visto.timerLigado = j->TimerChart->isActive();
        banco().execute(QStringLiteral("INSERT INTO TESTE_DADOS (COD, NOME, UF, VALOR) VALUES (9, 'ZECA', 'BA', 4)"));
        // The refresh is called directly, as the timer would need three minutes to fire. It has to
        // run the command again, because BA was inserted after the chart was drawn.
        j->AtualizaGrafico();
        // Two results are packed into one number: the tens digit is the number of pages and the
        // units digit the points on the page shown, so 2 * 10 + 2 gives 22.
        visto.depois = j->Paginas() * 10 + categorias(j->vistaGrafico);
        j->Visualizador()->close();
    });
    gerador->Imprimir(QStringLiteral("TfrmTela"), QString(), QStringLiteral("Por UF"), {}, {});
    EXPECT_EQ(visto.paginas, 2);
    EXPECT_TRUE(visto.anteriorDesligado);
    EXPECT_EQ(visto.primeira, 2);
    EXPECT_EQ(visto.segunda, 1);
    EXPECT_EQ(visto.impressos, 1);
    EXPECT_TRUE(visto.timerLigado);
    EXPECT_EQ(visto.depois, 22);   // four states now: two pages, the second with two
    // The settings stay for the next opening, which starts the refresh.
    QTimer::singleShot(0, [&] {
        if (!j->Visualizador()) return;
        visto.timerLigado = j->TimerChart->isActive();
        // intervalo is still 0 at this point, so the expected 180000 ms, three minutes, also shows
        // that this callback found the viewer open. timerLigado alone would not, as it is already
        // true from the first opening.
        visto.intervalo = j->TimerChart->interval();
        j->Visualizador()->close();
    });
    gerador->Imprimir(QStringLiteral("TfrmTela"), QString(), QStringLiteral("Por UF"), {}, {});
    EXPECT_TRUE(visto.timerLigado);
    EXPECT_EQ(visto.intervalo, 3 * 60000);
}

namespace {

// The sample report with every dataset reference written as older
// installations keep them: the designer window's name in front.
QVector<TLinhaGeradorDoc> ComPrefixo(QVector<TLinhaGeradorDoc> linhas, const QString& principal = QStringLiteral("cdsDados"))
{
    const QString janela = TDocumentoGerador::NomeJanela() + QLatin1Char('.');
    for (TLinhaGeradorDoc& l : linhas) {
        // For example, "DataSet = cdsDados" becomes "DataSet = frmPrincipalGerador.cdsDados". A
        // reference that already has the prefix does not match and stays as it is.
        l.Valor.replace(QStringLiteral("DataSet = cdsDados"), QStringLiteral("DataSet = ") + janela + QStringLiteral("cdsDados"));
        l.Valor.replace(QStringLiteral("DataSet = sqlDados"), QStringLiteral("DataSet = ") + janela + QStringLiteral("sqlDados"));
        // This looks for the prefixed text, so it has to run after the two replacements above.
        // Only the report itself is pointed at principal; other rows keep cdsDados. With the
        // default argument it changes nothing.
        if (l.Nome == QLatin1String("qrpReport"))
            l.Valor.replace(QStringLiteral("DataSet = ") + janela + QStringLiteral("cdsDados"), QStringLiteral("DataSet = ") + janela + principal);
    }
    return linhas;
}

} // namespace

TEST_F(ImpressaoTest, DatasetsNamedWithTheDesignerWindowInFrontPrintTheirRowsAndAMissingOneIsNamed)
{
    const QVector<TLinhaGeradorDoc> linhas = ComPrefixo(Amostras::LinhasRelatorio(QStringLiteral("SELECT COD, NOME, UF, VALOR FROM TESTE_DADOS ORDER BY UF, COD")));
    // These checks make sure the prefix really reached a reference to cdsDados and one to
    // sqlDados. Without them a change in the samples could leave the old spelling untested.
    ASSERT_TRUE(linhas[4].Valor.contains(QStringLiteral("DataSet = frmPrincipalGerador.cdsDados")));
    ASSERT_TRUE(linhas[1].Valor.contains(QStringLiteral("DataSet = frmPrincipalGerador.sqlDados")));
    guarda(QStringLiteral("Prefixados"), linhas);
    gerador->Imprimir(QString(), QString(), QStringLiteral("Prefixados"), {}, {});
    ASSERT_EQ(saida.printedDefault.size(), 1u) << dialogs->lastText().toStdString();
    const QString t = impresso();
    EXPECT_TRUE(t.contains(QStringLiteral("Lista de pacientes"))) << t.toStdString();
    for (const char* nome : {"ANA", "BRUNO", "CARLA", "DIEGO", "2.345,50"}) EXPECT_TRUE(t.contains(QLatin1String(nome))) << nome;
    EXPECT_TRUE(t.contains(QStringLiteral("Total: 4"))) << t.toStdString();

    // A report over a dataset the document does not hold says which one.
    guarda(QStringLiteral("Sem dataset"), ComPrefixo(Amostras::LinhasRelatorio(QStringLiteral("SELECT COD, NOME, UF, VALOR FROM TESTE_DADOS")),
                                                     QStringLiteral("cdsSumiu")));
    dialogs->clear();
    gerador->Imprimir(QString(), QString(), QStringLiteral("Sem dataset"), {}, {});
    EXPECT_EQ(saida.printedDefault.size(), 1u);
    // The message gives the bare dataset name, without the window's prefix that the document
    // stores in front of it.
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("O dataset \"cdsSumiu\" do relatório não existe neste documento.")))
        << dialogs->lastText().toStdString();
}

TEST_F(ImpressaoTest, ALabelThatSizesItselfOrWrapsAndStretchesPrintsItsWholeText)
{
    const QString longo = QStringLiteral("LISTA COMPLETA DE TESTE");
    struct Caso {
        const char* autoSize;
        const char* quebra;
        const char* estica;
        bool inteiro;
    };
    const auto rotulo = [&](const QString& nome, const Caso& c) {
        // The label is made 300 wide and then narrowed to 100, too little for the long text on one
        // line. Whether the text prints whole then depends on the three settings alone.
        QString v = Amostras::Label(nome, longo, 300, 2);
        v.replace(QStringLiteral("  Width = 300"), QStringLiteral("  Width = 100"));
        // An empty autoSize stands for a text without the line, as older
        // installations store a label left at its default.
        if (*c.autoSize)
            v.replace(QStringLiteral("  AutoSize = False"), QStringLiteral("  AutoSize = %1").arg(QLatin1String(c.autoSize)));
        else
            v.replace(QStringLiteral("  AutoSize = False\r\n"), QString());
        v.replace(QStringLiteral("end\r\n"), QStringLiteral("  AutoStretch = %1\r\n  WordWrap = %2\r\nend\r\n")
                                                  .arg(QLatin1String(c.estica), QLatin1String(c.quebra)));
        return v;
    };
    // The text is whole when the label sizes itself, or when it both wraps and stretches. Wrapping
    // alone lacks the height for further lines, and stretching alone keeps the text on one line,
    // so both are cut. The last case has no AutoSize line and must behave as True does.
    for (const Caso& c : {Caso{"True", "False", "False", true}, Caso{"True", "True", "False", true},
                          Caso{"False", "True", "True", true}, Caso{"False", "False", "True", false},
                          Caso{"False", "True", "False", false}, Caso{"", "False", "False", true}}) {
        SCOPED_TRACE(std::string(c.autoSize) + "/" + c.quebra + "/" + c.estica);
        QVector<TLinhaGeradorDoc> linhas = Amostras::LinhasRelatorio(QStringLiteral("SELECT COD, NOME, UF, VALOR FROM TESTE_DADOS"));
        linhas.append({QStringLiteral("QRLabelLongo"), QStringLiteral("QRBandResumo"), 7, rotulo(QStringLiteral("QRLabelLongo"), c)});
        // The settings become part of the name, as in "Rotulo TrueFalseFalse", so each case stores
        // and prints a document of its own.
        const QString nome = QStringLiteral("Rotulo ") + QLatin1String(c.autoSize) + QLatin1String(c.quebra) + QLatin1String(c.estica);
        guarda(nome, linhas);
        gerador->Imprimir(QString(), QString(), nome, {}, {});
        ASSERT_FALSE(saida.printedDefault.empty());
        const QString t = impresso();
        QString semQuebras = t;
        // A wrapped label prints over several lines. Turning line breaks into spaces and
        // collapsing runs of them lets "LISTA COMPLETA" and "DE TESTE" on separate lines still
        // match the full sentence.
        semQuebras.replace(QLatin1Char('\n'), QLatin1Char(' '));
        semQuebras = semQuebras.simplified();
        EXPECT_EQ(semQuebras.contains(longo), c.inteiro) << t.toStdString();
        // The first word must print in the cut cases too, so a label that is missing altogether
        // does not pass for one that was merely cut.
        EXPECT_TRUE(t.contains(QStringLiteral("LISTA"))) << t.toStdString();
    }
}
