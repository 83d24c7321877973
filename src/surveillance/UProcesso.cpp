/*
 * Maintains the processes of VSPROCESSO, identified by year and number together, and lists the
 * visits of the current one. FormShow opens the list and starts a new process; saving, cancelling
 * and deleting end in btnGravarClick, which starts the next. SalvaPendencias decides whether the
 * current record may be left and aplica writes it. Two flags steer the numbering: m_saiuNumero
 * (the number field was left) and m_foraSequencia (the user confirmed a number outside the
 * sequence); with neither set, BeforePost draws the number from the generator. AposMover brings
 * the unbound controls and the visits in line with the current record.
 */
#include "UProcesso.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesqEstabelec.h"
#include "UPesq_Generica.h"
#include "UVigilancia.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmProcesso);

namespace {
// Names the group of status entries; the same key loads the combo, translates its text to a code
// and selects the entry for a stored code.
const QString kStatus = QStringLiteral("STATUS_PROCESSO");
}

// Builds the window and wires the dataset's events; the process list itself is opened later, in
// FormShow.
TfrmProcesso::TfrmProcesso(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmProcesso"));
    setWindowTitle(QStringLiteral("Processo"));
    cdsProcesso = new TClientDataSet(this, QStringLiteral("cdsProcesso"));
    cdsProcesso->CommandText = QStringLiteral(
        "select ANO, NUMERO, ESTAB_COD, DTINIC, DTTERM, OBSV, STATUS, USUARIO_COD from VSPROCESSO order by ANO, NUMERO");
    // Leaves ANO and NUMERO, compared without regard to case, as the only key fields. Both are
    // needed because the same number may occur in two years.
    cdsProcesso->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : ds.Fields())
            f->InKey = f->FieldName.compare(QLatin1String("ANO"), Qt::CaseInsensitive) == 0
                || f->FieldName.compare(QLatin1String("NUMERO"), Qt::CaseInsensitive) == 0;
    };
    cdsProcesso->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        // A taken key on insert is only noted, not reported: aplica reads the flag and either
        // draws another number or tells the user. Other errors are passed on to be handled at
        // once.
        if (k == TUpdateKind::ukInsert && e.isUniqueViolation())
            m_conflitoChave = true;
        else
            Vigilancia::ErroAoAplicar(ds, e, k);
    };
    // Every post: the user who saved; a new process in sequence takes the
    // generator's value at this moment (what was shown was a forecast).
    cdsProcesso->BeforePost = [this](TClientDataSet& ds) {
        // Applies only to an insert with neither flag set. If 120 was shown as the forecast and
        // the generator now gives 121, then 121 is stored. With a flag set the number already in
        // the record is kept.
        if (ds.State() == TDataSetState::dsInsert && !m_saiuNumero && !m_foraSequencia)
            ds.SetValue(QStringLiteral("NUMERO"), TFuncaoGeral::ValorGenerator(QStringLiteral("VSPROCESSO"), true));
        // Without dmGeral the user code is stored as 0.
        ds.SetValue(QStringLiteral("USUARIO_COD"), dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0);
    };
    cdsVisitas = new TClientDataSet(this, QStringLiteral("cdsVisitas"));
    // Each "exists" turns the visit's items of one kind into a single S or N, so several items
    // never repeat the visit's row. The joins to TAB_NOME and FUNCIONARIOS are inner: a visit
    // without a matching type or inspector is not listed. The parameters are bound in the order
    // number, year.
    cdsVisitas->CommandText = QStringLiteral(
        "select v.COD, v.TIPO_COD, t.NOME as TIPO, v.FISCAL_COD, f.NOME as FISCAL, v.DATA, v.HORA, v.DOCTO, v.OBSV, "
        "case when exists (select 1 from VSVISITA2 x where x.VISITA_COD = v.COD and x.TIPO = 'INF') then 'S' else 'N' end as INFRACAO, "
        "case when exists (select 1 from VSVISITA2 x where x.VISITA_COD = v.COD and x.TIPO = 'ADV') then 'S' else 'N' end as ADVERTENCIA, "
        "case when exists (select 1 from VSVISITA2 x where x.VISITA_COD = v.COD and x.TIPO = 'INT') then 'S' else 'N' end as INTERDICAO, "
        "case when exists (select 1 from VSVISITA2 x where x.VISITA_COD = v.COD and x.TIPO = 'MUL') then 'S' else 'N' end as MULTA, "
        "case when exists (select 1 from VSVISITA2 x where x.VISITA_COD = v.COD and x.TIPO = 'APR') then 'S' else 'N' end as APREENSAO "
        "from VSVISITA v join VSPROCESSO2 p2 on p2.VISITA_COD = v.COD join VSPROCESSO p on p.NUMERO = p2.NUMERO and p.ANO = p2.ANO "
        "join TAB_NOME t on t.SEQ = v.TIPO_COD join FUNCIONARIOS f on f.COD = v.FISCAL_COD "
        "where p2.NUMERO = ? and p2.ANO = ? order by v.COD");
    cdsVisitas->Tag = 3;   // shown only: never pending, wired here
    if (dmConexao) cdsVisitas->SetConnection(&dmConexao->SQLConexao);

    edtAno = componente<QLineEdit>(this, "edtAno");
    edtAno->setMaximumWidth(60);
    Vigilancia::SoDigitos(edtAno, 4);
    edtNumero = componente<QLineEdit>(this, "edtNumero");
    edtNumero->setMaximumWidth(90);
    Vigilancia::SoDigitos(edtNumero, 9);
    spbtnPesqProcesso = botao<QToolButton>(this, "spbtnPesqProcesso", QStringLiteral("..."));
    dbedtEstab = componente<QLineEdit>(this, "dbedtEstab");
    dbedtEstab->setMaximumWidth(90);
    Vigilancia::SoDigitos(dbedtEstab, 9);
    edtNomeEstab = componente<QLineEdit>(this, "edtNomeEstab");
    edtNomeEstab->setReadOnly(true);
    edtNomeEstab->setFocusPolicy(Qt::NoFocus);
    spbtnPesqEstab = botao<QToolButton>(this, "spbtnPesqEstab", QStringLiteral("..."));
    spbtnCriaEstab = botao<QToolButton>(this, "spbtnCriaEstab", QStringLiteral("+"));
    // A button without focus does not take it from the edit when clicked, so clicking "..." does
    // not run the exit handling of the field being typed in.
    for (QToolButton* b : {spbtnPesqProcesso, spbtnPesqEstab, spbtnCriaEstab}) b->setFocusPolicy(Qt::NoFocus);
    cbStatus = componente<QComboBox>(this, "cbStatus");
    cbStatus->setEditable(false);
    dbedtDtInic = componente<QLineEdit>(this, "dbedtDtInic");
    dbedtDtTerm = componente<QLineEdit>(this, "dbedtDtTerm");
    for (QLineEdit* e : {dbedtDtInic, dbedtDtTerm}) e->setMaximumWidth(100);
    dbedtObsv = componente<QLineEdit>(this, "dbedtObsv");
    dbedtObsv->setMaxLength(50);
    dbgVisitas = componente<QTableView>(this, "dbgVisitas");
    dbgVisitas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgVisitas->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgVisitas->verticalHeader()->hide();
    auto* modelo = new TDataSetModel(cdsVisitas, dbgVisitas);
    // The five S/N columns come from the "exists" expressions of the query. OBSV is left out
    // because mmObsVisita shows it for the current row.
    modelo->SetColumns({QStringLiteral("TIPO"), QStringLiteral("FISCAL"), QStringLiteral("DATA"), QStringLiteral("HORA"),
                        QStringLiteral("DOCTO"), QStringLiteral("INFRACAO"), QStringLiteral("ADVERTENCIA"),
                        QStringLiteral("INTERDICAO"), QStringLiteral("MULTA"), QStringLiteral("APREENSAO")},
                       {QStringLiteral("Tipo"), QStringLiteral("Fiscal"), QStringLiteral("Data"), QStringLiteral("Hora"),
                        QStringLiteral("Documento"), QStringLiteral("Inf"), QStringLiteral("Adv"), QStringLiteral("Int"),
                        QStringLiteral("Mul"), QStringLiteral("Apr")});
    dbgVisitas->setModel(modelo);
    mmObsVisita = componente<QPlainTextEdit>(this, "mmObsVisita");
    mmObsVisita->setReadOnly(true);
    mmObsVisita->setMaximumHeight(70);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("&Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Processo:"), edtAno, this, QStringLiteral("lblProcesso")), 0, 0);
    auto* linhaNum = new QHBoxLayout;
    linhaNum->addWidget(edtAno);
    linhaNum->addWidget(new QLabel(QStringLiteral("/"), this));
    linhaNum->addWidget(edtNumero);
    linhaNum->addWidget(spbtnPesqProcesso);
    linhaNum->addStretch();
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) linhaNum->addWidget(b);
    g->addLayout(linhaNum, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Estabelecimento:"), dbedtEstab, this, QStringLiteral("lblEstab")), 1, 0);
    auto* linhaEstab = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtEstab, spbtnPesqEstab, spbtnCriaEstab, edtNomeEstab}) linhaEstab->addWidget(w);
    g->addLayout(linhaEstab, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Status:"), cbStatus, this, QStringLiteral("lblStatus")), 2, 0);
    g->addWidget(cbStatus, 2, 1);
    auto* linhaDatas = new QHBoxLayout;
    linhaDatas->addWidget(dbedtDtInic);
    linhaDatas->addWidget(rotulo(QStringLiteral("Término:"), dbedtDtTerm, this, QStringLiteral("lblDtTerm")));
    linhaDatas->addWidget(dbedtDtTerm);
    linhaDatas->addStretch();
    g->addWidget(rotulo(QStringLiteral("Início:"), dbedtDtInic, this, QStringLiteral("lblDtInic")), 3, 0);
    g->addLayout(linhaDatas, 3, 1);
    g->addWidget(rotulo(QStringLiteral("Observação:"), dbedtObsv, this, QStringLiteral("lblObsv")), 4, 0);
    g->addWidget(dbedtObsv, 4, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(dbgVisitas, 1);
    principal->addWidget(rotulo(QStringLiteral("Observações da Visita"), mmObsVisita, this, QStringLiteral("lblObsVisita")));
    principal->addWidget(mmObsVisita);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnExcluir, btnFechar}));
    setTabOrder(edtAno, edtNumero);
    setTabOrder(edtNumero, dbedtEstab);
    setTabOrder(dbedtEstab, cbStatus);
    setTabOrder(cbStatus, dbedtDtInic);
    setTabOrder(dbedtDtInic, dbedtDtTerm);
    setTabOrder(dbedtDtTerm, dbedtObsv);
    setTabOrder(dbedtObsv, btnGravar);

    // Only these four fields are bound. Year, number and status are kept in step by hand, in
    // insere, AposMover and cbStatusChange.
    DataBinding::bindEdit(dbedtEstab, cdsProcesso, QStringLiteral("ESTAB_COD"));
    DataBinding::bindEdit(dbedtDtInic, cdsProcesso, QStringLiteral("DTINIC"));
    DataBinding::bindEdit(dbedtDtTerm, cdsProcesso, QStringLiteral("DTTERM"));
    DataBinding::bindEdit(dbedtObsv, cdsProcesso, QStringLiteral("OBSV"));
    // Ties the visits, the establishment's name and the status to the cursor, whichever code moves
    // it.
    cdsProcesso->AfterScroll = [this](TClientDataSet&) { AposMover(); };
    for (QWidget* w : std::initializer_list<QWidget*>{edtAno, edtNumero, dbedtEstab}) w->installEventFilter(this);
    // activated reports the user's choice only, so AposMover can select an entry without putting
    // the record into edit.
    connect(cbStatus, &QComboBox::activated, this, [this](int) { cbStatusChange(); });
    connect(spbtnPesqProcesso, &QToolButton::clicked, this, &TfrmProcesso::spbtnPesqProcessoClick);
    connect(spbtnPesqEstab, &QToolButton::clicked, this, &TfrmProcesso::spbtnPesqEstabClick);
    connect(spbtnCriaEstab, &QToolButton::clicked, this, &TfrmProcesso::spbtnCriaEstabClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmProcesso::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmProcesso::btnCancelarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmProcesso::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    connect(btnFirst, &QPushButton::clicked, this, [this] { navega(QStringLiteral("F")); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { navega(QStringLiteral("P")); });
    connect(btnNext, &QPushButton::clicked, this, [this] { navega(QStringLiteral("N")); });
    connect(btnLast, &QPushButton::clicked, this, [this] { navega(QStringLiteral("L")); });
    // The row is read without moving the dataset's cursor; with no current visit the memo is
    // emptied. The selection model exists only after setModel, so the connection comes this late.
    connect(dbgVisitas->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        mmObsVisita->setPlainText(i.isValid() ? cdsVisitas->RowValue(i.row(), cdsVisitas->FieldByName(QStringLiteral("OBSV"))->Index()).toString()
                                              : QString());
    });
}

