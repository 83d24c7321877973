/*
 * Records initial stock loads: a header in IMPL, its items in IMPL2 and the lot balances they
 * create. Header and items are edited in cached datasets, and the database is written only by
 * SalvaPendencias and btnExcluirClick, each inside one GravaMovimento transaction. The kind chosen
 * in the header decides, through DefineTipo, which product and balance tables the rest of the
 * window uses, so it has to be set before items are opened or added. A stored load can be viewed
 * or deleted but not changed; after a save, a cancel or a deletion the window goes back to a new
 * load through NovoRegistro.
 */
#include "UImplantacao.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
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
#include "USelecionaAoEntrar.h"

#include <QColor>
#include <QComboBox>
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

REGISTRA_CLASSE(TfrmImplantacao);

namespace {

using TelaEstoque::exibicao;
using TelaEstoque::dataTexto;
using TelaEstoque::dataDoTexto;

} // namespace

TfrmImplantacao::TfrmImplantacao(QWidget* parent) : TfrmBase_Mov(parent)
{
    setObjectName(QStringLiteral("frmImplantacao"));
    setWindowTitle(QStringLiteral("Implantação"));
    // The base's master and detail datasets get this window's names here. conecta sets handlers
    // and bindings through these pointers, so they must be assigned before it runs.
    cdsImpl = TelaEstoque::renomeia(cdsMestre, "cdsImpl");
    cdsItem = TelaEstoque::renomeia(cdsDetalhe, "cdsItem");
    CampoLigacaoDetalhe = QStringLiteral("CODIMPL");
    montaTela();
    conecta();
    TSelecionaAoEntrar::Em(this, {dbedtCodigo});
}

// Rebuilds the base window's screen with this one's fields. Qt accepts a single layout per widget,
// so refazTela has to come before the new layouts are set on the window and on gboxDetalhe.
void TfrmImplantacao::montaTela()
{
    TelaEstoque::refazTela(this);
    dbedtData = componente<TDBDateEdit>(this, "dbedtData");
    auto* lblData = rotulo(QStringLiteral("Data:"), dbedtData, this, QStringLiteral("lblData"));
    edtDiaSemana = exibicao(this, "edtDiaSemana");
    dbedtAlmox = componente<QLineEdit>(this, "dbedtAlmox");
    dbedtAlmox->setReadOnly(true);
    dbedtAlmox->setFocusPolicy(Qt::NoFocus);
    auto* lblAlmox = rotulo(QStringLiteral("Almoxarifado:"), dbedtAlmox, this, QStringLiteral("lblAlmox"));
    edtNomeAlmox = exibicao(this, "edtNomeAlmox");
    dbrgTipoItem = componente<QComboBox>(this, "dbrgTipoItem");
    dbrgTipoItem->addItems({QStringLiteral("Medicamento"), QStringLiteral("Material")});
    auto* lblTipo = rotulo(QStringLiteral("Tipo:"), dbrgTipoItem, this, QStringLiteral("lblTipo"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
    btnExcluir->setToolTip(QString());
    btnCancelar->setText(QStringLiteral("&Cancelar"));
    btnFirst->setToolTip(QStringLiteral("Primeiro Registro"));
    btnLast->setToolTip(QStringLiteral("Último Registro"));

    auto* cab = new QGridLayout;
    auto* l1 = new QHBoxLayout;
    l1->addWidget(dbedtCodigo);
    l1->addWidget(spbtnPesqCod);
    l1->addWidget(lblData);
    l1->addWidget(dbedtData);
    l1->addWidget(edtDiaSemana);
    l1->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) l1->addWidget(b);
    cab->addWidget(lblCodigo, 0, 0);
    cab->addLayout(l1, 0, 1);
    auto* l2 = new QHBoxLayout;
    l2->addWidget(dbedtAlmox);
    l2->addWidget(edtNomeAlmox, 1);
    l2->addWidget(lblTipo);
    l2->addWidget(dbrgTipoItem);
    cab->addWidget(lblAlmox, 1, 0);
    cab->addLayout(l2, 1, 1);

    btnMais->setText(QStringLiteral("Item &+"));
    btnMenos->setText(QStringLiteral("Item &-"));
    edtClassif = exibicao(gboxDetalhe, "edtClassif");
    edtUnMedida = exibicao(gboxDetalhe, "edtUnMedida");
    edtValidade = componente<QLineEdit>(gboxDetalhe, "edtValidade");
    // With this mask an untouched field still returns its slashes, so text().isEmpty() is no test
    // for a missing date. The handlers use TDateEdit::IsEmptyDate instead.
    edtValidade->setInputMask(QStringLiteral("##/##/####;_"));
    auto* lblValidade = rotulo(QStringLiteral("Validade:"), edtValidade, gboxDetalhe);
    edtLote = componente<QLineEdit>(gboxDetalhe, "edtLote");
    // Matches the size of the LOTE column in the forbidden-deletion window; a longer batch cannot
    // be typed.
    edtLote->setMaxLength(10);
    auto* lblLote = rotulo(QStringLiteral("Lote:"), edtLote, gboxDetalhe);
    edtQuant = componente<QLineEdit>(gboxDetalhe, "edtQuant");
    auto* lblQuant = rotulo(QStringLiteral("Quant.:"), edtQuant, gboxDetalhe);
    auto* g = new QGridLayout;
    g->addWidget(lblCodItem, 0, 0);
    g->addWidget(edtCodItem, 0, 1);
    g->addWidget(spbtnPesqItem, 0, 2);
    g->addWidget(spbtnCriaItem, 0, 3);
    g->addWidget(edtNomeItem, 0, 4, 1, 3);
    g->addWidget(edtClassif, 1, 1, 1, 3);
    g->addWidget(edtUnMedida, 1, 4, 1, 3);
    g->addWidget(lblValidade, 2, 0);
    g->addWidget(edtValidade, 2, 1);
    g->addWidget(lblLote, 2, 4);
    g->addWidget(edtLote, 2, 5);
    g->addWidget(lblQuant, 3, 0);
    g->addWidget(edtQuant, 3, 1);
    auto* detalhe = new QVBoxLayout(gboxDetalhe);
    detalhe->addLayout(g);
    detalhe->addLayout(linhaDeBotoes({btnMais, btnMenos}));
    detalhe->addWidget(dbgrdDetalhe, 1);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cab);
    principal->addWidget(gboxDetalhe, 1);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));
}

