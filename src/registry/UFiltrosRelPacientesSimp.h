// "Relatório de Pacientes Simplificado": living patients with their voter
// registration, CPF and address; filters, column choices and a grouping.
#pragma once

#include "fCustomBase.h"

#include <QVariantList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// The widget pointers are public and have no default initialisers, so none may be used before the
// form's construction code has assigned it.
class TFrmFiltrosRelPacientesSimp : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TFrmFiltrosRelPacientesSimp(QWidget* parent = nullptr);

    QCheckBox* chkPaciente;        QLineEdit* edtPaciente;        QToolButton* spbtnPesqPac;
    QCheckBox* chkCidade;          QLineEdit* edtCidade;          QToolButton* spbtnPesqCidade;
    QCheckBox* chkBairro;          QLineEdit* edtBairro;          QToolButton* spbtnPesqBairro;
    QCheckBox* chkLograd;          QLineEdit* edtLograd;          QToolButton* spbtnPesqLograd;
    QCheckBox* ChkZonaEleitoral;   QLineEdit* EdtZonaEleitoral;
    QCheckBox* ChkSecaoEleitoral;  QLineEdit* EdtSecaoEleitoral;
    QCheckBox* ChkIdade;           QLineEdit* edtIdadeIni;        QLineEdit* edtIdadeFim;
    QCheckBox* ck_sexo;            QComboBox* cbx_sexo;
    QCheckBox* ChkCampoCodPac;
    QCheckBox* ChkCampoNomePac;
    QCheckBox* ChkCampoCPF;
    QCheckBox* ChkCampoTitulo;
    QCheckBox* ChkCampoMunicipio;
    QCheckBox* ChkCampoBairro;
    QCheckBox* ChkCampoRuas;
    QCheckBox* ChkCampoNumero;
    QCheckBox* ChkAvancar;
    QCheckBox* ChkZebrado;
    QCheckBox* ChkTituloInformado;
    // A QButtonGroup is a plain QObject that manages which of its buttons is checked and draws
    // nothing itself. Showing, hiding or placing the options therefore means working on the
    // buttons or their container.
    QButtonGroup* RdgAgrupar;
    QButtonGroup* RdgOrdenacao;
    QPushButton* BtnImprimir;
    QPushButton* BtnSair;

    void FormShow(QObject* Sender) override;
    void BtnImprimirClick();
    void BtnSairClick();
    // The statement with its bound values.
    QString MontaSQL(QVariantList& parametros) const;

protected:
    // Returning true stops the event before the watched widget sees it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
};
