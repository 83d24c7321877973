/*
 * Asks for a date and an establishment and shows the sanitary inspection report for them. The
 * constructor builds the form, and the establishment code can be typed or fetched with the search
 * button or F2. Printing checks both inputs, hands them to a TfrmRel_InspecaoSanit that lives for
 * that one click, opens its main data set and shows the report when there are rows.
 */
#include "UrelInspSanitaria.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UPesqEstabelec.h"
#include "URel_InspecaoSanit.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmRelInspSanitaria);

TfrmRelInspSanitaria::TfrmRelInspSanitaria(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmRelInspSanitaria"));
    setWindowTitle(QStringLiteral("Relatório de Inspeção Sanitária"));
    auto* grp = new QGroupBox(QStringLiteral("Seleção"), this);
    edtDataInspecao = componente<QLineEdit>(grp, "edtDataInspecao");
    // The mask limits typing to digits but doesn't know the calendar: 31/02/2024 fits it, so
    // btnImprimeClick still has to validate the date.
    edtDataInspecao->setInputMask(QStringLiteral("99/99/9999;_"));
    edtDataInspecao->setMaximumWidth(100);
    chkEstab = botao<QCheckBox>(grp, "chkEstab", QStringLiteral("Estabelecimento:"));
    edtEstab = componente<QLineEdit>(grp, "edtEstab");
    ListaCodigos::Prepara(edtEstab);
    edtEstab->setAccessibleName(QStringLiteral("Estabelecimento"));
    spbtnPesqEstab = botao<QToolButton>(grp, "spbtnPesqEstab", QStringLiteral("..."));
    // Keeps the button out of the Tab path; the keyboard reaches the same search with F2 in the
    // code box.
    spbtnPesqEstab->setFocusPolicy(Qt::NoFocus);
    auto* g = new QGridLayout(grp);
    g->addWidget(rotulo(QStringLiteral("Data Inspeção:"), edtDataInspecao, grp), 0, 0);
    g->addWidget(edtDataInspecao, 0, 1);
    g->addWidget(chkEstab, 1, 0);
    g->addWidget(edtEstab, 1, 1);
    g->addWidget(spbtnPesqEstab, 1, 2);
    btnImprime = botao<QPushButton>(this, "btnImprime", QStringLiteral("Imprime"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(grp);
    principal->addLayout(linhaDeBotoes({btnImprime, btnFechar}));
    // Without this the key presses of the box would never reach eventFilter, and F2 would do
    // nothing.
    edtEstab->installEventFilter(this);
    connect(spbtnPesqEstab, &QToolButton::clicked, this, &TfrmRelInspSanitaria::spbtnPesqEstabClick);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelInspSanitaria::btnImprimeClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// F2 goes through click() and not straight to the search, so it obeys the same conditions as the
// button. Returning true consumes the key; other events go on to the base class.
bool TfrmRelInspSanitaria::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtEstab && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        spbtnPesqEstab->click();
        return true;
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmRelInspSanitaria::spbtnPesqEstabClick()
{
    // The search works only while the box "Estabelecimento:" is ticked; otherwise the button and
    // F2 do nothing.
    if (!chkEstab->isChecked()) return;
    TfrmPesqEstabelec pesquisa(this);
    const QString codigo = pesquisa.Pesquisa();
    // An empty result leaves the code already in the box as it was.
    if (!codigo.isEmpty()) edtEstab->setText(codigo);
}

// The newest inspection of the establishment on that day gives the answers.
void TfrmRelInspSanitaria::btnImprimeClick()
{
    // Gives an invalid date for an empty or half-filled mask as well as for an impossible day.
    const QDate data = QDate::fromString(edtDataInspecao->text(), QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inválida"), edtDataInspecao);
        return;
    }
    bool ok = false;
    // The whole text must be a number: " 12 " gives 12, while "12a" and an empty box leave ok
    // false.
    const qint64 estab = edtEstab->text().trimmed().toLongLong(&ok);
    if (!ok) {
        TFuncaoGeral::Mensagem(QStringLiteral("Estabelecimento inválido"), edtEstab);
        return;
    }
    try {
        TfrmRel_InspecaoSanit rel(this);
        // The parameters go in before the data set is opened. Closing it first makes Open run the
        // query with them even if it was open already.
        rel.Prepara(data, estab);
        rel.cdsPrincipal->Close();
        rel.cdsPrincipal->Open();
        if (rel.cdsPrincipal->IsEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Sem dados para emitir."));
            return;
        }
        TFuncaoConfig::VisualizaRelatorio(rel);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // The error handler may itself raise EAbort. It is swallowed here so that no exception
        // leaves the slot and runs into Qt's event loop.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}
