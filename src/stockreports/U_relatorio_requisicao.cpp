/*
 * Prints the requisitions of a period with their item lines, for medicines or materials, with or
 * without a break by warehouse, body or type. The window turns its filters and radio choices into
 * one query, picks the layout that fits the same choices and hands both to Emite. The layout finds
 * its fields by column name and expects the rows already sorted by its groups, so MontaSQL and
 * TRelRequisicao have to change together. While it prints, the layout runs further queries to tell
 * how far each requisition was served.
 */
#include "U_relatorio_requisicao.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(Tfrm_relatorio_requisicao);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
// Values compared with r.tipo in the query, in the same order as the options of cmb_tipo.
const char* const kTipos[] = {"Entrada", "Saida"};
} // namespace

// ---------------------------------------------------------------- layouts

TRelRequisicao::TRelRequisicao(bool material, int quebra) : Material(material), Quebra(quebra)
{
    TReport& r = QuickRep1;
    if (quebra == 0) r.Caption = material ? S("Requisição de Materiais") : S("Requisição de Medicamentos");
    else r.Caption = material ? S("Visualização de Impressão") : S("Requisição de Medicamentos Classificado por Grupo");

    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    if (material) {
        ch.AddLabel(0, 0.5, 14, 5, S("Código"));
        ch.AddLabel(15, 0.5, 90, 5, S("Nome"));
        ch.AddLabel(106, 0.5, 60, 5, S("Nome Abreviado"));
        ch.AddLabel(168, 0.5, 22, 5, S("Quantidade")).right();
    } else {
        ch.AddLabel(0, 0.5, 14, 5, S("Código"));
        ch.AddLabel(15, 0.5, 75, 5, S("Medicamento"));
        ch.AddLabel(91, 0.5, 30, 5, S("Unid. de Medida"));
        ch.AddLabel(122, 0.5, 20, 5, S("Validade"));
        ch.AddLabel(143, 0.5, 25, 5, S("Lote"));
        ch.AddLabel(170, 0.5, 20, 5, S("Quant.")).right();
    }
    ch.AddHLine(5.8);

    if (quebra > 0) {
        const QString legenda = quebra == 1 ? S("Almoxarifado: ") : quebra == 2 ? S("Orgão: ") : S("Tipo: ");
        // The warehouse or body breaks by its code (two of one name are two
        // groups); the type is its own value.
        const QString chave = quebra == 1 ? QStringLiteral("ALMOX") : quebra == 2 ? QStringLiteral("ORGAO") : QStringLiteral("NOMEGRUPO");
        TReportGroup& g = r.AddGroup(chave);
        // Without a break QRGroup1 stays null, and AvancaPagina then sets the page break on the
        // requisition header instead.
        QRGroup1 = &g.Header(7);
        QRGroup1->Font.Bold = true;
        QRGroup1->AddField(0, 1, Largura, 5, QStringLiteral("NOMEGRUPO")).prefix(legenda).size(9);
    }

    // CONCA is the letter a followed by the requisition code, a57 for requisition 57, so it
    // changes exactly when the code does. With a break this group is added second and nests inside
    // the break group.
    TReportGroup& req = r.AddGroup(QStringLiteral("CONCA"));
    QRGroup2 = &req.Header(12);
    TReportBand& h = *QRGroup2;
    h.Font.Bold = true;
    h.AddField(0, 0.5, 30, 5, QStringLiteral("CODI")).prefix(S("Código: "));
    // What the break header already shows is left out here: the warehouse with break 1, the body
    // with break 2 and, further down, the type with break 3.
    if (quebra != 1)
        h.AddCalc(32, 0.5, 75, 5, [this](const TReportRow& row) { return NomeAlmoxarifado(row.value(QStringLiteral("ALMOX"))); })
            .prefix(S("Almoxarifado: "));
    if (quebra != 2)
        h.AddCalc(108, 0.5, 82, 5, [this](const TReportRow& row) { return NomeOrgao(row.value(QStringLiteral("ORGAO"))); })
            .prefix(S("Orgão: "));
    h.AddCalc(0, 6, 50, 5, [this](const TReportRow& row) { return Situacao(row).situacao; }).prefix(S("Situação: "));
    h.AddCalc(52, 6, 100, 5, [this](const TReportRow& row) { return Situacao(row).vinculo; }).prefix(S("Vínculo: "));
    if (quebra != 3) h.AddField(154, 6, 36, 5, QStringLiteral("TIPO")).prefix(S("Tipo: ")).right();

    TReportBand& d = r.Detail(5);
    if (material) {
        d.AddField(0, 0, 14, 5, QStringLiteral("COD")).right();
        d.AddField(15, 0, 90, 5, QStringLiteral("NOME"));
        d.AddField(106, 0, 60, 5, QStringLiteral("NOMEABR"));
        d.AddField(168, 0, 22, 5, QStringLiteral("QUANT")).right();
    } else {
        d.AddField(0, 0, 14, 5, QStringLiteral("COD")).right();
        d.AddField(15, 0, 75, 5, QStringLiteral("NOMEABR"));
        d.AddCalc(91, 0, 30, 5, [this](const TReportRow& row) { return NomeUnidadeMedida(row.value(QStringLiteral("UMED"))); });
        d.AddField(122, 0, 20, 5, QStringLiteral("VALID")).format(TReportFormat::Date());
        d.AddField(143, 0, 25, 5, QStringLiteral("LOTE"));
        d.AddField(170, 0, 20, 5, QStringLiteral("QUANT")).right();
    }
    TReportBand& f = req.Footer(7);
    f.AddHLine(0.5);
    // Counts the item lines of the requisition; the quantities are not summed.
    f.AddCount(0, 1, 80, 5).prefix(material ? S("Total de Materiais: ") : S("Total de Medicamentos: ")).bold();
}

