// Splash window shown while the program comes up.
#pragma once

#include <QLabel>
#include <QWidget>

class TFrmApresentacaoMorvexa : public QWidget {
    Q_OBJECT
public:
    explicit TFrmApresentacaoMorvexa(QWidget* parent = nullptr);
    QLabel* lblVersao;
    QLabel* lblCarregando;
    void FormShow();
};
