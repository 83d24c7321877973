// Full patient register: one patient of PACIENTES at a time with its child
// lists (programs, continuous medicines, allergies, diseases, covenants,
// groups, prison sentences), its family and the pregnancy date.
#pragma once

#include "DataSet.h"
#include "fCustomBase.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TDateEdit;
class TDBDateEdit;

// Handlers work on cdsPaciente as the single copy of the loaded patient: bound boxes show its
// fields, and code that changes a field calls editaPaciente first. Boxes that hold only a
// looked-up name, the age or the full certificate number are derived from it and have to be
// refreshed by the handler that changes their source. Focus and key events arrive through
// eventFilter, which picks the handler for the widget concerned.
class TfrmPaciente : public TfrmCustomBase {
    Q_OBJECT
    // The patient hand-back (TRet_Pac) reaches the register through these.
    Q_PROPERTY(int Origem MEMBER Origem)
    Q_PROPERTY(QString CodigoRetorno MEMBER CodigoRetorno)
public:
    explicit TfrmPaciente(QWidget* parent = nullptr);

    // --- window fields
    bool SomenteLeitura = false;
    int Origem = 0;
    QString CodigoRetorno;
    QString CodigoInicial = QStringLiteral("0");
    QString CodigoAnterior;
    // Name as it stood when the name box gained the focus. The exit compares against it to tell a
    // rename from a mere visit, and puts it back when the user may not rename.
    QString NomeAnterior;
    // Text of the pregnancy date on entering its box; a different text on leaving is what marks
    // the patient as edited.
    QString DataGestanteAnterior;
    QString CodigoBrasil;
    // While true, a key typed in the district or street box with no city name on screen sends the
    // user back to the city box. It starts true, so the demand holds until a city exit decides
    // otherwise.
    bool ExigeMunicipio = true;
    QString FoneObrigatorio, CPFObrigatorio, TituloObrigatorio, RGObrigatorio, SUSObrigatorio,
        ProntuarioObrigatorio;

    // --- datasets
    TClientDataSet* cdsNavegacao;     // codes of every patient (the code box moves it)
    TClientDataSet* cdsPaciente;      // the patient loaded
    TClientDataSet* cdsProgramas;
    TClientDataSet* cdsPacMed;
    TClientDataSet* cdsAlergias;
    TClientDataSet* cdsDoencas;
    TClientDataSet* cdsConvenios;
    TClientDataSet* cdsGrupos;
    TClientDataSet* cdsPenas;
    TClientDataSet* cdsEtnia;
    TClientDataSet* cdsMunicNasc;
    TClientDataSet* cdsFamiliares;

    // --- header
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QLineEdit* dbedtNome;
    QCheckBox* dbchkAtivo;
    QPushButton* btnGravar;
    QPushButton* btnExcluir;
    QPushButton* btnCancelar;
    QPushButton* btnFechar;
    QPushButton* btnCartao;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QTabWidget* pgcPaciente;
    QWidget* tsCadastrais;
    QWidget* tsDocumentos;
    QWidget* tsEndereco;
    QWidget* tsEnfermidades;
    QWidget* tsProgramas;
    QWidget* tsFamilia;
    QWidget* tsAssistSocial;
    QWidget* tsConvenios;
    QWidget* tsContatos;
    QWidget* tsApenado;

