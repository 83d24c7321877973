#include "UExportacaoHORUSv2.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "DataSet.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "ULayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmExportacaoHORUSv2);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

QString erroTexto(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const DbError*>(&e)) return d->message();
    if (const auto* h = dynamic_cast<const HorusErro*>(&e)) return h->Mensagem();
    return QString::fromUtf8(e.what());
}

QVariant valor(const TClientDataSet& ds, int linha, const char* campo)
{
    return ds.RowValue(linha, ds.FieldByName(QLatin1String(campo))->Index());
}

QString texto(const TClientDataSet& ds, int linha, const char* campo)
{
    const QVariant v = valor(ds, linha, campo);
    return v.isNull() ? QString() : v.toString().trimmed();
}

QString dataHorus(const TClientDataSet& ds, int linha, const char* campo)
{
    return valor(ds, linha, campo).toDate().toString(QStringLiteral("dd-MM-yyyy"));
}

// Quantities of exits and stock positions may carry decimals: the service
// takes whole numbers, rounded half away from zero.
qint64 quantidade(const TClientDataSet& ds, int linha, const char* campo)
{
    return qRound64(valor(ds, linha, campo).toDouble());
}

void fabricante(const TClientDataSet& ds, int linha, THorusProduto& p)
{
    if (texto(ds, linha, "FORNEC_INTERNACIONAL") != QLatin1String("N"))
        p.noFabricanteInternacional = texto(ds, linha, "NOME_FABRICANTE");
    else
        p.nuCNPJFabricante = texto(ds, linha, "CNPJ_FABRICANTE");
}

void tipoEstabelecimento(const TClientDataSet& ds, int linha, THorusEstabelecimento& e)
{
    const QString t = texto(ds, linha, "TIPO_ESTABELECIMENTO");
    if (t == QLatin1String("A") || t == QLatin1String("R") || t == QLatin1String("F")) e.coTipoEstabelecimento = t;
}

} // namespace

