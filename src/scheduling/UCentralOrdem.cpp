/*
 * Drives two windows over the same request table, CENTRALAGENDA: one reorders the waiting queue of
 * a type of appointment, the other hands a marked appointment from one patient to a waiting one.
 * The queue is loaded into a grid, rearranged there in memory, and reaches the database when it is
 * saved. The substitution runs in steps: the marked appointment is looked up first, its type then
 * decides which patients may receive it, and the save moves the marking and records the exchange.
 * Printing comes last, because it requires the state that the save leaves behind. In the queries
 * here STATUS 1 is a waiting request, 2 a marked one and 3 one given up through a substitution.
 */
#include "UCentralOrdem.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UCentral.h"
#include "UCentralCartas.h"
#include "UDMConexao.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UErroBanco.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCentralOrdem);
REGISTRA_CLASSE(TfrmCentralSubstituicao);

namespace {
// Works on string literals alone, not on variables. Neighbouring pieces such as S("a " "b") are
// joined into one literal, which is how the long SQL texts below are split over lines; each piece
// therefore needs its own space at the seam.
#define S QStringLiteral
// Blank text counts as empty just as a null does, but a numeric 0 does not: it turns into "0", so
// a code of 0 passes as filled.
bool vazio(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }
// Hands out a reference to the connection held by dmConexao, so dmConexao must exist before a
// method here that touches the database runs.
DbConnection& conexao() { return dmConexao->SQLConexao; }
} // namespace

// ------------------------------------------------------------------ priority

TfrmCentralOrdem::TfrmCentralOrdem(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCentralOrdem"));
    setWindowTitle(S("Ordem de Prioridade"));
    cboxOrdem = componente<QComboBox>(this, "cboxOrdem");
    sgOrdem = componente<QTableWidget>(this, "sgOrdem");
    sgOrdem->setAccessibleName(S("Ordem de prioridade"));
    sgOrdem->setColumnCount(3);
    sgOrdem->setHorizontalHeaderLabels({S("Código"), S("Data"), S("Paciente")});
    // Column 0 carries the COD of the request. It is hidden from the user, but btnGravarClick
    // reads it back to know which row to update, so it must stay filled and keep its position.
    sgOrdem->setColumnHidden(0, true);
    // The cells are a view of the database. The order of the rows is what gets saved, not their
    // text, hence no typing in the grid.
    sgOrdem->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgOrdem->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgOrdem->setSelectionMode(QAbstractItemView::SingleSelection);
    sgOrdem->verticalHeader()->hide();
    sgOrdem->horizontalHeader()->setStretchLastSection(true);
    spbtnSobe = botao<QToolButton>(this, "spbtnSobe", S("▲"));
    spbtnSobe->setAccessibleName(S("Subir"));
    spbtnDesce = botao<QToolButton>(this, "spbtnDesce", S("▼"));
    spbtnDesce->setAccessibleName(S("Descer"));
    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));
    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(S("Especialidade:"), cboxOrdem, this));
    topo->addWidget(cboxOrdem, 1);
    auto* meio = new QHBoxLayout;
    meio->addWidget(sgOrdem, 1);
    auto* setas = new QVBoxLayout;
    setas->addWidget(spbtnSobe);
    setas->addWidget(spbtnDesce);
    setas->addStretch();
    meio->addLayout(setas);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addLayout(meio);
    principal->addLayout(linhaDeBotoes({btnGravar, btnFechar}));
    // activated comes from a choice made by the user, not from setCurrentIndex. Code that changes
    // the index must load the grid itself, as FormShow does.
    connect(cboxOrdem, qOverload<int>(&QComboBox::activated), this, [this](int) { cboxOrdemCloseUp(); });
    connect(spbtnSobe, &QToolButton::clicked, this, &TfrmCentralOrdem::spbtnSobeClick);
    connect(spbtnDesce, &QToolButton::clicked, this, &TfrmCentralOrdem::spbtnDesceClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCentralOrdem::btnGravarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// Refills the types at each showing, so the choice goes back to the first name and the grid is
// read again from the database.
void TfrmCentralOrdem::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    cboxOrdem->clear();
    for (const QVariantList& l : conexao().select(S("select NOME from CENTRALTIPO order by NOME"))) cboxOrdem->addItem(l[0].toString());
    // With no types the index is -1, which cboxOrdemCloseUp takes as "leave the grid empty".
    cboxOrdem->setCurrentIndex(cboxOrdem->count() > 0 ? 0 : -1);
    cboxOrdemCloseUp();
}

