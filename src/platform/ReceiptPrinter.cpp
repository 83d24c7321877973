/*
 * Sends formatted text to a receipt printer through a device, a plain file or a print queue.
 * IniciaPorta picks the destination and has to return 1 before FormataTX can print; FechaPorta or
 * another IniciaPorta ends it. FormataTX has Bytes build the complete data, mode codes around code
 * page 850 text, then writes it to the open file or hands it to the queue program. Either m_fila
 * or m_arquivo is set while a port is open, not both. The free functions at the end pass their
 * calls to one replaceable printer object.
 */
#include "ReceiptPrinter.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Unicode of the bytes 0x80-0xFF of code page 850.
const char16_t kCP850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Inverts kCP850 once, on first use: entry 2 holds 0x00E9, so that character maps to byte 0x80 + 2
// = 0x82.
const QHash<char16_t, char>& tabelaCP850()
{
    static const QHash<char16_t, char> tabela = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 128; ++i) t.insert(kCP850[i], char(0x80 + i));
        return t;
    }();
    return tabela;
}

// The device of a port name of the library ("LPT1", "COM2", "USB"); empty
// when the name is not one of them.
QString dispositivo(const QString& porta)
{
    // Case and one final colon are ignored, and numbers shift from base 1 to base 0: "lpt2:"
    // becomes "LPT2" and gives /dev/lp1, "COM1" gives /dev/ttyS0.
    QString p = porta.toUpper();
    if (p.endsWith(QLatin1Char(':'))) p.chop(1);
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-3])$"));
    static const QRegularExpression com(QStringLiteral("^COM([1-9])$"));
    QRegularExpressionMatch m = lpt.match(p);
    if (m.hasMatch()) return QStringLiteral("/dev/lp%1").arg(m.captured(1).toInt() - 1);
    m = com.match(p);
    if (m.hasMatch()) return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    if (p == QLatin1String("USB")) return QStringLiteral("/dev/usb/lp0");
    return QString();
}

// A queue name as the spooler writes them; never an option.
bool nomeDeFilaValido(const QString& nome)
{
    static const QRegularExpression fila(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.@-]*$"));
    // An empty name passes and stands for the default queue. The first character cannot be a
    // hyphen, which lp would read as an option.
    return nome.isEmpty() || fila.match(nome).hasMatch();
}

constexpr char ESC = '\x1B';

} // namespace

TReceiptPrinter::TReceiptPrinter() = default;

TReceiptPrinter::~TReceiptPrinter() { FechaPorta(); }

int TReceiptPrinter::IniciaPorta(const QString& porta)
{
    // The former port is closed even if the new name then turns out to be unusable, so after a 0
    // no port is open.
    FechaPorta();
    const QString nome = porta.trimmed();
    if (nome.isEmpty()) return 0;
    if (nome.startsWith(QLatin1String("lp:"), Qt::CaseInsensitive)) {
        const QString fila = nome.mid(3).trimmed();
        // Only the form of the name is tested here; a queue that does not exist shows up when
        // FormataTX runs the program.
        if (!nomeDeFilaValido(fila)) return 0;
        m_fila = true;
        m_nomeFila = fila;
        return 1;
    }
    QString caminho = dispositivo(nome);
    // A name typed as a /dev/ path gets the same treatment as LPT, COM and USB.
    const bool ehDispositivo = !caminho.isEmpty() || nome.startsWith(QLatin1String("/dev/"));
    if (caminho.isEmpty()) caminho = nome;
    // A device is never created: a missing one is a port that cannot open.
    if (ehDispositivo && !QFileInfo::exists(caminho)) return 0;
    auto arquivo = std::make_unique<QFile>(caminho);
    // Bytes for a device leave without buffering. A plain file is opened for append, so text
    // already in it is kept.
    const QIODevice::OpenMode modo = ehDispositivo ? QIODevice::WriteOnly | QIODevice::Unbuffered
                                                   : QIODevice::WriteOnly | QIODevice::Append;
    if (!arquivo->open(modo)) return 0;
    m_arquivo = std::move(arquivo);
    return 1;
}

int TReceiptPrinter::FechaPorta()
{
    m_fila = false;
    m_nomeFila.clear();
    // Closing with no file open counts as done, which covers the queue and repeated calls.
    if (!m_arquivo) return 1;
    const bool ok = m_arquivo->flush() && m_arquivo->error() == QFileDevice::NoError;
    m_arquivo->close();
    m_arquivo.reset();
    return ok ? 1 : 0;
}

int TReceiptPrinter::ConfiguraModeloImpressora(int modelo)
{
    // The model is only remembered: Bytes is static and gives the same codes whatever the value.
    m_modelo = modelo;
    return 1;
}

