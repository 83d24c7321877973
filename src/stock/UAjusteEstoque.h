// Inventory adjustment with history: a list of lots of medicines and
// materials, each with its warehouse, counted quantity and reason; one run
// sets every balance through PR_AJUSTA_ESTOQUE and records the run in
// HIST_AJUSTE_INVENTARIO/_ITENS, all in one transaction. The list with its
// results can be exported as a fixed-width text file.
#pragma once

#include "UAjusteComum.h"
#include "fCustomBase.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;

class TfrmAjusteEstoque : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmAjusteEstoque(QWidget* parent = nullptr);

    QGroupBox* rgTipoItem;
    QButtonGroup* grpTipoItem;
    QLineEdit* edtCodAlmox;
    QToolButton* spbtnPesqAlmox;
    QLineEdit* edtNomeAlmox;
    QLineEdit* edtCodItem;
    QToolButton* spbtnPesqMedic;
    QLineEdit* edtNomeItem;
    QLineEdit* edtLote;
    QToolButton* spbtnPesqValid;
    QLineEdit* edtValidade;
    QLineEdit* edtQuant;
    QLineEdit* edtQtdeNova;
    QLineEdit* edtMotivo;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* grdItem;
    QPushButton* btnAjustar;
    QPushButton* btnExportar;
    QPushButton* btnFechar;
    TClientDataSet* cdsItem;

    // Handlers.
    void FormShow(QObject* Sender) override;
    void rgTipoItemClick();
    void edtCodAlmoxExit();
    void spbtnPesqAlmoxClick();
    void edtCodItemEnter();
    void edtCodItemExit();
    void spbtnPesqMedicClick();
    void spbtnPesqValidClick();
    void edtLoteExit();
    void edtValidadeExit();
    void btnMaisClick();
    void btnMenosClick();
    void btnAjustarClick();
    void btnExportarClick();
    void btnFecharClick();

    // The export's lines (header first), as written.
    QStringList LinhasExportacao() const;
    // Windows-1252 bytes of a text (characters it lacks become "?").

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void defineTipo();
    void limpaEntrada(bool codigo);
    void mostraQuantidade();
    bool escolhido() const;
    TTipoEstoque m_tipo = TTipoEstoque::Medicamento();
    TDataSetModel* m_modelo = nullptr;
};