// Types of equal names are one queue.
void TfrmCentralOrdem::cboxOrdemCloseUp()
{
    // The grid is emptied before the index is tested, so rows of a former type do not linger when
    // nothing is chosen. Moves not yet saved are lost here, since the rows are read again.
    sgOrdem->clearContents();
    sgOrdem->setRowCount(0);
    if (cboxOrdem->currentIndex() < 0) return;
    // Requests whose ORDEM is not above 0 stay out of the grid and so keep their value on saving.
    // COD breaks ties between equal ORDEM values, which keeps the listing stable. The left join
    // retains a request whose patient is not found; its name cell is then blank.
    const auto r = conexao().select(
        S("select c.COD, c.DATA, p.NOME_PACIENTES from CENTRALAGENDA c inner join CENTRALTIPO t on t.COD = c.TIPO "
          "left join PACIENTES p on p.CODI_PACIENTES = c.PAC where c.ORDEM > 0 and c.STATUS = 1 and t.NOME = ? order by c.ORDEM, c.COD"),
        {cboxOrdem->currentText()});
    sgOrdem->setRowCount(r.size());
    for (int i = 0; i < r.size(); ++i) {
        sgOrdem->setItem(i, 0, new QTableWidgetItem(r[i][0].toString()));
        sgOrdem->setItem(i, 1, new QTableWidgetItem(r[i][1].toDate().toString(S("dd/MM/yyyy"))));
        sgOrdem->setItem(i, 2, new QTableWidgetItem(r[i][2].toString()));
    }
    if (!r.isEmpty()) sgOrdem->selectRow(0);
}

// Exchanges two rows cell by cell, in the grid alone. Both indexes must be valid rows; the two
// callers check that.
void TfrmCentralOrdem::troca(int a, int b)
{
    for (int c = 0; c < 3; ++c) {
        // takeItem releases the cell without deleting it. Calling setItem over an occupied cell
        // would delete the item there, so both have to be taken out before either is put back.
        QTableWidgetItem* x = sgOrdem->takeItem(a, c);
        QTableWidgetItem* y = sgOrdem->takeItem(b, c);
        sgOrdem->setItem(a, c, y);
        sgOrdem->setItem(b, c, x);
    }
    // The selection follows the moved request, so repeated clicks keep carrying the same patient.
    // From row 3, two clicks on the up button give troca(3, 2) and then troca(2, 1).
    sgOrdem->selectRow(b);
}

void TfrmCentralOrdem::spbtnSobeClick()
{
    const int l = sgOrdem->currentRow();
    // Row 0 is already at the top, and -1 means no current row; both are left alone.
    if (l > 0) troca(l, l - 1);
}

void TfrmCentralOrdem::spbtnDesceClick()
{
    const int l = sgOrdem->currentRow();
    // The last row that can go down is rowCount - 2: with 4 rows, row 2 may change with row 3, and
    // row 3 stays where it is.
    if (l >= 0 && l < sgOrdem->rowCount() - 1) troca(l, l + 1);
}

// The whole queue is renumbered in one transaction.
void TfrmCentralOrdem::btnGravarClick()
{
    // An empty grid has nothing to number, so it returns without a message and without opening a
    // transaction.
    if (sgOrdem->rowCount() == 0 || !sgOrdem->item(0, 0)) return;
    try {
        auto tr = conexao().startTransaction();
        // The position in the grid becomes the new ORDEM, counted from 1 because the load leaves
        // out 0. Rows that came with ORDEM 4, 7 and 9 are saved as 1, 2 and 3, in whatever order
        // they now stand.
        for (int i = 0; i < sgOrdem->rowCount(); ++i)
            tr->execute(S("update CENTRALAGENDA set ORDEM = ? where COD = ?"), {i + 1, sgOrdem->item(i, 0)->text().toLongLong()});
        tr->commit();
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(ErroBanco::Mensagem(e, windowTitle()));
        return;
    }
    // Reached only after the commit; a DbError has already returned above with its own message.
    TFuncaoGeral::Mensagem(S("Gravação Efetuada"));
}

// -------------------------------------------------------------- substitution

