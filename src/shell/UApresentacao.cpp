/*
 * Builds a frameless white splash window with the product name, version and loading lines, and the
 * constructor itself fills the version text and centres the window, so the caller only has to show
 * it.
 */
#include "UApresentacao.h"

#include "UFuncaoGeral.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

TFrmApresentacaoMorvexa::TFrmApresentacaoMorvexa(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmApresentacaoMorvexa"));
    auto* lay = new QVBoxLayout(this);
    auto* logo = new QLabel(QStringLiteral("Morvexa"), this);
    QFont f = logo->font();
    f.setPointSize(28);
    f.setBold(true);
    logo->setFont(f);
    logo->setAlignment(Qt::AlignCenter);
    lblVersao = new QLabel(this);
    lblVersao->setObjectName(QStringLiteral("lblVersao"));
    lblCarregando = new QLabel(QStringLiteral("Carregando sistema..."), this);
    lay->addWidget(logo);
    lay->addWidget(lblVersao, 0, Qt::AlignCenter);
    lay->addWidget(lblCarregando, 0, Qt::AlignCenter);
    setStyleSheet(QStringLiteral("background: white;"));
    resize(420, 200);
    FormShow();
    // Must follow resize, since rect() gives the offset: at 420 x 200 its centre is (209, 99).
    // With no screen the position is left alone.
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
}

void TFrmApresentacaoMorvexa::FormShow()
{
    lblVersao->setText(QStringLiteral(" Morvexa versão ") + TFuncaoGeral::VersaoArquivo());
}
