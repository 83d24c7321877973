/*
 * Prints the stock position of medicines on a chosen day, optionally listing the lots of each one.
 * The constructor builds the filters and two lasting layouts, with and without money values, and
 * each print picks one of them. A main query supplies the medicine lines, and the report calls
 * back into Lotes for the lots of a line. The callbacks read the break, the day, the zero-balance
 * flag and the transaction from members, so Imprime must set these before it renders. Lotes in
 * turn stores the quantity and price of the current medicine, which the lot columns and footer
 * use.
 */
#include "U_rel_medicamento_estoque.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UffmRelatorio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_relatorio_estoque_medicamento);

namespace {
// Captions such as "Código" carry accents, so the literals have to reach the program as UTF-8 or
// they would print garbled.
QString S(const char* t) { return QString::fromUtf8(t); }

// Indexed by the checked id of rgQuebra, so the order must follow its captions: id 4 gives "Tipo
// de Medicamento: ". A new break needs an entry here too, or Imprime would read past the end.
const char* const kQuebras[] = {"", "Almoxarifado: ", "Classe: ", "Programa: ", "Tipo de Medicamento: ", "Local Fisico: "};

double valorTotal(const TReportRow& r)
{
    return r.num(S("OUT_QUANTIDADE")) * r.num(S("OUT_VLR_UNITARIO"));
}
} // namespace

// ---------------------------------------------------------------- queries

QString Tfrm_relatorio_estoque_medicamento::SQLMedicamentos()
{
    // The two flags filter the procedure's rows from outside. The reorder test is strict: with a
    // minimum of 10, a stock of 9 stays and a stock of 10 drops out. A null ponto_reposicao counts
    // as 'N' and a null saldo_zero as 'S', so neither then filters. With saldo_zero 'N', negative
    // balances go as well as zeros. The break is returned as column quebra because Lotes reads it
    // back from the row.
    return S("select out_cod_medicmnto, out_nome_medicmnto, out_cod_quebra, out_nome_quebra, out_quantidade, "
             "out_vlr_unitario, out_qtd_min, out_almox, out_un_medida, cast(:in_quebra as integer) quebra "
             "from pr_rel_estoque(:in_almox, :in_medicmnto, :in_classe, :in_progr, :in_tipo, :in_local, "
             ":in_data, :in_quebra, :in_ordena, :in_tipo_preco, :in_ativo) "
             "where (coalesce(cast(:ponto_reposicao as dom_boolean), 'N') = 'N' or (out_qtd_min > out_quantidade)) "
             "and (coalesce(cast(:saldo_zero as dom_boolean), 'S') = 'S' or (out_quantidade > 0))");
}

// Works backwards from the present balance: with 50 now, 20 received and 5 issued since the day,
// the net movement is 15 and the day's balance 35. Counting starts on the day after :data, so the
// day's own movements remain in the result. Type 'E' adds and other types subtract; the coalesce
// keeps a lot without later movements from turning null. A null out_almox admits all warehouses.
// Lots come out by warehouse, then latest expiry first, then lot.
QString Tfrm_relatorio_estoque_medicamento::SQLLoteValid()
{
    // Each balance row less its movements after the day up to today; the
    // lots of the listed warehouses merge unless the break is by warehouse.
    return S("select sum(l.qt_dia) qtde, l.valid, l.almox, l.lote from ("
             " select e.qt - coalesce((select sum(iif(v.tipo_operacao = 'E', v.quant, v.quant * -1))"
             "   from vw_movimentacao_estoque v"
             "  where v.tipo_produto = 1 and v.codpeca = e.cod and v.valid = e.valid and v.almox = e.almo"
             "    and v.lote = e.lote and v.data between cast(:data as date) + 1 and current_date), 0) qt_dia,"
             " e.valid, iif(cast(:quebra as integer) = 1, e.almo, null) almox, e.lote"
             " from estmed e join medic m on m.cod = e.cod"
             " where e.cod = cast(:out_cod_medicmnto as bigint)"
             "   and (cast(:out_almox as varchar(8000)) is null"
             "        or e.almo in (select out_int from f_retorna_lista(cast(:out_almox as varchar(8000)))))) l"
             " group by l.valid, l.almox, l.lote"
             " having (cast(:saldo_zero as dom_boolean) = 'S' or sum(l.qt_dia) > 0)"
             " order by 3, 2 desc, 4");
}

