// The generator's small windows: the tree of categories and documents with
// the deletion of a document, the category register, the grid search and
// the parameter form's F2.
#include "GeradorFixture.h"

#include "UCadCategoria.h"
#include "UParamForm.h"
#include "UPesquisaGerador.h"
#include "URelat.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Flattens the tree depth first into one string per node, indented by two spaces for each level,
// so that nesting and order are compared in a single list check. A document in a subcategory is at
// level 2 and comes out with four leading spaces.
QStringList arvore(QTreeWidget* tv)
{
    QStringList r;
    // Declared as std::function and not auto because the lambda calls itself by name.
    std::function<void(QTreeWidgetItem*, int)> anda = [&](QTreeWidgetItem* no, int nivel) {
        r << QString(nivel * 2, QLatin1Char(' ')) + no->text(0);
        for (int i = 0; i < no->childCount(); ++i) anda(no->child(i), nivel + 1);
    };
    for (int i = 0; i < tv->topLevelItemCount(); ++i) anda(tv->topLevelItem(i), 0);
    return r;
}

} // namespace

TEST_F(GeradorTest, TheTreeNestsCategoriesAndItsOkTakesOnlyDocuments)
{
    const qint64 transporte = categoria(QStringLiteral("Transporte"));
    // The subcategory is inserted directly, since it needs CATEGORIA_PAI set to the code returned
    // for Transporte.
    banco().execute(QStringLiteral("INSERT INTO CATEGORIA (COD, NOME, NOME_INTERNO, CATEGORIA_PAI, INTERNO) "
                                   "VALUES (GEN_ID(GEN_CATEGORIA, 1), 'Viagens', 'Viagens', ?, 'N')"),
                    {transporte});
    guarda(QStringLiteral("Guia"), {}, 1, QStringLiteral("Transporte"));
    guarda(QStringLiteral("Bilhete"), {}, 1, QStringLiteral("Viagens"));
    // The third argument is the document type: the 2 given here is what TipoDocumento must hold
    // once this node is chosen at the end of the test.
    guarda(QStringLiteral("Gráfico de viagens"), {}, 2, QStringLiteral("Viagens"));
    TfrmRelat* relat = gerador->Relat();
    TListaRel::MontaArvore(*relat);
    const QStringList t = arvore(relat->tvDocumentos);
    // The slice starts at Transporte, so other categories in the tree do not matter. The assertion
    // must stop the test on -1, as mid would otherwise compare an unrelated part of the list.
    const int i = int(t.indexOf(QStringLiteral("Transporte")));
    ASSERT_GE(i, 0);
    EXPECT_EQ(t.mid(i, 5), QStringList({QStringLiteral("Transporte"), QStringLiteral("  Guia"), QStringLiteral("  Viagens"),
                                        QStringLiteral("    Bilhete"), QStringLiteral("    Gráfico de viagens")}));
    // Filtered to the subcategory, it stands at the top.
    gerador->FiltroCategoria = QStringLiteral("viagens");
    // The filter is written in lower case and still has to match Viagens. MontaArvore also uses it
    // up: the field is empty afterwards, so the next build is unfiltered unless the filter is set
    // again.
    TListaRel::MontaArvore(*relat);
    EXPECT_EQ(arvore(relat->tvDocumentos),
              QStringList({QStringLiteral("Viagens"), QStringLiteral("  Bilhete"), QStringLiteral("  Gráfico de viagens")}));
    EXPECT_TRUE(gerador->FiltroCategoria.isEmpty());

    // In the filtered tree item 0 is the category Viagens. Choosing a category must neither close
    // the window nor fill NomeDocumento; its child 1, the second document, does both.
    relat->tvDocumentos->setCurrentItem(relat->tvDocumentos->topLevelItem(0));
    TListaRel::SelecionaDocumento(*relat);
    EXPECT_EQ(relat->result(), 0);
    EXPECT_TRUE(gerador->NomeDocumento.isEmpty());
    relat->tvDocumentos->setCurrentItem(relat->tvDocumentos->topLevelItem(0)->child(1));
    TListaRel::SelecionaDocumento(*relat);
    EXPECT_EQ(relat->result(), int(QDialog::Accepted));
    EXPECT_EQ(gerador->NomeDocumento, QStringLiteral("Gráfico de viagens"));
    EXPECT_EQ(gerador->TipoDocumento, 2);
    EXPECT_EQ(gerador->Categoria.Nome, QStringLiteral("Viagens"));
}

