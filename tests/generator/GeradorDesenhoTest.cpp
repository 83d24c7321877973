// The designer: commands and their enabled state, the canvas driven by
// mouse and keys as a person would (the document model and the saved text
// looked at afterwards), new documents, attachments and the chart settings.
#include "GeradorFixture.h"

#include "IniFile.h"
#include "ReportPreview.h"
#include "UAnexoDocumento.h"
#include "UDesenhoGerador.h"
#include "URelat.h"
#include "USalvar.h"
#include "USelTipoGerador.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

// Sends mouse and key events straight to the canvas items and the scroll area, then compares the
// selection, the document, the status panels and the stored rows with what a person would expect.
// The helpers build gestures from single events, with positions in the target widget's own
// coordinates. The fixture opens the designer in design mode with no document; a test calls
// abreLista or stores its own. Modal windows are replaced through static hooks, which must be set
// before the action that shows them. New components are numbered by one running counter, so the
// order of creation decides the expected names. PrintTo makes QString failures readable.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The point is local to the widget and the global position is worked out from it at the time of
// sending. If the widget moves between two events, the same local point is a different place on
// the screen. Delivery is synchronous, so results can be checked right after the call.
void mouse(QWidget* w, QEvent::Type tipo, QPoint p, Qt::MouseButton botao, Qt::MouseButtons botoes,
           Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(tipo, QPointF(p), w->mapToGlobal(QPointF(p)), botao, botoes, mods);
    QApplication::sendEvent(w, &e);
}
// The button is passed twice: as the one that changed and as the one now held down.
void press(QWidget* w, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonPress, p, b, b, mods);
}
// No button is held any more once the event arrives, which is how Qt reports the release of the
// last one.
void release(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton) { mouse(w, QEvent::MouseButtonRelease, p, b, Qt::NoButton); }
// The modifiers go with the press alone; the release is sent plain.
void click(QWidget* w, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    press(w, p, mods);
    release(w, p);
}
// A move has no button of its own. The held buttons tell a drag (LeftButton) from a mere hover
// (NoButton).
void move(QWidget* w, QPoint p, Qt::MouseButtons botoes) { mouse(w, QEvent::MouseMove, p, Qt::NoButton, botoes); }
// Sends the press and the release, so that no key is left looking held for the next step.
void tecla(QWidget* w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent d(QEvent::KeyPress, k, mods);
    QApplication::sendEvent(w, &d);
    QKeyEvent u(QEvent::KeyRelease, k, mods);
    QApplication::sendEvent(w, &u);
}

} // namespace

// Builds the designer but opens nothing, because some tests check the state without a document or
// store one of another kind.
class DesenhoTest : public GeradorTest {
protected:
    void SetUp() override
    {
        GeradorTest::SetUp();
        j = gerador->Janela();
        j->MontaJanela();
        gerador->ModoDesenho = true;
    }
    void TearDown() override
    {
        // These hooks are static and some of the lambdas put in them refer to locals of the test,
        // so they must not outlive it. TfrmRelat::Exibe and TfrmPrincipalGerador::Exibe are not in
        // this list: the tests that set them clear them.
        TfrmSalvar::Exibe = nullptr;
        TfrmSelTipoGerador::Exibe = nullptr;
        TfrmAnexoDocumento::Exibe = nullptr;
        TfrmAnexoDocumento::AntesDoItem = nullptr;
        TfrmPrincipalGerador::EscolheFonte = nullptr;
        GeradorTest::TearDown();
    }
    // Stores and opens the 17-row sample report and returns its code. The check is an EXPECT
    // because the ASSERT macros can be used only in functions that return void.
    qint64 abreLista()
    {
        const qint64 cod = guarda(QStringLiteral("Lista"), Amostras::LinhasRelatorio(QStringLiteral("SELECT COD, NOME, UF, VALOR FROM PACIENTES")));
        EXPECT_TRUE(j->AbreDocumento(QStringLiteral("Lista")));
        return cod;
    }
    // A missing item is reported with its name, but null is still returned, so a test that uses
    // the result without checking it goes on to fail on the pointer.
    TItemDesenho* item(const char* nome)
    {
        TItemDesenho* i = j->Item(QLatin1String(nome));
        EXPECT_TRUE(i) << nome;
        return i;
    }
    // The names keep the order Selecionados() gives, so the comparisons check the order as well as
    // the members.
    QStringList nomesSelecionados()
    {
        QStringList r;
        for (TItemDesenho* i : j->Selecionados()) r << i->Nome();
        return r;
    }
    // Returns a marker for a control that is not in the document, which keeps "gone" apart from
    // "present with an empty parent".
    QString parentDe(const QString& nome)
    {
        for (const auto& c : j->Documento().Controles)
            if (c.componente->Nome == nome) return c.parent;
        return QStringLiteral("<nenhum>");
    }
    TfrmPrincipalGerador* j = nullptr;
};

