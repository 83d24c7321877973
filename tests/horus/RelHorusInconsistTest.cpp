// The HORUS pre-check of a competence and its printed report: which records
// of each kind lack what the service needs, and the report of those rows.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "ufrmrelHorusInconsist.h"

namespace {

// Checks which records a month's pre-check reports as incomplete, and the report built from them.
// Setup stores complete and incomplete records side by side, so that a wrong filter shows up as an
// extra or a lost line. One test calls the database procedure directly and compares its rows as
// text; the other runs the report window over the same data and reads the recorded preview. Both
// depend on the same five March findings, so a change to the stored rows alters the expected lines
// and the report's total together.
QString S(const char* t) { return QString::fromUtf8(t); }

class RelHorusInconsistTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base setup and the modules come first, because the lines below use the database and
        // dmGeral.
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        // Item keys are given explicitly because the messages quote them: "Item 7" is the row with
        // key 7, not the seventh item of its entry. Entries 102 and 101 fall on 31 March and 1
        // April, the two sides of the month's limit.
        for (const char* sql : {
                 "INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO) VALUES (5, 'CENTRAL')",
                 "INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, CNPJ_FORNECEDORES, FORNEC_INTERNACIONAL) "
                 "VALUES (1, 'DISTRIBUIDORA', '11222333000144', 'N')",
                 "INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, FORNEC_INTERNACIONAL) VALUES (2, 'LAB SEM CNPJ', 'N')",
                 // 10 complete, 11 without CATMAT, 12 not marked for HORUS, 13 national maker without CNPJ
                 "INSERT INTO MEDIC (COD, NOME, ENVIADO_HORUS, CODCATMAT, TIPO_PRODUTO, COD_FABRICANTE) VALUES (10, 'A', 'S', '123', 'B', 1)",
                 "INSERT INTO MEDIC (COD, NOME, ENVIADO_HORUS, TIPO_PRODUTO, COD_FABRICANTE) VALUES (11, 'B', 'S', 'B', 1)",
                 "INSERT INTO MEDIC (COD, NOME, ENVIADO_HORUS, TIPO_PRODUTO) VALUES (12, 'C', 'N', 'B')",
                 "INSERT INTO MEDIC (COD, NOME, ENVIADO_HORUS, CODCATMAT, TIPO_PRODUTO, COD_FABRICANTE) VALUES (13, 'D', 'S', '9', 'B', 2)",
                 "INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (10, 'L1', '2026-01-01', 5, 10)",
                 "INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (11, 'L1', '2026-01-01', 5, 10)",
                 "INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (12, 'L1', '2026-01-01', 5, 10)",
                 "INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (13, 'L1', '2026-01-01', 5, 10)",
                 // Entry 100 (03/2024, a type without HORUS code) and entry 101 (04/2024).
                 "INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPO, TIPOMAT, CODI_FORN, NOTAF) "
                 "VALUES (100, '2024-03-10', 5, 'Outra', 'Medicamento', 1, 'NF1')",
                 "INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPO, TIPOMAT, CODI_FORN, NOTAF) "
                 "VALUES (101, '2024-04-01', 5, 'Compra', 'Medicamento', 1, 'NF2')",
                 "INSERT INTO ENTRADAS (CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPO, TIPOMAT, CODI_FORN, NOTAF) "
                 "VALUES (102, '2024-03-31', 5, 'Compra', 'Medicamento', 1, 'NF3')",
                 "INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) VALUES (1, 100, 10, '2026-01-01', 'L1', 5, 'N')",
                 "INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) VALUES (2, 101, 11, '2026-01-01', 'L1', 5, 'N')",
                 "INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) VALUES (3, 102, 11, '2026-01-01', 'L1', 5, 'N')",
                 "INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) VALUES (4, 102, 11, '2026-01-01', 'L1', 5, 'S')",
                 "INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) VALUES (5, 102, 11, '2026-01-01', 'L1', 5, null)",
                 "INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) VALUES (6, 102, 12, '2026-01-01', 'L1', 5, 'N')",
                 "INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) VALUES (7, 102, 13, '2026-01-01', 'L1', 5, 'N')",
                 "INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) VALUES (8, 102, 10, '2026-01-01', 'L1', 5, 'N')",
                 // Dispensing 200 to a patient without card, 201 to one with it.
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'SEM CARTAO')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NSUS) VALUES (2, 'COM CARTAO', '700000000000005')",
                 "INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (200, 1, '2024-03-05', 5)",
                 "INSERT INTO DISTRIB (COD, CODPA, DATA, ALMO) VALUES (201, 2, '2024-03-05', 5)",
                 "INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD, ENVIADO_HORUS) VALUES (20, 200, 10, '2026-01-01', 'L1', 1, 'N')",
                 "INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD, ENVIADO_HORUS) VALUES (21, 201, 10, '2026-01-01', 'L1', 1, 'N')",
                 // Exit 300 of a type without HORUS identification, 301 complete.
                 "INSERT INTO TIPO_SAIDA_ESTOQUE (COD, DESCRICAO) VALUES (1, 'PERDA')",
                 "INSERT INTO TIPO_SAIDA_ESTOQUE (COD, DESCRICAO, IDENTIFICACAO) VALUES (2, 'VENCIMENTO', 'S-VENC')",
                 "INSERT INTO SAIDAS (COD, DATA, ALMO, TIPOMAT, COD_TIPO_SAIDA_ESTOQUE) VALUES (300, '2024-03-07', 5, 'Medicamento', 1)",
                 "INSERT INTO SAIDAS (COD, DATA, ALMO, TIPOMAT, COD_TIPO_SAIDA_ESTOQUE) VALUES (301, '2024-03-07', 5, 'Medicamento', 2)",
                 "INSERT INTO SAIDAS2 (COD_SAIDA2, CODSAI, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) VALUES (30, 300, 10, '2026-01-01', 'L1', 2, 'N')",
                 "INSERT INTO SAIDAS2 (COD_SAIDA2, CODSAI, CODPECA, VALID, LOTE, QUANT, ENVIADO_HORUS) VALUES (31, 301, 10, '2026-01-01', 'L1', 2, 'N')",
             })
            db.execute(QString::fromUtf8(sql));
        // A dialog reported as unscripted fails the test and shows its text.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    // Runs the procedure and joins each row as kind|code|message, in the order the procedure
    // returns them. The expected lists therefore fix the order too. A null operacao is passed on
    // as NULL.
    QStringList linhas(int mes, int ano, const QVariant& operacao)
    {
        QStringList saida;
        for (const QVariantList& l : db.select(S("select out_tipo_envio, out_codigo, out_msg from pr_horus_inconsistencias(?, ?, ?)"),
                                               {mes, ano, operacao}))
            saida << l[0].toString() + QLatin1Char('|') + l[1].toString() + QLatin1Char('|') + l[2].toString();
        return saida;
    }
};