TEST_F(GeradorTest, DeletingADocumentNeedsTheDesignersRightAndTakesEverythingOfItInOneGo)
{
    const qint64 a = guarda(QStringLiteral("Recibo"), Amostras::LinhasRelatorio(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
    const qint64 b = guarda(QStringLiteral("Outro"), {});
    parametro(a, 1, QStringLiteral("CODIGO"));
    banco().execute(QStringLiteral("INSERT INTO GERADOR_EXPORT (GERADOR_COD, DATASET, ORDEM, CAMPO) VALUES (?, 'cdsDados', 0, 'COD')"), {a});
    // This row is tied to the document by its name, not by its code like the other dependent rows,
    // so the deletion has to match on both.
    banco().execute(QStringLiteral("INSERT INTO GERADORCONFIGURACAO (TELA, CONTROLE, NOME) VALUES ('TfrmTela', 'btn', 'Recibo')"));
    banco().execute(QStringLiteral("INSERT INTO GERADOR_ANEXO (GERADOR_COD) VALUES (?)"), {a});
    banco().execute(QStringLiteral("INSERT INTO GERADOR_ANEXO (GERADOR_COD) VALUES (?)"), {b});
    // The attachments cross: the set of Recibo lists Outro, and the next insert makes the set of
    // Outro list Recibo. Deleting Recibo must therefore remove items from its own set and also the
    // items that point to it from elsewhere.
    banco().execute(QStringLiteral("INSERT INTO GERADOR_ANEXO_ITEM (GERADOR_ANEXO_COD, GERADOR_COD) "
                                   "SELECT COD, ? FROM GERADOR_ANEXO WHERE GERADOR_COD = ?"), {b, a});
    banco().execute(QStringLiteral("INSERT INTO GERADOR_ANEXO_ITEM (GERADOR_ANEXO_COD, GERADOR_COD) "
                                   "SELECT COD, ? FROM GERADOR_ANEXO WHERE GERADOR_COD = ?"), {a, b});
    // Puts the seven row counts into one string in a fixed order, so that "nothing changed" and
    // "all of it gone" are each one comparison.
    auto conta = [&] {
        QStringList r;
        for (const char* sql : {"SELECT COUNT(*) FROM GERADOR", "SELECT COUNT(*) FROM GERADORDOC", "SELECT COUNT(*) FROM CATEGORIA_PARAMETROS",
                                "SELECT COUNT(*) FROM GERADOR_EXPORT", "SELECT COUNT(*) FROM GERADORCONFIGURACAO",
                                "SELECT COUNT(*) FROM GERADOR_ANEXO", "SELECT COUNT(*) FROM GERADOR_ANEXO_ITEM"})
            r << banco().selectValue(QString::fromLatin1(sql)).toString();
        return r.join(QLatin1Char(' '));
    };
    const QString antes = conta();
    TfrmRelat* relat = gerador->Relat();
    TListaRel::MontaArvore(*relat);
    // Looks the node up afresh on every call instead of keeping a pointer that the deletion would
    // invalidate. With no match, value(0) gives null, which the last check of the test relies on.
    auto no = [&] { return relat->tvDocumentos->findItems(QStringLiteral("Recibo"), Qt::MatchExactly | Qt::MatchRecursive).value(0); };
    ASSERT_TRUE(no());
    // The test owns the returned menu and keeps it until the end, because its action is triggered
    // there. A category node gets no menu at all.
    std::unique_ptr<QMenu> menu(relat->MenuDoNo(no()));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Clique para excluir o documento \"Recibo\"."));
    EXPECT_FALSE(relat->MenuDoNo(no()->parent()));

    // A user restricted on the designer cannot delete.
    dmGeral->CodigoUsuario = QStringLiteral("7");
    banco().execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (7, 'AbrirGerador1', 1)"));
    EXPECT_FALSE(relat->ExcluiSelecionado());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Você não tem permissão para excluir documentos do gerador."));
    dmGeral->CodigoUsuario = QStringLiteral("1");
    // Answers are set before the call because the question is asked and answered inside it. After
    // a "no" all seven counts must be as they were.
    dialogs->answer(mbNo);
    EXPECT_FALSE(relat->ExcluiSelecionado());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Atenção!\rDeseja excluir o documento?"));
    EXPECT_EQ(conta(), antes);
    dialogs->answer(mbYes);
    menu->actions()[0]->trigger();
    // In the order of conta: Outro remains in GERADOR, and it was stored without lines, so
    // GERADORDOC is 0. Parameters, export and configuration are gone, the set of Outro remains in
    // GERADOR_ANEXO, and both crossing items have disappeared.
    EXPECT_EQ(conta(), QStringLiteral("1 0 0 0 0 1 0"));
    EXPECT_FALSE(no());
}

