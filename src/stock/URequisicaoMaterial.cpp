/*
 * Runs the requisition window: a base class drives the whole cycle from a TTipo description of
 * tables and names, and the material window supplies the queries, texts and item rules. Two cached
 * datasets hold the state, cdsRequis for the headers and cdsItens for the items of the current
 * header, and scrolling the first reloads the second. Edits stay in memory until SalvaPendencias
 * checks them, posts the header and hands over to GravaRequisicao, which applies both datasets and
 * the financial lines in one transaction and renumbers on a taken code. A derived constructor has
 * to create the product widgets and the grid before it calls montaTela. After a save, a cancel or
 * a deletion, a user with write permission is put on a fresh requisition.
 */
#include "URequisicaoMaterial.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UAjusteComum.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocalEstoque.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTelaEstoque.h"
#include "UqrRequisMater.h"
#include "USelecionaAoEntrar.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmRequisMater);

namespace {

// Empty when the data module is absent; the callers convert it with toLongLong, so the user code
// is then written as 0.
QString usuario() { return dmGeral ? dmGeral->CodigoUsuario : QString(); }
QString almoxSessao() { return dmConexao ? dmConexao->CodigoAlmoxarifado : QString(); }


bool digito(QChar c) { return c.isDigit(); }

// Two decimals with the decimal comma and no thousands separator ("#####0.00").
QString valorSemMilhar(double v)
{
    // 1234.5 gives "1234,50"; without OmitGroupSeparator the same locale gives "1.234,50", the
    // form MostraSaldo uses.
    QLocale l(QLocale::Portuguese, QLocale::Brazil);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'f', 2);
}

} // namespace

// ====================================================================== shared

TfrmRequisicao::TfrmRequisicao(const TTipo& tipo, QWidget* parent) : TfrmCustomBase(parent), m_tipo(tipo)
{
    // Only the datasets are created here. The widgets wait for montaTela, because it needs the
    // product edit, its buttons and the grid that the derived constructor creates after this one
    // has run.
    cdsRequis = new TClientDataSet(this, QStringLiteral("cdsRequis"));
    cdsItens = new TClientDataSet(this, QStringLiteral("cdsItens"));
}

// Returns an empty string when the dataset is closed or has no row, so callers test for empty
// instead of checking the dataset themselves.
QString TfrmRequisicao::codigo() const
{
    return cdsRequis->Active() && !cdsRequis->IsEmpty() ? cdsRequis->FieldByName(QStringLiteral("COD"))->AsString()
                                                        : QString();
}

// With the name MATERIAL, the prefix "CRÉDITO" gives "CRÉDITO REQ. MATERIAL NÚMERO ", ending in a
// space to which the code is appended. The text works as a search key in LCTOSCONTRFIN:
// ProximoCodigoLivre and LancaControleFinanceiro find earlier lines by it, so a change of wording
// here would cut them off from the rows already stored.
QString TfrmRequisicao::Rotulo(const QString& prefixo) const
{
    return prefixo + QStringLiteral(" REQ. ") + m_tipo.Nome + QStringLiteral(" NÚMERO ");
}

// Creates the widgets, lays them out and ends by binding them. It dereferences edtCodProduto,
// btnPesqProduto, spbtnCriaProduto and grdItens, which the derived constructor must have set by
// then; m_modeloItens exists only after it returns.
void TfrmRequisicao::montaTela(const QString& rotuloProduto)
{
    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setMaximumWidth(90);
    lblCodigo = rotulo(QStringLiteral("Código:"), dbedtCodigo, this, QStringLiteral("lblCodigo"));
    spbtnPesqCod = botao<QToolButton>(this, "spbtnPesqCod", QStringLiteral("..."));
    // A date edit: the field follows the typing, a date typed in part is
    // completed on leaving, no keystroke is refused with a box.
    dbedtData = componente<TDBDateEdit>(this, "dbedtData");
    dbedtData->setMaximumWidth(100);
    dbedtAlmox = componente<QLineEdit>(this, "dbedtAlmox");
    // The warehouse is not typed: a new requisition takes it from the session in NovaRequisicao.
    dbedtAlmox->setReadOnly(true);
    dbedtAlmox->setMaximumWidth(70);
    edtNomeAlmox = componente<QLineEdit>(this, "edtNomeAlmox");
    edtNomeAlmox->setReadOnly(true);
    dbedtOrgao = componente<QLineEdit>(this, "dbedtOrgao");
    dbedtOrgao->setMaximumWidth(70);
    edtNomeOrgao = componente<QLineEdit>(this, "edtNomeOrgao");
    edtNomeOrgao->setReadOnly(true);
    spbtnPesqOrgao = botao<QToolButton>(this, "spbtnPesqOrgao", QStringLiteral("..."));
    spbtnCriaOrgao = botao<QToolButton>(this, "spbtnCriaOrgao", QStringLiteral("+"));
    cboxSituacao = componente<QComboBox>(this, "cboxSituacao");
    // The order is part of the stored data: index 0, 1 or 2 is saved in VINC as 1, 2 or 3, and
    // btnMenosClick tests index 2 for a served requisition. Moving an entry would change the
    // meaning of existing rows.
    cboxSituacao->addItems({QStringLiteral("Não Atendido"), QStringLiteral("Parcialmente"), QStringLiteral("Já Atendido")});
    DBMemo1 = componente<QPlainTextEdit>(this, "DBMemo1");
    DBMemo1->setMaximumHeight(60);
    grpSaldoFinanc = componente<QGroupBox>(this, "grpSaldoFinanc");
    grpSaldoFinanc->setTitle(QStringLiteral("Saldo Financeiro.:"));
    edtSaldoFinanc = componente<QLineEdit>(this, "edtSaldoFinanc");
    edtSaldoFinanc->setReadOnly(true);
    (new QHBoxLayout(grpSaldoFinanc))->addWidget(edtSaldoFinanc);
    edtCodProduto->setMaximumWidth(70);
    edtNomeProduto = componente<QLineEdit>(this, "edtNomeProduto");
    edtNomeProduto->setReadOnly(true);
    edtQuant = componente<QLineEdit>(this, "edtQuant");
    edtQuant->setMaximumWidth(70);
    edtEstoque = componente<QLineEdit>(this, "edtEstoque");
    edtEstoque->setReadOnly(true);
    edtEstoque->setMaximumWidth(70);
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("Item &+"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("Item &-"));
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnImprime = botao<QPushButton>(this, "btnImprime", QStringLiteral("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* grade = new QGridLayout;
    // Builds one grid row, with the label in column 0 and the edit plus its companions in column
    // 1. Row 0 reuses the lblCodigo made above and ignores texto; a second label would leave the
    // member pointing at a widget outside the layout.
    auto linha = [&](int l, const QString& texto, QWidget* edit, std::initializer_list<QWidget*> outros) {
        grade->addWidget(l == 0 ? static_cast<QWidget*>(lblCodigo) : rotulo(texto, edit, this), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(edit);
        for (QWidget* w : outros) h->addWidget(w);
        grade->addLayout(h, l, 1);
    };
    linha(0, QStringLiteral("Código:"), dbedtCodigo, {spbtnPesqCod, btnFirst, btnPrior, btnNext, btnLast});
    auto* rotSit = rotulo(QStringLiteral("Situação.:"), cboxSituacao, this);
    linha(1, QStringLiteral("Data:"), dbedtData, {rotSit, cboxSituacao});
    linha(2, QStringLiteral("Almoxarifado:"), dbedtAlmox, {edtNomeAlmox});
    linha(3, QStringLiteral("Orgão Requis.:"), dbedtOrgao, {spbtnPesqOrgao, spbtnCriaOrgao, edtNomeOrgao});
    linha(4, QStringLiteral("Observações"), DBMemo1, {});
    auto* rotQ = rotulo(QStringLiteral("Quantidade:"), edtQuant, this);
    auto* rotE = rotulo(QStringLiteral("Estoque:"), edtEstoque, this);
    linha(5, rotuloProduto, edtCodProduto, {btnPesqProduto, spbtnCriaProduto, edtNomeProduto, rotQ, edtQuant, rotE, edtEstoque,
                                            btnMais, btnMenos});
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addWidget(grpSaldoFinanc);
    // The stretch of 1 gives the extra height of the window to the items grid.
    principal->addWidget(grdItens, 1);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnImprime, btnFechar}));
    // Stays hidden until FormShow has read whether financial control is in use.
    grpSaldoFinanc->setVisible(false);
    // Has to come after every widget exists, since it binds them, installs the event filter on
    // them and connects their signals.
    conecta();
    TSelecionaAoEntrar::Em(this, {dbedtCodigo});
}

