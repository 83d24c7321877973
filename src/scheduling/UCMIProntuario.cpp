/*
 * Lets the doctor tied to the session user write the record text of the latest consultations.
 * FormShow finds the doctor, loads the rows into Consultas and sets Atual; from then on
 * mostraLinha fills the window from that list, not from the database. Every move to another row,
 * by Navegar or by dbedtCodFAAExit, first passes SalvaPendencias, which writes a changed text or
 * drops it. m_alterado records that the user has typed, and m_carregando keeps the window's own
 * filling from counting as typing. Patient data and the other attendances are read again for each
 * row shown.
 */
#include "UCMIProntuario.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCMICampos.h"
#include "UCMIPesquisa.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCMIProntuario);

namespace {

// The literals carry accents in UTF-8, so they are decoded explicitly here.
QString S(const char* t) { return QString::fromUtf8(t); }

// Brazilian format with up to ten significant digits: 70.5 becomes "70,5" and 12.0 becomes "12".
// Null gives an empty text, not "0".
QString numero(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QString();
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'g', 10);
}

} // namespace

TfrmCMIProntuario::TfrmCMIProntuario(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCMIProntuario"));
    setWindowTitle(S("Prontuário"));
    edtCodMed = CampoCMI(this, "edtCodMed", 70, true);
    edtCodMed->setEnabled(false);
    edtNomeMed = CampoCMI(this, "edtNomeMed", 0, true);
    edtNomeMed->setEnabled(false);
    dbedtCodFAA = CampoCMI(this, "dbedtCodFAA", 100, false);
    // The validator must match the whole text, so only digits or an empty field get in; the later
    // toLongLong calls rely on it.
    dbedtCodFAA->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*")), dbedtCodFAA));
    dbedtCodPac = CampoCMI(this, "dbedtCodPac", 90, false);
    dbedtCodPac->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*")), dbedtCodPac));
    spbtnPac = botao<QToolButton>(this, "spbtnPac", S("..."));
    // Without focus of its own, the button leaves the focus in the field when clicked, so the
    // click sets off no FocusOut and none of the exit lookups.
    spbtnPac->setFocusPolicy(Qt::NoFocus);
    dbedtData = CampoCMI(this, "dbedtData", 90, true);
    edtNomePac = CampoCMI(this, "edtNomePac", 0, true);
    edtIdade = CampoCMI(this, "edtIdade", 50, true);
    dbmemProntuario = componente<QPlainTextEdit>(this, "dbmemProntuario");
    dbmemProntuario->setTabChangesFocus(true);
    memAnteriores = componente<QPlainTextEdit>(this, "memAnteriores");
    memAnteriores->setReadOnly(true);
    memAnteriores->setTabChangesFocus(true);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", S("Cancelar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    auto* grpMed = new QGroupBox(S("Médico"), this);
    auto* gm = new QHBoxLayout(grpMed);
    gm->addWidget(edtCodMed);
    gm->addWidget(edtNomeMed, 1);
    auto* g = new QGridLayout;
    auto* l0 = new QHBoxLayout;
    l0->addWidget(dbedtCodFAA);
    for (QWidget* w : std::initializer_list<QWidget*>{btnFirst, btnPrior, btnNext, btnLast}) l0->addWidget(w);
    l0->addWidget(rotulo(S("Data:"), dbedtData, this));
    l0->addWidget(dbedtData);
    l0->addStretch();
    g->addWidget(rotulo(S("Cód.FAA.:"), dbedtCodFAA, this), 0, 0);
    g->addLayout(l0, 0, 1);
    auto* l1 = new QHBoxLayout;
    l1->addWidget(dbedtCodPac);
    l1->addWidget(spbtnPac);
    l1->addWidget(edtNomePac, 1);
    l1->addWidget(rotulo(S("Idade:"), edtIdade, this));
    l1->addWidget(edtIdade);
    g->addWidget(rotulo(S("Paciente:"), dbedtCodPac, this), 1, 0);
    g->addLayout(l1, 1, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(grpMed);
    principal->addLayout(g);
    principal->addWidget(rotulo(S("Prontuário Atual"), dbmemProntuario, this));
    principal->addWidget(dbmemProntuario, 2);
    principal->addWidget(rotulo(S("Prontuário(s) Anterior(es)"), memAnteriores, this));
    principal->addWidget(memAnteriores, 2);
    principal->addLayout(linhaDeBotoes({btnGravar, btnCancelar, btnFechar}));
    resize(640, 530);
    setTabOrder(dbedtCodFAA, dbedtCodPac);
    setTabOrder(dbedtCodPac, dbmemProntuario);
    setTabOrder(dbmemProntuario, memAnteriores);

    // Both code fields do their lookups on FocusOut, and the patient field also answers F2;
    // eventFilter handles them.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodFAA, dbedtCodPac}) w->installEventFilter(this);
    connect(dbmemProntuario, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText emits textChanged as well, so only changes made outside mostraLinha mark
        // the record as altered.
        if (!m_carregando) m_alterado = true;
    });
    connect(spbtnPac, &QToolButton::clicked, this, &TfrmCMIProntuario::spbtnPacClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCMIProntuario::btnGravarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmCMIProntuario::btnCancelarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    LigaNavegacaoCMI(this, btnFirst, btnPrior, btnNext, btnLast);
}

// Runs in a fixed order: the doctor first, since the list and the search filter depend on Medico,
// then the list, then the first display. With no doctor or no consultation it tells the user and
// closes the window.
void TfrmCMIProntuario::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PosicionaForm(objectName(), 5, 2);
    DbConnection* c = Conexao();
    // 2.
    QVector<QVariantList> med;
    try {
        med = c->select(S("select first 1 uf.funcionario, f.nome from usuariosfunc uf left join funcionarios f on f.cod = uf.funcionario "
                          " where uf.usuario = ?"),
                        {dmGeral ? dmGeral->CodigoUsuario.trimmed().toLongLong() : 0});
    } catch (const DbError&) {
    }
    if (med.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Cadastrar Servidor no Controle / Usuarios / Servidor."));
        // The close is queued with a zero timer, so it runs once control is back in the event loop
        // and not in the middle of showing the window.
        QTimer::singleShot(0, this, [this] { fechaJanela(); });
        return;
    }
    Medico = med[0][0].toLongLong();
    edtCodMed->setText(QString::number(Medico));
    edtNomeMed->setText(med[0][1].toString());
    // 3.
    Consultas.clear();
    try {
        const auto r = c->select(
            S("select first 20 c.cod, c.codrep, c.pront, a.pac, a.data from consultanovo c join atendnovo a on a.cod = c.codrep "
              " where exists (select 1 from cmiagenda ag where ag.faa_cod = a.cod and ag.sit < 3) and a.med = ? and a.data <= ? "
              " order by a.data desc, c.cod desc"),
            {Medico, TFuncaoGeral::DataSessao()});
        for (const auto& l : r)
            Consultas << TConsulta{l[0].toLongLong(), l[1].toLongLong(), l[3].toLongLong(), l[4].toDate(), l[2].toString()};
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
    }
    if (Consultas.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Nenhuma consulta para este Servidor."));
        QTimer::singleShot(0, this, [this] { fechaJanela(); });
        return;
    }
    // The list runs from newest to oldest, so the last index is the oldest row loaded: with three
    // rows the window opens on index 2.
    Atual = int(Consultas.size()) - 1;
    mostraLinha();
}

