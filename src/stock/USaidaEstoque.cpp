// What the two exit windows share: layout, list, new exit, header checks,
// save with the stock movement, restore, deletion, item entry and printing.
#include "USaidaEstoque.h"

#include "Abort.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "ReportGenerator.h"
#include "UBase_Cad.h"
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
#include "uQrSaidas.h"
#include "UTelaEstoque.h"
#include "USelecionaAoEntrar.h"

#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

using TelaEstoque::exibicao;
using TelaEstoque::botaoPesquisa;
using TelaEstoque::TBotaoOcupado;
using TelaEstoque::dataTexto;
using TelaEstoque::dataDoTexto;

// Cuts a dataset value down to its calendar day, whether the column arrived as a timestamp or as a
// plain date. edtLoteExit needs this to compare a listed expiry with a typed one, and the printing
// methods need it to format dates.
QDate dataDe(const QVariant& v) { return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate(); }

} // namespace

// ---------------------------------------------------------------- creation

TfrmSaidaEstoque::TfrmSaidaEstoque(const TSaidaTipo& tipo, QWidget* parent) : TfrmBase_Mov(parent), Tipo(tipo)
{
    // The base window's generic master and detail objects are taken over here under this window's
    // own names. This has to come first: montaTela and conecta dereference cdsSaida, cdsItem,
    // dbgrdItem, edtCodPeca and edtNomePeca straight away.
    cdsSaida = TelaEstoque::renomeia(cdsMestre, "cdsSaida");
    cdsItem = TelaEstoque::renomeia(cdsDetalhe, "cdsItem");
    cdsTipoSaida = new TClientDataSet(this, QStringLiteral("cdsTipoSaida"));
    cdsTipoSaida->Tag = 3;
    dbgrdItem = TelaEstoque::renomeia(dbgrdDetalhe, "dbgrdItem");
    edtCodPeca = TelaEstoque::renomeia(edtCodItem, "edtCodPeca");
    edtNomePeca = TelaEstoque::renomeia(edtNomeItem, "edtNomePeca");
    // Items hang on their exit through CODSAI, which holds the header's COD. SalvaPendencias
    // rewrites this same field when the exit receives its final code.
    CampoLigacaoDetalhe = QStringLiteral("CODSAI");
    // montaTela creates the widgets and conecta binds them to fields and signals, so the two calls
    // cannot change places.
    montaTela();
    conecta();
    TSelecionaAoEntrar::Em(this, {dbedtCodigo});
}

// Builds the whole window in code: header grid, item entry box with its grid, and the button row.
// The text, visibility and layout choices that differ between medicines and materials hang on
// Tipo.Medicamento.
void TfrmSaidaEstoque::montaTela()
{
    TelaEstoque::refazTela(this);
    dbedtData = componente<TDBDateEdit>(this, "dbedtData");
    auto* lblData = rotulo(QStringLiteral("Data:"), dbedtData, this, QStringLiteral("lblData"));
    dbedtCodAlmox = exibicao(this, "dbedtCodAlmox");
    auto* lblAlmox = rotulo(QStringLiteral("Almoxarifado:"), dbedtCodAlmox, this, QStringLiteral("lblAlmox"));
    edtNomeAlmox = exibicao(this, "edtNomeAlmox");
    dbedtCodOrgao = componente<QLineEdit>(this, "dbedtCodOrgao");
    auto* lblOrgao = rotulo(QStringLiteral("Orgão Req.:"), dbedtCodOrgao, this, QStringLiteral("lblOrgao"));
    spbtnPesqOrgao = botaoPesquisa(this, "spbtnPesqOrgao");
    spbtnCriaOrgao = botaoPesquisa(this, "spbtnCriaOrgao", QStringLiteral("+"));
    edtNomeOrgao = exibicao(this, "edtNomeOrgao");
    edtNomeOrgao->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    cmbTipoSaida = componente<QComboBox>(this, "cmbTipoSaida");
    lblTipoSaida = rotulo(QStringLiteral("Tipo de Saída:"), cmbTipoSaida, this, QStringLiteral("lblTipoSaida"));
    dbmemObsv = componente<QPlainTextEdit>(this, "dbmemObsv");
    dbmemObsv->setMaximumHeight(50);
    auto* lblObsv = rotulo(QStringLiteral("Observações:"), dbmemObsv, this, QStringLiteral("lblObsv"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnComprov = botao<QPushButton>(this, "btnComprov", QStringLiteral("Comprov."));
    pmComprov = new QMenu(btnComprov);
    pmComprov->setObjectName(QStringLiteral("pmComprov"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
    btnExcluir->setToolTip(QString());
    btnCancelar->setText(QStringLiteral("&Cancelar"));
    // Materials have no kind of exit. The combo and its label are still created and placed in the
    // grid, then hidden, so that HabilitaCampos and NovoRegistro can use cmbTipoSaida without
    // testing which window they serve.
    if (!Tipo.Medicamento) {
        cmbTipoSaida->hide();
        lblTipoSaida->hide();
    }

    auto* cab = new QGridLayout;
    auto* l1 = new QHBoxLayout;
    l1->addWidget(dbedtCodigo);
    l1->addWidget(spbtnPesqCod);
    l1->addWidget(lblData);
    l1->addWidget(dbedtData);
    l1->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) l1->addWidget(b);
    cab->addWidget(lblCodigo, 0, 0);
    cab->addLayout(l1, 0, 1);
    auto* l2 = new QHBoxLayout;
    l2->addWidget(dbedtCodAlmox);
    l2->addWidget(edtNomeAlmox, 1);
    cab->addWidget(lblAlmox, 1, 0);
    cab->addLayout(l2, 1, 1);
    auto* l3 = new QHBoxLayout;
    l3->addWidget(dbedtCodOrgao);
    l3->addWidget(spbtnPesqOrgao);
    l3->addWidget(spbtnCriaOrgao);
    l3->addWidget(edtNomeOrgao, 1);
    cab->addWidget(lblOrgao, 2, 0);
    cab->addLayout(l3, 2, 1);
    cab->addWidget(lblTipoSaida, 3, 0);
    cab->addWidget(cmbTipoSaida, 3, 1);
    cab->addWidget(lblObsv, 4, 0);
    cab->addWidget(dbmemObsv, 4, 1);

    // Item entry.
    gboxDetalhe->setObjectName(QStringLiteral("gboxItem"));
    lblCodItem->setText(Tipo.Medicamento ? QStringLiteral("Medicamento:") : QStringLiteral("Material:"));
    btnMais->setText(QStringLiteral("Item &+"));
    btnMenos->setText(QStringLiteral("Item &-"));
    edtClassif = exibicao(gboxDetalhe, "edtClassif");
    edtUnMedida = exibicao(gboxDetalhe, "edtUnMedida");
    edtValidade = componente<QLineEdit>(gboxDetalhe, "edtValidade");
    // With an input mask the edit's text is not empty when nothing was typed, because the
    // separators remain. That is why the validity is tested through dataDoTexto or
    // TDateEdit::IsEmptyDate and not through isEmpty.
    edtValidade->setInputMask(QStringLiteral("99/99/9999;_"));
    auto* lblValidade = rotulo(QStringLiteral("Validade:"), edtValidade, gboxDetalhe);
    spbtnPesqValid = botaoPesquisa(gboxDetalhe, "spbtnPesqValid");
    edtLote = componente<QLineEdit>(gboxDetalhe, "edtLote");
    edtLote->setMaxLength(10);
    auto* lblLote = rotulo(QStringLiteral("Lote:"), edtLote, gboxDetalhe);
    edtQuant = componente<QLineEdit>(gboxDetalhe, "edtQuant");
    auto* lblQuant = rotulo(QStringLiteral("Quant.:"), edtQuant, gboxDetalhe);
    edtSaldo = exibicao(gboxDetalhe, "edtSaldo");
    edtSaldo->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    auto* lblSaldo = rotulo(QStringLiteral("Saldo:"), edtSaldo, gboxDetalhe);
    dbgrdItem->horizontalHeader()->setSectionsClickable(true);

    auto* g = new QGridLayout;
    g->addWidget(lblCodItem, 0, 0);
    g->addWidget(edtCodPeca, 0, 1);
    g->addWidget(spbtnPesqItem, 0, 2);
    g->addWidget(edtNomePeca, 0, 3, 1, 4);
    g->addWidget(edtClassif, 1, 1, 1, 3);
    g->addWidget(edtUnMedida, 1, 4, 1, 3);
    g->addWidget(lblValidade, 2, 0);
    g->addWidget(edtValidade, 2, 1);
    g->addWidget(spbtnPesqValid, 2, 2);
    g->addWidget(lblLote, 2, 3);
    g->addWidget(edtLote, 2, 4);
    g->addWidget(lblQuant, 3, 0);
    g->addWidget(edtQuant, 3, 1);
    g->addWidget(lblSaldo, 3, 3);
    g->addWidget(edtSaldo, 3, 4);
    // This window offers no way to create a product from the item box, so the inherited button is
    // hidden and left out of the grid layout.
    spbtnCriaItem->hide();
    auto* detalhe = new QVBoxLayout(gboxDetalhe);
    detalhe->addLayout(g);
    detalhe->addLayout(linhaDeBotoes({btnMais, btnMenos}));
    detalhe->addWidget(dbgrdItem, 1);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cab);
    principal->addWidget(gboxDetalhe, 1);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnImprimir, btnComprov, btnFechar}));
}

