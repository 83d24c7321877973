/*
 * Keeps the waiting list of the referral centre in memory, lets the user add, take back and remove
 * entries, and writes the changes only on saving. m_entradas holds the entries, each with a
 * Status: Ins for new, Alt for changed, Ret for taken back into the panel, N for stored as shown.
 * m_visiveis maps grid rows to positions in that list, and m_excluidos keeps the codes to delete.
 * A double click moves an entry to the panel, btnMaisClick puts it back, and SalvaPendencias
 * applies what is pending in one transaction. Filters read the list again through Reabre, which
 * offers to save first.
 */
#include "UCentralEspera.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCentral.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UErroBanco.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"

#include <QCheckBox>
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

REGISTRA_CLASSE(TfrmCentralEspera);

namespace {
// QStringLiteral takes only a literal, so S cannot be given a variable. The flags stored as the
// letter S are therefore written S("S") in this code.
#define S QStringLiteral
DbConnection& conexao() { return dmConexao->SQLConexao; }
QString marca(bool ligado) { return ligado ? S("S") : S("N"); }
bool pergunta(const QString& texto)
{
    return Dialogs::message(TMsgIcon::Question, S("Morvexa"), texto, mbYes | mbNo) == mbYes;
}
QVariant codigoOuNulo(const QLineEdit* e)
{
    // A blank edit gives an invalid QVariant, which callers test with isValid() and which is
    // written as a missing code. An edit holding " 12 " gives the number 12.
    const QString t = e->text().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t.toLongLong());
}
// Codes that are null or absent become an empty string, so the grid and the edits show a blank for
// them.
QString texto(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }

// Column numbers of the grid, in the order of the header labels set in the constructor. cTotal
// comes last, so its value, 9, is the column count; a new column goes before it and needs its
// label at the same position.
enum Coluna { cUrgencia, cData, cPaciente, cNomePac, cTipo, cEspec, cSolic, cConv, cAgend, cTotal };
} // namespace

