/*
 * Builds and runs the form that edits rows of Convenios together with the medicines linked to them
 * in CONVENIOS_MEDIC. Two client datasets carry the data: cdsConvenio feeds the bound fields, and
 * its scrolling refreshes the address names and reopens cdsMedicamentos for the current code.
 * Medicine rows that are added stay in memory until SalvaPendencias writes both datasets in one
 * transaction, whereas removing a stored medicine goes to the database at once. After a save,
 * cancel or delete the form returns to a fresh insert, unless it is read-only. Code fields are
 * handled through an event filter that reacts to keys and focus changes.
 */
#include "UInstituicao.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmInstituicao);

namespace {
const QString Cod = QStringLiteral("COD");

// Taking no focus means that a click on the button leaves the focus in the current edit, so the
// click by itself does not set off that edit's exit handling in eventFilter.
QToolButton* botaoFerramenta(QWidget* pai, const char* nome, const QString& dica)
{
    auto* b = botao<QToolButton>(pai, nome, QStringLiteral("..."));
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton* botaoCria(QWidget* pai, const char* nome)
{
    auto* b = botao<QToolButton>(pai, nome, QStringLiteral("+"));
    b->setToolTip(QStringLiteral("Cadastrar"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Display field for a name looked up from a code. It is skipped by Tab and cannot be typed in; its
// text is set by mostraNome or by the medicine handlers.
QLineEdit* nomeSomenteLeitura(QWidget* pai, const char* nome)
{
    auto* e = componente<QLineEdit>(pai, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}
} // namespace

TfrmInstituicao::TfrmInstituicao(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmInstituicao"));
    setWindowTitle(QStringLiteral("Cadastro de Instituição / Convênio"));
    // Both datasets must exist before montaTela, which hands cdsMedicamentos to the grid model,
    // and before conecta, which binds the fields to cdsConvenio. The SQL of cdsMedicamentos is not
    // set here because cdsMedicamentosBeforeOpen supplies it on opening.
    cdsConvenio = new TClientDataSet(this, QStringLiteral("cdsConvenio"));
    cdsConvenio->CommandText = QStringLiteral("Select * from Convenios");
    cdsMedicamentos = new TClientDataSet(this, QStringLiteral("cdsMedicamentos"));
    montaTela();
    conecta();
}

// Creates the widgets and layouts without touching data. It has to run before conecta, which
// dereferences the widgets and the grid's selection model created here.
void TfrmInstituicao::montaTela()
{
    pgcPrincipal = componente<QTabWidget>(this, "pgcPrincipal");
    tbsCadastro = componente<QWidget>(pgcPrincipal, "tbsCadastro");
    tbsMedicamentos = componente<QWidget>(pgcPrincipal, "tbsMedicamentos");
    pgcPrincipal->addTab(tbsCadastro, QStringLiteral("Cadastro"));
    pgcPrincipal->addTab(tbsMedicamentos, QStringLiteral("Medicamentos"));

    QWidget* c = tbsCadastro;
    dbedtCodigo = componente<QLineEdit>(c, "dbedtCodigo");
    dbedtCodigo->setMaximumWidth(90);
    spbtnPesqCod = botaoFerramenta(c, "spbtnPesqCod", QStringLiteral("Pesquisa Convênios"));
    dbedtNome = componente<QLineEdit>(c, "dbedtNome");
    dbedtNome->setMaxLength(100);
    dbchkTipo = botao<QCheckBox>(c, "dbchkTipo", QStringLiteral("Farmácia Externa"));
    dbchkTipo->setToolTip(QStringLiteral("Medicamentos da Rede Privada"));
    dbedtCodCidade = componente<QLineEdit>(c, "dbedtCodCidade");
    spbtnPesqCidade = botaoFerramenta(c, "spbtnPesqCidade", QStringLiteral("Pesquisa Municípios"));
    spbtnCriaCidade = botaoCria(c, "spbtnCriaCidade");
    edtNomeCidade = nomeSomenteLeitura(c, "edtNomeCidade");
    dbedtCodBairro = componente<QLineEdit>(c, "dbedtCodBairro");
    spbtnPesqBairro = botaoFerramenta(c, "spbtnPesqBairro", QStringLiteral("Pesquisa Bairros"));
    spbtnCriaBairro = botaoCria(c, "spbtnCriaBairro");
    edtNomeBairro = nomeSomenteLeitura(c, "edtNomeBairro");
    dbedtCodRua = componente<QLineEdit>(c, "dbedtCodRua");
    spbtnPesqRua = botaoFerramenta(c, "spbtnPesqRua", QStringLiteral("Pesquisa Logradouros"));
    spbtnCriaRua = botaoCria(c, "spbtnCriaRua");
    edtNomeRua = nomeSomenteLeitura(c, "edtNomeRua");
    dbedtNumero = componente<QLineEdit>(c, "dbedtNumero");
    dbedtNumero->setMaxLength(10);
    dbedtFone = componente<QLineEdit>(c, "dbedtFone");
    dbedtFone->setMaxLength(20);
    // On screen this field is labelled "CNES:", while its value is stored in the column FAX. Keep
    // both names in mind when searching for either.
    dbedtFax = componente<QLineEdit>(c, "dbedtFax");
    dbedtFax->setMaxLength(7);
    dbedtContato = componente<QLineEdit>(c, "dbedtContato");
    dbedtContato->setMaxLength(50);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);

    auto* g = new QGridLayout(c);
    int linha = 0;
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(dbedtCodigo);
    linhaCodigo->addWidget(spbtnPesqCod);
    linhaCodigo->addWidget(dbchkTipo);
    linhaCodigo->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) linhaCodigo->addWidget(b);
    g->addWidget(rotulo(QStringLiteral("Código:"), dbedtCodigo, c, QStringLiteral("lblCodigo")), linha, 0);
    g->addLayout(linhaCodigo, linha++, 1);
    g->addWidget(rotulo(QStringLiteral("Nome:"), dbedtNome, c, QStringLiteral("lblNome")), linha, 0);
    g->addWidget(dbedtNome, linha++, 1);
    // Lays out one address line: label, narrow code edit, search button, create button and the
    // name taking the remaining width. It captures the grid and linha by reference, so the order
    // of the calls below is the order on screen.
    auto endereco = [&](const QString& texto, const char* nomeRotulo, QLineEdit* codigo, QToolButton* pesq,
                        QToolButton* cria, QLineEdit* nome) {
        codigo->setMaximumWidth(90);
        auto* l = new QHBoxLayout;
        l->addWidget(codigo);
        l->addWidget(pesq);
        l->addWidget(cria);
        l->addWidget(nome, 1);
        g->addWidget(rotulo(texto, codigo, c, QLatin1String(nomeRotulo)), linha, 0);
        g->addLayout(l, linha++, 1);
    };
    endereco(QStringLiteral("Municipio:"), "lblCidade", dbedtCodCidade, spbtnPesqCidade, spbtnCriaCidade, edtNomeCidade);
    endereco(QStringLiteral("Bairro:"), "lblBairro", dbedtCodBairro, spbtnPesqBairro, spbtnCriaBairro, edtNomeBairro);
    endereco(QStringLiteral("Lograd.:"), "lblRua", dbedtCodRua, spbtnPesqRua, spbtnCriaRua, edtNomeRua);
    auto* linhaNumero = new QHBoxLayout;
    linhaNumero->addWidget(dbedtNumero);
    linhaNumero->addWidget(rotulo(QStringLiteral("Fone:"), dbedtFone, c, QStringLiteral("lblFone")));
    linhaNumero->addWidget(dbedtFone);
    linhaNumero->addWidget(rotulo(QStringLiteral("CNES:"), dbedtFax, c, QStringLiteral("lblFax")));
    linhaNumero->addWidget(dbedtFax);
    g->addWidget(rotulo(QStringLiteral("Número:"), dbedtNumero, c, QStringLiteral("lblNumero")), linha, 0);
    g->addLayout(linhaNumero, linha++, 1);
    g->addWidget(rotulo(QStringLiteral("Contato:"), dbedtContato, c, QStringLiteral("lblContato")), linha, 0);
    g->addWidget(dbedtContato, linha++, 1);
    // By now linha is 7, an empty row that absorbs spare height and keeps the fields packed at the
    // top.
    g->setRowStretch(linha, 1);

    QWidget* m = tbsMedicamentos;
    // Read-only for typing, yet it keeps its focus policy, unlike the name fields, because
    // btnMaisClick and the search handler send the focus here. It may hold several codes separated
    // by commas.
    edtCodMedic = componente<QLineEdit>(m, "edtCodMedic");
    edtCodMedic->setReadOnly(true);
    spbtnPesquisaMedicamentos = botaoFerramenta(m, "spbtnPesquisaMedicamentos", QStringLiteral("Pesquisa Medicamentos"));
    edtNomeMedic = nomeSomenteLeitura(m, "edtNomeMedic");
    btnMais = botao<QPushButton>(m, "btnMais", QStringLiteral("Item &+"));
    btnMenos = botao<QPushButton>(m, "btnMenos", QStringLiteral("Item &-"));
    dbgMedicamentos = componente<QTableView>(m, "dbgMedicamentos");
    // The model belongs to the grid and reads cdsMedicamentos directly, so rows appended in memory
    // can be listed before they are saved. MEDIC_COD is shown rather than COD, which is the key of
    // the link row.
    auto* modelo = new TDataSetModel(cdsMedicamentos, dbgMedicamentos);
    modelo->SetColumns({QStringLiteral("MEDIC_COD"), QStringLiteral("NOME")},
                       {QStringLiteral("Cód."), QStringLiteral("Descrição")});
    dbgMedicamentos->setModel(modelo);
    dbgMedicamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgMedicamentos->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgMedicamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgMedicamentos->verticalHeader()->hide();
    dbgMedicamentos->horizontalHeader()->setStretchLastSection(true);
    auto* lm = new QVBoxLayout(m);
    auto* linhaMedic = new QHBoxLayout;
    linhaMedic->addWidget(rotulo(QStringLiteral("Medicamento:"), edtCodMedic, m, QStringLiteral("lblMedic")));
    linhaMedic->addWidget(edtCodMedic);
    linhaMedic->addWidget(spbtnPesquisaMedicamentos);
    linhaMedic->addWidget(edtNomeMedic, 1);
    linhaMedic->addWidget(btnMais);
    linhaMedic->addWidget(btnMenos);
    lm->addLayout(linhaMedic);
    lm->addWidget(dbgMedicamentos, 1);

    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "BtnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(pgcPrincipal, 1);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));
}

// Connects fields, datasets and buttons to their handlers. Called once from the constructor; a
// second call would install the connections twice, and each click would then run its handler
// twice.
void TfrmInstituicao::conecta()
{
    DataBinding::bindEdit(dbedtCodigo, cdsConvenio, Cod);
    DataBinding::bindEdit(dbedtNome, cdsConvenio, QStringLiteral("NOME"));
    // TIPO holds one of the two letters F and C; NovaInstituicao starts a record with C.
    DataBinding::bindCheckBox(dbchkTipo, cdsConvenio, QStringLiteral("TIPO"), QStringLiteral("F"), QStringLiteral("C"));
    DataBinding::bindEdit(dbedtCodCidade, cdsConvenio, QStringLiteral("CIDADE"));
    DataBinding::bindEdit(dbedtCodBairro, cdsConvenio, QStringLiteral("BAIRRO"));
    DataBinding::bindEdit(dbedtCodRua, cdsConvenio, QStringLiteral("RUA"));
    DataBinding::bindEdit(dbedtNumero, cdsConvenio, QStringLiteral("NUM"));
    DataBinding::bindEdit(dbedtFone, cdsConvenio, QStringLiteral("FONE"));
    DataBinding::bindEdit(dbedtFax, cdsConvenio, QStringLiteral("FAX"));
    DataBinding::bindEdit(dbedtContato, cdsConvenio, QStringLiteral("CONTATO"));

    // Both lists are updated and deleted by their key alone; the medicine's
    // name comes from MEDIC and is never written.
    cdsConvenio->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        // Clearing all the flags first ensures that COD is left as the sole key, whatever flags
        // the fields had before. A row is then found by its code even if another column was
        // changed meanwhile.
        for (const auto& f : ds.Fields()) f->InKey = false;
        ds.FieldByName(Cod)->InKey = true;
    };
    cdsMedicamentos->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) f->InKey = false;
        ds.FieldByName(Cod)->InKey = true;
        if (TField* nome = ds.FindField(QStringLiteral("NOME"))) nome->InUpdate = false;
    };
    // A move to another institution refreshes what depends on its code, and opening the medicine
    // list picks up that code through BeforeOpen. Together these keep the second tab in step with
    // the first.
    cdsConvenio->AfterScroll = [this](TClientDataSet&) { cdsConvenioAfterScroll(); };
    cdsMedicamentos->BeforeOpen = [this](TClientDataSet&) { cdsMedicamentosBeforeOpen(); };