TEST_F(GeradorTest, TheCategoryRegisterKeepsTheInternalNameAndTheShippedCategories)
{
    TfrmCadCategoria cad(*gerador);
    // Read before the register is used and compared below with the saved COD, so nothing in
    // between may draw a value from GEN_CATEGORIA.
    const qint64 proximo = gerador->ValorGenerator(QStringLiteral("GEN_CATEGORIA"), false);
    cad.Novo();
    EXPECT_FALSE(cad.Salva());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe o nome da categoria."));
    cad.edtNome->setText(QStringLiteral("Saúde do Idoso"));
    cad.edtTexto->setText(QStringLiteral("Informe o período"));
    cad.cbPai->setCurrentText(QStringLiteral("Atestado"));
    QTest::keyClick(&cad, Qt::Key_S, Qt::ControlModifier);
    // The first % stands for the accented letter and the last one lets the same query find the row
    // after it is renamed to "Saúde do Idoso II".
    auto linha = [&] {
        return banco().select(QStringLiteral("SELECT COD, NOME_INTERNO, INTERNO, VISIBILIDADE, CATEGORIA_PAI, TEXTO FROM CATEGORIA "
                                             "WHERE NOME LIKE 'Sa%de do Idoso%'"));
    };
    ASSERT_EQ(linha().size(), 1);
    // NOME_INTERNO is the name without its accent. The second save below changes NOME only, so the
    // internal name stays at its first value.
    EXPECT_EQ(linha()[0], (QVariantList{proximo, QStringLiteral("Saude do Idoso"), QStringLiteral("N"), 0,
                                        categoria(QStringLiteral("Atestado")), QStringLiteral("Informe o período")}));
    cad.edtNome->setText(QStringLiteral("Saúde do Idoso II"));
    ASSERT_TRUE(cad.Salva());
    EXPECT_EQ(linha()[0][1].toString(), QStringLiteral("Saude do Idoso"));

    cad.lstCategorias->setCurrentRow(0);   // a shipped one
    EXPECT_FALSE(cad.Exclui());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Categoria padrão do sistema. Não pode ser excluída."));
    // Relies on the new category being the last one in the list; the empty linha() afterwards
    // confirms that this was the row deleted.
    cad.lstCategorias->setCurrentRow(cad.lstCategorias->count() - 1);
    dialogs->answer(mbYes);
    EXPECT_TRUE(cad.Exclui());
    EXPECT_TRUE(linha().isEmpty());
    EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM CATEGORIA")).toInt(), 6);
}

