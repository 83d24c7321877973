// "Relatório de Distribuição de Medicamento": the medicines dispensed to
// patients in a period, with or without their lots, listed or per patient,
// under six breaks; and the day-by-day grid of a month.
#pragma once

#include "USelRelEstoque.h"
#include "fCustomRel.h"

#include <QDate>

class QButtonGroup;
class QGroupBox;
class QLabel;

class Tfrm_rel_distribuicao : public TRelEstoque {
public:
    enum TModo { ListaLote, PacienteLote, ListaSemLote, PacienteSemLote };
    // quebra: 0 none, 1 warehouse, 2 program, 3 neighbourhood, 4
    // prescription type, 5 date. sqlContagem (per patient with lots, no
    // break): lines, patients and dispensings of the run.
    Tfrm_rel_distribuicao(TModo modo, int quebra, bool avanca, const QString& sqlContagem = QString());

    static QString CampoQuebra(int quebra);   // the field the break prints
    static QString ChaveQuebra(int quebra);   // the field the break changes with

private:
    qint64 m_linhas = 0, m_qtd = 0;
    QVariantList m_contagem;
    const QVariantList& Contagem(const QString& sql);
};

// The day grid of a month: every medicine of the register (or of the
// filter) with its quantity per day, then the month's totals of the
// medicines dispensed.
class Tfrm_rel_distribuicao_pla : public TRelEstoque {
public:
    explicit Tfrm_rel_distribuicao_pla(const QString& competencia);
    // Rows: PARTE 1 the grid (MEDICAMENTO, D01..D31, TOTAL), PARTE 2 the
    // totals (MEDICAMENTO, PRECO, VALOR, QTD); GERAL the grand total.
    static QString SQLMedicamentos(const QString& filtroMedicamento);
    static QString SQLDias(const QString& filtroMedicamento);   // bound: first and last day
    static QString SQLTotais();                                // bound: first and last day
    std::shared_ptr<TReportDocument> Gera(DbTransaction& tr, const QString& filtroMedicamento, const QDate& inicio,
                                          const QDate& fim, bool& vazio);
};

// The patients served per medicine.
class Tfrm_rel_distribuicao_list_pac : public TRelEstoque {
public:
    explicit Tfrm_rel_distribuicao_list_pac(bool avanca);
};

// "Relatório de Medicamentos - Sintético por período - ": per patient, the
// medicines and their quantities.
class TfrmRelMedicSint : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRelMedicSint(QWidget* parent = nullptr);
};

class Tfrm_relatorio_distribuicao : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    explicit Tfrm_relatorio_distribuicao(QWidget* parent = nullptr);

    TFiltroLista almoxarifado, paciente, programa, bairro, municipio, receita, medicamento, tipo, profissional;
    QGroupBox* grpFaixaEtaria;
    QLineEdit* edtFaixaEtariaInicio;
    QLineEdit* edtFaixaEtariaFim;
    QLabel* lblDataInicial;
    QCheckBox* ck_listagem;
    QCheckBox* ck_avancar;
    QCheckBox* ck_planilha;
    QCheckBox* ck_lote;
    QCheckBox* ck_med_pac;
    QCheckBox* chkSintetico;
    QGroupBox* gbOrdenar;
    QButtonGroup* rgOrdenar;
    QButtonGroup* rgQuebra;
    QGroupBox* gbQuebra;
    QPushButton* btnImprime;

    void FormShow(QObject* Sender) override;
    void ck_planilhaClick();
    void ck_loteClick();
    void ck_med_pacClick();
    void chkSinteticoClick();
    QString SQLPacientes() const;
    QString SQLSintetico() const;
    void mk_data_inicialExit() override;
    void mk_data_finalExit() override;

    QString MontaFiltros(bool receita, bool profissional, bool municipio) const;
    QString FiltroFaixaEtaria() const;
    // The query of the lot and no-lot modes.
    QString MontaSQL(bool semLote, bool listagem, int quebra) const;
    // Lines, patients and dispensings of the per-patient lot query.
    static QString SQLContagem(const QString& sql);
    void Imprime() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ValidaFaixaEtaria();
    void ImprimePlanilha();
    void ImprimeSintetico();
};
