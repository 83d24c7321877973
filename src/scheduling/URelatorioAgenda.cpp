/*
 * Prints two lists of a period, the booked consultations and the waiting list, from two windows
 * built on one selection base. The base holds the dates, the three code lists and the order; a
 * derived window turns them into a statement in MontaSQL and, in bt_okClick, hands it to a layout
 * created for that print. Statement and values travel as a pair: each piece of text with a "?"
 * appends its value to the same params list, so the pieces must be added in the order in which
 * they stand in the text. The layouts read the result by column alias, so the aliases in MontaSQL
 * and the field names in the layouts must change together.
 */
#include "URelatorioAgenda.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "ReportEngine.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UCentral.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UPesq_Generica.h"
#include "URelComum.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

REGISTRA_CLASSE(Tfrm_relatorio_agenda);
REGISTRA_CLASSE(Tfrm_relatorio_espera);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The group of a unit, speciality and professional together, by their
// codes: two units (or professionals) of one name are two groups.
const TReportCalc chaveGrupo = RelComum::ChaveCodigos({S("CODUNID"), S("CODESP"), S("CODMED")});

} // namespace

// ---------------------------------------------------------------- layouts

Tfrm_rel_agenda::Tfrm_rel_agenda(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(S("frm_rel_agenda"));
    qrlTituloRel->Text = S("Consultas Agendadas");
    qrsData->Text = S("Data: [DATE]");
    expPagina->Text = S("Página: [PAGE]");
    ColumnHeaderBand1->Height = 6;
    ColumnHeaderBand1->Font.Bold = true;
    // Left edges and widths of the seven columns, shared by the headings and the detail cells so
    // that both stay aligned. Neighbours leave a gap of 2: column 3 starts at 115 and is 33 wide,
    // so it ends at 148 and column 4 starts at 150. The three arrays and the loop limit must keep
    // the same count.
    const qreal x[] = {0, 20, 100, 115, 150, 162, 180};
    const char* titulos[] = {"Código", "Paciente", "Idade", "Data e Hora Consulta", "Conf.", "Valor", "Usu"};
    const qreal w[] = {18, 78, 13, 33, 10, 16, 10};
    for (int i = 0; i < 7; ++i) ColumnHeaderBand1->AddLabel(x[i], 0.5, w[i], 4.5, S(titulos[i]));
    // UNIDADE_ESP_MED is only a name: the statement returns no such column, and the Key set on the
    // next line tells the groups apart. The pointer is kept so that bt_okClick can still change
    // the group's header before printing.
    Grupo = &qrpPrincipal.AddGroup(S("UNIDADE_ESP_MED"));
    Grupo->Key = chaveGrupo;
    TReportBand& h = Grupo->Header(16);
    h.Font.Bold = true;
    h.AddField(0, 1, 150, 4.5, S("NFAN")).prefix(S("Unidade: "));
    h.AddField(0, 6, 150, 4.5, S("ESP")).prefix(S("Especial.: "));
    h.AddField(0, 11, 150, 4.5, S("MED")).prefix(S("Profissional: "));
    DetailBand1->Height = 5;
    DetailBand1->AddField(x[0], 0.5, w[0], 4, S("COD")).right();
    DetailBand1->AddField(x[1], 0.5, w[1], 4, S("PAC"));
    DetailBand1->AddField(x[2], 0.5, w[2], 4, S("IDADE")).right();
    // Date and hour come from two columns. Without a valid hour the cell shows the date alone,
    // with no trailing space.
    DetailBand1->AddCalc(x[3], 0.5, w[3], 4, [](const TReportRow& r) {
        const QTime hora = r.value(S("HORA")).toTime();
        return r.value(S("DATA")).toDate().toString(S("dd/MM/yyyy"))
               + (hora.isValid() ? S(" ") + hora.toString(S("hh:mm")) : QString());
    });
    DetailBand1->AddField(x[4], 0.5, w[4], 4, S("STATUS"));
    // The value comes from the statement, which returns 0 in every row while ckContabil is
    // unticked; the column and its totals are still printed then, as zeros.
    DetailBand1->AddField(x[5], 0.5, w[5], 4, S("VALCONS")).format(TReportFormat::Mask(S("0.00"))).right();
    DetailBand1->AddField(x[6], 0.5, w[6], 4, S("USUARIO_COD")).right();
    TReportBand& f = Grupo->Footer(7);
    f.Font.Bold = true;
    f.AddCount(0, 1, 80, 4.5).prefix(S("Total de Pacientes: "));
    f.AddSum(120, 1, 58, 4.5, S("VALCONS")).prefix(S("Total.: ")).format(TReportFormat::Mask(S("#,##0.00"))).right();
    SummaryBand1->Height = 8;
    SummaryBand1->Font.Bold = true;
    // The inherited patient count is narrowed to 80 and aligned left, which leaves room on the
    // same line for the value total that starts at 120.
    QRExprTotal->X = 0;
    QRExprTotal->Y = 2;
    QRExprTotal->W = 80;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->suffix(S(" pacientes listados"));
    SummaryBand1->AddSum(120, 2, 58, 4.5, S("VALCONS"))
        .prefix(S("Total Geral.: "))
        .format(TReportFormat::Mask(S("#,##0.00")))
        .right();
}