// Works out the service state from the item lines and keeps it by requisition code, because the
// header asks twice, once for the state and once for the movements. The codes are those of one
// register, as Material is fixed for the layout, and a new layout object starts with an empty
// cache.
TRelRequisicao::TSituacao TRelRequisicao::Situacao(const TReportRow& r)
{
    const qint64 cod = r.integer(QStringLiteral("CODI"));
    auto it = m_situacoes.constFind(cod);
    if (it != m_situacoes.constEnd()) return *it;
    TSituacao s{S("Não Atendida"), QString()};
    const QVariant vinc = r.value(QStringLiteral("VINC"));
    // A null or zero VINC settles the answer without a query: the state stays "Não Atendida" and
    // the list of movements empty.
    if (!vinc.isNull() && vinc.toInt() != 0 && Transacao) {
        const QString tabela = Material ? S("reqmat2") : S("reqmed2");
        const QString item = Material ? S("mat") : S("med");
        const auto contas = Transacao->select(
            S("select count(atend) as atendi, count(") + item + S(") as medi from ") + tabela + S(" where codreq = ?"), {cod});
        if (!contas.isEmpty()) {
            // count(atend) skips null values while the item count takes in every line that has an
            // item. With 3 lines of which 2 have atend, 2 differs from 3 and gives "Parc.
            // Atendida"; 3 against 3 gives "Atendida".
            s.situacao = contas[0].value(0).toLongLong() == contas[0].value(1).toLongLong() ? S("Atendida") : S("Parc. Atendida");
            QStringList atendidos;
            // Lines served by 12, 12 and 15 give "12,15"; null and empty values are dropped so
            // that no stray comma appears.
            for (const auto& l : Transacao->select(S("select distinct atend from ") + tabela + S(" where codreq = ? order by atend"), {cod}))
                if (!l.value(0).isNull() && !l.value(0).toString().isEmpty()) atendidos << l.value(0).toString();
            s.vinculo = atendidos.join(QLatin1Char(','));
        }
    }
    m_situacoes.insert(cod, s);
    return s;
}

// ---------------------------------------------------------------- window

