// The HORUS batch service client against our loopback service: the request
// bodies as the service receives them, the call's headers, the failures of a
// call, the environments, the message copies and the stored passwords.
#include "TestDb.h"

#include "HorusConfig.h"
#include "HorusServico.h"
#include "HorusWSAsync.h"
#include "LocalSettings.h"
#include "SecretBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>

namespace {

// Decodes at run time, so it also takes const char* fields from the case tables, which
// QStringLiteral cannot; accented text must reach it as UTF-8.
QString S(const char* t) { return QString::fromUtf8(t); }

// Shared fixture: each test gets fresh settings, starts a HorusServico of its own on loopback and
// talks to it through a client built on the one network manager held here.
class HorusClienteTest : public DbTest {
protected:
    // The base set-up has to run first because the data folder is placed under its dir. The limit
    // of 2 is what the timeout case later expects to read back as "2 segundos", so the two values
    // change together.
    void SetUp() override
    {
        DbTest::SetUp();
        TConfigLocal::SetValue(QStringLiteral("pasta_dados"), dir->filePath(QStringLiteral("dados")));
        TConfigLocal::SetValue(QStringLiteral("horus_namespace"), HorusServico::RaizNamespace());
        TConfigLocal::SetValue(QStringLiteral("horus_tempo_limite"), QStringLiteral("2"));
    }
    // Builds a client aimed at the given service's current address. The password holds a non-ASCII
    // letter on purpose: the header test depends on it being encoded as UTF-8, and the copies test
    // searches for those same bytes.
    std::unique_ptr<HorusWSAsync> cliente(const HorusServico& s)
    {
        auto c = GetHorusWSAsync(false, s.Endereco(), &rede);
        c->DefineCredencial({QStringLiteral("usu"), S("s3nh@ç")});
        return c;
    }
    // Fills the fields common to all batch types, then those that only one type carries, so a test
    // can check both what is sent and what is left out. The lot number contains <, > and & to
    // force escaping in the body.
    static THorusRegistro registro(THorusLote::Tipo tipo)
    {
        THorusRegistro r;
        r.estabelecimento.coCNES = QStringLiteral("0012345");
        r.estabelecimentoDisp.coCNES = QStringLiteral("0012345");
        r.produto.coRegistroOrigem = QStringLiteral("77");
        r.produto.nuProduto = QStringLiteral("E123");
        r.produto.nuLote = QStringLiteral("L<1>&");
        r.produto.dtValidade = QStringLiteral("31-12-2025");
        r.produto.qtProduto = 10;
        r.produto.dtRegistro = QStringLiteral("05-03-2024");
        if (tipo == THorusLote::Entrada) {
            r.produto.nuCNPJFabricante = QStringLiteral("11222333000144");
            r.produto.nuValorUnitario = QStringLiteral("1.5000");
        }
        if (tipo == THorusLote::Saida) r.produto.noFabricanteInternacional = QStringLiteral("ACME");
        if (tipo == THorusLote::Dispensacao) {
            r.produto.dtCompetencia = QStringLiteral("03-2024");
            r.paciente.nuCNS = QStringLiteral("700000000000005");
            // An engaged but empty prescriber differs from an absent one: the dispensing case
            // expects it to be written as <prescritor/>.
            r.prescritor = THorusPrescritor{};
        }
        return r;
    }
    // Passed by address to every client. The clients are locals of the test bodies, so they are
    // gone before this member is destroyed.
    QNetworkAccessManager rede;
};

TEST_F(HorusClienteTest, CadaLoteChegaValidoComAcaoCredencialEElementosNaOrdem)
{
    HorusServico servico;
    auto c = cliente(servico);
    // Each case pairs fragments the body must contain with fragments it must not. The absent ones
    // omit the closing bracket, so "<peso" catches the element whether it is filled, empty or
    // self-closed. Fragments spanning several elements also fix their order.
    const struct {
        THorusLote::Tipo tipo;
        const char* operacao;
        QStringList presentes, ausentes;
    } casos[] = {
        {THorusLote::Entrada, "informarEntradaMedicamentoEmLote",
         {"<nuCNPJFabricante>11222333000144</nuCNPJFabricante>", "<nuNotaFiscal></nuNotaFiscal>", "<nuLote>L&lt;1&gt;&amp;</nuLote>",
          "<coCNES>0012345</coCNES></estabelecimento>"},
         {"<noFabricanteInternacional", "<coTipoEstabelecimento", "<sgProgramaSaude", "<tpSaida"}},
        {THorusLote::Saida, "informarSaidaMedicamentoEmLote",
         {"<estabelecimento-destino><idIdentificacao>CNES</idIdentificacao></estabelecimento-destino>",
          "<noFabricanteInternacional>ACME</noFabricanteInternacional><tpSaida></tpSaida>"},
         {"<nuCNPJFabricante", "<nuNotaFiscal"}},
        {THorusLote::Dispensacao, "informarDispensacaoMedicamentoEmLote",
         {"<estabelecimento><idIdentificacao>CNES</idIdentificacao><coCNES>0012345</coCNES></estabelecimento>",
          "<paciente><nuCNS>700000000000005</nuCNS></paciente>", "<prescritor/>",
          "<dtCompetencia>03-2024</dtCompetencia>"},
         {"<cid-10", "<peso", "<altura"}},
        {THorusLote::PosicaoEstoque, "informarPosicaoEstoqueEmLote", {"<qtProduto>10</qtProduto><dtRegistro>05-03-2024</dtRegistro></produto>"},
         {"<dtCompetencia", "<nuNotaFiscal", "<paciente"}},
    };
    // One service and one client serve all four cases, so the requests pile up in the service's
    // list and last() is the one just sent.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.operacao);
        THorusLote lote;
        lote.tipo = caso.tipo;
        lote.identificacao.coIBGE = 4106902;
        // Two identical records show that each gets its own <registro>; the count of 2 below would
        // fail if duplicates were merged.
        lote.registros = {registro(caso.tipo), registro(caso.tipo)};
        const THorusProtocolo p = c->EnviaLote(lote);
        EXPECT_EQ(p.nuProtocoloEntrada, servico.UltimoProtocolo());
        EXPECT_EQ(p.dtRecebimento, QStringLiteral("15-03-2024 10:20:30"));
        const HorusServico::Recebido& r = servico.recebidos.last();
        EXPECT_TRUE(r.valido) << r.falhaValidacao.toStdString();
        EXPECT_EQ(r.elemento, QLatin1String(caso.operacao));
        // The quotation marks are part of the expected header value, for example
        // "hor:informarEntradaMedicamentoEmLote" with both quotes included.
        EXPECT_EQ(r.soapAction, QByteArray("\"hor:") + caso.operacao + '"');
        // The user, a colon and the password are joined, turned into UTF-8 bytes and only then
        // Base64 encoded; encoding the ç in another charset would give a different header.
        EXPECT_EQ(r.authorization, "Basic " + S("usu:s3nh@ç").toUtf8().toBase64());
        EXPECT_TRUE(r.contentType.startsWith("text/xml; charset=utf-8"));
        const QString texto = QString::fromUtf8(r.corpo);
        EXPECT_EQ(texto.count(QStringLiteral("<registro>")), 2);
        EXPECT_TRUE(texto.contains(S("<identificacao><idOrigem>M</idOrigem><coIBGE>4106902</coIBGE></identificacao>")));
        for (const QString& t : caso.presentes) EXPECT_TRUE(texto.contains(t)) << t.toStdString();
        for (const QString& t : caso.ausentes) EXPECT_FALSE(texto.contains(t)) << t.toStdString();
    }
    // The set optionals of the dispensing patient and prescriber, with the
    // hyphenated element name.
    THorusLote lote;
    lote.tipo = THorusLote::Dispensacao;
    THorusRegistro r = registro(THorusLote::Dispensacao);
    r.paciente.peso = QStringLiteral("70.5");
    r.paciente.altura = 172;
    r.paciente.cid10 = QStringLiteral("A12.3");
    r.prescritor->coCNES = QStringLiteral("0012345");
    // 5000000000 is above 4294967295, the largest unsigned 32-bit value, so narrowing this number
    // anywhere on the way to the body would change the digits expected below.
    r.prescritor->nuCRM = 5000000000;
    r.prescritor->ufCRM = QStringLiteral("PR");
    lote.registros = {r};
    c->EnviaLote(lote);
    EXPECT_TRUE(servico.recebidos.last().valido) << servico.recebidos.last().falhaValidacao.toStdString();
    // One unbroken string is compared, so a changed order, an extra element between these or a
    // missing one fails it.
    EXPECT_TRUE(QString::fromUtf8(servico.recebidos.last().corpo)
                    .contains(S("<paciente><nuCNS>700000000000005</nuCNS><peso>70.5</peso><altura>172</altura><cid-10>A12.3</cid-10>"
                                "</paciente><prescritor><coCNES>0012345</coCNES><nuCRM>5000000000</nuCRM><ufCRM>PR</ufCRM></prescritor>")));
}

