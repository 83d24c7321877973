/*
 * Runs one-off SQL on the scratch datasets of the general data module and writes codes, user
 * stamps and computed values into the caller's datasets. Reads go through abre(), which reuses a
 * shared dataset, so each call replaces the rows an earlier call left in the same SDS1 to SDS4 or
 * sdsProxCod. A caller must take what it needs before calling another helper that uses that
 * dataset. The write helpers change the current row or walk all the rows, and they differ in
 * whether they enter edit state and post. AtribuiCodigoGenerator ties both halves together: it
 * stamps the user, draws a key and hands it to the detail rows.
 */
#include "UFuncaoGeralConsultas.h"

#include "ChaveGenerator.h"
#include "DataSet.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"

#include <QCheckBox>
#include <QLocale>

namespace {

// Gives the scratch queries a DbError to report when the data module does not exist yet, in place
// of a null dereference.
TdmGeral& geral()
{
    if (!dmGeral) throw DbError(QStringLiteral("O módulo de dados geral não foi iniciado."));
    return *dmGeral;
}

// Runs the text on a scratch dataset. On error the dataset is left closed
// and the error goes on to the caller.
int abre(TClientDataSet* ds, const QString& sql, const QVariantList& params = {})
{
    ds->Close();
    ds->CommandText = sql;
    // Values bound for the previous text are dropped first, because the dataset is shared and the
    // new text may have other parameters.
    ds->ClearParams();
    ds->SetParams(params);
    try {
        ds->Open();
    } catch (...) {
        ds->Close();
        throw;
    }
    ds->First();
    return ds->RecordCount();
}

// Takes the first column of the current row, so the wanted column must come first in the select.
// No row gives an empty string, the same result as an empty field.
QString primeiroCampo(TClientDataSet* ds)
{
    return ds->RecordCount() > 0 && ds->FieldCount() > 0 ? ds->Fields().front()->AsString() : QString();
}

// Table and column names cannot be bound as parameters, so they pass through here before being
// joined to the SQL text.
QString ident(const QString& nome) { return TFuncaoGeral::IdentificadorSQL(nome); }

// Record numbers start at 1. A position outside the present rows is ignored and the cursor stays
// where the loop left it.
void volta(TClientDataSet* ds, int registro)
{
    if (registro >= 1 && registro <= ds->RecordCount()) ds->SetRecNo(registro);
}

double valorDaColuna(TField* f)
{
    if (f->IsNumeric()) return f->AsFloat();
    // Display text in the program's format: "R$ 1.234,50".
    QString t = f->AsString();
    // Thousands dots go before the comma becomes the decimal point; in the other order the decimal
    // point would be removed too. "R$ 1.234,50" becomes "1234.50". U+00A0 is the no-break space,
    // which a plain space test would not match.
    t.remove(QStringLiteral("R$")).remove(QLatin1Char(' ')).remove(QChar(0x00A0)).remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    // Blank text also ends here, because it does not convert; SomaColuna skips blank values before
    // calling.
    if (!ok) throw DbError(QStringLiteral("Valor inválido na coluna %1: [%2]").arg(f->FieldName, f->AsString()));
    return v;
}

// The reverse of the text parsing above: 1234.5 gives "R$ 1.234,50", whatever the locale of the
// machine.
QString moeda(double v)
{
    return QStringLiteral("R$ ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

} // namespace

// ---------------------------------------------------------------- scratch queries

int TFuncaoGeralConsultas::AbreSQL1(const QString& sql, const QVariantList& params) { return abre(geral().SDS1, sql, params); }
int TFuncaoGeralConsultas::AbreSQL2(const QString& sql, const QVariantList& params) { return abre(geral().SDS2, sql, params); }
int TFuncaoGeralConsultas::AbreSQL3(const QString& sql, const QVariantList& params) { return abre(geral().SDS3, sql, params); }
int TFuncaoGeralConsultas::AbreSQL4(const QString& sql, const QVariantList& params) { return abre(geral().SDS4, sql, params); }

// ---------------------------------------------------------------- codes and generators

int TFuncaoGeralConsultas::ProximoCodigoTabela(const QString& tabela, const QString& campo)
{
    const QString t = ident(tabela), c = ident(campo);
    TClientDataSet* ds = geral().sdsProxCod;
    // Codes from 100000000 up are left out of the maximum, so a high range in the same table does
    // not push the sequence. With 7 and 100000005 stored the result is 8. This only reads the
    // table and reserves nothing: the same number comes back until a row with it is stored.
    abre(ds, QStringLiteral("Select Coalesce(Max(") + c + QStringLiteral("),0) as UltCod from ") + t
                 + QStringLiteral(" where ") + c + QStringLiteral(" < 100000000"));
    return int(ds->FieldByName(QStringLiteral("UltCod"))->AsLargeInt() + 1);
}

qint64 TFuncaoGeralConsultas::ValorGenerator(const QString& tabela, bool incrementa)
{
    const QString n = ident(tabela);
    // With the generator at 41 both forms return 42, but only the first moves it. A step of 0
    // reads the current value, and the 1 is added outside GEN_ID.
    const QString sql = incrementa
        ? QStringLiteral("SELECT Cast(GEN_ID(GEN_") + n + QStringLiteral(", 1) as bigint) FROM RDB$DATABASE")
        : QStringLiteral("SELECT cast(GEN_ID(GEN_") + n + QStringLiteral(", 0) + 1 as bigInt) FROM RDB$DATABASE");
    TClientDataSet* ds = geral().SDS3;
    abre(ds, sql);
    const qint64 v = ds->Fields().front()->AsLargeInt();
    ds->Close();
    return v;
}

// Takes the full generator name, while ValorGenerator adds the GEN_ prefix itself. The result is
// the value after the step; SDS3 is closed again once it is read.
qint64 TFuncaoGeralConsultas::IncrementaGenerator(const QString& generator, int passo)
{
    TClientDataSet* ds = geral().SDS3;
    abre(ds, QStringLiteral("SELECT GEN_ID(") + ident(generator) + QStringLiteral(", ") + QString::number(passo)
                 + QStringLiteral(") FROM RDB$DATABASE"));
    const qint64 v = ds->Fields().front()->AsLargeInt();
    ds->Close();
    return v;
}

// ---------------------------------------------------------------- one-off reads

bool TFuncaoGeralConsultas::DuplicadoNaInclusao(TDataSetState estado, const QString& tabela, const QString& campo,
                                                const QString& valor)
{
    // Only an insert is tested, so an edited record does not find its own stored value and no
    // query runs in the other states. An empty field name means the column Nome.
    if (estado != TDataSetState::dsInsert) return false;
    const QString f = ident(campo.isEmpty() ? QStringLiteral("Nome") : campo);
    return abre(geral().SDS2, QStringLiteral("Select ") + f + QStringLiteral(" from ") + ident(tabela)
                                  + QStringLiteral(" where ") + f + QStringLiteral(" = ") + TFuncaoGeral::TextoSQL(valor))
        > 0;
}

QString TFuncaoGeralConsultas::BuscaCampoPorTexto(const QString& tabela, const QString& campoPesquisa,
                                                  const QString& texto, const QString& campoResultado)
{
    const QString f = ident(campoPesquisa);
    TClientDataSet* ds = geral().SDS2;
    // The result column is selected first because primeiroCampo reads only the first one. When
    // several rows match, the row the server returns first wins, as the query has no order.
    abre(ds, QStringLiteral("Select ") + ident(campoResultado) + QLatin1Char(',') + f + QStringLiteral(" from ")
                 + ident(tabela) + QStringLiteral(" where ") + f + QStringLiteral(" = ") + TFuncaoGeral::TextoSQL(texto));
    return primeiroCampo(ds);
}

// Compares without quotes through InteiroSQL, for code columns; DuplicadoNaInclusao does the same
// kind of test on text. The rows stay open in SDS3.
bool TFuncaoGeralConsultas::ExisteValor(const QString& tabela, const QString& campo, const QString& valor)
{
    const QString f = ident(campo);
    return abre(geral().SDS3, QStringLiteral("Select ") + f + QStringLiteral(" from ") + ident(tabela)
                                  + QStringLiteral(" where ") + f + QStringLiteral(" = ") + TFuncaoGeral::InteiroSQL(valor))
        > 0;
}

QString TFuncaoGeralConsultas::BuscaCampo(const QString& tabela, const QString& campoResultado,
                                          const QString& campoChave, const QString& valor, bool aspas)
{
    const QString v = aspas ? TFuncaoGeral::TextoSQL(valor) : TFuncaoGeral::InteiroSQL(valor);
    // Leaves SDS1 open on the result, so rows the caller was still reading there are replaced.
    AbreSQL1(QStringLiteral("Select ") + ident(campoResultado) + QStringLiteral(" from ") + ident(tabela)
             + QStringLiteral(" where ") + ident(campoChave) + QStringLiteral(" = ") + v);
    return primeiroCampo(geral().SDS1);
}

QDateTime TFuncaoGeralConsultas::DataHoraServidor()
{
    try {
        // This also reuses SDS1. AbreSQL1 has already failed through geral() if dmGeral is null,
        // so the direct use on the next line is reached only with a data module.
        if (AbreSQL1(QStringLiteral(" select    cast(current_timestamp as timestamp) as data_hora_bd  from    rdb$database rows 1 ")) > 0) {
            const QDateTime d = dmGeral->SDS1->FieldByName(QStringLiteral("data_hora_bd"))->AsDateTime();
            if (d.isValid()) return d;
        }
    } catch (const std::exception&) {
        // the local clock below
    }
    return QDateTime::currentDateTime();
}

// Returns the 1-based position of the configured version in the list, for example 3 for "2.1".
// Zero covers a closed configuration, an integration not set to "S" and a version outside the
// list, so new versions must be added at the end to keep the existing numbers, and the loop bound
// raised with them.
int TFuncaoGeralConsultas::VersaoIntegracaoEsus()
{
    if (!dmGeral || !dmGeral->config->Active()) return 0;
    const TField* ativo = dmGeral->config->FindField(QStringLiteral("integracao_esus"));
    if (!ativo || ativo->AsString().trimmed() != QLatin1String("S")) return 0;
    const TField* versao = dmGeral->config->FindField(QStringLiteral("integracao_esus_versao_api"));
    const QString v = versao ? versao->AsString().trimmed() : QString();
    static const char* const versoes[] = {"1.3", "2.0", "2.1", "2.2", "3.0", "3.2"};
    for (int i = 0; i < 6; ++i)
        if (v == QLatin1String(versoes[i])) return i + 1;
    return 0;
}

// ---------------------------------------------------------------- record writes

bool TFuncaoGeralConsultas::EmEdicao(const TClientDataSet* ds)
{
    return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert);
}

void TFuncaoGeralConsultas::GravaUsuario(TClientDataSet* ds, const QString& campo)
{
    if (!ds || campo == QLatin1String("XXX")) return;
    TField* f = ds->FieldByName(campo.isEmpty() ? QStringLiteral("USUARIO_COD") : campo);
    // A browsing dataset is put in edit state and left there; posting is up to the caller.
    if (!EmEdicao(ds)) ds->Edit();
    f->SetValue(dmGeral ? dmGeral->CodigoUsuario : QString());
}

void TFuncaoGeralConsultas::AtribuiCodigoGenerator(TClientDataSet* mestre, TClientDataSet* detalhe,
                                                   const QString& campoChave, const QString& campoLigacao,
                                                   const QString& tabela, const QString& entidade,
                                                   const QString& campoUsuario)
{
    if (!mestre) return;
    // The stamp comes before the state test, so an edited master is stamped as well. Only an
    // inserted one goes on to receive a new key.
    GravaUsuario(mestre, campoUsuario);
    if (mestre->State() != TDataSetState::dsInsert) return;
    // A generator behind its table skips the codes already stored.
    const qint64 valor = mestre->Connection()
        ? ProximaChaveLivre(*mestre->Connection(), QStringLiteral("GEN_") + ident(tabela), ident(tabela), ident(campoChave))
        : ValorGenerator(tabela, true);
    const QString codigo = QString::number(valor);
    TField* chave = mestre->FieldByName(campoChave);
    if (chave->AsString() == codigo) return;
    // The key is written before the details are renumbered. The master is not posted here.
    chave->SetValue(valor);
    PropagaCodigo(detalhe, campoLigacao, entidade, codigo);
}

void TFuncaoGeralConsultas::PropagaCodigo(TClientDataSet* ds, const QString& campo, const QString& entidade,
                                          const QString& codigo)
{
    // An empty code is refused, so detail rows do not lose their link to the master.
    if (!ds || campo.isEmpty() || codigo.isEmpty()) return;
    ds->CheckBrowseMode();   // a row being inserted is posted and kept as the current one
    // The position is read after the pending row is posted, since before that it might not be the
    // row's final number.
    const int registro = ds->RecNo();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        TField* f = ds->FieldByName(campo);
        // Rows that already hold the code are not edited, so they do not become pending changes.
        if (f->AsString() == codigo) continue;
        ds->Edit();
        f->SetValue(codigo);
        ds->Post();
    }
    if (!entidade.isEmpty())
        TFuncaoGeral::Mensagem(QStringLiteral("Esta ") + entidade + QStringLiteral(" foi gravada com o código [") + codigo
                               + QLatin1Char(']'));
    volta(ds, registro);
}

