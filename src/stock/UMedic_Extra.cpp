/*
 * Edits the MEDIC_EXTRA register on top of the generic pharmacy form, adding a class lookup, a
 * price and an active flag. The fields are bound to cdsCadastro, so typing and lookups both end up
 * in that dataset, while the class name is an unbound field that has to be refreshed by hand.
 * Changes stay cached in the dataset until ApplyUpdates sends them, which is why cancelling takes
 * both Cancel and CancelUpdates. SalvaPendencias is the gate before leaving a record: it checks
 * the name, takes the definitive code and returns true only when nothing is left pending.
 */
#include "UMedic_Extra.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

REGISTRA_CLASSE(TfrmMedic_Extra);

// The base receives the table, key, name and user column names; this constructor adds the fields
// that only this register has.
TfrmMedic_Extra::TfrmMedic_Extra(QWidget* parent)
    : TfrmCadFarmacia(QStringLiteral("MEDIC_EXTRA"), QStringLiteral("COD"), QStringLiteral("NOME"), QStringLiteral("USUARIO_COD"),
                      parent)
{
    setObjectName(QStringLiteral("frmMedic_Extra"));
    setWindowTitle(QStringLiteral("Medicamentos (Extras)"));
    lblCodigo->setText(QStringLiteral("Código.:"));
    lblNome->setText(QStringLiteral("Nome.:"));
    dbedtNome->setMaxLength(100);
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnCancelar->setText(QStringLiteral("&Cancelar"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
    DataBinding::bindEdit(dbedtCodigo, cdsCadastro, QStringLiteral("COD"));
    DataBinding::bindEdit(dbedtNome, cdsCadastro, QStringLiteral("NOME"));
    dbedtClasse = componente<QLineEdit>(this, "dbedtClasse");
    dbedtClasse->setMaximumWidth(80);
    DataBinding::bindEdit(dbedtClasse, cdsCadastro, QStringLiteral("CLASSE_COD"));
    edtNomeClasse = componente<QLineEdit>(this, "edtNomeClasse");
    // No column is bound to the name: it is derived from CLASSE_COD by a lookup, so it must not be
    // typed into.
    edtNomeClasse->setReadOnly(true);
    spbtnPesqClasse = botao<QToolButton>(this, "spbtnPesqClasse", QStringLiteral("..."));
    spbtnCriaClasse = botao<QToolButton>(this, "spbtnCriaClasse", QStringLiteral("+"));
    spbtnPesqClasse->setAccessibleName(QStringLiteral("Pesquisar classe"));
    spbtnCriaClasse->setAccessibleName(QStringLiteral("Incluir classe"));
    dbedtPreco = componente<QLineEdit>(this, "dbedtPreco");
    dbedtPreco->setMaximumWidth(100);
    DataBinding::bindEdit(dbedtPreco, cdsCadastro, QStringLiteral("PRECO"));
    dbchkAtivo = botao<QCheckBox>(this, "dbchkAtivo", QStringLiteral("Ativo"));
    DataBinding::bindCheckBox(dbchkAtivo, cdsCadastro, QStringLiteral("ATIVO"));
    AdicionaLinha(QStringLiteral("Classe.:"), {dbedtClasse, spbtnPesqClasse, spbtnCriaClasse, edtNomeClasse});
    AdicionaLinha(QStringLiteral("Preço.:"), {dbedtPreco, dbchkAtivo});
    // Without this filter neither the check on leaving the class field nor its F2 and F3 keys
    // would work, as both live in eventFilter.
    dbedtClasse->installEventFilter(this);
    connect(spbtnPesqClasse, &QToolButton::clicked, this, &TfrmMedic_Extra::spbtnPesqClasseClick);
    connect(spbtnCriaClasse, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frmClasseMedicam"), 0, 0, 1); });
}

bool TfrmMedic_Extra::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtClasse) {
        // Leaving the field is only observed: the event goes on to the base, so the widget still
        // handles its own loss of focus.
        if (event->type() == QEvent::FocusOut) {
            dbedtClasseExit();
        } else if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // The comma expression runs the action and then returns true, so the key is consumed
            // here and goes no further.
            if (k->key() == Qt::Key_F2) return spbtnPesqClasseClick(), true;
            if (k->key() == Qt::Key_F3) return spbtnCriaClasse->click(), true;
        }
    }
    return TfrmCadFarmacia::eventFilter(watched, event);
}

void TfrmMedic_Extra::cdsCadastroBeforeOpen(TClientDataSet& DataSet)
{
    TfrmCadFarmacia::cdsCadastroBeforeOpen(DataSet);
    // Set after the base call, so this text is the one that stands when the dataset opens. It must
    // keep the columns bound in the constructor.
    DataSet.CommandText = QStringLiteral("Select COD, NOME, CLASSE_COD, PRECO, ATIVO, USUARIO_COD from MEDIC_EXTRA order by COD");
}

