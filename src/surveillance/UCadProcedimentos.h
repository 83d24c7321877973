// "Procedimentos da Vigilância Sanitária": the procedures of the sanitary
// surveillance group ("010201") done in a competence, as production of a
// health unit (VSPROCED), read by the outpatient production. Lines added
// or removed stay pending until "Gravar (F4)" or the close, and are then
// written in one transaction.
#pragma once

#include "fCustomBase.h"

#include <QDate>
#include <QVariant>
#include <QVector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

class TfrmCadProcedimentos : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmCadProcedimentos(QWidget* parent = nullptr);

    struct TLinha {
        qint64 cod = 0;   // 0: not stored yet
        QString comp, proced, servico, classif, cbo;
        QVariant unid, estab, func, pac;
        int qtd = 1;
        QDate data;
        QString nomeEstab, nomeProced, nomeFunc, nomePac;
    };

    QLineEdit* mskCompetencia;
    QToolButton* btnAnterior;
    QToolButton* btnProximo;
    QLineEdit* edtUnidade;
    QLineEdit* edtNomeUnidade;
    QLineEdit* edtServidor;
    QLineEdit* edtNomeServidor;
    QLineEdit* edtEstab;
    QLineEdit* edtNomeEstab;
    QLineEdit* edtCBO;
    QLineEdit* edtNomeCBO;
    QLineEdit* edtProced;
    QLineEdit* edtNomeProced;
    QLineEdit* edtServico;
    QLineEdit* edtNomeServico;
    QLineEdit* edtClassif;
    QLineEdit* edtNomeClassif;
    QLineEdit* edtPaciente;
    QLineEdit* edtNomePaciente;
    QLineEdit* edtQtd;
    QLineEdit* edtData;
    QPushButton* btnIncluir;
    QPushButton* btnExcluir;
    QTableWidget* grdItens;
    QLabel* lblNomes;
    QPushButton* btnGravar;
    QPushButton* btnFechar;

    QVector<TLinha> linhas;
    QVector<qint64> removidos;
    bool somenteLeitura = false;

    void FormShow(QObject* Sender) override;
    bool SalvaPendencias(bool Pergunta) override;
    void mskCompetenciaExit();
    void edtUnidadeExit();
    void edtServidorExit();
    void edtEstabExit();
    void edtCBOEnter();
    void edtCBOExit();
    void edtProcedExit();
    void edtServicoEnter();
    void edtServicoExit();
    void edtClassifEnter();
    void edtClassifExit();
    void edtPacienteExit();
    void edtDataExit();
    void btnIncluirClick();
    void btnExcluirClick();
    void btnGravarClick();
    // Reads the competence's lines of the units the user may see.
    void CarregaLista();
    bool Pendente() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MostraLista();
    void Pesquisa(QLineEdit* edit);
    QString Competencia() const;   // "yyyymm", empty when not a month
    QString m_entrada;
};