Tfrm_relatorio_requisicao::Tfrm_relatorio_requisicao(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_requisicao"));
    setWindowTitle(S("Relatório de Requisição"));
    CriaPeriodo();
    almox = CriaFiltroAlmox("chkAlmox", "edt_almoxarifado", "spbtnPesqAlmox", S("Almoxarifado:"), false);
    medMat = CriaFiltro("chkMedMat", "edt_medi_mat", "spbtnPesqMedic", S("Medicamento:"), [this] { spbtnPesqMedicClick(); });
    orgao = CriaFiltro("chkOrgao", "edt_orgao", "spbtnPesqOrgao", S("Orgão:"), [this] { spbtnPesqOrgaoClick(); });
    // These members are second names for the widgets held in the filter structures; no further
    // widget is created.
    chkAlmox = almox.ck;
    edt_almoxarifado = almox.edt;
    chkMedMat = medMat.ck;
    edt_medi_mat = medMat.edt;
    chkOrgao = orgao.ck;
    edt_orgao = orgao.edt;
    cmb_tipo = CriaCombo("chkTipo", "cmb_tipo", S("Tipo:"), {S("Entrada"), S("Saida")}, &chkTipo);
    cmb_situacao = CriaCombo("chkSituacao", "cmb_situacao", S("Situação:"),
                             {S("Atendida"), S("Parc. Atendida"), S("Não Atendida")}, &chkSituacao);
    rgTipoRelat = CriaRadio("rgTipoRelat", S(" Tipo de Relatório "), {S("Medicam."), S("Material")}, 0);
    // The position of an option is the break number used by MontaSQL and by the layouts, so the
    // order of this list must not change alone.
    rgQuebra = CriaRadio("rgQuebra", S(" Quebrar por "),
                         {S("Sem Quebra"), S("Almoxarifado"), S("Orgão Requis."), S("Tipo Entr/Said")}, 0);
    rgOrdem = CriaRadio("rgOrdem", S(" Ordenar por "), {S("Código"), S("Nome")}, 0);
    ck_avancar = CriaOpcao("ck_avancar", S("  Opçoes  "), S("Avançar Página"));
    // The base window's own buttons are renamed here, and bt_ok and btnImprimir remain the same
    // object.
    bt_ok = btnImprimir;
    bt_ok->setObjectName(QStringLiteral("bt_ok"));
    bt_ok->setText(S("&Imprimir"));
    bt_fechar = btnFechar;
    bt_fechar->setObjectName(QStringLiteral("bt_fechar"));
    bt_fechar->setText(S("&Fechar"));
    connect(rgTipoRelat, &QButtonGroup::idClicked, this, [this] { rgTipoRelatClick(); });
}

bool Tfrm_relatorio_requisicao::EhMaterial() const
{
    return rgTipoRelat->checkedId() == 1;
}

void Tfrm_relatorio_requisicao::rgTipoRelatClick()
{
    chkMedMat->setText(EhMaterial() ? S("Material:") : S("Medicamento:"));
}

void Tfrm_relatorio_requisicao::spbtnPesqMedicClick()
{
    const QVector<TColunaPesquisa> colunas = {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}};
    if (EhMaterial())
        PesquisaLista(medMat, S("Select m.cod, m.nomeabr from Material m order by nomeabr"), S("Material"), S("Nomeabr"), colunas);
    else
        PesquisaLista(medMat, S("Select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"), S("Nomeabr"), colunas);
}

