// "Avaliação de Elegibilidade e Admissão": whether a citizen is eligible for
// home care and, when the evaluating team admits him, his identification and
// address; with the conditions evaluated.
#pragma once

#include "UFichaEsus.h"

#include <QMap>

class TDBCheckEsus;
class TDBGrupoOpcoes;

class TfrmAvaliacaoElegibilidadeAdmissao : public TfrmFichaEsus {
    Q_OBJECT
public:
    explicit TfrmAvaliacaoElegibilidadeAdmissao(QWidget* parent = nullptr);

    // The origins of the rules in force (caption, code), in their order.
    static QList<QPair<QString, int>> Origens(bool regras21);

    TClientDataSet* cdsCondicoes;
    QLineEdit* dbedtCodPaciente;
    QPushButton* btnVincularPaciente;
    QComboBox* dblkcbbOrigem;
    QTabWidget* pgcAvaliacao;
    QWidget* tsCondicoes;
    QWidget* tsConclusao;
    QWidget* tsIdentificacao;
    QTableView* grdCondicoes;
    QPushButton* btnAddCondicaoAvaliada;
    QPushButton* btnDelCondicaoAvaliada;
    QToolButton* sbtnPesqCID10Principal;
    QToolButton* sbtnPesqCID10Secundario1;
    QToolButton* sbtnPesqCID10Secundario2;
    QWidget* grpInelegivel;
    QLabel* lblCEP;
    // The control of each column.
    QWidget* Controle(const QString& campo) const { return m_controles.value(campo.toUpper()); }
    TDBGrupoOpcoes* Grupo(const QString& campo) const;
    TDBCheckEsus* Caixa(const QString& campo) const;

    void FormShow(QObject* Sender) override;
    void FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;
    void NovaFicha() override;
    void CarregaOrigens();
    void AjustaEdicao();
    void AjustaModalidade();
    void AjustaNacionalidade();
    void AjustaEtnia();
    void AjustaSemNumero();
    void AdicionaCondicoes();
    // The CID search for one of the three CID columns; the focus moves on.
    void PesquisaCID(int qual);
    void VinculaPaciente();
    void TomaPaciente(qint64 codigo);

protected:
    void ValidaFicha(TListaErrosFicha& erros) override;
    void PosGravacao(bool novo) override;
    QList<QPair<TClientDataSet*, QString>> ListasFilhas() const override;
    void AoMover() override;
    void MostraPrimeiraAba() override;
    QString ExecutaPesquisaFichas() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montaTela();
    QWidget* adiciona(const QString& campo, QWidget* w);
    QLineEdit* edita(const QString& campo, int tamanho, QWidget* pai, bool digitos = false);
    TDBDateEdit* data(const QString& campo, QWidget* pai);
    QComboBox* lista(const QString& campo, QWidget* pai);
    TDBGrupoOpcoes* grupo(const QString& campo, const QString& titulo, const QList<QPair<QString, QVariant>>& opcoes, QWidget* pai,
                          int colunas);
    TDBCheckEsus* caixa(const QString& campo, const QString& texto, QWidget* pai);
    void abreListas();
    void limpa(const QStringList& campos, const QVariant& valor = QVariant());
    bool vazio(const QString& campo) const;
    bool mostrado(const QString& campo) const;   // a combo showing a choice
    QMap<QString, QWidget*> m_controles;
    bool m_ajustando = false;
};