TfrmCentralSubstituicao::TfrmCentralSubstituicao(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCentralSubstituicao"));
    setWindowTitle(S("Substituição de Consulta"));
    // Builds a field in one of two kinds. A read-only one shows the result of a lookup and takes
    // no focus; the other is for typing a code and gets the event filter that serves F2 and the
    // lookup on leaving. A largura of 0 means no width limit.
    auto edit = [this](QWidget* pai, const char* nome, int largura, bool leitura) {
        auto* e = componente<QLineEdit>(pai, nome);
        if (largura) e->setMaximumWidth(largura);
        if (leitura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        } else {
            Central::SoDigitos(e);
            e->installEventFilter(this);
        }
        return e;
    };
    auto pesquisa = [this](QWidget* pai, const char* nome) {
        auto* b = botao<QToolButton>(pai, nome, S("..."));
        // Without focus, a click on the search button does not take the focus away from the code
        // field beside it.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    auto* grpCons = new QGroupBox(S("Dados da Consulta"), this);
    edtCodConsulta = edit(grpCons, "edtCodConsulta", 90, false);
    spbtnPesqCons = pesquisa(grpCons, "spbtnPesqCons");
    spbtnPesqCons->setToolTip(S("para chamar o formulário de pesquisa"));
    btnConsulta = botao<QPushButton>(grpCons, "btnConsulta", S("Consulta"));
    btnConsulta->setAccessibleName(S("Buscar consulta"));
    edtPaciente = edit(grpCons, "edtPaciente", 0, true);
    edtData = edit(grpCons, "edtData", 110, true);
    edtHora = edit(grpCons, "edtHora", 70, true);
    edtTipo = edit(grpCons, "edtTipo", 0, true);
    chkExame = componente<QCheckBox>(grpCons, "chkExame");
    chkExame->setText(S("Exame"));
    chkConsulta = componente<QCheckBox>(grpCons, "chkConsulta");
    chkConsulta->setText(S("Consulta"));
    // They show the kind of the appointment found and are set by btnConsultaClick; the user cannot
    // change them.
    for (QCheckBox* c : {chkExame, chkConsulta}) c->setEnabled(false);
    mmJustif = componente<QPlainTextEdit>(grpCons, "mmJustif");
    // Lets Tab move on to the next field instead of being typed into the justification.
    mmJustif->setTabChangesFocus(true);
    mmJustif->setMaximumHeight(70);
    auto* grpPac = new QGroupBox(S("Transferência para:"), this);
    edtCodPac = edit(grpPac, "edtCodPac", 90, false);
    spbtnPesqPac = pesquisa(grpPac, "spbtnPesqPac");
    edtNomePac = edit(grpPac, "edtNomePac", 0, true);
    auto* grpServ = new QGroupBox(S("Servidor responsável:"), this);
    EditServidor = edit(grpServ, "EditServidor", 90, false);
    spbtnPesqServ = pesquisa(grpServ, "spbtnPesqServ");
    edtNomeServidor = edit(grpServ, "edtNomeServidor", 0, true);
    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", S("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    // Lays out one captioned row: the caption in column 0, the widgets side by side in column 1.
    // ws must not be empty, because its first widget is the one the caption is made for.
    auto linha = [](QGridLayout* g, int l, QWidget* pai, const QString& texto, std::initializer_list<QWidget*> ws) {
        Central::NomeiaBotoes(texto, ws);
        g->addWidget(rotulo(texto, *ws.begin(), pai), l, 0);
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws) h->addWidget(w);
        g->addLayout(h, l, 1);
    };
    auto* gc = new QGridLayout(grpCons);
    linha(gc, 0, grpCons, S("Consulta:"), {edtCodConsulta, spbtnPesqCons, btnConsulta});
    linha(gc, 1, grpCons, S("Paciente:"), {edtPaciente});
    linha(gc, 2, grpCons, S("Data:"), {edtData, rotulo(S("Hora:"), edtHora, grpCons), edtHora});
    linha(gc, 3, grpCons, S("Tipo:"), {edtTipo, chkExame, chkConsulta});
    gc->addWidget(mmJustif, 4, 0, 1, 2);
    auto* gp = new QGridLayout(grpPac);
    linha(gp, 0, grpPac, S("Paciente:"), {edtCodPac, spbtnPesqPac, edtNomePac});
    auto* gs = new QGridLayout(grpServ);
    linha(gs, 0, grpServ, S("Servidor:"), {EditServidor, spbtnPesqServ, edtNomeServidor});
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(grpCons);
    principal->addWidget(grpPac);
    principal->addWidget(grpServ);
    principal->addLayout(linhaDeBotoes({btnGravar, btnImprimir, btnFechar}));
    // The read-only fields and the "..." buttons have no place in this chain, as they take no
    // focus.
    Central::OrdemTab({edtCodConsulta, btnConsulta, mmJustif, edtCodPac, EditServidor, btnGravar, btnImprimir});

    connect(edtCodConsulta, &QLineEdit::textChanged, this, &TfrmCentralSubstituicao::edtCodConsultaChange);
    connect(btnConsulta, &QPushButton::clicked, this, &TfrmCentralSubstituicao::btnConsultaClick);
    connect(spbtnPesqCons, &QToolButton::clicked, this, &TfrmCentralSubstituicao::spbtnPesqConsClick);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmCentralSubstituicao::spbtnPesqPacClick);
    connect(spbtnPesqServ, &QToolButton::clicked, this, &TfrmCentralSubstituicao::spbtnPesqServClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCentralSubstituicao::btnGravarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmCentralSubstituicao::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// Sees the events of the three code fields, the ones that had the filter installed. F2 clicks the
// search button next to the field, and leaving the patient or employee field looks up the name.
bool TfrmCentralSubstituicao::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        if (watched == edtCodConsulta) spbtnPesqCons->click();
        else if (watched == edtCodPac) spbtnPesqPac->click();
        else if (watched == EditServidor) spbtnPesqServ->click();
        else return TfrmCustomBase::eventFilter(watched, event);
        // F2 is used up here, so the field does not receive it as well.
        return true;
    }
    // A loss of focus counts only when SaidaReal accepts it. The event still goes on to the base
    // class, because the field needs it to finish its own focus handling. The appointment code has
    // no lookup on leaving: that is the work of btnConsulta.
    if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == edtCodPac) edtCodPacExit();
        else if (watched == EditServidor) EditServidorExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmCentralSubstituicao::edtCodConsultaChange()
{
    // A changed code no longer matches the data shown. An empty edtPaciente also makes
    // btnGravarClick and btnImprimirClick refuse, so a newly typed code has to be looked up before
    // it can be saved or printed.
    for (QLineEdit* e : {edtPaciente, edtData, edtHora, edtTipo}) e->clear();
}