void TfrmSaidaEstoque::conecta()
{
    cdsSaida->OnReconcileError = nullptr;
    // Runs before a header record is written and marks COD, in any letter case, as the one key
    // field. The other header fields get InKey false, so a changed date or note never becomes part
    // of the record's identity.
    cdsSaida->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) f->InKey = f->FieldName.compare(QLatin1String("COD"), Qt::CaseInsensitive) == 0;
    };
    cdsItem->OnReconcileError = nullptr;
    // The two values must follow the order of the question marks in the item query set in
    // FormShow: first TIPOMAT, then CODSAI. With no current exit the code becomes -1, so the query
    // can still run and cdsItem gets its columns even when there is no header to read from.
    cdsItem->BeforeOpen = [this](TClientDataSet& ds) {
        const QVariant cod = cdsSaida->Active() && !cdsSaida->IsEmpty() ? cdsSaida->Value(QStringLiteral("COD")) : QVariant();
        ds.SetParams({Tipo.Tipo, cod.isNull() ? QVariant(qint64(-1)) : cod});
    };
    DataBinding::bindEdit(dbedtCodigo, cdsSaida, QStringLiteral("COD"));
    DataBinding::bindEdit(dbedtCodAlmox, cdsSaida, QStringLiteral("ALMO"));
    TelaEstoque::somenteExibe(dbedtCodAlmox);
    DataBinding::bindEdit(dbedtCodOrgao, cdsSaida, QStringLiteral("ORGAO"));
    DataBinding::bindMemo(dbmemObsv, cdsSaida, QStringLiteral("OBSV"));
    dbedtData->SetDataSource(cdsSaida);
    dbedtData->SetDataField(QStringLiteral("DATA"));

    for (QWidget* w : std::initializer_list<QWidget*>{dbedtData, dbedtCodOrgao, edtValidade, edtLote, edtQuant, edtSaldo})
        w->installEventFilter(this);
    // QComboBox::activated fires on a choice made by the user and not on setCurrentIndex.
    // cdsMestreAfterScroll and NovoRegistro can therefore move the combo without putting the
    // record into edit mode. The stored value is the item's data, the COD loaded in FormShow, not
    // the text shown.
    connect(cmbTipoSaida, &QComboBox::activated, this, [this](int i) {
        if (!cdsSaida->Active() || cdsSaida->IsEmpty() || i < 0) return;
        if (!TFuncaoGeral::EmEdicao(cdsSaida)) cdsSaida->Edit();
        cdsSaida->SetValue(QStringLiteral("COD_TIPO_SAIDA_ESTOQUE"), cmbTipoSaida->itemData(i));
    });
    connect(spbtnPesqOrgao, &QToolButton::clicked, this, &TfrmSaidaEstoque::spbtnPesqOrgaoClick);
    connect(spbtnCriaOrgao, &QToolButton::clicked, this, &TfrmSaidaEstoque::spbtnCriaOrgaoClick);
    connect(spbtnPesqValid, &QToolButton::clicked, this, &TfrmSaidaEstoque::spbtnPesqValidClick);
    connect(btnMais, &QPushButton::clicked, this, &TfrmSaidaEstoque::btnMaisClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmSaidaEstoque::btnImprimirClick);
    connect(btnComprov, &QPushButton::clicked, this, &TfrmSaidaEstoque::btnComprovClick);
    connect(pmComprov, &QMenu::aboutToShow, this, &TfrmSaidaEstoque::pmComprovPopup);
    // textChanged also fires when the code itself changes or clears edtQuant. Each such change
    // makes edtQuantChange rewrite edtSaldo, so code that wants the balance blank must clear
    // edtSaldo after edtQuant.
    connect(edtQuant, &QLineEdit::textChanged, this, [this] { edtQuantChange(); });
    connect(dbgrdItem->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfrmSaidaEstoque::dbgrdItemTitleClick);
}

// Turns focus and key events into the enter, exit and shortcut handlers of the edits. Returning
// true swallows the event, which is how a key is refused; what is not refused goes on to a base
// class filter.
bool TfrmSaidaEstoque::eventFilter(QObject* watched, QEvent* event)
{
    const auto t = event->type();
    // A focus change counts only when SaidaReal accepts it. Both flags go through the same test,
    // so an entry and its exit are judged alike.
    const bool sai = t == QEvent::FocusOut && SaidaReal(event);
    const bool entra = t == QEvent::FocusIn && SaidaReal(event);
    if (watched == dbedtCodigo && (t == QEvent::FocusIn || t == QEvent::FocusOut)) {
        // On entry the dataset state and the current code are remembered, because by the time the
        // edit is left the typed text may already differ from them. An empty list is remembered as
        // an empty code.
        if (entra && cdsSaida->Active()) {
            m_estadoCodigo = cdsSaida->State();
            m_codigoSaida = cdsSaida->IsEmpty() ? QString() : cdsSaida->FieldByName(QStringLiteral("COD"))->AsString();
        }
        // Leaving the code edit works as a jump to another exit. If the user entered on 120 and
        // typed 95, SaidaCodigo settles which code holds and Locate moves to it; a code that is
        // not in the loaded list starts a new exit. When the text did not change nothing happens.
        if (sai && cdsSaida->Active() && dbedtCodigo->text() != m_codigoSaida) {
            const TFuncaoConfig::TJanelaEmAcao emAcao(this);
            // An EAbort means the user or a check stopped the move. It is caught here because an
            // exception must not travel out of a Qt event handler.
            try {
                const QString codigo =
                    TFuncaoConfig::SaidaCodigo(cdsSaida, m_estadoCodigo, QStringLiteral("COD"), m_codigoSaida);
                if (!cdsSaida->Locate(QStringLiteral("COD"), codigo.toLongLong())) NovoRegistro();
            } catch (const EAbort&) {
            }
        }
        // Goes straight to TfrmCustomBase, so the filter of TfrmBase_Mov does not see the focus
        // events of the code edit, which have been dealt with above.
        return TfrmCustomBase::eventFilter(watched, event);
    }
    if (watched == edtCodPeca && t == QEvent::KeyPress) {
        const QString texto = static_cast<QKeyEvent*>(event)->text();
        // Only printable characters are refused. Keys such as Backspace or Tab give no printable
        // text and still work, so the user can leave the edit while no warehouse is set.
        if (!texto.isEmpty() && texto.at(0).isPrint() && edtNomeAlmox->text().isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Escolha o almoxarifado!"));
            edtCodPeca->clear();
            return true;
        }
    }
    if (watched == edtCodPeca && sai) {
        edtCodPecaExit();
    } else if (watched == dbedtData && (entra || sai)) {
        if (entra) dbedtDataEnter();
        else dbedtDataExit();
    } else if (watched == dbedtCodOrgao) {
        if (sai) dbedtCodOrgaoExit();
        if (t == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_F2) spbtnPesqOrgao->click();
            if (k == Qt::Key_F3) spbtnCriaOrgao->click();
        }
    } else if (watched == edtValidade) {
        if (sai) edtValidadeExit();
        if (t == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(event);
            if (!Tipo.Medicamento && !k->text().isEmpty()) {
                if (edtNomeAlmox->text().isEmpty()) {
                    TFuncaoGeral::Mensagem(QStringLiteral("Escolha o almoxarifado!"));
                    return true;
                }
                if (edtNomePeca->text().isEmpty()) {
                    TFuncaoGeral::Mensagem(QStringLiteral("Escolha o codigo do material!"));
                    return true;
                }
            }
            if (k->key() == Qt::Key_F2) spbtnPesqValid->click();
        }
    } else if ((watched == edtLote || watched == edtSaldo) && sai) {
        edtLoteExit();
    } else if (watched == edtLote && t == QEvent::KeyPress && !Tipo.Medicamento) {
        const QString texto = static_cast<QKeyEvent*>(event)->text();
        if (!texto.isEmpty() && texto.at(0).isPrint() && edtNomePeca->text().isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Escolha o codigo do material!"));
            return true;
        }
    } else if (watched == edtQuant && t == QEvent::KeyPress) {
        if (TelaEstoque::naoDigito(static_cast<QKeyEvent*>(event)->text())) return true;
    }
    return TfrmBase_Mov::eventFilter(watched, event);
}

QString TfrmSaidaEstoque::Usuario() const { return dmGeral ? dmGeral->CodigoUsuario : QStringLiteral("0"); }

// The session date is the business date chosen for the work session. The workstation clock is used
// only when the data module is absent or holds no valid date.
QDate TfrmSaidaEstoque::DataSessao() const
{
    return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
}

// The text on screen wins over the dataset, since a date just typed may not have reached the DATA
// field yet. With no valid text the field is used, and with no record the result is an invalid
// QDate, which callers must test.
QDate TfrmSaidaEstoque::DataSaida() const
{
    const QDate d = dataDoTexto(dbedtData->text());
    if (d.isValid()) return d;
    return cdsSaida->Active() && !cdsSaida->IsEmpty() ? cdsSaida->FieldByName(QStringLiteral("DATA"))->AsDate() : QDate();
}

