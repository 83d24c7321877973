// "Processo": the sanitary processes of the establishments, numbered per
// year by the generator (or typed out of sequence), with the visits
// attached to the current process.
#pragma once

#include "DataSet.h"
#include "URecebeEstabelecimento.h"
#include "fCustomBase.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;

class TfrmProcesso : public TfrmCustomBase, public IRecebeEstabelecimento {
    Q_OBJECT
public:
    explicit TfrmProcesso(QWidget* parent = nullptr);

    TClientDataSet* cdsProcesso;
    TClientDataSet* cdsVisitas;
    QLineEdit* edtAno;
    QLineEdit* edtNumero;
    QToolButton* spbtnPesqProcesso;
    QLineEdit* dbedtEstab;
    QLineEdit* edtNomeEstab;
    QToolButton* spbtnPesqEstab;
    QToolButton* spbtnCriaEstab;
    QComboBox* cbStatus;
    QLineEdit* dbedtDtInic;
    QLineEdit* dbedtDtTerm;
    QLineEdit* dbedtObsv;
    QTableView* dbgVisitas;
    QPlainTextEdit* mmObsVisita;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;

    bool SomenteLeitura = false;

    void NovoParaEstabelecimento(int codigoEstabelecimento) override;
    bool SalvaPendencias(bool Pergunta) override;
    void FormShow(QObject* Sender) override;
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void edtAnoExit();
    void edtNumeroExit();
    void spbtnPesqProcessoClick();
    void dbedtEstabExit();
    void spbtnPesqEstabClick();
    void spbtnCriaEstabClick();
    void cbStatusChange();
    void AposMover();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void navega(const QString& letra);
    void insere(int ano, int numero);
    bool aplica();
    int anoSessao() const;

    bool m_saiuNumero = false;      // the number box was left since the last save
    bool m_foraSequencia = false;   // a typed number that did not exist is being created
    int m_estabEntregue = 0;        // establishment handed by another window
    bool m_conflitoChave = false;
};
