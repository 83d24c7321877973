/*
 * Lets the user choose a period, filters, a break and an order, turns them into one SQL query and
 * prints the result. bt_okClick checks the lists and the dates, then rgQuebra decides the path:
 * the driver break prints legs through SqlMotoristas, the other two print trips through
 * SqlViagens. Both queries take their conditions from Condicoes, which relies on the aliases v2
 * for the legs and vi for the trips. The query text and its parameter list are built together and
 * go together to RelComum::Emite.
 */
#include "U_relatorio_viagem_tr.h"

#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "URelComum.h"
#include "URelTransporte.h"
#include "U_rel_viagem_tr.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_relatorio_viagem_tr);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Builds a titled box of radio buttons and hands the box back through caixa, for the caller to
// name and place. A button's id is its position in itens, and the rest of the window tests those
// numbers, so reordering the captions changes which query and report run.
QButtonGroup* Radios(QWidget* dono, const QString& titulo, std::initializer_list<const char*> itens, QGroupBox*& caixa,
                     int colunas)
{
    caixa = new QGroupBox(titulo, dono);
    auto* g = new QGridLayout(caixa);
    auto* grupo = new QButtonGroup(caixa);
    int i = 0;
    for (const char* t : itens) {
        auto* b = new QRadioButton(S(t), caixa);
        grupo->addButton(b, i);
        // Fills row by row: with two columns item 1 lands at row 0, column 1; with one column item
        // 2 lands at row 2, column 0. colunas must not be zero.
        g->addWidget(b, i / colunas, i % colunas);
        ++i;
    }
    // One choice is checked from the start, so checkedId has a usable value. An empty itens would
    // leave button(0) null here.
    grupo->button(0)->setChecked(true);
    return grupo;
}

// An unticked filter counts as empty even when text remains in its field.
QString Marcado(const QCheckBox* ck, const QLineEdit* edt) { return ck->isChecked() ? edt->text().trimmed() : QString(); }

} // namespace

Tfrm_relatorio_viagem_tr::Tfrm_relatorio_viagem_tr(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_viagem_tr"));
    setWindowTitle(S("Relatório de Controle de Viagem"));
    RelTransporte::CriaPeriodo(this, mk_data_inicial, mk_data_final);
    const auto vi = RelTransporte::CriaFiltro(this, "ck_viagem", QStringLiteral("Viagem:"), "edt_viagem", "spbtnPesqViagem");
    const auto ve = RelTransporte::CriaFiltro(this, "ck_veiculo", S("Veículo:"), "edt_veiculo", "sbtVeiculo", S("Pesquisa Veículo"));
    const auto mo = RelTransporte::CriaFiltro(this, "ck_motorista", QStringLiteral("Motorista:"), "edt_motorista", "sbtMotorista",
                                              QStringLiteral("Pesquisa Motorista"));
    const auto re = RelTransporte::CriaFiltro(this, "ck_Reserva", QStringLiteral("Reserva:"), "edt_Reserva", "sbtReserva",
                                              QStringLiteral("Pesquisa Reserva"));
    // The members have no initial value, so they are set before BotaoCalendario receives ck_viagem
    // and before the buttons are connected.
    ck_viagem = vi.ck, edt_viagem = vi.edt, spbtnPesqViagem = vi.pesq;
    ck_veiculo = ve.ck, edt_veiculo = ve.edt, sbtVeiculo = ve.pesq;
    ck_motorista = mo.ck, edt_motorista = mo.edt, sbtMotorista = mo.pesq;
    ck_Reserva = re.ck, edt_Reserva = re.edt, sbtReserva = re.pesq;
    spbtnPesqInic = RelTransporte::BotaoCalendario(this, "spbtnPesqInic", mk_data_inicial, mk_data_final);
    spbtnPesqInic->setAccessibleName(QStringLiteral("Calendário da data inicial"));
    spbtnPesqTerm = RelTransporte::BotaoCalendario(this, "spbtnPesqTerm", mk_data_final, ck_viagem);
    spbtnPesqTerm->setAccessibleName(QStringLiteral("Calendário da data final"));
    auto* opcoes = new QGroupBox(S("Opções:"), this);
    ChbListaPassageiros = botao<QCheckBox>(opcoes, "ChbListaPassageiros", QStringLiteral("Lista de Passageiros"));
    (new QVBoxLayout(opcoes))->addWidget(ChbListaPassageiros);
    QGroupBox *caixaQuebra = nullptr, *caixaOrdem = nullptr;
    rgQuebra = Radios(this, QStringLiteral(" Quebrar por "), {"Sem Quebra", "Veiculo", "Motorista"}, caixaQuebra, 1);
    rgOrdem = Radios(this, QStringLiteral(" Ordenar por "), {"Código", "Data"}, caixaOrdem, 2);
    caixaQuebra->setObjectName(QStringLiteral("rgQuebra"));
    caixaOrdem->setObjectName(QStringLiteral("rgOrdem"));
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));

    auto* g = new QGridLayout;
    auto* datas = new QHBoxLayout;
    datas->addWidget(rotulo(QStringLiteral("Data Inicial:"), mk_data_inicial, this));
    datas->addWidget(mk_data_inicial);
    datas->addWidget(spbtnPesqInic);
    datas->addWidget(rotulo(QStringLiteral("Data Final:"), mk_data_final, this));
    datas->addWidget(mk_data_final);
    datas->addWidget(spbtnPesqTerm);
    datas->addStretch();
    g->addLayout(datas, 0, 0, 1, 3);
    int linha = 1;
    // Row 0 holds the dates, so the filters take rows 1 to 4 in the order of this list.
    for (const auto& f : {vi, ve, mo, re}) RelTransporte::PoeFiltro(g, linha++, f);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(opcoes);
    baixo->addWidget(caixaQuebra);
    baixo->addWidget(caixaOrdem);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addLayout(baixo);
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    connect(spbtnPesqViagem, &QToolButton::clicked, this, &Tfrm_relatorio_viagem_tr::spbtnPesqViagemClick);
    connect(sbtVeiculo, &QToolButton::clicked, this, &Tfrm_relatorio_viagem_tr::sbtVeiculoClick);
    connect(sbtMotorista, &QToolButton::clicked, this, &Tfrm_relatorio_viagem_tr::sbtMotoristaClick);
    connect(sbtReserva, &QToolButton::clicked, this, &Tfrm_relatorio_viagem_tr::sbtReservaClick);
    connect(bt_ok, &QPushButton::clicked, this, &Tfrm_relatorio_viagem_tr::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void Tfrm_relatorio_viagem_tr::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
}

