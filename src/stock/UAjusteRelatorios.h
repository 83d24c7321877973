// The printed pages of the inventory windows: a list under the
// municipality's header (coat of arms, name, motto, date and page), with
// column titles, optional lines above the list and, for the receipts, the
// place and date over a signature line with the login under it.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

struct TColunaRelatorio {
    QString Titulo;
    qreal Largura = 20;      // millimetres
    bool Direita = false;
};

struct TListaRelatorio {
    QString Titulo;
    QStringList Cabecalho;                 // lines under the title (warehouse, adjustment)
    QVector<TColunaRelatorio> Colunas;
    QVector<QVariantList> Linhas;          // one value per column
    QString Grupo;                         // with several groups: the first column groups ("Tipo:")
    QString RodapeGrupo;                   // "Quantidade: " + the group's line count
    bool Assinatura = false;               // place and date, signature line, login
    bool Paisagem = false;
    bool Zebrado = false;
};

class TAjusteRelatorios {
public:
    TAjusteRelatorios() = delete;
    // Lays the list out and previews it.
    static void Visualiza(const TListaRelatorio& lista);
};