void TfrmImplantacao::conecta()
{
    cdsImpl->OnReconcileError = nullptr;
    // Leaves COD as the only key field of a header update, so the row is found by its number and
    // not by the old values of other columns.
    cdsImpl->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) f->InKey = f->FieldName.compare(QLatin1String("COD"), Qt::CaseInsensitive) == 0;
    };
    cdsItem->OnReconcileError = nullptr;
    // The query is rebuilt at each opening because the product table depends on the kind.
    // DefineTipo must therefore have run first: with TabelaItem still on "Medic", a material load
    // would take its names from the wrong table. The left join keeps an item in the list even when
    // its product row is gone.
    cdsItem->BeforeOpen = [this](TClientDataSet& ds) {
        const QVariant cod = cdsImpl->Active() && !cdsImpl->IsEmpty() ? cdsImpl->Value(QStringLiteral("COD")) : QVariant();
        ds.CommandText = QStringLiteral("select i.CODIMPL, i.CODPECA, p.NOMEABR, i.QUANT, i.VALID, i.LOTE, i.EXC, "
                                        "i.USUARIO_COD from IMPL2 i left join ")
            + TabelaItem.toUpper() + QStringLiteral(" p on p.COD = i.CODPECA where i.CODIMPL = ?");
        // With no current load -1 is bound, standing for no document, so the dataset still opens
        // and has its fields.
        ds.SetParams({cod.isNull() ? QVariant(qint64(-1)) : cod});
    };
    DataBinding::bindEdit(dbedtCodigo, cdsImpl, QStringLiteral("COD"));
    DataBinding::bindEdit(dbedtAlmox, cdsImpl, QStringLiteral("ALMO"));
    TelaEstoque::somenteExibe(dbedtAlmox);
    dbedtData->SetDataSource(cdsImpl);
    dbedtData->SetDataField(QStringLiteral("DATA"));
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtData, edtValidade, edtLote, edtQuant, dbedtAlmox})
        w->installEventFilter(this);
    // Qt sends activated only for a choice made by the user. The setCurrentIndex calls made while
    // scrolling or starting a load therefore do not reach dbrgTipoItemClick and do not put the
    // record in edit mode.
    connect(dbrgTipoItem, &QComboBox::activated, this, [this] { dbrgTipoItemClick(); });
    connect(btnMais, &QPushButton::clicked, this, &TfrmImplantacao::btnMaisClick);
    // Opens the register that matches the current kind; anything but "Material" opens the
    // medications.
    connect(spbtnCriaItem, &QToolButton::clicked, this, [this] {
        TFuncaoConfig::AbreForm(Substantivo == QLatin1String("Material") ? QStringLiteral("frmMaterial")
                                                                         : QStringLiteral("frmMedicamento"),
                                0, 0, 1);
    });
}

// Carries out the enter, exit and key handling of the fields. Focus events count only when
// SaidaReal accepts them.
bool TfrmImplantacao::eventFilter(QObject* watched, QEvent* event)
{
    const auto t = event->type();
    const bool sai = t == QEvent::FocusOut && SaidaReal(event);
    const bool entra = t == QEvent::FocusIn && SaidaReal(event);
    if (watched == dbedtCodigo && (t == QEvent::FocusIn || t == QEvent::FocusOut)) {
        // State and code are noted on entry because typing in the bound field can change both; the
        // exit below needs the values from before.
        if (entra && cdsImpl->Active()) {
            m_estadoCodigo = cdsImpl->State();
            m_codigoEntrada = cdsImpl->IsEmpty() ? QString() : cdsImpl->FieldByName(QStringLiteral("COD"))->AsString();
        }
        // Leaving with the same text does nothing, so passing through the field does not move the
        // list. With another code the load is searched for, and an unknown one starts a new load.
        if (sai && cdsImpl->Active() && dbedtCodigo->text() != m_codigoEntrada) {
            const TFuncaoConfig::TJanelaEmAcao emAcao(this);
            try {
                const QString codigo = TFuncaoConfig::SaidaCodigo(cdsImpl, m_estadoCodigo, QStringLiteral("COD"), m_codigoEntrada);
                // An abort raised here is caught just below, since exceptions must not escape a Qt
                // event handler.
                if (!cdsImpl->Locate(QStringLiteral("COD"), codigo.toLongLong())) NovoRegistro();
            } catch (const EAbort&) {
            }
        }
        // Goes straight to TfrmCustomBase, so TfrmBase_Mov does not handle the same focus change a
        // second time.
        return TfrmCustomBase::eventFilter(watched, event);
    }
    if (watched == edtCodItem && (entra || sai)) {
        if (entra) edtCodItemEnter();
        else edtCodItemExit();
    } else if (watched == edtCodItem && t == QEvent::KeyPress && tipo().isEmpty()) {
        const QString texto = static_cast<QKeyEvent*>(event)->text();
        // Only printable characters are refused while no kind is chosen; Tab, Backspace and the
        // arrows still work, so the user can leave the field.
        if (!texto.isEmpty() && texto.at(0).isPrint()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Escolha primeiro o tipo de peça"));
            return true;
        }
    } else if (watched == dbedtData && (entra || sai)) {
        if (entra) dbedtDataEnter();
        else dbedtDataExit();
    } else if (watched == edtValidade && sai) {
        edtValidadeExit();
    } else if (watched == edtLote && sai) {
        edtLoteExit();
    } else if (watched == dbedtAlmox && t == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        TFuncaoConfig::AbreForm(QStringLiteral("frmAlmoxarifado"), 0, 0, 1);
    } else if (watched == edtQuant && t == QEvent::KeyPress) {
        if (TelaEstoque::naoDigito(static_cast<QKeyEvent*>(event)->text())) return true;
    }
    return TfrmBase_Mov::eventFilter(watched, event);
}

