/*
 * Edits the irregularities, each with a code, a name and a value. A new record gets the next code
 * as a proposal, which is remembered so that a clash on saving can be told from one on a code the
 * user typed. Aplica has the first kind retried with a fresh code, while the second ends in a
 * message. Deletion is refused while a charge refers to the irregularity.
 */
#include "uCadIrreg.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UChaveLivre.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UVigilancia.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(TfrmIrregularidade);

namespace {
const QString kTabela = QStringLiteral("VSIRREG");
const QString kChave = QStringLiteral("COD");
} // namespace

TfrmIrregularidade::TfrmIrregularidade(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsIrreg"), QStringLiteral("COD"), QStringLiteral("NOME"))
{
    setObjectName(QStringLiteral("frmIrregularidade"));
    setWindowTitle(QStringLiteral("Cadastro Irregularidades"));
    cdsIrreg = cdsCadastro;
    cdsIrreg->CommandText = QStringLiteral("Select cod, nome, valor from vsirreg order by cod");
    // A code proposed by the window gives way to the next free one when another
    // workstation took it meanwhile; a code the user typed is refused.
    cdsIrreg->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        // This test must come first: a proposed code that was taken is an occupied key as well,
        // and the next branch would refuse it with a message instead of raising the flag.
        if (CodigoAutomaticoOcupado(ds, e, k, d, kChave, m_codigoProposto))
            m_conflitoChave = true;
        else if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            TFuncaoGeral::Mensagem(QStringLiteral("O código ") + d.NewValues.value(ds.FieldByName(kChave)->Index()).toString()
                                   + QStringLiteral(" já foi usado por outro usuário."));
        else
            Vigilancia::ErroAoAplicar(ds, e, k);
    };
    dbedtNome->setMaxLength(50);
    dbedtValor = componente<QLineEdit>(this, "dbedtValor");
    dbedtValor->setMaximumWidth(120);
    Vigilancia::SoDecimal(dbedtValor);
    btnGravar->setText(QStringLiteral("Gravar"));
    btnCancelar->setText(QStringLiteral("Cancelar"));
    // Code, value, name.
    gradeCampos->removeWidget(lblNome);
    // removeWidget takes a widget out of the grid without deleting it, so label and box can go
    // back in at row 2 and leave row 1 to the value.
    gradeCampos->removeWidget(dbedtNome);
    gradeCampos->addWidget(rotulo(QStringLiteral("Valor:"), dbedtValor, this, QStringLiteral("lblValor")), 1, 0);
    gradeCampos->addWidget(dbedtValor, 1, 1);
    gradeCampos->addWidget(lblNome, 2, 0);
    gradeCampos->addWidget(dbedtNome, 2, 1);
    // The tab order is chained by hand to follow the new rows: code, value, name, save.
    setTabOrder(dbedtCodigo, dbedtValor);
    setTabOrder(dbedtValor, dbedtNome);
    setTabOrder(dbedtNome, btnGravar);
    DataBinding::bindEdit(dbedtValor, cdsIrreg, QStringLiteral("VALOR"));
}

void TfrmIrregularidade::FormShow(QObject* Sender)
{
    // The base runs first so that its own setup cannot undo the visibility set below.
    TfrmCadEndereco::FormShow(Sender);
    for (QPushButton* b : {btnGravar, btnCancelar, btnExcluir}) b->setVisible(!SomenteLeitura);
}

void TfrmIrregularidade::IniciaRegistro()
{
    if (!cdsIrreg->Active()) return;
    cdsIrreg->Append();
    // The remembered number and the one in the record must be the same, as OnReconcileError
    // recognises an automatic code by it.
    m_codigoProposto = TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave);
    cdsIrreg->SetValue(kChave, m_codigoProposto);
    FocaControle(dbedtNome);
}

bool TfrmIrregularidade::ValidaGravacao()
{
    if (cdsIrreg->FieldByName(QStringLiteral("NOME"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Digite o nome"), dbedtNome);
        return false;
    }
    // An empty value is stored as 0, not refused. The dataset must be in edit state to take it,
    // which a record that was merely being viewed is not.
    if (cdsIrreg->FieldByName(QStringLiteral("VALOR"))->IsNull()) {
        if (!TFuncaoGeral::EmEdicao(cdsIrreg)) cdsIrreg->Edit();
        cdsIrreg->SetValue(QStringLiteral("VALOR"), 0);
    }
    return true;
}

bool TfrmIrregularidade::Aplica()
{
    try {
        // The fresh code is also stored as the new proposal. If 7 was taken and 8 is tried, a
        // clash on 8 still counts as automatic and not as typed by the user. No function for
        // moving dependent rows is passed, since this window has no second dataset.
        const bool ok = AplicaComChaveLivre(
            cdsIrreg, kChave, m_conflitoChave, [this] { return cdsIrreg->ApplyUpdates(0); },
            [this] { return m_codigoProposto = TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave); });
        // After a failed save the record goes back to edit state, so that the user can correct it,
        // for instance by typing another code.
        if (!ok) cdsIrreg->Edit();
        return ok;
    } catch (const DbError&) {
        return false;
    }
}

QString TfrmIrregularidade::MotivoBloqueio(const QString& codigo)
{
    // Looks for the code in column VSIRREG of table VSCOBR. A further table that refers to
    // irregularities needs its own entry in this list.
    return PrimeiraGuarda({{"VSCOBR", "VSIRREG", "Impossivel excluir, irregularidade consta em cobrança."}}, codigo.toLongLong());
}

bool TfrmIrregularidade::ConfirmaExclusao()
{
    return Vigilancia::ConfirmaExcluirRegistro();
}

QString TfrmIrregularidade::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Irreguladidade"), QStringLiteral("E"), 220);
    p->AdicionaColuna(QStringLiteral("Valor"), QStringLiteral("Valor"), QStringLiteral("D"), 70);
    const QString c = p->Pesquisa(QStringLiteral("Irreguladidade"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("Select Cod, Nome, Valor from vsirreg order by nome"), false);
    // An empty result means nothing was picked, and then the focus stays where it was.
    if (!c.isEmpty()) FocaControle(dbedtValor);
    return c;
}
