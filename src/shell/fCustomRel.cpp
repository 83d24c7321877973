/*
 * Lays out an A4 report with title, page header, column header, detail and summary bands, and
 * creates the dataset whose rows it prints. The constructor builds bands and items first, then the
 * dataset, and last hands the datasets their connection. Opening the dataset puts up a wait cursor
 * that several events can take down, with one flag keeping the two in step. Just before printing,
 * the header is filled from the session's coat of arms record.
 */
#include "fCustomRel.h"

#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImage>

namespace {

// Design pixels (96 per inch) in millimetres.
constexpr qreal px(qreal pixels) { return pixels * 25.4 / 96.0; }

// The dataset's own Name counts first; objectName stands in when that is empty.
QString nomeDe(const TClientDataSet& ds) { return ds.Name.isEmpty() ? ds.objectName() : ds.Name; }

} // namespace

TfrmCustomRel::TfrmCustomRel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCustomRel"));
    setWindowTitle(QStringLiteral("frmCustomRel"));
    setVisible(false);   // never shown, not even with a window that owns it

    // A4 portrait, 10 mm margins, one column.
    TReport& r = qrpPrincipal;
    r.Page.Size = QSizeF(210, 297);
    r.Page.Orientation = TPageOrientation::Portrait;
    r.Page.setMargins(10);
    // Width between the margins, 210 - 2 * 10 = 190 mm; the right-hand items start at 190 - 40 =
    // 150.
    const qreal largura = r.Page.contentWidth();

    qrbndFiltro = &r.TitleBand(px(24)).named(QStringLiteral("qrbndFiltro"));
    qrlblFiltro_Nome = &qrbndFiltro->AddLabel(0, 0, largura / 2, 5, QString()).named(QStringLiteral("qrlblFiltro_Nome"));
    qrlblFiltro_Ordem =
        &qrbndFiltro->AddLabel(largura / 2, 0, largura / 2, 5, QString()).named(QStringLiteral("qrlblFiltro_Ordem"));

    // The band is px(90) = 23.8 mm high. The picture ends at px(70) = 18.5 mm, where the title
    // line begins, and that line ends at 23.5 mm, still inside the band.
    PageHeaderBand1 = &r.PageHeader(px(90)).named(QStringLiteral("PageHeaderBand1"));
    QRDBImage1 = &PageHeaderBand1->AddPicture(0, 0, px(70), px(70), QImage()).named(QStringLiteral("QRDBImage1"));
    QRDBImage1->fit(TPictureFit::Stretch);
    QRDBText1 = &PageHeaderBand1->AddLabel(px(75), 0, 110, 6, QString()).named(QStringLiteral("QRDBText1")).bold().size(12);
    QRDBText2 = &PageHeaderBand1->AddLabel(px(75), 7, 110, 5, QString()).named(QStringLiteral("QRDBText2"));
    qrsData = &PageHeaderBand1->AddLabel(largura - 40, 0, 40, 5, QStringLiteral("[DATE]")).named(QStringLiteral("qrsData")).right();
    expPagina = &PageHeaderBand1->AddLabel(largura - 40, 5, 40, 5, QStringLiteral("Página [PAGE]"))
                     .named(QStringLiteral("expPagina")).right();
    qrlTituloRel = &PageHeaderBand1->AddLabel(0, px(70), largura, 5, QStringLiteral("qrlTituloRel"))
                        .named(QStringLiteral("qrlTituloRel")).center().bold().size(10);

    ColumnHeaderBand1 = &r.ColumnHeader(px(30)).named(QStringLiteral("ColumnHeaderBand1"));
    DetailBand1 = &r.Detail(px(30)).named(QStringLiteral("DetailBand1"));
    SummaryBand1 = &r.Summary(px(20)).named(QStringLiteral("SummaryBand1"));
    QRExprTotal = &SummaryBand1->AddCount(largura - 40, 0, 40, 5).named(QStringLiteral("QRExprTotal")).right();

    cdsPrincipal = new TClientDataSet(this, QStringLiteral("cdsPrincipal"));
    // The handlers capture this; the dataset is a child of the form, so it does not outlive the
    // form by ownership.
    cdsPrincipal->BeforeOpen = [this](TClientDataSet& ds) { cdsPrincipalBeforeOpen(ds); };
    cdsPrincipal->AfterOpen = [this](TClientDataSet& ds) { cdsPrincipalAfterOpen(ds); };
    cdsPrincipal->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        cdsPrincipalReconcileError(ds, e, k, d);
    };

    // Must come after the dataset is created, since FormCreate finds datasets among the form's
    // children.
    FormCreate();
}