QString Tfrm_relatorio_viagem_tr::Condicoes(QVariantList& params) const
{
    // The period comes first because it follows " where " directly and the lists are appended to
    // it. The calls share params, so the values gather in the order in which the conditions are
    // written.
    QString w = QStringLiteral(" where ")
                + RelComum::Periodo(QStringLiteral("v2.DATASAIDA"), mk_data_inicial->text(), mk_data_final->text(), params);
    w += RelComum::Lista(ck_viagem, QStringLiteral("vi.COD"), edt_viagem, params);
    w += RelComum::Lista(ck_veiculo, QStringLiteral("vi.VEICULO"), edt_veiculo, params);
    // Driver and period are tested on the same leg, while vehicle and reservation belong to the
    // trip. A trip with a March leg by driver 4 and an April leg by driver 7 is not found when
    // asking for driver 7 in March.
    w += RelComum::Lista(ck_motorista, QStringLiteral("v2.MOTORISTA"), edt_motorista, params);
    w += RelComum::Lista(ck_Reserva, QStringLiteral("vi.RESERVA"), edt_Reserva, params);
    return w;
}

// Gives one row per trip that has a leg meeting the conditions: the join yields a row per leg and
// distinct folds them. PRIMEIRASAIDA looks at all the legs of the trip, even outside the period.
// With legs on 28 February and 3 March, a March report lists the trip but sorts it by 28 February.
QString Tfrm_relatorio_viagem_tr::SqlViagens(QVariantList& params) const
{
    params.clear();
    // The trip's first departure orders by date.
    QString sql = QStringLiteral(
        "select distinct vi.COD, vi.DESCRICAO, ve.PLACA, ve.DESCRICAO as NOMEVEIC, vi.RESERVA, "
        "(select min(x.DATASAIDA) from VIAGEM2 x where x.CODVIAGEM = vi.COD) as PRIMEIRASAIDA "
        "from VIAGEM2 v2 left join VIAGEM vi on vi.COD = v2.CODVIAGEM left join VEICULOS ve on ve.COD = vi.VEICULO");
    sql += Condicoes(params);
    // vi.COD settles the order of trips that first left on the same day. With distinct, a sort
    // column has to be in the select list too.
    const QString ordem = rgOrdem->checkedId() == 1 ? QStringLiteral("PRIMEIRASAIDA, vi.COD") : QStringLiteral("vi.COD");
    // The vehicle break needs the plate as the first key, so that the trips of one vehicle come
    // together.
    sql += QStringLiteral(" order by ") + (rgQuebra->checkedId() == 1 ? QStringLiteral("ve.PLACA, ") : QString()) + ordem;
    return sql;
}