TfrmCentralEspera::TfrmCentralEspera(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCentralEspera"));
    setWindowTitle(S("Lista de Espera da Central de Marcação"));

    grdEspera = componente<QTableWidget>(this, "grdEspera");
    grdEspera->setAccessibleName(windowTitle());
    grdEspera->setColumnCount(cTotal);
    grdEspera->setHorizontalHeaderLabels({S("Urgência"), S("Data"), S("Paciente"), S("Nome do Paciente"), S("Cód."),
                                          S("Especialidade"), S("Solicitante"), S("Convênio"), S("Agend.")});
    grdEspera->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEspera->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time: indiceAtual, and with it deletion and the double click, works on the
    // current row alone.
    grdEspera->setSelectionMode(QAbstractItemView::SingleSelection);
    grdEspera->verticalHeader()->hide();

    auto* grpEntrada = new QWidget(this);
    edtCodMed = Central::EditCodigo(grpEntrada, "edtCodMed", this, 80);
    spbtnPesqMed = Central::BotaoRapido(grpEntrada, "spbtnPesqMed");
    edtNomeMed = Central::EditNome(grpEntrada, "edtNomeMed");
    edtCodPac = Central::EditCodigo(grpEntrada, "edtCodPac", this, 80);
    spbtnPesqPac = Central::BotaoRapido(grpEntrada, "spbtnPesqPac");
    edtNomePac = Central::EditNome(grpEntrada, "edtNomePac");
    edtCodConv = Central::EditCodigo(grpEntrada, "edtCodConv", this, 80);
    spbtnPesqConv = Central::BotaoRapido(grpEntrada, "spbtnPesqConv");
    edtNomeConv = Central::EditNome(grpEntrada, "edtNomeConv");
    edtCodTipo = Central::EditCodigo(grpEntrada, "edtCodTipo", this, 80);
    spbtnPesqTipo = Central::BotaoRapido(grpEntrada, "spbtnPesqTipo");
    edtNomeTipo = Central::EditNome(grpEntrada, "edtNomeTipo");
    edtDtMarcacao = new TDateEdit(grpEntrada);
    edtDtMarcacao->setObjectName(S("edtDtMarcacao"));
    edtDtMarcacao->setAccessibleName(S("Solicitação"));
    edtDtMarcacao->setMaximumWidth(110);
    // The filter is installed by hand on this edit because edtDtMarcacaoExit is called only from
    // eventFilter. Without it the date would not be checked on leaving the field.
    edtDtMarcacao->installEventFilter(this);
    edtCodLocal = Central::EditCodigo(grpEntrada, "edtCodLocal", this, 80);
    spbtnPesqLocal = Central::BotaoRapido(grpEntrada, "spbtnPesqLocal");
    edtNomeLocal = Central::EditNome(grpEntrada, "edtNomeLocal");
    chkUrgencia = componente<QCheckBox>(grpEntrada, "chkUrgencia");
    chkUrgencia->setText(S("Urgência"));
    chkAgendado = componente<QCheckBox>(grpEntrada, "chkAgendado");
    chkAgendado->setText(S("Já Agendado"));
    mmObs = componente<QPlainTextEdit>(grpEntrada, "mmObs");
    // Tab moves on to the next control instead of putting a tab character in the note, which keeps
    // the tab order below working.
    mmObs->setTabChangesFocus(true);
    mmObs->setMaximumHeight(60);
    btnMais = botao<QPushButton>(grpEntrada, "btnMais", S("Item &+"));
    btnMenos = botao<QPushButton>(grpEntrada, "btnMenos", S("Item &-"));

    auto* grpComp = new QGroupBox(S("  Dados Complementares  "), this);
    edtCompMed = Central::EditNome(grpComp, "edtCompMed");
    edtCompNomeMed = Central::EditNome(grpComp, "edtCompNomeMed");
    edtCompConv = Central::EditNome(grpComp, "edtCompConv");
    edtCompNomeConv = Central::EditNome(grpComp, "edtCompNomeConv");
    edtCompLocal = Central::EditNome(grpComp, "edtCompLocal");
    edtCompNomeLocal = Central::EditNome(grpComp, "edtCompNomeLocal");
    for (QLineEdit* e : {edtCompMed, edtCompConv, edtCompLocal}) e->setMaximumWidth(80);

    auto* grpPesq = new QGroupBox(S("  Pesquisa e Gravação  "), this);
    lblQuant = componente<QLabel>(grpPesq, "lblQuant");
    edtAchaCodPac = Central::EditCodigo(grpPesq, "edtAchaCodPac", this, 80);
    spbtnAchaPac = Central::BotaoRapido(grpPesq, "spbtnAchaPac");
    edtAchaNomePac = Central::EditNome(grpPesq, "edtAchaNomePac");
    spbtnLimpaPac = Central::BotaoRapido(grpPesq, "spbtnLimpaPac", S("X"));
    spbtnLimpaPac->setToolTip(S("Limpa filtro por Paciente"));
    edtAchaCodEspec = Central::EditCodigo(grpPesq, "edtAchaCodEspec", this, 80);
    spbtnAchaEspec = Central::BotaoRapido(grpPesq, "spbtnAchaEspec");
    edtAchaNomeEspec = Central::EditNome(grpPesq, "edtAchaNomeEspec");
    spbtnLimpaEspec = Central::BotaoRapido(grpPesq, "spbtnLimpaEspec", S("X"));
    spbtnLimpaEspec->setToolTip(S("Limpa filtro por Especialidade"));
    chkDesmarcado = componente<QCheckBox>(grpPesq, "chkDesmarcado");
    chkDesmarcado->setText(S("Não Agendados"));
    chkDesmarcado->setToolTip(S("Mostrar todos ou apenas os não Agendados"));
    // The list opens with unscheduled entries only, since abreLista reads this box when the form
    // is shown.
    chkDesmarcado->setChecked(true);
    btnGravar = botao<QPushButton>(grpPesq, "btnGravar", S("Gravar (F4)"));
    btnAtualiza = botao<QPushButton>(grpPesq, "btnAtualiza", S("Atualizar"));
    btnFechar = botao<QPushButton>(grpPesq, "btnFechar", S("Fechar"));
    mmObsLinha = componente<QPlainTextEdit>(this, "mmObsLinha");
    mmObsLinha->setAccessibleName(QStringLiteral("Observação da linha"));
    mmObsLinha->setReadOnly(true);
    // The note of the current row is for reading only and is kept out of the focus chain, so
    // clicking it does not take the focus from a field and trigger its exit check.
    mmObsLinha->setFocusPolicy(Qt::NoFocus);
    mmObsLinha->setMaximumHeight(60);
    mmObsLinha->setAccessibleName(S("Observação do paciente selecionado"));

    // Puts one labelled line in a grid: the label in column c, the widgets side by side in column
    // c + 1. With c = 2 a line takes columns 2 and 3, to the right of a line with c = 0. The label
    // is made for the first widget, so the list must not be empty.
    auto linha = [](QGridLayout* g, int l, int c, QWidget* pai, const QString& t, std::initializer_list<QWidget*> ws) {
        Central::NomeiaBotoes(t, ws);
        g->addWidget(rotulo(t, *ws.begin(), pai), l, c);
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws) h->addWidget(w);
        g->addLayout(h, l, c + 1);
    };
    auto* ge = new QGridLayout(grpEntrada);
    linha(ge, 0, 0, grpEntrada, S("Solicitante.:"), {edtCodMed, spbtnPesqMed, edtNomeMed});
    linha(ge, 1, 0, grpEntrada, S("Paciente.:"), {edtCodPac, spbtnPesqPac, edtNomePac});
    linha(ge, 2, 0, grpEntrada, S("Convênio.:"), {edtCodConv, spbtnPesqConv, edtNomeConv});
    linha(ge, 3, 0, grpEntrada, S("Especialidade.:"), {edtCodTipo, spbtnPesqTipo, edtNomeTipo});
    linha(ge, 0, 2, grpEntrada, S("Solicitação:"), {edtDtMarcacao, chkUrgencia, chkAgendado});
    linha(ge, 1, 2, grpEntrada, S("Local.:"), {edtCodLocal, spbtnPesqLocal, edtNomeLocal});
    ge->addWidget(rotulo(S("Obser.:"), mmObs, grpEntrada), 2, 2);
    // The note spans rows 2 and 3, beside the agreement and the speciality.
    ge->addWidget(mmObs, 2, 3, 2, 1);
    auto* bs = new QVBoxLayout;
    bs->addWidget(btnMais);
    bs->addWidget(btnMenos);
    ge->addLayout(bs, 0, 4, 4, 1);
    auto* gc = new QGridLayout(grpComp);
    linha(gc, 0, 0, grpComp, S("Solicitante:"), {edtCompMed, edtCompNomeMed});
    linha(gc, 1, 0, grpComp, S("Convênio:"), {edtCompConv, edtCompNomeConv});
    linha(gc, 2, 0, grpComp, S("Local:"), {edtCompLocal, edtCompNomeLocal});
    auto* gp = new QGridLayout(grpPesq);
    linha(gp, 0, 0, grpPesq, S("Quant.:"), {lblQuant});
    linha(gp, 1, 0, grpPesq, S("Paciente.:"), {edtAchaCodPac, spbtnAchaPac, edtAchaNomePac, spbtnLimpaPac});
    linha(gp, 2, 0, grpPesq, S("Especialid.:"), {edtAchaCodEspec, spbtnAchaEspec, edtAchaNomeEspec, spbtnLimpaEspec});
    gp->addWidget(chkDesmarcado, 3, 1);
    gp->addLayout(linhaDeBotoes({btnGravar, btnAtualiza, btnFechar}), 4, 0, 1, 2);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(grpComp, 1);
    baixo->addWidget(grpPesq, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(grdEspera, 1);
    principal->addWidget(grpEntrada);
    principal->addLayout(baixo);
    principal->addWidget(mmObsLinha);
    // The order differs from the layout on purpose of the lookups: the agreement comes before the
    // speciality, because edtCodTipoExit checks the type against the agreement already typed. The
    // search buttons move the focus along this same order.
    Central::OrdemTab({edtCodMed, edtCodPac, edtCodLocal, edtCodConv, edtCodTipo, edtDtMarcacao, chkUrgencia, chkAgendado, mmObs,
                       btnMais, btnMenos, edtAchaCodPac, edtAchaCodEspec, chkDesmarcado, btnGravar, btnAtualiza, btnFechar,
                       grdEspera});

    connect(spbtnPesqMed, &QToolButton::clicked, this, &TfrmCentralEspera::spbtnPesqMedClick);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmCentralEspera::spbtnPesqPacClick);
    connect(spbtnPesqConv, &QToolButton::clicked, this, &TfrmCentralEspera::spbtnPesqConvClick);
    connect(spbtnPesqTipo, &QToolButton::clicked, this, &TfrmCentralEspera::spbtnPesqTipoClick);
    connect(spbtnPesqLocal, &QToolButton::clicked, this, &TfrmCentralEspera::spbtnPesqLocalClick);
    connect(btnMais, &QPushButton::clicked, this, &TfrmCentralEspera::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TfrmCentralEspera::btnMenosClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCentralEspera::btnGravarClick);
    connect(btnAtualiza, &QPushButton::clicked, this, &TfrmCentralEspera::btnAtualizaClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    connect(spbtnAchaPac, &QToolButton::clicked, this, &TfrmCentralEspera::spbtnAchaPacClick);
    connect(spbtnLimpaPac, &QToolButton::clicked, this, &TfrmCentralEspera::spbtnLimpaPacClick);
    connect(spbtnAchaEspec, &QToolButton::clicked, this, &TfrmCentralEspera::spbtnAchaEspecClick);
    connect(spbtnLimpaEspec, &QToolButton::clicked, this, &TfrmCentralEspera::spbtnLimpaEspecClick);
    // clicked, unlike toggled, is not emitted by setChecked, so changing the box from code does
    // not read the list again.
    connect(chkDesmarcado, &QCheckBox::clicked, this, [this] { Reabre(); });
    connect(grdEspera, &QTableWidget::cellDoubleClicked, this, [this](int, int) { grdEsperaDblClick(); });
    // Keeps the complementary data and the note in step with the row, by mouse or keyboard.
    // mostraLista blocks this signal while it fills the grid and calls linhaAtual itself at the
    // end.
    connect(grdEspera, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) { linhaAtual(); });
}

