/*
 * Shows the referral requests of one patient, newest first, with the appointment details of the
 * selected one. Leaving the code field or picking a patient in the search both lead to
 * edtCodPacExit, which looks up the patient, chooses a query through Comando and reopens
 * cdsConsulta. The grid and the boxes below it share that dataset: selecting a row moves its
 * current record, and the bound boxes read from that record. The window is for reading only, so
 * its fields are marked read-only after each load.
 */
#include "UCentralConsulta.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "UCentral.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesquisaPacientes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCentralConsulta);

namespace {
#define S QStringLiteral
} // namespace

TfrmCentralConsulta::TfrmCentralConsulta(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCentralConsulta"));
    setWindowTitle(S("Central de Marcação - Consulta por Paciente"));
    cdsConsulta = new TClientDataSet(this, S("cdsConsulta"));

    // Makes a read-only box; a width of 0 means no limit.
    auto leitura = [this](QWidget* pai, const char* nome, int largura = 0) {
        auto* e = componente<QLineEdit>(pai, nome);
        if (largura) e->setMaximumWidth(largura);
        e->setReadOnly(true);
        return e;
    };
    edtCodPac = componente<QLineEdit>(this, "edtCodPac");
    edtCodPac->setMaximumWidth(90);
    Central::SoDigitos(edtCodPac);
    // Without this filter neither F2 nor leaving the field would reach eventFilter, and a typed
    // code would load nothing.
    edtCodPac->installEventFilter(this);
    spbtnPesqPac = botao<QToolButton>(this, "spbtnPesqPac", S("..."));
    spbtnPesqPac->setToolTip(S("Pesquisar as datas de agendamento de Consultas"));
    // A click on the button leaves the focus in the code field, so the half-typed code is not
    // looked up before the search opens.
    spbtnPesqPac->setFocusPolicy(Qt::NoFocus);
    edtNomePac = leitura(this, "edtNomePac");
    edtNomePac->setFocusPolicy(Qt::NoFocus);
    edtNasc = leitura(this, "edtNasc", 110);
    edtIdade = leitura(this, "edtIdade");
    edtIdade->setAccessibleName(S("Idade"));
    for (QLineEdit* e : {edtNasc, edtIdade}) e->setFocusPolicy(Qt::NoFocus);

    grdConsulta = componente<QTableView>(this, "grdConsulta");
    grdConsulta->setAccessibleName(S("Consultas"));
    m_modelo = new TDataSetModel(cdsConsulta, this);
    // The two lists pair up by position: a column added to one needs its title at the same place
    // in the other.
    m_modelo->SetColumns({S("DATAENC"), S("NOMESTAT"), S("NOMETIPO"), S("MEDICO")},
                         {S("Data"), S("Status"), S("Tipo de Especialidade"), S("Médico Solicitante")});
    grdConsulta->setModel(m_modelo);
    grdConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    grdConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdConsulta->horizontalHeader()->setStretchLastSection(true);
    // Connected after setModel, because the view gets a new selection model there and a connection
    // to an earlier one would be lost. Model rows count from 0 and records from 1, so row 0
    // selects record 1. The checks skip an invalid index, a closed dataset and a row beyond the
    // records now loaded.
    connect(grdConsulta->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && cdsConsulta->Active() && i.row() < cdsConsulta->RecordCount()) cdsConsulta->SetRecNo(i.row() + 1);
    });

    auto* grpMarc = new QGroupBox(S(" Marcação de Consulta "), this);
    dbedtData = leitura(grpMarc, "dbedtData", 110);
    dbedtHora = leitura(grpMarc, "dbedtHora", 70);
    dbedtNumero = leitura(grpMarc, "dbedtNumero", 160);
    dbedtMedico = leitura(grpMarc, "dbedtMedico");
    dbedtSala = leitura(grpMarc, "dbedtSala", 140);
    dbedtSequencia = leitura(grpMarc, "dbedtSequencia", 160);
    dbedtLocal = leitura(grpMarc, "dbedtLocal", 90);
    dbedtNomeLocal = leitura(grpMarc, "dbedtNomeLocal");
    dbmmObsv = componente<QPlainTextEdit>(grpMarc, "dbmmObsv");
    dbmmObsv->setAccessibleName(S("Observação"));
    // Tab moves on to the next control instead of being typed into the notes.
    dbmmObsv->setTabChangesFocus(true);
    dbmmObsv->setMaximumHeight(70);
    // Each name must be a column or alias returned by both forms of Comando, since the same boxes
    // serve either query.
    const std::pair<QLineEdit*, const char*> campos[] = {
        {dbedtData, "DATACONSULTA"}, {dbedtHora, "HORACONSULTA"},  {dbedtNumero, "NUMAGEND"}, {dbedtMedico, "MEDICOAT"},
        {dbedtSala, "SALA"},         {dbedtSequencia, "SEQUENCIA"}, {dbedtLocal, "LOCAL"},     {dbedtNomeLocal, "NOMELOCA"}};
    for (const auto& [e, c] : campos) DataBinding::bindEdit(e, cdsConsulta, QLatin1String(c));
    DataBinding::bindMemo(dbmmObsv, cdsConsulta, S("OBSV"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(S("Paciente:"), edtCodPac, this));
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodPac, spbtnPesqPac, edtNomePac}) topo->addWidget(w);
    topo->addWidget(rotulo(S("Dt Nasc:"), edtNasc, this));
    topo->addWidget(edtNasc);
    topo->addWidget(rotulo(S("Idade:"), edtIdade, this));
    topo->addWidget(edtIdade);
    // Adds one grid row: the caption in column 0 and the widgets side by side in column 1. The
    // caption belongs to the first widget, so the list must not be empty; captions for later
    // widgets are passed inside the list.
    auto linha = [grpMarc](QGridLayout* g, int l, const QString& texto, std::initializer_list<QWidget*> ws) {
        Central::NomeiaBotoes(texto, ws);
        g->addWidget(rotulo(texto, *ws.begin(), grpMarc), l, 0);
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws) h->addWidget(w);
        g->addLayout(h, l, 1);
    };
    auto* gm = new QGridLayout(grpMarc);
    linha(gm, 0, S("Data:"), {dbedtData, rotulo(S("Hora:"), dbedtHora, grpMarc), dbedtHora, rotulo(S("Número:"), dbedtNumero, grpMarc),
                              dbedtNumero});
    linha(gm, 1, S("Médico:"), {dbedtMedico, rotulo(S("Sala:"), dbedtSala, grpMarc), dbedtSala,
                                rotulo(S("Sequência:"), dbedtSequencia, grpMarc), dbedtSequencia});
    linha(gm, 2, S("Local:"), {dbedtLocal, dbedtNomeLocal});
    gm->addWidget(dbmmObsv, 3, 0, 1, 2);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(grdConsulta, 1);
    principal->addWidget(grpMarc);
    resize(720, 520);
    setTabOrder(edtCodPac, grdConsulta);

    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmCentralConsulta::spbtnPesqPacClick);
}