// ---------------------------------------------------------------- layouts

void Tfrm_relatorio_estoque_medicamento::MontaLayout(TLayout& l, bool comValores)
{
    // Runs once per layout, in the constructor, so whatever varies between prints is read from
    // members inside the callbacks or set by Imprime.
    TffmRelorioPadrao* f = l.frame;
    TReport& r = f->frxReport;
    // Columns sit at fixed positions and the last one takes the rest of w, so the page content has
    // to be wider than 170 units.
    const qreal w = r.Page.contentWidth();
    f->frxMemPeriodoRelatorio->memo();

    // One group per break value; a constant when there is no break.
    l.grupo = &r.AddGroup([this](const TReportRow& row) -> QVariant {
        // m_quebra is read when the report runs, not when the layout is built, which lets one
        // layout serve all breaks.
        if (m_quebra == 0) return 1;
        // Break 4 compares names, so different codes with the same name yield the same group
        // value; the other breaks compare codes.
        return m_quebra == 4 ? row.value(S("OUT_NOME_QUEBRA")) : row.value(S("OUT_COD_QUEBRA"));
    });
    l.grupo->Name = S("GroupHeader1");
    TReportBand& gh = l.grupo->Header(7).named(S("GroupHeader1"));
    l.mmoAgrupamento = &gh.AddField(0, 1, w, 5, S("OUT_NOME_QUEBRA")).named(S("mmoAgrupamento")).bold().size(10).underline();

    TReportBand& h2 = r.ColumnHeader(6).named(S("Header2"));
    h2.Font.Bold = true;
    TReportBand& d = *f->frxBndDados;
    d.Height = 4;
    h2.AddLabel(0, 0, 15, 5, S("Código")).right();
    h2.AddLabel(17, 0, 85, 5, S("Nome Medicamento"));
    h2.AddLabel(104, 0, 25, 5, S("Unid Medida"));
    d.AddField(0, 0, 15, 4, S("OUT_COD_MEDICMNTO")).right();
    d.AddField(17, 0, 85, 4, S("OUT_NOME_MEDICMNTO")).memo();
    d.AddField(104, 0, 25, 4, S("OUT_UN_MEDIDA"));
    // The columns up to 129 are common to both variants. From there one shows price, quantity and
    // total, the other the minimum and the stock.
    if (comValores) {
        h2.AddLabel(130, 0, 20, 5, S("Vlr Unitário")).right();
        h2.AddLabel(151, 0, 18, 5, S("Quantidade")).right();
        h2.AddLabel(170, 0, w - 170, 5, S("Vlr Total")).right();
        d.AddField(130, 0, 20, 4, S("OUT_VLR_UNITARIO")).format(TReportFormat::Thousands(4)).right();
        d.AddField(151, 0, 18, 4, S("OUT_QUANTIDADE")).right();
        // Calculated on the row because the query returns quantity and price but no total.
        d.AddCalc(170, 0, w - 170, 4, [](const TReportRow& row) { return valorTotal(row); })
            .format(TReportFormat::Thousands(2)).right();
    } else {
        h2.AddLabel(135, 0, 25, 5, S("Qtde Minima")).right();
        h2.AddLabel(162, 0, w - 162, 5, S("Estoque")).right();
        d.AddField(135, 0, 25, 4, S("OUT_QTD_MIN")).right();
        d.AddField(162, 0, w - 162, 4, S("OUT_QUANTIDADE")).right();
    }
    h2.AddHLine(5.6);

    // The lots of the medicine line, at the day.
    l.lotes = &r.Data().AddSubDetail([this](const TReportRow& row) { return Lotes(row); });
    // The section pointer stays in the layout because Imprime later sets the striping of its
    // bands.
    TReportSection& s = *l.lotes;
    TReportBand& h1 = s.Header(5).named(S("Header1"));
    h1.Font.Bold = true;
    TReportBand& dd = s.Detail(4).named(S("DetailData1"));
    TReportBand& f1 = s.Footer(6).named(S("Footer1"));
    f1.Font.Bold = true;
    h1.AddLabel(17, 0.5, 30, 4, S("Lote"));
    h1.AddLabel(50, 0.5, 22, 4, S("Validade")).center();
    dd.AddField(17, 0, 30, 4, S("LOTE"));
    dd.AddField(50, 0, 22, 4, S("VALID")).format(TReportFormat::Date()).center();
    // Same position and width as the quantity or stock column of the medicine line, so lot figures
    // align beneath it; a change to one must be made in the other.
    const qreal xq = comValores ? 151 : 162, wq = comValores ? 18 : w - 162;
    h1.AddLabel(xq, 0.5, wq, 4, S(comValores ? "Quantidade" : "Estoque")).right();
    dd.AddField(xq, 0, wq, 4, S("QTDE")).right();
    // Starts 40 units before the figure and is 38 wide, leaving a gap of 2: with xq at 151 it
    // spans 111 to 149.
    f1.AddLabel(xq - 40, 0.5, 38, 4, S("Total em Estoque:")).right();
    f1.AddSum(xq, 0.5, wq, 4, S("QTDE")).right();
    if (comValores) {
        h1.AddLabel(170, 0.5, w - 170, 4, S("Vlr Total")).right();
        // Lot rows carry no price, so the value uses the one Lotes stored for the current
        // medicine.
        dd.AddCalc(170, 0, w - 170, 4, [this](const TReportRow& row) { return row.num(S("QTDE")) * m_precoMedicamento; })
            .format(TReportFormat::Thousands(2)).right();
        // Repeats the medicine line's own total from the stored figures instead of adding up the
        // lots; the quantity beside it is the sum of the lots.
        f1.AddCalc(170, 0.5, w - 170, 4, [this](const TReportRow&) { return m_qtdMedicamento * m_precoMedicamento; })
            .format(TReportFormat::Thousands(2)).right();

        TReportBand& gf = l.grupo->Footer(7).named(S("GroupFooter1"));
        // Without a break the group value is constant, so this footer gives one total for the
        // whole listing.
        gf.AddSum(100, 1, w - 100, 5, [](const TReportRow& row) { return valorTotal(row); })
            .format(TReportFormat::Thousands(2)).prefix(S("TOTAL: ")).bold().size(10).underline().right();
    }
    f1.AddHLine(5.5);
}