TfrmExportacaoHORUSv2::TfrmExportacaoHORUSv2(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmExportacaoHORUSv2"));
    setWindowTitle(S("HORUS: Geração - Envio de Dados - Consultas "));
    PageControl1 = componente<QTabWidget>(this, "PageControl1");

    // "Gerador"
    tsGerador = componente<QWidget>(PageControl1, "tsGerador");
    edtCompetencia = componente<QLineEdit>(tsGerador, "edtCompetencia");
    edtCompetencia->setInputMask(QStringLiteral("99/9999;_"));
    edtCompetencia->setMaximumWidth(80);
    btnCompAnterior = botao<QToolButton>(tsGerador, "btnCompAnterior", QStringLiteral("<"));
    btnCompProxima = botao<QToolButton>(tsGerador, "btnCompProxima", QStringLiteral(">"));
    for (QToolButton* b : {btnCompAnterior, btnCompProxima}) b->setFocusPolicy(Qt::NoFocus);
    cbxTipoEnvio = componente<QComboBox>(tsGerador, "cbxTipoEnvio");
    for (int t = 1; t <= 4; ++t) cbxTipoEnvio->addItem(TextoTipo(t));
    cbxTipoEnvio->setCurrentIndex(-1);
    btnConsDados = botao<QPushButton>(tsGerador, "btnConsDados", QStringLiteral("Consultar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    dbgDados = componente<QTableView>(tsGerador, "dbgDados");
    dbgDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgDados->horizontalHeader()->setStretchLastSection(true);
    edtQtdReg = componente<QLineEdit>(tsGerador, "edtQtdReg");
    edtQtdReg->setReadOnly(true);
    edtQtdReg->setMaximumWidth(90);
    auto* lg = new QGridLayout(tsGerador);
    lg->addWidget(rotulo(S("Competência:"), edtCompetencia, tsGerador), 0, 0);
    auto* comp = new QHBoxLayout;
    comp->addWidget(btnCompAnterior);
    comp->addWidget(edtCompetencia);
    comp->addWidget(btnCompProxima);
    lg->addLayout(comp, 0, 1);
    lg->addWidget(rotulo(QStringLiteral("Tipo de Envio:"), cbxTipoEnvio, tsGerador), 0, 2);
    lg->addWidget(cbxTipoEnvio, 0, 3);
    lg->addWidget(btnConsDados, 0, 4);
    lg->addWidget(dbgDados, 1, 0, 1, 6);
    lg->addWidget(rotulo(QStringLiteral(" Qtd Reg. "), edtQtdReg, tsGerador), 2, 0);
    lg->addWidget(edtQtdReg, 2, 1);
    lg->setColumnStretch(5, 1);
    PageControl1->addTab(tsGerador, QStringLiteral("Gerador"));

    // "Parâmetros"
    tsParametros = componente<QWidget>(PageControl1, "tsParametros");
    const auto grupoAmbiente = [this](const QString& titulo, const char* nome, QLineEdit*& usuario, QLineEdit*& senha,
                                      const char* nUsu, const char* nSenha) {
        auto* g = new QGroupBox(titulo, tsParametros);
        g->setObjectName(QLatin1String(nome));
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
    QGroupBox* gHom = grupoAmbiente(S(" Dados Cadastro Ambiente Homologação SCPA "), "grpHomologacao", edtHomUsuario, edtHomSenha,
                                    "edtHomUsuario", "edtHomSenha");
    QGroupBox* gProd = grupoAmbiente(S(" Dados Cadastro Ambiente Produção SCPA "), "grpProducao", edtProdUsuario, edtProdSenha,
                                     "edtProdUsuario", "edtProdSenha");
    auto* gOutros = new QGroupBox(S(" Outros Parâmetros "), tsParametros);
    gOutros->setObjectName(QStringLiteral("grpOutros"));
    cbxAmbiente = componente<QComboBox>(gOutros, "cbxAmbiente");
    cbxAmbiente->addItems({THorusConfig::Homologacao(), THorusConfig::Producao()});
    cbxAmbiente->setCurrentIndex(-1);
    chkEncSenha = botao<QCheckBox>(gOutros, "chkEncSenha", QStringLiteral("Encriptar Senha (Padrão SHA256)"));
    chkLimitNumReg = botao<QCheckBox>(gOutros, "chkLimitNumReg", QStringLiteral("Limitar Consulta de Dados para Envio em"));
    spnLimite = componente<QSpinBox>(gOutros, "spnLimite");
    spnLimite->setRange(1, 999999);
    spnLimite->setSingleStep(50);
    btnSalvarDados = botao<QPushButton>(tsParametros, "btnSalvarDados", QStringLiteral("Salvar"));
    auto* lo = new QGridLayout(gOutros);
    lo->addWidget(rotulo(QStringLiteral("Ambiente:"), cbxAmbiente, gOutros), 0, 0);
    lo->addWidget(cbxAmbiente, 0, 1, 1, 2);
    lo->addWidget(chkEncSenha, 1, 0, 1, 3);
    lo->addWidget(chkLimitNumReg, 2, 0);
    lo->addWidget(spnLimite, 2, 1);
    lo->addWidget(new QLabel(QStringLiteral("Registros"), gOutros), 2, 2);
    auto* lp = new QVBoxLayout(tsParametros);
    lp->addWidget(gHom);
    lp->addWidget(gProd);
    lp->addWidget(gOutros);
    lp->addLayout(linhaDeBotoes({btnSalvarDados}));
    lp->addStretch();
    PageControl1->addTab(tsParametros, S("Parâmetros"));

    criaPaginasEnvio();
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(PageControl1);
    principal->addWidget(pnlAguarde);
    principal->addLayout(linhaDeBotoes({btnFechar}));

    cdsEntradas = new TClientDataSet(this, QStringLiteral("cdsEntradas"));
    cdsDispensacoes = new TClientDataSet(this, QStringLiteral("cdsDispensacoes"));
    cdsSaidas = new TClientDataSet(this, QStringLiteral("cdsSaidas"));
    cdsPosicaoEstoque = new TClientDataSet(this, QStringLiteral("cdsPosicaoEstoque"));

    connect(btnCompAnterior, &QToolButton::clicked, this, [this] { TFuncaoGeralDatas::MudaCompetencia(edtCompetencia, false); });
    connect(btnCompProxima, &QToolButton::clicked, this, [this] { TFuncaoGeralDatas::MudaCompetencia(edtCompetencia, true); });
    connect(btnConsDados, &QPushButton::clicked, this, &TfrmExportacaoHORUSv2::btnConsDadosClick);
    connect(chkLimitNumReg, &QCheckBox::toggled, this, [this] { chkLimitNumRegClick(); });
    connect(btnSalvarDados, &QPushButton::clicked, this, &TfrmExportacaoHORUSv2::btnSalvarDadosClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == tsGerador) edtCompetencia->setFocus();
        else if (PageControl1->currentWidget() == tsHistorico) edtCompHist->setFocus();
        else if (PageControl1->currentWidget() == tsInconsistencias) edtCompIncons->setFocus();
    });

    // The codes the requests need; each missing one is said, and the window
    // closes when it is shown.
    ObtemCodigoIBGE();
    ObtemCodigoSIA();
    ObtemCodigoCNES();
    DefineAmbienteHorus();
}

TfrmExportacaoHORUSv2::~TfrmExportacaoHORUSv2() = default;

DbConnection* TfrmExportacaoHORUSv2::Banco() const { return m_banco ? m_banco : Conexao(); }

QString TfrmExportacaoHORUSv2::TextoTipo(int tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("Entrada de Medicamentos");
    case 2: return S("Saída - Dispensação para Paciente");
    case 3: return S("Saída - Diversas");
    case 4: return S("Posição de Estoque");
    }
    return {};
}

