#include "UUsuarios.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "PasswordHash.h"
#include "UChaveLivre.h"
#include "UCheckDocumento.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTexto.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHash>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

REGISTRA_CLASSE(TfrmUsuarios);

// What tells the five link boxes apart.
struct TfrmUsuarios::TDefLigacao {
    QString SqlLista;        // the user's links; the user's code is bound
    QString CampoItem;       // linked code
    QString CampoUsuario;    // this user's code
    QString CampoNome;       // name shown (from the join, never written)
    QString SqlNome;         // name of a typed code (bound); first column the name
    QString TituloPesquisa;
    QString SqlPesquisa;
    QString ChavePesquisa;
    QString TituloNome;
    int LarguraNome;
    QString SqlTodos;        // empty where the box has no "Todos"
    QString Invalido;
    QString JaCadastrado;
    bool PerguntaExclusao;   // "Item &-" asks first
    bool GravaUsuarioCod;    // USUARIO_COD := the logged user
};

namespace {

const QString kCaption = QStringLiteral("Cadastro de Usuários");
// What the password edit shows for a stored password (never the stored value).
const QString kSenhaGuardada = QStringLiteral("********");
const QString kMaster = QStringLiteral("MASTER");

struct TChave {
    const char* Campo;
    const char* Descricao;
};

const TChave kChaves[] = {
    {"Backup_Automat", "Backup Automático da Base de Dados"},
    {"Impress_Distrib", "Impressão automática ao gravar Distribuição de Medicamentos"},
    {"MedMat_Vencido", "Mostra Aviso de Vencimentos Medicamentos / Materiais"},
    {"FAA_Outr_Usuario", "Mostrar FAAs digitadas por outros Usuarios"},
    {"Tela_Padrao_CM", "Acessa Tela padrão da Central de Marcação"},
    {"Agenda_Comparec", "Marcar comparecim. no Agendam. Profissional"},
    {"Impress_Recepcao", "Impressão direta da FAA na Recepção"},
    {"Novidade_Lida", "Novidades / Melhorias do Sistema ja foram lidas"},
    {"Mensagem_UPS", "Mensagem / Aviso entre UPS já foram lidas"},
    {"Alerta_Preventivo", "Tela de Alerta de Exame Preventivo em Atraso"},
    {"Pesquisa_Zebrado", "Tela de Pesquisa com linhas zebradas"},
    {"Bloquear_Atalho", "Não mostrar Barra de Atalhos (Resolução Monitor)"},
    {"Permissao_Duplicar", "Permitir que duplique permissões de outro usuário"},
    {"Apenas_Inserir_FAA", "Não permite que o usuário faça alteração de FAA"},
    {"Alterar_Nome_Pac", "Permite que usuário altere o nome do Paciente"},
    {"Permite_Agendamento", "Permite Agendamento de Consultas fora do horário pré-determinado"},
    {"Permite_Agendamento_Nao_Comparecido", "Permite Agendamento para Pacientes Bloqueados."},
    {"Aviso_qtdMin", "Mostra Aviso de Quantidade Mínima Medicam. / Mater."},
};

// A typed code: a whole number, or nothing.
bool codigoDigitado(const QLineEdit* edit, qint64& codigo)
{
    bool ok = false;
    codigo = edit->text().trimmed().toLongLong(&ok);
    return ok;
}

DbConnection& conexao()
{
    if (!dmConexao || !dmConexao->SQLConexao.isOpen())
        throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta."));
    return dmConexao->SQLConexao;
}

// Logins are typed in upper case.
class TValidaMaiusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

// FLAG column of the switches: the mark picture.
class TMarcaChave : public QStyledItemDelegate {
public:
    TMarcaChave(TClientDataSet* ds, QObject* parent) : QStyledItemDelegate(parent), m_ds(ds) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        const bool selecionada = option.state & QStyle::State_Selected;
        painter->setBrush(selecionada ? option.palette.highlight() : option.palette.base());
        QRect celula = option.rect;
        celula.setTop(option.rect.top() + std::max(0, (option.rect.height() - 16) / 2));
        TFuncaoConfig::DesenhaMarcaGrid(painter, celula, 0, 1, QStringLiteral("S"), QStringLiteral("FLAG"), m_ds,
                                        index.row());
        painter->restore();
    }

private:
    TClientDataSet* m_ds;
};

// The stored password never reaches the audit trail nor the error records.
TDeltaRecord semSenha(const TClientDataSet& ds, const TDeltaRecord& delta)
{
    TDeltaRecord copia = delta;
    if (const TField* pwd = ds.FindField(QStringLiteral("PWD"))) {
        const int i = pwd->Index();
        if (i < copia.NewValues.size() && !copia.NewValues[i].isNull()) copia.NewValues[i] = kSenhaGuardada;
        if (i < copia.OldValues.size() && !copia.OldValues[i].isNull()) copia.OldValues[i] = kSenhaGuardada;
    }
    return copia;
}

} // namespace

const TfrmUsuarios::TDefLigacao& TfrmUsuarios::Definicao(TLigacao lg)
{
    static const TDefLigacao defs[] = {
        {QStringLiteral("SELECT U2.UPS, U2.USUARIOS, u2.usuario_cod, U.NFAN FROM USUARIOSUPS U2"
                        " INNER JOIN UPS U ON U.COD = U2.UPS Where U2.USUARIOS = ?"),
         QStringLiteral("UPS"), QStringLiteral("USUARIOS"), QStringLiteral("NFAN"),
         QStringLiteral("select nfan from ups where cod= ? and ativo = 'S'"), QStringLiteral("UPS"),
         QStringLiteral("select Cod, NFan as nome from ups where ativo = 'S' order by NFan"), QStringLiteral("Cod"),
         QStringLiteral("Nome da UPS"), 280, QStringLiteral("SELECT COD, NFAN FROM UPS ORDER BY COD"),
         QStringLiteral("UPS inválida"), QStringLiteral("UPS já cadastrada."), false, true},
        {QStringLiteral("SELECT U.ALMOXARIFADOS, U.USUARIOS, u.usuario_cod, A.NOME_ALMOXARIFADO FROM USUARIOSALMO U"
                        " INNER JOIN ALMOXARIFADOS A ON A.CODI_ALMOXARIFADO = U.ALMOXARIFADOS  Where U.USUARIOS = ?"),
         QStringLiteral("ALMOXARIFADOS"), QStringLiteral("USUARIOS"), QStringLiteral("NOME_ALMOXARIFADO"),
         QStringLiteral("select nome_almoxarifado from almoxarifados where codi_almoxarifado= ?"),
         QStringLiteral("Almoxarifados"),
         QStringLiteral("Select codi_almoxarifado as Cod, nome_almoxarifado as Nome from almoxarifados order by "
                        " nome_almoxarifado"),
         QStringLiteral("Cod"), QStringLiteral("Nome do Almoxarifado"), 300,
         QStringLiteral("SELECT CODI_ALMOXARIFADO, NOME_ALMOXARIFADO FROM ALMOXARIFADOS ORDER BY CODI_ALMOXARIFADO"),
         QStringLiteral("Almoxarifado inválido."), QStringLiteral("Almoxarifado já cadastrado."), false, true},
        {QStringLiteral("SELECT U.FUNCIONARIO, U.USUARIO, u.usuario_cod, F.NOME FROM USUARIOSFUNC U"
                        " INNER JOIN FUNCIONARIOS F ON U.FUNCIONARIO = F.COD  Where U.USUARIO = ?"),
         QStringLiteral("FUNCIONARIO"), QStringLiteral("USUARIO"), QStringLiteral("NOME"),
         QStringLiteral("select nome from funcionarios where cod= ?"), QStringLiteral("Profissionais"),
         QStringLiteral("Select distinct f.cod, f.nome from funcionarios f where f.ativo = 'S' order by f.nome"),
         QStringLiteral("Cod"), QStringLiteral("Nome do Profissional"), 300,
         QStringLiteral("SELECT COD, NOME FROM FUNCIONARIOS ORDER BY COD"), QStringLiteral("Servidor inválido"),
         QStringLiteral("Servidor já cadastrado."), false, true},
        {QStringLiteral("Select u.cod, u.usuarios, u.classmed_cod, c.nome, u.tipo, u.usuario_cod from usuariosclasse u"
                        " inner join class_med c on c.codred = u.classmed_cod where u.usuarios = ?"),
         QStringLiteral("CLASSMED_COD"), QStringLiteral("USUARIOS"), QStringLiteral("NOME"),
         QStringLiteral("select nome, tipo, codred from class_med where codred = ?"),
         QStringLiteral("Classes de Medicamentos"), QStringLiteral("Select Codred as Cod, nome from class_med  order by nome"),
         QStringLiteral("Cod"), QStringLiteral("Nome da Classe"), 300, QString(), QStringLiteral("Classe inválida"),
         QStringLiteral("Classe já cadastrada."), true, true},
        {QStringLiteral("Select uu.usuarios_cod, uu.usuario_cod, us.nome from usuariosusu uu"
                        " inner join usuarios us on us.codigo = uu.usuario_cod  where uu.usuarios_cod = ?"),
         QStringLiteral("USUARIO_COD"), QStringLiteral("USUARIOS_COD"), QStringLiteral("NOME"),
         QStringLiteral("select nome from usuarios where codigo = ?"), QStringLiteral("Usuários"),
         QStringLiteral("Select Codigo, nome from usuarios order by nome"), QStringLiteral("Codigo"),
         QStringLiteral("Nome do Usuário"), 300, QString(), QStringLiteral("Usuário inválido"),
         QStringLiteral("Usuário já cadastrado."), true, false},
    };
    return defs[size_t(lg)];
}

