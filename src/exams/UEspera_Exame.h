// "Lista de Espera de Exames": the patients of the session unit who wait,
// from a day on, for an exam type (optionally at a place). The booking window
// takes them from here.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDataSetModel;

class TfrmEspera_Exame : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmEspera_Exame(QWidget* parent = nullptr);

    TClientDataSet* cdsEspera;
    QLineEdit* edtUnidade;
    QLineEdit* edtNomeUnidade;
    QLineEdit* mskDia;
    QPushButton* btnAnterior;
    QPushButton* btnProximo;
    QLabel* lblDiaSemana;
    QLineEdit* edtLocal;
    QLineEdit* edtNomeLocal;
    QLineEdit* edtTipo;
    QLineEdit* edtNomeTipo;
    QLineEdit* edtPaciente;
    QLineEdit* edtNomePaciente;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QCheckBox* chkEmEspera;
    QTableView* grdEspera;
    QLabel* lblNascimento;
    QLabel* lblLocal;
    QLabel* lblQuantid;
    QPushButton* btnFechar;

    void FormShow(QObject* Sender) override;
    bool mskDiaExit();
    void btnAnteriorClick();
    void btnProximoClick();
    void edtLocalExit();
    void edtTipoExit();
    void edtPacienteExit();
    void btnMaisClick();
    void btnMenosClick();
    void AbreLista();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostraLinha();

    TDataSetModel* m_modelo = nullptr;
    bool m_conflitoChave = false;
    bool m_saindo = false;
    qint64 m_tipoAnterior = 0;
};
