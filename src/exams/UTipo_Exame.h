// "Cadastro Tipo de Exames": the exam types with their procedure, group,
// reference values, guidance, and the prices and monthly quantities of the
// type at the exam places.
#pragma once

#include "UCadEndereco.h"

// Forward declarations are enough here because these classes appear only as pointers; a source
// file that calls into them has to include their own headers.
class QPlainTextEdit;
class QTableView;
class QWidget;
class TDataSetModel;

// QLineEdit, QToolButton, QPushButton and TClientDataSet are not declared in this header, so they
// have to arrive through the base form's include.
class TfrmTipo_Exame : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmTipo_Exame(QWidget* parent = nullptr);

    // The public pointers from here to edtNomeConvenio have no initialiser: until the constructor
    // assigns them their values are indeterminate, and a null test would not detect that.
    TClientDataSet* cdsTipo;
    TClientDataSet* cdsTipoxLocal;
    QLineEdit* dbedtProced;
    QLineEdit* edtNomeProced;
    QToolButton* spbtnPesqProced;
    QLineEdit* dbedtGrupo;
    QLineEdit* edtNomeGrupo;
    QToolButton* spbtnPesqGrupo;
    QToolButton* spbtnCriaGrupo;
    QPlainTextEdit* dbmemValorNormal;
    QPlainTextEdit* dbmemOrientacoes;
    QLineEdit* edtLocal;
    QLineEdit* edtNomeLocal;
    QToolButton* spbtnPesqLocal;
    QToolButton* spbtnCriaLocal;
    QLineEdit* edtValor;
    QLineEdit* edtQuant;
    QPushButton* btnMais;
    QPushButton* btnMenos;
    QTableView* grdLocais;
    QLineEdit* edtNomeLocalGrade;
    // The agreement of the prices: part of the window, not shown.
    QWidget* pnlConvenio;
    QLineEdit* edtConvenio;
    QLineEdit* edtNomeConvenio;

    bool SalvaPendencias(bool Pergunta) override;
    void IniciaRegistro() override;
    void dbedtProcedExit();
    void dbedtGrupoExit();
    void edtLocalExit();
    void edtConvenioExit();
    void spbtnPesqProcedClick();
    void spbtnPesqGrupoClick();
    void spbtnCriaGrupoClick();
    void spbtnPesqLocalClick();
    void spbtnCriaLocalClick();
    void btnMaisClick();
    void btnMenosClick();
    void grdLocaisDblClick();
    void btnCancelarTipoClick();
    void btnExcluirTipoClick();

protected:
    // Qt passes events here only for objects on which this filter was installed; returning true
    // stops the event from reaching the watched object.
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    QString PesquisaCodigo() override;
    void AposMover() override;
    // A fixed answer for this form, independent of the record being saved.
    bool UsuarioAoGravar() const override { return false; }
    QString TituloPerguntaSalvar() const override { return QStringLiteral("Aviso"); }

private:
    void limpaPreco();
    void cancelaTudo();
    void mostraNomes();

    TDataSetModel* m_modeloLocais = nullptr;
    // Both flags start false in each new window.
    bool m_conflitoChave = false;
    bool m_excluindo = false;
};
