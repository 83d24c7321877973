/*
 * Wraps items of a report band so callers can work in design pixels while the item holds
 * millimetres. The base constructor adds the item and keeps a reference to it, so the item must
 * outlive its wrapper. Alignment and growth are kept here and pushed into the item by aplica.
 */
#include "UQRECC.h"

#include <cmath>

qreal PixelsParaMm(int pixels) { return pixels * 25.4 / 96.0; }

// Rounds to the nearest pixel: 201 pixels are stored as about 53.18 mm, and truncation on the way
// back could give 200.
int MmParaPixels(qreal mm) { return int(std::lround(mm * 96.0 / 25.4)); }

TQRECC_Base::TQRECC_Base(TReportBand& band, int left, int top, int width, int height)
    : m_item(band.AddMemo(PixelsParaMm(left), PixelsParaMm(top), PixelsParaMm(width), PixelsParaMm(height), QString()))
{
    // Called directly because SetAlignment returns early for taAllJustify, the initial value, and
    // would leave the item unset.
    aplica();
}

void TQRECC_Base::SetAlignment(TAlin valor)
{
    if (valor == m_alin) return;
    m_alin = valor;
    aplica();
}

void TQRECC_Base::SetAutoStretch(bool valor)
{
    m_autoStretch = valor;
    aplica();
}

// Only taAllJustify justifies (the engine prints a justified item narrower
// than 200 pixels as a plain memo); the others print as the plain memo.
void TQRECC_Base::aplica()
{
    switch (m_alin) {
    case taRightJustify: m_item.Align = TReportAlign::Right; break;
    case taCenter: m_item.Align = TReportAlign::Center; break;
    case taLeftJustify: m_item.Align = TReportAlign::Left; break;
    case taAllJustify: m_item.Align = TReportAlign::Justify; break;
    }
    // Forced on at each call, so wrapping switched off through Item() lasts only until the next
    // aplica.
    m_item.WordWrap = true;
    m_item.Stretch = m_autoStretch;
}

TQRECC_Memo::TQRECC_Memo(TReportBand& band, int left, int top) : TQRECC_Base(band, left, top, 201, 17)
{
    SetLines({QStringLiteral("Campo Memo Justificado propriedade alignment igual taAllJustify"),
              QStringLiteral("Width maior que 200 se o valor for menor Campo não aparecerá Justificado, pois necessita "
                             "de Espaço maior para Justificar"),
              QStringLiteral("AutoSize igual a False necessário para Justificar"),
              QStringLiteral("AutoStretch igual a True mostra todas as linhas necessárias")});
}

void TQRECC_Memo::SetLines(const QStringList& linhas)
{
    m_lines = linhas;
    m_item.Text = linhas.join(QStringLiteral("\r\n"));
}

TQRECC_Label::TQRECC_Label(TReportBand& band, int left, int top, const QString& caption)
    : TQRECC_Base(band, left, top, 120, 17)
{
    m_item.Text = caption;
}