// Gives the warehouse code of the current exit as text, or an empty string when there is no
// record. spbtnPesqItemClick relies on that empty string to stop before building its query.
QString TfrmSaidaEstoque::Almoxarifado() const
{
    return cdsSaida->Active() && !cdsSaida->IsEmpty() ? cdsSaida->FieldByName(QStringLiteral("ALMO"))->AsString() : QString();
}

void TfrmSaidaEstoque::Foca(QWidget* w)
{
    if (w && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- opening

void TfrmSaidaEstoque::FormShow(QObject* Sender)
{
    // The base window goes first, and both datasets need their connection before anything is
    // opened. Table names, item query and key generator are then set before RegistroBase::Abre,
    // because opening the header list scrolls it and so opens the items too.
    TfrmCustomBase::FormShow(Sender);
    for (TClientDataSet* ds : {cdsSaida, cdsItem}) ds->SetConnection(conexao());
    try {
        // An aborted generator check does not keep the window from opening.
        TFuncaoConfig::SincronizaGenerator(QStringLiteral("SAIDAS"), QStringLiteral("COD"));
    } catch (const EAbort&) {
    }
    cdsSaida->UpdateTableName = QStringLiteral("SAIDAS");
    cdsItem->UpdateTableName = QStringLiteral("SAIDAS2");
    // NOME and VALOR are joined in from the product table and do not exist in SAIDAS2. The join to
    // SAIDAS is there to filter on TIPOMAT, so an exit of the other kind never shows its items in
    // this window.
    cdsItem->CommandText = QStringLiteral("select s.COD_SAIDA2, s.CODSAI, s.CODPECA, p.NOME, s.LOTE, s.VALID, s.QUANT, "
                                          "p.PRECO as VALOR, s.USUARIO_COD from SAIDAS2 s "
                                          "join SAIDAS x on x.COD = s.CODSAI join ")
        + Tipo.TabelaProduto + QStringLiteral(" p on p.COD = s.CODPECA where x.TIPOMAT = ? and s.CODSAI = ?");
    // Each new item takes its own COD_SAIDA2 from this generator, independent of the code of the
    // exit it belongs to.
    cdsItem->SetKeyGenerator(QStringLiteral("COD_SAIDA2"), QStringLiteral("GEN_SAIDAS2"));
    TFuncaoLocal::AjustaMaiusculasLote(edtLote);
    if (Tipo.Medicamento) {
        // Read once when the window is shown, with 7 as the value when nothing is configured.
        // SalvaPendencias uses it to decide whether medicines are checked for later movements.
        DistrAltera = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Distr_Altera"), 7);
        cdsTipoSaida->SetConnection(Conexao());
        // The combo must be filled before the header list opens, since cdsMestreAfterScroll looks
        // up the exit's kind with findData. Column 1 is the text shown and column 0 the code
        // stored.
        cdsTipoSaida->CommandText =
            QStringLiteral("select COD, DESCRICAO from TIPO_SAIDA_ESTOQUE where ATIVO = 'S' order by COD");
        cdsTipoSaida->Open();
        cmbTipoSaida->clear();
        for (int r = 0; r < cdsTipoSaida->RecordCount(); ++r)
            cmbTipoSaida->addItem(cdsTipoSaida->RowValue(r, 1).toString(), cdsTipoSaida->RowValue(r, 0));
    }
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsSaida, {btnGravar, btnCancelar, btnExcluir});
    cdsSaida->SetKeyFields({QStringLiteral("COD")});
    // The items may already have been opened by the first scroll of the header list, before this
    // point. Their key is therefore set here as well as in abreItens.
    if (cdsItem->Active()) cdsItem->SetKeyFields({QStringLiteral("COD_SAIDA2")});
    // These two columns belong to the product table. Leaving them in the update would send columns
    // to SAIDAS2 that the table is not shown to have in the query.
    for (const char* f : {"NOME", "VALOR"})
        if (TField* c = cdsItem->FindField(QLatin1String(f))) c->InUpdate = false;
    // The order of these columns must match the field list in dbgrdItemTitleClick, which turns a
    // clicked column number into a field name.
    dscDetalhe->SetColumns({QStringLiteral("CODPECA"), QStringLiteral("NOME"), QStringLiteral("LOTE"), QStringLiteral("VALID"),
                            QStringLiteral("QUANT")},
                           {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Lote"),
                            QStringLiteral("Validade"), QStringLiteral("Quant")});
    if (SomenteLeitura) {
        // The list was scrolled before the restriction was known.
        btnExcluir->setEnabled(false);
        // Runs after Abre has settled SomenteLeitura, which locks the header and item edits.
        // Without the restriction the window starts on a new exit instead of on an old one.
        HabilitaCampos(false);
    }
    else NovoRegistro();
    // Both exit windows open 510 high.
    resize(width(), 510);
}

QString TfrmSaidaEstoque::filtroAlmoxarifados() const
{
    // A master user sees the exits of all warehouses. For anyone else the returned text brings one
    // more question mark, which cdsMestreBeforeOpen has to fill, so the test here and the test
    // there must stay the same.
    if (TFuncaoGeral::UsuarioMaster()) return QString();
    return QStringLiteral(" and ALMO in (select out_int from f_retorna_lista(?))");
}

void TfrmSaidaEstoque::cdsMestreBeforeOpen(TClientDataSet& DataSet)
{
    // TIPOMAT separates the two windows, which share the SAIDAS table. The warehouse filter is
    // appended at the end, so its parameter comes second.
    const QString base = QStringLiteral("select COD, DATA, ALMO, ORGAO, TIPOMAT, COD_TIPO_SAIDA_ESTOQUE, OBSV, USU, DTALT, "
                                        "DTM, EXC from SAIDAS where TIPOMAT = ?")
        + filtroAlmoxarifados();
    // Medicines: the 100 newest, shown oldest first; materials: all, by code.
    DataSet.CommandText = Tipo.Medicamento
        ? QStringLiteral("select * from (") + base.left(6) + QStringLiteral(" first 100") + base.mid(6)
            + QStringLiteral(" order by DATA desc, COD) order by DATA, COD")
        : base + QStringLiteral(" order by COD");
    // Parameters go in the order of the question marks: the type, then the warehouse list for
    // users who are not master. In the medicine query, left(6) is the word "select" and mid(6) the
    // rest, giving "select first 100 COD, DATA, ..." inside an outer select that only turns the
    // order round; no parameter is added by it.
    QVariantList p{Tipo.Tipo};
    if (!TFuncaoGeral::UsuarioMaster()) p << TelaEstoque::codigosAlmoxarifados();
    DataSet.SetParams(p);
}

void TfrmSaidaEstoque::abreLista()
{
    // Closing and opening again reads the list anew. The key fields and the read-only marks are
    // set after each opening, because they are applied to the fields that the opening produced.
    cdsSaida->Close();
    cdsSaida->Open();
    cdsSaida->SetKeyFields({QStringLiteral("COD")});
    if (SomenteLeitura)
        for (const auto& f : cdsSaida->Fields()) f->ReadOnly = true;
}

void TfrmSaidaEstoque::abreItens()
{
    // Reads the items of the current exit, whose code the BeforeOpen handler of cdsItem picks up
    // at this moment. Pending item changes would be lost by the reopening, so callers first test
    // that ChangeCount is zero.
    cdsItem->Close();
    cdsItem->Open();
    cdsItem->SetKeyFields({QStringLiteral("COD_SAIDA2")});
    for (const char* f : {"NOME", "VALOR"})
        if (TField* c = cdsItem->FindField(QLatin1String(f))) c->InUpdate = false;
}

void TfrmSaidaEstoque::cdsMestreAfterScroll(TClientDataSet& DataSet)
{
    // Brings the rest of the window in line with the header record just reached: saved date,
    // warehouse name, requester name, kind of exit, items and enabled edits. It also has to cope
    // with an empty list, where the texts are blanked.
    Q_UNUSED(DataSet);
    // DataGuardada keeps the date as it stood before any edit. The checks for a blocked period use
    // it, so they judge the date the exit really had and not one typed over it.
    DataGuardada = cdsSaida->IsEmpty() ? QString() : dataTexto(cdsSaida->FieldByName(QStringLiteral("DATA"))->AsDate());
    edtNomeAlmox->setText(cdsSaida->IsEmpty() ? QString()
                                              : Conexao()
                                                    ->selectValue(QStringLiteral("select NOME_ALMOXARIFADO from "
                                                                                 "ALMOXARIFADOS where CODI_ALMOXARIFADO = ?"),
                                                                  {cdsSaida->Value(QStringLiteral("ALMO"))})
                                                    .toString());
    dbedtCodOrgaoExit();
    if (Tipo.Medicamento) {
        const QVariant tipo = cdsSaida->IsEmpty() ? QVariant() : cdsSaida->Value(QStringLiteral("COD_TIPO_SAIDA_ESTOQUE"));
        // A null kind, or no record, gives index -1 and an empty combo. A kind that is no longer
        // active is absent from the combo, so findData also gives -1; the field itself is not
        // touched.
        cmbTipoSaida->setCurrentIndex(tipo.isNull() ? -1 : cmbTipoSaida->findData(tipo));
    }
    // With item changes pending the list is left as it is, because a reopening would throw them
    // away.
    if (cdsItem->ChangeCount() == 0) abreItens();
    // Forgets the column last sorted by, so the next title click starts in ascending order.
    m_indice.clear();
    btnExcluir->setEnabled(!SomenteLeitura && !cdsSaida->IsEmpty());
    // A record reached by scrolling is a saved exit, so its date, requester and items are locked.
    // The notes and the kind of exit stay open.
    HabilitaCampos(false);
}

// ---------------------------------------------------------------- new exit

void TfrmSaidaEstoque::NovoRegistro()
{
    // Starts an unsaved exit with its default values. A read-only window or a closed list makes
    // this a no-op, so callers may use it as a fallback without checking first.
    if (SomenteLeitura || !cdsSaida->Active()) return;
    LimpaItem(true);
    // An edit still open on another record is dropped before the append. Callers that must keep it
    // go through SalvaPendencias first.
    if (TFuncaoGeral::EmEdicao(cdsSaida)) cdsSaida->Cancel();
    cdsSaida->Append();
    // The false argument only previews the next code, so abandoned exits use up no number. The
    // code must be set before abreItens runs below, since the item query takes its parameter from
    // this field.
    cdsSaida->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("Saidas"), false));
    cdsSaida->SetValue(QStringLiteral("USU"), Usuario().toInt());
    cdsSaida->SetValue(QStringLiteral("DATA"), DataSessao());
    cdsSaida->SetValue(QStringLiteral("TIPOMAT"), Tipo.Tipo);
    // Without the connection module the warehouse is 0; the checks before saving then have to deal
    // with it.
    cdsSaida->SetValue(QStringLiteral("ALMO"), dmConexao ? dmConexao->CodigoAlmoxarifado.toLongLong() : 0);
    cdsSaida->SetValue(QStringLiteral("EXC"), 0);
    if (cdsItem->ChangeCount() == 0) abreItens();
    DataGuardada = dataTexto(DataSessao());
    edtNomeAlmox->setText(dmConexao ? dmConexao->NomeAlmoxarifado : QString());
    // The name usually comes from the session. If that is empty, it is looked up by the code just
    // stored, because an empty warehouse name is what blocks typing in the item edits.
    if (edtNomeAlmox->text().isEmpty())
        edtNomeAlmox->setText(Conexao()
                                  ->selectValue(QStringLiteral("select NOME_ALMOXARIFADO from ALMOXARIFADOS where "
                                                               "CODI_ALMOXARIFADO = ?"),
                                                {cdsSaida->Value(QStringLiteral("ALMO"))})
                                  .toString());
    edtNomeOrgao->clear();
    cmbTipoSaida->setCurrentIndex(-1);
    btnExcluir->setEnabled(false);
    // Done after the append, which may have passed through the scroll handler and locked the
    // edits.
    HabilitaCampos(true);
    Foca(dbedtData);
}

