/*
 * Lists procedures under a set of filters, with the occupations and the CIDs of the current one,
 * and offers a small dialog to change some of its flags. The filter controls lead to
 * AbreProcedimentos, which builds one statement from the state of the screen and reopens
 * cdsProcedimentos. Each move in that data set runs cdsProcedimentosAfterScroll, which refreshes
 * the counts, the two detail grids and the selected row. A filter by occupation or CID takes over
 * its detail grid, which then stops following the current procedure. The dialog has no data of its
 * own: it is bound to the same cdsProcedimentos, so its edits are made on the list's current
 * record.
 */
#include "UProcedimentos.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmProcedimentos);
REGISTRA_CLASSE(TfrmProced_Altera);

namespace {

// Occupations tied to one procedure. kCBOFiltro below returns the same columns for a single
// occupation, so cdsCBO and its grid can switch between the two statements; a column changed in
// one must be changed in the other.
const QString kCBODoProcedimento = QStringLiteral(
    "Select distinct c.codigo, c.descricao, c.medico from cbo c inner join procednovo_cbo p "
    " on p.cod_cbo = c.codigo  where p.proced_cod = ? order by c.descricao ");
const QString kCBOFiltro = QStringLiteral(
    "Select distinct c.codigo, c.descricao, c.medico from cbo c where c.codigo = ? order by c.descricao ");
// The same pair for the CIDs: those tied to the procedure, or the single one used as a filter,
// with equal columns.
const QString kCIDDoProcedimento = QStringLiteral(
    "Select distinct c.cod, c.descr from cid10 c inner join procednovo_cid p "
    " on p.cod_cid = c.cod  where p.proced_cod = ? order by c.descr ");
const QString kCIDFiltro = QStringLiteral("Select distinct c.cod, c.descr from cid10 c where c.cod = ? order by c.descr ");

// Common setup of the three grids: whole rows, one at a time, with no editing in the cells. The
// model must already have its columns, because their widths are worked out here.
QTableView* grade(QWidget* pai, const char* nome, TDataSetModel* modelo)
{
    auto* g = componente<QTableView>(pai, nome);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    // Each column at least as wide as its title, so that no title is cut.
    QHeaderView* h = g->horizontalHeader();
    for (int c = 0; c < modelo->columnCount(); ++c) h->resizeSection(c, qMax(h->sectionSize(c), h->sectionSizeHint(c)));
    return g;
}

// A box that only shows a value: it cannot be typed in and Tab passes over it. The centred form is
// narrow, for short codes and flags.
QLineEdit* caixaLeitura(QWidget* pai, const char* nome, bool centrada = false)
{
    auto* e = componente<QLineEdit>(pai, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (centrada) {
        e->setAlignment(Qt::AlignCenter);
        e->setMaximumWidth(40);
    }
    return e;
}

// Puts the buttons in a box and an exclusive group of their own. Radio buttons under one parent
// exclude each other, so the sets of this form must be separated for each to keep its own choice.
QGroupBox* grupo(QWidget* pai, const QString& titulo, std::initializer_list<QRadioButton*> botoes)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QHBoxLayout(g);
    auto* exclusivo = new QButtonGroup(g);
    for (QRadioButton* b : botoes) {
        b->setParent(g);
        l->addWidget(b);
        exclusivo->addButton(b);
    }
    return g;
}

// Field value without outer blanks, so that codes padded by the database compare and bind cleanly.
QString texto(const TClientDataSet* ds, const char* campo)
{
    return ds->FieldByName(QLatin1String(campo))->AsString().trimmed();
}

} // namespace

// ---------------------------------------------------------------- register

TfrmProcedimentos::TfrmProcedimentos(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmProcedimentos"));
    setWindowTitle(QStringLiteral("Procedimentos"));
    cdsProcedimentos = new TClientDataSet(this, QStringLiteral("cdsProcedimentos"));
    // The list is a join, so the table that receives the changes has to be named.
    cdsProcedimentos->UpdateTableName = QStringLiteral("PROCEDNOVO");
    cdsCBO = new TClientDataSet(this, QStringLiteral("cdsCBO"));
    cdsCID = new TClientDataSet(this, QStringLiteral("cdsCID"));
    // The widgets and models must exist before conecta binds and connects them.
    montaTela();
    conecta();
}

