// Printing of entries: the voucher's subtotals and the receipt on the
// receipt printer (through a recording printer).
#include "EntradasFixture.h"

#include "ComprovanteImpressoraGravada.h"

#include "ReceiptPrinter.h"
#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UComprovanteEstoque.h"
#include "UEntradasMaterial.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace Entradas;

namespace {

// Adds nothing to the shared entry fixture except a suite name of its own. The tests check
// printing at two levels: some call the text builders of TComprovanteEstoque directly with fixed
// data, others press the print button of an entry window and look at what reached the recording
// printer or the recorded preview.
class ComprovantesEntradaTest : public EntradaTestBase {};

} // namespace

TEST_F(ComprovantesEntradaTest, MovementReceiptText)
{
    // The first name has 38 characters and must be cut, the second is short and must be padded.
    // The quantities 100 and 123456 do the same for the right-aligned last column.
    const QVector<TComprovanteEstoque::TLinha> itens{
        {QStringLiteral("DIPIRONA 500MG COMPRIMIDO REVESTIDO CX"), QStringLiteral("31/12/2030"), QStringLiteral("A1"),
         QStringLiteral("100")},
        {QStringLiteral("AAS"), QStringLiteral("01/01/2099"), QStringLiteral("SL"), QStringLiteral("123456")}};
    const QString texto = TComprovanteEstoque::TextoMovimento(
        QStringLiteral("PREFEITURA DE TESTE"), QStringLiteral("Entrada de Medicamentos"),
        QStringLiteral("Medicamento                     Validade  Lote      Quant"), QStringLiteral("02/03/2026"),
        QStringLiteral("MASTER"), itens);
    // The name column takes 29 characters and a blank, so the first name ends at "REV" and both
    // dates start at position 31. The centred lines fit a width of 61: the heading of 19
    // characters gets (61 - 19) / 2 = 21 blanks, the title of 23 gets 19. The trailing blank lines
    // belong to the text too, so changing their number breaks this comparison.
    const QString esperado = QStringLiteral(
        "                     PREFEITURA DE TESTE\r\n"
        "\r\n"
        "                   Entrada de Medicamentos\r\n"
        "\r\n"
        "Data: 02/03/2026\r\n"
        "Distribuidor: MASTER\r\n"
        "Medicamento                     Validade  Lote      Quant\r\n"
        "---------------------------------------------------------\r\n"
        "DIPIRONA 500MG COMPRIMIDO REV 31/12/2030 A1         100\r\n"
        "AAS                           01/01/2099 SL       123456\r\n"
        "---------------------------------------------------------\r\n"
        "\r\n\r\n\r\n\r\n\r\n"
        "           ---------------------------------------\r\n"
        " \r\n\r\n\r\n\r\n\r\n\r\n \r\n\r\n\r\n");
    EXPECT_EQ(texto, esperado) << texto.toStdString();
    // These two lengths pin the edge of the centring: 62 characters come back as 60, while 61 come
    // back whole. The result is therefore not simply capped at 60.
    EXPECT_EQ(TComprovanteEstoque::Centraliza(QString(62, QLatin1Char('x'))), QString(60, QLatin1Char('x')));
    EXPECT_EQ(TComprovanteEstoque::Centraliza(QString(61, QLatin1Char('x'))), QString(61, QLatin1Char('x')));
}

TEST_F(ComprovantesEntradaTest, EntryReceiptGoesToTheReceiptPrinterTwiceOrFailsOnce)
{
    // With this parameter at "S" the print button sends the receipt to the receipt printer; the
    // tests below that leave it alone get a report preview instead.
    parametro(db, QStringLiteral("Bematech_Entrada_Med"), QStringLiteral("S"));
    // The second argument "1" asks for two copies, which is why two texts are expected further
    // down.
    impressoraNoIni(QStringLiteral("COM1"), QStringLiteral("1"));
    ImpressoraGravada impressora;
    TfrmEntradaMedicamentos* f = abre();
    tipo(f, QStringLiteral("Doação"));
    item(f, QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("A1"), dia(Validade));
    f->btnImprimirClick();   // saves it first, then prints it
    ASSERT_EQ(impressora.textos.size(), 2) << shown().toStdString();
    EXPECT_EQ(impressora.textos[0], impressora.textos[1]);
    // The port is closed before it is opened, and both copies go through that single opening. The
    // list is compared whole, so a second IniciaPorta or a closing call after the texts would fail
    // here. Texts are recorded in a separate list, so their place among these calls is not
    // checked.
    EXPECT_EQ(impressora.chamadas, (QStringList{QStringLiteral("FechaPorta"), QStringLiteral("Modelo 4"),
                                                QStringLiteral("IniciaPorta COM1")}));
    // DIPIRONA has 8 characters and is followed by 22 blanks, which fills the same 30 positions as
    // in the text test above.
    EXPECT_TRUE(impressora.textos[0].contains(QStringLiteral("DIPIRONA                      ") + dia(Validade)
                                              + QStringLiteral(" A1           7\r\n")))
        << impressora.textos[0].toStdString();
    EXPECT_TRUE(impressora.textos[0].contains(QStringLiteral("Data: ") + dia(QDate::currentDate())));

    impressora.textos.clear();
    // From now on FormataTX answers 0, while opening the port still succeeds. The failure thus
    // comes from the printing step and not from the port.
    impressora.resultado = 0;
    dialogs->clear();
    f->btnImprimirClick();
    // Two copies are still configured, but the first failure ends the job: one text is tried and
    // one message is shown. The dialogs were cleared before the click because the whole list of
    // messages is compared.
    EXPECT_EQ(impressora.textos.size(), 1);
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Problemas na impressão do texto.\r\nPossíveis causas: "
                                                           "Impressora desligada, off-line ou sem papel")});
}

