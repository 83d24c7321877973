/*
 * Lists the medicines dispensed to patients in a period, each row with the stock balance its
 * medicine and validity had just after that dispensing. The window builds the row query in
 * MontaSQL and passes it to Emite with the report. Before rows are printed, Inicia has to load
 * today's stock and all dated movements into Saldos, keyed by medicine and validity. While a row
 * prints, Saldo finds its block and SaldoApos works backwards from today's stock.
 */
#include "USel_RetiradaMedicam.h"

#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UPesquisaPacientes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

REGISTRA_CLASSE(TfrmSel_RetiradaMedicam);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }

QPair<qint64, qint64> chave(qint64 medicamento, const QDate& validade)
{
    return {medicamento, validade.toJulianDay()};
}
} // namespace

// ---------------------------------------------------------------- balances

void TSaldoValidade::Ordena()
{
    if (Ordenado) return;
    Ordenado = true;
    std::sort(Entradas.begin(), Entradas.end());
    std::sort(Saidas.begin(), Saidas.end());
    std::sort(Dispensacoes.begin(), Dispensacoes.end());
}

// Undoes what happened after the given dispensing: later entries are taken off today's stock,
// later exits and dispensings put back. With 40 in stock now, 20 entered since, 5 taken out and 8
// dispensed, the balance was 40 - 20 + 5 + 8 = 33.
qint64 TSaldoValidade::SaldoApos(const QDate& data, qint64 dispensacao)
{
    Ordena();
    const auto depois = [&data](const QVector<QPair<QDate, qint64>>& l) {
        qint64 s = 0;
        // The largest possible quantity makes the search pass every movement of the date itself,
        // so entries and exits of the same day count as already done.
        for (auto it = std::upper_bound(l.begin(), l.end(), QPair<QDate, qint64>(data, std::numeric_limits<qint64>::max()));
             it != l.end(); ++it)
            s += it->second;
        return s;
    };
    qint64 dispensado = 0;
    // Within one day the dispensing code gives the order. For code 7, code 8 of the same day is
    // put back, while code 7 itself is passed over, so the result is the balance after it.
    for (auto it = std::upper_bound(Dispensacoes.begin(), Dispensacoes.end(),
                                    std::make_tuple(data, dispensacao, std::numeric_limits<qint64>::max()));
         it != Dispensacoes.end(); ++it)
        dispensado += std::get<2>(*it);
    return Estoque - depois(Entradas) + depois(Saidas) + dispensado;
}

// ---------------------------------------------------------------- layout

TfrmRel_RetiradaMedicam::TfrmRel_RetiradaMedicam(int quebra) : TRelEstoque(TPageOrientation::Landscape), Quebra(quebra)
{
    TReport& r = QuickRep1;
    r.Caption = S("Relatório de Estoque de Retirada de Medicamentos");
    qrlTitulo->Text = r.Caption;
    struct C {
        const char* titulo;
        qreal x, w;
        bool direita;
    };
    const C cols[] = {{"Nome do Paciente", 0, 62, false},       {"Nome do Medicamento", 63, 62, false},
                      {"Quantidade", 126, 18, true},            {"Unidade de Medida", 145, 28, false},
                      {"Data de Saida", 174, 18, false},        {"Data de Validade", 193, 20, false},
                      {"Valor Unitário", 214, 18, true},        {"Saldo (Entrada - Saida)", 233, 28, true},
                      {"Vencido", 262, 15, false}};
    TReportBand& ch = r.ColumnHeader(7);
    ch.Font.Bold = true;
    for (const C& c : cols) {
        TReportItem& t = ch.AddLabel(c.x, 0.5, c.w, 6, S(c.titulo)).framed().size(7).middle();
        if (c.direita) t.right();
    }

    // The page break follows the chosen column; a medicine or a patient by
    // its code, so that two of one name start their own pages.
    if (Quebra > 0) {
        // These are column names of MontaSQL, where COD is the medicine and the dispensing has its
        // own alias, CODDISTR.
        const QString campo = Quebra == 1 ? S("COD") : Quebra == 2 ? S("DATA") : S("CODI_PACIENTES");
        TReportGroup& g = r.AddGroup(campo);
        g.Header(0).ForceNewPage = true;
    }

    TReportBand& d = r.Detail(5);
    d.Font.Size = 7;
    d.AddField(cols[0].x, 0, cols[0].w, 5, S("NOME_PACIENTES"));
    d.AddField(cols[1].x, 0, cols[1].w, 5, S("NOME"));
    d.AddField(cols[2].x, 0, cols[2].w, 5, S("QTD")).right();
    d.AddField(cols[3].x, 0, cols[3].w, 5, S("MEDIDA"));
    d.AddField(cols[4].x, 0, cols[4].w, 5, S("DATA")).format(TReportFormat::Date());
    d.AddField(cols[5].x, 0, cols[5].w, 5, S("VALID")).format(TReportFormat::Date());
    d.AddCalc(cols[6].x, 0, cols[6].w, 5, [](const TReportRow& row) -> QVariant {
        return Numero(row.value(S("PRECO")).toDouble(), 2);
    }).right();
    // Worked out while the row prints. The lambda holds this report's address, so the report
    // object has to stay in place until rendering ends.
    d.AddCalc(cols[7].x, 0, cols[7].w, 5, [this](const TReportRow& row) -> QVariant {
        return Numero(double(Saldo(row.value(S("COD")).toLongLong(), row.value(S("VALID")).toDate(),
                                   row.value(S("DATA")).toDate(), row.value(S("CODDISTR")).toLongLong())),
                      2);
    }).right();
    d.AddCalc(cols[8].x, 0, cols[8].w, 5, [](const TReportRow& row) -> QVariant {
        return Vencido(row.value(S("VALID")).toDate());
    });
    for (const C& c : cols) d.AddLine(c.x - 0.5, 0, c.x - 0.5, 5, 0.1);
    // Closes the right edge of the last column, 262 + 15.
    d.AddLine(277, 0, 277, 5, 0.1);
}

