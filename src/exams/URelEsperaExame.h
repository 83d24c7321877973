// "Relatório Lista de Espera Exames": the exam waiting list of a period, by
// date or grouped per unit, place and exam, with the days each entry waited;
// and its two layouts.
#pragma once

#include "fCustomBase.h"
#include "fCustomRel.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmRel_ExameEsperaData : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_ExameEsperaData(QWidget* parent = nullptr);
};

class TfrmRel_ExameEsperaTipo : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_ExameEsperaTipo(QWidget* parent = nullptr);
    TReportGroup* Grupo;
};

class Tfrm_relatorio_espera_ex : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_espera_ex(QWidget* parent = nullptr);
    QLineEdit *mk_data_inicial, *mk_data_final;
    QCheckBox *chkUnidade, *chkExame, *chkLocal, *chkAvancarPagina;
    QLineEdit *edt_unidade, *edt_tipo, *edt_local;
    QToolButton *spbtnPesqUnid, *spbtnPesqExame, *spbtnPesqLocal;
    QButtonGroup *rgOrdenar, *rgListar;
    QPushButton *bt_ok, *bt_fechar;
    void FormShow(QObject* Sender) override;
    void bt_okClick();
    QString MontaSQL(QVariantList& params) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