// Loads the appointment to be given up and, if it was already substituted, the receiving patient
// and the justification too.
void TfrmCentralSubstituicao::btnConsultaClick()
{
    const QString codigo = edtCodConsulta->text().trimmed();
    if (codigo.isEmpty()) return;
    // STATUS 3 is accepted beside 2 so that a finished substitution can be opened again, to
    // correct its justification or print its document. c.TIPO is the code of the type, while
    // t.TIPO tells an exam from a consultation.
    const auto r = conexao().select(
        S("select p.NOME_PACIENTES, c.DATACONSULTA, c.HORACONSULTA, c.TIPO, t.NOME, t.TIPO from CENTRALAGENDA c "
          "left join PACIENTES p on p.CODI_PACIENTES = c.PAC left join CENTRALTIPO t on t.COD = c.TIPO "
          "where c.COD = ? and c.STATUS in (2, 3)"),
        {codigo.toLongLong()});
    if (r.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Código não encontrado nas consultas marcadas"));
        return;
    }
    const QVariantList& l = r[0];
    edtPaciente->setText(l[0].toString());
    edtData->setText(l[1].toDate().toString(S("dd/MM/yyyy")));
    edtHora->setText(l[2].toTime().toString(S("hh:mm")));
    // Kept for the rest of the work: the search for a patient, the check of the patient code and
    // the choice of the receiving request all filter by this type.
    Tipo = l[3];
    edtTipo->setText(l[4].toString());
    // The value 1 marks an exam; everything else, a null included (toInt gives 0), is shown as a
    // consultation. Exactly one of the two boxes ends up checked.
    chkExame->setChecked(l[5].toInt() == 1);
    chkConsulta->setChecked(l[5].toInt() != 1);
    // Forgets the receiver of the appointment looked up before. It stays empty unless a
    // substitution is found for this one, and btnGravarClick relies on that to tell a new exchange
    // from an existing one.
    PacienteSubst = QVariant();
    // CODDESIST is the request given up and CODINCLUSAO the one that received the marking; the
    // patient comes from the latter.
    const auto s = conexao().select(
        S("select first 1 s.JUSTIF, c.PAC, p.NOME_PACIENTES from CENTRALSUBST s left join CENTRALAGENDA c on c.COD = s.CODINCLUSAO "
          "left join PACIENTES p on p.CODI_PACIENTES = c.PAC where s.CODDESIST = ?"),
        {codigo.toLongLong()});
    if (!s.isEmpty()) {
        mmJustif->setPlainText(s[0][0].toString());
        PacienteSubst = s[0][1];
        edtCodPac->setText(s[0][1].toString());
        edtNomePac->setText(s[0][2].toString());
    }
}