TEST_F(GeradorTest, TheGridSearchSortsFindsWhatIsTypedAndReturnsItsColumn)
{
    banco().execute(QStringLiteral("CREATE TABLE TESTE_NOMES (COD INTEGER, NOME VARCHAR(30))"));
    int c = 0;
    // The codes follow the insertion order: MARIA 1, joana 2, JOSE 3, ANA 4. The lower-case name
    // is there to test sorting and finding without regard to case.
    for (const char* n : {"MARIA", "joana", "JOSE", "ANA"})
        banco().execute(QStringLiteral("INSERT INTO TESTE_NOMES VALUES (?, ?)"), {++c, QString::fromLatin1(n)});
    TfrmPesquisaGerador p(*gerador);
    EXPECT_FALSE(p.Abre(QStringLiteral("COD"), QStringLiteral("SELEC COD FROM TESTE_NOMES")));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("SQL de pesquisa incorreto.\nSELEC COD FROM TESTE_NOMES"));
    // Exibe stands in for showing the window and plays the user's part. Sorted by name without
    // regard to case the rows are ANA, joana, JOSE, MARIA, so typing JO stops at joana. The search
    // returns "2", the column asked for and not the one sorted by.
    TfrmPesquisaGerador::Exibe = [](TfrmPesquisaGerador& j) {
        EXPECT_EQ(j.grid->horizontalHeaderItem(0)->text(), QStringLiteral("* cod"));
        j.OrdenaPor(1);
        QTest::keyClicks(j.grid, QStringLiteral("JO"));
        EXPECT_EQ(j.windowTitle(), QStringLiteral("Pesquisa-JO"));
        QTest::keyClick(j.grid, Qt::Key_Return);
        return j.result();
    };
    EXPECT_EQ(p.Pesquisa(QStringLiteral("cod"), QStringLiteral("SELECT COD, NOME FROM TESTE_NOMES")), QStringLiteral("2"));

    // Two F2 searches on a parameter's edit build a list.
    const qint64 doc = guarda(QStringLiteral("Lista"), Amostras::LinhasRelatorio(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
    parametro(doc, 1, QStringLiteral("CODS"), 1);
    banco().execute(QStringLiteral("UPDATE CATEGORIA_PARAMETROS SET COMANDO = 'SELECT COD, NOME FROM TESTE_NOMES', "
                                   "RETORNO = 'NOME', ALIAS_RETORNO = 'COD'"));
    gerador->CodigoDocumento = doc;
    int vez = 0;
    TfrmPesquisaGerador::Exibe = [&](TfrmPesquisaGerador& j) {
        // The first search takes row 0 and the second row 3, which are codes 1 and 4 in the order
        // of insertion.
        j.grid->setCurrentCell(vez++ == 0 ? 0 : 3, 0);
        QTest::keyClick(j.grid, Qt::Key_Return);
        return j.result();
    };
    QString texto;
    TParamForm::Exibe = [&](TParamForm& f) {
        auto* e = qobject_cast<QLineEdit*>(f.Editor(QStringLiteral("CODS")));
        e->clear();
        // F2 and the button beside the edit open the same search. The second result is appended
        // after a comma instead of replacing the first, hence "1, 4".
        QTest::keyClick(e, Qt::Key_F2);
        f.findChild<QToolButton*>(QStringLiteral("sbtCODS"))->click();
        texto = e->text();
        f.btnCancel->click();
        return f.result();
    };
    // The parameters must be loaded before the form is built, as it makes its editors from them.
    gerador->Parametros.CarregaParametros(banco(), doc, true);
    TParamForm form(*gerador);
    form.Executa();
    EXPECT_EQ(texto, QStringLiteral("1, 4"));
    // The hook is static and holds the local vez by reference, so it is cleared before vez goes
    // out of scope.
    TfrmPesquisaGerador::Exibe = nullptr;
}
