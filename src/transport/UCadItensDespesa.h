// "Cadastro de Itens de Despesa": what the transport service spends on, each
// item in a class, with its default unit value and whether it is fuel.
#pragma once

#include "UCadCatalogoTr.h"

class QCheckBox;

class TfrmCadItensDespesa : public TfrmCadCatalogoTr {
    Q_OBJECT
public:
    explicit TfrmCadItensDespesa(QWidget* parent = nullptr);

    TClientDataSet* cdsItens;
    QLineEdit* dbedtClasse;
    QLineEdit* Edit1;
    QToolButton* spbtnPesqReserva;
    QToolButton* spbtnCriaClasse;
    QLineEdit* dbedtValor;
    QCheckBox* DBCheckBox1;

    void dbedtClasseChange();
    void spbtnPesqReservaClick();
    void spbtnCriaClasseClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ValidaGravacao() override;
    QString PesquisaCodigo() override;
};
