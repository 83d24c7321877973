/*
 * Prints a patient's history in sections chosen by tick boxes. The selection window creates a
 * fresh report on each print, opens one query per ticked section and shows only those sections'
 * bands. In the report, secao builds a dataset and its bands together, and the bands read the
 * dataset when the report runs. Procedures take another path: their rows are grouped by
 * consultation in Procedimentos, which must be filled after the queries open and before the report
 * is shown, and is emptied afterwards.
 */
#include "URelHistoricoPaciente.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UHistoricoPaciente.h"
#include "ULayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TqrHistoricoPaciente);
REGISTRA_CLASSE(TfrmRelHistoricoPaciente);

namespace {

// The rows of a section's dataset; none while it is closed.
std::unique_ptr<TReportSource> linhas(TClientDataSet* ds)
{
    // A source without fields or rows stands in for a closed dataset, so a section whose query was
    // not run or failed prints no lines instead of reading it.
    if (!ds->Active()) return std::make_unique<TListReportSource>(QStringList(), QVector<QVariantList>());
    return std::make_unique<TDataSetReportSource>(*ds);
}

// Height of one line of text, shared by labels and fields so that they line up; a plain detail
// band adds 0.5 to it.
const qreal kLinha = 4.5;

} // namespace

// ---------------------------------------------------------------- layout

void TqrHistoricoPaciente::TSecao::Habilita(bool ligado)
{
    // The header and footer go with the detail, otherwise a hidden section would leave its title
    // and a zero total behind. The dataset is not touched.
    for (TReportBand* b : {secao->header(), secao->detail(), secao->footer()})
        if (b) b->Visible = ligado;
}

// Creates a section's dataset and its header, one-line detail and footer with a row count; the
// caller then fills the detail band. colunas and posicoes run in parallel, one x per heading, and
// both may be empty for a section that labels its own fields.
TqrHistoricoPaciente::TSecao TqrHistoricoPaciente::secao(const char* nomeDs, const QString& titulo,
                                                          const QStringList& colunas, const QList<qreal>& posicoes,
                                                          const QString& total)
{
    TSecao s;
    s.ds = new TClientDataSet(this, QLatin1String(nomeDs));
    TClientDataSet* ds = s.ds;
    // The lambda keeps the dataset pointer and not s, which is a local returned by value. The rows
    // are asked for when the report runs, so the dataset can be opened long after the layout is
    // built.
    s.secao = &qrpPrincipal.Data().AddSubDetail([ds](const TReportRow&) { return linhas(ds); });
    TReportBand& h = s.secao->Header(colunas.isEmpty() ? 8 : 12);
    h.Font.Bold = true;
    h.AddLabel(0, 2, 190, 5, titulo).size(10);
    for (int i = 0; i < colunas.size(); ++i) {
        const qreal x = posicoes.value(i);
        // A heading reaches to the next column less a gap of 1, and the last one to 190. With
        // positions 0, 20 and so on up to 178, the first is 20 - 0 - 1 = 19 wide and the last 190
        // - 178 - 1 = 11.
        const qreal w = (i + 1 < posicoes.size() ? posicoes[i + 1] : 190) - x - 1;
        h.AddLabel(x, 7, w, kLinha, colunas[i]);
    }
    h.AddHLine(11.8);
    s.secao->Detail(kLinha + 0.5);
    TReportBand& f = s.secao->Footer(7);
    f.AddHLine(0.5);
    // The count is named after the dataset, for example "cdsVacinasTotal", which keeps the names
    // distinct between sections.
    f.AddCount(0, 1.5, 90, kLinha).prefix(total).bold().named(QString::fromLatin1(nomeDs) + QStringLiteral("Total"));
    return s;
}