// The session date comes first, so that workstations are judged by it and not by their own clocks.
// The computer's date is used only when there is no valid session date.
QDate TfrmImplantacao::dataSessao() const
{
    return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
}

QString TfrmImplantacao::almoxarifado() const
{
    return cdsImpl->Active() && !cdsImpl->IsEmpty() ? cdsImpl->FieldByName(QStringLiteral("ALMO"))->AsString().trimmed() : QString();
}

// A new load holds a single blank in TIPOP until a kind is chosen. Trimming turns it into an empty
// string, which the callers read as "no kind yet".
QString TfrmImplantacao::tipo() const
{
    return cdsImpl->Active() && !cdsImpl->IsEmpty() ? cdsImpl->FieldByName(QStringLiteral("TIPOP"))->AsString().trimmed() : QString();
}

// Skips a null or disabled widget, such as the kind selector of a locked load.
void TfrmImplantacao::foca(QWidget* w)
{
    if (w && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- opening

void TfrmImplantacao::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Both datasets need the connection before anything below opens them.
    for (TClientDataSet* ds : {cdsImpl, cdsItem}) ds->SetConnection(conexao());
    resize(width(), 480);
    try {
        // An abort while synchronising the generator is swallowed, so the window still opens.
        TFuncaoConfig::SincronizaGenerator(QStringLiteral("IMPL"), QStringLiteral("COD"));
    } catch (const EAbort&) {
    }
    cdsImpl->UpdateTableName = QStringLiteral("IMPL");
    cdsItem->UpdateTableName = QStringLiteral("IMPL2");
    TFuncaoLocal::AjustaMaiusculasLote(edtLote);
    // Opens the header list and tells whether the user may only read. The key fields are set after
    // the opening, as in abreLista.
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsImpl, {btnGravar, btnCancelar, btnExcluir});
    cdsImpl->SetKeyFields({QStringLiteral("COD")});
    dscDetalhe->SetColumns({QStringLiteral("CODPECA"), QStringLiteral("NOMEABR"), QStringLiteral("LOTE"), QStringLiteral("VALID"),
                            QStringLiteral("QUANT")},
                           {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Lote"), QStringLiteral("Validade"),
                            QStringLiteral("Quant.")});
    // A read-only user stays on the stored loads with editing switched off; anyone else starts on
    // a new load.
    if (SomenteLeitura) {
        btnExcluir->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{dbedtData, btnMais, btnMenos}) w->setEnabled(false);
        travaTipo();
    } else {
        NovoRegistro();
    }
}

void TfrmImplantacao::cdsMestreBeforeOpen(TClientDataSet& DataSet)
{
    DataSet.CommandText =
        QStringLiteral("select COD, DATA, ALMO, TIPOP, EXC, IP, RLBK, USU, DTALT from IMPL order by COD");
}

// Reads the loads again from the database; the key fields are set again after each opening.
void TfrmImplantacao::abreLista()
{
    cdsImpl->Close();
    cdsImpl->Open();
    cdsImpl->SetKeyFields({QStringLiteral("COD")});
}

// Reopens the items of the current load. Closing drops pending item changes, so callers first
// check that ChangeCount() is zero.
void TfrmImplantacao::abreItens()
{
    cdsItem->Close();
    cdsItem->Open();
    cdsItem->SetKeyFields({QStringLiteral("CODIMPL"), QStringLiteral("CODPECA"), QStringLiteral("LOTE"), QStringLiteral("EXC")});
    // NOMEABR comes from the joined product table and is not a column of IMPL2, so it must stay
    // out of the inserts. FindField covers the case where it is absent.
    if (TField* f = cdsItem->FindField(QStringLiteral("NOMEABR"))) f->InUpdate = false;
}

// Switches the balance table, product table, noun, colour and label together; they must agree,
// because the SQL and the messages are built from them. The exact text "Material" selects
// materials, and anything else is treated as medication.
void TfrmImplantacao::DefineTipo(const QString& t)
{
    const bool material = t == QLatin1String("Material");
    TabelaSaldo = material ? QStringLiteral("EstMat") : QStringLiteral("EstMed");
    TabelaItem = material ? QStringLiteral("Material") : QStringLiteral("Medic");
    Substantivo = material ? QStringLiteral("Material") : QStringLiteral("Medicamento");
    dbrgTipoItem->setStyleSheet(material ? QStringLiteral("background-color: #C0DCC0;")
                                         : QStringLiteral("background-color: #A6CAF0;"));
    lblCodItem->setText(TabelaItem + QStringLiteral(".:"));
}

// The kind can be chosen only on a new load with no item changes. Item codes belong to one product
// table, so after code 15 was added as a medication, a change of kind would make it point to
// material 15. Call this after each change in the number of items.
void TfrmImplantacao::travaTipo()
{
    const bool livre = !SomenteLeitura && cdsImpl->Active() && cdsImpl->State() == TDataSetState::dsInsert
        && cdsItem->Active() && cdsItem->ChangeCount() == 0;
    dbrgTipoItem->setEnabled(livre);
    dbrgTipoItem->setFocusPolicy(livre ? Qt::StrongFocus : Qt::NoFocus);
}