QDate TfrmCentralEspera::hoje() const
{
    return Central::Hoje();
}

// Serves the edits in two ways: F2 in a code edit presses the search button beside it, and leaving
// an edit runs its exit method. The search methods call the same exit methods directly, because
// setText causes no FocusOut.
bool TfrmCentralEspera::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        QToolButton* b = watched == edtCodMed         ? spbtnPesqMed
                         : watched == edtCodPac       ? spbtnPesqPac
                         : watched == edtCodConv      ? spbtnPesqConv
                         : watched == edtCodTipo      ? spbtnPesqTipo
                         : watched == edtCodLocal     ? spbtnPesqLocal
                         : watched == edtAchaCodPac   ? spbtnAchaPac
                         : watched == edtAchaCodEspec ? spbtnAchaEspec
                                                      : nullptr;
        // The key is consumed only when the edit has a search button. F2 in the date edit, for
        // instance, goes on to the base class.
        if (b) {
            b->click();
            return true;
        }
    }
    // Focus changes that SaidaReal does not accept run no exit method. The event itself is not
    // consumed, so the edit still gets it and can finish its own focus handling.
    if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == edtCodMed) edtCodMedExit();
        else if (watched == edtCodPac) edtCodPacExit();
        else if (watched == edtCodConv) edtCodConvExit();
        else if (watched == edtCodTipo) edtCodTipoExit();
        else if (watched == edtCodLocal) edtCodLocalExit();
        else if (watched == edtDtMarcacao) edtDtMarcacaoExit();
        else if (watched == edtAchaCodPac) edtAchaCodPacExit();
        else if (watched == edtAchaCodEspec) edtAchaCodEspecExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmCentralEspera::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    resize(width(), 486);
    edtDtMarcacao->setText(hoje().toString(S("dd/MM/yyyy")));
    abreLista();
}

