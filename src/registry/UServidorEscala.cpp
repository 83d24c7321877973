// The tabs "Escala" and "Exceção" of the professional register: schedule
// headers per activity, weekly slots and exceptions.
#include "UServidor.h"

#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UTerritorio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Builds a grid over a dataset and puts a proxy between them that keeps only the rows of one
// schedule header. The last entry of campos must be the field holding the header's key, since that
// column is filtered on and hidden; titulos needs a matching entry. The model and the proxy come
// back through the reference parameters, and the proxy is a child of the grid, so it is destroyed
// with it.
QTableView* gradeFiltrada(QWidget* pai, const char* nome, TClientDataSet* ds, TDataSetModel*& modelo, const QStringList& campos,
                          const QStringList& titulos, QSortFilterProxyModel*& filtro)
{
    QTableView* g = Territorio::grade(pai, nome, ds, modelo, campos, titulos);
    filtro = new QSortFilterProxyModel(g);
    filtro->setSourceModel(modelo);
    // Columns count from 0, so the key is at size minus one: the eleven fields of the slots grid
    // put COMP in column 10, the four of the exceptions grid put GRADE_COD in column 3.
    filtro->setFilterKeyColumn(int(campos.size()) - 1);
    // From here on the grid's indexes belong to the proxy. A handler that needs the dataset row
    // must go through mapToSource, because a filtered row 0 can be any row of the list. The column
    // is hidden after this call because the header sets up its sections for the model it is given.
    g->setModel(filtro);
    g->setColumnHidden(int(campos.size()) - 1, true);
    return g;
}

// Text that fails IsValidDate becomes a null QDate, so callers need a single isValid test and
// never convert malformed text.
QDate dataDo(TDateEdit* e)
{
    return TDateEdit::IsValidDate(e->DateText()) ? TDateEdit::TextToDate(e->DateText()) : QDate();
}

// An invalid time becomes an empty string, so a calculation without a result blanks the field
// instead of showing a false hour.
QString hora(const QTime& t) { return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString(); }

} // namespace

