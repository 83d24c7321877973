/*
 * Builds the HORUS export window and runs its four tabs: consult and send, history of sends,
 * inconsistency report and settings. A consultation fills Dados and TipoConsultado, and a send
 * works from those two, so it has to follow a successful consultation. The send goes through Horus
 * in two stages, first the XML file and then the transmission; afterwards the lists are read again
 * from the database. The history grid mirrors Historico row by row, and the context menu acts on
 * that list. PodeFechar is the shared busy flag: while it is false the window refuses to close and
 * a second send or situation query is turned away.
 */
#include "ufmGeradorExportacaoHORUS.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "Db.h"
#include "Dialogs.h"
#include "HorusWSAsync.h"
#include "UDMConexao.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "ULayout.h"
#include "ufrmrelHorusInconsist.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmGeradorExportacaoHORUS);

namespace {

// The accented captions are UTF-8 literals, so they must be decoded as UTF-8; QStringLiteral
// serves for the other texts.
QString S(const char* t) { return QString::fromUtf8(t); }

// The two application exceptions carry their own message for the user, so they are tried before
// falling back to what(). A new exception type with its own text needs another cast above that
// fallback.
QString erroTexto(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const DbError*>(&e)) return d->message();
    if (const auto* h = dynamic_cast<const HorusErro*>(&e)) return h->Mensagem();
    return QString::fromUtf8(e.what());
}

// Pairs the name under which a value is looked up with the heading shown above it.
struct TColuna {
    const char* campo;
    const char* titulo;
};

// The names in campo are keys into the THorusLinha maps, so they must match the upper-case column
// names of the consultation; a name the map lacks gives an empty cell, not an error. The kinds
// differ in their names: the quantity is QTD for Dispensacao but QUANT for the other two, and the
// medicine code is CODPECA for Saida. Nenhum yields no columns.
QVector<TColuna> colunasDoTipo(int tipo)
{
    switch (tipo) {
    case THorusBasico::Entrada:
        return {{"CODENTR2", "Cód. Entr. Medicam."}, {"TIPO", "Tp. Entr."}, {"DATA", "Dt. Entr."}, {"CODCATMAT", "CODCATMAT"},
                {"CODMED", "Cod. Medicam."}, {"VALID", "Dt. Val."}, {"LOTE", "Lote"}, {"QUANT", "Qtde."},
                {"PRECO", "Vlr. Unit."}, {"TIPO_PRODUTO", "TIPO_PRODUTO"}};
    case THorusBasico::Dispensacao:
        return {{"CODDISTR", "Cod. Distrib. Medicam."}, {"CODCATMAT", "CODCATMAT"}, {"DATA", "Dt. Disp."},
                {"NSUS", "Cartão SUS Pac."}, {"CODMED", "Cod. Medicam."}, {"PRECO", "Vlr. Unit"}, {"VALID", "Dt. Val."},
                {"LOTE", "Lote"}, {"QTD", "Qtde."}, {"TIPO_PRODUTO", "TIPO_PRODUTO"}};
    case THorusBasico::Saida:
        return {{"CODMV", "Cod. Saída Medicam."}, {"DATA", "Dt. Saída"}, {"CODCATMAT", "CODCATMAT"},
                {"CODPECA", "Cod. Medicam."}, {"PRECO", "Vlr. Unit."}, {"VALID", "Dt. Val."}, {"LOTE", "Lote"},
                {"QUANT", "Qtde."}, {"TIPO_SAIDA", "Tp. Saída"}, {"TIPO_PRODUTO", "TIPO_PRODUTO"}};
    }
    return {};
}

// Sets the order of display, which is independent of the order of the select because cells are
// found by name through indiceHistorico. SYS_USR_DEL, SYS_DTT_DEL and COD_HORUS_STATUS are
// selected but not shown; the last one drives the context menu.
const TColuna ColunasHistorico[] = {
    {"COD_HORUS_WS_RETORNO", "Cod."}, {"NUM_PROTOCOLO", "Num. Prot"}, {"DESCRICAO", "Status"}, {"XML_INCONS_ARQ", "Insucessos"},
    {"AMBIENTE", "Ambiente"}, {"HORUS_USUARIO", "Usuário do Hórus"}, {"METODO", "Tip. Envio"}, {"DT_ENVIO", "Dt. Envio"},
    {"COMPETENCIA_MES", "Comp. Mês"}, {"COMPETENCIA_ANO", "Comp. Ano"}, {"DISPONIBILIZADO_REENVIO", "DISPONIBILIZADO_REENVIO"},
};

// Columns the history query selects, in this order.
const char* const CamposHistorico[] = {"COD_HORUS_WS_RETORNO", "XML_INCONS_ARQ", "NUM_PROTOCOLO", "AMBIENTE", "HORUS_USUARIO",
                                       "METODO", "DT_ENVIO", "SYS_USR_DEL", "SYS_DTT_DEL", "COMPETENCIA_MES",
                                       "COMPETENCIA_ANO", "COD_HORUS_STATUS", "DESCRICAO", "DISPONIBILIZADO_REENVIO"};

// Turns a column name into its position in a history row, for example "NUM_PROTOCOLO" into 2. This
// holds only while CamposHistorico lists the same columns in the same order as the select in
// ConsultaHistorico; change both together.
int indiceHistorico(const char* coluna)
{
    for (int i = 0; i < int(std::size(CamposHistorico)); ++i)
        if (qstrcmp(CamposHistorico[i], coluna) == 0) return i;
    // QList::value(-1) returns a default QVariant, so callers that pass this on get a null value
    // for an unknown name.
    return -1;
}

QString textoCelula(const QVariant& v)
{
    // Nulls are handled first, so a null number or date becomes an empty cell instead of 0 or a
    // formatted default.
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // Doubles get two decimals, so 2.5 is shown as 2.50. Integers and texts fall through to
    // toString unchanged.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'f', 2);
    return v.toString();
}

