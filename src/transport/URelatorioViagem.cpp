/*
 * Offers the filters of the trips report and, on printing, turns them into statements, rows and a
 * preview. MontaSQL writes the statement for the full rows, while MontaSQLOrdem writes the ones
 * that give the groups and the reservation codes in printing order. bt_okClick checks the input,
 * builds both from the same widgets, hands them to TRelViagemComum::Linhas and renders the result
 * in the layout chosen by chkQuebra. The joins, conditions and sort keys that the two builders
 * share must change together, or the codes and the rows no longer match. The search buttons only
 * help to fill the filter boxes.
 */
#include "URelatorioViagem.h"

#include "ClassRegistry.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "URelComum.h"
#include "URelTransporte.h"
#include "URelViagem.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TFrmRelatorioViagem);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
// The text of a filter counts only while its box is ticked; unticked, it reaches the statements as
// an empty text, though the edit keeps what was typed.
QString Marcado(const QCheckBox* ck, const QLineEdit* edt) { return ck->isChecked() ? edt->text() : QString(); }
}

TFrmRelatorioViagem::TFrmRelatorioViagem(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("FrmRelatorioViagem"));
    setWindowTitle(S("Relatório das Viagens"));
    RelTransporte::CriaPeriodo(this, mk_data_inicial, mk_data_final);
    const auto vi = RelTransporte::CriaFiltro(this, "ck_viagem", QStringLiteral("Viagem:"), "edt_viagem", "spbtnPesqViagem",
                                              QString(), false);
    const auto mo = RelTransporte::CriaFiltro(this, "ck_motorista", QStringLiteral("Motorista:"), "edt_motorista",
                                              "spbtnPesqMotorista", QStringLiteral("Pesquisa Motorista"), false);
    const auto ve = RelTransporte::CriaFiltro(this, "ck_veiculo", S("Veículo:"), "edt_veiculo", "spbtnPesqVeiculo",
                                              S("Pesquisa Veículo"), false);
    const auto re = RelTransporte::CriaFiltro(this, "ck_Reserva", QStringLiteral("Reserva:"), "EdtReserva", "spbtnPesqReserva",
                                              QStringLiteral("Pesquisa Reserva"), false);
    // The handlers work with these members, while the local structures serve the layout loop
    // below.
    ck_viagem = vi.ck, edt_viagem = vi.edt, spbtnPesqViagem = vi.pesq;
    ck_motorista = mo.ck, edt_motorista = mo.edt, spbtnPesqMotorista = mo.pesq;
    ck_veiculo = ve.ck, edt_veiculo = ve.edt, spbtnPesqVeiculo = ve.pesq;
    ck_Reserva = re.ck, EdtReserva = re.edt, spbtnPesqReserva = re.pesq;
    ChbListaPassageiros = botao<QCheckBox>(this, "ChbListaPassageiros", QStringLiteral("Lista de Passageiros"));
    ChbListaPassageiros->setChecked(true);
    chkQuebra = botao<QCheckBox>(this, "chkQuebra", QStringLiteral("Quebra por Veiculo"));
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));

    auto* g = new QGridLayout;
    auto* datas = new QHBoxLayout;
    datas->addWidget(rotulo(QStringLiteral("Data Inicial Res.:"), mk_data_inicial, this));
    datas->addWidget(mk_data_inicial);
    datas->addWidget(rotulo(QStringLiteral("Data Final Res.:"), mk_data_final, this));
    datas->addWidget(mk_data_final);
    datas->addStretch();
    g->addLayout(datas, 0, 0, 1, 3);
    int linha = 1;
    // Row 0 holds the period, so the filters start at row 1, in the order of this list.
    for (const auto& f : {vi, mo, ve, re}) RelTransporte::PoeFiltro(g, linha++, f);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(ChbListaPassageiros);
    opcoes->addWidget(chkQuebra);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addLayout(opcoes);
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    connect(spbtnPesqViagem, &QToolButton::clicked, this, &TFrmRelatorioViagem::spbtnPesqViagemClick);
    connect(spbtnPesqMotorista, &QToolButton::clicked, this, &TFrmRelatorioViagem::spbtnPesqMotoristaClick);
    connect(spbtnPesqVeiculo, &QToolButton::clicked, this, &TFrmRelatorioViagem::spbtnPesqVeiculoClick);
    connect(spbtnPesqReserva, &QToolButton::clicked, this, &TFrmRelatorioViagem::spbtnPesqReservaClick);
    connect(bt_ok, &QPushButton::clicked, this, &TFrmRelatorioViagem::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TFrmRelatorioViagem::FormShow(QObject* Sender)
{
    // The period is set again whenever this runs, so dates typed before a new showing are
    // replaced.
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
}

QString TFrmRelatorioViagem::MontaSQL(bool passageiros, bool porVeiculo, const QString& dataInicial, const QString& dataFinal,
                                      const QString& viagens, const QString& motoristas, const QString& veiculos,
                                      const QString& reservas, QVariantList& params)
{
    // The helpers below add their values to params as they write their conditions, so the order of
    // the calls must stay the order of the question marks. Values left from an earlier statement
    // would shift them all.
    params.clear();
    // The joins multiply: a reservation with one trip of 2 legs and 3 passengers gives 6 rows,
    // with the reservation's columns repeated in each. Linhas brings each passenger back to one
    // printing per reservation.
    QString sql = QStringLiteral(
        "select res.COD as COD_RESERVA, res.LOCALCHEGADA, res.RESERVA, res.VEICULO, vei.DESCRICAO as VEICULO_NOME, "
        "res.DESCRICAO, res.DATASAIDA as DATA_SAIDA_RES, res.HORASAIDA as HORA_SAIDA_RES, res.DATACHEGADA as DATA_CHEGADA_RES, "
        "res.HORACHEGADA as HORA_CHEGADA_RES, res.MOTORISTA, mot.NOME as MOTORISTA_NOME, via.COD as COD_VIAGEM, "
        "via.DESCRICAO as DESCRICAO_VIAGEM, via2.COD, via2.LOCAL, via2.DATASAIDA, via2.HORASAIDA, via2.DATACHEGADA, "
        "via2.HORACHEGADA, via2.KMSAIDA, via2.KMCHEGADA");
    // The same flag governs these columns, their joins and the last sort keys; the three must go
    // together, since the columns and keys name tables that only those joins bring in. The hour is
    // cut to its first five characters, so 08:30:00 prints as 08:30.
    if (passageiros)
        sql += QStringLiteral(", resp.CODPAC, resp.DESTINO, resp.MOTIVO, atv.NOME as NOME_ESP, pac.NOME_PACIENTES, "
                              "substring(cast(resp.HORA as varchar(13)) from 1 for 5) as HORA_PACIENTE");
    // The inner joins drop a reservation without vehicle or driver. The left joins keep one
    // without a trip, or a trip without legs, with nulls in those columns.
    sql += QStringLiteral(" from RESERVA res join VEICULOS vei on res.VEICULO = vei.COD join MOTORISTA mot on res.MOTORISTA = mot.COD "
                          "left join VIAGEM via on via.RESERVA = res.COD left join VIAGEM2 via2 on via2.CODVIAGEM = via.COD");
    // Left joins again, so a reservation without passengers stays in the report, and a passenger
    // without a known activity keeps the line.
    if (passageiros)
        sql += QStringLiteral(" left join RESXPAC resp on resp.CODRES = res.COD left join ATIVIDADESP atv on atv.COD = resp.ESPECIALIDADE "
                              "left join PACIENTES pac on resp.CODPAC = pac.CODI_PACIENTES");
    // The period applies to the departure date of the reservation, not to the dates of the trip's
    // legs.
    sql += QStringLiteral(" where ") + RelComum::Periodo(QStringLiteral("res.DATASAIDA"), dataInicial, dataFinal, params);
    // With trips listed, a reservation without a trip drops out despite the left join, because its
    // null via.COD matches no code.
    sql += RelComum::Lista(QStringLiteral("via.COD"), viagens, params);
    sql += RelComum::Lista(QStringLiteral("mot.COD"), motoristas, params);
    sql += RelComum::Lista(QStringLiteral("vei.COD"), veiculos, params);
    sql += RelComum::Lista(QStringLiteral("res.COD"), reservas, params);
    // Each destination by vehicle, then reservation; a reservation's legs in their order.
    sql += porVeiculo ? QStringLiteral(" order by res.VEICULO, res.RESERVA desc, res.COD")
                      : QStringLiteral(" order by res.LOCALCHEGADA, vei.DESCRICAO, res.COD");
    // The codes at the end of each level settle ties: two legs leaving at the same date and hour
    // still come in a fixed order, and the rows of one trip stay together.
    sql += QStringLiteral(", via.COD, via2.DATASAIDA, via2.HORASAIDA, via2.COD");
    // The passenger's code after the name keeps two people of the same name apart, their rows not
    // mixed.
    if (passageiros) sql += QStringLiteral(", pac.NOME_PACIENTES, resp.CODPAC");
    return sql;
}

// Returns the statement that lists reservation codes and, through sqlGrupos, the one that lists
// the groups. Both carry the same filter, so the one params list serves both; the two values of a
// group row are bound after it, which is why their conditions stand last in the text. For vehicle
// 7, the code statement gets the filter values, then 7 and the reservation date of that row.
QString TFrmRelatorioViagem::MontaSQLOrdem(bool porVeiculo, const QString& dataInicial, const QString& dataFinal,
                                           const QString& viagens, const QString& motoristas, const QString& veiculos,
                                           const QString& reservas, QVariantList& params, QString* sqlGrupos)
{
    params.clear();
    // Legs and passengers are not joined, since no filter needs them and they would only multiply
    // the rows. VIAGEM stays for the trip filter, and the inner joins must drop the same
    // reservations as those in MontaSQL.
    QString filtro = QStringLiteral(" from RESERVA res join VEICULOS vei on res.VEICULO = vei.COD "
                                    "join MOTORISTA mot on res.MOTORISTA = mot.COD left join VIAGEM via on via.RESERVA = res.COD");
    filtro += QStringLiteral(" where ") + RelComum::Periodo(QStringLiteral("res.DATASAIDA"), dataInicial, dataFinal, params);
    filtro += RelComum::Lista(QStringLiteral("via.COD"), viagens, params);
    filtro += RelComum::Lista(QStringLiteral("mot.COD"), motoristas, params);
    filtro += RelComum::Lista(QStringLiteral("vei.COD"), veiculos, params);
    filtro += RelComum::Lista(QStringLiteral("res.COD"), reservas, params);
    // Without sqlGrupos this layout returns one statement that sorts all the codes by itself and
    // takes no values beyond the filter's.
    if (porVeiculo) {
        // The vehicles and reservation dates in order (few), then each
        // one's reservations by code: no sort of every reservation's code.
        if (!sqlGrupos)
            return QStringLiteral("select res.COD") + filtro
                + QStringLiteral(" group by res.VEICULO, res.RESERVA, res.COD order by res.VEICULO, res.RESERVA desc, res.COD");
        *sqlGrupos = QStringLiteral("select distinct res.VEICULO, res.RESERVA") + filtro + QStringLiteral(" order by 1, 2 desc");
        // The reservation date may be null, and a plain equals would then find nothing for its
        // group; the vehicle cannot be, as the inner join has already required it. Grouping by
        // code gives a reservation with two trips once instead of twice.
        return QStringLiteral("select res.COD") + filtro
            + QStringLiteral(" and res.VEICULO = ? and res.RESERVA is not distinct from ? group by res.COD order by res.COD");
    }
    // The destinations and vehicle descriptions in order (few), then each
    // one's reservations: no sort of every reservation by its long texts.
    if (sqlGrupos)
        *sqlGrupos = QStringLiteral("select distinct res.LOCALCHEGADA, vei.DESCRICAO") + filtro + QStringLiteral(" order by 1, 2");
    // The group goes by the description and not by the vehicle's code, so two vehicles both
    // described as Van with the same destination share one group. Null destinations and
    // descriptions form groups too, hence the comparisons that accept null. This form expects the
    // two group values whether or not sqlGrupos was given.
    return QStringLiteral("select res.COD") + filtro
           + QStringLiteral(" and res.LOCALCHEGADA is not distinct from ? and vei.DESCRICAO is not distinct from ? "
                            "group by res.COD order by res.COD");
}

QString TFrmRelatorioViagem::MontaSQL(QVariantList& params) const
{
    // Reads the widgets at the moment of the call; bt_okClick reads the same ones for
    // MontaSQLOrdem, so both statements see the same filters.
    return MontaSQL(ChbListaPassageiros->isChecked(), chkQuebra->isChecked(), mk_data_inicial->text(), mk_data_final->text(),
                    Marcado(ck_viagem, edt_viagem), Marcado(ck_motorista, edt_motorista), Marcado(ck_veiculo, edt_veiculo),
                    Marcado(ck_Reserva, EdtReserva), params);
}

void TFrmRelatorioViagem::bt_okClick()
{
    RelComum::Protegido(this, [this] {
        // The checks come before any statement is built; a refusal leaves the lambda and the form
        // stays open with its input.
        if (!RelTransporte::ListasConferidas(this)) return;
        if (!TFuncaoGeral::ValidaPeriodo(mk_data_inicial->text(), mk_data_final->text(), false, true)) return;
        QVariantList params, paramsOrdem;
        QString grupos;
        const QString sql = MontaSQL(params);
        const bool porVeiculo = chkQuebra->isChecked();
        // Passing grupos asks for the grouped form in both layouts, so the codes are read group by
        // group.
        const QString ordem = MontaSQLOrdem(porVeiculo, mk_data_inicial->text(), mk_data_final->text(), Marcado(ck_viagem, edt_viagem),
                                            Marcado(ck_motorista, edt_motorista), Marcado(ck_veiculo, edt_veiculo),
                                            Marcado(ck_Reserva, EdtReserva), paramsOrdem, &grupos);
        // The form is the parent, yet the pointer owns the layout and destroys it when the lambda
        // ends, which also takes it off the form's children.
        std::unique_ptr<TRelViagemComum> rel;
        if (porVeiculo) rel = std::make_unique<TFrmRelViagemVeiculo>(this);
        else rel = std::make_unique<TFrmRelViagem>(this);
        // Must follow the same box that MontaSQL read, or the layout would ask for passenger
        // columns that the statement does not select.
        rel->ListaPassageiros(ChbListaPassageiros->isChecked());
        bool temLinhas = false;
        // The rows are declared after the layout whose connection they are given, so they are
        // destroyed before it.
        auto linhas = TRelViagemComum::Linhas(rel->DMConexao->SQLConexao, grupos, ordem, paramsOrdem, sql, params, porVeiculo,
                                              &temLinhas);
        // Linhas has set the flag by now, so an empty period ends in a message instead of an empty
        // preview.
        if (!temLinhas) {
            TFuncaoGeral::Mensagem(S("Sem dados para emitir!"));
            return;
        }
        rel->qrlTituloRel->Text = (porVeiculo ? S("Relatório de Viagens por Veículos - ") : S("Relatório de Viagens - "))
                                  + mk_data_inicial->text() + QStringLiteral(" a ") + mk_data_final->text();
        // Called by hand once the title is set and before Render, which takes the layout as it
        // then stands.
        rel->qrpPrincipalBeforePrint();
        rel->qrpPrincipal.Caption = S("Relatório de Viagens");
        // Render reads the rows through a reference, so linhas must live until it returns.
        TReportOutput::Preview(rel->qrpPrincipal.Render(*linhas), QApplication::activeWindow());
    });
}

void TFrmRelatorioViagem::spbtnPesqViagemClick()
{
    // The search works only while its filter is ticked, as an unticked one would not count in the
    // report anyway.
    if (!ck_viagem->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Placa"), S("Placa Veículo"), QStringLiteral("E"), 80);
    p.AdicionaColuna(QStringLiteral("Descricao"), QStringLiteral("Nome do Veiculo"), QStringLiteral("E"), 200);
    // The aliases must match the column names added above. The inner join leaves out trips without
    // a vehicle.
    const QString c = p.Pesquisa(QStringLiteral("Viagem"), QStringLiteral("Cod"), QStringLiteral("Descricao"),
                                 QStringLiteral("select g.COD as Cod, v.PLACA as Placa, v.DESCRICAO as Descricao from VIAGEM g "
                                                "join VEICULOS v on v.COD = g.VEICULO order by v.DESCRICAO"),
                                 false);
    // An empty result adds nothing, so leaving the search without a choice keeps the codes already
    // in the box.
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_viagem, c);
}

void TFrmRelatorioViagem::spbtnPesqMotoristaClick()
{
    if (!ck_motorista->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Motorista"), QStringLiteral("E"), 300);
    // The code comes back, not the name, because the report filters on mot.COD.
    const QString c = p.Pesquisa(QStringLiteral("Motoristas"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                 QStringLiteral("Select cod, Nome from motorista order by nome"), false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_motorista, c);
}

void TFrmRelatorioViagem::spbtnPesqVeiculoClick()
{
    if (!ck_veiculo->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 50);
    p.AdicionaColuna(QStringLiteral("Placa"), QStringLiteral("Placa"), QStringLiteral("E"), 70);
    p.AdicionaColuna(QStringLiteral("Descricao"), S("Descricao do Veículo"), QStringLiteral("E"), 200);
    p.AdicionaColuna(QStringLiteral("Passageiro"), QStringLiteral("Capacid."), QStringLiteral("C"), 50);
    // The statement selects each column declared above, Passageiro included, which appears under
    // the capacity heading; a new column needs both.
    const QString c = p.Pesquisa(S("Veículos"), QStringLiteral("Cod"), QStringLiteral("Descricao"),
                                 QStringLiteral("Select Cod, Placa, Descricao, Passageiro from veiculos order by descricao"), false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_veiculo, c);
}

void TFrmRelatorioViagem::spbtnPesqReservaClick()
{
    if (!ck_Reserva->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Reserva"), QStringLiteral("Reserva"), QStringLiteral("C"), 60);
    // The trips typed in "Viagem:" narrow the list.
    QVariantList params;
    // The condition that is always true gives the text from Lista a where to continue.
    // VIAGEM.RESERVA holds the reservation's code, the value that the report compares with
    // res.COD, whereas RESERVA.RESERVA is its date. Since the list is read from trips, a
    // reservation without one does not appear in it.
    const QString sql = QStringLiteral("select v.RESERVA as Reserva from VIAGEM v where 1 = 1")
                        + RelComum::Lista(QStringLiteral("v.COD"), edt_viagem->text(), params)
                        + QStringLiteral(" order by v.RESERVA");
    // Must be set before Pesquisa is called with the statement, whose question marks take these
    // values.
    p.Parametros = params;
    const QString c = p.Pesquisa(QStringLiteral("Reserva"), QStringLiteral("Reserva"), QStringLiteral("Reserva"), sql, false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(EdtReserva, c);
}
