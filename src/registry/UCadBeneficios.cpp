/*
 * Maintains the benefits, each with a class, a description and a value, through cdsBeneficios,
 * while cdsTipoBeneficios merely fills the class list. SalvaPendencias validates the row and
 * aplica writes it, moving to a higher code when the proposed one is occupied. The reconcile
 * handler cannot return a result to aplica, so the two share m_conflitoChave and m_erroGravacao.
 * Entering the code box records the state and code that leaving it needs, so those two handlers
 * work as a pair.
 */
#include "UCadBeneficios.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UChaveLivre.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TFrmCadBeneficios);

namespace {
const QString Codigo = QStringLiteral("CODIGO_BENEFICIO");
}

TFrmCadBeneficios::TFrmCadBeneficios(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("FrmCadBeneficios"));
    setWindowTitle(QStringLiteral("Cadastro de Benefícios"));
    cdsBeneficios = new TClientDataSet(this, QStringLiteral("cdsBeneficios"));
    cdsBeneficios->CommandText = QStringLiteral("select * from beneficios order by codigo_beneficio");
    // The class list; never saved from here.
    cdsTipoBeneficios = new TClientDataSet(this, QStringLiteral("cdsTipoBeneficios"));
    cdsTipoBeneficios->Tag = 1;
    cdsTipoBeneficios->CommandText = QStringLiteral("select * from tipobeneficios order by descricao");
    // The order matters: conecta binds and connects the controls that montaTela creates.
    montaTela();
    conecta();
}

void TFrmCadBeneficios::montaTela()
{
    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setMaximumWidth(90);
    lblCodigo = rotulo(QStringLiteral("Código:"), dbedtCodigo, this, QStringLiteral("lblCodigo"));
    spbtnPesqCod = botao<QToolButton>(this, "spbtnPesqCod", QStringLiteral("..."));
    // A click here leaves the focus where it was, so opening the search does not by itself run the
    // exit handling of the code box.
    spbtnPesqCod->setFocusPolicy(Qt::NoFocus);
    dblcbTipoBen = componente<QComboBox>(this, "dblcbTipoBen");
    lblTipoBen = rotulo(QStringLiteral("Tipo Benef:"), dblcbTipoBen, this, QStringLiteral("lblTipoBen"));
    dbedtDescricao = componente<QLineEdit>(this, "dbedtDescricao");
    dbedtDescricao->setMaxLength(50);
    lblDescricao = rotulo(QStringLiteral("Descrição:"), dbedtDescricao, this, QStringLiteral("lblDescricao"));
    dbedtValor = componente<QLineEdit>(this, "dbedtValor");
    dbedtValor->setMaximumWidth(120);
    dbedtValor->setAlignment(Qt::AlignRight);
    lblValor = rotulo(QStringLiteral("Valor:"), dbedtValor, this, QStringLiteral("lblValor"));
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("&Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* grade = new QGridLayout;
    grade->addWidget(lblCodigo, 0, 0);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(dbedtCodigo);
    linhaCodigo->addWidget(spbtnPesqCod);
    linhaCodigo->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) linhaCodigo->addWidget(b);
    grade->addLayout(linhaCodigo, 0, 1);
    grade->addWidget(lblTipoBen, 1, 0);
    grade->addWidget(dblcbTipoBen, 1, 1);
    grade->addWidget(lblDescricao, 2, 0);
    grade->addWidget(dbedtDescricao, 2, 1);
    grade->addWidget(lblValor, 3, 0);
    grade->addWidget(dbedtValor, 3, 1, Qt::AlignLeft);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));
}

