// Rebuilds the remounted monthly BPA (BPANOVO) of one competence from the
// typed and attended production, checking ages against the procedure table.
// The whole rebuild is one transaction: a finding or a failure leaves the
// competence's rows as they were.
#pragma once

#include "fCustomBase.h"

#include <QFile>
#include <QList>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

class TfrmRemontaBPA : public TfrmCustomBase {
    Q_OBJECT
public:
    explicit TfrmRemontaBPA(QWidget* parent = nullptr);

    QLineEdit* edtCompetencia;
    QToolButton* sbtAnterior;
    QToolButton* sbtProximo;
    QLineEdit* edtUnidadesDesprezadas;     // "Unidades Desprezadas:"
    QPlainTextEdit* memInconsistencias;
    QProgressBar* ggProgresso;
    QPushButton* btnRemonta;
    QPushButton* btnFecha;

    QString ArquivoLog;                    // RemontaLog.txt under the data folder

    void FormShow(QObject* Sender) override;
    void btnRemontaClick();
    // Head of one branch of the sources' union.
    static QString SelectOrigem(const QString& origem);
    // Removes the procedure crossings whose procedure no longer exists.
    void LimpaCruzamentosOrfaos();
    void RelatorioInconsistencias(const QString& procedimento, const QString& paciente, const QString& descricao);
    // The union of the sources of competence c (typed as digitada) with the
    // procedure's age range, the left-out units bound into params.
    static QString SqlOrigens(int c, const QString& digitada, const QList<qint64>& desprezadas, QVariantList& params);
    // The comma list of "Unidades Desprezadas:"; false (and nothing) when an item is no unit code.
    static bool UnidadesDigitadas(const QString& texto, QList<qint64>& codigos);

private:
    QFile m_log;
    bool m_erro = false;
};
