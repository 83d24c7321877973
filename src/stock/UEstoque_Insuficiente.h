// "Estoque Insuficiente": names the first item whose quantity exceeds its
// lot's balance (shown by TFuncaoLocal::VerificaSaldo).
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmEstoque_Insuficiente : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEstoque_Insuficiente(QWidget* parent = nullptr);

    QLabel* lblItem;
    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    QLineEdit* edtLote;
    QLineEdit* edtValidade;
    QLineEdit* edtQuantidade;
    QLineEdit* edtSaldo;
    QLineEdit* edtAlmoxarifado;
    QPushButton* btnOk;

    // Fills the fields and shows the window modally. The item label reads
    // "Medicam.:" for the ESTMED table (any case), else "Material.:".
    void MostraEstoqueInsuficiente(const QString& tabela, const QString& almoxarifado, int saldo, int quantidade,
                                   const QString& validade, const QString& lote, const QString& nome,
                                   const QString& codigo);

    // Tests: runs inside the modal loop once the window is shown; a window
    // still open afterwards is closed.
    static inline std::function<void(TfrmEstoque_Insuficiente&)> AoExibir;
};

// Installs the stock windows into the balance helpers of the shell.
void InstalaJanelasEstoque();
