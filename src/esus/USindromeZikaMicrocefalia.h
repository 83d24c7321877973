// "Síndrome neurológica por Zika / Microcefalia": the complementary sheet of
// a child's six newborn exams, optionally linked to a registered patient.
#pragma once

#include "UFichaEsus.h"

class TDBGrupoOpcoes;

class TfrmSindromeZikaMicrocefalia : public TfrmFichaEsus {
    Q_OBJECT
public:
    explicit TfrmSindromeZikaMicrocefalia(QWidget* parent = nullptr);

    // One exam: its date and result columns, the controls and the four texts.
    struct TExame {
        QString data, resultado;
        TDBDateEdit* dbedtData = nullptr;
        TDBGrupoOpcoes* dbrgResultado = nullptr;
        QString semData, semResultado, posterior, anterior;
    };

    QLineEdit* dbedtCodPaciente;
    QPushButton* btnVincularPaciente;
    QLineEdit* dbedtNomePaciente;
    QLineEdit* dbedtCnsPaciente;
    QLineEdit* dbedtCnsResponsavel;
    TDBDateEdit* dbedtDataNascimento;
    TDBGrupoOpcoes* dbrgTurno;
    QList<TExame> Exames;

    void FormShow(QObject* Sender) override;
    void VinculaPaciente();
    void TomaPaciente(qint64 codigo);
    void AjustaEdicao();

protected:
    void ValidaFicha(TListaErrosFicha& erros) override;
    void PosGravacao(bool novo) override;
    void AoMover() override;
    QString ExecutaPesquisaFichas() override;

private:
    void montaTela();
};
