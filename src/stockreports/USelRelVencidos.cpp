/*
 * Runs the stock report of batches whose validity falls in a period, printed through the standard
 * report frame. The constructor builds the filters and, once per window, the report layout; the
 * layout's lambdas read the window's state at print time. Imprime checks the filters, binds them
 * to the parameters of SQLVencidos, opens and sorts the dataset and hands its rows to the frame.
 * The click handlers keep the medicine and material filters exclusive, following the chosen kind
 * of product. The grouping flag m_porProduto must be set before printing and must agree with the
 * sort order.
 */
#include "USelRelVencidos.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "UDateEdit.h"
#include "UDMConexao.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "UListaProcedimento.h"
#include "ULayout.h"
#include "UffmRelatorio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

REGISTRA_CLASSE(TfrmSelRelVencidos);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }

// Names the buttons by id, the first name going to id 0. The list may not be longer than the
// group, because button() returns null for an id that does not exist.
void nomeia(QButtonGroup* g, std::initializer_list<const char*> nomes)
{
    int i = 0;
    for (const char* n : nomes) g->button(i++)->setObjectName(QLatin1String(n));
}

// Value of one printed line: unit value times balance, so 2.50 with a quantity of 5 gives 12.50.
double valorTotal(const TReportRow& r) { return r.num(S("VALOR")) * r.num(S("QTD")); }
} // namespace

// One row per warehouse, kind, item, validity and batch. The quantity adds the 'E' movements and
// subtracts all others up to the end date: 10 in, 3 out and 2 out give 5. The value is the highest
// unit value among those movements, not a total. At most one of the two name joins can match a
// row, since each tests tipo_produto, and coalesce takes the name found.
QString TfrmSelRelVencidos::SQLVencidos()
{
    // A null list or kind switches its condition off; the casts give the parameters a type, which
    // an "is null" test alone does not. When sem_baixa_vencidos is not 'N', movements dated after
    // the validity are left out: 10 received and 10 written off after expiry then count as 10
    // instead of 0. so_com_saldo keeps sums above zero, so negative balances go as well as zero
    // ones.
    return S("select v.almox, v.tipo_produto, v.codpeca, v.valid, v.lote, "
             "sum(iif(v.tipo_operacao = 'E',v.quant,v.quant*-1)) qtd, "
             "cast(max(v.valor) as numeric(15,2)) valor, "
             "coalesce(me.nome,ma.nome) nome "
             "from vw_movimentacao_estoque v "
             "left join medic me on me.cod = v.codpeca and v.tipo_produto = 1 "
             "left join material ma on ma.cod = v.codpeca and v.tipo_produto = 0 "
             "where v.data <= cast(:dtf as date) "
             "and v.valid between cast(:dti as date) and cast(:dtf as date) "
             "and ((cast(:sem_baixa_vencidos as DOM_BOOLEAN) = 'N') or not(v.valid < v.data)) "
             "and (cast(:tipo_produto as varchar(1)) is null or v.tipo_produto = cast(:tipo_produto as integer)) "
             "and (cast(:almox as varchar(8000)) is null "
             "or v.almox in (select out_int from f_retorna_lista(cast(:almox as varchar(8000))))) "
             "and (cast(:medic as varchar(8000)) is null or (v.tipo_produto = 1 "
             "and v.codpeca in (select out_int from f_retorna_lista(cast(:medic as varchar(8000)))))) "
             "and (cast(:mater as varchar(8000)) is null or (v.tipo_produto = 0 "
             "and v.codpeca in (select out_int from f_retorna_lista(cast(:mater as varchar(8000)))))) "
             "group by v.almox, v.tipo_produto, v.codpeca, v.valid, v.lote, coalesce(me.nome,ma.nome) "
             "having ((cast(:so_com_saldo as DOM_BOOLEAN)='N') "
             "or sum(iif(v.tipo_operacao = 'E',v.quant,v.quant*-1)) > 0)");
}

