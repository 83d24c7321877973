/*
 * Edits activity groups and the activities assigned to them through two client datasets, cdsGrupo
 * and cdsAtividades. Adding or removing an activity changes GRUPO in the local copy of the
 * activity; the database sees it when SalvaPendencias validates and Aplica sends both datasets in
 * one call. The visible list is cdsAtividades seen through a proxy that compares GRUPO with the
 * current group's code, so FiltraAtividades has to run after the group, its code or a membership
 * changes. The code of a new group is a proposal, and Aplica may replace it while saving.
 */
#include "uGrupoAtiv.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTerritorio.h"
#include "UVigilancia.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmGrupoAtiv);

namespace {
const QString kTabela = QStringLiteral("VSGRUPOATIV");
const QString kChave = QStringLiteral("COD");

// The activities whose GRUPO is the group shown.
class TFiltroGrupo : public QSortFilterProxyModel {
public:
    TFiltroGrupo(TClientDataSet* ds, QObject* pai) : QSortFilterProxyModel(pai), m_ds(ds) {}
    // A null or invalid code becomes -1, so a form with no current group shows an empty list
    // instead of the activities of group 0. The proxy cannot see that m_grupo changed, which is
    // why it is told to filter again.
    void Grupo(const QVariant& g)
    {
        m_grupo = g.isNull() || !g.isValid() ? qint64(-1) : g.toLongLong();
        invalidateFilter();
    }

protected:
    // Reads GRUPO from the dataset row because the model has just the code and description
    // columns. The null test comes before the comparison: a null converts to 0 and would otherwise
    // pass for group 0. With m_grupo at 12, a row holding 12 is shown, and rows holding 7 or null
    // are hidden.
    bool filterAcceptsRow(int linha, const QModelIndex&) const override
    {
        const TField* f = m_ds->Active() ? m_ds->FindField(QStringLiteral("GRUPO")) : nullptr;
        if (!f) return false;
        const QVariant v = m_ds->RowValue(linha, f->Index());
        return !v.isNull() && v.toLongLong() == m_grupo;
    }

private:
    // Borrowed pointer: the filter reads this dataset but does not own it, so the dataset has to
    // outlive the filtering.
    TClientDataSet* m_ds;
    qint64 m_grupo = -1;
};
} // namespace

