// "Cadastro Domiciliar": one property of the unit's area on the national
// primary-care model: its address and kind, its living conditions and the
// families living in it. The save writes the three tables and has the
// database copy the address to the families' persons, in one transaction.
#pragma once

#include "UFichaEsus.h"

#include <QMap>

class QCheckBox;
class QSpinBox;
class QTableView;
class QTabWidget;
class TDataSetModel;
class TDBGrupoOpcoes;

class TfrmCadastroDomiciliar : public TfrmFichaEsus {
    Q_OBJECT
public:
    explicit TfrmCadastroDomiciliar(QWidget* parent = nullptr);

    TClientDataSet* cdsCondMoradia;
    TClientDataSet* cdsFamilias;
    QTabWidget* pgcFicha;
    QWidget* tsIdentificacao;
    QWidget* tsCondMoradia;
    QWidget* tsFamilias;
    // family entry
    QLineEdit* edtCodFamilia;
    QToolButton* spbtnFamilia;
    QLabel* lblResponsavel;
    QSpinBox* spnMes;
    QSpinBox* spnAno;
    QCheckBox* chkMudou;
    QComboBox* cbbRenda;
    QPushButton* btnAdicionaFamilia;
    QPushButton* btnExcluiFamilia;
    QTableView* grdFamilias;

    // The control bound to a column of the household or of its living
    // conditions (null when none).
    QWidget* Controle(const QString& campo) const { return m_controles.value(campo.toUpper()); }
    QLabel* Nome(const QString& campo) const { return m_nomes.value(campo.toUpper()); }

    void FormShow(QObject* Sender) override;
    void NovaFicha() override;
    bool ValidaFamilia();
    void AdicionaFamilia();
    void LimpaFamilia();
    void ExcluiFamilia();
    void PesquisaFamilia(bool dialogo);
    void AplicaTipoImovel();
    // The household search's SQL (every household, newest first, with the
    // persons of its families).
    static QString SqlPesquisa();

protected:
    void ValidaFicha(TListaErrosFicha& erros) override;
    void AntesDePostar(bool novo) override;
    void GravaAuditoria(bool novo) override;
    void Aplica() override;
    QList<QPair<TClientDataSet*, QString>> ListasFilhas() const override;
    void AoMover() override;
    void AplicaBloqueio(bool bloqueada) override;
    QStringList ColunasNaoCopiadas() const override;
    void AposGerarAtualizacao() override;
    void MostraPrimeiraAba() override;
    bool TrataEdicaoAntesDePesquisar() override;
    QString ExecutaPesquisaFichas() override;

private:
    void montaPaginas();
    QWidget* codigoComNome(const QString& campo, const QString& titulo, const QString& janela, QWidget* pai, QGridLayout* grade);
    void mostraNome(const QString& campo);
    void pesquisaEndereco(const QString& campo);
    void abreFilhas(qint64 codigo);
    // The family already linked, not moved, to another household that is
    // not an update sheet: (family, household), or none.
    QPair<qint64, qint64> familiaEmOutroDomicilio(DbConnection& c, DbTransaction* tr) const;
    QString familiasValidas(DbTransaction* tr = nullptr) const;
    void limpa(TClientDataSet* ds, const QStringList& campos);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QMap<QString, QWidget*> m_controles;
    QMap<QString, QLabel*> m_nomes;
    QMap<QWidget*, QString> m_pesquisas;   // code edit -> its column
    QMap<QString, QString> m_janelas;      // column -> register window
    TDataSetModel* m_modeloFamilias = nullptr;
    qint64 m_filhasDe = -2;
    bool m_ajustando = false;
    bool m_familiasHabilitadas = true;
    QString m_nomeResponsavel, m_cnsResponsavel;
};
