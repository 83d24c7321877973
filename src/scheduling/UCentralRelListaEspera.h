// "Lista de Espera da Central de Marcação": the centre's waiting list of a
// request period, booked or not, urgent only on request; and its layout.
#pragma once

#include "fCustomRel.h"
#include "fSelRelBase.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QToolButton;

// Layout (A4 landscape): one line per entry and the count of entries.
class TfrmRel_ListaEsperaCM : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_ListaEsperaCM(QWidget* parent = nullptr);
};

class TfrmSel_ListaEsperaCM : public TfrmSelRelBase {
    Q_OBJECT
public:
    explicit TfrmSel_ListaEsperaCM(QWidget* parent = nullptr);

    QLineEdit *mskDataInicial, *mskDataFinal;
    QCheckBox *ckTipo, *ckMedico, *ckPaciente, *ckLocal, *ckConvenio, *ckUrgencia;
    QLineEdit *edtTipo, *edtMedico, *edtPaciente, *edtLocal, *edtConvenio;
    QToolButton *spbtnPesqTipo, *spbtnPesqMedico, *spbtnPesqPaciente, *spbtnPesqLocal, *spbtnPesqConvenio;
    // 0 "Não agendados", 1 "Já  agendados", 2 "Todos agendam."
    QButtonGroup* rgAgendados;

    void FormShow(QObject* Sender) override;
    void pImprimir() override;
    QString MontaSQL(QVariantList& params) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