// Shows row Atual from memory and clears the altered mark, so unsaved typing is lost; callers that
// must keep it run SalvaPendencias first. An index outside the list leaves the window as it is.
void TfrmCMIProntuario::mostraLinha()
{
    if (Atual < 0 || Atual >= Consultas.size()) return;
    // Raised before the text is set and lowered after it, because textChanged fires inside
    // setPlainText.
    m_carregando = true;
    const auto& c = Consultas[Atual];
    // The field shows Cod, the key of consultanovo, and dbedtCodFAAExit compares with the same
    // value; Faa only serves to leave the current attendance out of the list below.
    dbedtCodFAA->setText(QString::number(c.Cod));
    dbedtCodPac->setText(QString::number(c.Paciente));
    dbedtData->setText(TFuncaoGeral::FormataData(c.Data));
    dbmemProntuario->setPlainText(c.Pront.isEmpty() ? S(" ") : c.Pront);
    m_alterado = false;
    m_carregando = false;
    btnFirst->setToolTip(S("Primeiro Registro"));
    btnLast->setToolTip(S("Último Registro"));
    MostraAnteriores();
}

// Fills name and age from the code in the field. Both are cleared first, so an empty or unknown
// code, or a failed query, never leaves the previous patient's data. The row in Consultas keeps
// its own patient.
void TfrmCMIProntuario::dbedtCodPacExit()
{
    edtNomePac->clear();
    edtIdade->clear();
    const QString t = dbedtCodPac->text().trimmed();
    if (t.isEmpty()) return;
    try {
        const auto r = Conexao()->select(S("select nome_pacientes, nasc_pacientes from pacientes where codi_pacientes = ?"),
                                         {t.toLongLong()});
        if (r.isEmpty()) return;
        edtNomePac->setText(r[0][0].toString());
        const QDate nasc = r[0][1].toDate();
        if (nasc.isValid()) edtIdade->setText(QString::number(TFuncaoGeral::Idade(nasc)));
    } catch (const DbError&) {
    }
}