TEST_F(DesenhoTest, EachPaletteEntryCreatesItsClassNamedByTheClassAndTheNextCounter)
{
    abreLista();
    EXPECT_EQ(j->ContadorNomes, 17);   // one per stored row
    TItemDesenho* relatorio = j->ItemRaiz();
    ASSERT_TRUE(relatorio);
    // Entries marked true are bands and are dropped on the page; the others are controls and need
    // a band under them. The order of the rows matters, since each one uses up the next number.
    const struct {
        const char* acao;
        const char* classe;
        bool banda;
    } casos[] = {{"actSimples", "TQRBand", true},         {"actGrupo", "TQRGroup", true},
                 {"actString", "TQRStringsBand", true},   {"actSubDetail", "TQRSubDetail", true},
                 {"actExpressao", "TQRExpr", false},      {"actTabela", "TQRPGrid", false},
                 {"actShape", "TQRShape", false},         {"actImagem", "TQRImage", false},
                 {"actTexto", "TQRPLabel", false},        {"actTextoLongo", "TQRDBRichText", false},
                 {"actImagemDB", "TQRDBImage", false},    {"actCodigoBarras", "TQRBarcode", false},
                 {"actTextoDB", "TQRDBText", false},      {"actTextoLongoJustificado", "TQRECC_Memo", false},
                 {"actTextoJustificado", "TQRECC_Label", false}};
    // Kept in step with the designer's own counter, which starts at 17 after loading, so the first
    // new component is number 18.
    int contador = 17;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.acao);
        QAction* a = j->Acao(QLatin1String(c.acao));
        ASSERT_TRUE(a);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
        EXPECT_EQ(j->Painel[0]->text(), QStringLiteral("Objeto: ") + a->text());
        EXPECT_EQ(j->ClasseInsercao, QLatin1String(c.classe));
        QWidget* alvo = c.banda ? static_cast<QWidget*>(relatorio) : item("QRBandResumo");
        click(alvo, QPoint(20, 5));
        TItemDesenho* novo = j->Selecionado();
        ASSERT_TRUE(novo);
        // The name is the class without its "T" plus the number: the first row gives QRBand18, and
        // the fifteenth and last gives QRECC_Label32.
        const QString nome = QString::fromLatin1(c.classe).mid(1) + QString::number(++contador);
        EXPECT_EQ(novo->Nome(), nome);
        EXPECT_EQ(novo->Classe(), QLatin1String(c.classe));
        // The clicked point becomes the top left corner of the new component, relative to the page
        // or band that was clicked.
        EXPECT_EQ(novo->Left(), 20);
        EXPECT_EQ(novo->Top(), 5);
        // Bands and controls are kept apart in the document: a band is found by name through
        // Banda, a control through its entry in Controles, which records its parent. The pointer
        // comparison shows that the canvas item works on the document's own component, not on a
        // copy.
        if (c.banda)
            EXPECT_EQ(j->Documento().Banda(nome), novo->Componente());
        else
            EXPECT_EQ(parentDe(nome), QStringLiteral("QRBandResumo"));
        EXPECT_TRUE(j->ClasseInsercao.isEmpty());   // back to the pointer
        EXPECT_EQ(j->Painel[0]->text(), QStringLiteral("Objeto: Mouse"));
    }
    // A new strings band holds "on1".
    EXPECT_EQ(j->Documento().Banda(QStringLiteral("QRStringsBand20"))->Linhas(QStringLiteral("Items.Strings")), QStringList{QStringLiteral("on1")});
    // A control dropped on the page outside a band: refused, nothing made.
    const size_t antes = j->Documento().Controles.size();
    j->Acao(QStringLiteral("actTexto"))->trigger();
    click(relatorio, QPoint(30, 1000));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O Objeto não pode ser inserido nesse local."));
    EXPECT_EQ(j->Documento().Controles.size(), antes);
    // 33 would have been the next number after the fifteen creations, so this is the name a label
    // made by mistake would carry.
    EXPECT_FALSE(j->Item(QStringLiteral("QRPLabel33")));
}

