/*
 * Prints the patients transported in a period, either as a summary of counts or as a passenger
 * list broken by one chosen heading. bt_okClick checks the input and picks the path from rgQuebra:
 * ImprimeResumo runs the four statements of SqlResumo, ImprimeLista the single one of SqlLista.
 * Both paths share Condicoes, so the same filters on the screen limit either report. The radio ids
 * given by Radios drive these choices, which ties the order of the captions to the tables and
 * comparisons further down.
 */
#include "U_relatorio_transporte.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "ReportPreview.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "URelComum.h"
#include "URelTransporte.h"
#include "U_rel_transporte.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_relatorio_transporte);

namespace {

// Turns a UTF-8 literal into a QString, so accents do not depend on the locale.
QString S(const char* t) { return QString::fromUtf8(t); }

// Finds the name of a passenger's reason. Codes are looked up within the type TRANSP_MOTIVO, so an
// equal code under another type does not match. Being left joins, they keep passengers without a
// known reason, with a null name. The text begins with a blank because it is glued behind other
// joins, and it needs the alias rp to be present.
const QString kMotivoNome = QStringLiteral(
    " left join TAB_TIPO tt on upper(tt.NOME) = 'TRANSP_MOTIVO' left join TAB_NOME tn on tn.TAB_TIPO_COD = tt.COD "
    "and tn.COD = rp.MOTIVO");

// Builds a titled box of radios and returns their button group; the box itself comes back through
// caixa, which also owns the group. itens must not be empty, since the first radio is checked
// without a test, and colunas must be at least 1 because it divides.
QButtonGroup* Radios(QWidget* dono, const QString& titulo, std::initializer_list<const char*> itens, QGroupBox*& caixa,
                     int colunas)
{
    caixa = new QGroupBox(titulo, dono);
    auto* g = new QGridLayout(caixa);
    auto* grupo = new QButtonGroup(caixa);
    int i = 0;
    for (const char* t : itens) {
        auto* b = new QRadioButton(S(t), caixa);
        // The id is the caption's position, counted from 0, and other methods rely on it. In
        // rgQuebra "Motivo" gets id 2; in rgOrdem "Data" gets id 1. Moving a caption changes what
        // its choice prints.
        grupo->addButton(b, i);
        // Fills row by row: with 2 columns, items 0 and 1 share row 0; with 1 column, item 3 lands
        // in row 3.
        g->addWidget(b, i / colunas, i % colunas);
        ++i;
    }
    grupo->button(0)->setChecked(true);
    return grupo;
}

} // namespace

