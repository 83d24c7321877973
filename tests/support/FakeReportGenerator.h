// A report generator that records every call instead of printing; it puts
// itself in place while it lives.
#pragma once

#include "ReportGenerator.h"

#include <QVector>

// Stands in for the report generator in tests: the constructor installs it and keeps the one it
// replaced, and the destructor puts that one back. Imprimir and MontaMenuModelos each append a
// Chamada to chamadas, in call order, for the test to inspect. Nested fakes must be destroyed in
// reverse order, or an outdated generator is put back.
class FakeReportGenerator : public IReportGenerator {
public:
    // One record serves both methods; the fields the called method doesn't take keep their
    // defaults.
    struct Chamada {
        QString metodo;   // "Imprimir" or "MontaMenuModelos"
        QString tela, controle, documentoPadrao, categoria;
        QStringList parametros;
        QVariantList valores;
        int indiceImagem = -1;
        QMenu* popup = nullptr;
        QAbstractButton* botao = nullptr;
    };

    FakeReportGenerator() : m_anterior(SetReportGenerator(this)) {}
    ~FakeReportGenerator() override { SetReportGenerator(m_anterior); }
    // A copy would restore the earlier generator a second time.
    FakeReportGenerator(const FakeReportGenerator&) = delete;
    FakeReportGenerator& operator=(const FakeReportGenerator&) = delete;

    void Imprimir(const QString& tela, const QString& controle, const QString& documentoPadrao,
                  const QStringList& parametros, const QVariantList& valores) override
    {
        Chamada c;
        c.metodo = QStringLiteral("Imprimir");
        c.tela = tela;
        c.controle = controle;
        c.documentoPadrao = documentoPadrao;
        c.parametros = parametros;
        c.valores = valores;
        chamadas << c;
    }
    void MontaMenuModelos(const QString& categoria, const QString& tela, int indiceImagem, QMenu* popup,
                          QAbstractButton* botao) override
    {
        Chamada c;
        c.metodo = QStringLiteral("MontaMenuModelos");
        c.categoria = categoria;
        c.tela = tela;
        c.indiceImagem = indiceImagem;
        c.popup = popup;
        c.botao = botao;
        chamadas << c;
    }
    // Not recorded in chamadas, so conta never counts it.
    QString GetNomeDocumento() override { return nomeDocumento; }
    int conta(const QString& metodo) const
    {
        int n = 0;
        for (const Chamada& c : chamadas) n += c.metodo == metodo;
        return n;
    }

    QVector<Chamada> chamadas;
    QString nomeDocumento;   // what GetNomeDocumento answers

private:
    // Declared last, so chamadas and nomeDocumento already exist when its initialiser installs
    // this object.
    IReportGenerator* m_anterior;
};
