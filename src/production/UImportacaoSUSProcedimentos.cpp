// Procedures, register types, services, classifications and the procedure x
// service x classification relation of the SIGTAP import.
#include "UImportacaoSUS.h"

#include "Db.h"
#include "UFuncaoGeral.h"
#include "UTabelaSIGTAP.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

// Compares the SIGTAP lines with what the database holds and writes the difference, except for the
// register types, which are replaced as a whole. Procedures come from the lines already loaded in
// m_linhasPa, with m_procedimentos choosing which of them; the other steps read their own files
// from m_pasta. Each step makes its changes in one transaction and closes with infoFim when it
// ends normally. ImportaProcedRegistro accepts codes found in procednovo, so new procedures must
// be written before it runs. An error in the procedure step or in the register backup reaches the
// caller, while the later steps log theirs and return.
QVariant inteiro(const QString& texto)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    // Blank or non-numeric text becomes null and not 0, so a missing age stays distinct from age
    // zero.
    return ok ? QVariant(v) : QVariant();
}

// Number of a code field, or -1 when the text is blank or not a number. Leading zeros and outer
// blanks do not matter: " 06" gives 6.
int codigo(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? v : -1;
}

// Money in cents; null when blank.
QVariant centavos(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QVariant();
    bool ok = false;
    // Accepts a comma or a point as the decimal mark, so "12,34" and "12.34" both give 1234.
    const double d = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    // Rounding is needed because the product may fall just under the whole number: 19.99 * 100 is
    // 1998.9999999999998 as a double, and truncation would lose a cent.
    return ok ? QVariant(qRound64(d * 100.0)) : QVariant();
}

// Reverse of centavos, for binding to the database: 1234 becomes "12.34" and 5 becomes "0.05".
// Null stays null.
QVariant valorDeCentavos(const QVariant& c)
{
    if (!c.isValid() || c.isNull()) return QVariant();
    return QString::number(double(c.toLongLong()) / 100.0, 'f', 2);
}

// Null equals null but not zero, so filling in a missing value or clearing one counts as a change.
// Two values are compared as integers, whatever type the database returned, which is why prices
// are first turned into cents.
bool mesmoNumero(const QVariant& a, const QVariant& b)
{
    const bool na = !a.isValid() || a.isNull(), nb = !b.isValid() || b.isNull();
    if (na || nb) return na == nb;
    return a.toLongLong() == b.toLongLong();
}

// A row of PROCEDNOVO held by the procedure step.
struct TProcedimento {
    QString codigo, nome, complex, tpfinanc, validaIdade, sexo, ativo, exigeCbo;
    QVariant idadeMin, idadeMax, valor;   // valor in cents
    bool editado = false;                 // changed or added by this run
    // Chooses the insert over the update when the row is written. It stays set if a later line
    // changes the same row.
    bool novo = false;
};


}  // namespace