void TfrmProcedimentos::montaTela()
{
    cboxTipoFinanc = componente<QComboBox>(this, "cboxTipoFinanc");
    auto* lblFinanc = rotulo(QStringLiteral("Financiamento:"), cboxTipoFinanc, this, QStringLiteral("lblFinanc"));
    rbRegTodos = botao<QRadioButton>(this, "rbRegTodos", QStringLiteral("Todos Registros"));
    rbRegConsolIndiv = botao<QRadioButton>(this, "rbRegConsolIndiv", QStringLiteral("Consol. / Individ."));
    rbRegConsolidado = botao<QRadioButton>(this, "rbRegConsolidado", QStringLiteral("BPA Consolidado"));
    rbRegIndividualizado = botao<QRadioButton>(this, "rbRegIndividualizado", QStringLiteral("BPA Individualizado"));
    rbRegConsolIndiv->setChecked(true);
    auto* gbRegistro = grupo(this, QStringLiteral("Registro"),
                             {rbRegTodos, rbRegConsolIndiv, rbRegConsolidado, rbRegIndividualizado});
    edtIdadeMin = componente<QSpinBox>(this, "edtIdadeMin");
    edtIdadeMax = componente<QSpinBox>(this, "edtIdadeMax");
    edtIdadeMax->setAccessibleName(QStringLiteral("Idade máxima"));
    for (QSpinBox* s : {edtIdadeMin, edtIdadeMax}) {
        s->setRange(0, 120);
        s->setButtonSymbols(QAbstractSpinBox::NoButtons);
        s->setMaximumWidth(50);
    }
    // 110 is the value at which AbreProcedimentos leaves out the upper age condition, so the form
    // starts with no limit although the box accepts up to 120.
    edtIdadeMax->setValue(110);
    auto* lblIdade = rotulo(QStringLiteral("Intervalo de Idade:"), edtIdadeMin, this, QStringLiteral("lblIdade"));
    rbStatusTodos = botao<QRadioButton>(this, "rbStatusTodos", QStringLiteral("Todos"));
    rbStatusAtivos = botao<QRadioButton>(this, "rbStatusAtivos", QStringLiteral("Ativos"));
    rbStatusInativos = botao<QRadioButton>(this, "rbStatusInativos", QStringLiteral("Inativos"));
    // Checked only after the register buttons were moved into their own box. While both sets
    // shared this form as parent, checking this one would have unchecked rbRegConsolIndiv.
    rbStatusAtivos->setChecked(true);
    auto* gbStatus = grupo(this, QStringLiteral(" Status "), {rbStatusTodos, rbStatusAtivos, rbStatusInativos});
    edtPesq = componente<QLineEdit>(this, "edtPesq");
    auto* lblPesq = rotulo(QStringLiteral("Pesquisar por.:"), edtPesq, this, QStringLiteral("lblPesq"));

    // Builds one filter row: the code box, the read-only name and the search button. The button
    // takes no focus, so clicking it does not by itself fire the FocusOut of the code box, which
    // reopens the list.
    auto codigo = [this](QLineEdit*& e, QLineEdit*& nome, QToolButton*& b, const char* ne, const char* nn, const char* nb,
                         int tamanho) {
        e = componente<QLineEdit>(this, ne);
        e->setMaxLength(tamanho);
        e->setMaximumWidth(100);
        nome = caixaLeitura(this, nn);
        b = botao<QToolButton>(this, nb, QStringLiteral("..."));
        b->setFocusPolicy(Qt::NoFocus);
    };
    codigo(edtProced, edtNomeProced, spbtnProced, "edtProced", "edtNomeProced", "spbtnProced", 10);
    codigo(edtCBO, edtNomeCBO, spbtnCBO, "edtCBO", "edtNomeCBO", "spbtnCBO", 6);
    codigo(edtCID, edtNomeCID, spbtnCID, "edtCID", "edtNomeCID", "spbtnCID", 4);
    spbtnCBO->setToolTip(QStringLiteral("Pesquisa CBO"));
    spbtnCID->setToolTip(QStringLiteral("Pesquisa CID"));
    auto* lblProced = rotulo(QStringLiteral("Proced.:"), edtProced, this, QStringLiteral("lblProced"));
    auto* lblCBO = rotulo(QStringLiteral("C.B.O.:"), edtCBO, this, QStringLiteral("lblCBO"));
    auto* lblCID = rotulo(QStringLiteral("C.I.D.:"), edtCID, this, QStringLiteral("lblCID"));
    rbOrdemCodigo = botao<QRadioButton>(this, "rbOrdemCodigo", QStringLiteral("Código"));
    rbOrdemDescricao = botao<QRadioButton>(this, "rbOrdemDescricao", QStringLiteral("Descrição"));
    rbOrdemFinanc = botao<QRadioButton>(this, "rbOrdemFinanc", QStringLiteral("Financiam."));
    rbOrdemCodigo->setChecked(true);
    auto* gbOrdem = grupo(this, QStringLiteral("  Ordem "), {rbOrdemCodigo, rbOrdemDescricao, rbOrdemFinanc});

    m_modeloProcedimentos = new TDataSetModel(cdsProcedimentos, this);
    // The column positions matter elsewhere: the loop below hides 8 to 11, from COMPLEX to
    // EXIGE_CBO, and conecta draws column 2, ATIVO, as a check box. Inserting a column means
    // changing those numbers too.
    m_modeloProcedimentos->SetColumns(
        {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ATIVO"), QStringLiteral("TPFINANC"),
         QStringLiteral("IDADE_MIN"), QStringLiteral("IDADE_MAX"), QStringLiteral("VALOR"), QStringLiteral("REGISTRO"),
         QStringLiteral("COMPLEX"), QStringLiteral("VALIDA_IDADE"), QStringLiteral("SEXO"), QStringLiteral("EXIGE_CBO")},
        {QStringLiteral("Código"), QStringLiteral("Descrição do Procedimento"), QStringLiteral("Ativo"),
         QStringLiteral("Tipo de Financiamento"), QStringLiteral("Idd.Min."), QStringLiteral("Idd.Max."),
         QStringLiteral("Valor"), QStringLiteral("Reg."), QStringLiteral("Complexidade"), QStringLiteral("Valida"),
         QStringLiteral("Sexo"), QStringLiteral("CBO")});
    grdProcedimentos = grade(this, "grdProcedimentos", m_modeloProcedimentos);
    grdProcedimentos->horizontalHeader()->setStretchLastSection(false);
    // These columns stay out of the grid because the detail boxes under it show the same fields
    // for the current row.
    for (int c = 8; c <= 11; ++c) grdProcedimentos->setColumnHidden(c, true);
    edtQtdeProced = caixaLeitura(this, "edtQtdeProced");
    edtQtdeProced->setAccessibleName(QStringLiteral("Quantidade de procedimentos"));
    edtQtdeProced->setMaximumWidth(70);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);

    dbedtNome = caixaLeitura(this, "dbedtNome");
    dbedtExigeCBO = caixaLeitura(this, "dbedtExigeCBO", true);
    dbedtValidaIdade = caixaLeitura(this, "dbedtValidaIdade", true);
    dbedtSexo = caixaLeitura(this, "dbedtSexo", true);
    dbedtComplex = caixaLeitura(this, "dbedtComplex", true);
    dbedtExigeCID = caixaLeitura(this, "dbedtExigeCID", true);
    dbedtPacto = caixaLeitura(this, "dbedtPacto", true);

    m_modeloCBO = new TDataSetModel(cdsCBO, this);
    m_modeloCBO->SetColumns({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("MEDICO")},
                            {QStringLiteral("Código"), QStringLiteral("Descrição do CBO"), QStringLiteral("Médico")});
    grdCBO = grade(this, "grdCBO", m_modeloCBO);
    grdCBO->horizontalHeader()->setStretchLastSection(false);
    edtQtdeCBO = caixaLeitura(this, "edtQtdeCBO");
    edtQtdeCBO->setAccessibleName(QStringLiteral("Quantidade de CBOs"));
    m_modeloCID = new TDataSetModel(cdsCID, this);
    m_modeloCID->SetColumns({QStringLiteral("COD"), QStringLiteral("DESCR")},
                            {QStringLiteral("Código"), QStringLiteral("Descrição do CID")});
    grdCID = grade(this, "grdCID", m_modeloCID);
    edtQtdeCID = caixaLeitura(this, "edtQtdeCID");
    edtQtdeCID->setAccessibleName(QStringLiteral("Quantidade de CIDs"));

    btnAltera = botao<QPushButton>(this, "btnAltera", QStringLiteral("Altera"));
    btnImprime = botao<QPushButton>(this, "btnImprime", QStringLiteral("Imprime"));
    btnFecha = botao<QPushButton>(this, "btnFecha", QStringLiteral("Fecha"));

    auto* filtros = new QGridLayout;
    filtros->addWidget(lblFinanc, 0, 0);
    filtros->addWidget(cboxTipoFinanc, 0, 1);
    filtros->addWidget(gbRegistro, 0, 2, 1, 3);
    filtros->addWidget(lblIdade, 1, 0);
    auto* idades = new QHBoxLayout;
    idades->addWidget(edtIdadeMin);
    idades->addWidget(edtIdadeMax);
    idades->addStretch();
    filtros->addLayout(idades, 1, 1);
    filtros->addWidget(gbStatus, 1, 2);
    filtros->addWidget(gbOrdem, 1, 3);
    filtros->addWidget(lblPesq, 2, 0);
    filtros->addWidget(edtPesq, 2, 1, 1, 4);
    int linha = 3;
    // The first element spells out the tuple type, which the shorter ones after it need in order
    // to be converted. Its order is label, code, name, button, while the row places the button
    // before the name.
    for (auto [l, e, n, b] : {std::tuple<QLabel*, QLineEdit*, QLineEdit*, QToolButton*>{lblProced, edtProced, edtNomeProced, spbtnProced},
                              {lblCBO, edtCBO, edtNomeCBO, spbtnCBO},
                              {lblCID, edtCID, edtNomeCID, spbtnCID}}) {
        filtros->addWidget(l, linha, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(e);
        h->addWidget(b);
        h->addWidget(n, 1);
        filtros->addLayout(h, linha, 1, 1, 4);
        ++linha;
    }
    auto* navegacao = new QHBoxLayout;
    navegacao->addWidget(edtQtdeProced);
    navegacao->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) navegacao->addWidget(b);

    auto* detalhe = new QGridLayout;
    detalhe->addWidget(rotulo(QStringLiteral("Descrição.:"), dbedtNome, this), 0, 0);
    detalhe->addWidget(dbedtNome, 0, 1, 1, 7);
    int col = 0;
    for (auto [t, e] : {std::pair<const char*, QLineEdit*>{"Exige CBO.:", dbedtExigeCBO}, {"Valida Idade.:", dbedtValidaIdade},
                        {"Sexo.:", dbedtSexo}, {"Complex.:", dbedtComplex}, {"Exige CID.:", dbedtExigeCID},
                        {"Pactuação.:", dbedtPacto}}) {
        // Each pair takes two columns, and eight columns make a row. The fourth pair has col 6 and
        // lands in row 1, columns 6 and 7; the fifth has col 8, so 1 + 8 / 8 puts it in row 2 at
        // column 0.
        detalhe->addWidget(rotulo(QString::fromUtf8(t), e, this), 1 + col / 8, col % 8);
        detalhe->addWidget(e, 1 + col / 8, col % 8 + 1);
        col += 2;
    }
    auto* detalhes = new QHBoxLayout;
    auto* colCBO = new QVBoxLayout;
    colCBO->addWidget(grdCBO);
    colCBO->addWidget(edtQtdeCBO);
    auto* colCID = new QVBoxLayout;
    colCID->addWidget(grdCID);
    colCID->addWidget(edtQtdeCID);
    detalhes->addLayout(colCBO);
    detalhes->addLayout(colCID);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(filtros);
    principal->addWidget(grdProcedimentos, 2);
    principal->addLayout(navegacao);
    principal->addLayout(detalhe);
    principal->addLayout(detalhes, 1);
    principal->addLayout(linhaDeBotoes({btnAltera, btnImprime, btnFecha}));
}

