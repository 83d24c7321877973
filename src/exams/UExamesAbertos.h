// "Exames em Aberto": the bookings of a patient, professional, speciality
// and exam-date range, with the type of the current row below.
#pragma once

#include "fCustomBase.h"

#include <QVector>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

class TfrmExamesAbertos : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmExamesAbertos(QWidget* parent = nullptr);
    ~TfrmExamesAbertos() override;

    QLineEdit *edtPaciente, *edtNomePaciente, *edtMedico, *edtNomeMedico, *edtEspecialidade, *edtNomeEspecialidade;
    QToolButton *spbtnPesqPac, *spbtnPesqMed;
    QLineEdit *mskDataDe, *mskDataAte;
    QTableWidget* grdExames;   // Cód. Paciente, Cód. Médico, Data, Solicitação, Especialidade
    QLineEdit* edtDescricao;
    QPushButton *btnPesquisar, *btnFechar;

    void edtPacienteExit();
    void edtMedicoExit();
    void spbtnPesqPacClick();
    void spbtnPesqMedClick();
    void btnPesquisarClick();

private:
    QVector<QVariantList> m_linhas;
};
