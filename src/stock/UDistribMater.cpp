/*
 * Runs the screen that hands out materials to patients, from a new header through its items to
 * saving, deleting and printing. The base class supplies the master and detail data sets, which
 * this class renames, lays out and wires up. Moving to another header refreshes names, items and
 * past withdrawals, while a new record unlocks the fields. Items are only buffered until
 * SalvaPendencias has checked them and grava writes header, stock, items and sheet link in one
 * transaction. DataGuardada, SaldoLote and TabelaSaldo are shared by these steps, and receipts are
 * read back from the database, so a dispensing must be saved before printing.
 */
#include "UDistribMater.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "ReceiptPrinter.h"
#include "UBase_Cad.h"
#include "UComprovanteEstoque.h"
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
#include "UPesquisaPacientes.h"
#include "URel_DistrMaterComprov.h"
#include "UTelaEstoque.h"

#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

REGISTRA_CLASSE(TfrmDistribMater);

namespace {

using TelaEstoque::exibicao;
using TelaEstoque::botaoPesquisa;
using TelaEstoque::dataTexto;
using TelaEstoque::dataDoTexto;

// Gives -1 for text that is not a whole number, and callers treat anything below zero as no code.
// " 12 " gives 12, and an empty text gives -1.
qint64 numero(const QString& texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

using C = TComprovanteEstoque;

} // namespace

// ---------------------------------------------------------------- creation

TfrmDistribMater::TfrmDistribMater(QWidget* parent) : TfrmBase_Mov(parent)
{
    // The base's data sets and widgets are renamed and kept under this screen's own names. This
    // must come before montaTela and conecta, which use those pointers.
    setObjectName(QStringLiteral("frmDistribMater"));
    setWindowTitle(QStringLiteral("Distribuição de Materiais"));
    cdsDistrMater = TelaEstoque::renomeia(cdsMestre, "cdsDistrMater");
    cdsItem = TelaEstoque::renomeia(cdsDetalhe, "cdsItem");
    // The past withdrawals have no counterpart in the base, so this data set is made here and
    // owned by the window.
    cdsRetirada = new TClientDataSet(this, QStringLiteral("cdsRetirada"));
    cdsRetirada->Tag = 3;
    grdMaterial = TelaEstoque::renomeia(dbgrdDetalhe, "grdMaterial");
    spbtnPesqCodigo = TelaEstoque::renomeia(spbtnPesqCod, "spbtnPesqCodigo");
    edtCodMater = TelaEstoque::renomeia(edtCodItem, "edtCodMater");
    spbtnPesqMater = TelaEstoque::renomeia(spbtnPesqItem, "spbtnPesqMater");
    spbtnCriaMater = TelaEstoque::renomeia(spbtnCriaItem, "spbtnCriaMater");
    edtNomeMater = TelaEstoque::renomeia(edtNomeItem, "edtNomeMater");
    // Names the item column that points back to the header's COD.
    CampoLigacaoDetalhe = QStringLiteral("CODDISTR");
    montaTela();
    conecta();
}

// Creates the widgets this screen adds and places them together with those taken from the base.
// refazTela comes first because the new main layout is installed on the window further down.
// Nothing is bound to data here, as conecta does that afterwards.
void TfrmDistribMater::montaTela()
{
    TelaEstoque::refazTela(this);
    dbedtDataDistr = componente<TDBDateEdit>(this, "dbedtDataDistr");
    auto* lblData = rotulo(QStringLiteral("Data:"), dbedtDataDistr, this, QStringLiteral("lblData"));
    dbedtCodPac = componente<QLineEdit>(this, "dbedtCodPac");
    auto* lblPac = rotulo(QStringLiteral("Paciente:"), dbedtCodPac, this, QStringLiteral("lblPac"));
    spbtnPesqPac = botaoPesquisa(this, "spbtnPesqPac");
    edtNomePac = exibicao(this, "edtNomePac");
    edtNomePac->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    edt_nascimento = exibicao(this, "edt_nascimento");
    edt_nascimento->setToolTip(QStringLiteral("Data de Nascimento do Paciente"));
    spbtnFAADistrib = botao<QPushButton>(this, "spbtnFAADistrib", QStringLiteral("FAA"));
    edtNFAA = exibicao(this, "edtNFAA");
    lblNFAA = rotulo(QStringLiteral("Nº FAA:"), edtNFAA, this, QStringLiteral("lblNFAA"));
    dbedtCodServ = componente<QLineEdit>(this, "dbedtCodServ");
    auto* lblServ = rotulo(QStringLiteral("Servidor:"), dbedtCodServ, this, QStringLiteral("lblServ"));
    spbtnPesqServ = botaoPesquisa(this, "spbtnPesqServ");
    edtNomeServ = exibicao(this, "edtNomeServ");
    dbedtCodRetir = componente<QLineEdit>(this, "dbedtCodRetir");
    auto* lblRetir = rotulo(QStringLiteral("Retirante:"), dbedtCodRetir, this, QStringLiteral("lblRetir"));
    spbtnPesqRetir = botaoPesquisa(this, "spbtnPesqRetir");
    edtNomeRetir = exibicao(this, "edtNomeRetir");
    dbedtCodAlmox = exibicao(this, "dbedtCodAlmox");
    auto* lblAlmox = rotulo(QStringLiteral("Almoxarifado:"), dbedtCodAlmox, this, QStringLiteral("lblAlmox"));
    edtNomeAlmox = exibicao(this, "edtNomeAlmox");
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    ChkImprimiDistrib = componente<QCheckBox>(this, "ChkImprimiDistrib");
    ChkImprimiDistrib->setText(QStringLiteral("Imprimir após gravar"));
    chkImprimir2 = componente<QCheckBox>(this, "chkImprimir2");
    chkImprimir2->setText(QStringLiteral("2 Vias"));
    // Two copies are the default for the page report. The printer and file receipts take their
    // number of copies from the configuration instead.
    chkImprimir2->setChecked(true);
    btnExcluir->setText(QStringLiteral("&Excluir"));
    btnExcluir->setToolTip(QString());
    btnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    btnCancelar->setText(QStringLiteral("&Cancelar"));
    btnFechar->setText(QStringLiteral("&Fechar"));

    auto* cab = new QGridLayout;
    auto* l1 = new QHBoxLayout;
    l1->addWidget(dbedtCodigo);
    l1->addWidget(spbtnPesqCodigo);
    l1->addWidget(lblData);
    l1->addWidget(dbedtDataDistr);
    l1->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) l1->addWidget(b);
    cab->addWidget(lblCodigo, 0, 0);
    cab->addLayout(l1, 0, 1);
    auto* l2 = new QHBoxLayout;
    l2->addWidget(dbedtCodPac);
    l2->addWidget(spbtnPesqPac);
    l2->addWidget(edtNomePac, 1);
    l2->addWidget(edt_nascimento);
    l2->addWidget(spbtnFAADistrib);
    l2->addWidget(lblNFAA);
    l2->addWidget(edtNFAA);
    cab->addWidget(lblPac, 1, 0);
    cab->addLayout(l2, 1, 1);
    auto* l3 = new QHBoxLayout;
    l3->addWidget(dbedtCodServ);
    l3->addWidget(spbtnPesqServ);
    l3->addWidget(edtNomeServ, 1);
    cab->addWidget(lblServ, 2, 0);
    cab->addLayout(l3, 2, 1);
    auto* l4 = new QHBoxLayout;
    l4->addWidget(dbedtCodRetir);
    l4->addWidget(spbtnPesqRetir);
    l4->addWidget(edtNomeRetir, 1);
    cab->addWidget(lblRetir, 3, 0);
    cab->addLayout(l4, 3, 1);
    auto* l5 = new QHBoxLayout;
    l5->addWidget(dbedtCodAlmox);
    l5->addWidget(edtNomeAlmox, 1);
    cab->addWidget(lblAlmox, 4, 0);
    cab->addLayout(l5, 4, 1);

    gboxDetalhe->setObjectName(QStringLiteral("gboxItem"));
    lblCodItem->setText(QStringLiteral("Material:"));
    btnMais->setText(QStringLiteral("Item &+"));
    btnMenos->setText(QStringLiteral("Item &-"));
    edtClassif = exibicao(gboxDetalhe, "edtClassif");
    edtClassif->setToolTip(QStringLiteral("Descrição da Classe do Material"));
    edtUnMedida = exibicao(gboxDetalhe, "edtUnMedida");
    edtUnMedida->setToolTip(QStringLiteral("Unidade de Medida"));
    edtValidade = componente<QLineEdit>(gboxDetalhe, "edtValidade");
    // With the mask an untouched field still returns its slashes, so an isEmpty test would not
    // recognise a blank date. Code that reads it goes through dataDoTexto or IsEmptyDate.
    edtValidade->setInputMask(QStringLiteral("99/99/9999;_"));
    auto* lblValidade = rotulo(QStringLiteral("Validade:"), edtValidade, gboxDetalhe);
    spbtnPesqValid = botaoPesquisa(gboxDetalhe, "spbtnPesqValid");
    edtLote = componente<QLineEdit>(gboxDetalhe, "edtLote");
    edtLote->setMaxLength(10);
    auto* lblLote = rotulo(QStringLiteral("Lote:"), edtLote, gboxDetalhe);
    edtQuant = componente<QLineEdit>(gboxDetalhe, "edtQuant");
    auto* lblQuant = rotulo(QStringLiteral("Quantid:"), edtQuant, gboxDetalhe);
    // Shows what would be left of the chosen lot after the typed quantity, as edtQuantChange works
    // it out.
    edtEstoque = exibicao(gboxDetalhe, "edtEstoque");
    edtEstoque->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto* lblEstoque = rotulo(QStringLiteral("Saldo Estoq.:"), edtEstoque, gboxDetalhe);
    auto* g = new QGridLayout;
    g->addWidget(lblCodItem, 0, 0);
    g->addWidget(edtCodMater, 0, 1);
    g->addWidget(spbtnPesqMater, 0, 2);
    g->addWidget(spbtnCriaMater, 0, 3);
    g->addWidget(edtNomeMater, 0, 4, 1, 3);
    g->addWidget(edtClassif, 1, 1, 1, 3);
    g->addWidget(edtUnMedida, 1, 4, 1, 3);
    g->addWidget(lblValidade, 2, 0);
    g->addWidget(edtValidade, 2, 1);
    g->addWidget(spbtnPesqValid, 2, 2);
    g->addWidget(lblLote, 2, 4);
    g->addWidget(edtLote, 2, 5);
    g->addWidget(lblQuant, 3, 0);
    g->addWidget(edtQuant, 3, 1);
    g->addWidget(lblEstoque, 3, 4);
    g->addWidget(edtEstoque, 3, 5);
    auto* detalhe = new QVBoxLayout(gboxDetalhe);
    detalhe->addLayout(g);
    detalhe->addLayout(linhaDeBotoes({btnMais, btnMenos}));
    detalhe->addWidget(grdMaterial, 1);

