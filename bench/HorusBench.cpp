// HORUS batch exporter benchmark: the consultation of a month of entry items
// and the building of its batch request (rows read, records filled, request
// text written), beside isql-fb running the same query.
//
//   bench_horus [items] [runs]
#include "BenchUtil.h"
#include "Db.h"
#include "HorusWSAsync.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UExportacaoHORUSv2.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace bench;

// Fills a database, turns its forced writes back on, then drives the export form directly: each
// run times the consultation and the building of the request, and isql-fb is timed afterwards on
// the SQL the form used.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int itens = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
    const int vezes = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3;

    QTemporaryDir dir;
    // Points the configuration at the temporary folder, before the data modules are created, so
    // that a run does not depend on the settings of the machine.
    qputenv("MORVEXA_CONFIG_DIR", dir.filePath(QStringLiteral("config")).toUtf8());
    const QString banco = arquivoBanco(dir);
    DbConnectParams p;
    p.database = banco;
    p.user = QStringLiteral("MASTER");
    if (!aplicaScripts(banco, QStringLiteral(MORVEXA_SOURCE_DIR "/database"), QStringLiteral("MORVEXA"))) return 1;
    {
        // Only this copy turns forced writes off, to fill the tables faster. The connection that
        // is measured uses p as it was.
        DbConnectParams enchendo = p;
        enchendo.forcedWrites = 0;
        DbConnection db;
        db.open(enchendo);
        auto tr = db.startTransaction();
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME, CIDADE) VALUES ('PREFEITURA', 4106902)"));
        tr->execute(QStringLiteral("INSERT INTO UPS (COD, CODCNES, CODSIA) VALUES (1, '0012345', '7654321')"));
        tr->execute(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO, TIPO_ESTABELECIMENTO) VALUES (5, 'C', 'F')"));
        tr->execute(QStringLiteral("INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, CNPJ_FORNECEDORES, "
                                   "FORNEC_INTERNACIONAL) VALUES (1, 'DISTRIBUIDORA', '11222333000144', 'N')"));
        // 200 medicines with one lot each; entries of 50 items, half of March
        // 2024 and half of other months (the query must skip them).
        bloco(*tr, QStringLiteral("INSERT INTO MEDIC (COD, NOME, ENVIADO_HORUS, CODCATMAT, TIPO_PRODUTO, COD_FABRICANTE, PRECO) "
                                  "VALUES (:I, 'MED ' || :I, 'S', '1' || :I, 'B', 1, 2.5);"
                                  "INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (:I, 'L' || :I, '2027-01-31', 5, 1000);"),
              200);
        // Twice the items asked for, in entries of 50: 50,000 items give 2,000 entries and 100,000
        // rows. Even entries are in March and odd ones in April, so 50,000 rows match. The
        // division drops the remainder, and with fewer than 50 items there is no March entry at
        // all.
        const int entradas = 2 * itens / 50;
        bloco(*tr, QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPO, TIPOMAT, CODI_FORN, NOTAF) "
                                  "VALUES (:I, CASE WHEN MOD(:I, 2) = 0 THEN DATE '2024-03-10' ELSE DATE '2024-04-10' END, 5, "
                                  "'Compra', 'Medicamento', 1, 'NF' || :I);"),
              entradas);
        // Items 1 to 50 belong to entry 1, and item 51 starts entry 2. The medicine and the lot
        // come from the same MOD(:I, 200) + 1, so each item names a lot that exists in ESTMED:
        // item 200 is medicine 1 with lot L1.
        bloco(*tr, QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) "
                                  "VALUES (:I, (:I - 1) / 50 + 1, MOD(:I, 200) + 1, '2027-01-31', 'L' || (MOD(:I, 200) + 1), 3, 'N');"),
              entradas * 50);
        tr->commit();
        atualizaEstatisticas(db);
    }
    // Firebird stores this setting in the database itself, so it would stay off after the filling
    // connection is gone. It is restored once that connection has been closed by the end of the
    // block.
    religaForcedWrites(banco);

    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    // The unit inserted in UPS above with code 1.
    dmConexao->CodigoUnidade = QStringLiteral("1");
    {
        TfrmExportacaoHORUSv2 f;
        // The form is never shown, so what it prepares when shown has to be called by hand.
        f.FormShow(&f);
        std::vector<double> consulta, lote, nosso, deles;
        qsizetype linhas = 0, bytes = 0;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            f.edtCompetencia->setText(QStringLiteral("03/2024"));
            f.cbxTipoEnvio->setCurrentIndex(0);
            f.btnConsDadosClick();
            consulta.push_back(ms(t));
            QElapsedTimer t2;
            t2.start();
            // The result may be empty, in which case the request is empty too and the output
            // reports 0 rows.
            const auto l = f.MontaLoteEntradas();
            const QByteArray corpo = l ? HorusWSAsync::Corpo(*l) : QByteArray();
            lote.push_back(ms(t2));
            // The first timer has been running since the consultation, so this is the whole of one
            // run. The three medians are taken separately and need not add up exactly.
            nosso.push_back(ms(t));
            linhas = l ? l->registros.size() : 0;
            bytes = corpo.size();
        }
        // Taken from the data set after the runs, so isql-fb gets the very text the form executed,
        // with the year and month of 03/2024 as its values.
        const QString sql = comValores(f.cdsEntradas->CommandText, {2024, 3});
        for (int i = 0; i < vezes; ++i) deles.push_back(isqlSelect(banco, sql));
        std::printf("entry items of the month: %lld rows, request %.1f MB\n", static_cast<long long>(linhas), double(bytes) / 1e6);
        std::printf("  consultation %.0f ms + batch and request %.0f ms = %.0f ms (median of %d); isql-fb same query %.0f ms\n",
                    mediana(consulta), mediana(lote), mediana(nosso), vezes, mediana(deles));
    }
    dmConexao->SQLConexao.close();
    return 0;
}
