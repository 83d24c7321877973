/*
 * Edits a checklist group together with its items, which sit in a second dataset and are saved
 * along with the group. Moving to a group loads its items; the item buttons change them in memory
 * and put the group in edit state, so the pending work belongs to one save. Aplica has two paths:
 * a deletion, announced beforehand by ConfirmaExclusao, runs its own SQL, while other changes go
 * out from both datasets. If the code of a new group turns out to be taken, its items are moved to
 * the new code before they are saved.
 */
#include "uCadAvaliacao.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UVigilancia.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCadAvaliacao);

namespace {
const QString kTabela = QStringLiteral("VSCABROTEIRO");
const QString kChave = QStringLiteral("COD");
} // namespace

TfrmCadAvaliacao::TfrmCadAvaliacao(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsGrupo"), QStringLiteral("COD"), QStringLiteral("DESCRICAO"))
{
    setObjectName(QStringLiteral("frmCadAvaliacao"));
    setWindowTitle(QStringLiteral("Cadastro de Itens de Avaliação"));
    cdsGrupo = cdsCadastro;
    cdsGrupo->CommandText = QStringLiteral("Select * from VSCABROTEIRO order by cod");
    // A taken code raises the flag without a message, because Aplica hands that flag to
    // AplicaComChaveLivre, which deals with the clash. Other errors are reported at once.
    cdsGrupo->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            Vigilancia::ErroAoAplicar(ds, e, k);
    };
    cdsItens = new TClientDataSet(this, QStringLiteral("cdsItens"));
    // The parameter is the group code, set in abreItens. The order follows CODESTR1, the
    // structured code without its points.
    cdsItens->CommandText = QStringLiteral("Select VsCabRoteiro, codestr1, codestr , descricao,  cod from vsroteiro "
                                           "where vscabroteiro = ? ORDER BY CODESTR1");
    cdsItens->SetKeyFields({kChave});
    lblNome->setText(QStringLiteral("Descrição:"));
    btnCancelar->setText(QStringLiteral("Cancelar"));

    auto* grpItens = new QGroupBox(QStringLiteral("Itens"), this);
    edtEstruturado = componente<QLineEdit>(grpItens, "edtEstruturado");
    edtEstruturado->setMaxLength(30);
    // Letters without accents, digits, comma, hyphen, point, slash and space are accepted. The
    // pattern also matches an empty text, so btnMaisItemClick has to test for that itself.
    edtEstruturado->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9,\\-./ ]*")), edtEstruturado));
    memDescricao = componente<QPlainTextEdit>(grpItens, "memDescricao");
    memDescricao->setTabChangesFocus(true);
    memDescricao->setMaximumHeight(70);
    btnMaisItem = botao<QPushButton>(grpItens, "btnMaisItem", QStringLiteral("Item"));
    // Both buttons show the same word, "Item"; the accessible names tell them apart.
    btnMaisItem->setAccessibleName(QStringLiteral("Item +"));
    btnMenosItem = botao<QPushButton>(grpItens, "btnMenosItem", QStringLiteral("Item"));
    btnMenosItem->setAccessibleName(QStringLiteral("Item -"));
    dbgrdItens = componente<QTableView>(grpItens, "dbgrdItens");
    dbgrdItens->setAccessibleName(grpItens->title());
    dbgrdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdItens->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdItens->horizontalHeader()->setStretchLastSection(true);
    dbgrdItens->setToolTip(QStringLiteral("Ao clicar no Estrurado vai mostra a Descrição"));
    auto* gi = new QGridLayout(grpItens);
    gi->addWidget(rotulo(QStringLiteral("Estruturado:"), edtEstruturado, grpItens), 0, 0);
    gi->addWidget(edtEstruturado, 0, 1);
    gi->addWidget(btnMaisItem, 0, 2);
    gi->addWidget(btnMenosItem, 0, 3);
    gi->addWidget(rotulo(QStringLiteral("Descrição do item:"), memDescricao, grpItens), 1, 0);
    gi->addWidget(memDescricao, 1, 1, 1, 3);
    gi->addWidget(dbgrdItens, 2, 0, 1, 4);
    // The cast is unchecked and relies on the base window having a vertical box layout. Position 1
    // puts the items after its first entry.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, grpItens);
    setTabOrder(dbedtNome, edtEstruturado);
    setTabOrder(edtEstruturado, memDescricao);
    setTabOrder(memDescricao, btnMaisItem);
    setTabOrder(btnMaisItem, btnMenosItem);
    setTabOrder(btnMenosItem, dbgrdItens);

    m_modelo = new TDataSetModel(cdsItens, dbgrdItens);
    // The grid shows the structured code alone; the description is read in the memo by clicking a
    // row.
    m_modelo->SetColumns({QStringLiteral("CODESTR")}, {QStringLiteral("Estruturado")});
    dbgrdItens->setModel(m_modelo);
    connect(dbgrdItens, &QTableView::clicked, this, [this] { dbgrdItensClick(); });
    connect(btnMaisItem, &QPushButton::clicked, this, &TfrmCadAvaliacao::btnMaisItemClick);
    connect(btnMenosItem, &QPushButton::clicked, this, &TfrmCadAvaliacao::btnMenosItemClick);
}