void TfrmCentralSubstituicao::spbtnPesqConsClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p->AdicionaColuna(S("DtConsulta"), S("Dt.Consulta"), S("C"), 80);
    p->AdicionaColuna(S("Nome"), S("Nome do Paciente"), S("E"), 250);
    p->AdicionaColuna(S("Tipo"), S("Tipo Consulta"), S("E"), 150);
    // Lists the marked appointments (STATUS 2). One already substituted is not offered here, but
    // its code can be typed and looked up.
    const QString c = p->Pesquisa(S("Consultas"), S("Cod"), S("Nome"),
                                  S("select c.Cod, c.DataConsulta as DtConsulta, p.Nome_Pacientes as Nome, t.Nome as Tipo "
                                    "from CENTRALAGENDA c inner join PACIENTES p on p.CODI_PACIENTES = c.PAC "
                                    "inner join CENTRALTIPO t on t.COD = c.TIPO where c.STATUS = 2 order by c.DATACONSULTA desc"),
                                  false);
    if (c.isEmpty()) return;
    // The order matters: setText triggers edtCodConsultaChange, which clears the fields, and the
    // lookup then fills them. The other way round the data just loaded would be wiped.
    edtCodConsulta->setText(c);
    btnConsultaClick();
    FocaControle(edtCodPac);
}

void TfrmCentralSubstituicao::edtCodPacExit()
{
    // Cleared first, so that each early return and each failed search leaves the name empty. A
    // filled name thus means the patient was accepted.
    edtNomePac->clear();
    const QString pac = edtCodPac->text().trimmed();
    if (pac.isEmpty() || vazio(Tipo)) return;
    // The patient must have a waiting request of the same type as the appointment. A registered
    // patient without one gets an empty name, the same as an unknown code.
    edtNomePac->setText(conexao()
                            .selectValue(S("select first 1 p.NOME_PACIENTES from PACIENTES p inner join CENTRALAGENDA c on "
                                           "c.PAC = p.CODI_PACIENTES where p.CODI_PACIENTES = ? and c.TIPO = ? and c.STATUS = 1"),
                                         {pac.toLongLong(), Tipo})
                            .toString());
}

void TfrmCentralSubstituicao::spbtnPesqPacClick()
{
    // Without the type there is no queue to list, so the appointment has to be looked up first.
    if (vazio(Tipo)) {
        TFuncaoGeral::Mensagem(S("Escolha primeiro a consulta"));
        return;
    }
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p->AdicionaColuna(S("Nome"), S("Nome do Paciente"), S("E"), 300);
    // The type is written into the SQL text itself, as a number made by toLongLong: for type 7 the
    // statement ends in "c.TIPO = 7 order by c.ORDEM". The patients appear in queue order.
    const QString c = p->Pesquisa(S("Paciente"), S("Cod"), S("Nome"),
                                  S("select p.Codi_Pacientes as Cod, p.Nome_Pacientes as Nome from CENTRALAGENDA c inner join "
                                    "PACIENTES p on p.CODI_PACIENTES = c.PAC where c.STATUS = 1 and c.TIPO = ")
                                      + QString::number(Tipo.toLongLong()) + S(" order by c.ORDEM"),
                                  false);
    if (c.isEmpty()) return;
    // Setting the text by code does not cause a loss of focus, so the lookup that follows one is
    // called by hand.
    edtCodPac->setText(c);
    edtCodPacExit();
}

void TfrmCentralSubstituicao::EditServidorExit()
{
    // The name doubles as the check of the code: btnGravarClick refuses to save while it is empty.
    edtNomeServidor->setText(Central::NomeProfissional(EditServidor->text()));
}

void TfrmCentralSubstituicao::spbtnPesqServClick()
{
    if (vazio(Tipo)) {
        TFuncaoGeral::Mensagem(S("Escolha primeiro a consulta"));
        return;
    }
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p->AdicionaColuna(S("Nome"), S("Nome do Servidor"), S("E"), 300);
    const QString c =
        p->Pesquisa(S("Servidor"), S("Cod"), S("Nome"), S("Select cod, nome from funcionarios order by nome"), false);
    if (c.isEmpty()) return;
    EditServidor->setText(c);
    EditServidorExit();
}

