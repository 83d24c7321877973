// "Central Marcação - Especialidades": the specialities and exam types a
// request can ask for, each with its price list per agreement.
#pragma once

#include "UCadEndereco.h"

class QGroupBox;
class QPlainTextEdit;
class QRadioButton;
class QTableView;
class TDataSetModel;

class TfrmCentralTipos : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmCentralTipos(QWidget* parent = nullptr);

    TClientDataSet* cdsTipos;
    TClientDataSet* cdsConvenios;   // price lines of the type shown
    QGroupBox* rgTipo;
    QRadioButton* rbConsulta;
    QRadioButton* rbExame;
    QPlainTextEdit* dbmmOrienta;
    QGroupBox* grpConvenios;
    QLineEdit* edtCodConvenio;
    QLineEdit* edtNomeConvenio;
    QToolButton* spbtnPesqConvenio;
    QToolButton* spbtnCriaConvenio;
    QLineEdit* edtQuant;
    QLineEdit* edtValor;
    QPushButton* btnItemMais;
    QPushButton* btnItemMenos;
    QTableView* dbgConvenios;

    void FormShow(QObject* Sender) override;
    void IniciaRegistro() override;
    bool SalvaPendencias(bool Pergunta) override;
    // Shows the kind of the type and reads its price lines again.
    void CarregaConvenios();
    void btnCancelarTiposClick();
    void spbtnPesqTipoClick();
    void edtCodConvenioExit();
    void spbtnPesqConvenioClick();
    void btnItemMaisClick();
    void btnItemMenosClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString&) override { return QString(); }
    bool ConfirmaExclusao() override;
    QString PesquisaCodigo() override;
    void AposMover() override { CarregaConvenios(); }
    bool UsuarioAoGravar() const override { return false; }

private:
    void escreveTipo(int tipo);
    TDataSetModel* m_modelo = nullptr;
    bool m_conflitoChave = false;
    bool m_excluindo = false;
    qint64 m_codigoExcluir = -1;
    bool m_carregando = false;
    qint64 m_codigoLinhas = -1;
};
