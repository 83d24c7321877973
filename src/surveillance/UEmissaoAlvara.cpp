/*
 * Runs the window that issues health licences, keeps the matching stamp on the establishment and
 * charges the fee, and prints the payment slip. The dataset cdsAlvara holds the licences: bound
 * boxes work on its fields, while AposMover copies the dates, names and process to the other boxes
 * whenever the row changes. A save goes through SalvaPendencias, which checks the input, and then
 * grava, which writes licence, stamp and fee in one transaction. NovoAlvaraPendente makes the next
 * Gravar start a new licence after saving, and m_recemGravado makes typing in the establishment
 * box do the same. Printing and the slip both save first, because they work from the licence's
 * code.
 */
#include "UEmissaoAlvara.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportEngine.h"
#include "ReportGenerator.h"
#include "UBase_Cad.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesqEstabelec.h"
#include "UPesq_Generica.h"
#include "UVigilancia.h"

#include <algorithm>

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

REGISTRA_CLASSE(TfrmEmissaoAlvara);

namespace {
// Default description: it is filled in when the empty box gets the focus and again at the save, so
// a licence saved here does not go out with a blank ESPECIF. The slip prints the same field.
const QString kEspecif = QStringLiteral("EMISSÃO DE ALVARÁ SANITÁRIO");
const QString kDesativado = QStringLiteral("Não é permitido incluir ou alterar alvará para estabelecimentos desativados.\n"
                                           "Verifique a Data de Fim das Atividades.");
// Must agree with the input mask of edtDtEmissao, since the box text is parsed back with it at the
// save. A text without its seconds does not parse.
const QString kFmtEmissao = QStringLiteral("dd/MM/yyyy HH:mm:ss");
const QString kFmtData = QStringLiteral("dd/MM/yyyy");

// Fetched on each call instead of being kept in a static, so dmConexao only has to exist by the
// time a query runs.
DbConnection& conexao() { return dmConexao->SQLConexao; }

QDateTime agora() { return QDateTime::currentDateTime(); }

// A date box holding only its mask.
bool semDigitos(const QString& t)
{
    // An emptied masked box still returns its separators, for example "//", so isEmpty() would not
    // recognise it. Text with even one digit counts as typed.
    return std::none_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

double textoValor(const QString& t)
{
    QString s = t.trimmed();
    s.remove(QLatin1Char('.'));
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s.toDouble();
}

// Next free code below 100000000, read inside tr.
qint64 proximoCodigo(DbTransaction& tr, const QString& tabela, const QString& campo)
{
    // An empty table gives 1; codes 41 and 100000005 give 42, because the higher one lies outside
    // the range. The names are joined into the SQL as they come, so pass only literals.
    return tr.selectValue(QStringLiteral("select coalesce(max(") + campo + QStringLiteral("), 0) + 1 from ") + tabela
                          + QStringLiteral(" where ") + campo + QStringLiteral(" < 100000000"))
        .toLongLong();
}
} // namespace

// Only describes the dataset and wires the window; no row is read until FormShow. The boxes must
// exist before they are bound, connected or given the event filter, hence the order of the blocks.
TfrmEmissaoAlvara::TfrmEmissaoAlvara(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmEmissaoAlvara"));
    setWindowTitle(QStringLiteral("Emissão Alvarás"));
    resize(width(), 341);
    cdsAlvara = new TClientDataSet(this, QStringLiteral("cdsAlvara"));
    // STATUS is worked out by the query from the cancellation table, so it changes only when the
    // data is read again. The order by DTHEM is also the order the navigation buttons follow.
    cdsAlvara->CommandText = QStringLiteral(
        "select CODIGO, COD, ESTAB, ANO, NUMERO, NUMERACAO, DTHEM, DTVAL, RETIRADOR, ESPECIF, PROCESSO, PROCESSO_ANO, "
        "PROCESSO_NUMERO, MODELO, RESTRICAO, FUNC_COD, VALOR, DTVENC, case when exists (select 1 from VSCANCELAALVARA c "
        "where c.CODALVARA = a.CODIGO) then 'CANCELADO' else '' end as STATUS from EMALVARA a order by DTHEM");
    // The select has a computed column, so the table to write to and the key that finds the row
    // are named explicitly.
    cdsAlvara->UpdateTableName = QStringLiteral("EMALVARA");
    cdsAlvara->SetKeyFields({QStringLiteral("CODIGO")});
    // STATUS comes from the case expression and not from a stored column, so it must stay out of
    // the statements that write the row. The fields exist only once the dataset is open, which is
    // why this waits for AfterOpen.
    cdsAlvara->AfterOpen = [](TClientDataSet& ds) { ds.FieldByName(QStringLiteral("STATUS"))->InUpdate = false; };

    dbedtEstab = componente<QLineEdit>(this, "dbedtEstab");
    dbedtEstab->setMaximumWidth(80);
    Vigilancia::SoDigitos(dbedtEstab, 9);
    spbtnPesqEstab = botao<QToolButton>(this, "spbtnPesqEstab", QStringLiteral("..."));
    spbtnCriaEstab = botao<QToolButton>(this, "spbtnCriaEstab", QStringLiteral("+"));
    edtNomeEstab = componente<QLineEdit>(this, "edtNomeEstab");
    edtDtEmissao = componente<QLineEdit>(this, "edtDtEmissao");
    // In a mask 9 is a required digit and 0 an optional one, but the text can still be read half
    // filled. The save therefore parses it instead of relying on the mask.
    edtDtEmissao->setInputMask(QStringLiteral("99/99/0000 99:99:99;_"));
    dbedtRetirador = componente<QLineEdit>(this, "dbedtRetirador");
    dbedtRetirador->setMaxLength(40);
    edtDtValidade = componente<QLineEdit>(this, "edtDtValidade");
    edtDtVenc = componente<QLineEdit>(this, "edtDtVenc");
    edtDtVenc->setToolTip(QStringLiteral("Data de Vencimento do Boleto"));
    for (QLineEdit* e : {edtDtValidade, edtDtVenc}) {
        e->setInputMask(QStringLiteral("99/99/0000;_"));
        e->setMaximumWidth(100);
    }
    dbedtProcesso = componente<QLineEdit>(this, "dbedtProcesso");
    dbedtProcesso->setMaxLength(50);
    edtProcAno = componente<QLineEdit>(this, "edtProcAno");
    edtProcAno->setAccessibleName(QStringLiteral("Ano do processo"));
    edtProcNumero = componente<QLineEdit>(this, "edtProcNumero");
    spbtnPesqProcesso = botao<QToolButton>(this, "spbtnPesqProcesso", QStringLiteral("..."));
    dbedtAno = componente<QLineEdit>(this, "dbedtAno");
    dbedtNumero = componente<QLineEdit>(this, "dbedtNumero");
    Vigilancia::SoDigitos(dbedtAno, 4);
    Vigilancia::SoDigitos(dbedtNumero, 9);
    spbtnPesqAlvara = botao<QToolButton>(this, "spbtnPesqAlvara", QStringLiteral("..."));
    spbtnPesqProcesso->setAccessibleName(QStringLiteral("Pesquisar processo"));
    spbtnPesqAlvara->setAccessibleName(QStringLiteral("Pesquisar alvará"));
    dbedtEspecif = componente<QLineEdit>(this, "dbedtEspecif");
    dbedtEspecif->setMaxLength(80);
    edtStatus = componente<QLineEdit>(this, "edtStatus");
    // Shows the computed STATUS, which cannot be written back.
    edtStatus->setEnabled(false);
    dbedtFiscal = componente<QLineEdit>(this, "dbedtFiscal");
    dbedtFiscal->setMaximumWidth(80);
    Vigilancia::SoDigitos(dbedtFiscal, 9);
    spbtnPesqFiscal = botao<QToolButton>(this, "spbtnPesqFiscal", QStringLiteral("..."));
    spbtnCriaFiscal = botao<QToolButton>(this, "spbtnCriaFiscal", QStringLiteral("+"));
    edtNomeFiscal = componente<QLineEdit>(this, "edtNomeFiscal");
    dbedtRestricao = componente<QLineEdit>(this, "dbedtRestricao");
    dbedtRestricao->setMaxLength(200);
    dbedtValor = componente<QLineEdit>(this, "dbedtValor");
    dbedtValor->setMaximumWidth(110);
    Vigilancia::SoDecimal(dbedtValor);
    // These are filled by lookups, not by the user. An empty edtNomeEstab has a meaning of its
    // own: SalvaPendencias takes it as an invalid establishment code.
    for (QLineEdit* e : {edtNomeEstab, edtProcAno, edtProcNumero, edtNomeFiscal}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    for (QLineEdit* e : {edtProcAno, edtProcNumero, dbedtAno, dbedtNumero}) e->setMaximumWidth(70);
    edtProcAno->setAccessibleName(QStringLiteral("Ano do processo"));
    edtProcNumero->setAccessibleName(QStringLiteral("Número do processo"));
    // Without a focus policy a click leaves the focus in the box beside the button, so pressing
    // one does not by itself count as leaving that box.
    for (QToolButton* b : {spbtnPesqEstab, spbtnCriaEstab, spbtnPesqProcesso, spbtnPesqAlvara, spbtnPesqFiscal, spbtnCriaFiscal})
        b->setFocusPolicy(Qt::NoFocus);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnImprimir->setToolTip(QStringLiteral("Salva e Imprime o Alvará"));
    // Turns a right click into customContextMenuRequested, which is connected below to fill and
    // open the list of models.
    btnImprimir->setContextMenuPolicy(Qt::CustomContextMenu);
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("Excluir"));
    btnBoleto = botao<QPushButton>(this, "btnBoleto", QStringLiteral("Boleto"));
    btnBoleto->setToolTip(QStringLiteral("Salva e Imprime o Boleto"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    popupGerador = new QMenu(this);
    popupGerador->setObjectName(QStringLiteral("popupGerador"));

    auto* g = new QGridLayout;
    int l = 0;
    // Adds one row: label in column 0, boxes in column 1. The row counter l moves on only with the
    // second addLayout, so label and boxes share a row; swapping the two calls would need the
    // increment moved too.
    auto linha = [&](const QString& texto, QWidget* primeiro, std::initializer_list<QWidget*> resto) {
        Vigilancia::NomeiaBotoes(texto, resto);
        g->addWidget(rotulo(texto, primeiro, this), l, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(primeiro);
        for (QWidget* w : resto) h->addWidget(w);
        h->addStretch();
        g->addLayout(h, l++, 1);
    };
    linha(QStringLiteral("Estabelecimento:"), dbedtEstab, {spbtnPesqEstab, spbtnCriaEstab, edtNomeEstab});
    linha(QStringLiteral("Data Emissão:"), edtDtEmissao, {rotulo(QStringLiteral("Retirado por:"), dbedtRetirador, this), dbedtRetirador});
    linha(QStringLiteral("Data Validade.:"), edtDtValidade,
          {rotulo(QStringLiteral("Nro. Processo:"), dbedtProcesso, this), dbedtProcesso, edtProcAno, new QLabel(QStringLiteral("/"), this),
           edtProcNumero, spbtnPesqProcesso});
    linha(QStringLiteral("Ano:"), dbedtAno, {rotulo(QStringLiteral("Número:"), dbedtNumero, this), dbedtNumero, spbtnPesqAlvara});
    linha(QStringLiteral("Descrição:"), dbedtEspecif, {rotulo(QStringLiteral("Status.:"), edtStatus, this), edtStatus});
    linha(QStringLiteral("Fiscal:"), dbedtFiscal, {spbtnPesqFiscal, spbtnCriaFiscal, edtNomeFiscal});
    linha(QStringLiteral("Restrição:"), dbedtRestricao, {});
    auto* boleto = new QGroupBox(QStringLiteral("Boleto"), this);
    auto* hb = new QHBoxLayout(boleto);
    hb->addWidget(rotulo(QStringLiteral("Valor:"), dbedtValor, boleto));
    hb->addWidget(dbedtValor);
    hb->addWidget(rotulo(QStringLiteral("Dt Vencimento:"), edtDtVenc, boleto));
    hb->addWidget(edtDtVenc);
    hb->addStretch();
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(boleto);
    auto* nav = new QHBoxLayout;
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) nav->addWidget(b);
    nav->addStretch();
    principal->addLayout(nav);
    principal->addLayout(linhaDeBotoes({btnGravar, btnImprimir, btnExcluir, btnBoleto, btnFechar}));

    // The exit handlers and the save read these fields from the dataset and not from the boxes.
    // Boxes missing from this list have to be filled by AposMover and, where they can be edited,
    // copied back by hand.
    DataBinding::bindEdit(dbedtEstab, cdsAlvara, QStringLiteral("ESTAB"));
    DataBinding::bindEdit(dbedtRetirador, cdsAlvara, QStringLiteral("RETIRADOR"));
    DataBinding::bindEdit(dbedtProcesso, cdsAlvara, QStringLiteral("PROCESSO"));
    DataBinding::bindEdit(dbedtAno, cdsAlvara, QStringLiteral("ANO"));
    DataBinding::bindEdit(dbedtNumero, cdsAlvara, QStringLiteral("NUMERO"));
    DataBinding::bindEdit(dbedtEspecif, cdsAlvara, QStringLiteral("ESPECIF"));
    DataBinding::bindEdit(dbedtFiscal, cdsAlvara, QStringLiteral("FUNC_COD"));
    DataBinding::bindEdit(dbedtRestricao, cdsAlvara, QStringLiteral("RESTRICAO"));
    DataBinding::bindEdit(dbedtValor, cdsAlvara, QStringLiteral("VALOR"));
    DataBinding::bindEdit(edtStatus, cdsAlvara, QStringLiteral("STATUS"));
    // The date boxes are written at the save; typing in them is a change.
    for (QLineEdit* e : {edtDtEmissao, edtDtValidade, edtDtVenc})
        connect(e, &QLineEdit::textEdited, this, [this] { emEdicao(); });
    // eventFilter sees only these four boxes. A key or focus rule for another box needs that box
    // added here.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtEstab, dbedtFiscal, edtDtValidade, dbedtEspecif}) w->installEventFilter(this);
    // On another row the "just saved" state no longer applies, and the unbound boxes would still
    // show the previous licence until AposMover refills them.
    cdsAlvara->AfterScroll = [this](TClientDataSet&) {
        m_recemGravado = false;
        AposMover();
    };
    connect(spbtnPesqEstab, &QToolButton::clicked, this, &TfrmEmissaoAlvara::spbtnPesqEstabClick);
    connect(spbtnCriaEstab, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frmEstabelecimento"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0); });
    connect(spbtnPesqFiscal, &QToolButton::clicked, this, &TfrmEmissaoAlvara::spbtnPesqFiscalClick);
    connect(spbtnCriaFiscal, &QToolButton::clicked, this,
            [] { TFuncaoConfig::AbreForm(QStringLiteral("frmServidor"), dmConexao ? dmConexao->LetraMaiuscula : 0, 0, 0); });
    connect(spbtnPesqProcesso, &QToolButton::clicked, this, &TfrmEmissaoAlvara::spbtnPesqProcessoClick);
    connect(spbtnPesqAlvara, &QToolButton::clicked, this, &TfrmEmissaoAlvara::spbtnPesqAlvaraClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmEmissaoAlvara::btnGravarClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmEmissaoAlvara::btnImprimirClick);
    // The menu is built before it is shown, at the click position translated from button to screen
    // coordinates.
    connect(btnImprimir, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        popupGeradorPopup();
        popupGerador->popup(btnImprimir->mapToGlobal(p));
    });
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmEmissaoAlvara::btnExcluirClick);
    connect(btnBoleto, &QPushButton::clicked, this, &TfrmEmissaoAlvara::btnBoletoClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    connect(btnFirst, &QPushButton::clicked, this, [this] { navega(QStringLiteral("F")); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { navega(QStringLiteral("P")); });
    connect(btnNext, &QPushButton::clicked, this, [this] { navega(QStringLiteral("N")); });
    connect(btnLast, &QPushButton::clicked, this, [this] { navega(QStringLiteral("L")); });
}

// Handles the F2 and F3 shortcuts, the start of a new licence by typing, and the enter and exit
// steps of the watched boxes. Apart from the two shortcuts, events are passed on, so the boxes
// still get their keys and focus changes.
bool TfrmEmissaoAlvara::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // F2 searches and F3 opens the register, through click() on the button, which does nothing
        // while the button is disabled. Returning true keeps the key from the box.
        if (watched == dbedtEstab && (k == Qt::Key_F2 || k == Qt::Key_F3)) {
            (k == Qt::Key_F2 ? spbtnPesqEstab : spbtnCriaEstab)->click();
            return true;
        }
        // The new licence is started before the key reaches the box, and the event is not
        // consumed, so the typed digit lands in the box just emptied. Backspace and Delete carry
        // no printable text and need their own test; Tab and the arrows change nothing.
        if (watched == dbedtEstab && m_recemGravado) {
            const QString t = static_cast<QKeyEvent*>(event)->text();
            if ((!t.isEmpty() && t.at(0).isPrint()) || k == Qt::Key_Backspace || k == Qt::Key_Delete) NovoAlvaraDigitado();
        }
        if (watched == dbedtFiscal && (k == Qt::Key_F2 || k == Qt::Key_F3)) {
            (k == Qt::Key_F2 ? spbtnPesqFiscal : spbtnCriaFiscal)->click();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        // Entering these boxes may fill in their default value.
        if (watched == edtDtValidade) edtDtValidadeEnter();
        else if (watched == dbedtEspecif) dbedtEspecifEnter();
    } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        // Leaving a code box looks its name up again; leaving the validity box may fill it.
        // SaidaReal decides which focus losses count.
        if (watched == dbedtEstab) dbedtEstabExit();
        else if (watched == edtDtValidade) edtDtValidadeExit();
        else if (watched == dbedtFiscal) dbedtFiscalExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

int TfrmEmissaoAlvara::anoSessao() const
{
    // The licence's year follows the session date when there is a valid one, and the computer's
    // date otherwise. With a session date of 30/12/2023, a licence started in January 2024 is
    // still numbered in 2023.
    return (dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate()).year();
}

bool TfrmEmissaoAlvara::numeroPeloEstabelecimento() const
{
    // Only "S" makes the licence number equal to the establishment's code. Any other setting, the
    // default "F" included, keeps the yearly sequence.
    return TFuncaoConfig::LeConfigAux(QStringLiteral("Nro_Alvara_Estab"), QStringLiteral("F")) == QLatin1String("S");
}

qint64 TfrmEmissaoAlvara::codigoAlvara() const
{
    // 0 stands for "no licence" and callers test for it. On a licence not yet stored this is the
    // provisional code, which grava may still replace.
    return cdsAlvara->Active() && !cdsAlvara->IsEmpty() ? cdsAlvara->FieldByName(QStringLiteral("CODIGO"))->AsLargeInt() : 0;
}

void TfrmEmissaoAlvara::emEdicao()
{
    // Called for each character typed in a date box, so it must do nothing when editing has
    // already begun. An empty dataset has no row to edit.
    if (!SomenteLeitura && cdsAlvara->Active() && !TFuncaoGeral::EmEdicao(cdsAlvara) && !cdsAlvara->IsEmpty()) cdsAlvara->Edit();
}

// Settles the process fields first, then opens the dataset, and last shows a row: the current one
// when read-only, a fresh licence otherwise.
void TfrmEmissaoAlvara::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // The process comes from the process register unless the earlier generation is chosen.
    ProcessoVinculado = TFuncaoConfig::LeConfigAux(QStringLiteral("Vigilancia_Nova"), QStringLiteral("F")) != QLatin1String("N");
    // Either the free text box or the year and number pair is visible, never both. The setting "N"
    // selects the free text; "F", "S" or anything else selects the pair.
    dbedtProcesso->setVisible(!ProcessoVinculado);
    for (QWidget* w : std::initializer_list<QWidget*>{edtProcAno, edtProcNumero, spbtnPesqProcesso}) w->setVisible(ProcessoVinculado);
    // Set before NovoAlvara runs: if that fails to read the next numbers the flag stays up, and
    // Gravar tries again.
    NovoAlvaraPendente = true;
    SomenteLeitura = RegistroBase::Abre(metaObject()->className(), cdsAlvara, {btnGravar, btnImprimir, btnExcluir, btnBoleto});
    if (SomenteLeitura) AposMover();
    else NovoAlvara();
}

// Goes through btnGravarClick so that changes still open are saved first; the raised flag then
// leads it to NovoAlvara. If that save is refused, flag and code both stay, and the next
// successful Gravar starts the licence for this establishment.
void TfrmEmissaoAlvara::NovoParaEstabelecimento(int codigoEstabelecimento)
{
    NovoAlvaraPendente = true;
    m_estabEntregue = codigoEstabelecimento;
    btnGravarClick();
}

// Starts a licence with a provisional code and number. Both are read outside any transaction, so
// another workstation may take them before the save; grava deals with that. The queries come
// first, so a failure leaves the current row and the flags untouched.
void TfrmEmissaoAlvara::NovoAlvara()
{
    if (SomenteLeitura || !cdsAlvara->Active()) return;
    const int ano = anoSessao();
    qint64 codigo = 1;
    int numero = 1;
    try {
        // Numbers restart each year: with 57 as the highest of 2024 the next is 58, and the first
        // licence of 2025 gets 1.
        numero = conexao().selectValue(QStringLiteral("select coalesce(max(NUMERO), 0) + 1 from EMALVARA where ANO = ?"), {ano}).toInt();
        codigo = conexao().selectValue(QStringLiteral("select coalesce(max(CODIGO), 0) + 1 from EMALVARA where CODIGO < 100000000"))
                     .toLongLong();
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(e.message());
        return;
    }
    // With numbering by establishment the code can serve as the number at once only if an
    // establishment was handed over. Otherwise the sequence number stands until dbedtEstabExit
    // replaces it.
    const bool peloEstab = numeroPeloEstabelecimento() && m_estabEntregue >= 1;
    // Lowered only now, when nothing is left that could send the method back early.
    NovoAlvaraPendente = false;
    m_recemGravado = false;
    // Drops an edit still open, so the insert starts from a clean state. Callers that want the
    // changes kept must save them before.
    cdsAlvara->Cancel();
    cdsAlvara->Insert();
    cdsAlvara->SetValue(QStringLiteral("CODIGO"), codigo);
    cdsAlvara->SetValue(QStringLiteral("COD"), codigo);
    cdsAlvara->SetValue(QStringLiteral("NUMERO"), peloEstab ? m_estabEntregue : numero);
    cdsAlvara->SetValue(QStringLiteral("ANO"), ano);
    cdsAlvara->SetValue(QStringLiteral("DTHEM"), agora());
    cdsAlvara->SetValue(QStringLiteral("MODELO"), QStringLiteral("PERSONALIZADO"));
    // An establishment handed over by NovoParaEstabelecimento is not cleared after use, so it is
    // also the default for the licences started later.
    if (m_estabEntregue > 0) cdsAlvara->SetValue(QStringLiteral("ESTAB"), m_estabEntregue);
    // Has to follow the SetValue calls, as it copies the new row's values to the unbound boxes and
    // looks up the establishment's name.
    AposMover();
    edtDtEmissao->setText(agora().toString(kFmtEmissao));
    FocaControle(dbedtEstab);
}

// Saves and then either starts a new licence or reports the result. A refused save has already
// told the user why, and an EAbort ends the click without a message.
void TfrmEmissaoAlvara::btnGravarClick()
{
    try {
        if (!SalvaPendencias(false)) return;
    } catch (const EAbort&) {
        return;
    }
    if (SomenteLeitura) return;
    // The flag is raised on opening, after printing and by NovoParaEstabelecimento. With it up,
    // the click moves on to a new licence instead of reporting the save.
    if (NovoAlvaraPendente) {
        NovoAlvara();
        return;
    }
    // No end date, or one in the future, means the establishment is active; an end date of today
    // already counts as closed, just as in SalvaPendencias.
    if (!m_fimAtividades.isValid() || m_fimAtividades > QDate::currentDate()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Alvará gravado para este estabelecimento"));
        // Set after the save and not before, because a scroll during the save would clear it
        // through AfterScroll. It needs a stored row at rest, since it lets the next key in the
        // establishment box begin a new licence.
        m_recemGravado = cdsAlvara->State() == TDataSetState::dsBrowse && !cdsAlvara->IsEmpty();
    } else {
        TFuncaoGeral::Mensagem(kDesativado, dbedtEstab);
    }
}

// The establishment typed over the licence just stored: that licence stays as
// it was saved and a new one is started for what is being typed.
void TfrmEmissaoAlvara::NovoAlvaraDigitado()
{
    // Cleared at once, so the following keys go straight to the box.
    m_recemGravado = false;
    // If an edit is already open, the user is altering the stored licence, and typing an
    // establishment is part of that change.
    if (SomenteLeitura || TFuncaoGeral::EmEdicao(cdsAlvara)) return;
    NovoAlvara();
    // NovoAlvara may have given up on a database error. The cursor is then still on the stored
    // licence, whose establishment must not be emptied.
    if (!TFuncaoGeral::EmEdicao(cdsAlvara)) return;
    // NovoAlvara may have put the handed-over establishment here; it has to go, or the typed
    // digits would be added to that code.
    cdsAlvara->SetValue(QStringLiteral("ESTAB"), QVariant());
    dbedtEstab->clear();
    // With the field now empty this only clears the name and the end date left from the previous
    // establishment.
    dbedtEstabExit();
}

// Returns true when the caller may go on, which includes having nothing to save, and false after
// telling the user what is wrong. The argument is ignored: the method does not ask before saving.
// Checks run in order and stop at the first failure, with the cursor sent to the box concerned
// where there is one.
bool TfrmEmissaoAlvara::SalvaPendencias(bool)
{
    if (!cdsAlvara->Active()) return true;
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsAlvara, QStringLiteral("ESTAB"), metaObject()->className(), SomenteLeitura))
        return true;
    // True and not false, so a read-only window is not held back from printing or moving on.
    if (SomenteLeitura) return true;
    // 2.
    if (edtNomeEstab->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do estabelecimento inválido."), dbedtEstab);
        return false;
    }
    // 3.
    const QDateTime emissao = QDateTime::fromString(edtDtEmissao->text(), kFmtEmissao);
    // Impossible dates such as 31/02/2024 fail here as well as incomplete ones.
    if (!emissao.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de Emissão inválida."), edtDtEmissao);
        return false;
    }
    // 4., 5.
    QVector<QVariantList> estab;
    // A failed read leaves estab empty and ends in the same refusal as an unknown code. The row is
    // read again because the name box only reflects the last lookup, and the establishment may
    // have been closed or removed since.
    try {
        estab = conexao().select(QStringLiteral("select DTFIM, ATIP from ESTAB where COD = ?"),
                                 {cdsAlvara->FieldByName(QStringLiteral("ESTAB"))->AsLargeInt()});
    } catch (const DbError&) {
    }
    if (estab.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do estabelecimento inválido."), dbedtEstab);
        return false;
    }
    // A null DTFIM gives an invalid date, which means still active. An end date equal to today
    // refuses the save.
    const QDate fim = estab.first().value(0).toDate();
    if (fim.isValid() && fim <= QDate::currentDate()) {
        TFuncaoGeral::Mensagem(kDesativado, dbedtEstab);
        return false;
    }
    // grava finds the fee through ATIP, so without an activity a new licence would be stored with
    // no charge.
    if (estab.first().value(1).isNull() || estab.first().value(1).toString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Este estabelecimento esta sem atividade principal cadastrada."));
        return false;
    }
    // 6. A new licence whose validity was left empty is valid for twelve months.
    if (cdsAlvara->State() == TDataSetState::dsInsert && semDigitos(edtDtValidade->text())) preencheValidade();
    // The default above covers only a new licence with an untouched box. A half-typed date, or an
    // emptied one on a stored licence, is refused here.
    const QDate validade = QDate::fromString(edtDtValidade->text(), kFmtData);
    if (!validade.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de Validade inválida."), edtDtValidade);
        return false;
    }
    // 7.
    if (cdsAlvara->FieldByName(QStringLiteral("RETIRADOR"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome da pessoa que retira inválido."), dbedtRetirador);
        return false;
    }
    // 8.
    if (!TFuncaoGeral::EmEdicao(cdsAlvara)) cdsAlvara->Edit();
    // Apart from a validity filled in by default, fields are written only from here on, after the
    // checks have passed.
    if (cdsAlvara->FieldByName(QStringLiteral("ESPECIF"))->AsString().trimmed().isEmpty())
        cdsAlvara->SetValue(QStringLiteral("ESPECIF"), kEspecif);
    // The date boxes are not bound, so what the user typed reaches the row only through these
    // assignments.
    cdsAlvara->SetValue(QStringLiteral("DTHEM"), emissao);
    cdsAlvara->SetValue(QStringLiteral("DTVAL"), validade);
    // The due date is optional: an empty or incomplete one is stored as null and does not stop the
    // save.
    const QDate venc = QDate::fromString(edtDtVenc->text(), kFmtData);
    cdsAlvara->SetValue(QStringLiteral("DTVENC"), venc.isValid() ? QVariant(venc) : QVariant());
    return grava();
}

// The licence, its establishment's stamp and (for a new licence) its fee in
// one transaction. A code or a sequence number taken meanwhile by another
// workstation is replaced by the next free one and tried again (a bounded
// number of times); a changed number is told.
bool TfrmEmissaoAlvara::grava()
{
    // Must be read before CheckBrowseMode, which posts the row and ends dsInsert. The usInserted
    // test covers a row already posted whose earlier save failed: it is not in the database yet
    // and still needs its fee.
    const bool novo = cdsAlvara->State() == TDataSetState::dsInsert || cdsAlvara->UpdateStatus() == TUpdateStatus::usInserted;
    // 'S' marks a number taken from the sequence and null one that follows the establishment. The
    // renumbering below counts only the 'S' rows, so large establishment codes do not push the
    // sequence up.
    if (novo && TFuncaoGeral::EmEdicao(cdsAlvara))
        cdsAlvara->SetValue(QStringLiteral("NUMERACAO"), numeroPeloEstabelecimento() ? QVariant() : QVariant(QStringLiteral("S")));
    cdsAlvara->CheckBrowseMode();
    // Kept to compare with the number finally stored, as the loop may change it.
    const QString numeroMostrado = cdsAlvara->FieldByName(QStringLiteral("NUMERO"))->AsString();
    // Leaves by break after the commit or by return on a failure that cannot be retried. Ten
    // retries are allowed, so at most eleven attempts are made.
    for (int tentativa = 0;; ++tentativa) {
        // Read again on each pass, because a retry may have given the licence another code, and
        // the fee row must carry the one stored.
        const qint64 codigo = codigoAlvara();
        const qint64 estab = cdsAlvara->FieldByName(QStringLiteral("ESTAB"))->AsLargeInt();
        TPendingApply pendente;
        try {
            // tr lives inside the try block, so it is already destroyed when the catch block reads
            // the next free number or code.
            auto tr = conexao().startTransaction();
            pendente.Apply(*tr, {cdsAlvara});
            // Copies the licence's dates and its number to the establishment, for example
            // "58/2024". btnExcluirClick writes the same form and must be kept in step.
            tr->execute(QStringLiteral("update ESTAB set DTEM = ?, DTVAL = ?, NRALVARA = ? where COD = ?"),
                        {cdsAlvara->FieldByName(QStringLiteral("DTHEM"))->AsDateTime().date(), cdsAlvara->Value(QStringLiteral("DTVAL")),
                         cdsAlvara->FieldByName(QStringLiteral("NUMERO"))->AsString() + QLatin1Char('/')
                             + cdsAlvara->FieldByName(QStringLiteral("ANO"))->AsString(),
                         estab});
            // Only a new licence is charged; saving changes to a stored one adds no second fee.
            if (novo) {
                // The fee belongs to the establishment's activity. No matching activity or a null
                // fee converts to 0 and creates no charge.
                const QVariant taxa = tr->selectValue(
                    QStringLiteral("select a.TXALV from ESTAB e join ATIESTAB a on a.CODIGO = e.ATIP where e.COD = ?"), {estab});
                // DOCUM holds the licence's code as text and DESCR a fixed phrase. btnExcluirClick
                // finds the row by exactly these values, so a change here needs the same change
                // there.
                if (taxa.toDouble() > 0)
                    tr->execute(QStringLiteral("insert into COBVIGIL (COD, DATA, ESTAB, VALOR, DOCUM, DESCR) values (?, ?, ?, ?, ?, ?)"),
                                {proximoCodigo(*tr, QStringLiteral("COBVIGIL"), QStringLiteral("COD")), QDate::currentDate(), estab, taxa,
                                 QString::number(codigo), QStringLiteral("Retirada Alvara")});
            }
            // The dataset's changes are marked as done only after the database has committed. In
            // the other order a failed commit would leave the row looking saved.
            tr->commit();
            pendente.Commit();
            break;
        } catch (const DbError& e) {
            // Only a duplicate key on a new licence is worth another try. A stored licence keeps
            // its code and number, and other errors would simply come back.
            const bool chave = e.isUniqueViolation() && novo && tentativa < 10;
            // A unique index is named in the message only.
            const bool numeroTomado = e.constraintName.compare(QLatin1String("UNQ_EMALVARA_NUMERO"), Qt::CaseInsensitive) == 0
                || e.message().contains(QLatin1String("UNQ_EMALVARA_NUMERO"), Qt::CaseInsensitive);
            // Takes the next sequence number of the licence's year. The row is posted again
            // because the next pass applies the posted values.
            if (chave && numeroTomado) {
                cdsAlvara->Edit();
                cdsAlvara->SetValue(QStringLiteral("NUMERO"), conexao().selectValue(
                    QStringLiteral("select coalesce(max(NUMERO), 0) + 1 from EMALVARA where ANO = ? and NUMERACAO = 'S'"),
                    {cdsAlvara->Value(QStringLiteral("ANO"))}));
                cdsAlvara->Post();
                continue;
            }
            if (chave) {
                const QVariant proximo =
                    conexao().selectValue(QStringLiteral("select coalesce(max(CODIGO), 0) + 1 from EMALVARA where CODIGO < 100000000"));
                // Makes sure each retry moves forward. If 42 was refused and the query still
                // answers 42, 43 is tried; if it answers 45, 45 is used.
                const QVariant maior = qMax(proximo.toLongLong(), codigo + 1);
                cdsAlvara->Edit();
                cdsAlvara->SetValue(QStringLiteral("CODIGO"), maior);
                cdsAlvara->SetValue(QStringLiteral("COD"), maior);
                cdsAlvara->Post();
                continue;
            }
            // The row stays in the dataset, so the user can correct it and save again.
            TFuncaoGeral::Mensagem(QStringLiteral("Houve um erro na gravação do registro, por favor contate o suporte"));
            return false;
        }
    }
    const QString numero = cdsAlvara->FieldByName(QStringLiteral("NUMERO"))->AsString();
    // Compared after the loop, so several renumberings lead to one message. With 58 shown and 59
    // stored, it names 58/2024 and 59/2024.
    if (numero != numeroMostrado)
        TFuncaoGeral::Mensagem(QStringLiteral("O número %1/%3 já foi usado por outro usuário. O alvará foi gravado com o número %2/%3.")
                                   .arg(numeroMostrado, numero, cdsAlvara->FieldByName(QStringLiteral("ANO"))->AsString()));
    AposMover();
    return true;
}

// The save comes first because the report is given only the code. If the save is refused or
// aborted, nothing is printed.
void TfrmEmissaoAlvara::btnImprimirClick()
{
    bool salvo = false;
    try {
        salvo = SalvaPendencias(false);
    } catch (const EAbort&) {
    }
    // The code is read after the save, since grava may have replaced the one shown before.
    if (salvo && codigoAlvara() > 0)
        ReportGenerator()->Imprimir(objectName(), btnImprimir->objectName(), QString(), {QStringLiteral("CODIGO")}, {codigoAlvara()});
    // Raised whether or not anything was printed: the next successful Gravar goes on to a new
    // licence.
    NovoAlvaraPendente = true;
}

void TfrmEmissaoAlvara::popupGeradorPopup()
{
    btnImprimir->setFocus();
    // The menu object is reused, so without this each opening would add the models once more.
    popupGerador->clear();
    ReportGenerator()->MontaMenuModelos(QStringLiteral("Alvara"), objectName(), 4, popupGerador, btnImprimir);
}

// Saves before printing, because the slip takes its dates and description from the stored licence.
// The code is read again afterwards, as the save may change it.
void TfrmEmissaoAlvara::btnBoletoClick()
{
    if (codigoAlvara() <= 0) return;
    try {
        if (!SalvaPendencias(false)) return;
    } catch (const EAbort&) {
        return;
    }
    // Gives "2024/15" for a linked process. If the pair is empty the free text is used even while
    // its box is hidden, so a licence that carries only the text still prints its process.
    const QString processo = ProcessoVinculado && !edtProcAno->text().isEmpty()
                                 ? edtProcAno->text() + QLatin1Char('/') + edtProcNumero->text()
                                 : dbedtProcesso->text();
    TVigilRP19a(dbedtValor->text(), processo).ImprimeDARM(codigoAlvara(), this);
}

// The licence, its fee row and the establishment's stamp, recomputed from
// its latest remaining licence, in one transaction.
void TfrmEmissaoAlvara::btnExcluirClick()
{
    // A licence still being inserted has no stored row to delete.
    if (SomenteLeitura || !cdsAlvara->Active() || cdsAlvara->IsEmpty() || cdsAlvara->State() == TDataSetState::dsInsert) return;
    const qint64 codigo = codigoAlvara();
    if (codigo <= 0) return;
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo)
        != mbYes)
        return;
    // Throws away open changes so that ESTAB below is the stored one. With an edited code the fee
    // row would not be found and the wrong establishment would be stamped.
    cdsAlvara->Cancel();
    const qint64 estab = cdsAlvara->FieldByName(QStringLiteral("ESTAB"))->AsLargeInt();
    try {
        auto tr = conexao().startTransaction();
        tr->execute(QStringLiteral("delete from COBVIGIL where DOCUM = ? and ESTAB = ? and DESCR = 'Retirada Alvara'"),
                    {QString::number(codigo), estab});
        tr->execute(QStringLiteral("delete from EMALVARA where CODIGO = ?"), {codigo});
        // Runs after the delete, so it cannot pick the licence being removed. CODIGO settles ties
        // between licences issued at the same moment.
        const auto ultimo = tr->select(
            QStringLiteral("select first 1 DTHEM, DTVAL, NUMERO, ANO from EMALVARA where ESTAB = ? order by DTHEM desc, CODIGO desc"),
            {estab});
        // With no licence left the stamp is emptied. Otherwise, if 58/2024 is deleted and the
        // latest remaining is 31/2023, the stamp goes back to "31/2023".
        if (ultimo.isEmpty())
            tr->execute(QStringLiteral("update ESTAB set DTEM = null, DTVAL = null, NRALVARA = null where COD = ?"), {estab});
        else
            tr->execute(QStringLiteral("update ESTAB set DTEM = ?, DTVAL = ?, NRALVARA = ? where COD = ?"),
                        {ultimo.first().value(0).toDateTime().date(), ultimo.first().value(1),
                         ultimo.first().value(2).toString() + QLatin1Char('/') + ultimo.first().value(3).toString(), estab});
        tr->commit();
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(QStringLiteral("Houve um erro na gravação do registro, por favor contate o suporte"));
        return;
    }
    // The row was deleted by direct SQL, so the dataset still holds it until it is read again.
    cdsAlvara->Refresh();
    AposMover();
}

void TfrmEmissaoAlvara::navega(const QString& letra)
{
    // Cleared here as well as in AfterScroll, so it also goes when the cursor was already at the
    // end and did not move.
    m_recemGravado = false;
    TFuncaoConfig::Navega(btnPrior, btnNext, cdsAlvara, letra, true);
    AposMover();
}

// Looks up the establishment from the field. Runs when the box loses focus, after a search and on
// each row change.
void TfrmEmissaoAlvara::dbedtEstabExit()
{
    // Cleared before anything can return: an empty code, an unknown one or a failed query then
    // leaves the name blank, which the save refuses, and no end date from the previous
    // establishment.
    edtNomeEstab->clear();
    m_fimAtividades = QDate();
    const QString c = cdsAlvara->Active() ? cdsAlvara->FieldByName(QStringLiteral("ESTAB"))->AsString().trimmed() : QString();
    if (c.isEmpty()) return;
    QVector<QVariantList> r;
    try {
        r = conexao().select(QStringLiteral("select NFANTASIA, DTVAL, DTFIM from ESTAB where COD = ?"), {c.toLongLong()});
    } catch (const DbError&) {
        return;
    }
    if (r.isEmpty()) return;
    edtNomeEstab->setText(r.first().value(0).toString());
    m_fimAtividades = r.first().value(2).toDate();
    // With numbering by establishment, code 123 gives licence number 123. Only a licence being
    // inserted is touched, so looking at stored ones leaves their numbers alone.
    if (numeroPeloEstabelecimento() && cdsAlvara->State() == TDataSetState::dsInsert)
        cdsAlvara->SetValue(QStringLiteral("NUMERO"), c.toLongLong());
}

// Looks the inspector up like the establishment, but nothing checks the result at the save: an
// unknown code only leaves the name blank.
void TfrmEmissaoAlvara::dbedtFiscalExit()
{
    edtNomeFiscal->clear();
    const QString c = cdsAlvara->Active() ? cdsAlvara->FieldByName(QStringLiteral("FUNC_COD"))->AsString().trimmed() : QString();
    if (c.isEmpty()) return;
    try {
        const auto r = conexao().select(QStringLiteral("select NOME from FUNCIONARIOS where COD = ?"), {c.toLongLong()});
        if (!r.isEmpty()) edtNomeFiscal->setText(r.first().value(0).toString());
    } catch (const DbError&) {
    }
}

// Offers the default on entry, for a new licence or one under edit with no validity stored. A
// valid date in the box is kept; half-typed text is replaced while DTVAL is still null.
void TfrmEmissaoAlvara::edtDtValidadeEnter()
{
    if (!TFuncaoGeral::EmEdicao(cdsAlvara) || QDate::fromString(edtDtValidade->text(), kFmtData).isValid()) return;
    if (!cdsAlvara->FieldByName(QStringLiteral("DTVAL"))->IsNull()) return;
    preencheValidade();
}

// Left empty on a new licence, the validity is twelve months ahead.
void TfrmEmissaoAlvara::edtDtValidadeExit()
{
    // Acts only on a box without any digit. A half-typed date stays as it is, for the user to
    // complete.
    if (cdsAlvara->Active() && cdsAlvara->State() == TDataSetState::dsInsert && semDigitos(edtDtValidade->text()))
        preencheValidade();
}

// The caller must have the row in edit or insert state, because the field is written directly.
void TfrmEmissaoAlvara::preencheValidade()
{
    // Counted from today, not from the issue date typed in the window. addMonths stays within the
    // month: 15/03/2024 gives 15/03/2025, and 29/02/2024 gives 28/02/2025.
    const QDate d = agora().date().addMonths(12);
    cdsAlvara->SetValue(QStringLiteral("DTVAL"), d);
    // The box is not bound to DTVAL, so field and box are set together; the save reads the box.
    edtDtValidade->setText(d.toString(kFmtData));
}

void TfrmEmissaoAlvara::dbedtEspecifEnter()
{
    if (SomenteLeitura || !dbedtEspecif->text().trimmed().isEmpty() || !cdsAlvara->Active()) return;
    // Entering a blank description on a stored licence opens it for editing. The state is tested
    // again below because emEdicao does nothing on an empty dataset.
    if (!TFuncaoGeral::EmEdicao(cdsAlvara)) emEdicao();
    if (TFuncaoGeral::EmEdicao(cdsAlvara)) cdsAlvara->SetValue(QStringLiteral("ESPECIF"), kEspecif);
}

void TfrmEmissaoAlvara::spbtnPesqEstabClick()
{
    if (SomenteLeitura) return;
    TfrmPesqEstabelec p(this);
    const QString c = p.Pesquisa();
    if (c.isEmpty()) return;
    // Choosing an establishment right after a save starts a new licence, just as typing one does.
    // It waits until something was chosen, so leaving the search without a choice keeps the saved
    // licence on screen.
    if (m_recemGravado) NovoAlvaraDigitado();
    if (!TFuncaoGeral::EmEdicao(cdsAlvara)) cdsAlvara->Edit();
    cdsAlvara->SetValue(QStringLiteral("ESTAB"), c.toInt());
    // Called by hand, because setting the field is not a focus change and would not bring the
    // name.
    dbedtEstabExit();
    // Also triggers edtDtValidadeEnter, which proposes the validity date.
    FocaControle(edtDtValidade);
}

void TfrmEmissaoAlvara::spbtnPesqFiscalClick()
{
    if (SomenteLeitura) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Fiscal"), QStringLiteral("E"), 230);
    p->AdicionaColuna(QStringLiteral("Matricula"), QStringLiteral("Matricula"), QStringLiteral("E"), 80);
    const QString c = p->Pesquisa(QStringLiteral("Fiscal"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                  QStringLiteral("Select Cod, Nome, Matricula from FUNCIONARIOS order by nome"), false);
    if (c.isEmpty()) return;
    // The choice only changes the open row; it is stored with the next save.
    if (!TFuncaoGeral::EmEdicao(cdsAlvara)) cdsAlvara->Edit();
    cdsAlvara->SetValue(QStringLiteral("FUNC_COD"), c.toLongLong());
    dbedtFiscalExit();
}

// Picks a process of the establishment now in the row, so the establishment has to be chosen
// first.
void TfrmEmissaoAlvara::spbtnPesqProcessoClick()
{
    if (SomenteLeitura || !cdsAlvara->Active()) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Ano"), QStringLiteral("Ano"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Numero"), QStringLiteral("Número"), QStringLiteral("C"), 70);
    p->AdicionaColuna(QStringLiteral("DtInic"), QStringLiteral("Início"), QStringLiteral("C"), 80);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Status do Processo"), QStringLiteral("E"), 150);
    // Supplies the ? in the query below and must be set before Pesquisa runs it.
    p->Parametros = {cdsAlvara->FieldByName(QStringLiteral("ESTAB"))->AsLargeInt()};
    const QString chave = p->Pesquisa(
        QStringLiteral("Processo"), QStringLiteral("Chave"), QStringLiteral("Nome"),
        QStringLiteral("select pr.ano || '/' || pr.numero as Chave, pr.ano, pr.numero, pr.dtinic, tn.nome from vsprocesso pr "
                       "left join tab_nome tn on tn.seq = pr.status where pr.estab_cod = ? order by pr.dtinic desc"),
        false);
    // The search returns a single column, so year and number travel joined: "2024/15" splits into
    // 2024 and 15. An empty answer splits into one part and leaves the method.
    const QStringList partes = chave.split(QLatin1Char('/'));
    if (partes.size() != 2) return;
    if (!TFuncaoGeral::EmEdicao(cdsAlvara)) cdsAlvara->Edit();
    cdsAlvara->SetValue(QStringLiteral("PROCESSO_ANO"), partes[0].toInt());
    cdsAlvara->SetValue(QStringLiteral("PROCESSO_NUMERO"), partes[1].toInt());
    // The pair is not bound; without this the boxes would keep the old process until the next
    // AposMover.
    edtProcAno->setText(partes[0]);
    edtProcNumero->setText(partes[1]);
    FocaControle(dbedtValor);
}

