/*
 * Writes the audit of record changes to the log connection, as one header row plus a row per
 * field. The Logar routines turn a dataset's records into a Registro, and registra either queues
 * it in the thread's TAuditoriaAdiada or writes it through TransacaoLog. LogarDataSet ties audit
 * and save together: it copies the pending changes, audits them, applies them, and only then
 * commits or rolls back the log. Two thread-local pointers carry the open transaction and the
 * active queue, so the routines need no extra parameters.
 */
#include "ULogar.h"

#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QLocale>

#include <memory>

namespace {

// Log transaction of the LogarDataSet being written (null outside it).
thread_local DbTransaction* g_trLog = nullptr;
// Audit held back on this thread (null when none).
thread_local TAuditoriaAdiada* g_adiada = nullptr;

bool logAtivo() { return dmConexao && dmConexao->LogAtivo; }

DbConnection& conexaoLog()
{
    if (!dmConexao) throw DbError(QStringLiteral("Conexão com o banco de log não está aberta."));
    return dmConexao->SQLConnLog;
}

// The statements of one operation share a transaction: the outer one of
// LogarDataSet, or their own, committed at the end.
class TransacaoLog {
public:
    // Inside LogarDataSet the open transaction is borrowed and commit does nothing, since the
    // outer function decides once the apply has run. Elsewhere the object starts and commits its
    // own.
    TransacaoLog()
    {
        if (g_trLog) {
            m_tr = g_trLog;
        } else {
            m_propria = conexaoLog().startTransaction();
            m_tr = m_propria.get();
        }
    }
    DbTransaction& tr() { return *m_tr; }
    void commit()
    {
        if (m_propria) m_propria->commit();
    }

private:
    std::unique_ptr<DbTransaction> m_propria;
    DbTransaction* m_tr = nullptr;
};

QVariant usuarioLogado()
{
    bool ok = false;
    // Without dmGeral, or with a code that is no number, ok stays false and the header gets a null
    // user rather than 0.
    const qlonglong cod = dmGeral ? dmGeral->CodigoUsuario.trimmed().toLongLong(&ok) : 0;
    return ok ? QVariant(cod) : QVariant();
}

QString cabecalho(DbTransaction& tr, const QString& tabela, const QString& chave, const QString& operacao)
{
    // The key comes back from the insert itself: another workstation of the
    // same user and table can never hand its header to this one.
    return tr.selectValue(QStringLiteral("insert into logar (Tabela, Chave, Usuario, Operacao) values (?, ?, ?, ?) returning Cod"),
                          {tabela, chave, usuarioLogado(), operacao})
        .toString();
}

void itemLog(DbTransaction& tr, const QString& cod, const QString& campo, const QString& valor)
{
    tr.execute(QStringLiteral("insert into logar2 (logar, campo, valor) values (?, ?, ?)"), {cod.toLongLong(), campo, valor});
}

// The field rows of an inserted or deleted record.
QVector<QPair<QString, QString>> camposDoRegistro(TClientDataSet* ds)
{
    QVector<QPair<QString, QString>> campos;
    for (const auto& f : ds->Fields()) {
        const QString texto = TextoValorCampo(*f, f->Value());
        // An exact "0" is dropped like an empty value; "0,5" stays. A record with nothing else
        // still gets its header, without field rows.
        if (texto.isEmpty() || texto == QLatin1String("0")) continue;
        campos.append({f->Label(), texto});
    }
    return campos;
}

// A header and its rows: queued while the audit is held back, else written
// in one log transaction. Returns the header's Cod (empty when queued).
QString registra(TAuditoriaAdiada::Registro r)
{
    // The queue is looked at before any transaction: while one is active nothing is written here,
    // even inside LogarDataSet.
    if (TAuditoriaAdiada* adiada = TAuditoriaAdiada::Atual()) {
        adiada->Acrescenta(std::move(r));
        return QString();
    }
    TransacaoLog t;
    const QString cod = cabecalho(t.tr(), r.tabela, r.chave, r.operacao);
    for (const auto& c : r.campos) itemLog(t.tr(), cod, c.first, c.second);
    t.commit();
    return cod;
}

// "|Campo" and "#Campo" name the field that gives each record's key.
QString campoDaChave(const QString& chave)
{
    if (chave.startsWith(QLatin1Char('|')) || chave.startsWith(QLatin1Char('#'))) return chave.mid(1);
    return QString();
}

} // namespace

// ---------------------------------------------------------------- TCopiaDelta

