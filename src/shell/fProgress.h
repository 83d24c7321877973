// Progress window of long operations (synchronisation, exports): created
// at start as "frmProgress"; the caller shows it through Atualiza, once per
// item, and hides it when done.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;

class TfrmProgress : public QWidget {
    Q_OBJECT
public:
    explicit TfrmProgress(QWidget* parent = nullptr);
    ~TfrmProgress() override;

    QFrame* pnlFundo;
    QLabel* lblProgress;
    QLabel* lblPercent;
    QProgressBar* Progress;

    void FormShow();
    // One item done: maximo is the item count (0 keeps the bar at 0 and
    // shows 0%); without mostraBarra only the message is shown.
    void Atualiza(int maximo, const QString& mensagem, bool mostraBarra);
    // itens items done at once (as many Atualiza with the bar, drawn once).
    void Avanca(int maximo, const QString& mensagem, int itens);

    int Posicao() const { return m_posicao; }
    int Maximo() const { return m_maximo; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void mostraPosicao();

    int m_posicao = 0;
    int m_maximo = 100;
};

// The progress window created at start; created here when the start-up did not.
extern TfrmProgress* frmProgress;
TfrmProgress* Progresso();
