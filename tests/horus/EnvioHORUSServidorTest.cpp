// Two workstations on a Firebird server send the same month and kind: the
// rows claimed by the first send are never sent by the second.
#include "EstacaoServidor.h"

#include "HorusServico.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UExportacaoHORUSv2.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The literals contain accented Portuguese text, which has to be decoded as UTF-8.
QString S(const char* t) { return QString::fromUtf8(t); }

// One process plays both workstations: windows on the default connection are the first, windows
// given the connection "outra" are the second. Both talk to the same local service, which records
// what it receives.
class EnvioHORUSServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // An ASSERT in the base leaves only the base's SetUp. Without this check the code below
        // would go on to use a server that may not have started.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = S("1");
        dmConexao->CodigoUnidade = S("1");
        outra.open(servidor->params(principal));
        // Both workstations run on one thread, so the second could wait forever for rows the first
        // holds. The limit makes it give up and report.
        outra.setDefaultLockTimeout(1);
        for (const char* sql : {
                 "INSERT INTO PREFEITURA (NOME, CIDADE) VALUES ('CIDADE', 4106902)",
                 "INSERT INTO UPS (COD, CODCNES, CODSIA) VALUES (1, '0012345', '7654321')",
                 "INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (5, 'CENTRAL')",
                 "INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, CNPJ_FORNECEDORES, FORNEC_INTERNACIONAL) "
                 "VALUES (1, 'DISTRIBUIDORA', '11222333000144', 'N')",
                 "INSERT INTO MEDIC (COD, NOME, ENVIADO_HORUS, CODCATMAT, TIPO_PRODUTO, COD_FABRICANTE) VALUES (10, 'A', 'S', '123', 'B', 1)",
                 "INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (10, 'L1', '2026-01-31', 5, 100)",
                 "INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPO, TIPOMAT, CODI_FORN, NOTAF) "
                 "VALUES (1, '2024-03-05', 5, 'Compra', 'Medicamento', 1, 'NF')",
             })
            outra.execute(S(sql));
        // Three rows with equal content but their own keys, so counting them shows whether a row
        // was sent twice or left out.
        for (int i = 0; i < 3; ++i)
            outra.execute(S("INSERT INTO ENTRADAS2 (CODENTR, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) VALUES (1, 10, '2026-01-31', 'L1', 3, 'N')"));
        outra.execute(S("UPDATE CONFIG SET HORUS_AMBIENTE = ?, HORUS_HOM_USUARIO = 'hom', HORUS_HOM_SENHA = 'x'"),
                      {THorusConfig::Homologacao()});
        TConfigLocal::SetValue(QStringLiteral("pasta_dados"), dir->filePath(QStringLiteral("dados")));
        TConfigLocal::SetValue(QStringLiteral("horus_namespace"), HorusServico::RaizNamespace());
        TConfigLocal::SetValue(QStringLiteral("horus_host_homologacao"), servico.Endereco());
    }
    void TearDown() override
    {
        // Closed before the base cleans up, so the second connection is no longer attached by
        // then.
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    // Returns a window that already shows the entries of March 2024. The connection is set before
    // FormShow and the query, so both run on the chosen workstation; with null the window keeps
    // its default one.
    std::unique_ptr<TfrmExportacaoHORUSv2> janela(DbConnection* conexao)
    {
        auto f = std::make_unique<TfrmExportacaoHORUSv2>();
        if (conexao) f->UsaConexao(conexao);
        f->FormShow(f.get());
        f->edtCompetencia->setText(S("03/2024"));
        f->cbxTipoEnvio->setCurrentIndex(0);
        f->btnConsDadosClick();
        return f;
    }
    DbConnection outra;   // the other workstation
    HorusServico servico;
};

// The second send runs inside the service's receive handler, at the moment when the first has
// handed over its rows but has no protocol yet. That is the widest gap in which the same rows
// could go out twice.
TEST_F(EnvioHORUSServidorTest, DuasEstacoesEnviandoOMesmoLoteOServicoRecebeCadaLinhaUmaVez)
{
    // The three windows query before anything is sent, so each shows the same 3 rows and two of
    // them become stale.
    auto a = janela(nullptr);
    auto b = janela(&outra);
    auto c = janela(&outra);
    ASSERT_EQ(a->cdsEntradas->RecordCount(), 3);
    ASSERT_EQ(b->cdsEntradas->RecordCount(), 3);
    // While the first send waits for its protocol, the other workstation
    // sends the same rows: it waits for them, finds them taken and sends nothing.
    QString ditoPelaOutra;
    // The handler is called again for any further request. The flag limits the nested send to the
    // first one, so a wrongly repeated send is recorded instead of recursing.
    bool primeira = true;
    servico.aoReceber = [&](const HorusServico::Recebido&) {
        if (!primeira) return;
        primeira = false;
        dialogs->clear();
        b->btnEnviarClick();
        ditoPelaOutra = dialogs->lastText();
    };
    a->btnEnviarClick();
    EXPECT_TRUE(ditoPelaOutra.startsWith(S("Os registros desta consulta já foram enviados por outra estação."))) << ditoPelaOutra.toStdString();
    // Read through the other connection, which sees committed data only. The marks and the
    // protocol are therefore in the database and not just in the sender's transaction.
    EXPECT_EQ(outra.selectValue(S("select count(*) from ENTRADAS2 where ENVIADO_HORUS = 'S' and PROTOCOLO_HORUS = 'PROT1'")).toInt(), 3);
    // A workstation still showing the rows sends after the first one ended.
    dialogs->clear();
    // No lock is in the way this time. The window has to notice that its rows are marked, since
    // its own list still shows them as unsent.
    c->btnEnviarClick();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Os registros desta consulta já foram enviados por outra estação.")));
    // One request with 3 records for three sends: neither of the refused windows reached the
    // service.
    ASSERT_EQ(servico.recebidos.size(), 1);
    EXPECT_EQ(QString::fromUtf8(servico.recebidos.first().corpo).count(S("<registro>")), 3);
    EXPECT_EQ(outra.selectValue(S("select count(*) from HORUS_WS_RETORNO")).toInt(), 1);
}

} // namespace