// ------------------------------------------------------------------ the list

void TfrmCentralEspera::abreLista()
{
    // The deletions and the code in edit belong to the list being replaced, so they are reset
    // together with it. From here on nothing is pending.
    m_entradas.clear();
    m_excluidos.clear();
    m_emEdicao = 0;
    // The inner join leaves out an entry whose patient is not found, while the left joins keep
    // entries without a professional, agreement, type or place. The date test is strict: with a
    // period of 90 days, a request made 90 days ago is left out and one made 89 days ago is
    // listed.
    QString sql = S("select e.COD, e.DTSOLIC, e.DTMARC, e.PAC_COD, e.MED_COD, e.MARCADO, e.CONV_COD, e.TIPO_COD, "
                    "e.USUARIO_COD, e.LOCAL_COD, e.URGENCIA, e.OBSERVACAO, p.NOME_PACIENTES, f.NOME, cv.NOME, t.NOME, l.NOME "
                    "from CENTRALESPERA e inner join PACIENTES p on p.CODI_PACIENTES = e.PAC_COD "
                    "left join FUNCIONARIOS f on f.COD = e.MED_COD left join CENTRALCONVENIOS cv on cv.COD = e.CONV_COD "
                    "left join CENTRALTIPO t on t.COD = e.TIPO_COD left join CENTRALLOCAL l on l.COD = e.LOCAL_COD "
                    "where e.DTSOLIC > ?");
    // The values go in the order of the question marks. Each optional condition below therefore
    // adds its text and its value together.
    QVariantList p{hoje().addDays(-TFuncaoConfig::LeConfigAuxDias(S("Agend_CM_Espera"), 90))};
    if (chkDesmarcado->isChecked()) sql += S(" and e.MARCADO = 'N'");
    if (const QVariant pac = codigoOuNulo(edtAchaCodPac); pac.isValid()) {
        sql += S(" and e.PAC_COD = ?");
        p << pac;
    }
    if (const QVariant tipo = codigoOuNulo(edtAchaCodEspec); tipo.isValid()) {
        sql += S(" and e.TIPO_COD = ?");
        p << tipo;
    }
    sql += S(" order by e.COD");
    for (const QVariantList& l : conexao().select(sql, p)) {
        Entrada e;
        // The positions follow the select list: 0 to 11 are the columns of CENTRALESPERA and 12 to
        // 16 the joined names. A column put in the middle of the select shifts all those after it.
        // No Status is set, so a loaded entry keeps the default of Entrada, which the rest of the
        // form has to take as unchanged.
        e.Cod = l[0].toLongLong();
        e.DtSolic = l[1].toDate();
        e.DtMarc = l[2].toDate();
        e.PacCod = l[3];
        e.MedCod = l[4];
        e.Marcado = texto(l[5]);
        e.ConvCod = l[6];
        e.TipoCod = l[7];
        e.UsuarioCod = l[8];
        e.LocalCod = l[9];
        e.Urgencia = texto(l[10]);
        e.Observacao = texto(l[11]);
        e.NomePac = texto(l[12]);
        e.NomeMed = texto(l[13]);
        e.NomeConv = texto(l[14]);
        e.NomeTipo = texto(l[15]);
        e.NomeLocal = texto(l[16]);
        m_entradas << e;
    }
    mostraLista();
}

void TfrmCentralEspera::mostraLista(qint64 manterCod)
{
    // While the rows are replaced, the grid must not call linhaAtual, which would pair the old
    // rows with the new m_visiveis.
    const QSignalBlocker bloqueio(grdEspera);
    // Entries taken back stay in m_entradas but get no row. With the states N, Ret and Ins,
    // m_visiveis becomes 0 and 2, so grid row 1 stands for entry 2. Any change to the positions in
    // m_entradas calls for a new run of this method.
    m_visiveis.clear();
    for (int i = 0; i < m_entradas.size(); ++i)
        if (m_entradas[i].Status != S("Ret") && m_entradas[i].Status != S("Exc")) m_visiveis << i;
    grdEspera->clearContents();
    grdEspera->setRowCount(m_visiveis.size());
    // The first row becomes current unless the entry with the code asked for is found. The value
    // -1 stands for an empty grid.
    int atual = m_visiveis.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_visiveis.size(); ++r) {
        const Entrada& e = m_entradas[m_visiveis[r]];
        if (e.Cod == manterCod) atual = r;
        // The cell shows only an image, so the letter is kept as data too, where code and screen
        // readers can reach it.
        auto marcaItem = [](const QString& v) {
            auto* it = new QTableWidgetItem(TFuncaoConfig::ImagemMarca(v == S("S") ? 1 : 0), QString());
            it->setData(Qt::UserRole, v);
            it->setData(Qt::AccessibleTextRole, v);
            return it;
        };
        grdEspera->setItem(r, cUrgencia, marcaItem(e.Urgencia));
        grdEspera->setItem(r, cData, new QTableWidgetItem(e.DtSolic.toString(S("dd/MM/yyyy"))));
        grdEspera->setItem(r, cPaciente, new QTableWidgetItem(texto(e.PacCod)));
        grdEspera->setItem(r, cNomePac, new QTableWidgetItem(e.NomePac));
        grdEspera->setItem(r, cTipo, new QTableWidgetItem(texto(e.TipoCod)));
        grdEspera->setItem(r, cEspec, new QTableWidgetItem(e.NomeTipo));
        grdEspera->setItem(r, cSolic, new QTableWidgetItem(texto(e.MedCod)));
        grdEspera->setItem(r, cConv, new QTableWidgetItem(texto(e.ConvCod)));
        grdEspera->setItem(r, cAgend, marcaItem(e.Marcado));
    }
    lblQuant->setText(QString::number(m_visiveis.size()));
    if (atual >= 0) grdEspera->setCurrentCell(atual, cNomePac);
    // Called by hand because the signals are still blocked here. It also blanks the details when
    // no row is left.
    linhaAtual();
}