// Ties the widgets to the datasets and the datasets to their handlers. From here on a move in
// cdsRequis refreshes the screen through AfterScroll, and an error while applying reaches erroCab
// or erroItem.
void TfrmRequisicao::conecta()
{
    DataBinding::bindEdit(dbedtCodigo, cdsRequis, QStringLiteral("COD"));
    dbedtData->SetDataSource(cdsRequis);
    dbedtData->SetDataField(QStringLiteral("DATA"));
    DataBinding::bindEdit(dbedtAlmox, cdsRequis, QStringLiteral("ALMOX"));
    TelaEstoque::somenteExibe(dbedtAlmox);
    DataBinding::bindEdit(dbedtOrgao, cdsRequis, QStringLiteral("ORGAO"));
    DataBinding::bindMemo(DBMemo1, cdsRequis, QStringLiteral("OBS"));
    m_modeloItens = new TDataSetModel(cdsItens, this);
    grdItens->setModel(m_modeloItens);
    cdsRequis->AfterScroll = [this](TClientDataSet&) { cdsRequisAfterScroll(); };
    // Updates and deletions find rows by their code; the joined columns are never written.
    for (TClientDataSet* ds : {cdsRequis, cdsItens}) TelaEstoque::gravaPelaChave(ds, QStringLiteral("COD"));
    // The two reconcile handlers differ in the flag they raise: a taken header code and a taken
    // item code are cured in different ways by GravaRequisicao.
    cdsRequis->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        erroCab(ds, e, k, d);
    };
    cdsItens->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        erroItem(ds, e, k, d);
    };
    // One filter serves all these widgets. The quantity and the memo need it for their keys, the
    // situation box for the loss of focus, and the code fields for both.
    for (QWidget* w : {static_cast<QWidget*>(dbedtCodigo), static_cast<QWidget*>(dbedtOrgao),
                       static_cast<QWidget*>(edtCodProduto), static_cast<QWidget*>(edtQuant),
                       static_cast<QWidget*>(cboxSituacao), static_cast<QWidget*>(DBMemo1)})
        w->installEventFilter(this);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmRequisicao::spbtnPesqCodClick);
    connect(spbtnPesqOrgao, &QToolButton::clicked, this, &TfrmRequisicao::spbtnPesqOrgaoClick);
    connect(spbtnCriaOrgao, &QToolButton::clicked, this, &TfrmRequisicao::spbtnCriaOrgaoClick);
    connect(btnPesqProduto, &QToolButton::clicked, this, [this] { btnPesqProdutoClick(); });
    connect(spbtnCriaProduto, &QToolButton::clicked, this, &TfrmRequisicao::spbtnCriaProdutoClick);
    connect(btnMais, &QPushButton::clicked, this, [this] { btnMaisClick(); });
    connect(btnMenos, &QPushButton::clicked, this, [this] { btnMenosClick(); });
    connect(btnFirst, &QPushButton::clicked, this, &TfrmRequisicao::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmRequisicao::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmRequisicao::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmRequisicao::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmRequisicao::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmRequisicao::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmRequisicao::btnExcluirClick);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRequisicao::btnImprimeClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmRequisicao::btnFecharClick);
}

// Sees each event before the widget does. Returning true swallows a key, as for F2, F3 and refused
// characters; focus events are acted on and then passed along, so the widget still does its own
// focus work.
bool TfrmRequisicao::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        // Backspace, Enter and the like carry a control character or no text at all, so they are
        // not printable and pass; only visible characters are tested by the digit rules below.
        const bool imprimivel = !t.isEmpty() && t.at(0).isPrint();
        if (watched == dbedtCodigo) {
            // The comma runs the click and then returns true. Going through click() means F2 does
            // nothing while the button is disabled, whereas the other fields call their handler
            // directly.
            if (k->key() == Qt::Key_F2) return spbtnPesqCod->click(), true;
            if (imprimivel && !digito(t.at(0))) return true;
        } else if (watched == dbedtOrgao) {
            if (k->key() == Qt::Key_F2) return spbtnPesqOrgaoClick(), true;
            if (k->key() == Qt::Key_F3) return spbtnCriaOrgaoClick(), true;
            if (imprimivel && !digito(t.at(0))) return true;
        } else if (watched == edtCodProduto) {
            if (k->key() == Qt::Key_F2) return btnPesqProdutoClick(), true;
            if (k->key() == Qt::Key_F3) return spbtnCriaProdutoClick(), true;
            if (imprimivel && !digito(t.at(0))) return true;
        } else if (watched == edtQuant) {
            if (imprimivel && !digito(t.at(0))) return true;
        } else if (watched == DBMemo1 && imprimivel && dmConexao && dmConexao->LetraMaiuscula != 0) {
            const QChar c = t.at(0);
            // Only a to z are converted: "b" is inserted as "B", while an accented letter such as
            // "ç" goes in as typed. insertPlainText replaces a selection just as typing would.
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
                DBMemo1->insertPlainText(QString(c.toUpper()));
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusIn && watched == dbedtCodigo) {
        // Takes a snapshot before any typing; dbedtCodigoExit compares against it on the way out.
        dbedtCodigoEnter();
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == dbedtCodigo) dbedtCodigoExit();
        else if (watched == dbedtOrgao) dbedtOrgaoExit();
        else if (watched == edtCodProduto) edtCodProdutoExit();
        else if (watched == cboxSituacao) cboxSituacaoExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Returns a complete clause starting with " where ", so the query it is added to must not have one
// of its own. Exactly one value is appended to params for the single "?", and the whole warehouse
// list travels as one string that the database function splits. For the administrator neither the
// text nor params changes. The column name is joined into the SQL as it is, so pass only a
// literal.
QString TfrmRequisicao::filtroAlmoxarifados(const QString& coluna, QVariantList& params) const
{
    // Requisitions are seen only in the user's warehouses; the administrator sees all.
    if (TFuncaoGeral::UsuarioMaster()) return QString();
    params << TAjusteComum::ListaAlmoxarifados();
    return QStringLiteral(" where ") + coluna + QStringLiteral(" in (select out_int from f_retorna_lista(?))");
}

void TfrmRequisicao::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Read before the dataset opens, because the handler that runs on scrolling looks at
    // ControleFinanceiro to decide whether to load the balance.
    ControleFinanceiro = TFuncaoConfig::LeConfigAux(QStringLiteral("Controle_Financ"), QStringLiteral("F")) == QLatin1String("S");
    grpSaldoFinanc->setVisible(ControleFinanceiro);
    QVariantList params;
    // The parts must come in this order, where before order by; params is filled while the text is
    // built and bound right after.
    cdsRequis->CommandText = SQLCabecalho() + filtroAlmoxarifados(QStringLiteral("ALMOX"), params)
        + QStringLiteral(" order by COD");
    cdsRequis->SetParams(params);
    cdsRequis->Open();
    cdsRequis->FieldByName(QStringLiteral("DATA"))->EditMask = QStringLiteral("99/99/9999;1;_");
    AbreItens();
    // metaObject() answers for the running object, so the permission is looked up under the
    // concrete window class and not under this shared base.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(), usuario(), QStringLiteral("1"));
    // A reader lands on the last requisition with its fields locked; a user who may write starts
    // on a new one. SomenteLeitura is also checked again in the handlers that change data, so
    // disabling the buttons is not the only barrier.
    if (SomenteLeitura) {
        for (QWidget* b : {static_cast<QWidget*>(btnGravar), static_cast<QWidget*>(btnCancelar),
                           static_cast<QWidget*>(btnExcluir)})
            b->setEnabled(false);
        for (const auto& f : cdsRequis->Fields()) f->ReadOnly = true;
        cdsRequis->Last();
        // Called directly so that names, situation and items are shown even when Last() finds the
        // cursor already on the last row.
        cdsRequisAfterScroll();
    } else {
        NovaRequisicao();
    }
}

