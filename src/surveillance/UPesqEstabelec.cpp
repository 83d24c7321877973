/*
 * Runs the modal search for an establishment and hands the chosen code back to the caller.
 * Pesquisa clears Retorno and blocks in the dialog's loop; the radio buttons choose which input is
 * visible, and btnConsultarClick turns that input into one bound query on cdsEstab. The rows reach
 * the grid through TDataSetModel and a colouring proxy, and the slots rely on a grid row number
 * being the dataset's row number too. A double click or Enter on a row stores its code in Retorno
 * and accepts; leaving without a choice returns an empty string.
 */
#include "UPesqEstabelec.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMConexao.h"
#include "ULayout.h"
#include "UValidadorMaiusculas.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmPesqEstabelec);

namespace {

const char* const kColunaCNPJ = "CNPJ";

// Inactive establishments in blue; the CNPJ with its punctuation.
class TCoresEstab : public QIdentityProxyModel {
public:
    // The dataset must be the one behind the source model, because colours are read from it
    // directly by row number. Only the pointer is kept.
    TCoresEstab(TClientDataSet* ds, QObject* pai) : QIdentityProxyModel(pai), m_ds(ds) {}
    // -1 matches no column, so nothing is formatted until the owner sets the position.
    int colunaCNPJ = -1;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::ForegroundRole) {
            // ATIVO is looked up by name, so the colour does not depend on which columns the grid
            // shows. Any value but "S", a null included, gives blue; if the field is not found the
            // text is black.
            const TField* f = m_ds->FindField(QStringLiteral("ATIVO"));
            if (f && m_ds->RowValue(index.row(), f->Index()).toString() != QLatin1String("S")) return QColor(Qt::blue);
            return QColor(Qt::black);
        }
        if (role == Qt::DisplayRole && index.column() == colunaCNPJ) {
            const QString c = QIdentityProxyModel::data(index, role).toString();
            // Fourteen characters are cut 2-3-3-4-2: "11222333444455" is shown as
            // "11.222.333/4444-55". Any other length is shown as stored.
            if (c.size() == 14)
                return c.left(2) + QLatin1Char('.') + c.mid(2, 3) + QLatin1Char('.') + c.mid(5, 3) + QLatin1Char('/')
                    + c.mid(8, 4) + QLatin1Char('-') + c.mid(12, 2);
            return c;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    TClientDataSet* m_ds;
};

} // namespace

