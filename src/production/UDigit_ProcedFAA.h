// "Digitação Procedimentos": the procedures of the recent FAAs of the user's
// units typed after the fact, one FAA at a time, under the production rules;
// the lines are written with their audit in one transaction.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QSet>

class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QToolButton;
class TDataSetModel;

class TfrmDigit_ProcedFAA : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmDigit_ProcedFAA(QWidget* parent = nullptr);

    QLineEdit* edtProcCod;
    QToolButton* spbtnPesqFAA;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QLineEdit* dbedtData;
    QLineEdit* edtDiaSemana;
    QLineEdit* mskCompet;
    QToolButton* sbtCompetencia;
    QLineEdit* dbedtPac;
    QLineEdit* edtNomePac;
    QLineEdit* edtNascim;
    QLineEdit* edtIdade;
    QLineEdit* edtSexo;          // hidden: the patient's sex for the rules
    QLineEdit* dbedtUnid;
    QLineEdit* edtNomeUnid;
    QLineEdit* edtCodServ;
    QLineEdit* edtNomeServ;
    QToolButton* spbtnPesqServ;
    QLineEdit* edtCodCBO;
    QLineEdit* edtDescCBO;
    QToolButton* spbtnPesqCBO;
    QLineEdit* edtCodProced;
    QLineEdit* edtNomeProced;
    QToolButton* spbtnPesqProced;
    QLineEdit* edtCodServico;
    QLineEdit* edtDescServico;
    QToolButton* spbtnPesqServico;
    QLineEdit* edtCodClass;
    QLineEdit* edtDescClass;
    QToolButton* spbtnPesqClass;
    QLineEdit* edtCodCID;
    QLineEdit* edtDescCID;
    QToolButton* spbtnPesqCID2;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* grdDigProc;
    QLineEdit* edtNomeProcedGrade;
    QPushButton* btnGravar;
    QPushButton* btnFinalizar;
    QPushButton* btnExclui;
    QPushButton* btnFechar;
    TClientDataSet* cdsRecepcao;
    TClientDataSet* cdsProced;

    // Window state.
    QString UltimaCompetencia;       // latest service competence (yyyymm)
    QString CompetenciaServico;      // competence of the service lookups
    QString UnidadesPesquisa;        // "(1,2)"
    qint64 CodigoAlteracao = 0;      // line under change, 0 when none
    bool Encerrada = false;          // competence of the FAA closed

    bool SalvaPendencias(bool Pergunta) override;

    void FormShow(QObject* Sender) override;
    // A refused save on closing keeps the window open with its lines.
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void cdsRecepcaoAfterScroll();
    void edtProcCodEnter();
    void edtProcCodExit();
    void spbtnPesqFAAClick();
    void mskCompetEnter();
    void mskCompetExit();
    void sbtCompetenciaClick();
    void dbedtDataExit();
    void dbedtPacExit();
    void edtCodServEnter();
    void edtCodServExit();
    void edtCodCBOEnter();
    void edtCodCBOExit();
    void edtCodProcedEnter();
    void edtCodProcedChange();
    bool edtCodProcedExit();
    void edtCodServicoEnter();
    void edtCodServicoExit();
    void edtCodClassEnter();
    void edtCodClassExit();
    void edtCodCIDExit();
    void spbtnPesqServClick();
    void spbtnPesqCBOClick();
    void spbtnPesqProcedClick();
    void spbtnPesqServicoClick();
    void spbtnPesqClassClick();
    void spbtnPesqCID2Click();
    void btnMaisClick();
    void grdDigProcDblClick();
    void btnMenosClick();
    void btnGravarClick();
    void btnFinalizarClick();
    bool pFinalizarAtendimento();
    void btnExcluiClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnFecharClick();

    void AtualizaBotaoFinalizar();
    bool PossuiConsulta();
    void LimpaCamposProcedimento(bool comCBO, bool comCID);
    // "Ins", "Alt", "Ret" or three blanks for a row of cdsProced.
    QString Status(int linha) const;
    // The FAA list over that many bound units, then the bound number of days.
    static QString SqlListaFAA(int unidades);
    // The procedure lookup; with the CBO crossing, only those allowed for the
    // CBO (its one mark is bound to the CBO).
    static QString SqlPesquisaProcedimentos(bool cruzaCBO, const QString& cbo);
    // Lines shown (taken-back lines are not).
    int LinhasVisiveis() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString valor(const char* campo) const;
    void abreLinhas();
    void avanca(const QString& letra);
    void posiciona(int linha);
    void recalculaCompetenciaServico();
    bool profissionalUnico();

    QSet<qint64> m_retirados;        // stored lines taken back into the fields
    QSortFilterProxyModel* m_filtro = nullptr;
    TDataSetModel* m_modelo = nullptr;
    qint64 m_faaLinhas = -1;         // FAA whose lines cdsProced holds
    bool m_abrindo = false;
    bool m_movendo = false;
    bool m_fechando = false;
    bool m_procedRecusado = false;
    // The one rule of the procedures typed here, for the entry and for "Item +":
    // active and of individual registration. Its NOME, VALIDA_IDADE, IDADE_MIN
    // and IDADE_MAX; empty when the procedure is not taken.
    QVariantList procedimentoIndividual(const QString& proced) const;
    QString m_profEntrada, m_cboEntrada, m_compEntrada;
};
