/*
 * Prints the appointments of a period as a ruled table, numbered line by line, with a given-up
 * request placed right under the one that replaced it. The window collects period and code lists,
 * Sql builds a union of items and requests sorted by substitution, and CentralRel::Imprime
 * receives it together with Numera, which adds the column of numbers the layout draws first. The
 * order of the query, the numbering and the layout belong together: change one and the others must
 * be looked at.
 */
#include "UCentralRelMarcData.h"

#include "ClassRegistry.h"
#include "UCentral.h"
#include "UCentralRelComum.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCentralRlMarcData);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

// ---------------------------------------------------------------- layout

TqrMarcConsultas::TqrMarcConsultas()
{
    TReport& r = QuickRep1;
    r.Font.Size = 7;
    r.Page.Orientation = TPageOrientation::Landscape;
    r.Page.setMargins(7);
    // Margins of 7 leave 297 - 14 = 283 of the A4 width, which is also the sum of the fourteen
    // column widths below.
    qrlTitulo = CentralRel::Cabecalho(r, 283);
    struct Coluna {
        const char* titulo;
        qreal largura;
    };
    const Coluna colunas[] = {{"Nº", 10},        {"Paciente", 40}, {"Mãe", 30},          {"Data Nascimento", 18},
                              {"Endereço", 40},   {"Telefone", 17}, {"Local", 25},        {"Especialidade", 25},
                              {"Médico", 20},     {"Data", 16},     {"Hora", 10},         {"Seq.", 8},
                              {"Sala", 8},        {"Agendamento", 16}};
    TReportBand& ch = r.ColumnHeader(5);
    TReportBand& d = r.Detail(4.5);
    ch.AddHLine(0);
    ch.AddHLine(5);
    // A detail line draws only its lower edge; the upper one is the bottom rule of the header or
    // of the line before.
    d.AddHLine(4.5);
    qreal x = 0;
    std::vector<qreal> inicio;
    // x adds up the widths, and inicio keeps the left edge of each column: 0, 10, 50, 80, 98 and
    // so on. Texts are set in by 0.5 on both sides to keep off the rules, so the address, 40 wide
    // from 98, is written from 98.5 over 39.
    for (const Coluna& c : colunas) {
        inicio.push_back(x);
        ch.AddLabel(x + 0.5, 0.5, c.largura - 1, 4, S(c.titulo)).bold();
        ch.AddVLine(x);
        d.AddVLine(x);
        x += c.largura;
    }
    // The loop draws left edges only; x now stands at 283 and closes the table on the right.
    ch.AddVLine(x);
    d.AddVLine(x);
    // The index is the position in colunas, so inserting a column there means renumbering the
    // calls below it and the two calculated fields.
    auto campo = [&](int i, const char* nome) -> TReportItem& {
        return d.AddField(inicio[i] + 0.5, 0.3, colunas[i].largura - 1, 4, S(nome));
    };
    // Not a column of the query: Numera appends it to the rows.
    campo(0, "NUMERO").center();
    campo(1, "NOME_PACIENTES");
    campo(2, "NMAE_PACIENTES");
    campo(3, "NASC_PACIENTES").format(TReportFormat::Date());
    // Street, number and complement share one column: "Rua A", 12 and "Fundos" give "Rua A,12
    // Fundos". The comma and the space are written even when a part is empty.
    d.AddCalc(inicio[4] + 0.5, 0.3, colunas[4].largura - 1, 4, [](const TReportRow& l) {
        return QVariant(l.str(QStringLiteral("NOME_RUAS")) + QLatin1Char(',') + l.str(QStringLiteral("NUME_PACIENTES"))
                        + QLatin1Char(' ') + l.str(QStringLiteral("COMP_PACIENTES")));
    });
    campo(5, "FONE_PACIENTES");
    campo(6, "LOCAL");
    campo(7, "TIPO");
    campo(8, "MEDICOAT");
    campo(9, "DATACONSULTA").format(TReportFormat::Date());
    // A null hour prints as a blank cell; otherwise the seconds are cut off, as 08:05:00 to
    // "08:05".
    d.AddCalc(inicio[10] + 0.5, 0.3, colunas[10].largura - 1, 4, [](const TReportRow& l) {
        const QVariant h = l.value(QStringLiteral("HORACONSULTA"));
        return QVariant(h.isNull() ? QString() : h.toTime().toString(QStringLiteral("hh:mm")));
    });
    campo(11, "SEQUENCIA");
    campo(12, "SALA");
    campo(13, "NUMAGEND");
}

