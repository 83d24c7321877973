// Browser of the generic code lists: the types of TAB_TIPO, the rows of
// TAB_NOME of the chosen type, and the generic register to change them.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataSetModel;

class TfrmCad_Nome : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCad_Nome(QWidget* parent = nullptr);

    // Components.
    QLabel* lblPesq;
    QLineEdit* edtPesq;
    QLabel* lblQuant;
    QTableView* grdTipo;
    QLabel* lblTitulo;
    QTableView* grdNome;
    QGroupBox* gbDetalhe;
    QLineEdit* dbedtCod;
    QLineEdit* dbedtNome;
    QLineEdit* dbedtSeq;
    QLineEdit* dbedtSigla;
    QLineEdit* dbedtTipo;
    QLineEdit* dbedtValor;
    QLineEdit* dbedtOrdem;
    QCheckBox* dbchkAtivo;
    QPushButton* btnAlterar;
    QPushButton* btnFechar;
    TClientDataSet* cdsTipo;
    TClientDataSet* cdsNome;

    // The user may only read the lists (read-only permission row): the
    // register that changes them is not opened.
    bool SomenteLeitura = false;

    // Mark picture of the "Ativo" cell of a row of the rows grid.
    QVariant grdNomeDrawColumnCell(int linha) const;

    // Handlers.
    void FormShow(QObject* Sender) override;
    void grdNomeDblClick();
    void grdTipoKeyPress(QChar& Key);
    void cdsTipoAfterScroll();
    void edtPesqChange();
    void edtPesqExit();
    void edtPesqKeyDown(int& Key);
    void btnAlterarClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void abreTipos(const QString& filtro);
    void mostraQuantidade();
    TDataSetModel* m_modeloTipo = nullptr;
    TDataSetModel* m_modeloNome = nullptr;
};