    // A further code field needs two changes: an entry in this list and its own branches in
    // eventFilter. Without the entry, the filter does not receive its events.
    for (QLineEdit* e : {dbedtCodigo, dbedtCodCidade, dbedtCodBairro, dbedtCodRua, edtCodMedic})
        e->installEventFilter(this);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmInstituicao::spbtnPesqCodClick);
    connect(spbtnPesqCidade, &QToolButton::clicked, this, &TfrmInstituicao::spbtnPesqCidadeClick);
    connect(spbtnPesqBairro, &QToolButton::clicked, this, &TfrmInstituicao::spbtnPesqBairroClick);
    connect(spbtnPesqRua, &QToolButton::clicked, this, &TfrmInstituicao::spbtnPesqRuaClick);
    // The create buttons pass no target edit, while the search buttons pass the code field that is
    // to take the result.
    connect(spbtnCriaCidade, &QToolButton::clicked, this,
            [] { TPesq_Monta::Pesquisa(QStringLiteral("frmMunicipio"), QStringLiteral("spbtnCriaCidade"), false, nullptr, nullptr); });
    connect(spbtnCriaBairro, &QToolButton::clicked, this,
            [] { TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnCriaBairro"), false, nullptr, nullptr); });
    connect(spbtnCriaRua, &QToolButton::clicked, this,
            [] { TPesq_Monta::Pesquisa(QStringLiteral("frmLogradouro"), QStringLiteral("spbtnCriaRua"), false, nullptr, nullptr); });
    connect(spbtnPesquisaMedicamentos, &QToolButton::clicked, this, &TfrmInstituicao::spbtnPesquisaMedicamentosClick);
    connect(btnMais, &QPushButton::clicked, this, &TfrmInstituicao::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TfrmInstituicao::btnMenosClick);
    connect(btnFirst, &QPushButton::clicked, this, &TfrmInstituicao::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmInstituicao::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmInstituicao::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmInstituicao::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmInstituicao::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmInstituicao::BtnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmInstituicao::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmInstituicao::btnFecharClick);
    // The current medicine row follows the row clicked.
    connect(dbgMedicamentos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                // Grid rows count from 0 and record numbers from 1, so a click on the third row,
                // index 2, calls SetRecNo(3). The checks skip an index that is invalid or beyond
                // the dataset, as may occur while the list is being reloaded. btnMenosClick acts
                // on the dataset's current record, so it depends on this step to remove the
                // highlighted row.
                if (atual.isValid() && cdsMedicamentos->Active() && atual.row() < cdsMedicamentos->RecordCount())
                    cdsMedicamentos->SetRecNo(atual.row() + 1);
            });
}

