// "Relatório de Tipos": every exam type priced at a place, with the place's
// quantity, option and value, grouped by type; and its layout.
#pragma once

#include "fCustomBase.h"
#include "fCustomRel.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class Tfrm_rel_tipo : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit Tfrm_rel_tipo(QWidget* parent = nullptr);
    TReportGroup* Grupo;
    // "Próprio" for P in either case, "Outros" for another value, "Nao Informado" when empty.
    static QString Opcao(const QString& opcao);
};

class Tfrm_relatorio_tipo : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_tipo(QWidget* parent = nullptr);
    QCheckBox *chkExame, *chkLocal, *chkAvancarPagina;
    QLineEdit *edt_Exame, *edt_local;
    QToolButton *spbtnPesqExame, *spbtnPesqLocal;
    QRadioButton *rbCodigo, *rbNome;
    QPushButton *bt_ok, *bt_fechar;
    void bt_okClick();
    QString MontaSQL(QVariantList& params) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
