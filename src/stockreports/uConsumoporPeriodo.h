// Consumption by period: the monthly consumption of materials or medicines
// over the six months that end with a competence, one line per item, with
// the total, the average, the current stock and what to buy to cover a
// number of months; and its layout.
#pragma once

#include "USelRelEstoque.h"

#include <QDate>
#include <QMap>

class QButtonGroup;
class QGroupBox;
class QLabel;

// One item of the report: its six months (1 the earliest, 6 the competence).
struct TLinhaConsumo {
    qint64 cod = 0;
    QString nome;
    double preco = 0;
    qint64 periodo[6] = {0, 0, 0, 0, 0, 0};
    double precoMes[6] = {0, 0, 0, 0, 0, 0};
};

// The computed columns of a line.
struct TValoresConsumo {
    double mes[6] = {0, 0, 0, 0, 0, 0};
    double total = 0, media = 0, estoque = 0, comprar = 0;
};

class TqrConsumoporPeriodo : public TRelEstoque {
public:
    TqrConsumoporPeriodo();

    // Set by the window before the run.
    bool Valor = true;              // value report (else quantity)
    int Meses = 3;                  // months the purchase covers
    bool PrecoPorMes = false;       // the month's price (medicines, last entry)
    bool Zebrado = true;
    bool MediaSemZerados = true;
    QString Competencias[6];        // "Set/2018"

    TReportItem* QRLabel1;
    TReportItem* qrlblLitTotal;

    // The columns of a line with its current stock.
    TValoresConsumo Calcula(const TLinhaConsumo& l, qint64 estoque) const;
    // Lays the lines out (and the column captions) for the run.
    std::shared_ptr<TReportDocument> Gera(const QVector<TLinhaConsumo>& linhas, const QHash<qint64, qint64>& estoques);
};

class TfrmConsumoPorPeriodo : public TfrmSelRelEstoque {
    Q_OBJECT
public:
    QLineEdit* edtMeses;
    QLineEdit* mskCompet;
    QToolButton* sbtPrior;
    QToolButton* sbtNextCompet;
    TFiltroLista almox, item, classe;
    QCheckBox* chkSemMov;
    QCheckBox* chkZerados;
    QCheckBox* ChkZebrado;
    QButtonGroup* rgTipo;
    QPushButton* btnImprime;

    void FormShow(QObject* Sender) override;
    // Empty passes; 0 or above 18 (or not a number): the message, false.
    bool edtMesesExit();
    bool mskCompetExit();
    void sbtPriorCompetClick(bool avanca);

    void Imprime() override;

    // The six months of the competence, earliest first.
    static bool Meses(const QString& competencia, QDate inicio[6], QDate fim[6]);
    static QString NomeCompetencia(const QDate& d);

protected:
    TfrmConsumoPorPeriodo(bool medicamentos, QWidget* parent);
    const bool m_medicamentos;

    virtual QString Titulo() const = 0;
    virtual bool ConfirmaImpressao() { return true; }
    // The month's consumption rows into the lines.
    virtual void LeMes(DbTransaction& tr, int k, const QDate& inicio, const QDate& fim, QMap<qint64, TLinhaConsumo>& linhas) = 0;
    virtual QString SQLEstoque() const = 0;
    virtual bool PrecoPorMes() const { return false; }
    static void Soma(QMap<qint64, TLinhaConsumo>& linhas, int k, qint64 cod, const QString& nome, double preco,
                     qint64 qtd, bool comPrecoMes);
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class TfrmConsumoMatporPeriodo : public TfrmConsumoPorPeriodo {
    Q_OBJECT
public:
    explicit TfrmConsumoMatporPeriodo(QWidget* parent = nullptr);
    QCheckBox* ChkAlmoxarifado;
    QLineEdit* EdtAlmoxarifado;
    QCheckBox* ChkMaterial;
    QLineEdit* edtCodMater;
    QCheckBox* ChkClasse;
    QLineEdit* edtClasse;

    QString SQLMes(const QDate& inicio, const QDate& fim) const;

protected:
    QString Titulo() const override;
    void LeMes(DbTransaction& tr, int k, const QDate& inicio, const QDate& fim, QMap<qint64, TLinhaConsumo>& linhas) override;
    QString SQLEstoque() const override;
};

class TfrmConsumoMedporPeriodo : public TfrmConsumoPorPeriodo {
    Q_OBJECT
public:
    explicit TfrmConsumoMedporPeriodo(QWidget* parent = nullptr);
    QCheckBox* ChkAlmoxarif;
    QLineEdit* EdtAlmoxarif;
    QCheckBox* ChkMedicam;
    QLineEdit* edtMedicam;
    QCheckBox* ChkClasse;
    QLineEdit* edtClasse;
    TFiltroLista tipo;
    QCheckBox* ChkTipoMedic;
    QLineEdit* edtTipoMedic;
    QCheckBox* chkTransfer;
    QButtonGroup* rgPrecoParaCalculo;
    QGroupBox* gbPrecoParaCalculo;
    QLabel* lblMsgAlertaUltimaEntrada;

    void FormShow(QObject* Sender) override;
    void AjustaTela();

    static QString SQLProcedimento();

protected:
    QString Titulo() const override;
    bool ConfirmaImpressao() override;
    void LeMes(DbTransaction& tr, int k, const QDate& inicio, const QDate& fim, QMap<qint64, TLinhaConsumo>& linhas) override;
    QString SQLEstoque() const override;
    bool PrecoPorMes() const override;
};