int TfrmCentralEspera::indiceAtual() const
{
    const int r = grdEspera->currentRow();
    // Turns a grid row into a position in m_entradas. No current row, or one beyond the map, gives
    // -1, which callers must test before indexing.
    return r >= 0 && r < m_visiveis.size() ? m_visiveis[r] : -1;
}

void TfrmCentralEspera::linhaAtual()
{
    const int i = indiceAtual();
    // With no current row, a blank entry is shown in place of a real one, so every detail field is
    // emptied by the same lines that fill it.
    const Entrada vazia;
    const Entrada& e = i >= 0 ? m_entradas[i] : vazia;
    mmObsLinha->setPlainText(e.Observacao);
    edtCompMed->setText(texto(e.MedCod));
    edtCompNomeMed->setText(e.NomeMed);
    edtCompConv->setText(texto(e.ConvCod));
    edtCompNomeConv->setText(e.NomeConv);
    edtCompLocal->setText(texto(e.LocalCod));
    edtCompNomeLocal->setText(e.NomeLocal);
}

bool TfrmCentralEspera::TemPendencias() const
{
    // A removed entry is no longer in m_entradas, so its deletion can be seen only here.
    if (!m_excluidos.isEmpty()) return true;
    // An entry taken back has nothing to write until it is added back.
    for (const Entrada& e : m_entradas)
        if (e.Status == S("Ins") || e.Status == S("Alt")) return true;
    return false;
}

// Unsaved entries are offered for saving before the list is read again.
void TfrmCentralEspera::Reabre()
{
    // The order matters: abreLista empties the pending lists, so the offer to save has to come
    // before it.
    SalvaPendencias(true);
    abreLista();
}

// -------------------------------------------------------------------- filters

void TfrmCentralEspera::edtAchaCodPacExit()
{
    // Leaving the filter reads the list again even if the code has not changed. A blank code drops
    // the condition, as codigoOuNulo then gives no value.
    edtAchaNomePac->setText(Central::NomePaciente(edtAchaCodPac->text()));
    Reabre();
}

void TfrmCentralEspera::spbtnAchaPacClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p->AdicionaColuna(S("Nome"), S("Nome do Paciente"), S("E"), 270);
    // Only patients with an entry in the waiting list are offered, each once, sorted by the second
    // column, the name.
    const QString c = p->Pesquisa(S("Paciente"), S("Cod"), S("Nome"),
                                  S("select distinct p.Codi_Pacientes as Cod, p.Nome_Pacientes as Nome from CENTRALESPERA e "
                                    "inner join PACIENTES p on p.CODI_PACIENTES = e.PAC_COD order by 2"),
                                  false);
    if (c.isEmpty()) return;
    edtAchaCodPac->setText(c);
    edtAchaCodPacExit();
    FocaControle(edtAchaCodEspec);
}

void TfrmCentralEspera::spbtnLimpaPacClick()
{
    edtAchaCodPac->clear();
    edtAchaNomePac->clear();
    Reabre();
}

void TfrmCentralEspera::edtAchaCodEspecExit()
{
    edtAchaNomeEspec->setText(Central::NomeTipo(edtAchaCodEspec->text()));
    Reabre();
}

void TfrmCentralEspera::spbtnAchaEspecClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p->AdicionaColuna(S("Nome"), S("Nome da Especialidade"), S("E"), 270);
    // As with the patients, only the types that occur in the waiting list are offered, so a chosen
    // filter matches at least one stored entry before the period and the box are applied.
    const QString c = p->Pesquisa(S("Especialidade"), S("Cod"), S("Nome"),
                                  S("select distinct t.Cod, t.Nome from CENTRALESPERA e inner join CENTRALTIPO t "
                                    "on t.COD = e.TIPO_COD order by 2"),
                                  false);
    if (c.isEmpty()) return;
    edtAchaCodEspec->setText(c);
    edtAchaCodEspecExit();
    FocaControle(chkDesmarcado);
}

void TfrmCentralEspera::spbtnLimpaEspecClick()
{
    edtAchaCodEspec->clear();
    edtAchaNomeEspec->clear();
    Reabre();
}

void TfrmCentralEspera::btnAtualizaClick()
{
    // Shows the scheduled entries as well. setChecked emits no clicked signal, so the list is read
    // once, by the call below; the patient and speciality filters stay in force.
    chkDesmarcado->setChecked(false);
    Reabre();
}

// -------------------------------------------------------------- entry lookups

void TfrmCentralEspera::edtCodPacExit()
{
    edtNomePac->setText(Central::NomePaciente(edtCodPac->text()));
}

void TfrmCentralEspera::spbtnPesqPacClick()
{
    QString c;
    PesquisaPacientes()->Pesquisa(c);
    // A search left without a choice keeps the patient already typed.
    if (c.trimmed().isEmpty()) return;
    edtCodPac->setText(c.trimmed());
    edtCodPacExit();
    FocaControle(edtCodLocal);
}

