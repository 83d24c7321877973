/*
 * Asks for one of two document kinds and reports the choice as a number. OK and Cancel only set
 * the dialog's result; Tipo reads the radio buttons whatever that result was, so the caller has to
 * check it first.
 */
#include "USelTipoGerador.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmSelTipoGerador::TfrmSelTipoGerador(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelTipoGerador"));
    setWindowTitle(QStringLiteral("Selecione o Tipo"));
    auto* grupo = new QGroupBox(QStringLiteral(" Tipo do documento "), this);
    // Both buttons share the group box as parent, which makes them exclude each other.
    rbRelatorio = new QRadioButton(QStringLiteral("Relatório"), grupo);
    rbRelatorio->setObjectName(QStringLiteral("rbRelatorio"));
    rbGrafico = new QRadioButton(QStringLiteral("Gráfico"), grupo);
    rbGrafico->setObjectName(QStringLiteral("rbGrafico"));
    // With a choice preset, Tipo returns 1 when the user just presses OK.
    rbRelatorio->setChecked(true);
    auto* g = new QGridLayout(grupo);
    g->addWidget(rbRelatorio, 0, 0);
    g->addWidget(rbGrafico, 0, 1);
    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grupo);
    v->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

int TfrmSelTipoGerador::Tipo() const { return rbGrafico->isChecked() ? 2 : 1; }