// Lays out the whole report without reading data. The patient's row feeds the main detail band,
// and every section starts hidden until the selection window turns it on.
TqrHistoricoPaciente::TqrHistoricoPaciente(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("qrHistoricoPaciente"));
    TReport& r = qrpPrincipal;
    r.Caption = QStringLiteral("Histórico do Paciente");
    // The common column heading and the summary are put away because each section brings its own
    // headings and totals.
    ColumnHeaderBand1->Height = 0;
    SummaryBand1->Visible = false;
    // Puts a bold label of width wr at x and the field right after it, and returns the field so
    // that a format or memo can be chained. For "Número:" at 130 with wr 15, the field starts at
    // 145.
    const auto campo = [](TReportBand& b, qreal x, qreal y, qreal w, const QString& rotuloTexto, qreal wr,
                          const QString& nome) -> TReportItem& {
        b.AddLabel(x, y, wr, kLinha, rotuloTexto).bold();
        return b.AddField(x + wr, y, w, kLinha, nome);
    };

    // Register data of the patient (the master row).
    TReportBand& d = *DetailBand1;
    d.AddLabel(0, 1, 18, kLinha, QStringLiteral("Endereço:")).bold();
    // Calculated items are used where one printed value joins a code and its name, which a plain
    // field cannot do.
    d.AddCalc(18, 1, 110, kLinha, [](const TReportRow& l) {
        return l.str(QStringLiteral("CODI_RUAS")) + QStringLiteral(" - ") + l.str(QStringLiteral("NOME_RUAS"));
    });
    campo(d, 130, 1, 20, QStringLiteral("Número:"), 15, QStringLiteral("NUME_PACIENTES"));
    campo(d, 0, 6, 40, QStringLiteral("Compl:"), 13, QStringLiteral("COMP_PACIENTES"));
    d.AddLabel(56, 6, 13, kLinha, QStringLiteral("Bairro:")).bold();
    d.AddCalc(69, 6, 55, kLinha, [](const TReportRow& l) {
        return l.str(QStringLiteral("CODI_BAIRROS")) + QStringLiteral(" - ") + l.str(QStringLiteral("NOME_BAIRROS"));
    });
    d.AddLabel(126, 6, 17, kLinha, QStringLiteral("Municipio:")).bold();
    d.AddCalc(143, 6, 47, kLinha, [](const TReportRow& l) {
        return l.str(QStringLiteral("CODI_CIDADES")) + QStringLiteral(" - ") + l.str(QStringLiteral("NOME_CIDADES"));
    });
    d.AddLabel(0, 11, 30, kLinha, QStringLiteral("Doador de Sangue:")).bold();
    d.AddCalc(30, 11, 12, kLinha, [](const TReportRow& l) {
        const QString v = l.str(QStringLiteral("DOADOR")).trimmed();
        // An unanswered donor field prints nothing, so that it is not mistaken for a "Não". Any
        // filled value other than "S" does print "Não".
        if (v.isEmpty()) return QString();
        return v == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
    });
    campo(d, 44, 11, 22, QStringLiteral("Desde:"), 12, QStringLiteral("DTDOADOR")).format(TReportFormat::Date());
    campo(d, 80, 11, 40, QStringLiteral("Cartão SUS:"), 20, QStringLiteral("NSUS"));
    campo(d, 142, 11, 38, QStringLiteral("Fone:"), 10, QStringLiteral("FONE_PACIENTES"));
    d.AddLabel(0, 16, 24, kLinha, QStringLiteral("Escolaridade:")).bold();
    // The register holds only the code of the schooling level, and the text is looked up when the
    // row prints. A blank code skips the lookup.
    d.AddCalc(24, 16, 120, kLinha, [](const TReportRow& l) {
        const QString cod = l.str(QStringLiteral("ESCOLAR_COD")).trimmed();
        return cod.isEmpty() ? QString() : TFuncaoConfig::NomeTabNome(QStringLiteral("ESCOLARIDADE"), cod, QString());
    });
    d.Height = 22;

    // Medicine dispensing: a sequence and the quantity sum.
    secDistribuicao = secao("cdsDistribuicao", QStringLiteral("Distribuição de Medicamentos"),
                            {QStringLiteral("Data"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
                             QStringLiteral("Validade"), QStringLiteral("Lote"), QStringLiteral("Quant"),
                             QStringLiteral("Seq")},
                            {0, 20, 38, 118, 138, 160, 178}, QStringLiteral("Total: "));
    {
        // The x of each field repeats the positions given to secao above, and the same holds for
        // the other sections with columns. Changing one without the other moves the data away from
        // its heading.
        TReportBand& b = *secDistribuicao.secao->detail();
        b.AddField(0, 0, 19, kLinha, QStringLiteral("DATA")).format(TReportFormat::Date());
        b.AddField(20, 0, 17, kLinha, QStringLiteral("COD"));
        b.AddField(38, 0, 79, kLinha, QStringLiteral("NOMEABR"));
        b.AddField(118, 0, 19, kLinha, QStringLiteral("VALID")).format(TReportFormat::Date());
        b.AddField(138, 0, 21, kLinha, QStringLiteral("LOTE"));
        b.AddField(160, 0, 16, kLinha, QStringLiteral("QTD")).right();
        // The sequence comes from the report's own line number, not from a column of the query.
        b.AddCalc(178, 0, 12, kLinha, [](const TReportRow& l) { return l.line(); }).right();
        // A null quantity adds 0 to the sum. The item starts at 100 to stay clear of the row
        // count, which takes the first 90 of the same footer.
        secDistribuicao.secao->footer()->AddSum(100, 1.5, 90, kLinha, [](const TReportRow& l) {
                                               return QVariant(l.isNull(QStringLiteral("QTD")) ? 0 : l.integer(QStringLiteral("QTD")));
                                           })
            .prefix(QStringLiteral("Quantidade Total: "))
            .bold()
            .named(QStringLiteral("cdsDistribuicaoQuantidade"));
    }

    // Consultations, each with its procedures.
    secConsultas = secao("cdsConsultas", QStringLiteral("Consultas Médicas"), {}, {}, QStringLiteral("Total de Consultas: "));
    {
        TReportBand& b = *secConsultas.secao->detail();
        campo(b, 0, 0.5, 30, QStringLiteral("Número da Consulta: "), 34, QStringLiteral("COD"));
        campo(b, 70, 0.5, 22, QStringLiteral("Data:"), 10, QStringLiteral("DATA")).format(TReportFormat::Date());
        campo(b, 104, 0.5, 86, QStringLiteral("Servidor:"), 16, QStringLiteral("NOME"));
        campo(b, 0, 5.5, 172, QStringLiteral("Motivo:"), 18, QStringLiteral("MOT")).memo();
        b.AddLabel(0, 10.5, 18, kLinha, QStringLiteral("Prontuario:")).bold();
        // The seven record texts are handed to TextoProntuario in this fixed order to make one
        // text. Carriage returns become line feeds, and the trim keeps blank lines at either end
        // from stretching the memo.
        b.AddCalc(18, 10.5, 172, kLinha, [](const TReportRow& l) {
             QStringList textos;
             for (const char* c : {"PRONT", "SUBJETIVO", "OBJETIVO", "EXAME", "QUEIXA", "CONDUTA", "INTERNACAO"})
                 textos << l.str(QLatin1String(c));
             QString t = HistoricoPaciente::TextoProntuario(textos);
             t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
             return t.trimmed();
         }).memo();
        // Replaces the one-line height set by secao: the third line starts at 10.5 and ends at 15.
        b.Height = 16;
        // Adds up the size of each consultation's list in Procedimentos. A consultation without an
        // entry gives an empty list and adds 0, so the total depends on CarregaProcedimentos
        // having run before the report does.
        secConsultas.secao->footer()->AddSum(100, 1.5, 90, kLinha, [this](const TReportRow& l) {
                                            return QVariant(qint64(Procedimentos.value(l.integer(QStringLiteral("COD"))).size()));
                                        })
            .prefix(QStringLiteral("Total de Procedimentos: "))
            .bold()
            .named(QStringLiteral("cdsConsultasProcedimentos"));
        // This dataset belongs to no TSecao, so Habilita does not reach it. It is only the source
        // from which CarregaProcedimentos fills the map.
        cdsProcedimentos = new TClientDataSet(this, QStringLiteral("cdsProcedimentos"));
        // Nested under the consultation, this asks for rows once per consultation and finds them
        // by its COD. constFind looks the key up without adding it; when there is none, an empty
        // source is returned and no procedure line prints. CamposProcedimentos supplies the names
        // by which the bands below read each value.
        secProcedimentos = &secConsultas.secao->AddSubDetail([this](const TReportRow& faa) -> std::unique_ptr<TReportSource> {
            const auto it = Procedimentos.constFind(faa.integer(QStringLiteral("COD")));
            if (it == Procedimentos.cend()) return std::make_unique<TListReportSource>(QStringList(), QVector<QVariantList>());
            return std::make_unique<TListReportSource>(CamposProcedimentos, *it);
        });
        TReportBand& p = secProcedimentos->Detail(kLinha + 0.5);
        p.AddLabel(6, 0, 10, kLinha, QStringLiteral("Proc:")).bold();
        p.AddCalc(16, 0, 100, kLinha, [](const TReportRow& l) {
            return l.str(QStringLiteral("CODPROCED")) + QStringLiteral(" - ") + l.str(QStringLiteral("NOME_PROCEDIMENTO"));
        });
        p.AddField(118, 0, 22, kLinha, QStringLiteral("CODCBO")).prefix(QStringLiteral("CBO: "));
        p.AddField(142, 0, 48, kLinha, QStringLiteral("SERVIDOR")).prefix(QStringLiteral("Servidor: "));
    }

    secAgendConsultas = secao("cdsAgendConsultas", QStringLiteral("Agendamentos"),
                              {QStringLiteral("Tipo"), QStringLiteral("Data"), QStringLiteral("Servidor"),
                               QStringLiteral("Especialidade")},
                              {0, 25, 50, 130}, QStringLiteral("Total Agendamentos: "));
    {
        TReportBand& b = *secAgendConsultas.secao->detail();
        b.AddField(0, 0, 24, kLinha, QStringLiteral("TIPO"));
        b.AddField(25, 0, 24, kLinha, QStringLiteral("DATA")).format(TReportFormat::Date());
        b.AddField(50, 0, 79, kLinha, QStringLiteral("NOME"));
        b.AddField(130, 0, 60, kLinha, QStringLiteral("ESPEC"));
    }

    secAgendExames = secao("cdsAgendExames", QStringLiteral("Exames"),
                           {QStringLiteral("Tipo"), QStringLiteral("Data"), QStringLiteral("Local"),
                            QStringLiteral("Descrição")},
                           {0, 25, 50, 130}, QStringLiteral("Total Exames: "));
    {
        TReportBand& b = *secAgendExames.secao->detail();
        // A fixed text fills the "Tipo" column, because the exams query returns no type.
        b.AddLabel(0, 0, 24, kLinha, QStringLiteral("Exame"));
        b.AddField(25, 0, 24, kLinha, QStringLiteral("SOLICITACAO")).format(TReportFormat::Date());
        b.AddField(50, 0, 79, kLinha, QStringLiteral("NOME"));
        b.AddField(130, 0, 60, kLinha, QStringLiteral("DESCRICAO"));
    }

    secTransportes = secao("cdsTransportes", QStringLiteral("Transporte"),
                           {QStringLiteral("Data"), QStringLiteral("Motivo"), QStringLiteral("Destino")}, {0, 25, 70},
                           QStringLiteral("Total Transporte: "));
    {
        TReportBand& b = *secTransportes.secao->detail();
        b.AddField(0, 0, 24, kLinha, QStringLiteral("DATASAIDA")).format(TReportFormat::Date());
        // The query returns the reason as a number, and TextoMotivo turns it into the printed
        // word.
        b.AddCalc(25, 0, 44, kLinha, [](const TReportRow& l) { return TextoMotivo(l.value(QStringLiteral("MOTIVO"))); });
        b.AddField(70, 0, 120, kLinha, QStringLiteral("LOCALCHEGADA"));
    }

    secBeneficios = secao("cdsBeneficios", QStringLiteral("Beneficios"),
                          {QStringLiteral("Data"), QStringLiteral("Beneficio"), QStringLiteral("Valor")}, {0, 25, 150},
                          QStringLiteral("Total Beneficios: "));
    {
        TReportBand& b = *secBeneficios.secao->detail();
        b.AddField(0, 0, 24, kLinha, QStringLiteral("DATA_SOLICITACAO")).format(TReportFormat::Date());
        b.AddField(25, 0, 124, kLinha, QStringLiteral("DESCRICAO"));
        b.AddField(150, 0, 40, kLinha, QStringLiteral("VALOR_AUTORIZADO")).format(TReportFormat::Thousands(2)).right();
    }

    secVacinas = secao("cdsVacinas", QStringLiteral("Vacinas"),
                       {QStringLiteral("Vacina"), QStringLiteral("Data"), QStringLiteral("Dose"), QStringLiteral("Lote")},
                       {0, 90, 120, 150}, QStringLiteral("Total Vacinas: "));
    {
        TReportBand& b = *secVacinas.secao->detail();
        b.AddField(0, 0, 89, kLinha, QStringLiteral("NOMEABR"));
        b.AddField(90, 0, 29, kLinha, QStringLiteral("DATA")).format(TReportFormat::Date());
        // As with the transport reason, the dose is stored as a code and becomes text only on
        // printing.
        b.AddCalc(120, 0, 29, kLinha, [](const TReportRow& l) { return TextoDose(l.value(QStringLiteral("TIPO"))); });
        b.AddField(150, 0, 40, kLinha, QStringLiteral("LOTE"));
    }

    secProgramas = secao("cdsProgramas", QStringLiteral("Programas"), {QStringLiteral("Nome")}, {0},
                         QStringLiteral("Total Programas: "));
    // With a single column starting at 0, the field can take the full width of 190. Allergies and
    // illnesses follow the same pattern.
    secProgramas.secao->detail()->AddField(0, 0, 190, kLinha, QStringLiteral("NOME_PROGRAMA"));
    secAlergias = secao("cdsAlergias", QStringLiteral("Alergias"), {QStringLiteral("Nome")}, {0},
                        QStringLiteral("Total Alergias: "));
    secAlergias.secao->detail()->AddField(0, 0, 190, kLinha, QStringLiteral("NOMEABR"));
    secDoencas = secao("cdsDoencas", QStringLiteral("Doenças"), {QStringLiteral("Nome")}, {0},
                       QStringLiteral("Total Doenças: "));
    secDoencas.secao->detail()->AddField(0, 0, 190, kLinha, QStringLiteral("NOME"));

    secContinuo = secao("cdsContinuo", QStringLiteral("Medicamentos de Uso Contínuo"),
                        {QStringLiteral("Nome"), QStringLiteral("Quantidade"), QStringLiteral("Dias"),
                         QStringLiteral("Posologia")},
                        {0, 100, 125, 140}, QStringLiteral("Total Medicamentos Contínuos: "));
    {
        TReportBand& b = *secContinuo.secao->detail();
        b.AddField(0, 0, 99, kLinha, QStringLiteral("NOMEABR"));
        b.AddField(100, 0, 24, kLinha, QStringLiteral("QUANT")).right();
        b.AddField(125, 0, 14, kLinha, QStringLiteral("VEZESDIA")).right();
        b.AddField(140, 0, 50, kLinha, QStringLiteral("FREQ"));
    }

    secCentral = secao("cdsCentral", QStringLiteral("Central de Marcação"),
                       {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Nome do Exame"),
                        QStringLiteral("Quant"), QStringLiteral("Compareceu")},
                       {0, 25, 45, 145, 165}, QStringLiteral("Total Marcações: "));
    {
        TReportBand& b = *secCentral.secao->detail();
        b.AddField(0, 0, 24, kLinha, QStringLiteral("DATAENC")).format(TReportFormat::Date());
        // Only hours and minutes are printed, which fits the narrow column between 25 and 45.
        b.AddField(25, 0, 19, kLinha, QStringLiteral("HORA")).format(TReportFormat::DateMask(QStringLiteral("hh:mm")));
        b.AddField(45, 0, 99, kLinha, QStringLiteral("TIPONOME"));
        b.AddField(145, 0, 19, kLinha, QStringLiteral("QUANT")).right();
        b.AddField(165, 0, 25, kLinha, QStringLiteral("COMPARECIMENTO"));
    }

    // A section added to the report must join this list too, or it would start visible even when
    // its box is unticked. The procedures are absent because they hang from the consultations.
    for (TSecao* s : {&secDistribuicao, &secConsultas, &secAgendConsultas, &secAgendExames, &secTransportes,
                      &secBeneficios, &secVacinas, &secProgramas, &secAlergias, &secDoencas, &secContinuo, &secCentral})
        s->Habilita(false);
    // Called last, when all bands and datasets exist.
    FormCreate();
}

