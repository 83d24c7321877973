// Unit agenda benchmark: the month list of a unit of 40 professionals over a
// month (all of them, and one), and one professional's day list with a
// million bookings in the table, each read to its last row through our
// database layer beside isql-fb running the same select.
//
//   bench_agenda [bookings] [runs]
#include "BenchUtil.h"
#include "Db.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

namespace {

constexpr int kProfissionais = 40;
constexpr int kVagasDia = 28;   // 16 by interval in the morning, 12 by period in the afternoon

// Every row of the select, as a window reads it; the number of rows.
int leTudo(DbConnection& db, const QString& sql)
{
    auto tr = db.startReadTransaction();
    DbStatement st(*tr, sql);
    st.open();
    int n = 0;
    while (st.fetch()) {
        for (int c = 0; c < st.columns().size(); ++c) st.value(c);
        ++n;
    }
    tr->commit();
    return n;
}

void mede(DbConnection& db, const QString& banco, const char* titulo, const QString& sql, int vezes)
{
    std::vector<double> nosso, deles;
    int linhas = 0;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer t;
        t.start();
        linhas = leTudo(db, sql);
        nosso.push_back(ms(t));
        deles.push_back(isqlSelect(banco, sql));
    }
    std::printf("\n%s (%d rows; median of %d runs, ms)\n", titulo, linhas, vezes);
    std::printf("  %-44s %9.1f\n", "isql-fb, the same select", mediana(deles));
    std::printf("  %-44s %9.1f\n", "our layer, every row read", mediana(nosso));
}

} // namespace

int main(int argc, char** argv)
{
    dbPrepareEnvironment();
    QCoreApplication app(argc, argv);
    const int reservas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;

    QTemporaryDir dir;
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        auto tr = db.startTransaction();
        // 40 professionals of unit 1, speciality 10, each with a schedule of
        // two lines per weekday, Monday to Friday.
        bloco(*tr, QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (:I, 'PROFISSIONAL ' || :I, 'S');"),
              kProfissionais);
        bloco(*tr, QStringLiteral("INSERT INTO GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) "
                                  "VALUES (:I, :I, 1, 10, '2020-01-01', '2099-12-31');"),
              kProfissionais);
        bloco(*tr, QStringLiteral("INSERT INTO FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, TEMPO, DTINICIO, ATIVO) "
                                  "VALUES (:I, MOD(:I - 1, 40) + 1, DECODE(MOD((:I - 1) / 40, 5), 0, 'Segunda-Feira', "
                                  "1, 'Terça-Feira', 2, 'Quarta-Feira', 3, 'Quinta-Feira', 'Sexta-Feira'), "
                                  "IIF(:I <= 200, 'POR INTERVALO', 'Por Período'), IIF(:I <= 200, 16, 12), "
                                  "IIF(:I <= 200, TIME '08:00', TIME '13:00'), 15, '2020-01-01', 1);"),
              kProfissionais * 10);
        bloco(*tr, QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (:I, 'PACIENTE ' || :I);"),
              100000);
        // The bookings fill every slot of every professional, day after day
        // from 2023 on (1,120 a day).
        bloco(*tr, QStringLiteral("INSERT INTO AGENDA_CONSULTA (CODIGO, DATA, PAC, STATUS, ORDEM, COMP, COD_AGEN_4_PAC) "
                                  "VALUES (:I, DATEADD((:I - 1) / 1120 DAY TO DATE '2023-01-02'), MOD(:I, 100000) + 1, "
                                  "'NÃO', MOD(:I - 1, 28) + 1, MOD((:I - 1) / 28, 40) + 1, :I);"),
              reservas);
        tr->commit();
        atualizaEstatisticas(db);
        db.close();
    }
    religaForcedWrites(banco);
    DbConnection db;
    db.open(p);
    std::printf("professionals: %d, slots a weekday each: %d, bookings: %d\n", kProfissionais, kVagasDia, reservas);
    mede(db, banco, "month list of the unit, every professional, March 2024",
         QStringLiteral("select * from pr_monta_data_agenda('2024-03-01', '2024-03-31', 1, null, null)"), vezes);
    mede(db, banco, "month list of one professional, March 2024",
         QStringLiteral("select * from pr_monta_data_agenda('2024-03-01', '2024-03-31', 1, 10, 7)"), vezes);
    mede(db, banco, "day list of one professional, a booked Monday",
         QStringLiteral("select * from pr_monta_agenda_consulta('2024-03-04', 1, 10, 7)"), vezes);
    mede(db, banco, "day list of one professional, every speciality",
         QStringLiteral("select * from pr_monta_agenda_consulta('2024-03-04', 1, null, 7)"), vezes);
    db.close();
    return 0;
}
