// "Laudo para Solicitação de Autorização de Internação Hospitalar": the
// request for a hospital admission of a patient (LAUDOINTHOSP), with the
// requesting and executing establishments, the clinical justification, the
// requested procedure, the external-cause data and the authorizing
// professional; printed on the national form (TfrmRel_LaudoHospitalar).
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QDate>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TFieldDataLink;

class TfrmLaudoInt_Hospitalar : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmLaudoInt_Hospitalar(QWidget* parent = nullptr);

    // --- header
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QLineEdit* dbedtData;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QTabWidget* pgcLaudo;
    QWidget* tbsIdentificacao;
    QWidget* tbsJustificativa;
    QWidget* tbsProcedimento;

    // --- "Identificação"
    QLineEdit* dbedtEstSol;
    QToolButton* spbtnPesqEstSol;
    QToolButton* spbtnCriaEstSol;
    QLineEdit* dbedtCnesSol;
    QLineEdit* dbedtEstExe;
    QToolButton* spbtnPesqEstExe;
    QToolButton* spbtnCriaEstExe;
    QLineEdit* dbedtCnesExe;
    QGroupBox* gbPaciente;
    QLineEdit* dbedtCodPac;
    QToolButton* spbtnPesqPac;
    QToolButton* spbtnCriaPac;
    QToolButton* spbtnCadSimplPac;
    QLineEdit* edtNomePac;
    QLineEdit* dbedtPront;
    QLineEdit* dbedtResp;
    QLineEdit* edtCNS;
    QLineEdit* edtNasc;
    QLineEdit* edtSexo;
    QLineEdit* edtFone;
    QLineEdit* edtCodRua;
    QLineEdit* edtNomeRua;
    QLineEdit* edtNumero;
    QLineEdit* edtComplemento;
    QLineEdit* edtCodBairro;
    QLineEdit* edtNomeBairro;
    QLineEdit* edtCodCidade;
    QLineEdit* edtNomeCidade;
    QLineEdit* edtIBGE;
    QLineEdit* edtUF;
    QLineEdit* edtCep;
    QLineEdit* edtMae;

    // --- "Justificativa da Internação"
    QPlainTextEdit* dbmmSintClinicos;
    QPlainTextEdit* dbmmJustif;
    QPlainTextEdit* dbmmResExames;
    QLineEdit* dbedtCid10Princ;
    QToolButton* spbtnCid10Princ;
    QLineEdit* edtDescrCid10Princ;
    QLineEdit* dbedtCid10Sec;
    QToolButton* spbtnCid10Sec;
    QLineEdit* edtDescrCid10Sec;
    QLineEdit* dbedtCid10CA;
    QToolButton* spbtnCid10CA;
    QLineEdit* edtDescrCid10CA;
    QLineEdit* dbedtDiagInicial;

    // --- "Procedimento Solicitado"
    QLineEdit* dbedtProced;
    QToolButton* spbtnPesqProced;
    QLineEdit* edtNomeProced;
    QComboBox* dbcbClinica;
    QComboBox* dbcbCarater;
    QComboBox* dbcbTpDoc;
    QLineEdit* dbedtNDoc;
    QComboBox* dbcbNomeProf;
    QLineEdit* dbedtDtSolicit;
    QGroupBox* dbrgTpAcid;
    QButtonGroup* grpTpAcid;
    QLineEdit* dbedtCnpjSeg;
    QLineEdit* dbedtNBilhete;
    QLineEdit* dbedtSerie;
    QLineEdit* dbedtCnpjEmp;
    QLineEdit* dbedtCnaeEmp;
    QLineEdit* dbedtCbor;
    QGroupBox* dbrgVinculo;
    QButtonGroup* grpVinculo;
    QComboBox* dbcbProfAut;
    QToolButton* spbtnCadProfAut;
    QLineEdit* dbedtCodOrgaoEm;
    QComboBox* dbcbTpDocAut;
    QLineEdit* dbedtNDocAut;
    QLineEdit* dbedtDtAut;

    // --- buttons
    QPushButton* btnGravar;
    QPushButton* btnImprimir;
    QPushButton* btnExcluir;
    QPushButton* btnCancelar;
    QPushButton* btnComprov;
    QMenu* popComprov;
    QPushButton* btnFechar;

    TClientDataSet* cdsLaudo;

    bool SomenteLeitura = false;
    int DiasConsulta = 30;          // requests of the last days loaded
    TDataSetState EstadoAnterior = TDataSetState::dsBrowse;
    QString CodigoAnterior;

    // Starts a new request.
    void NovoLaudo();
    // Clears the read-only patient fields.
    void LimpaDadosPaciente();
    // Printed field 10: the mother or the person responsible for the patient.
    static QString TextoResponsavel(const QString& sexo, const QString& mae, const QString& responsavel);
    // Printed field 12: street, number, complement and neighbourhood; empty
    // without the street or the neighbourhood.
    static QString TextoEndereco(const QVariant& nomeRua, const QString& numero, const QString& complemento,
                                 const QVariant& nomeBairro);

    bool SalvaPendencias(bool Pergunta) override;

    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    void spbtnPesqEstSolClick();
    void spbtnPesqEstExeClick();
    void spbtnCriaEstSolClick();
    void spbtnCriaEstExeClick();
    void spbtnPesqPacClick();
    void AbreCadastroPaciente(bool completo);
    void dbedtCodPacExit();
    void PesquisaCid(QLineEdit* campo);
    void CidExit(QLineEdit* campo);
    void spbtnPesqProcedClick();
    void dbedtProcedExit();
    void tbsProcedimentoShow();
    void dbcbNomeProfChange();
    void dbcbProfAutChange();
    void spbtnCadProfAutClick();
    void dbedtNDocExit();
    void CnpjExit(QLineEdit* campo);
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnImprimirClick();
    void btnComprovClick();
    void popComprovPopup();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnFecharClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void abreLaudos();
    void localiza(const QString& codigo);
    void mostraRegistro();
    void carregaPaciente();
    void carregaProfissionais();
    void carregaAutorizadores();
    void mostraProcedimento(bool verifica);
    void editaLaudo();
    void escreve(const QString& campo, const QVariant& valor);
    QLineEdit* descricaoCid(QLineEdit* campo) const;
    void mostraOpcao(QButtonGroup* grupo, const QString& campo);
    void opcaoClicada(QButtonGroup* grupo, const QString& campo, int id);

    bool m_conflitoChave = false;
    // The code a new request was proposed and the code it was saved under.
    QString m_codigoProposto, m_codigoGravado;
    QDate m_limite;                 // requests after this date are loaded
};
