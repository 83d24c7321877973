// "Importação de dados": applies an exchange file made by another
// installation's export, in one transaction: rows missing here inserted,
// older ones updated, the stock balances moved by the movement items it
// brings, and the patient merges replayed.
#pragma once

#include "fCustomBase.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class TfrmImportacao : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmImportacao(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QToolButton* SpeedButton1;
    QPushButton *Button1, *Button2;
    QLabel* lblImportacao;
    QProgressBar* ProgressBar1;

    void SpeedButton1Click();
    void Button1Click();

    // The run's log of tables and failures (logimp.txt in the workstation's log folder).
    static QString ArquivoLogImportacao();
    // Movements of the file left out for want of balance ("table code"), after a run.
    QStringList MovimentosRecusados;
};
