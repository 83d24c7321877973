// Report printables that can print text justified on both margins: a memo
// and a label, over an item of the band report engine. Sizes are design
// pixels (96 per inch), as the report generator stores them; a justified
// text needs a width of at least 200.
#pragma once

#include "ReportModel.h"

#include <QString>
#include <QStringList>

// Alignment of the printables (note the order).
enum TAlin { taRightJustify, taCenter, taLeftJustify, taAllJustify };

// Design pixels to millimetres and back.
qreal PixelsParaMm(int pixels);
int MmParaPixels(qreal mm);

// Common part: the item, its alignment and its growth.
class TQRECC_Base {
public:
    TReportItem& Item() const { return m_item; }

    TAlin Alignment() const { return m_alin; }
    void SetAlignment(TAlin valor);
    bool AutoStretch() const { return m_autoStretch; }
    void SetAutoStretch(bool valor);
    int Left() const { return MmParaPixels(m_item.X); }
    void SetLeft(int pixels) { m_item.X = PixelsParaMm(pixels); }
    int Top() const { return MmParaPixels(m_item.Y); }
    void SetTop(int pixels) { m_item.Y = PixelsParaMm(pixels); }
    int Width() const { return MmParaPixels(m_item.W); }
    void SetWidth(int pixels) { m_item.W = PixelsParaMm(pixels); }
    int Height() const { return MmParaPixels(m_item.H); }
    void SetHeight(int pixels) { m_item.H = PixelsParaMm(pixels); }

protected:
    TQRECC_Base(TReportBand& band, int left, int top, int width, int height);
    void aplica();

    TReportItem& m_item;
    TAlin m_alin = taAllJustify;
    bool m_autoStretch = true;
};

// Memo: prints its lines joined by line breaks.
class TQRECC_Memo : public TQRECC_Base {
public:
    // Adds the memo to the band: justified, width 201, growing with its
    // text, holding its usage notes until the caller gives it lines.
    explicit TQRECC_Memo(TReportBand& band, int left = 0, int top = 0);

    QStringList Lines() const { return m_lines; }
    void SetLines(const QStringList& linhas);

private:
    QStringList m_lines;
};

// Label: prints its caption.
class TQRECC_Label : public TQRECC_Base {
public:
    // Adds the label to the band: justified, width 120, growing with its text.
    explicit TQRECC_Label(TReportBand& band, int left = 0, int top = 0, const QString& caption = QString());

    QString Caption() const { return m_item.Text; }
    void SetCaption(const QString& texto) { m_item.Text = texto; }
};
