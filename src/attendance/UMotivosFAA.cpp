/*
 * Edits the list of attendance reasons in a grid where the text is typed in place. The grid model
 * writes into the cdsMotivo dataset, which holds the change until SalvaPendencias posts it and
 * applies it to the database. Selection and dataset position follow each other through two
 * connected handlers. Saving and navigation go through SalvaPendencias, while cancelling and
 * deleting act on the dataset directly. The dataset is created first, then the widgets, then the
 * connections, since each step uses the one before.
 */
#include "UMotivosFAA.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmMotivosFAA);

namespace {

// The one column is at once what the grid shows, what is edited and what identifies the row in
// updates.
const QString Campo = QStringLiteral("DESCR");

// The reasons grid: its one column is typed in place, as in the list itself.
class TModeloMotivos : public TDataSetModel {
public:
    TModeloMotivos(TClientDataSet* ds, QObject* parent) : TDataSetModel(ds, parent), m_ds(ds) {}

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return TDataSetModel::flags(index) | Qt::ItemIsEditable;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The in-place editor asks for the edit role; answering with the displayed text makes it
        // open on the current reason.
        if (role == Qt::EditRole) return TDataSetModel::data(index, Qt::DisplayRole);
        return TDataSetModel::data(index, role);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !m_ds->Active()) return false;
        // Longer text is cut to its first 200 characters without a message.
        const QString texto = value.toString().left(200);
        // Grid rows count from 0 and RecNo from 1, so row 0 is record 1. True means that this very
        // row is already being edited or inserted, so the text can go straight in.
        const bool naLinha = m_ds->State() != TDataSetState::dsBrowse && m_ds->RecNo() == index.row() + 1;
        if (!naLinha) {
            // With another row still pending, the change is refused rather than moving the dataset
            // away from it.
            if (m_ds->State() != TDataSetState::dsBrowse) return false;
            m_ds->SetRecNo(index.row() + 1);
            // Leaving the editor without a change does not put the dataset in edit state, so no
            // save question follows later.
            if (m_ds->FieldByName(Campo)->AsString() == texto) return false;
            m_ds->Edit();
        }
        // The text reaches only the dataset's current record; nothing is posted or sent to the
        // database here.
        m_ds->SetValue(Campo, texto);
        Q_EMIT dataChanged(index, index);
        return true;
    }

private:
    TClientDataSet* m_ds;
};

} // namespace

TfrmMotivosFAA::TfrmMotivosFAA(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmMotivosFAA"));
    setWindowTitle(QStringLiteral("Motivos de Atendimento"));
    cdsMotivo = new TClientDataSet(this, QStringLiteral("cdsMotivo"));
    // The dataset is only described here; FormShow opens it.
    cdsMotivo->CommandText = QStringLiteral("Select Descr from Motivos order by Descr");
    montaTela();
    conecta();
}

void TfrmMotivosFAA::montaTela()
{
    dbgrdMotivo = componente<QTableView>(this, "dbgrdMotivo");
    m_modelo = new TModeloMotivos(cdsMotivo, this);
    m_modelo->SetColumns({Campo}, {QStringLiteral("Motivo de Atendimento")});
    // The view gets its selection model for this data from setModel, so conecta, which connects to
    // that selection model, has to run after montaTela.
    dbgrdMotivo->setModel(m_modelo);
    dbgrdMotivo->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdMotivo->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdMotivo->horizontalHeader()->setStretchLastSection(true);
    dbgrdMotivo->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::AnyKeyPressed);

    DBNavMotivo = componente<QWidget>(this, "DBNavMotivo");
    auto* nav = new QHBoxLayout(DBNavMotivo);
    nav->setContentsMargins(0, 0, 0, 0);
    botoesNavegacao(DBNavMotivo, nbFirstButton, nbPriorButton, nbNextButton, nbLastButton);
    for (QPushButton* b : {nbFirstButton, nbPriorButton, nbNextButton, nbLastButton}) nav->addWidget(b);
    nav->addStretch();

    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    BtnCancelar = botao<QPushButton>(this, "BtnCancelar", QStringLiteral("Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(DBNavMotivo);
    principal->addWidget(dbgrdMotivo, 1);
    principal->addLayout(linhaDeBotoes({btnGravar, BtnCancelar, btnExcluir, btnFechar}));
    resize(520, 450);
}

void TfrmMotivosFAA::conecta()
{
    // Updates and deletions find the row by the reason itself.
    cdsMotivo->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        // The flags are cleared on every field first so that the reason remains the single key.
        for (const auto& f : ds.Fields()) f->InKey = false;
        ds.FieldByName(Campo)->InKey = true;
    };
    cdsMotivo->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        ErroReconciliacao(ds, e, k, d);
    };
    // Carries the dataset's position to the grid; the test for RecNo above 0 avoids selecting row
    // -1 in an empty list.
    connect(cdsMotivo, &TClientDataSet::recordChanged, this, [this] {
        if (cdsMotivo->Active() && cdsMotivo->RecNo() > 0)
            dbgrdMotivo->selectRow(cdsMotivo->RecNo() - 1);
    });
    connect(dbgrdMotivo->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                // The opposite direction, from grid to dataset. Comparing the positions stops the
                // two handlers from calling each other endlessly, and the browse test keeps the
                // dataset on a row that is still being edited.
                if (atual.isValid() && cdsMotivo->Active() && cdsMotivo->State() == TDataSetState::dsBrowse
                    && cdsMotivo->RecNo() != atual.row() + 1)
                    cdsMotivo->SetRecNo(atual.row() + 1);
            });
    dbgrdMotivo->installEventFilter(this);
    connect(nbFirstButton, &QPushButton::clicked, this, [this] { DBNavMotivoClick(nbFirst); });
    connect(nbPriorButton, &QPushButton::clicked, this, [this] { DBNavMotivoClick(nbPrior); });
    connect(nbNextButton, &QPushButton::clicked, this, [this] { DBNavMotivoClick(nbNext); });
    connect(nbLastButton, &QPushButton::clicked, this, [this] { DBNavMotivoClick(nbLast); });
    connect(btnGravar, &QPushButton::clicked, this, &TfrmMotivosFAA::btnGravarClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TfrmMotivosFAA::BtnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmMotivosFAA::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmMotivosFAA::btnFecharClick);
}

