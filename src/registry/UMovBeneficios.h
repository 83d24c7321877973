// "Movimentação de Benefícios": the social benefits granted to a patient, one
// header (CABMVBENEFICIO) with its items (MVBENEFICIOS), the patient's social
// data written back to his record, and the receipts of the report generator.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QToolButton;
class TDBDateEdit;
class TDateEdit;
class TNumEdit;

// Handlers here are plain member functions with no slots section, so string-based SLOT()
// connections cannot find them; connections need member pointers or lambdas.
class TFrmMovBeneficios : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TFrmMovBeneficios(QWidget* parent = nullptr);

    // --- header
    QLineEdit* DbeCodigoMov;
    QToolButton* spbtnPesqMov;
    QLineEdit* dbedtCodPac;
    QToolButton* spbtnPesqPac;
    QToolButton* spbtnCriaPac;
    QToolButton* spbtnCadSimplPac;
    QLineEdit* edtNomePac;
    TDBDateEdit* DbeDataSolicitacao;
    TDBDateEdit* DbeDataAutorizacao;
    QLineEdit* dbedtCOD_FARMACIA;
    QToolButton* spbtnPesqFarmacia;
    QLineEdit* edtNomeFarmacia;
    QPlainTextEdit* DbeObservacao;
    QListWidget* lstMedicamentos;

    // --- patient block
    QLineEdit* edtNascimento;
    QLineEdit* edtIdade;
    QLineEdit* edtBolsaFam;
    QLineEdit* edtCodBairro;
    QToolButton* spbtnPesqBairro;
    QLineEdit* edtNomeBairro;
    QLineEdit* edtCodRua;
    QToolButton* spbtnPesqRua;
    QLineEdit* edtNomeRua;
    QLineEdit* edtCep;
    QLineEdit* edtNumero;
    QLineEdit* edtFone;
    QLineEdit* edtCelular;
    QLineEdit* edtNFil;
    QLineEdit* edtNomeMae;
    QLineEdit* edtNomePai;
    QLineEdit* edtCPF;
    QPlainTextEdit* memStatusFin;
    QPushButton* btnPrograma;
    QTableView* dbgProgramas;
    QLineEdit* edtObsPrograma;

    // --- item entry
    QLineEdit* edtCodClass;
    QToolButton* spbtnPesqClass;
    QLineEdit* edtNomeClass;
    QLineEdit* edtCodBenef;
    QToolButton* spbtnPesqBenef;
    QLineEdit* edtNomeBenef;
    TNumEdit* edtValorUnit;
    TNumEdit* edtQuantidade;
    QLineEdit* edtNFNumero;
    TDateEdit* edtNFData;
    QPushButton* btnLimpaNF;
    QPushButton* BtnAddItem;
    QPushButton* BtnExcluiItem;
    QTableView* dbgItens;

    // --- value block
    TNumEdit* edtPorcentagem;
    TNumEdit* edtValorAutorizado;
    TNumEdit* edtTotalSolicitado;

    // --- buttons
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QPushButton* btnGravar;
    QMenu* pmGravar;
    QAction* mniGravarInserir;
    QAction* mniGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;
    QPushButton* btnComprov1;
    QPushButton* btnComprov2;
    QMenu* pmComprov1;
    QMenu* pmComprov2;
    QCheckBox* chkImprimirAposGravar;

    // Header and items sit in separate datasets, so moving to another header does not by itself
    // imply that the item rows follow.
    TClientDataSet* cdsCabMvBeneficio;
    TClientDataSet* cdsMvBeneficios;
    TClientDataSet* cdsProgramas;
    // A view placed on this proxy reports proxy rows. Map an index with mapToSource before using
    // it on the source model: once sorted or filtered, row 0 on screen may be row 4 underneath.
    QSortFilterProxyModel* filtroItens;

    // --- window state
    bool SomenteLeitura = false;
    bool PacienteAlterado = false;
    QString TextoAnterior;
    QString RotuloPaciente = QStringLiteral("Paciente");
    TDataSetState EstadoAnterior = TDataSetState::dsBrowse;
    QString CodigoAnterior;
    double PorcentagemAnterior = 0;
    // Upper limit of the authorised value: the requested total (negative: none).
    double TetoAutorizado = -1;

    // --- operations
    bool SalvaPendencias(bool Pergunta) override;
    void NovoMovimento();
    void CarregaMovimento();
    void TotalizaSolicitado();
    void LimpaItem();
    void EditaItem();
    // The receipt is chosen by a plain int, which pmComprovPopup takes too; both must agree on the
    // numbering, as the type rules out no value.
    void ImprimeComprovante(int modelo);
    // Being const, it can be called for a figure without altering the window's own members. The
    // sum is a double: 0.1 + 0.2 comes out slightly above 0.3, so limit checks need a tolerance.
    double TotalSolicitado() const;

    // --- handlers
    void FormShow(QObject* Sender) override;
    void DbeCodigoMovEnter();
    void DbeCodigoMovExit();
    void spbtnPesqMovClick();
    // Invokable, so it can also be called by name through the meta-object. A rename would still
    // compile while such a call failed at run time.
    Q_INVOKABLE void dbedtCodPacExit();
    void spbtnPesqPacClick();
    // Don't connect a button's clicked(bool) straight to this: the checked state would arrive as
    // completo. Pass the choice explicitly, for instance from a lambda.
    void AbreCadastroPaciente(bool completo);
    void edtBolsaFamExit();
    void PesquisaNIS();
    // The field arrives as an argument, so one handler can serve several patient fields.
    void CampoPacienteEnter(QObject* Sender);
    void CampoPacienteExit(QObject* Sender);
    void edtCodBairroExit();
    void edtCodRuaExit();
    void spbtnPesqBairroClick();
    void spbtnPesqRuaClick();
    void dbedtCOD_FARMACIAExit();
    void spbtnPesqFarmaciaClick();
    void DbeDataSolicitacaoExit();
    void DbeDataAutorizacaoExit();
    void edtCodClassExit();
    void spbtnPesqClassClick();
    void edtCodBenefExit();
    void spbtnPesqBenefClick();
    void AbreCadastroBeneficio();
    void edtNFDataExit();
    void btnLimpaNFClick();
    void BtnAddItemClick();
    void BtnExcluiItemClick();
    void edtPorcentagemChange();
    void edtValorAutorizadoChange();
    void edtPorcentagemEnter();
    void edtPorcentagemExit();
    void MostraListaMedicamentos();
    void InsereMedicamento();
    void btnProgramaClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void btnGravarClick();
    void BtnCancelarClick();
    void btnExcluirClick();
    void btnFecharClick();
    void btnComprov1Click();
    void btnComprov2Click();
    void pmComprovPopup(int modelo);

protected:
    // Sees events only of objects on which this filter was installed. Returning true swallows the
    // event, so whatever is not handled must go on to the base class.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void limpaPaciente();
    void carregaPaciente();
    void reabreItens();
    void reabreProgramas();
    // Both fields and the query come from the caller, so one routine can serve different code and
    // name pairs.
    void mostraNome(QLineEdit* codigo, QLineEdit* nome, const QString& sql);
    void editaCabecalho();
    bool localiza(const QString& codigo);
    // Success is reported only through the result, and the compiler does not force callers to
    // check it.
    bool gravaNoBanco();
    void atualizaValores(double porcentagem, double autorizado);
    // The share typed holds while items come and go: the authorised value follows the requested total.
    void seguePorcentagem();
    bool m_mostrandoValores = false;
    // Starts empty, meaning no patient loaded. Codes are compared as text, so "1" and "01" count
    // as different.
    QString m_pacienteCarregado;   // code whose data the patient block shows
};
