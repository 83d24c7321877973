// What the registers of the expense catalogue (classes, items, material)
// share: one table kept a record at a time, a new record numbered by the
// highest code plus one and saved under the next free code when another
// workstation took it, the delete refused while another table refers to the
// record, and the order of the delete's question and check each one keeps.
#pragma once

#include "UCadEndereco.h"

class TfrmCadCatalogoTr : public TfrmCadEndereco {
    Q_OBJECT
public:
    struct TRegras {
        const char* tabela;
        TGuardaEndereco guarda;      // the reference that forbids a delete
        bool perguntaAntes;          // the question before the reference check
        bool novoAposExcluir;        // a new record after a delete (else the row now current)
        bool avisaExclusao;          // "Excuído com Sucesso!" after a delete
    };
    TfrmCadCatalogoTr(QWidget* parent, const QString& nomeDataSet, const TRegras& regras);

    void IniciaRegistro() override;
    void btnExcluirCatalogoClick();

protected:
    bool Aplica() override;
    QString MotivoBloqueio(const QString& codigo) override;
    bool UsuarioAoGravar() const override { return false; }
    // The field a new record starts on.
    virtual QWidget* PrimeiroCampo() const;
    // True when the description typed is new and another record already has it.
    bool DescricaoDuplicada() const;

    TRegras m_regras;

private:
    bool m_conflitoChave = false;
};
