// Text form of generator components and documents: samples read and written
// back identically, the values the engine interprets, values given anew,
// unreadable texts; the generator's tables and the shipped categories.
#include "AmostrasGerador.h"
#include "TestDb.h"

#include "UGeradorDocumento.h"
#include "UGeradorRelatorio.h"
#include "UGeradorTexto.h"

#include <QBuffer>
#include <QImage>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Loading turns plain labels into print labels, so expected texts need the same change. The
// argument is a copy, and a second pass changes nothing because TQRPLabel does not contain
// TQRLabel.
QString semRotulo(QString t) { return t.replace(QStringLiteral("TQRLabel"), QStringLiteral("TQRPLabel")); }

} // namespace

// Texts must come back character by character, so that opening and saving a document does not
// alter components nobody touched. The quoted 'b' in the statement puts the escaping of quotes to
// the test as well.
TEST(GeradorTexto, EachSampleReadsAndWritesBackToTheSameText)
{
    QVector<QString> amostras;
    for (const TLinhaGeradorDoc& l : Amostras::LinhasRelatorio(QStringLiteral("SELECT * FROM X WHERE A = 'b'")))
        amostras << semRotulo(l.Valor);
    amostras << Amostras::Grafico() << Amostras::SqlDataSet(QStringLiteral("Log"), QStringLiteral("SELECT 1"), QStringLiteral("SQLConnLog"));
    for (const QString& a : amostras) {
        SCOPED_TRACE(a.left(60).toStdString());
        auto c = TextoGerador::Le(a);
        EXPECT_EQ(TextoGerador::Escreve(*c).toStdString(), a.toStdString());
    }
}

TEST(GeradorTexto, ValuesAreReadAsTheEngineUsesThem)
{
    auto memo = TextoGerador::Le(Amostras::Memo(QStringLiteral("QRMemo1")));
    EXPECT_EQ(memo->Nome, QStringLiteral("QRMemo1"));
    EXPECT_EQ(memo->Classe, QStringLiteral("TQRECC_Memo"));
    // The second line is stored as two literals joined by a plus sign and with its inner quotes
    // doubled. Reading has to join the pieces and undo the doubling.
    EXPECT_EQ(memo->Linhas(QStringLiteral("Lines.Strings")),
              QStringList({QStringLiteral("Secretaria Municipal de Saúde"),
                           QStringLiteral("Texto que é longo o bastante para ser cortado em duas partes quando o "
                                          "componente é gravado, com 'aspas' no meio")}));
    EXPECT_EQ(memo->Texto(QStringLiteral("Alignment")), QStringLiteral("taCenter"));
    EXPECT_TRUE(memo->Booleano(QStringLiteral("Frame.DrawTop")));
    EXPECT_FALSE(memo->Booleano(QStringLiteral("Frame.DrawLeft")));
    EXPECT_EQ(memo->Numero(QStringLiteral("Width")), 380);

    auto rel = TextoGerador::Le(Amostras::Relatorio());
    EXPECT_EQ(rel->Texto(QStringLiteral("ReportTitle")), QStringLiteral("Relatório de teste"));
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(rel->Propriedade(QStringLiteral("Page.Values"))->lista.size(), 7);
    EXPECT_DOUBLE_EQ(rel->Propriedade(QStringLiteral("Page.Values"))->lista[1].Numero(), 2970.0);
    // A set is read as its member names in the order written, here two of them.
    EXPECT_EQ(rel->Propriedade(QStringLiteral("Options"))->conjunto,
              QStringList({QStringLiteral("FirstPageHeader"), QStringLiteral("LastPageFooter")}));
    // The value is two quote characters. In the text form that takes six: each one doubled, plus
    // the enclosing pair.
    EXPECT_EQ(rel->Propriedade(QStringLiteral("Functions.DATA"))->lista[2].texto, QStringLiteral("''"));
    ASSERT_EQ(rel->Filhos.size(), 6u);
    EXPECT_EQ(rel->Filho(QStringLiteral("QRGroupUF"))->Texto(QStringLiteral("Expression")), QStringLiteral("cdsDados.UF"));
    EXPECT_EQ(rel->Filho(QStringLiteral("QRBandResumo"))->Texto(QStringLiteral("BandType")), QStringLiteral("rbSummary"));

    const QByteArray png = QByteArray::fromHex("89504E470D0A1A0A0000000D4948445200000001");
    auto img = TextoGerador::Le(Amostras::Imagem(QStringLiteral("QRImage1"), png));
    // Only the bytes are compared; nothing decodes the picture here.
    EXPECT_EQ(img->Propriedade(QStringLiteral("Picture.Data"))->binario, png);

    auto graf = TextoGerador::Le(Amostras::Grafico());
    ASSERT_EQ(graf->Filhos.size(), 2u);
    EXPECT_EQ(graf->Filhos[0]->Classe, QStringLiteral("TBarSeries"));
    EXPECT_EQ(graf->Filhos[1]->Texto(QStringLiteral("Title")), QStringLiteral("Média"));

    auto cds = TextoGerador::Le(Amostras::ClientDataSet(QStringLiteral("cdsDados")));
    EXPECT_EQ(cds->Propriedade(QStringLiteral("Aggregates"))->tipo, TValorGerador::Colecao);
    EXPECT_EQ(cds->Texto(QStringLiteral("ProviderName")), QStringLiteral("dspDados"));
}

