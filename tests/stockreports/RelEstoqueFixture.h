// The shell on a fresh database with the registers the stock reports read,
// helpers that write movements, print a window and read its pages.
#pragma once

#include "TestDb.h"

#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "USelRelEstoque.h"

#include <QCheckBox>
#include <QLineEdit>

// Decoding as UTF-8 keeps accented literals such as "Página" comparable with the text a report
// prints.
inline QString S(const char* t) { return QString::fromUtf8(t); }

// Base of the report tests: the derived fixtures add their own rows through these helpers, then a
// test fills a window with periodo, prints it with imprime and compares the result of linhas.
// Seeded codes such as warehouses 1, 2 and 9 or unit 1 are relied on by the derived tests, so
// changing one here changes their expected lines.
class RelEstoqueTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base must run first, because the database and the dialog recorder used below come
        // from it.
        ShellTest::SetUp();
        // A fatal failure here leaves this function at once, and GoogleTest then skips the test
        // body.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("insert into almoxarifados (codi_almoxarifado, nome_almoxarifado) values (1, 'CENTRAL')");
        x("insert into almoxarifados (codi_almoxarifado, nome_almoxarifado) values (2, 'FARMACIA NORTE')");
        x("insert into almoxarifados (codi_almoxarifado, nome_almoxarifado) values (9, 'DEPOSITO SUL')");
        x("insert into orgaoreq (cod, nome) values (1, 'POSTO CENTRO')");
        x("insert into orgaoreq (cod, nome) values (2, 'HOSPITAL')");
        x("insert into unidadesdemedida (codi_unidades, nome_unidades) values (1, 'COMPRIMIDO')");
        x("insert into unidadesdemedida (codi_unidades, nome_unidades) values (2, 'FRASCO')");
        x("insert into class_med (codred, nome, tipo) values (1, 'ANALGESICOS', 0)");
        x("insert into class_med (codred, nome, tipo) values (2, 'ANTIBIOTICOS', 0)");
        x("insert into class_material (codred, nome, tipo) values (1, 'CURATIVOS', 0)");
        // The empty handler gives unscripted dialogs nothing to do; their texts are read
        // afterwards through mensagens.
        dialogs->onUnscripted = [](const TDialogRequest&) {};
    }

    // The one name fills both the full and the abbreviated column. The unit code is not checked
    // here, so a test may pass one without a row, as 99 is used for XAROPE.
    void medic(int cod, const char* nome, int umed, double preco, int classe = 1)
    {
        db.execute(S("insert into medic (cod, nome, nomeabr, umed, preco, classe) values (?, ?, ?, ?, ?, ?)"),
                   {cod, S(nome), S(nome), umed, preco, classe});
    }
    void material(int cod, const char* nome, const char* abrev, double preco, int classe = 1)
    {
        db.execute(S("insert into material (cod, nome, nomeabr, preco, classif) values (?, ?, ?, ?, ?)"),
                   {cod, S(nome), S(abrev), preco, classe});
    }
    void saida(qint64 cod, const char* data, const char* tipo, QVariant orgao, int almo)
    {
        db.execute(S("insert into saidas (cod, data, tipomat, orgao, almo) values (?, ?, ?, ?, ?)"),
                   {cod, S(data), S(tipo), orgao, almo});
    }
    // Adds one line to the exit whose cod was given to saida. Batch and expiry have defaults so
    // that lines differing in quantity alone fall in the same batch.
    void linha(qint64 saida, int peca, int quant, const char* lote = "L1", const char* valid = "2030-01-31")
    {
        db.execute(S("insert into saidas2 (codsai, codpeca, quant, lote, valid) values (?, ?, ?, ?, ?)"),
                   {saida, peca, quant, S(lote), S(valid)});
    }
    void param(const char* campo, const char* flag)
    {
        // Removing the row first, whatever the case of its name, leaves a single value for the
        // parameter even when it is set twice in one test.
        db.execute(S("delete from config_aux where upper(campo) = upper(?)"), {S(campo)});
        // The new code is the highest plus one; on an empty table coalesce turns the null maximum
        // into 0 and the code becomes 1.
        db.execute(S("insert into config_aux (cod, campo, tipo, flag, dias) "
                     "values ((select coalesce(max(cod), 0) + 1 from config_aux), ?, 'F', ?, 0)"),
                   {S(campo), S(flag)});
    }
    // A user other than the administrator who may see warehouses 1 and 2.
    void usuarioRestrito()
    {
        param("Relat_Almox_Autor", "S");
        dmGeral->CodigoUsuario = S("7");
        // The list is written as a parenthesised SQL list. Of the seeded warehouses it leaves out
        // 9, DEPOSITO SUL.
        dmConexao->AlmoxarifadosPermitidos = S("(1,2)");
    }

    // Sets the texts as a user would type them, day first, as in "01/03/2019". Two empty strings
    // are a valid input that some tests use on purpose.
    static void periodo(TfrmSelRelEstoque& f, const char* ini, const char* fim)
    {
        f.mk_data_inicial->setText(S(ini));
        f.mk_data_final->setText(S(fim));
    }
    // Prints; the previewed document or null.
    std::shared_ptr<const TReportDocument> imprime(TfrmSelRelEstoque& f)
    {
        // The recorder has to exist before the click, since the preview is collected from it. The
        // shared pointer returned keeps the document alive after the recorder goes out of scope.
        RecordingReportOutput saida;
        f.btnImprimirClick();
        return saida.previewed.empty() ? nullptr : saida.previewed.back();
    }
    QStringList mensagens() const { return dialogs->texts(); }

    // Lines of the whole report (cells joined by " | ", simplified).
    static QStringList linhas(const TReportDocument& doc)
    {
        QStringList l;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const QString& s : doc.pageLines(p)) l << s.simplified();
        return l;
    }
    // Keeps the order and the duplicates of the matching lines; an empty prefix matches every
    // line.
    static QStringList comecandoPor(const QStringList& l, const QString& inicio)
    {
        QStringList r;
        for (const QString& s : l)
            if (s.startsWith(inicio)) r << s;
        return r;
    }
};
