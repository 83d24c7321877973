// "Fluxo Atendimento": the choices of the flow report (stage, period,
// professional, ordering) and its printing.
#pragma once

#include "fCustomBase.h"

#include <QDate>
#include <QVariantList>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmSelRelFluxoAtendimento : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmSelRelFluxoAtendimento(QWidget* parent = nullptr);

    enum TTipo { tpRecepcao, tpTriagem, tpConsulta };
    enum TOrdem { orNenhum, orMaisRecente, orMaisAntigo, orFAA, orPaciente, orProfissional };

    QComboBox* cboTipo;
    QDateEdit* dtpInicio;
    QDateEdit* dtpTermino;
    QLineEdit* edtCodProfissional;
    QLineEdit* edtNomeProfissional;
    QToolButton* spbtnPesqProfissional;
    QComboBox* cboOrdenar;
    QPushButton* spbtnImprimir;
    QPushButton* bbtnFechar;

    // The report's query and the values it binds, for the current choices.
    void MontaSQL(QString& sql, QVariantList& parametros) const;

    void FormShow(QObject* Sender) override;
    void edtCodProfissionalExit();
    void spbtnPesqProfissionalClick();
    void spbtnImprimirClick();
    void bbtnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