// Controls are filled and preset first and the signals connected last, so the setup itself
// triggers no slot. Without dmConexao the window can still be built, but with no connection and an
// empty activity list.
TfrmPesqEstabelec::TfrmPesqEstabelec(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPesqEstabelec"));
    setWindowTitle(QStringLiteral("Pesquisa de Estabelecimento"));
    cdsEstab = new TClientDataSet(this, QStringLiteral("cdsEstab"));
    if (dmConexao) cdsEstab->SetConnection(&dmConexao->SQLConexao);

    auto* grpTipo = new QGroupBox(QStringLiteral(" Tipo de Pesquisa "), this);
    grpTipo->setObjectName(QStringLiteral("rgTipoPesquisa"));
    rbRazao = botao<QRadioButton>(grpTipo, "rbRazao", QStringLiteral("Razão Social"));
    rbFantasia = botao<QRadioButton>(grpTipo, "rbFantasia", QStringLiteral("Nome Fantasia"));
    rbCNPJ = botao<QRadioButton>(grpTipo, "rbCNPJ", QStringLiteral("Número CNPJ"));
    rbAtividade = botao<QRadioButton>(grpTipo, "rbAtividade", QStringLiteral("Ramo Atividade"));
    rgTipoPesquisa = new QButtonGroup(this);
    int id = 0;
    // The ids follow this list: 0 legal name, 1 trade name, 2 CNPJ, 3 activity.
    // rgTipoPesquisaClick and btnConsultarClick test these numbers, so a new order here must be
    // carried over to both.
    for (QRadioButton* r : {rbRazao, rbFantasia, rbCNPJ, rbAtividade}) rgTipoPesquisa->addButton(r, id++);
    rbRazao->setChecked(true);
    auto* lt = new QGridLayout(grpTipo);
    lt->addWidget(rbRazao, 0, 0);
    lt->addWidget(rbFantasia, 0, 1);
    lt->addWidget(rbCNPJ, 1, 0);
    lt->addWidget(rbAtividade, 1, 1);

    edtPesquisa = componente<QLineEdit>(this, "edtPesquisa");
    edtPesquisa->setValidator(new TValidadorMaiusculas(nullptr, edtPesquisa));
    edtCNPJ = componente<QLineEdit>(this, "edtCNPJ");
    // The mask takes digits only and keeps its punctuation in text(), which is why
    // btnConsultarClick strips it before comparing.
    edtCNPJ->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    edtCNPJ->hide();
    cbAtividade = componente<QComboBox>(this, "cbAtividade");
    cbAtividade->hide();
    chkAtivos = botao<QCheckBox>(this, "chkAtivos", QStringLiteral("Ativos"));
    chkAtivos->setChecked(true);
    btnConsultar = botao<QPushButton>(this, "btnConsultar", QStringLiteral("&Consultar"));
    edtQuantidade = componente<QLineEdit>(this, "edtQuantidade");
    edtQuantidade->setReadOnly(true);
    edtQuantidade->setFocusPolicy(Qt::NoFocus);
    edtQuantidade->setMaximumWidth(80);

    dbgEstab = componente<QTableView>(this, "dbgEstab");
    dbgEstab->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgEstab->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgEstab->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgEstab->verticalHeader()->hide();
    m_modelo = new TDataSetModel(cdsEstab, dbgEstab);
    // The positions count from 0 and are used as plain numbers further on: 1 is the legal name, 3
    // the CNPJ, 4 the activity.
    m_modelo->SetColumns({QStringLiteral("COD"), QStringLiteral("RAZAO"), QStringLiteral("NFANTASIA"), QLatin1String(kColunaCNPJ),
                          QStringLiteral("DESCR"), QStringLiteral("ATIVO")},
                         {QStringLiteral("Código"), QStringLiteral("Razão Social"), QStringLiteral("Nome Fantasia"),
                          QStringLiteral("CNPJ"), QStringLiteral("Atividade"), QStringLiteral("Ativo")});
    auto* cores = new TCoresEstab(cdsEstab, dbgEstab);
    // Must stay the position of the CNPJ in the SetColumns list above.
    cores->colunaCNPJ = 3;
    cores->setSourceModel(m_modelo);
    m_cores = cores;
    dbgEstab->setModel(m_cores);
    // The activity is hidden in the grid because edtAtividade shows it for the current row.
    dbgEstab->setColumnHidden(4, true);
    edtAtividade = componente<QLineEdit>(this, "edtAtividade");
    edtBairro = componente<QLineEdit>(this, "edtBairro");
    for (QLineEdit* e : {edtAtividade, edtBairro}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    btnPrimeiro = botao<QPushButton>(this, "btnPrimeiro", QStringLiteral("|<"));
    btnUltimo = botao<QPushButton>(this, "btnUltimo", QStringLiteral(">|"));
    for (QPushButton* b : {btnPrimeiro, btnUltimo}) b->setFocusPolicy(Qt::NoFocus);

    auto* topo = new QGridLayout;
    topo->addWidget(grpTipo, 0, 0, 2, 1);
    auto* linhaTexto = new QHBoxLayout;
    linhaTexto->addWidget(edtPesquisa, 1);
    linhaTexto->addWidget(edtCNPJ, 1);
    linhaTexto->addWidget(cbAtividade, 1);
    topo->addLayout(linhaTexto, 0, 1);
    auto* linhaConsulta = new QHBoxLayout;
    linhaConsulta->addWidget(chkAtivos);
    linhaConsulta->addStretch();
    linhaConsulta->addWidget(edtQuantidade);
    linhaConsulta->addWidget(btnConsultar);
    topo->addLayout(linhaConsulta, 1, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(dbgEstab, 1);
    auto* rodape = new QGridLayout;
    rodape->addWidget(rotulo(QStringLiteral("Atividade:"), edtAtividade, this, QStringLiteral("lblAtividade")), 0, 0);
    rodape->addWidget(edtAtividade, 0, 1);
    rodape->addWidget(rotulo(QStringLiteral("Bairro:"), edtBairro, this, QStringLiteral("lblBairro")), 1, 0);
    rodape->addWidget(edtBairro, 1, 1);
    auto* nav = new QHBoxLayout;
    nav->addWidget(btnPrimeiro);
    nav->addWidget(btnUltimo);
    rodape->addLayout(nav, 0, 2, 2, 1);
    principal->addLayout(rodape);
    resize(700, 480);

    // Every activity, in the order the query gives them.
    if (dmConexao) {
        // Only the description goes into the list; the search by activity compares that text, not
        // the code.
        for (const QVariantList& r : dmConexao->SQLConexao.select(QStringLiteral("select codigo, descr from atiestab")))
            cbAtividade->addItem(r.value(1).toString());
    }

    // idClicked comes from the user's click only, so a setChecked from code does not switch the
    // input fields.
    connect(rgTipoPesquisa, &QButtonGroup::idClicked, this, [this](int) { rgTipoPesquisaClick(); });
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmPesqEstabelec::btnConsultarClick);
    connect(dbgEstab, &QTableView::doubleClicked, this, &TfrmPesqEstabelec::dbgEstabDblClick);
    connect(btnPrimeiro, &QPushButton::clicked, this, &TfrmPesqEstabelec::btnPrimeiroClick);
    connect(btnUltimo, &QPushButton::clicked, this, &TfrmPesqEstabelec::btnUltimoClick);
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(dbgEstab->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmPesqEstabelec::mostraLinha);
    for (QWidget* w : std::initializer_list<QWidget*>{edtPesquisa, edtCNPJ, dbgEstab}) w->installEventFilter(this);
}

void TfrmPesqEstabelec::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Focus is set after the base class has shown the window, and only if the text field is the
    // input in use.
    if (edtPesquisa->isVisible()) edtPesquisa->setFocus();
}

