/*
 * Builds a small window of read-only line edits, one labelled row each, and fills them with
 * ready-made texts through MostraAgenda; it runs no query and hands nothing back.
 */
#include "UAguaVisualiza.h"

#include "ULayout.h"

#include <QGridLayout>
#include <QLineEdit>

TfrmAguaVisualiza::TfrmAguaVisualiza(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmAguaVisualiza"));
    setWindowTitle(QStringLiteral("Agenda"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The window deletes itself on close, so it must be created with new and no pointer to it used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    FormStyle = fsNormal;
    BorderIcons = biSystemMenu | biMinimize;
    auto* g = new QGridLayout(this);
    int l = 0;
    // l is captured by reference and moves on after the second addWidget, so a label and its edit
    // share a row and the order of the calls below is the order on screen.
    auto campo = [&](const char* nome, const QString& texto) {
        auto* e = componente<QLineEdit>(this, nome);
        e->setReadOnly(true);
        g->addWidget(rotulo(texto, e, this), l, 0);
        g->addWidget(e, l++, 1);
        return e;
    };
    edtSolicitado = campo("edtSolicitado", QStringLiteral("Solicitado:"));
    edtData = campo("edtData", QStringLiteral("Data:"));
    edtHora = campo("edtHora", QStringLiteral("Hora:"));
    edtUnidade = campo("edtUnidade", QStringLiteral("Unidade:"));
    edtResponsavel = campo("edtResponsavel", QStringLiteral("Responsável:"));
    edtLocal = campo("edtLocal", QStringLiteral("Local Coleta:"));
    edtRequisitante = campo("edtRequisitante", QStringLiteral("Requisitante:"));
}

void TfrmAguaVisualiza::MostraAgenda(const QString& solicitado, const QString& data, const QString& hora, const QString& unidade,
                                     const QString& responsavel, const QString& local, const QString& requisitante)
{
    edtSolicitado->setText(solicitado);
    edtData->setText(data);
    edtHora->setText(hora);
    edtUnidade->setText(unidade);
    edtResponsavel->setText(responsavel);
    edtLocal->setText(local);
    edtRequisitante->setText(requisitante);
}
