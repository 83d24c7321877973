// "Cancelamento de Consulta / Agenda": a booked or received appointment of
// the specialist centre that did not or will not take place (cancelled by
// the patient, by the secretariat, or a no-show) gives its quota back to its
// unit and loses the FAA a reception made, in one transaction.
#pragma once

#include "fCustomBase.h"

#include <QDate>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TfrmCMICancelam : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCMICancelam(QWidget* parent = nullptr);

    QLineEdit* dbedtCod;
    QToolButton* spbtnCod;
    QLineEdit* edtCodPac;
    QLineEdit* edtNomePac;
    QLineEdit* edtCodMed;
    QLineEdit* edtNomeMed;
    QLineEdit* edtCodEspec;
    QLineEdit* edtNomeEspec;
    QLineEdit* edtCodUnid;
    QLineEdit* edtNomeUnid;
    QLineEdit* edtData;
    QLineEdit* edtHora;
    QRadioButton* rbPaciente;
    QRadioButton* rbSecretaria;
    QRadioButton* rbNaoCompareceu;
    QButtonGroup* rgMotivo;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnFechar;

    QString UnidadeCMI;
    // The appointment in hand.
    qint64 Codigo = 0;
    int Situacao = 0;
    QVariant Faa;
    bool Bloqueado = true;

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;
    void dbedtCodExit();
    void spbtnCodClick();
    void btnGravarClick();
    void btnCancelarClick();

    // The cancellation of one appointment with the situation it was loaded
    // in: 5 by the patient, 6 by the secretariat, 7 no-show. False (nothing
    // written) when another station changed the appointment meanwhile;
    // raises DbError on failure.
    static bool Cancela(DbConnection& conexao, qint64 codigo, int situacaoLida, int novaSituacao, const QVariant& usuario);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void limpa();
};