// Handles search keys, filters typing in the code fields and turns focus changes into enter and
// exit calls. Returning true swallows the key; other events go on to the base class, after the
// enter or exit handler has run.
bool TfrmInstituicao::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        // TeclaPesquisa works on a local copy of the key, and a copy left at 0 counts as handled.
        // The comparison with watched stands before this call in each condition, so a search is
        // tried for just the field that has the key.
        auto tecla = [&](const QString& form, QToolButton* b) {
            int key = k->key();
            TFuncaoLocal::TeclaPesquisa(form, b, key, false);
            return key == 0;
        };
        if (watched == dbedtCodigo && k->key() == Qt::Key_F2) {
            spbtnPesqCod->click();
            return true;
        }
        if (watched == dbedtCodCidade && tecla(QStringLiteral("frmMunicipio"), spbtnPesqCidade)) return true;
        if (watched == dbedtCodBairro && tecla(QStringLiteral("frmBairro"), spbtnPesqBairro)) return true;
        if (watched == dbedtCodRua && tecla(QStringLiteral("frmLogradouro"), spbtnPesqRua)) return true;
        if (watched == dbedtCodigo || watched == dbedtCodCidade || watched == dbedtCodBairro || watched == dbedtCodRua) {
            // Keys without text, such as the arrows, and control characters, such as Backspace,
            // pass through. A printable character is dropped when TeclaDeCodigo refuses it.
            if (!t.isEmpty() && t.at(0).isPrint() && !RegistroBase::TeclaDeCodigo(t.at(0))) return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == dbedtCodigo) {
        dbedtCodigoEnter();
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == dbedtCodigo) dbedtCodigoExit();
        else if (watched == dbedtCodCidade) dbedtCodCidadeExit();
        else if (watched == dbedtCodBairro) dbedtCodBairroExit();
        else if (watched == dbedtCodRua) dbedtCodRuaExit();
        else if (watched == edtCodMedic) edtCodMedicExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- opening and records