// Lists the legs under each driver. The inner joins drop a leg whose driver, distance, trip or
// vehicle is not found, unlike the left joins of SqlViagens.
QString Tfrm_relatorio_viagem_tr::SqlMotoristas(QVariantList& params) const
{
    params.clear();
    // Distance of the leg: 1200 at departure and 1350 on arrival give 150, and a missing reading
    // gives 0. The select list and the group by share this text because they have to agree.
    const QString km = QStringLiteral(
        "cast(case when v2.KMSAIDA is null or v2.KMCHEGADA is null then 0 else v2.KMCHEGADA - v2.KMSAIDA end "
        "as double precision)");
    // With no aggregate, grouping by the selected columns works like distinct: legs equal in all
    // of them become one row. A column added to the select has to be added here too.
    const QString colunas = QStringLiteral(
        "ve.COD, ve.PLACA, ve.DESCRICAO, v2.DATASAIDA, d.SAIDA, d.CHEGADA, v2.HORASAIDA, v2.HORACHEGADA, v2.DATACHEGADA, "
        "m.NOME, ") + km + QStringLiteral(", m.COD, v2.DATACHEGADA - v2.DATASAIDA + 1, vi.RESERVA");
    // DIAS counts both ends: leaving on the 10th and arriving on the 12th gives 3, the same day
    // gives 1, and a missing arrival date gives null.
    QString sql = QStringLiteral(
        "select ve.COD, ve.PLACA, ve.DESCRICAO, v2.DATASAIDA, d.SAIDA as ORIGEM, d.CHEGADA as DESTINO, v2.HORASAIDA, "
        "v2.HORACHEGADA, v2.DATACHEGADA, m.NOME, ") + km + QStringLiteral(
        " as KM, m.COD as COD_MOTORISTA, v2.DATACHEGADA - v2.DATASAIDA + 1 as DIAS, vi.RESERVA "
        "from VIAGEM2 v2 join MOTORISTA m on m.COD = v2.MOTORISTA join DISTANCIAS d on d.COD = v2.LOCAL "
        "join VIAGEM vi on vi.COD = v2.CODVIAGEM join VEICULOS ve on ve.COD = vi.VEICULO");
    sql += Condicoes(params);
    sql += QStringLiteral(" group by ") + colunas;
    // The driver leads both orders, which keeps the legs of one driver together, and m.COD parts
    // two drivers of the same name.
    sql += rgOrdem->checkedId() == 1 ? QStringLiteral(" order by m.NOME, m.COD, v2.DATASAIDA")
                                     : QStringLiteral(" order by m.NOME, m.COD, ve.COD");
    return sql;
}

void Tfrm_relatorio_viagem_tr::bt_okClick()
{
    RelComum::Protegido(this, [this] {
        // The lists are checked before the dates, and a failure in either ends the click with
        // nothing printed.
        if (!RelTransporte::ListasConferidas(this)) return;
        if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
        if (rgQuebra->checkedId() == 2) ImprimeMotoristas();
        else ImprimeViagens();
    });
}

void Tfrm_relatorio_viagem_tr::ImprimeViagens()
{
    QVariantList params;
    const QString sql = SqlViagens(params);
    std::unique_ptr<TRelViagemBase> rel;
    if (rgQuebra->checkedId() == 1) {
        rel = std::make_unique<Tfrm_rel_viagem_grupo_tr>(this);
        rel->qrlPeriodo->Text = QStringLiteral("De ") + mk_data_inicial->text() + S(" até ") + mk_data_final->text();
    } else {
        rel = std::make_unique<Tfrm_rel_viagem_tr>(this);
        rel->qrlTituloRel->Text = QStringLiteral("Controle de Viagem - ") + mk_data_inicial->text() + QStringLiteral(" a ")
                                  + mk_data_final->text();
    }
    rel->ListaPassageiros(ChbListaPassageiros->isChecked());
    // The query picks trips, not legs, so these filters are handed to the report as well, in the
    // form in which they were typed.
    rel->FiltroMotorista = Marcado(ck_motorista, edt_motorista);
    rel->FiltroVeiculo = Marcado(ck_veiculo, edt_veiculo);
    rel->FiltroReserva = Marcado(ck_Reserva, edt_Reserva);
    RelComum::Emite(*rel, sql, params, windowTitle());
}

