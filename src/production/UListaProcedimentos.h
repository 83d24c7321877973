// "Listagem de Procedimentos": the procedures with the occupations that may
// perform them, grouped by occupation or by financing type; and its layout.
#pragma once

#include "fCustomBase.h"
#include "fCustomRel.h"

#include <QVariantList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// " and (campo = ? or campo between ? and ?)" for a list of codes and ranges
// read by the list parser, its values bound; numeros: every code must be a
// whole number. Nothing when the list is empty; false (after the message)
// when an item is refused.
// The refusal names the field the list was typed in (its caption), when given.
bool CondicaoListaCodigos(const QString& campo, const QString& lista, bool numeros, QString& sql, QVariantList& params,
                          const QLineEdit* origem = nullptr);

class TfrmRel_ProcedNovo : public TfrmCustomRel {
    Q_OBJECT
public:
    // porFinanciamento: grouped by financing type, else by occupation.
    explicit TfrmRel_ProcedNovo(bool porFinanciamento, QWidget* parent = nullptr);
};

class TfrmListaProcedimentos : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmListaProcedimentos(QWidget* parent = nullptr);

    QComboBox* cboxFinanciamento;
    QCheckBox* chkProcedimento;
    QLineEdit* edtProcedimento;
    QToolButton* spbtnProcedimento;
    QLineEdit* edtIdadeMin;
    QLineEdit* edtIdadeMax;
    QCheckBox* chkCBO;
    QLineEdit* edtCBO;
    QToolButton* spbtnCBO;
    QRadioButton* rbQuebraCBO;
    QRadioButton* rbQuebraFinanc;
    QRadioButton* rbRegTodos;
    QRadioButton* rbRegConsolidado;
    QRadioButton* rbRegIndividual;
    QRadioButton* rbOrdemCodigo;
    QRadioButton* rbOrdemNome;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    void FormShow(QObject* Sender) override;
    // The statement of the listing with its bound values; false (after the
    // message) when the selection is refused.
    bool MontaSQL(QString& sql, QVariantList& params);
    void btnImprimirClick();
    void spbtnProcedimentoClick();
    void spbtnCBOClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
