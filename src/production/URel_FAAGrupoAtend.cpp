/*
 * Draws a one-page attendance form entirely inside the column header band, with the detail band
 * switched off so that rows do not print as lines. Patient and unit data come from fields of the
 * dataset's current row, while the twelve CBO and procedure slots are plain labels written by
 * PreencheCampos. That method must run after cdsPrincipal is loaded and before printing, and it
 * leaves the dataset on its first row for those fields.
 */
#include "URel_FAAGrupoAtend.h"

#include "ClassRegistry.h"

REGISTRA_CLASSE(TfrmRel_FAAGrupoAtend);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Empty boxes, six for a CBO and ten for a procedure, printed in slots that have no row so they
// can be filled in by hand.
const QString kCaixaCBO = S("|_|_|_|_|_|_|");
const QString kCaixaProced = S("|_|_|_|_|_|_|_|_|_|_|");

} // namespace

TfrmRel_FAAGrupoAtend::TfrmRel_FAAGrupoAtend(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(S("frmRel_FAAGrupoAtend"));
    setWindowTitle(S("frmRel_FAAGrupoAtend"));
    const qreal w = qrpPrincipal.Page.contentWidth();
    PageHeaderBand1->Visible = false;
    DetailBand1->Visible = false;
    SummaryBand1->Visible = false;
    TReportBand& t = *ColumnHeaderBand1;
    t.Height = 270;
    t.AddLabel(0, 0, 40, 5, S("SIA/SUS-RS")).bold();
    t.AddLabel(42, 0, w - 42, 5, S("FICHA DE ATENDIMENTO AMBULATORIAL")).bold().center().size(11);
    t.AddLabel(0, 5, 60, 4, S("SISTEMA DE INFORMAÇÕES")).size(7);
    t.AddLabel(0, 9, 60, 4, S("AMBULATORIAIS DO")).size(7);
    t.AddLabel(0, 13, 60, 4, S("SISTEMA ÚNICO DE SAÚDE")).size(7);
    qreal y = 19;
    // Draws a framed, titled block, moves y to the next one and returns where the content starts.
    // From y = 19 with height 16, the frame ends at 35, content starts at 24 and y becomes 36.
    const auto bloco = [&t, w](qreal& y, const char* titulo, qreal altura) {
        t.AddRect(0, y, w, altura);
        t.AddLabel(1, y + 0.5, w - 2, 4, S(titulo)).bold().size(7);
        const qreal topo = y + 5;
        y += altura + 1;
        return topo;
    };
    qreal b = bloco(y, "1. UNIDADE PRESTADORA DE ATENDIMENTO", 16);
    t.AddLabel(1, b, 14, 5, S("NOME:"));
    t.AddField(15, b, 120, 5, S("NFAN"));
    t.AddLabel(1, b + 5, 22, 5, S("MUNICÍPIO:"));
    qrlMunicipioUnid = &t.AddLabel(23, b + 5, 70, 5, QString()).named(S("qrlMunicipioUnid"));
    t.AddLabel(95, b + 5, 8, 5, S("UF:"));
    qrlUFUnid = &t.AddLabel(103, b + 5, 12, 5, QString()).named(S("qrlUFUnid"));
    t.AddLabel(120, b + 5, 14, 5, S("CNES:"));
    t.AddField(134, b + 5, w - 134, 5, S("CODCNES"));
    b = bloco(y, "2. IDENTIFICAÇÃO DO PACIENTE", 22);
    t.AddLabel(1, b, 14, 5, S("NOME:"));
    t.AddField(15, b, w - 16, 5, S("NOMEGRUP"));
    t.AddLabel(1, b + 5, 22, 5, S("ENDEREÇO:"));
    t.AddField(23, b + 5, w - 24, 5, S("NOME_RUAS"));
    t.AddLabel(1, b + 10, 16, 5, S("BAIRRO:"));
    t.AddField(17, b + 10, 70, 5, S("NOME_BAIRROS"));
    t.AddLabel(90, b + 10, 22, 5, S("MUNICÍPIO:"));
    t.AddField(112, b + 10, 55, 5, S("NOME_CIDADES"));
    t.AddLabel(168, b + 10, 8, 5, S("UF:"));
    b = bloco(y, "3. DATA DO ATENDIMENTO", 11);
    t.AddField(1, b, 40, 5, S("DATA"));
    // Here b - 5 is the top of the block, which puts a second title beside the first one in the
    // same frame.
    t.AddLabel(w / 2, b - 5, w / 2 - 1, 4, S("4. HORA DO ATENDIMENTO")).bold().size(7);
    t.AddField(w / 2, b, 30, 5, S("HORA"));
    b = bloco(y, "5. CBO", 34);
    for (int i = 0; i < 12; ++i) {
        // Four columns by three rows, using integer division: i = 6 gives column 2 and row 1, so
        // the slot numbered 7 stands at 1 + 2 * (w / 4) and b + 9.
        const qreal x = 1 + (i % 4) * (w / 4), yy = b + (i / 4) * 9;
        t.AddLabel(x, yy, 6, 5, QString::number(i + 1) + S("."));
        CBO[i] = &t.AddLabel(x + 6, yy, w / 4 - 8, 5, kCaixaCBO).named(S("CBO") + QString::number(i + 1));
    }
    b = bloco(y, "6. CÓDIGO TABELA DE PROCEDIMENTO SIA/SUS", 34);
    for (int i = 0; i < 12; ++i) {
        const qreal x = 1 + (i % 4) * (w / 4), yy = b + (i / 4) * 9;
        t.AddLabel(x, yy, 6, 5, QString::number(i + 1) + S("."));
        PROCED[i] = &t.AddLabel(x + 6, yy, w / 4 - 8, 5, kCaixaProced).named(S("PROCED") + QString::number(i + 1));
    }
    b = bloco(y, "7. MOTIVO DO ATENDIMENTO", 22);
    qrmMotivo = &t.AddMemo(1, b, w - 2, 16, QString()).named(S("qrmMotivo"));
    b = bloco(y, "8. TRATAMENTO / DESCRIÇÃO DOS PROCEDIMENTOS", 30);
    qrmTratamento = &t.AddMemo(1, b, w - 2, 24, QString()).named(S("qrmTratamento"));
    b = bloco(y, "9. ASSIN. E CARIMBO DO PROFISSIONAL", 14);
    t.AddLabel(w / 2, b - 5, w / 2 - 1, 4, S("10. DIAGNÓSTICO/CID")).bold().size(7);
    b = bloco(y, "11. ASSINATURA DO PACIENTE OU RESPONSÁVEL", 14);
    t.AddLabel(w / 2, b - 5, 40, 4, S("12.POLEGAR DIREITO")).bold().size(7);
    t.AddLabel(w * 3 / 4, b - 5, w / 4 - 1, 4, S("13. NÚMERO DO ATENDIMENTO")).bold().size(7);
    // The blocks end at 224, inside the band height of 270; enlarging one pushes down all those
    // after it.
    qrlNumeroAtend = &t.AddLabel(w * 3 / 4, b, w / 4 - 1, 5, QString()).named(S("qrlNumeroAtend"));
}

void TfrmRel_FAAGrupoAtend::PreencheCampos()
{
    // Every slot is reset first, otherwise a sheet with 3 rows printed after one with 12 would
    // keep nine old codes.
    for (int i = 0; i < 12; ++i) {
        CBO[i]->Text = kCaixaCBO;
        PROCED[i]->Text = kCaixaProced;
    }
    int n = 0;
    // Stops at the end of the data or after twelve rows; further rows are not printed. With no
    // rows, all boxes stay blank.
    for (cdsPrincipal->First(); !cdsPrincipal->Eof() && n < 12; cdsPrincipal->Next(), ++n) {
        CBO[n]->Text = cdsPrincipal->FieldByName(S("CBO_COD"))->AsString().trimmed();
        PROCED[n]->Text = cdsPrincipal->FieldByName(S("PROCED_COD"))->AsString().trimmed();
    }
    // The loop leaves the cursor past the rows it read, so it goes back for the header fields.
    cdsPrincipal->First();
}
