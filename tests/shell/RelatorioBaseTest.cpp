// Report bases: the standard frame and its parameters, the selection window
// base, the list report base with its preview helpers, the code-list
// procedure of the report queries, and the justified memo and label.
#include "TestDb.h"

#include "ReportExport.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UQRECC.h"
#include "UffmRelatorio.h"
#include "fCustomRel.h"
#include "fSelRelBase.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPushButton>

#include <stdexcept>

namespace {

// The colour lets a test tell which picture reached the report. PNG loses nothing, so a pixel read
// back has exactly this colour.
QByteArray png(const QColor& cor)
{
    QImage img(6, 6, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// Puts the lines of all pages into one list, so that positions run on from one page to the next.
QStringList linhas(const TReportDocument& doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p) out << doc.pageLines(p);
    return out;
}

// Looks for a piece of text inside the lines, for cases where a line also holds other cells or its
// position is not part of the test.
bool contem(const QStringList& lista, const QString& trecho)
{
    for (const QString& l : lista)
        if (l.contains(trecho)) return true;
    return false;
}

// The message of an exception raised by the call ("" when none).
template <typename F>
QString erroDe(F&& chamada)
{
    // The first handler that fits is the one that runs, so ERelatorio stays ahead of the general
    // one. Its message comes back bare, while another exception gets a prefix. An error of the
    // wrong type therefore cannot match an expected message by having the same words.
    try {
        chamada();
    } catch (const ERelatorio& e) {
        return e.Mensagem();
    } catch (const std::exception& e) {
        return QStringLiteral("outra exceção: ") + QString::fromUtf8(e.what());
    }
    return QString();
}

} // namespace

// ================================================================ standard frame

class RelatorioPadraoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        db.execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA MUNICIPAL DE SERRA AZUL')"));
        // CONFIG already has its row, so this is an update, while PREFEITURA gets its row from the
        // insert above. Both must be there for the joined query below to return anything.
        db.execute(QStringLiteral("UPDATE CONFIG SET DIZER = ?, FIGURA = ?"),
                   {QStringLiteral("Saúde é compromisso de todos"), png(Qt::blue)});
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        prefeitura = new TClientDataSet(&dono, QStringLiteral("qryPrefeitura"));
        prefeitura->SetConnection(&dmConexao->SQLConexao);
        // The cross join gives one row when both tables have one, and none when either is empty.
        // The frame looks for the picture under the name brasao, so the alias must stay.
        prefeitura->CommandText =
            QStringLiteral("select p.nome, c.dizer, c.figura as brasao from config c cross join prefeitura p");
    }

    QObject dono;
    TClientDataSet* prefeitura = nullptr;
};