// Works in memory first: loads the table, applies the chosen lines to it, works out which rows to
// set inactive, and then writes just the rows that differ.
void TfrmImportacaoSUS::ImportaProcedimentos()
{
    DbConnection* c = Conexao();
    info(QStringLiteral(" - Consultando Procedimentos ... ") + edtQtd->text());
    info(QStringLiteral(" - Antes da Atualização.: ")
         + c->selectValue(QStringLiteral("select count(*) from procednovo where ativo = 'S'")).toString());

    QVector<TProcedimento> tabela;
    QHash<QString, int> porCodigo;
    // With no procedure chosen the table is not loaded, so lidos is 0 and the search for missing
    // procedures below has nothing to go through. An empty import therefore does not set the whole
    // table inactive.
    if (!m_procedimentos.isEmpty()) {
        for (const QVariantList& r : c->select(QStringLiteral(
                 "select codigo, nome, complex, tpfinanc, idade_min, idade_max, valida_idade, sexo, valor, ativo, exige_cbo "
                 "from procednovo order by codigo"))) {
            TProcedimento p;
            p.codigo = r[0].toString();
            p.nome = r[1].toString();
            p.complex = r[2].toString();
            p.tpfinanc = r[3].toString();
            p.idadeMin = r[4];
            p.idadeMax = r[5];
            p.validaIdade = r[6].toString();
            p.sexo = r[7].toString();
            p.valor = centavos(r[8]);
            p.ativo = r[9].toString();
            p.exigeCbo = r[10].toString();
            // Keeps the position and not a pointer, because tabela grows later and may move its
            // elements.
            porCodigo.insert(p.codigo, int(tabela.size()));
            tabela << p;
        }
    }
    // Rows below this position came from the database; those added from the file go after them.
    const int lidos = int(tabela.size());

    int alterados = 0, incluidos = 0;
    QVector<int> aplicar;                 // rows to write, in the order of the file
    QSet<QString> noArquivo;
    inicioProgresso(int(m_procedimentos.size()));
    int feitos = 0;
    for (int i : m_procedimentos) {
        // m_procedimentos holds positions in m_linhasPa, not codes.
        const TLinhaPa& l = m_linhasPa[i];
        const QString cod = l.id + l.dv;
        // Recorded even when nothing changes, since the search for missing procedures relies on
        // it.
        noArquivo.insert(cod);
        const QString financ = TipoFinanciamento(codigo(l.ctf));
        const QString complex = Complexidade(codigo(l.cpx));
        const QVariant idadeMin = inteiro(l.idadeMin), idadeMax = inteiro(l.idadeMax), valor = centavos(l.total);
        const auto achado = porCodigo.constFind(cod);
        if (achado != porCodigo.constEnd()) {
            // The reference holds because nothing is appended to tabela in this branch.
            TProcedimento& p = tabela[*achado];
            bool mudou = false;
            auto texto = [&mudou](QString& campo, const QString& novo) {
                // Assigns and raises the flag in one statement under the same if. A null text from
                // the database equals an empty one here, so blank against null is no change.
                if (campo != novo) campo = novo, mudou = true;
            };
            auto numero = [&mudou](QVariant& campo, const QVariant& novo) {
                if (!mesmoNumero(campo, novo)) campo = novo, mudou = true;
            };
            texto(p.tpfinanc, financ);
            texto(p.nome, l.dc);
            numero(p.idadeMin, idadeMin);
            numero(p.idadeMax, idadeMax);
            texto(p.validaIdade, l.idebpa);
            texto(p.sexo, l.sexo);
            numero(p.valor, valor);
            texto(p.exigeCbo, l.exigeCbo);
            texto(p.complex, complex);
            // A procedure that was inactive and is listed again becomes active, which counts as a
            // change even if its other fields are equal.
            texto(p.ativo, QStringLiteral("S"));
            if (mudou) {
                // A code may occur on more than one line. The position enters aplicar once, and
                // the single write then uses the values left by the last line.
                if (!p.editado) aplicar << *achado;
                p.editado = true;
                ++alterados;
                registra(QStringLiteral("Alt ") + cod + QStringLiteral(" - ") + l.dc);
            }
        } else {
            TProcedimento p;
            p.codigo = cod;
            p.tpfinanc = financ;
            p.nome = l.dc;
            p.idadeMin = idadeMin;
            p.idadeMax = idadeMax;
            p.validaIdade = l.idebpa;
            p.sexo = l.sexo;
            p.valor = valor;
            p.exigeCbo = l.exigeCbo;
            p.complex = complex;
            p.ativo = QStringLiteral("S");
            p.editado = p.novo = true;
            // The size before the append is the position the new row will get: with 4000 rows
            // loaded, at 0 to 3999, the first new one is 4000. Both uses must come before the
            // append.
            porCodigo.insert(cod, int(tabela.size()));
            aplicar << int(tabela.size());
            tabela << p;
            ++incluidos;
            registra(QStringLiteral("Inc ") + cod + QStringLiteral(" - ") + l.dc);
        }
        avanca(++feitos);
    }
    info(QStringLiteral(" - Procedimentos Alterados.: ") + QString::number(alterados));
    info(QStringLiteral(" - Procedimentos Incluidos.: ") + QString::number(incluidos));

    // Procedures the table no longer lists are set inactive, never deleted.
    registra(QStringLiteral(" "));
    registra(QStringLiteral("   * * * Procedimentos Excluidos   * * *"));
    int excluidos = 0;
    QVector<int> inativar;
    // Stops at lidos, since rows added in this run come from the file and cannot be missing from
    // it.
    for (int i = 0; i < lidos; ++i) {
        TProcedimento& p = tabela[i];
        // An unchanged procedure has no edit mark, so the lookup in noArquivo is what keeps it
        // active.
        if (p.editado || noArquivo.contains(p.codigo)) continue;
        // Rows already at 'N' are counted and listed as well but need no write. The test must come
        // before the assignment that follows.
        if (p.ativo != QLatin1String("N")) inativar << i;
        p.ativo = QStringLiteral("N");
        ++excluidos;
        registra(p.codigo + QStringLiteral(" - ") + p.nome);
    }
    info(QStringLiteral(" - Procedimentos Excluidos.: ") + QString::number(excluidos));

    // Opens no transaction when the table already matches the file.
    if (!aplicar.isEmpty() || !inativar.isEmpty()) {
        // All of the step or nothing: an error leaves PROCEDNOVO as it was.
        auto tr = c->startTransaction();
        DbStatement altera(*tr, QStringLiteral(
            "update procednovo set tpfinanc = ?, nome = ?, idade_min = ?, idade_max = ?, valida_idade = ?, sexo = ?, "
            "valor = ?, exige_cbo = ?, complex = ?, ativo = ? where codigo = ?"));
        // pacto is given 'N' on insert and is absent from the update, so existing procedures keep
        // the value they have.
        DbStatement inclui(*tr, QStringLiteral(
            "insert into procednovo (codigo, tpfinanc, nome, idade_min, idade_max, valida_idade, sexo, valor, pacto, "
            "exige_cbo, complex, ativo) values (?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, ?, ?)"));
        DbStatement inativa(*tr, QStringLiteral("update procednovo set ativo = 'N' where codigo = ?"));
        for (int i : aplicar) {
            const TProcedimento& p = tabela[i];
            if (p.novo) {
                // The code is the first value here and the last one in the update, where it
                // belongs to the where clause.
                inclui.bindAll({p.codigo, p.tpfinanc, p.nome, p.idadeMin, p.idadeMax, p.validaIdade, p.sexo,
                                valorDeCentavos(p.valor), p.exigeCbo, p.complex, p.ativo});
                inclui.execute();
            } else {
                altera.bindAll({p.tpfinanc, p.nome, p.idadeMin, p.idadeMax, p.validaIdade, p.sexo, valorDeCentavos(p.valor),
                                p.exigeCbo, p.complex, p.ativo, p.codigo});
                altera.execute();
            }
        }
        for (int i : inativar) {
            // Changes ativo alone; the name, price and other fields of the procedure remain as
            // stored.
            inativa.bindAll({tabela[i].codigo});
            inativa.execute();
        }
        tr->commit();
    }
    infoFim();
}

