#include "UAcompanhante.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"
#include "UTransporteCad.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

REGISTRA_CLASSE(TfrmAcompanhante);

namespace {
const QString kTabela = QStringLiteral("TRACOMPANHANTES");
const QString kChave = QStringLiteral("COD");
} // namespace

TfrmAcompanhante::TfrmAcompanhante(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsAcomp"), QStringLiteral("COD"), QStringLiteral("NOME"))
{
    setObjectName(QStringLiteral("frmAcompanhante"));
    setWindowTitle(QStringLiteral("Cadastro de Acompanhantes"));
    cdsAcomp = cdsCadastro;
    cdsAcomp->CommandText = QStringLiteral("select COD, NOME, IDENTIDADE, IDADE from TRACOMPANHANTES order by COD");
    cdsAcomp->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    dbedtNome->setMaxLength(100);
    spbtnAcomp_Tab = botao<QToolButton>(this, "spbtnAcomp_Tab", QStringLiteral("Pesquisar Paciente"));
    spbtnAcomp_Tab->setFocusPolicy(Qt::NoFocus);
    dbedtIdade = componente<QLineEdit>(this, "dbedtIdade");
    dbedtIdade->setMaximumWidth(50);
    TransporteCad::SoDigitos(dbedtIdade, 3);
    dbedtIdentidade = componente<QLineEdit>(this, "dbedtIdentidade");
    dbedtIdentidade->setMaximumWidth(160);
    // The patient search sits beside the name.
    gradeCampos->removeWidget(dbedtNome);
    auto* linhaNome = new QHBoxLayout;
    linhaNome->addWidget(dbedtNome);
    linhaNome->addWidget(spbtnAcomp_Tab);
    gradeCampos->addLayout(linhaNome, 1, 1);
    gradeCampos->addWidget(rotulo(QStringLiteral("Idade:"), dbedtIdade, this, QStringLiteral("lblIdade")), 2, 0);
    gradeCampos->addWidget(dbedtIdade, 2, 1);
    gradeCampos->addWidget(rotulo(QStringLiteral("Identidade:"), dbedtIdentidade, this, QStringLiteral("lblIdentidade")), 3, 0);
    gradeCampos->addWidget(dbedtIdentidade, 3, 1);
    setTabOrder(dbedtCodigo, dbedtNome);
    setTabOrder(dbedtNome, dbedtIdade);
    setTabOrder(dbedtIdade, dbedtIdentidade);
    setTabOrder(dbedtIdentidade, btnGravar);
    DataBinding::bindEdit(dbedtIdade, cdsAcomp, QStringLiteral("IDADE"));
    DataBinding::bindEdit(dbedtIdentidade, cdsAcomp, QStringLiteral("IDENTIDADE"));
    connect(spbtnAcomp_Tab, &QToolButton::clicked, this, &TfrmAcompanhante::spbtnAcomp_TabClick);
}

// Shows the companion the caller handed over, or a new one.
void TfrmAcompanhante::FormShow(QObject* Sender)
{
    TfrmCadEndereco::FormShow(Sender);
    if (SomenteLeitura || !cdsAcomp->Active()) return;
    const qint64 codigo = dmConexao ? dmConexao->CodigoAcompanhante : 0;
    if (codigo <= 0) return;
    cdsAcomp->Cancel();
    if (!cdsAcomp->Locate(kChave, codigo)) IniciaRegistro();   // unknown: a new companion
    AposMover();
}

void TfrmAcompanhante::IniciaRegistro()
{
    if (!cdsAcomp->Active()) return;
    cdsAcomp->Insert();
    cdsAcomp->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    FocaControle(dbedtNome);
}

void TfrmAcompanhante::spbtnAcomp_TabClick()
{
    if (SomenteLeitura) return;
    FocaControle(dbedtNome);
    QString codigo;
    PesquisaPacientes()->Pesquisa(codigo);
    if (!codigo.isEmpty()) TomaPaciente(codigo.toLongLong());
}

// Name, identity and age in whole years of 365 days at the session's date;
// a patient without a birth date gives nothing.
void TfrmAcompanhante::TomaPaciente(qint64 paciente)
{
    const QVector<QVariantList> linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select NOME_PACIENTES, RGID_PACIENTES, NASC_PACIENTES from PACIENTES where CODI_PACIENTES = ?"), {paciente});
    if (linhas.isEmpty()) return;
    const QVariantList& p = linhas.front();
    const QDate nascimento = p.value(2).toDate();
    if (!nascimento.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente sem data de nascimento: a idade do acompanhante não pode ser calculada."),
                               dbedtNome);
        return;
    }
    const QDate hoje = dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
    if (!TFuncaoGeral::EmEdicao(cdsAcomp)) cdsAcomp->Edit();
    cdsAcomp->SetValue(QStringLiteral("NOME"), p.value(0).toString().left(100));
    cdsAcomp->SetValue(QStringLiteral("IDENTIDADE"), p.value(1).toString().left(20));
    cdsAcomp->SetValue(QStringLiteral("IDADE"), int(nascimento.daysTo(hoje) / 365));
}

bool TfrmAcompanhante::ValidaGravacao()
{
    auto vazio = [this](const char* campo) { return cdsAcomp->FieldByName(QLatin1String(campo))->AsString().trimmed().isEmpty(); };
    if (vazio("NOME")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do acompanhante deve ser preenchido"), dbedtNome);
        return false;
    }
    if (vazio("IDADE")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Idade do acompanhante deve ser preenchido"), dbedtIdade);
        return false;
    }
    if (vazio("IDENTIDADE")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Identidade do acompanhante deve ser preenchidos"), dbedtIdentidade);
        return false;
    }
    const bool repetida = dmConexao->SQLConexao
                              .selectValue(QStringLiteral("select first 1 1 from TRACOMPANHANTES where IDENTIDADE = ? and COD <> ?"),
                                           {cdsAcomp->FieldByName(QStringLiteral("IDENTIDADE"))->AsString().trimmed(),
                                            cdsAcomp->FieldByName(kChave)->AsLargeInt()})
                              .isValid();
    if (repetida) {
        TFuncaoGeral::Mensagem(QStringLiteral("Número de Identidade já está cadastrado"), dbedtIdentidade);
        return false;
    }
    return true;
}

bool TfrmAcompanhante::Aplica()
{
    try {
        return AplicaComChaveLivre(
            cdsAcomp, kChave, m_conflitoChave, [this] { return cdsAcomp->ApplyUpdates(0); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); });
    } catch (const DbError&) {
        return false;
    }
}

QString TfrmAcompanhante::MotivoBloqueio(const QString& codigo)
{
    return PrimeiraGuarda(
        {{"SEMRESERVA", "ACOMP", "Impossivel excluir, este acompanhante consta em Reserva de Passageiros sem veículo"},
         {"RESXPAC", "ACOMPANHANTE", "Impossivel excluir, este acompanhante consta em Reserva de Passageiros com veículo"}},
        codigo.toLongLong());
}

QString TfrmAcompanhante::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome do Acompanhante"), QStringLiteral("E"), 300);
    return p->Pesquisa(QStringLiteral("Acompanhantes"), QStringLiteral("COD"), QStringLiteral("NOME"),
                       QStringLiteral("select COD, NOME from TRACOMPANHANTES order by NOME"), false);
}
