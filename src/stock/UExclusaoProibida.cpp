/*
 * Lists the items that prevent a document from being deleted, with the reason for the current one
 * below the grid. Mostra loads the items into the in-memory cdsItens and opens the window modally.
 * A row selected in the grid moves the dataset cursor, and the dataset's recordChanged signal then
 * refreshes the reason. The rows are for reading only; nothing here writes to the database.
 */
#include "UExclusaoProibida.h"

#include "DataBinding.h"
#include "DataSet.h"
#include "ULayout.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

TfrmExclusaoProibida::TfrmExclusaoProibida(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmExclusaoProibida"));
    setStyleSheet(QStringLiteral("TfrmExclusaoProibida { background-color: #C0DCC0; }"));
    cdsItens = new TClientDataSet(this, QStringLiteral("cdsItens"));
    cdsItens->AddField(QStringLiteral("ALMO"), DbType::Integer)->DisplayLabel = QStringLiteral("Almox.");
    cdsItens->AddField(QStringLiteral("COD"), DbType::Integer)->DisplayLabel = QStringLiteral("Código");
    cdsItens->AddField(QStringLiteral("NOMEABR"), DbType::Varchar, 100)->DisplayLabel = QStringLiteral("Descrição");
    cdsItens->AddField(QStringLiteral("LOTE"), DbType::Varchar, 10)->DisplayLabel = QStringLiteral("Lote");
    cdsItens->AddField(QStringLiteral("VALID"), DbType::Date)->DisplayLabel = QStringLiteral("Validade");
    cdsItens->AddField(QStringLiteral("QTDEXCL"), DbType::Integer)->DisplayLabel = QStringLiteral("Quant.");
    cdsItens->AddField(QStringLiteral("QTDESTQ"), DbType::Numeric, 18, 2)->DisplayLabel = QStringLiteral("Estoque");
    // MOTIVO is left out of the grid columns below and appears only in dbedtMotivo, through
    // mostraMotivo.
    cdsItens->AddField(QStringLiteral("MOTIVO"), DbType::Varchar, 50);
    cdsItens->CreateDataSet();

    dsItens = new TDataSetModel(cdsItens, this);
    dsItens->SetColumns({QStringLiteral("ALMO"), QStringLiteral("COD"), QStringLiteral("NOMEABR"), QStringLiteral("LOTE"),
                         QStringLiteral("VALID"), QStringLiteral("QTDEXCL"), QStringLiteral("QTDESTQ")});
    dbgItens = componente<QTableView>(this, "dbgItens");
    dbgItens->setModel(dsItens);
    dbgItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgItens->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgItens->horizontalHeader()->setStretchLastSection(true);
    dbedtMotivo = componente<QLineEdit>(this, "dbedtMotivo");
    dbedtMotivo->setReadOnly(true);
    dbedtMotivo->setStyleSheet(QStringLiteral("color: red;"));
    lblMotivo = rotulo(QStringLiteral("Motivo.:"), dbedtMotivo, this, QStringLiteral("lblMotivo"));
    lblAviso = componente<QLabel>(this, "lblAviso");
    lblAviso->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* v = new QVBoxLayout(this);
    v->addWidget(dbgItens, 1);
    auto* linha = new QHBoxLayout;
    linha->addWidget(lblMotivo);
    linha->addWidget(dbedtMotivo, 1);
    v->addLayout(linha);
    v->addWidget(lblAviso);
    v->addLayout(linhaDeBotoes({btnFechar}));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    // Must come after setModel, which gives the view a new selection model. Grid rows count from 0
    // and dataset records from 1, so selecting the third row, index 2, moves to record 3. An
    // invalid index, as when nothing is current, leaves the cursor alone.
    connect(dbgItens->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid()) cdsItens->SetRecNo(i.row() + 1);
    });
    connect(cdsItens, &TClientDataSet::recordChanged, this, &TfrmExclusaoProibida::mostraMotivo);
}

// Clears the field when there are no items, so no earlier reason stays on show.
void TfrmExclusaoProibida::mostraMotivo()
{
    dbedtMotivo->setText(cdsItens->IsEmpty() ? QString() : cdsItens->FieldByName(QStringLiteral("MOTIVO"))->AsString());
}

// Adds one row to those already there. The append leaves the cursor on the new row, which is why
// Mostra goes back to the first one after loading.
void TfrmExclusaoProibida::AdicionaItem(const TItemExclusaoProibida& item)
{
    cdsItens->Append();
    cdsItens->SetValue(QStringLiteral("ALMO"), item.Almo);
    // The item carries its code as text and the field is numeric; text that is not a number
    // becomes 0.
    cdsItens->SetValue(QStringLiteral("COD"), item.Cod.trimmed().toLongLong());
    cdsItens->SetValue(QStringLiteral("NOMEABR"), item.NomeAbr);
    cdsItens->SetValue(QStringLiteral("LOTE"), item.Lote);
    cdsItens->SetValue(QStringLiteral("VALID"), item.Valid);
    cdsItens->SetValue(QStringLiteral("QTDEXCL"), item.QtdExcl);
    cdsItens->SetValue(QStringLiteral("QTDESTQ"), item.QtdEstq);
    // Cut to the 50 characters declared for MOTIVO in the constructor.
    cdsItens->SetValue(QStringLiteral("MOTIVO"), item.Motivo.left(50));
    cdsItens->Post();
}

// Fills and shows the window. The rows are not cleared first, so a second call on the same object
// would list the earlier items as well; the installed function uses a new window per call.
void TfrmExclusaoProibida::Mostra(const QString& titulo, const QString& aviso, int altura,
                                  const QVector<TItemExclusaoProibida>& itens)
{
    for (const TItemExclusaoProibida& i : itens) AdicionaItem(i);
    cdsItens->First();
    // Called directly so that the reason is right even if going to the first row raised no change,
    // as with a single item or none.
    mostraMotivo();
    setWindowTitle(titulo);
    lblAviso->setText(aviso);
    // The width is fixed; the caller picks the height to suit its message.
    resize(640, altura);
    if (AoExibir) {
        // The timer lets the hook run inside exec(). The hook is copied first so that it may
        // change AoExibir, and the window is accepted only if the hook left it open.
        QTimer::singleShot(0, this, [this] {
            const auto gancho = AoExibir;
            if (gancho && isVisible()) gancho(*this);
            if (isVisible()) accept();
        });
    }
    exec();
}
