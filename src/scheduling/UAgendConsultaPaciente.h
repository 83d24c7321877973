// "Agendar Consulta Médica por Paciente": one patient booked into free slots
// of one professional's schedule at one unit, on as many days as needed, as
// one request per patient saved in a transaction of its own. Also runs
// modally to move a booking of the day agenda (AgendaTransferencia).
#pragma once

#include "UAgendaRegras.h"
#include "UAgendaSolicitacao.h"
#include "fCustomBase.h"

#include <QDate>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;

class TfrmAgendConsultaPaciente : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmAgendConsultaPaciente(QWidget* parent = nullptr);

    // The day booked in transfer mode, an invalid date when nothing was
    // booked or the window was cancelled.
    static QDate AgendaTransferencia(const QDate& diaTransferido, qint64 medico, qint64 especialidade, qint64 unidade,
                                     qint64 paciente);
    // Tests: runs once the transfer window is shown, in place of its modal
    // loop; a window still open when it returns counts as cancelled.
    static inline std::function<void(TfrmAgendConsultaPaciente&)> AoExibirTransferencia;

    // Values handed over by a caller (the day agenda).
    qint64 UnidadeInicial = 0, MedicoInicial = 0, EspecialidadeInicial = 0;
    QDate DiaInicial;

    QLineEdit *dbedtCodigo, *dbedtDataSolic;
    QToolButton* spbtnPesqSolic;
    // The request search; its choice (-1 none) is gone to as a typed code.
    void PesquisaSolicitacao();
    QPushButton *btnFirst, *btnPrior, *btnNext, *btnLast;
    QGroupBox* gbPaciente;
    QLineEdit *edtCodPac, *edtNomePac, *edtNasc, *edtIdade, *edtFone, *edtSus, *edtSexo;
    QToolButton *spbtnPesqPac, *spbtnNovoPac;
    QPushButton* btnEspera;
    QLineEdit *edtCodUnid, *edtNomeUnid, *edtCodEsp, *edtNomeEsp, *edtCodMed, *edtNomeMed;
    QToolButton *spbtnUnid, *spbtnEsp, *spbtnMed;
    QGroupBox *gbEscala, *gbConsultas, *gbAgenda;
    QPushButton *btnAnoAnt, *btnMesAnt, *btnMesProx, *btnAnoProx;
    QComboBox *cmbMes, *cmbAno;
    QTableWidget *grdEscala, *grdConsultas, *grdAgenda;
    QPushButton *btnMarcar, *btnDesmarcar;
    QWidget *pnlPadrao, *pnlTransferencia;
    QPushButton *btnGravar, *btnCancelar, *btnExcluir, *btnFechar, *btnGravarTransf, *btnCancelarTransf;

    bool SalvaPendencias(bool Pergunta) override;
    void FormShow(QObject* Sender) override;
    // After closing, an open day agenda reloads its day list.
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;

    void NovaSolicitacao();
    void AplicaValoresIniciais();
    // The request shows no booking (neither stored nor pending).
    bool ListaVazia() const { return m_consultas.isEmpty(); }
    // The day selected in the month list when the month shown holds it.
    void SelecionaDia(const QDate& dia);
    void CarregaEscalaMes();
    void CarregaAgendaDia();
    bool CarregaUnidade();
    bool CarregaEspecialidade();
    bool CarregaProfissional();
    void CarregaPaciente();
    void MarcaHorario();
    void DesmarcaHorario();
    // Moves to a stored request (saving the current one with the question
    // first); a code without a request begins a new one. False: the save
    // kept the current request.
    bool VaiParaSolicitacao(qint64 codigo);
    void dbedtCodigoExit();
    void Navega(int passo);         // -2 first, -1 prior, 1 next, 2 last
    void MudaMes(int meses);
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnFecharClick();
    void btnGravarTransfClick();
    void btnEsperaClick();

    const TSolicitacaoAgenda& Solicitacao() const { return m_sol; }
    const QVector<TVagaAgenda>& Dia() const { return m_dia; }
    bool Gravada() const { return m_gravada; }
    bool Transferencia() const { return m_transferencia; }
    int AnoMaximo() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TConsulta {
        TReservaAgenda Reserva;
        QString Status, Tipo, Medico, Especialidade;
        qint64 Unidade = 0;
    };
    void montaTela();
    void ajustaBloqueio();
    void mostraConsultas();
    void mostraDia(int linha);
    void habilitaAgenda(bool habilitada);
    void carregaSolicitacao(qint64 codigo);
    QList<qint64> solicitacoes() const;
    QDate dataEscalaSelecionada() const;
    qint64 codigo(const QLineEdit* e) const;
    DbConnection& banco() const { return *Conexao(); }

    TSolicitacaoAgenda m_sol;
    QVector<TVagaAgenda> m_dia;
    QList<TConsulta> m_consultas;
    TPainelPaciente m_pac;
    QList<qint64> m_unidades;
    qint64 m_listaEspera = 0;   // the waiting-list entry the patient came from
    bool m_gravada = false;
    bool m_transferencia = false;
    QDate m_diaTransferido, m_diaEscolhido;
    struct TChaveEscala {
        QDate ini, fim;
        qint64 unid = -1, esp = -1, med = -1;
        bool operator==(const TChaveEscala&) const = default;
    } m_chaveEscala;
    bool m_escalaAberta = false;
    bool m_carregando = false;
    bool m_fechando = false;
};