QDate TfrmCentralConsulta::hoje() const { return Central::Hoje(); }

// F2 in the code field acts as a click on the search button and stops here. A loss of focus that
// SaidaReal accepts loads the patient, and the event still goes on to the base class.
bool TfrmCentralConsulta::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtCodPac) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            spbtnPesqPac->click();
            return true;
        }
        if (event->type() == QEvent::FocusOut && SaidaReal(event)) edtCodPacExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmCentralConsulta::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    FocaControle(edtCodPac);
}

// Builds one of two queries with the same column names, each taking the patient code as its single
// parameter. %1 is the source of LOCAL, which differs between them. The inner join on the status
// table leaves out requests whose status is missing there or not active. The requesting doctor's
// name comes from the staff table, or from NOMESOL when no name is found.
QString TfrmCentralConsulta::Comando(bool porItem)
{
    const QString comum = S(
        "select c.COD, c.DATAENC, c.OBSV, c.DATACONSULTA, c.NUMAGEND, c.SALA, c.HORACONSULTA, c.MEDICOAT, c.SEQUENCIA, "
        "coalesce(f.NOME, c.NOMESOL) as MEDICO, t.NOME as NOMETIPO, l.NOME as NOMELOCA, n.NOME as NOMESTAT, %1 as LOCAL "
        "from CENTRALAGENDA c "
        "left join FUNCIONARIOS f on f.COD = c.MEDICOSOL "
        "inner join TAB_TIPO tt on upper(tt.NOME) = 'CENTRAL_STATUS' "
        "inner join TAB_NOME n on n.TAB_TIPO_COD = tt.COD and n.COD = c.STATUS and n.ATIVO = 'S' ");
    // One row per item: a request with three items appears three times, and one without items not
    // at all. An item also needs an existing type and place.
    if (porItem)
        return comum.arg(S("i.LOCAL_COD"))
            + S("inner join CENTRALAGENDA2 i on i.CENTRALAGENDA_COD = c.COD inner join CENTRALTIPO t on t.COD = i.TIPO_COD "
                "inner join CENTRALLOCAL l on l.COD = i.LOCAL_COD where c.PAC = ? order by c.DATAENC desc, c.COD, i.COD");
    // One row per request, its type and place taken from the request itself. The left join keeps
    // requests that have no place yet.
    return comum.arg(S("c.LOCAL"))
        + S("inner join CENTRALTIPO t on t.COD = c.TIPO left join CENTRALLOCAL l on l.COD = c.LOCAL "
            "where c.PAC = ? order by c.DATAENC desc, c.COD");
}

