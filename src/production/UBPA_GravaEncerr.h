// "Grava Situação do Encerramento de BPA": closes or reopens by hand the
// current row of the monthly closing; reopening needs an observation.
#pragma once

#include "fCustomBase.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TfrmBPA_Encerramento;

class TfrmBPA_GravaEncerr : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmBPA_GravaEncerr(QWidget* parent = nullptr);

    TfrmBPA_Encerramento* Encerramento = nullptr;

    QLineEdit* edtCompetencia;       // "Competência.:"
    QLineEdit* edtNomeUnidade;       // "Nome Unidade.:"
    QPlainTextEdit* memObsv;         // "Observações.:"
    QCheckBox* ckbEncerrada;         // "Competência Encerrada"
    QGroupBox* gbExportacoes;        // "Exportações"
    QCheckBox* ckbBasica;
    QCheckBox* ckbMedia;
    QCheckBox* ckbIndividual;
    QPushButton* btnGravar;
    QPushButton* btnFechar;

    void FormShow(QObject* Sender) override;
    void btnGravarClick();
};
