/*
 * Holds the selection windows and the printed layouts of a set of reports. A window gathers
 * period, filters and order, checks the period, and its MontaSQL returns the query while filling
 * the parameter list in placeholder order. The print method then creates the matching layout, sets
 * its title and passes layout, query and parameters to RelComum::Emite. Query and layout are tied
 * by column aliases, which the layout's fields name, and by the order by clause, which has to keep
 * the rows of a printed group together.
 */
#include "URelCMI.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "ReportEngine.h"
#include "UDMConexao.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UCentral.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "URelComum.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmSel_CMIAgendamentos);
REGISTRA_CLASSE(TfrmSel_CMICotasUPS);
REGISTRA_CLASSE(TfrmSel_CMIReconsultas);
REGISTRA_CLASSE(TfrmSel_CMIExtrato);
REGISTRA_CLASSE(TfrmSel_CMIConferencia);
REGISTRA_CLASSE(TfrmSel_CMIConsPagas);
REGISTRA_CLASSE(TqrCMIAgendamentos);
REGISTRA_CLASSE(TqrCMICotaUPS);
REGISTRA_CLASSE(TqrCMIReconsultas);
REGISTRA_CLASSE(TqrCMIExtratoMedico);
REGISTRA_CLASSE(Tfrmqr_CMIConferencia);
REGISTRA_CLASSE(TqrCMIConsPagas);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Columns of a layout: titles in the column header at x with widths w.
void titulos(TfrmCustomRel& r, std::initializer_list<std::pair<qreal, const char*>> colunas)
{
    r.ColumnHeaderBand1->Height = 6;
    r.ColumnHeaderBand1->Font.Bold = true;
    // Copied to a vector because an initializer_list cannot be indexed, and each width needs the x
    // of the next column.
    const auto v = std::vector<std::pair<qreal, const char*>>(colunas);
    for (size_t i = 0; i < v.size(); ++i) {
        // A title reaches to 1 before the next column and the last one is measured against 190:
        // columns at 0 and 18 give the first a width of 17, a last one at 172 also gets 17. The
        // columns must therefore be listed from left to right.
        const qreal fim = i + 1 < v.size() ? v[i + 1].first : 190;
        r.ColumnHeaderBand1->AddLabel(v[i].first, 0.5, fim - v[i].first - 1, 4.5, S(v[i].second));
    }
}

void cabecalhoPadrao(TfrmCustomRel& r, const char* nome)
{
    r.setObjectName(S(nome));
    r.qrsData->Text = S("Data.: [DATE]");
    r.expPagina->Text = S("Página.: [PAGE]");
    // Leaves room for the detail fields, which the layouts below place at 0.5 with a height of 4.
    r.DetailBand1->Height = 5;
}

// "Unidade.:" code and name over the group of a unit.
TReportGroup& grupoUnidade(TfrmCustomRel& r, const char* cod, const char* nome)
{
    // The group breaks when the code changes, not the name, so rows of one unit must arrive next
    // to each other.
    TReportGroup& g = r.qrpPrincipal.AddGroup(S(cod));
    TReportBand& h = g.Header(7);
    h.Font.Bold = true;
    // Kept as strings and captured by value, because the calculation is stored in the band and
    // runs after this function has returned.
    const QString c = S(cod), n = S(nome);
    h.AddCalc(0, 1, 180, 4.5, [c, n](const TReportRow& row) {
        return QVariant(S("Unidade.: ") + row.value(c).toString() + S(" - ") + row.value(n).toString());
    });
    // The group belongs to the report; callers use the reference to add a footer to it.
    return g;
}

// A null amount converts to 0 and prints as such.
QString dinheiro(const QVariant& v) { return TReportFormat::number(v.toDouble(), 2, true); }

} // namespace

// ---------------------------------------------------------------- selection

TSelecaoCMI::TSelecaoCMI(QWidget* parent, int filtros, bool comDataInicial, bool singular)
    : QGroupBox(S("  Seleção  "), parent), m_singular(singular)
{
    // filtros is a set of flags. A filter that is not asked for, and the start date when
    // comDataInicial is false, creates no controls and leaves its pointers null, so code using
    // them has to test first.
    setObjectName(S("gbSelecao"));
    auto* g = new QGridLayout(this);
    mk_data_final = componente<QLineEdit>(this, "mk_data_final");
    if (comDataInicial) mk_data_inicial = componente<QLineEdit>(this, "mk_data_inicial");
    for (QLineEdit* e : {mk_data_inicial, mk_data_final}) {
        if (!e) continue;
        // '#' marks an optional position in the mask, so a blank or partial date can be left in
        // the field; it is checked when the report is requested.
        e->setInputMask(S("##/##/####;_"));
        e->setMaximumWidth(90);
    }
    if (mk_data_inicial) {
        g->addWidget(rotulo(S("Data Inicial:"), mk_data_inicial, this), 0, 0);
        g->addWidget(mk_data_inicial, 0, 1);
    }
    g->addWidget(rotulo(S("Data Final:"), mk_data_final, this), 0, 2);
    g->addWidget(mk_data_final, 0, 3);
    // Row 0 holds the dates. The counter moves on with each filter created, so leaving one out
    // makes no gap.
    int linha = 1;
    const auto filtro = [&](const QString& texto, const char* nomeCheck, const char* nomeEdit, const char* nomeBotao,
                            QCheckBox*& check, QLineEdit*& edit, QToolButton*& b, void (TSelecaoCMI::*pesquisa)()) {
        check = botao<QCheckBox>(this, nomeCheck, texto);
        edit = componente<QLineEdit>(this, nomeEdit);
        edit->setAccessibleName(Central::NomeDaLista(texto));
        b = botao<QToolButton>(this, nomeBotao, S("..."));
        b->setToolTip(S("para chamar o formulário de pesquisa"));
        // Clicking the button leaves the focus in the edit, so the click alone does not set off
        // the focus-out handling in eventFilter.
        b->setFocusPolicy(Qt::NoFocus);
        Central::NomeiaBotoes(texto, {b});
        g->addWidget(check, linha, 0);
        g->addWidget(edit, linha, 1, 1, 3);
        g->addWidget(b, linha, 4);
        ++linha;
        // Called once now so the edit matches the unchecked box from the start, then at each
        // toggle.
        TFuncaoGeral::HabilitaEdit(check, edit);
        // check and edit are references to the members here; capturing them by value copies the
        // pointers, which stay good after this lambda and the constructor have ended.
        connect(check, &QCheckBox::toggled, this, [check, edit] { TFuncaoGeral::HabilitaEdit(check, edit); });
        connect(b, &QToolButton::clicked, this, pesquisa);
        edit->installEventFilter(this);
        ListaCodigos::FiltraColagem(edit);   // a paste keeps what typing would
    };
    if (filtros & fUnidade)
        filtro(S("Unidade:"), "ckUnidade", "edtUnidade", "spbtnUnidade", ckUnidade, edtUnidade, spbtnUnidade,
               &TSelecaoCMI::PesquisaUnidade);
    if (filtros & fEspecialidade)
        filtro(S("Especial.:"), "ckEspecialidade", "edtEspecialidade", "spbtnEspecialidade", ckEspecialidade,
               edtEspecialidade, spbtnEspecialidade, &TSelecaoCMI::PesquisaEspecialidade);
    if (filtros & fMedico)
        filtro(S("Médico:"), "ckMedico", "edtMedico", "spbtnMedico", ckMedico, edtMedico, spbtnMedico,
               &TSelecaoCMI::PesquisaMedico);
    if (filtros & fPaciente)
        filtro(S("Paciente:"), "ckPaciente", "edtPaciente", "spbtnPaciente", ckPaciente, edtPaciente, spbtnPaciente,
               &TSelecaoCMI::PesquisaPaciente);
}