// Brings the rest of the window in line with the load just reached.
void TfrmImplantacao::cdsMestreAfterScroll(TClientDataSet& DataSet)
{
    Q_UNUSED(DataSet);
    const QDate d = cdsImpl->IsEmpty() ? QDate() : cdsImpl->FieldByName(QStringLiteral("DATA"))->AsDate();
    DataGuardada = dataTexto(d);
    edtDiaSemana->setText(d.isValid() ? TFuncaoGeral::DiaSemana(d, false, false) : QString());
    edtNomeAlmox->setText(almoxarifado().isEmpty()
                              ? QString()
                              : conexao()
                                    ->selectValue(QStringLiteral("select NOME_ALMOXARIFADO from ALMOXARIFADOS where "
                                                                 "CODI_ALMOXARIFADO = ?"),
                                                  {almoxarifado().toLongLong()})
                                    .toString());
    const QString t = tipo();
    // findText gives -1 for a text that is not in the list, which leaves the selector blank as for
    // an empty kind.
    dbrgTipoItem->setCurrentIndex(t.isEmpty() ? -1 : dbrgTipoItem->findText(t));
    // Must precede abreItens, whose query takes the product table set here.
    if (!t.isEmpty()) DefineTipo(t);
    // Pending items are kept; reopening would lose them.
    if (cdsItem->ChangeCount() == 0) abreItens();
    btnExcluir->setEnabled(!SomenteLeitura && !cdsImpl->IsEmpty());
    // On a stored load the date and item buttons are off, since its balances have already been
    // posted. They stay on only when the list is empty, and NovoRegistro turns them on for a new
    // load.
    const bool vazio = cdsImpl->IsEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtData, btnMais, btnMenos}) w->setEnabled(vazio && !SomenteLeitura);
    travaTipo();
}

// ---------------------------------------------------------------- new load

void TfrmImplantacao::NovoRegistro()
{
    // Starts a new load in the cache; nothing is written to IMPL or IMPL2 until it is saved. It
    // does nothing for a read-only user or while the list is closed.
    if (SomenteLeitura || !cdsImpl->Active()) return;
    LimpaItem(true);
    // An unfinished edit is dropped first, otherwise Append would post it.
    if (TFuncaoGeral::EmEdicao(cdsImpl)) cdsImpl->Cancel();
    cdsImpl->Append();
    // SalvaPendencias passes this number through AtribuiCodigoGenerator before writing, together
    // with the items' CODIMPL, so it should not be treated as final before then.
    cdsImpl->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("IMPL"), false));
    cdsImpl->SetValue(QStringLiteral("DATA"), dataSessao());
    cdsImpl->SetValue(QStringLiteral("ALMO"), dmConexao ? dmConexao->CodigoAlmoxarifado.toLongLong() : 0);
    // The blank is a placeholder: tipo() trims it to empty, and saving and item entry are refused
    // until a real kind replaces it.
    cdsImpl->SetValue(QStringLiteral("TIPOP"), QStringLiteral(" "));
    cdsImpl->SetValue(QStringLiteral("EXC"), 0);
    cdsImpl->SetValue(QStringLiteral("RLBK"), 0);
    cdsImpl->SetValue(QStringLiteral("IP"), QString());
    // Comes after COD is set, because the items query binds the header's number.
    if (cdsItem->ChangeCount() == 0) abreItens();
    DataGuardada = dataTexto(dataSessao());
    edtDiaSemana->setText(TFuncaoGeral::DiaSemana(dataSessao(), false, false));
    edtNomeAlmox->setText(conexao()
                              ->selectValue(QStringLiteral("select NOME_ALMOXARIFADO from ALMOXARIFADOS where "
                                                           "CODI_ALMOXARIFADO = ?"),
                                            {cdsImpl->Value(QStringLiteral("ALMO"))})
                              .toString());
    dbrgTipoItem->setCurrentIndex(-1);
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtData, btnMais, btnMenos}) w->setEnabled(true);
    btnExcluir->setEnabled(false);
    travaTipo();
    // The kind has the focus because item entry depends on it.
    foca(dbrgTipoItem);
}

void TfrmImplantacao::dbrgTipoItemClick()
{
    if (!cdsImpl->Active() || cdsImpl->IsEmpty() || dbrgTipoItem->currentIndex() < 0) return;
    // The field can be set only in edit or insert mode; a new load is already in insert and keeps
    // that state.
    if (!TFuncaoGeral::EmEdicao(cdsImpl)) cdsImpl->Edit();
    cdsImpl->SetValue(QStringLiteral("TIPOP"), dbrgTipoItem->currentText());
    DefineTipo(dbrgTipoItem->currentText());
}

void TfrmImplantacao::spbtnPesqCodClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    try {
        // Pending work is settled before the search. If the user has to correct something, or the
        // save aborts, the window stays on the current load.
        if (!SalvaPendencias(true)) return;
    } catch (const EAbort&) {
        return;
    }
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Nro Impl"), QStringLiteral("C"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QString(), 70);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Almoxarifado"), QString(), 230);
    const QString cod = pesquisa.Pesquisa(QStringLiteral("Implantação"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                          QStringLiteral("select i.COD as Cod, i.DATA as Data, a.NOME_ALMOXARIFADO as Nome "
                                                         "from IMPL i left join ALMOXARIFADOS a on a.CODI_ALMOXARIFADO = i.ALMO "
                                                         "order by i.DATA, i.COD"),
                                          false);
    // An empty result means nothing was chosen, and the current load stays.
    if (cod.isEmpty()) return;
    if (TFuncaoGeral::EmEdicao(cdsImpl)) cdsImpl->Cancel();
    if (!cdsImpl->Locate(QStringLiteral("COD"), cod.toLongLong())) NovoRegistro();
}

