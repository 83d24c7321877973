// The keys of a register's list, in the list's order, for a window that
// shows one row of it at a time: 8 bytes a row where a dataset of every row
// holds each row whole (a municipality's list has hundreds of thousands of
// rows). The current row itself is read by its key into a dataset whose
// command selects one row by one bound key ("... where COD = ?").
//
// The moves are the dataset's own (First, Last, Next, Prior, SetRecNo,
// Locate, RecNo, RecordCount, Bof, Eof), so a list read by key moves as the
// dataset of every row did: after Open the first row is current, a row saved
// in the window joins at the end (Append), a deleted one leaves (Remove).
#pragma once

#include <QString>
#include <QVariantList>

#include <vector>

class DbConnection;
class TClientDataSet;

class TListaChaves {
public:
    // linha: the dataset that holds the current row (its connection reads
    // the keys too).
    explicit TListaChaves(TClientDataSet* linha = nullptr) : m_linha(linha) {}
    TClientDataSet* Linha() const { return m_linha; }

    // The key (a whole number) in the first column, in the list's order.
    QString CommandText;
    QVariantList Params;

    // Reads every key. Rows appended while the list was closed stay at its
    // end, in the order they came, the last of them current.
    void Open();
    void Close();
    bool Active() const { return m_ativa; }
    // Read again, on the same position when the list still reaches it (else
    // the first), and the current row read.
    void Refresh();

    int RecordCount() const { return int(m_chaves.size()); }
    bool IsEmpty() const { return m_chaves.empty(); }
    int RecNo() const { return m_pos + 1; }   // 0 when none
    // The current key (-1 when none); on a closed list, the last one
    // appended.
    qint64 Chave() const;
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }

    void First();
    void Last();
    void Next();
    void Prior();
    void SetRecNo(int n);
    bool Locate(qint64 chave);
    bool Contem(qint64 chave) const;

    // A row saved in the window: at the end of the list, and current.
    void Append(qint64 chave);
    // The current row left the list: the next one is current (the one
    // before when it was the last).
    void Remove();

    // The current row read again into the dataset (no row when the list is
    // empty or the row is gone); an edit left on the dataset goes with it.
    void CarregaLinha();
    // A navigation button's move ("F" first, "P" prior, "N" next, "L" last)
    // and the new current row read, the list read first when closed; nothing
    // when the list is empty and the dataset holds no new row, as on the
    // dataset of every row (false then).
    bool Navega(const QString& letra);

private:
    TClientDataSet* m_linha;
    std::vector<qint64> m_chaves;
    std::vector<qint64> m_acrescentadas;   // appended while closed
    int m_pos = -1;
    bool m_ativa = false;
    bool m_bof = true, m_eof = true;
};