void TfrmCentralEspera::edtCodMedExit()
{
    edtNomeMed->setText(Central::NomeProfissional(edtCodMed->text()));
}

void TfrmCentralEspera::spbtnPesqMedClick()
{
    const QString c = Central::PesquisaProfissional();
    if (c.isEmpty()) return;
    edtCodMed->setText(c);
    edtCodMedExit();
    FocaControle(edtCodPac);
}

void TfrmCentralEspera::edtCodConvExit()
{
    edtNomeConv->setText(Central::NomeConvenio(edtCodConv->text()));
}

void TfrmCentralEspera::spbtnPesqConvClick()
{
    const QString c = Central::PesquisaConvenio(270);
    if (c.isEmpty()) return;
    edtCodConv->setText(c);
    edtCodConvExit();
    FocaControle(edtCodTipo);
}

void TfrmCentralEspera::edtCodLocalExit()
{
    edtNomeLocal->setText(Central::NomeLocal(edtCodLocal->text()));
}

void TfrmCentralEspera::spbtnPesqLocalClick()
{
    const QString c = Central::PesquisaLocal(270);
    if (c.isEmpty()) return;
    edtCodLocal->setText(c);
    edtCodLocalExit();
    FocaControle(edtCodConv);
}

// The type is read for the agreement typed; without one the centre may
// demand the agreement first (ListEsp_Exige_Obrig).
void TfrmCentralEspera::edtCodTipoExit()
{
    // The name is emptied first and filled only at the end, once the type is accepted.
    // btnMaisClick tests this name, so each early return here also keeps the entry from being
    // added.
    edtNomeTipo->clear();
    const QVariant conv = codigoOuNulo(edtCodConv);
    const QVariant tipo = codigoOuNulo(edtCodTipo);
    QString nome;
    if (conv.isValid()) {
        // With an agreement, the type must be linked to it in CENTRALTIPOXCONVENIOS. If type 3
        // exists but has no link to agreement 8, the query finds no row, the name stays empty and
        // the code is refused below.
        if (tipo.isValid())
            nome = conexao()
                       .selectValue(S("select first 1 t.NOME from CENTRALTIPOXCONVENIOS x inner join CENTRALTIPO t on t.COD = "
                                      "x.CODTIPO where x.CODTIPO = ? and x.CODCONVENIOS = ?"),
                                    {tipo, conv})
                       .toString();
    } else if (TFuncaoConfig::LeConfigAux(S("ListEsp_Exige_Obrig"), S("F")).trimmed() == S("S")) {
        if (tipo.isValid()) TFuncaoGeral::Mensagem(S("Preencha o convênio."), edtCodConv);
        return;
    } else if (tipo.isValid()) {
        nome = conexao().selectValue(S("select NOME from CENTRALTIPO where COD = ?"), {tipo}).toString();
    }
    // A blank type is not an error: it passes this test and leaves the name empty.
    if (tipo.isValid() && nome.isEmpty()) {
        edtCodTipo->clear();
        TFuncaoGeral::Mensagem(S("Exame / Consulta inexistente para este convênio"), edtCodTipo);
        return;
    }
    edtNomeTipo->setText(nome);
}

void TfrmCentralEspera::spbtnPesqTipoClick()
{
    const QVariant conv = codigoOuNulo(edtCodConv);
    QString c;
    if (conv.isValid()) {
        // The search offers the types of the agreement typed. Without an agreement it either
        // stops, under the same setting as edtCodTipoExit, or offers the whole of CENTRALTIPO.
        c = Central::PesquisaTipoDoConvenio(conv, S("Especialidade"));
    } else if (TFuncaoConfig::LeConfigAux(S("ListEsp_Exige_Obrig"), S("F")).trimmed() == S("S")) {
        TFuncaoGeral::Mensagem(S("Preencha o convênio."), edtCodConv);
        return;
    } else {
        TfrmPesq_Generica* p = PesqGenerica();
        p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
        p->AdicionaColuna(S("Nome"), S("Nome da Especialidade"), S("E"), 280);
        c = p->Pesquisa(S("Especialidade"), S("Cod"), S("Nome"), S("select Cod, Nome from CENTRALTIPO order by NOME"), false);
    }
    if (c.isEmpty()) return;
    edtCodTipo->setText(c);
    // The choice goes through the same check as a typed code, which also fills in the name.
    edtCodTipoExit();
    FocaControle(edtDtMarcacao);
}

void TfrmCentralEspera::edtDtMarcacaoExit()
{
    const QDate d = TDateEdit::TextToDate(edtDtMarcacao->text(), hoje());
    if (!d.isValid()) {
        TFuncaoGeral::Mensagem(S("Data Inválida!"), edtDtMarcacao);
        return;
    }
    // A holiday or weekend is allowed after confirmation; a refusal puts the focus back in the
    // date. A holiday that falls on a Saturday asks twice, once for each reason.
    if (TFuncaoLocal::EhFeriado(d)
        && !pergunta(S("Essa Data esta registrada como Feriado, Deseja Continuar o Agendamento?"))) {
        FocaControle(edtDtMarcacao);
        return;
    }
    // dayOfWeek() counts from 1 for Monday to 7 for Sunday, so 6 and above is the weekend.
    if (d.dayOfWeek() >= 6 && !pergunta(S("Essa Data esta registrada como Fim de Semana, Deseja Continuar o Agendamento?")))
        FocaControle(edtDtMarcacao);
}

