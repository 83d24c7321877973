// The earlier exporter's engine: consultations, data files, the schema
// check, the WS-Security envelope and the calls of the basic service.
#include "HorusJanelaTest.h"

#include "Db.h"
#include "UHorusBasico.h"
#include "fCustomBase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QRegularExpression>

namespace {

using horus_teste::S;

// Gives the text of a schema of the test tree for the HORUS_WS_SCHEMA rows. If the file cannot be
// opened, the failure names it and the text comes back empty.
QString esquemaTeste(const QString& nome)
{
    QFile f(QStringLiteral(MORVEXA_SOURCE_DIR "/tests/support/horus/") + nome);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
    return QString::fromUtf8(f.readAll());
}

class HorusBasicoTest : public horus_teste::HorusJanelaTest {
protected:
    // The order matters: the schema rows must exist before GravaSchemasHorus writes them to the
    // folder that ValidaXMLHorus reads. Credentials are copied from the local service so that its
    // token check passes. Patient 1 has a health card and patient 2 has none, which the dispensing
    // test depends on.
    void SetUp() override
    {
        HorusJanelaTest::SetUp();
        for (const QString& n : THorusBasico::SchemasConhecidos())
            db.execute(S("INSERT INTO HORUS_WS_SCHEMA (ID_HORUS_WS_SCHEMA, SCHEMA_ARQ, DT_INS) VALUES (?, ?, CURRENT_DATE)"),
                       {n, esquemaTeste(n)});
        db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NSUS) VALUES (1, 'ANA', '700000000000001')"));
        db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (2, 'SEM CARTAO')"));
        TConfigLocal::SetValue(QStringLiteral("horus_host_homologacao"), servico.Endereco());
        TConfigLocal::SetValue(QStringLiteral("horus_tempo_limite"), QStringLiteral("120"));
        h = std::make_unique<THorusBasico>(db, &rede);
        h->parametros.homUsuario = servico.usuarioBasico;
        h->parametros.homSenha = servico.senhaBasico;
        // N keeps the files of a send on disk, so that the tests can open them afterwards; the one
        // test that needs them deleted sets S itself.
        h->parametros.delTempFiles = QStringLiteral("N");
        h->ambiente = THorusConfig::Homologacao();
        h->municipio = THorusBasico::CodigoMunicipio(4106902);
        h->unidade = 7654321;
        h->usuario = S("JOÃO");
        THorusBasico::GravaSchemasHorus(db);
    }
    // The month is fixed at March 2024, so rows dated in April serve as the ones to be left out. A
    // null limit means that all the rows come.
    QVector<THorusLinha> consulta(int tipo, const QVariant& limite = QVariant())
    {
        return THorusBasico::Consulta(db, tipo, 3, 2024, limite);
    }
    // Lists only the XML files directly in the folder, since entryList does not go into
    // subfolders.
    QStringList arquivos() const
    {
        return QDir(THorusBasico::Pasta()).entryList(QStringList{QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    }
    int historicos() { return db.selectValue(S("select count(*) from HORUS_WS_RETORNO")).toInt(); }
    // Gives the sent marks in the order of the item keys, so that a test can compare the whole
    // list at once. The cast is needed because select is called from a const method.
    QStringList marcas() const
    {
        QStringList m;
        for (const QVariantList& r : const_cast<DbConnection&>(db).select(S("select ENVIADO_HORUS from ENTRADAS2 order by CODENTR2")))
            m << r.value(0).toString();
        return m;
    }
    // Builds the file and sends it, in that order, because the send works on the file left in
    // arquivoDados. A false from either step ends the attempt, and the tests then look at the
    // dialog, the marks and the history.
    bool envia(const QVector<THorusLinha>& linhas)
    {
        if (!h->GeraXMLHorus(THorusBasico::Entrada, linhas)) return false;
        return h->EnviaArquivoHorus(THorusBasico::Entrada, linhas, 3, 2024);
    }
    HorusServico servico;
    QNetworkAccessManager rede;
    // Declared last so that it is destroyed first: the engine was given a pointer to rede and must
    // not outlive it.
    std::unique_ptr<THorusBasico> h;
};

// The type is matched by its beginning and with its case, so Concorrência 12/2019 gives E-C while
// compra and doação give an empty code. This table is separate from that of TfrmExportacaoHORUSv2:
// Pregão is E-P here and E-EVENTUAL there.
TEST_F(HorusBasicoTest, CodigoDeMovimentacaoDaEntrada)
{
    const struct {
        const char* tipo;
        const char* codigo;
    } casos[] = {
        {"Compra", "E-O"},           {"compra", ""},          {"Concorrência 12/2019", "E-C"}, {"Dispensa de licitação", "E-DL"},
        {"Convite", "E-CONV"},       {"Pregão", "E-P"},       {"Entrada eventual", "E-AE"},      {"Entrada ordinária", "E-O"},
        {"Tomada de preços", "E-TP"}, {"Inexigibilidade", "E-INEX"}, {"Permuta-troca", "E-PER"},   {"Doação", "E-O"},
        {"doação", ""},              {"Substit", "E-PER"},    {"Outra", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(THorusBasico::TipoMovimentacaoEntrada(S(c.tipo)), S(c.codigo)) << c.tipo;
    // The municipality goes out with six digits, so the seventh is dropped: 4106902 becomes
    // 410690. A shorter number, such as 41069, is left as it is.
    EXPECT_EQ(THorusBasico::CodigoMunicipio(4106902), S("410690"));
    EXPECT_EQ(THorusBasico::CodigoMunicipio(41069), S("41069"));
    // Blanks are removed inside the code too, not only at its ends.
    EXPECT_EQ(THorusBasico::LimpaCatmat(S(" BR 0268 xyz ")), S("BR0268xyz"));
}

// Compares the whole data file, line ends and indentation included, with a text built by hand. A
// change of layout therefore fails here even if the schema would still accept it.
TEST_F(HorusBasicoTest, ArquivoDeEntradasComoOServicoOEspera)
{
    db.execute(S("UPDATE MEDIC SET CODCATMAT = 'BR 0268 xyz', PRECO = 12.5 WHERE COD = 10"));
    entrada(1, "2024-03-05", "Compra", 1);
    entrada(2, "2024-03-06", "Concorrência 12/2019", 1);
    entrada(3, "2024-03-07", "doação", 1);
    entrada(4, "2024-04-07", "Compra", 1);   // another month
    const QVector<THorusLinha> linhas = consulta(THorusBasico::Entrada);
    ASSERT_EQ(linhas.size(), 3);
    QString texto;
    ASSERT_TRUE(h->GeraXMLHorus(THorusBasico::Entrada, linhas, &texto));
    QString itens;
    // Each pair holds the date and the expected movement code. The third has nothing after the
    // bar, and split keeps that empty part, so p[1] can still be read and gives an empty element.
    for (const char* c : {"2024-03-05|E-O", "2024-03-06|E-C", "2024-03-07|"}) {
        const QStringList p = S(c).split(QLatin1Char('|'));
        itens += S("    <registro>\r\n        <coUnidadeCnes>7654321</coUnidadeCnes>\r\n        <nuProduto>BR0268xyz</nuProduto>\r\n"
                   "        <tpProduto>B</tpProduto>\r\n        <vlItem>12.5000</vlItem>\r\n        <dtValidade>2026-01-31</dtValidade>\r\n"
                   "        <nuLote>L1</nuLote>\r\n        <qtAdquirida>3</qtAdquirida>\r\n        <dtRecebimento>") +
                 p[0] + S("</dtRecebimento>\r\n        <tpMovimentacao>") + p[1] + S("</tpMovimentacao>\r\n    </registro>\r\n");
    }
    const QString esperado =
        S("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<root xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"\r\n"
          "      xmlns=\"http://horus.teste.local/ws-horus-entrada\">\r\n    <identificador>\r\n"
          "        <stEsferaEnvio>M</stEsferaEnvio>\r\n        <coMunicipioIbge>410690</coMunicipioIbge>\r\n"
          "        <noUsuario>JOÃO</noUsuario>\r\n        <tpXML>E</tpXML>\r\n        <stHorus>N</stHorus>\r\n    </identificador>\r\n") +
        itens + S("</root>\r\n");
    EXPECT_EQ(texto, esperado);
    // The text handed back through the third argument and the file on disk must be the same, since
    // it is the file that is validated and sent.
    QFile f(h->arquivoDados);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), esperado);
    // There is no protocol before the send, so the name carries 15 digits in its place. The files
    // that remain after a send are named after the protocol instead.
    EXPECT_TRUE(QFileInfo(h->arquivoDados).fileName().contains(QRegularExpression(S("^Envio_P_\\d{15}\\.xml$"))));
    // The empty movement code is left to the schema, which refuses it.
    QString erro;
    EXPECT_FALSE(THorusBasico::ValidaXMLHorus(THorusBasico::Entrada, h->arquivoDados, erro));
    EXPECT_TRUE(erro.startsWith(S("Arquivo XML Inválido\r\nContate o Suporte\r\nMensagem de Erro: Código do Erro: "))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(S("Linha: 42 Posição: "))) << erro.toStdString();
    EXPECT_TRUE(erro.contains(S("Tag: <tpMovimentacao></tpMovimentacao>"))) << erro.toStdString();
}

TEST_F(HorusBasicoTest, ConsultasDeixamDeForaOQueOServicoNaoRecebe)
{
    entrada(1, "2024-03-05", "Compra", 3);
    EXPECT_EQ(consulta(THorusBasico::Entrada, 2).size(), 2);
    EXPECT_EQ(consulta(THorusBasico::Entrada).size(), 3);
    // Without a balance row of its batch in the entry's warehouse.
    db.execute(S("DELETE FROM ESTMED"));
    EXPECT_EQ(consulta(THorusBasico::Entrada).size(), 0);
    // This entry brings back a balance row for batch L1, and with it the three rows of entry 1
    // become eligible again. That is why four rows are expected below, once the price allows them.
    entrada(2, "2024-03-05", "Compra", 1);
    db.execute(S("UPDATE MEDIC SET PRECO = -1 WHERE COD = 10"));
    EXPECT_EQ(consulta(THorusBasico::Entrada).size(), 0);
    // A price of zero is accepted and written as 0.0000; only the negative price above keeps the
    // rows out.
    db.execute(S("UPDATE MEDIC SET PRECO = 0 WHERE COD = 10"));
    const QVector<THorusLinha> l = consulta(THorusBasico::Entrada);
    ASSERT_EQ(l.size(), 4);
    EXPECT_TRUE(THorusBasico::DocumentoXml(1, S("410690"), 1, S("U"), l).contains("<vlItem>0.0000</vlItem>"));

    // Dispensing: only to a patient with a national health card.
    db.execute(S("INSERT INTO DISTRIB (COD, DATA, ALMO, CODPA) VALUES (1, '2024-03-10', 5, 1)"));
    db.execute(S("INSERT INTO DISTRIB (COD, DATA, ALMO, CODPA) VALUES (2, '2024-03-10', 5, 2)"));
    db.execute(S("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, LOTE, VALID, QTD, ALMO, ENVIADO_HORUS) VALUES (1, 1, 11, 'L9', '2025-05-31', 2, 5, 'N')"));
    db.execute(S("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, LOTE, VALID, QTD, ALMO, ENVIADO_HORUS) VALUES (2, 2, 11, 'L9', '2025-05-31', 2, 5, 'N')"));
    const QVector<THorusLinha> d = consulta(THorusBasico::Dispensacao);
    // The second dispensing differs from the first only in its patient, who has no NSUS, so the
    // single row can be only that of patient 1.
    ASSERT_EQ(d.size(), 1);
    const QByteArray doc = THorusBasico::DocumentoXml(THorusBasico::Dispensacao, S("410690"), 1, S("U"), d);
    // The product goes out as a number and a type in separate elements, 456 and E, where the other
    // exporter sends them joined as E456.
    EXPECT_TRUE(doc.contains("    <dispensacao>\r\n        <coUnidadeCnes>1</coUnidadeCnes>\r\n        <nuProduto>456</nuProduto>\r\n"
                             "        <tpProduto>E</tpProduto>\r\n        <vlItem>0.0000</vlItem>\r\n        <dtValidade>2025-05-31</dtValidade>\r\n"
                             "        <nuLote>L9</nuLote>\r\n        <qtMedicamentoDispensada>2</qtMedicamentoDispensada>\r\n"
                             "        <dtDispensacao>2024-03-10</dtDispensacao>\r\n        <nuCnsPaciente>700000000000001</nuCnsPaciente>\r\n"
                             "    </dispensacao>\r\n"))
        << doc.toStdString();
    EXPECT_TRUE(doc.contains("<tpXML>DP</tpXML>"));

    // Other exits: exclusions only, the expired mark gives the code.
    db.execute(S("UPDATE OR INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (10, 'L1', '2026-01-31', 5, 100) MATCHING (COD, LOTE, VALID, ALMO)"));
    db.execute(S("INSERT INTO MVESTOQUE (COD, DATA, ALMO, TIPOEST, TIPOOP) VALUES (1, '2024-03-20', 5, 1, 0)"));
    db.execute(S("INSERT INTO MVESTOQUE (COD, DATA, ALMO, TIPOEST, TIPOOP) VALUES (2, '2024-03-20', 5, 1, 0)"));
    db.execute(S("INSERT INTO MVESTOQUE (COD, DATA, ALMO, TIPOEST, TIPOOP) VALUES (3, '2024-03-20', 5, 1, 1)"));
    // The quantities 4, 5 and 6 tell the three movements apart in the document. The expired one
    // goes out as S-VV and the other exclusion as S-PE; the third has TIPOOP 1, is not an
    // exclusion and must be missing.
    db.execute(S("INSERT INTO MVESTOQUE2 (CODMV, CODPECA, LOTE, VALID, QUANT, VENCIDO, ENVIADO_HORUS) VALUES (1, 10, 'L1', '2026-01-31', 4, 'S', 'N')"));
    db.execute(S("INSERT INTO MVESTOQUE2 (CODMV, CODPECA, LOTE, VALID, QUANT, VENCIDO, ENVIADO_HORUS) VALUES (2, 10, 'L1', '2026-01-31', 5, 'N', 'N')"));
    db.execute(S("INSERT INTO MVESTOQUE2 (CODMV, CODPECA, LOTE, VALID, QUANT, VENCIDO, ENVIADO_HORUS) VALUES (3, 10, 'L1', '2026-01-31', 6, 'N', 'N')"));
    const QVector<THorusLinha> s = consulta(THorusBasico::Saida);
    ASSERT_EQ(s.size(), 2);
    const QByteArray ds = THorusBasico::DocumentoXml(THorusBasico::Saida, S("410690"), 1, S("U"), s);
    EXPECT_TRUE(ds.contains("        <qtSaida>4</qtSaida>\r\n        <tpMovimentacao>S-VV</tpMovimentacao>\r\n        <dtSaida>2024-03-20</dtSaida>\r\n"));
    EXPECT_TRUE(ds.contains("        <qtSaida>5</qtSaida>\r\n        <tpMovimentacao>S-PE</tpMovimentacao>\r\n"));
    EXPECT_FALSE(ds.contains("<qtSaida>6</qtSaida>"));
}

// A product type the schema does not list stops the send before the service is called. One dialog
// is shown although both rows are wrong, and the marks stay at N, so the same rows come back in
// the next consultation once the register is corrected.
TEST_F(HorusBasicoTest, ArquivoRecusadoPeloEsquemaNuncaSai)
{
    db.execute(S("UPDATE MEDIC SET TIPO_PRODUTO = 'X' WHERE COD = 10"));
    entrada(1, "2024-03-05", "Compra", 2);
    dialogs->clear();
    EXPECT_FALSE(envia(consulta(THorusBasico::Entrada)));
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Arquivo XML Inválido\r\nContate o Suporte\r\nMensagem de Erro: ")));
    EXPECT_TRUE(dialogs->lastText().contains(S("Tag: <tpProduto>X</tpProduto>"))) << dialogs->lastText().toStdString();
    EXPECT_TRUE(servico.recebidos.isEmpty());
    EXPECT_EQ(historicos(), 0);
    EXPECT_EQ(marcas(), (QStringList{S("N"), S("N")}));
}

// The reason of a schema refusal reads in Portuguese, naming the element and
// the value; the validator's own English words go to the error record.
TEST_F(HorusBasicoTest, MotivoDaRecusaDoEsquemaEmPortugues)
{
    const struct {
        const char* nome;
        const char* sql;
        const char* motivo;
        const char* registro;
    } casos[] = {
        {"tipo", "UPDATE MEDIC SET TIPO_PRODUTO = 'X' WHERE COD = 10",
         "Motivo: Elemento 'tpProduto': o valor 'X' não é um dos valores permitidos.", "facet 'enumeration'"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case begins with no entries and a valid product type, because entrada is called
        // again with the same number. Items are deleted before their headers, and the statement of
        // the case runs last so that the reset does not undo it.
        db.execute(S("DELETE FROM ENTRADAS2"));
        db.execute(S("DELETE FROM ENTRADAS"));
        db.execute(S("UPDATE MEDIC SET TIPO_PRODUTO = 'B' WHERE COD = 10"));
        entrada(1, "2024-03-05", "Compra", 1);
        db.execute(S(c.sql));
        dialogs->clear();
        EXPECT_FALSE(envia(consulta(THorusBasico::Entrada)));
        ASSERT_EQ(dialogs->shown.size(), 1);
        const QString t = dialogs->lastText();
        EXPECT_TRUE(t.contains(S(c.motivo))) << t.toStdString();
        // The dialog must hold none of the validator's wording, while the error record read below
        // must keep it, since that is where the broken facet can still be seen.
        for (const char* ingles : {"facet", "Element '", "The value", "allowed"}) EXPECT_FALSE(t.contains(S(ingles))) << ingles;
        QFile erros(TfrmCustomBase::ArquivoErros());
        ASSERT_TRUE(erros.open(QIODevice::ReadOnly));
        EXPECT_TRUE(QString::fromUtf8(erros.readAll()).contains(S(c.registro)));
    }
    EXPECT_TRUE(servico.recebidos.isEmpty());
}

// Feeds the validator's messages straight to MotivoEsquema, with no file involved. The namespace
// in braces is cut from the element name, and the length messages keep their figures, such as 16
// and 10. A message that fits none of the known forms gets a general reason, so English words do
// not reach the user.
TEST_F(HorusBasicoTest, MotivosDoValidadorTraduzidos)
{
    const struct {
        const char* ingles;
        const char* portugues;
    } casos[] = {
        {"Element '{http://x/ws}nuLote': [facet 'maxLength'] The value 'LOTE-MUITO-LONGO' has a length of '16'; this exceeds the "
         "allowed maximum length of '10'.",
         "Elemento 'nuLote': o valor 'LOTE-MUITO-LONGO' tem 16 caracteres; o máximo permitido é 10."},
        {"Element '{http://x/ws}nuLote': [facet 'minLength'] The value '' has a length of '0'; this underruns the allowed minimum "
         "length of '1'.",
         "Elemento 'nuLote': o valor '' tem 0 caracteres; o mínimo exigido é 1."},
        {"Element '{http://x/ws}vlItem': [facet 'pattern'] The value '1,5' is not accepted by the pattern '[0-9]+\\.[0-9]{4}'.",
         "Elemento 'vlItem': o valor '1,5' não está no formato exigido."},
        {"Element '{http://x/ws}qtAdquirida': '-3' is not a valid value of the atomic type 'xs:positiveInteger'.",
         "Elemento 'qtAdquirida': valor inválido para o tipo do campo."},
        {"Element '{http://x/ws}nuLote': This element is not expected. Expected is ( {http://x/ws}dtValidade ).",
         "Elemento 'nuLote': elemento fora do lugar ou não previsto."},
        {"Element '{http://x/ws}produto': Missing child element(s). Expected is ( {http://x/ws}nuLote ).",
         "Elemento 'produto': faltam elementos obrigatórios dentro dele."},
        {"Opening and ending tag mismatch: a line 1 and b", "o conteúdo do arquivo não está de acordo com o esquema"},
    };
    for (const auto& c : casos) EXPECT_EQ(THorusBasico::MotivoEsquema(S(c.ingles)), S(c.portugues)) << c.ingles;
}

// Sends the same kind of file twice, once with the password as a digest and once as typed. It
// checks what reached the service, what was written to the tables and what remained on disk.
TEST_F(HorusBasicoTest, EnvioCodificadoComSenhaEmResumoEArquivosSemSegredo)
{
    for (const char* enc : {"S", "N"}) {
        SCOPED_TRACE(enc);
        db.execute(S("DELETE FROM ENTRADAS2"));
        // Only the items are deleted between the passes, so the entry header of the first is still
        // there and the second needs another number. Thirty rows make the encoded source long
        // enough to be split over several lines.
        entrada(enc[0] == 'S' ? 1 : 2, "2024-03-05", "Compra", 30);
        h->parametros.encSenha = S(enc);
        servico.recebidos.clear();
        dialogs->clear();
        const QVector<THorusLinha> linhas = consulta(THorusBasico::Entrada);
        ASSERT_TRUE(h->GeraXMLHorus(THorusBasico::Entrada, linhas));
        QFile f(h->arquivoDados);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The bytes are read before the send, because afterwards arquivoDados is empty and the
        // file is no longer found under this name.
        const QByteArray arquivo = f.readAll();
        f.close();
        // Taken before the send so that it is the number the service is about to give; the marks,
        // the history and the file names below are all checked against it.
        const qint64 protocolo = servico.protocoloBasico;
        ASSERT_TRUE(h->EnviaArquivoHorus(THorusBasico::Entrada, linhas, 3, 2024)) << dialogs->lastText().toStdString();
        EXPECT_EQ(dialogs->lastText(), S("Mensagem de confirmação de envio:Dados recebidos com sucesso\r\nProtocolo: ") +
                                           QString::number(protocolo));
        ASSERT_EQ(servico.recebidos.size(), 1);
        const HorusServico::Recebido& r = servico.recebidos.first();
        EXPECT_TRUE(r.tokenValido);
        EXPECT_TRUE(r.valido) << r.falhaValidacao.toStdString();
        EXPECT_EQ(r.fonte, arquivo);
        // As it went out: CR LF after every 76 characters (a parser reads
        // the line ends as LF).
        const int ini = r.corpo.indexOf("<source>") + 8;
        const QList<QByteArray> partes = r.corpo.mid(ini, r.corpo.indexOf("</source>") - ini).split('\n');
        ASSERT_GT(partes.size(), 2);
        // The split at LF leaves the CR at the end of each piece, so a full line measures 76 + 1 =
        // 77. The last piece is checked apart because it may be shorter.
        for (int i = 0; i + 1 < partes.size(); ++i) EXPECT_EQ(partes[i].size(), 77) << i;
        for (int i = 0; i + 1 < partes.size(); ++i) EXPECT_TRUE(partes[i].endsWith('\r')) << i;
        EXPECT_LE(partes.last().size(), 76);
        // The digest is SHA-256 over the bare password, written as 64 lowercase hexadecimal
        // digits. With S the token carries it, and with N the password itself.
        const QString hash = QString::fromLatin1(QCryptographicHash::hash("senha-hom", QCryptographicHash::Sha256).toHex());
        if (enc[0] == 'S') {
            EXPECT_EQ(r.senhaToken, hash);
            EXPECT_TRUE(r.senhaToken.contains(QRegularExpression(S("^[0-9a-f]{64}$"))));
        } else {
            EXPECT_EQ(r.senhaToken, S("senha-hom"));
        }
        EXPECT_EQ(db.selectValue(S("select count(*) from ENTRADAS2 where ENVIADO_HORUS = 'S' and NUM_PROTOCOLO = ?"), {protocolo}).toInt(), 30);
        const QVariantList hist = db.select(S("select NUM_PROTOCOLO, AMBIENTE, HORUS_USUARIO, METODO, COMPETENCIA_MES, COMPETENCIA_ANO, "
                                              "XML_INCONS_ARQ from HORUS_WS_RETORNO where NUM_PROTOCOLO = ?"),
                                            {protocolo})
                                      .value(0);
        // The last column is null: a send without inconsistencies stores no list, rather than an
        // empty one.
        EXPECT_EQ(hist, (QVariantList{protocolo, THorusConfig::Homologacao(), S("usuario-hom"), S("Entrada de Medicamentos"), 3, 2024, QVariant()}));
        // The three files of the send, named after its protocol, hold no secret.
        const QString p = QString::number(protocolo);
        for (const QString& n : {S("Envio_Dados_Protocolo_") + p, S("Envio_NoCript_Protocolo") + p, S("Envio_Cript_Protocolo") + p}) {
            QFile c(QDir(THorusBasico::Pasta()).filePath(n + S(".xml")));
            ASSERT_TRUE(c.open(QIODevice::ReadOnly)) << n.toStdString();
            const QByteArray t = c.readAll();
            // Neither the password nor its digest may stay on disk, whichever of the two was sent.
            // The digest counts as a secret too, since with S it is what the service accepts in
            // the token.
            EXPECT_FALSE(t.contains("senha-hom"));
            EXPECT_FALSE(t.contains(hash.toLatin1()));
        }
        // An empty name means that nothing is waiting to be sent, so a further send has to build
        // its file again.
        EXPECT_TRUE(h->arquivoDados.isEmpty());
    }
    // Two passes with three files each make six. The send below, with its temporary files deleted,
    // must leave the count at six.
    EXPECT_EQ(arquivos().size(), 6);
    // With the temporary files deleted none of a send remains.
    db.execute(S("DELETE FROM ENTRADAS2"));
    entrada(3, "2024-03-05", "Compra", 1);
    h->parametros.delTempFiles = S("S");
    ASSERT_TRUE(envia(consulta(THorusBasico::Entrada)));
    EXPECT_EQ(arquivos().size(), 6);
}

// Success is read from the words of the answer, whatever their case and the text around them: the
// first message counts and the shorter Dados recebidos does not. The second is treated as an error
// and its text is shown to the user.
TEST_F(HorusBasicoTest, SoOTextoDeSucessoConfirmaOEnvio)
{
    const struct {
        const char* mensagem;
        bool sucesso;
    } casos[] = {{"Os DADOS recebidos COM sucesso!", true}, {"Dados recebidos", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        db.execute(S("DELETE FROM ENTRADAS2"));
        db.execute(S("DELETE FROM HORUS_WS_RETORNO"));
        entrada(c.sucesso ? 1 : 2, "2024-03-05", "Compra", 2);
        servico.mensagemBasica = S(c.mensagem);
        // The service reports an inconsistency in both cases, so the empty history of the refused
        // send is due to the message and not to a lack of anything to store. The ampersand in the
        // value shows that the text is escaped when the list is written as XML.
        servico.inconsistenciasArquivo = {{S("nuProduto"), S("Inexistente"), S("E"), S("1 & 2")}};
        dialogs->clear();
        EXPECT_EQ(envia(consulta(THorusBasico::Entrada)), c.sucesso);
        EXPECT_EQ(marcas(), c.sucesso ? (QStringList{S("S"), S("S")}) : (QStringList{S("N"), S("N")}));
        // Only a send the service took leaves its record, protocol and inconsistencies.
        EXPECT_EQ(historicos(), c.sucesso ? 1 : 0);
        if (c.sucesso)
            EXPECT_EQ(db.selectValue(S("select XML_INCONS_ARQ from HORUS_WS_RETORNO")).toString(),
                      S("<inconsistencias><itemInconsistencia><Campo>nuProduto</Campo><Motivo>Inexistente</Motivo><TipoXml>E</TipoXml>"
                        "<Vlr>1 &amp; 2</Vlr></itemInconsistencia></inconsistencias>"));
        else
            EXPECT_EQ(dialogs->lastText(), S("Erro: Dados recebidos"));
    }
}

// Goes through four failures: a refused connection, an answer that comes too late, an HTTP error
// and a SOAP fault. The entry is stored only once, before the loop, because each failure must
// leave its rows ready for the next attempt.
TEST_F(HorusBasicoTest, FalhaAntesDaRespostaDeixaTudoParaReenviar)
{
    // Lowers the limit of 120 set in SetUp, so that the case of the late answer ends quickly.
    TConfigLocal::SetValue(QStringLiteral("horus_tempo_limite"), QStringLiteral("1"));
    const struct {
        const char* nome;
        HorusServico::Modo modo;
        bool fecha;
    } casos[] = {{"recusada", HorusServico::Responde, true}, {"tempo", HorusServico::Atrasa, false},
                 {"http", HorusServico::ErroHttp, false}, {"falha", HorusServico::FalhaSoap, false}};
    entrada(1, "2024-03-05", "Compra", 2);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        HorusServico outro;
        outro.modo = c.modo;
        TConfigLocal::SetValue(QStringLiteral("horus_host_homologacao"), outro.Endereco());
        // The service is closed only after its address has been stored, so the client calls a real
        // address where nobody listens any more.
        if (c.fecha) outro.Fecha();
        dialogs->clear();
        EXPECT_FALSE(envia(consulta(THorusBasico::Entrada)));
        EXPECT_TRUE(dialogs->lastText().startsWith(S("Erro: "))) << dialogs->lastText().toStdString();
        // Portuguese words only: the transport's English stays in the error record.
        for (const char* ingles : {"Error", "server replied", "Internal Server", "Connection"})
            EXPECT_FALSE(dialogs->lastText().contains(S(ingles))) << dialogs->lastText().toStdString();
        if (c.modo == HorusServico::ErroHttp)
            EXPECT_EQ(dialogs->lastText(), S("Erro: Hórus: o serviço respondeu com erro (HTTP 500)."));
        EXPECT_EQ(marcas(), (QStringList{S("N"), S("N")}));
        EXPECT_EQ(historicos(), 0);
    }
    QFile erros(TfrmCustomBase::ArquivoErros());
    ASSERT_TRUE(erros.open(QIODevice::ReadOnly));
    // The technical cause is kept in the error record, under the name of the operation that
    // failed, for whoever has to look into it.
    EXPECT_TRUE(QString::fromUtf8(erros.readAll()).contains(S("recebeDados (erro de rede")));
    // A wrong password is the service's fault.
    h->parametros.homSenha = S("errada");
    dialogs->clear();
    // The setting still points to the last service of the loop, which no longer exists, so it is
    // led back to the one of the fixture.
    TConfigLocal::SetValue(QStringLiteral("horus_host_homologacao"), servico.Endereco());
    EXPECT_FALSE(envia(consulta(THorusBasico::Entrada)));
    EXPECT_EQ(dialogs->lastText(), S("Erro: Usuario ou senha invalidos"));
}

// First checks the rule that turns the counts into a status, then the same rule through the
// service and the table.
TEST_F(HorusBasicoTest, SituacaoDoProtocolo)
{
    const QDateTime agora = QDateTime::currentDateTime();
    const struct {
        qint64 s, f;
        int dias, status;
        bool cinco;
    } casos[] = {{10, 0, 1, 2, false}, {0, 3, 1, 3, false}, {7, 3, 1, 4, false}, {0, 0, 2, 1, false}, {0, 0, 6, 3, true}};
    for (const auto& c : casos) {
        // Only successes give 2, only failures 3 and both together 4. With no counts at all the
        // age decides: after 2 days the status is 1, still waiting, and after 6 days it is 3. The
        // stored text is replaced only from status 3 on.
        const THorusBasico::TSituacao r = THorusBasico::AvaliaSituacao(c.s, c.f, agora.addDays(-c.dias), agora, S("<inconsistencias/>"));
        EXPECT_EQ(r.status, c.status) << c.s << "," << c.f << "," << c.dias;
        EXPECT_EQ(r.trocaTexto, c.status >= 3);
        if (c.status >= 3) EXPECT_EQ(r.texto, S("<inconsistencias/>"));
    }
    // Past the five days and with no list from the service, a fixed sentence takes the place of
    // the list, so that the row still says why there are no details.
    const THorusBasico::TSituacao semLista = THorusBasico::AvaliaSituacao(0, 0, agora.addDays(-6), agora, QString());
    EXPECT_EQ(semLista.texto, S("Após 5 dias os erros do arquivo enviado são apagados do banco de dados do MS."));

    // Over the service: the row takes the status and the text; no file stays.
    db.execute(S("INSERT INTO HORUS_WS_RETORNO (COD_HORUS_WS_RETORNO, NUM_PROTOCOLO, METODO) VALUES (5, 77, 'Entrada de Medicamentos')"));
    servico.sucessos = 7;
    servico.insucessos = 3;
    servico.inconsistenciasArquivo = {{S("nuLote"), S("inexistente"), S("E"), S("123")}};
    // The argument is the key of the history row, 5, and not the protocol; the method finds 77 in
    // the row and sends that. The counts 7 and 3 set above lead to status 4.
    ASSERT_TRUE(h->ConsultaProtocolo(5)) << dialogs->lastText().toStdString();
    ASSERT_EQ(servico.recebidos.size(), 1);
    EXPECT_TRUE(servico.recebidos.first().valido);
    EXPECT_TRUE(servico.recebidos.first().corpo.contains("<numeroProtocolo>77</numeroProtocolo>"));
    EXPECT_TRUE(servico.recebidos.first().corpo.contains("<codigoMunicipio>410690</codigoMunicipio>"));
    const QVariantList r = db.select(S("select COD_HORUS_STATUS, XML_INCONS_ARQ from HORUS_WS_RETORNO where COD_HORUS_WS_RETORNO = 5")).value(0);
    EXPECT_EQ(r.value(0).toInt(), 4);
    EXPECT_TRUE(r.value(1).toString().contains(S("<Vlr>123</Vlr>")));
    // Holds even though SetUp asks for temporary files to be kept: that setting leaves files of a
    // send, but none of a protocol consultation.
    EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(QLatin1Char(',')).toStdString();
}

TEST_F(HorusBasicoTest, EsquemasSoComNomesConhecidos)
{
    db.execute(S("INSERT INTO HORUS_WS_SCHEMA (ID_HORUS_WS_SCHEMA, SCHEMA_ARQ, DT_INS) VALUES ('../fora.xsd', 'x', CURRENT_DATE)"));
    db.execute(S("INSERT INTO HORUS_WS_SCHEMA (ID_HORUS_WS_SCHEMA, SCHEMA_ARQ, DT_INS) VALUES ('outro.xsd', 'x', CURRENT_DATE)"));
    dialogs->clear();
    const QStringList avisos = THorusBasico::GravaSchemasHorus(db);
    // Two unknown names are in the table, but only the one that holds a path gives a notice. The
    // other is passed over, and the count of three files below shows that neither was written
    // beside the schemas of SetUp.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_EQ(dialogs->lastText(), S("Arquivo de esquema ignorado, nome inválido: ../fora.xsd"));
    EXPECT_FALSE(QFile::exists(QDir(THorusBasico::Pasta()).filePath(S("fora.xsd"))));
    EXPECT_EQ(QDir(THorusBasico::PastaSchema()).entryList(QDir::Files).size(), 3);
    // A missing schema file is said and nothing validates.
    QFile::remove(QDir(THorusBasico::PastaSchema()).filePath(THorusBasico::SchemaTipo(THorusBasico::Saida)));
    QString erro;
    // With its schema gone the call must return false and fill in the message, not let the file
    // through unchecked. The path given does not exist either, so no valid data file is needed
    // here.
    EXPECT_FALSE(THorusBasico::ValidaXMLHorus(THorusBasico::Saida, S("/nao/existe.xml"), erro));
    EXPECT_TRUE(erro.startsWith(S("Arquivo XML Inválido\r\nContate o Suporte\r\n")));
}

} // namespace
