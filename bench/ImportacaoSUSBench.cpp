// "Importação de dados SUS" over synthetic national tables: the SIGTAP
// folder import step by step, then the CadSUS citizens import, each beside
// isql-fb running, from a script, the inserts the import made.
//
//   bench_importacao_sus [citizens] [procedures]
//
// Defaults: 100,000 citizens and 5,000 procedures. Per procedure the SIGTAP
// folder relates 50 occupations (250,000 pairs for 5,000), 12 diagnoses
// (60,000) and 40 service x classification pairs (200,000 rows), and holds
// two register types. Each citizen of the CadSUS database has an address
// (1,000 neighbourhoods, 5,000 streets), a card, an identity document and
// every other one a PIS number; none is a patient yet.
//
//   BENCH_KEEP=1 keeps the databases (their folder is printed).
#include "BenchUtil.h"
#include "DbfEscritor.h"
#include "Db.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UImportacaoSUS.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace bench;

namespace {

void linha(const char* nome, double valor) { std::printf("  %-62s %10.1f\n", nome, valor); }

// Pads with zeros on the left: num(7, 3) is 007. A number longer than the width is kept whole, not
// cut, so the caller has to choose a width that fits.
QByteArray num(qint64 v, int largura) { return QByteArray::number(v).rightJustified(largura, '0'); }

// Gathers the rows of all seven tables in memory and then writes one file for each. The relation
// rows and the catalogue rows compute their codes with the same formulas, so every code in a
// relation has its catalogue row, except the occupations, which have no table of their own here.
void escreveSigtap(const QString& pasta, int procedimentos)
{
    QDir().mkpath(pasta);
    auto arq = [&pasta](const char* nome) { return QDir(pasta).filePath(QString::fromLatin1(nome)); };
    QVector<QVector<QByteArray>> pa, pacbo, pacid, pasrv, proced, cid, cdn;
    for (int i = 0; i < procedimentos; ++i) {
        // Nine digits plus one for the digit field, which is simply the last digit of the counter
        // and not a computed check digit: procedure 12 is 301000012 with digit 2.
        const QByteArray id = num(301000000 + i, 9), dv = QByteArray::number(i % 10);
        // The values go by position and must keep the order of the fields given to dbfGrava below.
        pa.append({id, dv, "PROCEDIMENTO " + QByteArray::number(i), i % 2 ? "01" : "06", "0", "130", "I", "S", "10.00", "S",
                   "1", "202011"});
        // Both register types travel in one text field of one row, two characters each.
        proced.append({id, dv, "0102", "202011"});
        // Steps of 50 over 2,500 codes give each procedure 50 different occupations, since 50
        // times 50 just closes the circle. Procedure 2499 starts at 222499 and wraps to 220049.
        for (int j = 0; j < 50; ++j) pacbo.append({id, num(220000 + (i + j * 50) % 2500, 6), "202011"});
        for (int j = 0; j < 12; ++j) {
            // Twelve steps of 500 cover the 6,000 diagnoses exactly once around, so no pair
            // repeats within a procedure. The code is a letter and three digits: k = 27 gives
            // B101, and the highest number is 330, so it fits the four characters of the field.
            const int k = (i + j * 500) % 6000;
            pacid.append({id, QByteArray(1, char('A' + k % 26)) + QByteArray::number(100 + k / 26), "202011"});
        }
        for (int j = 0; j < 40; ++j) {
            // Each p from 0 to 399 stands for one service and classification: p = 7 is service 101
            // with classification 004. Forty steps of 10 give forty different pairs per procedure.
            const int p = (i + j * 10) % 400;
            pasrv.append({"202011", id, QByteArray::number(100 + p / 4), num(1 + p % 4, 3)});
        }
    }
    for (int k = 0; k < 6000; ++k) {
        // Must stay the same formula as in the diagnosis pairs above, otherwise they would point
        // at codes missing from this table.
        const QByteArray cod = QByteArray(1, char('A' + k % 26)) + QByteArray::number(100 + k / 26);
        cid.append({cod, cod + " DIAGNOSTICO " + QByteArray::number(k), "5"});
    }
    for (int s = 0; s < 100; ++s) {
        // Services and classifications share one table and are told apart by the first column. A
        // classification's key is the service followed by its own three digits, such as 100001,
        // which fills the six characters of the field.
        cdn.append({"05", QByteArray::number(100 + s), "SERVICO " + QByteArray::number(s)});
        for (int c = 1; c <= 4; ++c)
            cdn.append({"06", QByteArray::number(100 + s) + num(c, 3), "CLASSIFICACAO " + QByteArray::number(s * 4 + c)});
    }
    dbfGrava(arq("s_pa.dbf"),
             {{"PA_ID", 'C', 9}, {"PA_DV", 'C', 1}, {"PA_DC", 'C', 60}, {"PA_CTF", 'C', 2}, {"PA_IDADEMN", 'N', 4},
              {"PA_IDADEMX", 'N', 4}, {"PA_SEXO", 'C', 1}, {"PA_IDEBPA", 'C', 1}, {"PA_TOTAL", 'N', 12, 2},
              {"PA_EXIGCBO", 'C', 1}, {"PA_CPX", 'C', 1}, {"PA_CMP", 'C', 6}},
             pa);
    dbfGrava(arq("s_pacbo.dbf"), {{"PACBO_PA", 'C', 9}, {"PACBO_CBO", 'C', 6}, {"PACBO_CMP", 'C', 6}}, pacbo);
    dbfGrava(arq("s_pacid.dbf"), {{"PACID_PA", 'C', 9}, {"PACID_CID", 'C', 4}, {"PACID_CMP", 'C', 6}}, pacid);
    dbfGrava(arq("s_cid.dbf"), {{"CD_COD", 'C', 4}, {"CD_DESCR", 'C', 100}, {"RESTRSEXO", 'C', 1}}, cid);
    dbfGrava(arq("s_cdn.dbf"), {{"CDN_TB", 'C', 2}, {"CDN_IT", 'C', 6}, {"CDN_DSCR", 'C', 60}}, cdn);
    // Here the period comes first, unlike in the other relation files, and the rows above are
    // built in that order.
    dbfGrava(arq("s_pasrv.dbf"), {{"PASRV_CMP", 'C', 6}, {"PASRV_PA", 'C', 9}, {"PASRV_SRV", 'C', 3}, {"PASRV_CSF", 'C', 3}},
             pasrv);
    dbfGrava(arq("s_proced.dbf"), {{"PA_ID", 'C', 9}, {"PA_DV", 'C', 1}, {"PA_TPREG", 'C', 20}, {"PA_CMP", 'C', 6}}, proced);
}

// The CadSUS database: the tables and columns the import reads, keyed as
// the national one is (every lookup by citizen goes through an index).
void escreveCadSUS(const QString& arquivo, int cidadaos)
{
    DbConnection c;
    DbConnectParams p;
    p.database = arquivo;
    p.user = QStringLiteral("MASTER");
    // Speeds up the filling. This database is not among those that get their forced writes turned
    // back on in main.
    p.forcedWrites = 0;
    c.create(p);
    const char* const ddl[] = {
        "create table tb_ms_municipio (co_municipio char(6) primary key, nu_dv_municipio char(1), ds_municipio varchar(60), sg_uf char(2))",
        "create table tb_ms_usuario (co_usuario varchar(30) primary key, no_usuario varchar(70), no_mae varchar(70), "
        "no_pai varchar(70), dt_nascimento date, co_escolaridade char(2), co_estado_civil char(2), co_raca char(2), "
        "co_pais char(3), st_frequenta_escola char(1), co_sgrp_cbo char(4), nu_telefone varchar(20), co_sexo char(1), "
        "co_municipio_residencia char(6), st_vivo char(1), dt_preenchimento_form date)",
        "create table tb_ms_endereco (co_endereco integer primary key, no_bairro varchar(50), no_logradouro varchar(50), "
        "nu_logradouro varchar(7), no_compl_logradouro varchar(15), co_cep char(8), co_municipio char(6))",
        "create table rl_ms_usuario_endereco (co_usuario varchar(30), co_endereco integer, dt_operacao timestamp)",
        "create table tb_ms_usuario_pis_elos (co_usuario varchar(30), co_numero_pis varchar(11))",
        "create table tb_ms_usuario_cns_elos (co_usuario varchar(30), co_numero_cartao varchar(15))",
        "create table rl_ms_usuario_documentos (co_usuario varchar(30), co_tipo_documento char(2), nu_documento varchar(11), "
        "nu_documento_compl varchar(4), dt_emissao date, co_orgao_emissor varchar(2), sg_uf char(2), nu_zona_eleitoral varchar(4), "
        "nu_secao_eleitoral varchar(4), no_cartorio varchar(20), nu_termo varchar(8), nu_folha varchar(4), nu_livro varchar(8), "
        "nu_termo_novacert varchar(8), nu_dv_novacert varchar(2), nu_folha_novacert varchar(4), nu_livro_novacert varchar(8))",
        "create index ix_rl_end_usuario on rl_ms_usuario_endereco (co_usuario)",
        "create index ix_pis_usuario on tb_ms_usuario_pis_elos (co_usuario)",
        "create index ix_cns_usuario on tb_ms_usuario_cns_elos (co_usuario)",
        "create index ix_doc_usuario on rl_ms_usuario_documentos (co_usuario)",
    };
    // The tables are created on the connection, before the transaction that fills them starts,
    // because Firebird needs a table to be committed before rows can be put into it.
    for (const char* s : ddl) c.execute(QString::fromLatin1(s));
    auto tr = c.startTransaction();
    // These inserts name no columns, so they depend on the order in the create statements above.
    // The two codes are the ones the citizens and their addresses use below.
    tr->execute(QStringLiteral("insert into tb_ms_municipio values ('410690', '2', 'CURITIBA', 'PR')"));
    tr->execute(QStringLiteral("insert into tb_ms_municipio values ('411520', '0', 'MARINGA', 'PR')"));
    // One pass writes everything about one citizen, tied together by the key U followed by the
    // number. The form date, 2024-01-15, is inside the January period that main asks for. The
    // remainders by 1,000 and 5,000 make the neighbourhoods and streets repeat, so the import
    // meets both new and known ones, and every third address is in the second municipality.
    bloco(*tr,
          QStringLiteral(
              "insert into tb_ms_usuario values ('U' || :I, 'CIDADAO ' || lpad(:I, 7, '0'), 'MAE ' || :I, 'PAI ' || :I, "
              "dateadd(-mod(:I * 37, 30000) day to date '2024-01-01'), '03', '1', mod(:I, 5) + 1, '010', 'N', null, null, "
              "iif(mod(:I, 2) = 0, 'F', 'M'), '410690', 'S', date '2024-01-15'); "
              "insert into tb_ms_endereco values (:I, 'BAIRRO ' || mod(:I, 1000), 'RUA ' || mod(:I, 5000), mod(:I, 999), null, "
              "'80000000', iif(mod(:I, 3) = 0, '411520', '410690')); "
              "insert into rl_ms_usuario_endereco values ('U' || :I, :I, timestamp '2023-01-01 10:00:00'); "
              "insert into tb_ms_usuario_cns_elos values ('U' || :I, '7' || lpad(:I, 14, '0')); "
              "if (mod(:I, 2) = 0) then insert into tb_ms_usuario_pis_elos values ('U' || :I, lpad(:I, 11, '1')); "
              "insert into rl_ms_usuario_documentos (co_usuario, co_tipo_documento, nu_documento, dt_emissao, co_orgao_emissor, sg_uf) "
              "values ('U' || :I, '10', lpad(:I, 9, '0'), date '2005-01-01', 'SS', 'PR');"),
          cidadaos);
    tr->commit();
}

// Turns a fetched value into an SQL literal: numbers go bare, dates and times in quotes, and
// whatever is not listed is treated as text.
QString valorSql(const QVariant& v)
{
    // Has to come before the type switch, since a null would otherwise be written as a quoted
    // empty text or a zero.
    if (!v.isValid() || v.isNull()) return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return v.toString();
    case QMetaType::QDate:
        // Year first, a form that Firebird reads the same way whatever the locale set in main.
        return QLatin1Char('\'') + v.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
    case QMetaType::QDateTime:
        return QLatin1Char('\'') + v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
    default: {
        QString s = v.toString();
        // A quote inside the text is doubled so that it does not end the literal: D'AVILA is
        // written 'D''AVILA'.
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

// The rows of a table as inserts for isql-fb (as "update or insert" matching
// the key when given: the table may hold rows of the scripts), a commit
// after every cada rows (0: one at the end).
qint64 despeja(DbConnection& db, QFile& script, const QString& tabela, const QString& colunas, const QString& filtro, int cada,
               const QString& chave = QString())
{
    auto tr = db.startReadTransaction();
    // The same column list is used for the select and for the head of the insert, so the values
    // always line up. The filter is appended as it is, so it needs its leading space and may carry
    // an order by.
    DbStatement s(*tr, QStringLiteral("select ") + colunas + QStringLiteral(" from ") + tabela + filtro);
    s.open();
    const QString cabeca = (chave.isEmpty() ? QStringLiteral("insert into ") : QStringLiteral("update or insert into ")) + tabela
        + QStringLiteral(" (") + colunas + QStringLiteral(") values (");
    // With a key, a row that is already in the target is updated; without one, a duplicate would
    // make the statement fail in isql-fb.
    const QString fim = chave.isEmpty() ? QStringLiteral(");\n") : QStringLiteral(") matching (") + chave + QStringLiteral(");\n");
    qint64 n = 0;
    while (s.fetch()) {
        QStringList v;
        for (int i = 0; i < s.columns().size(); ++i) v << valorSql(s.value(i));
        script.write((cabeca + v.join(QLatin1Char(',')) + fim).toUtf8());
        // The counter goes up in exactly one of the two branches, so n is the number of rows
        // whatever cada is. With cada = 1 every row is followed by its own commit.
        if (cada > 0 && ++n % cada == 0) script.write("commit;\n");
        else if (cada <= 0) ++n;
    }
    // Closes what is still pending. When the last row has just been committed, this one has
    // nothing left to write.
    script.write("commit;\n");
    tr->commit();
    return n;
}

// Returns the elapsed time of one call in milliseconds. It counts only what f does before
// returning, so queued work is left out.
double cronometra(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return ms(t);
}

}  // namespace

// Prepares two equal databases, runs the imports on the first through the application's form,
// dumps the resulting rows as scripts, and has isql-fb run those scripts on the second. The dumps
// must therefore follow the imports, and isql-fb comes last.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int cidadaos = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const int procedimentos = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5000;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    const QString bancoIsql = dir.filePath(QStringLiteral("ISQL.FDB"));
    const QString cadsus = dir.filePath(QStringLiteral("DB_CNS.GDB"));
    const QString pasta = dir.filePath(QStringLiteral("sigtap"));
    // Set before the first SetValue, so that the two settings below are written in the temporary
    // folder and not in the user's own configuration.
    qputenv("MORVEXA_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toUtf8());
    TConfigLocal::SetValue(QStringLiteral("pasta_dados"), dir.filePath(QStringLiteral("dados")));
    // The same user that creates the CadSUS database in escreveCadSUS.
    TConfigLocal::SetValue(TfrmImportacaoSUS::ChaveUsuarioBases(), QStringLiteral("MASTER"));

    QElapsedTimer preparo;
    preparo.start();
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    escreveSigtap(pasta, procedimentos);
    escreveCadSUS(cadsus, cidadaos);
    // Copied after the scripts and before any import, so isql-fb starts from the same rows as the
    // import did.
    QFile::copy(banco, bancoIsql);
    // Both databases get forced writes back, so that the import and isql-fb pay the same price for
    // each commit.
    religaForcedWrites(banco);
    religaForcedWrites(bancoIsql);
    std::printf("procedures %d, citizens %d: databases and folder written in %.1f s\n", procedimentos, cidadaos,
                double(preparo.elapsed()) / 1000.0);

    ScriptedDialogs dialogos;   // plain messages answered OK
    Dialogs::setBackend(&dialogos);
    new TdmGeral;
    new TdmConexao;
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();
    // The state of both municipalities written in the CadSUS database.
    dmConexao->PrefeituraUF = QStringLiteral("PR");
    // The same connection that the import uses, so the counts and dumps below read the database it
    // has just filled.
    DbConnection& db = dmConexao->SQLConexao;

    // SIGTAP, step by step, on an empty procedure table
    double abre = 0, passos[7] = {};
    {
        // The block ends the life of this window before the second run creates its own, so nothing
        // it has loaded carries over.
        TfrmImportacaoSUS w;
        w.show();
        w.cboxImportacao->setCurrentIndex(TfrmImportacaoSUS::opBPAMagnetico);
        w.edtCaminho->setText(pasta);
        // Opens the tables that the steps below read, so it has to come first.
        abre = cronometra([&] { w.AbreTabelasSIGTAP(); });
        // Procedures come before the relations that name them, and services and classifications
        // before the last step, which joins all three. The position in passos is what ties each
        // time to its label further down, so a new step changes both places.
        passos[0] = cronometra([&] { w.ImportaProcedimentos(); });
        passos[1] = cronometra([&] { w.ImportaCBO(); });
        passos[2] = cronometra([&] { w.ImportaCID(); });
        passos[3] = cronometra([&] { w.ImportaProcedRegistro(); });
        passos[4] = cronometra([&] { w.ImportaServicos(); });
        passos[5] = cronometra([&] { w.ImportaClassificacoes(); });
        passos[6] = cronometra([&] { w.ImportaProcedServClas(); });
    }
    // the same folder again: every row is already there
    double segunda = 0;
    {
        TfrmImportacaoSUS w;
        w.show();
        w.cboxImportacao->setCurrentIndex(TfrmImportacaoSUS::opBPAMagnetico);
        w.edtCaminho->setText(pasta);
        w.chkCruzamentoCID->setChecked(true);
        // This run goes through the form's two buttons in one measurement, so it includes opening
        // the folder. It is to be set against the sum of the first run, which includes that too.
        segunda = cronometra([&] {
            w.btnCalcularClick();
            w.btnImportaClick();
        });
    }
    // The table name is pasted into the SQL, so this is meant for the fixed names used in this
    // function.
    auto conta = [&db](const char* tabela) {
        return db.selectValue(QStringLiteral("select count(*) from ") + QString::fromLatin1(tabela)).toLongLong();
    };
    std::printf("\nSIGTAP import (ms): procednovo %lld, procednovo_cbo %lld, procednovo_cid %lld, procedregistro %lld, "
                "procednovo_serv_clas %lld rows\n",
                conta("procednovo"), conta("procednovo_cbo"), conta("procednovo_cid"), conta("procedregistro"),
                conta("procednovo_serv_clas"));
    linha("opening the folder (reading s_pa)", abre);
    linha("procedures", passos[0]);
    linha("CBO and procedure x CBO", passos[1]);
    linha("CID and procedure x CID", passos[2]);
    linha("register types (with its backup)", passos[3]);
    linha("services", passos[4]);
    linha("classifications", passos[5]);
    linha("procedure x service x classification", passos[6]);
    // Starts from the opening time, so the total covers the same work as the second run.
    double soma = abre;
    for (double v : passos) soma += v;
    linha("first run, all steps", soma);
    linha("second run over the same folder (nothing new)", segunda);

    QFile sigtap(dir.filePath(QStringLiteral("sigtap.sql")));
    sigtap.open(QIODevice::WriteOnly);
    // The order of these dumps is the order of the inserts: procedures, occupations and diagnoses
    // come before the pairs that refer to them.
    despeja(db, sigtap, QStringLiteral("procednovo"),
            QStringLiteral("codigo, nome, tpfinanc, complex, idade_min, idade_max, valida_idade, sexo, valor, exige_cbo, ativo, pacto"),
            QString(), 0, QStringLiteral("codigo"));
    // The filter leaves out the occupations that did not come from the import, so isql-fb is not
    // charged for rows the import did not write.
    despeja(db, sigtap, QStringLiteral("cbo"),
            QStringLiteral("codigo, descricao, medico, agente, odonto, distrib, ativo, importado_sia"),
            QStringLiteral(" where importado_sia = 'S'"), 0, QStringLiteral("codigo"));
    // A relation table is dumped whole and with plain inserts, which supposes that the copy has
    // none of its rows yet.
    despeja(db, sigtap, QStringLiteral("procednovo_cbo"), QStringLiteral("cod_cbo, proced_cod, ativo"), QString(), 0);
    despeja(db, sigtap, QStringLiteral("cid10"), QStringLiteral("cod, descr, tipo, sexo_obrigatorio"),
            QStringLiteral(" where tipo = 'I'"), 0, QStringLiteral("cod"));
    despeja(db, sigtap, QStringLiteral("procednovo_cid"), QStringLiteral("cod_cid, proced_cod, ativo"), QString(), 0);
    despeja(db, sigtap, QStringLiteral("procedregistro"), QStringLiteral("procednovo, registro, inic_valid"), QString(), 0);
    despeja(db, sigtap, QStringLiteral("servico"), QStringLiteral("id, descricao, ativo"), QString(), 0, QStringLiteral("id"));
    despeja(db, sigtap, QStringLiteral("servico_classificacao"),
            QStringLiteral("id_servico, id_classificacao, descricao, ativo"), QString(), 0,
            QStringLiteral("id_servico, id_classificacao"));
    despeja(db, sigtap, QStringLiteral("procednovo_serv_clas"),
            QStringLiteral("competencia, id_procednovo, id_servico, id_classificacao"), QString(), 0);
    // Closing flushes what QFile still holds in its buffer. isql-fb opens the file by name later
    // and would otherwise find its end missing.
    sigtap.close();

    // CadSUS: every citizen a new patient, his neighbourhood and street created as needed
    const qint64 pacientesAntes = conta("pacientes");
    double abreCadSUS = 0, cadSUS = 0;
    {
        TfrmImportacaoSUS w;
        w.show();
        w.cboxImportacao->setCurrentIndex(TfrmImportacaoSUS::opCadSUS);
        w.edtCaminho->setText(cadsus);
        // Every citizen has the form date 15/01/2024, so this period takes in all of them.
        w.edtDataInicial->setText(QStringLiteral("01/01/2024"));
        w.edtDataFinal->setText(QStringLiteral("31/01/2024"));
        // Opening and counting are timed apart from the import itself, which needs this step done
        // first.
        abreCadSUS = cronometra([&] { w.btnCalcularClick(); });
        cadSUS = cronometra([&] { w.btnImportaClick(); });
    }
    const qint64 novos = conta("pacientes") - pacientesAntes;
    // Messages are answered without being seen, so the last one is printed, cut at 80 characters,
    // to show how the import ended.
    std::printf("\nCadSUS import (ms): %lld new patients, %lld neighbourhoods, %lld streets; last message: %s\n", novos,
                conta("bairros"), conta("ruas"), qPrintable(dialogos.lastText().left(80)));
    linha("opening the CadSUS database (counting the citizens)", abreCadSUS);
    linha("import (one transaction per citizen)", cadSUS);
    // When nothing was imported the figure is 0, which avoids a division by zero.
    linha("per citizen", novos > 0 ? cadSUS / double(novos) : 0);

    QFile cidadaosSql(dir.filePath(QStringLiteral("cadsus.sql")));
    cidadaosSql.open(QIODevice::WriteOnly);
    // usu = 1 picks the rows recorded under the user set above. Cities, neighbourhoods and streets
    // are written before the patients, whose rows carry their codes.
    despeja(db, cidadaosSql, QStringLiteral("cidades"), QStringLiteral("codi_cidades, nome_cidades, sigla_uefe, usu"),
            QStringLiteral(" where usu = 1"), 0, QStringLiteral("codi_cidades"));
    despeja(db, cidadaosSql, QStringLiteral("bairros"), QStringLiteral("codi_bairros, nome_bairros, usu"),
            QStringLiteral(" where usu = 1"), 0, QStringLiteral("codi_bairros"));
    despeja(db, cidadaosSql, QStringLiteral("ruas"), QStringLiteral("codi_ruas, nome_ruas, usu"),
            QStringLiteral(" where usu = 1"), 0, QStringLiteral("codi_ruas"));
    const QString colunasPaciente = QStringLiteral(
        "codi_pacientes, nome_pacientes, nasc_pacientes, npai_pacientes, nmae_pacientes, codi_cidades, uf, codi_bairros, "
        "codi_ruas, cepe_pacientes, nume_pacientes, comp_pacientes, sexo_pacientes, frequentaescola, ecivil, escolar_cod, "
        "raca, id_usuario, codi_pais, pis, nsus, rgid_orgaoemissor, rgid_dataemissao, rgid_pacientes, rgid_uefe");
    // Only patients with a CadSUS identifier are dumped, in the order of their codes. The final 1
    // puts a commit after each, matching the import's one transaction per citizen.
    despeja(db, cidadaosSql, QStringLiteral("pacientes"), colunasPaciente, QStringLiteral(" where id_usuario is not null order by codi_pacientes"), 1);
    cidadaosSql.close();
    // The imports and dumps are done, so the application's connection is released before isql-fb
    // is timed and before the folder is removed.
    dmConexao->SQLConexao.close();

    // INPUT has isql-fb read the statements from the file. Both scripts run on the copy, one after
    // the other, as the two imports did on the first database.
    const double isqlSigtap = isql(bancoIsql, QStringLiteral("INPUT '") + sigtap.fileName() + QStringLiteral("';"));
    const double isqlCadSUS = isql(bancoIsql, QStringLiteral("INPUT '") + cidadaosSql.fileName() + QStringLiteral("';"));
    std::printf("\nisql-fb, the same inserts from a script (ms)\n");
    linha("SIGTAP tables (one transaction)", isqlSigtap);
    linha("CadSUS patients (a commit per patient)", isqlCadSUS);
    return 0;
}
