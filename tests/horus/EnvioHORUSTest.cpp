// The send of the batch exporter against our loopback service: the marks and
// the send record of an accepted batch, the failures that leave every row to
// be sent again, the pre-check, and the follow-up of a protocol.
#include "HorusJanelaTest.h"

#include "ReportDocument.h"
#include "ReportPreview.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QAction>
#include <QTabWidget>

namespace {

using horus_teste::S;

// Points the homologation environment at a service run by the test, with known credentials, and
// offers two counters for what a send leaves behind: the marks on the entry rows and the records
// in the history.
class EnvioHORUSTest : public horus_teste::HorusJanelaTest {
protected:
    void SetUp() override
    {
        HorusJanelaTest::SetUp();
        db.execute(S("UPDATE CONFIG SET HORUS_AMBIENTE = ?, HORUS_HOM_USUARIO = 'hom', HORUS_HOM_SENHA = 'senha-hom'"),
                   {THorusConfig::Homologacao()});
        TConfigLocal::SetValue(QStringLiteral("horus_host_homologacao"), servico.Endereco());
        // Keeps the case of a service that answers too late short.
        TConfigLocal::SetValue(QStringLiteral("horus_tempo_limite"), QStringLiteral("2"));
    }
    // FormShow is called by hand because the window is never shown. Tests change the configuration
    // before they call this, so the window starts with the new values.
    std::unique_ptr<TfrmExportacaoHORUSv2> janela()
    {
        auto f = std::make_unique<TfrmExportacaoHORUSv2>();
        f->FormShow(f.get());
        return f;
    }
    // Counts rows by mark and protocol. Without a protocol the query asks for "is null", because a
    // comparison with null never matches in SQL. So marcados("N") also checks that an unsent or
    // released row carries no protocol.
    int marcados(const char* marca, const char* protocolo = nullptr)
    {
        return protocolo ? db.selectValue(S("select count(*) from ENTRADAS2 where ENVIADO_HORUS = ? and PROTOCOLO_HORUS = ?"),
                                          {S(marca), S(protocolo)}).toInt()
                         : db.selectValue(S("select count(*) from ENTRADAS2 where ENVIADO_HORUS = ? and PROTOCOLO_HORUS is null"),
                                          {S(marca)}).toInt();
    }
    int historicos() { return db.selectValue(S("select count(*) from HORUS_WS_RETORNO")).toInt(); }
    HorusServico servico;
};

// With 120 rows and a limit of 50, the sends take 50 and 50 and the last query finds 20. After the
// first send the counts are 50 marked with PROT1 and 70 still free.
TEST_F(EnvioHORUSTest, LimiteDe50EnviaOs50MarcaRegistraEAProximaConsultaTrazOsSeguintes)
{
    // Set before the window is created and queried.
    db.execute(S("UPDATE CONFIG SET HORUS_LIMITE_REG_CONSULTA = 50"));
    entrada(1, "2024-03-05", "Compra", 120);
    auto f = janela();
    consulta(*f, "03/2024", 1);
    ASSERT_EQ(f->cdsEntradas->RecordCount(), 50);
    dialogs->clear();
    f->btnEnviarClick();
    EXPECT_EQ(dialogs->lastText(), S("Protocolo: PROT1\r\nRecebimento: 15-03-2024 10:20:30"));
    EXPECT_EQ(marcados("S", "PROT1"), 50);
    EXPECT_EQ(marcados("N"), 70);
    const auto h = db.select(S("select PROTOCOLO, METODO, COMPETENCIA_MES, COMPETENCIA_ANO, AMBIENTE, HORUS_USUARIO, "
                               "DT_RECEBIMENTO_PROTOCOLO, DT_ENVIO, STATUS_PROCESSAMENTO, COD_HORUS_WS_RETORNO from HORUS_WS_RETORNO"));
    // One history row per accepted send. Its fields are checked one by one because the follow-up
    // of a protocol works from this record.
    ASSERT_EQ(h.size(), 1);
    EXPECT_EQ(h[0][0].toString(), S("PROT1"));
    EXPECT_EQ(h[0][1].toString(), S("Entrada de Medicamentos"));
    EXPECT_EQ(h[0][2].toInt(), 3);
    EXPECT_EQ(h[0][3].toInt(), 2024);
    EXPECT_EQ(h[0][4].toString(), THorusConfig::Homologacao());
    EXPECT_EQ(h[0][5].toString(), S("hom"));
    EXPECT_EQ(h[0][6].toDateTime(), QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30)));
    EXPECT_FALSE(h[0][7].isNull());
    // The status stays null until the protocol is followed up. The history filter counts such a
    // row as waiting.
    EXPECT_TRUE(h[0][8].isNull());
    EXPECT_FALSE(h[0][9].isNull());
    // The grid now shows the next 50, which the next send takes.
    EXPECT_EQ(f->cdsEntradas->RecordCount(), 50);
    // Sent without a new query by the user: the window refreshed its rows after the first send, so
    // the second takes the next 50 and not the same ones.
    f->btnEnviarClick();
    EXPECT_EQ(marcados("S", "PROT2"), 50);
    consulta(*f, "03/2024", 1);
    EXPECT_EQ(f->cdsEntradas->RecordCount(), 20);
    ASSERT_EQ(servico.recebidos.size(), 2);
    EXPECT_TRUE(servico.TodosValidos());
    // HTTP Basic authentication sends the Base64 form of user and password joined by a colon, here
    // those stored for the homologation environment.
    EXPECT_EQ(servico.recebidos[0].authorization, "Basic " + QByteArray("hom:senha-hom").toBase64());
    EXPECT_EQ(QString::fromUtf8(servico.recebidos[0].corpo).count(S("<registro>")), 50);
}

