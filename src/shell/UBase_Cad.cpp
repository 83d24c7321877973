#include "UBase_Cad.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"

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

namespace {

template <class T>
T* componente(QWidget* parent, const char* nome, const QString& texto = QString())
{
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(nome));
    if (!texto.isEmpty()) w->setText(texto);
    return w;
}


// A real exit of the control (not the window losing the focus nor a popup).
bool saidaReal(const QFocusEvent* e)
{
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}

QString formAtual() { return dmGeral ? dmGeral->FormularioAtual : QString(); }

} // namespace

// ---------------------------------------------------------------- key taken by another workstation

bool ChaveOcupada(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta,
                  const QString& tabela, const QString& campoChave)
{
    if (tipo != TUpdateKind::ukInsert || !erro.isUniqueViolation()) return false;
    const TField* chave = ds.FindField(campoChave);
    if (!chave || !ds.Connection()) return false;
    const QVariant valor = delta.NewValues.value(chave->Index());
    if (valor.isNull()) return false;
    // Another unique constraint (a duplicate name) is not a key conflict.
    try {
        return ds.Connection()
            ->selectValue(QStringLiteral("Select 1 from ") + TFuncaoGeral::IdentificadorSQL(tabela)
                              + QStringLiteral(" where ") + TFuncaoGeral::IdentificadorSQL(campoChave)
                              + QStringLiteral(" = ?"),
                          {valor})
            .isValid();
    } catch (const DbError&) {
        return false;
    }
}

bool GravaComChaveLivre(TClientDataSet* ds, const QString& campoChave, bool& conflito,
                        const std::function<bool(const QVariant&, const QVariant&)>& aoTrocar)
{
    QString aviso;
    for (int tentativa = 1;; ++tentativa) {
        conflito = false;
        try {
            TFuncaoConfig::GravaTodos();
            break;
        } catch (const EAbort&) {
            // A refused save (already reported) keeps the record on screen.
            if (!conflito || tentativa >= 10) throw;
        }
        TField* chave = ds->FieldByName(campoChave);
        const QVariant anterior = chave->Value();
        const qint64 nova = TFuncaoConfig::ProximoCodigo(true);
        if (aoTrocar && !aoTrocar(anterior, nova)) {
            TFuncaoGeral::Mensagem(QStringLiteral("O código ") + anterior.toString()
                                   + QStringLiteral(" foi usado por outro usuário. O registro não foi gravado."));
            Abort();
        }
        ds->Edit();
        chave->SetValue(nova);
        ds->Post();
        aviso = QStringLiteral("O código ") + anterior.toString()
            + QStringLiteral(" foi usado por outro usuário.\r\nO registro foi gravado com o código ")
            + QString::number(nova) + QLatin1Char('.');
    }
    if (!aviso.isEmpty()) TFuncaoGeral::Mensagem(aviso);
    return true;
}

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
    lblCodigo = componente<QLabel>(this, "lblCodigo", QStringLiteral("Código.:"));
    lblCodigo->setStyleSheet(QStringLiteral("color: blue;"));
    lblCodigo->setBuddy(dbedtCodigo);
    lblNome = componente<QLabel>(this, "lblNome", QStringLiteral("Nome.:"));
    lblNome->setStyleSheet(QStringLiteral("color: blue;"));
    lblNome->setBuddy(dbedtNome);
    spbtnPesqCod = componente<QToolButton>(this, "spbtnPesqCod", QStringLiteral("..."));
    spbtnPesqCod->setAutoRaise(true);
    spbtnPesqCod->setFocusPolicy(Qt::NoFocus);

    btnFirst = componente<QPushButton>(this, "btnFirst", QStringLiteral("|<"));
    btnFirst->setToolTip(QStringLiteral("Primeiro Registro"));
    btnPrior = componente<QPushButton>(this, "btnPrior", QStringLiteral("<"));
    btnNext = componente<QPushButton>(this, "btnNext", QStringLiteral(">"));
    btnLast = componente<QPushButton>(this, "btnLast", QStringLiteral(">|"));
    btnLast->setToolTip(QStringLiteral("Último Registro"));
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) b->setFocusPolicy(Qt::NoFocus);
    btnGravar = componente<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnExcluir = componente<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnExcluir->setToolTip(QStringLiteral("Excluir o Cadastro do Paciente"));
    btnCancelar = componente<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    btnFechar = componente<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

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

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    for (QPushButton* b : {btnGravar, btnExcluir, btnCancelar, btnFechar}) botoes->addWidget(b);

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
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(event);
            int tecla = k->key();
            dbedtCodigoKeyDown(tecla);
            if (tecla == 0) return true;
            if (!k->text().isEmpty()) {
                QChar c = k->text().at(0);
                dbedtCodigoKeyPress(c);
                if (c.isNull()) return true;
            }
            break;
        }
        case QEvent::FocusIn:
            dbedtCodigoEnter();
            break;
        case QEvent::FocusOut:
            if (saidaReal(static_cast<QFocusEvent*>(event))) dbedtCodigoExit();
            break;
        default:
            break;
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

