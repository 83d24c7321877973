/*
 * Lets the user choose a period, filters and grouping for the vehicle trips, builds one SQL
 * statement from those controls and hands it to a report form. The constructor creates the
 * controls and wires their signals; FormShow fills in the dates. A click on bt_ok goes to the
 * plain or the grouped printing, and both take their statement and bound values from MontaSQL and
 * their passenger order from Ordem. The search buttons feed codes into the filter fields, which
 * MontaSQL reads later. The widgets are the shared state, so what is on the screen at the click is
 * what gets printed.
 */
#include "U_relatorio_reserva_tr.h"

#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "URelComum.h"
#include "URelTransporte.h"
#include "U_rel_reserva_veiculos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_relatorio_reserva_tr);

namespace {
// Decodes the literal as UTF-8, so accented captions come out right whatever the system locale;
// this file must stay saved in UTF-8.
QString S(const char* t) { return QString::fromUtf8(t); }
}

// Creation comes first, then the initial state, the layout and the signals. The members stay unset
// until their line here has run, so a control has to be created before a later step uses it.
Tfrm_relatorio_reserva_tr::Tfrm_relatorio_reserva_tr(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_reserva_tr"));
    setWindowTitle(S("Relatório de Reserva de Veículo"));
    RelTransporte::CriaPeriodo(this, mk_data_inicial, mk_data_final);
    const auto r = RelTransporte::CriaFiltro(this, "ck_reserva", QStringLiteral("Reserva:"), "edt_reserva", "spbtnPesqReserva",
                                             QString(), false);
    const auto v = RelTransporte::CriaFiltro(this, "ck_veiculo", S("Veículo:"), "edt_veiculo", "spbtnPesqVeiculo",
                                             S("Pesquisa Veículo"), false);
    const auto m = RelTransporte::CriaFiltro(this, "ck_motorista", QStringLiteral("Motorista:"), "edt_motorista",
                                             "spbtnPesqMotorista", QStringLiteral("Pesquisa Motorista"), false);
    // CriaFiltro returns the check box, field and search button of one filter together; the
    // members take the pointers, while r, v and m are kept for placing the rows in the grid below.
    ck_reserva = r.ck, edt_reserva = r.edt, spbtnPesqReserva = r.pesq;
    ck_veiculo = v.ck, edt_veiculo = v.edt, spbtnPesqVeiculo = v.pesq;
    ck_motorista = m.ck, edt_motorista = m.edt, spbtnPesqMotorista = m.pesq;
    ck_quebra = botao<QCheckBox>(this, "ck_quebra", QStringLiteral("Quebrar por"));
    rd_veiculo = botao<QRadioButton>(this, "rd_veiculo", S("Veículo"));
    rd_motorista = botao<QRadioButton>(this, "rd_motorista", QStringLiteral("Motorista"));
    // An explicit group keeps these two radios exclusive between themselves, and ck_quebraClick
    // needs it: it reaches the group through rd_veiculo, so both radios must be added before that
    // method runs.
    auto* quebra = new QButtonGroup(this);
    quebra->addButton(rd_veiculo);
    quebra->addButton(rd_motorista);
    ck_avancar = botao<QCheckBox>(this, "ck_avancar", S("Avançar Página"));
    ChKImprimeEquipBordo = botao<QCheckBox>(this, "ChKImprimeEquipBordo", QStringLiteral("Imprime Equip. de bordo"));
    auto* ordem = new QGroupBox(QStringLiteral("Ordenar Pacientes por"), this);
    rd_nome = botao<QRadioButton>(ordem, "rd_nome", QStringLiteral("Nome"));
    rd_destino = botao<QRadioButton>(ordem, "rd_destino", QStringLiteral("Destino"));
    rd_hora = botao<QRadioButton>(ordem, "rd_hora", S("Horário"));
    // One ordering is chosen from the start, so Ordem returns "1" until the user picks another.
    rd_nome->setChecked(true);
    auto* lo = new QHBoxLayout(ordem);
    for (QRadioButton* b : {rd_nome, rd_destino, rd_hora}) lo->addWidget(b);
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    // toggled fires on a change and is not connected yet, so the starting state is applied by
    // hand: ck_quebra begins unticked, which leaves both grouping radios unchecked and disabled.
    ck_quebraClick();

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Data Inicial:"), mk_data_inicial, this), 0, 0);
    auto* datas = new QHBoxLayout;
    datas->addWidget(mk_data_inicial);
    datas->addWidget(rotulo(QStringLiteral("Data Final:"), mk_data_final, this));
    datas->addWidget(mk_data_final);
    datas->addStretch();
    g->addLayout(datas, 0, 1, 1, 2);
    RelTransporte::PoeFiltro(g, 1, r);
    RelTransporte::PoeFiltro(g, 2, v);
    RelTransporte::PoeFiltro(g, 3, m);
    auto* opcoes = new QHBoxLayout;
    // The list type is spelled out because check boxes and radios are different pointer types,
    // from which the compiler could not deduce a common one.
    for (QWidget* w : std::initializer_list<QWidget*>{ck_quebra, rd_veiculo, rd_motorista, ck_avancar, ChKImprimeEquipBordo})
        opcoes->addWidget(w);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addLayout(opcoes);
    principal->addWidget(ordem);
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    connect(ck_quebra, &QCheckBox::toggled, this, &Tfrm_relatorio_reserva_tr::ck_quebraClick);
    connect(spbtnPesqReserva, &QToolButton::clicked, this, &Tfrm_relatorio_reserva_tr::spbtnPesqReservaClick);
    connect(spbtnPesqVeiculo, &QToolButton::clicked, this, &Tfrm_relatorio_reserva_tr::spbtnPesqVeiculoClick);
    connect(spbtnPesqMotorista, &QToolButton::clicked, this, &Tfrm_relatorio_reserva_tr::spbtnPesqMotoristaClick);
    connect(bt_ok, &QPushButton::clicked, this, &Tfrm_relatorio_reserva_tr::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// The base class handles the event first, then the period is filled in; this happens at each
// FormShow, so dates typed earlier do not outlast it.
void Tfrm_relatorio_reserva_tr::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
}

// Brings the grouping radios in line with ck_quebra. Ticking it enables both and selects the
// vehicle; unticking clears and disables both.
void Tfrm_relatorio_reserva_tr::ck_quebraClick()
{
    const bool liga = ck_quebra->isChecked();
    auto* grupo = rd_veiculo->group();
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while the
    // radios are set. Without this, unticking ck_quebra would leave the last choice marked.
    grupo->setExclusive(false);
    rd_veiculo->setChecked(liga);
    rd_motorista->setChecked(false);
    grupo->setExclusive(true);
    rd_veiculo->setEnabled(liga);
    rd_motorista->setEnabled(liga);
}

// Code of the passenger order handed to the report's acesso: "1" for name, "2" for destination,
// and "3" for the time as the remaining case.
QString Tfrm_relatorio_reserva_tr::Ordem() const
{
    return rd_nome->isChecked() ? QStringLiteral("1") : rd_destino->isChecked() ? QStringLiteral("2") : QStringLiteral("3");
}

// The caller decides agrupado; of the grouping controls just rd_motorista is read here. Ticked
// with agrupado true it gives the driver form, with agrupado false it is ignored. params is
// emptied first, so a list can be reused between calls.
QString Tfrm_relatorio_reserva_tr::MontaSQL(QVariantList& params, bool agrupado) const
{
    params.clear();
    const bool porMotorista = agrupado && rd_motorista->isChecked();
    QString sql;
    if (!agrupado)
        sql = QStringLiteral("select r.COD, r.DESCRICAO, r.RESERVA, r.DATASAIDA, r.HORASAIDA, r.DATACHEGADA, r.HORACHEGADA, "
                             "r.LOCALCHEGADA, m.NOME, v.PLACA, v.DESCRICAO as DESCRI");
    else if (!porMotorista)
        sql = QStringLiteral("select v.PLACA, v.DESCRICAO as DESCRI, r.COD, r.DESCRICAO, r.RESERVA, r.DATASAIDA, r.HORASAIDA, "
                             "r.DATACHEGADA, r.LOCALCHEGADA, r.HORACHEGADA, m.NOME");
    else
        sql = QStringLiteral("select m.NOME, r.MOTORISTA, r.COD, r.DESCRICAO, r.RESERVA, r.DATASAIDA, r.HORASAIDA, r.DATACHEGADA, "
                             "r.HORACHEGADA, r.LOCALCHEGADA, v.PLACA, v.DESCRICAO as DESCRI");
    // Left joins keep a trip whose driver or vehicle has no record; its name or plate then comes
    // out null instead of the trip vanishing from the report.
    sql += QStringLiteral(" from RESERVA r left join MOTORISTA m on m.COD = r.MOTORISTA left join VEICULOS v on v.COD = r.VEICULO "
                          "where ");
    // The period opens the where clause, and each Lista text is appended with no connective added
    // here, so it has to bring its own. Text and params grow in the same calls; keep both in one
    // sequence when adding a filter.
    sql += RelComum::Periodo(QStringLiteral("r.DATASAIDA"), mk_data_inicial->text(), mk_data_final->text(), params);
    sql += RelComum::Lista(ck_reserva, QStringLiteral("r.COD"), edt_reserva, params);
    sql += RelComum::Lista(ck_motorista, QStringLiteral("r.MOTORISTA"), edt_motorista, params);
    sql += RelComum::Lista(ck_veiculo, QStringLiteral("r.VEICULO"), edt_veiculo, params);
    // Trips of one group keep together, in their own order; two drivers of
    // one name one after the other.
    if (agrupado) sql += porMotorista ? QStringLiteral(" order by m.NOME, r.MOTORISTA, r.COD") : QStringLiteral(" order by v.PLACA, r.COD");
    return sql;
}

void Tfrm_relatorio_reserva_tr::bt_okClick()
{
    if (ck_quebra->isChecked()) ImprimeAgrupado();
    else ImprimeSimples();
}

// Checks the filter lists and then the period before anything is built. A return inside the lambda
// leaves just the lambda, and nothing is printed.
void Tfrm_relatorio_reserva_tr::ImprimeSimples()
{
    RelComum::Protegido(this, [this] {
        if (!RelTransporte::ListasConferidas(this)) return;
        if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
        QVariantList params;
        const QString sql = MontaSQL(params, false);
        Tfrm_rel_reserva_veiculos rel(this);
        // Printing the on-board equipment forces a page per trip sheet, so the box is ticked
        // before AvancaPagina reads it. With equipment ticked and ck_avancar clear, AvancaPagina
        // still receives true, and the screen shows it.
        if (ChKImprimeEquipBordo->isChecked()) ck_avancar->setChecked(true);
        rel.ImprimeEquipamentos(ChKImprimeEquipBordo->isChecked());
        rel.AvancaPagina(ck_avancar->isChecked());
        rel.acesso(Ordem());
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}

void Tfrm_relatorio_reserva_tr::ImprimeAgrupado()
{
    RelComum::Protegido(this, [this] {
        if (!RelTransporte::ListasConferidas(this)) return;
        QVariantList params;
        const QString sql = MontaSQL(params, true);
        std::unique_ptr<TRelReservaBase> rel;
        // The report class must match the order MontaSQL chose from the same radio: driver rows go
        // to the first class, vehicle rows to the second. The pointer to the common base lets the
        // remaining setup be shared.
        if (rd_motorista->isChecked()) rel = std::make_unique<Tfrm_rel_reserva_class_veiculos>(this);
        else rel = std::make_unique<Tfrm_rel_reserva_grupo_veiculos>(this);
        rel->ImprimeEquipamentos(ChKImprimeEquipBordo->isChecked());
        // Grouped sheets always advance the page; ticking the box shows the user that his own
        // setting was overridden.
        ck_avancar->setChecked(true);
        rel->AvancaPagina(true);
        rel->acesso(Ordem());
        RelComum::Emite(*rel, sql, params, windowTitle());
    });
}

// Does nothing while the filter is unticked. The inner joins offer just trips that have both a
// vehicle and a driver record, a narrower set than the one MontaSQL prints.
void Tfrm_relatorio_reserva_tr::spbtnPesqReservaClick()
{
    if (!ck_reserva->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 55);
    p.AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("E"), 70);
    p.AdicionaColuna(QStringLiteral("Placa"), S("Placa Veículo"), QStringLiteral("E"), 80);
    p.AdicionaColuna(QStringLiteral("Motorista"), QStringLiteral("Nome do Motorista"), QStringLiteral("E"), 170);
    p.ExecutaPesquisa(S("Reserva de Veículo"), QStringLiteral("Cod"), QStringLiteral("Data"),
                      QStringLiteral("select r.COD as Cod, r.RESERVA as Data, v.PLACA as Placa, m.NOME as Motorista, "
                                     "v.DESCRICAO as Descricao from RESERVA r join VEICULOS v on r.VEICULO = v.COD "
                                     "join MOTORISTA m on r.MOTORISTA = m.COD order by r.RESERVA"),
                      QStringLiteral("Descricao"), QString());
    // An empty key means there is nothing to add, and the codes already in the field stay as they
    // were.
    if (!p.ChaveRetorno.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_reserva, p.ChaveRetorno);
}

// Works like the trip search, but Pesquisa returns the chosen code directly instead of leaving it
// in ChaveRetorno.
void Tfrm_relatorio_reserva_tr::spbtnPesqVeiculoClick()
{
    if (!ck_veiculo->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 50);
    p.AdicionaColuna(QStringLiteral("Placa"), QStringLiteral("Placa"), QStringLiteral("E"), 70);
    p.AdicionaColuna(QStringLiteral("Descricao"), S("Descricao do Veículo"), QStringLiteral("E"), 200);
    p.AdicionaColuna(QStringLiteral("Passageiro"), QStringLiteral("Capacid."), QStringLiteral("C"), 50);
    const QString c = p.Pesquisa(S("Veículos"), QStringLiteral("Cod"), QStringLiteral("Descricao"),
                                 QStringLiteral("Select Cod, Placa, Descricao, Passageiro from veiculos order by descricao"),
                                 false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_veiculo, c);
}

void Tfrm_relatorio_reserva_tr::spbtnPesqMotoristaClick()
{
    if (!ck_motorista->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Motorista"), QStringLiteral("E"), 300);
    const QString c = p.Pesquisa(QStringLiteral("Motoristas"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                 QStringLiteral("Select cod, Nome from motorista order by nome"), false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_motorista, c);
}
