/*
 * Lays out four printed lists: opened vaccines, the vaccine calendar, the campaigns and the
 * vaccination record of patients. Each constructor declares the columns of cdsPrincipal, creates
 * it empty and places titles and fields that refer to those columns by name. No query runs here,
 * so the rows and the dates of the period have to be supplied before printing. A group breaks when
 * its code changes, so rows must arrive sorted by the group columns, or one vaccine would print as
 * several groups.
 */
#include "U_rel_listas.h"

#include "ClassRegistry.h"
#include "Db.h"

REGISTRA_CLASSE(Tfrm_rel_aberta);
REGISTRA_CLASSE(Tfrm_rel_calendario);
REGISTRA_CLASSE(Tfrm_rel_campanha);
REGISTRA_CLASSE(Tfrm_rel_vacinacao);

namespace {

// Text columns get a width of 100, and the other types take none. The dataset is created after the
// last field, since its structure has to be complete by then.
void campos(TClientDataSet* ds, std::initializer_list<std::pair<const char*, DbType>> lista)
{
    for (const auto& [nome, tipo] : lista) {
        if (tipo == DbType::Varchar) ds->AddField(QString::fromLatin1(nome), tipo, 100);
        else ds->AddField(QString::fromLatin1(nome), tipo);
    }
    ds->CreateDataSet();
}

void titulos(TReportBand* b, qreal y, std::initializer_list<std::pair<qreal, const char*>> lista)
{
    // The titles hold accents, as in "Laboratório Produtor", and are read as UTF-8; the plain
    // column names in campos can be read as Latin-1. Each label is 60 wide whatever the distance
    // to the next one, so a title has to be short enough for its column: "Código" at 0 must end
    // before "Campanha" at 20.
    for (const auto& [x, texto] : lista) b->AddLabel(x, y, 60, 5, QString::fromUtf8(texto)).Font.Bold = true;
}

// The vaccine breaks by its code: two vaccines of one name are two groups.
TReportGroup* grupoVacina(TReport& r, const char* rotuloTotal)
{
    TReportGroup* g = &r.AddGroup(QStringLiteral("CODVAC"));
    TReportBand& h = g->Header(7);
    h.Font.Bold = true;
    h.AddLabel(0, 1, 16, 5, QStringLiteral("Vacina:"));
    h.AddField(18, 1, 120, 5, QStringLiteral("NOMEABR"));
    TReportBand& f = g->Footer(7);
    // The caller words the total because a row means something different in each list: an opening
    // in one, a dose of the calendar in the other.
    f.AddLabel(100, 1, 40, 5, QString::fromUtf8(rotuloTotal));
    f.AddCount(140, 1, 40, 5).right();
    return g;
}

} // namespace

Tfrm_rel_aberta::Tfrm_rel_aberta(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frm_rel_aberta"));
    qrlTituloRel->Text = QStringLiteral("Relação de Vacinas Abertas");
    // The inherited total is hidden because the footer of each vaccine carries its own count.
    QRExprTotal->Visible = false;
    campos(cdsPrincipal, {{"CODVAC", DbType::Integer}, {"NOMEABR", DbType::Varchar}, {"LABO", DbType::Varchar},
                          {"LOTE", DbType::Varchar}, {"DATA", DbType::Date}, {"HORA", DbType::Varchar}});
    // Room for two lines: the period at 0 and the titles at 6, which are 5 high and end at 11.
    ColumnHeaderBand1->Height = 12;
    ColumnHeaderBand1->AddLabel(0, 0, 8, 5, QStringLiteral("De"));
    // Placed empty and kept in a member, so that the start of the period can be filled in later.
    data_inicial = &ColumnHeaderBand1->AddLabel(10, 0, 22, 5, QString());
    ColumnHeaderBand1->AddLabel(34, 0, 8, 5, QStringLiteral("até"));
    data_final = &ColumnHeaderBand1->AddLabel(44, 0, 22, 5, QString());
    titulos(ColumnHeaderBand1, 6, {{0, "Laboratório Produtor"}, {80, "Lote"}, {120, "Data de Abertura"}, {160, "Hora de Abertura"}});
    QRGroup1 = grupoVacina(qrpPrincipal, "Total Aberto:");
    DetailBand1->Height = 5;
    DetailBand1->AddField(0, 0, 78, 5, QStringLiteral("LABO"));
    DetailBand1->AddField(80, 0, 38, 5, QStringLiteral("LOTE"));
    DetailBand1->AddField(120, 0, 38, 5, QStringLiteral("DATA"));
    DetailBand1->AddField(160, 0, 36, 5, QStringLiteral("HORA"));
}

Tfrm_rel_calendario::Tfrm_rel_calendario(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frm_rel_calendario"));
    qrlTituloRel->Text = QStringLiteral("Calendário de Vacinas");
    QRExprTotal->Visible = false;
    campos(cdsPrincipal, {{"CODVAC", DbType::Integer}, {"NOMEABR", DbType::Varchar}, {"DOSE", DbType::Varchar},
                          {"IDADE", DbType::Integer}});
    ColumnHeaderBand1->Height = 6;
    // There is no period line in this list, so the titles start at 0 and a height of 6 is enough.
    titulos(ColumnHeaderBand1, 0, {{0, "Dose"}, {100, "Idade (Meses)"}});
    QRGroup1 = grupoVacina(qrpPrincipal, "Total de Doses:");
    DetailBand1->Height = 5;
    DetailBand1->AddField(0, 0, 98, 5, QStringLiteral("DOSE"));
    DetailBand1->AddField(100, 0, 40, 5, QStringLiteral("IDADE"));
}