// ---------------------------------------------------------------- creation

TfrmUsuarios::TfrmUsuarios(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmUsuarios"));
    setWindowTitle(kCaption);
    cdsUsuarios = new TClientDataSet(this, QStringLiteral("cdsUsuarios"));
    cdsUsuarios->CommandText = QStringLiteral("SELECT * FROM USUARIOS");
    cdsUsuarios->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        erroUsuario(ds, e, k, d);
    };
    cdsUsuariosUPS = new TClientDataSet(this, QStringLiteral("cdsUsuariosUPS"));
    cdsUsuariosAlmo = new TClientDataSet(this, QStringLiteral("cdsUsuariosAlmo"));
    cdsUsuariosFunc = new TClientDataSet(this, QStringLiteral("cdsUsuariosFunc"));
    cdsUsuariosClasse = new TClientDataSet(this, QStringLiteral("cdsUsuariosClasse"));
    cdsUsuariosUsu = new TClientDataSet(this, QStringLiteral("cdsUsuariosUsu"));
    cdsConfig = new TClientDataSet(this, QStringLiteral("cdsConfig"));
    cdsConfig->Tag = 3;
    Caixas[lgUPS].cds = cdsUsuariosUPS;
    Caixas[lgAlmox].cds = cdsUsuariosAlmo;
    Caixas[lgFunc].cds = cdsUsuariosFunc;
    Caixas[lgClasse].cds = cdsUsuariosClasse;
    Caixas[lgUsu].cds = cdsUsuariosUsu;
    for (int i = 0; i < int(Caixas.size()); ++i) {
        const TDefLigacao& d = Definicao(TLigacao(i));
        Caixas[size_t(i)].cds->CommandText = d.SqlLista;
        if (d.GravaUsuarioCod) {
            Caixas[size_t(i)].cds->BeforePost = [](TClientDataSet& ds) {
                if (dmGeral && !dmGeral->CodigoUsuario.isEmpty())
                    ds.SetValue(QStringLiteral("USUARIO_COD"), dmGeral->CodigoUsuario.toLongLong());
            };
        }
    }
    montaTela();
    conecta();
    resize(719, 450);
}

