/*
 * Registers, edits or deletes one vaccine dose of a patient and keeps the lot's stock in step with
 * it. RegistraDose runs the window: prepara resets and fills the fields, the user edits them, and
 * the buttons save, delete or go back, leaving the outcome in Resultado. A save passes through
 * validaCampos, whose last step, edt_loteExit, puts in m_linhaLote the stock row that gravaNova or
 * gravaAlteracao then takes from. Stock moves only for doses whose abate() is "S", inside the same
 * transaction as the dose row. Refusals raised while writing are turned into messages by
 * executaGravacao.
 */
#include "UVacina_Registro.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataSet.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocalEstoque.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTipoDose.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmVacina_Registro);

namespace {

// Shared by the lot check on the field, by the refusal raised in tira and by the check violation
// caught in executaGravacao, so the user reads the same text whichever step refuses the lot.
const QString kLoteRecusado = QStringLiteral("Lote Inexistente, Sem Saldo ou Vencido");

// Builds a titled box of radio buttons and writes each new button into the member whose address
// was passed. textos must have at least as many entries as botoes, because its iterator advances
// with no end check.
QGroupBox* grupo(QWidget* parent, const char* nome, const QString& titulo, std::initializer_list<QRadioButton**> botoes,
                 std::initializer_list<QString> textos)
{
    auto* g = componente<QGroupBox>(parent, nome);
    g->setTitle(titulo);
    auto* h = new QHBoxLayout(g);
    // The group is a child of the box so that desmarca can find it again with findChild.
    auto* b = new QButtonGroup(g);
    auto t = textos.begin();
    for (QRadioButton** r : botoes) {
        *r = new QRadioButton(*t++, g);
        b->addButton(*r);
        h->addWidget(*r);
    }
    return g;
}

// Leaves no button of the box checked. Qt refuses to uncheck the checked button of an exclusive
// group, so exclusivity is lifted for the loop and restored afterwards; without that the choice of
// the previous dose would remain.
void desmarca(QGroupBox* g)
{
    auto* b = g->findChild<QButtonGroup*>();
    b->setExclusive(false);
    for (QAbstractButton* r : b->buttons()) r->setChecked(false);
    b->setExclusive(true);
}

// Lots stored by older versions: these texts never were stock lots.
bool loteSemEstoque(const QString& lote)
{
    // A dose with one of these values has no stock row to give a unit back to, so callers skip the
    // return for it.
    return lote.isEmpty() || lote == QLatin1String("IMUNIZADO") || lote == QStringLiteral("NÃO APLICA");
}

// Turns a stored lot into what the field shows. The two marker texts become an empty field, and a
// text holding "I-" loses its first two characters: "I-AB12" is shown as "AB12".
QString loteExibido(const QString& gravado)
{
    if (gravado == QLatin1String("IMUNIZADO") || gravado == QStringLiteral("NÃO APLICA")) return QString();
    if (gravado.contains(QLatin1String("I-"))) return gravado.mid(2);
    return gravado;
}

// An empty field becomes an invalid QVariant, so that it is kept as null and not as an empty text.
// The snapshot in m_carregados goes through the same conversion, so both sides compare alike.
QVariant textoOuNulo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Runs a handler and swallows EAbort only; other exceptions still go up. Slots and the event
// filter wrap their calls in it because an exception must not travel through Qt's event loop.
template <typename F>
void semAbort(F&& f)
{
    try {
        f();
    } catch (const EAbort&) {
    }
}

} // namespace