// Gives the fields their shortcut keys and runs their exit steps when the focus leaves them. Focus
// events go on to the base class; handled keys stop here.
bool TfrmProcesso::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F2 && watched == edtNumero) {
            // Uses click() and not the slot, so a disabled button also disables its key.
            spbtnPesqProcesso->click();
            return true;
        }
        if (watched == dbedtEstab && (k == Qt::Key_F2 || k == Qt::Key_F3)) {
            (k == Qt::Key_F2 ? spbtnPesqEstab : spbtnCriaEstab)->click();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == edtAno) edtAnoExit();
        else if (watched == edtNumero) edtNumeroExit();
        else if (watched == dbedtEstab) dbedtEstabExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// The session's date decides the year when it is valid; otherwise the computer's date does.
int TfrmProcesso::anoSessao() const { return (dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate()).year(); }

void TfrmProcesso::FormShow(QObject* Sender)
{
    Vigilancia::ErrosDeAplicacao(this);
    TfrmCustomBase::FormShow(Sender);
    // Reset before the list opens, because AposMover and BeforePost behave differently while a
    // flag is set.
    m_saiuNumero = m_foraSequencia = false;
    // The combo must be filled before AposMover runs, as that selects the record's status in it.
    TFuncaoConfig::CarregaComboTabNome(kStatus, cbStatus, -1, 3);
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsProcesso, {btnGravar, btnCancelar, btnExcluir});
    // With write access the window starts on a new process; read-only, it stays on a record of the
    // list.
    if (!SomenteLeitura) btnGravarClick();
    AposMover();
}

