/*
 * Filter window for the expense report. MontaSQL joins expenses to the cost entries that use them
 * and narrows them by origin, type, expense code and reservation; bt_okClick then picks one of
 * three layouts by the break choice and hands statement and values to RelComum::Emite. The break
 * box governs both the sort and the layout, and ck_quebraClick keeps its two radio buttons in step
 * with it. Values are bound by position, so conditions and params must grow in the same order.
 */
#include "U_relatorio_despesa_tr.h"

#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "URelComum.h"
#include "URelTransporte.h"
#include "U_rel_despesa_tr.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_relatorio_despesa_tr);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
}

Tfrm_relatorio_despesa_tr::Tfrm_relatorio_despesa_tr(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_despesa_tr"));
    setWindowTitle(S("Relatório de Despesa"));
    const auto d = RelTransporte::CriaFiltro(this, "ck_despesa", QStringLiteral("Despesa:"), "edt_despesa", "spbtnPesqDespesa",
                                             QString(), false);
    const auto r = RelTransporte::CriaFiltro(this, "ck_Reserva", QStringLiteral("Reserva:"), "edt_Reserva", "spbtnPesqReserva",
                                             QStringLiteral("Pesquisa Reserva"), false);
    ck_despesa = d.ck, edt_despesa = d.edt, spbtnPesqDespesa = d.pesq;
    ck_Reserva = r.ck, edt_Reserva = r.edt, spbtnPesqReserva = r.pesq;
    ck_origem = botao<QCheckBox>(this, "ck_origem", QStringLiteral("Origem:"));
    cbx_origem = componente<QComboBox>(this, "cbx_origem");
    // The position is the value compared with DESPESAS.ORIGEM: ABASTECIMENTO is 0 and OUTROS is 3.
    // The type list below works the same way with TIPO, from 0 to 2, so neither list can be
    // reordered freely.
    cbx_origem->addItems({QStringLiteral("ABASTECIMENTO"), QStringLiteral("PNEU"), QStringLiteral("TROCA DE OLEO"), QStringLiteral("OUTROS")});
    ck_tipo = botao<QCheckBox>(this, "ck_tipo", QStringLiteral("Tipo:"));
    cbx_tipo = componente<QComboBox>(this, "cbx_tipo");
    cbx_tipo->addItems({S("PEÇA"), S("SERVIÇO"), QStringLiteral("OUTROS")});
    // Adding items to an empty combo selects the first one; this puts both back to no choice.
    for (QComboBox* c : {cbx_origem, cbx_tipo}) c->setCurrentIndex(-1);
    ck_quebra = botao<QCheckBox>(this, "ck_quebra", QStringLiteral("Quebrar por"));
    rd_origem = botao<QRadioButton>(this, "rd_origem", QStringLiteral("Origem"));
    rd_tipo = botao<QRadioButton>(this, "rd_tipo", QStringLiteral("Tipo"));
    // Ties the two break choices together. ck_quebraClick fetches this group through
    // rd_origem->group(), so it has to be filled before that method first runs.
    auto* exclusivo = new QButtonGroup(this);
    exclusivo->addButton(rd_origem);
    exclusivo->addButton(rd_tipo);
    ck_avancar = botao<QCheckBox>(this, "ck_avancar", S("Avançar Página"));
    auto* ordem = new QGroupBox(QStringLiteral("Ordenar Despesa por"), this);
    // The two order buttons need no group object: radio buttons with the same parent exclude each
    // other, and here that parent is the box.
    rd_codigo = botao<QRadioButton>(ordem, "rd_codigo", S("Código"));
    rd_descricao = botao<QRadioButton>(ordem, "rd_descricao", S("Descrição"));
    rd_codigo->setChecked(true);
    auto* lo = new QHBoxLayout(ordem);
    lo->addWidget(rd_codigo);
    lo->addWidget(rd_descricao);
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));

    auto* g = new QGridLayout;
    RelTransporte::PoeFiltro(g, 0, d);
    RelTransporte::PoeFiltro(g, 1, r);
    // The combos share the grid with the code filters, so their boxes and fields line up in the
    // same columns.
    g->addWidget(ck_origem, 2, 0);
    g->addWidget(cbx_origem, 2, 1);
    g->addWidget(ck_tipo, 3, 0);
    g->addWidget(cbx_tipo, 3, 1);
    auto* opcoes = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ck_quebra, rd_origem, rd_tipo, ck_avancar}) opcoes->addWidget(w);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addLayout(opcoes);
    principal->addWidget(ordem);
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    // The three handlers run once by hand, since the signals connected below fire only when a box
    // changes.
    ck_origemClick();
    ck_tipoClick();
    ck_quebraClick();
    connect(ck_origem, &QCheckBox::toggled, this, &Tfrm_relatorio_despesa_tr::ck_origemClick);
    connect(ck_tipo, &QCheckBox::toggled, this, &Tfrm_relatorio_despesa_tr::ck_tipoClick);
    connect(ck_quebra, &QCheckBox::toggled, this, &Tfrm_relatorio_despesa_tr::ck_quebraClick);
    connect(spbtnPesqDespesa, &QToolButton::clicked, this, &Tfrm_relatorio_despesa_tr::spbtnPesqDespesaClick);
    connect(spbtnPesqReserva, &QToolButton::clicked, this, &Tfrm_relatorio_despesa_tr::spbtnPesqReservaClick);
    connect(bt_ok, &QPushButton::clicked, this, &Tfrm_relatorio_despesa_tr::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void Tfrm_relatorio_despesa_tr::ck_origemClick() { TFuncaoGeral::HabilitaCombo(ck_origem, cbx_origem); }
void Tfrm_relatorio_despesa_tr::ck_tipoClick() { TFuncaoGeral::HabilitaCombo(ck_tipo, cbx_tipo); }

// Ticking selects origin as the default break; unticking leaves neither choice checked.
void Tfrm_relatorio_despesa_tr::ck_quebraClick()
{
    const bool liga = ck_quebra->isChecked();
    auto* g = rd_origem->group();
    // A checked button in an exclusive group cannot be unchecked, so the rule is lifted while both
    // are set and restored afterwards.
    g->setExclusive(false);
    rd_origem->setChecked(liga);
    rd_tipo->setChecked(false);
    g->setExclusive(true);
    rd_origem->setEnabled(liga);
    rd_tipo->setEnabled(liga);
}

QString Tfrm_relatorio_despesa_tr::MontaSQL(QVariantList& params) const
{
    params.clear();
    const bool grupo = ck_quebra->isChecked(), porTipo = grupo && rd_tipo->isChecked();
    // All three forms return the same five columns; only the order differs, with the break column
    // in front.
    QString sql = !grupo   ? QStringLiteral("select d.COD, d.DESCRICAO, d.TIPO, d.ORIGEM, cs.RESERVA")
                  : porTipo ? QStringLiteral("select d.TIPO, d.COD, d.DESCRICAO, d.ORIGEM, cs.RESERVA")
                            : QStringLiteral("select d.ORIGEM, d.COD, d.DESCRICAO, d.TIPO, cs.RESERVA");
    // An expense comes back once for each cost entry that uses it, which is why the reservation is
    // among the columns.
    sql += QStringLiteral(" from DESPESAS d left join CUSTO2 cs2 on cs2.DESPESA = d.COD join CUSTO cs on cs.COD = cs2.CODCUSTO "
                          "Where 0=0 ");
    // Origin and type filter only while their box is ticked.
    if (ck_origem->isChecked() && cbx_origem->currentIndex() >= 0) {
        // Position 0 is a real origin, hence the test for >= 0 above. A ticked box with nothing
        // chosen adds no condition.
        sql += QStringLiteral(" and d.ORIGEM = ?");
        params << cbx_origem->currentIndex();
    }
    if (ck_tipo->isChecked() && cbx_tipo->currentIndex() >= 0) {
        sql += QStringLiteral(" AND d.TIPO = ?");
        params << cbx_tipo->currentIndex();
    }
    sql += RelComum::Lista(ck_despesa, QStringLiteral("d.COD"), edt_despesa, params);
    // The reservation list selects expenses, not rows. If expense 7 was used in reservations 10
    // and 12 and the list holds 10, both of its rows are returned. The inner aliases c and c2 keep
    // the subquery apart from the outer cs and cs2. Its values are added last, as its text is.
    if (ck_Reserva->isChecked()) {
        const QString lista = RelComum::Lista(ck_Reserva, QStringLiteral("c.RESERVA"), edt_Reserva, params);
        sql += QStringLiteral(" and d.COD in (select c2.DESPESA from CUSTO2 c2 join CUSTO c on c2.CODCUSTO = c.COD where 0=0")
               + lista + QLatin1Char(')');
    }
    // Starts with a space because " ORDER BY" ends without one.
    const QString ordem = rd_descricao->isChecked() ? QStringLiteral(" d.DESCRICAO") : QStringLiteral(" d.COD");
    if (!grupo) sql += QStringLiteral(" ORDER BY") + ordem;
    else sql += (porTipo ? QStringLiteral(" ORDER BY d.TIPO, ") : QStringLiteral(" ORDER BY d.ORIGEM, ")) + ordem;
    // Reservation is the last sort key, giving the repeated rows of one expense a fixed order. By
    // type and description it reads d.TIPO, d.DESCRICAO, cs.RESERVA.
    return sql + QStringLiteral(", cs.RESERVA");
}

void Tfrm_relatorio_despesa_tr::bt_okClick()
{
    RelComum::Protegido(this, [this] {
        // Stops before building anything when a code list does not pass the check.
        if (!RelTransporte::ListasConferidas(this)) return;
        QVariantList params;
        const QString sql = MontaSQL(params);
        std::unique_ptr<TRelCadastroTr> rel;
        // Tests the same widgets as MontaSQL, so the layout's group is the statement's first sort
        // column. The class layout is the one by type, the grupo layout the one by origin.
        if (!ck_quebra->isChecked()) rel = std::make_unique<Tfrm_rel_despesa_tr>(this);
        else if (rd_tipo->isChecked()) rel = std::make_unique<Tfrm_rel_despesa_class_tr>(this);
        else rel = std::make_unique<Tfrm_rel_despesa_grupo_tr>(this);
        rel->AvancaPagina(ck_avancar->isChecked());
        RelComum::Emite(*rel, sql, params, windowTitle());
    });
}

void Tfrm_relatorio_despesa_tr::spbtnPesqDespesaClick()
{
    if (!ck_despesa->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descricao da Despesa"), QStringLiteral("E"), 300);
    // Cod is the key returned; Nome is the description under the alias that the column above
    // declares.
    const QString c = p.Pesquisa(QStringLiteral("Despesas"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                 QStringLiteral("Select Cod, Descricao as Nome from Despesas order by Descricao"), false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_despesa, c);
}

void Tfrm_relatorio_despesa_tr::spbtnPesqReservaClick()
{
    if (!ck_Reserva->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Codigo"), S("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("datasaida"), QStringLiteral("Data Saida"), QStringLiteral("E"), 70);
    p.AdicionaColuna(QStringLiteral("Motorista"), QStringLiteral("Nome do Motorista"), QStringLiteral("E"), 230);
    // Offers only reservations that have a cost entry. The joins also leave out those whose
    // vehicle or driver is not found, and the list runs by departure date.
    const QString c = p.Pesquisa(QStringLiteral("Reserva"), QStringLiteral("Codigo"), QString(),
                                 QStringLiteral("select distinct r.COD as Codigo, r.DATASAIDA as datasaida, v.PLACA as placa, "
                                                "m.NOME as Motorista from RESERVA r, VEICULOS v, MOTORISTA m "
                                                "where r.VEICULO = v.COD and r.MOTORISTA = m.COD "
                                                "and r.COD in (select RESERVA from CUSTO) order by r.DATASAIDA"),
                                 false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_Reserva, c);
}