QWidget* TfrmUsuarios::montaCaixa(TLigacao lg, const QString& titulo, bool todos, bool cria, const QString& dica)
{
    static const char* const sufixos[] = {"UPS", "Almox", "Func", "Classe", "Usu"};
    const QString s = QLatin1String(sufixos[lg]);
    TCaixaLigacao& c = Caixa(lg);
    c.grp = new QGroupBox(titulo, this);
    c.grp->setObjectName(QStringLiteral("grp") + s);
    c.grp->setToolTip(dica);
    c.edtCod = new QLineEdit(c.grp);
    c.edtCod->setObjectName(QStringLiteral("edtCod") + s);
    c.edtCod->setMaximumWidth(70);
    c.lblCod = rotulo(QStringLiteral("Código:"), c.edtCod, c.grp, QStringLiteral("lblCod") + s);
    c.spbtnPesq = new QToolButton(c.grp);
    c.spbtnPesq->setObjectName(QStringLiteral("spbtnPesq") + s);
    c.spbtnPesq->setText(QStringLiteral("..."));
    c.spbtnPesq->setToolTip(QStringLiteral("Pesquisar (F2)"));
    c.edtNome = new QLineEdit(c.grp);
    c.edtNome->setObjectName(QStringLiteral("edtNome") + s);
    c.edtNome->setReadOnly(true);
    c.edtNome->setFocusPolicy(Qt::NoFocus);
    c.edtNome->setProperty("Tag", 1);
    auto* lblNome = rotulo(QStringLiteral("Nome:"), c.edtNome, c.grp, QStringLiteral("lblNome") + s);
    c.btnInc = new QPushButton(QStringLiteral("Item &+"), c.grp);
    c.btnInc->setObjectName(QStringLiteral("btnInc") + s);
    c.btnExc = new QPushButton(QStringLiteral("Item &-"), c.grp);
    c.btnExc->setObjectName(QStringLiteral("btnExc") + s);
    if (todos) {
        c.btnTodos = new QPushButton(QStringLiteral("Todos"), c.grp);
        c.btnTodos->setObjectName(QStringLiteral("btnTodos") + s);
    }
    if (cria) {
        c.btnCria = new QPushButton(QStringLiteral("Cadastrar"), c.grp);
        c.btnCria->setObjectName(QStringLiteral("btnCria") + s);
        c.btnCria->setToolTip(QStringLiteral("Cadastro de Classes de Medicamentos (F3)"));
    }
    c.grd = new QTableView(c.grp);
    c.grd->setObjectName(QStringLiteral("grd") + s);
    c.grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    c.grd->setSelectionMode(QAbstractItemView::SingleSelection);
    c.grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.grd->verticalHeader()->hide();
    c.grd->horizontalHeader()->setStretchLastSection(true);
    c.modelo = new TDataSetModel(c.cds, c.grd);
    const TDefLigacao& d = Definicao(lg);
    c.modelo->SetColumns({d.CampoItem, d.CampoNome}, {QStringLiteral("Código"), QStringLiteral("Nome")});
    c.grd->setModel(c.modelo);
    c.grd->setColumnWidth(0, 60);

    auto* linha = new QHBoxLayout;
    linha->addWidget(c.lblCod);
    linha->addWidget(c.edtCod);
    linha->addWidget(c.spbtnPesq);
    linha->addWidget(lblNome);
    linha->addWidget(c.edtNome, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(c.btnInc);
    botoes->addWidget(c.btnExc);
    if (c.btnTodos) botoes->addWidget(c.btnTodos);
    if (c.btnCria) botoes->addWidget(c.btnCria);
    botoes->addStretch();
    auto* v = new QVBoxLayout(c.grp);
    v->addLayout(linha);
    v->addLayout(botoes);
    v->addWidget(c.grd, 1);
    return c.grp;
}

void TfrmUsuarios::montaTela()
{
    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setMaximumWidth(80);
    lblCodigo = rotulo(QStringLiteral("Código:"), dbedtCodigo, this, QStringLiteral("lblCodigo"));
    spbtnPesqCod = botao<QToolButton>(this, "spbtnPesqCod", QStringLiteral("..."));
    spbtnPesqCod->setToolTip(QStringLiteral("Pesquisar Usuários (F2)"));
    dbchkAtivo = botao<QCheckBox>(this, "dbchkAtivo", QStringLiteral("Ativo"));
    dbchkNivel = botao<QCheckBox>(this, "dbchkNivel", QStringLiteral("Administrador"));
    dbedtNome = componente<QLineEdit>(this, "dbedtNome");
    lblNome = rotulo(QStringLiteral("Nome:"), dbedtNome, this, QStringLiteral("lblNome"));
    dbedtUsername = componente<QLineEdit>(this, "dbedtUsername");
    dbedtUsername->setValidator(new TValidaMaiusculas(dbedtUsername));
    lblUsername = rotulo(QStringLiteral("Login:"), dbedtUsername, this, QStringLiteral("lblUsername"));
    dbedtSenha = componente<QLineEdit>(this, "dbedtSenha");
    dbedtSenha->setEchoMode(QLineEdit::Password);
    dbedtSenha->setProperty("Tag", 1);
    lblSenha = rotulo(QStringLiteral("Senha:"), dbedtSenha, this, QStringLiteral("lblSenha"));
    dbedtRG = componente<QLineEdit>(this, "dbedtRG");
    lblRG = rotulo(QStringLiteral("Identid.:"), dbedtRG, this, QStringLiteral("lblRG"));
    dbedtOrgaoEm = componente<QLineEdit>(this, "dbedtOrgaoEm");
    lblOrgaoEm = rotulo(QStringLiteral("Orgão Emissão:"), dbedtOrgaoEm, this, QStringLiteral("lblOrgaoEm"));
    dbedtCPF = componente<QLineEdit>(this, "dbedtCPF");
    dbedtCPF->setInputMask(QStringLiteral("999.999.999-99;_"));
    dbedtCPF->setProperty("Tag", 1);
    lblCPF = rotulo(QStringLiteral("CPF:"), dbedtCPF, this, QStringLiteral("lblCPF"));
    dbedtRegFunc = componente<QLineEdit>(this, "dbedtRegFunc");
    lblRegFunc = rotulo(QStringLiteral("Reg.Func:"), dbedtRegFunc, this, QStringLiteral("lblRegFunc"));
    dbedtPacCod = componente<QLineEdit>(this, "dbedtPacCod");
    dbedtPacCod->setMaximumWidth(100);
    lblPacCod = rotulo(QStringLiteral("Vinculado ao Paciente:"), dbedtPacCod, this, QStringLiteral("lblPacCod"));

    dbrgTipoAlmox = componente<QGroupBox>(this, "dbrgTipoAlmox");
    dbrgTipoAlmox->setTitle(QStringLiteral(" Tipo Almoxarifado "));
    rbAlmoxMedicamentos = new QRadioButton(QStringLiteral("Apenas Medicam."), dbrgTipoAlmox);
    rbAlmoxMateriais = new QRadioButton(QStringLiteral("Apenas Materiais"), dbrgTipoAlmox);
    rbAlmoxAmbos = new QRadioButton(QStringLiteral("Ambos Almoxarif."), dbrgTipoAlmox);
    m_tipoAlmox = new QButtonGroup(this);
    m_tipoAlmox->addButton(rbAlmoxMedicamentos, 'D');
    m_tipoAlmox->addButton(rbAlmoxMateriais, 'T');
    m_tipoAlmox->addButton(rbAlmoxAmbos, 'A');
    auto* tipo = new QHBoxLayout(dbrgTipoAlmox);
    tipo->addWidget(rbAlmoxMedicamentos);
    tipo->addWidget(rbAlmoxMateriais);
    tipo->addWidget(rbAlmoxAmbos);

    grpImpressora = componente<QGroupBox>(this, "grpImpressora");
    grpImpressora->setTitle(QStringLiteral("Distribuição de Medicamentos"));
    dbcboImpModelo = componente<QComboBox>(grpImpressora, "dbcboImpModelo");
    dbcboImpModelo->addItem(QStringLiteral("Impressora padrão"), QStringLiteral("0"));
    dbcboImpModelo->addItem(QStringLiteral("Genérica somente texto"), QStringLiteral("1"));
    dbcboImpModelo->addItem(QStringLiteral("Bematech MP-20 MI"), QStringLiteral("2"));
    dbcboImpPorta = componente<QComboBox>(grpImpressora, "dbcboImpPorta");
    dbcboImpPorta->addItems({QStringLiteral("LPT1"), QStringLiteral("LPT2"), QStringLiteral("LPT3"), QStringLiteral("COM1"),
                             QStringLiteral("COM2"), QStringLiteral("USB")});
    dbchkImpVias = botao<QCheckBox>(grpImpressora, "dbchkImpVias", QStringLiteral("Imprimir duas Vias"));
    auto* imp = new QHBoxLayout(grpImpressora);
    imp->addWidget(dbcboImpModelo);
    imp->addWidget(dbcboImpPorta);
    imp->addWidget(dbchkImpVias);
    grpImpressora->hide();

    pgcUsuario = componente<QTabWidget>(this, "pgcUsuario");
    tsUPSAlmox = componente<QWidget>(pgcUsuario, "tsUPSAlmox");
    tsServidor = componente<QWidget>(pgcUsuario, "tsServidor");
    tsClasse = componente<QWidget>(pgcUsuario, "tsClasse");
    pgcUsuario->addTab(tsUPSAlmox, QStringLiteral("UPS / Almoxarifado"));
    pgcUsuario->addTab(tsServidor, QStringLiteral("Servidor/ Config."));
    pgcUsuario->addTab(tsClasse, QStringLiteral("Classe / Usuário"));

    auto* pg1 = new QHBoxLayout(tsUPSAlmox);
    pg1->addWidget(montaCaixa(lgUPS, QStringLiteral(" UPS "), true, false, QString()));
    pg1->addWidget(montaCaixa(lgAlmox, QStringLiteral(" Almoxarifado "), true, false, QString()));
    auto* pg2 = new QHBoxLayout(tsServidor);
    pg2->addWidget(montaCaixa(lgFunc, QStringLiteral(" Servidor "), true, false,
                              QStringLiteral("Informe quais Profissionais que este usuário poderá incluir dados.")));
    grpConfig = componente<QGroupBox>(tsServidor, "grpConfig");
    grpConfig->setTitle(QStringLiteral(" Configurações "));
    grdConfig = componente<QTableView>(grpConfig, "grdConfig");
    grdConfig->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdConfig->setSelectionMode(QAbstractItemView::SingleSelection);
    grdConfig->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdConfig->verticalHeader()->hide();
    grdConfig->horizontalHeader()->setStretchLastSection(true);
    grdConfig->setToolTip(QStringLiteral("Duplo clique liga ou desliga a configuração."));
    m_modeloConfig = new TDataSetModel(cdsConfig, grdConfig);
    m_modeloConfig->SetColumns({QStringLiteral("FLAG"), QStringLiteral("DESCR")}, {QString(), QStringLiteral("Descrição")});
    grdConfig->setModel(m_modeloConfig);
    grdConfig->setItemDelegateForColumn(0, new TMarcaChave(cdsConfig, grdConfig));
    grdConfig->setColumnWidth(0, 24);
    auto* cfg = new QVBoxLayout(grpConfig);
    cfg->addWidget(grdConfig);
    pg2->addWidget(grpConfig, 1);
    auto* pg3 = new QHBoxLayout(tsClasse);
    pg3->addWidget(montaCaixa(lgClasse, QStringLiteral("  Classe de Medicamentos  "), false, true, QString()));
    pg3->addWidget(montaCaixa(lgUsu, QStringLiteral("  Usuários  "), false, false,
                              QStringLiteral("Indica quais outros usuários este poderá consultar os dados.")));

    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* dados = new QGridLayout;
    dados->addWidget(lblCodigo, 0, 0);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(dbedtCodigo);
    linhaCodigo->addWidget(spbtnPesqCod);
    linhaCodigo->addStretch();
    linhaCodigo->addWidget(dbchkAtivo);
    linhaCodigo->addWidget(dbchkNivel);
    dados->addLayout(linhaCodigo, 0, 1, 1, 3);
    dados->addWidget(lblNome, 1, 0);
    dados->addWidget(dbedtNome, 1, 1, 1, 3);
    dados->addWidget(lblUsername, 2, 0);
    dados->addWidget(dbedtUsername, 2, 1);
    dados->addWidget(lblSenha, 2, 2);
    dados->addWidget(dbedtSenha, 2, 3);
    dados->addWidget(lblRG, 3, 0);
    dados->addWidget(dbedtRG, 3, 1);
    dados->addWidget(lblOrgaoEm, 3, 2);
    dados->addWidget(dbedtOrgaoEm, 3, 3);
    dados->addWidget(lblCPF, 4, 0);
    dados->addWidget(dbedtCPF, 4, 1);
    dados->addWidget(lblRegFunc, 4, 2);
    dados->addWidget(dbedtRegFunc, 4, 3);
    dados->addWidget(lblPacCod, 5, 0);
    dados->addWidget(dbedtPacCod, 5, 1);
    dados->addWidget(dbrgTipoAlmox, 5, 2, 1, 2);

    auto* botoes = new QHBoxLayout;
    for (QToolButton* b : {btnFirst, btnPrior, btnNext, btnLast}) botoes->addWidget(b);
    botoes->addStretch();
    for (QPushButton* b : {btnGravar, btnCancelar, btnFechar}) botoes->addWidget(b);

    auto* principal = new QVBoxLayout(this);
    principal->setSizeConstraint(QLayout::SetNoConstraint);
    principal->addLayout(dados);
    principal->addWidget(grpImpressora);
    principal->addWidget(pgcUsuario, 1);
    principal->addLayout(botoes);

    setTabOrder(dbedtCodigo, dbedtNome);
    setTabOrder(dbedtNome, dbedtUsername);
    setTabOrder(dbedtUsername, dbedtSenha);
    setTabOrder(dbedtSenha, dbedtRG);
    setTabOrder(dbedtRG, dbedtOrgaoEm);
    setTabOrder(dbedtOrgaoEm, dbedtCPF);
    setTabOrder(dbedtCPF, dbedtRegFunc);
    setTabOrder(dbedtRegFunc, dbedtPacCod);

    DataBinding::bindEdit(dbedtCodigo, cdsUsuarios, QStringLiteral("CODIGO"));
    DataBinding::bindCheckBox(dbchkAtivo, cdsUsuarios, QStringLiteral("ATIVO"), QStringLiteral("1"), QStringLiteral("0"));
    m_linkNivel = DataBinding::bindCheckBox(dbchkNivel, cdsUsuarios, QStringLiteral("NIVEL"));
    DataBinding::bindEdit(dbedtNome, cdsUsuarios, QStringLiteral("NOME"));
    m_linkUsername = DataBinding::bindEdit(dbedtUsername, cdsUsuarios, QStringLiteral("USERNAME"));
    DataBinding::bindEdit(dbedtRG, cdsUsuarios, QStringLiteral("RG"));
    DataBinding::bindEdit(dbedtOrgaoEm, cdsUsuarios, QStringLiteral("ORGAOEM"));
    DataBinding::bindEdit(dbedtRegFunc, cdsUsuarios, QStringLiteral("REGFUNC"));
    DataBinding::bindEdit(dbedtPacCod, cdsUsuarios, QStringLiteral("PAC_COD"));
    DataBinding::bindComboBox(dbcboImpModelo, cdsUsuarios, QStringLiteral("IMP_MODELO"), true);
    DataBinding::bindComboBox(dbcboImpPorta, cdsUsuarios, QStringLiteral("IMP_PORTA"), false);
    DataBinding::bindCheckBox(dbchkImpVias, cdsUsuarios, QStringLiteral("IMP_VIAS"), QStringLiteral("1"), QStringLiteral("0"));
    // CPF: shown in its mask, kept as the digits alone.
    m_linkCPF = new TFieldDataLink(dbedtCPF, cdsUsuarios, QStringLiteral("CPF"));
    m_linkTipoAlmox = new TFieldDataLink(dbrgTipoAlmox, cdsUsuarios, QStringLiteral("TIPO_ALMOX"));
}

void TfrmUsuarios::conecta()
{
    for (QLineEdit* e : {dbedtCodigo, dbedtCPF, dbedtPacCod}) e->installEventFilter(this);
    for (TCaixaLigacao& c : Caixas) c.edtCod->installEventFilter(this);

    connect(m_linkCPF, &TFieldDataLink::dataChanged, this, &TfrmUsuarios::mostraCPF);
    connect(dbedtCPF, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString digitos = ApenasDigitos(t);
        m_linkCPF->Write(digitos.isEmpty() ? QVariant() : QVariant(digitos));
    });
    connect(m_linkTipoAlmox, &TFieldDataLink::dataChanged, this, &TfrmUsuarios::mostraTipoAlmox);
    connect(m_tipoAlmox, &QButtonGroup::idClicked, this,
            [this](int id) { m_linkTipoAlmox->Write(QString(QChar(char16_t(id)))); });
    connect(dbedtSenha, &QLineEdit::textEdited, this, &TfrmUsuarios::dbedtSenhaChange);
    // Logins are stored in upper case, however they reached the edit.
    connect(dbedtUsername, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString maiusculo = t.toUpper();
        if (maiusculo == t) return;
        const int cursor = dbedtUsername->cursorPosition();
        dbedtUsername->setText(maiusculo);
        dbedtUsername->setCursorPosition(cursor);
        m_linkUsername->Write(maiusculo);
    });
    connect(cdsUsuarios, &TClientDataSet::recordChanged, this, &TfrmUsuarios::atualizaControles);
    connect(cdsUsuarios, &TClientDataSet::stateChanged, this, &TfrmUsuarios::atualizaControles);
    cdsUsuarios->AfterScroll = [this](TClientDataSet&) { cdsUsuariosAfterScroll(); };
    // A new user given up: the user now shown is loaded as a move to him.
    cdsUsuarios->BeforeCancel = [this](TClientDataSet& ds) { m_estadoCancelado = ds.State(); };
    cdsUsuarios->AfterCancel = [this](TClientDataSet&) {
        if (m_estadoCancelado == TDataSetState::dsInsert) cdsUsuariosAfterScroll();
    };

    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmUsuarios::spbtnPesqCodClick);
    for (int i = 0; i < int(Caixas.size()); ++i) {
        const auto lg = TLigacao(i);
        TCaixaLigacao& c = Caixas[size_t(i)];
        connect(c.spbtnPesq, &QToolButton::clicked, this, [this, lg] { PesquisaLigacaoClick(lg); });
        connect(c.btnInc, &QPushButton::clicked, this, [this, lg] { ItemIncluiClick(lg); });
        connect(c.btnExc, &QPushButton::clicked, this, [this, lg] { ItemExcluiClick(lg); });
        if (c.btnTodos) connect(c.btnTodos, &QPushButton::clicked, this, [this, lg] { TodosClick(lg); });
        if (c.btnCria) connect(c.btnCria, &QPushButton::clicked, this, &TfrmUsuarios::CriaClasseClick);
        TClientDataSet* ds = c.cds;
        connect(c.grd->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [ds](const QModelIndex& atual) {
                    if (atual.isValid() && atual.row() < ds->RecordCount()) ds->SetRecNo(atual.row() + 1);
                });
    }
    connect(grdConfig->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (atual.isValid() && atual.row() < cdsConfig->RecordCount()) cdsConfig->SetRecNo(atual.row() + 1);
    });
    connect(grdConfig, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && i.row() < cdsConfig->RecordCount()) cdsConfig->SetRecNo(i.row() + 1);
        grdConfigDblClick();
    });
    connect(btnGravar, &QPushButton::clicked, this, &TfrmUsuarios::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmUsuarios::btnCancelarClick);
    connect(btnFirst, &QToolButton::clicked, this, &TfrmUsuarios::btnFirstClick);
    connect(btnPrior, &QToolButton::clicked, this, &TfrmUsuarios::btnPriorClick);
    connect(btnNext, &QToolButton::clicked, this, &TfrmUsuarios::btnNextClick);
    connect(btnLast, &QToolButton::clicked, this, &TfrmUsuarios::btnLastClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmUsuarios::btnFecharClick);
}

