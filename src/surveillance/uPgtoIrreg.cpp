/*
 * Lists the charges of one establishment's visits in an editable grid, adds them up and marks the
 * selected one as paid. Leaving the establishment field, picking an establishment by search or
 * toggling the unpaid filter all end in abreCobrancas(), which reruns the query and then refreshes
 * the totals. The grid model and the form share cdsCobranca: amounts typed under "Pago" are posted
 * to that dataset, and btnLiquidarClick() adds the payment date and sends the pending changes to
 * the database. The dataset must stand on the grid's row before an edit.
 */
#include "uPgtoIrreg.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesqEstabelec.h"
#include "UVigilancia.h"

#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmPgtoIrreg);

namespace {
// Position of VLRPAGO in the list given to SetColumns() in the constructor: DATA 0, NOME 1, VALOR
// 2, VLRPAGO 3. Reordering the columns there means changing this number too.
const int kColunaPago = 3;

// The grid of charges: only "Pago" is edited, painted money green.
class TModeloCobranca : public TDataSetModel {
public:
    TModeloCobranca(TClientDataSet* ds, QObject* parent) : TDataSetModel(ds, parent), m_ds(ds) {}
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = TDataSetModel::flags(index);
        // The editable flag is added on top of the base flags, and only while the dataset is open,
        // since setData() needs a record to put into edit.
        if (index.column() == kColunaPago && m_ds->Active()) f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == kColunaPago && role == Qt::BackgroundRole) return QColor(0xC0, 0xDC, 0xC0);
        if (index.column() == kColunaPago && role == Qt::EditRole) {
            // The editor opens on text, not on the raw number: 1234.5 becomes "1234,50", with no
            // thousands separator, and a null amount opens blank rather than as "0,00".
            const QVariant v = m_ds->RowValue(index.row(), m_ds->FieldByName(QStringLiteral("VLRPAGO"))->Index());
            return v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
        }
        return TDataSetModel::data(index, role);
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || index.column() != kColunaPago) return TDataSetModel::setData(index, value, role);
        const QString t = value.toString().trimmed();
        const QVariant v = Vigilancia::Decimal(t);
        // Text that Decimal() cannot read is refused before the dataset is touched, so the
        // previous amount stays. Blank text is not an error and goes on to the edit below.
        if (!t.isEmpty() && !v.isValid()) return false;
        m_ds->CheckBrowseMode();
        // Rows count from 0 and records from 1, so row 2 is record 3. Without this move the amount
        // would land on whichever record happened to be current.
        m_ds->SetRecNo(index.row() + 1);
        m_ds->Edit();
        m_ds->SetValue(QStringLiteral("VLRPAGO"), v);
        // The amount now waits in the dataset; it goes to the database when btnLiquidarClick()
        // calls ApplyUpdates().
        m_ds->Post();
        Q_EMIT dataChanged(index, index);
        return true;
    }

private:
    TClientDataSet* m_ds;
};

QString dinheiro(double v) { return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }
} // namespace

