/*
 * Edits the items of one list among the many that share the table TAB_NOME, each list being a row
 * of TAB_TIPO. CreateTipo finds or creates the list by name and sets TipoCod, which the item
 * queries filter by, so it has to run before the window is shown. FormShow then loads the items
 * and starts a new one through NovoItem, or locks the window for users who may only read.
 * m_codigoAutomatico holds the code the window proposed, or -1 once the user typed another;
 * erroGravacao uses it to tell a clash that can be solved with the next code from one that must be
 * reported.
 */
#include "UCad_Generico.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UMenuWalk.h"
#include "UPesq_Generica.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCad_Generico);

namespace {

// Ends in a space, so the places that build a full title trim it and add a single space
// themselves.
const QString kCaption = QStringLiteral("Cadastro ");
// Has no WHERE, which FormShow adds. TAB_TIPO_COD and USUARIO_COD are bound to no edit but must be
// selected, because NovoItem and SalvaPendencias fill them in.
const QString kCampos = QStringLiteral("SELECT COD, NOME, TAB_TIPO_COD, ATIVO, SIGLA, VALOR, ORDEM, TIPO, USUARIO_COD FROM TAB_NOME");

} // namespace

// A description of blanks counts as none: with "  " and " COR " the result is "COR". A real
// description is returned as it is, without trimming.
QString NomeExibicaoLista(const QString& descricao, const QString& nome)
{
    return descricao.trimmed().isEmpty() ? nome.trimmed() : descricao;
}

// ---------------------------------------------------------------- creation

TfrmCad_Generico::TfrmCad_Generico(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmCad_Generico"));
    setWindowTitle(kCaption);
    cdsPrincipal = new TClientDataSet(this, QStringLiteral("cdsPrincipal"));
    // The provider updates by key only: the item's code within its list.
    cdsPrincipal->UpdateTableName = QStringLiteral("TAB_NOME");
    // Called for a record that ApplyUpdates could not write, so it runs inside SalvaPendencias.
    cdsPrincipal->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        erroGravacao(ds, e, k, d);
    };
    // The edits are bound to cdsPrincipal while they are built, so the dataset has to exist by
    // now.
    montaTela();
    conecta();
}

TfrmCad_Generico::TfrmCad_Generico(QWidget* owner, bool camposExtras, const QString& tipoNome)
    : TfrmCad_Generico(owner)
{
    // The delegated constructor has already built the widgets, which CreateTipo needs to show or
    // hide the extra row.
    CreateTipo(camposExtras, tipoNome);
}

void TfrmCad_Generico::CreateTipo(bool camposExtras, const QString& tipoNome)
{
    // 1.
    TipoNome = tipoNome;
    // 2.
    const QString nome = TFuncaoGeral::TextoSQL(tipoNome);
    // The answer lies in dmGeral->SDS1, which other AbreSQL1 calls use too, so its fields are read
    // at once. The name goes through TextoSQL because it is put straight into the SQL text.
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("SELECT COD, Descr FROM TAB_TIPO WHERE NOME = ") + nome) > 0) {
        TipoCod = dmGeral->SDS1->FieldByName(QStringLiteral("COD"))->AsInteger();
        TipoDescr = dmGeral->SDS1->FieldByName(QStringLiteral("DESCR"))->AsString();
    } else {
        // 3. A list met for the first time is created.
        TFuncaoConfig::ExecutaComando(
            QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, TIPO, USUARIO_COD) VALUES ((SELECT COALESCE(MAX(COD), 0) + 1 "
                           "FROM TAB_TIPO), ")
                + nome + QStringLiteral(", NULL, 1)"),
            true);
        // The INSERT worked out the code itself, as the highest plus one (12 gives 13, an empty
        // table gives 1), so it has to be read back.
        TFuncaoGeral::AbreSQL1(QStringLiteral("SELECT COD FROM TAB_TIPO WHERE NOME = ") + nome);
        TipoCod = dmGeral->SDS1->FieldByName(QStringLiteral("COD"))->AsInteger();
        // A list just created has no description, so titles fall back to its name.
        TipoDescr.clear();
    }
    // 4.
    aplicaCamposExtras(camposExtras);
    // The window carries its list's name from the start, not only once shown.
    setWindowTitle(kCaption.trimmed() + QLatin1Char(' ') + NomeExibicaoLista(TipoDescr, TipoNome));
}

