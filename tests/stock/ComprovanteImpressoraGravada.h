// A receipt printer that records the library's calls instead of printing;
// it puts itself in place while it lives. `abre` is what opening the port
// answers (0: the printer is off), `resultado` what printing a text answers.
#pragma once

#include "IniFile.h"
#include "ReceiptPrinter.h"
#include "UConfigSistema.h"

#include <QStringList>

class ImpressoraGravada : public IReceiptPrinter {
public:
    ImpressoraGravada() { m_anterior = SetReceiptPrinter(this); }
    ~ImpressoraGravada() override { SetReceiptPrinter(m_anterior); }
    ImpressoraGravada(const ImpressoraGravada&) = delete;
    ImpressoraGravada& operator=(const ImpressoraGravada&) = delete;
    int IniciaPorta(const QString& porta) override
    {
        chamadas << QStringLiteral("IniciaPorta ") + porta;
        return abre;
    }
    int FechaPorta() override
    {
        chamadas << QStringLiteral("FechaPorta");
        return 1;
    }
    int ConfiguraModeloImpressora(int modelo) override
    {
        chamadas << QStringLiteral("Modelo %1").arg(modelo);
        return 1;
    }
    int FormataTX(const QString& texto, int, int, int, int, int) override
    {
        textos << texto;
        return resultado;
    }
    QStringList chamadas, textos;
    int abre = 1;
    int resultado = 1;

private:
    IReceiptPrinter* m_anterior = nullptr;
};

// The receipt printer's section of the workstation's ini: its port and
// whether it prints two copies; with a type, the kind of printer too.
inline void impressoraNoIni(const QString& porta, const QString& duasVias)
{
    TIniFile ini(TfrmConfigSistema::ArquivoConfigIni());
    ini.WriteString(QStringLiteral("Impressora"), QStringLiteral("Porta"), porta);
    ini.WriteString(QStringLiteral("Impressora"), QStringLiteral("DuasVias"), duasVias);
}

inline void impressoraNoIni(const QString& tipo, const QString& porta, const QString& duasVias)
{
    TIniFile(TfrmConfigSistema::ArquivoConfigIni()).WriteString(QStringLiteral("Impressora"), QStringLiteral("Impressora"), tipo);
    impressoraNoIni(porta, duasVias);
}
