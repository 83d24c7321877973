// Selection window of the list report of one generic code list: a list of
// codes (ranges allowed) and the order; prints the active items.
#pragma once

#include "fCustomBase.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TfrmSel_Generico : public TfrmCustomBase {
    Q_OBJECT
public:
    // The bare window (registry); CreateTipo gives it its list.
    explicit TfrmSel_Generico(QWidget* parent = nullptr);
    // CreateTipo(owner, list name).
    TfrmSel_Generico(QWidget* owner, const QString& tipoNome);

    // A list that does not exist is refused with a message and a silent abort.
    Q_INVOKABLE void CreateTipo(const QString& tipoNome);

    QString TipoNome;
    QString TipoDescr;

    // Components.
    QGroupBox* grpSelecao;
    QLabel* lblCodigo;
    QLineEdit* edtCodigo;
    QToolButton* spbtnPesqCod;
    QGroupBox* rgOrdem;
    QRadioButton* rbCodigo;
    QRadioButton* rbDescricao;
    QButtonGroup* grpOrdem;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    // Item of " Ordenar por ": 0 "Código", 1 "Descrição".
    int OrdemIndex() const;

    // The report's query: active items of the list, the code list, the order.
    QString SQLRelatorio() const;

    // Handlers.
    void FormShow(QObject* Sender) override;
    void edtCodigoKeyPress(QChar& Key);
    void edtCodigoExit();
    void edtCodigoKeyDown(int& Key);
    void spbtnPesqCodClick();
    void btnImprimirClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString sqlSelecao() const;
    void montaTela();
};