void TfrmInstituicao::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    resize(width(), qMax(height(), 300));
    SomenteLeitura = false;
    pgcPrincipal->setCurrentIndex(0);
    // Set before cdsConvenio is opened: scrolling there leads to recarregaMedicamentos, which does
    // nothing while the list has no connection.
    cdsMedicamentos->SetConnection(Conexao());
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsConvenio, {btnGravar, btnCancelar, btnExcluir});
    if (SomenteLeitura) {
        // The medicine list is read-only too.
        for (QWidget* w : std::initializer_list<QWidget*>{btnMais, btnMenos, spbtnPesquisaMedicamentos})
            w->setEnabled(false);
        // In this mode NovaInstituicao is not run, so the list is loaded explicitly for the record
        // that Abre left current.
        recarregaMedicamentos();
    } else {
        NovaInstituicao();
    }
}

// Starts an insert with a proposed code and the default type. It does nothing in read-only mode or
// while the dataset is closed, so callers such as BtnCancelarClick need not check.
void TfrmInstituicao::NovaInstituicao()
{
    if (SomenteLeitura || !cdsConvenio->Active()) return;
    pgcPrincipal->setCurrentIndex(0);
    cdsConvenio->Insert();
    cdsConvenio->SetValue(Cod, TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("Convenios"), QStringLiteral("Cod")));
    cdsConvenio->SetValue(QStringLiteral("TIPO"), QStringLiteral("C"));
    // The code is set after Insert, so a scroll event raised by Insert itself could not have seen
    // it. This call refreshes the names and the medicine list with the new code in place.
    cdsConvenioAfterScroll();
    dbedtNome->setFocus(Qt::OtherFocusReason);
}