void TfrmMedic_Extra::cdsCadastroAfterScroll(TClientDataSet& DataSet)
{
    TfrmCadFarmacia::cdsCadastroAfterScroll(DataSet);
    // By the order of Delphi format sections (positive, negative, zero), a price of 12.5 shows as
    // 12.5000 and a zero price as a blank.
    if (TField* f = DataSet.FindField(QStringLiteral("PRECO"))) f->DisplayFormat = QStringLiteral("0.0000;0; ");
    // Without a connection or a class code the name becomes empty, so the class of the record
    // shown before does not linger.
    edtNomeClasse->setText(cdsCadastro->Connection() && !dbedtClasse->text().trimmed().isEmpty()
                               ? TFuncaoGeral::BuscaCampo(QStringLiteral("CLASS_MED"), QStringLiteral("NOME"),
                                                          QStringLiteral("CODRED"), dbedtClasse->text().trimmed(), false)
                               : QString());
}

void TfrmMedic_Extra::NovoRegistro()
{
    if (SomenteLeitura || !cdsCadastro->Active()) return;
    // The base shows the generator's next value without taking it.
    TfrmCadFarmacia::NovoRegistro();
    // The default is written only if the base really began an insert; otherwise it would change an
    // existing record.
    if (cdsCadastro->State() == TDataSetState::dsInsert) cdsCadastro->SetValue(QStringLiteral("ATIVO"), QStringLiteral("S"));
    // The name is unbound, so the new record does not clear it by itself.
    edtNomeClasse->clear();
}

// Resolves the typed class code into its name and refuses classes whose TIPO is 1. A code that is
// blank, not a number or not found just leaves the name empty, with no message.
void TfrmMedic_Extra::dbedtClasseExit()
{
    const QString cod = dbedtClasse->text().trimmed();
    edtNomeClasse->clear();
    if (cod.isEmpty()) return;
    bool ok = false;
    const qint64 n = cod.toLongLong(&ok);
    // Text such as "12a" fails the conversion and gets an empty result without a query, so it ends
    // like an unknown code.
    const auto r = ok ? Conexao()->select(QStringLiteral("select NOME, TIPO from CLASS_MED where CODRED = ?"), {n})
                      : QVector<QVariantList>();
    if (r.isEmpty()) return;
    edtNomeClasse->setText(r[0][0].toString());
    if (r[0][1].toInt() == 1) {
        TFuncaoGeral::Mensagem(QStringLiteral("Somente contas analíticas podem ser cadastradas"));
        if (TFuncaoGeral::EmEdicao(cdsCadastro) || !SomenteLeitura) {
            // A field can be changed only while the dataset is in edit or insert state, so editing
            // is started when needed before the code is cleared.
            if (!TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Edit();
            cdsCadastro->FieldByName(QStringLiteral("CLASSE_COD"))->Clear();
        }
        edtNomeClasse->clear();
        dbedtClasse->setFocus(Qt::OtherFocusReason);
    }
}

// Lets the user pick a class from a list and stores its code. The list is not filtered by TIPO, so
// the choice still has to pass through dbedtClasseExit.
void TfrmMedic_Extra::spbtnPesqClasseClick()
{
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 70);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da Classe"), QStringLiteral("E"), 300);
    const QString cod = p.Pesquisa(QStringLiteral("Classe"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                   QStringLiteral("select CODRED as Cod, NOME as Nome from CLASS_MED order by NOME"), false);
    // A read-only user may browse the list, but the choice is not written.
    if (cod.isEmpty() || SomenteLeitura) return;
    if (!TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Edit();
    cdsCadastro->SetValue(QStringLiteral("CLASSE_COD"), cod.toLongLong());
    // Setting the value in code is not leaving the field, so the check and the name lookup are
    // called directly.
    dbedtClasseExit();
    dbedtPreco->setFocus(Qt::OtherFocusReason);
}

// True tells the caller that it may move to another record; false means that the save was refused
// or failed and the record stays as it is. With Pergunta false the question is skipped and the
// record is saved directly.
bool TfrmMedic_Extra::SalvaPendencias(bool Pergunta)
{
    Ativa();
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsCadastro, QStringLiteral("NOME"), Classe(), SomenteLeitura)) return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Cancel drops the edit in progress and CancelUpdates the changes already posted but not
        // applied. Answering no therefore leaves nothing pending, and the result is true.
        cdsCadastro->Cancel();
        cdsCadastro->CancelUpdates();
        NovoRegistro();
        return true;
    }
    // 3.
    const QString nome = cdsCadastro->FieldByName(QStringLiteral("NOME"))->AsString().trimmed();
    if (nome.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do medicamento não preenchido"), dbedtNome);
        return false;
    }
    // Must be read before Post, which ends the insert state. The second test covers a new row that
    // was posted by an earlier attempt and never reached the database.
    const bool inserindo = cdsCadastro->State() == TDataSetState::dsInsert
        || cdsCadastro->UpdateStatus() == TUpdateStatus::usInserted;
    // 4.
    if (inserindo && TFuncaoGeral::AbreSQL2(QStringLiteral("select first 1 1 from MEDIC_EXTRA where NOME = ?"), {nome}) > 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do medicamento já cadastrado"), dbedtNome);
        return false;
    }
    // 5. 6. The key is the generator's value taken now; a shown code that
    // another workstation used meanwhile is replaced, and the user is told.
    if (TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Post();
    const qint64 mostrado = cdsCadastro->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    // At most ten numbers are tried. An edited record gets a single attempt, because a failure
    // with inserindo false returns at once.
    for (int tentativa = 0; tentativa < 10; ++tentativa) {
        if (inserindo) {
            const qint64 cod = TFuncaoGeral::ValorGenerator(QStringLiteral("Medic_Extra"), true);
            // The row is rewritten only when the number differs. If the screen showed 41 and the
            // generator gives 43, the row becomes 43 and the message below names both.
            if (cod != cdsCadastro->FieldByName(QStringLiteral("COD"))->AsLargeInt()) {
                cdsCadastro->Edit();
                cdsCadastro->SetValue(QStringLiteral("COD"), cod);
                cdsCadastro->Post();
            }
        }
        if (cdsCadastro->ApplyUpdates(0) == 0) {
            const qint64 gravado = cdsCadastro->FieldByName(QStringLiteral("COD"))->AsLargeInt();
            if (inserindo && gravado != mostrado)
                TFuncaoGeral::Mensagem(QStringLiteral("O código ") + QString::number(mostrado)
                                       + QStringLiteral(" foi usado por outro usuário.\r\nO registro foi gravado com o código ")
                                       + QString::number(gravado) + QLatin1Char('.'));
            return true;
        }
        // Only a key found taken is tried again.
        if (!inserindo
            || !Conexao()
                    ->selectValue(QStringLiteral("select 1 from MEDIC_EXTRA where COD = ?"),
                                  {cdsCadastro->FieldByName(QStringLiteral("COD"))->AsLargeInt()})
                    .isValid())
            return false;
    }
    return false;
}