// Creates the widgets, lays them out and connects them. Nothing is read from the database here:
// prepara does that at each opening.
TfrmVacina_Registro::TfrmVacina_Registro(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmVacina_Registro"));
    setWindowTitle(QStringLiteral("Registro de Vacinação"));
    FormStyle = fsNormal;

    edtNomeVacina = componente<QLineEdit>(this, "edtNomeVacina");
    edtNomeVacina->setReadOnly(true);
    edtNomeVacina->setFocusPolicy(Qt::NoFocus);
    edtNomeVacina->setAlignment(Qt::AlignCenter);
    edtNomeVacina->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    msk_data = componente<QLineEdit>(this, "msk_data");
    // With this mask text() still returns the two slashes when nothing was typed, which is why
    // emptiness is tested with DataVazia and not with isEmpty.
    msk_data->setInputMask(QStringLiteral("99/99/9999;_"));
    msk_data->setMaximumWidth(100);
    rdgrpTurno = grupo(this, "rdgrpTurno", QStringLiteral("Turno"), {&rbManha, &rbTarde, &rbNoite},
                       {QStringLiteral("Manhã"), QStringLiteral("Tarde"), QStringLiteral("Noite")});
    dblcLocalAtendimento = componente<QComboBox>(this, "dblcLocalAtendimento");
    dblcEstrategia = componente<QComboBox>(this, "dblcEstrategia");
    edtCodProfissional = componente<QLineEdit>(this, "edtCodProfissional");
    edtCodProfissional->setMaximumWidth(80);
    edtNomeProfissional = componente<QLineEdit>(this, "edtNomeProfissional");
    edtNomeProfissional->setReadOnly(true);
    edtNomeProfissional->setFocusPolicy(Qt::NoFocus);
    sbtnPesqProfissional = botao<QPushButton>(this, "sbtnPesqProfissional", QStringLiteral("..."));
    sbtnPesqProfissional->setFocusPolicy(Qt::NoFocus);
    edtCBO = componente<QLineEdit>(this, "edtCBO");
    edtCBO->setMaxLength(6);
    edtCBO->setMaximumWidth(80);
    edtDescricaoCBO = componente<QLineEdit>(this, "edtDescricaoCBO");
    edtDescricaoCBO->setReadOnly(true);
    edtDescricaoCBO->setFocusPolicy(Qt::NoFocus);
    chkImunizado = componente<QCheckBox>(this, "chkImunizado");
    chkImunizado->setText(QStringLiteral("Sem Estoque (Imunizado)"));
    chkImunizado->setToolTip(QStringLiteral("Informa o Lote mas não atualiza estoque"));
    chkNaoAplica = componente<QCheckBox>(this, "chkNaoAplica");
    chkNaoAplica->setText(QStringLiteral("Não informar Lote"));
    chkNaoAplica->setToolTip(QStringLiteral("Não informar o Lote e não atualiza estoque"));
    chkLoteExterno = componente<QCheckBox>(this, "chkLoteExterno");
    chkLoteExterno->setText(QStringLiteral("Lote Externo (Vacina Aplicada em outro Município)"));
    chkLoteExterno->setToolTip(QStringLiteral("Documentar origem da Vacina"));
    edt_lote = componente<QLineEdit>(this, "edt_lote");
    edt_lote->setMaxLength(10);
    edt_lote->setMaximumWidth(120);
    spbtnPesqLote = botao<QPushButton>(this, "spbtnPesqLote", QStringLiteral("..."));
    spbtnPesqLote->setFocusPolicy(Qt::NoFocus);
    spbtnPesqLote->setToolTip(QStringLiteral("Pesquisar lote (F2)"));
    chkViajante = componente<QCheckBox>(this, "chkViajante");
    chkViajante->setText(QStringLiteral("Viajante"));
    rdgrpSituacaoGestante = grupo(this, "rdgrpSituacaoGestante", QStringLiteral(" Situação "), {&rbGestante, &rbPuerpera},
                                  {QStringLiteral("Gestante"), QStringLiteral("Puerpera")});
    edtObsv = componente<QLineEdit>(this, "edtObsv");
    edtObsv->setMaxLength(200);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("&Gravar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnVoltar = botao<QPushButton>(this, "btnVoltar", QStringLiteral("&Voltar"));

    auto* g = new QGridLayout;
    // r is the current grid row. Only the last widget or layout placed on a row uses r++, so a
    // cell added to an existing row must go before that one.
    int r = 0;
    g->addWidget(edtNomeVacina, r++, 0, 1, 4);
    g->addWidget(rotulo(QStringLiteral("Data:"), msk_data, this), r, 0);
    g->addWidget(msk_data, r, 1);
    g->addWidget(rdgrpTurno, r++, 2, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Local de Atendimento:"), dblcLocalAtendimento, this), r, 0);
    g->addWidget(dblcLocalAtendimento, r++, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Estratégia:"), dblcEstrategia, this), r, 0);
    g->addWidget(dblcEstrategia, r++, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Profissional:"), edtCodProfissional, this), r, 0);
    auto* prof = new QHBoxLayout;
    prof->addWidget(edtCodProfissional);
    prof->addWidget(sbtnPesqProfissional);
    prof->addWidget(edtNomeProfissional, 1);
    g->addLayout(prof, r++, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("CBO:"), edtCBO, this), r, 0);
    auto* cbo = new QHBoxLayout;
    cbo->addWidget(edtCBO);
    cbo->addWidget(edtDescricaoCBO, 1);
    g->addLayout(cbo, r++, 1, 1, 3);
    auto* flags = new QHBoxLayout;
    flags->addWidget(chkImunizado);
    flags->addWidget(chkNaoAplica);
    flags->addWidget(chkLoteExterno);
    g->addLayout(flags, r++, 0, 1, 4);
    g->addWidget(rotulo(QStringLiteral("Lote:"), edt_lote, this), r, 0);
    auto* lote = new QHBoxLayout;
    lote->addWidget(edt_lote);
    lote->addWidget(spbtnPesqLote);
    lote->addWidget(chkViajante);
    lote->addWidget(rdgrpSituacaoGestante);
    lote->addStretch();
    g->addLayout(lote, r++, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Observação"), edtObsv, this), r, 0);
    g->addWidget(edtObsv, r++, 1, 1, 3);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(linhaDeBotoes({btnGravar, btnExcluir, btnVoltar}));

    // These three fields are checked when the focus leaves them; eventFilter routes each to its
    // own Exit method.
    msk_data->installEventFilter(this);
    edt_lote->installEventFilter(this);
    edtCodProfissional->installEventFilter(this);
    // The flags are connected to clicked, not toggled: setChecked does not emit clicked, so
    // marcaFlag can change the other boxes without calling these handlers again.
    connect(chkImunizado, &QCheckBox::clicked, this, &TfrmVacina_Registro::chkImunizadoClick);
    connect(chkNaoAplica, &QCheckBox::clicked, this, &TfrmVacina_Registro::chkNaoAplicaClick);
    connect(chkLoteExterno, &QCheckBox::clicked, this, &TfrmVacina_Registro::chkLoteExternoClick);
    connect(spbtnPesqLote, &QPushButton::clicked, this, [this] { semAbort([this] { spbtnPesqLoteClick(); }); });
    connect(sbtnPesqProfissional, &QPushButton::clicked, this, [this] { semAbort([this] { sbtnPesqProfissionalClick(); }); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { semAbort([this] { btnGravarClick(); }); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { semAbort([this] { btnExcluirClick(); }); });
    connect(btnVoltar, &QPushButton::clicked, this, [this] { semAbort([this] { btnVoltarClick(); }); });
}

// Runs the exit checks on focus loss and opens the lot search on F2. The results of the checks are
// ignored here; validaCampos repeats the date and lot checks and stops the save on failure.
bool TfrmVacina_Registro::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == msk_data) semAbort([this] { msk_dataExit(); });
        if (watched == edtCodProfissional) semAbort([this] { edtCodProfissionalExit(); });
        // Qt has already set the new focus widget when FocusOut arrives, so this tells where the
        // focus went. Going to btnVoltar skips the lot check, so a user who is leaving is not held
        // by a lot message.
        if (watched == edt_lote && QApplication::focusWidget() != btnVoltar) semAbort([this] { edt_loteExit(); });
    } else if (event->type() == QEvent::KeyPress && watched == edt_lote
               && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        semAbort([this] { spbtnPesqLoteClick(); });
        // The key is consumed, so the line edit does not process F2 as well.
        return true;
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- opening

QString TfrmVacina_Registro::RegistraDose(qint64 paciente, qint64 vacina, const QString& nomeVacina,
                                          const QString& tipoDose)
{
    // toInt gives 0 when tipoDose is not a number, and the calendar is then searched for type 0.
    prepara(paciente, vacina, nomeVacina, tipoDose.trimmed().toInt());
    TFuncaoConfig::MostraModal(this);
    if (AoExibir) AoExibir(*this);
    // The value is "S" after a save and "N" after a confirmed return. Deleting the dose or closing
    // the window otherwise leaves it empty, as prepara set it.
    return Resultado;
}

// Fills the places list with those open to scheduling plus the one the dose already has. A null
// place is sent as code 0 and leaves nothing selected, so validaCampos asks for a choice.
void TfrmVacina_Registro::carregaLocais(const QVariant& localDaDose)
{
    dblcLocalAtendimento->clear();
    // An edited dose keeps showing its place though it is closed to scheduling.
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select cod, descricao from local_atendimento where (disponivel_marcad_cons_aliment = 'S' "
                       "and ativo = 'S') or cod = ? order by cod"),
        {localDaDose.isNull() ? QVariant(qint64(0)) : localDaDose});
    for (const QVariantList& l : linhas) dblcLocalAtendimento->addItem(l[1].toString(), l[0]);
    dblcLocalAtendimento->setCurrentIndex(
        localDaDose.isNull() ? -1 : dblcLocalAtendimento->findData(QVariant(localDaDose.toLongLong())));
}

void TfrmVacina_Registro::carregaEstrategias()
{
    dblcEstrategia->clear();
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select cod, descricao from estrategia_vacinacao order by descricao"));
    for (const QVariantList& l : linhas) dblcEstrategia->addItem(l[1].toString(), l[0]);
    // Qt selects the first item added to an empty combo box. Going back to -1 forces a deliberate
    // choice, since validaCampos refuses an index below zero.
    dblcEstrategia->setCurrentIndex(-1);
}

// Brings the window to a known state for one patient, vaccine and dose kind, then loads the stored
// dose if there is one. The object may be used for several doses, so each field and member is
// reset before anything is read.
void TfrmVacina_Registro::prepara(qint64 paciente, qint64 vacina, const QString& nomeVacina, int tipoDose)
{
    Resultado.clear();
    m_linhaLote = {};
    m_paciente = paciente;
    m_vacina = vacina;
    // Zero stands for a new dose until a stored one is found below.
    m_codDose = 0;
    m_carregados.clear();
    for (QCheckBox* c : {chkImunizado, chkNaoAplica, chkLoteExterno, chkViajante}) c->setChecked(false);
    desmarca(rdgrpTurno);
    desmarca(rdgrpSituacaoGestante);
    msk_data->setText(TFuncaoGeral::DataSessao().toString(QStringLiteral("dd/MM/yyyy")));
    for (QLineEdit* e : {edtObsv, edt_lote, edtCodProfissional, edtNomeProfissional, edtCBO, edtDescricaoCBO}) e->clear();
    carregaEstrategias();

    const QVariant cal = dmConexao->SQLConexao.selectValue(
        QStringLiteral("select first 1 cod from vacina_cal where tipo = ? and codvacina = ? order by cod"),
        {tipoDose, vacina});
    // Doses are stored against the calendar row, not against the vaccine and kind directly. Zero
    // means that the calendar has no such row, and btnGravarClick then refuses to save.
    m_codCalendario = cal.isValid() ? cal.toLongLong() : 0;

    const auto doses = dmConexao->SQLConexao.select(
        QStringLiteral("select first 1 cod, data, lote, abate, obsv, turno, viajante, situacao_gestante, "
                       "cod_local_atendimento, cod_estrategia, cod_profissional, cod_cbo from vacina_his "
                       "where codpac = ? and coddose = ? order by cod"),
        {paciente, m_codCalendario});
    // With no stored dose the fields keep the defaults set above: the session date, no shift, no
    // flags and no professional.
    if (doses.isEmpty()) {
        carregaLocais(QVariant());
    } else {
        const QVariantList& d = doses.first();
        m_codDose = d[0].toLongLong();
        msk_data->setText(d[1].toDate().toString(QStringLiteral("dd/MM/yyyy")));
        edt_lote->setText(loteExibido(d[2].toString()));
        edtObsv->setText(d[4].toString());
        // A value other than the three letters leaves every shift button unmarked, as desmarca
        // left them, and validaCampos then requires one.
        const QString t = d[5].toString();
        if (t == QLatin1String("M")) rbManha->setChecked(true);
        if (t == QLatin1String("T")) rbTarde->setChecked(true);
        if (t == QLatin1String("N")) rbNoite->setChecked(true);
        chkViajante->setChecked(d[6].toString() == QLatin1String("S"));
        if (d[7].toString() == QLatin1String("G")) rbGestante->setChecked(true);
        if (d[7].toString() == QLatin1String("P")) rbPuerpera->setChecked(true);
        carregaLocais(d[8]);
        dblcEstrategia->setCurrentIndex(d[9].isNull() ? -1 : dblcEstrategia->findData(QVariant(d[9].toLongLong())));
        edtCodProfissional->setText(d[10].toString());
        edtCBO->setText(d[11].toString());
        // Only the first letter counts. The isEmpty test is needed because contains returns true
        // for an empty string; without it a dose with no flag would tick no box and be read back
        // by abate() as "S". "S" itself ticks none of the three.
        QString a = d[3].toString().left(1);
        if (!QStringLiteral("INSX").contains(a) || a.isEmpty()) a = QStringLiteral("N");
        chkImunizado->setChecked(a == QLatin1String("I"));
        chkNaoAplica->setChecked(a == QLatin1String("N"));
        chkLoteExterno->setChecked(a == QLatin1String("X"));
        // Snapshot taken from the filled widgets, not from the database row, so it has the same
        // types and null rules as the list gravaAlteracao compares it with. It must come after the
        // last field is loaded.
        m_carregados = valoresComuns();
    }
    // With this setting on, the window opens with chkImunizado ticked. A new dose is then stored
    // as "I" and takes nothing from stock unless the user changes the flag.
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("Vacina_Estoque"), QStringLiteral("F")) == QLatin1String("S"))
        marcaFlag(chkImunizado);
    FormStyle = fsNormal;
    edtNomeVacina->setText(nomeVacina + QStringLiteral(" (") + TTiposDose::Nome(tipoDose) + QStringLiteral(")"));
}

// ---------------------------------------------------------------- fields

void TfrmVacina_Registro::marcaFlag(QCheckBox* marcado)
{
    marcado->setChecked(true);
    for (QCheckBox* c : {chkImunizado, chkNaoAplica, chkLoteExterno})
        if (c != marcado) c->setChecked(false);
}

void TfrmVacina_Registro::chkImunizadoClick()
{
    if (chkImunizado->isChecked()) marcaFlag(chkImunizado);
}

void TfrmVacina_Registro::chkNaoAplicaClick()
{
    if (chkNaoAplica->isChecked()) marcaFlag(chkNaoAplica);
}

void TfrmVacina_Registro::chkLoteExternoClick()
{
    if (chkLoteExterno->isChecked()) marcaFlag(chkLoteExterno);
}

// An empty date passes here, so that the user can leave the field; validaCampos refuses it before
// calling this method.
bool TfrmVacina_Registro::msk_dataExit()
{
    const QString t = msk_data->text();
    if (!TFuncaoGeral::DataVazia(t) && !TFuncaoGeral::DataValida(t)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida"), msk_data);
        return false;
    }
    return true;
}

// Checks the typed lot and finds the stock row it stands for. On success m_linhaLote holds
// validity and store of that row, which the save later uses as the key of the balance update.
bool TfrmVacina_Registro::edt_loteExit()
{
    // Cleared first, so a refused, empty or external lot cannot leave the row of an earlier lot
    // behind.
    m_linhaLote = {};
    const QString lote = edt_lote->text().trimmed();
    // An external lot was not taken from this stock, so it is accepted as typed and gets no row.
    if (lote.isEmpty() || chkLoteExterno->isChecked()) return true;
    if (chkNaoAplica->isChecked()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não informar LOTE quando [Não se aplica] "), edt_lote);
        return false;
    }
    // The basic condition is only that the lot exists for this vaccine. It is enough for an
    // immunized dose, which takes no unit, and for a lot this dose already took its unit from.
    QString sql = QStringLiteral("select first 1 valid, almo from estmed where cod = ? and lote = ?");
    QVariantList p{m_vacina, lote};
    // The lot an edited dose already took its unit from keeps it: it needs
    // no balance left.
    const bool jaBaixado = ModoEdicao() && m_carregados.size() > 2 && m_carregados[2].toString() == QLatin1String("S")
        && m_carregados[1].toString() == lote;
    if (!chkImunizado->isChecked() && !jaBaixado) {
        // A dose that will take a unit also needs a positive balance and a lot not yet expired. A
        // lot whose validity equals the session date still passes.
        sql += QStringLiteral(" and qt > 0 and valid >= ?");
        p << TFuncaoGeral::DataSessao();
    }
    const auto linhas = dmConexao->SQLConexao.select(sql + QStringLiteral(" order by almo, valid"), p);
    if (linhas.isEmpty()) {
        TFuncaoGeral::Mensagem(kLoteRecusado, edt_lote);
        return false;
    }
    // Rows come ordered by store, then validity. With the lot in store 2 expiring in March and in
    // store 1 expiring in May and in August, the store 1 row of May is chosen.
    m_linhaLote.Valid = linhas.first()[0].toDate();
    m_linhaLote.Almo = linhas.first()[1].toInt();
    return true;
}

// Offers the lots with balance that have not expired. Only the lot text is taken from the search;
// edt_loteExit finds the stock row by itself.
void TfrmVacina_Registro::spbtnPesqLoteClick()
{
    edt_lote->setFocus(Qt::OtherFocusReason);
    if (chkLoteExterno->isChecked()) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("LOTE"), QStringLiteral("Lote"), QString(), 70);
    p->AdicionaColuna(QStringLiteral("VALID"), QStringLiteral("Validade"), QString(), 70);
    p->AdicionaColuna(QStringLiteral("QT"), QStringLiteral("Quant"), QStringLiteral("D"), 60);
    p->AdicionaColuna(QStringLiteral("ALMO"), QStringLiteral("Almo"), QStringLiteral("C"), 60);
    p->Parametros = {m_vacina, TFuncaoGeral::DataSessao()};
    const QString lote = p->Pesquisa(QStringLiteral("Lote"), QStringLiteral("LOTE"), QStringLiteral("LOTE"),
                                     QStringLiteral("select lote, valid, qt, almo from estmed where cod = ? and qt > 0 "
                                                    "and valid >= ? order by almo, valid"),
                                     false);
    if (lote.isEmpty()) return;
    edt_lote->setText(lote);
    // Moving the focus away from edt_lote triggers its exit check, so the picked lot is verified
    // like a typed one.
    btnGravar->setFocus(Qt::OtherFocusReason);
}

// Searches the active professionals of the current unit. The rows pair a professional with an
// occupation code, so somebody with two active codes appears twice and the picked row decides the
// CBO; distinct removes the repeats that the joins bring.
void TfrmVacina_Registro::sbtnPesqProfissionalClick()
{
    edtCodProfissional->setFocus(Qt::OtherFocusReason);
    QString sql = QStringLiteral(
        "select distinct f.cod, f.nome, fe.cbo, c.descricao as descricao_cbo from funcionarios f "
        "join funcesp fe on fe.codfunc = f.cod join cbo c on c.codigo = fe.cbo "
        "join atividadesp a on a.cod = fe.codesp "
        "where coalesce(f.ativo, 'N') = 'S' and coalesce(fe.ativo, 'N') = 'S' and coalesce(c.ativo, 'N') = 'S' "
        "and fe.unid = ?");
    // For this integration version the list is narrowed to occupation codes accepted on the
    // vaccination form.
    if (TFuncaoGeral::VersaoIntegracaoEsus() == 5)
        sql += QStringLiteral(" and exists (select 1 from esus_cbo_profissional_ficha e where e.cbo = fe.cbo "
                              "and e.ficha_esus = 'FICHA_VACINACAO')");
    sql += QStringLiteral(" order by f.nome");
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NOME"), QStringLiteral("Nome do Profissional"), QString(), 250);
    p->AdicionaColuna(QStringLiteral("CBO"), QStringLiteral("CBO"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("DESCRICAO_CBO"), QStringLiteral("Descrição CBO"), QString(), 250);
    p->Parametros = {dmConexao->CodigoUnidade.toLongLong()};
    try {
        // An empty result means that nothing was picked, and the four fields stay as they were.
        // Otherwise they are read from the current record of the search's dataset.
        if (p->Pesquisa(QStringLiteral("Profissional"), QStringLiteral("COD"), QStringLiteral("NOME"), sql, false).isEmpty())
            return;
        TClientDataSet* r = p->cdsPesqGen;
        edtCodProfissional->setText(r->FieldByName(QStringLiteral("COD"))->AsString());
        edtNomeProfissional->setText(r->FieldByName(QStringLiteral("NOME"))->AsString());
        edtCBO->setText(r->FieldByName(QStringLiteral("CBO"))->AsString());
        edtDescricaoCBO->setText(r->FieldByName(QStringLiteral("DESCRICAO_CBO"))->AsString());
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(QStringLiteral("Profissional não localizado."));
    }
}

// A typed professional code shows the professional's name, as the search does.
void TfrmVacina_Registro::edtCodProfissionalExit()
{
    // The name is cleared before the lookup, so an empty, non-numeric or unknown code never stands
    // beside the name of the previous professional. The CBO fields are not touched.
    edtNomeProfissional->clear();
    bool ok = false;
    const qint64 cod = edtCodProfissional->text().trimmed().toLongLong(&ok);
    if (!ok) return;
    const QVariant nome = dmConexao->SQLConexao.selectValue(QStringLiteral("select nome from funcionarios where cod = ?"), {cod});
    if (nome.isValid() && !nome.isNull()) edtNomeProfissional->setText(nome.toString());
}

// ---------------------------------------------------------------- saving

QString TfrmVacina_Registro::abate() const
{
    if (chkImunizado->isChecked()) return QStringLiteral("I");
    if (chkNaoAplica->isChecked()) return QStringLiteral("N");
    if (chkLoteExterno->isChecked()) return QStringLiteral("X");
    return QStringLiteral("S");
}

QString TfrmVacina_Registro::turno() const
{
    if (rbManha->isChecked()) return QStringLiteral("M");
    if (rbTarde->isChecked()) return QStringLiteral("T");
    if (rbNoite->isChecked()) return QStringLiteral("N");
    return QString();
}

// DATA, LOTE, ABATE, OBSV, TURNO, VIAJANTE, SITUACAO_GESTANTE,
// COD_LOCAL_ATENDIMENTO, COD_ESTRATEGIA, COD_PROFISSIONAL, COD_CBO.
QVariantList TfrmVacina_Registro::valoresComuns() const
{
    // The order of this list is a contract: the insert and the update bind it by position, and
    // edt_loteExit reads the lot at index 1 and the flag at index 2 of the snapshot made from it.
    // A new field needs all of them adjusted.
    const QString situacao = rbGestante->isChecked() ? QStringLiteral("G") : rbPuerpera->isChecked() ? QStringLiteral("P") : QString();
    const QString prof = edtCodProfissional->text().trimmed();
    return {TFuncaoGeral::TextoParaData(msk_data->text()),
            textoOuNulo(edt_lote->text().trimmed()),
            abate(),
            textoOuNulo(edtObsv->text().trimmed()),
            textoOuNulo(turno()),
            chkViajante->isChecked() ? QStringLiteral("S") : QStringLiteral("N"),
            textoOuNulo(situacao),
            dblcLocalAtendimento->currentData(),
            dblcEstrategia->currentData(),
            prof.isEmpty() ? QVariant() : QVariant(prof.toLongLong()),
            textoOuNulo(edtCBO->text().trimmed())};
}

// Stops at the first problem, shows it and returns false. Both save paths depend on this having
// run, because its last step fills m_linhaLote.
bool TfrmVacina_Registro::validaCampos()
{
    if (TFuncaoGeral::DataVazia(msk_data->text())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Data vazio!"), msk_data);
        return false;
    }
    if (!msk_dataExit()) return false;
    if (turno().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Turno deve ser informado!"), rbManha);
        return false;
    }
    if (dblcLocalAtendimento->currentIndex() < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("O local de atendimento deve ser informado!"), dblcLocalAtendimento);
        return false;
    }
    if (dblcEstrategia->currentIndex() < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("A estratégia de vacinação deve ser informada!"), dblcEstrategia);
        return false;
    }
    // The conversion fails for an empty text too, so one test covers both a missing code and one
    // that is not a number.
    bool ok = false;
    edtCodProfissional->text().trimmed().toLongLong(&ok);
    if (!ok) {
        TFuncaoGeral::Mensagem(QStringLiteral("O profissional deve ser informado!"), edtCodProfissional);
        return false;
    }
    if (edtCBO->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("O CBO do profissional deve ser informado!"), edtCBO);
        return false;
    }
    // Lot and flag must agree: with chkNaoAplica the field has to be empty, and in the other
    // cases, immunized and external included, it has to be filled.
    const bool semLote = edt_lote->text().trimmed().isEmpty();
    if (semLote && !chkNaoAplica->isChecked()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo de Lote não preenchido !"), edt_lote);
        return false;
    }
    if (!semLote && chkNaoAplica->isChecked()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo de Lote não deve estar preenchido !"), edt_lote);
        return false;
    }
    // The lot is checked again at the save: a Tab may never have left it.
    return edt_loteExit();
}

