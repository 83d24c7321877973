/*
 * Maintains the DOENCAS table through the shared code-and-name window it derives from, supplying
 * the dataset query, the numbering, the checks and the search. A new record gets its code in
 * IniciaRegistro, ValidaGravacao checks the name, and Aplica writes to the database. The reconcile
 * handler and Aplica share m_conflitoChave, which tells a code already taken from any other
 * database error.
 */
#include "UDoencas.h"

#include "ClassRegistry.h"
#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UPesq_Generica.h"
#include "UValidadorMaiusculas.h"

#include <QLabel>
#include <QLineEdit>

REGISTRA_CLASSE(TfrmDoencas);

TfrmDoencas::TfrmDoencas(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsDoenca"), QStringLiteral("COD"), QStringLiteral("NOME"))
{
    setObjectName(QStringLiteral("frmDoencas"));
    setWindowTitle(QStringLiteral("Cadastro de Doenças"));
    // Another name for the base window's dataset, not a second one: changes made through either
    // pointer are the same.
    cdsDoenca = cdsCadastro;
    cdsDoenca->CommandText = QStringLiteral("Select * from Doencas order by Cod");
    dbedtNome->setMaxLength(100);
    // The name is kept in upper case, whatever is typed or pasted.
    dbedtNome->setValidator(new TValidadorMaiusculas(nullptr, dbedtNome));
    // Runs when an update is rejected. A taken COD only raises the flag, so that Aplica can deal
    // with it, and other errors go on to ErroReconciliacao.
    cdsDoenca->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QStringLiteral("DOENCAS"), QStringLiteral("COD")))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
}

void TfrmDoencas::IniciaRegistro()
{
    // Without an open dataset there is nothing to insert into, so the call does nothing.
    if (!cdsDoenca->Active()) return;
    cdsDoenca->Insert();
    // The code is only a proposal until the record is applied, because another workstation can ask
    // for the same one.
    cdsDoenca->SetValue(QStringLiteral("COD"), TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("DOENCAS"), QStringLiteral("COD")));
    FocaControle(dbedtNome);
}

bool TfrmDoencas::ValidaGravacao()
{
    // Trimmed before the test, so a name made of spaces is refused as well.
    if (cdsDoenca->FieldByName(QStringLiteral("NOME"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome da Doença não preenchido."), dbedtCodigo);
        return false;
    }
    return true;
}

// A disease numbered by the next free code takes the next one when another
// workstation saved that code meanwhile.
bool TfrmDoencas::Aplica()
{
    try {
        return AplicaComChaveLivre(
            cdsDoenca, QStringLiteral("COD"), m_conflitoChave, [this] { return cdsDoenca->ApplyUpdates(0); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("DOENCAS"), QStringLiteral("COD"))); });
    } catch (const DbError&) {
        // A DbError ends as a plain false for the caller, while exceptions of other types pass
        // through.
        return false;
    }
}

// Every patient row of the disease counts, whatever its EXC holds.
QString TfrmDoencas::MotivoBloqueio(const QString& codigo)
{
    // The code is compared as a number. Text that is not a number converts to 0.
    return PrimeiraGuarda({{"PACXDOE", "DOENCA", "Impossivel excluir, doença consta em cadastro de pacientes"}},
                          codigo.toLongLong());
}

bool TfrmDoencas::ConfirmaExclusao()
{
    return Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(),
                            QStringLiteral("Deseja realmente excluir o registro?"), mbYes | mbNo)
        == mbYes;
}

QString TfrmDoencas::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da Doenca"), QStringLiteral("E"), 280);
    // The names given to AdicionaColuna and the key and name arguments must match the columns of
    // this query.
    return p->Pesquisa(QStringLiteral("Doencas"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("Select Cod, Nome from Doencas order by Nome"), false);
}
