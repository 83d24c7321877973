// "Reconsulta ou Transferência do Agendamento": from a booking of the
// specialist centre, a reconsultation (after an attended one, spending one
// of the unit's quota) or a transfer (a booked one to another day or doctor).
// The source booking is closed and a new one points back to it, in one
// transaction.
#pragma once

#include "fCustomBase.h"

#include <QDate>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

class TfrmCMIAlterAgenda : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCMIAlterAgenda(QWidget* parent = nullptr);

    QRadioButton* rbReconsulta;
    QRadioButton* rbTransferencia;
    QLineEdit* dbedtCodOrig;
    QToolButton* spbtnPesqOrig;
    QLineEdit* edtPaciente;
    QLineEdit* edtEspec;
    QLineEdit* edtMedicoOrig;
    QLineEdit* edtDataOrig;
    QPlainTextEdit* dbmemObsv;
    QLineEdit* edtCodNova;
    QLineEdit* dbedtData;
    QToolButton* spbtnVagas;
    QLineEdit* dbedtHora;
    QLineEdit* dbedtCodMed;
    QLineEdit* edtNomeMed;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnComprovante;
    QPushButton* btnFechar;

    bool SalvaPendencias(bool Pergunta) override;
    void FormShow(QObject* Sender) override;

    void OpcaoClick();
    void spbtnPesqOrigClick();
    void dbedtCodOrigExit();
    void spbtnVagasClick();
    // The new day chosen: date (dd/mm/yyyy), doctor and hour, with the notices.
    void DefineNovoDia(const QString& data, const QString& medico, const QString& hora);
    void btnGravarClick();
    void btnCancelarClick();
    void btnComprovanteClick();

    QString UnidadeCMI;
    int DiasReconsulta = 0;
    bool Recusada = false;
    bool Gravado() const { return m_gravado; }
    // Code the insert gave the new booking (0 before a save).
    qint64 NovoAgendamento() const { return m_novo; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int opcao() const;   // 0 reconsultation, 1 transfer, -1 none
    void limpaOrigem();
    void habilita();
    bool verificaMedico(const QDate& data, qint64 medico);
    bool grava();

    QButtonGroup* m_grupo = nullptr;
    int m_opcaoAnterior = -1;
    bool m_carregada = false;
    bool m_gravado = false;
    qint64 m_cod = 0, m_med = 0, m_pac = 0;
    int m_espec = 0, m_sit = 0;
    QDate m_data;
    qint64 m_novo = 0;
};