// Define replaces single properties of a component that was read from text. Those properties are
// formatted anew, while the remaining ones, such as Frame.DrawTop, must keep the text they came
// with.
TEST(GeradorTexto, AChangedPropertyIsWrittenAnewAndTheOthersStayAsRead)
{
    auto c = TextoGerador::Le(Amostras::Memo(QStringLiteral("QRMemo1")));
    c->Define(QStringLiteral("Lines.Strings"), TValorGerador::DeLinhas({QStringLiteral("Olá, 'mundo'"), QString(70, QLatin1Char('x'))}));
    c->Define(QStringLiteral("Width"), TValorGerador::DeInteiro(400));
    c->Define(QStringLiteral("Size.Values"), TValorGerador::DeLinhas({}));
    const QString t = TextoGerador::Escreve(*c);
    // A character outside ASCII is written as its code between two literals: á becomes #225. The
    // quotes around mundo are doubled, and the last one meets the closing quote, which gives three
    // in a row.
    EXPECT_NE(t.indexOf(QStringLiteral("  Lines.Strings = (\r\n    'Ol'#225', ''mundo'''\r\n    '")), -1) << t.toStdString();
    // A literal is cut after 64 characters, so the 70 letters are written as 64, a plus sign, and
    // the remaining 6 on the next line.
    EXPECT_NE(t.indexOf(QStringLiteral("' +\r\n      'xxxxxx')")), -1) << t.toStdString();
    EXPECT_NE(t.indexOf(QStringLiteral("  Width = 400\r\n")), -1);
    EXPECT_NE(t.indexOf(QStringLiteral("  Frame.DrawTop = True\r\n")), -1);
    auto de_novo = TextoGerador::Le(t);
    EXPECT_EQ(de_novo->Linhas(QStringLiteral("Lines.Strings")),
              QStringList({QStringLiteral("Olá, 'mundo'"), QString(70, QLatin1Char('x'))}));
    // Writing what was just read must give the same text again, otherwise each save would change
    // the stored rows a little.
    EXPECT_EQ(TextoGerador::Escreve(*de_novo), t);

    // This component has no text it was read from, so its properties are all formatted from their
    // typed values.
    TComponenteGerador novo;
    novo.Nome = QStringLiteral("QRImage2");
    novo.Classe = QStringLiteral("TQRImage");
    novo.Define(QStringLiteral("Picture.Data"), [] {
        TValorGerador v;
        v.tipo = TValorGerador::Binario;
        // Binary data is written as hex digits, so these 40 bytes take 80 digits and must come
        // back without loss.
        v.binario = QByteArray(40, '\x0A');
        return v;
    }());
    novo.Define(QStringLiteral("Size.Values"), [] {
        TValorGerador v;
        v.tipo = TValorGerador::Lista;
        v.lista << TValorGerador::DeReal(105.5);
        return v;
    }());
    auto lido = TextoGerador::Le(TextoGerador::Escreve(novo));
    EXPECT_EQ(lido->Propriedade(QStringLiteral("Picture.Data"))->binario, QByteArray(40, '\x0A'));
    EXPECT_DOUBLE_EQ(lido->Propriedade(QStringLiteral("Size.Values"))->lista[0].Numero(), 105.5);
}