bool TfrmUsuarios::eventFilter(QObject* watched, QEvent* event)
{
    const bool entrada = event->type() == QEvent::FocusIn;
    const bool saida = event->type() == QEvent::FocusOut && SaidaReal(event)
        && isVisible() && !m_fechando;
    // A check that sends the focus back runs alone: the exit of the control
    // the focus leaves meanwhile is not checked again (no ping-pong).
    if (entrada || (saida && !m_verificandoSaida)) {
        const bool anterior = m_verificandoSaida;
        m_verificandoSaida = m_verificandoSaida || saida;
        struct Restaura {
            bool& v;
            bool a;
            ~Restaura() { v = a; }
        } restaura{m_verificandoSaida, anterior};
        try {
            if (watched == dbedtCodigo) {
                if (entrada) dbedtCodigoEnter();
                else dbedtCodigoExit();
            } else if (saida && watched == dbedtCPF) {
                dbedtCPFExit();
            } else if (saida && watched == dbedtPacCod) {
                dbedtPacCodExit();
            } else if (saida) {
                bool achou = false;
                const TLigacao lg = ligacaoDoEdit(watched, &achou);
                if (achou) CodigoLigacaoExit(lg);
            }
        } catch (const EAbort&) {
            // a check stopped the action after its message
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

TfrmUsuarios::TLigacao TfrmUsuarios::ligacaoDoEdit(const QObject* edit, bool* achou) const
{
    for (int i = 0; i < int(Caixas.size()); ++i) {
        if (Caixas[size_t(i)].edtCod == edit) {
            *achou = true;
            return TLigacao(i);
        }
    }
    *achou = false;
    return lgUPS;
}

// ---------------------------------------------------------------- showing and closing

void TfrmUsuarios::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    m_fechando = false;
    // Shown again (an MDI child restored): what is on screen stays.
    if (m_mostrado) return;
    m_mostrado = true;
    // The stored password never reaches the change audit.
    QPointer<TfrmUsuarios> self = this;
    cdsUsuarios->AfterUpdateRecord = [self](TClientDataSet& ds, DbTransaction& tr, const TDeltaRecord& d) {
        if (self) self->GravaLogAlteracao(ds, tr, semSenha(ds, d));
    };
    resize(719, 450);
    pgcUsuario->setCurrentWidget(tsUPSAlmox);
    MontaListaChaves();
    cdsUsuarios->Close();
    cdsUsuarios->Open();
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(QString::fromLatin1(metaObject()->className()),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    if (SomenteLeitura) {
        btnGravar->setEnabled(false);
        btnCancelar->setEnabled(false);
        for (const auto& f : cdsUsuarios->Fields()) f->ReadOnly = true;
        for (TCaixaLigacao& c : Caixas) {
            for (QWidget* w : {static_cast<QWidget*>(c.edtCod), static_cast<QWidget*>(c.spbtnPesq),
                               static_cast<QWidget*>(c.btnInc), static_cast<QWidget*>(c.btnExc)})
                w->setEnabled(false);
            if (c.btnTodos) c.btnTodos->setEnabled(false);
        }
        cdsUsuarios->Last();
        atualizaControles();
    } else {
        NovoUsuario();
    }
}

void TfrmUsuarios::FormClose(QObject* Sender, TCloseAction& Action)
{
    // A save stopped by a check keeps the window, and what was typed, open.
    if (!SalvaPendencias(true)) {
        Action = caNone;
        return;
    }
    m_fechando = true;
    TfrmCustomBase::FormClose(Sender, Action);
}

void TfrmUsuarios::btnFecharClick()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

// ---------------------------------------------------------------- keys

void TfrmUsuarios::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_F2 || Key == Qt::Key_F3) {
        bool achou = false;
        const TLigacao lg = ligacaoDoEdit(Sender, &achou);
        if (Key == Qt::Key_F2 && Sender == dbedtCodigo) {
            Key = 0;
            spbtnPesqCodClick();
            return;
        }
        if (Key == Qt::Key_F2 && Sender == dbedtPacCod) {
            Key = 0;
            dbedtPacCodPesquisa();
            return;
        }
        if (Key == Qt::Key_F2 && achou) {
            Key = 0;
            PesquisaLigacaoClick(lg);
            return;
        }
        if (Key == Qt::Key_F3 && achou && lg == lgClasse) {
            Key = 0;
            CriaClasseClick();
            return;
        }
    }
    TfrmCustomBase::FormKeyDown(Sender, Key, Shift);
}

void TfrmUsuarios::FormKeyPress(QObject* Sender, QChar& Key)
{
    bool ligacao = false;
    ligacaoDoEdit(Sender, &ligacao);
    if ((ligacao || Sender == dbedtCodigo || Sender == dbedtPacCod) && Key.unicode() >= 0x20 && Key.unicode() != 0x7f) {
        const QString aceitas = dmConexao && !dmConexao->TeclasNumero.isEmpty() ? dmConexao->TeclasNumero
                                                                                 : QStringLiteral("0123456789\b");
        if (!aceitas.contains(Key)) {
            Key = QChar();
            return;
        }
    }
    TfrmCustomBase::FormKeyPress(Sender, Key);
}

// ---------------------------------------------------------------- the user shown

QString TfrmUsuarios::codigoAtual() const
{
    if (!cdsUsuarios->Active()) return QStringLiteral("-1");
    const QString c = cdsUsuarios->FieldByName(QStringLiteral("CODIGO"))->AsString();
    return c.isEmpty() ? QStringLiteral("-1") : c;
}

bool TfrmUsuarios::administrador() const
{
    return TFuncaoGeral::UsuarioMaster() || (dmGeral && dmGeral->Administrador);
}

void TfrmUsuarios::abreLigacoes(const QString& codigo)
{
    DbConnection* con = Conexao();
    for (TCaixaLigacao& c : Caixas) {
        c.cds->Close();
        if (con) c.cds->SetConnection(con);
        c.cds->SetParams({codigo.toLongLong()});
        c.cds->Open();
        c.edtCod->clear();
        c.edtNome->clear();
    }
}

void TfrmUsuarios::cdsUsuariosAfterScroll()
{
    m_estadoAnterior = TDataSetState::dsBrowse;
    m_senhaDigitada.clear();
    if (!cdsUsuarios->Active()) return;
    const QString codigo = codigoAtual();
    abreLigacoes(codigo);
    CarregaChaves(codigo);
    atualizaControles();
}

void TfrmUsuarios::atualizaControles()
{
    if (!cdsUsuarios->Active()) return;
    const bool master = cdsUsuarios->FieldByName(QStringLiteral("USERNAME"))->AsString() == kMaster
        || cdsUsuarios->FieldByName(QStringLiteral("CODIGO"))->AsString() == QLatin1String("1");
    m_linkUsername->ReadOnly = master;
    dbedtUsername->setReadOnly(!m_linkUsername->CanModify());
    // Only an administrator gives or takes the administrator mark.
    m_linkNivel->ReadOnly = !administrador();
    dbchkNivel->setEnabled(m_linkNivel->CanModify());
    // The password is typed only while none is stored; it is changed in the
    // password window.
    const bool guardada = !cdsUsuarios->FieldByName(QStringLiteral("PWD"))->AsString().isEmpty();
    if (m_senhaDigitada.isEmpty()) {
        const QString texto = guardada ? kSenhaGuardada : QString();
        if (dbedtSenha->text() != texto) dbedtSenha->setText(texto);
    }
    dbedtSenha->setReadOnly(SomenteLeitura || master || guardada);
    mostraCPF();
    mostraTipoAlmox();
}

void TfrmUsuarios::mostraCPF()
{
    const TField* f = m_linkCPF->Field();
    const QString digitos = f ? ApenasDigitos(f->AsString()) : QString();
    if (ApenasDigitos(dbedtCPF->text()) != digitos) dbedtCPF->setText(digitos);
    dbedtCPF->setReadOnly(!m_linkCPF->CanModify());
}

void TfrmUsuarios::mostraTipoAlmox()
{
    const QString v = m_linkTipoAlmox->Read().toString().trimmed().toUpper();
    QAbstractButton* b = v.size() == 1 ? m_tipoAlmox->button(v.at(0).unicode()) : nullptr;
    if (b) {
        b->setChecked(true);
    } else if (QAbstractButton* marcado = m_tipoAlmox->checkedButton()) {
        m_tipoAlmox->setExclusive(false);
        marcado->setChecked(false);
        m_tipoAlmox->setExclusive(true);
    }
    dbrgTipoAlmox->setEnabled(m_linkTipoAlmox->CanModify());
}

void TfrmUsuarios::NovoUsuario()
{
    if (SomenteLeitura) {
        cdsUsuarios->Last();
        return;
    }
    const qint64 codigo = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("Usuarios"), QStringLiteral("Codigo"));
    cdsUsuarios->Insert();
    // A new user has no links yet.
    cdsUsuariosAfterScroll();
    cdsUsuarios->SetValue(QStringLiteral("CODIGO"), codigo);
    cdsUsuarios->SetValue(QStringLiteral("TIPO_ALMOX"), QStringLiteral("A"));
    // What the database would store when left empty, shown as it will be saved.
    cdsUsuarios->SetValue(QStringLiteral("ATIVO"), 1);
    cdsUsuarios->SetValue(QStringLiteral("NIVEL"), QStringLiteral("N"));
    m_codigoAutomatico = codigo;
    atualizaControles();
    dbedtNome->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- switches

void TfrmUsuarios::MontaListaChaves()
{
    cdsConfig->Close();
    if (DbConnection* con = Conexao()) cdsConfig->SetConnection(con);
    cdsConfig->CommandText =
        QStringLiteral("Select c.cod, c.usuarios, c.campo, c.flag, c.qtd, c.usuario_cod,  Cast(")
        + TFuncaoGeral::TextoSQL(QStringLiteral(" ")) + QStringLiteral(" as Varchar(60)) as Descr, ")
        + TFuncaoGeral::TextoSQL(QStringLiteral("N")) + QStringLiteral(" as Alterado  from usuariosconf c ")
        + QStringLiteral(" where c.usuarios = -1");
    cdsConfig->Open();
    // A list kept on screen only: no field is required.
    for (const auto& f : cdsConfig->Fields()) f->Required = false;
    int cod = -1;
    for (const TChave& ch : kChaves) {
        cdsConfig->Append();
        cdsConfig->SetValue(QStringLiteral("COD"), cod--);
        cdsConfig->SetValue(QStringLiteral("CAMPO"), QString::fromUtf8(ch.Campo));
        cdsConfig->SetValue(QStringLiteral("DESCR"), QString::fromUtf8(ch.Descricao));
        cdsConfig->SetValue(QStringLiteral("FLAG"), QStringLiteral("N"));
        cdsConfig->SetValue(QStringLiteral("ALTERADO"), QStringLiteral("N"));
        cdsConfig->Post();
    }
    cdsConfig->First();
}

void TfrmUsuarios::CarregaChaves(const QString& codigo)
{
    if (!cdsConfig->Active() || cdsConfig->RecordCount() == 0) MontaListaChaves();
    QHash<QString, qint64> ligadas;
    bool ok = false;
    const qint64 usuario = codigo.toLongLong(&ok);
    if (ok && usuario > 0) {
        const auto linhas = conexao().select(
            QStringLiteral("Select c.cod, c.campo, c.flag from usuariosconf c  where c.usuarios = ? and c.flag = ")
                + TFuncaoGeral::TextoSQL(QStringLiteral("S")),
            {usuario});
        for (const auto& l : linhas) ligadas.insert(l.value(1).toString().trimmed().toUpper(), l.value(0).toLongLong());
    }
    for (int i = 1; i <= cdsConfig->RecordCount(); ++i) {
        cdsConfig->SetRecNo(i);
        cdsConfig->Edit();
        const QString campo = cdsConfig->FieldByName(QStringLiteral("CAMPO"))->AsString().toUpper();
        if (ligadas.contains(campo)) {
            cdsConfig->SetValue(QStringLiteral("COD"), ligadas.value(campo));
            cdsConfig->SetValue(QStringLiteral("FLAG"), QStringLiteral("S"));
            cdsConfig->SetValue(QStringLiteral("USUARIOS"), usuario);
        } else {
            cdsConfig->SetValue(QStringLiteral("COD"), QVariant());
            cdsConfig->SetValue(QStringLiteral("FLAG"), QStringLiteral("N"));
        }
        cdsConfig->SetValue(QStringLiteral("ALTERADO"), QStringLiteral("N"));
        cdsConfig->Post();
    }
    cdsConfig->SortBy(QStringLiteral("FLAG DESC"));
}

bool TfrmUsuarios::chavesAlteradas() const
{
    if (!cdsConfig->Active()) return false;
    const int alterado = cdsConfig->FieldByName(QStringLiteral("ALTERADO"))->Index();
    for (int i = 0; i < cdsConfig->RecordCount(); ++i)
        if (cdsConfig->RowValue(i, alterado).toString() == QLatin1String("S")) return true;
    return false;
}

void TfrmUsuarios::grdConfigDblClick()
{
    if (SomenteLeitura || !cdsConfig->Active() || cdsConfig->RecordCount() == 0) return;
    cdsConfig->Edit();
    TField* flag = cdsConfig->FieldByName(QStringLiteral("FLAG"));
    flag->SetValue(flag->AsString() == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S"));
    if (dmGeral && !dmGeral->CodigoUsuario.isEmpty())
        cdsConfig->SetValue(QStringLiteral("USUARIO_COD"), dmGeral->CodigoUsuario.toLongLong());
    cdsConfig->SetValue(QStringLiteral("USUARIOS"), codigoAtual().toLongLong());
    cdsConfig->SetValue(QStringLiteral("ALTERADO"), QStringLiteral("S"));
    cdsConfig->Post();
}

void TfrmUsuarios::gravaChaves()
{
    const QString usuario = TFuncaoGeral::InteiroSQL(codigoAtual());
    const QString alterador = TFuncaoGeral::InteiroSQL(dmGeral ? dmGeral->CodigoUsuario : QString());
    const int alterado = cdsConfig->FieldByName(QStringLiteral("ALTERADO"))->Index();
    const int campo = cdsConfig->FieldByName(QStringLiteral("CAMPO"))->Index();
    const int flag = cdsConfig->FieldByName(QStringLiteral("FLAG"))->Index();
    for (int i = 0; i < cdsConfig->RecordCount(); ++i) {
        if (cdsConfig->RowValue(i, alterado).toString() != QLatin1String("S")) continue;
        const QString nome = TFuncaoGeral::TextoSQL(cdsConfig->RowValue(i, campo).toString());
        if (cdsConfig->RowValue(i, flag).toString() == QLatin1String("S")) {
            TFuncaoConfig::ExecutaComando(
                QStringLiteral("update or insert into usuariosconf   (    usuarios    ,campo    ,flag    ,usuario_cod   ) "
                               "values   ( ")
                    + usuario + QStringLiteral("   , ") + nome + QStringLiteral("   , ")
                    + TFuncaoGeral::TextoSQL(QStringLiteral("S")) + QStringLiteral("   , ") + alterador
                    + QStringLiteral("  ) ") + QStringLiteral("matching ") + QStringLiteral("  ( ")
                    + QStringLiteral("   usuarios ") + QStringLiteral("   ,campo ") + QStringLiteral("  ) "),
                true);
        } else {
            TFuncaoConfig::ExecutaComando(
                QStringLiteral("delete from usuariosconf where usuarios = ") + usuario + QStringLiteral(" and campo = ") + nome,
                true);
        }
    }
    // The list is read again from what was stored.
    MontaListaChaves();
    CarregaChaves(codigoAtual());
}

// ---------------------------------------------------------------- saving

bool TfrmUsuarios::pendente() const
{
    if (TFuncaoGeral::EmEdicao(cdsUsuarios)) return true;
    for (TClientDataSet* ds : findChildren<TClientDataSet*>())
        if (ds->Tag == 0 && ds->ChangeCount() > 0) return true;
    return chavesAlteradas();
}

void TfrmUsuarios::cancelaAlteracoes()
{
    // This window's own datasets, whichever window is active.
    for (TClientDataSet* ds : findChildren<TClientDataSet*>()) {
        if (ds->Tag != 0 || !ds->Active()) continue;
        ds->Cancel();
        ds->CancelUpdates();
    }
    m_senhaDigitada.clear();
}

static bool jaLigado(TClientDataSet* ds, const QString& campo, qint64 codigo);

// A code typed into a link box but not yet added with "Item &+" goes with the
// save; a code that names nothing is refused there (false: the user stays).
bool TfrmUsuarios::incluiLigacoesDigitadas()
{
    if (SomenteLeitura) return true;
    for (int i = 0; i < int(Caixas.size()); ++i) {
        const TLigacao lg = TLigacao(i);
        TCaixaLigacao& c = Caixa(lg);
        if (!c.edtCod || c.edtCod->text().trimmed().isEmpty() || !c.cds || !c.cds->Active()) continue;
        qint64 codigo = 0;
        if (codigoDigitado(c.edtCod, codigo) && jaLigado(c.cds, Definicao(lg).CampoItem, codigo)) {
            c.edtCod->clear();
            c.edtNome->clear();
            continue;
        }
        CodigoLigacaoExit(lg);
        if (c.edtNome->text().isEmpty()) {
            TFuncaoGeral::Mensagem(Definicao(lg).Invalido, c.edtCod);
            return false;
        }
        ItemIncluiClick(lg);
        if (!c.edtCod->text().trimmed().isEmpty()) return false;   // refused, its message shown
    }
    return true;
}

bool TfrmUsuarios::SalvaPendencias(bool Pergunta)
{
    if (!incluiLigacoesDigitadas()) return false;
    // 1.
    if (!chavesAlteradas()
        && TFuncaoConfig::SemAlteracaoPendente(cdsUsuarios, QStringLiteral("NOME"),
                                               QString::fromLatin1(metaObject()->className()), SomenteLeitura))
        return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
            != mbYes) {
        cancelaAlteracoes();
        CarregaChaves(codigoAtual());
        atualizaControles();
        return true;
    }
    // 3.
    if (!TFuncaoGeral::EmEdicao(cdsUsuarios)) cdsUsuarios->Edit();
    const QString login = cdsUsuarios->FieldByName(QStringLiteral("USERNAME"))->AsString().trimmed();
    const QString nome = cdsUsuarios->FieldByName(QStringLiteral("NOME"))->AsString().trimmed();
    const bool senha = !m_senhaDigitada.trimmed().isEmpty()
        || !cdsUsuarios->FieldByName(QStringLiteral("PWD"))->AsString().isEmpty();
    if (login.isEmpty() || nome.isEmpty() || !senha) {
        QWidget* vazio = nome.isEmpty() ? dbedtNome : login.isEmpty() ? dbedtUsername : dbedtSenha;
        TFuncaoGeral::Mensagem(QStringLiteral("Nome de usuario, Login e Senha devem ser preenchidos"), vazio);
        return false;
    }
    // 4.
    if (!conexao()
             .select(QStringLiteral("select username from usuarios where username= ? and codigo<> ?"),
                     {login, codigoAtual().toLongLong()})
             .isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Este nome de usuario já existe."), dbedtUsername);
        return false;
    }
    // 5.
    if (dmGeral && !dmGeral->CodigoUsuario.isEmpty())
        cdsUsuarios->SetValue(QStringLiteral("USU"), dmGeral->CodigoUsuario.toLongLong());
    if (!m_senhaDigitada.trimmed().isEmpty())
        cdsUsuarios->SetValue(QStringLiteral("PWD"), PasswordHash::hash(m_senhaDigitada));
    if (!administrador()) {
        // The mark stays as it was stored.
        TField* nivel = cdsUsuarios->FieldByName(QStringLiteral("NIVEL"));
        const QVariant anterior = cdsUsuarios->State() == TDataSetState::dsInsert ? QVariant(QStringLiteral("N"))
                                                                                   : nivel->OldValue();
        if (nivel->Value() != anterior) nivel->SetValue(anterior);
    }
    cdsUsuarios->Post();
    aplicaUsuario();
    m_senhaDigitada.clear();
    for (TClientDataSet* ds : {cdsUsuariosFunc, cdsUsuariosAlmo, cdsUsuariosUPS, cdsUsuariosClasse, cdsUsuariosUsu})
        if (ds->ChangeCount() > 0 && ds->ApplyUpdates(0) != 0) Abort();
    // 6.
    if (chavesAlteradas()) gravaChaves();
    // 7.
    AtualizaListasSessao();
    atualizaControles();
    // 8.
    return true;
}

// Applies the user; a code taken meanwhile by another workstation is
// given up for the next free one, the links following it.
void TfrmUsuarios::aplicaUsuario()
{
    const auto proxima = [this] {
        return m_codigoAutomatico = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("Usuarios"), QStringLiteral("Codigo"));
    };
    const auto repassa = [this](const QVariant& anterior, const QVariant& novo) {
        repassaCodigo(anterior.toLongLong(), novo.toLongLong());
        return true;
    };
    // A refused save (already reported) keeps the user on screen.
    if (!AplicaComChaveLivre(cdsUsuarios, QStringLiteral("CODIGO"), m_conflitoCodigo,
                             [this] { return cdsUsuarios->ApplyUpdates(0); }, proxima, repassa))
        Abort();
}