void TfrmProcedimentos::conecta()
{
    DataBinding::bindCheckColumn(grdProcedimentos, m_modeloProcedimentos, 2);
    // MEDICO holds "1" and "0", so the two values are given explicitly.
    DataBinding::bindCheckColumn(grdCBO, m_modeloCBO, 2, QStringLiteral("1"), QStringLiteral("0"));
    DataBinding::bindEdit(dbedtNome, cdsProcedimentos, QStringLiteral("NOME"));
    DataBinding::bindEdit(dbedtExigeCBO, cdsProcedimentos, QStringLiteral("EXIGE_CBO"));
    DataBinding::bindEdit(dbedtValidaIdade, cdsProcedimentos, QStringLiteral("VALIDA_IDADE"));
    DataBinding::bindEdit(dbedtSexo, cdsProcedimentos, QStringLiteral("SEXO"));
    DataBinding::bindEdit(dbedtComplex, cdsProcedimentos, QStringLiteral("COMPLEX"));
    DataBinding::bindEdit(dbedtExigeCID, cdsProcedimentos, QStringLiteral("EXIGE_CID"));
    DataBinding::bindEdit(dbedtPacto, cdsProcedimentos, QStringLiteral("PACTO"));

    // Set again after each opening, since AbreProcedimentos replaces the statement and reopens the
    // data set for every change of filter.
    cdsProcedimentos->AfterOpen = [](TClientDataSet& ds) {
        // The grid's marks only show; the joined register type is never written.
        for (const char* campo : {"ATIVO", "REGISTRO"})
            if (TField* f = ds.FindField(QLatin1String(campo))) f->ReadOnly = true;
        // REGISTRO comes from procedregistro through the join and is no column of the PROCEDNOVO
        // update.
        if (TField* f = ds.FindField(QStringLiteral("REGISTRO"))) f->InUpdate = false;
    };
    cdsProcedimentos->AfterScroll = [this](TClientDataSet&) { cdsProcedimentosAfterScroll(); };
    // A changed procedure is found by its code alone.
    cdsProcedimentos->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields()) f->InKey = false;
        ds.FieldByName(QStringLiteral("CODIGO"))->InKey = true;
    };
    // The detail grids are for reading only, and the check marks of MEDICO must not change the
    // data.
    for (TClientDataSet* ds : {cdsCBO, cdsCID})
        ds->AfterOpen = [](TClientDataSet& d) {
            for (const auto& f : d.Fields()) f->ReadOnly = true;
        };
    // The grid row and the record number follow each other: row 4 is record 5. This side moves the
    // data set only when they differ, and cdsProcedimentosAfterScroll moves the grid only when
    // they differ, so the two do not call each other without end.
    connect(grdProcedimentos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                if (atual.isValid() && cdsProcedimentos->Active() && atual.row() + 1 != cdsProcedimentos->RecNo())
                    cdsProcedimentos->SetRecNo(atual.row() + 1);
            });
    connect(grdProcedimentos, &QTableView::clicked, this, &TfrmProcedimentos::grdProcedimentosCellClick);
    connect(grdProcedimentos, &QTableView::doubleClicked, this, &TfrmProcedimentos::btnAlteraClick);

    // activated and clicked fire for the user's action only, so filling the combo box or checking
    // a button in code does not query the database.
    connect(cboxTipoFinanc, &QComboBox::activated, this, &TfrmProcedimentos::AbreProcedimentos);
    for (QRadioButton* b : {rbRegTodos, rbRegConsolIndiv, rbRegConsolidado, rbRegIndividualizado, rbStatusTodos,
                            rbStatusAtivos, rbStatusInativos})
        connect(b, &QRadioButton::clicked, this, &TfrmProcedimentos::AbreProcedimentos);
    for (QRadioButton* b : {rbOrdemCodigo, rbOrdemDescricao, rbOrdemFinanc})
        connect(b, &QRadioButton::clicked, this, &TfrmProcedimentos::OrdemClick);
    // These boxes act when the focus leaves them, not on each key; eventFilter turns that into a
    // query.
    for (QWidget* w : std::initializer_list<QWidget*>{edtPesq, edtIdadeMin, edtIdadeMax, edtProced, edtCBO, edtCID, dbedtComplex})
        w->installEventFilter(this);
    connect(spbtnProced, &QToolButton::clicked, this, &TfrmProcedimentos::spbtnProcedClick);
    connect(spbtnCBO, &QToolButton::clicked, this, &TfrmProcedimentos::spbtnCBOClick);
    connect(spbtnCID, &QToolButton::clicked, this, &TfrmProcedimentos::spbtnCIDClick);
    // The four buttons differ only in the letter passed for first, previous, next and last. Moving
    // the data set runs its AfterScroll, which brings the grid and the details along.
    connect(btnFirst, &QPushButton::clicked, this, [this] { TFuncaoConfig::Navega(btnPrior, btnNext, cdsProcedimentos, QStringLiteral("F"), false); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { TFuncaoConfig::Navega(btnPrior, btnNext, cdsProcedimentos, QStringLiteral("P"), false); });
    connect(btnNext, &QPushButton::clicked, this, [this] { TFuncaoConfig::Navega(btnPrior, btnNext, cdsProcedimentos, QStringLiteral("N"), false); });
    connect(btnLast, &QPushButton::clicked, this, [this] { TFuncaoConfig::Navega(btnPrior, btnNext, cdsProcedimentos, QStringLiteral("L"), false); });
    connect(btnAltera, &QPushButton::clicked, this, &TfrmProcedimentos::btnAlteraClick);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmProcedimentos::btnImprimeClick);
    connect(btnFecha, &QPushButton::clicked, this, &TfrmProcedimentos::btnFechaClick);
}

