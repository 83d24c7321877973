// The batch exporter window: the codes it needs, its parameter page, the
// consultations of the records still to be sent and the batches built from
// the rows shown.
#include "HorusJanelaTest.h"

#include "ClassRegistry.h"
#include "HorusServico.h"
#include "LocalSettings.h"
#include "SecretBox.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UExportacaoHORUSv2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QSpinBox>

namespace {

using ExportacaoHORUSTest = horus_teste::HorusJanelaTest;
using horus_teste::S;


// Each case spoils one code and expects the window to refuse to open: FalhouCriacao is set and a
// single dialog names the register to fill in. Nothing is called on the form between its
// construction and the checks, so the constructor itself must look for the codes.
TEST_F(ExportacaoHORUSTest, CodigosQueFaltamSaoDitosEFechamAJanela)
{
    const struct {
        const char* nome;
        const char* sql;
        const char* trecho;
    } casos[] = {
        {"sem IBGE", "UPDATE PREFEITURA SET CIDADE = NULL", "Código IBGE\r\nda cidade no Cadastro de Prefeitura."},
        {"SIA não numérico", "UPDATE UPS SET CODSIA = 'X1'", "Código do SIA\r\nda UPS"},
        {"sem CNES", "UPDATE UPS SET CODCNES = NULL", "Código do CNES\r\nda UPS"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both tables are put back before each case, so that only the statement of the case is in
        // force. Without this the null CIDADE of the first case would still be there in the
        // second, and two codes would be missing at once.
        db.execute(S("UPDATE PREFEITURA SET CIDADE = 4106902"));
        db.execute(S("UPDATE UPS SET CODCNES = '0012345', CODSIA = '7654321'"));
        db.execute(QString::fromUtf8(c.sql));
        // Dialogs add up from case to case. They are cleared here so that the count of one below
        // belongs to this form alone.
        dialogs->clear();
        TfrmExportacaoHORUSv2 f;
        EXPECT_TRUE(f.FalhouCriacao);
        ASSERT_EQ(dialogs->shown.size(), 1);
        EXPECT_TRUE(dialogs->lastText().startsWith(S("Para realizar o envio do Hórus\r\né necessário cadastrar o ")));
        EXPECT_TRUE(dialogs->lastText().contains(S(c.trecho))) << dialogs->lastText().toStdString();
    }
    // CIDADE still holds 4106902 from the last pass of the loop, because the third case spoils
    // only UPS. The CNES is kept as text, so its leading zeros survive, while the IBGE code is
    // held as a number.
    db.execute(S("UPDATE UPS SET CODCNES = '0012345', CODSIA = '7654321'"));
    dialogs->clear();
    TfrmExportacaoHORUSv2 f;
    EXPECT_FALSE(f.FalhouCriacao);
    EXPECT_EQ(f.CodigoCNES, S("0012345"));
    EXPECT_EQ(f.CodigoIBGE, 4106902);
    // The main window opens it by name.
    EXPECT_TRUE(TClassRegistry::Existe(S("TfrmExportacaoHORUSv2")));
    EXPECT_TRUE(TClassRegistry::Existe(S("TfrmRelHorusInconsist")));
}

// Follows the passwords through the parameter page. One stored in clear is shown in a masked edit
// and is already protected in CONFIG once the window is open; one typed in is protected by the
// save and can be read back with SecretBox::Revela.
TEST_F(ExportacaoHORUSTest, ParametrosMostramSenhasMascaradasEGravamProtegidas)
{
    db.execute(S("UPDATE CONFIG SET HORUS_AMBIENTE = ?, HORUS_PROD_USUARIO = 'prod', HORUS_PROD_SENHA = 'em-claro'"), {THorusConfig::Producao()});
    TfrmExportacaoHORUSv2 f;
    f.FormShow(&f);
    // CONFIG keeps the environment as a text and the form as a number: Producao() gives 1 here,
    // and Homologacao() gives 0 after the save further down.
    EXPECT_EQ(f.Ambiente, 1);
    EXPECT_EQ(f.edtProdSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f.edtProdSenha->text(), S("em-claro"));
    // The user has saved nothing yet, so opening the window is what replaces the clear password in
    // the table. The edit above still shows the readable value, not the protected one.
    EXPECT_TRUE(SecretBox::Protegido(db.selectValue(S("select HORUS_PROD_SENHA from CONFIG")).toString()));
    EXPECT_FALSE(f.chkLimitNumReg->isChecked());
    EXPECT_FALSE(f.spnLimite->isEnabled());

    f.cbxAmbiente->setCurrentText(THorusConfig::Homologacao());
    f.edtHomUsuario->setText(S("hom"));
    f.edtHomSenha->setText(S("segredo-hom"));
    f.chkLimitNumReg->setChecked(true);
    EXPECT_TRUE(f.spnLimite->isEnabled());
    f.spnLimite->setValue(50);
    dialogs->clear();
    f.btnSalvarDadosClick();
    EXPECT_EQ(dialogs->lastText(), S("Dados salvos com sucesso."));
    EXPECT_EQ(f.Ambiente, 0);
    EXPECT_EQ(f.Limite, QVariant(50));
    // The row is read by position, so the column list and the indexes below must change together:
    // l[0] is the password, l[1] the limit, l[2] the environment and l[3] the HORUS_ENC_SENHA
    // flag, which is expected as N although this test does not set it.
    const QVariantList l = db.select(S("select HORUS_HOM_SENHA, HORUS_LIMITE_REG_CONSULTA, HORUS_AMBIENTE, HORUS_ENC_SENHA from CONFIG")).first();
    EXPECT_TRUE(SecretBox::Protegido(l[0].toString()));
    EXPECT_EQ(SecretBox::Revela(l[0].toString()), S("segredo-hom"));
    EXPECT_EQ(l[1].toInt(), 50);
    EXPECT_EQ(l[2].toString(), THorusConfig::Homologacao());
    EXPECT_EQ(l[3].toString(), S("N"));
    // Unticking the limit stores no limit.
    f.chkLimitNumReg->setChecked(false);
    f.btnSalvarDadosClick();
    // No limit is a null column and not a zero. The consultation relies on this: with 50 in the
    // column it brings 50 of 120 rows, and with null all 120.
    EXPECT_TRUE(db.selectValue(S("select HORUS_LIMITE_REG_CONSULTA from CONFIG")).isNull());
}

// Both missing choices must come in one dialog, a line for each, and not in two dialogs one after
// the other. TipoEnvioAtual stays 0, which shows that no consultation was started.
TEST_F(ExportacaoHORUSTest, ConsultaSemCompetenciaOuTipoEValidada)
{
    TfrmExportacaoHORUSv2 f;
    f.FormShow(&f);
    // The month is emptied by hand after FormShow, so the test does not depend on what the window
    // proposes when it opens.
    f.edtCompetencia->clear();
    dialogs->clear();
    f.btnConsDadosClick();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown.last().caption, S("Validação"));
    EXPECT_EQ(dialogs->lastText(), S("Selecionar a Competência\r\nSelecione o Tipo de Envio"));
    EXPECT_EQ(f.TipoEnvioAtual, 0);
}

// Five entries are stored and only the first may be consulted. The other four fail on the mark,
// the month or the medicine, so the final count of exactly 120 proves both that the limit is gone
// and that none of those four slipped in.
TEST_F(ExportacaoHORUSTest, EntradasRespeitamLimiteMarcaEMedicamentoDoHorus)
{
    db.execute(S("UPDATE CONFIG SET HORUS_LIMITE_REG_CONSULTA = 50"));
    entrada(1, "2024-03-05", "Compra", 120);
    entrada(2, "2024-03-06", "Compra", 1, "null");     // null mark: never eligible
    entrada(3, "2024-03-06", "Compra", 1, "'S'");      // sent
    entrada(4, "2024-04-01", "Compra", 1);             // other month
    entrada(5, "2024-03-07", "Compra", 1, "'N'", 12);  // medicine outside HORUS
    TfrmExportacaoHORUSv2 f;
    f.FormShow(&f);
    // The last argument of consulta chooses the kind of record: in these tests 1 is followed by
    // the batch of entries, 2 by dispensings, 3 by exits and 4 by the stock position.
    consulta(f, "03/2024", 1);
    EXPECT_EQ(f.TipoEnvioAtual, 1);
    EXPECT_EQ(f.cdsEntradas->RecordCount(), 50);
    EXPECT_EQ(f.edtQtdReg->text(), S("50"));
    db.execute(S("UPDATE CONFIG SET HORUS_LIMITE_REG_CONSULTA = NULL"));
    // The limit was changed straight in the table, behind the open form. The configuration is
    // therefore reopened first and the limit rebuilt from it afterwards; only then does the next
    // consultation bring all the rows.
    f.AbreConfiguracaoHorus();
    f.MontaLimiteConsulta();
    consulta(f, "03/2024", 1);
    EXPECT_EQ(f.cdsEntradas->RecordCount(), 120);
}

// Checks first the table of entry codes by itself and then a batch of two entries whose products
// differ in their manufacturer. Both entries share the date, the batch and the quantity, so the
// common fields are checked for every record and the others by product.
TEST_F(ExportacaoHORUSTest, LoteDeEntradasLevaCodigosDaEntradaEDoFabricante)
{
    const struct {
        const char* tipo;
        const char* codigo;
    } tipos[] = {{"Compra", "E-O"}, {"Entrada Ordinária", "E-O"}, {"Doação", "E-D"}, {"Pregão", "E-EVENTUAL"},
                 {"Saldo de Implantação", "E-SI"}, {"compra", ""}, {nullptr, ""}};
    // The comparison is exact and minds the case: Compra gives E-O, but compra gives an empty
    // code. The null pointer is turned into a null QString here, before S could receive it.
    for (const auto& t : tipos) EXPECT_EQ(TfrmExportacaoHORUSv2::TipoEntradaHorus(t.tipo ? S(t.tipo) : QString()), S(t.codigo));

    entrada(1, "2024-03-05", "Doação", 1);
    entrada(2, "2024-03-05", "Outro", 1, "'N'", 11);
    TfrmExportacaoHORUSv2 f;
    f.FormShow(&f);
    consulta(f, "03/2024", 1);
    const auto lote = f.MontaLoteEntradas();
    ASSERT_TRUE(lote.has_value());
    EXPECT_EQ(lote->tipo, THorusLote::Entrada);
    EXPECT_EQ(lote->identificacao.coIBGE, 4106902);
    ASSERT_EQ(lote->registros.size(), 2);
    for (const THorusRegistro& r : lote->registros) {
        EXPECT_EQ(r.estabelecimento.coCNES, S("0012345"));
        EXPECT_EQ(r.estabelecimento.coTipoEstabelecimento, S("F"));
        // Dates go out with the day first and hyphens between the parts, so the stored 2024-03-05
        // becomes 05-03-2024. The earlier exporter writes its dates as they are stored, year
        // first.
        EXPECT_EQ(r.produto.dtRegistro, S("05-03-2024"));
        EXPECT_EQ(r.produto.dtValidade, S("31-01-2026"));
        EXPECT_EQ(r.produto.qtProduto, 3);
        EXPECT_EQ(r.produto.nuNotaFiscal, S("NF-9"));
        EXPECT_EQ(r.produto.nuCNPJDistribuidor, S("11222333000144"));
        // Exactly one of the two manufacturer fields is filled in a record: B123 carries a CNPJ
        // and E456 the name of a foreign maker. The unknown type Outro does not drop the entry; it
        // goes into the batch with an empty code. Values always show four decimals here, as in
        // 1.5000 and 0.0000.
        if (r.produto.nuProduto == S("B123")) {
            EXPECT_EQ(r.produto.tpEntradaEstoque, S("E-D"));
            EXPECT_EQ(r.produto.nuValorUnitario, S("1.5000"));
            EXPECT_EQ(r.produto.nuCNPJFabricante, S("11222333000144"));
            EXPECT_FALSE(r.produto.noFabricanteInternacional.has_value());
        } else {
            EXPECT_EQ(r.produto.nuProduto, S("E456"));
            EXPECT_EQ(r.produto.tpEntradaEstoque, QString());
            EXPECT_EQ(r.produto.nuValorUnitario, S("0.0000"));
            EXPECT_EQ(r.produto.noFabricanteInternacional, S("ACME LTD"));
            EXPECT_FALSE(r.produto.nuCNPJFabricante.has_value());
        }
    }
    consulta(f, "05/2024", 1);
    // May has no entries. A consultation without rows gives no batch at all, rather than a batch
    // with an empty list, so a caller must test the optional before using it.
    EXPECT_FALSE(f.MontaLoteEntradas().has_value());
}

// Takes a dispensing all the way: tables, consultation, batch, client and the local service, which
// checks the message and keeps its raw body. What is compared is therefore the XML as it went out,
// not the structures in memory.
TEST_F(ExportacaoHORUSTest, DispensacaoChegaAoServicoComCidPesoAlturaECrmSoParaTipoE)
{
    for (const char* sql : {
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NSUS, PESO, ALTURA) VALUES (1, 'ANA', '700000000000005', 70.5, 1.72)",
             "INSERT INTO FUNCIONARIOS (COD, NOME, MATRICULA, COD_UF_REGISTRO) VALUES (7, 'DR', '12345', 41)",
             "INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO, MEDICO) VALUES (200, 1, '2024-03-05', 5, 7)",
             "INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD, ENVIADO_HORUS) VALUES (20, 200, 11, '2026-01-31', 'L1', 2, 'N')",
             "INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD, ENVIADO_HORUS) VALUES (21, 200, 10, '2026-01-31', 'L1', 1, 'N')",
             // Two attendance sheets linked to the dispensing: the first link gives the CID.
             "INSERT INTO ATENDNOVO (COD, PAC, DATA, CID10) VALUES (900, 1, '2024-03-05', 'A123')",
             "INSERT INTO ATENDNOVO (COD, PAC, DATA, CID10) VALUES (901, 1, '2024-03-05', 'B99')",
             "INSERT INTO FAA_DISTRIB (COD, ATEND_COD, DISTRIB_COD) VALUES (1, 900, 200)",
             "INSERT INTO FAA_DISTRIB (COD, ATEND_COD, DISTRIB_COD) VALUES (2, 901, 200)",
         })
        db.execute(QString::fromUtf8(sql));
    TfrmExportacaoHORUSv2 f;
    f.FormShow(&f);
    consulta(f, "03/2024", 2);
    // Both items belong to dispensing 200, with the same patient and the same prescriber. Any
    // difference between the two records sent can come only from the medicine: 11 is of type E and
    // 10 is of type B.
    ASSERT_EQ(f.cdsDispensacoes->RecordCount(), 2);
    const auto lote = f.MontaLoteDispensacao();
    ASSERT_TRUE(lote.has_value());

