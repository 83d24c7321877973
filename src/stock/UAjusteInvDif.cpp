/*
 * Runs the window for an inventory adjustment by difference: a header in MVESTOQUE and its lots in
 * MVESTOQUE2, which are either all added to stock or all taken from it. Two thin subclasses pass
 * in the medicine or material TTipoEstoque, which chooses tables, texts and a few rules. cdsAjuste
 * holds the headers and cdsItem the lines of the current one; each scroll of cdsAjuste goes
 * through mostraAjuste, which refills the edits, TipoMovimento and the lines. The line edits are
 * only a staging area until btnMaisClick moves them into cdsItem. Nothing reaches the database
 * before gravaDocumento or btnExcluirClick, where documents and balances change in one
 * transaction. TipoMovimento ("E", "S" or empty) and m_mostrando are the shared state to watch.
 */
#include "UAjusteInvDif.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "ULogar.h"
#include "UPesq_Generica.h"
#include "UTelaEstoque.h"
#include "USelecionaAoEntrar.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

REGISTRA_CLASSE(TFrmAjusteInvDifMed);
REGISTRA_CLASSE(TFrmAjusteInvDifMat);

namespace {

const QString Formato = QStringLiteral("dd/MM/yyyy");

// A null date gives empty text, so showing a record without a date clears the edit instead of
// leaving the previous one.
QString textoData(const QVariant& v) { return v.isNull() ? QString() : v.toDate().toString(Formato); }

// Tells whether a key may reach a numeric edit. Keys without text (arrows) or with a non-printable
// character (Backspace, Enter) pass, so editing and navigation go on working; of the printable
// ones only digits pass, so "7" goes through while "a", "-" and "," are dropped by eventFilter.
bool teclaNumerica(QKeyEvent* k)
{
    const QString t = k->text();
    return t.isEmpty() || !t.at(0).isPrint() || t.at(0).isDigit();
}

} // namespace

// The two concrete windows differ in the type they hand to the base and in name and title.
// FormShow passes the object name to PosicionaForm, so renaming it changes the key used there.
TFrmAjusteInvDifMed::TFrmAjusteInvDifMed(QWidget* parent) : TFrmAjusteInvDif(TTipoEstoque::Medicamento(), parent)
{
    setObjectName(QStringLiteral("frmAjusteInvDifMed"));
    setWindowTitle(QStringLiteral("Ajuste de Inventário da Diferença de Medicamentos"));
}

TFrmAjusteInvDifMat::TFrmAjusteInvDifMat(QWidget* parent) : TFrmAjusteInvDif(TTipoEstoque::Material(), parent)
{
    setObjectName(QStringLiteral("frmAjusteInvDifMat"));
    setWindowTitle(QStringLiteral("Ajuste de Inventário da Diferença de Materiais"));
}

// Tipo is set in the initializer list because the dataset names and montaTela already read it.
// conecta must follow montaTela, since it connects widgets created there. The datasets stay closed
// until FormShow, so the handlers test Active() before they touch them.
TFrmAjusteInvDif::TFrmAjusteInvDif(const TTipoEstoque& tipo, QWidget* parent) : TfrmCustomBase(parent), Tipo(tipo)
{
    cdsAjuste = new TClientDataSet(this, tipo.EhMedicamento() ? QStringLiteral("cdsAjusteMedic") : QStringLiteral("cdsAjusteMater"));
    cdsItem = new TClientDataSet(this, tipo.EhMedicamento() ? QStringLiteral("cdsItemMedic") : QStringLiteral("cdsItemMater"));
    cdsTemp = new TCopiaDelta(this);
    cdsTemp->Name = QStringLiteral("cdsDeltaItem");
    cdsTemp->Tag = 3;
    montaTela();
    conecta();
    TSelecionaAoEntrar::Em(this, {dbedtCodigo});
}

// Creates the widgets first and lays them out afterwards. Fields that only show a derived value
// (names, weekday, previous and resulting quantity) are read-only and take no focus, so Tab goes
// straight through the fields the user fills in.
void TFrmAjusteInvDif::montaTela()
{
    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setMaximumWidth(100);
    spbtnPesqCod = botao<QToolButton>(this, "spbtnPesqCod", QStringLiteral("..."));
    edtData = componente<QLineEdit>(this, "edtData");
    // With this mask an untouched edit still returns its separators, so text().isEmpty() never
    // signals a missing date here. ValidaAjuste uses TDateEdit::IsEmptyDate for that reason.
    // edtValidade has no mask and can be tested with isEmpty().
    edtData->setInputMask(QStringLiteral("99/99/9999;_"));
    edtData->setMaximumWidth(100);
    edtDiaSemana = componente<QLineEdit>(this, "edtDiaSemana");
    edtDiaSemana->setReadOnly(true);
    edtDiaSemana->setFocusPolicy(Qt::NoFocus);
    edtCodAlmox = componente<QLineEdit>(this, "edtCodAlmox");
    edtCodAlmox->setMaximumWidth(70);
    spbtnPesqAlmox = botao<QToolButton>(this, "spbtnPesqAlmox", QStringLiteral("..."));
    edtNomeAlmox = componente<QLineEdit>(this, "edtNomeAlmox");
    edtNomeAlmox->setReadOnly(true);
    edtNomeAlmox->setFocusPolicy(Qt::NoFocus);
    dbmemoObs = componente<QPlainTextEdit>(this, "dbmemoObs");
    dbmemoObs->setMaximumHeight(50);
    rgTipoAjuste = componente<QGroupBox>(this, "rgTipoAjuste");
    rgTipoAjuste->setTitle(QStringLiteral("Tipo de Ajuste"));
    rgTipoAjuste->setAutoFillBackground(true);
    grpTipoAjuste = new QButtonGroup(rgTipoAjuste);
    auto* linhaTipo = new QHBoxLayout(rgTipoAjuste);
    // The button ids are the very values stored in TIPOOP: 0 for Exclusão, 1 for Inclusão.
    // mostraAjuste compares the id with the column and the search in spbtnPesqCodClick decodes the
    // same 0, so the ids can't be renumbered without changing the stored data.
    for (const auto& [txt, valor] : {std::pair{QStringLiteral("Exclusão"), 0}, std::pair{QStringLiteral("Inclusão"), 1}}) {
        auto* r = new QRadioButton(txt, rgTipoAjuste);
        grpTipoAjuste->addButton(r, valor);
        linhaTipo->addWidget(r);
    }
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);

    edtCodItem = componente<QLineEdit>(this, "edtCodItem");
    edtCodItem->setMaximumWidth(90);
    spbtnPesqItem = botao<QToolButton>(this, "spbtnPesqItem", QStringLiteral("..."));
    edtNomeItem = componente<QLineEdit>(this, "edtNomeItem");
    edtNomeItem->setAccessibleName(QStringLiteral("Nome do item"));
    edtNomeItem->setReadOnly(true);
    edtNomeItem->setFocusPolicy(Qt::NoFocus);
    edtValidade = componente<QLineEdit>(this, "edtValidade");
    edtValidade->setMaximumWidth(100);
    edtLote = componente<QLineEdit>(this, "edtLote");
    edtLote->setMaxLength(10);
    edtMotivo = componente<QLineEdit>(this, "edtMotivo");
    edtMotivo->setMaxLength(200);
    edtQuant = componente<QLineEdit>(this, "edtQuant");
    // Eight digits give at most 99999999, which fits an int, so the toInt() calls on this edit
    // can't overflow.
    edtQuant->setMaxLength(8);
    // Kept as a member because its caption follows the adjustment type: "Incluir.:" or
    // "Excluir.:".
    lblQuant = rotulo(QStringLiteral("Quant.:"), edtQuant, this, QStringLiteral("lblQuant"));
    edtQuantAnt = componente<QLineEdit>(this, "edtQuantAnt");
    edtQuantAnt->setReadOnly(true);
    edtQuantAnt->setFocusPolicy(Qt::NoFocus);
    edtQuantAtual = componente<QLineEdit>(this, "edtQuantAtual");
    edtQuantAtual->setReadOnly(true);
    edtQuantAtual->setFocusPolicy(Qt::NoFocus);
    chkVencido = botao<QCheckBox>(this, "chkVencido", QStringLiteral("Vencido"));
    // Materials don't carry the expired mark: the box is hidden for them, btnMaisClick doesn't set
    // VENCIDO and abreItens takes that field out of the update.
    chkVencido->setVisible(Tipo.EhMedicamento());
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("Item &+"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("Item &-"));
    grdItens = componente<QTableView>(this, "grdItens");
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    edtDescricao = componente<QLineEdit>(this, "edtDescricao");
    edtDescricao->setReadOnly(true);
    edtDescricao->setFocusPolicy(Qt::NoFocus);
    chkImprimir = botao<QCheckBox>(this, "chkImprimir", QStringLiteral("Imprimir após gravar"));
    // The captions of the two windows differ only in their Alt mnemonics.
    const bool med = Tipo.EhMedicamento();
    btnGravar = botao<QPushButton>(this, "btnGravar", med ? QStringLiteral("Gravar (F4)") : QStringLiteral("&Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", med ? QStringLiteral("Cancelar") : QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", med ? QStringLiteral("Excluir") : QStringLiteral("&Excluir"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", med ? QStringLiteral("Imprimir") : QStringLiteral("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* cab = new QGridLayout;
    cab->addWidget(rotulo(QStringLiteral("Código:"), dbedtCodigo, this), 0, 0);
    auto* l0 = new QHBoxLayout;
    l0->addWidget(dbedtCodigo);
    l0->addWidget(spbtnPesqCod);
    l0->addWidget(rotulo(QStringLiteral("Data:"), edtData, this));
    l0->addWidget(edtData);
    l0->addWidget(edtDiaSemana);
    l0->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) l0->addWidget(b);
    cab->addLayout(l0, 0, 1);
    cab->addWidget(rotulo(QStringLiteral("Almoxarifado:"), edtCodAlmox, this), 1, 0);
    auto* l1 = new QHBoxLayout;
    l1->addWidget(edtCodAlmox);
    l1->addWidget(spbtnPesqAlmox);
    l1->addWidget(edtNomeAlmox);
    l1->addWidget(rgTipoAjuste);
    cab->addLayout(l1, 1, 1);
    cab->addWidget(rotulo(QStringLiteral("Observação:"), dbmemoObs, this), 2, 0);
    cab->addWidget(dbmemoObs, 2, 1);

    auto* itens = new QGridLayout;
    itens->addWidget(rotulo(Tipo.Substantivo + QStringLiteral(":"), edtCodItem, this), 0, 0);
    auto* i0 = new QHBoxLayout;
    i0->addWidget(edtCodItem);
    i0->addWidget(spbtnPesqItem);
    i0->addWidget(edtNomeItem);
    itens->addLayout(i0, 0, 1);
    auto* i1 = new QHBoxLayout;
    i1->addWidget(rotulo(QStringLiteral("Validade:"), edtValidade, this));
    i1->addWidget(edtValidade);
    i1->addWidget(rotulo(QStringLiteral("Lote:"), edtLote, this));
    i1->addWidget(edtLote);
    i1->addWidget(lblQuant);
    i1->addWidget(edtQuant);
    i1->addWidget(rotulo(QStringLiteral("Quant.Anter:"), edtQuantAnt, this));
    i1->addWidget(edtQuantAnt);
    i1->addWidget(rotulo(QStringLiteral("Quant.Atual:"), edtQuantAtual, this));
    i1->addWidget(edtQuantAtual);
    i1->addWidget(chkVencido);
    itens->addLayout(i1, 1, 1);
    itens->addWidget(rotulo(QStringLiteral("Motivo:"), edtMotivo, this), 2, 0);
    auto* i2 = new QHBoxLayout;
    i2->addWidget(edtMotivo);
    i2->addWidget(btnMais);
    i2->addWidget(btnMenos);
    itens->addLayout(i2, 2, 1);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(cab);
    principal->addLayout(itens);
    principal->addWidget(grdItens, 1);
    principal->addWidget(edtDescricao);
    auto* rodape = linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnImprimir, btnFechar});
    rodape->insertWidget(0, chkImprimir);
    principal->addLayout(rodape);
}