void TFrmCadBeneficios::conecta()
{
    DataBinding::bindEdit(dbedtCodigo, cdsBeneficios, Codigo);
    DataBinding::bindComboBox(dblcbTipoBen, cdsBeneficios, QStringLiteral("CODIGO_TIPOBEN"), true);
    DataBinding::bindEdit(dbedtDescricao, cdsBeneficios, QStringLiteral("DESCRICAO"));
    DataBinding::bindEdit(dbedtValor, cdsBeneficios, QStringLiteral("VALOR"));
    // Runs before a changed record is sent and leaves the code as the sole key field, so a benefit
    // is identified by its code and not by its description or value.
    cdsBeneficios->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) f->InKey = false;
        ds.FieldByName(Codigo)->InKey = true;
    };
    // Stores the outcome instead of showing it, because an occupied code may be solved by the next
    // attempt. aplica reads both members after ApplyUpdates and decides whether to retry or
    // report.
    cdsBeneficios->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        // A benefit saved meanwhile under the proposed code: the save moves on to the next code.
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("BENEFICIOS"), Codigo)) {
            m_conflitoChave = true;
            return;
        }
        m_erroGravacao = e.message();
    };
    dbedtCodigo->installEventFilter(this);
    dblcbTipoBen->installEventFilter(this);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TFrmCadBeneficios::spbtnPesqCodClick);
    connect(btnFirst, &QPushButton::clicked, this, &TFrmCadBeneficios::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TFrmCadBeneficios::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TFrmCadBeneficios::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TFrmCadBeneficios::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &TFrmCadBeneficios::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmCadBeneficios::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmCadBeneficios::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFrmCadBeneficios::btnFecharClick);
}

// F2 opens the search through the button's own click. In the code box, printable characters that
// TeclaDeCodigo rejects are swallowed, while keys without text pass. The focus events are handled
// here but still travel on to the base filter.
bool TFrmCadBeneficios::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtCodigo) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_F2) {
                spbtnPesqCod->click();
                return true;
            }
            const QString t = k->text();
            if (!t.isEmpty() && t.at(0).isPrint() && !RegistroBase::TeclaDeCodigo(t.at(0))) return true;
        } else if (event->type() == QEvent::FocusIn) {
            dbedtCodigoEnter();
        } else if (event->type() == QEvent::FocusOut) {
            dbedtCodigoExit();
        }
    } else if (watched == dblcbTipoBen && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Delete empties the class.
        if (cdsBeneficios->Active() && !SomenteLeitura) {
            // A row being browsed must enter edit state before its field can be cleared; one
            // already in insert or edit is left in that state.
            if (cdsBeneficios->State() == TDataSetState::dsBrowse) cdsBeneficios->Edit();
            cdsBeneficios->FieldByName(QStringLiteral("CODIGO_TIPOBEN"))->Clear();
        }
        // Consumed even when the window is read-only or the dataset is closed, so the combo itself
        // does not act on Delete.
        return true;
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Closes and reopens the class dataset, so every call fetches the list afresh. Each item shows the
// description and carries the class code as its data.
void TFrmCadBeneficios::carregaClasses()
{
    // Clearing and filling a combo changes its current index: the first item added to an empty one
    // becomes current. Blocked signals keep those changes from reaching anything connected to the
    // combo, and the block lasts until the method returns.
    const QSignalBlocker bloqueio(dblcbTipoBen);
    dblcbTipoBen->clear();
    cdsTipoBeneficios->Close();
    cdsTipoBeneficios->Open();
    for (cdsTipoBeneficios->First(); !cdsTipoBeneficios->Eof(); cdsTipoBeneficios->Next())
        dblcbTipoBen->addItem(cdsTipoBeneficios->FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                              cdsTipoBeneficios->FieldByName(QStringLiteral("CODIGO_TIPOBEN"))->AsInteger());
    // Undoes that automatic selection, so no class appears chosen before a benefit supplies one.
    dblcbTipoBen->setCurrentIndex(-1);
}

void TFrmCadBeneficios::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    cdsTipoBeneficios->SetConnection(Conexao());
    // The classes are loaded before the benefits are opened, so the combo already has its items
    // when a benefit's class has to be shown.
    carregaClasses();
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsBeneficios, {btnGravar, btnCancelar, btnExcluir});
    // Groups thousands and fixes two decimals: 1234.5 appears as 1,234.50, with whatever
    // separators are in force. FindField allows for a result set without this column.
    if (TField* valor = cdsBeneficios->FindField(QStringLiteral("VALOR"))) valor->DisplayFormat = QStringLiteral("#,##0.00");
    if (!SomenteLeitura) NovoRegistro();
}

// Proposes the next code without reserving it; aplica deals with another workstation storing it
// first. The focus goes to the class because the code is already filled in.
void TFrmCadBeneficios::NovoRegistro()
{
    if (SomenteLeitura || !cdsBeneficios->Active()) return;
    cdsBeneficios->Insert();
    cdsBeneficios->SetValue(Codigo, TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("Beneficios"),
                                                                      QStringLiteral("Codigo_Beneficio")));
    dblcbTipoBen->setFocus(Qt::OtherFocusReason);
}

