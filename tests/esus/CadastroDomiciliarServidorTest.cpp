// Two workstations through a Firebird server on loopback: both show one
// provisional household code and the later save is told the code it got,
// its lists under that code; one family added to two households at once ends
// in one of them.
#include "EstacaoServidor.h"

#include "DomicilioFixture.h"
#include "UDMGeral.h"

#include <QApplication>

#include <chrono>
#include <thread>

using namespace DomicilioFixture;

namespace {

class CadastroDomiciliarServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = S("1");
        dmGeral->Administrador = true;
        Sessao();
        outra.open(servidor->params(principal));
        Registros([this](const QString& s) { outra.execute(s); });
        dmConexao->AbreCboEsus();
        form = std::make_unique<TfrmCadastroDomiciliar>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        form.reset();
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    // The other station's household, saved in its own transaction.
    static void gravaOutro(DbTransaction& tr, qint64 codigo, int familia)
    {
        tr.execute(S("INSERT INTO DOMICILIO (COD, DT_CADASTRO, COD_UNIDADE, COD_UF, COD_MUNICIPIO, COD_BAIRRO, COD_RUA, "
                     "TIPO_IMOVEL) VALUES (?, CURRENT_DATE, 1, 53, 5300108, 1, 1, 1)"),
                   {codigo});
        tr.execute(S("INSERT INTO DOMICILIO_COND_MORADIA (COD_DOMICILIO_COND_MORADIA, COD_DOMICILIO) VALUES "
                     "(NEXT VALUE FOR DOMICILIO_COND_MORADIA, ?)"),
                   {codigo});
        if (familia > 0)
            tr.execute(S("INSERT INTO DOMICILIO_FAMILIA (COD_DOMICILIO_FAMILIA, COD_DOMICILIO, COD_FAMILIA, FAMILIA_MUDOU) VALUES "
                         "(NEXT VALUE FOR GEN_DOMICILIO_FAMILIA, ?, ?, 'N')"),
                       {codigo, familia});
    }
    DbConnection outra;   // the other workstation
    std::unique_ptr<TfrmCadastroDomiciliar> form;
};

} // namespace

TEST_F(CadastroDomiciliarServidorTest, TheLaterSaveIsToldItsCodeAndKeepsItsListsUnderIt)
{
    const qint64 proposto = form->dbedtCodigo->text().toLongLong();
    Preenche(form.get(), 1);
    {
        auto tr = outra.startTransaction();
        const qint64 codigo = tr->selectValue(S("SELECT GEN_ID(GEN_DOMICILIO, 1) FROM RDB$DATABASE")).toLongLong();
        EXPECT_EQ(codigo, proposto);
        gravaOutro(*tr, codigo, 2);
        tr->commit();
    }
    dialogs->clear();
    form->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), S("Cadastro Domiciliar foi gerado com o código ") + QString::number(proposto + 1) + S("."))
        << dialogs->texts().join(S(" | ")).toStdString();
    EXPECT_EQ(outra.select(S("SELECT COD_DOMICILIO, COD_FAMILIA FROM DOMICILIO_FAMILIA ORDER BY COD_DOMICILIO")),
              (QVector<QVariantList>{{proposto, 2}, {proposto + 1, 1}}));
    EXPECT_EQ(outra.selectValue(S("SELECT COUNT(*) FROM DOMICILIO_COND_MORADIA WHERE COD_DOMICILIO = ?"), {proposto + 1}).toInt(), 1);
}

TEST_F(CadastroDomiciliarServidorTest, OneFamilyAddedToTwoHouseholdsAtOnceEndsInOne)
{
    Preenche(form.get(), 1);
    // The other station has linked the family and holds it, not yet
    // committed, while this one saves: the check before the save sees
    // nothing, the save waits for the family and then is refused.
    auto tr = outra.startTransaction();
    const qint64 outro = tr->selectValue(S("SELECT GEN_ID(GEN_DOMICILIO, 1000) FROM RDB$DATABASE")).toLongLong();
    tr->select(S("SELECT COD FROM FAMILIA WHERE COD = 1 WITH LOCK"));
    gravaOutro(*tr, outro, 1);
    std::thread termina([&tr] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        tr->commit();
    });
    dialogs->clear();
    form->btnGravar->click();
    termina.join();
    EXPECT_TRUE(dialogs->lastText().endsWith(S(" - A família código 1 já está vinculada ao domicílio código ") + QString::number(outro)))
        << dialogs->texts().join(S(" | ")).toStdString();
    EXPECT_EQ(outra.select(S("SELECT COD_DOMICILIO FROM DOMICILIO_FAMILIA WHERE COD_FAMILIA = 1")), (QVector<QVariantList>{{outro}}));
    EXPECT_EQ(outra.selectValue(S("SELECT COUNT(*) FROM DOMICILIO")).toInt(), 1);
    EXPECT_TRUE(form->EmEdicao());
}
