/*
 * Lets the user move stock of medicines or materials from one warehouse to another, with a header
 * in cdsTransfer and its lines in cdsItem. NovoRegistro starts a transfer, btnMaisClick and
 * btnMenosClick change the lines in memory, and no balance changes until SalvaPendencias has
 * checked the document and grava has run. There, header, lines and balances are written in one
 * call to GravaMovimento, so a failure reaches the user as a single refusal. DefineTipo must run
 * before items are opened or searched, because it sets the table names that the SQL is built from.
 * Saved transfers are not edited: they are shown, printed, or deleted by btnExcluirClick, which
 * reverses their movements.
 */
#include "UTransferEstoque.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "ReportGenerator.h"
#include "UBase_Cad.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "ULogar.h"
#include "UPesq_Generica.h"
#include "UTelaEstoque.h"

#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

REGISTRA_CLASSE(TfrmTransferEstoque);

namespace {

using TelaEstoque::exibicao;
using TelaEstoque::botaoPesquisa;
using TelaEstoque::dataTexto;
using TelaEstoque::dataDoTexto;

// One balance movement of a transfer line.
struct TMovimento {
    int item = 0;
    QString lote;
    QDate validade;
    // Signed in grava, where a negative value undoes a line. In btnExcluirClick it is the stored
    // quantity, and the directions of the movement are swapped there instead.
    int quantidade = 0;
    // Text for the message about insufficient stock; it takes no part in the balance update.
    QString nome;
};

} // namespace

// ---------------------------------------------------------------- creation

TfrmTransferEstoque::TfrmTransferEstoque(QWidget* parent) : TfrmBase_Mov(parent)
{
    // The print menu and btnImprimirClick hand this name to the report generator, so a change here
    // also changes the key used for the report models.
    setObjectName(QStringLiteral("frmTransferEstoque"));
    setWindowTitle(QStringLiteral("Transferência"));
    // These five pointers must be set before montaTela and conecta run, since both dereference
    // them.
    cdsTransfer = TelaEstoque::renomeia(cdsMestre, "cdsTransfer");
    cdsItem = TelaEstoque::renomeia(cdsDetalhe, "cdsItem");
    dbgrdItem = TelaEstoque::renomeia(dbgrdDetalhe, "dbgrdItem");
    edtCodigo = TelaEstoque::renomeia(edtCodItem, "edtCodigo");
    edtNomeAbr = TelaEstoque::renomeia(edtNomeItem, "edtNomeAbr");
    // Field of the lines that holds the COD of their header.
    CampoLigacaoDetalhe = QStringLiteral("CODTRANSFER");
    montaTela();
    conecta();
}

// Creates the fields this screen adds and places them together with the inherited ones. Signals
// are not connected here but in conecta, so filling the type list below triggers nothing.
void TfrmTransferEstoque::montaTela()
{
    TelaEstoque::refazTela(this);
    dbedtData = componente<TDBDateEdit>(this, "dbedtData");
    auto* lblData = rotulo(QStringLiteral("Data:"), dbedtData, this, QStringLiteral("lblData"));
    edtDiaSemana = exibicao(this, "edtDiaSemana");
    cmbTipoItens = componente<QComboBox>(this, "cmbTipoItens");
    cmbTipoItens->addItems({QStringLiteral("Medicamento"), QStringLiteral("Material")});
    // The promise in this hint is kept by BloqueiaTipoDestino, which disables the list once the
    // transfer has a line.
    cmbTipoItens->setToolTip(QStringLiteral("Após criado, o tipo não pode ser alterado"));
    auto* lblTipo = rotulo(QStringLiteral("Tipo:"), cmbTipoItens, this, QStringLiteral("lblTipo"));
    // Display only: the origin is not typed but filled by NovoRegistro with the warehouse of the
    // session.
    dbedtCodRemet = exibicao(this, "dbedtCodRemet");
    auto* lblRemet = rotulo(QStringLiteral("Almox. Origem:"), dbedtCodRemet, this, QStringLiteral("lblRemet"));
    edtNomeRemet = exibicao(this, "edtNomeRemet");
    dbedtCodDestin = componente<QLineEdit>(this, "dbedtCodDestin");
    auto* lblDestin = rotulo(QStringLiteral("Almox. Destino:"), dbedtCodDestin, this, QStringLiteral("lblDestin"));
    spbtnPesqDestin = botaoPesquisa(this, "spbtnPesqDestin");
    spbtnCriaAlmox = botaoPesquisa(this, "spbtnCriaAlmox", QStringLiteral("+"));
    edtNomeDestin = exibicao(this, "edtNomeDestin");
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprimir"));
    // The button is the parent and so deletes the menu. It starts empty and is filled by
    // pmImprimirPopup when it is about to open.
    pmImprimir = new QMenu(btnImprimir);
    btnExcluir->setText(QStringLiteral("&Excluir"));
    btnExcluir->setToolTip(QString());
    btnCancelar->setText(QStringLiteral("&Cancelar"));

    auto* cab = new QGridLayout;
    auto* l1 = new QHBoxLayout;
    l1->addWidget(dbedtCodigo);
    l1->addWidget(spbtnPesqCod);
    l1->addWidget(lblData);
    l1->addWidget(dbedtData);
    l1->addWidget(edtDiaSemana);
    l1->addWidget(lblTipo);
    l1->addWidget(cmbTipoItens);
    l1->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) l1->addWidget(b);
    cab->addWidget(lblCodigo, 0, 0);
    cab->addLayout(l1, 0, 1);
    auto* l2 = new QHBoxLayout;
    l2->addWidget(dbedtCodRemet);
    l2->addWidget(edtNomeRemet, 1);
    cab->addWidget(lblRemet, 1, 0);
    cab->addLayout(l2, 1, 1);
    auto* l3 = new QHBoxLayout;
    l3->addWidget(dbedtCodDestin);
    l3->addWidget(spbtnPesqDestin);
    l3->addWidget(spbtnCriaAlmox);
    l3->addWidget(edtNomeDestin, 1);
    cab->addWidget(lblDestin, 2, 0);
    cab->addLayout(l3, 2, 1);

    gboxDetalhe->setObjectName(QStringLiteral("gboxItem"));
    btnMais->setText(QStringLiteral("Item &+"));
    btnMenos->setText(QStringLiteral("Item &-"));
    spbtnCriaItem->hide();
    edtUnMedida = exibicao(gboxDetalhe, "edtUnMedida");
    edtClassif = exibicao(gboxDetalhe, "edtClassif");
    edtLote = componente<QLineEdit>(gboxDetalhe, "edtLote");
    edtLote->setMaxLength(10);
    auto* lblLote = rotulo(QStringLiteral("Lote:"), edtLote, gboxDetalhe);
    spbtnPesqLote = botaoPesquisa(gboxDetalhe, "spbtnPesqLote");
    edtValidade = componente<QLineEdit>(gboxDetalhe, "edtValidade");
    // With a mask, text() still returns the slashes when nothing was typed. The field is therefore
    // tested by converting it to a date, not with isEmpty.
    edtValidade->setInputMask(QStringLiteral("99/99/9999;_"));
    auto* lblValidade = rotulo(QStringLiteral("Validade:"), edtValidade, gboxDetalhe);
    edtSaldo = exibicao(gboxDetalhe, "edtSaldo");
    edtSaldo->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto* lblSaldo = rotulo(QStringLiteral("Saldo:"), edtSaldo, gboxDetalhe);
    edtQuant = componente<QLineEdit>(gboxDetalhe, "edtQuant");
    auto* lblQuant = rotulo(QStringLiteral("Quant.:"), edtQuant, gboxDetalhe);
    auto* g = new QGridLayout;
    g->addWidget(lblCodItem, 0, 0);
    g->addWidget(edtCodigo, 0, 1);
    g->addWidget(spbtnPesqItem, 0, 2);
    g->addWidget(edtNomeAbr, 0, 3, 1, 4);
    g->addWidget(edtClassif, 1, 1, 1, 3);
    g->addWidget(edtUnMedida, 1, 4, 1, 3);
    g->addWidget(lblLote, 2, 0);
    g->addWidget(edtLote, 2, 1);
    g->addWidget(spbtnPesqLote, 2, 2);
    g->addWidget(lblValidade, 2, 3);
    g->addWidget(edtValidade, 2, 4);
    g->addWidget(lblSaldo, 3, 0);
    g->addWidget(edtSaldo, 3, 1);
    g->addWidget(lblQuant, 3, 3);
    g->addWidget(edtQuant, 3, 4);
    // Passing the box to the constructor installs the layout on it. Qt does not replace a layout
    // that a widget already has, so the box must arrive here without one; the same goes for the
    // window below.
    auto* detalhe = new QVBoxLayout(gboxDetalhe);
    detalhe->addLayout(g);
    detalhe->addLayout(linhaDeBotoes({btnMais, btnMenos}));
    detalhe->addWidget(dbgrdItem, 1);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cab);
    principal->addWidget(gboxDetalhe, 1);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnImprimir, btnFechar}));
}

