// The session's coat of arms for the heads of the stock printouts: the
// municipality's name, its motto and its picture; all empty when the session
// has none.
#pragma once

#include "DataSet.h"
#include "UDMGeral.h"

#include <QImage>
#include <QString>

struct TBrasaoSessao {
    QString Municipio;
    QString Dizer;
    QImage Figura;
};

inline TBrasaoSessao BrasaoSessao()
{
    TBrasaoSessao b;
    TClientDataSet* ds = dmGeral ? dmGeral->sdsBrasao : nullptr;
    if (!ds || !ds->Active() || ds->IsEmpty()) return b;
    b.Municipio = ds->FieldByName(QStringLiteral("NOME"))->AsString();
    b.Dizer = ds->FieldByName(QStringLiteral("DIZER"))->AsString();
    TField* figura = ds->FindField(QStringLiteral("FIGURA"));
    if (figura && !figura->IsNull()) b.Figura.loadFromData(figura->Value().toByteArray());
    return b;
}