void TfrmSaidaEstoque::HabilitaCampos(bool novo)
{
    // The date, requester and item edits open for a new exit or an empty list, and never in a
    // read-only window. For a saved exit novo is false and the list is not empty, so they are
    // locked: stock already moved is not altered from here.
    const bool habilita = (novo || (cdsSaida->Active() && cdsSaida->IsEmpty())) && !SomenteLeitura;
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtData, dbedtCodOrgao, spbtnPesqOrgao, spbtnCriaOrgao, btnMais,
                                                      btnMenos, edtCodPeca, spbtnPesqItem, edtValidade, spbtnPesqValid,
                                                      edtLote, edtQuant})
        w->setEnabled(habilita);
    // The notes and the kind of exit stay editable on a saved exit.
    dbmemObsv->setEnabled(!SomenteLeitura);
    cmbTipoSaida->setEnabled(!SomenteLeitura);
}

// ---------------------------------------------------------------- header edits

void TfrmSaidaEstoque::spbtnPesqCodClick()
{
    // Pending work is settled before the search opens. If the save fails or is aborted, the user
    // stays on the current exit and nothing is searched.
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    try {
        if (!SalvaPendencias(true)) return;
    } catch (const EAbort&) {
        return;
    }
    // The search window takes finished SQL text and no parameters, so the values are put into the
    // text through TextoSQL and the warehouse list.
    QString sql = QStringLiteral("select s.COD as Cod, s.DATA, o.NOME as NomeOrgao, a.NOME_ALMOXARIFADO as NomeAlmo "
                                 "from SAIDAS s left join ALMOXARIFADOS a on a.CODI_ALMOXARIFADO = s.ALMO "
                                 "left join ORGAOREQ o on o.COD = s.ORGAO where s.TIPOMAT = ")
        + TFuncaoGeral::TextoSQL(Tipo.Tipo);
    if (!TFuncaoGeral::UsuarioMaster()) {
        // A user with no warehouses gives an empty list, and "in ()" is not valid SQL. The code -1
        // takes its place so that the statement can still run.
        const QString lista = TelaEstoque::codigosAlmoxarifados();
        sql += QStringLiteral(" and s.ALMO in (") + (lista.isEmpty() ? QStringLiteral("-1") : lista) + QStringLiteral(")");
    }
    sql += QStringLiteral(" order by s.DATA desc, o.NOME, a.NOME_ALMOXARIFADO");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("DATA"), QStringLiteral("Data"), QString(), 70);
    pesquisa.AdicionaColuna(QStringLiteral("NomeOrgao"), QStringLiteral("Orgão Requisitor"), QString(), 230);
    pesquisa.ExecutaPesquisa(Tipo.NomePesquisa, QStringLiteral("Cod"), QStringLiteral("NomeOrgao"), sql,
                             QStringLiteral("NomeAlmo"), QString());
    const QString cod = pesquisa.ChaveRetorno;
    if (cod.isEmpty()) return;
    // What could still be in edit here is what SalvaPendencias left behind, such as an untouched
    // new exit. A chosen code that is not in the loaded list leads to a new exit.
    if (TFuncaoGeral::EmEdicao(cdsSaida)) cdsSaida->Cancel();
    if (!cdsSaida->Locate(QStringLiteral("COD"), cod.toLongLong())) NovoRegistro();
}

void TfrmSaidaEstoque::dbedtDataEnter() { DataGuardada = dbedtData->text(); }

void TfrmSaidaEstoque::dbedtDataExit()
{
    // The date remembered on entry is passed along, so the period check knows both the old and the
    // new date.
    if (!cdsSaida->Active()) return;
    TFuncaoLocal::CompetenciaDataBloqueada(cdsSaida, DataGuardada, QStringLiteral("DATA"), btnCancelar, true);
}

void TfrmSaidaEstoque::dbedtCodOrgaoExit()
{
    // Shows the name that belongs to the typed requester code. An empty name afterwards means an
    // unknown requester, and ValidaSaida relies on exactly that.
    edtNomeOrgao->clear();
    if (!cdsSaida->Active() || cdsSaida->IsEmpty()) return;
    const QString cod = cdsSaida->FieldByName(QStringLiteral("ORGAO"))->AsString().trimmed();
    if (cod.isEmpty()) return;
    bool ok = false;
    const qint64 n = cod.toLongLong(&ok);
    // The code must be a number that fits in 32 bits before it goes to the database. For example,
    // 3000000000 is skipped and ends as an unknown requester instead of a database error.
    if (ok && n <= INT32_MAX && n >= INT32_MIN)
        edtNomeOrgao->setText(
            Conexao()->selectValue(QStringLiteral("select NOME from ORGAOREQ where COD = ?"), {n}).toString());
    // The message appears only while the record is being edited. This method also runs on each
    // scroll, where an old exit without a known requester should not raise a warning.
    if (edtNomeOrgao->text().isEmpty() && TFuncaoGeral::EmEdicao(cdsSaida))
        TFuncaoGeral::Mensagem(QStringLiteral("Código do orgão requisitor inválido ou não cadatrado!"), dbedtCodOrgao);
}

void TfrmSaidaEstoque::spbtnPesqOrgaoClick()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Orgão Requisitor"), QString(), 270);
    const QString cod = pesquisa.Pesquisa(QStringLiteral("Orgão Requisitor"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                          QStringLiteral("select COD as Cod, NOME as Nome from ORGAOREQ order by NOME"),
                                          false);
    if (cod.isEmpty()) return;
    // The focus goes on to the next edit the user can see: the kind of exit for medicines, and the
    // notes for materials, where the combo is hidden.
    TFuncaoConfig::PreencheCampoPesquisa(cdsSaida, dbedtCodOrgao, Tipo.Medicamento ? static_cast<QWidget*>(cmbTipoSaida)
                                                                                    : static_cast<QWidget*>(dbmemObsv),
                                         cod);
    // The search fills the code without the user leaving the edit, so the name is looked up by a
    // direct call.
    dbedtCodOrgaoExit();
}

void TfrmSaidaEstoque::spbtnCriaOrgaoClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmOrgaoReq"), 0, 0, 1); }

// ---------------------------------------------------------------- header checks

