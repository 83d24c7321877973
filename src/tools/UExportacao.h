// "Exportação de dados": the rows one installation changed in a period, as
// the exchange file (period lines, then per table a scrambled header and its
// datapacket lines, then the patient merges), packed encrypted into a zip for
// the import of another installation.
#pragma once

#include "fCustomBase.h"

#include <QStringList>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class TfrmExportacao : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmExportacao(QWidget* parent = nullptr);

    QLineEdit *MaskEdit1, *MaskEdit2, *Edit1;
    QToolButton* SpeedButton1;
    QPushButton *Button1, *Button2;
    QProgressBar* ProgressBar1;
    QCheckBox* chkConfirma;   // "Exporta Tudo": present, hidden and unticked

    void FormShow(QObject* Sender) override;
    void SpeedButton1Click();
    void Button1Click();

    // The tables of the list this database lacks, named after the last run.
    QStringList TabelasAusentes;

private:
    bool m_preparado = false;
};
