// Base of the report selection windows: a print and a close button, the
// standard report frame and the routines that load the filter values into
// the parameters of a query. A descendant overrides pImprimir, or (older
// windows) its own btnImprimirClick calls this one first.
#pragma once

#include "fCustomBase.h"

#include <QDateTime>

class QPushButton;
class TffmRelorioPadrao;

class TfrmSelRelBase : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmSelRelBase(QWidget* parent = nullptr);

    QPushButton* btnFechar;
    QPushButton* btnImprimir;
    TffmRelorioPadrao* ffmRelorioPadrao1;

    // Builds and shows the report; empty here.
    virtual void pImprimir();

    // The button stays disabled while pImprimir runs, whatever happens.
    virtual void btnImprimirClick();
    virtual void btnFecharClick();

    // Parameter of the query by name: the value, or null (the query's
    // filter is skipped) when it equals the "empty" value.
    static void ParamTexto(TClientDataSet* query, const QString& parametro, const QString& valor, const QString& vazio);
    static void ParamData(TClientDataSet* query, const QString& parametro, const QDateTime& valor, const QDateTime& vazio);
    static void ParamInteiro(TClientDataSet* query, const QString& parametro, int valor, int vazio);
    // "S" or "N"; never null.
    static void ParamSimNao(TClientDataSet* query, const QString& parametro, bool valor);
};