void TfrmProcesso::NovoParaEstabelecimento(int codigoEstabelecimento)
{
    // Stored before the new process is started, since insere reads it. It is used for each new
    // process until SalvaPendencias clears it after a save. The list must already be open, or
    // btnGravarClick returns without inserting.
    m_estabEntregue = codigoEstabelecimento;
    btnGravarClick();
}

// Starts a process with the given year and number. The number may be a forecast that BeforePost
// replaces, or the one the user typed.
void TfrmProcesso::insere(int ano, int numero)
{
    cdsProcesso->Insert();
    cdsProcesso->SetValue(QStringLiteral("ANO"), ano);
    cdsProcesso->SetValue(QStringLiteral("NUMERO"), numero);
    // These two fields are not bound, so their text is set next to the dataset's values.
    edtAno->setText(QString::number(ano));
    edtNumero->setText(QString::number(numero));
    // No status is preset; SalvaPendencias refuses the record until one is chosen.
    cbStatus->setCurrentIndex(-1);
    if (m_estabEntregue > 0) {
        // The value goes in first because dbedtEstabExit looks the name up from the dataset, not
        // from the field's text. The focus then skips the establishment, which is already known.
        cdsProcesso->SetValue(QStringLiteral("ESTAB_COD"), m_estabEntregue);
        dbedtEstabExit();
        FocaControle(cbStatus);
    } else {
        edtNomeEstab->clear();
        FocaControle(dbedtEstab);
    }
    // A new process has no visits yet, so those of the previous record are taken off the grid.
    cdsVisitas->Close();
}