// Writes the current rows as an SQL script of one delete and one insert per row, so that running
// it puts the table back. Must run before the table is emptied.
void TfrmImportacaoSUS::gravaBackupRegistro()
{
    // The cast makes the database deliver the date as text, ready to be quoted in the script.
    const auto linhas = Conexao()->select(
        QStringLiteral("select procednovo, registro, cast(inic_valid as varchar(10)) from procedregistro"));
    // An empty table produces no file and is not an error; the caller carries on.
    if (linhas.isEmpty()) return;
    const QString pasta = PastaBackup();
    QDir().mkpath(pasta);
    // Date and time to the second go into the name, so runs at different seconds get separate
    // copies.
    const QString arquivo = QDir(pasta).filePath(QDateTime::currentDateTime().toString(QStringLiteral("ddMMyyyy_HHmmss"))
                                                 + QStringLiteral("_ProcedRegistro.txt"));
    // Wraps a value as an SQL literal and doubles the quotes inside it: d'agua becomes 'd''agua'.
    // Without the doubling the literal would end early.
    auto aspas = [](const QVariant& v) {
        return QStringLiteral("'") + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QStringLiteral("'");
    };
    // The delete leads the script so that the inserts do not add to rows already there.
    QByteArray texto = TFuncaoGeral::Windows1252(QStringLiteral("delete from procedregistro;")) + "\r\n";
    for (const QVariantList& r : linhas)
        texto += TFuncaoGeral::Windows1252(
                     QStringLiteral("insert into procedregistro    (    procednovo     ,registro     ,inic_valid   )  values    (")
                     + aspas(r[0]) + QStringLiteral(",") + aspas(r[1]) + QStringLiteral(",") + aspas(r[2])
                     + QStringLiteral("   ); "))
                 + "\r\n";
    QSaveFile f(arquivo);
    // QSaveFile writes to a temporary file and gives it the final name in commit, so a failed
    // write leaves no partial copy under that name. The tests run from left to right and stop at
    // the first failure.
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) != texto.size() || !f.commit())
        throw ETabelaSIGTAP(QStringLiteral("Não foi possível gravar a cópia de PROCEDREGISTRO em ") + arquivo
                            + QStringLiteral(": ") + f.errorString());
}

