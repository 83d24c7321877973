// "Cadastro Individual": one citizen of the unit's area on the national
// primary-care model, with the link to the patient register (written back
// after each save) and update sheets that lock the sheet they correct.
#pragma once

#include "UFichaEsus.h"

#include <QMap>

class QCheckBox;
class QTabWidget;
class TDBCheckEsus;
class TDBGrupoOpcoes;

class TfrmCadastroIndividual : public TfrmFichaEsus {
    Q_OBJECT
public:
    explicit TfrmCadastroIndividual(QWidget* parent = nullptr);

    QTabWidget* pgcFicha;
    QWidget* tsIdentificacao;
    QWidget* tsSociodemografica;
    QTabWidget* pgcSociodemografica;
    QWidget* tsParentesco;
    QWidget* tsOutras;
    QWidget* tsSaude;
    QTabWidget* pgcSaude;
    QWidget* tsCondicoes;
    QWidget* tsSituacaoRua;
    QPushButton* btnVincularPaciente;
    QPushButton* btnPesquisarProfissional;
    QLabel* lblLegenda;

    // The control bound to a column of the sheet (null when none).
    QWidget* Controle(const QString& campo) const { return m_controles.value(campo.toUpper()); }

    void FormShow(QObject* Sender) override;
    void NovaFicha() override;
    void VinculaPaciente();
    // The patient's identification copied into the sheet.
    void TomaPaciente(qint64 codigo);
    void AtualizaPaciente();
    void btnPesquisarProfissionalClick();

protected:
    void ValidaFicha(TListaErrosFicha& erros) override;
    void ValoresNovaFicha() override;
    void AntesDePostar(bool novo) override;
    void GravaAuditoria(bool novo) override;
    void PosGravacao(bool novo) override;
    void AoMover() override;
    void AplicaBloqueio(bool bloqueada) override;
    QStringList ColunasNaoCopiadas() const override;
    void AposGerarAtualizacao() override;
    void MostraPrimeiraAba() override;
    QString ExecutaPesquisaFichas() override;

private:
    void montaPaginas();
    QWidget* adiciona(const QString& campo, QWidget* controle);
    TDBCheckEsus* caixa(const QString& campo, const QString& texto, QWidget* pai);
    TDBGrupoOpcoes* grupo(const QString& campo, const QString& titulo, const QList<QPair<QString, QVariant>>& opcoes,
                          QWidget* pai, int colunas = 1);
    QLineEdit* edita(const QString& campo, int tamanho, QWidget* pai, bool digitos = false);
    TDBDateEdit* data(const QString& campo, QWidget* pai);
    QComboBox* lista(const QString& campo, QWidget* pai);
    // Enables the dependent controls; alterado: the column the user just
    // changed, whose dependent answers it disables lose their values.
    void Dependentes(const QString& alterado);
    void limpaCampos(const QStringList& campos, const QVariant& valor = QVariant());
    void abreListas();
    bool sim(const QString& campo) const;
    bool nulo(const QString& campo) const;
    int idade() const;

    QMap<QString, QWidget*> m_controles;
    QList<QWidget*> m_paginas;
    bool m_ajustando = false;
};