void TfrmUsuarios::repassaCodigo(qint64 anterior, qint64 novo)
{
    for (int lg = 0; lg < int(Caixas.size()); ++lg) {
        TClientDataSet* ds = Caixas[size_t(lg)].cds;
        const TField* f = ds->FieldByName(Definicao(TLigacao(lg)).CampoUsuario);
        for (int i = 0; i < ds->RecordCount(); ++i) {
            if (ds->RowValue(i, f->Index()).toLongLong() != anterior) continue;
            ds->SetRecNo(i + 1);
            ds->Edit();
            ds->SetValue(f->FieldName, novo);
            ds->Post();
        }
    }
}

void TfrmUsuarios::erroUsuario(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta)
{
    if (CodigoAutomaticoOcupado(ds, erro, tipo, delta, QStringLiteral("CODIGO"), m_codigoAutomatico)
        && erro.constraintName.compare(QStringLiteral("PK_USUARIOS"), Qt::CaseInsensitive) == 0) {
        m_conflitoCodigo = true;
        return;
    }
    if (erro.isUniqueViolation()
        && erro.constraintName.compare(QStringLiteral("UNQ_USUARIOS_USERNAME"), Qt::CaseInsensitive) == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Este nome de usuario já existe."), dbedtUsername);
        return;
    }
    ErroReconciliacao(ds, erro, tipo, semSenha(ds, delta));
}