// Has no read-only test, since it only moves to another licence.
void TfrmEmissaoAlvara::spbtnPesqAlvaraClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("AnoNumero"), QStringLiteral("Ano/Numero"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("NFantasia"), QStringLiteral("Nome do Estabelecimento"), QStringLiteral("E"), 220);
    p->AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("C"), 70);
    const QString c = p->Pesquisa(
        QStringLiteral("Processo Evolutivo"), QStringLiteral("Codigo"), QStringLiteral("NFantasia"),
        QStringLiteral("select a.CODIGO, a.ANO || ' / ' || a.NUMERO as AnoNumero, e.NFANTASIA, cast(a.DTHEM as date) as Data "
                       "from EMALVARA a left join ESTAB e on e.COD = a.ESTAB order by e.NFANTASIA"),
        false);
    if (c.isEmpty()) return;
    // Changes not yet saved are discarded here, but only once a licence was chosen. Locate then
    // needs a row at rest.
    cdsAlvara->Cancel();
    cdsAlvara->Locate(QStringLiteral("CODIGO"), c.toLongLong());
    // Called even though AfterScroll does the same, because choosing the current licence moves
    // nothing while Cancel may have changed its values.
    AposMover();
    FocaControle(dbedtEstab);
}

// Brings the unbound boxes in line with the current row. setText does not emit textEdited, so
// refilling the dates does not put the licence into editing.
void TfrmEmissaoAlvara::AposMover()
{
    if (!cdsAlvara->Active()) return;
    // Comes before the test for an empty dataset, so the establishment's name is cleared in that
    // case too.
    dbedtEstabExit();
    // Emptied first, because the lines below fill only values that exist; a null due date would
    // otherwise show that of the previous licence.
    for (QLineEdit* e : {edtDtValidade, edtDtVenc, edtDtEmissao, edtProcAno, edtProcNumero}) e->clear();
    if (cdsAlvara->IsEmpty()) {
        edtNomeFiscal->clear();
        return;
    }
    const QDate val = cdsAlvara->FieldByName(QStringLiteral("DTVAL"))->AsDate();
    const QDate venc = cdsAlvara->FieldByName(QStringLiteral("DTVENC"))->AsDate();
    const QDateTime em = cdsAlvara->FieldByName(QStringLiteral("DTHEM"))->AsDateTime();
    if (val.isValid()) edtDtValidade->setText(val.toString(kFmtData));
    if (venc.isValid()) edtDtVenc->setText(venc.toString(kFmtData));
    if (em.isValid()) edtDtEmissao->setText(em.toString(kFmtEmissao));
    if (!cdsAlvara->FieldByName(QStringLiteral("PROCESSO_ANO"))->IsNull()) {
        edtProcAno->setText(cdsAlvara->FieldByName(QStringLiteral("PROCESSO_ANO"))->AsString());
        edtProcNumero->setText(cdsAlvara->FieldByName(QStringLiteral("PROCESSO_NUMERO"))->AsString());
    }
    dbedtFiscalExit();
}