void TfrmTransferEstoque::conecta()
{
    cdsTransfer->OnReconcileError = nullptr;
    cdsTransfer->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        // Leaves COD, in upper or lower case, as the only key field of the record about to be
        // written; the other fields get InKey false.
        for (const auto& f : ds.Fields()) f->InKey = f->FieldName.compare(QLatin1String("COD"), Qt::CaseInsensitive) == 0;
    };
    cdsItem->OnReconcileError = nullptr;
    // The SQL is rebuilt at each opening, so it follows the current header and the TabelaItem in
    // force. That is why cdsMestreAfterScroll calls DefineTipo before abreItens: the other order
    // would join the lines with the wrong item table.
    cdsItem->BeforeOpen = [this](TClientDataSet& ds) {
        const QVariant cod =
            cdsTransfer->Active() && !cdsTransfer->IsEmpty() ? cdsTransfer->Value(QStringLiteral("COD")) : QVariant();
        ds.CommandText = QStringLiteral("select t.CODTRANSFER, t.ITEM, p.NOMEABR, t.LOTE, t.VALID, t.QUANT, t.USUARIO_COD, "
                                        "t.EXC from TRANSFER2 t left join ")
            + TabelaItem.toUpper() + QStringLiteral(" p on p.COD = t.ITEM where t.CODTRANSFER = ?");
        // With no current header the parameter is -1 instead of null, so the query still runs with
        // a definite value.
        ds.SetParams({cod.isNull() ? QVariant(qint64(-1)) : cod});
    };
    DataBinding::bindEdit(dbedtCodigo, cdsTransfer, QStringLiteral("COD"));
    DataBinding::bindEdit(dbedtCodRemet, cdsTransfer, QStringLiteral("REMET"));
    TelaEstoque::somenteExibe(dbedtCodRemet);
    DataBinding::bindEdit(dbedtCodDestin, cdsTransfer, QStringLiteral("DESTIN"));
    dbedtData->SetDataSource(cdsTransfer);
    dbedtData->SetDataField(QStringLiteral("DATA"));
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtData, dbedtCodDestin, edtLote, edtValidade, edtSaldo, edtQuant})
        w->installEventFilter(this);
    // activated is emitted when the user picks an entry, not by setCurrentIndex. Showing another
    // transfer therefore does not count as a change of type.
    connect(cmbTipoItens, &QComboBox::activated, this, [this] { cmbTipoItensChange(); });
    connect(spbtnPesqDestin, &QToolButton::clicked, this, &TfrmTransferEstoque::spbtnPesqDestinClick);
    connect(spbtnCriaAlmox, &QToolButton::clicked, this, &TfrmTransferEstoque::spbtnCriaAlmoxClick);
    connect(spbtnPesqLote, &QToolButton::clicked, this, &TfrmTransferEstoque::spbtnPesqLoteClick);
    connect(btnMais, &QPushButton::clicked, this, &TfrmTransferEstoque::btnMaisClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmTransferEstoque::btnImprimirClick);
    connect(pmImprimir, &QMenu::aboutToShow, this, &TfrmTransferEstoque::pmImprimirPopup);
    // textChanged also fires when the code clears the field; edtQuantChange ignores the empty
    // text.
    connect(edtQuant, &QLineEdit::textChanged, this, [this] { edtQuantChange(); });
}

// Replaces exit and key handlers for the fields: leaving a field runs its check, F2 and F3 press
// the matching buttons, and a key that is not a digit is stopped in the quantity. What is not
// consumed goes on to the base class.
bool TfrmTransferEstoque::eventFilter(QObject* watched, QEvent* event)
{
    const auto t = event->type();
    // A focus change counts only if SaidaReal accepts it, both on entering and on leaving.
    const bool sai = t == QEvent::FocusOut && SaidaReal(event);
    const bool entra = t == QEvent::FocusIn && SaidaReal(event);
    // The transfer code has its own path: it ends in TfrmCustomBase::eventFilter and skips the one
    // in TfrmBase_Mov.
    if (watched == dbedtCodigo && (t == QEvent::FocusIn || t == QEvent::FocusOut)) {
        if (entra && cdsTransfer->Active()) {
            // State and code are kept on entry because typing in the bound field may change both
            // before the exit is handled.
            m_estadoCodigo = cdsTransfer->State();
            m_codigoEntrada = cdsTransfer->IsEmpty() ? QString() : cdsTransfer->FieldByName(QStringLiteral("COD"))->AsString();
        }
        // Leaving the field with the same text does nothing. If it held 15 and now holds 20,
        // SaidaCodigo decides which code to look for, and a code that Locate can't find starts a
        // new transfer.
        if (sai && cdsTransfer->Active() && dbedtCodigo->text() != m_codigoEntrada) {
            const TFuncaoConfig::TJanelaEmAcao emAcao(this);
            // An EAbort ends the search quietly. It must not leave this method, as Qt does not
            // support exceptions that pass through its event handlers.
            try {
                const QString codigo =
                    TFuncaoConfig::SaidaCodigo(cdsTransfer, m_estadoCodigo, QStringLiteral("COD"), m_codigoEntrada);
                if (!cdsTransfer->Locate(QStringLiteral("COD"), codigo.toLongLong())) NovoRegistro();
            } catch (const EAbort&) {
            }
        }
        return TfrmCustomBase::eventFilter(watched, event);
    }
    if (watched == edtCodigo && sai) edtCodigoExit();
    else if (watched == dbedtData && (entra || sai)) {
        if (entra) dbedtDataEnter();
        else dbedtDataExit();
    } else if (watched == dbedtCodDestin) {
        if (sai) dbedtCodDestinExit();
        if (t == QEvent::KeyPress) {
            // click() has no effect on a disabled button, so F2 can't change the destination while
            // BloqueiaTipoDestino keeps the search disabled.
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_F2) spbtnPesqDestin->click();
            if (k == Qt::Key_F3) spbtnCriaAlmox->click();
        }
    } else if ((watched == edtLote || watched == edtValidade || watched == edtSaldo)) {
        // Lot and expiry date together identify a balance, so leaving either one, or the balance
        // field itself, reads it again.
        if (sai) MostraSaldoLote();
        if (t == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) spbtnPesqLote->click();
    } else if (watched == edtQuant && t == QEvent::KeyPress) {
        // Returning true consumes the key, so the character never reaches the field. This covers
        // key presses only, not text that is pasted.
        if (TelaEstoque::naoDigito(static_cast<QKeyEvent*>(event)->text())) return true;
    }
    return TfrmBase_Mov::eventFilter(watched, event);
}

QDate TfrmTransferEstoque::dataSessao() const
{
    // Falls back to the workstation's date when there is no data module or its session date is not
    // valid.
    return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
}

