/*
 * Draws the design canvas as nested widgets, each a view of one component, and passes mouse and
 * key input on to the main window. Position and size live in the component, in units of 100% zoom;
 * the setters write there and Sincroniza derives the widget's pixel geometry from it. Painting
 * scales those values up, while the mouse handlers scale pixels back down before calling the
 * window. The scroll area around the items offers keys to the window first and handles the wheel
 * itself.
 */
#include "UDesenhoGerador.h"

#include "UGeradorRelatorio.h"
#include "UGeradorTexto.h"
#include "UPrincipalGerador.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QtMath>

namespace {

QFont FonteDe(const TComponenteGerador& c)
{
    QFont f(c.Texto(QStringLiteral("Font.Name"), QStringLiteral("Arial")));
    double tamanho = 8;
    if (c.Tem(QStringLiteral("Font.Height"))) tamanho = qAbs(c.Numero(QStringLiteral("Font.Height"))) * 72.0 / 96.0;
    if (c.Tem(QStringLiteral("Font.Size"))) tamanho = c.Numero(QStringLiteral("Font.Size"));
    if (tamanho > 0) f.setPointSizeF(tamanho);
    if (const TValorGerador* s = c.Propriedade(QStringLiteral("Font.Style"))) {
        f.setBold(s->conjunto.contains(QStringLiteral("fsBold"), Qt::CaseInsensitive));
        f.setItalic(s->conjunto.contains(QStringLiteral("fsItalic"), Qt::CaseInsensitive));
        f.setUnderline(s->conjunto.contains(QStringLiteral("fsUnderline"), Qt::CaseInsensitive));
        f.setStrikeOut(s->conjunto.contains(QStringLiteral("fsStrikeOut"), Qt::CaseInsensitive));
    }
    return f;
}

// What a control shows on the canvas.
QString TextoDoControle(const TComponenteGerador& c)
{
    const QString classe = c.Classe.toUpper();
    // The order matters: a Caption wins for every class, then the class decides, then the lines of
    // a memo. The component's name is the last resort, so a control without text can still be
    // recognised.
    if (c.Tem(QStringLiteral("Caption"))) return c.Texto(QStringLiteral("Caption"));
    if (classe == QLatin1String("TQRDBTEXT") || classe == QLatin1String("TQRDBIMAGE") || classe == QLatin1String("TQRDBRICHTEXT"))
        return c.Texto(QStringLiteral("DataField"), c.Nome);
    if (classe == QLatin1String("TQREXPR")) return c.Texto(QStringLiteral("Expression"), c.Nome);
    if (c.Tem(QStringLiteral("Lines.Strings"))) return c.Linhas(QStringLiteral("Lines.Strings")).join(QLatin1Char('\n'));
    return c.Nome;
}

} // namespace

// The component is read on every paint and geometry call with no null check, so it must stay valid
// for as long as this widget is in use.
TItemDesenho::TItemDesenho(TfrmPrincipalGerador& janela, TComponenteGerador* componente, Tipo tipo, QWidget* pai)
    : QWidget(pai), m_janela(janela), m_componente(componente), m_tipo(tipo)
{
    // With tracking on, moves arrive even when no button is held; the report surface ignores moves
    // and does without it.
    setMouseTracking(tipo != Relatorio);
    setAttribute(Qt::WA_Hover, false);
    // Items refuse the focus so that the keyboard stays with the surrounding scroll area, which
    // handles the design keys.
    setFocusPolicy(Qt::NoFocus);
    Sincroniza();
    show();
}

QString TItemDesenho::Nome() const { return m_componente->Nome; }
QString TItemDesenho::Classe() const { return m_componente->Classe; }
// The geometry getters cut fractions off: a stored 10.7 reads as 10, and a later MoveDe by 3
// stores 13.
int TItemDesenho::Left() const { return int(m_componente->Numero(QStringLiteral("Left"))); }
int TItemDesenho::Top() const { return int(m_componente->Numero(QStringLiteral("Top"))); }
int TItemDesenho::Largura() const { return int(m_componente->Numero(QStringLiteral("Width"))); }
int TItemDesenho::Altura() const { return int(m_componente->Numero(QStringLiteral("Height"))); }