// Whatever goes wrong before a protocol arrives, the rows must stay free to be sent again, no
// history may be written and the window must remain usable.
TEST_F(EnvioHORUSTest, FalhaAntesDoProtocoloNaoGravaNadaEOEnvioSeguinteFunciona)
{
    entrada(1, "2024-03-05", "Compra", 3);
    const struct {
        const char* nome;
        HorusServico::Modo modo;
        bool fecha;
    } casos[] = {
        {"conexão recusada", HorusServico::Responde, true},
        {"sem resposta no tempo", HorusServico::Atrasa, false},
        {"HTTP 500", HorusServico::ErroHttp, false},
        {"falha SOAP", HorusServico::FalhaSoap, false},
        {"resposta ilegível", HorusServico::Ilegivel, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A service per case, so a closed or slow one cannot affect the next case, and the
        // fixture's own service receives nothing until the end.
        HorusServico local;
        local.modo = c.modo;
        TConfigLocal::SetValue(QStringLiteral("horus_host_homologacao"), local.Endereco());
        // The address was stored while the service was still open. Closing it now leaves the
        // window with an address where nobody answers.
        if (c.fecha) local.Fecha();
        auto f = janela();
        consulta(*f, "03/2024", 1);
        dialogs->clear();
        f->btnEnviarClick();
        // The start is compared because the rest differs by case. The loop after it makes sure
        // that no English text of the network layer reaches the user.
        EXPECT_TRUE(dialogs->lastText().startsWith(S("Erro: "))) << dialogs->lastText().toStdString();
        // In Portuguese: the transport's English words stay in the error record.
        for (const char* ingles : {"Error transferring", "server replied", "Internal Server Error", "Connection refused"})
            EXPECT_FALSE(dialogs->lastText().contains(S(ingles))) << dialogs->lastText().toStdString();
        if (c.modo == HorusServico::ErroHttp)
            EXPECT_EQ(dialogs->lastText(), S("Erro: Hórus: o serviço respondeu com erro (HTTP 500)."));
        // Still marked "N" and without a protocol, so the next query offers the 3 rows again.
        EXPECT_EQ(marcados("N"), 3);
        EXPECT_EQ(historicos(), 0);
        // The sending state must end on the error path too, and the close button must be enabled
        // again.
        EXPECT_FALSE(f->Enviando);
        EXPECT_TRUE(f->btnFechar->isEnabled());
    }
    TConfigLocal::SetValue(QStringLiteral("horus_host_homologacao"), servico.Endereco());
    auto f = janela();
    consulta(*f, "03/2024", 1);
    f->btnEnviarClick();
    // The fixture's service gives PROT1, its first protocol, which confirms that none of the
    // failed attempts reached it. The same 3 rows are now sent and recorded once.
    EXPECT_EQ(marcados("S", "PROT1"), 3);
    EXPECT_EQ(historicos(), 1);
}

// An entry type with no counterpart in the service stops the send before anything goes out. The
// window then turns to the page where the inconsistencies can be printed.
TEST_F(EnvioHORUSTest, PreVerificacaoComLinhasMostraAPaginaDeInconsistenciasENadaEnvia)
{
    entrada(1, "2024-03-05", "Outro tipo", 2);
    auto f = janela();
    consulta(*f, "03/2024", 1);
    dialogs->clear();
    f->btnEnviarClick();
    EXPECT_EQ(dialogs->lastText(), S("Os dados a serem enviados estão inconsistentes.\r\n\r\nPor favor, verifique o relatório de "
                                     "inconsistência para detalhar os erros e tente novamente."));
    EXPECT_EQ(f->PageControl1->currentWidget(), f->tsInconsistencias);
    EXPECT_TRUE(servico.recebidos.isEmpty());
    EXPECT_EQ(marcados("N"), 2);

    // The page prints the pre-check of the competence.
    f->edtCompIncons->setText(S("03/2024"));
    f->cbxTipoIncons->setCurrentText(S("Entrada de Medicamentos"));
    // Has to exist before the print button is pressed, since it collects the previews made while
    // it is there.
    RecordingReportOutput saida;
    f->btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_TRUE(saida.previewed.back()->text().contains(S("tipo de entrada sem correspondente no Hórus (Outro tipo)")));
    // Without a competence the page asks for one instead of printing.
    f->edtCompIncons->clear();
    dialogs->clear();
    f->btnImprimirClick();
    EXPECT_EQ(dialogs->lastText(), S("Informe a Competência corretamente\r\n"));
    EXPECT_EQ(dialogs->shown.last().caption, S("Informação"));
}

// The checks before a send run in steps: first there must be a query result, then an environment,
// then its credentials. A missing item stops the send with a message of its own.
TEST_F(EnvioHORUSTest, SemLinhasOuSemParametrosNadaEEnviado)
{
    auto f = janela();
    dialogs->clear();
    f->btnEnviarClick();
    EXPECT_EQ(dialogs->lastText(), S("Favor realizar uma consulta selecionando \r\ncompetência e tipo de envio."));
    // Rows are needed from here on, otherwise the message about the missing query would come first
    // and hide the one about the parameters.
    entrada(1, "2024-03-05", "Compra", 1);
    consulta(*f, "03/2024", 1);
    f->edtHomSenha->clear();
    dialogs->clear();
    f->btnEnviarClick();
    EXPECT_EQ(dialogs->lastText(), S("Informe os seguintes dados: \r\n - Senha do ambiente de homologação\r\n"));
    EXPECT_EQ(f->PageControl1->currentWidget(), f->tsParametros);
    // With no environment chosen, the message asks for that alone. The password is still empty but
    // is not listed, as the window cannot tell which environment's password it needs.
    f->cbxAmbiente->setCurrentIndex(-1);
    f->btnEnviarClick();
    EXPECT_EQ(dialogs->lastText(), S("Informe os seguintes dados: \r\nInforme o ambiente\r\n"));
    EXPECT_TRUE(servico.recebidos.isEmpty());
    EXPECT_EQ(marcados("N"), 1);
}

// A receipt date that cannot be parsed must not cost the protocol: the batch was accepted, and
// rows left unmarked would be sent twice.
TEST_F(EnvioHORUSTest, RecebimentoIlegivelAindaRegistraEMarcaEOAcompanhamentoUsaOTextoRecebido)
{
    servico.dtRecebimento = S("quinze de março");
    entrada(1, "2024-03-05", "Compra", 2);
    auto f = janela();
    consulta(*f, "03/2024", 1);
    f->btnEnviarClick();
    EXPECT_EQ(marcados("S", "PROT1"), 2);
    const auto h = db.select(S("select DT_RECEBIMENTO_PROTOCOLO, DT_RECEBIMENTO_TEXTO from HORUS_WS_RETORNO"));
    ASSERT_EQ(h.size(), 1);
    // The date column stays null and the text column keeps the service's words unchanged.
    EXPECT_TRUE(h[0][0].isNull());
    EXPECT_EQ(h[0][1].toString(), S("quinze de março"));
    // With the competence cleared, the search still finds the record.
    f->edtCompHist->clear();
    f->btnConsHistClick();
    ASSERT_EQ(f->cdsHistorico->RecordCount(), 1);
    f->pItemConsSitProtocoloClick();
    // One request for the send and two for the follow-up.
    ASSERT_EQ(servico.recebidos.size(), 3);
    // Index 1 is the first request of the follow-up. It hands the receipt text back as it came,
    // which would be impossible if only the parsed date had been kept.
    EXPECT_TRUE(servico.recebidos[1].corpo.contains(S("<dtRecebimento>quinze de março</dtRecebimento>").toUtf8()));
}

// Follows a batch of 3 rows of which one is accepted and two are refused. The accepted row gets
// its record code, the refused ones become free again, and the explanation is stored in the
// history.
TEST_F(EnvioHORUSTest, AcompanhamentoGuardaCodigosLongosLiberaInconsistentesEGuardaOTexto)
{
    entrada(1, "2024-03-05", "Compra", 3);
    // Ordered by key, so k1, k2 and k3 match the order of the text blocks expected below.
    const auto chaves = db.select(S("select CODENTR2 from ENTRADAS2 order by CODENTR2"));
    const QString k1 = chaves[0][0].toString(), k2 = chaves[1][0].toString(), k3 = chaves[2][0].toString();
    auto f = janela();
    consulta(*f, "03/2024", 1);
    f->btnEnviarClick();
    ASSERT_EQ(marcados("S", "PROT1"), 3);

    servico.situacao = QStringLiteral("FINALIZADO");
    // 5000000000 is above 4294967295, the largest unsigned 32-bit value, so a code kept in 32 bits
    // anywhere on the way would come back changed.
    servico.resultados = {{k3, QStringLiteral("5000000000")}};
    // The values contain angle brackets and an ampersand. They have to survive the XML of the
    // reply and end up as plain characters in the stored text.
    servico.inconsistencias = {{k1, QStringLiteral("0"), QStringLiteral("nuLote"), QStringLiteral("<b>L1</b>"), S("Lote inválido")},
                               {k2, QStringLiteral("0"), QStringLiteral("qtProduto"), QStringLiteral("3"), S("Quantidade & saldo")}};
    // The follow-up works on the history list, so the list is loaded first.
    f->edtCompHist->setText(S("03/2024"));
    f->btnConsHistClick();
    dialogs->clear();
    f->pItemConsSitProtocoloClick();
    EXPECT_EQ(dialogs->lastText(), S("Atenção: O Hórus retornou algumas inconsistências. \r\nOs registros inconsistentes já estão "
                                     "disponíveis para reenvio. \r\nPor favor, corrija as inconsistências e envie novamente."));
    EXPECT_EQ(db.selectValue(S("select COD_REGISTRO_HORUS from ENTRADAS2 where CODENTR2 = ?"), {k3}).toString(), S("5000000000"));
    // k1 and k2 are back to "N" and their protocol is cleared, while k3 keeps its mark and PROT1.
    EXPECT_EQ(marcados("N"), 2);
    EXPECT_EQ(marcados("S", "PROT1"), 1);
    const auto h = db.select(S("select STATUS_PROCESSAMENTO, XML_INCONS_ARQ from HORUS_WS_RETORNO")).first();
    EXPECT_EQ(h[0].toString(), S("Finalizado"));
    const QString linha = QString(98, QLatin1Char('-'));
    // One block per inconsistency, made of the entry code, the row key, field, value and message,
    // and closed by 98 dashes and a blank line. Line ends are CRLF in the database.
    EXPECT_EQ(h[1].toString(), S("Cód. Entrada: 1\r\nCódigo: ") + k1 + S("\r\nCampo: nuLote\r\nValor: <b>L1</b>\r\nMensagem: Lote inválido\r\n") +
                                   linha + S("\r\n\r\nCód. Entrada: 1\r\nCódigo: ") + k2 +
                                   S("\r\nCampo: qtProduto\r\nValor: 3\r\nMensagem: Quantidade & saldo\r\n") + linha + S("\r\n\r\n"));
    // The text shows as plain text, and the released rows are on show again.
    EXPECT_EQ(f->memoInconsistencias->toPlainText(), h[1].toString().replace(S("\r\n"), S("\n")));
    // The send grid was queried again after the release and shows the two rows ready to be sent.
    EXPECT_EQ(f->cdsEntradas->RecordCount(), 2);
    EXPECT_TRUE(f->PItemCopyInconsistClipBrd->isEnabled());

    // A consultation without inconsistencies stores its text and says nothing.
    servico.inconsistencias.clear();
    dialogs->clear();
    // A second follow-up of the same protocol replaces the text stored by the first.
    f->pItemConsSitProtocoloClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(db.selectValue(S("select XML_INCONS_ARQ from HORUS_WS_RETORNO")).toString(), S("Sem inconsistências."));
}

// A stock position is a total and not a set of entry rows, so its follow-up has no row to mark or
// release. It still has to store status and text in the history.
TEST_F(EnvioHORUSTest, PosicaoDeEstoqueNaoMarcaNadaESeusBlocosTemCodigoZero)
{
    // The stock row is the whole input of this test; no entry is created.
    db.execute(S("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (10, 'L1', '2026-01-31', 5, 10)"));
    auto f = janela();
    consulta(*f, "02/2024", 4);
    f->btnEnviarClick();
    ASSERT_EQ(historicos(), 1);
    EXPECT_EQ(servico.recebidos.last().operacao, S("informarPosicaoEstoqueEmLote"));
    servico.resultados = {{QStringLiteral("10"), QStringLiteral("77")}};
    // The reply names product 10 and the code 0.
    servico.inconsistencias = {{QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("qtProduto"), QStringLiteral("10"), S("Saldo")}};
    // The status is still waiting, yet the inconsistencies that came with it are read and stored.
    servico.situacao = QStringLiteral("AGUARDANDO");
    f->edtCompHist->setText(S("02/2024"));
    f->btnConsHistClick();
    f->pItemConsSitProtocoloClick();
    const auto h = db.select(S("select STATUS_PROCESSAMENTO, XML_INCONS_ARQ, METODO from HORUS_WS_RETORNO")).first();
    EXPECT_EQ(h[0].toString(), S("Aguardando"));
    // The block starts directly with the code 0. The line with the entry code, present in blocks
    // for entries, is missing here.
    EXPECT_TRUE(h[1].toString().startsWith(S("Código: 0\r\nCampo: qtProduto\r\n"))) << h[1].toString().toStdString();
    EXPECT_EQ(h[2].toString(), S("Posição de Estoque"));
}

// Each row differs from row A in one respect, so a protocol that turns up wrongly tells which
// condition of the filter failed.
TEST_F(EnvioHORUSTest, HistoricoAguardandoIncluiStatusNuloDaCompetenciaETipo)
{
    // A has no status, B is waiting, C is finished, D is of another kind, E of another month, F is
    // marked as deleted, and the last has no protocol.
    for (const char* sql : {
             "INSERT INTO HORUS_WS_RETORNO (PROTOCOLO, METODO, COMPETENCIA_MES, COMPETENCIA_ANO) VALUES ('A', 'Entrada de Medicamentos', 3, 2024)",
             "INSERT INTO HORUS_WS_RETORNO (PROTOCOLO, METODO, COMPETENCIA_MES, COMPETENCIA_ANO, STATUS_PROCESSAMENTO) "
             "VALUES ('B', 'Entrada de Medicamentos', 3, 2024, 'Aguardando')",
             "INSERT INTO HORUS_WS_RETORNO (PROTOCOLO, METODO, COMPETENCIA_MES, COMPETENCIA_ANO, STATUS_PROCESSAMENTO) "
             "VALUES ('C', 'Entrada de Medicamentos', 3, 2024, 'Finalizado')",
             "INSERT INTO HORUS_WS_RETORNO (PROTOCOLO, METODO, COMPETENCIA_MES, COMPETENCIA_ANO) VALUES ('D', 'Saída - Diversas', 3, 2024)",
             "INSERT INTO HORUS_WS_RETORNO (PROTOCOLO, METODO, COMPETENCIA_MES, COMPETENCIA_ANO) VALUES ('E', 'Entrada de Medicamentos', 4, 2024)",
             "INSERT INTO HORUS_WS_RETORNO (PROTOCOLO, METODO, COMPETENCIA_MES, COMPETENCIA_ANO, SYS_USR_DEL) "
             "VALUES ('F', 'Entrada de Medicamentos', 3, 2024, 'X')",
             "INSERT INTO HORUS_WS_RETORNO (METODO, COMPETENCIA_MES, COMPETENCIA_ANO) VALUES ('Entrada de Medicamentos', 3, 2024)",
         })
        db.execute(QString::fromUtf8(sql));
    auto f = janela();
    const struct {
        const char* tipo;
        const char* status;
        QStringList protocolos;
    } casos[] = {
        {"Entrada de Medicamentos", "Aguardando", {"A", "B"}},
        {"Entrada de Medicamentos", "Finalizado", {"C"}},
        {"Entrada de Medicamentos", "Todos", {"A", "B", "C"}},
        {"Todos", "Aguardando", {"A", "B", "D"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.status);
        f->edtCompHist->setText(S("03/2024"));
        f->cbxTipoHist->setCurrentText(S(c.tipo));
        f->cbxStatusHist->setCurrentText(S(c.status));
        f->btnConsHistClick();
        QStringList lidos;
        // Rows are read by index, without relying on the current record of the list.
        for (int i = 0; i < f->cdsHistorico->RecordCount(); ++i)
            lidos << f->cdsHistorico->RowValue(i, f->cdsHistorico->FieldByName(S("PROTOCOLO"))->Index()).toString();
        // Sorted before comparing, so the test does not fix the order in which the window lists
        // the history.
        lidos.sort();
        EXPECT_EQ(lidos, c.protocolos);
        // The counter on the window must agree with the rows listed.
        EXPECT_EQ(f->edtQtdRegHist->text(), QString::number(c.protocolos.size()));
    }
}

} // namespace

// Releasing a row for re-sending that the database refuses: a named
// exception in its own words, any other error only as the system's message.
TEST_F(EnvioHORUSTest, ALiberacaoRecusadaNaoMostraOTextoDoBanco)
{
    // The two rows start out marked as sent, since a release applies to rows in that state.
    entrada(1, "2024-03-05", "Compra", 2, "'S'", 10);
    const qint64 linha = db.selectValue(S("select first 1 CODENTR2 from ENTRADAS2")).toLongLong();
    // Created once, ahead of the trigger whose body names it.
    db.execute(S("CREATE EXCEPTION E_TESTE_LIBERA 'Registro em auditoria'"));
    auto f = janela();
    struct Caso {
        const char* corpo;
        const char* mensagem;
    };
    // The first body raises the named exception, whose text was written for users and is shown
    // after the general message. The second divides by zero, an error of the database engine, so
    // its text must be kept from the user and the general message stands alone.
    for (const Caso& c : {Caso{"EXCEPTION E_TESTE_LIBERA;", "Não foi possível executar a operação.\r\nMensagem: Registro em auditoria"},
                          Caso{"NEW.CODPECA = 1 / 0;", "Não foi possível executar a operação."}}) {
        SCOPED_TRACE(c.corpo);
        // The trigger refuses the UPDATE that a release has to make. CREATE OR ALTER lets the
        // second case replace the body of the first.
        db.execute(S("CREATE OR ALTER TRIGGER TG_TESTE_LIBERA FOR ENTRADAS2 BEFORE UPDATE AS BEGIN %1 END").arg(S(c.corpo)));
        dialogs->clear();
        f->LiberaReenvio(1, linha);
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        // The refused update must leave the row marked as sent. A row shown or stored as free
        // would be offered for sending again.
        EXPECT_EQ(db.selectValue(S("select ENVIADO_HORUS from ENTRADAS2 where CODENTR2 = ?"), {linha}).toString(), S("S"));
    }
}