bool TfrmProcedimentos::eventFilter(QObject* watched, QEvent* event)
{
    // The complexity box tells the abbreviated name under the mouse.
    if (watched == dbedtComplex && event->type() == QEvent::Enter)
        dbedtComplex->setToolTip(cdsProcedimentos->Active() && !cdsProcedimentos->IsEmpty() ? texto(cdsProcedimentos, "ABREV")
                                                                                            : QString());
    // F2 in one of the three code boxes opens its search and is consumed; anywhere else it goes on
    // to the base form.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        if (watched == edtProced) spbtnProcedClick();
        else if (watched == edtCBO) spbtnCBOClick();
        else if (watched == edtCID) spbtnCIDClick();
        if (watched == edtProced || watched == edtCBO || watched == edtCID) return true;
    }
    // Leaving a filter box applies it, whether or not its text changed. The three code boxes have
    // methods of their own because they also look up a name; the others only reopen the list.
    if (event->type() == QEvent::FocusOut) {
        if (watched == edtProced) edtProcedExit();
        else if (watched == edtCBO) edtCBOExit();
        else if (watched == edtCID) edtCIDExit();
        else if (watched == edtPesq || watched == edtIdadeMin || watched == edtIdadeMax) AbreProcedimentos();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmProcedimentos::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PosicionaForm(objectName(), 2, 5);
    // The connections must be set before AbreProcedimentos, which opens the list and, through it,
    // both detail sets.
    for (TClientDataSet* ds : {cdsProcedimentos, cdsCBO, cdsCID}) ds->SetConnection(&dmConexao->SQLConexao);
    cboxTipoFinanc->clear();
    // The blank first entry stands for no filter by financing type, since AbreProcedimentos skips
    // an empty text.
    cboxTipoFinanc->addItem(QString());
    TClientDataSet financ;
    financ.SetConnection(&dmConexao->SQLConexao);
    financ.CommandText = QStringLiteral("Select distinct tpfinanc from procednovo where tpfinanc is not null order by tpfinanc");
    financ.Open();
    for (financ.First(); !financ.Eof(); financ.Next()) cboxTipoFinanc->addItem(financ.Fields().front()->AsString());
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The destructor puts the cursor back on every way out of the block, also when the query
        // throws.
        struct Restaura {
            ~Restaura() { QApplication::restoreOverrideCursor(); }
        } restaura;
        rbOrdemCodigo->setChecked(true);
        AbreProcedimentos();
    }
    edtIdadeMin->setValue(0);
    grdProcedimentos->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the statement from the filters on screen and reopens the list on its first row. The
