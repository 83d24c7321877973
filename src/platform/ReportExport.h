// Saving a rendered report: PDF (the pages as printed), plain text (the
// pages' text laid out in columns), CSV (the detail lines, ";" separated)
// and HTML (the pages as positioned boxes, in one file).
#pragma once

#include "ReportDocument.h"

#include <QString>

#include <optional>

enum class TReportExportFormat { Pdf, Text, Csv, Html };

class TReportExport {
public:
    static bool Pdf(const TReportDocument& doc, const QString& file, QString* error = nullptr);
    static QString Text(const TReportDocument& doc);   // pages separated by a form feed
    static QString Csv(const TReportDocument& doc);    // column titles, then one line per detail print
    static QString Html(const TReportDocument& doc);

    // Writes the format named, or the one the file's extension names.
    static bool Save(const TReportDocument& doc, const QString& file, TReportExportFormat format,
                     QString* error = nullptr);
    static bool Save(const TReportDocument& doc, const QString& file, QString* error = nullptr);
    static std::optional<TReportExportFormat> FormatOf(const QString& file);
    // Filter for the save dialog.
    static QString FileFilter();
};
