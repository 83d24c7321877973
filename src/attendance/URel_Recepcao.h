// The five layouts of the reception report: attendances with their
// procedure lines, grouped by professional, without lines, and both kinds
// together (analytic counts, and the plain listing).
#pragma once

#include "fCustomRel.h"

#include <QHash>

// An FAA code of exactly 14 characters prints from its eighth character on.
QString CodigoFAARelatorio(const QString& codigo);

class TfrmRel_RecepcaoComAtend : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TfrmRel_RecepcaoComAtend(QWidget* parent = nullptr);
    TReportGroup* grpUnidade;
    QHash<QString, qint64> FaasUnidade;   // distinct FAAs per unit code
    qint64 TotalFaas = 0;
};

class TFrmRelRecepcaoAgrupaServidordosProcedimentos : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TFrmRelRecepcaoAgrupaServidordosProcedimentos(QWidget* parent = nullptr);
    TReportGroup* grpUnidade;
    TReportGroup* grpServidor;
    TReportGroup* grpPaciente;
    // Distinct FAAs per "unit|professional", their sums per unit and in all.
    QHash<QString, qint64> FaasServidor;
    QHash<QString, qint64> FaasUnidade;
    qint64 TotalFaas = 0;
};

class TFrmRelRecepcoesSemProcedimentos : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TFrmRelRecepcoesSemProcedimentos(QWidget* parent = nullptr);
    TReportGroup* grpUnidade;
};

class TFrmRelAnaliticoRecepcaoTodos : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TFrmRelAnaliticoRecepcaoTodos(QWidget* parent = nullptr);
    TReportGroup* grpTipo;
    TReportGroup* grpUnidade;
};

class TFrmRelatorioComTodosAtendimentos : public TfrmCustomRel {
    Q_OBJECT
public:
    explicit TFrmRelatorioComTodosAtendimentos(QWidget* parent = nullptr);
    TReportGroup* grpTipo;
    TReportGroup* grpUnidade;
    QHash<QString, qint64> FaasUnidade;   // kind with lines: distinct FAAs per unit code
    qint64 TotalFaas = 0;
};