    // --- Cadastrais
    QLineEdit* dbedtPai;
    QLineEdit* dbedtCodPai;
    QLineEdit* dbedtMae;
    QLineEdit* dbedtCodMae;
    TDBDateEdit* dbedtNasc;
    // Derived from the birth date and the session date, and emptied when the birth date is not
    // valid.
    QLineEdit* edtIdade;
    QLabel* imgAniversario;
    QComboBox* dbcbSexo;
    QComboBox* dbcbTipoSan;
    QComboBox* dbcbFatRh;
    QComboBox* cbRaca;
    // Enabled just for a race that RacaIndigena accepts; with another race both the choice and the
    // COD_ETNIA it stored are cleared.
    QComboBox* cbEtnia;
    QLineEdit* dbedtFilhos;
    QLineEdit* dbedtNSUS;
    QLabel* lblNSUS;
    QComboBox* cbECivil;
    QComboBox* cbEscolaridade;
    QComboBox* cbFreqEscola;
    QLineEdit* dbedtRenda;
    QLineEdit* dbedtUPS;
    QLineEdit* edtNomeUPS;
    QComboBox* dbcbProfissao;
    // Leaving this box runs the same zero padding as leaving dbedtNumCartao.
    QLineEdit* dbedtMatric;
    QLabel* lblMatric;
    QLineEdit* dbedtLocalTrabalho;
    QComboBox* cbMunicNasc;
    QLineEdit* dbedtPeso;
    QLineEdit* dbedtAltura;
    QCheckBox* dbchkDoador;
    // Enabled by the donor tick; removing the tick also clears the stored date.
    TDBDateEdit* dbedtDtDoador;
    QCheckBox* dbchkFalecido;
    // This box and the two after it, place and cause, are enabled and disabled together by
    // dbchkFalecido.
    TDBDateEdit* dbedtDtFalecido;
    QLineEdit* dbedtObitoLocal;
    QLineEdit* dbedtObitoCausa;

    // --- Documentos
    QLineEdit* dbedtPIS;
    QLineEdit* dbedtCPF;
    QLabel* lblCPF;
    QWidget* grpIdentidade;
    QLineEdit* dbedtRG;
    QLineEdit* dbedtRGComp;
    QLineEdit* dbedtRGPais;
    // Follows the country code while there is one and is then read-only; it opens for typing when
    // the code is left blank.
    QLineEdit* edtNomePais;
    QComboBox* dbcbRGUF;
    TDBDateEdit* dbedtRGData;
    QComboBox* cbOrgaoRG;
    QLabel* lblRGNumero;
    QLabel* lblRGUF;
    QLabel* lblRGData;
    QLabel* lblRGOrgao;
    QWidget* grpCertidao;
    QComboBox* cbTipoCertidao;
    // The number in one piece. It has no column of its own here: leaving it splits it into nine
    // columns, and leaving one of the part boxes joins them again.
    QLineEdit* edtCertMatricula;
    QLineEdit* dbedtCartorio;
    QLineEdit* dbedtAcervo;
    QLineEdit* dbedtRegCivil;
    QLineEdit* dbedtCertAno;
    QLineEdit* dbedtLivro;
    QLineEdit* dbedtFolha;
    QLineEdit* dbedtTermo;
    QLineEdit* dbedtDigito;
    TDBDateEdit* dbedtCertData;
    QLineEdit* dbedtNumCartao;
    QLineEdit* dbedtTitulo;
    QLabel* lblTitulo;
    QLineEdit* dbedtZona;
    QLineEdit* dbedtSecao;

    // --- Endereço
    QWidget* pnlEndereco;
    QLabel* lblDomicilio;
    QComboBox* dbcbUF;
    QLineEdit* dbedtCidade;
    // More than a label: an empty text here means that no city was found, which the district and
    // street boxes test before they accept more typing.
    QLineEdit* edtNomeCidade;
    QLineEdit* dbedtBairro;
    QLineEdit* edtNomeBairro;
    QLineEdit* dbedtRua;
    QLineEdit* edtNomeRua;
    QLineEdit* dbedtNumero;
    QLineEdit* dbedtComplemento;
    QLineEdit* dbedtCEP;
    QPlainTextEdit* dbmObs;

    // --- Enfermidades
    QTableView* grdAlergias;
    QTableView* grdDoencas;