// Reloads the items of the current header. The dataset is closed first, so unsaved item changes do
// not survive: cdsRequisAfterScroll calls this only when there are none, and NovaRequisicao
// cancels them beforehand.
void TfrmRequisicao::AbreItens()
{
    cdsItens->Close();
    const QString cod = codigo();
    cdsItens->CommandText = SQLItens();
    // Without a current code the query is bound to -1 instead of being skipped. The dataset still
    // opens with its columns, which btnMaisClick needs in order to append.
    cdsItens->SetParams({cod.isEmpty() ? QVariant(-1) : QVariant(cod.toLongLong())});
    cdsItens->Open();
}

void TfrmRequisicao::LimpaItem()
{
    for (QLineEdit* e : {edtCodProduto, edtNomeProduto, edtQuant, edtEstoque}) e->clear();
}

// Credits minus debits over the whole of LCTOSCONTRFIN, not per requisition or warehouse: credits
// of 1000 and debits of 350 give 650. RDB$DATABASE has a single row, so one value comes back, and
// coalesce turns a side without lines into 0 instead of making the result null. Items added in the
// window but not saved are not part of it.
double TfrmRequisicao::SaldoContaFinanceira()
{
    if (!dmConexao) return 0;
    return dmConexao->SQLConexao
        .selectValue(QStringLiteral(
            "select (select coalesce(sum(VALOR), 0) from LCTOSCONTRFIN where TIPOL = 'C') - "
            "(select coalesce(sum(VALOR), 0) from LCTOSCONTRFIN where TIPOL = 'D') from RDB$DATABASE"))
        .toDouble();
}

// Shows the copy in memory, which btnMaisClick and btnMenosClick adjust, without reading the
// database again.
void TfrmRequisicao::MostraSaldo()
{
    edtSaldoFinanc->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(SaldoFinanceiro, 'f', 2));
}

// Brings everything outside the bound fields in line with the current header: warehouse and body
// names, situation and items. A closed or empty dataset counts as VINC 0.
void TfrmRequisicao::cdsRequisAfterScroll()
{
    // NovaRequisicao, SalvaPendencias and btnExcluirClick raise this flag while they change the
    // header, so a half-filled row triggers no lookups and no reload of the items.
    if (m_mostrando) return;
    dbedtAlmoxExit();
    dbedtOrgaoExit();
    const int vinc = cdsRequis->Active() && !cdsRequis->IsEmpty() ? cdsRequis->FieldByName(QStringLiteral("VINC"))->AsInteger() : 0;
    // VINC 1 to 3 select entries 0 to 2; any other value, such as 0, selects nothing, and
    // cboxSituacaoExit then leaves the field alone.
    cboxSituacao->setCurrentIndex(vinc >= 1 && vinc <= 3 ? vinc - 1 : -1);
    // With unsaved item changes the loaded rows are kept, because a reload would drop them.
    if (cdsItens->ChangeCount() == 0) AbreItens();
}

// Copies the chosen situation to VINC, index 1 being stored as 2. An equal value returns early, so
// merely passing through the box does not put the header in edit.
void TfrmRequisicao::cboxSituacaoExit()
{
    if (!cdsRequis->Active() || SomenteLeitura || cboxSituacao->currentIndex() < 0) return;
    const int vinc = cboxSituacao->currentIndex() + 1;
    if (cdsRequis->FieldByName(QStringLiteral("VINC"))->AsInteger() == vinc) return;
    if (!TFuncaoGeral::EmEdicao(cdsRequis)) cdsRequis->Edit();
    cdsRequis->SetValue(QStringLiteral("VINC"), vinc);
}

// Looks up the warehouse name by the code on screen; an empty box converts to 0, and when no row
// is found the name is cleared. With financial control on it also reads the balance again, so
// SaldoFinanceiro restarts from the posted lines and earlier deductions made in the window are
// replaced.
void TfrmRequisicao::dbedtAlmoxExit()
{
    edtNomeAlmox->setText(Conexao()
                              ->selectValue(QStringLiteral("select NOME_ALMOXARIFADO from ALMOXARIFADOS where CODI_ALMOXARIFADO = ?"),
                                            {dbedtAlmox->text().trimmed().toLongLong()})
                              .toString());
    if (ControleFinanceiro) {
        SaldoFinanceiro = SaldoContaFinanceira();
        MostraSaldo();
    }
}

// The name follows the code on screen, and an unknown code leaves it blank; btnImprimeClick relies
// on that blank to refuse printing.
void TfrmRequisicao::dbedtOrgaoExit()
{
    edtNomeOrgao->setText(Conexao()
                              ->selectValue(QStringLiteral("select NOME from ORGAOREQ where COD = ?"),
                                            {dbedtOrgao->text().trimmed().toLongLong()})
                              .toString());
}

// ---------------------------------------------------------------- code field and searches

void TfrmRequisicao::dbedtCodigoEnter()
{
    if (!cdsRequis->Active()) return;
    // State and code are kept from the moment of entry because typing in the bound field changes
    // both before SaidaCodigo gets to see them.
    m_estadoCodigo = cdsRequis->State();
    m_codigoEntrada = cdsRequis->FieldByName(QStringLiteral("COD"))->AsString();
}

// Goes to the typed code. SaidaCodigo decides which code to look for, from the state and code kept
// on entry. When Locate finds it, the move itself reloads names and items, and AposAbrirCodigo
// then lets the concrete window add its own step; when it does not, a new requisition starts.
void TfrmRequisicao::dbedtCodigoExit()
{
    if (!cdsRequis->Active()) return;
    const QString cod = TFuncaoConfig::SaidaCodigo(cdsRequis, m_estadoCodigo, QStringLiteral("COD"), m_codigoEntrada);
    if (!cdsRequis->Locate(QStringLiteral("COD"), cod.toLongLong())) {
        NovaRequisicao();
        return;
    }
    if (codigo().isEmpty()) return;
    AposAbrirCodigo();
}

void TfrmRequisicao::spbtnPesqCodClick()
{
    // The move below would leave the current requisition, so it is saved or discarded first; a
    // failed check keeps the user where he is.
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    p.AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("C"), 70);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Almoxarifado"), QStringLiteral("E"), 250);
    QString sql = QStringLiteral("select r.Cod, r.Data, a.NOME_ALMOXARIFADO as Nome from ") + m_tipo.Tabela
        + QStringLiteral(" r left join ALMOXARIFADOS a on a.CODI_ALMOXARIFADO = r.ALMOX");
    // The list holds whole numbers only: the search takes no bound values.
    if (!TFuncaoGeral::UsuarioMaster()) {
        QStringList codigos;
        // Each piece is converted to a number and written back from that number, and pieces that
        // are not numbers are dropped: "3, 7,x" becomes 3,7. The init statement gives ok a scope
        // of one pass, so no result carries over to the next.
        for (const QString& c : TFuncaoGeral::SeparaLista(TAjusteComum::ListaAlmoxarifados(), QStringLiteral(","), true))
            if (bool ok = false; c.trimmed().toLongLong(&ok), ok) codigos << QString::number(c.trimmed().toLongLong());
        // An empty list would give "in ()", which is not valid SQL; -1 keeps the statement well
        // formed.
        sql += QStringLiteral(" where r.ALMOX in (") + (codigos.isEmpty() ? QStringLiteral("-1") : codigos.join(QLatin1Char(',')))
            + QLatin1Char(')');
    }
    sql += QStringLiteral(" order by r.Data desc");
    const QString escolhido = p.Pesquisa(NomePesquisa(), QStringLiteral("Cod"), QStringLiteral("Nome"), sql, false);
    if (escolhido.isEmpty()) return;
    // Locate searches the rows loaded by FormShow, not the database the search window has just
    // read. A code absent from them leads to a new requisition.
    if (!cdsRequis->Locate(QStringLiteral("COD"), escolhido.toLongLong())) NovaRequisicao();
}

void TfrmRequisicao::spbtnPesqOrgaoClick()
{
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Orgão Requisitante"), QStringLiteral("E"), 300);
    const QString escolhido = p.Pesquisa(QStringLiteral("Orgão Requisitante"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                         QStringLiteral("select Cod, Nome from ORGAOREQ order by Nome"), false);
    // A read-only user may still browse the list; the choice is just not written to the
    // requisition.
    if (escolhido.isEmpty() || SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsRequis)) cdsRequis->Edit();
    cdsRequis->SetValue(QStringLiteral("ORGAO"), escolhido.toLongLong());
    // Setting the field from code causes no loss of focus, so the name lookup is called by hand.
    dbedtOrgaoExit();
    edtCodProduto->setFocus(Qt::OtherFocusReason);
}

