/*
 * Shows the day's flow of patients in three tabs, reception, triage and consultation, each a grid
 * over its own dataset. The SQL of the three lists is built once when the window is shown, and
 * CarregaLista then adds a period and an order to it and opens the dataset in packets. Moving in a
 * grid moves the dataset's current record, which updates the reason in the status line and is the
 * record that a double click opens in its own window. The three tabs share one counter label, so
 * whatever loads or switches a list has to refresh it for the tab in view. Handlers report errors
 * with mostraErro but let EAbort pass.
 */
#include "UFluxoAtendimento.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UConsultaMedica.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "URecepcaoRegras.h"
#include "USelRelFluxoAtendimento.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <stdexcept>

REGISTRA_CLASSE(TfrmFluxoAtendimento);

// The order is glued straight after the WHERE text, hence the blanks at both ends. The alias A
// must stand for ATENDNOVO in each query that takes it.
const QString TfrmFluxoAtendimento::OrdemDescendente = QStringLiteral(" ORDER BY A.DATA DESC ");
const QString TfrmFluxoAtendimento::OrdemAscendente = QStringLiteral(" ORDER BY A.DATA ASC ");

namespace {

// In Qt's format letters the case matters: MM is the month and mm the minutes.
const QString kFormatoRelogio = QStringLiteral("dd/MM/yyyy hh:mm:ss");

// The attendance date and time: DATA with the time text HORA ("hhmm"); no
// value when HORA is not a time, so one badly typed row does not stop the list.
const char* const kDataHoraFaa =
    "CASE WHEN A.HORA SIMILAR TO '([01][0-9]|2[0-3])[0-5][0-9]' THEN CAST(A.DATA || ' ' || "
    "SUBSTRING(A.HORA FROM 1 FOR 2) || ':' || SUBSTRING(A.HORA FROM 3 FOR 2) || ':00' AS TIMESTAMP) END";

// Columns of the reception and triage lists. The lookups are outer joins,
// so that the FAA (the list's driving table) is read in the date order.
QString colunasFaa()
{
    // The text stops before FROM so that the triage query can add columns of its own. The aliases
    // are a contract with the rest of the form: FAACOD is read by the double clicks and
    // MOTIVOCONSULTA by the status line.
    return QStringLiteral("SELECT A.COD AS FAACOD, A.PAC AS PACCOD, P.NOME_PACIENTES AS NOMEPAC, A.MOT AS MOTIVOCONSULTA, "
                          "T.NOME AS TIPO_ATEND, A.DATA AS DATAATENDIMENTO, A.MED AS MEDCOD, F.NOME AS MEDNOME, ")
        + QLatin1String(kDataHoraFaa) + QStringLiteral(" AS DATAHORAFAA");
}

// The text starts and ends with a blank because it is joined directly between the FROM and WHERE
// parts. Outer joins also keep an attendance whose patient, type or doctor has no matching row.
const char* const kJuncoesFaa = " LEFT JOIN PACIENTES P ON P.CODI_PACIENTES = A.PAC "
                                "LEFT JOIN TAB_NOME T ON T.SEQ = A.TIPOATEND_COD "
                                "LEFT JOIN FUNCIONARIOS F ON F.COD = A.MED ";

// Paints one list's rows in their stage colours.
class TCorFluxo : public QStyledItemDelegate {
public:
    using TDesenho = void (TfrmFluxoAtendimento::*)(QPainter*, const QStyleOptionViewItem&, const QModelIndex&);
    TCorFluxo(TfrmFluxoAtendimento* form, TDesenho desenho, QObject* parent)
        : QStyledItemDelegate(parent), m_form(form), m_desenho(desenho)
    {
    }
    // The call goes through the member pointer to the form's own drawing method, and the default
    // painting is not called, so that method has to draw the background and the text by itself.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        (m_form->*m_desenho)(painter, option, index);
    }

private:
    // Not owned. The delegate is a child of its grid, which is inside the form, so it does not
    // outlive the form it points to.
    TfrmFluxoAtendimento* m_form;
    TDesenho m_desenho;
};

} // namespace