TEST_F(ComprovantesEntradaTest, VoucherSubtotalsUseTheValueAsListed)
{
    // Two decimals for the unit value decide the subtotal: 1,23456 becomes 1,23, and 3 x 1,23 =
    // 3,69. Multiplying the full value would give 3,70368, printed as 3,70, and so would the
    // 1,2346 that the voucher shows.
    db.execute(QStringLiteral("UPDATE CONFIG SET DECIMAL_ENTRADA_VLR_UNIT = 2"));
    // Has to exist before the print button is pressed, since it collects the previews that the
    // click produces.
    RecordingReportOutput saida;
    TfrmEntradaMedicamentos* f = abre();
    tipo(f, QStringLiteral("Doação"));
    item(f, QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("1,23456"), QStringLiteral("A1"), dia(Validade));
    f->btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u) << shown().toStdString();
    const QString texto = saida.lastPreviewed()->text();
    EXPECT_TRUE(texto.contains(QStringLiteral("Comprovante de Entrada de Medicamentos")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1,2346"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("3,69"))) << texto.toStdString();
    // With a single item the total equals its subtotal; the currency sign tells the two apart.
    EXPECT_TRUE(texto.contains(QStringLiteral("R$ 3,69"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Doação")));
}

TEST_F(ComprovantesEntradaTest, DispensingReceiptAtWidths50And40AndTheAuthenticationLine)
{
    // The structure is filled by hand, so the layout is checked without a window or a stored
    // dispensing. The names are long enough to be cut at one width or at both.
    TComprovanteEstoque::TDistribuicao d;
    d.Codigo = QStringLiteral("123");
    d.Data = QStringLiteral("02/03/2026");
    d.Hora = QStringLiteral("10:15");
    d.CodigoPaciente = QStringLiteral("10");
    d.NomePaciente = QStringLiteral("MARIA DA SILVA DOS SANTOS PEREIRA");
    d.Usuario = QStringLiteral("FARMACEUTICA RESPONSAVEL DA UNIDADE");
    d.Itens = {{QStringLiteral("DIPIRONA SODICA 500MG COMPRIMIDO"), QStringLiteral("31/12/2030"), QStringLiteral("L1"),
                QStringLiteral("20")}};
    // Header and footer are the same at both widths, so the two comparisons differ only in the
    // part between them.
    const QString cabecalho = QStringLiteral(
        "PREFEITURA DE TESTE\r\n\r\nRecibo de Distribuicao de Medicamento\r\n\r\n\r\nDistribuicao: 123\r\n"
        "Data: 02/03/2026  Hora: 10:15\r\n");
    const QString rodape = QStringLiteral("\r\n\r\n\r\n\r\nPaciente:______________________________\r\n")
        + QStringLiteral("\r\n").repeated(9);
    // At width 50 the patient's name of 33 characters fits after the 15 of "Paciente: 10 - ". The
    // user's name is cut to 30 characters and the medicine's to 23, so that an item stays on one
    // line.
    EXPECT_EQ(TComprovanteEstoque::TextoDistribuicaoMedicamento(QStringLiteral("PREFEITURA DE TESTE"), d, 50),
              cabecalho
                  + QStringLiteral("Paciente: 10 - MARIA DA SILVA DOS SANTOS PEREIRA\r\n"
                                   "Distribuidor(a): FARMACEUTICA RESPONSAVEL DA UN\r\n\r\n\r\n"
                                   "Medicamento              Validade  Lote      Quant\r\n")
                  + QString(50, QLatin1Char('-')) + QStringLiteral("\r\nDIPIRONA SODICA 500MG C 31/12/2030 L1           20\r\n")
                  + QString(50, QLatin1Char('-')) + rodape);
    // At width 40 an item takes two lines: the name padded to the full width, then quantity,
    // expiry and lot. The patient's line is cut at exactly 40 characters (15 + 25), and the user's
    // name keeps 20.
    EXPECT_EQ(TComprovanteEstoque::TextoDistribuicaoMedicamento(QStringLiteral("PREFEITURA DE TESTE"), d, 40),
              cabecalho
                  + QStringLiteral("Paciente: 10 - MARIA DA SILVA DOS SANTOS\r\n"
                                   "Distribuidor(a): FARMACEUTICA RESPONS\r\n\r\n\r\n"
                                   "Descrição do Medicamento\r\n")
                  + QString(40, QLatin1Char('-'))
                  + QStringLiteral("\r\nDIPIRONA SODICA 500MG COMPRIMIDO        \r\n Qtd: 20 Valid: 31/12/2030 Lote: L1        \r\n")
                  + QString(40, QLatin1Char('-')) + rodape);
    // Only the first 10 characters of the user's name are kept, which gives FARMACEUTI.
    EXPECT_EQ(TComprovanteEstoque::LinhaAutenticacao(QStringLiteral("02/03/2026"), QStringLiteral("123"),
                                                     QStringLiteral("10"), QStringLiteral("FARMACEUTICA RESPONSAVEL")),
              QStringLiteral("02/03/2026 Distr:123 Pac:10 Usu:FARMACEUTI"));
    // Kind "1" writes only a plain file of the program folder.
    for (const char* porta : {"../fora.txt", "/tmp/x.txt", "sub/x.txt", "C:x.txt"}) {
        // Cleared in every round, so that the message checked below comes from this name and not
        // from the one before.
        dialogs->clear();
        // An empty result is how a refusal is told to the caller. The four names cover a parent
        // folder, an absolute path, a subfolder and a drive prefix.
        EXPECT_TRUE(TComprovanteEstoque::GravaArquivo(QLatin1String(porta), QStringLiteral("x")).isEmpty()) << porta;
        EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Porta da impressora inválida")));
    }
    // A bare file name is accepted, and the result is its full path inside the program folder.
    const QString arquivo = TComprovanteEstoque::GravaArquivo(QStringLiteral("Comprovante_ECF.txt"), QStringLiteral("abc"));
    EXPECT_EQ(arquivo, QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("Comprovante_ECF.txt")));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes must match exactly: no line end or other mark is added to the text.
    EXPECT_EQ(f.readAll(), QByteArray("abc"));
}

TEST_F(ComprovantesEntradaTest, MaterialEntryReceiptThroughTheReceiptPrinter)
{
    // NOME and NOMEABR differ on purpose: the receipt below prints the text of NOMEABR.
    db.execute(QStringLiteral("INSERT INTO MATERIAL (COD, NOME, NOMEABR, ATIVO) "
                              "VALUES (50, 'Luva de procedimento', 'LUVA DE PROCEDIMENTO TAMANHO MEDIO', 1)"));
    // The receipt shows this user's name after "Distribuidor:", so it is set to a known value.
    db.execute(QStringLiteral("UPDATE USUARIOS SET NOME = 'ADMINISTRADOR' WHERE CODIGO = 1"));
    parametro(db, QStringLiteral("Bematech_Entrada_Mat"), QStringLiteral("S"));
    impressoraNoIni(QStringLiteral("COM2"), QStringLiteral("0"));
    ImpressoraGravada impressora;
    std::unique_ptr<TfrmEntradaMateriais> mat;
    TfrmEntradaMateriais* f = abre(mat);
    tipo(f, QStringLiteral("Doação"));
    f->edtCodigoPeca->setText(QStringLiteral("50"));
    // The exit handler is called by hand because setText does not move the focus.
    f->edtCodigoPecaExit();
    f->edtQuantidade->setText(QStringLiteral("250"));
    f->edtLote->setText(QStringLiteral("M1"));
    f->edtValidade->setText(dia(Validade));
    f->btnMaisClick();
    ASSERT_EQ(f->cdsItem->RecordCount(), 1) << shown().toStdString();
    f->btnImprimirClick();   // saves it first, then prints it once
    ASSERT_EQ(impressora.textos.size(), 1) << shown().toStdString();
    EXPECT_EQ(impressora.chamadas, (QStringList{QStringLiteral("FechaPorta"), QStringLiteral("Modelo 4"),
                                                QStringLiteral("IniciaPorta COM2")}));
    // The cut at 29 characters falls on the blank after TAMANHO. Together with the column's own
    // blank that leaves two before the date, and removing one would shift the columns.
    const QString esperado = QStringLiteral("                     PREFEITURA DE TESTE\r\n"
                                            "\r\n"
                                            "                    Entrada de Materiais\r\n"
                                            "\r\n"
                                            "Data: ")
        + dia(QDate::currentDate())
        + QStringLiteral("\r\n"
                         "Distribuidor: ADMINISTRADOR\r\n"
                         "Material                        Validade  Lote      Quant\r\n"
                         "---------------------------------------------------------\r\n"
                         "LUVA DE PROCEDIMENTO TAMANHO  ")
        + dia(Validade)
        + QStringLiteral(" M1         250\r\n"
                         "---------------------------------------------------------\r\n"
                         "\r\n\r\n\r\n\r\n\r\n"
                         "           ---------------------------------------\r\n"
                         " \r\n\r\n\r\n\r\n\r\n\r\n \r\n\r\n\r\n");
    EXPECT_EQ(impressora.textos[0].toStdString(), esperado.toStdString());
    // Entries of both kinds share the table ENTRADAS, and TIPOMAT tells them apart; the next test
    // stores its rows with 'Medicamento'.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT TIPOMAT FROM ENTRADAS")).toString(), QStringLiteral("Material"));
}

TEST_F(ComprovantesEntradaTest, AVoucherOfManyItemsGoesOnOverPagesAndADonationShowsNoSupplier)
{
    // A donation of 80 lines, without supplier and invoice number.
    db.execute(QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPO, TIPOMAT, USU) "
                              "VALUES (70, CURRENT_DATE, 1, 'Doação', 'Medicamento', 1)"));
    // Each line gets its own lot, L001 to L080, so it can be found in the printed text. Quantity 1
    // and value 1 make the expected total 80,00.
    for (int i = 1; i <= 80; ++i)
        db.execute(QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT, VALOR) "
                                  "VALUES (?, 70, 5, ?, ?, 1, 1)"),
                   {i, Validade, QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0'))});
    RecordingReportOutput saida;
    TfrmEntradaMedicamentos* f = abre();
    // Abandons the record being edited before Locate moves to the stored entry 70.
    f->cdsEntrada->Cancel();
    ASSERT_TRUE(f->cdsEntrada->Locate(QStringLiteral("CODI_ENTRADA"), 70));
    ASSERT_EQ(f->cdsItem->RecordCount(), 80);
    f->btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u) << shown().toStdString();
    const auto& doc = saida.previewed[0];
    const int paginas = doc->pageCount();
    // With one page the checks on repeated headers and on the place of the total would prove
    // nothing.
    ASSERT_GT(paginas, 1);
    int linhasItens = 0;
    for (int p = 0; p < paginas; ++p) {
        SCOPED_TRACE(p);
        const QString texto = doc->pageText(p);
        // Every page carries the page header; the total only follows the last line, on the last page.
        EXPECT_TRUE(texto.contains(QStringLiteral("Comprovante de Entrada de Medicamentos")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Página: %1").arg(p + 1)));
        // Works in both directions: a total on an earlier page fails, and so does a last page
        // without one.
        EXPECT_EQ(texto.contains(QStringLiteral("Total:")), p == paginas - 1);
        // The pattern takes L0 and two digits, enough for L001 to L080; a lot numbered 100 or more
        // would not be counted.
        linhasItens += int(texto.count(QRegularExpression(QStringLiteral("\\bL0[0-9][0-9]\\b"))));
    }
    EXPECT_EQ(linhasItens, 80);
    const QStringList ultima = doc->pageLines(paginas - 1);
    int iUltimoItem = -1, iTotal = -1;
    for (int i = 0; i < ultima.size(); ++i) {
        if (ultima[i].contains(QStringLiteral("L080"))) iUltimoItem = i;
        if (ultima[i].contains(QStringLiteral("Total:"))) iTotal = i;
    }
    // Both positions start at -1, meaning not found. The check after this one requires the last
    // item to be on this page, so together they also require that the total was found.
    EXPECT_GT(iTotal, iUltimoItem);
    EXPECT_GE(iUltimoItem, 0);
    EXPECT_TRUE(ultima[iTotal].contains(QStringLiteral("80,00"))) << ultima[iTotal].toStdString();
    // No supplier: " - " beside the empty code; the invoice number is empty.
    const QStringList primeira = doc->pageLines(0);
    // Returns the first line holding the label, or an empty string, so a missing label shows up as
    // a failed check.
    const auto linha = [&](const QString& rotulo) {
        for (const QString& l : primeira)
            if (l.contains(rotulo)) return l;
        return QString();
    };
    EXPECT_TRUE(linha(QStringLiteral("Fornecedor/Doador:")).contains(QStringLiteral(" - ")))
        << linha(QStringLiteral("Fornecedor/Doador:")).toStdString();
    // Nothing may stand between the label and the separator of the next cell, which is how an
    // empty number appears.
    EXPECT_TRUE(linha(QStringLiteral("Nota Fiscal:")).contains(QStringLiteral("Nota Fiscal: | Empenho:")))
        << linha(QStringLiteral("Nota Fiscal:")).toStdString();
}