void TfrmRequisicao::spbtnCriaOrgaoClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmOrgaoReq"), 0, 0, 1); }

void TfrmRequisicao::spbtnCriaProdutoClick()
{
    // The flag in m_tipo picks the registration window, so both product kinds share this handler.
    TFuncaoConfig::AbreForm(m_tipo.Material ? QStringLiteral("frmMaterial") : QStringLiteral("frmMedicamento"), 0, 0, 1);
}

// ---------------------------------------------------------------- save

void TfrmRequisicao::InsereLancamento(DbTransaction& tr, const QDate& data, const QString& tipo, const QString& descricao,
                                      double valor)
{
    // The highest code plus one is read inside the caller's transaction. Two workstations can
    // still arrive at the same number; the primary key then refuses the later one, and
    // GravaRequisicao repeats the whole attempt.
    const qint64 cod = tr.selectValue(QStringLiteral("select coalesce(max(COD), 0) + 1 from LCTOSCONTRFIN")).toLongLong();
    tr.execute(QStringLiteral("insert into LCTOSCONTRFIN (COD, DATA, TIPOL, DESCRICAO, VALOR) values (?, ?, ?, ?, ?)"),
               {cod, data, tipo, descricao, valor});
}

// Finds a code used neither by the table nor by a financial line. Deleting a requisition leaves
// its lines behind, and a new one under the same number would have them counted as its own by
// LancaControleFinanceiro. If the table proposes 58 and a line "DÉBITO REQ. MATERIAL NÚMERO 60"
// exists, the result is 61.
qint64 TfrmRequisicao::ProximoCodigoLivre() const
{
    qint64 proximo = TFuncaoGeral::ProximoCodigoTabela(m_tipo.Tabela, QStringLiteral("COD"));
    const QString sufixo = QStringLiteral(" REQ. ") + m_tipo.Nome + QStringLiteral(" NÚMERO ");
    // The third prefix needs its own search: "CRÉDITO REQ." is not the beginning of "CRÉDITO
    // EXCLUSÃO REQ.".
    for (const QString& prefixo : {QStringLiteral("CRÉDITO"), QStringLiteral("DÉBITO"), QStringLiteral("CRÉDITO EXCLUSÃO")}) {
        const QString inicio = prefixo + sufixo;
        for (const auto& l : Conexao()->select(QStringLiteral("select DESCRICAO from LCTOSCONTRFIN where DESCRICAO starting with ?"),
                                               {inicio})) {
            bool ok = false;
            // What follows the prefix should be the code; a description with anything else there
            // fails the conversion and is passed over.
            const qint64 n = l[0].toString().mid(inicio.size()).trimmed().toLongLong(&ok);
            if (ok && n >= proximo) proximo = n + 1;
        }
    }
    return proximo;
}

// Posts the requisition's value to the financial account, items with EXC 1 as credit and with EXC
// 2 as debit, at the price now in the product table. GravaRequisicao calls it before applying the
// datasets, so the sums see the items as they stand in the database and not the pending changes.
void TfrmRequisicao::LancaControleFinanceiro(DbTransaction& tr)
{
    if (!ControleFinanceiro) return;
    const QString cod = cdsRequis->FieldByName(QStringLiteral("COD"))->AsString();
    const QDate data = cdsRequis->FieldByName(QStringLiteral("DATA"))->AsDate();
    const QString sqlValor = QStringLiteral("select coalesce(sum(p.PRECO * i.QUANT), 0) from ") + m_tipo.TabelaItens
        + QStringLiteral(" i join ") + m_tipo.TabelaProduto + QStringLiteral(" p on p.COD = i.") + m_tipo.CampoProduto
        + QStringLiteral(" where i.CODREQ = ? and i.EXC = ?");
    // Pairs each EXC value with its line type and the prefix that identifies its lines; adding a
    // prefix here means adding it to ProximoCodigoLivre as well.
    const struct {
        int exc;
        const char* tipo;
        const char* prefixo;
    } lados[] = {{1, "C", "CRÉDITO"}, {2, "D", "DÉBITO"}};
    for (const auto& l : lados) {
        const double valor = tr.selectValue(sqlValor, {cod.toLongLong(), l.exc}).toDouble();
        if (valor <= 0) continue;
        // Posted once: what earlier saves of this requisition already wrote is not written again.
        const QString descricao = Rotulo(QString::fromUtf8(l.prefixo)) + cod;
        // The description is compared whole, code included, so requisition 5 does not pick up the
        // lines of 51.
        const double lancado = tr.selectValue(QStringLiteral("select coalesce(sum(VALOR), 0) from LCTOSCONTRFIN "
                                                             "where TIPOL = ? and DESCRICAO = ?"),
                                              {QString::fromLatin1(l.tipo), descricao})
                                   .toDouble();
        // Only the difference is posted: with 150 due and 100 already there, 50 goes in, and the
        // next save finds 0 and adds nothing. Rounding to four decimals keeps the tiny remainders
        // of floating-point sums from becoming lines. A negative difference posts nothing.
        const double falta = std::round((valor - lancado) * 10000.0) / 10000.0;
        if (falta > 0) InsereLancamento(tr, data, QString::fromLatin1(l.tipo), descricao, falta);
    }
}

// A code that ChaveOcupada recognises as taken raises a flag without a message, because
// GravaRequisicao will renumber and try again. Any other error goes to the common reconcile
// handling.
void TfrmRequisicao::erroCab(TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d)
{
    if (ChaveOcupada(ds, e, k, d, m_tipo.Tabela, QStringLiteral("COD"))) {
        m_conflitoCab = true;
        return;
    }
    ErroReconciliacao(ds, e, k, d);
}

// The counterpart for item codes; its flag leads to renumeraItens, which leaves the header code as
// it is.
void TfrmRequisicao::erroItem(TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d)
{
    if (ChaveOcupada(ds, e, k, d, m_tipo.TabelaItens, QStringLiteral("COD"))) {
        m_conflitoItem = true;
        return;
    }
    ErroReconciliacao(ds, e, k, d);
}

// Moves the header and its loaded items from one code to another together, so that CODREQ keeps
// pointing at the header. Only rows that carry the old code are touched. Overrides extend this
// when other columns repeat the code.
void TfrmRequisicao::MudaCodigo(qint64 antigo, qint64 novo)
{
    // When the header was already being edited, as in PreparaGravacao, the post is left to the
    // caller; otherwise the edit opened here is also closed here.
    const bool editou = !TFuncaoGeral::EmEdicao(cdsRequis);
    if (editou) cdsRequis->Edit();
    cdsRequis->FieldByName(QStringLiteral("COD"))->SetValue(novo);
    if (editou) cdsRequis->Post();
    const int rec = cdsItens->RecNo();
    for (cdsItens->First(); !cdsItens->Eof(); cdsItens->Next()) {
        if (cdsItens->FieldByName(QStringLiteral("CODREQ"))->AsLargeInt() != antigo) continue;
        cdsItens->Edit();
        cdsItens->SetValue(QStringLiteral("CODREQ"), novo);
        cdsItens->Post();
    }
    // The loop leaves the cursor at the end, so the user's row is restored, unless there was no
    // current record.
    if (rec > 0) cdsItens->SetRecNo(rec);
}

// Only rows not yet in the database get a new code: with 200 as the highest, two new items become
// 201 and 202. Stored rows keep theirs, since updates and deletions find them by it.
void TfrmRequisicao::renumeraItens()
{
    // Items taken by another workstation's save: the new ones move past the highest code.
    qint64 proximo = Conexao()
                         ->selectValue(QStringLiteral("select coalesce(max(COD), 0) from ") + m_tipo.TabelaItens)
                         .toLongLong();
    for (cdsItens->First(); !cdsItens->Eof(); cdsItens->Next()) {
        if (cdsItens->UpdateStatus() != TUpdateStatus::usInserted) continue;
        cdsItens->Edit();
        cdsItens->SetValue(QStringLiteral("COD"), ++proximo);
        cdsItens->Post();
    }
}