    auto* gbRetirada = componente<QGroupBox>(this, "gbRetirada");
    gbRetirada->setTitle(QStringLiteral("  Retirada de Materiais deste paciente  "));
    grdRetirada = componente<QTableView>(gbRetirada, "grdRetirada");
    dsRetirada = new TDataSetModel(cdsRetirada, this);
    // The model follows cdsRetirada, so reopening that data set is enough to refresh the grid.
    grdRetirada->setModel(dsRetirada);
    grdRetirada->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* lr = new QVBoxLayout(gbRetirada);
    lr->addWidget(grdRetirada);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cab);
    principal->addWidget(gboxDetalhe, 2);
    principal->addWidget(gbRetirada, 1);
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(ChkImprimiDistrib);
    marcas->addWidget(chkImprimir2);
    marcas->addStretch();
    principal->addLayout(marcas);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnImprimir, btnFechar}));
}

// Binds the widgets to the data sets and connects the events. It needs the widgets from montaTela,
// and the query settings are left to FormShow, when there is a connection.
void TfrmDistribMater::conecta()
{
    cdsDistrMater->OnReconcileError = nullptr;
    // Before a header record is written, COD alone is marked as key. The row is then found by its
    // code, whatever happened to its other columns.
    cdsDistrMater->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) f->InKey = f->FieldName.compare(QLatin1String("COD"), Qt::CaseInsensitive) == 0;
    };
    cdsItem->OnReconcileError = nullptr;
    // Runs on each opening of the items and supplies the query's only parameter, the code of the
    // current header. With no header, or a null code, it passes -1, so the query can still open.
    cdsItem->BeforeOpen = [this](TClientDataSet& ds) {
        const QVariant cod =
            cdsDistrMater->Active() && !cdsDistrMater->IsEmpty() ? cdsDistrMater->Value(QStringLiteral("COD")) : QVariant();
        ds.SetParams({cod.isNull() ? QVariant(-1) : cod});
    };
    DataBinding::bindEdit(dbedtCodigo, cdsDistrMater, QStringLiteral("COD"));
    DataBinding::bindEdit(dbedtCodPac, cdsDistrMater, QStringLiteral("CODPA"));
    DataBinding::bindEdit(dbedtCodServ, cdsDistrMater, QStringLiteral("MEDICO"));
    DataBinding::bindEdit(dbedtCodRetir, cdsDistrMater, QStringLiteral("RETIRANTE_COD"));
    DataBinding::bindEdit(dbedtCodAlmox, cdsDistrMater, QStringLiteral("ALMO"));
    // The warehouse is shown but not typed. NovoRegistro sets it from the connection.
    TelaEstoque::somenteExibe(dbedtCodAlmox);
    dbedtDataDistr->SetDataSource(cdsDistrMater);
    dbedtDataDistr->SetDataField(QStringLiteral("DATA"));
    // These widgets send their focus and key events through eventFilter, where the checks on
    // leaving a field are started.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtDataDistr, dbedtCodPac, dbedtCodServ, dbedtCodRetir, edtValidade,
                                                      edtLote, edtEstoque, edtQuant})
        w->installEventFilter(this);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmDistribMater::spbtnPesqPacClick);
    connect(spbtnPesqServ, &QToolButton::clicked, this, &TfrmDistribMater::spbtnPesqServClick);
    connect(spbtnPesqRetir, &QToolButton::clicked, this, &TfrmDistribMater::spbtnPesqRetirClick);
    connect(spbtnFAADistrib, &QPushButton::clicked, this, &TfrmDistribMater::spbtnFAADistribClick);
    connect(spbtnPesqValid, &QToolButton::clicked, this, &TfrmDistribMater::spbtnPesqValidClick);
    connect(spbtnCriaMater, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frmMaterial"), 0, 0, 1); });
    connect(btnMais, &QPushButton::clicked, this, &TfrmDistribMater::btnMaisClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmDistribMater::btnImprimirClick);
    // The remaining balance follows every keystroke, not just the moment the field is left.
    connect(edtQuant, &QLineEdit::textChanged, this, [this] { edtQuantChange(); });
    connect(dbedtCodAlmox, &QLineEdit::textChanged, this, [this] { dbedtCodAlmoxChange(); });
    // A different dispensing code makes a half-typed item meaningless, so its code, lot and
    // quantity are cleared.
    connect(dbedtCodigo, &QLineEdit::textChanged, this, [this] {
        edtCodMater->clear();
        edtLote->clear();
        edtQuant->clear();
    });
}

// Sends focus and key events to the handlers in three parts: the dispensing code with rules of its
// own, then the keys, then entering and leaving the other fields. Search keys are consumed,
// whereas focus events always go on to the base class so that Qt can finish them.
bool TfrmDistribMater::eventFilter(QObject* watched, QEvent* event)
{
    const auto t = event->type();
    // Only focus changes that SaidaReal accepts count as really entering or leaving a field.
    const bool sai = t == QEvent::FocusOut && SaidaReal(event);
    const bool entra = t == QEvent::FocusIn && SaidaReal(event);
    if (watched == dbedtCodigo && (t == QEvent::FocusIn || t == QEvent::FocusOut)) {
        if (entra && cdsDistrMater->Active()) {
            // Remembers the state and the code before the user types, so that leaving the field
            // can tell whether the code changed and what was going on before.
            m_estadoCodigo = cdsDistrMater->State();
            m_codigoEntrada = cdsDistrMater->IsEmpty() ? QString() : cdsDistrMater->FieldByName(QStringLiteral("COD"))->AsString();
        }
        // Leaving with the same code does nothing, so merely tabbing through the field never
        // starts a search or a new record.
        if (sai && cdsDistrMater->Active() && dbedtCodigo->text() != m_codigoEntrada) {
            const TFuncaoConfig::TJanelaEmAcao emAcao(this);
            try {
                const QString codigo =
                    TFuncaoConfig::SaidaCodigo(cdsDistrMater, m_estadoCodigo, QStringLiteral("COD"), m_codigoEntrada);
                // A code found in the open list becomes the current record, and one that is not
                // there starts a new dispensing. An EAbort from the code check ends the attempt
                // quietly.
                if (!cdsDistrMater->Locate(QStringLiteral("COD"), codigo.toLongLong())) NovoRegistro();
            } catch (const EAbort&) {
            }
        }
        // Goes straight to TfrmCustomBase and passes over TfrmBase_Mov, since this field's focus
        // events have already been dealt with here.
        return TfrmCustomBase::eventFilter(watched, event);
    }
    if (t == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F2 || k == Qt::Key_F3) {
            const bool f2 = k == Qt::Key_F2;
            // Patient and recipient are both looked up among the patients, so F2 differs only in
            // the button it clicks and F3 opens the same form.
            if (watched == dbedtCodPac || watched == dbedtCodRetir) {
                if (f2) (watched == dbedtCodPac ? spbtnPesqPac : spbtnPesqRetir)->click();
                else TFuncaoConfig::AbreForm(QStringLiteral("frmPaciente"), 0, 0, 1);
                return true;
            }
            if (watched == dbedtCodServ) {
                if (f2) spbtnPesqServ->click();
                else TFuncaoConfig::AbreForm(QStringLiteral("frmServidor"), 0, 0, 1);
                return true;
            }
            if (watched == edtValidade && f2) {
                spbtnPesqValid->click();
                return true;
            }
        }
        if (watched == edtQuant) {
            // Returning true swallows the key, so what naoDigito rejects never gets into the
            // quantity.
            if (TelaEstoque::naoDigito(static_cast<QKeyEvent*>(event)->text())) return true;
        }
    }
    // The handlers run before the base class sees the event, and none of these branches consumes
    // it.
    if (watched == edtCodMater && sai) edtCodMaterExit();
    else if (watched == dbedtDataDistr && (entra || sai)) {
        if (entra) dbedtDataDistrEnter();
        else dbedtDataDistrExit();
    } else if (watched == dbedtCodPac && sai) {
        dbedtCodPacExit();
    } else if (watched == dbedtCodServ && sai) {
        dbedtCodServExit();
    } else if (watched == dbedtCodRetir && sai) {
        dbedtCodRetirExit();
    } else if (watched == edtValidade && (entra || sai)) {
        if (entra) edtValidadeEnter();
        else edtValidadeExit();
    } else if ((watched == edtLote || watched == edtEstoque) && sai) {
        // Leaving the lot or the balance field runs the same lot check.
        edtLoteExit();
    } else if (watched == edtQuant && sai) {
        edtQuantChange();
    }
    return TfrmBase_Mov::eventFilter(watched, event);
}

// The day this screen works with: the session's date when it is valid, otherwise the computer's.
QDate TfrmDistribMater::dataSessao() const
{
    return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
}

// Read from the current header, not from the connection, so the stock queries follow the
// dispensing on screen. It is empty when there is no record.
QString TfrmDistribMater::almoxarifado() const
{
    return cdsDistrMater->Active() && !cdsDistrMater->IsEmpty() ? cdsDistrMater->FieldByName(QStringLiteral("ALMO"))->AsString()
                                                                : QString();
}

// Comes from the data set and not from the edit field, so it is also right after a scroll. Without
// a record it is empty, which numero turns into -1.
QString TfrmDistribMater::paciente() const
{
    return cdsDistrMater->Active() && !cdsDistrMater->IsEmpty()
        ? cdsDistrMater->FieldByName(QStringLiteral("CODPA"))->AsString().trimmed()
        : QString();
}