// Keeps the date as it was on entry, for the period check on exit to compare with.
void TfrmImplantacao::dbedtDataEnter() { DataGuardada = dbedtData->text(); }

void TfrmImplantacao::dbedtDataExit()
{
    if (!cdsImpl->Active()) return;
    // When the period is blocked, the weekday is not recalculated.
    if (TFuncaoLocal::CompetenciaDataBloqueada(cdsImpl, DataGuardada, QStringLiteral("DATA"), btnCancelar, true)) return;
    const QDate d = dataDoTexto(dbedtData->text());
    edtDiaSemana->setText(d.isValid() ? TFuncaoGeral::DiaSemana(d, false, false) : QString());
}

// Checks the header before an item is added and again before saving. The first failure shows its
// message, with the field to correct, and ends the check.
bool TfrmImplantacao::ValidaCabecalho()
{
    if (tipo().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tipo de Item deve ser selecionado."), dbrgTipoItem);
        return false;
    }
    // A code with no name has no row in ALMOXARIFADOS, so it is refused like a missing one.
    if (almoxarifado().isEmpty() || edtNomeAlmox->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Almoxarifado devem ser informado"), dbedtAlmox);
        return false;
    }
    const QDate d = dataDoTexto(dbedtData->text());
    if (!d.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inválida"), dbedtData);
        return false;
    }
    // The session date itself is accepted; only later dates are refused.
    if (d > dataSessao()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data da implantação não pode ser posterior a hoje"), dbedtData);
        return false;
    }
    // The block check gives true for a closed period, hence the negation.
    return !TFuncaoLocal::CompetenciaBloqueada(DataGuardada, true);
}

// ---------------------------------------------------------------- items

void TfrmImplantacao::LimpaItem(bool tudo)
{
    // edtCodItemExit passes false so that the code it is about to look up survives; the other
    // callers clear the whole entry.
    if (tudo) edtCodItem->clear();
    for (QLineEdit* e : {edtNomeItem, edtLote, edtQuant, edtValidade}) e->clear();
    TFuncaoGeral::TextoCor(edtClassif, QStringLiteral("Classe"), QColor(Qt::gray));
    TFuncaoGeral::TextoCor(edtUnMedida, QStringLiteral("Unid.Medida"), QColor(Qt::gray));
}

void TfrmImplantacao::edtCodItemEnter()
{
    if (!tipo().isEmpty()) return;
    TFuncaoGeral::Mensagem(QStringLiteral("Escolha primeiro o tipo de peça"));
    edtCodItem->clear();
}

// Looks up the typed code and fills name, class and unit. The old data is cleared first, so a
// failed lookup leaves the name empty, and btnMaisClick takes an empty name as "no valid item".
void TfrmImplantacao::edtCodItemExit()
{
    LimpaItem(false);
    QString codigo = edtCodItem->text().trimmed();
    if (codigo.isEmpty()) return;
    const bool material = Substantivo == QLatin1String("Material");
    // A 13-character entry for a medication is first tried against CODB among the active products,
    // and the field then shows the product's own code. Without a match the text goes on as an
    // ordinary code: 7890000000000 is above the integer limit and ends in the refusal below.
    if (!material && codigo.size() == 13) {
        const QVariant cod =
            conexao()->selectValue(QStringLiteral("select first 1 COD from MEDIC where CODB = ? and ATIVO = 1"), {codigo});
        if (cod.isValid() && !cod.isNull()) {
            codigo = cod.toString();
            edtCodItem->setText(codigo);
        }
    }
    bool ok = false;
    const qint64 n = codigo.toLongLong(&ok);
    const QString sql = material
        ? QStringLiteral("select p.NOMEABR, u.NOME_UNIDADES, c.NOME, p.ATIVO from MATERIAL p "
                         "left join UNIDADESDEMEDIDA u on u.CODI_UNIDADES = p.UNMEDIDA "
                         "left join CLASS_MATERIAL c on c.CODRED = p.CLASSIF where p.COD = ? and p.ATIVO = 1")
        : QStringLiteral("select p.NOMEABR, u.NOME_UNIDADES, c.NOME, p.ATIVO from MEDIC p "
                         "left join UNIDADESDEMEDIDA u on u.CODI_UNIDADES = p.UMED "
                         "left join CLASS_MED c on c.CODRED = p.CLASSE where p.COD = ?");
    // Only 1 to 2147483647 is queried, the range of an integer code. Text, zero or a larger number
    // gives an empty result without going to the database.
    const auto linhas = ok && n > 0 && n <= INT32_MAX ? conexao()->select(sql, {n}) : QVector<QVariantList>();
    // Column 3 is ATIVO. The material query already filters on it but the medication query does
    // not, so this test is what refuses an inactive medication. An unknown code gets the same
    // message.
    if (linhas.isEmpty() || linhas.first().value(3).toInt() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código de ") + Substantivo + QStringLiteral(" está inativo"), edtCodItem);
        edtCodItem->clear();
        return;
    }
    edtNomeItem->setText(linhas.first().value(0).toString());
    TFuncaoGeral::TextoCor(edtUnMedida, linhas.first().value(1).toString(), palette().color(QPalette::Text));
    TFuncaoGeral::TextoCor(edtClassif, linhas.first().value(2).toString(), palette().color(QPalette::Text));
}