// ------------------------------------------------------------------- editing

void TfrmCentralEspera::limpaPainel()
{
    // The request date and both check boxes are left alone, so they carry over to the next entry.
    // Emptying the patient's name matters beyond the display: grdEsperaDblClick refuses to take an
    // entry while it is filled.
    for (QLineEdit* e : {edtCodTipo, edtNomeTipo, edtCodConv, edtNomeConv, edtCodLocal, edtNomeLocal, edtCodPac, edtNomePac,
                         edtCodMed, edtNomeMed})
        e->clear();
    mmObs->clear();
}

void TfrmCentralEspera::btnMaisClick()
{
    // 1.
    if (edtNomePac->text().isEmpty()) return TFuncaoGeral::Mensagem(S("Paciente deve ser informado"), edtCodPac);
    // The names are tested, not the codes, because the lookups fill them in: a code typed but not
    // found leaves its name blank and is stopped here.
    if (edtNomeTipo->text().isEmpty()) return TFuncaoGeral::Mensagem(S("Exame / Consulta deve ser informado"), edtCodTipo);
    const qint64 pac = edtCodPac->text().trimmed().toLongLong();
    const qint64 tipo = edtCodTipo->text().trimmed().toLongLong();
    // 2. The entry being edited is not its own duplicate. An entry stored
    // as the list shows it is the stored check's, which tells its date.
    if (!chkAgendado->isChecked()) {
        // Catches what the database cannot know yet. If patient 15 is added twice with type 3
        // before saving, the first entry is found here with Status Ins. Entries taken back are not
        // in m_visiveis and so are not compared.
        for (int i : m_visiveis) {
            const Entrada& e = m_entradas[i];
            if (e.Status == S("N")) continue;
            if (e.Cod != m_emEdicao && e.PacCod.toLongLong() == pac && e.TipoCod.toLongLong() == tipo && e.Marcado == S("N"))
                return TFuncaoGeral::Mensagem(S("Exame / Consulta ja cadastrado para este paciente"));
        }
        // The list holds only the period and filters in force, so the table is asked too: it can
        // hold an older request of the same patient and type. For a new entry m_emEdicao is 0, and
        // the last condition then leaves no generated code out.
        const auto r = conexao().select(S("select first 1 DTSOLIC from CENTRALESPERA where PAC_COD = ? and TIPO_COD = ? "
                                          "and MARCADO = 'N' and COD <> ? order by COD"),
                                        {pac, tipo, m_emEdicao});
        if (!r.isEmpty())
            return TFuncaoGeral::Mensagem(S("Exame / Consulta ja cadastrado para este paciente em ")
                                          + r[0][0].toDate().toString(S("dd/MM/yyyy")));
    }
    // 3.
    int indice = -1;
    // A code other than 0 means the panel holds an entry taken from the list. It goes back under
    // the same code, which keeps its row in the table the same.
    if (m_emEdicao != 0) {
        for (int i = 0; i < m_entradas.size(); ++i)
            if (m_entradas[i].Cod == m_emEdicao) indice = i;
        if (indice >= 0) {
            // Alt replaces the Ret set by the double click, which makes the entry visible again
            // and marks it for the update.
            m_entradas[indice].Status = S("Alt");
        } else {
            // An entry added since the last save and then taken back is no
            // longer held: it is appended again under its own code.
            TFuncaoGeral::Mensagem(S("Lista de Espera não localizada"));
            Entrada e;
            e.Cod = m_emEdicao;
            e.Status = S("Ins");
            m_entradas << e;
            indice = m_entradas.size() - 1;
        }
    } else {
        Entrada e;
        // The code is drawn from the generator when the entry is added, not when it is saved, so
        // an unsaved entry can already be found by code. Generators in Firebird work outside
        // transactions: a code drawn for an entry that is never saved is not given out again, and
        // gaps are normal.
        e.Cod = conexao().selectValue(S("select gen_id(GEN_CENTRALESPERA, 1) from RDB$DATABASE")).toLongLong();
        e.Status = S("Ins");
        m_entradas << e;
        indice = m_entradas.size() - 1;
    }
    // 4.
    Entrada& e = m_entradas[indice];
    // The reference is taken only after the appends above, since growing the list may move its
    // elements.
    e.PacCod = pac;
    e.NomePac = edtNomePac->text();
    e.MedCod = codigoOuNulo(edtCodMed);
    e.NomeMed = edtNomeMed->text();
    e.ConvCod = codigoOuNulo(edtCodConv);
    e.NomeConv = edtNomeConv->text();
    e.TipoCod = tipo;
    e.NomeTipo = edtNomeTipo->text();
    e.LocalCod = codigoOuNulo(edtCodLocal);
    e.NomeLocal = edtNomeLocal->text();
    e.DtSolic = TDateEdit::TextToDate(edtDtMarcacao->text(), hoje());
    // The day of this change, not the request date typed in the panel: editing an entry later
    // overwrites it with the new day.
    e.DtMarc = hoje();
    // With no data module or no user code, the entry is stored without a user.
    e.UsuarioCod = dmGeral && !dmGeral->CodigoUsuario.isEmpty() ? QVariant(dmGeral->CodigoUsuario.toLongLong()) : QVariant();
    e.Observacao = mmObs->toPlainText();
    e.Urgencia = marca(chkUrgencia->isChecked());
    e.Marcado = marca(chkAgendado->isChecked());
    // 5.
    const qint64 cod = e.Cod;
    // The panel is free again, so the next addition counts as a new entry.
    m_emEdicao = 0;
    limpaPainel();
    // The code, not a position, tells the grid which row to make current, because the rows are
    // rebuilt.
    mostraLista(cod);
}

