#include "U_rel_usuario.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "fCustomRel.h"

#include <QImage>

REGISTRA_CLASSE(Tfrm_rel_usuario);

Tfrm_rel_usuario::Tfrm_rel_usuario(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_rel_usuario"));
    setVisible(false);   // never shown, not even with a window that owns it
    TReport& r = qrpRelatorio;
    r.Page.Orientation = TPageOrientation::Portrait;
    r.Page.setMargins(10);
    const qreal largura = r.Page.contentWidth();   // 190 mm

    PageHeaderBand1 = &r.PageHeader(26).named(QStringLiteral("PageHeaderBand1"));
    qriBrasao = &PageHeaderBand1->AddPicture(0, 0, 18, 18, QImage()).named(QStringLiteral("qriBrasao"));
    qrlPrefeitura = &PageHeaderBand1->AddLabel(20, 0, 125, 6, QString()).named(QStringLiteral("qrlPrefeitura")).bold().size(12);
    qrlDizer = &PageHeaderBand1->AddLabel(20, 7, 125, 5, QString()).named(QStringLiteral("qrlDizer"));
    qrlData = &PageHeaderBand1->AddLabel(largura - 40, 0, 40, 5, QStringLiteral("Data: [DATE]")).named(QStringLiteral("qrlData")).right();
    qrlPagina = &PageHeaderBand1->AddLabel(largura - 40, 7, 40, 5, QStringLiteral("Página: [PAGE]"))
                     .named(QStringLiteral("qrlPagina")).right();
    qrlTitulo = &PageHeaderBand1->AddLabel(0, 19, largura, 6, QStringLiteral("Cadastro de Usuários"))
                     .named(QStringLiteral("qrlTitulo")).center().bold().size(11);
    TfrmCustomRel::PreencheCabecalho(qriBrasao, qrlPrefeitura, qrlDizer);

    // Each title stands over its field.
    ColumnHeaderBand1 = &r.ColumnHeader(6).named(QStringLiteral("ColumnHeaderBand1")).bold();
    ColumnHeaderBand1->AddLabel(0, 0, 15, 5, QStringLiteral("Código")).right();
    ColumnHeaderBand1->AddLabel(18, 0, 80, 5, QStringLiteral("Nome"));
    ColumnHeaderBand1->AddLabel(100, 0, 25, 5, QStringLiteral("CPF"));
    ColumnHeaderBand1->AddLabel(127, 0, 40, 5, QStringLiteral("Login"));
    ColumnHeaderBand1->AddLabel(169, 0, largura - 169, 5, QStringLiteral("RG"));
    ColumnHeaderBand1->AddHLine(5.5);

    DetailBand1 = &r.Detail(5).named(QStringLiteral("DetailBand1"));
    DetailBand1->AddField(0, 0, 15, 5, QStringLiteral("CODIGO")).right();
    DetailBand1->AddField(18, 0, 80, 5, QStringLiteral("NOME"));
    DetailBand1->AddField(127, 0, 40, 5, QStringLiteral("USERNAME"));
    DetailBand1->AddField(100, 0, 25, 5, QStringLiteral("CPF"));
    DetailBand1->AddField(169, 0, largura - 169, 5, QStringLiteral("RG"));

    SummaryBand1 = &r.Summary(7).named(QStringLiteral("SummaryBand1"));
    SummaryBand1->AddHLine(0.5);
    SummaryBand1->AddLabel(0, 1.5, 30, 5, QStringLiteral("Total de Usuários:")).bold();
    SummaryBand1->AddCount(31, 1.5, 20, 5).bold();

    sds1 = new TClientDataSet(this, QStringLiteral("sds1"));
    if (dmConexao) sds1->SetConnection(&dmConexao->SQLConexao);
}

// The line of a user fills its page, so the next one starts a new page and
// the total still fits under the last one. (A band that forces a new page
// would lose its own line to the page header printed for the new page.)
void Tfrm_rel_usuario::UmUsuarioPorPagina()
{
    DetailBand1->Height = qrpRelatorio.Page.contentHeight() - PageHeaderBand1->Height - ColumnHeaderBand1->Height
        - SummaryBand1->Height;
}
