/*
 * Runs a SELECT and shows its rows as a report preview, or a message when there are none. Emite
 * asks TFonteSelect whether a first row exists before rendering, and the source holds that row
 * back so that Render still receives it. The query thus runs once for both the test and the
 * printing.
 */
#include "URelatorioSelect.h"

#include "DataSet.h"
#include "Db.h"
#include "ReportModel.h"
#include "ReportPreview.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "fCustomRel.h"

#include <QApplication>
#include <QScopeGuard>

TFonteSelect::TFonteSelect(DbConnection& db, const QString& sql, const QVariantList& params) : m_fonte(db, sql, params) {}

bool TFonteSelect::TemLinhas()
{
    // Fetches only in state Nada, so repeated calls do not consume further rows.
    if (m_estado == Nada) m_estado = m_fonte.next() ? Primeira : Fim;
    return m_estado != Fim;
}

bool TFonteSelect::next()
{
    switch (m_estado) {
    case Nada:
        return TemLinhas();
    case Primeira:
        // The row is already fetched, so only the state changes; advancing here would drop the
        // first record.
        m_estado = Lendo;
        return true;
    case Lendo:
        if (m_fonte.next()) return true;
        m_estado = Fim;
        return false;
    case Fim:
        break;
    }
    return false;
}

namespace RelatorioSelect {

QVariantList ParametrosDoDataSet(const QString& sql, const TClientDataSet& dataSet)
{
    QStringList nomes;
    DbStatement::translateNamedParams(sql, &nomes);
    QVariantList valores;
    // Values follow the order of the names found in the SQL, as positional binding needs.
    for (const QString& n : nomes) valores << dataSet.Param(n);
    return valores;
}

bool Emite(TReport& relatorio, DbConnection* db, const QString& sql, const QVariantList& params, const QString& titulo,
           const QString& semDados, bool registra, const std::function<void()>& antes)
{
    // Comes before the connection check, so the statement is recorded even when the call then
    // throws.
    if (registra) TFuncaoConfig::GravaComandoSQL(sql, titulo);
    if (!db || !db->isOpen()) throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta."));
    TReportDocumentPtr documento;
    bool temLinhas = false;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Restores the cursor at the end of the block, also on an exception, and so before the
        // message or preview opens.
        const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        TFonteSelect linhas(*db, sql, params);
        temLinhas = linhas.TemLinhas();
        // An empty semDados asks for the report even without rows; it is previewed, yet the result
        // is still false.
        if (temLinhas || semDados.isEmpty()) {
            if (antes) antes();
            documento = relatorio.Render(linhas);
        }
    }
    if (!documento) {
        TFuncaoGeral::Mensagem(semDados);
        return false;
    }
    TReportOutput::Preview(documento, QApplication::activeWindow());
    return temLinhas;
}

bool Emite(TfrmCustomRel& relatorio, const QString& sql, const QVariantList& params, const QString& titulo,
           const QString& semDados, bool registra)
{
    // The hook captures the form by reference, which holds because it runs inside this call, just
    // before Render.
    return Emite(relatorio.qrpPrincipal, relatorio.cdsPrincipal->Connection(), sql, params, titulo, semDados, registra,
                 [&relatorio] { relatorio.qrpPrincipalBeforePrint(); });
}

} // namespace RelatorioSelect