// Watches the filter edits for three things: leaving the field, F2 as a shortcut for the search
// button, and characters that do not belong in a code list. Returning true swallows the key before
// the edit sees it.
bool TSelecaoCMI::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    // No return here: the edit must still get its own focus-out event.
    if (e && event->type() == QEvent::FocusOut && SaidaReal(event)) TFuncaoGeral::AjustaVirgulas(e);
    if (e && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // F2 without modifiers opens the search of the edit it was pressed in. The search does
        // nothing while that filter's box is unchecked, but the key is swallowed either way.
        if (k->key() == Qt::Key_F2 && k->modifiers() == Qt::NoModifier) {
            if (e == edtUnidade) PesquisaUnidade();
            else if (e == edtEspecialidade) PesquisaEspecialidade();
            else if (e == edtMedico) PesquisaMedico();
            else if (e == edtPaciente) PesquisaPaciente();
            return true;
        }
        // The lists take digits, comma, hyphen and the editing keys only.
        const QString t = k->text();
        // Navigation keys have no text, and Backspace, Enter or Ctrl combinations give codes below
        // 0x20, so they pass, as does 0x7F. "7", "," and "-" pass too; "A" is swallowed. A paste
        // does not come through here as typed characters, hence FiltraColagem in the constructor.
        if (!t.isEmpty() && t[0].unicode() >= 0x20 && t[0].unicode() != 0x7F
            && !(t[0].isDigit() || t[0] == QLatin1Char(',') || t[0] == QLatin1Char('-')))
            return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

// Invalid when the box was built without a start date, just as for an unreadable one.
QDate TSelecaoCMI::Inicial() const { return mk_data_inicial ? RelComum::Data(mk_data_inicial) : QDate(); }
QDate TSelecaoCMI::Final() const { return RelComum::Data(mk_data_final); }

// Shows the message itself and returns true when the report must not run. Meant for boxes with a
// start date, since without one the first test refuses. A period of one day, 10/05 to 10/05, is
// accepted; 11/05 to 10/05 is refused.
bool TSelecaoCMI::PeriodoRecusado() const
{
    if (!Inicial().isValid() || !Final().isValid()) {
        TFuncaoGeral::Mensagem(S("Data inicial ou data final inválida."), mk_data_inicial);
        return true;
    }
    if (Final() < Inicial()) {
        TFuncaoGeral::Mensagem(S("Data de entrada é maior do que data de saída."), mk_data_inicial);
        return true;
    }
    return false;
}

// Returns the conditions of the filters and appends their values to params in the order unit,
// speciality, doctor, patient. The text must be added after the placeholders whose values are
// already in params, and behind an existing condition, which is why some queries carry "1 = 1".
QString TSelecaoCMI::Filtros(const QString& unidade, const QString& especialidade, const QString& medico,
                             const QString& paciente, QVariantList& params) const
{
    QString f;
    const auto uma = [&](QCheckBox* c, const QString& coluna, QLineEdit* e) {
        // A filter is skipped when this window has no such box or when the caller passes an empty
        // column name.
        if (c && !coluna.isEmpty()) f += RelComum::Lista(c, coluna, e, params);
    };
    uma(ckUnidade, unidade, edtUnidade);
    uma(ckEspecialidade, especialidade, edtEspecialidade);
    uma(ckMedico, medico, edtMedico);
    uma(ckPaciente, paciente, edtPaciente);
    return f;
}

namespace {

void pesquisaGenerica(QCheckBox* check, QLineEdit* edit, const QString& titulo, const QString& campo,
                      const QString& coluna, const QString& sql)
{
    // The box is null for a filter the window does not have; an unchecked one means the list is
    // not in use, so no search opens.
    if (!check || !check->isChecked()) return;
    TfrmPesq_Generica p;
    // The names "Cod" and campo refer to columns of sql, so the three have to agree.
    p.AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p.AdicionaColuna(campo, coluna, QString(), 270);
    TFuncaoConfig::AcrescentaRetornoPesquisa(edit, p.Pesquisa(titulo, S("Cod"), campo, sql, false));
}

} // namespace

void TSelecaoCMI::PesquisaUnidade()
{
    // m_singular changes just the title of the search window.
    pesquisaGenerica(ckUnidade, edtUnidade, m_singular ? S("Unidade") : S("Unidades"), S("NFan"), S("Nome da UPS"),
                     S("Select Cod, NFan from UPS order by NFan"));
}

void TSelecaoCMI::PesquisaEspecialidade()
{
    pesquisaGenerica(ckEspecialidade, edtEspecialidade, m_singular ? S("Especialidade") : S("Especialidades"), S("Nome"),
                     S("Nome da Especialidade"), S("Select Cod, Nome from AtividadEsp order by Nome"));
}

void TSelecaoCMI::PesquisaMedico()
{
    pesquisaGenerica(ckMedico, edtMedico, S("Médico"), S("Nome"), S("Nome do Médico"),
                     S("Select Cod, Nome from Funcionarios order by Nome"));
}

void TSelecaoCMI::PesquisaPaciente()
{
    // Patients have a search window of their own, so the same test on the box is repeated here.
    if (!ckPaciente || !ckPaciente->isChecked()) return;
    TfrmPesquisaPacientes p;
    QString codigo;
    p.Pesquisa(codigo);
    // A blank code means no patient was chosen, and the list stays as it was.
    if (!codigo.trimmed().isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtPaciente, codigo.trimmed());
}

// Builds the frame shared by the windows derived from it: the selection box on top, the row Opcoes
// for their own option groups, and the two buttons. Opcoes is empty here; derived constructors and
// CriaOrdem fill it from left to right.
TfrmSelCMIBase::TfrmSelCMIBase(const QString& nome, const QString& titulo, int filtros, bool comDataInicial,
                               bool singular, QWidget* parent)
    : TfrmCustomBase(parent)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    gbSelecao = new TSelecaoCMI(this, filtros, comDataInicial, singular);
    Opcoes = new QHBoxLayout;
    btnImprimir = botao<QPushButton>(this, "btnImprimir", S("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("&Fechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(gbSelecao);
    v->addLayout(Opcoes);
    v->addStretch();
    v->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));
    // The lambda makes the call at click time, when the object is complete, so the print method of
    // the derived window runs.
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmSelCMIBase::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Without a start date no period is filled in, and the derived window sets the end date
    // itself.
    if (gbSelecao->mk_data_inicial) TFuncaoGeral::PeriodoMesAtual(gbSelecao->mk_data_inicial, gbSelecao->mk_data_final, 10);
}

