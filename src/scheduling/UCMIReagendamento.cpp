/*
 * Moves booked appointments of a period to a new date and, if wanted, to another doctor.
 * btnMostrarClick checks the fields and fills the in-memory cdsConsultas, whose MARCA column holds
 * the ticks; the user ticks rows in the grid, by double-click or all at once. SalvaPendencias then
 * updates the ticked rows in one transaction and empties the list. contaMarcadas keeps Marcadas
 * and its label in step with the ticks, so it follows each change to them. Focus events, caught in
 * eventFilter, supply default dates, doctor names and the weekday.
 */
#include "UCMIReagendamento.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCMICampos.h"
#include "UCMIPesquisa.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCMIReagendamento);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The session user as a number, or a null of type BigInt when there is no data module or the code
// is not numeric. An empty code thus goes to the database as null, not as user 0.
QVariant usuarioSessao()
{
    bool ok = false;
    const qlonglong v = dmGeral ? dmGeral->CodigoUsuario.trimmed().toLongLong(&ok) : 0;
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}

// An invalid QDate stands for an empty or impossible date, so callers test isValid().
QDate dataDe(const QLineEdit* e) { return TFuncaoGeral::DataValida(e->text()) ? TFuncaoGeral::TextoParaData(e->text()) : QDate(); }

} // namespace

