/*
 * Selects entries of the exam waiting list and prints them in one of two layouts. The window turns
 * its period, code lists and two option groups into a single query, whose columns serve both
 * layouts. The "Ordenar" choice is read twice, once for the query's sort order and once for the
 * layout, and the two must stay in step because the grouped layout expects rows of one group to
 * arrive together. Field names in the layouts refer to column names of that query, so renaming one
 * means changing the other.
 */
#include "URelEsperaExame.h"

#include "ClassRegistry.h"
#include "ReportEngine.h"
#include "UEventos.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "URelComum.h"
#include "URelExameAgendado.h"
#include "URelExamesComum.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_relatorio_espera_ex);
REGISTRA_CLASSE(TfrmRel_ExameEsperaData);
REGISTRA_CLASSE(TfrmRel_ExameEsperaTipo);

namespace {

// The literals are UTF-8 and many carry accents, including the 'NÃO' compared in the query, so
// they are decoded explicitly.
QString S(const char* t) { return QString::fromUtf8(t); }

// Runs first in both constructors, which then adjust the bands. The title set here is replaced
// with one carrying the period before printing.
void cabecalho(TfrmCustomRel& r, const char* nome)
{
    r.setObjectName(S(nome));
    r.qrlTituloRel->Text = S("Lista de Espera Exames");
    r.qrsData->Text = S("Data: [DATE]");
    r.expPagina->Text = S("Página: [PAGE]");
    r.ColumnHeaderBand1->Height = 6;
    r.ColumnHeaderBand1->Font.Bold = true;
    r.DetailBand1->Height = 5;
}

} // namespace

TfrmRel_ExameEsperaData::TfrmRel_ExameEsperaData(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalho(*this, "frmRel_ExameEsperaData");
    // The x of each caption repeats the x of its field below ("Paciente" and NOME_PACIENTES both
    // at 52), so a column is moved in both places.
    const std::pair<qreal, const char*> cols[] = {{0, "Solicitação"}, {22, "Dias"}, {34, "Código"}, {52, "Paciente"},
                                                  {120, "Descrição do Exame"}, {172, "Agendado"}};
    for (const auto& [x, t] : cols) ColumnHeaderBand1->AddLabel(x, 0.5, 20, 4.5, S(t));
    DetailBand1->AddField(0, 0.5, 21, 4, S("DATA")).format(TReportFormat::Date());
    DetailBand1->AddField(22, 0.5, 10, 4, S("DIAS")).right();
    DetailBand1->AddField(34, 0.5, 16, 4, S("CODI_PACIENTES")).right();
    DetailBand1->AddField(52, 0.5, 66, 4, S("NOME_PACIENTES"));
    DetailBand1->AddField(120, 0.5, 50, 4, S("DESCRICAO"));
    DetailBand1->AddField(172, 0.5, 17, 4, S("AGENDADO"));
    SummaryBand1->Height = 8;
    SummaryBand1->Font.Bold = true;
    QRExprTotal->X = 0;
    QRExprTotal->Y = 2;
    QRExprTotal->W = 100;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->prefix(S("Total de Pacientes: "));
}

