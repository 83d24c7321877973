// What the two entry windows share: layout of the header, list, new entry,
// header checks, save with the stock movement, restore, deletion, item list
// and printing.
#include "UEntradaEstoque.h"

#include "Abort.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UComprovanteEstoque.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UEstoqueErros.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTelaEstoque.h"
#include "USelecionaAoEntrar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

using TelaEstoque::exibicao;
using TelaEstoque::botaoPesquisa;
using TelaEstoque::TBotaoOcupado;

} // namespace

// ---------------------------------------------------------------- creation

TfrmEntradaEstoque::TfrmEntradaEstoque(const TEntradaTipo& tipo, QWidget* parent) : TfrmBase_Mov(parent), Tipo(tipo)
{
    // These members are set before montaTela and conecta run, because both already work through
    // the new names: montaTela places dbgrdItem and conecta hangs its handlers on cdsEntrada and
    // cdsItem.
    cdsEntrada = TelaEstoque::renomeia(cdsMestre, "cdsEntrada");
    cdsItem = TelaEstoque::renomeia(cdsDetalhe, "cdsItem");
    dbgrdItem = TelaEstoque::renomeia(dbgrdDetalhe, "dbgrdItem");
    edtCodigoPeca = TelaEstoque::renomeia(edtCodItem, "edtCodigoPeca");
    edtNomePeca = TelaEstoque::renomeia(edtNomeItem, "edtNomePeca");
    // CODENTR is the ENTRADAS2 column that holds the entry's code; the item query in FormShow
    // filters on the same column.
    CampoLigacaoDetalhe = QStringLiteral("CODENTR");
    montaTela();
    conecta();
    TSelecionaAoEntrar::Em(this, {dbedtCodigo});
}

// Creates the controls the entry adds to the base's, then lays all of them out again. It binds and
// connects nothing: conecta does that afterwards and needs every control made here.
void TfrmEntradaEstoque::montaTela()
{
    // The base's layouts give way to the entry's own; its controls stay.
    TelaEstoque::refazTela(this);
    dbedtData = componente<TDBDateEdit>(this, "dbedtData");
    auto* lblData = rotulo(QStringLiteral("Data:"), dbedtData, this, QStringLiteral("lblData"));
    dbeEmpenho = componente<QLineEdit>(this, "dbeEmpenho");
    auto* lblEmpenho = rotulo(QStringLiteral("Empenho:"), dbeEmpenho, this, QStringLiteral("lblEmpenho"));
    cmbTipo = componente<QComboBox>(this, "cmbTipo");
    // The combo is filled while cmbTipoChange is not yet connected. That order matters: the change
    // would call colore, which styles lblValorUnitario, and that label is created only further
    // down.
    cmbTipo->addItems(Tipo.Tipos);
    lblTipo = rotulo(QStringLiteral("Tipo de Entrada.:"), cmbTipo, this, QStringLiteral("lblTipo"));
    dbedtCodFornec = componente<QLineEdit>(this, "dbedtCodFornec");
    lblFornecedor = rotulo(QStringLiteral("Forneced.:"), dbedtCodFornec, this, QStringLiteral("lblFornecedor"));
    spbtnPesqForn = botaoPesquisa(this, "spbtnPesqForn");
    spbtnCriaForn = botaoPesquisa(this, "spbtnCriaForn", QStringLiteral("+"));
    edtNomeFornecedor = exibicao(this, "edtNomeFornecedor");
    edtNomeFornecedor->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    dbedtCodAlmox = componente<QLineEdit>(this, "dbedtCodAlmox");
    // The warehouse cannot be typed here. NovoRegistro takes it from dmConexao, and the edit only
    // shows the code of the current entry.
    dbedtCodAlmox->setReadOnly(true);
    dbedtCodAlmox->setFocusPolicy(Qt::NoFocus);
    auto* lblAlmox = rotulo(QStringLiteral("Almoxarif.:"), dbedtCodAlmox, this, QStringLiteral("lblAlmox"));
    edtNomeAlmox = exibicao(this, "edtNomeAlmox");
    dbedtNotaFiscal = componente<QLineEdit>(this, "dbedtNotaFiscal");
    lblNotaFiscal = rotulo(QStringLiteral("Nota Fiscal:"), dbedtNotaFiscal, this, QStringLiteral("lblNotaFiscal"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
    btnExcluir->setToolTip(QString());
    btnCancelar->setText(QStringLiteral("&Cancelar"));

    auto* cabecalho = new QGridLayout;
    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(dbedtCodigo);
    linha1->addWidget(spbtnPesqCod);
    linha1->addWidget(lblData);
    linha1->addWidget(dbedtData);
    linha1->addWidget(lblEmpenho);
    linha1->addWidget(dbeEmpenho);
    linha1->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) linha1->addWidget(b);
    cabecalho->addWidget(lblCodigo, 0, 0);
    cabecalho->addLayout(linha1, 0, 1);
    auto* linha2 = new QHBoxLayout;
    linha2->addWidget(cmbTipo);
    linha2->addWidget(lblNotaFiscal);
    linha2->addWidget(dbedtNotaFiscal);
    cabecalho->addWidget(lblTipo, 1, 0);
    cabecalho->addLayout(linha2, 1, 1);
    auto* linha3 = new QHBoxLayout;
    linha3->addWidget(dbedtCodFornec);
    linha3->addWidget(spbtnPesqForn);
    linha3->addWidget(spbtnCriaForn);
    linha3->addWidget(edtNomeFornecedor, 1);
    cabecalho->addWidget(lblFornecedor, 2, 0);
    cabecalho->addLayout(linha3, 2, 1);
    auto* linha4 = new QHBoxLayout;
    linha4->addWidget(dbedtCodAlmox);
    linha4->addWidget(edtNomeAlmox, 1);
    cabecalho->addWidget(lblAlmox, 3, 0);
    cabecalho->addLayout(linha4, 3, 1);

    // Item part: the window's own edits in pnlItem, then the list.
    gboxDetalhe->setObjectName(QStringLiteral("gboxItemEntrada"));
    lblCodItem->setText(QStringLiteral("Código:"));
    btnMais->setText(QStringLiteral("Item &+"));
    btnMenos->setText(QStringLiteral("Item &-"));
    // pnlItem only takes its place above the buttons and the list; the item edits created below
    // join no layout in this method.
    pnlItem = new QWidget(gboxDetalhe);
    edtUnMedida = exibicao(gboxDetalhe, "edtUnMedida");
    edtUnMedida->setToolTip(QStringLiteral("Unidade de Medida"));
    edtQuantidade = componente<QLineEdit>(gboxDetalhe, "edtQuantidade");
    edtLote = componente<QLineEdit>(gboxDetalhe, "edtLote");
    edtLote->setMaxLength(10);
    edtValidade = componente<QLineEdit>(gboxDetalhe, "edtValidade");
    DataBinding::setEditMask(edtValidade, QStringLiteral("!99/99/9999;1;_"));   // digits typed fill "dd/mm/aaaa"
    lblValorUnitario = new QLabel(gboxDetalhe);
    lblNroItens = componente<QLabel>(gboxDetalhe, "lblNroItens");
    lblValorTotal = componente<QLabel>(gboxDetalhe, "lblValorTotal");
    // A header emits sectionClicked only while its sections are clickable, and dbgrdItemTitleClick
    // sorts the list on that signal.
    dbgrdItem->horizontalHeader()->setSectionsClickable(true);

    auto* detalhe = new QVBoxLayout(gboxDetalhe);
    detalhe->addWidget(pnlItem);
    detalhe->addLayout(linhaDeBotoes({btnMais, btnMenos}));
    detalhe->addWidget(dbgrdItem, 1);
    auto* totais = new QHBoxLayout;
    totais->addWidget(lblNroItens);
    totais->addStretch();
    totais->addWidget(lblValorTotal);
    detalhe->addLayout(totais);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cabecalho);
    principal->addWidget(gboxDetalhe, 1);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnImprimir, btnFechar}));
}