TfrmCMIReagendamento::TfrmCMIReagendamento(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCMIReagendamento"));
    setWindowTitle(S("Reagendamento de Consultas por Data e/ou Médico"));
    cdsConsultas = new TClientDataSet(this, S("cdsConsultas"));
    cdsConsultas->Tag = 1;
    // The order matters: contaMarcadas and SalvaPendencias read by position, with MARCA at 0, COD
    // at 1 and DATA at 2. A field put in before these would shift them.
    cdsConsultas->AddField(S("MARCA"), DbType::Char, 1);
    cdsConsultas->AddField(S("COD"), DbType::BigInt);
    cdsConsultas->AddField(S("DATA"), DbType::Date);
    cdsConsultas->AddField(S("HORA"), DbType::Varchar, 5);
    cdsConsultas->AddField(S("PAC_COD"), DbType::BigInt);
    cdsConsultas->AddField(S("MED_COD"), DbType::BigInt);
    cdsConsultas->AddField(S("NOMEPAC"), DbType::Varchar, 70);
    cdsConsultas->AddField(S("NOMEMED"), DbType::Varchar, 70);
    cdsConsultas->CreateDataSet();

    // A width of 0 means no limit. The read-only fields are also disabled, so they take no focus
    // and are filled by code alone.
    const auto edit = [this](const char* nome, int largura, bool somenteLeitura = false) {
        auto* e = componente<QLineEdit>(this, nome);
        if (largura) e->setMaximumWidth(largura);
        if (somenteLeitura) {
            e->setReadOnly(true);
            e->setEnabled(false);
        }
        return e;
    };
    edtCodMedOrig = edit("edtCodMedOrig", 70);
    spbtnMedOrig = BotaoPesquisaCMI(this, "spbtnMedOrig");
    spbtnMedOrig->setAccessibleName(S("Pesquisar médico da consulta"));
    edtNomeMedOrig = edit("edtNomeMedOrig", 0, true);
    edtDtInicial = edit("edtDtInicial", 90);
    edtDtFinal = edit("edtDtFinal", 90);
    edtCodMedNovo = edit("edtCodMedNovo", 70);
    spbtnMedNovo = BotaoPesquisaCMI(this, "spbtnMedNovo");
    spbtnMedNovo->setAccessibleName(S("Pesquisar médico da nova consulta"));
    edtNomeMedNovo = edit("edtNomeMedNovo", 0, true);
    edtDtNova = edit("edtDtNova", 90);
    edtDiaSemana = edit("edtDiaSemana", 40, true);
    edtDiaSemana->setAccessibleName(S("Dia da semana da nova data"));
    // With a mask, text() of an untouched field still holds the slashes and is not empty, so the
    // dates are tested with DataVazia or DataValida and not with isEmpty().
    for (QLineEdit* e : {edtDtInicial, edtDtFinal, edtDtNova}) e->setInputMask(S("99/99/9999;_"));
    for (QLineEdit* e : {edtCodMedOrig, edtCodMedNovo})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*")), e));

    grdConsultas = componente<QTableView>(this, "grdConsultas");
    grdConsultas->setAccessibleName(S("Consultas"));
    m_modelo = new TDataSetModel(cdsConsultas, this);
    m_modelo->SetColumns({S("MARCA"), S("COD"), S("DATA"), S("HORA"), S("PAC_COD"), S("MED_COD"), S("NOMEPAC"), S("NOMEMED")},
                         {S(""), S("Código"), S("Data"), S("Hora"), S("Paciente"), S("Médico"), S("Nome do Paciente"),
                          S("Nome do Médico")});
    grdConsultas->setModel(m_modelo);
    // Ties the tick box of column 0 to the values "1" and "0", the same ones the counting and
    // saving code compares with.
    DataBinding::bindCheckColumn(grdConsultas, m_modelo, 0, S("1"), S("0"));
    grdConsultas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdConsultas->verticalHeader()->hide();
    grdConsultas->setColumnWidth(0, 30);
    grdConsultas->setColumnWidth(6, 220);
    grdConsultas->setColumnWidth(7, 200);
    lblListadas = componente<QLabel>(this, "lblListadas");
    lblListadas->setText(S("0 Consultas Listadas"));
    lblSelecionadas = componente<QLabel>(this, "lblSelecionadas");
    lblSelecionadas->setText(S("0 Consultas Selecionadas"));
    btnMostrar = botao<QPushButton>(this, "btnMostrar", S("&Mostrar"));
    btnMarcarTodos = botao<QPushButton>(this, "btnMarcarTodos", S("Marcar Todos"));
    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", S("Cancelar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("&Fechar"));
    // Both buttons wait for btnMostrarClick to fill a list, and limpaCampos disables them again.
    btnMarcarTodos->setEnabled(false);
    btnGravar->setEnabled(false);

    auto* grpOrig = new QGroupBox(S("Consulta Original"), this);
    auto* go = new QGridLayout(grpOrig);
    go->addWidget(rotulo(S("Médico:"), edtCodMedOrig, this), 0, 0);
    auto* mo = new QHBoxLayout;
    mo->addWidget(edtCodMedOrig);
    mo->addWidget(spbtnMedOrig);
    mo->addWidget(edtNomeMedOrig, 1);
    go->addLayout(mo, 0, 1);
    auto* dto = new QHBoxLayout;
    dto->addWidget(rotulo(S("De "), edtDtInicial, this));
    dto->addWidget(edtDtInicial);
    dto->addWidget(rotulo(S("a"), edtDtFinal, this));
    dto->addWidget(edtDtFinal);
    dto->addStretch();
    go->addLayout(dto, 1, 1);
    auto* grpNova = new QGroupBox(S("Nova Consulta"), this);
    auto* gn = new QGridLayout(grpNova);
    gn->addWidget(rotulo(S("Médico:"), edtCodMedNovo, this), 0, 0);
    auto* mn = new QHBoxLayout;
    mn->addWidget(edtCodMedNovo);
    mn->addWidget(spbtnMedNovo);
    mn->addWidget(edtNomeMedNovo, 1);
    gn->addLayout(mn, 0, 1);
    gn->addWidget(rotulo(S("Data:"), edtDtNova, this), 1, 0);
    auto* dn = new QHBoxLayout;
    dn->addWidget(edtDtNova);
    dn->addWidget(edtDiaSemana);
    dn->addStretch();
    gn->addLayout(dn, 1, 1);
    auto* contagem = new QHBoxLayout;
    contagem->addWidget(lblListadas);
    contagem->addStretch();
    contagem->addWidget(lblSelecionadas);
    auto* principal = new QVBoxLayout(this);
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(grpOrig);
    grupos->addWidget(grpNova);
    principal->addLayout(grupos);
    principal->addWidget(grdConsultas, 1);
    principal->addLayout(contagem);
    principal->addLayout(linhaDeBotoes({btnMostrar, btnMarcarTodos, btnGravar, btnCancelar, btnFechar}));
    resize(820, 480);
    setTabOrder(edtCodMedOrig, edtDtInicial);
    setTabOrder(edtDtInicial, edtDtFinal);
    setTabOrder(edtDtFinal, edtCodMedNovo);
    setTabOrder(edtCodMedNovo, edtDtNova);
    setTabOrder(edtDtNova, btnMostrar);

    // The filter covers the five fields the user types in, for default dates, lookups on leaving
    // and F2.
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodMedOrig, edtDtInicial, edtDtFinal, edtCodMedNovo, edtDtNova})
        w->installEventFilter(this);
    // A tick made directly in the grid reaches the counter through the model's signal.
    connect(m_modelo, &QAbstractItemModel::dataChanged, this, [this] { contaMarcadas(); });
    connect(grdConsultas, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // Column 0 has its own tick box; toggling there as well could undo what the box has just
        // done.
        if (i.column() != 0) AlternaMarca(i.row());
    });
    connect(spbtnMedOrig, &QToolButton::clicked, this, [this] { escolheMedico(edtCodMedOrig, edtNomeMedOrig); });
    connect(spbtnMedNovo, &QToolButton::clicked, this, [this] { escolheMedico(edtCodMedNovo, edtNomeMedNovo); });
    connect(btnMostrar, &QPushButton::clicked, this, &TfrmCMIReagendamento::btnMostrarClick);
    connect(btnMarcarTodos, &QPushButton::clicked, this, &TfrmCMIReagendamento::btnMarcarTodosClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCMIReagendamento::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCMIReagendamento::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// Offers a default date on entry and leaves a filled field alone. Entering either end of the
// period fills whichever ends are empty with the session date; the new date starts from the end of
// the period.
void TfrmCMIReagendamento::edtDataEnter(QLineEdit* edit)
{
    const QString hoje = TFuncaoGeral::FormataData(TFuncaoGeral::DataSessao());
    if (edit == edtDtInicial || edit == edtDtFinal) {
        for (QLineEdit* e : {edtDtInicial, edtDtFinal})
            if (TFuncaoGeral::DataVazia(e->text())) e->setText(hoje);
    } else if (edit == edtDtNova && TFuncaoGeral::DataVazia(edtDtNova->text())) {
        edtDtNova->setText(edtDtFinal->text());
    }
}

// Shows the weekday of the new date and compares the date with the start of the period. An earlier
// date brings a message only: the field keeps it.
void TfrmCMIReagendamento::edtDtNovaExit()
{
    const QDate nova = dataDe(edtDtNova);
    // Qt counts Monday as 1 and Sunday as 7; the remainder by 7 turns Sunday into 0, the first
    // name in the string. Each name takes three letters, so Wednesday gives 3 * 3 = 9 and "Qua".
    // An invalid date clears the field.
    edtDiaSemana->setText(nova.isValid() ? S("DomSegTerQuaQuiSexSab").mid((nova.dayOfWeek() % 7) * 3, 3) : QString());
    const QDate inicio = dataDe(edtDtInicial);
    if (nova.isValid() && inicio.isValid() && nova < inicio) TFuncaoGeral::Mensagem(S("Data da Nova Consulta menor que Original"));
}

// Serves both doctor fields. The name starts out empty, so an empty code or a failed query clears
// the old name instead of leaving it beside a different code.
void TfrmCMIReagendamento::edtMedicoExit(QLineEdit* codigo, QLineEdit* nome)
{
    QString n;
    if (!codigo->text().trimmed().isEmpty()) {
        try {
            n = Conexao()->selectValue(S("select nome from funcionarios where cod = ?"), {codigo->text().trimmed().toLongLong()}).toString();
        } catch (const DbError&) {
        }
    }
    nome->setText(n);
}

// Closing the search without a choice leaves code and name as they were. After a choice the name
// is looked up by a direct call, since setText causes no FocusOut.
void TfrmCMIReagendamento::escolheMedico(QLineEdit* codigo, QLineEdit* nome)
{
    QString escolhido;
    if (!PesquisaCodigoCMI(S("SERVIDOR"), escolhido)) return;
    codigo->setText(escolhido);
    edtMedicoExit(codigo, nome);
}

// Lists the appointments with sit 1 in the period. All three dates must be valid, and a new doctor
// may be given only together with the original one; without either doctor, the period covers all
// doctors.
void TfrmCMIReagendamento::btnMostrarClick()
{
    if (!TFuncaoGeral::DataValida(edtDtInicial->text()) || !TFuncaoGeral::DataValida(edtDtFinal->text())) {
        TFuncaoGeral::Mensagem(S("Data da Consulta Original não preenchida"), edtDtInicial);
        return;
    }
    if (!TFuncaoGeral::DataValida(edtDtNova->text())) {
        TFuncaoGeral::Mensagem(S("Data da Nova Consulta não preenchida"), edtDtNova);
        return;
    }
    const QString medOrig = edtCodMedOrig->text().trimmed();
    if (!edtCodMedNovo->text().trimmed().isEmpty() && medOrig.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Médico da Consulta Original não preenchido"), edtCodMedOrig);
        return;
    }
    QVariantList valores{dataDe(edtDtInicial), dataDe(edtDtFinal)};
    // The order of the values follows the question marks: the two dates, then the doctor, present
    // only when the condition on med_cod is added to the text below.
    if (!medOrig.isEmpty()) valores << medOrig.toLongLong();
    // Emptied before the query, so a new listing drops the earlier rows together with their ticks.
    cdsConsultas->EmptyDataSet();
    try {
        const auto r = Conexao()->select(
            S("select ag.cod, ag.data, ag.hora, ag.pac_cod, ag.med_cod, pa.nome_pacientes, md.nome from cmiagenda ag "
              " left join pacientes pa on pa.codi_pacientes = ag.pac_cod left join funcionarios md on md.cod = ag.med_cod "
              " where ag.sit = 1 and ag.data between ? and ? ")
                + (medOrig.isEmpty() ? QString() : S(" and ag.med_cod = ? ")) + S(" order by ag.data, ag.hora, ag.cod"),
            valores);
        for (const auto& l : r) {
            cdsConsultas->Append();
            cdsConsultas->SetValue(S("MARCA"), S("0"));
            cdsConsultas->SetValue(S("COD"), l[0]);
            cdsConsultas->SetValue(S("DATA"), l[1]);
            // Half past eight becomes "08:30", which just fills the field's five characters.
            cdsConsultas->SetValue(S("HORA"), l[2].toTime().toString(S("hh:mm")));
            cdsConsultas->SetValue(S("PAC_COD"), l[3]);
            cdsConsultas->SetValue(S("MED_COD"), l[4]);
            // Cut to the 70 characters the field was declared with; the same goes for the doctor's
            // name.
            cdsConsultas->SetValue(S("NOMEPAC"), l[5].toString().left(70));
            cdsConsultas->SetValue(S("NOMEMED"), l[6].toString().left(70));
            cdsConsultas->Post();
        }
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
        return;
    }
    cdsConsultas->First();
    // The new rows all start unticked, so the button must go back to its ticking state, whatever
    // the last list left.
    m_todosMarcados = false;
    btnMarcarTodos->setText(S("Marcar Todos"));
    lblListadas->setText(QString::number(cdsConsultas->RecordCount()) + S(" Consultas Listadas"));
    contaMarcadas();
    btnGravar->setEnabled(true);
    btnMarcarTodos->setEnabled(true);
}

// Counts afresh from the rows instead of adding and subtracting, so the result holds whichever way
// the ticks changed. Rows are read by index from 0, and an empty list gives 0.
void TfrmCMIReagendamento::contaMarcadas()
{
    int n = 0;
    for (int i = 0; i < cdsConsultas->RecordCount(); ++i)
        if (cdsConsultas->RowValue(i, 0).toString() == S("1")) ++n;
    Marcadas = n;
    lblSelecionadas->setText(QString::number(n) + S(" Consultas Selecionadas"));
}

// Gives all rows the same mark. The choice follows m_todosMarcados, not the present ticks: with
// three of ten ticked by hand, the first click ticks all ten and the next one clears them.
void TfrmCMIReagendamento::btnMarcarTodosClick()
{
    if (cdsConsultas->RecordCount() == 0) return;
    // The loop moves the current record to the end, so its number is kept and put back afterwards.
    const int atual = cdsConsultas->RecNo();
    const QString marca = m_todosMarcados ? S("0") : S("1");
    for (cdsConsultas->First(); !cdsConsultas->Eof(); cdsConsultas->Next()) {
        cdsConsultas->Edit();
        cdsConsultas->SetValue(S("MARCA"), marca);
        cdsConsultas->Post();
    }
    cdsConsultas->SetRecNo(atual);
    m_todosMarcados = !m_todosMarcados;
    btnMarcarTodos->setText(m_todosMarcados ? S("Desmarcar") : S("Marcar Todos"));
    contaMarcadas();
}

// The grid counts rows from 0 and the dataset counts records from 1, so row 0 is record 1. The
// range check also stops -1, the row of an invalid index.
void TfrmCMIReagendamento::AlternaMarca(int linha)
{
    if (linha < 0 || linha >= cdsConsultas->RecordCount()) return;
    cdsConsultas->SetRecNo(linha + 1);
    cdsConsultas->Edit();
    cdsConsultas->SetValue(S("MARCA"), cdsConsultas->FieldByName(S("MARCA"))->AsString() == S("1") ? S("0") : S("1"));
    cdsConsultas->Post();
    contaMarcadas();
}

// True means the caller may go on: nothing ticked, the user declined, or the rows were saved.
// Declining leaves the ticks in place. False means the new date is missing or the database failed.
bool TfrmCMIReagendamento::SalvaPendencias(bool Pergunta)
{
    // Recounted here so that the decision rests on the rows themselves and not on the last count
    // stored.
    contaMarcadas();
    if (Marcadas == 0) return true;
    if (Pergunta && Dialogs::message(TMsgIcon::Question, S("salvar"), S("Salvar alterações ?"), mbYes | mbNo) != mbYes)
        return true;
    // Checked again because the field can still be edited after the list was shown.
    const QDate nova = dataDe(edtDtNova);
    if (!nova.isValid()) {
        TFuncaoGeral::Mensagem(S("Data da Nova Consulta não preenchida"), edtDtNova);
        return false;
    }
    const QString medNovo = edtCodMedNovo->text().trimmed();
    // The doctor is written only when a code was given and differs as text from the original: 15
    // to 22 changes med_cod, while 15 to 15 or an empty new code leaves it out of the update.
    const bool trocaMedico = !medNovo.isEmpty() && medNovo != edtCodMedOrig->text().trimmed();
    try {
        // One transaction covers all the ticked rows. The commit comes after the last of them, so
        // an error on any row skips it for the whole group.
        auto tr = Conexao()->startTransaction();
        for (int i = 0; i < cdsConsultas->RecordCount(); ++i) {
            if (cdsConsultas->RowValue(i, 0).toString() != S("1")) continue;
            // Uses the date held in the list, read before the move, so the note in obsv keeps the
            // day the appointment was taken from.
            const QString nota = S("Data Original da Consulta.: ") + TFuncaoGeral::FormataData(cdsConsultas->RowValue(i, 2).toDate());
            // Only appointments still booked move.
            if (trocaMedico)
                tr->execute(S("update cmiagenda set data = ?, usuario_cod = ?, obsv = ?, med_cod = ? where cod = ? and sit = 1"),
                            {nova, usuarioSessao(), nota, medNovo.toLongLong(), cdsConsultas->RowValue(i, 1)});
            else
                tr->execute(S("update cmiagenda set data = ?, usuario_cod = ?, obsv = ? where cod = ? and sit = 1"),
                            {nova, usuarioSessao(), nota, cdsConsultas->RowValue(i, 1)});
        }
        tr->commit();
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Houve um erro ao gravar o registro. Contate o suporte."));
        // The list is emptied after a failure too, so the user has to list again, with the rows as
        // the database then has them, before another attempt.
        cdsConsultas->EmptyDataSet();
        contaMarcadas();
        return false;
    }
    // With no rows left the count falls to 0, so a later call returns at once and does not write
    // the same move twice.
    cdsConsultas->EmptyDataSet();
    contaMarcadas();
    return true;
}

// Clears the typed fields and disables the buttons that need a list. The rows and the count of
// ticks are not touched here; btnCancelarClick deals with those before calling it.
void TfrmCMIReagendamento::limpaCampos()
{
    for (QLineEdit* e : {edtCodMedOrig, edtNomeMedOrig, edtDtInicial, edtDtFinal, edtCodMedNovo, edtNomeMedNovo, edtDtNova,
                         edtDiaSemana})
        e->clear();
    btnGravar->setEnabled(false);
    btnMarcarTodos->setEnabled(false);
    lblListadas->setText(S("0 Consultas Listadas"));
}

// Saves without asking, as the button is itself the answer. When saving is refused or fails, the
// fields stay filled, so the user need not type them again.
void TfrmCMIReagendamento::btnGravarClick()
{
    if (!SalvaPendencias(false)) return;
    limpaCampos();
    if (isVisible()) edtDtInicial->setFocus();
}

void TfrmCMIReagendamento::btnCancelarClick()
{
    cdsConsultas->EmptyDataSet();
    // Runs after the rows are gone, so Marcadas becomes 0 and SalvaPendencias finds nothing
    // pending.
    contaMarcadas();
    limpaCampos();
}

// Runs before the field handles the event itself, so a default date is already in place when the
// field takes the focus. Focus events are passed on afterwards, as the field still needs them.
bool TfrmCMIReagendamento::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        if (watched == edtCodMedOrig) escolheMedico(edtCodMedOrig, edtNomeMedOrig);
        else if (watched == edtCodMedNovo) escolheMedico(edtCodMedNovo, edtNomeMedNovo);
        else return TfrmCustomBase::eventFilter(watched, event);
        return true;
    }
    if (tipo == QEvent::FocusIn) {
        if (watched == edtDtInicial || watched == edtDtFinal || watched == edtDtNova) edtDataEnter(static_cast<QLineEdit*>(watched));
    } else if (tipo == QEvent::FocusOut) {
        if (watched == edtDtNova) edtDtNovaExit();
        else if (watched == edtCodMedOrig) edtMedicoExit(edtCodMedOrig, edtNomeMedOrig);
        else if (watched == edtCodMedNovo) edtMedicoExit(edtCodMedNovo, edtNomeMedNovo);
    }
    return TfrmCustomBase::eventFilter(watched, event);
}