QString TfrmPesqEstabelec::Pesquisa()
{
    // Cleared first so that a code from an earlier search on the same object cannot be returned
    // again.
    Retorno.clear();
    if (AoExibir) {
        // A zero timer queued before exec() fires inside the modal loop, when the window is
        // already on screen.
        QTimer::singleShot(0, this, [this] {
            // Runs a copy, so the hook may replace or clear AoExibir while it is executing.
            const auto gancho = AoExibir;
            if (gancho && isVisible()) gancho(*this);
            // If the hook did not close the window itself, it is rejected here; otherwise exec()
            // would wait for a user.
            if (isVisible()) reject();
        });
    }
    exec();
    return Retorno;
}

void TfrmPesqEstabelec::rgTipoPesquisaClick()
{
    const int tipo = rgTipoPesquisa->checkedId();
    // Types 0 and 1 share the same text field; exactly one of the three inputs is visible after a
    // click.
    edtPesquisa->setVisible(tipo <= 1);
    edtCNPJ->setVisible(tipo == 2);
    cbAtividade->setVisible(tipo == 3);
    if (tipo <= 1) edtPesquisa->setFocus();
    if (tipo == 2) edtCNPJ->setFocus();
}

// The typed text reaches the query bound, wrapped in "%".
void TfrmPesqEstabelec::btnConsultarClick()
{
    // "where 0=0" lets each condition be added with "and". The left joins keep establishments that
    // have no district or no activity.
    QString sql = QStringLiteral(
        "select e.cod, e.razao, e.nfantasia, e.cnpj, a.descr, b.nome_bairros, e.ativo from estab e "
        "left join bairros b on b.codi_bairros = e.bairro left join atiestab a on a.codigo = e.atip where 0=0");
    // Has to be added before the switch, whose branches end the statement with "order by".
    if (chkAtivos->isChecked()) sql += QStringLiteral(" and e.ativo = 'S' ");
    QVariant valor;
    // Each branch adds exactly one "?" and fills valor, so the single parameter bound below always
    // fits. Typing "sol" under trade name binds "%sol%", and an empty field binds "%%", which
    // matches every name that is not null.
    switch (rgTipoPesquisa->checkedId()) {
    case 1:
        sql += QStringLiteral(" and e.nfantasia like Upper(?) order by e.nfantasia");
        valor = QLatin1Char('%') + edtPesquisa->text() + QLatin1Char('%');
        break;
    case 2: {
        QString digitos;
        // Keeps the digits alone, so "11.222.333/4444-55" is compared as "11222333444455". The
        // test is equality: a partly typed number does not work as a prefix.
        for (QChar c : edtCNPJ->text())
            if (c.isDigit()) digitos += c;
        sql += QStringLiteral(" and e.cnpj = ? order by e.cnpj");
        valor = digitos;
        break;
    }
    case 3:
        // A "contains" test on the description, so choosing one activity also finds those whose
        // longer description includes its text.
        sql += QStringLiteral(" and a.descr like Upper(?) order by a.descr");
        valor = QLatin1Char('%') + cbAtividade->currentText() + QLatin1Char('%');
        break;
    default:
        sql += QStringLiteral(" and e.razao like Upper(?) order by e.razao");
        valor = QLatin1Char('%') + edtPesquisa->text() + QLatin1Char('%');
        break;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cdsEstab->Close();
    cdsEstab->CommandText = sql;
    cdsEstab->SetParams({valor});
    try {
        cdsEstab->Open();
    } catch (...) {
        // Override cursors are stacked, so the wait cursor must be removed on the failing path as
        // well before the error goes on.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // Lets dbgEstabDblClick accept a row; it stays set for the life of the window.
    m_pesquisou = true;
    edtQuantidade->setText(QString::number(cdsEstab->RecordCount()));
    // Column 1 is visible, and setting the index moves the current row, not just the highlight.
    if (cdsEstab->RecordCount() > 0) dbgEstab->setCurrentIndex(m_cores->index(0, 1));
    // Called directly because currentRowChanged need not fire, for instance when the result is
    // empty; the details of the previous search would then remain.
    mostraLinha();
    dbgEstab->setFocus();
}

// Shows the activity and district of the grid's current row. It reads by row number and does not
// move the dataset's cursor.
void TfrmPesqEstabelec::mostraLinha()
{
    const int linha = dbgEstab->currentIndex().row();
    auto campo = [this, linha](const char* nome) {
        const TField* f = cdsEstab->Active() ? cdsEstab->FindField(QLatin1String(nome)) : nullptr;
        // A closed dataset, an unknown field or a row outside the result (-1 when nothing is
        // current) gives an empty text.
        return f && linha >= 0 && linha < cdsEstab->RecordCount() ? cdsEstab->RowValue(linha, f->Index()).toString() : QString();
    };
    edtAtividade->setText(campo("DESCR"));
    edtBairro->setText(campo("NOME_BAIRROS"));
}

void TfrmPesqEstabelec::dbgEstabDblClick()
{
    const int linha = dbgEstab->currentIndex().row();
    // Enter on an empty grid, or before the first search, does nothing and keeps the window open.
    if (!m_pesquisou || linha < 0 || linha >= cdsEstab->RecordCount()) return;
    // Retorno is filled before accept(), since Pesquisa returns it as soon as the modal loop ends.
    Retorno = cdsEstab->RowValue(linha, cdsEstab->FieldByName(QStringLiteral("COD"))->Index()).toString();
    accept();
}

void TfrmPesqEstabelec::btnPrimeiroClick()
{
    if (cdsEstab->Active() && cdsEstab->RecordCount() > 0) dbgEstab->setCurrentIndex(m_cores->index(0, 1));
    mostraLinha();
}

void TfrmPesqEstabelec::btnUltimoClick()
{
    // Rows count from 0: with 25 records the last is row 24.
    if (cdsEstab->Active() && cdsEstab->RecordCount() > 0)
        dbgEstab->setCurrentIndex(m_cores->index(cdsEstab->RecordCount() - 1, 1));
    mostraLinha();
}

// Handles Enter and Escape for the two edits and the grid. A handled key is consumed, so Enter
// does not also press one of the dialog's default buttons.
bool TfrmPesqEstabelec::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (enter && (watched == edtPesquisa || watched == edtCNPJ)) {
            btnConsultarClick();
            return true;
        }
        if (enter && watched == dbgEstab) {
            dbgEstabDblClick();
            return true;
        }
        if (k == Qt::Key_Escape) {
            Retorno.clear();
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