// A null, disabled or hidden widget is skipped, so callers can ask for focus without knowing
// whether the header is locked.
void TfrmDistribMater::foca(QWidget* w)
{
    if (w && w->isEnabled() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
}

// Decides whether patient and recipient notices are shown, as they should not appear while the
// user only browses.
bool TfrmDistribMater::pacienteEditando() const { return TFuncaoGeral::EmEdicao(cdsDistrMater); }

// ---------------------------------------------------------------- opening

void TfrmDistribMater::FormShow(QObject* Sender)
{
    // 1.
    TfrmCustomBase::FormShow(Sender);
    // Connections come before everything else because the configuration, the queries and the
    // scroll handler below work on open data sets. The FormShow called above is that of
    // TfrmCustomBase, not of the class directly below this one.
    for (TClientDataSet* ds : {cdsDistrMater, cdsItem}) ds->SetConnection(conexao());
    cdsRetirada->SetConnection(conexao());
    TFuncaoLocal::AjustaMaiusculasLote(edtLote);
    // 2. 3.
    ConfiguraFAA();
    // Names the stock table for the balance check and the stock update in SalvaPendencias, grava
    // and the deletion.
    TabelaSaldo = QStringLiteral("EstMat");
    // Days within which a repeated withdrawal is reported. With the default of 0 an earlier
    // withdrawal gives no notice, since not even one made today is below 0 days.
    RetirMater = QString::number(TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Retir_Mater"), 0));
    // 4.
    try {
        // An EAbort raised here is swallowed, so the window opens all the same.
        TFuncaoConfig::SincronizaGenerator(QStringLiteral("DISTRIBMAT"), QStringLiteral("COD"));
    } catch (const EAbort&) {
    }
    // 5.
    cdsDistrMater->UpdateTableName = QStringLiteral("DISTRIBMAT");
    // The item query joins MATERIAL for the name, so the table that receives the changes has to be
    // named explicitly.
    cdsItem->UpdateTableName = QStringLiteral("DISTRIBMAT2");
    // The left join keeps an item on screen when its material is no longer registered. Ordering by
    // material groups the lots of the same one.
    cdsItem->CommandText = QStringLiteral("select d.CODDISTR, d.CODMAT, m.NOMEABR, d.LOTE, d.VALID, d.QTD, d.USUARIO_COD "
                                          "from DISTRIBMAT2 d left join MATERIAL m on m.COD = d.CODMAT "
                                          "where d.CODDISTR = ? order by d.CODMAT");
    // 6.
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsDistrMater, {btnGravar, btnCancelar, btnExcluir});
    cdsDistrMater->SetKeyFields({QStringLiteral("COD")});
    // The grid leaves out the link to the header and the user, which the data set carries only for
    // saving.
    dscDetalhe->SetColumns({QStringLiteral("CODMAT"), QStringLiteral("NOMEABR"), QStringLiteral("LOTE"), QStringLiteral("VALID"),
                            QStringLiteral("QTD")},
                           {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Lote"), QStringLiteral("Validade"),
                            QStringLiteral("Quant.")});
    // A read-only window stays on the stored records with everything locked. Otherwise the screen
    // opens on a new dispensing ready to be typed.
    if (SomenteLeitura) {
        btnExcluir->setEnabled(false);
        HabilitaCabecalho(false);
    }
    else NovoRegistro();
}

// Reads the setting once and keeps it. Only "S" shows the sheet button and number, and the same
// value later decides whether mostraFAA reads the link and grava writes it.
void TfrmDistribMater::ConfiguraFAA()
{
    ExigirConvenioFAA = TFuncaoConfig::LeConfigAux(QStringLiteral("Exigir_Convenio_FAA"), QStringLiteral("F"));
    const bool faa = ExigirConvenioFAA == QLatin1String("S");
    for (QWidget* w : std::initializer_list<QWidget*>{spbtnFAADistrib, lblNFAA, edtNFAA}) w->setVisible(faa);
}

// The list holds only the dispensings of the connection's warehouse. Ordering by date and then
// code is the order the navigation buttons follow, and without a connection module the warehouse
// is 0.
void TfrmDistribMater::cdsMestreBeforeOpen(TClientDataSet& DataSet)
{
    DataSet.CommandText = QStringLiteral("select COD, CODPA, ALMO, DATA, DTM, MEDICO, RETIRANTE_COD, OBSV, USU "
                                         "from DISTRIBMAT where ALMO = ? order by DATA, COD");
    DataSet.SetParams({dmConexao ? dmConexao->CodigoAlmoxarifado.toLongLong() : 0});
}

// Closing first makes the list be read from the database again. Key and read-only marks are set
// after each opening, once the fields are there.
void TfrmDistribMater::abreLista()
{
    cdsDistrMater->Close();
    cdsDistrMater->Open();
    cdsDistrMater->SetKeyFields({QStringLiteral("COD")});
    if (SomenteLeitura)
        for (const auto& f : cdsDistrMater->Fields()) f->ReadOnly = true;
}

// The header's code is taken by the BeforeOpen handler at the moment of opening, so the right
// header must be current. Reopening discards unsaved items, which is why callers test ChangeCount
// first.
void TfrmDistribMater::abreItens()
{
    cdsItem->Close();
    cdsItem->Open();
    cdsItem->SetKeyFields({QStringLiteral("CODDISTR"), QStringLiteral("CODMAT"), QStringLiteral("LOTE")});
    // The name belongs to MATERIAL. Left in the update, it would be written to DISTRIBMAT2 as
    // well.
    if (TField* f = cdsItem->FindField(QStringLiteral("NOMEABR"))) f->InUpdate = false;
}

// Lists everything the current patient has already received, newest first. Without a patient the
// parameter is -1 and the query still opens, which replaces the previous patient's rows.
void TfrmDistribMater::carregaRetiradas()
{
    cdsRetirada->Close();
    const qint64 pac = numero(paciente());
    cdsRetirada->CommandText = QStringLiteral("select d.DATA, d2.QTD, m.COD, m.NOMEABR as NOME, d2.LOTE from DISTRIBMAT d "
                                              "join DISTRIBMAT2 d2 on d2.CODDISTR = d.COD "
                                              "join MATERIAL m on m.COD = d2.CODMAT where d.CODPA = ? "
                                              "order by d.DATA desc");
    cdsRetirada->SetParams({pac});
    cdsRetirada->Open();
    // Material code and lot are read as well, but the grid shows only date, quantity and name.
    dsRetirada->SetColumns({QStringLiteral("DATA"), QStringLiteral("QTD"), QStringLiteral("NOME")},
                           {QStringLiteral("Data"), QStringLiteral("Quant"), QStringLiteral("Nome")});
}

void TfrmDistribMater::mostraFAA()
{
    // Clearing first keeps the previous dispensing's number from staying on screen when the
    // setting is off, the patient is blank or there is no link.
    edtNFAA->clear();
    if (ExigirConvenioFAA != QLatin1String("S") || paciente().isEmpty()) return;
    const QVariant faa = conexao()->selectValue(QStringLiteral("select first 1 ATEND_COD from FAA_DISTRIBMAT where "
                                                               "DISTRIBMAT_COD = ?"),
                                                {cdsDistrMater->Value(QStringLiteral("COD"))});
    if (faa.isValid() && !faa.isNull()) edtNFAA->setText(faa.toString());
}

// Brings everything that depends on the current header into line with it. The field handlers can
// be reused because they read the data set, and their notices stay silent unless the header is
// being edited. Items are reopened only when none is waiting to be saved, as reopening would lose
// them. DataGuardada is taken first because later period checks use it.
void TfrmDistribMater::cdsMestreAfterScroll(TClientDataSet& DataSet)
{
    Q_UNUSED(DataSet);
    // 1.
    DataGuardada = cdsDistrMater->IsEmpty() ? QString()
                                            : dataTexto(cdsDistrMater->FieldByName(QStringLiteral("DATA"))->AsDate());
    // 2. 3. (the checks act only while a header is edited)
    dbedtCodPacExit();
    dbedtCodServExit();
    dbedtCodRetirExit();
    dbedtCodAlmoxChange();
    // The patient handler returns early for a blank or unknown code, so the withdrawals are loaded
    // here in any case.
    carregaRetiradas();
    // 4.
    if (cdsItem->ChangeCount() == 0) abreItens();
    // 5. 6.
    mostraFAA();
    // Deletion needs an existing record and a window that is not read-only.
    btnExcluir->setEnabled(!SomenteLeitura && !cdsDistrMater->IsEmpty());
    // A stored dispensing is locked. When the list is empty the method still unlocks the fields,
    // so there is something to type into.
    HabilitaCabecalho(false);
}

// ---------------------------------------------------------------- new dispensing

void TfrmDistribMater::NovoRegistro()
{
    // Starts an empty dispensing with code, date and warehouse already set. It does nothing when
    // the window is read-only or the list is not open.
    if (SomenteLeitura || !cdsDistrMater->Active()) return;
    // An unfinished header is dropped before the new one is appended, so it is not carried into
    // the list.
    if (TFuncaoGeral::EmEdicao(cdsDistrMater)) cdsDistrMater->Cancel();
    cdsDistrMater->Append();
    // This code is provisional. SalvaPendencias settles the final one just before writing, since
    // another workstation may take this one in the meantime.
    cdsDistrMater->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("DistribMat"), false));
    cdsDistrMater->SetValue(QStringLiteral("DATA"), dataSessao());
    cdsDistrMater->SetValue(QStringLiteral("ALMO"), dmConexao ? dmConexao->CodigoAlmoxarifado.toLongLong() : 0);
    // Opening with the new code gives an empty item grid. It is skipped while item changes are
    // pending, because they would be lost.
    if (cdsItem->ChangeCount() == 0) abreItens();
    // Keeps the starting date for the period checks, which compare against the date before any
    // editing.
    DataGuardada = dataTexto(dataSessao());
    edtNFAA->clear();
    for (QLineEdit* e : {edtNomePac, edt_nascimento, edtNomeServ, edtNomeRetir}) e->clear();
    // The new header has no patient yet, so this empties the grid of past withdrawals.
    carregaRetiradas();
    dbedtCodAlmoxChange();
    btnExcluir->setEnabled(false);
    // Unlocking comes before foca at the end, because a disabled field does not receive the focus.
    HabilitaCabecalho(true);
    LimpaItem(true);
    foca(dbedtCodPac);
}

