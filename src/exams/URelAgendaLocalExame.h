// Two exam listings: "Relatório da Agenda" (the bookings of a competence by
// date) and "Locais de Exames" (the exam places with their address); with
// their layouts.
#pragma once

#include "fCustomBase.h"
#include "fCustomRel.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// One line per booking; "Quantidade" prints 1 for each.
class Tfrm_rel_agenda_ex : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrm_rel_agenda_ex(QWidget* parent = nullptr);
};

class Tfrm_relatorio_agenda_ex : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_agenda_ex(QWidget* parent = nullptr);
    QLineEdit* msk_competencia;
    QCheckBox *chkExame, *chkLocal, *chkAvancarPagina;
    QLineEdit *edt_tipo, *edt_local;
    QToolButton *spbtnPesqExame, *spbtnPesqLocal;
    QRadioButton* rbCodigo;
    QPushButton *bt_ok, *bt_fechar;
    void FormShow(QObject* Sender) override;
    // False (with "Competência Inválida!") for a filled competence that is no month.
    bool msk_competenciaExit();
    void bt_okClick();
    QString MontaSQL(QVariantList& params) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// One block per place; a name looked up and not found prints "Nao Informado".
class Tfrm_rel_local : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrm_rel_local(QWidget* parent = nullptr);
};

class TfrmRel_LocalExame : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmRel_LocalExame(QWidget* parent = nullptr);
    QCheckBox *chkLocal, *chkCidade, *chkBairro, *chkAvancarPagina;
    QLineEdit *edt_local, *edt_cidade, *edt_bairro;
    QToolButton *spbtnPesqLocal, *spbtnPesqCidade, *spbtnPesqBairro;
    QRadioButton *rbCodigo, *rbNome;
    QPushButton *bt_ok, *bt_fechar;
    void bt_okClick();
    QString MontaSQL(QVariantList& params) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
