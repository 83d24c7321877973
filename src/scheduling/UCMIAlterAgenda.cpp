/*
 * Turns an existing booking into a new one, either as a reconsultation of an attended booking (sit
 * 2) or as a transfer of a pending one (sit 1). The user picks the option and the source,
 * dbedtCodOrigExit loads it into the m_ fields, and the search for free places hands date, doctor
 * and hour to DefineNovoDia. SalvaPendencias validates all this and grava writes it in one
 * transaction. m_carregada and m_gravado steer the flow: nothing is saved before a source is
 * loaded, and a saved source is not saved again.
 */
#include "UCMIAlterAgenda.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCMIComprovante.h"
#include "UCMIPesqAgenda.h"
#include "UCMIPesquisa.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCMIAlterAgenda);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Thrown inside grava's transaction when a condition no longer holds, carrying the text for the
// user. It derives from std::runtime_error, so its catch must stand before the one for
// std::exception.
class Recusa : public std::runtime_error {
public:
    explicit Recusa(const QString& m) : std::runtime_error("recusa"), texto(m) {}
    QString texto;
};

} // namespace

TfrmCMIAlterAgenda::TfrmCMIAlterAgenda(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCMIAlterAgenda"));
    setWindowTitle(S("Reconsulta ou Transferência do Agendamento"));
    auto* grpOpcao = new QGroupBox(this);
    rbReconsulta = new QRadioButton(S("Reconsulta"), grpOpcao);
    rbReconsulta->setObjectName(S("rbReconsulta"));
    rbTransferencia = new QRadioButton(S("Transferência"), grpOpcao);
    rbTransferencia->setObjectName(S("rbTransferencia"));
    auto* grupo = m_grupo = new QButtonGroup(this);
    // The ids 0 and 1 are the same numbers that opcao() returns and m_opcaoAnterior keeps.
    grupo->addButton(rbReconsulta, 0);
    grupo->addButton(rbTransferencia, 1);
    auto* lo = new QHBoxLayout(grpOpcao);
    lo->addWidget(rbReconsulta);
    lo->addWidget(rbTransferencia);

    const auto edit = [this](const char* nome, int largura, bool somenteLeitura) {
        auto* e = componente<QLineEdit>(this, nome);
        if (largura) e->setMaximumWidth(largura);
        e->setReadOnly(somenteLeitura);
        return e;
    };
    dbedtCodOrig = edit("dbedtCodOrig", 90, false);
    spbtnPesqOrig = botao<QToolButton>(this, "spbtnPesqOrig", S("..."));
    // Without focus, a click here does not first run dbedtCodOrigExit on a half-typed code.
    spbtnPesqOrig->setFocusPolicy(Qt::NoFocus);
    edtPaciente = edit("edtPaciente", 0, true);
    edtEspec = edit("edtEspec", 0, true);
    edtMedicoOrig = edit("edtMedicoOrig", 0, true);
    edtDataOrig = edit("edtDataOrig", 90, true);
    edtDataOrig->setAccessibleName(S("Data da agenda de origem"));
    dbmemObsv = componente<QPlainTextEdit>(this, "dbmemObsv");
    dbmemObsv->setTabChangesFocus(true);
    dbmemObsv->setMaximumHeight(60);
    edtCodNova = edit("edtCodNova", 90, true);
    // Date, hour and doctor are read only: they come from DefineNovoDia, as a set that belongs to
    // one free place.
    dbedtData = edit("dbedtData", 90, true);
    spbtnVagas = botao<QToolButton>(this, "spbtnVagas", S("..."));
    dbedtHora = edit("dbedtHora", 60, true);
    dbedtCodMed = edit("dbedtCodMed", 70, true);
    edtNomeMed = edit("edtNomeMed", 0, true);
    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", S("Cancelar"));
    btnComprovante = botao<QPushButton>(this, "btnComprovante", S("Comprovante"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    auto* g = new QGridLayout;
    int linha = 0;
    // Adds a form row: the label is tied to the first widget of the list, and linha moves on only
    // after both cells are placed.
    const auto par = [&](const QString& titulo, std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws) h->addWidget(w);
        g->addWidget(rotulo(titulo, *ws.begin(), this), linha, 0);
        g->addLayout(h, linha++, 1);
    };
    par(S("Código:"), {dbedtCodOrig, spbtnPesqOrig, edtDataOrig});
    par(S("Paciente:"), {edtPaciente});
    par(S("Especialidade:"), {edtEspec});
    par(S("Médico:"), {edtMedicoOrig});
    par(S("Observações:"), {dbmemObsv});
    par(S("Nova:"), {edtCodNova});
    par(S("Data:"), {dbedtData, spbtnVagas, dbedtHora});
    par(S("Novo Médico:"), {dbedtCodMed, edtNomeMed});
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(grpOpcao);
    principal->addLayout(g);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnComprovante, btnFechar}));

    dbedtCodOrig->installEventFilter(this);
    // idClicked comes from the user's clicks and not from setChecked, so OpcaoClick can put the
    // buttons back without calling itself.
    connect(grupo, &QButtonGroup::idClicked, this, [this] { OpcaoClick(); });
    connect(spbtnPesqOrig, &QToolButton::clicked, this, &TfrmCMIAlterAgenda::spbtnPesqOrigClick);
    connect(spbtnVagas, &QToolButton::clicked, this, &TfrmCMIAlterAgenda::spbtnVagasClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCMIAlterAgenda::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCMIAlterAgenda::btnCancelarClick);
    connect(btnComprovante, &QPushButton::clicked, this, &TfrmCMIAlterAgenda::btnComprovanteClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    habilita();
}

