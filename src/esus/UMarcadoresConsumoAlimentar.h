// "Marcadores de Consumo Alimentar": what a citizen ate the day before, one
// set of questions for each age band (in months, by the server's date).
#pragma once

#include "UFichaEsus.h"

class TDBCheckEsus;
class TDBGrupoOpcoes;

class TfrmMarcadoresConsumoAlimentar : public TfrmFichaEsus {
    Q_OBJECT
public:
    explicit TfrmMarcadoresConsumoAlimentar(QWidget* parent = nullptr);

    QComboBox* dblkcbbLocalAtendimento;
    QLineEdit* dbedtCnsCidadao;
    QLineEdit* dbedtNomeCompleto;
    TDBDateEdit* dbedtDataNascimento;
    TDBGrupoOpcoes* dbrgSexo;
    QLineEdit* dbedtCodPaciente;
    QPushButton* btnVincularPaciente;
    QTabWidget* pgcMarcadores;
    QWidget* tsMenorSeisMeses;
    QWidget* tsSeisAVinteTresMeses;
    QTabWidget* pgcSeisAVinteTres;
    QWidget* tsMaiorDoisAnos;
    // The questions of each tab (radio groups, and the meal boxes last).
    QList<TDBGrupoOpcoes*> QuestoesMenorSeis, QuestoesSeisAVinteTres, QuestoesMaiorDois;
    QList<TDBCheckEsus*> Refeicoes;

    void FormShow(QObject* Sender) override;
    void VinculaPaciente();
    void TomaPaciente(qint64 codigo);
    void AjustaEdicao();
    void AtualizaLookups();
    // Whole months from the birth date to the moment: days / 30.4375.
    static int IdadeMeses(const QDate& nascimento, const QDateTime& agora);

protected:
    void ValidaFicha(TListaErrosFicha& erros) override;
    void PosGravacao(bool novo) override;
    void AoMover() override;
    void MostraPrimeiraAba() override;
    QString ExecutaPesquisaFichas() override;

private:
    void montaTela();
};