void TfrmExportacaoHORUSv2::ObtemCodigoIBGE()
{
    const QVariant v = Banco()->selectValue(QStringLiteral("select first 1 coalesce(CIDADE, -1) from PREFEITURA"));
    CodigoIBGE = v.isValid() ? v.toLongLong() : -1;
    if (CodigoIBGE == -1) {
        FalhouCriacao = true;
        TFuncaoGeral::Mensagem(S("Para realizar o envio do Hórus\r\né necessário cadastrar o Código IBGE\r\nda cidade no Cadastro de Prefeitura."));
    }
}

void TfrmExportacaoHORUSv2::ObtemCodigoSIA()
{
    bool ok = false;
    const QString unidade = dmConexao ? dmConexao->CodigoUnidade : QString();
    const qint64 cod = unidade.toLongLong(&ok);
    QVariant v;
    if (ok) v = Banco()->selectValue(QStringLiteral("select CODSIA from UPS where COD = ?"), {cod});
    CodigoSIA = v.isNull() ? QString() : v.toString().trimmed();
    bool numero = false;
    CodigoSIA.toLongLong(&numero);
    if (!numero) {
        CodigoSIA.clear();
        FalhouCriacao = true;
        TFuncaoGeral::Mensagem(S("Para realizar o envio do Hórus\r\né necessário cadastrar o Código do SIA\r\nda UPS no Cadastro de Unidade Prestadora de Serviço."));
    }
}

void TfrmExportacaoHORUSv2::ObtemCodigoCNES()
{
    bool ok = false;
    const QString unidade = dmConexao ? dmConexao->CodigoUnidade : QString();
    const qint64 cod = unidade.toLongLong(&ok);
    QVariant v;
    if (ok) v = Banco()->selectValue(QStringLiteral("select CODCNES from UPS where COD = ?"), {cod});
    QString cnes = v.isNull() ? QString() : v.toString().trimmed();
    bool numero = false;
    const qint64 n = cnes.toLongLong(&numero);
    if (!numero || n < 0 || cnes.size() > 7) {
        CodigoCNES.clear();
        FalhouCriacao = true;
        TFuncaoGeral::Mensagem(S("Para realizar o envio do Hórus\r\né necessário cadastrar o Código do CNES\r\nda UPS no Cadastro de Unidade Prestadora de Serviço."));
        return;
    }
    // The stored text with its leading zeros (seven digits).
    CodigoCNES = cnes.rightJustified(7, QLatin1Char('0'));
}

void TfrmExportacaoHORUSv2::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    if (FalhouCriacao) {
        QTimer::singleShot(0, this, [this] { fechaJanela(); });
        return;
    }
    try {
        PageControl1->setCurrentWidget(tsGerador);
        resize(800, height());
        TFuncaoGeralDatas::CompetenciaAtual(edtCompetencia, 10);
        TFuncaoGeralDatas::CompetenciaAtual(edtCompHist, 10);
        TFuncaoGeralDatas::CompetenciaAtual(edtCompIncons, 10);
        AbreConfiguracaoHorus();
        MontaLimiteConsulta();
        edtCompetencia->setFocus();
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e));
    }
}

void TfrmExportacaoHORUSv2::FormClose(QObject* Sender, TCloseAction& Action)
{
    TfrmCustomBase::FormClose(Sender, Action);
    for (TClientDataSet* ds : {cdsEntradas, cdsDispensacoes, cdsSaidas, cdsPosicaoEstoque, cdsHistorico}) ds->Close();
}

void TfrmExportacaoHORUSv2::AbreConfiguracaoHorus()
{
    Parametros = THorusConfig::Le(*Banco());
    edtHomUsuario->setText(Parametros.homUsuario);
    edtHomSenha->setText(Parametros.homSenha);
    edtProdUsuario->setText(Parametros.prodUsuario);
    edtProdSenha->setText(Parametros.prodSenha);
    cbxAmbiente->setCurrentIndex(cbxAmbiente->findText(Parametros.ambiente));
    chkEncSenha->setChecked(Parametros.encSenha == QLatin1String("S"));
    chkLimitNumReg->setChecked(!Parametros.limite.isNull());
    if (!Parametros.limite.isNull()) spnLimite->setValue(Parametros.limite.toInt());
    chkLimitNumRegClick();
    DefineAmbienteHorus();
}