void TFuncaoGeralConsultas::GravaCheck(QCheckBox* check, TClientDataSet* ds, const QString& campo,
                                       const QString& valorMarcado, const QString& valorDesmarcado)
{
    if (!check || !ds) return;
    // Does not enter edit state by itself; the caller must have the dataset in edit or insert.
    ds->FieldByName(campo)->SetValue(check->isChecked() ? valorMarcado : valorDesmarcado);
}

void TFuncaoGeralConsultas::GravaCampoOuLimpa(TClientDataSet* ds, const QString& campo, const QString& texto,
                                              const QString& mascaraVazia)
{
    if (!ds) return;
    TField* f = ds->FieldByName(campo);
    // Both sides are trimmed, so an untouched date mask matches the blank mask given whatever its
    // outer spaces. Blank text clears the field to null instead of storing the mask; other text is
    // stored untrimmed.
    if (texto.trimmed() != mascaraVazia.trimmed())
        f->SetValue(texto);
    else
        f->Clear();
}

void TFuncaoGeralConsultas::AlternaCampo(TClientDataSet* ds, const QString& campo, const QString& valorA,
                                         const QString& valorB)
{
    if (!ds) return;
    TField* f = ds->FieldByName(campo);
    if (!EmEdicao(ds)) ds->Edit();
    // Anything other than valorB, an empty field included, becomes valorB; only valorB turns into
    // valorA.
    f->SetValue(f->AsString() == valorB ? valorA : valorB);
    ds->Post();
}

