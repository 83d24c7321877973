/*
 * Lists receptions and returns the key field of the one picked. The caller's query, or the wider
 * one built by btnTodosClick, is loaded by CarregaRecepcoes into cdsSemConsulta, and a proxy
 * filter decides which loaded rows the grid shows. Typing a name changes only that filter and runs
 * no query. Grid rows are therefore proxy rows, and ValorVisivel maps them back to the dataset.
 * m_linhaEscolhida must be set by a click or Enter before a row is accepted, and loading or
 * sorting clears it.
 */
#include "UPesqRecepcoes.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmPesqRecepcoes);

namespace {

// Rows without consultation (while no name is typed), or rows whose name
// holds the typed text.
class TFiltroRecepcoes : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    TClientDataSet* ds = nullptr;
    QString campoNome;
    QString texto;
    // Applies only while texto has fewer than two characters; a longer text searches all loaded
    // rows, with or without consultation.
    bool somenteSemConsulta = true;
    // The proxy cannot notice changes to these plain fields, so call this after setting them.
    void refiltra() { invalidateFilter(); }

protected:
    // linha is a row of the source model, not of the grid.
    bool filterAcceptsRow(int linha, const QModelIndex&) const override
    {
        if (!ds) return true;
        if (texto.size() >= 2) {
            const TField* f = ds->FindField(campoNome);
            // Matches anywhere in the name and ignores case: "an" finds "JOANA". If the query has
            // no such field, no row passes.
            return f && ds->RowValue(linha, f->Index()).toString().toUpper().contains(texto.toUpper());
        }
        if (!somenteSemConsulta) return true;
        const TField* c = ds->FindField(QStringLiteral("NROCONS"));
        // A null NROCONS means no consultation. A query without that field shows all its rows.
        return !c || ds->RowValue(linha, c->Index()).isNull();
    }
};

} // namespace