// Applies the posted changes, with up to ten attempts. A code conflict is cured by renumbering and
// trying again; any other failure ends the loop with false. It returns true only after a save, and
// expects both datasets to be posted already.
bool TfrmRequisicao::GravaRequisicao(const QString& mensagemErro)
{
    DbConnection* conexao = Conexao();
    const qint64 codigoInicial = cdsRequis->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    // SalvaPendencias has posted the header by now, which ends the insert state; the update status
    // still tells that the row has never reached the database.
    const bool novo = cdsRequis->State() == TDataSetState::dsInsert || cdsRequis->UpdateStatus() == TUpdateStatus::usInserted;
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        // Cleared for each attempt, or a conflict already cured would cause another renumbering
        // when the next attempt fails for a different reason.
        m_conflitoCab = m_conflitoItem = false;
        bool gravou = false;
        try {
            gravou = TFuncaoLocalEstoque::GravaMovimento(
                *conexao,
                [this](DbTransaction& tr, TPendingApply& pendentes) {
                    // Runs in the same transaction as the datasets, so the financial lines and the
                    // requisition are written together.
                    LancaControleFinanceiro(tr);
                    pendentes.Apply(tr, {cdsRequis, cdsItens});
                },
                QStringLiteral("Não foi possível gravar a requisição. \r\nDois usuários estão alterando os mesmos dados."));
        } catch (const DbError& e) {
            // A financial line under a code another workstation just took: written again.
            if (e.isUniqueViolation() && e.constraintName.compare(QLatin1String("PK_LCTOSCONTRFIN"), Qt::CaseInsensitive) == 0)
                continue;
            // The caller's text comes first, so each product kind has its own wording before the
            // database message.
            Dialogs::message(TMsgIcon::Error, TdmGeral::TituloSistema(), mensagemErro + e.message(), mbOK);
            return false;
        }
        if (gravou) {
            const qint64 final_ = cdsRequis->FieldByName(QStringLiteral("COD"))->AsLargeInt();
            // Tells the user when a retry changed the number he had on screen, for example from
            // 120 to 123. It concerns new requisitions only.
            if (novo && final_ != codigoInicial)
                TFuncaoGeral::Mensagem(QStringLiteral("O código ") + QString::number(codigoInicial)
                                       + QStringLiteral(" foi usado por outro usuário.\r\nO registro foi gravado com o código ")
                                       + QString::number(final_) + QLatin1Char('.'));
            return true;
        }
        // The header is dealt with before the items, and each conflict costs one attempt; if the
        // item codes are taken too, the next pass reveals it.
        if (m_conflitoCab) {
            const qint64 antigo = cdsRequis->FieldByName(QStringLiteral("COD"))->AsLargeInt();
            MudaCodigo(antigo, ProximoCodigoLivre());
            continue;
        }
        if (m_conflitoItem) {
            renumeraItens();
            continue;
        }
        // Neither flag is up, so a new number would not help and repeating would meet the same
        // refusal.
        return false;
    }
    return false;
}

// True means the caller may leave this requisition: there was nothing to save, the user chose to
// discard, or the save worked. False means stay, because a check or the save itself failed.
// Pergunta decides whether the user is asked first; without it the save goes straight on.
bool TfrmRequisicao::SalvaPendencias(bool Pergunta)
{
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsRequis, QStringLiteral("ORGAO"), metaObject()->className(), SomenteLeitura))
        return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Cancel ends the edit in progress and CancelUpdates drops what had been posted but not
        // saved; the items are discarded too, as they belong to the same document.
        cdsRequis->Cancel();
        cdsRequis->CancelUpdates();
        cdsItens->CancelUpdates();
        return true;
    }
    if (!TelaEstoque::confereAlmoxarifados({cdsRequis->Value(QStringLiteral("ALMOX"))}, dbedtAlmox)) return false;
    // 3.
    if (!cdsItens->Active() || cdsItens->IsEmpty()) {
        TFuncaoGeral::Mensagem(TextoSemItens());
        return false;
    }
    if (cdsRequis->FieldByName(QStringLiteral("ALMOX"))->AsString().isEmpty()) {
        TFuncaoGeral::Mensagem(TextoAlmoxInvalido());
        return false;
    }
    if (cdsRequis->FieldByName(QStringLiteral("ORGAO"))->AsString().isEmpty()) {
        TFuncaoGeral::Mensagem(TextoOrgaoInvalido());
        return false;
    }
    if (!cdsRequis->FieldByName(QStringLiteral("DATA"))->AsDate().isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data invalida"));
        return false;
    }
    // 4.
    if (!PreparaGravacao()) return false;
    if (!TFuncaoGeral::EmEdicao(cdsRequis)) cdsRequis->Edit();
    cdsRequis->SetValue(QStringLiteral("USU"), usuario().toLongLong());
    // Taken straight from the box, since a save may start before the box has lost the focus and
    // cboxSituacaoExit has run.
    if (cboxSituacao->currentIndex() >= 0) cdsRequis->SetValue(QStringLiteral("VINC"), cboxSituacao->currentIndex() + 1);
    // Keeps a scroll raised by Post from running the lookups and the reload while the save is
    // under way.
    m_mostrando = true;
    cdsRequis->Post();
    m_mostrando = false;
    // Posts an item row still being edited, so that its values are among the changes applied next.
    cdsItens->CheckBrowseMode();
    return GravaRequisicao(m_tipo.Material ? QStringLiteral("Erro ao gravar requisição de material!\r\n\r\n")
                                           : QStringLiteral("Ocorreu um erro ao gravar.\r"));
}

// ---------------------------------------------------------------- buttons

void TfrmRequisicao::btnGravarClick()
{
    const bool gravou = TelaEstoque::salvaDocumento(this);
    // After a failed save the requisition stays on screen with its data, ready to be corrected.
    if (gravou && !SomenteLeitura) NovaRequisicao();
}

// The row edit has to end before the cached changes are dropped. btnExcluirClick also ends here,
// to leave the window on a blank requisition.
void TfrmRequisicao::btnCancelarClick()
{
    cdsRequis->Cancel();
    cdsRequis->CancelUpdates();
    cdsItens->CancelUpdates();
    NovaRequisicao();
}

// Deletes the stored requisition with direct SQL rather than through the datasets, which are
// brought up to date afterwards. A row still being inserted has nothing to delete and returns at
// once.
void TfrmRequisicao::btnExcluirClick()
{
    if (SomenteLeitura || !cdsRequis->Active() || cdsRequis->IsEmpty() || cdsRequis->State() == TDataSetState::dsInsert)
        return;
    // The kinds follow different rules: material asks for confirmation whatever the situation,
    // while the other kind refuses when VINC is above 1, that is, partly or fully served.
    if (m_tipo.Material) {
        if (Dialogs::message(TMsgIcon::Warning, QStringLiteral("Excluir"), QStringLiteral("Excluir o registro ?"), mbYes | mbNo)
            == mbNo)
            return;
    } else {
        if (cdsRequis->FieldByName(QStringLiteral("VINC"))->AsInteger() > 1) {
            TFuncaoGeral::Mensagem(QStringLiteral("Requisição já atendida, impossivel excluir"));
            return;
        }
        if (TFuncaoGeral::CancelaExclusao()) return;
    }
    // Drops an edit in progress, so the code and date read next come from the row and not from
    // something half typed.
    cdsRequis->Cancel();
    const qint64 cod = cdsRequis->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    const QDate data = cdsRequis->FieldByName(QStringLiteral("DATA"))->AsDate();
    // The credit of its items, the items and the header go together.
    try {
        TFuncaoLocalEstoque::GravaMovimento(
            *Conexao(),
            [&](DbTransaction& tr, TPendingApply&) {
                // The items with EXC 0 or 1 are returned as credit at the current price: 3 units
                // at 10 and 1 unit at 5 give a line of 35. It has to be summed before the delete
                // below removes the items.
                if (ControleFinanceiro) {
                    const double valor = tr.selectValue(QStringLiteral("select coalesce(sum(p.PRECO * i.QUANT), 0) from ")
                                                            + m_tipo.TabelaItens + QStringLiteral(" i join ") + m_tipo.TabelaProduto
                                                            + QStringLiteral(" p on p.COD = i.") + m_tipo.CampoProduto
                                                            + QStringLiteral(" where i.CODREQ = ? and i.EXC in (0, 1)"),
                                                        {cod})
                                             .toDouble();
                    if (valor > 0)
                        InsereLancamento(tr, data, QStringLiteral("C"),
                                         QStringLiteral("CRÉDITO EXCLUSÃO REQ. ") + m_tipo.Nome + QStringLiteral(" NÚMERO ")
                                             + QString::number(cod),
                                         valor);
                }
                tr.execute(QStringLiteral("delete from ") + m_tipo.TabelaItens + QStringLiteral(" where CODREQ = ?"), {cod});
                tr.execute(QStringLiteral("delete from ") + m_tipo.Tabela + QStringLiteral(" where COD = ?"), {cod});
            },
            QStringLiteral("Não foi possível excluir a requisição. \r\nDois usuários estão alterando os mesmos dados."));
    } catch (const DbError& e) {
        Dialogs::message(TMsgIcon::Error, TdmGeral::TituloSistema(), e.message(), mbOK);
        return;
    }
    // The rows were removed behind the datasets' back, so the items are closed and the headers
    // read again, with the flag up to keep the scroll from loading items for a passing row.
    // btnCancelarClick then starts a new requisition, which reopens the items.
    cdsItens->Close();
    m_mostrando = true;
    cdsRequis->Refresh();
    m_mostrando = false;
    btnCancelarClick();
}