// Hooks the datasets' events, binds the header edits to cdsEntrada and connects the signals. It
// runs once, from the constructor, before any dataset has a connection or a command, so the
// handlers must read their values when they are called.
void TfrmEntradaEstoque::conecta()
{
    // Apply errors reach the save, which reports them.
    cdsEntrada->OnReconcileError = nullptr;
    // Rows are found by CODI_ENTRADA alone (the base asks the form registry).
    cdsEntrada->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) f->InKey = f->FieldName.compare(QLatin1String("CODI_ENTRADA"), Qt::CaseInsensitive) == 0;
    };
    cdsItem->OnReconcileError = nullptr;
    cdsItem->BeforeOpen = [this](TClientDataSet& ds) {
        // The item query's single parameter is read at each opening, so abreItens needs no
        // argument: it shows the items of whatever entry is current. With no entry, or with a null
        // code, the parameter is -1, a code no entry is expected to have, and the list opens empty
        // but with its fields.
        const QVariant cod = cdsEntrada->Active() && !cdsEntrada->IsEmpty()
            ? cdsEntrada->Value(QStringLiteral("CODI_ENTRADA"))
            : QVariant();
        ds.SetParams({cod.isNull() ? QVariant(qint64(-1)) : cod});
    };
    cdsItem->AfterOpen = [this](TClientDataSet& ds) {
        // Each opening puts the price back to the configured decimals; AtualizaTotais then widens
        // it if a listed price needs more.
        if (TField* f = ds.FindField(QStringLiteral("VALOR"))) f->Scale = Decimais;
    };
    DataBinding::bindEdit(dbedtCodigo, cdsEntrada, QStringLiteral("CODI_ENTRADA"));
    DataBinding::bindEdit(dbeEmpenho, cdsEntrada, QStringLiteral("EMPENHO"));
    DataBinding::bindEdit(dbedtCodFornec, cdsEntrada, QStringLiteral("CODI_FORN"));
    DataBinding::bindEdit(dbedtCodAlmox, cdsEntrada, QStringLiteral("CODI_ALMOXARIFADO"));
    TelaEstoque::somenteExibe(dbedtCodAlmox);
    DataBinding::bindEdit(dbedtNotaFiscal, cdsEntrada, QStringLiteral("NOTAF"));
    DataBinding::bindComboBox(cmbTipo, cdsEntrada, QStringLiteral("TIPO"), false);
    dbedtData->SetDataSource(cdsEntrada);
    dbedtData->SetDataField(QStringLiteral("DATA"));
    for (QLineEdit* e : {dbeEmpenho, dbedtNotaFiscal}) {
        // Qt's setText emits no textEdited and moves the cursor to the end. The cursor is
        // therefore put back, and the signal is emitted by hand so that whoever listens to it gets
        // the upper case text. The second call ends the chain: "ab1" becomes "AB1", which already
        // equals its own upper case.
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            if (t != t.toUpper()) {
                const int p = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(p);
                Q_EMIT e->textEdited(e->text());
            }
        });
    }
    dbeEmpenho->setMaxLength(10);
    dbedtNotaFiscal->setMaxLength(10);

    // These controls need the filter installed here. dbedtCodigo and edtCodigoPeca are handled in
    // eventFilter too, but are not in this list.
    for (QWidget* w : {static_cast<QWidget*>(dbedtData), static_cast<QWidget*>(dbedtCodFornec),
                       static_cast<QWidget*>(dbedtNotaFiscal), static_cast<QWidget*>(edtQuantidade),
                       static_cast<QWidget*>(edtLote), static_cast<QWidget*>(edtValidade)})
        w->installEventFilter(this);
    connect(cmbTipo, &QComboBox::currentIndexChanged, this, [this] { cmbTipoChange(); });
    connect(spbtnPesqForn, &QToolButton::clicked, this, &TfrmEntradaEstoque::spbtnPesqFornClick);
    connect(spbtnCriaForn, &QToolButton::clicked, this, &TfrmEntradaEstoque::spbtnCriaFornClick);
    connect(btnMais, &QPushButton::clicked, this, [this] { btnMaisClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmEntradaEstoque::btnImprimirClick);
    connect(dbgrdItem->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmEntradaEstoque::dbgrdItemTitleClick);
}

// Turns focus changes and keys of the watched edits into calls to this window's enter and exit
// methods. Returning true swallows a key; everything else goes on to the base's filter, so the
// base still sees the event after the method here has run. The exception is the focus of
// dbedtCodigo, which skips TfrmBase_Mov.
bool TfrmEntradaEstoque::eventFilter(QObject* watched, QEvent* event)
{
    const auto t = event->type();
    // Only focus changes that SaidaReal accepts count as entering or leaving; the others run no
    // enter or exit method here.
    const bool sai = t == QEvent::FocusOut && SaidaReal(event);
    const bool entra = t == QEvent::FocusIn && SaidaReal(event);
    if (watched == dbedtCodigo && (t == QEvent::FocusIn || t == QEvent::FocusOut)) {
        // The entry's own code exit (the base's finds keys through the form registry).
        if (entra) dbedtCodigoEnterEntrada();
        if (sai) dbedtCodigoExitEntrada();
        return TfrmCustomBase::eventFilter(watched, event);
    }
    if (watched == edtCodigoPeca && t == QEvent::KeyPress) {
        // Tab and Shift+Tab leave the item code (its exit runs) instead of
        // being swallowed as a key that is not a digit.
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Tab || k == Qt::Key_Backtab) return TfrmCustomBase::eventFilter(watched, event);
    }
    if (watched == edtCodigoPeca && (entra || sai)) {
        if (entra) edtCodigoPecaEnter();
        else edtCodigoPecaExit();
    } else if (watched == dbedtData && (entra || sai)) {
        if (entra) dbedtDataEnter();
        else dbedtDataExit();
    } else if (watched == dbedtCodFornec) {
        if (sai) dbedtCodFornecExit();
        if (t == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            // Going through click() keeps the rules of HabilitaCampos for the keys as well: Qt
            // ignores click() on a disabled button, so F2 and F3 do nothing on a locked entry.
            if (k == Qt::Key_F2) spbtnPesqForn->click();
            if (k == Qt::Key_F3) spbtnCriaForn->click();
        }
    } else if (watched == dbedtNotaFiscal && sai) {
        dbedtNotaFiscalExit();
    } else if (watched == edtValidade && sai) {
        edtValidadeExit();
    } else if ((watched == edtQuantidade || watched == edtLote) && t == QEvent::KeyPress) {
        const QString texto = static_cast<QKeyEvent*>(event)->text();
        // Only printable characters are checked. Backspace, Enter and the arrows carry no
        // printable text and must get through, or the edit could not be corrected or left.
        if (!texto.isEmpty() && texto.at(0).isPrint()) {
            const QChar c = texto.at(0);
            const bool ok = watched == edtQuantidade
                ? (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                : ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                   || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || QStringLiteral(",-./").contains(c));
            // Dropping the event here keeps the character out of the edit: "-" is refused in the
            // quantity but accepted in the lot, and "7" is accepted in both.
            if (!ok) return true;
        }
    }
    return TfrmBase_Mov::eventFilter(watched, event);
}

// Without dmGeral the user is "0", which still converts to a number for USU and USUARIO_COD.
QString TfrmEntradaEstoque::Usuario() const { return dmGeral ? dmGeral->CodigoUsuario : QStringLiteral("0"); }