// Expects "MM/yyyy": the month is the first two characters and the year the four from index 3.
// "12/2024" passes and "13/2024" fails on the month range. An untouched masked field returns just
// "/", which fails because "/" is no number. The year only has to be a number; its range is not
// checked.
bool competenciaValida(const QString& texto)
{
    bool okMes = false, okAno = false;
    const int mes = texto.left(2).toInt(&okMes);
    texto.mid(3, 4).toInt(&okAno);
    return okMes && okAno && mes >= 1 && mes <= 12;
}

QLineEdit* editCompetencia(QWidget* pai, const char* nome)
{
    auto* e = componente<QLineEdit>(pai, nome);
    // The mask keeps the slash between month and year, which the left(2) and mid(3, 4) cuts rely
    // on. Unfilled positions are dropped from text(), so "1_/2024" is read as "1/2024" and its
    // month part "1/" is refused.
    e->setInputMask(QStringLiteral("99/9999;_"));
    e->setMaximumWidth(80);
    return e;
}

// Puts the two step buttons around a competence field. The buttons are handed back through the
// reference parameters, which the constructor binds to members, and the returned layout has no
// parent yet, so the caller must add it to another layout.
QHBoxLayout* linhaCompetencia(QToolButton*& antes, QLineEdit* edit, QToolButton*& depois, QWidget* pai, const char* nAntes,
                              const char* nDepois)
{
    antes = botao<QToolButton>(pai, nAntes, QStringLiteral("<"));
    depois = botao<QToolButton>(pai, nDepois, QStringLiteral(">"));
    // Without focus on the buttons, a click on them leaves the cursor in the field being edited.
    for (QToolButton* b : {antes, depois}) b->setFocusPolicy(Qt::NoFocus);
    // The field is the context object of both connections, so they end with it and the lambdas
    // cannot run on a deleted field.
    QObject::connect(antes, &QToolButton::clicked, edit, [edit] { TFuncaoGeralDatas::MudaCompetencia(edit, false); });
    QObject::connect(depois, &QToolButton::clicked, edit, [edit] { TFuncaoGeralDatas::MudaCompetencia(edit, true); });
    auto* l = new QHBoxLayout;
    l->addWidget(antes);
    l->addWidget(edit);
    l->addWidget(depois);
    return l;
}

// A read-only grid with whole-row, single selection. Sorting stays off, which keeps the row number
// of the view equal to the index in the list it was filled from; LinhaHistorico depends on that.
QTableView* grade(QWidget* pai, const char* nome, QStandardItemModel* modelo)
{
    auto* g = componente<QTableView>(pai, nome);
    g->setModel(modelo);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

} // namespace