// Turns a transport reason code into its text. Codes 0 and 6 share "CONSULTA"; null, non-numeric
// and unknown values give a single blank.
QString TqrHistoricoPaciente::TextoMotivo(const QVariant& motivo)
{
    bool ok = false;
    const int m = motivo.toInt(&ok);
    // The null test is needed beside ok: a null of a numeric type can convert to 0, which would
    // print as "CONSULTA".
    if (!ok || motivo.isNull()) return QStringLiteral(" ");
    switch (m) {
    case 0:
    case 6: return QStringLiteral("CONSULTA");
    case 1: return QStringLiteral("EXAMES");
    case 2: return QStringLiteral("INTERNAÇÃO");
    case 3: return QStringLiteral("ACOMPANHANTE");
    case 4: return QStringLiteral("VISITA");
    case 5: return QStringLiteral("OUTROS");
    default: return QStringLiteral(" ");
    }
}

// Dose codes count from 0, so code 0 is the first dose and code 2 the third, while 3 and 4 are the
// boosters. Null and unknown codes give a single blank, as in TextoMotivo.
QString TqrHistoricoPaciente::TextoDose(const QVariant& tipo)
{
    bool ok = false;
    const int t = tipo.toInt(&ok);
    if (!ok || tipo.isNull()) return QStringLiteral(" ");
    switch (t) {
    case 0: return QStringLiteral("1ª Dose");
    case 1: return QStringLiteral("2ª Dose");
    case 2: return QStringLiteral("3ª Dose");
    case 3: return QStringLiteral("1º Reforço");
    case 4: return QStringLiteral("2º Reforço");
    default: return QStringLiteral(" ");
    }
}

