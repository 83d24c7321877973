// Receipt printer layer: the library's four calls on a file, a device name
// and a print queue.
#include "ReceiptPrinter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// A file that cannot be opened gives the marker text, so a missing file never compares equal to an
// empty one.
QByteArray conteudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

class ReceiptPrinterTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running without a directory.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString caminho(const char* nome) const { return dir.path() + QLatin1Char('/') + S(nome); }

    // A stand-in of the spooler program: keeps its arguments and what it read.
    QString spooler(int saida)
    {
        const QString script = caminho("lp.sh");
        QFile f(script);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Qt's arg() fills %1 with the directory and %2 with the exit code and leaves the shell's
        // %s alone. The script prints one argument per line, and each run replaces both files.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1/args'\ncat > '%1/dados'\nexit %2\n")
                    .arg(dir.path())
                    .arg(saida)
                    .toUtf8());
        // The text must be flushed before the script is run, and the permissions set next include
        // the execute bit that lets it start as a program.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return script;
    }

    // GoogleTest builds a new fixture for each test, so each one gets its own empty directory,
    // removed when the fixture goes.
    QTemporaryDir dir;
};

} // namespace

TEST_F(ReceiptPrinterTest, AFilePortKeepsEveryCopyInOrder)
{
    const QString arquivo = caminho("recibo.txt");
    TReceiptPrinter p;
    EXPECT_EQ(p.FechaPorta(), 1);                       // nothing open: nothing to fail
    EXPECT_EQ(p.FormataTX(S("SEM PORTA"), 2, 0, 0, 0, 0), 0);
    // The blanks around the path are dropped: the content is later read under the bare name.
    EXPECT_EQ(p.IniciaPorta(S("  ") + arquivo + S("  ")), 1);
    EXPECT_EQ(p.FormataTX(S("1a via\r\n"), 2, 0, 0, 0, 0), 1);
    EXPECT_EQ(p.FormataTX(S("2a via\r\n"), 2, 0, 0, 0, 0), 1);
    EXPECT_EQ(p.FechaPorta(), 1);
    EXPECT_EQ(p.FormataTX(S("FECHADA"), 2, 0, 0, 0, 0), 0);
    // Opening again writes at the end.
    EXPECT_EQ(p.IniciaPorta(arquivo), 1);
    EXPECT_EQ(p.FormataTX(S("3a via\r\n"), 2, 0, 0, 0, 0), 1);
    EXPECT_EQ(p.FechaPorta(), 1);
    EXPECT_EQ(conteudo(arquivo), QByteArray("1a via\r\n2a via\r\n3a via\r\n"));
}

TEST_F(ReceiptPrinterTest, PortsThatCannotOpen)
{
    TReceiptPrinter p;
    // naoCriado is a path the refused opening must not leave behind; when empty, that check is
    // skipped.
    struct Caso {
        QString porta;
        QString naoCriado;
    } casos[] = {
        {S(""), {}},
        {S("   "), {}},
        {S("/dev/morvexa_nao_existe"), S("/dev/morvexa_nao_existe")},   // a device is never created
        {caminho("pasta_que_nao_existe/recibo.txt"), caminho("pasta_que_nao_existe")},
        {S("lp:-o"), {}},                                                // never an option of the spooler
        {S("lp:fila com espaco"), {}},
        {S("lp:a;rm"), {}},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(p.IniciaPorta(c.porta), 0) << c.porta.toStdString();
        EXPECT_EQ(p.FormataTX(S("X"), 2, 0, 0, 0, 0), 0) << c.porta.toStdString();
        if (!c.naoCriado.isEmpty()) EXPECT_FALSE(QFileInfo::exists(c.naoCriado));
    }
    // The library's port names are the machine's devices: missing ones do not open.
    for (const char* nome : {"LPT1", "LPT3:", "COM1", "com9", "USB"}) {
        // Port names count from 1 and the Linux devices from 0, with the digit at index 3 of the
        // name: "LPT3:" gives /dev/lp2 and "com9" gives /dev/ttyS8.
        const QString disp = nome[0] == 'U' ? S("/dev/usb/lp0")
                                            : (QString(S(nome)).toUpper().startsWith(S("LPT"))
                                                   ? S("/dev/lp%1").arg(S(nome).mid(3, 1).toInt() - 1)
                                                   : S("/dev/ttyS%1").arg(S(nome).mid(3, 1).toInt() - 1));
        // Where the device exists, opening it may succeed, so the refusal can only be tested on a
        // machine without it.
        if (QFileInfo::exists(disp)) continue;
        EXPECT_EQ(p.IniciaPorta(S(nome)), 0) << nome;
        EXPECT_FALSE(QFileInfo::exists(disp)) << nome;
    }
}