bool TfrmSaidaEstoque::ValidaSaida()
{
    // Checks the header before a save and before each added item. It stops at the first failure,
    // shows one message and, where given, names the edit to return to. The requester is checked
    // before the date for medicines and after it for materials, so the order of messages differs
    // between the windows.
    const auto falha = [](const QString& texto, QWidget* foco = nullptr) {
        TFuncaoGeral::Mensagem(texto, foco);
        return false;
    };
    if (dbedtCodigo->text().trimmed() == QLatin1String("0")) return falha(QStringLiteral("Código não pode ser zero!"), dbedtCodigo);
    if (Tipo.Medicamento && edtNomeOrgao->text().isEmpty())
        return falha(QStringLiteral("Orgão requisitante inválido!"), dbedtCodOrgao);
    const QString texto = dbedtData->text();
    if (TDateEdit::IsEmptyDate(texto)) return falha(QStringLiteral("Informe a data!"), dbedtData);
    if (!TDateEdit::IsValidDate(texto)) return falha(QStringLiteral("Data inválida!"), dbedtData);
    if (!Tipo.Medicamento && edtNomeOrgao->text().isEmpty())
        return falha(QStringLiteral("Orgão requisitante inválido!"), dbedtCodOrgao);
    // The kind of exit is read from the field and not from the combo, so a kind that is no longer
    // offered in the list still counts as informed.
    if (Tipo.Medicamento && (cdsSaida->IsEmpty() || cdsSaida->FieldByName(QStringLiteral("COD_TIPO_SAIDA_ESTOQUE"))->IsNull()))
        return falha(QStringLiteral("Informe o tipo de saída!"), cmbTipoSaida);
    // Tests the date kept before the edit, so an exit already inside a blocked period cannot be
    // freed by typing another date over it.
    return !TFuncaoLocal::CompetenciaBloqueada(DataGuardada, true);
}

// ---------------------------------------------------------------- save

bool TfrmSaidaEstoque::ExisteLancamentoPosterior(const QDate& data)
{
    // Asks whether any product in the item list has a movement in this warehouse after the given
    // date. It reads cdsItem, so the items must be in place before it is called.
    const int almox = cdsSaida->FieldByName(QStringLiteral("ALMO"))->AsInteger();
    return TFuncaoLocal::ExisteMovimentoPosteriorItens(Tipo.Curto, almox, data, cdsItem, QStringLiteral("CODPECA"));
}

bool TfrmSaidaEstoque::SalvaPendencias(bool Pergunta)
{
    // Settles unsaved work before the window goes on to something else. True means the caller may
    // go on, because nothing was pending, the user chose to discard, or the save succeeded; false
    // means a check or the save failed and the exit is still on screen.
    if (!cdsSaida->Active()) return true;
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsSaida, QStringLiteral("ORGAO"), metaObject()->className(), SomenteLeitura)
        && cdsItem->ChangeCount() == 0)
        return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        TelaEstoque::descartaDocumento(cdsSaida, cdsItem);
        return true;
    }
    // Placed after the question, so a user who chooses to discard is not held up by the warehouse
    // check or by those that follow.
    if (!TelaEstoque::confereAlmoxarifados({cdsSaida->Value(QStringLiteral("ALMO"))}, dbedtCodAlmox)) return false;
    // 3.
    if (!ValidaSaida()) return false;
    // 4.
    if (cdsItem->RecordCount() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum item incluido, impossível gravar!"));
        return false;
    }
    // Both tests are needed. An exit still being typed is in dsInsert, while one already posted to
    // the dataset, as after a failed save, is no longer in that state but is still marked
    // usInserted. The same flag later decides whether the stock moves.
    const bool novo = cdsSaida->State() == TDataSetState::dsInsert || cdsSaida->UpdateStatus() == TUpdateStatus::usInserted;
    // 5.
    const QDate data = dataDoTexto(dbedtData->text());
    // For medicines a configured value of 500 or more turns this check off: with the default 7 it
    // runs, with 500 it does not. Materials are always checked.
    const bool verifica = !Tipo.Medicamento || DistrAltera < 500;
    // Only a new exit dated before today is tested, and today is taken from the server so that a
    // wrong workstation clock does not matter. An exit dated today skips the query.
    if (novo && verifica && data.isValid() && data < TFuncaoGeral::DataHoraServidor().date()
        && ExisteLancamentoPosterior(data)) {
        Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), Tipo.Retroativo, mbOK);
        return false;
    }
    // 6.
    const TBotaoOcupado ocupado(btnGravar);
    // 7. The shown code was only a preview: a new exit takes its code now.
    if (novo) {
        // Another workstation may have saved since the preview. If the window showed 51 and the
        // generator now gives 53, the header gets 53 and the items are changed to CODSAI 53;
        // otherwise they would point to somebody else's exit.
        const qint64 codigo = TFuncaoGeral::ValorGenerator(QStringLiteral("SAIDAS"), true);
        if (!TFuncaoGeral::EmEdicao(cdsSaida)) cdsSaida->Edit();
        cdsSaida->SetValue(QStringLiteral("COD"), codigo);
        TFuncaoGeral::PropagaCodigo(cdsItem, QStringLiteral("CODSAI"), QString(), QString::number(codigo));
    }
    // Posts any record still in edit, so that header and items are complete pending changes before
    // they are applied.
    cdsSaida->CheckBrowseMode();
    cdsItem->CheckBrowseMode();
    return grava(novo, cdsSaida->FieldByName(QStringLiteral("COD"))->AsString());
}

bool TfrmSaidaEstoque::grava(bool novo, const QString& codigo)
{
    // This text goes both to the save itself and to the error reporter, so a balance held by
    // another user is explained in the same words in either place.
    const QString doisUsuarios = Tipo.FalhaGravacao + QStringLiteral("\r\nDois usuários tentaram atualizar o saldo do mesmo ")
        + Tipo.PalavraSaldo + QStringLiteral(".\r\nTente gravar novamente.");
    try {
        // 8. to 11.: header, items and the stock, or nothing.
        const bool gravou = TFuncaoLocal::GravaMovimento(
            *conexao(),
            [&](DbTransaction& tr, TPendingApply& aplicados) {
                // Header and items are written first, in the same transaction, because the
                // procedure receives nothing but the exit's code and so needs the rows to be
                // there. If it fails, the rows are rolled back with it.
                aplicados.Apply(tr, {cdsSaida, cdsItem});
                // A saved exit (notes or kind changed) never moves the stock again.
                if (novo)
                    tr.execute(QStringLiteral("execute procedure ") + Tipo.Procedimento + QStringLiteral("(?, 'S')"),
                               {codigo.toLongLong()});
            },
            doisUsuarios);
        // A save can fail by returning false, by an abort or by another exception. All three put
        // the window back through RestauraDocumento; only the last one is reported here.
        if (!gravou) {
            RestauraDocumento();
            return false;
        }
    } catch (const EAbort&) {
        RestauraDocumento();
        return false;
    } catch (const std::exception& e) {
        TEstoqueErros::MostraErroGravacao(e, doisUsuarios, QStringLiteral("Não foi possível gravar a saída. \r\nErro: "));
        RestauraDocumento();
        return false;
    }
    // The saved date becomes the reference for later period checks. The exit is now a saved one,
    // so its items are locked and deletion becomes possible.
    DataGuardada = dataTexto(cdsSaida->FieldByName(QStringLiteral("DATA"))->AsDate());
    HabilitaCampos(false);
    btnExcluir->setEnabled(!SomenteLeitura);
    return true;
}

void TfrmSaidaEstoque::RestauraDocumento()
{
    // Nothing was written: the rolled back exit is still whole in the
    // datasets (every change stays pending) and is shown again unsaved; the
    // next save takes a new code.
    const bool novo = cdsSaida->UpdateStatus() == TUpdateStatus::usInserted || cdsSaida->State() == TDataSetState::dsInsert;
    // For a new exit the edits open again so the user can correct it and retry. For a saved one
    // only the notes and the kind of exit stay open, and it can still be deleted.
    HabilitaCampos(novo);
    btnExcluir->setEnabled(!novo && !SomenteLeitura);
    dbedtCodOrgaoExit();
}

void TfrmSaidaEstoque::btnGravarClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    const bool ok = TelaEstoque::salvaDocumento(this);
    // After a failed save the exit stays on screen for correction. A read-only medicine window
    // also stops here and keeps its item edits as they are.
    if (!ok || (Tipo.Medicamento && SomenteLeitura)) return;
    LimpaItem(true);
    NovoRegistro();
}

void TfrmSaidaEstoque::btnCancelarClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    // Both datasets are discarded before NovoRegistro, which reopens the items only when no item
    // change is pending.
    TelaEstoque::descartaDocumento(cdsSaida, cdsItem);
    LimpaItem(true);
    NovoRegistro();
}

// ---------------------------------------------------------------- deletion