Tfrm_rel_espera::Tfrm_rel_espera(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(S("frm_rel_espera"));
    qrlTituloRel->Text = S("Lista de Espera");
    qrsData->Text = S("Data: [DATE]");
    expPagina->Text = S("Página: [PAGE]");
    ColumnHeaderBand1->Height = 6;
    ColumnHeaderBand1->Font.Bold = true;
    ColumnHeaderBand1->AddLabel(0, 0.5, 18, 4.5, S("Código"));
    ColumnHeaderBand1->AddLabel(20, 0.5, 100, 4.5, S("Paciente"));
    ColumnHeaderBand1->AddLabel(122, 0.5, 30, 4.5, S("Data da Consulta"));
    ColumnHeaderBand1->AddLabel(160, 0.5, 25, 4.5, S("Agendado"));
    // The group works as in Tfrm_rel_agenda: chaveGrupo reads CODUNID, CODESP and CODMED, so the
    // waiting list statement must return these three aliases as well.
    Grupo = &qrpPrincipal.AddGroup(S("UNIDADE_ESP_MED"));
    Grupo->Key = chaveGrupo;
    TReportBand& h = Grupo->Header(16);
    h.Font.Bold = true;
    h.AddField(0, 1, 150, 4.5, S("NFAN")).prefix(S("Unidade: "));
    h.AddField(0, 6, 150, 4.5, S("ESP")).prefix(S("Especialidade: "));
    h.AddField(0, 11, 150, 4.5, S("MED")).prefix(S("Médico(a): "));
    DetailBand1->Height = 5;
    DetailBand1->AddField(0, 0.5, 18, 4, S("COD")).right();
    DetailBand1->AddField(20, 0.5, 100, 4, S("PAC"));
    DetailBand1->AddField(122, 0.5, 30, 4, S("DATA")).format(TReportFormat::Date());
    DetailBand1->AddField(160, 0.5, 25, 4, S("AGENDADO"));
    TReportBand& f = Grupo->Footer(7);
    f.Font.Bold = true;
    f.AddCount(0, 1, 80, 4.5).prefix(S("Total de Pacientes: "));
    // No overall total.
    QRExprTotal->Visible = false;
    // With the total hidden the band has nothing to show, so it takes no space at the end of the
    // list.
    SummaryBand1->Height = 0;
}

// ---------------------------------------------------------------- selection