// Empties the name and the appointment boxes first, so that no details of the previous patient
// stand beside a new code. An empty code ends there without a message; an unknown one is reported.
// Otherwise the heading is filled in and the list reloaded.
void TfrmCentralConsulta::edtCodPacExit()
{
    for (QLineEdit* e : {dbedtData, dbedtHora, dbedtNumero, dbedtMedico, dbedtSala, dbedtSequencia, dbedtLocal, dbedtNomeLocal,
                         edtNomePac})
        e->clear();
    dbmmObsv->clear();
    const QString codigo = edtCodPac->text().trimmed();
    if (codigo.isEmpty()) return;
    const auto r = dmConexao->SQLConexao.select(S("select NOME_PACIENTES, NASC_PACIENTES from PACIENTES where CODI_PACIENTES = ?"),
                                                {codigo.toLongLong()});
    if (r.isEmpty()) {
        // The list of the patient shown before stays on the screen.
        TFuncaoGeral::Mensagem(S("Paciente inválido"));
        return;
    }
    edtNomePac->setText(r[0][0].toString());
    // A null birth date gives an invalid QDate, which leaves both the date and the age blank.
    const QDate nasc = r[0][1].toDate();
    edtNasc->setText(nasc.isValid() ? nasc.toString(S("dd/MM/yyyy")) : QString());
    edtIdade->clear();
    if (nasc.isValid()) TFuncaoGeral::MostraIdade(edtIdade, nasc, hoje());
    // Only S, in either case and with any spaces around it, selects the query by item; any other
    // value gives one row per request.
    const bool porItem = TFuncaoConfig::LeConfigAux(S("Central_Limite"), S("F")).trimmed().toUpper() == QLatin1String("S");
    const QString sql = Comando(porItem);
    TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
    // The old result is closed before the command changes, since the two queries differ and the
    // rows belong to another load.
    cdsConsulta->Close();
    cdsConsulta->CommandText = sql;
    cdsConsulta->SetParams({codigo.toLongLong()});
    cdsConsulta->Open();
    // Repeated after every Open, so that the bound boxes and the grid cannot change the rows just
    // loaded.
    for (const auto& f : cdsConsulta->Fields()) f->ReadOnly = true;
    cdsConsulta->First();
}

// An empty result from the search leaves the window as it was. Setting the text by code does not
// take the focus out of the field, so the load is called directly, and the focus then goes to the
// list.
void TfrmCentralConsulta::spbtnPesqPacClick()
{
    QString c;
    PesquisaPacientes()->Pesquisa(c);
    if (c.trimmed().isEmpty()) return;
    edtCodPac->setText(c.trimmed());
    edtCodPacExit();
    FocaControle(grdConsulta);
}
