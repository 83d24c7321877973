/*
 * Sets up the shared classification form for CLASS_LOCALFIS, passing member LocalFisico; the
 * behaviour itself comes from TfrmClassEstrut.
 */
#include "UClassLocalFis.h"

#include "ClassRegistry.h"

REGISTRA_CLASSE(TfrmLocalFisico);

TfrmLocalFisico::TfrmLocalFisico(QWidget* parent) : TfrmClassEstrut(TMembroClasse::LocalFisico, QStringLiteral("CLASS_LOCALFIS"), parent)
{
    setObjectName(QStringLiteral("frmLocalFisico"));
    setWindowTitle(QStringLiteral("Local Fisico"));
}
