/*
 * Prints the movement history of one medicine with its stock, class, unit, price and opening
 * balance. Leaving the code edit, or choosing from the search, loads the medicine's data into
 * members that Imprime later copies into the page header. SQLHistorico joins eight kinds of
 * movement into one ordered list, while SaldoInicial nets the same kinds before the first day.
 * Emite then reads the list and lays out TfrmRel_HistorMedicamento, which counts lines and totals
 * entries and exits as the rows pass. The two statements have to stay in step, or the opening
 * balance no longer fits the rows listed.
 */
#include "USel_HistorMedicamento.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFiltrosRelMovEst.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

REGISTRA_CLASSE(TfrmSel_HistorMedicamento);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
// Used both to write the dates into the edits and to parse them back, so the two directions stay
// consistent.
const QString Formato = QStringLiteral("dd/MM/yyyy");
// TIPO comes from a char(1) column; the trim keeps padding from spoiling the comparison. Anything
// other than "E" is counted as an exit.
bool Entrada(const TReportRow& r) { return r.str(S("TIPO")).trimmed() == QLatin1String("E"); }
} // namespace

// ---------------------------------------------------------------- layout

TfrmRel_HistorMedicamento::TfrmRel_HistorMedicamento()
{
    TReport& r = QuickRep1;
    r.Caption = S("Historico do Medicamento");
    TReportBand& ch = r.ColumnHeader(36);
    // The labels created empty here are kept as pointers so that Imprime can fill in their text
    // before the rows are laid out.
    qrlAlmoxSel = &ch.AddLabel(0, 0, Largura, 5, QString());
    qrlUnidade = &ch.AddLabel(0, 6, 60, 5, QString());
    qrlPreco = &ch.AddLabel(62, 6, 50, 5, QString());
    qrlClasse = &ch.AddLabel(0, 11, 90, 5, QString());
    qrlEstoqueTotal = &ch.AddLabel(92, 11, 60, 5, QString());
    ch.AddLabel(0, 17, 90, 5, S(" Dados do(s) almoxarifado(s)")).bold();
    qrlEstoque = &ch.AddLabel(0, 22, 60, 5, QString());
    qrlSaldoInicial = &ch.AddLabel(62, 22, 90, 5, QString());
    ch.AddHLine(28.5);
    ch.Font.Bold = true;
    ch.AddLabel(0, 30, 20, 5, S("Data Lancto"));
    ch.AddLabel(21, 30, 62, 5, S("Histórico / Descrição"));
    ch.AddLabel(84, 30, 16, 5, S("Número")).right();
    ch.AddLabel(101, 30, 12, 5, S("Almox.")).right();
    ch.AddLabel(115, 30, 22, 5, S("Lote"));
    ch.AddLabel(138, 30, 20, 5, S("Validade"));
    ch.AddLabel(158, 30, 18, 5, S("Quantidade")).right();
    ch.AddLabel(179, 30, Largura - 179, 5, S("Valor")).right();

    TReportBand& d = r.Detail(4.5);
    // The totals are gathered here as a side effect, and no row is suppressed. They are right only
    // if the condition is evaluated once for each row, after Inicia has cleared them.
    d.PrintIf = [this](const TReportRow& row) {
        ++m_linhas;
        (Entrada(row) ? m_entradas : m_saidas) += row.integer(S("QUANT"));
        return true;
    };
    d.AddField(0, 0, 20, 4, S("DATA")).format(TReportFormat::Date());
    d.AddField(21, 0, 62, 4, S("OBSERV"));
    d.AddField(84, 0, 16, 4, S("NUMERO")).right();
    d.AddField(101, 0, 12, 4, S("ALMOX")).right();
    d.AddField(115, 0, 22, 4, S("LOTE"));
    d.AddField(138, 0, 20, 4, S("VALID")).format(TReportFormat::Date());
    d.AddField(158, 0, 18, 4, S("QUANT")).right();
    // An asterisk marks entries. It sits in the 3 mm left free between the quantity, which ends at
    // 176, and the value, which starts at 179.
    d.AddCalc(176, 0, 3, 4, [](const TReportRow& row) { return QVariant(Entrada(row) ? S("*") : S(" ")); });
    // Four decimals, matching the numeric(18,4) to which SQLHistorico casts the price.
    d.AddField(179, 0, Largura - 179, 4, S("PRECO")).format(TReportFormat::Mask(S("##0.0000"))).right();

    TReportBand& s = r.Summary(12);
    s.AddHLine(0.5);
    s.AddCalc(0, 1.5, 60, 5, [this](const TReportRow&) { return QVariant(QString::number(m_linhas) + S(" lancamentos")); });
    // Covers the listed rows only, without the opening balance: entries of 10 and 5 and an exit of
    // 4 print 15, 4 and a difference of 11.
    s.AddCalc(0, 6.5, Largura, 5, [this](const TReportRow&) {
        return QVariant(S("Entradas.: ") + QString::number(m_entradas) + S("  Saídas.: ") + QString::number(m_saidas)
                        + S("  Diferença.: ") + QString::number(m_entradas - m_saidas));
    }).bold();
}

