// The kind of a new generator document: report or chart.
#pragma once

#include <QDialog>

#include <functional>

class QPushButton;
class QRadioButton;

class TfrmSelTipoGerador : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelTipoGerador(QWidget* parent = nullptr);
    // How the dialog is shown modally (tests script it); exec() when empty.
    static inline std::function<int(TfrmSelTipoGerador& janela)> Exibe;
    int Tipo() const;   // 1 report, 2 chart

    QRadioButton* rbRelatorio;
    QRadioButton* rbGrafico;
    QPushButton* btnOk;
    QPushButton* btnCancelar;
};