QString TfrmBase_Cad::Info(int item) { return TFuncaoConfig::InfoFormulario(formAtual(), item); }

// ---------------------------------------------------------------- opening

void TfrmBase_Cad::FormShow(QObject* Sender)
{
    // 1.
    TfrmCustomBase::FormShow(Sender);
    // 2.
    cdsCadastro->Open();
    // 3.
    SomenteLeitura = false;
    if (TFuncaoConfig::VerificaPermissao(metaObject()->className(), dmGeral ? dmGeral->CodigoUsuario : QString(),
                                         QStringLiteral("1"))) {
        // 4.
        SomenteLeitura = true;
        btnGravar->setEnabled(false);
        btnCancelar->setEnabled(false);
        btnExcluir->setEnabled(false);
        for (const auto& f : cdsCadastro->Fields()) f->ReadOnly = true;
        cdsCadastro->Last();
    } else {
        // 5.
        NovoRegistro();
    }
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
    // 2.
    const QString chave = Info(3);
    const QString usuario = Info(5);
    // 3.
    cdsCadastro->Insert();
    // 4.
    cdsCadastro->FieldByName(chave)->SetValue(TFuncaoConfig::ProximoCodigo(false));
    // 5.
    if (!usuario.isEmpty())
        if (TField* f = cdsCadastro->FindField(usuario)) f->SetValue(dmGeral ? dmGeral->CodigoUsuario : QString());
}

bool TfrmBase_Cad::SalvaPendencias(bool Pergunta)
{
    // 1.
    TfrmCustomBase::SalvaPendencias(Pergunta);
    // 2. The generator moves on only for a record that will be saved.
    if (cdsCadastro->State() == TDataSetState::dsInsert && !cdsCadastro->FieldByName(Info(4))->AsString().isEmpty())
        TFuncaoConfig::ProximoCodigo(true);
    // 3.
    return GravaComChaveLivre(cdsCadastro, Info(3), m_conflitoChave);
}

void TfrmBase_Cad::dspCadastroBeforeUpdateRecord(TClientDataSet& DataSet, const TDeltaRecord& Delta)
{
    Q_UNUSED(Delta);
    // Updates and deletions find the row by its key alone.
    const QString chave = Info(3);
    for (const auto& f : DataSet.Fields()) f->InKey = false;
    TField* k = DataSet.FieldByName(chave);
    k->InKey = true;
    k->InUpdate = true;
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
    if (SalvaPendencias(false) && !SomenteLeitura) NovoRegistro();
}

void TfrmBase_Cad::btnCancelarClick()
{
    TFuncaoConfig::CancelaTodos();
    NovoRegistro();
}

void TfrmBase_Cad::btnExcluirClick()
{
    if (dbedtCodigo->text().isEmpty() || dbedtNome->text().isEmpty()) return;
    if (cdsCadastro->RecordCount() == 0) return;
    if (!Confirma(QStringLiteral("Deseja realmente excluir o registro?"), TdmGeral::TituloSistema())) return;
    TFuncaoConfig::ExcluiTodos(cdsCadastro);
    NovoRegistro();
}

void TfrmBase_Cad::btnFirstClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsCadastro, QStringLiteral("F"), true); }
void TfrmBase_Cad::btnPriorClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsCadastro, QStringLiteral("P"), true); }
void TfrmBase_Cad::btnNextClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsCadastro, QStringLiteral("N"), true); }
void TfrmBase_Cad::btnLastClick() { TFuncaoConfig::Navega(btnPrior, btnNext, cdsCadastro, QStringLiteral("L"), true); }

void TfrmBase_Cad::btnFecharClick() { close(); }

// ---------------------------------------------------------------- code edit

void TfrmBase_Cad::dbedtCodigoKeyPress(QChar& Key)
{
    if (!((Key >= QLatin1Char('0') && Key <= QLatin1Char('9')) || Key == QChar(8))) Key = QChar();
}

void TfrmBase_Cad::dbedtCodigoKeyDown(int& Key)
{
    if (Key == Qt::Key_F2) spbtnPesqCod->click();
}

void TfrmBase_Cad::spbtnPesqCodClick()
{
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
    if (!cdsCadastro->Active()) return;
    const QString chave = Info(3);
    // 1.
    const QString codigo = TFuncaoConfig::SaidaCodigo(cdsCadastro, EstadoAnterior, chave, CodigoAnterior);
    // 2.
    if (!cdsCadastro->Locate(chave, codigo.toLongLong())) NovoRegistro();
}
