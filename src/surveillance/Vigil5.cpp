/*
 * Maintains the table of economic activities on top of the generic register window, which supplies
 * the dataset, the code and name edits and the save button. The constructor adapts these inherited
 * parts and binds two more fields, the licence rate and the activity code. A new record gets a
 * proposed code. Saving relies on validation that queries the database for duplicates, and on an
 * apply step that shares a key-conflict flag with the dataset's reconcile handler. Deletion is
 * refused while the activity belongs to a group or is used by establishments.
 */
#include "Vigil5.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UVigilancia.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

REGISTRA_CLASSE(TfrmAtividadeEconomica);

namespace {
// The code proposal, the conflict test and the renumbering all use this table and key pair, so
// they must keep referring to the same column.
const QString kTabela = QStringLiteral("ATIESTAB");
const QString kChave = QStringLiteral("CODIGO");
} // namespace

TfrmAtividadeEconomica::TfrmAtividadeEconomica(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsAtividade"), QStringLiteral("CODIGO"), QStringLiteral("DESCR"))
{
    setObjectName(QStringLiteral("frmAtividadeEconomica"));
    setWindowTitle(QStringLiteral("Atividade Econômica"));
    // An alias of the inherited dataset, not a second one; it must be set before the handler and
    // bindings below use it.
    cdsAtividade = cdsCadastro;
    // TXALV and CODIGO_ATIVIDADE must stay in this select, because the edits bound below and the
    // validation look them up by name.
    cdsAtividade->CommandText =
        QStringLiteral("Select codigo, descr, txalv, grupo, codigo_atividade from atiestab order by codigo");
    // A taken key is only recorded in the flag, without an error message, so that Aplica can retry
    // with another code; other errors are reported at once.
    cdsAtividade->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            Vigilancia::ErroAoAplicar(ds, e, k);
    };
    // The inherited name edit serves as the description edit, so its base behaviour still applies
    // under the new object name.
    dbedtDescr = dbedtNome;
    dbedtDescr->setObjectName(QStringLiteral("dbedtDescr"));
    dbedtDescr->setMaxLength(300);
    lblNome->setText(QStringLiteral("Descrição:"));
    dbedtTxAlv = componente<QLineEdit>(this, "dbedtTxAlv");
    dbedtTxAlv->setMaximumWidth(120);
    Vigilancia::SoDecimal(dbedtTxAlv);
    dbedtCodAtividade = componente<QLineEdit>(this, "dbedtCodAtividade");
    dbedtCodAtividade->setMaximumWidth(120);
    Vigilancia::SoDigitos(dbedtCodAtividade, 9);
    gradeCampos->addWidget(rotulo(QStringLiteral("Tx Alvara:"), dbedtTxAlv, this, QStringLiteral("lblTxAlv")), 2, 0);
    gradeCampos->addWidget(dbedtTxAlv, 2, 1);
    gradeCampos->addWidget(rotulo(QStringLiteral("Cód. Atividade:"), dbedtCodAtividade, this, QStringLiteral("lblCodAtividade")), 3, 0);
    gradeCampos->addWidget(dbedtCodAtividade, 3, 1);
    setTabOrder(dbedtCodigo, dbedtDescr);
    setTabOrder(dbedtDescr, dbedtTxAlv);
    setTabOrder(dbedtTxAlv, dbedtCodAtividade);
    setTabOrder(dbedtCodAtividade, btnGravar);
    DataBinding::bindEdit(dbedtTxAlv, cdsAtividade, QStringLiteral("TXALV"));
    DataBinding::bindEdit(dbedtCodAtividade, cdsAtividade, QStringLiteral("CODIGO_ATIVIDADE"));
}

void TfrmAtividadeEconomica::IniciaRegistro()
{
    if (!cdsAtividade->Active()) return;
    cdsAtividade->Insert();
    // The code is only a proposal and is not reserved; two workstations can hold the same one
    // until the first saves.
    cdsAtividade->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    FocaControle(dbedtDescr);
}