void TItemDesenho::SetLeft(int v)
{
    m_componente->Define(QStringLiteral("Left"), TValorGerador::DeInteiro(v));
    Sincroniza();
}
void TItemDesenho::SetTop(int v)
{
    m_componente->Define(QStringLiteral("Top"), TValorGerador::DeInteiro(v));
    Sincroniza();
}
void TItemDesenho::SetLargura(int v)
{
    m_componente->Define(QStringLiteral("Width"), TValorGerador::DeInteiro(v));
    Sincroniza();
}
void TItemDesenho::SetAltura(int v)
{
    m_componente->Define(QStringLiteral("Height"), TValorGerador::DeInteiro(v));
    Sincroniza();
}

// A zero delta leaves its property untouched, and both axes are written before the single refresh.
void TItemDesenho::MoveDe(int dx, int dy)
{
    if (dx) m_componente->Define(QStringLiteral("Left"), TValorGerador::DeInteiro(Left() + dx));
    if (dy) m_componente->Define(QStringLiteral("Top"), TValorGerador::DeInteiro(Top() + dy));
    Sincroniza();
}

// The zoom is a percentage, so 150 gives 1.5. The floor of 1 keeps the factor above zero, because
// Local divides by it.
double TItemDesenho::Escala() const { return qMax(1, m_janela.ZoomAtual()) / 100.0; }

void TItemDesenho::Sincroniza()
{
    const double s = Escala();
    // Always computed from the unscaled values, so rounding does not build up over zoom changes: a
    // width of 33 at 150% becomes 50 pixels and still reads as 33. At least one pixel is kept in
    // each direction.
    setGeometry(qRound(Left() * s), qRound(Top() * s), qMax(1, qRound(Largura() * s)), qMax(1, qRound(Altura() * s)));
    setObjectName(m_componente->Nome);
    if (m_tipo != Grafico) setToolTip(TextoDica());
    update();
    // A band paints the guide lines of its children, so it has to be redrawn when one of them
    // moves.
    if (parentWidget()) parentWidget()->update();
}

QList<TItemDesenho*> TItemDesenho::Filhos() const
{
    QList<TItemDesenho*> r;
    for (QObject* o : children())
        if (auto* i = qobject_cast<TItemDesenho*>(o)) r << i;
    return r;
}

TItemDesenho* TItemDesenho::Pai() const { return qobject_cast<TItemDesenho*>(parentWidget()); }

QString TItemDesenho::TextoDica() const
{
    return m_componente->Nome + QStringLiteral(": ") + m_componente->Classe + QLatin1Char('\n') + QStringLiteral("Posição ") +
           QString::number(Left()) + QStringLiteral(", ") + QString::number(Top()) + QLatin1Char('\n') +
           QStringLiteral("Tamanho ") + QString::number(Largura()) + QStringLiteral(" X ") + QString::number(Altura());
}

// Picks the resize cursor for a point in unscaled item units; the arrow means no handle was hit.
// With a size of 100 by 40, (97, 20) gives the horizontal cursor, while (97, 10) lies between
// handles and gives the arrow. The right edge is tested first, so it wins on very narrow items.
Qt::CursorShape TItemDesenho::AjustaCursor(int x, int y) const
{
    const int w = Largura(), h = Altura();
    if (x > w - 6) {
        if (y >= 0 && y <= 5) return Qt::SizeBDiagCursor;
        if (qAbs(y - h / 2) <= 2) return Qt::SizeHorCursor;
        if (y >= h - 6 && y <= h) return Qt::SizeFDiagCursor;
    }
    if (qAbs(x - w / 2) <= 2 && ((y >= 0 && y <= 5) || (y >= h - 4 && y <= h + 4))) return Qt::SizeVerCursor;
    if (x >= 0 && x <= 5) {
        if (y >= 0 && y <= 5) return Qt::SizeFDiagCursor;
        if (qAbs(y - h / 2) <= 2) return Qt::SizeHorCursor;
        if (y >= h - 6 && y <= h) return Qt::SizeBDiagCursor;
    }
    return Qt::ArrowCursor;
}