QDate TfrmEntradaEstoque::DataSessao() const
{
    // The session date comes first and the workstation's clock is only the fallback. New entries
    // are dated with it and the age limit counts back from it, while the check for future dates
    // asks the server.
    return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
}

void TfrmEntradaEstoque::Foca(QWidget* w)
{
    // A null or disabled control is skipped, so callers must enable a control before asking for
    // its focus.
    if (w && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

void TfrmEntradaEstoque::OrdemDosItens(const QList<QWidget*>& campos)
{
    // Links the controls in pairs: for a, b, c it sets a before b and then b before c. A list with
    // fewer than two controls changes nothing.
    for (int i = 1; i < campos.size(); ++i) QWidget::setTabOrder(campos.at(i - 1), campos.at(i));
}

// ---------------------------------------------------------------- opening

void TfrmEntradaEstoque::FormShow(QObject* Sender)
{
    // Connection, decimals, table names and the item query must all be ready before
    // TfrmBase_Mov::FormShow, because that call opens the list and the scroll that follows opens
    // the items. What needs existing fields, such as the flag on NOME, comes after it.
    for (TClientDataSet* ds : {cdsEntrada, cdsItem}) ds->SetConnection(Conexao());
    // The limit is counted in days before the session date and includes the last day: with 7 and a
    // session on 20/03, an entry of 13/03 is accepted and one of 12/03 is refused.
    DistrAltera = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Distr_Altera"), 7);
    const int decimais = Conexao()->selectValue(QStringLiteral("select first 1 DECIMAL_ENTRADA_VLR_UNIT from CONFIG")).toInt();
    // Keeps the setting between 2 and 15: an empty CONFIG value reads as 0 and becomes 2, 4 stays
    // 4, and 20 becomes 15.
    Decimais = std::clamp(decimais, 2, 15);
    TFuncaoLocal::AjustaMaiusculasLote(edtLote);
    cdsEntrada->UpdateTableName = QStringLiteral("ENTRADAS");
    cdsItem->UpdateTableName = QStringLiteral("ENTRADAS2");
    // The left join keeps an item in the list even when its product row is not found; such a line
    // only lacks its name.
    cdsItem->CommandText = QStringLiteral(
                               "select e.CODENTR2, e.CODENTR, e.CODPECA, e.VALID, e.QUANT, e.LOTE, e.VALOR, p.NOME, "
                               "e.USUARIO_COD from ENTRADAS2 e left join ")
        + Tipo.TabelaProduto + QStringLiteral(" p on p.COD = e.CODPECA where e.CODENTR = ? order by e.CODPECA");
    cdsItem->SetKeyGenerator(QStringLiteral("CODENTR2"), QStringLiteral("GEN_ENTRADAS2"));
    // Opens the list (cdsMestreBeforeOpen), the permission and the new entry.
    TfrmBase_Mov::FormShow(Sender);
    // An apply error raises: the save reports it with its text.
    cdsEntrada->OnReconcileError = nullptr;
    cdsItem->OnReconcileError = nullptr;
    cdsEntrada->SetKeyFields({QStringLiteral("CODI_ENTRADA")});
    cdsItem->SetKeyFields({QStringLiteral("CODENTR2")});
    // NOME comes from the joined product table, so it must stay out of what is written to
    // ENTRADAS2.
    if (TField* f = cdsItem->FindField(QStringLiteral("NOME"))) f->InUpdate = false;
    // dbgrdItemTitleClick gets only the position of the clicked column and looks it up in its own
    // list of fields. Both lists must keep the same order, or a click sorts by the wrong column.
    dscDetalhe->SetColumns({QStringLiteral("CODPECA"), QStringLiteral("NOME"), QStringLiteral("LOTE"),
                            QStringLiteral("VALID"), QStringLiteral("QUANT"), QStringLiteral("VALOR")},
                           {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Lote"),
                            QStringLiteral("Validade"), QStringLiteral("Quant."), QStringLiteral("Preço Unit.")});
    if (SomenteLeitura) {
        // The list's first scroll ran before the permission was known.
        btnExcluir->setEnabled(false);
        HabilitaCampos(false);
    }
}

QString TfrmEntradaEstoque::filtroAlmoxarifados() const
{
    // For a user who is not master the returned text brings a second "?" into the query.
    // cdsMestreBeforeOpen adds the matching parameter under the same test; changing one without
    // the other leaves the number of parameters wrong.
    if (TFuncaoGeral::UsuarioMaster()) return QString();
    return QStringLiteral(" and CODI_ALMOXARIFADO in (select out_int from f_retorna_lista(?))");
}

void TfrmEntradaEstoque::cdsMestreBeforeOpen(TClientDataSet& DataSet)
{
    // Oldest first: "|<" goes to the oldest entry, ">|" to the newest.
    DataSet.CommandText = SQLLista() + QStringLiteral(" where TIPOMAT = ?") + filtroAlmoxarifados()
        + QStringLiteral(" order by DATA, CODI_ENTRADA");
    // The order follows the question marks in the command: first TIPOMAT, then the warehouse list.
    QVariantList p{Tipo.Tipo};
    if (!TFuncaoGeral::UsuarioMaster()) {
        QString lista = dmConexao ? dmConexao->AlmoxarifadosPermitidos : QString();
        // The list is passed as one text without its parentheses: "(1,2,5)" goes to
        // f_retorna_lista as "1,2,5". Without dmConexao an empty text is passed.
        p << lista.remove(QLatin1Char('(')).remove(QLatin1Char(')')).trimmed();
    }
    DataSet.SetParams(p);
}

void TfrmEntradaEstoque::abreLista()
{
    // Closing and opening again runs cdsMestreBeforeOpen, which rebuilds the command and its
    // parameters. The read-only marks are set after the opening, on the fields the open list has.
    cdsEntrada->Close();
    cdsEntrada->Open();
    if (SomenteLeitura)
        for (const auto& f : cdsEntrada->Fields()) f->ReadOnly = true;
}

void TfrmEntradaEstoque::abreItens()
{
    // Reads the items again from the database for the current entry. Callers that may hold unsaved
    // items check ChangeCount first, so that this does not replace them.
    cdsItem->Close();
    cdsItem->Open();
}

void TfrmEntradaEstoque::cdsMestreAfterScroll(TClientDataSet& DataSet)
{
    Q_UNUSED(DataSet);
    // DataGuardada holds the entry's date as text, as it was before any typing, because the period
    // checks need that date and not only the new one. It is empty when there is no entry or no
    // date.
    DataGuardada = cdsEntrada->IsEmpty() || cdsEntrada->FieldByName(QStringLiteral("DATA"))->IsNull()
        ? QString()
        : cdsEntrada->FieldByName(QStringLiteral("DATA"))->AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The two name edits are not bound to the dataset, so every change of entry has to look the
    // names up again. TipoAlmoxarifado is renewed by the first call too.
    dbedtCodAlmoxExit();
    dbedtCodFornecExit();
    // Items with pending changes stay as they are; only a list without changes is read again for
    // the new entry.
    if (cdsItem->ChangeCount() == 0) abreItens();
    AtualizaTotais();
    // Forgetting the sorted column makes the next title click start in ascending order for this
    // entry's items.
    m_indice.clear();
    LimpaItem(true);
    colore();
    btnExcluir->setEnabled(!SomenteLeitura);
    // An entry reached by scrolling has its header locked; HabilitaCampos makes the exception for
    // an empty list.
    HabilitaCampos(false);
}

// ---------------------------------------------------------------- new entry

void TfrmEntradaEstoque::NovoRegistro()
{
    if (SomenteLeitura || !cdsEntrada->Active()) return;
    LimpaItem(true);
    // An edit still open is cancelled, not posted, before the new row is appended.
    if (TFuncaoGeral::EmEdicao(cdsEntrada)) cdsEntrada->Cancel();
    cdsEntrada->Append();
    // With false the number is only a preview for the screen; SalvaPendencias draws the final one
    // with true and carries it into the items.
    cdsEntrada->SetValue(QStringLiteral("CODI_ENTRADA"), TFuncaoGeral::ValorGenerator(QStringLiteral("ENTRADAS"), false));
    cdsEntrada->SetValue(QStringLiteral("USU"), Usuario().toInt());
    cdsEntrada->SetValue(QStringLiteral("REQUIS"), 0);
    cdsEntrada->SetValue(QStringLiteral("DATA"), DataSessao());
    cdsEntrada->SetValue(QStringLiteral("TIPOMAT"), Tipo.Tipo);
    cdsEntrada->SetValue(QStringLiteral("CODI_ALMOXARIFADO"),
                         dmConexao ? dmConexao->CodigoAlmoxarifado.toLongLong() : 0);
    // This comes after CODI_ENTRADA is set, because the opening passes that code to the item
    // query. The items of the previous entry leave the list this way.
    if (cdsItem->ChangeCount() == 0) abreItens();
    DataGuardada = DataSessao().toString(QStringLiteral("dd/MM/yyyy"));
    edtNomeFornecedor->clear();
    HabilitaCampos(true);
    btnExcluir->setEnabled(false);
    dbedtCodAlmoxExit();
    AtualizaTotais();
    colore();
    // Comes after HabilitaCampos(true), since Foca does nothing on a disabled control.
    Foca(dbedtData);
}

// Unlocks the header for a new entry and locks it for a saved one. An empty list counts as new
// even when novo is false, and SomenteLeitura overrides both and keeps everything locked.
void TfrmEntradaEstoque::HabilitaCampos(bool novo)
{
    const bool vazio = cdsEntrada->Active() && cdsEntrada->IsEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{edtNomeAlmox, dbedtCodAlmox, spbtnCriaForn, spbtnPesqForn,
                                                      dbedtCodFornec, cmbTipo, dbeEmpenho, dbedtData, btnMais, btnMenos})
        w->setEnabled((novo || vazio) && !SomenteLeitura);
    // With novo false the state of the invoice number is left alone, so it can still be corrected
    // on a saved entry whose other header fields are locked.
    if (novo) dbedtNotaFiscal->setEnabled(!SomenteLeitura);
}

void TfrmEntradaEstoque::colore()
{
    // Blue marks the labels when the type is a purchase. ValidaCabecalho demands the supplier for
    // the same types and, depending on the setting, the invoice number.
    const QString cor = EhCompra() ? QStringLiteral("color: blue;") : QStringLiteral("color: black;");
    for (QLabel* l : {lblNotaFiscal, lblValorUnitario, lblFornecedor}) l->setStyleSheet(cor);
}

bool TfrmEntradaEstoque::EhCompra() const
{
    // The type stored in the current entry wins; the combo's text is used only when there is no
    // entry. The answer is yes when that type is in Tipo.Compras.
    const QString t = cdsEntrada->Active() && !cdsEntrada->IsEmpty()
        ? cdsEntrada->FieldByName(QStringLiteral("TIPO"))->AsString()
        : cmbTipo->currentText();
    return Tipo.Compras.contains(t);
}

// ---------------------------------------------------------------- header edits

void TfrmEntradaEstoque::dbedtCodigoEnterEntrada()
{
    if (!cdsEntrada->Active()) return;
    // State and code are kept as they were before typing; the exit compares with them and hands
    // them to SaidaCodigo.
    m_estadoCodigo = cdsEntrada->State();
    m_codigoEntrada = cdsEntrada->IsEmpty() ? QString() : cdsEntrada->FieldByName(QStringLiteral("CODI_ENTRADA"))->AsString();
}

void TfrmEntradaEstoque::dbedtCodigoExitEntrada()
{
    // Passing through the edit without changing the code does nothing.
    if (!cdsEntrada->Active() || dbedtCodigo->text() == m_codigoEntrada) return;
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    try {
        const QString codigo =
            TFuncaoConfig::SaidaCodigo(cdsEntrada, m_estadoCodigo, QStringLiteral("CODI_ENTRADA"), m_codigoEntrada);
        // The search covers only the loaded list. A code that is found becomes the current entry;
        // one that is not found leads to a new entry, which takes its number from the generator
        // and not from what was typed. An EAbort from SaidaCodigo ends the exit with neither.
        if (cdsEntrada->Locate(QStringLiteral("CODI_ENTRADA"), codigo.toLongLong())) return;
    } catch (const EAbort&) {
        return;
    }
    NovoRegistro();
}

void TfrmEntradaEstoque::spbtnPesqCodClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    try {
        // Pending work is settled before the search opens. Saved, discarded or nothing pending all
        // give true; false or an EAbort keeps the user on the entry.
        if (!SalvaPendencias(true)) return;
    } catch (const EAbort&) {
        return;
    }
    // The inner join leaves out entries whose supplier is not found, while an unknown warehouse
    // only leaves its name empty.
    const QString sql = QStringLiteral(
        "select e.CODI_ENTRADA as Cod, e.DATA, e.NOTAF, f.NOME_FORNECEDORES as NomeForn, "
        "a.NOME_ALMOXARIFADO as NomeAlmo from ENTRADAS e "
        "join FORNECEDORES f on f.CODI_FORNECEDORES = e.CODI_FORN "
        "left join ALMOXARIFADOS a on a.CODI_ALMOXARIFADO = e.CODI_ALMOXARIFADO "
        "where e.TIPOMAT = ") + TFuncaoGeral::TextoSQL(Tipo.Tipo)
        + QStringLiteral(" order by e.DATA desc, e.NOTAF, f.NOME_FORNECEDORES");
    TfrmPesq_Generica pesquisa;
    const bool med = Tipo.TipoProduto == 1;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), med ? 85 : 80);
    pesquisa.AdicionaColuna(QStringLiteral("data"), QStringLiteral("Data"), QString(), 70);
    pesquisa.AdicionaColuna(QStringLiteral("notaf"), QStringLiteral("Nota Fiscal"), QString(), 80);
    pesquisa.AdicionaColuna(QStringLiteral("NomeForn"), QStringLiteral("Fornecedor"), QString(), med ? 290 : 300);
    pesquisa.ExecutaPesquisa(QStringLiteral("Entradas"), QStringLiteral("Cod"), QStringLiteral("NomeForn"), sql,
                             QStringLiteral("NomeAlmo"), QString());
    const QString cod = pesquisa.ChaveRetorno;
    if (cod.isEmpty()) return;
    if (TFuncaoGeral::EmEdicao(cdsEntrada)) cdsEntrada->Cancel();
    // A chosen entry that is not in the loaded list leads to a new entry.
    if (!cdsEntrada->Locate(QStringLiteral("CODI_ENTRADA"), cod.toLongLong())) NovoRegistro();
}