// Read from the dataset, not from the edit. The result is trimmed and is empty when the list is
// closed or has no row, so callers need only one isEmpty test; destino and tipo work the same way.
QString TfrmTransferEstoque::origem() const
{
    return cdsTransfer->Active() && !cdsTransfer->IsEmpty() ? cdsTransfer->FieldByName(QStringLiteral("REMET"))->AsString().trimmed()
                                                            : QString();
}

QString TfrmTransferEstoque::destino() const
{
    return cdsTransfer->Active() && !cdsTransfer->IsEmpty() ? cdsTransfer->FieldByName(QStringLiteral("DESTIN"))->AsString().trimmed()
                                                            : QString();
}

// The trim matters here: NovoRegistro stores a single space in TIPOITENS, which comes back as
// empty and means that no type has been chosen yet.
QString TfrmTransferEstoque::tipo() const
{
    return cdsTransfer->Active() && !cdsTransfer->IsEmpty() ? cdsTransfer->FieldByName(QStringLiteral("TIPOITENS"))->AsString().trimmed()
                                                            : QString();
}

void TfrmTransferEstoque::foca(QWidget* w)
{
    // A disabled widget is skipped, so callers must enable a field before they send the focus to
    // it.
    if (w && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

bool TfrmTransferEstoque::almoxarifadoPermitido(const QVariant& almo) const
{
    if (TFuncaoGeral::UsuarioMaster()) return true;
    // The list is split and compared entry by entry, so warehouse 1 is not found in "10,12" as it
    // would be in a plain text search.
    return TelaEstoque::codigosAlmoxarifados().split(QLatin1Char(','), Qt::SkipEmptyParts).contains(almo.toString().trimmed());
}

// ---------------------------------------------------------------- opening

void TfrmTransferEstoque::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Both datasets need the connection before the first opening, which follows below.
    for (TClientDataSet* ds : {cdsTransfer, cdsItem}) ds->SetConnection(conexao());
    // An abort while the generator is being synchronised does not keep the window from opening.
    try {
        TFuncaoConfig::SincronizaGenerator(QStringLiteral("TRANSFER"), QStringLiteral("COD"));
    } catch (const EAbort&) {
    }
    cdsTransfer->UpdateTableName = QStringLiteral("TRANSFER");
    cdsItem->UpdateTableName = QStringLiteral("TRANSFER2");
    TFuncaoLocal::AjustaMaiusculasLote(edtLote);
    // Gives the table names a value before anything opens the lines, since the SQL of cdsItem
    // contains TabelaItem. Medicine stays in force until a transfer with a type is shown or the
    // user picks one.
    DefineTipo(QStringLiteral("Medicamento"));
    // The result tells whether the user may only read; the methods below consult it before they
    // enable anything or start a record.
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsTransfer, {btnGravar, btnCancelar, btnExcluir});
    cdsTransfer->SetKeyFields({QStringLiteral("COD")});
    dscDetalhe->SetColumns({QStringLiteral("ITEM"), QStringLiteral("NOMEABR"), QStringLiteral("LOTE"), QStringLiteral("VALID"),
                            QStringLiteral("QUANT")},
                           {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Lote"), QStringLiteral("Validade"),
                            QStringLiteral("Quant.")});
    resize(width(), 500);
    // A read-only user stays on the existing transfers with the fields locked. Anyone else starts
    // on a blank transfer.
    if (SomenteLeitura) {
        btnExcluir->setEnabled(false);
        habilitaCabecalho(false);
    }
    else NovoRegistro();
}

void TfrmTransferEstoque::cdsMestreBeforeOpen(TClientDataSet& DataSet)
{
    // Only the transfers that leave or reach one of the user's warehouses.
    QString sql = QStringLiteral("select COD, DATA, REMET, DESTIN, TIPOITENS, EXC, USU, DTALT from TRANSFER");
    // Stays empty for the master user, whose query has no filter and therefore no markers to fill.
    QVariantList p;
    if (!TFuncaoGeral::UsuarioMaster()) {
        sql += QStringLiteral(" where (REMET in (select out_int from f_retorna_lista(?)) "
                              "or DESTIN in (select out_int from f_retorna_lista(?)))");
        // The same list goes in twice, once for the marker under REMET and once for the one under
        // DESTIN.
        p << TelaEstoque::codigosAlmoxarifados() << TelaEstoque::codigosAlmoxarifados();
    }
    DataSet.CommandText = sql + QStringLiteral(" order by DATA, COD");
    DataSet.SetParams(p);
}

void TfrmTransferEstoque::abreLista()
{
    // Closing first makes the next opening build the query and read the rows again.
    // btnExcluirClick relies on this to drop the deleted transfer from the list.
    cdsTransfer->Close();
    cdsTransfer->Open();
    cdsTransfer->SetKeyFields({QStringLiteral("COD")});
    // The lock is put on the fields after the opening and so has to be applied at each one.
    if (SomenteLeitura)
        for (const auto& f : cdsTransfer->Fields()) f->ReadOnly = true;
}

void TfrmTransferEstoque::abreItens()
{
    cdsItem->Close();
    cdsItem->Open();
    // An item may appear several times in a transfer as long as the lot or the expiry date
    // differs: item 5 with lots A and B makes two lines.
    cdsItem->SetKeyFields({QStringLiteral("CODTRANSFER"), QStringLiteral("ITEM"), QStringLiteral("LOTE"), QStringLiteral("VALID")});
    // The name comes from the join with the item table and is no column of TRANSFER2, so it has to
    // stay out of the generated update.
    if (TField* f = cdsItem->FindField(QStringLiteral("NOMEABR"))) f->InUpdate = false;
}

// Sets the state that depends on the type: table names for the SQL, the word used in messages, the
// report parameter, colour and label. Changing the list without calling this would leave the
// searches on the tables of the other type.
void TfrmTransferEstoque::DefineTipo(const QString& t)
{
    // Only the exact text "Material" selects materials; any other value is treated as medicine.
    const bool material = t == QLatin1String("Material");
    TabelaSaldo = material ? QStringLiteral("EstMat") : QStringLiteral("EstMed");
    TabelaItem = material ? QStringLiteral("Material") : QStringLiteral("Medic");
    PalavraTipo = material ? QStringLiteral("Material") : QStringLiteral("Medicamento");
    // Sent to the report as its "tipo" parameter: 0 for materials, 1 for medicines.
    TipoImpressao = material ? 0 : 1;
    cmbTipoItens->setStyleSheet(material ? QStringLiteral("background-color: #C0DCC0;")
                                         : QStringLiteral("background-color: #A6CAF0;"));
    lblCodItem->setText(TabelaItem + QStringLiteral(".:"));
}

void TfrmTransferEstoque::cdsMestreAfterScroll(TClientDataSet& DataSet)
{
    Q_UNUSED(DataSet);
    const bool vazio = cdsTransfer->IsEmpty();
    // An empty list gives an invalid date, which in turn leaves the weekday blank.
    const QDate d = vazio ? QDate() : cdsTransfer->FieldByName(QStringLiteral("DATA"))->AsDate();
    // Date of the transfer on display; the checks for a blocked period work with this copy.
    DataGuardada = dataTexto(d);
    edtDiaSemana->setText(d.isValid() ? TFuncaoGeral::DiaSemana(d, false, false) : QString());
    const QString t = tipo();
    cmbTipoItens->setCurrentIndex(t.isEmpty() ? -1 : cmbTipoItens->findText(t));
    // Without a type the tables set earlier stay in force, so the names are never empty.
    if (!t.isEmpty()) DefineTipo(t);
    edtNomeRemet->setText(vazio ? QString()
                                : conexao()
                                      ->selectValue(QStringLiteral("select NOME_ALMOXARIFADO from ALMOXARIFADOS where "
                                                                   "CODI_ALMOXARIFADO = ?"),
                                                    {cdsTransfer->Value(QStringLiteral("REMET"))})
                                      .toString());
    // Fills in the name of the destination by the same check that runs when the user leaves the
    // field, and can therefore also show its messages.
    dbedtCodDestinExit();
    // Reopening would throw away lines that have not been saved, so it happens only when there are
    // none.
    if (cdsItem->ChangeCount() == 0) abreItens();
    btnExcluir->setEnabled(!SomenteLeitura && !vazio);
    // Locks date and lines of a transfer that is merely displayed. NovoRegistro unlocks them after
    // its own Append.
    habilitaCabecalho(false);
}