// Lists up to five other attendances of the row's patient, newest first. The patient comes from
// Consultas, so a different code typed in the field does not change this list.
void TfrmCMIProntuario::MostraAnteriores()
{
    dbedtCodPacExit();
    memAnteriores->clear();
    if (Atual < 0 || Atual >= Consultas.size()) return;
    const auto& atual = Consultas[Atual];
    QStringList linhas;
    try {
        const auto r = Conexao()->select(
            S("select first 5 a.cod, a.data, a.mot, a.pressao1, a.pressao2, a.peso, a.temp, a.altura, a.hgt, "
              " (select first 1 c.pront from consultanovo c where c.codrep = a.cod) from atendnovo a "
              " where a.pac = ? and a.cod <> ? order by a.data desc, a.cod desc"),
            {atual.Paciente, atual.Faa});
        for (const auto& a : r) {
            const QString motivo = a[2].toString().trimmed();
            const QString pront = a[9].toString().trimmed();
            // Skipped after the query has already cut to five, so fewer than five entries can
            // appear.
            if (motivo.isEmpty() && pront.isEmpty()) continue;
            linhas << S("Data.: ") + TFuncaoGeral::FormataData(a[1].toDate()) + S("  Nr.FAA.: ") + a[0].toString();
            QString triagem;
            // Each number is the column's position in the select above, so changing that select
            // means changing these too. With pressures 12 and 8 and weight 70.5 the line reads
            // "Triagem.: Pressao 12  8  Peso 70,5"; null columns leave out their label as well.
            const std::pair<const char*, int> valores[] = {{"Pressao ", 3}, {"  ", 4}, {"  Peso ", 5},
                                                           {"  Temp ", 6}, {"  Altura ", 7}, {"  HGT ", 8}};
            for (const auto& [rotulo, i] : valores)
                if (!a[i].isNull()) triagem += S(rotulo) + numero(a[i]);
            if (!triagem.isEmpty()) linhas << S("Triagem.: ") + triagem;
            if (!motivo.isEmpty()) linhas << S("Motivo.: ") + motivo;
            if (!pront.isEmpty()) linhas << pront;
            linhas << S("---------------------------------") << S(" ");
        }
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
    }
    memAnteriores->setPlainText(linhas.join(QLatin1Char('\n')));
}

// Moves to the loaded row whose code was typed. It searches only Consultas, so a code outside the
// loaded rows gets the message and the field returns to the current code.
void TfrmCMIProntuario::dbedtCodFAAExit()
{
    const QString t = dbedtCodFAA->text().trimmed();
    // Leaving the field unchanged ends here; otherwise each pass through it would reload the row
    // or ask about saving.
    if (Atual >= 0 && t == QString::number(Consultas[Atual].Cod)) return;
    for (int i = 0; i < Consultas.size(); ++i)
        if (QString::number(Consultas[i].Cod) == t) {
            // If the user declines to save, mostraLinha rewrites the code field, but t and i still
            // hold the wanted row. If saving fails, the window stays on the current row with its
            // text intact.
            if (!SalvaPendencias(true)) return;
            Atual = i;
            mostraLinha();
            return;
        }
    TFuncaoGeral::Mensagem(S("Código de FAA não localizado"));
    if (Atual >= 0) dbedtCodFAA->setText(QString::number(Consultas[Atual].Cod));
}

