// A receipt printer that records the library's calls instead of printing;
// it puts itself in place while it lives.
#pragma once

#include "ReceiptPrinter.h"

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
        return 1;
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
    int resultado = 1;

private:
    IReceiptPrinter* m_anterior = nullptr;
};