bool TfrmAtividadeEconomica::ValidaGravacao()
{
    const QString descr = cdsAtividade->FieldByName(QStringLiteral("DESCR"))->AsString().trimmed();
    if (descr.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Atividade Econômica deve ser informada"), dbedtDescr);
        return false;
    }
    DbConnection& con = dmConexao->SQLConexao;
    const bool inserindo = cdsAtividade->State() == TDataSetState::dsInsert;
    // Only for new rows: the query does not exclude the record's own code, so an edited row with
    // an unchanged description would find itself.
    if (inserindo && con.selectValue(QStringLiteral("select first 1 1 from ATIESTAB where DESCR = ?"),
                                     {cdsAtividade->FieldByName(QStringLiteral("DESCR"))->AsString()})
                         .isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Atividade Econômica já está cadastrada"), dbedtDescr);
        return false;
    }
    TField* codAtiv = cdsAtividade->FieldByName(QStringLiteral("CODIGO_ATIVIDADE"));
    // An empty activity code is allowed and may repeat. When editing, the query runs only if the
    // value changed. Example: record 12 changes from 100 to 200 while record 15 holds 200; the
    // query returns 15 and saving stops.
    if (!codAtiv->IsNull() && (inserindo || codAtiv->Value() != codAtiv->OldValue())) {
        const QVariant outro = con.selectValue(
            QStringLiteral("select first 1 CODIGO from ATIESTAB where CODIGO_ATIVIDADE = ? and CODIGO <> ?"),
            {codAtiv->Value(), cdsAtividade->FieldByName(kChave)->AsLargeInt()});
        if (outro.isValid()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Já existe Atividade Econômica cadastrada com este código de atividade"),
                                   dbedtCodAtividade);
            return false;
        }
    }
    return true;
}

// An activity numbered by the next free code takes the next one when another
// workstation saved that code meanwhile.
bool TfrmAtividadeEconomica::Aplica()
{
    try {
        // The flag is passed along with the apply call because the reconcile handler sets it
        // during ApplyUpdates; the last lambda supplies the replacement code.
        return AplicaComChaveLivre(
            cdsAtividade, kChave, m_conflitoChave, [this] { return cdsAtividade->ApplyUpdates(0); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); });
    } catch (const DbError&) {
        // A database exception ends here as a plain false, so the caller sees a failed save rather
        // than an exception.
        return false;
    }
}

QString TfrmAtividadeEconomica::MotivoBloqueio(const QString& codigo)
{
    // A null or zero group does not block deletion; only a positive one returns this reason,
    // before the usage tables are consulted.
    if (dmConexao->SQLConexao
            .selectValue(QStringLiteral("select first 1 grupo from atiestab where grupo > 0 and codigo = ?"),
                         {codigo.toLongLong()})
            .isValid())
        return QStringLiteral("Atividade pertence a um grupo de atividades");
    // An activity can be in use as a secondary one (ATISEC) or as an establishment's own
    // (ESTAB.ATIP), hence two guards with the same message.
    return PrimeiraGuarda({{"ATISEC", "CODATI", "Impossivel excluir, atividade cadastrada para estabelecimentos"},
                           {"ESTAB", "ATIP", "Impossivel excluir, atividade cadastrada para estabelecimentos"}},
                          codigo.toLongLong());
}

bool TfrmAtividadeEconomica::ConfirmaExclusao()
{
    return Vigilancia::ConfirmaExcluirRegistro();
}

QString TfrmAtividadeEconomica::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("codigo_atividade"), QStringLiteral("Código Atividade"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("Descr"), QStringLiteral("Descrição da Atividade"), QStringLiteral("E"), 250);
    // "Valor" is the alias given to TXALV in the select below; renaming one requires renaming the
    // other.
    p->AdicionaColuna(QStringLiteral("Valor"), QStringLiteral("Taxa"), QStringLiteral("D"), 50);
    return p->Pesquisa(QStringLiteral("Atividades"), QStringLiteral("Codigo"), QStringLiteral("Descr"),
                       QStringLiteral("Select codigo, codigo_atividade, descr, TXALV as Valor from atiestab order by descr"),
                       false);
}
