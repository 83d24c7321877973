/*
 * Adds the SIGLA_PAIS edit to the code and name edits of the base registration form and supplies
 * the country statement, the deletion checks and the search. The columns named to the base
 * constructor must also appear in that statement. Editing is blocked twice, on the edits when the
 * form is built and on the dataset's fields in IniciaRegistro.
 */
#include "UPaises.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QGridLayout>
#include <QLineEdit>

REGISTRA_CLASSE(TfrmPaises);

TfrmPaises::TfrmPaises(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsPais"), QStringLiteral("CODI_PAIS"), QStringLiteral("NOME_PAIS"))
{
    setObjectName(QStringLiteral("frmPaises"));
    setWindowTitle(QStringLiteral("Cadastro de Paises"));
    cdsPais = cdsCadastro;
    cdsPais->CommandText = QStringLiteral("select CODI_PAIS, NOME_PAIS, SIGLA_PAIS from PAISES order by CODI_PAIS");
    dbedtSigla = componente<QLineEdit>(this, "dbedtSigla");
    gradeCampos->addWidget(rotulo(QStringLiteral("Sigla:"), dbedtSigla, this, QStringLiteral("lblSigla")), 2, 0);
    gradeCampos->addWidget(dbedtSigla, 2, 1);
    DataBinding::bindEdit(dbedtSigla, cdsPais, QStringLiteral("SIGLA_PAIS"));
    // The countries are only browsed here.
    for (QLineEdit* e : {dbedtCodigo, dbedtNome, dbedtSigla}) e->setReadOnly(true);
}

void TfrmPaises::IniciaRegistro()
{
    // The fields are locked here, once the dataset is open; with a closed dataset nothing is
    // locked, moved or focused.
    if (!cdsPais->Active()) return;
    for (const auto& campo : cdsPais->Fields()) campo->ReadOnly = true;
    cdsPais->First();
    FocaControle(dbedtNome);
}

QString TfrmPaises::MotivoBloqueio(const QString& codigo)
{
    // Each entry names a table, its country column and the message for a country still in use
    // there. A codigo that is not a number is looked up as 0.
    return PrimeiraGuarda({{"PACIENTES", "CODI_PAIS", "Impossivel excluir, este país consta em pacientes"},
                           {"FORNECEDORES", "PAIS_FORNECEDORES", "Impossivel excluir, este pais consta em fornecedores"}},
                          codigo.toLongLong());
}

QString TfrmPaises::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Pais"), QStringLiteral("E"), 300);
    // The aliases Cod and Nome in the statement must match the column names given to the search
    // above.
    return p->Pesquisa(QStringLiteral("Pais"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("Select codi_pais as Cod, nome_pais as Nome from PAISES order by nome_pais"), false);
}