// Creates the widgets first, then lays them out, then connects them. cdsHorarios must already
// exist, since the grid is bound to it here.
void TfrmServidor::montaAbaEscala()
{
    QWidget* t = tabEscala;
    cbGradeEscala = componente<QComboBox>(t, "cbGradeEscala");
    edtAdmissao = componente<TDateEdit>(t, "edtAdmissao");
    edtCargaHoraria = componente<QLineEdit>(t, "edtCargaHoraria");
    edtCargaHoraria->setReadOnly(true);
    edtCargaHoraria->setMaximumWidth(60);
    cbDia = componente<QComboBox>(t, "cbDia");
    cbDia->addItems(TEscalaRegras::DiasSemana());
    cbDia->setCurrentIndex(-1);
    chkPorPeriodo = botao<QCheckBox>(t, "chkPorPeriodo", QStringLiteral("Por Período"));
    chkPorPeriodo->setToolTip(QStringLiteral("Se estiver desmarcado, é por Intervalo de tempo"));
    // Set before the toggled signal is connected, so the handler does not run here; the explicit
    // chkPorPeriodoClick call after the layout brings edtTempo into line with the box.
    chkPorPeriodo->setChecked(true);
    chkInativo = botao<QCheckBox>(t, "chkInativo", QStringLiteral("Inativo"));
    edtTempo = componente<QLineEdit>(t, "edtTempo");
    edtQuant = componente<QLineEdit>(t, "edtQuant");
    edtHoraIni = componente<QLineEdit>(t, "edtHoraIni");
    edtHoraFim = componente<QLineEdit>(t, "edtHoraFim");
    for (QLineEdit* e : {edtTempo, edtQuant, edtHoraIni, edtHoraFim}) e->setMaximumWidth(60);
    edtDtIniEscala = componente<TDateEdit>(t, "edtDtIniEscala");
    edtDtFimEscala = componente<TDateEdit>(t, "edtDtFimEscala");
    edtDtFimEscala->setAccessibleName(QStringLiteral("Data final da escala"));
    cbPrograma = componente<QComboBox>(t, "cbPrograma");
    btnMaisEscala = botao<QPushButton>(t, "btnMaisEscala", QStringLiteral("Item &+"));
    btnMenosEscala = botao<QPushButton>(t, "btnMenosEscala", QStringLiteral("Item &-"));
    grdEscala = gradeFiltrada(t, "grdEscala", cdsHorarios, dsHorarios,
                              {QStringLiteral("ATIVO"), QStringLiteral("DIA"), QStringLiteral("TIPO"), QStringLiteral("QUANT"),
                               QStringLiteral("HORA"), QStringLiteral("FINAL"), QStringLiteral("TEMPO"),
                               QStringLiteral("DTINICIO"), QStringLiteral("DTTERM"), QStringLiteral("NOME_PROGRAMA"),
                               QStringLiteral("COMP")},
                              {QStringLiteral("Ativo"), QStringLiteral("Dia"), QStringLiteral("Tipo"), QStringLiteral("Quantid."),
                               QStringLiteral("Hor.Inicial"), QStringLiteral("Hor.Final"), QStringLiteral("Tempo"),
                               QStringLiteral("Início"), QStringLiteral("Término"), QStringLiteral("Programa"),
                               QStringLiteral("COMP")},
                              filtroHorarios);

    auto* g = new QGridLayout;
    // Lays out one row of the form: the label in column 0, and in column 1 the first field
    // followed by the widgets of resto. The final stretch keeps them packed to the left when the
    // tab widens.
    const auto linha = [&](int l, const QString& titulo, QWidget* e, std::initializer_list<QWidget*> resto) {
        g->addWidget(rotulo(titulo, e, t), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(e);
        for (QWidget* w : resto) h->addWidget(w);
        h->addStretch();
        g->addLayout(h, l, 1);
    };
    linha(0, QStringLiteral("Unidade/Espec:"), cbGradeEscala,
          {rotulo(QStringLiteral("Dt. Admissão.:"), edtAdmissao, t), edtAdmissao,
           rotulo(QStringLiteral("Carga Horária Ambulatorial:"), edtCargaHoraria, t), edtCargaHoraria});
    linha(1, QStringLiteral("Dia:"), cbDia, {chkPorPeriodo, chkInativo, rotulo(QStringLiteral("Tempo(min):"), edtTempo, t), edtTempo});
    linha(2, QStringLiteral("Quant. do Turno:"), edtQuant,
          {rotulo(QStringLiteral("Hora Inicial:"), edtHoraIni, t), edtHoraIni, rotulo(QStringLiteral("Hora Final:"), edtHoraFim, t),
           edtHoraFim});
    linha(3, QStringLiteral("Período Escala.:"), edtDtIniEscala, {edtDtFimEscala, rotulo(QStringLiteral("Programa:"), cbPrograma, t),
                                                                   cbPrograma, btnMaisEscala, btnMenosEscala});
    auto* v = new QVBoxLayout(t);
    v->addLayout(g);
    v->addWidget(grdEscala, 1);
    chkPorPeriodoClick();

    // The entry and exit handlers of these fields are not connected to signals here; the form
    // receives the fields' events through its own eventFilter. A new field that needs such
    // handling has to be added to this list.
    for (QWidget* w : std::initializer_list<QWidget*>{edtHoraIni, edtHoraFim, edtTempo, edtQuant, edtAdmissao, edtDtIniEscala,
                                                       edtDtFimEscala})
        w->installEventFilter(this);
    // The activated signal comes from a choice by the user, not from setCurrentIndex. Code that
    // changes the selection must therefore apply the filter itself, as preencheCombosGrade does.
    connect(cbGradeEscala, &QComboBox::activated, this, &TfrmServidor::cbGradeEscalaChange);
    connect(chkPorPeriodo, &QCheckBox::toggled, this, &TfrmServidor::chkPorPeriodoClick);
    connect(btnMaisEscala, &QPushButton::clicked, this, &TfrmServidor::IncluiHorario);
    connect(btnMenosEscala, &QPushButton::clicked, this, &TfrmServidor::btnMenosEscalaClick);
    connect(grdEscala, &QTableView::doubleClicked, this, &TfrmServidor::grdEscalaDblClick);
}

// Follows the same scheme as the schedule tab, with its own header combo and its own proxy, so the
// header chosen here can differ from the one chosen there.
void TfrmServidor::montaAbaExcecao()
{
    QWidget* t = tabExcecao;
    cbGradeExcecao = componente<QComboBox>(t, "cbGradeExcecao");
    edtExcInicio = componente<TDateEdit>(t, "edtExcInicio");
    edtExcFinal = componente<TDateEdit>(t, "edtExcFinal");
    edtExcQtd = componente<QLineEdit>(t, "edtExcQtd");
    edtExcQtd->setMaximumWidth(60);
    // Zero is the starting quantity and btnMaisExcClick restores it after each entry, so a day
    // without appointments needs nothing but its dates.
    edtExcQtd->setText(QStringLiteral("0"));
    edtExcQtd->setToolTip(QStringLiteral(
        "As exceções registram quantidades de agendamento diferentes da escala normal. Para feriados e ausências "
        "informe a quantidade diária zero, assim o profissional não aparece na pesquisa da agenda."));
    btnMaisExc = botao<QPushButton>(t, "btnMaisExc", QStringLiteral("Item &+"));
    btnMenosExc = botao<QPushButton>(t, "btnMenosExc", QStringLiteral("Item &-"));
    grdExcecao = gradeFiltrada(t, "grdExcecao", cdsExcecoes, dsExcecoes,
                               {QStringLiteral("DTINIC"), QStringLiteral("DTTERM"), QStringLiteral("QTDDIA"),
                                QStringLiteral("GRADE_COD")},
                               {QStringLiteral("Início"), QStringLiteral("Término"), QStringLiteral("Quant"),
                                QStringLiteral("GRADE_COD")},
                               filtroExcecoes);
    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Unidade/Espec:"), cbGradeExcecao, t), 0, 0);
    g->addWidget(cbGradeExcecao, 0, 1);
    auto* h = new QHBoxLayout;
    h->addWidget(rotulo(QStringLiteral("Data Início.:"), edtExcInicio, t));
    h->addWidget(edtExcInicio);
    h->addWidget(rotulo(QStringLiteral("Data Final.:"), edtExcFinal, t));
    h->addWidget(edtExcFinal);
    h->addWidget(rotulo(QStringLiteral("Qtd. Atend.::"), edtExcQtd, t));
    h->addWidget(edtExcQtd);
    h->addWidget(btnMaisExc);
    h->addWidget(btnMenosExc);
    h->addStretch();
    g->addLayout(h, 1, 0, 1, 2);
    auto* v = new QVBoxLayout(t);
    v->addLayout(g);
    v->addWidget(grdExcecao, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{edtExcInicio, edtExcFinal, edtExcQtd}) w->installEventFilter(this);
    connect(cbGradeExcecao, &QComboBox::activated, this, &TfrmServidor::cbGradeExcecaoChange);
    connect(btnMaisExc, &QPushButton::clicked, this, &TfrmServidor::btnMaisExcClick);
    connect(btnMenosExc, &QPushButton::clicked, this, &TfrmServidor::btnMenosExcClick);
    connect(grdExcecao, &QTableView::doubleClicked, this, &TfrmServidor::grdExcecaoDblClick);
}

// ---------------------------------------------------------------- headers

bool TfrmServidor::localizaGrade(qint64 cod)
{
    // Key 0 stands for "no header chosen", as gradeEscolhida returns it, and is refused without a
    // search. On success cdsGrades stays positioned on the header, and callers rely on that to
    // read its fields straight afterwards.
    return cod != 0 && cdsGrades->Locate(QStringLiteral("COD"), cod);
}

// Total hours of a header, the limit IncluiHorario hands to the load rule. With CHAMB 20, CHHOSP
// 10 and CHO 4 it gives 34, while the tab's read-only field shows just the 20. An unknown header
// gives 0. The call moves the cursor of cdsGrades.
int TfrmServidor::cargaDaGrade(qint64 cod)
{
    if (!localizaGrade(cod)) return 0;
    return cdsGrades->FieldByName(QStringLiteral("CHAMB"))->AsInteger() + cdsGrades->FieldByName(QStringLiteral("CHHOSP"))->AsInteger()
        + cdsGrades->FieldByName(QStringLiteral("CHO"))->AsInteger();
}

// The header of an activity's speciality and unit, created when missing.
void TfrmServidor::atualizaGradeDeAtividade(qint64 unidade, qint64 especialidade, int chamb, const QString& ativo)
{
    // Speciality and unit together identify the header. Comparing one of them alone would mix up
    // two activities of the same speciality in different units.
    const bool achou = localizaLinha(cdsGrades, [&](TClientDataSet& ds) {
        return ds.FieldByName(QStringLiteral("ESP"))->AsLargeInt() == especialidade
            && ds.FieldByName(QStringLiteral("UNID"))->AsLargeInt() == unidade;
    });
    if (achou) {
        cdsGrades->Edit();
    } else {
        cdsGrades->Append();
        // The key is assigned as soon as the row is appended, because slots and exceptions refer
        // to their header by COD while all of them are still in memory.
        cdsGrades->SetValue(QStringLiteral("COD"), ChaveNovaLista(cdsGrades));
        cdsGrades->SetValue(QStringLiteral("CHHOSP"), 0);
        cdsGrades->SetValue(QStringLiteral("CHO"), 0);
    }
    cdsGrades->SetValue(QStringLiteral("MED"), codigoProfissional());
    cdsGrades->SetValue(QStringLiteral("ESP"), especialidade);
    cdsGrades->SetValue(QStringLiteral("UNID"), unidade);
    // The two names are taken from the edits of the activity tab, not from the parameters, so this
    // must run while those edits still show the activity being saved. The hospital and CHO hours
    // below come from the same tab, and blank text there counts as 0.
    cdsGrades->SetValue(QStringLiteral("NOMEESP"), edtNomeEsp->text());
    cdsGrades->SetValue(QStringLiteral("NFAN"), edtNomeUnid->text());
    cdsGrades->SetValue(QStringLiteral("CHAMB"), chamb);
    cdsGrades->SetValue(QStringLiteral("CHHOSP"), edtCHHosp->text().trimmed().toInt());
    cdsGrades->SetValue(QStringLiteral("CHO"), edtCHO->text().trimmed().toInt());
    cdsGrades->SetValue(QStringLiteral("ATIVOESC"), ativo);
    cdsGrades->Post();
    // The combos show the names and omit inactive headers, so they are rebuilt after any change to
    // a header.
    preencheCombosGrade();
}

// Refills both header combos from cdsGrades and keeps each one's selection by key rather than by
// position, since rows may have been added or dropped. It then reapplies both filters.
void TfrmServidor::preencheCombosGrade()
{
    for (QComboBox* combo : {cbGradeEscala, cbGradeExcecao}) {
        const QVariant atual = combo->currentData();
        combo->clear();
        for (int r = 0; r < cdsGrades->RecordCount(); ++r) {
            // Reads by row number, so the loop leaves the cursor of cdsGrades where it was.
            const auto v = [&](const char* campo) { return cdsGrades->RowValue(r, cdsGrades->FieldByName(QLatin1String(campo))->Index()); };
            // Headers not marked "S" are left out, so no slot or exception can be entered for them
            // through the combos.
            if (v("ATIVOESC").toString() != QLatin1String("S")) continue;
            combo->addItem(v("NOMEESP").toString() + QStringLiteral(" / ") + v("UNID").toString() + QStringLiteral("-")
                               + v("NFAN").toString(),
                           v("COD"));
        }
        // Adding the first item to an empty combo selects it by itself, so the index is set
        // explicitly: back to the former header, or to -1 when nothing was chosen. If the former
        // header has become inactive, findData also returns -1 and the selection is dropped.
        combo->setCurrentIndex(atual.isValid() ? combo->findData(atual) : -1);
    }
    filtraPorGrade(filtroHorarios, gradeEscolhida(cbGradeEscala));
    filtraPorGrade(filtroExcecoes, gradeEscolhida(cbGradeExcecao));
}

qint64 TfrmServidor::gradeEscolhida(QComboBox* combo) const
{
    // Returns 0 for an empty selection; the callers use that as "none chosen".
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toLongLong();
}

void TfrmServidor::filtraPorGrade(QSortFilterProxyModel* filtro, qint64 grade)
{
    // The anchors demand the whole key: for header 12 the pattern is ^12$, which rejects 112 and
    // 120. With 0, for no selection, the pattern ^0$ matches no row that belongs to a header with
    // a real key, so the grid appears empty.
    filtro->setFilterRegularExpression(QRegularExpression(QStringLiteral("^") + QString::number(grade) + QStringLiteral("$")));
}

void TfrmServidor::cbGradeEscalaChange()
{
    const qint64 g = gradeEscolhida(cbGradeEscala);
    // Cleared before the search, so the hours of the previous header do not remain when none is
    // found.
    edtCargaHoraria->clear();
    if (localizaGrade(g)) {
        edtCargaHoraria->setText(cdsGrades->FieldByName(QStringLiteral("CHAMB"))->AsString());
        edtAdmissao->SetDateValue(cdsGrades->FieldByName(QStringLiteral("INICIO"))->AsDate());
    }
    filtraPorGrade(filtroHorarios, g);
}

void TfrmServidor::cbGradeExcecaoChange()
{
    filtraPorGrade(filtroExcecoes, gradeEscolhida(cbGradeExcecao));
}

// ---------------------------------------------------------------- interval arithmetic

void TfrmServidor::chkPorPeriodoClick()
{
    // The minutes per appointment apply to interval mode alone. In period mode the field is
    // disabled and emptied, so anyone loading a slot must set the mode first and the minutes
    // afterwards.
    edtTempo->setEnabled(!chkPorPeriodo->isChecked());
    if (chkPorPeriodo->isChecked()) edtTempo->clear();
}

void TfrmServidor::edtHoraIniExit()
{
    // A blank hour is no error when the field is left; IncluiHorario is where it becomes
    // mandatory.
    if (edtHoraIni->text().trimmed().isEmpty()) return;
    const QTime ini = TEscalaRegras::NormalizaHora(edtHoraIni->text());
    if (!ini.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Hora Inválida!"), edtHoraIni);
        return;
    }
    edtHoraIni->setText(hora(ini));
    if (chkPorPeriodo->isChecked()) return;
    const int quant = edtQuant->text().trimmed().toInt();
    const int tempo = edtTempo->text().trimmed().toInt();
    // The end is derived only when both quantity and minutes are positive. With one of them
    // missing, an end already typed stays as it is.
    if (quant > 0 && tempo > 0) edtHoraFim->setText(hora(TEscalaRegras::FinalPorQuantidade(ini, quant, tempo)));
}

void TfrmServidor::edtHoraFimExit()
{
    if (edtHoraFim->text().trimmed().isEmpty()) return;
    const QTime fim = TEscalaRegras::NormalizaHora(edtHoraFim->text());
    if (!fim.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Hora Inválida!"), edtHoraFim);
        return;
    }
    edtHoraFim->setText(hora(fim));
    if (chkPorPeriodo->isChecked()) return;
    const QTime ini = TEscalaRegras::NormalizaHora(edtHoraIni->text());
    const bool temQuant = !edtQuant->text().trimmed().isEmpty();
    const bool temTempo = !edtTempo->text().trimmed().isEmpty();
    // Start and end are fixed by now, so one of the other two values must give way. When both are
    // filled the minutes win and the quantity is recalculated; with the quantity alone the minutes
    // are derived, and with the minutes alone the quantity. If both are blank nothing is derived.
    if (temQuant && temTempo) {
        edtQuant->setText(QString::number(TEscalaRegras::QuantidadePorTempo(ini, fim, edtTempo->text().toInt())));
    } else if (temQuant) {
        edtTempo->setText(QString::number(TEscalaRegras::TempoPorQuantidade(ini, fim, edtQuant->text().toInt())));
    } else if (temTempo) {
        edtQuant->setText(QString::number(TEscalaRegras::QuantidadePorTempo(ini, fim, edtTempo->text().toInt())));
    }
}

void TfrmServidor::edtTempoExit()
{
    if (chkPorPeriodo->isChecked() || edtTempo->text().trimmed().isEmpty()) return;
    const QTime ini = TEscalaRegras::NormalizaHora(edtHoraIni->text());
    if (!ini.isValid()) return;
    const int tempo = edtTempo->text().toInt();
    // A blank end is calculated from the quantity, if there is one. An end already present is
    // kept, and the quantity is recalculated to fit the new minutes instead.
    if (edtHoraFim->text().trimmed().isEmpty()) {
        const int quant = edtQuant->text().trimmed().toInt();
        if (quant > 0) edtHoraFim->setText(hora(TEscalaRegras::FinalPorQuantidade(ini, quant, tempo)));
        return;
    }
    const QTime fim = TEscalaRegras::NormalizaHora(edtHoraFim->text());
    edtQuant->setText(QString::number(TEscalaRegras::QuantidadePorTempo(ini, fim, tempo)));
}

void TfrmServidor::edtQuantExit()
{
    if (chkPorPeriodo->isChecked() || edtQuant->text().trimmed().isEmpty()) return;
    const QTime ini = TEscalaRegras::NormalizaHora(edtHoraIni->text());
    const int tempo = edtTempo->text().trimmed().toInt();
    if (!ini.isValid() || tempo <= 0) return;
    // Here the end gives way, even if it was typed. Changing 4 appointments to 6 with a start of
    // 08:00 and 15 minutes recomputes the end from 08:00, 6 and 15, whereas changing the minutes
    // keeps the end.
    edtHoraFim->setText(hora(TEscalaRegras::FinalPorQuantidade(ini, edtQuant->text().toInt(), tempo)));
}

void TfrmServidor::edtAdmissaoExit()
{
    const QString t = edtAdmissao->DateText();
    // An empty date passes without a message, so the user can move through the form freely;
    // malformed text is reported. IncluiHorario later demands a valid date.
    if (!TDateEdit::IsEmptyDate(t) && !TDateEdit::IsValidDate(t)) TFuncaoGeral::Mensagem(QStringLiteral("Data Inicial Inválida!"), edtAdmissao);
}

void TfrmServidor::EntraValidadeEscala()
{
    // Proposes the admission date as the start of the slot's validity, without overwriting a date
    // already typed. The proposal satisfies the rule in IncluiHorario, which accepts a validity
    // starting on the admission day itself.
    if (TDateEdit::IsEmptyDate(edtDtIniEscala->DateText()) && TDateEdit::IsValidDate(edtAdmissao->DateText()))
        edtDtIniEscala->SetDateText(edtAdmissao->DateText());
}

// ---------------------------------------------------------------- slots

QVector<THorarioEscala> TfrmServidor::horariosDoProfissional() const
{
    // Copies the slots of all the professional's headers, whatever the grid is filtered to,
    // because conflicts have to be checked across units. Rows are read by number, so the cursor of
    // cdsHorarios does not move.
    QVector<THorarioEscala> r;
    const auto idx = [this](const char* c) { return cdsHorarios->FieldByName(QLatin1String(c))->Index(); };
    const int iCod = idx("CODIGO"), iComp = idx("COMP"), iDia = idx("DIA"), iHora = idx("HORA"), iFinal = idx("FINAL"),
              iIni = idx("DTINICIO"), iTerm = idx("DTTERM"), iAtivo = idx("ATIVO"), iUnid = idx("UNIDGRADE"),
              iNfan = idx("NFANGRADE");
    for (int l = 0; l < cdsHorarios->RecordCount(); ++l) {
        THorarioEscala h;
        h.Codigo = cdsHorarios->RowValue(l, iCod).toLongLong();
        h.Grade = cdsHorarios->RowValue(l, iComp).toLongLong();
        h.Unidade = cdsHorarios->RowValue(l, iUnid).toLongLong();
        h.NomeUnidade = cdsHorarios->RowValue(l, iNfan).toString();
        h.Dia = cdsHorarios->RowValue(l, iDia).toString();
        h.Hora = cdsHorarios->RowValue(l, iHora).toTime();
        h.Final = cdsHorarios->RowValue(l, iFinal).toTime();
        h.DtInicio = cdsHorarios->RowValue(l, iIni).toDate();
        // An empty end date arrives as a null QDate, which btnMaisExcClick treats as a slot
        // without an end.
        h.DtTerm = cdsHorarios->RowValue(l, iTerm).toDate();
        h.Ativo = cdsHorarios->RowValue(l, iAtivo).toInt();
        r << h;
    }
    return r;
}

void TfrmServidor::limpaEscala()
{
    // Header, admission date and mode are left untouched, so several slots of the same header can
    // be entered in a row.
    cbDia->setCurrentIndex(-1);
    for (QLineEdit* e : {edtTempo, edtQuant, edtHoraIni, edtHoraFim}) e->clear();
    edtDtIniEscala->SetDateText(QString());
    edtDtFimEscala->SetDateText(QString());
    cbPrograma->setCurrentIndex(-1);
    chkInativo->setChecked(false);
    // Zero makes the next IncluiHorario append a new slot. The grid is unlocked together with it,
    // since grdEscalaDblClick locks it while a slot is under edit.
    m_horarioEmEdicao = 0;
    grdEscala->setEnabled(true);
}

// Adds a slot, or rewrites the one under edit. The checks on fields, unit hours, conflicts and
// load come before the first write, so a refusal by any of them leaves the lists as they were and
// the typed values on screen.
void TfrmServidor::IncluiHorario()
{
    if (SomenteLeitura || !cdsServidor->Active()) return;
    const auto recusa = [](const QString& texto, QWidget* foco = nullptr) { TFuncaoGeral::Mensagem(texto, foco); };
    if (!Ativo()) return recusa(QStringLiteral("Funcionário está Inativo"));
    const qint64 grade = gradeEscolhida(cbGradeEscala);
    // Besides checking, localizaGrade puts cdsGrades on the chosen header, from which the unit and
    // its name are read further down.
    if (grade == 0 || !localizaGrade(grade)) return recusa(QStringLiteral("Selecione uma Unidade/Especialidade!"), cbGradeEscala);
    const QDate admissao = dataDo(edtAdmissao);
    if (!admissao.isValid()) return recusa(QStringLiteral("Data inicial inválida"), edtAdmissao);
    if (cbDia->currentIndex() < 0) return recusa(QStringLiteral("Dia da semana inválido"), cbDia);
    const QDate vs = dataDo(edtDtIniEscala);
    if (!vs.isValid()) return recusa(QStringLiteral("Data de inicio desta escala inválida"), edtDtIniEscala);
    const bool porPeriodo = chkPorPeriodo->isChecked();
    const int tempo = edtTempo->text().trimmed().toInt();
    if (!porPeriodo && tempo <= 0) return recusa(QStringLiteral("Tempo de consulta inválido"), edtTempo);
    bool okQuant = false;
    const int quant = edtQuant->text().trimmed().toInt(&okQuant);
    // The conversion flag, not the value, decides: blank or non-numeric text is refused, but a
    // typed 0 is accepted. The minutes are stricter and must be above 0 in interval mode.
    if (!okQuant) return recusa(QStringLiteral("Quantidade de consultas inválido"), edtQuant);
    const QTime ini = TEscalaRegras::NormalizaHora(edtHoraIni->text());
    if (!ini.isValid()) return recusa(QStringLiteral("Hora inicial inválida"), edtHoraIni);
    const QTime fim = TEscalaRegras::NormalizaHora(edtHoraFim->text());
    if (!fim.isValid()) return recusa(QStringLiteral("Hora Final inválida"), edtHoraFim);
    // Equal start and end times pass; just a start later than the end is refused.
    if (ini > fim) return recusa(QStringLiteral("Hora inicial maior que a Hora Final!"), edtHoraIni);
    if (admissao > vs) return recusa(QStringLiteral("Período da escala inicial menor que a data de Admissão!"), edtDtIniEscala);
    const QDate ve = dataDo(edtDtFimEscala);
    // The end date is optional. When given, it may equal the start, which makes a slot valid for a
    // single day.
    if (ve.isValid() && ve < vs) return recusa(QStringLiteral("Período da escala inicial maior que a data de termino!"), edtDtFimEscala);

    const qint64 unidade = cdsGrades->FieldByName(QStringLiteral("UNID"))->AsLargeInt();
    const QString nomeUnidade = cdsGrades->FieldByName(QStringLiteral("NFAN"))->AsString();
    const auto ups = dmConexao->SQLConexao.select(QStringLiteral("select HIA, HFA from UPS where COD = ?"), {unidade});
    // The slot must lie within the unit's hours, limits included: with HIA 07:00 and HFA 17:00, a
    // slot from 07:00 to 17:00 passes and one starting at 06:30 is refused. If the query returns
    // no row for the unit, this check is skipped.
    if (!ups.isEmpty()) {
        const auto horaUps = [](const QVariant& v) {
            const QTime t = TEscalaRegras::NormalizaHora(v.toString());
            // An hour that cannot be read counts as 00:00. As the lower limit that admits any
            // start; as the upper limit it refuses any end after midnight.
            return t.isValid() ? t : QTime(0, 0);
        };
        if (ini < horaUps(ups[0][0]) || fim > horaUps(ups[0][1]))
            return recusa(QStringLiteral("Horário de atendimento fora do atendimento da UPS!"), edtHoraIni);
    }

    THorarioEscala novo;
    novo.Grade = grade;
    novo.Unidade = unidade;
    novo.NomeUnidade = nomeUnidade;
    novo.Dia = cbDia->currentText();
    novo.Hora = ini;
    novo.Final = fim;
    novo.DtInicio = vs;
    novo.DtTerm = ve;
    // The check box says "inactive" while the field stores the opposite: ticked gives 0, unticked
    // gives 1.
    novo.Ativo = chkInativo->isChecked() ? 0 : 1;
    const QVector<THorarioEscala> lista = horariosDoProfissional();
    // The session date takes precedence over the computer's clock, which serves as the fallback
    // when there is no valid session date.
    const QDate hoje = dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
    // m_horarioEmEdicao is passed along because the list still contains the old version of a slot
    // under edit; it is 0 for a new one.
    const TConflitoEscala conflito = TEscalaRegras::RegraConflito(lista, novo, m_horarioEmEdicao, UnidadeCMI, nomeUnidade, hoje);
    if (!conflito.Aceito) return recusa(conflito.Mensagem);
    // A warning is shown but does not stop the entry, unlike a conflict that is not accepted.
    if (!conflito.Aviso.isEmpty()) TFuncaoGeral::Mensagem(conflito.Aviso);
    // An inactive slot skips the load check, so a slot can be switched off even when the header's
    // hours are already used up.
    if (!chkInativo->isChecked()) {
        const QString carga = TEscalaRegras::RegraCarga(lista, novo, m_horarioEmEdicao, cargaDaGrade(grade));
        if (!carga.isEmpty()) return recusa(carga);
    }

    // Edit acts on the current row, so the header is located again rather than trusting the cursor
    // after the calls in between.
    localizaGrade(grade);
    cdsGrades->Edit();
    // The admission date is kept on the header, not on the slot. Changing it while adding one slot
    // therefore changes it for all slots of that header, and btnMaisExcClick measures new
    // exceptions against it.
    cdsGrades->SetValue(QStringLiteral("INICIO"), admissao);
    cdsGrades->SetValue(QStringLiteral("FINAL"), QDate(2999, 1, 1));
    cdsGrades->Post();
    if (m_horarioEmEdicao != 0) {
        if (!cdsHorarios->Locate(QStringLiteral("CODIGO"), m_horarioEmEdicao))
            return recusa(QStringLiteral("Escala não localizada"));
        cdsHorarios->Edit();
    } else {
        cdsHorarios->Append();
        cdsHorarios->SetValue(QStringLiteral("CODIGO"), ChaveNovaLista(cdsHorarios));
    }
    cdsHorarios->SetValue(QStringLiteral("COMP"), grade);
    // Unit and unit name are copied into the slot row so that horariosDoProfissional can compare
    // slots without looking up each header.
    cdsHorarios->SetValue(QStringLiteral("UNIDGRADE"), unidade);
    cdsHorarios->SetValue(QStringLiteral("NFANGRADE"), nomeUnidade);
    cdsHorarios->SetValue(QStringLiteral("DIA"), novo.Dia);
    cdsHorarios->SetValue(QStringLiteral("QUANT"), quant);
    cdsHorarios->SetValue(QStringLiteral("HORA"), ini);
    cdsHorarios->SetValue(QStringLiteral("FINAL"), fim);
    cdsHorarios->SetValue(QStringLiteral("DTINICIO"), vs);
    if (dmGeral) cdsHorarios->SetValue(QStringLiteral("USUARIO_COD"), dmGeral->CodigoUsuario.toLongLong());
    // Index 0 is treated like no selection, so a programme is stored from index 1 on. Both fields
    // are cleared otherwise, or an edited slot would keep its former programme.
    if (cbPrograma->currentIndex() > 0) {
        cdsHorarios->SetValue(QStringLiteral("COD_PROGRAMA"), cbPrograma->currentData());
        cdsHorarios->SetValue(QStringLiteral("NOME_PROGRAMA"), cbPrograma->currentText());
    } else {
        cdsHorarios->FieldByName(QStringLiteral("COD_PROGRAMA"))->Clear();
        cdsHorarios->FieldByName(QStringLiteral("NOME_PROGRAMA"))->Clear();
    }
    // The end date has three cases: a typed date is stored as it is; without one, an inactive slot
    // ends today; an active slot stays open, with the field empty.
    if (ve.isValid())
        cdsHorarios->SetValue(QStringLiteral("DTTERM"), ve);
    else if (chkInativo->isChecked())
        cdsHorarios->SetValue(QStringLiteral("DTTERM"), hoje);
    else
        cdsHorarios->FieldByName(QStringLiteral("DTTERM"))->Clear();
    cdsHorarios->SetValue(QStringLiteral("ATIVO"), novo.Ativo);
    if (porPeriodo) {
        // grdEscalaDblClick compares this exact text to restore the mode, so the wording must stay
        // the same in both places.
        cdsHorarios->SetValue(QStringLiteral("TIPO"), QStringLiteral("Por Período"));
        cdsHorarios->FieldByName(QStringLiteral("TEMPO"))->Clear();
    } else {
        cdsHorarios->SetValue(QStringLiteral("TIPO"), QStringLiteral("Por Intervalo"));
        cdsHorarios->SetValue(QStringLiteral("TEMPO"), tempo);
    }
    cdsHorarios->Post();
    limpaEscala();
    cbDia->setFocus(Qt::OtherFocusReason);
    editaProfissional();
    filtraPorGrade(filtroHorarios, grade);
}

void TfrmServidor::grdEscalaDblClick()
{
    if (SomenteLeitura) return;
    if (gradeEscolhida(cbGradeEscala) == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Unidade/Especialidade dever ser Selecionada"), cbGradeEscala);
        return;
    }
    const QModelIndex i = grdEscala->currentIndex();
    if (!i.isValid()) return;
    // Grid rows are translated to list rows and then counted from 1 for SetRecNo: list row 0 is
    // record 1.
    cdsHorarios->SetRecNo(filtroHorarios->mapToSource(i).row() + 1);
    const auto f = [this](const char* c) { return cdsHorarios->FieldByName(QLatin1String(c)); };
    cbDia->setCurrentIndex(cbDia->findText(f("DIA")->AsString()));
    chkPorPeriodo->setChecked(f("TIPO")->AsString() == QStringLiteral("Por Período"));
    // Called directly because setChecked emits no signal when the state is unchanged. It must come
    // before edtTempo is filled, since in period mode it empties that field.
    chkPorPeriodoClick();
    chkInativo->setChecked(f("ATIVO")->AsInteger() != 1);
    edtTempo->setText(f("TEMPO")->AsString());
    edtQuant->setText(f("QUANT")->AsString());
    edtHoraIni->setText(hora(f("HORA")->Value().toTime()));
    edtHoraFim->setText(hora(f("FINAL")->Value().toTime()));
    edtDtIniEscala->SetDateValue(f("DTINICIO")->AsDate());
    edtDtFimEscala->SetDateValue(f("DTTERM")->AsDate());
    cbPrograma->setCurrentIndex(f("COD_PROGRAMA")->IsNull() ? -1 : cbPrograma->findData(f("COD_PROGRAMA")->Value()));
    // From here IncluiHorario updates this slot instead of appending one. The grid is disabled so
    // that no other row can be loaded or chosen before limpaEscala ends the edit.
    m_horarioEmEdicao = f("CODIGO")->AsLargeInt();
    grdEscala->setEnabled(false);
}

void TfrmServidor::btnMenosEscalaClick()
{
    if (SomenteLeitura || !Ativo()) return;
    const QModelIndex i = grdEscala->currentIndex();
    if (filtroHorarios->rowCount() == 0 || !i.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não existe registro de Agenda Semanal"));
        return;
    }
    const int linha = filtroHorarios->mapToSource(i).row();
    cdsHorarios->SetRecNo(linha + 1);
    // A slot inserted in this session and not yet saved has no bookings to look for, so the query
    // is needed just for rows that came from the database.
    if (cdsHorarios->UpdateStatus() != TUpdateStatus::usInserted) {
        const auto f = [this](const char* c) { return cdsHorarios->FieldByName(QLatin1String(c)); };
        // An open slot needs an upper limit for the query's "between"; 2999-01-01 is the same far
        // date IncluiHorario writes as the header's end.
        const QDate termino = f("DTTERM")->IsNull() ? QDate(2999, 1, 1) : f("DTTERM")->AsDate();
        // Bookings of the header in the slot's validity, on its weekday, at its start time.
        int agendados = 0;
        const auto linhas = dmConexao->SQLConexao.select(
            QStringLiteral("select DATA from AGENDA_CONSULTA where COMP = ? and DATA between ? and ? and HORA = ?"),
            {f("COMP")->AsLargeInt(), f("DTINICIO")->AsDate(), termino, f("HORA")->Value()});
        // QDate counts Monday as 1, so this relies on DiasSemana starting with Monday: index 0
        // becomes 1. A name not in the list gives 0, which matches no date. The query cannot
        // select by weekday, so its rows are counted here.
        const int diaSemana = TEscalaRegras::DiasSemana().indexOf(f("DIA")->AsString()) + 1;
        for (const auto& l : linhas)
            if (l[0].toDate().dayOfWeek() == diaSemana) ++agendados;
        if (agendados > 0) {
            TFuncaoGeral::Mensagem(QStringLiteral("Horário já agendado, clique no INATIVO para desabilitar este horário!"));
            return;
        }
    }
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // linha is the row in the list, already translated from the filtered grid; passing the grid's
    // own row could delete a slot of another header.
    excluiLinha(cdsHorarios, linha);
    editaProfissional();
}

// ---------------------------------------------------------------- exceptions

void TfrmServidor::EntraExcInicio()
{
    if (TDateEdit::IsEmptyDate(edtExcInicio->DateText()))
        edtExcInicio->SetDateValue(dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate());
}

void TfrmServidor::EntraExcFinal()
{
    // Proposes an exception of one day by copying the start date; an end date already typed is
    // left alone.
    if (TDateEdit::IsEmptyDate(edtExcFinal->DateText()) && !TDateEdit::IsEmptyDate(edtExcInicio->DateText()))
        edtExcFinal->SetDateText(edtExcInicio->DateText());
}

void TfrmServidor::btnMaisExcClick()
{
    if (SomenteLeitura || !cdsServidor->Active()) return;
    const qint64 grade = gradeEscolhida(cbGradeExcecao);
    if (grade == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione uma Unidade/Especialidade!"), cbGradeExcecao);
        return;
    }
    const QDate ini = dataDo(edtExcInicio);
    if (!ini.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inicial inválida"), edtExcInicio);
        return;
    }
    const QDate fim = dataDo(edtExcFinal);
    if (!fim.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data final inválida"), edtExcFinal);
        return;
    }
    if (edtExcQtd->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Quantidade não informada"), edtExcQtd);
        return;
    }
    if (!localizaGrade(grade)) return;
    const QDate inicioGrade = cdsGrades->FieldByName(QStringLiteral("INICIO"))->AsDate();
    // A header that has no start date yet imposes no lower limit on the exception.
    if (inicioGrade.isValid() && ini < inicioGrade) {
        TFuncaoGeral::Mensagem(QStringLiteral("Período da escala inicial menor que a data de Admissão!"), edtExcInicio);
        return;
    }
    if (fim < ini) {
        TFuncaoGeral::Mensagem(QStringLiteral("Período da escala inicial maior que a data de termino!"), edtExcFinal);
        return;
    }
    bool temAtivo = false;
    for (const THorarioEscala& h : horariosDoProfissional()) {
        // Two periods overlap when each starts no later than the other ends, and a missing date
        // counts as unlimited. A slot valid from 1 to 31 March and an exception from 30 March to 2
        // April overlap, since 31 March is after 30 March and 1 March is before 2 April. One
        // active slot with a partial overlap is enough; the weekday is not compared.
        if (h.Grade == grade && h.Ativo == 1 && (!h.DtTerm.isValid() || h.DtTerm >= ini)
            && (!h.DtInicio.isValid() || h.DtInicio <= fim))
            temAtivo = true;
    }
    if (!temAtivo) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não há escala ativa para esse período.\r\nO profissional deve possuir uma escala "
                                              "ativa no período informado para cadastrar a exceção."));
        return;
    }
    // If the exception under edit is no longer in the list, the data is added as a new row.
    // IncluiHorario differs here and refuses when its slot is gone.
    if (m_excecaoEmEdicao != 0 && cdsExcecoes->Locate(QStringLiteral("COD"), m_excecaoEmEdicao)) {
        cdsExcecoes->Edit();
    } else {
        cdsExcecoes->Append();
        cdsExcecoes->SetValue(QStringLiteral("COD"), ChaveNovaLista(cdsExcecoes));
    }
    cdsExcecoes->SetValue(QStringLiteral("GRADE_COD"), grade);
    cdsExcecoes->SetValue(QStringLiteral("DTINIC"), ini);
    cdsExcecoes->SetValue(QStringLiteral("DTTERM"), fim);
    cdsExcecoes->SetValue(QStringLiteral("QTDDIA"), edtExcQtd->text().trimmed().toInt());
    if (dmGeral) cdsExcecoes->SetValue(QStringLiteral("USUARIO_COD"), dmGeral->CodigoUsuario.toLongLong());
    cdsExcecoes->SetValue(QStringLiteral("TIPO"), QStringLiteral("R"));
    cdsExcecoes->Post();
    edtExcInicio->SetDateText(QString());
    edtExcFinal->SetDateText(QString());
    edtExcQtd->setText(QStringLiteral("0"));
    // Ends the edit, so the next entry is appended; the grid, locked by grdExcecaoDblClick, is
    // released a few lines further on.
    m_excecaoEmEdicao = 0;
    editaProfissional();
    grdExcecao->setEnabled(true);
    filtraPorGrade(filtroExcecoes, grade);
}