void TfrmImplantacao::spbtnPesqItemClick()
{
    // The base's click handling runs first, then the kind is required, because it selects the
    // table to search.
    TfrmBase_Mov::spbtnPesqItemClick();
    if (tipo().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Escolha primeiro o tipo de peça"));
        return;
    }
    const bool material = Substantivo == QLatin1String("Material");
    const QString sql = material
        ? QStringLiteral("select m.COD as Cod, c.CODIGO as Codigo, m.NOMEABR as Nomeabr from MATERIAL m "
                         "left join CLASS_MATERIAL c on c.CODRED = m.CLASSIF where m.ATIVO = 1 order by m.NOMEABR")
        : QStringLiteral("select m.COD as Cod, c.CODIGO as Codigo, m.NOMEABR as Nomeabr from MEDIC m "
                         "left join CLASS_MED c on c.CODRED = m.CLASSE where m.ATIVO = 1 order by m.NOMEABR");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Estruturado"), QString(), 80);
    pesquisa.AdicionaColuna(QStringLiteral("Nomeabr"), QStringLiteral("Nome Abreviado"), QString(), 380);
    const QString cod = pesquisa.Pesquisa(Substantivo, QStringLiteral("Cod"), QStringLiteral("Nomeabr"), sql, false);
    if (cod.isEmpty()) return;
    edtCodItem->setText(cod);
    // The chosen code goes through the same lookup as a typed one, which also fills name, class
    // and unit.
    edtCodItemExit();
    foca(edtLote);
}

void TfrmImplantacao::edtValidadeExit()
{
    const QString texto = edtValidade->text();
    // An empty date becomes 01/01/2099, so that the lot has a validity to be matched by in the
    // balance table.
    if (TDateEdit::IsEmptyDate(texto)) {
        edtValidade->setText(QStringLiteral("01/01/2099"));
        return;
    }
    const QDate d = dataDoTexto(texto);
    if (!d.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de Validade Inválida!"), edtValidade);
        return;
    }
    // An expired date gives only a warning; the item can still be added.
    if (d < dataSessao()) TFuncaoGeral::Mensagem(QStringLiteral("Data de Validade Vencida!"));
}

// A blank batch becomes "SL" and others lose their outer blanks, so " A12 " is stored as "A12".
// Balances are matched by batch text, so the same form has to be used throughout.
void TfrmImplantacao::edtLoteExit()
{
    const QString lote = edtLote->text().trimmed();
    edtLote->setText(lote.isEmpty() ? QStringLiteral("SL") : lote);
}

// Adds the typed item to the cached list; the balance changes only on saving. The header is
// checked first because the balance lookup needs its warehouse and kind.
void TfrmImplantacao::btnMaisClick()
{
    if (!ValidaCabecalho()) return;
    // An empty batch and validity take their placeholders.
    edtLoteExit();
    if (TDateEdit::IsEmptyDate(edtValidade->text())) edtValidade->setText(QStringLiteral("01/01/2099"));
    const QString codigo = edtCodItem->text().trimmed();
    if (codigo.isEmpty() || edtNomeItem->text().isEmpty()) {
        TFuncaoGeral::Mensagem(Substantivo + QStringLiteral(" deve ser informado"), edtCodItem);
        return;
    }
    // edtValidadeExit reports a wrong date but leaves it in the field, so it has to be tested
    // again here.
    const QDate validade = dataDoTexto(edtValidade->text());
    if (!validade.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de Validade Inválida!"), edtValidade);
        return;
    }
    // 1.
    const QString qt = edtQuant->text().trimmed();
    // toInt gives 0 for text that is not a number and for one beyond the integer range, so
    // 99999999999 is refused here like a zero.
    if (qt.isEmpty() || qt.toInt() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("quantidade não pode ser nula ou zero"), edtQuant);
        return;
    }
    const QString lote = edtLote->text().trimmed();
    // 2. Only a batch with no balance row yet.
    if (TFuncaoLocal::SaldoLote(TabelaSaldo, almoxarifado(), codigo, lote, dataTexto(validade)) != -1) {
        // A result of -1 means that no balance row exists for this product, batch and validity. A
        // row with balance 0 therefore also refuses the item, since the lot has been in stock
        // before.
        TFuncaoGeral::Mensagem(Substantivo + QStringLiteral(" já implantado. Usar tela de Entradas."), edtCodItem);
        return;
    }
    // 3.
    if (TFuncaoLocal::ItemLoteJaIncluido(cdsItem, QStringLiteral("CODPECA;LOTE;VALID"), codigo.toInt(), lote,
                                         dataTexto(validade),
                                         Substantivo == QLatin1String("Material") ? QStringLiteral("MAT") : QStringLiteral("MED")))
        return;
    // 4.
    cdsItem->Append();
    cdsItem->SetValue(QStringLiteral("CODIMPL"), cdsImpl->Value(QStringLiteral("COD")));
    cdsItem->SetValue(QStringLiteral("CODPECA"), codigo.toInt());
    // Kept for display and messages only; abreItens takes this field out of the updates.
    cdsItem->SetValue(QStringLiteral("NOMEABR"), edtNomeItem->text());
    cdsItem->SetValue(QStringLiteral("VALID"), validade);
    cdsItem->SetValue(QStringLiteral("LOTE"), lote);
    cdsItem->SetValue(QStringLiteral("QUANT"), qt.toInt());
    cdsItem->SetValue(QStringLiteral("EXC"), 0);
    cdsItem->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    cdsItem->Post();
    LimpaItem(true);
    // The list now has an item, so the kind gets locked.
    travaTipo();
    foca(edtCodItem);
}