void TfrmExportacaoHORUSv2::chkLimitNumRegClick()
{
    spnLimite->setEnabled(chkLimitNumReg->isChecked());
}

void TfrmExportacaoHORUSv2::btnSalvarDadosClick()
{
    try {
        THorusParametros p = Parametros;
        p.ambiente = cbxAmbiente->currentText();
        p.homUsuario = edtHomUsuario->text();
        p.homSenha = edtHomSenha->text();
        p.prodUsuario = edtProdUsuario->text();
        p.prodSenha = edtProdSenha->text();
        p.encSenha = chkEncSenha->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        p.limite = chkLimitNumReg->isChecked() ? QVariant(spnLimite->value()) : QVariant();
        const bool mudou = p.ambiente != Parametros.ambiente || p.homUsuario != Parametros.homUsuario ||
                           p.homSenha != Parametros.homSenha || p.prodUsuario != Parametros.prodUsuario ||
                           p.prodSenha != Parametros.prodSenha || p.encSenha != Parametros.encSenha ||
                           p.limite != Parametros.limite;
        if (!mudou) return;
        THorusConfig::Grava(*Banco(), p);
        Parametros = p;
        TFuncaoGeral::Mensagem(QStringLiteral("Dados salvos com sucesso."));
        DefineAmbienteHorus();
        MontaLimiteConsulta();
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e));
    }
}

void TfrmExportacaoHORUSv2::DefineAmbienteHorus() { Ambiente = THorusConfig::Ambiente(cbxAmbiente->currentText(), Ambiente); }

void TfrmExportacaoHORUSv2::MontaLimiteConsulta() { Limite = Parametros.limite; }

int TfrmExportacaoHORUSv2::MesCompetencia() const { return edtCompetencia->text().left(2).toInt(); }
int TfrmExportacaoHORUSv2::AnoCompetencia() const { return edtCompetencia->text().mid(3, 4).toInt(); }

int TfrmExportacaoHORUSv2::UltimoDiaCompetencia(int mes, int ano)
{
    switch (mes) {
    case 4: case 6: case 9: case 11: return 30;
    case 2: return QDate::isLeapYear(ano) ? 29 : 28;
    default: return 31;
    }
}

QDate TfrmExportacaoHORUSv2::DataCorte() const { return m_dataCorte; }

QString TfrmExportacaoHORUSv2::TipoEntradaHorus(const QString& tipo)
{
    static const QList<QPair<QStringList, QString>> tabela = {
        {{QStringLiteral("Compra"), S("Entrada Ordinária")}, QStringLiteral("E-O")},
        {{QStringLiteral("Permuta-Transfer.")}, QStringLiteral("E-PER")},
        {{S("Doação")}, QStringLiteral("E-D")},
        {{QStringLiteral("Ajuste de Estoque")}, QStringLiteral("E-AE")},
        {{S("Saldo de Implantação")}, QStringLiteral("E-SI")},
        {{QStringLiteral("Entrada Eventual"), S("Concorrência"), S("Dispensa de Licitação"), QStringLiteral("Convite"),
          S("Pregão"), S("Tomada de Preços"), QStringLiteral("Inexigibilidade"), QStringLiteral("Substit")},
         QStringLiteral("E-EVENTUAL")},
    };
    for (const auto& [textos, codigo] : tabela)
        if (textos.contains(tipo)) return codigo;
    return {};
}

QString TfrmExportacaoHORUSv2::Cid10Horus(const QString& cid)
{
    return cid.size() == 4 ? cid.left(3) + QLatin1Char('.') + cid.mid(3) : cid;
}

bool TfrmExportacaoHORUSv2::ValidaFiltroEnvio()
{
    QString msg;
    bool okMes = false, okAno = false;
    const int mes = edtCompetencia->text().left(2).toInt(&okMes);
    edtCompetencia->text().mid(3, 4).toInt(&okAno);
    if (!okMes || !okAno || mes < 1 || mes > 12) msg += S("Selecionar a Competência") + QStringLiteral("\r\n");
    if (cbxTipoEnvio->currentIndex() < 0) msg += QStringLiteral("Selecione o Tipo de Envio");
    if (msg.isEmpty()) return true;
    Dialogs::message(TMsgIcon::Information, S("Validação"), msg);
    return false;
}

void TfrmExportacaoHORUSv2::btnConsDadosClick()
{
    edtQtdReg->clear();
    ConsultaDadosEnvio();
    edtCompetencia->setFocus();
}