// Wires datasets and widgets together. Enter and exit handlers have no signals of their own: they
// are called from eventFilter, so an edit that needs one must also be in the list of filtered
// widgets below.
void TFrmAjusteInvDif::conecta()
{
    DataBinding::bindMemo(dbmemoObs, cdsAjuste, QStringLiteral("OBS"));
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodigo, edtData, edtCodAlmox, edtCodItem, edtValidade, edtLote,
                                                      edtQuant, grdItens})
        w->installEventFilter(this);
    // Mouse events of a table view arrive at its viewport, not at the view itself. Without this
    // second filter the double click would never reach grdItensDblClick.
    grdItens->viewport()->installEventFilter(this);
    // idClicked comes only from a click by the user. When mostraAjuste checks a button by code,
    // rgTipoAjusteClick doesn't run, so merely showing a record doesn't put it into edit state.
    connect(grpTipoAjuste, &QButtonGroup::idClicked, this, &TFrmAjusteInvDif::rgTipoAjusteClick);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TFrmAjusteInvDif::spbtnPesqCodClick);
    connect(spbtnPesqAlmox, &QToolButton::clicked, this, &TFrmAjusteInvDif::spbtnPesqAlmoxClick);
    connect(spbtnPesqItem, &QToolButton::clicked, this, &TFrmAjusteInvDif::spbtnPesqItemClick);
    connect(edtQuant, &QLineEdit::textChanged, this, &TFrmAjusteInvDif::edtQuantChange);
    connect(btnMais, &QPushButton::clicked, this, &TFrmAjusteInvDif::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TFrmAjusteInvDif::btnMenosClick);
    connect(btnGravar, &QPushButton::clicked, this, &TFrmAjusteInvDif::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TFrmAjusteInvDif::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFrmAjusteInvDif::btnExcluirClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TFrmAjusteInvDif::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TFrmAjusteInvDif::btnFecharClick);
    // The letter is captured by value as a QString because the loop variables are gone when the
    // button is clicked.
    for (auto [b, letra] : {std::pair{btnFirst, "F"}, std::pair{btnPrior, "P"}, std::pair{btnNext, "N"}, std::pair{btnLast, "L"}}) {
        const QString l = QLatin1String(letra);
        connect(b, &QPushButton::clicked, this, [this, l] { TFuncaoConfig::Navega(btnPrior, btnNext, cdsAjuste, l, true); });
    }
    // Navigation, Locate and the search don't refresh the screen themselves: they move the cursor
    // and this hook calls mostraAjuste. Code that must move or change the header without a refresh
    // sets m_mostrando around it.
    cdsAjuste->AfterScroll = [this](TClientDataSet&) { mostraAjuste(); };
    // The frozen state depends on DATA, so it is worked out again whenever that field changes and
    // not only on a scroll.
    connect(cdsAjuste, &TClientDataSet::fieldChanged, this, [this](TField* f) {
        if (f && f->FieldName.compare(QLatin1String("DATA"), Qt::CaseInsensitive) == 0) congelaOutroDia();
    });
    // edtDescricao shows the reason of the current grid line, which has no column of its own in
    // the grid. With no lines it is cleared.
    connect(cdsItem, &TClientDataSet::recordChanged, this, [this] {
        edtDescricao->setText(cdsItem->Active() && !cdsItem->IsEmpty() ? cdsItem->FieldByName(QStringLiteral("DESCRICAO"))->AsString()
                                                                        : QString());
    });
}

