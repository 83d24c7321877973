/*
 * Sends finished reports to a replaceable output backend and supplies the Qt one, which previews
 * in a dialog, prints through the print dialog or prints straight to the default printer. The
 * static entry points drop a null document, so the code behind them dereferences it unchecked. In
 * the preview, page, zoom and fit mode live in the dialog; each change ends in refresh, which
 * pushes the state to the page view, the spin box, the labels and the buttons. Pages count from 0
 * inside and from 1 on screen.
 */
#include "ReportPreview.h"

#include "Dialogs.h"
#include "ReportExport.h"

#include <QAction>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

// --------------------------------------------------------------- output

namespace {
QtReportOutput g_qtOutput;
// Never null: setBackend puts the Qt backend back when given null, so the entry points call
// through it without a test. It does not own what it points to.
IReportOutput* g_output = &g_qtOutput;
} // namespace

void TReportOutput::Preview(TReportDocumentPtr doc, QWidget* parent)
{
    if (doc) g_output->preview(std::move(doc), parent);
}

bool TReportOutput::Print(TReportDocumentPtr doc, QWidget* parent)
{
    // A null document counts as not printed, and the backend is not called.
    return doc && g_output->print(std::move(doc), parent);
}

void TReportOutput::PreviewModal(TReportDocumentPtr doc, QWidget* parent)
{
    if (doc) g_output->previewModal(std::move(doc), parent);
}

bool TReportOutput::PrintDefault(TReportDocumentPtr doc)
{
    return doc && g_output->printDefault(std::move(doc));
}

// Returns the backend that was active so the caller can put it back later. The caller keeps
// ownership and must keep the new backend alive while it is installed.
IReportOutput* TReportOutput::setBackend(IReportOutput* backend)
{
    IReportOutput* previous = g_output;
    g_output = backend ? backend : &g_qtOutput;
    return previous;
}

IReportOutput* TReportOutput::backend()
{
    return g_output;
}

void QtReportOutput::preview(TReportDocumentPtr doc, QWidget* parent)
{
    auto* w = new TReportPreview(std::move(doc), parent);
    // The window is not modal and outlives this call, so it has to delete itself when closed.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->showMaximized();
}

bool QtReportOutput::print(TReportDocumentPtr doc, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc->caption());
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setMinMax(1, doc->pageCount());
    // The dialog stores the user's choices in printer, so the document is printed only after it is
    // accepted. Cancelling returns false, just as a failed print does.
    if (dialog.exec() != QDialog::Accepted) return false;
    return doc->print(printer);
}

void QtReportOutput::previewModal(TReportDocumentPtr doc, QWidget* parent)
{
    // exec blocks until the dialog closes, so it can live on the stack; WA_DeleteOnClose must not
    // be set here, as it would delete a stack object.
    TReportPreview w(std::move(doc), parent);
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    w.exec();
}

bool QtReportOutput::printDefault(TReportDocumentPtr doc)
{
    // Without a default printer (none installed, the print server out of
    // reach) nothing is sent and the caller is told; a printer that reports
    // an error is no success either.
    const QPrinterInfo padrao = QPrinterInfo::defaultPrinter();
    if (padrao.isNull() || padrao.state() == QPrinter::Error || padrao.state() == QPrinter::Aborted) return false;
    QPrinter printer(padrao, QPrinter::HighResolution);
    if (!printer.isValid()) return false;
    printer.setDocName(doc->caption());
    if (!doc->print(printer)) return false;
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

RecordingReportOutput::RecordingReportOutput()
{
    // Recorders may nest, but must be destroyed in reverse order of creation, because each one
    // reinstalls the backend it found.
    m_previous = TReportOutput::setBackend(this);
}

RecordingReportOutput::~RecordingReportOutput()
{
    TReportOutput::setBackend(m_previous);
}

void RecordingReportOutput::preview(TReportDocumentPtr doc, QWidget*)
{
    previewed.push_back(std::move(doc));
}

bool RecordingReportOutput::print(TReportDocumentPtr doc, QWidget*)
{
    // A refused print is not recorded, so printed holds accepted documents only.
    if (!acceptPrint) return false;
    printed.push_back(std::move(doc));
    return true;
}

bool RecordingReportOutput::printDefault(TReportDocumentPtr doc)
{
    // Unlike print, this ignores acceptPrint: it records the document and reports success.
    printedDefault.push_back(std::move(doc));
    return true;
}

// --------------------------------------------------------------- page view

void TReportPageView::display(const TReportDocument* doc, int page, qreal zoom)
{
    // Only a raw pointer is kept, so the caller must hold the document for as long as the view may
    // paint.
    m_doc = doc;
    m_page = page;
    m_zoom = zoom;
    const QSizeF mm = doc->pageSize();
    // Rounded up so that a partial last pixel is not cut off: 210 mm at 96 dpi and zoom 1.0 gives
    // 793.7, so 794 pixels.
    setFixedSize(int(std::ceil(mm.width() * pixelsPerMm())), int(std::ceil(mm.height() * pixelsPerMm())));
    // A page change at the same zoom leaves the size as it was, so the repaint has to be
    // requested.
    update();
}

qreal TReportPageView::pixelsPerMm() const
{
    return m_zoom * logicalDpiX() / 25.4;
}

void TReportPageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_doc) m_doc->paintPage(p, m_page, pixelsPerMm());
}