// Clears the counters that the detail band adds to, so a new layout run does not start from the
// totals of the last one.
void TfrmRel_HistorMedicamento::Inicia()
{
    m_linhas = m_entradas = m_saidas = 0;
}

// ---------------------------------------------------------------- window

TfrmSel_HistorMedicamento::TfrmSel_HistorMedicamento(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frmSel_HistorMedicamento"));
    setWindowTitle(S("Histórico do Medicamento"));

    edtCodMedic = componente<QLineEdit>(this, "edtCodMedic");
    spbtnPesqMedic = botao<QToolButton>(this, "spbtnPesqMedic", S("..."));
    // Without focus on click, the button does not take the focus from the code edit, so opening
    // the search does not first trigger the lookup done on leaving it.
    spbtnPesqMedic->setFocusPolicy(Qt::NoFocus);
    edtNomeMedic = componente<QLineEdit>(this, "edtNomeMedic");
    edtNomeMedic->setReadOnly(true);
    edtNomeMedic->setFocusPolicy(Qt::NoFocus);
    EditListaCodigos(edtCodMedic);
    // Lets eventFilter see F2 and the loss of focus on this edit.
    edtCodMedic->installEventFilter(this);
    Filtros->addWidget(rotulo(S("Medicamento:"), edtCodMedic, this), m_linha, 0);
    Filtros->addWidget(edtCodMedic, m_linha, 1);
    Filtros->addWidget(spbtnPesqMedic, m_linha, 2);
    Filtros->addWidget(edtNomeMedic, m_linha, 3);
    ++m_linha;
    connect(spbtnPesqMedic, &QToolButton::clicked, this, [this] { spbtnPesqMedicClick(); });

    // Must precede the two renames and Dias, which use the period edits it creates.
    CriaPeriodo(S("Dat.Inicial:"), S("Data Final:"));
    mk_data_inicial->setObjectName(S("MskDataInicial"));
    mk_data_final->setObjectName(S("MskDataFinal"));
    Dias = new TDiaSemanaPeriodo(this, Filtros, mk_data_inicial, mk_data_final);
    Almox = CriaFiltroAlmox("ChkAlmoxarifado", "EdtAlmoxarifado", "spbtnPesqAlmox", S("Almoxarifado:"), true);
    Almox.spbtn->setToolTip(S("Pesquisa de Almoxarifados"));
    // The order of these captions is the order of the sort list in SQLHistorico, which is indexed
    // by the button id.
    rgOrdem = CriaRadio("rgOrdem", S(" Ordem "), {S("Data Lcto"), S("Histórico"), S("Nro Lote"), S("Almoxarif.")}, 0);
    chkEntrada = CriaOpcao("chkEntrada", QString(), S("Apenas lançamentos de Entradas"));
}

bool TfrmSel_HistorMedicamento::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtCodMedic) {
        // F2 opens the search and is consumed here. The loss of focus is only observed: it loads
        // the medicine and the event still goes on to the base class.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            spbtnPesqMedicClick();
            return true;
        }
        if (event->type() == QEvent::FocusOut) edtCodMedicExit();
    }
    return TfrmSelRelEstoque::eventFilter(watched, event);
}

