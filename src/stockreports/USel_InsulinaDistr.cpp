/*
 * Prints the insulin dispensed in a period, with the window gathering dates and filters and
 * Imprime feeding a report built for that one run. Two strands of data meet there: SomaInsulina
 * and NroPacientes fill the summary box without regard to the warehouse, patient, medicine and
 * doctor filters, while MontaSQL supplies the filtered detail rows. The box values have to be set
 * before Emite, since the bands read them from the report object as they print. Sub-totals and
 * grand totals are not queried but counted by the bands, so they depend on header, detail and
 * footer being reached in that order.
 */
#include "USel_InsulinaDistr.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesquisaPacientes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(TfrmSel_InsulinaDistr);

namespace {
// The literals carry accents, as in "Endereço", and are decoded as UTF-8, so the file must stay
// saved in that encoding.
QString S(const char* t) { return QString::fromUtf8(t); }
}

// ---------------------------------------------------------------- layout

TfrmRel_InsulinaDistr::TfrmRel_InsulinaDistr()
{
    TReport& r = QuickRep1;
    r.Caption = S("Insulinas distribuidas");
    TReportBand& tb = r.TitleBand(16);
    const char* rotulos[] = {"Nro de Pacientes", "Saldo Anterior", "Entradas", "Saidas", "Estoque"};
    const qreal w = Largura / 5;
    for (int i = 0; i < 5; ++i) {
        tb.AddLabel(i * w, 1, w, 5, S(rotulos[i])).center().bold();
        // The lambda keeps a copy of i and reads the members at print time, because they are still
        // 0 while the constructor runs. The index joins caption and value, so v must follow the
        // order of rotulos: i = 3 prints Saidas under "Saidas".
        tb.AddCalc(i * w, 7, w, 5, [this, i](const TReportRow&) -> QVariant {
            const qint64 v[] = {NroPacientes, SaldoAnterior, Entradas, Saidas, Estoque};
            return Inteiro(v[i]);
        }).center();
    }
    tb.AddHLine(0.2);
    tb.AddHLine(13);

    struct C {
        const char* titulo;
        const char* campo;
        qreal x, w;
    };
    // One table places both captions and fields, so a column moved here stays aligned in the two
    // bands. Columns are 1 apart: 17 + 50 = 67 and the next starts at 68. The field names must
    // match the columns of MontaSQL, its aliases Ender and Posol included.
    const C cols[] = {{"Registro", "CODPA", 0, 16},        {"Nome do Paciente", "NOME_PACIENTES", 17, 50},
                      {"Endereço", "ENDER", 68, 62},       {"Data Nasc.", "NASC_PACIENTES", 131, 20},
                      {"Unid/Dia", "POSOL", 152, 18},      {"Frasco/Mes", "QTD", 171, 19}};
    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    for (const C& c : cols) ch.AddLabel(c.x, 0.5, c.w, 5, S(c.titulo));
    ch.AddHLine(5.8);

    // By the insulin's code: two of one short name are two groups.
    TReportGroup& g = r.AddGroup(QStringLiteral("CODMED"));
    TReportBand& gh = g.Header(7);
    gh.Font.Bold = true;
    // PrintIf serves as a hook: it answers true in any case and zeroes the group counters before
    // the rows of the next insulin. Without it the second sub-total would still contain the first
    // group. The grand totals are left alone here and are zeroed in Inicia.
    gh.PrintIf = [this](const TReportRow&) {
        LinhasGrupo = FrascosGrupo = 0;
        return true;
    };
    gh.AddField(0, 1, Largura, 5, QStringLiteral("NOMEABR")).prefix(S("Cadastro de pacientes em uso de "));

    TReportBand& d = r.Detail(5);
    // A row is counted as it is about to print and feeds both pairs of counters. Rows with QTD 2
    // and 3 in one group and 4 in the next give sub-totals of 5 and 4 and a grand total of 9.
    d.PrintIf = [this](const TReportRow& row) {
        ++LinhasGrupo;
        ++LinhasTotal;
        FrascosGrupo += row.integer(QStringLiteral("QTD"));
        FrascosTotal += row.integer(QStringLiteral("QTD"));
        return true;
    };
    for (const C& c : cols) {
        TReportItem& f = d.AddField(c.x, 0, c.w, 5, QLatin1String(c.campo));
        if (QLatin1String(c.campo) == QLatin1String("NASC_PACIENTES")) f.format(TReportFormat::Date());
    }

    TReportBand& gf = g.Footer(7);
    gf.Font.Bold = true;
    // Evaluated when the footer prints, after the group's rows were counted and before the next
    // header zeroes the counters.
    gf.AddCalc(0, 1, 100, 5, [this](const TReportRow&) -> QVariant {
        return Inteiro(LinhasGrupo) + S(" paciente listados desta insulina");
    });
    gf.AddCalc(110, 1, 80, 5, [this](const TReportRow&) -> QVariant { return Inteiro(FrascosGrupo); })
        .prefix(S("Sub-Total de Frascos ")).right();

    TReportBand& fim = r.Summary(8);
    fim.Font.Bold = true;
    fim.AddHLine(0.5);
    fim.AddCalc(0, 1.5, 100, 5, [this](const TReportRow&) -> QVariant {
        return Inteiro(LinhasTotal) + S(" paciente listados no período");
    });
    fim.AddCalc(110, 1.5, 80, 5, [this](const TReportRow&) -> QVariant { return Inteiro(FrascosTotal); })
        .prefix(S("Total Geral de Frascos ")).right();
}

