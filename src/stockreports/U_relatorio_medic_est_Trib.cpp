/*
 * Lists the medicine entries of a period in landscape, each line with its unit price and the stock
 * balance worked back to that entry. The window builds the main query and copies its options into
 * the layout before Emite; the layout then consults those options row by row to decide page breaks
 * and prices. The balance is not part of the main query: each row triggers a query of its own
 * through Transacao, with the row's medicine, expiry date, entry date and entry code as
 * parameters.
 */
#include "U_relatorio_medic_est_Trib.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(TfrmRelEstoqueMed);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }

// Starts from the present stock of one medicine and expiry date and undoes what came later: later
// entries and movements with tipoop 1 are subtracted, while issues, movements with tipoop 0 and
// distributions are added back. With 100 now, 30 entered and 20 issued since, the balance is 100 -
// 30 + 20 = 90. Additions to stock count strictly after the date, removals from the date itself
// on. Each coalesce is needed because a sum over no rows is NULL and would make the whole result
// NULL. The table rdb$database has one row, so exactly one value comes back.
const char* const kSqlSaldo =
    "select coalesce((select sum(qt) from estmed where cod = ? and valid = ?), 0)"
    " - coalesce((select sum(e2.quant) from entradas2 e2 inner join entradas e on e.codi_entrada = e2.codentr"
    "   where e2.codpeca = ? and e2.valid = ? and e.data > ? and e.codi_entrada > ? and e.tipomat = 'Medicamento'), 0)"
    " - coalesce((select sum(m2.quant) from mvestoque2 m2 inner join mvestoque m on m.cod = m2.codmv"
    "   where m.tipoest = 1 and m.tipoop = 1 and m2.codpeca = ? and m2.valid = ? and m.data > ?), 0)"
    " + coalesce((select sum(s2.quant) from saidas2 s2 inner join saidas s on s.cod = s2.codsai"
    "   where s.tipomat = 'Medicamento' and s2.codpeca = ? and s2.valid = ? and s.data >= ?), 0)"
    " + coalesce((select sum(m2.quant) from mvestoque2 m2 inner join mvestoque m on m.cod = m2.codmv"
    "   where m.tipoest = 1 and m.tipoop = 0 and m2.codpeca = ? and m2.valid = ? and m.data >= ?), 0)"
    " + coalesce((select sum(d2.qtd) from distrib2 d2 inner join distrib d on d.cod = d2.coddistr"
    "   where d2.codmed = ? and d2.valid = ? and d.data >= ?), 0)"
    " from rdb$database";
} // namespace

// ---------------------------------------------------------------- layout

TfrmRelEstoqMedTrib::TfrmRelEstoqMedTrib()
{
    TReport& r = QuickRep1;
    // The last column starts at 254, so the page must be landscape before Largura is read.
    Paisagem();
    r.Caption = S("Relatório de Estoque de Medicamentos");
    const qreal w = Largura;
    qrlTitulo->Text = r.Caption;
    qrlTitulo->X = 0;
    qrlTitulo->W = w;
    qrlTitulo->center();
    qrsData->Text = S("Data : [DATE]");
    qrsPagina->Text = S("Página : [PAGE]");

    // The page break: a group of no height per break value.
    TReportGroup& g = r.AddGroup([this](const TReportRow& row) { return Quebra(row); });
    g.Header(0).ForceNewPage = true;

    TReportBand& ch = r.ColumnHeader(10);
    ch.Font.Bold = true;
    QRBand2 = &r.Detail(5);
    TReportBand& d = *QRBand2;
    struct Col {
        qreal x, w;
        const char* titulo;
    };
    // The positions are repeated in the detail fields below, and both must change together. The
    // last column takes the remaining width: with w at 277, Saldo gets 23.
    const Col cols[] = {{0, 70, "Nome do Medicamento"}, {71, 15, "Entrada"},        {87, 18, "Quantidade"},
                        {106, 20, "Data de Entrada"},    {127, 23, "Nota Fiscal Nº."}, {151, 21, "Valor Unitário"},
                        {173, 59, "Fornecedor"},         {233, 20, "Data de Validade"}, {254, w - 254, "Saldo"}};
    for (const Col& c : cols) {
        ch.AddLabel(c.x, 0.5, c.w, 9, S(c.titulo)).memo(false).center();
        // The line runs in the gap before the column: for x = 71 it stands at 70.5, between the
        // name ending at 70 and the entry code. The first column has nothing to its left and gets
        // none.
        if (c.x > 0) {
            ch.AddVLine(c.x - 0.5);
            d.AddVLine(c.x - 0.5);
        }
    }
    ch.AddHLine(9.8);
    d.AddField(0, 0, 70, 5, S("NOME"));
    d.AddField(71, 0, 15, 5, S("CODI_ENTRADA"));
    d.AddField(87, 0, 18, 5, S("QUANT")).center();
    d.AddField(106, 0, 20, 5, S("DATA")).format(TReportFormat::Date());
    d.AddField(127, 0, 23, 5, S("NOTAF")).center();
    // Computed for each row rather than bound to a column, because the choice between VALOR and
    // PRECO depends on an option set after construction.
    qrlblPreco = &d.AddCalc(151, 0, 21, 5, [this](const TReportRow& row) { return Preco(row); })
                      .format(TReportFormat::Thousands(2)).right().named(S("qrlblPreco"));
    d.AddField(173, 0, 59, 5, S("NOME_FORNECEDORES"));
    d.AddField(233, 0, 20, 5, S("VALID")).format(TReportFormat::Date());
    LbSaldo = &d.AddCalc(254, 0, w - 254, 5, [this](const TReportRow& row) { return Saldo(row); })
                   .format(TReportFormat::Thousands(0)).right().named(S("LbSaldo"));
}

