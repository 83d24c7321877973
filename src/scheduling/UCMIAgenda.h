// "Agendamento de Consultas": a user of a health unit books a patient into a
// doctor's day at the specialist centre; the booking spends one consultation
// of the unit's monthly quota for the speciality, in the current quota
// period or, after the renewal date, in the next one.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QDate>
#include <QDateTime>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TfrmCMIAgenda : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCMIAgenda(QWidget* parent = nullptr);

    QLineEdit* dbedtCodAgenda;
    QLineEdit* dbedtCodEspec;
    QLineEdit* edtNomeEspec;
    QToolButton* spbtnEspec;
    QLineEdit* dbedtData;
    QToolButton* spbtnVagas;
    QLineEdit* dbedtHora;
    QLineEdit* dbedtCodMed;
    QLineEdit* edtNomeMed;
    QToolButton* spbtnMed;
    QLabel* lblStatus;
    QLineEdit* edtCodUnidLogado;
    QLineEdit* edtNomeUnidLogado;
    QLineEdit* dbedtCodUnidCMI;
    QLineEdit* edtNomeUnidCMI;
    QLineEdit* dbedtCodPac;
    QToolButton* spbtnPac;
    QLineEdit* edtNomePac;
    QLineEdit* edtNomeMae;
    QLineEdit* edtEndereco;
    QLineEdit* edtNumero;
    QLineEdit* edtComplemento;
    QLineEdit* edtBairro;
    QLineEdit* edtNascimento;
    QLineEdit* edtCNS;
    QLineEdit* edtFone;
    QPlainTextEdit* dbmemObsv;
    QLabel* lblTotalEspec;
    QLabel* lblSaldoEspec;
    QLabel* lblTotalMed;
    QLabel* lblSaldoMed;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnComprovante;
    QPushButton* btnFechar;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;

    // The unit's recent bookings, shown and walked through (never edited here).
    TClientDataSet* cdsCMIAgenda;

    bool SalvaPendencias(bool Pergunta) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;

    // Field exits (run by leaving the field; tests call them too).
    void dbedtCodAgendaExit();
    void dbedtCodEspecExit();
    void dbedtDataExit();
    void dbedtCodMedExit();
    void dbedtCodPacExit();
    void spbtnEspecClick();
    void spbtnVagasClick();
    void spbtnMedClick();
    void spbtnPacClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnComprovanteClick();
    void btnFecharClick();
    void Navegar(const QString& letra);

    // Starts a new booking: the proposed code, the cleared fields.
    void NovoAgendamento();
    // Doctor's day check at the centre's unit.
    bool VerificaMedico();

    // Session values read at opening.
    int DiasReconsulta = 0;
    QString UnidadeCMI;
    int BloqueiaCota = 0;
    QDate Renovacao;
    // Opening refused (incomplete configuration, or the period ended).
    bool Recusada = false;
    // The next booking stored gets its code here.
    qint64 AgendamentoImprimir = 0;
    bool ProximaCompetencia() const { return m_proxima; }
    bool Exibindo() const { return m_exibindo; }

    // The bookings' journal of this workstation (the user's data folder).
    static QString ArquivoDiario();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString unidadeLogada() const;
    QDate data() const;
    bool dataVazia() const;
    void limpaPaciente();
    void limpaTela();
    void abreAgendamentos();
    void mostraAgendamento();
    bool verificaSaldo(bool naGravacao);
    bool verificaEscala();
    bool grava();
    void gravaDiario(qint64 codigo);
    void recusaAlteracao();

    bool m_avisaDias = true;
    bool m_perguntaProxima = true;
    bool m_pertoRenovacao = false;
    bool m_proxima = false;
    bool m_semCota = false;
    bool m_exibindo = false;
    bool m_carregando = false;
    int m_qtdProx = 0;
    int m_totalEspec = 0;
    int m_saldoEspec = 0;
    qint64 m_codigoProposto = 0;
    QString m_especVerificada;
    QDateTime m_inicio;
};
