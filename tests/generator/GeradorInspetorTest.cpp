// The property inspector and the expression builder of the designer: the
// pages each kind of component shows, what they fill and what the apply
// writes into the document (read back from the saved text), refused
// numbers, the chart page and the insertions of the builder.
#include "GeradorFixture.h"

#include "UExpressionBuilder.h"
#include "UObjectInspector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QLabel>
#include <QAction>
#include <QTextEdit>

// Drives the inspector and the builder through their own widgets and checks the results in the
// component tree. A test stores a sample document with guarda, opens it in the designer window j,
// builds an inspector over one component, changes its widgets and applies; salvaERecarrega then
// writes the document and opens it again, so values are checked after a round trip. Document and
// window must be ready before an inspector is built, and an answer for a message box is queued
// before the call that raises it. The static Exibe and EscolheFonte hooks replace modal dialogs
// with lambdas. PrintTo is found by GoogleTest through the argument's type, so a failed QString
// comparison prints readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Matches the whole text, not a part of it, and takes the first hit when the text occurs more than
// once. A text that is not in the list gives a null pointer.
QListWidgetItem* itemDe(QListWidget* l, const QString& texto)
{
    const auto achados = l->findItems(texto, Qt::MatchExactly);
    return achados.isEmpty() ? nullptr : achados.first();
}

} // namespace

// Fixture shared by the tests: the base class supplies gerador, dialogs and the storage helpers,
// and this one adds the designer window and the key of the stored document.
class InspetorTest : public GeradorTest {
protected:
    // The base runs first because gerador is used right after it. The window is built and design
    // mode switched on here, so a test can open a document at once.
    void SetUp() override
    {
        GeradorTest::SetUp();
        TfrmObjectInspector::Instala();
        j = gerador->Janela();
        j->MontaJanela();
        gerador->ModoDesenho = true;
    }
    // The hooks are static and outlive the test, while some of the lambdas put in them capture
    // locals by reference. Clearing them here keeps a later test from calling into a stack frame
    // that is gone.
    void TearDown() override
    {
        TfrmObjectInspector::Exibe = nullptr;
        TfrmObjectInspector::EscolheFonte = nullptr;
        TfrmExpressionBuilder::Exibe = nullptr;
        GeradorTest::TearDown();
    }
    // Stores and opens the sample report over a one-row query with four columns: COD, NOME, UF and
    // VALOR. The field counts of 4 checked in the tests come from this query. The key stays in cod
    // for a later save.
    qint64 abreLista()
    {
        cod = guarda(QStringLiteral("Lista"), Amostras::LinhasRelatorio(QStringLiteral(
                                                      "SELECT 1 AS COD, 'ANA' AS NOME, 'SP' AS UF, 10.5 AS VALOR FROM RDB$DATABASE")));
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions need a function that
        // returns void.
        EXPECT_TRUE(j->AbreDocumento(QStringLiteral("Lista")));
        return cod;
    }
    // Builds an inspector over a component of the open document, has it read the properties into
    // its widgets and shows it without a modal loop. The caller owns the window. Since the
    // component is looked up at the time of the call, an inspector opened after an apply reads the
    // new values.
    std::unique_ptr<TfrmObjectInspector> inspetor(const QString& nome)
    {
        TComponenteGerador* c = j->Documento().Componente(nome);
        EXPECT_TRUE(c) << nome.toStdString();
        auto i = std::make_unique<TfrmObjectInspector>(*gerador, c, j);
        i->PropriedadesObjeto();
        i->show();
        return i;
    }
    // The document saved and read back; the component of that name.
    TComponenteGerador* salvaERecarrega(const QString& nome)
    {
        // Saves under the key in cod and reopens by the name Lista, so the test must have stored
        // its document under that name and set cod. The pointer returned comes from the reopened
        // document; component pointers obtained earlier should not be used after this call.
        EXPECT_TRUE(gerador->GravaDocumento(opcoes(QStringLiteral("Lista"), cod)));
        EXPECT_TRUE(j->AbreDocumento(QStringLiteral("Lista")));
        return j->Documento().Componente(nome);
    }
    // Taken from gerador in SetUp and not deleted here.
    TfrmPrincipalGerador* j = nullptr;
    // Key returned by guarda, set by abreLista or by the test itself; it is zero until a document
    // has been stored.
    qint64 cod = 0;
};

