/*
 * Checks the fixed-width text of a BPA file piece by piece: sheet counts, control value, header,
 * consolidated and individual lines, then the final bytes and the file name. Expected lines are
 * glued together field by field, so one wrong width shifts what follows and the comparison fails.
 * The individual-line tests share one record builder, and the second of them adds an address to
 * it. Values go straight from plain structs into static layout calls, with no database or window.
 */
#include "UBPALayout.h"
#include "UFuncaoGeral.h"

#include <gtest/gtest.h>

namespace {

// Decodes UTF-8, so an accented letter becomes one QChar. Widths such as 30 or 40 count
// characters, and SÃO has to take three of them.
QString s(const char* t) { return QString::fromUtf8(t); }
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

TEST(BPALayoutTest, SheetCountOfTheHeaderAndControlField)
{
    // A sheet takes 20 lines and a started sheet counts whole: 20 lines give 1, 21 give 2, 50 give
    // 3. Zero lines give zero sheets, not one.
    struct Caso { qint64 linhas; qint64 folhas; };
    for (const Caso& c : {Caso{1, 1}, Caso{20, 1}, Caso{21, 2}, Caso{40, 2}, Caso{50, 3}, Caso{0, 0}})
        EXPECT_EQ(TBPALayout::NumeroFolhas(c.linhas), c.folhas) << c.linhas;

    TBPAControle um;
    um.Soma(s("0301010064"), 1);
    EXPECT_EQ(um.Valor(), 1280);  // (1 + 301010064) mod 1111 + 1111

    TBPAControle nada;
    EXPECT_EQ(nada.Valor(), 1111);
}

TEST(BPALayoutTest, SheetsAndLinesRestartAtEveryCnesWithoutRestartingTheSheetNumber)
{
    TBPAFolhas f;
    QStringList vistos;
    for (int i = 0; i < 5; ++i) {
        int folha = 0, linha = 0;
        f.Proxima(s("1111111"), folha, linha);
        vistos << QStringLiteral("%1/%2").arg(folha).arg(linha);
    }
    for (int i = 0; i < 22; ++i) {
        int folha = 0, linha = 0;
        f.Proxima(s("2222222"), folha, linha);
        vistos << QStringLiteral("%1/%2").arg(folha).arg(linha);
    }
    EXPECT_EQ(vistos.mid(0, 5).join(','), s("1/1,1/2,1/3,1/4,1/5"));
    EXPECT_EQ(vistos.mid(5, 2).join(','), s("2/1,2/2"));
    EXPECT_EQ(vistos.mid(24, 3).join(','), s("2/20,3/1,3/2"));
}

TEST(BPALayoutTest, HeaderFieldByField)
{
    TBPACabecalho c;
    c.competencia = s("202611");
    c.linhas = 21;
    c.controle = 1280;
    c.razao = s("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO NORTE E DAS ÁGUAS");  // longer than 30 and 40
    c.sigla = s("SMS");
    c.cpfCnpj = s("12345678000199");
    // The line count is written one above the field, 21 as 000022, and 21 lines make 2 sheets. The
    // same name is cut twice, at 30 characters and again at 40.
    const QString esperado = s("01") + s("#BPA#") + s("202611") + s("000022") + s("000002") + s("1280")
                             + s("PREFEITURA MUNICIPAL DE SÃO JO") + s("SMS   ") + s("12345678000199")
                             + s("PREFEITURA MUNICIPAL DE SÃO JOSÉ DO NORT") + s("M") + blanks(10);
    EXPECT_EQ(TBPALayout::Cabecalho(c), esperado);

    c.cpfCnpj = s("123456789");  // a CPF: zeros on the right
    EXPECT_EQ(TBPALayout::Cabecalho(c).mid(65, 14), s("12345678900000"));
}

TEST(BPALayoutTest, ConsolidatedLineAndItsRefusals)
{
    TBPALinhaConsolidada l;
    l.cnes = s("2345678");
    l.competencia = s("202611");
    // Four characters in a six-wide field: the consolidated line puts the blanks in front, while
    // the individual line further down puts them behind.
    l.cbo = s("2251");
    l.folha = 3;
    l.linha = 7;
    l.proced = s("0301010064");
    l.idade = 45;
    l.qtd = 12;
    const QString esperado = s("02") + s("2345678") + s("202611") + s("  2251") + s("003") + s("07")
                             + s("0301010064") + s("045") + s("000012") + s("BPA");
    EXPECT_EQ(TBPALayout::LinhaConsolidada(l), esperado);
    EXPECT_EQ(esperado.size(), TBPALayout::TamanhoConsolidada);

    struct Caso { qint64 idade; qint64 qtd; const char* campo; };
    // Each case breaks one field only: 1000 does not fit three digits, 1000000 does not fit six,
    // and a negative age is refused as well.
    for (const Caso& c : {Caso{1000, 1, "idade"}, Caso{1, 1000000, "quantidade"}, Caso{-1, 1, "idade"}}) {
        l.idade = c.idade;
        l.qtd = c.qtd;
        try {
            TBPALayout::LinhaConsolidada(l);
            ADD_FAILURE() << c.campo << " accepted";
        } catch (const EBPALayout& e) {
            const QString msg = QString::fromStdString(e.what());
            EXPECT_TRUE(msg.contains(QString::fromUtf8(c.campo))) << msg.toStdString();
            EXPECT_TRUE(msg.contains(s("folha 3, linha 7"))) << msg.toStdString();
        }
    }
}

// Holds values that do not match their field widths: the six-digit CNES and the nine-digit
// procedure gain a zero in front, and the seven-digit municipality loses its last digit. Members
// left unset show what the layout writes by itself.
TBPALinhaIndividual individual()
{
    TBPALinhaIndividual l;
    l.cnes = s("234567");
    l.competencia = s("202611");
    l.cnsProfissional = s("");
    l.cbo = s("2251");
    l.data = QDate(2026, 11, 5);
    l.folha = 1;
    l.linha = 20;
    l.proced = s("301010064");
    l.cnsPaciente = s("");
    l.sexo = s("F");
    l.municipio = s("4314902");
    l.cid = s("");
    l.idade = 7;
    l.qtd = 2;
    l.carater = s("1");
    l.nome = s("MARIA DA CONCEIÇÃO");
    l.nascimento = QDate(2019, 3, 1);
    return l;
}

TEST(BPALayoutTest, IndividualLineWithAnEmptyAddress)
{
    const TBPALinhaIndividual l = individual();
    const QString esperado = s("03") + s("0234567") + s("202611") + s("000000000000000") + s("2251  ")
                             + s("20261105") + s("001") + s("20") + s("0301010064") + s("000000000000000")
                             + s("F") + s("431490") + blanks(4) + s("007") + s("000002") + s("01")
                             + s("0000000000000") + s("BPA") + s("MARIA DA CONCEIÇÃO            ")
                             + s("20190301") + s("99") + blanks(4) + s("010") + s("000") + s("000")
                             + blanks(8) + blanks(4) + blanks(14) + s("00000000") + s("010") + blanks(30)
                             + blanks(10) + s("00000") + blanks(30) + blanks(11) + blanks(40);
    EXPECT_EQ(esperado.size(), TBPALayout::TamanhoIndividual);
    EXPECT_EQ(TBPALayout::LinhaIndividual(l), esperado);
}

TEST(BPALayoutTest, IndividualLineWithAFullAddress)
{
    TBPALinhaIndividual l = individual();
    l.cnsProfissional = s("980016281953789");
    l.cnsPaciente = s("700000000000005");
    l.cid = s("J069");
    l.raca = s("3");
    l.etnia = s("X1");
    l.servico = s("15");
    l.classificacao = s("2");
    l.cep = s("96200100");
    l.tipoRua = s("81");
    l.rua = s("DOUTOR JOÃO PESSOA");
    l.complemento = s("AP 12");
    l.numero = s("345");
    l.bairro = s("CENTRO");
    l.fone = s("5332345678");
    l.email = s("maria@exemplo.org");
    const QString r = TBPALayout::LinhaIndividual(l);
    ASSERT_EQ(r.size(), TBPALayout::TamanhoIndividual);
    struct Campo { int pos; int largura; const char* valor; };
    // Positions count from 1, hence the minus one below. Padding differs by field: raca 3 becomes
    // 03, but servico 15 becomes 150 and etnia X1 becomes X100; bairro is pushed to the right with
    // blanks, complemento with zeros.
    for (const Campo& c : {Campo{16, 15, "980016281953789"}, Campo{60, 15, "700000000000005"},
                           Campo{82, 4, "J069"}, Campo{151, 2, "03"}, Campo{153, 4, "X100"},
                           Campo{160, 3, "150"}, Campo{163, 3, "200"}, Campo{192, 8, "96200100"},
                           Campo{200, 3, "081"}, Campo{203, 30, "DOUTOR JOÃO PESSOA            "},
                           Campo{233, 10, "00000AP 12"}, Campo{243, 5, "00345"},
                           Campo{248, 30, "                        CENTRO"}, Campo{278, 11, "05332345678"},
                           Campo{289, 40, "maria@exemplo.org                       "}})
        EXPECT_EQ(r.mid(c.pos - 1, c.largura), s(c.valor)) << "posição " << c.pos;
}

TEST(BPALayoutTest, FileBytesAreWindows1252WithCrLfAndTheProposedName)
{
    // The euro sign tells Windows-1252 from Latin-1: it is byte 80 here and has no place in the
    // other.
    const QByteArray b = TBPALayout::BytesLinha(s("JOSÉ Ç€"));
    EXPECT_EQ(b, QByteArray("JOS\xC9 \xC7\x80\r\n"));
    EXPECT_EQ(TFuncaoGeral::DeWindows1252(QByteArray("JOS\xC9 \xC7\x80")), s("JOSÉ Ç€"));
    EXPECT_EQ(TFuncaoGeral::Windows1252(s("日")), QByteArray("?"));

    const char* meses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(TBPALayout::NomeArquivo(s("2345678"), m), s("PA234567.") + s(meses[m - 1]));
}

}  // namespace
