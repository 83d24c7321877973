// PDF of a rendered report, written straight from its display list one page
// at a time: the fonts' TrueType outlines embedded (only the glyphs used),
// text as glyph runs with their Unicode text, so the file reads, searches and
// copies like the report. Text that a font cannot show is drawn as outlines.
#pragma once

#include "ReportDocument.h"

#include <QString>

class TReportPdfWriter {
public:
    // false with a message when the file cannot be written.
    static bool Write(const TReportDocument& doc, const QString& file, QString* error = nullptr);
};
