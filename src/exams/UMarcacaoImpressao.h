// "Impressão Autorização": the choice of the place whose exams the
// authorization of a booking prints ("Todos" for every place).
#pragma once

#include <QDialog>
#include <QVariantList>

#include <functional>

class QComboBox;
class QPushButton;

class TfrmMarcacaoImpressao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMarcacaoImpressao(QWidget* parent = nullptr);

    QComboBox* cboLocal;
    QPushButton* btnImprimir;
    QPushButton* btnCancelar;

    // Set by the booking window: the items statement (without its order),
    // its bound values, the unit text, the patient and the booking's types.
    QString SqlItens;
    QVariantList ParametrosItens;
    QString TextoUnidade;
    QString CodPaciente;
    QList<qint64> Tipos;

    void btnImprimirClick();

    // Tests act on the shown dialog here instead of a user (it closes after).
    static inline std::function<void(TfrmMarcacaoImpressao&)> AoExibir;
    int Mostra();
};