TEST_F(DesenhoTest, ShiftClickTakesOneControlOutOfAMultipleSelectionAndKeysMoveOnlyControls)
{
    abreLista();
    TItemDesenho* cod = item("QRDBTextCod");
    TItemDesenho* nome = item("QRDBTextNome");
    TItemDesenho* valor = item("QRDBTextValor");
    click(cod, QPoint(3, 3));
    click(nome, QPoint(3, 3), Qt::ShiftModifier);
    click(valor, QPoint(3, 3), Qt::ShiftModifier);
    EXPECT_EQ(nomesSelecionados(), QStringList({QStringLiteral("QRDBTextCod"), QStringLiteral("QRDBTextNome"), QStringLiteral("QRDBTextValor")}));
    click(nome, QPoint(3, 3), Qt::ShiftModifier);
    EXPECT_EQ(nomesSelecionados(), QStringList({QStringLiteral("QRDBTextCod"), QStringLiteral("QRDBTextValor")}));
    // A band never joins with Shift.
    click(item("QRBandDetalhe"), QPoint(700, 2), Qt::ShiftModifier);
    EXPECT_EQ(nomesSelecionados(), QStringList({QStringLiteral("QRDBTextCod"), QStringLiteral("QRDBTextValor")}));

    // Keys: 1 pixel, 8 with Ctrl alone, 1 with Ctrl+Shift; every member moves.
    click(cod, QPoint(3, 3));   // inside the group: the group stays
    EXPECT_EQ(nomesSelecionados().size(), 2);
    const int x0 = cod->Left(), y0 = cod->Top(), v0 = valor->Left();
    const struct {
        int tecla;
        Qt::KeyboardModifiers mods;
        int dx, dy;
    } casos[] = {{Qt::Key_Right, Qt::NoModifier, 1, 0},  {Qt::Key_Down, Qt::NoModifier, 0, 1},
                 {Qt::Key_Right, Qt::ControlModifier, 8, 0}, {Qt::Key_Up, Qt::ControlModifier, 0, -8},
                 {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, -1, 0}, {Qt::Key_Left, Qt::ShiftModifier, -1, 0}};
    // Running totals, because each key moves on from where the last one left the controls. After
    // all six rows they are 7 and -7.
    int dx = 0, dy = 0;
    for (const auto& c : casos) {
        // Keys go to the scroll area and not to an item; the designer applies them to whatever is
        // selected.
        tecla(j->ScrollArea, c.tecla, c.mods);
        dx += c.dx;
        dy += c.dy;
        EXPECT_EQ(cod->Left(), x0 + dx);
        EXPECT_EQ(cod->Top(), y0 + dy);
        EXPECT_EQ(valor->Left(), v0 + dx);
    }
    // The component must follow the canvas item, since the component is what gets written at a
    // save.
    EXPECT_EQ(cod->Componente()->Numero(QStringLiteral("Left")), x0 + dx);
    // A band or the report does not move.
    TItemDesenho* banda = item("QRBandDetalhe");
    const int bt = banda->Top();
    click(banda, QPoint(700, 2));
    // Ctrl is used on the band so that an unwanted move would show as a clear 8 pixels.
    tecla(j->ScrollArea, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(banda->Top(), bt);
    click(j->ItemRaiz(), QPoint(5, 1000));
    const int rt = j->ItemRaiz()->Top();
    tecla(j->ScrollArea, Qt::Key_Down);
    EXPECT_EQ(j->ItemRaiz()->Top(), rt);
}

TEST_F(DesenhoTest, DraggingMovesTheSelectionAndResizingKeepsTheLeftAndTopEdges)
{
    abreLista();
    TItemDesenho* nome = item("QRDBTextNome");   // 120,1 100 wide
    const int h0 = nome->Altura();
    // A drag from the middle moves it.
    move(nome, QPoint(40, 8), Qt::NoButton);
    press(nome, QPoint(40, 8));
    // The pointer goes 10 right and 2 down from the press, so the item goes from 120, 1 to 130, 3.
    move(nome, QPoint(50, 10), Qt::LeftButton);
    // The item has moved along with the pointer, so the same place on the screen is at 40, 8 in
    // its coordinates again.
    release(nome, QPoint(40, 8));
    EXPECT_EQ(nome->Left(), 130);
    EXPECT_EQ(nome->Top(), 3);
    // The bottom-right corner grows it to the right and down.
    move(nome, QPoint(98, 15), Qt::NoButton);
    EXPECT_EQ(nome->cursor().shape(), Qt::SizeFDiagCursor);
    press(nome, QPoint(98, 15));
    // 20 right and 5 down from the press: the width goes from 100 to 120 and the height grows by
    // 5. The top left corner stays, so the local coordinates do not shift during this drag.
    move(nome, QPoint(118, 20), Qt::LeftButton);
    release(nome, QPoint(118, 20));
    EXPECT_EQ(nome->Largura(), 120);
    EXPECT_EQ(nome->Altura(), h0 + 5);
    EXPECT_EQ(nome->Left(), 130);
    // A left corner: moving right still widens, moving left narrows.
    move(nome, QPoint(2, 2), Qt::NoButton);
    EXPECT_EQ(nome->cursor().shape(), Qt::SizeFDiagCursor);
    press(nome, QPoint(2, 2));
    // 10 to the right adds 10 to the width (120 to 130) even from the left corner, and Left stays
    // at 130. Resizing never turns into moving.
    move(nome, QPoint(12, 2), Qt::LeftButton);
    EXPECT_EQ(nome->Largura(), 130);
    // About 200 to the left would make the width negative; it stops at 10.
    move(nome, QPoint(-200, 2), Qt::LeftButton);
    EXPECT_EQ(nome->Largura(), 10);   // never below 10
    release(nome, QPoint(-200, 2));
    EXPECT_EQ(nome->Left(), 130);
    EXPECT_EQ(nome->Top(), 3);
    EXPECT_EQ(nome->toolTip(), QStringLiteral("QRDBTextNome: TQRDBText\nPosição 130, 3\nTamanho 10 X ") + QString::number(h0 + 5));
    // The panel shows the pointer's last x inside the item, not a position on the page.
    EXPECT_EQ(j->PainelXY[1]->text(), QStringLiteral("-200"));
}

TEST_F(DesenhoTest, TheFourAlignmentsOfTheSelection)
{
    abreLista();
    TItemDesenho* cod = item("QRDBTextCod");     // 8, width 100
    TItemDesenho* nome = item("QRDBTextNome");   // 120
    TItemDesenho* valor = item("QRDBTextValor"); // 500
    // The three widths are made different (100, 60 and 140), or aligning by the right edge or the
    // centre would give the same result as aligning by the left.
    nome->SetLargura(60);
    valor->SetLargura(140);
    // The first click goes to a control outside the group. A plain click on a member would keep
    // the old group, and the Shift clicks would then take members out instead of adding them.
    auto seleciona = [&] {
        click(item("QRLabelCod"), QPoint(3, 3));
        click(cod, QPoint(3, 3));
        click(nome, QPoint(3, 3), Qt::ShiftModifier);
        click(valor, QPoint(3, 3), Qt::ShiftModifier);
    };
    // The reference is the selected component: the last one clicked.
    seleciona();
    // valor was clicked last, so its Left of 500 is given to all three.
    j->Alinha(TfrmPrincipalGerador::AlinhaEsquerda);
    EXPECT_EQ(QVector<int>({cod->Left(), nome->Left(), valor->Left()}), QVector<int>({500, 500, 500}));
    click(cod, QPoint(3, 3));
    // Puts cod back at 8, away from the other two at 500, so that the next reference can be told
    // apart.
    cod->SetLeft(8);
    seleciona();
    click(cod, QPoint(3, 3));   // inside the group: the group stays, cod becomes the reference
    EXPECT_EQ(nomesSelecionados().size(), 3);
    j->Alinha(TfrmPrincipalGerador::AlinhaDireita);
    // The right edge of cod is 8 + 100 = 108. The others end there as well: 108 - 60 = 48 and 108
    // - 140 = -32. A position left of the band is accepted.
    EXPECT_EQ(QVector<int>({cod->Left(), nome->Left(), valor->Left()}), QVector<int>({8, 48, -32}));
    j->Alinha(TfrmPrincipalGerador::AlinhaCentro);   // band width 718
    // Each control is centred in the band by its own width, without a reference: (718 - 100) / 2 =
    // 309, (718 - 60) / 2 = 329, (718 - 140) / 2 = 289.
    EXPECT_EQ(QVector<int>({cod->Left(), nome->Left(), valor->Left()}), QVector<int>({309, 329, 289}));
    // One answer carries both the button and the text typed into the prompt.
    dialogs->answer(mbOK, QStringLiteral("12"));
    j->AlinhaTopo();
    EXPECT_EQ(dialogs->shown.last().caption, QStringLiteral("Top"));
    EXPECT_EQ(dialogs->shown.last().text, QStringLiteral("Informe o Top."));
    EXPECT_EQ(dialogs->shown.last().value, QStringLiteral("1"));
    EXPECT_EQ(QVector<int>({cod->Top(), nome->Top(), valor->Top()}), QVector<int>({12, 12, 12}));
    // A text that is not a whole number moves nothing.
    dialogs->answer(mbOK, QStringLiteral("doze"));
    j->AlinhaTopo();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("não é um número inteiro")));
    EXPECT_EQ(QVector<int>({cod->Top(), nome->Top(), valor->Top()}), QVector<int>({12, 12, 12}));
}