// Routes keys and focus changes to the handlers before the widget itself sees the event. F2 opens
// the search that belongs to the focused field, and returning true swallows the key. The focus
// branches don't return, so the edit still gets its normal focus handling from the base call at
// the end.
bool TFrmAjusteInvDif::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_F2) {
            if (watched == dbedtCodigo) spbtnPesqCodClick();
            else if (watched == edtCodAlmox) spbtnPesqAlmoxClick();
            else if (watched == edtCodItem) spbtnPesqItemClick();
            else if (watched == edtValidade) {
                // The lot search filters by warehouse and product, so both must already be
                // resolved. The names are tested rather than the codes, because a name is only
                // filled in when its code was found.
                if (edtNomeAlmox->text().isEmpty()) TFuncaoGeral::Mensagem(QStringLiteral("Escolha o almoxarifado!"), edtCodAlmox);
                else if (edtNomeItem->text().isEmpty())
                    TFuncaoGeral::Mensagem(texto("Escolha o codigo do medicamento!", "Escolha o codigo do material!"), edtCodItem);
                else PesquisaLote();
            }
            // F2 is consumed in every filtered widget except the grid, where it goes on to the
            // base class.
            if (watched != grdItens) return true;
        }
        // Only these four edits are limited to digits. Lot and validity take free text, and the
        // mask already limits the date.
        if ((watched == dbedtCodigo || watched == edtCodAlmox || watched == edtCodItem || watched == edtQuant)
            && !teclaNumerica(k))
            return true;
    } else if (tipo == QEvent::FocusIn) {
        if (watched == edtData) edtDataEnter();
        else if (watched == edtCodItem) edtCodItemEnter();
        else if (watched == edtQuant) edtQuantEnter();
    } else if (tipo == QEvent::FocusOut) {
        if (watched == dbedtCodigo) dbedtCodigoExit();
        else if (watched == edtData) edtDataExit();
        else if (watched == edtCodAlmox) edtCodAlmoxExit();
        else if (watched == edtCodItem) edtCodItemExit();
        else if (watched == edtValidade) edtValidadeExit();
        else if (watched == edtLote) edtLoteExit();
    } else if (tipo == QEvent::MouseButtonDblClick && watched == grdItens->viewport()) {
        grdItensDblClick();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- opening and documents

void TFrmAjusteInvDif::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PosicionaForm(objectName(), 2, 5);
    resize(width(), 530);
    // The class name is the permission key, and metaObject() yields the one of the running
    // subclass when that class declares Q_OBJECT. Without dmGeral the user code is empty.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(), dmGeral ? dmGeral->CodigoUsuario : QString(),
                                                      QStringLiteral("1"));
    abreCabecalho();
    NovoAjuste();
}

// Loads the headers of this window's type that pass the warehouse filter. The query's own "?"
// comes first in the text, so TipoEst must be the first parameter; the filter then appends its
// condition to the text and its values to params, in the same order.
void TFrmAjusteInvDif::abreCabecalho()
{
    QVariantList params{Tipo.TipoEst};
    QString sql = QStringLiteral("select COD, DATA, TIPOEST, TIPOOP, OBS, ALMO, EXC, USUARIO_COD from MVESTOQUE where TIPOEST = ?");
    sql += TAjusteComum::FiltroAlmoxarifado(QStringLiteral("ALMO"), params);
    sql += QStringLiteral(" order by COD");
    cdsAjuste->Close();
    cdsAjuste->CommandText = sql;
    cdsAjuste->UpdateTableName = QStringLiteral("MVESTOQUE");
    cdsAjuste->SetParams(params);
    cdsAjuste->Open();
    cdsAjuste->SetKeyFields({QStringLiteral("COD")});
}

// Loads the lines of the current header. Close and Open throw away whatever is pending in cdsItem,
// so mostraAjuste calls this only when ChangeCount() is 0.
void TFrmAjusteInvDif::abreItens()
{
    const TField* cod = cdsAjuste->Active() ? cdsAjuste->FindField(QStringLiteral("COD")) : nullptr;
    cdsItem->Close();
    cdsItem->CommandText = QStringLiteral(
                               "select i.CODMV, i.CODPECA, p.NOMEABR, i.LOTE, i.VALID, i.QUANT, i.QTDORIG, i.DESCRICAO, i.VENCIDO, "
                               "i.EXC, i.USUARIO_COD from MVESTOQUE2 i left join ")
        + Tipo.TabelaProduto + QStringLiteral(" p on p.COD = i.CODPECA where i.CODMV = ? order by i.CODPECA");
    cdsItem->UpdateTableName = QStringLiteral("MVESTOQUE2");
    // Without a usable header code the query runs with -1. The dataset is still open then, with
    // all its columns, so the grid and a later Append have fields to work on.
    cdsItem->SetParams({cod && !cod->IsNull() && !cdsAjuste->IsEmpty() ? cod->Value() : QVariant(qint64(-1))});
    cdsItem->Open();
    cdsItem->SetKeyFields({QStringLiteral("CODMV"), QStringLiteral("CODPECA"), QStringLiteral("LOTE"), QStringLiteral("VALID")});
    // NOMEABR comes from the joined product table and isn't a column of MVESTOQUE2. It is taken
    // out of the update and loses its origin, so that a value set for display by btnMaisClick
    // isn't written with the line.
    TField* nome = cdsItem->FieldByName(QStringLiteral("NOMEABR"));
    nome->InUpdate = false;
    nome->Origin.clear();
    if (!Tipo.EhMedicamento()) cdsItem->FieldByName(QStringLiteral("VENCIDO"))->InUpdate = false;
    const QStringList campos{QStringLiteral("CODPECA"), QStringLiteral("NOMEABR"), QStringLiteral("LOTE"),
                             QStringLiteral("VALID"), QStringLiteral("QUANT"), QStringLiteral("QTDORIG")};
    // The model is tied to the cdsItem object, which lives as long as the window, so it is built
    // on the first opening and reused on the later ones.
    if (!m_modelo) {
        m_modelo = new TDataSetModel(cdsItem, this);
        m_modelo->SetColumns(campos, {QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Lote"),
                                      QStringLiteral("Validade"), QStringLiteral("Quant."), QStringLiteral("Antes")});
        grdItens->setModel(m_modelo);
    }
}

// Copies the current header to the screen and derives TipoMovimento from it. m_mostrando stops it
// from being entered again through AfterScroll while it works. It also resets the staging edits,
// so a line typed but not yet added is lost when the header changes.
void TFrmAjusteInvDif::mostraAjuste()
{
    if (m_mostrando || !cdsAjuste->Active()) return;
    m_mostrando = true;
    const bool vazio = cdsAjuste->IsEmpty();
    const QVariant data = vazio ? QVariant() : cdsAjuste->Value(QStringLiteral("DATA"));
    dbedtCodigo->setText(vazio ? QString() : cdsAjuste->FieldByName(QStringLiteral("COD"))->AsString());
    edtData->setText(textoData(data));
    // DataAnterior is the date text as last shown, or as it was on entering edtData. The
    // closed-period checks in btnMenosClick, ValidaAjuste and btnExcluirClick use this text, not
    // the field.
    DataAnterior = textoData(data);
    edtDiaSemana->setText(data.isNull() ? QString() : TFuncaoGeral::DiaSemana(data.toDate(), true, false));
    edtCodAlmox->setText(vazio ? QString() : cdsAjuste->FieldByName(QStringLiteral("ALMO"))->AsString());
    mostraAlmoxarifado(false);
    const QVariant op = vazio ? QVariant() : cdsAjuste->Value(QStringLiteral("TIPOOP"));
    // An exclusive group doesn't let its checked button be unchecked. Exclusivity is lifted for
    // the loop so that a header with no type ends up with neither button checked.
    grpTipoAjuste->setExclusive(false);
    for (QAbstractButton* b : grpTipoAjuste->buttons()) b->setChecked(!op.isNull() && grpTipoAjuste->id(b) == op.toInt());
    grpTipoAjuste->setExclusive(true);
    // Only 0 and 1 are real types. Example: TIPOOP 1 gives "E" and "Incluir.:", 0 gives "S" and
    // "Excluir.:"; null or the -1 of a new material adjustment leaves TipoMovimento empty, which
    // the rest of the code reads as not chosen yet.
    if (!op.isNull() && (op.toInt() == 0 || op.toInt() == 1)) {
        TipoMovimento = op.toInt() == 1 ? QStringLiteral("E") : QStringLiteral("S");
        lblQuant->setText(op.toInt() == 1 ? QStringLiteral("Incluir.:") : QStringLiteral("Excluir.:"));
    } else {
        TipoMovimento.clear();
    }
    // Lines with pending changes are kept; reopening cdsItem would discard them.
    if (cdsItem->ChangeCount() == 0) abreItens();
    TravaTipoAjuste(false);
    LimpaItem(true);
    congelaOutroDia();
    m_mostrando = false;
}

// Locks a stored document whose date isn't the session date. One dated today differs by 0 days and
// stays open; one dated yesterday or tomorrow differs by 1 and is frozen, as is one without a
// valid date. A document still being inserted is never frozen, whatever its date.
void TFrmAjusteInvDif::congelaOutroDia()
{
    if (!cdsAjuste->Active()) return;
    bool congelado = false;
    if (cdsAjuste->State() != TDataSetState::dsInsert && !cdsAjuste->IsEmpty()) {
        const QDate d = cdsAjuste->FieldByName(QStringLiteral("DATA"))->AsDate();
        congelado = !d.isValid() || std::abs(d.daysTo(TAjusteComum::DataSessao())) >= 1;
    }
    edtCodAlmox->setReadOnly(congelado);
    dbmemoObs->setReadOnly(congelado);
    edtData->setReadOnly(congelado);
    // The buttons need both conditions: a document that isn't frozen and a user who may write. The
    // read-only edits above follow the date alone.
    const bool livre = !congelado && !SomenteLeitura;
    for (QPushButton* b : {btnMais, btnMenos, btnExcluir, btnGravar}) b->setEnabled(livre);
    // btnCancelar isn't touched for a frozen document, so a user with write permission can still
    // leave it and get a new adjustment.
    if (SomenteLeitura) btnCancelar->setEnabled(false);
}

