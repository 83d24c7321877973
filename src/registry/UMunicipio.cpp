/*
 * Edits the municipalities of CIDADES on top of the generic register TfrmBase_Cad, adding a state
 * and a postal code. The constructor binds the extra fields to cdsCadastro, the dataset the steps
 * share. SalvaPendencias checks the record and applies it, and a code already taken comes back
 * through the reconcile handler set in the constructor. Deleting first looks for the code in a
 * list of tables that refer to it. The state name is not part of the record, so dbedtEstadoExit
 * looks it up again after a scroll, a pick or leaving the field.
 */
#include "UMunicipio.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UCadEndereco.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmMunicipio);

TfrmMunicipio::TfrmMunicipio(QWidget* parent) : TfrmBase_Cad(parent)
{
    setObjectName(QStringLiteral("frmMunicipio"));
    setWindowTitle(QStringLiteral("Cadastro de Municipios"));
    lblIBGE = new QLabel(QStringLiteral("(Utilize o código IBGE)"), this);
    lblIBGE->setObjectName(QStringLiteral("lblIBGE"));
    dbedtNome->setMaxLength(60);
    dbedtEstado = componente<QLineEdit>(this, "dbedtEstado");
    dbedtEstado->setMaximumWidth(60);
    spbtnPesqEstado = botao<QToolButton>(this, "spbtnPesqEstado", QStringLiteral("..."));
    spbtnPesqEstado->setFocusPolicy(Qt::NoFocus);
    edtNomeEstado = componente<QLineEdit>(this, "edtNomeEstado");
    edtNomeEstado->setReadOnly(true);
    edtNomeEstado->setFocusPolicy(Qt::NoFocus);
    dbedtCEP = componente<QLineEdit>(this, "dbedtCEP");
    dbedtCEP->setToolTip(QStringLiteral("Informe o CEP do município"));
    dbedtCEP->setMaximumWidth(100);

    auto* grade = new QGridLayout;
    auto* linhaEstado = new QHBoxLayout;
    linhaEstado->addWidget(dbedtEstado);
    linhaEstado->addWidget(spbtnPesqEstado);
    linhaEstado->addWidget(edtNomeEstado);
    grade->addWidget(lblIBGE, 0, 1);
    grade->addWidget(rotulo(QStringLiteral("Estado:"), dbedtEstado, this, QStringLiteral("lblEstado")), 1, 0);
    grade->addLayout(linhaEstado, 1, 1);
    grade->addWidget(rotulo(QStringLiteral("CEP:"), dbedtCEP, this, QStringLiteral("lblCEP")), 2, 0);
    grade->addWidget(dbedtCEP, 2, 1);
    // The base's layout has to be a QVBoxLayout, since the cast is unchecked; index 1 puts the
    // grid right after the base's first item.
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, grade);
    setTabOrder(dbedtNome, dbedtEstado);
    setTabOrder(dbedtEstado, dbedtCEP);
    setTabOrder(dbedtCEP, btnGravar);

    DataBinding::bindEdit(dbedtCodigo, cdsCadastro, QStringLiteral("CODI_CIDADES"));
    DataBinding::bindEdit(dbedtNome, cdsCadastro, QStringLiteral("NOME_CIDADES"));
    DataBinding::bindEdit(dbedtEstado, cdsCadastro, QStringLiteral("CODI_UEFE"));
    DataBinding::bindEdit(dbedtCEP, cdsCadastro, QStringLiteral("CEP_MUNICIPIO"));
    // Shown with its punctuation, stored as the 8 digits.
    DataBinding::setEditMask(dbedtCEP, QStringLiteral("99.999-999;0;_"));
    dbedtEstado->installEventFilter(this);
    dbedtCEP->installEventFilter(this);
    connect(spbtnPesqEstado, &QToolButton::clicked, this, &TfrmMunicipio::spbtnPesqEstadoClick);

    // The code is the IBGE code the user typed: it is never replaced by
    // another one; a code already taken is refused.
    cdsCadastro->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        // Only a unique violation on an insert is handled here; anything else, such as the same
        // violation on an update, goes on to the general ErroReconciliacao.
        if (k == TUpdateKind::ukInsert && e.isUniqueViolation()) {
            TFuncaoGeral::Mensagem(QStringLiteral("O código ") + ds.FieldByName(QStringLiteral("CODI_CIDADES"))->AsString()
                                   + QStringLiteral(" já pertence a outro município. O registro não foi gravado."),
                                   dbedtCodigo);
            return;
        }
        ErroReconciliacao(ds, e, k, d);
    };
}

