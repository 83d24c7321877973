// Placeholders of label texts: parameters, the municipality and dataset
// fields, as they print.
#include "GeradorFixture.h"

#include "ReportDocument.h"
#include "ReportPreview.h"

TEST_F(GeradorTest, LabelPlaceholdersPrintTheirValues)
{
    // The table is emptied first, so the row inserted next is the only municipality the EMP_
    // placeholders can take.
    banco().execute(QStringLiteral("DELETE FROM PREFEITURA"));
    banco().execute(QStringLiteral("INSERT INTO PREFEITURA (NOME, CNPJ, UF, CEP) VALUES ('Vila Nova', '12345678000199', 'MG', '35500-000')"));
    banco().execute(QStringLiteral("UPDATE CONFIG SET DIZER = 'Saúde para todos'"));
    // The column types decide the printed form: NUMERIC(15,2) prints 2345.5 as 2.345,50, the
    // double 0.25 prints as 0,25 without padding, and the date prints day first.
    const QString comando = QStringLiteral("SELECT 'MARIA' AS NOME, 'SP' AS UF, CAST(2345.5 AS NUMERIC(15,2)) AS VALOR, "
                                           "CAST(0.25 AS DOUBLE PRECISION) AS TAXA, 42 AS COD, DATE '2024-03-07' AS DATA "
                                           "FROM RDB$DATABASE");
    struct Caso {
        const char* rotulo;
        const char* impresso;
    };
    // Parameter names match in any case, so </nome> works. </emp_nome> alone stays as typed but is
    // replaced when </EMP_NOME> is in the same text: the upper-case form triggers the replacement,
    // which then ignores case. Unknown names and a dataset written in other case stay in the
    // print.
    const Caso casos[] = {
        {"Paciente: </NOME>", "Paciente: MARIA"},
        {"</nome> d'Ajuda", "MARIA d'Ajuda"},
        {"</EMP_NOME>", "Vila Nova"},
        {"</emp_nome>", "</emp_nome>"},
        {"</emp_nome> / </EMP_NOME>", "Vila Nova / Vila Nova"},
        {"</EMP_DIZER> </EMP_MENSAGEM>", "Saúde para todos </EMP_MENSAGEM>"},
        {"</EMP_CNPJ> </EMP_UF> </EMP_CEP>", "12345678000199 MG 35500-000"},
        {"Total </cdsDados.VALOR>", "Total 2.345,50"},
        {"</cdsDados.TAXA> </cdsDados.COD> </cdsDados.DATA>", "0,25 42 07/03/2024"},
        {"</cdsDados.FALTA> </CDSDADOS.COD>", "</cdsDados.FALTA> </CDSDADOS.COD>"},
    };
    RecordingReportOutput saida;
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo);
        auto linhas = Amostras::LinhasRelatorio(comando);
        linhas.append({QStringLiteral("QRLabelTeste"), QStringLiteral("QRBandResumo"), 7,
                       Amostras::Label(QStringLiteral("QRLabelTeste"), QString::fromUtf8(c.rotulo), 8, 2)});
        const QString nome = QStringLiteral("Doc %1").arg(++n);
        const qint64 cod = guarda(nome, linhas);
        parametro(cod, 1, QStringLiteral("NOME"), 0);
        gerador->Imprimir(QStringLiteral("TfrmTela"), QString(), nome, {QStringLiteral("NOME")}, {QStringLiteral("MARIA")});
        // The counter names each document and is also the number of prints so far. If this print
        // had failed, back() below would return the previous document.
        ASSERT_EQ(saida.printedDefault.size(), size_t(n)) << dialogs->lastText().toStdString();
        bool achou = false;
        for (const QStringList& linha : saida.printedDefault.back()->pageRows(0))
            achou = achou || linha.contains(QString::fromUtf8(c.impresso));
        EXPECT_TRUE(achou) << saida.printedDefault.back()->pageText(0).toStdString();
    }
}

// The label sits on the detail band and is printed once per row. If its field were resolved once
// for the report, both lines would read Sra. ANA.
TEST_F(GeradorTest, AFieldPlaceholderOnTheDetailBandTakesTheRowThatPrints)
{
    auto linhas = Amostras::LinhasRelatorio(QStringLiteral(
        "SELECT 1 AS COD, 'ANA' AS NOME, 'SP' AS UF, 1.5 AS VALOR FROM RDB$DATABASE UNION ALL "
        "SELECT 2, 'BIA', 'SP', 2.5 FROM RDB$DATABASE"));
    linhas.append({QStringLiteral("QRLabelLinha"), QStringLiteral("QRBandDetalhe"), 7,
                   Amostras::Label(QStringLiteral("QRLabelLinha"), QStringLiteral("Sra. </cdsDados.NOME>"), 600, 1)});
    guarda(QStringLiteral("Linhas"), linhas);
    RecordingReportOutput saida;
    gerador->Imprimir(QString(), QString(), QStringLiteral("Linhas"), {}, {});
    ASSERT_EQ(saida.printedDefault.size(), 1u);
    const QString t = saida.printedDefault[0]->pageText(0);
    EXPECT_TRUE(t.contains(QStringLiteral("1 | ANA | 1,50 | Sra. ANA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("2 | BIA | 2,50 | Sra. BIA"))) << t.toStdString();
}
