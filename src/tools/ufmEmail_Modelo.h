// "Modelo de E-Mail": the texts of the e-mails that confirm a booking, one
// per kind of booking, whose tags "</label>" the booking's fields fill.
#pragma once

#include "DataSet.h"
#include "UChaveLivre.h"
#include "fCustomBase.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TfrmEmail_Modelo : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmEmail_Modelo(QWidget* parent = nullptr);

    QGroupBox *grpCadastro, *grpVisualizar;
    QLineEdit* dbedtCodigo;
    QToolButton* spbtnPesqCod;
    QComboBox* dbcboxTipo;
    QLineEdit* dbedtNome;
    QPlainTextEdit *dbmemoMsg, *memoLegenda, *memVisualizacao;
    QLineEdit* edtAssunto;
    QPushButton *btnFirst, *btnPrior, *btnNext, *btnLast;
    QPushButton *bbtnVisualizar, *btnGravarEmail, *btnExcluir, *btnCancelar, *btnFechar;
    TClientDataSet* cdsCadastro;

    bool SomenteLeitura = false;

    bool SalvaPendencias(bool Pergunta) override;
    void NovoRegistro();

    void FormShow(QObject* Sender) override;
    void dbedtCodigoEnter();
    void dbedtCodigoExit();
    void spbtnPesqCodClick();
    void btnGravarEmailClick();
    void btnExcluirClick();
    void btnCancelarClick();
    void bbtnVisualizarClick();
    void btnFecharClick();

    // The text with every tag of a field of ds (its label) replaced by the
    // field's value in the current row; other tags stay.
    static QString SubstituiTags(const QString& texto, const TClientDataSet& ds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void vaiPara(const QString& codigo);
    TDataSetState m_estadoCodigo = TDataSetState::dsBrowse;
    QString m_codigoEntrada;
    TCodigoNaGravacao m_codigoNovo{QStringLiteral("GEN_EMAIL_CADMSG"), QStringLiteral("EMAIL_CADMSG"), QStringLiteral("COD")};
};
