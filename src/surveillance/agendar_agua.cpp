/*
 * Books water collections at a well for a date and time, and lists the bookings of the chosen
 * date. The entry fields are not bound to the data set: btnAdicionaClick checks them, copies them
 * into a new row and lets aplica write it, while the two fields below the grid are bound to the
 * current row. Adding and removing share aplica, which undoes the local change when the database
 * refuses it. Refusals reach it as flags set by the data set's reconcile handler during the write.
 * The names beside the unit and well codes are the proof that those codes exist, so the checks
 * test the names.
 */
#include "agendar_agua.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "UBase_Cad.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UVigilancia.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_agendar_a);

namespace {
const QString kTabela = QStringLiteral("AGENDA_COLETA");
const QString kChave = QStringLiteral("COD");
// Must match the name of the table's unique constraint, since the reconcile handler recognises a
// double booking by it; letter case does not matter.
const QString kUnicoHorario = QStringLiteral("UQ_AGENDA_COLETA_DATA");
// What the time mask returns when no digit has been typed.
const QString kHoraVazia = QStringLiteral(":");

QDate dataSessao() { return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate(); }
// An incomplete or impossible date, such as 31/02/2024, comes back invalid, so callers test
// isValid instead of checking the text.
QDate textoData(const QString& t) { return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")); }
bool horaVazia(const QLineEdit* e) { return e->text().trimmed() == kHoraVazia || e->text().trimmed().isEmpty(); }
} // namespace

Tfrm_agendar_a::Tfrm_agendar_a(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_agendar_a"));
    setWindowTitle(QStringLiteral("Agendar Análise"));
    cdsColeta = new TClientDataSet(this, QStringLiteral("cdsColeta"));
    // The join only brings in the well's name for the grid; updates are directed at agenda_coleta
    // alone by UpdateTableName.
    cdsColeta->CommandText = QStringLiteral("select a.cod, a.data, a.hora, a.unidade, a.responsavel, a.requisitante, a.solicitado, "
                                            "a.poco, p.nome from agenda_coleta a inner join poco p on p.cod = a.poco "
                                            "where a.data = ? order by a.cod");
    cdsColeta->UpdateTableName = kTabela;
    cdsColeta->SetKeyFields({kChave});
    // Runs while updates are being applied. The two expected conflicts are only noted in flags,
    // because aplica must first retry with another code or undo the change; anything else is
    // reported at once.
    cdsColeta->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (e.isUniqueViolation() && e.constraintName.compare(kUnicoHorario, Qt::CaseInsensitive) == 0)
            m_conflitoHorario = true;
        else if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            Vigilancia::ErroAoAplicar(ds, e, k);
    };

