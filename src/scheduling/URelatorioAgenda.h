// "Relatorio Consultas Agendadas" and "Relatorio Lista de Espera": the
// booked consultations (with age, confirmation, booking user and, for the
// accounting, the consultation's value) and the waiting list of a period,
// grouped by unit, speciality and professional; and their layouts.
#pragma once

#include "fCustomBase.h"
#include "fCustomRel.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// Layout of the booked consultations (A4 portrait).
class Tfrm_rel_agenda : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrm_rel_agenda(QWidget* parent = nullptr);
    TReportGroup* Grupo;
};

// Layout of the waiting list (A4 portrait).
class Tfrm_rel_espera : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrm_rel_espera(QWidget* parent = nullptr);
    TReportGroup* Grupo;
};

// The selection both windows share.
class TfrmRelatorioAgendaBase : public TfrmCustomBase {
    Q_OBJECT
public:
    QGroupBox* gbSelecao;
    QLineEdit *mk_data_inicial, *mk_data_final;
    QCheckBox *ckUnidade, *ckEspecialidade, *ckMedico;
    QLineEdit *edtUnidade, *edtEspecialidade, *edtMedico;
    QToolButton *spbtnUnidade, *spbtnEspecialidade, *spbtnMedico;
    QGroupBox* gbOpcoes;
    QCheckBox* ckAvancarPagina;
    QGroupBox* rgOrdem;
    QRadioButton *rbData, *rbNome;
    QPushButton *bt_ok, *bt_fechar;

    void FormShow(QObject* Sender) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;
    void mk_data_inicialExit();
    void mk_data_finalExit();
    void PesquisaUnidade();
    void PesquisaEspecialidade();
    void PesquisaMedico();
    virtual void bt_okClick() = 0;

protected:
    TfrmRelatorioAgendaBase(const QString& nome, const QString& titulo, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // " and ..." of the ticked lists on the three columns, codes bound.
    QString filtros(const QString& unidade, const QString& especialidade, const QString& medico, QVariantList& params);
    QString ordem(const QString& data, const QString& paciente) const;

private:
    void pesquisa(QCheckBox* check, QLineEdit* edit, const QString& titulo, const QString& chave, const QString& campo,
                  const QString& coluna, const QString& sql);
};

class Tfrm_relatorio_agenda : public TfrmRelatorioAgendaBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_agenda(QWidget* parent = nullptr);
    QCheckBox* ckContabil;
    void FormShow(QObject* Sender) override;
    void bt_okClick() override;
    // The statement of the print with its values.
    QString MontaSQL(QVariantList& params);
};

class Tfrm_relatorio_espera : public TfrmRelatorioAgendaBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_espera(QWidget* parent = nullptr);
    void bt_okClick() override;
    QString MontaSQL(QVariantList& params);
};
