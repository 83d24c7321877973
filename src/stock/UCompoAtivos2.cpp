/*
 * Edits the rows of compoativos through one client data set bound to the form's fields, on top of
 * the generic register TfrmBase_Cad. FormShow registers table, key and name column before the base
 * class shows the form. NovoRegistro gives a new row its code and default flag, and
 * SalvaPendencias checks the name before the base class saves. Deletion looks in medcompo first,
 * so a component still used by a medicine stays.
 */
#include "UCompoAtivos2.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCompoAtivos2);

TfrmCompoAtivos2::TfrmCompoAtivos2(QWidget* parent) : TfrmBase_Cad(parent)
{
    setObjectName(QStringLiteral("frmCompoAtivos2"));
    setWindowTitle(QStringLiteral("Componentes Ativos"));
    // An alias, not a second data set: both names point to the object the base class holds.
    cdsCompoAtivos = cdsCadastro;
    lblCodigo->setText(QStringLiteral("Código:"));
    lblNome->setText(QStringLiteral("Nome:"));
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnCancelar->setText(QStringLiteral("&Cancelar"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
    btnExcluir->setToolTip(QString());

    dbedtDCB = componente<QLineEdit>(this, "dbedtDCB");
    chkControlado = botao<QCheckBox>(this, "chkControlado", QStringLiteral("Medicamento Controlado"));
    auto* grade = new QGridLayout;
    grade->addWidget(rotulo(QStringLiteral("DCB:"), dbedtDCB, this, QStringLiteral("lblDCB")), 0, 0);
    grade->addWidget(dbedtDCB, 0, 1);
    grade->addWidget(chkControlado, 1, 1);
    // The cast is unchecked, so the base form's layout must stay a QVBoxLayout; index 1 places the
    // grid right after its first item.
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, grade);
    setTabOrder(dbedtNome, dbedtDCB);
    setTabOrder(dbedtDCB, chkControlado);

    DataBinding::bindEdit(dbedtCodigo, cdsCadastro, QStringLiteral("CODI_COMPOATIVOS"));
    DataBinding::bindEdit(dbedtNome, cdsCadastro, QStringLiteral("NOME_COMPOATIVOS"));
    DataBinding::bindEdit(dbedtDCB, cdsCadastro, QStringLiteral("DCB"));
    // The column holds text, "1" when checked and "0" when not; NovoRegistro writes the same "0"
    // as default.
    DataBinding::bindCheckBox(chkControlado, cdsCadastro, QStringLiteral("CONTROLADO"), QStringLiteral("1"),
                              QStringLiteral("0"));
}

void TfrmCompoAtivos2::Registra()
{
    // The first argument equals what metaObject()->className() yields in SalvaPendencias, so keep
    // the literal in step if the class is renamed.
    TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmCompoAtivos2"), QStringLiteral("COMPOATIVOS"),
                                      QStringLiteral("CODI_COMPOATIVOS"), QStringLiteral("NOME_COMPOATIVOS"),
                                      QStringLiteral("USU"));
}

void TfrmCompoAtivos2::FormShow(QObject* Sender)
{
    Registra();
    if (dmGeral) dmGeral->FormularioAtual = QStringLiteral("frmCompoAtivos2");
    TfrmBase_Cad::FormShow(Sender);
}

void TfrmCompoAtivos2::cdsCadastroBeforeOpen(TClientDataSet& DataSet)
{
    // Loads the whole table, which lets spbtnPesqCodClick find any chosen component by Locate
    // instead of a new query.
    DataSet.CommandText = QStringLiteral("Select * from compoativos");
}

void TfrmCompoAtivos2::NovoRegistro()
{
    if (SomenteLeitura || !cdsCadastro->Active()) return;
    // Runs before the fields are set, so that the code and the flag land in the new record.
    TfrmBase_Cad::NovoRegistro();
    // The highest code below 100000000 plus 1, whatever generator exists.
    cdsCadastro->FieldByName(QStringLiteral("CODI_COMPOATIVOS"))
        ->SetValue(TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("COMPOATIVOS"), QStringLiteral("CODI_COMPOATIVOS")));
    // FindField tests for the column first, so a data set without CONTROLADO just goes without the
    // default.
    if (cdsCadastro->FindField(QStringLiteral("CONTROLADO")))
        cdsCadastro->FieldByName(QStringLiteral("CONTROLADO"))->SetValue(QStringLiteral("0"));
    FocaControle(dbedtNome);
}

