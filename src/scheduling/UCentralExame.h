// "Central de Marcação - Agendar Consultas": a booking of the referral
// centre's item mode, marked at once, with its items per place, agreement
// and type under the agreements' monthly limits, and the waiting-list entry
// it takes. Booking, items and the entry are written together.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDataSetModel;
class TDateEdit;
class TDBDateEdit;

class TfrmCentralExame : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCentralExame(QWidget* parent = nullptr);

    TClientDataSet* cdsCentralAgenda;
    TClientDataSet* cdsItens;
    TDataSetModel* modeloItens = nullptr;

    QLineEdit* dbedtCodAgend;
    QToolButton* spbtnPesqCod;
    TDBDateEdit* dbedtDtMarcacao;
    QComboBox* cbxClassifRisco;
    // patient
    QLineEdit* dbedtCodPac;
    QToolButton *spbtnPesqPac, *spbtnListaEspera;
    QLineEdit *dbedtNomePac, *dbedtMae, *dbedtEndereco, *dbedtBairro, *dbedtNasc, *dbedtCNS, *dbedtCPF, *edtIdade;
    // requesting professional
    QLineEdit *dbedtMedSolic, *dbedtNomeSolic;
    QToolButton *spbtnPesqMed, *spbtnCriaMed;
    // item entry
    QLineEdit *edtCodLocal, *edtNomeLocal, *edtCodConv, *edtNomeConv, *edtCodTipo, *edtNomeTipo;
    QToolButton *spbtnPesqLocal, *spbtnCriaLocal, *spbtnPesqConv, *spbtnCriaConv, *spbtnPesqTipo, *spbtnCriaTipo;
    TDateEdit* mskConsulta;
    QLineEdit *mskHora, *edtQuant, *edtValor, *edtSubTotal, *edtObsv;
    QLabel* lblOrienta;
    QFrame* pnlOrienta;
    QLabel* lblTituloOrienta;
    QPlainTextEdit* mmOrienta;
    QPushButton *btnMais, *btnMenos;
    QTableView* grdItens;
    QLineEdit *dbedtConvNome, *dbedtHoraItem, *dbedtObsvItem;
    // summary
    QLabel *lblPeriodo, *lblLocal, *lblValorLocal, *lblConvenio, *lblValorConvenio, *lblTipo, *lblValorTipo;
    // attendance
    QCheckBox* chkNaoComparecimento;
    QPlainTextEdit* dbmmObsvComparec;
    QCheckBox* chkImprimir;
    QPushButton *btnGravar, *btnCancelar, *btnExcluir, *btnFirst, *btnPrior, *btnNext, *btnLast, *btnComprovante, *btnHistorico,
        *btnFechar;
    QMenu* popupComprov;

    bool SomenteLeitura = false;
    qint64 CodigoAtual = -1;          // the booking the receipt prints
    qint64 EsperaCod = 0;             // the waiting-list entry taken for this booking (0: none)
    double LimiteConvenio = 0;        // CENTRALCONVENIOS.LIMITE of the item's agreement
    int QuantidadeMensal = 0;         // CENTRALTIPOXCONVENIOS.QUANT of the item's agreement and type

    void FormShow(QObject* Sender) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    bool SalvaPendencias(bool Pergunta) override;
    void NovoAgendamento();
    void AjustaItens();
    void LimpaItem(bool todos);
    void AtualizaResumo();
    bool VerificaQuantidadeMensal();

    void cdsCentralAgendaAfterScroll();
    void dbedtCodAgendEnter();
    void dbedtCodAgendExit();
    void spbtnPesqCodClick();
    void dbedtCodPacExit();
    void spbtnPesqPacClick();
    void spbtnListaEsperaClick();
    void dbedtMedSolicExit();
    void spbtnPesqMedClick();
    void dbedtDtMarcacaoEnter();
    void edtCodLocalExit();
    void spbtnPesqLocalClick();
    void edtCodConvExit();
    void spbtnPesqConvClick();
    void edtCodTipoExit();
    void spbtnPesqTipoClick();
    void mskConsultaEnter();
    void mskConsultaExit();
    void mskHoraExit();
    void edtQuantExit();
    void edtValorExit();
    void btnMaisClick();
    void btnMenosClick();
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void popupComprovPopup();
    void btnComprovanteClick();
    void btnHistoricoClick();
    void MostraOrientacoes(bool mostra);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDate hoje() const;
    QDate marcacao() const;
    bool emEdicao() const;
    void editaAgendamento();
    void abreItens();
    void mostraPaciente(const QVariant& pac);
    void contextoHistorico();
    void navega(const QString& letra);
    // One try of the write: booking, items and the taken entry together.
    void grava();
    TDataSetState m_estadoCodigo = TDataSetState::dsBrowse;
    QString m_codigoEntrada;
    qint64 m_codigoTomado = 0;        // code a refused save of this new booking took from the generator
};