// The new-process step.
void TfrmProcesso::btnGravarClick()
{
    // Saves what is pending without asking, then opens the next new process. FormShow,
    // btnCancelarClick and NovoParaEstabelecimento use it too, just to reach the second part.
    try {
        if (!SalvaPendencias(false)) return;
    } catch (const EAbort&) {
        // An abort ends the step quietly, and the user stays on the current record.
        return;
    }
    if (SomenteLeitura || !cdsProcesso->Active()) return;
    // SalvaPendencias also returns true for a new record nobody filled in; that open insert is
    // dropped here before another begins.
    cdsProcesso->Cancel();
    // "false" asks for the forecast only; the number is really drawn in BeforePost, with "true".
    insere(anoSessao(), int(TFuncaoGeral::ValorGenerator(QStringLiteral("VSPROCESSO"), false)));
}

// True means the record may be left (saved, discarded or nothing to save); false means the caller
// must stay on it. A process outside the sequence counts as pending even if no field was touched,
// since the user confirmed its creation.
bool TfrmProcesso::SalvaPendencias(bool Pergunta)
{
    if (!cdsProcesso->Active()) return true;
    // 1.
    if (!m_foraSequencia
        && TFuncaoConfig::SemAlteracaoPendente(cdsProcesso, QStringLiteral("STATUS"), metaObject()->className(), SomenteLeitura))
        return true;
    if (SomenteLeitura) return true;
    // 2.
    if (Pergunta
        && Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
               != mbYes) {
        // Answering "no" discards the edit and still lets the caller go on. m_saiuNumero is left
        // as it is, because edtNumeroExit has just set it and continues with the typed number.
        cdsProcesso->Cancel();
        m_foraSequencia = false;
        return true;
    }
    // 3.
    if (TFuncaoGeral::EmEdicao(cdsProcesso) && cdsProcesso->FieldByName(QStringLiteral("STATUS"))->IsNull()) {
        // Checked only while the record is being edited or inserted; the record stays open so that
        // the status can be filled in.
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o Status."), cbStatus);
        return false;
    }
    // 4.
    if (!aplica()) return false;
    // 5.
    m_saiuNumero = m_foraSequencia = false;
    // The handed-over establishment and both flags end with the save, so the next new process is
    // numbered by the generator and starts with no establishment.
    m_estabEntregue = 0;
    return true;
}