    msk_solicitado = componente<QLineEdit>(this, "msk_solicitado");
    msk_solicitado->setReadOnly(true);
    msk_data = componente<QLineEdit>(this, "msk_data");
    // The request date shares the mask of the booking date but is read-only, so it keeps the
    // session date that LimpaCampos puts there.
    for (QLineEdit* e : {msk_solicitado, msk_data}) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
    }
    msk_hora = componente<QLineEdit>(this, "msk_hora");
    msk_hora->setInputMask(QStringLiteral("99:99;_"));
    msk_hora->setMaximumWidth(60);
    edt_cod_unid = componente<QLineEdit>(this, "edt_cod_unid");
    edt_cod_poco = componente<QLineEdit>(this, "edt_cod_poco");
    for (QLineEdit* e : {edt_cod_unid, edt_cod_poco}) {
        e->setMaximumWidth(80);
        Vigilancia::SoDigitos(e, 9);
    }
    spbtnPesqUnid = botao<QToolButton>(this, "spbtnPesqUnid", QStringLiteral("..."));
    spbtnPesqLocal = botao<QToolButton>(this, "spbtnPesqLocal", QStringLiteral("..."));
    spbtnCriaLocal = botao<QToolButton>(this, "spbtnCriaLocal", QStringLiteral("+"));
    for (QToolButton* b : {spbtnPesqUnid, spbtnPesqLocal, spbtnCriaLocal}) b->setFocusPolicy(Qt::NoFocus);
    edt_unidade = componente<QLineEdit>(this, "edt_unidade");
    edt_poco = componente<QLineEdit>(this, "edt_poco");
    for (QLineEdit* e : {edt_unidade, edt_poco}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    edt_responsavel = componente<QLineEdit>(this, "edt_responsavel");
    edt_requisitante = componente<QLineEdit>(this, "edt_requisitante");
    for (QLineEdit* e : {edt_responsavel, edt_requisitante}) e->setMaxLength(100);
    btnAdiciona = botao<QPushButton>(this, "btnAdiciona", QStringLiteral("&Adiciona"));
    btnRemove = botao<QPushButton>(this, "btnRemove", QStringLiteral("&Remove"));
    dbgrdColeta = componente<QTableView>(this, "dbgrdColeta");
    dbgrdColeta->setAccessibleName(QStringLiteral("Coletas"));
    dbgrdColeta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdColeta->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdColeta->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdColeta->horizontalHeader()->setStretchLastSection(true);
    dbedtRequisitante = componente<QLineEdit>(this, "dbedtRequisitante");
    dbedtRespons = componente<QLineEdit>(this, "dbedtRespons");
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    int l = 0;
    // Adds one labelled row to the grid. The row number is used for the label and only raised when
    // the fields are added, so both land in the same row; the two steps must keep that order.
    auto linha = [&](const QString& texto, QWidget* primeiro, std::initializer_list<QWidget*> resto) {
        Vigilancia::NomeiaBotoes(texto, resto);
        g->addWidget(rotulo(texto, primeiro, this), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(primeiro);
        for (QWidget* w : resto) h->addWidget(w);
        g->addLayout(h, l++, 1);
    };
    linha(QStringLiteral("Solicitado:"), msk_solicitado,
          {rotulo(QStringLiteral("Data:"), msk_data, this), msk_data, rotulo(QStringLiteral("Hora:"), msk_hora, this), msk_hora});
    linha(QStringLiteral("Unidade:"), edt_cod_unid, {spbtnPesqUnid, edt_unidade});
    linha(QStringLiteral("Responsável:"), edt_responsavel, {});
    linha(QStringLiteral("Local Coleta:"), edt_cod_poco, {spbtnPesqLocal, spbtnCriaLocal, edt_poco});
    linha(QStringLiteral("Requisitante:"), edt_requisitante, {});
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addLayout(linhaDeBotoes({btnAdiciona, btnRemove}));
    principal->addWidget(dbgrdColeta);
    auto* gl = new QGridLayout;
    gl->addWidget(rotulo(QStringLiteral("Requisitante.:"), dbedtRequisitante, this), 0, 0);
    gl->addWidget(dbedtRequisitante, 0, 1);
    gl->addWidget(rotulo(QStringLiteral("Responsável.:"), dbedtRespons, this), 1, 0);
    gl->addWidget(dbedtRespons, 1, 1);
    principal->addLayout(gl);
    principal->addLayout(linhaDeBotoes({btnFechar}));
    QWidget* ordem[] = {msk_data, msk_hora, edt_cod_unid, edt_responsavel, edt_cod_poco, edt_requisitante, btnAdiciona, btnRemove,
                        dbgrdColeta, dbedtRequisitante, dbedtRespons, btnFechar};
    // Links neighbours in the array, so the tab sequence is changed simply by reordering it.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);

    m_modelo = new TDataSetModel(cdsColeta, dbgrdColeta);
    m_modelo->SetColumns({QStringLiteral("DATA"), QStringLiteral("HORA"), QStringLiteral("NOME")},
                         {QStringLiteral("Data"), QStringLiteral("Hora"), QStringLiteral("Local")});
    dbgrdColeta->setModel(m_modelo);
    // Connected after setModel, because setting a model gives the view a new selection model and a
    // connection to an earlier one would be lost.
    connect(dbgrdColeta->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        // Grid rows count from 0 and record numbers from 1, so row 0 is record 1. Comparing first
        // avoids a needless move when the data set is already on that record.
        if (i.isValid() && cdsColeta->Active() && i.row() + 1 != cdsColeta->RecNo()) {
            cdsColeta->CheckBrowseMode();
            cdsColeta->SetRecNo(i.row() + 1);
        }
    });
    DataBinding::bindEdit(dbedtRequisitante, cdsColeta, QStringLiteral("REQUISITANTE"));
    DataBinding::bindEdit(dbedtRespons, cdsColeta, QStringLiteral("RESPONSAVEL"));
    // Only these four fields have an exit check; the two free-text fields are tested when the
    // booking is added.
    for (QWidget* w : std::initializer_list<QWidget*>{msk_data, msk_hora, edt_cod_unid, edt_cod_poco}) w->installEventFilter(this);
    connect(spbtnPesqUnid, &QToolButton::clicked, this, &Tfrm_agendar_a::spbtnPesqUnidClick);
    connect(spbtnPesqLocal, &QToolButton::clicked, this, &Tfrm_agendar_a::spbtnPesqLocalClick);
    connect(spbtnCriaLocal, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frm_cad_poco"), 0, 0, 0); });
    connect(btnAdiciona, &QPushButton::clicked, this, &Tfrm_agendar_a::btnAdicionaClick);
    connect(btnRemove, &QPushButton::clicked, this, &Tfrm_agendar_a::btnRemoveClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

bool Tfrm_agendar_a::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (watched == edt_cod_unid && k == Qt::Key_F2) {
            spbtnPesqUnid->click();
            return true;
        }
        // Only a key that was handled ends here; others go on to the base class so that normal
        // typing works.
        if (watched == edt_cod_poco && Vigilancia::TeclaBotoes(k, spbtnPesqLocal, spbtnCriaLocal)) return true;
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == edt_cod_unid) edt_cod_unidExit();
        else if (watched == edt_cod_poco) edt_cod_pocoExit();
        else if (watched == msk_data) msk_dataExit();
        else if (watched == msk_hora) msk_horaExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void Tfrm_agendar_a::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // A true answer takes away both buttons, leaving the window for viewing only.
    if (TFuncaoConfig::VerificaPermissao(metaObject()->className(), QString(), QStringLiteral("1"))) {
        btnAdiciona->hide();
        btnRemove->hide();
    }
    LimpaCampos();
}

void Tfrm_agendar_a::LimpaCampos()
{
    msk_solicitado->setText(TFuncaoGeral::FormataData(dataSessao()));
    msk_data->setText(TFuncaoGeral::FormataData(dataSessao()));
    msk_hora->setText(QTime::currentTime().toString(QStringLiteral("HH:mm")));
    // Emptying the unit name also keeps AtualizaLista from reloading until a unit is entered
    // again. The grid itself is not touched, so it goes on showing the last loaded date.
    for (QLineEdit* e : {edt_cod_unid, edt_unidade, edt_responsavel, edt_cod_poco, edt_poco, edt_requisitante}) e->clear();
}

void Tfrm_agendar_a::AtualizaLista()
{
    const QDate data = textoData(msk_data->text());
    // The unit is only a condition for loading: the query filters by date alone, so the bookings
    // of all units on that date are listed.
    if (!data.isValid() || edt_unidade->text().isEmpty()) return;
    // The date is a query parameter, so the data set is closed and reopened to fetch the rows for
    // the new one.
    cdsColeta->Close();
    cdsColeta->SetParams({data});
    cdsColeta->Open();
}

void Tfrm_agendar_a::edt_cod_unidExit()
{
    // Only active units give a name, so the code of an inactive one is later refused as if none
    // had been entered.
    edt_unidade->setText(
        Vigilancia::NomeDoCodigo(QStringLiteral("select nfan from ups where cod = ? and ativo = 'S'"), edt_cod_unid->text()));
    AtualizaLista();
}

void Tfrm_agendar_a::edt_cod_pocoExit()
{
    edt_poco->setText(Vigilancia::NomeDoCodigo(QStringLiteral("select nome from poco where cod = ?"), edt_cod_poco->text()));
}

void Tfrm_agendar_a::msk_dataExit()
{
    // An empty date is accepted on leaving the field and refused only when the booking is added.
    if (TFuncaoGeral::DataVazia(msk_data->text())) return;
    const QDate data = textoData(msk_data->text());
    if (!data.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida"), msk_data);
        return;
    }
    // A past date brings a warning but does not stop the method, so that day's bookings can still
    // be looked at.
    if (data < dataSessao()) TFuncaoGeral::Mensagem(QStringLiteral("Data Agendada Inferior a Data Atual"), msk_data);
    AtualizaLista();
}

void Tfrm_agendar_a::msk_horaExit()
{
    // An empty time may be left behind; something like 25:00 is reported.
    if (horaVazia(msk_hora)) return;
    if (!QTime::fromString(msk_hora->text(), QStringLiteral("HH:mm")).isValid())
        TFuncaoGeral::Mensagem(QStringLiteral("Hora Inválida"), msk_hora);
}

void Tfrm_agendar_a::btnAdicionaClick()
{
    // 1.-6.
    const QDate data = textoData(msk_data->text());
    // The blank mask and an impossible date are treated alike, so the code below can rely on a
    // valid date.
    if (TFuncaoGeral::DataVazia(msk_data->text()) || !data.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Data vazio"), msk_data);
        return;
    }
    const QTime hora = QTime::fromString(msk_hora->text(), QStringLiteral("HH:mm"));
    if (horaVazia(msk_hora) || !hora.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Hora vazio"), msk_hora);
        return;
    }
    // The name is tested because a code without an active unit leaves it empty too.
    if (edt_unidade->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Unidade vazio"), edt_cod_unid);
        return;
    }
    if (edt_responsavel->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Responsável vazio"), edt_responsavel);
        return;
    }
    // As with the unit, a code that matches no well has no name and stops here.
    if (edt_poco->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Local Coleta vazio"), edt_cod_poco);
        return;
    }
    if (edt_requisitante->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Requisitante vazio"), edt_requisitante);
        return;
    }
    // 7.
    try {
        // An invalid value means that no row was found. The unit is not part of the condition, so
        // one unit's booking takes the time for all of them. Another workstation can still book
        // between this query and the write, which is why aplica handles the conflict again.
        if (dmConexao->SQLConexao.selectValue(QStringLiteral("select cod from agenda_coleta where data = ? and hora = ?"), {data, hora})
                .isValid()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Data e Hora com Agenda"));
            return;
        }
        // 8.
        if (!cdsColeta->Active()) {
            // The data set is still closed if no list has been loaded so far, and Append needs it
            // open.
            cdsColeta->SetParams({data});
            cdsColeta->Open();
        }
        // Settles an edit still pending in the fields below the grid before a new row is started.
        cdsColeta->CheckBrowseMode();
        cdsColeta->Append();
        // Only a proposal: another workstation may take the same code before the write, and aplica
        // then asks for a new one.
        cdsColeta->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
        cdsColeta->SetValue(QStringLiteral("DATA"), data);
        cdsColeta->SetValue(QStringLiteral("HORA"), hora);
        cdsColeta->SetValue(QStringLiteral("UNIDADE"), edt_cod_unid->text().trimmed().toLongLong());
        cdsColeta->SetValue(QStringLiteral("RESPONSAVEL"), edt_responsavel->text());
        cdsColeta->SetValue(QStringLiteral("REQUISITANTE"), edt_requisitante->text());
        cdsColeta->SetValue(QStringLiteral("SOLICITADO"), textoData(msk_solicitado->text()));
        cdsColeta->SetValue(QStringLiteral("POCO"), edt_cod_poco->text().trimmed().toLongLong());
        // Not a column of agenda_coleta; it is filled in so that the grid can show the well's name
        // without running the query again.
        cdsColeta->SetValue(QStringLiteral("NOME"), edt_poco->text());
        // Post only completes the row in the local data set; the database is reached in aplica.
        cdsColeta->Post();
    } catch (const DbError& e) {
        Vigilancia::ErroAoGravar(e, QStringLiteral("AGENDA_COLETA"));
        return;
    }
    // After a refusal the entry fields keep their contents, so the user can change the time and
    // try again.
    if (!aplica()) return;
    LimpaCampos();
}

// One booking per date and time, between workstations too (the table's
// unique key): the one that comes second is told and nothing is written. A
// code another workstation took meanwhile gives way to the next free one.
bool Tfrm_agendar_a::aplica()
{
    // Cleared first so that a conflict from an earlier attempt cannot be reported for this one.
    m_conflitoHorario = false;
    bool ok = false;
    try {
        // The first function writes the pending changes with no error tolerated; the second
        // supplies another code when m_conflitoChave shows that the current one is taken.
        ok = AplicaComChaveLivre(
            cdsColeta, kChave, m_conflitoChave, [this] { return cdsColeta->ApplyUpdates(0); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); });
    } catch (const DbError& e) {
        Vigilancia::ErroAoGravar(e, QStringLiteral("AGENDA_COLETA"));
    }
    if (!ok) {
        // Cancel drops a row still being edited, and CancelUpdates then drops the posted changes
        // not yet written. A refused booking thus leaves the grid, and a booking whose removal
        // failed comes back.
        cdsColeta->Cancel();
        cdsColeta->CancelUpdates();
        // The message waits until the local change is undone, so the user sees the grid as it
        // really stands.
        if (m_conflitoHorario) TFuncaoGeral::Mensagem(QStringLiteral("Data e Hora com Agenda"));
        m_conflitoHorario = false;
    }
    return ok;
}