// The base runs first, so the period set here is the one that remains: no start date and today as
// the end, which lists the history from the beginning.
void TfrmSel_HistorMedicamento::FormShow(QObject* Sender)
{
    TfrmSelRelEstoque::FormShow(Sender);
    mk_data_inicial->clear();
    // The session's date takes precedence; the computer's clock serves only when the session has
    // no valid one.
    const QDate hoje = dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
    mk_data_final->setText(hoje.toString(Formato));
    // Comes after both edits are set, so that it works from the new period.
    Dias->Atualiza();
}

void TfrmSel_HistorMedicamento::spbtnPesqMedicClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p->AdicionaColuna(S("NomeAbr"), S("Nome Abreviado"), S("E"), 300);
    p->AdicionaColuna(S("Nome"), S("Nome Completo"), S("E"), 300);
    const QString escolhido = p->Pesquisa(S("Medicamentos"), S("Cod"), S("NomeAbr"),
                                          S("select m.cod , m.nomeabr ,m.nome  from medic m  order by m.nomeabr"), false);
    // Nothing chosen leaves the current code and its loaded data as they were.
    if (escolhido.isEmpty()) return;
    edtCodMedic->setText(escolhido);
    // setText causes no loss of focus, so the lookup is called directly.
    edtCodMedicExit();
    btnImprimir->setFocus();
}

// Loads the name, price, class, unit and total stock for the code in the edit. Imprime prints
// these members without reading them again, so they must belong to the code shown.
void TfrmSel_HistorMedicamento::edtCodMedicExit()
{
    // Everything is reset before the code is examined, so a blank, unreadable or unknown code does
    // not keep the previous medicine's data. The price goes back to "0" rather than to blank
    // because it is later converted to a number.
    edtNomeMedic->clear();
    Preco = S("0");
    NomeClasse.clear();
    NomeUnidade.clear();
    EstoqueTotal.clear();
    bool ok = false;
    // The edit also accepts commas and hyphens, but this report takes a single code: "12,15" fails
    // the conversion and the fields stay blank.
    const int cod = edtCodMedic->text().trimmed().toInt(&ok);
    if (!ok) return;
    try {
        DbConnection& db = dmConexao->SQLConexao;
        // The left joins keep the medicine's row even when its type, class or unit is not
        // registered. The values are read below by position, so the column order matters.
        const auto l = db.select(S("select m.nomeabr, tn.nome as tpmed, m.preco, c.nome as NomeClas, u.nome_unidades "
                                   "from medic m left join tab_nome tn on (tn.seq = m.cod_tipo_medicamento) "
                                   "left join class_med c on c.codred = m.classe "
                                   "left join unidadesdemedida u on u.codi_unidades = m.umed where m.cod = ?"),
                                 {cod});
        if (l.isEmpty()) return;
        edtNomeMedic->setText(l.first().value(0).toString());
        const QVariant preco = l.first().value(2);
        Preco = preco.isNull() ? S("0") : preco.toString();
        NomeClasse = l.first().value(3).toString();
        NomeUnidade = l.first().value(4).toString();
        // Total over all warehouses, unlike the "Estoque" figure in Imprime, which follows the
        // warehouse filter. With no stock row the sum is null and the text stays empty.
        EstoqueTotal = db.selectValue(S("select sum(e.qt) as Saldo from estmed e where e.cod = ?"), {cod}).toString();
    } catch (const std::exception& e) {
        // The error is recorded and the user told, but the window stays usable; fields read before
        // the failure keep their values.
        RegistraErro(windowTitle(), &e);
        TFuncaoGeral::Mensagem(S("Ocorreu um erro, contatar o Suporte Técnico"));
    }
}

