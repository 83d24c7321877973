// "Agendar Análise": a health unit books the collection of a water sample
// at a sampling place for a date and time; one booking per date and time.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;

class Tfrm_agendar_a : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_agendar_a(QWidget* parent = nullptr);

    TClientDataSet* cdsColeta;
    QLineEdit* msk_solicitado;
    QLineEdit* msk_data;
    QLineEdit* msk_hora;
    QLineEdit* edt_cod_unid;
    QToolButton* spbtnPesqUnid;
    QLineEdit* edt_unidade;
    QLineEdit* edt_responsavel;
    QLineEdit* edt_cod_poco;
    QToolButton* spbtnPesqLocal;
    QToolButton* spbtnCriaLocal;
    QLineEdit* edt_poco;
    QLineEdit* edt_requisitante;
    QPushButton* btnAdiciona;
    QPushButton* btnRemove;
    QTableView* dbgrdColeta;
    QLineEdit* dbedtRequisitante;
    QLineEdit* dbedtRespons;
    QPushButton* btnFechar;

    void FormShow(QObject* Sender) override;
    void LimpaCampos();
    void AtualizaLista();
    void edt_cod_unidExit();
    void edt_cod_pocoExit();
    void msk_dataExit();
    void msk_horaExit();
    void btnAdicionaClick();
    void btnRemoveClick();
    void spbtnPesqUnidClick();
    void spbtnPesqLocalClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool aplica();
    bool m_conflitoChave = false;
    bool m_conflitoHorario = false;
    TDataSetModel* m_modelo = nullptr;
};
