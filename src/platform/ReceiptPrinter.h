// Receipt printer: our stand-in for the printer maker's library, with its
// four calls. The port names a destination:
//   LPT1-LPT3, COM1-COM9, USB   the machine's device (/dev/lp0.., /dev/ttyS0.., /dev/usb/lp0)
//   lp:<queue> or lp:           a print queue (lp -d <queue> -o raw), one job per FormataTX
//   any other text              a file path (a device file under /dev must exist; a plain
//                               file is created when missing and written at its end)
// Texts reach the printer in code page 850; results follow the library:
// 1 done, 0 failed.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QFile;

class IReceiptPrinter {
public:
    virtual ~IReceiptPrinter() = default;
    virtual int IniciaPorta(const QString& porta) = 0;
    virtual int FechaPorta() = 0;
    virtual int ConfiguraModeloImpressora(int modelo) = 0;
    // tipoLetra: 1 condensed, 2 normal, 3 elite; the others 0 off, 1 on.
    virtual int FormataTX(const QString& texto, int tipoLetra, int italico, int sublinhado, int expandido,
                          int negrito) = 0;
};

class TReceiptPrinter : public IReceiptPrinter {
public:
    TReceiptPrinter();
    ~TReceiptPrinter() override;

    int IniciaPorta(const QString& porta) override;
    int FechaPorta() override;
    int ConfiguraModeloImpressora(int modelo) override;
    int FormataTX(const QString& texto, int tipoLetra, int italico, int sublinhado, int expandido,
                  int negrito) override;

    int Modelo() const { return m_modelo; }
    // The bytes FormataTX sends for a text (code page 850 and the mode codes).
    static QByteArray Bytes(const QString& texto, int tipoLetra, int italico, int sublinhado, int expandido,
                            int negrito);
    static QByteArray CodePage850(const QString& texto);

    // Program of the print queue (tests point it at a stand-in).
    QString ProgramaFila = QStringLiteral("lp");

private:
    bool enviaParaFila(const QByteArray& dados);

    std::unique_ptr<QFile> m_arquivo;
    bool m_fila = false;
    QString m_nomeFila;
    int m_modelo = 0;
};

// The program's printer, used by the plain calls below; tests may put a fake
// in its place (the previous one is returned, not deleted).
IReceiptPrinter* ReceiptPrinter();
IReceiptPrinter* SetReceiptPrinter(IReceiptPrinter* impressora);

int IniciaPorta(const QString& porta);
int FechaPorta();
int ConfiguraModeloImpressora(int modelo);
int FormataTX(const QString& texto, int tipoLetra, int italico, int sublinhado, int expandido, int negrito);