void TfrmRel_RetiradaMedicam::Inicia()
{
    // Every movement of the medicines of the run, summed by medicine,
    // validity and date (dispensings by their code too), read once in the
    // run's transaction; a row's balance is then worked out from them.
    Saldos.clear();
    // Without a transaction Saldos stays empty and Saldo answers 0 for every row.
    if (!Transacao) return;
    // The medicine filter on each statement's own medicine column.
    const auto filtro = [this](const QString& campo) {
        // Every statement below already has a where clause, so the filter can be joined with
        // "and"; the brackets keep the whole list condition together as one term.
        const QString f = TFuncaoGeral::FiltroLista(campo, FiltroMedicamento, false);
        return f.isEmpty() ? QString() : S(" and (") + f + QLatin1Char(')');
    };
    // Each statement puts medicine first and validity second. A row lacking either has no key and
    // is left out.
    const auto le = [&](const QString& sql, const std::function<void(const QVariantList&)>& guarda) {
        for (const QVariantList& r : Transacao->select(sql)) {
            if (r.value(0).isNull() || r.value(1).isNull()) continue;
            guarda(r);
        }
    };
    // Creates the block at first use, so a validity that has movements but no stock row gets one
    // too. The reference is used at once and not kept, since a later insertion may move the
    // blocks.
    const auto bloco = [this](const QVariantList& r) -> TSaldoValidade& {
        return Saldos[chave(r.value(0).toLongLong(), r.value(1).toDate())];
    };
    // Adds the stock of all warehouses, which is the figure SaldoApos starts from.
    le(S("select cod, valid, sum(qt) from estmed where 1 = 1") + filtro(S("cod"))
           + S(" group by cod, valid"),
       [&](const QVariantList& r) { bloco(r).Estoque += r.value(2).toLongLong(); });
    const auto movimento = [&](const QString& sql, bool entrada) {
        // Expects the date third and the quantity fourth. A movement without a date cannot be
        // placed before or after a dispensing, so it is skipped.
        le(sql, [&](const QVariantList& r) {
            if (r.value(2).isNull()) return;
            (entrada ? bloco(r).Entradas : bloco(r).Saidas) << QPair<QDate, qint64>(r.value(2).toDate(), r.value(3).toLongLong());
        });
    };
    // One text serves the four movement statements because each gives its item table the alias b.
    const QString fe2 = filtro(S("b.codpeca"));
    movimento(S("select b.codpeca, b.valid, a.data, sum(b.quant) from entradas2 b inner join entradas a on a.codi_entrada = b.codentr"
                " where a.tipomat = 'Medicamento'") + fe2 + S(" group by 1, 2, 3"),
              true);
    // The same two tables are read twice: tipoop 1 goes to the entries here, tipoop 0 to the exits
    // further down.
    movimento(S("select b.codpeca, b.valid, a.data, sum(b.quant) from mvestoque2 b inner join mvestoque a on a.cod = b.codmv"
                " where a.tipoop = 1 and a.tipoest = 1") + fe2 + S(" group by 1, 2, 3"),
              true);
    movimento(S("select b.codpeca, b.valid, a.data, sum(b.quant) from saidas2 b inner join saidas a on a.cod = b.codsai"
                " where a.tipomat = 'Medicamento'") + fe2 + S(" group by 1, 2, 3"),
              false);
    movimento(S("select b.codpeca, b.valid, a.data, sum(b.quant) from mvestoque2 b inner join mvestoque a on a.cod = b.codmv"
                " where a.tipoop = 0 and a.tipoest = 1") + fe2 + S(" group by 1, 2, 3"),
              false);
    // Grouped by dispensing code as well, since SaldoApos has to tell apart the dispensings of one
    // day.
    le(S("select d2.codmed, d2.valid, d.data, d.cod, sum(d2.qtd) from distrib2 d2 inner join distrib d on d.cod = d2.coddistr"
         " where 1 = 1") + filtro(S("d2.codmed")) + S(" group by 1, 2, 3, 4"),
       [&](const QVariantList& r) {
           if (r.value(2).isNull()) return;
           // Date, code, quantity: the tuple sorts in this order, and the search in SaldoApos
           // depends on it.
           bloco(r).Dispensacoes << std::make_tuple(r.value(2).toDate(), r.value(3).toLongLong(), r.value(4).toLongLong());
       });
}