// Pages depend on the kind of component: DataSet shows for the DB text, Banda for bands and
// groups, Report for the report itself, while the other pages are common to these six.
TEST_F(InspetorTest, EachKindShowsItsPages)
{
    abreLista();
    // The comparison below is of whole lists, so the order of the tabs counts as well as their
    // names.
    const struct {
        const char* nome;
        QStringList paginas;
    } casos[] = {
        {"QRLabelTitulo", {"Geral", "Formato", "Fonte", "Avançado"}},
        {"QRDBTextNome", {"Geral", "DataSet", "Formato", "Fonte", "Avançado"}},
        {"QRExprTotal", {"Geral", "Formato", "Fonte", "Avançado"}},
        {"qrpReport", {"Geral", "Formato", "Report", "Fonte", "Avançado"}},
        {"QRBandDetalhe", {"Geral", "Formato", "Banda", "Fonte", "Avançado"}},
        {"QRGroupUF", {"Geral", "Formato", "Banda", "Fonte", "Avançado"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The inspector lives for one turn of the loop, so each component is checked with a window
        // of its own.
        auto i = inspetor(QString::fromLatin1(c.nome));
        EXPECT_EQ(i->Paginas(), c.paginas);
        EXPECT_EQ(i->edtNome->text(), QString::fromLatin1(c.nome));
        EXPECT_TRUE(i->edtNome->isReadOnly());
    }
    // A plain band lists the nine band types with its own chosen; a group band has no list and shows its expression.
    auto banda = inspetor(QStringLiteral("QRBandDetalhe"));
    EXPECT_EQ(banda->cbxTipoBanda->count(), 9);
    EXPECT_EQ(banda->cbxTipoBanda->currentText(), QStringLiteral("Detail"));
    // isVisibleTo asks whether the widget would show if the inspector did, so the result does not
    // depend on the window really being on screen. A widget on a tab that is not the current one
    // counts as hidden.
    EXPECT_FALSE(banda->edtTexto->isVisibleTo(banda.get()));
    auto grupo = inspetor(QStringLiteral("QRGroupUF"));
    EXPECT_EQ(grupo->cbxTipoBanda->count(), 0);
    EXPECT_TRUE(grupo->edtTexto->isVisibleTo(grupo.get()));
    EXPECT_TRUE(grupo->btnEditarExpressao->isVisibleTo(grupo.get()));
    EXPECT_EQ(grupo->edtTexto->toPlainText(), QStringLiteral("cdsDados.UF"));
    EXPECT_EQ(grupo->cbxFooterBand->currentText(), QStringLiteral("QRBandRodapeGrupo"));
    // A group can name a footer band but no header band here; the sub-detail further down has both
    // selectors enabled.
    EXPECT_FALSE(grupo->cbxHeaderBand->isEnabled());
    // The advanced page lists every stored property of the component.
    auto texto = inspetor(QStringLiteral("QRDBTextNome"));
    QStringList nomes;
    // Column 0 of the grid holds the property name. The names are compared in row order, so a
    // property added to this sample component changes the expected list.
    for (int l = 0; l < texto->grdPropriedades->rowCount(); ++l) nomes << texto->grdPropriedades->item(l, 0)->text();
    EXPECT_EQ(nomes, QStringList({"Tag", "Left", "Top", "Width", "Height", "DataSet", "DataField", "FontSize"}));
    // The DB text lists the document's datasets and the fields of its own, with its field chosen.
    EXPECT_EQ(texto->cbxDataSets->currentText(), QStringLiteral("cdsDados"));
    EXPECT_EQ(texto->lstCampos->count(), 4);
    // Stops the test when no field is chosen, since the next line reads through the pointer.
    ASSERT_TRUE(texto->lstCampos->currentItem());
    EXPECT_EQ(texto->lstCampos->currentItem()->text(), QStringLiteral("NOME"));
    // None of the inspectors opened above raised a message.
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

// Follows edits from several pages through one click on apply, first to the item drawn in the
// designer and then to the reloaded document.
TEST_F(InspetorTest, ALabelKeepsAFontSizeOutOfTheListAndItsValuesReachTheSavedText)
{
    abreLista();
    auto i = inspetor(QStringLiteral("QRLabelCod"));
    EXPECT_EQ(i->edtTexto->toPlainText(), QStringLiteral("Código"));
    EXPECT_EQ(i->edtTamanho->text(), QStringLiteral("10"));
    EXPECT_EQ(i->lstEstilos->currentItem()->text(), QStringLiteral("Negrito"));
    EXPECT_EQ(i->cbxAlinhamento->currentText(), QStringLiteral("Esquerda"));
    i->edtTamanho->setText(QStringLiteral("13"));
    // Row 3 stands for bold and italic together, and underline comes from its own check box. The
    // two controls are merged into one set on apply: fsBold, fsItalic and fsUnderline.
    i->lstEstilos->setCurrentRow(3);
    i->chkSublinhado->setChecked(true);
    i->edtTexto->setPlainText(QStringLiteral("Código do paciente"));
    // Position and size of a label are whole numbers stored as typed, 40 as 40 and 250 as 250,
    // unlike the page measures of the report, which are converted.
    i->edtX->setText(QStringLiteral("40"));
    i->edtLargura->setText(QStringLiteral("250"));
    i->cbxAlinhamento->setCurrentIndex(1);   // Direita
    i->chkBaixo->setChecked(true);
    i->edtLarguraBorda->setText(QStringLiteral("2"));
    // The button is found by its object name, so renaming it in the form makes findChild return
    // null here.
    i->findChild<QPushButton*>(QStringLiteral("btnAplicar"))->click();
    // The drawn item has moved already, before anything is saved.
    EXPECT_EQ(j->Item(QStringLiteral("QRLabelCod"))->Left(), 40);
    TComponenteGerador* c = salvaERecarrega(QStringLiteral("QRLabelCod"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Texto(QStringLiteral("Caption")), QStringLiteral("Código do paciente"));
    EXPECT_EQ(c->Numero(QStringLiteral("FontSize")), 13);
    EXPECT_EQ(c->Numero(QStringLiteral("Left")), 40);
    EXPECT_EQ(c->Numero(QStringLiteral("Width")), 250);
    // Index 1 of this list is written as taRightJustify. The title alignment list of the chart
    // page has another order, where index 1 gives taLeftJustify.
    EXPECT_EQ(c->Texto(QStringLiteral("Alignment")), QStringLiteral("taRightJustify"));
    EXPECT_TRUE(c->Booleano(QStringLiteral("Frame.DrawBottom")));
    EXPECT_EQ(c->Numero(QStringLiteral("Frame.Width")), 2);
    EXPECT_EQ(c->Propriedade(QStringLiteral("Font.Style"))->conjunto,
              QStringList({"fsBold", "fsItalic", "fsUnderline"}));
    EXPECT_EQ(c->Texto(QStringLiteral("Color")), QStringLiteral("clWhite"));   // colours left alone keep their names
    // Opened again, 13 is typed in the size edit, no entry of the list chosen.
    auto k = inspetor(QStringLiteral("QRLabelCod"));
    EXPECT_EQ(k->edtTamanho->text(), QStringLiteral("13"));
    EXPECT_EQ(k->lstTamanhos->currentItem(), nullptr);
}

// An apply is all or nothing: the fields are checked before the component is touched, so one bad
// value holds back the good ones too.
TEST_F(InspetorTest, AnEmptyNameOrABadNumberChangesNothing)
{
    abreLista();
    TComponenteGerador* c = j->Documento().Componente(QStringLiteral("QRDBTextNome"));
    // The component written out as text serves as a snapshot, which shows a change in any property
    // and not just in the one being edited.
    const QString antes = TextoGerador::Escreve(*c);
    auto i = inspetor(QStringLiteral("QRDBTextNome"));
    // A valid change left pending on purpose. Had a refused apply written some of the fields, Left
    // would become 77 and the snapshot would differ.
    i->edtX->setText(QStringLiteral("77"));
    // Two blanks count as an empty name. The edit is read-only, but that stops typing only;
    // setText still works.
    i->edtNome->setText(QStringLiteral("  "));
    // Queued beforehand, because the message is raised and answered inside AplicaPropriedades.
    dialogs->answer(mbOK);
    EXPECT_FALSE(i->AplicaPropriedades());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe um nome válido para o Objeto."));
    EXPECT_EQ(TextoGerador::Escreve(*c), antes);
    i->edtNome->setText(QStringLiteral("QRDBTextNome"));
    // Letters, a fraction and an empty text are refused alike. "1,5" fails for Y, which takes
    // whole numbers, although the report margins accept a decimal comma.
    const struct {
        QLineEdit* edit;
        const char* valor;
        const char* rotulo;
    } casos[] = {{i->edtLarguraBorda, "x", "Largura da borda"}, {i->edtY, "1,5", "Y"},
                 {i->edtLargura, "", "Largura"}, {i->edtAltura, "abc", "Altura"}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.rotulo);
        // The good text is put back after each round, so the next refusal can come only from the
        // field under test. The label in the message tells which field was refused.
        const QString bom = k.edit->text();
        k.edit->setText(QString::fromLatin1(k.valor));
        dialogs->answer(mbOK);
        EXPECT_FALSE(i->AplicaPropriedades());
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("O valor de \"") + QString::fromUtf8(k.rotulo) + QStringLiteral("\" não é um número válido."));
        EXPECT_EQ(TextoGerador::Escreve(*c), antes);
        k.edit->setText(bom);
    }
    auto r = inspetor(QStringLiteral("qrpReport"));
    const QString relatorio = TextoGerador::Escreve(*j->Documento().Raiz);
    for (QLineEdit* e : {r->edtColunas, r->edtCopias, r->edtMargemSuperior}) {
        const QString bom = e->text();
        // 101 is a proper number, so its refusal for columns and copies shows an upper limit below
        // it; the margin is tried with a word instead.
        e->setText(e == r->edtMargemSuperior ? QStringLiteral("dez") : QStringLiteral("101"));
        dialogs->answer(mbOK);
        EXPECT_FALSE(r->AplicaPropriedades());
        EXPECT_EQ(TextoGerador::Escreve(*j->Documento().Raiz), relatorio);
        e->setText(bom);
    }
    // With every field good again the same inspector applies, and the 77 typed at the start
    // reaches the component at last.
    EXPECT_TRUE(i->AplicaPropriedades());
    EXPECT_EQ(c->Numero(QStringLiteral("Left")), 77);
}

// Page measures are shown in millimetres with a decimal comma and two places, and stored in
// Page.Values in tenths of a millimetre.
TEST_F(InspetorTest, TheReportPageMarginsUnitsColumnsAndCopiesAreSaved)
{
    abreLista();
    auto r = inspetor(QStringLiteral("qrpReport"));
    EXPECT_EQ(r->edtMargemEsquerda->text(), QStringLiteral("10,00"));
    EXPECT_EQ(r->edtLargura->text(), QStringLiteral("210,00"));
    EXPECT_EQ(r->edtAltura->text(), QStringLiteral("297,00"));
    EXPECT_EQ(r->cbxUnidades->currentText(), QStringLiteral("MM"));
    EXPECT_EQ(r->cbxDataSetRelatorio->currentText(), QStringLiteral("cdsDados"));
    EXPECT_EQ(r->edtCopias->text(), QStringLiteral("1"));
    r->edtMargemEsquerda->setText(QStringLiteral("15,5"));
    r->edtMargemSuperior->setText(QStringLiteral("20"));
    r->edtColunas->setText(QStringLiteral("2"));
    r->edtCopias->setText(QStringLiteral("3"));
    // The unit changes in the same apply as the margins, yet the margins are still taken as
    // millimetres: 15,5 is stored as 155 and shows as 15,50 when the inspector is opened again
    // under Native.
    r->cbxUnidades->setCurrentIndex(3);   // Native
    r->cbxOrientacao->setCurrentIndex(1);
    r->cbxZoom->setCurrentIndex(1);
    EXPECT_TRUE(r->AplicaPropriedades());
    TComponenteGerador* c = salvaERecarrega(QStringLiteral("qrpReport"));
    ASSERT_TRUE(c);
    const TValorGerador* pv = c->Propriedade(QStringLiteral("Page.Values"));
    ASSERT_TRUE(pv);
    // The left margin 15,5 becomes 155 at index 2 and the top margin 20 becomes 200 at index 5.
    // Different values are used so that swapped positions would be noticed.
    EXPECT_DOUBLE_EQ(pv->lista[2].Numero(), 155);
    EXPECT_DOUBLE_EQ(pv->lista[5].Numero(), 200);
    // The width was not edited: 210,00 stays 2100, even though the orientation changed to
    // landscape in the same apply.
    EXPECT_DOUBLE_EQ(pv->lista[3].Numero(), 2100);
    EXPECT_EQ(c->Numero(QStringLiteral("Page.Columns")), 2);
    EXPECT_EQ(c->Numero(QStringLiteral("PrinterSettings.Copies")), 3);
    EXPECT_EQ(c->Texto(QStringLiteral("Units")), QStringLiteral("Native"));
    EXPECT_EQ(c->Texto(QStringLiteral("Page.Orientation")), QStringLiteral("poLandscape"));
    EXPECT_EQ(c->Texto(QStringLiteral("PrevInitialZoom")), QStringLiteral("qrZoomToWidth"));
    auto k = inspetor(QStringLiteral("qrpReport"));
    EXPECT_EQ(k->edtMargemEsquerda->text(), QStringLiteral("15,50"));
    EXPECT_EQ(k->cbxUnidades->currentText(), QStringLiteral("Native"));
}

// Three inspectors apply to the open document one after another and a single save follows, so one
// reload checks the expression, the band and the group together.
TEST_F(InspetorTest, AnExpressionTakesItsMasterOrNoneAndBandsTheirTypeAndFooter)
{
    abreLista();
    auto e = inspetor(QStringLiteral("QRExprTotal"));
    EXPECT_TRUE(e->cbxMaster->isEnabled());
    EXPECT_EQ(e->cbxMaster->currentText(), QStringLiteral("QRBandDetalhe"));
    EXPECT_EQ(e->edtTexto->toPlainText(), QStringLiteral("'Total: ' + COUNT"));
    EXPECT_EQ(e->cbxMaster->findText(QStringLiteral("QRExprTotal")), -1);   // not itself
    e->edtTexto->setPlainText(QStringLiteral("COUNT"));
    e->chkResetar->setChecked(true);
    e->edtMascara->setText(QStringLiteral("#,##0"));
    e->cbxMaster->setCurrentIndex(0);   // nothing chosen
    EXPECT_TRUE(e->AplicaPropriedades());
    auto label = inspetor(QStringLiteral("QRLabelTitulo"));
    // The master selector is of use to the expression only; for a label it is disabled.
    EXPECT_FALSE(label->cbxMaster->isEnabled());
    auto b = inspetor(QStringLiteral("QRBandResumo"));
    b->cbxTipoBanda->setCurrentIndex(7);   // Page Footer
    b->chkCima->setChecked(true);
    EXPECT_TRUE(b->AplicaPropriedades());
    auto g = inspetor(QStringLiteral("QRGroupUF"));
    g->edtTexto->setPlainText(QStringLiteral("cdsDados.NOME"));
    // Looked up by text, so the test does not depend on the order of the bands in the list.
    g->cbxFooterBand->setCurrentIndex(g->cbxFooterBand->findText(QStringLiteral("QRBandResumo")));
    EXPECT_TRUE(g->AplicaPropriedades());
    TComponenteGerador* c = salvaERecarrega(QStringLiteral("QRExprTotal"));
    ASSERT_TRUE(c);
    // Choosing the blank entry removes the Master property altogether; it is not written with an
    // empty value.
    EXPECT_FALSE(c->Tem(QStringLiteral("Master")));
    EXPECT_EQ(c->Texto(QStringLiteral("Expression")), QStringLiteral("COUNT"));
    EXPECT_TRUE(c->Booleano(QStringLiteral("ResetAfterPrint")));
    EXPECT_EQ(c->Texto(QStringLiteral("Mask")), QStringLiteral("#,##0"));
    TComponenteGerador* resumo = j->Documento().Componente(QStringLiteral("QRBandResumo"));
    EXPECT_EQ(resumo->Texto(QStringLiteral("BandType")), QStringLiteral("rbPageFooter"));
    EXPECT_TRUE(resumo->Booleano(QStringLiteral("Frame.DrawTop")));
    TComponenteGerador* grupo = j->Documento().Componente(QStringLiteral("QRGroupUF"));
    EXPECT_EQ(grupo->Texto(QStringLiteral("Expression")), QStringLiteral("cdsDados.NOME"));
    EXPECT_EQ(grupo->Texto(QStringLiteral("FooterBand")), QStringLiteral("QRBandResumo"));
    // A master chosen again is written with the report's name before the band's.
    auto k = inspetor(QStringLiteral("QRExprTotal"));
    // The list shows the bare band name, while the stored value carries the report in front:
    // QRBandDetalhe becomes qrpReport.QRBandDetalhe.
    k->cbxMaster->setCurrentIndex(k->cbxMaster->findText(QStringLiteral("QRBandDetalhe")));
    EXPECT_TRUE(k->AplicaPropriedades());
    EXPECT_EQ(j->Documento().Componente(QStringLiteral("QRExprTotal"))->Texto(QStringLiteral("Master")), QStringLiteral("qrpReport.QRBandDetalhe"));
}

// For a sub-detail the band type selector serves another purpose: its label reads DataSet and its
// entries are the datasets of the document, here just cdsDados.
TEST_F(InspetorTest, ASubDetailTakesItsDatasetAndBands)
{
    abreLista();
    // The report itself is selected before the sub-detail is created.
    j->SelecionaComponente(j->ItemRaiz(), Qt::LeftButton, Qt::NoModifier, 10, 10);
    TItemDesenho* novo = j->CriaComponente(QStringLiteral("TQRSubDetail"), 10, 400);
    ASSERT_TRUE(novo);
    auto s = inspetor(novo->Nome());
    EXPECT_EQ(s->lblTipoBanda->text(), QStringLiteral("DataSet"));
    EXPECT_EQ(s->cbxTipoBanda->count(), 1);
    EXPECT_TRUE(s->cbxHeaderBand->isEnabled());
    // isHidden looks at the widget's own flag, so the check box may lie on a tab that is not in
    // front and still pass.
    EXPECT_FALSE(s->chkImprimeVazio->isHidden());
    s->cbxTipoBanda->setCurrentIndex(0);
    s->cbxHeaderBand->setCurrentIndex(s->cbxHeaderBand->findText(QStringLiteral("QRBandCabecalho")));
    s->cbxFooterBand->setCurrentIndex(s->cbxFooterBand->findText(QStringLiteral("QRBandResumo")));
    s->chkImprimeVazio->setChecked(false);
    EXPECT_TRUE(s->AplicaPropriedades());
    // The name was given by the designer on creation. It is copied before the reload, after which
    // the item pointer is not used again.
    const QString nome = novo->Nome();
    TComponenteGerador* c = salvaERecarrega(nome);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Texto(QStringLiteral("DataSet")), QStringLiteral("cdsDados"));
    EXPECT_EQ(c->Texto(QStringLiteral("HeaderBand")), QStringLiteral("QRBandCabecalho"));
    EXPECT_EQ(c->Texto(QStringLiteral("FooterBand")), QStringLiteral("QRBandResumo"));
    // The second argument is the opposite of the expected result, so a property that merely fell
    // back to it would fail the check. The chart test does the same.
    EXPECT_FALSE(c->Booleano(QStringLiteral("PrintIfEmpty"), true));
}

// Goes the user's way, from a selected item through the command to the dialog's own buttons, where
// the other tests build the inspector directly.
TEST_F(InspetorTest, TheDesignerCommandOpensTheInspectorOnTheSelectionAndOkApplies)
{
    abreLista();
    TItemDesenho* item = j->Item(QStringLiteral("QRDBTextValor"));
    // Press and release at the same point make a plain click, with no drag that would move the
    // item.
    j->SelecionaComponente(item, Qt::LeftButton, Qt::NoModifier, 2, 2);
    j->ComponenteMouseUp(item, 2, 2);
    QStringList vistos;
    // Takes the place of the modal run: it edits, presses a button and hands back the result code
    // that the button left in the dialog. It captures vistos by reference, which holds because the
    // command runs within this test.
    TfrmObjectInspector::Exibe = [&](TfrmObjectInspector& i) {
        vistos << i.Componente()->Nome;
        i.edtMascara->setText(QStringLiteral("0.0"));
        i.edtY->setText(QStringLiteral("3"));
        i.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return i.result();
    };
    j->Acao(QStringLiteral("actPropriedades"))->trigger();
    // One entry in the list proves that the inspector was opened once and on the selected
    // component.
    EXPECT_EQ(vistos, QStringList{QStringLiteral("QRDBTextValor")});
    TComponenteGerador* c = j->Documento().Componente(QStringLiteral("QRDBTextValor"));
    EXPECT_EQ(c->Texto(QStringLiteral("Mask")), QStringLiteral("0.0"));
    EXPECT_EQ(item->Top(), 3);
    // Cancelar keeps the component as it was.
    TfrmObjectInspector::Exibe = [&](TfrmObjectInspector& i) {
        i.edtMascara->setText(QStringLiteral("9"));
        i.findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
        return i.result();
    };
    // Called directly this time, without the action; the text 9 typed before Cancelar must not
    // reach Mask.
    j->Propriedades();
    EXPECT_EQ(c->Texto(QStringLiteral("Mask")), QStringLiteral("0.0"));
}

// Unlike the other pages, this one has no apply step in the test: each control writes to the chart
// as soon as its signal arrives, and the values are read back after a save.
TEST_F(InspetorTest, TheChartPageActsOnTheChartAtOnce)
{
    QVector<TLinhaGeradorDoc> linhas = Amostras::LinhasRelatorio(
        QStringLiteral("SELECT 'jan' AS MES, 10 AS TOTAL, 4 AS MEDIA FROM RDB$DATABASE"));
    // Keeps the first four sample rows and puts the chart after them. The dataset cdsDados is
    // still opened further down, so its definition has to be among the rows kept.
    linhas.resize(4);
    linhas << TLinhaGeradorDoc{QStringLiteral("DBChartDoc"), TDocumentoGerador::NomeJanela(), 4, Amostras::Grafico()};
    cod = guarda(QStringLiteral("Lista"), linhas, 2);
    ASSERT_TRUE(j->AbreDocumento(QStringLiteral("Lista")));
    // The dataset is opened before the inspector is built; the axis list then offers its three
    // columns, MES, TOTAL and MEDIA.
    ASSERT_TRUE(gerador->AbreDataSet(QStringLiteral("cdsDados")));
    auto g = inspetor(QStringLiteral("DBChartDoc"));
    EXPECT_EQ(g->Paginas(), QStringList{QStringLiteral("Gráfico")});
    EXPECT_EQ(g->cbxSerie->count(), 2);
    EXPECT_EQ(g->cbxSerie->currentText(), QStringLiteral("Series1"));
    EXPECT_EQ(g->cbxEstiloSerie->currentText(), QStringLiteral("Barra"));
    EXPECT_EQ(g->cbxEixoY->count(), 3);   // the dataset's fields
    EXPECT_EQ(g->cbxEixoY->currentText(), QStringLiteral("TOTAL"));
    EXPECT_EQ(g->cbxLabel->currentText(), QStringLiteral("MES"));
    EXPECT_EQ(g->edtTituloGrafico->text(), QStringLiteral("Atendimentos por mês"));
    EXPECT_EQ(g->edtElevacao->text(), QStringLiteral("315"));
    // "Linha": only the line series stays active.
    g->cbxEstiloSerie->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is emitted by hand. The same goes for textActivated below and for editingFinished
    // after setText.
    emit g->cbxEstiloSerie->activated(1);
    EXPECT_EQ(g->cbxSerie->count(), 1);
    EXPECT_EQ(g->cbxSerie->currentText(), QStringLiteral("Series2"));
    TComponenteGerador* raiz = j->Documento().Raiz.get();
    EXPECT_FALSE(raiz->Filho(QStringLiteral("Series1"))->Booleano(QStringLiteral("Active"), true));
    EXPECT_TRUE(raiz->Filho(QStringLiteral("Series2"))->Booleano(QStringLiteral("Active"), false));
    // The dataset refills the field lists; title, legend, records per page and 3-D values go in at once.
    g->cbxEixoY->setCurrentIndex(g->cbxEixoY->findText(QStringLiteral("TOTAL")));
    emit g->cbxEixoY->textActivated(QStringLiteral("TOTAL"));
    g->edtTituloGrafico->setText(QStringLiteral("Consultas"));
    emit g->edtTituloGrafico->editingFinished();
    // No signal by hand here: a check box sends toggled by itself when setChecked changes its
    // state.
    g->chkLegenda->setChecked(false);
    g->edtRegistros->setText(QStringLiteral("12"));
    emit g->edtRegistros->editingFinished();
    g->edtRotacao3D->setText(QStringLiteral("90"));
    emit g->edtRotacao3D->editingFinished();
    g->chkGradiente->setChecked(true);
    g->cbxAlinhamentoTitulo->setCurrentIndex(1);
    emit g->cbxAlinhamentoTitulo->activated(1);
    g->edtLinhasLegenda->setText(QStringLiteral("3"));
    emit g->edtLinhasLegenda->editingFinished();
    // Stands in for the font dialog: it receives the title's present font, alters it in place and
    // returns true to accept. Size 14 and bold are looked for in Title.Font after the reload.
    TfrmObjectInspector::EscolheFonte = [](QFont& f) {
        EXPECT_EQ(f.family(), QStringLiteral("Arial"));
        f.setPointSize(14);
        f.setBold(true);
        return true;
    };
    g->findChild<QPushButton*>(QStringLiteral("btnFonteTitle"))->click();
    TfrmObjectInspector::EscolheFonte = nullptr;
    g->findChild<QCheckBox*>(QStringLiteral("chkTransparenteLegendTitle"))->setChecked(false);
    g->edtElevacao->setText(QStringLiteral("100"));   // outside 270 to 360
    dialogs->answer(mbOK);
    // The refused value is replaced in the edit by the former one, 315, and the chart keeps it
    // too, as the saved elevation shows.
    emit g->edtElevacao->editingFinished();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe um valor entre 270 e 360."));
    EXPECT_EQ(g->edtElevacao->text(), QStringLiteral("315"));
    // The inspector is closed before its document is saved and opened anew, so it does not outlive
    // the component it works on.
    g.reset();
    ASSERT_TRUE(gerador->GravaDocumento(opcoes(QStringLiteral("Lista"), cod)));
    ASSERT_TRUE(j->AbreDocumento(QStringLiteral("Lista")));
    // Fetched again, because the pointer taken earlier belongs to the document before the reload.
    raiz = j->Documento().Raiz.get();
    EXPECT_EQ(raiz->Linhas(QStringLiteral("Title.Text.Strings")), QStringList{QStringLiteral("Consultas")});
    EXPECT_FALSE(raiz->Booleano(QStringLiteral("Legend.Visible"), true));
    EXPECT_EQ(raiz->Numero(QStringLiteral("MaxPointsPerPage")), 12);
    EXPECT_EQ(raiz->Numero(QStringLiteral("View3DOptions.Rotation")), 90);
    EXPECT_EQ(raiz->Numero(QStringLiteral("View3DOptions.Elevation")), 315);
    // The field chosen for the Y axis went to the series selected at that moment, which was
    // Series2 after the change of style.
    EXPECT_EQ(raiz->Filho(QStringLiteral("Series2"))->Texto(QStringLiteral("YValues.ValueSource")), QStringLiteral("TOTAL"));
    EXPECT_TRUE(raiz->Booleano(QStringLiteral("Gradient.Visible")));
    EXPECT_EQ(raiz->Texto(QStringLiteral("Title.Alignment")), QStringLiteral("taLeftJustify"));
    EXPECT_EQ(raiz->Numero(QStringLiteral("Legend.MaxNumRows")), 3);
    EXPECT_EQ(raiz->Numero(QStringLiteral("Title.Font.Size")), 14);
    EXPECT_EQ(raiz->Propriedade(QStringLiteral("Title.Font.Style"))->conjunto, QStringList{QStringLiteral("fsBold")});
    EXPECT_FALSE(raiz->Booleano(QStringLiteral("Legend.Title.Transparent"), true));
    auto k = inspetor(QStringLiteral("DBChartDoc"));
    // The series switched off stays out of the list after the reload.
    EXPECT_EQ(k->cbxSerie->count(), 1);
    EXPECT_EQ(k->edtRegistros->text(), QStringLiteral("12"));
    EXPECT_FALSE(k->chkLegenda->isChecked());
}

// Signals are emitted by hand in place of double clicks, and the text is compared after each
// insertion, so every step builds on the caret left by the one before.
TEST_F(InspetorTest, TheBuilderInsertsPlaceholdersAtTheCaretOrOverTheSelection)
{
    abreLista();
    // Stored with blanks around the name; the builder lists it as DATAINI.
    parametro(cod, 1, QStringLiteral(" DATAINI "), 3);
    parametro(cod, 2, QStringLiteral("UNIDADE"));
    int formularios = 0;
    // Accepts the parameter form without filling it in and counts how often it appears.
    TParamForm::Exibe = [&](TParamForm& f) {
        ++formularios;
        f.btnOK->click();
        return f.result();
    };
    TfrmExpressionBuilder b(*gerador, QStringLiteral("Nome: X"), QFont(), QStringLiteral("QRLabelCod"), false, j);
    // The hook returns at once without pressing anything, so Executa comes back and the dialog can
    // be worked on from outside. The second builder below runs under the same hook.
    TfrmExpressionBuilder::Exibe = [](TfrmExpressionBuilder&) { return int(QDialog::Rejected); };
    b.Executa();
    QStringList parametros;
    for (int i = 0; i < b.lstParametros->count(); ++i) parametros << b.lstParametros->item(i)->text();
    EXPECT_EQ(parametros, QStringList({"DATAINI", "UNIDADE"}));
    EXPECT_EQ(b.lstVariaveis->count(), 9);
    EXPECT_EQ(b.lstFuncoes->count(), 12);
    // Over the selection "X".
    QTextCursor c = b.edtExpressao->textCursor();
    // "Nome: " takes positions 0 to 5, so the X lies between 6 and 7. The placeholder replaces it,
    // and the caret stays behind the inserted text, where the next one goes.
    c.setPosition(6);
    c.setPosition(7, QTextCursor::KeepAnchor);
    b.edtExpressao->setTextCursor(c);
    emit b.lstVariaveis->itemDoubleClicked(itemDe(b.lstVariaveis, QStringLiteral("EMP_NOME")));
    EXPECT_EQ(b.Texto(), QStringLiteral("Nome: </EMP_NOME>"));
    emit b.lstParametros->itemDoubleClicked(itemDe(b.lstParametros, QStringLiteral("UNIDADE")));
    EXPECT_EQ(b.Texto(), QStringLiteral("Nome: </EMP_NOME></UNIDADE>"));
    b.cbxDataSets->setCurrentIndex(0);
    // Called directly, since setting the index alone does not count as a choice by the user.
    b.EscolheDataSet(QStringLiteral("cdsDados"));
    EXPECT_EQ(b.lstCampos->count(), 4);
    EXPECT_EQ(formularios, 1);   // the parameters asked to open the dataset
    c = b.edtExpressao->textCursor();
    // With the caret at the start and nothing selected, the field goes in front of the text and
    // replaces nothing.
    c.setPosition(0);
    b.edtExpressao->setTextCursor(c);
    emit b.lstCampos->itemDoubleClicked(itemDe(b.lstCampos, QStringLiteral("NOME")));
    EXPECT_EQ(b.Texto(), QStringLiteral("</cdsDados.NOME>Nome: </EMP_NOME></UNIDADE>"));
    // A function goes in with its parentheses and the caret between them.
    b.edtExpressao->setPlainText(QString());
    b.lstFuncoes->setCurrentRow(2);
    EXPECT_EQ(b.lblSintaxe->text(), QStringLiteral("Month( <d/n> )"));
    emit b.lstFuncoes->itemDoubleClicked(b.lstFuncoes->item(2));
    EXPECT_EQ(b.Texto(), QStringLiteral("Month()"));
    // "Month(" has six characters, so position 6 is just before the closing parenthesis, ready for
    // the argument.
    EXPECT_EQ(b.edtExpressao->textCursor().position(), 6);
    // A group band's expression takes the field without the brackets.
    TfrmExpressionBuilder banda(*gerador, QString(), QFont(), QStringLiteral("QRGroupUF"), true, j);
    banda.Executa();
    banda.cbxDataSets->setCurrentIndex(0);
    banda.EscolheDataSet(QStringLiteral("cdsDados"));
    emit banda.lstCampos->itemDoubleClicked(itemDe(banda.lstCampos, QStringLiteral("UF")));
    EXPECT_EQ(banda.Texto(), QStringLiteral("cdsDados.UF"));
}

// The builder starts from the text in the inspector's edit and gives its result back to that edit,
// only when it is closed with OK.
TEST_F(InspetorTest, EditarExpressaoWritesTheComposedTextIntoTextExpr)
{
    abreLista();
    auto i = inspetor(QStringLiteral("QRLabelCod"));
    TfrmExpressionBuilder::Exibe = [](TfrmExpressionBuilder& b) {
        EXPECT_EQ(b.Texto(), QStringLiteral("Código"));
        EXPECT_EQ(b.lstParametros->count(), 0);   // no parameters
        b.edtExpressao->setPlainText(QStringLiteral("</EMP_UF>"));
        b.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        return b.result();
    };
    // The click returns after the hook has run and the builder has closed, so the edit can be
    // checked on the next line.
    i->btnEditarExpressao->click();
    EXPECT_EQ(i->edtTexto->toPlainText(), QStringLiteral("</EMP_UF>"));
    TfrmExpressionBuilder::Exibe = [](TfrmExpressionBuilder& b) {
        b.edtExpressao->setPlainText(QStringLiteral("outro"));
        b.findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
        return b.result();
    };
    // Cancelar drops the text "outro", and the edit keeps what the first run put there.
    i->btnEditarExpressao->click();
    EXPECT_EQ(i->edtTexto->toPlainText(), QStringLiteral("</EMP_UF>"));
}

// A series may store its dataset with the window's name in front. The inspector must still find
// the dataset, or the field lists would have nothing to match.
TEST_F(InspetorTest, ASeriesNamingItsDatasetWithTheDesignerWindowInFrontShowsThatDataset)
{
    QVector<TLinhaGeradorDoc> linhas = Amostras::LinhasRelatorio(
        QStringLiteral("SELECT 'jan' AS MES, 10 AS TOTAL, 4 AS MEDIA FROM RDB$DATABASE"));
    linhas.resize(4);
    QString grafico = Amostras::Grafico();
    // replace changes every occurrence, so each series written in the plain form gets the prefix.
    grafico.replace(QStringLiteral("DataSource = cdsDados"), QStringLiteral("DataSource = frmPrincipalGerador.cdsDados"));
    linhas << TLinhaGeradorDoc{QStringLiteral("DBChartDoc"), TDocumentoGerador::NomeJanela(), 4, grafico};
    cod = guarda(QStringLiteral("Lista"), linhas, 2);
    ASSERT_TRUE(j->AbreDocumento(QStringLiteral("Lista")));
    ASSERT_TRUE(gerador->AbreDataSet(QStringLiteral("cdsDados")));
    auto g = inspetor(QStringLiteral("DBChartDoc"));
    EXPECT_EQ(g->cbxSerie->currentText(), QStringLiteral("Series1"));
    // The selector shows the bare name: frmPrincipalGerador.cdsDados is matched to the entry
    // cdsDados.
    EXPECT_EQ(g->cbxDataSetGrafico->currentText(), QStringLiteral("cdsDados"));
    EXPECT_EQ(g->cbxEixoY->currentText(), QStringLiteral("TOTAL"));
}