// Starts a new header with its defaults. m_mostrando is held during the insert so that AfterScroll
// doesn't display a half-filled record; mostraAjuste is then called once by hand, when all values
// are in place.
void TFrmAjusteInvDif::NovoAjuste()
{
    if (!cdsAjuste->Active()) return;
    m_mostrando = true;
    cdsAjuste->Insert();
    cdsAjuste->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("MvEstoque"), false));
    cdsAjuste->SetValue(QStringLiteral("ALMO"), dmConexao ? dmConexao->CodigoAlmoxarifado.toLongLong() : 0);
    cdsAjuste->SetValue(QStringLiteral("DATA"), TAjusteComum::DataSessao());
    cdsAjuste->SetValue(QStringLiteral("TIPOEST"), Tipo.TipoEst);
    cdsAjuste->SetValue(QStringLiteral("EXC"), 0);
    // Materials start with -1 and medicines with null. Both leave the type open in mostraAjuste,
    // and the user has to choose before adding lines.
    if (!Tipo.EhMedicamento()) cdsAjuste->SetValue(QStringLiteral("TIPOOP"), -1);
    m_mostrando = false;
    mostraAjuste();
    // Must come after mostraAjuste, which ends up calling TravaTipoAjuste(false). The palette
    // reset below removes the colour left by the previous document's type.
    TravaTipoAjuste(true);
    rgTipoAjuste->setPalette(QPalette());
    edtData->setFocus(Qt::OtherFocusReason);
}

// Locks the type buttons once a type is set. All lines share the sign given by the header, so
// changing the type under existing lines would turn every quantity round. Choosing a type doesn't
// lock by itself: the user can still switch until btnMaisClick, btnMenosClick or a display of the
// record calls this with false.
void TFrmAjusteInvDif::TravaTipoAjuste(bool destrava)
{
    const bool livre = destrava || TipoMovimento.isEmpty();
    for (QAbstractButton* b : grpTipoAjuste->buttons()) {
        b->setEnabled(livre);
        b->setFocusPolicy(livre ? Qt::StrongFocus : Qt::NoFocus);
    }
}

void TFrmAjusteInvDif::LimpaItem(bool todos)
{
    for (QLineEdit* e : {edtValidade, edtLote, edtMotivo, edtQuant, edtQuantAnt, edtQuantAtual, edtNomeItem}) e->clear();
    chkVencido->setChecked(false);
    if (todos) edtCodItem->clear();
}

// ---------------------------------------------------------------- header fields

void TFrmAjusteInvDif::dbedtCodigoExit()
{
    const QString codigo = dbedtCodigo->text().trimmed();
    if (codigo.isEmpty() || !cdsAjuste->Active()) return;
    const QVariant tipo = dmConexao->SQLConexao.selectValue(QStringLiteral("select TIPOEST from MVESTOQUE where COD = ?"),
                                                            {codigo.toLongLong()});
    // A null result means that no document has this code, which isn't an error here. Only a code
    // found with the other TIPOEST is refused, and the message names that other type.
    if (!tipo.isNull() && tipo.toInt() != Tipo.TipoEst) {
        TFuncaoGeral::Mensagem(texto("Este código corresponde a um ajuste de estoque de Materiais",
                                     "Este código corresponde a um ajuste de estoque de Medicamentos"),
                               dbedtCodigo);
        return;
    }
    if (cdsAjuste->State() != TDataSetState::dsBrowse && cdsAjuste->State() != TDataSetState::dsInsert) return;
    // On a new document the edit already shows the code of the record being inserted. Leaving it
    // unchanged must not ask to save or search for anything.
    if (cdsAjuste->State() == TDataSetState::dsInsert
        && cdsAjuste->FieldByName(QStringLiteral("COD"))->AsString() == codigo)
        return;
    if (!SalvaPendencias(true)) return;
    if (!cdsAjuste->Locate(QStringLiteral("COD"), codigo.toLongLong())) {
        cdsItem->CancelUpdates();
        NovoAjuste();
    }
}

// Lists the documents of this type and opens the chosen one. Moving the focus first makes the edit
// being left run its exit handler, so its value is in the dataset before pending changes are
// examined.
void TFrmAjusteInvDif::spbtnPesqCodClick()
{
    dbedtCodigo->setFocus(Qt::OtherFocusReason);
    QVariantList params{Tipo.TipoEst};
    QString sql = QStringLiteral(
        "select m.DATA, m.COD, a.NOME_ALMOXARIFADO, case m.TIPOOP when 0 then 'Exclusão' else 'Inclusão' end as TIPO "
        "from MVESTOQUE m left join ALMOXARIFADOS a on a.CODI_ALMOXARIFADO = m.ALMO where m.TIPOEST = ?");
    sql += TAjusteComum::FiltroAlmoxarifado(QStringLiteral("m.ALMO"), params);
    sql += QStringLiteral(" order by m.DATA desc");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("data"), QStringLiteral("Data"), QString(), 70);
    pesquisa.AdicionaColuna(QStringLiteral("cod"), QStringLiteral("Código"), QStringLiteral("C"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("nome_almoxarifado"), QStringLiteral("Nome do Almoxarifado"), QString(), 300);
    pesquisa.AdicionaColuna(QStringLiteral("tipo"), QStringLiteral("Tipo"), QStringLiteral("C"), 60);
    // The values of the list's query are bound: the search runs it as text.
    for (const QVariant& p : params) sql.replace(sql.indexOf(QLatin1Char('?')), 1, QString::number(p.toLongLong()));
    const QString codigo = pesquisa.Pesquisa(texto("Ajuste de Medicamento", "Ajuste de Materiais"),
                                             Tipo.EhMedicamento() ? QStringLiteral("cod") : QStringLiteral("Cod"),
                                             Tipo.EhMedicamento() ? QStringLiteral("data") : QStringLiteral("Nome"), sql, false);
    // An empty code means nothing was chosen, and the current document stays as it is. Pending
    // changes are settled only after a choice, so looking at the list costs nothing.
    if (codigo.isEmpty()) return;
    if (!SalvaPendencias(true)) return;
    cdsAjuste->Cancel();
    if (!cdsAjuste->Locate(QStringLiteral("COD"), codigo.toLongLong())) NovoAjuste();
}

// Looks up the warehouse name. With focar true, on leaving the field, an unknown or forbidden
// warehouse is reported and the code cleared. With false, while a record is displayed, it stays
// silent and only leaves the name blank. ValidaAjuste later refuses a document with a blank name.
void TFrmAjusteInvDif::mostraAlmoxarifado(bool focar)
{
    edtNomeAlmox->clear();
    const QString codigo = edtCodAlmox->text().trimmed();
    if (codigo.isEmpty()) return;
    bool semPermissao = false;
    const QString nome = TAjusteComum::NomeAlmoxarifado(codigo.toInt(), &semPermissao);
    if (nome.isEmpty() && focar) {
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Informação"),
                         semPermissao ? QStringLiteral("Usuário não tem permissão de acesso ao almoxarifado ") + codigo
                                      : QStringLiteral("Almoxarifado ") + codigo + QStringLiteral(" não existe."));
        edtCodAlmox->clear();
        edtCodAlmox->setFocus(Qt::OtherFocusReason);
        return;
    }
    edtNomeAlmox->setText(nome);
}

void TFrmAjusteInvDif::edtCodAlmoxExit()
{
    if (edtCodAlmox->isReadOnly() || !cdsAjuste->Active()) return;
    // The lookup may clear the edit when the warehouse is refused, so the code must be read after
    // it and not before.
    mostraAlmoxarifado(true);
    const QString codigo = edtCodAlmox->text().trimmed();
    // Walking through the field without changing it returns here. Otherwise Edit() would turn an
    // untouched record into one with pending changes. An emptied code is stored as null, not as 0.
    if (cdsAjuste->FieldByName(QStringLiteral("ALMO"))->AsString() == codigo) return;
    if (cdsAjuste->State() == TDataSetState::dsBrowse) cdsAjuste->Edit();
    cdsAjuste->SetValue(QStringLiteral("ALMO"), codigo.isEmpty() ? QVariant() : QVariant(codigo.toLongLong()));
}