TEST(GeradorTexto, TextsThatCannotBeReadAreRefusedWithAMessage)
{
    struct Caso {
        const char* texto;
        const char* mensagem;
    };
    // In order: an unregistered class, a string left open on the second line and reported with
    // that line number, a missing end, a missing equals sign, a wrong opening word, and three hex
    // digits, which leave half a byte.
    for (const Caso& c : {Caso{"object Botao1: TButton\r\n  Left = 1\r\nend\r\n", "Classe não registrada: TButton"},
                          Caso{"object QRLabel1: TQRPLabel\r\n  Caption = 'sem fim\r\nend\r\n", "linha 2"},
                          Caso{"object QRLabel1: TQRPLabel\r\n  Left = 1\r\n", "\"end\" ausente"},
                          Caso{"object QRLabel1: TQRPLabel\r\n  Left 1\r\nend\r\n", "\"=\" esperado"},
                          Caso{"objeto QRLabel1: TQRPLabel\r\nend\r\n", "esperava \"object\""},
                          Caso{"object QRImage1: TQRImage\r\n  Picture.Data = {0A0}\r\nend\r\n", "binários"}}) {
        SCOPED_TRACE(c.texto);
        // The exception is caught by hand because its message is checked as well; reaching the
        // next statement means the text was accepted.
        try {
            TextoGerador::Le(QString::fromUtf8(c.texto));
            ADD_FAILURE() << "read";
        } catch (const TErroTextoGerador& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.mensagem))) << e.mensagem().toStdString();
        }
    }
    // A text whose class is not registered is refused, so this number has to be changed along with
    // the list of classes.
    EXPECT_EQ(TextoGerador::ClassesRegistradas().size(), 28);
}