TfrmRel_ExameEsperaTipo::TfrmRel_ExameEsperaTipo(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalho(*this, "frmRel_ExameEsperaTipo");
    const std::pair<qreal, const char*> cols[] = {{0, "Código"}, {18, "Paciente"}, {100, "Dt.Nascto"}, {124, "Solicitação"},
                                                  {148, "Dias"}, {162, "Agendado"}};
    for (const auto& [x, t] : cols) ColumnHeaderBand1->AddLabel(x, 0.5, 22, 4.5, S(t));
    // The key joins three codes, so the same exam at another place or unit starts a new block. It
    // depends on the grouped sort order in MontaSQL. Grupo is kept so that the window can ask for
    // page breaks.
    Grupo = &qrpPrincipal.AddGroup(RelComum::ChaveCodigos({S("UNIDADE"), S("LOCAL"), S("TIPO")}));
    TReportBand& h = Grupo->Header(11);
    h.Font.Bold = true;
    h.AddField(0, 1, 180, 4.5, S("NFAN")).prefix(S("Unidade: "));
    h.AddField(0, 6, 180, 4.5, S("DESCRICAO")).prefix(S("Tipo: "));
    DetailBand1->AddField(0, 0.5, 16, 4, S("CODI_PACIENTES")).right();
    DetailBand1->AddField(18, 0.5, 80, 4, S("NOME_PACIENTES"));
    DetailBand1->AddField(100, 0.5, 22, 4, S("NASC_PACIENTES")).format(TReportFormat::Date());
    DetailBand1->AddField(124, 0.5, 22, 4, S("DATA")).format(TReportFormat::Date());
    DetailBand1->AddField(148, 0.5, 12, 4, S("DIAS")).right();
    DetailBand1->AddField(162, 0.5, 20, 4, S("AGENDADO"));
    TReportBand& f = Grupo->Footer(7);
    f.Font.Bold = true;
    f.AddCount(0, 1, 100, 4.5).prefix(S("Total de Pacientes: "));
    // Each group footer has its own count here, so the inherited grand total is hidden and its
    // band takes no height.
    QRExprTotal->Visible = false;
    SummaryBand1->Height = 0;
}

