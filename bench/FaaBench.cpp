// FAA benchmark on a large attendance table: the FAA sheet of a model with
// history (9) and the attendance flow panel's opening, beside isql-fb
// running their queries.
//
//   bench_faa [faas] [runs]
//
// The FAAs (default 2,000,000) cover two years over 20 units; seven in ten
// went through triage, four in ten have a consultation, each has one
// procedure line. The sheet: ImprimeFAA of a recent FAA, laid out and sent
// to a recording printer (no real printer), beside isql-fb running the
// sheet's main query and its three history queries. The panel: the window
// created and shown (its three lists read their first packet), for the
// administrator (every unit), for a user of one unit, of a unit that
// triages everyone (its reception list holds only today's FAAs) and of two
// units, then with every unit triaging everyone (only the newest hundred
// FAAs never triaged), beside isql-fb reading the same first packet of the
// three queries.
//
//   BENCH_KEEP=1 keeps the database (its folder is printed).
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportPreview.h"
#include "ScriptEngine.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFluxoAtendimento.h"
#include "UImprimeFAA.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bench;

namespace {

void linha(const char* nome, double valor) { std::printf("  %-52s %9.1f\n", nome, valor); }

// The sheet's statements as isql-fb runs them for one FAA and its patient.
QString scriptFicha(qint64 faa, qint64 pac)
{
    QString s = comValores(ContextoFAA.SQLFAA, {faa}) + QStringLiteral(";\n");
    s += comValores(QStringLiteral(
                        "select first 6 a.cod, a.pac, a.data, a.mot, a.pressao1, a.pressao2, a.peso, a.temp, a.altura, "
                        "a.hgt, f.nome as nomefunc, p.codproced, pr.nome as nomepro, c.pront, c.cid, c.cidsec "
                        "from atendnovo a inner join atprocednovo p on p.codat = a.cod "
                        "left join funcionarios f on f.cod = p.func left join procednovo pr on pr.codigo = p.codproced "
                        "left join consultanovo c on c.codrep = a.cod "
                        "where a.pac = ? and a.cod <> ? order by a.data desc, a.cod desc, p.codigo"),
                    {pac, faa})
        + QStringLiteral(";\n");
    s += comValores(QStringLiteral("select first 10 d.data, d2.qtd, u.sigla, m.nomeabr from distrib d "
                                   "inner join distrib2 d2 on d2.coddistr = d.cod inner join medic m on m.cod = d2.codmed "
                                   "left join unidadesdemedida u on u.codi_unidades = m.umed where d.codpa = ? "
                                   "order by d.data desc, d.cod desc"),
                    {pac})
        + QStringLiteral(";\n");
    s += comValores(QStringLiteral("select first 10 cb.data_solicitacao, b.descricao from cabmvbeneficio cb "
                                   "inner join mvbeneficios mv on mv.codigo_cab = cb.codigo_cab "
                                   "inner join beneficios b on b.codigo_beneficio = mv.codigo_beneficio "
                                   "where cb.codigo_paciente = ? order by cb.data_solicitacao desc, cb.codigo_cab desc"),
                    {pac})
        + QStringLiteral(";\n");
    return s;
}

// The panel's three queries, first packet each, for isql-fb.
QString scriptPainel()
{
    QString recepcao, triagem, consulta;
    QVariantList p;
    TfrmFluxoAtendimento::MontaConsultas(recepcao, triagem, consulta, p);
    QString s;
    for (const QString& q : {recepcao, triagem, consulta})
        s += comValores(q + TfrmFluxoAtendimento::OrdemDescendente
                            + QStringLiteral("ROWS %1").arg(TfrmFluxoAtendimento::TamanhoPacote),
                        p)
            + QStringLiteral(";\n");
    return s;
}

// The plans Firebird chooses for the panel's three queries.
void planos(const QString& banco)
{
    QProcess p;
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-user"), QStringLiteral("MASTER"), QStringLiteral("-q"), banco});
    if (!p.waitForStarted()) return;
    p.write((QStringLiteral("SET PLANONLY ON;\n") + scriptPainel() + QStringLiteral("exit;\n")).toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    for (const QByteArray& l : p.readAllStandardOutput().split('\n'))
        if (l.trimmed().startsWith("PLAN")) std::printf("  %s\n", l.trimmed().constData());
}

void medePainel(const char* nome, const QString& banco, int vezes)
{
    std::vector<double> nosso, deles;
    int linhas = 0;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        {
            TfrmFluxoAtendimento f;
            f.FormStyle = TfrmCustomBase::fsNormal;
            f.show();
            linhas = f.cdsRecepcao->RecordCount() + f.cdsTriagem->RecordCount() + f.cdsConsulta->RecordCount();
            nosso.push_back(ms(t));
        }
        deles.push_back(isql(banco, QStringLiteral("SET LIST ON;\n") + scriptPainel()));
    }
    std::printf("\n%s (%d rows shown; median of %d runs, ms)\n", nome, linhas, vezes);
    linha("isql-fb, the three queries, first packet each", mediana(deles));
    linha("panel created and shown, three lists read", mediana(nosso));
    planos(banco);
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int faas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 5;
    const int pacientes = std::max(1000, faas / 10);

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    {
        // Filled without forced writes and with the secondary indexes of the
        // big tables inactive; they are rebuilt once the rows are in.
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.create(enchendo);
        ScriptEngine e(db);
        for (const auto& r : e.runFolder(QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"),
                                         QStringLiteral(MORVEXA_VERSION)))
            if (!r.ok) {
                std::printf("script %s: %s\n", qPrintable(r.name), qPrintable(r.error));
                return 1;
            }
        const QStringList indices = indicesSecundarios(
            db, {QStringLiteral("ATENDNOVO"), QStringLiteral("CONSULTANOVO"), QStringLiteral("ATPROCEDNOVO"),
                 QStringLiteral("PACIENTES")});
        QElapsedTimer t;
        t.start();
        ativaIndices(db, indices, false);
        auto tr = db.startTransaction();
        DbStatement(*tr, QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES, SIGLA_UEFE) "
                                        "VALUES ('4300001', 'VILA NOVA', 'RS')"))
            .execute();
        bloco(*tr,
              QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, NASC_PACIENTES, "
                             "NMAE_PACIENTES, CODI_CIDADES) VALUES (:I, 'PACIENTE ' || :I, IIF(MOD(:I, 2) = 0, 'F', 'M'), "
                             "DATEADD(-MOD(:I * 37, 30000) DAY TO DATE '2025-01-01'), 'MAE ' || :I, '4300001');"),
              pacientes);
        bloco(*tr,
              QStringLiteral("UPDATE OR INSERT INTO UPS (COD, NFAN, RAZAO, CODSIA) VALUES (:I, 'UNIDADE ' || :I, "
                             "'UNIDADE DE SAUDE ' || :I, LPAD(:I, 7, '0')) MATCHING (COD);"),
              20);
        bloco(*tr, QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (:I, 'PROFISSIONAL ' || :I, 'S');"), 300);
        bloco(*tr,
              QStringLiteral("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO) VALUES (LPAD(301010000 + :I, 10, '0'), "
                             "'PROCEDIMENTO ' || :I, 'S');"),
              50);
        // Two years of FAAs; seven in ten triaged (the newest of them still in
        // triage), four in ten consulted, one procedure line each. The unit
        // follows the tens of the code, so every unit has FAAs of each stage;
        // the dates follow the codes, as FAAs are written day by day, so one
        // day's FAAs lie together in the file.
        bloco(*tr,
              QStringLiteral(
                  "INSERT INTO ATENDNOVO (COD, PAC, DATA, HORA, UNID, USU, MED, ENFERM, MOT, COD_LOCAL_ATEND, PRESSAO1, "
                  "PRESSAO2, PESO, ALTURA, TEMP, TRIAGEM_INIC, TRIAGEM_TERM) "
                  "VALUES (:I, MOD(:I * 7919, %2) + 1, DATEADD(-((%3 - :I) * CAST(730 AS BIGINT) / %3) DAY TO CURRENT_DATE), "
                  "LPAD(MOD(:I, 24), 2, '0') || '00', MOD(:I / 10, 20) + 1, 1, MOD(:I, 300) + 1, MOD(:I + 7, 300) + 1, "
                  "'CONSULTA DE ROTINA', 1, IIF(MOD(:I, 10) < 7, 120, NULL), IIF(MOD(:I, 10) < 7, 80, NULL), "
                  "IIF(MOD(:I, 10) < 7, 70.5, NULL), IIF(MOD(:I, 10) < 7, 1.70, NULL), IIF(MOD(:I, 10) < 7, 36.5, NULL), "
                  "IIF(MOD(:I, 10) < 7, CURRENT_TIMESTAMP, NULL), IIF(MOD(:I, 10) < 6, CURRENT_TIMESTAMP, NULL)); "
                  "INSERT INTO ATPROCEDNOVO (CODIGO, CODAT, CODPROCED, CODCBO, FUNC, EXC) VALUES (:I, :I, "
                  "LPAD(301010000 + MOD(:I, 50) + 1, 10, '0'), '225125', MOD(:I, 300) + 1, 0); "
                  "IF (MOD(:I, 5) < 2) THEN INSERT INTO CONSULTANOVO (COD, CODREP, INICIO, TERMINO, PRONT, CID) "
                  "VALUES (:I, :I, CURRENT_TIMESTAMP, IIF(MOD(:I, 10) = 0, NULL, CURRENT_TIMESTAMP), "
                  "'PACIENTE RELATA DOR HA TRES DIAS', 'R51');")
                  .arg(pacientes)
                  .arg(faas),
              faas);
        // Unit 20 triages everyone: only the FAAs of today still wait for
        // triage, so its reception list is short beside its history.
        DbStatement(*tr, QStringLiteral("UPDATE ATENDNOVO SET TRIAGEM_INIC = CAST(DATA AS TIMESTAMP), "
                                        "TRIAGEM_TERM = CAST(DATA AS TIMESTAMP), PESO = 70.5 "
                                        "WHERE UNID = 20 AND DATA < CURRENT_DATE AND TRIAGEM_INIC IS NULL"))
            .execute();
        tr->commit();
        const double linhas = double(t.elapsed()) / 1000.0;
        ativaIndices(db, indices, true);
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_ATENDNOVO RESTART WITH %1").arg(faas));
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_ATPROCEDNOVO RESTART WITH %1").arg(faas));
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_CONSULTANOVO RESTART WITH %1").arg(faas));
        db.execute(QStringLiteral("UPDATE CONFIG SET FICHA = '9'"));
        std::printf("FAAs: %d, patients: %d (filled in %.1f s: rows %.1f s, indexes %.1f s)\n", faas, pacientes,
                    double(t.elapsed()) / 1000.0, linhas, double(t.elapsed()) / 1000.0 - linhas);
    }
    ScriptedDialogs dialogos;
    dialogos.autoOk = false;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();
    dmConexao->CodigoUnidade = QStringLiteral("1");
    dmConexao->NomeUnidade = QStringLiteral("UNIDADE 1");

    {
        // A recent FAA of unit 1 (its code's tens a multiple of 20) and its
        // patient (about ten FAAs each).
        const qint64 faa = qint64(std::max(1, faas / 200 - 1)) * 200 + 5;
        const qint64 pac = dmConexao->SQLConexao.selectValue(QStringLiteral("SELECT PAC FROM ATENDNOVO WHERE COD = ?"), {faa})
                               .toLongLong();
        const int historico =
            dmConexao->SQLConexao.selectValue(QStringLiteral("SELECT COUNT(*) FROM ATENDNOVO WHERE PAC = ?"), {pac}).toInt();
        RecordingReportOutput impressora;
        std::vector<double> nosso, deles;
        int paginas = 0;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            ImprimeFAA(QString::number(faa), QStringLiteral("1"), QStringLiteral("8"), QString::number(pac),
                       QStringLiteral("1"), QStringLiteral("9"), QString(), false);
            nosso.push_back(ms(t));
            if (!impressora.printedDefault.empty()) paginas = impressora.printedDefault.back()->pageCount();
            deles.push_back(isql(banco, QStringLiteral("SET LIST ON;\n") + scriptFicha(faa, pac)));
        }
        std::printf("\nFAA sheet, model 9 (FAA %lld, patient with %d FAAs, %d page(s), %zu printed; median of %d runs, ms)\n",
                    faa, historico, paginas, impressora.printedDefault.size(), vezes);
        linha("isql-fb, the sheet's four queries", mediana(deles));
        linha("ImprimeFAA: queries, layout, default printer", mediana(nosso));
    }

    medePainel("Flow panel, administrator (every unit)", banco, vezes);
    dmGeral->CodigoUsuario = QStringLiteral("2");
    dmConexao->UnidadesPermitidas = QStringLiteral("(1)");
    medePainel("Flow panel, user of unit 1", banco, vezes);
    dmConexao->UnidadesPermitidas = QStringLiteral("(20)");
    medePainel("Flow panel, user of unit 20 (only today's FAAs wait for triage)", banco, vezes);
    dmConexao->UnidadesPermitidas = QStringLiteral("(1,20)");
    medePainel("Flow panel, user of units 1 and 20", banco, vezes);
    // Every unit triages everyone: only the newest hundred FAAs were never
    // triaged, so the reception list is short beside two years.
    dmConexao->SQLConexao.execute(QStringLiteral("UPDATE ATENDNOVO SET TRIAGEM_INIC = CAST(DATA AS TIMESTAMP), "
                                                 "PESO = 70.5 WHERE COD <= ? AND TRIAGEM_INIC IS NULL"),
                                  {qint64(faas) - 100});
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmConexao->UnidadesPermitidas.clear();
    medePainel("Flow panel, administrator, every unit triaging everyone", banco, vezes);
    dmGeral->CodigoUsuario = QStringLiteral("2");
    dmConexao->UnidadesPermitidas = QStringLiteral("(1)");
    medePainel("Flow panel, user of unit 1, every unit triaging everyone", banco, vezes);
    dmConexao->SQLConexao.close();
    return 0;
}