// Builds one select per kind of movement from the table below and joins them under common column
// names. Union all is needed because two identical movement lines are two movements; a plain union
// would merge them and lose a quantity.
QString TfrmSel_HistorMedicamento::SQLHistorico(int medicamento) const
{
    const QString m = QString::number(medicamento);
    struct Parte {
        const char* tipo;
        const char* tabela;
        const char* data;
        const char* numero;
        const char* almox;
        const char* quant;
        const char* preco;
        const char* observ;
        const char* origem;   // from ... where (item condition)
    };
    // A transfer appears twice, as an entry at its destination and an exit at its origin.
    // Unfiltered, the two cancel out in the totals; for a transfer from warehouse 1 to 2 with only
    // 2 selected, just the entry is listed. Only the first two kinds carry a price; the others
    // print zero.
    const Parte partes[] = {
        {"E", "ent", "en.data", "en.codi_entrada", "en.codi_almoxarifado", "e2.quant", "e2.valor",
         "'NF '||en.notaf||'   Fornec '||en.codi_forn",
         "entradas en inner join entradas2 e2 on e2.codentr = en.codi_entrada where e2.codpeca = %1 and en.tipomat = 'Medicamento'"},
        {"E", "imp", "im.data", "im.cod", "im.almo", "i2.quant", "Coalesce(i2.valor, 0)", "'Implantação'",
         "impl im inner join impl2 i2 on i2.codimpl = im.cod where i2.codpeca = %1 and im.tipop = 'Medicamento'"},
        {"S", "sai", "sa.data", "sa.cod", "sa.almo", "s2.quant", "0", "'Saída para o Orgao '||sa.orgao",
         "saidas sa inner join saidas2 s2 on s2.codsai = sa.cod where s2.codpeca = %1 and sa.tipomat = 'Medicamento'"},
        {"S", "dis", "di.data", "di.cod", "di.almo", "d2.qtd", "0",
         "'Paciente '||di.codpa||iif(coalesce(di.medico, 0) = 0, ' ', '   Servidor '||di.medico)",
         "distrib di inner join distrib2 d2 on d2.coddistr = di.cod where d2.codmed = %1"},
        {"E", "aj+", "mv.data", "mv.cod", "mv.almo", "m2.quant", "0", "'Ajuste (Inclusão)'",
         "mvestoque mv inner join mvestoque2 m2 on m2.codmv = mv.cod where m2.codpeca = %1 and mv.tipoop = 1 and mv.tipoest = 1"},
        {"S", "aj-", "mv.data", "mv.cod", "mv.almo", "m2.quant", "0", "'Ajuste (Exclusão)'",
         "mvestoque mv inner join mvestoque2 m2 on m2.codmv = mv.cod where m2.codpeca = %1 and mv.tipoop = 0 and mv.tipoest = 1"},
        {"E", "tf+", "tf.data", "tf.cod", "tf.destin", "tf2.quant", "0", "'Transf.(Destino)'",
         "transfer tf inner join transfer2 tf2 on tf2.codtransfer = tf.cod where tf2.item = %1 and tf.tipoitens = 'Medicamento'"},
        {"S", "tf-", "tf.data", "tf.cod", "tf.remet", "tf2.quant", "0", "'Transf.(Origem)'",
         "transfer tf inner join transfer2 tf2 on tf2.codtransfer = tf.cod where tf2.item = %1 and tf.tipoitens = 'Medicamento'"},
    };
    QStringList selects;
    for (const Parte& p : partes) {
        // With the box ticked the loop stops after the first select, so "ent" has to stay first in
        // the table. The entries by "imp", adjustment and transfer are then left out too.
        if (chkEntrada->isChecked() && selects.size() == 1) break;
        // The casts give the columns of all the selects the same types. The eight values are
        // filled in by a single arg call, so a percent sign inside one is not expanded again; the
        // source text has its own %1, the medicine code, and is filled separately. PeriodoSQL
        // needs the " and " put before it, whereas FiltroMarcado brings its own or returns "".
        selects << S("select cast('%1' as char(1)) as Tipo, cast('%2' as varchar(3)) as Tabela, %3 as Data, %4 as Numero, "
                     "%5 as Almox, cast(%6 as integer) as Quant, lote as Lote, valid as Valid, cast(%7 as numeric(18,4)) as Preco, "
                     "cast(%8 as varchar(200)) as Observ from ")
                       .arg(QLatin1String(p.tipo), QLatin1String(p.tabela), QLatin1String(p.data), QLatin1String(p.numero),
                            QLatin1String(p.almox), QLatin1String(p.quant), QLatin1String(p.preco), S(p.observ))
                + S(p.origem).arg(m) + S(" and ") + PeriodoSQL(QLatin1String(p.data)) + FiltroMarcado(Almox, QLatin1String(p.almox));
    }
    static const char* const ordens[] = {"Data, Numero", "Observ", "Lote", "Almox, Data"};
    // Keeps the index inside the list: with no button checked the id is -1 and the order by date
    // is used.
    const int o = qBound(0, rgOrdem->checkedId(), 3);
    return S("Select Tipo, Tabela, Data, Numero, Almox, Quant, Lote, Valid, Preco, Observ from (") + selects.join(S(" union all "))
        + S(") as Estoque order by ") + QLatin1String(ordens[o]);
}