TfrmPesqRecepcoes::TfrmPesqRecepcoes(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPesqRecepcoes"));
    setWindowTitle(QStringLiteral("Pesquisa de Recepções / FAA"));
    cdsSemConsulta = new TClientDataSet(this, QStringLiteral("cdsSemConsulta"));
    if (dmConexao) cdsSemConsulta->SetConnection(&dmConexao->SQLConexao);
    edtPesq = componente<QLineEdit>(this, "edtPesq");
    edtQuant = componente<QLineEdit>(this, "edtQuant");
    edtQuant->setReadOnly(true);
    grdSemConsulta = componente<QTableView>(this, "grdSemConsulta");
    m_modelo = new TDataSetModel(cdsSemConsulta, this);
    m_modelo->SetColumns({QStringLiteral("DATA"), QStringLiteral("NROFAA"), QStringLiteral("PAC"), QStringLiteral("NOMEPAC"),
                          QStringLiteral("CODMED"), QStringLiteral("NOME")},
                         {QStringLiteral("Data"), QStringLiteral("Número FAA"), QStringLiteral("Paciente"),
                          QStringLiteral("Nome do Paciente"), QStringLiteral("Servidor"), QStringLiteral("Nome do Servidor")});
    auto* filtro = new TFiltroRecepcoes(this);
    // Set before the source model, so the filter has its dataset by the time it tests rows.
    filtro->ds = cdsSemConsulta;
    filtro->setSourceModel(m_modelo);
    m_filtro = filtro;
    grdSemConsulta->setModel(m_filtro);
    grdSemConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdSemConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    grdSemConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSemConsulta->horizontalHeader()->setStretchLastSection(true);
    dbedtMotivo = componente<QLineEdit>(this, "dbedtMotivo");
    dbedtMotivo->setReadOnly(true);
    btnTodos = botao<QPushButton>(this, "btnTodos", QStringLiteral("Mostrar Todas"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    auto* topo = new QGridLayout;
    topo->addWidget(rotulo(QStringLiteral("Nome do Paciente.:"), edtPesq, this), 0, 0);
    topo->addWidget(edtPesq, 0, 1);
    topo->addWidget(edtQuant, 0, 2);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(grdSemConsulta, 1);
    auto* motivo = new QGridLayout;
    motivo->addWidget(rotulo(QStringLiteral("Motivo da Consulta.:"), dbedtMotivo, this), 0, 0);
    motivo->addWidget(dbedtMotivo, 0, 1);
    principal->addLayout(motivo);
    principal->addLayout(linhaDeBotoes({btnTodos, btnFechar}));
    resize(700, 525);

    connect(edtPesq, &QLineEdit::textChanged, this, &TfrmPesqRecepcoes::edtPesqChange);
    connect(btnTodos, &QPushButton::clicked, this, &TfrmPesqRecepcoes::btnTodosClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmPesqRecepcoes::btnFecharClick);
    connect(grdSemConsulta, &QTableView::clicked, this, &TfrmPesqRecepcoes::grdSemConsultaCellClick);
    connect(grdSemConsulta, &QTableView::doubleClicked, this, &TfrmPesqRecepcoes::grdSemConsultaDblClick);
    connect(grdSemConsulta->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TfrmPesqRecepcoes::grdSemConsultaTitleClick);
    // Must follow setModel, which creates the selection model used here. mostraLinha then fills
    // the reason box by hand, as it is not bound to the dataset.
    connect(grdSemConsulta->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmPesqRecepcoes::mostraLinha);
    edtPesq->installEventFilter(this);
    grdSemConsulta->installEventFilter(this);
}

void TfrmPesqRecepcoes::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmPesqRecepcoes::FormShow()
{
    // Read again at each show; btnTodosClick derives its period from it.
    DiasConsulta = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("FAA_Consulta"), 30);
}

QString TfrmPesqRecepcoes::Pesquisa(const QString& campoChave, const QString& campoNome, const QString& sql,
                                    const QVariantList& parametros)
{
    // Loads before the window opens, so an exception from the query reaches the caller without the
    // dialog being shown.
    CarregaRecepcoes(campoChave, campoNome, sql, parametros);
    if (AoExibir) {
        // Runs inside the loop started by exec. The hook is copied in case it replaces AoExibir,
        // and the window is rejected if still open, so the call cannot hang.
        QTimer::singleShot(0, this, [this] {
            const auto gancho = AoExibir;
            if (gancho && isVisible()) gancho(*this);
            if (isVisible()) reject();
        });
    }
    exec();
    // Empties the box for the next use. edtPesqChange ignores empty text, so the list is not
    // filtered again.
    edtPesq->clear();
    return Retorno;
}

void TfrmPesqRecepcoes::CarregaRecepcoes(const QString& campoChave, const QString& campoNome, const QString& sql,
                                         const QVariantList& parametros)
{
    Retorno.clear();
    // Kept in upper case, so callers may write "NroFAA" for the field NROFAA.
    m_campoChave = campoChave.toUpper();
    m_campoNome = campoNome.toUpper();
    m_linhaEscolhida = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cdsSemConsulta->Close();
    cdsSemConsulta->CommandText = sql;
    cdsSemConsulta->SetParams(parametros);
    try {
        cdsSemConsulta->Open();
    } catch (...) {
        // Override cursors stack, so each set needs one restore; without this one a failed query
        // would leave the wait cursor on.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    auto* f = static_cast<TFiltroRecepcoes*>(m_filtro);
    f->campoNome = m_campoNome;
    // Each load starts again with only the rows without consultation, whatever was searched
    // before.
    f->somenteSemConsulta = true;
    f->texto.clear();
    // Column -1 removes the sort chosen by a title click and returns to the order of the query.
    m_filtro->sort(-1);
    f->refiltra();
    atualizaContagem();
    if (LinhasVisiveis() > 0) grdSemConsulta->setCurrentIndex(m_filtro->index(0, 0));
}

int TfrmPesqRecepcoes::LinhasVisiveis() const { return m_filtro->rowCount(); }

QString TfrmPesqRecepcoes::ValorVisivel(int linha, const QString& campo) const
{
    const TField* f = cdsSemConsulta->FindField(campo);
    // The row is a grid row. No selection gives row -1, which ends here with an empty string.
    if (!f || linha < 0 || linha >= m_filtro->rowCount()) return QString();
    // With a filter or sort active the numbers differ: grid row 0 may be dataset row 5.
    const int origem = m_filtro->mapToSource(m_filtro->index(linha, 0)).row();
    return cdsSemConsulta->RowValue(origem, f->Index()).toString();
}

void TfrmPesqRecepcoes::atualizaContagem()
{
    // Counts the rows that pass the filter, not the records loaded.
    edtQuant->setText(QString::number(LinhasVisiveis()) + QStringLiteral(" FAAs"));
}

void TfrmPesqRecepcoes::mostraLinha()
{
    dbedtMotivo->setText(ValorVisivel(grdSemConsulta->currentIndex().row(), QStringLiteral("MOT")));
}

void TfrmPesqRecepcoes::btnTodosClick()
{
    btnTodos->setEnabled(false);
    // The aliases supply the field names that the grid columns and the filter look for. The left
    // join on consultanovo leaves nrocons null for an attendance without consultation, and gives
    // one row per consultation when there are several.
    QString sql = QStringLiteral(
        "select a.cod nrofaa, a.data, c.cod nrocons, a.pac, p.nome_pacientes nomepac, a.med codmed, f.nome, a.mot "
        "from atendnovo a join pacientes p on p.codi_pacientes = a.pac "
        "left join funcionarios f on f.cod = a.med left join consultanovo c on c.codrep = a.cod where a.data > ?");
    const QDate sessao = dmGeral ? dmGeral->DataSessao : QDate::currentDate();
    // With DiasConsulta at 30 this is 180 days before the session date, and the ">" leaves that
    // day itself out. It must be the first value, since its placeholder comes before those of the
    // units.
    QVariantList params{sessao.addDays(-6 * DiasConsulta)};
    // Still only the units the session may see.
    if (!TFuncaoGeral::UsuarioMaster() && dmConexao) {
        QStringList marcas;
        for (const QString& u : TFuncaoGeral::RemoveParenteses(dmConexao->UnidadesPermitidas)
                                    .split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // One placeholder per unit keeps the values bound: the list "3,7" gives "?,?" with 3
            // and 7.
            marcas << QStringLiteral("?");
            params << u.trimmed().toLongLong();
        }
        // An empty "in ()" is not valid SQL, so with no listed unit the session's own unit is
        // used.
        if (marcas.isEmpty()) {
            marcas << QStringLiteral("?");
            params << dmConexao->CodigoUnidade.toLongLong();
        }
        sql += QStringLiteral(" and a.unid in (") + marcas.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    sql += QStringLiteral(" order by a.data desc, a.cod");
    // Also resets the filter, so of these rows only those without consultation show until a name
    // is typed.
    CarregaRecepcoes(QStringLiteral("NroFAA"), QStringLiteral("NomePac"), sql, params);
    // With the focus on the grid, typing a letter starts a name search.
    grdSemConsulta->setFocus();
}

void TfrmPesqRecepcoes::edtPesqChange(const QString& texto)
{
    if (texto.isEmpty()) return;   // emptying the box leaves the list as it was
    auto* f = static_cast<TFiltroRecepcoes*>(m_filtro);
    f->texto = texto;
    // One letter is too short to filter by name, but it lifts the limit on consultations: "J"
    // shows all loaded rows and "JO" only the names holding it. The limit stays off until the next
    // load.
    if (texto.size() < 2) f->somenteSemConsulta = false;
    f->refiltra();
    atualizaContagem();
}

void TfrmPesqRecepcoes::grdSemConsultaCellClick() { m_linhaEscolhida = true; }

void TfrmPesqRecepcoes::grdSemConsultaDblClick()
{
    if (!m_linhaEscolhida || LinhasVisiveis() == 0) return;
    // Reads through the proxy, so the key belongs to the row seen on screen.
    Retorno = ValorVisivel(grdSemConsulta->currentIndex().row(), m_campoChave);
    accept();
}

void TfrmPesqRecepcoes::grdSemConsultaTitleClick(int coluna)
{
    // Sorts only the proxy; the dataset keeps the order of the query.
    m_filtro->sort(coluna, Qt::AscendingOrder);
    m_ordemAsc = !m_ordemAsc;
    // Another row may now be in the clicked place, so a new click or Enter is needed.
    m_linhaEscolhida = false;
    if (LinhasVisiveis() > 0) grdSemConsulta->setCurrentIndex(m_filtro->index(0, 0));
}

void TfrmPesqRecepcoes::grdSemConsultaKeyPress(QChar tecla)
{
    if ((tecla >= QLatin1Char('a') && tecla <= QLatin1Char('z')) || (tecla >= QLatin1Char('A') && tecla <= QLatin1Char('Z'))) {
        // Replaces any earlier search and fires edtPesqChange. The cursor goes after the letter,
        // so the next key typed continues the name. Digits and accented letters do not start a
        // search.
        edtPesq->setText(QString(tecla));
        edtPesq->setCursorPosition(1);
        edtPesq->setFocus();
    }
}

void TfrmPesqRecepcoes::btnFecharClick()
{
    edtPesq->clear();
    reject();
}

bool TfrmPesqRecepcoes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == grdSemConsulta) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // Enter stands for the click that grdSemConsultaDblClick requires.
                m_linhaEscolhida = true;
                grdSemConsultaDblClick();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                reject();
                return true;
            }
            // Not consumed: the event goes on to normal handling after the letter is copied to the
            // search box.
            if (!k->text().isEmpty()) grdSemConsultaKeyPress(k->text().at(0));
        } else if (watched == edtPesq) {
            if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) {
                grdSemConsulta->setFocus();
                // Arrows in the search box move to the grid and step one row. From row 0, Down
                // selects row 1 and Up gives -1, which the range check ignores; with no current
                // row, Down selects row 0.
                const int r = grdSemConsulta->currentIndex().row() + (k->key() == Qt::Key_Up ? -1 : 1);
                if (r >= 0 && r < LinhasVisiveis()) grdSemConsulta->setCurrentIndex(m_filtro->index(r, 0));
                return true;
            }
            // In the search box Enter accepts only a row already clicked; otherwise the key
            // follows its normal path.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m_linhaEscolhida) {
                grdSemConsultaDblClick();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