// Turns widget pixels into unscaled units: pixel 20 at 150% is unit 13. Rounding down, not towards
// zero, keeps points just left of or above the item negative during a drag.
QPoint TItemDesenho::Local(const QPointF& p) const
{
    const double s = Escala();
    return QPoint(qFloor(p.x() / s), qFloor(p.y() / s));
}

void TItemDesenho::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double s = Escala();
    // A one-pixel outline drawn on the full rect would lose its right and bottom sides outside the
    // widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    switch (m_tipo) {
    case Relatorio:
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(QColor(160, 160, 160), 1, Qt::DotLine));
        p.drawRect(r.adjusted(qRound(38 * s), qRound(38 * s), -qRound(38 * s), -qRound(38 * s)));
        p.setPen(Qt::darkGray);
        p.drawRect(r);
        break;
    case Banda: {
        p.fillRect(rect(), QColor(250, 250, 250));
        p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
        p.drawRect(r);
        QFont f = font();
        f.setPointSizeF(7);
        p.setFont(f);
        p.setPen(QColor(150, 150, 150));
        p.drawText(r.adjusted(3, 0, 0, -2), Qt::AlignLeft | Qt::AlignBottom,
                   m_componente->Nome + QStringLiteral(" (") + m_componente->Texto(QStringLiteral("BandType"), m_componente->Classe) +
                       QLatin1Char(')'));
        // Guide lines of the selected control on this band.
        for (TItemDesenho* f2 : Filhos()) {
            if (!f2->Guias) continue;
            // The lines run just outside the control: Top 10 and height 20 at 100% give 9 and 30,
            // while the control covers 10 to 29.
            const int y1 = qRound((f2->Top() - 1) * s), y2 = qRound((f2->Top() + f2->Altura()) * s);
            const int x1 = qRound((f2->Left() - 1) * s), x2 = qRound((f2->Left() + f2->Largura()) * s);
            p.setPen(QColor(255, 0, 255));
            p.drawLine(0, y1, width(), y1);
            p.drawLine(0, y2, width(), y2);
            p.setPen(Qt::blue);
            p.drawLine(x1, 0, x1, width());
            p.drawLine(x2, 0, x2, width());
        }
        break;
    }
    case Grafico:
        p.fillRect(rect(), Qt::white);
        p.setPen(Qt::darkGray);
        p.drawRect(r);
        p.drawText(r, Qt::AlignCenter, m_componente->Nome);
        break;
    case Controle: {
        const QString classe = m_componente->Classe.toUpper();
        p.setPen(QPen(QColor(190, 190, 190), 1, Qt::DotLine));
        p.drawRect(r);
        if (classe == QLatin1String("TQRSHAPE")) {
            p.setPen(Qt::black);
            p.drawRect(r);
        } else {
            QFont f = FonteDe(*m_componente);
            // The font follows the zoom, so the text keeps its proportion to the scaled box.
            f.setPointSizeF(f.pointSizeF() * s);
            p.setFont(f);
            QColor cor = RelatorioGerador::CorDelphi(m_componente->Texto(QStringLiteral("Font.Color"), QStringLiteral("clBlack")));
            p.setPen(cor.isValid() ? cor : QColor(Qt::black));
            const QString a = m_componente->Texto(QStringLiteral("Alignment"));
            // Left also serves for a missing or unknown alignment.
            Qt::Alignment al = Qt::AlignLeft;
            if (a.compare(QLatin1String("taRightJustify"), Qt::CaseInsensitive) == 0) al = Qt::AlignRight;
            if (a.compare(QLatin1String("taCenter"), Qt::CaseInsensitive) == 0) al = Qt::AlignHCenter;
            p.drawText(r, int(al | Qt::AlignTop), TextoDoControle(*m_componente));
        }
        break;
    }
    }
    // Drawn last, to lie over the content, and in plain pixels, so the handles keep their size at
    // any zoom.
    if (Marcado) {
        // The six-by-six handles at the corners and the middles of the edges.
        const int w = width(), h = height();
        const QPoint pontos[] = {{0, 0}, {w - 6, 0}, {0, h - 6}, {w - 6, h - 6},
                                 {w / 2 - 3, 0}, {w / 2 - 3, h - 6}, {0, h / 2 - 3}, {w - 6, h / 2 - 3}};
        for (const QPoint& q : pontos) p.fillRect(QRect(q, QSize(6, 6)), Qt::black);
    }
}