void TfrmMunicipio::Registra()
{
    TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmMunicipio"), QStringLiteral("CIDADES"),
                                      QStringLiteral("CODI_CIDADES"), QStringLiteral("NOME_CIDADES"), QStringLiteral("USU"));
}

void TfrmMunicipio::FormShow(QObject* Sender)
{
    Registra();
    if (dmGeral) dmGeral->FormularioAtual = QStringLiteral("frmMunicipio");
    TfrmBase_Cad::FormShow(Sender);
}

bool TfrmMunicipio::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the code does nothing here: the proposed code may be replaced by the IBGE code.
    if (watched == dbedtCodigo && event->type() == QEvent::FocusOut) return TfrmCustomBase::eventFilter(watched, event);
    if (watched == dbedtEstado || watched == dbedtCEP) {
        // Leaving either box refreshes the state name, provided SaidaReal accepts the focus
        // change. F2 in either box opens the state search, and returning true keeps the key from
        // going further.
        if (event->type() == QEvent::FocusOut && SaidaReal(event)) dbedtEstadoExit();
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            spbtnPesqEstado->click();
            return true;
        }
    }
    return TfrmBase_Cad::eventFilter(watched, event);
}

void TfrmMunicipio::cdsCadastroBeforeOpen(TClientDataSet& DataSet)
{
    DataSet.CommandText = QStringLiteral(
        "Select CODI_CIDADES, NOME_CIDADES, SIGLA_UEFE, CODI_UEFE, USU, CEP_MUNICIPIO from CIDADES order by CODI_CIDADES");
}

void TfrmMunicipio::cdsCadastroAfterScroll(TClientDataSet& DataSet)
{
    TfrmBase_Cad::cdsCadastroAfterScroll(DataSet);
    if (TField* cep = DataSet.FindField(QStringLiteral("CEP_MUNICIPIO"))) cep->EditMask = QStringLiteral("99.999-999;0;_");
    // The dataset holds the state's code but not its name, so the name is read for the record
    // scrolled to.
    dbedtEstadoExit();
}

void TfrmMunicipio::dbedtEstadoExit()
{
    // Blank or non-numeric text leaves ok false and clears the name without a query; "35 " is
    // trimmed and looked up as 35.
    const QString uf = dbedtEstado->text().trimmed();
    bool ok = false;
    const qint64 cod = uf.toLongLong(&ok);
    edtNomeEstado->setText(ok ? dmConexao->SQLConexao.selectValue(
                                       QStringLiteral("select NOME_UEFE from UEFE where CODI_UEFE = ?"), {cod}).toString()
                              : QString());
}