// Works in three ways: the sum of the values, the sum of the quantities, or the sum of quantity
// times value when both fields are given. A quantity of 3 at "R$ 10,50" adds 31.5, shown as "R$
// 31,50". Money is returned as formatted text and a plain quantity as digits.
QString TFuncaoGeralConsultas::SomaColuna(TClientDataSet* ds, const QString& campoQtd, const QString& campoValor)
{
    if (!ds || (campoQtd.isEmpty() && campoValor.isEmpty())) return QString();
    TField* q = campoQtd.isEmpty() ? nullptr : ds->FieldByName(campoQtd);
    TField* v = campoValor.isEmpty() ? nullptr : ds->FieldByName(campoValor);
    qint64 quantidade = 0;
    double total = 0;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        if (v) {
            // A blank value skips the whole row; the continue still runs the Next of the loop.
            if (v->AsString().trimmed().isEmpty()) continue;
            total += q ? q->AsInteger() * valorDaColuna(v) : valorDaColuna(v);
        } else if (!q->AsString().trimmed().isEmpty()) {
            quantidade += q->AsInteger();
        }
    }
    // The walk moves the caller's cursor, and it ends on the first row, not on the row that was
    // current before.
    ds->First();
    return v ? moeda(total) : QString::number(quantidade);
}