TEST_F(RelHorusInconsistTest, PreVerificacaoListaSoOsRegistrosElegiveisQueFaltamDados)
{
    // Medicine 10 is complete, so the entry's type "Outra" is the only thing that puts item 1 on
    // the list.
    const QString entrada100 = S("Entrada de Medicamentos|100|Item 1, medicamento 10: tipo de entrada sem correspondente no Hórus (Outra)");
    // Items 3, 4 and 5 are the same medicine without CATMAT, marked N, S and null. Only item 3 is
    // expected, so a null mark does not count as waiting to be sent.
    const QString entrada102 = S("Entrada de Medicamentos|102|Item 3, medicamento 11: sem código CATMAT");
    // Medicine 13 has a CATMAT code, but its maker, supplier 2, is national and has no CNPJ. Item
    // 6 is absent because medicine 12 is not marked for HORUS, and item 8 because it lacks
    // nothing.
    const QString entrada102fab = S("Entrada de Medicamentos|102|Item 7, medicamento 13: fabricante nacional sem CNPJ");
    // Dispensing 201 differs from 200 only in its patient, who has a card, and it is not listed.
    const QString dispensa = S("Saída - Dispensação para Paciente|200|Item 20, medicamento 10: paciente sem Cartão Nacional de Saúde");
    // Exit 301 has the same medicine and date, but its type carries an identification, so only 300
    // is listed.
    const QString saida = S("Saída - Diversas|300|Item 30, medicamento 10: tipo de saída sem identificação do Hórus");
    // Each case gives one operation letter and the exact lines it must return. T has to equal E, D
    // and S joined in that order, and a null operation returns nothing.
    const struct {
        const char* nome;
        QVariant operacao;
        QStringList esperado;
    } casos[] = {
        {"entradas", QStringLiteral("E"), {entrada100, entrada102, entrada102fab}},
        {"dispensações", QStringLiteral("D"), {dispensa}},
        {"saídas", QStringLiteral("S"), {saida}},
        {"todos", QStringLiteral("T"), {entrada100, entrada102, entrada102fab, dispensa, saida}},
        {"sem operação", QVariant(), {}},
    };
    for (const auto& c : casos) {
        // Names the failing case in the output, since all cases share one assertion.
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(linhas(3, 2024, c.operacao), c.esperado);
    }
    // The April entry item is of April only; a sent item leaves the list.
    EXPECT_EQ(linhas(4, 2024, QStringLiteral("E")), QStringList{S("Entrada de Medicamentos|101|Item 2, medicamento 11: sem código CATMAT")});
    // Only the mark of item 2 changes, so the empty list that follows is due to the mark and not
    // to the date or the medicine.
    db.execute(S("update ENTRADAS2 set ENVIADO_HORUS = 'S' where CODENTR2 = 2"));
    EXPECT_TRUE(linhas(4, 2024, QStringLiteral("E")).isEmpty());
}