TEST_F(RelatorioPadraoTest, ParametrosRecusamRelatorioTituloOuDadosAusentes)
{
    TffmRelorioPadrao frame;
    // The combinations with two bad values show the order of the checks: report, then title, then
    // data. A null report with a blank title complains of the report, and null data with an empty
    // title complains of the title. A title of spaces and tabs counts as missing.
    struct Caso {
        TReport* relatorio;
        TClientDataSet* dados;
        QString titulo;
        QString mensagem;
    } casos[] = {
        {nullptr, prefeitura, QStringLiteral("Título"), QStringLiteral("Relatório informado é inválido.")},
        // the report is checked before the title
        {nullptr, prefeitura, QStringLiteral("   "), QStringLiteral("Relatório informado é inválido.")},
        {&frame.frxReport, prefeitura, QStringLiteral("  \t "), QStringLiteral("É necessário informar o título do relatório.")},
        {&frame.frxReport, nullptr, QString(), QStringLiteral("É necessário informar o título do relatório.")},
        {&frame.frxReport, nullptr, QStringLiteral("Título"), QStringLiteral("Dataset com dados da prefeita é inválido.")},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(erroDe([&] { TParamsRelatorio p(c.relatorio, c.dados, c.titulo); }), c.mensagem) << c.titulo.toStdString();

    TParamsRelatorio p(&frame.frxReport, prefeitura, QStringLiteral("Pacientes por bairro"));
    EXPECT_EQ(p.Relatorio, &frame.frxReport);
    EXPECT_EQ(p.DadosPrefeitura, prefeitura);
    EXPECT_EQ(p.Titulo, QStringLiteral("Pacientes por bairro"));
    // Period and striping are optional. They start empty and off, and the caller sets them after
    // construction.
    EXPECT_TRUE(p.Periodo.isEmpty());
    EXPECT_FALSE(p.Zebrado);
}

TEST_F(RelatorioPadraoTest, ConfiguraPreencheOCabecalhoERodapeEListraAsLinhasImpares)
{
    // A fresh frame is built for each pass, because ConfiguraRelatorio writes into the items of
    // the frame and the first pass would otherwise show through in the second.
    for (bool zebrado : {true, false}) {
        TffmRelorioPadrao frame;
        // The frame brings the heading and the footer, and the report adds its own fields to the
        // data band before it is rendered.
        frame.frxBndDados->AddField(0, 0, 60, 4, QStringLiteral("NOME"));
        TParamsRelatorio p(&frame.frxReport, prefeitura, QStringLiteral("Pacientes por bairro"));
        p.Periodo = QStringLiteral("Período: 01/03/2024 até 31/03/2024");
        p.Zebrado = zebrado;
        frame.ConfiguraRelatorio(&p);

        EXPECT_EQ(frame.frxReport.Caption, QStringLiteral("Pacientes por bairro"));
        EXPECT_FALSE(frame.frxImgBrasao->Picture.isNull());
        // The picture is blue in the database, so this pixel shows that the column was decoded and
        // not just that some image is present.
        EXPECT_EQ(frame.frxImgBrasao->Picture.pixelColor(0, 0), QColor(Qt::blue));
        EXPECT_TRUE(frame.frxMemZebrado->Text.isEmpty());
        EXPECT_EQ(frame.frxMemZebrado->Visible, zebrado);

        TListReportSource fonte({QStringLiteral("NOME")},
                                {{QStringLiteral("Ana")}, {QStringLiteral("Bruno")}, {QStringLiteral("Carla")}});
        const auto doc = frame.frxReport.Render(fonte);
        const QStringList texto = linhas(*doc);
        EXPECT_EQ(texto.mid(0, 4), QStringList({QStringLiteral("PREFEITURA MUNICIPAL DE SERRA AZUL"),
                                                QStringLiteral("Saúde é compromisso de todos"),
                                                QStringLiteral("Pacientes por bairro"),
                                                QStringLiteral("Período: 01/03/2024 até 31/03/2024")}));
        EXPECT_EQ(texto.mid(4, 3), QStringList({"Ana", "Bruno", "Carla"}));
        // Four heading lines, three names and two footer lines make nine. That puts the issue line
        // at index 7 and the installation's text at index 8.
        ASSERT_EQ(texto.size(), 9);
        EXPECT_EQ(texto.last(), QStringLiteral("Morvexa"));   // the installation's footer text
        // The date is that of the session, taken from dmGeral. What stands between it and the page
        // number is not compared.
        EXPECT_TRUE(texto[7].startsWith(
            QStringLiteral("Emitido em ") + dmGeral->DataSessao.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ')))
            << texto[7].toStdString();
        EXPECT_TRUE(texto[7].endsWith(QStringLiteral(" | Página 1 de 1")));

        // Lines 1 and 3 are shaded, line 2 is not.
        int listras = 0;
        // Stripes leave no text, so they are counted among the drawing operations of page 0:
        // rectangles filled with the stripe grey. Three data lines give two stripes, or none when
        // striping is off.
        for (const TReportOp* op = doc->opsBegin(0); op != doc->opsEnd(0); ++op)
            if (op->kind == TReportOpKind::Rect && doc->style(op->style).brush == QColor(0xE3, 0xE3, 0xE3)) ++listras;
        EXPECT_EQ(listras, zebrado ? 2 : 0);
    }
}

TEST_F(RelatorioPadraoTest, BrasaoAusenteLimpaAFiguraEObjetosAusentesOuDeOutraClasseSaoIgnorados)
{
    db.execute(QStringLiteral("UPDATE CONFIG SET FIGURA = NULL"));
    TffmRelorioPadrao frame;
    // A red picture is put in first. Finding it gone afterwards shows that a null column clears an
    // old picture and does not merely leave the item alone.
    frame.frxImgBrasao->Picture = QImage::fromData(png(Qt::red));
    TParamsRelatorio p(&frame.frxReport, prefeitura, QStringLiteral("Famílias"));
    frame.ConfiguraRelatorio(&p);
    EXPECT_TRUE(frame.frxImgBrasao->Picture.isNull());

    // A layout of its own: no period, no footer, and a text where the
    // coat of arms would be.
    TReport proprio;
    TReportBand& titulo = proprio.TitleBand(20);
    // This item has the name of the picture but is a text. The configuration must look at the
    // class as well as the name, and so its text stays as it was.
    titulo.AddLabel(0, 0, 100, 5, QStringLiteral("brasão?")).named(QStringLiteral("frxImgBrasao"));
    titulo.AddLabel(0, 6, 100, 5, QString()).named(QStringLiteral("frxMemTituloRelatorio"));
    TParamsRelatorio q(&proprio, prefeitura, QStringLiteral("Famílias"));
    // The period is set although this layout has no item to show it. The missing item is passed
    // over without an error, and the title is still filled in.
    q.Periodo = QStringLiteral("Período: 01/01/2024 até 31/01/2024");
    EXPECT_EQ(erroDe([&] { frame.ConfiguraRelatorio(&q); }), QString());
    EXPECT_EQ(proprio.FindItem(QStringLiteral("frxMemTituloRelatorio"))->Text, QStringLiteral("Famílias"));
    EXPECT_EQ(proprio.FindItem(QStringLiteral("frxImgBrasao"))->Text, QStringLiteral("brasão?"));
}

TEST_F(RelatorioPadraoTest, FalhasDaConfiguracaoTrazemAMensagemCerta)
{
    TffmRelorioPadrao frame;
    EXPECT_EQ(erroDe([&] { frame.ConfiguraRelatorio(nullptr); }),
              QStringLiteral("Parâmetros para configuração do relatório são inválidos."));
    EXPECT_EQ(erroDe([&] { frame.ImprimeRelatorio(nullptr); }),
              QStringLiteral("Parâmetros para configuração do relatório são inválidos."));

    TParamsRelatorio p(&frame.frxReport, prefeitura, QStringLiteral("Famílias"));
    // The constructor refuses null data, but the field can be changed later, so ConfiguraRelatorio
    // checks it again. This message comes without the "Erro ao tentar configurar" prefix that the
    // failures below carry.
    p.DadosPrefeitura = nullptr;
    EXPECT_EQ(erroDe([&] { frame.ConfiguraRelatorio(&p); }), QStringLiteral("Dataset com dados da prefeitura é inválido."));

    // A query without the coat of arms column: the field error, prefixed.
    TClientDataSet semBrasao(&dono, QStringLiteral("qrySemBrasao"));
    semBrasao.SetConnection(&dmConexao->SQLConexao);
    semBrasao.CommandText = QStringLiteral("select p.nome, c.dizer from config c cross join prefeitura p");
    p.DadosPrefeitura = &semBrasao;
    // Just the prefix is compared, as the rest is the text of the field error itself.
    EXPECT_TRUE(erroDe([&] { frame.ConfiguraRelatorio(&p); })
                    .startsWith(QStringLiteral("Erro ao tentar configurar o relatório.\r\n")));

    // With no row in PREFEITURA the joined query is empty. The configuration fails inside
    // ImprimeRelatorio, which must then stop before it makes a preview.
    db.execute(QStringLiteral("DELETE FROM PREFEITURA"));
    p.DadosPrefeitura = prefeitura;
    RecordingReportOutput saida;
    EXPECT_EQ(erroDe([&] { frame.ImprimeRelatorio(&p); }),
              QStringLiteral("Erro ao tentar configurar o relatório.\r\nDados da prefeitura não estão configurados no sistema!"));
    EXPECT_TRUE(saida.previewed.empty());
}

TEST_F(RelatorioPadraoTest, ImprimeMostraUmaPreviaNovaACadaVez)
{
    RecordingReportOutput saida;
    TffmRelorioPadrao frame;
    frame.frxBndDados->AddField(0, 0, 60, 4, QStringLiteral("NOME"));
    TParamsRelatorio p(&frame.frxReport, prefeitura, QStringLiteral("Famílias"));
    // Frame and parameters are used twice with a new data source each time. The second document
    // must hold the same two names on one page, with nothing carried over from the first.
    for (int vez = 0; vez < 2; ++vez) {
        TListReportSource fonte({QStringLiteral("NOME")}, {{QStringLiteral("Ana")}, {QStringLiteral("Bruno")}});
        frame.ImprimeRelatorio(&p, &fonte);
    }
    ASSERT_EQ(saida.previewed.size(), 2u);
    for (const auto& doc : saida.previewed) {
        EXPECT_EQ(doc->caption(), QStringLiteral("Famílias"));
        EXPECT_EQ(doc->pageCount(), 1);
        EXPECT_EQ(doc->detailRows(), QVector<QStringList>({{"Ana"}, {"Bruno"}}));
    }
}

// ================================================================ selection window base

namespace {

// Records how the base window runs a print job: how often pImprimir is called, whether the button
// was disabled meanwhile, and what happens when the job throws.
class TfrmSelRelTeste : public TfrmSelRelBase {
public:
    int execucoes = 0;
    bool desabilitadoDurante = false;
    bool falha = false;
    void pImprimir() override
    {
        ++execucoes;
        desabilitadoDurante = !btnImprimir->isEnabled();
        // A disabled button ignores click(), so the count stays at 1. If the base left it enabled,
        // this line would start pImprimir again from within itself.
        btnImprimir->click();   // a second press while the first runs
        // Thrown last, so that the count and the state of the button are already recorded when the
        // error leaves the method.
        if (falha) throw std::runtime_error("falhou");
    }
};

} // namespace

TEST(SelRelBaseTest, DesenhoDaJanela)
{
    TfrmSelRelBase form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("frmSelRelBase"));
    EXPECT_EQ(form.btnImprimir->text(), QStringLiteral("Imprimir"));
    EXPECT_EQ(form.btnFechar->text(), QStringLiteral("Fechar"));
    // The window is never shown here, so plain visibility would be false in any case. isVisibleTo
    // tells whether the frame would appear once the window did.
    EXPECT_FALSE(form.ffmRelorioPadrao1->isVisibleTo(&form));
    EXPECT_EQ(form.btnImprimir->nextInFocusChain(), form.btnFechar);
    form.pImprimir();   // empty in the base
}

TEST(SelRelBaseTest, ImprimirRodaUmaVezComOBotaoDesabilitadoEReabilitaMesmoComErro)
{
    for (bool falha : {false, true}) {
        TfrmSelRelTeste form;
        form.falha = falha;
        // The failing job is started by calling the handler itself. Qt does not support an
        // exception that passes through a signal on its way out, which is what a click would
        // cause.
        if (falha) EXPECT_THROW(form.btnImprimirClick(), std::runtime_error);
        else form.btnImprimir->click();
        EXPECT_EQ(form.execucoes, 1);
        EXPECT_TRUE(form.desabilitadoDurante);
        // The button must come back after the error as well, or the user could not print again
        // from the same window.
        EXPECT_TRUE(form.btnImprimir->isEnabled());
    }
}

TEST(SelRelBaseTest, RotinasDeParametro)
{
    TClientDataSet q;
    const QDateTime vazia;
    const QDateTime dia(QDate(2024, 3, 15), QTime(14, 30));
    // In the text, number and date routines the last argument is the value that stands for "not
    // filled in", and a value equal to it clears the parameter. With -1 as that mark, -1 gives
    // null while 0 is kept. A date equal to its mark is cleared too, and otherwise the time is
    // dropped: 15/03/2024 14:30 is stored as 15/03/2024.
    struct Caso {
        std::function<void()> chamada;
        QString parametro;
        QVariant esperado;   // invalid = cleared (null)
    } casos[] = {
        {[&] { TfrmSelRelBase::ParamTexto(&q, "nome", "", ""); }, "nome", QVariant()},
        {[&] { TfrmSelRelBase::ParamTexto(&q, "nome", "Ana", ""); }, "nome", QStringLiteral("Ana")},
        {[&] { TfrmSelRelBase::ParamTexto(&q, "list_unidades", "-1", "-1"); }, "list_unidades", QVariant()},
        {[&] { TfrmSelRelBase::ParamInteiro(&q, "unidade", -1, -1); }, "unidade", QVariant()},
        {[&] { TfrmSelRelBase::ParamInteiro(&q, "unidade", 0, -1); }, "unidade", 0},
        {[&] { TfrmSelRelBase::ParamData(&q, "inicio", vazia, vazia); }, "inicio", QVariant()},
        {[&] { TfrmSelRelBase::ParamData(&q, "inicio", dia, vazia); }, "inicio", QDate(2024, 3, 15)},
        {[&] { TfrmSelRelBase::ParamData(&q, "inicio", dia, dia); }, "inicio", QVariant()},
        {[&] { TfrmSelRelBase::ParamSimNao(&q, "ativo", true); }, "ativo", QStringLiteral("S")},
        {[&] { TfrmSelRelBase::ParamSimNao(&q, "ativo", false); }, "ativo", QStringLiteral("N")},
    };
    int i = 0;
    for (const Caso& c : casos) {
        // The parameter starts with another value, so a null afterwards means that the routine
        // cleared it and not that it was never set.
        q.SetParam(c.parametro, QStringLiteral("anterior"));
        c.chamada();
        const QVariant v = q.Param(c.parametro);
        if (!c.esperado.isValid()) EXPECT_TRUE(v.isNull()) << "caso " << i;
        else EXPECT_EQ(v, c.esperado) << "caso " << i;
        ++i;
    }
}

// ================================================================ list report base

namespace {

// A list of the users over the base.
class TfrmRelTesteUsuarios : public TfrmCustomRel {
public:
    // Fills the bands of the base and adds two datasets of its own. FormCreate runs last, since it
    // gives the connection to the datasets and these must exist by then.
    TfrmRelTesteUsuarios()
    {
        qrlTituloRel->Text = QStringLiteral("Lista de Usuários");
        ColumnHeaderBand1->AddLabel(0, 0, 20, 5, QStringLiteral("Código"));
        ColumnHeaderBand1->AddLabel(22, 0, 80, 5, QStringLiteral("Nome"));
        DetailBand1->Height = 5;
        DetailBand1->AddField(0, 0, 20, 5, QStringLiteral("CODIGO"));
        DetailBand1->AddField(22, 0, 80, 5, QStringLiteral("NOME"));
        qrlblFiltro_Nome->Text = QStringLiteral("Filtro: todos");
        // The name given here is what matters: a dataset called sqlImagens gets no connection from
        // the base, while sqlExtra gets the main one.
        imagens = new TClientDataSet(this, QStringLiteral("sqlImagens"));
        extra = new TClientDataSet(this, QStringLiteral("sqlExtra"));
        FormCreate();
    }
    TClientDataSet* imagens;
    TClientDataSet* extra;
};

} // namespace

// Takes over the city data, the started modules and user 1 from the frame tests, which the heading
// and the log of the list report need.
class CustomRelTest : public RelatorioPadraoTest {};

TEST_F(CustomRelTest, DataSetsRecebemAConexaoPrincipalMenosSqlImagens)
{
    TfrmRelTesteUsuarios rel;
    EXPECT_EQ(rel.DMConexao, dmConexao);
    EXPECT_EQ(rel.cdsPrincipal->Connection(), &dmConexao->SQLConexao);
    EXPECT_EQ(rel.extra->Connection(), &dmConexao->SQLConexao);
    EXPECT_EQ(rel.imagens->Connection(), nullptr);
}

// Follows one report from statement to preview. The title label of the report becomes the caption
// of the document, while the second argument of EmiteRelatorio goes to the FORM column of the log.
TEST_F(CustomRelTest, EmiteRegistraOComandoEMostraCabecalhoLinhasETotal)
{
    // Together with MASTER, code 1, this makes two rows, and that number is what the last line of
    // the report shows.
    db.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, USERNAME) VALUES (2, 'BEATRIZ SOUZA', 'BIA')"));
    RecordingReportOutput saida;
    TfrmRelTesteUsuarios rel;
    const QString sql = QStringLiteral("select codigo, nome from usuarios order by codigo");
    TFuncaoConfig::EmiteRelatorio(sql, QStringLiteral("Relatório de Teste"), rel);

    ASSERT_EQ(saida.previewed.size(), 1u);
    const auto& doc = *saida.lastPreviewed();
    EXPECT_EQ(doc.caption(), QStringLiteral("Lista de Usuários"));
    const QStringList texto = doc.pageLines(0);
    EXPECT_TRUE(contem(texto, QStringLiteral("PREFEITURA MUNICIPAL DE SERRA AZUL")));
    EXPECT_TRUE(contem(texto, QStringLiteral("Saúde é compromisso de todos")));
    EXPECT_TRUE(contem(texto, QStringLiteral("Página 1")));
    EXPECT_TRUE(contem(texto, QStringLiteral("Lista de Usuários")));
    EXPECT_FALSE(contem(texto, QStringLiteral("Filtro: todos")));   // the filter band does not print
    EXPECT_EQ(doc.detailRows(), QVector<QStringList>({{"1", "MASTER"}, {"2", "BEATRIZ SOUZA"}}));
    EXPECT_EQ(texto.last(), QStringLiteral("2"));
    // No override cursor may be left on the application's stack, or the wait cursor would stay
    // after the report.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    const auto log = db.select(QStringLiteral("select SQL, FORM, USUARIO_COD from COMANDOSQL where SQL = ?"), {sql});
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0][1].toString(), QStringLiteral("Relatório de Teste"));
    // The log keeps the user set as CodigoUsuario in SetUp.
    EXPECT_EQ(log[0][2].toLongLong(), 1);
}

