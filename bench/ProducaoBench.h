// What the outpatient production benchmarks share: a database of FAA
// production (patients, 50 units, 300 professionals, 60 individualized
// procedures, one procedure per attendance) over one or more months up to
// 11/2026, and a session of the program on it.
#pragma once

#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace bench {

inline int pacientesDaProducao(int linhas) { return std::max(1000, linhas / 10); }

// Fills the database (its scripts applied) with linhasPorMes FAA lines in
// each of the meses months that end with 11/2026 (the last month first):
// one patient per ten lines of a month, one in a hundred without sex; the
// codes of attendances and lines count from 1 over all months. With one
// month the lines fall on the 30 days of 11/2026, otherwise on the first 28
// days of each month.
inline void preencheProducaoFAA(DbConnection& db, int linhasPorMes, int meses = 1)
{
    const int pacientes = pacientesDaProducao(linhasPorMes);
    const QStringList indices =
        indicesSecundarios(db, {QStringLiteral("ATENDNOVO"), QStringLiteral("ATPROCEDNOVO"), QStringLiteral("PACIENTES")});
    ativaIndices(db, indices, false);
    auto tr = db.startTransaction();
    bloco(*tr,
          QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, NASC_PACIENTES, NSUS) "
                         "VALUES (:I, 'PACIENTE ' || :I, IIF(MOD(:I, 100) = 0, NULL, IIF(MOD(:I, 2) = 0, 'F', 'M')), "
                         "DATEADD(-MOD(:I * 37, 30000) DAY TO DATE '2025-01-01'), '700000000000005');"),
          pacientes);
    bloco(*tr,
          QStringLiteral("UPDATE OR INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES "
                         "(:I, 'UNIDADE ' || :I, 'UNIDADE DE SAUDE ' || :I, LPAD(:I, 7, '0')) MATCHING (COD);"),
          50);
    bloco(*tr, QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, CNS, ATIVO) VALUES (:I, 'PROFISSIONAL ' || :I, "
                              "'98' || LPAD(:I, 13, '0'), 'S');"),
          300);
    bloco(*tr,
          QStringLiteral("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO, VALIDA_IDADE, IDADE_MIN, IDADE_MAX, SEXO, TPFINANC) VALUES "
                         "(LPAD(301010000 + :I, 10, '0'), 'PROCEDIMENTO ' || :I, 'S', 'S', 0, 110, "
                         "IIF(MOD(:I, 10) = 0, 'F', NULL), 'AB - ATENCAO BASICA'); "
                         "INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO, INIC_VALID) "
                         "VALUES (LPAD(301010000 + :I, 10, '0'), '02', DATE '2020-01-01');"),
          60);
    if (meses <= 1)
        bloco(*tr,
              QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, COMP, UNID, CARATER_COD) VALUES (:I, MOD(:I * 7919, %1) + 1, "
                             "DATE '2026-11-01' + MOD(:I, 30), 202611, MOD(:I, 50) + 1, 1); "
                             "INSERT INTO ATPROCEDNOVO (CODIGO, CODAT, CODPROCED, CODCBO, FUNC, EXC) VALUES (:I, :I, "
                             "LPAD(301010000 + MOD(:I, 60) + 1, 10, '0'), '225125', MOD(:I, 300) + 1, 0);")
                  .arg(pacientes),
              linhasPorMes);
    else
        bloco(*tr,
              QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, COMP, UNID, CARATER_COD) "
                             "SELECT :I, MOD(:I * 7919, %1) + 1, D, EXTRACT(YEAR FROM D) * 100 + EXTRACT(MONTH FROM D), "
                             "MOD(:I, 50) + 1, 1 FROM (SELECT DATEADD(-((:I - 1) / %2) MONTH TO DATE '2026-11-01') + MOD(:I, 28) "
                             "AS D FROM RDB$DATABASE); "
                             "INSERT INTO ATPROCEDNOVO (CODIGO, CODAT, CODPROCED, CODCBO, FUNC, EXC) VALUES (:I, :I, "
                             "LPAD(301010000 + MOD(:I, 60) + 1, 10, '0'), '225125', MOD(:I, 300) + 1, 0);")
                  .arg(pacientes)
                  .arg(linhasPorMes),
              linhasPorMes * meses);
    tr->commit();
    ativaIndices(db, indices, true);
}

// The program's session on the database: its log database, the INI of the
// program folder, dialogs answered by the script (messages counted, the
// first three printed when mostra), the data modules, user 1 in unit 1.
inline bool abreSessao(QTemporaryDir& dir, const QString& banco, ScriptedDialogs& dialogos, bool mostra = false)
{
    const QString log = dir.filePath(QStringLiteral("BENCHLOG.FDB"));
    if (!aplicaScripts(log, QStringLiteral(MORVEXA_SOURCE_DIR "/database/log"), QStringLiteral("LOG"))) return false;
    const QString programa = dir.filePath(QStringLiteral("programa"));
    QDir().mkpath(programa);
    qputenv("MORVEXA_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toUtf8());
    TdmConexao::SetPastaPrograma(programa);
    {
        QFile ini(programa + QStringLiteral("/Morvexa.ini"));
        if (!ini.open(QIODevice::WriteOnly)) return false;
        QTextStream out(&ini);
        out << "[TBODbxFirebird]\ndatabase=" << banco << "\ndatabLOG=" << log << "\ndatabase_port=3050\n";
    }
    dialogos.onUnscripted = [mostra, avisos = 0](const TDialogRequest& r) mutable {
        if (mostra && ++avisos <= 3) std::printf("  [message] %s\n", qPrintable(r.text));
    };
    Dialogs::setBackend(&dialogos);
    TFuncaoConfig::ModalNaoBloqueia = true;
    new TdmGeral;
    new TdmConexao;
    if (!dmConexao->DataModuleCreate()) {
        std::fprintf(stderr, "start failed: %s\n", qPrintable(dialogos.texts().join(QStringLiteral(" | "))));
        return false;
    }
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();
    dmConexao->CodigoUnidade = QStringLiteral("1");
    return true;
}

} // namespace bench