// Adds the choice of order at the current end of Opcoes: marcado 0 preselects the date, 1 the
// booking number, other values the patient. Windows that do not call it have no such buttons.
QGroupBox* TfrmSelCMIBase::CriaOrdem(int marcado)
{
    auto* g = new QGroupBox(S(" Ordem "), this);
    g->setObjectName(S("rgOrdem"));
    rbData = botao<QRadioButton>(g, "rbData", S("Data"));
    rbAgenda = botao<QRadioButton>(g, "rbAgenda", S("Agenda"));
    rbPaciente = botao<QRadioButton>(g, "rbPaciente", S("Paciente"));
    auto* l = new QVBoxLayout(g);
    for (QRadioButton* r : {rbData, rbAgenda, rbPaciente}) l->addWidget(r);
    (marcado == 0 ? rbData : marcado == 1 ? rbAgenda : rbPaciente)->setChecked(true);
    Opcoes->addWidget(g);
    return g;
}

// Returns the matching one of three order by fragments. The date is the fallback, also for a
// window where CriaOrdem did not run and the buttons are null.
QString TfrmSelCMIBase::Ordem(const QString& data, const QString& agenda, const QString& paciente) const
{
    if (rbAgenda && rbAgenda->isChecked()) return agenda;
    if (rbPaciente && rbPaciente->isChecked()) return paciente;
    return data;
}

// ---------------------------------------------------------------- layouts

TqrCMIAgendamentos::TqrCMIAgendamentos(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalhoPadrao(*this, "qrCMIAgendamentos");
    titulos(*this, {{0, "Agendam."}, {18, "Nome do Paciente"}, {110, "Dt.Nascto"}, {132, "Médico"}, {150, "Data"}, {172, "Sit."}});
    // Speciality groups are nested in unit groups, so the query has to sort by unit first and
    // speciality second; another order would print the same header several times. The address is
    // kept because the footer is added further down.
    GrupoUnidade = &grupoUnidade(*this, "UNID_COD", "NOMEUNID");
    GrupoEspecialidade = &qrpPrincipal.AddGroup(S("ESPEC_COD"));
    TReportBand& he = GrupoEspecialidade->Header(6);
    he.Font.Bold = true;
    he.AddCalc(4, 0.5, 180, 4.5, [](const TReportRow& r) {
        return QVariant(S("Especialidade.: ") + r.value(S("ESPEC_COD")).toString() + S(" - ") + r.value(S("NOMEESP")).toString());
    });
    // The speciality closes without a footer.
    GrupoEspecialidade->Footer(0);
    DetailBand1->AddField(0, 0.5, 17, 4, S("AGENDA")).right();
    DetailBand1->AddCalc(18, 0.5, 91, 4, [](const TReportRow& r) {
        return QVariant(r.value(S("PAC_COD")).toString() + S(" - ") + r.value(S("NOMEPAC")).toString());
    });
    DetailBand1->AddField(110, 0.5, 21, 4, S("NASC")).format(TReportFormat::Date());
    DetailBand1->AddField(132, 0.5, 17, 4, S("MED_COD")).right();
    DetailBand1->AddField(150, 0.5, 21, 4, S("DATA")).format(TReportFormat::Date());
    DetailBand1->AddField(172, 0.5, 10, 4, S("SIT")).right();
    TReportBand& f = GrupoUnidade->Footer(7);
    f.Font.Bold = true;
    // Counts the rows of one unit; the inherited QRExprTotal below gives the figure for the whole
    // report.
    f.AddCount(0, 1, 120, 4.5).suffix(S(" agendamentos listados nesta UPS."));
    // High enough for two lines: the total at 1 and the legend at 7, which ends at 7 + 4.5 = 11.5.
    SummaryBand1->Height = 14;
    SummaryBand1->Font.Bold = true;
    // The inherited total is moved to the left margin so that its number reads as the start of the
    // sentence added as suffix.
    QRExprTotal->X = 0;
    QRExprTotal->Y = 1;
    QRExprTotal->W = 120;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->suffix(S(" agendamentos listados."));
    SummaryBand1->AddLabel(0, 7, 190, 4.5, S("Códigos da coluna SIT.:  1-Agendada, 2-Concluída, 3-Reconsulta, 4-Transferida, "
                                             "5-Pelo Paciente, 6-Pelo Secretaria, 7-Não Comparecida."))
        .size(7);
}