// Creates the widgets, connects them, and then does the part that can fail: schema files,
// municipality, status list and unit. A failure there does not throw; it sets FalhouCriacao and
// FormShow closes the window. Code that runs after such a failure cannot count on Horus being
// fully filled.
TfrmGeradorExportacaoHORUS::TfrmGeradorExportacaoHORUS(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmGeradorExportacaoHORUS"));
    setWindowTitle(S("HORUS: Geração - Envio de Dados - Consultas "));
    m_dados = new QStandardItemModel(this);
    m_historico = new QStandardItemModel(this);
    pgCtHorus = componente<QTabWidget>(this, "pgCtHorus");

    // "Gerador"
    tsGerador = componente<QWidget>(pgCtHorus, "tsGerador");
    edtCompetencia = editCompetencia(tsGerador, "edtCompetencia");
    cmbTipoEnvio = componente<QComboBox>(tsGerador, "cmbTipoEnvio");
    for (int t = THorusBasico::Entrada; t <= THorusBasico::Saida; ++t) cmbTipoEnvio->addItem(THorusBasico::TextoTipo(t));
    // A combo box selects its first item as soon as one is added to an empty list. Going back to
    // -1 forces the user to choose, and ValidaConsulta tests for exactly this value.
    cmbTipoEnvio->setCurrentIndex(-1);
    btnConsDados = botao<QPushButton>(tsGerador, "btnConsDados", QStringLiteral("Consultar"));
    edtQtdReg = componente<QLineEdit>(tsGerador, "edtQtdReg");
    edtQtdReg->setReadOnly(true);
    edtQtdReg->setMaximumWidth(90);
    dbgDados = grade(tsGerador, "dbgDados", m_dados);
    lblMensagem = componente<QLabel>(tsGerador, "lblMensagem");
    lblMensagem->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblMensagem->hide();
    pbProgresso = componente<QProgressBar>(tsGerador, "pbProgresso");
    pbProgresso->setValue(0);
    btnGerarXML = botao<QPushButton>(tsGerador, "btnGerarXML", QStringLiteral("Enviar"));
    btnDetalhes = botao<QPushButton>(tsGerador, "btnDetalhes", QStringLiteral("Detalhes >>"));
    auto* lg = new QGridLayout(tsGerador);
    lg->addWidget(rotulo(S("Competência:"), edtCompetencia, tsGerador), 0, 0);
    lg->addLayout(linhaCompetencia(btnCompAnterior, edtCompetencia, btnCompProxima, tsGerador, "btnCompAnterior", "btnCompProxima"), 0, 1);
    lg->addWidget(rotulo(QStringLiteral("Tipo de Envio:"), cmbTipoEnvio, tsGerador), 0, 2);
    lg->addWidget(cmbTipoEnvio, 0, 3);
    lg->addWidget(btnConsDados, 0, 4);
    lg->addWidget(rotulo(QStringLiteral(" Qtd Reg. "), edtQtdReg, tsGerador), 0, 5);
    lg->addWidget(edtQtdReg, 0, 6);
    lg->addWidget(dbgDados, 1, 0, 1, 8);
    lg->addWidget(lblMensagem, 2, 0, 1, 8);
    lg->addWidget(pbProgresso, 3, 0, 1, 8);
    lg->addLayout(linhaDeBotoes({btnGerarXML, btnDetalhes}), 4, 0, 1, 8);
    lg->setColumnStretch(7, 1);
    pgCtHorus->addTab(tsGerador, QStringLiteral("Gerador"));

    // "Histórico"
    tsHistorico = componente<QWidget>(pgCtHorus, "tsHistorico");
    edtCompHist = editCompetencia(tsHistorico, "edtCompHist");
    cmbStatus = componente<QComboBox>(tsHistorico, "cmbStatus");
    btnLimpar = botao<QPushButton>(tsHistorico, "btnLimpar", QStringLiteral("Limpar"));
    cmbTipoHist = componente<QComboBox>(tsHistorico, "cmbTipoHist");
    cmbTipoHist->addItem(QStringLiteral("Todos"));
    for (int t = THorusBasico::Entrada; t <= THorusBasico::Saida; ++t) cmbTipoHist->addItem(THorusBasico::TextoTipo(t));
    btnConsHist = botao<QPushButton>(tsHistorico, "btnConsHist", QStringLiteral("Consultar"));
    edtQtdHist = componente<QLineEdit>(tsHistorico, "edtQtdHist");
    edtQtdHist->setReadOnly(true);
    edtQtdHist->setMaximumWidth(90);
    dbgHistorico = grade(tsHistorico, "dbgHistorico", m_historico);
    dbgHistorico->setContextMenuPolicy(Qt::CustomContextMenu);
    PMenuReenvio = new QMenu(this);
    PMenuReenvio->setObjectName(QStringLiteral("PMenuReenvio"));
    pItemConsSitProtocolo = PMenuReenvio->addAction(S("Consultar Situação Deste Protocolo"));
    pItemConsSitTodosProtocolo = PMenuReenvio->addAction(S("Consultar Situação de Todos os Protocolos"));
    PItemDispDadosReenvio = PMenuReenvio->addAction(QStringLiteral("Disponibilizar Dados Para Reenvio"));
    PItemCopyInconsistClipBrd = PMenuReenvio->addAction(S("Copiar Insucessos para Área de Transf."));
    auto* lh = new QGridLayout(tsHistorico);
    lh->addWidget(rotulo(S("Competência:"), edtCompHist, tsHistorico), 0, 0);
    lh->addLayout(linhaCompetencia(btnHistAnterior, edtCompHist, btnHistProxima, tsHistorico, "btnHistAnterior", "btnHistProxima"), 0, 1);
    lh->addWidget(rotulo(QStringLiteral("Status Envio:"), cmbStatus, tsHistorico), 0, 2);
    lh->addWidget(cmbStatus, 0, 3);
    lh->addWidget(btnLimpar, 0, 4);
    lh->addWidget(rotulo(QStringLiteral("Tipo de Envio:"), cmbTipoHist, tsHistorico), 1, 0);
    lh->addWidget(cmbTipoHist, 1, 1, 1, 3);
    lh->addWidget(btnConsHist, 1, 4);
    lh->addWidget(rotulo(QStringLiteral(" Qtd Reg. "), edtQtdHist, tsHistorico), 1, 5);
    lh->addWidget(edtQtdHist, 1, 6);
    lh->addWidget(dbgHistorico, 2, 0, 1, 8);
    lh->setColumnStretch(7, 1);
    pgCtHorus->addTab(tsHistorico, S("Histórico"));

    // "Inconsistências"
    tsInconsistencias = componente<QWidget>(pgCtHorus, "tsInconsistencias");
    auto* explica = new QLabel(S("Este relatório mostra os registros que não foram enviados devido a falta de alguma\r\n"
                                 "informação. Logo, serve para mostrar o registro que está incorreto, para ser corrigido\r\n"
                                 "e enviado posteriormente."),
                               tsInconsistencias);
    auto* gIncons = new QGroupBox(S(" Parâmetros "), tsInconsistencias);
    edtCompIncons = editCompetencia(gIncons, "edtCompIncons");
    cmbTipoIncons = componente<QComboBox>(gIncons, "cmbTipoIncons");
    cmbTipoIncons->addItem(QStringLiteral("Todos"));
    for (int t = THorusBasico::Entrada; t <= THorusBasico::Saida; ++t) cmbTipoIncons->addItem(THorusBasico::TextoTipo(t));
    btnImprimir = botao<QPushButton>(gIncons, "btnImprimir", QStringLiteral("Imprimir"));
    auto* li = new QGridLayout(gIncons);
    li->addWidget(rotulo(S("Competência:"), edtCompIncons, gIncons), 0, 0);
    li->addLayout(linhaCompetencia(btnInconsAnterior, edtCompIncons, btnInconsProxima, gIncons, "btnInconsAnterior", "btnInconsProxima"), 0, 1);
    li->addWidget(rotulo(QStringLiteral("Tipo de Envio:"), cmbTipoIncons, gIncons), 1, 0);
    li->addWidget(cmbTipoIncons, 1, 1);
    li->addWidget(btnImprimir, 2, 1);
    auto* lInc = new QVBoxLayout(tsInconsistencias);
    lInc->addWidget(explica);
    lInc->addWidget(gIncons);
    lInc->addStretch();
    pgCtHorus->addTab(tsInconsistencias, S("Inconsistências"));

    // "Parâmetros"
    tsParametros = componente<QWidget>(pgCtHorus, "tsParametros");
    // Builds the same user and password group for both environments. The fields are written into
    // members through the references, so each call must receive its own pair.
    const auto grupoAmbiente = [this](const QString& titulo, QLineEdit*& usuario, QLineEdit*& senha, const char* nUsu,
                                      const char* nSenha) {
        auto* g = new QGroupBox(titulo, tsParametros);
        usuario = componente<QLineEdit>(g, nUsu);
        usuario->setMaxLength(250);
        senha = componente<QLineEdit>(g, nSenha);
        senha->setMaxLength(250);
        senha->setEchoMode(QLineEdit::Password);
        auto* l = new QGridLayout(g);
        l->addWidget(rotulo(S("Usuário:"), usuario, g), 0, 0);
        l->addWidget(usuario, 0, 1);
        l->addWidget(rotulo(QStringLiteral("Senha:"), senha, g), 1, 0);
        l->addWidget(senha, 1, 1);
        return g;
    };
    QGroupBox* gHom = grupoAmbiente(S(" Dados Cadastro Ambiente Homologação SCPA "), edtHomUsuario, edtHomSenha, "edtHomUsuario", "edtHomSenha");
    QGroupBox* gProd = grupoAmbiente(S(" Dados Cadastro Ambiente Produção SCPA "), edtProdUsuario, edtProdSenha, "edtProdUsuario", "edtProdSenha");
    auto* gOutros = new QGroupBox(S(" Outros Parâmetros "), tsParametros);
    cmbAmbiente = componente<QComboBox>(gOutros, "cmbAmbiente");
    // The entries come from THorusConfig because leParametros looks the stored environment up by
    // text and ValidaParametrosAmbiente compares against the same text.
    cmbAmbiente->addItems({THorusConfig::Homologacao(), THorusConfig::Producao()});
    cmbAmbiente->setCurrentIndex(-1);
    chkEncSenha = botao<QCheckBox>(gOutros, "chkEncSenha", QStringLiteral("Encriptar Senha (Padrão SHA256)"));
    chkDelTempFiles = botao<QCheckBox>(gOutros, "chkDelTempFiles", QStringLiteral("Apagar Arquivos apos Envio"));
    chkDelTempFiles->setToolTip(QStringLiteral("Os arquivos ficam na pasta Temp do Sistema"));
    chkLimitNumReg = botao<QCheckBox>(gOutros, "chkLimitNumReg", QStringLiteral("Limitar Consulta de Dados para Envio em"));
    spnLimite = componente<QSpinBox>(gOutros, "spnLimite");
    // The lower bound of 1 means a limit of 0 cannot be entered; having no limit is expressed by
    // the unticked check box and stored as a null value.
    spnLimite->setRange(1, 999999);
    spnLimite->setSingleStep(50);
    btnSalvarDados = botao<QPushButton>(tsParametros, "btnSalvarDados", QStringLiteral("Salvar"));
    auto* lo = new QGridLayout(gOutros);
    lo->addWidget(rotulo(QStringLiteral("Ambiente:"), cmbAmbiente, gOutros), 0, 0);
    lo->addWidget(cmbAmbiente, 0, 1, 1, 2);
    lo->addWidget(chkEncSenha, 1, 0, 1, 3);
    lo->addWidget(chkDelTempFiles, 2, 0, 1, 3);
    lo->addWidget(chkLimitNumReg, 3, 0);
    lo->addWidget(spnLimite, 3, 1);
    lo->addWidget(new QLabel(QStringLiteral("Registros"), gOutros), 3, 2);
    auto* lp = new QVBoxLayout(tsParametros);
    lp->addWidget(gHom);
    lp->addWidget(gProd);
    lp->addWidget(gOutros);
    lp->addLayout(linhaDeBotoes({btnSalvarDados}));
    lp->addStretch();
    pgCtHorus->addTab(tsParametros, S("Parâmetros"));

    pnlAguarde = componente<QLabel>(this, "pnlAguarde");
    pnlAguarde->setAlignment(Qt::AlignCenter);
    pnlAguarde->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold"));
    pnlAguarde->hide();
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    lblDetalhes = new QLabel(QStringLiteral("Dados exportados para o arquivo XML:"), this);
    mmDetalhes = componente<QPlainTextEdit>(this, "mmDetalhes");
    mmDetalhes->setReadOnly(true);
    lblDetalhes->setBuddy(mmDetalhes);
    lblDetalhes->hide();
    mmDetalhes->hide();
    auto* centro = new QHBoxLayout;
    centro->addWidget(pgCtHorus, 2);
    auto* lDet = new QVBoxLayout;
    lDet->addWidget(lblDetalhes);
    lDet->addWidget(mmDetalhes);
    centro->addLayout(lDet, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(centro);
    principal->addWidget(pnlAguarde);
    principal->addLayout(linhaDeBotoes({btnFechar}));

    connect(btnConsDados, &QPushButton::clicked, this, &TfrmGeradorExportacaoHORUS::btnConsDadosClick);
    connect(btnGerarXML, &QPushButton::clicked, this, &TfrmGeradorExportacaoHORUS::btnGerarXMLClick);
    connect(btnDetalhes, &QPushButton::clicked, this, &TfrmGeradorExportacaoHORUS::btnDetalhesClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    connect(btnConsHist, &QPushButton::clicked, this, &TfrmGeradorExportacaoHORUS::btnConsHistClick);
    connect(btnLimpar, &QPushButton::clicked, this, [this] { cmbStatus->setCurrentIndex(-1); });
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmGeradorExportacaoHORUS::btnImprimirClick);
    connect(btnSalvarDados, &QPushButton::clicked, this, &TfrmGeradorExportacaoHORUS::btnSalvarDadosClick);
    connect(chkLimitNumReg, &QCheckBox::toggled, this, [this] { chkLimitNumRegClick(); });
    // The items are enabled or disabled for the current row before the menu opens. The position
    // arrives in viewport coordinates, so it is mapped from the viewport and not from the grid,
    // which would be off by the headers.
    connect(dbgHistorico, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        PMenuReenvioPopup();
        PMenuReenvio->popup(dbgHistorico->viewport()->mapToGlobal(p));
    });
    connect(pItemConsSitProtocolo, &QAction::triggered, this, [this] { ConsultaSituacaoProtocolos(false); });
    connect(pItemConsSitTodosProtocolo, &QAction::triggered, this, [this] { ConsultaSituacaoProtocolos(true); });
    connect(PItemDispDadosReenvio, &QAction::triggered, this, &TfrmGeradorExportacaoHORUS::PItemDispDadosReenvioClick);
    connect(PItemCopyInconsistClipBrd, &QAction::triggered, this, &TfrmGeradorExportacaoHORUS::PItemCopyInconsistClipBrdClick);
    // Connected after the tabs were added, because adding the first tab already emits
    // currentChanged.
    connect(pgCtHorus, &QTabWidget::currentChanged, this, [this](int) {
        if (pgCtHorus->currentWidget() == tsGerador) edtCompetencia->setFocus();
        else if (pgCtHorus->currentWidget() == tsHistorico) edtCompHist->setFocus();
        else if (pgCtHorus->currentWidget() == tsInconsistencias) edtCompIncons->setFocus();
    });

    // FormCreate: the schema files, the municipality, the states and the unit.
    m_rede = std::make_unique<QNetworkAccessManager>();
    try {
        DbConnection& db = *Conexao();
        Horus = std::make_unique<THorusBasico>(db, m_rede.get());
        THorusBasico::GravaSchemasHorus(db);
        const QVariant cidade = db.selectValue(QStringLiteral("select first 1 coalesce(cidade,-1) cidade from prefeitura"));
        // Two cases count as missing: no usable value came back from the query, or the column was
        // null and coalesce turned it into -1. CodigoMunicipio is reached only with a filled code.
        if (!cidade.isValid() || cidade.toLongLong() == -1) {
            FalhouCriacao = true;
            TFuncaoGeral::Mensagem(S("Para realizar o envio do Hórus\r\né necessário cadastrar o Código IBGE\r\nda cidade no Cadastro de Prefeitura."));
            return;
        }
        Horus->municipio = THorusBasico::CodigoMunicipio(cidade);
        // The status id travels as item data beside the description, and ConsultaHistorico filters
        // by that id through currentData.
        for (const QVariantList& r : db.select(QStringLiteral("select ID_HORUS_WS_STATUS, DESCRICAO from HORUS_WS_STATUS order by 1")))
            cmbStatus->addItem(r.value(1).toString(), r.value(0));
        // Filling the list selected its first entry; -1 stands for no status filter.
        cmbStatus->setCurrentIndex(-1);
        bool ok = false;
        // ok stays false when there is no dmConexao or its unit code is not a number. The query is
        // then skipped and sia is an empty QVariant, whose text does not convert, so the single
        // test below also covers these cases.
        const qint64 unidade = dmConexao ? dmConexao->CodigoUnidade.toLongLong(&ok) : 0;
        const QVariant sia = ok ? db.selectValue(QStringLiteral("select coalesce(codsia,-1) codsia from ups where cod = ?"), {unidade}) : QVariant();
        bool numero = false;
        const qint64 codsia = sia.toString().trimmed().toLongLong(&numero);
        if (!numero || codsia == -1) {
            FalhouCriacao = true;
            TFuncaoGeral::Mensagem(S("Para realizar o envio do Hórus\r\né necessário cadastrar o Código do SIA\r\nda UPS no Cadastro de Unidade Prestadora de Serviço."));
            return;
        }
        Horus->unidade = codsia;
        // The user name is set last, so Horus has municipality, unit and user together only when
        // the earlier checks have passed.
        Horus->usuario = dmConexao ? dmConexao->NomeUsuario : QString();
    } catch (const std::exception&) {
        // An exception takes the same way out as missing registration data: the flag makes
        // FormShow close the window.
        FalhouCriacao = true;
    }
}

