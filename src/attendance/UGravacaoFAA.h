// The save of one FAA, all or nothing: the new reason, the patient's record
// number, the FAA row, its four primary-care lists and its procedure rows
// are written in one transaction; the audit of the FAA is written only once
// that transaction committed.
#pragma once

#include <QList>

#include <functional>
#include <QString>
#include <QVariant>

class DbConnection;
class DbError;
class DbTransaction;
class TClientDataSet;

// One procedure ticked for a professional of the FAA.
struct TProcedimentoFAA {
    QString Procedimento;       // PROCEDNOVO.CODIGO
    QString Cbo;
    qint64 Profissional = 0;
    QString Servico, Classificacao;
};

class TGravacaoFAA {
public:
    TClientDataSet* Atendimento = nullptr;          // the FAA list; its current row is the FAA
    QList<TClientDataSet*> ListasEsus;              // rows keyed by COD_ATEND
    QList<TProcedimentoFAA> Procedimentos;          // ticked rows of both professionals
    // Professionals whose stored procedure rows on this FAA go (a professional
    // replaced during the edit).
    QList<qint64> ProfissionaisSubstituidos;
    // Stored procedure rows unticked during the edit.
    QList<TProcedimentoFAA> ProcedimentosDesmarcados;
    QString Motivo;
    qint64 Paciente = 0;
    QVariant Matricula;                             // the patient's MATRIC as typed
    qint64 Usuario = 0;
    QString TabelaAuditoria = QStringLiteral("AtendNovo");
    // A caller's own writes that stand or fall with the FAA (the day agenda
    // marking its booking attended): run inside the save's transaction with
    // the FAA's number, before the commit; false undoes the whole save (the
    // caller has told the user why) and Grava returns false.
    std::function<bool(DbTransaction&, qint64)> NaMesmaTransacao;

    // Writes everything in one transaction on conexao. A new FAA draws its
    // number from GEN_ATENDNOVO inside it. On a database error nothing is
    // written, the FAA keeps what was typed (and the number it showed), the
    // failing dataset's reconcile handler is told (or the error rethrown when
    // none is), and false is returned.
    bool Grava(DbConnection& conexao);

    // The audit key of the FAA: its number, " - " and its date.
    static QString ChaveAuditoria(TClientDataSet* atendimento);
};