void TItemDesenho::mousePressEvent(QMouseEvent* e)
{
    const QPoint l = Local(e->position());
    m_janela.SelecionaComponente(this, e->button(), e->modifiers(), l.x(), l.y());
    // Accepting stops Qt from offering the same press to the parent item, which would be handled
    // as a second selection.
    e->accept();
}

void TItemDesenho::mouseMoveEvent(QMouseEvent* e)
{
    if (m_tipo == Relatorio) return;
    const QPoint l = Local(e->position());
    m_janela.ComponenteMouseMove(this, e->buttons(), l.x(), l.y());
    e->accept();
}

void TItemDesenho::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint l = Local(e->position());
    // The window may delete this item while handling the release; the guarded pointer then turns
    // null and the click is skipped, as m_janela could no longer be read.
    QPointer<TItemDesenho> eu(this);
    m_janela.ComponenteMouseUp(this, l.x(), l.y());
    if (eu && e->button() != Qt::RightButton) m_janela.ComponenteClick(this);
    e->accept();
}

void TItemDesenho::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The second press of a double click: the inspector opens when it comes up.
    m_janela.MarcaPropriedades();
    // Qt sends this event in place of the second press, so the normal press handling has to be
    // called by hand.
    mousePressEvent(e);
}

void TItemDesenho::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* m = m_tipo == Relatorio ? m_janela.PopupZoom : m_tipo == Grafico ? nullptr : m_janela.PopupControle;
    if (m) m->popup(e->globalPos());
    // Accepted even when no menu exists, so that a chart does not bring up the menu of the item
    // beneath it.
    e->accept();
}

TScrollAreaGerador::TScrollAreaGerador(TfrmPrincipalGerador& janela, QWidget* pai) : QScrollArea(pai), m_janela(janela)
{
    setObjectName(QStringLiteral("ScrollArea"));
    setFocusPolicy(Qt::StrongFocus);
}

void TScrollAreaGerador::keyPressEvent(QKeyEvent* e)
{
    // A true result means the window used the key; otherwise the default scrolling keys still
    // work.
    if (m_janela.TeclaDesenho(e)) return;
    QScrollArea::keyPressEvent(e);
}

void TScrollAreaGerador::keyReleaseEvent(QKeyEvent* e)
{
    if (m_janela.SoltaTecla(e)) return;
    QScrollArea::keyReleaseEvent(e);
}

void TScrollAreaGerador::wheelEvent(QWheelEvent* e)
{
    QScrollBar* barra = verticalScrollBar();
    // The large step needs Ctrl alone; Ctrl with Shift scrolls by 8. Only the sign of the wheel
    // delta counts, and the scroll bar itself limits the value to its range.
    const int passo = e->modifiers() == Qt::ControlModifier ? 50 : 8;
    barra->setSingleStep(passo);
    const int delta = e->angleDelta().y();
    if (delta < 0)
        barra->setValue(barra->value() + passo);
    else if (delta > 0)
        barra->setValue(barra->value() - passo);
    e->accept();
}