    HorusServico servico;
    QNetworkAccessManager rede;
    auto cliente = GetHorusWSAsync(false, servico.Endereco(), &rede);
    cliente->DefineCredencial({S("hom"), S("x")});
    // Nothing waits for an answer after this call, in spite of the Async in the name of the
    // factory: the request must already be in recebidos when the call returns.
    cliente->informarDispensacaoMedicamentoEmLote(*lote);
    ASSERT_EQ(servico.recebidos.size(), 1);
    const HorusServico::Recebido& r = servico.recebidos.first();
    EXPECT_TRUE(r.valido) << r.falhaValidacao.toStdString();
    EXPECT_EQ(r.soapAction, QByteArray("\"hor:informarDispensacaoMedicamentoEmLote\""));
    const QString corpo = QString::fromUtf8(r.corpo);
    EXPECT_EQ(corpo.count(S("<registro>")), 2);
    EXPECT_TRUE(corpo.contains(S("<coRegistroOrigem>20</coRegistroOrigem><nuProduto>E456</nuProduto>")));
    // Traces the conversions of the type E record: weight 70.5 becomes 70.50, height 1.72 becomes
    // 172, CID A123 gets its point as A12.3 and state 41 becomes PR. One long string is searched
    // so that the order of the elements is checked too. The B99 of the second link must not appear
    // in place of A12.3.
    EXPECT_TRUE(corpo.contains(S("<paciente><nuCNS>700000000000005</nuCNS><peso>70.50</peso><altura>172</altura>"
                                 "<cid-10>A12.3</cid-10></paciente><prescritor><coCNES>0012345</coCNES><nuCRM>12345</nuCRM>"
                                 "<ufCRM>PR</ufCRM></prescritor>")))
        << corpo.toStdString();
    EXPECT_TRUE(corpo.contains(S("<coRegistroOrigem>21</coRegistroOrigem><nuProduto>B123</nuProduto>")));
    // For the type B medicine the weight, height and CID are left out although the patient has
    // them, and the prescriber element is still present but empty.
    EXPECT_TRUE(corpo.contains(S("<paciente><nuCNS>700000000000005</nuCNS></paciente><prescritor/>")));
    EXPECT_TRUE(corpo.contains(S("<dtCompetencia>03-2024</dtCompetencia>")));