TEST_F(CustomRelTest, SemDadosAvisaENaoMostraPrevia)
{
    RecordingReportOutput saida;
    TfrmRelTesteUsuarios rel;
    // The statement is valid and simply finds nothing. That leads to the message, with no preview
    // and with the normal cursor back.
    TFuncaoConfig::EmiteRelatorio(QStringLiteral("select codigo, nome from usuarios where codigo < 0"),
                                  QStringLiteral("Relatório de Teste"), rel);
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_EQ(dialogs->texts(), QStringList({QStringLiteral("Sem dados para emitir.")}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(CustomRelTest, ConsultaComErroNaoDeixaOCursorDeEspera)
{
    {
        // The inner block destroys the report before the cursor is looked at, so the check covers
        // the state after both the error and the clean-up.
        TfrmRelTesteUsuarios rel;
        EXPECT_THROW(TFuncaoConfig::EmiteRelatorio(QStringLiteral("select nada from tabela_que_nao_existe"),
                                                   QStringLiteral("Relatório de Teste"), rel),
                     DbError);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// ================================================================ code lists of the report queries

TEST_F(DbTest, FRetornaListaDaUmaLinhaPorCodigo)
{
    // Codes come back in the order of the list, with spaces trimmed and empty items left out: " 12
    // , 7,,3 " gives 12, 7 and 3. An empty text and a null both give no rows, so a filter built on
    // them with "in" matches nobody.
    struct Caso {
        QVariant lista;
        QList<qint64> codigos;
    } casos[] = {
        {QStringLiteral("1,5,9"), {1, 5, 9}},
        {QStringLiteral(" 12 , 7,,3 "), {12, 7, 3}},
        {QStringLiteral("42"), {42}},
        {QStringLiteral(""), {}},
        {QVariant(), {}},
    };
    for (const Caso& c : casos) {
        QList<qint64> obtidos;
        for (const auto& l : db.select(QStringLiteral("select out_int from f_retorna_lista(?)"), {c.lista}))
            obtidos << l[0].toLongLong();
        EXPECT_EQ(obtidos, c.codigos) << c.lista.toString().toStdString();
    }
    // The procedure serves the report queries' filters.
    const auto n = db.selectValue(
        QStringLiteral("select count(*) from usuarios where codigo in (select out_int from f_retorna_lista(?))"),
        {QStringLiteral("1, 99")});
    // User 1 exists and user 99 does not, so one row is counted. The space after the comma does no
    // harm.
    EXPECT_EQ(n.toInt(), 1);
    // Each item also comes as text; one that is not a whole number (a text
    // code, a range) has no OUT_INT.
    const auto itens = db.select(QStringLiteral("select out_int, out_str from f_retorna_lista(?)"),
                                 {QStringLiteral(" 1 ,A3_B1_B2, 5-8,-4")});
    ASSERT_EQ(itens.size(), 4);
    // A range is not spread out here: "5-8" stays one item of text, unlike in the users report
    // window, where 5-9 means five codes. A minus sign in front is part of the number, so -4 is a
    // whole number.
    const QVariantList esperados[] = {{qint64(1), QStringLiteral("1")},
                                      {QVariant(), QStringLiteral("A3_B1_B2")},
                                      {QVariant(), QStringLiteral("5-8")},
                                      {qint64(-4), QStringLiteral("-4")}};
    for (int i = 0; i < 4; ++i) {
        // Nulls are compared on their own because toLongLong turns a null into 0, which would look
        // like the code 0.
        EXPECT_EQ(itens[i][0].isNull(), esperados[i][0].isNull()) << i;
        if (!esperados[i][0].isNull()) EXPECT_EQ(itens[i][0].toLongLong(), esperados[i][0].toLongLong()) << i;
        EXPECT_EQ(itens[i][1].toString(), esperados[i][1].toString()) << i;
    }
}

// ================================================================ justified memo and label

namespace {

// One printed line as the tests see it. In alinhamento, 0 is left, 1 is centre, 2 is right and 3
// is justified.
struct Linha {
    QString texto;
    int alinhamento;
};

// The lines the title band printed, with their alignment.
QVector<Linha> imprime(const TReport& r)
{
    // Renders without a data source and reads page 0, cell by cell. The tests put a single memo or
    // label in the title band, so a cell stands for one wrapped line.
    QVector<Linha> out;
    const auto doc = r.Render();
    for (const auto& linha : doc->pageCells(0))
        for (const TReportCell& c : linha) out.push_back({c.text, c.align});
    return out;
}

QStringList textos(const QVector<Linha>& ls)
{
    QStringList t;
    for (const Linha& l : ls) t << l.texto;
    return t;
}

// Long enough to wrap to three lines or more even at the widest setting tested, 320. Its words
// have single spaces between them, so joining the wrapped lines with a space gives the same text
// back.
const QString kTexto = QStringLiteral(
    "A secretaria municipal de saúde informa que as consultas agendadas para a próxima semana serão "
    "confirmadas por telefone, e que os pacientes devem trazer o cartão do SUS e um documento com foto.");

} // namespace

// Pins the values a new memo and a new label start with. The memo's width, 201, is just above the
// 200 at which justifying begins, whereas the label's 120 is below it, so a label must be widened
// before taAllJustify shows.
TEST(QRECCTest, ValoresDeCriacao)
{
    TReport r;
    TQRECC_Memo memo(r.TitleBand(20));
    EXPECT_EQ(memo.Alignment(), taAllJustify);
    EXPECT_TRUE(memo.AutoStretch());
    EXPECT_EQ(memo.Width(), 201);
    ASSERT_EQ(memo.Lines().size(), 4);
    EXPECT_EQ(memo.Lines().first(), QStringLiteral("Campo Memo Justificado propriedade alignment igual taAllJustify"));
    // The lines are handed to the report item as one text with CR LF between them, which makes
    // each a paragraph of its own.
    EXPECT_EQ(memo.Item().Text, memo.Lines().join(QStringLiteral("\r\n")));
    TQRECC_Label label(r.TitleBand(), 0, 100, QStringLiteral("QRECC_Label1"));
    EXPECT_EQ(label.Width(), 120);
    EXPECT_EQ(label.Alignment(), taAllJustify);
    EXPECT_TRUE(label.AutoStretch());
    EXPECT_EQ(label.Caption(), QStringLiteral("QRECC_Label1"));
}

TEST(QRECCTest, JustificaSoComLarguraDe200OuMaisESoComTaAllJustify)
{
    // The plain memo of the same text and width, for comparison.
    auto plano = [](int largura) {
        TReport r;
        // Widths of the justified memo are in pixels and those of report items in millimetres, so
        // the width is converted to make the two comparable.
        TReportItem& it = r.TitleBand(40).AddMemo(0, 0, PixelsParaMm(largura), 5, kTexto);
        it.memo();
        return imprime(r);
    };
    // The pair 199 and 200 fixes the limit on both sides. At 320 the width would allow it, but the
    // other three alignments keep their own setting.
    struct Caso {
        int largura;
        TAlin alinhamento;
        bool justifica;
        int alinhamentoPlano;   // 0 left, 1 centre, 2 right
    } casos[] = {
        {199, taAllJustify, false, 0},
        {200, taAllJustify, true, 0},
        {320, taAllJustify, true, 0},
        {320, taLeftJustify, false, 0},
        {320, taCenter, false, 1},
        {320, taRightJustify, false, 2},
    };
    for (const Caso& c : casos) {
        TReport r;
        TQRECC_Memo memo(r.TitleBand(40));
        memo.SetWidth(c.largura);
        memo.SetAlignment(c.alinhamento);
        memo.SetLines({kTexto});
        const QVector<Linha> ls = imprime(r);
        ASSERT_GE(ls.size(), 3) << c.largura;
        // Justified or not, the wrapped lines must join up to the full text.
        EXPECT_EQ(textos(ls).join(QLatin1Char(' ')), kTexto) << "no word lost";
        for (int i = 0; i < ls.size(); ++i) {
            const bool ultima = i == ls.size() - 1;
            // In a justified paragraph the last line is set to the left (0) and those above it are
            // stretched (3). Otherwise all lines have the plain alignment of the case.
            const int esperado = c.justifica ? (ultima ? 0 : 3) : c.alinhamentoPlano;
            EXPECT_EQ(ls[i].alinhamento, esperado) << c.largura << " " << int(c.alinhamento) << " line " << i;
        }
        // Without justifying, the lines must break where the plain memo breaks them. Justified
        // text is left out of this comparison, as its breaks need not be the same.
        if (!c.justifica) EXPECT_EQ(textos(ls), textos(plano(c.largura)));
    }
}

TEST(QRECCTest, UltimaPalavraDoParagrafoFicaSozinhaEONovoParagrafoComecaNaLinhaSeguinte)
{
    // The shortest paragraph whose last word wraps onto a line of its own.
    const QStringList palavras = QString(kTexto).remove(QLatin1Char(',')).split(QLatin1Char(' '));
    bool achou = false;
    // Where a line breaks depends on the measured width of the text, so the length is searched for
    // and not fixed. It starts at two words, because a single word has no line above it.
    for (int n = 2; n <= palavras.size() && !achou; ++n) {
        const QString paragrafo = palavras.mid(0, n).join(QLatin1Char(' '));
        TReport r;
        TQRECC_Memo memo(r.TitleBand(40));
        memo.SetWidth(220);
        memo.SetLines({paragrafo, QStringLiteral("Segundo parágrafo.")});
        const QVector<Linha> ls = imprime(r);
        // The wanted shape is a full line, then the last word of the paragraph alone, then the
        // second paragraph. The word must therefore be on the line before the last, with at least
        // three lines in all.
        if (ls.size() < 3 || ls[ls.size() - 2].texto != palavras.at(n - 1)) continue;
        achou = true;
        EXPECT_EQ(ls[ls.size() - 2].alinhamento, 0);
        // The line above the lone word is still stretched, which shows that the word was not
        // pulled back into it.
        EXPECT_EQ(ls[ls.size() - 3].alinhamento, 3);
        EXPECT_EQ(ls.last().texto, QStringLiteral("Segundo parágrafo."));
        // A paragraph of one line is its own last line and stays to the left.
        EXPECT_EQ(ls.last().alinhamento, 0);
        EXPECT_EQ(textos(ls.mid(0, ls.size() - 1)).join(QLatin1Char(' ')), paragrafo);
    }
    // The checks sit inside the search, so without this line a search that never found the shape
    // would pass.
    EXPECT_TRUE(achou);
}

// Applies the wrapping rules to a label and then to a word that is wider than the memo.
TEST(QRECCTest, RotuloEmDuasLinhasEPalavraMaiorQueALargura)
{
    TReport r;
    TQRECC_Label label(r.TitleBand(40), 0, 0, QStringLiteral("Relatório de atendimentos realizados na unidade de saúde"));
    label.SetWidth(200);
    const QVector<Linha> ls = imprime(r);
    // Stops the test before the lines are indexed if the label did not wrap into exactly two.
    ASSERT_EQ(ls.size(), 2);
    EXPECT_EQ(ls[0].alinhamento, 3);
    EXPECT_EQ(ls[1].alinhamento, 0);
    EXPECT_EQ(textos(ls).join(QLatin1Char(' ')), label.Caption());

    TReport r2;
    TQRECC_Memo memo(r2.TitleBand(40));
    memo.SetWidth(200);
    const QString enorme = QStringLiteral("PROCEDIMENTOSAMBULATORIAISDEMEDIAEALTACOMPLEXIDADEHOSPITALAR");
    memo.SetLines({QStringLiteral("curto ") + enorme + QStringLiteral(" fim")});
    // The long word is neither cut nor dropped. It takes a line of its own, so the short words
    // before and after it end up alone as well.
    EXPECT_EQ(textos(imprime(r2)), QStringList({QStringLiteral("curto"), enorme, QStringLiteral("fim")}));
}