// Returns true when nothing is pending or the user chooses to discard, and false with a message
// when the name is refused, leaving the record open for correction. Otherwise the base class
// decides the result.
bool TfrmCompoAtivos2::SalvaPendencias(bool Pergunta)
{
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCadastro, QStringLiteral("NOME_COMPOATIVOS"), metaObject()->className(),
                                            SomenteLeitura))
        return true;
    // 2.
    if (Pergunta && !Confirma(QStringLiteral("Deseja salvar o registro?"), QStringLiteral("Aviso"))) {
        // Cancel drops the record being edited; CancelUpdates then drops changes already posted
        // locally but not applied to the database.
        cdsCadastro->Cancel();
        cdsCadastro->CancelUpdates();
        return true;
    }
    // Taken as typed: trimming serves the empty test alone, and the duplicate query compares the
    // untrimmed text.
    const QString nome = cdsCadastro->FieldByName(QStringLiteral("NOME_COMPOATIVOS"))->AsString();
    // 3.
    if (nome.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo nome deve ter um valor"));
        return false;
    }
    // 4. Only a new component: an existing one may take any name.
    if (cdsCadastro->State() == TDataSetState::dsInsert
        && Conexao()->selectValue(QStringLiteral("select first 1 1 from compoativos where nome_compoativos = ?"), {nome}).isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Este componente já existe"));
        return false;
    }
    // 5. Post and apply; a code another workstation took meanwhile is replaced by the next free one.
    return TfrmBase_Cad::SalvaPendencias(Pergunta);
}

void TfrmCompoAtivos2::spbtnPesqCodClick()
{
    SalvaPendencias(true);
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Componente"), QStringLiteral("E"), 200);
    p->AdicionaColuna(QStringLiteral("DCB"), QStringLiteral("DCB"), QStringLiteral("E"), 70);
    p->AdicionaColuna(QStringLiteral("Controlado"), QStringLiteral("Contr."), QStringLiteral("C"), 35);
    // The aliases in the select must match the names given to AdicionaColuna. The chosen Cod comes
    // back as text, hence the conversion to a number before Locate.
    const QString chave = p->Pesquisa(
        QStringLiteral("Componente Ativo"), QStringLiteral("Cod"), QStringLiteral("Nome"),
        QStringLiteral("Select CODI_COMPOATIVOS as Cod, NOME_COMPOATIVOS as Nome, DCB, CONTROLADO as Controlado "
                       "from compoativos order by NOME_COMPOATIVOS"),
        false);
    if (chave.isEmpty()) return;
    // An edit is still open here if SalvaPendencias refused the name; it is cancelled before the
    // cursor moves to the chosen row.
    if (TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Cancel();
    if (!cdsCadastro->Locate(QStringLiteral("CODI_COMPOATIVOS"), chave.toLongLong())) btnGravarClick();
}

void TfrmCompoAtivos2::btnCancelarClick()
{
    cdsCadastro->Cancel();
    cdsCadastro->CancelUpdates();
    btnGravarClick();
}

// Asks first, then checks for use in medcompo, and only then deletes. The default button is No, so
// a stray Enter deletes nothing.
void TfrmCompoAtivos2::btnExcluirClick()
{
    if (!cdsCadastro->Active() || cdsCadastro->RecordCount() == 0) return;
    // 1.
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    // 2.
    const QString codigo = dbedtCodigo->text().trimmed();
    bool ok = false;
    const qint64 cod = codigo.toLongLong(&ok);
    // An empty or non-numeric code ends the deletion without a message, before any query runs.
    if (!ok) return;
    // The query yields the constant 1 for the first match, so a valid value means at least one
    // medicine lists this component.
    if (Conexao()->selectValue(QStringLiteral("select first 1 1 from medcompo where codcompo = ?"), {cod}).isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Esse Componente Ativo está vinculado á um Medicamento"));
        return;
    }
    // 3.
    if (cdsCadastro->State() == TDataSetState::dsInsert) return;   // a record never saved has nothing to delete
    TFuncaoConfig::ExcluiTodos(cdsCadastro);
    // Reuses the cancel path, which clears whatever is still open or unapplied and then goes
    // through btnGravarClick.
    btnCancelarClick();
}