// Returns 0 for reconsultation, 1 for transfer and -1 while neither is chosen, as when the window
// opens.
int TfrmCMIAlterAgenda::opcao() const
{
    return rbReconsulta->isChecked() ? 0 : rbTransferencia->isChecked() ? 1 : -1;
}

bool TfrmCMIAlterAgenda::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtCodOrig) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            const QString t = k->text();
            // Lets digits and non-printing keys through and swallows other characters, as the text
            // is converted to a number for the query.
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
            if (k->key() == Qt::Key_F2) {
                spbtnPesqOrigClick();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            dbedtCodOrigExit();
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmCMIAlterAgenda::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TfrmCMIPesquisa* p = CMIPesquisa();
    if (p->AbreConsulta(S("Select CMICodUps from Config")))
        UnidadeCMI = p->cdsConsulta->FieldByName(S("CMICodUps"))->AsString().trimmed();
    DiasReconsulta = TFuncaoConfig::LeConfigAuxDias(S("CMI_Reconsulta"), 0);
    if (UnidadeCMI.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Configurar Cotas com Dados Incompletos"));
        // Without a unit neither the search for places nor the new booking can work, so the window
        // marks itself refused and closes once its showing is over.
        Recusada = true;
        QTimer::singleShot(0, this, [this] { fechaJanela(); });
        return;
    }
    m_gravado = false;
    rbReconsulta->setFocus();
}

// The search for places needs a source, because it looks by the source's speciality. Gravar goes
// off after a save, so one source does not produce two bookings.
void TfrmCMIAlterAgenda::habilita()
{
    const bool escolhida = opcao() >= 0;
    spbtnVagas->setEnabled(escolhida && m_carregada);
    btnGravar->setEnabled(escolhida && !m_gravado);
}

void TfrmCMIAlterAgenda::OpcaoClick()
{
    // The option follows the source's situation: reconsultation of an
    // attended booking, transfer of a booked one. A choice that does not
    // fit is undone.
    const bool recusa = m_carregada && ((opcao() == 0 && m_sit == 1) || (opcao() == 1 && m_sit == 2));
    if (recusa) {
        const QString texto = m_sit == 1 ? S("A Consulta Original não foi concluida") : S("A Consulta Original já foi concluida");
        // An exclusive group does not let its checked button be unchecked, which is needed when no
        // option was chosen before. With a sit 1 source loaded and m_opcaoAnterior at -1, a click
        // on Reconsulta must end with both buttons off.
        m_grupo->setExclusive(false);
        rbReconsulta->setChecked(m_opcaoAnterior == 0);
        rbTransferencia->setChecked(m_opcaoAnterior == 1);
        m_grupo->setExclusive(true);
        TFuncaoGeral::Mensagem(texto);
    }
    // After a refusal this reads back the restored option, so the previous value stays as it was.
    m_opcaoAnterior = opcao();
    habilita();
}

