// "Relatório Escala Servidor": the weekly slots of the professionals'
// schedules grouped by unit, professional and speciality, and its layout.
#pragma once

#include "DataSet.h"
#include "ReportEngine.h"
#include "fCustomBase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// Layout of the report (A4 portrait).
class TFrmEscalaServidor : public QWidget {
    Q_OBJECT
public:
    explicit TFrmEscalaServidor(QWidget* parent = nullptr);
    TReport qrpRelatorio;
    TClientDataSet* sds1;
};

class TFrmRelEscalaServidor : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TFrmRelEscalaServidor(QWidget* parent = nullptr);

    QGroupBox* gbSelecao;
    QCheckBox* ckUnidade;
    QLineEdit* edtUnidade;
    QToolButton* spbtnUnidade;
    QCheckBox* ckServidor;
    QLineEdit* edtServidor;
    QToolButton* spbtnServidor;
    QCheckBox* ckEspecialidade;
    QLineEdit* edtEspecialidade;
    QToolButton* spbtnEspecialidade;
    QComboBox* cbDiaSemana;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    // The query of the slots for the filters shown.
    QString MontaSQL();
    void btnImprimirClick();
    void PesquisaUnidade();
    void PesquisaServidor();
    void PesquisaEspecialidade();
    void FormKeyPress(QObject* Sender, QChar& Key) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pesquisa(QCheckBox* check, QLineEdit* edit, const QString& titulo, const QString& coluna, const QString& sql);
};