TfrmPgtoIrreg::TfrmPgtoIrreg(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmPgtoIrreg"));
    setWindowTitle(QStringLiteral("Pagamento Irregularidades"));
    resize(620, 340);
    cdsCobranca = new TClientDataSet(this, QStringLiteral("cdsCobranca"));
    cdsCobranca->UpdateTableName = QStringLiteral("VSCOBR");
    // The query joins three tables, but updates go to VSCOBR alone. A charge is identified by
    // visit plus irregularity, so both columns must stay in the select list.
    cdsCobranca->SetKeyFields({QStringLiteral("VSALVARA"), QStringLiteral("VSIRREG")});

    edtEstab = componente<QLineEdit>(this, "edtEstab");
    edtEstab->setMaximumWidth(80);
    Vigilancia::SoDigitos(edtEstab, 9);
    spbtnPesqEstab = botao<QToolButton>(this, "spbtnPesqEstab", QStringLiteral("..."));
    spbtnCriaEstab = botao<QToolButton>(this, "spbtnCriaEstab", QStringLiteral("+"));
    // A click on a button without focus leaves the cursor in edtEstab, so opening the search does
    // not first fire the field's exit handling.
    for (QToolButton* b : {spbtnPesqEstab, spbtnCriaEstab}) b->setFocusPolicy(Qt::NoFocus);
    edtNomeEstab = componente<QLineEdit>(this, "edtNomeEstab");
    chkNaoPagas = botao<QCheckBox>(this, "chkNaoPagas", QStringLiteral("Irregularidades não pagas"));
    chkNaoPagas->setChecked(true);
    dbgrdCobranca = componente<QTableView>(this, "dbgrdCobranca");
    dbgrdCobranca->setAccessibleName(QStringLiteral("Irregularidades"));
    dbgrdCobranca->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdCobranca->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdCobranca->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    dbgrdCobranca->horizontalHeader()->setStretchLastSection(true);
    edtValorTotal = componente<QLineEdit>(this, "edtValorTotal");
    edtTotalPago = componente<QLineEdit>(this, "edtTotalPago");
    edtDtPagamento = componente<QLineEdit>(this, "edtDtPagamento");
    for (QLineEdit* e : {edtNomeEstab, edtValorTotal, edtTotalPago, edtDtPagamento}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    btnLiquidar = botao<QPushButton>(this, "btnLiquidar", QStringLiteral("Liquidar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(QStringLiteral("Estabelecimento:"), edtEstab, this));
    for (QWidget* w : std::initializer_list<QWidget*>{edtEstab, spbtnPesqEstab, spbtnCriaEstab, edtNomeEstab}) topo->addWidget(w);
    auto* totais = new QHBoxLayout;
    totais->addWidget(rotulo(QStringLiteral("Valor Total:"), edtValorTotal, this));
    totais->addWidget(edtValorTotal);
    totais->addWidget(rotulo(QStringLiteral("Total Pago:"), edtTotalPago, this));
    totais->addWidget(edtTotalPago);
    totais->addWidget(rotulo(QStringLiteral("Data de Pagamento.:"), edtDtPagamento, this));
    totais->addWidget(edtDtPagamento);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(chkNaoPagas);
    principal->addWidget(dbgrdCobranca);
    principal->addLayout(totais);
    principal->addLayout(linhaDeBotoes({btnLiquidar, btnFechar}));
    setTabOrder(edtEstab, chkNaoPagas);
    setTabOrder(chkNaoPagas, dbgrdCobranca);
    setTabOrder(dbgrdCobranca, btnLiquidar);

    m_modelo = new TModeloCobranca(cdsCobranca, dbgrdCobranca);
    m_modelo->SetColumns({QStringLiteral("DATA"), QStringLiteral("NOME"), QStringLiteral("VALOR"), QStringLiteral("VLRPAGO")},
                         {QStringLiteral("Data"), QStringLiteral("Irregularidade"), QStringLiteral("Valor"), QStringLiteral("Pago")});
    dbgrdCobranca->setModel(m_modelo);
    // setModel() gives the view a new selection model, so this connection has to come after it.
    // The handler keeps the dataset on the row selected in the grid and shows that charge's
    // payment date, which has no column of its own.
    connect(dbgrdCobranca->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (!i.isValid() || !cdsCobranca->Active()) return;
        cdsCobranca->CheckBrowseMode();
        cdsCobranca->SetRecNo(i.row() + 1);
        edtDtPagamento->setText(TFuncaoGeral::FormataData(cdsCobranca->FieldByName(QStringLiteral("DTPGTO"))->AsDate()));
    });
    edtEstab->installEventFilter(this);
    connect(chkNaoPagas, &QCheckBox::clicked, this, &TfrmPgtoIrreg::chkNaoPagasClick);
    connect(spbtnPesqEstab, &QToolButton::clicked, this, &TfrmPgtoIrreg::spbtnPesqEstabClick);
    connect(spbtnCriaEstab, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frmEstabelecimento"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0); });
    connect(btnLiquidar, &QPushButton::clicked, this, &TfrmPgtoIrreg::btnLiquidarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

bool TfrmPgtoIrreg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtEstab) {
        // A key that TeclaBotoes() handled for the two buttons is consumed here, so the line edit
        // does not receive it as well.
        if (event->type() == QEvent::KeyPress
            && Vigilancia::TeclaBotoes(static_cast<QKeyEvent*>(event)->key(), spbtnPesqEstab, spbtnCriaEstab))
            return true;
        // The exit handling runs without consuming the event: the line edit still needs its own
        // FocusOut to finish losing the focus.
        if (event->type() == QEvent::FocusOut && SaidaReal(event)) edtEstabExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmPgtoIrreg::FormShow(QObject* Sender)
{
    Vigilancia::ErrosDeAplicacao(this);
    TfrmCustomBase::FormShow(Sender);
    // A true result for "1" hides both buttons, leaving the form as a list without the command
    // that settles a charge.
    if (TFuncaoConfig::VerificaPermissao(metaObject()->className(), QString(), QStringLiteral("1"))) {
        btnLiquidar->hide();
        btnFechar->hide();
    }
    abreCobrancas();
}

void TfrmPgtoIrreg::abreCobrancas()
{
    const QString texto = edtEstab->text().trimmed();
    cdsCobranca->Close();
    cdsCobranca->CommandText =
        QStringLiteral("select a.data, i.nome, c.valor, c.vsirreg, c.vsalvara, c.dtpgto, c.vlrpago from vscobr c "
                       "inner join vsalvara a on a.codigo = c.vsalvara inner join vsirreg i on i.cod = c.vsirreg "
                       "where a.estab = ?")
        + (chkNaoPagas->isChecked() ? QStringLiteral(" and c.dtpgto is null") : QString())
        + QStringLiteral(" order by a.data, i.nome");
    // With no establishment typed the query still runs, with code -1, so the grid normally opens
    // with its columns and no rows instead of staying closed.
    cdsCobranca->SetParams({texto.isEmpty() ? qint64(-1) : texto.toLongLong()});
    try {
        cdsCobranca->Open();
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(e.message());
    }
    // Runs after a failed Open() too, so totals of the previous establishment do not remain on
    // screen.
    totaliza();
}

void TfrmPgtoIrreg::totaliza()
{
    double total = 0, pago = 0;
    if (cdsCobranca->Active()) {
        const int v = cdsCobranca->FieldByName(QStringLiteral("VALOR"))->Index();
        const int p = cdsCobranca->FieldByName(QStringLiteral("VLRPAGO"))->Index();
        // RowValue() reads by row number, so adding up does not move the current record away from
        // the selected one. A null amount counts as 0: payments of null and 12.5 show "12,50".
        for (int i = 0; i < cdsCobranca->RecordCount(); ++i) {
            total += cdsCobranca->RowValue(i, v).toDouble();
            pago += cdsCobranca->RowValue(i, p).toDouble();
        }
    }
    edtValorTotal->setText(dinheiro(total));
    edtTotalPago->setText(dinheiro(pago));
    edtDtPagamento->setText(cdsCobranca->Active() && !cdsCobranca->IsEmpty()
                                ? TFuncaoGeral::FormataData(cdsCobranca->FieldByName(QStringLiteral("DTPGTO"))->AsDate())
                                : QString());
}

void TfrmPgtoIrreg::edtEstabExit()
{
    edtNomeEstab->setText(Vigilancia::NomeDoCodigo(QStringLiteral("Select nfantasia from estab where cod = ?"), edtEstab->text()));
    abreCobrancas();
}

void TfrmPgtoIrreg::chkNaoPagasClick() { abreCobrancas(); }

bool TfrmPgtoIrreg::DigitaPago(int linha, const QString& valor)
{
    // Takes the same path as typing in the grid, including the refusal of unreadable text, which
    // comes back as false.
    return m_modelo->setData(m_modelo->index(linha, kColunaPago), valor, Qt::EditRole);
}

// The selected charge is paid today (the session's date) with the amounts
// typed; the visit's date and the irregularity's name are never written.
void TfrmPgtoIrreg::btnLiquidarClick()
{
    if (!cdsCobranca->Active() || cdsCobranca->IsEmpty()) return;
    const QModelIndex atual = dbgrdCobranca->currentIndex();
    try {
        cdsCobranca->CheckBrowseMode();
        // The row selected in the grid decides which charge is paid; with no selection it is the
        // dataset's current record.
        if (atual.isValid()) cdsCobranca->SetRecNo(atual.row() + 1);
        cdsCobranca->Edit();
        cdsCobranca->SetValue(QStringLiteral("DTPGTO"), dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate());
        cdsCobranca->Post();
        // ApplyUpdates() sends all the pending changes, so amounts typed on other rows are saved
        // along with this payment. When it reports errors the list is not reloaded, because
        // reloading would drop what was typed.
        if (cdsCobranca->ApplyUpdates(0) != 0) return;
    } catch (const DbError& e) {
        // Discards the pending changes, the amounts typed on other rows included, so a refused
        // payment date is not sent again with the next attempt.
        cdsCobranca->CancelUpdates();
        Vigilancia::ErroAoGravar(e, QStringLiteral("VSCOBR"));
        return;
    }
    // With the unpaid filter on, the charge just settled has a payment date and leaves the list at
    // this reload.
    abreCobrancas();
}

void TfrmPgtoIrreg::spbtnPesqEstabClick()
{
    TfrmPesqEstabelec pesquisa(this);
    const QString codigo = pesquisa.Pesquisa();
    if (codigo.isEmpty()) return;
    edtEstab->setText(codigo);
    // setText() causes no FocusOut, so the name lookup and the reload are called directly.
    edtEstabExit();
    FocaControle(dbgrdCobranca);
}
