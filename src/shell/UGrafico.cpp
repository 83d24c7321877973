/*
 * Gives the shared chart form its object name and title, and positions it by that name after the
 * base FormShow.
 */
#include "UGrafico.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"

REGISTRA_CLASSE(TfrmGrafico);

TfrmGrafico::TfrmGrafico(QWidget* parent) : TfrmCustomGraf(parent)
{
    setObjectName(QStringLiteral("frmGrafico"));
    setWindowTitle(QStringLiteral("Gráfico"));
}

void TfrmGrafico::FormShow(QObject* Sender)
{
    TfrmCustomGraf::FormShow(Sender);
    TFuncaoGeral::PosicionaForm(objectName(), 2, 5);
}
