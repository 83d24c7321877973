// Lists the unit and competence pairs of the remounted BPA and sets or clears
// the mark that closes a pair for typing (EXC 3, or 0 when unchecked).
#pragma once

#include "fCustomBase.h"

class QListWidget;
class QPushButton;

class TGerenciaBPANovo : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TGerenciaBPANovo(QWidget* parent = nullptr);

    QListWidget* chkLista;
    QPushButton* btnGravar;
    QPushButton* btnRemonta;
    QPushButton* btnFechar;

    void CarregaLista();
    void btnGravarClick();
    void btnRemontaClick();
};
