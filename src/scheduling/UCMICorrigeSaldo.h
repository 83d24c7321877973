// "Correção de Saldo da CMI": the administrator recounts one balance row of
// the specialist centre from its bookings and writes the corrected current
// balance and next-period count.
#pragma once

#include "fCustomBase.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmCMICorrigeSaldo : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCMICorrigeSaldo(QWidget* parent = nullptr);

    QLineEdit* edtCodEspec;
    QLineEdit* edtNomeEspec;
    QLineEdit* edtCodUnid;
    QLineEdit* edtNomeUnid;
    QLineEdit* edtDtInicial;
    QLineEdit* edtDtFinal;
    QLineEdit* edtTotal;
    QLabel* lblProxima;
    QLabel* lblAtual;
    QLabel* lblGravado;
    QLabel* lblCalculado;
    QLabel* lblDigitado;
    QLineEdit* edtGravadoProx;
    QLineEdit* edtCalculadoProx;
    QLineEdit* edtDigitadoProx;
    QLineEdit* edtGravadoAtual;
    QLineEdit* edtCalculadoAtual;
    QLineEdit* edtDigitadoAtual;
    QPushButton* btnCalcular;
    QPushButton* btnGravar;
    QPushButton* btnImprimir;
    QPushButton* btnFechar;

    // The balance row from the closing grid.
    void Recebe(const QString& codEspec, const QString& nomeEspec, const QString& codUnid, const QString& nomeUnid,
                const QString& saldo, const QString& proxima, const QString& total, qint64 codSaldo, const QDate& renovacao);
    qint64 CodSaldo = 0;

    void btnCalcularClick();
    void btnGravarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostraDicas();
    void travaDigitados(bool travados);
};