void TFrmAjusteInvDif::spbtnPesqAlmoxClick()
{
    // The search is closed as soon as a type is chosen, as well as on a frozen document.
    if (edtCodAlmox->isReadOnly() || !TipoMovimento.isEmpty()) return;
    QVariantList params;
    QString sql = QStringLiteral("select CODI_ALMOXARIFADO, NOME_ALMOXARIFADO from ALMOXARIFADOS where 1 = 1");
    sql += TAjusteComum::FiltroAlmoxarifado(QStringLiteral("CODI_ALMOXARIFADO"), params);
    // The placeholders are replaced one by one from the left, which matches the order of params.
    // The values pass through toLongLong, so only digits and a sign can enter the text.
    for (const QVariant& p : params) sql.replace(sql.indexOf(QLatin1Char('?')), 1, QString::number(p.toLongLong()));
    sql += QStringLiteral(" order by CODI_ALMOXARIFADO");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("codi_almoxarifado"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("nome_almoxarifado"), QStringLiteral("Nome do Almoxarifado"), QString(), 300);
    const QString codigo = pesquisa.Pesquisa(QStringLiteral("Almoxarifados"), QStringLiteral("codi_almoxarifado"),
                                             QStringLiteral("nome_almoxarifado"), sql, false);
    if (codigo.isEmpty()) return;
    edtCodAlmox->setText(codigo);
    edtCodAlmoxExit();
}

void TFrmAjusteInvDif::edtDataEnter() { DataAnterior = edtData->text(); }

// Takes the typed date into the header. The closed-period check comes first and can stop
// everything; an invalid date only clears the weekday and leaves the field DATA as it was.
void TFrmAjusteInvDif::edtDataExit()
{
    if (edtData->isReadOnly() || !cdsAjuste->Active()) return;
    if (TFuncaoLocal::CompetenciaDataBloqueada(cdsAjuste, DataAnterior, QStringLiteral("DATA"), btnCancelar, true)) return;
    const QDate d = QDate::fromString(edtData->text(), Formato);
    edtDiaSemana->setText(d.isValid() ? TFuncaoGeral::DiaSemana(d, true, false) : QString());
    if (!d.isValid()) return;
    // While the header is being inserted or edited, a date before the session date is refused:
    // yesterday stops here with the text selected for retyping, today and later dates go on.
    if (cdsAjuste->State() != TDataSetState::dsBrowse && d < TAjusteComum::DataSessao()) {
        TFuncaoGeral::Mensagem(QStringLiteral("A Data não pode ser Menor que a Data Atual"), edtData);
        edtData->selectAll();
        return;
    }
    // An unchanged date returns before Edit(), so passing through the field leaves the record
    // unmodified.
    if (cdsAjuste->FieldByName(QStringLiteral("DATA"))->AsDate() == d) return;
    if (cdsAjuste->State() == TDataSetState::dsBrowse) cdsAjuste->Edit();
    cdsAjuste->SetValue(QStringLiteral("DATA"), d);
}

// Stores the chosen type and brings everything that depends on it into line: TipoMovimento, the
// quantity caption, the box colour and the resulting quantity. An amount typed before the type was
// chosen gets its result here.
void TFrmAjusteInvDif::rgTipoAjusteClick(int valor)
{
    if (!cdsAjuste->Active()) return;
    if (cdsAjuste->State() == TDataSetState::dsBrowse) cdsAjuste->Edit();
    cdsAjuste->SetValue(QStringLiteral("TIPOOP"), valor);
    QPalette p = rgTipoAjuste->palette();
    if (valor == 1) {
        lblQuant->setText(QStringLiteral("Incluir.:"));
        p.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));   // money green
        TipoMovimento = QStringLiteral("E");
    } else {
        lblQuant->setText(QStringLiteral("Excluir.:"));
        p.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));   // sky blue
        TipoMovimento = QStringLiteral("S");
    }
    rgTipoAjuste->setPalette(p);
    calculaAtual();
}

// ---------------------------------------------------------------- line entry

QDate TFrmAjusteInvDif::validade() const { return QDate::fromString(edtValidade->text().trimmed(), Formato); }
// Empty or unreadable text gives 0, so callers that need a real warehouse check the edits first.
int TFrmAjusteInvDif::almoxarifado() const { return edtCodAlmox->text().trimmed().toInt(); }

// Without a type neither the sign of the line nor the resulting quantity can be worked out, so the
// focus goes to the first type button instead of staying in the product code.
void TFrmAjusteInvDif::edtCodItemEnter()
{
    if (TipoMovimento.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe se o ajuste de inventário é de inclusão ou de exclusão!"));
        if (!grpTipoAjuste->buttons().isEmpty()) grpTipoAjuste->buttons().first()->setFocus(Qt::OtherFocusReason);
    }
}

// Clears the data of the previous product before looking up the new one, so lot and quantities
// can't stay behind under another code. This happens each time the field is left, even if the code
// is the same.
void TFrmAjusteInvDif::edtCodItemExit()
{
    LimpaItem(false);
    const QString codigo = edtCodItem->text().trimmed();
    if (codigo.isEmpty()) return;
    const QVariant nome = dmConexao->SQLConexao.selectValue(
        QStringLiteral("select NOMEABR from ") + Tipo.TabelaProduto + QStringLiteral(" where COD = ? and ATIVO = 1"),
        {codigo.toLongLong()});
    // Null covers both a code that doesn't exist and one with ATIVO other than 1; both are
    // reported as inactive and the code is removed.
    if (nome.isNull()) {
        TFuncaoGeral::Mensagem(texto("Código de Medicamento está inativo", "Código de Material está inativo"));
        edtCodItem->clear();
        return;
    }
    edtNomeItem->setText(nome.toString());
}

void TFrmAjusteInvDif::spbtnPesqItemClick()
{
    if (edtCodAlmox->text().trimmed().isEmpty() || edtNomeAlmox->text().isEmpty()) {
        TFuncaoGeral::Mensagem(texto("Escolha o almoxarifado!", "Campo do almoxarifado esta vazio"), edtCodAlmox);
        edtCodItem->clear();
        return;
    }
    if (TipoMovimento.isEmpty()) {
        TFuncaoGeral::Mensagem(texto("Informe se o ajuste de inventário é de inclusão ou de exclusão!", "Selecione o Tipo do Ajuste."));
        return;
    }
    // The inner join on the stock table limits the list to products with a stock row in this
    // warehouse. A product can have several lots there, hence the distinct.
    const QString sql = QStringLiteral("select distinct p.COD, c.CODIGO, p.NOMEABR, c.NOME as CLASSE, p.NOME from ")
        + Tipo.Tabela + QStringLiteral(" e join ") + Tipo.TabelaProduto + QStringLiteral(" p on p.COD = e.COD left join ")
        + Tipo.TabelaClasse + QStringLiteral(" c on c.CODRED = p.") + Tipo.ColunaClasse + QStringLiteral(" where e.ALMO = ")
        + QString::number(almoxarifado()) + QStringLiteral(" and p.ATIVO = 1 order by p.NOMEABR");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("codigo"), QStringLiteral("Estruturado"), QString(), 60);
    pesquisa.AdicionaColuna(QStringLiteral("nomeabr"), QStringLiteral("Nome Abreviado"), QString(), 280);
    pesquisa.AdicionaColuna(QStringLiteral("classe"), texto("Classe do Medicamento", "Classe do Material"), QString(), 130);
    pesquisa.ExecutaPesquisa(texto("Medicamentos", "Material"), QStringLiteral("cod"), QStringLiteral("nomeabr"), sql,
                             QStringLiteral("nome"), QString());
    if (pesquisa.ChaveRetorno.isEmpty()) return;
    edtCodItem->setText(pesquisa.ChaveRetorno);
    // Setting the text by code fires no exit event, so the handler is called directly to clear the
    // old lot data and fill in the name.
    edtCodItemExit();
    edtValidade->setFocus(Qt::OtherFocusReason);
}