// --------------------------------------------------------------- preview

namespace {
// Must stay in ascending order: zoomIn takes the first larger step from the front, zoomOut the
// first smaller one from the back.
const qreal kZoomSteps[] = {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
}

TReportPreview::TReportPreview(TReportDocumentPtr doc, QWidget* parent) : QDialog(parent), m_doc(std::move(doc))
{
    // doc has been moved from by now, so the body must use m_doc.
    setWindowTitle(m_doc->caption().isEmpty() ? QStringLiteral("Visualização de Impressão") : m_doc->caption());
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(900, 700);

    toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actFitWidth = toolBar->addAction(QStringLiteral("Largura"), this, &TReportPreview::zoomFitWidth);
    actZoom100 = toolBar->addAction(QStringLiteral("100%"), this, &TReportPreview::zoom100);
    actZoomOut = toolBar->addAction(QStringLiteral("-"), this, &TReportPreview::zoomOut);
    actZoomIn = toolBar->addAction(QStringLiteral("+"), this, &TReportPreview::zoomIn);
    lblZoom = new QLabel(this);
    toolBar->addWidget(lblZoom);
    toolBar->addSeparator();
    actFirst = toolBar->addAction(QStringLiteral("|<"), this, &TReportPreview::firstPage);
    actPrior = toolBar->addAction(QStringLiteral("<"), this, &TReportPreview::priorPage);
    spnPage = new QSpinBox(this);
    // An empty document still gets the valid range 1 to 1.
    spnPage->setRange(1, qMax(1, m_doc->pageCount()));
    spnPage->setAccessibleName(QStringLiteral("Página"));
    toolBar->addWidget(spnPage);
    lblPages = new QLabel(this);
    toolBar->addWidget(lblPages);
    actNext = toolBar->addAction(QStringLiteral(">"), this, &TReportPreview::nextPage);
    actLast = toolBar->addAction(QStringLiteral(">|"), this, &TReportPreview::lastPage);
    toolBar->addSeparator();
    actPrint = toolBar->addAction(QStringLiteral("Imprimir"), this, &TReportPreview::printReport);
    actExport = toolBar->addAction(QStringLiteral("Exportar"), this, &TReportPreview::exportReport);
    actClose = toolBar->addAction(QStringLiteral("Fechar"), this, &QDialog::close);
    actFirst->setToolTip(QStringLiteral("Primeira página"));
    actPrior->setToolTip(QStringLiteral("Página anterior"));
    actNext->setToolTip(QStringLiteral("Próxima página"));
    actLast->setToolTip(QStringLiteral("Última página"));
    actFitWidth->setToolTip(QStringLiteral("Ajustar à largura"));
    actZoomIn->setToolTip(QStringLiteral("Ampliar"));
    actZoomOut->setToolTip(QStringLiteral("Reduzir"));
    actPrint->setShortcut(QKeySequence::Print);

    scroll = new QScrollArea(this);
    scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll->setBackgroundRole(QPalette::Dark);
    pageView = new TReportPageView;
    scroll->setWidget(pageView);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(scroll, 1);

    // Connected only once everything exists: setRange above can already change the value, and
    // setPage uses the scroll area and the page view.
    connect(spnPage, &QSpinBox::valueChanged, this, [this](int v) { setPage(v - 1); });
    refresh();
}

TReportPreview::~TReportPreview() = default;

void TReportPreview::setPage(int page)
{
    // With 5 pages, a request for 9 gives index 4; with none, the index stays 0.
    page = qBound(0, page, qMax(0, pageCount() - 1));
    // The spin box is compared too, so that one out of step with the page still gets refreshed.
    if (page == m_page && spnPage->value() == page + 1) return;
    m_page = page;
    refresh();
    scroll->verticalScrollBar()->setValue(0);
}

void TReportPreview::setZoom(qreal zoom)
{
    // A chosen zoom ends fit mode; otherwise the next resize would overwrite it.
    m_fitWidth = false;
    m_zoom = qBound(0.1, zoom, 8.0);
    refresh();
}

void TReportPreview::zoomIn()
{
    // From a fitted 1.1 this goes to 1.25. The tolerance keeps rounding from selecting the current
    // step again, and past the last step nothing changes.
    for (qreal z : kZoomSteps)
        if (z > m_zoom + 1e-6) return setZoom(z);
}

void TReportPreview::zoomOut()
{
    for (auto it = std::rbegin(kZoomSteps); it != std::rend(kZoomSteps); ++it)
        if (*it < m_zoom - 1e-6) return setZoom(*it);
}

void TReportPreview::zoomFitWidth()
{
    m_fitWidth = true;
    const int avail = scroll->viewport()->width() - 16;
    const qreal pxPerMmAt100 = pageView->logicalDpiX() / 25.4;
    // Set directly, since setZoom would clear m_fitWidth. For example, a 1206 pixel viewport
    // leaves 1190, and a 210 mm page at 96 dpi then gets about 1.5.
    m_zoom = qBound(0.1, avail / (m_doc->pageSize().width() * pxPerMmAt100), 8.0);
    refresh();
}

void TReportPreview::refresh()
{
    pageView->display(m_doc.get(), m_page, m_zoom);
    {
        // Keeps setValue from calling back into setPage during the refresh.
        const QSignalBlocker block(spnPage);
        spnPage->setValue(m_page + 1);
    }
    lblPages->setText(QStringLiteral(" de %1 ").arg(pageCount()));
    lblZoom->setText(QStringLiteral(" %1% ").arg(qRound(m_zoom * 100)));
    actFirst->setEnabled(m_page > 0);
    actPrior->setEnabled(m_page > 0);
    actNext->setEnabled(m_page < pageCount() - 1);
    actLast->setEnabled(m_page < pageCount() - 1);
}

bool TReportPreview::printReport()
{
    // Goes through TReportOutput rather than the Qt backend, so an installed replacement also
    // receives prints started here.
    return TReportOutput::Print(m_doc, this);
}

bool TReportPreview::exportReport()
{
    QString file = Dialogs::saveFileName(QStringLiteral("Exportar relatório"), QString(), TReportExport::FileFilter());
    if (file.isEmpty()) return false;
    // The suffix is appended, not substituted, when FormatOf does not recognise the name: "vendas"
    // becomes "vendas.pdf".
    if (!TReportExport::FormatOf(file)) file += QStringLiteral(".pdf");
    QString error;
    if (!TReportExport::Save(*m_doc, file, &error)) {
        Dialogs::message(TMsgIcon::Error, QStringLiteral("Exportar relatório"),
                         QStringLiteral("Não foi possível exportar o relatório.\n%1").arg(error));
        return false;
    }
    return true;
}

void TReportPreview::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // Fit mode lasts across resizes, so the zoom is worked out again for each new width.
    if (m_fitWidth) zoomFitWidth();
}

void TReportPreview::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_PageDown: nextPage(); return;
    case Qt::Key_PageUp: priorPage(); return;
    // Home and End change page only with Ctrl; without it they go on to QDialog, like the other
    // keys not handled here.
    case Qt::Key_Home: if (ctrl) { firstPage(); return; } break;
    case Qt::Key_End: if (ctrl) { lastPage(); return; } break;
    case Qt::Key_Plus: zoomIn(); return;
    case Qt::Key_Minus: zoomOut(); return;
    default: break;
    }
    QDialog::keyPressEvent(e);
}