void TfrmCMIProntuario::spbtnPacClick()
{
    TfrmCMIPesquisa* p = CMIPesquisa();
    // The search window is shared and keeps its filters between uses, so all three are set here.
    // For doctor 15 the rule is ":pMedi#15", which puts 15 in place of :pMedi.
    p->Filtro1 = Medico ? S(":pMedi#") + QString::number(Medico) : QString();
    p->Filtro2.clear();
    p->Filtro3.clear();
    if (p->AbrePesquisa(S("CMIFAAMED")) != 1) return;
    const QString c = p->cdsPesquisa->FieldByName(S("Código"))->AsString();
    if (c == dbedtCodFAA->text().trimmed()) return;
    dbedtCodFAA->setText(c);
    // setText causes no FocusOut, so the exit routine is called by hand to move to the row.
    dbedtCodFAAExit();
}

// F goes to index 0, the newest, and L to the oldest; N goes one row older and P one newer. Both
// steps stop at the ends: on index 19 of twenty rows, N gives qMin(20, 19) and stays at 19.
void TfrmCMIProntuario::Navegar(const QString& letra)
{
    if (!SalvaPendencias(true) || Consultas.isEmpty()) return;
    if (letra == QLatin1String("F")) Atual = 0;
    else if (letra == QLatin1String("L")) Atual = int(Consultas.size()) - 1;
    else if (letra == QLatin1String("N")) Atual = qMin(Atual + 1, int(Consultas.size()) - 1);
    else if (letra == QLatin1String("P")) Atual = qMax(Atual - 1, 0);
    mostraLinha();
}

// True means the caller may go on: nothing was changed, the text was saved, or the user chose to
// drop it. False means the text is still unsaved and the row must not change.
bool TfrmCMIProntuario::SalvaPendencias(bool Pergunta)
{
    if (!m_alterado || Atual < 0) return true;
    if (Pergunta && Dialogs::message(TMsgIcon::Question, S("salvar"), S("Salvar alterações ?"), mbYes | mbNo) != mbYes) {
        // Puts the stored text back and clears m_alterado, so the same change is not asked about
        // again.
        mostraLinha();
        return true;
    }
    if (TFuncaoGeral::DataVazia(dbedtData->text())) {
        TFuncaoGeral::Mensagem(S("Data da Consulta não preenchida"));
        return false;
    }
    auto& c = Consultas[Atual];
    try {
        // Only the record text; the patient, date and doctor stay.
        Conexao()->execute(S("update consultanovo set pront = ? where cod = ?"), {dbmemProntuario->toPlainText(), c.Cod});
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Houve um erro ao gravar o registro. Contate o suporte."));
        return false;
    }
    // The list must follow the database, since mostraLinha would otherwise bring back the old text
    // when the row is shown again.
    c.Pront = dbmemProntuario->toPlainText();
    m_alterado = false;
    TFuncaoGeral::Mensagem(S("Registro Salvo."));
    return true;
}

void TfrmCMIProntuario::btnGravarClick()
{
    if (!SalvaPendencias(false)) return;
    if (isVisible()) dbmemProntuario->setFocus();
}

// Asks nothing and reads no consultation again: it restores the text last loaded or saved, held in
// Consultas.
void TfrmCMIProntuario::btnCancelarClick() { mostraLinha(); }

// F2 is consumed. FocusOut is handled and still passed on, because the field needs the event for
// its own work.
bool TfrmCMIProntuario::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress && watched == dbedtCodPac && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        spbtnPacClick();
        return true;
    }
    if (tipo == QEvent::FocusOut) {
        if (watched == dbedtCodFAA) dbedtCodFAAExit();
        else if (watched == dbedtCodPac) dbedtCodPacExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}