TfrmRelatorioAgendaBase::TfrmRelatorioAgendaBase(const QString& nome, const QString& titulo, QWidget* parent)
    : TfrmCustomBase(parent)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    gbSelecao = new QGroupBox(S("  Seleção  "), this);
    gbSelecao->setObjectName(S("gbSelecao"));
    auto* g = new QGridLayout(gbSelecao);
    mk_data_inicial = componente<QLineEdit>(gbSelecao, "mk_data_inicial");
    mk_data_final = componente<QLineEdit>(gbSelecao, "mk_data_final");
    // The filter brings the focus events of both dates to eventFilter, which adjusts the period
    // when one of them is left.
    for (QLineEdit* e : {mk_data_inicial, mk_data_final}) {
        e->setInputMask(S("99/99/9999;_"));
        e->setMaximumWidth(90);
        e->installEventFilter(this);
    }
    g->addWidget(rotulo(S("Data Inicial:"), mk_data_inicial, gbSelecao), 0, 0);
    g->addWidget(mk_data_inicial, 0, 1);
    g->addWidget(rotulo(S("Data Final:"), mk_data_final, gbSelecao), 0, 2);
    g->addWidget(mk_data_final, 0, 3);
    // Builds one filter row: tick box, code edit and search button. The last three parameters are
    // references to the member pointers, so the call also fills in the members that the other
    // methods use. The edit spans columns 1 to 3 to line up with the two dates above it.
    const auto filtro = [&](int linha, const QString& texto, const char* nomeCheck, const char* nomeEdit,
                            const char* nomeBotao, QCheckBox*& check, QLineEdit*& edit, QToolButton*& b) {
        check = botao<QCheckBox>(gbSelecao, nomeCheck, texto);
        edit = componente<QLineEdit>(gbSelecao, nomeEdit);
        edit->setAccessibleName(Central::NomeDaLista(texto));
        b = botao<QToolButton>(gbSelecao, nomeBotao, S("..."));
        // Without a focus policy a click on the button leaves the focus in the edit, so opening
        // the search does not count as leaving the field.
        b->setFocusPolicy(Qt::NoFocus);
        Central::NomeiaBotoes(texto, {b});
        g->addWidget(check, linha, 0);
        g->addWidget(edit, linha, 1, 1, 3);
        g->addWidget(b, linha, 4);
        // The state is set once by hand because toggled fires only on a change. The handler
        // outlives this call, so it captures copies of the two pointers and not the references.
        TFuncaoGeral::HabilitaEdit(check, edit);
        connect(check, &QCheckBox::toggled, this, [check, edit] { TFuncaoGeral::HabilitaEdit(check, edit); });
        edit->installEventFilter(this);
        ListaCodigos::FiltraColagem(edit);   // a paste keeps what typing would
    };
    filtro(1, S("Unidade:"), "ckUnidade", "edtUnidade", "spbtnUnidade", ckUnidade, edtUnidade, spbtnUnidade);
    filtro(2, S("Especialidade:"), "ckEspecialidade", "edtEspecialidade", "spbtnEspecialidade", ckEspecialidade,
           edtEspecialidade, spbtnEspecialidade);
    filtro(3, S("Médico(a):"), "ckMedico", "edtMedico", "spbtnMedico", ckMedico, edtMedico, spbtnMedico);
    gbOpcoes = new QGroupBox(S("  Opções:  "), this);
    gbOpcoes->setObjectName(S("gbOpcoes"));
    ckAvancarPagina = botao<QCheckBox>(gbOpcoes, "ckAvancarPagina", S("Avançar Página"));
    auto* lo = new QVBoxLayout(gbOpcoes);
    lo->addWidget(ckAvancarPagina);
    rgOrdem = new QGroupBox(S("  Ordenar por  "), this);
    rgOrdem->setObjectName(S("rgOrdem"));
    rbData = botao<QRadioButton>(rgOrdem, "rbData", S("Data"));
    rbNome = botao<QRadioButton>(rgOrdem, "rbNome", S("Nome"));
    // One order is chosen from the start. The two buttons exclude each other because they share
    // the parent rgOrdem.
    rbData->setChecked(true);
    auto* lr = new QVBoxLayout(rgOrdem);
    lr->addWidget(rbData);
    lr->addWidget(rbNome);
    bt_ok = botao<QPushButton>(this, "bt_ok", S("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", S("&Fechar"));
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(gbOpcoes);
    opcoes->addWidget(rgOrdem);
    auto* v = new QVBoxLayout(this);
    v->addWidget(gbSelecao);
    v->addLayout(opcoes);
    v->addStretch();
    v->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    connect(spbtnUnidade, &QToolButton::clicked, this, &TfrmRelatorioAgendaBase::PesquisaUnidade);
    connect(spbtnEspecialidade, &QToolButton::clicked, this, &TfrmRelatorioAgendaBase::PesquisaEspecialidade);
    connect(spbtnMedico, &QToolButton::clicked, this, &TfrmRelatorioAgendaBase::PesquisaMedico);
    // bt_okClick is pure virtual here; the call is resolved at the click, when the derived window
    // is complete, and so runs that window's own print.
    connect(bt_ok, &QPushButton::clicked, this, [this] { bt_okClick(); });
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmRelatorioAgendaBase::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
}