// parameters are positional, so each value is added together with its piece of text: first those
// of the joins, then those of the where clause. A condition inserted between them must add its
// value at the same point.
void TfrmProcedimentos::AbreProcedimentos()
{
    // Reopening can lead back here, for instance through a focus change, and such a call is
    // ignored while one is running.
    if (m_abrindo) return;
    m_abrindo = true;
    // Clears the flag on every exit. Left set after a failed query, it would block all later
    // calls.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{m_abrindo};
    // The left join keeps procedures without a register type, and a procedure with several types
    // appears once for each.
    QString sql = QStringLiteral(
        "Select pn.codigo, pn.nome, pn.complex, pn.tpfinanc, pn.idade_min, pn.idade_max, pn.valida_idade,"
        " pn.sexo, pn.valor, pn.ativo, pn.exige_cbo, pn.exige_cid, pn.abrev, pn.pacto, rg.registro "
        " from procednovo pn  left join procedregistro rg on rg.procednovo = pn.codigo");
    QVariantList params;
    // An inner join serves as the filter: only procedures tied to the given occupation remain. The
    // CID filter below does the same, and with both set a procedure needs both ties.
    if (!m_cboFiltro.isEmpty()) {
        sql += QStringLiteral(" inner join procednovo_cbo cb on cb.proced_cod = pn.codigo and cb.cod_cbo = ?");
        params << m_cboFiltro;
    }
    if (!m_cidFiltro.isEmpty()) {
        sql += QStringLiteral(" inner join procednovo_cid ci on ci.proced_cod = pn.codigo and ci.cod_cid = ?");
        params << m_cidFiltro;
    }
    // A condition that is always present, so that each filter below can simply begin with "and".
    sql += QStringLiteral(" where pn.Codigo > 0 ");
    if (!cboxTipoFinanc->currentText().trimmed().isEmpty()) {
        sql += QStringLiteral(" and pn.tpfinanc = ?");
        params << cboxTipoFinanc->currentText();
    }
    if (rbRegConsolIndiv->isChecked()) sql += QStringLiteral(" and rg.registro < '03'");
    else if (rbRegConsolidado->isChecked()) sql += QStringLiteral(" and rg.registro = '01'");
    else if (rbRegIndividualizado->isChecked()) sql += QStringLiteral(" and rg.registro = '02'");
    // 0 means no lower limit. With 10 typed, a procedure whose idade_min is 12 stays, one with 5
    // goes, and one holding 999 stays whatever the limit.
    if (edtIdadeMin->value() > 0) {
        sql += QStringLiteral(" and (pn.idade_min = 999 or pn.idade_min >= ?)");
        params << edtIdadeMin->value();
    }
    // Any value from 110 up adds no condition. With 60 typed, an idade_max of 50 or 999 stays and
    // one of 80 goes.
    if (edtIdadeMax->value() < 110) {
        sql += QStringLiteral(" and (pn.idade_max = 999 or pn.idade_max <= ?)");
        params << edtIdadeMax->value();
    }
    if (rbStatusAtivos->isChecked()) sql += QStringLiteral(" and pn.Ativo = 'S'");
    else if (rbStatusInativos->isChecked()) sql += QStringLiteral(" and pn.Ativo = 'N'");
    if (!edtPesq->text().trimmed().isEmpty()) {
        // "containing" finds the text anywhere in the name, not just at its start.
        sql += QStringLiteral(" and upper(pn.nome) containing ?");
        params << edtPesq->text().trimmed().toUpper();
    }
    if (!edtProced->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" and pn.Codigo = ?");
        params << edtProced->text().trimmed();
    }
    // The same three orders are given in OrdemClick for rows already loaded; the two places must
    // agree, or the order would change at the next query.
    if (rbOrdemDescricao->isChecked()) sql += QStringLiteral(" order by pn.nome");
    else if (rbOrdemFinanc->isChecked()) sql += QStringLiteral(" order by pn.tpfinanc, pn.nome");
    else sql += QStringLiteral(" order by pn.codigo");
    cdsProcedimentos->Close();
    cdsProcedimentos->CommandText = sql;
    cdsProcedimentos->SetParams(params);
    cdsProcedimentos->Open();
    // All rows are fetched at once, so that the count shown beside the navigation buttons covers
    // the whole list.
    cdsProcedimentos->FetchAll();
    cdsProcedimentos->First();
    // Called directly so that the counts and details are also refreshed when First has no row to
    // move to.
    cdsProcedimentosAfterScroll();
}