void Tfrm_relatorio_requisicao::spbtnPesqOrgaoClick()
{
    PesquisaLista(orgao, S("Select Cod, Nome from OrgaoReq order by Nome"), S("Orgão Requisitante"), S("Nome"),
                  {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Nome do Orgão Requisitante"), S("E"), 270}});
}

// Builds the whole query from the window. The layouts rely on its aliases, and the ORDER BY at the
// end relies on the position of each selected column.
QString Tfrm_relatorio_requisicao::MontaSQL() const
{
    const bool material = EhMaterial();
    const int quebra = rgQuebra->checkedId();
    // Fixed positions, counted from 1: conca 1, codi 2, almox 3, tipo 4, orgao 5, vinc 6, quant 7,
    // valid 8, lote 9, cod 10, nomeabr 11. A column put in before these shifts the numbers of the
    // ORDER BY.
    QString sql = S("SELECT Distinct ") + S("'a'") + S("||r.cod as conca, r.cod as codi, r.almox, ")
        + S(" r.tipo, r.orgao, r.vinc, rr.quant, rr.valid, rr.lote, m.cod, m.nomeabr, ");
    const QString grupo = quebra == 1 ? S("a.nome_almoxarifado") : quebra == 2 ? S("o.nome") : S("r.tipo");
    // From position 12 on the lists differ. With a break, medicines have umed at 12 and NomeGrupo
    // at 13, while materials have NomeGrupo at 12 and nome at 13.
    if (quebra == 0) sql += material ? S(" m.nome FROM reqmat2 rr ") : S(" m.umed FROM reqmed2 rr ");
    else if (!material) sql += S("m.umed") + S(", ") + grupo + S(" as NomeGrupo FROM reqmed2 rr");
    else sql += grupo + S(" as NomeGrupo, m.nome  FROM reqmat2 rr");
    if (material) sql += S(" inner join reqmat   r on r.cod = rr.codreq") + S(" inner join material m on m.cod = rr.mat");
    else sql += S(" inner join reqmed r on r.cod = rr.codreq") + S(" inner join medic  m on m.cod = rr.med");
    // The extra table is joined only for the break that prints its name. As an inner join, it
    // drops a requisition whose warehouse or body has no record there.
    if (quebra == 1) sql += S(" inner join almoxarifados a on a.codi_almoxarifado = r.almox");
    if (quebra == 2) sql += S(" inner join orgaoreq o on o.cod = r.orgao");
    // The period always opens the WHERE, so each condition added after it can start with AND.
    sql += S(" WHERE ") + PeriodoSQL(S("r.data"));
    sql += FiltroMarcado(medMat, material ? S("rr.mat") : S("rr.med"));
    sql += FiltroMarcado(almox, S("r.almox"));
    sql += FiltroMarcado(orgao, S("r.orgao"));
    // A ticked box with nothing chosen in the combo has index -1 and adds no condition.
    if (chkTipo->isChecked() && cmb_tipo->currentIndex() >= 0)
        sql += S(" AND r.tipo = ") + TFuncaoGeral::TextoSQL(S(kTipos[cmb_tipo->currentIndex() == 0 ? 0 : 1]));
    // These conditions mirror Situacao, so that the rows chosen fit the state printed. A
    // requisition with one line lacking atend is caught by the IN of the partial case, and one
    // with no such line by the NOT IN of the served case.
    if (chkSituacao->isChecked() && cmb_situacao->currentIndex() >= 0) {
        const QString linhas = material ? S("reqmat2") : S("reqmed2");
        switch (cmb_situacao->currentIndex()) {
        case 2: sql += S(" AND (r.vinc IS NULL or r.vinc = 0) "); break;
        case 0:
            sql += S(" AND (r.vinc = 1) ") + S(" AND r.cod NOT IN (SELECT codreq FROM ") + linhas + S(" WHERE atend IS NULL) ");
            break;
        default:
            sql += S(" AND (r.vinc = 1) ") + S(" AND r.cod IN (SELECT codreq FROM ") + linhas + S(" WHERE atend IS NULL) ");
            break;
        }
    }
    // The rows of one requisition (and of one group) together: the group's
    // name and code (warehouse 3, body 5), then the requisition, then the
    // item by code or name.
    const QString item = rgOrdem->checkedId() == 1 ? S("11") : S("10");
    const QString codigo = quebra == 1 ? S("3, ") : quebra == 2 ? S("5, ") : QString();
    // Medicines broken by warehouse and sorted by name give ORDER BY 13, 3, 2, 11; by type and
    // item code, 13, 2, 10. The requisition code must come before the item, or the lines of one
    // requisition would be scattered over several sections.
    if (quebra == 0) sql += S(" ORDER BY 2, ") + item;
    else sql += S(" ORDER BY ") + (material ? S("12") : S("13")) + S(", ") + codigo + S("2, ") + item;
    return sql;
}

void Tfrm_relatorio_requisicao::Roda(TRelRequisicao& rel)
{
    // The Caption of this layout is only a general preview wording, so its title is set here and
    // carries no period.
    if (rel.Material && rel.Quebra > 0) rel.qrlTitulo->Text = S("Requisição de Materiais Classificado por Grupo");
    else rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mk_data_inicial, mk_data_final);
    rel.AvancaPagina(ck_avancar->isChecked());
    Emite(rel, MontaSQL(), QString());
}

void Tfrm_relatorio_requisicao::ImprimeRelMedicamento()
{
    // The layout is a local object and its print functions hold its address, so Emite has to be
    // done with it before this method returns.
    Tfrm_rel_requisicao rel;
    Roda(rel);
}

void Tfrm_relatorio_requisicao::ImprimeRelMedicamentoGrupo()
{
    Tfrm_rel_requisicao_grup rel(rgQuebra->checkedId());
    Roda(rel);
}

void Tfrm_relatorio_requisicao::ImprimeRelMaterial()
{
    Tfrm_rel_requisicao_mat rel;
    Roda(rel);
}

void Tfrm_relatorio_requisicao::ImprimeRelMaterialGrupo()
{
    Tfrm_rel_requisicao_mat_grup rel(rgQuebra->checkedId());
    Roda(rel);
}

void Tfrm_relatorio_requisicao::Imprime()
{
    if (!ValidaAlmoxarifados()) return;
    const bool quebra = rgQuebra->checkedId() > 0;
    try {
        // MontaSQL reads the same two radio groups as this choice, which keeps the layout and the
        // columns of the query in step.
        if (!EhMaterial()) quebra ? ImprimeRelMedicamentoGrupo() : ImprimeRelMedicamento();
        else quebra ? ImprimeRelMaterialGrupo() : ImprimeRelMaterial();
    } catch (const EAbort&) {
        // An abort goes on to the caller instead of being shown as an error; this handler has to
        // stand before the general one.
        throw;
    } catch (const std::exception& e) {
        // A database error is shown with its own message, and other exceptions with the text of
        // what().
        const auto* db = dynamic_cast<const DbError*>(&e);
        TFuncaoGeral::TrataErro(windowTitle(), db ? db->message() : QString::fromUtf8(e.what()));
    }
}
