/*
 * Shows a small window with a message, a bar and a percentage while a long task runs in the same
 * thread. Callers report each finished item, or several at once, and the position is counted here,
 * not by them. Showing the window sets the count back to zero, so a hidden window starts a new run
 * at its next report. Events are processed during each update so that the window repaints, which
 * means other handlers may run inside the call.
 */
#include "fProgress.h"

#include "ClassRegistry.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TfrmProgress* frmProgress = nullptr;

TfrmProgress* Progresso()
{
    // The constructor stores the new window in frmProgress.
    if (!frmProgress) new TfrmProgress;
    return frmProgress;
}

REGISTRA_CLASSE(TfrmProgress);

// With the customised hints just the title bar is asked for, so there is no close button to end
// the window midway.
TfrmProgress::TfrmProgress(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QStringLiteral("Processando..."));
    setFixedSize(451, 110);
    setCursor(Qt::WaitCursor);   // every control shows the wait cursor

    pnlFundo = new QFrame(this);
    pnlFundo->setObjectName(QStringLiteral("pnlFundo"));
    pnlFundo->setFrameShape(QFrame::Panel);
    pnlFundo->setFrameShadow(QFrame::Sunken);

    lblProgress = new QLabel(QStringLiteral("Progresso, aguarde..."), pnlFundo);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setWordWrap(true);
    lblProgress->setFixedWidth(370);

    lblPercent = new QLabel(QStringLiteral("0%"), pnlFundo);
    lblPercent->setObjectName(QStringLiteral("lblPercent"));
    lblPercent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Progress = new QProgressBar(pnlFundo);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->setTextVisible(false);
    Progress->setRange(0, 100);
    Progress->setValue(0);

    auto* grade = new QGridLayout(pnlFundo);
    grade->addWidget(lblProgress, 0, 0);
    grade->addWidget(lblPercent, 0, 1);
    grade->addWidget(Progress, 1, 0, 1, 2);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(pnlFundo);

    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        move(area.center() - rect().center());
    }
    frmProgress = this;
}

TfrmProgress::~TfrmProgress()
{
    if (frmProgress == this) frmProgress = nullptr;
}

// show() delivers this event before it returns, so Atualiza and Avanca count from 0 after showing
// the window.
void TfrmProgress::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TfrmProgress::FormShow()
{
    m_posicao = 0;
    m_maximo = 100;
    mostraPosicao();
    lblPercent->setText(QStringLiteral("0%"));
}

void TfrmProgress::Atualiza(int maximo, const QString& mensagem, bool mostraBarra)
{
    if (!isVisible()) {
        show();
        lblPercent->setText(QStringLiteral("0%"));
    }
    m_maximo = std::max(maximo, 0);
    // The maximum may shrink between calls; the position must not stay beyond it.
    m_posicao = std::min(m_posicao, m_maximo);
    lblProgress->setText(mensagem);
    // Lets the new message appear before the bar changes.
    QCoreApplication::processEvents();
    Progress->setVisible(mostraBarra);
    lblPercent->setVisible(mostraBarra);
    if (mostraBarra) {
        // A maximum of 0 keeps the bar (and the percentage) at 0.
        if (m_maximo > 0) m_posicao = std::min(m_posicao + 1, m_maximo);
        else m_posicao = 0;
        // The third item of 8 gives 3 * 100.0 / 8 = 37.5, shown as 38%. The floating-point factor
        // keeps the fraction until the rounding.
        const int pct = m_maximo > 0 ? qRound(m_posicao * 100.0 / m_maximo) : 0;
        lblPercent->setText(QString::number(pct) + QLatin1Char('%'));
    }
    mostraPosicao();
    QCoreApplication::processEvents();
}

void TfrmProgress::Avanca(int maximo, const QString& mensagem, int itens)
{
    if (itens <= 0) return;
    // The window must be shown before the position moves, since showing resets it.
    if (!isVisible()) {
        show();
        lblPercent->setText(QStringLiteral("0%"));
    }
    // Goes one item short because Atualiza adds the last one: from 10, with 5 items of 100, it
    // sets 14 and Atualiza makes it 15.
    m_posicao = std::min(m_posicao + itens - 1, std::max(maximo, 0));
    Atualiza(maximo, mensagem, true);
}

void TfrmProgress::mostraPosicao()
{
    // An empty range would make the bar a busy indicator.
    Progress->setRange(0, std::max(m_maximo, 1));
    // The range is set first, as QProgressBar ignores a value outside its range.
    Progress->setValue(m_posicao);
}
