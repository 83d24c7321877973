/*
 * Checks text, file, process and widget helpers, largely static methods of TFuncaoGeral, by
 * comparing their results with fixed values. The text tests need no setup, and several run through
 * a table of cases, printing the input when a case fails. The file tests share a fixture with a
 * temporary folder, which small local functions fill, read back and stamp with chosen times. The
 * widget tests build real Qt controls, so a QApplication has to exist before they run; some also
 * use the clipboard, which is state common to the whole process and is set right before a paste.
 */
#include "DataBinding.h"
#include "DataSet.h"
#include "UFuncaoGeral.h"
#include "UNumEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <zlib.h>

#include <stdexcept>

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Creates the file or replaces its whole content, since WriteOnly truncates. The ASSERT returns
// from this helper and not from the calling test, so after a failed open the test goes on and its
// later checks fail too. The file is flushed and closed when f goes out of scope, so the caller
// can read it at once.
void escreve(const QString& arquivo, const QByteArray& conteudo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

// Gives an empty array both for an empty file and for one that cannot be opened. A check that a
// file is absent therefore needs QFile::exists and not this function.
QByteArray le(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opens with ReadWrite because setFileTime needs an open file and WriteOnly would wipe the
// content. Call it after escreve, as a later write would move the time again.
void defineHora(const QString& arquivo, const QDateTime& quando)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
}

// Message of the exception a call raises (empty when none).
template <class F>
QString erroDe(F&& chamada)
{
    // An exception that does not derive from std::exception passes through and fails the test, so
    // it cannot be mistaken for "no error".
    try {
        chamada();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// Sorts a copy, so that listings can be compared without depending on the order in which the file
// system returns names.
QStringList ordenada(QStringList l)
{
    l.sort();
    return l;
}

} // namespace

// ---------------------------------------------------------------- texts

TEST(UtilTextos, FixedWidthTextsCutAndFillOnTheirSides)
{
    // The last argument picks the side that is filled and also the side that is cut. With true,
    // "987654" in width 4 keeps its end, "7654", and "42" is filled on the left; with false it
    // keeps its start, "9876". An empty fill text means blanks.
    EXPECT_EQ(TFuncaoGeral::PreencheTexto(QStringLiteral("987654"), QString(), 4, true), QStringLiteral("7654"));
    EXPECT_EQ(TFuncaoGeral::PreencheTexto(QStringLiteral("987654"), QString(), 4, false), QStringLiteral("9876"));
    EXPECT_EQ(TFuncaoGeral::PreencheTexto(QStringLiteral("42"), QString(), 5, true), QStringLiteral("   42"));
    EXPECT_EQ(TFuncaoGeral::PreencheTexto(QStringLiteral("42"), QStringLiteral("*"), 5, false), QStringLiteral("42***"));
    EXPECT_EQ(TFuncaoGeral::ZerosEsquerda(QStringLiteral("42"), 5), QStringLiteral("00042"));
    EXPECT_EQ(TFuncaoGeral::ZerosEsquerda(QStringLiteral("987654"), 5), QStringLiteral("87654"));
    EXPECT_EQ(TFuncaoGeral::ZerosEsquerda(QStringLiteral("12345"), 5), QStringLiteral("12345"));
    // Unlike ZerosEsquerda, this function cuts on the right: "987654" in width 5 gives "98765"
    // here and "87654" there. The two are not interchangeable for texts that are too long. A null
    // QChar fills with blanks.
    EXPECT_EQ(PreencheEsquerda(QStringLiteral("42"), QLatin1Char('0'), 5), QStringLiteral("00042"));
    EXPECT_EQ(PreencheEsquerda(QStringLiteral("987654"), QLatin1Char('0'), 5), QStringLiteral("98765"));
    EXPECT_EQ(PreencheEsquerda(QStringLiteral("42"), QChar(), 4), QStringLiteral("  42"));

    // The line is 60 characters wide: ten characters leave 50 free, so 25 blanks go in front and
    // nothing is added behind. A text of 61 characters loses its last one.
    EXPECT_EQ(TFuncaoGeral::CentralizaTexto(QStringLiteral("0123456789")), QString(25, QLatin1Char(' ')) + QStringLiteral("0123456789"));
    EXPECT_EQ(TFuncaoGeral::CentralizaTexto(QString(60, QLatin1Char('x'))), QString(60, QLatin1Char('x')));
    EXPECT_EQ(TFuncaoGeral::CentralizaTexto(QString(61, QLatin1Char('x'))), QString(60, QLatin1Char('x')));

    // The number and the noun are separated by two blanks, which are part of the expected text.
    EXPECT_EQ(TFuncaoGeral::TextoQuantidade(QStringLiteral("paciente"), QStringLiteral("pacientes"), 0), QStringLiteral("1  paciente"));
    EXPECT_EQ(TFuncaoGeral::TextoQuantidade(QStringLiteral("paciente"), QStringLiteral("pacientes"), 1), QStringLiteral("1  paciente"));
    EXPECT_EQ(TFuncaoGeral::TextoQuantidade(QStringLiteral("paciente"), QStringLiteral("pacientes"), 12), QStringLiteral("12  pacientes"));
}

TEST(UtilTextos, NamesAccentsAndLineBreaks)
{
    // The connecting words da, das, de, dos and e turn to lower case when they stand as whole
    // words; the others keep a capital first letter, accented ones included (ÁVILA gives Ávila).
    EXPECT_EQ(NomeProprio(QStringLiteral("MARIA DA SILVA E SOUZA")), QStringLiteral("Maria da Silva e Souza"));
    EXPECT_EQ(NomeProprio(QStringLiteral("ANA DAS DORES")), QStringLiteral("Ana das Dores"));
    EXPECT_EQ(NomeProprio(s("JOÃO DOS SANTOS DE ÁVILA")), s("João dos Santos de Ávila"));
    EXPECT_EQ(NomeProprio(QStringLiteral("EDSON DAVI")), QStringLiteral("Edson Davi"));   // "DA" inside a word stays

    // The expected text has one plain letter for each accented one. Upper and lower case do not
    // mirror each other: the capital Ô is converted here, while the next check expects the small ô
    // to stay.
    EXPECT_EQ(TFuncaoGeral::RemoveAcentos(s("áâãéêíóõúüñçÁÂÃÉÊÍÓÖÕÔÚÜÑÇ")), s("aaaeeioouuncAAAEEIOOOOUUNC"));
    EXPECT_EQ(TFuncaoGeral::RemoveAcentos(s("à ô è São")), s("à ô è Sao"));   // outside the table: kept
    // A carriage return followed by a line feed is removed as a pair. A line feed on its own
    // stays, which is why "b" and "c" remain on separate lines.
    EXPECT_EQ(TFuncaoGeral::RemoveQuebraLinha(QStringLiteral("a\r\nb\nc\r\n")), QStringLiteral("ab\nc"));
}

TEST(UtilTextos, SeparaTextoSplitsOnlyAtTheDelimiter)
{
    // Blanks do not split, and quotes protect a delimiter inside them and are then dropped. Inside
    // quotes a doubled quote stands for one, so "diz ""oi""" gives diz "oi". Two delimiters in a
    // row, or one at either end, give an empty item, but an empty text gives an empty list and not
    // a list with one empty item.
    const struct { const char* texto; char delimitador; QStringList esperado; } casos[] = {
        {"a;b;c", ';', {"a", "b", "c"}},
        {"ana maria;jose", ';', {"ana maria", "jose"}},
        {"a;;b", ';', {"a", "", "b"}},
        {"a;", ';', {"a", ""}},
        {";a", ';', {"", "a"}},
        {"\"x;y\";z", ';', {"x;y", "z"}},
        {"\"diz \"\"oi\"\"\",b", ',', {"diz \"oi\"", "b"}},
        {"", ';', {}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(SeparaTexto(s(c.texto), QLatin1Char(c.delimitador)), c.esperado) << c.texto;
}

TEST(UtilTextos, UuidMenuLevelsAndPairs)
{
    const QRegularExpression guid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    // The code is filled with zeros to seven digits and followed by a hyphen, so the GUID starts
    // at index 8.
    const QString comCodigo = GeraUUID(QStringLiteral("987"));
    EXPECT_TRUE(comCodigo.startsWith(QStringLiteral("0000987-"))) << comCodigo.toStdString();
    EXPECT_TRUE(guid.match(comCodigo.mid(8)).hasMatch()) << comCodigo.toStdString();
    // A code of eight digits does not fit the prefix and a blank one has nothing to show. Both
    // give a bare GUID, which the anchored pattern proves.
    EXPECT_TRUE(guid.match(GeraUUID(QStringLiteral("12345678"))).hasMatch());
    EXPECT_TRUE(guid.match(GeraUUID(QStringLiteral("   "))).hasMatch());
    EXPECT_NE(GeraUUID(), GeraUUID());

    const struct { const char* numero; int nivel; } niveis[] = {
        {"01", 1}, {"01.02", 2}, {"01.02.03", 3}, {"01.02.03.04", 4}, {"01.00.00.00", 1}, {"01.02.00.00", 2}, {"01.02.03.00", 3},
    };
    for (const auto& n : niveis) EXPECT_EQ(TFuncaoGeral::NivelMenu(s(n.numero)), n.nivel) << n.numero;

    // The comparison ignores case, so "s" counts as the first value and gives the second. A text
    // equal to neither value gives "@".
    EXPECT_EQ(TFuncaoGeral::AlternaValor(QStringLiteral("s"), QStringLiteral("S"), QStringLiteral("N")), QStringLiteral("N"));
    EXPECT_EQ(TFuncaoGeral::AlternaValor(QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("N")), QStringLiteral("S"));
    EXPECT_EQ(TFuncaoGeral::AlternaValor(QStringLiteral("X"), QStringLiteral("S"), QStringLiteral("N")), QStringLiteral("@"));
    EXPECT_EQ(TFuncaoGeral::IIf(true, 1, QStringLiteral("b")), QVariant(1));
    EXPECT_EQ(TFuncaoGeral::IIf(false, 1, QStringLiteral("b")), QVariant(QStringLiteral("b")));
}

TEST(UtilTextos, VersaoMenorComparesThePartsAsNumbers)
{
    const struct { const char* v1; const char* v2; const char* menor; } casos[] = {
        {"2.10.0.1", "2.9.9.9", "2.9.9.9"},
        {"1.0.0.0", "", "0.0.0.0"},
        {"", "", "0.0.0.0"},
        {"1.0.6.0", "1.0.6.0", "1.0.6.0"},
        {"01.002.0003.00004", "1.2.3.5", "1.2.3.4"},
        {"3.0.0.1", "3.0.0.10", "3.0.0.1"},
    };
    for (const auto& c : casos) EXPECT_EQ(VersaoMenor(s(c.v1), s(c.v2)), s(c.menor)) << c.v1 << " " << c.v2;

    // A version that is not empty needs four parts. The first argument is checked first, so when
    // both are invalid the message names version 1.
    EXPECT_EQ(erroDe([] { VersaoMenor(QStringLiteral("1.0.0"), QStringLiteral("1.0.0.0")); }), s("A versão 1 informada é inválida."));
    EXPECT_EQ(erroDe([] { VersaoMenor(QStringLiteral("1.0.0.0"), QStringLiteral("x")); }), s("A versão 2 informada é inválida."));
    EXPECT_EQ(erroDe([] { VersaoMenor(QStringLiteral("a"), QStringLiteral("b")); }), s("A versão 1 informada é inválida."));

    // The pattern may match anywhere in the text. The third argument lets ^ match at the start of
    // each line and not just at the start of the text. A malformed pattern gives false and raises
    // nothing.
    EXPECT_TRUE(CasaExpressaoRegular(QStringLiteral("versao 1.2.3.4 final"), QStringLiteral("\\d+\\.\\d+\\.\\d+\\.\\d+")));
    EXPECT_FALSE(CasaExpressaoRegular(QStringLiteral("a\nb"), QStringLiteral("^b")));
    EXPECT_TRUE(CasaExpressaoRegular(QStringLiteral("a\nb"), QStringLiteral("^b"), true));
    EXPECT_FALSE(CasaExpressaoRegular(QStringLiteral("abc"), QStringLiteral("(")));
}

TEST(UtilTextos, DobraSegundosStaysBelowSixty)
{
    // Values below 60 come back unchanged. The larger cases agree with taking off 30 until the
    // value drops below 60: 95 goes to 65 and then to 35, while 60 and 3600 both end at 30.
    const struct { qint64 s; int esperado; } casos[] = {{0, 0}, {30, 30}, {31, 31}, {45, 45}, {59, 59}, {60, 30}, {95, 35}, {3600, 30}};
    for (const auto& c : casos) EXPECT_EQ(TFuncaoGeral::DobraSegundos(c.s), c.esperado) << c.s;
}

// ---------------------------------------------------------------- files

class UtilArquivos : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with an empty folder of
    // its own, which is deleted with its content when the fixture is destroyed.
    QTemporaryDir dir;
    // Builds a path inside the temporary folder without creating anything there.
    QString caminho(const QString& nome) const { return dir.filePath(nome); }
};

TEST_F(UtilArquivos, SizeDigestAndNewestFile)
{
    escreve(caminho(QStringLiteral("vazio.txt")), QByteArray());
    escreve(caminho(QStringLiteral("abc.txt")), QByteArray("abc"));
    // A missing file gives -1, so that callers can tell it from an empty file, whose size is 0.
    EXPECT_EQ(TamanhoArquivo(caminho(QStringLiteral("falta.txt"))), -1);
    EXPECT_EQ(TamanhoArquivo(caminho(QStringLiteral("vazio.txt"))), 0);
    EXPECT_EQ(TamanhoArquivo(caminho(QStringLiteral("abc.txt"))), 3);
    // The digest is written in upper-case hexadecimal. An empty file still has a digest, that of
    // zero bytes, while a missing file gives an empty string.
    EXPECT_EQ(MD5Arquivo(caminho(QStringLiteral("abc.txt"))), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_EQ(MD5Arquivo(caminho(QStringLiteral("vazio.txt"))), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    EXPECT_EQ(MD5Arquivo(caminho(QStringLiteral("falta.txt"))), QString());

    const QString a = caminho(QStringLiteral("vazio.txt")), b = caminho(QStringLiteral("abc.txt"));
    // Both files get the same explicit time, because the times left by writing them one after the
    // other could differ and hide the tie rule.
    const QDateTime t(QDate(2020, 5, 1), QTime(10, 0));
    defineHora(a, t);
    defineHora(b, t);
    EXPECT_EQ(ArquivoMaisRecente(a, b), a);     // a tie gives the first
    EXPECT_EQ(ArquivoMaisRecente(b, a), b);
    // A whole second keeps the difference visible on file systems that do not store fractions of a
    // second.
    defineHora(b, t.addSecs(1));
    EXPECT_EQ(ArquivoMaisRecente(a, b), b);
    // The two failures have separate messages: the first is for a path that does not exist, the
    // second for one that exists but is a folder.
    EXPECT_EQ(erroDe([&] { ArquivoMaisRecente(a, caminho(QStringLiteral("falta.txt"))); }),
              s("Um dos arquivos informados não existe ou não está acessível."));
    EXPECT_EQ(erroDe([&] { ArquivoMaisRecente(dir.path(), a); }),
              s("Erro ao obter data de modificação de um dos arquivos informados."));
}

TEST_F(UtilArquivos, ListaArquivosListsFilesAndFoldersOfTheMask)
{
    for (const char* nome : {"a.fbk", "b.fbk1", "c.txt", "semponto"}) escreve(caminho(s(nome)), "x");
    QDir(dir.path()).mkdir(QStringLiteral("d.fbk"));
    // The list starts with an old entry to show that the call replaces the content and does not
    // append to it.
    QStringList lista{QStringLiteral("antigo")};
    // The mask has a second star, so "b.fbk1" matches as well. Names come back without their
    // folder, and the directory "d.fbk" is listed like a file.
    TFuncaoGeral::ListaArquivos(dir.path() + QLatin1Char('/'), QStringLiteral("*.fbk*"), lista);
    EXPECT_EQ(ordenada(lista), (QStringList{"a.fbk", "b.fbk1", "d.fbk"}));
    // The mask "*.*" stands for everything here, including "semponto", which has no dot.
    TFuncaoGeral::ListaArquivos(dir.path() + QLatin1Char('/'), QStringLiteral("*.*"), lista);
    EXPECT_EQ(ordenada(lista), (QStringList{"a.fbk", "b.fbk1", "c.txt", "d.fbk", "semponto"}));
    // A folder that does not exist empties the list, so no names from the previous call remain.
    TFuncaoGeral::ListaArquivos(dir.path() + QStringLiteral("/nada/"), QStringLiteral("*"), lista);
    EXPECT_TRUE(lista.isEmpty());
}

TEST_F(UtilArquivos, CopiaArquivosCopiesMasksOverwritesAndReportsFailures)
{
    QDir(dir.path()).mkdir(QStringLiteral("orig"));
    escreve(caminho(QStringLiteral("orig/a.fbk")), "novo a");
    escreve(caminho(QStringLiteral("orig/b.fbk")), "novo b");
    escreve(caminho(QStringLiteral("orig/c.txt")), "c");
    // A fixed time in the past shows that the copy takes over the modification time of its source;
    // a copy stamped with the current time would fail the check below.
    const QDateTime t(QDate(2021, 3, 4), QTime(5, 6, 7));
    defineHora(caminho(QStringLiteral("orig/a.fbk")), t);
    QDir(dir.path()).mkdir(QStringLiteral("dest"));
    // The target already has an "a.fbk" with other content, so the copy has to overwrite it.
    escreve(caminho(QStringLiteral("dest/a.fbk")), "velho");

    // The text starts out filled to prove that a successful call clears it.
    QString erro = QStringLiteral("x");
    ASSERT_TRUE(CopiaArquivos(caminho(QStringLiteral("orig/*.fbk")), caminho(QStringLiteral("dest")), &erro)) << erro.toStdString();
    EXPECT_TRUE(erro.isEmpty());
    EXPECT_EQ(le(caminho(QStringLiteral("dest/a.fbk"))), QByteArray("novo a"));
    EXPECT_EQ(le(caminho(QStringLiteral("dest/b.fbk"))), QByteArray("novo b"));
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("dest/c.txt"))));
    EXPECT_EQ(QFileInfo(caminho(QStringLiteral("dest/a.fbk"))).lastModified(), t);

    // One file to a new name; a mask into a folder that does not exist yet.
    ASSERT_TRUE(CopiaArquivos(caminho(QStringLiteral("orig/c.txt")), caminho(QStringLiteral("dest/copia.txt"))));
    EXPECT_EQ(le(caminho(QStringLiteral("dest/copia.txt"))), QByteArray("c"));
    // The target "nova" does not exist. With a mask as source it is created as a folder, whereas
    // "dest/copia.txt" above became the name of the copy itself.
    ASSERT_TRUE(CopiaArquivos(caminho(QStringLiteral("orig/*.txt")), caminho(QStringLiteral("nova"))));
    EXPECT_EQ(le(caminho(QStringLiteral("nova/c.txt"))), QByteArray("c"));

    EXPECT_FALSE(CopiaArquivos(caminho(QStringLiteral("orig/falta.txt")), caminho(QStringLiteral("dest")), &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("falta.txt"))) << erro.toStdString();
    // A mask that matches nothing is a failure with a message, not a successful copy of zero
    // files.
    EXPECT_FALSE(CopiaArquivos(caminho(QStringLiteral("orig/*.doc")), caminho(QStringLiteral("dest")), &erro));
    EXPECT_FALSE(erro.isEmpty());
    // A file copied onto itself is neither lost nor reported as copied.
    EXPECT_FALSE(CopiaArquivos(caminho(QStringLiteral("orig/c.txt")), caminho(QStringLiteral("orig/c.txt")), &erro));
    EXPECT_EQ(le(caminho(QStringLiteral("orig/c.txt"))), QByteArray("c"));
}

TEST_F(UtilArquivos, DescompactaArquivoInflatesOrLeavesNothingBehind)
{
    // The numbers 0 to 19999, each followed by a blank, make 108890 bytes.
    QByteArray original;
    for (int i = 0; i < 20000; ++i) original += QByteArray::number(i) + ' ';
    // compressBound gives the largest size the result can have. compress2 then stores the real
    // size in tamanho, and the resize below cuts the unused tail, which would otherwise follow the
    // stream into the file.
    uLongf tamanho = compressBound(uLong(original.size()));
    QByteArray compactado(int(tamanho), '\0');
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(compactado.data()), &tamanho,
                        reinterpret_cast<const Bytef*>(original.constData()), uLong(original.size()), 9),
              Z_OK);
    compactado.resize(int(tamanho));

    // Despite its extension the file holds a bare zlib stream, not a ZIP archive. The output keeps
    // the folder and base name and takes the extension passed as second argument.
    escreve(caminho(QStringLiteral("Morvexa.zip")), compactado);
    EXPECT_TRUE(DescompactaArquivo(caminho(QStringLiteral("Morvexa.zip")), QStringLiteral("new")));
    EXPECT_EQ(le(caminho(QStringLiteral("Morvexa.new"))), original);

    // A damaged or cut stream is a failure and keeps what was there.
    escreve(caminho(QStringLiteral("Ruim.zip")), QByteArray("isto nao e zlib"));
    escreve(caminho(QStringLiteral("Ruim.new")), "anterior");
    EXPECT_FALSE(DescompactaArquivo(caminho(QStringLiteral("Ruim.zip")), QStringLiteral("new")));
    EXPECT_EQ(le(caminho(QStringLiteral("Ruim.new"))), QByteArray("anterior"));
    // Half a stream begins correctly and fails only later, so this case shows that output already
    // inflated does not remain as a partial file.
    escreve(caminho(QStringLiteral("Cortado.zip")), compactado.left(compactado.size() / 2));
    EXPECT_FALSE(DescompactaArquivo(caminho(QStringLiteral("Cortado.zip")), QStringLiteral("new")));
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("Cortado.new"))));

    EXPECT_FALSE(DescompactaArquivo(caminho(QStringLiteral("Falta.zip")), QStringLiteral("new")));
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("Falta.new"))));
}