// A generated number found taken draws the generator's next one (told); a
// typed number another workstation saved meanwhile is refused and stays.
bool TfrmProcesso::aplica()
{
    // Either flag means that the number must be kept as it is and not exchanged for a generated
    // one.
    const bool digitado = m_foraSequencia || m_saiuNumero;
    // Year and number are copied before posting, for use in the message below.
    const QVariant ano = cdsProcesso->Value(QStringLiteral("ANO"));
    const QVariant numero = cdsProcesso->Value(QStringLiteral("NUMERO"));
    try {
        // Posts the open edit, which runs BeforePost; a number from the sequence is drawn at this
        // point, before anything is applied.
        cdsProcesso->CheckBrowseMode();
        if (digitado) {
            // OnReconcileError only ever sets the flag, so a conflict from an earlier attempt must
            // be cleared first.
            m_conflitoChave = false;
            if (cdsProcesso->ApplyUpdates(0) == 0) return true;
            // Only a taken number is reported here; the other errors went through the reconcile
            // handler. The updates are not cancelled, so what was typed is still there to be
            // corrected.
            if (m_conflitoChave)
                TFuncaoGeral::Mensagem(QStringLiteral("O processo ") + numero.toString() + QLatin1Char('/') + ano.toString()
                                       + QStringLiteral(" já foi gravado por outro usuário."));
            return false;
        }
        // The first function applies the record and the second draws the next number.
        // m_conflitoChave separates a taken number, worth another attempt, from failures that a
        // new number would not cure.
        return AplicaComChaveLivre(
            cdsProcesso, QStringLiteral("NUMERO"), m_conflitoChave, [this] { return cdsProcesso->ApplyUpdates(0); },
            [] { return TFuncaoGeral::ValorGenerator(QStringLiteral("VSPROCESSO"), true); });
    } catch (const DbError&) {
        // A database error counts as not saved, and SalvaPendencias keeps the user on the record.
        return false;
    }
}

void TfrmProcesso::btnCancelarClick()
{
    // Cancel drops the edit in progress and CancelUpdates the changes posted but not applied. The
    // flags must be cleared before btnGravarClick: with m_foraSequencia still set, SalvaPendencias
    // would treat the discarded process as pending.
    cdsProcesso->Cancel();
    cdsProcesso->CancelUpdates();
    m_saiuNumero = m_foraSequencia = false;
    btnGravarClick();
}