// Defaulted here and not in the class, because unique_ptr needs the complete types of THorusBasico
// and QNetworkAccessManager to delete them.
TfrmGeradorExportacaoHORUS::~TfrmGeradorExportacaoHORUS() = default;

void TfrmGeradorExportacaoHORUS::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    if (FalhouCriacao) {
        // The close is posted to the event loop, so the show in progress finishes before the
        // window goes away.
        QTimer::singleShot(0, this, [this] { fechaJanela(); });
        return;
    }
    PodeFechar = true;
    lblMensagem->clear();
    pgCtHorus->setCurrentWidget(tsGerador);
    try {
        TFuncaoGeralDatas::CompetenciaAtual(edtCompetencia, 10);
        TFuncaoGeralDatas::CompetenciaAtual(edtCompHist, 10);
        TFuncaoGeralDatas::CompetenciaAtual(edtCompIncons, 10);
        // Reloads the settings into the fields, so values typed but not saved are replaced when
        // this runs again.
        leParametros();
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e));
    }
    edtCompetencia->setFocus();
    // Once the window is on screen.
    Convertido = false;
    // A zero timer lets this method return first. Convertido is tested when the timer fires, not
    // when it is set up.
    QTimer::singleShot(0, this, [this] {
        if (!Convertido) ConverteInconsistenciasAntigas();
    });
}