// The code must be set before AposMover, since abreItens reads it from the current record to load
// the items. The number is a proposal, not a reservation: another workstation can still save it
// first.
void TfrmCadAvaliacao::IniciaRegistro()
{
    if (!cdsGrupo->Active()) return;
    cdsGrupo->Append();
    cdsGrupo->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    AposMover();
    FocaControle(dbedtNome);
}

// Unsaved items survive a reload of the same group and are dropped on a move to another. With
// group 5 loaded and one item added, a call for 5 returns early; a call for 6 cancels the addition
// and queries again. Without pending changes the same group is simply queried anew. No record or
// an empty code becomes -1, and m_codigoItens starts at -2 so that it matches neither.
void TfrmCadAvaliacao::abreItens()
{
    const QString texto = cdsGrupo->Active() && !cdsGrupo->IsEmpty() ? cdsGrupo->FieldByName(kChave)->AsString() : QString();
    const qint64 codigo = texto.isEmpty() ? qint64(-1) : texto.toLongLong();
    if (cdsItens->Active() && cdsItens->ChangeCount() > 0 && codigo == m_codigoItens) return;
    if (cdsItens->Active()) cdsItens->CancelUpdates();
    cdsItens->Close();
    cdsItens->SetParams({codigo});
    cdsItens->Open();
    m_codigoItens = codigo;
}

void TfrmCadAvaliacao::AposMover() { abreItens(); }

void TfrmCadAvaliacao::btnMaisItemClick()
{
    if (SomenteLeitura || !cdsGrupo->Active()) return;
    const QString codigo = edtEstruturado->text().trimmed();
    if (codigo.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o código estruturado"), edtEstruturado);
        return;
    }
    const QString descricao = memDescricao->toPlainText().trimmed();
    if (descricao.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe a descrição do item"), memDescricao);
        return;
    }
    try {
        // The item code comes from a generator, so it needs none of the clash handling that the
        // group code has.
        const qint64 cod = dmConexao->SQLConexao.nextGeneratorValue(QStringLiteral("GEN_VSROTEIRO"));
        cdsItens->CheckBrowseMode();
        cdsItens->Append();
        cdsItens->SetValue(kChave, cod);
        // For a new group this is still the proposed code; trocaCodigo in Aplica rewrites it if
        // the group has to take another.
        cdsItens->SetValue(QStringLiteral("VSCABROTEIRO"), dbedtCodigo->text().trimmed().toLongLong());
        cdsItens->SetValue(QStringLiteral("CODESTR"), codigo);
        // Just the points go, so "1.2.10" is stored as "1210" and "1.2-a" as "12-a".
        cdsItens->SetValue(QStringLiteral("CODESTR1"), QString(codigo).remove(QLatin1Char('.')).trimmed());
        cdsItens->SetValue(QStringLiteral("DESCRICAO"), descricao);
        cdsItens->Post();
    } catch (const DbError& e) {
        Vigilancia::ErroAoGravar(e, QStringLiteral("VSROTEIRO"));
        return;
    }
    // Only an item changed, but the group is put in edit state so that the record counts as being
    // changed and can be saved or cancelled.
    if (!TFuncaoGeral::EmEdicao(cdsGrupo)) cdsGrupo->Edit();
    edtEstruturado->clear();
    memDescricao->clear();
    FocaControle(edtEstruturado);
}

void TfrmCadAvaliacao::btnMenosItemClick()
{
    if (SomenteLeitura || !cdsItens->Active() || cdsItens->IsEmpty()) return;
    const QModelIndex atual = dbgrdItens->currentIndex();
    // Grid rows count from 0 and records from 1, so row 0 is record 1. With no current row the
    // dataset's own current record is taken.
    if (atual.isValid()) cdsItens->SetRecNo(atual.row() + 1);
    // One inspection row using the item is enough to refuse the deletion. An item not yet saved
    // finds none.
    if (dmConexao->SQLConexao
            .selectValue(QStringLiteral("Select vsroteiro from vsinspecao2 where vsroteiro = ?"),
                         {cdsItens->FieldByName(kChave)->AsLargeInt()})
            .isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Impossivel excluir, item consta em inspeção."));
        return;
    }
    if (TFuncaoGeral::CancelaExclusao()) return;
    // Removes the item in memory; the database follows when Aplica sends the pending changes.
    cdsItens->Delete();
    if (!TFuncaoGeral::EmEdicao(cdsGrupo)) cdsGrupo->Edit();
}

