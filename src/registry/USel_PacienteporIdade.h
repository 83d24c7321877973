// "Pacientes por Idade": the patients of an age interval chosen through a
// life stage (child, adult, elderly, pregnant), optionally by sex.
#pragma once

#include "fSelRelBase.h"

#include <QDate>
#include <QVariantList>

class QButtonGroup;
class QDateEdit;
class QSpinBox;
class QToolButton;

class TfrmSel_PacienteporIdade : public TfrmSelRelBase {
    Q_OBJECT
public:
    explicit TfrmSel_PacienteporIdade(QWidget* parent = nullptr);

    QButtonGroup* rgTipoRelat;
    QSpinBox* spinIdade1;
    QSpinBox* spinIdade2;
    QButtonGroup* rgSexo;
    QDateEdit* edtDtGest;
    QToolButton* sbtNextDate;
    QToolButton* sbtPriorDate;
    QButtonGroup* rgOrdem;

    void FormShow(QObject* Sender) override;
    void rgTipoRelatClick();
    void sbtNextDateClick();
    void sbtPriorDateClick();
    void btnImprimirClick() override;
    QString MontaSQL(QVariantList& parametros) const;
};