TEST_F(UtilArquivos, ExecutaEAguardaPassesArgumentsUntouchedAndWaits)
{
    // The program writes its folder and each argument on a line of its own.
    const QString programa = caminho(QStringLiteral("prog dir/mostra.sh"));
    QDir(dir.path()).mkdir(QStringLiteral("prog dir"));
    // The pause makes the file appear late, so a call that returned without waiting would find no
    // output. The output path is relative, so it also depends on the program being started in its
    // own folder.
    escreve(programa, "#!/bin/sh\nsleep 0.2\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > saida.txt\n");
    // A file written through QFile is not executable, so the owner gets that right here.
    QFile::setPermissions(programa, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // These arguments hold blanks, quotes and characters with a meaning to a shell. Passed on
    // unchanged they are printed as they stand; read by a shell they would split, run a command or
    // create files.
    const QStringList argumentos{QStringLiteral("-add MASTER"), QStringLiteral("a b;c"), QStringLiteral("\"q\" $(touch x) `y`"),
                                 QStringLiteral("|&>z")};
    const QString saida = caminho(QStringLiteral("prog dir/saida.txt"));
    // canonicalPath resolves symbolic links, as the temporary folder may be reached through one
    // while the script prints the real path.
    const QString esperado = QDir(caminho(QStringLiteral("prog dir"))).canonicalPath() + QLatin1Char('\n')
                             + argumentos.join(QLatin1Char('\n')) + QLatin1Char('\n');

    ASSERT_TRUE(TFuncaoGeral::ExecutaEAguarda(programa, argumentos, 1));
    EXPECT_EQ(QString::fromUtf8(le(saida)), esperado);      // already written: it waited
    // The files "x" and "z" would exist if a shell had run the touch command or followed the
    // redirection in the arguments.
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("prog dir/x"))));
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("prog dir/z"))));

    // The old output is removed so that the next comparison cannot pass on what the first call
    // wrote.
    QFile::remove(saida);
    ASSERT_TRUE(TFuncaoGeral::AbreEAguarda(programa, argumentos, -1));
    EXPECT_EQ(QString::fromUtf8(le(saida)), esperado);

    EXPECT_FALSE(TFuncaoGeral::ExecutaEAguarda(caminho(QStringLiteral("nao-existe")), {}, 1));
    EXPECT_FALSE(TFuncaoGeral::ExecutaEAguarda(QString(), {}, 1));
    EXPECT_FALSE(TFuncaoGeral::AbreEAguarda(caminho(QStringLiteral("nao-existe.pdf"))));
}