// ---------------------------------------------------------------- new transfer

void TfrmTransferEstoque::NovoRegistro()
{
    // Safe to call from any point of the flow: a read-only window or a closed list is left as it
    // is.
    if (SomenteLeitura || !cdsTransfer->Active()) return;
    // Moment the entry began; SalvaPendencias hands it to PausaConcorrencia before saving.
    Inicio = QDateTime::currentDateTime();
    // An unfinished header is dropped without a question, so a caller that wants to keep it must
    // save first, as spbtnPesqCodClick does.
    if (TFuncaoGeral::EmEdicao(cdsTransfer)) cdsTransfer->Cancel();
    cdsTransfer->Append();
    // Not yet the last word on the code: before writing, SalvaPendencias passes header and lines
    // to AtribuiCodigoGenerator.
    cdsTransfer->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("Transfer"), false));
    cdsTransfer->SetValue(QStringLiteral("DATA"), dataSessao());
    // The origin is the warehouse the session works in, or 0 when there is no connection module.
    cdsTransfer->SetValue(QStringLiteral("REMET"), dmConexao ? dmConexao->CodigoAlmoxarifado.toLongLong() : 0);
    cdsTransfer->SetValue(QStringLiteral("TIPOITENS"), QStringLiteral(" "));
    cdsTransfer->SetValue(QStringLiteral("EXC"), 0);
    cdsTransfer->SetValue(QStringLiteral("USU"), dmGeral ? dmGeral->CodigoUsuario.toInt() : 0);
    // The lines are read again for the new code, unless unsaved changes would be lost by it.
    if (cdsItem->ChangeCount() == 0) abreItens();
    DataGuardada = dataTexto(dataSessao());
    edtDiaSemana->setText(TFuncaoGeral::DiaSemana(dataSessao(), false, false));
    edtNomeRemet->setText(conexao()
                              ->selectValue(QStringLiteral("select NOME_ALMOXARIFADO from ALMOXARIFADOS where "
                                                           "CODI_ALMOXARIFADO = ?"),
                                            {cdsTransfer->Value(QStringLiteral("REMET"))})
                              .toString());
    edtNomeDestin->clear();
    cmbTipoItens->setCurrentIndex(-1);
    btnExcluir->setEnabled(false);
    // Must come before the focus call at the end, because foca skips a field that is still
    // disabled.
    habilitaCabecalho(true);
    LimpaItem(true);
    foca(dbedtData);
}

void TfrmTransferEstoque::habilitaCabecalho(bool novo)
{
    // Entry is open for a new transfer and also when the list is empty. A read-only window
    // overrides both.
    const bool habilita = (novo || (cdsTransfer->Active() && cdsTransfer->IsEmpty())) && !SomenteLeitura;
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtData, btnMais, btnMenos, edtCodigo, spbtnPesqItem, edtLote,
                                                      spbtnPesqLote, edtValidade, edtQuant})
        w->setEnabled(habilita);
    // Type and destination follow a rule of their own and are set last, after the general switch.
    BloqueiaTipoDestino();
}

void TfrmTransferEstoque::BloqueiaTipoDestino()
{
    // A new transfer is either still being inserted or already posted in memory but not applied to
    // the database; both count as new.
    const bool novo = cdsTransfer->Active()
        && (cdsTransfer->State() == TDataSetState::dsInsert || cdsTransfer->UpdateStatus() == TUpdateStatus::usInserted);
    // The first item fixes the type and the destination.
    const bool livre = !SomenteLeitura && (tipo().isEmpty() || (novo && cdsItem->Active() && cdsItem->RecordCount() == 0));
    cmbTipoItens->setEnabled(livre);
    dbedtCodDestin->setReadOnly(!livre);
    spbtnPesqDestin->setEnabled(livre);
}

void TfrmTransferEstoque::cmbTipoItensChange()
{
    if (!cdsTransfer->Active() || cdsTransfer->IsEmpty() || cmbTipoItens->currentIndex() < 0) return;
    // Writing to a field needs a dataset in edit mode; a record that is being inserted already is.
    if (!TFuncaoGeral::EmEdicao(cdsTransfer)) cdsTransfer->Edit();
    cdsTransfer->SetValue(QStringLiteral("TIPOITENS"), cmbTipoItens->currentText());
    DefineTipo(cmbTipoItens->currentText());
    // The item being typed belongs to the table of the previous type and means nothing in the new
    // one.
    LimpaItem(true);
}

// ---------------------------------------------------------------- header

void TfrmTransferEstoque::spbtnPesqCodClick()
{
    // Lives until the method returns, so it covers every exit below.
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    try {
        // Unsaved work is settled first, because moving to another transfer leaves the current
        // one. False means that it could not be saved, and the search is not opened.
        if (!SalvaPendencias(true)) return;
    } catch (const EAbort&) {
        return;
    }
    QString sql = QStringLiteral("select t.COD as Cod, t.DATA as Data, t.TIPOITENS as Tipo, d.NOME_ALMOXARIFADO as Destino, "
                                 "o.NOME_ALMOXARIFADO as Origem from TRANSFER t "
                                 "left join ALMOXARIFADOS o on o.CODI_ALMOXARIFADO = t.REMET "
                                 "left join ALMOXARIFADOS d on d.CODI_ALMOXARIFADO = t.DESTIN");
    if (!TFuncaoGeral::UsuarioMaster()) {
        // An empty list would produce "in ()", which is not valid SQL, so -1 takes its place. The
        // codes are part of the text because the search window receives a finished statement
        // without parameters.
        const QString lista = TelaEstoque::codigosAlmoxarifados().isEmpty() ? QStringLiteral("-1") : TelaEstoque::codigosAlmoxarifados();
        sql += QStringLiteral(" where (t.REMET in (") + lista + QStringLiteral(") or t.DESTIN in (") + lista + QStringLiteral("))");
    }
    sql += QStringLiteral(" order by t.DATA desc");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Dt.Transf"), QString(), 70);
    pesquisa.AdicionaColuna(QStringLiteral("Tipo"), QStringLiteral("Tipo"), QStringLiteral("C"), 75);
    pesquisa.AdicionaColuna(QStringLiteral("Destino"), QStringLiteral("Almoxarifado Destino"), QString(), 170);
    pesquisa.ExecutaPesquisa(QStringLiteral("Transferência"), QStringLiteral("Cod"), QStringLiteral("Destino"), sql,
                             QStringLiteral("Origem"), QString());
    // An empty key means that nothing was chosen, and the current transfer stays as it is.
    if (pesquisa.ChaveRetorno.isEmpty()) return;
    if (TFuncaoGeral::EmEdicao(cdsTransfer)) cdsTransfer->Cancel();
    // The list in memory may lack the chosen transfer, for example one saved elsewhere after the
    // opening. In that case a new transfer is started.
    if (!cdsTransfer->Locate(QStringLiteral("COD"), pesquisa.ChaveRetorno.toLongLong())) NovoRegistro();
}

// Keeps the text from before the change, which dbedtDataExit passes on together with the new date.
void TfrmTransferEstoque::dbedtDataEnter() { DataGuardada = dbedtData->text(); }

void TfrmTransferEstoque::dbedtDataExit()
{
    if (!cdsTransfer->Active()) return;
    // A date in a blocked period ends the method here, so the weekday keeps its previous text.
    if (TFuncaoLocal::CompetenciaDataBloqueada(cdsTransfer, DataGuardada, QStringLiteral("DATA"), btnCancelar, true)) return;
    const QDate d = dataDoTexto(dbedtData->text());
    edtDiaSemana->setText(d.isValid() ? TFuncaoGeral::DiaSemana(d, false, false) : QString());
}