qint64 TfrmRel_RetiradaMedicam::Saldo(qint64 medicamento, const QDate& validade, const QDate& data, qint64 dispensacao)
{
    // No validity or no date matches no movement: every sum counts 0.
    if (!validade.isValid() || !data.isValid()) return 0;
    // Looks up with find so that asking for an unknown medicine and validity does not add an empty
    // block.
    auto it = Saldos.find(chave(medicamento, validade));
    if (it == Saldos.end()) return 0;
    return it->SaldoApos(data, dispensacao);
}

QString TfrmRel_RetiradaMedicam::Vencido(const QDate& validade)
{
    // Compares the clock at printing time with the start of the validity day, whatever the
    // dispensing date was. A validity of today therefore already shows "Sim" just after midnight;
    // an invalid date shows nothing.
    return validade.isValid() && QDateTime::currentDateTime() > validade.startOfDay() ? S("Sim") : QString();
}

// ---------------------------------------------------------------- window

TfrmSel_RetiradaMedicam::TfrmSel_RetiradaMedicam(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(QStringLiteral("frmSel_RetiradaMedicam"));
    setWindowTitle(S("Relatório Retirada Medicamentos - TC"));
    CriaPeriodo(S("Data Inicial"), S("Data Final"));
    // These members are second names for the widgets the base class made, not new widgets; the
    // same goes for the filter boxes and btnImprime below.
    MaskEdit1 = mk_data_inicial;
    MaskEdit2 = mk_data_final;
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    almox = CriaFiltroAlmox("chkAlmox", "edt_Almox", "spbtnAlmox", S("Almoxarifado"), true);
    medicamento = CriaFiltro("chkMedic", "edt_Medicam", "spbtnMedic", S("Medicamento"), [this] {
        PesquisaLista(medicamento, S("select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"), S("Nomeabr"),
                      {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}});
    });
    paciente = CriaFiltro("chkPaciente", "edt_Paciente", "spbtnPaciente", S("Paciente"), [this] {
        if (!paciente.ck->isChecked()) return;
        QString codigo;
        PesquisaPacientes()->Pesquisa(codigo);
        if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(paciente.edt, codigo);
    });
    chkAlmox = almox.ck;
    edt_Almox = almox.edt;
    chkMedic = medicamento.ck;
    edt_Medicam = medicamento.edt;
    chkPaciente = paciente.ck;
    edt_Paciente = paciente.edt;
    rgQuebra = CriaRadio("rgQuebra", QString(), {S("Sem Avanço"), S("Medicamento"), S("Data de Saida"), S("Paciente")}, 0);
    RadioGroup2 = CriaRadio("RadioGroup2", S("Ordenar por"), {S("Nome Medicam."), S("Data de Saida")}, 0);
    btnImprime = btnImprimir;
    btnImprime->setObjectName(QStringLiteral("btnImprime"));
    btnImprime->setText(S("&Imprimir"));
    btnFechar->setText(S("Fechar"));
}

// The two placeholders take the first and last day, in that order. A dispensing shows only if its
// patient, medicine and the medicine's unit of measure all exist. The medicine code follows the
// name in the sort so that two medicines of one name do not alternate, which would start a new
// page at each change under the page break by medicine.
QString TfrmSel_RetiradaMedicam::MontaSQL() const
{
    return S("select d.cod as coddistr, p.nome_pacientes, p.codi_pacientes, m.cod, m.nome, d2.qtd, u.nome_unidades as medida,"
             " d.data, d2.valid, m.preco"
             " from pacientes p, medic m, distrib2 d2, unidadesdemedida u, distrib d"
             " where p.codi_pacientes = d.codpa and m.cod = d2.codmed and m.umed = u.codi_unidades and d2.coddistr = d.cod"
             " and d.data between ? and ?")
        + FiltroMarcado(medicamento, S("m.cod")) + FiltroMarcado(paciente, S("p.codi_pacientes"))
        + FiltroMarcado(almox, S("d.almo"))
        + (Indice(RadioGroup2) == 1 ? S(" order by d.data") : S(" order by m.nome, m.cod"));
}

void TfrmSel_RetiradaMedicam::Imprime()
{
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    if (!ValidaAlmoxarifados()) return;
    const QDate ini = TFuncaoGeral::TextoParaData(TextoData(mk_data_inicial));
    const QDate fim = TFuncaoGeral::TextoParaData(TextoData(mk_data_final));
    ExecutaComTrataErro([&] {
        TfrmRel_RetiradaMedicam rel(Indice(rgQuebra));
        // The balances run over all warehouses and patients: only the
        // medicine filter narrows what is read for them.
        rel.FiltroMedicamento = medicamento.ck->isChecked() ? medicamento.edt->text() : QString();
        Emite(rel, MontaSQL(), QString(), {ini, fim});
    });
}