bool TfrmRelatorioAgendaBase::eventFilter(QObject* watched, QEvent* event)
{
    // Acts when a field is really left: a date adjusts the period, a code list has its commas
    // tidied. The cast gives null for a watched object that is not a line edit, which matches none
    // of the three lists. The event is passed on in either case, so the edit still handles its own
    // loss of focus.
    if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == mk_data_inicial) mk_data_inicialExit();
        else if (watched == mk_data_final) mk_data_finalExit();
        else if (auto* e = qobject_cast<QLineEdit*>(watched); e == edtUnidade || e == edtEspecialidade || e == edtMedico)
            TFuncaoGeral::AjustaVirgulas(e);
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Both exits adjust the same pair of dates; the last argument, 1 or 0, tells which of the two was
// left.
void TfrmRelatorioAgendaBase::mk_data_inicialExit() { TFuncaoGeral::AjustaPeriodo(mk_data_inicial, mk_data_final, 1); }
void TfrmRelatorioAgendaBase::mk_data_finalExit() { TFuncaoGeral::AjustaPeriodo(mk_data_inicial, mk_data_final, 0); }

void TfrmRelatorioAgendaBase::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    // F2 without modifiers opens the search of the list that has the focus. Key is set to 0 and
    // the base is not called, so the key is used up here; with the focus elsewhere it goes on to
    // the base.
    if (Key == Qt::Key_F2 && Shift == Qt::NoModifier) {
        QWidget* f = focusWidget();
        if (f == edtUnidade || f == edtEspecialidade || f == edtMedico) {
            Key = 0;
            if (f == edtUnidade) PesquisaUnidade();
            else if (f == edtEspecialidade) PesquisaEspecialidade();
            else PesquisaMedico();
            return;
        }
    }
    TfrmCustomBase::FormKeyDown(Sender, Key, Shift);
}

// The list edits take digits, comma, hyphen and backspace only.
void TfrmRelatorioAgendaBase::FormKeyPress(QObject* Sender, QChar& Key)
{
    // Codes below 0x20 and 0x7F pass, so that backspace, Enter and control keys go on working. A
    // text such as 12,15-18 can be typed; a letter is replaced by the null character and does not
    // reach the base. Pasted text does not come this way, hence FiltraColagem in the constructor.
    if ((Sender == edtUnidade || Sender == edtEspecialidade || Sender == edtMedico) && Key.unicode() >= 0x20
        && Key.unicode() != 0x7F && !(Key.isDigit() || Key == QLatin1Char(',') || Key == QLatin1Char('-'))) {
        Key = QChar();
        return;
    }
    TfrmCustomBase::FormKeyPress(Sender, Key);
}