// Parametros keeps the settings as last read or saved. btnSalvarDadosClick compares the screen
// with it, so it must not be changed while the user types.
void TfrmGeradorExportacaoHORUS::leParametros()
{
    Parametros = THorusConfig::Le(*Conexao());
    edtHomUsuario->setText(Parametros.homUsuario);
    edtHomSenha->setText(Parametros.homSenha);
    edtProdUsuario->setText(Parametros.prodUsuario);
    edtProdSenha->setText(Parametros.prodSenha);
    // findText gives -1 for an environment text that is not in the list, which leaves the box
    // without a choice; ValidaParametrosAmbiente then asks for one.
    cmbAmbiente->setCurrentIndex(cmbAmbiente->findText(Parametros.ambiente));
    chkEncSenha->setChecked(Parametros.encSenha == QLatin1String("S"));
    chkDelTempFiles->setChecked(Parametros.delTempFiles.trimmed() == QLatin1String("S"));
    chkLimitNumReg->setChecked(!Parametros.limite.isNull());
    if (!Parametros.limite.isNull()) spnLimite->setValue(Parametros.limite.toInt());
    // Called directly because toggled is emitted only when the check changes: a box that was
    // unticked and stays so would otherwise leave the limit field enabled.
    chkLimitNumRegClick();
}

