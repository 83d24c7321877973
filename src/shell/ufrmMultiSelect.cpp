/*
 * Lets the user tick rows of a query result and returns chosen fields of the ticked rows as texts.
 * The caller's query is wrapped so that each row gains a selection column, and ticks are written
 * into that column of the client dataset. A proxy model between dataset and grid filters rows and
 * draws the ticks, so grid rows and dataset rows are numbered differently and must be converted.
 * Seleciona runs the whole cycle: prepare, show modally, collect. The filter hides rows but does
 * not untick them.
 */
#include "ufrmMultiSelect.h"

#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UEventos.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

namespace {

// Lower case, to match lower-cased field names; the column itself is created as "Selecionado".
const QString kSelecionado = QStringLiteral("selecionado");

bool ehSelecionado(const TField& f) { return f.FieldName.toLower() == kSelecionado; }

// Text and whole numbers are the two groups of types the filter can compare; fields of other types
// do not restrict the rows.
bool ehTexto(DbType t) { return t == DbType::Char || t == DbType::Varchar; }

bool ehInteiro(DbType t) { return t == DbType::SmallInt || t == DbType::Integer || t == DbType::BigInt; }

} // namespace

// The rows the filter lets through, and the check look of the selection column.
class TFiltroMultiSelect : public QSortFilterProxyModel {
public:
    // The dataset must be the one behind the source model, because filterAcceptsRow uses the
    // model's row number to read it.
    TFiltroMultiSelect(TClientDataSet* ds, QObject* parent) : QSortFilterProxyModel(parent), m_ds(ds) {}

    // Counts all fields of the dataset, while ColunaMarca counts just the columns shown in the
    // grid, so the two are not interchangeable.
    int Campo = -1;        // field index; -1 no filter
    QString Texto;         // as typed
    int ColunaMarca = -1;  // grid column of "Selecionado"

    // Has to be called after Campo or Texto changes; assigning them does not filter again by
    // itself.
    void Aplica() { invalidateFilter(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == ColunaMarca) {
            if (role == Qt::CheckStateRole) {
                // Reads the stored value under the edit role, since the display role of this
                // column is blanked below to leave the box without a letter beside it.
                const QString v = QSortFilterProxyModel::data(index, Qt::EditRole).toString();
                return v == QLatin1String("S") ? Qt::Checked : Qt::Unchecked;
            }
            if (role == Qt::DisplayRole) return QVariant();
            if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        }
        return QSortFilterProxyModel::data(index, role);
    }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex&) const override
    {
        // No field, no text or an index beyond the current fields lets each row through.
        if (Campo < 0 || Texto.isEmpty() || Campo >= m_ds->FieldCount()) return true;
        const TField& f = *m_ds->Fields()[size_t(Campo)];
        const QVariant v = m_ds->RowValue(linha, Campo);
        // Texts match from their beginning, ignoring case: "ma" finds "Maria" but not "Ademar".
        if (ehTexto(f.DataType)) return v.toString().toUpper().startsWith(Texto.toUpper());
        if (ehInteiro(f.DataType)) {
            bool ok = false;
            const qint64 n = Texto.trimmed().toLongLong(&ok);
            // Numbers must be equal: "12" finds 12 and not 120. A text that is no whole number,
            // such as "12a", hides all rows.
            return ok && !v.isNull() && v.toLongLong() == n;
        }
        return true;
    }

private:
    TClientDataSet* m_ds;
};

// ---------------------------------------------------------------- window