// Carrega sorts the rows into controls, root and datasets, and Linhas builds rows from them again.
// The output follows the structure of the design instead of the input order, so contents and order
// are checked separately.
TEST(GeradorTexto, ADocumentGivesBackItsRowsAndPlainLabelsComeBackAsPrintLabels)
{
    const QVector<TLinhaGeradorDoc> linhas = Amostras::LinhasRelatorio(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    TDocumentoGerador doc;
    doc.Carrega(linhas);
    EXPECT_TRUE(doc.EhRelatorio());
    EXPECT_EQ(doc.DataSets.size(), 4u);
    // The six bands are children within the text of the root and have no rows of their own.
    EXPECT_EQ(doc.Bandas().size(), 6);
    EXPECT_EQ(doc.ControlesDe(QStringLiteral("QRBandDetalhe")).size(), 3);
    EXPECT_EQ(doc.Componente(QStringLiteral("QRLabelTitulo"))->Classe, QStringLiteral("TQRPLabel"));

    // The key joins ORDEM and name, so a changed ORDEM shows up as a missing key. Maps keep their
    // keys sorted, which makes the comparison independent of row order.
    auto chave = [](const TLinhaGeradorDoc& l) { return QString::number(l.Ordem) + l.Nome; };
    QMap<QString, TLinhaGeradorDoc> esperadas, gravadas;
    for (const TLinhaGeradorDoc& l : linhas) esperadas[chave(l)] = l;
    const QVector<TLinhaGeradorDoc> saida = doc.Linhas();
    for (const TLinhaGeradorDoc& l : saida) gravadas[chave(l)] = l;
    // This must stop the test on a difference, because the operator [] used below inserts an empty
    // row for a missing key.
    ASSERT_EQ(gravadas.keys(), esperadas.keys());
    for (const QString& k : esperadas.keys()) {
        SCOPED_TRACE(k.toStdString());
        EXPECT_EQ(gravadas[k].Parent, esperadas[k].Parent);
        EXPECT_EQ(gravadas[k].Valor.toStdString(), semRotulo(esperadas[k].Valor).toStdString());
    }
    // Controls band by band in the report's order, then the one without a
    // band, the root, the datasets.
    QStringList ordem;
    for (const TLinhaGeradorDoc& l : saida) ordem << l.Nome;
    EXPECT_EQ(ordem.mid(0, 4), QStringList({QStringLiteral("QRShape1"), QStringLiteral("QRLabelTitulo"),
                                            QStringLiteral("QRImage1"), QStringLiteral("QRMemo1")}));
    // Eleven controls on bands come first, so the list from index 11 holds the loose label, the
    // root and the four datasets: 17 rows together.
    EXPECT_EQ(ordem.mid(11), QStringList({QStringLiteral("QRLabelSemPai"), QStringLiteral("qrpReport"),
                                          QStringLiteral("sqlDados"), QStringLiteral("dspDados"),
                                          QStringLiteral("cdsDados"), QStringLiteral("dscdsDados")}));

    TDocumentoGerador grafico;
    grafico.Carrega({{QStringLiteral("DBChartDoc"), TDocumentoGerador::NomeJanela(), 4, Amostras::Grafico()}});
    EXPECT_TRUE(grafico.EhGrafico());
    ASSERT_EQ(grafico.Linhas().size(), 1);
    EXPECT_EQ(grafico.Linhas()[0].Valor, Amostras::Grafico());
}

class GeradorTabelasTest : public DbTest {};

TEST_F(GeradorTabelasTest, TheShippedCategoriesAreSeededOnceAndTheGeneratorsStartAboveThem)
{
    // Sorting by code returns the categories in the order in which their codes were given, which
    // is the order expected below.
    const auto linhas = db.select(QStringLiteral("SELECT NOME_INTERNO, INTERNO, VISIBILIDADE FROM CATEGORIA ORDER BY COD"));
    QStringList nomes;
    for (const auto& l : linhas) {
        nomes << l[0].toString();
        EXPECT_EQ(l[1].toString(), QStringLiteral("S"));
        EXPECT_EQ(l[2].toInt(), 0);
    }
    EXPECT_EQ(nomes, QStringList({QStringLiteral("Comprovante"), QStringLiteral("Transporte"), QStringLiteral("Saude da Mulher"),
                                  QStringLiteral("Beneficio"), QStringLiteral("Atestado"), QStringLiteral("Alvara")}));
    const qint64 maior = db.selectValue(QStringLiteral("SELECT MAX(COD) FROM CATEGORIA")).toLongLong();
    // If the generator still stood at or below the highest shipped code, a new category would
    // collide with an existing one.
    EXPECT_EQ(db.nextGeneratorValue(QStringLiteral("GEN_CATEGORIA")), maior + 1);
    // Attachment headers are numbered by the database.
    db.execute(QStringLiteral("INSERT INTO GERADOR_ANEXO (GERADOR_COD) VALUES (5)"));
    EXPECT_GT(db.selectValue(QStringLiteral("SELECT COD FROM GERADOR_ANEXO WHERE GERADOR_COD = 5")).toLongLong(), 0);
}

TEST(GeradorTexto, BarcodesAreInterleavedTwoOfFiveOfTheirDigits)
{
    // Reads the bars back: narrow 2 pixels, wide 5, quiet zones at the sides.
    auto le = [](const QImage& img) {
        QVector<int> larguras;
        int x = 0;
        while (x < img.width() && img.pixel(x, 0) == qRgb(255, 255, 255)) ++x;
        int fim = img.width() - 1;
        while (fim > x && img.pixel(fim, 0) == qRgb(255, 255, 255)) --fim;
        // Each run of one color becomes one width, bars and spaces in turn, starting with a bar.
        while (x <= fim) {
            const QRgb cor = img.pixel(x, 0);
            int w = 0;
            while (x <= fim && img.pixel(x, 0) == cor) ++x, ++w;
            larguras << w;
        }
        // The position in the list is the digit; n stands for narrow and w for wide.
        static const QStringList padroes = {"nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn"};
        QString r;
        // A code opens with four narrow elements and closes with wide, narrow, narrow. Fewer than
        // 7 runs cannot hold both, and checking the size first also covers an image without bars.
        if (larguras.size() < 7 || larguras.mid(0, 4) != QVector<int>({2, 2, 2, 2}) || larguras.mid(larguras.size() - 3) != QVector<int>({5, 2, 2}))
            return QStringLiteral("?");
        const QVector<int> meio = larguras.mid(4, larguras.size() - 7);
        // Ten elements carry two digits: the bars hold the first, the spaces between them the
        // second. For 12 the bars are wnnnw and the spaces nwnnw, so the widths run 5, 2, 2, 5, 2,
        // 2, 2, 2, 5, 5. An unknown pattern gives -1, which fails the comparison.
        for (int i = 0; i + 10 <= meio.size(); i += 10) {
            QString barras, espacos;
            for (int k = 0; k < 10; ++k) (k % 2 ? espacos : barras) += meio[i + k] == 5 ? QLatin1Char('w') : QLatin1Char('n');
            r += QString::number(padroes.indexOf(barras)) + QString::number(padroes.indexOf(espacos));
        }
        return r;
    };
    struct Caso {
        const char* texto;
        const char* lido;
    };
    // Digits are coded in pairs, so the five digits of 90817 are read back with a leading zero.
    // Zeros already in the text must be kept.
    for (const Caso& c : {Caso{"1234", "1234"}, Caso{"90817", "090817"}, Caso{"0000000000", "0000000000"}}) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(le(RelatorioGerador::CodigoBarras(QString::fromLatin1(c.texto))), QString::fromLatin1(c.lido));
    }
    // One letter is enough to refuse the text; the result is a null image, not a code of the
    // remaining digits.
    EXPECT_TRUE(RelatorioGerador::CodigoBarras(QStringLiteral("12A4")).isNull());
    EXPECT_TRUE(RelatorioGerador::CodigoBarras(QString()).isNull());
}