TEST_F(DesenhoTest, APastedLabelKeepsTextAndFontUnderANewNameTenPixelsAside)
{
    abreLista();
    TItemDesenho* titulo = item("QRLabelTitulo");
    click(titulo, QPoint(50, 5));
    j->Acao(QStringLiteral("actCopiar"))->trigger();
    j->Acao(QStringLiteral("actColar"))->trigger();
    TItemDesenho* clone = j->Selecionado();
    ASSERT_TRUE(clone);
    // The name comes from the class and the counter (17 + 1), not from the name of the copied
    // label.
    EXPECT_EQ(clone->Nome(), QStringLiteral("QRPLabel18"));
    EXPECT_EQ(clone->Componente()->Texto(QStringLiteral("Caption")), QStringLiteral("Lista de pacientes"));
    EXPECT_EQ(clone->Componente()->Texto(QStringLiteral("Font.Name")), QStringLiteral("Arial"));
    EXPECT_EQ(clone->Componente()->Propriedade(QStringLiteral("Font.Style"))->conjunto, QStringList{QStringLiteral("fsBold")});
    // The offset keeps the copy from lying exactly over its source in the same band.
    EXPECT_EQ(clone->Left(), titulo->Left() + 10);
    EXPECT_EQ(clone->Top(), titulo->Top() + 10);
    EXPECT_EQ(parentDe(QStringLiteral("QRPLabel18")), QStringLiteral("QRBandTitulo"));
    EXPECT_EQ(nomesSelecionados(), QStringList{QStringLiteral("QRPLabel18")});
    // Pasted with a band selected it goes into that band at the same place.
    click(item("QRBandResumo"), QPoint(700, 5));
    j->Acao(QStringLiteral("actColar"))->trigger();
    EXPECT_EQ(parentDe(QStringLiteral("QRPLabel19")), QStringLiteral("QRBandResumo"));
    // No offset is needed in another band. This second paste also shows that the copied content
    // can be used more than once.
    EXPECT_EQ(j->Item(QStringLiteral("QRPLabel19"))->Left(), titulo->Left());

    // "Excluir": the report stays; a control and a band go with their controls.
    click(j->ItemRaiz(), QPoint(5, 1000));
    j->Acao(QStringLiteral("actExcluir"))->trigger();
    EXPECT_TRUE(j->ItemRaiz());
    EXPECT_TRUE(j->Documento().Raiz);
    // The band is removed by the Delete key, which has to do the same as the "Excluir" command
    // used on the report.
    click(item("QRBandResumo"), QPoint(700, 5));
    tecla(j->ScrollArea, Qt::Key_Delete);
    EXPECT_FALSE(j->Item(QStringLiteral("QRBandResumo")));
    EXPECT_FALSE(j->Documento().Banda(QStringLiteral("QRBandResumo")));
    EXPECT_EQ(parentDe(QStringLiteral("QRExprTotal")), QStringLiteral("<nenhum>"));
    // The selection must be emptied with the deletion, or later commands would work on a component
    // that is gone.
    EXPECT_FALSE(j->Selecionado());
}