// The letters F, P, N and L choose first, prior, next and last; otherwise the four handlers are
// the same. Names and items follow through cdsRequisAfterScroll.
void TfrmRequisicao::btnFirstClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsRequis, QStringLiteral("F"), true); }
void TfrmRequisicao::btnPriorClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsRequis, QStringLiteral("P"), true); }
void TfrmRequisicao::btnNextClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsRequis, QStringLiteral("N"), true); }
void TfrmRequisicao::btnLastClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsRequis, QStringLiteral("L"), true); }
void TfrmRequisicao::btnFecharClick() { fechaJanela(); }

void TfrmRequisicao::btnImprimeClick()
{
    if (m_tipo.Material && codigo().isEmpty()) return;
    // The report is refused while the header is in edit, since the values on screen are then not
    // the saved ones.
    if (TFuncaoGeral::EmEdicao(cdsRequis)) {
        TFuncaoGeral::Mensagem(m_tipo.Material ? QStringLiteral("É necessário gravar a requisição")
                                               : QStringLiteral("Primeiro grave a requisição"));
        return;
    }
    // Both names come from lookups, so an empty one means that the code is missing or matches no
    // row.
    if (edtNomeAlmox->text().isEmpty() || edtNomeOrgao->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Almoxarifado e orgão requisitante devem estar preenchidos"));
        return;
    }
    Imprime();
}

// ====================================================================== materials

TfrmRequisMater::TfrmRequisMater(QWidget* parent)
    : TfrmRequisicao({true, QStringLiteral("REQMAT"), QStringLiteral("REQMAT2"), QStringLiteral("MAT"), QStringLiteral("MATERIAL"),
                      QStringLiteral("MATERIAL")},
                     parent)
{
    setObjectName(QStringLiteral("frmRequisMater"));
    setWindowTitle(QStringLiteral("Requisição de Material"));
    // Each widget gets two pointers, the general one that the base class uses and the material one
    // used here. All four must be set before montaTela.
    edtCodProduto = edtCodMaterial = componente<QLineEdit>(this, "edtCodMaterial");
    btnPesqProduto = btnPesqMat = botao<QToolButton>(this, "btnPesqMat", QStringLiteral("..."));
    spbtnCriaProduto = spbtnCriaMater = botao<QToolButton>(this, "spbtnCriaMater", QStringLiteral("+"));
    grdItens = dbgrdReqMat = componente<QTableView>(this, "dbgrdReqMat");
    montaTela(QStringLiteral("Material:"));
    // The names must match columns of SQLItens. This comes after montaTela, because conecta
    // creates the model.
    m_modeloItens->SetColumns({QStringLiteral("MAT"), QStringLiteral("NOME"), QStringLiteral("QUANT")},
                              {QStringLiteral("Código"), QStringLiteral("Material"), QStringLiteral("Quantidade")});
    connect(dbgrdReqMat, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // Grid rows count from 0 and records from 1: a click on the first line, row 0, selects
        // record 1.
        cdsItens->SetRecNo(i.row() + 1);
        dbgrdReqMatCellClick();
    });
}

// Ends without where or order by, because FormShow appends both.
QString TfrmRequisMater::SQLCabecalho() const
{
    return QStringLiteral("select COD, DATA, ALMOX, ORGAO, OBS, VINC, EXC, IP, RLBK, USU, TIPO, DTALT from REQMAT");
}

// The single "?" takes the requisition code from AbreItens. The left join keeps an item on the
// list even if its material row is missing. NOME, PRECO and TOTAL are there for display and are
// not columns of REQMAT2.
QString TfrmRequisMater::SQLItens() const
{
    return QStringLiteral(
        "select r.COD, r.CODREQ, r.MAT, m.NOMEABR as NOME, r.QUANT, r.ATEND, r.LOTE, r.EXC, r.USUARIO_COD, "
        "m.PRECO, m.PRECO * r.QUANT as TOTAL from REQMAT2 r left join MATERIAL m on m.COD = r.MAT "
        "where r.CODREQ = ? order by r.ATEND, r.MAT");
}

QString TfrmRequisMater::TextoSemItens() const { return QStringLiteral("Nenhum item incluido, impossivel gravar."); }
QString TfrmRequisMater::TextoAlmoxInvalido() const { return QStringLiteral("Almoxarifado inválido."); }
QString TfrmRequisMater::TextoOrgaoInvalido() const { return QStringLiteral("Orgão requisitante invalido."); }
QString TfrmRequisMater::NomePesquisa() const { return QStringLiteral("Requisição de Material"); }

// Appends a header with its defaults and empties the item side. It does nothing for a read-only
// user or a closed dataset, so callers need not check. Pending item changes are dropped, so
// anything worth keeping must be saved before.
void TfrmRequisMater::NovaRequisicao()
{
    if (SomenteLeitura || !cdsRequis->Active()) return;
    // Append and the assignments below would otherwise reach cdsRequisAfterScroll with the row
    // only partly filled.
    m_mostrando = true;
    cdsRequis->Append();
    // A preview: the code is taken from the generator at the save.
    cdsRequis->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("REQMAT"), false));
    cdsRequis->SetValue(QStringLiteral("VINC"), 1);
    cdsRequis->SetValue(QStringLiteral("DATA"), QDate::currentDate());
    // Without a session warehouse the field stays null instead of becoming 0, and SalvaPendencias
    // refuses a requisition without one.
    cdsRequis->SetValue(QStringLiteral("ALMOX"), almoxSessao().isEmpty() ? QVariant() : QVariant(almoxSessao().toLongLong()));
    cdsRequis->SetValue(QStringLiteral("EXC"), 1);
    cdsRequis->SetValue(QStringLiteral("IP"), QString());
    cdsRequis->SetValue(QStringLiteral("RLBK"), 1);
    m_mostrando = false;
    m_proximoItem = 0;
    // Must precede AbreItens, so that unsaved items of the previous requisition are not carried
    // into this one.
    cdsItens->CancelUpdates();
    AbreItens();
    // Entry 0 corresponds to the VINC of 1 set above; the handler that normally aligns them was
    // held back by the flag, and so were the two lookups called below.
    cboxSituacao->setCurrentIndex(0);
    LimpaItem();
    dbedtAlmoxExit();
    dbedtOrgaoExit();
}

// Draws the definitive code for a new requisition. SalvaPendencias calls it after its checks, so a
// refused requisition uses up no number. Once the header has been posted it is no longer in insert
// state, so saving again after a failure keeps the code already drawn.
bool TfrmRequisMater::PreparaGravacao()
{
    if (cdsRequis->State() != TDataSetState::dsInsert) return true;
    const qint64 mostrado = cdsRequis->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    qint64 novo = 0;
    try {
        novo = TFuncaoGeral::ValorGenerator(QStringLiteral("REQMAT"), true);
    } catch (const std::exception& e) {
        // Without its code the requisition is not saved.
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Erro ao gravar"),
                         QStringLiteral("Erro ao gravar requisição de material!\r\n\r\n") + QString::fromUtf8(e.what()), mbOK);
        return false;
    }
    // If 120 was on display and another workstation drew it meanwhile, the generator gives 121
    // here, and the header and the items entered under 120 move together.
    if (novo != mostrado) MudaCodigo(mostrado, novo);
    return true;
}

