// The dispensing's printouts: the one- and two-copy receipts, the receipt
// printer's text receipt, the generator's document and the authentication
// line.
#include "UDistribMedic.h"

#include "Abort.h"
#include "DataSet.h"
#include "ReportDocument.h"
#include "ReportGenerator.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "UComprovanteEstoque.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UDistrMedCompr.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "uQrDistrMedic2vias.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include <stdexcept>

namespace {

// Turns the dispensing on screen into paper by three routes: receipts, a document of the report
// generator, and an authentication line. A receipt request first goes through a save or a check
// that nothing is pending, and is then offered to the receipt printer. If no printer kind is kept,
// it falls through to the page receipts. The printer settings live in the window's fields and are
// refreshed from the configuration before a text receipt or an authentication. Texts come partly
// from the stored rows and partly from the widgets, so the save has to come before the printing.
const QString SemDados = QStringLiteral("Sem dados para emitir.");

QString texto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
QString dataTexto(const QVariant& v) { return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy")); }
QString horaTexto(const QVariant& v) { return v.isNull() ? QString() : v.toTime().toString(QStringLiteral("hh:mm:ss")); }

// The dispensing as stored, for the text receipt.
TComprovanteEstoque::TDistribuicao leDistribuicao(DbConnection& db, qint64 codigo)
{
    // The code is filled in before the query, so a code with no DISTRIB row still yields a record,
    // with the header texts empty. The left joins keep the header when its patient or user row is
    // missing; the null name then becomes an empty string.
    TComprovanteEstoque::TDistribuicao d;
    d.Codigo = QString::number(codigo);
    const auto cab = db.select(QStringLiteral("select d.CODPA, p.NOME_PACIENTES, d.DATA, d.HORA, u.NOME from DISTRIB d "
                                              "left join PACIENTES p on p.CODI_PACIENTES = d.CODPA "
                                              "left join USUARIOS u on u.CODIGO = d.USU where d.COD = ?"),
                               {codigo});
    if (!cab.isEmpty()) {
        d.CodigoPaciente = texto(cab[0][0]);
        d.NomePaciente = texto(cab[0][1]);
        d.Data = dataTexto(cab[0][2]);
        d.Hora = horaTexto(cab[0][3]);
        d.Usuario = texto(cab[0][4]);
    }
    // Sorted by medicine, expiry date and lot, whatever order the items were typed in. An item
    // whose medicine is not in MEDIC still gets its line, with an empty name.
    for (const auto& r : db.select(QStringLiteral("select m.NOMEABR, i.VALID, i.LOTE, i.QTD from DISTRIB2 i "
                                                  "left join MEDIC m on m.COD = i.CODMED where i.CODDISTR = ? "
                                                  "order by m.NOMEABR, i.VALID, i.LOTE"),
                                   {codigo}))
        d.Itens << TComprovanteEstoque::TLinha{texto(r[0]), dataTexto(r[1]), texto(r[2]), texto(r[3])};
    return d;
}

QString municipio() { return dmConexao ? dmConexao->PrefeituraNome : QString(); }

// Printer units of the drawing: dots of a 300 dpi printer.
constexpr qreal PontosPorMm = 300.0 / 25.4;

} // namespace

// ---------------------------------------------------------------- receipts

bool TfrmDistribMedic::gravaParaImprimir(bool& salvou)
{
    // Set before the try so that an aborted save leaves it false. The return value says whether
    // printing may go on, while salvou says whether this call saved something: a document already
    // stored and untouched gives true with salvou false.
    salvou = false;
    try {
        salvou = SalvaPendencias(false);
    } catch (const EAbort&) {
        return false;
    }
    if (salvou) return true;
    // Nothing pending on a saved dispensing: it prints as it stands.
    if (cdsDistrMedic->IsEmpty() || cdsDistrMedic->State() != TDataSetState::dsBrowse) return false;
    // Header, items and FAA link must all be unchanged, because the text receipt can be read back
    // from the database and a pending change in any of them would make paper and screen differ.
    return cdsDistrMedic->ChangeCount() == 0 && cdsItens->ChangeCount() == 0 && cdsFaaDistrib->ChangeCount() == 0;
}

// The vias argument matters just for the page receipts: 2 previews the two-copy report, any other
// value takes the one-copy report. On the receipt printer the number of copies comes from
// ViasImpressora, whichever button was clicked.
void TfrmDistribMedic::imprimeRecibo(int vias)
{
    if (!cdsDistrMedic->Active()) return;
    // 1. The document shown is saved first, unless the save button runs the print.
    const QString codigo = cdsDistrMedic->IsEmpty() ? QString() : cdsDistrMedic->FieldByName(QStringLiteral("COD"))->AsString();
    // State and code are taken before the save because the save can change both: it ends the
    // insert and may leave the list on another record. They are compared with the dataset again
    // afterwards.
    const bool novo = cdsDistrMedic->State() == TDataSetState::dsInsert;
    // Starts as true while the save button runs, since that save has already been handled there.
    // This also keeps the branch below from opening a new dispensing in the middle of the button's
    // work.
    bool salvou = GravandoPeloBotao;
    if (!GravandoPeloBotao && !gravaParaImprimir(salvou)) {
        // An empty new dispensing on an empty list was dropped by the save.
        if (cdsDistrMedic->IsEmpty()) {
            TFuncaoGeral::Mensagem(SemDados);
            NovaDistribuicao();
        }
        return;
    }
    // 2. A new dispensing is printed by the save button or after its save.
    if (cdsDistrMedic->IsEmpty() || (novo && !GravandoPeloBotao)
        || cdsDistrMedic->FieldByName(QStringLiteral("COD"))->AsString() != codigo) {
        TFuncaoGeral::Mensagem(SemDados);
        // A new dispensing left empty was dropped: the user gets a new one.
        if (novo && !salvou) NovaDistribuicao();
        return;
    }
    // 3.
    try {
        // True ends the job here, even when the printer's port did not open. An exception, such as
        // a failed file write, is shown and also ends it, so the page receipt is reached just when
        // no printer kind is kept.
        if (ImprimeComprovanteImpressora(codigo)) return;
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QString::fromUtf8(e.what()));
        return;
    }
    // 4. The page receipt.
    dbedtCodAlmox->setReadOnly(true);
    // Read once and shared by both page layouts. Date and patient are passed from the widgets, the
    // rest is looked up by code on the connection of the window's datasets.
    const TDadosDistrMedCompr dados = TDadosDistrMedCompr::Le(Conexao2(), codigo.toLongLong(), dbedtData->text(),
                                                              dbedtCodPac->text(), edtNomePac->text());
    if (vias == 2) {
        TqrDistrMedic2vias recibo(dados);
        TReportOutput::Preview(recibo.Gera(), this);
        return;
    }
    TfrmDistrMedCompr recibo(dados);
    // Unchecked shows the receipt in the preview; checked sends it straight to the default
    // printer, where a failure is reported because no preview would reveal it.
    if (!ChkImprimiDistrib->isChecked()) {
        TReportOutput::Preview(recibo.Gera(), this);
        return;
    }
    if (!TReportOutput::PrintDefault(recibo.Gera()))
        TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível imprimir o comprovante na impressora padrão."));
}

