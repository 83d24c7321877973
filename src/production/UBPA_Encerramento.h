// "Encerramento Mensal de BPA": one row per unit and competence that has
// production (COMPET_UPS); the marked rows are closed when the individual
// production of their competences passes the consistency check.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QHash>
#include <QSet>
#include <QVariant>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;
class TfrmBPA_Consistencia;

class TfrmBPA_Encerramento : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmBPA_Encerramento(QWidget* parent = nullptr);
    ~TfrmBPA_Encerramento() override;

    QLineEdit* edtCompet;              // read-only, "mm/yyyy"
    QToolButton* spbtnAnterior;        // one month back
    QCheckBox* ckbApenasAtual;         // "Apenas Competência Atual"
    QTableView* dbgrdEncerramento;
    QLineEdit* edtQuantidade;          // "Quantidade.:"
    QLineEdit* edtAviso;               // "Consultando ...", "Aguarde ..."
    QProgressBar* pbEncerramento;
    QLabel* lblStatus;
    QPushButton* btnAtualizar;
    QPushButton* btnMarcar;
    QPushButton* btnEncerrar;          // "Reabrir" on a closed row
    QPushButton* btnProcedimentos;
    QPushButton* btnRelatorio;
    QPushButton* btnFechar;
    TClientDataSet* cdsEncerramento;

    // Rows waiting in the grid before they are applied.
    static constexpr int LoteInsercao = 50;
    int LotesAplicados = 0;

    void FormShow(QObject* Sender) override;
    void btnAtualizarClick();
    void btnMarcarClick();
    void btnEncerrarClick();
    void btnProcedimentosClick();
    void btnRelatorioClick();
    // Off: the UNID_COD of every marked row, each followed by ", ".
    // On: marks every marked row closed.
    QString ProcessaMarcadas(bool Encerra);
    // The findings window of the last check (kept until the next one).
    TfrmBPA_Consistencia* Consistencia() const { return m_consistencia.get(); }
    int LinhasVerificadas = 0;        // individual lines the last check walked
    QString CompetenciaAnoMes() const;

private:
    void abreGrade();
    bool aplica();
    void atualizaBotao();
    void mostraQuantidade();
    // Where the check finds the fields of the lines.
    struct TColunasLinha { int tipo, pac, func, proced, idade; };
    static TColunasLinha colunasDasLinhas(const TClientDataSet& l);
    void leCadastros(TfrmBPA_Consistencia& c, const TColunasLinha& col, bool cnsObrigatorio);
    // Checks line r (from 0) of the slice.
    void checaLinha(TfrmBPA_Consistencia& c, int r, const TColunasLinha& col, bool validaIdade, bool validaSexo,
                    bool cnsObrigatorio);

    // What the check reads of each patient, professional and procedure,
    // read once per run.
    struct TPacienteLido { QString nome, nasc, nsus, sexo; bool cnsValido = true; };
    struct TProcedimentoLido { QVariant min, max; QString validaIdade, sexo; bool existe = false; };
    QHash<QString, TPacienteLido> m_pacientes;
    QHash<QString, QString> m_cns;
    QHash<QString, TProcedimentoLido> m_procedimentos;
    QSet<qint64> m_pacsPedidos, m_funcsPedidos;   // codes already asked for

    TDataSetModel* m_modelo = nullptr;
    std::unique_ptr<TfrmBPA_Consistencia> m_consistencia;
    bool m_tabelaVazia = false;
    // A run lets timers and posted events in while it reads: a press that
    // arrives so (a delayed click) waits for no second run inside the first.
    bool m_executando = false;
};
