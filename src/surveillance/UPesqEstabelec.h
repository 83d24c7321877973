// "Pesquisa de Estabelecimento": the modal search of the establishments by
// legal name, trade name, CNPJ or main activity; hands back the chosen code.
#pragma once

#include "DataSet.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QIdentityProxyModel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class TDataSetModel;

class TfrmPesqEstabelec : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPesqEstabelec(QWidget* owner = nullptr);

    QRadioButton* rbRazao;
    QRadioButton* rbFantasia;
    QRadioButton* rbCNPJ;
    QRadioButton* rbAtividade;
    QButtonGroup* rgTipoPesquisa;
    QLineEdit* edtPesquisa;
    QLineEdit* edtCNPJ;
    QComboBox* cbAtividade;
    QCheckBox* chkAtivos;
    QPushButton* btnConsultar;
    QLineEdit* edtQuantidade;
    QTableView* dbgEstab;
    QLineEdit* edtAtividade;
    QLineEdit* edtBairro;
    QPushButton* btnPrimeiro;
    QPushButton* btnUltimo;
    TClientDataSet* cdsEstab;

    QString Retorno;

    // Shows the window modally; the code chosen, or empty without a choice.
    QString Pesquisa();

    void rgTipoPesquisaClick();
    void btnConsultarClick();
    void dbgEstabDblClick();
    void btnPrimeiroClick();
    void btnUltimoClick();

    // Tests and the benchmark: runs once the window is shown, inside its modal loop.
    static inline std::function<void(TfrmPesqEstabelec&)> AoExibir;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostraLinha();
    bool m_pesquisou = false;
    TDataSetModel* m_modelo = nullptr;
    QIdentityProxyModel* m_cores = nullptr;
};
