// The occupation and diagnosis steps of the SIGTAP import: CBO completed with
// the codes the procedures accept, CID10 with the new diagnoses, and the
// procedure x CBO and procedure x CID relations rebuilt for the competence.
#include "UImportacaoSUS.h"

#include "Db.h"
#include "UFuncaoGeral.h"
#include "UTabelaSIGTAP.h"

#include <QApplication>
#include <QLineEdit>
#include <QSet>

#include <algorithm>
#include <set>

// Joins the relation files s_pacbo and s_pacid to the procedure rows already held in m_linhasPa,
// then brings the code tables and relation tables into line with the result. m_linhasPa,
// m_competencia and m_pasta must be filled before either import method is called. Both methods
// read their files first and then work in one transaction: complete the code table, empty the
// relation table, insert the pairs, commit. Nothing here catches an error, so one raised on the
// way leaves the method before the commit and goes to the caller.
QMultiHash<QString, QString> TfrmImportacaoSUS::procedimentosDaCompetencia() const
{
    QMultiHash<QString, QString> r;
    // Reversed, so that the values of one pa_id come back in the file's order.
    for (auto it = m_linhasPa.crbegin(); it != m_linhasPa.crend(); ++it)
        if (it->cmp == m_competencia) r.insert(it->id, it->dv);
    return r;
}

// The caller must name the fields in the order procedure, related code, competence, because they
// are read by position. Each pair holds the full procedure code (id plus check digit) and the
// related code: a line with "030101007" whose procedure has dv "2" gives "0301010072". A line
// whose procedure is not in the competence gives no pair.
QVector<QPair<QString, QString>> TfrmImportacaoSUS::paresDaCompetencia(const QString& arquivo, const QStringList& campos)
{
    const QMultiHash<QString, QString> procedimentos = procedimentosDaCompetencia();
    QVector<QPair<QString, QString>> pares;
    for (const QStringList& l : TTabelaSIGTAP::Le(m_pasta, arquivo, campos)) {
        if (l[2] != m_competencia) continue;
        // One id may carry several dv values. Equal keys lie next to each other in the hash, so
        // the walk stops at the first other key and yields a pair for each dv.
        for (auto it = procedimentos.constFind(l[0]); it != procedimentos.constEnd() && it.key() == l[0]; ++it)
            pares << qMakePair(l[0] + *it, l[1]);
    }
    return pares;
}

// Existing occupations are marked as imported and missing ones are added, none is removed; the
// relation with procedures is replaced as a whole.
void TfrmImportacaoSUS::ImportaCBO()
{
    DbConnection* c = Conexao();
    const QStringList campos = {QStringLiteral("pacbo_pa"), QStringLiteral("pacbo_cbo"), QStringLiteral("pacbo_cmp")};
    // Distinct occupations of the competence whose procedure is in s_pa.
    QSet<QString> idsPa;
    // Takes the ids of the rows of any competence; the filter by competence is made below on the
    // lines of s_pacbo.
    for (const TLinhaPa& p : m_linhasPa) idsPa.insert(p.id);
    // The set drops repeated occupations and hands them on in ascending order of code.
    std::set<QString> distintos;
    for (const QStringList& l : TTabelaSIGTAP::Le(m_pasta, QStringLiteral("s_pacbo"), campos))
        if (l[2] == m_competencia && idsPa.contains(l[0])) distintos.insert(l[1]);
    const QStringList codigos(distintos.begin(), distintos.end());
    const QVector<QPair<QString, QString>> pares = paresDaCompetencia(QStringLiteral("s_pacbo"), campos);

    auto tr = c->startTransaction();
    edtQtd->setText(QString::number(codigos.size()));
    info(QStringLiteral(" - Antes da Atualização.: ") + tr->selectValue(QStringLiteral("select count(*) from cbo")).toString());
    registra(QStringLiteral(" "));
    registra(QStringLiteral("   * * * Tabela de CBO   * * *"));
    int contados = 0;
    if (!codigos.isEmpty()) {
        QHash<QString, QString> existentes;   // code, IMPORTADO_SIA
        for (const QVariantList& r : tr->select(QStringLiteral("select codigo, importado_sia from cbo order by codigo")))
            existentes.insert(r[0].toString(), r[1].toString());
        // Prepared once and executed per code. A null importado_sia is read as an empty string,
        // which differs from "S", so that row is marked too.
        DbStatement marca(*tr, QStringLiteral("update cbo set importado_sia = 'S' where codigo = ?"));
        DbStatement inclui(*tr, QStringLiteral(
            "insert into cbo (codigo, descricao, medico, agente, odonto, distrib, ativo, importado_sia) "
            "values (?, ?, 0, 'N', 'N', 'N', 'S', 'S')"));
        inicioProgresso(int(codigos.size()));
        for (const QString& cbo : codigos) {
            const auto e = existentes.constFind(cbo);
            if (e == existentes.constEnd()) {
                // The fields read from s_pacbo hold no description, so one is built from the code:
                // 123456 becomes " CBO-123456".
                inclui.bindAll({cbo, QStringLiteral(" CBO-") + cbo});
                inclui.execute();
            } else if (*e != QLatin1String("S")) {
                marca.bindAll({cbo});
                marca.execute();
            }
            // Counts each code visited, including those already marked, since the same number
            // drives the progress.
            ++contados;
            registra(cbo);
            avanca(contados);
        }
    }
    info(QStringLiteral(" - CBO Incluidos/Atualizados.: ") + QString::number(contados));

    edtQtd->setText(QString::number(pares.size()));
    info(QStringLiteral(" - Consultando CBO x Procedimentos ... ") + QString::number(pares.size()));
    info(QStringLiteral(" - Antes da Atualização.: ")
         + tr->selectValue(QStringLiteral("Select Count(Proced_Cod) as QtdReg from Procednovo_CBO")).toString());
    // Empties the relation for all procedures, not just the ones being imported. It shares the
    // transaction with the inserts below, so other connections see the old rows or the complete
    // new set, never the gap between.
    tr->execute(QStringLiteral("delete from procednovo_cbo"));
    registra(QStringLiteral(" "));
    registra(QStringLiteral("   * * * Cruzamento de Procedimento x CBO Incluidos   * * *"));
    DbStatement relaciona(*tr, QStringLiteral("insert into procednovo_cbo (cod_cbo, proced_cod, ativo) values (?, ?, 'S')"));
    int incluidos = 0;
    inicioProgresso(int(pares.size()));
    for (const auto& p : pares) {
        // The statement takes the occupation first, while the pair holds the procedure first,
        // hence the swapped order.
        relaciona.bindAll({p.second, p.first});
        relaciona.execute();
        ++incluidos;
        registra(p.first + QStringLiteral(" - ") + p.second);
        avanca(incluidos);
    }
    info(QStringLiteral(" - Depois da atualização.: ") + QString::number(incluidos));
    infoFim();
    tr->commit();
}