void TfrmCad_Generico::montaTela()
{
    dbeCod = componente<QLineEdit>(this, "dbeCod");
    lblCodigo = rotulo(QStringLiteral("Código:"), dbeCod, this, "lblCodigo");
    btnPesqCodigo = botao<QToolButton>(this, "btnPesqCodigo", QStringLiteral("..."));
    dbchkAtivo = botao<QCheckBox>(this, "dbchkAtivo", QStringLiteral("Ativo"));
    dbeNome = componente<QLineEdit>(this, "dbeNome");
    lblDescricao = rotulo(QStringLiteral("Descrição:"), dbeNome, this, "lblDescricao");

    // The four extra fields and their labels sit in one widget, so hiding it hides them all.
    m_linhaExtra = new QWidget(this);
    dbedtSigla = componente<QLineEdit>(m_linhaExtra, "dbedtSigla");
    lblSigla = rotulo(QStringLiteral("Sigla:"), dbedtSigla, m_linhaExtra, "lblSigla");
    dbedtTipo = componente<QLineEdit>(m_linhaExtra, "dbedtTipo");
    lblTipo = rotulo(QStringLiteral("Tipo:"), dbedtTipo, m_linhaExtra, "lblTipo");
    dbedtOrdem = componente<QLineEdit>(m_linhaExtra, "dbedtOrdem");
    lblOrdem = rotulo(QStringLiteral("Ordem:"), dbedtOrdem, m_linhaExtra, "lblOrdem");
    dbedtValor = componente<QLineEdit>(m_linhaExtra, "dbedtValor");
    lblValor = rotulo(QStringLiteral("Valor:"), dbedtValor, m_linhaExtra, "lblValor");

    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar(F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* grade = new QGridLayout;
    grade->addWidget(lblCodigo, 0, 0);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(dbeCod);
    linhaCodigo->addWidget(btnPesqCodigo);
    linhaCodigo->addStretch();
    linhaCodigo->addWidget(dbchkAtivo);
    grade->addLayout(linhaCodigo, 0, 1);
    grade->addWidget(lblDescricao, 1, 0);
    grade->addWidget(dbeNome, 1, 1);

    auto* extra = new QHBoxLayout(m_linhaExtra);
    extra->setContentsMargins(0, 0, 0, 0);
    // Only the first pair spells out its type; the list takes the type from it for the other
    // three.
    for (auto [l, e] : {std::pair<QLabel*, QLineEdit*>{lblSigla, dbedtSigla}, {lblTipo, dbedtTipo},
                        {lblOrdem, dbedtOrdem}, {lblValor, dbedtValor}}) {
        extra->addWidget(l);
        extra->addWidget(e);
    }

    auto* botoes = new QHBoxLayout;
    for (QToolButton* b : {btnFirst, btnPrior, btnNext, btnLast}) botoes->addWidget(b);
    botoes->addStretch();
    for (QPushButton* b : {btnGravar, btnCancelar, btnImprimir, btnFechar}) botoes->addWidget(b);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addWidget(m_linhaExtra);
    principal->addStretch();
    principal->addLayout(botoes);

    // Qt skips hidden widgets when tabbing, so without the extra row Tab goes from the description
    // on to btnGravar.
    setTabOrder(dbeCod, dbeNome);
    setTabOrder(dbeNome, dbedtSigla);
    setTabOrder(dbedtSigla, dbedtTipo);
    setTabOrder(dbedtTipo, dbedtOrdem);
    setTabOrder(dbedtOrdem, dbedtValor);
    setTabOrder(dbedtValor, btnGravar);

    // The edits work on the current row of cdsPrincipal, which is why the checks in
    // SalvaPendencias read the fields and not the widgets.
    DataBinding::bindEdit(dbeCod, cdsPrincipal, QStringLiteral("COD"));
    DataBinding::bindCheckBox(dbchkAtivo, cdsPrincipal, QStringLiteral("ATIVO"));
    DataBinding::bindEdit(dbeNome, cdsPrincipal, QStringLiteral("NOME"));
    DataBinding::bindEdit(dbedtSigla, cdsPrincipal, QStringLiteral("SIGLA"));
    DataBinding::bindEdit(dbedtTipo, cdsPrincipal, QStringLiteral("TIPO"));
    DataBinding::bindEdit(dbedtOrdem, cdsPrincipal, QStringLiteral("ORDEM"));
    DataBinding::bindEdit(dbedtValor, cdsPrincipal, QStringLiteral("VALOR"));
    // The extra row starts hidden; CreateTipo shows it for the lists that ask for it.
    aplicaCamposExtras(false);
}

void TfrmCad_Generico::conecta()
{
    dbeCod->installEventFilter(this);
    connect(btnPesqCodigo, &QToolButton::clicked, this, &TfrmCad_Generico::btnPesqCodigoClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCad_Generico::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCad_Generico::btnCancelarClick);
    connect(btnFirst, &QToolButton::clicked, this, &TfrmCad_Generico::btnFirstClick);
    connect(btnPrior, &QToolButton::clicked, this, &TfrmCad_Generico::btnPriorClick);
    connect(btnNext, &QToolButton::clicked, this, &TfrmCad_Generico::btnNextClick);
    connect(btnLast, &QToolButton::clicked, this, &TfrmCad_Generico::btnLastClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmCad_Generico::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmCad_Generico::btnFecharClick);
}

void TfrmCad_Generico::aplicaCamposExtras(bool visivel)
{
    m_linhaExtra->setVisible(visivel);
    // The height follows the extra row, 163 with it and 132 without, while the width stays as it
    // is.
    resize(width(), visivel ? 163 : 132);
}

bool TfrmCad_Generico::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbeCod) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (RepassaTecla(event, [this](int& t) { dbeCodKeyDown(t); }, [this](QChar& c) { dbeCodKeyPress(c); }))
                return true;
            break;
        case QEvent::FocusOut:
            // Leaving the code edit can replace the row on screen, so it runs only when SaidaReal
            // accepts the loss of focus.
            if (SaidaReal(event)) dbeCodExit();
            break;
        default:
            break;
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- showing and closing