// Offers the lots of the product in this warehouse, earliest validity first. Lot, validity and
// quantity are read from the selected record of the search, because the returned key alone doesn't
// carry all three.
void TFrmAjusteInvDif::PesquisaLote()
{
    if (edtCodItem->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Primeiro digite o codigo do item"));
        return;
    }
    const QString sql = QStringLiteral("select LOTE, VALID, (VALID - CURRENT_DATE) as DIAS, QT from ") + Tipo.Tabela
        + QStringLiteral(" where ALMO = ") + QString::number(almoxarifado()) + QStringLiteral(" and COD = ")
        + QString::number(edtCodItem->text().trimmed().toLongLong()) + QStringLiteral(" order by VALID");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("lote"), QStringLiteral("Lote"), QStringLiteral("C"), 80);
    pesquisa.AdicionaColuna(QStringLiteral("valid"), QStringLiteral("Validade"), QString(), 70);
    pesquisa.AdicionaColuna(QStringLiteral("dias"), QStringLiteral("Dias p/ Vencer"), QStringLiteral("C"), 80);
    pesquisa.AdicionaColuna(QStringLiteral("qt"), QStringLiteral("Quantidade"), QStringLiteral("D"), 70);
    pesquisa.ExecutaPesquisa(QStringLiteral("Lote e Validade"), QStringLiteral("valid"), QStringLiteral("lote"), sql, QString(),
                             QString());
    if (pesquisa.ChaveRetorno.isEmpty() || !pesquisa.cdsPesqGen || !pesquisa.cdsPesqGen->Active()) return;
    edtValidade->setText(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("VALID"))->AsDate().toString(Formato));
    edtLote->setText(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("LOTE"))->AsString());
    edtQuantAnt->setText(pesquisa.cdsPesqGen->FieldByName(QStringLiteral("QT"))->AsString());
    edtMotivo->setFocus(Qt::OtherFocusReason);
}

// Checks, for medicines only, that the warehouse holds some lot of the product with this validity.
// It warns and keeps the text; the binding check on the exact lot is made in btnMaisClick.
void TFrmAjusteInvDif::edtValidadeExit()
{
    if (!Tipo.EhMedicamento() || edtValidade->text().trimmed().isEmpty() || edtCodItem->text().trimmed().isEmpty()) return;
    const QDate v = validade();
    const int linhas = dmConexao->SQLConexao.selectValue(
                           QStringLiteral("select count(*) from ESTMED where ALMO = ? and COD = ? and VALID = ?"),
                           {almoxarifado(), edtCodItem->text().trimmed().toLongLong(), v})
                           .toInt();
    if (linhas == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum medicamento em estoque para a validade informada."), edtValidade);
    }
}

// Brings the lot to upper case for both types, then, for medicines, works out the quantity before
// the adjustment. A material gets that quantity from the lot search or from grdItensDblClick
// instead.
void TFrmAjusteInvDif::edtLoteExit()
{
    TFuncaoLocal::AjustaMaiusculasLote(edtLote);
    if (!Tipo.EhMedicamento() || edtLote->text().trimmed().isEmpty()) return;
    const int saldo = TFuncaoLocal::SaldoLote(Tipo.Tabela, edtCodAlmox->text(), edtCodItem->text(), edtLote->text().trimmed(),
                                              edtValidade->text().trimmed());
    // A negative balance is the answer for a lot that isn't in stock. Zero is a valid lot with
    // nothing left, so the test must stay below zero.
    if (saldo < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum medicamento em estoque para o Lote informado."), edtLote);
        return;
    }
    // Example: a balance of 20 and a line of 5 for the same product, lot and validity give 15. The
    // value is always taken from saldo and not accumulated over the rows.
    int antes = saldo;
    // A line of this lot already in the grid counts as taken.
    if (cdsItem->Active()) {
        const QDate v = validade();
        // Rows are read by index with RowValue, which leaves the grid's current line where it is.
        for (int r = 0; r < cdsItem->RecordCount(); ++r) {
            if (cdsItem->RowValue(r, cdsItem->FieldByName(QStringLiteral("CODPECA"))->Index()).toLongLong()
                    == edtCodItem->text().trimmed().toLongLong()
                && cdsItem->RowValue(r, cdsItem->FieldByName(QStringLiteral("LOTE"))->Index()).toString() == edtLote->text().trimmed()
                && cdsItem->RowValue(r, cdsItem->FieldByName(QStringLiteral("VALID"))->Index()).toDate() == v)
                antes = saldo - cdsItem->RowValue(r, cdsItem->FieldByName(QStringLiteral("QUANT"))->Index()).toInt();
        }
    }
    edtQuantAnt->setText(QString::number(antes));
    calculaAtual();
}

void TFrmAjusteInvDif::edtQuantEnter()
{
    if (edtValidade->text().trimmed().isEmpty()) TFuncaoGeral::Mensagem(QStringLiteral("Informe a validade e o lote!"));
}

void TFrmAjusteInvDif::edtQuantChange() { calculaAtual(); }

// Shows what the balance will be. With 10 before and 3 typed, "E" gives 13 and "S" gives 7. If any
// part is missing the result is cleared, so an old figure never stays beside new input. An
// exclusion larger than the balance shows a negative number here; btnMaisClick is what refuses it.
void TFrmAjusteInvDif::calculaAtual()
{
    if (edtCodItem->text().trimmed().isEmpty() || edtQuant->text().trimmed().isEmpty()
        || edtQuantAnt->text().trimmed().isEmpty() || TipoMovimento.isEmpty()) {
        edtQuantAtual->clear();
        return;
    }
    const int antes = edtQuantAnt->text().toInt();
    const int q = edtQuant->text().toInt();
    edtQuantAtual->setText(QString::number(TipoMovimento == QLatin1String("E") ? antes + q : antes - q));
}

