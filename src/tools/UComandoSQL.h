// "Comandos SQL": the ring of the last report queries, newest shown first.
// Read only.
#pragma once

#include "fCustomBase.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TClientDataSet;

class TFrmComandoSQL : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TFrmComandoSQL(QWidget* parent = nullptr);

    QLineEdit *edtCodigo, *edtTela, *edtData, *edtUsuario;
    QPlainTextEdit* mmoSQL;
    QPushButton *btnFirst, *btnPrior, *btnNext, *btnLast, *btnAtualiza, *btnCopiar, *btnFechar;
    TClientDataSet* cdsComandos;

    void FormShow(QObject* Sender) override;
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnAtualizaClick();
    void btnCopiarClick();
    void btnFecharClick();

private:
    void mostraAtual();
    void navega(const QString& letra);
};