TfrmFluxoAtendimento::TfrmFluxoAtendimento(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmFluxoAtendimento"));
    setWindowTitle(QStringLiteral("Fluxo de Atendimento"));

    // The datasets come first because the grids' models are built on them. Nothing is opened in
    // the constructor: the lists are loaded in FormShow, after the labels that the scroll handlers
    // write to exist.
    cdsRecepcao = new TClientDataSet(this, QStringLiteral("cdsRecepcao"));
    cdsTriagem = new TClientDataSet(this, QStringLiteral("cdsTriagem"));
    cdsConsulta = new TClientDataSet(this, QStringLiteral("cdsConsulta"));
    for (TClientDataSet* ds : {cdsRecepcao, cdsTriagem, cdsConsulta}) {
        ds->PacketRecords = TamanhoPacote;
        // Without the data module the form can still be built; its datasets then simply have no
        // connection.
        if (dmConexao) ds->SetConnection(&dmConexao->SQLConexao);
    }
    cdsRecepcao->AfterScroll = [this](TClientDataSet& ds) { cdsRecepcaoAfterScroll(ds); };
    cdsTriagem->AfterScroll = [this](TClientDataSet& ds) { cdsTriagemAfterScroll(ds); };
    cdsConsulta->AfterScroll = [this](TClientDataSet& ds) { cdsConsultaAfterScroll(ds); };

    // Period and buttons.
    dtpInicio = componente<QDateEdit>(this, "dtpInicio");
    dtpTermino = componente<QDateEdit>(this, "dtpTermino");
    for (QDateEdit* d : {dtpInicio, dtpTermino}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setDate(QDate::currentDate());
    }
    chkOrdemDesc = botao<QCheckBox>(this, "chkOrdemDesc", QStringLiteral("Ordem descendente de pesquisa"));
    chkOrdemDesc->setChecked(true);
    btnPesquisar = botao<QPushButton>(this, "btnPesquisar", QStringLiteral("&Pesquisar"));
    spbtnRefresh = botao<QToolButton>(this, "spbtnRefresh", QStringLiteral("Recarregar (F5)"));
    spbtnImprimir = botao<QToolButton>(this, "spbtnImprimir", QStringLiteral("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    lblQtdRegistros = componente<QLabel>(this, "lblQtdRegistros");
    lblQtdRegistros->setText(QStringLiteral("0"));

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(rotulo(QStringLiteral("Inicio:"), dtpInicio, this));
    filtro->addWidget(dtpInicio);
    filtro->addWidget(rotulo(QStringLiteral("Término:"), dtpTermino, this));
    filtro->addWidget(dtpTermino);
    filtro->addWidget(chkOrdemDesc);
    filtro->addWidget(btnPesquisar);
    filtro->addWidget(spbtnRefresh);
    filtro->addWidget(spbtnImprimir);
    filtro->addStretch();
    filtro->addWidget(rotulo(QStringLiteral("Qtd. de Registros"), lblQtdRegistros, this));
    filtro->addWidget(lblQtdRegistros);

    // The three lists.
    pctrlPainel = componente<QTabWidget>(this, "pctrlPainel");
    tsRecepcao = componente<QWidget>(pctrlPainel, "tsRecepcao");
    tsTriagem = componente<QWidget>(pctrlPainel, "tsTriagem");
    tsConsulta = componente<QWidget>(pctrlPainel, "tsConsulta");
    // The order of the tabs has to match the values of TLista, since ListaAtiva compares the tab's
    // index with them.
    pctrlPainel->addTab(tsRecepcao, QStringLiteral("Recepção"));
    pctrlPainel->addTab(tsTriagem, QStringLiteral("Triagem"));
    pctrlPainel->addTab(tsConsulta, QStringLiteral("Consulta"));
    dbgrdRecepcao = componente<QTableView>(tsRecepcao, "dbgrdRecepcao");
    dbgrdTriagem = componente<QTableView>(tsTriagem, "dbgrdTriagem");
    dbgrdConsulta = componente<QTableView>(tsConsulta, "dbgrdConsulta");
    criaGrade(tsRecepcao, dbgrdRecepcao, cdsRecepcao, lRecepcao);
    criaGrade(tsTriagem, dbgrdTriagem, cdsTriagem, lTriagem);
    criaGrade(tsConsulta, dbgrdConsulta, cdsConsulta, lConsulta);
    // A view does not take ownership of its delegate, so each one gets its grid as parent and is
    // deleted with it.
    dbgrdRecepcao->setItemDelegate(new TCorFluxo(this, &TfrmFluxoAtendimento::dbgrdRecepcaoDrawColumnCell, dbgrdRecepcao));
    dbgrdTriagem->setItemDelegate(new TCorFluxo(this, &TfrmFluxoAtendimento::dbgrdTriagemDrawColumnCell, dbgrdTriagem));
    dbgrdConsulta->setItemDelegate(new TCorFluxo(this, &TfrmFluxoAtendimento::dbgrdConsultaDrawColumnCell, dbgrdConsulta));

    // Status line: the reason of the current row and the clock.
    stbStatus = componente<QStatusBar>(this, "stbStatus");
    stbStatus->setSizeGripEnabled(false);
    stpMotivo = componente<QLabel>(stbStatus, "stpMotivo");
    stpMotivo->setText(QStringLiteral("Motivo da Consulta"));
    stpDataHora = componente<QLabel>(stbStatus, "stpDataHora");
    stpDataHora->setText(QStringLiteral("DataHora"));
    stbStatus->addWidget(stpMotivo, 1);
    stbStatus->addPermanentWidget(stpDataHora);

    tmrCronometro = new QTimer(this);
    tmrCronometro->setObjectName(QStringLiteral("tmrCronometro"));
    tmrCronometro->setInterval(1000);

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(filtro);
    principal->addWidget(pctrlPainel, 1);
    principal->addLayout(linhaDeBotoes({btnFechar}));
    principal->addWidget(stbStatus);
    resize(900, 500);

    // The signals are connected last, so that building the window does not run the handlers;
    // adding the first tab already emits currentChanged.
    connect(pctrlPainel, &QTabWidget::currentChanged, this, &TfrmFluxoAtendimento::pctrlPainelChange);
    connect(dbgrdRecepcao, &QTableView::doubleClicked, this, &TfrmFluxoAtendimento::dbgrdRecepcaoDblClick);
    connect(dbgrdTriagem, &QTableView::doubleClicked, this, &TfrmFluxoAtendimento::dbgrdTriagemDblClick);
    connect(dbgrdConsulta, &QTableView::doubleClicked, this, &TfrmFluxoAtendimento::dbgrdConsultaDblClick);
    connect(tmrCronometro, &QTimer::timeout, this, &TfrmFluxoAtendimento::tmrCronometroTimer);
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmFluxoAtendimento::btnPesquisarClick);
    connect(spbtnRefresh, &QToolButton::clicked, this, &TfrmFluxoAtendimento::spbtnRefreshClick);
    connect(spbtnImprimir, &QToolButton::clicked, this, &TfrmFluxoAtendimento::spbtnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmFluxoAtendimento::btnFecharClick);
    tmrCronometro->start();
}

TfrmFluxoAtendimento::~TfrmFluxoAtendimento() = default;

// Ties a grid to its dataset. The model is a child of the grid, and the selection is one whole row
// without editing, because the selected row stands for the dataset's current record.
TDataSetModel* TfrmFluxoAtendimento::criaGrade(QWidget* aba, QTableView* grid, TClientDataSet* lista, TLista tipo)
{
    Q_UNUSED(tipo);
    auto* modelo = new TDataSetModel(lista, grid);
    modelo->OnFetchError = &TfrmFluxoAtendimento::mostraErro;
    // The model is set before the selection signal is connected further down, since setModel gives
    // the view a new selection model and a connection made earlier would stay with the old one.
    grid->setModel(modelo);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(20);
    auto* l = new QVBoxLayout(aba);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(grid);
    // The grid's row is the list's current record.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [lista](const QModelIndex& atual) {
                // Rows count from 0 and records from 1, so row 4 is record 5. Comparing first
                // avoids moving a dataset that is already there, and with it a needless
                // AfterScroll.
                if (atual.isValid() && lista->Active() && lista->RecNo() != atual.row() + 1) lista->SetRecNo(atual.row() + 1);
            });
    // Packets read as the grid scrolls count at once.
    connect(lista, &TClientDataSet::rowsAppended, this, [this, lista] {
        // The counter is shared, so rows arriving for a list whose tab is hidden must not
        // overwrite the number of the visible one.
        if (lista == ListaAtiva()) mostraQuantidade(lista);
    });
    return modelo;
}