// Leaves dbedtCodOrig alone, because dbedtCodOrigExit calls this while the code typed there is
// still to be looked up; btnCancelarClick clears that field itself.
void TfrmCMIAlterAgenda::limpaOrigem()
{
    m_carregada = false;
    m_cod = m_med = m_pac = 0;
    m_espec = m_sit = 0;
    m_data = QDate();
    for (QLineEdit* e : {edtPaciente, edtEspec, edtMedicoOrig, edtDataOrig, edtCodNova, dbedtData, dbedtHora, dbedtCodMed,
                         edtNomeMed})
        e->clear();
    dbmemObsv->clear();
}

void TfrmCMIAlterAgenda::spbtnPesqOrigClick()
{
    // The option must come first here, since it decides which situation the search lists: 2 for a
    // reconsultation, 1 for a transfer.
    if (opcao() < 0) {
        TFuncaoGeral::Mensagem(S("Selecionar Reconsulta ou Transferência"));
        return;
    }
    TfrmCMIPesquisa* p = CMIPesquisa();
    p->Filtro1 = opcao() == 0 ? S(":pSitu#2") : S(":pSitu#1");
    p->Filtro2.clear();
    p->Filtro3.clear();
    if (p->AbrePesquisa(S("CMIAGENDA")) != 1) return;
    dbedtCodOrig->setText(p->cdsPesquisa->FieldByName(S("Código"))->AsString());
    dbedtCodOrigExit();
}

// Loads the source booking. The old one is wiped first and the new fields are set only after every
// refusal has been passed, so a refused code leaves nothing loaded. With no option chosen yet,
// situations 1 and 2 are both accepted and OpcaoClick checks the fit later.
void TfrmCMIAlterAgenda::dbedtCodOrigExit()
{
    const QString t = dbedtCodOrig->text().trimmed();
    if (t.isEmpty()) return;
    // Runs at each loss of focus, so a code already loaded is left alone; reloading would wipe the
    // new date and doctor. The comparison is by text: "0123" reloads booking 123.
    if (m_carregada && QString::number(m_cod) == t) return;
    limpaOrigem();
    TfrmCMIPesquisa* p = CMIPesquisa();
    // Left joins, so a booking whose patient, doctor or speciality row is missing is still found,
    // with that name blank.
    if (!p->AbreConsulta(S("select ag.cod, ag.med_cod, ag.pac_cod, ag.espec_cod, ag.data, ag.sit, pa.nome_pacientes, "
                           " es.nome as Espec, md.nome as Medico, ag.obsv from cmiagenda ag "
                           " left join atividadesp es on es.cod = ag.espec_cod left join funcionarios md on md.cod = ag.med_cod "
                           " left join pacientes pa on pa.codi_pacientes = ag.pac_cod where ag.cod = ?"),
                         {t.toLongLong()})) {
        TFuncaoGeral::Mensagem(S("Agenda não localizada"), dbedtCodOrig);
        return;
    }
    const auto f = [p](const char* c) { return p->cdsConsulta->FieldByName(S(c)); };
    const int sit = f("sit")->AsInteger();
    const QString obsv = f("obsv")->AsString();
    // Situations that end a booking, each with its own message. 3 and 4 are the ones grava gives
    // to a source, so a booking already reconsulted or transferred cannot be used again.
    const struct {
        int sit;
        const char* texto;
    } recusas[] = {{3, "Esta Consulta gerou uma Reconsulta "}, {4, "Esta Consulta foi Transferida "},
                   {5, "Esta Consulta ja foi Cancelada pelo Paciente"}, {6, "Esta Consulta ja foi Cancelada pela Secretaria"},
                   {7, "O Paciente não compareceu nesta Consulta"}};
    for (const auto& r : recusas) {
        if (sit == r.sit) {
            TFuncaoGeral::Mensagem(S(r.texto), dbedtCodOrig);
            return;
        }
    }
    // A null or unlisted situation is reported as if the booking did not exist.
    if (sit != 1 && sit != 2) {
        TFuncaoGeral::Mensagem(S("Agenda não localizada"), dbedtCodOrig);
        return;
    }
    // The option must fit the situation.
    if ((opcao() == 0 && sit == 1) || (opcao() == 1 && sit == 2)) {
        TFuncaoGeral::Mensagem(sit == 1 ? S("A Consulta Original não foi concluida") : S("A Consulta Original já foi concluida"),
                               dbedtCodOrig);
        return;
    }
    m_cod = f("cod")->Value().toLongLong();
    m_med = f("med_cod")->Value().toLongLong();
    m_pac = f("pac_cod")->Value().toLongLong();
    m_espec = f("espec_cod")->AsInteger();
    m_data = f("data")->AsDate();
    m_sit = sit;
    edtPaciente->setText(f("nome_pacientes")->AsString());
    edtEspec->setText(f("Espec")->AsString());
    edtMedicoOrig->setText(f("Medico")->AsString());
    edtDataOrig->setText(TFuncaoGeral::FormataData(m_data));
    // Notes reading just "(MEMO)" are shown empty, and grava then leaves obsv untouched, since it
    // writes only notes that have text.
    dbmemObsv->setPlainText(obsv.toUpper() == QLatin1String("(MEMO)") ? QString() : obsv);
    // A step of 0 reads the generator without advancing it, so this number is a forecast that
    // another booking may take first; grava replaces it with the real one. The query reuses
    // cdsConsulta, so every f() reading has to come before it.
    if (p->AbreConsulta(S("Select (gen_id(Gen_CMIAgenda,0) + 1) as cod from rdb$database")))
        edtCodNova->setText(p->cdsConsulta->FieldByName(S("cod"))->AsString());
    m_carregada = true;
    m_gravado = false;
    m_novo = 0;
    habilita();
}

