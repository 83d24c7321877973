#include "UBase_Cad.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UTexto.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmBase_Cad);

// ---------------------------------------------------------------- shared with the movement base

namespace RegistroBase {

QString Info(int item)
{
    return TFuncaoConfig::InfoFormulario(dmGeral ? dmGeral->FormularioAtual : QString(), item);
}

bool Abre(const QString& classe, TClientDataSet* ds, std::initializer_list<QWidget*> botoes)
{
    ds->Open();
    if (!TFuncaoConfig::VerificaPermissao(classe, dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1")))
        return false;
    for (QWidget* b : botoes) b->setEnabled(false);
    for (const auto& f : ds->Fields()) f->ReadOnly = true;
    ds->Last();
    return true;
}

void Novo(TClientDataSet* ds)
{
    const QString chave = Info(3);
    const QString usuario = Info(5);
    ds->Insert();
    ds->FieldByName(chave)->SetValue(TFuncaoConfig::ProximoCodigo(false));
    if (!usuario.isEmpty())
        if (TField* f = ds->FindField(usuario)) f->SetValue(dmGeral ? dmGeral->CodigoUsuario : QString());
}

void ChavePorCampo(TClientDataSet& ds)
{
    for (const auto& f : ds.Fields()) f->InKey = false;
    TField* k = ds.FieldByName(Info(3));
    k->InKey = true;
    k->InUpdate = true;
}

bool SaiCodigo(TClientDataSet* ds, TDataSetState estadoAnterior, const QString& codigoAnterior)
{
    const QString chave = Info(3);
    const QString codigo = TFuncaoConfig::SaidaCodigo(ds, estadoAnterior, chave, codigoAnterior);
    return ds->Locate(chave, codigo.toLongLong());
}

bool TeclaDeCodigo(QChar c) { return EhDigito(c) || c == QChar(8) || c == QLatin1Char('\t'); }

void TomaCodigoDaEdicao(const QLineEdit* edit, TClientDataSet* ds, const QString& campo)
{
    if (!edit || !ds->Active()) return;
    TField* f = ds->FieldByName(campo);
    const QString texto = edit->text().trimmed();
    if (texto == f->AsString()) return;
    if (!TFuncaoGeral::EmEdicao(ds)) {
        if (ds->IsEmpty()) return;
        ds->Edit();
    }
    if (texto.isEmpty()) f->Clear();
    else f->SetAsString(texto);
}

QStringList ValoresDoRegistro(const TClientDataSet* ds)
{
    QStringList valores;
    for (const auto& f : ds->Fields()) valores << f->AsString();
    return valores;
}

bool NovoIntocado(const QWidget* form, const TClientDataSet* ds, const QStringList& valores)
{
    if (ds->State() != TDataSetState::dsInsert || ValoresDoRegistro(ds) != valores) return false;
    for (const TClientDataSet* outro : form->findChildren<TClientDataSet*>())
        if (outro != ds && (TFuncaoGeral::EmEdicao(outro) || outro->ChangeCount() > 0)) return false;
    return true;
}

void Navega(TfrmCustomBase* form, QWidget* botao1, QWidget* botao2, TClientDataSet* ds, const QString& letra)
{
    if (!form->SalvaPendencias(true)) return;
    if (!ds->Active() || ds->IsEmpty()) return;
    if (TFuncaoGeral::EmEdicao(ds)) ds->Cancel();
    if (letra == QLatin1String("F")) ds->First();
    else if (letra == QLatin1String("L")) ds->Last();
    else if (letra == QLatin1String("N")) ds->Next();
    else if (letra == QLatin1String("P")) ds->Prior();
    TFuncaoGeral::MostraPosicaoRegistro(botao1, botao2, ds);
}

void Navega(TfrmCustomBase* form, QWidget* botao1, QWidget* botao2, TListaChaves& lista, const QString& letra)
{
    if (!form->SalvaPendencias(true)) return;
    if (lista.Navega(letra)) TFuncaoGeral::MostraPosicaoRegistro(botao1, botao2, lista);
}

} // namespace RegistroBase

using namespace RegistroBase;

// ---------------------------------------------------------------- creation

TfrmBase_Cad::TfrmBase_Cad(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmBase_Cad"));
    setWindowTitle(QStringLiteral("Cadastro Base"));
    cdsCadastro = new TClientDataSet(this, QStringLiteral("cdsCadastro"));
    montaTela();
    conecta();
}

void TfrmBase_Cad::montaTela()
{
    dbedtCodigo = componente<QLineEdit>(this, "dbedtCodigo");
    dbedtCodigo->setProperty("Tag", 1);
    dbedtNome = componente<QLineEdit>(this, "dbedtNome");
    dbedtNome->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblCodigo = rotulo(QStringLiteral("Código.:"), dbedtCodigo, this, QStringLiteral("lblCodigo"));
    lblCodigo->setStyleSheet(QStringLiteral("color: blue;"));
    lblNome = rotulo(QStringLiteral("Nome.:"), dbedtNome, this, QStringLiteral("lblNome"));
    lblNome->setStyleSheet(QStringLiteral("color: blue;"));
    spbtnPesqCod = botao<QToolButton>(this, "spbtnPesqCod", QStringLiteral("..."));
    spbtnPesqCod->setAutoRaise(true);
    spbtnPesqCod->setFocusPolicy(Qt::NoFocus);

    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnExcluir->setToolTip(QStringLiteral("Excluir o Cadastro do Paciente"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* grade = new QGridLayout;
    grade->addWidget(lblCodigo, 0, 0);
    auto* linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(dbedtCodigo);
    linhaCodigo->addWidget(spbtnPesqCod);
    linhaCodigo->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) linhaCodigo->addWidget(b);
    grade->addLayout(linhaCodigo, 0, 1);
    grade->addWidget(lblNome, 1, 0);
    grade->addWidget(dbedtNome, 1, 1);

    auto* botoes = linhaDeBotoes({btnGravar, btnExcluir, btnCancelar, btnFechar});

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addStretch();
    principal->addLayout(botoes);

    setTabOrder(dbedtCodigo, dbedtNome);
    setTabOrder(dbedtNome, btnGravar);
}

void TfrmBase_Cad::conecta()
{
    cdsCadastro->BeforeOpen = [this](TClientDataSet& ds) { cdsCadastroBeforeOpen(ds); };
    cdsCadastro->AfterScroll = [this](TClientDataSet& ds) { cdsCadastroAfterScroll(ds); };
    cdsCadastro->BeforeUpdateRecord = [this](TClientDataSet& ds, DbTransaction&, const TDeltaRecord& d, bool&) {
        dspCadastroBeforeUpdateRecord(ds, d);
    };
    cdsCadastro->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        erroGravacao(ds, e, k, d);
    };
    dbedtCodigo->installEventFilter(this);
    connect(spbtnPesqCod, &QToolButton::clicked, this, &TfrmBase_Cad::spbtnPesqCodClick);
    connect(btnFirst, &QPushButton::clicked, this, &TfrmBase_Cad::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmBase_Cad::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmBase_Cad::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmBase_Cad::btnLastClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmBase_Cad::btnGravarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmBase_Cad::btnExcluirClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmBase_Cad::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmBase_Cad::btnFecharClick);
}

bool TfrmBase_Cad::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtCodigo) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (RepassaTecla(event, [this](int& t) { dbedtCodigoKeyDown(t); }, [this](QChar& c) { dbedtCodigoKeyPress(c); }))
                return true;
            break;
        case QEvent::FocusIn:
            dbedtCodigoEnter();
            break;
        case QEvent::FocusOut:
            if (SaidaReal(event)) dbedtCodigoExit();
            break;
        default:
            break;
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

QString TfrmBase_Cad::Info(int item) { return RegistroBase::Info(item); }

// ---------------------------------------------------------------- opening

void TfrmBase_Cad::FormShow(QObject* Sender)
{
    // 1.
    TfrmCustomBase::FormShow(Sender);
    // 2. to 4.
    SomenteLeitura = Abre(metaObject()->className(), cdsCadastro, {btnGravar, btnCancelar, btnExcluir});
    // 5.
    if (!SomenteLeitura) NovoRegistro();
}

void TfrmBase_Cad::cdsCadastroBeforeOpen(TClientDataSet& DataSet) { Q_UNUSED(DataSet); }

void TfrmBase_Cad::cdsCadastroAfterScroll(TClientDataSet& DataSet)
{
    Q_UNUSED(DataSet);
    EstadoAnterior = TDataSetState::dsBrowse;
}

// ---------------------------------------------------------------- records

void TfrmBase_Cad::NovoRegistro()
{
    // 1.
    if (SomenteLeitura || !cdsCadastro->Active()) return;
    // 2. to 5.
    Novo(cdsCadastro);
    m_registroNovo = ValoresDoRegistro(cdsCadastro);
}

bool TfrmBase_Cad::SalvaPendencias(bool Pergunta)
{
    Q_UNUSED(Pergunta);
    // An untouched new record is never stored.
    if (NovoIntocado(this, cdsCadastro, m_registroNovo)) {
        cdsCadastro->Cancel();
        return true;
    }
    // 2. The generator moves on only for a record that will be saved.
    if (cdsCadastro->State() == TDataSetState::dsInsert && !cdsCadastro->FieldByName(Info(4))->AsString().isEmpty())
        TFuncaoConfig::ProximoCodigo(true);
    // 3.
    return GravaComChaveLivre(cdsCadastro, Info(3), m_conflitoChave);
}

void TfrmBase_Cad::dspCadastroBeforeUpdateRecord(TClientDataSet& DataSet, const TDeltaRecord& Delta)
{
    Q_UNUSED(Delta);
    ChavePorCampo(DataSet);
}

void TfrmBase_Cad::erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta)
{
    if (ChaveOcupada(ds, erro, tipo, delta, Info(2), Info(3))) {
        m_conflitoChave = true;
        return;
    }
    ErroReconciliacao(ds, erro, tipo, delta);
}