// ---------------------------------------------------------------- controls and windows

TEST(UtilControles, SomenteNumerosHoldsTypedAndPastedText)
{
    QLineEdit edit;
    TFuncaoGeral::SomenteNumeros(&edit, true);
    TFuncaoGeral::SomenteNumeros(&edit, true);     // a second call changes nothing
    // Typed keys are judged one by one, so the digits of a mixed sequence get through. Pasted text
    // is judged as a whole: "4b5" is refused entirely and does not add 4 and 5.
    QTest::keyClicks(&edit, QStringLiteral("1a-2 3"));
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    QApplication::clipboard()->setText(QStringLiteral("4b5"));
    edit.paste();
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    QApplication::clipboard()->setText(QStringLiteral("45"));
    edit.paste();
    EXPECT_EQ(edit.text(), QStringLiteral("12345"));
    // A null edit is accepted and must not crash.
    TFuncaoGeral::SomenteNumeros(nullptr, true);

    const struct { QChar tecla; QChar esperado; } teclas[] = {
        {QLatin1Char('7'), QLatin1Char('7')}, {QLatin1Char('\b'), QLatin1Char('\b')}, {QLatin1Char('a'), QChar(0)},
        {QLatin1Char(','), QChar(0)}, {QLatin1Char('\r'), QChar(0)},
    };
    // The filter changes its argument in place, and QChar(0) means that the key is swallowed.
    // Backspace passes so that the user can still correct the text, while a carriage return is
    // swallowed.
    for (const auto& t : teclas) {
        QChar k = t.tecla;
        TFuncaoGeral::FiltraDigitos(k);
        EXPECT_EQ(k, t.esperado) << int(t.tecla.unicode());
    }
}

