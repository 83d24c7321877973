// Two workstations through a Firebird server on loopback save new documents
// at the same time: each keeps the code it drew, its own components and its
// copies of the parameters.
#include "AmostrasGerador.h"
#include "EstacaoServidor.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UGenerator.h"
#include "UPrincipalGerador.h"

namespace {

class GeradorServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the next lines would use a server that may not have started.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = QStringLiteral("1");
        outra.open(servidor->params(principal));
    }
    void TearDown() override
    {
        // The hook is static and the test stores a lambda that refers to its local variables, so
        // it has to be cleared before another save can call it.
        TGenerator::AntesDosComponentes = nullptr;
        // The second connection is closed while the server of the base class still runs.
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    DbConnection outra;   // the other workstation
};

} // namespace

// The overlap is produced in one thread and is therefore repeatable: the hook fires in the middle
// of the save of aqui, and the complete save of ali runs inside it. Both open the same model, each
// over its own connection.
TEST_F(GeradorServidorTest, TwoStationsSavingNewDocumentsAtOnceKeepTheirOwnCodesAndComponents)
{
    const qint64 modelo = outra.nextGeneratorValue(QStringLiteral("GEN_GERADOR"));
    const qint64 cat = outra.selectValue(QStringLiteral("SELECT COD FROM CATEGORIA WHERE NOME_INTERNO = 'Comprovante'")).toLongLong();
    outra.execute(QStringLiteral("INSERT INTO GERADOR (COD, NOME, CATEGORIA_COD, TIPO, PREVIEW) VALUES (?, 'Modelo', ?, 1, 'N')"),
                  {modelo, cat});
    for (const TLinhaGeradorDoc& l : Amostras::LinhasRelatorio(QStringLiteral("SELECT 1 FROM RDB$DATABASE")))
        outra.execute(QStringLiteral("INSERT INTO GERADORDOC (COD, GERADORCOD, NOME, PARENT, ORDEM, VALOR) "
                                     "VALUES (GEN_ID(GEN_GERADORDOC, 1), ?, ?, ?, ?, ?)"),
                      {modelo, l.Nome, l.Parent, l.Ordem, l.Valor});
    outra.execute(QStringLiteral("INSERT INTO CATEGORIA_PARAMETROS (COD, GERADOR_COD, ORDEM, NOME, TIPO_DADO, PARAMETRO) "
                                 "VALUES (GEN_ID(GEN_CATEGORIA_PARAMETROS, 1), ?, 1, 'CODIGO', 1, 'S')"),
                  {modelo});

    TGenerator aqui(dmConexao->SQLConexao);
    TGenerator ali(outra);
    ASSERT_TRUE(aqui.Janela()->AbreDocumento(QStringLiteral("Modelo")));
    ASSERT_TRUE(ali.Janela()->AbreDocumento(QStringLiteral("Modelo")));
    // The other station's label differs, so the rows tell whose they are.
    ali.Janela()->Documento().Controles[1].componente->Define(QStringLiteral("Caption"), TValorGerador::DeTexto(QStringLiteral("Ali")));
    auto opcoes = [&](const QString& nome) {
        TOpcoesSalvar o;
        o.Nome = nome;
        // Both stations copy from the model, so each new document should end up with its single
        // parameter.
        o.CodigoBase = modelo;
        o.Categoria = cat;
        return o;
    };
    bool aliSalvou = false, dentro = false;
    TGenerator::AntesDosComponentes = [&] {
        // The hook is shared by all engines, so the save of ali calls it again. Without the flag
        // it would start another save of ali from there, without end.
        if (dentro) return;   // only the first station's save waits for the other
        dentro = true;
        aliSalvou = ali.GravaDocumento(opcoes(QStringLiteral("Novo ali")));
    };
    ASSERT_TRUE(aqui.GravaDocumento(opcoes(QStringLiteral("Novo aqui"))));
    // The inner result is kept in a variable and checked here, after the outer save has returned.
    // The dialog texts show why a save was refused.
    ASSERT_TRUE(aliSalvou) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_NE(aqui.CodigoDocumento, ali.CodigoDocumento);
    for (TGenerator* g : {&aqui, &ali}) {
        SCOPED_TRACE(g->NomeDocumento.toStdString());
        EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT COD FROM GERADOR WHERE NOME = ?"), {g->NomeDocumento}).toLongLong(),
                  g->CodigoDocumento);
        // The sample has 17 component rows. Rows written under the other station's code would make
        // one count too high and the other too low.
        EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT COUNT(*) FROM GERADORDOC WHERE GERADORCOD = ?"), {g->CodigoDocumento}).toInt(),
                  17);
        EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT COUNT(*) FROM CATEGORIA_PARAMETROS WHERE GERADOR_COD = ?"),
                                    {g->CodigoDocumento}).toInt(), 1);
        const QString rotulo = outra.selectValue(QStringLiteral("SELECT VALOR FROM GERADORDOC WHERE GERADORCOD = ? AND NOME = 'QRLabelTitulo'"),
                                                 {g->CodigoDocumento}).toString();
        // Counts alone would miss swapped rows, so the title label is read too: the caption Ali
        // must appear in the document of ali and be absent from that of aqui.
        EXPECT_EQ(rotulo.contains(QStringLiteral("Caption = 'Ali'")), g == &ali);
    }
    EXPECT_EQ(outra.selectValue(QStringLiteral("SELECT COUNT(*) FROM GERADORDOC WHERE GERADORCOD = ?"), {modelo}).toInt(), 17);
}
