#include "ufmEmail_Modelo.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEnvioEmail.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmEmail_Modelo);

namespace {

const QString TipoExame = QStringLiteral("Agendamento Exame");
const QString TipoConsulta = QStringLiteral("Agendamento Consulta");

const char* const Legenda =
    "Agendamento Exame:\n"
    "  Nome do paciente: </NOME_PACIENTE>\n"
    "  Unidade (código): </UNIDADE>\n"
    "  Profissional (código): </MEDICO>\n"
    "  Data da solicitação: </DATA_SOLIC>\n"
    "  Exames agendados: </EXAMES>\n"
    "  Prefeitura: </NOME_PREFEITURA>\n"
    "Agendamento Consulta:\n"
    "  Nome do paciente: </NOME_PACIENTE>\n"
    "  Nome do médico: </NOME_MEDICO>\n"
    "  Prefeitura: </NOME_PREFEITURA>\n"
    "  Especialidade: </ESPECIALIDADE>\n"
    "  Data: </DATA_AGENDA>\n";

// The first consultation booking, its fields named as the tags.
const char* const SqlConsulta =
    "select first 1 f.NOME as NOME_MEDICO, p.NOME_PACIENTES as NOME_PACIENTE, a.PAC, pr.NOME as NOME_PREFEITURA, "
    "e.NOME as ESPECIALIDADE, a.DATA as DATA_AGENDA, a.STATUS "
    "from AGENDA_CONSULTA a "
    "join FUNCHORA h on h.CODIGO = a.COMP "
    "join GRADE_HORARIO g on g.COD = h.COMP "
    "join PACIENTES p on p.CODI_PACIENTES = a.PAC "
    "left join FUNCIONARIOS f on f.COD = g.MED "
    "left join ATIVIDADESP e on e.COD = g.ESP "
    "left join (select first 1 NOME from PREFEITURA where NOME <> '') pr on 1 = 1 "
    "order by a.CODIGO";

} // namespace