// Removes the current item from the cached list after the checks that protect stock already in
// use. The question to the user comes last, when nothing else can refuse the removal.
void TfrmImplantacao::btnMenosClick()
{
    if (almoxarifado().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Impossivel excluir sem o almoxarifado"));
        return;
    }
    if (TFuncaoGeral::NadaParaExcluir(cdsItem)) return;
    const QString data = dataTexto(cdsImpl->FieldByName(QStringLiteral("DATA"))->AsDate());
    if (TFuncaoLocal::ItemComMovimento(cdsItem, Substantivo, almoxarifado(), data, QStringLiteral("NOMEABR"),
                                       QStringLiteral("CODPECA")))
        return;
    if (TFuncaoLocal::CompetenciaBloqueada(DataGuardada, true)) return;
    // Only a positive balance refuses here; -1 for no row and 0 both pass. This is looser than
    // btnMaisClick, where a row with 0 is already an obstacle.
    if (TFuncaoLocal::SaldoLote(TabelaSaldo, almoxarifado(), cdsItem->FieldByName(QStringLiteral("CODPECA"))->AsString(),
                                cdsItem->FieldByName(QStringLiteral("LOTE"))->AsString(),
                                dataTexto(cdsItem->FieldByName(QStringLiteral("VALID"))->AsDate()))
        > 0) {
        TFuncaoGeral::Mensagem(Substantivo + QStringLiteral(" já existente no estoque"));
        return;
    }
    if (TFuncaoGeral::CancelaExclusao()) return;
    cdsItem->Delete();
    LimpaItem(true);
    // Removing the last new item can make the kind selectable again.
    travaTipo();
}

// ---------------------------------------------------------------- save

bool TfrmImplantacao::SalvaPendencias(bool Pergunta)
{
    // True means the caller may go on: nothing was pending, the user gave the changes up, or they
    // were saved. False means the window must stay on this load, because a check or the write
    // failed.
    if (!cdsImpl->Active()) return true;
    // A new load left untouched (its kind still the blank placeholder) is nothing to save.
    if (cdsImpl->State() == TDataSetState::dsInsert && tipo().isEmpty() && cdsItem->ChangeCount() == 0) {
        cdsImpl->Cancel();
        return true;
    }
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsImpl, QStringLiteral("TIPOP"), metaObject()->className(), SomenteLeitura)
        && cdsItem->ChangeCount() == 0)
        return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Answering No discards the changes and still returns true, so the action that asked can
        // continue.
        TFuncaoConfig::CancelaTodos();
        return true;
    }
    if (!TelaEstoque::confereAlmoxarifados({cdsImpl->Value(QStringLiteral("ALMO"))}, dbedtAlmox)) return false;
    // 3. 4.
    if (!ValidaCabecalho()) return false;
    // A load without items would be a header with no effect on stock, so it is refused.
    if (cdsItem->RecordCount() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum ") + Substantivo + QStringLiteral(" incluido, impossivel gravar"));
        return false;
    }
    // 5. 6.
    TFuncaoConfig::AguardaConcorrencia();
    // Settles the load's number in the header and in the items' CODIMPL. It must come before the
    // number is read into codigo below, which goes into the log.
    TFuncaoGeral::AtribuiCodigoGenerator(cdsImpl, cdsItem, QStringLiteral("COD"), QStringLiteral("CODIMPL"), QStringLiteral("IMPL"),
                                         QStringLiteral("Implantação"), QStringLiteral("USU"));
    // Posts a record still being edited, in both datasets, so that its values are part of the
    // changes copied and applied below.
    cdsImpl->CheckBrowseMode();
    cdsItem->CheckBrowseMode();
    const QString codigo = cdsImpl->FieldByName(QStringLiteral("COD"))->AsString();
    const int almo = almoxarifado().toInt();
    try {
        // GravaMovimento may run this function again after waiting for a balance held elsewhere.
        // The change copies are therefore created inside it, so each attempt starts from the
        // datasets.
        const bool gravou = TFuncaoLocal::GravaMovimento(
            *conexao(),
            [&](DbTransaction& tr, TPendingApply& aplicados) {
                TCopiaDelta copiaCab;
                copiaCab.CopiaDe(*cdsImpl);
                LogarDelta(QStringLiteral("Impl"), codigo, QStringLiteral("M"), cdsImpl, &copiaCab);
                // The header goes first, because the items refer to it through CODIMPL.
                aplicados.Apply(tr, {cdsImpl});
                // 7. A batch another workstation loaded meanwhile is refused, not loaded twice.
                TCopiaDelta novos;
                novos.CopiaDe(*cdsItem);
                for (novos.First(); !novos.Eof(); novos.Next()) {
                    // Only new items create a balance, so other changes are not compared with the
                    // existing lots.
                    if (novos.Situacao() != TUpdateStatus::usInserted) continue;
                    // btnMaisClick made this test when the item was typed, which may be long ago;
                    // here it runs in the saving transaction. It must stay ahead of
                    // AtualizaSaldoEstoque, or the load's own new balance rows would be taken for
                    // another workstation's. Any row refuses the save, even one with balance 0.
                    if (tr.selectValue(QStringLiteral("select first 1 1 from ") + TabelaSaldo.toUpper()
                                           + QStringLiteral(" where COD = ? and ALMO = ? and LOTE = ? and VALID = ?"),
                                       {novos.FieldByName(QStringLiteral("CODPECA"))->AsInteger(), almo,
                                        novos.FieldByName(QStringLiteral("LOTE"))->AsString(),
                                        novos.FieldByName(QStringLiteral("VALID"))->AsDate()})
                            .isValid()) {
                        TFuncaoGeral::Mensagem(Substantivo + QStringLiteral(" ")
                                               + novos.FieldByName(QStringLiteral("NOMEABR"))->AsString()
                                               + QStringLiteral(", lote ") + novos.FieldByName(QStringLiteral("LOTE"))->AsString()
                                               + QStringLiteral(" já implantado. Usar tela de Entradas."));
                        // Leaves the function through EAbort, so the header applied above is not
                        // committed. The handler below returns false without a second message.
                        Abort();
                    }
                }
                if (cdsItem->ChangeCount() > 0) {
                    TCopiaDelta copia;
                    // Posts the items to the balance table in the same transaction as the
                    // documents, so stock and load are stored together or not at all.
                    TFuncaoLocal::AtualizaSaldoEstoque(&copia, cdsImpl, cdsItem, QStringLiteral("E"), TabelaSaldo,
                                                       QStringLiteral("IMPL2"), QStringLiteral("CODPECA"), QStringLiteral("QUANT"),
                                                       QStringLiteral("NOMEABR"), QStringLiteral("ALMO"), QStringLiteral("COD"), tr);
                    TCopiaDelta copiaLog;
                    copiaLog.CopiaDe(*cdsItem);
                    LogarDelta(QStringLiteral("Impl2"), codigo, QStringLiteral("D"), cdsItem, &copiaLog);
                    // Applied last, since the balance update and the log both work from the items'
                    // pending changes.
                    aplicados.Apply(tr, {cdsItem});
                }
            },
            QStringLiteral("Não foi possível gravar a implantação. \r\nDois usuários tentaram atualizar o saldo do mesmo "
                           "item.\r\nTente gravar novamente."));
        // The text about two users given above belongs to this outcome, so nothing more is said.
        if (!gravou) return false;
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& e) {
        TelaEstoque::avisaErro(windowTitle(), TelaEstoque::textoDoErro(e));
        return false;
    }
    // The stored date becomes the reference for later period checks.
    DataGuardada = dataTexto(cdsImpl->FieldByName(QStringLiteral("DATA"))->AsDate());
    return true;
}

