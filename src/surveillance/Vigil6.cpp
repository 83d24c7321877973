/*
 * Maintains the visit types of TPVISITA on top of the inherited code-and-name window. The
 * constructor points the inherited dataset at that table and installs the handler for rows the
 * database refuses. A new record gets the next free code, which is kept in m_codigoProposto. When
 * that code turns out to be taken, the handler raises m_conflitoChave, and Aplica hands the flag
 * and a source of fresh codes to AplicaComChaveLivre.
 */
#include "Vigil6.h"

#include "ClassRegistry.h"
#include "UChaveLivre.h"
#include "UFuncaoGeral.h"
#include "UPesq_Generica.h"
#include "UVigilancia.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(TfrmTipoVisita);

namespace {
const QString kTabela = QStringLiteral("TPVISITA");
const QString kChave = QStringLiteral("CODIGO");
} // namespace

TfrmTipoVisita::TfrmTipoVisita(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsTipo"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"))
{
    setObjectName(QStringLiteral("frmTipoVisita"));
    setWindowTitle(QStringLiteral("Tipos de Visita"));
    cdsTipo = cdsCadastro;
    cdsTipo->CommandText = QStringLiteral("Select Codigo, Descricao from tpvisita order by codigo");
    // A code the window proposed gives way to the next free one; one the user typed is refused.
    cdsTipo->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        // The proposed-code test has to come first: it only raises a flag for Aplica, while the
        // general taken-key test below it ends in a message to the user.
        if (CodigoAutomaticoOcupado(ds, e, k, d, kChave, m_codigoProposto))
            m_conflitoChave = true;
        else if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            TFuncaoGeral::Mensagem(QStringLiteral("O código ") + d.NewValues.value(ds.FieldByName(kChave)->Index()).toString()
                                   + QStringLiteral(" já foi usado por outro usuário."));
        else
            Vigilancia::ErroAoAplicar(ds, e, k);
    };
    lblNome->setText(QStringLiteral("Descrição:"));
    dbedtNome->setMaxLength(40);
    btnGravar->setText(QStringLiteral("Gravar"));
}

void TfrmTipoVisita::FormShow(QObject* Sender)
{
    TfrmCadEndereco::FormShow(Sender);
    for (QPushButton* b : {btnGravar, btnExcluir}) b->setVisible(!SomenteLeitura);
}

void TfrmTipoVisita::IniciaRegistro()
{
    if (!cdsTipo->Active()) return;
    cdsTipo->Append();
    // Kept apart from the field as well, so that the reconcile handler can tell a proposed code
    // from one the user typed over it.
    m_codigoProposto = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("TpVisita"), QStringLiteral("Codigo"));
    cdsTipo->SetValue(kChave, m_codigoProposto);
    FocaControle(dbedtNome);
}

bool TfrmTipoVisita::ValidaGravacao()
{
    if (cdsTipo->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Digite uma descrição"), dbedtNome);
        return false;
    }
    return true;
}

bool TfrmTipoVisita::Aplica()
{
    try {
        const bool ok = AplicaComChaveLivre(
            cdsTipo, kChave, m_conflitoChave, [this] { return cdsTipo->ApplyUpdates(0); },
            [this] { return m_codigoProposto = TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave); });
        // When the save is refused and changes are still pending, the record goes back into edit
        // state so the user can correct it and save again.
        if (!ok && cdsTipo->ChangeCount() > 0) cdsTipo->Edit();
        return ok;
    } catch (const DbError&) {
        return false;
    }
}

QString TfrmTipoVisita::MotivoBloqueio(const QString& codigo)
{
    // A type that some VSALVARA row still names in its TIPO column cannot be deleted.
    return PrimeiraGuarda({{"VSALVARA", "TIPO", "Impossivel excluir, este tipo consta em cadastro de visitas"}}, codigo.toLongLong());
}

bool TfrmTipoVisita::ConfirmaExclusao()
{
    return Vigilancia::ConfirmaExcluirRegistro();
}

QString TfrmTipoVisita::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Tipo de Visita"), QStringLiteral("E"), 280);
    const QString c = p->Pesquisa(QStringLiteral("Tipo de Visita"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
                                  QStringLiteral("Select Codigo, Descricao as Nome from tpvisita order by descricao"), false);
    if (!c.isEmpty()) FocaControle(dbedtNome);
    return c;
}
