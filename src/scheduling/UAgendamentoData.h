// "Agendar Consulta Médica por Data": one professional's day at one unit and
// speciality filled with patient after patient, as one request per date
// saved in a transaction of its own.
#pragma once

#include "UAgendaRegras.h"
#include "UAgendaSolicitacao.h"
#include "fCustomBase.h"

#include <QDate>
#include <QSet>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TfrmPesqAgendaFiltro;

class TfrmAgendamentoData : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmAgendamentoData(QWidget* parent = nullptr);

    // Values handed over by a caller (the day agenda).
    qint64 UnidadeInicial = 0, MedicoInicial = 0, EspecialidadeInicial = 0;
    QDate DiaInicial;

    QLineEdit *dbedtCodigo, *dbedtDataSolic;
    QToolButton* spbtnPesqSolic;
    // The request search; its choice (-1 none) is gone to as a typed code.
    void PesquisaSolicitacao();
    QPushButton *btnFirst, *btnPrior, *btnNext, *btnLast;
    QGroupBox *gbDia, *gbPaciente, *gbAgenda;
    QLineEdit* edtData;
    QToolButton* spbtnPesqData;
    // The schedule search for the unit from the day shown; a choice takes
    // its day, speciality and professional.
    void PesqData();
    QLabel* lblDiaSemana;
    QLineEdit *edtCodUnid, *edtNomeUnid, *edtCodEsp, *edtNomeEsp, *edtCodMed, *edtNomeMed;
    QToolButton *spbtnUnid, *spbtnEsp, *spbtnMed;
    QLineEdit *edtCodPac, *edtNomePac, *edtNasc, *edtIdade, *edtFone, *edtSus, *edtSexo;
    QToolButton *spbtnPesqPac, *spbtnNovoPac;
    QPushButton* btnEspera;
    QPushButton *btnMarcar, *btnDesmarcar;
    QTableWidget* grdAgenda;
    QPushButton *btnGravar, *btnCancelar, *btnExcluir, *btnFechar;

    bool SalvaPendencias(bool Pergunta) override;
    void FormShow(QObject* Sender) override;
    // After closing, an open day agenda reloads its day list.
    void FormClose(QObject* Sender, TCloseAction& Action) override;

    void NovaSolicitacao();
    void AplicaValoresIniciais();
    // The request shows no booking (neither stored nor pending).
    bool ListaVazia() const { return m_sol.Novas.isEmpty() && m_codigosGravados.isEmpty(); }
    Q_INVOKABLE void CarregaAgendaDia();
    bool edtDataExit();
    bool ValidaEspecialidade(bool mensagens);
    bool ValidaProfissional(bool mensagens);
    void CarregaPaciente();
    void MarcaHorario();
    void DesmarcaHorario();
    bool VaiParaSolicitacao(qint64 codigo);
    void dbedtCodigoExit();
    void Navega(int passo);         // -2 first, -1 prior, 1 next, 2 last
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnEsperaClick();

    const TSolicitacaoAgenda& Solicitacao() const { return m_sol; }
    const QVector<TVagaAgenda>& Dia() const { return m_dia; }
    QDate Data() const { return m_data; }
    bool Gravada() const { return m_gravada; }
    // The row belongs to the request shown (painted apart).
    bool DaSolicitacao(int linha) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void mostraDia(int linha);
    void habilita(bool habilitada);
    void carregaSolicitacao(qint64 codigo);
    QList<qint64> solicitacoes() const;
    qint64 codigo(const QLineEdit* e) const;
    DbConnection& banco() const { return *Conexao(); }
    void mostraData();

    TSolicitacaoAgenda m_sol;
    QVector<TVagaAgenda> m_dia;
    TPainelPaciente m_pac;
    QList<qint64> m_unidades;
    QSet<qint64> m_codigosGravados;  // stored bookings of the request shown
    QDate m_data;                    // the request's day
    qint64 m_listaEspera = 0;
    QString m_especialidadeMostrada;
    bool m_gravada = false;
    TfrmPesqAgendaFiltro* m_pesqEscala = nullptr;
};