void TfrmDistribMedic::btn1ViaClick() { imprimeRecibo(1); }

void TfrmDistribMedic::btn2ViasClick() { imprimeRecibo(2); }

void TfrmDistribMedic::LeConfigImpressora()
{
    // Read again at each use, so a changed configuration takes effect without reopening the
    // window. Type, copies and port are replaced together or not at all.
    const TComprovanteEstoque::TConfig c = TComprovanteEstoque::LeConfig();
    // No printer in config.ini leaves what was kept.
    if (c.Impressora.isEmpty() || c.Impressora == QLatin1String("0")) return;
    TipoImpressora = c.Tipo();
    ViasImpressora = c.DuasVias ? 2 : 1;
    PortaImpressora = c.Porta;
}

bool TfrmDistribMedic::ImprimeComprovanteImpressora(const QString& codigo)
{
    LeConfigImpressora();
    if (TipoImpressora == 0) return false;
    if (TipoImpressora == 1) {
        // A text file of the program folder named after the port.
        const TComprovanteEstoque::TDistribuicao d = leDistribuicao(Conexao2(), codigo.toLongLong());
        // The control prefix is written once, ahead of the loop. With two copies the file holds
        // the prefix and then the same text twice.
        QString t = TComprovanteEstoque::Linha(QStringLiteral("\x0F'"));
        for (int via = 0; via < ViasImpressora; ++via)
            t += TComprovanteEstoque::TextoDistribuicaoMedicamento(municipio(), d, ColunaECFDistr);
        TComprovanteEstoque::GravaArquivo(PortaImpressora + QStringLiteral(".txt"), t);
    } else if (TipoImpressora == 2) {
        try {
            // Opening the port acts as a gate: the receipt is not sent through it here but drawn
            // on the default printer further down.
            TFuncaoLocal::AbrePortaImpressora(PortaImpressora);
        } catch (const std::exception&) {
            return true;
        }
        // Drawn on the default printer from the values on screen.
        TComprovanteEstoque::TDistribuicao d;
        d.Data = dbedtData->text();
        d.CodigoPaciente = dbedtCodPac->text();
        d.NomePaciente = edtNomePac->text();
        // Time and user name are not taken from widgets like the values above, so they are read
        // from the stored row; without a row both stay empty.
        const auto cab = Conexao2().select(QStringLiteral("select d.HORA, u.NOME from DISTRIB d left join USUARIOS u "
                                                          "on u.CODIGO = d.USU where d.COD = ?"),
                                           {codigo.toLongLong()});
        if (!cab.isEmpty()) {
            d.Hora = horaTexto(cab[0][0]);
            d.Usuario = texto(cab[0][1]);
        }
        // Column positions are looked up once, then rows are read by number. The lines follow the
        // dataset's order, not the sorted query used for the text file.
        const int nome = cdsItens->FieldByName(QStringLiteral("NOMEABR"))->Index();
        const int valid = cdsItens->FieldByName(QStringLiteral("VALID"))->Index();
        const int lote = cdsItens->FieldByName(QStringLiteral("LOTE"))->Index();
        const int qtd = cdsItens->FieldByName(QStringLiteral("QTD"))->Index();
        for (int r = 0; r < cdsItens->RecordCount(); ++r)
            d.Itens << TComprovanteEstoque::TLinha{texto(cdsItens->RowValue(r, nome)), dataTexto(cdsItens->RowValue(r, valid)),
                                                   texto(cdsItens->RowValue(r, lote)), texto(cdsItens->RowValue(r, qtd))};
        QString t = TComprovanteEstoque::TextoDistribuicaoImpressora(municipio(), d);
        // The last line break would give the memo an empty final block, which would print as one
        // more line and could start another page. "A\r\nB\r\n" becomes two blocks instead of
        // three.
        if (t.endsWith(QStringLiteral("\r\n"))) t.chop(2);
        mmImpressao->setPlainText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        ImprimirMemoComCanvas(mmImpressao);
        // The second copy is a print job of its own, unlike the text file, where both copies share
        // one file.
        if (ViasImpressora == 2) ImprimirMemoComCanvas(mmImpressao);
    }
    return true;
}

