// Reports of the cervical preventive exams: the exams done in a period by
// professional, the overdue women (TfrmSel_ExamePreventivo), and the overdue
// women by age band or in the fertile age (TfrmSel_PreventivoIdade).
#pragma once

#include "fCustomRel.h"
#include "fSelRelBase.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QToolButton;

class TfrmRel_ExamePrev_Realizado : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_ExamePrev_Realizado(QWidget* parent = nullptr);
};

class TfrmRel_ExamePrev_Atrasado : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_ExamePrev_Atrasado(QWidget* parent = nullptr);
};

class TfrmRel_PreventivoIdade : public TfrmCustomRel {
    Q_OBJECT
public:
    // Grouped by the age band (GRUPO) or not grouped.
    TfrmRel_PreventivoIdade(bool porFaixa, QWidget* parent = nullptr);
};

class TfrmSel_ExamePreventivo : public TfrmSelRelBase {
    Q_OBJECT
public:
    explicit TfrmSel_ExamePreventivo(QWidget* parent = nullptr);
    ~TfrmSel_ExamePreventivo() override;

    QLineEdit *mk_data_inicial, *mk_data_final, *edt_paciente, *edt_Func;
    QCheckBox *ck_paciente, *ck_Func, *chkAtrasado;
    QToolButton *spbtnPesqPac, *spbtnPesqFunc;

    void FormShow(QObject* Sender) override;
    void mk_dataExit();
    void spbtnPesqPacClick();
    void spbtnPesqFuncClick();
    void chkAtrasadoClick();
    void pImprimir() override;
    QString SqlRealizado() const;
    QString SqlAtrasado() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TfrmSel_PreventivoIdade : public TfrmSelRelBase {
    Q_OBJECT
public:
    explicit TfrmSel_PreventivoIdade(QWidget* parent = nullptr);
    ~TfrmSel_PreventivoIdade() override;

    QLineEdit *mk_data_inicial, *mk_data_final;
    QRadioButton *rbFaixaEtaria, *rbPeriodoFertil;
    QTableWidget* strgrdPrevetivo;   // five rows of " Mínima" and " Máxima"

    void FormShow(QObject* Sender) override;
    void rgFiltroClick();
    void strgrdPrevetivoExit();
    void pImprimir() override;
    // The report's statement; empty (after the message) when no band is typed.
    QString Sql();
};