TfrmMultiSelect::TfrmMultiSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMultiSelect"));
    setWindowTitle(QStringLiteral("Selecione"));
    resize(600, 420);

    cdsConsulta = new TClientDataSet(this, QStringLiteral("cdsConsulta"));
    dtsConsulta = new TDataSetModel(cdsConsulta, this);
    dtsConsulta->setObjectName(QStringLiteral("dtsConsulta"));
    // Data runs from the dataset through dtsConsulta and the proxy to the grid. All three objects
    // belong to the dialog.
    filtro = new TFiltroMultiSelect(cdsConsulta, this);
    filtro->setSourceModel(dtsConsulta);

    pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    cmbCampos = new QComboBox(pnlTop);
    cmbCampos->setObjectName(QStringLiteral("cmbCampos"));
    cmbCampos->setEditable(false);
    auto* lblCampo = new QLabel(QStringLiteral("Campo"), pnlTop);
    lblCampo->setBuddy(cmbCampos);
    edtFiltro = new QLineEdit(pnlTop);
    edtFiltro->setObjectName(QStringLiteral("edtFiltro"));
    auto* topo = new QHBoxLayout(pnlTop);
    topo->addWidget(lblCampo);
    topo->addWidget(cmbCampos);
    topo->addWidget(edtFiltro, 1);

    pnlCenter = new QWidget(this);
    pnlCenter->setObjectName(QStringLiteral("pnlCenter"));
    dbgConsulta = new QTableView(pnlCenter);
    dbgConsulta->setObjectName(QStringLiteral("dbgConsulta"));
    dbgConsulta->setModel(filtro);
    dbgConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place; a tick changes through alterna or marca, which write to the
    // dataset.
    dbgConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgConsulta->verticalHeader()->setDefaultSectionSize(18);
    sbtnMarcarTodos = new QToolButton(pnlCenter);
    sbtnMarcarTodos->setObjectName(QStringLiteral("sbtnMarcarTodos"));
    sbtnMarcarTodos->setText(QStringLiteral("Marcar todos"));
    sbtnDesmarcarTodos = new QToolButton(pnlCenter);
    sbtnDesmarcarTodos->setObjectName(QStringLiteral("sbtnDesmarcarTodos"));
    sbtnDesmarcarTodos->setText(QStringLiteral("Desmarcar todos"));
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(sbtnMarcarTodos);
    marcas->addWidget(sbtnDesmarcarTodos);
    marcas->addStretch();
    auto* centro = new QVBoxLayout(pnlCenter);
    centro->addWidget(dbgConsulta, 1);
    centro->addLayout(marcas);

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    btnOK = new QPushButton(QStringLiteral("OK"), pnlBottom);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlBottom);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto* base = new QHBoxLayout(pnlBottom);
    base->addStretch();
    base->addWidget(btnOK);
    base->addWidget(btnCancelar);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(pnlTop);
    principal->addWidget(pnlCenter, 1);
    principal->addWidget(pnlBottom);

    // Key presses of the combo box pass through eventFilter, which hands them to cmbCamposKeyDown.
    cmbCampos->installEventFilter(this);
    connect(cmbCampos, &QComboBox::currentIndexChanged, this, &TfrmMultiSelect::cmbCamposChange);
    connect(edtFiltro, &QLineEdit::textChanged, this, &TfrmMultiSelect::edtFiltroChange);
    connect(sbtnMarcarTodos, &QToolButton::clicked, this, &TfrmMultiSelect::sbtnMarcarTodosClick);
    connect(sbtnDesmarcarTodos, &QToolButton::clicked, this, &TfrmMultiSelect::sbtnDesmarcarTodosClick);
    // One click anywhere on a row (its press) or the space key ticks or unticks it.
    connect(dbgConsulta, &QTableView::pressed, this, [this](const QModelIndex& i) {
        // The signal also comes for other mouse buttons, hence the test. The mark column is passed
        // whatever column was pressed, so the whole row works as a tick box.
        if (i.isValid() && (QApplication::mouseButtons() & Qt::LeftButton)) dbgConsultaDblClick(i.row(), filtro->ColunaMarca);
    });
    dbgConsulta->installEventFilter(this);
    connect(btnOK, &QPushButton::clicked, this, &TfrmMultiSelect::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmMultiSelect::btnCancelarClick);
}

TfrmMultiSelect::~TfrmMultiSelect() = default;

// "select ID from T" becomes, in effect, select cast('N' as char(1)) as "Selecionado", subtable.*
// from (select ID from T) as subtable, so rows start unticked. The inner text must be valid inside
// parentheses, without a closing semicolon.
QString TfrmMultiSelect::SQLEnvolvida(const QString& sql)
{
    const QString quebra = QStringLiteral("\r\n");
    QString modelo = QStringLiteral("select ") + quebra + QStringLiteral("  cast('N' as char(1)) as \"Selecionado\" ") + quebra
        + QStringLiteral("  ,subtable.* ") + quebra + QStringLiteral("from ") + quebra + QStringLiteral("  (") + quebra
        + QStringLiteral("    $sql_interno$ ") + quebra + QStringLiteral("  ) as subtable ");
    static const QRegularExpression marca(QStringLiteral("\\$sql_interno\\$"), QRegularExpression::CaseInsensitiveOption);
    // The caller's text goes in as it stands ("\\1" and "$" in it are not references).
    const QRegularExpressionMatch m = marca.match(modelo);
    // Replaces by position and length, which inserts the query literally; a replacement by pattern
    // would interpret backslash references in it.
    return m.hasMatch() ? modelo.replace(m.capturedStart(), m.capturedLength(), sql) : modelo;
}