// Replaces the register types of the procedures with those of the competence. A failed backup
// raises its error outside the try below and leaves the method, whereas errors after it are logged
// and the method returns.
void TfrmImportacaoSUS::ImportaProcedRegistro()
{
    // Without its backup the table is not touched: the run stops here.
    gravaBackupRegistro();
    DbConnection* c = Conexao();
    // Declared outside the try so that the catch can tell which procedure was being handled.
    QString lendo;
    try {
        QSet<QString> codigos;
        // Codes are held in upper case and looked up in upper case below, so a difference of case
        // does not reject a procedure.
        for (const QVariantList& r : c->select(QStringLiteral("select   codigo as proced from   procednovo order by  codigo")))
            codigos.insert(r[0].toString().toUpper());
        QVector<QStringList> linhas;
        for (const QStringList& l : TTabelaSIGTAP::Le(m_pasta, QStringLiteral("s_proced"),
                                                      {QStringLiteral("pa_id"), QStringLiteral("pa_dv"),
                                                       QStringLiteral("pa_tpreg"), QStringLiteral("pa_cmp")}))
            if (l[3] == m_competencia) linhas << l;
        // Opened after the reads, so a failure in them happens before any change. Being local to
        // the try, the transaction is destroyed before the catch body runs.
        auto tr = c->startTransaction();
        const QString antes = tr->selectValue(QStringLiteral("select count(procednovo) as qtdreg from procedregistro;")).toString();
        tr->execute(QStringLiteral("delete from procedregistro"));
        edtQtd->setText(QString::number(linhas.size()));
        info(QStringLiteral(" - Consultando Proced. X Registro ... ") + QString::number(linhas.size()));
        info(QStringLiteral(" - Antes da Atualização.: ") + antes);
        DbStatement inclui(*tr, QStringLiteral("insert into procedregistro   (    procednovo    ,registro    ,inic_valid   ) "
                                               "values   (    :proced    ,:reg    ,:inic_valid  );"));
        // Read once, so that a run going past midnight still gives the same date to all rows.
        const QDate hoje = QDate::currentDate();
        int incluidos = 0, feitos = 0;
        inicioProgresso(int(linhas.size()));
        for (const QStringList& l : linhas) {
            lendo = l[0] + l[1];
            // Procedures unknown to procednovo are passed over without a message.
            if (codigos.contains(lendo.toUpper())) {
                // One field may stand for several register types, and each gives a row of its own.
                for (const QString& reg : CodigosRegistro(l[2])) {
                    inclui.bind(QStringLiteral("proced"), lendo);
                    inclui.bind(QStringLiteral("reg"), reg);
                    inclui.bind(QStringLiteral("inic_valid"), hoje);
                    try {
                        inclui.execute();
                        ++incluidos;
                    } catch (const DbError& e) {
                        // A register type refused by a foreign key costs that one row and the loop
                        // goes on. The text of the message is tested as well, for errors the first
                        // check does not recognise. Other errors are thrown again to the outer
                        // catch and end the whole step.
                        if (!e.isForeignKeyViolation()
                            && !e.message().toUpper().contains(QLatin1String("VIOLATION OF FOREIGN KEY")))
                            throw;
                    }
                }
            }
            avanca(++feitos);
        }
        tr->commit();
        // Reported after the commit, so the count shown refers to rows that were really stored.
        info(QStringLiteral(" - Proced. X Registro Incluidos: ") + QString::number(incluidos));
    } catch (const std::exception& e) {
        // The transaction rolled back: PROCEDREGISTRO keeps its former rows.
        const auto* db = dynamic_cast<const DbError*>(&e);
        const auto* t = dynamic_cast<const ETabelaSIGTAP*>(&e);
        // DbError and ETabelaSIGTAP carry their text as a QString, so they are tried first; other
        // exceptions fall back to what(), read as UTF-8.
        const QString erro = db ? db->message() : t ? t->Mensagem : QString::fromUtf8(e.what());
        // Empty when the error came before the first line was reached, and then there is no
        // procedure to show.
        if (!lendo.isEmpty()) TFuncaoGeral::Mensagem(lendo);
        info(QStringLiteral(" - Erro ao atualizar Proced. X Registro. Erro: ") + erro);
    }
    infoFim();
}