void Tfrm_agendar_a::btnRemoveClick()
{
    if (!cdsColeta->Active() || cdsColeta->IsEmpty()) return;
    // A true result means that the user declined.
    if (TFuncaoGeral::CancelaExclusao()) return;
    // The highlighted row is noted before pending edits are settled, and the data set is then
    // moved to it, so the row deleted is the one the user sees selected.
    const QModelIndex atual = dbgrdColeta->currentIndex();
    cdsColeta->CheckBrowseMode();
    if (atual.isValid()) cdsColeta->SetRecNo(atual.row() + 1);
    cdsColeta->Delete();
    // Delete only marks the row locally; this call writes it, or brings the row back if the
    // database refuses.
    aplica();
}

void Tfrm_agendar_a::spbtnPesqUnidClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da UPS"), QStringLiteral("E"), 300);
    // Offers the same active units that edt_cod_unidExit accepts, so a chosen code always passes
    // the lookup unless it changes in between.
    const QString c = p->Pesquisa(QStringLiteral("Unidade Prestadora de Serviço"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("Select Cod, nfan as nome from ups where ativo = 'S' order by nfan"), false);
    if (c.isEmpty()) return;
    edt_cod_unid->setText(c);
    // Called by hand because setText raises no focus-out; it fills in the name and loads the list.
    edt_cod_unidExit();
    FocaControle(edt_responsavel);
}

void Tfrm_agendar_a::spbtnPesqLocalClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Poço"), QStringLiteral("E"), 280);
    const QString c = p->Pesquisa(QStringLiteral("Poço"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("Select Cod, Nome from poco order by Nome"), false);
    // Closing the search without a choice keeps the well already entered.
    if (c.isEmpty()) return;
    edt_cod_poco->setText(c);
    // Fills in the well's name, without which btnAdicionaClick would refuse the booking.
    edt_cod_pocoExit();
    FocaControle(edt_requisitante);
}