void TfrmSaidaEstoque::btnExcluirClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    // An exit that was never saved has no row in the database, so there is nothing to delete. The
    // two status tests are the same pair used in SalvaPendencias to recognise a new exit.
    if (!cdsSaida->Active() || cdsSaida->IsEmpty() || cdsSaida->State() == TDataSetState::dsInsert
        || cdsSaida->UpdateStatus() == TUpdateStatus::usInserted)
        return;
    // 1. 2.
    if (TFuncaoLocal::CompetenciaBloqueada(DataGuardada, true)) return;
    if (TFuncaoGeral::CancelaExclusao()) return;
    // The code is kept in a variable because the list is reopened after the deletion, and the
    // final message still has to name the exit.
    const qint64 cod = cdsSaida->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    bool excluiu = false;
    // 3. A balance another workstation holds is waited for and the deletion
    // written again, as a save is.
    const QString doisUsuarios = QStringLiteral("Não foi possível excluir a saída. \r\nDois usuários tentaram "
                                                "atualizar o saldo do mesmo ")
        + Tipo.PalavraSaldo + QStringLiteral(".\r\nTente excluir novamente.");
    try {
        // excluiu stays false when Exclui throws an abort, so the list is not reopened and no
        // success message appears.
        excluiu = TEstoqueErros::Exclui(
            *conexao(),
            [&](DbTransaction& tr) {
                // The procedure answers with a status. No row at all, or any status other than S,
                // is turned into an exception, so a refused deletion cannot end as a success.
                const auto linhas = tr.select(QStringLiteral("select out_status from pr_del_saida(?, ?)"), {cod, Tipo.Tipo});
                if (linhas.isEmpty() || linhas.first().value(0).toString().trimmed() != QLatin1String("S"))
                    throw std::runtime_error("Erro ao excluir saída.");
            },
            doisUsuarios, windowTitle());
    } catch (const EAbort&) {
        // 4. told by the error reporter
    }
    // 5.
    if (excluiu) {
        // Pending item changes are dropped before the list is reopened. With changes left,
        // cdsMestreAfterScroll would keep showing the items of the exit just deleted.
        cdsItem->CancelUpdates();
        abreLista();
    }
    // Runs after a failed deletion too, so in both cases the window ends on a new exit.
    btnCancelarClick();
    if (excluiu)
        TFuncaoGeral::Mensagem(QStringLiteral("Saída [") + QString::number(cod) + QStringLiteral("] excluída com sucesso"));
}

// ---------------------------------------------------------------- items

void TfrmSaidaEstoque::LimpaItem(bool tudo)
{
    // The order matters: clearing edtQuant fires edtQuantChange, which writes the old
    // SaldoGuardado into edtSaldo. Since edtSaldo comes last, that value is wiped again.
    for (QLineEdit* e : {edtNomePeca, edtLote, edtValidade, edtQuant, edtSaldo}) e->clear();
    // With false the typed product code survives, which edtCodPecaExit needs because it clears the
    // rest and then reads that code.
    if (tudo) edtCodPeca->clear();
    SaldoGuardado = 0;
    // The grey captions stand in for the class and unit while no product is chosen; edtCodPecaExit
    // replaces them with real values in the normal text colour.
    TFuncaoGeral::TextoCor(edtClassif, QStringLiteral("Classe"), QColor(Qt::gray));
    TFuncaoGeral::TextoCor(edtUnMedida, QStringLiteral("Unid.Medida"), QColor(Qt::gray));
}

void TfrmSaidaEstoque::edtCodPecaExit()
{
    // Clears the previous product first, so any early return below leaves edtNomePeca empty. An
    // empty name is the sign for "no valid product" that eventFilter and spbtnPesqValidClick test.
    // Lot, validity and quantity are cleared as well, even if the same code is entered again.
    LimpaItem(false);
    QString codigo = edtCodPeca->text().trimmed();
    if (codigo.isEmpty()) return;
    // A 13-character entry for a medicine is first looked up in MEDIC.CODB and, when found,
    // replaced on screen by the medicine's COD, so later steps see only the short code. When it is
    // not found, the entry is treated like any other code.
    if (Tipo.Medicamento && codigo.size() == 13) {
        const QVariant cod =
            Conexao()->selectValue(QStringLiteral("select first 1 COD from MEDIC where CODB = ?"), {codigo});
        if (cod.isValid() && !cod.isNull()) {
            codigo = cod.toString();
            edtCodPeca->setText(codigo);
        }
    }
    const QString palavra = Tipo.Medicamento ? QStringLiteral("Medicamento") : QStringLiteral("Material");
    bool numero = false;
    const qint64 n = codigo.toLongLong(&numero);
    // Only a positive number within 32 bits reaches the database. Text, zero, negative and larger
    // values give an empty result and so the same message as an unknown code.
    const auto linhas = numero && n > 0 && n <= INT32_MAX
        ? Conexao()->select(QStringLiteral("select p.NOMEABR, c.NOME, p.ATIVO, u.NOME_UNIDADES from ")
                                + Tipo.TabelaProduto + QStringLiteral(" p left join ") + Tipo.TabelaClasse
                                + QStringLiteral(" c on c.CODRED = p.") + Tipo.CampoClasse
                                + QStringLiteral(" left join UNIDADESDEMEDIDA u on u.CODI_UNIDADES = p.") + Tipo.CampoUnidade
                                + QStringLiteral(" where p.COD = ?"),
                            {n})
        : QVector<QVariantList>();
    if (linhas.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não existe este código de ") + palavra + QStringLiteral("!"), edtCodPeca);
        return;
    }
    const QVariantList& r = linhas.first();
    // A null ATIVO converts to 0 and therefore counts as inactive.
    if (r.value(2).toInt() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código de ") + palavra + QStringLiteral(" está inativo"), edtCodPeca);
        return;
    }
    edtNomePeca->setText(r.value(0).toString());
    TFuncaoGeral::TextoCor(edtClassif, r.value(1).toString(), palette().color(QPalette::Text));
    TFuncaoGeral::TextoCor(edtUnMedida, r.value(3).toString(), palette().color(QPalette::Text));
}

void TfrmSaidaEstoque::spbtnPesqItemClick()
{
    // Searches products that this warehouse can actually deliver: active, with a balance above
    // zero and not expired on the reference date. Without a warehouse it stops, since the query
    // would have nothing to filter on.
    TfrmBase_Mov::spbtnPesqItemClick();
    Foca(edtCodPeca);
    const QString almo = Almoxarifado();
    if (almo.isEmpty()) return;
    // Medicines are measured against the date of the exit, materials against the session date. For
    // an exit dated 10 March entered on 20 March, a lot expiring on 15 March is offered for a
    // medicine but not for a material.
    const QDate desde = Tipo.Medicamento ? (DataSaida().isValid() ? DataSaida() : DataSessao()) : DataSessao();
    // The balance table can hold several lots of one product, so distinct reduces them to one line
    // per product.
    const QString sql = QStringLiteral("select distinct p.COD as Cod, c.CODIGO as Estruturado, p.NOMEABR as Nomeabr, "
                                       "p.NOME as Nome from ")
        + Tipo.TabelaProduto + QStringLiteral(" p join ") + Tipo.TabelaSaldo.toUpper()
        + QStringLiteral(" e on e.COD = p.COD left join ") + Tipo.TabelaClasse + QStringLiteral(" c on c.CODRED = p.")
        + Tipo.CampoClasse + QStringLiteral(" where e.ALMO = ") + TFuncaoGeral::InteiroSQL(almo)
        + QStringLiteral(" and e.QT > 0 and e.VALID >= ") + TFuncaoGeral::DataSQLValor(desde)
        + QStringLiteral(" and p.ATIVO = 1 order by p.NOMEABR");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Estruturado"), QStringLiteral("Estruturado"), QString(), 80);
    pesquisa.AdicionaColuna(QStringLiteral("Nomeabr"), QStringLiteral("Nome Abreviado"), QString(), 230);
    pesquisa.ExecutaPesquisa(Tipo.Tipo, QStringLiteral("Cod"), QStringLiteral("Nomeabr"), sql, QStringLiteral("Nome"),
                             QString());
    if (pesquisa.ChaveRetorno.isEmpty()) return;
    edtCodPeca->setText(pesquisa.ChaveRetorno);
    // Setting the text from code causes no focus change, so the lookup is called by hand to fill
    // name, class and unit.
    edtCodPecaExit();
    Foca(edtValidade);
}

void TfrmSaidaEstoque::spbtnPesqValidClick()
{
    // Lists the lots of the chosen product in this warehouse that still have stock and are not
    // expired, the earliest expiry first. Warehouse and product must both be known.
    Foca(edtValidade);
    if (edtNomeAlmox->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Escolha o almoxarifado!"));
        return;
    }
    if (edtNomePeca->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Escolha o codigo da peça!"));
        return;
    }
    const QDate desde = DataSaida().isValid() ? DataSaida() : DataSessao();
    const QString sql = QStringLiteral("select LOTE, VALID, (VALID - current_date) as DIAS, QT from ")
        + Tipo.TabelaSaldo.toUpper() + QStringLiteral(" where COD = ") + TFuncaoGeral::InteiroSQL(edtCodPeca->text().trimmed())
        + QStringLiteral(" and ALMO = ") + TFuncaoGeral::InteiroSQL(Almoxarifado())
        + QStringLiteral(" and QT > 0 and VALID >= ") + TFuncaoGeral::DataSQLValor(desde) + QStringLiteral(" order by VALID");
    // The same query is run once beforehand, so that an empty result gives a clear message instead
    // of an empty search window.
    if (Conexao()->select(sql).isEmpty()) {
        TFuncaoGeral::Mensagem(Tipo.Tipo + QStringLiteral(" não disponível para distribuição"));
        return;
    }
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("LOTE"), QStringLiteral("Lote"), QStringLiteral("C"), 80);
    pesquisa.AdicionaColuna(QStringLiteral("VALID"), QStringLiteral("Validade"), QString(), 70);
    pesquisa.AdicionaColuna(QStringLiteral("DIAS"), QStringLiteral("Dias p/ Vencer"), QStringLiteral("C"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("QT"), QStringLiteral("Quantidade"), QStringLiteral("D"), 70);
    const QString lote = pesquisa.Pesquisa(edtNomePeca->text(), QStringLiteral("LOTE"), QStringLiteral("LOTE"), sql, false);
    // The search returns only the lot, and one lot may exist with more than one expiry. Validity,
    // lot and quantity are therefore read together from the search's own dataset, which must still
    // be there and not be empty.
    if (lote.isEmpty() || !pesquisa.cdsPesqGen || pesquisa.cdsPesqGen->IsEmpty()) return;
    edtValidade->setText(dataTexto(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("VALID"))->AsDate()));
    edtLote->setText(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("LOTE"))->AsString());
    // SaldoGuardado is the base from which edtQuantChange subtracts the typed quantity, so it is
    // set before the focus moves to the quantity.
    SaldoGuardado = pesquisa.cdsPesqGen->FieldByName(QStringLiteral("QT"))->AsInteger();
    edtSaldo->setText(QString::number(SaldoGuardado));
    Foca(edtQuant);
}