void TfrmCMIAlterAgenda::spbtnVagasClick()
{
    if (!m_carregada || !m_espec) {
        TFuncaoGeral::Mensagem(S("A Especialidade deve ser selecionada"), dbedtCodOrig);
        return;
    }
    TfrmCMIPesqAgenda vagas(this);
    const QString r = vagas.PesquisaVagas(UnidadeCMI, TFuncaoGeral::FormataData(TFuncaoGeral::DataSessao()),
                                          QString::number(m_espec));
    // The answer has the form date-doctor-hour: "dd/mm/yyyy-57-08:30" gives the date, doctor 57
    // and "08:30". Anything after the second hyphen is kept as part of the hour. An empty answer
    // or fewer than three parts changes nothing.
    const QStringList partes = r.split(QLatin1Char('-'));
    if (r.isEmpty() || partes.size() < 3) return;
    DefineNovoDia(partes[0], partes[1], partes.mid(2).join(QLatin1Char('-')));
}

void TfrmCMIAlterAgenda::DefineNovoDia(const QString& data, const QString& medico, const QString& hora)
{
    dbedtData->setText(data);
    dbedtCodMed->setText(medico);
    dbedtHora->setText(hora);
    TfrmCMIPesquisa* p = CMIPesquisa();
    edtNomeMed->setText(p->AbreConsulta(S("Select nome from funcionarios where cod = ?"), {medico.toLongLong()})
                            ? p->cdsConsulta->FieldByName(S("nome"))->AsString()
                            : QString());
    // Notices only.
    const QDate d = TFuncaoGeral::DataValida(data) ? TFuncaoGeral::TextoParaData(data) : QDate();
    // The values are already on screen and stay there whatever the notices say. For a
    // reconsultation with DiasReconsulta at 30, the 30th day after the source passes quietly and
    // the 31st brings the notice; a transfer has no such limit.
    if (!d.isValid() || !m_data.isValid()) return;
    if (d < m_data) TFuncaoGeral::Mensagem(S("Esta Data deve ser posterior a ") + TFuncaoGeral::FormataData(m_data));
    else if (opcao() == 0 && d > m_data.addDays(DiasReconsulta))
        TFuncaoGeral::Mensagem(S("Permitida Marcação de Reconsulta até ")
                               + TFuncaoGeral::FormataData(m_data.addDays(DiasReconsulta)));
}