// Finds a stock row for a dose that has none recorded. Of the rows with this vaccine and lot it
// takes the one with the latest validity: between one expiring in March and one in September, the
// September row. With no match an unfilled LinhaEstoque is returned.
TfrmVacina_Registro::LinhaEstoque TfrmVacina_Registro::procuraLinhaDevolucao(DbTransaction& tr, const QString& lote) const
{
    LinhaEstoque l;
    if (loteSemEstoque(lote)) return l;
    const auto linhas = tr.select(QStringLiteral("select almo, max(valid) from estmed where cod = ? and lote = ? "
                                                 "group by almo, qt order by 2 desc"),
                                  {m_vacina, lote});
    if (linhas.isEmpty()) return l;
    l.Almo = linhas.first()[0].toInt();
    l.Valid = linhas.first()[1].toDate();
    return l;
}

void TfrmVacina_Registro::tira(DbTransaction& tr, const QString& lote, const LinhaEstoque& linha) const
{
    // Relative move: the CHECK of ESTMED refuses a balance below zero, and a
    // row another workstation emptied meanwhile is refused the same way.
    const int n = tr.execute(QStringLiteral("update estmed set qt = qt - 1, usu = ? where cod = ? and lote = ? "
                                            "and valid = ? and almo = ?"),
                             {dmGeral->CodigoUsuario.toInt(), m_vacina, lote, linha.Valid, linha.Almo});
    // Throwing, unlike returning false, also skips the writes that would follow; executaGravacao
    // shows the text and reports failure.
    if (n != 1) throw Recusa{kLoteRecusado};
}