QString TfrmInstituicao::codigoInstituicao() const
{
    return cdsConvenio->Active() ? cdsConvenio->FieldByName(Cod)->AsString().trimmed() : QString();
}

// Brings the looked-up names and the medicine list in line with the current institution.
void TfrmInstituicao::cdsConvenioAfterScroll()
{
    dbedtCodRuaExit();
    dbedtCodBairroExit();
    dbedtCodCidadeExit();
    // Reopening the list discards rows that were added but not saved, so it is left alone while it
    // has changes. Code that wants a reload must save or cancel those changes first.
    if (!cdsMedicamentos->Active() || cdsMedicamentos->ChangeCount() == 0) recarregaMedicamentos();
}

// Sets the statement and its parameter on each opening, so the list follows the institution
// current at that moment. A code of "12" binds 12; an empty or non-numeric code binds -1, which
// keeps the statement valid when there is no institution to look for.
void TfrmInstituicao::cdsMedicamentosBeforeOpen()
{
    bool ok = false;
    const qint64 codigo = codigoInstituicao().toLongLong(&ok);
    cdsMedicamentos->CommandText = QStringLiteral("         SELECT CM.COD, CM.CONVENIOS_COD, CM.MEDIC_COD, M.NOME, "
                                                  "        CM.ATIVO, CM.USUARIO_COD, CM.DTALT "
                                                  " FROM CONVENIOS_MEDIC CM "
                                                  "     INNER JOIN MEDIC M ON M.COD = CM.MEDIC_COD "
                                                  " WHERE CM.CONVENIOS_COD = ? ORDER BY M.NOME ");
    cdsMedicamentos->SetParams({ok ? codigo : qint64(-1)});
}

// Closing first forces BeforeOpen to run again with the present code. Pending rows do not survive
// this, so cdsConvenioAfterScroll checks for them beforehand and btnMenosClick copies them out and
// back.
void TfrmInstituicao::recarregaMedicamentos()
{
    if (!cdsMedicamentos->Connection()) return;
    cdsMedicamentos->Close();
    cdsMedicamentos->Open();
}

// Moves to the institution with this code. When the text is not a number or no row matches, a new
// record is started, unless one is already being inserted, in which case that one is kept.
void TfrmInstituicao::localiza(const QString& codigo)
{
    bool ok = false;
    const qint64 n = codigo.toLongLong(&ok);
    if (!ok || !cdsConvenio->Locate(Cod, n)) {
        if (cdsConvenio->State() != TDataSetState::dsInsert) NovaInstituicao();
    }
}

// Keeps the state and code as they were before typing; dbedtCodigoExit passes both to SaidaCodigo.
void TfrmInstituicao::dbedtCodigoEnter()
{
    if (!cdsConvenio->Active()) return;
    EstadoAnterior = cdsConvenio->State();
    CodigoAnterior = cdsConvenio->FieldByName(Cod)->AsString();
}

void TfrmInstituicao::dbedtCodigoExit()
{
    if (!cdsConvenio->Active()) return;
    QString codigo;
    try {
        // The guard object lives just for this block, so it is released before any record is
        // moved, and also when SaidaCodigo throws. An abort ends the exit handling without a move.
        const TFuncaoConfig::TJanelaEmAcao janela(this);
        codigo = TFuncaoConfig::SaidaCodigo(cdsConvenio, EstadoAnterior, Cod, CodigoAnterior);
    } catch (const EAbort&) {
        return;
    }
    // An insert with no name and no medicine changes is dropped before the move. If SaidaCodigo
    // returned "12" on such a blank record, the insert is cancelled and localiza then looks for
    // 12. The code was copied beforehand because the field's value goes with the cancelled row.
    if (cdsConvenio->State() == TDataSetState::dsInsert
        && cdsConvenio->FieldByName(QStringLiteral("NOME"))->AsString().trimmed().isEmpty()
        && cdsMedicamentos->ChangeCount() == 0)
        cdsConvenio->Cancel();
    localiza(codigo);
}

