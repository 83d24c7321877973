/*
 * Maintains the exam groups in GRUPOEXAMES (code, name and quantity) on top of TfrmCadEndereco,
 * whose hooks are overridden here. A new record gets its code when it is opened, and saving goes
 * through AplicaComChaveLivre, which shares m_conflitoChave with the reconcile handler to deal
 * with a code that is already taken. Exam types that refer to a group block its deletion.
 */
#include "UGrupoExames.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UChaveLivre.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(TfrmGrupoExames);

namespace {
const QString kTabela = QStringLiteral("GRUPOEXAMES");
const QString kChave = QStringLiteral("COD");
} // namespace

TfrmGrupoExames::TfrmGrupoExames(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsGrupo"), QStringLiteral("COD"), QStringLiteral("NOME"))
{
    setObjectName(QStringLiteral("frmGrupoExames"));
    setWindowTitle(QStringLiteral("Cadastro de Grupos de Exames"));
    // Another name for the base's dataset, not a second one; the command and the handler set here
    // therefore apply to cdsCadastro.
    cdsGrupo = cdsCadastro;
    cdsGrupo->CommandText = QStringLiteral("select COD, NOME, QUANT from GRUPOEXAMES order by COD");
    // An occupied key is only noted in the flag, for Aplica to act on; other errors go to
    // ErroReconciliacao.
    cdsGrupo->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    dbedtQuant = componente<QLineEdit>(this, "dbedtQuant");
    dbedtQuant->setMaximumWidth(80);
    dbedtQuant->setValidator(new QIntValidator(0, 999999999, dbedtQuant));
    gradeCampos->addWidget(rotulo(QStringLiteral("Quant.:"), dbedtQuant, this, QStringLiteral("lblQuant")), 2, 0);
    auto* l = new QHBoxLayout;
    l->addWidget(dbedtQuant);
    l->addStretch();
    gradeCampos->addLayout(l, 2, 1);
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
    setTabOrder(dbedtCodigo, dbedtNome);
    setTabOrder(dbedtNome, dbedtQuant);
    setTabOrder(dbedtQuant, btnGravar);
    DataBinding::bindEdit(dbedtQuant, cdsGrupo, QStringLiteral("QUANT"));
}

void TfrmGrupoExames::IniciaRegistro()
{
    // With the dataset closed there is nothing to insert into, so the call does nothing.
    if (!cdsGrupo->Active()) return;
    cdsGrupo->Insert();
    cdsGrupo->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    FocaControle(dbedtNome);
}

bool TfrmGrupoExames::ValidaGravacao()
{
    // Trimmed, so a name of blanks alone is refused as well.
    if (cdsGrupo->FieldByName(QStringLiteral("NOME"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do grupo não preenchido"), dbedtNome);
        return false;
    }
    return true;
}

bool TfrmGrupoExames::Aplica()
{
    try {
        // Takes the flag by name, one function that applies the changes and one that draws another
        // code. A DbError ends as false, not as an exception for the caller.
        return AplicaComChaveLivre(
            cdsGrupo, kChave, m_conflitoChave, [this] { return cdsGrupo->ApplyUpdates(0); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); });
    } catch (const DbError&) {
        return false;
    }
}

QString TfrmGrupoExames::MotivoBloqueio(const QString& codigo)
{
    // The guard names the table, the column that holds the group's code and the message to give.
    return PrimeiraGuarda({{"TIPO_EXAME", "GRUPO", "Impossível excluir, há exames cadastrados neste grupo"}},
                          codigo.toLongLong());
}

QString TfrmGrupoExames::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Grupo"), QStringLiteral("E"), 280);
    return p->Pesquisa(QStringLiteral("Grupo de Exames"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("select Cod, Nome from GRUPOEXAMES order by Nome"), false);
}