TfrmCustomRel::~TfrmCustomRel()
{
    // A failed open leaves no wait cursor behind the freed report.
    cursorPadrao();
}

void TfrmCustomRel::FormCreate()
{
    DMConexao = dmConexao;
    // Without the global module, a child of the application object with this name is used. If that
    // is missing too, the datasets get no connection here.
    if (!DMConexao && qApp) DMConexao = qApp->findChild<TdmConexao*>(QStringLiteral("DMConexao"));
    if (!DMConexao) return;
    for (TClientDataSet* ds : findChildren<TClientDataSet*>())
        if (nomeDe(*ds) != QLatin1String("sqlImagens")) ds->SetConnection(&DMConexao->SQLConexao);
}

// ---------------------------------------------------------------- cursor

void TfrmCustomRel::cdsPrincipalBeforeOpen(TClientDataSet& DataSet)
{
    Q_UNUSED(DataSet);
    // Qt stacks override cursors, so a second open before the first is settled must not push
    // another one: cursorPadrao pops just one.
    if (m_cursorEspera) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursorEspera = true;
}

void TfrmCustomRel::cdsPrincipalAfterOpen(TClientDataSet& DataSet)
{
    Q_UNUSED(DataSet);
    cursorPadrao();
}

void TfrmCustomRel::cdsPrincipalReconcileError(TClientDataSet& DataSet, const DbError& Erro, TUpdateKind Tipo,
                                               const TDeltaRecord& Delta)
{
    Q_UNUSED(DataSet);
    Q_UNUSED(Erro);
    Q_UNUSED(Tipo);
    Q_UNUSED(Delta);
    // A reconcile error also ends the wait, whatever the error or the kind of update.
    cursorPadrao();
}

void TfrmCustomRel::FormClose() { cursorPadrao(); }

void TfrmCustomRel::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TfrmCustomRel::cursorPadrao()
{
    // Makes the call harmless when no wait cursor of this form is up, so close, destructor and
    // dataset events may each call it. Without the test it could pop a cursor set by other code.
    if (!m_cursorEspera) return;
    m_cursorEspera = false;
    QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- printing

void TfrmCustomRel::qrpPrincipalBeforePrint()
{
    qrbndFiltro->Height = 0;
    qrbndFiltro->Visible = false;
    // The title must be set before this runs, because the caption is copied from it once.
    qrpPrincipal.Caption = qrlTituloRel->Text;
    PreencheCabecalho(QRDBImage1, QRDBText1, QRDBText2);
}

TBrasaoSessao BrasaoSessao()
{
    TBrasaoSessao b;
    TClientDataSet* ds = dmGeral ? dmGeral->sdsBrasao : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty()) return b;
    // Moves the shared dataset to its first row and leaves it there.
    ds->First();
    auto valor = [ds](const QString& campo) {
        // A missing field gives an invalid QVariant, which reads as an empty text and as null, so
        // the fields need no further test.
        const TField* f = ds->FindField(campo);
        return f ? f->Value() : QVariant();
    };
    b.Municipio = valor(QStringLiteral("NOME")).toString();
    b.Dizer = valor(QStringLiteral("DIZER")).toString();
    const QVariant figura = valor(QStringLiteral("FIGURA"));
    // Bytes that Qt cannot decode as a picture give a null QImage.
    if (!figura.isNull()) b.Figura = QImage::fromData(figura.toByteArray());
    return b;
}

void TfrmCustomRel::PreencheCabecalho(TReportItem* brasao, TReportItem* nome, TReportItem* dizer)
{
    TBrasaoSessao b = BrasaoSessao();
    // The local copy is not const so that the picture can be moved out of it; b.Figura is not to
    // be read after this line.
    if (brasao) brasao->Picture = std::move(b.Figura);
    if (nome) nome->Text = b.Municipio;
    if (dizer) dizer->Text = b.Dizer;
}