void TfrmExportacaoHORUSv2::ConsultaDadosEnvio()
{
    if (!ValidaFiltroEnvio()) return;
    switch (cbxTipoEnvio->currentIndex() + 1) {
    case 1: ConsultaEntradas(); break;
    case 2: ConsultaDispensacoes(); break;
    case 3: ConsultaSaidas(); break;
    case 4: ConsultaPosicaoEstoque(); break;
    }
}

TClientDataSet* TfrmExportacaoHORUSv2::DadosDoTipo(int tipo) const
{
    switch (tipo) {
    case 1: return cdsEntradas;
    case 2: return cdsDispensacoes;
    case 3: return cdsSaidas;
    case 4: return cdsPosicaoEstoque;
    }
    return nullptr;
}

void TfrmExportacaoHORUSv2::abreConsulta(int tipo, const QString& sql, const QVariantList& params)
{
    static const QStringList campos[] = {
        {QStringLiteral("CODI_ENTRADA"), QStringLiteral("DATA"), QStringLiteral("CODCATMAT"), QStringLiteral("CODMED"),
         QStringLiteral("PRECO"), QStringLiteral("LOTE"), QStringLiteral("VALID"), QStringLiteral("QUANT"), QStringLiteral("TIPO")},
        {QStringLiteral("CODDISTR"), QStringLiteral("DATA"), QStringLiteral("CODCATMAT"), QStringLiteral("CODMED"),
         QStringLiteral("PRECO"), QStringLiteral("LOTE"), QStringLiteral("VALID"), QStringLiteral("QTD"),
         QStringLiteral("TIPO_PRODUTO"), QStringLiteral("PROTOCOLO_HORUS")},
        {QStringLiteral("CODSAI"), QStringLiteral("DATA"), QStringLiteral("CODCATMAT"), QStringLiteral("CODPECA"),
         QStringLiteral("PRECO"), QStringLiteral("LOTE"), QStringLiteral("VALID"), QStringLiteral("QUANT"),
         QStringLiteral("TIPO_PRODUTO"), QStringLiteral("PROTOCOLO_HORUS")},
        {QStringLiteral("COD"), QStringLiteral("LOTE"), QStringLiteral("VALID"), QStringLiteral("QTDE")},
    };
    static const QStringList titulos[] = {
        {S("Cód. Entrada"), QStringLiteral("Dt. Entr."), S("Cód. CATMAT"), QStringLiteral("Cod. Medicam."),
         QStringLiteral("Vlr. Unit."), QStringLiteral("Lote"), QStringLiteral("Dt. Val."), QStringLiteral("Qtde."),
         QStringLiteral("Tp. Entr.")},
        {S("Cód. Distribuição"), QStringLiteral("Dt. Distrib."), S("Cód. CATMAT"), QStringLiteral("Cod. Medicam."),
         QStringLiteral("Vlr. Unit."), QStringLiteral("Lote"), QStringLiteral("Dt. Val."), QStringLiteral("Qtde."),
         QStringLiteral("Tipo Prod."), QStringLiteral("Protocolo")},
        {S("Cód. Saída"), S("Dt. Saída."), S("Cód. CATMAT"), QStringLiteral("Cod. Medicam."), QStringLiteral("Vlr. Unit."),
         QStringLiteral("Lote"), QStringLiteral("Dt. Val."), QStringLiteral("Qtde."), QStringLiteral("Tipo Prod."),
         QStringLiteral("Protocolo")},
        {QStringLiteral("Medicamento"), QStringLiteral("Lote"), QStringLiteral("Validade"), QStringLiteral("Quantidade")},
    };
    TClientDataSet* ds = DadosDoTipo(tipo);
    TipoEnvioAtual = tipo;
    CompetenciaDados = edtCompetencia->text();
    dbgDados->setModel(nullptr);
    delete m_modelo;
    m_modelo = nullptr;
    ds->Close();
    ds->SetConnection(Banco());
    ds->CommandText = sql;
    ds->SetParams(params);
    try {
        ds->Open();
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e));
    }
    m_modelo = new TDataSetModel(ds, this);
    if (ds->Active()) m_modelo->SetColumns(campos[tipo - 1], titulos[tipo - 1]);
    dbgDados->setModel(m_modelo);
    edtQtdReg->setText(QString::number(ds->Active() ? ds->RecordCount() : 0));
}