// Checks the destination and shows its name. Besides leaving the field, the search and the display
// of another transfer also end up here.
void TfrmTransferEstoque::dbedtCodDestinExit()
{
    // Cleared first so that every early return leaves the name empty. ValidaTransferencia takes an
    // empty name as a destination that was not accepted.
    edtNomeDestin->clear();
    const QString d = destino();
    if (d.isEmpty()) return;
    // Both sides are trimmed text from the dataset. The code typed stays in the field, but without
    // a name the transfer can't be saved.
    if (d == origem()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Almoxarifados Origem e Destino não pode ser o mesmo"), dbedtCodDestin);
        return;
    }
    bool ok = false;
    const qint64 n = d.toLongLong(&ok);
    // A destination that is not a number never reaches the database and falls into the same
    // refusal as an unknown code.
    const QVariant nome = ok ? conexao()->selectValue(QStringLiteral("select NOME_ALMOXARIFADO from ALMOXARIFADOS where "
                                                                     "CODI_ALMOXARIFADO = ?"),
                                                      {n})
                             : QVariant();
    if (!nome.isValid()) {
        // Only a record in edit mode can be written to; when a transfer is merely displayed, the
        // message appears and the stored value stays.
        if (TFuncaoGeral::EmEdicao(cdsTransfer)) cdsTransfer->SetValue(QStringLiteral("DESTIN"), QVariant());
        TFuncaoGeral::Mensagem(QStringLiteral("Almoxarifados de Destino informado é inválido"), dbedtCodDestin);
        return;
    }
    edtNomeDestin->setText(nome.toString());
}

void TfrmTransferEstoque::spbtnPesqDestinClick()
{
    if (tipo().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tipo de Item deve ser selecionado."), cmbTipoItens);
        return;
    }
    // The type list is enabled under the same condition as the destination, so it serves here as
    // the test for whether the destination may still change.
    if (!cmbTipoItens->isEnabled()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Almoxarifado"), QString(), 300);
    const QString cod = pesquisa.Pesquisa(QStringLiteral("Almoxarifados"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                          QStringLiteral("select CODI_ALMOXARIFADO as Cod, NOME_ALMOXARIFADO as Nome from "
                                                         "ALMOXARIFADOS order by NOME_ALMOXARIFADO"),
                                          false);
    if (cod.isEmpty()) return;
    TFuncaoConfig::PreencheCampoPesquisa(cdsTransfer, dbedtCodDestin, edtCodigo, cod);
    // The code was filled in by the program and not by leaving the field, so the check that finds
    // the name is called directly.
    dbedtCodDestinExit();
}

void TfrmTransferEstoque::spbtnCriaAlmoxClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmAlmoxarifado"), 0, 0, 1); }

// Header check shared by btnMaisClick and SalvaPendencias. It stops at the first failure, shows
// its message and returns false.
bool TfrmTransferEstoque::ValidaTransferencia()
{
    if (tipo().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tipo de Item deve ser selecionado."), cmbTipoItens);
        return false;
    }
    const QDate d = dataDoTexto(dbedtData->text());
    if (!d.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inválida"), dbedtData);
        return false;
    }
    // Compared with the server's date, so a wrong clock on the workstation can't let a future date
    // through. Today itself is accepted.
    if (d > TFuncaoGeral::DataHoraServidor().date()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data da transferência não pode ser posterior a hoje"), dbedtData);
        return false;
    }
    // The name is tested as well as the code: a code that dbedtCodDestinExit refused leaves the
    // name empty.
    if (origem().isEmpty() || destino().isEmpty() || edtNomeDestin->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Ambos Almoxarifados devem ser informados"));
        return false;
    }
    return !TFuncaoLocal::CompetenciaBloqueada(DataGuardada, true);
}

// ---------------------------------------------------------------- items

void TfrmTransferEstoque::LimpaItem(bool tudo)
{
    for (QLineEdit* e : {edtNomeAbr, edtLote, edtValidade, edtSaldo, edtQuant}) e->clear();
    // With false the code stays, which is what edtCodigoExit needs: it clears the details of the
    // previous item and then looks up the code just typed.
    if (tudo) edtCodigo->clear();
    // Must go together with the fields, otherwise the next quantity would be subtracted from the
    // balance of the previous lot.
    SaldoGuardado = 0;
    TFuncaoGeral::TextoCor(edtClassif, QStringLiteral("Classe"), QColor(Qt::gray));
    TFuncaoGeral::TextoCor(edtUnMedida, QStringLiteral("Unid.Medida"), QColor(Qt::gray));
}

// Resolves the typed code to an active item and shows its name, unit and class. The name is left
// empty on every refusal, and btnMaisClick and spbtnPesqLoteClick use it as the sign that an item
// was found.
void TfrmTransferEstoque::edtCodigoExit()
{
    LimpaItem(false);
    QString codigo = edtCodigo->text().trimmed();
    if (codigo.isEmpty()) return;
    if (tipo().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tipo de Item deve ser selecionado "), cmbTipoItens);
        return;
    }
    const bool material = PalavraTipo == QLatin1String("Material");
    // For medicines, a code of exactly 13 characters is first looked up in CODB and, when found,
    // replaced by the item's COD. Materials skip this step.
    if (!material && codigo.size() == 13) {
        const QVariant cod = conexao()->selectValue(QStringLiteral("select first 1 COD from MEDIC where CODB = ?"), {codigo});
        if (cod.isValid() && !cod.isNull()) {
            codigo = cod.toString();
            edtCodigo->setText(codigo);
        }
        // Still 13 characters long means that there was no match; the method ends with the name
        // empty.
        if (codigo.size() == 13) return;
    }
    bool ok = false;
    const qint64 n = codigo.toLongLong(&ok);
    // Both statements return name, unit and class in this order, so the result is read the same
    // way for either type.
    const QString sql = material
        ? QStringLiteral("select p.NOMEABR, u.NOME_UNIDADES, c.NOME from MATERIAL p "
                         "left join UNIDADESDEMEDIDA u on u.CODI_UNIDADES = p.UNMEDIDA "
                         "left join CLASS_MATERIAL c on c.CODRED = p.CLASSIF where p.COD = ? and p.ATIVO = 1")
        : QStringLiteral("select p.NOMEABR, u.NOME_UNIDADES, c.NOME from MEDIC p "
                         "left join UNIDADESDEMEDIDA u on u.CODI_UNIDADES = p.UMED "
                         "left join CLASS_MED c on c.CODRED = p.CLASSE where p.COD = ? and p.ATIVO = 1");
    // The number must fit a positive 32-bit integer before it is sent. "abc", 0 and 3000000000
    // therefore give no rows and meet the same refusal as an inactive item.
    const auto linhas = ok && n > 0 && n <= INT32_MAX ? conexao()->select(sql, {n}) : QVector<QVariantList>();
    if (linhas.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código de ") + PalavraTipo + QStringLiteral(" está inativo"), edtCodigo);
        edtCodigo->clear();
        return;
    }
    edtNomeAbr->setText(linhas.first().value(0).toString());
    TFuncaoGeral::TextoCor(edtUnMedida, linhas.first().value(1).toString(), palette().color(QPalette::Text));
    TFuncaoGeral::TextoCor(edtClassif, linhas.first().value(2).toString(), palette().color(QPalette::Text));
}

void TfrmTransferEstoque::spbtnPesqItemClick()
{
    TfrmBase_Mov::spbtnPesqItemClick();
    if (origem().isEmpty() || destino().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo do almoxarifado esta vazio"));
        return;
    }
    if (tipo().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tipo de Item deve ser selecionado "), cmbTipoItens);
        return;
    }
    // Offers only active items that have stock in the origin warehouse. An item with three lots
    // there has three balance rows, and distinct turns them into one.
    const QString sql = QStringLiteral("select distinct p.COD as Cod, p.NOMEABR as Nomeabr, p.NOME as Nome from ")
        + TabelaItem.toUpper() + QStringLiteral(" p join ") + TabelaSaldo.toUpper()
        + QStringLiteral(" e on e.COD = p.COD where e.ALMO = ") + TFuncaoGeral::InteiroSQL(origem())
        + QStringLiteral(" and e.QT > 0 and p.ATIVO = 1 order by p.NOMEABR");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nomeabr"), QStringLiteral("Nome Abreviado"), QString(), 250);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome Completo"), QString(), 220);
    pesquisa.ExecutaPesquisa(tipo(), QStringLiteral("Cod"), QStringLiteral("Nomeabr"), sql, QString(), QString());
    if (pesquisa.ChaveRetorno.isEmpty()) return;
    edtCodigo->setText(pesquisa.ChaveRetorno);
    // Setting the text does not fire the exit of the field, so the lookup is called here; it also
    // clears lot and expiry date before the focus moves on.
    edtCodigoExit();
    foca(edtLote);
}