// Takes the date as it stands before typing, so that the exit can check the old date together with
// the new one.
void TfrmEntradaEstoque::dbedtDataEnter() { DataGuardada = dbedtData->text(); }

void TfrmEntradaEstoque::dbedtDataExit()
{
    if (!cdsEntrada->Active()) return;
    if (TFuncaoLocal::CompetenciaDataBloqueada(cdsEntrada, DataGuardada, QStringLiteral("DATA"), btnCancelar, true))
        return;
    // The age limit matters only while the entry is being changed; passing through the date of a
    // saved entry gives no message.
    if (!TFuncaoGeral::EmEdicao(cdsEntrada)) return;
    const QDate d = TDateEdit::TextToDate(dbedtData->text());
    // An invalid date is let through here without a message, because ValidaCabecalho reports it
    // when saving.
    if (!d.isValid() || d >= DataSessao().addDays(-DistrAltera)) return;
    // The control that is getting the focus is read before the message, since a dialog can move
    // the focus.
    QWidget* destino = focusWidget();
    TFuncaoGeral::Mensagem(QStringLiteral("Não é permitido alterar Entrada de mais de ") + QString::number(DistrAltera)
                           + QStringLiteral(" dias atrás"));
    // A user on the way to cancel, print or close is not pulled back to the date, or a wrong date
    // would trap them in the field.
    if (destino != btnCancelar && destino != btnImprimir && destino != btnFechar) Foca(dbedtData);
}