// Moves the staging edits into cdsItem, as a new line or as a change to the one already there. All
// checks come before the dataset is touched, so a refused line leaves both grid and edits as they
// were. The balance itself changes only when the document is saved.
void TFrmAjusteInvDif::btnMaisClick()
{
    // ValidaAjuste returns true when something is wrong. The whole header, including the remark,
    // must therefore be complete before the first line can be added.
    if (ValidaAjuste()) return;
    const QDate v = validade();
    if (!v.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de validade inválida!"), edtValidade);
        return;
    }
    const QString quant = edtQuant->text().trimmed();
    // toInt() gives 0 for unreadable text too, so this also stops anything that isn't a number.
    if (quant.isEmpty() || quant.toInt() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Quantidade não pode ser nula ou zero!"), edtQuant);
        return;
    }
    const QString codigo = edtCodItem->text().trimmed();
    const QString lote = edtLote->text().trimmed();
    if (codigo.isEmpty()
        || TFuncaoLocal::SaldoLote(Tipo.Tabela, edtCodAlmox->text(), codigo, lote, v.toString(Formato)) < 0) {
        TFuncaoGeral::Mensagem(texto("Este medicamento não está no estoque deste almoxarifado!",
                                     "Este Material não está no estoque deste almoxarifado!"),
                               edtCodItem);
        return;
    }
    // An empty previous quantity counts as 0, so an exclusion is refused until a lot's balance has
    // been filled in. With 5 before, taking 5 is allowed and leaves 0, while taking 8 is refused.
    const int antes = edtQuantAnt->text().trimmed().toInt();
    if (TipoMovimento == QLatin1String("S") && antes < quant.toInt()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Saldo insuficiente para o ajuste de exclusão!"), edtQuant);
        return;
    }
    cdsItem->CheckBrowseMode();
    // The code below works on the current record of cdsItem, so it relies on ItemLoteJaIncluido
    // leaving the cursor on the line with this product, lot and validity.
    if (!cdsItem->IsEmpty()
        && TFuncaoLocal::ItemLoteJaIncluido(cdsItem, QStringLiteral("CODPECA;LOTE;VALID"), codigo.toLongLong(), lote,
                                            v.toString(Formato), Tipo.Substantivo)) {
        // usUnmodified marks a line that came from the database and hasn't been changed. Its
        // quantity is already part of the balance, so only lines with pending changes may be
        // altered here.
        if (cdsItem->UpdateStatus() == TUpdateStatus::usUnmodified) {
            TFuncaoGeral::Mensagem(texto("Não é permitido alterar a quantidade de um Ajuste de Medicamento que já foi gravado.",
                                         "Não é permitido alterar a quantidade de um Ajuste de Material que já foi gravado."));
            LimpaItem(true);
            return;
        }
        cdsItem->Edit();
        // Replaces the quantity instead of adding to it: a line of 5 entered again with 3 ends as
        // 3. The reason and the expired mark of the line stay as they were.
        cdsItem->SetValue(QStringLiteral("QUANT"), quant.toInt());
        cdsItem->SetValue(QStringLiteral("QTDORIG"), antes);
        cdsItem->Post();
    } else {
        if (edtMotivo->text().trimmed().isEmpty()) edtMotivo->setText(QStringLiteral("Ajuste de Inventário"));
        cdsItem->Append();
        // CODMV ties the line to the header code on screen. gravaDocumento hands both datasets and
        // both key names to AtribuiCodigoGenerator before writing, so the two sides are treated
        // together there.
        cdsItem->SetValue(QStringLiteral("CODMV"), dbedtCodigo->text().trimmed().toLongLong());
        cdsItem->SetValue(QStringLiteral("CODPECA"), codigo.toLongLong());
        cdsItem->SetValue(QStringLiteral("NOMEABR"), edtNomeItem->text());
        cdsItem->SetValue(QStringLiteral("LOTE"), lote);
        cdsItem->SetValue(QStringLiteral("VALID"), v);
        cdsItem->SetValue(QStringLiteral("DESCRICAO"), edtMotivo->text().trimmed());
        cdsItem->SetValue(QStringLiteral("QUANT"), quant.toInt());
        cdsItem->SetValue(QStringLiteral("QTDORIG"), antes);
        cdsItem->SetValue(QStringLiteral("EXC"), 0);
        if (Tipo.EhMedicamento())
            cdsItem->SetValue(QStringLiteral("VENCIDO"), chkVencido->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
        cdsItem->SetValue(QStringLiteral("USUARIO_COD"), TAjusteComum::Usuario());
        cdsItem->Post();
    }
    LimpaItem(true);
    // From the first line on, the type is fixed for the document.
    TravaTipoAjuste(false);
    edtCodItem->setFocus(Qt::OtherFocusReason);
}

// Takes the current line out of cdsItem after a confirmation. The database and the balance follow
// only when the document is saved.
void TFrmAjusteInvDif::btnMenosClick()
{
    if (!cdsItem->Active() || cdsItem->IsEmpty()) return;
    if (TFuncaoLocal::CompetenciaBloqueada(DataAnterior, true)) return;
    if (cdsItem->RecNo() < 1) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione um item"), grdItens);
        return;
    }
    const QString nome = cdsItem->FieldByName(QStringLiteral("NOMEABR"))->AsString();
    if (Dialogs::message(TMsgIcon::Question, nome, QStringLiteral("Excluir registro?"), mbYes | mbNo) != mbYes) return;
    const int saldo = TFuncaoLocal::SaldoLote(Tipo.Tabela, edtCodAlmox->text(), cdsItem->FieldByName(QStringLiteral("CODPECA"))->AsString(),
                                              cdsItem->FieldByName(QStringLiteral("LOTE"))->AsString(),
                                              cdsItem->FieldByName(QStringLiteral("VALID"))->AsDate().toString(Formato));
    const int quant = cdsItem->FieldByName(QStringLiteral("QUANT"))->AsInteger();
    // Removing a line from a stored inclusion takes its quantity back out of stock. With 10
    // included and a balance of 4, the result would be -6, so it is refused. In a new document the
    // line hasn't reached the stock yet, and removing an exclusion gives stock back, so neither
    // needs the test.
    if (saldo >= 0 && cdsAjuste->State() != TDataSetState::dsInsert && TipoMovimento == QLatin1String("E") && quant > saldo) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não é possível efetuar a exclusão deste item, o seu saldo ficará negativo\r")
                               + QStringLiteral("SALDO ATUAL: ") + QString::number(saldo) + QStringLiteral("\rQUANTIDADE: ")
                               + QString::number(quant));
        return;
    }
    // SalvaPendencias passes only cdsAjuste to its pending-change test, so for medicines the
    // header goes into edit state together with the removed line.
    if (Tipo.EhMedicamento() && cdsAjuste->State() == TDataSetState::dsBrowse) cdsAjuste->Edit();
    cdsItem->Delete();
    TravaTipoAjuste(false);
}