void TfrmServidor::grdExcecaoDblClick()
{
    if (SomenteLeitura) return;
    if (gradeEscolhida(cbGradeExcecao) == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Unidade/Especialidade dever ser Selecionada"), cbGradeExcecao);
        return;
    }
    const QModelIndex i = grdExcecao->currentIndex();
    if (!i.isValid()) return;
    cdsExcecoes->SetRecNo(filtroExcecoes->mapToSource(i).row() + 1);
    edtExcInicio->SetDateValue(cdsExcecoes->FieldByName(QStringLiteral("DTINIC"))->AsDate());
    edtExcFinal->SetDateValue(cdsExcecoes->FieldByName(QStringLiteral("DTTERM"))->AsDate());
    edtExcQtd->setText(cdsExcecoes->FieldByName(QStringLiteral("QTDDIA"))->AsString());
    // The key is remembered rather than the row number, because btnMaisExcClick has to find the
    // row again later with Locate.
    m_excecaoEmEdicao = cdsExcecoes->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    grdExcecao->setEnabled(false);
}

void TfrmServidor::btnMenosExcClick()
{
    if (SomenteLeitura || !Ativo()) return;
    const QModelIndex i = grdExcecao->currentIndex();
    if (filtroExcecoes->rowCount() == 0 || !i.isValid()) return;
    // A true result means the user gave up, so the exception stays. Unlike slots, exceptions are
    // deleted without looking for bookings.
    if (TFuncaoGeral::CancelaExclusao()) return;
    excluiLinha(cdsExcecoes, filtroExcecoes->mapToSource(i).row());
    editaProfissional();
}