namespace {

// Picks the most specific text available; the order of the casts decides between the types.
QString textoErro(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const DbError*>(&e)) return db->message();
    if (const auto* t = dynamic_cast<const ETabelaSIGTAP*>(&e)) return t->Mensagem;
    return QString::fromUtf8(e.what());
}

// The stored identifier a code of the file stands for: the first that begins with it.
int identificadorDoCodigo(const QStringList& existentes, const QString& codigo)
{
    // A stored identifier may be longer than the code, so "101   " with trailing blanks is still
    // found by "101". When several begin with the code, the lowest position wins.
    for (int i = 0; i < existentes.size(); ++i)
        if (existentes[i].startsWith(codigo)) return i;
    // Tells the caller to insert the code as new.
    return -1;
}

}  // namespace

// Sets all services inactive and then reactivates those found in the file, so a service no longer
// listed ends inactive but keeps its row.
void TfrmImportacaoSUS::ImportaServicos()
{
    DbConnection* c = Conexao();
    try {
        auto tr = c->startTransaction();
        // Must be counted before the update below, which leaves none active.
        const qint64 ativos =
            tr->selectValue(QStringLiteral("Select Count(ID) as QtdReg from Servico where ativo = 'S'")).toLongLong();
        // Others do not see this state, as it is committed together with the reactivations. If the
        // step fails, the former flags remain.
        tr->execute(QStringLiteral("UPDATE SERVICO SET ATIVO = 'F'"));
        QStringList existentes;
        // The order matters, because identificadorDoCodigo returns the first match.
        for (const QVariantList& r : tr->select(QStringLiteral("SELECT ID FROM SERVICO ORDER BY ID"))) existentes << r[0].toString();
        QVector<QStringList> linhas;
        // s_cdn holds more than one table; the lines marked "05" are used here and those marked
        // "06" in ImportaClassificacoes.
        for (const QStringList& l : TTabelaSIGTAP::Le(m_pasta, QStringLiteral("s_cdn"),
                                                      {QStringLiteral("cdn_tb"), QStringLiteral("cdn_it"),
                                                       QStringLiteral("cdn_dscr")}))
            if (l[0] == QLatin1String("05")) linhas << l;
        edtQtd->setText(QString::number(linhas.size()));
        info(QStringLiteral(" - Consultando Servicos ... ") + QString::number(linhas.size()));
        info(QStringLiteral(" - Antes da Atualização.: ") + QString::number(ativos));
        // Touches the flag alone, so a service already stored keeps its description even if the
        // file has another.
        DbStatement ativa(*tr, QStringLiteral("UPDATE SERVICO SET ATIVO = 'S' WHERE ID = ?"));
        DbStatement inclui(*tr, QStringLiteral("INSERT INTO SERVICO (ID, DESCRICAO, ATIVO) VALUES (:ID, :DESCRICAO, :ATIVO);"));
        qint64 achados = 0, novos = 0;
        int feitos = 0;
        inicioProgresso(int(linhas.size()));
        for (const QStringList& l : linhas) {
            const int i = identificadorDoCodigo(existentes, l[1]);
            if (i >= 0) {
                // Binds the identifier as stored and not the code of the file, since the where
                // clause compares the full value.
                ativa.bindAll({existentes[i]});
                ativa.execute();
                ++achados;
            } else {
                inclui.bindAll({l[1], l[2], QStringLiteral("S")});
                inclui.execute();
                // A later line with the same code then finds this entry and reactivates it instead
                // of inserting it twice.
                existentes << l[1];
                ++novos;
            }
            avanca(++feitos);
        }
        tr->commit();
        // Shows the distance between services active before and lines matched now, in either
        // direction: 120 active and 118 matched give 2, and so do 118 and 120.
        info(QStringLiteral(" - Serviços Alterados: ") + QString::number(qAbs(ativos - achados)));
        info(QStringLiteral(" - Serviços Incluidos: ") + QString::number(novos));
    } catch (const std::exception& e) {
        info(QStringLiteral(" - Erro ao atualizar serviços. Erro: ") + textoErro(e));
    }
    infoFim();
}

