// Surveillance benchmark: the link with the municipal tax system, on a data
// source of the SQLite ODBC driver holding many economic units. The import
// window opened to its filled list (the units read there and written into
// TIMPESTAB), beside isql-fb writing the same rows; and the earlier
// register's save of a new establishment with its push, beside isql-fb
// writing the establishment alone.
//
//   bench_tributos [units] [runs]   (isql-fb writes its establishments above
//   the codes the register proposes)
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UImportaEstabTributo.h"
#include "UTributos_Insere.h"
#include "Vigil4.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace bench;

namespace {
// Used twice: main stops with status 1 when this file is absent, and the same path is written into
// the odbcinst.ini generated for the run.
const char* const kDriver = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

// Opens the TRIBUTOS data source named in the generated odbc.ini, then attaches the given file
// under the schema name bethadba, so that qualified names such as bethadba.pessoas resolve in
// SQLite. An attachment belongs to one connection, so both the filling connection and the form's
// own one must come through here.
void conecta(TOdbcConexao& c, const QString& arquivo)
{
    c.Conecta(QStringLiteral("TRIBUTOS"), TTributos::UsuarioTributos, QStringLiteral("bench"));
    c.Executa(QStringLiteral("attach database ? as bethadba"), {arquivo});
}
} // namespace

