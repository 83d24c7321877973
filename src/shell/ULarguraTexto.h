// The width a line edit needs to show a text whole, so a field can be sized
// by what it shows in the font it shows it in.
#pragma once

#include <QFontMetrics>
#include <QLineEdit>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>

// The text, the edit's inner margins, the caret and the frame of its style.
inline int larguraParaTexto(const QLineEdit* edit, const QString& texto)
{
    const QFontMetrics fm(edit->font());
    const QMargins m = edit->textMargins();
    const int w = fm.horizontalAdvance(texto) + 2 * 2 + m.left() + m.right() + 1;
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    return edit->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(w, fm.height()), edit).width();
}
