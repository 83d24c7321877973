/*
 * Loads the keys of a query into memory and moves a position over them, while the row itself is
 * fetched by key only when CarregaLinha runs. The plain moves, Append and Remove touch only the
 * list, so a caller using them directly must call CarregaLinha to bring the dataset in step;
 * Navega and Refresh do it themselves.
 */
#include "ListaChaves.h"

#include "DataSet.h"
#include "Db.h"

#include <algorithm>
#include <unordered_set>

void TListaChaves::Open()
{
    if (m_ativa) return;
    DbConnection* c = m_linha ? m_linha->Connection() : nullptr;
    if (!c || !c->isOpen()) throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta."));
    // Collected in a local vector, so an exception during the read leaves the list closed and the
    // pending appended keys intact.
    std::vector<qint64> chaves;
    const std::unordered_set<qint64> depois(m_acrescentadas.begin(), m_acrescentadas.end());
    {
        auto tr = c->startReadTransaction();
        DbStatement st(*tr, CommandText);
        if (!Params.isEmpty()) st.bindAll(Params);
        st.open();
        while (st.fetch()) {
            const DbRawValue v = st.raw(0);
            const qint64 chave = v.kind == DbRawValue::Integer ? v.integer : st.value(0).toLongLong();
            // Keys appended while closed are skipped here because they are added at the end later:
            // rows 1, 2, 3 with 2 appended become 1, 3, 2, with 2 current.
            if (depois.empty() || !depois.count(chave)) chaves.push_back(chave);
        }
        st.closeCursor();
        tr->commit();
    }
    chaves.shrink_to_fit();
    m_chaves = std::move(chaves);
    m_ativa = true;
    if (m_acrescentadas.empty()) {
        First();
        return;
    }
    // Rows saved before the list was read: at its end, as the list of every
    // row kept them, the last one current.
    m_chaves.insert(m_chaves.end(), m_acrescentadas.begin(), m_acrescentadas.end());
    m_acrescentadas.clear();
    m_pos = int(m_chaves.size()) - 1;
    m_bof = m_eof = false;
}

void TListaChaves::Close()
{
    m_chaves.clear();
    m_chaves.shrink_to_fit();
    m_acrescentadas.clear();
    m_pos = -1;
    m_ativa = false;
    m_bof = m_eof = true;
}

void TListaChaves::Refresh()
{
    // The position is kept, not the key, so another row may become current if rows before it came
    // or went.
    const int pos = m_pos;
    Close();
    Open();
    if (pos >= 0 && pos < RecordCount()) SetRecNo(pos + 1);
    CarregaLinha();
}

qint64 TListaChaves::Chave() const
{
    if (!m_ativa) return m_acrescentadas.empty() ? -1 : m_acrescentadas.back();
    return m_pos < 0 ? -1 : m_chaves[size_t(m_pos)];
}

void TListaChaves::First()
{
    m_pos = m_chaves.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_chaves.empty();
}

void TListaChaves::Last()
{
    m_pos = int(m_chaves.size()) - 1;
    m_eof = true;
    m_bof = m_chaves.empty();
}

void TListaChaves::Next()
{
    if (m_pos + 1 < int(m_chaves.size())) {
        ++m_pos;
        m_bof = false;
    } else {
        // Past the end the last row stays current; only the flag tells.
        m_eof = true;
    }
}

void TListaChaves::Prior()
{
    if (m_pos > 0) {
        --m_pos;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

void TListaChaves::SetRecNo(int n)
{
    if (m_chaves.empty()) return;
    // n counts from 1: with 10 rows, 0 goes to the first and 99 to the last. The empty list is
    // turned away above because clamp needs a valid range.
    m_pos = std::clamp(n - 1, 0, int(m_chaves.size()) - 1);
    m_eof = m_bof = false;
}

bool TListaChaves::Locate(qint64 chave)
{
    const auto i = std::find(m_chaves.begin(), m_chaves.end(), chave);
    if (i == m_chaves.end()) return false;
    m_pos = int(i - m_chaves.begin());
    m_eof = m_bof = false;
    return true;
}

bool TListaChaves::Contem(qint64 chave) const
{
    return std::find(m_chaves.begin(), m_chaves.end(), chave) != m_chaves.end();
}

void TListaChaves::Append(qint64 chave)
{
    if (!m_ativa) {
        m_acrescentadas.push_back(chave);
        return;
    }
    m_chaves.push_back(chave);
    m_pos = int(m_chaves.size()) - 1;
    m_eof = m_bof = false;
}

void TListaChaves::Remove()
{
    if (m_pos < 0 || m_pos >= int(m_chaves.size())) return;
    m_chaves.erase(m_chaves.begin() + m_pos);
    // Removing 20 from 10, 20, 30 makes 30 current at the same index; removing 30 steps back to
    // 20; removing the only row leaves -1.
    if (m_pos >= int(m_chaves.size())) m_pos = int(m_chaves.size()) - 1;
    m_eof = m_chaves.empty();
}

void TListaChaves::CarregaLinha()
{
    if (!m_linha) return;
    m_linha->Close();
    m_linha->SetParams({QVariant(Chave())});
    m_linha->Open();
}

bool TListaChaves::Navega(const QString& letra)
{
    if (!m_linha || !m_linha->Active()) return false;
    if (!m_ativa) Open();
    if (IsEmpty() && m_linha->State() != TDataSetState::dsInsert) return false;
    const QString l = letra.trimmed().toUpper();
    if (l == QLatin1String("F")) First();
    else if (l == QLatin1String("L")) Last();
    else if (l == QLatin1String("N")) Next();
    else if (l == QLatin1String("P")) Prior();
    // Runs for an unknown letter too, which rereads the current row without moving.
    CarregaLinha();
    return true;
}