// Opens one of the detail sets with a statement that takes a single code, and reads all its rows
// so that the count is complete.
void TfrmProcedimentos::abreDetalhe(TClientDataSet* ds, const QString& sql, const QString& valor)
{
    ds->Close();
    ds->CommandText = sql;
    ds->SetParams({valor});
    ds->Open();
    ds->FetchAll();
    ds->First();
}

// Brings the rest of the screen in line with the current procedure. It runs on each move of the
// data set and is also called directly after a reopening, a sort or the clearing of a filter.
void TfrmProcedimentos::cdsProcedimentosAfterScroll()
{
    if (!cdsProcedimentos->Active()) return;
    edtQtdeProced->setText(QString::number(cdsProcedimentos->RecordCount()));
    // With an empty list the details are asked for -1, a code outside the range above 0 that the
    // list accepts, and so the procedure shown before does not leave its details behind.
    const QString codigo = cdsProcedimentos->IsEmpty() ? QStringLiteral("-1") : texto(cdsProcedimentos, "CODIGO");
    // While an occupation filter is set, cdsCBO keeps that single occupation and is not reloaded.
    // The CID grid has its own test, so one can be fixed while the other follows the procedure.
    if (m_cboFiltro.isEmpty()) abreDetalhe(cdsCBO, kCBODoProcedimento, codigo);
    if (m_cidFiltro.isEmpty()) abreDetalhe(cdsCID, kCIDDoProcedimento, codigo);
    edtQtdeCBO->setText(QString::number(cdsCBO->Active() ? cdsCBO->RecordCount() : 0));
    edtQtdeCID->setText(QString::number(cdsCID->Active() ? cdsCID->RecordCount() : 0));
    // RecNo counts from 1 and grid rows from 0. A record number of 0 gives -1 and leaves the
    // selection alone.
    const int linha = cdsProcedimentos->RecNo() - 1;
    if (linha >= 0 && grdProcedimentos->currentIndex().row() != linha)
        grdProcedimentos->setCurrentIndex(m_modeloProcedimentos->index(linha, 0));
}

// Sorts the rows already loaded instead of querying again. The current procedure is not kept: the
// list goes back to its first row, and the details are refreshed for it.
void TfrmProcedimentos::OrdemClick()
{
    if (!cdsProcedimentos->Active()) return;
    if (rbOrdemDescricao->isChecked()) cdsProcedimentos->SortBy(QStringLiteral("NOME"));
    else if (rbOrdemFinanc->isChecked()) cdsProcedimentos->SortBy(QStringLiteral("TPFINANC;NOME"));
    else cdsProcedimentos->SortBy(QStringLiteral("CODIGO"));
    cdsProcedimentos->First();
    cdsProcedimentosAfterScroll();
}

// The name is only a help to the reader: an unknown code leaves it empty, yet still filters, and
// so empties the list.
void TfrmProcedimentos::edtProcedExit()
{
    edtNomeProced->clear();
    const QString codigo = edtProced->text().trimmed();
    if (!codigo.isEmpty()
        && TFuncaoGeral::AbreSQL1(QStringLiteral("Select Nome from procednovo where Codigo = ?"), {codigo}) > 0)
        edtNomeProced->setText(dmGeral->SDS1->Fields().front()->AsString());
    AbreProcedimentos();
}

