/*
 * Moves marked bookings from one professional's day to another day or professional of the same
 * unit and speciality, and renumbers the day they leave. The window turns codes into names, and
 * CarregaGrade lists the origin's bookings and remembers their schedule and date in m_horario and
 * m_dataGrade. The user marks rows, and btnConfirmarClick collects their codes and calls
 * Transfere, which does the whole move in one transaction and answers with a Resultado. A blank
 * name field stands for a code that was not found, and the loading, the search of the destination
 * date and the confirmation all test it, so the names must be kept in step with the codes.
 */
#include "UTransfAgenda.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "UAgendaRegras.h"
#include "UAgendaTela.h"
#include "UDMConexao.h"
#include "UDataAgenda.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "URelComum.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmTransfAgenda);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// An invalid date gives an empty text.
QString dia(const QDate& d) { return d.isValid() ? d.toString(S("dd/MM/yyyy")) : QString(); }

} // namespace

// ---------------------------------------------------------------- the move

int TTransferenciaAgenda::HorarioDoDia(DbConnection& conexao, qint64 medico, qint64 unidade, qint64 especialidade,
                                       const QDate& d)
{
    // Takes the schedule that began last on or before the day, and the highest COD if two began
    // together. With schedules begun in January and June, a day in May gets the January one. The
    // result is 0 when there is none, and CarregaGrade treats 0 or less as no schedule.
    return conexao
        .selectValue(S("select first 1 COD from GRADE_HORARIO where MED = ? and UNID = ? and ESP = ? and INICIO <= ? "
                       "order by INICIO desc, COD desc"),
                     {medico, unidade, especialidade, d})
        .toInt();
}