void TfrmCad_Generico::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    setWindowTitle(kCaption.trimmed() + QLatin1Char(' ') + NomeExibicaoLista(TipoDescr, TipoNome));
    // Closed first because the command text changes, and a window shown again has to read its list
    // anew.
    cdsPrincipal->Close();
    cdsPrincipal->CommandText =
        kCampos + QStringLiteral(" WHERE TAB_TIPO_COD = ") + QString::number(TipoCod) + QStringLiteral(" ORDER BY NOME");
    cdsPrincipal->Open();
    // The provider updates by key only: the item's code within its list
    // (given after the fields exist).
    cdsPrincipal->SetKeyFields({QStringLiteral("TAB_TIPO_COD"), QStringLiteral("COD")});
    // The rows that hold the list are those of the menu items that open it.
    if (TFuncaoConfig::VerificaPermissao(QLatin1String(kHintCadastroGenerico) + TipoNome,
                                         dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"))) {
        // Set so that NovoItem, also when reached from a button, does not start a row in a
        // read-only window.
        SomenteLeitura = true;
        btnGravar->setEnabled(false);
        btnCancelar->setEnabled(false);
        // The fields exist only once the dataset is open, so this cannot be done earlier.
        for (const auto& f : cdsPrincipal->Fields()) f->ReadOnly = true;
        cdsPrincipal->Last();
    } else {
        NovoItem();
    }
}

void TfrmCad_Generico::FormClose(QObject* Sender, TCloseAction& Action)
{
    // A row still being typed is dropped without a question before the base class does its part of
    // the closing.
    if (TFuncaoGeral::EmEdicao(cdsPrincipal)) cdsPrincipal->Cancel();
    TfrmCustomBase::FormClose(Sender, Action);
}

void TfrmCad_Generico::btnFecharClick() { close(); }

// ---------------------------------------------------------------- items

qint64 TfrmCad_Generico::proximoCodigo()
{
    // Codes are counted within the list, so two lists may both have an item 1. Codes 1, 2 and 5
    // give 6, and an empty list gives 1. Nothing is reserved: two workstations can be given the
    // same code until one of them saves.
    TFuncaoGeral::AbreSQL1(QStringLiteral("SELECT COALESCE(MAX(COD), 0) + 1 COD  FROM TAB_NOME TN WHERE TN.TAB_TIPO_COD = ")
                           + QString::number(TipoCod));
    return dmGeral->SDS1->FieldByName(QStringLiteral("COD"))->AsLargeInt();
}