// One line per quota record, grouped by unit. The query lists a speciality's records from the
// newest back, so the same speciality can take several lines.
TqrCMICotaUPS::TqrCMICotaUPS(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalhoPadrao(*this, "qrCMICotaUPS");
    titulos(*this, {{0, "Código"}, {18, "Especialidade"}, {130, "Cota"}, {150, "Apartir de "}});
    grupoUnidade(*this, "UNID_COD", "NOMEUNID");
    DetailBand1->AddField(0, 0.5, 16, 4, S("ESPEC_COD")).right();
    DetailBand1->AddField(18, 0.5, 110, 4, S("NOMEESP"));
    DetailBand1->AddField(130, 0.5, 18, 4, S("QTDMENSAL")).right();
    DetailBand1->AddField(150, 0.5, 25, 4, S("DATA")).format(TReportFormat::Date());
    // A count of lines would say nothing here, so the inherited total is hidden and its band takes
    // no space.
    QRExprTotal->Visible = false;
    SummaryBand1->Height = 0;
}

TqrCMIReconsultas::TqrCMIReconsultas(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalhoPadrao(*this, "qrCMIReconsultas");
    titulos(*this, {{0, "Código"}, {18, "Especialidade"}, {130, "Consulta"}, {155, "Reconsulta"}});
    grupoUnidade(*this, "UNID_COD", "NOMEUNID");
    DetailBand1->AddField(0, 0.5, 16, 4, S("ESPEC_COD")).right();
    // This layout reads NOMEESPE, the alias given by the query of TfrmSel_CMIReconsultas; the
    // other layouts read NOMEESP. Renaming one side alone breaks the link.
    DetailBand1->AddField(18, 0.5, 110, 4, S("NOMEESPE"));
    DetailBand1->AddField(130, 0.5, 20, 4, S("QTDCONS")).right();
    DetailBand1->AddField(155, 0.5, 20, 4, S("QTDRECO")).right();
    QRExprTotal->Visible = false;
    SummaryBand1->Height = 0;
}

TqrCMIExtratoMedico::TqrCMIExtratoMedico(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalhoPadrao(*this, "qrCMIExtratoMedico");
    titulos(*this, {{0, "Agendam."}, {18, "Nome do Paciente"}, {120, "Dt.Nascto"}, {145, "Unidade"}, {165, "Data"}});
    // Grouped by doctor instead of unit, so the unit code becomes a detail column. The query sorts
    // by doctor name and then code, which keeps two doctors of the same name in separate groups.
    TReportGroup& g = qrpPrincipal.AddGroup(S("MED_COD"));
    TReportBand& h = g.Header(7);
    h.Font.Bold = true;
    h.AddCalc(0, 1, 180, 4.5, [](const TReportRow& r) {
        return QVariant(S("Médico.: ") + r.value(S("MED_COD")).toString() + S(" - ") + r.value(S("NOMEMED")).toString());
    });
    DetailBand1->AddField(0, 0.5, 17, 4, S("AGENDA")).right();
    DetailBand1->AddCalc(18, 0.5, 101, 4, [](const TReportRow& r) {
        return QVariant(r.value(S("PAC_COD")).toString() + S(" - ") + r.value(S("NOMEPAC")).toString());
    });
    DetailBand1->AddField(120, 0.5, 24, 4, S("NASC")).format(TReportFormat::Date());
    DetailBand1->AddField(145, 0.5, 18, 4, S("UNID_COD")).right();
    DetailBand1->AddField(165, 0.5, 24, 4, S("DATA")).format(TReportFormat::Date());
    TReportBand& f = g.Footer(7);
    f.Font.Bold = true;
    // Counts within the doctor's group; there is no figure for the whole report, as the total is
    // hidden below.
    f.AddCount(0, 1, 120, 4.5).suffix(S(" agendamentos listados."));
    QRExprTotal->Visible = false;
    SummaryBand1->Height = 0;
}

Tfrmqr_CMIConferencia::Tfrmqr_CMIConferencia(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalhoPadrao(*this, "frmqr_CMIConferencia");
    // A default title; pImprimir replaces it with one that names the period.
    qrlTituloRel->Text = S("Conferência de Cotas da CMI");
    // Two lines of titles: the upper one names the blocks, the lower one starts at 5.5 and ends at
    // 10. titulos writes a single line, so the labels are placed by hand.
    ColumnHeaderBand1->Height = 11;
    ColumnHeaderBand1->Font.Bold = true;
    ColumnHeaderBand1->AddLabel(0, 0.5, 78, 4.5, S("Descrição da Especialidade"));
    ColumnHeaderBand1->AddLabel(80, 0.5, 16, 4.5, S("Total")).right();
    ColumnHeaderBand1->AddLabel(80, 5.5, 16, 4.5, S("Mensal")).right();
    ColumnHeaderBand1->AddLabel(100, 0.5, 50, 4.5, S("Competência  Atual")).center();
    ColumnHeaderBand1->AddLabel(152, 0.5, 36, 4.5, S("Próxima Compet.")).center();
    // The x positions must match those of the detail fields below, or a figure lands under the
    // wrong title.
    const std::pair<qreal, const char*> sub[] = {{100, "Grav."}, {117, "Calc."}, {134, "Quant."}, {152, "Grav."}, {170, "Calc."}};
    for (const auto& [x, t] : sub) ColumnHeaderBand1->AddLabel(x, 5.5, 16, 4.5, S(t)).right();
    TReportGroup& g = qrpPrincipal.AddGroup(S("UNID_COD"));
    TReportBand& h = g.Header(7);
    h.Font.Bold = true;
    h.AddCalc(0, 1, 180, 4.5, [](const TReportRow& r) {
        return QVariant(S("Unidade.: ") + r.value(S("UNID_COD")).toString() + S("-") + r.value(S("NOMEUNID")).toString());
    });
    DetailBand1->AddCalc(0, 0.5, 78, 4, [](const TReportRow& r) {
        return QVariant(r.value(S("ESPEC_COD")).toString() + S(" - ") + r.value(S("NOMEESP")).toString());
    });
    // "Grav." shows the stored figures SALDO and QTDPROX, "Calc." the ones the query works out,
    // SOMAMES and SOMAPROX. They print side by side so that a difference can be seen in the line.
    const std::pair<qreal, const char*> campos[] = {{80, "TOTAL"},    {100, "SALDO"},   {117, "SOMAMES"},
                                                    {134, "AGENDADO"}, {152, "QTDPROX"}, {170, "SOMAPROX"}};
    for (const auto& [x, c] : campos) DetailBand1->AddField(x, 0.5, 16, 4, S(c)).right();
    QRExprTotal->Visible = false;
    SummaryBand1->Height = 0;
}