// Items added in this window hold the requisition code in ATEND as well as in CODREQ. Both must
// move, because btnMaisClick recognises a repeated material by comparing ATEND with the header
// code.
void TfrmRequisMater::MudaCodigo(qint64 antigo, qint64 novo)
{
    TfrmRequisicao::MudaCodigo(antigo, novo);
    const int rec = cdsItens->RecNo();
    for (cdsItens->First(); !cdsItens->Eof(); cdsItens->Next()) {
        if (cdsItens->FieldByName(QStringLiteral("ATEND"))->AsLargeInt() != antigo) continue;
        cdsItens->Edit();
        cdsItens->SetValue(QStringLiteral("ATEND"), novo);
        cdsItens->Post();
    }
    if (rec > 0) cdsItens->SetRecNo(rec);
}

// Looks up the typed material and fills in its name and stock. Both are cleared first, so nothing
// from the previous code remains when the lookup stops early; btnMaisClick takes an empty name as
// "not found".
void TfrmRequisMater::edtCodProdutoExit()
{
    edtEstoque->clear();
    edtNomeProduto->clear();
    const QString cod = edtCodMaterial->text().trimmed();
    if (dbedtAlmox->text().trimmed().isEmpty() || cod.isEmpty()) return;
    const auto r = Conexao()->select(
        QStringLiteral("select NOMEABR, coalesce(PRECO, 0), ATIVO from MATERIAL where COD = ?"), {cod.toLongLong()});
    if (!r.isEmpty()) {
        edtNomeProduto->setText(r[0][0].toString());
        // With financial control on, a material without a price cannot be charged, so the user is
        // warned and the stock is not looked up.
        if (ControleFinanceiro && r[0][1].toDouble() == 0) {
            TFuncaoGeral::Mensagem(QStringLiteral("Preço do material deve ser cadastrado para fazer controle financeiro"),
                                   edtCodMaterial);
            return;
        }
        // Counts only batches of this warehouse that have not expired; one whose date is today
        // still counts.
        edtEstoque->setText(Conexao()
                                ->selectValue(QStringLiteral("select coalesce(sum(QT), 0) from ESTMAT where COD = ? and ALMO = ? "
                                                             "and VALID >= CURRENT_DATE"),
                                              {cod.toLongLong(), dbedtAlmox->text().trimmed().toLongLong()})
                                .toString());
    }
    // An unknown code and an inactive one end the same way, with the name cleared. isEmpty has to
    // be tested first, because r[0] does not exist for an unknown code; a null ATIVO converts to 0
    // and counts as inactive.
    if (r.isEmpty() || r[0][2].toInt() == 0) {
        edtNomeProduto->clear();
        TFuncaoGeral::Mensagem(QStringLiteral("Código de Material está inativo"), edtCodMaterial);
    }
}

void TfrmRequisMater::btnPesqProdutoClick()
{
    // The search lists only materials with a balance in the warehouse, so it needs a valid one
    // first.
    if (edtNomeAlmox->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Escolha primeiro o almoxarifado"));
        return;
    }
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Estrut"), QStringLiteral("Estruturado"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nomeabr"), QStringLiteral("Nome Abreviado"), QStringLiteral("E"), 280);
    p.AdicionaColuna(QStringLiteral("Classe"), QStringLiteral("Classe do Material"), QStringLiteral("E"), 130);
    // exists lists a material once however many stock rows it has. The warehouse is placed in the
    // text after conversion to a number, so only a number can get into the SQL.
    const QString sql = QStringLiteral(
        "select distinct m.cod, c.CODIGO as Estrut, m.NOMEABR, c.NOME as Classe, m.NOME from MATERIAL m "
        "left join CLASS_MATERIAL c on c.CODRED = m.CLASSIF where m.ATIVO = 1 and exists (select 1 from ESTMAT e "
        "where e.COD = m.COD and e.ALMO = %1 and e.QT > 0) order by m.NOMEABR")
                            .arg(dbedtAlmox->text().trimmed().toLongLong());
    p.ExecutaPesquisa(QStringLiteral("Materiais"), QStringLiteral("Cod"), QStringLiteral("Nomeabr"), sql, QStringLiteral("Nome"),
                      QString());
    if (p.ChaveRetorno.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsRequis) && !SomenteLeitura) cdsRequis->Edit();
    edtCodMaterial->setText(p.ChaveRetorno);
    // setText does not move the focus, so the lookup that normally runs on leaving the field is
    // called directly.
    edtCodProdutoExit();
    edtQuant->setFocus(Qt::OtherFocusReason);
}

// Adds the typed material to the requisition, in memory only. All refusals come before anything is
// changed, so a rejected item leaves the balance, the header and the items as they were.
void TfrmRequisMater::btnMaisClick()
{
    if (SomenteLeitura) return;
    // 1.
    if (dbedtAlmox->text().trimmed().isEmpty()) return TFuncaoGeral::Mensagem(QStringLiteral("Inclua primeiro o almoxarifado"));
    if (edtNomeProduto->text().isEmpty()) return TFuncaoGeral::Mensagem(QStringLiteral("Material não encontrado"));
    // Text that is not a number, or one too large for an int, converts to 0 and is refused
    // together with real zeros.
    const int quant = edtQuant->text().trimmed().toInt();
    if (quant <= 0) return TFuncaoGeral::Mensagem(QStringLiteral("Quantidade não pode ser zero"));
    const qint64 mat = edtCodMaterial->text().trimmed().toLongLong();
    const qint64 req = cdsRequis->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    // 3. The same material again.
    int achado = 0;
    // Holds a record number counted from 1, with 0 meaning not found, which also ends the loop.
    // RowValue reads by row index without moving the current record.
    for (int i = 0; i < cdsItens->RecordCount() && !achado; ++i) {
        if (cdsItens->RowValue(i, cdsItens->FieldByName(QStringLiteral("MAT"))->Index()).toLongLong() == mat
            && cdsItens->RowValue(i, cdsItens->FieldByName(QStringLiteral("ATEND"))->Index()).toLongLong() == req)
            achado = i + 1;
    }
    // Only a row added since the last save may grow; one already in the database is left as it was
    // requested. RowStatus counts from 0, hence the minus one.
    if (achado && cdsItens->RowStatus(achado - 1) != TUpdateStatus::usInserted) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não é permitido alterar a quantidade de um material já requisitado."));
        return;
    }
    // 2. Financial test.
    double valor = 0;
    if (ControleFinanceiro && SaldoFinanceiro > 0) {
        const double preco = Conexao()
                                 ->selectValue(QStringLiteral("select coalesce(PRECO, 0) from MATERIAL where COD = ?"), {mat})
                                 .toDouble();
        // With a balance of 100 and a price of 12.50, 6 units cost 75 and leave 25; 3 more would
        // cost 37.50 and are refused. The deduction is kept in SaldoFinanceiro only; no financial
        // line is written here.
        valor = preco * quant;
        if (valor > SaldoFinanceiro) {
            TFuncaoGeral::Mensagem(QStringLiteral("Saldo insuficiente para requisitar este material\rSaldo: ")
                                   + valorSemMilhar(SaldoFinanceiro) + QStringLiteral("\rRequisitado: ")
                                   + valorSemMilhar(valor));
            return;
        }
        SaldoFinanceiro -= valor;
        MostraSaldo();
    }
    if (!TFuncaoGeral::EmEdicao(cdsRequis)) cdsRequis->Edit();
    if (achado) {
        cdsItens->SetRecNo(achado);
        cdsItens->Edit();
        // The typed quantity is added to the existing one, not put in its place: 4 and then 3 give
        // 7.
        cdsItens->SetValue(QStringLiteral("QUANT"), cdsItens->FieldByName(QStringLiteral("QUANT"))->AsInteger() + quant);
        cdsItens->Post();
    } else {
        // 4. The next free code, past the ones given to this window's new items.
        const qint64 maximo = Conexao()->selectValue(QStringLiteral("select coalesce(max(COD), 0) from REQMAT2")).toLongLong();
        qint64 cod = maximo + 1;
        // The database does not know the new rows of this window yet, so their codes are passed
        // too: with 500 as the table maximum and new rows 501 and 502, the next is 503. If another
        // workstation saves the same code first, renumeraItens settles it at the save.
        for (int i = 0; i < cdsItens->RecordCount(); ++i)
            if (cdsItens->RowStatus(i) == TUpdateStatus::usInserted)
                cod = std::max(cod, cdsItens->RowValue(i, cdsItens->FieldByName(QStringLiteral("COD"))->Index()).toLongLong() + 1);
        cdsItens->Append();
        cdsItens->SetValue(QStringLiteral("COD"), cod);
        cdsItens->SetValue(QStringLiteral("MAT"), mat);
        cdsItens->SetValue(QStringLiteral("QUANT"), quant);
        // Until the item is received ATEND repeats the requisition code, and MudaCodigo keeps the
        // two columns in step.
        cdsItens->SetValue(QStringLiteral("ATEND"), req);
        cdsItens->SetValue(QStringLiteral("CODREQ"), req);
        // The name normally comes from the join, which does not run for an appended row, so it is
        // filled in here for the grid.
        cdsItens->SetValue(QStringLiteral("NOME"), edtNomeProduto->text());
        cdsItens->SetValue(QStringLiteral("LOTE"), QStringLiteral("SL"));
        // 0 keeps the item out of the sums of LancaControleFinanceiro, which reads 1 and 2, but it
        // is included in the credit given when the requisition is deleted.
        cdsItens->SetValue(QStringLiteral("EXC"), 0);
        cdsItens->SetValue(QStringLiteral("USUARIO_COD"), usuario().toLongLong());
        cdsItens->Post();
    }
    LimpaItem();
    edtCodMaterial->setFocus(Qt::OtherFocusReason);
}

