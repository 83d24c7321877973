// "Consulta Saldos": for one health unit and one month, how much of each
// place's quota (money and number of exams) the bookings have used and what
// remains; printed with TfrmRel_SaldosExames.
#pragma once

#include "fCustomBase.h"

#include <QStringList>
#include <QVector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

class TfrmSaldos : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmSaldos(QWidget* parent = nullptr);
    ~TfrmSaldos() override;

    QLineEdit* mskCompetencia;
    QToolButton *spbtnMesAnterior, *spbtnMesSeguinte;
    QComboBox* cbUnidade;
    QStringList CodigosUnidade;   // parallel to cbUnidade
    QPushButton *btnConsultar, *btnImprimir, *btnFechar;
    QTableWidget* dbgSaldos;

    // The balance of the last consult: CODIGO, NOME, VAL_TOTAL, VAL_USADO,
    // VAL_SALDO, QTD_TOTAL, QTD_USADO, QTD_SALDO.
    static const QStringList CamposSaldo;
    QVector<QVariantList> Saldos;
    // The quota statement of the last consult, with its values in the text.
    QString SqlCotas;

    void FormShow(QObject* Sender) override;
    void mskCompetenciaExit();
    void spbtnMesAnteriorClick();
    void spbtnMesSeguinteClick();
    void cbUnidadeChange();
    void Consulta();
    void btnImprimirClick();

private:
    void mostraSaldos();
    bool m_preenchendo = false;
};