TqrCMIConsPagas::TqrCMIConsPagas(QWidget* parent) : TfrmCustomRel(parent)
{
    cabecalhoPadrao(*this, "qrCMIConsPagas");
    titulos(*this, {{0, "Pagto."}, {22, "Médico"}, {72, "Paciente"}, {128, "Especialidade"}, {168, "Valor"}});
    TReportGroup& g = grupoUnidade(*this, "UNID_COD", "NOMEUNID");
    DetailBand1->AddField(0, 0.5, 21, 4, S("DTPAGTO")).format(TReportFormat::Date());
    DetailBand1->AddField(22, 0.5, 49, 4, S("NOMEMED"));
    DetailBand1->AddField(72, 0.5, 55, 4, S("NOMEPAC"));
    DetailBand1->AddField(128, 0.5, 39, 4, S("NOMEESP"));
    // The amount is formatted as text here; the sums below read VALOR itself and so add the
    // unformatted values.
    DetailBand1->AddCalc(168, 0.5, 21, 4, [](const TReportRow& r) { return QVariant(dinheiro(r.value(S("VALOR")))); }).right();
    TReportBand& f = g.Footer(7);
    f.Font.Bold = true;
    f.AddCount(0, 1, 100, 4.5).suffix(S(" consultas pagas nesta UPS."));
    // Ends at 120 + 69 = 189, the right edge of the value column (168 + 21), so the totals line up
    // under the amounts.
    f.AddSum(120, 1, 69, 4.5, S("VALOR")).prefix(S("Total.: ")).format(TReportFormat::Thousands(2)).right();
    SummaryBand1->Height = 8;
    SummaryBand1->Font.Bold = true;
    QRExprTotal->X = 0;
    QRExprTotal->Y = 2;
    QRExprTotal->W = 100;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->suffix(S(" consultas pagas."));
    SummaryBand1->AddSum(120, 2, 69, 4.5, S("VALOR")).prefix(S("Total Geral.: ")).format(TReportFormat::Thousands(2)).right();
}

// ---------------------------------------------------------------- appointments

namespace {

// The appointment rows the appointments report and the statement share.
const char* const kAgendamentos =
    "select A.COD as AGENDA, A.DATA, A.HORA, A.SIT, A.PAC_COD, P.NOME_PACIENTES as NOMEPAC, P.NASC_PACIENTES as NASC, "
    "A.ESPEC_COD, E.NOME as NOMEESP, A.UNID_COD, U.NFAN as NOMEUNID, A.MED_COD, F.NOME as NOMEMED "
    "from CMIAGENDA A "
    "left join PACIENTES P on P.CODI_PACIENTES = A.PAC_COD "
    "left join ATIVIDADESP E on E.COD = A.ESPEC_COD "
    "left join UPS U on U.COD = A.UNID_COD "
    "left join FUNCIONARIOS F on F.COD = A.MED_COD where ";

} // namespace

const QStringList& TfrmSel_CMIAgendamentos::Situacoes()
{
    // The position in this list is also the button id and the index into the conditions of
    // MontaSQL, so an entry can be inserted or moved only together with its condition.
    static const QStringList s{S("Já Agendados"),  S("Agendada"),        S("Concluida"),
                               S("Reconsulta"),    S("Transferida"),     S("Pelo Paciente"),
                               S("Pelo Secretaria"), S("Cancelamentos"), S("Todos os Tipos")};
    return s;
}

TfrmSel_CMIAgendamentos::TfrmSel_CMIAgendamentos(QWidget* parent)
    : TfrmSelCMIBase(S("frmSel_CMIAgendamentos"), S("Relatório de Agendamentos"),
                     TSelecaoCMI::fUnidade | TSelecaoCMI::fEspecialidade | TSelecaoCMI::fMedico | TSelecaoCMI::fPaciente,
                     true, false, parent)
{
    auto* gData = new QGroupBox(S("  Data  "), this);
    gData->setObjectName(S("rgData"));
    rbAgendamento = botao<QRadioButton>(gData, "rbAgendamento", S("Agendam."));
    rbRegistro = botao<QRadioButton>(gData, "rbRegistro", S("Registro"));
    rbAgendamento->setChecked(true);
    auto* ld = new QVBoxLayout(gData);
    ld->addWidget(rbAgendamento);
    ld->addWidget(rbRegistro);
    Opcoes->addWidget(gData);
    auto* gSit = new QGroupBox(S(" Situação do Agendamento "), this);
    gSit->setObjectName(S("rgSituacao"));
    rgSituacao = new QButtonGroup(this);
    auto* ls = new QGridLayout(gSit);
    // Three buttons to a row: entry 7 goes to row 2, column 1. The id passed to addButton is what
    // MontaSQL reads back.
    for (int i = 0; i < Situacoes().size(); ++i) {
        auto* r = new QRadioButton(Situacoes()[i], gSit);
        r->setObjectName(S("rbSituacao%1").arg(i));
        rgSituacao->addButton(r, i);
        ls->addWidget(r, i / 3, i % 3);
    }
    rgSituacao->button(0)->setChecked(true);
    Opcoes->addWidget(gSit);
    CriaOrdem(0);
}