// Adds one name to the columns and one value to each row, so both keep the same length. A row that
// is the given-up side of its substitution gets "SUB" and does not advance the counter: COD 7
// replacing 5, then 5 itself, then an unrelated 9 are marked 1, SUB, 2. The rows must already be
// in print order.
void TqrMarcConsultas::Numera(QStringList& campos, QVector<QVariantList>& linhas)
{
    // Both names must be among the columns passed by btnImprimirClick; indexOf gives -1 for a
    // missing one, and the row access below would then be out of range.
    const int cod = int(campos.indexOf(S("COD")));
    const int desist = int(campos.indexOf(S("CODDESIST")));
    campos << S("NUMERO");
    int contador = 0;
    for (QVariantList& l : linhas) {
        // The null test comes first because a null code would convert to 0 and could be taken for
        // a real one.
        const bool sub = !l[desist].isNull() && l[cod].toLongLong() == l[desist].toLongLong();
        l << (sub ? S("SUB") : QString::number(++contador));
    }
}

// ---------------------------------------------------------------- window

TfrmCentralRlMarcData::TfrmCentralRlMarcData(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCentralRlMarcData"));
    setWindowTitle(S("Consultas por Data Marcação"));
    auto* gb = new QGroupBox(S(" Seleção "), this);
    gb->setObjectName(S("gbSelecao"));
    mskDataInicial = CentralRel::Data(gb, "mskDataInicial", nullptr);
    mskDataFinal = CentralRel::Data(gb, "mskDataFinal", nullptr);
    ckConvenio = botao<QCheckBox>(gb, "ckConvenio", S("Convênio"));
    ckTipo = botao<QCheckBox>(gb, "ckTipo", S("Especialid."));
    ckLocal = botao<QCheckBox>(gb, "ckLocal", S("Local"));
    edtConvenio = CentralRel::Lista(gb, "edtConvenio", ckConvenio, this);
    edtTipo = CentralRel::Lista(gb, "edtTipo", ckTipo, this);
    edtLocal = CentralRel::Lista(gb, "edtLocal", ckLocal, this);
    spbtnPesqConvenio = botao<QToolButton>(gb, "spbtnPesqConvenio", S("..."));
    spbtnPesqTipo = botao<QToolButton>(gb, "spbtnPesqTipo", S("..."));
    spbtnPesqLocal = botao<QToolButton>(gb, "spbtnPesqLocal", S("..."));
    auto* g = new QGridLayout(gb);
    CentralRel::LinhasPeriodo(g, gb, mskDataInicial, mskDataFinal);
    CentralRel::LinhasLista(
        g, 2, {{ckConvenio, edtConvenio, spbtnPesqConvenio}, {ckTipo, edtTipo, spbtnPesqTipo}, {ckLocal, edtLocal, spbtnPesqLocal}});
    btnImprimir = botao<QPushButton>(this, "btnImprimir", S("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(gb);
    l->addStretch();
    l->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));
    Central::OrdemTab({mskDataInicial, mskDataFinal, ckConvenio, edtConvenio, ckTipo, edtTipo, ckLocal, edtLocal});

    connect(spbtnPesqConvenio, &QToolButton::clicked, this, [this] { CentralRel::PesquisaConvenio(ckConvenio, edtConvenio); });
    connect(spbtnPesqTipo, &QToolButton::clicked, this, [this] { CentralRel::PesquisaTipo(ckTipo, edtTipo); });
    connect(spbtnPesqLocal, &QToolButton::clicked, this, [this] { CentralRel::PesquisaLocalNome(ckLocal, edtLocal); });
    CentralRel::LigaImpressao(btnImprimir, [this] { btnImprimirClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmCentralRlMarcData::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mskDataInicial, mskDataFinal, 10);
}

bool TfrmCentralRlMarcData::eventFilter(QObject* watched, QEvent* event)
{
    if (CentralRel::TeclaPesquisa(watched, event,
                                  {{edtConvenio, spbtnPesqConvenio}, {edtTipo, spbtnPesqTipo}, {edtLocal, spbtnPesqLocal}}))
        return true;
    return TfrmCustomBase::eventFilter(watched, event);
}

QString TfrmCentralRlMarcData::Sql(QVariantList& params) const
{
    // Sorting key by example: if 7 replaces 5, both rows get CODINCLUSAO 7, with ORDEM 1 for
    // request 7 and 2 for request 5, so they print as a pair. A request without a substitution
    // falls back to its own COD.
    params.clear();
    // The substitution touching the request: the including side leads, the
    // given-up side (ORDEM 2) follows it.
    const QString colunas = S(
        "select coalesce(S.CODINCLUSAO, A.COD) as CODINCLUSAO, case when A.COD = S.CODDESIST then 2 else 1 end as ORDEM, "
        "P.NOME_PACIENTES, P.NMAE_PACIENTES, P.NASC_PACIENTES, P.FONE_PACIENTES, R.NOME_RUAS, P.NUME_PACIENTES, "
        "P.COMP_PACIENTES, L.NOME as LOCAL, T.NOME as TIPO, A.MEDICOAT, C.COD as CONVENIO, A.SEQUENCIA, A.SALA, "
        "A.NUMAGEND, A.COD, S.CODDESIST, ");
    // The or finds a request on either side of a substitution; one that takes part in two comes
    // out once for each. A missing street does not drop the request, a missing patient does.
    const QString pedido = S("from CENTRALAGENDA A join PACIENTES P on P.CODI_PACIENTES = A.PAC "
                             "left join RUAS R on R.CODI_RUAS = P.CODI_RUAS "
                             "left join CENTRALSUBST S on (S.CODDESIST = A.COD or S.CODINCLUSAO = A.COD) ");
    // The halves keep date, type, place and insurance in different columns, so the names come in
    // as arguments. Both calls bind the same period, so the open evaluation order of the + chain
    // below does no harm to params.
    auto filtros = [&](const QString& data, const QString& tipo, const QString& local, const QString& convenio) {
        return CentralRel::Periodo(data, mskDataInicial, mskDataFinal, params)
               + TFuncaoGeral::FiltroListaMarcado(ckTipo, tipo, edtTipo, false)
               + TFuncaoGeral::FiltroListaMarcado(ckLocal, local, edtLocal, false)
               + TFuncaoGeral::FiltroListaMarcado(ckConvenio, convenio, edtConvenio, false);
    };
    // The first half lists the items by their own date and hour, the second the requests by
    // theirs. Columns are matched by position, so both must add date and hour in the same order.
    // The sort uses positions 1 and 2, which are CODINCLUSAO and ORDEM.
    return colunas + S("I.DATAMARC as DATACONSULTA, I.HORAMARC as HORACONSULTA ") + pedido
           + S("join CENTRALAGENDA2 I on I.CENTRALAGENDA_COD = A.COD left join CENTRALLOCAL L on L.COD = I.LOCAL_COD "
               "left join CENTRALCONVENIOS C on C.COD = I.CONVENIO_COD join CENTRALTIPO T on T.COD = I.TIPO_COD where 1 = 1")
           + filtros(S("I.DATAMARC"), S("I.TIPO_COD"), S("I.LOCAL_COD"), S("I.CONVENIO_COD")) + S(" union all ") + colunas
           + S("A.DATACONSULTA, A.HORACONSULTA ") + pedido
           + S("left join CENTRALLOCAL L on L.COD = A.LOCAL left join CENTRALCONVENIOS C on C.COD = A.CONVENIO "
               "join CENTRALTIPO T on T.COD = A.TIPO where 1 = 1")
           + filtros(S("A.DATACONSULTA"), S("A.TIPO"), S("A.LOCAL"), S("A.CONVENIO")) + S(" order by 1, 2");
}

void TfrmCentralRlMarcData::btnImprimirClick()
{
    if (TFuncaoGeral::PeriodoInvalido(mskDataInicial, mskDataFinal)) return;
    QVariantList params;
    const QString sql = Sql(params);
    TqrMarcConsultas rel;
    rel.QuickRep1.Caption = S("Consultas Marcadas por Data de Marcação");
    rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mskDataInicial, mskDataFinal);
    // Twenty names in the order of the select columns. NUMERO is left out because Numera, passed
    // as the last argument, appends it after the rows are read.
    CentralRel::Imprime(rel.QuickRep1, sql, params,
                        {S("CODINCLUSAO"), S("ORDEM"), S("NOME_PACIENTES"), S("NMAE_PACIENTES"), S("NASC_PACIENTES"),
                         S("FONE_PACIENTES"), S("NOME_RUAS"), S("NUME_PACIENTES"), S("COMP_PACIENTES"), S("LOCAL"), S("TIPO"),
                         S("MEDICOAT"), S("CONVENIO"), S("SEQUENCIA"), S("SALA"), S("NUMAGEND"), S("COD"), S("CODDESIST"),
                         S("DATACONSULTA"), S("HORACONSULTA")},
                        windowTitle(), this, &TqrMarcConsultas::Numera);
}