void TfrmTransferEstoque::spbtnPesqLoteClick()
{
    if (edtNomeAbr->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Primeiro digite o codigo do item"));
        return;
    }
    if (origem().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Primeiro digite o codigo do Almoxarifado de Origem"));
        return;
    }
    // Only lots in stock that have not expired are offered, the one nearest to its expiry date
    // first. DIAS is the number of days left: a lot that expires in ten days shows 10.
    const QString sql = QStringLiteral("select VALID, (VALID - current_date) as DIAS, LOTE, QT from ") + TabelaSaldo.toUpper()
        + QStringLiteral(" where COD = ") + TFuncaoGeral::InteiroSQL(edtCodigo->text().trimmed()) + QStringLiteral(" and ALMO = ")
        + TFuncaoGeral::InteiroSQL(origem()) + QStringLiteral(" and QT > 0 and VALID >= current_date order by VALID");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("VALID"), QStringLiteral("Validade"), QString(), 80);
    pesquisa.AdicionaColuna(QStringLiteral("DIAS"), QStringLiteral("Dias Vencto"), QStringLiteral("C"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("LOTE"), QStringLiteral("Lote"), QString(), 80);
    pesquisa.AdicionaColuna(QStringLiteral("QT"), QStringLiteral("Quantidade"), QStringLiteral("C"), 80);
    const QString lote = pesquisa.Pesquisa(QStringLiteral("Lote e Validade - ") + edtNomeAbr->text(), QStringLiteral("LOTE"),
                                           QStringLiteral("LOTE"), sql, false);
    // The returned lot only tells that something was chosen. Lot and expiry date are taken from
    // the current row of the search, because the same lot may exist with two dates.
    if (lote.isEmpty() || !pesquisa.cdsPesqGen || pesquisa.cdsPesqGen->IsEmpty()) return;
    edtValidade->setText(dataTexto(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("VALID"))->AsDate()));
    edtLote->setText(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("LOTE"))->AsString());
    // Needs both fields filled, as it reads the balance for exactly this lot and date.
    MostraSaldoLote();
    foca(edtQuant);
}

void TfrmTransferEstoque::MostraSaldoLote()
{
    const QDate v = dataDoTexto(edtValidade->text());
    // Without a full date or an item there is no balance to look up, so a half-filled line causes
    // no message.
    if (!v.isValid() || edtNomeAbr->text().isEmpty()) return;
    const QString lote = edtLote->text().trimmed();
    const int saldo = TFuncaoLocal::SaldoLote(TabelaSaldo, origem(), edtCodigo->text().trimmed(), lote, dataTexto(v));
    // -1 stands for a lot that does not exist in the origin, unlike 0, which is a known lot
    // without stock.
    if (saldo == -1) {
        TFuncaoGeral::Mensagem(QStringLiteral("Lote [") + lote + QStringLiteral("] inexistente no almoxarifado [") + origem()
                               + QStringLiteral("]"));
        SaldoGuardado = 0;
        edtQuant->clear();
        edtSaldo->clear();
        return;
    }
    // Kept apart from the field on screen, which edtQuantChange overwrites while the quantity is
    // being typed.
    SaldoGuardado = saldo;
    edtSaldo->setText(QString::number(saldo));
}

void TfrmTransferEstoque::edtQuantChange()
{
    const QString t = edtQuant->text().trimmed();
    if (t.isEmpty()) return;
    // Counts from the stored balance and not from the figure shown, so the keystrokes don't add
    // up: with 50 in stock, typing 2 shows 48 and then 20 shows 30. A negative result is only
    // displayed; btnMaisClick refuses the quantity.
    edtSaldo->setText(QString::number(SaldoGuardado - t.toInt()));
}

void TfrmTransferEstoque::btnMaisClick()
{
    // The header has to be valid first, because the first line fixes type and destination.
    if (!ValidaTransferencia()) return;
    const QString codigo = edtCodigo->text().trimmed();
    if (codigo.isEmpty() || edtNomeAbr->text().isEmpty()) {
        TFuncaoGeral::Mensagem(PalavraTipo + QStringLiteral(" deve ser informado"), edtCodigo);
        return;
    }
    const QString lote = edtLote->text().trimmed();
    if (lote.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Número do lote inválido"), edtLote);
        return;
    }
    const QDate validade = dataDoTexto(edtValidade->text());
    if (!validade.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de validade inválida"), edtValidade);
        return;
    }
    const QString qt = edtQuant->text().trimmed();
    if (qt.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Quantidade deve ser informada"), edtQuant);
        return;
    }
    // The same item, lot and date may appear only once; together with CODTRANSFER they are the key
    // of the line.
    if (TFuncaoLocal::ItemLoteJaIncluido(cdsItem, QStringLiteral("ITEM;LOTE;VALID"), codigo.toInt(), lote, dataTexto(validade),
                                         PalavraTipo == QLatin1String("Material") ? QStringLiteral("MAT") : QStringLiteral("MED")))
        return;
    // The balance is read again instead of using SaldoGuardado, since another user may have moved
    // the lot since it was shown.
    const int saldo = TFuncaoLocal::SaldoLote(TabelaSaldo, origem(), codigo, lote, dataTexto(validade));
    if (saldo == -1) {
        TFuncaoGeral::Mensagem(QStringLiteral("Lote [") + lote + QStringLiteral("] inexistente no almoxarifado [") + origem()
                               + QStringLiteral("]"));
        SaldoGuardado = 0;
        edtQuant->clear();
        edtSaldo->clear();
        foca(edtLote);
        return;
    }
    // The whole balance may be transferred: with 50 in stock, 50 passes and 51 is refused.
    if (qt.toInt() > saldo) {
        TFuncaoGeral::Mensagem(QStringLiteral("Quantidade solicitada maior do que em estoque"), edtQuant);
        return;
    }
    // The line exists only in memory for now. The stock is not reserved, so the balance can still
    // fall short when the transfer is saved.
    cdsItem->Append();
    cdsItem->SetValue(QStringLiteral("CODTRANSFER"), cdsTransfer->Value(QStringLiteral("COD")));
    cdsItem->SetValue(QStringLiteral("ITEM"), codigo.toInt());
    cdsItem->SetValue(QStringLiteral("LOTE"), lote);
    cdsItem->SetValue(QStringLiteral("VALID"), validade);
    cdsItem->SetValue(QStringLiteral("QUANT"), qt.toInt());
    // There is no join for a line that was not read from the database, so the name is stored by
    // hand. The grid shows it, and grava puts it in the message about missing stock.
    cdsItem->SetValue(QStringLiteral("NOMEABR"), edtNomeAbr->text());
    cdsItem->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    cdsItem->SetValue(QStringLiteral("EXC"), 0);
    cdsItem->Post();
    // Runs after the Post, when the new line is already counted, and so locks type and
    // destination.
    BloqueiaTipoDestino();
    LimpaItem(true);
    foca(edtCodigo);
}

