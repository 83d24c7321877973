// Two workstations granting benefits at the same time through a Firebird
// server on loopback: the same provisional number on both screens, distinct
// stored numbers, each grant with its own items.
#include "FbServer.h"
#include "TestDb.h"

#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UMovBeneficios.h"
#include "UNumEdit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

namespace {

class MovBeneficiosConcorrenciaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        servidor = new FbServer;
        QString erro;
        if (!servidor->inicia(&erro)) erroServidor = erro;
    }
    static void TearDownTestSuite()
    {
        delete servidor;
        servidor = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(erroServidor.isEmpty()) << "servidor Firebird: " << erroServidor.toStdString();
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        const auto arquivos = TestDb::copyInto(dir->path());
        dialogs = std::make_unique<ScriptedDialogs>();
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: [" << r.caption.toStdString() << "] " << r.text.toStdString();
        };
        const QString programa = dir->path() + QStringLiteral("/programa");
        QDir().mkpath(programa);
        qputenv("MORVEXA_CONFIG_DIR", (dir->path() + QStringLiteral("/config")).toUtf8());
        TConfigLocal::SetValue(QStringLiteral("usuario_banco"), servidor->usuario());
        TConfigLocal::SetValue(QStringLiteral("senha_banco"), servidor->senha());
        TdmConexao::SetPastaPrograma(programa);
        QFile ini(programa + QStringLiteral("/Morvexa.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        QTextStream out(&ini);
        out << "[TBODbxFirebird]\n"
            << "database=" << servidor->endereco(arquivos.first) << "\n"
            << "databLOG=" << servidor->endereco(arquivos.second) << "\n"
            << "database_port=" << servidor->porta() << "\n";
        ini.close();
        new TdmGeral;
        new TdmConexao;
        ASSERT_TRUE(dmConexao->DataModuleCreate());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->Administrador = true;
        outra.open(servidor->params(arquivos.first));
        outra.execute(QStringLiteral("INSERT INTO TIPOBENEFICIOS (CODIGO_TIPOBEN, DESCRICAO) VALUES (1, 'Alimentação')"));
        outra.execute(QStringLiteral("INSERT INTO BENEFICIOS (CODIGO_BENEFICIO, DESCRICAO, VALOR, CODIGO_TIPOBEN) VALUES (1, 'Cesta', 50, 1)"));
        outra.execute(QStringLiteral("INSERT INTO BENEFICIOS (CODIGO_BENEFICIO, DESCRICAO, VALOR, CODIGO_TIPOBEN) VALUES (2, 'Leite', 8, 1)"));
        outra.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'ANA')"));
        outra.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (2, 'BRUNO')"));
        outra.execute(QStringLiteral("ALTER SEQUENCE GEN_CABMVBENEFICIO RESTART WITH 41"));
    }
    void TearDown() override
    {
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        outra.close();
        delete dmConexao;
        delete dmGeral;
        dialogs.reset();
        dir.reset();
    }
    TFrmMovBeneficios* abre()
    {
        form = std::make_unique<TFrmMovBeneficios>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        return form.get();
    }
    // This workstation's grant: patient 1, one item of benefit 1.
    void preenche(TFrmMovBeneficios* f)
    {
        f->dbedtCodPac->setText(QStringLiteral("1"));
        Q_EMIT f->dbedtCodPac->textEdited(QStringLiteral("1"));
        f->dbedtCodPacExit();
        f->edtCodClass->setText(QStringLiteral("1"));
        f->edtCodBenef->setText(QStringLiteral("1"));
        f->edtCodBenefExit();
        f->BtnAddItem->click();
    }
    // The other workstation's provisional number, and its save as the window
    // makes it: consumed number, header and item in one transaction.
    qint64 mostrado() { return outra.selectValue(QStringLiteral("SELECT GEN_ID(GEN_CABMVBENEFICIO, 0) + 1 FROM RDB$DATABASE")).toLongLong(); }
    qint64 gravaOutra()
    {
        auto tr = outra.startTransaction();
        const qint64 cod = tr->nextGeneratorValue(QStringLiteral("GEN_CABMVBENEFICIO"));
        tr->execute(QStringLiteral("INSERT INTO CABMVBENEFICIO (CODIGO_CAB, CODIGO_PACIENTE) VALUES (?, 2)"), {cod});
        tr->execute(QStringLiteral("INSERT INTO MVBENEFICIOS (CODIGO_CAB, CODIGO_BENEFICIO, VALOR_SOLICITADO, QUANTIDADE) VALUES (?, 2, 8, 3)"), {cod});
        tr->commit();
        return cod;
    }
    QString itensDe(qint64 cod)
    {
        return outra.selectValue(QStringLiteral("SELECT LIST(CODIGO_BENEFICIO) FROM MVBENEFICIOS WHERE CODIGO_CAB = ?"), {cod}).toString();
    }

    static inline FbServer* servidor = nullptr;
    static inline QString erroServidor;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TFrmMovBeneficios> form;
    DbConnection outra;
};

} // namespace

TEST_F(MovBeneficiosConcorrenciaTest, BothShowTheSameNumberAndSaveUnderDistinctOnes)
{
    TFrmMovBeneficios* f = abre();
    EXPECT_EQ(f->DbeCodigoMov->text(), QStringLiteral("42"));
    EXPECT_EQ(mostrado(), 42);
    preenche(f);
    const qint64 daOutra = gravaOutra();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(daOutra, 42);
    const auto cab = outra.select(QStringLiteral("SELECT CODIGO_CAB, CODIGO_PACIENTE FROM CABMVBENEFICIO ORDER BY CODIGO_CAB"));
    ASSERT_EQ(cab.size(), 2);
    EXPECT_EQ(cab[0][1].toLongLong(), 2);
    EXPECT_EQ(cab[1][0].toLongLong(), 43);
    EXPECT_EQ(cab[1][1].toLongLong(), 1);
    EXPECT_EQ(itensDe(42), QStringLiteral("2"));
    EXPECT_EQ(itensDe(43), QStringLiteral("1"));
}

TEST_F(MovBeneficiosConcorrenciaTest, ANumberFoundAlreadyStoredIsRetriedUnderTheNext)
{
    TFrmMovBeneficios* f = abre();
    preenche(f);
    // A grant stored under the next number without taking it from the generator.
    outra.execute(QStringLiteral("INSERT INTO CABMVBENEFICIO (CODIGO_CAB, CODIGO_PACIENTE) VALUES (42, 2)"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Esta movimentação foi gravada com o código: 43"));
    EXPECT_EQ(itensDe(43), QStringLiteral("1"));
    EXPECT_EQ(itensDe(42), QString());
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT CODIGO_PACIENTE FROM CABMVBENEFICIO WHERE CODIGO_CAB = 42")).toInt(), 2);
}
