#include "UConfig_Aux.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmConfig_Aux);

// The filter of a page's dataset: ATIVO, GRUPO and a part of DESCRICAO
// (upper case); an empty condition lets every row through.
class TFiltroParametros : public QSortFilterProxyModel {
public:
    TFiltroParametros(TClientDataSet* ds, QObject* parent) : QSortFilterProxyModel(parent), m_ds(ds) {}

    QString Ativo;
    QString Grupo;
    QString Descricao;
    int ColunaCentralizada = -1;

    void Aplica() { invalidateFilter(); }
    void Limpa()
    {
        Ativo.clear();
        Grupo.clear();
        Descricao.clear();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::TextAlignmentRole && index.column() == ColunaCentralizada) return int(Qt::AlignCenter);
        return QSortFilterProxyModel::data(index, role);
    }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex&) const override
    {
        if (!m_ds->Active()) return false;
        auto valor = [&](const char* campo) {
            const TField* f = m_ds->FindField(QLatin1String(campo));
            return f ? m_ds->RowValue(linha, f->Index()).toString().trimmed() : QString();
        };
        if (!Ativo.isEmpty() && valor("ATIVO") != Ativo) return false;
        if (!Grupo.isEmpty() && valor("GRUPO") != Grupo) return false;
        if (!Descricao.isEmpty() && !valor("DESCRICAO").toUpper().contains(Descricao)) return false;
        return true;
    }

private:
    TClientDataSet* m_ds;
};

namespace {

const QString kDicaGrid = QStringLiteral("F6-Ativa ou Inativa o parâmetro. F8-Marca ou Desmarca.");

// FLAG and ATIVO columns: the mark picture, centred in the cell.
class TMarcaDelegate : public QStyledItemDelegate {
public:
    TMarcaDelegate(TClientDataSet* ds, QSortFilterProxyModel* filtro, const QString& campo, QObject* parent)
        : QStyledItemDelegate(parent), m_ds(ds), m_filtro(filtro), m_campo(campo)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        const bool selecionada = option.state & QStyle::State_Selected;
        painter->setBrush(selecionada ? option.palette.highlight() : option.palette.base());
        painter->setPen(Qt::NoPen);
        painter->fillRect(option.rect, painter->brush());
        QRect celula = option.rect;
        celula.setTop(option.rect.top() + std::max(0, (option.rect.height() - 16) / 2));
        TFuncaoConfig::DesenhaMarcaGrid(painter, celula, 0, 1, QStringLiteral("S"), m_campo, m_ds,
                                        m_filtro->mapToSource(index).row());
        painter->restore();
    }

private:
    TClientDataSet* m_ds;
    QSortFilterProxyModel* m_filtro;
    QString m_campo;
};

QString semAtalho(QString caption)
{
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}


} // namespace

TfrmConfig_Aux::TfrmConfig_Aux(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmConfig_Aux"));
    setWindowTitle(QStringLiteral("Configurações Parametrizadas do Sistema"));
    resize(780, 503);
    cdsFlag = new TClientDataSet(this, QStringLiteral("cdsFlag"));
    cdsDias = new TClientDataSet(this, QStringLiteral("cdsDias"));
    cdsLink = new TClientDataSet(this, QStringLiteral("cdsLink"));
    montaTela();
    conecta();
}

TfrmConfig_Aux::~TfrmConfig_Aux()
{
    // The application's focus signal must not reach a window being destroyed.
    if (qApp) disconnect(qApp, nullptr, this, nullptr);
}