void TfrmTransferEstoque::btnMenosClick()
{
    if (origem().isEmpty() || destino().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Impossivel realizar sem o código do almoxarifado"));
        return;
    }
    if (TFuncaoGeral::NadaParaExcluir(cdsItem)) return;
    if (TFuncaoLocal::CompetenciaBloqueada(DataGuardada, true)) return;
    // A line of a new transfer has moved nothing yet: it goes after the question.
    if (TFuncaoGeral::CancelaExclusao()) return;
    cdsItem->Delete();
    // If that was the last line of a new transfer, type and destination become free again.
    BloqueiaTipoDestino();
}

// ---------------------------------------------------------------- save

bool TfrmTransferEstoque::ExisteLancamentoPosterior(int almoxarifado, const QDate& data)
{
    // The first three letters tell the type apart: "Mat" for Material, "Med" for Medicamento. The
    // items to look for are taken from cdsItem.
    return TFuncaoLocal::ExisteMovimentoPosteriorItens(PalavraTipo.left(3), almoxarifado, data, cdsItem, QStringLiteral("ITEM"));
}

// Returns true when nothing is left pending, whether it was saved, discarded or never there, and
// false when the caller has to stay on this transfer. The checks run from the cheap local ones to
// those that query the database, and grava comes last.
bool TfrmTransferEstoque::SalvaPendencias(bool Pergunta)
{
    if (!cdsTransfer->Active()) return true;
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsTransfer, QStringLiteral("DESTIN"), metaObject()->className(), SomenteLeitura)
        && cdsItem->ChangeCount() == 0)
        return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Refusing to save discards the document and still returns true, so that the caller can go
        // on.
        TelaEstoque::descartaDocumento(cdsTransfer, cdsItem);
        return true;
    }
    // The origin is the user's warehouse; the destination may be any other.
    if (!TelaEstoque::confereAlmoxarifados({cdsTransfer->Value(QStringLiteral("REMET"))}, dbedtCodRemet)) return false;
    // 3. 4.
    if (!ValidaTransferencia()) return false;
    if (cdsItem->RecordCount() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum ") + PalavraTipo + QStringLiteral(" incluido, impossivel gravar"));
        return false;
    }
    // Taken before the records are posted below, while the state of the header still shows whether
    // it is new.
    const bool novo =
        cdsTransfer->State() == TDataSetState::dsInsert || cdsTransfer->UpdateStatus() == TUpdateStatus::usInserted;
    // 5.
    const QDate data = dataDoTexto(dbedtData->text());
    // Only a past date needs this check. A transfer dated yesterday is refused if one of its items
    // already has a later movement in the origin, while one dated today goes through.
    if (novo && data.isValid() && data < TFuncaoGeral::DataHoraServidor().date()
        && ExisteLancamentoPosterior(origem().toInt(), data)) {
        Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(),
                         QStringLiteral("Não é possível realizar este lançamento retroativo, pois já foram realizados "
                                        "lançamentos destes materiais/medicamentos após a data informada."),
                         mbOK);
        return false;
    }
    // 6. 7.
    TFuncaoConfig::AguardaConcorrencia();
    // Uses the time at which NovoRegistro began the entry.
    TFuncaoGeral::PausaConcorrencia(10, Inicio);
    // 8.
    TFuncaoGeral::AtribuiCodigoGenerator(cdsTransfer, cdsItem, QStringLiteral("COD"), QStringLiteral("CODTRANSFER"),
                                         QStringLiteral("Transfer"), QStringLiteral("Transferência"), QStringLiteral("USU"));
    // Posts whatever is still being edited, so that it is part of the changes grava copies and
    // applies. It has to follow the assignment of the code, which may still write to both
    // datasets.
    cdsTransfer->CheckBrowseMode();
    cdsItem->CheckBrowseMode();
    return grava(novo);
}

// Writes the document and moves the stock. Returns true only when the transaction went through; on
// failure the changes stay in the datasets and the user may try again.
bool TfrmTransferEstoque::grava(bool novo)
{
    Q_UNUSED(novo);
    // Read after the code was assigned, so the audit carries the final number.
    const QString codigo = cdsTransfer->FieldByName(QStringLiteral("COD"))->AsString();
    const int remet = origem().toInt();
    const int destin = destino().toInt();
    const int usuario = dmGeral ? dmGeral->CodigoUsuario.toInt() : 0;
    // The item changes, kept before the apply: inserted lines move the
    // stock into the destination and out of the origin, removed saved lines back.
    TCopiaDelta copiaItens;
    // The pending changes are the only record of which lines are new or removed, and applying them
    // clears it.
    copiaItens.CopiaDe(*cdsItem);
    QVector<TMovimento> movimentos;
    for (copiaItens.First(); !copiaItens.Eof(); copiaItens.Next()) {
        const TUpdateStatus s = copiaItens.Situacao();
        // Only added and removed lines move stock; lines with another status are passed over.
        if (s != TUpdateStatus::usInserted && s != TUpdateStatus::usDeleted) continue;
        TMovimento m;
        m.item = copiaItens.FieldByName(QStringLiteral("ITEM"))->AsInteger();
        m.lote = copiaItens.FieldByName(QStringLiteral("LOTE"))->AsString();
        m.validade = copiaItens.FieldByName(QStringLiteral("VALID"))->AsDate();
        // The sign carries the direction: an added line of 10 becomes +10, a removed line of 10
        // becomes -10.
        m.quantidade = copiaItens.FieldByName(QStringLiteral("QUANT"))->AsInteger() * (s == TUpdateStatus::usInserted ? 1 : -1);
        m.nome = copiaItens.FieldByName(QStringLiteral("NOMEABR"))->AsString();
        movimentos.append(m);
    }
    // Declared outside the try so that the handler can name the line whose balance update failed.
    QString falta;
    try {
        const bool gravou = TFuncaoLocal::GravaMovimento(
            *conexao(),
            [&](DbTransaction& tr, TPendingApply& aplicados) {
                // 9. 10. Header and items with their audit (written after the commit).
                TCopiaDelta copiaCab;
                copiaCab.CopiaDe(*cdsTransfer);
                LogarDelta(QStringLiteral("Transfer"), codigo, QStringLiteral("M"), cdsTransfer, &copiaCab);
                LogarDelta(QStringLiteral("Transfer2"), QStringLiteral("#ITEM"), QStringLiteral("D"), cdsItem, &copiaItens);
                // Header and lines are applied on the same transaction as the balances below, so a
                // lot without enough stock also undoes the document.
                aplicados.Apply(tr, {cdsTransfer, cdsItem});
                // 11. The balances, in list order.
                for (const TMovimento& m : movimentos) {
                    // A value of +10 enters 10 (E) in the destination and takes 10 (S) out of the
                    // origin; -10 swaps the two letters. The SQL always receives the amount
                    // without its sign.
                    const int q = std::abs(m.quantidade);
                    const bool entra = m.quantidade > 0;
                    // Set before the two updates, so that an error in either of them finds the
                    // right item and lot.
                    falta = m.nome + QStringLiteral(", lote ") + m.lote;
                    TFuncaoLocal::AplicaMovimentoSaldo(
                        tr, TFuncaoLocal::SQLAtualizaSaldo(TabelaSaldo, m.lote, entra ? QStringLiteral("E") : QStringLiteral("S"),
                                                           m.item, q, usuario, destin, m.validade));
                    TFuncaoLocal::AplicaMovimentoSaldo(
                        tr, TFuncaoLocal::SQLAtualizaSaldo(TabelaSaldo, m.lote, entra ? QStringLiteral("S") : QStringLiteral("E"),
                                                           m.item, q, usuario, remet, m.validade));
                }
                // From here on an error no longer belongs to one line and must not be reported as
                // missing stock.
                falta.clear();
            },
            QStringLiteral("Não foi possível gravar a transferência. \r\nDois usuários tentaram atualizar o saldo do mesmo "
                           "item.\r\nTente gravar novamente."));
        if (!gravou) return false;
    } catch (const EAbort&) {
        // The document is still unsaved, so the fields are opened again for correction.
        habilitaCabecalho(true);
        return false;
    } catch (const std::exception& e) {
        habilitaCabecalho(true);
        // Null for an exception that did not come from the database. The text is then taken from
        // what(), and the test for a violated check constraint is skipped.
        const auto* db = dynamic_cast<const DbError*>(&e);
        QString texto = db ? db->message() : QString::fromUtf8(e.what());
        // 13. An origin batch that no longer holds the quantity.
        if (db && (db->isCheckViolation() || texto.contains(QLatin1String("CHECK"))) && !falta.isEmpty())
            texto = QStringLiteral("O item ") + falta + QStringLiteral(" não possui saldo suficiente no almoxarifado de origem.");
        TelaEstoque::avisaErro(windowTitle(), texto);
        return false;
    }
    // From now on the saved date is the reference for the checks of blocked periods.
    DataGuardada = dataTexto(cdsTransfer->FieldByName(QStringLiteral("DATA"))->AsDate());
    // The transfer is now a saved one, and its date and lines can no longer be changed.
    habilitaCabecalho(false);
    btnExcluir->setEnabled(!SomenteLeitura);
    return true;
}

