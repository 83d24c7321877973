/*
 * Builds and previews a report of inconsistent records for one month and one kind of send. The
 * constructor lays out the bands and sets a query with three parameters; Emite fills these from
 * its arguments, opens the data and, if rows come back, sets the filter text, prepares the bands
 * and calls the preview. Operacao turns a send-kind text into the value that Emite takes as its
 * operation.
 */
#include "ufrmrelHorusInconsist.h"

#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"

REGISTRA_CLASSE(TfrmRelHorusInconsist);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
// Pixels at 96 per inch to millimetres: 24 pixels give 24 * 25.4 / 96 = 6.35.
constexpr qreal px(qreal pixels) { return pixels * 25.4 / 96.0; }

} // namespace

TfrmRelHorusInconsist::TfrmRelHorusInconsist(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRelHorusInconsist"));
    qrlTituloRel->Text = S("Relatório de Inconsistências - Hórus");
    const qreal largura = qrpPrincipal.Page.contentWidth();
    TReportBand& c = *ColumnHeaderBand1;
    c.Height = 6;
    // Header and detail use the same left edges and widths, so a column moved here has to be moved
    // in DetailBand1 too.
    c.AddLabel(0, 0.5, 50, 4, S("Operação")).size(8).center();
    c.AddLabel(52, 0.5, 22, 4, S("Código")).size(8).center();
    c.AddLabel(76, 0.5, largura - 76, 4, S("Inconsistência")).size(8);
    c.AddHLine(5.5);
    TReportBand& d = *DetailBand1;
    d.Height = 5;
    d.AddField(0, 0.5, 50, 4, QStringLiteral("OUT_TIPO_ENVIO")).memo().size(8);
    d.AddField(52, 0.5, 22, 4, QStringLiteral("OUT_CODIGO")).center().size(8);
    d.AddField(76, 0.5, largura - 76, 4, QStringLiteral("OUT_MSG")).memo().size(8);
    SummaryBand1->Height = 7;
    SummaryBand1->AddLabel(largura - 80, 1, 38, 5, QStringLiteral("Total de Registros:")).bold().right();
    QRExprTotal->Y = 1;
    QRExprTotal->X = largura - 40;
    cdsPrincipal->CommandText = QStringLiteral(
        "select P.out_tipo_envio, P.out_codigo, P.out_msg from pr_horus_inconsistencias(:in_mes, :in_ano, :in_operacao) p");
}

QVariant TfrmRelHorusInconsist::Operacao(const QString& tipoEnvio)
{
    if (tipoEnvio == QLatin1String("Todos")) return QStringLiteral("T");
    if (tipoEnvio == QLatin1String("Entrada de Medicamentos")) return QStringLiteral("E");
    // Accented texts are compared through S(), as QLatin1String would read each UTF-8 byte as a
    // character of its own and never match.
    if (tipoEnvio == S("Saída - Dispensação para Paciente")) return QStringLiteral("D");
    if (tipoEnvio == S("Saída - Diversas")) return QStringLiteral("S");
    return QVariant();
}

void TfrmRelHorusInconsist::PreparaImpressao()
{
    // The base's preparation runs first, so the height and visibility set below have the last
    // word.
    qrpPrincipalBeforePrint();
    qrbndFiltro->Height = px(24);
    qrbndFiltro->Visible = true;
}

bool TfrmRelHorusInconsist::Emite(const QString& competencia, const QVariant& operacao)
{
    cdsPrincipal->Close();
    // The positions are fixed: "03/2024" gives month 3 and year 2024, and a part that is not a
    // number gives 0.
    cdsPrincipal->SetParam(QStringLiteral("in_mes"), competencia.left(2).toInt());
    cdsPrincipal->SetParam(QStringLiteral("in_ano"), competencia.mid(3, 4).toInt());
    cdsPrincipal->SetParam(QStringLiteral("in_operacao"), operacao);
    cdsPrincipal->Open();
    bool emitido = false;
    if (cdsPrincipal->IsEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não existem registros para a Competência Selecionada"));
    } else {
        qrlblFiltro_Nome->Text = QStringLiteral(" Competência: ") + competencia;
        qrlblFiltro_Ordem->Text.clear();
        PreparaImpressao();
        TFuncaoConfig::VisualizaRelatorio(qrpPrincipal, cdsPrincipal);
        emitido = true;
    }
    cdsPrincipal->Close();
    return emitido;
}