void TfrmConfig_Aux::montaTela()
{
    auto* raiz = new QVBoxLayout(this);

    // Group, filter, inactive rows, order and count.
    cbbGrupo = new QComboBox(this);
    cbbGrupo->setObjectName(QStringLiteral("cbbGrupo"));
    cbbGrupo->setMinimumWidth(150);
    lblGrupo = rotulo(QStringLiteral("Grupo.:"), cbbGrupo, this, "lblGrupo");
    edtFiltro = new QLineEdit(this);
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    edtFiltro->setToolTip(QStringLiteral("Filtra pesquisa"));
    lblFiltro = rotulo(QStringLiteral("Filtro.:"), edtFiltro, this, "lblFiltro");
    chkInativas = new QCheckBox(QStringLiteral("Inativas"), this);
    chkInativas->setObjectName(QStringLiteral("chkInativas"));
    rgOrdem = new QGroupBox(QStringLiteral("  Ordenar por  "), this);
    rgOrdem->setObjectName(QStringLiteral("rgOrdem"));
    rbDataAlteracao = new QRadioButton(QStringLiteral("Data de Alteração"), rgOrdem);
    rbDataAlteracao->setObjectName(QStringLiteral("rbDataAlteracao"));
    rbGrupoDescricao = new QRadioButton(QStringLiteral("Grupo + Descrição"), rgOrdem);
    rbGrupoDescricao->setObjectName(QStringLiteral("rbGrupoDescricao"));
    rbDataAlteracao->setChecked(true);
    auto* ordem = new QHBoxLayout(rgOrdem);
    ordem->addWidget(rbDataAlteracao);
    ordem->addWidget(rbGrupoDescricao);
    edtQuantidade = new QLineEdit(this);
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    edtQuantidade->setReadOnly(true);
    edtQuantidade->setFocusPolicy(Qt::ClickFocus);
    edtQuantidade->setToolTip(QStringLiteral("Quantidade de Registros"));
    edtQuantidade->setAccessibleName(QStringLiteral("Quantidade de Registros"));
    edtQuantidade->setMaximumWidth(120);

    auto* topo = new QHBoxLayout;
    topo->addWidget(lblGrupo);
    topo->addWidget(cbbGrupo);
    topo->addWidget(lblFiltro);
    topo->addWidget(edtFiltro, 1);
    topo->addWidget(chkInativas);
    topo->addWidget(rgOrdem);
    topo->addWidget(edtQuantidade);
    raiz->addLayout(topo);

    // The three pages.
    pgcParametros = new QTabWidget(this);
    pgcParametros->setObjectName(QStringLiteral("pgcParametros"));
    tsMarcadores = new QWidget;
    tsMarcadores->setObjectName(QStringLiteral("tsMarcadores"));
    tsDias = new QWidget;
    tsDias->setObjectName(QStringLiteral("tsDias"));
    tsLink = new QWidget;
    tsLink->setObjectName(QStringLiteral("tsLink"));
    pgcParametros->addTab(tsMarcadores, QStringLiteral("Marcadores"));
    pgcParametros->addTab(tsDias, QStringLiteral("Dias / Códigos"));
    pgcParametros->addTab(tsLink, QStringLiteral("Link / Caminho"));

    grdFlag = new QTableView(tsMarcadores);
    grdFlag->setObjectName(QStringLiteral("grdFlag"));
    auto* layFlag = new QVBoxLayout(tsMarcadores);
    layFlag->addWidget(grdFlag);

    grdDias = new QTableView(tsDias);
    grdDias->setObjectName(QStringLiteral("grdDias"));
    dbedtDias = new QLineEdit(tsDias);
    dbedtDias->setObjectName(QStringLiteral("dbedtDias"));
    dbedtDias->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), dbedtDias));
    dbedtDias->setMaximumWidth(120);
    lblDias = rotulo(QStringLiteral("Digite o valor do parâmetro.:"), dbedtDias, tsDias, "lblDias");
    auto* layDias = new QVBoxLayout(tsDias);
    layDias->addWidget(grdDias);
    auto* linhaDias = new QHBoxLayout;
    linhaDias->addWidget(lblDias);
    linhaDias->addWidget(dbedtDias);
    linhaDias->addStretch(1);
    layDias->addLayout(linhaDias);

    grdLink = new QTableView(tsLink);
    grdLink->setObjectName(QStringLiteral("grdLink"));
    dbedtValor = new QLineEdit(tsLink);
    dbedtValor->setObjectName(QStringLiteral("dbedtValor"));
    lblValor = rotulo(QStringLiteral("Caminho / Link.:"), dbedtValor, tsLink, "lblValor");
    btnAlterar = new QPushButton(QStringLiteral("Alterar"), tsLink);
    btnAlterar->setObjectName(QStringLiteral("btnAlterar"));
    auto* layLink = new QVBoxLayout(tsLink);
    layLink->addWidget(grdLink);
    auto* linhaLink = new QHBoxLayout;
    linhaLink->addWidget(lblValor);
    linhaLink->addWidget(dbedtValor, 1);
    linhaLink->addWidget(btnAlterar);
    layLink->addLayout(linhaLink);
    raiz->addWidget(pgcParametros, 1);

    // Navigator, change date and buttons.
    btnPrimeiro = new QToolButton(this);
    btnPrimeiro->setObjectName(QStringLiteral("btnPrimeiro"));
    btnPrimeiro->setText(QStringLiteral("|<"));
    btnPrimeiro->setAccessibleName(QStringLiteral("Primeiro"));
    btnPrimeiro->setToolTip(QStringLiteral("Primeiro"));
    btnUltimo = new QToolButton(this);
    btnUltimo->setObjectName(QStringLiteral("btnUltimo"));
    btnUltimo->setText(QStringLiteral(">|"));
    btnUltimo->setAccessibleName(QStringLiteral("Último"));
    btnUltimo->setToolTip(QStringLiteral("Último"));
    dbedtAlterado = new QLineEdit(this);
    dbedtAlterado->setObjectName(QStringLiteral("dbedtAlterado"));
    dbedtAlterado->setReadOnly(true);
    dbedtAlterado->setFocusPolicy(Qt::ClickFocus);
    dbedtAlterado->setMaximumWidth(150);
    lblAlterado = rotulo(QStringLiteral("Alterado.:"), dbedtAlterado, this, "lblAlterado");
    btnGravar = new QPushButton(QStringLiteral("Gravar (F4)"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto* base = new QHBoxLayout;
    base->addWidget(btnPrimeiro);
    base->addWidget(btnUltimo);
    base->addSpacing(12);
    base->addWidget(lblAlterado);
    base->addWidget(dbedtAlterado);
    base->addStretch(1);
    base->addWidget(btnGravar);
    base->addWidget(btnFechar);
    raiz->addLayout(base);

    m_paginas[0] = {cdsFlag, grdFlag, nullptr, nullptr};
    m_paginas[1] = {cdsDias, grdDias, nullptr, nullptr};
    m_paginas[2] = {cdsLink, grdLink, nullptr, nullptr};
    const QString descricao = QStringLiteral("Descrição do parâmetro");
    montaGrid(m_paginas[0], {QStringLiteral("FLAG"), QStringLiteral("DESCRICAO"), QStringLiteral("GRUPO"), QStringLiteral("ATIVO")},
              {QStringLiteral("Marca"), descricao, QStringLiteral("Grupo"), QStringLiteral("Ativo")});
    montaGrid(m_paginas[1], {QStringLiteral("DIAS"), QStringLiteral("DESCRICAO"), QStringLiteral("GRUPO"), QStringLiteral("ATIVO")},
              {QStringLiteral("Dias"), descricao, QStringLiteral("Grupo"), QStringLiteral("Ativo")});
    montaGrid(m_paginas[2], {QStringLiteral("VALOR"), QStringLiteral("DESCRICAO"), QStringLiteral("GRUPO"), QStringLiteral("ATIVO")},
              {QStringLiteral("Parâmetro"), descricao, QStringLiteral("Grupo"), QStringLiteral("Ativo")});
    m_paginas[1].filtro->ColunaCentralizada = 0;
    grdFlag->setItemDelegateForColumn(0, new TMarcaDelegate(cdsFlag, m_paginas[0].filtro, QStringLiteral("FLAG"), grdFlag));
    grdLink->setColumnWidth(0, 260);

    // Value edits: shown always, written only after a double click or "Alterar".
    DataBinding::bindEdit(dbedtDias, cdsDias, QStringLiteral("DIAS"));
    DataBinding::bindEdit(dbedtValor, cdsLink, QStringLiteral("VALOR"));
    liberaEdicao(dbedtDias, false);
    liberaEdicao(dbedtValor, false);
}

void TfrmConfig_Aux::montaGrid(Pagina& p, const QStringList& campos, const QStringList& titulos)
{
    p.modelo = new TDataSetModel(p.ds, p.grid);
    p.modelo->SetColumns(campos, titulos);
    p.filtro = new TFiltroParametros(p.ds, p.grid);
    p.filtro->setSourceModel(p.modelo);
    p.filtro->setDynamicSortFilter(false);
    QTableView* g = p.grid;
    g->setModel(p.filtro);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setToolTip(kDicaGrid);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setColumnWidth(0, 60);
    g->setColumnWidth(1, 420);
    g->setColumnWidth(2, 110);
    g->setColumnWidth(3, 50);
    g->setItemDelegateForColumn(3, new TMarcaDelegate(p.ds, p.filtro, QStringLiteral("ATIVO"), g));
}

void TfrmConfig_Aux::conecta()
{
    connect(cbbGrupo, &QComboBox::currentIndexChanged, this, &TfrmConfig_Aux::cbbGrupoChange);
    connect(chkInativas, &QCheckBox::clicked, this, &TfrmConfig_Aux::chkInativasClick);
    connect(rbDataAlteracao, &QRadioButton::clicked, this, &TfrmConfig_Aux::rgOrdemClick);
    connect(rbGrupoDescricao, &QRadioButton::clicked, this, &TfrmConfig_Aux::rgOrdemClick);
    connect(edtFiltro, &QLineEdit::textChanged, this, &TfrmConfig_Aux::edtFiltroChange);
    connect(pgcParametros, &QTabWidget::currentChanged, this, [this] {
        pgcParametrosChanging();
        pgcParametrosChange();
    });
    connect(grdFlag, &QTableView::doubleClicked, this, &TfrmConfig_Aux::grdFlagDblClick);
    connect(grdDias, &QTableView::doubleClicked, this, &TfrmConfig_Aux::grdDiasDblClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TfrmConfig_Aux::btnAlterarClick);
    connect(btnPrimeiro, &QToolButton::clicked, this, &TfrmConfig_Aux::btnPrimeiroClick);
    connect(btnUltimo, &QToolButton::clicked, this, &TfrmConfig_Aux::btnUltimoClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmConfig_Aux::btnGravarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmConfig_Aux::btnFecharClick);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antigo, QWidget* novo) {
        if (antigo == edtFiltro) edtFiltroExit(novo);
        else if (antigo == dbedtDias) dbedtDiasExit();
        else if (antigo == dbedtValor) dbedtValorExit();
        if (novo == dbedtDias) dbedtDiasEnter();
        else if (novo == dbedtValor) dbedtValorEnter();
    });
    for (Pagina& p : m_paginas) {
        const Pagina* pag = &p;
        // Grid row and dataset record move together.
        connect(p.grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this, pag](const QModelIndex& atual) {
                    if (m_sincronizando || !atual.isValid()) return;
                    m_sincronizando = true;
                    pag->ds->SetRecNo(pag->filtro->mapToSource(atual).row() + 1);
                    m_sincronizando = false;
                    mostraAlterado();
                });
        connect(p.ds, &TClientDataSet::recordChanged, this, [this, pag] {
            sincronizaGrid(*pag);
            mostraAlterado();
        });
        connect(p.ds, &TClientDataSet::layoutChanged, this, [this, pag] { sincronizaGrid(*pag); });
    }
}

