/*
 * Prints the equipment loans of a period, chosen by loan date or by return date. The window turns
 * its filters into one query in MontaSQL; Imprime checks the period, builds the layout, sets title
 * and page option on it and passes it with the query to Emite. The layout is a flat list without
 * groups, whose detail fields must match the column names and aliases of that query.
 */
#include "U_relatorio_emprestimo.h"

#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesquisaPacientes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

REGISTRA_CLASSE(Tfrm_relatorio_emprestimo);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
}

// The shading is fixed when the layout is built, while the page option is set afterwards by
// Imprime through DetailBand1.
Tfrm_rel_emprestimo::Tfrm_rel_emprestimo(bool zebrado)
{
    TReport& r = QuickRep1;
    r.Caption = S("Empréstimo de Equipamentos");
    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    ch.AddLabel(0, 0.5, 14, 5, S("Código"));
    ch.AddLabel(15, 0.5, 50, 5, S("Equipamento"));
    ch.AddLabel(66, 0.5, 66, 5, S("Paciente"));
    ch.AddLabel(133, 0.5, 20, 5, S("Data Saída"));
    ch.AddLabel(154, 0.5, 18, 5, S("Entrega"));
    ch.AddLabel(173, 0.5, 17, 5, S("Devolvido"));
    ch.AddHLine(5.8);
    TReportBand& d = r.Detail(5);
    // Kept as a pointer into the report, so it is valid only as long as this layout object lives.
    DetailBand1 = &d;
    if (zebrado) {
        d.Zebra = TZebra::OddLines;
        d.ZebraColor = QColor(221, 221, 221);   // 14540253
    }
    d.AddField(0, 0, 14, 5, QStringLiteral("COD")).right();
    d.AddField(15, 0, 50, 5, QStringLiteral("NOME"));
    d.AddField(66, 0, 66, 5, QStringLiteral("PAC"));
    d.AddField(133, 0, 20, 5, QStringLiteral("DATAE")).format(TReportFormat::Date());
    d.AddField(154, 0, 18, 5, QStringLiteral("DATAD")).format(TReportFormat::Date());
    // DEVOLV is turned into a word at print time, so the query can return the stored value
    // unchanged.
    d.AddCalc(173, 0, 17, 5, [](const TReportRow& row) { return Devolvido(row.value(QStringLiteral("DEVOLV"))); });
    TReportBand& fim = r.Summary(7);
    fim.AddHLine(0.5);
    fim.AddCount(0, 1, 80, 5).prefix(S("Total de Equipamentos: ")).bold();
}

// Compares as trimmed text, so a numeric 0 and a "0" padded with blanks both give NÃO, whichever
// type the driver returns.
QString Tfrm_rel_emprestimo::Devolvido(const QVariant& devolv)
{
    return devolv.toString().trimmed() == QLatin1String("0") ? S("NÃO") : S("SIM");
}

Tfrm_relatorio_emprestimo::Tfrm_relatorio_emprestimo(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_emprestimo"));
    setWindowTitle(S("Relatório de Empréstimo Equipamentos"));
    auto* caixa = new QGroupBox(this);
    auto* lc = new QHBoxLayout(caixa);
    rd_saida = botao<QRadioButton>(caixa, "rd_saida", S("Data Saída"));
    rd_entrega = botao<QRadioButton>(caixa, "rd_entrega", S("Data Entrega"));
    rd_saida->setChecked(true);
    lc->addWidget(rd_saida);
    lc->addWidget(rd_entrega);
    // Takes the current grid row across three columns and moves m_linha on, so that the period
    // created next gets a row of its own.
    Filtros->addWidget(caixa, m_linha++, 0, 1, 3);
    CriaPeriodo();
    equipamento = CriaFiltro("chkEquipam", "edt_equipamento", "spbtnPesqEquip", S("Equipamento:"), [this] {
        PesquisaLista(equipamento, S("Select Cod, Nome from Equipa order by Nome"), S("Equipamento"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Nome do Equipamento"), S("E"), 300}});
    });
    // The button does nothing while the filter is unticked. The lambda reads the member through
    // this, so it may run only after CriaFiltro has returned and filled it.
    paciente = CriaFiltro("chkPaciente", "edt_paciente", "spbtnPesqPac", S("Paciente:"), [this] {
        if (!paciente.ck->isChecked()) return;
        TfrmPesquisaPacientes pesquisa(this);
        QString codigo;
        pesquisa.Pesquisa(codigo);
        if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(paciente.edt, codigo);
    });
    // Second names for the widgets inside the two filter structs; both point to the same objects.
    chkEquipam = equipamento.ck;
    edt_equipamento = equipamento.edt;
    chkPaciente = paciente.ck;
    edt_paciente = paciente.edt;
    // The position in this list is the value stored in devolv: 0 for Não Devolvido, 1 for
    // Devolvido. MontaSQL relies on that order.
    cbx_situacao = CriaCombo("chkDevolvido", "cbx_situacao", S("Situação"), {S("Não Devolvido"), S("Devolvido")}, &chkDevolvido);
    ck_avancar = CriaOpcao("ck_avancar", S("  Opçoes  "), S("Avançar Página"));
    chkZebrado = CriaOpcao("chkZebrado", QString(), S("Relatório Zebrado"));
    bt_ok = btnImprimir;
    bt_ok->setObjectName(QStringLiteral("bt_ok"));
    bt_ok->setText(S("&Imprimir"));
    bt_fechar = btnFechar;
    bt_fechar->setObjectName(QStringLiteral("bt_fechar"));
    bt_fechar->setText(S("&Fechar"));
}

// The base class runs first, so that the focus set here is the last one given.
void Tfrm_relatorio_emprestimo::FormShow(QObject* Sender)
{
    TfrmSelRelEstoque::FormShow(Sender);
    rd_saida->setFocus();
}

// The radio button picks the column the period applies to: datad for Data Entrega, datae
// otherwise. The joins are plain conditions in the WHERE, so each further filter starts with AND.
QString Tfrm_relatorio_emprestimo::MontaSQL() const
{
    QString sql = S("SELECT e.cod, ee.nome, p.nome_pacientes as pac, e.datae, e.datad, e.devolv ")
        + S(" FROM empequip e, equipa ee, pacientes p WHERE e.codequip = ee.cod and e.codpa = p.codi_pacientes")
        + S(" and ") + PeriodoSQL(rd_entrega->isChecked() ? S("e.datad") : S("e.datae"));
    // Ticked with nothing selected the index is -1 and no condition is added, so both situations
    // are listed.
    if (chkDevolvido->isChecked() && cbx_situacao->currentIndex() >= 0)
        sql += S(" AND e.devolv = ") + QString::number(cbx_situacao->currentIndex() == 1 ? 1 : 0);
    sql += FiltroMarcado(equipamento, S("e.codequip"));
    sql += FiltroMarcado(paciente, S("e.codpa"));
    return sql;
}

// There is no warehouse filter in this window, so the period is the only thing checked before
// printing.
void Tfrm_relatorio_emprestimo::Imprime()
{
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    ExecutaComTrataErro([this] {
        Tfrm_rel_emprestimo rel(chkZebrado->isChecked());
        rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mk_data_inicial, mk_data_final);
        // With no group in the layout, the page option acts on the detail band itself.
        rel.DetailBand1->ForceNewPage = ck_avancar->isChecked();
        Emite(rel, MontaSQL(), QString());
    });
}