// True lets the caller leave the row: nothing pending, changes dropped on request, or saved. Each
// failed test names the control to correct and returns false with the row still open, so the order
// of the tests decides which message comes first when several fields are empty.
bool TFrmCadBeneficios::SalvaPendencias(bool Pergunta)
{
    if (TFuncaoConfig::SemAlteracaoPendente(cdsBeneficios, QStringLiteral("DESCRICAO"), metaObject()->className(),
                                            SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        TFuncaoConfig::CancelaTodos();
        return true;
    }
    if (cdsBeneficios->FieldByName(Codigo)->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código deve ser informado!"), dbedtCodigo);
        return false;
    }
    const QString classe = cdsBeneficios->FieldByName(QStringLiteral("CODIGO_TIPOBEN"))->AsString();
    if (classe.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Classificação do beneficio deve ser informada!"), dblcbTipoBen);
        return false;
    }
    const QString descricao = cdsBeneficios->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    if (descricao.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Descrição deve ser informada!"), dbedtDescricao);
        return false;
    }
    // Tested for inserts alone: an existing benefit whose description and class did not change
    // would find its own row and be refused.
    if (cdsBeneficios->State() == TDataSetState::dsInsert
        && TFuncaoGeral::AbreSQL1(QStringLiteral("select codigo_beneficio from beneficios where descricao = ? and codigo_tipoben = ?"),
                                  {descricao, classe.toLongLong()})
               > 0) {
        // AbreSQL1 leaves its result in dmGeral->SDS1, and the code in the message is read from
        // there, so no other query may use SDS1 in between.
        TFuncaoGeral::Mensagem(QStringLiteral("Já existe uma classificação de código: ")
                                   + dmGeral->SDS1->FieldByName(QStringLiteral("CODIGO_BENEFICIO"))->AsString()
                                   + QStringLiteral(" com esta mesma descrição e esta classificação!"),
                               dbedtDescricao);
        return false;
    }
    return aplica();
}

// Posts and applies; a code taken meanwhile moves the benefit to the next code.
bool TFrmCadBeneficios::aplica()
{
    // Posts a row still in insert or edit state, since ApplyUpdates works on posted changes.
    cdsBeneficios->CheckBrowseMode();
    bool trocou = false;
    for (int tentativa = 1;; ++tentativa) {
        // Both results are reset before each attempt, so what is read after ApplyUpdates belongs
        // to this attempt and not to the previous one.
        m_conflitoChave = false;
        m_erroGravacao.clear();
        if (cdsBeneficios->ApplyUpdates(0) == 0) break;
        // Just an occupied code is worth another attempt, and ten are made at most. Starting from
        // 41, the codes 41 to 50 are tried before the save gives up.
        if (!m_conflitoChave || tentativa >= 10) {
            if (!m_erroGravacao.isEmpty())
                Dialogs::message(TMsgIcon::Error, TdmGeral::TituloSistema(),
                                 QStringLiteral("Ocorreu o seguinte erro:") + m_erroGravacao
                                     + QStringLiteral(".Contate o suporte."),
                                 mbOK);
            return false;
        }
        TField* codigo = cdsBeneficios->FieldByName(Codigo);
        cdsBeneficios->Edit();
        // Adds one to the refused code instead of asking for a new proposal. With 41 and 42
        // occupied, the first two attempts fail, the third stores the benefit as 43, and the user
        // is told so because trocou is set.
        codigo->SetValue(codigo->AsLargeInt() + 1);
        cdsBeneficios->Post();
        trocou = true;
    }
    if (trocou)
        TFuncaoGeral::Mensagem(QStringLiteral("Este benefício foi gravado com o código: ")
                               + cdsBeneficios->FieldByName(Codigo)->AsString());
    return true;
}

// Goes to the benefit with this code. Empty or non-numeric text and an unknown code lead to a new
// record, unless an insert is already open: that one is kept with what was typed in it.
void TFrmCadBeneficios::localiza(const QString& codigo)
{
    bool ok = false;
    const qint64 n = codigo.toLongLong(&ok);
    if (!ok || !cdsBeneficios->Locate(Codigo, n)) {
        if (cdsBeneficios->State() != TDataSetState::dsInsert) NovoRegistro();
    }
}

// Taken on entry because the edit is bound to the code field, so by the time the box is left the
// record may no longer show its earlier state and code.
void TFrmCadBeneficios::dbedtCodigoEnter()
{
    if (!cdsBeneficios->Active()) return;
    EstadoAnterior = cdsBeneficios->State();
    CodigoAnterior = cdsBeneficios->FieldByName(Codigo)->AsString();
}

void TFrmCadBeneficios::dbedtCodigoExit()
{
    if (!cdsBeneficios->Active()) return;
    QString codigo;
    {
        // The inner block limits the marking of this window as acting to the SaidaCodigo call; it
        // has ended before the row is cancelled or searched for.
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        codigo = TFuncaoConfig::SaidaCodigo(cdsBeneficios, EstadoAnterior, Codigo, CodigoAnterior);
    }
    // A new benefit without a description is dropped, so localiza can move away freely. One that
    // has a description stays open.
    if (cdsBeneficios->State() == TDataSetState::dsInsert
        && cdsBeneficios->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty())
        cdsBeneficios->Cancel();
    localiza(codigo);
}

void TFrmCadBeneficios::spbtnPesqCodClick()
{
    // Pending changes are settled before the search opens, so picking another benefit cannot
    // discard them unasked.
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Beneficio"), QString(), 280);
    const QString codigo = pesquisa.Pesquisa(
        QStringLiteral("Beneficio"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("Select codigo_beneficio as Cod, descricao as Nome from Beneficios order by descricao"), false);
    if (codigo.isEmpty()) return;
    if (cdsBeneficios->State() == TDataSetState::dsInsert) cdsBeneficios->Cancel();
    localiza(codigo);
}

void TFrmCadBeneficios::btnGravarClick()
{
    bool gravou = false;
    try {
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        return;
    }
    // A true result also covers an unchanged benefit, so Gravar then simply starts a new record. A
    // refused save keeps the current one on screen.
    if (gravou && !SomenteLeitura) NovoRegistro();
}

void TFrmCadBeneficios::btnCancelarClick()
{
    // First the row in edit, then the posted changes not yet applied; after both, NovoRegistro
    // starts without leftovers.
    cdsBeneficios->Cancel();
    cdsBeneficios->CancelUpdates();
    NovoRegistro();
}

void TFrmCadBeneficios::btnExcluirClick()
{
    // An insert has no stored row to delete, so it is left untouched.
    if (SomenteLeitura || !cdsBeneficios->Active() || cdsBeneficios->State() == TDataSetState::dsInsert) return;
    const qint64 codigo = cdsBeneficios->FieldByName(Codigo)->AsLargeInt();
    // The return value is the number of rows in mvbeneficios using this code. It both blocks the
    // deletion and appears in the message, so with three such rows the user reads the figure 3.
    const int usos = TFuncaoGeral::AbreSQL1(
        QStringLiteral("select codigo_beneficio from  mvbeneficios where codigo_beneficio=?"), {codigo});
    if (usos > 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não é possível excluir este benefício, pois existe(m) ")
                               + QString::number(usos) + QStringLiteral(" benefício(s) referentes a ele!"));
        return;
    }
    if (cdsBeneficios->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso do ") + TdmGeral::TituloSistema(),
                         QStringLiteral("Excluir o registro ?"), mbYes | mbNo)
        != mbYes)
        return;
    // Delete removes the row from the local dataset; ApplyUpdates is what carries the deletion to
    // the database.
    cdsBeneficios->Delete();
    if (cdsBeneficios->ApplyUpdates(0) != 0) return;
    // The window stands on a blank record when the last benefit is gone.
    if (cdsBeneficios->IsEmpty()) cdsBeneficios->Insert();
}

// The four handlers differ just in the letter for the direction. Each passes btnPrior and btnNext,
// whichever button was clicked.
void TFrmCadBeneficios::btnFirstClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsBeneficios, QStringLiteral("F"), true); }
void TFrmCadBeneficios::btnPriorClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsBeneficios, QStringLiteral("P"), true); }
void TFrmCadBeneficios::btnNextClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsBeneficios, QStringLiteral("N"), true); }
void TFrmCadBeneficios::btnLastClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsBeneficios, QStringLiteral("L"), true); }
void TFrmCadBeneficios::btnFecharClick() { fechaJanela(); }