// All or nothing: each refusal rolls back before it returns, so no booking moves unless all of
// codigos do. The order of codigos decides the order at the destination. The argument paciente may
// be null and is filled only for Comparecido, with the name to show. A database error without a
// Resultado of its own is thrown again after the rollback, so the caller must catch it.
TTransferenciaAgenda::Resultado TTransferenciaAgenda::Transfere(DbConnection& conexao, int horarioOrigem,
                                                                const QDate& origem, const QList<qint64>& codigos,
                                                                qint64 unidade, qint64 especialidade,
                                                                qint64 medicoDestino, const QDate& destino,
                                                                QString* paciente)
{
    auto tr = conexao.startTransaction();
    try {
        // The destination: the schedule in force that day, with a line of its weekday.
        const int horarioDestino =
            tr->selectValue(S("select OUT_GRADE from PR_GRADE_DO_DIA(?, ?, ?, ?)"),
                            {destino, unidade, especialidade, medicoDestino})
                .toInt();
        // Without a schedule the weekday is not looked up at all. The weekday pattern contains a
        // "?" of its own, to which destino is bound as the second value.
        if (horarioDestino <= 0
            || tr->selectValue(S("select count(*) from FUNCHORA F where F.COMP = ? and UPPER(TRIM(F.DIA)) like ")
                                   + TRegrasAgenda::PadraoDiaSemanaSQL(),
                               {horarioDestino, destino})
                       .toInt()
                   == 0) {
            tr->rollback();
            return Resultado::SemAgenda;
        }
        // An attended booking has its FAA: it stays where it is.
        for (qint64 c : codigos) {
            // A code that no longer exists returns no row and passes here; the update further down
            // then changes 0 rows and ends the move as Alterado.
            const auto r = tr->select(S("select A.STATUS, P.NOME_PACIENTES from AGENDA_CONSULTA A "
                                        "left join PACIENTES P on P.CODI_PACIENTES = A.PAC where A.CODIGO = ?"),
                                      {c});
            if (!r.isEmpty() && r[0][0].toString().trimmed() == QLatin1String("SIM")) {
                if (paciente) *paciente = r[0][1].toString();
                tr->rollback();
                return Resultado::Comparecido;
            }
        }
        // The destination day's slots and its last order number.
        QHash<int, QTime> horas;
        // Maps each slot's order number to its hour, so that a booking gets its hour from the
        // number it receives.
        for (const QVariantList& l :
             tr->select(S("select OUT_ORDEM, OUT_HORA from PR_VAGAS_GRADE(?, ?)"), {destino, horarioDestino}))
            horas.insert(l[0].toInt(), l[1].toTime());
        // This is the highest number in use, not the count of bookings: with 1, 2 and 5 taken, the
        // next booking gets 6. An empty day gives 0, so the first one gets 1.
        int ultima = tr->selectValue(S("select coalesce(max(ORDEM), 0) from AGENDA_CONSULTA where COMP = ? and DATA = ?"),
                                     {horarioDestino, destino})
                         .toInt();
        // The slots are taken as numbered from 1 to their count. With 20 slots, 18 as the last
        // number and 3 marked bookings, 18 + 3 = 21 exceeds 20 and nothing is moved.
        if (ultima + codigos.size() > horas.size() && !codigos.isEmpty()) {
            tr->rollback();
            return Resultado::SemVagas;
        }
        // Optional hook, run after the checks and before the first write.
        if (AntesDeMover) AntesDeMover();
        for (qint64 c : codigos) {
            ++ultima;
            // The status is tested again in the write itself, because another workstation may have
            // changed it since the check above; "is distinct from" also lets a null status
            // through, which a plain comparison would not. Anything but one changed row means the
            // booking is gone or already attended, and the moves made so far are undone too.
            const int n = tr->execute(S("update AGENDA_CONSULTA set ORDEM = ?, COMP = ?, DATA = ?, HORA = ? "
                                        "where CODIGO = ? and STATUS is distinct from 'SIM'"),
                                      {ultima, horarioDestino, destino, horas.value(ultima), c});
            if (n != 1) {
                tr->rollback();
                return Resultado::Alterado;
            }
        }
        // The origin day renumbered in its order; a booking takes the hour
        // of the slot it now holds.
        if (AntesDeRenumerar) AntesDeRenumerar(*tr);
        // This must follow the move: the query runs in the same transaction and so no longer finds
        // the bookings that left the day. Without an origin schedule there is nothing to renumber.
        if (horarioOrigem > 0) {
            QHash<int, QTime> horasOrigem;
            for (const QVariantList& l :
                 tr->select(S("select OUT_ORDEM, OUT_HORA from PR_VAGAS_GRADE(?, ?)"), {origem, horarioOrigem}))
                horasOrigem.insert(l[0].toInt(), l[1].toTime());
            int ordem = 0;
            // After number 2 has left, 1, 3 and 4 become 1, 2 and 3, and the former 3 takes the
            // hour of slot 2. Going upwards, with distinct numbers, a booking moves into a number
            // that the one before it has already given up. CODIGO settles the order when two
            // bookings share a number.
            for (const QVariantList& l :
                 tr->select(S("select CODIGO, ORDEM, HORA from AGENDA_CONSULTA where COMP = ? and DATA = ? order by ORDEM, CODIGO"),
                            {horarioOrigem, origem})) {
                ++ordem;
                // A position that has no slot keeps the booking's present hour.
                const QTime hora = horasOrigem.value(ordem, l[2].toTime());
                // Bookings that keep both number and hour are not written, which avoids needless
                // updates and locks.
                if (l[1].toInt() != ordem || l[2].toTime() != hora)
                    tr->execute(S("update AGENDA_CONSULTA set ORDEM = ?, HORA = ? where CODIGO = ?"), {ordem, hora, l[0]});
            }
        }
        tr->commit();
        return Resultado::Transferido;
    } catch (const DbError& e) {
        // The transaction may already have ended when the error arrives, so it is rolled back only
        // while active.
        if (tr->isActive()) tr->rollback();
        // The constraint is recognised by a part of its name in any letter case, so renaming it in
        // the database would turn this answer into a general error.
        if (e.constraintName.toUpper().contains(QLatin1String("CONFLITO_HORARIO"))) return Resultado::Conflito;
        // A marked booking changed by another workstation while moving.
        if (e.isUpdateConflict() || e.isDeadlock()) return Resultado::Alterado;
        throw;
    } catch (...) {
        // Errors of other kinds, for example from one of the hooks, must not leave the transaction
        // open either.
        if (tr->isActive()) tr->rollback();
        throw;
    }
}

