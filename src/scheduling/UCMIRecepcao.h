// "Recepção": a patient with a specialist centre appointment arrives; the
// appointment becomes an attendance (an FAA with the doctor's automatic
// procedure) and is marked attended, in one transaction; the FAA is printed.
#pragma once

#include "fCustomBase.h"

#include <QVariant>

class QLineEdit;
class QPushButton;
class QToolButton;

class TfrmCMIRecepcao : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCMIRecepcao(QWidget* parent = nullptr);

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
    QPushButton* btnGravar;
    QPushButton* btnImprimeFAA;
    QPushButton* btnCancelar;
    QPushButton* btnFechar;

    QString UnidadeCMI;
    qint64 Codigo = 0;
    QVariant Faa;
    // The appointment in hand was saved (or cannot be): saves do nothing.
    bool Tratado = true;

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;
    void dbedtCodExit();
    void spbtnCodClick();
    void btnGravarClick();
    void btnImprimeFAAClick();
    void btnCancelarClick();

    struct TResultado {
        qint64 Faa = 0;        // 0: nothing written (the appointment no longer waits)
        bool Existente = false;   // the patient's FAA of that day and doctor reused
    };
    // The reception of one appointment still waiting (SIT 1, not received):
    // the FAA (or the patient's one of that date and doctor), the doctor's
    // one automatic procedure at the centre, the appointment attended.
    // Raises DbError on failure (nothing written).
    static TResultado Recebe(DbConnection& conexao, qint64 agendamento, const QVariant& unidadeSessao,
                             const QVariant& unidadeCmi, const QVariant& usuario, const QDate& hoje);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void limpa();
};