Tfrm_relatorio_espera_ex::Tfrm_relatorio_espera_ex(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frm_relatorio_espera_ex"));
    setWindowTitle(S("Relatório Lista de Espera Exames"));
    auto* sel = new QGroupBox(S("  Seleção  "), this);
    auto* g = new QGridLayout(sel);
    // The helpers fill the member pointers handed to them, so they must run before the connects
    // below, which use the buttons.
    RelExames::Periodo(this, sel, g, mk_data_inicial, mk_data_final);
    RelExames::Lista(this, sel, g, 1, S("Unidade:"), "chkUnidade", "edt_unidade", "spbtnPesqUnid", chkUnidade, edt_unidade,
                     spbtnPesqUnid);
    RelExames::Lista(this, sel, g, 2, S("Exame:"), "chkExame", "edt_tipo", "spbtnPesqExame", chkExame, edt_tipo, spbtnPesqExame);
    RelExames::Lista(this, sel, g, 3, S("Local:"), "chkLocal", "edt_local", "spbtnPesqLocal", chkLocal, edt_local, spbtnPesqLocal);
    chkAvancarPagina = botao<QCheckBox>(this, "chkAvancarPagina", S("Avançar Página"));
    auto* h = new QHBoxLayout;
    rgOrdenar = RelExames::Opcoes(this, h, S("  Ordenar  "), "rgOrdenar", {"Data", "Exame"}, 1);
    rgListar = RelExames::Opcoes(this, h, S("  Listar Pacientes  "), "rgListar", {"Em Espera", "Agendados", "Todos Pac."}, 0);
    h->addWidget(chkAvancarPagina);
    bt_ok = botao<QPushButton>(this, "bt_ok", S("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", S("&Fechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(sel);
    v->addLayout(h);
    v->addStretch();
    v->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    connect(spbtnPesqUnid, &QToolButton::clicked, this, [this] { RelExames::PesquisaUnidade(chkUnidade, edt_unidade); });
    connect(spbtnPesqExame, &QToolButton::clicked, this, [this] { RelExames::PesquisaExame(chkExame, edt_tipo); });
    connect(spbtnPesqLocal, &QToolButton::clicked, this, [this] { RelExames::PesquisaLocal(chkLocal, edt_local); });
    connect(bt_ok, &QPushButton::clicked, this, &Tfrm_relatorio_espera_ex::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void Tfrm_relatorio_espera_ex::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
}

bool Tfrm_relatorio_espera_ex::eventFilter(QObject* watched, QEvent* event)
{
    // The last argument of AjustaPeriodo tells which end of the period was left: 1 for the initial
    // date, 0 for the final one.
    if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == mk_data_inicial) TFuncaoGeral::AjustaPeriodo(mk_data_inicial, mk_data_final, 1);
        else if (watched == mk_data_final) TFuncaoGeral::AjustaPeriodo(mk_data_inicial, mk_data_final, 0);
        else if (auto* e = qobject_cast<QLineEdit*>(watched); e == edt_unidade || e == edt_tipo || e == edt_local)
            TFuncaoGeral::AjustaVirgulas(e);
    }
    // F2 clicks the field's own button, so keyboard and mouse take the same path. True stops the
    // key here; other events go on to the base class.
    if (TeclaListaExame(watched, event, [this](QLineEdit* e) {
            if (e == edt_unidade) spbtnPesqUnid->click();
            else if (e == edt_tipo) spbtnPesqExame->click();
            else if (e == edt_local) spbtnPesqLocal->click();
        }))
        return true;
    return TfrmCustomBase::eventFilter(watched, event);
}

// Builds the text and fills params in the same pass. An entry of 1 March still waiting on 11 March
// shows 10 days; one booked for 6 March shows 5. Left joins keep entries whose patient, unit, type
// or place has no matching row, and a booked entry without a row in AGENDA_EXAME gets a null DIAS.
QString Tfrm_relatorio_espera_ex::MontaSQL(QVariantList& params) const
{
    // Days waited: up to today while waiting, else up to the booking's date.
    QString sql = S("select E.DATA, U.NFAN, L.NOME, T.DESCRICAO, P.CODI_PACIENTES, P.NOME_PACIENTES, P.NASC_PACIENTES, "
                    "E.AGENDADO, E.UNIDADE, E.LOCAL, E.TIPO, iif(E.AGENDADO = 'NÃO', current_date - E.DATA, A.DATA - E.DATA) as DIAS "
                    "from LISTA_EXAME E left join PACIENTES P on P.CODI_PACIENTES = E.PAC "
                    "left join UPS U on U.COD = E.UNIDADE left join TIPO_EXAME T on T.COD = E.TIPO "
                    "left join LOCAL_EXAME L on L.CODIGO = E.LOCAL "
                    "left join AGENDA_EXAME A on A.LISTA_EXAME_COD = E.COD where ");
    // The text so far ends in an open "where", so the period comes first and the later conditions
    // follow it with "and".
    sql += RelComum::Periodo(S("E.DATA"), mk_data_inicial->text(), mk_data_final->text(), params);
    sql += RelComum::Lista(chkUnidade, S("E.UNIDADE"), edt_unidade, params);
    sql += RelComum::Lista(chkLocal, S("E.LOCAL"), edt_local, params);
    sql += RelComum::Lista(chkExame, S("E.TIPO"), edt_tipo, params);
    // With the third option neither branch applies, and both states are listed.
    if (rgListar->checkedId() == 0) sql += S(" and E.AGENDADO = 'NÃO'");
    else if (rgListar->checkedId() == 1) sql += S(" and E.AGENDADO = 'SIM'");
    // Each name is followed by its code to keep groups whole. Were two units both named "Centro",
    // with codes 3 and 7, sorting by name alone could mix their rows and restart the group
    // repeatedly.
    return sql + (rgOrdenar->checkedId() == 0 ? S(" order by E.DATA, P.NOME_PACIENTES")
                                              : S(" order by U.NFAN, E.UNIDADE, L.NOME, E.LOCAL, T.DESCRICAO, E.TIPO, E.DATA"));
}

void Tfrm_relatorio_espera_ex::bt_okClick()
{
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    RelComum::Protegido(this, [this] {
        QVariantList params;
        const QString sql = MontaSQL(params);
        const QString titulo = TFuncaoGeral::TituloPeriodo(S("Lista de Espera Exames"), mk_data_inicial, mk_data_final);
        if (rgOrdenar->checkedId() == 0) {
            TfrmRel_ExameEsperaData rel;
            rel.qrlTituloRel->Text = titulo;
            RelComum::Emite(rel, sql, params, windowTitle());
        } else {
            TfrmRel_ExameEsperaTipo rel;
            rel.qrlTituloRel->Text = titulo;
            // Must be set before Emite. The layout by date has no group, so the checkbox has no
            // effect there.
            if (chkAvancarPagina->isChecked()) rel.Grupo->Header().ForceNewPage = true;
            RelComum::Emite(rel, sql, params, windowTitle());
        }
    });
}
