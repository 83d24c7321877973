#include "UCadCatalogoTr.h"

#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kChave = QStringLiteral("COD");
}

TfrmCadCatalogoTr::TfrmCadCatalogoTr(QWidget* parent, const QString& nomeDataSet, const TRegras& regras)
    : TfrmCadEndereco(parent, nomeDataSet, kChave, QStringLiteral("DESCRICAO")), m_regras(regras)
{
    cdsCadastro->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, QLatin1String(m_regras.tabela), kChave))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    lblNome->setText(QStringLiteral("Descrição:"));
    disconnect(btnExcluir, nullptr, this, nullptr);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmCadCatalogoTr::btnExcluirCatalogoClick);
}

QWidget* TfrmCadCatalogoTr::PrimeiroCampo() const { return dbedtNome; }

void TfrmCadCatalogoTr::IniciaRegistro()
{
    if (!cdsCadastro->Active()) return;
    cdsCadastro->Insert();
    cdsCadastro->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(QLatin1String(m_regras.tabela), kChave));
    FocaControle(PrimeiroCampo());
}

bool TfrmCadCatalogoTr::DescricaoDuplicada() const
{
    return TFuncaoGeral::DuplicadoNaInclusao(cdsCadastro->State(), QLatin1String(m_regras.tabela), QStringLiteral("DESCRICAO"),
                                             cdsCadastro->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

bool TfrmCadCatalogoTr::Aplica()
{
    try {
        return AplicaComChaveLivre(
            cdsCadastro, kChave, m_conflitoChave, [this] { return cdsCadastro->ApplyUpdates(0); },
            [this] { return qint64(TFuncaoGeral::ProximoCodigoTabela(QLatin1String(m_regras.tabela), kChave)); });
    } catch (const DbError&) {
        return false;
    }
}

QString TfrmCadCatalogoTr::MotivoBloqueio(const QString& codigo) { return PrimeiraGuarda({m_regras.guarda}, codigo.toLongLong()); }

void TfrmCadCatalogoTr::btnExcluirCatalogoClick()
{
    if (SomenteLeitura || !cdsCadastro->Active() || cdsCadastro->IsEmpty()) return;
    if (cdsCadastro->State() == TDataSetState::dsInsert || dbedtCodigo->text().trimmed().isEmpty()) return;
    const auto confirma = [this] {
        if (!m_regras.avisaExclusao) return !TFuncaoGeral::CancelaExclusao();
        return Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                                mbYes | mbNo)
            == mbYes;
    };
    if (m_regras.perguntaAntes && !confirma()) return;
    const QString motivo = MotivoBloqueio(cdsCadastro->FieldByName(kChave)->AsString());
    if (!motivo.isEmpty()) {
        TFuncaoGeral::Mensagem(motivo);
        return;
    }
    if (!m_regras.perguntaAntes && !confirma()) return;
    cdsCadastro->Cancel();
    cdsCadastro->Delete();
    if (!Aplica()) {
        cdsCadastro->CancelUpdates();
        AposMover();
        return;
    }
    if (m_regras.avisaExclusao) TFuncaoGeral::Mensagem(QStringLiteral("Excuído com Sucesso!"));
    if (m_regras.novoAposExcluir) btnCancelarClick();
    else AposMover();
}
