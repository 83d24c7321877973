// "Consulta Exames por Paciente": a patient's identification and exam
// bookings, and the authorizations printed straight to the default printer:
// all the patient's exams of the chosen row's day and unit, or one booking.
#pragma once

#include "fCustomBase.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

class TfrmExamePorPaciente : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmExamePorPaciente(QWidget* parent = nullptr);
    ~TfrmExamePorPaciente() override;

    QLineEdit* edtCodPac;
    QToolButton* spbtnPesqPac;
    QLineEdit *edtNome, *edtMunicipio, *edtBairro, *edtLogradouro, *edtNumero, *edtTelefone, *edtNascimento, *edtIdade,
        *edtCartaoSus, *edtRG, *edtAgente;
    QComboBox* cbSexo;
    QTableWidget* sgExames;
    QPushButton *btnAutorizacao, *btnAutorizacaoUnica, *btnFechar;

    // The exam date and unit of the row last clicked (empty until a click).
    QString DataSelecionada, UnidadeSelecionada;

    void FormShow(QObject* Sender) override;
    void edtCodPacExit();
    void spbtnPesqPacClick();
    void sgExamesClick(int linha);
    void btnAutorizacaoClick();
    void btnAutorizacaoUnicaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void limpa();
    void carregaExames(qint64 paciente);
};
