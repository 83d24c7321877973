// The band report engine: declare a TReport (ReportModel.h), feed it a row
// source (ReportSource.h), render it once into a TReportDocument
// (ReportDocument.h); then preview, print or export the document
// (ReportPreview.h, ReportExport.h).
//
//   TReport r;                                   // A4 portrait, 10 mm margins, Arial 8
//   r.Caption = "Cadastro de Usuários";
//   TReportBand& ph = r.PageHeader(20);
//   ph.AddPicture(0, 0, 18, 18, brasao);
//   ph.AddLabel(20, 0, 110, 6, nomePrefeitura).bold().size(11);
//   ph.AddLabel(130, 0, 60, 5, "Página [PAGE] de [PAGES]").right();
//   r.ColumnHeader(5).bold().AddLabel(0, 0, 20, 5, "Código").right();
//   TReportGroup& g = r.AddGroup("UNIDADE");
//   g.Header(6).AddField(0, 0, 100, 5, "NOME_UNIDADE").prefix("Unidade: ");
//   g.Footer(6).AddSum(150, 0, 40, 5, "VALOR").format(TReportFormat::Money()).right();
//   TReportBand& d = r.Detail(5);
//   d.Zebra = TZebra::OddLines;
//   d.AddField(0, 0, 20, 5, "CODIGO").right();
//   d.AddField(22, 0, 100, 5, "OBS").memo();       // wraps; the band grows
//   r.Summary(6).AddCount(0, 0, 60, 5).prefix("Total de Usuários: ");
//   TDbReportSource rows(db, sql, params);       // read once, row by row
//   TReportOutput::Preview(r.Render(rows));
#pragma once

#include "ReportDocument.h"
#include "ReportModel.h"
#include "ReportSource.h"