void TfrmCentralEspera::btnMenosClick()
{
    const int i = indiceAtual();
    // The row is tested first, so an empty list asks nothing.
    if (i < 0 || !pergunta(S("Deseja realmente excluir o registro?"))) return;
    // An entry with Ins has never been written, so there is nothing to delete for it. Any other
    // code is kept for SalvaPendencias, as the entry itself leaves the list now.
    if (m_entradas[i].Status != S("Ins")) m_excluidos << m_entradas[i].Cod;
    // Removal moves the later entries down by one, so m_visiveis is out of date until mostraLista
    // rebuilds it.
    m_entradas.removeAt(i);
    mostraLista();
}

// Moves the current entry from the grid to the panel and notes its code for btnMaisClick. A stored
// entry stays in m_entradas as Ret, hidden and not counted as pending. An unsaved one is removed,
// and until it is added back it exists only in the panel.
void TfrmCentralEspera::grdEsperaDblClick()
{
    const int i = indiceAtual();
    if (i < 0) return;
    // 1.
    if (!edtNomePac->text().isEmpty()) return TFuncaoGeral::Mensagem(S("Já existe um Paciente em alteração"));
    // 2.
    const Entrada e = m_entradas[i];
    m_emEdicao = e.Cod;
    edtCodPac->setText(texto(e.PacCod));
    edtNomePac->setText(e.NomePac);
    edtCodMed->setText(texto(e.MedCod));
    edtNomeMed->setText(e.NomeMed);
    edtCodConv->setText(texto(e.ConvCod));
    edtNomeConv->setText(e.NomeConv);
    edtCodTipo->setText(texto(e.TipoCod));
    edtNomeTipo->setText(e.NomeTipo);
    edtCodLocal->setText(texto(e.LocalCod));
    edtNomeLocal->setText(e.NomeLocal);
    edtDtMarcacao->setText(e.DtSolic.toString(S("dd/MM/yyyy")));
    mmObs->setPlainText(e.Observacao);
    chkAgendado->setChecked(e.Marcado == S("S"));
    chkUrgencia->setChecked(e.Urgencia == S("S"));
    // 3.
    if (e.Status == S("Ins")) m_entradas.removeAt(i);
    else m_entradas[i].Status = S("Ret");
    mostraLista();
}

// --------------------------------------------------------------------- saving

// All pending changes are applied together, by code.
bool TfrmCentralEspera::SalvaPendencias(bool Pergunta)
{
    // With nothing pending there is no question, no transaction and no message.
    if (!TemPendencias()) return true;
    if (Pergunta && Dialogs::message(TMsgIcon::Question, S("Salvar"), S("Salvar Alterações ?"), mbYes | mbNo) != mbYes)
        return true;
    try {
        // Deletions, insertions and updates share one transaction and become permanent only at the
        // commit, so a failing statement does not leave half of the changes stored.
        auto tr = conexao().startTransaction();
        for (qint64 cod : m_excluidos) tr->execute(S("delete from CENTRALESPERA where COD = ?"), {cod});
        for (const Entrada& e : m_entradas) {
            // One list serves both statements: the eleven data columns come in the same order in
            // each, and the code is last, as the final value of the insert and as the condition of
            // the update. A new column has to go before Cod in all three places.
            const QVariantList v{e.DtSolic, e.DtMarc, e.PacCod, e.MedCod, e.Marcado, e.ConvCod, e.TipoCod,
                                 e.UsuarioCod, e.LocalCod, e.Urgencia, e.Observacao, e.Cod};
            if (e.Status == S("Ins"))
                tr->execute(S("insert into CENTRALESPERA (DTSOLIC, DTMARC, PAC_COD, MED_COD, MARCADO, CONV_COD, TIPO_COD, "
                              "USUARIO_COD, LOCAL_COD, URGENCIA, OBSERVACAO, COD) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            v);
            else if (e.Status == S("Alt"))
                tr->execute(S("update CENTRALESPERA set DTSOLIC = ?, DTMARC = ?, PAC_COD = ?, MED_COD = ?, MARCADO = ?, "
                              "CONV_COD = ?, TIPO_COD = ?, USUARIO_COD = ?, LOCAL_COD = ?, URGENCIA = ?, OBSERVACAO = ? "
                              "where COD = ?"),
                            v);
        }
        tr->commit();
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(ErroBanco::Mensagem(e, S("Lista de Espera da Central de Marcação")));
        return true;
    }
    // Reached only after the commit: until then the codes to delete and the states stay as they
    // were, still marked as pending.
    m_excluidos.clear();
    // An entry in the panel keeps Ret, so it stays hidden until btnMaisClick puts it back. The
    // others now match the table and are not written again by the next save.
    for (Entrada& e : m_entradas)
        if (e.Status != S("Ret")) e.Status = S("N");
    TFuncaoGeral::Mensagem(S("Registro salvo"));
    return true;
}

// The button saves without asking first.
void TfrmCentralEspera::btnGravarClick() { SalvaPendencias(false); }
