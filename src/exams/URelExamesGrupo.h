// Two counts of the exam bookings of a period: "Relatório de Exames por
// Grupo" (per unit, place, group and exam) and "Relatório Exames por
// Servidor" (per unit, requesting professional and group, with the value of
// each exam at its place); each analytic or synthetic, with their layouts.
#pragma once

#include "fCustomBase.h"
#include "fCustomRel.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

// The page breaks a layout offers: each unit, or each group of a deeper
// level (the place, the exam group, the professional) on a new page.
struct TQuebrasExame {
    TReportBand* Unidade = nullptr;          // the unit's header
    std::vector<TReportBand*> Niveis;        // the breaks below it, outermost first
    // 0 none, 1 per unit, n > 1 per group of level n - 1 of Niveis.
    void Aplica(int quebra);
};

class TQRRelExamesGrupo1 : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TQRRelExamesGrupo1(QWidget* parent = nullptr);
    TQuebrasExame Quebras;
};

class TQRRelExamesGrupo2 : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TQRRelExamesGrupo2(QWidget* parent = nullptr);
    TQuebrasExame Quebras;
};

class TQRRelExamesServidor1 : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TQRRelExamesServidor1(QWidget* parent = nullptr);
    TQuebrasExame Quebras;
};

class TQRRelExamesServidor2 : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TQRRelExamesServidor2(QWidget* parent = nullptr);
    TQuebrasExame Quebras;
};

class TfrmRelExamesGrupo : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmRelExamesGrupo(QWidget* parent = nullptr);
    QLineEdit *mk_data_inicial, *mk_data_final;
    QCheckBox *chkUnidade, *chkLocal, *chkGrupo;
    QLineEdit *edtUnidade, *edtLocal, *edtGrupo;
    QToolButton *spbtnPesqUnid, *spbtnPesqLocal, *spbtnPesqGrupo;
    // rgOpcoes: 0 "Analítico", 1 "Sintético"; rgQuebra: "Sem Quebra", "Por Unidade", "Por Local", "Por Grupo".
    QButtonGroup *rgOpcoes, *rgQuebra;
    QPushButton *btnImprime, *btnFechar;
    void FormShow(QObject* Sender) override;
    void btnImprimeClick();
    QString MontaSQL(QVariantList& params) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TfrmRelExamesServidor : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmRelExamesServidor(QWidget* parent = nullptr);
    QLineEdit *mk_data_inicial, *mk_data_final;
    QCheckBox *chkUnidade, *chkServidor, *chkGrupo;
    QLineEdit *edtUnidade, *edtServidor, *edtGrupo;
    QToolButton *spbtnPesqUnid, *spbtnPesqServidor, *spbtnPesqGrupo;
    // rgOpcoes: 0 "Analítico", 1 "Sintético"; rgQuebra: "Sem Quebra", "Por Unidade", "Por Servidor";
    // rgFiltrarData: 0 "Data Solicitação", 1 "Data do Exame".
    QButtonGroup *rgOpcoes, *rgQuebra, *rgFiltrarData;
    QPushButton *btnImprime, *btnFechar;
    void FormShow(QObject* Sender) override;
    void btnImprimeClick();
    QString MontaSQL(QVariantList& params) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