THorusParametros TfrmGeradorExportacaoHORUS::parametrosDaTela() const
{
    // Starts from the loaded settings, so a setting that has no control on the screen is passed on
    // unchanged.
    THorusParametros p = Parametros;
    p.ambiente = cmbAmbiente->currentText();
    p.homUsuario = edtHomUsuario->text();
    p.homSenha = edtHomSenha->text();
    p.prodUsuario = edtProdUsuario->text();
    p.prodSenha = edtProdSenha->text();
    p.encSenha = chkEncSenha->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    p.delTempFiles = chkDelTempFiles->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    // An unticked box gives a null QVariant, which SqlConsulta treats as no limit. The number left
    // in the disabled field is ignored.
    p.limite = chkLimitNumReg->isChecked() ? QVariant(spnLimite->value()) : QVariant();
    return p;
}

void TfrmGeradorExportacaoHORUS::chkLimitNumRegClick() { spnLimite->setEnabled(chkLimitNumReg->isChecked()); }

void TfrmGeradorExportacaoHORUS::btnSalvarDadosClick()
{
    try {
        const THorusParametros p = parametrosDaTela();
        // delTempFiles is compared without surrounding blanks, so a stored "S " equals the "S"
        // built from the check box and does not count as a change. A new setting must be added to
        // this comparison, or editing it alone would not be saved.
        const bool mudou = p.ambiente != Parametros.ambiente || p.homUsuario != Parametros.homUsuario ||
                           p.homSenha != Parametros.homSenha || p.prodUsuario != Parametros.prodUsuario ||
                           p.prodSenha != Parametros.prodSenha || p.encSenha != Parametros.encSenha ||
                           p.delTempFiles.trimmed() != Parametros.delTempFiles.trimmed() || p.limite != Parametros.limite;
        if (!mudou) return;
        THorusConfig::Grava(*Conexao(), p);
        // Replaced only after Grava returned. If Grava throws, the old values remain the basis for
        // comparison and the next click tries again.
        Parametros = p;
        TFuncaoGeral::Mensagem(QStringLiteral("Dados salvos com sucesso."));
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e));
    }
}

// Gathers both complaints before showing them, so the user sees everything that is missing in one
// message.
bool TfrmGeradorExportacaoHORUS::ValidaConsulta()
{
    QString msg;
    if (!competenciaValida(edtCompetencia->text())) msg += S("Selecionar a Competência\r\n");
    if (cmbTipoEnvio->currentIndex() < 0) msg += QStringLiteral("Selecione o Tipo de Envio");
    if (msg.isEmpty()) return true;
    Dialogs::message(TMsgIcon::Information, S("Validação"), msg);
    return false;
}

void TfrmGeradorExportacaoHORUS::btnConsDadosClick()
{
    edtQtdReg->clear();
    ConsultaDadosEnvio();
    edtCompetencia->setFocus();
}

// Also runs after a successful send, to refresh the list. If validation refuses, Dados and the
// grid keep the former consultation; a database error empties both.
void TfrmGeradorExportacaoHORUS::ConsultaDadosEnvio()
{
    if (!ValidaConsulta()) return;
    const int tipo = THorusBasico::TipoDoTexto(cmbTipoEnvio->currentText());
    try {
        // "03/2024" is cut into 3 and 2024. The limit comes from the saved settings, so a limit
        // changed on the screen takes effect here after "Salvar".
        Dados = THorusBasico::Consulta(*Conexao(), tipo, edtCompetencia->text().left(2).toInt(),
                                       edtCompetencia->text().mid(3, 4).toInt(), Parametros.limite);
        // Set only after the query succeeded, so kind and rows belong together. btnGerarXMLClick
        // takes the kind from here and not from the combo box, which the user may have changed
        // since.
        TipoConsultado = tipo;
    } catch (const std::exception& e) {
        Dados.clear();
        // With Nenhum and no rows, btnGerarXMLClick refuses to send and mostraDados draws an empty
        // grid.
        TipoConsultado = THorusBasico::Nenhum;
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e));
    }
    mostraDados();
}

void TfrmGeradorExportacaoHORUS::mostraDados()
{
    const QVector<TColuna> colunas = colunasDoTipo(TipoConsultado);
    // clear() drops the headings along with the rows, so the column count and headings are set
    // again before rows are added.
    m_dados->clear();
    m_dados->setColumnCount(colunas.size());
    for (int c = 0; c < colunas.size(); ++c) m_dados->setHeaderData(c, Qt::Horizontal, S(colunas[c].titulo));
    for (const THorusLinha& l : Dados) {
        QList<QStandardItem*> itens;
        for (const TColuna& c : colunas) itens << new QStandardItem(textoCelula(l.value(QLatin1String(c.campo))).trimmed());
        // The model takes ownership of the items; the next clear() deletes them.
        m_dados->appendRow(itens);
    }
    if (!Dados.isEmpty()) dbgDados->selectRow(0);
    // A consultation without results shows "0", while a failed one, with the kind Nenhum, leaves
    // the count blank.
    edtQtdReg->setText(TipoConsultado ? QString::number(Dados.size()) : QString());
}

// Checks the fields as they stand on the screen, the same ones parametrosDaTela reads, and asks
// only for the credentials of the chosen environment. If something is missing it names it, opens
// the settings tab and returns false, and the callers skip the exchange.
bool TfrmGeradorExportacaoHORUS::ValidaParametrosAmbiente()
{
    QString falta;
    const QString amb = cmbAmbiente->currentText();
    if (cmbAmbiente->currentIndex() < 0) falta += QStringLiteral("Informe o ambiente\r\n");
    else if (amb == THorusConfig::Homologacao()) {
        if (edtHomUsuario->text().isEmpty()) falta += S(" - Usuário do ambiente de homologação\r\n");
        if (edtHomSenha->text().isEmpty()) falta += S(" - Senha do ambiente de homologação\r\n");
    } else {
        if (edtProdUsuario->text().isEmpty()) falta += S(" - Usuário do ambiente de produção\r\n");
        if (edtProdSenha->text().isEmpty()) falta += S(" - Senha do ambiente de produção\r\n");
    }
    if (falta.isEmpty()) return true;
    TFuncaoGeral::Mensagem(QStringLiteral("Informe os seguintes dados: \r\n") + falta);
    pgCtHorus->setCurrentWidget(tsParametros);
    return false;
}

