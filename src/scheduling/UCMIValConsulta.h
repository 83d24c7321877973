// "Valor Consulta / Reconsulta": the amount the specialist centre pays its
// doctors per consultation and per reconsultation of a speciality (one row
// per speciality).
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;

class TfrmCMIValConsulta : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCMIValConsulta(QWidget* parent = nullptr);

    QLineEdit* dbedtCod;
    QLineEdit* dbedtCodEspec;
    QToolButton* spbtnEspec;
    QLineEdit* edtNomeEspec;
    QLineEdit* dbedtVlrConsulta;
    QLineEdit* dbedtVlrRecons;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QTableView* grdValores;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnCancelar;
    QPushButton* btnFechar;
    // COD, ESPEC_COD, NOME, VLRCONSULTA, VLRRECONS.
    TClientDataSet* cdsValores;

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro();
    void MostraEspecialidade();
    void dbedtCodEspecExit();
    void spbtnEspecClick();
    void Navegar(const QString& letra);
    void btnGravarClick();
    void btnExcluirClick();
    void btnCancelarClick();
    bool Alterado() const { return m_alterado; }

    // "50,00" or "50.00": the amount, or an invalid QVariant.
    static QVariant Valor(const QString& texto);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abreValores();
    void mostraRegistro();
    bool m_alterado = false;
    bool m_carregando = false;
    TDataSetModel* m_modelo = nullptr;
};