    // A prescriber whose registration is not a number fails the consultation.
    db.execute(S("UPDATE FUNCIONARIOS SET MATRICULA = 'CRM-X' WHERE COD = 7"));
    dialogs->clear();
    consulta(f, "03/2024", 2);
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Erro: "))) << dialogs->lastText().toStdString();
    // The type alone does not tell whether there are rows to send: it still reads 2 after the
    // failure. The batch must come back empty, or the rows of the earlier, successful consultation
    // could be sent again.
    EXPECT_EQ(f.TipoEnvioAtual, 2);
    EXPECT_FALSE(f.MontaLoteDispensacao().has_value());
}

// Four exits cover the ways a destination can be known: by CNES only, by CNPJ only, by both and by
// neither. The last one has no requesting body and no exit type.
TEST_F(ExportacaoHORUSTest, SaidasLevamODestinoPeloCnesOuCnpjDoOrgao)
{
    for (const char* sql : {
             "INSERT INTO TIPO_SAIDA_ESTOQUE (COD, DESCRICAO, IDENTIFICACAO) VALUES (1, 'PERDA', 'S-PER')",
             "INSERT INTO ORGAOREQ (COD, NOME, CNES) VALUES (1, 'SO CNES', '7654321')",
             "INSERT INTO ORGAOREQ (COD, NOME, CNPJ) VALUES (2, 'SO CNPJ', '99888777000166')",
             "INSERT INTO ORGAOREQ (COD, NOME, CNES, CNPJ) VALUES (3, 'AMBOS', '1111111', '55444333000122')",
             "INSERT INTO SAIDAS (COD, DATA, ALMO, ORGAO, TIPOMAT, COD_TIPO_SAIDA_ESTOQUE) VALUES (301, '2024-03-07', 6, 1, 'Medicamento', 1)",
             "INSERT INTO SAIDAS (COD, DATA, ALMO, ORGAO, TIPOMAT, COD_TIPO_SAIDA_ESTOQUE) VALUES (302, '2024-03-07', 6, 2, 'Medicamento', 1)",
             "INSERT INTO SAIDAS (COD, DATA, ALMO, ORGAO, TIPOMAT, COD_TIPO_SAIDA_ESTOQUE) VALUES (303, '2024-03-07', 6, 3, 'Medicamento', 1)",
             "INSERT INTO SAIDAS (COD, DATA, ALMO, TIPOMAT) VALUES (304, '2024-03-07', 6, 'Medicamento')",
             "INSERT INTO SAIDAS2 (COD_SAIDA2, CODSAI, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) VALUES (31, 301, 10, '2026-01-31', 'L1', 2, 'N')",
             "INSERT INTO SAIDAS2 (COD_SAIDA2, CODSAI, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) VALUES (32, 302, 10, '2026-01-31', 'L1', 2, 'N')",
             "INSERT INTO SAIDAS2 (COD_SAIDA2, CODSAI, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) VALUES (33, 303, 10, '2026-01-31', 'L1', 2, 'N')",
             "INSERT INTO SAIDAS2 (COD_SAIDA2, CODSAI, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) VALUES (34, 304, 10, '2026-01-31', 'L1', 2, 'N')",
         })
        db.execute(QString::fromUtf8(sql));
    TfrmExportacaoHORUSv2 f;
    f.FormShow(&f);
    consulta(f, "03/2024", 3);
    const auto lote = f.MontaLoteSaidas();
    ASSERT_TRUE(lote.has_value());
    QMap<QString, const THorusRegistro*> porItem;
    // Records are found by their origin item, so the test does not depend on their order in the
    // batch. The map holds pointers into lote->registros, which stay good because the batch is
    // constant and outlives the map.
    for (const THorusRegistro& r : lote->registros) porItem[*r.produto.coRegistroOrigem] = &r;
    ASSERT_EQ(porItem.size(), 4);
    const struct {
        const char* item;
        const char* id;
        std::optional<QString> cnes, cnpj;
    } casos[] = {
        {"31", "CNES", S("7654321"), std::nullopt},
        {"32", "CNPJ", std::nullopt, S("99888777000166")},
        {"33", "CNPJ", S("1111111"), S("55444333000122")},
        {"34", "CNES", std::nullopt, std::nullopt},
    };
    // The CNPJ wins as the kind of identification when both codes exist, yet both are still sent,
    // as item 33 shows. With neither code, item 34 is announced as CNES and both optionals stay
    // unset.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        const THorusRegistro& r = *porItem.value(S(c.item));
        EXPECT_EQ(r.estabelecimentoDestino.idIdentificacao, S(c.id));
        EXPECT_EQ(r.estabelecimentoDestino.coCNES, c.cnes);
        EXPECT_EQ(r.estabelecimentoDestino.nuCNPJ, c.cnpj);
        EXPECT_FALSE(r.estabelecimento.coTipoEstabelecimento.has_value());   // 'X' is not a HORUS type
    }
    EXPECT_EQ(porItem.value(S("31"))->produto.tpSaida, S("S-PER"));
    // An exit without a type stays in the batch with an empty code, unlike item 31, whose code
    // comes from TIPO_SAIDA_ESTOQUE.
    EXPECT_EQ(porItem.value(S("34"))->produto.tpSaida, QString());
}

