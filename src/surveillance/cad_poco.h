// "Cadastro de Local da Água": the places where water is sampled, with
// their address, kind, treatment, coordinates, the families they serve and
// their photos.
#pragma once

#include "UCadEndereco.h"

// Forward declarations are enough here because the header holds these types by pointer; code that
// dereferences them must include their full headers.
class QPlainTextEdit;
class QTableView;
class TDataSetModel;

// Specialises TfrmCadEndereco through overridden hooks such as IniciaRegistro, ValidaGravacao and
// Aplica, so these signatures must keep matching the base class; the override keyword turns a
// mismatch into a compile error.
class Tfrm_cad_poco : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit Tfrm_cad_poco(QWidget* parent = nullptr);

    // The public pointers from here to btnFotos have no initialiser, so they hold no usable value
    // until the constructor assigns them.
    TClientDataSet* cdsPoco;
    TClientDataSet* cdsFamilia;
    QLineEdit* edt_cod_cidade;
    QLineEdit* edt_cidade;
    QToolButton* spbtnPesqCidade;
    QToolButton* spbtnCriaCidade;
    QLineEdit* edt_cod_bairro;
    QLineEdit* edt_bairro;
    QToolButton* spbtnPesqBairro;
    QToolButton* spbtnCriaBairro;
    QLineEdit* edt_numero;
    QLineEdit* edt_cod_rua;
    QLineEdit* edt_rua;
    QToolButton* spbtnPesqRua;
    QToolButton* spbtnCriaRua;
    QLineEdit* edt_cod_tipo;
    QLineEdit* edt_tipo;
    QToolButton* spbtnPesqTipo;
    QToolButton* spbtnCriaTipo;
    QLineEdit* edt_cod_tratamento;
    QLineEdit* edt_tratamento;
    QToolButton* spbtnPesqTrat;
    QToolButton* spbtnCriaTrat;
    QLineEdit* edt_grau_lo;
    QLineEdit* edt_min_lo;
    QLineEdit* edt_seg_lo;
    QLineEdit* edt_grau_la;
    QLineEdit* edt_min_la;
    QLineEdit* edt_seg_la;
    QLineEdit* edtCodFamilia;
    QToolButton* spbtnPesqFamilia;
    QToolButton* spbtnCriaFamilia;
    QLineEdit* edtNomeFamilia;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* dbgrdFamilia;
    QPlainTextEdit* memo_obs;
    QPushButton* btnFotos;

    void FormShow(QObject* Sender) override;
    void IniciaRegistro() override;
    void btnMaisClick();
    void btnMenosClick();
    void btnFotosClick();
    // The Exit and Click methods are ordinary members, not declared as slots, so they must be
    // connected by member pointer or lambda, or called directly.
    void edt_cod_cidadeExit();
    void edt_cod_bairroExit();
    void edt_cod_ruaExit();
    void edt_cod_tipoExit();
    void edt_cod_tratamentoExit();
    void edtCodFamiliaExit();
    void spbtnPesqTipoClick();
    void spbtnPesqTratClick();
    void spbtnPesqFamiliaClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    bool ConfirmaExclusao() override;
    QString PesquisaCodigo() override;
    // Answered inline with a constant, so the reply does not depend on the record or on the form's
    // state.
    bool UsuarioAoGravar() const override { return false; }
    void AposMover() override;

private:
    void pesquisaTabNome(const QString& tipo, const QString& nome, const QString& titulo, const QString& campo,
                         QLineEdit* edit, QWidget* proximo);
    void abreFamilias();
    bool m_conflitoChave = false;
    bool m_excluindo = false;
    qint64 m_codigoExcluir = -1;
    // Starts at -2, which differs from the -1 that m_codigoExcluir starts with, so the two do not
    // compare equal before one of them is assigned.
    qint64 m_codigoFamilias = -2;
    TDataSetModel* m_modeloFamilia = nullptr;
};