// ---------------------------------------------------------------- showing

void TfrmConfig_Aux::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    resize(width(), 503);
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(QString::fromLatin1(metaObject()->className()),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    btnGravar->setEnabled(!SomenteLeitura);
    btnAlterar->setEnabled(!SomenteLeitura);
    if (cdsFlag->Active()) return;   // shown again: the pages keep their state
    {
        const QSignalBlocker b(pgcParametros);
        pgcParametros->setCurrentWidget(tsMarcadores);
    }
    abreDataSets();
    aplicaOrdem();
    aplicaFiltro();
    pgcParametrosChange();
}

void TfrmConfig_Aux::abreDataSets()
{
    // Groups: "Geral", "Cadastros" and the top-level entries of the main menu.
    QStringList menu;
    if (dmConexao) {
        for (int i = 0; i < dmConexao->MenuCaptions.size(); ++i) {
            const QString numero = dmConexao->MenuNumeros.value(i);
            if (numero.size() == 2 || numero.contains(QLatin1String("00.00.00")))
                menu << semAtalho(dmConexao->MenuCaptions.at(i));
        }
    }
    {
        const QSignalBlocker b(cbbGrupo);
        cbbGrupo->clear();
        cbbGrupo->addItem(QStringLiteral("Todos"));
        cbbGrupo->addItem(QStringLiteral("Geral"));
        cbbGrupo->addItems(menu);
        cbbGrupo->setCurrentIndex(0);
    }
    QString sql = QStringLiteral("Select c.cod, c.campo, c.flag, c.descricao, c.grupo, c.ativo, c.tipo, c.valor, ")
        + QStringLiteral(" c.usuario_cod, c.DtAlt, c.Dias, Cast(c.DtAlt as Date) as Ordem  from config_aux c ")
        + QStringLiteral(" where (c.grupo = ? or c.grupo = ?");
    QVariantList grupos{QStringLiteral("Geral"), QStringLiteral("Cadastros")};
    for (const QString& g : menu) {
        sql += QStringLiteral(" or c.grupo = ?");
        grupos << g;
    }
    sql += QStringLiteral(" ) and c.tipo = ?");
    const char* tipos[] = {"F", "D", "L"};
    for (int i = 0; i < 3; ++i) {
        TClientDataSet* ds = m_paginas[i].ds;
        ds->Close();
        ds->CommandText = sql;
        ds->SetParams(QVariantList(grupos) << QString::fromLatin1(tipos[i]));
        ds->Open();
        // Updates locate the row by its key alone.
        ds->SetKeyFields({QStringLiteral("COD")});
        ds->FieldByName(QStringLiteral("ORDEM"))->InUpdate = false;
    }
}

