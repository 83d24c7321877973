// Balance recomputation: for one warehouse and kind, the balance every lot
// should have from all its movements, beside the balance held. The list can
// be filtered, printed, opened as the lot's ledger and handed to the
// correction recording (TfrmAjusteInv_Grava).
#pragma once

#include "UAjusteComum.h"
#include "fCustomBase.h"

#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataSetModel;

// One lot of the comparison: movement total and balance (none when the lot
// has no balance row).
struct TLinhaApuracao {
    int Cod = 0;
    QString Nome;
    QDate Valid;
    QString Lote;
    int Qtd = 0;
    std::optional<int> Estoque;
    QString UnMed;
};

class TfrmAjusteInv_Compara : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmAjusteInv_Compara(QWidget* parent = nullptr);

    QComboBox* dblcAlmox;
    QGroupBox* rgEstoque;
    QButtonGroup* grpEstoque;
    QLabel* pnlAguarde;
    QTableView* grdEstoque;
    QLineEdit* edtQuant;
    QLineEdit* edtLetra;
    QCheckBox* chkComErro;
    QCheckBox* chkComSaldo;
    QCheckBox* chkValidos;
    QPushButton* btnApurar;
    QPushButton* btnGravar;
    QPushButton* btnImprimir;
    QPushButton* btnExtrato;
    QPushButton* btnAjusteSld;
    QPushButton* btnFechar;
    TClientDataSet* cdsEstoque;

    // The kind and warehouse chosen.
    TTipoEstoque Tipo() const;
    int Almoxarifado() const;        // 0 when none
    // The rows of the list as filtered and shown.
    QVector<TLinhaApuracao> LinhasVisiveis() const;

    void FormShow(QObject* Sender) override;
    void btnApurarClick();
    void btnGravarClick();
    void btnImprimirClick();
    void btnExtratoClick();
    void btnAjusteSldClick();
    void btnFecharClick();
    void SelecaoMudou();
    void FiltroClick();
    void edtLetraChange();

    // The movements of the kind in the warehouse summed per lot (codpeca,
    // valid, lote, qtd): what came in (entrada) or what went out.
    static QString SQLMovimento(const TTipoEstoque& tipo, int almoxarifado, bool entrada, QVariantList& params);

    // The recording window, once shown modally (tests).
    static inline std::function<void(class TfrmAjusteInv_Grava&)> AoGravar;

private:
    void montaTela();
    void carregaAlmoxarifados();
    void mostraLista();
    QVector<TLinhaApuracao> m_linhas;     // the last computation
    TDataSetModel* m_modelo = nullptr;
};