// Follows the same course as ImportaServicos, but the key has two parts, service and
// classification, which the file gives joined in one code.
void TfrmImportacaoSUS::ImportaClassificacoes()
{
    DbConnection* c = Conexao();
    try {
        auto tr = c->startTransaction();
        const qint64 ativos = tr->selectValue(QStringLiteral(
                                                  "SELECT COUNT(ID_CLASSIFICACAO) AS QTDREG FROM SERVICO_CLASSIFICACAO WHERE ATIVO = 'S'"))
                                  .toLongLong();
        tr->execute(QStringLiteral("UPDATE SERVICO_CLASSIFICACAO SET ATIVO = 'F'"));
        QStringList existentes;
        // Runs parallel to existentes: position i holds the two key columns of the identifier at
        // position i.
        QVector<QPair<QString, QString>> chaves;
        // Trimming each part before joining gives the form used by the file, so "101" and "002"
        // meet the code "101002". The values in chaves stay untrimmed, as the update needs them to
        // find the row.
        for (const QVariantList& r : tr->select(QStringLiteral(
                 "SELECT TRIM(ID_SERVICO) || TRIM(ID_CLASSIFICACAO) AS ID, ID_SERVICO, ID_CLASSIFICACAO "
                 "FROM SERVICO_CLASSIFICACAO ORDER BY 1"))) {
            existentes << r[0].toString();
            chaves << qMakePair(r[1].toString(), r[2].toString());
        }
        QVector<QStringList> linhas;
        for (const QStringList& l : TTabelaSIGTAP::Le(m_pasta, QStringLiteral("s_cdn"),
                                                      {QStringLiteral("cdn_tb"), QStringLiteral("cdn_it"),
                                                       QStringLiteral("cdn_dscr")}))
            if (l[0] == QLatin1String("06")) linhas << l;
        edtQtd->setText(QString::number(linhas.size()));
        info(QStringLiteral(" - Consultando Classificações ... ") + QString::number(linhas.size()));
        info(QStringLiteral(" - Antes da Atualização.: ") + QString::number(ativos));
        DbStatement ativa(*tr, QStringLiteral(
            "UPDATE SERVICO_CLASSIFICACAO SET ATIVO = 'S' WHERE ID_SERVICO = ? AND ID_CLASSIFICACAO = ?"));
        DbStatement inclui(*tr, QStringLiteral("INSERT INTO SERVICO_CLASSIFICACAO (ID_SERVICO, ID_CLASSIFICACAO, DESCRICAO, ATIVO) "
                                               "VALUES (:ID_SERVICO, :ID_CLASSIFICACAO, :DESCRICAO, :ATIVO);"));
        qint64 achados = 0, novos = 0;
        int feitos = 0;
        inicioProgresso(int(linhas.size()));
        for (const QStringList& l : linhas) {
            const int i = identificadorDoCodigo(existentes, l[1]);
            if (i >= 0) {
                ativa.bindAll({chaves[i].first, chaves[i].second});
                ativa.execute();
                ++achados;
            } else {
                // The first three characters are the service and the next three the
                // classification: "101002" splits into "101" and "002".
                const QString servico = l[1].mid(0, 3), classificacao = l[1].mid(3, 3);
                inclui.bindAll({servico, classificacao, l[2], QStringLiteral("S")});
                inclui.execute();
                // Trimmed and joined like the keys from the query. Both lists must grow together,
                // or the positions after this one would point to the wrong key.
                existentes << servico.trimmed() + classificacao.trimmed();
                chaves << qMakePair(servico, classificacao);
                ++novos;
            }
            avanca(++feitos);
        }
        tr->commit();
        info(QStringLiteral(" - Classificações Alteradas: ") + QString::number(qAbs(ativos - achados)));
        info(QStringLiteral(" - Classificações Incluidas: ") + QString::number(novos));
    } catch (const std::exception& e) {
        info(QStringLiteral(" - Erro ao atualizar classificações. Erro: ") + textoErro(e));
    }
    infoFim();
}

