// "Resultado das Análises": the laboratory's answer for one analysis, with
// the pesticides found and their quantities.
#pragma once

#include "UCadEndereco.h"

// Forward declarations are enough here because the class holds nothing but pointers to these
// types; code that calls their methods has to include the full headers.
class QComboBox;
class QPlainTextEdit;
class QTableView;
class TDataSetModel;

// The public widget and data set pointers have no initialiser, so the constructor must set them
// before a handler or an override reads them.
class Tfrm_resultado : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit Tfrm_resultado(QWidget* parent = nullptr);

    TClientDataSet* cdsResultado;
    TClientDataSet* cdsAgrotoxico;
    QLineEdit* dbedtAnalise;
    QToolButton* spbtnPesqAnalise;
    QLineEdit* dbedtCodLabor;
    QToolButton* spbtnPesqLabor;
    QToolButton* spbtnCriaLabor;
    QLineEdit* edtNomeLaborat;
    QLineEdit* dbedtData;
    QLineEdit* dbedtResponsavel;
    QLineEdit* dbedtTurbidez;
    QLineEdit* dbedtMercurio;
    QLineEdit* dbedtFluoreto;
    QComboBox* cboxTotal;
    QComboBox* cboxTermo;
    QPlainTextEdit* memo_obs;
    QLineEdit* edtCodAgrotoxico;
    QToolButton* spbtnPesqAgrotox;
    QToolButton* spbtnCriaAgrotox;
    QLineEdit* edtNomeAgrotoxico;
    QLineEdit* edtQuantid;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* dbgrdAgrotoxico;

    void FormShow(QObject* Sender) override;
    void IniciaRegistro() override;
    void dbedtAnaliseExit();
    void dbedtCodLaborExit();
    void dbedtDataExit();
    void edtCodAgrotoxicoExit();
    void spbtnPesqAnaliseClick();
    void spbtnPesqLaborClick();
    void spbtnPesqAgrotoxClick();
    void btnMaisClick();
    void btnMenosClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ValidaGravacao() override;
    bool Aplica() override;
    // Returns an empty string whatever the argument, so this class never gives a text of its own
    // as the reason for a block.
    QString MotivoBloqueio(const QString&) override { return QString(); }
    bool ConfirmaExclusao() override;
    QString PesquisaCodigo() override;
    bool UsuarioAoGravar() const override { return false; }
    void AposMover() override;

private:
    void abreAgrotoxicos();
    // The initialisers from here down run after the TfrmCadEndereco constructor has finished and
    // before this class's own constructor body, which can therefore rely on them.
    bool m_conflitoChave = false;
    bool m_analiseComResultado = false;
    bool m_excluindo = false;
    qint64 m_codigoExcluir = -1;
    // Null until a model is assigned, so code that can run earlier has to test it.
    TDataSetModel* m_modeloAgro = nullptr;
};
