// "Clonagem de FAA": a group attendance sheet copied, with its patients, into
// a new sheet dated today.
#pragma once

#include "DataSet.h"

#include <QDialog>

#include <functional>

class QPlainTextEdit;
class QPushButton;

class TfrmFAAGrupoClonar : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFAAGrupoClonar(QWidget* parent = nullptr);

    QPlainTextEdit* memClonar;
    QPushButton* btnGravar;
    QPushButton* btnFechar;

    // Prepares the copy of the stored sheet origem; false when it cannot be read.
    bool Prepara(qint64 origem);
    void btnGravarClick();
    void btnFecharClick();
    // The code the copy was stored under (0 when nothing was written).
    qint64 CodigoGravado() const { return m_gravado; }
    qint64 CodigoProposto() const { return m_proposto; }

    // Tests: runs once the window is shown, inside its modal loop; a window
    // still open when it returns is closed without writing.
    static inline std::function<void(TfrmFAAGrupoClonar&)> AoExibir;
    void Mostra();

private:
    QVariantList m_folha;                  // the source sheet's columns, in kColunas order
    QList<QVariantList> m_pacientes;       // the source rows with their new codes
    qint64 m_proposto = 0;
    qint64 m_gravado = 0;
};
