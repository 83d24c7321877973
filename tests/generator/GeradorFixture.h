// The engine on the test databases, with helpers that store sample
// documents the way installed documents are kept.
#pragma once

#include "AmostrasGerador.h"
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UGenerator.h"
#include "UParamForm.h"
#include "UPrincipalGerador.h"

#include <memory>

// Stores sample documents in the test database and runs one TGenerator over them, turning an
// unscripted dialog or parameter form into a test failure. A test usually calls guarda first,
// since the code it returns ties parametro, linhas and the printed document together. The helpers
// write with plain SQL on the same connection the engine was built on, so the engine reads exactly
// these rows. To check a save, linhas reads the rows back in the same keyed form that esperadas
// builds from the samples.
class GeradorTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The engine takes the connection of dmConexao, so this has to come after startModules.
        // The ASSERT above leaves SetUp early when the modules do not start.
        gerador = std::make_unique<TGenerator>(dmConexao->SQLConexao);
        // Returning Rejected ends the form as if cancelled, so a test that reaches it by mistake
        // fails at once and does not wait for input.
        TParamForm::Exibe = [](TParamForm&) {
            ADD_FAILURE() << "The parameter form opened unscripted";
            return int(QDialog::Rejected);
        };
    }
    void TearDown() override
    {
        // The engine was built on the connection of dmConexao, so it goes before the base class
        // tears down. Exibe is static and would otherwise carry this fixture's lambda into later
        // tests.
        gerador.reset();
        TParamForm::Exibe = nullptr;
        ShellTest::TearDown();
    }
    DbConnection& banco() { return dmConexao->SQLConexao; }
    qint64 categoria(const QString& interno)
    {
        return banco().selectValue(QStringLiteral("SELECT COD FROM CATEGORIA WHERE NOME_INTERNO = ?"), {interno}).toLongLong();
    }
    // Stores a document with its rows; returns its code.
    qint64 guarda(const QString& nome, const QVector<TLinhaGeradorDoc>& linhas, int tipo = 1,
                  const QString& interno = QStringLiteral("Comprovante"), const QString& preview = QStringLiteral("N"))
    {
        // The code is drawn before the insert because the header, its GERADORDOC rows and the
        // caller all need the same number.
        const qint64 cod = banco().nextGeneratorValue(QStringLiteral("GEN_GERADOR"));
        banco().execute(QStringLiteral("INSERT INTO GERADOR (COD, NOME, OBS, CLASSIFICACAO, CATEGORIA_COD, FORMATO_EXPORT, "
                                       "DECIMAL_FLOAT, TIPO, PREVIEW) VALUES (?, ?, 'obs', 0, ?, 'R', 'N', ?, ?)"),
                        {cod, nome, categoria(interno), tipo, preview});
        for (const TLinhaGeradorDoc& l : linhas)
            banco().execute(QStringLiteral("INSERT INTO GERADORDOC (COD, GERADORCOD, NOME, PARENT, ORDEM, VALOR) "
                                           "VALUES (GEN_ID(GEN_GERADORDOC, 1), ?, ?, ?, ?, ?)"),
                            {cod, l.Nome, l.Parent, l.Ordem, l.Valor});
        return cod;
    }
    void parametro(qint64 doc, int ordem, const QString& nome, int tipoDado = 1, const QString& requerido = QStringLiteral("N"),
                   const QString& valor = QString(), const QString& parametro = QStringLiteral("S"),
                   const QString& objeto = QString(), const QString& dataset = QString(), const QString& campo = QString())
    {
        // The values follow the column list, not the order of the arguments: campo comes before
        // valor, and objeto before parametro. TEXTO is derived from the name, so CODIGO is stored
        // with "Texto de CODIGO".
        banco().execute(QStringLiteral("INSERT INTO CATEGORIA_PARAMETROS (COD, GERADOR_COD, ORDEM, NOME, TEXTO, TIPO_DADO, "
                                       "CAMPO, VALOR, OBJETO, PARAMETRO, REQUERIDO, DATASET, INTERNO) VALUES "
                                       "(GEN_ID(GEN_CATEGORIA_PARAMETROS, 1), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N')"),
                        {doc, ordem, nome, QStringLiteral("Texto de ") + nome, tipoDado, campo, valor, objeto, parametro,
                         requerido, dataset});
    }
    // The stored rows of a document as "ORDEM|NOME|PARENT" with their texts.
    QMap<QString, QString> linhas(qint64 doc)
    {
        // The select needs no ORDER BY because the map sorts by key. Rows that share order, name
        // and parent would collapse into one entry, so samples need distinct keys.
        QMap<QString, QString> r;
        for (const auto& l : banco().select(
                 QStringLiteral("SELECT ORDEM, NOME, PARENT, VALOR FROM GERADORDOC WHERE GERADORCOD = ?"), {doc}))
            r[l[0].toString() + QLatin1Char('|') + l[1].toString() + QLatin1Char('|') + l[2].toString()] = l[3].toString();
        return r;
    }
    static QMap<QString, QString> esperadas(const QVector<TLinhaGeradorDoc>& ls)
    {
        QMap<QString, QString> r;
        // Stored labels are expected under the class TQRPLabel, so a sample's TQRLabel is
        // rewritten before comparing. The replacement works on a copy, as the samples are const.
        for (const TLinhaGeradorDoc& l : ls)
            r[QString::number(l.Ordem) + QLatin1Char('|') + l.Nome + QLatin1Char('|') + l.Parent] =
                QString(l.Valor).replace(QStringLiteral("TQRLabel"), QStringLiteral("TQRPLabel"));
        return r;
    }
    TOpcoesSalvar opcoes(const QString& nome, qint64 base = 0)
    {
        // Category, remark, export format and preview differ from what guarda writes by default,
        // so a test can tell saved options from the stored ones.
        TOpcoesSalvar o;
        o.Nome = nome;
        o.CodigoBase = base;
        o.Categoria = categoria(QStringLiteral("Transporte"));
        o.Obs = QStringLiteral("comentário");
        o.Exportacao = 2;
        o.Preview = true;
        return o;
    }
    std::unique_ptr<TGenerator> gerador;
};