void TfrmInstituicao::spbtnPesqCodClick()
{
    // The button takes no focus, so it is moved here by hand. Another field being edited then gets
    // its exit handling before the pending changes are examined.
    dbedtCodigo->setFocus(Qt::OtherFocusReason);
    try {
        if (!SalvaPendencias(true)) return;
    } catch (const EAbort&) {
        return;
    }
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Grupo"), QStringLiteral("E"), 280);
    pesquisa.AdicionaColuna(QStringLiteral("Tipo"), QStringLiteral("Tipo"), QStringLiteral("C"), 35);
    const QString codigo = pesquisa.Pesquisa(QStringLiteral("Convênios"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                             QStringLiteral("Select Cod, Nome, Tipo from Convenios order by Nome"), false);
    if (codigo.isEmpty()) return;
    // Saving or discarding may have left a blank insert open. It is cancelled first, so the chosen
    // institution is located from a settled dataset.
    if (cdsConvenio->State() == TDataSetState::dsInsert) cdsConvenio->Cancel();
    localiza(codigo);
}

// ---------------------------------------------------------------- address codes

void TfrmInstituicao::mostraNome(QLineEdit* codigo, QLineEdit* nome, const QString& sql)
{
    // Cleared before any check, so an empty, non-numeric or unknown code shows a blank instead of
    // the previous name.
    nome->clear();
    bool ok = false;
    const qint64 n = codigo->text().trimmed().toLongLong(&ok);
    if (!ok || !dmGeral) return;
    // SDS1 is a query shared through dmGeral and the next AbreSQL1 replaces its rows, so the value
    // is read at once.
    if (TFuncaoGeral::AbreSQL1(sql, {n}) > 0) nome->setText(dmGeral->SDS1->Fields().front()->AsString().toUpper());
}

void TfrmInstituicao::dbedtCodCidadeExit()
{
    mostraNome(dbedtCodCidade, edtNomeCidade, QStringLiteral("select nome_cidades from cidades where codi_cidades = ?"));
}

void TfrmInstituicao::dbedtCodBairroExit()
{
    mostraNome(dbedtCodBairro, edtNomeBairro, QStringLiteral("select nome_bairros from bairros where codi_bairros = ?"));
}

void TfrmInstituicao::dbedtCodRuaExit()
{
    mostraNome(dbedtCodRua, edtNomeRua, QStringLiteral("select nome_ruas from ruas where codi_ruas = ?"));
}

// The three address searches follow the same steps: run the search with the code edit as target,
// pass the result on with the next field of the address, then refresh the name. The last call is
// explicit because a value set by code raises no focus event.
void TfrmInstituicao::spbtnPesqCidadeClick()
{
    TPesq_Monta::Pesquisa(QStringLiteral("frmMunicipio"), QStringLiteral("spbtnPesqCidade"), false, dbedtCodCidade, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(cdsConvenio, dbedtCodCidade, dbedtCodBairro);
    dbedtCodCidadeExit();
}

void TfrmInstituicao::spbtnPesqBairroClick()
{
    TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnPesqBairro"), false, dbedtCodBairro, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(cdsConvenio, dbedtCodBairro, dbedtCodRua);
    dbedtCodBairroExit();
}

void TfrmInstituicao::spbtnPesqRuaClick()
{
    TPesq_Monta::Pesquisa(QStringLiteral("frmLogradouro"), QStringLiteral("spbtnPesqRua"), false, dbedtCodRua, nullptr);
    TFuncaoConfig::PreencheCampoPesquisa(cdsConvenio, dbedtCodRua, dbedtNumero);
    dbedtCodRuaExit();
}

// ---------------------------------------------------------------- medicines

QString TfrmInstituicao::NomeMedicamento(const QString& codigo)
{
    bool ok = false;
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    if (!ok || !dmGeral) return QString();
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("select nomeabr from medic where cod = ?"), {n}) <= 0) return QString();
    return dmGeral->SDS1->FieldByName(QStringLiteral("NOMEABR"))->AsString();
}

void TfrmInstituicao::edtCodMedicExit()
{
    edtNomeMedic->clear();
    const QString texto = edtCodMedic->text().trimmed();
    // A name is shown for a single code alone: "12" is looked up, while "12,15" leaves the name
    // blank.
    if (!texto.isEmpty() && !texto.contains(QLatin1Char(','))) edtNomeMedic->setText(NomeMedicamento(texto));
}

void TfrmInstituicao::spbtnPesquisaMedicamentosClick()
{
    edtCodMedic->setFocus(Qt::OtherFocusReason);
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("MARCA"), QStringLiteral("Marca"), QStringLiteral("C"), 35);
    pesquisa.AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome do Medicamento"), QStringLiteral("E"), 225);
    pesquisa.ExecutaPesquisa(QStringLiteral("Medicamentos"), QStringLiteral("COD"), QStringLiteral("NOME"),
                             QStringLiteral("SELECT 'N' AS MARCA, M.COD, M.NOME FROM MEDIC M WHERE M.ATIVO = 1 "),
                             QString(), QStringLiteral("MARCA"));
    TFuncaoConfig::AcrescentaMarcadosPesquisa(edtCodMedic, QStringLiteral("MARCA"), QStringLiteral("COD"));
    edtCodMedicExit();
    btnMais->setFocus(Qt::OtherFocusReason);
}