void TfrmProcesso::btnExcluirClick()
{
    if (SomenteLeitura || !cdsProcesso->Active() || cdsProcesso->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // A process still being inserted is not in the database, so deleting it is the same as
    // cancelling.
    if (cdsProcesso->State() == TDataSetState::dsInsert) {
        btnCancelarClick();
        return;
    }
    cdsProcesso->Delete();
    try {
        // Delete works on the local list first. When the database refuses, CancelUpdates brings
        // the row back and the window stays where it is.
        if (cdsProcesso->ApplyUpdates(0) != 0) {
            cdsProcesso->CancelUpdates();
            return;
        }
    } catch (const DbError&) {
        cdsProcesso->CancelUpdates();
        return;
    }
    // After a successful delete this resets the flags and starts a new process.
    btnCancelarClick();
}

void TfrmProcesso::navega(const QString& letra)
{
    // The letters are F, P, N and L for first, prior, next and last, as sent by the four buttons.
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsProcesso, letra, true);
    AposMover();
}

void TfrmProcesso::edtAnoExit()
{
    const int ano = edtAno->text().trimmed().toInt();
    // With 2020 as the session's year, 2015 to 2021 pass without a message. Empty text converts to
    // 0 and is reported as well.
    if (ano < anoSessao() - 5 || ano > anoSessao() + 1) TFuncaoGeral::Mensagem(QStringLiteral("ANO fora do intervalo"));
}

void TfrmProcesso::edtNumeroExit()
{
    // Set before saving, so that BeforePost and aplica treat the number as typed, and AposMover
    // does not overwrite the year and number fields.
    m_saiuNumero = true;
    try {
        // Asks before saving what is pending; if the record cannot be left, the search below is
        // not made.
        if (!SalvaPendencias(true)) return;
    } catch (const EAbort&) {
        return;
    }
    cdsProcesso->Cancel();
    const int ano = edtAno->text().trimmed().toInt();
    const int numero = edtNumero->text().trimmed().toInt();
    const int iAno = cdsProcesso->FieldByName(QStringLiteral("ANO"))->Index();
    const int iNum = cdsProcesso->FieldByName(QStringLiteral("NUMERO"))->Index();
    // Looks in the loaded list for the year and the number together, as the number alone may
    // belong to another year.
    for (int i = 0; i < cdsProcesso->RecordCount(); ++i) {
        if (cdsProcesso->RowValue(i, iAno).toInt() == ano && cdsProcesso->RowValue(i, iNum).toInt() == numero) {
            // The loop counts from 0 and SetRecNo from 1: a match at i = 4 is record 5.
            cdsProcesso->SetRecNo(i + 1);
            AposMover();
            return;
        }
    }
    if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), QStringLiteral("Gerar processo fora da sequência ?"),
                         mbYes | mbNo)
        != mbYes) {
        // Answering "no" gives up the typed number and returns to a new process within the
        // sequence.
        btnCancelarClick();
        return;
    }
    // Set before insere and kept until a save or cancel: it makes BeforePost keep the number and
    // SalvaPendencias treat the process as pending.
    m_foraSequencia = true;
    insere(ano, numero);
}

void TfrmProcesso::spbtnPesqProcessoClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Ano"), QStringLiteral("Ano"), QStringLiteral("C"), 40);
    p->AdicionaColuna(QStringLiteral("Numero"), QStringLiteral("Número"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("DtInic"), QStringLiteral("Início"), QStringLiteral("C"), 80);
    p->AdicionaColuna(QStringLiteral("NFantasia"), QStringLiteral("Nome do Estabelecimento"), QStringLiteral("E"), 250);
    p->AdicionaColuna(QStringLiteral("Status"), QStringLiteral("Status do Processo"), QStringLiteral("E"), 110);
    // The key carries the year with the number: numbers of two years may meet.
    const QString chave = p->Pesquisa(
        QStringLiteral("Processo"), QStringLiteral("Chave"), QStringLiteral("NFantasia"),
        QStringLiteral("select p.Ano || '/' || p.Numero as Chave, p.Ano, p.Numero, p.DtInic, e.NFantasia, t.Nome as Status "
                       "from VSPROCESSO p left join ESTAB e on e.COD = p.ESTAB_COD left join TAB_NOME t on t.SEQ = p.STATUS "
                       "order by p.DtInic desc"),
        false);
    // "2020/15" gives year 2020 and number 15. Leaving the search without a choice gives an empty
    // key, which splits into one part and changes nothing.
    const QStringList partes = chave.split(QLatin1Char('/'));
    if (partes.size() != 2) return;
    edtAno->setText(partes[0]);
    edtNumero->setText(partes[1]);
    // When the focus was in the number field, moving it on runs edtNumeroExit, which finds the
    // process and shows it.
    FocaControle(dbedtEstab);
}