TCopiaDelta::TCopiaDelta(QObject* parent) : TClientDataSet(parent, QStringLiteral("cdsDeltaLog")) {}

void TCopiaDelta::CopiaDe(const TClientDataSet& origem)
{
    // The fields are built on the first call only and values are then copied by position, so a
    // reused copy needs sources with the same field order.
    if (FieldCount() == 0) {
        for (const auto& f : origem.Fields()) {
            TField* c = AddField(f->FieldName, f->DataType, f->Size, f->Scale);
            c->DisplayLabel = f->DisplayLabel;
            c->Tag = f->Tag;
        }
    }
    Esvazia();
    CreateDataSet();
    auto linha = [this](const QVector<QVariant>& valores, TUpdateStatus situacao) {
        Append();
        for (int i = 0; i < FieldCount() && i < valores.size(); ++i) Fields()[size_t(i)]->SetValue(valores[i]);
        Post();
        m_situacao.append(situacao);
    };
    for (const TDeltaRecord& d : origem.Delta()) {
        switch (d.Kind) {
        case TUpdateKind::ukInsert: linha(d.NewValues, TUpdateStatus::usInserted); break;
        case TUpdateKind::ukDelete: linha(d.OldValues, TUpdateStatus::usDeleted); break;
        case TUpdateKind::ukModify:
            // Neither row of a changed record is audited from the copy; they only supply
            // LogarDelta with a key.
            linha(d.OldValues, TUpdateStatus::usUnmodified);
            linha(d.NewValues, TUpdateStatus::usModified);
            break;
        }
    }
    MergeChangeLog();
    First();
}

void TCopiaDelta::Esvazia()
{
    if (Active()) EmptyDataSet();
    m_situacao.clear();
}

TUpdateStatus TCopiaDelta::Situacao() const
{
    // RecNo counts from 1: row 3 has its status at index 2. Outside the list the answer is
    // usUnmodified, which LogarDelta passes over.
    const int i = RecNo() - 1;
    return i >= 0 && i < m_situacao.size() ? m_situacao[i] : TUpdateStatus::usUnmodified;
}

// ---------------------------------------------------------------- TAuditoriaAdiada

TAuditoriaAdiada::TAuditoriaAdiada() : m_anterior(g_adiada) { g_adiada = this; }

// Puts back the queue that was active before, so nested objects must end in reverse order of
// creation, on the thread that made them.
TAuditoriaAdiada::~TAuditoriaAdiada() { g_adiada = m_anterior; }

TAuditoriaAdiada* TAuditoriaAdiada::Atual() { return g_adiada; }

void TAuditoriaAdiada::Grava()
{
    if (m_registros.isEmpty()) return;
    // The queue is emptied before writing, so after a failure midway a second Grava does not write
    // the rows twice. With the log off they are dropped.
    const QVector<Registro> registros = std::move(m_registros);
    m_registros.clear();
    if (!logAtivo()) return;
    auto tr = conexaoLog().startTransaction();
    for (const Registro& r : registros) {
        // Written directly: while this object is the active queue, registra would only queue the
        // rows again.
        const QString cod = cabecalho(*tr, r.tabela, r.chave, r.operacao);
        for (const auto& c : r.campos) itemLog(*tr, cod, c.first, c.second);
    }
    tr->commit();
}

// ---------------------------------------------------------------- routines

QString TextoValorCampo(const TField& campo, const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull()) return QString();
    switch (campo.DataType) {
    case DbType::Date:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case DbType::Timestamp: {
        const QDateTime dt = valor.toDateTime();
        // A time of exactly midnight is taken as a plain date and shown without hours; 08:30 adds
        // "08:30:00".
        if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case DbType::Time:
        return valor.toTime().toString(QStringLiteral("HH:mm:ss"));
    case DbType::Numeric:
    case DbType::Float:
    case DbType::Double:
        // The shortest digits that give the same double back, with a decimal comma: 1.50 and 1.5
        // both give "1,5", so trailing zeros make no change.
        return QString::number(valor.toDouble(), 'f', QLocale::FloatingPointShortest).replace(QLatin1Char('.'), QLatin1Char(','));
    case DbType::BinaryBlob:
        // Binary content stays out of the audit, and since old and new both read as empty, a
        // change to it gives no row.
        return QString();
    default:
        return valor.toString();
    }
}

QString LogarCabecalho(const QString& tabela, const QString& chave, const QString& operacao)
{
    if (!logAtivo()) return QString();
    return registra({tabela, chave, operacao, {}});
}