// The fields are enabled on request, or without one when the list is open and empty. A read-only
// window overrides both, so even a request with true leaves everything disabled.
void TfrmDistribMater::HabilitaCabecalho(bool habilita)
{
    const bool liga = (habilita || (cdsDistrMater->Active() && cdsDistrMater->IsEmpty())) && !SomenteLeitura;
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodAlmox, edtNomeAlmox, dbedtCodRetir, spbtnPesqRetir, dbedtCodServ,
                                                      spbtnPesqServ, spbtnFAADistrib, dbedtCodPac, spbtnPesqPac,
                                                      dbedtDataDistr, btnMais, btnMenos, edtCodMater, spbtnPesqMater,
                                                      edtValidade, spbtnPesqValid, edtLote, edtQuant})
        w->setEnabled(liga);
}

// ---------------------------------------------------------------- header fields

void TfrmDistribMater::dbedtCodPacExit()
{
    // 1. 2.
    edtNomePac->clear();
    // Name and birth date are cleared before the lookup. An empty name is what CabecalhoInvalido
    // later reads as an invalid patient, so an unknown code cannot be saved.
    edt_nascimento->clear();
    const qint64 cod = numero(paciente());
    // No usable code: while editing, the past withdrawals are emptied too, so those of the patient
    // just erased do not remain. While browsing, the scroll handler takes care of them.
    if (cod < 0) {
        if (TFuncaoGeral::EmEdicao(cdsDistrMater)) carregaRetiradas();
        return;
    }
    const auto linhas = conexao()->select(QStringLiteral("select NOME_PACIENTES, NASC_PACIENTES, FALECIDO, UPS from PACIENTES "
                                                         "where CODI_PACIENTES = ?"),
                                          {cod});
    // An unknown code raises no message here. The empty name stops it when an item is added or the
    // record is saved.
    if (linhas.isEmpty()) return;
    const QVariantList& r = linhas.first();
    edtNomePac->setText(r.value(0).toString());
    edt_nascimento->setText(dataTexto(r.value(1).toDate()));
    // 3. Notices while the header is edited.
    if (pacienteEditando()) {
        // The deceased notice appears only during editing, so browsing old dispensings stays
        // quiet. It returns before the withdrawals are loaded.
        if (r.value(2).toString() == QLatin1String("S")) {
            TFuncaoGeral::Mensagem(QStringLiteral("Paciente é falecido, impossivel fazer a distribuição."), dbedtCodPac);
            return;
        }
        // The notice about another unit needs the setting at "S", a unit recorded for the patient
        // and one that differs from the connection's. It informs and lets the work go on.
        const QString ups = r.value(3).toString().trimmed();
        if (TFuncaoConfig::LeConfigAux(QStringLiteral("AvisarUPS_Distrib"), QStringLiteral("F")) == QLatin1String("S")
            && !ups.isEmpty() && dmConexao && ups != dmConexao->CodigoUnidade)
            TFuncaoGeral::Mensagem(QStringLiteral("Paciente pertence a OUTRA UPS."));
        // A true result ends the handler before the withdrawals are loaded.
        if (TFuncaoLocal::PacienteOutroMunicipio(QString::number(cod))) return;
    }
    // 4.
    carregaRetiradas();
}

void TfrmDistribMater::spbtnPesqPacClick()
{
    QString codigo;
    // The search returns the code through its parameter, and an empty one means that nothing was
    // chosen.
    PesquisaPacientes()->Pesquisa(codigo);
    if (codigo.isEmpty()) return;
    TFuncaoConfig::PreencheCampoPesquisa(cdsDistrMater, dbedtCodPac, dbedtCodServ, codigo);
    // Filling the field from the search is not the same as leaving it, so the handler is called to
    // bring name, birth date and notices.
    dbedtCodPacExit();
}

void TfrmDistribMater::spbtnFAADistribClick()
{
    // The sheets are listed by patient, so a patient code is required first.
    if (dbedtCodPac->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Escolha um Paciente para continuar."), dbedtCodPac);
        return;
    }
    try {
        // The attendance sheets of the patient (chooser "FAA por Paciente").
        TfrmPesq_Generica escolha;
        escolha.AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Cód. FAA"), QStringLiteral("C"), 70);
        escolha.AdicionaColuna(QStringLiteral("DATA"), QStringLiteral("Data Cadastro"), QString(), 80);
        // The chooser takes finished SQL text without parameters, so the typed code passes through
        // InteiroSQL before it is joined in. The newest sheets come first.
        const QString sql = QStringLiteral("select a.COD, a.DATA from ATENDNOVO a where a.PAC = ")
            + TFuncaoGeral::InteiroSQL(dbedtCodPac->text().trimmed()) + QStringLiteral(" order by a.DATA desc");
        const QString cod =
            escolha.Pesquisa(QStringLiteral("FAA por Paciente"), QStringLiteral("COD"), QStringLiteral("COD"), sql, false);
        // Leaving the chooser without a choice writes "0", which grava reads as no link. Because
        // the field is then not blank, SalvaPendencias also treats it as something to save, and so
        // a stored link can be removed.
        edtNFAA->setText(cod.isEmpty() ? QStringLiteral("0") : cod);
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
    }
}

void TfrmDistribMater::dbedtCodServExit()
{
    // Cleared first, so a blank, unknown or refused professional leaves no name behind.
    edtNomeServ->clear();
    const qint64 cod = numero(cdsDistrMater->Active() && !cdsDistrMater->IsEmpty()
                                  ? cdsDistrMater->FieldByName(QStringLiteral("MEDICO"))->AsString()
                                  : QString());
    if (cod < 0) return;
    const auto linhas = conexao()->select(QStringLiteral("select NOME, ATIVO from FUNCIONARIOS where COD = ?"), {cod});
    if (linhas.isEmpty()) return;
    // An inactive professional is named only when the field is locked, that is, when a stored
    // dispensing is being viewed. While the field can be typed in, the name stays blank.
    if (linhas.first().value(1).toString() == QLatin1String("S") || !dbedtCodServ->isEnabled())
        edtNomeServ->setText(linhas.first().value(0).toString());
}

void TfrmDistribMater::spbtnPesqServClick()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Profissional"), QString(), 300);
    // Only active professionals with an occupation code are offered. One with several rows in
    // FUNCESP would appear once for each, which the distinct prevents.
    const QString cod = pesquisa.Pesquisa(
        QStringLiteral("Servidor"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("select distinct f.COD as Cod, f.NOME as Nome from FUNCIONARIOS f join FUNCESP e on e.CODFUNC = f.COD "
                       "where e.CBO is not null and f.ATIVO = 'S' order by f.NOME"),
        false);
    if (cod.isEmpty()) return;
    TFuncaoConfig::PreencheCampoPesquisa(cdsDistrMater, dbedtCodServ, dbedtCodRetir, cod);
    // The name is brought by the same handler that runs when the field is left by hand.
    dbedtCodServExit();
}

void TfrmDistribMater::dbedtCodRetirExit()
{
    // The recipient is looked up in the patients' table, so whoever collects the material has to
    // be registered there.
    edtNomeRetir->clear();
    const qint64 cod = numero(cdsDistrMater->Active() && !cdsDistrMater->IsEmpty()
                                  ? cdsDistrMater->FieldByName(QStringLiteral("RETIRANTE_COD"))->AsString()
                                  : QString());
    if (cod < 0) return;
    const auto linhas =
        conexao()->select(QStringLiteral("select NOME_PACIENTES, FALECIDO from PACIENTES where CODI_PACIENTES = ?"), {cod});
    if (linhas.isEmpty()) return;
    edtNomeRetir->setText(linhas.first().value(0).toString());
    // The name is shown first, and the notice about a deceased recipient appears only while the
    // header is edited.
    if (pacienteEditando() && linhas.first().value(1).toString() == QLatin1String("S"))
        TFuncaoGeral::Mensagem(QStringLiteral("Retirante do Material é falecido, impossivel fazer a distribuição."),
                               dbedtCodRetir);
}

void TfrmDistribMater::spbtnPesqRetirClick()
{
    QString codigo;
    PesquisaPacientes()->Pesquisa(codigo);
    if (codigo.isEmpty()) return;
    TFuncaoConfig::PreencheCampoPesquisa(cdsDistrMater, dbedtCodRetir, edtCodMater, codigo);
    // Called by hand for the same reason as in the patient search: the lookup normally depends on
    // the field losing focus.
    dbedtCodRetirExit();
}

void TfrmDistribMater::dbedtCodAlmoxChange()
{
    // Runs when the field's text changes and is also called directly after a scroll or a new
    // record, when the text may be the same as before. The resulting name is what
    // CabecalhoInvalido and the item search test.
    const QString a = almoxarifado();
    edtNomeAlmox->setText(a.isEmpty() ? QString()
                                      : conexao()
                                            ->selectValue(QStringLiteral("select NOME_ALMOXARIFADO from ALMOXARIFADOS "
                                                                         "where CODI_ALMOXARIFADO = ?"),
                                                          {a.toLongLong()})
                                            .toString());
}

// Keeps the date from before the edit, so that dbedtDataDistrExit can hand it to the period check
// along with the new one.
void TfrmDistribMater::dbedtDataDistrEnter() { DataGuardada = dbedtDataDistr->text(); }

void TfrmDistribMater::dbedtDataDistrExit()
{
    // The check is done on leaving the field, so the user learns of a closed period before typing
    // any items.
    if (!cdsDistrMater->Active()) return;
    TFuncaoLocal::CompetenciaDataBloqueada(cdsDistrMater, DataGuardada, QStringLiteral("DATA"), btnCancelar, true);
}

