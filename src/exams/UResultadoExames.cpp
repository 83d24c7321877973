/*
 * Loads a patient by code, lists that patient's exam bookings and lets the result text of one
 * booking be typed and stored. Edit1Exit drives the load: it settles pending text, clears the
 * window, reads the patient and the bookings, and shows the first one through MostraExame. Moving
 * to another grid row goes through linhaMudou, which saves before it shows. m_linhaMostrada says
 * which row the memo belongs to and m_alterado whether the user typed in it. m_carregando and
 * m_mostrando silence the grid and memo signals while the code itself fills them.
 */
#include "UResultadoExames.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UExamesPesquisa.h"
#include "UPesquisaPacientes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmResultadoExames);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
// Data roles on the first item of each grid row: the booking's CODIGO and its TIPO. CodigoExame
// and MostraExame read them back, so the visible cells hold text only.
enum { rCodigo = Qt::UserRole, rTipo };
} // namespace

TfrmResultadoExames::TfrmResultadoExames(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmResultadoExames"));
    setWindowTitle(QStringLiteral("Resultados de Exames"));
    Edit1 = componente<QLineEdit>(this, "Edit1");
    // Digits only, and an empty text is accepted too; Edit1Exit takes it as a request to clear the
    // window.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), Edit1));
    spbtnPesqPac = botao<QToolButton>(this, "spbtnPesqPac", QStringLiteral("..."));
    spbtnPesqPac->setToolTip(QStringLiteral("Pesquisa Paciente"));
    Button1 = botao<QPushButton>(this, "Button1", QStringLiteral("Button1"));
    Button1->hide();
    auto ro = [this](const char* nome) { return ExamesCampos::Leitura(this, nome); };
    edtNome = ro("edtNome");
    edtNascimento = ro("edtNascimento");
    edtIdade = ro("edtIdade");
    edtIdade->setAccessibleName(QStringLiteral("Idade"));
    edtFone = ro("edtFone");
    grdExames = new QTableWidget(0, 3, this);
    grdExames->setAccessibleName(S("Seleção de exames do paciente"));
    grdExames->setObjectName(QStringLiteral("grdExames"));
    grdExames->setHorizontalHeaderLabels({S("Solicitação"), S("Descrição"), QStringLiteral("Local")});
    grdExames->verticalHeader()->hide();
    grdExames->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdExames->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdExames->setSelectionMode(QAbstractItemView::SingleSelection);
    grdExames->setColumnWidth(1, 220);
    grdExames->setColumnWidth(2, 200);
    mmResultado = componente<QPlainTextEdit>(this, "mmResultado");
    // Tab moves on to the next control instead of putting a tab character into the result.
    mmResultado->setTabChangesFocus(true);
    mmReferencia = componente<QPlainTextEdit>(this, "mmReferencia");
    mmReferencia->setReadOnly(true);
    mmReferencia->setTabChangesFocus(true);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    btnExame = botao<QPushButton>(this, "btnExame", QStringLiteral("Exame"));

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Paciente:"), Edit1, this), 0, 0);
    auto* lp = new QHBoxLayout;
    lp->addWidget(Edit1);
    lp->addWidget(spbtnPesqPac);
    lp->addWidget(edtNome, 1);
    g->addLayout(lp, 0, 1, 1, 5);
    g->addWidget(rotulo(QStringLiteral("Dt.Nasc.:"), edtNascimento, this), 1, 0);
    g->addWidget(edtNascimento, 1, 1);
    g->addWidget(edtIdade, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Fone:"), edtFone, this), 1, 3);
    g->addWidget(edtFone, 1, 4);
    auto* gbSelecao = new QGroupBox(S("  Seleção  "), this);
    (new QVBoxLayout(gbSelecao))->addWidget(grdExames);
    auto* gbResultado = new QGroupBox(QStringLiteral("  Resultado  "), this);
    auto* lr = new QVBoxLayout(gbResultado);
    lr->addWidget(mmResultado);
    lr->addLayout(linhaDeBotoes({btnGravar, btnExame, btnFechar}));
    auto* gbReferencia = new QGroupBox(S("  Valores de Referência (Normais)  "), this);
    (new QVBoxLayout(gbReferencia))->addWidget(mmReferencia);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(gbSelecao, 1);
    auto* lb = new QHBoxLayout;
    lb->addWidget(gbResultado, 1);
    lb->addWidget(gbReferencia, 1);
    l->addLayout(lb, 1);
    l->addWidget(Button1);

    Edit1->installEventFilter(this);
    connect(Edit1, &QLineEdit::editingFinished, this, &TfrmResultadoExames::Edit1Exit);
    connect(Button1, &QPushButton::clicked, this, &TfrmResultadoExames::Edit1Exit);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmResultadoExames::spbtnPesqPacClick);
    // The signal also comes when only the column changes, which must not reload the memo. It comes
    // as well while rows are being filled, when their items are not complete yet.
    connect(grdExames, &QTableWidget::currentCellChanged, this, [this](int r, int, int pr, int) {
        if (!m_carregando && r != pr) linhaMudou(r, pr);
    });
    // textChanged does not tell typing from setPlainText or clear, so without the flag each
    // booking shown would at once count as edited.
    connect(mmResultado, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_mostrando) m_alterado = true;
    });
    connect(btnGravar, &QPushButton::clicked, this, &TfrmResultadoExames::btnGravarClick);
    connect(btnExame, &QPushButton::clicked, this, &TfrmResultadoExames::btnExameClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// The edits left while the window is destroyed run no handler.
TfrmResultadoExames::~TfrmResultadoExames()
{
    // Cuts all connections from the edits to this window, lambdas included. It has to happen here,
    // since the child widgets are deleted later, by the QWidget destructor, when the members of
    // this class are already gone.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}

void TfrmResultadoExames::FormShow(QObject* Sender) { TfrmCustomBase::FormShow(Sender); }

bool TfrmResultadoExames::eventFilter(QObject* watched, QEvent* event)
{
    // F2 in the code edit works as the search button; returning true consumes the key.
    if (watched == Edit1 && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        spbtnPesqPacClick();
        return true;
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmResultadoExames::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4) {
        btnGravarClick();
        return;
    }
    TfrmCustomBase::keyPressEvent(e);
}

// Empties all that depends on the patient but leaves Edit1 alone, because Edit1Exit reads the code
// from it right after this call. Both flags are raised around the clearing, or dropping the rows
// would call linhaMudou and emptying the memo would mark it as edited.
void TfrmResultadoExames::limpa()
{
    for (QLineEdit* e : {edtNome, edtNascimento, edtIdade, edtFone}) e->clear();
    m_carregando = true;
    grdExames->setRowCount(0);
    m_carregando = false;
    m_linhaMostrada = -1;
    m_mostrando = true;
    mmResultado->clear();
    mmReferencia->clear();
    m_mostrando = false;
    m_alterado = false;
}

void TfrmResultadoExames::Edit1Exit()
{
    // A typed result of the booking shown is offered before another patient is read.
    if (!SalvaPendencias(true)) return;
    // From here on the old patient is gone from the window, so an empty or unknown code leaves it
    // blank and not with the former patient's data.
    limpa();
    const QString c = Edit1->text().trimmed();
    if (c.isEmpty()) return;
    DbConnection& con = dmConexao->SQLConexao;
    const auto pac = con.select(QStringLiteral("select NOME_PACIENTES, NASC_PACIENTES, FONE_PACIENTES from PACIENTES where CODI_PACIENTES = ?"),
                                {c.toLongLong()});
    if (pac.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Paciente inválido"), Edit1);
        return;
    }
    edtNome->setText(pac[0].value(0).toString());
    const QDate nasc = pac[0].value(1).toDate();
    edtNascimento->setText(TFuncaoGeral::FormataData(nasc));
    edtFone->setText(pac[0].value(2).toString());
    if (nasc.isValid()) TFuncaoGeral::MostraIdade(edtIdade, nasc, TFuncaoGeral::DataSessao());
    // The joins are inner ones: a booking whose type or place has no row in its table is not
    // listed. The newest request comes first and is the one shown after loading.
    const auto exames = con.select(QStringLiteral("select a.CODIGO, a.SOLICITACAO, t.DESCRICAO, l.NOME, a.TIPO from AGENDA_EXAME a "
                                                  "join TIPO_EXAME t on t.COD = a.TIPO join LOCAL_EXAME l on l.CODIGO = a.LOCAL "
                                                  "where a.PACIENTE = ? order by a.SOLICITACAO desc"),
                                   {c.toLongLong()});
    m_carregando = true;
    grdExames->setRowCount(exames.size());
    for (int r = 0; r < exames.size(); ++r) {
        const QVariantList& v = exames[r];
        auto* i0 = new QTableWidgetItem(TFuncaoGeral::FormataData(v.value(1).toDate()));
        i0->setData(rCodigo, v.value(0));
        i0->setData(rTipo, v.value(4));
        grdExames->setItem(r, 0, i0);
        grdExames->setItem(r, 1, new QTableWidgetItem(v.value(2).toString()));
        grdExames->setItem(r, 2, new QTableWidgetItem(v.value(3).toString()));
    }
    // Selecting the row while m_carregando is still set keeps linhaMudou out; MostraExame is then
    // called once, by hand, when the grid is complete.
    if (!exames.isEmpty()) grdExames->setCurrentCell(0, 0);
    m_carregando = false;
    if (!exames.isEmpty()) MostraExame(0);
}

// A search that brings no code leaves the window as it was. setText does not emit editingFinished,
// so the load has to be called directly.
void TfrmResultadoExames::spbtnPesqPacClick()
{
    QString codigo;
    TfrmPesquisaPacientes pesquisa(this);
    pesquisa.Pesquisa(codigo);
    if (codigo.isEmpty()) return;
    Edit1->setText(codigo);
    Edit1Exit();
    mmResultado->setFocus();
}

// Returns 0 for a row out of range, such as -1 when nothing is selected, or for a row without an
// item; the callers take 0 as "no booking".
qint64 TfrmResultadoExames::CodigoExame(int linha) const
{
    QTableWidgetItem* i = linha >= 0 && linha < grdExames->rowCount() ? grdExames->item(linha, 0) : nullptr;
    return i ? i->data(rCodigo).toLongLong() : 0;
}

// m_linhaMostrada is set to -1 first and gets the row only after both texts were read, so a row
// without a booking leaves nothing that SalvaPendencias could save. The texts are read from the
// database at each call, not kept in the grid. m_alterado is reset last, as the memo now equals
// what is stored.
void TfrmResultadoExames::MostraExame(int linha)
{
    m_linhaMostrada = -1;
    m_mostrando = true;
    mmResultado->clear();
    mmReferencia->clear();
    const qint64 codigo = CodigoExame(linha);
    if (codigo != 0) {
        DbConnection& con = dmConexao->SQLConexao;
        mmResultado->setPlainText(
            con.selectValue(QStringLiteral("select RESULTEXAME from AGENDA_EXAME where CODIGO = ?"), {codigo}).toString());
        mmReferencia->setPlainText(con.selectValue(QStringLiteral("select VALORNORMAL from TIPO_EXAME where COD = ?"),
                                                   {grdExames->item(linha, 0)->data(rTipo)})
                                       .toString());
        m_linhaMostrada = linha;
    }
    m_mostrando = false;
    m_alterado = false;
}

// Another booking chosen: a result typed and not saved is offered first.
void TfrmResultadoExames::linhaMudou(int atual, int)
{
    // The grid already stands on the new row, but m_linhaMostrada still names the old one, and
    // that is where the text is saved. Calling MostraExame first would overwrite the typed text.
    SalvaPendencias(true);
    MostraExame(atual);
}

// True lets the caller go on; false comes back only when the user agreed to save and grava failed.
// Declining drops the edited mark, so the same text is not offered a second time.
bool TfrmResultadoExames::SalvaPendencias(bool Pergunta)
{
    if (m_linhaMostrada < 0 || !m_alterado) return true;
    if (!Pergunta) return true;
    if (Confirma(QStringLiteral("Deseja salvar o registro?"), QStringLiteral("Aviso"))) return grava(m_linhaMostrada);
    m_alterado = false;
    return true;
}

// Stores the memo under the booking of the given row and sets RESULTADO to 1 in the same
// statement, so text and mark cannot differ. On EAbort the edited mark stays set and the text is
// still pending.
bool TfrmResultadoExames::grava(int linha)
{
    const qint64 codigo = CodigoExame(linha);
    if (codigo == 0) return false;
    try {
        TFuncaoConfig::ExecutaComando(QStringLiteral("update AGENDA_EXAME set RESULTEXAME = ?, RESULTADO = 1 where CODIGO = ?"), true,
                                      {mmResultado->toPlainText(), codigo});
    } catch (const EAbort&) {
        return false;
    }
    m_alterado = false;
    TFuncaoGeral::Mensagem(QStringLiteral("Registro Gravado"));
    return true;
}

// Saves without asking and without looking at m_alterado. The row shown has priority over the
// grid's current row, because the memo's text belongs to it.
void TfrmResultadoExames::btnGravarClick()
{
    if (grdExames->rowCount() == 0) return;
    grava(m_linhaMostrada >= 0 ? m_linhaMostrada : grdExames->currentRow());
}

void TfrmResultadoExames::btnExameClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmTipo_Exame"), 0, 0, 0); }