// Pending changes are settled before the list opens; if the user cannot save them, the search does
// not start. The left join keeps medicines without a class in the list.
void TfrmMedic_Extra::spbtnPesqCodClick()
{
    Ativa();
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Estrut"), QStringLiteral("Estruturado"), QStringLiteral("E"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Medicamento"), QStringLiteral("E"), 280);
    p->AdicionaColuna(QStringLiteral("Classe"), QStringLiteral("Classe do Medicamento"), QStringLiteral("E"), 130);
    const QString cod = p->Pesquisa(QStringLiteral("Medicamento"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                    QStringLiteral("select distinct m.Cod, c.CODIGO as Estrut, m.Nome, c.NOME as Classe "
                                                   "from MEDIC_EXTRA m left join CLASS_MED c on c.CODRED = m.CLASSE_COD "
                                                   "order by m.Nome"),
                                    false);
    if (cod.isEmpty()) return;
    // SalvaPendencias may have left a fresh insert open; it is dropped so that Locate does not
    // start from a half-filled record.
    if (TFuncaoGeral::EmEdicao(cdsCadastro)) cdsCadastro->Cancel();
    if (!cdsCadastro->Locate(QStringLiteral("COD"), cod.toLongLong())) btnGravarClick();
}

void TfrmMedic_Extra::btnCancelarClick()
{
    Ativa();
    cdsCadastro->Cancel();
    cdsCadastro->CancelUpdates();
    btnGravarClick();
}

void TfrmMedic_Extra::btnExcluirClick()
{
    Ativa();
    // 1.
    if (SomenteLeitura || !cdsCadastro->Active() || cdsCadastro->RecordCount() == 0) return;
    // A record still being inserted has no row in the table to delete.
    if (cdsCadastro->State() == TDataSetState::dsInsert) return;
    const qint64 cod = cdsCadastro->FieldByName(QStringLiteral("COD"))->AsLargeInt();
    // 2.
    if (Conexao()->selectValue(QStringLiteral("select first 1 1 from ATMEDICNOVO where EXTRA_COD = ?"), {cod}).isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Este medicamento consta em Receitas na Consulta. Não pode ser excluido"));
        return;
    }
    // 3.
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // 4.
    cdsCadastro->Delete();
    // Delete removes the row only from the dataset; this call sends it to the database. If that
    // fails, CancelUpdates brings the row back on screen.
    if (cdsCadastro->ApplyUpdates(0) != 0) {
        cdsCadastro->CancelUpdates();
        return;
    }
    btnCancelarClick();
}
