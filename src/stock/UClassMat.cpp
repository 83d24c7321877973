/*
 * Sets up the shared classification form for CLASS_MATERIAL, passing member Material; the
 * behaviour itself comes from TfrmClassEstrut.
 */
#include "UClassMat.h"

#include "ClassRegistry.h"

REGISTRA_CLASSE(TfrmClasseMater);

TfrmClasseMater::TfrmClasseMater(QWidget* parent) : TfrmClassEstrut(TMembroClasse::Material, QStringLiteral("CLASS_MATERIAL"), parent)
{
    setObjectName(QStringLiteral("frmClasseMater"));
    setWindowTitle(QStringLiteral("Classificação de Material"));
}
