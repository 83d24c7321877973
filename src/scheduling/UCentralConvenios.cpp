/*
 * Edits the rows of CENTRALCONVENIOS in a form that adds a quantity and a limit to the code and
 * name fields of its base class. The inherited dataset is used under a second name, and both extra
 * edits are bound to its fields, so there is no separate copy of the values to keep in step. The
 * overrides supply the checks, the saving, the deletion guard and the search. The reconcile
 * handler and Aplica work together through m_conflitoChave.
 */
#include "UCentralConvenios.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCentral.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(TfrmCentralConvenios);

namespace {
const QString kTabela = QStringLiteral("CENTRALCONVENIOS");
const QString kChave = QStringLiteral("COD");
} // namespace

TfrmCentralConvenios::TfrmCentralConvenios(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsConvenios"), QStringLiteral("COD"), QStringLiteral("NOME"))
{
    setObjectName(QStringLiteral("frmCentralConvenios"));
    setWindowTitle(QStringLiteral("Central de Marcação - Convênios"));
    // A second name for the inherited dataset, not another one: a change made through either
    // pointer is seen through both.
    cdsConvenios = cdsCadastro;
    cdsConvenios->CommandText =
        QStringLiteral("Select COD, NOME, CONTRFIN, TIPO, QUANT, LIMITE from CENTRALCONVENIOS order by COD");
    // A code that turns out to be taken is only noted in the flag, which Aplica hands on together
    // with a source of new codes. Other errors go to the general handler.
    cdsConvenios->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    dbedtNome->setMaxLength(100);
    dbedtQuant = componente<QLineEdit>(this, "dbedtQuant");
    dbedtQuant->setMaximumWidth(110);
    Central::SoDigitos(dbedtQuant, 9);
    dbedtLimite = componente<QLineEdit>(this, "dbedtLimite");
    dbedtLimite->setMaximumWidth(140);
    Central::SoDecimal(dbedtLimite);
    gradeCampos->addWidget(rotulo(QStringLiteral("Quant.:"), dbedtQuant, this, QStringLiteral("lblQuant")), 2, 0);
    gradeCampos->addWidget(dbedtQuant, 2, 1);
    gradeCampos->addWidget(rotulo(QStringLiteral("Limite Mensal Agendamento.:"), dbedtLimite, this, QStringLiteral("lblLimite")), 3, 0);
    gradeCampos->addWidget(dbedtLimite, 3, 1);
    DataBinding::bindEdit(dbedtQuant, cdsConvenios, QStringLiteral("QUANT"));
    DataBinding::bindEdit(dbedtLimite, cdsConvenios, QStringLiteral("LIMITE"));
    Central::OrdemTab({dbedtCodigo, dbedtNome, dbedtQuant, dbedtLimite, btnGravar});
}

void TfrmCentralConvenios::IniciaRegistro()
{
    if (!cdsConvenios->Active()) return;
    cdsConvenios->Append();
    // The code enters the record when it is opened, not when it is saved, so another user may
    // store the same one in between. Aplica covers that case.
    cdsConvenios->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    FocaControle(dbedtNome);
}

bool TfrmCentralConvenios::SalvaPendencias(bool Pergunta) { return TfrmCadEndereco::SalvaPendencias(Pergunta); }

bool TfrmCentralConvenios::ValidaGravacao()
{
    const QString nome = cdsConvenios->FieldByName(QStringLiteral("NOME"))->AsString();
    if (nome.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do convênio não preenchido"), dbedtNome);
        return false;
    }
    // The second condition leaves the record itself out. If agreement 4 is saved again under its
    // own name, no row is found; a new agreement 9 with that name finds 4 and is refused.
    const QVariant outro = dmConexao->SQLConexao.selectValue(
        QStringLiteral("select first 1 COD from CENTRALCONVENIOS where NOME = ? and COD <> ?"),
        {nome, cdsConvenios->FieldByName(kChave)->AsLargeInt()});
    if (outro.isValid() && !outro.isNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Este nome de convênio já está cadastrado"), dbedtNome);
        return false;
    }
    return true;
}

bool TfrmCentralConvenios::Aplica()
{
    // A database error ends here as a false result, so callers need no handler of their own for
    // DbError.
    try {
        return AplicaComChaveLivre(
            cdsConvenios, kChave, m_conflitoChave, [this] { return cdsConvenios->ApplyUpdates(0); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); });
    } catch (const DbError&) {
        return false;
    }
}

QString TfrmCentralConvenios::MotivoBloqueio(const QString& codigo)
{
    return PrimeiraGuarda({{"CENTRALTIPOXCONVENIOS", "CODCONVENIOS",
                            "Impossivel excluir, cadastro consta em tipos de exame/consulta"}},
                          codigo.toLongLong());
}

bool TfrmCentralConvenios::ConfirmaExclusao()
{
    // Closing the box without an answer keeps the agreement, since only Yes counts.
    return Dialogs::message(TMsgIcon::Question, QStringLiteral("Excluir"), QStringLiteral("Excluir este convênio?"),
                            mbYes | mbNo)
        == mbYes;
}

QString TfrmCentralConvenios::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Convênio"), QStringLiteral("E"), 280);
    return p->Pesquisa(QStringLiteral("Convênio"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("Select Cod, Nome from CENTRALCONVENIOS order by Nome"), false);
}