// Tells whether the doctor still has room on that date, by comparing the quantity of the weekday's
// schedule line with the bookings in situations 1 and 2. It reports its own refusals, so the
// caller adds no message.
bool TfrmCMIAlterAgenda::verificaMedico(const QDate& data, qint64 medico)
{
    TfrmCMIPesquisa* p = CMIPesquisa();
    if (!p->AbreConsulta(S("select f.quant from funchora f inner join grade_horario g on g.cod = f.comp "
                           " inner join funcionarios md on md.cod = g.med where g.inicio < current_date and f.dia = ? "
                           " and g.unid = ? and g.esp = ? and md.ativo = 'S' and g.med = ?"),
                         {TFuncaoGeral::DiaSemana(data, true, false), UnidadeCMI.toLongLong(), m_espec, medico})) {
        TFuncaoGeral::Mensagem(S("Quantidade de consultas do Médico não encontrada"));
        return false;
    }
    const int capacidade = p->cdsConsulta->FieldByName(S("quant"))->AsInteger();
    int marcadas = 0;
    if (p->AbreConsulta(S("select count(*) as JaMarc from cmiagenda where sit in (1,2) and med_cod = ? and data = ?"),
                        {medico, data}))
        marcadas = p->cdsConsulta->FieldByName(S("JaMarc"))->AsInteger();
    // Refuses at the limit itself: with a quantity of 10, the 10th booking passes while 9 exist,
    // and the 11th does not.
    if (marcadas >= capacidade) {
        TFuncaoGeral::Mensagem(S("Este médico Já atingiu as ") + QString::number(marcadas) + S(" Consultas."));
        return false;
    }
    return true;
}

// False means a refusal already explained to the user. True means only that nothing is pending,
// and also covers an answer of no and a window without a source, so a caller that needs the
// booking must test m_gravado too.
bool TfrmCMIAlterAgenda::SalvaPendencias(bool Pergunta)
{
    // 1.
    if (m_gravado) return true;
    // 2.
    if (!m_carregada || dbedtCodMed->text().trimmed().isEmpty()) {
        // When asked on leaving it to the question, a missing doctor counts as nothing to save.
        // Without Pergunta the same gap goes on to the checks below, which name it.
        if (Pergunta || !m_carregada) return true;
    }
    // 3.
    if (Pergunta && Dialogs::message(TMsgIcon::Question, S("salvar"), S("Salvar alterações ?"), mbYes | mbNo) != mbYes)
        return true;
    // 4.
    if (opcao() < 0) {
        TFuncaoGeral::Mensagem(S("Nenhuma opção foi selecionada."));
        return false;
    }
    const QDate data = TFuncaoGeral::DataValida(dbedtData->text()) ? TFuncaoGeral::TextoParaData(dbedtData->text()) : QDate();
    const QTime hora = QTime::fromString(dbedtHora->text(), S("hh:mm"));
    if (dbedtCodMed->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Código do Médico não preenchido"));
        return false;
    }
    if (!data.isValid()) {
        TFuncaoGeral::Mensagem(S("Data da Consulta não preenchida"));
        return false;
    }
    if (!hora.isValid()) {
        TFuncaoGeral::Mensagem(S("Hora da Consulta não preenchida"));
        return false;
    }
    const qint64 medico = dbedtCodMed->text().trimmed().toLongLong();
    // 5.
    if (data == m_data && medico == m_med) {
        // Either a new date or another doctor is enough; a change of hour alone is refused.
        TFuncaoGeral::Mensagem(S("Data e Médico da Consulta são os mesmos"));
        return false;
    }
    // The option still fits the situation loaded.
    if ((opcao() == 0) != (m_sit == 2)) {
        TFuncaoGeral::Mensagem(m_sit == 1 ? S("A Consulta Original não foi concluida") : S("A Consulta Original já foi concluida"));
        return false;
    }
    // 6.
    if (opcao() == 0) {
        // Only a reconsultation passes through the quota and the doctor's limit. The quota is
        // looked up by dmConexao->CodigoUnidade, the schedule by UnidadeCMI; grava takes the quota
        // from the same place as here.
        TfrmCMIPesquisa* p = CMIPesquisa();
        const bool saldo = p->AbreConsulta(S("select sl.cod, sl.quant from cmisaldocota sl where sl.unid_cod = ? and sl.espec_cod = ?"),
                                           {dmConexao->CodigoUnidade.trimmed().toLongLong(), m_espec})
            && p->cdsConsulta->FieldByName(S("quant"))->AsInteger() > 0;
        if (!saldo) {
            TFuncaoGeral::Mensagem(S("Cotas desta competência JA foram atingidas"));
            return false;
        }
        if (!verificaMedico(data, medico)) return false;
    }
    // 7.
    return grava();
}