// ---------------------------------------------------------------- plain routines

void GravaCamposAuditoria(TClientDataSet* ds, bool todos)
{
    if (!ds) return;
    const QString sufixo = ds->UpdateStatus() == TUpdateStatus::usInserted ? QStringLiteral("ins") : QStringLiteral("alt");
    const QString usuario = QStringLiteral("sys_usr_") + sufixo;
    const QString momento = QStringLiteral("sys_dtt_") + sufixo;
    if (ds->FindField(usuario))
        DefineCampoDataSet(ds, usuario, {DbType::Varchar, dmConexao ? dmConexao->NomeUsuario : QString()}, !todos);
    // The server time is read through SDS1, so a caller must not be relying on rows held there.
    if (ds->FindField(momento))
        DefineCampoDataSet(ds, momento, {DbType::Timestamp, TFuncaoGeral::DataHoraServidor()}, !todos);
}

void DefineCampoDataSet(TClientDataSet* ds, const QString& campo, const TParamValor& valor, bool somenteAtual)
{
    if (!ds || ds->IsEmpty()) return;
    TField* f = ds->FieldByName(campo);
    // The field object follows the cursor, so the same pointer writes into whichever row is
    // current when this runs.
    auto grava = [&] {
        ds->Edit();
        switch (valor.DataType) {
        case DbType::Char:
        case DbType::Varchar: f->SetValue(valor.Value.toString()); break;
        case DbType::SmallInt:
        case DbType::Integer:
        case DbType::BigInt: f->SetValue(valor.Value.toLongLong()); break;
        case DbType::Numeric:
        case DbType::Float:
        case DbType::Double: f->SetValue(valor.Value.toDouble()); break;
        case DbType::Date:
        case DbType::Timestamp: f->SetValue(valor.Value.toDateTime()); break;
        default: break;   // other types write nothing; the row is still posted
        }
        ds->Post();
    };
    if (somenteAtual) {
        grava();
        return;
    }
    ds->CheckBrowseMode();   // a row being inserted is posted and kept as the current one
    const int registro = ds->RecNo();
    for (ds->First(); !ds->Eof(); ds->Next()) grava();
    volta(ds, registro);
}