// A plain list without groups; its totals are in the summary band at the end.
Tfrm_rel_campanha::Tfrm_rel_campanha(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frm_rel_campanha"));
    qrlTituloRel->Text = QStringLiteral("Relatório de Campanhas de Vacinação");
    QRExprTotal->Visible = false;
    campos(cdsPrincipal, {{"COD", DbType::Integer}, {"NOME", DbType::Varchar}, {"NOMEABR", DbType::Varchar},
                          {"DATA", DbType::Date}, {"QTD", DbType::Integer}});
    ColumnHeaderBand1->Height = 12;
    ColumnHeaderBand1->AddLabel(0, 0, 8, 5, QStringLiteral("De"));
    data_inicial = &ColumnHeaderBand1->AddLabel(10, 0, 22, 5, QString());
    ColumnHeaderBand1->AddLabel(34, 0, 8, 5, QStringLiteral("até"));
    data_final = &ColumnHeaderBand1->AddLabel(44, 0, 22, 5, QString());
    titulos(ColumnHeaderBand1, 6, {{0, "Código"}, {20, "Campanha"}, {100, "Vacina"}, {140, "Data"}, {166, "Quantidade"}});
    DetailBand1->Height = 5;
    DetailBand1->AddField(0, 0, 18, 5, QStringLiteral("COD"));
    DetailBand1->AddField(20, 0, 78, 5, QStringLiteral("NOME"));
    DetailBand1->AddField(100, 0, 38, 5, QStringLiteral("NOMEABR"));
    DetailBand1->AddField(140, 0, 24, 5, QStringLiteral("DATA"));
    // Right-aligned up to 166 + 30 = 196, the same edge as the totals below at 150 + 46, so that
    // the figures line up.
    DetailBand1->AddField(166, 0, 30, 5, QStringLiteral("QTD")).right().Format = TReportFormat::Thousands(0);
    SummaryBand1->Height = 12;
    SummaryBand1->AddLabel(100, 0, 40, 5, QStringLiteral("Total de Campanha:"));
    // Counts rows, while the sum below adds their quantities: campaigns of 500 and 1500 give 2
    // campaigns and 2000 vaccines.
    SummaryBand1->AddCount(150, 0, 46, 5).right();
    SummaryBand1->AddLabel(100, 6, 40, 5, QStringLiteral("Total de Vacinas:"));
    SummaryBand1->AddSum(150, 6, 46, 5, QStringLiteral("QTD")).right().Format = TReportFormat::Thousands(0);
}

Tfrm_rel_vacinacao::Tfrm_rel_vacinacao(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frm_rel_vacinacao"));
    qrlTituloRel->Text = QStringLiteral("Ficha de Vacinação");
    QRExprTotal->Visible = false;
    // DATA is text here, unlike in the other lists, because it holds either a date or the word
    // ATRASADA.
    campos(cdsPrincipal, {{"CODPAC", DbType::Integer}, {"NOME_PACIENTES", DbType::Varchar}, {"CODVAC", DbType::Integer},
                          {"NOMEABR", DbType::Varchar}, {"DOSE", DbType::Varchar}, {"DATA", DbType::Varchar},
                          {"LOTE", DbType::Varchar}});
    ColumnHeaderBand1->Height = 6;
    titulos(ColumnHeaderBand1, 0, {{20, "Dose"}, {100, "Data"}, {140, "Lote"}});
    // The patient and the vaccine break by their codes: two of one name are two groups.
    QRGroup1 = &qrpPrincipal.AddGroup(QStringLiteral("CODPAC"));
    TReportBand& h = QRGroup1->Header(7);
    h.Font.Bold = true;
    h.AddLabel(0, 1, 20, 5, QStringLiteral("Paciente:"));
    h.AddField(22, 1, 150, 5, QStringLiteral("NOME_PACIENTES"));
    // A footer of height 0 takes no room: this list prints no totals per patient or per vaccine.
    QRGroup1->Footer(0);
    // Added after the patient's group and so nested inside it: the vaccines break within each
    // patient.
    QRGroup2 = &qrpPrincipal.AddGroup(QStringLiteral("CODVAC"));
    QRGroup2->Header(6).AddField(4, 0, 120, 5, QStringLiteral("NOMEABR")).Font.Bold = true;
    QRGroup2->Footer(0);
    DetailBand1->Height = 5;
    DetailBand1->AddField(20, 0, 78, 5, QStringLiteral("DOSE"));
    // A late dose prints in red.
    const auto atrasada = [](const TReportRow& r) { return r.str(QStringLiteral("DATA")) == QLatin1String("ATRASADA"); };
    // Two fields share this place under opposite conditions, so one of them prints on each row:
    // "ATRASADA" in red, a date such as 10/05/2020 in the normal colour.
    TReportItem& vermelha = DetailBand1->AddField(100, 0, 38, 5, QStringLiteral("DATA"));
    vermelha.Font.Color = QColor(Qt::red);
    vermelha.PrintIf = atrasada;
    // The test is captured by value because the report calls it after this constructor has ended.
    DetailBand1->AddField(100, 0, 38, 5, QStringLiteral("DATA")).PrintIf = [atrasada](const TReportRow& r) { return !atrasada(r); };
    DetailBand1->AddField(140, 0, 56, 5, QStringLiteral("LOTE"));
}