void TfrmExportacaoHORUSv2::ConsultaEntradas()
{
    QVariantList p;
    QString sql = QStringLiteral(" select ");
    if (!Limite.isNull()) {
        sql = QStringLiteral(" select first (?) ");
        p << Limite.toInt();
    }
    sql += QStringLiteral(
        "m.codcatmat, round(cast(coalesce(m.preco,0) as double precision),2) as preco, em.valid, em.lote, "
        "coalesce(en2.quant,0) quant, en.data, en.tipo, en.codi_entrada, en2.codentr2, en2.enviado_horus, en2.num_protocolo, "
        "en2.codpeca as codmed, en.notaf, alm.tipo_estabelecimento, en2.protocolo_horus, forn.cnpj_fornecedores, m.tipo_produto, "
        "fabr.cnpj_fornecedores as cnpj_fabricante, fabr.nome_fornecedores as nome_fabricante, fabr.fornec_internacional "
        "from estmed em "
        "join medic m on m.cod = em.cod and m.enviado_horus = 'S' "
        "join entradas2 en2 on en2.codpeca = em.cod and en2.lote = em.lote and en2.valid = em.valid "
        "join entradas en on en.codi_entrada = en2.codentr and en.codi_almoxarifado = em.almo "
        "join almoxarifados alm on alm.codi_almoxarifado = en.codi_almoxarifado "
        "left join fornecedores forn on forn.codi_fornecedores = en.codi_forn "
        "left join fornecedores fabr on fabr.codi_fornecedores = m.cod_fabricante "
        "where en.tipomat = 'Medicamento' and extract(year from en.data) = ? and extract(month from en.data) = ? "
        "and en2.enviado_horus = 'N'");
    p << AnoCompetencia() << MesCompetencia();
    abreConsulta(1, sql, p);
}

void TfrmExportacaoHORUSv2::ConsultaDispensacoes()
{
    QVariantList p;
    QString sql = QStringLiteral(" select ");
    if (!Limite.isNull()) {
        sql = QStringLiteral(" select first (?) ");
        p << Limite.toInt();
    }
    // One row per dispensed item: of several linked attendance sheets the
    // first linked (lowest link key) with a diagnosis gives the CID.
    sql += QStringLiteral(
        "m.codcatmat, round(coalesce(m.preco,0),2) as preco, dis2.valid, dis2.lote, coalesce(dis2.qtd,0) as qtd, dis.data, "
        "pac.nsus, dis2.coddistr, dis2.codmed, dis2.num_protocolo, dis2.enviado_horus, m.tipo_produto, dis2.cod_distrib2, "
        "dis2.protocolo_horus, dis2.cod_registro_horus, cast(med.matricula as bigint) as crm_medico, "
        "ufmed.sigl_uefe as uf_crm_medico, cast(med_fora.crm as bigint) as crm_fora, ufmed_fora.sigl_uefe as uf_crm_fora, "
        "coalesce(pac.peso,0) as peso, cast((coalesce(pac.altura, 0)*100) as integer) as altura, "
        "(select first 1 atn.cid10 from faa_distrib fd join atendnovo atn on atn.cod = fd.atend_cod "
        " where fd.distrib_cod = dis.cod and atn.cid10 is not null order by fd.cod) as cid10 "
        "from distrib dis "
        "join distrib2 dis2 on dis2.coddistr = dis.cod "
        "join medic m on m.cod = dis2.codmed and m.enviado_horus = 'S' "
        "join pacientes pac on pac.codi_pacientes = dis.codpa "
        "left join funcionarios med on med.cod = dis.medico "
        "left join uefe ufmed on ufmed.codi_uefe = med.cod_uf_registro "
        "left join profissional_fora_municipio med_fora on med_fora.id_profissional_fora_municipio = dis.cod_med_fora_munic "
        "left join uefe ufmed_fora on ufmed_fora.codi_uefe = med_fora.cod_uefe_crm "
        "where extract(year from dis.data) = ? and extract(month from dis.data) = ? and dis2.enviado_horus = 'N'");
    p << AnoCompetencia() << MesCompetencia();
    abreConsulta(2, sql, p);
}

void TfrmExportacaoHORUSv2::ConsultaSaidas()
{
    QVariantList p;
    QString sql = QStringLiteral(" select ");
    if (!Limite.isNull()) {
        sql = QStringLiteral(" select first (?) ");
        p << Limite.toInt();
    }
    sql += QStringLiteral(
        "m.codcatmat, round(coalesce(m.preco,0),2) as preco, s2.valid, s2.lote, s2.codsai, s2.cod_saida2, s2.codpeca, "
        "coalesce(s2.quant,0) quant, s.data, s2.protocolo_horus, s2.enviado_horus, m.tipo_produto, tp.identificacao as tp_saida, "
        "alm.tipo_estabelecimento, o.cnpj as orgao_cnpj, o.cnes as orgao_cnes, fabr.cnpj_fornecedores as cnpj_fabricante, "
        "fabr.nome_fornecedores as nome_fabricante, fabr.fornec_internacional "
        "from saidas s "
        "join saidas2 s2 on s2.codsai = s.cod "
        "join medic m on m.cod = s2.codpeca and m.enviado_horus = 'S' "
        "join almoxarifados alm on s.almo = alm.codi_almoxarifado "
        "left join tipo_saida_estoque tp on tp.cod = s.cod_tipo_saida_estoque "
        "left join orgaoreq o on o.cod = s.orgao "
        "left join fornecedores fabr on fabr.codi_fornecedores = m.cod_fabricante "
        "where extract(year from s.data) = ? and extract(month from s.data) = ? and s2.enviado_horus = 'N' "
        "and s.tipomat = 'Medicamento'");
    p << AnoCompetencia() << MesCompetencia();
    abreConsulta(3, sql, p);
}