// Maps a dataset to its grid; whatever is neither triage nor consultation gets the reception grid.
QTableView* TfrmFluxoAtendimento::grade(TClientDataSet* lista) const
{
    if (lista == cdsTriagem) return dbgrdTriagem;
    if (lista == cdsConsulta) return dbgrdConsulta;
    return dbgrdRecepcao;
}

TClientDataSet* TfrmFluxoAtendimento::ListaAtiva() const
{
    // The default branch covers the reception tab and also an index of -1, so the result is not
    // null once the datasets are created.
    switch (pctrlPainel->currentIndex()) {
    case lTriagem: return cdsTriagem;
    case lConsulta: return cdsConsulta;
    default: return cdsRecepcao;
    }
}

// Database errors carry their own message, other exceptions just what(), read as UTF-8. The cast
// on the pointer gives null for other types, so it serves as the test. The grids' models also
// report here when reading a further packet fails.
void TfrmFluxoAtendimento::mostraErro(const std::exception& e)
{
    if (auto* db = dynamic_cast<const DbError*>(&e)) TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + db->message());
    else TFuncaoGeral::Mensagem(QStringLiteral("Erro: ") + QString::fromUtf8(e.what()));
}

// ---------------------------------------------------------------- queries

void TfrmFluxoAtendimento::MontaConsultas(QString& recepcao, QString& triagem, QString& consulta, QVariantList& parametros)
{
    // Only the FAAs of the session's allowed units, as the reception lists
    // them; the administrator sees every unit.
    parametros.clear();
    // The filter writes its placeholders in the text and their values in parametros. The same text
    // ends all three queries, so one list of values serves them all, and these placeholders come
    // before those of the period.
    const QString unidades = TFuncaoGeral::UsuarioMaster()
                                 ? QString()
                                 : TRecepcaoRegras::FiltroUnidadesSessao(QStringLiteral("A.UNID"), parametros);
    // Waiting at reception means no triage dates and no temperature, height or weight, where null
    // and zero count the same. An attendance with a weight but without a triage start is therefore
    // in neither this list nor the triage one.
    recepcao = colunasFaa() + QStringLiteral(" FROM ATENDNOVO A") + QLatin1String(kJuncoesFaa)
        + QStringLiteral("WHERE COALESCE(A.TEMP, 0) = 0 AND COALESCE(A.ALTURA, 0) = 0 AND COALESCE(A.PESO, 0) = 0 "
                         "AND A.TRIAGEM_INIC IS NULL AND A.TRIAGEM_TERM IS NULL")
        + unidades;
    // A triage start is enough to be listed, so the attendance stays here after the triage ends,
    // with the status TERMINADO. CoresLinha compares that exact word, so the two must change
    // together.
    triagem = colunasFaa()
        + QStringLiteral(", A.TRIAGEM_INIC, A.TRIAGEM_TERM, "
                         "CASE WHEN A.TRIAGEM_TERM IS NOT NULL THEN 'TERMINADO' ELSE 'EM ANDAMENTO' END AS STATUS "
                         "FROM ATENDNOVO A")
        + QLatin1String(kJuncoesFaa) + QStringLiteral("WHERE A.TRIAGEM_INIC IS NOT NULL") + unidades;
    // The condition on C.INICIO drops attendances without a consultation, so the outer join
    // behaves here as an inner one. An attendance with two started consultations gives two rows,
    // told apart by NROCONS, which is the number the double click opens.
    consulta = QStringLiteral(
                   "SELECT C.COD AS NROCONS, C.CODREP AS FAACOD, A.PAC AS PACCOD, A.MED AS CODMED, F.NOME AS MEDNOME, "
                   "A.DATA, A.MOT AS MOTIVOCONSULTA, C.PRONT, P.NOME_PACIENTES AS NOMEPAC, C.INICIO, C.TERMINO, "
                   "CASE WHEN C.TERMINO IS NOT NULL THEN 'TERMINADO' ELSE 'EM ANDAMENTO' END AS STATUS "
                   "FROM ATENDNOVO A "
                   "LEFT JOIN CONSULTANOVO C ON C.CODREP = A.COD "
                   "LEFT JOIN PACIENTES P ON P.CODI_PACIENTES = A.PAC "
                   "LEFT JOIN FUNCIONARIOS F ON F.COD = A.MED "
                   "WHERE C.INICIO IS NOT NULL")
        + unidades;
}