void TfrmTransferEstoque::btnGravarClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    const bool ok = TelaEstoque::salvaDocumento(this);
    // After a successful save the screen is ready for the next transfer; after a failure the
    // document stays in place.
    if (ok && !SomenteLeitura) NovoRegistro();
}

void TfrmTransferEstoque::btnCancelarClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    // The discard has to come first: NovoRegistro reopens the lines only when no changes are
    // pending.
    TelaEstoque::descartaDocumento(cdsTransfer, cdsItem);
    NovoRegistro();
}

// ---------------------------------------------------------------- deletion

void TfrmTransferEstoque::btnExcluirClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    // A transfer that was never applied has no rows and no movements in the database, so there is
    // nothing to delete; btnCancelarClick is the way to drop it.
    if (!cdsTransfer->Active() || cdsTransfer->IsEmpty() || cdsTransfer->State() == TDataSetState::dsInsert
        || cdsTransfer->UpdateStatus() == TUpdateStatus::usInserted)
        return;
    // Only the sending warehouse takes its stock back.
    if (!almoxarifadoPermitido(cdsTransfer->Value(QStringLiteral("REMET")))) {
        TFuncaoGeral::Mensagem(QStringLiteral("Somente o almoxarifado de origem pode excluir esta transferência."));
        return;
    }
    // 1.
    if (TFuncaoLocal::CompetenciaBloqueada(DataGuardada, true)) return;
    if (TFuncaoGeral::CancelaExclusao()) return;
    // The destination has to give the stock back, so both the balance check and the search for
    // later movements look there and not at the origin.
    const QString destin = destino();
    const QDate data = cdsTransfer->FieldByName(QStringLiteral("DATA"))->AsDate();
    // 2. 3.
    if (!TFuncaoLocal::VerificaSaldo(cdsItem, destin, TabelaSaldo, QStringLiteral("ITEM"), QStringLiteral("NOMEABR"),
                                     QStringLiteral("QUANT")))
        return;
    if (ExisteLancamentoPosterior(destin.toInt(), data)) {
        Dialogs::message(TMsgIcon::Error, windowTitle(),
                         QStringLiteral("Não foi possível excluir a transferência.\r\nExiste lançamentos dos itens "
                                        "posteriores a esta transferência."),
                         mbOK);
        return;
    }
    // 4.
    const qint64 cod = cdsTransfer->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    const int remet = origem().toInt();
    const int usuario = dmGeral ? dmGeral->CodigoUsuario.toInt() : 0;
    QVector<TMovimento> movimentos;
    // Reads the rows by index and so leaves the current line of the grid where it is.
    for (int r = 0; r < cdsItem->RecordCount(); ++r) {
        TMovimento m;
        m.item = cdsItem->RowValue(r, cdsItem->FieldByName(QStringLiteral("ITEM"))->Index()).toInt();
        m.lote = cdsItem->RowValue(r, cdsItem->FieldByName(QStringLiteral("LOTE"))->Index()).toString();
        const QVariant v = cdsItem->RowValue(r, cdsItem->FieldByName(QStringLiteral("VALID"))->Index());
        // The date may arrive with or without a time, and the balance update needs the plain date
        // in both cases.
        m.validade = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        m.quantidade = cdsItem->RowValue(r, cdsItem->FieldByName(QStringLiteral("QUANT"))->Index()).toInt();
        m.nome = cdsItem->RowValue(r, cdsItem->FieldByName(QStringLiteral("NOMEABR"))->Index()).toString();
        movimentos.append(m);
    }
    // Works with direct SQL and not through the datasets. Whatever the outcome, the method goes on
    // to btnCancelarClick, which leaves a new transfer on the screen.
    try {
        TFuncaoLocal::GravaMovimento(
            *conexao(),
            [&](DbTransaction& tr, TPendingApply&) {
                // A transfer another workstation deleted first returns nothing twice.
                if (tr.execute(QStringLiteral("delete from TRANSFER where COD = ?"), {cod}) == 0)
                    throw std::runtime_error("Transferência já excluída por outro usuário.");
                tr.execute(QStringLiteral("delete from TRANSFER2 where CODTRANSFER = ?"), {cod});
                // Reverses the original movement: a line of 10 takes 10 out of the destination (S)
                // and puts 10 back into the origin (E), with the same lot and expiry date.
                for (const TMovimento& m : movimentos) {
                    TFuncaoLocal::AplicaMovimentoSaldo(tr, TFuncaoLocal::SQLAtualizaSaldo(TabelaSaldo, m.lote, QStringLiteral("S"),
                                                                                          m.item, m.quantidade, usuario,
                                                                                          destin.toInt(), m.validade));
                    TFuncaoLocal::AplicaMovimentoSaldo(tr, TFuncaoLocal::SQLAtualizaSaldo(TabelaSaldo, m.lote, QStringLiteral("E"),
                                                                                          m.item, m.quantidade, usuario, remet,
                                                                                          m.validade));
                }
            },
            QStringLiteral("Não foi possível excluir a transferência. \r\nDois usuários tentaram atualizar o saldo do mesmo "
                           "item.\r\nTente excluir novamente."));
        // Clears changes pending in the lines, because cdsMestreAfterScroll reads them again only
        // when there are none.
        cdsItem->CancelUpdates();
        abreLista();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        TelaEstoque::avisaErro(windowTitle(), TelaEstoque::textoDoErro(e));
    }
    // 6.
    btnCancelarClick();
}

// ---------------------------------------------------------------- printing

void TfrmTransferEstoque::pmImprimirPopup()
{
    // Built each time the menu is about to open, so it shows the models available at that moment.
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Comprovante"), objectName(), 4, pmImprimir, btnImprimir);
}

void TfrmTransferEstoque::btnImprimirClick()
{
    // The report is given the code of the transfer and not its contents, so the document has to be
    // saved before it can be printed.
    if (TFuncaoGeral::EmEdicao(cdsTransfer) || cdsTransfer->UpdateStatus() == TUpdateStatus::usInserted) {
        TFuncaoGeral::Mensagem(QStringLiteral("Primeiro grave a transferência"));
        return;
    }
    if (origem().isEmpty() || destino().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Primeiro digite os almoxarifados de origem e destino"));
        return;
    }
    ReportGenerator()->Imprimir(objectName(), QStringLiteral("btnImprimir"), ReportGenerator()->GetNomeDocumento(),
                                {QStringLiteral("cod_transferencia"), QStringLiteral("tipo"), QStringLiteral("user_session")},
                                {dbedtCodigo->text(), TipoImpressao, dmConexao ? dmConexao->NomeUsuario : QString()});
}
