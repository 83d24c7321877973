/*
 * Loads one booking by its code, shows it, and cancels it for the reason picked among three radio
 * buttons. Leaving the code field or choosing in the search runs dbedtCodExit, which fills the
 * fields and lifts Bloqueado. SalvaPendencias checks the form and hands the loaded code and
 * situation to Cancela, the static method that does the database work in one transaction. Codigo,
 * Situacao and Bloqueado tie these steps together: limpa resets them, and while Bloqueado is true
 * a save request succeeds without writing.
 */
#include "UCMICancelam.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCMIAgendaLida.h"
#include "UCMIPesquisa.h"
#include "UCMIRepete.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCMICancelam);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Gives the session user as a number, or a null of integer type when there is no data module or
// its code is not numeric, so the user columns are then stored as null.
QVariant usuarioSessao()
{
    bool ok = false;
    const qlonglong v = dmGeral ? dmGeral->CodigoUsuario.trimmed().toLongLong(&ok) : 0;
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}

} // namespace

TfrmCMICancelam::TfrmCMICancelam(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCMICancelam"));
    setWindowTitle(S("Cancelamento de Consulta / Agenda"));
    QGridLayout* g = MontaAgendaCMI(this, dbedtCod, spbtnCod,
                                    {&edtCodPac, &edtNomePac, &edtCodMed, &edtNomeMed, &edtCodEspec, &edtNomeEspec,
                                     &edtCodUnid, &edtNomeUnid, &edtData, &edtHora});
    auto* grpMotivo = new QGroupBox(S("Motivo do Cancelamento"), this);
    rbPaciente = botao<QRadioButton>(grpMotivo, "rbPaciente", S("Pelo Paciente"));
    rbSecretaria = botao<QRadioButton>(grpMotivo, "rbSecretaria", S("Pelo Secretaria"));
    rbNaoCompareceu = botao<QRadioButton>(grpMotivo, "rbNaoCompareceu", S("Não Compareceu"));
    // The ids matter beyond the screen: SalvaPendencias adds 5 to the checked one to get the
    // stored situation, so 0, 1 and 2 become 5, 6 and 7. Changing their order changes what is
    // written.
    rgMotivo = new QButtonGroup(this);
    rgMotivo->addButton(rbPaciente, 0);
    rgMotivo->addButton(rbSecretaria, 1);
    rgMotivo->addButton(rbNaoCompareceu, 2);
    auto* gm = new QHBoxLayout(grpMotivo);
    for (QRadioButton* r : {rbPaciente, rbSecretaria, rbNaoCompareceu}) gm->addWidget(r);
    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar (F4)"));
    btnGravar->setEnabled(false);
    btnCancelar = botao<QPushButton>(this, "btnCancelar", S("Cancelar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(grpMotivo);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnFechar}));
    resize(560, 320);
    setTabOrder(dbedtCod, rbPaciente);

    // The filter on the code field supplies both the F2 search and the load on leaving the field.
    dbedtCod->installEventFilter(this);
    connect(spbtnCod, &QToolButton::clicked, this, &TfrmCMICancelam::spbtnCodClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCMICancelam::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCMICancelam::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmCMICancelam::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TfrmCMIPesquisa* p = CMIPesquisa();
    if (p->AbreConsulta(S("Select CMICodUps from Config")))
        UnidadeCMI = p->cdsConsulta->FieldByName(S("CMICodUps"))->AsString().trimmed();
    if (UnidadeCMI.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Configurar Cotas com Dados Incompletos"));
        // The close is queued for the event loop, so it runs after FormShow has returned and not
        // in the middle of the opening.
        QTimer::singleShot(0, this, [this] { fechaJanela(); });
        return;
    }
    Bloqueado = true;
    dbedtCod->setFocus();
}

void TfrmCMICancelam::limpa()
{
    Codigo = 0;
    Situacao = 0;
    Faa = QVariant();
    Bloqueado = true;
    for (QLineEdit* e : {edtCodPac, edtNomePac, edtCodMed, edtNomeMed, edtCodEspec, edtNomeEspec, edtCodUnid, edtNomeUnid,
                         edtData, edtHora})
        e->clear();
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
    // loop and restored after it. Without this the last reason would stay marked for the next
    // appointment.
    rgMotivo->setExclusive(false);
    for (QAbstractButton* b : rgMotivo->buttons()) b->setChecked(false);
    rgMotivo->setExclusive(true);
    btnGravar->setEnabled(false);
}

void TfrmCMICancelam::dbedtCodExit()
{
    const QString t = dbedtCod->text().trimmed();
    // Leaving the field with the code already loaded changes nothing, which keeps a reason the
    // user has picked.
    if (t.isEmpty() || (Codigo != 0 && QString::number(Codigo) == t)) return;
    limpa();
    // 1.
    QVariantList a;
    if (!LeAgendaCMI(*Conexao(), t, dbedtCod, a)) return;
    // 2.
    if (!a[13].isNull()) TFuncaoGeral::Mensagem(S("Já foi feita Recepção desta Agenda. A FAA dela será excluída."));
    // 3.
    Faa = a[12].isNull() ? QVariant() : a[12];
    Situacao = a[11].toInt();
    // 4.
    if (Situacao >= 3) {
        static const char* const avisos[] = {"Esta Consulta gerou uma Reconsulta ", "Esta Consulta foi Transferida ",
                                             "Esta Consulta ja foi Cancelada pelo Paciente",
                                             "Esta Consulta ja foi Cancelada pela Secretaria",
                                             "O Paciente não compareceu nesta Consulta"};
        // The situation is copied first because limpa sets Situacao back to 0, and the notice is
        // chosen from it afterwards.
        const int sit = Situacao;
        limpa();
        // Situations 3 to 7 map to entries 0 to 4 of the table; a 6, for example, shows entry 3,
        // the cancellation by the secretariat. A value of 8 or more is refused as well, but
        // without a notice.
        if (sit - 3 < 5) TFuncaoGeral::Mensagem(S(avisos[sit - 3]), dbedtCod);
        return;
    }
    Codigo = a[0].toLongLong();
    MostraAgendaCMI(a, {edtCodPac, edtNomePac, edtCodMed, edtNomeMed, edtCodEspec, edtNomeEspec, edtCodUnid, edtNomeUnid,
                        edtData, edtHora});
    Bloqueado = false;
    btnGravar->setEnabled(true);
}

void TfrmCMICancelam::spbtnCodClick()
{
    TfrmCMIPesquisa* p = CMIPesquisa();
    // The search is asked for situations 1 and 2, which lie below the 3 at which dbedtCodExit
    // starts to refuse. The other two filters are emptied so that nothing left in them narrows the
    // list.
    p->Filtro1 = S(":pSitu@1,2");
    p->Filtro2.clear();
    p->Filtro3.clear();
    if (p->AbrePesquisa(S("CMIAGENDA")) != 1) return;
    dbedtCod->setText(p->cdsPesquisa->FieldByName(S("Código"))->AsString());
    // Setting the text does not move the focus, so the load that normally follows leaving the
    // field is called here.
    dbedtCodExit();
}

bool TfrmCMICancelam::Cancela(DbConnection& conexao, qint64 codigo, int situacaoLida, int novaSituacao,
                              const QVariant& usuario)
{
    // The transaction starts inside the callable, so a repeated run reads the row again and does
    // not reuse old values.
    return RepeteEmConcorrencia([&] {
        auto tr = conexao.startTransaction();
        // This read must come before the update, which clears faa_cod; the value kept in the row
        // read is what the deletes below use. No row comes back when the situation is no longer
        // the loaded one.
        const auto r = tr->select(S("select ag.unid_cod, ag.espec_cod, ag.data, ag.faa_cod, c.cmidtrenov from cmiagenda ag "
                                    " cross join config c where ag.cod = ? and ag.sit = ?"),
                                  {codigo, situacaoLida});
        if (r.isEmpty()) return false;
        const auto& a = r[0];
        // Only while it is still as it was loaded: a second station writes nothing.
        if (tr->execute(S("update cmiagenda set usuario_cod = ?, dtrecep = null, faa_cod = null, sit = ? where cod = ? and sit = ?"),
                        {usuario, novaSituacao, codigo, situacaoLida})
            == 0)
            return false;
        // The quota goes back to the appointment's own unit and speciality: to
        // the next period's count when it was booked after the renewal date.
        const QDate renovacao = a[4].toDate();
        // With a renewal date of 10/05, a booking for 12/05 takes qtdprox from 3 to 2, while one
        // for 10/05 itself takes quant from 4 to 5. The condition on qtdprox keeps that count from
        // going below zero. Without a renewal date the current balance is credited.
        if (renovacao.isValid() && a[2].toDate() > renovacao)
            tr->execute(S("update cmisaldocota set qtdprox = coalesce(qtdprox, 0) - 1, usuario_cod = ? "
                          " where unid_cod = ? and espec_cod = ? and coalesce(qtdprox, 0) > 0"),
                        {usuario, a[0], a[1]});
        else
            tr->execute(S("update cmisaldocota set quant = coalesce(quant, 0) + 1, usuario_cod = ? where unid_cod = ? and espec_cod = ?"),
                        {usuario, a[0], a[1]});
        // The procedures go before the attendance they belong to, and the booking's own reference
        // was already cleared by the update above.
        if (!a[3].isNull()) {
            tr->execute(S("delete from atprocednovo where codat = ?"), {a[3]});
            tr->execute(S("delete from atendnovo where cod = ?"), {a[3]});
        }
        tr->commit();
        return true;
    });
}

bool TfrmCMICancelam::SalvaPendencias(bool)
{
    // True here means nothing is pending, so an empty form does not hold up whoever asked for the
    // save.
    if (Bloqueado) return true;
    // 1.
    if (edtCodPac->text().isEmpty() || edtCodMed->text().isEmpty() || edtCodEspec->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Código não preenchido"), dbedtCod);
        return false;
    }
    // 2.
    if (rgMotivo->checkedId() < 0) {
        TFuncaoGeral::Mensagem(S("Selecionar Motivo do Cancelamento"));
        return false;
    }
    // 3.
    try {
        if (!Cancela(*Conexao(), Codigo, Situacao, 5 + rgMotivo->checkedId(), usuarioSessao())) {
            TFuncaoGeral::Mensagem(S("Esta agenda foi alterada em outra estação. Nada foi gravado."));
            limpa();
            return false;
        }
    } catch (const DbError&) {
        // Nothing was written (one transaction). The appointment is closed,
        // as by "Cancelar", and the save blocked, so that neither "Fechar"
        // nor another F4 cancels it unasked; typing the code again loads it
        // for a new try.
        TFuncaoGeral::Mensagem(S("Houve um erro ao gravar o registro. Contate o suporte."));
        dbedtCod->clear();
        limpa();
        FocaControle(dbedtCod);
        return false;
    }
    // Blocks a second save of the same appointment until another one is loaded.
    Bloqueado = true;
    return true;
}

void TfrmCMICancelam::btnGravarClick()
{
    if (!SalvaPendencias(false)) return;
    limpa();
    dbedtCod->clear();
    dbedtCod->setFocus();
}

void TfrmCMICancelam::btnCancelarClick()
{
    dbedtCod->clear();
    limpa();
}

bool TfrmCMICancelam::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtCod) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            spbtnCodClick();
            return true;
        }
        // The event is not consumed, so the edit still gets its own focus handling; F2 above is
        // consumed.
        if (event->type() == QEvent::FocusOut) dbedtCodExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}
