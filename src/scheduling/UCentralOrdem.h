// "Ordem de Prioridade" and "Substituição de Consulta": the queue of one
// type rearranged, and a marked appointment handed to a waiting patient.
#pragma once

#include "fCustomBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

class TfrmCentralOrdem : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCentralOrdem(QWidget* parent = nullptr);

    QComboBox* cboxOrdem;
    QTableWidget* sgOrdem;   // hidden code, "Data", "Paciente"
    QToolButton *spbtnSobe, *spbtnDesce;
    QPushButton *btnGravar, *btnFechar;

    void FormShow(QObject* Sender) override;
    void cboxOrdemCloseUp();
    void spbtnSobeClick();
    void spbtnDesceClick();
    void btnGravarClick();

private:
    void troca(int a, int b);
};

class TfrmCentralSubstituicao : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCentralSubstituicao(QWidget* parent = nullptr);

    QLineEdit* edtCodConsulta;
    QToolButton* spbtnPesqCons;
    QPushButton* btnConsulta;
    QLineEdit *edtPaciente, *edtData, *edtHora, *edtTipo;
    QCheckBox *chkExame, *chkConsulta;
    QPlainTextEdit* mmJustif;
    QLineEdit *edtCodPac, *edtNomePac;
    QToolButton* spbtnPesqPac;
    QLineEdit *EditServidor, *edtNomeServidor;
    QToolButton* spbtnPesqServ;
    QPushButton *btnGravar, *btnImprimir, *btnFechar;

    QVariant Tipo;            // type of the given-up request
    QVariant PacienteSubst;   // receiving patient of an existing substitution

    void edtCodConsultaChange();
    void btnConsultaClick();
    void spbtnPesqConsClick();
    void edtCodPacExit();
    void spbtnPesqPacClick();
    void EditServidorExit();
    void spbtnPesqServClick();
    void btnGravarClick();
    void btnImprimirClick();
    // The CPF, " / " and the RG when both are filled, else the one filled.
    static QString JuntaDocumentos(const QString& CPF, const QString& RG);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