    // --- Programas
    QLineEdit* edtCodPrograma;
    QLineEdit* edtNomePrograma;
    QLineEdit* edtMatriculaPrograma;
    QLineEdit* edtDataPrograma;
    QPushButton* btnIncluiPrograma;
    QPushButton* btnExcluiPrograma;
    QTableView* grdProgramas;
    QLineEdit* edtCodMed;
    QLineEdit* edtNomeMed;
    QLineEdit* edtQuantMed;
    QLineEdit* edtPosologia;
    QLineEdit* edtDias;
    QPushButton* btnIncluiMed;
    QPushButton* btnExcluiMed;
    QTableView* grdPacMed;

    // --- Família
    QLineEdit* edtCodFamilia;
    QLineEdit* edtNomeFamilia;
    QLineEdit* edtCodParentesco;
    QLineEdit* edtNomeParentesco;
    QLineEdit* edtCodArea;
    QLineEdit* edtNomeArea;
    QLineEdit* edtCodMicro;
    QLineEdit* edtNomeMicro;
    QLineEdit* edtCodAgente;
    QLineEdit* edtNomeAgente;
    QTableView* grdFamiliares;
    QPushButton* btnAbreFamilia;

    // --- Assist.Social
    QPlainTextEdit* dbmStatusFin;
    QLineEdit* dbedtBolsaFam;
    // A plain TDateEdit, unlike the TDBDateEdit boxes, so a change in it does not reach
    // cdsPaciente by itself and is detected by comparing texts on enter and exit.
    TDateEdit* edtGestante;

    // --- Convênios/Grupos
    QLineEdit* edtCodConvenio;
    QLineEdit* edtNomeConvenio;
    QLineEdit* edtMatriculaConvenio;
    QLineEdit* edtDataConvenio;
    QLineEdit* edtCategoria;
    QPushButton* btnIncluiConvenio;
    QPushButton* btnExcluiConvenio;
    QTableView* grdConvenios;
    QLineEdit* edtCodGrupo;
    QLineEdit* edtNomeGrupo;
    QPushButton* btnIncluiGrupo;
    QPushButton* btnExcluiGrupo;
    QPushButton* btnCadGrupo;
    QTableView* grdGrupos;

    // --- Contatos
    QWidget* grpContatos;
    QLineEdit* dbedtFone;
    QLabel* lblFone;
    QLineEdit* dbedtCelular;
    QLineEdit* dbedtEmail;
    // The three contact ticks can be used only while the matching contact is filled in;
    // ContatoExit enables them. The telephone tick accepts either the fixed or the mobile number.
    QCheckBox* dbchkEmail;
    QCheckBox* dbchkSMS;
    QCheckBox* dbchkFone;

    // --- Apenado
    QLineEdit* edtPresidio;
    TDateEdit* edtDataInicioPena;
    TDateEdit* edtDataFimPena;
    QPushButton* btnIncluiPena;
    QPushButton* btnExcluiPena;
    QTableView* grdPenas;

    // Zero-size panels at the end of the first nine tabs: reached by Tab, they
    // open the next tab on its first field.
    QList<QWidget*> pnlPulaAba;

    // --- operations
    bool SalvaPendencias(bool Pergunta) override;
    bool ValidaCampos(const QString& Codigo);
    Q_INVOKABLE void CarregaPaciente();
    void CarregaDados();
    void NovoPaciente();
    int ProximoCodigo();
    void PreparaTela();
    void ColoreCartaoSUS();
    void CarregaFamilia();
    void CarregaAreaFamilia(const QString& Familia);
    void VerificaDomicilio();
    QString BuscaDomicilio();
    void AdicionaGrupo();
    void RemoveGrupo();
    void AdicionaPena();

