// "Cadastro de Visitas" of the earlier surveillance windows: a visit to an
// establishment with its type, fee or fine and the irregularities charged.
#pragma once

#include "UCadEndereco.h"

// Forward declarations are enough here because this header only holds pointers to these classes;
// code that calls their methods must include the full definitions.
class QPlainTextEdit;
class QTableView;
class TDataSetModel;

class TfrmVisita2 : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmVisita2(QWidget* parent = nullptr);

    // None of these pointers has an initialiser, unlike m_modelo below, so each holds an
    // indeterminate value until it is assigned. Assign them before an event filter is installed,
    // since eventFilter can run from then on.
    TClientDataSet* cdsVisita;
    TClientDataSet* cdsCobranca;
    QLineEdit* dbedtEstab;
    QToolButton* spbtnPesqEstab;
    QToolButton* spbtnCriaEstab;
    QLineEdit* edtNomeEstab;
    QLineEdit* dbedtTipo;
    QToolButton* spbtnPesqTipo;
    QToolButton* spbtnCriaTipo;
    QLineEdit* edtNomeTipo;
    QLineEdit* dbedtData;
    QLineEdit* edtHora;
    QLineEdit* dbedtCodFatu;
    QLineEdit* dbedtTxMulta;
    QLineEdit* dbedtDoc;
    QPlainTextEdit* dbmemObs;
    QLineEdit* edtCodIrreg;
    QToolButton* spbtnPesqIrreg;
    QToolButton* spbtnCriaIrreg;
    QLineEdit* edtNomeIrreg;
    QPushButton* btnMaisItem;
    QPushButton* btnMenosItem;
    QTableView* dbgrdCobranca;
    QLineEdit* edtTotal;

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;
    void IniciaRegistro() override;
    void NovoParaEstabelecimento(qint64 estab);
    void dbedtEstabExit();
    void dbedtTipoExit();
    void edtCodIrregExit();
    void btnMaisItemClick();
    void btnMenosItemClick();
    void spbtnPesqEstabClick();
    void spbtnPesqTipoClick();
    void spbtnPesqIrregClick();
    void Totaliza();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    bool ConfirmaExclusao() override;
    QString PesquisaCodigo() override;
    // The answer is fixed for this window and does not depend on the current record.
    bool UsuarioAoGravar() const override { return false; }
    void AposMover() override;

private:
    void abreCobrancas();
    bool grava();
    void registraErro(qint64 codigo, const QString& mensagem);
    bool m_excluindo = false;
    // The start values -1 and -2 differ, so this field and m_codigoCobrancas cannot compare equal
    // before one of them is assigned. Keep them distinct when changing either.
    qint64 m_codigoExcluir = -1;
    qint64 m_codigoCobrancas = -2;
    TDataSetModel* m_modelo = nullptr;
};