void TfrmDistribMater::spbtnPesqCodClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    // The search covers the same warehouse as the open list, so a code chosen here can normally be
    // located in it.
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("cod"), QStringLiteral("Distrib."), QStringLiteral("C"), 90);
    pesquisa.AdicionaColuna(QStringLiteral("NomePac"), QStringLiteral("Paciente"), QString(), 225);
    pesquisa.AdicionaColuna(QStringLiteral("data"), QStringLiteral("Data"), QString(), 65);
    const QString sql = QStringLiteral("select d.COD as cod, p.NOME_PACIENTES as NomePac, d.DATA as data from DISTRIBMAT d "
                                       "left join PACIENTES p on p.CODI_PACIENTES = d.CODPA where d.ALMO = ")
        + TFuncaoGeral::InteiroSQL(dmConexao ? dmConexao->CodigoAlmoxarifado : QStringLiteral("0"))
        + QStringLiteral(" order by p.NOME_PACIENTES, d.DATA");
    const QString cod =
        pesquisa.Pesquisa(QStringLiteral("Distribuição"), QStringLiteral("cod"), QStringLiteral("NomePac"), sql, false);
    if (cod.isEmpty()) return;
    // An unfinished header is cancelled before moving, so it is not posted on the way to the
    // record that was found.
    if (TFuncaoGeral::EmEdicao(cdsDistrMater)) cdsDistrMater->Cancel();
    // The list may have been opened before the chosen dispensing was recorded. Locate then fails
    // and the user is told.
    if (!cdsDistrMater->Locate(QStringLiteral("COD"), cod.toLongLong()))
        TFuncaoGeral::Mensagem(QStringLiteral("Distribuição não encontrada"));
}

// True means stop, and the user has then been told why. Warehouse and patient are judged by their
// names, which are filled only when the code was found. It is called both for each added item and
// for saving.
bool TfrmDistribMater::CabecalhoInvalido()
{
    if (edtNomeAlmox->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Almoxarifado inválido"));
        return true;
    }
    if (edtNomePac->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente inválido"), dbedtCodPac);
        return true;
    }
    if (!TFuncaoGeral::DataValida(dbedtDataDistr->text())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inválida"), dbedtDataDistr);
        return true;
    }
    // The period check comes last and uses DataGuardada, the date kept before editing, not the
    // text on screen.
    return TFuncaoLocal::CompetenciaBloqueada(DataGuardada, true);
}

// ---------------------------------------------------------------- items

void TfrmDistribMater::LimpaItem(bool codigo)
{
    // With false the material code stays, which edtCodMaterExit needs because it clears the rest
    // while looking that code up.
    if (codigo) edtCodMater->clear();
    // The balance must be the last field in this list. Clearing a filled quantity starts
    // edtQuantChange, which writes the old balance back: with SaldoLote at 40 it puts "40" there,
    // and the final clear removes it.
    for (QLineEdit* e : {edtNomeMater, edtValidade, edtLote, edtQuant, edtEstoque}) e->clear();
    SaldoLote = 0;
    // Grey text marks these two as captions with no value. edtCodMaterExit switches them to the
    // normal text colour when it fills them.
    TFuncaoGeral::TextoCor(edtUnMedida, QStringLiteral("Unid.Medida"), QColor(Qt::gray));
    TFuncaoGeral::TextoCor(edtClassif, QStringLiteral("Classe"), QColor(Qt::gray));
}

void TfrmDistribMater::edtCodMaterExit()
{
    // Everything belonging to the previous material goes first, so a refused code cannot keep the
    // old lot and balance.
    LimpaItem(false);
    const QString codigo = edtCodMater->text().trimmed();
    if (codigo.isEmpty()) return;
    // Anything outside 1 to INT32_MAX skips the query and is reported like a code that does not
    // exist. That covers letters, which numero turns into -1, and numbers too long for the column.
    const qint64 n = numero(codigo);
    const auto linhas = n > 0 && n <= INT32_MAX
        ? conexao()->select(QStringLiteral("select m.NOMEABR, m.QTMIN, c.NOME, m.ATIVO, u.NOME_UNIDADES from MATERIAL m "
                                           "left join CLASS_MATERIAL c on c.CODRED = m.CLASSIF "
                                           "left join UNIDADESDEMEDIDA u on u.CODI_UNIDADES = m.UNMEDIDA where m.COD = ?"),
                            {n})
        : QVector<QVariantList>();
    if (linhas.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não existe este código de Material"), edtCodMater);
        return;
    }
    const QVariantList& r = linhas.first();
    // A null in ATIVO reads as 0, so a material without the mark is refused as inactive.
    if (r.value(3).toInt() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código de Material está inativo"), edtCodMater);
        return;
    }
    edtNomeMater->setText(r.value(0).toString());
    TFuncaoGeral::TextoCor(edtUnMedida, r.value(4).toString(), palette().color(QPalette::Text));
    TFuncaoGeral::TextoCor(edtClassif, r.value(2).toString(), palette().color(QPalette::Text));
    // Repeat-withdrawal notice.
    const qint64 pac = numero(paciente());
    // The repeat notice needs a patient on the header. It only informs, and the material can still
    // be added.
    if (pac >= 0 && !RetirMater.isEmpty()) {
        const QVariant ultima = conexao()->selectValue(
            QStringLiteral("select max(d.DATA) from DISTRIBMAT d join DISTRIBMAT2 d2 on d2.CODDISTR = d.COD "
                           "where d.CODPA = ? and d2.CODMAT = ?"),
            {pac, n});
        if (ultima.isValid() && !ultima.isNull()) {
            // Days are counted from the last withdrawal to the session date. With a limit of 30,
            // one made 10 days ago is reported with its 10 days, and one made exactly 30 days ago
            // is not.
            const qint64 dias = ultima.toDate().daysTo(dataSessao());
            if (dias < RetirMater.toInt()) {
                if (dias != 0)
                    TFuncaoGeral::Mensagem(QStringLiteral("O paciente já retirou este Material a ") + QString::number(dias)
                                           + QStringLiteral(" dias atrás!"));
                else
                    TFuncaoGeral::Mensagem(QStringLiteral("O paciente já retirou este Material hoje!"));
            }
        }
    }
    // Entering the validity field may in turn fill in the lot and pass the focus on to the
    // quantity.
    foca(edtValidade);
}

void TfrmDistribMater::edtValidadeEnter()
{
    // Spares the user the choice when there is only one possible lot: validity, lot and balance
    // are filled in and the focus goes to the quantity. It needs a material that was already
    // found.
    const qint64 cod = numero(edtCodMater->text());
    if (cod < 0 || edtNomeMater->text().isEmpty()) return;
    // Only lots of this warehouse with a quantity left and not expired on the session date count.
    // A lot that expires that very day is still offered.
    const auto lotes = conexao()->select(QStringLiteral("select VALID, LOTE, QT from ESTMAT where COD = ? and ALMO = ? and "
                                                        "QT > 0 and VALID >= ? order by VALID"),
                                         {cod, almoxarifado().toLongLong(), dataSessao()});
    // With several lots the user has to choose, and with none there is nothing to fill in.
    if (lotes.size() != 1) return;
    edtValidade->setText(dataTexto(lotes.first().value(0).toDate()));
    edtLote->setText(lotes.first().value(1).toString());
    // The lot's full balance is kept apart from the displayed one, because edtQuantChange always
    // subtracts from this value.
    SaldoLote = lotes.first().value(2).toInt();
    edtEstoque->setText(QString::number(SaldoLote));
    foca(edtQuant);
}

void TfrmDistribMater::edtValidadeExit()
{
    // A blank or unreadable date is not checked here. btnMaisClick tells the two apart.
    const QDate v = dataDoTexto(edtValidade->text());
    if (!v.isValid()) return;
    // The query limits itself to one row with a constant, since only the existence of stock
    // matters.
    const QVariant existe = conexao()->selectValue(
        QStringLiteral("select first 1 1 from ESTMAT where COD = ? and ALMO = ? and VALID = ? and QT > 0"),
        {numero(edtCodMater->text()), almoxarifado().toLongLong(), v});
    if (!existe.isValid())
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum material em estoque para a validade informada."), edtValidade);
}

void TfrmDistribMater::edtLoteExit()
{
    // A blank lot is let through without a check.
    const QString lote = edtLote->text().trimmed();
    if (lote.isEmpty()) return;
    // The lot must exist under the validity typed beside it, so a right lot number with the wrong
    // date gives the notice as well.
    const QVariant existe = conexao()->selectValue(
        QStringLiteral("select first 1 1 from ESTMAT where COD = ? and ALMO = ? and VALID = ? and LOTE = ? and QT > 0"),
        {numero(edtCodMater->text()), almoxarifado().toLongLong(), dataDoTexto(edtValidade->text()), lote});
    if (!existe.isValid()) TFuncaoGeral::Mensagem(QStringLiteral("Nenhum material em estoque para o lote informado."), edtLote);
}

void TfrmDistribMater::spbtnPesqValidClick()
{
    // Offers the lots in stock for the typed material and fills in validity, lot and balance from
    // the chosen one. Warehouse and material must be known, as both are joined into the query.
    if (almoxarifado().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Almoxarifado não informado"));
        return;
    }
    if (edtCodMater->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("código do Material não informado"));
        return;
    }
    // The header's date decides which lots were still valid, so a dispensing entered for an
    // earlier day is offered the lots of that day. The session date serves when the header has
    // none.
    const QDate data = cdsDistrMater->FieldByName(QStringLiteral("DATA"))->AsDate();
    const QString sql = QStringLiteral("select LOTE as lote, VALID as valid, (VALID - current_date) as Dias, QT as Qt from ESTMAT "
                                       "where COD = ")
        + TFuncaoGeral::InteiroSQL(edtCodMater->text().trimmed()) + QStringLiteral(" and ALMO = ")
        + TFuncaoGeral::InteiroSQL(almoxarifado()) + QStringLiteral(" and QT > 0 and VALID >= ")
        + TFuncaoGeral::DataSQLValor(data.isValid() ? data : dataSessao()) + QStringLiteral(" order by VALID");
    // The same query runs once beforehand, so the user gets a message and not an empty chooser.
    if (conexao()->select(sql).isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Material não disponível para distribuição"), edtCodMater);
        return;
    }
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("lote"), QStringLiteral("Lote"), QStringLiteral("C"), 80);
    pesquisa.AdicionaColuna(QStringLiteral("valid"), QStringLiteral("Validade"), QString(), 70);
    pesquisa.AdicionaColuna(QStringLiteral("Dias"), QStringLiteral("Dias p/ Vencer"), QStringLiteral("C"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("Qt"), QStringLiteral("Quantidade"), QStringLiteral("D"), 70);
    const QString escolha = pesquisa.Pesquisa(edtNomeMater->text(), QStringLiteral("valid"), QStringLiteral("lote"), sql, false);
    // The returned validity alone may fit several lots. The chosen row is therefore read from the
    // chooser's own data set, which has to be present and not empty.
    if (escolha.isEmpty() || !pesquisa.cdsPesqGen || pesquisa.cdsPesqGen->IsEmpty()) return;
    edtValidade->setText(dataTexto(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("valid"))->AsDate()));
    edtLote->setText(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("lote"))->AsString());
    SaldoLote = pesquisa.cdsPesqGen->FieldByName(QStringLiteral("Qt"))->AsInteger();
    edtEstoque->setText(QString::number(SaldoLote));
    foca(edtQuant);
}