// The stock at the end of a month is worked out backwards from the present balance: entries after
// the cut-off are subtracted and exits after it are added. The cut-off must therefore be the true
// last day of the month, which the first four checks cover with a leap February and a common one.
TEST_F(ExportacaoHORUSTest, PosicaoDeFevereiroBissextoCortaNoDia29)
{
    EXPECT_EQ(TfrmExportacaoHORUSv2::UltimoDiaCompetencia(2, 2024), 29);
    EXPECT_EQ(TfrmExportacaoHORUSv2::UltimoDiaCompetencia(2, 2023), 28);
    EXPECT_EQ(TfrmExportacaoHORUSv2::UltimoDiaCompetencia(4, 2024), 30);
    EXPECT_EQ(TfrmExportacaoHORUSv2::UltimoDiaCompetencia(12, 2024), 31);
    for (const char* sql : {
             // Balance today: medicine 10 lot L1 has 10 in each of two warehouses; lot L2 has 4.
             "INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (10, 'L1', '2026-01-31', 5, 10)",
             "INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (10, 'L1', '2026-01-31', 6, 10)",
             "INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (10, 'L2', '2027-01-31', 5, 4)",
             "INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (12, 'L1', '2026-01-31', 5, 9)",
             // Entry of 3 on the cut-off day counts before it; one of 5 on 01/03 is taken back.
             "INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPOMAT) VALUES (1, '2024-02-29', 5, 'Medicamento')",
             "INSERT INTO ENTRADAS2 (CODENTR, CODPECA, VALID, LOTE, QUANT) VALUES (1, 10, '2026-01-31', 'L1', 3)",
             "INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPOMAT) VALUES (2, '2024-03-01', 5, 'Medicamento')",
             "INSERT INTO ENTRADAS2 (CODENTR, CODPECA, VALID, LOTE, QUANT) VALUES (2, 10, '2026-01-31', 'L1', 5)",
             // An exit of 2 in March is given back; lot L2 received its 4 in March: nothing at the cut-off.
             "INSERT INTO SAIDAS (COD, DATA, ALMO, TIPOMAT) VALUES (1, '2024-03-10', 6, 'Medicamento')",
             "INSERT INTO SAIDAS2 (CODSAI, CODPECA, VALID, LOTE, QUANT) VALUES (1, 10, '2026-01-31', 'L1', 2)",
             "INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPOMAT) VALUES (3, '2024-03-02', 5, 'Medicamento')",
             "INSERT INTO ENTRADAS2 (CODENTR, CODPECA, VALID, LOTE, QUANT) VALUES (3, 10, '2027-01-31', 'L2', 4)",
         })
        db.execute(QString::fromUtf8(sql));
    TfrmExportacaoHORUSv2 f;
    f.FormShow(&f);
    consulta(f, "02/2024", 4);
    // Movements of the cut-off day itself belong to the month. The entry of 3 on 29 February is
    // thus left inside the balance, while the entry of 5 on the next day is taken out.
    EXPECT_EQ(f.DataCorte(), QDate(2024, 2, 29));
    const auto lote = f.MontaLotePosicaoEstoque();
    ASSERT_TRUE(lote.has_value());
    // Only one record may remain. Lot L2 comes to 4 - 4 = 0 and is left out, medicine 12 is
    // outside HORUS, and lot L1 is a single record although its balance lies in two warehouses.
    ASSERT_EQ(lote->registros.size(), 1) << lote->registros.last().produto.nuLote.toStdString() << " "
                                         << lote->registros.last().produto.qtProduto;
    const THorusProduto& p = lote->registros.first().produto;
    EXPECT_EQ(p.coRegistroOrigem, S("10"));
    EXPECT_EQ(p.nuLote, S("L1"));
    // 10 - 5 (warehouse 5) + 10 + 2 (warehouse 6)
    EXPECT_EQ(p.qtProduto, 17);
    EXPECT_EQ(p.dtRegistro, S("29-02-2024"));
    EXPECT_EQ(p.nuProduto, S("B123"));
    EXPECT_EQ(lote->registros.first().estabelecimento.coCNES, S("0012345"));
    // The record adds up two warehouses, and it goes out with the CNES of the unit but with no
    // establishment type.
    EXPECT_FALSE(lote->registros.first().estabelecimento.coTipoEstabelecimento.has_value());
}

} // namespace