void TfrmCad_Generico::NovoItem()
{
    if (SomenteLeitura) return;   // the record shown stays on screen
    // Asked for before Insert, so that a failing query leaves no half-started row.
    const qint64 codigo = proximoCodigo();
    cdsPrincipal->Insert();
    cdsPrincipal->SetValue(QStringLiteral("COD"), codigo);
    cdsPrincipal->SetValue(QStringLiteral("TAB_TIPO_COD"), TipoCod);
    cdsPrincipal->SetValue(QStringLiteral("ATIVO"), QStringLiteral("S"));
    // Marks the code as proposed by the window, which allows it to be replaced if another
    // workstation saves it first.
    m_codigoAutomatico = codigo;
    dbeNome->setFocus(Qt::OtherFocusReason);
}

// Answers true when nothing is left to save, either because it was saved or because the user gave
// it up. It never answers false: a missing value or a refused save ends in Abort, so the caller's
// next steps do not run.
bool TfrmCad_Generico::SalvaPendencias(bool Pergunta)
{
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsPrincipal, QStringLiteral("NOME"), metaObject()->className(), SomenteLeitura))
        return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Morvexa"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
            != mbYes) {
        // Cancel drops the row being typed, and CancelUpdates the changes already posted by an
        // earlier save that was refused.
        cdsPrincipal->Cancel();
        cdsPrincipal->CancelUpdates();
        return true;
    }
    // 3.
    if (!TFuncaoGeral::EmEdicao(cdsPrincipal)) cdsPrincipal->Edit();
    // The row may have been posted by a refused save, so it was put back into edit above; the user
    // code set below needs that.
    if (cdsPrincipal->FieldByName(QStringLiteral("COD"))->IsNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o código."), dbeCod);
        Abort();
    }
    // A description of blanks only is refused as well.
    if (cdsPrincipal->FieldByName(QStringLiteral("NOME"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a descrição."), dbeNome);
        Abort();
    }
    cdsPrincipal->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario : QString());
    // Post must come before ApplyUpdates, which sends posted changes. If the proposed code 8 turns
    // out to be taken, the last function passed below gives, say, 9 and stores it in
    // m_codigoAutomatico, so that a clash on 9 is recognised too.
    cdsPrincipal->Post();
    // Another workstation may have saved an item under the code this one
    // was given meanwhile: the item takes the next free code.
    // A refused save (already reported) keeps the item on screen.
    if (!AplicaComChaveLivre(cdsPrincipal, QStringLiteral("COD"), m_conflitoCodigo,
                             [this] { return cdsPrincipal->ApplyUpdates(0); },
                             [this] { return m_codigoAutomatico = proximoCodigo(); }))
        Abort();
    return true;
}

void TfrmCad_Generico::erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta)
{
    if (CodigoAutomaticoOcupado(ds, erro, tipo, delta, QStringLiteral("COD"), m_codigoAutomatico)) {
        // The flag tells AplicaComChaveLivre that the code was taken; no message is shown, as the
        // save goes on with another code.
        m_conflitoCodigo = true;
        return;
    }
    ErroReconciliacao(ds, erro, tipo, delta);
}

// ---------------------------------------------------------------- code field

void TfrmCad_Generico::dbeCodKeyPress(QChar& Key)
{
    const QString permitidas = dmConexao ? dmConexao->TeclasNumero : QStringLiteral("0123456789\b");
    // A null QChar refuses the key.
    if (!permitidas.contains(Key)) Key = QChar();
}

void TfrmCad_Generico::dbeCodKeyDown(int& Key)
{
    if (Key == Qt::Key_F2) btnPesqCodigoClick();
}