// Gives one unit back to the row. It returns false instead of throwing when the row is not known
// or the update does not hit exactly one, because callers go on with the save or deletion and only
// warn the user.
bool TfrmVacina_Registro::devolve(DbTransaction& tr, const QString& lote, const LinhaEstoque& linha) const
{
    if (!linha.valida()) return false;
    return tr.execute(QStringLiteral("update estmed set qt = qt + 1, usu = ? where cod = ? and lote = ? "
                                     "and valid = ? and almo = ?"),
                      {dmGeral->CodigoUsuario.toInt(), m_vacina, lote, linha.Valid, linha.Almo})
        == 1;
}

// Keeps one vial row per vaccine, lot and supplier: the first dose of a lot inserts it and later
// doses find it and return. The supplier comes from the stock entry with the lowest code that
// holds this lot; when none is known, vaccine and lot alone decide.
void TfrmVacina_Registro::registraFrasco(DbTransaction& tr, const QString& lote) const
{
    const QVariant lab = tr.selectValue(
        QStringLiteral("select first 1 e.codi_forn from entradas e join entradas2 i on i.codentr = e.codi_entrada "
                       "where i.codpeca = ? and i.lote = ? and e.codi_forn is not null order by e.codi_entrada"),
        {m_vacina, lote});
    QString sql = QStringLiteral("select first 1 cod from vacinas_abe where vacina = ? and lote = ?");
    QVariantList p{m_vacina, lote};
    if (lab.isValid()) {
        sql += QStringLiteral(" and lab = ?");
        p << lab;
    }
    if (tr.selectValue(sql, p).isValid()) return;
    // The supplier is kept with the vial when it is known.
    tr.execute(QStringLiteral("insert into vacinas_abe (vacina, lab, lote, data, hora) values (?, ?, ?, ?, ?)"),
               {m_vacina, lab.isValid() ? lab : QVariant(), lote, TFuncaoGeral::DataSessao(),
                QTime::currentTime().toString(QStringLiteral("hh:mm"))});
}