// ---------------------------------------------------------------- window

TfrmSel_InsulinaDistr::TfrmSel_InsulinaDistr(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(QStringLiteral("frmSel_InsulinaDistr"));
    setWindowTitle(S("Insulinas distribuidas"));
    CriaPeriodo();
    // Second names for the date fields of the base window, not widgets of their own.
    edtDtInic = mk_data_inicial;
    edtDtFinal = mk_data_final;
    almox = CriaFiltroAlmox("chkAlmox", "edtAlmox", "spbtnAlmox", S("Almoxarifado:"), true);
    // The search needs the box ticked, and one that ends with an empty code leaves the edit as it
    // was.
    paciente = CriaFiltro("chkPaciente", "edtPaciente", "spbtnPaciente", S("Paciente:"), [this] {
        if (!paciente.ck->isChecked()) return;
        QString codigo;
        PesquisaPacientes()->Pesquisa(codigo);
        if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(paciente.edt, codigo);
    });
    medicam = CriaFiltro("chkMedicam", "edtMedicam", "spbtnMedicam", S("Tipo Insulina:"), [this] {
        PesquisaLista(medicam, S("select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"), S("Nomeabr"),
                      {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}});
    });
    // distinct keeps a professional with several matching funcesp rows to a single line of the
    // list.
    funcion = CriaFiltro("chkFuncion", "edtFuncion", "spbtnFuncion", S("Médico:"), [this] {
        PesquisaLista(funcion,
                      S("select distinct f.cod, f.nome from funcionarios f inner join funcesp e on e.codfunc = f.cod"
                        " inner join cbo c on e.cbo = c.codigo where c.medico = 1 and f.ativo = 'S' order by f.nome"),
                      S("Servidor"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Nome do Profissional"), S("E"), 300}});
    });
    // MontaSQL takes id 1 as order by name and any other id as order by code, so the position of
    // these captions has a meaning.
    rgOrdem = CriaRadio("rgOrdem", S(" Ordenar paciente "), {S("Por Codigo"), S("Por Nome")}, 1);
    bt_ok = btnImprimir;
    bt_ok->setObjectName(QStringLiteral("bt_ok"));
    bt_ok->setText(S("&Imprimir"));
    bt_fechar = btnFechar;
    bt_fechar->setObjectName(QStringLiteral("bt_fechar"));
    bt_fechar->setText(S("&Fechar"));
}

// An empty date passes, so the field can be left unfilled; text that is no valid date brings a
// message and takes the focus back. The final date follows the same rule.
void TfrmSel_InsulinaDistr::mk_data_inicialExit()
{
    if (!TextoData(mk_data_inicial).isEmpty() && !TFuncaoGeral::DataValida(mk_data_inicial->text())) {
        TFuncaoGeral::Mensagem(S("Data Inicial inválida"));
        mk_data_inicial->setFocus();
    }
}

void TfrmSel_InsulinaDistr::mk_data_finalExit()
{
    if (!TextoData(mk_data_final).isEmpty() && !TFuncaoGeral::DataValida(mk_data_final->text())) {
        TFuncaoGeral::Mensagem(S("Data Final inválida"));
        mk_data_final->setFocus();
    }
}

// Each kind of movement contributes one SELECT with a sum per medicine, and the sums are added up
// at the end. A medicine without movement gives no row and adds nothing. A database error is
// recorded and yields 0, with which the caller goes on.
qint64 TfrmSel_InsulinaDistr::SomaInsulina(bool entradas, bool antes) const
{
    // The two ranges meet without overlapping: "<" leaves the initial date out, "between" takes
    // both ends in. For a period from 01/03 to 31/03, a movement of 01/03 belongs to the period
    // and not to the previous balance.
    const QString p = antes ? S(" < ?") : S(" between ? and ?");
    // The same transfer query goes into entries and exits. With no warehouse condition it raises
    // both figures alike and cancels in the balance: 30 units transferred add 30 to Entradas and
    // 30 to Saidas, and Estoque stays the same. Taking it out of one side alone would shift the
    // stock.
    const QString transf = S("select sum(t2.quant) as q from transfer2 t2 inner join transfer tf on tf.cod = t2.codtransfer"
                             " inner join medic me on me.cod = t2.item where me.tipo = 'I' and tf.tipoitens = 'Medicamento'"
                             " and tf.data") + p + S(" group by t2.item");
    QStringList partes;
    if (entradas) {
        partes << S("select sum(i2.quant) as q from impl2 i2 inner join impl im on im.cod = i2.codimpl"
                    " inner join medic me on me.cod = i2.codpeca where me.tipo = 'I' and im.tipop = 'Medicamento'"
                    " and im.data") + p + S(" group by i2.codpeca")
               << S("select sum(e2.quant) as q from entradas2 e2 inner join entradas en on en.codi_entrada = e2.codentr"
                    " inner join medic me on me.cod = e2.codpeca where me.tipo = 'I' and en.tipomat = 'Medicamento'"
                    " and en.data") + p + S(" group by e2.codpeca")
               << transf
               << S("select sum(a2.quant) as q from mvestoque2 a2 inner join mvestoque aj on aj.cod = a2.codmv"
                    " inner join medic me on me.cod = a2.codpeca where me.tipo = 'I' and aj.tipoest = 1 and aj.tipoop = 1"
                    " and aj.data") + p + S(" group by a2.codpeca");
    } else {
        // Adjustments sit in one table for both directions: tipoop = 1 is summed with the entries
        // above, tipoop = 0 with the exits here.
        partes << S("select sum(d2.qtd) as q from distrib2 d2 inner join distrib dt on dt.cod = d2.coddistr"
                    " inner join medic me on me.cod = d2.codmed where me.tipo = 'I' and dt.data") + p + S(" group by d2.codmed")
               << S("select sum(s2.quant) as q from saidas2 s2 inner join saidas sa on sa.cod = s2.codsai"
                    " inner join medic me on me.cod = s2.codpeca where me.tipo = 'I' and sa.tipomat = 'Medicamento'"
                    " and sa.data") + p + S(" group by s2.codpeca")
               << transf
               << S("select sum(a2.quant) as q from mvestoque2 a2 inner join mvestoque aj on aj.cod = a2.codmv"
                    " inner join medic me on me.cod = a2.codpeca where me.tipo = 'I' and aj.tipoest = 1 and aj.tipoop = 0"
                    " and aj.data") + p + S(" group by a2.codpeca");
    }
    const QDate ini = TFuncaoGeral::TextoParaData(TextoData(mk_data_inicial));
    const QDate fim = TFuncaoGeral::TextoParaData(TextoData(mk_data_final));
    QVariantList params;
    // The placeholders are positional, so the dates are repeated for each SELECT in the order it
    // names them. Four parts take 4 values before the period and 8 within it (ini, fim, ini, fim
    // and so on). A part added above is covered by the loop if it uses p exactly once.
    for (int i = 0; i < partes.size(); ++i) {
        params << ini;
        if (!antes) params << fim;
    }
    qint64 total = 0;
    try {
        // "union all" matters: a plain union would merge equal sums, and two medicines with 10
        // units each would count as 10 instead of 20.
        for (const QVariantList& r : Conexao()->select(partes.join(S(" union all ")), params)) total += r.value(0).toLongLong();
    } catch (const std::exception& e) {
        RegistraErro(windowTitle(), &e);
        return 0;
    }
    return total;
}

// Counts patients registered in pacmed with an insulin, whatever the period; distinct makes a
// patient with two insulins count once.
qint64 TfrmSel_InsulinaDistr::NroPacientes() const
{
    try {
        return Conexao()
            ->selectValue(S("select count(distinct pm.codpa) from pacmed pm inner join medic me on me.cod = pm.codmed"
                            " where me.tipo = 'I'"))
            .toLongLong();
    } catch (const std::exception& e) {
        RegistraErro(windowTitle(), &e);
        return 0;
    }
}

// The left joins keep a dispensing whose dosage, doctor, street or district is not registered.
// Ender is a concatenation, and in SQL a null part makes the whole null, so a missing street name,
// number or district leaves the address blank. Both orders begin with NOMEABR and CODMED because
// the report breaks its groups on CODMED; rows of one insulin that did not follow each other would
// open the group again.
QString TfrmSel_InsulinaDistr::MontaSQL() const
{
    return S("select d2.codmed, me.nomeabr, dt.codpa, pa.nome_pacientes, pa.nasc_pacientes, d2.qtd, pm.freq as Posol, dt.data,")
        + S(" r.nome_ruas || ', ' || pa.nume_pacientes || ' - ' || b.nome_bairros as Ender, fu.nome as Medico")
        + S(" from distrib2 d2 inner join distrib dt on dt.cod = d2.coddistr inner join medic me on me.cod = d2.codmed")
        + S(" inner join pacientes pa on pa.codi_pacientes = dt.codpa")
        + S(" left join pacmed pm on pm.codpa = dt.codpa and pm.codmed = d2.codmed")
        + S(" left join funcionarios fu on fu.cod = dt.medico left join ruas r on r.codi_ruas = pa.codi_ruas")
        + S(" left join bairros b on b.codi_bairros = pa.codi_bairros")
        + S(" where ") + PeriodoSQL(S("dt.data")) + S(" and me.tipo = ") + TFuncaoGeral::TextoSQL(S("I"))
        + FiltroMarcado(almox, S("dt.almo")) + FiltroMarcado(paciente, S("dt.codpa")) + FiltroMarcado(medicam, S("d2.codmed"))
        + FiltroMarcado(funcion, S("dt.medico"))
        + (rgOrdem->checkedId() == 1 ? S(" ORDER BY ME.NOMEABR, D2.CODMED, PA.NOME_PACIENTES, PA.CODI_PACIENTES, DT.DATA")
                                     : S(" ORDER BY ME.NOMEABR, D2.CODMED, dt.CODPA, PA.NOME_PACIENTES, DT.DATA"));
}

void TfrmSel_InsulinaDistr::Imprime()
{
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    if (!ValidaAlmoxarifados()) return;
    ExecutaComTrataErro([this] {
        TfrmRel_InsulinaDistr rel;
        rel.NroPacientes = NroPacientes();
        // The previous balance is not stored anywhere here but worked out from the movements
        // before the initial date.
        const qint64 entAntes = SomaInsulina(true, true), saiAntes = SomaInsulina(false, true);
        rel.Entradas = SomaInsulina(true, false);
        rel.Saidas = SomaInsulina(false, false);
        rel.SaldoAnterior = entAntes - saiAntes;
        // Stock at the end of the period, not today's. With 500 in and 380 out before it,
        // SaldoAnterior is 120; 200 entries and 150 exits in the period then give 170.
        rel.Estoque = rel.SaldoAnterior + rel.Entradas - rel.Saidas;
        rel.qrlTitulo->Text = S("Relatório de Consumo Insulina de ") + mk_data_inicial->text() + S(" a ") + mk_data_final->text();
        Emite(rel, MontaSQL(), QString());
    });
}
