// Stock panel of the product registers: the balance rows of one medicine
// (ESTMED) or material (ESTMAT) per warehouse, batch and validity, the
// "Ocultar Saldos Zerados" switch and the total line under the grid.
#pragma once

#include "DataBinding.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QTableView;

// Grid model of the panel: with pintaVencidos, every cell of a batch whose
// DIAS is below 0 is filled with the inactive-caption colour in navy.
class TModeloSaldos : public TDataSetModel {
    Q_OBJECT
public:
    TModeloSaldos(TClientDataSet* ds, bool pintaVencidos, QObject* parent);
    QVariant data(const QModelIndex& index, int role) const override;
    bool Vencido(int linha) const;

    static QColor CorVencido();
    static QColor CorTextoVencido();

private:
    TClientDataSet* m_ds;
    bool m_pintaVencidos;
};

class TPainelSaldos : public QWidget {
    Q_OBJECT
public:
    // tabela: "ESTMED" (with the DIAS column and expired batches painted) or "ESTMAT".
    TPainelSaldos(const QString& tabela, QWidget* parent);

    TClientDataSet* cdsEstoque;
    QTableView* grdEstoque;
    TModeloSaldos* dscEstoque;
    QCheckBox* chkOcultarZerados;
    QLabel* lblTotais;

    // Reads the rows of the product (empty code: none) and computes the total
    // line with its unit price.
    void Carrega(const QString& codigo, double preco);
    qint64 Quantidade() const { return m_quantidade; }
    // "Contagem: n     Valor Total: R$ x"
    static QString TextoTotais(qint64 quantidade, double preco);

    void chkOcultarZeradosClick();

private:
    QString m_tabela;
    QString m_codigo;
    double m_preco = 0;
    qint64 m_quantidade = 0;
};
