/*
 * Prints the initial stock loads of a period for either medicines or materials, with or without a
 * break by warehouse. Two choices, kind and break, steer both halves of the job: Imprime picks the
 * layout class from them and MontaSQL picks columns, joins and order. The two must agree, because
 * the layout reads its values by column name from the rows of that query. Warehouses are validated
 * first, then title and page break are set, and Emite comes last.
 */
#include "U_relatorio_implantacao.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(Tfrm_relatorio_implantacao);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
}

// Builds all four layouts. The material flag selects the columns and wording, and the warehouse
// flag adds a group with its own header and count. The caption made here is later the base of the
// printed title, so a grouped material report starts from "Implantação de Materiais Classificado
// por Grupo".
TRelImplantacao::TRelImplantacao(bool material, bool porAlmoxarifado) : Material(material), PorAlmoxarifado(porAlmoxarifado)
{
    TReport& r = QuickRep1;
    r.Caption = S("Implantação de ") + (material ? S("Materiais") : S("Medicamentos"))
        + (porAlmoxarifado ? S(" Classificado por Grupo") : QString());
    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    TReportBand& d = r.Detail(5);
    DetailBand1 = &d;
    if (material) {
        ch.AddLabel(0, 0.5, 14, 5, S("Código"));
        ch.AddLabel(15, 0.5, 90, 5, S("Nome"));
        ch.AddLabel(106, 0.5, 60, 5, S("Nome Abreviado"));
        ch.AddLabel(168, 0.5, 22, 5, S("Quantidade")).right();
        d.AddField(0, 0, 14, 5, QStringLiteral("COD")).right();
        d.AddField(15, 0, 90, 5, QStringLiteral("NOME"));
        d.AddField(106, 0, 60, 5, QStringLiteral("NOMEABR"));
        d.AddField(168, 0, 22, 5, QStringLiteral("QUANT")).right();
    } else {
        ch.AddLabel(0, 0.5, 14, 5, S("Código"));
        ch.AddLabel(15, 0.5, 75, 5, S("Medicamento"));
        ch.AddLabel(91, 0.5, 30, 5, S("Unid. de Medida"));
        ch.AddLabel(122, 0.5, 20, 5, S("Validade"));
        ch.AddLabel(143, 0.5, 25, 5, S("Lote"));
        ch.AddLabel(170, 0.5, 20, 5, S("Quant.")).right();
        d.AddField(0, 0, 14, 5, QStringLiteral("COD")).right();
        d.AddField(15, 0, 75, 5, QStringLiteral("NOMEABR"));
        // The row holds only the unit's code; its name is looked up as the line is printed, so the
        // query needs m.umed but no join for it.
        d.AddCalc(91, 0, 30, 5, [this](const TReportRow& row) { return NomeUnidadeMedida(row.value(QStringLiteral("UMED"))); });
        d.AddField(122, 0, 20, 5, QStringLiteral("VALID")).format(TReportFormat::Date());
        d.AddField(143, 0, 25, 5, QStringLiteral("LOTE"));
        d.AddField(170, 0, 20, 5, QStringLiteral("QUANT")).right();
    }
    ch.AddHLine(5.8);
    const QString total = material ? S("Total de Materiais: ") : S("Total de Medicamentos: ");
    if (porAlmoxarifado) {
        // The warehouse breaks by its code: two of one name are two groups.
        TReportGroup& g = r.AddGroup(QStringLiteral("CODI_ALMOXARIFADO"));
        // Assigned only in layouts with a break. In the others QRGroup1 stays null, and
        // AvancaPagina relies on that to choose its band.
        QRGroup1 = &g.Header(7);
        QRGroup1->Font.Bold = true;
        QRGroup1->AddField(0, 1, Largura, 5, QStringLiteral("NOME_ALMOXARIFADO")).prefix(S("Almoxarifado: ")).size(9);
        // AddCount is given no column: the subtotal is a number of lines, not a sum of QUANT. Two
        // lines of 10 and 5 units give 2, not 15.
        g.Footer(7).AddCount(0, 1, 80, 5).prefix(material ? S("SubTotal de Materiais: ") : S("SubTotal de Medicamentos: ")).bold();
    }
    TReportBand& fim = r.Summary(7);
    fim.AddHLine(0.5);
    fim.AddCount(0, 1, 80, 5).prefix(total).bold();
}