void TfrmProcesso::dbedtEstabExit()
{
    // Takes the code from the dataset, so the method also serves callers that have just set the
    // value or moved to another record.
    const QString c = cdsProcesso->Active() ? cdsProcesso->FieldByName(QStringLiteral("ESTAB_COD"))->AsString() : QString();
    if (c.trimmed().isEmpty()) {
        edtNomeEstab->clear();
        return;
    }
    const QVector<QVariantList> r = dmConexao->SQLConexao.select(
        QStringLiteral("select NFANTASIA, RAZAO from ESTAB where COD = ?"), {c.toLongLong()});
    // Shows trade name and legal name as "NFANTASIA  -  RAZAO"; a code not found in ESTAB leaves
    // the name empty, with no message.
    edtNomeEstab->setText(r.isEmpty() ? QString()
                                      : r.first().value(0).toString().trimmed() + QStringLiteral("  -  ") + r.first().value(1).toString());
}

void TfrmProcesso::spbtnPesqEstabClick()
{
    TfrmPesqEstabelec p(this);
    const QString c = p.Pesquisa();
    // Closing the search without a choice keeps the present establishment; read-only, the search
    // can be used but changes nothing.
    if (c.isEmpty() || SomenteLeitura) return;
    // A new process is already open for writing; a stored one has to be put into edit before its
    // value can change.
    if (!TFuncaoGeral::EmEdicao(cdsProcesso)) cdsProcesso->Edit();
    cdsProcesso->SetValue(QStringLiteral("ESTAB_COD"), c.toInt());
    dbedtEstabExit();
    FocaControle(cbStatus);
}

void TfrmProcesso::spbtnCriaEstabClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmEstabelecimento"), 0, 0, 0); }

void TfrmProcesso::cbStatusChange()
{
    if (SomenteLeitura || !cdsProcesso->Active() || cbStatus->currentIndex() < 0) return;
    if (!TFuncaoGeral::EmEdicao(cdsProcesso)) cdsProcesso->Edit();
    // The record stores the entry's Seq, not the text shown; AposMover makes the opposite
    // translation.
    cdsProcesso->SetValue(QStringLiteral("STATUS"), TFuncaoConfig::CampoTabNome(kStatus, cbStatus->currentText(), QStringLiteral("Seq")));
}

// Refreshes everything that does not follow the cursor by itself: visits, establishment name,
// year, number and status. Runs after each scroll, after navega and when edtNumeroExit finds a
// process.
void TfrmProcesso::AposMover()
{
    if (!cdsProcesso->Active()) return;
    const bool tem = !cdsProcesso->IsEmpty();
    cdsVisitas->Close();
    // Same order as the question marks in the query: number, then year. With an empty list both
    // are bound as 0, so the query still has its two values.
    cdsVisitas->SetParams({tem ? cdsProcesso->Value(QStringLiteral("NUMERO")) : QVariant(0),
                           tem ? cdsProcesso->Value(QStringLiteral("ANO")) : QVariant(0)});
    // Just the two codes tested below are accepted, leaving the grid without visits; every other
    // database error goes on to the caller.
    try {
        cdsVisitas->Open();
    } catch (const DbError& e) {
        // The visits' tables are not all in this database yet: no visit to list.
        if (e.sqlCode() != -204 && e.sqlCode() != -206) throw;
    }
    dbedtEstabExit();
    // While m_saiuNumero is set the two fields keep what the user typed; an empty list leaves them
    // alone too.
    if (!m_saiuNumero && tem) {
        edtAno->setText(cdsProcesso->FieldByName(QStringLiteral("ANO"))->AsString());
        edtNumero->setText(cdsProcesso->FieldByName(QStringLiteral("NUMERO"))->AsString());
    }
    const QString seq = cdsProcesso->FieldByName(QStringLiteral("STATUS"))->AsString();
    // A process without a status shows no entry, so the previous record's status does not stay on
    // screen.
    if (seq.isEmpty()) cbStatus->setCurrentIndex(-1);
    else TFuncaoConfig::SelecionaComboTabNome(cbStatus, kStatus, seq, QString());
}
