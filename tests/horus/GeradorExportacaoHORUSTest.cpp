// The earlier exporter's window: settings, consultation with its limit, the
// send through the basic service, the history and the pre-check.
#include "HorusJanelaTest.h"

#include "ClassRegistry.h"
#include "ufmGeradorExportacaoHORUS.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QAction>
#include <QSpinBox>
#include <QTabWidget>

namespace {

using horus_teste::S;

// Reads a schema from the source tree, whose path is compiled in, so the test does not depend on
// the folder it is run from. A file that cannot be opened fails the test without stopping it,
// since EXPECT goes on.
QString esquemaTeste(const QString& nome)
{
    QFile f(QStringLiteral(MORVEXA_SOURCE_DIR "/tests/support/horus/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

class GeradorExportacaoHORUSTest : public horus_teste::HorusJanelaTest {
protected:
    // The base SetUp comes first because it prepares the database used below. The schemas are put
    // only in the table, as it is the form that must write them to disk, and the host setting
    // sends the calls of the homologation environment to the local service.
    void SetUp() override
    {
        HorusJanelaTest::SetUp();
        for (const QString& n : THorusBasico::SchemasConhecidos())
            db.execute(S("INSERT INTO HORUS_WS_SCHEMA (ID_HORUS_WS_SCHEMA, SCHEMA_ARQ, DT_INS) VALUES (?, ?, CURRENT_DATE)"),
                       {n, esquemaTeste(n)});
        db.execute(S("UPDATE CONFIG SET HORUS_AMBIENTE = ?, HORUS_HOM_USUARIO = 'usuario-hom', HORUS_HOM_SENHA = 'senha-hom'"),
                   {THorusConfig::Homologacao()});
        TConfigLocal::SetValue(QStringLiteral("horus_host_homologacao"), servico.Endereco());
        dmConexao->NomeUsuario = S("MARIA");
    }
    HorusServico servico;
};

// Walks through one send and its history. With 120 rows and a limit of 50, the send marks the
// first 50 with protocol 1000 and the window consults again by itself, so the edit shows 50 once
// more and 20 would be left for a third send.
TEST_F(GeradorExportacaoHORUSTest, LimiteDeRegistrosEnvioEHistorico)
{
    EXPECT_TRUE(TClassRegistry::Existe(S("TfrmGeradorExportacaoHORUS")));
    db.execute(S("UPDATE CONFIG SET HORUS_LIMITE_REG_CONSULTA = 50"));
    entrada(1, "2024-03-05", "Compra", 120);
    TfrmGeradorExportacaoHORUS f;
    ASSERT_FALSE(f.FalhouCriacao);
    f.FormShow(&f);
    EXPECT_TRUE(QFile::exists(QDir(THorusBasico::PastaSchema()).filePath(S("ws-horus-entrada.xsd"))));
    EXPECT_TRUE(f.chkLimitNumReg->isChecked());
    dialogs->clear();
    // Pressed before any consultation, the button must only show its message; the empty recebidos
    // proves that the service was not called.
    f.btnGerarXMLClick();
    EXPECT_EQ(dialogs->lastText(), S("Favor realizar uma consulta selecionando \r\ncompetência e tipo de envio."));
    EXPECT_TRUE(servico.recebidos.isEmpty());

    f.edtCompetencia->setText(S("03/2024"));
    f.cmbTipoEnvio->setCurrentIndex(0);
    f.btnConsDadosClick();
    EXPECT_EQ(f.edtQtdReg->text(), S("50"));
    dialogs->clear();
    f.btnGerarXMLClick();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Mensagem de confirmação de envio:"))) << dialogs->lastText().toStdString();
    EXPECT_TRUE(f.mmDetalhes->toPlainText().contains(S("<noUsuario>MARIA</noUsuario>")));
    EXPECT_EQ(f.edtQtdReg->text(), S("50"));   // the next 50
    EXPECT_EQ(db.selectValue(S("select count(*) from ENTRADAS2 where ENVIADO_HORUS = 'S' and NUM_PROTOCOLO = 1000")).toInt(), 50);
    EXPECT_TRUE(f.PodeFechar);

    // The history with the month edit empty lists every send not deleted.
    db.execute(S("INSERT INTO HORUS_WS_RETORNO (NUM_PROTOCOLO, METODO, COMPETENCIA_MES, COMPETENCIA_ANO) VALUES (9, 'Entrada de Medicamentos', 1, 2020)"));
    db.execute(S("INSERT INTO HORUS_WS_RETORNO (NUM_PROTOCOLO, METODO, COMPETENCIA_MES, COMPETENCIA_ANO, SYS_USR_DEL, SYS_DTT_DEL) "
                 "VALUES (8, 'Entrada de Medicamentos', 1, 2020, 'X', CURRENT_TIMESTAMP)"));
    f.edtCompHist->setText(QString());
    f.btnConsHistClick();
    // The two rows are protocol 1000, just sent, and protocol 9. Protocol 8 carries a deletion
    // date and stays out. With the month 03/2024 below, the row of 01/2020 goes too and only 1000
    // remains.
    EXPECT_EQ(f.edtQtdHist->text(), S("2"));
    f.edtCompHist->setText(S("03/2024"));
    f.btnConsHistClick();
    ASSERT_EQ(f.edtQtdHist->text(), S("1"));
    // The popup handler decides which items are enabled from the state of the current row, so it
    // is called by hand before each look at the menu.
    f.PMenuReenvioPopup();
    EXPECT_TRUE(f.pItemConsSitProtocolo->isEnabled());
    EXPECT_FALSE(f.PItemDispDadosReenvio->isEnabled());
    // All 50 records are reported as accepted, so the row takes status 2. A row in that status has
    // nothing more to ask, which is why the item is disabled the next time the menu opens.
    servico.sucessos = 50;
    f.pItemConsSitProtocolo->trigger();
    EXPECT_EQ(db.selectValue(S("select COD_HORUS_STATUS from HORUS_WS_RETORNO where NUM_PROTOCOLO = 1000")).toInt(), 2);
    f.PMenuReenvioPopup();
    EXPECT_FALSE(f.pItemConsSitProtocolo->isEnabled());
}

// Both passwords are null, but the message names only that of production, the environment chosen
// in CONFIG. The window then turns to the parameter page, and nothing reaches the service.
TEST_F(GeradorExportacaoHORUSTest, ParametrosFaltandoELimiteRemovido)
{
    db.execute(S("UPDATE CONFIG SET HORUS_AMBIENTE = ?, HORUS_PROD_USUARIO = 'prod', HORUS_PROD_SENHA = NULL, HORUS_HOM_SENHA = NULL, "
                 "HORUS_LIMITE_REG_CONSULTA = 50"),
               {THorusConfig::Producao()});
    entrada(1, "2024-03-05", "Compra", 1);
    TfrmGeradorExportacaoHORUS f;
    f.FormShow(&f);
    f.edtCompetencia->setText(S("03/2024"));
    f.cmbTipoEnvio->setCurrentIndex(0);
    // The consultation is needed first: without it the button would stop at the request to choose
    // a month and a type, and the check of the parameters would not be reached.
    f.btnConsDadosClick();
    dialogs->clear();
    f.btnGerarXMLClick();
    EXPECT_EQ(dialogs->lastText(), S("Informe os seguintes dados: \r\n - Senha do ambiente de produção\r\n"));
    EXPECT_EQ(f.pgCtHorus->currentWidget(), f.tsParametros);
    EXPECT_TRUE(servico.recebidos.isEmpty());

    f.chkLimitNumReg->setChecked(false);
    dialogs->clear();
    f.btnSalvarDadosClick();
    EXPECT_EQ(dialogs->lastText(), S("Dados salvos com sucesso."));
    EXPECT_TRUE(db.selectValue(S("select HORUS_LIMITE_REG_CONSULTA from CONFIG")).isNull());

    // The pre-check lists what the data file would leave out.
    db.execute(S("UPDATE MEDIC SET CODCATMAT = NULL WHERE COD = 10"));
    // The arguments are the month, the year and T. The one entry of March is reported with its own
    // number, 1, and the field it lacks, now that medicine 10 has no CATMAT code.
    const auto linhas = db.select(S("select out_operacao, out_cod_operacao, out_campo from pr_horus_cons_incons(3, 2024, 'T')"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0], (QVariantList{S("Entrada de Medicamentos"), 1, S("Código CATMAT")}));
    f.edtCompIncons->setText(S("01/2020"));
    dialogs->clear();
    // A month without findings ends in a dialog instead of an empty report.
    f.btnImprimirClick();
    EXPECT_EQ(dialogs->lastText(), S("Não existem registros para a Competência Selecionada"));
}

} // namespace