void TfrmEntradaEstoque::cmbTipoChange() { colore(); }

void TfrmEntradaEstoque::dbedtCodFornecExit()
{
    // The name is cleared first, so every early return leaves it empty. ValidaCabecalho reads an
    // empty name as "supplier not found". A code that is not a number ends that way, and so does a
    // supplier whose TIPO is not 'Farmacia'.
    edtNomeFornecedor->clear();
    if (!cdsEntrada->Active() || cdsEntrada->IsEmpty()) return;
    const QString cod = cdsEntrada->FieldByName(QStringLiteral("CODI_FORN"))->AsString().trimmed();
    if (cod.isEmpty()) return;
    bool ok = false;
    const qint64 n = cod.toLongLong(&ok);
    if (!ok) return;
    edtNomeFornecedor->setText(
        Conexao()
            ->selectValue(QStringLiteral("select NOME_FORNECEDORES from FORNECEDORES where CODI_FORNECEDORES = ? "
                                         "and TIPO = 'Farmacia'"),
                          {n})
            .toString());
}

void TfrmEntradaEstoque::spbtnPesqFornClick()
{
    Foca(dbedtCodFornec);
    QString sql = QStringLiteral("select CODI_FORNECEDORES as Cod, NOME_FORNECEDORES as Nome from FORNECEDORES "
                                 "where TIPO = 'Farmacia'");
    // For this product type the search offers only distributors; the lookup in dbedtCodFornecExit
    // does not ask for that.
    if (Tipo.TipoProduto == 1) sql += QStringLiteral(" and DISTRIBUIDOR = 'S'");
    sql += QStringLiteral(" order by NOME_FORNECEDORES");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Fornecedor"), QString(), 310);
    const QString cod = pesquisa.Pesquisa(QStringLiteral("Fornecedor"), QStringLiteral("Cod"), QStringLiteral("Nome"), sql, false);
    if (cod.isEmpty()) return;
    if (!TFuncaoGeral::EmEdicao(cdsEntrada)) cdsEntrada->Edit();
    cdsEntrada->SetValue(QStringLiteral("CODI_FORN"), cod.toLongLong());
    // Setting the value from code is not a focus exit, so the lookup of the name is called
    // directly.
    dbedtCodFornecExit();
    Foca(edtCodigoPeca);
}

void TfrmEntradaEstoque::spbtnCriaFornClick()
{
    // AbreForm gets no supplier type as an argument, so it is left in dmConexao before the form
    // opens.
    if (dmConexao) dmConexao->TipoFornecedor = QStringLiteral("Farm");
    TFuncaoConfig::AbreForm(QStringLiteral("frmCadFornecedor"), 0, 0, 1);
}

void TfrmEntradaEstoque::dbedtCodAlmoxExit()
{
    // Runs on every scroll, new entry and failed save, not on leaving the edit, which takes no
    // focus. A name left empty means there is no valid warehouse: edtCodigoPecaEnter then refuses
    // items and ValidaCabecalho refuses the save.
    edtNomeAlmox->clear();
    TipoAlmoxarifado.clear();
    if (!cdsEntrada->Active() || cdsEntrada->IsEmpty()) return;
    const QVariant cod = cdsEntrada->Value(QStringLiteral("CODI_ALMOXARIFADO"));
    if (cod.isNull()) return;
    const auto linhas = Conexao()->select(
        QStringLiteral("select NOME_ALMOXARIFADO, TIPO from ALMOXARIFADOS where CODI_ALMOXARIFADO = ?"), {cod});
    if (linhas.isEmpty()) return;
    edtNomeAlmox->setText(linhas.first().value(0).toString());
    if (Tipo.TipoProduto == 1) TipoAlmoxarifado = linhas.first().value(1).toString().trimmed();
}

void TfrmEntradaEstoque::dbedtNotaFiscalExit()
{
    if (!cdsEntrada->Active() || cdsEntrada->IsEmpty()) return;
    const QString nota = dbedtNotaFiscal->text().trimmed();
    if (nota.isEmpty()) return;
    const QString forn = cdsEntrada->FieldByName(QStringLiteral("CODI_FORN"))->AsString().trimmed();
    if (forn.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Fornecedor deve ser informado antes"), dbedtCodFornec);
        return;
    }
    // Looks for the same number from the same supplier within this TIPOMAT. The entry's own code
    // is excluded, otherwise a saved entry would report itself. ValidaCabecalho does not repeat
    // this search, so a repeated number is only warned about.
    const auto linhas = Conexao()->select(
        QStringLiteral("select first 1 CODI_ENTRADA, DATA, CODI_ALMOXARIFADO from ENTRADAS where TIPOMAT = ? "
                       "and NOTAF = ? and CODI_FORN = ? and CODI_ENTRADA <> ?"),
        {Tipo.Tipo, nota, forn.toLongLong(), cdsEntrada->FieldByName(QStringLiteral("CODI_ENTRADA"))->AsLargeInt()});
    if (linhas.isEmpty()) return;
    const auto& r = linhas.first();
    TFuncaoGeral::Mensagem(QStringLiteral("Nota Fiscal já informada para este Fornecedor \r\nEntrada.: ")
                               + r.value(0).toString() + QStringLiteral("  Data.: ")
                               + r.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  Almox.: ")
                               + r.value(2).toString(),
                           dbedtNotaFiscal);
}

// ---------------------------------------------------------------- header checks