// Runs grava as a stock movement and turns its failures into messages. It returns true only when
// no Recusa or DbError came out, so callers may close the window on true and must keep it open on
// false.
bool TfrmVacina_Registro::executaGravacao(const std::function<void(DbTransaction&)>& grava)
{
    try {
        TFuncaoLocalEstoque::GravaMovimento(
            dmConexao->SQLConexao, [&](DbTransaction& tr, TPendingApply&) { grava(tr); },
            QStringLiteral("O estoque deste lote está em uso em outra estação. Tente gravar novamente."));
        return true;
    } catch (const Recusa& r) {
        TFuncaoGeral::Mensagem(r.Mensagem, edt_lote);
    } catch (const DbError& e) {
        // A violated check is reported as a refused lot, since a balance going below zero is
        // stopped by such a constraint.
        if (e.isCheckViolation())
            TFuncaoGeral::Mensagem(kLoteRecusado, edt_lote);
        else
            TFuncaoGeral::Mensagem(QStringLiteral("Erro ao gravar a vacina: ") + e.message());
    }
    return false;
}

bool TfrmVacina_Registro::gravaNova()
{
    // Fields, lot and stock row are copied before the transaction starts, so the callback does not
    // depend on the widgets.
    const QVariantList v = valoresComuns();
    const QString lote = edt_lote->text().trimmed();
    const bool baixa = abate() == QLatin1String("S");
    const LinhaEstoque linha = m_linhaLote;
    return executaGravacao([&](DbTransaction& tr) {
        // The next free code; one another workstation took meanwhile moves
        // the dose to the one after.
        for (int tentativa = 0;; ++tentativa) {
            // Codes start at 1 in an empty table. Adding tentativa matters when the row that took
            // the code is not visible to this transaction: with the maximum still read as 41, the
            // attempts use 42, 43, 44 and so on.
            const qint64 cod = tr.selectValue(QStringLiteral("select coalesce(max(cod), 0) + 1 from vacina_his "
                                                             "where cod < 100000000")).toLongLong() + tentativa;
            QVariantList p{cod, m_paciente, m_codCalendario};
            // Streaming v appends its eleven values one by one. With the three before and the
            // unit, store and validity after, that makes the seventeen parameters of the insert.
            p << v << textoOuNulo(dmConexao->CodigoUnidade.trimmed());
            // The row the unit is taken from is stored with the dose, so that a later change or
            // deletion can give it back to the same place.
            p << (baixa ? QVariant(linha.Almo) : QVariant()) << (baixa ? QVariant(linha.Valid) : QVariant());
            try {
                tr.execute(QStringLiteral("insert into vacina_his (cod, codpac, coddose, data, lote, abate, obsv, turno, "
                                          "viajante, situacao_gestante, cod_local_atendimento, cod_estrategia, "
                                          "cod_profissional, cod_cbo, cod_unidade, almo_estoque, valid_estoque) "
                                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           p);
                break;
            } catch (const DbError& e) {
                // Only a duplicate code is tried again. The eleventh failure in a row, and any
                // other error at once, goes up to executaGravacao.
                if (!e.isUniqueViolation() || tentativa >= 10) throw;
            }
        }
        if (!baixa) return;
        tira(tr, lote, linha);
        registraFrasco(tr, lote);
    });
}

// Saves changes to a stored dose and moves stock only by the difference between the old and new
// state. From lot A to lot B, both "S", A gains one and B loses one; from "S" to "I", A only gains
// one; from "I" to "S", the lot only loses one.
bool TfrmVacina_Registro::gravaAlteracao()
{
    const auto gravadas = dmConexao->SQLConexao.select(
        QStringLiteral("select abate, lote, almo_estoque, valid_estoque from vacina_his where cod = ?"), {m_codDose});
    if (gravadas.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Histórico não encontrado "));
        return false;
    }
    const QVariantList v = valoresComuns();
    // Nothing was changed since loading, so nothing is written. True still counts as a save, and
    // btnGravarClick closes with "S".
    if (v == m_carregados) {
        TFuncaoGeral::Mensagem(QStringLiteral("Esta vacina já está gravada "));
        return true;
    }
    const QString lote = edt_lote->text().trimmed();
    const bool baixa = abate() == QLatin1String("S");
    const LinhaEstoque nova = m_linhaLote;
    bool semLinha = false;
    const bool ok = executaGravacao([&](DbTransaction& tr) {
        // Reset inside the callback, so that a repeated run would not keep the warning of an
        // earlier one.
        semLinha = false;
        // The stock follows the stored flag: what the dose took comes back
        // from the row it came from.
        const auto g = tr.select(QStringLiteral("select abate, lote, almo_estoque, valid_estoque from vacina_his "
                                                "where cod = ? with lock"),
                                 {m_codDose});
        if (g.isEmpty()) throw Recusa{QStringLiteral("Histórico não encontrado ")};
        const bool tinhaBaixa = g[0][0].toString() == QLatin1String("S");
        const QString loteAntigo = g[0][1].toString();
        LinhaEstoque antiga;
        // A stored validity means that the row the unit came from is known. Without it the row has
        // to be searched by lot.
        if (!g[0][3].isNull()) {
            antiga.Almo = g[0][2].toInt();
            antiga.Valid = g[0][3].toDate();
        } else {
            antiga = procuraLinhaDevolucao(tr, loteAntigo);
        }
        // True when the dose took a unit before, takes one now and keeps the same lot, for
        // instance when only the note changed. The balance is then left alone and the old row
        // stays recorded, not the one edt_loteExit found.
        const bool mesmaBaixa = tinhaBaixa && baixa && loteAntigo == lote;
        LinhaEstoque guardada = mesmaBaixa ? antiga : nova;
        // A failed return does not stop the change; it is remembered and told to the user after
        // the save.
        if (tinhaBaixa && !mesmaBaixa && !loteSemEstoque(loteAntigo) && !devolve(tr, loteAntigo, antiga)) semLinha = true;
        if (baixa && !mesmaBaixa) {
            tira(tr, lote, nova);
            registraFrasco(tr, lote);
        }
        QVariantList p = v;
        // Without stock use both columns become null. A validity that is not known also stays
        // null, which makes the next change or deletion search for the row again.
        p << (baixa ? QVariant(guardada.Almo) : QVariant()) << (baixa && guardada.valida() ? QVariant(guardada.Valid) : QVariant())
          << m_codDose;
        tr.execute(QStringLiteral("update vacina_his set data = ?, lote = ?, abate = ?, obsv = ?, turno = ?, viajante = ?, "
                                  "situacao_gestante = ?, cod_local_atendimento = ?, cod_estrategia = ?, "
                                  "cod_profissional = ?, cod_cbo = ?, almo_estoque = ?, valid_estoque = ? where cod = ?"),
                   p);
    });
    if (ok && semLinha) TFuncaoGeral::Mensagem(QStringLiteral("LOTE não encontrado no Estoque"));
    return ok;
}

void TfrmVacina_Registro::btnGravarClick()
{
    if (!validaCampos()) return;
    // The dose row points to the calendar row, so without one there is nothing to store it
    // against.
    if (m_codCalendario == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Dose não encontrada no calendário da vacina."));
        return;
    }
    // On failure the window stays open with the fields as typed, so the user can correct them and
    // try again.
    if (!(ModoEdicao() ? gravaAlteracao() : gravaNova())) return;
    Resultado = QStringLiteral("S");
    close();
}

// Deletes the stored dose after confirmation and gives its unit back first when it had taken one.
// For a new dose there is nothing to delete and the click does nothing.
void TfrmVacina_Registro::btnExcluirClick()
{
    if (!ModoEdicao()) return;
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Excluir"), QStringLiteral("Excluir esta vacina?"), mbYes | mbNo)
        != mbYes)
        return;
    bool semLinha = false;
    const bool ok = executaGravacao([&](DbTransaction& tr) {
        semLinha = false;
        // The row is read again under lock, so what goes back to stock follows what is stored now
        // and not what the window shows.
        const auto g = tr.select(QStringLiteral("select abate, lote, almo_estoque, valid_estoque from vacina_his "
                                                "where cod = ? with lock"),
                                 {m_codDose});
        // Leaving the callback here still counts as success, so the window closes as it does after
        // a deletion.
        if (g.isEmpty()) return;   // already gone
        const QString lote = g[0][1].toString();
        if (g[0][0].toString() == QLatin1String("S") && !loteSemEstoque(lote)) {
            LinhaEstoque linha;
            if (!g[0][3].isNull()) {
                linha.Almo = g[0][2].toInt();
                linha.Valid = g[0][3].toDate();
            } else {
                linha = procuraLinhaDevolucao(tr, lote);
            }
            // The dose is deleted even when its stock row cannot be found; the user is told
            // afterwards.
            if (!devolve(tr, lote, linha)) semLinha = true;
        }
        tr.execute(QStringLiteral("delete from vacina_his where cod = ?"), {m_codDose});
    });
    if (!ok) return;
    if (semLinha) TFuncaoGeral::Mensagem(QStringLiteral("LOTE não encontrado no Estoque"));
    close();
}

// Leaves without saving, after confirmation. If the user declines, the focus goes back to the date
// and Resultado is left alone.
void TfrmVacina_Registro::btnVoltarClick()
{
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente voltar?"),
                         mbYes | mbNo)
        != mbYes) {
        msk_data->setFocus(Qt::OtherFocusReason);
        return;
    }
    Resultado = QStringLiteral("N");
    close();
}