Tfrm_relatorio_implantacao::Tfrm_relatorio_implantacao(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_implantacao"));
    setWindowTitle(S("Relatório de Implantação"));
    CriaPeriodo();
    almox = CriaFiltroAlmox("ck_almoxarifado", "edt_almoxarifado", "spbtnPesqAlmox", S("Almoxarifado:"), true);
    medMat = CriaFiltro("ck_med_mat", "edt_medi_mat", "spbtnPesqMedic", S("Medicamento:"), [this] { spbtnPesqMedicClick(); });
    ck_almoxarifado = almox.ck;
    edt_almoxarifado = almox.edt;
    ck_med_mat = medMat.ck;
    edt_medi_mat = medMat.edt;
    // The ids follow the order of the captions, and EhMaterial, MontaSQL and Imprime compare them
    // with 1. Reordering the captions here or in the two groups below would change the meaning of
    // those tests.
    rgTipoRelat = CriaRadio("rgTipoRelat", S("  Tipo de Relatório  "), {S("Medicam."), S("Material")}, 0);
    rgOrdem = CriaRadio("rgOrdem", S(" Ordenar por "), {S("Código"), S("Nome")}, 0);
    rgQuebra = CriaRadio("rgQuebra", S(" Quebrar por "), {S("Sem Quebra"), S("Almoxarifado")}, 0);
    ck_avancar = CriaOpcao("ck_avancar", S("  Opçoes  "), S("Avançar Página"));
    bt_ok = btnImprimir;
    bt_ok->setObjectName(QStringLiteral("bt_ok"));
    bt_ok->setText(S("&Imprimir"));
    bt_fechar = btnFechar;
    bt_fechar->setObjectName(QStringLiteral("bt_fechar"));
    bt_fechar->setText(S("&Fechar"));
    // The label of the item filter depends on the kind, so it is rewritten at each click. The
    // initial choice, id 0, already matches the "Medicamento:" given to the filter above.
    connect(rgTipoRelat, &QButtonGroup::idClicked, this, [this] { rgTipoRelatClick(); });
}

bool Tfrm_relatorio_implantacao::EhMaterial() const
{
    return rgTipoRelat->checkedId() == 1;
}

void Tfrm_relatorio_implantacao::rgTipoRelatClick()
{
    ck_med_mat->setText(EhMaterial() ? S("Material:") : S("Medicamento:"));
}

void Tfrm_relatorio_implantacao::spbtnPesqMedicClick()
{
    // Both searches return the same two columns, cod and nomeabr, so one column list serves
    // medicines and materials alike.
    const QVector<TColunaPesquisa> colunas = {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}};
    if (EhMaterial())
        PesquisaLista(medMat, S("Select m.cod, m.nomeabr from Material m order by nomeabr"), S("Material"), S("Nomeabr"), colunas);
    else
        PesquisaLista(medMat, S("Select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"), S("Nomeabr"), colunas);
}

QString Tfrm_relatorio_implantacao::MontaSQL() const
{
    const bool material = EhMaterial();
    const bool grupo = rgQuebra->checkedId() == 1;
    const bool porNome = rgOrdem->checkedId() == 1;
    // Each optional piece follows the same two flags. With a break, the warehouse columns and the
    // join to almoxarifados come in together, since the group needs CODI_ALMOXARIFADO and
    // NOME_ALMOXARIFADO. The join on material or medic goes with the tipop condition: codpeca is
    // looked up in one table or the other according to the kind of load.
    QString sql = S("SELECT ") + (grupo ? S("a.nome_almoxarifado, a.codi_almoxarifado, ") : QString())
        + (material ? S("m.cod, m.nome, m.nomeabr, ii.quant ") : S("m.cod, m.nomeabr, m.umed, ii.valid, ii.lote, ii.quant "))
        + S(" FROM impl i inner join impl2 ii on i.cod = ii.codimpl ")
        + (material ? S(" inner join material m on ii.codpeca = m.cod ") : S(" inner join medic m on ii.codpeca = m.cod "))
        + (grupo ? S(" inner join almoxarifados a on i.almo = a.codi_almoxarifado ") : QString())
        + S(" WHERE i.tipop = ") + (material ? S("'Material'") : S("'Medicamento'")) + S(" AND ") + PeriodoSQL(S("i.data"))
        + FiltroMarcado(medMat, S("ii.codpeca")) + FiltroMarcado(almox, S("i.almo"));
    // The grouped material report orders by the full name, the others by the short one.
    const QString item = !porNome ? S("m.cod") : (material && grupo ? S("m.nome") : S("m.nomeabr"));
    // The warehouse leads the order so that its rows are consecutive, which the group needs. The
    // code follows the name: with two warehouses named "Central", codes 3 and 8, sorting by name
    // alone could mix their rows and split them into several groups.
    sql += S(" ORDER BY ") + (grupo ? S("a.nome_almoxarifado, a.codi_almoxarifado, ") : QString()) + item;
    return sql;
}

void Tfrm_relatorio_implantacao::Imprime()
{
    if (!ValidaAlmoxarifados()) return;
    ExecutaComTrataErro([this] {
        const bool material = EhMaterial();
        const bool grupo = rgQuebra->checkedId() == 1;
        std::unique_ptr<TRelImplantacao> rel;
        // The cast on the first branch gives both sides of the conditional one type. Two
        // make_unique calls would yield pointers to unrelated derived classes, which do not
        // convert to each other.
        if (!material) rel = grupo ? std::unique_ptr<TRelImplantacao>(new Tfrm_rel_implantacao_grup) : std::make_unique<Tfrm_rel_implantacao>();
        else rel = grupo ? std::unique_ptr<TRelImplantacao>(new Tfrm_rel_implantacao_mat_grup) : std::make_unique<Tfrm_rel_implantacao_mat>();
        // The period is added to the caption the constructor built, so the title follows the
        // chosen layout without a second set of texts.
        rel->qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel->QuickRep1.Caption, mk_data_inicial, mk_data_final);
        rel->AvancaPagina(ck_avancar->isChecked());
        Emite(*rel, MontaSQL(), QString());
    });
}