// Opens one list with an optional period. Mind the order of the last two arguments: the final date
// comes before the initial one, and as both are QDate a swap compiles and gives a BETWEEN with no
// rows. Errors are reported here and not passed on, so the caller goes on with the next list.
void TfrmFluxoAtendimento::CarregaLista(TClientDataSet* lista, const QString& sqlBase, const QString& ordem,
                                        const QDate& dataFinal, const QDate& dataInicial)
{
    try {
        // The list is read again every time, with or without a period.
        lista->Close();
        // The work is done on a copy, so the dates of one search do not pile up in ParametrosBase.
        // The unit values stay first and the dates follow, in the order of the question marks in
        // the text.
        QVariantList parametros = ParametrosBase;
        // The callers pass both dates or neither; invalid dates mean no period. The text can start
        // with AND because each base query ends inside its WHERE clause.
        if (dataInicial.isValid() || dataFinal.isValid()) {
            lista->CommandText = sqlBase + QStringLiteral(" AND A.DATA BETWEEN ? AND ? ") + ordem;
            parametros << dataInicial << dataFinal;
        } else {
            lista->CommandText = sqlBase + ordem;
        }
        lista->ClearParams();
        lista->SetParams(parametros);
        lista->Open();
        mostraQuantidade(lista);
    } catch (const EAbort&) {
        // EAbort is caught ahead of the general case and thrown again, so that a cancelled
        // operation is not shown as an error.
        throw;
    } catch (const std::exception& e) {
        mostraErro(e);
    }
}