// Returns false when no fields are given or the query has no rows; database errors pass to the
// caller. The steps depend on their order: the result must be open before its fields are set up,
// and those before ticks and filter.
bool TfrmMultiSelect::Prepara(DbConnection* conexao, const TArrayFields& campos, const QString& sql,
                              const TRecRegPreSelec& preSelecao, int posicaoFiltro)
{
    // 1.
    m_campos = campos;
    // A null connection stands for the main one.
    cdsConsulta->SetConnection(conexao ? conexao : (dmConexao ? &dmConexao->SQLConexao : nullptr));
    // 2.
    cdsConsulta->Close();
    {
        // Clearing the combo box would otherwise fire cmbCamposChange and filter while the window
        // is half prepared.
        const QSignalBlocker bloqueio(cmbCampos);
        cmbCampos->clear();
    }
    // Runs parallel to the combo box: entry i of both means the same field. Add to or clear them
    // together.
    CamposFiltro.clear();
    if (campos.isEmpty()) return false;
    cdsConsulta->CommandText = SQLEnvolvida(sql);
    cdsConsulta->Open();
    if (cdsConsulta->IsEmpty()) return false;
    // 3.
    QStringList visiveis, titulos;
    for (const auto& campo : cdsConsulta->Fields()) {
        TField& f = *campo;
        // Ticks are written with Edit, SetValue and Post, so the fields must not be read-only.
        f.ReadOnly = false;
        f.Required = false;
        f.InUpdate = false;
        f.InKey = false;
        // Unless the caller's list says otherwise, the selection column is shown and other columns
        // stay hidden.
        f.Visible = ehSelecionado(f);
        for (const TRecField& c : campos) {
            // Case is ignored because the database reports unquoted names in upper case, however
            // the caller wrote them.
            if (f.FieldName.compare(c.Campo, Qt::CaseInsensitive) != 0) continue;
            f.DisplayLabel = c.Titulo;
            f.Visible = c.Visivel;
            // A field can serve the filter without being visible in the grid.
            if (c.Filtra) {
                CamposFiltro << f.FieldName;
                const QSignalBlocker bloqueio(cmbCampos);
                cmbCampos->addItem(c.Titulo);
            }
        }
        if (f.Visible) {
            // Columns follow the order of the query's fields, not that of campos.
            visiveis << f.FieldName;
            titulos << f.Label();
        }
    }
    dtsConsulta->SetColumns(visiveis, titulos);
    filtro->ColunaMarca = -1;
    // The mark column is found by its place among the visible columns, which is the number the
    // grid uses.
    for (int i = 0; i < visiveis.size(); ++i)
        if (visiveis.at(i).toLower() == kSelecionado) filtro->ColunaMarca = i;
    {
        const QSignalBlocker bloqueio(cmbCampos);
        // A position outside the list selects nothing, which means no filter.
        cmbCampos->setCurrentIndex(posicaoFiltro >= 0 && posicaoFiltro < cmbCampos->count() ? posicaoFiltro : -1);
    }
    // 4.
    if (!preSelecao.Valores.isEmpty()) {
        // A key field the result lacks leaves all rows unticked and raises no error.
        const TField* chave = cdsConsulta->FindField(preSelecao.Campo);
        if (chave) {
            for (int i = 0; i < cdsConsulta->RecordCount(); ++i) {
                const TField& f = *chave;
                // Record numbers start at 1, row indexes at 0.
                cdsConsulta->SetRecNo(i + 1);
                // Keys are compared as text: the values "3" and "7" tick the rows whose key reads
                // exactly so.
                if (!preSelecao.Valores.contains(f.AsString())) continue;
                cdsConsulta->Edit();
                cdsConsulta->SetValue(QStringLiteral("Selecionado"), QStringLiteral("S"));
                cdsConsulta->Post();
            }
        }
        cdsConsulta->First();
    }
    // Signals were blocked during the setup, so the filter has to be applied by hand.
    aplicaFiltro();
    return true;
}

