// "Cadastro de Itens de Avaliação": the checklist groups of the sanitary
// inspections and their items, each with a structured code.
#pragma once

#include "UCadEndereco.h"

class QPlainTextEdit;
class QTableView;
class TDataSetModel;

class TfrmCadAvaliacao : public TfrmCadEndereco {
    Q_OBJECT
public:
    explicit TfrmCadAvaliacao(QWidget* parent = nullptr);

    TClientDataSet* cdsGrupo;
    TClientDataSet* cdsItens;
    QLineEdit* edtEstruturado;
    QPlainTextEdit* memDescricao;
    QPushButton* btnMaisItem;
    QPushButton* btnMenosItem;
    QTableView* dbgrdItens;

    void IniciaRegistro() override;
    void btnMaisItemClick();
    void btnMenosItemClick();
    // Clicking an item while the memo is empty shows its description.
    void dbgrdItensClick();

protected:
    bool ValidaGravacao() override;
    bool Aplica() override;
    QString MotivoBloqueio(const QString&) override { return QString(); }
    bool ConfirmaExclusao() override;
    QString PesquisaCodigo() override;
    bool UsuarioAoGravar() const override { return false; }
    void AposMover() override;

private:
    void abreItens();
    bool m_conflitoChave = false;
    bool m_excluindo = false;
    qint64 m_codigoExcluir = -1;
    qint64 m_codigoItens = -2;
    TDataSetModel* m_modelo = nullptr;
};