void TfrmFluxoAtendimento::mostraQuantidade(TClientDataSet* lista)
{
    // While packets remain, the rows read so far and a "+".
    const int n = lista->Active() ? lista->RecordCount() : 0;
    // With 200 rows read and more to come the label shows "200+"; once the last packet is in, it
    // shows the plain number. A closed list shows 0.
    lblQtdRegistros->setText(QString::number(n) + (lista->PacketsPending() ? QStringLiteral("+") : QString()));
}

// Reloads the three lists without a period and in descending order, whatever the dates and the
// check box say. Each load writes the shared counter, so callers must set it again for the visible
// tab.
void TfrmFluxoAtendimento::recarregaTudo()
{
    CarregaLista(cdsRecepcao, SqlRecepcao, OrdemDescendente, QDate(), QDate());
    CarregaLista(cdsTriagem, SqlTriagem, OrdemDescendente, QDate(), QDate());
    CarregaLista(cdsConsulta, SqlConsulta, OrdemDescendente, QDate(), QDate());
}

// ---------------------------------------------------------------- handlers

void TfrmFluxoAtendimento::FormShow(QObject* Sender)
{
    try {
        TfrmCustomBase::FormShow(Sender);
        resize(width(), 500);
        stpDataHora->setText(QDateTime::currentDateTime().toString(kFormatoRelogio));
        dtpInicio->setDate(QDate::currentDate());
        dtpTermino->setDate(QDate::currentDate());
        // The queries have to be built before the first load, as their texts are empty until then.
        // The allowed units are taken at this moment and stay in use until the window is shown
        // again.
        MontaConsultas(SqlRecepcao, SqlTriagem, SqlConsulta, ParametrosBase);
        recarregaTudo();
        // The last list loaded was the consultation's, so the counter is put back to the
        // reception's.
        mostraQuantidade(cdsRecepcao);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        mostraErro(e);
    }
}

void TfrmFluxoAtendimento::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_F5) {
        // F5 reloads the three lists (not the base's reopening of every dataset).
        spbtnRefreshClick();
        // Clearing the key marks it as handled, and returning keeps the base handler from seeing
        // F5.
        Key = 0;
        return;
    }
    TfrmCustomBase::FormKeyDown(Sender, Key, Shift);
}

void TfrmFluxoAtendimento::pctrlPainelChange()
{
    // The number of the tab just opened has to be written again, since the label still holds that
    // of the previous one.
    mostraQuantidade(ListaAtiva());
}

// Copies the current record's reason to the status line and clears it when the list is closed or
// has no rows, where there would be no record to read. It runs inside the dataset's scroll event,
// so errors are shown here.
void TfrmFluxoAtendimento::mostraMotivo(TClientDataSet& lista)
{
    try {
        const bool temLinha = lista.Active() && !lista.IsEmpty();
        stpMotivo->setText(temLinha ? lista.FieldByName(QStringLiteral("MOTIVOCONSULTA"))->AsString() : QString());
    } catch (const std::exception& e) {
        mostraErro(e);
    }
}