void TfrmExportacaoHORUSv2::ConsultaPosicaoEstoque()
{
    m_dataCorte = QDate(AnoCompetencia(), MesCompetencia(), UltimoDiaCompetencia(MesCompetencia(), AnoCompetencia()));
    const QString sql = QStringLiteral(
        "select sum(x.qtde) as qtde, x.valid, x.lote, x.cod, x.codcatmat, x.tipo_produto from ("
        " select e.qt - coalesce((select sum(case when v.tipo_operacao = 'E' then v.quant else -v.quant end)"
        "   from vw_movimentacao_estoque v where v.tipo_produto = 1 and v.codpeca = e.cod and v.valid = e.valid"
        "   and v.almox = e.almo and v.lote = e.lote and v.data between dateadd(1 day to cast(? as date)) and current_date), 0)"
        "   as qtde, e.valid, e.lote, e.cod, m.codcatmat, m.tipo_produto"
        " from estmed e join medic m on m.cod = e.cod and m.enviado_horus = 'S') x "
        "group by x.valid, x.lote, x.cod, x.codcatmat, x.tipo_produto having sum(x.qtde) > 0 "
        "order by x.cod, x.valid desc, x.lote");
    abreConsulta(4, sql, {m_dataCorte});
}

std::optional<THorusLote> TfrmExportacaoHORUSv2::monta(THorusLote::Tipo tipo,
                                                        const std::function<void(const TClientDataSet&, int, THorusRegistro&)>& linha)
{
    const TClientDataSet* ds = DadosDoTipo(int(tipo));
    if (!ds || !ds->Active() || ds->RecordCount() == 0) return std::nullopt;
    try {
        THorusLote lote;
        lote.tipo = tipo;
        lote.identificacao.idOrigem = QStringLiteral("M");
        lote.identificacao.coIBGE = CodigoIBGE;
        lote.registros.reserve(ds->RecordCount());
        for (int i = 0; i < ds->RecordCount(); ++i) {
            THorusRegistro r;
            linha(*ds, i, r);
            lote.registros.push_back(std::move(r));
        }
        return lote;
    } catch (const std::exception& e) {
        TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + erroTexto(e) + QStringLiteral("\r\n") +
                               QStringLiteral("Por favor, contate o suporte."));
        return std::nullopt;
    }
}

std::optional<THorusLote> TfrmExportacaoHORUSv2::MontaLoteEntradas()
{
    return monta(THorusLote::Entrada, [this](const TClientDataSet& ds, int i, THorusRegistro& r) {
        r.estabelecimento.coCNES = CodigoCNES;
        tipoEstabelecimento(ds, i, r.estabelecimento);
        THorusProduto& p = r.produto;
        p.coRegistroOrigem = texto(ds, i, "CODENTR2");
        p.nuProduto = texto(ds, i, "TIPO_PRODUTO") + texto(ds, i, "CODCATMAT");
        p.nuLote = texto(ds, i, "LOTE");
        p.dtValidade = dataHorus(ds, i, "VALID");
        p.qtProduto = quantidade(ds, i, "QUANT");
        p.dtRegistro = dataHorus(ds, i, "DATA");
        fabricante(ds, i, p);
        p.nuNotaFiscal = texto(ds, i, "NOTAF");
        p.nuValorUnitario = QString::number(valor(ds, i, "PRECO").toDouble(), 'f', 4);
        p.nuCNPJDistribuidor = texto(ds, i, "CNPJ_FORNECEDORES");
        p.tpEntradaEstoque = TipoEntradaHorus(valor(ds, i, "TIPO").toString());
    });
}