void TfrmUsuarios::AtualizaListasSessao()
{
    if (!dmGeral || !dmConexao || dmGeral->CodigoUsuario == QLatin1String("1")) return;
    bool ok = false;
    const qint64 usuario = dmGeral->CodigoUsuario.toLongLong(&ok);
    if (!ok) return;
    auto lista = [usuario](const QString& sql) {
        QString codigos;
        for (const auto& l : conexao().select(sql, {usuario})) codigos += l.value(0).toString() + QLatin1Char(',');
        return TFuncaoGeral::ListaEntreParenteses(codigos);
    };
    dmConexao->UnidadesPermitidas = lista(QStringLiteral("Select ups from UsuariosUps where Usuarios = ?"));
    dmConexao->AlmoxarifadosPermitidos = lista(QStringLiteral("Select almoxarifados from UsuariosAlmo where Usuarios = ?"));
    dmConexao->ProfissionaisPermitidos = lista(QStringLiteral("Select Funcionario from UsuariosFunc where Usuario = ?"));
    dmConexao->ClassesPermitidas = lista(QStringLiteral("Select classmed_cod from usuariosclasse where usuarios = ?"));
}

// ---------------------------------------------------------------- fields

void TfrmUsuarios::dbedtSenhaChange(const QString& texto)
{
    if (dbedtSenha->isReadOnly() || !cdsUsuarios->Active()) return;
    m_senhaDigitada = texto;
    if (cdsUsuarios->State() == TDataSetState::dsBrowse) cdsUsuarios->Edit();
}