// Adds each code in edtCodMedic as a pending row of the current institution. With "12, 15,x", 12
// and 15 are added and x is skipped because it is not a number. Nothing reaches the
// CONVENIOS_MEDIC table until SalvaPendencias runs.
void TfrmInstituicao::btnMaisClick()
{
    const QString instituicao = codigoInstituicao();
    if (instituicao.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Convêncio deve ser selecionado"), dbedtCodigo);
        return;
    }
    if (edtCodMedic->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Escolha ao menos um medicamento para continuar"), edtCodMedic);
        return;
    }
    try {
        if (!cdsMedicamentos->Active()) recarregaMedicamentos();
        if (TFuncaoGeral::EmEdicao(cdsMedicamentos)) cdsMedicamentos->Cancel();
        for (const QString& parte : edtCodMedic->text().split(QLatin1Char(','))) {
            const QString codigo = parte.trimmed();
            bool ok = false;
            const qint64 medic = codigo.toLongLong(&ok);
            if (!ok) continue;
            bool jaInserido = false;
            const int campo = cdsMedicamentos->FieldByName(QStringLiteral("MEDIC_COD"))->Index();
            // Rows appended earlier in this same loop are compared as well, so with "12,12" the
            // second 12 is reported as already present.
            for (int i = 0; i < cdsMedicamentos->RecordCount() && !jaInserido; ++i)
                jaInserido = cdsMedicamentos->RowValue(i, campo).toLongLong() == medic;
            if (jaInserido) {
                TFuncaoGeral::Mensagem(QStringLiteral("Medicamento ") + codigo + QStringLiteral(" já inserido"));
                continue;
            }
            cdsMedicamentos->Append();
            // The key comes from the generator now, so the pending row already has its COD and
            // keeps it if btnMenosClick has to copy it.
            cdsMedicamentos->SetValue(Cod, TFuncaoGeral::ValorGenerator(QStringLiteral("CONVENIOS_MEDIC"), true));
            cdsMedicamentos->SetValue(QStringLiteral("CONVENIOS_COD"), instituicao.toLongLong());
            cdsMedicamentos->SetValue(QStringLiteral("MEDIC_COD"), medic);
            cdsMedicamentos->SetValue(QStringLiteral("ATIVO"), QStringLiteral("S"));
            cdsMedicamentos->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? QVariant(dmGeral->CodigoUsuario.toLongLong()) : QVariant());
            // Filled for display in the grid; the update hook in conecta keeps NOME out of the
            // write.
            cdsMedicamentos->SetValue(QStringLiteral("NOME"), NomeMedicamento(codigo));
            cdsMedicamentos->Post();
        }
        // Reached when the loop has finished without an exception, so after an error the codes
        // stay in the field.
        edtCodMedic->clear();
        edtNomeMedic->clear();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Drops the row that was being filled. Rows posted earlier in the loop remain in the list
        // as pending.
        if (TFuncaoGeral::EmEdicao(cdsMedicamentos)) cdsMedicamentos->Cancel();
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
    }
}

// Removes the current medicine row at once. A stored row is deleted from the
// database by itself: rows added and not yet saved stay pending, to be saved
// with the institution or dropped by Cancelar.
void TfrmInstituicao::btnMenosClick()
{
    try {
        if (!cdsMedicamentos->Active()) return;
        if (TFuncaoGeral::EmEdicao(cdsMedicamentos)) cdsMedicamentos->Cancel();
        if (cdsMedicamentos->IsEmpty()) return;
        if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja deletar este registro"),
                             mbYes | mbNo)
            != mbYes)
            return;
        // A row that was never saved has nothing to delete in the database, so removing it from
        // memory is enough.
        if (cdsMedicamentos->UpdateStatus() == TUpdateStatus::usInserted) {
            cdsMedicamentos->Delete();
            return;
        }
        const qint64 codigo = cdsMedicamentos->FieldByName(Cod)->AsLargeInt();
        // Runs outside the datasets' pending updates, so it is not undone by Cancelar.
        TFuncaoConfig::ExecutaIsolado(*Conexao(), QStringLiteral("delete from convenios_medic where cod = ?"), {codigo});
        // The list is read again; the rows still pending go back into it as they were.
        QList<QVector<QVariant>> pendentes;
        // Copies the unsaved rows by field position before the reload wipes them. With five stored
        // rows and two pending, deleting a stored one gives four from the database and then the
        // two appended again.
        for (int i = 0; i < cdsMedicamentos->RecordCount(); ++i) {
            if (cdsMedicamentos->RowStatus(i) != TUpdateStatus::usInserted) continue;
            QVector<QVariant> valores;
            for (int f = 0; f < cdsMedicamentos->FieldCount(); ++f) valores << cdsMedicamentos->RowValue(i, f);
            pendentes << valores;
        }
        recarregaMedicamentos();
        for (const auto& valores : pendentes) {
            cdsMedicamentos->Append();
            // Restores every field, including the generated COD, so the rows are saved later under
            // the same keys. The second bound protects against a reopened list with more columns
            // than the copy.
            for (int f = 0; f < cdsMedicamentos->FieldCount() && f < valores.size(); ++f)
                cdsMedicamentos->Fields()[f]->SetValue(valores[f]);
            cdsMedicamentos->Post();
        }
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        if (TFuncaoGeral::EmEdicao(cdsMedicamentos)) cdsMedicamentos->Cancel();
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
    }
}