TEST_F(RelHorusInconsistTest, RelatorioMostraCompetenciaLinhasETotalOuAvisaSemRegistros)
{
    // The kind's displayed text is turned into the procedure's letter. An empty text gives an
    // invalid value, not a letter, and the procedure lists nothing for a null operation.
    EXPECT_EQ(TfrmRelHorusInconsist::Operacao(QStringLiteral("Todos")), QVariant(QStringLiteral("T")));
    EXPECT_EQ(TfrmRelHorusInconsist::Operacao(S("Saída - Dispensação para Paciente")), QVariant(QStringLiteral("D")));
    EXPECT_FALSE(TfrmRelHorusInconsist::Operacao(QString()).isValid());
    {
        TfrmRelHorusInconsist rel;
        // The recorder has to exist before Emite runs, so that the preview is captured for
        // reading.
        RecordingReportOutput saida;
        EXPECT_TRUE(rel.Emite(S("03/2024"), QStringLiteral("T")));
        ASSERT_EQ(saida.previewed.size(), 1u);
        const QString texto = saida.previewed.back()->text();
        EXPECT_TRUE(texto.contains(S("Relatório de Inconsistências - Hórus"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(S("Competência: 03/2024"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(S("Operação"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(S("paciente sem Cartão Nacional de Saúde")));
        EXPECT_TRUE(texto.contains(S("tipo de saída sem identificação do Hórus")));
        // The total is three entry items, one dispensing and one exit, which makes 5. Label and
        // number may be separate cells in the preview text, so the form with a bar between them is
        // accepted as well.
        EXPECT_TRUE(texto.simplified().contains(S("Total de Registros: | 5")) || texto.simplified().contains(S("Total de Registros: 5")))
            << texto.toStdString();
        // The report must leave its data set closed once it has been emitted.
        EXPECT_FALSE(rel.cdsPrincipal->Active());
    }
    // A new window and recorder are used, so the preview of March cannot be mistaken for one of
    // May.
    TfrmRelHorusInconsist rel;
    RecordingReportOutput saida;
    dialogs->clear();
    // No record is dated in May, so Emite returns false, tells the user and produces no preview,
    // instead of showing an empty report.
    EXPECT_FALSE(rel.Emite(S("05/2024"), QStringLiteral("T")));
    EXPECT_EQ(dialogs->lastText(), S("Não existem registros para a Competência Selecionada"));
    EXPECT_TRUE(saida.previewed.empty());
}

} // namespace