// In the grid, Insert starts a new reason and moving down from the last row
// appends one, as a data grid does.
bool TfrmMotivosFAA::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbgrdMotivo && event->type() == QEvent::KeyPress && cdsMotivo->Active()) {
        auto* k = static_cast<QKeyEvent*>(event);
        // An empty list counts as being on the last row, so Down also starts its first reason.
        const bool ultima = cdsMotivo->IsEmpty() || cdsMotivo->RecNo() == cdsMotivo->RecordCount();
        if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Down && ultima && !editando())) {
            cdsMotivo->Append();
            // The new row becomes current in the grid. The dataset is then in insert state, so the
            // selection handler leaves its position alone.
            dbgrdMotivo->setCurrentIndex(m_modelo->index(cdsMotivo->RecNo() - 1, 0));
            // The key is consumed, otherwise the grid would also move its selection.
            return true;
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

bool TfrmMotivosFAA::editando() const
{
    return cdsMotivo->State() == TDataSetState::dsEdit || cdsMotivo->State() == TDataSetState::dsInsert;
}

void TfrmMotivosFAA::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    resize(width(), 450);
    // Showing the form again keeps the dataset as it is, without another query.
    if (!cdsMotivo->Active()) cdsMotivo->Open();
}

// Returns true when the caller may go on: nothing was pending, the user discarded the change, or
// it was saved. The argument is ignored, so the question comes up whenever a row is being edited.
bool TfrmMotivosFAA::SalvaPendencias(bool /*Pergunta*/)
{
    if (!cdsMotivo->Active() || !editando()) return true;
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Confirma Gravação deste registro ?"),
                         mbYes | mbNo)
        != mbYes) {
        // Answering "No" drops the typed text and still counts as settled.
        cdsMotivo->Cancel();
        return true;
    }
    // A blank reason stays in edit state so that the user can complete it.
    if (cdsMotivo->FieldByName(Campo)->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o motivo de atendimento."), dbgrdMotivo);
        return false;
    }
    cdsMotivo->Post();
    // ApplyUpdates returns the number of errors, with none tolerated. After a failure the posted
    // row remains among the dataset's pending changes, from where Cancelar can drop it.
    if (cdsMotivo->ApplyUpdates(0) != 0) return false;
    return true;
}

void TfrmMotivosFAA::btnGravarClick()
{
    SalvaPendencias(false);
}

void TfrmMotivosFAA::BtnCancelarClick()
{
    if (!cdsMotivo->Active()) return;
    // Cancel drops the row being typed; CancelUpdates also drops rows posted but not yet applied,
    // such as after a failed save.
    cdsMotivo->Cancel();
    cdsMotivo->CancelUpdates();
}

void TfrmMotivosFAA::btnExcluirClick()
{
    if (!cdsMotivo->Active() || cdsMotivo->IsEmpty()) return;
    // A row still being inserted is not in the table yet, so it is discarded without a question or
    // a database call.
    if (cdsMotivo->State() == TDataSetState::dsInsert) {
        cdsMotivo->Cancel();
        return;
    }
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Confirma Exclusão deste registro ?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // Leaves a possible edit first, so that the deletion starts from the stored row.
    cdsMotivo->Cancel();
    cdsMotivo->Delete();
    // If the database refuses the deletion, the pending changes are undone and the row returns to
    // the list.
    if (cdsMotivo->ApplyUpdates(0) != 0) cdsMotivo->CancelUpdates();
}

void TfrmMotivosFAA::btnFecharClick() { fechaJanela(); }

void TfrmMotivosFAA::DBNavMotivoClick(TBotaoNavegacao Button)
{
    if (!cdsMotivo->Active()) return;
    // A change must be settled before moving; if saving fails or the reason is blank, the position
    // stays.
    if (editando() && !SalvaPendencias(true)) return;
    switch (Button) {
    case nbFirst: cdsMotivo->First(); break;
    case nbPrior: cdsMotivo->Prior(); break;
    case nbNext: cdsMotivo->Next(); break;
    case nbLast: cdsMotivo->Last(); break;
    }
}
