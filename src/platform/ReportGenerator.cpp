/*
 * Keeps one program-wide generator pointer in a function-local static, built on first use, so even
 * a call made during static initialisation finds the do-nothing object.
 */
#include "ReportGenerator.h"

namespace {

class TGeradorVazio : public IReportGenerator {
public:
    void Imprimir(const QString&, const QString&, const QString&, const QStringList&, const QVariantList&) override {}
    void MontaMenuModelos(const QString&, const QString&, int, QMenu*, QAbstractButton*) override {}
    QString GetNomeDocumento() override { return QString(); }
};

TGeradorVazio& vazio()
{
    static TGeradorVazio g;
    return g;
}

// Returns the pointer by reference so that the setter can assign through it.
IReportGenerator*& atual()
{
    static IReportGenerator* g = &vazio();
    return g;
}

} // namespace

IReportGenerator* ReportGenerator() { return atual(); }

IReportGenerator* SetReportGenerator(IReportGenerator* gerador)
{
    IReportGenerator* anterior = atual();
    atual() = gerador ? gerador : &vazio();
    return anterior;
}