// A typed occupation freezes its grid on it and keeps only its procedures;
// an inactive one is said so and filters all the same.
void TfrmProcedimentos::edtCBOExit()
{
    edtNomeCBO->clear();
    m_cboFiltro = edtCBO->text().trimmed();
    if (m_cboFiltro.isEmpty()) {
        cdsProcedimentosAfterScroll();
        return;
    }
    // The filter is already stored in m_cboFiltro, so the reopening that follows leaves this grid
    // as loaded here and adds the join for the occupation.
    abreDetalhe(cdsCBO, kCBOFiltro, m_cboFiltro);
    AbreProcedimentos();
    if (!cdsCBO->IsEmpty()) edtNomeCBO->setText(texto(cdsCBO, "DESCRICAO"));
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("Select ativo from cbo where codigo = ?"), {m_cboFiltro}) > 0
        && dmGeral->SDS1->Fields().front()->AsString().trimmed() == QLatin1String("N"))
        TFuncaoGeral::Mensagem(QStringLiteral("C.B.O. inativo. Não será aceito"));
}

void TfrmProcedimentos::edtCIDExit()
{
    edtNomeCID->clear();
    // Typed in lower case, a code is still searched in capitals: "a00" filters as "A00".
    m_cidFiltro = edtCID->text().trimmed().toUpper();
    if (m_cidFiltro.isEmpty()) {
        cdsProcedimentosAfterScroll();
        return;
    }
    abreDetalhe(cdsCID, kCIDFiltro, m_cidFiltro);
    AbreProcedimentos();
    // AbreSQL1 leaves its result in the shared SDS1, which is read at once, before another query
    // can replace it.
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("Select descr from cid10 where cod = ?"), {m_cidFiltro}) > 0)
        edtNomeCID->setText(dmGeral->SDS1->Fields().front()->AsString());
}

// The key chosen goes to the code box through PreencheCampoPesquisa. The filter itself is applied
// by edtProcedExit when that box loses the focus. An empty key, for a search closed without a
// choice, changes nothing.
void TfrmProcedimentos::spbtnProcedClick()
{
    edtProced->setFocus(Qt::OtherFocusReason);
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 80);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Procedimento"), QStringLiteral("E"), 450);
    const QString chave = pesquisa.Pesquisa(QStringLiteral("Procedimento"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
                                            QStringLiteral("Select p.codigo, p.nome from procednovo p order by p.nome"), false);
    if (!chave.isEmpty()) TFuncaoConfig::PreencheCampoPesquisa(nullptr, edtProced, grdProcedimentos, chave);
}

void TfrmProcedimentos::spbtnCBOClick()
{
    edtCBO->setFocus(Qt::OtherFocusReason);
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Descricao"), QStringLiteral("Descrição do CBO"), QStringLiteral("E"), 310);
    // Offers only active occupations that some procedure uses. An inactive one can still be typed,
    // and edtCBOExit then warns about it.
    const QString chave = pesquisa.Pesquisa(
        QStringLiteral("CBO"), QStringLiteral("Codigo"), QStringLiteral("Descricao"),
        QStringLiteral("Select distinct c.codigo, c.descricao from cbo c inner join procednovo_cbo p"
                       "  on p.cod_cbo = c.codigo where c.ativo = 'S' order by c.descricao"),
        false);
    if (!chave.isEmpty()) TFuncaoConfig::PreencheCampoPesquisa(nullptr, edtCBO, grdProcedimentos, chave);
}

void TfrmProcedimentos::spbtnCIDClick()
{
    edtCID->setFocus(Qt::OtherFocusReason);
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Descr"), QStringLiteral("Descrição do CID"), QStringLiteral("E"), 300);
    // The join limits the choice to CIDs tied to some procedure, so a chosen one is not unknown to
    // the link table.
    const QString chave = pesquisa.Pesquisa(
        QStringLiteral("CID"), QStringLiteral("Cod"), QStringLiteral("Descr"),
        QStringLiteral("Select Distinct c.cod, c.descr from cid10 c  inner join procednovo_cid pc "
                       " on pc.cod_cid = c.cod  order by c.descr"),
        false);
    if (!chave.isEmpty()) TFuncaoConfig::PreencheCampoPesquisa(nullptr, edtCID, grdProcedimentos, chave);
}

// A click on a row also copies its procedure code to the clipboard, replacing what was there.
void TfrmProcedimentos::grdProcedimentosCellClick()
{
    if (cdsProcedimentos->Active() && !cdsProcedimentos->IsEmpty())
        QApplication::clipboard()->setText(texto(cdsProcedimentos, "CODIGO"));
}

void TfrmProcedimentos::btnAlteraClick()
{
    if (!cdsProcedimentos->Active() || cdsProcedimentos->IsEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecione um procedimento"));
        return;
    }
    // The record is put in edit state before the dialog opens, since the dialog's check boxes are
    // bound to this same data set and row.
    cdsProcedimentos->Edit();
    TFuncaoConfig::AbreForm(QStringLiteral("frmProced_Altera"), 0, 0, 0);
}

void TfrmProcedimentos::btnImprimeClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmListaProcedimentos"), 0, 0, 0); }

void TfrmProcedimentos::btnFechaClick() { fechaJanela(); }

// ---------------------------------------------------------------- change dialog