TfrmGrupoAtiv::TfrmGrupoAtiv(QWidget* parent)
    : TfrmCadEndereco(parent, QStringLiteral("cdsGrupo"), QStringLiteral("COD"), QStringLiteral("NOME"))
{
    setObjectName(QStringLiteral("frmGrupoAtiv"));
    setWindowTitle(QStringLiteral("Grupos de Atividades"));
    // Both names point to the same dataset, so whatever the base does to cdsCadastro happens to
    // cdsGrupo.
    cdsGrupo = cdsCadastro;
    cdsGrupo->CommandText = QStringLiteral("Select Cod, Nome from VSGRUPOATIV order by Cod");
    // A taken key is not reported to the user here. It just raises m_conflitoChave, which Aplica
    // hands to AplicaComChaveLivre; other errors are shown at once.
    cdsGrupo->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            Vigilancia::ErroAoAplicar(ds, e, k);
    };
    // A group deleted lets its activities go in the same transaction: they
    // may join another group and be deleted.
    cdsGrupo->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction& tr, const TDeltaRecord& d, bool&) {
        // Leaves COD as the one field flagged as key, whatever flags the fields had before.
        for (const auto& f : ds.Fields()) f->InKey = false;
        TField* chave = ds.FieldByName(kChave);
        chave->InKey = true;
        // The code comes from the old values because the delta describes a record that is being
        // deleted. Using the transaction passed in ties this release to the deletion: if that
        // transaction is undone, the activities keep their group.
        if (d.Kind == TUpdateKind::ukDelete)
            tr.execute(QStringLiteral("update ATIESTAB set GRUPO = null where GRUPO = ?"), {d.OldValues.value(chave->Index())});
    };
    dbedtNome->setMaxLength(100);
    cdsAtividades = new TClientDataSet(this, QStringLiteral("cdsAtividades"));
    cdsAtividades->CommandText = QStringLiteral("Select Codigo, Descr, Grupo from AtiEstab order by Codigo");
    cdsAtividades->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {QStringLiteral("CODIGO")});
    };
    cdsAtividades->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        Vigilancia::ErroAoAplicar(ds, e, k);
    };

    grpAtividades = new QGroupBox(QStringLiteral("Atividades"), this);
    grpAtividades->setObjectName(QStringLiteral("grpAtividades"));
    edtCodAtiv = componente<QLineEdit>(grpAtividades, "edtCodAtiv");
    edtCodAtiv->setMaximumWidth(80);
    Vigilancia::SoDigitos(edtCodAtiv, 9);
    edtDescrAtiv = componente<QLineEdit>(grpAtividades, "edtDescrAtiv");
    edtDescrAtiv->setReadOnly(true);
    edtDescrAtiv->setFocusPolicy(Qt::NoFocus);
    spbtnPesqAtiv = botao<QToolButton>(grpAtividades, "spbtnPesqAtiv", QStringLiteral("..."));
    spbtnCriaAtiv = botao<QToolButton>(grpAtividades, "spbtnCriaAtiv", QStringLiteral("+"));
    for (QToolButton* b : {spbtnPesqAtiv, spbtnCriaAtiv}) b->setFocusPolicy(Qt::NoFocus);
    btnAdicionaItem = botao<QPushButton>(grpAtividades, "btnAdicionaItem", QStringLiteral("+ Item"));
    btnRemoveItem = botao<QPushButton>(grpAtividades, "btnRemoveItem", QStringLiteral("- Item"));
    dbgAtividades = componente<QTableView>(grpAtividades, "dbgAtividades");
    dbgAtividades->setAccessibleName(QStringLiteral("Lista de atividades"));
    dbgAtividades->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgAtividades->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgAtividades->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgAtividades->verticalHeader()->hide();
    m_modelo = new TDataSetModel(cdsAtividades, dbgAtividades);
    m_modelo->SetColumns({QStringLiteral("CODIGO"), QStringLiteral("DESCR")},
                         {QStringLiteral("Código"), QStringLiteral("Descrição")});
    // The view shows proxy rows, so a row number in the grid is not a record number in
    // cdsAtividades. Code going from the selection to the dataset must map the index, as
    // btnRemoveItemClick does.
    m_filtro = new TFiltroGrupo(cdsAtividades, dbgAtividades);
    m_filtro->setSourceModel(m_modelo);
    dbgAtividades->setModel(m_filtro);
    dbgAtividades->horizontalHeader()->setStretchLastSection(true);

    auto* la = new QGridLayout(grpAtividades);
    auto* linha = new QHBoxLayout;
    linha->addWidget(edtCodAtiv);
    linha->addWidget(spbtnPesqAtiv);
    linha->addWidget(spbtnCriaAtiv);
    linha->addWidget(edtDescrAtiv, 1);
    linha->addWidget(btnAdicionaItem);
    linha->addWidget(btnRemoveItem);
    la->addWidget(rotulo(QStringLiteral("Atividade:"), edtCodAtiv, grpAtividades, QStringLiteral("lblCodAtiv")), 0, 0);
    la->addLayout(linha, 0, 1);
    la->addWidget(dbgAtividades, 1, 0, 1, 2);
    lblNome->setText(QStringLiteral("Nome:"));
    gradeCampos->addWidget(grpAtividades, 2, 0, 1, 2);
    setTabOrder(dbedtCodigo, dbedtNome);
    setTabOrder(dbedtNome, edtCodAtiv);
    setTabOrder(edtCodAtiv, btnAdicionaItem);
    setTabOrder(btnAdicionaItem, btnRemoveItem);
    setTabOrder(btnRemoveItem, dbgAtividades);
    setTabOrder(dbgAtividades, btnGravar);

    edtCodAtiv->installEventFilter(this);
    // The base's Cancelar also lets the pending memberships go.
    disconnect(btnCancelar, &QPushButton::clicked, nullptr, nullptr);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmGrupoAtiv::btnCancelarClick);
    connect(spbtnPesqAtiv, &QToolButton::clicked, this, &TfrmGrupoAtiv::spbtnPesqAtivClick);
    connect(spbtnCriaAtiv, &QToolButton::clicked, this, &TfrmGrupoAtiv::spbtnCriaAtivClick);
    connect(btnAdicionaItem, &QPushButton::clicked, this, &TfrmGrupoAtiv::btnAdicionaItemClick);
    connect(btnRemoveItem, &QPushButton::clicked, this, &TfrmGrupoAtiv::btnRemoveItemClick);
}

bool TfrmGrupoAtiv::eventFilter(QObject* watched, QEvent* event)
{
    // F2 and F3 are consumed here, so the edit does not see them. Leaving the field looks the
    // activity up but does not consume the event, because the line edit still has to process its
    // own loss of focus.
    if (watched == edtCodAtiv) {
        if (event->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_F2) {
                spbtnPesqAtiv->click();
                return true;
            }
            if (k == Qt::Key_F3) {
                spbtnCriaAtiv->click();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
            edtCodAtivExit();
        }
    }
    return TfrmCadEndereco::eventFilter(watched, event);
}

