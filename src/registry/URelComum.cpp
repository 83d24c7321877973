/*
 * Builds the date and list conditions of reports and runs the report itself. Periodo and Lista
 * return SQL text with question marks and append the values to params in the same order, so the
 * conditions must appear in the statement in the order they were built. Emite then prints with
 * that statement and those values, and Protegido is the wrapper that keeps errors from leaving the
 * print action.
 */
#include "URelComum.h"

#include "Abort.h"
#include "Db.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UListaCodigos.h"
#include "URelatorioSelect.h"
#include "fCustomRel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>

namespace RelComum {

// Empty, invalid and unconvertible texts all give a null QDate, which callers test with isValid
// instead of catching errors.
QDate Data(const QString& texto)
{
    if (TFuncaoGeral::DataVazia(texto) || !TFuncaoGeral::DataValida(texto)) return QDate();
    try {
        return TFuncaoGeral::TextoParaData(texto);
    } catch (const std::exception&) {
        return QDate();
    }
}

QDate Data(const QLineEdit* edit) { return edit ? Data(edit->text()) : QDate(); }

QString Periodo(const QString& campo, const QString& dataInicial, const QString& dataFinal, QVariantList& params)
{
    // The field name becomes part of the statement and cannot be a parameter, so it passes through
    // IdentificadorSQL first.
    const QString f = TFuncaoGeral::IdentificadorSQL(campo);
    const QDate a = Data(dataInicial), b = Data(dataFinal);
    // With neither date given the period is the session's day, not all time; a single date leaves
    // the other side open.
    if (!a.isValid() && !b.isValid()) {
        params << TFuncaoGeral::DataSessao();
        return f + QStringLiteral(" = ?");
    }
    if (!a.isValid()) {
        params << b;
        return f + QStringLiteral(" <= ?");
    }
    if (!b.isValid()) {
        params << a;
        return f + QStringLiteral(" >= ?");
    }
    // Start before end, matching the two question marks of the between.
    params << a << b;
    return f + QStringLiteral(" between ? and ?");
}

QString Lista(const QString& campo, const QString& lista, QVariantList& params, bool aspas)
{
    if (lista.trimmed().isEmpty()) return QString();
    // The shell's parser checks every item first: codes and ranges only.
    TFuncaoGeral::FiltroLista(campo, lista, false);
    const QString f = TFuncaoGeral::IdentificadorSQL(campo);
    // Cast, so that a code longer than the column compares (and finds
    // nothing) instead of failing as the parameter is written.
    const QString valor = aspas ? QStringLiteral("cast(? as varchar(20))") : QStringLiteral("cast(? as bigint)");
    // Adds one value in the type its cast expects, text or whole number. It must be called once
    // per question mark, in order.
    auto poe = [&](const QString& v) {
        if (aspas)
            params << v.trimmed();
        else
            params << v.trimmed().toLongLong();
    };
    QStringList partes;
    for (const QString& item : TFuncaoGeral::SeparaLista(lista, QStringLiteral(","), false)) {
        // The list "5,8-10" gives two parts, an equality and a between, joined by "or", with
        // params 5, 8, 10. Each range needs two values, left of the dash first.
        const int traco = int(item.indexOf(QLatin1Char('-')));
        if (traco >= 0) {
            partes << f + QStringLiteral(" between ") + valor + QStringLiteral(" and ") + valor;
            poe(item.left(traco));
            poe(item.mid(traco + 1));
        } else {
            partes << f + QStringLiteral(" = ") + valor;
            poe(item);
        }
    }
    if (partes.isEmpty()) return QString();
    return QStringLiteral(" and (") + partes.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

QString Lista(QCheckBox* check, const QString& campo, const QLineEdit* edit, QVariantList& params, bool aspas)
{
    // An unchecked filter adds neither text nor values, so the statement and params stay in step.
    if (!check || !check->isChecked() || !edit) return QString();
    // A list of codes is read whole: anything else in it stops the run.
    if (!aspas) ListaCodigos::Exige(edit);
    return Lista(campo, edit->text(), params, aspas);
}

void Emite(TfrmCustomRel& rel, const QString& sql, const QVariantList& params, const QString& titulo,
           const QString& semDados, const std::function<void(TClientDataSet&)>& preparado)
{
    // Without a step over the open rows, the rows stream from the select
    // into the layout and none is held in memory.
    if (!preparado) {
        RelatorioSelect::Emite(rel, sql, params, titulo, semDados);
        return;
    }
    // From here on the rows are opened in the report's own dataset, because preparado needs them
    // before anything is printed.
    TFuncaoConfig::GravaComandoSQL(sql, titulo);
    rel.cdsPrincipal->Close();
    rel.cdsPrincipal->CommandText = sql;
    // Values of an earlier run are dropped before the new ones are set, as the same dataset is
    // used again.
    rel.cdsPrincipal->ClearParams();
    rel.cdsPrincipal->SetParams(params);
    rel.cdsPrincipal->Open();
    // Leaves before preparado is called, so the callback can count on at least one row.
    if (rel.cdsPrincipal->IsEmpty()) {
        TFuncaoGeral::Mensagem(semDados);
        return;
    }
    if (preparado) preparado(*rel.cdsPrincipal);
    TFuncaoConfig::VisualizaRelatorio(rel);
}

// Runs the print action and shows what fails. EAbort is a deliberate stop and ends silently;
// DbError comes before std::exception so that its own message is used.
void Protegido(QWidget* janela, const std::function<void()>& imprime)
{
    try {
        imprime();
    } catch (const EAbort&) {
    } catch (const DbError& e) {
        // TrataErro may itself end in EAbort, which a catch next to this one would not stop; hence
        // the inner try.
        try {
            TFuncaoGeral::TrataErro(janela ? janela->windowTitle() : QString(), e.message());
        } catch (const EAbort&) {
        }
    } catch (const std::exception& e) {
        try {
            TFuncaoGeral::TrataErro(janela ? janela->windowTitle() : QString(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}

// Joins several fields into one group key. The separator keeps codes apart: 1 and 23 would
// otherwise give the same "123" as 12 and 3. The field list is copied into the function, which
// outlives this call.
TReportCalc ChaveCodigos(const QStringList& campos)
{
    return [campos](const TReportRow& r) {
        QStringList partes;
        for (const QString& c : campos) partes << r.value(c).toString();
        return QVariant(partes.join(QLatin1Char('\x1f')));
    };
}

} // namespace RelComum