void TfrmSel_CMIAgendamentos::FormShow(QObject* Sender)
{
    TfrmSelCMIBase::FormShow(Sender);
    gbSelecao->ckUnidade->setChecked(true);
    // Starts with the unit of the session. Without a connection module the list is empty though
    // its box is checked.
    gbSelecao->edtUnidade->setText(dmConexao ? dmConexao->CodigoUnidade : QString());
}

// The parts must be added in this sequence: the shared select ends in "where ", so the period,
// which needs no leading "and", comes first, then the situation and the lists.
QString TfrmSel_CMIAgendamentos::MontaSQL(QVariantList& params) const
{
    static const char* const situacao[] = {" and A.SIT in (1, 2)", " and A.SIT = 1", " and A.SIT = 2",
                                           " and A.SIT = 3",       " and A.SIT = 4", " and A.SIT = 5",
                                           " and A.SIT in (6, 7)", " and A.SIT in (5, 6, 7)", ""};
    QString sql = S(kAgendamentos);
    // The chosen option decides whether the period applies to the appointment date or to DTREG.
    sql += RelComum::Periodo(rbRegistro->isChecked() ? S("A.DTREG") : S("A.DATA"), gbSelecao->mk_data_inicial->text(),
                             gbSelecao->mk_data_final->text(), params);
    // checkedId is -1 when no button is checked; qMax turns that into entry 0 instead of reading
    // before the array.
    sql += S(situacao[qMax(0, rgSituacao->checkedId())]);
    sql += gbSelecao->Filtros(S("A.UNID_COD"), S("A.ESPEC_COD"), S("A.MED_COD"), S("A.PAC_COD"), params);
    // Unit and speciality come first because the layout groups by them; the user's order applies
    // within a speciality. Name and code are both sorted, so equal names do not mix their groups.
    return sql + S(" order by U.NFAN, A.UNID_COD, E.NOME, A.ESPEC_COD, ")
           + Ordem(S("A.DATA, A.HORA, A.COD"), S("A.COD"), S("P.NOME_PACIENTES, A.DATA"));
}