TEST_F(ReceiptPrinterTest, TextGoesInCodePage850WithTheModeCommands)
{
    // Each accented letter becomes a single byte; the euro sign, which this code page lacks,
    // becomes "?".
    EXPECT_EQ(TReceiptPrinter::CodePage850(S("Ação é ótima: ÇÃO ºª Nº ü €")),
              QByteArray("A\x87\xC6o \x82 \xA2tima: \x80\xC7O \xA7\xA6 N\xA7 \x81 ?"));
    // Kept apart from the command letters, because E and F are hex digits and would be read as
    // part of the escape.
    const QByteArray esc("\x1B");
    // The last case turns on all four modes: italic, underline, expanded and bold open in that
    // order and close in reverse, so they nest. The zero bytes are built with QByteArray(1, '\0')
    // because a plain literal would end at them.
    struct Caso {
        int tipo, italico, sublinhado, expandido, negrito;
        QByteArray bytes;
    } casos[] = {
        {2, 0, 0, 0, 0, "X"},
        {1, 0, 0, 0, 0, "\x0FX\x12"},                        // condensed
        {3, 0, 0, 0, 0, esc + "MX" + esc + "P"},             // elite
        {2, 0, 0, 0, 1, esc + "EX" + esc + "F"},
        {2, 1, 1, 1, 1, esc + "4" + esc + "-\x01" + esc + "W\x01" + esc + "EX" + esc + "F" + esc + "W" + QByteArray(1, '\0') + esc
                            + "-" + QByteArray(1, '\0') + esc + "5"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TReceiptPrinter::Bytes(S("X"), c.tipo, c.italico, c.sublinhado, c.expandido, c.negrito), c.bytes)
            << c.tipo << c.italico << c.sublinhado << c.expandido << c.negrito;

    const QString arquivo = caminho("modo.prn");
    TReceiptPrinter p;
    ASSERT_EQ(p.IniciaPorta(arquivo), 1);
    EXPECT_EQ(p.FormataTX(S("Farmácia"), 1, 0, 0, 0, 0), 1);
    p.FechaPorta();
    EXPECT_EQ(conteudo(arquivo), QByteArray("\x0F" "Farm\xA0" "cia\x12"));
}

TEST_F(ReceiptPrinterTest, APrintQueueGetsOneRawJobPerText)
{
    TReceiptPrinter p;
    p.ProgramaFila = spooler(0);
    ASSERT_EQ(p.IniciaPorta(S("lp:recibos")), 1);
    EXPECT_EQ(p.FormataTX(S("OLÁ\r\n"), 2, 0, 0, 0, 0), 1);
    // The files are read right after FormataTX returns, so the call must wait until the spooler
    // program has ended.
    EXPECT_EQ(conteudo(caminho("args")), QByteArray("-d\nrecibos\n-o\nraw\n"));
    EXPECT_EQ(conteudo(caminho("dados")), QByteArray("OL\xB5\r\n"));
    // The default queue.
    ASSERT_EQ(p.IniciaPorta(S("LP:")), 1);
    EXPECT_EQ(p.FormataTX(S("B"), 2, 0, 0, 0, 0), 1);
    // An empty queue name leaves out -d, so the spooler picks its own default. The prefix is
    // matched without case.
    EXPECT_EQ(conteudo(caminho("args")), QByteArray("-o\nraw\n"));
    EXPECT_EQ(p.FechaPorta(), 1);
    EXPECT_EQ(p.FormataTX(S("C"), 2, 0, 0, 0, 0), 0);
    // A job the spooler refuses, or a spooler that is missing, is not printed.
    p.ProgramaFila = spooler(1);
    ASSERT_EQ(p.IniciaPorta(S("lp:recibos")), 1);
    EXPECT_EQ(p.FormataTX(S("D"), 2, 0, 0, 0, 0), 0);
    p.ProgramaFila = caminho("nao_existe");
    EXPECT_EQ(p.FormataTX(S("E"), 2, 0, 0, 0, 0), 0);
}

TEST_F(ReceiptPrinterTest, ThePlainCallsGoToTheProgramsPrinter)
{
    // The results 7 and 0 differ from the usual 1, which shows that the plain functions hand back
    // whatever the installed printer returns.
    struct Registra : IReceiptPrinter {
        QStringList chamadas;
        int IniciaPorta(const QString& porta) override { chamadas << S("IniciaPorta ") + porta; return 7; }
        int FechaPorta() override { chamadas << S("FechaPorta"); return 0; }
        int ConfiguraModeloImpressora(int m) override { chamadas << S("Modelo %1").arg(m); return 1; }
        int FormataTX(const QString& t, int a, int b, int c, int d, int e) override
        {
            chamadas << S("FormataTX %1 %2%3%4%5%6").arg(t).arg(a).arg(b).arg(c).arg(d).arg(e);
            return 1;
        }
    } fake;
    // SetReceiptPrinter returns the former printer. It has to be put back before the test ends,
    // because fake is a local and the global pointer would outlive it.
    IReceiptPrinter* anterior = SetReceiptPrinter(&fake);
    ASSERT_NE(anterior, nullptr);
    EXPECT_EQ(ReceiptPrinter(), &fake);
    EXPECT_EQ(FechaPorta(), 0);
    EXPECT_EQ(ConfiguraModeloImpressora(5), 1);
    EXPECT_EQ(IniciaPorta(S("COM1")), 7);
    EXPECT_EQ(FormataTX(S("T"), 1, 0, 1, 0, 1), 1);
    EXPECT_EQ(SetReceiptPrinter(anterior), &fake);
    EXPECT_EQ(ReceiptPrinter(), anterior);
    EXPECT_EQ(fake.chamadas, (QStringList{S("FechaPorta"), S("Modelo 5"), S("IniciaPorta COM1"), S("FormataTX T 10101")}));
}