// Removes the current item from the dataset; the database changes only at the save. Entry 2 of the
// situation box, a served requisition, blocks the removal.
void TfrmRequisMater::btnMenosClick()
{
    if (SomenteLeitura) return;
    if (cboxSituacao->currentIndex() == 2) {
        TFuncaoGeral::Mensagem(QStringLiteral("Impossível excluir. Requisição já atendida"));
        return;
    }
    if (!cdsItens->Active() || cdsItens->IsEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não há nada para excluir"));
        return;
    }
    // The value goes back before Delete, while the item is still the current row; afterwards MAT
    // and QUANT would belong to another one. The price is the one now in the table.
    if (ControleFinanceiro && ItemClicado) {
        const double preco = Conexao()
                                 ->selectValue(QStringLiteral("select coalesce(PRECO, 0) from MATERIAL where COD = ?"),
                                               {cdsItens->FieldByName(QStringLiteral("MAT"))->AsLargeInt()})
                                 .toDouble();
        SaldoFinanceiro += preco * cdsItens->FieldByName(QStringLiteral("QUANT"))->AsInteger();
        MostraSaldo();
    }
    cdsItens->Delete();
    // The header goes into edit along with the removal, even when none of its own fields changed.
    if (!TFuncaoGeral::EmEdicao(cdsRequis)) cdsRequis->Edit();
    if (!cdsItens->IsEmpty()) TFuncaoGeral::Mensagem(QStringLiteral("Selecione um item."));
}

// Runs after dbedtCodigoExit has found the typed code. It receives served items that are still
// waiting and then shows the account balance for requisitions of type "Saida".
void TfrmRequisMater::AposAbrirCodigo()
{
    const qint64 cod = cdsRequis->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    // A user who may only read the requisitions writes no entries: the served
    // items wait for a user who may change them.
    if (!SomenteLeitura
        && Conexao()
               ->selectValue(QStringLiteral("select first 1 1 from REQMAT2 where CODREQ = ? and ATEND is null and EXC = 4"), {cod})
               .isValid())
        AtendeRequisicao();
    // Cleared first, so a requisition of another type does not keep showing the figure left by the
    // previous one.
    edtSaldoFinanc->clear();
    if (ControleFinanceiro && cdsRequis->FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("Saida"))
        edtSaldoFinanc->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(SaldoContaFinanceira(), 'f', 2));
}

// Inserts one entry header for the requisition and returns its code for the lines. Without an
// invoice number the entry is a donation with a null NOTAF, otherwise a purchase. It works in the
// caller's transaction, so the header does not outlive a failure of its lines.
qint64 TfrmRequisMater::GeraEntrada(DbTransaction& tr, const QString& notaFiscal, const QVariant& fornecedor)
{
    // Entries take their codes from the generator the entry windows use.
    const qint64 cod = tr.nextGeneratorValue(QStringLiteral("GEN_ENTRADAS"));
    tr.execute(QStringLiteral("insert into ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPO, DTALT, USU, TIPOMAT, "
                              "CODI_FORN, NOTAF, REQUIS) values (?, ?, ?, ?, ?, ?, 'Material', ?, ?, ?)"),
               {cod, cdsRequis->FieldByName(QStringLiteral("DATA"))->Value(), cdsRequis->FieldByName(QStringLiteral("ALMOX"))->Value(),
                notaFiscal.isEmpty() ? QStringLiteral("Doação") : QStringLiteral("Compra"),
                cdsRequis->FieldByName(QStringLiteral("DTALT"))->Value(), usuario().toLongLong(), fornecedor,
                notaFiscal.isEmpty() ? QVariant() : QVariant(notaFiscal), cdsRequis->FieldByName(QStringLiteral("COD"))->Value()});
    return cod;
}

// Turns the served items of a requisition of type "Entrada" into entries: one ENTRADAS header per
// invoice and one ENTRADAS2 line per item. Rows qualify with ATEND null and EXC 4, and both are
// changed in the same transaction, so a second run finds nothing to do.
void TfrmRequisMater::AtendeRequisicao()
{
    // 1.
    if (cdsRequis->FieldByName(QStringLiteral("TIPO"))->AsString() != QLatin1String("Entrada")) return;
    const qint64 req = cdsRequis->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    try {
        TFuncaoLocalEstoque::GravaMovimento(
            *Conexao(),
            [&](DbTransaction& tr, TPendingApply&) {
                // 2. Read inside the transaction: a row another workstation
                // received meanwhile is not received twice.
                const auto linhas = tr.select(QStringLiteral("select COD, MAT, QUANT, LOTE, NOTAF, FORN, VALOR from REQMAT2 "
                                                             "where CODREQ = ? and ATEND is null and EXC = 4 "
                                                             "order by NOTAF, COD with lock"),
                                              {req});
                qint64 entrada = 0;
                QString notaAnterior;
                for (int i = 0; i < linhas.size(); ++i) {
                    const auto& l = linhas[i];
                    const QString nota = l[4].toString().trimmed();
                    // Relies on the order by NOTAF: invoices "", "A1", "A1" and "B2" give three
                    // entries for four items. The test for i == 0 is needed because a first row
                    // without invoice equals the initial empty notaAnterior and would get no
                    // header. The supplier of the group comes from its first row.
                    if (i == 0 || nota != notaAnterior) entrada = GeraEntrada(tr, nota, l[5]);
                    notaAnterior = nota;
                    // 3. No balance moves: no entry procedure runs.
                    const double valor = l[6].toDouble();
                    // A null, zero or negative value is written as 0. The lot and quantity are
                    // copied as served.
                    tr.execute(QStringLiteral("insert into ENTRADAS2 (CODENTR2, CODENTR, CODPECA, EXC, QUANT, LOTE, VALOR, "
                                              "USUARIO_COD) values (next value for GEN_ENTRADAS2, ?, ?, 0, ?, ?, ?, ?)"),
                               {entrada, l[1], l[2], l[3], valor > 0 ? valor : 0.0, usuario().toLongLong()});
                    // Ties the item to its entry and takes it out of the pending set that
                    // AposAbrirCodigo looks for.
                    tr.execute(QStringLiteral("update REQMAT2 set ATEND = ?, EXC = 3 where COD = ?"), {entrada, l[0]});
                }
            },
            QStringLiteral("Não foi possível receber os itens atendidos. \r\nDois usuários estão alterando os mesmos dados."));
    } catch (const DbError& e) {
        // After the message the method returns without reloading; items still pending are found
        // again the next time the code is opened.
        Dialogs::message(TMsgIcon::Error, TdmGeral::TituloSistema(),
                         QStringLiteral("Não foi possível receber os itens atendidos da requisição.\r\n\r\n") + e.message(), mbOK);
        return;
    }
    // The rows were changed by direct SQL, so the items are read again to show the new ATEND and
    // EXC.
    AbreItens();
}

void TfrmRequisMater::Imprime()
{
    // The report is given this window and lives only for the duration of the call, on the stack.
    TfrmqrRequisMater rel(this);
    rel.Visualiza();
}