TfrmSelRelVencidos::TfrmSelRelVencidos(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frmSelRelVencidos"));
    setWindowTitle(S("Quantidade de Medicamento e Material Vencido"));

    Filtros->addWidget(new QLabel(S("Seleção"), this), m_linha++, 0, 1, 3);
    edtDtInicial = componente<TDateEdit>(this, "edtDtInicial");
    edtdtFinal = componente<TDateEdit>(this, "edtdtFinal");
    for (TDateEdit* e : {edtDtInicial, edtdtFinal}) {
        Filtros->addWidget(rotulo(e == edtDtInicial ? S("Data Inicial:") : S("Data Final:"), e, this), m_linha, 0);
        Filtros->addWidget(e, m_linha++, 1);
    }
    // Captured by value below, because the search runs long after the constructor has returned.
    const QVector<TColunaPesquisa> colMedic{{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}};
    // The lambda reads the member through this at click time. The member is assigned only when
    // CriaFiltro returns, so a copy captured here would still hold null pointers.
    Medicamento = CriaFiltro("chkMedicamento", "edt_medicamento", "spbtnMedicamento", S("Medicamento:"), [this, colMedic] {
        PesquisaLista(Medicamento, S("select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"),
                      S("Nomeabr"), colMedic);
    });
    Almox = CriaFiltroAlmox("chk_almoxarifado", "edt_almoxarifado", "spbtnAlmoxarifado", S("Almoxarifado:"), true);
    Material = CriaFiltro("chkMateria", "edtMaterial", "spbtnMaterial", S("Material:"), [this] {
        PesquisaLista(Material, S("select m.cod, m.nome from material m order by nome"), S("Materiais"), S("Nome"),
                      {{S("cod"), S("Código"), S("C"), 60}, {S("nome"), S("Nome"), S("E"), 270}});
    });
    // Second names for the same boxes as Medicamento.ck and Material.ck; a change through one is
    // seen through the other.
    chkMedicamento = Medicamento.ck;
    chkMateria = Material.ck;
    for (const TFiltroLista* f : {&Medicamento, &Almox, &Material}) f->edt->setMaxLength(100);

    chk_zero = CriaOpcao("chk_zero", S("Opções"), S("Sem Saldo Zero"));
    // Created inside the group box that CriaOpcao made for chk_zero, so both options share one
    // frame and layout.
    chkSemVencidos = botao<QCheckBox>(chk_zero->parentWidget(), "chkSemVencidos", S("Desconsiderar a Baixa de Vencidos"));
    chk_zero->parentWidget()->layout()->addWidget(chkSemVencidos);
    QButtonGroup* agrupar = CriaRadio("grpAgrupar", S("Agrupar"), {S("Almoxarifado"), S("Produto")}, 0);
    nomeia(agrupar, {"rdbAgrupAlmox", "rdbAgroupProduto"});
    rdbAgrupAlmox = qobject_cast<QRadioButton*>(agrupar->button(0));
    rdbAgroupProduto = qobject_cast<QRadioButton*>(agrupar->button(1));
    QButtonGroup* ordenar = CriaRadio("grpOrdenar", S("Ordenar"), {S("Código"), S("Nome"), S("Validade")}, 0);
    nomeia(ordenar, {"rdbcodigo", "rdbnome", "rdbvalidade"});
    rdbcodigo = qobject_cast<QRadioButton*>(ordenar->button(0));
    rdbnome = qobject_cast<QRadioButton*>(ordenar->button(1));
    rdbvalidade = qobject_cast<QRadioButton*>(ordenar->button(2));
    // The button ids are bound as tipo_produto at print, so the order of the captions must match
    // the codes in the SQL: 0 material, 1 medicine.
    rgTipoProduto = CriaRadio("rgTipoProduto", S("Produtos"), {S("Materiais"), S("Medicamentos")}, 1);

    qryPosicaoEstoque = new TClientDataSet(this, S("PosicaoEstoque"));
    qryPosicaoEstoque->CommandText = SQLVencidos();
    sdsPrefeitura = new TClientDataSet(this, S("sdsPrefeitura"));
    sdsPrefeitura->CommandText = S("select\n  p.nome\n  ,c.dizer\n  ,c.figura brasao\nfrom\n  config c\n  cross join prefeitura p");
    MontaLayout();

    // These signals come from user clicks, not from setChecked. The handlers can therefore untick
    // each other's box without calling one another, and FormShow has to apply the initial state
    // itself.
    connect(rgTipoProduto, &QButtonGroup::idClicked, this, [this] { rgTipoProdutoClick(); });
    connect(chkMedicamento, &QCheckBox::clicked, this, [this] { chkMedicamentoClick(); });
    connect(chkMateria, &QCheckBox::clicked, this, [this] { chkMateriaClick(); });
}