bool TfrmEntradaEstoque::ValidaCabecalho()
{
    // Note the sense of the result: true means the header failed. falha shows the message and
    // returns true, so each check can end the method in one statement, and the first failure is
    // the only one told.
    const auto falha = [](const QString& texto, QWidget* foco = nullptr) {
        TFuncaoGeral::Mensagem(texto, foco);
        return true;
    };
    // 1.
    const QString texto = dbedtData->text();
    if (TDateEdit::IsEmptyDate(texto) || !TDateEdit::IsValidDate(texto)) return falha(QStringLiteral("Data invalida!"), dbedtData);
    // The later checks need a real date, so the format is tested first. The upper limit is the
    // server's date and the lower one counts back from the session date.
    const QDate data = TDateEdit::TextToDate(texto);
    // 2.
    if (data > TFuncaoGeral::DataHoraServidor().date())
        return falha(QStringLiteral("Não é permitido entrada com data futura!"));
    // 3.
    if (data < DataSessao().addDays(-DistrAltera))
        return falha(QStringLiteral("Não é permitido alterar Entrada de mais de ") + QString::number(DistrAltera)
                     + QStringLiteral(" dias atrás"));
    // 4.
    if (dbedtCodigo->text().trimmed() == QLatin1String("0")) return falha(QStringLiteral("Código não pode ser zero!"));
    // 5.
    if (edtNomeAlmox->text().isEmpty())
        return falha(QStringLiteral("Código do almoxarifado inválido ou não cadatrado!"));
    // 6.
    if (cmbTipo->currentIndex() < 0 || cmbTipo->currentText().isEmpty()) return falha(Tipo.MsgTipo, cmbTipo);
    // 8.
    if (EhCompra()) {
        // The invoice number is required for a purchase when the entry type always asks for it;
        // otherwise the setting decides, and it must be "S".
        const bool exigeNota = Tipo.NotaSempre
            || TFuncaoConfig::LeConfigAux(QStringLiteral("NF_Entrada"), QStringLiteral("F")) == QLatin1String("S");
        if (exigeNota && dbedtNotaFiscal->text().trimmed().isEmpty())
            return falha(QStringLiteral("Informe o número da nota fiscal!"), dbedtNotaFiscal);
        // The name is looked up again here, so the test goes by the code as it is now, even if the
        // edit was never left.
        dbedtCodFornecExit();
        const QString fornecedor = dbedtCodFornec->text().trimmed();
        if (edtNomeFornecedor->text().isEmpty()) {
            // Silence drops only the repeated message: the check still fails. A different unknown
            // supplier is told again.
            if (m_silenciaFornecedor && fornecedor == m_fornecedorAvisado) return true;
            m_fornecedorAvisado = fornecedor;
            return falha(Tipo.MsgFornecedor, dbedtCodFornec);
        }
        // A found supplier clears the memory, so a later unknown one is told again, even if it was
        // told before.
        m_fornecedorAvisado = QString();
    }
    // 7.
    return TFuncaoLocal::CompetenciaBloqueada(DataGuardada, true);
}

bool TfrmEntradaEstoque::ValidaCabecalhoNaSaida()
{
    // A null m_fornecedorAvisado means no supplier has been warned about, so the first failure is
    // still told. The flag is on only during this call; a save calls ValidaCabecalho directly and
    // always tells.
    m_silenciaFornecedor = !m_fornecedorAvisado.isNull();
    const bool falhou = ValidaCabecalho();
    m_silenciaFornecedor = false;
    return falhou;
}

// ---------------------------------------------------------------- save

bool TfrmEntradaEstoque::SalvaPendencias(bool Pergunta)
{
    // True tells the caller it may go on: nothing was pending, the entry was saved, or the user
    // chose to discard it. False means that the entry stays on screen with its changes.
    if (!cdsEntrada->Active()) return true;
    // 1.
    UltimoErro.clear();
    if (TFuncaoConfig::SemAlteracaoPendente(cdsEntrada, QStringLiteral("CODI_FORN"), metaObject()->className(),
                                            SomenteLeitura))
        return true;
    // 2.
    const QString validade = edtValidade->text().remove(QLatin1Char('/')).remove(QLatin1Char('_')).trimmed();
    // A name, lot or validity left in the edits is an item not yet in the list, which the save
    // would leave out. An empty validity still holds the slashes of its mask, so they are removed
    // before the test. Answering no goes on without that item.
    if (!edtNomePeca->text().isEmpty() || !edtLote->text().isEmpty() || !validade.isEmpty()) {
        if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), Tipo.MsgItemEmEdicao, mbYes | mbNo) == mbYes)
            btnMaisClick();
    }
    // 3.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar a entrada?"),
                            mbYes | mbNo)
               != mbYes) {
        // Refusing to save drops the header and the items together and still returns true, so the
        // caller continues.
        TelaEstoque::descartaDocumento(cdsEntrada, cdsItem);
        return true;
    }
    if (!TelaEstoque::confereAlmoxarifados({cdsEntrada->Value(QStringLiteral("CODI_ALMOXARIFADO"))}, dbedtCodAlmox))
        return false;
    // 4.
    if (ValidaCabecalho()) return false;
    // An entry without items is never saved, so one whose items were all removed stops here too.
    if (cdsItem->RecordCount() == 0) {
        TFuncaoGeral::Mensagem(Tipo.MsgSemItens);
        return false;
    }
    // 5.
    const TBotaoOcupado ocupado(btnGravar);
    // 6. The shown code was only a preview: the new entry takes its code now.
    const bool novo = cdsEntrada->State() == TDataSetState::dsInsert
        || cdsEntrada->UpdateStatus() == TUpdateStatus::usInserted;
    // Both tests above are needed: a new row may still be open for typing, or already posted but
    // not yet in the database, as after a failed save. The answer is taken before the changes are
    // applied, because grava needs it to decide whether to move the stock.
    if (novo) {
        // For example, the screen shows 120 but another workstation has taken that number: this
        // call draws 121, and PropagaCodigo changes CODENTR in the items to 121 as well. Without
        // that step the items would point to another entry.
        const qint64 codigo = TFuncaoGeral::ValorGenerator(QStringLiteral("ENTRADAS"), true);
        if (!TFuncaoGeral::EmEdicao(cdsEntrada)) cdsEntrada->Edit();
        cdsEntrada->SetValue(QStringLiteral("CODI_ENTRADA"), codigo);
        TFuncaoGeral::PropagaCodigo(cdsItem, QStringLiteral("CODENTR"), QString(), QString::number(codigo));
    }
    // 7.
    cdsEntrada->CheckBrowseMode();
    // Both datasets leave editing here, so that the last typed values are among the changes that
    // grava applies.
    cdsItem->CheckBrowseMode();
    const QString codigo = cdsEntrada->FieldByName(QStringLiteral("CODI_ENTRADA"))->AsString();
    return grava(novo, codigo);
}

bool TfrmEntradaEstoque::grava(bool novo, const QString& codigo)
{
    const QString doisUsuarios = QStringLiteral("Não foi possível gravar a entrada. \r\nDois usuários tentaram atualizar o "
                                                "saldo do mesmo ")
        + Tipo.PalavraSaldo + QStringLiteral(".\r\nTente gravar novamente.");
    try {
        // 8. to 12.: prices, header, items and the stock, or nothing.
        const bool gravou = TFuncaoLocal::GravaMovimento(
            *Conexao(),
            [&](DbTransaction& tr, TPendingApply& aplicados) {
                // Everything in this function goes through tr, so a failure undoes the prices, the
                // entry and the stock together. The block may run again when a balance is held by
                // another workstation, so it should change nothing outside the transaction that a
                // second run would repeat.
                AntesDeAplicar(tr);
                // Header and items must be written before the procedure runs, because it receives
                // only the entry's code and has to find the rest in the tables.
                aplicados.Apply(tr, {cdsEntrada, cdsItem});
                // A saved entry (invoice number changed) never moves the stock again.
                if (novo)
                    tr.execute(QStringLiteral("execute procedure ") + Tipo.Procedimento + QStringLiteral("(?, 'E')"),
                               {codigo.toLongLong()});
            },
            doisUsuarios);
        if (!gravou) {
            // Each way of failing ends here and returns false, so that the unsaved entry can be
            // corrected and saved again.
            RestauraEntrada();
            return false;
        }
    } catch (const EAbort&) {
        RestauraEntrada();
        return false;
    } catch (const std::exception& e) {
        // The text is also kept in UltimoErro, which SalvaPendencias clears at the start of the
        // next attempt.
        UltimoErro = TEstoqueErros::Texto(e);
        TEstoqueErros::MostraErroGravacao(e, doisUsuarios, QStringLiteral("Não foi possível gravar a entrada. \r\nErro: "));
        RestauraEntrada();
        return false;
    }
    // From here on the entry counts as saved: its date becomes the reference for the period
    // checks, the header is locked and deletion becomes possible.
    DataGuardada = cdsEntrada->FieldByName(QStringLiteral("DATA"))->AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    HabilitaCampos(false);
    btnExcluir->setEnabled(!SomenteLeitura);
    return true;
}