// Must run before an exchange. It takes the values from the screen, so edits that were not saved
// already apply to the next call.
void TfrmGeradorExportacaoHORUS::preparaHorus()
{
    Horus->parametros = parametrosDaTela();
    Horus->ambiente = cmbAmbiente->currentText();
}

// Runs validation, file creation and transmission in that order, each only if the one before
// succeeded. The closing block restores the window whether or not something was sent.
void TfrmGeradorExportacaoHORUS::btnGerarXMLClick()
{
    if (!PodeFechar) return;   // one send at a time
    if (TipoConsultado == THorusBasico::Nenhum || Dados.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Favor realizar uma consulta selecionando \r\ncompetência e tipo de envio."));
        return;
    }
    pgCtHorus->setCurrentWidget(tsGerador);
    // Set before the long work starts. It stops closeEvent and a second entry into this method or
    // into ConsultaSituacaoProtocolos.
    PodeFechar = false;
    btnFechar->setEnabled(false);
    pnlAguarde->setText(QStringLiteral("Aguarde, enviando dados..."));
    pnlAguarde->show();
    bool enviado = false;
    if (ValidaParametrosAmbiente()) {
        preparaHorus();
        pbProgresso->setMaximum(Dados.size());
        pbProgresso->setValue(0);
        lblMensagem->show();
        QString texto;
        const bool gerado = Horus->GeraXMLHorus(TipoConsultado, Dados, &texto, [this](int n, const QString& catmat) {
            lblMensagem->setText(QStringLiteral("Processando Medicamento: ") + catmat);
            pbProgresso->setValue(n);
            // Lets the label and the bar repaint while the file is being built. User input is held
            // back during this, so no click can change Dados while its rows are being read.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        // Filled before the result is tested, so whatever text GeraXMLHorus returned can be read
        // under "Detalhes" after a failure too.
        mmDetalhes->setPlainText(texto);
        if (gerado) {
            const QString competencia = edtCompetencia->text();
            enviado = Horus->EnviaArquivoHorus(TipoConsultado, Dados, competencia.left(2).toInt(), competencia.mid(3, 4).toInt());
        }
    }
    if (enviado) {
        // The rows were marked with the send's record: they leave the list.
        ConsultaDadosEnvio();
        // The history is refreshed only if it was consulted before; the grid has columns from the
        // first consultation on, even when that found no rows.
        if (!Historico.isEmpty() || m_historico->columnCount() > 0) ConsultaHistorico();
    }
    lblMensagem->hide();
    btnFechar->setEnabled(true);
    pbProgresso->setValue(0);
    PodeFechar = true;
    pnlAguarde->hide();
}

// Shows or hides the text of the last file and widens the window to make room for it: 1230 pixels
// with the text, 800 without. The height is kept.
void TfrmGeradorExportacaoHORUS::btnDetalhesClick()
{
    const bool mostra = !mmDetalhes->isVisible();
    mmDetalhes->setVisible(mostra);
    lblDetalhes->setVisible(mostra);
    btnDetalhes->setText(mostra ? QStringLiteral("<< Detalhes") : QStringLiteral("Detalhes >>"));
    resize(mostra ? 1230 : 800, height());
}

void TfrmGeradorExportacaoHORUS::btnConsHistClick() { ConsultaHistorico(); }

void TfrmGeradorExportacaoHORUS::ConsultaHistorico()
{
    // The column order is a contract with CamposHistorico, since rows come back as plain lists.
    // The outer join keeps sends whose status is null or unknown; their description is empty.
    QString sql = QStringLiteral(
        "select hr.cod_horus_ws_retorno, hr.xml_incons_arq, hr.num_protocolo, hr.ambiente, hr.horus_usuario, hr.metodo, "
        "hr.dt_envio, hr.sys_usr_del, hr.sys_dtt_del, hr.competencia_mes, hr.competencia_ano, hr.cod_horus_status, "
        "hs.descricao, hr.disponibilizado_reenvio from horus_ws_retorno hr "
        "left outer join horus_ws_status hs on hr.cod_horus_status = hs.id_horus_ws_status");
    QStringList cond;
    QVariantList p;
    // An incomplete competence does not stop the query; it drops this filter and sends of other
    // months are listed as well.
    if (competenciaValida(edtCompHist->text())) {
        cond << QStringLiteral("hr.competencia_mes = ?") << QStringLiteral("hr.competencia_ano = ?");
        p << edtCompHist->text().left(2).toInt() << edtCompHist->text().mid(3, 4).toInt();
    }
    if (cmbTipoHist->currentIndex() > 0) {
        cond << QStringLiteral("hr.metodo = ?");
        p << cmbTipoHist->currentText();
    }
    if (cmbStatus->currentIndex() >= 0) {
        cond << QStringLiteral("hr.cod_horus_status = ?");
        p << cmbStatus->currentData();
    }
    // These two conditions are added unconditionally, so the text after "where" is not empty even
    // without a filter. They leave out records marked as deleted.
    cond << QStringLiteral("hr.sys_usr_del is null") << QStringLiteral("hr.sys_dtt_del is null");
    sql += QStringLiteral("\nwhere ") + cond.join(QStringLiteral("\n  and ")) + QStringLiteral("\norder by hr.dt_envio desc, hr.metodo");
    // Read before Historico is replaced, because the row number refers to the old list.
    const int atual = LinhaHistorico();
    try {
        Historico = Conexao()->select(sql, p);
    } catch (const std::exception& e) {
        Historico.clear();
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e));
    }
    m_historico->clear();
    m_historico->setColumnCount(int(std::size(ColunasHistorico)));
    for (int c = 0; c < int(std::size(ColunasHistorico)); ++c)
        m_historico->setHeaderData(c, Qt::Horizontal, S(ColunasHistorico[c].titulo));
    for (const QVariantList& r : Historico) {
        QList<QStandardItem*> itens;
        // Texts of the service are shown plain.
        for (const TColuna& c : ColunasHistorico) itens << new QStandardItem(textoCelula(r.value(indiceHistorico(c.campo))));
        m_historico->appendRow(itens);
    }
    // Keeps the selection near its former place: from row 7, a new list of 5 rows selects row 4.
    // With no former row, -1 becomes 0.
    if (!Historico.isEmpty()) dbgHistorico->selectRow(qBound(0, atual, int(Historico.size()) - 1));
    edtQtdHist->setText(QString::number(Historico.size()));
}

