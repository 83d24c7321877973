/*
 * Edits BPADET rows in memory on top of TClientDataSet and sends them to the database together.
 * Carrega comes first, since it supplies the three parameters the query needs to open; Acrescenta
 * then works on the open list. Grava has LiberaCodigos move pending codes that are already taken,
 * hands the dataset to LogarDataSet, and repeats both steps when a code is lost to another writer
 * in between.
 */
#include "ULinhasBPAProf.h"

#include "ChaveGenerator.h"

#include "UDMConexao.h"
#include "ULogar.h"

TLinhasBPAProf::TLinhasBPAProf(QObject* parent)
    : TClientDataSet(parent, QStringLiteral("cdsBPAProf"))
{
    if (dmConexao) SetConnection(&dmConexao->SQLConexao);
    // The names come from other tables, so the save never writes them; a line
    // whose procedure left the table still shows and can be removed.
    CommandText = QStringLiteral(
        "SELECT b.COD, b.UNID, b.DATA, b.COMP, b.FUNC, f.NOME AS NOMEMED, b.CBO, b.PROCED, p.NOME AS NOMEPRO, "
        "b.IDADE, b.QTD, b.EXC, b.USUARIO, b.ID_SERVICO, s.DESCRICAO AS DESCR_SERVICO, b.ID_CLASSIFICACAO, "
        "sc.DESCRICAO AS DESCR_CLASS, CAST('   ' AS CHAR(3)) AS STATUS "
        "FROM BPADET b "
        "LEFT JOIN FUNCIONARIOS f ON f.COD = b.FUNC "
        "LEFT JOIN PROCEDNOVO p ON p.CODIGO = b.PROCED "
        "LEFT JOIN SERVICO s ON s.ID = b.ID_SERVICO "
        "LEFT JOIN SERVICO_CLASSIFICACAO sc ON sc.ID_SERVICO = b.ID_SERVICO AND sc.ID_CLASSIFICACAO = b.ID_CLASSIFICACAO "
        "WHERE b.COMP = :COMP AND b.UNID = :UNID AND b.FUNC = :FUNC ORDER BY b.COD DESC");
    // The query joins five tables, so the one to write to is named here, and COD alone identifies
    // the row to change or delete.
    UpdateTableName = QStringLiteral("BPADET");
    SetKeyFields({QStringLiteral("COD")});
}

void TLinhasBPAProf::Carrega(int unidade, int competencia, qint64 profissional)
{
    Close();
    SetParam(QStringLiteral("COMP"), competencia);
    SetParam(QStringLiteral("UNID"), unidade);
    SetParam(QStringLiteral("FUNC"), profissional);
    Open();
}

void TLinhasBPAProf::Acrescenta(const Linha& l)
{
    const qint64 cod = ProximaChaveLivre(*Connection(), QStringLiteral("GEN_BPADET"), QStringLiteral("BPADET"), QStringLiteral("COD"));
    Append();
    SetValue(QStringLiteral("COD"), cod);
    SetValue(QStringLiteral("UNID"), l.unidade);
    SetValue(QStringLiteral("DATA"), l.data);
    SetValue(QStringLiteral("COMP"), l.competencia);
    SetValue(QStringLiteral("FUNC"), l.profissional);
    SetValue(QStringLiteral("CBO"), l.cbo);
    SetValue(QStringLiteral("PROCED"), l.procedimento);
    SetValue(QStringLiteral("IDADE"), l.idade);
    SetValue(QStringLiteral("QTD"), l.quantidade);
    SetValue(QStringLiteral("EXC"), 0);
    SetValue(QStringLiteral("USUARIO"), l.usuario);
    const QString servico = l.servico.trimmed(), classificacao = l.classificacao.trimmed();
    // Service "" with classification "001" stores a null service. With both blank the test fails
    // and the service gets its trimmed text, while the classification is null.
    SetValue(QStringLiteral("ID_SERVICO"), servico.isEmpty() && !classificacao.isEmpty() ? QVariant() : QVariant(servico));
    SetValue(QStringLiteral("ID_CLASSIFICACAO"), classificacao.isEmpty() ? QVariant() : QVariant(classificacao));
    // The joins do not run for a row appended in memory, so the caller's names fill these columns
    // until the next Carrega.
    SetValue(QStringLiteral("NOMEMED"), l.nomeProfissional);
    SetValue(QStringLiteral("NOMEPRO"), l.nomeProcedimento);
    SetValue(QStringLiteral("DESCR_SERVICO"), l.descricaoServico);
    SetValue(QStringLiteral("DESCR_CLASS"), l.descricaoClassificacao);
    Post();
}

// Pending lines whose code the table holds meanwhile (rows stored by an
// import or another installation) take the next free one. False when none moved.
bool TLinhasBPAProf::LiberaCodigos()
{
    CheckBrowseMode();
    bool trocou = false;
    const int atual = RecNo();
    for (First(); !Eof(); Next()) {
        // Stored rows are skipped because the lookup below would find their own code in the table
        // and renumber them.
        if (UpdateStatus() != TUpdateStatus::usInserted) continue;
        const QVariant cod = Value(QStringLiteral("COD"));
        // An invalid result means that no row has this code, so the line keeps it.
        if (!Connection()->selectValue(QStringLiteral("select 1 from BPADET where COD = ?"), {cod}).isValid()) continue;
        Edit();
        SetValue(QStringLiteral("COD"),
                 ProximaChaveLivre(*Connection(), QStringLiteral("GEN_BPADET"), QStringLiteral("BPADET"), QStringLiteral("COD")));
        Post();
        trocou = true;
    }
    // The walk leaves the cursor at the end, so the user's line is selected again by position; an
    // empty list has none to restore.
    if (atual > 0 && atual <= RecordCount()) SetRecNo(atual);
    return trocou;
}

int TLinhasBPAProf::Grava()
{
    UltimoErro.clear();
    // At most three attempts. The first two go round again only on a unique violation for which
    // LiberaCodigos really moved a code; a violation with another cause would just repeat, so it
    // is reported at once through UltimoErro.
    for (int tentativa = 1;; ++tentativa) {
        try {
            LiberaCodigos();
            return LogarDataSet(this, QStringLiteral("BPADET"), QStringLiteral("|COD"), QString());
        } catch (const DbError& e) {
            // The apply and the audit were rolled back; the lines stay pending.
            // A code taken between the check and the write is freed and tried again.
            if (tentativa < 3 && e.isUniqueViolation() && LiberaCodigos()) continue;
            UltimoErro = QString::fromUtf8(e.what());
            return 1;
        }
    }
}