void TfrmSel_CMIAgendamentos::btnImprimirClick()
{
    // The period is checked before a query is built; on a refusal the window stays open for
    // correction.
    if (TFuncaoGeral::PeriodoInvalido(gbSelecao->mk_data_inicial, gbSelecao->mk_data_final)) return;
    RelComum::Protegido(this, [this] {
        // MontaSQL appends to this list, so it must be empty at the start and used with the text
        // from the same call.
        QVariantList params;
        const QString sql = MontaSQL(params);
        TqrCMIAgendamentos rel;
        rel.qrlTituloRel->Text = TFuncaoGeral::TituloPeriodo(
            S("Agendamentos da CMI (") + rgSituacao->checkedButton()->text() + S(")"), gbSelecao->mk_data_inicial,
            gbSelecao->mk_data_final);
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}

// ---------------------------------------------------------------- quotas per unit

TfrmSel_CMICotasUPS::TfrmSel_CMICotasUPS(QWidget* parent)
    : TfrmSelCMIBase(S("frmSel_CMICotasUPS"), S("Relatório de Cotas por UPS"),
                     TSelecaoCMI::fUnidade | TSelecaoCMI::fEspecialidade, false, false, parent)
{
}

void TfrmSel_CMICotasUPS::FormShow(QObject* Sender)
{
    TfrmSelCMIBase::FormShow(Sender);
    // This window has no start date, so the base class fills in nothing and the end date becomes
    // the session's date.
    gbSelecao->mk_data_final->setText(TFuncaoGeral::DataSessao().toString(S("dd/MM/yyyy")));
}

QString TfrmSel_CMICotasUPS::MontaSQL(QVariantList& params) const
{
    // The date belongs to the first placeholder of the text, so it goes in before Filtros appends
    // its values.
    params << gbSelecao->Final();
    QString sql = S("select H.UNID_COD, U.NFAN as NOMEUNID, H.ESPEC_COD, E.NOME as NOMEESP, H.QTDMENSAL, H.DATA "
                    "from CMIHISTCOTA H left join UPS U on U.COD = H.UNID_COD "
                    "left join ATIVIDADESP E on E.COD = H.ESPEC_COD where H.DATA <= ?");
    sql += gbSelecao->Filtros(S("H.UNID_COD"), S("H.ESPEC_COD"), QString(), QString(), params);
    // Lists the quota history up to the date, not just the value in force: a speciality changed in
    // January and again in March shows both, March first. Two records of the same day are ordered
    // by the higher code.
    return sql + S(" order by H.UNID_COD, H.ESPEC_COD, H.DATA desc, H.COD desc");
}

void TfrmSel_CMICotasUPS::btnImprimirClick()
{
    // PeriodoRecusado would refuse here for want of a start date, so the end date is tested by
    // itself.
    if (!gbSelecao->Final().isValid()) {
        TFuncaoGeral::Mensagem(S("Data inicial ou data final inválida."), gbSelecao->mk_data_final);
        return;
    }
    RelComum::Protegido(this, [this] {
        QVariantList params;
        const QString sql = MontaSQL(params);
        TqrCMICotaUPS rel;
        rel.qrlTituloRel->Text = S("Relatório de Cotas por UPS até ") + gbSelecao->mk_data_final->text();
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}

// ---------------------------------------------------------------- consultations and reconsultations

TfrmSel_CMIReconsultas::TfrmSel_CMIReconsultas(QWidget* parent)
    : TfrmSelCMIBase(S("frmSel_CMIReconsultas"), S("Relatório Consultas x Reconsultas"),
                     TSelecaoCMI::fUnidade | TSelecaoCMI::fEspecialidade, true, false, parent)
{
}

// Counts consultations and reconsultations for each pair of unit and speciality found in
// CMIHISTCOTA. A pair without appointments in the period shows 0 in both columns; appointments of
// a pair absent from that table are not listed.
QString TfrmSel_CMIReconsultas::MontaSQL(QVariantList& params) const
{
    const QDate a = gbSelecao->Inicial(), b = gbSelecao->Final();
    // The period is given twice because both counts have their own between; they stand earlier in
    // the text than the filters, so they come first in the list.
    params << a << b << a << b;
    // Both counts take SIT 2. A null TIPO counts as 0 and so as a consultation, while 1 is a
    // reconsultation; other values are in neither column.
    QString sql = S("select H.UNID_COD, U.NFAN as NOMEUNID, H.ESPEC_COD, E.NOME as NOMEESPE, "
                    "(select count(*) from CMIAGENDA A where A.UNID_COD = H.UNID_COD and A.ESPEC_COD = H.ESPEC_COD "
                    " and A.SIT = 2 and coalesce(A.TIPO, 0) = 0 and A.DATA between ? and ?) as QTDCONS, "
                    "(select count(*) from CMIAGENDA A where A.UNID_COD = H.UNID_COD and A.ESPEC_COD = H.ESPEC_COD "
                    " and A.SIT = 2 and A.TIPO = 1 and A.DATA between ? and ?) as QTDRECO "
                    "from (select distinct UNID_COD, ESPEC_COD from CMIHISTCOTA H where 1 = 1");
    // Goes inside the derived table, before its closing bracket, so that the filters cut down the
    // pairs before the counting. "1 = 1" gives them a condition to follow.
    sql += gbSelecao->Filtros(S("H.UNID_COD"), S("H.ESPEC_COD"), QString(), QString(), params);
    return sql + S(") H left join UPS U on U.COD = H.UNID_COD left join ATIVIDADESP E on E.COD = H.ESPEC_COD "
                   "order by U.NFAN, H.UNID_COD, E.NOME, H.ESPEC_COD");
}

void TfrmSel_CMIReconsultas::btnImprimirClick()
{
    if (gbSelecao->PeriodoRecusado()) return;
    RelComum::Protegido(this, [this] {
        QVariantList params;
        const QString sql = MontaSQL(params);
        TqrCMIReconsultas rel;
        rel.qrlTituloRel->Text = S("Relatório de Reconsultas até ") + gbSelecao->mk_data_final->text();
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}

// ---------------------------------------------------------------- doctor's statement

TfrmSel_CMIExtrato::TfrmSel_CMIExtrato(QWidget* parent)
    : TfrmSelCMIBase(S("frmSel_CMIExtrato"), S("Relatório de Extrato Médico"),
                     TSelecaoCMI::fUnidade | TSelecaoCMI::fEspecialidade | TSelecaoCMI::fMedico, true, true, parent)
{
    // Preselects the order by booking number, unlike the appointments window, which starts with
    // the date.
    CriaOrdem(1);
}

QString TfrmSel_CMIExtrato::MontaSQL(QVariantList& params) const
{
    QString sql = S(kAgendamentos);
    // The shared select ends in "where ", so the period is the first condition and its two values
    // lead the list. This report does not look at SIT, so cancelled appointments are included.
    params << gbSelecao->Inicial() << gbSelecao->Final();
    sql += S("A.DATA between ? and ?");
    sql += gbSelecao->Filtros(S("A.UNID_COD"), S("A.ESPEC_COD"), S("A.MED_COD"), QString(), params);
    // The doctor must lead the order because the layout groups by MED_COD; the user's choice sorts
    // the lines within a doctor.
    return sql + S(" order by F.NOME, A.MED_COD, ") + Ordem(S("A.DATA, A.HORA, A.COD"), S("A.COD"), S("P.NOME_PACIENTES, A.DATA"));
}

void TfrmSel_CMIExtrato::btnImprimirClick()
{
    if (gbSelecao->PeriodoRecusado()) return;
    RelComum::Protegido(this, [this] {
        QVariantList params;
        const QString sql = MontaSQL(params);
        TqrCMIExtratoMedico rel;
        rel.qrlTituloRel->Text = S("Relatório de Extrato Médico até ") + gbSelecao->mk_data_final->text();
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}

// ---------------------------------------------------------------- paid consultations

TfrmSel_CMIConsPagas::TfrmSel_CMIConsPagas(QWidget* parent)
    : TfrmSelCMIBase(S("frmSel_CMIConsPagas"), S("Relatório de Consultas Pagas"),
                     TSelecaoCMI::fUnidade | TSelecaoCMI::fEspecialidade | TSelecaoCMI::fMedico, true, false, parent)
{
}

QString TfrmSel_CMIConsPagas::MontaSQL(QVariantList& params) const
{
    // The paid appointments of the period, each at the value of its kind.
    params << gbSelecao->Inicial() << gbSelecao->Final();
    // The inner join with CMIVALPAGO leaves out unpaid appointments, and the period applies to the
    // payment date. TIPO null or 0 takes VLRCONSULTA, other values VLRRECONS: with 50 and 30
    // registered, an appointment of TIPO 1 is worth 30. A speciality without registered values
    // gives 0, so the line is printed and the sums still work.
    QString sql = S("select PG.DTPAGTO, A.UNID_COD, U.NFAN as NOMEUNID, A.MED_COD, F.NOME as NOMEMED, "
                    "P.NOME_PACIENTES as NOMEPAC, E.NOME as NOMEESP, "
                    "cast(coalesce(iif(coalesce(A.TIPO, 0) = 0, V.VLRCONSULTA, V.VLRRECONS), 0) as numeric(18, 2)) as VALOR "
                    "from CMIAGENDA A join CMIVALPAGO PG on PG.COD = A.PAGTO_COD "
                    "left join CMIVALCONS V on V.ESPEC_COD = A.ESPEC_COD "
                    "left join PACIENTES P on P.CODI_PACIENTES = A.PAC_COD "
                    "left join ATIVIDADESP E on E.COD = A.ESPEC_COD "
                    "left join UPS U on U.COD = A.UNID_COD "
                    "left join FUNCIONARIOS F on F.COD = A.MED_COD "
                    "where PG.DTPAGTO between ? and ?");
    sql += gbSelecao->Filtros(S("A.UNID_COD"), S("A.ESPEC_COD"), S("A.MED_COD"), QString(), params);
    // The unit leads for the sake of the layout's group; within it the lines follow the payment
    // date.
    return sql + S(" order by U.NFAN, A.UNID_COD, PG.DTPAGTO, F.NOME, P.NOME_PACIENTES");
}

void TfrmSel_CMIConsPagas::btnImprimirClick()
{
    if (gbSelecao->PeriodoRecusado()) return;
    RelComum::Protegido(this, [this] {
        QVariantList params;
        const QString sql = MontaSQL(params);
        TqrCMIConsPagas rel;
        rel.qrlTituloRel->Text = S("Relatório de Consultas Pagas até ") + gbSelecao->mk_data_final->text();
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}

// ---------------------------------------------------------------- quota conference

TfrmSel_CMIConferencia::TfrmSel_CMIConferencia(QWidget* parent) : TfrmSelRelBase(parent)
{
    // Built on TfrmSelRelBase, which brings its own buttons and layout, so the selection box is
    // created here instead of coming from TfrmSelCMIBase.
    setObjectName(S("frmSel_CMIConferencia"));
    setWindowTitle(S("Conferência de Cotas da CMI"));
    btnImprimir->setText(S("&Imprimir"));
    btnFechar->setText(S("&Fechar"));
    gbSelecao = new TSelecaoCMI(this, TSelecaoCMI::fUnidade | TSelecaoCMI::fEspecialidade, true);
    ckDiferentes = botao<QCheckBox>(this, "ckDiferentes", S("Diferentes"));
    ckDiferentes->setChecked(true);
    // The cast is unchecked: it holds as long as the base class uses a QVBoxLayout. Inserting at 0
    // and 1 puts the box and the option above what the base has already added.
    auto* v = static_cast<QVBoxLayout*>(layout());
    v->insertWidget(0, gbSelecao);
    v->insertWidget(1, ckDiferentes);
}

void TfrmSel_CMIConferencia::FormShow(QObject* Sender)
{
    TfrmSelRelBase::FormShow(Sender);
    // The base class here is not TfrmSelCMIBase, so the period and the unit are both filled in by
    // this method.
    TFuncaoGeral::PeriodoMesAtual(gbSelecao->mk_data_inicial, gbSelecao->mk_data_final, 10);
    gbSelecao->ckUnidade->setChecked(true);
    gbSelecao->edtUnidade->setText(dmConexao ? dmConexao->CodigoUnidade : QString());
}

// Compares the stored balance of each unit and speciality in CMISALDOCOTA with figures worked out
// from the quota history and the appointments.
QString TfrmSel_CMIConferencia::MontaSQL(QVariantList& params) const
{
    const QDate a = gbSelecao->Inicial(), b = gbSelecao->Final();
    // In the order of the text: the quota in force at the end date, the bookings from start to
    // end, the bookings after the end. For 01/05 to 31/05 that is 31/05, 01/05, 31/05, 31/05.
    params << b << a << b << b;
    // TOTAL is the newest quota record not later than the end date, the higher code winning on the
    // same day, or 0 without one. The coalesce calls matter for the comparison further down: a
    // null there would make the test unknown and hide the line.
    QString sql = S("select S.UNID_COD, U.NFAN as NOMEUNID, S.ESPEC_COD, E.NOME as NOMEESP, "
                    "coalesce(S.QUANT, 0) as SALDO, coalesce(S.QTDPROX, 0) as QTDPROX, "
                    "coalesce((select first 1 H.QTDMENSAL from CMIHISTCOTA H where H.UNID_COD = S.UNID_COD "
                    "  and H.ESPEC_COD = S.ESPEC_COD and H.DATA <= ? order by H.DATA desc, H.COD desc), 0) as TOTAL, "
                    "(select count(*) from CMIAGENDA A where A.UNID_COD = S.UNID_COD and A.ESPEC_COD = S.ESPEC_COD "
                    "  and A.SIT in (1, 2) and A.DATA between ? and ?) as AGENDADO, "
                    "(select count(*) from CMIAGENDA A where A.UNID_COD = S.UNID_COD and A.ESPEC_COD = S.ESPEC_COD "
                    "  and A.SIT in (1, 2) and A.DATA > ?) as SOMAPROX "
                    "from CMISALDOCOTA S left join UPS U on U.COD = S.UNID_COD "
                    "left join ATIVIDADESP E on E.COD = S.ESPEC_COD where 1 = 1");
    sql += gbSelecao->Filtros(S("S.UNID_COD"), S("S.ESPEC_COD"), QString(), QString(), params);
    // SOMAMES is the month's quota less what it booked.
    sql = S("select C.*, C.TOTAL - C.AGENDADO as SOMAMES from (") + sql + S(") C");
    // The aliases can be tested here because the query was wrapped as C. With TOTAL 40 and
    // AGENDADO 25 the computed balance is 15: a stored SALDO of 15 hides the line if SOMAPROX also
    // equals QTDPROX, a SALDO of 12 shows it.
    if (ckDiferentes->isChecked()) sql += S(" where C.TOTAL - C.AGENDADO <> C.SALDO or C.SOMAPROX <> C.QTDPROX");
    // Sorted by the unit's name and then its code, so the layout's group on UNID_COD stays in one
    // piece.
    return sql + S(" order by C.NOMEUNID, C.UNID_COD, C.NOMEESP, C.ESPEC_COD");
}

void TfrmSel_CMIConferencia::pImprimir()
{
    if (TFuncaoGeral::PeriodoInvalido(gbSelecao->mk_data_inicial, gbSelecao->mk_data_final)) return;
    RelComum::Protegido(this, [this] {
        QVariantList params;
        const QString sql = MontaSQL(params);
        Tfrmqr_CMIConferencia rel;
        // Replaces the default title set by the layout's constructor, so it must come before
        // Emite.
        rel.qrlTituloRel->Text = TFuncaoGeral::TituloPeriodo(S("Conferência de Cotas da CMI"), gbSelecao->mk_data_inicial,
                                                             gbSelecao->mk_data_final);
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}
