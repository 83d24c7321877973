/*
 * Shows the stock rows of one product in a grid, with a total line beneath. Carrega is the centre:
 * it remembers code and price, runs the query against the table chosen at construction, sums the
 * quantities and rewrites the total. The switch that hides zero balances simply calls it again
 * with the remembered values. The grid model reads the same dataset and colours rows by their DIAS
 * value, so that column has to stay in the query.
 */
#include "UMedicamentoSaldos.h"

#include "UDMConexao.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>

// ---------------------------------------------------------------- grid model

TModeloSaldos::TModeloSaldos(TClientDataSet* ds, bool pintaVencidos, QObject* parent)
    : TDataSetModel(ds, parent), m_ds(ds), m_pintaVencidos(pintaVencidos)
{
}

// A batch expires the day after its validity: DIAS is 0 on the last valid day and gives false, -1
// the day after and gives true. A batch without a validity date has a null DIAS and is never
// painted. The same false comes back when painting is off, the dataset is closed or the column is
// missing.
bool TModeloSaldos::Vencido(int linha) const
{
    if (!m_pintaVencidos || !m_ds->Active()) return false;
    const TField* dias = m_ds->FindField(QStringLiteral("DIAS"));
    if (!dias) return false;
    const QVariant v = m_ds->RowValue(linha, dias->Index());
    return !v.isNull() && v.toLongLong() < 0;
}

// The window system's gradient colour of an inactive caption, and navy.
QColor TModeloSaldos::CorVencido() { return QColor(215, 228, 242); }
QColor TModeloSaldos::CorTextoVencido() { return QColor(0, 0, 128); }

QVariant TModeloSaldos::data(const QModelIndex& index, int role) const
{
    // Only the two colour roles are replaced. Text, alignment and the rest of an expired row still
    // come from the base model.
    if (index.isValid() && Vencido(index.row())) {
        if (role == Qt::BackgroundRole) return CorVencido();
        if (role == Qt::ForegroundRole) return CorTextoVencido();
    }
    return TDataSetModel::data(index, role);
}

// ---------------------------------------------------------------- panel

TPainelSaldos::TPainelSaldos(const QString& tabela, QWidget* parent) : QWidget(parent), m_tabela(tabela)
{
    setObjectName(QStringLiteral("pnlSaldos"));
    // This one comparison decides both the fifth column and the painting. Any other table name
    // gets four columns and no colours.
    const bool medicamento = tabela == QLatin1String("ESTMED");
    cdsEstoque = new TClientDataSet(this, QStringLiteral("cdsEstoque"));
    cdsEstoque->Tag = 3;   // read only: never saved nor cancelled with the window
    // Without the connection module the panel is still built, but its dataset is given no
    // connection.
    if (dmConexao) cdsEstoque->SetConnection(&dmConexao->SQLConexao);

    auto* titulo = new QLabel(QStringLiteral("Saldos em estoque"), this);
    grdEstoque = componente<QTableView>(this, "grdEstoque");
    grdEstoque->setAccessibleName(titulo->text());
    grdEstoque->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEstoque->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEstoque->verticalHeader()->hide();
    titulo->setBuddy(grdEstoque);
    dscEstoque = new TModeloSaldos(cdsEstoque, medicamento, this);
    if (medicamento)
        dscEstoque->SetColumns({QStringLiteral("ALMO"), QStringLiteral("LOTE"), QStringLiteral("VALID"), QStringLiteral("QT"),
                                QStringLiteral("DIAS")},
                               {QStringLiteral("Almox."), QStringLiteral("Lote"), QStringLiteral("Validade"),
                                QStringLiteral("Quantid."), QStringLiteral("Dias")});
    else
        dscEstoque->SetColumns({QStringLiteral("ALMO"), QStringLiteral("LOTE"), QStringLiteral("VALID"), QStringLiteral("QT")},
                               {QStringLiteral("Almoxarif."), QStringLiteral("Lote"), QStringLiteral("Validade"),
                                QStringLiteral("Quantid.")});
    grdEstoque->setModel(dscEstoque);
    // Widths go by position, so each list must keep the order and length of the columns set above.
    // Every width gets 20 more pixels: 40 becomes 60.
    const QList<int> larguras = medicamento ? QList<int>{40, 72, 70, 60, 35} : QList<int>{50, 72, 65, 50};
    for (int i = 0; i < larguras.size(); ++i) grdEstoque->setColumnWidth(i, larguras[i] + 20);

    chkOcultarZerados = botao<QCheckBox>(this, "chkOcultarZerados", QStringLiteral("Ocultar Saldos Zerados"));
    lblTotais = componente<QLabel>(this, "lblTotais");

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* topo = new QHBoxLayout;
    topo->addWidget(titulo);
    topo->addStretch();
    topo->addWidget(chkOcultarZerados);
    l->addLayout(topo);
    l->addWidget(grdEstoque);
    l->addWidget(lblTotais);
    // clicked fires on a user's click but not on setChecked, so code that changes the switch must
    // call Carrega itself to refresh the rows.
    connect(chkOcultarZerados, &QCheckBox::clicked, this, &TPainelSaldos::chkOcultarZeradosClick);
}

QString TPainelSaldos::TextoTotais(qint64 quantidade, double preco)
{
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("Contagem: ") + QString::number(quantidade) + QStringLiteral("     Valor Total: R$ ")
        + br.toString(preco * double(quantidade), 'f', 2);
}

void TPainelSaldos::Carrega(const QString& codigo, double preco)
{
    m_codigo = codigo;
    m_preco = preco;
    bool ok = false;
    // Blanks around the code are ignored, so " 15 " reads as 15. An empty or non-numeric code
    // leaves ok false, and the query then runs with -1 to bring no rows while still clearing the
    // grid and the total.
    const qint64 cod = codigo.trimmed().toLongLong(&ok);
    cdsEstoque->Close();
    // A table name cannot be a bound parameter, so it is joined into the text; the code is bound.
    // DIAS is computed by the server's date: a batch that expired three days ago gives -3.
    cdsEstoque->CommandText = QStringLiteral("select COD, ALMO, LOTE, QT, VALID, cast(VALID - current_date as integer) as DIAS from ")
        + m_tabela + QStringLiteral(" where COD = ?")
        + (chkOcultarZerados->isChecked() ? QStringLiteral(" and qt > 0") : QString())
        + QStringLiteral(" order by ALMO, LOTE");
    cdsEstoque->SetParams({ok ? cod : qint64(-1)});
    cdsEstoque->Open();
    // The total counts every batch, also those the switch hides (their QT is 0).
    m_quantidade = TFuncaoGeral::SomaColuna(cdsEstoque, QStringLiteral("QT"), QString()).toLongLong();
    lblTotais->setText(TextoTotais(m_quantidade, preco));
    AtualizaGrid(grdEstoque);
}

// Before the first Carrega the remembered code is empty and the price 0, so a click then just
// shows an empty grid.
void TPainelSaldos::chkOcultarZeradosClick() { Carrega(m_codigo, m_preco); }