void TfrmGrupoAtiv::FormShow(QObject* Sender)
{
    // The base's wiring gives the activity list its connection first.
    TfrmCadEndereco::FormShow(Sender);
    cdsAtividades->Open();
    if (SomenteLeitura)
        for (QWidget* w : std::initializer_list<QWidget*>{btnAdicionaItem, btnRemoveItem, edtCodAtiv}) w->setEnabled(false);
    FiltraAtividades();
}

void TfrmGrupoAtiv::FiltraAtividades()
{
    // The pointer is null until the constructor has built the filter, so an earlier call does
    // nothing.
    if (!m_filtro) return;
    // With the group dataset closed an invalid value is passed, which the filter turns into -1.
    static_cast<TFiltroGrupo*>(m_filtro)->Grupo(cdsGrupo->Active() ? cdsGrupo->FieldByName(kChave)->Value() : QVariant());
}

void TfrmGrupoAtiv::IniciaRegistro()
{
    if (!cdsGrupo->Active()) return;
    cdsGrupo->Insert();
    // The code is proposed when the record starts, not reserved, so another workstation may save
    // the same one first. It must be set before FiltraAtividades, which reads it to choose the
    // rows.
    cdsGrupo->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    FiltraAtividades();
    FocaControle(dbedtNome);
}

bool TfrmGrupoAtiv::SalvaPendencias(bool Pergunta)
{
    if (SomenteLeitura) return true;
    // Returns true when no change to the group is found, when the changes are discarded, or when
    // they are saved. False means that validation or the save stopped it and the data is still
    // pending.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsGrupo, QStringLiteral("NOME"), metaObject()->className(), false)) {
        FiltraAtividades();
        return true;
    }
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, TituloPerguntaSalvar(), QStringLiteral("Deseja salvar o registro?"),
                            mbYes | mbNo)
               != mbYes) {
        // Answering no discards the pending memberships as well as the group, and then starts a
        // new record.
        btnCancelarClick();
        return true;
    }
    if (!ValidaGravacao()) {
        FiltraAtividades();
        return false;
    }
    // Closes the open edit first, so that the name just typed is part of the changes Aplica sends.
    cdsGrupo->CheckBrowseMode();
    const bool ok = Aplica();
    FiltraAtividades();
    return ok;
}

bool TfrmGrupoAtiv::ValidaGravacao()
{
    // The name is trimmed for the test, so one made of spaces counts as empty.
    if (cdsGrupo->FieldByName(QStringLiteral("NOME"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome do Grupo deve ser informado"), dbedtNome);
        return false;
    }
    return true;
}

// The group and its memberships go in one transaction; a new group whose
// code another workstation took meanwhile takes the next free one, and its
// activities follow it.
bool TfrmGrupoAtiv::Aplica()
{
    // Moves the pending memberships to the replacement code. If 12 was proposed and 13 is the next
    // free code, each local activity with GRUPO 12 gets 13. Record numbers start at 1 and cover
    // the activities of all groups, because the list's filter sits in the proxy and not in the
    // dataset. Null groups are skipped before comparing, since they would convert to 0.
    const auto trocaGrupo = [this](const QVariant& anterior, const QVariant& nova) {
        for (int i = 1; i <= cdsAtividades->RecordCount(); ++i) {
            cdsAtividades->SetRecNo(i);
            const QVariant g = cdsAtividades->FieldByName(QStringLiteral("GRUPO"))->Value();
            if (g.isNull() || g.toLongLong() != anterior.toLongLong()) continue;
            cdsAtividades->Edit();
            cdsAtividades->SetValue(QStringLiteral("GRUPO"), nova);
            cdsAtividades->Post();
        }
        return true;
    };
    // The flag is copied and cleared before anything can fail. Otherwise a refused deletion would
    // leave it set, and a later ordinary save would be treated as a deletion.
    const bool excluindo = m_excluindo;
    m_excluindo = false;
    bool ok = false;
    try {
        ok = AplicaComChaveLivre(
            cdsGrupo, kChave, m_conflitoChave,
            [this] { return TClientDataSet::ApplyUpdates(QList<TClientDataSet*>{cdsGrupo, cdsAtividades}); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); }, trocaGrupo);
    } catch (const DbError&) {
        return false;
    }
    // The activities the deleted group let go are read again.
    if (ok && excluindo) {
        cdsAtividades->Close();
        cdsAtividades->Open();
    }
    return ok;
}

void TfrmGrupoAtiv::btnCancelarClick()
{
    // Cancel drops the edit in progress and CancelUpdates drops changes already posted but not
    // applied. Both are needed on both datasets, since adding or removing an activity posts at
    // once.
    cdsGrupo->Cancel();
    cdsGrupo->CancelUpdates();
    cdsAtividades->Cancel();
    cdsAtividades->CancelUpdates();
    if (!SomenteLeitura) IniciaRegistro();
    // IniciaRegistro already filters, but it is skipped in read-only mode and returns early when
    // the group dataset is closed; this call covers those cases.
    FiltraAtividades();
}

bool TfrmGrupoAtiv::ConfirmaExclusao()
{
    // The answer is kept as well as returned, because Aplica needs it later to tell a deletion
    // from a save.
    m_excluindo = Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(),
                                   QStringLiteral("Deseja realmente excluir o registro?"), mbYes | mbNo)
        == mbYes;
    return m_excluindo;
}