// Typing a code looks an item up and does not renumber the one on screen. With 9 proposed in a new
// row, typing 3, which exists, leads to item 3, while typing 20, which is free, keeps the new row
// under 20 and marks the code as typed.
void TfrmCad_Generico::dbeCodExit()
{
    if (!cdsPrincipal->Active()) return;
    const TField* campo = cdsPrincipal->FieldByName(QStringLiteral("COD"));
    // An empty code is let through here and refused by SalvaPendencias.
    if (campo->IsNull()) return;
    // Read now because Cancel below puts another value in the field.
    const qint64 codigo = campo->AsLargeInt();
    // 1. A code of an item already saved, typed in a new row.
    if (cdsPrincipal->State() == TDataSetState::dsInsert
        && TFuncaoGeral::AbreSQL1(QStringLiteral("SELECT     COD,     NOME,     TAB_TIPO_COD,     USUARIO_COD FROM TAB_NOME "
                                                 "WHERE 0 = 0     AND TAB_TIPO_COD = ")
                                      + QString::number(TipoCod) + QStringLiteral("    AND COD = ?"),
                                  {codigo})
            > 0) {
        // Cancel drops the new row and returns to an earlier one. Edit then brings the dataset
        // into the state the next step tests for, where the typed code is looked up.
        cdsPrincipal->Cancel();
        cdsPrincipal->Edit();
    }
    // 2. The item of that code is shown, or a new row takes it. Leaving the
    // field of an item whose code was not changed keeps what was typed.
    if (cdsPrincipal->State() == TDataSetState::dsEdit) {
        // OldValue is the code as it was loaded. When it equals the typed one, the changes made to
        // the other fields stay.
        if (!campo->OldValue().isNull() && campo->OldValue().toLongLong() == codigo) return;
        cdsPrincipal->Cancel();
        // The changes to the item shown before are gone by now. A code that is not in the list
        // starts a new row, filled as NovoItem does but under the typed code.
        if (!cdsPrincipal->Locate(QStringLiteral("COD"), codigo)) {
            cdsPrincipal->Insert();
            cdsPrincipal->SetValue(QStringLiteral("COD"), codigo);
            cdsPrincipal->SetValue(QStringLiteral("TAB_TIPO_COD"), TipoCod);
            cdsPrincipal->SetValue(QStringLiteral("ATIVO"), QStringLiteral("S"));
            // A typed code is the user's choice, so a clash on it is to be reported and not solved
            // by renumbering.
            m_codigoAutomatico = -1;
        }
        return;
    }
    // 3. A free code typed in a new row is kept.
    if (cdsPrincipal->State() == TDataSetState::dsInsert && codigo != m_codigoAutomatico) m_codigoAutomatico = -1;
}

void TfrmCad_Generico::btnPesqCodigoClick()
{
    TfrmPesq_Generica* pesquisa = PesqGenerica();
    pesquisa->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("E"), 300);
    const QString chave = pesquisa->Pesquisa(
        NomeExibicaoLista(TipoDescr, TipoNome), QStringLiteral("COD"), QStringLiteral("NOME"),
        QStringLiteral("SELECT COD, NOME FROM TAB_NOME WHERE TAB_TIPO_COD = ") + QString::number(TipoCod)
            + QStringLiteral(" order by Ordem, Nome"),
        false);
    // Without a choice the item on screen and what was typed in it stay untouched.
    if (chave.isEmpty()) return;
    // The row being typed is given up without saving, so that Locate can move to the chosen item.
    if (TFuncaoGeral::EmEdicao(cdsPrincipal)) cdsPrincipal->Cancel();
    cdsPrincipal->Locate(QStringLiteral("COD"), chave.toLongLong());
}

// ---------------------------------------------------------------- buttons

void TfrmCad_Generico::btnGravarClick()
{
    SalvaPendencias(false);
    // Reached only when SalvaPendencias did not abort, so an item that failed to save is not
    // replaced by a new one. In a read-only window NovoItem returns at once.
    NovoItem();
}

void TfrmCad_Generico::btnCancelarClick()
{
    // An item whose save was refused is dropped too.
    cdsPrincipal->Cancel();
    // Cancel alone would leave changes that a refused save had already posted, and they would be
    // sent with the next save.
    cdsPrincipal->CancelUpdates();
    // With the changes gone there should be nothing to save, so this call serves to start a new
    // item.
    btnGravarClick();
}

// The navigation buttons move this window's records (and save it first),
// whichever window is active.
void TfrmCad_Generico::navega(const QString& letra)
{
    // Must live until the move is over, so it is a named object and not a temporary.
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    TFuncaoConfig::Navega(btnFirst, btnLast, cdsPrincipal, letra, true);
}

void TfrmCad_Generico::btnFirstClick() { navega(QStringLiteral("F")); }
void TfrmCad_Generico::btnPriorClick() { navega(QStringLiteral("P")); }
void TfrmCad_Generico::btnNextClick() { navega(QStringLiteral("N")); }
void TfrmCad_Generico::btnLastClick() { navega(QStringLiteral("L")); }

// The report is chosen by the list's name, not by its code.
void TfrmCad_Generico::btnImprimirClick() { TFuncaoConfig::AbreRelatorioGenerico(TipoNome); }
