// "Resultados de Exames": the result text of a patient's exam booking, typed
// beside the reference values of its type. The consultation puts a patient
// code into Edit1 and clicks Button1 to open it on that patient.
#pragma once

#include "fCustomBase.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

class TfrmResultadoExames : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmResultadoExames(QWidget* parent = nullptr);
    ~TfrmResultadoExames() override;

    QLineEdit* Edit1;   // patient code
    QToolButton* spbtnPesqPac;
    QPushButton* Button1;   // loads the patient of Edit1
    QLineEdit *edtNome, *edtNascimento, *edtIdade, *edtFone;
    QTableWidget* grdExames;   // Solicitação, Descrição, Local
    QPlainTextEdit *mmResultado, *mmReferencia;
    QPushButton *btnGravar, *btnFechar, *btnExame;

    void FormShow(QObject* Sender) override;
    void Edit1Exit();
    void spbtnPesqPacClick();
    // The booking of the grid's row is shown: its stored result and the
    // reference values of its type.
    void MostraExame(int linha);
    void btnGravarClick();
    void btnExameClick();
    bool SalvaPendencias(bool Pergunta) override;
    qint64 CodigoExame(int linha) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void linhaMudou(int atual, int anterior);
    bool grava(int linha);
    void limpa();
    bool m_carregando = false;
    int m_linhaMostrada = -1;
    bool m_mostrando = false;
    bool m_alterado = false;   // the result memo was typed in
};