// Gives the index into Historico that the menu actions use: the current row, or the first one when
// nothing valid is selected, or -1 for an empty list. The size test covers a grid row that has no
// counterpart in the list.
int TfrmGeradorExportacaoHORUS::LinhaHistorico() const
{
    const QModelIndex i = dbgHistorico->currentIndex();
    return i.isValid() && i.row() < Historico.size() ? i.row() : (Historico.isEmpty() ? -1 : 0);
}

QVariant TfrmGeradorExportacaoHORUS::ValorHistorico(int linha, const char* coluna) const
{
    // Accepts the -1 of LinhaHistorico and answers with a null QVariant, so callers need no test
    // of their own for an empty list.
    if (linha < 0 || linha >= Historico.size()) return {};
    return Historico.at(linha).value(indiceHistorico(coluna));
}

void TfrmGeradorExportacaoHORUS::PMenuReenvioPopup()
{
    const int l = LinhaHistorico();
    const bool tem = l >= 0;
    const QVariant st = ValorHistorico(l, "COD_HORUS_STATUS");
    // A null status would convert to 0, so it is tested separately. Null and 1 are the states that
    // may still be queried; ConsultaSituacaoProtocolos applies the same test when it goes through
    // the whole list.
    pItemConsSitProtocolo->setEnabled(tem && (st.isNull() || st.toInt() == 1));
    pItemConsSitTodosProtocolo->setEnabled(tem);
    // Offered for states 3 and 4 only; a null status leaves it disabled.
    PItemDispDadosReenvio->setEnabled(tem && !st.isNull() && (st.toInt() == 3 || st.toInt() == 4));
    PItemCopyInconsistClipBrd->setEnabled(tem && !ValorHistorico(l, "XML_INCONS_ARQ").toString().isEmpty());
}

// Queries the current row or the whole loaded list, then reads the history again so that the new
// states show.
void TfrmGeradorExportacaoHORUS::ConsultaSituacaoProtocolos(bool todos)
{
    const int atual = LinhaHistorico();
    if (atual < 0 || !PodeFechar) return;
    // Disabling the tabs blocks the grids, filters and buttons inside them while the calls run;
    // PodeFechar covers closing, as btnFechar lies outside the tabs.
    pgCtHorus->setEnabled(false);
    PodeFechar = false;
    pnlAguarde->setText(QStringLiteral("Aguarde, consultando dados..."));
    pnlAguarde->show();
    if (ValidaParametrosAmbiente()) {
        preparaHorus();
        QVector<qint64> chaves;
        // One loop serves both cases. For a single row with atual = 4 it runs from 4 to below 5;
        // for the whole list it runs from 0 to the size.
        for (int l = todos ? 0 : atual; l < (todos ? int(Historico.size()) : atual + 1); ++l) {
            const QVariant st = ValorHistorico(l, "COD_HORUS_STATUS");
            // A record without a protocol number has nothing to ask the service about, so it is
            // skipped in both cases.
            if (ValorHistorico(l, "NUM_PROTOCOLO").isNull()) continue;
            // Applied only to the whole list; for a single row the menu has already checked the
            // state.
            if (todos && !(st.isNull() || st.toInt() == 1)) continue;
            chaves << ValorHistorico(l, "COD_HORUS_WS_RETORNO").toLongLong();
        }
        for (qint64 c : chaves) {
            QString texto;
            // The first failed query ends the run, and the remaining protocols are left for
            // another attempt. The history is still reloaded for those already answered.
            if (!Horus->ConsultaProtocolo(c)) break;
        }
        ConsultaHistorico();
        if (atual < Historico.size()) dbgHistorico->selectRow(atual);
    }
    pnlAguarde->hide();
    PodeFechar = true;
    pgCtHorus->setEnabled(true);
}

void TfrmGeradorExportacaoHORUS::PItemCopyInconsistClipBrdClick()
{
    // Copies the full text of the current row as plain text. The menu offers this only when the
    // text is not empty.
    QApplication::clipboard()->setText(ValorHistorico(LinhaHistorico(), "XML_INCONS_ARQ").toString());
}

void TfrmGeradorExportacaoHORUS::btnImprimirClick()
{
    if (!competenciaValida(edtCompIncons->text())) {
        Dialogs::message(TMsgIcon::Information, S("Informação"), S("Informe a Competência corretamente\r\n"));
        return;
    }
    try {
        // The command text is replaced before Emite is called, with aliases giving the procedure's
        // columns the names out_tipo_envio, out_codigo and out_msg. The coalesce matters: joining
        // a null value with || makes the whole result null, so a field reported without a value
        // would lose its name as well.
        TfrmRelHorusInconsist rel(this);
        // The pre-check's columns fill the report's three.
        rel.cdsPrincipal->CommandText = QStringLiteral(
            "select p.out_operacao as out_tipo_envio, p.out_cod_operacao as out_codigo, "
            "p.out_campo || ': ' || coalesce(p.out_valor, '') as out_msg "
            "from pr_horus_cons_incons(:in_mes, :in_ano,:in_operacao) p");
        rel.Emite(edtCompIncons->text(), TfrmRelHorusInconsist::Operacao(cmbTipoIncons->currentText()));
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e));
    }
}

// Refuses closing requests during a send or a situation query, including those from the window's
// own close button, because the running method still uses the widgets and Horus.
void TfrmGeradorExportacaoHORUS::closeEvent(QCloseEvent* event)
{
    if (!PodeFechar) {
        event->ignore();
        return;
    }
    TfrmCustomBase::closeEvent(event);
}
