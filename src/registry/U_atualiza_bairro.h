// "Bairros": merges duplicate neighbourhoods. The ticked ones are moved, in
// every address that points to them, to the neighbourhood that stays, and
// deleted.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TfrmUnifica_Bairro : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmUnifica_Bairro(QWidget* parent = nullptr);

    QLineEdit* edtProcurado;
    QPushButton* btnProcurado;
    QListWidget* clbUnifica;
    QGroupBox* grpSubstituto;
    QLineEdit* edtSubstituto;
    QPushButton* btnSubstituto;
    QPushButton* btnFechar;
    TClientDataSet* cdsBairros;

    // Table and column of every neighbourhood reference moved by a merge, in order.
    static const QList<QPair<QString, QString>>& Referencias();

    void FormShow(QObject* Sender) override;
    void edtSubstitutoEnter();
    void clbUnificaDblClick();
    void btnProcuradoClick();
    void edtProcuradoKeyPress(QChar& Key);
    void btnSubstitutoClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int unifica(const QString& substituto);
};
