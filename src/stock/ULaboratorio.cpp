#include "ULaboratorio.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UCheckDocumento.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(TfrmLaboratorio);

TfrmLaboratorio::TfrmLaboratorio(QWidget* parent)
    : TfrmCadFarmacia(QStringLiteral("LABORATORIOS"), QStringLiteral("CODI_LABORATORIOS"),
                      QStringLiteral("NOME_LABORATORIOS"), QStringLiteral("USU"), parent)
{
    setObjectName(QStringLiteral("frmLaboratorio"));
    setWindowTitle(QStringLiteral("Cadastro Laboratórios"));
    lblCodigo->setText(QStringLiteral("Código:"));
    lblNome->setText(QStringLiteral("Nome:"));
    dbedtNome->setMaxLength(60);
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnCancelar->setText(QStringLiteral("&Cancelar"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
    DataBinding::bindEdit(dbedtCodigo, cdsCadastro, QStringLiteral("CODI_LABORATORIOS"));
    DataBinding::bindEdit(dbedtNome, cdsCadastro, QStringLiteral("NOME_LABORATORIOS"));
    const auto edit = [this](const char* nome, const QString& campo, int tamanho) {
        auto* e = componente<QLineEdit>(this, nome);
        e->setMaxLength(tamanho);
        DataBinding::bindEdit(e, cdsCadastro, campo);
        return e;
    };
    dbedtFone = edit("dbedtFone", QStringLiteral("FONE_LABORATORIOS"), 20);
    dbedtRamal = edit("dbedtRamal", QStringLiteral("RAMA_LABORATORIOS"), 10);
    dbedtRamal->setAccessibleName(QStringLiteral("Ramal do telefone"));
    dbedtFax = edit("dbedtFax", QStringLiteral("FAX_LABORATORIOS"), 20);
    dbedtFaxRamal = edit("dbedtFaxRamal", QStringLiteral("FAXR_LABORATORIOS"), 10);
    dbedtFaxRamal->setAccessibleName(QStringLiteral("Ramal do fax"));
    dbedtCNPJ = edit("dbedtCNPJ", QStringLiteral("CNPJ_LABORATORIOS"), 14);
    // Shown with its punctuation, stored as the 14 digits.
    DataBinding::setEditMask(dbedtCNPJ, QStringLiteral("99.999.999\\/9999\\-99;0;_"));
    dbedtContato = edit("dbedtContato", QStringLiteral("CONT_LABORATORIOS"), 50);
    AdicionaLinha(QStringLiteral("Telefone:"), {dbedtFone, new QLabel(QStringLiteral("Ramal:"), this), dbedtRamal});
    AdicionaLinha(QStringLiteral("Fax:"), {dbedtFax, new QLabel(QStringLiteral("Ramal:"), this), dbedtFaxRamal});
    AdicionaLinha(QStringLiteral("CNPJ:"), {dbedtCNPJ});
    AdicionaLinha(QStringLiteral("Contato:"), {dbedtContato});
    dbedtCNPJ->installEventFilter(this);
}

bool TfrmLaboratorio::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtCNPJ && event->type() == QEvent::FocusOut && SaidaReal(event)) dbedtCNPJExit();
    return TfrmCadFarmacia::eventFilter(watched, event);
}

bool TfrmLaboratorio::dbedtCNPJExit()
{
    const QString cnpj = DataBinding::maskedValue(dbedtCNPJ).trimmed();
    if (cnpj.isEmpty() || TCheckCGC::IsValid(cnpj)) return true;
    TFuncaoGeral::Mensagem(QStringLiteral("CNPJ inválido"), dbedtCNPJ);
    return false;
}

void TfrmLaboratorio::cdsCadastroBeforeOpen(TClientDataSet& DataSet)
{
    TfrmCadFarmacia::cdsCadastroBeforeOpen(DataSet);
    DataSet.CommandText = QStringLiteral("Select * from Laboratorios order by Codi_Laboratorios");
}

bool TfrmLaboratorio::SalvaPendencias(bool Pergunta)
{
    Ativa();
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCadastro, m_campoNome, Classe(), SomenteLeitura)) return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        btnCancelarClick();
        return true;
    }
    // 3.
    const QString nome = cdsCadastro->FieldByName(m_campoNome)->AsString();
    if (nome.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do Laboratório deve ser informado"), dbedtNome);
        return false;
    }
    // 4. The name goes as a bound parameter.
    if (cdsCadastro->State() == TDataSetState::dsInsert
        && TFuncaoGeral::AbreSQL2(QStringLiteral("Select first 1 1 from Laboratorios where Nome_Laboratorios = ?"), {nome})
               > 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Laboratório já cadastrado"), dbedtNome);
        return false;
    }
    // 5.
    return GravaRegistro(false);
}

void TfrmLaboratorio::spbtnPesqCodClick()
{
    Ativa();
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Laboratório"), QStringLiteral("E"), 280);
    LocalizaOuNovo(p->Pesquisa(QStringLiteral("Laboratório"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                               QStringLiteral("Select Codi_Laboratorios as Cod, Nome_Laboratorios as Nome "
                                              "from Laboratorios order by Nome_Laboratorios"),
                               false));
}

void TfrmLaboratorio::btnCancelarClick()
{
    Ativa();
    cdsCadastro->Cancel();
    NovoRegistro();
}

void TfrmLaboratorio::btnExcluirClick()
{
    Ativa();
    if (SomenteLeitura || !cdsCadastro->Active() || cdsCadastro->IsEmpty()) return;
    const QString codigo = dbedtCodigo->text().trimmed();
    if (codigo.isEmpty() || cdsCadastro->State() == TDataSetState::dsInsert) return;
    if (CodigoEmUso({{QStringLiteral("RESULTADO"), QStringLiteral("LABORATORIO"),
                      QStringLiteral("Impossivel excluir, Laboratório consta em Resultado de Análise de Água")}},
                    codigo.toLongLong()))
        return;
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    ExcluiRegistro();
}