void TfrmSaidaEstoque::edtValidadeExit()
{
    // Warns when no stock has this expiry. An incomplete date or a missing product is passed over
    // in silence here; the add methods refuse an invalid date later.
    const QDate v = dataDoTexto(edtValidade->text());
    if (!v.isValid() || edtCodPeca->text().trimmed().isEmpty()) return;
    const QVariant existe = Conexao()->selectValue(
        QStringLiteral("select first 1 1 from ") + Tipo.TabelaSaldo.toUpper()
            + QStringLiteral(" where COD = ? and ALMO = ? and VALID = ? and QT > 0"),
        {edtCodPeca->text().trimmed().toLongLong(), Almoxarifado().toLongLong(), v});
    if (!existe.isValid())
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum ") + Tipo.PalavraSaldo
                                   + QStringLiteral(" em estoque para a validade informada."),
                               edtValidade);
}

void TfrmSaidaEstoque::edtLoteExit()
{
    // Checks that product, warehouse, expiry and lot together still have stock. For materials it
    // ends with that check; for medicines it also works out the balance that can still be taken.
    const QString lote = edtLote->text().trimmed();
    if (lote.isEmpty() || edtCodPeca->text().trimmed().isEmpty()) return;
    const QDate v = dataDoTexto(edtValidade->text());
    const QVariant qt = Conexao()->selectValue(
        QStringLiteral("select first 1 QT from ") + Tipo.TabelaSaldo.toUpper()
            + QStringLiteral(" where COD = ? and ALMO = ? and VALID = ? and LOTE = ? and QT > 0"),
        {edtCodPeca->text().trimmed().toLongLong(), Almoxarifado().toLongLong(), v, lote});
    if (!qt.isValid()) {
        TFuncaoGeral::Mensagem(Tipo.Medicamento ? QStringLiteral("Nenhum medicamento em estoque para o Lote informado.")
                                                : QStringLiteral("Nenhum material em estoque para o lote informado."),
                               edtLote);
        return;
    }
    if (!Tipo.Medicamento) return;
    // What the list already takes of the same batch is not available.
    int listado = 0;
    // Column positions are looked up once, because the loop reads rows by number and leaves the
    // current item of the grid where it is.
    const int c = cdsItem->FieldByName(QStringLiteral("CODPECA"))->Index();
    const int l = cdsItem->FieldByName(QStringLiteral("LOTE"))->Index();
    const int d = cdsItem->FieldByName(QStringLiteral("VALID"))->Index();
    const int q = cdsItem->FieldByName(QStringLiteral("QUANT"))->Index();
    for (int r = 0; r < cdsItem->RecordCount(); ++r)
        if (cdsItem->RowValue(r, c).toString() == edtCodPeca->text().trimmed() && cdsItem->RowValue(r, l).toString() == lote
            && dataDe(cdsItem->RowValue(r, d)) == v)
            listado += cdsItem->RowValue(r, q).toInt();
    // Example: with 30 in stock and lines of 10 and 5 for the same product, lot and expiry already
    // listed, 15 remain. The stock itself moves only when the exit is saved, so the query alone
    // would still say 30.
    SaldoGuardado = qt.toInt() - listado;
    edtSaldo->setText(QString::number(SaldoGuardado));
}

void TfrmSaidaEstoque::edtQuantChange()
{
    // Shows what would be left: with 15 available, typing 4 shows 11 and an empty quantity shows
    // 15 again. Typing 20 shows -5; this is display only, and the refusal comes from
    // saldoDoLoteBasta when the item is added.
    const QString t = edtQuant->text().trimmed();
    edtSaldo->setText(QString::number(t.isEmpty() ? SaldoGuardado : SaldoGuardado - t.toInt()));
}

void TfrmSaidaEstoque::btnMaisClick()
{
    // The header is checked before each item, because the item checks depend on its date and
    // warehouse.
    if (!ValidaSaida()) return;
    if (Tipo.Medicamento) adicionaMedicamento();
    else adicionaMaterial();
}

// The balance of the lot in the warehouse covers the quantity; a lot the
// warehouse does not hold clears the quantity and sends the user back to the lot.
bool TfrmSaidaEstoque::saldoDoLoteBasta(const QString& almo, const QString& codigo, const QString& lote, const QDate& validade,
                                        int quantidade)
{
    // The balance is read again from the database instead of trusting the one on screen, which may
    // be old. The value -1 means the lot does not exist there, which is different from a lot with
    // balance 0.
    const int saldo = TFuncaoLocal::SaldoLote(Tipo.TabelaSaldo, almo, codigo, lote, dataTexto(validade));
    if (saldo == -1) {
        TFuncaoGeral::Mensagem(QStringLiteral("Lote [") + lote + QStringLiteral("] inexistente no almoxarifado [") + almo
                               + QStringLiteral("]"));
        // Zeroed before the quantity is cleared, because that clearing makes edtQuantChange write
        // SaldoGuardado into edtSaldo; the balance edit is then blanked last.
        SaldoGuardado = 0;
        edtQuant->clear();
        edtSaldo->clear();
        Foca(edtLote);
        return false;
    }
    if (quantidade > saldo) {
        TFuncaoGeral::Mensagem(QStringLiteral("Saldo insuficiente!"), edtQuant);
        return false;
    }
    return true;
}

// The item being added or summed (its quantity already set) takes the rest of
// what the item edits show, and is posted.
void TfrmSaidaEstoque::gravaItem(const QString& codigo, const QString& lote, const QDate& validade)
{
    // Precondition: cdsItem is already in insert or edit mode. For a new exit CODSAI gets the
    // previewed code here, and SalvaPendencias replaces it with the final one. NOME is filled only
    // for the grid and is not written to SAIDAS2.
    cdsItem->SetValue(QStringLiteral("CODSAI"), cdsSaida->Value(QStringLiteral("COD")));
    cdsItem->SetValue(QStringLiteral("CODPECA"), codigo.toInt());
    cdsItem->SetValue(QStringLiteral("NOME"), edtNomePeca->text());
    cdsItem->SetValue(QStringLiteral("VALID"), validade);
    cdsItem->SetValue(QStringLiteral("LOTE"), lote);
    cdsItem->SetValue(QStringLiteral("USUARIO_COD"), Usuario().toLongLong());
    cdsItem->Post();
}

bool TfrmSaidaEstoque::adicionaMedicamento()
{
    // Checks the edits in the order they are filled in and stops at the first problem, so nothing
    // reaches cdsItem until all checks pass. The return value tells whether an item was added or
    // summed.
    const QString codigo = edtCodPeca->text().trimmed();
    if (codigo.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o medicamento."), edtCodPeca);
        return false;
    }
    const QString textoValidade = edtValidade->text();
    if (TDateEdit::IsEmptyDate(textoValidade)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a validade do medicamento."), edtValidade);
        return false;
    }
    const QDate validade = dataDoTexto(textoValidade);
    // Compared with the date of the exit, not with today. A medicine that expires on the very day
    // of the exit is still accepted; one that expires the day before is not.
    if (!validade.isValid() || validade < DataSaida()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Medicamento vencido!"), edtValidade);
        return false;
    }
    const QString lote = edtLote->text().trimmed();
    if (lote.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o lote do medicamento."), edtLote);
        return false;
    }
    const QString qt = edtQuant->text().trimmed();
    if (qt.isEmpty() || qt == QLatin1String("0")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a quantidade do medicamento."), edtQuant);
        return false;
    }
    const QString almo = Almoxarifado();
    // A first look at whether the warehouse holds this medicine with any expiry from the session
    // date on. It does not look at the lot; saldoDoLoteBasta does that next.
    if (!Conexao()
             ->selectValue(QStringLiteral("select first 1 1 from ESTMED where COD = ? and ALMO = ? and VALID >= ?"),
                           {codigo.toLongLong(), almo.toLongLong(), DataSessao()})
             .isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Lote ou validade inválido."));
        return false;
    }
    const int quantidade = qt.toInt();
    if (!saldoDoLoteBasta(almo, codigo, lote, validade, quantidade)) return false;
    // The same medicine, lot and expiry stays on one line: 10 already listed plus 5 now gives 15.
    // The sum reads and edits the current row of cdsItem, so it relies on ItemLoteJaIncluido
    // leaving the cursor on the line it found.
    if (TFuncaoLocal::ItemLoteJaIncluido(cdsItem, QStringLiteral("CODPECA;LOTE;VALID"), codigo.toInt(), lote,
                                         dataTexto(validade), QStringLiteral("MED"))) {
        const int anterior = cdsItem->FieldByName(QStringLiteral("QUANT"))->AsInteger();
        cdsItem->Edit();
        cdsItem->SetValue(QStringLiteral("QUANT"), anterior + quantidade);
    } else {
        cdsItem->Append();
        cdsItem->SetValue(QStringLiteral("QUANT"), quantidade);
    }
    gravaItem(codigo, lote, validade);
    SaldoGuardado -= quantidade;
    LimpaItem(true);
    Foca(edtCodPeca);
    return true;
}