// Adds diagnoses that CID10 lacks, in order of code, then replaces the relation with procedures.
// Both files are read and sorted before the transaction opens.
void TfrmImportacaoSUS::ImportaCID()
{
    DbConnection* c = Conexao();
    QVector<QStringList> cids = TTabelaSIGTAP::Le(
        m_pasta, QStringLiteral("s_cid"), {QStringLiteral("cd_cod"), QStringLiteral("cd_descr"), QStringLiteral("restrsexo")});
    // The stable sort leaves lines with the same code in the order of the file, which decides the
    // one used below when a code is repeated: the first.
    std::stable_sort(cids.begin(), cids.end(), [](const QStringList& a, const QStringList& b) { return a[0] < b[0]; });
    QVector<QPair<QString, QString>> pares = paresDaCompetencia(
        QStringLiteral("s_pacid"), {QStringLiteral("pacid_pa"), QStringLiteral("pacid_cid"), QStringLiteral("pacid_cmp")});
    // Sorted by diagnosis, the second member; procedures of one diagnosis stay in the order of the
    // file.
    std::stable_sort(pares.begin(), pares.end(),
                     [](const QPair<QString, QString>& a, const QPair<QString, QString>& b) { return a.second < b.second; });

    auto tr = c->startTransaction();
    QSet<QString> existentes;
    for (const QVariantList& r : tr->select(QStringLiteral("select cod from cid10 order by cod"))) existentes.insert(r[0].toString());
    // Taken now because the set grows in the loop below and would no longer give the count from
    // before the update.
    const int lidos = int(existentes.size());
    edtQtd->setText(QString::number(cids.size()));
    info(QStringLiteral(" - Antes da Atualização.: ") + QString::number(lidos));
    registra(QStringLiteral(" "));
    registra(QStringLiteral("   * * *   Tabela de CID   * * *"));
    // Diagnoses already in CID10 keep what they hold.
    DbStatement inclui(*tr, QStringLiteral(
        " update or insert into cid10 (      Cod         ,Descr      ,Tipo       ,sexo_obrigatorio )  values (       ?     ,?     ,?     ,? )  matching (cod) ;"));
    int incluidos = 0, feitos = 0;
    inicioProgresso(int(cids.size()));
    for (const QStringList& l : cids) {
        if (!existentes.contains(l[0])) {
            const QString descricao = DescricaoCID(l[1]);
            QVariant sexo = SexoCID(l[2]);
            inclui.bindAll({l[0].toUpper(), descricao, QStringLiteral("I"), sexo});
            inclui.execute();
            // Makes a later line with the same code count as present, so it neither overwrites the
            // first nor is counted again.
            existentes.insert(l[0]);
            ++incluidos;
            registra(l[0] + QStringLiteral(" - ") + descricao);
        }
        // Advances for skipped diagnoses too, otherwise the progress would not reach the total
        // given to inicioProgresso.
        avanca(++feitos);
    }
    info(QStringLiteral(" - CID Incluidos.: ") + QString::number(incluidos));

    edtQtd->setText(QString::number(pares.size()));
    info(QStringLiteral(" - Consultando CID x Procedimentos ... ") + QString::number(pares.size()));
    info(QStringLiteral(" - Antes da Atualização.: ") + QString::number(lidos));
    tr->execute(QStringLiteral("delete from procednovo_cid"));
    registra(QStringLiteral(" "));
    registra(QStringLiteral("   * * * Cruzamento de Procedimento x CID Incluidos   * * *"));
    DbStatement relaciona(*tr, QStringLiteral(
        "insert into procednovo_cid (cod_procedimento, cod_cid, proced_cod, ativo) values (null, ?, ?, 'S')"));
    int relacionados = 0;
    inicioProgresso(int(pares.size()));
    for (const auto& p : pares) {
        // The first placeholder is cod_cid and the second proced_cod. The full procedure code goes
        // to proced_cod, while cod_procedimento is left null by the statement.
        relaciona.bindAll({p.second, p.first});
        relaciona.execute();
        ++relacionados;
        registra(p.first + QStringLiteral(" - ") + p.second);
        avanca(relacionados);
    }
    info(QStringLiteral(" - Depois da atualização.: ") + QString::number(relacionados));
    infoFim();
    tr->commit();
}