TfrmProced_Altera::TfrmProced_Altera(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmProced_Altera"));
    setWindowTitle(QStringLiteral("Alteração de Procedimentos"));
    FormStyle = fsNormal;
    dbedtAbrev = componente<QLineEdit>(this, "dbedtAbrev");
    dbedtAbrev->setMaxLength(30);
    // Not typed by the user: the text comes from the bound field, which dbedtAbrevEnter fills when
    // it is empty. The length of 30 is the same as the cut made there.
    dbedtAbrev->setReadOnly(true);
    auto* lblAbrev = rotulo(QStringLiteral("Abreviado.:"), dbedtAbrev, this, QStringLiteral("lblAbrev"));
    dbedtNome = componente<QLineEdit>(this, "dbedtNome");
    dbedtNome->setReadOnly(true);
    dbchkExigeCBO = botao<QCheckBox>(this, "dbchkExigeCBO", QStringLiteral("Exige CBO para este Procedimento"));
    dbchkExigeCID = botao<QCheckBox>(this, "dbchkExigeCID", QStringLiteral("Exige CID para este Procedimento"));
    dbchkPacto = botao<QCheckBox>(this, "dbchkPacto", QStringLiteral("Procedimento de Pactuação"));
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("&Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    auto* grade = new QGridLayout;
    grade->addWidget(lblAbrev, 0, 0);
    grade->addWidget(dbedtAbrev, 0, 1);
    grade->addWidget(dbedtNome, 1, 0, 1, 2);
    grade->addWidget(dbchkExigeCBO, 2, 0, 1, 2);
    grade->addWidget(dbchkExigeCID, 3, 0, 1, 2);
    grade->addWidget(dbchkPacto, 4, 0, 1, 2);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnFechar}));
    // Needed to notice the focus entering the box, which is what triggers the filling of an empty
    // abbreviation.
    dbedtAbrev->installEventFilter(this);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmProced_Altera::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmProced_Altera::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmProced_Altera::btnFecharClick);
    // The dialog works on the register window found by name. Without that window it stays unbound,
    // and saving only closes it.
    Liga(qobject_cast<TfrmProcedimentos*>(TFuncaoConfig::LocalizaForm(QStringLiteral("frmProcedimentos"))));
}

// Binds the controls to the register's data set. A null register or the one already linked returns
// at once, so repeated calls do not bind twice.
void TfrmProced_Altera::Liga(TfrmProcedimentos* cadastro)
{
    if (!cadastro || cadastro == m_cadastro) return;
    m_cadastro = cadastro;
    TClientDataSet* ds = cadastro->cdsProcedimentos;
    DataBinding::bindEdit(dbedtAbrev, ds, QStringLiteral("ABREV"));
    DataBinding::bindEdit(dbedtNome, ds, QStringLiteral("NOME"));
    DataBinding::bindCheckBox(dbchkExigeCBO, ds, QStringLiteral("EXIGE_CBO"));
    DataBinding::bindCheckBox(dbchkExigeCID, ds, QStringLiteral("EXIGE_CID"));
    DataBinding::bindCheckBox(dbchkPacto, ds, QStringLiteral("PACTO"));
}

bool TfrmProced_Altera::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtAbrev && event->type() == QEvent::FocusIn) dbedtAbrevEnter();
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmProced_Altera::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Giving this box the focus also runs dbedtAbrevEnter, so an empty abbreviation is proposed as
    // soon as the dialog shows.
    dbedtAbrev->setFocus(Qt::OtherFocusReason);
}

// Fills an empty abbreviation from the name and leaves an existing one untouched. A name of 42
// characters gives its first 30; a shorter one is taken whole.
void TfrmProced_Altera::dbedtAbrevEnter()
{
    if (!m_cadastro) return;
    TClientDataSet* ds = m_cadastro->cdsProcedimentos;
    if (!ds->Active() || ds->IsEmpty() || !texto(ds, "ABREV").isEmpty()) return;
    // btnAlteraClick normally has the record in edit state already; this covers a data set that is
    // only being browsed.
    if (ds->State() == TDataSetState::dsBrowse) ds->Edit();
    // The abbreviation keeps what fits of the name.
    ds->FieldByName(QStringLiteral("ABREV"))->SetValue(ds->FieldByName(QStringLiteral("NOME"))->AsString().left(30));
}

// Writes the changes and closes the dialog. An update error, a database exception or an abort
// returns early, so the dialog stays open with the user's values.
void TfrmProced_Altera::btnGravarClick()
{
    if (m_cadastro) {
        TClientDataSet* ds = m_cadastro->cdsProcedimentos;
        try {
            // Ends the edit in progress before the changes are counted; the values just ticked
            // would otherwise not be among them.
            ds->CheckBrowseMode();
            if (ds->ChangeCount() > 0) {
                if (ds->ApplyUpdates(0) != 0) return;
                // The code is read before the reopening, which goes to the first row, and is then
                // used to return to the changed procedure.
                const QString codigo = texto(ds, "CODIGO");
                m_cadastro->AbreProcedimentos();
                ds->Locate(QStringLiteral("CODIGO"), codigo);
            }
        } catch (const DbError&) {
            return;
        } catch (const EAbort&) {
            return;
        }
    }
    fechaJanela();
}

void TfrmProced_Altera::btnCancelarClick()
{
    if (m_cadastro) {
        // Two steps are needed: Cancel ends the edit in progress, and CancelUpdates drops changes
        // that the data set holds but has not sent to the database.
        m_cadastro->cdsProcedimentos->Cancel();
        m_cadastro->cdsProcedimentos->CancelUpdates();
    }
    fechaJanela();
}

void TfrmProced_Altera::btnFecharClick() { fechaJanela(); }