// The procedures of every FAA of the consultations, read with one query and
// kept by FAA, instead of one query per consultation printed.
void TqrHistoricoPaciente::CarregaProcedimentos()
{
    // Both containers are emptied before the dataset is tested, so that rows from an earlier run
    // cannot survive when the procedures were not opened this time.
    Procedimentos.clear();
    CamposProcedimentos.clear();
    // The dataset is closed when consultations are unticked or the query failed. The map then
    // stays empty, which its readers take as no procedures.
    if (!cdsProcedimentos->Active()) return;
    // Names and values are both taken in the order of Fields(), so position i of a row belongs to
    // name i. Keep the two loops alike.
    for (const auto& f : cdsProcedimentos->Fields()) CamposProcedimentos << f->FieldName;
    const int n = int(CamposProcedimentos.size());
    for (cdsProcedimentos->First(); !cdsProcedimentos->Eof(); cdsProcedimentos->Next()) {
        QVariantList linha;
        linha.reserve(n);
        for (const auto& f : cdsProcedimentos->Fields()) linha << f->Value();
        // The first row of a consultation creates its list and later ones are added at the end,
        // which keeps the query's order within each. Rows with CODAT 12, 12 and 9 give two entries
        // under 12 and one under 9, and the footer then totals 3.
        Procedimentos[cdsProcedimentos->FieldByName(QStringLiteral("CODAT"))->Value().toLongLong()].push_back(linha);
    }
}