void TfrmImplantacao::btnGravarClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    const bool ok = TelaEstoque::salvaDocumento(this);
    // After a successful save the window is ready for the next load; after a failure the typed
    // data stays for correction.
    if (ok && !SomenteLeitura) NovoRegistro();
}

// Throws away header and item changes and starts a new load. btnExcluirClick also ends here,
// whether or not it deleted anything.
void TfrmImplantacao::btnCancelarClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    TelaEstoque::descartaDocumento(cdsImpl, cdsItem);
    NovoRegistro();
}

// ---------------------------------------------------------------- deletion

void TfrmImplantacao::btnExcluirClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    // A load not yet stored has nothing to delete in the database; it is dropped with
    // btnCancelarClick instead. The warehouse is required because the balances are taken back from
    // it.
    if (!cdsImpl->Active() || cdsImpl->IsEmpty() || cdsImpl->State() == TDataSetState::dsInsert
        || cdsImpl->UpdateStatus() == TUpdateStatus::usInserted || almoxarifado().isEmpty())
        return;
    const QString data = dataTexto(cdsImpl->FieldByName(QStringLiteral("DATA"))->AsDate());
    // 1. 2.
    if (TFuncaoLocal::VerificaMovimentoPosterior(cdsItem, Substantivo, almoxarifado(), data, QStringLiteral("NOMEABR"),
                                                 QStringLiteral("CODPECA")))
        return;
    // The checks go from later movements of the lots to the closed period and then to the balance,
    // which must still cover the quantities being taken back. The user is asked only once all of
    // them pass.
    if (TFuncaoLocal::CompetenciaBloqueada(DataGuardada, true)) return;
    if (!TFuncaoLocal::VerificaSaldo(cdsItem, almoxarifado(), TabelaSaldo, QStringLiteral("CODPECA"), QStringLiteral("NOMEABR"),
                                     QStringLiteral("QUANT")))
        return;
    // 3.
    if (TFuncaoGeral::CancelaExclusao()) return;
    // Read now because the message after the deletion still needs it, when the list has been
    // reopened without this load.
    const QString codigo = cdsImpl->FieldByName(QStringLiteral("COD"))->AsString();
    bool excluiu = false;
    try {
        excluiu = TFuncaoLocal::GravaMovimento(
            *conexao(),
            [&](DbTransaction& tr, TPendingApply& aplicados) {
                // A load another workstation deleted first takes nothing back twice.
                if (tr.execute(QStringLiteral("delete from IMPL where COD = ?"), {codigo.toLongLong()}) == 0)
                    throw std::runtime_error("Implantação já excluída por outro usuário.");
                // Delete moves to the following row by itself, so the loop has no Next. It runs
                // only after the header row was really removed: a count of 0 throws above, and no
                // balance is touched.
                for (cdsItem->First(); !cdsItem->Eof();) cdsItem->Delete();
                TCopiaDelta copia;
                // The call is the same as in SalvaPendencias. What differs is the state of the
                // items, now pending deletions, and so the quantities are taken out instead of
                // added.
                TFuncaoLocal::AtualizaSaldoEstoque(&copia, cdsImpl, cdsItem, QStringLiteral("E"), TabelaSaldo,
                                                   QStringLiteral("IMPL2"), QStringLiteral("CODPECA"), QStringLiteral("QUANT"),
                                                   QStringLiteral("NOMEABR"), QStringLiteral("ALMO"), QStringLiteral("COD"), tr);
                LogarExclusao(codigo, QStringLiteral("impl"), cdsImpl);
                aplicados.Apply(tr, {cdsItem});
            },
            QStringLiteral("Não foi possível excluir a implantação. \r\nDois usuários tentaram atualizar o saldo do mesmo "
                           "item.\r\nTente excluir novamente."));
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // The item deletions are still in the cache after a failure; the btnCancelarClick at the
        // end discards them.
        TelaEstoque::avisaErro(windowTitle(), TelaEstoque::textoDoErro(e));
    }
    if (excluiu) {
        // Leaves the items without pending changes, so that cdsMestreAfterScroll is free to reopen
        // them when the list is read again.
        cdsItem->CancelUpdates();
        // The header was deleted by a direct statement and not through cdsImpl, so the list has to
        // be read again to lose it.
        abreLista();
        TFuncaoGeral::Mensagem(QStringLiteral("Implantação [") + codigo + QStringLiteral("] excluída com sucesso"));
    }
    // 4.
    btnCancelarClick();
}