// Called once from the constructor; each print reuses the same bands. The column titles and the
// detail fields repeat the same left positions and widths, so a column must be moved in both.
void TfrmSelRelVencidos::MontaLayout()
{
    TffmRelorioPadrao* f = ffmRelorioPadrao1;
    TReport& r = f->frxReport;
    const qreal w = r.Page.contentWidth();
    TReportBand& ph = r.ColumnHeader(6);
    ph.Font.Bold = true;
    ph.AddLabel(0, 0, 12, 5, S("Almox")).right();
    ph.AddLabel(14, 0, 24, 5, S("Tipo Produto"));
    ph.AddLabel(39, 0, 14, 5, S("Código")).right();
    ph.AddLabel(55, 0, 63, 5, S("Nome"));
    ph.AddLabel(119, 0, 18, 5, S("Lote"));
    ph.AddLabel(138, 0, 18, 5, S("Validade"));
    ph.AddLabel(157, 0, 13, 5, S("Quant")).right();
    ph.AddLabel(171, 0, w - 171, 5, S("Valor Un")).right();
    ph.AddHLine(5.5);

    // The key is chosen for each row from m_porProduto, so one layout serves both groupings. The
    // item code is enough as a key because Imprime binds a single kind per run; a material and a
    // medicine with the same code cannot meet.
    m_grupo = &r.AddGroup([this](const TReportRow& row) {
        return m_porProduto ? row.value(S("CODPECA")) : row.value(S("ALMOX"));
    });
    TReportBand& gh = m_grupo->Header(6);
    // By warehouse it prints "Almoxarifado: 3"; by item it prints the plural of the kind, the code
    // and the name, taken from the row at hand.
    gh.AddCalc(0, 0.5, w, 5, [this](const TReportRow& row) -> QVariant {
        if (!m_porProduto) return S("Almoxarifado: ") + row.str(S("ALMOX"));
        const QString plural = row.integer(S("TIPO_PRODUTO")) == 1 ? S("Medicamentos") : S("Materiais");
        return plural + S(": ") + row.str(S("CODPECA")) + S(" -  ") + row.str(S("NOME"));
    }).bold();

    TReportBand& d = *f->frxBndDados;
    d.AddField(0, 0, 12, 4, S("ALMOX")).right();
    d.AddCalc(14, 0, 24, 4, [](const TReportRow& row) -> QVariant {
        return row.integer(S("TIPO_PRODUTO")) == 1 ? S("Medicamento") : S("Material");
    });
    d.AddField(39, 0, 14, 4, S("CODPECA")).right();
    d.AddField(55, 0, 63, 4, S("NOME"));
    d.AddField(119, 0, 18, 4, S("LOTE"));
    d.AddField(138, 0, 18, 4, S("VALID")).format(TReportFormat::Date());
    d.AddField(157, 0, 13, 4, S("QTD")).right();
    d.AddField(171, 0, w - 171, 4, S("VALOR")).format(TReportFormat::Thousands(2)).right();

    TReportBand& gf = m_grupo->Footer(6);
    gf.AddHLine(0.3);
    gf.AddSum(0, 1, 80, 4, S("QTD")).format(TReportFormat::Thousands(0)).prefix(S("Quantidade Total: ")).bold();
    // Sums the product of each line, since VALOR is a unit value: 5 at 2.50 and 3 at 4.00 give
    // 24.50, next to a total quantity of 8.
    gf.AddSum(90, 1, w - 90, 4, [](const TReportRow& row) { return QVariant(valorTotal(row)); })
        .format(TReportFormat::Thousands(2)).prefix(S("Valor Total: ")).bold().right();
}

void TfrmSelRelVencidos::FormShow(QObject* Sender)
{
    TfrmSelRelEstoque::FormShow(Sender);
    // Brings the boxes and search buttons in line with the kind already selected, as no click has
    // happened yet.
    rgTipoProdutoClick();
}

// Turns off the filter of the kind not chosen and enables the other. The codes of the abandoned
// kind are cleared too, so they cannot reach the query; the filter of the chosen kind keeps its
// tick and codes.
void TfrmSelRelVencidos::rgTipoProdutoClick()
{
    const bool materiais = rgTipoProduto->checkedId() == 0;
    QCheckBox* desliga = materiais ? chkMedicamento : chkMateria;
    QCheckBox* liga = materiais ? chkMateria : chkMedicamento;
    desliga->setChecked(false);
    (materiais ? Medicamento : Material).edt->clear();
    desliga->setEnabled(false);
    (materiais ? Medicamento : Material).spbtn->setEnabled(false);
    liga->setEnabled(true);
    (materiais ? Material : Medicamento).spbtn->setEnabled(true);
}