// ---------------------------------------------------------------- DARM

TReportDocumentPtr TVigilRP19a::Monta(qint64 codigoAlvara) const
{
    DbConnection& db = conexao();
    // CONFIG has no link to the municipality, so it is joined on 1 = 1 just to bring its picture
    // along. The left joins keep the row when the city or the picture is absent.
    const auto pref = db.select(QStringLiteral(
        "select first 1 p.NOME, c.NOME_CIDADES, p.UF, f.FIGURA from PREFEITURA p left join CIDADES c on c.CODI_CIDADES = p.CIDADE "
        "left join CONFIG f on 1 = 1"));
    // Street and district are optional, but the establishment is joined strictly: without it the
    // licence returns no row.
    const auto alv = db.select(
        QStringLiteral("select a.CODIGO, e.CNPJ, e.RAZAO, e.NUM, e.IM, e.CEP, a.DTHEM, e.NCAD, a.DTVENC, a.ESPECIF, r.NOME_RUAS, "
                       "b.NOME_BAIRROS from EMALVARA a join ESTAB e on e.COD = a.ESTAB left join RUAS r on r.CODI_RUAS = e.LOGRAD "
                       "left join BAIRROS b on b.CODI_BAIRROS = e.BAIRRO where a.CODIGO = ?"),
        {codigoAlvara});
    // value(0) on an empty result gives an empty list, and its items read as blank values. A
    // missing row therefore leaves boxes blank instead of reading out of range.
    const QVariantList p = pref.value(0);
    const QVariantList a = alv.value(0);
    const QDateTime em = a.value(6).toDateTime();
    const QString dataEm = em.date().toString(kFmtData);
    // Names and values are matched by position: these 18 names must stay in the same order as the
    // 18 entries of linha.
    const QStringList nomes{QStringLiteral("PREFEITURA"), QStringLiteral("CIDADE"), QStringLiteral("UF"), QStringLiteral("BRASAO"),
                            QStringLiteral("CNPJ"), QStringLiteral("RAZAO"), QStringLiteral("NUM"), QStringLiteral("IM"),
                            QStringLiteral("CEP"), QStringLiteral("DTVENC"), QStringLiteral("ESPECIF"), QStringLiteral("LOGRADOURO"),
                            QStringLiteral("BAIRRO"), QStringLiteral("VALOR"), QStringLiteral("COMPETENCIA"), QStringLiteral("EXERCICIO"),
                            QStringLiteral("PROCESSO"), QStringLiteral("NOTIFICACAO")};
    const QDate venc = a.value(8).toDate();
    // For licence 42 issued on 05/03/2024 with process 2024/15: COMPETENCIA "03/2024", EXERCICIO
    // "2024", PROCESSO "2024/15 - 05/03/2024" and NOTIFICACAO "0042 - 05/03/2024". Four digits is
    // a minimum, so 12345 is printed whole.
    const QVariantList linha{p.value(0), p.value(1), p.value(2), p.value(3), a.value(1), a.value(2), a.value(3), a.value(4),
                             a.value(5), venc.isValid() ? venc.toString(kFmtData) : QString(), a.value(9), a.value(10),
                             a.value(11), m_valor, em.toString(QStringLiteral("MM/yyyy")), em.toString(QStringLiteral("yyyy")),
                             m_processo + QStringLiteral(" - ") + dataEm,
                             QStringLiteral("%1").arg(a.value(0).toLongLong(), 4, 10, QLatin1Char('0')) + QStringLiteral(" - ") + dataEm};
    TListReportSource fonte(nomes, {linha});

    TReport r;
    r.Caption = QStringLiteral("Visualização de Impressão");
    // 210 mm wide and 153 mm high: the engine keeps the longer side as the
    // height unless the page lies.
    r.Page.Size = QSizeF(210, 153);
    r.Page.Orientation = TPageOrientation::Landscape;
    r.Page.setMargins(5);
    // Margins of 5 leave 200 by 143 on the page. The band's 140 fits in that height, and the boxes
    // below end at x = 200.
    TReportBand& d = r.Detail(140);
    // Draws a framed box with a small title and, if a field is named, its value underneath. In a
    // box 7 high the value gets 3.5, starting 3.2 from the top. Without a field the space stays
    // blank on the slip.
    auto caixa = [&](qreal x, qreal y, qreal w, qreal h, const QString& titulo, const QString& campo = QString()) {
        d.AddLabel(x, y, w, h, QString()).framed();
        d.AddLabel(x + 0.8, y + 0.3, w - 1.6, 3, titulo).size(5);
        if (!campo.isEmpty()) d.AddField(x + 0.8, y + 3.2, w - 1.6, h - 3.5, campo).size(7);
    };
    d.AddPictureField(0, 0, 14, 14, QStringLiteral("BRASAO"));
    d.AddField(16, 0, 110, 5, QStringLiteral("PREFEITURA")).bold().size(9);
    d.AddLabel(16, 5, 110, 4, QStringLiteral("SECRETARIA DE ADMINISTRAÇÃO E FINANÇAS")).size(7);
    d.AddLabel(16, 9, 110, 4, QStringLiteral("Documento de Arrecadação de Receitas Municipais - DARM")).bold().size(7);
    caixa(130, 0, 70, 7, QStringLiteral("CPF OU CARIMBO DO CNPJ"), QStringLiteral("CNPJ"));
    caixa(130, 7, 35, 7, QStringLiteral("Nº GUIA - RESERVADO"));
    caixa(165, 7, 35, 7, QStringLiteral("RESERVADO"));
    // From here the boxes form rows 7 high, each filling the 200 of width, such as 130 + 35 + 35.
    // Widening one box means narrowing another in its row.
    caixa(0, 15, 130, 7, QStringLiteral("NOME COMPLETO DO CONTRIBUINTE"), QStringLiteral("RAZAO"));
    caixa(130, 15, 35, 7, QStringLiteral("DATA DO VENCIMENTO"), QStringLiteral("DTVENC"));
    caixa(165, 15, 35, 7, QStringLiteral("INSCRIÇÃO MUNICIPAL"), QStringLiteral("IM"));
    caixa(0, 22, 100, 7, QStringLiteral("RUA OU AVENIDA"), QStringLiteral("LOGRADOURO"));
    caixa(100, 22, 20, 7, QStringLiteral("Nº"), QStringLiteral("NUM"));
    caixa(120, 22, 45, 7, QStringLiteral("COMPLEMENTO"));
    caixa(165, 22, 35, 7, QStringLiteral("CONTROLE"));
    caixa(0, 29, 70, 7, QStringLiteral("BAIRRO OU DISTRITO"), QStringLiteral("BAIRRO"));
    caixa(70, 29, 30, 7, QStringLiteral("CEP"), QStringLiteral("CEP"));
    caixa(100, 29, 80, 7, QStringLiteral("MUNICÍPIO"), QStringLiteral("CIDADE"));
    caixa(180, 29, 20, 7, QStringLiteral("U.F."), QStringLiteral("UF"));
    caixa(0, 36, 30, 7, QStringLiteral("COMPETÊNCIA"), QStringLiteral("COMPETENCIA"));
    caixa(30, 36, 25, 7, QStringLiteral("ALIQUOTA"));
    caixa(55, 36, 35, 7, QStringLiteral("FATURAMENTO"));
    caixa(90, 36, 20, 7, QStringLiteral("EXERCÍCIO"), QStringLiteral("EXERCICIO"));
    caixa(110, 36, 45, 7, QStringLiteral("Nº DO PROCESSO E DATA"), QStringLiteral("PROCESSO"));
    caixa(155, 36, 45, 7, QStringLiteral("Nº DA NOTIFICAÇÃO E DATA"), QStringLiteral("NOTIFICACAO"));
    caixa(0, 43, 110, 7, QStringLiteral("DESCRIÇÃO DA RECEITA"), QStringLiteral("ESPECIF"));
    caixa(110, 43, 45, 7, QStringLiteral("CÓDIGO"));
    caixa(155, 43, 45, 7, QStringLiteral("VALOR R$"), QStringLiteral("VALOR"));
    const QStringList somas{QStringLiteral("SOMA"), QStringLiteral("CORREÇÃO MON.......%"), QStringLiteral("SOMA"),
                            QStringLiteral("MULTA.......%"), QStringLiteral("JUROS DE MORA.......%"), QStringLiteral("TOTAL GERAL")};
    // Six lines of 6 run from 50 to 86, level with the two boxes of 18 at their left. Only the
    // first sum and the grand total print the amount; correction, fine and interest stay blank and
    // are not calculated.
    for (int i = 0; i < somas.size(); ++i) {
        const qreal y = 50 + i * 6;
        d.AddLabel(110, y, 45, 6, somas[i]).framed().size(6);
        d.AddLabel(155, y, 45, 6, QString()).framed();
        if (i == 0 || i == somas.size() - 1) d.AddField(156, y + 1, 43, 4, QStringLiteral("VALOR")).right().size(7);
    }
    caixa(0, 50, 110, 18, QStringLiteral("AUTENTICAÇÃO MECÂNICA"));
    caixa(0, 68, 110, 18, QStringLiteral("OBSERVAÇÕES"));
    const QStringList recibo{QStringLiteral("RECIBO PRÓ SOLVENDO"), QStringLiteral("AQUITAÇÃO DESTA GUIA SE DARÁ"),
                             QStringLiteral("SOMENTE APÓS A COMPENSAÇÃO"),
                             QStringLiteral("CHEQUE Nº: ............................................................."),
                             QStringLiteral("EMITIDO PARA: ........................................................"),
                             QStringLiteral("SACADO CONTRA BANCO:........................................")};
    // Six lines of 5 starting at 88 end at 118, above the note on the copies at 125.
    for (int i = 0; i < recibo.size(); ++i) d.AddLabel(0, 88 + i * 5, 110, 5, recibo[i]).size(6);
    d.AddLine(115, 110, 200, 110);
    d.AddLabel(115, 111, 85, 4, QStringLiteral("CPF")).right().size(6);
    d.AddLabel(0, 125, 200, 4,
               QStringLiteral("1ª VIA - CONTRIBUINTE; 2ª VIA - PREFEITURA(AVERBAÇÃO/FISCALIZAÇÃO); 3ª VIA - PREFEITURA(ARRECADADOR)."))
        .size(6);
    return r.Render(fonte);
}

// Reads the licence from the database when called, so the caller must have saved it. The amount
// and process are the texts given to the constructor.
void TVigilRP19a::ImprimeDARM(qint64 codigoAlvara, QWidget* parent) const
{
    TReportOutput::PreviewModal(Monta(codigoAlvara), parent);
}
