// Layouts of the stock movement report: the item list, the list broken by
// warehouse or class, the list at the moving average price, and the summary
// per warehouse or per class, which reads its own figures.
#pragma once

#include "USelRelEstoque.h"

#include <QDate>
#include <QVariantList>

// One computed row of the item lists.
struct TLinhaMovEst {
    qint64 cod = 0;
    QString nomeabr;
    double atual = 0;
    int classe = 0;
    double preco = 0;
    int qtmin = 0;
    double qtdant = 0, qtdent = 0, qtdsai = 0, qtdatu = 0, variacao = 0;
    QString marca;
    int quebcod = 0;
    QString quebnom;

    static QStringList Campos();
    QVariantList Valores() const;
};

// Rows of the lists as the layouts' source.
std::unique_ptr<TReportSource> FonteMovEst(const QVector<TLinhaMovEst>& linhas);

class TqrRelMovEstAnalitico : public TRelEstoque {
public:
    // tipoRelat 0 values, 1 quantities; produto "MED" or "MAT".
    TqrRelMovEstAnalitico(bool zebrado, int tipoRelat, const QString& produto);
    TReportItem* qrlColPreco;        // "Preço Unit. *"
    TReportItem* qrlColVariacao;     // "Variação" (values) or "Qtd. Min." (quantities)
    TReportItem* qrdbVariacao;       // its field
    TReportItem* qrlNota1;
    TReportItem* qrlNota2;
};

class TqrRelMovEstQuebra : public TRelEstoque {
public:
    // quebra 1 warehouse, 2 class.
    TqrRelMovEstQuebra(int quebra, int tipoRelat, bool zebrado, const QString& produto);
};

class TqrRelMovEst_PrecoMedio : public TRelEstoque {
public:
    TqrRelMovEst_PrecoMedio();
    TReportItem* qrlColDescricao;
};

// The summary: one row per group of the group list (columns COD, CLA,
// NOME), valued at the items' register prices.
class TqrRelMovEstSintetico : public TRelEstoque {
public:
    TqrRelMovEstSintetico();
    // "ALM" or "CLA"; "MED" or "MAT". Reads the group list and the figures
    // of every group in the transaction; the source of the layout.
    std::unique_ptr<TReportSource> Calcula(DbTransaction& tr, const QString& sqlGrupos, const QString& resumo,
                              const QString& produto, const QDate& inicio, const QDate& fim);
    int Grupos = 0;   // rows of the last group list
};
