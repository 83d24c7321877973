// The save of one consultation, all or nothing: the consultation row (a new
// one under its provisional code, tried again under the next code when
// another workstation took it), its procedures, allergies, diseases,
// prescriptions with their medicines, the e-SUS lists, the FAA row with its
// professionals, the certificates and the exam requests are written in one
// transaction; the audit rows are written only once it committed.
//
// Also the deletion of a consultation with its FAA, and the removal of a
// consultation's own rows that the FAA deletion runs first.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class DbConnection;
class DbTransaction;
class TClientDataSet;

// The six sections of the itemised record, in their order.
struct TSecoesProntuario {
    QString Subjetivo, Objetivo, Exame, Queixa, Conduta, Internacao;
};

// A certificate of the consultation as the window holds it.
struct TAtestadoConsulta {
    QString Modelo;       // "TRAT" or "COMP"
    QString Texto;
    bool Modificado = false;
    QVariant Codigo;      // ATESTADO.COD of the stored row, null when none
};

class TGravacaoConsulta {
public:
    // The consultation list; its current row is the consultation (insert
    // state for a new one, edit or browse for a stored one).
    TClientDataSet* Consulta = nullptr;
    TClientDataSet* Recepcao = nullptr;                   // the FAA row
    // Child rows in the order they are written; nulls and closed ones are skipped.
    TClientDataSet* Procedimentos = nullptr;
    TClientDataSet* Alergias = nullptr;
    TClientDataSet* Doencas = nullptr;
    TClientDataSet* Receitas = nullptr;
    TClientDataSet* Medicamentos = nullptr;
    QList<TClientDataSet*> ListasEsus;
    TClientDataSet* Exames = nullptr;

    QString Prontuario;                                   // the record memo
    TSecoesProntuario Secoes;                             // the six section memos
    QList<TAtestadoConsulta> Atestados;

    qint64 Profissional = 0;
    QString Cbo;
    QVariant ProfCompartilhado;                           // null when none
    QString CboCompartilhado;
    QDateTime Agora;                                      // the server's date and time

    // The insert attempt (1 for the first); the window keeps it between saves.
    int* Tentativa = nullptr;
    // Told of the new code when the provisional one was taken.
    std::function<void(qint64)> CodigoAlterado;

    // Writes everything on conexao. False when nothing was written: the
    // message was shown ("Erro durante a gravação.: ", "Consulta não será
    // gravada", or the refusal of a second consultation for the FAA) and
    // every dataset keeps what was typed.
    bool Grava(DbConnection& conexao);
    qint64 CodigoFinal = 0;                               // the consultation's code after a save

    // Record texts.
    // PRONT after an edit: unchanged for an empty memo, the memo for an empty
    // PRONT, else PRONT, the separator, the stamp and the memo.
    static QString ComposicaoProntuario(const QString& pront, const QString& memo, const QDateTime& agora);
    // A section after an edit (secao: "Subjetivo", "Objetivo", ...).
    static QString TextoSecaoProntuario(const QString& secao, const QString& armazenado, const QString& memo,
                                        const QDateTime& agora);
    // A section of a new consultation: the prefix and the memo, null when empty.
    static QVariant TextoSecaoInsercao(const QString& prefixo, const QString& memo);
    static QString Carimbo(const QDateTime& agora);       // "dd/MM/yyyy hh:mm:ss"

    // The patient's allergies (PACXALE) and diseases (PACXDOE): a row another
    // workstation already stored for the patient is kept as it is, and the
    // consultation is saved (the patient has the row once).
    static void PreparaListasPaciente(TClientDataSet* alergias, TClientDataSet* doencas);

    static inline const QString MensagemRecusaFAA = QStringLiteral(
        "Já existe uma consulta gravada para esta FAA (lançada em outra estação).\r\n"
        "Esta consulta não foi gravada.");

private:
    void insereConsulta(DbTransaction& tr);
    void gravaAtestados(DbTransaction& tr, qint64 consulta);
};

namespace TExclusaoConsulta {

// Removes the rows that hang on the consultations of FAA faa: the
// medicines of their prescriptions (copies carry CODAT 0, so they are found
// through the prescriptions), the prescriptions, certificates, exam requests
// and ATRECEITANOVO rows. The FAA deletion runs it before its own tables.
void ExcluiFilhos(DbTransaction& tr, qint64 faa);

// The delete of the consultation window: the consultation's rows, then the
// FAA's rows in the FAA deletion's order, in one transaction; the audit of
// the deleted rows is written only when it committed. Throws the
// database's error after rolling back.
void Exclui(DbConnection& conexao, qint64 consulta, qint64 faa);

} // namespace TExclusaoConsulta
