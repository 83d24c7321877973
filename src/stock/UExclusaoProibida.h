// Forbidden deletion: the items of an entry or initial load whose lots moved
// after the document's date (shown by TFuncaoLocal::VerificaMovimentoPosterior).
#pragma once

#include "UFuncaoLocalEstoque.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TClientDataSet;
class TDataSetModel;

class TfrmExclusaoProibida : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExclusaoProibida(QWidget* parent = nullptr);

    TClientDataSet* cdsItens;   // in memory
    TDataSetModel* dsItens;
    QTableView* dbgItens;
    QLabel* lblMotivo;
    QLineEdit* dbedtMotivo;
    QLabel* lblAviso;
    QPushButton* btnFechar;

    void AdicionaItem(const TItemExclusaoProibida& item);
    // Caption, warning and height; the rows; shown modally.
    void Mostra(const QString& titulo, const QString& aviso, int altura, const QVector<TItemExclusaoProibida>& itens);

    static inline std::function<void(TfrmExclusaoProibida&)> AoExibir;

private:
    void mostraMotivo();
};