void TfrmUsuarios::dbedtCodigoEnter()
{
    m_codigoAnterior = dbedtCodigo->text();
    m_estadoAnterior = cdsUsuarios->State();
}

void TfrmUsuarios::dbedtCodigoExit()
{
    if (!cdsUsuarios->Active()) return;
    const QString codigo =
        TFuncaoConfig::SaidaCodigo(cdsUsuarios, m_estadoAnterior, QStringLiteral("CODIGO"), m_codigoAnterior);
    // A save stopped by a check keeps the user on screen.
    if (pendente()) Abort();
    if (!cdsUsuarios->Locate(QStringLiteral("CODIGO"), codigo.toLongLong())) NovoUsuario();
}

void TfrmUsuarios::spbtnPesqCodClick()
{
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica* pesquisa = PesqGenerica();
    pesquisa->AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    pesquisa->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Usuário"), QStringLiteral("E"), 220);
    pesquisa->AdicionaColuna(QStringLiteral("username"), QStringLiteral("Nome de Login"), QStringLiteral("E"), 100);
    pesquisa->AdicionaColuna(QStringLiteral("ativo"), QStringLiteral("Ativo"), QStringLiteral("E"), 30);
    const QString chave = pesquisa->Pesquisa(
        QStringLiteral("Usuários"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
        QStringLiteral("Select codigo, nome, username, case when ativo = 1 then 'Sim' else 'Não' end as ativo")
            + QStringLiteral(" from usuarios order by nome"),
        false);
    if (chave.isEmpty()) return;
    if (TFuncaoGeral::EmEdicao(cdsUsuarios)) cdsUsuarios->Cancel();
    if (!cdsUsuarios->Locate(QStringLiteral("CODIGO"), chave.toLongLong())) NovoUsuario();
}

void TfrmUsuarios::dbedtCPFExit()
{
    const QString digitos = ApenasDigitos(dbedtCPF->text());
    if (digitos.isEmpty() || TCheckCPF::IsValid(digitos)) return;
    TFuncaoGeral::Mensagem(QStringLiteral("CPF inválido"), dbedtCPF);
}

void TfrmUsuarios::dbedtPacCodExit()
{
    const QString texto = dbedtPacCod->text().trimmed();
    if (texto.isEmpty()) return;
    qint64 codigo = 0;
    if (codigoDigitado(dbedtPacCod, codigo)
        && TFuncaoGeral::AbreSQL1(QStringLiteral("Select nome_pacientes from pacientes where codi_pacientes = ?"), {codigo})
            > 0)
        return;
    TFuncaoGeral::Mensagem(QStringLiteral("Código de Paciente não Cadastrado"), dbedtPacCod);
}

void TfrmUsuarios::dbedtPacCodPesquisa()
{
    // The patient search of the registry, created at start under its name.
    QWidget* pesquisa = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmPesquisaPacientes")) pesquisa = w;
    if (!pesquisa) return;
    QString codigo;
    if (!QMetaObject::invokeMethod(pesquisa, "Pesquisa", Qt::DirectConnection, Q_ARG(QString&, codigo))) return;
    if (codigo.isEmpty()) return;
    if (TFieldDataLink* link = DataBinding::linkOf(dbedtPacCod)) link->Write(codigo);
}

// ---------------------------------------------------------------- links

// Name of a code of the box; empty when there is none (or a grouping class).
static QString nomeDaLigacao(const QString& sql, qint64 codigo, bool classe, bool* agrupadora)
{
    *agrupadora = false;
    if (TFuncaoGeral::AbreSQL1(sql, {codigo}) == 0) return QString();
    if (classe && dmGeral->SDS1->FieldByName(QStringLiteral("TIPO"))->AsInteger() == 1) {
        *agrupadora = true;
        return QString();
    }
    return dmGeral->SDS1->Fields().front()->AsString();
}

void TfrmUsuarios::CodigoLigacaoExit(TLigacao lg)
{
    TCaixaLigacao& c = Caixa(lg);
    c.edtNome->clear();
    qint64 codigo = 0;
    if (!codigoDigitado(c.edtCod, codigo)) return;
    bool agrupadora = false;
    c.edtNome->setText(nomeDaLigacao(Definicao(lg).SqlNome, codigo, lg == lgClasse, &agrupadora));
    if (agrupadora) TFuncaoGeral::Mensagem(QStringLiteral("Somente contas analíticas podem ser cadastradas"), c.edtCod);
}

void TfrmUsuarios::PesquisaLigacaoClick(TLigacao lg)
{
    if (SomenteLeitura) return;
    const TDefLigacao& d = Definicao(lg);
    TCaixaLigacao& c = Caixa(lg);
    TfrmPesq_Generica* pesquisa = PesqGenerica();
    pesquisa->AdicionaColuna(d.ChavePesquisa, QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa->AdicionaColuna(QStringLiteral("Nome"), d.TituloNome, QStringLiteral("E"), d.LarguraNome);
    const QString chave = pesquisa->Pesquisa(d.TituloPesquisa, d.ChavePesquisa, QStringLiteral("Nome"), d.SqlPesquisa, false);
    if (chave.isEmpty()) return;
    c.edtCod->setText(chave);
    CodigoLigacaoExit(lg);
    c.btnInc->setFocus(Qt::OtherFocusReason);
}

static bool jaLigado(TClientDataSet* ds, const QString& campo, qint64 codigo)
{
    const int i = ds->FieldByName(campo)->Index();
    for (int r = 0; r < ds->RecordCount(); ++r)
        if (!ds->RowValue(r, i).isNull() && ds->RowValue(r, i).toLongLong() == codigo) return true;
    return false;
}

void TfrmUsuarios::ItemIncluiClick(TLigacao lg)
{
    if (SomenteLeitura) return;
    const TDefLigacao& d = Definicao(lg);
    TCaixaLigacao& c = Caixa(lg);
    // The name is looked up again: the code may have changed since it was shown.
    qint64 codigo = 0;
    bool agrupadora = false;
    const QString nome = codigoDigitado(c.edtCod, codigo) && !c.edtNome->text().isEmpty()
        ? nomeDaLigacao(d.SqlNome, codigo, lg == lgClasse, &agrupadora)
        : QString();
    if (nome.isEmpty()) {
        c.edtNome->clear();
        TFuncaoGeral::Mensagem(d.Invalido, c.edtCod);
        return;
    }
    if (jaLigado(c.cds, d.CampoItem, codigo)) {
        TFuncaoGeral::Mensagem(d.JaCadastrado, c.edtCod);
        return;
    }
    TClientDataSet* ds = c.cds;
    ds->Append();
    ds->SetValue(d.CampoItem, codigo);
    ds->SetValue(d.CampoUsuario, codigoAtual().toLongLong());
    ds->SetValue(d.CampoNome, nome);
    if (lg == lgClasse) {
        ds->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("USUARIOSCLASSE"), true));
        ds->SetValue(QStringLiteral("TIPO"), QStringLiteral("MED"));
    }
    ds->Post();
    c.edtCod->clear();
    c.edtNome->clear();
}