void TFrmAjusteInvDif::grdItensDblClick()
{
    // The material window takes a line back into the edits.
    if (Tipo.EhMedicamento() || !cdsItem->Active() || cdsItem->IsEmpty()) return;
    // All values are copied before btnMenosClick at the end, because after the deletion the
    // current record is another one or none. That call asks its own question; if the answer is no,
    // the line stays in the grid and the edits stay filled.
    edtCodItem->setText(cdsItem->FieldByName(QStringLiteral("CODPECA"))->AsString());
    edtNomeItem->setText(cdsItem->FieldByName(QStringLiteral("NOMEABR"))->AsString());
    edtLote->setText(cdsItem->FieldByName(QStringLiteral("LOTE"))->AsString());
    edtQuant->setText(cdsItem->FieldByName(QStringLiteral("QUANT"))->AsString());
    edtValidade->setText(cdsItem->FieldByName(QStringLiteral("VALID"))->AsDate().toString(Formato));
    edtMotivo->setText(cdsItem->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    edtQuantAnt->setText(cdsItem->FieldByName(QStringLiteral("QTDORIG"))->AsString());
    // A lot no longer in stock has no meaningful previous quantity, so the stored one isn't kept.
    if (TFuncaoLocal::SaldoLote(Tipo.Tabela, edtCodAlmox->text(), edtCodItem->text(), edtLote->text(), edtValidade->text()) < 0)
        edtQuantAnt->clear();
    edtQuant->setFocus(Qt::OtherFocusReason);
    btnMenosClick();
}

// ---------------------------------------------------------------- checks and saving

bool TFrmAjusteInvDif::ValidaAjuste()
{
    if (TipoMovimento.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o tipo de ajuste, se for Exclusão ou Inclusão!"), rgTipoAjuste);
        return true;
    }
    if (edtNomeAlmox->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Almoxarifado inválido!"), edtCodAlmox);
        return true;
    }
    if (TDateEdit::IsEmptyDate(edtData->text())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a data!"), edtData);
        return true;
    }
    if (!QDate::fromString(edtData->text(), Formato).isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data invalida!"), edtData);
        return true;
    }
    if (TFuncaoLocal::CompetenciaBloqueada(DataAnterior, true)) return true;
    if (dbmemoObs->toPlainText().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Digite uma observação."), dbmemoObs);
        return true;
    }
    return false;
}

// Settles pending changes before the document is left or printed. True means the caller may go on,
// because nothing was pending, the changes were dropped or they were saved; false means it must
// stay on this document. With Pergunta false it saves without asking.
bool TFrmAjusteInvDif::SalvaPendencias(bool Pergunta)
{
    if (!cdsAjuste->Active()) return true;
    cdsItem->CheckBrowseMode();
    // A new document has its defaults set and so always looks changed. It counts as untouched
    // while it has no line changes and no remark, and can then be left without a question.
    const bool nadaNovo = cdsAjuste->State() == TDataSetState::dsInsert && cdsItem->ChangeCount() == 0
        && dbmemoObs->toPlainText().trimmed().isEmpty();
    if (nadaNovo || TFuncaoConfig::SemAlteracaoPendente(cdsAjuste, QStringLiteral("OBS"), metaObject()->className(), SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // Refusing to save discards the changes and starts a new adjustment, so the caller
        // continues from a fresh record and not from the old one.
        btnCancelarClick();
        return true;
    }
    if (!TelaEstoque::confereAlmoxarifados({cdsAjuste->Value(QStringLiteral("ALMO"))}, edtCodAlmox)) return false;
    if (ValidaAjuste()) return false;
    // A header without lines is never written. This also means that a stored document can't be
    // emptied line by line and saved; btnExcluirClick is the way to remove it.
    if (cdsItem->IsEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum item incluído, impossível gravar!"));
        return false;
    }
    TFuncaoConfig::AguardaConcorrencia();
    return gravaDocumento();
}

// Writes header, balances and lines in one transaction, so that a failure in any of them leaves
// none behind.
bool TFrmAjusteInvDif::gravaDocumento()
{
    try {
        TFuncaoGeral::AtribuiCodigoGenerator(cdsAjuste, cdsItem, QStringLiteral("COD"), QStringLiteral("CODMV"),
                                             QStringLiteral("MvEstoque"), QStringLiteral("Ajuste Estoque"),
                                             QStringLiteral("Usuario_Cod"));
        cdsAjuste->CheckBrowseMode();
        cdsItem->CheckBrowseMode();
        const bool gravou = TFuncaoLocal::GravaMovimento(
            dmConexao->SQLConexao,
            [&](DbTransaction& tr, TPendingApply& aplicados) {
                // The header goes first because the lines refer to its COD. The balances come
                // next, while the line changes are still pending in cdsItem, and the lines are
                // written last.
                aplicados.Apply(tr, {cdsAjuste});
                TFuncaoLocal::AtualizaSaldoEstoque(cdsTemp, cdsAjuste, cdsItem, TipoMovimento, Tipo.Tabela,
                                                   QStringLiteral("MvEstoque2"), QStringLiteral("CODPECA"),
                                                   QStringLiteral("QUANT"), QStringLiteral("NOMEABR"), QStringLiteral("ALMO"),
                                                   QStringLiteral("COD"), tr);
                // cdsTemp is shared by every save and deletion of this window, so it is emptied
                // after each use and no rows of this run reach the next one.
                cdsTemp->Esvazia();
                aplicados.Apply(tr, {cdsItem});
            },
            QStringLiteral("Não foi possível gravar o ajuste. \r\nDois usuários tentaram atualizar o saldo do mesmo ")
                + Tipo.Substantivo.toLower() + QStringLiteral(".\r\nTente gravar novamente."));
        return gravou;
    } catch (const EAbort&) {
        // An abort is a silent stop and not an error to show. It is passed on, and
        // btnImprimirClick, for one, catches it.
        throw;
    } catch (const DbError& e) {
        TFuncaoGeral::TrataErro(windowTitle(), e.message());
    } catch (const std::exception& e) {
        TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
    }
}

// The receipt is built from the edits and cdsItem, so it must be printed before NovoAjuste clears
// them.
void TFrmAjusteInvDif::btnGravarClick()
{
    const bool gravou = TelaEstoque::salvaDocumento(this);
    if (!gravou) return;
    if (chkImprimir->isChecked()) btnImprimirClick();
    NovoAjuste();
}

// Drops the record being edited and all unsaved changes of both datasets, then starts a new
// adjustment. m_mostrando keeps the cursor moves in between from refreshing the screen with
// records about to be left.
void TFrmAjusteInvDif::btnCancelarClick()
{
    m_mostrando = true;
    cdsAjuste->Cancel();
    cdsAjuste->CancelUpdates();
    cdsItem->Cancel();
    cdsItem->CancelUpdates();
    m_mostrando = false;
    NovoAjuste();
}

// Removes a stored document and reverses its effect on the balances. Unsaved changes are dropped
// first, so what is reversed is the document as it was loaded, not what the user typed since.
void TFrmAjusteInvDif::btnExcluirClick()
{
    if (!cdsAjuste->Active() || cdsAjuste->IsEmpty() || cdsAjuste->State() == TDataSetState::dsInsert) return;
    if (TFuncaoLocal::CompetenciaBloqueada(DataAnterior, true)) return;
    m_mostrando = true;
    cdsAjuste->Cancel();
    cdsItem->CancelUpdates();
    m_mostrando = false;
    // Deleting an inclusion takes its quantities out of stock, so the lots must still hold enough.
    // Deleting an exclusion only gives stock back and needs no check.
    if (TipoMovimento == QLatin1String("E")
        && !TFuncaoLocal::VerificaSaldo(cdsItem, edtCodAlmox->text(), Tipo.Tabela, QStringLiteral("CODPECA"),
                                        QStringLiteral("NOMEABR"), QStringLiteral("QUANT")))
        return;
    if (TFuncaoGeral::CancelaExclusao()) return;
    const QString codigo = cdsAjuste->FieldByName(QStringLiteral("COD"))->AsString();
    // The lines are deleted in memory first, which leaves them as pending deletions in cdsItem.
    // AtualizaSaldoEstoque and Apply then work from those, so the loop must run before the
    // transaction.
    try {
        while (!cdsItem->IsEmpty()) cdsItem->Delete();
        const bool gravou = TFuncaoLocal::GravaMovimento(
            dmConexao->SQLConexao,
            [&](DbTransaction& tr, TPendingApply& aplicados) {
                TFuncaoLocal::AtualizaSaldoEstoque(cdsTemp, cdsAjuste, cdsItem, TipoMovimento, Tipo.Tabela,
                                                   QStringLiteral("MVESTOQUE2"), QStringLiteral("CODPECA"),
                                                   QStringLiteral("QUANT"), QStringLiteral("NOMEABR"), QStringLiteral("ALMO"),
                                                   QStringLiteral("COD"), tr);
                cdsTemp->Esvazia();
                // Logged while cdsAjuste still stands on the header, whose record is handed over
                // with the code.
                LogarExclusao(codigo, QStringLiteral("MvEstoque"), cdsAjuste);
                aplicados.Apply(tr, {cdsItem});
                // The header row goes last, after its lines. It is deleted by a direct statement
                // and not through cdsAjuste.
                tr.execute(QStringLiteral("delete from MVESTOQUE where COD = ?"), {codigo.toLongLong()});
            },
            QStringLiteral("Não foi possível excluir o ajuste. \r\nDois usuários tentaram atualizar o saldo do mesmo ")
                + Tipo.Substantivo.toLower() + QStringLiteral(".\r\nTente excluir novamente."));
        if (gravou) {
            m_mostrando = true;
            // The row is already gone from the database. Delete() takes it off the loaded list,
            // and MergeChangeLog() makes that final, so no second deletion stays pending.
            cdsAjuste->Delete();
            cdsAjuste->MergeChangeLog();
            m_mostrando = false;
            TFuncaoGeral::Mensagem(QStringLiteral("Ajuste de Estoque [") + codigo + QStringLiteral("] excluído com sucesso"));
        }
    } catch (const EAbort&) {
    } catch (const DbError& e) {
        TelaEstoque::avisaErro(windowTitle(), e.message());
    }
    // Reached after an exception too, where the flag could still be set; mostraAjuste would then
    // never refresh the screen again.
    m_mostrando = false;
    // Runs after success and failure alike. If the transaction failed, CancelUpdates there
    // restores the lines that were deleted only in memory.
    btnCancelarClick();
}

// ---------------------------------------------------------------- receipt and closing

TListaRelatorio TFrmAjusteInvDif::Comprovante() const
{
    TListaRelatorio r;
    const bool inclusao = TipoMovimento == QLatin1String("E");
    r.Titulo = QStringLiteral("Comprovante de Ajuste de Inventário de ")
        + (inclusao ? QStringLiteral("Inclusão") : QStringLiteral("Exclusão")) + texto(" de Medicamentos", " de Materiais");
    r.Cabecalho << QStringLiteral("Código do Ajuste: ") + dbedtCodigo->text() + QStringLiteral("     Data do Ajuste: ")
            + edtData->text()
                << QStringLiteral("Almoxarifado: ") + edtCodAlmox->text() + QStringLiteral(" - ") + edtNomeAlmox->text();
    r.Colunas = {{QStringLiteral("Código"), 18, true},
                 {texto("Nome do Medicamento", "Nome do Material"), 90},
                 {QStringLiteral("Lote"), 25},
                 {QStringLiteral("Validade"), 22},
                 {QStringLiteral("Quantidade"), 25, true}};
    for (int row = 0; row < cdsItem->RecordCount(); ++row) {
        // Reads the row by index, so building the receipt doesn't move the current line of the
        // grid.
        const auto v = [&](const char* f) { return cdsItem->RowValue(row, cdsItem->FieldByName(QLatin1String(f))->Index()); };
        r.Linhas.append({v("CODPECA"), v("NOMEABR"), v("LOTE"), v("VALID").toDate().toString(Formato), v("QUANT")});
    }
    r.Assinatura = true;
    return r;
}

void TFrmAjusteInvDif::btnImprimirClick()
{
    if (!cdsItem->Active() || cdsItem->IsEmpty()) return;
    // A document that isn't stored yet is saved first, without a question, so no receipt is
    // printed for an adjustment that never reached the stock. If the save is refused or aborted,
    // nothing is shown.
    if (cdsAjuste->State() == TDataSetState::dsInsert || cdsAjuste->IsEmpty()) {
        try {
            if (!SalvaPendencias(false)) return;
        } catch (const EAbort&) {
            return;
        }
    }
    TAjusteRelatorios::Visualiza(Comprovante());
}

void TFrmAjusteInvDif::btnFecharClick() { fechaJanela(); }