void TfrmEntradaEstoque::RestauraEntrada()
{
    // Nothing was written: the rolled back entry is still whole in the
    // datasets (every change stays pending) and is shown again unsaved; the
    // next save takes a new code.
    HabilitaCampos(true);
    // There is no saved entry to delete after a failed save.
    btnExcluir->setEnabled(false);
    dbedtCodAlmoxExit();
    dbedtCodFornecExit();
    AtualizaTotais();
}

void TfrmEntradaEstoque::btnCancelarClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    // The discard comes first: it leaves no pending item, so NovoRegistro can reopen an empty
    // list. Cancelling therefore ends in a new entry, not in the one shown before.
    TelaEstoque::descartaDocumento(cdsEntrada, cdsItem);
    NovoRegistro();
}

// ---------------------------------------------------------------- deletion

bool TfrmEntradaEstoque::ExisteLancamentoPosterior(const QDate& data)
{
    // The exception is caught in btnExcluirClick, which shows its text and stops the deletion.
    if (!data.isValid()) throw std::runtime_error("Data informada é inválida!");
    const int almox = cdsEntrada->FieldByName(QStringLiteral("CODI_ALMOXARIFADO"))->AsInteger();
    return TFuncaoLocal::ExisteMovimentoPosteriorItens(Tipo.TipoProduto, almox, data, cdsItem, QStringLiteral("CODPECA"));
}

void TfrmEntradaEstoque::btnExcluirClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    // An entry still being inserted has nothing in the database to delete; the cancel button drops
    // it.
    if (SomenteLeitura || !cdsEntrada->Active() || cdsEntrada->IsEmpty()
        || cdsEntrada->State() == TDataSetState::dsInsert)
        return;
    const TBotaoOcupado ocupado(btnExcluir);
    // Code, date and warehouse are read while the entry is still current. The later movements are
    // tested again after the user's confirmation, just before the deletion, since others may have
    // recorded something while the question was open.
    const QDate data = cdsEntrada->FieldByName(QStringLiteral("DATA"))->AsDate();
    const QString dataTexto = data.toString(QStringLiteral("dd/MM/yyyy"));
    const QString almox = cdsEntrada->FieldByName(QStringLiteral("CODI_ALMOXARIFADO"))->AsString();
    try {
        // 1.
        if (TFuncaoLocal::VerificaMovimentoPosterior(cdsItem, Tipo.Tipo, almox, dataTexto, QStringLiteral("NOME"),
                                                     QStringLiteral("CODPECA")))
            return;
        // 2.
        if (TFuncaoLocal::CompetenciaBloqueada(DataGuardada, true)) return;
        // 3.
        if (TFuncaoGeral::CancelaExclusao()) return;
        // 4.
        if (ExisteLancamentoPosterior(data)) {
            Dialogs::message(TMsgIcon::Error, windowTitle(),
                             QStringLiteral("Não foi possível excluir a entrada.\r\nExiste lançamentos dos itens "
                                            "posteriores a esta entrada."));
            return;
        }
    } catch (const EAbort&) {
        return;
    } catch (const std::exception& e) {
        Dialogs::message(TMsgIcon::Error, windowTitle(), QString::fromUtf8(e.what()));
        return;
    }
    // 5.
    const qint64 cod = cdsEntrada->FieldByName(QStringLiteral("CODI_ENTRADA"))->AsLargeInt();
    // A balance another workstation holds is waited for and the deletion
    // written again, as a save is.
    const QString doisUsuarios = QStringLiteral("Não foi possível excluir a entrada. \r\nDois usuários "
                                                "tentaram atualizar o saldo do mesmo ")
        + Tipo.PalavraSaldo + QStringLiteral(".\r\nTente excluir novamente.");
    try {
        if (!TEstoqueErros::Exclui(
                *Conexao(),
                [&](DbTransaction& tr) {
                    // The deletion goes through the procedure alone. The datasets are not touched
                    // until it has succeeded, so a failure leaves the screen as it was.
                    tr.execute(QStringLiteral("execute procedure pr_del_entrada(?, ?)"), {cod, Tipo.Tipo});
                },
                doisUsuarios, windowTitle()))
            return;
    } catch (const EAbort&) {
        return;   // 6. told by the error reporter
    }
    TFuncaoGeral::Mensagem(QStringLiteral("Entrada [") + QString::number(cod) + QStringLiteral("] excluída com sucesso"));
    // Pending item changes are dropped first, otherwise cdsMestreAfterScroll would keep the
    // deleted entry's items when the list opens again.
    cdsItem->CancelUpdates();
    abreLista();
    btnCancelarClick();
}

// ---------------------------------------------------------------- items

void TfrmEntradaEstoque::LimpaItem(bool tudo)
{
    for (QLineEdit* e : {edtNomePeca, edtLote, edtValidade, edtQuantidade}) e->clear();
    // With tudo false the item code stays in its edit and only what belongs to it is cleared.
    if (tudo) edtCodigoPeca->clear();
}

void TfrmEntradaEstoque::edtCodigoPecaEnter()
{
    // An empty name means that no valid warehouse is set, and without one no item can be started.
    if (!edtNomeAlmox->text().isEmpty()) return;
    TFuncaoGeral::Mensagem(QStringLiteral("Escolha o almoxarifado!"), dbedtCodAlmox);
    edtCodigoPeca->clear();
}

void TfrmEntradaEstoque::edtValidadeExit()
{
    // The slashes and blanks of the mask do not count as a date. A validity left empty becomes
    // 01/01/2099, so the item gets a valid date without the user typing one.
    if (edtValidade->text().remove(QLatin1Char('/')).remove(QLatin1Char('_')).trimmed().isEmpty())
        edtValidade->setText(QStringLiteral("01/01/2099"));
}

void TfrmEntradaEstoque::AdicionaLinha(const QVariant& codigo, const QString& nome, const QDate& validade,
                                       const QString& lote, int quantidade, double valor)
{
    // Adds a row that stays pending until grava applies it. The totals are not renewed here, so
    // the caller has to call AtualizaTotais.
    cdsItem->Append();
    // For a new entry this is still the preview code; SalvaPendencias replaces it in every item
    // when the final one is drawn.
    cdsItem->SetValue(QStringLiteral("CODENTR"), cdsEntrada->Value(QStringLiteral("CODI_ENTRADA")));
    cdsItem->SetValue(QStringLiteral("CODPECA"), codigo);
    // NOME is filled by hand because the row was not read through the join; it only serves the
    // list and the messages and is not written.
    cdsItem->SetValue(QStringLiteral("NOME"), nome);
    cdsItem->SetValue(QStringLiteral("VALID"), validade);
    cdsItem->SetValue(QStringLiteral("LOTE"), lote);
    cdsItem->SetValue(QStringLiteral("QUANT"), quantidade);
    cdsItem->SetValue(QStringLiteral("VALOR"), valor);
    cdsItem->SetValue(QStringLiteral("USUARIO_COD"), Usuario().toLongLong());
    cdsItem->Post();
}

void TfrmEntradaEstoque::btnMenosClick()
{
    if (TFuncaoGeral::NadaParaExcluir(cdsItem)) return;
    const QString almox = cdsEntrada->FieldByName(QStringLiteral("CODI_ALMOXARIFADO"))->AsString();
    const QString data = cdsEntrada->FieldByName(QStringLiteral("DATA"))->AsDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The item is tested for movements before the period check and the question, so the user is
    // not asked about something that would then be refused.
    if (TFuncaoLocal::ItemComMovimento(cdsItem, Tipo.Tipo, almox, data, QStringLiteral("NOME"), QStringLiteral("CODPECA")))
        return;
    if (TFuncaoLocal::CompetenciaBloqueada(DataGuardada, true)) return;
    const QString nome = cdsItem->FieldByName(QStringLiteral("NOME"))->AsString();
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja excluir %1?").arg(nome),
                         mbYes | mbNo)
        != mbYes)
        return;
    // The row only leaves the list here; the database changes with the next save.
    cdsItem->Delete();
    AtualizaTotais();
}