void TfrmRelatorioAgendaBase::pesquisa(QCheckBox* check, QLineEdit* edit, const QString& titulo, const QString& chave,
                                       const QString& campo, const QString& coluna, const QString& sql)
{
    // A list that is not ticked does not filter the report, so there is nothing to search for. The
    // parameters chave and campo must name columns that sql returns.
    if (!check->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(chave, S("Código"), S("C"), 60);
    p.AdicionaColuna(campo, coluna, QString(), 270);
    TFuncaoConfig::AcrescentaRetornoPesquisa(edit, p.Pesquisa(titulo, chave, campo, sql, false));
}

void TfrmRelatorioAgendaBase::PesquisaUnidade()
{
    pesquisa(ckUnidade, edtUnidade, S("Unidades"), S("Cod"), S("NFan"), S("Nome da UPS"),
             S("Select Cod, NFan from UPS order by NFan"));
}

void TfrmRelatorioAgendaBase::PesquisaEspecialidade()
{
    pesquisa(ckEspecialidade, edtEspecialidade, S("Especialidade"), S("Cod"), S("Nome"), S("Nome da Especialidade"),
             S("Select Cod, Nome from AtividadEsp order by nome"));
}

void TfrmRelatorioAgendaBase::PesquisaMedico()
{
    // A professional has one FUNCESP row per activity, so the join repeats the name; distinct
    // lists it once.
    pesquisa(ckMedico, edtMedico, S("Servidores"), S("Cod"), S("Nome"), S("Nome do Servidor"),
             S("select distinct F.COD, F.NOME from FUNCIONARIOS F join FUNCESP E on E.CODFUNC = F.COD order by F.NOME"));
}

// Builds the conditions for the ticked lists and appends their codes to params. The text continues
// an existing condition, so it must follow the period in the where clause, and params must already
// hold the values of all the text before it.
QString TfrmRelatorioAgendaBase::filtros(const QString& unidade, const QString& especialidade, const QString& medico,
                                         QVariantList& params)
{
    // One list after the other: the values are bound in the order of the text
    // (the operands of a "+" may run in any order).
    QString f = RelComum::Lista(ckUnidade, unidade, edtUnidade, params);
    f += RelComum::Lista(ckEspecialidade, especialidade, edtEspecialidade, params);
    f += RelComum::Lista(ckMedico, medico, edtMedico, params);
    return f;
}

// Sorts first by the group and then by the chosen order. Each name is followed by its code, so
// that two units of the same name do not mix their rows and break one group into several. The text
// relies on the aliases U, E and F and on CODUNID, CODESP and CODMED, which both statements
// define. With rbNome ticked the booked list ends in P.NOME_PACIENTES, A.DATA; otherwise in
// A.DATA, P.NOME_PACIENTES.
QString TfrmRelatorioAgendaBase::ordem(const QString& data, const QString& paciente) const
{
    const QString grupo = S(" order by U.NFAN, CODUNID, E.NOME, CODESP, F.NOME, CODMED, ");
    return grupo + (rbNome->isChecked() ? paciente + S(", ") + data : data + S(", ") + paciente);
}

// ---------------------------------------------------------------- booked consultations

Tfrm_relatorio_agenda::Tfrm_relatorio_agenda(QWidget* parent)
    : TfrmRelatorioAgendaBase(S("frm_relatorio_agenda"), S("Relatorio Consultas Agendadas"), parent)
{
    // The base constructor has already built gbOpcoes and its layout, so the extra box can simply
    // be added below ckAvancarPagina.
    ckContabil = botao<QCheckBox>(gbOpcoes, "ckContabil", S("Contabil R$"));
    gbOpcoes->layout()->addWidget(ckContabil);
}

void Tfrm_relatorio_agenda::FormShow(QObject* Sender)
{
    TfrmRelatorioAgendaBase::FormShow(Sender);
    // Only the setting S, after trimming, opens the accounting. With another answer the box is
    // both unticked and disabled, so the user cannot bring the values into the print.
    const bool contabil = TFuncaoConfig::LeConfigAux(S("Agendam_Contabil"), S("F")).trimmed() == QLatin1String("S");
    ckContabil->setChecked(contabil);
    ckContabil->setEnabled(contabil);
}

QString Tfrm_relatorio_agenda::MontaSQL(QVariantList& params)
{
    // Ages in completed years at the print date.
    const QDate hoje = QDate::currentDate();
    // The age expression in the select list has three "?" and stands before the where clause, so
    // these dates must be the first values.
    params << hoje << hoje << hoje;
    const QString valor = ckContabil->isChecked() ? S("cast(coalesce(FE.VALOR, 0) as numeric(15, 2))")
                                                  : S("cast(0 as numeric(15, 2))");
    // The age is the difference of the calendar years, less 1 while this year's birthday is still
    // ahead: born in December 2000 and printed in March 2024 gives 24 - 1 = 23. A missing birth
    // date gives a null age. The left joins keep a booking whose patient, schedule or professional
    // is not found, and coalesce turns a missing FUNCESP value into 0.
    QString sql = S("select A.DATA, U.NFAN, E.NOME as ESP, F.NOME as MED, P.CODI_PACIENTES as COD, P.NOME_PACIENTES as PAC, "
                    "A.HORA, A.STATUS, A.USUARIO_COD, G.UNID as CODUNID, G.ESP as CODESP, G.MED as CODMED, ")
                  + valor
                  + S(" as VALCONS, "
                      "datediff(year from P.NASC_PACIENTES to cast(? as date)) - iif(dateadd(datediff(year from "
                      "P.NASC_PACIENTES to cast(? as date)) year to P.NASC_PACIENTES) > cast(? as date), 1, 0) as IDADE "
                      "from AGENDA_CONSULTA A "
                      "left join PACIENTES P on P.CODI_PACIENTES = A.PAC "
                      "left join GRADE_HORARIO G on G.COD = A.COMP "
                      "left join UPS U on U.COD = G.UNID "
                      "left join ATIVIDADESP E on E.COD = G.ESP "
                      "left join FUNCIONARIOS F on F.COD = G.MED "
                      "left join FUNCESP FE on FE.CODFUNC = G.MED and FE.CODESP = G.ESP and FE.UNID = G.UNID "
                      "where ");
    // From here the values follow the three dates: first those of the period, then the codes of
    // the ticked lists.
    sql += RelComum::Periodo(S("A.DATA"), mk_data_inicial->text(), mk_data_final->text(), params);
    sql += filtros(S("G.UNID"), S("G.ESP"), S("G.MED"), params);
    return sql + ordem(S("A.DATA"), S("P.NOME_PACIENTES"));
}

void Tfrm_relatorio_agenda::bt_okClick()
{
    // 1.
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    RelComum::Protegido(this, [this] {
        QVariantList params;
        const QString sql = MontaSQL(params);
        Tfrm_rel_agenda rel;      // created for this print, freed afterwards
        rel.qrlTituloRel->Text = TFuncaoGeral::TituloPeriodo(S("Consultas Agendadas"), mk_data_inicial, mk_data_final);
        // Starts a new page at the group header. The layout lives for this print alone, so the
        // setting does not carry over to the next one.
        if (ckAvancarPagina->isChecked()) rel.Grupo->Header().ForceNewPage = true;
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}

// ---------------------------------------------------------------- waiting list

Tfrm_relatorio_espera::Tfrm_relatorio_espera(QWidget* parent)
    : TfrmRelatorioAgendaBase(S("frm_relatorio_espera"), S("Relatorio Lista de Espera"), parent)
{
}

// No "?" stands before the where clause here, so the period's values come first. The inner joins
// drop an entry without patient, unit or speciality; the left join keeps one without a
// professional, whose MED is then null.
QString Tfrm_relatorio_espera::MontaSQL(QVariantList& params)
{
    QString sql = S("select L.DATA, U.NFAN, E.NOME as ESP, F.NOME as MED, P.CODI_PACIENTES as COD, P.NOME_PACIENTES as PAC, "
                    "L.AGENDADO, L.UNID_COD as CODUNID, L.ESPEC_COD as CODESP, L.MED_COD as CODMED from LISTA_ESPERA L "
                    "join PACIENTES P on P.CODI_PACIENTES = L.PAC "
                    "join UPS U on U.COD = L.UNID_COD "
                    "join ATIVIDADESP E on E.COD = L.ESPEC_COD "
                    "left join FUNCIONARIOS F on F.COD = L.MED_COD "
                    "where ");
    sql += RelComum::Periodo(S("L.DATA"), mk_data_inicial->text(), mk_data_final->text(), params);
    sql += filtros(S("L.UNID_COD"), S("L.ESPEC_COD"), S("L.MED_COD"), params);
    return sql + ordem(S("L.DATA"), S("P.NOME_PACIENTES"));
}

void Tfrm_relatorio_espera::bt_okClick()
{
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    // Same steps as for the booked consultations: statement and values are built together, then
    // passed to a layout that is destroyed when the block ends.
    RelComum::Protegido(this, [this] {
        QVariantList params;
        const QString sql = MontaSQL(params);
        Tfrm_rel_espera rel;
        rel.qrlTituloRel->Text = TFuncaoGeral::TituloPeriodo(S("Lista de Espera"), mk_data_inicial, mk_data_final);
        if (ckAvancarPagina->isChecked()) rel.Grupo->Header().ForceNewPage = true;
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}