TEST_F(HorusClienteTest, FalhasDaChamadaChegamComoErroComOTextoDoTransporteOuDaFalha)
{
    THorusLote lote;
    // The batch type is left at its default, which sends the entry operation, as the file names in
    // the copies test show.
    lote.registros = {registro(THorusLote::Entrada)};
    const struct {
        const char* nome;
        HorusServico::Modo modo;
        // With tls the service is built with its certificate, which the client is expected to
        // reject; with fecha it is closed before the call, so the connection is refused.
        bool tls, fecha;
        const char* trecho;
    } casos[] = {
        {"recusada", HorusServico::Responde, false, true, "recusada"},
        {"atraso", HorusServico::Atrasa, false, false, "não respondeu em 2 segundos"},
        {"http 500", HorusServico::ErroHttp, false, false, "HTTP 500"},
        {"falha soap", HorusServico::FalhaSoap, false, false, "Lote <recusado> & devolvido"},
        {"ilegível", HorusServico::Ilegivel, false, false, "resposta ilegível"},
        {"certificado", HorusServico::Responde, true, false, "certificado"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // A new service per case keeps the protocol count at zero to start with and stops one
        // failure mode from affecting the next.
        HorusServico servico(caso.tls);
        ASSERT_TRUE(servico.Escutando());
        servico.modo = caso.modo;
        // Set for every case but expected only in the SOAP fault one, where < and & must come back
        // as plain characters rather than entities.
        servico.textoFalha = S("Lote <recusado> & devolvido");
        auto c = cliente(servico);
        // Closing comes after the client was built, because the client needs the address while the
        // service still has one.
        if (caso.fecha) servico.Fecha();
        try {
            c->EnviaLote(lote);
            ADD_FAILURE() << "a chamada não falhou";
        } catch (const HorusErro& e) {
            // Matching ignores case and looks for a fragment only, since the rest of the message
            // may vary. An exception of another type is not caught here and fails the test.
            EXPECT_TRUE(e.Mensagem().contains(S(caso.trecho), Qt::CaseInsensitive)) << e.Mensagem().toStdString();
        }
        // Even when the request did reach the service, as with a delay or an HTTP 500, no protocol
        // may have been handed out.
        EXPECT_EQ(servico.protocolosDados, 0);
    }
}

TEST_F(HorusClienteTest, AmbienteEscolheOHostEUmValorForaDeZeroEUmERecusado)
{
    // Two services listen at once, so the address in the endpoint tells which environment was
    // picked.
    HorusServico producao, homologacao;
    TConfigLocal::SetValue(QStringLiteral("horus_host_producao"), producao.Endereco());
    TConfigLocal::SetValue(QStringLiteral("horus_host_homologacao"), homologacao.Endereco());
    EXPECT_EQ(ObtemServicoHorusAsync(&rede, 1)->Endpoint().toString(), producao.Endereco() + HorusWSAsync::CaminhoEndpoint());
    EXPECT_EQ(ObtemServicoHorusAsync(&rede, 0)->Endpoint().toString(), homologacao.Endereco() + HorusWSAsync::CaminhoEndpoint());
    // With an empty address the client falls back on the configured host, and true selects the
    // homologation one.
    EXPECT_EQ(GetHorusWSAsync(true, QString(), &rede)->Endpoint().port(), homologacao.Porta());
    // The nearest values on either side of the valid 0 and 1; both must throw instead of
    // defaulting to an environment.
    for (int ambiente : {-1, 2}) {
        try {
            ObtemServicoHorusAsync(&rede, ambiente);
            ADD_FAILURE() << ambiente;
        } catch (const HorusErro& e) {
            EXPECT_EQ(e.Mensagem(), S("Hórus: Ambiente indefinido"));
        }
    }
    THorusLote lote;
    lote.registros = {registro(THorusLote::Entrada)};
    auto c = ObtemServicoHorusAsync(&rede, 1);
    c->EnviaLote(lote);
    // Checks real traffic and not just the endpoint: the batch arrives at production and
    // homologation sees nothing.
    EXPECT_EQ(producao.recebidos.size(), 1);
    EXPECT_TRUE(homologacao.recebidos.isEmpty());
}

TEST_F(HorusClienteTest, CopiasDePedidoERespostaSoDoDonoESemCredencial)
{
    HorusServico servico;
    auto c = cliente(servico);
    THorusLote lote;
    lote.registros = {registro(THorusLote::Entrada)};
    c->EnviaLote(lote);
    const QDir pasta(HorusWSAsync::PastaCopias());
    EXPECT_TRUE(pasta.absolutePath().startsWith(dir->path()));
    // The mask keeps only the listed group and other bits, so comparing with an empty set requires
    // every one of them to be off.
    EXPECT_EQ(QFileInfo(pasta.absolutePath()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // The pattern is matched from the start of the name, so replies, which begin with retorno_,
    // are not counted as requests.
    const QStringList pedidos = pasta.entryList({QStringLiteral("informarEntradaMedicamentoEmLote_*.xml")});
    const QStringList respostas = pasta.entryList({QStringLiteral("retorno_informarEntradaMedicamentoEmLote_*.xml")});
    ASSERT_EQ(pedidos.size(), 1);
    ASSERT_EQ(respostas.size(), 1);
    // The prefix has 33 characters, then come 15 variable ones and 4 for ".xml", giving a name of
    // 52.
    EXPECT_EQ(pedidos.first().size(), QStringLiteral("informarEntradaMedicamentoEmLote_").size() + 15 + 4);
    for (const QString& nome : pedidos + respostas) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        const QByteArray texto = f.readAll();
        // The password is sought in both forms it could take, as raw UTF-8 here and inside the
        // Base64 credential below, along with the header's name.
        EXPECT_FALSE(texto.contains(S("s3nh@ç").toUtf8()));
        EXPECT_FALSE(texto.contains("Authorization"));
        EXPECT_FALSE(texto.contains(S("usu:s3nh@ç").toUtf8().toBase64()));
    }
    // An empty file would pass every absence check above, so the request copy must also have
    // content.
    EXPECT_TRUE(QFile(pasta.filePath(pedidos.first())).size() > 0);
}

TEST_F(HorusClienteTest, ConsultasLeemCodigosLongosEInconsistenciasComoTexto)
{
    HorusServico servico;
    servico.situacao = QStringLiteral("AGUARDANDO_REPROCESSAMENTO");
    // The first code does not fit in 32 bits, so it comes through intact only if it is kept as
    // text or in a wider type.
    servico.resultados = {{QStringLiteral("11"), QStringLiteral("5000000000")}, {QStringLiteral("12"), QStringLiteral("7")}};
    // The value looks like markup and the message has an ampersand; both must return as the
    // literal text, not as nested elements.
    servico.inconsistencias = {{QStringLiteral("11"), QStringLiteral("0"), QStringLiteral("nuLote"), QStringLiteral("<b>x</b>"),
                                S("Lote inválido & vencido")}};
    auto c = cliente(servico);
    const THorusProtocolo p{QStringLiteral("PROT9"), QStringLiteral("15-03-2024 10:20:30")};
    const THorusResultado res = c->consultarResultadoProcessamento(p);
    EXPECT_EQ(res.situacaoProcessamento, QStringLiteral("AGUARDANDO_REPROCESSAMENTO"));
    ASSERT_EQ(res.registros.size(), 2);
    EXPECT_EQ(res.registros[0].coRegistroOrigem, QStringLiteral("11"));
    EXPECT_EQ(res.registros[0].coRegistro, QStringLiteral("5000000000"));
    const auto incs = c->consultarInconsistencias(p);
    ASSERT_EQ(incs.size(), 1);
    EXPECT_EQ(incs[0].valor, QStringLiteral("<b>x</b>"));
    EXPECT_EQ(incs[0].mensagem, S("Lote inválido & vencido"));
    EXPECT_EQ(incs[0].campo, QStringLiteral("nuLote"));
    ASSERT_EQ(servico.recebidos.size(), 2);
    // Both queries send the same protocolo element, so the operation names checked after the loop
    // are what tells them apart.
    for (const auto& r : servico.recebidos) {
        EXPECT_TRUE(r.valido) << r.falhaValidacao.toStdString();
        EXPECT_EQ(r.elemento, QStringLiteral("protocolo"));
        EXPECT_TRUE(r.corpo.contains("<nuProtocoloEntrada>PROT9</nuProtocoloEntrada><dtRecebimento>15-03-2024 10:20:30</dtRecebimento>"));
    }
    EXPECT_EQ(servico.recebidos[0].operacao, QStringLiteral("consultarResultadoProcessamento"));
    EXPECT_EQ(servico.recebidos[1].operacao, QStringLiteral("consultarInconsistencias"));
}

TEST_F(HorusClienteTest, SenhasGuardadasProtegidasEUmaEmClaroEProtegidaAoSerLida)
{
    // The update below has no effect on an empty table, so the test stops here if CONFIG has no
    // row.
    const QString versao = db.selectValue(QStringLiteral("select first 1 VERSAO from CONFIG")).toString();
    ASSERT_FALSE(versao.isEmpty());
    // Plants a password in clear text, as well as null ones, to see how reading treats each.
    db.execute(QStringLiteral("update CONFIG set HORUS_AMBIENTE = ?, HORUS_HOM_USUARIO = 'hom', HORUS_HOM_SENHA = 'antiga', "
                              "HORUS_PROD_USUARIO = 'prod', HORUS_PROD_SENHA = null, HORUS_ENC_SENHA = null"),
               {THorusConfig::Homologacao()});
    // Reading also writes: the caller receives the clear password while the column is replaced by
    // its protected form, which the next select confirms.
    THorusParametros p = THorusConfig::Le(db);
    EXPECT_EQ(p.homSenha, QStringLiteral("antiga"));
    // A null column is read as "N", whereas the unset limit stays null.
    EXPECT_EQ(p.encSenha, QStringLiteral("N"));
    EXPECT_TRUE(p.limite.isNull());
    const QString guardada = db.selectValue(QStringLiteral("select HORUS_HOM_SENHA from CONFIG")).toString();
    EXPECT_TRUE(SecretBox::Protegido(guardada));
    EXPECT_FALSE(guardada.contains(QStringLiteral("antiga")));
    EXPECT_EQ(THorusConfig::Credencial(p, THorusConfig::Homologacao()).senha, QStringLiteral("antiga"));

    p.prodSenha = S("nova-senha-ç");
    p.limite = 50;
    p.ambiente = THorusConfig::Producao();
    // Takes the clear password in the structure and protects it on the way to the table; the later
    // read must return it unchanged, accent included.
    THorusConfig::Grava(db, p);
    const QVariantList l = db.select(QStringLiteral("select HORUS_PROD_SENHA, HORUS_LIMITE_REG_CONSULTA, HORUS_AMBIENTE from CONFIG")).first();
    EXPECT_TRUE(SecretBox::Protegido(l[0].toString()));
    EXPECT_EQ(l[1].toInt(), 50);
    const THorusParametros lido = THorusConfig::Le(db);
    EXPECT_EQ(THorusConfig::Credencial(lido, lido.ambiente).usuario, QStringLiteral("prod"));
    EXPECT_EQ(THorusConfig::Credencial(lido, lido.ambiente).senha, S("nova-senha-ç"));
    // The second argument is only a fallback. Here and on the next line it is the opposite of the
    // expected result, so returning it by mistake would show; an empty text gives the fallback
    // itself.
    EXPECT_EQ(THorusConfig::Ambiente(THorusConfig::Producao(), 0), 1);
    EXPECT_EQ(THorusConfig::Ambiente(THorusConfig::Homologacao(), 1), 0);
    EXPECT_EQ(THorusConfig::Ambiente(QString(), 1), 1);
}

} // namespace