// Stock carried into the period: the entries minus the exits dated before the given day. The
// comparison is strict, so movements on that day do not count towards the balance. A kind of
// movement added to SQLHistorico has to be added here as well, on the side matching its type.
qint64 TfrmSel_HistorMedicamento::SaldoInicial(int medicamento, const QDate& dia) const
{
    // Each select names the warehouse differently, so the same ticked codes are applied to the
    // column of each one.
    const auto f = [this](const char* col) { return FiltroMarcado(Almox, QLatin1String(col)); };
    // The filter goes at the end of each inner select, before the next union all; the last one is
    // followed by the bracket that closes the subquery. The outer coalesce turns no movement at
    // all into 0.
    const QString entradas =
        S("select coalesce(sum(qtde), 0) from ("
          "select e2.quant as qtde from entradas en inner join entradas2 e2 on e2.codentr = en.codi_entrada "
          "where e2.codpeca = :m and en.tipomat = 'Medicamento' and en.data < :d") + f("en.codi_almoxarifado")
        + S(" union all select i2.quant from impl im inner join impl2 i2 on i2.codimpl = im.cod "
            "where i2.codpeca = :m and im.tipop = 'Medicamento' and im.data < :d") + f("im.almo")
        + S(" union all select cast(tf2.quant as integer) from transfer tf inner join transfer2 tf2 on tf2.codtransfer = tf.cod "
            "where tf2.item = :m and tf.tipoitens = 'Medicamento' and tf.data < :d") + f("tf.destin")
        + S(" union all select m2.quant from mvestoque mv inner join mvestoque2 m2 on m2.codmv = mv.cod "
            "where m2.codpeca = :m and mv.tipoop = 1 and mv.tipoest = 1 and mv.data < :d") + f("mv.almo") + S(")");
    const QString saidas =
        S("select coalesce(sum(qtde), 0) from ("
          "select cast(s2.quant as integer) as qtde from saidas sa inner join saidas2 s2 on s2.codsai = sa.cod "
          "where s2.codpeca = :m and sa.tipomat = 'Medicamento' and sa.data < :d") + f("sa.almo")
        + S(" union all select d2.qtd from distrib di inner join distrib2 d2 on d2.coddistr = di.cod "
            "where d2.codmed = :m and di.data < :d") + f("di.almo")
        + S(" union all select m2.quant from mvestoque mv inner join mvestoque2 m2 on m2.codmv = mv.cod "
            "where m2.codpeca = :m and mv.tipoop = 0 and mv.tipoest = 1 and mv.data < :d") + f("mv.almo")
        + S(" union all select cast(tf2.quant as integer) from transfer tf inner join transfer2 tf2 on tf2.codtransfer = tf.cod "
            "where tf2.item = :m and tf.tipoitens = 'Medicamento' and tf.data < :d") + f("tf.remet") + S(")");
    DbConnection& db = dmConexao->SQLConexao;
    // Turns the named marks into question marks, since :m and :d recur in every select. Each
    // statement has four selects, so it ends with eight values: code, day, code, day and so on.
    auto soma = [&](QString sql) {
        // Each mark gets its own bound value, in order.
        QVariantList valores;
        QString texto;
        for (int i = 0; i < sql.size(); ++i) {
            // The extra increment skips the letter of the mark. Only two characters are compared,
            // so no other text in the statement may contain ":m" or ":d".
            if (sql.mid(i, 2) == QLatin1String(":m")) { texto += QLatin1Char('?'); valores << medicamento; ++i; }
            else if (sql.mid(i, 2) == QLatin1String(":d")) { texto += QLatin1Char('?'); valores << dia; ++i; }
            else texto += sql[i];
        }
        return db.selectValue(texto, valores).toLongLong();
    };
    // Entries of 120 and exits of 45 before the first day give 75; the result can be negative.
    return soma(entradas) - soma(saidas);
}

