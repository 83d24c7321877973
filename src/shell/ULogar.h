// Audit trail in the log database: LOGAR (table, key, user, operation) and
// LOGAR2 (one row per field). Switched by TdmConexao::LogAtivo.
//
// Key specification: "|Campo" or "#Campo" take the key of each record from
// that field (inserted and deleted rows from the change copy, changed rows
// from the dataset); any other text is the key itself.
#pragma once

#include "DataSet.h"

#include <QPair>
#include <QString>
#include <QVector>

// Copy of a dataset's change log: one row per inserted or deleted record,
// two rows (old, then new) per changed record, each with its status.
class TCopiaDelta : public TClientDataSet {
    Q_OBJECT
public:
    explicit TCopiaDelta(QObject* parent = nullptr);
    void CopiaDe(const TClientDataSet& origem);
    void Esvazia();
    TUpdateStatus Situacao() const;   // status of the current row

private:
    QVector<TUpdateStatus> m_situacao;
};

// Audit held back until the save it describes has committed. While one
// lives on the thread, the routines below queue their rows in it instead of
// writing them; Grava writes the queue in one log transaction. Rows not
// written when it ends (the save rolled back) are dropped.
class TAuditoriaAdiada {
public:
    TAuditoriaAdiada();
    ~TAuditoriaAdiada();
    TAuditoriaAdiada(const TAuditoriaAdiada&) = delete;
    TAuditoriaAdiada& operator=(const TAuditoriaAdiada&) = delete;
    void Grava();
    void Descarta() { m_registros.clear(); }
    int Pendentes() const { return int(m_registros.size()); }

    // One header and its field rows (display name, value).
    struct Registro {
        QString tabela, chave, operacao;
        QVector<QPair<QString, QString>> campos;
    };
    static TAuditoriaAdiada* Atual();   // the thread's, or null
    void Acrescenta(Registro registro) { m_registros.append(std::move(registro)); }

private:
    QVector<Registro> m_registros;
    TAuditoriaAdiada* m_anterior;
};

// Audit of every pending change of the dataset, then the apply. The audit
// rows are written in one log transaction that commits only when the apply
// committed; a failed apply leaves none. Returns the apply's error count.
int LogarDataSet(TClientDataSet* dataSet, const QString& tabela, const QString& chave, const QString& modo);
void LogarDelta(const QString& tabela, const QString& chave, const QString& modo, TClientDataSet* dataSet,
                TCopiaDelta* copia);
// One LOGAR row; returns its Cod as text (empty while the audit is held back).
QString LogarCabecalho(const QString& tabela, const QString& chave, const QString& operacao);
void LogarInclusao(const QString& chave, const QString& tabela, TClientDataSet* dataSet);
void LogarExclusao(const QString& chave, const QString& tabela, TClientDataSet* dataSet);
void LogarAlteracao(const QString& chave, const QString& tabela, TClientDataSet* dataSet);

// A field's value as the audit writes it ("" for null; dates dd/MM/yyyy).
QString TextoValorCampo(const TField& campo, const QVariant& valor);