TfrmEmail_Modelo::TfrmEmail_Modelo(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmEmail_Modelo"));
    setWindowTitle(QStringLiteral("Modelo de E-Mail"));
    cdsCadastro = new TClientDataSet(this, QStringLiteral("cdsCadastro"));
    cdsCadastro->CommandText = QStringLiteral("Select COD, ASSUNTO, MENSAGEM, TIPO, USUARIO_COD from EMAIL_CADMSG order by COD");
    // Updates and deletions find the template by its code alone.
    cdsCadastro->BeforeUpdateRecord = [](TClientDataSet& d, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : d.Fields()) f->InKey = false;
        d.FieldByName(QStringLiteral("COD"))->InKey = true;
    };
    cdsCadastro->AfterScroll = [this](TClientDataSet&) {
        edtAssunto->clear();
        memVisualizacao->clear();
    };

    grpCadastro = componente<QGroupBox>(this, "grpCadastro");
    grpCadastro->setTitle(QStringLiteral("  Cadastrar Mensagem  "));
    dbedtCodigo = componente<QLineEdit>(grpCadastro, "dbedtCodigo");
    dbedtCodigo->setMaximumWidth(90);
    spbtnPesqCod = botao<QToolButton>(grpCadastro, "spbtnPesqCod", QStringLiteral("..."));
    spbtnPesqCod->setFocusPolicy(Qt::NoFocus);
    dbcboxTipo = componente<QComboBox>(grpCadastro, "dbcboxTipo");
    dbcboxTipo->addItems({TipoExame, TipoConsulta});
    dbedtNome = componente<QLineEdit>(grpCadastro, "dbedtNome");
    dbedtNome->setMaxLength(200);
    dbmemoMsg = componente<QPlainTextEdit>(grpCadastro, "dbmemoMsg");
    dbmemoMsg->setTabChangesFocus(true);
    memoLegenda = componente<QPlainTextEdit>(grpCadastro, "memoLegenda");
    memoLegenda->setReadOnly(true);
    memoLegenda->setFocusPolicy(Qt::NoFocus);
    memoLegenda->setPlainText(QString::fromUtf8(Legenda));
    botoesNavegacao(grpCadastro, btnFirst, btnPrior, btnNext, btnLast);
    grpVisualizar = componente<QGroupBox>(this, "grpVisualizar");
    grpVisualizar->setTitle(QStringLiteral(" Visualizar Email  "));
    edtAssunto = componente<QLineEdit>(grpVisualizar, "edtAssunto");
    edtAssunto->setReadOnly(true);
    memVisualizacao = componente<QPlainTextEdit>(grpVisualizar, "memVisualizacao");
    memVisualizacao->setReadOnly(true);
    bbtnVisualizar = botao<QPushButton>(this, "bbtnVisualizar", QStringLiteral("Visualizar"));
    btnGravarEmail = botao<QPushButton>(this, "btnGravarEmail", QStringLiteral("Gravar (F4)"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnExcluir->setToolTip(QStringLiteral("Excluir o Cadastro do Paciente"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout(grpCadastro);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(dbedtCodigo);
    linhaCodigo->addWidget(spbtnPesqCod);
    linhaCodigo->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) linhaCodigo->addWidget(b);
    g->addWidget(rotulo(QStringLiteral("Código.:"), dbedtCodigo, grpCadastro), 0, 0);
    g->addLayout(linhaCodigo, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Tipo:"), dbcboxTipo, grpCadastro), 1, 0);
    g->addWidget(dbcboxTipo, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Assunto:"), dbedtNome, grpCadastro), 2, 0);
    g->addWidget(dbedtNome, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Mensagem:"), dbmemoMsg, grpCadastro), 3, 0, Qt::AlignTop);
    g->addWidget(dbmemoMsg, 3, 1);
    g->addWidget(memoLegenda, 0, 2, 4, 1);
    auto* gv = new QGridLayout(grpVisualizar);
    gv->addWidget(rotulo(QStringLiteral("Assunto:"), edtAssunto, grpVisualizar), 0, 0);
    gv->addWidget(edtAssunto, 0, 1);
    gv->addWidget(memVisualizacao, 1, 0, 1, 2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grpCadastro, 1);
    l->addWidget(grpVisualizar, 1);
    l->addLayout(linhaDeBotoes({bbtnVisualizar, btnGravarEmail, btnExcluir, btnCancelar, btnFechar}));
    resize(820, 620);

    DataBinding::bindEdit(dbedtCodigo, cdsCadastro, QStringLiteral("COD"));
    DataBinding::bindComboBox(dbcboxTipo, cdsCadastro, QStringLiteral("TIPO"), false);
    DataBinding::bindEdit(dbedtNome, cdsCadastro, QStringLiteral("ASSUNTO"));
    DataBinding::bindMemo(dbmemoMsg, cdsCadastro, QStringLiteral("MENSAGEM"));
    dbedtCodigo->installEventFilter(this);
    connect(spbtnPesqCod, &QToolButton::clicked, this, [this] { spbtnPesqCodClick(); });
    struct {
        QPushButton* botao;
        const char* letra;
    } navegacao[] = {{btnFirst, "F"}, {btnPrior, "P"}, {btnNext, "N"}, {btnLast, "L"}};
    for (const auto& n : navegacao)
        connect(n.botao, &QPushButton::clicked, this, [this, letra = QString::fromLatin1(n.letra)] {
            const TFuncaoConfig::TJanelaEmAcao emAcao(this);
            TFuncaoConfig::Navega(btnPrior, btnNext, cdsCadastro, letra, true);
        });
    connect(bbtnVisualizar, &QPushButton::clicked, this, [this] { bbtnVisualizarClick(); });
    connect(btnGravarEmail, &QPushButton::clicked, this, [this] { btnGravarEmailClick(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
}

bool TfrmEmail_Modelo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtCodigo) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_F2) {
                spbtnPesqCod->click();
                return true;
            }
            const QString t = k->text();
            if (!t.isEmpty() && t.at(0).isPrint() && !RegistroBase::TeclaDeCodigo(t.at(0))) return true;
        } else if (event->type() == QEvent::FocusIn) {
            dbedtCodigoEnter();
        } else if (event->type() == QEvent::FocusOut) {
            dbedtCodigoExit();
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmEmail_Modelo::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    memoLegenda->setStyleSheet(QStringLiteral("background-color: rgb(255, 251, 240);"));
    if (dmConexao) cdsCadastro->SetConnection(&dmConexao->SQLConexao);
    cdsCadastro->Open();
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    if (SomenteLeitura) {
        for (QWidget* b : {static_cast<QWidget*>(btnGravarEmail), static_cast<QWidget*>(btnCancelar),
                           static_cast<QWidget*>(btnExcluir)})
            b->setEnabled(false);
        for (const auto& f : cdsCadastro->Fields()) f->ReadOnly = true;
        cdsCadastro->Last();
    } else {
        NovoRegistro();
    }
}

void TfrmEmail_Modelo::NovoRegistro()
{
    if (SomenteLeitura || !cdsCadastro->Active()) return;
    cdsCadastro->Insert();
    // The code shown is the generator's next value; the save takes its own.
    cdsCadastro->SetValue(QStringLiteral("COD"), TFuncaoGeral::ValorGenerator(QStringLiteral("EMAIL_CADMSG"), false));
    cdsCadastro->SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    dbedtNome->setFocus(Qt::OtherFocusReason);
}

bool TfrmEmail_Modelo::SalvaPendencias(bool Pergunta)
{
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCadastro, QStringLiteral("ASSUNTO"), metaObject()->className(),
                                            SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        cdsCadastro->Cancel();
        cdsCadastro->CancelUpdates();
        return true;
    }
    if (cdsCadastro->FieldByName(QStringLiteral("ASSUNTO"))->AsString().trimmed().isEmpty()
        || cdsCadastro->FieldByName(QStringLiteral("MENSAGEM"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campos Assunto e Corpo devem ser preenchidos"));
        return false;
    }
    // A new template takes its code now (the one a failed save drew, again);
    // the user learns of another workstation's code only once the row is stored.
    qint64 mostrado = 0, cod = 0;
    bool outroUsuario = false;
    if (cdsCadastro->State() == TDataSetState::dsInsert || cdsCadastro->UpdateStatus() == TUpdateStatus::usInserted) {
        mostrado = cdsCadastro->FieldByName(QStringLiteral("COD"))->AsLargeInt();
        cod = m_codigoNovo.Toma(mostrado, outroUsuario);
        if (cod != mostrado) {
            if (cdsCadastro->State() == TDataSetState::dsBrowse) cdsCadastro->Edit();
            cdsCadastro->SetValue(QStringLiteral("COD"), cod);
        }
    }
    cdsCadastro->CheckBrowseMode();
    if (cdsCadastro->ApplyUpdates(0) != 0) return false;
    if (outroUsuario && cod != mostrado)
        TFuncaoGeral::Mensagem(QStringLiteral("O código ") + QString::number(mostrado)
                               + QStringLiteral(" foi usado por outro usuário.\r\nO registro foi gravado com o código ")
                               + QString::number(cod));
    return true;
}

void TfrmEmail_Modelo::dbedtCodigoEnter()
{
    if (!cdsCadastro->Active()) return;
    m_estadoCodigo = cdsCadastro->State();
    m_codigoEntrada = cdsCadastro->FieldByName(QStringLiteral("COD"))->AsString();
}

void TfrmEmail_Modelo::dbedtCodigoExit()
{
    if (!cdsCadastro->Active()) return;
    RegistroBase::TomaCodigoDaEdicao(dbedtCodigo, cdsCadastro, QStringLiteral("COD"));
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    QString codigo;
    try {
        codigo = TFuncaoConfig::SaidaCodigo(cdsCadastro, m_estadoCodigo, QStringLiteral("COD"), m_codigoEntrada);
    } catch (const EAbort&) {
        return;
    }
    vaiPara(codigo);
}

void TfrmEmail_Modelo::vaiPara(const QString& codigo)
{
    if (TFuncaoGeral::EmEdicao(cdsCadastro)) return;   // a refused save keeps the record in edit
    if (!cdsCadastro->Locate(QStringLiteral("COD"), codigo.toLongLong())) NovoRegistro();
}

void TfrmEmail_Modelo::spbtnPesqCodClick()
{
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("assunto"), QStringLiteral("Descrição da Mensagem"), QString(), 280);
    const QString codigo = pesquisa.Pesquisa(QStringLiteral("Mensagem"), QStringLiteral("Cod"), QStringLiteral("assunto"),
                                             QStringLiteral("Select Cod, assunto from email_cadmsg order by Cod"), false);
    if (codigo.isEmpty()) return;
    if (!SalvaPendencias(true)) return;
    vaiPara(codigo);
}

void TfrmEmail_Modelo::btnGravarEmailClick()
{
    bool gravou = false;
    try {
        gravou = SalvaPendencias(false);
    } catch (const EAbort&) {
        gravou = false;
    }
    if (gravou && !SomenteLeitura) NovoRegistro();
}

void TfrmEmail_Modelo::btnCancelarClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    TFuncaoConfig::CancelaTodos();
    if (TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Cancel();
    cdsCadastro->CancelUpdates();
    NovoRegistro();
}

void TfrmEmail_Modelo::btnExcluirClick()
{
    if (SomenteLeitura || !cdsCadastro->Active() || cdsCadastro->IsEmpty()
        || cdsCadastro->State() == TDataSetState::dsInsert
        || dbedtCodigo->text().trimmed().isEmpty() || dbedtNome->text().trimmed().isEmpty())
        return;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    if (TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Cancel();
    cdsCadastro->Delete();
    if (cdsCadastro->ApplyUpdates(0) != 0) return;
    btnCancelarClick();
}

QString TfrmEmail_Modelo::SubstituiTags(const QString& texto, const TClientDataSet& ds)
{
    QString r = texto;
    for (const auto& f : ds.Fields()) r.replace(QStringLiteral("</") + f->Label() + QLatin1Char('>'), f->AsString());
    return r;
}

void TfrmEmail_Modelo::bbtnVisualizarClick()
{
    const QString assunto = cdsCadastro->Active() ? cdsCadastro->FieldByName(QStringLiteral("ASSUNTO"))->AsString() : QString();
    const QString corpo = cdsCadastro->Active() ? cdsCadastro->FieldByName(QStringLiteral("MENSAGEM"))->AsString() : QString();
    if (assunto.trimmed().isEmpty() || corpo.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Favor preencher campos \"Assunto\" e \"Corpo\"."));
        return;
    }
    const QString tipo = cdsCadastro->FieldByName(QStringLiteral("TIPO"))->AsString();
    if (tipo != TipoExame && tipo != TipoConsulta) return;   // a template without a kind previews nothing
    TClientDataSet exemplo(nullptr, QStringLiteral("cdsExemplo"));
    if (dmConexao) exemplo.SetConnection(&dmConexao->SQLConexao);
    if (tipo == TipoExame) {
        exemplo.CommandText = EnvioEmail::SqlAgendamentoExame(false);
        exemplo.AfterOpen = EnvioEmail::RotulosAgendamentoExame;
    } else {
        exemplo.CommandText = QString::fromLatin1(SqlConsulta);
    }
    exemplo.Open();
    edtAssunto->setText(assunto);
    memVisualizacao->setPlainText(exemplo.IsEmpty() ? corpo : SubstituiTags(corpo, exemplo));
}

void TfrmEmail_Modelo::btnFecharClick() { fechaJanela(); }
