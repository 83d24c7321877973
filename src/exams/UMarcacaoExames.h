// "Agendar Exames": a health unit books exams for a patient (request date,
// unit, professional, CBO, then one item per exam at a place under the money,
// quantity and daily quotas), and browses, deletes and prints earlier
// bookings. A booking is the set of AGENDA_EXAME rows of one unit,
// professional, patient and request date.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QDate>
#include <QMap>
#include <QVector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;

class TFrmMarcacaoExames : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TFrmMarcacaoExames(QWidget* parent = nullptr);
    ~TFrmMarcacaoExames() override;

    TClientDataSet* cdsAgenda;   // the bookings reachable by navigation
    TClientDataSet* cdsItens;    // the items of the booking shown

    QLineEdit* edtDataSolic;
    QLineEdit* edtDataExame;
    QToolButton* spbtnCotas;
    QLineEdit* edtDataConsulta;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QLineEdit* edtUnidade;
    QLineEdit* edtNomeUnidade;
    QLineEdit* edtProfissional;
    QLineEdit* edtNomeProfissional;
    QLineEdit* edtCBO;
    QLineEdit* edtNomeCBO;
    QPlainTextEdit* memObs;
    QLineEdit* edtCodPac;
    QLineEdit* edtNomePac;
    QLineEdit* edtCartaoSUS;
    QLineEdit* edtNasc;
    QLabel* lblIdade;
    QLineEdit* edtFone;
    QLineEdit* edtCelular;
    QLineEdit* edtEmail;
    QLineEdit* edtBairro;
    QPlainTextEdit* memObsPac;
    QPushButton* btnEspera;
    QPushButton* btnHistorico;
    QLineEdit* edtLocal;
    QLineEdit* edtNomeLocal;
    QLineEdit* edtTipo;
    QLineEdit* edtNomeTipo;
    QLineEdit* edtProced;
    QCheckBox* chkPrefeitura;
    QCheckBox* chkEmergencia;
    QLineEdit* edtHora;
    QLineEdit* edtValorExame;
    QLabel* lblOrientacoes;
    QFrame* pnlOrientacoes;
    QLabel* lblTituloOrientacoes;
    QPlainTextEdit* memOrientacoes;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* grdItens;
    QLabel* lblUsadoTotal;
    QLabel* lblSaldoTotal;
    QLabel* lblUsadoUnidade;
    QLabel* lblSaldoUnidade;
    QLabel* lblQtdUsada;
    QLabel* lblQtdSaldo;
    QLabel* lblNormalTotal;
    QLabel* lblNormalUsada;
    QLabel* lblNormalSaldo;
    QLabel* lblEmergTotal;
    QLabel* lblEmergUsada;
    QLabel* lblEmergSaldo;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnImprimir;
    QPushButton* btnComprov;
    QPushButton* btnFechar;

    // Waiting-list entry the booking comes from; "0" for none.
    QString CodListaExame = QStringLiteral("0");
    // Remaining places of the day chosen in the daily-quota lookup (0: none chosen).
    int RestaNormal = 0;
    int RestaEmergencia = 0;

    bool SalvaPendencias(bool Pergunta) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;

    // Handlers.
    bool edtDataSolicExit();
    bool edtDataExameExit();
    bool edtDataConsultaExit();
    bool edtHoraExit();
    bool edtUnidadeExit();
    bool edtProfissionalExit();
    void edtCBOEnter();
    void edtCBOExit();
    Q_INVOKABLE void edtCodPacExit(QObject* Sender = nullptr);
    void edtLocalExit();
    void edtTipoExit();
    void btnEsperaClick();
    void spbtnCotasClick();
    // The guidance of the type typed (or of the current item) while the mouse is over its label.
    void MostraOrientacoes(bool mostra);
    // The booking search (F2 on the request date): shows the booking of the row chosen.
    void PesquisaAgendamento();
    void btnHistoricoClick();
    void btnMaisClick();
    void btnMenosClick();
    void btnGravarClick();
    void btnExcluirClick();
    void btnComprovClick();
    void btnImprimirClick();
    // Searches (F2) and registers (F3) of the code fields.
    void PesquisaCampo(QLineEdit* campo);
    void CadastroCampo(QLineEdit* campo);
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnFecharClick();

    // The month of the booking, "mm/yyyy" of the exam date ("00/0000" after
    // an empty or invalid one).
    QString Mes() const { return m_mes; }
    // Usage lists of the month, rebuilt from the database.
    void CarregaUso();
    // Money and quantity balance; false when the item is refused.
    bool SaldoFinanceiro(bool mensagens, bool pendentes);
    // Daily quotas of the place on the exam date; false when the item is refused.
    bool CotasDiarias(bool mostra, bool verifica);
    // Shows the booking of the current line of the booking list.
    void MostraAgendamento();
    void AbreAgenda();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void carregaItens();
    void limpaTela();
    void novoAgendamento();
    void limpaPaciente();
    void navega(const QString& letra);
    bool temItensPendentes() const;
    bool agendamentoGravado() const;
    QList<qint64> unidadesPermitidas() const;
    QString unidadesSql() const;
    double usoUnidade(qint64 local) const;
    // The money used by the saved rows, read again (the items added stay).
    void LeUsoGravado();
    double usoPrefeitura(qint64 local) const;
    void avisaDuplicidade();
    bool gravaItens(QString& comando, QString& erro);

    TDataSetModel* m_modeloItens = nullptr;
    QString m_mes;
    QString m_dataAnteriorSolic, m_dataAnteriorExame;
    bool m_obsEditada = false;
    bool m_carregando = false;
    bool m_saindo = false;   // an exit handler is running
    // Money used per place in the month: by the booking's unit, by the municipality.
    QMap<qint64, double> m_usoUnidade, m_usoPrefeitura;
    struct TItemUso {
        qint64 local, tipo;
        double valor;
    };
    QVector<TItemUso> m_itensUso;   // items added since the lists were built
    double m_usoPrefeituraComItem = 0, m_saldoPrefeituraAposItem = 0;
    double m_usoUnidadeAtual = 0, m_cotaUnidadeAtual = 0;
};