// Called by the report for each medicine line; the rows are copied into a list source that the
// caller then owns.
std::unique_ptr<TReportSource> Tfrm_relatorio_estoque_medicamento::Lotes(const TReportRow& medicamento)
{
    // Stored before the early return below, so the calculated fields have this medicine's figures
    // even when no lots are read. They hold until the next call overwrites them.
    m_qtdMedicamento = medicamento.num(S("OUT_QUANTIDADE"));
    m_precoMedicamento = medicamento.num(S("OUT_VLR_UNITARIO"));
    // A summary print, or a call outside Imprime when no transaction is set, gets a source with
    // the same four columns and no rows.
    if (!m_analitico || !m_transacao)
        return std::make_unique<TListReportSource>(QStringList{S("QTDE"), S("VALID"), S("ALMOX"), S("LOTE")},
                                                   QVector<QVariantList>());
    QVector<QVariantList> linhas;
    // Created on the first medicine of a print and rebound for the following ones, which spares
    // preparing the query per line. It is tied to the current transaction and so must not survive
    // the print.
    if (!m_lotes) m_lotes = std::make_unique<DbStatement>(*m_transacao, SQLLoteValid());
    DbStatement& q = *m_lotes;
    q.bind(S("data"), m_data);
    q.bind(S("saldo_zero"), m_saldoZero);
    q.bind(S("out_cod_medicmnto"), medicamento.value(S("OUT_COD_MEDICMNTO")));
    q.bind(S("out_almox"), medicamento.value(S("OUT_ALMOX")));
    // This is the value that SQLMedicamentos returned in the row; 1 keeps the lots apart by
    // warehouse.
    q.bind(S("quebra"), medicamento.value(S("QUEBRA")));
    q.open();
    while (q.fetch()) linhas << q.row();
    // The rows are already in linhas, so the cursor can close and leave the statement free for the
    // next medicine.
    q.closeCursor();
    return std::make_unique<TListReportSource>(QStringList{S("QTDE"), S("VALID"), S("ALMOX"), S("LOTE")}, linhas);
}

