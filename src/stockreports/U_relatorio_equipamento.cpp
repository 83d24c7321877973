/*
 * Prints the equipment register. The window gathers an optional equipment filter, a sort order and
 * the page option; MontaSQL turns the first two into one SELECT, while Imprime gives the page
 * option to a fresh layout and hands both to Emite. The layout finds its values by column name, so
 * the query must keep supplying COD, NOME, MARCA and QUANT.
 */
#include "U_relatorio_equipamento.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(Tfrm_relatorio_equipamento);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
}

Tfrm_rel_equipamento::Tfrm_rel_equipamento()
{
    TReport& r = QuickRep1;
    r.Caption = S("Cadastro de Equipamentos");
    qrlTitulo->Text = S("Cadastro de Equipamentos");
    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    ch.AddLabel(0, 0.5, 14, 5, S("Código"));
    ch.AddLabel(15, 0.5, 80, 5, S("Nome"));
    ch.AddLabel(96, 0.5, 70, 5, S("Marca"));
    ch.AddLabel(168, 0.5, 22, 5, S("Quantidade")).right();
    ch.AddHLine(5.8);
    TReportBand& d = r.Detail(5);
    DetailBand1 = &d;
    d.AddField(0, 0, 14, 5, QStringLiteral("COD")).right();
    d.AddField(15, 0, 80, 5, QStringLiteral("NOME"));
    d.AddField(96, 0, 70, 5, QStringLiteral("MARCA"));
    d.AddField(168, 0, 22, 5, QStringLiteral("QUANT")).right();
    TReportBand& fim = r.Summary(7);
    fim.AddHLine(0.5);
    fim.AddCount(0, 1, 80, 5).prefix(S("Total de Equipamentos: ")).bold();
}

Tfrm_relatorio_equipamento::Tfrm_relatorio_equipamento(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_equipamento"));
    setWindowTitle(S("Relatório de Equipamento"));
    // The search lambda goes through this to the member equipamento, so it works on the filter
    // assigned here and must not run before that assignment.
    equipamento = CriaFiltro("ck_equipamento", "edt_equipamento", "spbtnPesqEquip", S("Equipamento:"), [this] {
        PesquisaLista(equipamento, S("Select Cod, Nome from Equipa order by Nome"), S("Equipamento"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Nome do Equipamento"), S("E"), 280}});
    });
    ck_equipamento = equipamento.ck;
    edt_equipamento = equipamento.edt;
    ck_avancar = CriaOpcao("ck_avancar", S("  Opçoes  "), S("Avançar Página"));
    RGOrdem = CriaRadio("RGOrdem", S("  Ordenar por  "), {S("Código"), S("Descrição")}, 0);
    bt_ok = btnImprimir;
    bt_ok->setObjectName(QStringLiteral("bt_ok"));
    bt_ok->setText(S("&Imprimir"));
    bt_fechar = btnFechar;
    bt_fechar->setObjectName(QStringLiteral("bt_fechar"));
    bt_fechar->setText(S("&Fechar"));
}

QString Tfrm_relatorio_equipamento::MontaSQL() const
{
    // The condition 0=0 gives FiltroMarcado a WHERE clause to extend, so the SQL stays valid when
    // it adds nothing. Button 1 sorts by nome; every other id falls back to cod.
    return S("SELECT cod, nome, marca, quant FROM equipa where 0=0") + FiltroMarcado(equipamento, S("Cod"))
        + (RGOrdem->checkedId() == 1 ? S(" ORDER BY nome") : S(" ORDER BY cod"));
}

void Tfrm_relatorio_equipamento::Imprime()
{
    ExecutaComTrataErro([this] {
        Tfrm_rel_equipamento rel;
        // The layout has no group, so the break sits on the detail band and applies per equipment
        // line. It has to be set before Emite.
        rel.DetailBand1->ForceNewPage = ck_avancar->isChecked();
        Emite(rel, MontaSQL(), QString());
    });
}
