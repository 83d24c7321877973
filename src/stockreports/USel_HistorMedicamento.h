// "Histórico do Medicamento": every stock movement of one medicine in a
// period and a warehouse selection (entries, initial loads, exits,
// dispensings, adjustments, transfers), with the medicine's data, the stock
// now, the balance at the start of the period and the totals in and out.
#pragma once

#include "USelRelEstoque.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QToolButton;
class TDiaSemanaPeriodo;

class TfrmRel_HistorMedicamento : public TRelEstoque {
public:
    TfrmRel_HistorMedicamento();
    void Inicia() override;

    TReportItem* qrlAlmoxSel;
    TReportItem* qrlUnidade;
    TReportItem* qrlPreco;
    TReportItem* qrlClasse;
    TReportItem* qrlEstoqueTotal;
    TReportItem* qrlEstoque;
    TReportItem* qrlSaldoInicial;

private:
    qint64 m_linhas = 0, m_entradas = 0, m_saidas = 0;
};

class TfrmSel_HistorMedicamento : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit TfrmSel_HistorMedicamento(QWidget* parent = nullptr);

    QLineEdit* edtCodMedic;
    QToolButton* spbtnPesqMedic;
    QLineEdit* edtNomeMedic;
    TFiltroLista Almox;      // ChkAlmoxarifado / EdtAlmoxarifado
    QButtonGroup* rgOrdem;
    QCheckBox* chkEntrada;
    TDiaSemanaPeriodo* Dias;

    // Kept for the chosen medicine when its code is left.
    QString Preco, NomeClasse, NomeUnidade, EstoqueTotal;

    void FormShow(QObject* Sender) override;
    void Imprime() override;
    void edtCodMedicExit();
    void spbtnPesqMedicClick();

    // The movement statement of the window's settings.
    QString SQLHistorico(int medicamento) const;
    // Balance of the selected warehouses before the day.
    qint64 SaldoInicial(int medicamento, const QDate& dia) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
