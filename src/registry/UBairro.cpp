/*
 * Maintains the rows of BAIRROS on top of TfrmBase_Cad, which supplies the dataset, the controls
 * and the general save, search and delete steps. This class adds the query, the two bindings and
 * the checks that must pass before the base does its work: a filled and unused name before a save,
 * no remaining references before a deletion.
 */
#include "UBairro.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UCadEndereco.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"

#include <QLineEdit>

REGISTRA_CLASSE(TfrmBairro);

TfrmBairro::TfrmBairro(QWidget* parent) : TfrmBase_Cad(parent)
{
    setObjectName(QStringLiteral("frmBairro"));
    setWindowTitle(QStringLiteral("Cadastro de Bairros"));
    dbedtNome->setMaxLength(50);
    DataBinding::bindEdit(dbedtCodigo, cdsCadastro, QStringLiteral("CODI_BAIRROS"));
    DataBinding::bindEdit(dbedtNome, cdsCadastro, QStringLiteral("NOME_BAIRROS"));
}

// Static, so the table and its columns can be registered without creating the window.
void TfrmBairro::Registra()
{
    TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmBairro"), QStringLiteral("BAIRROS"),
                                      QStringLiteral("CODI_BAIRROS"), QStringLiteral("NOME_BAIRROS"), QStringLiteral("USU"));
}

// The registration and the current form name are set before the base's FormShow, so whatever runs
// from there already finds them.
void TfrmBairro::FormShow(QObject* Sender)
{
    Registra();
    if (dmGeral) dmGeral->FormularioAtual = QStringLiteral("frmBairro");
    TfrmBase_Cad::FormShow(Sender);
}

void TfrmBairro::NovoRegistro() { TfrmBase_Cad::NovoRegistro(); }

void TfrmBairro::cdsCadastroBeforeOpen(TClientDataSet& DataSet)
{
    DataSet.CommandText =
        QStringLiteral("Select CODI_BAIRROS, NOME_BAIRROS, CODI_CIDADES, USU from BAIRROS order by CODI_BAIRROS");
}

// The name tests come after the question, so a user who gives up the changes is not stopped by an
// empty or repeated name.
bool TfrmBairro::SalvaPendencias(bool Pergunta)
{
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCadastro, QStringLiteral("NOME_BAIRROS"), metaObject()->className(),
                                            SomenteLeitura))
        return true;
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Salvar"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // CancelaTodos takes no window as argument; emAcao marks this one as acting until the
        // block ends.
        const TFuncaoConfig::TJanelaEmAcao emAcao(this);
        TFuncaoConfig::CancelaTodos();
        return true;
    }
    const QString nome = cdsCadastro->FieldByName(QStringLiteral("NOME_BAIRROS"))->AsString();
    if (nome.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do Bairro deve ser informado"), dbedtNome);
        return false;
    }
    if (TFuncaoGeral::DuplicadoNaInclusao(cdsCadastro->State(), QStringLiteral("BAIRROS"), QStringLiteral("NOME_BAIRROS"), nome)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Bairro já cadastrado"), dbedtNome);
        return false;
    }
    // The base's save: a code another workstation took meanwhile gives way to the next free one.
    const TFuncaoConfig::TJanelaEmAcao emAcao(this);
    return TfrmBase_Cad::SalvaPendencias(Pergunta);
}

// The search leaves its answer in the shared PesqGenerica object. An empty key means nothing was
// picked and the current row stays. Otherwise an unfinished insert is cancelled before Locate, and
// a code that is not found leads to a new record.
void TfrmBairro::spbtnPesqCodClick()
{
    TfrmBase_Cad::spbtnPesqCodClick();
    TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnPesqCod"), false, nullptr, nullptr);
    const QString codigo = PesqGenerica()->ChaveRetorno;
    if (codigo.isEmpty()) return;
    if (cdsCadastro->State() == TDataSetState::dsInsert) cdsCadastro->Cancel();
    if (!cdsCadastro->Locate(QStringLiteral("CODI_BAIRROS"), codigo.toLongLong())) NovoRegistro();
}

void TfrmBairro::btnExcluirClick()
{
    if (!cdsCadastro->Active() || cdsCadastro->IsEmpty() || cdsCadastro->State() == TDataSetState::dsInsert) return;
#define EM_USO "Este Bairro está em uso em outra tabela. Não será excluído"
    // Each entry names a table, the column there that holds a neighbourhood code, and the message
    // to show. An empty result means no entry objected, and just then does the base's deletion
    // run. Any further table that stores this code needs an entry.
    const QString motivo = PrimeiraGuarda(
        {{"PACIENTES", "CODI_BAIRROS", EM_USO}, {"POCO", "BAIRRO", EM_USO}, {"DOMICILIO", "COD_BAIRRO", EM_USO},
         {"AS_FAMILIA", "BAIRRO_COD", EM_USO}, {"CENTRALLOCAL", "BAIRRO_COD", EM_USO}, {"PAC_GRUPO", "BAIRRO_COD", EM_USO},
         {"UPS", "BAIRRO", EM_USO}, {"CONVENIOS", "BAIRRO", EM_USO}, {"ESTAB", "BAIRRO", EM_USO},
         {"FORNECEDORES", "BAIRRO_COD", EM_USO}, {"LOCAL_EXAME", "BAIRRO", EM_USO}},
        cdsCadastro->FieldByName(QStringLiteral("CODI_BAIRROS"))->AsLargeInt());
#undef EM_USO
    if (!motivo.isEmpty()) {
        TFuncaoGeral::Mensagem(motivo);
        return;
    }
    TfrmBase_Cad::btnExcluirClick();
}