// ---------------------------------------------------------------- order and filter

void TfrmConfig_Aux::aplicaOrdem()
{
    const QString ordem = rbDataAlteracao->isChecked() ? QStringLiteral("ORDEM DESC;DESCRICAO")
                                                       : QStringLiteral("GRUPO;DESCRICAO");
    for (Pagina& p : m_paginas) {
        if (!p.ds->Active()) continue;
        p.ds->SortBy(ordem);
        ajustaRegistro(p);
    }
}

void TfrmConfig_Aux::aplicaFiltro()
{
    const QString ativo = chkInativas->isChecked() ? QStringLiteral("N") : QStringLiteral("S");
    const QString grupo = cbbGrupo->currentText() == QLatin1String("Todos") ? QString() : cbbGrupo->currentText();
    for (Pagina& p : m_paginas) {
        p.filtro->Limpa();
        p.filtro->Ativo = ativo;
        p.filtro->Grupo = grupo;
        p.filtro->Aplica();
        ajustaRegistro(p);
    }
    atualizaQuantidade();
}

void TfrmConfig_Aux::cbbGrupoChange() { aplicaFiltro(); }

void TfrmConfig_Aux::chkInativasClick() { aplicaFiltro(); }

void TfrmConfig_Aux::rgOrdemClick() { aplicaOrdem(); }

