// "Relatório de Pactuação": for one health unit and competence, the
// quantities of the procedures agreed on with the health authorities,
// grouped and totalled; read from f_gera_proced_bpa.
#pragma once

#include "fCustomBase.h"
#include "fCustomRel.h"

class QLineEdit;
class QPushButton;
class QToolButton;

// The layout over its own in-memory rows (Grupo, Procedimento, Nome,
// Quantidade), one group per Grupo with its total.
class TqrRelPactuacao : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TqrRelPactuacao(QWidget* parent = nullptr);
    // One agreement row; the name is cut to the field's 50 characters.
    void AdicionaLinha(const QString& grupo, const QString& procedimento, const QString& nome, qint64 quantidade);
};

class TfrmRelPactuacao : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmRelPactuacao(QWidget* parent = nullptr);

    QLineEdit* edtCompet;
    QLineEdit* edtCodUnid;
    QLineEdit* edtNomeUnid;
    QToolButton* spbtnPesqUnid;
    QPushButton* Button1;
    QPushButton* Button2;

    void FormShow(QObject* Sender) override;
    void edtCodUnidExit();
    void spbtnPesqUnidClick();
    void Button1Click();
    void Button2Click();

    // The group of an agreed procedure ("" for any other code).
    static QString GrupoDoProcedimento(const QString& procedimento);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
