/*
 * Prints the medicines dispensed to patients during a prison sentence, with an optional break by
 * warehouse, medicine or patient. The window collects the filters, the period and the break, and
 * MontaSQL turns them into one query whose sort order suits the break. Imprime then creates the
 * landscape layout with the same break index and passes layout and query to Emite. The radio
 * group's index ties it all together: it selects the sort letter, the row of kQuebras and the
 * visibility of the group bands.
 */
#include "URelDistribMedPresidios.h"

#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesquisaPacientes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(TfrmRelDistribMedPresidios);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }

// The field each break prints, the code it changes with (two of one name
// are two groups), and its heading.
struct TQuebraPresidio {
    const char* campo;
    const char* chave;
    const char* titulo;
    qreal xValor;
};
// Indexed by the mode, so the rows must stay in the order of the rgQuebra options. Row 0 stands
// for no break and is only read for its empty heading and its position.
const TQuebraPresidio kQuebras[] = {{"", "", "", 0},
                                    {"NOME_ALMOXARIFADO", "CODI_ALMOXARIFADO", "Almoxarifado:", 30},
                                    {"NOMEABR", "COD", "Medicamento:", 30},
                                    {"NOME_PACIENTES", "CODI_PACIENTES", "Paciente:", 18}};
} // namespace

// ---------------------------------------------------------------- layout

TfrmRelDistribuicaoMedPresidios::TfrmRelDistribuicaoMedPresidios(int modo)
    : TRelEstoque(TPageOrientation::Landscape)
{
    TReport& r = QuickRep1;
    r.Caption = S("Distribuição de Medicamentos para Presídios");
    struct C {
        const char* titulo;
        const char* campo;
        qreal x, w;
        bool direita;
    };
    const C cols[] = {{"Cód. Dist.", "DIST", 0, 18, true},           {"Nome Medicamento", "NOMEABR", 20, 62, false},
                      {"Paciente", "NOME_PACIENTES", 84, 62, false}, {"Presídio", "PRESIDIO", 148, 45, false},
                      {"Retirada", "DATA", 195, 20, false},          {"Unidade de Medida", "UMED", 217, 30, false},
                      {"Lote", "LOTE", 249, 12, false},              {"Quantidade", "QTD", 261, 16, true}};
    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    for (const C& c : cols) {
        TReportItem& i = ch.AddLabel(c.x, 0.5, c.w, 5, S(c.titulo));
        if (c.direita) i.right();
    }
    ch.AddHLine(5.8);

    // The break follows the mode kept by the layout.
    TReportGroup& g = r.AddGroup([this](const TReportRow& row) -> QVariant {
        // Evaluated for the rows at print time, so a later DefineQuebra takes effect without
        // rebuilding the group. The constant 0 without a break keeps all rows in one group.
        return m_modo > 0 ? row.value(QLatin1String(kQuebras[m_modo].chave)) : QVariant(0);
    });
    Grupo = &g;
    TReportBand& gh = g.Header(7);
    gh.Font.Bold = true;
    // Heading and position are provisional here; DefineQuebra sets them for the mode.
    qrlQuebra = &gh.AddLabel(0, 1, 30, 5, QString());
    qrdbQuebra = &gh.AddCalc(30, 1, 200, 5, [this](const TReportRow& row) -> QVariant {
        return m_modo > 0 ? row.value(QLatin1String(kQuebras[m_modo].campo)) : QVariant();
    });

    TReportBand& d = r.Detail(5);
    for (const C& c : cols) {
        const QString campo = QLatin1String(c.campo);
        // UMED holds the unit's code, so this column is computed to print the unit's name; the
        // other columns print their field directly.
        TReportItem& i = campo == QLatin1String("UMED")
            ? d.AddCalc(c.x, 0, c.w, 5, [this](const TReportRow& row) -> QVariant { return NomeUnidadeMedida(row.value(QStringLiteral("UMED"))); })
            : d.AddField(c.x, 0, c.w, 5, campo);
        if (campo == QLatin1String("DATA")) i.format(TReportFormat::Date());
        if (c.direita) i.right();
    }

    TReportBand& gf = g.Footer(8);
    gf.Font.Bold = true;
    gf.AddHLine(0.5);
    gf.AddCount(120, 2, 60, 5).prefix(S("Total de Distribuições: "));
    gf.AddSum(190, 2, 87, 5, QStringLiteral("QTD")).format(TReportFormat::Fixed(0)).prefix(S("Quantidade Total: ")).right();

    TReportBand& fim = r.Summary(9);
    fim.Font.Bold = true;
    fim.AddHLine(0.5);
    fim.AddCount(120, 2, 60, 5).prefix(S("Total Geral de Distribuições: "));
    fim.AddSum(190, 2, 87, 5, QStringLiteral("QTD")).format(TReportFormat::Fixed(0)).prefix(S("Total Geral Quantidade: ")).right();

    // Must stay last: DefineQuebra works through Grupo, qrlQuebra and qrdbQuebra, and on the
    // header and footer bands, which are all set up above.
    DefineQuebra(modo);
}

