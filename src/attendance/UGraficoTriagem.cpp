/*
 * Builds the window that lists one patient's readings of a chosen vital sign, and the patient and
 * period helpers in GraficoSinais, which work on fields passed in by their caller. Leaving the
 * code field loads the patient and, when one is found, goes straight on to the preparation. That
 * step checks both dates, builds the query, fills the grid and keeps the query text in SQLGrafico.
 * The chart button, enabled once the query has opened, hands the same text to a new chart window.
 * The checks on leaving a field hang on the focus events seen by eventFilter.
 */
#include "UGraficoTriagem.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UGrafico.h"
#include "ULayout.h"
#include "UPesquisaPacientes.h"
#include "UPickdate.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmGraficoTriagem);

// ---------------------------------------------------------------- shared

namespace GraficoSinais {

namespace {

QLineEdit* exibicao(QWidget* parent, const char* nome)
{
    auto* e = componente<QLineEdit>(parent, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// With this mask an untouched field does not read as empty: text() drops the blanks but keeps the
// separators and gives "//". Code that asks whether a date was typed must therefore look for a
// digit, as temDigito does.
QLineEdit* campoData(QWidget* parent, const char* nome)
{
    auto* e = componente<QLineEdit>(parent, nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(90);
    return e;
}

bool temDigito(const QString& texto)
{
    for (const QChar c : texto)
        if (c.isDigit()) return true;
    return false;
}

} // namespace

QString DiaAbreviado(const QDate& data) { return TFuncaoGeral::DiaSemana(data, false, true).toUpper(); }

// Gives an invalid date both for an empty field and for digits that form no date, such as
// 31/02/2024. A caller that must tell the two apart has to test for digits itself, as SaidaData
// does.
QDate DataDigitada(const QLineEdit* data)
{
    const QString t = data->text().trimmed();
    if (!temDigito(t)) return QDate();
    return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

bool SaidaData(QLineEdit* data, QLineEdit* dia)
{
    // Cleared before any check, so a wrong date is not left with the weekday of the one before it.
    dia->clear();
    if (!temDigito(data->text())) return true;
    const QDate d = DataDigitada(data);
    if (!d.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inválida: ") + data->text().trimmed(), data);
        return false;
    }
    dia->setText(DiaAbreviado(d));
    return true;
}

// A cancelled picker returns false and leaves both fields as they were. The weekday is filled here
// because setting the text from code does not pass through the exit check.
bool EscolheData(QLineEdit* data, QLineEdit* dia, QWidget* dono)
{
    TFrmPickDate picker(dono);
    const QDate atual = DataDigitada(data);
    if (atual.isValid()) picker.CldCalendario->setSelectedDate(atual);
    if (picker.exec() != QDialog::Accepted) return false;
    data->setText(picker.GetData().toString(QStringLiteral("dd/MM/yyyy")));
    dia->setText(DiaAbreviado(picker.GetData()));
    return true;
}

bool CarregaPaciente(QLineEdit* codigo, QLineEdit* nome, QLineEdit* nascimento, QLineEdit* idade)
{
    // Emptied before the lookup, so an unknown code cannot stay beside the previous patient's
    // data. btnPrepararClick takes an empty name to mean that no patient is loaded.
    for (QLineEdit* e : {nome, nascimento, idade}) e->clear();
    bool ok = false;
    // An empty or non-numeric code leaves ok false and ends the lookup without a message or a
    // query.
    const qint64 cod = codigo->text().trimmed().toLongLong(&ok);
    if (!ok || !dmConexao) return false;
    const auto l = dmConexao->SQLConexao.select(
        QStringLiteral("Select nome_pacientes, nasc_pacientes from pacientes where codi_pacientes = ?"), {cod});
    if (l.isEmpty()) return false;
    nome->setText(l[0][0].toString());
    const QDate nasc = l[0][1].toDate();
    nascimento->setText(TFuncaoGeral::FormataData(nasc));
    // The age is counted up to the session date when there is a valid one, otherwise up to this
    // computer's date. It stays blank when the birth date is missing.
    const QDate hoje = dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
    if (nasc.isValid()) idade->setText(TFuncaoGeral::IdadeExtenso(nasc, hoje));
    return true;
}

// Only the code is filled in; the caller still has to load the patient, as spbtnPesqPacClick does
// through edtCodPacExit. When nothing is chosen the old code stays.
bool PesquisaPaciente(QLineEdit* codigo)
{
    QString escolhido;
    PesquisaPacientes()->Pesquisa(escolhido);
    if (escolhido.isEmpty()) return false;
    codigo->setText(escolhido);
    return true;
}

void CriaPacientePeriodo(QWidget* dono, QLineEdit*& codPac, QToolButton*& pesqPac, QLineEdit*& nomePac,
                         QLineEdit*& nascimento, QLineEdit*& idade, QLineEdit*& dtInic, QLineEdit*& diaInic,
                         QToolButton*& pesqInic, QLineEdit*& dtTerm, QLineEdit*& diaTerm, QToolButton*& pesqTerm)
{
    codPac = componente<QLineEdit>(dono, "edtCodPac");
    codPac->setMaximumWidth(90);
    TFuncaoGeral::SomenteNumeros(codPac, true);
    pesqPac = botao<QToolButton>(dono, "spbtnPesqPac", QStringLiteral("..."));
    pesqPac->setToolTip(QStringLiteral("[F2]-Pesquisa de Pacientes"));
    // A click on the button leaves the focus in the field being edited, so the click itself does
    // not set off that field's exit check.
    pesqPac->setFocusPolicy(Qt::NoFocus);
    nomePac = exibicao(dono, "edtNomePac");
    nascimento = exibicao(dono, "edtNascimento");
    idade = exibicao(dono, "edtIdade");
    dtInic = campoData(dono, "edtDtInic");
    diaInic = exibicao(dono, "edtDiaInic");
    diaInic->setMaximumWidth(40);
    pesqInic = botao<QToolButton>(dono, "spbtnPesqInic", QStringLiteral("..."));
    pesqInic->setFocusPolicy(Qt::NoFocus);
    dtTerm = campoData(dono, "edtDtTerm");
    diaTerm = exibicao(dono, "edtDiaTerm");
    diaTerm->setMaximumWidth(40);
    pesqTerm = botao<QToolButton>(dono, "spbtnPesqTerm", QStringLiteral("..."));
    pesqTerm->setFocusPolicy(Qt::NoFocus);
    nascimento->setAccessibleName(QStringLiteral("Nascimento"));
    idade->setAccessibleName(QStringLiteral("Idade"));
    diaInic->setAccessibleName(QStringLiteral("Dia da semana inicial"));
    diaTerm->setAccessibleName(QStringLiteral("Dia da semana final"));
    pesqInic->setAccessibleName(QStringLiteral("Calendário do período inicial"));
    pesqTerm->setAccessibleName(QStringLiteral("Calendário do período final"));
}

// Counts back from the server's date, not this computer's: with 31/12/2024 as today the period
// starts on 27/01/2020. The weekdays are set here too, because text set from code does not run the
// exit check.
void PeriodoInicial(QLineEdit* dtInic, QLineEdit* diaInic, QLineEdit* dtTerm, QLineEdit* diaTerm)
{
    const QDate hoje = TFuncaoGeral::DataHoraServidor().date();
    dtTerm->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    dtInic->setText(hoje.addDays(-1800).toString(QStringLiteral("dd/MM/yyyy")));
    diaTerm->setText(DiaAbreviado(hoje));
    diaInic->setText(DiaAbreviado(hoje.addDays(-1800)));
}

} // namespace GraficoSinais

using namespace GraficoSinais;

namespace {

// The kinds and what each plots.
struct TTipo {
    const char* Texto;
    const char* Campo;        // the column the grid shows
    const char* Expressao;    // the value as the query computes it
};
// The combo box is filled from this table in order, so a combo index is also an index here. The
// IMC expression divides weight by height squared: 70 and 1.75 give 22.86. Its case yields null
// for a height that is not positive, which avoids a division by zero.
const TTipo Tipos[] = {
    {"Peso", "PESO", "PESO"},
    {"Altura", "ALTURA", "ALTURA"},
    {"IMC", "IMC", "cast(case when ALTURA > 0 then PESO / (ALTURA * ALTURA) end as numeric(18,2))"},
    {"HGT", "HGT", "HGT"},
    {"Cintura", "CINTURA", "CINTURA"},
    {"Freq.Card.", "PRANDIAL", "PRANDIAL"},
};

} // namespace

// ---------------------------------------------------------------- window

TfrmGraficoTriagem::TfrmGraficoTriagem(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmGraficoTriagem"));
    setWindowTitle(QStringLiteral("Grafico da Triagem"));
    // The dataset must exist before montaTela, which binds the grid's model to it.
    cdsTriagem = new TClientDataSet(this, QStringLiteral("cdsTriagem"));
    cdsTriagem->setObjectName(QStringLiteral("cdsTriagem"));
    cdsTriagem->SetConnection(Conexao());
    montaTela();
}

TfrmGraficoTriagem::~TfrmGraficoTriagem() = default;

void TfrmGraficoTriagem::montaTela()
{
    CriaPacientePeriodo(this, edtCodPac, spbtnPesqPac, edtNomePac, edtNascimento, edtIdade, edtDtInic, edtDiaInic,
                        spbtnPesqInic, edtDtTerm, edtDiaTerm, spbtnPesqTerm);
    cboxTriagem = componente<QComboBox>(this, "cboxTriagem");
    for (const TTipo& t : Tipos) cboxTriagem->addItem(QString::fromUtf8(t.Texto));
    chkOrdenaData = botao<QCheckBox>(this, "chkOrdenaData", QStringLiteral("Ordenar por Data"));
    btnPreparar = botao<QPushButton>(this, "btnPreparar", QStringLiteral("Preparar"));
    btnConsulta = botao<QPushButton>(this, "btnConsulta", QStringLiteral("Visualizar"));
    lblRegistros = componente<QLabel>(this, "lblRegistros");
    lblRegistros->setText(QStringLiteral("Registros:"));
    grdTriagem = componente<QTableView>(this, "grdTriagem");
    grdTriagem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTriagem->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTriagem->verticalHeader()->hide();
    grdTriagem->horizontalHeader()->setStretchLastSection(true);
    dsTriagem = new TDataSetModel(cdsTriagem, grdTriagem);
    grdTriagem->setModel(dsTriagem);
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Paciente:"), edtCodPac, this), 0, 0);
    auto* l0 = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(edtCodPac), static_cast<QWidget*>(spbtnPesqPac),
                       static_cast<QWidget*>(edtNomePac)})
        l0->addWidget(w);
    g->addLayout(l0, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Nascimento:"), edtNascimento, this), 1, 0);
    auto* l1 = new QHBoxLayout;
    l1->addWidget(edtNascimento);
    l1->addWidget(edtIdade);
    g->addLayout(l1, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Período:"), edtDtInic, this), 2, 0);
    auto* l2 = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{edtDtInic, edtDiaInic, spbtnPesqInic, new QLabel(QStringLiteral("a"), this),
                                                      edtDtTerm, edtDiaTerm, spbtnPesqTerm})
        l2->addWidget(w);
    l2->addStretch();
    g->addLayout(l2, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Triagem:"), cboxTriagem, this), 3, 0);
    auto* l3 = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cboxTriagem, chkOrdenaData, btnPreparar, btnConsulta, lblRegistros})
        l3->addWidget(w);
    l3->addStretch();
    g->addLayout(l3, 3, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(grdTriagem, 1);
    principal->addLayout(linhaDeBotoes({btnFechar}));
    resize(560, 460);

    // Focus events rather than editingFinished drive the exit checks of these three fields; Qt
    // holds that signal back while a masked date is incomplete, and such a date would then go
    // unchecked.
    for (QWidget* w : {static_cast<QWidget*>(edtCodPac), static_cast<QWidget*>(edtDtInic), static_cast<QWidget*>(edtDtTerm)})
        w->installEventFilter(this);
    // An EAbort thrown by a handler ends that action silently here, instead of travelling out
    // through Qt's event loop.
    const auto liga = [this](QAbstractButton* b, void (TfrmGraficoTriagem::*acao)()) {
        connect(b, &QAbstractButton::clicked, this, [this, acao] {
            try {
                (this->*acao)();
            } catch (const EAbort&) {
            }
        });
    };
    liga(spbtnPesqPac, &TfrmGraficoTriagem::spbtnPesqPacClick);
    liga(spbtnPesqInic, &TfrmGraficoTriagem::spbtnPesqInicClick);
    liga(spbtnPesqTerm, &TfrmGraficoTriagem::spbtnPesqTermClick);
    liga(btnPreparar, &TfrmGraficoTriagem::btnPrepararClick);
    liga(btnConsulta, &TfrmGraficoTriagem::btnConsultaClick);
    liga(btnFechar, &TfrmGraficoTriagem::btnFecharClick);
    // The activated signal comes only from a choice by the user, so the setCurrentIndex in
    // FormShow does not start a query.
    connect(cboxTriagem, QOverload<int>::of(&QComboBox::activated), this, [this] {
        try {
            cboxTriagemClick();
        } catch (const EAbort&) {
        }
    });
}

bool TfrmGraficoTriagem::eventFilter(QObject* watched, QEvent* event)
{
    // F2 acts as a click on the search button of the field that has the focus, and the key is
    // consumed so that the field does not see it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        if (watched == edtCodPac) spbtnPesqPac->click();
        else if (watched == edtDtInic) spbtnPesqInic->click();
        else if (watched == edtDtTerm) spbtnPesqTerm->click();
        return true;
    }
    if (event->type() == QEvent::FocusOut && !m_saindo) {
        // A message of one exit moves the focus: the field it leaves is not checked again meanwhile.
        const QScopedValueRollback<bool> saindo(m_saindo, true);
        try {
            if (watched == edtCodPac) edtCodPacExit();
            else if (watched == edtDtInic) edtDtInicExit();
            else if (watched == edtDtTerm) edtDtTermExit();
        } catch (const EAbort&) {
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Runs after the base class's own preparation and puts the filters back to their starting state on
// each show. The chart button starts disabled because no query has been prepared for the period
// just set.
void TfrmGraficoTriagem::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    PeriodoInicial(edtDtInic, edtDiaInic, edtDtTerm, edtDiaTerm);
    btnConsulta->setEnabled(false);
    cboxTriagem->setCurrentIndex(0);
    chkOrdenaData->setChecked(true);
}

void TfrmGraficoTriagem::edtCodPacExit()
{
    if (CarregaPaciente(edtCodPac, edtNomePac, edtNascimento, edtIdade)) btnPrepararClick();
}

void TfrmGraficoTriagem::spbtnPesqPacClick()
{
    if (!PesquisaPaciente(edtCodPac)) return;
    edtCodPacExit();
    btnConsulta->setFocus(Qt::OtherFocusReason);
}

bool TfrmGraficoTriagem::edtDtInicExit() { return SaidaData(edtDtInic, edtDiaInic); }
bool TfrmGraficoTriagem::edtDtTermExit() { return SaidaData(edtDtTerm, edtDiaTerm); }

void TfrmGraficoTriagem::spbtnPesqInicClick()
{
    if (EscolheData(edtDtInic, edtDiaInic, this)) edtDtTerm->setFocus(Qt::OtherFocusReason);
}

void TfrmGraficoTriagem::spbtnPesqTermClick() { EscolheData(edtDtTerm, edtDiaTerm, this); }

void TfrmGraficoTriagem::cboxTriagemClick() { btnPrepararClick(); }

void TfrmGraficoTriagem::btnPrepararClick()
{
    // The name, not the code, shows whether a patient is loaded, because CarregaPaciente fills it
    // only for a code found in the database.
    if (edtNomePac->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente inválido"));
        return;
    }
    // A date that is not a date stops here with its message.
    if (!edtDtInicExit() || !edtDtTermExit()) return;
    // A combo without a selection gives -1, which the clamp turns into 0, Peso; the upper limit is
    // 5, the last of the six kinds.
    const int i = std::clamp(cboxTriagem->currentIndex(), 0, int(std::size(Tipos)) - 1);
    const TTipo& t = Tipos[i];
    const QString campo = QString::fromLatin1(t.Campo);
    const QString expressao = QString::fromLatin1(t.Expressao);
    const QDate ini = DataDigitada(edtDtInic), fim = DataDigitada(edtDtTerm);
    // The value has to stay the first column, because "order by 1" below sorts by that position.
    // Peso with the date box ticked starts with "select PESO as PESO, DATA from ATENDNOVO where
    // PAC = " and ends in "order by DATA".
    QString sql = QStringLiteral("select ") + expressao + QStringLiteral(" as ") + campo
                  + QStringLiteral(", DATA from ATENDNOVO where PAC = ") + TFuncaoGeral::InteiroSQL(edtCodPac->text().trimmed());
    // Readings without the value (for the index: without weight or height) are left out.
    sql += campo == QLatin1String("IMC") ? QStringLiteral(" and PESO > 0 and ALTURA > 0") : QStringLiteral(" and ") + expressao + QStringLiteral(" > 0");
    sql += QStringLiteral(" and ")
           + TFuncaoGeral::FiltroPeriodo(QStringLiteral("DATA"), TFuncaoGeral::FormataData(ini),
                                         TFuncaoGeral::FormataData(fim));
    sql += chkOrdenaData->isChecked() ? QStringLiteral(" order by DATA") : QStringLiteral(" order by 1");
    SQLGrafico = sql;
    cdsTriagem->Close();
    cdsTriagem->CommandText = sql;
    cdsTriagem->Open();
    dsTriagem->SetColumns({QStringLiteral("DATA"), campo}, {QStringLiteral("Data"), cboxTriagem->currentText()});
    lblRegistros->setText(QStringLiteral("Registros: ") + QString::number(cdsTriagem->RecordCount()));
    btnConsulta->setEnabled(true);
}

void TfrmGraficoTriagem::btnConsultaClick()
{
    if (SQLGrafico.isEmpty()) return;
    // The button stays off until the next preparation, so one preparation opens one chart window.
    btnConsulta->setEnabled(false);
    Grafico = new TfrmGrafico;
    // With Peso and patient code 15 the last text reads "Peso de 15-" followed by the name.
    Grafico->MontaGrafico(SQLGrafico, cboxTriagem->currentText(),
                          cboxTriagem->currentText() + QStringLiteral(" de ") + edtCodPac->text().trimmed()
                              + QStringLiteral("-") + edtNomePac->text());
    TFuncaoConfig::MostraForm(Grafico);
}

void TfrmGraficoTriagem::btnFecharClick() { fechaJanela(); }