TEST(UtilControles, MaiusculasFormReachesTheFieldInUpperCase)
{
    QWidget form;
    auto* nome = new QLineEdit(&form);
    auto* numero = new TNumEdit(&form);
    TClientDataSet ds;
    ds.AddField(QStringLiteral("NOME"), DbType::Varchar, 40);
    ds.CreateDataSet();
    // An open record has to exist before the edit is bound, as the typed text is written to its
    // NOME field.
    ds.Append();
    DataBinding::bindEdit(nome, &ds, QStringLiteral("NOME"));
    // Remembered before the call, to show below that the numeric edit keeps the very same
    // validator object.
    const QValidator* validadorNumero = numero->validator();
    TFuncaoGeral::MaiusculasForm(&form);
    TFuncaoGeral::MaiusculasForm(&form);
    QTest::keyClicks(nome, QStringLiteral("jo"));
    EXPECT_EQ(nome->text(), QStringLiteral("JO"));
    QApplication::clipboard()->setText(s("ão silva"));
    nome->paste();
    // Read from the data set and not from the edit, with no Post or focus change in between: the
    // upper-case text must have reached the field by the time the paste returns.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME"))->AsString(), s("JOÃO SILVA"));
    EXPECT_EQ(numero->validator(), validadorNumero);   // only plain edits
}