void Tfrm_relatorio_viagem_tr::ImprimeMotoristas()
{
    // This report gets no filter texts: its query returns legs, and Condicoes has already tested
    // each of them.
    QVariantList params;
    const QString sql = SqlMotoristas(params);
    TFrmRelatorioMotorista rel(this);
    rel.qrlPeriodo->Text = QStringLiteral("De ") + mk_data_inicial->text() + S(" até ") + mk_data_final->text();
    RelComum::Emite(rel, sql, params, windowTitle());
}

void Tfrm_relatorio_viagem_tr::spbtnPesqViagemClick()
{
    // The search needs its filter ticked first. The list shows a trip by its vehicle's
    // description, and the inner join leaves out trips without a vehicle.
    if (!ck_viagem->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Viagem"), QStringLiteral("E"), 280);
    const QString c = p.Pesquisa(QStringLiteral("Viagem"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                 QStringLiteral("select v.COD as Cod, c.DESCRICAO as Nome from VIAGEM v join VEICULOS c "
                                                "on c.COD = v.VEICULO order by c.DESCRICAO"),
                                 false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_viagem, c);
}

void Tfrm_relatorio_viagem_tr::sbtVeiculoClick()
{
    if (!ck_veiculo->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 50);
    p.AdicionaColuna(QStringLiteral("DESCRICAO"), S("Veículo"), QStringLiteral("E"), 260);
    // The plate helps to tell vehicles apart, but the code goes back to the field, because
    // Condicoes compares it with vi.VEICULO.
    p.AdicionaColuna(QStringLiteral("PLACA"), QStringLiteral("Placa"), QStringLiteral("E"), 60);
    const QString c = p.Pesquisa(S("Veículos"), QStringLiteral("COD"), QStringLiteral("DESCRICAO"),
                                 QStringLiteral("SELECT COD, DESCRICAO, PLACA FROM VEICULOS order by DESCRICAO"), false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_veiculo, c);
}

void Tfrm_relatorio_viagem_tr::sbtMotoristaClick()
{
    if (!ck_motorista->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Motorista"), QStringLiteral("E"), 280);
    const QString c = p.Pesquisa(QStringLiteral("Motorista"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                 QStringLiteral("SELECT COD as Cod, NOME as Nome FROM MOTORISTA order by nome"), false);
    // An empty result leaves the field as it was.
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_motorista, c);
}

void Tfrm_relatorio_viagem_tr::sbtReservaClick()
{
    if (!ck_Reserva->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Reserva"), QStringLiteral("C"), 50);
    p.AdicionaColuna(QStringLiteral("Nome"), S("Descrição"), QStringLiteral("E"), 260);
    p.AdicionaColuna(QStringLiteral("Reserva"), QStringLiteral("Reserva"), QStringLiteral("C"), 50);
    // The trips typed in "Viagem:" narrow the list.
    QVariantList params;
    // The condition 1 = 1 lets whatever Lista adds follow as a further condition, or be absent.
    // The text of edt_viagem is used here, whether or not ck_viagem is ticked.
    const QString sql = QStringLiteral("select COD as Cod, DESCRICAO as Nome, RESERVA as Reserva from VIAGEM where 1 = 1")
                        + RelComum::Lista(QStringLiteral("COD"), edt_viagem->text(), params) + QStringLiteral(" order by RESERVA");
    p.Parametros = params;
    // The key is Reserva, not Cod as in the other searches, since edt_Reserva filters on
    // vi.RESERVA. The parameters have to be set before this call uses the query.
    const QString c = p.Pesquisa(QStringLiteral("Reservas"), QStringLiteral("Reserva"), QStringLiteral("Nome"), sql, false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_Reserva, c);
}
