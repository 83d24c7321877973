/*
 * Recounts one balance row from the bookings in CMIAGENDA and writes the two corrected figures
 * back to CMISALDOCOTA. Recebe loads the row and locks the typed fields; btnCalcularClick counts
 * the bookings, proposes the results in those fields and unlocks them; btnGravarClick stores
 * whatever they then hold and closes the window. The steps need that order, because the update
 * goes to the row whose key Recebe left in CodSaldo. Between steps the working state is the text
 * of the edit fields, so both handlers parse it again.
 */
#include "UCMICorrigeSaldo.h"
#include "UErroBanco.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCMICorrigeSaldo);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Values in order: speciality, unit, first day, last day. Both ends are included, so a booking on
// the final date belongs to the current period.
const char* const kContagem =
    "select count(*) from cmiagenda where sit in (1,2) and espec_cod = ? and unid_cod = ? and data between ? and ?";
// Starts strictly after the final date, so no booking enters both counts: with a final date of
// 20/05/2024, one on the 20th falls in the query above and one on the 21st here. There is no upper
// limit, so later months count too.
const char* const kContagemProxima =
    "select count(*) from cmiagenda where sit in (1,2) and espec_cod = ? and unid_cod = ? and data > ?";

} // namespace

TfrmCMICorrigeSaldo::TfrmCMICorrigeSaldo(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCMICorrigeSaldo"));
    setWindowTitle(S("Correção de Saldo da CMI"));
    // Read-only fields also refuse the focus, so Tab passes over them. The width limit suits codes
    // and dates; the two name fields lift it again below.
    const auto edit = [this](const char* nome, bool somenteLeitura) {
        auto* e = componente<QLineEdit>(this, nome);
        e->setMaximumWidth(90);
        e->setReadOnly(somenteLeitura);
        if (somenteLeitura) e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    edtCodEspec = edit("edtCodEspec", true);
    edtNomeEspec = edit("edtNomeEspec", true);
    edtNomeEspec->setMaximumWidth(QWIDGETSIZE_MAX);
    edtCodUnid = edit("edtCodUnid", true);
    edtNomeUnid = edit("edtNomeUnid", true);
    edtNomeUnid->setMaximumWidth(QWIDGETSIZE_MAX);
    edtDtInicial = edit("edtDtInicial", false);
    // With a mask, text() keeps the separators, so a date left blank reads as "//" and not as an
    // empty string.
    edtDtInicial->setInputMask(S("99/99/9999;_"));
    edtDtFinal = edit("edtDtFinal", true);
    edtTotal = edit("edtTotal", true);
    edtGravadoProx = edit("edtGravadoProx", true);
    edtCalculadoProx = edit("edtCalculadoProx", true);
    edtDigitadoProx = edit("edtDigitadoProx", true);
    edtGravadoAtual = edit("edtGravadoAtual", true);
    edtCalculadoAtual = edit("edtCalculadoAtual", true);
    edtDigitadoAtual = edit("edtDigitadoAtual", true);
    // The minus sign must be accepted, since more bookings than quota give a negative balance. The
    // pattern also admits an empty field or a lone minus, which btnGravarClick stops when it
    // converts the text. Each validator is owned by its field.
    for (QLineEdit* e : {edtDigitadoProx, edtDigitadoAtual})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(S("-?[0-9]*")), e));
    lblProxima = new QLabel(S("Próxima Compet. (Quant)*.:"), this);
    lblAtual = new QLabel(S("Competência Atual (Saldo)*.:"), this);
    lblGravado = new QLabel(S("Gravado*"), this);
    lblCalculado = new QLabel(S("Calculado*"), this);
    lblDigitado = new QLabel(S("Digitado*"), this);
    btnCalcular = botao<QPushButton>(this, "btnCalcular", S("Calcular"));
    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar (F4)"));
    btnGravar->setEnabled(false);
    btnImprimir = botao<QPushButton>(this, "btnImprimir", S("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(S("Especialidade:"), this), 0, 0);
    topo->addWidget(edtCodEspec, 0, 1);
    topo->addWidget(edtNomeEspec, 0, 2);
    topo->addWidget(new QLabel(S("Unidade:"), this), 1, 0);
    topo->addWidget(edtCodUnid, 1, 1);
    topo->addWidget(edtNomeUnid, 1, 2);
    auto* grpPeriodo = new QGroupBox(S("  Período  "), this);
    auto* gp = new QHBoxLayout(grpPeriodo);
    gp->addWidget(rotulo(S("Inicial.:"), edtDtInicial, this));
    gp->addWidget(edtDtInicial);
    gp->addWidget(rotulo(S("Final.:"), edtDtFinal, this));
    gp->addWidget(edtDtFinal);
    gp->addWidget(rotulo(S("Total.:"), edtTotal, this));
    gp->addWidget(edtTotal);
    auto* grpSaldos = new QGroupBox(S("  Saldos  "), this);
    auto* gs = new QGridLayout(grpSaldos);
    gs->addWidget(lblGravado, 0, 1);
    gs->addWidget(lblCalculado, 0, 2);
    gs->addWidget(lblDigitado, 0, 3);
    gs->addWidget(lblProxima, 1, 0);
    gs->addWidget(edtGravadoProx, 1, 1);
    gs->addWidget(edtCalculadoProx, 1, 2);
    gs->addWidget(edtDigitadoProx, 1, 3);
    gs->addWidget(lblAtual, 2, 0);
    gs->addWidget(edtGravadoAtual, 2, 1);
    gs->addWidget(edtCalculadoAtual, 2, 2);
    gs->addWidget(edtDigitadoAtual, 2, 3);
    lblProxima->setBuddy(edtDigitadoProx);
    lblAtual->setBuddy(edtDigitadoAtual);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(grpPeriodo);
    principal->addWidget(grpSaldos);
    principal->addLayout(linhaDeBotoes({btnCalcular, btnGravar, btnImprimir, btnFechar}));

    edtDtInicial->installEventFilter(this);
    connect(btnCalcular, &QPushButton::clicked, this, &TfrmCMICorrigeSaldo::btnCalcularClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmCMICorrigeSaldo::btnGravarClick);
    connect(btnImprimir, &QPushButton::clicked, this, [] { TFuncaoConfig::AbreForm(S("frmSel_CMIAgendamentos"), 0, 0, 0); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    // Has to follow the creation of the labels and date fields, which it dereferences.
    mostraDicas();
}

// Discards what an earlier row left behind: the counted and typed fields are emptied and locked,
// so a new calculation must come before saving. An empty total is accepted here and stopped in
// btnCalcularClick.
void TfrmCMICorrigeSaldo::Recebe(const QString& codEspec, const QString& nomeEspec, const QString& codUnid,
                                 const QString& nomeUnid, const QString& saldo, const QString& proxima,
                                 const QString& total, qint64 codSaldo, const QDate& renovacao)
{
    edtCodEspec->setText(codEspec);
    edtNomeEspec->setText(nomeEspec);
    edtCodUnid->setText(codUnid);
    edtNomeUnid->setText(nomeUnid);
    edtGravadoAtual->setText(saldo);
    edtGravadoProx->setText(proxima);
    edtTotal->setText(total);
    CodSaldo = codSaldo;
    edtDtFinal->setText(TFuncaoGeral::FormataData(renovacao));
    // The proposed period starts on the first of the renewal month: a renewal on 20/05/2024 gives
    // 01/05/2024. An invalid date leaves the field blank.
    edtDtInicial->setText(renovacao.isValid() ? TFuncaoGeral::FormataData(QDate(renovacao.year(), renovacao.month(), 1))
                                              : QString());
    for (QLineEdit* e : {edtCalculadoAtual, edtCalculadoProx, edtDigitadoAtual, edtDigitadoProx}) e->clear();
    travaDigitados(true);
    mostraDicas();
    edtDtInicial->setFocus();
}

// Two of the tips quote the dates on screen, so this runs again after Recebe fills them and when
// the initial date loses the focus.
void TfrmCMICorrigeSaldo::mostraDicas()
{
    lblAtual->setToolTip(S("Saldo de Agendamentos entre ") + edtDtInicial->text() + S(" e ") + edtDtFinal->text());
    lblProxima->setToolTip(S("Quantidade de Agendamentos feitos após ") + edtDtFinal->text());
    lblGravado->setToolTip(S("Campos QUANT e QTDPROX da Tabela CMISaldoCota"));
    lblCalculado->setToolTip(S("Agendamentos feitos na Tabela CMIAgenda"));
    lblDigitado->setToolTip(S("Atualiza Campos QUANT e QTDPROX na Tabela CMISaldoCota"));
}

// Editing, focus and the save button switch together, so the button is enabled only while the
// typed fields can be changed.
void TfrmCMICorrigeSaldo::travaDigitados(bool travados)
{
    for (QLineEdit* e : {edtDigitadoProx, edtDigitadoAtual}) {
        e->setReadOnly(travados);
        e->setFocusPolicy(travados ? Qt::NoFocus : Qt::StrongFocus);
    }
    btnGravar->setEnabled(!travados);
}

// The current balance is the quota less the period's bookings; the next-period figure is a plain
// count. With a quota of 20, 14 bookings in the period and 3 after it, the fields get 6 and 3; 23
// bookings in the period would give -3. Running it again overwrites typed corrections.
void TfrmCMICorrigeSaldo::btnCalcularClick()
{
    if (TFuncaoGeral::DataVazia(edtDtInicial->text()) || !TFuncaoGeral::DataValida(edtDtInicial->text())
        || !TFuncaoGeral::DataValida(edtDtFinal->text())) {
        TFuncaoGeral::Mensagem(S("Data inicial incorreta"), edtDtInicial);
        return;
    }
    bool ok = false;
    // An empty total fails the conversion and ends here, while a quota of 0 passes and is
    // calculated.
    const int total = edtTotal->text().trimmed().toInt(&ok);
    if (!ok) {
        TFuncaoGeral::Mensagem(S("Sem cota mensal em vigor na data de renovação para calcular o saldo."));
        return;
    }
    const QDate inicio = TFuncaoGeral::TextoParaData(edtDtInicial->text());
    const QDate fim = TFuncaoGeral::TextoParaData(edtDtFinal->text());
    const QVariant espec = edtCodEspec->text().trimmed().toLongLong();
    const QVariant unid = edtCodUnid->text().trimmed().toLongLong();
    int atual = 0, proxima = 0;
    // Both counts finish before any field is touched, so a failure in either leaves the screen as
    // it was.
    try {
        atual = Conexao()->selectValue(S(kContagem), {espec, unid, inicio, fim}).toInt();
        proxima = Conexao()->selectValue(S(kContagemProxima), {espec, unid, fim}).toInt();
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
        return;
    }
    edtCalculadoAtual->setText(QString::number(total - atual));
    edtCalculadoAtual->setToolTip(S("Quantidade.: ") + QString::number(atual));
    edtCalculadoProx->setText(QString::number(proxima));
    edtDigitadoAtual->setText(edtCalculadoAtual->text());
    edtDigitadoProx->setText(edtCalculadoProx->text());
    travaDigitados(false);
}

void TfrmCMICorrigeSaldo::btnGravarClick()
{
    bool okAtual = false, okProx = false;
    const int atual = edtDigitadoAtual->text().trimmed().toInt(&okAtual);
    const int proxima = edtDigitadoProx->text().trimmed().toInt(&okProx);
    // Stops on an empty, non-numeric or overflowing figure, and when no row was received, since
    // CodSaldo starts at 0.
    if (!okAtual || !okProx || CodSaldo == 0) return;
    try {
        // Replaces both figures outright instead of adding a difference, so the typed values
        // become the stored ones.
        Conexao()->execute(S("update cmisaldocota set quant = ?, qtdprox = ? where cod = ?"), {atual, proxima, CodSaldo});
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(S("Erro ao gravar o saldo. Contate o suporte.\nMensagem: ")
                               + ErroBanco::Mensagem(e, S("Correção de saldo de cotas: update cmisaldocota, cod ") + QString::number(CodSaldo)));
        // The window stays open with the typed values, so the user can try again.
        return;
    }
    fechaJanela();
}

bool TfrmCMICorrigeSaldo::eventFilter(QObject* watched, QEvent* event)
{
    // Only refreshes the tips; the event still goes on to the base class, so the field handles its
    // loss of focus normally.
    if (watched == edtDtInicial && event->type() == QEvent::FocusOut) mostraDicas();
    return TfrmCustomBase::eventFilter(watched, event);
}