TEST(UtilControles, SwitchedOnAndOffLooks)
{
    QCheckBox check;
    QLineEdit edit;
    QComboBox combo;
    check.setChecked(true);
    // The state of the check box is applied at the time of the call, so the helpers are called
    // again after each setChecked.
    TFuncaoGeral::HabilitaEdit(&check, &edit);
    TFuncaoGeral::HabilitaCombo(&check, &combo);
    EXPECT_TRUE(edit.isEnabled());
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_EQ(edit.focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(255, 251, 240));
    EXPECT_TRUE(combo.isEnabled());
    check.setChecked(false);
    TFuncaoGeral::HabilitaEdit(&check, &edit);
    TFuncaoGeral::HabilitaCombo(&check, &combo);
    // Switching off changes four things together: enabled, read-only, focus policy and background
    // colour.
    EXPECT_FALSE(edit.isEnabled());
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(edit.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(edit.palette().color(QPalette::Base), TFuncaoGeral::CorDesabilitado());
    EXPECT_FALSE(combo.isEnabled());
    EXPECT_EQ(combo.focusPolicy(), Qt::NoFocus);

    QLabel rotulo;
    TFuncaoGeral::CorRotulo(QStringLiteral("S"), &rotulo, Qt::red);
    EXPECT_EQ(rotulo.palette().color(QPalette::WindowText), QColor(Qt::red));
    // The flag is case-sensitive: "s" is not "S", so the label returns to the application's own
    // text colour.
    TFuncaoGeral::CorRotulo(QStringLiteral("s"), &rotulo, Qt::red);
    EXPECT_EQ(rotulo.palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
    TFuncaoGeral::TextoCor(&edit, QStringLiteral("aviso"), Qt::blue);
    EXPECT_EQ(edit.text(), QStringLiteral("aviso"));
    EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(Qt::blue));

    QWidget pai;
    auto* meio = new QWidget(&pai);
    auto* filho = new QWidget(meio);
    // Containment holds at any depth, as filho sits in pai by way of meio. It has a direction, and
    // a null control is inside nothing.
    EXPECT_TRUE(ControleDentroDe(filho, &pai));
    EXPECT_TRUE(ControleDentroDe(filho, meio));
    EXPECT_FALSE(ControleDentroDe(meio, filho));
    EXPECT_FALSE(ControleDentroDe(nullptr, &pai));
}

TEST(UtilControles, PosicionaFormAndFormAberto)
{
    QWidget form;
    form.setObjectName(QStringLiteral("frmTeste"));
    form.resize(200, 100);
    form.show();
    const QSize tela = QGuiApplication::primaryScreen()->geometry().size();
    const QSize f = form.frameGeometry().size();

    // The window is found by its object name with the leading T of the class name removed and case
    // ignored. The number 2 puts its middle at half the screen height, and the 0 means that no
    // fixed top is given.
    TFuncaoGeral::PosicionaForm(QStringLiteral("TfrmTeste"), 2, 0);
    // Each half is divided on its own, because integer division can differ by a pixel: 800/2 -
    // 201/2 is 300, but (800-201)/2 is 299.
    EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(tela.width() / 2 - f.width() / 2, tela.height() / 2 - f.height() / 2));
    TFuncaoGeral::PosicionaForm(QStringLiteral("FRMTESTE"), 2, 10);
    EXPECT_EQ(form.frameGeometry().top(), 10);
    TFuncaoGeral::PosicionaForm(QStringLiteral("frmteste"), 3, 0);
    // With 3 the middle lies at a third of the height, and the top does not go below 1, which
    // matters when the window is tall for the screen.
    EXPECT_EQ(form.frameGeometry().top(), qMax(1, tela.height() / 3 - f.height() / 2));

    // Moved to the corner so that the centring done by FormAberto becomes visible: besides
    // reporting that the window is open, it repositions it.
    form.move(0, 0);
    EXPECT_TRUE(TFuncaoGeral::FormAberto(QStringLiteral("TFRMTESTE")));
    EXPECT_EQ(form.frameGeometry().left(), tela.width() / 2 - f.width() / 2);
    EXPECT_FALSE(TFuncaoGeral::FormAberto(QStringLiteral("TfrmOutro")));
}