int TReceiptPrinter::FormataTX(const QString& texto, int tipoLetra, int italico, int sublinhado, int expandido,
                               int negrito)
{
    const QByteArray dados = Bytes(texto, tipoLetra, italico, sublinhado, expandido, negrito);
    if (m_fila) return enviaParaFila(dados) ? 1 : 0;
    if (!m_arquivo) return 0;
    // A short write or a failed flush gives 0, though part of the text may already have reached
    // the printer.
    if (m_arquivo->write(dados) != dados.size() || !m_arquivo->flush()) return 0;
    return 1;
}

// Runs the program once and blocks the caller meanwhile, up to 10 seconds for the start and 30 for
// the end. A name "caixa" gives the arguments -d caixa -o raw; an empty one leaves out -d.
bool TReceiptPrinter::enviaParaFila(const QByteArray& dados)
{
    QStringList argumentos;
    if (!m_nomeFila.isEmpty()) argumentos << QStringLiteral("-d") << m_nomeFila;
    argumentos << QStringLiteral("-o") << QStringLiteral("raw");
    QProcess lp;
    lp.start(ProgramaFila, argumentos);
    if (!lp.waitForStarted(10000)) return false;
    lp.write(dados);
    // lp reads its standard input to the end, so without this it would keep waiting for more text.
    lp.closeWriteChannel();
    if (!lp.waitForFinished(30000)) {
        lp.kill();
        lp.waitForFinished(1000);
        return false;
    }
    return lp.exitStatus() == QProcess::NormalExit && lp.exitCode() == 0;
}

QByteArray TReceiptPrinter::CodePage850(const QString& texto)
{
    QByteArray r;
    r.reserve(texto.size());
    const QHash<char16_t, char>& tabela = tabelaCP850();
    for (QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            r += char(u);
            continue;
        }
        const auto it = tabela.constFind(u);
        // A character outside the code page becomes '?', so the output has one byte for each
        // UTF-16 unit of the input.
        r += it != tabela.constEnd() ? it.value() : '?';
    }
    return r;
}

QByteArray TReceiptPrinter::Bytes(const QString& texto, int tipoLetra, int italico, int sublinhado, int expandido,
                                  int negrito)
{
    // Printer commands (ESC/Bema) around the text, each mode switched off after it.
    QByteArray antes, depois;
    auto modo = [&](bool ligado, const QByteArray& liga, const QByteArray& desliga) {
        if (!ligado) return;
        antes += liga;
        // Prepending makes the modes close in the reverse of the order they opened: condensed and
        // bold give 0x0F, ESC E, the text, ESC F, 0x12.
        depois.prepend(desliga);
    };
    modo(tipoLetra == 1, QByteArray("\x0F"), QByteArray("\x12"));
    modo(tipoLetra == 3, QByteArray() + ESC + 'M', QByteArray() + ESC + 'P');
    modo(italico != 0, QByteArray() + ESC + '4', QByteArray() + ESC + '5');
    // The zero is appended as a single char; inside a string literal it would end the text and be
    // lost.
    modo(sublinhado != 0, QByteArray() + ESC + '-' + '\x01', QByteArray() + ESC + '-' + '\x00');
    modo(expandido != 0, QByteArray() + ESC + 'W' + '\x01', QByteArray() + ESC + 'W' + '\x00');
    modo(negrito != 0, QByteArray() + ESC + 'E', QByteArray() + ESC + 'F');
    return antes + CodePage850(texto) + depois;
}

// ---------------------------------------------------------------- the program's printer

namespace {
// Returns a reference to the pointer so that SetReceiptPrinter can assign through it. The default
// printer is a static object and must not be deleted.
IReceiptPrinter*& atual()
{
    static TReceiptPrinter padrao;
    static IReceiptPrinter* impressora = &padrao;
    return impressora;
}
} // namespace

IReceiptPrinter* ReceiptPrinter() { return atual(); }

IReceiptPrinter* SetReceiptPrinter(IReceiptPrinter* impressora)
{
    // A null argument changes nothing and just returns the current printer. The caller keeps
    // ownership of the one it passes, which must live as long as it is in use.
    IReceiptPrinter* anterior = atual();
    if (impressora) atual() = impressora;
    return anterior;
}

int IniciaPorta(const QString& porta) { return ReceiptPrinter()->IniciaPorta(porta); }
int FechaPorta() { return ReceiptPrinter()->FechaPorta(); }
int ConfiguraModeloImpressora(int modelo) { return ReceiptPrinter()->ConfiguraModeloImpressora(modelo); }
int FormataTX(const QString& texto, int tipoLetra, int italico, int sublinhado, int expandido, int negrito)
{
    return ReceiptPrinter()->FormataTX(texto, tipoLetra, italico, sublinhado, expandido, negrito);
}