void TfrmCadAvaliacao::dbgrdItensClick()
{
    // A memo that holds text is left alone, so a description being typed is not overwritten. The
    // same goes for one shown by an earlier click: the memo has to be emptied before another can
    // be shown.
    if (!memDescricao->toPlainText().isEmpty() || !cdsItens->Active() || cdsItens->IsEmpty()) return;
    const QModelIndex atual = dbgrdItens->currentIndex();
    if (atual.isValid()) cdsItens->SetRecNo(atual.row() + 1);
    memDescricao->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
    memDescricao->setPlainText(cdsItens->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

// Checks the group alone, a description of blanks counting as empty. Items were checked when
// added, and a group without items passes.
bool TfrmCadAvaliacao::ValidaGravacao()
{
    if (cdsGrupo->FieldByName(QStringLiteral("DESCRICAO"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Descrição inválida"), dbedtNome);
        return false;
    }
    return true;
}

// The group with its items in one transaction; a new group whose code
// another workstation took meanwhile takes the next free one, its items
// following it. A deleted group takes its items and their answers with it.
bool TfrmCadAvaliacao::Aplica()
{
    // The flag is cleared first, so that a deletion that fails is not repeated by the next
    // ordinary save.
    if (m_excluindo) {
        m_excluindo = false;
        try {
            auto tr = dmConexao->SQLConexao.startTransaction();
            // The answers go first because they are found through the items: once the rows of
            // vsroteiro were gone, the inner select would return nothing. Unlike a single item, a
            // group is deleted even when inspections have used it.
            tr->execute(QStringLiteral("delete from vsinspecao2 where vsroteiro in (select cod from vsroteiro where vscabroteiro = ?)"),
                        {m_codigoExcluir});
            tr->execute(QStringLiteral("delete from vsroteiro where vscabroteiro = ?"), {m_codigoExcluir});
            tr->execute(QStringLiteral("delete from vscabroteiro where cod = ?"), {m_codigoExcluir});
            tr->commit();
        } catch (const DbError& e) {
            Vigilancia::ErroAoGravar(e, QStringLiteral("VSCABROTEIRO"), QStringLiteral("Ocorreu um erro ao tentar excluir o registro."));
            return false;
        }
        // The rows are already gone from the database, so the dataset's log is merged rather than
        // applied, which would send the deletion again. Pending items belonged to the deleted
        // group and are dropped.
        cdsGrupo->MergeChangeLog();
        if (cdsItens->Active()) cdsItens->CancelUpdates();
        TFuncaoGeral::Mensagem(QStringLiteral("Excluído com Sucesso!"));
        return true;
    }
    // Moves the items to the group's new code: if 12 was taken and 13 is free, the items holding
    // 12 get 13. Items with another group code are skipped.
    const auto trocaCodigo = [this](const QVariant& anterior, const QVariant& nova) {
        for (int i = 1; i <= cdsItens->RecordCount(); ++i) {
            cdsItens->SetRecNo(i);
            if (cdsItens->FieldByName(QStringLiteral("VSCABROTEIRO"))->AsLargeInt() != anterior.toLongLong()) continue;
            cdsItens->Edit();
            cdsItens->SetValue(QStringLiteral("VSCABROTEIRO"), nova);
            cdsItens->Post();
        }
        return true;
    };
    try {
        // The group is listed before the items that refer to it. The flag passed here is the one
        // OnReconcileError raises.
        return AplicaComChaveLivre(
            cdsGrupo, kChave, m_conflitoChave,
            [this] { return TClientDataSet::ApplyUpdates(QList<TClientDataSet*>{cdsGrupo, cdsItens}); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); }, trocaCodigo);
    } catch (const DbError&) {
        return false;
    }
}

// The answer is stored either way, so "No" also clears an earlier "Yes". The code is noted now
// because Aplica needs it when the record may no longer be current.
bool TfrmCadAvaliacao::ConfirmaExclusao()
{
    m_excluindo =
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Excluir"), QStringLiteral("Excluir este registro ?"), mbYes | mbNo) == mbYes;
    m_codigoExcluir = cdsGrupo->FieldByName(kChave)->AsLargeInt();
    return m_excluindo;
}

QString TfrmCadAvaliacao::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    // The column names must match those of the query below, hence its "Descricao as Nome".
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Itens de Avaliação"), QStringLiteral("E"), 280);
    return p->Pesquisa(QStringLiteral("Itens de Avaliação"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("Select Cod, Descricao as Nome from VsCabRoteiro order by descricao"), false);
}