std::optional<THorusLote> TfrmExportacaoHORUSv2::MontaLoteSaidas()
{
    return monta(THorusLote::Saida, [this](const TClientDataSet& ds, int i, THorusRegistro& r) {
        r.estabelecimento.coCNES = CodigoCNES;
        tipoEstabelecimento(ds, i, r.estabelecimento);
        THorusProduto& p = r.produto;
        p.coRegistroOrigem = texto(ds, i, "COD_SAIDA2");
        p.nuProduto = texto(ds, i, "TIPO_PRODUTO") + texto(ds, i, "CODCATMAT");
        p.nuLote = texto(ds, i, "LOTE");
        p.dtValidade = dataHorus(ds, i, "VALID");
        p.qtProduto = quantidade(ds, i, "QUANT");
        p.dtRegistro = dataHorus(ds, i, "DATA");
        fabricante(ds, i, p);
        p.tpSaida = texto(ds, i, "TP_SAIDA");
        THorusEstabelecimentoCNESCNPJ& d = r.estabelecimentoDestino;
        d.idIdentificacao = QStringLiteral("CNES");
        if (!valor(ds, i, "ORGAO_CNES").isNull()) d.coCNES = texto(ds, i, "ORGAO_CNES");
        if (!valor(ds, i, "ORGAO_CNPJ").isNull()) {
            d.idIdentificacao = QStringLiteral("CNPJ");
            d.nuCNPJ = texto(ds, i, "ORGAO_CNPJ");
        }
    });
}

std::optional<THorusLote> TfrmExportacaoHORUSv2::MontaLoteDispensacao()
{
    return monta(THorusLote::Dispensacao, [this](const TClientDataSet& ds, int i, THorusRegistro& r) {
        r.estabelecimentoDisp.idIdentificacao = QStringLiteral("CNES");
        r.estabelecimentoDisp.coCNES = CodigoCNES;
        THorusProduto& p = r.produto;
        p.coRegistroOrigem = texto(ds, i, "COD_DISTRIB2");
        const QString tipoProduto = texto(ds, i, "TIPO_PRODUTO");
        p.nuProduto = tipoProduto + texto(ds, i, "CODCATMAT");
        p.nuLote = texto(ds, i, "LOTE");
        p.dtValidade = dataHorus(ds, i, "VALID");
        p.qtProduto = quantidade(ds, i, "QTD");
        p.dtRegistro = dataHorus(ds, i, "DATA");
        p.dtCompetencia = valor(ds, i, "DATA").toDate().toString(QStringLiteral("MM-yyyy"));
        r.paciente.nuCNS = texto(ds, i, "NSUS");
        r.prescritor = THorusPrescritor{};
        if (tipoProduto != QLatin1String("E")) return;
        r.paciente.peso = QString::number(valor(ds, i, "PESO").toDouble(), 'f', 2);
        r.paciente.altura = valor(ds, i, "ALTURA").toLongLong();
        r.paciente.cid10 = Cid10Horus(texto(ds, i, "CID10"));
        r.prescritor->coCNES = CodigoCNES;
        const qint64 crm = valor(ds, i, "CRM_MEDICO").toLongLong(), crmFora = valor(ds, i, "CRM_FORA").toLongLong();
        if (crm > 0 && !texto(ds, i, "UF_CRM_MEDICO").isEmpty()) {
            r.prescritor->nuCRM = crm;
            r.prescritor->ufCRM = texto(ds, i, "UF_CRM_MEDICO");
        } else if (crmFora > 0 && !texto(ds, i, "UF_CRM_FORA").isEmpty()) {
            r.prescritor->nuCRM = crmFora;
            r.prescritor->ufCRM = texto(ds, i, "UF_CRM_FORA");
        }
    });
}

std::optional<THorusLote> TfrmExportacaoHORUSv2::MontaLotePosicaoEstoque()
{
    const QString corte = m_dataCorte.toString(QStringLiteral("dd-MM-yyyy"));
    return monta(THorusLote::PosicaoEstoque, [this, corte](const TClientDataSet& ds, int i, THorusRegistro& r) {
        r.estabelecimento.coCNES = CodigoCNES;
        THorusProduto& p = r.produto;
        p.coRegistroOrigem = texto(ds, i, "COD");
        p.nuProduto = texto(ds, i, "TIPO_PRODUTO") + texto(ds, i, "CODCATMAT");
        p.nuLote = texto(ds, i, "LOTE");
        p.dtValidade = dataHorus(ds, i, "VALID");
        p.qtProduto = quantidade(ds, i, "QTDE");
        p.dtRegistro = corte;
    });
}

std::optional<THorusLote> TfrmExportacaoHORUSv2::MontaLote()
{
    switch (TipoEnvioAtual) {
    case 1: return MontaLoteEntradas();
    case 2: return MontaLoteDispensacao();
    case 3: return MontaLoteSaidas();
    case 4: return MontaLotePosicaoEstoque();
    }
    return std::nullopt;
}