void TfrmDistribMater::edtQuantChange()
{
    // Subtracts the typed quantity from the lot's balance. With 40 in the lot, 15 shows 25, and a
    // blank or unreadable entry counts as 0. The result may fall below zero, as btnMaisClick is
    // the one that refuses too large a quantity.
    bool ok = false;
    const int q = edtQuant->text().trimmed().toInt(&ok);
    edtEstoque->setText(QString::number(SaldoLote - (ok ? q : 0)));
}

void TfrmDistribMater::spbtnPesqItemClick()
{
    TfrmBase_Mov::spbtnPesqItemClick();
    // The warehouse goes into the query below, so nothing can be searched without one.
    if (edtNomeAlmox->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione o almoxarifado"));
        return;
    }
    // Joining the stock gives one row per lot, and the distinct brings that back to one per
    // material. Only active materials with stock not yet expired on the session date are listed.
    const QString sql = QStringLiteral("select distinct m.COD as cod, c.CODIGO as Estrut, m.NOMEABR as Nomeabr, c.NOME as Classe, "
                                       "m.NOME as Nome from MATERIAL m join ESTMAT e on e.COD = m.COD "
                                       "left join CLASS_MATERIAL c on c.CODRED = m.CLASSIF where e.ALMO = ")
        + TFuncaoGeral::InteiroSQL(almoxarifado()) + QStringLiteral(" and e.QT > 0 and e.VALID >= ")
        + TFuncaoGeral::DataSQLValor(dataSessao()) + QStringLiteral(" and m.ATIVO = 1 order by m.NOMEABR");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Estrut"), QStringLiteral("Estruturado"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nomeabr"), QStringLiteral("Nome Abreviado"), QString(), 280);
    pesquisa.AdicionaColuna(QStringLiteral("Classe"), QStringLiteral("Classe do material"), QString(), 130);
    pesquisa.ExecutaPesquisa(QStringLiteral("material"), QStringLiteral("cod"), QStringLiteral("Nomeabr"), sql,
                             QStringLiteral("Nome"), QString());
    // An empty key means that the search was closed without a choice, and the material already
    // typed is kept.
    if (pesquisa.ChaveRetorno.isEmpty()) return;
    edtCodMater->setText(pesquisa.ChaveRetorno);
    // The code was set by the program, so the lookup that normally follows the loss of focus is
    // called here.
    edtCodMaterExit();
    foca(edtValidade);
}

void TfrmDistribMater::btnMaisClick()
{
    // 1.
    if (CabecalhoInvalido()) return;
    // Adds the typed material to the items once header, date, stock and quantity have passed.
    // Nothing is written to the database at this point, and stock goes down only when the
    // dispensing is saved.
    const qint64 cod = numero(edtCodMater->text());
    const QString lote = edtLote->text().trimmed();
    const QString textoValidade = edtValidade->text();
    const QDate validade = dataDoTexto(textoValidade);
    // Blank and unreadable dates both give an invalid QDate, so the text has to tell them apart. A
    // blank one looks for a lot without validity with "is null", because comparing with a null
    // value finds no row.
    const bool semValidade = TDateEdit::IsEmptyDate(textoValidade);
    // 4. (checked first: an unreadable date finds no balance row either)
    if (!semValidade && !validade.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de validade inválida"), edtValidade);
        return;
    }
    // 2.
    const auto linhas = conexao()->select(
        semValidade ? QStringLiteral("select QT from ESTMAT where COD = ? and ALMO = ? and LOTE = ? and VALID is null")
                    : QStringLiteral("select QT from ESTMAT where COD = ? and ALMO = ? and LOTE = ? and VALID = ?"),
        semValidade ? QVariantList{cod, almoxarifado().toLongLong(), lote}
                    : QVariantList{cod, almoxarifado().toLongLong(), lote, validade});
    // Material, warehouse, lot and validity must all match one stock row, so a mistyped lot ends
    // here too.
    if (linhas.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Material não está no estoque"));
        return;
    }
    // 3.
    const int qt = linhas.first().value(0).toInt();
    // Text that is not a number becomes 0 and is refused below along with zero and negative
    // quantities.
    const int quantidade = edtQuant->text().trimmed().toInt();
    if (qt < quantidade) {
        TFuncaoGeral::Mensagem(QStringLiteral("Quantidade disponivel insuficiente: ") + QString::number(qt));
        return;
    }
    if (quantidade <= 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Quantidade deve ser informada"), edtQuant);
        return;
    }
    // 5.
    if (TFuncaoLocal::ItemLoteJaIncluido(cdsItem, QStringLiteral("CODMAT;LOTE;VALID"), int(cod), lote, dataTexto(validade),
                                         QStringLiteral("MAT")))
        return;
    // 6.
    cdsItem->Append();
    cdsItem->SetValue(QStringLiteral("CODDISTR"), cdsDistrMater->Value(QStringLiteral("COD")));
    cdsItem->SetValue(QStringLiteral("CODMAT"), cod);
    // The name is only for the grid and for messages. abreItens keeps it out of the update.
    cdsItem->SetValue(QStringLiteral("NOMEABR"), edtNomeMater->text());
    cdsItem->SetValue(QStringLiteral("QTD"), quantidade);
    cdsItem->SetValue(QStringLiteral("LOTE"), lote);
    // A lot without validity is stored as null, the same form in which the stock query above
    // looked for it.
    cdsItem->SetValue(QStringLiteral("VALID"), semValidade ? QVariant() : QVariant(validade));
    cdsItem->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    // Post ends the item's entry in the data set only. The row reaches the table when grava
    // applies the changes.
    cdsItem->Post();
    // The code is cleared as well, and the focus returns to it for the next material.
    LimpaItem(true);
    foca(edtCodMater);
}

void TfrmDistribMater::btnMenosClick()
{
    // The item leaves the data set only, and table and stock stay as they are until the dispensing
    // is saved. An empty list or a closed period stops it before the question.
    if (TFuncaoGeral::NadaParaExcluir(cdsItem)) return;
    if (TFuncaoLocal::CompetenciaBloqueada(DataGuardada, true)) return;
    // Any answer other than yes keeps the item, closing the box included.
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja excluir este item?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    cdsItem->Delete();
}

// ---------------------------------------------------------------- save

bool TfrmDistribMater::ExisteLancamentoPosterior(const QDate& data)
{
    // Passes the warehouse and the items, so only movements of the materials in this dispensing
    // are considered.
    return TFuncaoLocal::ExisteMovimentoPosteriorItens(QStringLiteral("mat"), almoxarifado().toInt(), data, cdsItem,
                                                       QStringLiteral("CODMAT"));
}

bool TfrmDistribMater::SalvaPendencias(bool Pergunta)
{
    // The result tells the caller whether it may go on, not whether something was written. True
    // covers nothing to save, changes given up and a successful save, while false keeps the user
    // on the record. The checks go from header to items to stock, and the tables are touched only
    // after all have passed.
    if (!cdsDistrMater->Active()) return true;
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsDistrMater, QStringLiteral("CODPA"), metaObject()->className(), SomenteLeitura)
        && cdsItem->ChangeCount() == 0 && edtNFAA->text().trimmed().isEmpty())
        return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Answering no discards the changes, which also leaves nothing pending, hence true.
        TFuncaoConfig::CancelaTodos();
        return true;
    }
    if (!TelaEstoque::confereAlmoxarifados({cdsDistrMater->Value(QStringLiteral("ALMO"))}, dbedtCodAlmox)) return false;
    // 3.
    if (CabecalhoInvalido()) return false;
    // 4.
    if (cdsItem->RecordCount() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum material incluido, impossivel gravar"));
        // When the focus is on the close button it is left there, so a user who is closing the
        // window is not pulled back to the item fields.
        if (focusWidget() != btnFechar) foca(edtCodMater);
        return false;
    }
    // 5.
    if (!TFuncaoLocal::VerificaSaldo(cdsItem, almoxarifado(), TabelaSaldo, QStringLiteral("CODMAT"), QStringLiteral("NOMEABR"),
                                     QStringLiteral("QTD")))
        return false;
    // A new header may still be in insertion, or be posted to the data set and not yet written, so
    // both states count. This is settled before the changes are posted and applied further down.
    const bool novo =
        cdsDistrMater->State() == TDataSetState::dsInsert || cdsDistrMater->UpdateStatus() == TUpdateStatus::usInserted;
    // 6.
    const QDate data = dataDoTexto(dbedtDataDistr->text());
    // Back-dating is refused only for new dispensings, and only when one of their materials has a
    // later movement. With the session on the 10th and the date on the 8th, a movement on the 9th
    // blocks the save.
    if (novo && data.isValid() && data < dataSessao() && ExisteLancamentoPosterior(data)) {
        Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(),
                         QStringLiteral("Não é possível realizar este lançamento retroativo, pois já foram realizados "
                                        "lançamentos destes materiais após a data informada."),
                         mbOK);
        return false;
    }
    // 7.
    btnGravar->setEnabled(false);
    // The button stays disabled during the save, so a second click cannot start another. The
    // destructor enables it again on every way out, exceptions included.
    struct Religa {
        QPushButton* b;
        ~Religa() { b->setEnabled(true); }
    } religa{btnGravar};
    TFuncaoConfig::AguardaConcorrencia();
    // 8.1 The final code (announced when another workstation took the one shown).
    TFuncaoGeral::AtribuiCodigoGenerator(cdsDistrMater, cdsItem, QStringLiteral("COD"), QStringLiteral("CODDISTR"),
                                         QStringLiteral("DistribMat"), QStringLiteral("Distribuição"), QStringLiteral("USU"));
    // Both data sets post whatever is still open, so the changes written by grava are complete.
    // This follows the assignment of the code, which also reaches the items.
    cdsDistrMater->CheckBrowseMode();
    cdsItem->CheckBrowseMode();
    return grava(novo);
}

