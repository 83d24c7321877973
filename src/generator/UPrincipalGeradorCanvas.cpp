// Editing on the designer's canvas: creation and naming, selection, moving
// and resizing by mouse and keys, alignment, fonts and "Paint", copy and
// paste, back and front, zoom.
#include "UPrincipalGerador.h"

#include "Dialogs.h"
#include "UDesenhoGerador.h"
#include "UGenerator.h"
#include "UGeradorRelatorio.h"

#include <QAction>
#include <QChartView>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>

namespace {

// Compares without regard to case because class names come from document text. CriaComponente
// needs this test on the bare name, before a component exists that could answer EhBanda itself.
bool EhClasseBanda(const QString& classe)
{
    for (const char* b : {"TQRBand", "TQRGroup", "TQRSubDetail", "TQRStringsBand"})
        if (classe.compare(QLatin1String(b), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Gives the first Width and Height of a new control in document units. The name is upper-cased
// once, so the literals compared against must be in capitals too; "TQRECC_Memo" from the palette
// matches "TQRECC_MEMO" and starts at 185 by 40. A class not listed gets the 65 by 17 of a label.
// For bands CriaComponente replaces the result.
QSize TamanhoInicial(const QString& classe)
{
    const QString c = classe.toUpper();
    if (c == QLatin1String("TQRSHAPE")) return {65, 65};
    if (c == QLatin1String("TQRIMAGE") || c == QLatin1String("TQRDBIMAGE")) return {105, 105};
    if (c == QLatin1String("TQRPGRID")) return {200, 100};
    if (c == QLatin1String("TQRDBRICHTEXT") || c == QLatin1String("TQRECC_MEMO") || c == QLatin1String("TQRRICHEDIT")) return {185, 40};
    if (c == QLatin1String("TQRBARCODE")) return {150, 40};
    return {65, 17};
}

// The properties that "Paint" carries from one component to another. Both Font.Height and
// Font.Size are listed because a component may store its size in either one.
const char* const kFonte[] = {"Font.Charset", "Font.Color", "Font.Height", "Font.Size", "Font.Name", "Font.Style"};

// Copies just the properties that the source has. One that is missing there leaves the value of
// the target as it was, so a caller that wants an exact copy must empty the target first, as
// ClicaPaleta does.
void CopiaFonte(const TComponenteGerador& de, TComponenteGerador& para)
{
    for (const char* p : kFonte)
        if (const TValorGerador* v = de.Propriedade(QLatin1String(p))) para.Define(QLatin1String(p), *v);
}

} // namespace

// ---------------------------------------------------------------- canvas

TItemDesenho* TfrmPrincipalGerador::Item(const QString& nome) const
{
    // The root is compared by hand because findChild searches the descendants and not the object
    // it is called on. The search goes down through the bands, so a control is found as well as a
    // band; an unknown name gives null.
    if (!m_raiz) return nullptr;
    if (m_raiz->objectName() == nome) return m_raiz;
    return m_raiz->findChild<TItemDesenho*>(nome);
}

// Wraps a component of the document in a canvas item. The item keeps a plain pointer to the
// component, which the document owns, so the component has to be in the document and has to
// outlive the item. The two root classes are told by name, bands by EhBanda, and what remains
// counts as a control.
TItemDesenho* TfrmPrincipalGerador::NovoItem(TComponenteGerador* c, QWidget* pai)
{
    TItemDesenho::Tipo tipo = TItemDesenho::Controle;
    if (c->Classe.compare(QLatin1String("TQuickRep"), Qt::CaseInsensitive) == 0)
        tipo = TItemDesenho::Relatorio;
    else if (c->Classe.compare(QLatin1String("TDBChart"), Qt::CaseInsensitive) == 0)
        tipo = TItemDesenho::Grafico;
    else if (c->EhBanda())
        tipo = TItemDesenho::Banda;
    return new TItemDesenho(*this, c, tipo, pai);
}

// Rebuilds the items from the document: the root, then for a report its bands, then in each band
// the controls that name it as parent. Pointers to earlier items must not be kept across this
// call. The enabled state of the commands is not touched here, so callers follow with
// AtualizaAcoes.
void TfrmPrincipalGerador::MontaCanvas()
{
    if (!ScrollArea) return;
    // The selection and the copied list point to items under the old root, so they are emptied
    // before it goes. As a result, a copy cannot be pasted after the canvas has been rebuilt.
    m_selecionados.clear();
    m_copiados.clear();
    m_selecionado = nullptr;
    // Deleting the root item takes its bands and controls with it, as Qt deletes the children of a
    // widget. It also runs when there is no document, which leaves the canvas empty.
    delete m_raiz.data();
    if (!m_documento.Raiz) return;
    m_raiz = NovoItem(m_documento.Raiz.get(), ScrollArea->widget());
    if (m_raiz->EhRelatorio()) {
        for (TComponenteGerador* b : m_documento.Bandas()) {
            TItemDesenho* banda = NovoItem(b, m_raiz);
            for (TComponenteGerador* c : m_documento.ControlesDe(b->Nome)) NovoItem(c, banda);
        }
        Painel[2]->setText(QStringLiteral("Zoom ") + QString::number(ZoomAtual()) + QLatin1Char('%'));
    } else if (m_raiz->EhGrafico()) {
        // The chart as its datasets read it; the clicks go to the item.
        m_pagina = 0;
        m_vistaDesenho = new QChartView(MontaGrafico(), m_raiz);
        m_vistaDesenho->setObjectName(QStringLiteral("vistaGraficoDesenho"));
        m_vistaDesenho->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The size is taken from the root item once, at this point; the chart view is in no layout
        // that would make it follow a later resize.
        m_vistaDesenho->setGeometry(m_raiz->rect());
        m_vistaDesenho->show();
    }
    // The page is the selected component until another is clicked.
    m_selecionado = m_raiz;
    // The root goes into the list without AdicionaSelecao, so it counts as selected but gets no
    // mark when a document is opened.
    m_selecionados << m_raiz;
    MostraStatusSelecionado();
}

QVector<TItemDesenho*> TfrmPrincipalGerador::Selecionados() const
{
    // A list of plain pointers without the items deleted meanwhile. It is a copy, so the selection
    // may change while a caller walks it, but the pointers hold good just until one of those items
    // is deleted.
    QVector<TItemDesenho*> r;
    for (const auto& p : m_selecionados)
        if (p) r << p.data();
    return r;
}

int TfrmPrincipalGerador::ZoomAtual() const
{
    // A chart has no zoom and counts as 100, as does a report that lacks the property, so the
    // result can be shown and added to without a test.
    if (!m_documento.Raiz || m_documento.EhGrafico()) return 100;
    return int(m_documento.Raiz->Numero(QStringLiteral("Zoom"), 100));
}

void TfrmPrincipalGerador::MostraStatusSelecionado()
{
    // The label does not exist before MontaJanela has run. With three children the text reads like
    // "QRBand1 [3 componente(s)]."; without a main item the panel is emptied.
    if (!Painel[1]) return;
    if (!m_selecionado) {
        Painel[1]->clear();
        return;
    }
    Painel[1]->setText(m_selecionado->Nome() + QStringLiteral(" [") + QString::number(m_selecionado->Filhos().size()) +
                       QStringLiteral(" componente(s)]."));
}

// Empties the group of marked items and takes their mark and guides off. The main item,
// m_selecionado, is separate state and stays as it is: the group is what moves and aligns, the
// main item is what the status bar, fonts and properties refer to.
void TfrmPrincipalGerador::LimpaSelecao()
{
    for (const auto& p : m_selecionados)
        if (p) {
            p->Marcado = false;
            p->Guias = false;
            p->update();
        }
    m_selecionados.clear();
}

// There is no test for an item already in the list. Callers must make sure of that, or a drag
// would move the same item twice; the item must not be null either.
void TfrmPrincipalGerador::AdicionaSelecao(TItemDesenho* item)
{
    m_selecionados << item;
    item->Marcado = true;
    item->update();
}

// The press of a mouse button on an item. It makes the item the main one, first creating a
// component there if the palette has a class armed, then updates the group and records the start
// of a possible drag. x and y are relative to the pressed item. ComponenteMouseMove and
// ComponenteMouseUp carry on from the state set here.
void TfrmPrincipalGerador::SelecionaComponente(TItemDesenho* item, Qt::MouseButton botao, Qt::KeyboardModifiers shift, int x, int y)
{
    if (!item) return;
    // This has to come before CriaComponente, which takes the main item as the place to insert
    // into.
    m_selecionado = item;
    if (!ClasseInsercao.isEmpty() && botao != Qt::RightButton) {
        if (TItemDesenho* novo = CriaComponente(ClasseInsercao, x, y)) {
            m_selecionado = novo;
            item = novo;
        } else {
            // After a refusal the pressed item stays the main one. ClasseInsercao is still set
            // then, since CriaComponente clears it on success, so the next press tries again.
            m_selecionado = item;
        }
    }
    MostraStatusSelecionado();
    m_mouseBaixo = true;
    // The cursor shape tells a resize from a move: ComponenteMouseMove sets another shape than the
    // arrow when the mouse is over an edge of the main item.
    m_redimensiona = item->cursor().shape() != Qt::ArrowCursor;
    m_inicio = m_ultimo = QPoint(x, y);
    TItemDesenho* sel = m_selecionado;
    for (const auto& p : m_selecionados)
        if (p) p->Guias = false;
    // Shift toggles the item in the group. Bands and the page are not added this way, because the
    // group is meant for controls that move together. An item taken out of the group still remains
    // the main item.
    if ((shift & Qt::ShiftModifier) && botao != Qt::RightButton) {
        const int i = int(m_selecionados.indexOf(QPointer<TItemDesenho>(sel)));
        if (i >= 0) {
            sel->Marcado = false;
            sel->update();
            m_selecionados.remove(i);
        } else if (!sel->EhBanda() && !sel->EhRelatorio()) {
            AdicionaSelecao(sel);
        }
    } else {
        // A plain press on a member of a larger group keeps the group, so that it can be dragged
        // as a whole. A press on anything else replaces the group by that one item.
        const bool noGrupo = m_selecionados.size() > 1 && m_selecionados.contains(QPointer<TItemDesenho>(sel));
        if (!noGrupo) {
            LimpaSelecao();
            AdicionaSelecao(sel);
        }
    }
    if (m_selecionados.size() == 1 && sel->EhControle()) sel->Guias = true;
    if (sel->parentWidget()) sel->parentWidget()->update();
    AtualizaAcoes();
}

void TfrmPrincipalGerador::ComponenteMouseMove(TItemDesenho* item, Qt::MouseButtons botoes, int x, int y)
{
    if (!m_selecionado) return;
    // An item that is not the main one shows the plain arrow. Since the press reads the cursor
    // shape, the first press on such an item starts a move; resizing needs the item to be the main
    // one first.
    if (item != m_selecionado) {
        item->setCursor(Qt::ArrowCursor);
        return;
    }
    // Without the left or middle button this is hovering, and the cursor follows the edge under
    // the mouse. If no button at all is down, a drag whose release did not arrive here ends as
    // well.
    if (!m_mouseBaixo || !(botoes & (Qt::LeftButton | Qt::MiddleButton))) {
        item->setCursor(item->AjustaCursor(x, y));
        m_mouseBaixo = m_mouseBaixo && botoes != Qt::NoButton;
    }
    // Panels 0 and 2 hold the captions "X" and "Y", 1 and 3 the values. MontaJanela creates the
    // four together, so testing one is enough.
    if (PainelXY[1]) {
        PainelXY[1]->setText(QString::number(x));
        PainelXY[3]->setText(QString::number(y));
    }
    if (m_mouseBaixo && !m_redimensiona) {
        // The distance is measured from the press, not from the last event, because x is relative
        // to an item that moves along. Pressed at 5 and now at 8, dx is 3; once the item has moved
        // by 3, the resting mouse reads 5 again and dx is 0.
        const int dx = x - m_inicio.x(), dy = y - m_inicio.y();
        if (dx || dy)
            for (TItemDesenho* s : Selecionados())
                if (!s->EhBanda() && !s->EhRelatorio()) s->MoveDe(dx, dy);
    } else if (m_mouseBaixo && m_redimensiona) {
        // The left and top edges stay, whichever edge was taken.
        if (x != m_ultimo.x()) {
            // In a resize the origin of the item stays put, so the change since the last event is
            // what counts. Width 65 with x going from 60 to 58 gives 63. A result of zero or less
            // becomes 10, which keeps the item large enough to be grasped again.
            const int w = item->Largura() + x - m_ultimo.x();
            item->SetLargura(w <= 0 ? 10 : w);
        }
        if (y != m_ultimo.y()) {
            const int h = item->Altura() + y - m_ultimo.y();
            item->SetAltura(h <= 0 ? 10 : h);
        }
    }
    m_ultimo = QPoint(x, y);
    item->setToolTip(item->TextoDica());
}

// Ends the drag begun in SelecionaComponente. It works on the main item, since that one may be a
// component just created and not the item that received the press.
void TfrmPrincipalGerador::ComponenteMouseUp(TItemDesenho* item, int x, int y)
{
    Q_UNUSED(item);
    if (!m_selecionado) return;
    if (m_selecionado->parentWidget()) m_selecionado->parentWidget()->update();
    if (m_mouseBaixo) {
        m_mouseBaixo = false;
        // The page is left out of the moves during a drag and is moved here in one step. As it
        // stood still until now, the distance from the press is the whole drag.
        if (!m_redimensiona && m_selecionado->EhRelatorio()) m_selecionado->MoveDe(x - m_inicio.x(), y - m_inicio.y());
        if (m_propriedadesNoSoltar) {
            // A request to open the properties waits until the button is up. Both flags are
            // cleared before the call, so that events handled while the properties are open find
            // no drag and no second request.
            m_propriedadesNoSoltar = false;
            Propriedades();
        }
    }
    if (m_selecionado) {
        m_selecionado->Marcado = true;
        m_selecionado->update();
    }
    m_redimensiona = false;
}

void TfrmPrincipalGerador::ComponenteClick(TItemDesenho* item)
{
    if (QAction* p = Acao(QStringLiteral("actPaint"))) p->setEnabled(m_selecionado && !m_documento.EhGrafico());
    // While a "Paint" model exists, a click gives its font to the clicked item. The model is kept,
    // so several items can be painted in a row until "Mouse" drops it. An existing Align becomes
    // alNone; a component without that property does not gain one.
    if (ModeloFormato && item) {
        CopiaFonte(*ModeloFormato, *item->Componente());
        if (item->Componente()->Tem(QStringLiteral("Align")))
            item->Componente()->Define(QStringLiteral("Align"), TValorGerador::DeIdentificador(QStringLiteral("alNone")));
        item->Sincroniza();
    }
    EspelhaEstado();
}

// Shows the style and alignment of the main item on the buttons. setChecked does not emit
// triggered, the signal that Estilo and AlinhaTexto are connected to, so mirroring the state does
// not write back to the component.
void TfrmPrincipalGerador::EspelhaEstado()
{
    // MontaJanela sets m_menu after it has created the actions, so a menu that exists means the
    // Acao calls below find theirs.
    if (!m_menu || !m_selecionado) return;
    const TComponenteGerador& c = *m_selecionado->Componente();
    const TValorGerador* s = c.Propriedade(QStringLiteral("Font.Style"));
    const QStringList bits = s ? s->conjunto : QStringList();
    Acao(QStringLiteral("actNegrito"))->setChecked(bits.contains(QStringLiteral("fsBold"), Qt::CaseInsensitive));
    Acao(QStringLiteral("actItalico"))->setChecked(bits.contains(QStringLiteral("fsItalic"), Qt::CaseInsensitive));
    Acao(QStringLiteral("actSublinhado"))->setChecked(bits.contains(QStringLiteral("fsUnderline"), Qt::CaseInsensitive));
    Acao(QStringLiteral("actRiscado"))->setChecked(bits.contains(QStringLiteral("fsStrikeOut"), Qt::CaseInsensitive));
    const QString a = c.Texto(QStringLiteral("Alignment"), QStringLiteral("taLeftJustify"));
    // The numbers 0, 1 and 2 stand for left, right and centre, in the order of the table in
    // AlinhaTexto. A missing or unknown value shows as left.
    const int al = a.compare(QLatin1String("taRightJustify"), Qt::CaseInsensitive) == 0 ? 1
                   : a.compare(QLatin1String("taCenter"), Qt::CaseInsensitive) == 0   ? 2
                                                                                      : 0;
    Acao(QStringLiteral("actAlinhaEsquerda"))->setChecked(al == 0);
    Acao(QStringLiteral("actAlinhaDireita"))->setChecked(al == 1);
    Acao(QStringLiteral("actAlinhaCentro"))->setChecked(al == 2);
}

void TfrmPrincipalGerador::ClicaPaleta(QAction* acao)
{
    // The palette is made exclusive by hand. A click on a button already down would release it, so
    // all are released first and the clicked one is pressed again at the end.
    for (QAction* a : m_paleta) a->setChecked(false);
    if (acao->objectName() == QLatin1String("actMouse")) {
        ModeloFormato.reset();
        ClasseInsercao.clear();
    } else if (acao->objectName() == QLatin1String("actPaint")) {
        if (m_selecionado) {
            if (!ModeloFormato) ModeloFormato = std::make_unique<TComponenteGerador>();
            ModeloFormato->Classe = QStringLiteral("TQRPLabel");
            // The model is a component of its own, so later changes to the source, or its
            // deletion, do not affect it. Its old properties must go first, or a font setting of
            // the previous source would survive where the new source has none.
            ModeloFormato->Propriedades.clear();
            CopiaFonte(*m_selecionado->Componente(), *ModeloFormato);
        }
    } else {
        ClasseInsercao = acao->data().toString();
    }
    acao->setChecked(true);
    if (Painel[0]) Painel[0]->setText(QStringLiteral("Objeto: ") + acao->text());
    AtualizaAcoes();
}

// The two root classes get their fixed names. Others get the class name without its first letter
// plus a counter shared by all classes: with the counter at 4, "TQRShape" becomes "QRShape5", or
// "QRShape6" if the document already has the former.
void TfrmPrincipalGerador::NomeiaComponente(TComponenteGerador& c)
{
    if (c.Classe.compare(QLatin1String("TQuickRep"), Qt::CaseInsensitive) == 0) {
        c.Nome = TDocumentoGerador::NomeRaizRelatorio();
        return;
    }
    if (c.Classe.compare(QLatin1String("TDBChart"), Qt::CaseInsensitive) == 0) {
        c.Nome = TDocumentoGerador::NomeRaizGrafico();
        return;
    }
    const QString base = c.Classe.mid(1);
    QString nome;
    do {
        ++ContadorNomes;
        nome = base + QString::number(ContadorNomes);
    } while (m_documento.Componente(nome));
    c.Nome = nome;
}

void TfrmPrincipalGerador::EntregaControle(std::unique_ptr<TComponenteGerador> c, const QString& banda)
{
    // The document keeps its controls in one flat list, each with the name of its band, and owns
    // them from here on. Because the link is a name, Renomear and ApagaItem have to look after it.
    m_documento.Controles.push_back({std::move(c), banda});
}

// Creates a component at x, y of the main item, puts it into the document and then on the canvas.
// The class must be registered and the document must be a report. A refusal shows the message and
// returns null with the document unchanged.
TItemDesenho* TfrmPrincipalGerador::CriaComponente(const QString& classe, int x, int y)
{
    TItemDesenho* alvo = m_selecionado;
    auto recusa = [this] {
        Dialogs::message(TMsgIcon::Information, TGenerator::Titulo(), QStringLiteral("O Objeto não pode ser inserido nesse local."));
        return nullptr;
    };
    if (!alvo || !m_raiz || !m_raiz->EhRelatorio() || !TextoGerador::ClasseRegistrada(classe)) return recusa();
    auto c = std::make_unique<TComponenteGerador>();
    c->Classe = classe;
    const bool banda = EhClasseBanda(classe);
    TItemDesenho* pai = nullptr;
    QPoint pos(x, y);
    if (alvo->EhRelatorio()) {
        // The page takes bands and nothing else; a control needs a band to belong to.
        if (!banda) return recusa();
        pai = alvo;
    } else if (alvo->EhBanda()) {
        pai = alvo;
        // The document keeps bands in the report only: a band dropped on a
        // band goes into the report at the same place.
        if (banda) {
            pai = m_raiz;
            // Turns a position inside the band into one on the page: a click at 20 in a band whose
            // Top is 100 gives 120.
            pos += QPoint(alvo->Left(), alvo->Top());
        }
    } else if (alvo->EhControle() && alvo->Pai()) {
        // A control cannot hold others, so the new one becomes its sibling in the same band. For a
        // new band two offsets add up, that of the control in its band and that of the band on the
        // page.
        pai = alvo->Pai();
        if (banda) {
            pos += QPoint(pai->Left() + alvo->Left(), pai->Top() + alvo->Top());
            pai = m_raiz;
        }
    } else {
        return recusa();
    }
    c->Define(QStringLiteral("Tag"), TValorGerador::DeInteiro(1));
    c->Define(QStringLiteral("Left"), TValorGerador::DeInteiro(pos.x()));
    c->Define(QStringLiteral("Top"), TValorGerador::DeInteiro(pos.y()));
    QSize tamanho = TamanhoInicial(classe);
    // A band starts 76 narrower than the page, but at least 10 wide: a page of 794 gives 718.
    if (banda) tamanho = QSize(qMax(10, m_raiz->Largura() - 76), 40);
    c->Define(QStringLiteral("Width"), TValorGerador::DeInteiro(tamanho.width()));
    c->Define(QStringLiteral("Height"), TValorGerador::DeInteiro(tamanho.height()));
    if (classe.compare(QLatin1String("TQRStringsBand"), Qt::CaseInsensitive) == 0)
        c->Define(QStringLiteral("Items.Strings"), TValorGerador::DeLinhas({QStringLiteral("on1")}));
    // The name has to exist before the next step, where it becomes the first caption, and before
    // the component joins the document.
    NomeiaComponente(*c);
    if (classe.compare(QLatin1String("TQRPLabel"), Qt::CaseInsensitive) == 0 ||
        classe.compare(QLatin1String("TQRECC_Label"), Qt::CaseInsensitive) == 0)
        c->Define(QStringLiteral("Caption"), TValorGerador::DeTexto(c->Nome));
    // Taken before the move, which leaves c empty. The address stays valid because the document
    // takes over the same object.
    TComponenteGerador* bruto = c.get();
    if (banda) {
        m_documento.Raiz->Filhos.push_back(std::move(c));
    } else {
        EntregaControle(std::move(c), pai->Nome());
    }
    TItemDesenho* novo = NovoItem(bruto, pai);
    // One choice in the palette creates one component. After that the tool falls back to "Mouse",
    // in the buttons and in the status bar.
    ClasseInsercao.clear();
    for (QAction* a : m_paleta) a->setChecked(false);
    if (QAction* m = Acao(QStringLiteral("actMouse"))) m->setChecked(true);
    if (Painel[0]) Painel[0]->setText(QStringLiteral("Objeto: Mouse"));
    m_selecionado = novo;
    AtualizaAcoes();
    return novo;
}

// ---------------------------------------------------------------- keys

bool TfrmPrincipalGerador::TeclaDesenho(QKeyEvent* e)
{
    // Returns true when the key was used, which tells keyPressEvent to stop there.
    if (!m_menu || !m_selecionado) return false;
    // Other bits, such as the keypad one that some platforms add to the arrows, would spoil the
    // comparison with Ctrl below.
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    int dx = 0, dy = 0;
    switch (e->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    case Qt::Key_F11: Propriedades(); return true;
    case Qt::Key_F7: Zoom(-8); return true;
    case Qt::Key_F8: Zoom(8); return true;
    case Qt::Key_Delete:
        // The shortcut of a disabled action does not fire, so the key can arrive here while
        // deleting is not allowed. It counts as used in both cases.
        if (Acao(QStringLiteral("actExcluir"))->isEnabled()) Excluir();
        return true;
    default: return false;
    }
    // Ctrl alone makes the step 8, so Ctrl+Left moves by -8. Any other combination, Ctrl+Shift
    // included, moves by 1.
    const int passo = mods == Qt::ControlModifier ? 8 : 1;
    for (TItemDesenho* s : Selecionados())
        if (!s->EhBanda() && !s->EhRelatorio() && !s->EhGrafico()) s->MoveDe(dx * passo, dy * passo);
    if (m_selecionados.size() == 1 && m_selecionado->EhControle()) m_selecionado->Guias = true;
    if (m_selecionado->parentWidget()) m_selecionado->parentWidget()->update();
    return true;
}

bool TfrmPrincipalGerador::SoltaTecla(QKeyEvent* e)
{
    // Handles the arrows and nothing else, to repaint the surroundings once the key is up; other
    // keys go on to the dialog.
    if (!m_menu || !m_selecionado) return false;
    const int k = e->key();
    if (k != Qt::Key_Left && k != Qt::Key_Right && k != Qt::Key_Up && k != Qt::Key_Down) return false;
    if (m_selecionado->parentWidget()) m_selecionado->parentWidget()->update();
    return true;
}

// ---------------------------------------------------------------- commands

void TfrmPrincipalGerador::ApagaItem(TItemDesenho* item)
{
    // Kept because the item is deleted before its component is looked up in the document. The page
    // and the chart match neither branch below, so nothing is deleted for them.
    TComponenteGerador* c = item->Componente();
    if (item->EhBanda()) {
        const QString nome = c->Nome;
        auto& cs = m_documento.Controles;
        cs.erase(std::remove_if(cs.begin(), cs.end(),
                                [&](const TDocumentoGerador::TControle& k) { return k.parent.compare(nome, Qt::CaseInsensitive) == 0; }),
                 cs.end());
        // The items of the band's controls are its child widgets and go with it. The band
        // component itself is erased after its item, since the item points to it.
        delete item;
        auto& fs = m_documento.Raiz->Filhos;
        fs.erase(std::remove_if(fs.begin(), fs.end(), [&](const std::unique_ptr<TComponenteGerador>& f) { return f.get() == c; }),
                 fs.end());
    } else if (item->EhControle()) {
        delete item;
        auto& cs = m_documento.Controles;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [&](const TDocumentoGerador::TControle& k) { return k.componente.get() == c; }),
                 cs.end());
    }
}

void TfrmPrincipalGerador::Excluir()
{
    if (!m_selecionado || m_selecionado->EhRelatorio() || m_selecionado->EhGrafico()) return;
    // The main item is deleted even when a Shift click has taken it out of the group.
    if (!m_selecionados.contains(QPointer<TItemDesenho>(m_selecionado))) m_selecionados << m_selecionado;
    // Deleting a band also deletes the items of its controls, and some of them may be in this
    // list. Their guarded pointers turn null, and the test in the loop then skips them.
    const QVector<QPointer<TItemDesenho>> membros = m_selecionados;
    for (const auto& p : membros)
        if (p && !p->EhRelatorio() && !p->EhGrafico()) ApagaItem(p);
    m_selecionados.clear();
    m_selecionado = nullptr;
    MostraStatusSelecionado();
    AtualizaAcoes();
}

// Remembers the items, not their contents. Pasting therefore copies them as they are at that time,
// and those deleted in between are left out.
void TfrmPrincipalGerador::Copiar() { m_copiados = m_selecionados; }

// Pastes copies of the remembered items. A band goes onto the page with its controls, a control
// goes into the selected band, or beside its original if the main item is no band. The pasted
// items become the new group and the last one the main item.
void TfrmPrincipalGerador::ColaComponentes()
{
    if (!m_raiz || !m_raiz->EhRelatorio()) return;
    TItemDesenho* alvo = m_selecionado;
    const QVector<QPointer<TItemDesenho>> copiados = m_copiados;
    LimpaSelecao();
    TItemDesenho* ultimo = nullptr;
    for (const auto& orig : copiados) {
        if (!orig) continue;
        std::unique_ptr<TComponenteGerador> clone;
        try {
            // Writing the component as text and reading it back gives an independent copy with all
            // that the text form holds.
            clone = TextoGerador::Le(TextoGerador::Escreve(*orig->Componente()));
        } catch (const TErroTextoGerador&) {
            LimpaSelecao();
            m_selecionado = nullptr;
            AtualizaAcoes();
            return;
        }
        // The copy still bears the name of its original, and names must be unique in the document.
        NomeiaComponente(*clone);
        TComponenteGerador* bruto = clone.get();
        TItemDesenho* item = nullptr;
        if (clone->EhBanda()) {
            const QString nomeOrig = orig->Nome();
            m_documento.Raiz->Filhos.push_back(std::move(clone));
            item = NovoItem(bruto, m_raiz);
            // The controls of the band come along under new names.
            QVector<TComponenteGerador*> deles = m_documento.ControlesDe(nomeOrig);
            // The list was collected before the loop, which appends to the document's controls.
            // The pointers stay good because the document holds each component through its own
            // pointer. The new band's name is the parent of the copies.
            for (TComponenteGerador* k : deles) {
                auto ck = TextoGerador::Le(TextoGerador::Escreve(*k));
                NomeiaComponente(*ck);
                TComponenteGerador* kb = ck.get();
                EntregaControle(std::move(ck), bruto->Nome);
                NovoItem(kb, item);
            }
        } else if (alvo && alvo->EhBanda()) {
            // Inside the selected band the copy keeps the Left and Top of its original.
            EntregaControle(std::move(clone), alvo->Nome());
            item = NovoItem(bruto, alvo);
        } else {
            TItemDesenho* pai = orig->Pai();
            // Without a band to go to the copy is dropped; it still belongs to clone and is freed
            // with it.
            if (!pai) continue;
            // Shifted by 10 both ways so that the copy does not cover its original: Left 20
            // becomes 30.
            bruto->Define(QStringLiteral("Left"), TValorGerador::DeInteiro(orig->Left() + 10));
            bruto->Define(QStringLiteral("Top"), TValorGerador::DeInteiro(orig->Top() + 10));
            EntregaControle(std::move(clone), pai->Nome());
            item = NovoItem(bruto, pai);
        }
        AdicionaSelecao(item);
        ultimo = item;
    }
    if (ultimo) m_selecionado = ultimo;
    MostraStatusSelecionado();
    AtualizaAcoes();
}

// The main item is the reference for left and right, and does not move itself in those modes.
// Bands, the page and a chart are passed over.
void TfrmPrincipalGerador::Alinha(TAlinhamento modo)
{
    if (!m_selecionado) return;
    TItemDesenho* ref = m_selecionado;
    for (TItemDesenho* s : Selecionados()) {
        if (s->EhBanda() || s->EhRelatorio() || s->EhGrafico()) continue;
        switch (modo) {
        case AlinhaEsquerda: s->SetLeft(ref->Left()); break;
        // Makes the right edges meet: a reference at 100 with width 65 places an item of width 40
        // at 125.
        case AlinhaDireita: s->SetLeft(ref->Left() + ref->Largura() - s->Largura()); break;
        case AlinhaCentro:
            // Centres each item in its own band and not on the reference. With whole numbers, a
            // band of 718 and an item of 65 give 359 - 32 = 327.
            if (TItemDesenho* pai = s->Pai()) s->SetLeft(pai->Largura() / 2 - s->Largura() / 2);
            break;
        }
    }
}

void TfrmPrincipalGerador::AlinhaTopo()
{
    if (!m_selecionado) return;
    QString valor = QString::number(m_selecionado->Top());
    if (!Dialogs::inputQuery(QStringLiteral("Top"), QStringLiteral("Informe o Top."), valor)) return;
    bool ok = false;
    // Blanks around the number are accepted. Empty text or something like "12,5" fails, and the
    // message appears before any item has moved.
    const int top = valor.trimmed().toInt(&ok);
    if (!ok) {
        Dialogs::message(TMsgIcon::Information, TGenerator::Titulo(),
                         QStringLiteral("O Top informado (") + valor + QStringLiteral(") não é um número inteiro."));
        return;
    }
    for (TItemDesenho* s : Selecionados())
        if (!s->EhBanda() && !s->EhRelatorio() && !s->EhGrafico()) s->SetTop(top);
}

void TfrmPrincipalGerador::SelecionarTodos(TItemDesenho* banda)
{
    if (!banda) return;
    const QList<TItemDesenho*> filhos = banda->Filhos();
    for (TItemDesenho* c : filhos) SelecionaComponente(c, Qt::LeftButton, Qt::ShiftModifier, c->Left(), c->Top());
    // No mouse button is down after these clicks of the command.
    m_mouseBaixo = false;
    m_redimensiona = false;
}

// Changes the order in two places: in the document, which MontaCanvas follows when it builds the
// items, and on the screen by lower. With only the latter, the change would be lost at the next
// rebuild.
void TfrmPrincipalGerador::ParaTras()
{
    if (!m_selecionado || m_selecionado->EhRelatorio() || m_selecionado->EhGrafico()) return;
    TComponenteGerador* c = m_selecionado->Componente();
    if (m_selecionado->EhBanda()) {
        auto& fs = m_documento.Raiz->Filhos;
        auto it = std::find_if(fs.begin(), fs.end(), [&](const auto& f) { return f.get() == c; });
        // Moves one entry to the front and keeps the order of the rest: A, B, C with C chosen
        // becomes C, A, B. The list of controls is shared by all bands, but the order within the
        // other bands does not change.
        if (it != fs.end()) std::rotate(fs.begin(), it, it + 1);
    } else {
        auto& cs = m_documento.Controles;
        auto it = std::find_if(cs.begin(), cs.end(), [&](const auto& k) { return k.componente.get() == c; });
        if (it != cs.end()) std::rotate(cs.begin(), it, it + 1);
    }
    m_selecionado->lower();
}

// The counterpart of ParaTras: the entry goes to the end of its list, so A, B, C with A chosen
// becomes B, C, A, and the item is built last and lies on top.
void TfrmPrincipalGerador::ParaFrente()
{
    if (!m_selecionado || m_selecionado->EhRelatorio() || m_selecionado->EhGrafico()) return;
    TComponenteGerador* c = m_selecionado->Componente();
    if (m_selecionado->EhBanda()) {
        auto& fs = m_documento.Raiz->Filhos;
        auto it = std::find_if(fs.begin(), fs.end(), [&](const auto& f) { return f.get() == c; });
        if (it != fs.end()) std::rotate(it, it + 1, fs.end());
    } else {
        auto& cs = m_documento.Controles;
        auto it = std::find_if(cs.begin(), cs.end(), [&](const auto& k) { return k.componente.get() == c; });
        if (it != cs.end()) std::rotate(it, it + 1, cs.end());
    }
    m_selecionado->raise();
}

void TfrmPrincipalGerador::Estilo(const QString& bit, bool liga)
{
    if (!m_selecionado) return;
    TComponenteGerador* c = m_selecionado->Componente();
    const TValorGerador* s = c->Propriedade(QStringLiteral("Font.Style"));
    QStringList bits = s ? s->conjunto : QStringList();
    // Removed in both cases, so that switching on a style already present does not list it twice.
    bits.removeIf([&](const QString& b) { return b.compare(bit, Qt::CaseInsensitive) == 0; });
    if (liga) {
        // In the order the component library writes them.
        QStringList ordem = {QStringLiteral("fsBold"), QStringLiteral("fsItalic"), QStringLiteral("fsUnderline"), QStringLiteral("fsStrikeOut")};
        bits << bit;
        // Sorted by the position in ordem: fsUnderline with fsBold added becomes fsBold,
        // fsUnderline. A name not in the list has position -1 and comes first.
        std::sort(bits.begin(), bits.end(), [&](const QString& a, const QString& b) {
            return ordem.indexOf(a) < ordem.indexOf(b);
        });
    }
    c->Define(QStringLiteral("Font.Style"), TValorGerador::DeConjunto(bits));
    m_selecionado->Sincroniza();
}

void TfrmPrincipalGerador::AlinhaTexto(int alinhamento)
{
    if (!m_selecionado) return;
    // The index is the number given in the table of alignment actions in MontaJanela: 0 left, 1
    // right, 2 centre. A number outside that range is moved to the nearest end.
    static const char* nomes[] = {"taLeftJustify", "taRightJustify", "taCenter"};
    m_selecionado->Componente()->Define(QStringLiteral("Alignment"),
                                        TValorGerador::DeIdentificador(QLatin1String(nomes[qBound(0, alinhamento, 2)])));
    m_selecionado->Sincroniza();
    // The buttons are checkable one by one, so a click on the active one would release it.
    // Mirroring the state leaves exactly the current alignment pressed.
    EspelhaEstado();
}

void TfrmPrincipalGerador::SelecaoFonte()
{
    if (!m_selecionado) return;
    TComponenteGerador* c = m_selecionado->Componente();
    QFont f(c->Texto(QStringLiteral("Font.Name"), QStringLiteral("Arial")));
    // Font.Height is a height in pixels at 96 per inch, stored as a negative number. The default
    // of -11 gives 11 * 72 / 96 = 8.25 points. The lower limit is there because Qt wants a point
    // size above zero.
    const double altura = qAbs(c->Numero(QStringLiteral("Font.Height"), -11));
    f.setPointSizeF(qMax(1.0, altura * 72.0 / 96.0));
    const TValorGerador* s = c->Propriedade(QStringLiteral("Font.Style"));
    const QStringList bits = s ? s->conjunto : QStringList();
    f.setBold(bits.contains(QStringLiteral("fsBold"), Qt::CaseInsensitive));
    f.setItalic(bits.contains(QStringLiteral("fsItalic"), Qt::CaseInsensitive));
    f.setUnderline(bits.contains(QStringLiteral("fsUnderline"), Qt::CaseInsensitive));
    f.setStrikeOut(bits.contains(QStringLiteral("fsStrikeOut"), Qt::CaseInsensitive));
    const QString corAntes = c->Texto(QStringLiteral("Font.Color"), QStringLiteral("clBlack"));
    QColor cor = RelatorioGerador::CorDelphi(corAntes);
    bool ok = false;
    // A hook, if set, takes the place of the dialog. The Qt font dialog returns no colour, so on
    // that path cor stays as read and Font.Color is not written.
    if (EscolheFonte) {
        ok = EscolheFonte(f, cor);
    } else {
        f = QFontDialog::getFont(&ok, f, this, QStringLiteral("Fonte"));
    }
    if (!ok) return;
    c->Define(QStringLiteral("Font.Name"), TValorGerador::DeTexto(f.family()));
    // The way back from points to a negative height: 8.25 points give -11 again, 10 points give
    // 13.33 and so -13.
    c->Define(QStringLiteral("Font.Height"), TValorGerador::DeInteiro(-qRound(f.pointSizeF() * 96.0 / 72.0)));
    // With the height written, an old Font.Size could contradict it, so one of the two has to go.
    c->Remove(QStringLiteral("Font.Size"));
    QStringList novos;
    if (f.bold()) novos << QStringLiteral("fsBold");
    if (f.italic()) novos << QStringLiteral("fsItalic");
    if (f.underline()) novos << QStringLiteral("fsUnderline");
    if (f.strikeOut()) novos << QStringLiteral("fsStrikeOut");
    c->Define(QStringLiteral("Font.Style"), TValorGerador::DeConjunto(novos));
    // Compared as colours, so an unchanged one keeps its text, such as clBlack. A new one is
    // stored as a number with red in the lowest byte: pure red is 255, pure blue 16711680.
    if (cor.isValid() && cor != RelatorioGerador::CorDelphi(corAntes))
        c->Define(QStringLiteral("Font.Color"), TValorGerador::DeInteiro(cor.red() | (cor.green() << 8) | (cor.blue() << 16)));
    m_selecionado->Sincroniza();
    EspelhaEstado();
}

void TfrmPrincipalGerador::Renomear()
{
    if (!m_selecionado) return;
    QString nome = m_selecionado->Nome();
    if (!Dialogs::inputQuery(QStringLiteral("Renomear Objeto"), QStringLiteral("Informe um nome para o Objeto"), nome)) return;
    nome = nome.trimmed();
    if (nome == m_selecionado->Nome()) return;
    // Letters without accents, digits and the underscore, not starting with a digit. An empty
    // answer fails here too, as does "2Banda".
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valido.match(nome).hasMatch()) {
        Dialogs::message(TMsgIcon::Error, TGenerator::Titulo(), QStringLiteral("\"") + nome + QStringLiteral("\" não é um nome de componente válido."));
        return;
    }
    if (m_selecionado->EhRelatorio() || m_selecionado->EhGrafico()) {
        Dialogs::message(TMsgIcon::Information, TGenerator::Titulo(),
                         QStringLiteral("O objeto principal do documento mantém o nome ") + m_selecionado->Nome() + QLatin1Char('.'));
        return;
    }
    TComponenteGerador* outro = m_documento.Componente(nome);
    // Finding the component itself under the new name is no clash.
    if (outro && outro != m_selecionado->Componente()) {
        Dialogs::message(TMsgIcon::Error, TGenerator::Titulo(), QStringLiteral("Já existe um componente com o nome ") + nome + QLatin1Char('.'));
        return;
    }
    const QString antigo = m_selecionado->Nome();
    // Controls know their band by name. If they kept the old one, they would no longer be found as
    // the band's controls when the canvas is built or the band is deleted.
    if (m_selecionado->EhBanda())
        for (auto& k : m_documento.Controles)
            if (k.parent.compare(antigo, Qt::CaseInsensitive) == 0) k.parent = nome;
    m_selecionado->Componente()->Nome = nome;
    m_selecionado->Sincroniza();
    MostraStatusSelecionado();
}

void TfrmPrincipalGerador::Zoom(int passo)
{
    // Changes the zoom by passo percent points within 10 to 300: 100 with a step of 8 gives 108,
    // 298 gives 300. The value is a property of the report, which is where ZoomAtual reads it.
    if (!m_raiz || !m_raiz->EhRelatorio()) return;
    // The page stays within what it can show.
    const int z = qBound(10, ZoomAtual() + passo, 300);
    m_documento.Raiz->Define(QStringLiteral("Zoom"), TValorGerador::DeInteiro(z));
    m_raiz->Sincroniza();
    // Position and size on the screen depend on the zoom, so every item below the page is brought
    // up to date, those inside bands included.
    for (TItemDesenho* i : m_raiz->findChildren<TItemDesenho*>()) i->Sincroniza();
    if (Painel[2]) Painel[2]->setText(QStringLiteral("Zoom ") + QString::number(z) + QLatin1Char('%'));
}