// ---------------------------------------------------------------- save, cancel, delete

bool TfrmInstituicao::SalvaPendencias(bool Pergunta)
{
    // Medicines added to an institution keep it pending even when the
    // institution itself was not touched.
    const bool medicamentosPendentes = cdsMedicamentos->Active() && cdsMedicamentos->ChangeCount() > 0;
    if (!medicamentosPendentes
        && TFuncaoConfig::SemAlteracaoPendente(cdsConvenio, QStringLiteral("NOME"), metaObject()->className(),
                                               SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Answering no discards the changes of both datasets and starts a new record, so the
        // caller may find an insert open afterwards.
        BtnCancelarClick();
        return true;
    }
    if (cdsConvenio->FieldByName(QStringLiteral("NOME"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome não informado"), dbedtNome);
        return false;
    }
    // When medicines alone changed, the institution is still in browse state. It must enter edit
    // before USU can be set and the row posted.
    if (cdsConvenio->State() == TDataSetState::dsBrowse) cdsConvenio->Edit();
    cdsConvenio->SetValue(QStringLiteral("USU"), dmGeral ? QVariant(dmGeral->CodigoUsuario.toLongLong()) : QVariant());
    cdsConvenio->Post();
    // The institution and its medicines in one transaction.
    return TClientDataSet::ApplyUpdates(QList<TClientDataSet*>{cdsConvenio, cdsMedicamentos}) == 0;
}

void TfrmInstituicao::btnGravarClick()
{
    bool gravou = false;
    try {
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        return;
    }
    // A successful save clears the form for the next record; a refused one leaves the typed data
    // in place for correction.
    if (gravou && !SomenteLeitura) NovaInstituicao();
}

// For each dataset the open edit is cancelled first, then the posted but unsaved changes. The
// medicine changes must be gone before NovaInstituicao, because cdsConvenioAfterScroll reloads the
// list just when none are pending.
void TfrmInstituicao::BtnCancelarClick()
{
    cdsConvenio->Cancel();
    cdsConvenio->CancelUpdates();
    cdsMedicamentos->Cancel();
    cdsMedicamentos->CancelUpdates();
    NovaInstituicao();
}

// Deletes the current stored institution after checking that no row of encami_medico refers to it.
// That check comes before the confirmation, so the user is not asked about a deletion that would
// be refused anyway.
void TfrmInstituicao::btnExcluirClick()
{
    if (SomenteLeitura || !cdsConvenio->Active() || cdsConvenio->State() == TDataSetState::dsInsert
        || cdsConvenio->IsEmpty())
        return;
    const qint64 codigo = cdsConvenio->FieldByName(Cod)->AsLargeInt();
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("select cod from encami_medico where conveniado = ?"), {codigo}) > 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Impossivel Excluir, possui vinculo com Encaminhamento Médico"));
        return;
    }
    if (TFuncaoGeral::CancelaExclusao()) return;
    if (TFuncaoGeral::EmEdicao(cdsConvenio)) cdsConvenio->Cancel();
    cdsConvenio->Delete();
    // Delete changes the dataset in memory and this call sends it to the database. On errors the
    // cancellation brings the row back on screen.
    if (cdsConvenio->ApplyUpdates(0) != 0) {
        // Refused by the database: the institution stays.
        cdsConvenio->CancelUpdates();
        return;
    }
    BtnCancelarClick();
}

// The four navigation handlers differ just in the letter given to Navega, which also receives the
// prior and next buttons in every case.
void TfrmInstituicao::btnFirstClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsConvenio, QStringLiteral("F"), true); }
void TfrmInstituicao::btnPriorClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsConvenio, QStringLiteral("P"), true); }
void TfrmInstituicao::btnNextClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsConvenio, QStringLiteral("N"), true); }
void TfrmInstituicao::btnLastClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsConvenio, QStringLiteral("L"), true); }
void TfrmInstituicao::btnFecharClick() { fechaJanela(); }
