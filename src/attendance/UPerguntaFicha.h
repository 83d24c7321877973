// "Escolha a ficha": whether an attendance prints on the odontology sheet or
// on the outpatient sheet (FAA).
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

class TfrmPerguntaFicha : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPerguntaFicha(QWidget* parent = nullptr);

    int Opcao = 0;   // 0 the odontology sheet, 1 the outpatient sheet
    QLabel* Label1;
    QPushButton* Button1;   // "Imprimir Ficha de Atendimento Odontológica"
    QPushButton* Button2;   // "Imprimir Ficha de Atendimento Ambulatorial"

    // Shows the dialog modally; the choice (0 when closed without a button).
    int Pergunta();
    void Button1Click();
    void Button2Click();

    // Tests: runs instead of the modal loop while the dialog is shown.
    static inline std::function<void(TfrmPerguntaFicha&)> AoExibir;
};