// Adds the relations that are not stored yet and leaves the existing rows untouched, including
// those the files no longer list.
void TfrmImportacaoSUS::ImportaProcedServClas()
{
    DbConnection* c = Conexao();
    try {
        const qint64 antes =
            c->selectValue(QStringLiteral("SELECT COUNT(ID_PROCEDNOVO) AS QTDREG FROM PROCEDNOVO_SERV_CLAS")).toLongLong();
        // Every competence of s_pasrv joined to s_pa by pa_id, distinct rows by procedure, dv and service.
        QMultiHash<QString, QString> dvs;
        for (const TLinhaPa& p : m_linhasPa)
            if (!dvs.contains(p.id, p.dv)) dvs.insert(p.id, p.dv);
        using TLinha = std::tuple<QString, QString, QString, QString, QString>;   // id, dv, servico, competencia, classificacao
        // Compares the five fields together, so a line repeated in the file counts once, and the
        // rows come out ordered by procedure.
        std::set<TLinha> distintas;
        for (const QStringList& l : TTabelaSIGTAP::Le(m_pasta, QStringLiteral("s_pasrv"),
                                                      {QStringLiteral("pasrv_cmp"), QStringLiteral("pasrv_pa"),
                                                       QStringLiteral("pasrv_srv"), QStringLiteral("pasrv_csf")})) {
            // Yields all check digits known for the procedure; the line is repeated for each of
            // them.
            const auto faixa = dvs.equal_range(l[1]);
            // Comes before the check of the competence, so an invalid one stops the step only on a
            // line whose procedure is known.
            if (faixa.first == faixa.second) continue;
            // Raised before any write, as the transaction is not open yet; the catch below logs
            // it.
            if (!TTabelaSIGTAP::CompetenciaValida(l[0]))
                throw ETabelaSIGTAP(QStringLiteral("Competência inválida no arquivo s_pasrv.dbf: [") + l[0] + QStringLiteral("]"));
            for (auto it = faixa.first; it != faixa.second; ++it) distintas.insert({l[1], *it, l[2], l[0], l[3]});
        }
        edtQtd->setText(QString::number(distintas.size()));
        info(QStringLiteral(" - Consultando  Relação Procedimento X Serviço X Classificações ... ")
             + QString::number(distintas.size()));
        info(QStringLiteral(" - Antes da Atualização.: ") + QString::number(antes));
        QSet<QString> existentes;
        // The separator keeps different parts from forming the same text: without it, "12" with
        // "3" and "1" with "23" would both read "123".
        auto chave = [](qint64 comp, const QString& proced, const QString& servico, const QString& classificacao) {
            return QString::number(comp) + QLatin1Char('|') + proced + QLatin1Char('|') + servico + QLatin1Char('|') + classificacao;
        };
        for (const QVariantList& r : c->select(QStringLiteral(
                 "SELECT COMPETENCIA, ID_PROCEDNOVO, TRIM(ID_SERVICO), TRIM(ID_CLASSIFICACAO) FROM PROCEDNOVO_SERV_CLAS")))
            existentes.insert(chave(r[0].toLongLong(), r[1].toString(), r[2].toString(), r[3].toString()));
        QVector<QVariantList> novas;
        qint64 presentes = 0;
        int feitos = 0;
        inicioProgresso(int(distintas.size()));
        for (const TLinha& l : distintas) {
            const QString proced = std::get<0>(l).trimmed() + std::get<1>(l).trimmed();
            const qint64 comp = std::get<3>(l).toLongLong();
            // Built from trimmed parts to match the trimmed columns of the query above; otherwise
            // padded values would look like new relations.
            const QString k = chave(comp, proced, std::get<2>(l).trimmed(), std::get<4>(l).trimmed());
            if (existentes.contains(k)) {
                ++presentes;
            } else {
                // distintas compares untrimmed text, so two of its rows may differ in blanks
                // alone. Recording the key here lets the first one through and counts the second
                // as present.
                existentes.insert(k);
                // The service and the classification are stored as the file gives them; the
                // trimmed form serves the comparison.
                novas << QVariantList{comp, proced, std::get<2>(l), std::get<4>(l)};
            }
            avanca(++feitos);
        }
        // The transaction covers just the inserts, and none is opened when there is nothing new.
        if (!novas.isEmpty()) {
            auto tr = c->startTransaction();
            DbStatement inclui(*tr, QStringLiteral("INSERT INTO PROCEDNOVO_SERV_CLAS (COMPETENCIA, ID_PROCEDNOVO, ID_SERVICO, "
                                                   "ID_CLASSIFICACAO) VALUES (?, ?, ?, ?)"));
            for (const QVariantList& v : novas) {
                inclui.bindAll(v);
                inclui.execute();
            }
            tr->commit();
        }
        // Difference between the rows stored before and those met again in the files: 500 stored
        // and 480 met give 20.
        info(QStringLiteral(" - Rel. Procedimento X Serviço X Classificações Alteradas: ") + QString::number(qAbs(antes - presentes)));
        info(QStringLiteral(" - Rel. Procedimento X Serviço X Classificações Incluidas: ") + QString::number(novas.size()));
    } catch (const std::exception& e) {
        info(QStringLiteral(" - Erro ao atualizar Rel. Procedimento X Serviço X Classificações. Erro: ") + textoErro(e));
    }
    infoFim();
}