// ---------------------------------------------------------------- buttons

void TfrmBase_Cad::btnGravarClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    if (SalvaPendencias(false) && !SomenteLeitura) NovoRegistro();
}

void TfrmBase_Cad::btnCancelarClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    TFuncaoConfig::CancelaTodos();
    NovoRegistro();
}

void TfrmBase_Cad::btnExcluirClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    if (dbedtCodigo->text().isEmpty() || dbedtNome->text().isEmpty()) return;
    if (cdsCadastro->RecordCount() == 0) return;
    if (!Confirma(QStringLiteral("Deseja realmente excluir o registro?"), TdmGeral::TituloSistema())) return;
    TFuncaoConfig::ExcluiTodos(cdsCadastro);
    NovoRegistro();
}

// The navigation buttons move this window's records (and save it first),
// whichever window is active.
void TfrmBase_Cad::navega(const QString& letra)
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsCadastro, letra, true);
}

void TfrmBase_Cad::btnFirstClick() { navega(QStringLiteral("F")); }
void TfrmBase_Cad::btnPriorClick() { navega(QStringLiteral("P")); }
void TfrmBase_Cad::btnNextClick() { navega(QStringLiteral("N")); }
void TfrmBase_Cad::btnLastClick() { navega(QStringLiteral("L")); }

void TfrmBase_Cad::btnFecharClick() { fechaJanela(); }

// ---------------------------------------------------------------- code edit

void TfrmBase_Cad::dbedtCodigoKeyPress(QChar& Key)
{
    if (!TeclaDeCodigo(Key)) Key = QChar();
}

void TfrmBase_Cad::dbedtCodigoKeyDown(int& Key)
{
    if (Key == Qt::Key_F2) spbtnPesqCod->click();
}

void TfrmBase_Cad::spbtnPesqCodClick()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    dbedtCodigo->setFocus(Qt::OtherFocusReason);
    SalvaPendencias(true);
}

void TfrmBase_Cad::dbedtCodigoEnter()
{
    if (!cdsCadastro->Active()) return;
    CodigoAnterior = cdsCadastro->FieldByName(Info(3))->AsString();
    EstadoAnterior = cdsCadastro->State();
}

void TfrmBase_Cad::dbedtCodigoExit()
{
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    if (!cdsCadastro->Active()) return;
    TomaCodigoDaEdicao(dbedtCodigo, cdsCadastro, Info(3));
    // 1. and 2.
    if (!SaiCodigo(cdsCadastro, EstadoAnterior, CodigoAnterior)) NovoRegistro();
}