bool TfrmDistribMater::grava(bool novo)
{
    Q_UNUSED(novo);
    // Read after the final code was assigned, so the audit, the sheet link and the error log all
    // carry the code that is really stored. The steps inside GravaMovimento share one transaction,
    // so stock, items and header stand or fall together.
    const QString codigo = cdsDistrMater->FieldByName(QStringLiteral("COD"))->AsString();
    const QString faa = edtNFAA->text().trimmed();
    const bool vinculo = ExigirConvenioFAA == QLatin1String("S");
    try {
        const bool gravou = TFuncaoLocal::GravaMovimento(
            *conexao(),
            [&](DbTransaction& tr, TPendingApply& aplicados) {
                // 8.2 Header with its audit.
                TCopiaDelta copiaCab;
                // The audit works on a copy of the changes, taken before they are applied.
                copiaCab.CopiaDe(*cdsDistrMater);
                LogarDelta(QStringLiteral("DISTRIBMAT"), codigo, QStringLiteral("M"), cdsDistrMater, &copiaCab);
                // The header goes first, because the items refer to its code.
                aplicados.Apply(tr, {cdsDistrMater});
                // 8.3 The batches, then the items with their audit.
                if (cdsItem->ChangeCount() > 0) {
                    TCopiaDelta copiaItens;
                    // Stock moves according to the item changes still pending, so this has to come
                    // before the items are applied. An edited header without item changes skips
                    // the whole block.
                    TFuncaoLocal::AtualizaSaldoEstoque(&copiaItens, cdsDistrMater, cdsItem, QStringLiteral("S"), TabelaSaldo,
                                                       QStringLiteral("DISTRIBMAT2"), QStringLiteral("CODMAT"),
                                                       QStringLiteral("QTD"), QStringLiteral("NOMEABR"), QStringLiteral("ALMO"),
                                                       QStringLiteral("COD"), tr);
                    TCopiaDelta copiaLog;
                    // A second copy, separate from the one handed to the stock update, serves the
                    // audit.
                    copiaLog.CopiaDe(*cdsItem);
                    LogarDelta(QStringLiteral("DISTRIBMAT2"), codigo, QStringLiteral("D"), cdsItem, &copiaLog);
                    aplicados.Apply(tr, {cdsItem});
                }
                // 8.4 The link to the attendance sheet.
                if (vinculo) {
                    // Removing the old link first covers a changed sheet as well as one taken
                    // away, and saving again does not add a second link. A blank number or "0"
                    // ends with no link.
                    tr.execute(QStringLiteral("delete from FAA_DISTRIBMAT where DISTRIBMAT_COD = ?"), {codigo.toLongLong()});
                    if (!faa.isEmpty() && faa != QLatin1String("0")) {
                        // The next free code; another workstation's link taken meanwhile moves it on.
                        for (int tentativa = 0;; ++tentativa) {
                            try {
                                // Each failed attempt moves the code one further. With 100 as the
                                // highest, the first try uses 101 and the next 102 if the highest
                                // still reads 100.
                                tr.execute(QStringLiteral("insert into FAA_DISTRIBMAT (COD, ATEND_COD, DISTRIBMAT_COD, DTALT) "
                                                          "values ((select coalesce(max(COD), 0) + 1 + cast(? as integer) from FAA_DISTRIBMAT), "
                                                          "?, ?, ?)"),
                                           {tentativa, faa.toLongLong(), codigo.toLongLong(), dataSessao()});
                                break;
                            } catch (const DbError& e) {
                                // Only a duplicate key is worth another try. Any other error, or a
                                // duplicate at the twenty-first attempt, goes up and the save
                                // fails.
                                if (!e.isUniqueViolation() || tentativa >= 20) throw;
                            }
                        }
                    }
                }
            },
            QStringLiteral("Não foi possível gravar a distribuição. \r\nDois usuários tentaram atualizar o saldo do mesmo "
                           "material.\r\nTente gravar novamente."));
        if (!gravou) return false;
    } catch (const EAbort&) {
        // The header is unlocked so the user can correct it and save again. No message is given
        // here for an aborted operation.
        HabilitaCabecalho(true);
        return false;
    } catch (const std::exception& e) {
        HabilitaCabecalho(true);
        // A database error carries its own message text, and other exceptions only have what().
        const auto* db = dynamic_cast<const DbError*>(&e);
        const QString texto = db ? db->message() : QString::fromUtf8(e.what());
        // 9.
        try {
            // A failure while writing the log is swallowed, or it would hide the error that the
            // user still has to see.
            if (dmConexao)
                dmConexao->GravaLogExcecao(QStringLiteral("DISTRIBUICAO_MATERIAIS"),
                                           QStringLiteral("Codigo distribuição: ") + codigo + QStringLiteral("\r\n") + texto);
        } catch (const std::exception&) {
        }
        TelaEstoque::avisaErro(windowTitle(), texto);
        return false;
    }
    // The stored date becomes the reference for the next period checks, and the saved dispensing
    // is locked like any other stored one.
    DataGuardada = dataTexto(cdsDistrMater->FieldByName(QStringLiteral("DATA"))->AsDate());
    HabilitaCabecalho(false);
    btnExcluir->setEnabled(!SomenteLeitura);
    return true;
}

void TfrmDistribMater::btnGravarClick()
{
    // After a successful save it prints if asked to and then starts the next dispensing. A refused
    // save leaves everything on screen.
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    const bool ok = TelaEstoque::salvaDocumento(this);
    if (!ok) return;
    // Printing comes before the clean-up and the new record, because the receipt uses the current
    // header and the patient's name on screen.
    if (ChkImprimiDistrib->isChecked()) btnImprimirClick();
    edtNomePac->clear();
    edt_nascimento->clear();
    LimpaItem(true);
    if (!SomenteLeitura) NovoRegistro();
}

void TfrmDistribMater::btnCancelarClick()
{
    // Drops header and item changes together and goes straight to a new dispensing. The deletion
    // ends with this method too.
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    TelaEstoque::descartaDocumento(cdsDistrMater, cdsItem);
    NovoRegistro();
}

// ---------------------------------------------------------------- deletion

void TfrmDistribMater::btnExcluirClick()
{
    // Deletes a stored dispensing and returns its quantities to stock in one transaction. One that
    // was never saved is ignored, as there is nothing in the tables to remove.
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    if (!cdsDistrMater->Active() || cdsDistrMater->IsEmpty() || cdsDistrMater->State() == TDataSetState::dsInsert
        || cdsDistrMater->UpdateStatus() == TUpdateStatus::usInserted)
        return;
    if (TFuncaoLocal::CompetenciaBloqueada(DataGuardada, true)) return;
    if (TFuncaoGeral::CancelaExclusao()) return;
    // Kept aside because the record is gone by the time the final message names it.
    const QString codigo = cdsDistrMater->FieldByName(QStringLiteral("COD"))->AsString();
    bool excluiu = false;
    try {
        excluiu = TFuncaoLocal::GravaMovimento(
            *conexao(),
            [&](DbTransaction& tr, TPendingApply& aplicados) {
                // A dispensing another workstation deleted first gives nothing back twice.
                if (tr.execute(QStringLiteral("delete from DISTRIBMAT where COD = ?"), {codigo.toLongLong()}) == 0)
                    throw std::runtime_error("Distribuição já excluída por outro usuário.");
                // 2.
                for (cdsItem->First(); !cdsItem->Eof();) {
                    // The audit entry is made from the item's values, so it must come before the
                    // delete. There is no step to the next record, because deleting already puts
                    // the following one in its place and the loop ends when none is left.
                    LogarExclusao(codigo + QStringLiteral(", ") + cdsItem->FieldByName(QStringLiteral("CODMAT"))->AsString()
                                      + QStringLiteral(", ")
                                      + dataTexto(cdsItem->FieldByName(QStringLiteral("VALID"))->AsDate())
                                      + QStringLiteral(", ") + cdsItem->FieldByName(QStringLiteral("LOTE"))->AsString(),
                                  QStringLiteral("DISTRIBMAT2"), cdsItem);
                    cdsItem->Delete();
                }
                // 3. Every deleted item gives its quantity back.
                TCopiaDelta copia;
                // Works from the deletions the loop has just left pending, so it comes after the
                // loop and before they are applied.
                TFuncaoLocal::AtualizaSaldoEstoque(&copia, cdsDistrMater, cdsItem, QStringLiteral("S"), TabelaSaldo,
                                                   QStringLiteral("DISTRIBMAT2"), QStringLiteral("CODMAT"), QStringLiteral("QTD"),
                                                   QStringLiteral("NOMEABR"), QStringLiteral("ALMO"), QStringLiteral("COD"), tr);
                // 4. The items, the link and the header.
                LogarExclusao(codigo, QStringLiteral("DISTRIBMAT"), cdsDistrMater);
                // Up to here the items were removed only from the data set. This writes their
                // deletion within the same transaction.
                aplicados.Apply(tr, {cdsItem});
                tr.execute(QStringLiteral("delete from FAA_DISTRIBMAT where DISTRIBMAT_COD = ?"), {codigo.toLongLong()});
            },
            QStringLiteral("Não foi possível excluir a distribuição. \r\nDois usuários tentaram atualizar o saldo do mesmo "
                           "material.\r\nTente excluir novamente."));
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        TelaEstoque::avisaErro(windowTitle(), TelaEstoque::textoDoErro(e));
    }
    if (excluiu) {
        // The item changes are already in the tables, so the buffered ones are dropped. The header
        // was deleted by a direct command that its data set knows nothing about, hence the
        // reopened list.
        cdsItem->CancelUpdates();
        abreLista();
    }
    // 6.
    btnCancelarClick();
    // Shown last, after the screen is ready for the next dispensing, and only if the deletion went
    // through.
    if (excluiu) TFuncaoGeral::Mensagem(QStringLiteral("Distribuição [") + codigo + QStringLiteral("] excluída com sucesso"));
}