void TfrmUsuarios::ItemExcluiClick(TLigacao lg)
{
    if (SomenteLeitura) return;
    TClientDataSet* ds = Caixa(lg).cds;
    if (!ds->Active() || ds->RecordCount() == 0) return;
    if (Definicao(lg).PerguntaExclusao && TFuncaoGeral::CancelaExclusao()) return;
    ds->Delete();
}

void TfrmUsuarios::TodosClick(TLigacao lg)
{
    const TDefLigacao& d = Definicao(lg);
    if (SomenteLeitura || d.SqlTodos.isEmpty()) return;
    TClientDataSet* ds = Caixa(lg).cds;
    const qint64 usuario = codigoAtual().toLongLong();
    for (const auto& l : conexao().select(d.SqlTodos)) {
        const qint64 codigo = l.value(0).toLongLong();
        if (jaLigado(ds, d.CampoItem, codigo)) continue;
        ds->Append();
        ds->SetValue(d.CampoItem, codigo);
        ds->SetValue(d.CampoUsuario, usuario);
        ds->SetValue(d.CampoNome, l.value(1));
        ds->Post();
    }
}

void TfrmUsuarios::CriaClasseClick()
{
    TFuncaoConfig::AbreForm(QStringLiteral("frmClasseMedicam"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0);
}

// ---------------------------------------------------------------- buttons

void TfrmUsuarios::btnGravarClick()
{
    if (SalvaPendencias(false)) NovoUsuario();
}

void TfrmUsuarios::btnCancelarClick()
{
    cancelaAlteracoes();
    NovoUsuario();
}

void TfrmUsuarios::navega(const QString& letra)
{
    // A save stopped by a check keeps the user on screen.
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    if (!SalvaPendencias(true)) return;
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsUsuarios, letra, true);
}

void TfrmUsuarios::btnFirstClick() { navega(QStringLiteral("F")); }
void TfrmUsuarios::btnPriorClick() { navega(QStringLiteral("P")); }
void TfrmUsuarios::btnNextClick() { navega(QStringLiteral("N")); }
void TfrmUsuarios::btnLastClick() { navega(QStringLiteral("L")); }