// ---------------------------------------------------------------- window

Tfrm_relatorio_estoque_medicamento::Tfrm_relatorio_estoque_medicamento(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frm_relatorio_estoque_medicamento"));
    setWindowTitle(S("Posição do Estoque de Medicamento"));
    resize(493, 363);
    almox = CriaFiltroAlmox("chkAlmoxarifado", "edtAlmoxarifado", "spbtnAlmoxarifado", S("Almoxarifado:"), true);
    // The callback reaches the filter through this, so when it runs later it sees the member that
    // CriaFiltro's result was assigned to.
    medicamento = CriaFiltro("chkMedicamento", "edtMedicamento", "spbtnMedicamento", S("Medicamento:"), [this] {
        PesquisaLista(medicamento, S("select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"),
                      S("Nomeabr"), {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}});
    });
    classe = CriaFiltro("chkClasse", "edtClasse", "spbtnClasse", S("Classe:"), [this] {
        // The alias gives the code column the name Cod, which the column list that follows refers
        // to.
        PesquisaLista(classe, S("Select Codred as Cod, nome from class_med where tipo = 0 order by nome"), S("Classe"),
                      S("Nome"), {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Nome da Classe"), S("E"), 300}});
    });
    programa = CriaFiltro("chkPrograma", "edtPrograma", "spbtnPrograma", S("Programa:"), [this] {
        PesquisaLista(programa,
                      S("Select Codi_Programa as Cod, nome_programa as Nome from programas") + S(" Order by Nome_Programa"),
                      S("Programas"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Nome do Programa"), S("E"), 270}});
    });
    tpMedic = CriaFiltro("chkTpMedic", "edtTipoMedic", "spbtnTipoMedic", S("Tipo Medic.:"), [this] {
        // Limits the choice to active names of one type. Upper applies to the column alone, so the
        // literal has to stay in capitals to match.
        const QString sql = S("Select n.cod, n.nome from tab_nome n inner join tab_tipo t ")
            + S(" on t.cod = n.tab_tipo_cod  where n.ativo = ") + TFuncaoGeral::TextoSQL(S("S"))
            + S(" and Upper(t.nome) = ") + TFuncaoGeral::TextoSQL(S("TIPO_MEDICAM"));
        PesquisaLista(tpMedic, sql, S("Tipo de Medicamento"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Tipo de Medicamento"), S("E"), 270}});
    });
    local = CriaFiltro("chkLocal", "edtLocal", "spbtnLocal", S("Local Físico: "), [this] {
        PesquisaLista(local, S("Select Codred as Cod, Nome from Class_LocalFis where Tipo = 0 order by Nome"),
                      S("Local Físico"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Nome do Local Físico"), S("E"), 270}});
    });
    // These are second pointers to the filters' own widgets; assigning a filter again later would
    // leave them pointing at the old ones.
    chkAlmoxarifado = almox.ck;
    edtAlmoxarifado = almox.edt;
    chkMedicamento = medicamento.ck;
    edtMedicamento = medicamento.edt;
    chkClasse = classe.ck;
    edtClasse = classe.edt;
    chkPrograma = programa.ck;
    edtPrograma = programa.edt;
    chkTpMedic = tpMedic.ck;
    edtTipoMedic = tpMedic.edt;
    chkLocal = local.ck;
    edtLocal = local.edt;
    // editingFinished comes on Enter or loss of focus, not on setText, so text set by code does
    // not pass through this adjustment.
    for (QLineEdit* e : {edtMedicamento, edtClasse, edtPrograma, edtTipoMedic, edtLocal})
        connect(e, &QLineEdit::editingFinished, this, [e] { TFuncaoGeral::AjustaVirgulas(e); });

    edtData = componente<QLineEdit>(this, "edtData");
    // With a mask, the text of an unfilled field still holds its slashes, so testing for an empty
    // string would not detect a missing date; Imprime parses it instead.
    edtData->setInputMask(S("99/99/9999;_"));
    edtData->setMaximumWidth(90);
    edtData->installEventFilter(this);
    Filtros->addWidget(rotulo(S("Data Final:"), edtData, this), m_linha, 0);
    Filtros->addWidget(edtData, m_linha, 1);
    ++m_linha;

    // The position of a caption is the id used elsewhere: 0 is no break, 1 splits lots by
    // warehouse, 2 and above switch the warehouse filter off, and 4 groups by name. The id also
    // goes to the procedure as in_quebra, so reordering the captions changes the query.
    rgQuebra = CriaRadio("rgQuebra", S("  Quebrar por  "),
                         {S("Sem Quebra"), S("Almoxarifado"), S("Classe"), S("Programa"), S("Tipo de Medic"), S("Local Físico")}, 0);
    rgOrdem = CriaRadio("rgOrdem", S("  Ordenar por  "),
                        {S("Conforme a Quebra"), S("Código do Medicamento"), S("Nome do Medicamento")}, 2);
    rgPreco = CriaRadio("rgPreco", S("Preço do medicamento"), {S("Cadastro"), S("Última Entrada")}, 0);
    lblMsgAlertaUltimaEntrada = new QLabel(S("Será utilizado o preço da última entrada com valor diferente de ZERO, "
                                             "considerando TODOS almoxarifados."), this);
    lblMsgAlertaUltimaEntrada->setObjectName(S("lblMsgAlertaUltimaEntrada"));
    lblMsgAlertaUltimaEntrada->setWordWrap(true);
    Opcoes->addWidget(lblMsgAlertaUltimaEntrada);
    auto* caixa = new QGroupBox(S("  Opções  "), this);
    auto* g = new QGridLayout(caixa);
    int i = 0;
    // Fills the grid three to a row: the seventh option, with i at 6, lands in row 2, column 0. It
    // captures locals by reference, so it must not be kept beyond the constructor.
    auto opcao = [&](const char* nome, const char* texto) {
        auto* c = botao<QCheckBox>(caixa, nome, S(texto));
        g->addWidget(c, i / 3, i % 3);
        ++i;
        return c;
    };
    chkReposicao = opcao("chkReposicao", "Ponto de Reposição");
    chkAvancarPg = opcao("chkAvancarPg", "Avançar Página");
    chkZero = opcao("chkZero", "Sem Saldo Zero");
    chkFinanceiro = opcao("chkFinanceiro", "Sem Saldo Financeiro");
    chkAnalitico = opcao("chkAnalitico", "Relatório Analítico");
    chkZebrado = opcao("chkZebrado", "Zebrado");
    chkAtivos = opcao("chkAtivos", "Somente Ativos");
    Opcoes->addWidget(caixa);

    ffmRelComFinanc = new TffmRelorioPadrao(this);
    ffmRelComFinanc->setObjectName(S("ffmRelComFinanc"));
    // Both frames must be in place before MontaLayout, which dereferences l.frame at once.
    m_comValores.frame = ffmRelComFinanc;
    m_semValores.frame = ffmRelorioPadrao1;
    MontaLayout(m_comValores, true);
    MontaLayout(m_semValores, false);
    sdsPrefeitura = new TClientDataSet(this, S("sdsPrefeitura"));
    // Without a data module the dataset is left unconnected and the window can still be built.
    if (dmConexao) sdsPrefeitura->SetConnection(&dmConexao->SQLConexao);
    // The tables have no join condition, so the result has one row only when each of them has one
    // row.
    sdsPrefeitura->CommandText = S("select p.NOME, c.DIZER, c.FIGURA as BRASAO from CONFIG c cross join PREFEITURA p");

    // idClicked and clicked answer to user action, not to setChecked. Code that changes a button
    // therefore has to call the matching handler itself.
    connect(rgQuebra, &QButtonGroup::idClicked, this, [this] { rgQuebraClick(); });
    connect(rgPreco, &QButtonGroup::idClicked, this, [this] { rgPrecoClick(); });
    connect(chkReposicao, &QCheckBox::clicked, this, [this] { chkReposicaoClick(); });
    connect(chkAnalitico, &QCheckBox::clicked, this, [this] { chkAnaliticoClick(); });
}

bool Tfrm_relatorio_estoque_medicamento::eventFilter(QObject* watched, QEvent* event)
{
    // The type test must come before the cast, since other events are not QKeyEvent objects.
    // Returning true keeps F2 from reaching the field.
    if (watched == edtData && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        edtData->setText(TFuncaoGeral::DataSessao().toString(S("dd/MM/yyyy")));
        return true;
    }
    return TfrmSelRelEstoque::eventFilter(watched, event);
}

void Tfrm_relatorio_estoque_medicamento::FormShow(QObject* Sender)
{
    TfrmSelRelEstoque::FormShow(Sender);
    edtData->setText(TFuncaoGeral::DataSessao().toString(S("dd/MM/yyyy")));
    resize(493, 363);
    // Called directly to bring the dependent controls in line with the current choice, as no click
    // has happened yet.
    rgQuebraClick();
    for (const TFiltroLista* f : {&medicamento, &almox, &classe, &programa})
        TFuncaoGeral::HabilitaEdit(f->ck, f->edt);
    rgPrecoClick();
    // Ticked again at each showing, whatever the user left there before.
    chkAtivos->setChecked(true);
}

void Tfrm_relatorio_estoque_medicamento::rgQuebraClick()
{
    const int q = rgQuebra->checkedId();
    // Any break selects "Conforme a Quebra", so that the order follows the groups.
    if (q != 0) rgOrdem->button(0)->setChecked(true);
    // From break 2 up the warehouse filter is unticked, emptied and disabled, so codes typed
    // earlier do not linger. Going back to 0 or 1 enables it again but does not bring the codes
    // back.
    if (q >= 2) {
        chkAlmoxarifado->setChecked(false);
        chkAlmoxarifado->setEnabled(false);
        edtAlmoxarifado->clear();
        TFuncaoGeral::HabilitaEdit(chkAlmoxarifado, edtAlmoxarifado);
        almox.spbtn->setEnabled(false);
    } else {
        chkAlmoxarifado->setEnabled(true);
        almox.spbtn->setEnabled(true);
        TFuncaoGeral::HabilitaEdit(chkAlmoxarifado, edtAlmoxarifado);
    }
    if (!chkFinanceiro->isEnabled() && chkFinanceiro->isChecked()) chkFinanceiro->setChecked(false);
    chkAvancarPg->setEnabled(q != 0);
    // Imprime looks at the tick and not at the enabled state, so disabling the box would not be
    // enough.
    if (q == 0) chkAvancarPg->setChecked(false);
}

void Tfrm_relatorio_estoque_medicamento::chkReposicaoClick()
{
    // The reorder listing uses the session date and the layout without values. Zero balances must
    // stay in: an item with minimum 10 and stock 0 needs reordering, yet the zero filter would
    // drop it. Unticking frees the three controls but keeps their values.
    const bool r = chkReposicao->isChecked();
    if (r) {
        edtData->setText(TFuncaoGeral::DataSessao().toString(S("dd/MM/yyyy")));
        chkFinanceiro->setChecked(true);
        chkZero->setChecked(false);
    }
    edtData->setEnabled(!r);
    chkFinanceiro->setEnabled(!r);
    chkZero->setEnabled(!r);
}

void Tfrm_relatorio_estoque_medicamento::chkAnaliticoClick()
{
    // The analytic listing excludes the reorder one. The tick is removed first and the handler
    // then called by hand, because setChecked emits no click; that call frees the date and the two
    // boxes the reorder option had locked.
    if (chkAnalitico->isChecked()) {
        chkReposicao->setChecked(false);
        chkReposicao->setEnabled(false);
        chkAvancarPg->setEnabled(false);
        chkReposicaoClick();
    } else {
        chkReposicao->setEnabled(true);
        chkAvancarPg->setEnabled(rgQuebra->checkedId() != 0);
    }
}

void Tfrm_relatorio_estoque_medicamento::rgPrecoClick()
{
    // Id 1 is "Última Entrada", the same test that binds in_tipo_preco in Imprime.
    lblMsgAlertaUltimaEntrada->setVisible(rgPreco->checkedId() == 1);
}

void Tfrm_relatorio_estoque_medicamento::Imprime()
{
    m_analitico = chkAnalitico->isChecked();
    // Parsing also rejects impossible days such as 31/02, and the print then ends before the
    // database is touched.
    const QDate dia = QDate::fromString(TextoData(edtData), S("dd/MM/yyyy"));
    if (!dia.isValid()) {
        Dialogs::message(TMsgIcon::Information, S("Informação"), S("Informe a data final"));
        return;
    }
    if (!ValidaAlmoxarifados()) return;
    // "Sem Saldo Financeiro" selects the layout without prices; settings made below apply to the
    // chosen layout alone.
    TLayout& l = chkFinanceiro->isChecked() ? m_semValores : m_comValores;
    m_quebra = rgQuebra->checkedId();
    if (l.grupo && l.mmoAgrupamento) {
        TReportBand* gh = l.grupo->header();
        gh->Visible = m_quebra != 0;
        gh->ForceNewPage = chkAvancarPg->isChecked();
        l.mmoAgrupamento->prefix(S(kQuebras[m_quebra]));
    }
    // The layouts outlive a print, so striping is set both on and off here; otherwise the previous
    // choice would remain.
    const TZebra zebra = chkZebrado->isChecked() ? TZebra::MasterOddLines : TZebra::Off;
    for (TReportBand* b : {l.lotes->header(), l.lotes->detail(), l.lotes->footer()}) b->Zebra = zebra;
    m_data = dia.toString(Qt::ISODate);
    // The box has the opposite sense of the parameter: ticked "Sem Saldo Zero" sends 'N'.
    // Medicines and lots receive the same value and so follow one rule.
    m_saldoZero = chkZero->isChecked() ? S("N") : S("S");

    DbConnection* conexao = Conexao();
    if (!conexao) throw DbError(S("Conexão com o banco de dados não está aberta."));
    // The medicines, their lots and the totals read the same database.
    auto tr = conexao->startTransaction(DbTxOptions::snapshotReading());
    // Lent to Lotes, which the report calls without a transaction argument; tr remains the owner.
    m_transacao = tr.get();
    // Clears the lent state on all ways out, including the early return and exceptions. Declared
    // after tr, it is destroyed before it, so the lot statement goes while its transaction still
    // exists.
    struct Solta {
        DbTransaction*& t;
        std::unique_ptr<DbStatement>& lotes;
        ~Solta()
        {
            lotes.reset();
            t = nullptr;
        }
    } solta{m_transacao, m_lotes};
    DbStatement med(*tr, SQLMedicamentos());
    med.bind(S("in_quebra"), m_quebra);
    med.bind(S("in_almox"), ListaCodigos(almox));
    med.bind(S("in_medicmnto"), ListaCodigos(medicamento));
    med.bind(S("in_classe"), ListaCodigos(classe));
    med.bind(S("in_progr"), ListaCodigos(programa));
    med.bind(S("in_tipo"), ListaCodigos(tpMedic));
    med.bind(S("in_local"), ListaCodigos(local));
    med.bind(S("in_data"), m_data);
    med.bind(S("in_ordena"), rgOrdem->checkedId());
    // The register price is sent as a typed null rather than 0; in_ativo below does the same when
    // inactive medicines are wanted too.
    med.bind(S("in_tipo_preco"), rgPreco->checkedId() == 1 ? QVariant(1) : QVariant(QMetaType(QMetaType::Int)));
    med.bind(S("ponto_reposicao"), chkReposicao->isChecked() ? S("S") : S("N"));
    med.bind(S("saldo_zero"), m_saldoZero);
    med.bind(S("in_ativo"), chkAtivos->isChecked() ? QVariant(1) : QVariant(QMetaType(QMetaType::Int)));
    med.open();
    // Fetching first avoids opening an empty report. The source below receives the cursor already
    // on its first row, so a second fetch here would skip a medicine.
    if (!med.fetch()) {
        TFuncaoGeral::Mensagem(S("Nada para imprimir para os filtros selecionado"));
        return;
    }
    TFonteEstoque linhas(med, nullptr);
    TParamsRelatorio params(&l.frame->frxReport, sdsPrefeitura, S("Relatório Posição de Estoque"));
    params.Periodo = S("Posição do Dia: ") + edtData->text();
    params.Zebrado = chkZebrado->isChecked();
    // Lots are read during this call, through m_transacao, so the cursor may close and the
    // transaction commit only after it.
    ExecutaComTrataErro([&] { l.frame->ImprimeRelatorio(&params, &linhas); });
    med.closeCursor();
    tr->commit();
}