TEST(GeradorTexto, StoredPicturesAndRichTextAsTheyPrint)
{
    QImage quadrado(3, 2, QImage::Format_RGB32);
    quadrado.fill(Qt::red);
    auto bytes = [&](const char* formato) {
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        quadrado.save(&buf, formato);
        return b;
    };
    // Stored pictures can begin with their class name as a short string: one length byte and then
    // the name, so TPngImage is preceded by the value 9.
    auto comClasse = [](const QByteArray& classe, const QByteArray& dados) { return char(classe.size()) + classe + dados; };
    QByteArray bmp = bytes("BMP");
    QByteArray tamanho(4, '\0');
    // A bitmap has one more prefix after its class name: the size of its data in four bytes,
    // lowest byte first.
    qToLittleEndian<quint32>(quint32(bmp.size()), tamanho.data());
    struct Caso {
        const char* nome;
        QByteArray dados;
        bool le;
    };
    for (const Caso& c : {Caso{"png", bytes("PNG"), true}, Caso{"png with its class", comClasse("TPngImage", bytes("PNG")), true},
                          Caso{"jpeg with its class", comClasse("TJPEGImage", bytes("JPEG")), true},
                          Caso{"bitmap with its size", comClasse("TBitmap", tamanho + bmp), true},
                          Caso{"metafile", comClasse("TMetafile", QByteArray(40, '\x01')), false}}) {
        SCOPED_TRACE(c.nome);
        const QImage img = RelatorioGerador::Imagem(c.dados);
        EXPECT_EQ(!img.isNull(), c.le);
        // Only the size is compared, since JPEG does not keep exact colors.
        if (c.le) EXPECT_EQ(img.size(), QSize(3, 2));
    }
    // The font table and the formatting commands disappear, \par becomes a line break, and \'fa is
    // read as ú. The blank after \b ends the command and is not text, so Linha and dois stay one
    // space apart.
    EXPECT_EQ(RelatorioGerador::TextoSimples(QStringLiteral(
                  "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Atestado de sa\\'fade\\par Linha \\b dois\\b0}")),
              QStringLiteral("Atestado de saúde\nLinha dois"));
    // Text that does not start as RTF is returned unchanged.
    EXPECT_EQ(RelatorioGerador::TextoSimples(QStringLiteral("texto simples")), QStringLiteral("texto simples"));
}
