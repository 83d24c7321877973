// Main MDI window.
#pragma once

#include <QMainWindow>

class QMdiArea;
class QWidget;

class TF_Halvero : public QMainWindow {
    Q_OBJECT
public:
    explicit TF_Halvero(QWidget* splash = nullptr, QWidget* parent = nullptr);
    ~TF_Halvero() override;
    QMdiArea* MDIArea() const { return m_mdi; }

    void FormCreate(QWidget* splash);

private:
    QMdiArea* m_mdi;
};

extern TF_Halvero* F_Halvero;