void TfrmDistribMedic::ImprimirMemoComCanvas(QPlainTextEdit* memo)
{
    // Every line at x 30, the first at y 50, each next one lower by the
    // height of "Tg" plus 5 (printer dots); a line past the page's end
    // starts a new page at y 50.
    QImage impressora(1, 1, QImage::Format_Mono);
    // Nothing is painted on this one-pixel image; it lends its resolution to the font metrics. 300
    // / 25.4 * 1000 rounds to 11811 dots per metre, so the height comes out in 300 dpi dots.
    // Measured for the screen, it would not fit the division by PontosPorMm.
    impressora.setDotsPerMeterX(qRound(PontosPorMm * 1000));
    impressora.setDotsPerMeterY(qRound(PontosPorMm * 1000));
    const QFontMetricsF medida(memo->font(), &impressora);
    // Dots become the report's millimetres: a font 45 dots high gives (45 + 5) / 11.81, about 4.23
    // mm per line.
    const qreal altura = (medida.height() + 5) / PontosPorMm;
    TReport r;
    r.Caption = QStringLiteral("Retirada de Medicamento");
    r.Page.LeftMargin = 30 / PontosPorMm;
    r.Page.TopMargin = 50 / PontosPorMm;
    r.Page.RightMargin = 0;
    r.Page.BottomMargin = 0;
    r.Font.Family = memo->font().family();
    // The memo's font must be set in points; for a font sized in pixels Qt returns -1 here.
    r.Font.Size = memo->font().pointSizeF();
    r.Detail(altura).AddField(0, 0, r.Page.contentWidth(), altura, QStringLiteral("LINHA")).noClip();
    QVector<QVariantList> linhas;
    // One row per text block, empty ones included, so blank lines of the receipt keep their space.
    for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next()) linhas << QVariantList{b.text()};
    TListReportSource fonte({QStringLiteral("LINHA")}, linhas);
    if (!TReportOutput::PrintDefault(r.Render(fonte)))
        TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível imprimir o comprovante na impressora padrão."));
}