// Ticking this box unticks the material one, and then each edit whose box is off is emptied. Codes
// thus remain only beside a ticked box; unticking this box also discards its own list.
void TfrmSelRelVencidos::chkMedicamentoClick()
{
    if (chkMedicamento->isChecked()) chkMateria->setChecked(false);
    if (!chkMateria->isChecked()) Material.edt->clear();
    if (!chkMedicamento->isChecked()) Medicamento.edt->clear();
}

void TfrmSelRelVencidos::chkMateriaClick()
{
    if (chkMateria->isChecked()) chkMedicamento->setChecked(false);
    if (!chkMedicamento->isChecked()) Medicamento.edt->clear();
    if (!chkMateria->isChecked()) Material.edt->clear();
}

// The checks come first and each ends the print with its message. After that the parameters are
// bound on a closed dataset, the statement is logged and opened, and the rows are sorted before
// the layout reads them.
void TfrmSelRelVencidos::Imprime()
{
    if (!ValidaAlmoxarifados()) return;
    if (chkMedicamento->isChecked() && Medicamento.edt->text().trimmed().isEmpty())
        return TFuncaoGeral::Mensagem(S("Informe o Medicamento"));
    // rgTipoProdutoClick already unticks the medicine box when materials are chosen; this stops a
    // print if both are still set.
    if (rgTipoProduto->checkedId() == 0 && chkMedicamento->isChecked())
        return TFuncaoGeral::Mensagem(S("Foi Selecinado Materiais e informado Códigos de medicamentos"));

    TClientDataSet* q = qryPosicaoEstoque;
    // Closed before the connection and parameters change, so that Open runs the statement anew
    // with this print's values.
    q->Close();
    q->SetConnection(Conexao());
    sdsPrefeitura->SetConnection(Conexao());
    // Closes both datasets on every way out, the empty result and exceptions included. It is
    // declared before the report source, so it is destroyed after it and the rows stay open while
    // the report is laid out.
    struct Fecha {
        TClientDataSet* a;
        TClientDataSet* b;
        ~Fecha()
        {
            a->Close();
            b->Close();
        }
    } fecha{q, sdsPrefeitura};
    // Read by the group key and the group header while printing, so it is set before the report
    // runs.
    m_porProduto = rdbAgroupProduto->isChecked();
    const QString ordem = rdbnome->isChecked() ? S("nome") : rdbvalidade->isChecked() ? S("valid") : S("codPeca");
    const QString grupo = m_porProduto ? S("codpeca") : S("Almox");

    // A valid date with an empty QTime becomes midnight of that day; an empty edit gives an
    // invalid QDateTime.
    const auto dia = [](const TDateEdit* e) { return e->DateValue().isValid() ? QDateTime(e->DateValue(), QTime()) : QDateTime(); };
    ParamData(q, S("dti"), dia(edtDtInicial), QDateTime());
    ParamData(q, S("dtf"), dia(edtdtFinal), QDateTime());
    // The lists reach the database as whole codes, ranges expanded.
    ParamTexto(q, S("almox"), ListaParaProcedimento(Almox), QString());
    ParamTexto(q, S("medic"), ListaParaProcedimento(Medicamento), QString());
    ParamTexto(q, S("mater"), ListaParaProcedimento(Material), QString());
    ParamSimNao(q, S("so_com_saldo"), chk_zero->isChecked());
    ParamSimNao(q, S("sem_baixa_vencidos"), chkSemVencidos->isChecked());
    ParamTexto(q, S("tipo_produto"), QString::number(rgTipoProduto->checkedId()), QString());
    RegistraComandoRelatorio(q->CommandText, windowTitle());
    q->Open();
    if (q->IsEmpty()) return TFuncaoGeral::Mensagem(S("Nada para imprimir no período selecionado"));
    // The group column goes first so that the rows of a group are adjacent; otherwise one
    // warehouse could open several groups. Grouped by warehouse and ordered by name, the key is
    // "Almox;nome".
    q->SortBy(grupo + S(";") + ordem);

    const QString plural = rgTipoProduto->checkedId() == 1 ? S("Medicamentos") : S("Materiais");
    TParamsRelatorio params(&ffmRelorioPadrao1->frxReport, sdsPrefeitura,
                            S("Relatório Quantidade de ") + plural + S(" Vencidos"));
    params.Periodo.clear();
    params.Zebrado = true;
    // Reads straight from the open dataset, in the order SortBy left it.
    TDataSetReportSource linhas(*q);
    ExecutaComTrataErro([&] { ffmRelorioPadrao1->ImprimeRelatorio(&params, &linhas); });
}
