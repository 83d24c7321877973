// "Cadastro de Visitas": the visits of the inspectors to the establishments,
// with the sanitary process a visit belongs to. A visit and everything
// hanging from it are written, and deleted, in one transaction.
#pragma once

#include "DataSet.h"
#include "UChaveLivre.h"
#include "URecebeEstabelecimento.h"
#include "fCustomBase.h"

class QComboBox;
class QLineEdit;
class QMenu;
class QTableView;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// One numbered document of a visit (infraction notice, seizure, warning,
// interdiction, fine) with its boxes.
struct TDocumentoVisita {
    // Code kept beside the widgets, so a method that receives a document can tell which kind it is
    // handling without comparing addresses.
    QString Tipo;                  // INF, APR, ADV, INT, MUL
    QString Nome;                  // "Infração", ... as the messages name it
    // Plain pointer, like the widget pointers after it. The struct has no destructor, so
    // destroying one frees nothing, and a copy would share the same data set and boxes. They start
    // as null, so a document can exist before its screen does.
    TClientDataSet* cds = nullptr;
    QLineEdit* edtAno = nullptr;
    QLineEdit* edtNumero = nullptr;
    QLineEdit* dbedtAutor = nullptr;
    QLineEdit* edtNomeAutor = nullptr;
    QToolButton* spbtnPesqAutor = nullptr;
    QToolButton* spbtnCriaAutor = nullptr;
    QPlainTextEdit* dbmmDispLegal = nullptr;
    QPlainTextEdit* dbmmObsv = nullptr;
    QLineEdit* dbedtTest1 = nullptr;
    QLineEdit* dbedtTest2 = nullptr;
    QLineEdit* dbedtRGTest1 = nullptr;
    QLineEdit* dbedtRGTest2 = nullptr;
    QPushButton* btnGerar = nullptr;
    QPushButton* btnImprimir = nullptr;
};

// TfrmCustomBase has to stay first in the base list: Qt's meta-object compiler expects the QObject
// side there, and IRecebeEstabelecimento follows as a plain interface.
class TfrmVisita : public TfrmCustomBase, public IRecebeEstabelecimento {
    Q_OBJECT
public:
    explicit TfrmVisita(QWidget* parent = nullptr);
    ~TfrmVisita() override;

    // Unlike the pointers in TDocumentoVisita, the ones declared from here on have no initial
    // value, so the constructor has to set them before any code reads them.
    TClientDataSet* cdsVisita;
    TClientDataSet* cdsProcVisita;
    QLineEdit* edtCodigo;
    QToolButton* spbtnPesqVisita;
    QLineEdit* dbedtCodEstab;
    QToolButton* spbtnPesqEstab;
    QToolButton* spbtnCriaEstab;
    QLineEdit* edtNomeEstab;
    QPushButton* btnFirst;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnLast;
    QTabWidget* pgcVisita;
    QLineEdit* dbedtData;
    QLineEdit* dbedtHora;
    QLineEdit* dbedtDocto;
    QLineEdit* dbedtFiscal;
    QToolButton* spbtnPesqFiscal;
    QToolButton* spbtnCriaFiscal;
    QLineEdit* edtNomeFiscal;
    QComboBox* cbTipoVisita;
    QLineEdit* edtAnoProc;
    QLineEdit* edtNumProc;
    QToolButton* spbtnPesqProcesso;
    QToolButton* spbtnCriaProcesso;
    QPlainTextEdit* dbmmObsv;
    QLineEdit* dbedtTxMulta;
    // Documents, in the order they are loaded and saved.
    TDocumentoVisita Infracao, Apreensao, Advertencia, Interdicao, Multa;
    QLineEdit* edtAutoInfracao;
    TClientDataSet* cdsIrregul;
    QLineEdit* edtCodIrreg;
    QLineEdit* edtNomeIrreg;
    QLineEdit* edtValorIrreg;
    QToolButton* spbtnPesqIrreg;
    QToolButton* spbtnCriaIrreg;
    QPushButton* btnMaisIrreg;
    QPushButton* btnMenosIrreg;
    QTableView* dbgIrregul;
    QLineEdit* edtTotal;
    TClientDataSet* cdsApreensao;
    QLineEdit* edtNomeProduto;
    QLineEdit* edtQuantProduto;
    QPushButton* btnMaisProduto;
    QPushButton* btnMenosProduto;
    QTableView* dbgApreensao;
    QMenu* popupGerador;
    QPushButton* btnGravar;
    QPushButton* btnCancelar;
    QPushButton* btnExcluir;
    QPushButton* btnFechar;

    // Starts as false, so the form counts as writable until something sets it.
    bool SomenteLeitura = false;

    // Virtual, so a caller that holds a base pointer reaches this form's version. The
    // establishment arrives as an int, while the visit codes in the private methods are qint64.
    void NovoParaEstabelecimento(int codigoEstabelecimento) override;
    bool SalvaPendencias(bool Pergunta) override;
    void FormShow(QObject* Sender) override;
    void btnGravarClick();
    void BtnCancelarClick();
    void btnExcluirClick();
    void CarregaVisita();
    void NovaVisita();
    void dbedtCodEstabExit();
    void edtCodigoExit();
    void dbedtFiscalExit();
    void spbtnPesqVisitaClick();
    void spbtnPesqEstabClick();
    void spbtnPesqFiscalClick();
    void spbtnPesqProcessoClick();
    void spbtnCriaProcessoClick();
    // The document comes by reference, so one method serves the five members Infracao, Apreensao,
    // Advertencia, Interdicao and Multa and can change the one it was given.
    void GeraDocumento(TDocumentoVisita& d);
    void ImprimeDocumento(TDocumentoVisita& d);
    void popupGeradorPopup(QPushButton* botao);
    void AutorExit(TDocumentoVisita& d);
    void PesquisaAutor(TDocumentoVisita& d);
    void edtCodIrregExit();
    void spbtnPesqIrregClick();
    void btnMaisIrregClick();
    void btnMenosIrregClick();
    void btnMaisProdutoClick();
    void btnMenosProdutoClick();
    void CalculaTotal();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The three arguments are strings: generator, table and key column. Swapping two of them would
    // still compile, so keep the order.
    TCodigoNaGravacao m_codigoNovo{QStringLiteral("GEN_VSVISITA"), QStringLiteral("VSVISITA"), QStringLiteral("COD")};
    qint64 codigoVisita() const;
    void localiza(qint64 codigo);
    void navega(const QString& letra);
    bool grava();
    void registraErro(qint64 codigo, const QString& mensagem);
    void preencheVisita(const QString& campo, const QVariant& valor);
    void abreFilhos(qint64 codigo);
    // Returns pointers and not copies, so a loop over the list works on the form's own five
    // documents.
    QList<TDocumentoVisita*> documentos();
    // The five QString arguments stand side by side, as do the two flags. A swapped pair compiles
    // without a warning, so check the order at the call.
    void montaDocumento(TDocumentoVisita& d, QWidget* pai, const char* sufixo, const QString& tipo, const QString& nome,
                        const QString& titulo, const QString& gerar, const QString& imprimir, bool testemunhas, bool rgs);
    void mostraNumero(TDocumentoVisita& d);
    void cancelaTudo();
    // Reports in two ways: the bool is the outcome, while avisos is a list of the caller that the
    // method can add to.
    bool renumera(QStringList& avisos);
    void poeCodigoNosFilhos(qint64 codigo);

    qint64 m_seqIrreg = 0;   // catalogue row of the irregularity in the box
};