// An empty list can mean no rows, a failed query, a cancelled window or OK without ticks; the
// failed query is the one case that shows a message here.
QStringList TfrmMultiSelect::Seleciona(QWidget* owner, DbConnection* conexao, const QString& caption,
                                       const TArrayFields& campos, const QString& sql,
                                       const TRecRegPreSelec& preSelecao, int posicaoFiltro)
{
    QStringList resultado;
    // 1.
    auto* janela = new TfrmMultiSelect(owner);
    janela->setWindowFlag(Qt::Window, true);
    // The dialog has two possible owners: the parent widget, which deletes its children, and
    // libera. The guard tells whether the parent did so while exec ran.
    QPointer<TfrmMultiSelect> guarda = janela;
    std::unique_ptr<TfrmMultiSelect> libera(janela);
    // 2-4; 7.
    try {
        // With nothing to choose from, the window is not shown, and libera frees it on return.
        if (!janela->Prepara(conexao, campos, sql, preSelecao, posicaoFiltro)) return resultado;
    } catch (const std::exception& e) {
        // A DbError carries its own message; for other exceptions the bytes of what() are read as
        // UTF-8.
        const auto* db = dynamic_cast<const DbError*>(&e);
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Erro"),
                         QStringLiteral("Erro ao realizar consulta!") + QStringLiteral("\r\n")
                             + (db ? db->message() : QString::fromUtf8(e.what())));
        return resultado;
    }
    // 5.
    janela->setWindowTitle(caption);
    const int r = janela->exec();
    if (!guarda) {
        (void)libera.release();
        // The dialog is already gone, so libera had to give up its pointer first, or it would be
        // deleted twice.
        return resultado;
    }
    // 6.
    if (r == QDialog::Accepted) resultado = janela->Selecionados();
    return resultado;
}

QStringList TfrmMultiSelect::Selecionados() const
{
    QStringList r;
    if (!cdsConsulta->Active() || !cdsConsulta->FindField(QStringLiteral("Selecionado"))) return r;
    // Reading fields needs the row to be current, so the position is kept and put back at the end.
    const int posicao = cdsConsulta->RecNo();
    const int marca = cdsConsulta->FieldByName(QStringLiteral("Selecionado"))->Index();
    // Goes over the dataset and not the grid, so ticked rows the filter hides are returned too.
    for (int i = 0; i < cdsConsulta->RecordCount(); ++i) {
        if (cdsConsulta->RowValue(i, marca).toString() != QLatin1String("S")) continue;
        cdsConsulta->SetRecNo(i + 1);
        QStringList partes;
        for (const TRecField& c : m_campos) {
            // Each row gives one text, its parts in the order of campos: with ID and NOME marked
            // for return, "7;ANA".
            if (!c.Retorna) continue;
            const TField* f = cdsConsulta->FindField(c.Campo);
            // A field the result lacks adds an empty part, so the later parts keep their places.
            partes << (f ? f->AsString() : QString());
        }
        r << partes.join(QLatin1Char(';'));
    }
    if (posicao > 0) cdsConsulta->SetRecNo(posicao);
    return r;
}

void TfrmMultiSelect::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The filter text is cleared at the first showing alone; later show events leave what the user
    // typed.
    if (m_exibido) return;
    m_exibido = true;
    {
        // Blocked so that clearing does not filter once here and again just below.
        const QSignalBlocker bloqueio(edtFiltro);
        edtFiltro->clear();
    }
    aplicaFiltro();
    if (!AoExibir) return;
    QPointer<TfrmMultiSelect> self = this;
    // The delay of 0 lets the show event finish first; the hook then runs from the event loop.
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        AoExibir(*self);
        // The hook may have closed or destroyed the window. If it is still open it is rejected, so
        // that exec returns.
        if (self && self->isVisible()) self->reject();
    });
}