void TfrmConfig_Aux::edtFiltroChange()
{
    // Every group, active or not; with more than two letters, by description.
    {
        const QSignalBlocker b(cbbGrupo);
        cbbGrupo->setCurrentIndex(0);
    }
    Pagina& p = m_paginas[0];
    p.filtro->Limpa();
    const QString texto = edtFiltro->text();
    if (texto.size() > 2) p.filtro->Descricao = texto.toUpper();
    p.filtro->Aplica();
    ajustaRegistro(p);
    atualizaQuantidade();
}

void TfrmConfig_Aux::edtFiltroKeyDown(int& Key)
{
    switch (Key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        moveVisivel(m_paginas[0], Key == Qt::Key_Up ? -1 : 1);
        grdFlag->setFocus(Qt::OtherFocusReason);
        Key = 0;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        alterna(cdsFlag, QStringLiteral("FLAG"));
        Key = 0;
        break;
    default:
        break;
    }
}

void TfrmConfig_Aux::edtFiltroExit(QWidget* proximo)
{
    if (!proximo || proximo == btnFechar || proximo == grdFlag || !isAncestorOf(proximo)) return;
    grdFlag->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- pages

void TfrmConfig_Aux::pgcParametrosChanging()
{
    // A value being typed is posted before the page goes.
    btnGravar->setFocus(Qt::OtherFocusReason);
    for (Pagina& p : m_paginas)
        if (p.ds->Active()) p.ds->CheckBrowseMode();
}

void TfrmConfig_Aux::pgcParametrosChange()
{
    const bool marcadores = pgcParametros->currentWidget() == tsMarcadores;
    edtFiltro->setEnabled(marcadores);
    lblFiltro->setEnabled(marcadores);
    atualizaQuantidade();
    mostraAlterado();
}

const TfrmConfig_Aux::Pagina& TfrmConfig_Aux::paginaAtual() const
{
    const int i = pgcParametros->currentIndex();
    return m_paginas[i >= 0 && i < 3 ? i : 0];
}

const TfrmConfig_Aux::Pagina* TfrmConfig_Aux::paginaDe(const TClientDataSet* ds) const
{
    for (const Pagina& p : m_paginas)
        if (p.ds == ds) return &p;
    return nullptr;
}

TClientDataSet* TfrmConfig_Aux::DataSetDaPagina() const { return paginaAtual().ds; }

QTableView* TfrmConfig_Aux::GridDaPagina() const { return paginaAtual().grid; }

int TfrmConfig_Aux::QuantidadeVisivel(TClientDataSet* ds) const
{
    const Pagina* p = paginaDe(ds);
    return p && ds->Active() ? p->filtro->rowCount() : 0;
}

bool TfrmConfig_Aux::RegistroVisivel(TClientDataSet* ds) const
{
    const Pagina* p = paginaDe(ds);
    if (!p || !ds->Active() || ds->RecordCount() == 0 || ds->RecNo() < 1) return false;
    return p->filtro->mapFromSource(p->modelo->index(ds->RecNo() - 1, 0)).isValid();
}

void TfrmConfig_Aux::atualizaQuantidade()
{
    edtQuantidade->setText(QString::number(QuantidadeVisivel(DataSetDaPagina())) + QStringLiteral(" parâmetros"));
}

void TfrmConfig_Aux::mostraAlterado()
{
    TClientDataSet* ds = DataSetDaPagina();
    dbedtAlterado->setText(RegistroVisivel(ds) ? ds->FieldByName(QStringLiteral("DTALT"))->AsString() : QString());
}

// A record hidden by the filter is never the current one while rows are shown.
void TfrmConfig_Aux::ajustaRegistro(const Pagina& p)
{
    if (!p.ds->Active()) return;
    if (!RegistroVisivel(p.ds) && p.filtro->rowCount() > 0) {
        m_sincronizando = true;
        p.ds->SetRecNo(p.filtro->mapToSource(p.filtro->index(0, 0)).row() + 1);
        m_sincronizando = false;
    }
    sincronizaGrid(p);
    mostraAlterado();
}

void TfrmConfig_Aux::sincronizaGrid(const Pagina& p)
{
    if (m_sincronizando) return;
    m_sincronizando = true;
    QItemSelectionModel* sel = p.grid->selectionModel();
    if (RegistroVisivel(p.ds)) {
        const QModelIndex i = p.filtro->mapFromSource(p.modelo->index(p.ds->RecNo() - 1, 0));
        sel->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        sel->clear();
    }
    m_sincronizando = false;
}

void TfrmConfig_Aux::moveVisivel(const Pagina& p, int passo)
{
    const int n = p.filtro->rowCount();
    if (n == 0) return;
    int linha = -1;
    if (RegistroVisivel(p.ds)) linha = p.filtro->mapFromSource(p.modelo->index(p.ds->RecNo() - 1, 0)).row();
    linha = std::clamp(linha + passo, 0, n - 1);
    p.grid->selectionModel()->setCurrentIndex(p.filtro->index(linha, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TfrmConfig_Aux::btnPrimeiroClick()
{
    const Pagina& p = paginaAtual();
    moveVisivel(p, -p.filtro->rowCount());
}

void TfrmConfig_Aux::btnUltimoClick()
{
    const Pagina& p = paginaAtual();
    moveVisivel(p, p.filtro->rowCount());
}

// ---------------------------------------------------------------- toggles and values

void TfrmConfig_Aux::alterna(TClientDataSet* ds, const QString& campo)
{
    if (SomenteLeitura || !RegistroVisivel(ds)) return;
    TField* f = ds->FieldByName(campo);
    const QString novo = f->AsString().trimmed() == QLatin1String("N") ? QStringLiteral("S") : QStringLiteral("N");
    ds->Edit();
    f->SetValue(novo);
    ds->Post();
}

void TfrmConfig_Aux::alternaAtivo(TClientDataSet* ds)
{
    if (SomenteLeitura || !RegistroVisivel(ds)) return;
    alterna(ds, QStringLiteral("ATIVO"));
    const Pagina* p = paginaDe(ds);
    p->filtro->Aplica();
    ajustaRegistro(*p);
    atualizaQuantidade();
}

void TfrmConfig_Aux::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    auto de = [Sender](QTableView* g) { return Sender == g || Sender == g->viewport(); };
    if (Sender == edtFiltro) edtFiltroKeyDown(Key);
    else if (de(grdFlag)) grdFlagKeyDown(Key);
    else if (de(grdDias)) grdDiasKeyDown(Key);
    else if (de(grdLink)) grdLinkKeyDown(Key);
    if (Key != 0) TfrmCustomBase::FormKeyDown(Sender, Key, Shift);
}

void TfrmConfig_Aux::grdFlagDblClick() { alterna(cdsFlag, QStringLiteral("FLAG")); }

void TfrmConfig_Aux::grdFlagKeyDown(int& Key)
{
    if (Key == Qt::Key_F8) {
        alterna(cdsFlag, QStringLiteral("FLAG"));
        Key = 0;
    } else if (Key == Qt::Key_F6) {
        alternaAtivo(cdsFlag);
        Key = 0;
    }
}

void TfrmConfig_Aux::grdDiasDblClick()
{
    if (SomenteLeitura) return;
    liberaEdicao(dbedtDias, true);
    dbedtDias->setFocus(Qt::OtherFocusReason);
}

void TfrmConfig_Aux::grdDiasKeyDown(int& Key)
{
    if (Key == Qt::Key_F6) {
        alternaAtivo(cdsDias);
        Key = 0;
    }
}

void TfrmConfig_Aux::grdLinkKeyDown(int& Key)
{
    if (Key == Qt::Key_F6) {
        alternaAtivo(cdsLink);
        Key = 0;
    }
}

void TfrmConfig_Aux::btnAlterarClick()
{
    if (SomenteLeitura) return;
    liberaEdicao(dbedtValor, true);
    dbedtValor->setFocus(Qt::OtherFocusReason);
}

// A released value edit puts its record into edit when entered, so the
// first key typed is not lost to the change of state.
void TfrmConfig_Aux::dbedtDiasEnter()
{
    if (!dbedtDias->isReadOnly() && RegistroVisivel(cdsDias)) cdsDias->Edit();
}

void TfrmConfig_Aux::dbedtValorEnter()
{
    if (!dbedtValor->isReadOnly() && RegistroVisivel(cdsLink)) cdsLink->Edit();
}

void TfrmConfig_Aux::dbedtDiasExit()
{
    if (cdsDias->State() == TDataSetState::dsEdit || cdsDias->State() == TDataSetState::dsInsert) cdsDias->Post();
}

void TfrmConfig_Aux::dbedtValorExit()
{
    if (cdsLink->State() == TDataSetState::dsEdit || cdsLink->State() == TDataSetState::dsInsert) cdsLink->Post();
}

void TfrmConfig_Aux::liberaEdicao(QLineEdit* edit, bool liberada)
{
    if (TFieldDataLink* link = DataBinding::linkOf(edit)) {
        link->ReadOnly = !liberada;
        Q_EMIT link->dataChanged();
    }
    edit->setReadOnly(!liberada);
    edit->setFocusPolicy(liberada ? Qt::StrongFocus : Qt::ClickFocus);
    QPalette pal = palette();
    if (liberada) pal.setColor(QPalette::Base, QColor(144, 238, 144));
    edit->setPalette(pal);
    QFont fonte = edit->font();
    fonte.setBold(liberada);
    edit->setFont(fonte);
}

// ---------------------------------------------------------------- saving and closing

void TfrmConfig_Aux::btnGravarClick()
{
    if (SomenteLeitura) return;
    for (int i = 0; i < 3; ++i) {
        Pagina& p = m_paginas[i];
        if (!p.ds->Active()) continue;
        p.ds->CheckBrowseMode();
        if (p.ds->ChangeCount() > 0) {
            // A refused apply was reported by the reconcile handler; its rows stay pending.
            if (p.ds->ApplyUpdates(0) != 0) continue;
            TFuncaoGeral::Mensagem(QStringLiteral("Parâmetros ") + QString::number(i + 1) + QStringLiteral(" gravados"));
        }
        p.ds->Refresh();
    }
    aplicaOrdem();
    atualizaQuantidade();
    if (dmConexao)
        dmConexao->BloqueiaCompetenciaFarmacia =
            TFuncaoConfig::LeConfigAux(QStringLiteral("Bloq_Alt_Farm_Compet"), QStringLiteral("F")) == QLatin1String("S");
    liberaEdicao(dbedtDias, false);
    liberaEdicao(dbedtValor, false);
}

bool TfrmConfig_Aux::aplicaTodos()
{
    bool ok = true;
    for (Pagina& p : m_paginas)
        if (p.ds->Active() && p.ds->ChangeCount() > 0 && p.ds->ApplyUpdates(0) != 0) ok = false;
    return ok;
}

bool TfrmConfig_Aux::SalvaPendencias(bool Pergunta)
{
    bool pendente = false;
    for (Pagina& p : m_paginas) {
        if (!p.ds->Active()) continue;
        p.ds->CheckBrowseMode();
        pendente = pendente || p.ds->ChangeCount() > 0;
    }
    if (!pendente) return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"),
                            QStringLiteral("Deseja Salvar as alterações pendentes ?"), mbYes | mbNo)
            != mbYes)
        return true;
    // Changes that the database refused keep the window open, so nothing is lost.
    return aplicaTodos();
}

void TfrmConfig_Aux::FormClose(QObject* Sender, TCloseAction& Action)
{
    Q_UNUSED(Sender);
    Action = SalvaPendencias(true) ? caFree : caNone;
}

void TfrmConfig_Aux::btnFecharClick()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}