// ---------------------------------------------------------------- receipts

QString TfrmDistribMater::CentralizaTexto(const QString& texto) { return C::Centraliza(texto); }

// Closes the port, sets the model and opens the port. A failed close is only reported, whereas a
// failed open throws after its message, so that nothing is sent to a port that is not open.
void TfrmDistribMater::AbrePortaImpressora(const QString& porta)
{
    if (::FechaPorta() <= 0) TFuncaoGeral::Mensagem(QStringLiteral("Problemas ao fechar a porta de Comunicação."));
    ::ConfiguraModeloImpressora(
        TFuncaoConfig::LeConfigAux(QStringLiteral("Bematech MP-4000"), QStringLiteral("F")) == QLatin1String("S") ? 5 : 1);
    if (::IniciaPorta(porta.trimmed()) <= 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Problemas ao abrir a porta de Comunicação."));
        throw std::runtime_error("Problemas ao abrir a porta de Comunicação.");
    }
}

// Builds the receipt for the file in fixed-width lines. All copies go into the same text one after
// another, while the opening characters appear only once.
QString TfrmDistribMater::TextoArquivo(const TComprovante& c, int copias)
{
    QString t = QStringLiteral("\x0f'");
    for (int i = 0; i < copias; ++i) {
        // The name is cut at 50 characters, so the padding worked out next cannot be negative. A
        // name of 20 gets 15 spaces before it.
        const QString m = C::Corta(c.Municipio, 50);
        t += C::Linha(QString((50 - m.size()) / 2, QLatin1Char(' ')) + m);
        t += C::Linha(QString());
        t += C::Linha(QStringLiteral("     Recibo de Distribuicao de Materiais"));
        t += C::Linha(QString()).repeated(2);
        t += C::Linha(QStringLiteral("Distribuicao: ") + c.Codigo);
        t += C::Linha(QStringLiteral("Data: ") + c.Data);
        t += C::Linha(QStringLiteral("Paciente: ") + C::Corta(c.CodigoPaciente + QStringLiteral(" - ") + c.NomePaciente, 37));
        t += C::Linha(QStringLiteral("Distribuidor:") + C::Corta(c.Usuario, 35));
        t += C::Linha(QString()).repeated(2);
        t += C::Linha(QStringLiteral("Material              Validade  Lote      Quant"));
        t += C::Linha(C::Tracos(47));
        // Name, validity and lot fill 42 characters and the quantity is right-aligned in 5 more.
        // Together they make the 47 of the rules above and below.
        for (const auto& it : c.Itens)
            t += C::Linha(C::Preenche(C::Preenche(C::Corta(it.NomeAbr, 20), 20) + QLatin1Char(' ') + it.Validade
                                          + QLatin1Char(' ') + it.Lote + QLatin1Char(' '),
                                      42)
                          + C::Direita(it.Quantidade, 5));
        t += C::Linha(C::Tracos(47));
        t += C::Linha(QString()).repeated(3);
        t += C::Linha(QStringLiteral("Paciente:______________________________"));
        t += C::Linha(QString()).repeated(9);
    }
    return t;
}

QString TfrmDistribMater::TextoImpressora(const TComprovante& c)
{
    // Uses wider columns than the file receipt and holds a single copy, since the second one is
    // requested from Envia.
    QString t;
    t += C::Linha(CentralizaTexto(c.Municipio));
    t += C::Linha(QStringLiteral(" "));
    t += C::Linha(CentralizaTexto(QStringLiteral("Retirada de Material")));
    t += C::Linha(QStringLiteral(" "));
    t += C::Linha(QStringLiteral("Paciente: ") + c.CodigoPaciente + QStringLiteral(" - ") + C::Corta(c.NomePaciente, 44));
    t += C::Linha(QStringLiteral("Distribuidor: ") + c.Usuario);
    t += C::Linha(QStringLiteral("Material                       Validade  Lote      Quant"));
    t += C::Linha(C::Tracos(57));
    // The name is cut at 29 and padded to 30, so at least one space stands before the validity.
    // The quantity is right-aligned after column 50.
    for (const auto& it : c.Itens)
        t += C::Linha(C::Preenche(C::Preenche(C::Corta(it.NomeAbr, 29), 30) + it.Validade + QLatin1Char(' ') + it.Lote
                                      + QLatin1Char(' '),
                                  50)
                      + C::Direita(it.Quantidade, 5));
    t += C::Linha(C::Tracos(57));
    t += C::Linha(QString()).repeated(5);
    t += C::Linha(C::LinhaAssinatura());
    t += C::Linha(CentralizaTexto(C::Corta(c.NomePaciente, 50)));
    t += C::Avanco();
    return t;
}

bool TfrmDistribMater::ImprimeComprovanteImpressora(qint64 codigo)
{
    // True means that the receipt needs nothing more from the caller, and false sends
    // btnImprimirClick on to the page report. Kinds "1" and "2" are produced here, a blank or "0"
    // gives false, and any other value ends with true and no output.
    const C::TConfig cfg = C::LeConfig();
    const QString tipo = cfg.Impressora.trimmed();
    if (tipo.isEmpty() || tipo == QLatin1String("0")) return false;
    if (tipo != QLatin1String("1") && tipo != QLatin1String("2")) return true;
    TComprovante c;
    c.Municipio = dmConexao ? dmConexao->PrefeituraNome : QString();
    const auto cab = conexao()->select(QStringLiteral("select d.COD, d.DATA, d.CODPA, p.NOME_PACIENTES, u.NOME from DISTRIBMAT d "
                                                      "left join PACIENTES p on p.CODI_PACIENTES = d.CODPA "
                                                      "left join USUARIOS u on u.CODIGO = d.USU where d.COD = ?"),
                                       {codigo});
    // With no stored header there is nothing to print, and the page report is not tried either.
    if (cab.isEmpty()) return true;
    c.Codigo = cab.first().value(0).toString();
    c.Data = dataTexto(cab.first().value(1).toDate());
    c.Usuario = cab.first().value(4).toString();
    const bool arquivo = tipo == QLatin1String("1");
    // Kind "1" takes the patient as stored; kind "2" as shown.
    c.CodigoPaciente = arquivo ? cab.first().value(2).toString() : dbedtCodPac->text();
    c.NomePaciente = arquivo ? cab.first().value(3).toString() : edtNomePac->text();
    // A name missing on screen is replaced by the stored one, so the patient line and the
    // signature are not left blank.
    if (c.NomePaciente.isEmpty()) c.NomePaciente = cab.first().value(3).toString();
    // The items are read from the table and not from the grid, so the receipt shows what was
    // saved.
    for (const auto& r : conexao()->select(QStringLiteral("select m.NOMEABR, d.VALID, d.LOTE, d.QTD from DISTRIBMAT2 d "
                                                          "left join MATERIAL m on m.COD = d.CODMAT where d.CODDISTR = ? "
                                                          "order by d.CODMAT"),
                                           {codigo}))
        c.Itens.append({r.value(0).toString(), dataTexto(r.value(1).toDate()), r.value(2).toString(), r.value(3).toString()});
    if (arquivo) {
        // Here the number of copies is built into the text itself.
        C::GravaArquivo(cfg.Porta, TextoArquivo(c, cfg.DuasVias ? 2 : 1));
        return true;
    }
    try {
        AbrePortaImpressora(cfg.Porta);
    } catch (const std::exception&) {
        // The user has already seen the message from AbrePortaImpressora. Returning true keeps the
        // page report from opening in its place.
        return true;
    }
    C::Envia(TextoImpressora(c), cfg.DuasVias);
    return true;
}

void TfrmDistribMater::btnImprimirClick()
{
    // 1.
    if (dbedtCodigo->text().trimmed().isEmpty()) return;
    // Printing needs a current record, because both kinds of receipt are looked up by its code.
    if (!cdsDistrMater->Active() || cdsDistrMater->IsEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
        return;
    }
    // The receipts are read from the tables, so an unsaved dispensing would print nothing or its
    // old contents.
    if (TFuncaoGeral::EmEdicao(cdsDistrMater) || cdsDistrMater->UpdateStatus() == TUpdateStatus::usInserted) {
        TFuncaoGeral::Mensagem(QStringLiteral("Primeiro grave a distribuição"));
        return;
    }
    const qint64 codigo = cdsDistrMater->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    // 2.
    try {
        // An error in this step is shown and ends the printing, and the page report is not used as
        // a substitute.
        if (ImprimeComprovanteImpressora(codigo)) return;
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QString::fromUtf8(e.what()));
        return;
    }
    // 3.
    TfrmRel_DistrMaterComprov rel;
    rel.qrlblTitulo = QStringLiteral("Comprovante de Retirada de Material - ")
        + dataTexto(cdsDistrMater->FieldByName(QStringLiteral("DATA"))->AsDate());
    // The report takes a finished command, and the code joined to its end comes from a numeric
    // field, so it can only be a number.
    rel.sdsRetMatCommandText = QStringLiteral("select d2.coddistr, d2.codmat, mt.nome as nome, d2.qtd, d2.lote,"
                                              " d2.valid from distribmat2 d2, material mt where mt.cod ="
                                              " d2.codmat and d2.coddistr = ")
        + QString::number(codigo);
    rel.qrlblPaciente = QStringLiteral("Paciente: ") + dbedtCodPac->text() + QStringLiteral(" - ") + edtNomePac->text();
    // The name and registration printed here belong to the user of the session. The printer and
    // file receipts show the user recorded in the dispensing instead.
    const auto usu = conexao()->select(QStringLiteral("select NOME, ORGAOEM, REGFUNC from USUARIOS where CODIGO = ?"),
                                       {dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0});
    if (!usu.isEmpty()) {
        rel.QRLabel8 = usu.first().value(0).toString();
        rel.QRLabel9 = usu.first().value(1).toString() + QLatin1Char(' ') + usu.first().value(2).toString();
    }
    rel.Copias = chkImprimir2->isChecked() ? 2 : 1;
    // With the print-after-saving box ticked the report goes straight to the printer, also when
    // the button is clicked by hand. Otherwise it opens as a preview.
    if (ChkImprimiDistrib->isChecked()) rel.Imprime(*conexao());
    else rel.Visualiza(*conexao());
}