bool TfrmMultiSelect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmbCampos && event->type() == QEvent::KeyPress
        && RepassaTecla(event, [this](int& t) { cmbCamposKeyDown(t); }))
        return true;
    // Just the plain space key toggles. It is consumed even without a current row, so the grid
    // never handles it.
    if (watched == dbgConsulta && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space
        && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        if (dbgConsulta->currentIndex().isValid()) dbgConsultaDblClick(dbgConsulta->currentIndex().row(), filtro->ColunaMarca);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- marks

int TfrmMultiSelect::colunaSelecionado() const
{
    // The result is -1 for a closed dataset as well as for a missing column.
    const TField* f = cdsConsulta->Active() ? cdsConsulta->FindField(QStringLiteral("Selecionado")) : nullptr;
    return f ? f->Index() : -1;
}

int TfrmMultiSelect::LinhasVisiveis() const { return filtro->rowCount(); }

// If the filter leaves dataset rows 2 and 5, grid row 1 gives 5. An invalid grid row gives -1,
// which alterna ignores.
int TfrmMultiSelect::LinhaDados(int linhaGrid) const
{
    return filtro->mapToSource(filtro->index(linhaGrid, 0)).row();
}

// Ticks or unticks just the rows the filter shows; hidden ones keep their mark.
void TfrmMultiSelect::marca(const QString& valor)
{
    if (colunaSelecionado() < 0) throw std::runtime_error("Coluna de seleção não localizada!");
    const int posicao = cdsConsulta->RecNo();
    QVector<int> linhas;
    // The dataset rows are collected before the first write, because posting changes the data
    // under the proxy and grid rows need not keep their numbers.
    for (int i = 0; i < filtro->rowCount(); ++i) linhas << LinhaDados(i);
    for (int l : linhas) {
        cdsConsulta->SetRecNo(l + 1);
        cdsConsulta->Edit();
        cdsConsulta->SetValue(QStringLiteral("Selecionado"), valor);
        cdsConsulta->Post();
    }
    if (posicao > 0) cdsConsulta->SetRecNo(posicao);
}

void TfrmMultiSelect::sbtnMarcarTodosClick() { marca(QStringLiteral("S")); }

void TfrmMultiSelect::sbtnDesmarcarTodosClick() { marca(QStringLiteral("N")); }

// Anything other than "S" counts as unticked and becomes "S". The dataset stays on the toggled
// row.
void TfrmMultiSelect::alterna(int linhaDados)
{
    if (linhaDados < 0 || colunaSelecionado() < 0) return;
    cdsConsulta->SetRecNo(linhaDados + 1);
    const bool marcado = cdsConsulta->FieldByName(QStringLiteral("Selecionado"))->AsString() == QLatin1String("S");
    cdsConsulta->Edit();
    cdsConsulta->SetValue(QStringLiteral("Selecionado"), marcado ? QStringLiteral("N") : QStringLiteral("S"));
    cdsConsulta->Post();
}

void TfrmMultiSelect::dbgConsultaDblClick(int linhaGrid, int coluna)
{
    // Both callers pass the mark column itself, so the test holds back calls for other columns.
    if (coluna != filtro->ColunaMarca) return;
    alterna(LinhaDados(linhaGrid));
}

// ---------------------------------------------------------------- filter

void TfrmMultiSelect::aplicaFiltro()
{
    const int i = cmbCampos->currentIndex();
    // The combo box index is turned into a field name through CamposFiltro; no selection or a
    // closed dataset gives no field.
    const TField* f = i >= 0 && cdsConsulta->Active() ? cdsConsulta->FindField(CamposFiltro.value(i)) : nullptr;
    // A field of another type counts as no filter, so all rows are shown.
    filtro->Campo = f && (ehTexto(f->DataType) || ehInteiro(f->DataType)) ? f->Index() : -1;
    filtro->Texto = edtFiltro->text();
    filtro->Aplica();
}

void TfrmMultiSelect::cmbCamposChange() { aplicaFiltro(); }

void TfrmMultiSelect::cmbCamposKeyDown(int& Key)
{
    if (Key != Qt::Key_Delete) return;
    // Delete drops both halves of the filter, the field and the text, and brings back all rows.
    cmbCampos->setCurrentIndex(-1);
    edtFiltro->clear();
    aplicaFiltro();
    // The key comes by reference; zero marks it as used.
    Key = 0;
}

void TfrmMultiSelect::edtFiltroChange() { aplicaFiltro(); }

// The accepted result is what makes Seleciona read the ticks; after a reject they are dropped with
// the dialog.
void TfrmMultiSelect::btnOKClick() { accept(); }

void TfrmMultiSelect::btnCancelarClick() { reject(); }
