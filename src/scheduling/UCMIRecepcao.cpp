/*
 * Brings an appointment in by its code, saves its reception and prints the resulting FAA. A typed
 * code or one picked by search goes through dbedtCodExit, which fills the fields and sets Codigo,
 * Faa and Tratado. Both buttons then go through SalvaPendencias, which checks the fields and hands
 * the database work to Recebe; the number it returns is kept in Faa for printing. FormShow has to
 * come first, because it reads UnidadeCMI, which Recebe and the printing both need.
 */
#include "UCMIRecepcao.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UCMIAgendaLida.h"
#include "UCMIPesquisa.h"
#include "UCMIRepete.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UImprimeFAA.h"
#include "ULayout.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCMIRecepcao);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Text that is not a whole number, the empty string included, becomes a null variant of integer
// type instead of 0, so a missing code is not bound to a query as code 0: " 12 " gives 12, ""
// gives null.
QVariant inteiro(const QString& t)
{
    bool ok = false;
    const qlonglong v = t.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant(QMetaType(QMetaType::LongLong));
}

} // namespace

TfrmCMIRecepcao::TfrmCMIRecepcao(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCMIRecepcao"));
    setWindowTitle(S("Recepção"));
    // The addresses of the members are passed so that the helper can fill them in; the order of
    // the list is the one dbedtCodExit uses again for MostraAgendaCMI.
    QGridLayout* g = MontaAgendaCMI(this, dbedtCod, spbtnCod,
                                    {&edtCodPac, &edtNomePac, &edtCodMed, &edtNomeMed, &edtCodEspec, &edtNomeEspec,
                                     &edtCodUnid, &edtNomeUnid, &edtData, &edtHora});
    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar (F4)"));
    btnGravar->setEnabled(false);
    btnImprimeFAA = botao<QPushButton>(this, "btnImprimeFAA", S("Imprime FAA"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", S("Cancelar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addLayout(linhaDeBotoes({btnGravar, btnImprimeFAA, btnCancelar, btnFechar}));
    resize(560, 260);
    dbedtCod->installEventFilter(this);
    connect(spbtnCod, &QToolButton::clicked, this, &TfrmCMIRecepcao::spbtnCodClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCMIRecepcao::btnGravarClick);
    connect(btnImprimeFAA, &QPushButton::clicked, this, &TfrmCMIRecepcao::btnImprimeFAAClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCMIRecepcao::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmCMIRecepcao::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TfrmCMIPesquisa* p = CMIPesquisa();
    if (p->AbreConsulta(S("Select CMICodUps from Config")))
        UnidadeCMI = p->cdsConsulta->FieldByName(S("CMICodUps"))->AsString().trimmed();
    if (UnidadeCMI.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Configurar Cotas com Dados Incompletos"));
        // The zero timer puts the closing off until control is back in the event loop, so the
        // window is not closed from inside its own FormShow.
        QTimer::singleShot(0, this, [this] { fechaJanela(); });
        return;
    }
    dbedtCod->setFocus();
}

// Forgets the appointment in hand but leaves the typed code in dbedtCod. With Tratado true,
// SalvaPendencias has nothing to do and reports success.
void TfrmCMIRecepcao::limpa()
{
    Codigo = 0;
    Faa = QVariant();
    Tratado = true;
    for (QLineEdit* e : {edtCodPac, edtNomePac, edtCodMed, edtNomeMed, edtCodEspec, edtNomeEspec, edtCodUnid, edtNomeUnid,
                         edtData, edtHora})
        e->clear();
    btnGravar->setEnabled(false);
}

void TfrmCMIRecepcao::dbedtCodExit()
{
    const QString t = dbedtCod->text().trimmed();
    // Leaving the field with the code already loaded must not read it again: limpa would wipe the
    // state of an appointment just saved. A failed read leaves Codigo at 0, so the same code can
    // be tried again.
    if (t.isEmpty() || (Codigo != 0 && QString::number(Codigo) == t)) return;
    limpa();
    QVariantList a;
    if (!LeAgendaCMI(*Conexao(), t, dbedtCod, a)) return;
    Codigo = a[0].toLongLong();
    MostraAgendaCMI(a, {edtCodPac, edtNomePac, edtCodMed, edtNomeMed, edtCodEspec, edtNomeEspec, edtCodUnid, edtNomeUnid,
                        edtData, edtHora});
    // For an appointment received earlier this is the number that btnImprimeFAAClick prints;
    // Tratado stays true from limpa, so that path writes nothing.
    Faa = a[12].isNull() ? QVariant() : a[12];
    // Received already: shown, its FAA can be printed again.
    if (!a[13].isNull()) {
        TFuncaoGeral::Mensagem(S("Já foi feita Recepção desta Agenda"), dbedtCod);
        return;
    }
    // This test has to follow the one on a[13]: Recebe sets sit to 2 together with dtrecep, so in
    // the other order a received appointment would be wiped here and its FAA could not be printed
    // again.
    const int sit = a[11].toInt();
    if (sit >= 2) {
        static const char* const avisos[] = {"Esta Consulta ja foi realizada", "Esta Consulta gerou uma Reconsulta ",
                                             "Esta Consulta foi Transferida ", "Esta Consulta ja foi Cancelada pelo Paciente",
                                             "Esta Consulta ja foi Cancelada pela Secretaria",
                                             "O Paciente não compareceu nesta Consulta"};
        limpa();
        // The messages start at situation 2, hence the offset: sit 5 takes avisos[3], cancelled by
        // the patient. The last one is sit 7; higher values clear the fields without a message.
        if (sit - 2 < 6) TFuncaoGeral::Mensagem(S(avisos[sit - 2]), dbedtCod);
        return;
    }
    Tratado = false;
    btnGravar->setEnabled(true);
}

void TfrmCMIRecepcao::spbtnCodClick()
{
    TfrmCMIPesquisa* p = CMIPesquisa();
    p->Filtro1 = S(":pSitu#1");
    p->Filtro2.clear();
    p->Filtro3.clear();
    if (p->AbrePesquisa(S("CMIAGENDA")) != 1) return;
    dbedtCod->setText(p->cdsPesquisa->FieldByName(S("Código"))->AsString());
    // Setting the text does not raise the focus event that normally loads the appointment, so the
    // exit handler is called directly.
    dbedtCodExit();
}

TfrmCMIRecepcao::TResultado TfrmCMIRecepcao::Recebe(DbConnection& conexao, qint64 agendamento, const QVariant& unidadeSessao,
                                                    const QVariant& unidadeCmi, const QVariant& usuario, const QDate& hoje)
{
    // The result and the transaction are created inside the lambda, so a repeated run starts from
    // nothing and carries over no FAA number from the run before.
    return RepeteEmConcorrencia([&] {
        TResultado r;
        auto tr = conexao.startTransaction();
        // The lock holds the row until the transaction ends, so two stations cannot both receive
        // the same appointment. An empty result means it no longer waits, and Faa stays 0.
        const auto a = tr->select(S("select pac_cod, med_cod, data from cmiagenda where cod = ? and sit = 1 and dtrecep is null "
                                    " with lock"),
                                  {agendamento});
        if (a.isEmpty()) return r;
        const QVariant pac = a[0][0], med = a[0][1], data = a[0][2];
        // One FAA serves a patient, date and doctor, so a second appointment with the same three
        // reuses it and gets no new procedure. A null doctor matches no row in this comparison, so
        // such an appointment gets a new FAA.
        const QVariant existente = tr->selectValue(S("select first 1 cod from atendnovo where pac = ? and data = ? and med = ?"),
                                                   {pac, data, med});
        if (existente.isValid() && !existente.isNull()) {
            r.Faa = existente.toLongLong();
            r.Existente = true;
        } else {
            // The number is drawn before the insert because the procedure row and the appointment
            // refer to it too. A generator does not go back on rollback, so an abandoned run
            // leaves a gap in the numbering.
            r.Faa = tr->selectValue(S("select next value for gen_atendnovo from rdb$database")).toLongLong();
            tr->execute(S("insert into atendnovo (cod, unid, pac, med, data, usu, sit, cod_local_atend) values (?, ?, ?, ?, ?, ?, '0', 1)"),
                        {r.Faa, unidadeSessao, pac, med, data, usuario});
            if (!med.isNull()) {
                // The doctor's automatic procedure at the centre: only when there is exactly one.
                const auto p = tr->select(S("select fp.proced, fe.cbo from funcproced fp join funcesp fe on fe.unid = fp.unid "
                                            " and fe.codfunc = fp.med and fe.codesp = fp.espec "
                                            " where fp.med = ? and fp.unid = ? and fp.autom = 'S'"),
                                          {med, unidadeCmi});
                // With no row or several there is no single procedure to choose, and the FAA is
                // left without one.
                if (p.size() == 1)
                    tr->execute(S("insert into atprocednovo (codproced, codcbo, exc, func, codat) values (?, ?, 0, ?, ?)"),
                                {p[0][0], p[0][1], med, r.Faa});
            }
        }
        // The condition on sit is repeated here; when no row changes, the method leaves before the
        // commit and the result is reset, so the caller does not get the number of an FAA that was
        // not kept.
        if (tr->execute(S("update cmiagenda set usuario_cod = ?, dtrecep = ?, faa_cod = ?, sit = 2 where cod = ? and sit = 1"),
                        {usuario, hoje, r.Faa, agendamento})
            == 0) {
            r = TResultado();
            return r;
        }
        tr->commit();
        return r;
    });
}

bool TfrmCMIRecepcao::SalvaPendencias(bool)
{
    // Covers both an empty window and an appointment already dealt with, which lets the print
    // button call this method every time.
    if (Tratado) return true;
    if (edtCodPac->text().isEmpty() || edtCodMed->text().isEmpty() || edtCodEspec->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Código não preenchido"), dbedtCod);
        return false;
    }
    if (edtData->text().isEmpty() || edtHora->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Data ou Hora da Consulta não preenchidas"), dbedtCod);
        return false;
    }
    TResultado r;
    try {
        // The session's unit goes into the FAA, while the centre's unit serves to look up the
        // doctor's automatic procedure.
        r = Recebe(*Conexao(), Codigo, inteiro(dmConexao ? dmConexao->CodigoUnidade : QString()), inteiro(UnidadeCMI),
                   inteiro(dmGeral ? dmGeral->CodigoUsuario : QString()), TFuncaoGeral::DataSessao());
    } catch (const DbError&) {
        // Nothing was written: the appointment can be saved again.
        TFuncaoGeral::Mensagem(S("Houve um erro ao gravar o registro. Contate o suporte."));
        return false;
    }
    // Set for either outcome, also when Faa is 0: a later call then returns at once and does not
    // try the same appointment again.
    Tratado = true;
    if (r.Faa == 0) {
        TFuncaoGeral::Mensagem(S("Esta agenda já foi recebida em outra estação. Nada foi gravado."));
        return false;
    }
    Faa = r.Faa;
    if (r.Existente) TFuncaoGeral::Mensagem(S("Ja existe uma FAA nesta Data para este Paciente"));
    return true;
}

void TfrmCMIRecepcao::btnGravarClick()
{
    if (!SalvaPendencias(false)) return;
    btnGravar->setEnabled(false);
    if (isVisible()) btnImprimeFAA->setFocus();
}

void TfrmCMIRecepcao::btnImprimeFAAClick()
{
    if (dbedtCod->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Codigo do Agendamento esta vazio"));
        return;
    }
    // An appointment still pending is saved before printing, so its FAA number exists by the time
    // Faa is tested below.
    if (!SalvaPendencias(false)) {
        TFuncaoGeral::Mensagem(S("Erro durante a gravação. Contate o suporte."));
        return;
    }
    btnGravar->setEnabled(false);
    if (!Faa.isValid() || Faa.isNull()) {
        TFuncaoGeral::Mensagem(S("Codigo do Atendimento (FAA) esta vazio"));
        return;
    }
    DbConnection* c = Conexao();
    QString modelo;
    QVector<QVariantList> endereco;
    try {
        modelo = c->selectValue(S("select ficha from config")).toString().trimmed();
        endereco = c->select(S("select pa.uf, pa.codi_cidades, pa.codi_bairros, pa.codi_ruas, "
                               " pa.nume_pacientes from pacientes pa where pa.codi_pacientes = ?"),
                             {inteiro(edtCodPac->text())});
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
        return;
    }
    if (modelo != S("1") && modelo != S("3")) {
        TFuncaoGeral::Mensagem(S("Modelo de FAA inexistente ") + modelo);
        return;
    }
    if (!endereco.isEmpty()) {
        // One blank among state, city, district, street and number is enough to stop the printing.
        for (const QVariant& v : endereco[0])
            if (v.isNull() || v.toString().trimmed().isEmpty()) {
                TFuncaoGeral::Mensagem(S("Complete o Endereço do Paciente para que possa ser impresso a FAA"));
                return;
            }
    }
    ImprimeFAA(Faa.toString(), edtCodMed->text(), QString(), edtCodPac->text(), UnidadeCMI, modelo, QString(), true);
}

void TfrmCMIRecepcao::btnCancelarClick()
{
    dbedtCod->clear();
    limpa();
}

bool TfrmCMIRecepcao::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtCod) {
        // F2 is consumed here, whereas the focus event goes on to the base class after the
        // appointment is loaded.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            spbtnCodClick();
            return true;
        }
        if (event->type() == QEvent::FocusOut) dbedtCodExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}