void TfrmFluxoAtendimento::cdsRecepcaoAfterScroll(TClientDataSet& DataSet) { mostraMotivo(DataSet); }
void TfrmFluxoAtendimento::cdsTriagemAfterScroll(TClientDataSet& DataSet) { mostraMotivo(DataSet); }
void TfrmFluxoAtendimento::cdsConsultaAfterScroll(TClientDataSet& DataSet) { mostraMotivo(DataSet); }

// Reception rows have one colour pair, as that list has no status. In the others TERMINADO is
// green, and anything else, an empty status included, gets the orange of one in progress. Trimming
// lets a status padded with blanks still match.
TfrmFluxoAtendimento::TCores TfrmFluxoAtendimento::CoresLinha(TLista lista, const QString& status)
{
    if (lista == lRecepcao) return {QColor(173, 216, 230), QColor(Qt::black)};
    if (status.trimmed() == QLatin1String("TERMINADO")) return {QColor(192, 220, 192), QColor(0, 100, 0)};
    return {QColor(255, 128, 0), QColor(139, 0, 0)};
}

// Draws one cell for the three grids: the colours come from the list's type and the row's status,
// the text and alignment from the model.
void TfrmFluxoAtendimento::desenhaCelula(TLista tipo, TClientDataSet* lista, QPainter* painter,
                                         const QStyleOptionViewItem& option, const QModelIndex& index)
{
    QString status;
    if (tipo != lRecepcao && lista->Active()) {
        // The status is read by row number and not through the current record, so painting does
        // not move the dataset. A missing STATUS column leaves the text empty.
        if (const TField* f = lista->FindField(QStringLiteral("STATUS"))) status = lista->RowValue(index.row(), f->Index()).toString();
    }
    const TCores cores = CoresLinha(tipo, status);
    // The painter is shared with the cells drawn next, so its pen and font are put back by the
    // restore at the end.
    painter->save();
    painter->fillRect(option.rect, cores.Fundo);
    painter->setPen(cores.Texto);
    QFont fonte = option.font;
    // The current row stands out by its type, keeping its colours.
    if (option.state & QStyle::State_Selected) fonte.setBold(true);
    painter->setFont(fonte);
    const QString texto = index.data(Qt::DisplayRole).toString();
    const QVariant alinhamento = index.data(Qt::TextAlignmentRole);
    // Cells without an alignment from the model are drawn at the left and centred in height.
    const int alinha = alinhamento.isValid() ? alinhamento.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
    const QRect area = option.rect.adjusted(3, 0, -3, 0);
    // The text is cut with the metrics of the font actually used; a selected row is bold and
    // wider, so measuring with the normal font would let it run past the cell.
    painter->drawText(area, alinha, QFontMetrics(fonte).elidedText(texto, Qt::ElideRight, area.width()));
    painter->restore();
}

// One method per grid, with the signature the delegate's member pointer requires; each just
// supplies its list and type.
void TfrmFluxoAtendimento::dbgrdRecepcaoDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option,
                                                       const QModelIndex& index)
{
    desenhaCelula(lRecepcao, cdsRecepcao, painter, option, index);
}

void TfrmFluxoAtendimento::dbgrdTriagemDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option,
                                                      const QModelIndex& index)
{
    desenhaCelula(lTriagem, cdsTriagem, painter, option, index);
}

void TfrmFluxoAtendimento::dbgrdConsultaDrawColumnCell(QPainter* painter, const QStyleOptionViewItem& option,
                                                       const QModelIndex& index)
{
    desenhaCelula(lConsulta, cdsConsulta, painter, option, index);
}

void TfrmFluxoAtendimento::dbgrdRecepcaoDblClick()
{
    try {
        // The double click acts on the dataset's current record, which the selection has already
        // moved to the clicked row, so the clicked index is not needed. Without rows there is no
        // record to open.
        if (!cdsRecepcao->Active() || cdsRecepcao->IsEmpty()) return;
        TFuncaoLocal::AbreRecepcao(cdsRecepcao->FieldByName(QStringLiteral("FAACOD"))->AsString());
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        mostraErro(e);
    }
}