// Creates the controls, lays them out and connects the signals at the end, once the members hold
// their widgets.
Tfrm_relatorio_transporte::Tfrm_relatorio_transporte(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_transporte"));
    setWindowTitle(S("Relatório de Transporte de Pacientes"));
    RelTransporte::CriaPeriodo(this, mk_data_inicial, mk_data_final);
    const auto e = RelTransporte::CriaFiltro(this, "ck_especialidade", QStringLiteral("Especialidade:"), "edt_especialidade",
                                             "spbtnPesqEspec");
    const auto m = RelTransporte::CriaFiltro(this, "ck_motivo", QStringLiteral("Motivo:"), "edt_motivo", "spbtnPesqMotivo");
    const auto mo = RelTransporte::CriaFiltro(this, "ck_motorista", QStringLiteral("Motorista:"), "edt_motorista", "sbtMotorista",
                                              QStringLiteral("Pesquisa Motorista"));
    const auto v = RelTransporte::CriaFiltro(this, "ck_veiculo", S("Veículo:"), "edt_veiculo", "sbtVeiculo", S("Pesquisa Veículo"));
    ck_especialidade = e.ck, edt_especialidade = e.edt, spbtnPesqEspec = e.pesq;
    ck_motivo = m.ck, edt_motivo = m.edt, spbtnPesqMotivo = m.pesq;
    ck_motorista = mo.ck, edt_motorista = mo.edt, sbtMotorista = mo.pesq;
    ck_veiculo = v.ck, edt_veiculo = v.edt, sbtVeiculo = v.pesq;
    // Made after the filters have been stored in the members, because the second calendar button
    // is given ck_motivo and would otherwise receive an unset pointer.
    spbtnPesqInic = RelTransporte::BotaoCalendario(this, "spbtnPesqInic", mk_data_inicial, mk_data_final);
    spbtnPesqInic->setAccessibleName(QStringLiteral("Calendário da data inicial"));
    spbtnPesqTerm = RelTransporte::BotaoCalendario(this, "spbtnPesqTerm", mk_data_final, ck_motivo);
    spbtnPesqTerm->setAccessibleName(QStringLiteral("Calendário da data final"));
    ck_avancar = botao<QCheckBox>(this, "ck_avancar", S("Avançar Página"));
    QGroupBox *caixaQuebra = nullptr, *caixaOrdem = nullptr;
    rgQuebra = Radios(this, QStringLiteral(" Quebrar por "), {"Sem Quebra", "Especialid.", "Motivo", "Veiculo", "Motorista"},
                      caixaQuebra, 1);
    rgOrdem = Radios(this, QStringLiteral(" Ordenar por "), {"Nome", "Data"}, caixaOrdem, 2);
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
    // The dates fill row 0 across three columns, so the four filters take rows 1 to 4 in the order
    // of this list.
    for (const auto& f : {e, m, mo, v}) RelTransporte::PoeFiltro(g, linha++, f);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(caixaQuebra);
    auto* dir = new QVBoxLayout;
    dir->addWidget(caixaOrdem);
    dir->addWidget(ck_avancar);
    dir->addStretch();
    opcoes->addLayout(dir);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addLayout(opcoes);
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    connect(spbtnPesqEspec, &QToolButton::clicked, this, &Tfrm_relatorio_transporte::spbtnPesqEspecClick);
    connect(spbtnPesqMotivo, &QToolButton::clicked, this, &Tfrm_relatorio_transporte::spbtnPesqMotivoClick);
    connect(sbtMotorista, &QToolButton::clicked, this, &Tfrm_relatorio_transporte::sbtMotoristaClick);
    connect(sbtVeiculo, &QToolButton::clicked, this, &Tfrm_relatorio_transporte::sbtVeiculoClick);
    connect(bt_ok, &QPushButton::clicked, this, &Tfrm_relatorio_transporte::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// Fills in the period after the base class has handled the event, replacing whatever dates the
// fields held.
void Tfrm_relatorio_transporte::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
}

// Builds the where clause shared by the summary and the list. It relies on the aliases rp for the
// passenger's row and re for the trip, which each caller's from clause must define. Values are
// added to params without emptying it first; SqlResumo and SqlLista do that before calling.
QString Tfrm_relatorio_transporte::Condicoes(QVariantList& params) const
{
    QString w = QStringLiteral(" where ")
                + RelComum::Periodo(QStringLiteral("re.DATASAIDA"), mk_data_inicial->text(), mk_data_final->text(), params);
    // No connective is added between the pieces, so each Lista text has to bring its own; the
    // period always stands first, right after "where".
    w += RelComum::Lista(ck_especialidade, QStringLiteral("rp.ESPECIALIDADE"), edt_especialidade, params);
    w += RelComum::Lista(ck_motivo, QStringLiteral("rp.MOTIVO"), edt_motivo, params);
    w += RelComum::Lista(ck_veiculo, QStringLiteral("re.VEICULO"), edt_veiculo, params);
    w += RelComum::Lista(ck_motorista, QStringLiteral("re.MOTORISTA"), edt_motorista, params);
    return w;
}

// Returns four counts in a fixed order: reason, specialty, vehicle, driver. They share one params
// list, which works because each statement contains the same where text exactly once. Any further
// bound value would have to appear in all four.
QStringList Tfrm_relatorio_transporte::SqlResumo(QVariantList& params) const
{
    params.clear();
    const QString base = QStringLiteral(" from RESXPAC rp join RESERVA re on re.COD = rp.CODRES");
    const QString w = Condicoes(params);
    // The count is of passenger rows, not trips: one trip with three passengers, two for reason 1
    // and one for reason 2, gives QTD 2 and 1 here, and 3 under its vehicle. The name joins must
    // stand between base and the where clause.
    return {QStringLiteral("select rp.MOTIVO, tn.NOME as NomeMoti, count(rp.CODRES) as QTD") + base + kMotivoNome + w
                + QStringLiteral(" group by rp.MOTIVO, tn.NOME"),
            QStringLiteral("select rp.ESPECIALIDADE, es.NOME, count(rp.CODRES) as QTD") + base
                + QStringLiteral(" left join ATIVIDADESP es on es.COD = rp.ESPECIALIDADE") + w
                + QStringLiteral(" group by rp.ESPECIALIDADE, es.NOME"),
            QStringLiteral("select re.VEICULO, ve.DESCRICAO, count(rp.CODRES) as QTD") + base
                + QStringLiteral(" left join VEICULOS ve on ve.COD = re.VEICULO") + w
                + QStringLiteral(" group by re.VEICULO, ve.DESCRICAO"),
            QStringLiteral("select re.MOTORISTA, mo.NOME, count(rp.CODRES) as QTD") + base
                + QStringLiteral(" left join MOTORISTA mo on mo.COD = re.MOTORISTA") + w
                + QStringLiteral(" group by re.MOTORISTA, mo.NOME")};
}

// Builds the detailed list, one row per passenger and trip. coluna goes into the order by clause
// as plain text, so it must be a column of this statement, as in the fixed table of ImprimeLista.
// PACIENTES is an inner join, so a row without a patient record is left out; driver, vehicle,
// specialty and reason may be missing.
QString Tfrm_relatorio_transporte::SqlLista(const QString& coluna, QVariantList& params) const
{
    params.clear();
    QString sql = QStringLiteral(
        "select rp.CODRES, rp.CODRES as CODRES1, rp.MOTIVO, rp.ESPECIALIDADE, ve.DESCRICAO as NomeVeic, rp.ACOMPANHANTE, "
        "mo.NOME as NomeMoto, rp.CODPAC, pa.NOME_PACIENTES, pa.NASC_PACIENTES, pa.FONE_PACIENTES, es.NOME as NomeEspe, "
        "tn.NOME as NomeMoti, re.DATASAIDA "
        "from RESXPAC rp join PACIENTES pa on pa.CODI_PACIENTES = rp.CODPAC join RESERVA re on re.COD = rp.CODRES "
        "left join MOTORISTA mo on mo.COD = re.MOTORISTA left join VEICULOS ve on ve.COD = re.VEICULO "
        "left join ATIVIDADESP es on es.COD = rp.ESPECIALIDADE");
    // The joins for the reason come before Condicoes, which opens the where clause; swapped, the
    // statement would be invalid SQL. For reason groups ordered by date the ending becomes "order
    // by tn.NOME, re.DATASAIDA, pa.NOME_PACIENTES".
    sql += kMotivoNome + Condicoes(params);
    // Inside each group the passengers by name or by the trip's date.
    sql += QStringLiteral(" order by ") + coluna
           + (rgOrdem->checkedId() == 1 ? QStringLiteral(", re.DATASAIDA, pa.NOME_PACIENTES")
                                        : QStringLiteral(", pa.NOME_PACIENTES, re.DATASAIDA"));
    return sql;
}

// Checks the filter lists first, then the period, and stops without printing if either one fails.
void Tfrm_relatorio_transporte::bt_okClick()
{
    RelComum::Protegido(this, [this] {
        if (!RelTransporte::ListasConferidas(this)) return;
        if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
        // Id 0 is "Sem Quebra", and checkedId gives -1 when nothing is checked; both lead to the
        // summary. Ids 1 to 4 print the list.
        if (rgQuebra->checkedId() <= 0) ImprimeResumo();
        else ImprimeLista();
    });
}

// Prints the summary. Unlike the list it does not go through RelComum::Emite, so recording the
// statement, testing for data and opening the preview are done here.
void Tfrm_relatorio_transporte::ImprimeResumo()
{
    QVariantList params;
    const QStringList sqls = SqlResumo(params);
    // Just the last of the four statements, the count by driver, is handed over.
    TFuncaoConfig::GravaComandoSQL(sqls.last(), windowTitle());
    Tfrm_rel_transporte rel(this);
    // The summary's own title: no blank between "a" and the final date.
    rel.qrlTituloRel->Text = S("Relatório de Transporte de Pacientes - ") + mk_data_inicial->text() + QStringLiteral(" a")
                             + mk_data_final->text();
    int quantas = 0;
    // Linhas takes all four statements with their common values and reports the number of rows
    // through quantas; at zero the user gets a message and no preview opens.
    auto linhas = Tfrm_rel_transporte::Linhas(sqls, params, &quantas);
    if (quantas == 0) {
        TFuncaoGeral::Mensagem(S("Sem dados para emitir!"));
        return;
    }
    // Called by hand before Render, after the title has been set and the rows are known to exist.
    rel.qrpPrincipalBeforePrint();
    TReportOutput::Preview(rel.qrpPrincipal.Render(*linhas), QApplication::activeWindow());
}

// Prints the passenger list broken by the heading chosen in rgQuebra, and lets RelComum::Emite run
// the statement and deal with an empty result.
void Tfrm_relatorio_transporte::ImprimeLista()
{
    // One way to break the list: the label printed, the result column the report breaks on, and
    // the SQL column that sorts the rows. The last two must mean the same value, so that the rows
    // of a group stand together.
    struct Quebra {
        const char* rotulo;
        const char* coluna;
        const char* ordem;
    };
    static const Quebra quebras[] = {{"Especialidade.:", "NOMEESPE", "es.NOME"},
                                     {"Motivo.:", "NOMEMOTI", "tn.NOME"},
                                     {"Veículo.:", "NOMEVEIC", "ve.DESCRICAO"},
                                     {"Motorista.:", "NOMEMOTO", "mo.NOME"}};
    // The table starts at the second radio, because "Sem Quebra" has no entry, hence the minus 1:
    // id 3, the vehicle, reads index 2. The bounds keep the index between 0 and 3 for any id.
    // Table and captions must keep the same order.
    const Quebra& q = quebras[qBound(1, rgQuebra->checkedId(), 4) - 1];
    QVariantList params;
    const QString sql = SqlLista(QLatin1String(q.ordem), params);
    Tfrm_rel_transporte_paciente rel(this);
    rel.qrlTituloRel->Text = TFuncaoGeral::TituloPeriodo(S("Relatório de Transporte de Pacientes"), mk_data_inicial, mk_data_final);
    rel.Quebra(S(q.rotulo), QLatin1String(q.coluna), ck_avancar->isChecked());
    RelComum::Emite(rel, sql, params, windowTitle(), S("Sem dados para emitir!"));
}

// Ignored while its filter is unticked. A chosen code is passed on to the filter field; an empty
// answer leaves the field alone.
void Tfrm_relatorio_transporte::spbtnPesqEspecClick()
{
    if (!ck_especialidade->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da Especialidade"), QStringLiteral("E"), 280);
    const QString c = p.Pesquisa(QStringLiteral("Especialidade"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                 QStringLiteral("Select Cod, Nome from atividadesp order by nome"), false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_especialidade, c);
}

void Tfrm_relatorio_transporte::spbtnPesqMotivoClick()
{
    if (!ck_motivo->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Motivo"), QStringLiteral("E"), 300);
    // Offers just active reasons, whereas the join used by the reports does not look at ATIVO, so
    // passengers with a reason since deactivated still show its name.
    const QString c = p.Pesquisa(QStringLiteral("Motivo"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                 QStringLiteral("select n.COD as Cod, n.NOME as Nome from TAB_NOME n join TAB_TIPO t "
                                                "on t.COD = n.TAB_TIPO_COD where n.ATIVO = 'S' and upper(t.NOME) = 'TRANSP_MOTIVO'"),
                                 false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_motivo, c);
}

void Tfrm_relatorio_transporte::sbtMotoristaClick()
{
    if (!ck_motorista->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Motorista"), QStringLiteral("E"), 280);
    const QString c = p.Pesquisa(QStringLiteral("Motorista"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                 QStringLiteral("SELECT COD as Cod, NOME as Nome FROM MOTORISTA order by nome"), false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_motorista, c);
}

// Same course as the other searches, with the plate as an extra column to tell apart vehicles of
// equal description.
void Tfrm_relatorio_transporte::sbtVeiculoClick()
{
    if (!ck_veiculo->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("DESCRICAO"), S("Veículo"), QStringLiteral("E"), 250);
    p.AdicionaColuna(QStringLiteral("PLACA"), QStringLiteral("Placa"), QStringLiteral("E"), 60);
    const QString c = p.Pesquisa(S("Veículos"), QStringLiteral("COD"), QString(),
                                 QStringLiteral("SELECT COD, DESCRICAO, PLACA FROM VEICULOS order by DESCRICAO"), false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_veiculo, c);
}