// The employee and the receiving request are checked first; the three
// writes go together and only while the receiving request still waits and
// the given-up one is still marked.
void TfrmCentralSubstituicao::btnGravarClick()
{
    // The receiving patient of a substitution already made no longer waits.
    const bool mesmoRecebedor = !vazio(PacienteSubst) && PacienteSubst.toString() == edtCodPac->text().trimmed();
    // For that patient the lookup would find no request with STATUS 1 and blank the name, and the
    // test below would then refuse. Skipping it lets the justification be saved again. For any
    // other patient the lookup is repeated, so the name belongs to the code as it stands now.
    if (!mesmoRecebedor) edtCodPacExit();
    if (edtPaciente->text().isEmpty() || edtNomePac->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Primeiro selecione a consulta e o paciente"));
        return;
    }
    const qint64 desist = edtCodConsulta->text().trimmed().toLongLong();
    const qint64 pac = edtCodPac->text().trimmed().toLongLong();
    try {
        DbConnection& con = conexao();
        // An appointment can be given up once. If the exchange exists, no marking is moved again;
        // the message appears, and the justification is updated only when the receiver on the
        // screen is the recorded one.
        if (con.selectValue(S("select first 1 1 from CENTRALSUBST where CODDESIST = ?"), {desist}).isValid()) {
            TFuncaoGeral::Mensagem(S("Substituição já efetuada"));
            if (!vazio(PacienteSubst) && PacienteSubst.toLongLong() == pac)
                con.execute(S("update CENTRALSUBST set JUSTIF = ? where CODDESIST = ?"), {mmJustif->toPlainText(), desist});
            return;
        }
        // A patient may have several waiting requests of this type; the one nearest the front of
        // the queue receives the marking. With ORDEM 5 and 2, the request with 2 is taken.
        const QVariant inclusao = con.selectValue(
            S("select first 1 COD from CENTRALAGENDA where TIPO = ? and STATUS = 1 and PAC = ? order by ORDEM, COD"), {Tipo, pac});
        if (vazio(inclusao)) {
            TFuncaoGeral::Mensagem(S("Primeiro selecione a consulta e o paciente"));
            return;
        }
        // The name is looked up again from the code in the field, so the test does not depend on
        // an earlier lookup. This happens before the transaction opens, and a refusal needs no
        // rollback.
        EditServidorExit();
        if (EditServidor->text().trimmed().isEmpty() || edtNomeServidor->text().isEmpty()) {
            TFuncaoGeral::Mensagem(S("Servidor responsável não encontrado"), EditServidor);
            return;
        }
        auto tr = con.startTransaction();
        // Copies the marking from the given-up request to the receiving one, which becomes marked.
        // DATAMARCACAO keeps its own value when the source has none. The condition STATUS = 1
        // tests again, at the moment of writing, what was read above: if another station changed
        // the request meanwhile, no row matches and the count is 0.
        const int recebeu = tr->execute(
            S("update CENTRALAGENDA set "
              "DATACONSULTA = (select d.DATACONSULTA from CENTRALAGENDA d where d.COD = ?), "
              "HORACONSULTA = (select d.HORACONSULTA from CENTRALAGENDA d where d.COD = ?), "
              "NUMAGEND = (select d.NUMAGEND from CENTRALAGENDA d where d.COD = ?), "
              "MEDICOAT = (select d.MEDICOAT from CENTRALAGENDA d where d.COD = ?), "
              "SALA = (select d.SALA from CENTRALAGENDA d where d.COD = ?), "
              "SEQUENCIA = (select d.SEQUENCIA from CENTRALAGENDA d where d.COD = ?), "
              "LOCAL = (select d.LOCAL from CENTRALAGENDA d where d.COD = ?), "
              "DATAMARCACAO = coalesce((select d.DATAMARCACAO from CENTRALAGENDA d where d.COD = ?), DATAMARCACAO), "
              "STATUS = 2 where COD = ? and STATUS = 1"),
            {desist, desist, desist, desist, desist, desist, desist, desist, inclusao});
        // Tried only if the first update hit its row. The change to 3 likewise requires that the
        // appointment is still marked.
        const int desistiu = recebeu == 1
            ? tr->execute(S("update CENTRALAGENDA set STATUS = 3 where COD = ? and STATUS = 2"), {desist})
            : 0;
        // Both counts must be 1. With recebeu 1 and desistiu 0, the appointment was altered in
        // between, and the rollback takes back the marking already copied; otherwise two requests
        // could hold the same place.
        if (recebeu != 1 || desistiu != 1) {
            tr->rollback();
            TFuncaoGeral::Mensagem(S("A consulta ou a solicitação foi alterada em outra estação. Nada foi gravado."));
            return;
        }
        // Comes after both updates succeeded. This row is what later lookups and the printing use
        // to link the two requests.
        tr->execute(S("insert into CENTRALSUBST (COD, CODDESIST, CODINCLUSAO, JUSTIF, FUNCRESP) "
                      "values (gen_id(GEN_CENTRALSUBST, 1), ?, ?, ?, ?)"),
                    {desist, inclusao, mmJustif->toPlainText(), EditServidor->text().trimmed().toLongLong()});
        tr->commit();
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(ErroBanco::Mensagem(e, windowTitle()));
        return;
    }
    // Remembers the receiver, so another click on Gravar is treated as a correction of the
    // justification: the name is kept and the existing record is updated.
    PacienteSubst = pac;
    TFuncaoGeral::Mensagem(S("Substituição Efetuada"));
}