QVariant TfrmRelEstoqMedTrib::Quebra(const TReportRow& r) const
{
    // A constant value keeps all rows in one group, so no further page is forced. The same happens
    // in the default case, which also catches the -1 of a radio group with no button chosen.
    if (!AvancaPagina) return 0;
    // The medicine and the supplier by their codes: two of one name are two pages.
    switch (TipoQuebra) {
    case 0: return r.value(S("CODPECA")).toString();
    case 1: return r.value(S("DATA")).toString();
    case 2: return r.value(S("CODI_FORNECEDORES")).toString();
    default: return 0;
    }
}

QVariant TfrmRelEstoqMedTrib::Preco(const TReportRow& r) const
{
    const double valor = r.num(S("VALOR"));
    // The registered price replaces the entry's value only when that value is above zero. With the
    // option on, VALOR 4 and PRECO 5 print 5, but VALOR 0 prints 0 whatever PRECO holds.
    return PrecoCadastro && valor > 0 ? r.num(S("PRECO")) : valor;
}

QVariant TfrmRelEstoqMedTrib::Saldo(const TReportRow& r)
{
    const QVariant c = r.value(S("CODPECA")), v = r.value(S("VALID")), d = r.value(S("DATA")),
                   e = r.value(S("CODI_ENTRADA"));
    // The 18 values follow the question marks of kSqlSaldo by position: two for the stock, four
    // for the entries, the only part that also takes the entry code, and three for each of the
    // other four sums. Any change to the SQL must be mirrored here.
    const QVariantList p = {c, v, c, v, d, e, c, v, d, c, v, d, c, v, d, c, v, d};
    // Without a transaction the variant stays invalid, and toLongLong turns that into a balance of
    // 0.
    const QVariant s = Transacao ? Transacao->selectValue(S(kSqlSaldo), p) : QVariant();
    return s.toLongLong();
}

// ---------------------------------------------------------------- window

