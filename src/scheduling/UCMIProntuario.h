// "Prontuário": a specialist centre doctor writes the record text of the
// consultations held for the centre's appointments, with the patient's
// earlier attendances beside it. Only the record text is ever written.
#pragma once

#include "fCustomBase.h"

#include <QDate>
#include <QVector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TfrmCMIProntuario : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCMIProntuario(QWidget* parent = nullptr);

    QLineEdit* edtCodMed;
    QLineEdit* edtNomeMed;
    QLineEdit* dbedtCodFAA;
    QLineEdit* dbedtCodPac;
    QToolButton* spbtnPac;
    QLineEdit* dbedtData;
    QLineEdit* edtNomePac;
    QLineEdit* edtIdade;
    QPlainTextEdit* dbmemProntuario;
    QPlainTextEdit* memAnteriores;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnFechar;

    struct TConsulta {
        qint64 Cod = 0;
        qint64 Faa = 0;
        qint64 Paciente = 0;
        QDate Data;
        QString Pront;
    };
    // At most twenty, newest first; Atual the row shown.
    QVector<TConsulta> Consultas;
    int Atual = -1;
    qint64 Medico = 0;

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;
    void MostraAnteriores();
    void dbedtCodFAAExit();
    void dbedtCodPacExit();
    void spbtnPacClick();
    void Navegar(const QString& letra);
    void btnGravarClick();
    void btnCancelarClick();
    bool Alterado() const { return m_alterado; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostraLinha();
    bool m_alterado = false;
    bool m_carregando = false;
};