bool TfrmSaidaEstoque::adicionaMaterial()
{
    // The material version of adicionaMedicamento, with fewer checks on empty edits. An empty
    // expiry and an impossible one both fail the first test.
    const QDate validade = dataDoTexto(edtValidade->text());
    if (!validade.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de validade inválida!"), edtValidade);
        return false;
    }
    // Materials are compared with the session date, whatever the date of the exit is; one that
    // expires on that same day is still accepted.
    if (validade < DataSessao()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Material vencido!"), edtValidade);
        return false;
    }
    const QString qt = edtQuant->text().trimmed();
    if (qt.isEmpty() || qt.toInt() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Quantidade não pode ser nula ou zero!"), edtQuant);
        return false;
    }
    const QString codigo = edtCodPeca->text().trimmed();
    const QString lote = edtLote->text().trimmed();
    const QString almo = Almoxarifado();
    const int quantidade = qt.toInt();
    if (!saldoDoLoteBasta(almo, codigo, lote, validade, quantidade)) return false;
    // Unlike medicines, a material lot that is already listed is not summed. The line is refused
    // and the edits keep their content, so the user can remove the old line and add it again with
    // the full quantity.
    if (TFuncaoLocal::ItemLoteJaIncluido(cdsItem, QStringLiteral("CODPECA;LOTE;VALID"), codigo.toInt(), lote,
                                         dataTexto(validade), QStringLiteral("MAT")))
        return false;
    cdsItem->Append();
    cdsItem->SetValue(QStringLiteral("QUANT"), quantidade);
    gravaItem(codigo, lote, validade);
    LimpaItem(true);
    Foca(edtCodPeca);
    return true;
}

void TfrmSaidaEstoque::btnMenosClick()
{
    if (TFuncaoGeral::NadaParaExcluir(cdsItem)) return;
    // Removing an item is held to the same rule as changing the exit: nothing changes in a blocked
    // period.
    if (TFuncaoLocal::CompetenciaBloqueada(DataGuardada, true)) return;
    const QString nome = cdsItem->FieldByName(QStringLiteral("NOME"))->AsString();
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja excluir %1?").arg(nome),
                         mbYes | mbNo)
        != mbYes)
        return;
    // The line leaves the list only. The database sees it when the exit is saved, and cancelling
    // brings the window to a new exit without it.
    cdsItem->Delete();
}

void TfrmSaidaEstoque::dbgrdItemTitleClick(int coluna)
{
    if (!cdsItem->Active() || cdsItem->IsEmpty()) return;
    const QStringList campos{QStringLiteral("CODPECA"), QStringLiteral("NOME"), QStringLiteral("LOTE"),
                             QStringLiteral("VALID"), QStringLiteral("QUANT")};
    if (coluna < 0 || coluna >= campos.size()) return;
    // Must be worked out before m_indice changes. First click on LOTE: ascending; second:
    // descending; third: ascending again; a click on another column starts ascending.
    m_indiceDesc = m_indice == campos.at(coluna) && !m_indiceDesc;
    m_indice = campos.at(coluna);
    cdsItem->SortBy(campos.at(coluna) + (m_indiceDesc ? QStringLiteral(" DESC") : QString()));
}

// ---------------------------------------------------------------- printing

void TfrmSaidaEstoque::btnImprimirClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    // The code on screen is kept from before the save, because a new exit changes its code there
    // and the check below compares the two.
    const QString codigo = dbedtCodigo->text();
    try {
        // Saves without asking, since what is printed must be what is stored. A failed or aborted
        // save ends the printing.
        if (!SalvaPendencias(false)) return;
    } catch (const EAbort&) {
        return;
    }
    // A new exit takes its final code when saved: that code is the one printed.
    const bool salvouNova = cdsSaida->Active() && !cdsSaida->IsEmpty()
        && cdsSaida->FieldByName(QStringLiteral("COD"))->AsString() != codigo && !TFuncaoGeral::EmEdicao(cdsSaida);
    // Printing goes on only with a record that is not being edited and whose code is the one
    // shown, or the one a new exit has just received. Shown 51 and saved as 53 passes through
    // salvouNova; an untouched new exit is still in edit and is refused.
    if (cdsSaida->IsEmpty() || (cdsSaida->FieldByName(QStringLiteral("COD"))->AsString() != codigo && !salvouNova)
        || TFuncaoGeral::EmEdicao(cdsSaida)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
        return;
    }
    // The configuration name comes from Tipo, so each window chooses its printer on its own. With
    // nothing configured the normal receipt is used.
    if (TFuncaoConfig::LeConfigAux(Tipo.ParamBematech, QStringLiteral("F")) == QLatin1String("S")) ImprimeBematech();
    else ImprimeComprovante();
}

void TfrmSaidaEstoque::ImprimeBematech()
{
    // Copies the items row by row into plain texts for the receipt printer, without moving the
    // current item of the grid.
    QVector<TComprovanteEstoque::TLinha> linhas;
    const int n = cdsItem->FieldByName(QStringLiteral("NOME"))->Index();
    const int v = cdsItem->FieldByName(QStringLiteral("VALID"))->Index();
    const int l = cdsItem->FieldByName(QStringLiteral("LOTE"))->Index();
    const int q = cdsItem->FieldByName(QStringLiteral("QUANT"))->Index();
    for (int r = 0; r < cdsItem->RecordCount(); ++r)
        linhas.append({cdsItem->RowValue(r, n).toString(), dataTexto(dataDe(cdsItem->RowValue(r, v))),
                       cdsItem->RowValue(r, l).toString(), cdsItem->RowValue(r, q).toString()});
    // Prints the user who recorded the exit, taken from USU, and not whoever is printing it now.
    const QString usuario = Conexao()
                                ->selectValue(QStringLiteral("select NOME from USUARIOS where CODIGO = ?"),
                                              {cdsSaida->FieldByName(QStringLiteral("USU"))->AsInteger()})
                                .toString();
    TComprovanteEstoque::ImprimeMovimento(Tipo.TituloRecibo, Tipo.CabecalhoRecibo,
                                          dataTexto(cdsSaida->FieldByName(QStringLiteral("DATA"))->AsDate()), usuario, linhas);
}

void TfrmSaidaEstoque::ImprimeComprovante()
{
    TqrSaida::TRotulos r;
    // The header is read again from the database, so the receipt shows the stored values. If no
    // row comes back, these labels simply stay empty.
    const auto linhas = Conexao()->select(QStringLiteral("select COD, DATA, ALMO, ORGAO, OBSV from SAIDAS where COD = ?"),
                                          {cdsSaida->FieldByName(QStringLiteral("COD"))->AsLargeInt()});
    if (!linhas.isEmpty()) {
        const QVariantList& s = linhas.first();
        r.Codigo = s.value(0).toString();
        r.Data = dataTexto(dataDe(s.value(1)));
        r.Almoxarifado = s.value(2).toString();
        r.Orgao = s.value(3).toString();
        r.Observacoes = s.value(4).toString();
    }
    // The names are taken from the screen, where the scroll or the new exit has already looked
    // them up, so no further query is needed.
    r.NomeAlmoxarifado = edtNomeAlmox->text();
    r.NomeOrgao = edtNomeOrgao->text();
    // This receipt carries the name of the user of the session, unlike the other one, which names
    // the user stored in the exit.
    r.Usuario = dmConexao ? dmConexao->NomeUsuario : QString();
    TqrSaida comprovante(Tipo.TituloComprovante, cdsItem, r);
    comprovante.Visualiza();
}

void TfrmSaidaEstoque::pmComprovPopup()
{
    // The menu is filled each time it is about to open, so it reflects the report models available
    // at that moment for this window, identified by objectName().
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Comprovante"), objectName(), 4, pmComprov, btnComprov);
}

void TfrmSaidaEstoque::btnComprovClick()
{
    // Without a record there is no code to report on. The report receives the code shown in the
    // window under the parameter name CODIGO; nothing is saved here first.
    if (!cdsSaida->Active() || cdsSaida->IsEmpty()) return;
    ReportGenerator()->Imprimir(objectName(), QStringLiteral("btnComprov"), QString(), {QStringLiteral("CODIGO")},
                                {dbedtCodigo->text()});
}