TfrmRelEstoqueMed::TfrmRelEstoqueMed(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frmRelEstoqueMed"));
    setWindowTitle(S("Relat. de Estoque de Medicamentos - TC"));
    CriaPeriodo(S("Data Inicial"), S("Data Final"));
    MaskEdit1 = mk_data_inicial;
    MaskEdit2 = mk_data_final;
    MaskEdit1->setObjectName(S("MaskEdit1"));
    MaskEdit2->setObjectName(S("MaskEdit2"));
    almox = CriaFiltroAlmox("chkAlmox", "edtAlmox", "spbtnPesqAlmox", S("Almoxarifado"), true);
    medic = CriaFiltro("chkMedic", "edtMedic", "spbtnPesqMedic", S("Medicamento"), [this] {
        PesquisaLista(medic, S("Select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"), S("Nomeabr"),
                      {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}});
    });
    fornec = CriaFiltro("chkFornec", "edtFornec", "spbtnPesqForn", S("Fornecedor"), [this] {
        PesquisaLista(fornec,
                      S("Select Codi_Fornecedores as Cod, Nome_Fornecedores as Nome from Fornecedores ")
                          + S(" order by nome_fornecedores"),
                      S("Fornecedores"), S("Nome"),
                      {{S("cod"), S("Código"), S("C"), 60}, {S("nome"), S("Nome do Fornecedor"), S("E"), 270}});
    });
    chkAlmox = almox.ck;
    edtAlmox = almox.edt;
    chkMedic = medic.ck;
    edtMedic = medic.edt;
    chkFornec = fornec.ck;
    edtFornec = fornec.edt;
    chkAvanca = CriaOpcao("chkAvanca", QString(), S("Avançar Página"));
    // No break is preselected, unlike the order below. Until the user picks one checkedId() is -1,
    // which Quebra treats as no break.
    RadioGroup1 = CriaRadio("RadioGroup1", QString(), {S("Medicamento"), S("Data Entrada"), S("Fornecedor")}, -1);
    // Relies on CriaRadio making the group box the parent of the button group. With another parent
    // the cast gives null and the next line would use it.
    gbRadioGroup1 = qobject_cast<QGroupBox*>(RadioGroup1->parent());
    gbRadioGroup1->setEnabled(false);
    RadioGroup2 = CriaRadio("RadioGroup2", S("Ordenar por"), {S("Nome Medicamento"), S("Data de Entrada")}, 0);
    chkPreco = CriaOpcao("chkPreco", QString(), S("Considerar Preço do Cadastro de Medicamento"));
    btnImprimir->setText(S("&Imprimir"));
    btnFechar->setText(S("Fechar"));
    connect(chkAvanca, &QCheckBox::toggled, this, [this] { chkAvancaClick(); });
}

void TfrmRelEstoqueMed::chkAvancaClick()
{
    // Disabling the box leaves the chosen button as it was, so the choice returns when the option
    // is ticked again.
    gbRadioGroup1->setEnabled(chkAvanca->isChecked());
}

QString TfrmRelEstoqueMed::MontaSQL() const
{
    // Apart from the average, each selected column must also stand in the GROUP BY, so a new
    // column has to be added in both places. CODPECA, VALID, DATA and CODI_ENTRADA are needed even
    // where they are not printed, because Saldo takes its parameters from them.
    return S("Select e.codi_entrada, e.data, e.notaf, e2.codpeca, m.nome, m.preco, avg(e2.valor) as Media,")
        + S(" e2.valor, e2.valid,  e2.quant, f.nome_fornecedores, f.codi_fornecedores  from medic m")
        + S(" inner join entradas2    e2 on e2.codpeca = m.cod")
        + S(" inner join entradas      e on e.codi_entrada = e2.codentr")
        + S(" inner join fornecedores  f on f.codi_fornecedores = e.codi_forn")
        + S(" where ") + PeriodoSQL(S("e.data"))
        + S("  and e.tipomat = ") + TFuncaoGeral::TextoSQL(S("Medicamento"))
        + FiltroMarcado(medic, S("m.cod")) + FiltroMarcado(fornec, S("f.codi_fornecedores"))
        + FiltroMarcado(almox, S("e.codi_almoxarifado"))
        // The medicine's code right after its name: medicines of one name one
        // after the other, in the grouping's own sort.
        + S(" group by m.nome, e2.codpeca, e.codi_entrada, e.data, e.notaf, m.preco, ")
        + S(" e2.valor, f.nome_fornecedores, e2.valid, e2.quant, f.codi_fornecedores")
        + (RadioGroup2->checkedId() == 1 ? S(" order by e.data") : S(" order by m.nome, e2.codpeca"));
}

void TfrmRelEstoqueMed::Imprime()
{
    // Both checks come before the report is built; if either fails, nothing is printed and the
    // window keeps its settings.
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    if (!ValidaAlmoxarifados()) return;
    ExecutaComTrataErro([this] {
        TfrmRelEstoqMedTrib rel;
        // The enabled state of the box stands for the tick in chkAvanca, which chkAvancaClick
        // keeps in step. These three options must be set before Emite, since Quebra and Preco read
        // them while rows are printed.
        rel.AvancaPagina = gbRadioGroup1->isEnabled();
        rel.TipoQuebra = RadioGroup1->checkedId();
        rel.PrecoCadastro = chkPreco->isChecked();
        Emite(rel, MontaSQL(), QString());
    });
}
