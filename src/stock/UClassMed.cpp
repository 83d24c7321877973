/*
 * Sets up the shared classification form for CLASS_MED, passing member Medicamento; the behaviour
 * itself comes from TfrmClassEstrut.
 */
#include "UClassMed.h"

#include "ClassRegistry.h"

REGISTRA_CLASSE(TfrmClasseMedicam);

TfrmClasseMedicam::TfrmClasseMedicam(QWidget* parent) : TfrmClassEstrut(TMembroClasse::Medicamento, QStringLiteral("CLASS_MED"), parent)
{
    setObjectName(QStringLiteral("frmClasseMedicam"));
    setWindowTitle(QStringLiteral("Classificação de Medicamentos"));
}