    // --- handlers
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, TCloseAction& Action) override;
    void btnGravarClick();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnFecharClick();
    void btnFirstClick();
    void btnPriorClick();
    void btnNextClick();
    void btnLastClick();
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    // Must run before dbedtNomeExit, which relies on the name saved here.
    void dbedtNomeEnter();
    void dbedtNomeExit();
    void dbedtNascExit();
    void dbedtDtFalecidoExit();
    // The click only switches the death boxes on or off; making the patient inactive waits for
    // dbchkFalecidoExit, so a tick undone before leaving changes no data.
    void dbchkFalecidoClick();
    void dbchkFalecidoExit();
    void dbchkDoadorClick();
    void dbedtRGDataExit();
    void dbedtCertDataExit();
    void dbedtCertAnoExit();
    // Splits the full number into its columns; grpCertidaoExit goes the opposite way, from the
    // columns to the full number.
    void edtCertMatriculaExit();
    void grpCertidaoExit();
    void dbedtNumCartaoExit();
    void cbRacaChange();
    void cbEtniaExit();
    // One handler for the combos whose item data is a code; the combo passed in decides the column
    // written, and one it does not know is ignored.
    void cbCodigoListaExit(QComboBox* Combo);
    void cbFreqEscolaExit();
    void dbedtUPSExit();
    void dbedtCodPaiExit();
    void dbedtCodMaeExit();
    void dbedtCidadeEnter();
    void dbedtCidadeExit();
    void dbedtBairroExit();
    void dbedtRuaExit();
    // Only refreshes the country name; the exit calls it and then decides whether that name may be
    // typed.
    void dbedtRGPaisChange();
    void dbedtRGPaisExit();
    void dbedtBolsaFamExit();
    void edtGestanteEnter();
    void edtGestanteExit();
    void ContatoExit();
    void btnIncluiProgramaClick();
    void btnExcluiProgramaClick();
    void edtCodProgramaExit();
    void edtDataProgramaExit();
    void btnIncluiMedClick();
    void btnExcluiMedClick();
    void edtCodMedExit();
    void btnIncluiConvenioClick();
    void btnExcluiConvenioClick();
    void edtCodConvenioExit();
    void edtCodGrupoExit();
    void PesquisaGrupo();
    void btnIncluiPenaClick();
    void btnExcluiPenaClick();
    void btnAbreFamiliaClick();
    void dbedtNSUSPesquisa();
    void cbMunicNascPesquisa();
    void edtCodParentescoPesquisa();
    void edtCodParentescoChange();

protected:
    // Returns true for a key it has dealt with, which stops the widget from seeing it; focus
    // events go on to the base class or the widget so that normal focus handling still happens.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    void conecta();
    void criaDataSets();
    void liga();
    void reabreLista(TClientDataSet* ds, qint64 codigo);
    // The SQL needs exactly one placeholder, which receives the code as a number, and the first
    // column returned is the name shown.
    void mostraNome(QLineEdit* nome, const QString& sql, const QString& codigo);
    // Each entry of colunas is "field|title|width". The box destino receives the value of column
    // chave, and proximo is the widget that gets the focus afterwards.
    void pesquisaGenerica(const QString& titulo, const QString& sql, const QStringList& colunas, const QString& chave,
                          const QString& filtro, QLineEdit* destino, QWidget* proximo);
    bool gravaPaciente();
    bool trocaCodigo(qint64 novo);
    bool renumeraPenas(DbConnection& conexao);
    void aplicaLista(TClientDataSet* ds, const QString& tabela, const QString& campo, const QString& mensagemErro);
    QString chaveAuditoria() const;
    bool podeRenomear();
    // Shows the number only when all nine parts are present and add up to 32 characters.
    void mostraCertidao();
    // Called before a field of cdsPaciente is changed, so handlers first make sure that there is
    // something to change and do not mark an untouched patient as edited.
    void editaPaciente();
    void criaPulaAbas();
    // May return null, so the caller tests the result before giving it the focus.
    QWidget* primeiroCampo(int aba) const;
    // Used to leave the patient's own row out when searching for others with the same name or
    // Bolsa Família number.
    qint64 codigoAtual() const;

    // While set, the contact exit and the shared combo exit return at once, so filling the screen
    // is not taken for typing.
    bool m_carregando = false;
    bool m_renomeRecusado = false;   // the name box's exit refused a rename in this event: its save stops too
    bool m_fechando = false;   // the window is closing: the hand-back does not close it again
};