// Updates the source, takes one from the quota for a reconsultation and inserts the new booking,
// all or nothing. A refusal at any step rolls back, so the source keeps its situation and the
// quota its balance.
bool TfrmCMIAlterAgenda::grava()
{
    const bool reconsulta = opcao() == 0;
    const QVariant usuario = dmGeral->CodigoUsuario.trimmed().toLongLong();
    const QDate data = TFuncaoGeral::TextoParaData(dbedtData->text());
    DbConnection* c = Conexao();
    auto tr = c->startTransaction();
    try {
        // The source as it was loaded: another workstation cannot move it too.
        QString sql = S("update cmiagenda set usuario_cod = ?, sit = ?");
        // A reconsultation moves the source from 2 to 3, a transfer from 1 to 4. The values are
        // added in the order of the placeholders, so each piece of SQL and its value must stay
        // paired.
        QVariantList valores{usuario, reconsulta ? 3 : 4};
        if (!dbmemObsv->toPlainText().isEmpty()) {
            sql += S(", obsv = ?");
            valores << dbmemObsv->toPlainText();
        }
        sql += S(" where cod = ? and sit = ?");
        valores << m_cod << m_sit;
        // No row changed means the situation is no longer the one loaded, so the source is
        // refused.
        if (tr->execute(sql, valores) == 0) throw Recusa(S("Este agendamento foi alterado em outra estação. Consulte-o novamente."));
        if (reconsulta
            && tr->execute(S("update cmisaldocota set usuario_cod = ?, quant = quant - 1 where unid_cod = ? and espec_cod = ? "
                             " and quant > 0"),
                           {usuario, dmConexao->CodigoUnidade.trimmed().toLongLong(), m_espec})
                == 0)
            throw Recusa(S("Cotas desta competência JA foram atingidas"));
        // The new booking starts in situation 1, points back to its source through consorig_cod
        // and has tipo 1 for a reconsultation, 0 for a transfer. Its code comes from the insert,
        // not from the forecast on screen.
        const QVariant cod = tr->selectValue(
            S("insert into cmiagenda (unid_cod, espec_cod, med_cod, sit, dtreg, pac_cod, data, hora, tipo, consorig_cod, usuario_cod) "
              " values (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?) returning cod"),
            {UnidadeCMI.toLongLong(), m_espec, dbedtCodMed->text().trimmed().toLongLong(), TFuncaoGeral::DataSessao(), m_pac,
             data, QTime::fromString(dbedtHora->text(), S("hh:mm")), reconsulta ? 1 : 0, m_cod, usuario});
        tr->commit();
        m_novo = cod.toLongLong();
    } catch (const Recusa& r) {
        tr->rollback();
        TFuncaoGeral::Mensagem(r.texto);
        return false;
    } catch (const std::exception&) {
        // The exception may come from the commit itself, so the transaction's state is tested
        // first; a Recusa is thrown only before the commit.
        if (tr->isActive()) tr->rollback();
        TFuncaoGeral::Mensagem(S("Houve um erro ao gravar o registro. Contate o suporte."));
        return false;
    }
    edtCodNova->setText(QString::number(m_novo));
    // From here SalvaPendencias returns at its first step, which lets the receipt be printed again
    // without a second booking.
    m_gravado = true;
    habilita();
    return true;
}

void TfrmCMIAlterAgenda::btnGravarClick() { SalvaPendencias(false); }

void TfrmCMIAlterAgenda::btnComprovanteClick()
{
    if (edtCodNova->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Codigo do Agendamento esta vazio"));
        return;
    }
    // Saves first if that is still to be done. The second test catches the case where true came
    // back with nothing saved.
    if (!SalvaPendencias(false) || !m_gravado) {
        TFuncaoGeral::Mensagem(S("Erro durante a gravação. Contate o suporte."));
        return;
    }
    // The new booking as the insert named it.
    try {
        TfrmCMIComprovante::Imprime(*Conexao(), m_novo, UnidadeCMI.toLongLong(), dmGeral->CodigoUsuario.trimmed().toLongLong());
    } catch (const std::exception& e) {
        // The booking is already committed, so a printing failure is only reported and the receipt
        // can be asked for again.
        TFuncaoGeral::Mensagem(S("Erro ao imprimir o comprovante.\r\n") + QString::fromUtf8(e.what()));
    }
    btnGravar->setEnabled(false);
}

// Clears the window for another source and keeps the chosen option. A booking already saved is not
// undone.
void TfrmCMIAlterAgenda::btnCancelarClick()
{
    limpaOrigem();
    dbedtCodOrig->clear();
    m_gravado = false;
    habilita();
}