// Joins what there is: "111" and "222" give "111 / 222", one alone stands without the slash, and
// two blanks give an empty text.
QString TfrmCentralSubstituicao::JuntaDocumentos(const QString& CPF, const QString& RG)
{
    const QString cpf = CPF.trimmed(), rg = RG.trimmed();
    if (!cpf.isEmpty() && !rg.isEmpty()) return cpf + S(" / ") + rg;
    return cpf.isEmpty() ? rg : cpf;
}

// The document that goes with the receiving patient, as CONFIG.SUBSTIT
// chooses: "1" the letter, "2" the two-copy document, anything else none.
void TfrmCentralSubstituicao::btnImprimirClick()
{
    // 1.
    if (edtPaciente->text().isEmpty() || edtNomePac->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Dados não selecionados"));
        return;
    }
    const qint64 desist = edtCodConsulta->text().trimmed().toLongLong();
    try {
        DbConnection& con = conexao();
        // 2.
        if (!con.selectValue(S("select first 1 1 from CENTRALAGENDA where COD = ? and STATUS = 3"), {desist}).isValid()) {
            // STATUS 3 is set by a successful save, so an appointment that is still marked gets
            // this message in place of a document.
            TFuncaoGeral::Mensagem(S("Primeiro grave o registro"));
            return;
        }
        // 3.
        const QString unidade =
            con.selectValue(S("select NFAN from UPS where COD = ?"), {dmConexao->CodigoUnidade.toLongLong()}).toString();
        // Read at each print, so a change in CONFIG takes effect without reopening the window.
        const QString substit = con.selectValue(S("select first 1 SUBSTIT from CONFIG")).toString().trimmed();
        if (substit == S("1")) {
            // 4.
            TqrCentralSubstituicao rel;
            rel.qrlMunicipio->Text = dmConexao->PrefeituraNome;
            const auto r = con.select(S("select c.HORACONSULTA, c.NUMAGEND, t.NOME, l.NOME, c.SALA from CENTRALAGENDA c "
                                        "inner join CENTRALTIPO t on t.COD = c.TIPO inner join CENTRALLOCAL l on l.COD = c.LOCAL "
                                        "where c.COD = ?"),
                                      {desist});
            // The inner joins give no row when, for example, the request has no local. Five
            // blanks, one for each selected column, keep the indexes 0 to 4 valid, and the letter
            // comes out with those places empty.
            const QVariantList l = r.isEmpty() ? QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant()} : r[0];
            const QString local = l[3].toString();
            rel.qrmTexto->Text = S("Segue em anexo a substituição da consulta de ") + edtPaciente->text() + S(", marcada para o dia ")
                + edtData->text() + S(", que será substituída pela consulta de ") + edtNomePac->text()
                + S(", sendo encaminhada para o ") + local + S(".");
            // The value is added to the caption the label already carries, unlike the text above,
            // which is replaced whole.
            rel.qrlHorario->Text += S(" ") + l[0].toTime().toString(S("hh:mm"));
            rel.qrlNumero->Text += S(" ") + l[1].toString();
            rel.qrlServico->Text += S(" ") + l[2].toString();
            rel.qrlLocal->Text += S(" ") + local;
            rel.qrlSala->Text += S(" ") + l[4].toString();
            TFuncaoConfig::VisualizaRelatorio(rel);
        } else if (substit == S("2")) {
            // 5.
            const auto rec = con.select(S("select p.NASC_PACIENTES, p.NMAE_PACIENTES, p.CPF, p.RGID_PACIENTES, p.SEXO_PACIENTES "
                                          "from CENTRALSUBST s inner join CENTRALAGENDA c on c.COD = s.CODINCLUSAO "
                                          "inner join PACIENTES p on p.CODI_PACIENTES = c.PAC where s.CODDESIST = ?"),
                                        {desist});
            // The given-up request with its patient, the marking, the justification and the
            // employee. These too are read by position, so a column added in the middle would
            // shift the indexes used in the loop.
            const auto d = con.select(
                S("select c.HORACONSULTA, c.NUMAGEND, t.NOME, s.JUSTIF, p.NOME_PACIENTES, p.NASC_PACIENTES, p.NMAE_PACIENTES, "
                  "p.CPF, p.RGID_PACIENTES, p.SEXO_PACIENTES, l.NOME, s.FUNCRESP, f.NOME, f.MATRICULA, t.TIPO, c.SALA, "
                  "c.SEQUENCIA from CENTRALAGENDA c inner join PACIENTES p on p.CODI_PACIENTES = c.PAC "
                  "inner join CENTRALTIPO t on t.COD = c.TIPO inner join CENTRALLOCAL l on l.COD = c.LOCAL "
                  "inner join CENTRALSUBST s on s.CODDESIST = c.COD inner join FUNCIONARIOS f on f.COD = s.FUNCRESP "
                  "where c.COD = ?"),
                {desist});
            // A missing local, type, patient or employee leaves the inner joins without a row, and
            // the click ends with no document.
            if (d.isEmpty()) return;
            // Stands in for the receiving patient when rec has no row; its five entries match the
            // columns of that query. Within this branch the name hides the function vazio().
            const QVariantList vazio{QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
            const QVariantList& p = rec.isEmpty() ? vazio : rec[0];
            const QVariantList& l = d[0];
            TqrCentralSubstPac rel;
            // Each label exists twice, once per copy, and both copies get the same content. Names,
            // type and date come from the window, the remaining details from the two queries.
            for (int c = 0; c < 2; ++c) {
                rel.qrlPrefeitura[c]->Text = dmConexao->PrefeituraNome;
                rel.qrlNomePac[c]->Text = edtNomePac->text();
                rel.qrlDocPac[c]->Text = JuntaDocumentos(p[2].toString(), p[3].toString());
                rel.qrlMaePac[c]->Text = p[1].toString();
                rel.qrlNascPac[c]->Text = p[0].toDate().toString(S("dd/MM/yyyy"));
                rel.qrlSexoPac[c]->Text = CentralCartas::LinhaSexo(p[4].toString());
                rel.qrlNomeDes[c]->Text = edtPaciente->text();
                rel.qrlDocDes[c]->Text = JuntaDocumentos(l[7].toString(), l[8].toString());
                rel.qrlMaeDes[c]->Text = l[6].toString();
                rel.qrlNascDes[c]->Text = l[5].toDate().toString(S("dd/MM/yyyy"));
                rel.qrlSexoDes[c]->Text = CentralCartas::LinhaSexo(l[9].toString());
                rel.qrlTipo[c]->Text = CentralCartas::LinhaTipo(l[14].toInt());
                rel.qrlEspec[c]->Text = edtTipo->text();
                rel.qrlData[c]->Text = edtData->text();
                rel.qrlHora[c]->Text = l[0].toTime().toString(S("hh:mm"));
                rel.qrlNumAgend[c]->Text = l[1].toString();
                rel.qrlLocal[c]->Text = l[10].toString();
                rel.qrlSequencia[c]->Text = l[16].toString();
                rel.qrmJustif[c]->Text = l[3].toString();
                rel.qrlUnidade[c]->Text = unidade;
                rel.qrlResponsavel[c]->Text = l[12].toString();
                rel.qrlMatricula[c]->Text = l[13].toString();
            }
            TFuncaoConfig::VisualizaRelatorio(rel);
        }
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(ErroBanco::Mensagem(e, windowTitle()));
    }
}
