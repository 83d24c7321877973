// Surveillance benchmark: the establishment register opened on many
// establishments (construction to the new record on screen, every row read)
// and the establishment lookup by legal name (a common word and the empty
// text listing every active one), beside isql-fb running the same SELECTs.
//
//   bench_estabelecimento [establishments] [runs]
#include "BenchUtil.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEstabelecimento.h"
#include "UPesqEstabelec.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

using namespace bench;

namespace {
const QString kSqlEstab = QStringLiteral("Select * from Estab order by COD");
}

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    dbPrepareEnvironment();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const int estabs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 50000;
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
        tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA')"));
        bloco(*tr, QStringLiteral("INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (:I, 'BAIRRO ' || :I);"), 100);
        bloco(*tr, QStringLiteral("INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (:I, 'ATIVIDADE ' || :I);"), 300);
        // One in ten is a bakery; one in twenty is inactive.
        bloco(*tr, QStringLiteral("INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, CNPJ, ATIVO, BAIRRO, ATIP, DTUR, OBS) VALUES (:I, "
                                  "IIF(MOD(:I, 10) = 0, 'PADARIA ', 'COMERCIO ') || :I || ' LTDA', 'FANTASIA ' || :I, "
                                  "LPAD(:I, 14, '0'), IIF(MOD(:I, 20) = 0, 'N', 'S'), MOD(:I, 100) + 1, MOD(:I, 300) + 1, "
                                  "CURRENT_DATE, 'OBSERVACAO DO ESTABELECIMENTO ' || :I);"),
              estabs);
        tr->commit();
        atualizaEstatisticas(db);
        db.close();
    }
    religaForcedWrites(banco);
    ScriptedDialogs dialogos;
    dialogos.autoOk = false;
    dialogos.onUnscripted = [](const TDialogRequest& r) { std::printf("  [message] %s\n", qPrintable(r.text)); };
    Dialogs::setBackend(&dialogos);
    new TdmGeral;
    new TdmConexao;
    dmConexao->SQLConexao.open(p);
    dmGeral->ConectaDataSets();
    dmGeral->CodigoUsuario = QStringLiteral("1");
    dmGeral->DataSessao = QDate::currentDate();
    std::printf("establishments: %d (300 activities, 100 neighbourhoods)\n", estabs);

    {
        std::vector<double> nosso, deles;
        int linhas = 0;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            auto f = std::make_unique<TfrmEstabelecimento>();
            f->FormStyle = TfrmCustomBase::fsNormal;
            f->show();
            QApplication::processEvents();
            nosso.push_back(ms(t));
            linhas = f->cdsEstab->RecordCount();
            f.reset();
            deles.push_back(isqlSelect(banco, kSqlEstab));
        }
        std::printf("\nregister opened (%d establishments read; median of %d runs, ms)\n", linhas, vezes);
        std::printf("  %-44s %9.1f\n", "isql-fb, the register's SELECT", mediana(deles));
        std::printf("  %-44s %9.1f\n", "construction to the new record shown", mediana(nosso));
    }
    const struct {
        const char* nome;
        const char* texto;
    } buscas[] = {{"lookup by legal name \"PADARIA\", active only", "PADARIA"},
                  {"lookup with the empty text, active only", ""}};
    for (const auto& b : buscas) {
        TfrmPesqEstabelec f;
        f.edtPesquisa->setText(QLatin1String(b.texto));
        std::vector<double> nosso, deles;
        int linhas = 0;
        for (int i = 0; i < vezes; ++i) {
            QElapsedTimer t;
            t.start();
            f.btnConsultarClick();
            nosso.push_back(ms(t));
            linhas = f.cdsEstab->RecordCount();
            deles.push_back(isqlSelect(banco, comValores(f.cdsEstab->CommandText,
                                                         {QStringLiteral("%") + QLatin1String(b.texto) + QStringLiteral("%")})));
        }
        std::printf("\n%s (%d rows; median of %d runs, ms)\n", b.nome, linhas, vezes);
        std::printf("  %-44s %9.1f\n", "isql-fb, the same SELECT", mediana(deles));
        std::printf("  %-44s %9.1f\n", "Consultar to the filled grid", mediana(nosso));
    }
    dmConexao->SQLConexao.close();
    return 0;
}
