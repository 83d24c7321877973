/*
 * Lays out the printed list of booked consultations, with one group per value of DATA: the
 * constructor sets up the bands and the fields they read by name, and Dia puts the day in the
 * title. Call Dia before the report is printed, or the title keeps its plain text.
 */
#include "URel_Agenda_Paciente.h"

#include "DataSet.h"
#include "ReportEngine.h"

#include <QTime>

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

Tfrm_Rel_Agenda_Paciente::Tfrm_Rel_Agenda_Paciente(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(S("frm_Rel_Agenda_Paciente"));
    qrlTituloRel->Text = S("Consultas Agendadas");
    qrsData->Text = S("Data: [DATE]");
    expPagina->Text = S("Página: [PAGE]");
    ColumnHeaderBand1->Height = 0;
    QRExprTotal->Visible = false;
    TReportGroup& g = qrpPrincipal.AddGroup(S("DATA"));
    TReportBand& h = g.Header(18);
    h.Font.Bold = true;
    h.AddField(0, 1, 120, 4.5, S("NFAN")).prefix(S("Unidade: "));
    h.AddField(0, 6, 120, 4.5, S("ESP")).prefix(S("Especial.: "));
    h.AddField(0, 11, 120, 4.5, S("MED")).prefix(S("Médico(a): "));
    h.AddLabel(0, 16, 18, 4.5, S("Código")).right();
    h.AddLabel(20, 16, 90, 4.5, S("Paciente"));
    h.AddLabel(112, 16, 28, 4.5, S("Data da Consulta"));
    h.AddLabel(142, 16, 24, 4.5, S("Hora Consulta"));
    h.AddLabel(168, 16, 22, 4.5, S("Confirmado"));
    DetailBand1->Height = 5.5;
    DetailBand1->AddField(0, 0.5, 18, 4.5, S("COD")).right();
    DetailBand1->AddField(20, 0.5, 90, 4.5, S("PAC"));
    DetailBand1->AddField(112, 0.5, 28, 4.5, S("DATA")).format(TReportFormat::Date());
    // HORA is formatted here so that the seconds are dropped: 08:30:00 prints as 08:30. A null or
    // invalid time gives an empty text.
    DetailBand1->AddCalc(142, 0.5, 24, 4.5, [](const TReportRow& r) {
        return r.value(S("HORA")).toTime().toString(S("hh:mm"));
    });
    DetailBand1->AddField(168, 0.5, 22, 4.5, S("STATUS"));
    TReportBand& f = g.Footer(7);
    f.Font.Bold = true;
    f.AddCount(0, 1, 80, 4.5).prefix(S("Total de Pacientes: "));
}

// The title is built anew from the fixed text, so a second call replaces the former day.
void Tfrm_Rel_Agenda_Paciente::Dia(const QString& dia) { qrlTituloRel->Text = S("Consultas Agendadas em ") + dia; }
