// Windows of the vaccination listings: opened vials of a period, the card
// calendar, the campaigns of a period and the vaccination card of patients.
// They share the movement report's controls: code lists, period, "Avançar
// Página", "&Imprimir" and "&Fechar".
#pragma once

#include "fCustomBase.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// None of the control pointers in these windows has a default value, so each constructor has to
// assign its own before any method or event reads them.
class Tfrm_relatorio_aberta : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_aberta(QWidget* parent = nullptr);
    QLineEdit* mk_data_inicial;
    QLineEdit* mk_data_final;
    QCheckBox* ck_vacina;
    QLineEdit* edt_vacina;
    QPushButton* spbtnPesqVacina;
    QCheckBox* ck_avancar;
    QRadioButton* rd_nome;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;
    // Overridden here and in the campaign window, the two that hold mk_data_inicial and
    // mk_data_final; the other two have no dates and no override.
    void FormShow(QObject* Sender) override;
    void bt_okClick();
    void spbtnPesqVacinaClick();

protected:
    // Qt calls this for the objects the filter is installed on; returning true stops the event
    // from reaching them, so unhandled events must go on to the base class.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class Tfrm_relatorio_calendario : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_calendario(QWidget* parent = nullptr);
    QCheckBox* ck_vacina;
    QLineEdit* edt_vacina;
    QPushButton* spbtnPesqVacina;
    QCheckBox* ck_avancar;
    QRadioButton* rd_nome;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;
    // A plain public method, so it can run without a click on bt_ok.
    void bt_okClick();
    void spbtnPesqVacinaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class Tfrm_relatorio_campanha : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_campanha(QWidget* parent = nullptr);
    QLineEdit* mk_data_inicial;
    QLineEdit* mk_data_final;
    QCheckBox* ck_vacina;
    QLineEdit* edt_vacina;
    QPushButton* spbtnPesqVacina;
    // The campaign list has its own check box, edit and search button, apart from the vaccine trio
    // above.
    QCheckBox* ck_campanha;
    QLineEdit* edt_campanha;
    QPushButton* spbtnPesqCamp;
    QCheckBox* ck_avancar;
    // Only this window offers two radio buttons; the others have rd_nome alone.
    QRadioButton* rd_codigo;
    QRadioButton* rd_data;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;
    void FormShow(QObject* Sender) override;
    void bt_okClick();
    void spbtnPesqVacinaClick();
    void spbtnPesqCampClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Selects by patient, vaccine and the type in cbx_tipo, with no period.
class Tfrm_relatorio_vacinacao : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_vacinacao(QWidget* parent = nullptr);
    QCheckBox* ck_paciente;
    QLineEdit* edt_paciente;
    QPushButton* spbtnPesqPac;
    QCheckBox* ck_vacina;
    QLineEdit* edt_vacina;
    QPushButton* spbtnPesqVac;
    QComboBox* cbx_tipo;      // "Todas", "1ª Dose", "2ª Dose", "3ª Dose", "1º Reforço", "2º Reforço"
    QCheckBox* ck_avancar;
    QRadioButton* rd_nome;
    QPushButton* bt_ok;
    QPushButton* bt_fechar;
    void bt_okClick();
    void spbtnPesqPacClick();
    void spbtnPesqVacClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