void TfrmMunicipio::spbtnPesqEstadoClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome"), QStringLiteral("E"), 300);
    const QString codigo = p->Pesquisa(QStringLiteral("Estados"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                       QStringLiteral("Select Codi_Uefe as Cod, Nome_Uefe as Nome from UEFE order by Nome_uefe"),
                                       false);
    if (codigo.isEmpty()) return;
    // SetValue needs the record in edit or insert; one being inserted already is, so Edit is
    // called only when neither holds.
    if (!TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Edit();
    cdsCadastro->SetValue(QStringLiteral("CODI_UEFE"), codigo.toLongLong());
    // The code arrived without a focus exit, so the name is refreshed by hand.
    dbedtEstadoExit();
    FocaControle(btnGravar);
}

// True tells the caller it may leave the record: nothing was pending, the user chose to discard,
// or the save went through. False means that a check or the save itself failed.
bool TfrmMunicipio::SalvaPendencias(bool Pergunta)
{
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCadastro, QStringLiteral("NOME_CIDADES"), metaObject()->className(),
                                            SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        const TFuncaoConfig::TJanelaEmAcao emAcao(this);
        TFuncaoConfig::CancelaTodos();
        return true;
    }
    const QString nome = cdsCadastro->FieldByName(QStringLiteral("NOME_CIDADES"))->AsString();
    // The name is tested trimmed, so one made of blanks counts as missing.
    if (nome.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do Município deve ser informado"), dbedtNome);
        return false;
    }
    if (TFuncaoGeral::DuplicadoNaInclusao(cdsCadastro->State(), QStringLiteral("CIDADES"), QStringLiteral("NOME_CIDADES"), nome)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Município já cadastrado"), dbedtNome);
        return false;
    }
    if (cdsCadastro->FieldByName(QStringLiteral("CODI_CIDADES"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do Município deve ser informado"), dbedtCodigo);
        return false;
    }
    // The user mark has to be set while the record is still in edit; CheckBrowseMode then posts
    // it, so that ApplyUpdates finds the whole change.
    TFuncaoGeral::GravaUsuario(cdsCadastro, QStringLiteral("USU"));
    cdsCadastro->CheckBrowseMode();
    try {
        // No error is tolerated, and the save counts as done only with zero errors reported. A
        // DbError also ends as false instead of leaving this method.
        return cdsCadastro->ApplyUpdates(0) == 0;
    } catch (const DbError&) {
        return false;
    }
}

void TfrmMunicipio::spbtnPesqCodClick()
{
    TfrmBase_Cad::spbtnPesqCodClick();
    TPesq_Monta::Pesquisa(QStringLiteral("frmMunicipio"), QStringLiteral("spbtnPesqCod"), false, nullptr, nullptr);
    // The search leaves its choice in ChaveRetorno of the shared search window; empty means
    // nothing was picked.
    const QString codigo = PesqGenerica()->ChaveRetorno;
    if (codigo.isEmpty()) return;
    // An unfinished new record is dropped before the move. If the code is not among the loaded
    // records, the form starts a new one.
    if (cdsCadastro->State() == TDataSetState::dsInsert) cdsCadastro->Cancel();
    if (!cdsCadastro->Locate(QStringLiteral("CODI_CIDADES"), codigo.toLongLong())) NovoRegistro();
}

void TfrmMunicipio::btnExcluirClick()
{
    // A record still being inserted is not in the table yet, so there is nothing to delete.
    if (!cdsCadastro->Active() || cdsCadastro->IsEmpty() || cdsCadastro->State() == TDataSetState::dsInsert) return;
#define EM_USO "Este Município está em uso em outra tabela. Não será excluído"
    const qint64 cod = cdsCadastro->FieldByName(QStringLiteral("CODI_CIDADES"))->AsLargeInt();
    // Each entry is a table, its column that holds the municipality's code, and the message. A
    // table appears twice when two of its columns hold one, as PACIENTES does with CODI_CIDADES
    // and COD_MUNICIPIO_NASC. A new table that points to CIDADES needs its own entry, or its use
    // will not stop the deletion here.
    const QString motivo = PrimeiraGuarda(
        {{"PACIENTES", "CODI_CIDADES", EM_USO}, {"POCO", "CIDADE", EM_USO}, {"AS_FAMILIA", "CIDADE_COD", EM_USO},
         {"AS_PACIENTE", "NATURALIDADE_COD", EM_USO}, {"AVALIAC_ELEGIBIL_ADMISSAO", "ENDER_COD_MUNICIPIO", EM_USO},
         {"AVALIAC_ELEGIBIL_ADMISSAO", "COD_MUNICIPIO_NASC", EM_USO}, {"CADASTRO_INDIVIDUAL", "COD_MUNICIPIO_NASC", EM_USO},
         {"DOMICILIO", "COD_MUNICIPIO", EM_USO}, {"PAC_GRUPO", "CIDADE_COD", EM_USO}, {"CONVENIOS", "CIDADE", EM_USO},
         {"FORNECEDORES", "MUNICIPIO_FORNECEDORES", EM_USO}, {"PACIENTES", "COD_MUNICIPIO_NASC", EM_USO},
         {"LOCAL_EXAME", "CIDADE", EM_USO}},
        QString::number(cod));
#undef EM_USO
    if (!motivo.isEmpty()) {
        TFuncaoGeral::Mensagem(motivo);
        return;
    }
    TfrmBase_Cad::btnExcluirClick();
}
