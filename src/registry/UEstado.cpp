/*
 * Maintains the federal units in UEFE, adding an abbreviation field to the shared code-and-name
 * window. IniciaRegistro proposes a code, ValidaGravacao insists on the abbreviation, and Aplica
 * saves, with m_conflitoChave set by the reconcile handler when the code is already taken. Before
 * a deletion, MotivoBloqueio looks for records that still refer to the state, by abbreviation or
 * by code depending on the table.
 */
#include "UEstado.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

REGISTRA_CLASSE(TfrmEstado);

TfrmEstado::TfrmEstado(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsUF"), QStringLiteral("CODI_UEFE"), QStringLiteral("NOME_UEFE"))
{
    setObjectName(QStringLiteral("frmEstado"));
    setWindowTitle(QStringLiteral("Cadastro de Estados"));
    // Same object as the base window's dataset, under a local name.
    cdsUF = cdsCadastro;
    cdsUF->CommandText = QStringLiteral("select CODI_UEFE, NOME_UEFE, SIGL_UEFE, USU from UEFE order by CODI_UEFE");
    lblNome->setText(QStringLiteral("Descrição:"));
    dbedtNome->setMaxLength(50);
    dbedtUF = componente<QLineEdit>(this, "dbedtUF");
    dbedtUF->setMaxLength(2);
    dbedtUF->setMaximumWidth(40);
    // Placed in row 2 of the grid inherited from the base window; another field added there needs
    // a row of its own.
    gradeCampos->addWidget(rotulo(QStringLiteral("UF:"), dbedtUF, this, QStringLiteral("lblUF")), 2, 0);
    gradeCampos->addWidget(dbedtUF, 2, 1);
    // Ties the edit to SIGL_UEFE, the field that ValidaGravacao and MotivoBloqueio read from the
    // dataset instead of from the control.
    DataBinding::bindEdit(dbedtUF, cdsUF, QStringLiteral("SIGL_UEFE"));
    cdsUF->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        // A taken CODI_UEFE is only noted in the flag, for Aplica to handle; other errors take the
        // common path.
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("UEFE"), QStringLiteral("CODI_UEFE")))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
}

void TfrmEstado::IniciaRegistro()
{
    // Does nothing while the dataset is closed.
    if (!cdsUF->Active()) return;
    cdsUF->Insert();
    cdsUF->SetValue(QStringLiteral("CODI_UEFE"), TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("UEFE"), QStringLiteral("CODI_UEFE")));
    FocaControle(dbedtNome);
}

bool TfrmEstado::ValidaGravacao()
{
    // Spaces alone count as empty. The name is not tested here.
    if (cdsUF->FieldByName(QStringLiteral("SIGL_UEFE"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Sigla deve ser preenchida"), dbedtUF);
        return false;
    }
    return true;
}

// A state numbered by the next free code takes the next one when another
// workstation saved that code meanwhile.
bool TfrmEstado::Aplica()
{
    try {
        return AplicaComChaveLivre(
            cdsUF, QStringLiteral("CODI_UEFE"), m_conflitoChave, [this] { return cdsUF->ApplyUpdates(0); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("UEFE"), QStringLiteral("CODI_UEFE"))); });
    } catch (const DbError&) {
        // The caller sees a DbError as a failed save, not as an exception.
        return false;
    }
}

QString TfrmEstado::MotivoBloqueio(const QString& codigo)
{
    // PACIENTES refers to a state by its abbreviation, so this comes from the current dataset
    // record and not from codigo. The record being deleted must therefore be the current one.
    const QString sigla = cdsUF->FieldByName(QStringLiteral("SIGL_UEFE"))->AsString();
    // With no abbreviation there is nothing to look up among the patients, and the checks by code
    // still run.
    if (!sigla.isEmpty()) {
        const QString m = PrimeiraGuarda({{"PACIENTES", "UF", "Existe Paciente com endereço neste Estado "}}, sigla);
        if (!m.isEmpty()) return m;
    }
    // FAMILIA.UF is compared with the code as text, whereas the two tables below get it as a
    // number. The first reason found is returned, and an empty result means that nothing blocks
    // the deletion.
    const QString m = PrimeiraGuarda({{"FAMILIA", "UF", "Existe Família com endereço neste Estado "}}, codigo);
    if (!m.isEmpty()) return m;
    return PrimeiraGuarda({{"FORNECEDORES", "ESTADO_FORNECEDORES", "Existe Fornecedor com endereço neste Estado "},
                           {"CIDADES", "CODI_UEFE", "Existe Cidade desse Estado "}},
                          codigo.toLongLong());
}

bool TfrmEstado::ConfirmaExclusao()
{
    return Dialogs::message(TMsgIcon::Warning, QStringLiteral("Excluir"), QStringLiteral("Excluir o registro ?"),
                            mbYes | mbNo)
        == mbYes;
}

QString TfrmEstado::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome"), QStringLiteral("E"), 300);
    // The aliases Cod and Nome tie the query to the columns declared above; change them together.
    return p->Pesquisa(QStringLiteral("Estados"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("Select Codi_Uefe as Cod, Nome_Uefe as Nome from UEFE order by Nome_uefe"), false);
}
