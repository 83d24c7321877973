// Where rendered reports go: the preview window, the printer. Both pass
// through TReportOutput, whose backend tests replace (RecordingReportOutput)
// so that nothing opens a window or waits on a print dialog.
#pragma once

#include "ReportDocument.h"

#include <QDialog>

#include <memory>
#include <vector>

class QAction;
class QLabel;
class QScrollArea;
class QSpinBox;
class QToolBar;

using TReportDocumentPtr = std::shared_ptr<const TReportDocument>;

class IReportOutput {
public:
    virtual ~IReportOutput() = default;
    virtual void preview(TReportDocumentPtr doc, QWidget* parent) = 0;
    // Asks for the printer and prints; false when cancelled or failed.
    virtual bool print(TReportDocumentPtr doc, QWidget* parent) = 0;
    // Shows the preview and returns when it is closed.
    virtual void previewModal(TReportDocumentPtr doc, QWidget* parent) { preview(std::move(doc), parent); }
    // Prints on the default printer without asking; false when it failed.
    virtual bool printDefault(TReportDocumentPtr doc) { return print(std::move(doc), nullptr); }
};

class TReportOutput {
public:
    static void Preview(TReportDocumentPtr doc, QWidget* parent = nullptr);
    static bool Print(TReportDocumentPtr doc, QWidget* parent = nullptr);
    static void PreviewModal(TReportDocumentPtr doc, QWidget* parent = nullptr);
    static bool PrintDefault(TReportDocumentPtr doc);
    // Replaces the backend (tests); returns the previous one.
    static IReportOutput* setBackend(IReportOutput* backend);
    static IReportOutput* backend();
};

// The real thing: a maximised preview window; the print dialog and printer.
class QtReportOutput : public IReportOutput {
public:
    void preview(TReportDocumentPtr doc, QWidget* parent) override;
    bool print(TReportDocumentPtr doc, QWidget* parent) override;
    void previewModal(TReportDocumentPtr doc, QWidget* parent) override;
    bool printDefault(TReportDocumentPtr doc) override;
};

// A backend for tests: keeps what was previewed and printed. Installs
// itself while it lives.
class RecordingReportOutput : public IReportOutput {
public:
    RecordingReportOutput();
    ~RecordingReportOutput() override;
    void preview(TReportDocumentPtr doc, QWidget* parent) override;
    bool print(TReportDocumentPtr doc, QWidget* parent) override;
    bool printDefault(TReportDocumentPtr doc) override;

    std::vector<TReportDocumentPtr> previewed;
    std::vector<TReportDocumentPtr> printed;
    std::vector<TReportDocumentPtr> printedDefault;   // sent to the default printer, no dialog
    bool acceptPrint = true;     // false: as if the print dialog was cancelled
    TReportDocumentPtr lastPreviewed() const { return previewed.empty() ? nullptr : previewed.back(); }

private:
    IReportOutput* m_previous = nullptr;
};

class TReportPageView;

// The preview: one page at a time, zoom, page navigation, print, export.
class TReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit TReportPreview(TReportDocumentPtr doc, QWidget* parent = nullptr);
    ~TReportPreview() override;

    const TReportDocument& document() const { return *m_doc; }
    int page() const { return m_page; }               // 0-based
    int pageCount() const { return m_doc->pageCount(); }
    qreal zoom() const { return m_zoom; }             // 1 = 100%
    bool fitsWidth() const { return m_fitWidth; }

    void setPage(int page);
    void firstPage() { setPage(0); }
    void priorPage() { setPage(m_page - 1); }
    void nextPage() { setPage(m_page + 1); }
    void lastPage() { setPage(pageCount() - 1); }
    void setZoom(qreal zoom);
    void zoomIn();
    void zoomOut();
    void zoomFitWidth();
    void zoom100() { setZoom(1.0); }
    bool printReport();
    bool exportReport();      // asks for the file; the extension picks the format

    QToolBar* toolBar = nullptr;
    QAction *actFirst = nullptr, *actPrior = nullptr, *actNext = nullptr, *actLast = nullptr;
    QAction *actFitWidth = nullptr, *actZoom100 = nullptr, *actZoomIn = nullptr, *actZoomOut = nullptr;
    QAction *actPrint = nullptr, *actExport = nullptr, *actClose = nullptr;
    QSpinBox* spnPage = nullptr;
    QLabel* lblPages = nullptr;
    QLabel* lblZoom = nullptr;
    QScrollArea* scroll = nullptr;
    TReportPageView* pageView = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void refresh();
    TReportDocumentPtr m_doc;
    int m_page = 0;
    qreal m_zoom = 1.0;
    bool m_fitWidth = false;
};

// One page drawn at the preview's zoom.
class TReportPageView : public QWidget {
    Q_OBJECT
public:
    explicit TReportPageView(QWidget* parent = nullptr) : QWidget(parent) {}
    void display(const TReportDocument* doc, int page, qreal zoom);
    qreal pixelsPerMm() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const TReportDocument* m_doc = nullptr;
    int m_page = 0;
    qreal m_zoom = 1.0;
};