void TfrmFluxoAtendimento::dbgrdTriagemDblClick()
{
    try {
        if (!cdsTriagem->Active() || cdsTriagem->IsEmpty()) return;
        // The number is copied before the other window opens, so nothing that happens while it
        // opens can change which attendance is looked up.
        const QString faa = cdsTriagem->FieldByName(QStringLiteral("FAACOD"))->AsString();
        TFuncaoConfig::AbreForm(QStringLiteral("frmTriagem"), 0, 0, 0);
        QWidget* form = TFuncaoConfig::LocalizaForm(QStringLiteral("frmTriagem"));
        if (!form) return;   // not opened: the opener has said why
        auto* edtNroFAA = form->findChild<QLineEdit*>(QStringLiteral("edtNroFAA"));
        // Thrown to reach the handler below, which shows the text to the user like any other
        // error.
        if (!edtNroFAA) throw std::runtime_error("A janela de triagem não tem o número da FAA.");
        edtNroFAA->setFocus(Qt::OtherFocusReason);
        // Setting the text from code does not emit editingFinished, so the field's exit handling
        // has to be started by hand. The slot is tried by name first, and when the call fails the
        // signal is emitted instead.
        edtNroFAA->setText(faa);
        // Its exit handler moves its list to the FAA.
        if (!QMetaObject::invokeMethod(form, "edtNroFAAExit", Qt::DirectConnection)) Q_EMIT edtNroFAA->editingFinished();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        mostraErro(e);
    }
}

void TfrmFluxoAtendimento::dbgrdConsultaDblClick()
{
    try {
        if (!cdsConsulta->Active() || cdsConsulta->IsEmpty()) return;
        const QString consulta = cdsConsulta->FieldByName(QStringLiteral("NROCONS"))->AsString();
        TFuncaoConfig::AbreForm(QStringLiteral("frmConsultaMedica"), 0, 0, 0);
        // The cast gives null both when the window was not opened and when a window of that name
        // is of another class; in either case there is nothing to fill in.
        auto* form = qobject_cast<TfrmConsultaMedica*>(TFuncaoConfig::LocalizaForm(QStringLiteral("frmConsultaMedica")));
        if (!form) return;
        form->edtCodCons->setFocus(Qt::OtherFocusReason);
        form->edtCodCons->setText(consulta);
        // Called directly because filling the field from code does not run its exit handler. The
        // focus moves to the date after that, once the consultation's number has been handled.
        form->edtCodConsExit();
        form->dbedtData->setFocus(Qt::OtherFocusReason);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        mostraErro(e);
    }
}

void TfrmFluxoAtendimento::tmrCronometroTimer()
{
    stpDataHora->setText(QDateTime::currentDateTime().toString(kFormatoRelogio));
}

// Searches the visible tab alone with the chosen period and order; the other two lists keep what
// they had.
void TfrmFluxoAtendimento::btnPesquisarClick()
{
    try {
        const QDate inicio = dtpInicio->date(), termino = dtpTermino->date();
        // Equal dates are accepted and search that single day, since BETWEEN includes both ends.
        if (termino < inicio) {
            TFuncaoGeral::Mensagem(QStringLiteral("Data de Término não pode ser menor do que Data Inicial"));
            return;
        }
        const QString ordem = chkOrdemDesc->isChecked() ? OrdemDescendente : OrdemAscendente;
        TClientDataSet* lista = ListaAtiva();
        const QString& base = lista == cdsTriagem ? SqlTriagem : lista == cdsConsulta ? SqlConsulta : SqlRecepcao;
        // The final date goes first, as CarregaLista's parameters are declared.
        CarregaLista(lista, base, ordem, termino, inicio);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        mostraErro(e);
    }
}

void TfrmFluxoAtendimento::spbtnRefreshClick()
{
    try {
        recarregaTudo();
        // The reload leaves the consultation's number in the counter, so it is set again for the
        // tab in view.
        mostraQuantidade(ListaAtiva());
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        mostraErro(e);
    }
}

void TfrmFluxoAtendimento::spbtnImprimirClick()
{
    try {
        auto selecao = std::make_unique<TfrmSelRelFluxoAtendimento>();
        // release() gives up the pointer at the call, so this function no longer deletes the
        // window; until then the unique_ptr holds it.
        TFuncaoConfig::MostraModal(selecao.release(), true);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        mostraErro(e);
    }
}

void TfrmFluxoAtendimento::btnFecharClick()
{
    fechaJanela();
}
