// The specialist centre's printed lists: appointments of a period by
// situation, quotas per unit, consultations against reconsultations, the
// doctor's statement, the quota conference against a recount and the paid
// consultations; the selection windows and their layouts.
#pragma once

#include "fCustomBase.h"
#include "fCustomRel.h"
#include "fSelRelBase.h"

class QButtonGroup;
class QCheckBox;
#include <QGroupBox>
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// "  Seleção  ": the period (or only its final date) and the code lists of
// units, specialities, doctors and patients that a window asks for.
class TSelecaoCMI : public QGroupBox {
    Q_OBJECT
public:
    enum { fUnidade = 1, fEspecialidade = 2, fMedico = 4, fPaciente = 8 };
    // singular: the search titles "Unidade" and "Especialidade" (the doctor's statement).
    TSelecaoCMI(QWidget* parent, int filtros, bool comDataInicial, bool singular = false);

    QLineEdit* mk_data_inicial = nullptr;
    QLineEdit* mk_data_final = nullptr;
    QCheckBox *ckUnidade = nullptr, *ckEspecialidade = nullptr, *ckMedico = nullptr, *ckPaciente = nullptr;
    QLineEdit *edtUnidade = nullptr, *edtEspecialidade = nullptr, *edtMedico = nullptr, *edtPaciente = nullptr;
    QToolButton *spbtnUnidade = nullptr, *spbtnEspecialidade = nullptr, *spbtnMedico = nullptr, *spbtnPaciente = nullptr;

    // The ticked lists on the columns given (an empty column skips its list),
    // every code bound; a list holding anything but codes and ranges is
    // refused and the print ends there.
    QString Filtros(const QString& unidade, const QString& especialidade, const QString& medico,
                    const QString& paciente, QVariantList& params) const;
    // The older windows' checks: "Data inicial ou data final inválida." and
    // "Data de entrada é maior do que data de saída."; true when refused.
    bool PeriodoRecusado() const;
    QDate Inicial() const;
    QDate Final() const;

    void PesquisaUnidade();
    void PesquisaEspecialidade();
    void PesquisaMedico();
    void PesquisaPaciente();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_singular;
};

// Base of the five windows on the custom base: the selection on top, the
// window's own options beside each other under it, "&Imprimir" and "&Fechar".
class TfrmSelCMIBase : public TfrmCustomBase {
    Q_OBJECT
public:
    TSelecaoCMI* gbSelecao;
    QHBoxLayout* Opcoes;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    void FormShow(QObject* Sender) override;
    virtual void btnImprimirClick() = 0;

protected:
    TfrmSelCMIBase(const QString& nome, const QString& titulo, int filtros, bool comDataInicial, bool singular,
                   QWidget* parent);
    // " Ordem " with "Data", "Agenda" and "Paciente".
    QGroupBox* CriaOrdem(int marcado);
    QString Ordem(const QString& data, const QString& agenda, const QString& paciente) const;

public:
    QRadioButton *rbData = nullptr, *rbAgenda = nullptr, *rbPaciente = nullptr;
};

// ---------------------------------------------------------------- layouts

class TqrCMIAgendamentos : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TqrCMIAgendamentos(QWidget* parent = nullptr);
    TReportGroup* GrupoUnidade;
    TReportGroup* GrupoEspecialidade;
};

class TqrCMICotaUPS : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TqrCMICotaUPS(QWidget* parent = nullptr);
};

class TqrCMIReconsultas : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TqrCMIReconsultas(QWidget* parent = nullptr);
};

class TqrCMIExtratoMedico : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TqrCMIExtratoMedico(QWidget* parent = nullptr);
};

class Tfrmqr_CMIConferencia : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrmqr_CMIConferencia(QWidget* parent = nullptr);
};

// The paid consultations under unit, speciality and doctor.
class TqrCMIConsPagas : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TqrCMIConsPagas(QWidget* parent = nullptr);
};

// ---------------------------------------------------------------- windows

class TfrmSel_CMIAgendamentos : public TfrmSelCMIBase {
    Q_OBJECT
public:
    explicit TfrmSel_CMIAgendamentos(QWidget* parent = nullptr);
    QRadioButton *rbAgendamento, *rbRegistro;
    QButtonGroup* rgSituacao;
    void FormShow(QObject* Sender) override;
    void btnImprimirClick() override;
    QString MontaSQL(QVariantList& params) const;
    // The situation items, in the order of the radio group.
    static const QStringList& Situacoes();
};

class TfrmSel_CMICotasUPS : public TfrmSelCMIBase {
    Q_OBJECT
public:
    explicit TfrmSel_CMICotasUPS(QWidget* parent = nullptr);
    void FormShow(QObject* Sender) override;
    void btnImprimirClick() override;
    QString MontaSQL(QVariantList& params) const;
};

class TfrmSel_CMIReconsultas : public TfrmSelCMIBase {
    Q_OBJECT
public:
    explicit TfrmSel_CMIReconsultas(QWidget* parent = nullptr);
    void btnImprimirClick() override;
    QString MontaSQL(QVariantList& params) const;
};

class TfrmSel_CMIExtrato : public TfrmSelCMIBase {
    Q_OBJECT
public:
    explicit TfrmSel_CMIExtrato(QWidget* parent = nullptr);
    void btnImprimirClick() override;
    QString MontaSQL(QVariantList& params) const;
};

class TfrmSel_CMIConsPagas : public TfrmSelCMIBase {
    Q_OBJECT
public:
    explicit TfrmSel_CMIConsPagas(QWidget* parent = nullptr);
    void btnImprimirClick() override;
    QString MontaSQL(QVariantList& params) const;
};

class TfrmSel_CMIConferencia : public TfrmSelRelBase {
    Q_OBJECT
public:
    explicit TfrmSel_CMIConferencia(QWidget* parent = nullptr);
    TSelecaoCMI* gbSelecao;
    QCheckBox* ckDiferentes;
    void FormShow(QObject* Sender) override;
    void pImprimir() override;
    QString MontaSQL(QVariantList& params) const;
};
