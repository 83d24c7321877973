/*
 * Builds the pesticide form, a code and a description over the AGROTOXICO table, on top of
 * TfrmCadEndereco. The constructor gives the inherited dataset its query and its error handler,
 * and the overrides supply the proposed code, the check before saving, the write, the delete guard
 * and the search. A clash on the code travels from the error handler to Aplica through
 * m_conflitoChave.
 */
#include "cad_agrotoxico.h"

#include "ClassRegistry.h"
#include "UChaveLivre.h"
#include "UFuncaoGeral.h"
#include "UPesq_Generica.h"
#include "UVigilancia.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(Tfrm_agrotoxico);

namespace {
const QString kTabela = QStringLiteral("AGROTOXICO");
const QString kChave = QStringLiteral("COD");
} // namespace

Tfrm_agrotoxico::Tfrm_agrotoxico(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsAgrotoxico"), QStringLiteral("COD"), QStringLiteral("NOME"))
{
    setObjectName(QStringLiteral("frm_agrotoxico"));
    setWindowTitle(QStringLiteral("Cadastro de Agrotóxico"));
    // Second name for the inherited dataset, not another one: both pointers reach the same
    // records.
    cdsAgrotoxico = cdsCadastro;
    cdsAgrotoxico->CommandText = QStringLiteral("Select Cod, Nome from Agrotoxico");
    // Called when a change could not be written. A clash on COD only raises the flag, which Aplica
    // hands to AplicaComChaveLivre; other errors go to the user.
    cdsAgrotoxico->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            Vigilancia::ErroAoAplicar(ds, e, k);
    };
    lblNome->setText(QStringLiteral("Descrição:"));
    dbedtNome->setMaxLength(100);
    btnGravar->setText(QStringLiteral("&Gravar(F4)"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
}

void Tfrm_agrotoxico::IniciaRegistro()
{
    if (!cdsAgrotoxico->Active()) return;
    cdsAgrotoxico->Append();
    cdsAgrotoxico->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    FocaControle(dbedtNome);
}

bool Tfrm_agrotoxico::ValidaGravacao()
{
    // A description made only of blanks counts as empty, because the text is trimmed before the
    // test.
    if (cdsAgrotoxico->FieldByName(QStringLiteral("NOME"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Descrição do Agrotóxico deve ser informada"), dbedtNome);
        return false;
    }
    return true;
}

// A new pesticide whose proposed code another workstation took meanwhile
// takes the next free one.
bool Tfrm_agrotoxico::Aplica()
{
    try {
        return AplicaComChaveLivre(
            cdsAgrotoxico, kChave, m_conflitoChave, [this] { return cdsAgrotoxico->ApplyUpdates(0); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); });
    } catch (const DbError&) {
        return false;
    }
}

QString Tfrm_agrotoxico::MotivoBloqueio(const QString& codigo)
{
    // One row in ANAXAGRO whose AGROTOXICO holds this code is reason enough to refuse, and the
    // text is what the user is told.
    return PrimeiraGuarda({{"ANAXAGRO", "AGROTOXICO", "Esse Agrotóxico está vinculado á um Resultado de Análise"}},
                          codigo.toLongLong());
}

QString Tfrm_agrotoxico::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Agrotoxico"), QStringLiteral("E"), 300);
    return p->Pesquisa(QStringLiteral("Agrotoxico"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("Select Cod, Nome from Agrotoxico order by Nome"), false);
}