void TfrmRelDistribuicaoMedPresidios::DefineQuebra(int modo)
{
    // A mode outside 0 to 3 becomes 0, which keeps the index into kQuebras valid: 2 stays 2, while
    // 4 and -1 print without a break.
    m_modo = modo >= 0 && modo <= 3 ? modo : 0;
    const bool quebra = m_modo > 0;
    Grupo->header()->Visible = quebra;
    Grupo->footer()->Visible = quebra;
    qrlQuebra->Text = S(kQuebras[m_modo].titulo);
    // The value moves with the length of the heading: it starts at 18 after the short "Paciente:"
    // and at 30 after the two longer ones.
    qrdbQuebra->X = kQuebras[m_modo].xValor;
}

// ---------------------------------------------------------------- window

TfrmRelDistribMedPresidios::TfrmRelDistribMedPresidios(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(QStringLiteral("frmRelDistribMedPresidios"));
    setWindowTitle(S("Relatório de Dist. de Med. Presídios"));
    almoxarifado = CriaFiltroAlmox("chkAlmoxarifado", "edtAlmoxarifado", "sbPesqAlmox", S("Almoxarifado:"), true);
    // The lambda reads the member paciente when the button is pressed, by which time the
    // assignment from CriaFiltro is done. It does nothing while the filter is unchecked, and an
    // empty code leaves the edit as it was.
    paciente = CriaFiltro("chkPaciente", "edtPaciente", "sbPesqPac", S("Paciente:"), [this] {
        if (!paciente.ck->isChecked()) return;
        QString codigo;
        PesquisaPacientes()->Pesquisa(codigo);
        if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(paciente.edt, codigo);
    });
    CriaPeriodo(S("Data de Início Dist....:"), S("Data de Fim Dist......:"));
    // The members set from here on are second names for widgets that the base window or the
    // filters already hold; they point to the same objects, not to copies.
    edtDataInicio = mk_data_inicial;
    edtDataInicio->setObjectName(QStringLiteral("edtDataInicio"));
    edtDataFim = mk_data_final;
    edtDataFim->setObjectName(QStringLiteral("edtDataFim"));
    chkAlmoxarifado = almoxarifado.ck;
    edtAlmoxarifado = almoxarifado.edt;
    chkPaciente = paciente.ck;
    edtPaciente = paciente.edt;
    // The order of the options is a contract with kQuebras, LetraQuebra and the modes of the
    // layout. A new option needs an entry in each of them.
    rgQuebra = CriaRadio("rgQuebra", S(" Quebrar por "), {S("Sem Quebra"), S("Almoxarifado"), S("Medicamento"), S("Paciente")}, 0);
    btnImprime = btnImprimir;
    btnImprime->setObjectName(QStringLiteral("btnImprime"));
    btnImprime->setText(S("&Imprimir"));
    btnFechar->setText(S("&Fechar"));
}

