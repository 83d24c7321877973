/*
 * Asks which of two sheets to print and hands the answer back as a number. Each button stores its
 * number in Opcao and closes the dialog, which ends the modal loop in Pergunta, and Pergunta then
 * returns Opcao.
 */
#include "UPerguntaFicha.h"

#include "ClassRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmPerguntaFicha);

TfrmPerguntaFicha::TfrmPerguntaFicha(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPerguntaFicha"));
    setWindowTitle(QStringLiteral("Escolha a ficha"));
    // A single border and only the system menu.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    auto* v = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Clique em uma das opções abaixo:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    v->addWidget(Label1);
    auto* h = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Imprimir Ficha de Atendimento Odontológica"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Imprimir Ficha de Atendimento Ambulatorial"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    h->addWidget(Button1);
    h->addWidget(Button2);
    v->addLayout(h);
    connect(Button1, &QPushButton::clicked, this, &TfrmPerguntaFicha::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmPerguntaFicha::Button2Click);
}

int TfrmPerguntaFicha::Pergunta()
{
    // With the hook set, exec is skipped, so the hook must leave its answer in Opcao, for instance
    // by calling Button2Click, before it returns.
    if (AoExibir) {
        AoExibir(*this);
        return Opcao;
    }
    exec();
    return Opcao;
}

void TfrmPerguntaFicha::Button1Click()
{
    Opcao = 0;
    // close ends exec with the same result code for both buttons, so the choice is read from Opcao
    // alone.
    close();
}

void TfrmPerguntaFicha::Button2Click()
{
    Opcao = 1;
    close();
}