TEST(UtilControles, OrdenaGridSortsByTheClickedColumn)
{
    TClientDataSet ds;
    ds.AddField(QStringLiteral("COD"), DbType::Integer);
    ds.AddField(QStringLiteral("NOME"), DbType::Varchar, 20);
    ds.AddField(QStringLiteral("OBS"), DbType::TextBlob);
    ds.CreateDataSet();
    // The names are out of order on purpose, so that sorting by NOME puts ANA (code 2) first and
    // sorting by COD puts code 1 first.
    const struct { int cod; const char* nome; } linhas[] = {{1, "CARLA"}, {2, "ANA"}, {3, "BIA"}};
    for (const auto& l : linhas) {
        ds.Append();
        ds.SetValue(QStringLiteral("COD"), l.cod);
        ds.SetValue(QStringLiteral("NOME"), s(l.nome));
        ds.Post();
    }
    QTableView grid;
    TDataSetModel modelo(&ds);
    grid.setModel(&modelo);

    // The last argument is the grid column that gets the sort arrow. It has to be the column
    // showing the sorted field, here 1 for NOME.
    TFuncaoGeral::OrdenaGrid(&ds, QStringLiteral("NOME"), &grid, 1);
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("ANA"));
    EXPECT_TRUE(grid.horizontalHeader()->isSortIndicatorShown());
    EXPECT_EQ(grid.horizontalHeader()->sortIndicatorSection(), 1);

    TFuncaoGeral::OrdenaGrid(&ds, QStringLiteral("OBS"), &grid, 2);   // a memo: nothing changes
    EXPECT_EQ(grid.horizontalHeader()->sortIndicatorSection(), 1);
    TFuncaoGeral::OrdenaGrid(&ds, QStringLiteral("COD"), &grid, 0);
    ds.First();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("COD"))->AsInteger(), 1);
    EXPECT_EQ(grid.horizontalHeader()->sortIndicatorSection(), 0);

    QPushButton anterior, proximo;
    // From the first record this moves to the second, and positions are counted from 1, hence "2
    // de 3" on both buttons.
    ds.Next();
    TFuncaoGeral::MostraPosicaoRegistro(&anterior, &proximo, &ds);
    EXPECT_EQ(anterior.toolTip(), QStringLiteral("2 de 3"));
    EXPECT_EQ(proximo.toolTip(), QStringLiteral("2 de 3"));
}