// ---------------------------------------------------------------- the window

TfrmTransfAgenda::TfrmTransfAgenda(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmTransfAgenda"));
    setWindowTitle(S("Transferência de Agenda"));
    montaTela();
}

// The edits lose the focus while the window goes: their exits must not run
// on a window half destroyed.
TfrmTransfAgenda::~TfrmTransfAgenda()
{
    for (QLineEdit* e : {edtData, edtCodEsp, edtCodMed, edtCodMedDest, edtDataDest}) e->removeEventFilter(this);
}

void TfrmTransfAgenda::montaTela()
{
    auto edit = [this](const char* nome, int largura, bool leitura = false) {
        return AgendaTela::Edit(this, nome, largura, leitura);
    };
    auto ferramenta = [this](const char* nome, const QString& dica = QString()) {
        return AgendaTela::Ferramenta(this, nome, dica);
    };
    edtData = edit("edtData", 90);
    edtData->setInputMask(S("99/99/9999;_"));
    spbtnPesqData = ferramenta("spbtnPesqData", S("Pesquisar as datas de agendamento de Consultas"));
    // The hidden field holds the bare unit code that the queries use, while edtUnidade shows code
    // and name together for reading.
    edtCodUnidade = edit("edtCodUnidade", 60, true);
    edtCodUnidade->hide();
    edtUnidade = edit("edtUnidade", 0, true);
    edtCodEsp = edit("edtCodEsp", 70);
    edtNomeEsp = edit("edtNomeEsp", 0, true);
    spbtnEsp = ferramenta("spbtnEsp");
    edtCodMed = edit("edtCodMed", 70);
    edtNomeMed = edit("edtNomeMed", 0, true);
    spbtnMed = ferramenta("spbtnMed");
    gbDestino = new QGroupBox(S("Transferir para:"), this);
    gbDestino->setObjectName(S("gbDestino"));
    edtCodMedDest = edit("edtCodMedDest", 70);
    edtNomeMedDest = edit("edtNomeMedDest", 0, true);
    spbtnMedDest = ferramenta("spbtnMedDest");
    edtDataDest = edit("edtDataDest", 90);
    edtDataDest->setInputMask(S("99/99/9999;_"));
    spbtnDataDest = ferramenta("spbtnDataDest");
    // Leaving one of these fields is noticed in eventFilter, which looks up the name or reloads
    // the bookings.
    for (QLineEdit* e : {edtData, edtCodEsp, edtCodMed, edtCodMedDest, edtDataDest}) e->installEventFilter(this);
    for (QLineEdit* e : {edtCodEsp, edtCodMed, edtCodMedDest}) TFuncaoGeral::SomenteNumeros(e, true);

    grdAgenda = componente<QTableWidget>(this, "grdAgenda");
    grdAgenda->setColumnCount(4);
    grdAgenda->setHorizontalHeaderLabels({S("Sel"), S("Paciente"), S("Hora"), S("Codigo")});
    grdAgenda->setColumnWidth(0, 32);
    grdAgenda->setColumnWidth(1, 386);
    grdAgenda->setColumnWidth(2, 64);
    // The hidden column carries the booking's CODIGO; btnConfirmarClick reads it from there, so
    // the column's position must match in both places.
    grdAgenda->setColumnHidden(3, true);
    grdAgenda->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The selected row is only the cursor. The bookings to move are those marked S in column 0,
    // and any number of them can be marked.
    grdAgenda->setSelectionMode(QAbstractItemView::SingleSelection);
    grdAgenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAgenda->verticalHeader()->hide();
    grdAgenda->installEventFilter(this);
    btnConfirmar = botao<QPushButton>(this, "btnConfirmar", S("Confirmar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    auto* g = new QGridLayout;
    g->addWidget(rotulo(S("Data:"), edtData, this), 0, 0);
    auto* ld = new QHBoxLayout;
    ld->addWidget(edtData);
    ld->addWidget(spbtnPesqData);
    ld->addWidget(new QLabel(S("Unidade:"), this));
    ld->addWidget(edtCodUnidade);
    ld->addWidget(edtUnidade, 1);
    g->addLayout(ld, 0, 1, 1, 3);
    g->addWidget(rotulo(S("Especialidade:"), edtCodEsp, this), 1, 0);
    g->addWidget(edtCodEsp, 1, 1);
    g->addWidget(spbtnEsp, 1, 2);
    g->addWidget(edtNomeEsp, 1, 3);
    g->addWidget(rotulo(S("Servidor:"), edtCodMed, this), 2, 0);
    g->addWidget(edtCodMed, 2, 1);
    g->addWidget(spbtnMed, 2, 2);
    g->addWidget(edtNomeMed, 2, 3);
    auto* gd = new QGridLayout(gbDestino);
    gd->addWidget(rotulo(S("Servidor:"), edtCodMedDest, gbDestino), 0, 0);
    gd->addWidget(edtCodMedDest, 0, 1);
    gd->addWidget(spbtnMedDest, 0, 2);
    gd->addWidget(edtNomeMedDest, 0, 3);
    gd->addWidget(rotulo(S("Data:"), edtDataDest, gbDestino), 1, 0);
    gd->addWidget(edtDataDest, 1, 1);
    gd->addWidget(spbtnDataDest, 1, 2);
    gd->addWidget(grdAgenda, 2, 0, 1, 4);
    gd->addLayout(linhaDeBotoes({btnConfirmar, btnFechar}), 3, 0, 1, 4);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(gbDestino, 1);
    setTabOrder(edtData, edtCodEsp);
    setTabOrder(edtCodEsp, edtCodMed);
    setTabOrder(edtCodMed, edtCodMedDest);
    setTabOrder(edtCodMedDest, edtDataDest);
    setTabOrder(edtDataDest, grdAgenda);
    setTabOrder(grdAgenda, btnConfirmar);
    setTabOrder(btnConfirmar, btnFechar);

    connect(spbtnPesqData, &QToolButton::clicked, this, &TfrmTransfAgenda::PesquisaDataOrigem);
    connect(spbtnEsp, &QToolButton::clicked, this, &TfrmTransfAgenda::PesquisaEspecialidade);
    connect(spbtnMed, &QToolButton::clicked, this, [this] { PesquisaMedico(false); });
    connect(spbtnMedDest, &QToolButton::clicked, this, [this] { PesquisaMedico(true); });
    connect(spbtnDataDest, &QToolButton::clicked, this, &TfrmTransfAgenda::PesquisaDataDestino);
    // Only a click on the first column changes the mark; a click on the name or the hour just
    // selects the row.
    connect(grdAgenda, &QTableWidget::cellClicked, this, [this](int r, int c) {
        if (c == 0) AlternaMarca(r);
    });
    connect(btnConfirmar, &QPushButton::clicked, this, &TfrmTransfAgenda::btnConfirmarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// The callers take a negative result as no usable code.
qint64 TfrmTransfAgenda::codigo(const QLineEdit* e) const { return AgendaTela::Codigo(e); }

void TfrmTransfAgenda::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // A user restricted on this window sees the bookings but cannot move them.
    btnConfirmar->setVisible(!TFuncaoConfig::VerificaPermissao(S("TfrmTransfAgenda"), QString(), S("1")));
    grdAgenda->setRowCount(0);
    // Without the connection module the unit is 0, for which the queries run as for any other
    // code.
    const qint64 unidade = dmConexao ? dmConexao->CodigoUnidade.toLongLong() : 0;
    edtCodUnidade->setText(QString::number(unidade));
    const QString nome = Conexao()->selectValue(S("select NFAN from UPS where COD = ?"), {unidade}).toString();
    edtUnidade->setText(QString::number(unidade) + S(" - ") + nome);
    edtData->setFocus(Qt::OtherFocusReason);
}

// F2 is matched to the search of the focused field. For another widget acao stays empty, tests as
// false, and the key goes on to the base; otherwise Key is cleared so that it is not handled
// twice.
void TfrmTransfAgenda::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_F2 && Shift == Qt::NoModifier) {
        QWidget* f = focusWidget();
        const std::function<void()> acao = f == edtData        ? std::function<void()>([this] { PesquisaDataOrigem(); })
                                           : f == edtCodEsp     ? std::function<void()>([this] { PesquisaEspecialidade(); })
                                           : f == edtCodMed     ? std::function<void()>([this] { PesquisaMedico(false); })
                                           : f == edtCodMedDest ? std::function<void()>([this] { PesquisaMedico(true); })
                                           : f == edtDataDest   ? std::function<void()>([this] { PesquisaDataDestino(); })
                                                                : std::function<void()>();
        if (acao) {
            Key = 0;
            acao();
            return;
        }
    }
    TfrmCustomBase::FormKeyDown(Sender, Key, Shift);
}

bool TfrmTransfAgenda::eventFilter(QObject* watched, QEvent* event)
{
    // Typed codes take effect here, when their field is really left. Space on the grid toggles the
    // current row and returns true, so that the table does not act on the same key; the other
    // events go on to the base.
    if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == edtCodEsp) edtCodEspExit();
        else if (watched == edtCodMed) edtCodMedExit();
        else if (watched == edtCodMedDest) edtCodMedDestExit();
        else if (watched == edtData) CarregaGrade();
    } else if (watched == grdAgenda && event->type() == QEvent::KeyPress
               && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        AlternaMarca(grdAgenda->currentRow());
        return true;
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// The professionals offered: doctors with a schedule begun at the logged
// unit and an activity there that is not switched off.
QString TfrmTransfAgenda::baseMedicos() const
{
    // Starts at "from" and ends inside the where clause, so that callers can put their columns in
    // front and further conditions or an order behind. It holds one "?", the unit. The join to
    // FUNCHORA repeats a schedule for each of its lines, which is why both callers select
    // distinct. A null ATIVO counts as active, and a schedule that begins today is not yet
    // included.
    return S(" from GRADE_HORARIO GH join FUNCIONARIOS FU on FU.COD = GH.MED join ATIVIDADESP AE on AE.COD = GH.ESP "
             "join FUNCHORA FH on FH.COMP = GH.COD "
             "join FUNCESP FE on FE.CODFUNC = GH.MED and FE.CODESP = GH.ESP and FE.UNID = GH.UNID "
             "join CBO CB on CB.CODIGO = FE.CBO "
             "where FE.ATIVO is distinct from 'N' and GH.UNID = ? and CB.MEDICO = 1 and current_date > GH.INICIO");
}

void TfrmTransfAgenda::PesquisaEspecialidade()
{
    TfrmPesq_Generica p;
    p.AdicionaColuna(S("COD"), S("Código"), S("C"), 60);
    p.AdicionaColuna(S("NOME"), S("Nome da Atividade"), QString(), 300);
    p.Parametros = {codigo(edtCodUnidade)};
    const QString c = p.Pesquisa(S("Atividade Profissional"), S("COD"), S("NOME"),
                                 S("select distinct AE.COD, AE.NOME") + baseMedicos() + S(" order by AE.NOME"), false)
                          .trimmed();
    // An empty answer means that nothing was chosen, and the fields stay as they were.
    if (c.isEmpty()) return;
    edtCodEsp->setText(c);
    // Setting the text moves no focus, so the exit is called by hand to fetch the name and reload
    // the bookings.
    edtCodEspExit();
}

// One search serves both professionals; destino decides the title and the fields to fill. Beyond
// the shared conditions it asks for staff with ATIVO = 'S'. Choosing the destination leaves the
// grid and its marks alone, while choosing the origin reloads it.
void TfrmTransfAgenda::PesquisaMedico(bool destino)
{
    TfrmPesq_Generica p;
    p.AdicionaColuna(S("COD"), S("Código"), S("C"), 60);
    p.AdicionaColuna(S("NOME"), S("Nome do Médico"), QString(), 300);
    p.Parametros = {codigo(edtCodUnidade)};
    const QString c = p.Pesquisa(destino ? S("Médico Destino") : S("Médico Origem"), S("COD"), S("NOME"),
                                 S("select distinct FU.COD, FU.NOME") + baseMedicos()
                                     + S(" and FU.ATIVO = 'S' order by FU.NOME"),
                                 false)
                          .trimmed();
    if (c.isEmpty()) return;
    if (destino) {
        edtCodMedDest->setText(c);
        edtCodMedDestExit();
    } else {
        edtCodMed->setText(c);
        edtCodMedExit();
    }
}

void TfrmTransfAgenda::PesquisaDataOrigem()
{
    TfrmPesq_Generica p;
    p.AdicionaColuna(S("DATA"), S("Data"), S("C"), 70);
    p.AdicionaColuna(S("CODMED"), S("Médico"), S("C"), 60);
    p.AdicionaColuna(S("MEDICO"), S("Nome da Médico"), QString(), 230);
    p.AdicionaColuna(S("CODESP"), S("Espec."), S("C"), 60);
    p.AdicionaColuna(S("ESPECIALIDADE"), S("Nome da Especialidade"), QString(), 200);
    p.AdicionaColuna(S("CODUNID"), S("Unidade"), S("C"), 60);
    // The values follow the order of the "?" in the statement: the unit, then the session date,
    // before which no booking is offered.
    p.Parametros = {codigo(edtCodUnidade), TFuncaoGeral::DataSessao()};
    const QString sql =
        S("select distinct A.DATA, F.COD as CODMED, F.NOME as MEDICO, AP.COD as CODESP, AP.NOME as ESPECIALIDADE, "
          "U.COD as CODUNID, U.NFAN as UNIDADE from AGENDA_CONSULTA A join GRADE_HORARIO G on G.COD = A.COMP "
          "join FUNCIONARIOS F on F.COD = G.MED join ATIVIDADESP AP on AP.COD = G.ESP join UPS U on U.COD = G.UNID "
          "where G.UNID = ? and A.DATA >= ? order by A.DATA");
    // The returned text only tells whether something was picked, since one date can stand in
    // several rows. The fields are read from the search's own data set, so p has to live until the
    // end of the method.
    if (p.Pesquisa(S("Consultas Agendadas"), S("DATA"), S("MEDICO"), sql, false).trimmed().isEmpty()) return;
    TClientDataSet* ds = p.cdsPesqGen;
    if (!ds || ds->IsEmpty()) return;
    edtData->setText(dia(ds->FieldByName(S("DATA"))->AsDateTime().date()));
    edtCodEsp->setText(ds->FieldByName(S("CODESP"))->AsString());
    edtNomeEsp->setText(ds->FieldByName(S("ESPECIALIDADE"))->AsString());
    edtCodMed->setText(ds->FieldByName(S("CODMED"))->AsString());
    edtNomeMed->setText(ds->FieldByName(S("MEDICO"))->AsString());
    // The destination starts with the same professional, so that a mere change of day needs
    // nothing but the new date.
    edtCodMedDest->setText(edtCodMed->text());
    edtNomeMedDest->setText(edtNomeMed->text());
    // Codes and names were set directly, without their exits, so the bookings are loaded here;
    // this has to come after the names, because CarregaGrade stops at a blank one.
    CarregaGrade();
    edtCodMedDest->setFocus(Qt::OtherFocusReason);
}

void TfrmTransfAgenda::PesquisaDataDestino()
{
    // The name is tested instead of the code: it is filled only when the code was found, so a
    // mistyped code is stopped before the calendar opens.
    if (edtNomeMedDest->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Servidor inválido"));
        return;
    }
    if (edtNomeEsp->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Especialidade inválida"));
        return;
    }
    TfrmDataAgenda escolha(this);
    const QString d = escolha.SelecionaData(edtCodUnidade->text(), edtCodMedDest->text().trimmed(), edtCodEsp->text().trimmed());
    // When no day comes back, the date already entered is kept.
    if (!d.isEmpty()) edtDataDest->setText(d);
}

void TfrmTransfAgenda::edtCodEspExit()
{
    // A negative or unknown code blanks the name, and CarregaGrade then empties the grid, so
    // bookings of the former speciality do not stay on show.
    edtNomeEsp->setText(codigo(edtCodEsp) < 0 ? QString()
                                              : Conexao()
                                                    ->selectValue(S("select NOME from ATIVIDADESP where COD = ?"),
                                                                  {codigo(edtCodEsp)})
                                                    .toString());
    CarregaGrade();
}

void TfrmTransfAgenda::edtCodMedExit()
{
    // Cleared first, so that a code without a row in FUNCIONARIOS leaves the name blank and counts
    // as no professional.
    edtNomeMed->clear();
    if (codigo(edtCodMed) >= 0) {
        const auto r = Conexao()->select(S("select NOME, ATIVO from FUNCIONARIOS where COD = ?"), {codigo(edtCodMed)});
        if (!r.isEmpty()) {
            edtNomeMed->setText(r[0][0].toString());
            if (r[0][1].toString().trimmed() == QLatin1String("N")) {
                CarregaGrade();
                TFuncaoGeral::Mensagem(S("Servidor inativo, impossivel fazer a transferencia"), edtCodMed);
                return;
            }
        }
    }
    CarregaGrade();
}

void TfrmTransfAgenda::edtCodMedDestExit()
{
    // Only the name changes here: the grid shows the origin's bookings, which do not depend on the
    // destination.
    edtNomeMedDest->setText(codigo(edtCodMedDest) < 0
                                ? QString()
                                : Conexao()
                                      ->selectValue(S("select NOME from FUNCIONARIOS where COD = ?"), {codigo(edtCodMedDest)})
                                      .toString());
}

void TfrmTransfAgenda::CarregaGrade()
{
    // Rows, schedule and date are reset before any check. An early return then leaves an empty
    // grid and m_horario at 0, and a day loaded earlier cannot be moved by mistake.
    grdAgenda->setRowCount(0);
    m_horario = 0;
    m_dataGrade = QDate();
    const QDate d = RelComum::Data(edtData);
    if (!d.isValid() || codigo(edtCodUnidade) < 0 || edtNomeEsp->text().isEmpty() || edtNomeMed->text().isEmpty())
        return;
    m_horario = TTransferenciaAgenda::HorarioDoDia(*Conexao(), codigo(edtCodMed), codigo(edtCodUnidade), codigo(edtCodEsp), d);
    // The day is kept beside its schedule, so that Transfere renumbers the day that was listed,
    // whatever edtData holds by then.
    m_dataGrade = d;
    if (m_horario <= 0) return;
    const auto linhas = Conexao()->select(
        S("select P.NOME_PACIENTES, A.HORA, A.CODIGO from AGENDA_CONSULTA A join PACIENTES P on A.PAC = P.CODI_PACIENTES "
          "where A.COMP = ? and A.DATA = ? order by A.ORDEM"),
        {m_horario, d});
    grdAgenda->setRowCount(linhas.size());
    for (int r = 0; r < linhas.size(); ++r) {
        const QTime hora = linhas[r][1].toTime();
        // Each row starts unmarked, so a reload drops the marks made before. The order of the
        // cells must match the four columns set in montaTela.
        const QStringList celulas{S("N"), linhas[r][0].toString(), hora.isValid() ? hora.toString(S("hh:mm")) : QString(),
                                  linhas[r][2].toString()};
        for (int c = 0; c < celulas.size(); ++c) grdAgenda->setItem(r, c, new QTableWidgetItem(celulas[c]));
        grdAgenda->item(r, 0)->setIcon(TFuncaoConfig::ImagemMarca(0));
    }
}

void TfrmTransfAgenda::AlternaMarca(int linha)
{
    // Covers the -1 that currentRow gives when no row is current, as well as an empty grid.
    if (linha < 0 || linha >= grdAgenda->rowCount()) return;
    QTableWidgetItem* it = grdAgenda->item(linha, 0);
    // The text S or N in column 0 is the mark itself, which btnConfirmarClick reads; the icon only
    // shows it, so both must change together.
    const bool marca = it->text() != QLatin1String("S");
    it->setText(marca ? S("S") : S("N"));
    it->setIcon(TFuncaoConfig::ImagemMarca(marca ? 1 : 0));
}

void TfrmTransfAgenda::btnConfirmarClick()
{
    // 1.
    const QDate origem = RelComum::Data(edtData);
    const QDate destino = RelComum::Data(edtDataDest);
    // The checks are listed in the order in which they are reported: the loop shows the first that
    // fails and stops, leaving what was typed in place.
    const struct {
        bool falha;
        const char* texto;
    } checagens[] = {
        {!origem.isValid(), "Data inválida"},
        {edtNomeEsp->text().isEmpty(), "Especialidade inválida"},
        {edtNomeMed->text().isEmpty(), "Servidor inválido"},
        {edtNomeMedDest->text().isEmpty(), "Servidor inválido"},
        {!destino.isValid(), "Data da transferência inválida"},
        {grdAgenda->rowCount() == 0, "Agenda não selecionada"},
    };
    for (const auto& c : checagens)
        if (c.falha) {
            TFuncaoGeral::Mensagem(S(c.texto));
            return;
        }
    QList<qint64> codigos;
    // The rows are read from top to bottom, so the moved bookings keep their relative order at the
    // destination.
    for (int r = 0; r < grdAgenda->rowCount(); ++r)
        if (grdAgenda->item(r, 0)->text() == QLatin1String("S")) codigos << grdAgenda->item(r, 3)->text().toLongLong();
    // 2. to 6. in one transaction.
    using R = TTransferenciaAgenda::Resultado;
    R r = R::Transferido;
    QString paciente;
    bool erro = false;
    try {
        // The origin is passed as loaded by CarregaGrade, not as read from the date field, so it
        // belongs to the bookings on the grid.
        r = TTransferenciaAgenda::Transfere(*Conexao(), m_horario, m_dataGrade, codigos, codigo(edtCodUnidade),
                                            codigo(edtCodEsp), codigo(edtCodMedDest), destino, &paciente);
    } catch (const DbError& e) {
        TfrmCustomBase::RegistraErro(windowTitle() + S(": ") + e.message(), &e);
        // When Transfere throws, r keeps its starting value Transferido, so erro alone tells a
        // failure from a success.
        erro = true;
    }
    // A database error is sent to the Transferido case, where erro selects the failure text.
    switch (erro ? R::Transferido : r) {
    // The answers that return here depend on the user's choice, so the destination and the marks
    // stay for another date or fewer bookings.
    case R::SemAgenda:
        TFuncaoGeral::Mensagem(S("Data para transferencia não está na agenda para este servidor"));
        return;
    case R::SemVagas:
        TFuncaoGeral::Mensagem(S("O dia de destino não tem horários para todos os agendamentos marcados. "
                                 "Nenhum agendamento foi transferido."));
        return;
    case R::Comparecido:
        TFuncaoGeral::Mensagem(S("O agendamento do paciente ") + paciente
                               + S(" está marcado como comparecido (já tem FAA) e não pode ser transferido. "
                                   "Nenhum agendamento foi transferido."));
        return;
    // Here another workstation changed the data, so the grid may be out of date; break leads on to
    // the reload below.
    case R::Conflito:
        TFuncaoGeral::Mensagem(S("Um horário do dia de destino foi reservado em outra estação. "
                                 "Nenhum agendamento foi transferido."));
        break;
    case R::Alterado:
        TFuncaoGeral::Mensagem(S("Um dos agendamentos foi cancelado ou alterado em outra estação. "
                                 "Nenhum agendamento foi transferido."));
        break;
    case R::Transferido:
        if (erro) TFuncaoGeral::Mensagem(S("Houve um erro na gravação dos dados, por favor informe o suporte"));
        break;
    }
    // 7.
    edtCodMedDest->clear();
    edtNomeMedDest->clear();
    edtDataDest->clear();
    // Reads the day again from the database: moved bookings disappear, the rest show their new
    // hours, and all marks are cleared.
    CarregaGrade();
    // Both conditions are needed, since r is also Transferido after an error. The message comes
    // last, when the grid behind it already shows the new state.
    if (!erro && r == R::Transferido) TFuncaoGeral::Mensagem(S("Transferência efetuada com sucesso"));
}
