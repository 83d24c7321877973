/*
 * Gives report selection windows their two buttons, a hidden report frame and helpers that turn
 * filter values into query parameters. A print click disables the button, lets pending events run,
 * calls the virtual print routine and enables the button again on the way out. The window may be
 * destroyed while events run, so guarded pointers are tested before it is used again.
 */
#include "fSelRelBase.h"

#include "Abort.h"

#include "UffmRelatorio.h"
#include "ULayout.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSelRelBase::TfrmSelRelBase(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmSelRelBase"));
    setWindowTitle(QStringLiteral("frmSelRelBase"));

    btnImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    ffmRelorioPadrao1 = new TffmRelorioPadrao(this);
    ffmRelorioPadrao1->setObjectName(QStringLiteral("ffmRelorioPadrao1"));
    ffmRelorioPadrao1->setVisible(false);

    // Descendants put their filters above the buttons.
    auto* botoes = linhaDeBotoes({btnImprimir, btnFechar});
    auto* lay = new QVBoxLayout(this);
    lay->addStretch();
    lay->addLayout(botoes);
    setTabOrder(btnImprimir, btnFechar);

    // The lambda makes a virtual call, so a descendant's override runs without a new connection.
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
}

void TfrmSelRelBase::pImprimir() {}

void TfrmSelRelBase::btnImprimirClick()
{
    QPointer<TfrmSelRelBase> self = this;
    QPointer<QPushButton> botao = btnImprimir;
    struct Reabilita {
        // A reference to the guarded pointer, so the destructor sees null if the button was
        // destroyed. It runs on return and on exceptions alike.
        QPointer<QPushButton>& botao;
        ~Reabilita()
        {
            if (botao) botao->setEnabled(true);
        }
    } reabilita{botao};
    botao->setEnabled(false);
    // Draws the disabled button and lets clicks already queued meet it while disabled, so that
    // they do not start a second print.
    QCoreApplication::processEvents();
    if (!self) return;   // closed meanwhile
    // Just EAbort ends here; other exceptions go on to the caller after the button is enabled.
    try {
        pImprimir();
    } catch (const EAbort&) {
        // a refusal already told the user: the print ends there
    }
}

void TfrmSelRelBase::btnFecharClick()
{
    // Inside an MDI area the surrounding subwindow must close, or its empty frame would remain.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

// ---------------------------------------------------------------- parameters

void TfrmSelRelBase::ParamTexto(TClientDataSet* query, const QString& parametro, const QString& valor,
                                const QString& vazio)
{
    query->SetParam(parametro, valor != vazio ? QVariant(valor) : QVariant());
}

void TfrmSelRelBase::ParamData(TClientDataSet* query, const QString& parametro, const QDateTime& valor,
                               const QDateTime& vazio)
{
    // The comparison includes the time, but the query receives the date alone.
    query->SetParam(parametro, valor != vazio ? QVariant(valor.date()) : QVariant());
}

// With vazio 0, a value of 0 becomes null and 7 stays 7; with vazio -1, a 0 is passed as a real
// value.
void TfrmSelRelBase::ParamInteiro(TClientDataSet* query, const QString& parametro, int valor, int vazio)
{
    query->SetParam(parametro, valor != vazio ? QVariant(valor) : QVariant());
}

void TfrmSelRelBase::ParamSimNao(TClientDataSet* query, const QString& parametro, bool valor)
{
    query->SetParam(parametro, valor ? QStringLiteral("S") : QStringLiteral("N"));
}