// Must run once the section queries are open and before the report is shown, as both the nested
// rows and the procedure total read the map filled here.
void TqrHistoricoPaciente::QuickRepBeforePrint()
{
    qrpPrincipalBeforePrint();
    CarregaProcedimentos();
}

// Releases the copied rows. Running the report again needs QuickRepBeforePrint first, or it would
// print no procedures.
void TqrHistoricoPaciente::QuickRepAfterPrint()
{
    Procedimentos.clear();
}

// ---------------------------------------------------------------- selection window

TfrmRelHistoricoPaciente::TfrmRelHistoricoPaciente(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmRelHistoricoPaciente"));
    setWindowTitle(QStringLiteral("Relatório de Historico do Paciente"));
    FormStyle = fsNormal;
    // With a parent the window opens as a dialog on top of it; without one the flag is left alone.
    if (parent) setWindowFlag(Qt::Dialog);
    // Every box starts ticked, so a user who changes nothing gets the full history, apart from
    // what DesabilitaSecoes turns off later.
    const auto caixa = [this](const char* nome, const QString& texto) {
        auto* c = botao<QCheckBox>(this, nome, texto);
        c->setChecked(true);
        return c;
    };
    chkDadosPessoais = caixa("chkDadosPessoais", QStringLiteral("Dados Pessoais"));
    chkRetirada = caixa("chkRetirada", QStringLiteral("Retirada de Medicamentos"));
    chkConsultas = caixa("chkConsultas", QStringLiteral("Consultas"));
    chkAgendConsultas = caixa("chkAgendConsultas", QStringLiteral("Agendamentos de Consultas"));
    chkAgendExames = caixa("chkAgendExames", QStringLiteral("Agendamentos de Exames"));
    chkTransportes = caixa("chkTransportes", QStringLiteral("Transportes"));
    chkBeneficios = caixa("chkBeneficios", QStringLiteral("Beneficios"));
    chkVacinas = caixa("chkVacinas", QStringLiteral("Vacinas"));
    chkProgramas = caixa("chkProgramas", QStringLiteral("Programas"));
    chkAlergias = caixa("chkAlergias", QStringLiteral("Alergias"));
    chkDoencas = caixa("chkDoencas", QStringLiteral("Doenças"));
    chkUsoContinuo = caixa("chkUsoContinuo", QStringLiteral("Uso Continuo"));
    chkCentral = caixa("chkCentral", QStringLiteral("Central Marcação"));
    btnImprime = botao<QPushButton>(this, "btnImprime", QStringLiteral("Imprime"));
    btnTodos = botao<QPushButton>(this, "btnTodos", QStringLiteral("Marca"));
    btnDesmarca = botao<QPushButton>(this, "btnDesmarca", QStringLiteral("Desmarca"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    // Read only after all the boxes are created, since caixas() returns the member pointers as
    // they are at that moment.
    const QList<QCheckBox*> todas = caixas();
    // Fills downwards in columns of seven: box 6 lands in row 6 of column 0 and box 7 in row 0 of
    // column 1.
    for (int i = 0; i < todas.size(); ++i) g->addWidget(todas[i], i % 7, i / 7);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(linhaDeBotoes({btnImprime, btnTodos, btnDesmarca, btnFechar}));

    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelHistoricoPaciente::btnImprimeClick);
    connect(btnTodos, &QPushButton::clicked, this, &TfrmRelHistoricoPaciente::btnTodosClick);
    connect(btnDesmarca, &QPushButton::clicked, this, &TfrmRelHistoricoPaciente::btnDesmarcaClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmRelHistoricoPaciente::btnFecharClick);
}

TfrmRelHistoricoPaciente::~TfrmRelHistoricoPaciente() = default;

// One list serves both the layout and MarcaTodos, so a new box must be added here to be shown and
// to follow the two marking buttons. Its order is the order on screen.
QList<QCheckBox*> TfrmRelHistoricoPaciente::caixas() const
{
    return {chkDadosPessoais, chkRetirada, chkConsultas, chkAgendConsultas, chkAgendExames, chkTransportes, chkBeneficios,
            chkVacinas, chkProgramas, chkAlergias, chkDoencas, chkUsoContinuo, chkCentral};
}

// A section the user may not see is unticked as well as disabled, so that
// no way of ticking the boxes prints it.
void TfrmRelHistoricoPaciente::DesabilitaSecoes(const QSet<QString>& bloqueados)
{
    // Acts only when the item is among the blocked ones and does not enable anything again, so a
    // second call with a smaller set leaves earlier blocks in place.
    const auto desliga = [&](const char* item, std::initializer_list<QCheckBox*> secoes) {
        if (!bloqueados.contains(QLatin1String(item))) return;
        for (QCheckBox* c : secoes) {
            c->setChecked(false);
            c->setEnabled(false);
        }
    };
    using namespace HistoricoPaciente;
    desliga(Item::Recepcao, {chkConsultas});
    desliga(Item::Distribuicao, {chkRetirada});
    desliga(Item::CentralMarcacao, {chkCentral});
    // The general scheduling item turns off both kinds of appointment, while the next two turn off
    // one each. Blocking any that covers a box is enough, because the calls add up.
    desliga(Item::Agendamentos, {chkAgendConsultas, chkAgendExames});
    desliga(Item::AgendaMedica, {chkAgendConsultas});
    desliga(Item::AgendaExame, {chkAgendExames});
    desliga(Item::Transporte, {chkTransportes});
    desliga(Item::Beneficios, {chkBeneficios});
    desliga(Item::Vacinas, {chkVacinas});
    // The patient register item covers four sections at once, those kept as lists about the
    // patient.
    desliga(Item::Pacientes, {chkProgramas, chkAlergias, chkDoencas, chkUsoContinuo});
}

void TfrmRelHistoricoPaciente::MarcaTodos(bool marcado)
{
    // Disabled boxes are passed over, otherwise the mark-all button would tick a section the user
    // may not see.
    for (QCheckBox* c : caixas())
        if (c->isEnabled()) c->setChecked(marcado);
}

// Records the statement under the window's title, then loads it into the given dataset with its
// parameters in the order of the question marks. Used for the patient's row as well as for the
// sections.
void TfrmRelHistoricoPaciente::AbreConsultaRelatorio(TClientDataSet* ds, const QString& sql, const QVariantList& parametros)
{
    TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
    // The dataset is closed before its connection and statement change, since it may still be open
    // from an earlier use.
    ds->Close();
    if (dmConexao) ds->SetConnection(&dmConexao->SQLConexao);
    ds->CommandText = sql;
    ds->SetParams(parametros);
    try {
        ds->Open();
    } catch (const DbError&) {
        // A database error is kept to this one dataset: it is left closed, linhas then gives it no
        // rows, and the remaining sections still go on.
        ds->Close();
        TFuncaoGeral::Mensagem(sql);
    }
    // Carregado tells that a query was asked for, not that it brought rows, so an empty history
    // still prints with zero totals.
    Carregado = true;
}

// Opens the patient's row first, then each ticked section, and shows the report if anything was
// chosen. The title, the band visibility and the map of procedures all have to be ready before
// VisualizaRelatorio is called.
void TfrmRelHistoricoPaciente::btnImprimeClick()
{
    // A new report replaces the previous one on each print, so all sections start hidden with
    // closed datasets and nothing is carried over from earlier choices.
    qrHistorico = std::make_unique<TqrHistoricoPaciente>();
    TqrHistoricoPaciente& qr = *qrHistorico;
    const qint64 pac = CodigoPaciente;
    // Left joins keep the patient's row when the street, district or city is not found. The city
    // key is cast to text because the patient's city code is compared as text.
    AbreConsultaRelatorio(
        qr.cdsPrincipal,
        QStringLiteral("select p.codi_pacientes, p.nome_pacientes, p.codi_ruas, r.nome_ruas, p.nume_pacientes, "
                       "p.comp_pacientes, p.codi_bairros, b.nome_bairros, p.codi_cidades, c.nome_cidades, p.doador, "
                       "p.dtdoador, p.nsus, p.fone_pacientes, p.escolar_cod from pacientes p "
                       "left join ruas r on r.codi_ruas = p.codi_ruas "
                       "left join bairros b on b.codi_bairros = p.codi_bairros "
                       "left join cidades c on cast(c.codi_cidades as varchar(7)) = p.codi_cidades "
                       "where p.codi_pacientes = ?"),
        {pac});
    // The patient's query has just set the flag, so it is cleared here; from this point it
    // reflects only what the user ticked.
    Carregado = false;
    qr.DetailBand1->Visible = chkDadosPessoais->isChecked();
    // Personal data come from the row already read and need no query of their own, so ticking this
    // box alone must count as a selection.
    if (chkDadosPessoais->isChecked()) Carregado = true;
    QString nome;
    // When the query failed or found nobody, the title keeps the code and leaves the name empty
    // instead of reading a field that has no row.
    if (qr.cdsPrincipal->Active() && !qr.cdsPrincipal->IsEmpty())
        nome = qr.cdsPrincipal->FieldByName(QStringLiteral("NOME_PACIENTES"))->AsString();
    qr.qrlTituloRel->Text = QStringLiteral("Histórico de ") + QString::number(pac) + QStringLiteral(" - ") + nome;

    // Stays invalid unless the typed start date both passes the check and converts; a failure in
    // the conversion is swallowed so that the default below applies.
    QDate data;
    if (TFuncaoGeral::DataValida(DataInicio)) {
        try {
            data = TFuncaoGeral::TextoParaData(DataInicio);
        } catch (...) {
        }
    }
    // Without a usable date the history starts on the session's date. This one value serves every
    // dated section except the referral centre.
    const QVariant inicio = data.isValid() ? QVariant(data) : QVariant(TFuncaoGeral::DataSessao());
    // Visibility follows the box in both directions, but the query runs only for a ticked one. An
    // unticked section thus costs no database access.
    const auto secao = [&](QCheckBox* c, TqrHistoricoPaciente::TSecao& s, const QString& sql, const QVariantList& p) {
        s.Habilita(c->isChecked());
        if (c->isChecked()) AbreConsultaRelatorio(s.ds, sql, p);
    };
    // One row per medicine handed out, so the footer counts items and not visits; the inner joins
    // leave out a dispensing that has no items.
    secao(chkRetirada, qr.secDistribuicao,
          QStringLiteral("select d.cod, d.data, d.nmmedico, m.nomeabr, d2.qtd, d2.lote, d2.valid "
                         "from distrib d join distrib2 d2 on d2.coddistr = d.cod join medic m on m.cod = d2.codmed "
                         "where d.codpa = ? and d.data >= ? order by d.data desc, d.cod desc"),
          {pac, inicio});
    // COD must stay in the select list, because the nested procedures are looked up by it. The
    // left join keeps a consultation that has no clinical record yet, and its text then prints
    // empty.
    secao(chkConsultas, qr.secConsultas,
          QStringLiteral("select distinct a.cod, a.data, f.nome, a.mot, c.pront, c.subjetivo, c.objetivo, c.exame, "
                         "c.queixa, c.conduta, c.internacao from atendnovo a "
                         "left join consultanovo c on c.codrep = a.cod left join funcionarios f on f.cod = a.med "
                         "where a.pac = ? and a.data >= ? order by a.data desc, a.cod desc"),
          {pac, inicio});
    // Uses the same patient and start date as the consultations, so the map covers the
    // consultations that print. Change both filters together. It is opened directly because it has
    // no section to show or hide.
    if (chkConsultas->isChecked())
        AbreConsultaRelatorio(
            qr.cdsProcedimentos,
            QStringLiteral("select distinct ap.codat, ap.codigo, ap.codproced, pn.nome as nome_procedimento, ap.codcbo, "
                           "f.nome as servidor, a.data from atprocednovo ap join atendnovo a on a.cod = ap.codat "
                           "left join procednovo pn on pn.codigo = ap.codproced "
                           "left join funcionarios f on f.cod = a.med "
                           "where a.pac = ? and a.data >= ? order by a.data desc, ap.codigo desc"),
            {pac, inicio});
    // The type is a constant in the select list, cast to give the column a fixed width. The
    // comparison is strict, so an appointment on the start date itself is not listed.
    secao(chkAgendConsultas, qr.secAgendConsultas,
          QStringLiteral("select cast('Medico      ' as varchar(12)) as tipo, a.data, f.nome, e.nome as espec "
                         "from agenda_consulta a left join grade_horario g on g.cod = a.comp "
                         "left join funcionarios f on f.cod = g.med left join atividadesp e on e.cod = g.esp "
                         "where a.pac = ? and a.data > ? order by 1, a.data desc"),
          {pac, inicio});
    secao(chkAgendExames, qr.secAgendExames,
          QStringLiteral("select ae.solicitacao, le.nome, te.descricao from agenda_exame ae "
                         "left join local_exame le on le.codigo = ae.local left join tipo_exame te on te.cod = ae.tipo "
                         "where ae.paciente = ? and ae.solicitacao >= ? order by ae.solicitacao desc"),
          {pac, inicio});
    // Transport has no date limit and takes the patient as its only parameter, so all of the
    // patient's trips are listed whatever start date was typed.
    secao(chkTransportes, qr.secTransportes,
          QStringLiteral("select r.reserva, r.datasaida, rp.motivo, r.localchegada from reserva r "
                         "left join resxpac rp on rp.codres = r.cod where rp.codpac = ? "
                         "order by r.reserva desc, r.cod desc"),
          {pac});
    // The authorised value belongs to the request, so a request with several benefits repeats it
    // on each line.
    secao(chkBeneficios, qr.secBeneficios,
          QStringLiteral("select c.data_solicitacao, b.descricao, c.valor_autorizado from cabmvbeneficio c "
                         "join mvbeneficios mv on mv.codigo_cab = c.codigo_cab "
                         "join beneficios b on b.codigo_beneficio = mv.codigo_beneficio "
                         "where c.codigo_paciente = ? and c.data_solicitacao >= ? order by c.data_solicitacao desc"),
          {pac, inicio});
    // Sorted by vaccine and dose code before date, which keeps the doses of one vaccine together.
    secao(chkVacinas, qr.secVacinas,
          QStringLiteral("select m.nomeabr, vh.data, vc.tipo, vh.lote from vacina_his vh "
                         "join vacina_cal vc on vc.cod = vh.coddose join medic m on m.cod = vc.codvacina "
                         "where vh.codpac = ? and vh.data >= ? order by m.nomeabr, vc.tipo, vh.data desc"),
          {pac, inicio});
    // Programmes, allergies, illnesses and continuous medicines describe the patient's present
    // register rather than dated events, so none of them takes the start date.
    secao(chkProgramas, qr.secProgramas,
          QStringLiteral("select pr.nome_programa from pacientesxprogramas pp "
                         "join programas pr on pr.codi_programa = pp.codi_programa where pp.codi_paciente = ? "
                         "order by pr.nome_programa"),
          {pac});
    secao(chkAlergias, qr.secAlergias,
          QStringLiteral("select m.nomeabr from pacxale a join medic m on m.cod = a.med where a.pac = ? order by m.nomeabr"),
          {pac});
    secao(chkDoencas, qr.secDoencas,
          QStringLiteral("select d.nome from pacxdoe x join doencas d on d.cod = x.doenca where x.pac = ? order by d.nome"),
          {pac});
    secao(chkUsoContinuo, qr.secContinuo,
          QStringLiteral("select m.nomeabr, pm.quant, pm.vezesdia, pm.freq from pacmed pm "
                         "join medic m on m.cod = pm.codmed where pm.codpa = ? order by m.nomeabr"),
          {pac});
    // The referral centre: the patient as a whole number, the start date or today.
    qr.secCentral.ds->Close();
    qr.secCentral.Habilita(chkCentral->isChecked());
    if (chkCentral->isChecked()) {
        // The default here is the workstation's current date, unlike the session date used by the
        // other sections.
        const QVariant dataCentral = data.isValid() ? QVariant(data) : QVariant(QDate::currentDate());
        // The statement takes the same patient and date pair twice, so the parameters are repeated
        // in that order.
        AbreConsultaRelatorio(qr.secCentral.ds, HistoricoPaciente::SQLCentral(false), {pac, dataCentral, pac, dataCentral});
    }

    // Reached with the flag still false only when no box was ticked; no preview is opened then.
    if (!Carregado) {
        TFuncaoGeral::Mensagem(QStringLiteral("Dados não selecionados"));
        return;
    }
    // The three calls belong together in this order: group the procedures, show the report while
    // the map is filled, then empty it.
    qr.QuickRepBeforePrint();
    TFuncaoConfig::VisualizaRelatorio(qr.qrpPrincipal, qr.cdsPrincipal);
    qr.QuickRepAfterPrint();
}

void TfrmRelHistoricoPaciente::btnFecharClick() { fechaJanela(); }