TEST_F(DesenhoTest, FontsPaintRenameBackFrontAndZoom)
{
    abreLista();
    TItemDesenho* cod = item("QRLabelCod");
    click(cod, QPoint(3, 3));
    EXPECT_TRUE(j->Acao(QStringLiteral("actNegrito"))->isChecked());   // mirrors its style
    // The label starts out bold. Switching italic on and bold off leaves fsItalic alone, so each
    // button changes its own style and keeps the others.
    j->Acao(QStringLiteral("actItalico"))->trigger();
    j->Acao(QStringLiteral("actNegrito"))->trigger();
    EXPECT_EQ(cod->Componente()->Propriedade(QStringLiteral("Font.Style"))->conjunto, QStringList{QStringLiteral("fsItalic")});
    j->Acao(QStringLiteral("actAlinhaCentro"))->trigger();
    EXPECT_EQ(cod->Componente()->Texto(QStringLiteral("Alignment")), QStringLiteral("taCenter"));
    // The alignment buttons exclude each other: choosing the centre unticks the left.
    EXPECT_FALSE(j->Acao(QStringLiteral("actAlinhaEsquerda"))->isChecked());
    // Takes the place of the font dialog. It changes the font and colour through the references,
    // and returning true stands for OK.
    TfrmPrincipalGerador::EscolheFonte = [](QFont& f, QColor& cor) {
        f.setFamily(QStringLiteral("Courier New"));
        f.setPointSize(12);
        f.setBold(true);
        cor = QColor(255, 0, 0);
        return true;
    };
    j->Acao(QStringLiteral("actFonte"))->trigger();
    EXPECT_EQ(cod->Componente()->Texto(QStringLiteral("Font.Name")), QStringLiteral("Courier New"));
    // 12 points at 96 dots per inch are 12 * 96 / 72 = 16 pixels. The negative sign is the Delphi
    // way of giving the height of the characters without the line spacing.
    EXPECT_EQ(cod->Componente()->Numero(QStringLiteral("Font.Height")), -16);
    // A Delphi colour keeps red in its lowest byte, so pure red is 255; read as an RGB number, 255
    // would be blue.
    EXPECT_EQ(cod->Componente()->Numero(QStringLiteral("Font.Color")), 255);
    // "Paint" takes that font to the next components clicked, until "Mouse".
    j->Acao(QStringLiteral("actPaint"))->trigger();
    TItemDesenho* uf = item("QRDBTextUF");
    click(uf, QPoint(3, 3));
    EXPECT_EQ(uf->Componente()->Texto(QStringLiteral("Font.Name")), QStringLiteral("Courier New"));
    EXPECT_EQ(uf->Componente()->Numero(QStringLiteral("Font.Height")), -16);
    // Going back to the pointer ends the painting; the next click selects and leaves the font as
    // it was.
    j->Acao(QStringLiteral("actMouse"))->trigger();
    TItemDesenho* nome = item("QRDBTextNome");
    const QString antes = nome->Componente()->Texto(QStringLiteral("Font.Name"));
    click(nome, QPoint(3, 3));
    EXPECT_EQ(nome->Componente()->Texto(QStringLiteral("Font.Name")), antes);
    // Renaming: a taken name is refused; a band's controls follow its new name.
    click(item("QRBandDetalhe"), QPoint(700, 2));
    // The name is held by a control while a band is being renamed, so names must be unique across
    // both kinds.
    dialogs->answer(mbOK, QStringLiteral("QRDBTextUF"));
    j->Acao(QStringLiteral("actRenomear"))->trigger();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("Já existe")));
    dialogs->answer(mbOK, QStringLiteral("QRBandLinhas"));
    j->Acao(QStringLiteral("actRenomear"))->trigger();
    // Controls refer to their band by name, so a rename that did not reach them would leave them
    // without a parent.
    EXPECT_EQ(parentDe(QStringLiteral("QRDBTextNome")), QStringLiteral("QRBandLinhas"));
    EXPECT_TRUE(j->Item(QStringLiteral("QRBandLinhas")));
    // Back and front change the order the controls are kept in.
    click(nome, QPoint(3, 3));
    // "Back" is the first place in Controles and "front" the last.
    j->ParaTras();
    EXPECT_EQ(j->Documento().Controles.front().componente->Nome, QStringLiteral("QRDBTextNome"));
    j->ParaFrente();
    EXPECT_EQ(j->Documento().Controles.back().componente->Nome, QStringLiteral("QRDBTextNome"));
    // Zoom by 8, within what the page shows.
    tecla(j->ScrollArea, Qt::Key_F8);
    EXPECT_EQ(j->ZoomAtual(), 108);
    EXPECT_EQ(j->Painel[2]->text(), QStringLiteral("Zoom 108%"));
    // Zoom changes the widget's size, while Largura keeps the unscaled value that belongs to the
    // document.
    EXPECT_EQ(nome->width(), qRound(nome->Largura() * 1.08));
    // 30 steps of -8 from 108 would end at -132; the zoom stops at 10.
    for (int i = 0; i < 30; ++i) j->Zoom(-8);
    EXPECT_EQ(j->ZoomAtual(), 10);
    // The wheel: 8 pixels a step, 50 with Ctrl.
    j->ScrollArea->widget()->resize(2000, 5000);
    j->show();
    QApplication::processEvents();
    QScrollBar* barra = j->ScrollArea->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 100);
    barra->setValue(0);
    // An angle of -120 is one notch towards the user. The first notch moves the bar to 8, and the
    // one with Ctrl adds 50, giving 58.
    QWheelEvent roda(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(j->ScrollArea->viewport(), &roda);
    EXPECT_EQ(barra->value(), 8);
    QWheelEvent rodaCtrl(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(j->ScrollArea->viewport(), &rodaCtrl);
    EXPECT_EQ(barra->value(), 58);
}

TEST_F(DesenhoTest, TheEnabledStateOfTheCommandsForNoDocumentAReportAndAChart)
{
    // The order matters: the first 19 entries are the ones a report enables, and the test cuts the
    // list there. An entry added to that part needs the count in mid() changed too.
    const QStringList todos = {"actSalvar", "actFechar", "actEditarSQL", "actVisualizar", "actExportar", "actAnexar", "actSimples",
                               "actTexto", "actMouse", "actTextoLongoJustificado", "actExcluir", "actCopiar", "actColar",
                               "actNegrito", "actAlinhaCentro", "actRenomear", "actCodigoBarras", "actFonte", "actPaint",
                               "actPrior", "actNext", "actImprimirGrafico", "actAtualizacao", "actPropriedades"};
    // Returns the names instead of checking one by one, so a failure shows the whole difference.
    // The minutes box is not an action and is added last under a label of its own.
    auto habilitados = [&] {
        QStringList r;
        for (const QString& n : todos)
            if (j->Acao(n)->isEnabled()) r << n;
        if (j->rspMinutosGerador->isEnabled()) r << QStringLiteral("rspMinutos");
        return r;
    };
    EXPECT_EQ(habilitados(), QStringList());
    abreLista();
    QStringList relatorio = todos.mid(0, 19);
    relatorio << QStringLiteral("actPropriedades");
    EXPECT_EQ(habilitados(), relatorio);
    // Called directly, the method closes without a question; the question belongs to the "Fechar"
    // action checked further down.
    j->FechaDocumento();
    EXPECT_EQ(habilitados(), QStringList());
    guarda(QStringLiteral("Gráfico"),
           {{QStringLiteral("sqlDados"), TDocumentoGerador::NomeJanela(), 0, Amostras::SqlDataSet(QStringLiteral("Dados"), QStringLiteral("SELECT 1 FROM RDB$DATABASE"))},
            {QStringLiteral("DBChartDoc"), TDocumentoGerador::NomeJanela(), 4, Amostras::Grafico()}},
           2);
    ASSERT_TRUE(j->AbreDocumento(QStringLiteral("Gráfico")));
    EXPECT_EQ(habilitados(), QStringList({"actSalvar", "actFechar", "actEditarSQL", "actVisualizar", "actPrior", "actNext",
                                          "actImprimirGrafico", "actAtualizacao", "actPropriedades", "rspMinutos"}));
    // The document opened last comes first.
    EXPECT_EQ(j->Recentes(), QStringList({QStringLiteral("Gráfico"), QStringLiteral("Lista")}));
    // "Fechar" asks first.
    dialogs->answer(mbNo);
    // The answer was No, so the document must still be open.
    j->Acao(QStringLiteral("actFechar"))->trigger();
    EXPECT_TRUE(j->TemDocumento());
    EXPECT_EQ(dialogs->shown.last().text, QStringLiteral("Deseja fechar o Relatório?"));
    dialogs->answer(mbYes);
    j->Acao(QStringLiteral("actFechar"))->trigger();
    EXPECT_FALSE(j->TemDocumento());
    EXPECT_EQ(habilitados(), QStringList());
}

TEST_F(DesenhoTest, ANewReportStartsFromTheTemplateOrAFreshPageAndComesBackAsSaved)
{
    TfrmSelTipoGerador::Exibe = [](TfrmSelTipoGerador& d) {
        d.rbRelatorio->setChecked(true);
        return int(QDialog::Accepted);
    };
    // The real OK button is clicked, so the window's own checks on the name run, and its own
    // result is passed back.
    TfrmSalvar::Exibe = [](TfrmSalvar& d) {
        d.cbNome->setEditText(QStringLiteral("Pequeno"));
        d.btnOk->click();
        return d.result();
    };
    // Without "@Modelo": the message names it and the save makes a new page.
    j->Acao(QStringLiteral("actNovo"))->trigger();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Nome do Relatorio foi alterado [@Modelo]")));
    ASSERT_TRUE(j->ItemRaiz());
    EXPECT_EQ(j->ItemRaiz()->Nome(), QStringLiteral("qrpReport"));
    // Taken from the generator because the new document got its code during the save, not from
    // guarda.
    const qint64 cod = gerador->CodigoDocumento;
    EXPECT_EQ(gerador->NomeDocumento, QStringLiteral("Pequeno"));
    // A small report designed on it.
    click(j->ItemRaiz(), QPoint(5, 5));
    j->Acao(QStringLiteral("actSimples"))->trigger();
    click(j->ItemRaiz(), QPoint(38, 38));
    TItemDesenho* banda = j->Selecionado();
    ASSERT_TRUE(banda && banda->EhBanda());
    j->Acao(QStringLiteral("actTexto"))->trigger();
    click(banda, QPoint(10, 4));
    TItemDesenho* rotulo = j->Selecionado();
    ASSERT_TRUE(rotulo && rotulo->EhControle());
    // The label was dropped at 10, and Ctrl+Right moves it by 8. The 18 checked after reopening
    // shows that a move by key is saved.
    tecla(j->ScrollArea, Qt::Key_Right, Qt::ControlModifier);
    ASSERT_TRUE(gerador->GravaDocumento(opcoes(QStringLiteral("Pequeno"))));
    const QMap<QString, QString> gravadas = linhas(cod);
    // The two rows are the report, with the band inside its text, and the label.
    EXPECT_EQ(gravadas.size(), 2);   // the band is written inside the report
    // The items belong to the document that is about to be closed, so after reopening the
    // components are looked up by these names.
    const QString nomeBanda = banda->Nome(), nomeRotulo = rotulo->Nome();
    // Each key is ORDEM, name and parent. The parent in the row is what puts the label back into
    // its band on reading.
    EXPECT_TRUE(gravadas.contains(QStringLiteral("7|") + nomeRotulo + QLatin1Char('|') + nomeBanda));
    // Closed and opened again: the same components, and the text it would
    // write is what the save wrote.
    gerador->FechaDocumento();
    EXPECT_FALSE(j->ItemRaiz());
    ASSERT_TRUE(j->AbreDocumento(QStringLiteral("Pequeno")));
    ASSERT_TRUE(j->Item(nomeBanda));
    ASSERT_TRUE(j->Item(nomeRotulo));
    EXPECT_EQ(j->Item(nomeRotulo)->Left(), 18);
    EXPECT_EQ(j->Item(nomeRotulo)->Pai()->Nome(), nomeBanda);
    // Writes the reopened document to a map without saving it. Equality with the stored rows shows
    // that reading and writing again changes no text, so opening a document and saving it
    // untouched does not alter it.
    QMap<QString, QString> reescritas;
    for (const TLinhaGeradorDoc& l : j->Documento().Linhas())
        reescritas[QString::number(l.Ordem) + QLatin1Char('|') + l.Nome + QLatin1Char('|') + l.Parent] = l.Valor;
    EXPECT_EQ(reescritas, gravadas);
    EXPECT_EQ(j->Selecionado()->Nome(), nomeRotulo);   // the last component read

    // With "@Modelo" stored, a new report starts from its components.
    guarda(QStringLiteral("@Modelo"), Amostras::LinhasRelatorio(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
    dialogs->clear();
    // Another name is needed, since "Pequeno" is already stored.
    TfrmSalvar::Exibe = [](TfrmSalvar& d) { d.cbNome->setEditText(QStringLiteral("Do modelo")); d.btnOk->click(); return d.result(); };
    j->Acao(QStringLiteral("actDocumento"))->trigger();
    EXPECT_FALSE(dialogs->wasShown(QStringLiteral("@Modelo")));
    EXPECT_EQ(gerador->NomeDocumento, QStringLiteral("Do modelo"));
    EXPECT_TRUE(j->Item(QStringLiteral("QRDBTextNome")));
    const qint64 novo = gerador->CodigoDocumento;
    // All 17 rows of the template were written under the new document's own code.
    EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM GERADORDOC WHERE GERADORCOD = ?"), {novo}).toInt(), 17);
}

TEST_F(DesenhoTest, AttachmentsOfferTheOtherDocumentsOfTheCategoryAndAFailureLeavesTheFormerRows)
{
    const qint64 principal = abreLista();
    const qint64 a1 = guarda(QStringLiteral("Anexo um"), {});
    guarda(QStringLiteral("Anexo dois"), {});
    // Belongs to another category, so it must be missing from the window, as must the open
    // document itself.
    guarda(QStringLiteral("De outra categoria"), {}, 1, QStringLiteral("Transporte"));
    // Reads the attachments from the tables and not from the window, so it shows what was really
    // committed.
    auto itens = [&] {
        QStringList r;
        for (const auto& l : banco().select(QStringLiteral("SELECT G.NOME FROM GERADOR_ANEXO A JOIN GERADOR_ANEXO_ITEM I ON "
                                                           "I.GERADOR_ANEXO_COD = A.COD JOIN GERADOR G ON G.COD = I.GERADOR_COD "
                                                           "WHERE A.GERADOR_COD = ? ORDER BY G.NOME"),
                                            {principal}))
            r << l[0].toString().trimmed();
        return r;
    };
    TfrmAnexoDocumento::Exibe = [&](TfrmAnexoDocumento& a) {
        QStringList oferecidos;
        for (int i = 0; i < a.lstAnexos->count(); ++i) oferecidos << a.lstAnexos->item(i)->text();
        EXPECT_EQ(oferecidos, QStringList({QStringLiteral("Anexo dois"), QStringLiteral("Anexo um")}));
        EXPECT_EQ(a.lblDocumento->text(), QStringLiteral("Lista"));
        // The list is sorted by name: index 0 is "Anexo dois" and index 1 is "Anexo um".
        a.lstAnexos->item(1)->setCheckState(Qt::Checked);
        a.btnOk->click();
        return a.result();
    };
    j->Acao(QStringLiteral("actAnexar"))->trigger();
    EXPECT_EQ(itens(), QStringList{QStringLiteral("Anexo um")});
    EXPECT_TRUE(gerador->TemAnexos());
    Q_UNUSED(a1);
    // A failure on the second item leaves the rows as they were.
    TfrmAnexoDocumento::AntesDoItem = [](DbTransaction&, const QString& nome) {
        if (nome == QLatin1String("Anexo um")) throw DbError(QStringLiteral("falha simulada"));
    };
    TfrmAnexoDocumento::Exibe = [&](TfrmAnexoDocumento& a) {
        // What was saved earlier comes back ticked.
        EXPECT_EQ(a.lstAnexos->item(1)->checkState(), Qt::Checked);
        a.lstAnexos->item(0)->setCheckState(Qt::Checked);
        a.btnOk->click();
        // The window has set no result, so it is still open, and the script has to close it by
        // returning Rejected.
        EXPECT_EQ(a.result(), 0);   // stays open after the message
        return int(QDialog::Rejected);
    };
    j->Acao(QStringLiteral("actAnexar"))->trigger();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("falha simulada")));
    EXPECT_EQ(itens(), QStringList{QStringLiteral("Anexo um")});
    // Unticking all leaves the header without items.
    TfrmAnexoDocumento::AntesDoItem = nullptr;
    TfrmAnexoDocumento::Exibe = [&](TfrmAnexoDocumento& a) {
        for (int i = 0; i < a.lstAnexos->count(); ++i) a.lstAnexos->item(i)->setCheckState(Qt::Unchecked);
        a.btnOk->click();
        return a.result();
    };
    j->Acao(QStringLiteral("actAnexar"))->trigger();
    EXPECT_EQ(itens(), QStringList());
    // Two successful saves and a failed one leave a single header: saving again does not add
    // another.
    EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM GERADOR_ANEXO WHERE GERADOR_COD = ?"), {principal}).toInt(), 1);
}

TEST_F(DesenhoTest, AChartKeepsItsRefreshSettingsWhenTheDesignerClosesAndStartsItsTimerFromThem)
{
    guarda(QStringLiteral("Gráfico"),
           {{QStringLiteral("sqlDados"), TDocumentoGerador::NomeJanela(), 0, Amostras::SqlDataSet(QStringLiteral("Dados"), QStringLiteral("SELECT 1 FROM RDB$DATABASE"))},
            {QStringLiteral("DBChartDoc"), TDocumentoGerador::NomeJanela(), 4, Amostras::Grafico()}},
           2);
    // AbreGerador takes the document to open from this name. It is set again before each of the
    // later calls, as the designer closes its document on the way out.
    gerador->NomeDocumento = QStringLiteral("Gráfico");
    // Runs in place of the window, between the opening of the document and the closing that writes
    // the settings.
    TfrmPrincipalGerador::Exibe = [](TfrmPrincipalGerador& g) {
        EXPECT_TRUE(g.TemDocumento());
        // Nothing is stored for this chart yet, so the timer must not start by itself.
        EXPECT_FALSE(g.TimerChartGerador->isActive());
        g.rspMinutosGerador->setValue(7);
        return int(QDialog::Rejected);
    };
    TGenerator::AbreGerador(*gerador);
    EXPECT_FALSE(gerador->ModoDesenho);
    EXPECT_FALSE(j->TemDocumento());
    TIniFile ini(TfrmPrincipalGerador::ArquivoIni());
    // The settings lie in a section named after the document, so each chart has its own.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Gráfico"), QStringLiteral("Interval")), QStringLiteral("7"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Gráfico"), QStringLiteral("Active")), QStringLiteral("0"));
    // Changed in the file while the designer is closed, so the next opening can get these values
    // from nowhere else.
    ini.WriteString(QStringLiteral("Gráfico"), QStringLiteral("Interval"), QStringLiteral("3"));
    ini.WriteString(QStringLiteral("Gráfico"), QStringLiteral("Active"), QStringLiteral("1"));
    gerador->NomeDocumento = QStringLiteral("Gráfico");
    TfrmPrincipalGerador::Exibe = [](TfrmPrincipalGerador& g) {
        EXPECT_TRUE(g.TimerChartGerador->isActive());
        // The file holds minutes and the timer takes milliseconds: 3 * 60 * 1000 = 180000.
        EXPECT_EQ(g.TimerChartGerador->interval(), 180000);
        EXPECT_EQ(g.rspMinutosGerador->value(), 3);
        return int(QDialog::Rejected);
    };
    TGenerator::AbreGerador(*gerador);
    // A tick reads the chart's datasets again and draws them on the canvas.
    gerador->NomeDocumento = QStringLiteral("Gráfico");
    TfrmPrincipalGerador::Exibe = [](TfrmPrincipalGerador& g) {
        auto* vista = g.findChild<QChartView*>(QStringLiteral("vistaGraficoDesenho"));
        EXPECT_TRUE(vista);
        // ASSERT cannot be used in a lambda that returns a value, so a missing view is reported
        // above and the script leaves here.
        if (!vista) return int(QDialog::Rejected);
        EXPECT_EQ(vista->chart()->series().size(), 2);
        // Kept for comparison alone. The refresh puts a new chart in the view, so the old one must
        // not be used after it.
        QChart* antes = vista->chart();
        g.AtualizaGrafico();   // what each tick does
        EXPECT_NE(vista->chart(), antes);
        EXPECT_EQ(vista->chart()->series().size(), 2);
        return int(QDialog::Rejected);
    };
    TGenerator::AbreGerador(*gerador);
    TfrmPrincipalGerador::Exibe = nullptr;
    // Still "1" after two more openings and closings: closing writes back the state that was
    // loaded.
    EXPECT_EQ(TIniFile(TfrmPrincipalGerador::ArquivoIni()).ReadString(QStringLiteral("Gráfico"), QStringLiteral("Active")), QStringLiteral("1"));
}

TEST_F(DesenhoTest, ADoubleClickOpensThePropertiesAtMouseUpAndSelectAllTogglesTheControlsOfTheBand)
{
    abreLista();
    QStringList inspecionados;
    // The hook is static, so the former function is kept and put back below, before the local list
    // it fills goes away.
    const auto inspetor = TGenerator::PropriedadesObjeto;
    TGenerator::PropriedadesObjeto = [&](TGenerator&, TComponenteGerador* c) { inspecionados << c->Nome; };
    TItemDesenho* nome = item("QRDBTextNome");
    press(nome, QPoint(3, 3));
    release(nome, QPoint(3, 3));
    // Qt sends press, release, double click and release for a double click. The properties must
    // wait for the last release, or their window would take it and the item would go on believing
    // the button is down.
    mouse(nome, QEvent::MouseButtonDblClick, QPoint(3, 3), Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(inspecionados.isEmpty());
    release(nome, QPoint(3, 3));
    EXPECT_EQ(inspecionados, QStringList{QStringLiteral("QRDBTextNome")});
    tecla(j->ScrollArea, Qt::Key_F11);
    // F11 opens the same properties for the selected component, which makes the second entry.
    EXPECT_EQ(inspecionados.size(), 2);
    TGenerator::PropriedadesObjeto = inspetor;
    EXPECT_EQ(j->Painel[1]->text(), QStringLiteral("QRDBTextNome [0 componente(s)]."));
    // "Selecionar todos" on the band: the ones not selected join, the selected one leaves.
    TItemDesenho* banda = item("QRBandDetalhe");
    // A right click selects as well, so a context menu works on the component under the pointer.
    press(banda, QPoint(700, 2), Qt::NoModifier, Qt::RightButton);
    release(banda, QPoint(700, 2), Qt::RightButton);
    EXPECT_EQ(j->Painel[1]->text(), QStringLiteral("QRBandDetalhe [3 componente(s)]."));
    click(nome, QPoint(3, 3));
    // nome is the only one of the band's three controls selected, so toggling leaves the other
    // two.
    j->SelecionarTodos(banda);
    EXPECT_EQ(nomesSelecionados(), QStringList({QStringLiteral("QRDBTextCod"), QStringLiteral("QRDBTextValor")}));
    // No button stays down: a move afterwards moves nothing.
    TItemDesenho* valor = item("QRDBTextValor");
    const int v0 = valor->Left();
    // The button state is none, as after a window has closed. If the item still remembered a
    // press, this would drag it.
    move(valor, QPoint(30, 3), Qt::NoButton);
    EXPECT_EQ(valor->Left(), v0);
}

TEST_F(DesenhoTest, AbrirOpensTheDocumentChosenInTheSelectionWindow)
{
    guarda(QStringLiteral("Lista"), Amostras::LinhasRelatorio(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
    // Cancelling must leave the designer without a document, whatever was shown in the window.
    TfrmRelat::Exibe = [](TfrmRelat& r) { return int(QDialog::Rejected); };
    j->Acao(QStringLiteral("actAbrir"))->trigger();
    EXPECT_FALSE(j->TemDocumento());
    // The choice comes back in two parts: the name in gerador and Accepted as the result. The
    // designer opens the document by that name.
    TfrmRelat::Exibe = [this](TfrmRelat& r) {
        gerador->NomeDocumento = QStringLiteral("Lista");
        return int(QDialog::Accepted);
    };
    j->Acao(QStringLiteral("actAbrir"))->trigger();
    TfrmRelat::Exibe = nullptr;
    ASSERT_TRUE(j->TemDocumento());
    EXPECT_EQ(j->windowTitle(), TGenerator::Titulo() + QStringLiteral(" - Lista"));
    // The label shows the category in front of the name.
    EXPECT_EQ(j->lblNomeDocumento->text(), QStringLiteral("Comprovante/Lista"));
    EXPECT_TRUE(j->Acao(QStringLiteral("actSalvar"))->isEnabled());
}

TEST_F(DesenhoTest, TheTickedAttachmentsPrintAfterTheDocument)
{
    // Constant values from RDB$DATABASE give exactly one row with the four columns of the sample
    // report, so printing does not depend on the contents of other tables.
    const QString sql = QStringLiteral("SELECT 1 AS COD, 'Ana' AS NOME, 'SP' AS UF, 2.5 AS VALOR FROM RDB$DATABASE");
    guarda(QStringLiteral("Principal"), Amostras::LinhasRelatorio(sql));
    guarda(QStringLiteral("Segunda via"), Amostras::LinhasRelatorio(sql));
    ASSERT_TRUE(j->AbreDocumento(QStringLiteral("Principal")));
    TfrmAnexoDocumento::Exibe = [](TfrmAnexoDocumento& a) {
        a.lstAnexos->item(0)->setCheckState(Qt::Checked);
        a.btnOk->click();
        return a.result();
    };
    j->Acao(QStringLiteral("actAnexar"))->trigger();
    // The designer is closed first, so the printing below works from what was stored and not from
    // the open document.
    j->FechaGerador();
    // Has to exist before Imprimir, because it records what would otherwise go to the printer.
    RecordingReportOutput saida;
    gerador->Imprimir(QString(), QString(), QStringLiteral("Principal"), {}, {});
    // One entry for the document and one for its attachment, in that order; index 1 is the
    // attachment, which must carry data of its own.
    ASSERT_EQ(saida.printedDefault.size(), 2u);
    EXPECT_TRUE(saida.printedDefault[1]->pageText(0).contains(QStringLiteral("Ana")));
}

TEST_F(DesenhoTest, ANewChartShowsOnlyTheChartPageAndKeepsThePaletteOff)
{
    TfrmSelTipoGerador::Exibe = [](TfrmSelTipoGerador& d) {
        d.rbGrafico->setChecked(true);
        return int(QDialog::Accepted);
    };
    TfrmSalvar::Exibe = [](TfrmSalvar& d) {
        d.cbNome->setEditText(QStringLiteral("Painel"));
        d.btnOk->click();
        return d.result();
    };
    j->Acao(QStringLiteral("actDocumento"))->trigger();
    // A new report without a template brings a message about "@Modelo"; a new chart asks for no
    // template and stays silent.
    EXPECT_TRUE(dialogs->shown.isEmpty());
    ASSERT_TRUE(j->ItemRaiz());
    EXPECT_TRUE(j->ItemRaiz()->EhGrafico());
    EXPECT_EQ(j->ItemRaiz()->Nome(), QStringLiteral("DBChartDoc"));
    // Kind 2 is the chart, the same value the other tests pass to guarda.
    EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT TIPO FROM GERADOR WHERE NOME = 'Painel'")).toInt(), 2);
    // The page at index 0 is hidden and not just disabled, and the page at index 3, "Gráfico",
    // becomes the current one.
    EXPECT_FALSE(j->Ribbon->isTabVisible(0));
    EXPECT_TRUE(j->Ribbon->isTabVisible(3));
    EXPECT_EQ(j->Ribbon->tabText(j->Ribbon->currentIndex()), QStringLiteral("Gráfico"));
    EXPECT_FALSE(j->Acao(QStringLiteral("actTexto"))->isEnabled());
    EXPECT_FALSE(j->Acao(QStringLiteral("actExcluir"))->isEnabled());
    EXPECT_TRUE(j->Acao(QStringLiteral("actEditarSQL"))->isEnabled());
    EXPECT_TRUE(j->Acao(QStringLiteral("actImprimirGrafico"))->isEnabled());
    // Cancelled at the kind dialog, nothing changes.
    TfrmSelTipoGerador::Exibe = [](TfrmSelTipoGerador&) { return int(QDialog::Rejected); };
    j->Acao(QStringLiteral("actNovo"))->trigger();
    EXPECT_EQ(gerador->NomeDocumento, QStringLiteral("Painel"));
    EXPECT_TRUE(j->TemDocumento());
}