void TfrmEntradaEstoque::AtualizaTotais()
{
    // The rows are read by number with RowValue, so the current item does not move and no scroll
    // is set off. A closed item dataset counts as zero rows.
    const int n = cdsItem->Active() ? cdsItem->RecordCount() : 0;
    // An empty entry counts no item (the shared wording says "1" below two).
    lblNroItens->setText(n == 0 ? QStringLiteral("0  ") + Tipo.Plural
                                : TFuncaoGeral::TextoQuantidade(Tipo.Singular, Tipo.Plural, n));
    double total = 0;
    int casas = Decimais;
    if (cdsItem->Active()) {
        const int q = cdsItem->FieldByName(QStringLiteral("QUANT"))->Index();
        const int v = cdsItem->FieldByName(QStringLiteral("VALOR"))->Index();
        // The total of the stored prices; the list shows each price whole.
        for (int r = 0; r < n; ++r) {
            // Prices enter the sum unrounded, and only the final text is rounded: 3 at 1.25 and 10
            // at 0.5 give 8.75, shown as 8,75.
            const double valor = cdsItem->RowValue(r, v).toDouble();
            total += cdsItem->RowValue(r, q).toInt() * valor;
            // The price that needs the most decimals sets them for the whole column: with Decimais
            // 2 and one price of 0.1234, every price shows 4.
            casas = std::max(casas, CasasDecimais(valor));
        }
        // The grid is repainted only when the number of decimals really changes.
        if (TField* f = cdsItem->FindField(QStringLiteral("VALOR")); f && f->Scale != casas) {
            f->Scale = casas;
            dbgrdItem->viewport()->update();
        }
    }
    lblValorTotal->setText(QStringLiteral("Valor Total: ") + TextoValor(total));
}

int TfrmEntradaEstoque::CasasDecimais(double valor)
{
    // The fewest decimals that give the value back (a computed price keeps
    // up to 15, the most the list's format allows).
    const double a = std::abs(valor);
    // Tries 0, 1, 2... decimals until rounding gives the value back. For 12.5, no decimals give
    // 13, which differs, and one gives 12.5, so the answer is 1. The tolerance grows with values
    // above 1, as the error of a double does. One third stops at 12, where the difference of about
    // 3.3e-13 is already within it.
    for (int casas = 0; casas < 15; ++casas) {
        const double escala = std::pow(10.0, casas);
        if (std::abs(std::round(a * escala) / escala - a) <= 1e-12 * std::max(1.0, a)) return casas;
    }
    return 15;
}

QString TfrmEntradaEstoque::TextoValor(double valor)
{
    // Half a cent goes up: 22.345 is held as 22.34499... and shows 22,35.
    const double centavos = std::round(valor * 100.0 + (valor < 0 ? -1e-6 : 1e-6));
    // The correction follows the sign, so negative values round away from zero as well. The
    // Brazilian locale gives the separators whatever the workstation uses: 1234.5 becomes
    // "1.234,50".
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(centavos / 100.0, 'f', 2);
}

// The mask has as many zeros as Decimais: 4 gives "##0.0000".
QString TfrmEntradaEstoque::FormataValor() const { return QStringLiteral("##0.") + QString(Decimais, QLatin1Char('0')); }

void TfrmEntradaEstoque::dbgrdItemTitleClick(int coluna)
{
    if (!cdsItem->Active() || cdsItem->IsEmpty()) return;
    const QStringList campos{QStringLiteral("CODPECA"), QStringLiteral("NOME"), QStringLiteral("LOTE"),
                             QStringLiteral("VALID"), QStringLiteral("QUANT"), QStringLiteral("VALOR")};
    // The list must match the column order set in FormShow; a position outside it is ignored.
    if (coluna < 0 || coluna >= campos.size()) return;
    const QString indice = QStringLiteral("TEMP") + campos.at(coluna);
    // The direction must be worked out before m_indice is overwritten. The first click on a column
    // finds another index and sorts ascending, the second finds the same one and turns to
    // descending, the third turns back. Another column starts ascending again.
    m_indiceDesc = m_indice == indice && !m_indiceDesc;
    m_indice = indice;
    cdsItem->SortBy(campos.at(coluna) + (m_indiceDesc ? QStringLiteral(" DESC") : QString()));
}

// ---------------------------------------------------------------- printing

void TfrmEntradaEstoque::btnImprimirClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    // The code is read before the save, to tell afterwards whether the same entry is still
    // current.
    const QString codigo = dbedtCodigo->text();
    try {
        // With false the user is not asked whether to save: pending changes are saved straight
        // away, and a refused save stops the printing.
        if (!SalvaPendencias(false)) return;
    } catch (const EAbort&) {
        return;
    }
    // Printing needs an entry that is no longer being edited and still has the code shown before
    // the save. A new entry left blank is still in insertion, so it ends in this message.
    if (cdsEntrada->IsEmpty() || TFuncaoGeral::EmEdicao(cdsEntrada)
        || cdsEntrada->FieldByName(QStringLiteral("CODI_ENTRADA"))->AsString() != codigo) {
        TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
        return;
    }
    // Only "S" in the parameter takes the first path; any other value prints through
    // ImprimeComprovante.
    if (TFuncaoConfig::LeConfigAux(Tipo.ParamBematech, QStringLiteral("F")) == QLatin1String("S")) ImprimeBematech();
    else ImprimeComprovante();
}

void TfrmEntradaEstoque::ImprimeBematech()
{
    QVector<TComprovanteEstoque::TLinha> linhas;
    // Field positions are looked up once, before the loop, which then reads the rows without
    // moving the current item.
    const int n = cdsItem->FieldByName(QStringLiteral("NOME"))->Index();
    const int v = cdsItem->FieldByName(QStringLiteral("VALID"))->Index();
    const int l = cdsItem->FieldByName(QStringLiteral("LOTE"))->Index();
    const int q = cdsItem->FieldByName(QStringLiteral("QUANT"))->Index();
    for (int r = 0; r < cdsItem->RecordCount(); ++r) {
        const QVariant valid = cdsItem->RowValue(r, v);
        // The validity can arrive as a date or as a date with time, and both are reduced to the
        // date. A null one gives an invalid date, which prints as empty text.
        const QDate d = valid.typeId() == QMetaType::QDateTime ? valid.toDateTime().date() : valid.toDate();
        linhas.append({cdsItem->RowValue(r, n).toString(), d.toString(QStringLiteral("dd/MM/yyyy")),
                       cdsItem->RowValue(r, l).toString(), cdsItem->RowValue(r, q).toString()});
    }
    // The name printed is that of the user stored in the entry, who may not be the one printing
    // it. If the code is not found, the name is empty.
    const QString usuario =
        Conexao()
            ->selectValue(QStringLiteral("select NOME from USUARIOS where CODIGO = ?"),
                          {cdsEntrada->FieldByName(QStringLiteral("USU"))->AsInteger()})
            .toString();
    TComprovanteEstoque::ImprimeMovimento(Tipo.TituloRecibo, Tipo.CabecalhoRecibo,
                                          cdsEntrada->FieldByName(QStringLiteral("DATA"))->AsDate().toString(
                                              QStringLiteral("dd/MM/yyyy")),
                                          usuario, linhas);
}