void LogarInclusao(const QString& chave, const QString& tabela, TClientDataSet* dataSet)
{
    if (!logAtivo() || !dataSet) return;
    registra({tabela, chave, QStringLiteral("I"), camposDoRegistro(dataSet)});
}

void LogarExclusao(const QString& chave, const QString& tabela, TClientDataSet* dataSet)
{
    if (!logAtivo() || !dataSet || dataSet->IsEmpty()) return;
    registra({tabela, chave, QStringLiteral("E"), camposDoRegistro(dataSet)});
}

void LogarAlteracao(const QString& chave, const QString& tabela, TClientDataSet* dataSet)
{
    if (!logAtivo() || !dataSet || dataSet->ChangeCount() == 0) return;
    TAuditoriaAdiada::Registro r{tabela, chave, QStringLiteral("A"), {}};
    for (const auto& f : dataSet->Fields()) {
        // A field that did not change has its old value as the new one.
        const QString velho = TextoValorCampo(*f, f->OldValue());
        const QString novo = TextoValorCampo(*f, f->Value());
        // Compared as audit text, so null and an empty string count as equal. A quantity going
        // from 5 to 7 gives "Orig.: 5   Novo.: 7".
        if (velho == novo) continue;
        r.campos.append({f->Label(), QStringLiteral("Orig.: ") + velho + QStringLiteral("   Novo.: ") + novo});
    }
    if (!r.campos.isEmpty()) registra(std::move(r));
}

void LogarDelta(const QString& tabela, const QString& chave, const QString& modo, TClientDataSet* dataSet,
                TCopiaDelta* copia)
{
    if (!logAtivo() || !dataSet || !copia) return;
    const QString campo = campoDaChave(chave);
    auto chaveDe = [&](TClientDataSet* ds) {
        return campo.isEmpty() ? chave : TextoValorCampo(*ds->FieldByName(campo), ds->FieldByName(campo)->Value());
    };
    // 1. Inserted and deleted records, from the copy.
    QString chaveAtual = campo.isEmpty() ? chave : QString();
    copia->First();
    while (!copia->Eof()) {
        // Set on every row, changed ones included, so after the loop it holds the last copied
        // row's key, which the single-record branch below uses.
        chaveAtual = chaveDe(copia);
        if (copia->Situacao() == TUpdateStatus::usInserted) LogarInclusao(chaveAtual, tabela, copia);
        else if (copia->Situacao() == TUpdateStatus::usDeleted) LogarExclusao(chaveAtual, tabela, copia);
        copia->Next();
    }
    copia->First();
    // 2-3. Changed records, from the dataset.
    if (modo == QLatin1String("D")) {
        // Mode "D" walks the whole dataset, moving its cursor and leaving it on the first record;
        // other modes audit just the current record.
        dataSet->First();
        while (!dataSet->Eof()) {
            if (dataSet->UpdateStatus() == TUpdateStatus::usModified) LogarAlteracao(chaveDe(dataSet), tabela, dataSet);
            dataSet->Next();
        }
        dataSet->First();
    } else if (dataSet->UpdateStatus() == TUpdateStatus::usModified) {
        LogarAlteracao(chaveAtual, tabela, dataSet);
    }
}

int LogarDataSet(TClientDataSet* dataSet, const QString& tabela, const QString& chave, const QString& modo)
{
    if (!dataSet || dataSet->ChangeCount() == 0) return 0;
    dataSet->CheckBrowseMode();   // what is audited is what the apply writes
    if (dataSet->ChangeCount() == 0) return 0;
    TCopiaDelta copia;
    copia.CopiaDe(*dataSet);
    // The audit is written before the apply, in one log transaction that
    // commits only after the apply committed.
    std::unique_ptr<DbTransaction> trLog;
    if (logAtivo()) {
        trLog = conexaoLog().startTransaction();
        // Restores the earlier pointer on leaving the block, by exception too, so g_trLog does not
        // outlive trLog. Audit written during ApplyUpdates therefore does not join this
        // transaction.
        struct Escopo {
            DbTransaction* anterior;
            ~Escopo() { g_trLog = anterior; }
        } escopo{g_trLog};
        g_trLog = trLog.get();
        // An exception here leaves before ApplyUpdates, so the data is not saved without its
        // audit.
        LogarDelta(tabela, chave, modo, dataSet, &copia);
    }
    const int erros = dataSet->ApplyUpdates(0);
    if (trLog) {
        if (erros == 0) trLog->commit();
        else trLog->rollback();
    }
    copia.Esvazia();
    return erros;
}