// ---------------------------------------------------------------- generator, authentication

void TfrmDistribMedic::btnComprovClick()
{
    if (!cdsDistrMedic->Active()) return;
    // The row being inserted is counted by RecordCount but is not stored yet. A new dispensing on
    // an empty list gives 1 - 1 = 0 and nothing is printed.
    const int listadas = cdsDistrMedic->RecordCount() - (cdsDistrMedic->State() == TDataSetState::dsInsert ? 1 : 0);
    if (listadas <= 0) return;
    ReportGenerator()->Imprimir(objectName(), QStringLiteral("btnComprovante"), QString(), {QStringLiteral("CODIGO")},
                                {cdsDistrMedic->FieldByName(QStringLiteral("COD"))->AsString()});
}

void TfrmDistribMedic::pmComprovPopup()
{
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Comprovante"), objectName(), 0, pmComprov, btnComprov);
}

void TfrmDistribMedic::btnAutenticarClick()
{
    LeConfigImpressora();
    if (TipoImpressora == 0 || !cdsDistrMedic->Active()) return;
    // This is the user logged in now, whereas the receipts name the user stored in DISTRIB.
    // Without dmGeral, code 0 is looked up.
    const QString usuario = texto(Conexao()->selectValue(QStringLiteral("select NOME from USUARIOS where CODIGO = ?"),
                                                         {dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0}));
    const QString linha = TComprovanteEstoque::LinhaAutenticacao(
        dbedtData->text(), cdsDistrMedic->IsEmpty() ? QString() : cdsDistrMedic->FieldByName(QStringLiteral("COD"))->AsString(),
        dbedtCodPac->text(), usuario);
    try {
        if (TipoImpressora == 1) {
            // The target is the port name itself, without the ".txt" the receipt adds, and the
            // control prefix is put before the line here.
            TComprovanteEstoque::GravaArquivo(PortaImpressora, QStringLiteral("\x0F'") + linha);
        } else if (TipoImpressora == 2) {
            // The inner try separates two failures: a port that does not open ends the request
            // without a message, while an error in sending reaches the outer handler and is shown.
            try {
                TFuncaoLocal::AbrePortaImpressora(PortaImpressora);
            } catch (const std::exception&) {
                return;
            }
            TComprovanteEstoque::Envia(linha, false);
        }
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QString::fromUtf8(e.what()));
    }
}