QString TfrmGrupoAtiv::PesquisaCodigo()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Grupo de Atividade"), QStringLiteral("E"), 280);
    return p->Pesquisa(QStringLiteral("Grupo de Atividade"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                       QStringLiteral("Select Cod, Nome from vsgrupoativ order by Nome"), false);
}

// Only an activity of no group may join this one.
void TfrmGrupoAtiv::edtCodAtivExit()
{
    // The description doubles as the sign of a usable code. It is cleared first and stays empty
    // for a blank, unknown or already grouped code, and btnAdicionaItemClick refuses an empty one.
    // The query reads saved rows, so memberships still pending here do not affect it.
    edtDescrAtiv->clear();
    const QString codigo = edtCodAtiv->text().trimmed();
    if (codigo.isEmpty()) return;
    edtDescrAtiv->setText(dmConexao->SQLConexao
                              .selectValue(QStringLiteral("Select descr from atiestab where grupo is null and codigo = ?"),
                                           {codigo.toLongLong()})
                              .toString());
}

void TfrmGrupoAtiv::spbtnPesqAtivClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Descr"), QStringLiteral("Nome da Atividade"), QStringLiteral("E"), 280);
    const QString codigo = p->Pesquisa(QStringLiteral("Atividades"), QStringLiteral("Codigo"), QStringLiteral("Descr"),
                                       QStringLiteral("Select Codigo, descr from AtiEstab where grupo is null order by Descr"),
                                       false);
    if (codigo.isEmpty()) return;
    edtCodAtiv->setText(codigo);
    // Setting the text from code does not raise the focus-out event that normally triggers the
    // lookup, so it is called directly.
    edtCodAtivExit();
    FocaControle(btnAdicionaItem);
}

// The activity register opens beside this window; its new activities join
// the list here unless memberships are pending.
void TfrmGrupoAtiv::spbtnCriaAtivClick()
{
    TFuncaoConfig::AbreForm(QStringLiteral("frmAtividadeEconomica"), 0, 0, 0);
    // Closing and reopening replaces the local rows, which would lose memberships not yet applied.
    if (cdsAtividades->ChangeCount() == 0) {
        cdsAtividades->Close();
        cdsAtividades->Open();
    }
    FiltraAtividades();
}

void TfrmGrupoAtiv::btnAdicionaItemClick()
{
    if (SomenteLeitura) return;
    if (edtDescrAtiv->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Atividade não preenchida"), edtCodAtiv);
        return;
    }
    // The description came from the database, but the change is made in the local copy. An
    // activity registered after that copy was loaded passes the first test and fails this one.
    // When found, Locate also leaves the cursor on the record to be edited.
    if (!cdsAtividades->Locate(QStringLiteral("CODIGO"), edtCodAtiv->text().trimmed().toLongLong())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Atividade não encontrada"), edtCodAtiv);
        return;
    }
    cdsAtividades->Edit();
    // The group's code may still be unsaved at this point; if Aplica has to change it, the
    // activity is moved to the new code along with it.
    cdsAtividades->SetValue(QStringLiteral("GRUPO"), cdsGrupo->FieldByName(kChave)->Value());
    cdsAtividades->Post();
    edtCodAtiv->clear();
    edtDescrAtiv->clear();
    FiltraAtividades();
    FocaControle(edtCodAtiv);
}

void TfrmGrupoAtiv::btnRemoveItemClick()
{
    if (SomenteLeitura) return;
    const QModelIndex atual = dbgAtividades->currentIndex();
    if (!atual.isValid()) return;
    // The proxy row is mapped back to the dataset row, and 1 is added because model rows start at
    // 0 and record numbers at 1. If the first visible row is source row 7, record 8 is edited.
    cdsAtividades->SetRecNo(m_filtro->mapToSource(atual).row() + 1);
    cdsAtividades->Edit();
    // An invalid variant stores null, so the activity leaves the group but stays in the register
    // and may join another once this is saved.
    cdsAtividades->SetValue(QStringLiteral("GRUPO"), QVariant());
    cdsAtividades->Post();
    FiltraAtividades();
}