// Builds two temporary databases, SQLite for the tax side and Firebird for the program, then opens
// the register form over both and times two of its buttons. Both measurements share that one form
// and its connections, so the saves run on a database that the imports have already filled.
int main(int argc, char** argv)
{
    // Set only when the caller has not chosen a platform, so the bench can also be watched on a
    // real screen. It must come before QApplication, whose constructor loads the platform plugin.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int unidades = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    if (!QFile::exists(QLatin1String(kDriver))) {
        std::fprintf(stderr, "SQLite ODBC driver missing (libsqliteodbc)\n");
        return 1;
    }

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    // The data source, the login setting and the tax database.
    {
        // The inner scope matters: leaving it destroys both QFile objects, which flushes and
        // closes them before the ODBC driver manager reads them.
        QFile inst(dir.filePath(QStringLiteral("odbcinst.ini")));
        inst.open(QIODevice::WriteOnly);
        inst.write(QStringLiteral("[SQLite3]\nDriver=%1\n").arg(QLatin1String(kDriver)).toUtf8());
        QFile ini(dir.filePath(QStringLiteral("odbc.ini")));
        ini.open(QIODevice::WriteOnly);
        ini.write(QStringLiteral("[ODBC Data Sources]\nTRIBUTOS=SQLite3\n\n[TRIBUTOS]\nDriver=SQLite3\nDatabase=%1\n")
                      .arg(dir.filePath(QStringLiteral("trib.db")))
                      .toUtf8());
    }
    // unixODBC takes the directory of odbcinst.ini from ODBCSYSINI but the full file name of the
    // data source list from ODBCINI. Both must be in place before the first connection.
    qputenv("ODBCSYSINI", dir.path().toUtf8());
    qputenv("ODBCINI", dir.filePath(QStringLiteral("odbc.ini")).toUtf8());
    qputenv("MORVEXA_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toUtf8());
    // The same password that conecta passes. The configuration directory is set just before,
    // inside the temporary directory.
    TConfigLocal::SetValue(QStringLiteral("senha_tributos"), QStringLiteral("bench"));
    // A second file beside trib.db: the data source opens trib.db as its main database, while the
    // tables all go into this attached one.
    const QString tributos = dir.filePath(QStringLiteral("bethadba.db"));
    {
        // This connection lives only for the filling and is gone before the form opens its own on
        // the same file.
        TOdbcConexao c;
        conecta(c, tributos);
        // Prefix that gives the numbers 1 to unidades as s(i); with 3 it yields 1, 2, 3. The first
        // row does not depend on the limit, so there is at least one unit.
        const QString serie = QStringLiteral("with recursive s(i) as (select 1 union all select i + 1 from s where i < %1) ").arg(unidades);
        // Run in list order, tables before the rows that go into them. Unit i belongs to person i
        // and has activity i % 300 + 1: unit 299 gets activity 300 and unit 300 goes back to
        // activity 1, so each code stays within the 300 rows of ramos_atividades.
        for (const QString& sql : {
                 QStringLiteral("create table bethadba.pessoas (i_pessoas integer primary key, nome varchar(100), nome_fantasia varchar(100), "
                                "tipo_pessoa varchar(1))"),
                 QStringLiteral("create table bethadba.pessoas_fisicas (i_pessoas integer, rg varchar(20), orgao_emis_rg varchar(20), "
                                "cpf varchar(14))"),
                 QStringLiteral("create table bethadba.pessoas_juridicas (i_pessoas integer primary key, responsavel integer, "
                                "cnpj varchar(18), inscricao_estadual varchar(20))"),
                 QStringLiteral("create table bethadba.contribuintes (i_pessoas integer, desativado varchar(1))"),
                 QStringLiteral("create table bethadba.economicos (i_economicos integer primary key, i_pessoas integer, i_ruas integer, "
                                "i_bairros integer, i_cidades integer, nome_rua varchar(60), nome_bairro varchar(60), "
                                "nome_cidade varchar(60), numero varchar(10), complemento varchar(30), cep varchar(9), uf varchar(2), "
                                "end_carne varchar(1), tipo varchar(1))"),
                 QStringLiteral("create table bethadba.economicos_atividades (i_seq integer, i_atividades integer, i_economicos integer, "
                                "principal varchar(1), descricao_atividade varchar(300))"),
                 QStringLiteral("create index bethadba.ix_ativ on economicos_atividades (i_economicos)"),
                 QStringLiteral("create table bethadba.ramos_atividades (i_atividades integer primary key, mascara varchar(20), "
                                "descricao varchar(300), tipo varchar(1), subst_trib varchar(1))"),
                 QStringLiteral("create index bethadba.ix_ramos on ramos_atividades (descricao)"),
                 serie + QStringLiteral("insert into bethadba.pessoas select i, 'CONTRIBUINTE ' || i, 'FANTASIA ' || i, 'J' from s"),
                 serie + QStringLiteral("insert into bethadba.pessoas_juridicas select i, 0, '', '' from s"),
                 serie + QStringLiteral("insert into bethadba.economicos (i_economicos, i_pessoas, nome_rua, numero, uf) "
                                        "select i, i, 'RUA ' || (i % 300), i % 1000, 'RS' from s"),
                 QStringLiteral("with recursive s(i) as (select 1 union all select i + 1 from s where i < 300) "
                                "insert into bethadba.ramos_atividades select i, i, 'RAMO ' || i, 'A', 'N' from s"),
                 serie + QStringLiteral("insert into bethadba.economicos_atividades select 1, i % 300 + 1, i, 'S', 'RAMO ' || (i % 300 + 1) from s"),
             })
            c.Executa(sql);
    }
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    {
        DbConnection db;
        db.open(p);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        // CONEXAO must hold the data source name written into odbc.ini above.
        tr->execute(QStringLiteral("UPDATE CONFIG SET INTEGRATRIB = 1, TPINTEGRA = 1, CONEXAO = 'TRIBUTOS'"));
        // Codes and descriptions repeat the tax side's 300 activities, 'RAMO 1' to 'RAMO 300', so
        // activity 150 typed in the save below exists in both databases.
        bloco(*tr, QStringLiteral("INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (:I, 'RAMO ' || :I);"), 300);
        tr->commit();
        db.close();
    }
    ScriptedDialogs dialogos;
    dialogos.autoOk = false;
    // Prints any message without a scripted answer, so an error raised during a run shows up among
    // the timings.
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    // The pointers are not kept here; the two modules are reached through the globals dmGeral and
    // dmConexao.
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();
    std::printf("tax system units: %d (one activity each, 300 activities)\n", unidades);

    auto f = std::make_unique<TfrmEstabel2>();
    f->FormStyle = TfrmCustomBase::fsNormal;
    // Connected before the form is shown and before either button runs, because the form's queries
    // need the bethadba schema attached.
    conecta(f->ConexaoTributos->Odbc, tributos);
    f->show();
    {
        // isql-fb writes the same list in one transaction of its own.
        QString script = QStringLiteral("delete from timpestab;\n");
        // Both %1 marks take the same number, so unit 7 becomes (7, 'CONTRIBUINTE 7'). The leading
        // delete makes every run write the same rows whatever the previous one left.
        for (int i = 1; i <= unidades; ++i)
            script += QStringLiteral("insert into timpestab (codigo, nome) values (%1, 'CONTRIBUINTE %1');\n").arg(i);
        script += QStringLiteral("commit;");
        std::vector<double> nosso, deles;
        int linhas = 0;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            // Called directly instead of clicked, because the returned window is needed for the
            // row count and for closing. The events processed next are part of the measured time;
            // the count is not.
            TfrmImportaEstabTributo* j = f->btnImportarClick();
            QApplication::processEvents();
            nosso.push_back(ms(t));
            linhas = j ? j->cdsLista->RecordCount() : -1;
            if (j) j->close();
            // No event loop runs here, so deferred deletions have to be delivered by hand;
            // otherwise closed windows waiting for one would pile up from run to run.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            deles.push_back(isql(banco, script));
        }
        std::printf("\nimport window opened (%d units listed; median of %d runs, ms)\n", linhas, vezes);
        std::printf("  %-52s %9.1f\n", "isql-fb, the same rows written into TIMPESTAB", mediana(deles));
        std::printf("  %-52s %9.1f\n", "\"Importar\" to the filled list (read there, written here)", mediana(nosso));
    }
    {
        std::vector<double> nosso, deles;
        for (int i = 0; i < vezes; ++i) {
            const QString razao = QStringLiteral("NOVO ESTABELECIMENTO %1").arg(i);
            for (auto [e, t] : {std::pair{f->dbedtRazao, razao}, {f->dbedtCNPJ, QStringLiteral("11222333000181")},
                                {f->dbedtRTec, QStringLiteral("RESPONSAVEL")}, {f->dbedtAtip, QStringLiteral("150")}}) {
                // setText does not emit textEdited, so the signal is sent by hand to make the form
                // react as it does to typing.
                e->setText(t);
                Q_EMIT e->textEdited(t);
            }
            // Read before the save, while the field still shows the code of this establishment.
            const QString cod = f->dbedtCodigo->text();
            QElapsedTimer t;
            t.start();
            f->btnGravar->click();
            nosso.push_back(ms(t));
            // The offset keeps isql-fb's rows apart from the form's: code 7 becomes 100000007,
            // stored with the name 'ISQL 100000007'.
            deles.push_back(isql(banco, QStringLiteral("insert into estab (cod, razao, cnpj, rtec, atip, ativo) values (%1, 'ISQL %1', "
                                                       "'11222333000181', 'RESPONSAVEL', 150, 'S');\ncommit;")
                                            .arg(cod.toInt() + 100000000)));
        }
        std::printf("\nsave of a new establishment (median of %d runs, ms)\n", vezes);
        std::printf("  %-52s %9.1f\n", "isql-fb, the establishment's insert alone", mediana(deles));
        std::printf("  %-52s %9.1f\n", "\"Gravar\" with the push into the tax system", mediana(nosso));
    }
    // The form goes first, while the database connection it works with is still open.
    f.reset();
    dmConexao->SQLConexao.close();
    return 0;
}
