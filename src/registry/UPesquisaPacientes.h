// Patient search: one dialog, created at start under the name
// "frmPesquisaPacientes" and reused by every window that needs a patient
// code. Pesquisa shows it modally and gives back the chosen code (empty
// without a choice); the result dataset stays open on the chosen row until
// the next search, so callers read the patient's name, birth date, card and
// identity from it.
//
// The rows are read from the cursor into a compact store of texts (the one
// of the generic lookup) as they arrive: the first ones are shown at once and
// the rest is read between the window's events (the search has no row
// limit). The store keeps what the grid shows; the fields of the boxes under
// it are read by the patient's code for the current row only. When the
// dialog closes, cdsPesqPac receives the current row.
#pragma once

#include "DataSet.h"
#include "UPesq_Generica.h"

#include <QDialog>
#include <QVariantList>

#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;

class TfrmPesquisaPacientes : public QDialog {
    Q_OBJECT
public:
    // Search types ("Tipo de Pesquisa"), in the order of the radio group.
    enum TTipo { tpNome, tpMae, tpNascimento, tpCPF, tpFone, tpCartaoSUS, tpBairro, tpIdentidade, tpProntuario };
    enum TSexo { sxAmbos, sxMasculino, sxFeminino };
    enum TStatus { stTodos, stAtivo, stInativo };
    enum TIdade { idTodos, idAdolescente, idAdulto, idIdoso };

    explicit TfrmPesquisaPacientes(QWidget* parent = nullptr);
    ~TfrmPesquisaPacientes() override;

    // --- components
    QGroupBox* gbFiltro;
    QLineEdit* edtValor;
    QLineEdit* edtMascara;
    QLabel* lblAte;
    QLineEdit* MskDataFinal;
    QPushButton* btnConsultar;
    QLineEdit* edtReg;
    QCheckBox* chkIniciais;
    QToolButton* btnPrimeiro;
    QToolButton* btnUltimo;
    QGroupBox* rgTipoPesquisa;
    QGroupBox* rgSexo;
    QGroupBox* rgStatus;
    QGroupBox* rgIdade;
    QButtonGroup* grpTipo;
    QButtonGroup* grpSexo;
    QButtonGroup* grpStatus;
    QButtonGroup* grpIdade;
    QTableView* grdPesqPac;
    TPesqGenModelo* dsPesqPac;
    TClientDataSet* cdsPesqPac;
    QLineEdit* dbedtMae;
    QLineEdit* dbedtPai;
    QLineEdit* dbedtFone;
    QLineEdit* dbedtCelular;
    QLineEdit* dbedtCPF;
    QLineEdit* dbedtIdent;
    QLineEdit* dbedtProntuario;

    // --- fields
    QString CodigoEscolhido;
    // Extra condition of one call, set by program code only (never from
    // typed text): use the two builders below.
    QString FiltroAdicional;
    bool TodosStatus = false;
    QString IdadeAdolescente;
    QString IdadeIdoso;

    // Conditions that callers put into FiltroAdicional: patients of one sex
    // ('M' or 'F'; any other letter gives no condition) or of one patient group.
    static QString FiltroSexo(QChar sexo);
    static QString FiltroGrupo(qint64 grupo);

    // --- operations
    Q_INVOKABLE void Pesquisa(QString& codigo);
    // The statement of the search as the boxes stand, with its bound values.
    // False when a check stopped it (its message shown).
    bool MontaSQL(QString& sql, QVariantList& parametros);
    void AjustaAltura();
    // Reads the rows still pending.
    void CarregaTudo();
    bool CargaCompleta() const { return !m_carga; }
    int Tipo() const;
    void DefineTipo(int tipo);
    int Sexo() const;
    void DefineSexo(int sexo);
    int Status() const;
    void DefineStatus(int status);
    int FaixaIdade() const;
    void DefineFaixaIdade(int faixa);

    // Tests and the benchmark: runs once the window is shown, inside its
    // modal loop; a window still open when it returns is closed.
    static inline std::function<void(TfrmPesquisaPacientes&)> AoExibir;

    // --- handlers
    void FormShow();
    void FormClose();
    void rgTipoPesquisaClick();
    void btnConsultarClick();
    void TeclaConsulta(int key);
    void MskDataFinalEnter();
    void grdPesqPacDblClick();
    void grdPesqPacKeyPress(QChar key);
    void btnPrimeiroClick();
    void btnUltimoClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

public Q_SLOTS:
    void done(int r) override;

private:
    struct Carga;
    void abreConsulta(const QString& sql, const QVariantList& parametros);
    int carregaLinhas(int maxLinhas, qint64 maxMs);
    void continuaCarga();
    void encerraCarga();
    void atualizaContagem();
    void linhaAtualMudou();
    void mostraLinha(int origem);
    int linhaAtual() const;
    void moveLinha(int delta);
    QLabel* rotuloDe(const QString& texto, QWidget* edit);

    void guardaLinha(int origem);
    // A field of the boxes under the grid for a loaded row, read by its code
    // (the last row asked for is kept); invalid when the patient is gone.
    QVariant detalhe(int origem, int campo);

    struct Detalhe {
        QString Codigo;
        QVariantList Valores;
        bool Lido = false;
    };
    std::vector<char> m_guardadas;            // per field: kept in the store
    Detalhe m_detalhe;

    TPesqGenLinhas m_linhas;                  // the rows read, as text
    std::unique_ptr<Carga> m_carga;
    QTimer* m_tmrCarga;
    bool m_exibindo = false;
};

// The dialog created at start; created here when the start did not.
TfrmPesquisaPacientes* PesquisaPacientes();