// Checks the input first, each failed check ending with its message. The header texts, the balance
// and the rows are then produced inside ExecutaComTrataErro, so a failed query there is reported
// under the window's caption.
void TfrmSel_HistorMedicamento::Imprime()
{
    if (edtCodMedic->text().trimmed().isEmpty())
        return TFuncaoGeral::Mensagem(S("Medicamento deve ser informado"), edtCodMedic);
    if (!ValidaAlmoxarifados()) return;
    const QString ini = TextoData(mk_data_inicial), fim = TextoData(mk_data_final);
    const QDate dIni = QDate::fromString(ini, Formato), dFim = QDate::fromString(fim, Formato);
    // Compared only when both dates are valid; either side of the period may be left open.
    if (dIni.isValid() && dFim.isValid() && dFim < dIni)
        return TFuncaoGeral::Mensagem(S("A data inicial não pode ser maior que data final"), mk_data_inicial);
    // A ticked filter without codes adds no condition and would list every warehouse under an
    // empty selection, so it is refused.
    if (Almox.ck->isChecked() && Almox.edt->text().trimmed().isEmpty())
        return TFuncaoGeral::Mensagem(S("Almoxarifado deve ser informado"), Almox.edt);

    ExecutaComTrataErro([&] {
        bool ok = false;
        const int cod = edtCodMedic->text().trimmed().toInt(&ok);
        // A list such as "12,15" passes the blank check above but is no integer; the exception
        // takes it to the common error handling.
        if (!ok) throw std::invalid_argument("'" + edtCodMedic->text().toStdString() + "' is not a valid integer value");
        TfrmRel_HistorMedicamento rel;
        QString titulo = edtCodMedic->text().trimmed() + S(" - ") + edtNomeMedic->text();
        // The wording follows the side left open: "até" with the end date, "desde" with the start
        // date, or both dates joined by "a".
        if (ini.isEmpty()) titulo += S(" até ") + fim;
        else if (fim.isEmpty()) titulo += S(" desde ") + ini;
        else titulo += S(" - ") + ini + S(" a ") + fim;
        rel.qrlTitulo->Text = titulo;
        rel.qrlClasse->Text = S("Classe.: ") + NomeClasse.left(25);
        rel.qrlUnidade->Text = S("Unid.Medida.: ") + NomeUnidade;
        rel.qrlPreco->Text = S("Preço.: ") + TReportFormat::number(Preco.toDouble(), 4, false);
        rel.qrlEstoqueTotal->Text = S("Estoque Total: ") + EstoqueTotal;
        const bool comAlmox = Almox.ck->isChecked();
        rel.qrlAlmoxSel->Text = S("Almoxarifado(s) selecionado(s): ") + (comAlmox ? Almox.edt->text() : S("Todos"));
        // Stock as it stands now in the selected warehouses, independent of the period; the sum is
        // null, and the text blank, when there is no stock row.
        const QVariant estoque = dmConexao->SQLConexao.selectValue(
            S("select sum(e.qt) as saldo from estmed e where e.cod = ?") + FiltroMarcado(Almox, S("e.almo")), {cod});
        rel.qrlEstoque->Text = S("Estoque: ") + estoque.toString();
        // Without a start date there is nothing before the period, so the opening balance is 0 and
        // no query is run.
        rel.qrlSaldoInicial->Text = S("Saldo Inicial do Período: ")
            + (dIni.isValid() ? QString::number(SaldoInicial(cod, dIni)) : S("0"));
        // The empty second statement means that this report has no summary rows; its closing
        // totals come from the layout's own counters.
        Emite(rel, SQLHistorico(cod), QString());
    });
}