void TfrmRelDistribMedPresidios::mk_data_inicialExit()
{
    TFuncaoGeral::ValidaPeriodo(TextoData(mk_data_inicial), TextoData(mk_data_final), true, true);
}

void TfrmRelDistribMedPresidios::mk_data_finalExit()
{
    TFuncaoGeral::ValidaPeriodo(TextoData(mk_data_inicial), TextoData(mk_data_final), true, true);
}

QString TfrmRelDistribMedPresidios::LetraQuebra() const
{
    static const char* const letras[] = {"N", "A", "M", "P"};
    const int i = Indice(rgQuebra);
    // An index outside the four letters falls back to N, the plain order by date.
    return S(letras[i >= 0 && i < 4 ? i : 0]);
}

QString TfrmRelDistribMedPresidios::MontaSQL() const
{
    // This goes straight after "where", so it has to be a complete condition; the two filters are
    // appended behind it.
    const QString periodo = PeriodoSQL(S("d.data"));
    const QString letra = LetraQuebra();
    // A break's name with its code after it: namesakes one after the other.
    QString ordem = S("d.data desc, p.nome_pacientes, m.nomeabr");
    // The column the layout breaks on has to be among the leading sort keys. If the date came
    // first, one warehouse would be split into a new group each time its rows were interrupted by
    // another's.
    if (letra == QLatin1String("A"))
        ordem = S("a.nome_almoxarifado, a.codi_almoxarifado, d.data desc, p.nome_pacientes, m.nomeabr");
    else if (letra == QLatin1String("M")) ordem = S("m.nomeabr, m.cod, d.data desc, p.nome_pacientes");
    else if (letra == QLatin1String("P")) ordem = S("p.nome_pacientes, p.codi_pacientes, d.data desc, m.nomeabr");
    // The dispensing date must lie within the sentence, both ends included, besides lying in the
    // chosen period. The street is a left join, so a patient without one stays in the list,
    // whereas the inner joins drop a row whose warehouse, medicine, unit or patient is not found.
    return S("select pp.id_paciente_pena, pp.data_inicio_pena, pp.data_fim_pena, pp.presidio, d.cod as dist, d.medico,"
             " p.nome_pacientes, p.codi_pacientes, p.nasc_pacientes, a.nome_almoxarifado, a.codi_almoxarifado, m.cod, d.usu,"
             " m.nomeabr, m.umed, d2.lote, d2.qtd, d.data, log.nome_ruas, m.preco"
             " from pacientes_penas pp"
             " inner join distrib d on (d.codpa = pp.paciente_cod and d.data between pp.data_inicio_pena and pp.data_fim_pena)"
             " inner join distrib2 d2 on d2.coddistr = d.cod"
             " inner join almoxarifados a on a.codi_almoxarifado = d.almo"
             " inner join medic m on m.cod = d2.codmed"
             " inner join unidadesdemedida u on u.codi_unidades = m.umed"
             " inner join pacientes p on p.codi_pacientes = d.codpa"
             " left join ruas log on log.codi_ruas = p.codi_ruas"
             " where ")
        + periodo + FiltroMarcado(almoxarifado, S("d.almo")) + FiltroMarcado(paciente, S("d.codpa")) + S(" order by ")
        + ordem;
}

void TfrmRelDistribMedPresidios::Imprime()
{
    const QString sql = MontaSQL();
    if (!ValidaAlmoxarifados()) return;
    ExecutaComTrataErro([this, &sql] {
        // The mode comes from the same radio group as the letter used in MontaSQL, so grouping and
        // sort order agree.
        TfrmRelDistribuicaoMedPresidios rel(Indice(rgQuebra));
        rel.qrlTitulo->Text =
            TFuncaoGeral::TituloPeriodo(S("Distribuição de Medicamentos para Presídios"), mk_data_inicial, mk_data_final);
        Emite(rel, sql, QString());
    });
}
