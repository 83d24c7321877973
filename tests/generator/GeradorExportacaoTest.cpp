// The export of a document's data: the layout window kept in step with
// GERADOR_EXPORT, the export button of the parameter form, the fixed-width
// text lines, the spreadsheet file (read back from its sheet) and the
// print that stops after the spreadsheet or goes on after a text file.
#include "GeradorFixture.h"

#include "UExport.h"
#include "UParamForm.h"
#include "UPrincipal.h"
#include "fProgress.h"
#include "ReportPreview.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>

#include <zlib.h>

// googletest finds PrintTo by argument-dependent lookup, and QString lives in the global
// namespace, so this has to stay outside the anonymous namespace below. It makes a failed
// comparison print the text in quotes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// One member of a zip file (the .xlsx), inflated.
QByteArray MembroZip(const QString& arquivo, const QByteArray& nome)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray z = f.readAll();
    // Zip numbers are little-endian, whatever the machine. The uchar cast matters where char is
    // signed: a byte of 0x80 or more would otherwise extend its sign into the high bits.
    auto u16 = [&](qsizetype p) { return quint16(uchar(z[p]) | (uchar(z[p + 1]) << 8)); };
    auto u32 = [&](qsizetype p) { return quint32(u16(p) | (quint32(u16(p + 2)) << 16)); };
    // The central directory gives the sizes (the local headers may defer them).
    const qsizetype fim = z.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (fim < 0) return {};
    // Counted from the end record's signature: the start of the central directory is at 16, the
    // number of entries at 10.
    qsizetype p = u32(fim + 16);
    for (int n = u16(fim + 10); n > 0; --n) {
        const int metodo = u16(p + 10);
        const quint32 comprimido = u32(p + 20), tamanho = u32(p + 24);
        const int lnome = u16(p + 28), lextra = u16(p + 30), lcom = u16(p + 32);
        const quint32 local = u32(p + 42);
        const QByteArray este = z.mid(p + 46, lnome);
        // Moves to the next entry before the name is compared, so that the continue below can't
        // stay on the same one. For xl/worksheets/sheet1.xml, a name of 24 bytes without extra
        // field or comment, the step is 46 + 24 = 70.
        p += 46 + lnome + lextra + lcom;
        if (este != nome) continue;
        // The local header has 30 fixed bytes and then its own name and extra field. Its lengths
        // are read here again because the extra field may differ in size from the one in the
        // central directory.
        const qsizetype dados = local + 30 + u16(local + 26) + u16(local + 28);
        // Method 0 is stored, so the bytes are copied as they are; whatever else turns up is taken
        // as deflate.
        if (metodo == 0) return z.mid(dados, tamanho);
        QByteArray saida(int(tamanho), '\0');
        z_stream s{};
        // Negative window bits mean raw deflate: a zip member has no zlib header or checksum
        // around its data.
        inflateInit2(&s, -MAX_WBITS);
        s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.constData() + dados));
        s.avail_in = comprimido;
        s.next_out = reinterpret_cast<Bytef*>(saida.data());
        s.avail_out = tamanho;
        // One call with Z_FINISH is enough because saida already has the full inflated size.
        inflate(&s, Z_FINISH);
        inflateEnd(&s);
        return saida;
    }
    return {};
}

} // namespace

// Gives each test a temporary folder and replaces the opening of finished files by a list of their
// paths. The helpers build the document and its GERADOR_EXPORT rows directly in the database, so a
// test chooses exactly what the generator finds there.
class ExportacaoTest : public GeradorTest {
protected:
    void SetUp() override
    {
        GeradorTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // The hook is static and captures this fixture, so TearDown must clear it before the
        // fixture is gone.
        TF_Halvero::AbreUrl = [this](const QUrl& u) {
            abertos << u.toLocalFile();
            return true;
        };
    }
    void TearDown() override
    {
        TF_Halvero::AbreUrl = nullptr;
        // A test may have set this with references to its own local variables, which no longer
        // exist here.
        TGenerator::ArquivoTexto = nullptr;
        GeradorTest::TearDown();
    }
    // A document of one or two datasets with its export kind.
    qint64 documento(const QString& comando, const QString& formato, const QString& segundo = QString())
    {
        QVector<TLinhaGeradorDoc> linhas = Amostras::LinhasRelatorio(comando);
        if (!segundo.isEmpty()) {
            const QString janela = TDocumentoGerador::NomeJanela();
            linhas.insert(4, {QStringLiteral("sqlOutro"), janela, 0, Amostras::SqlDataSet(QStringLiteral("Outro"), segundo)});
            linhas.insert(5, {QStringLiteral("dspOutro"), janela, 1, Amostras::Provider(QStringLiteral("Outro"))});
            linhas.insert(6, {QStringLiteral("cdsOutro"), janela, 2, Amostras::ClientDataSet(QStringLiteral("cdsOutro"))});
        }
        const qint64 cod = guarda(QStringLiteral("Exportado"), linhas);
        banco().execute(QStringLiteral("UPDATE GERADOR SET FORMATO_EXPORT = ? WHERE COD = ?"), {formato, cod});
        return cod;
    }
    // Adds one layout row, labelled "Título " plus the field name. An omitted tamanho is stored as
    // NULL. In a text line alignment 2 puts the fill in front and 4 puts it behind, while in the
    // spreadsheet and the layout window 4 is right.
    void coluna(qint64 cod, int ordem, const QString& campo, const QVariant& tamanho = QVariant(), const QString& formato = QString(),
                const QVariant& alinhamento = 2, const QString& caracter = QString(), const QString& dataset = QStringLiteral("cdsDados"))
    {
        banco().execute(QStringLiteral("INSERT INTO GERADOR_EXPORT (GERADOR_COD, DATASET, ORDEM, CAMPO, LABEL_CAMPO, TAMANHO, FORMATO, "
                                       "ALINHAMENTO, CARACTER_TERM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {cod, dataset, ordem, campo, QStringLiteral("Título ") + campo, tamanho, formato, alinhamento, caracter});
    }
    QStringList layout(qint64 cod)
    {
        // One string per row, with label and size left out when absent, as in "2 NOME 4 Paciente
        // 40". There is no filter on DATASET, so rows of other datasets show too, and CAMPO
        // settles equal ORDEM values.
        QStringList r;
        for (const auto& l : banco().select(QStringLiteral("SELECT ORDEM, CAMPO, ALINHAMENTO, LABEL_CAMPO, TAMANHO FROM GERADOR_EXPORT "
                                                           "WHERE GERADOR_COD = ? ORDER BY ORDEM, CAMPO"), {cod}))
            r << l[0].toString() + QLatin1Char(' ') + l[1].toString().trimmed() + QLatin1Char(' ') + l[2].toString() +
                     (l[3].toString().isEmpty() ? QString() : QLatin1Char(' ') + l[3].toString()) +
                     (l[4].isNull() ? QString() : QLatin1Char(' ') + l[4].toString());
        return r;
    }
    QStringList itens(QListWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }
    // Deleted with its contents when the fixture is destroyed.
    QTemporaryDir pasta;
    QStringList abertos;
};

TEST_F(ExportacaoTest, TheTextLineFillsEachFieldAsItsLayoutSays)
{
    TDadosGerador d;
    d.campos = {QStringLiteral("N"), QStringLiteral("T"), QStringLiteral("FORA"), QStringLiteral("D"), QStringLiteral("V")};
    d.tipos = {DbType::Integer, DbType::Varchar, DbType::Varchar, DbType::Date, DbType::Double};
    d.linhas = {{567, QStringLiteral("ABC"), QStringLiteral("nada"), QDate(2024, 3, 9), 12.5},
                {7, QStringLiteral("LONGO DEMAIS"), QString(), QVariant(), QVariant()}};
    // Each entry is field, label, format, fill character, width and alignment. Fields are found by
    // name, not position: FORA has no entry, so its "nada" must not appear, and D is fourth in the
    // data but third here.
    gerador->LayoutExportacao = {
        {QStringLiteral("N"), QString(), QStringLiteral("0.00"), QStringLiteral("0"), 7, 2},
        {QStringLiteral("T"), QString(), QString(), QString(), 5, 4},
        {QStringLiteral("D"), QString(), QStringLiteral("dd/mm/yyyy"), QString(), 10, 2},
        {QStringLiteral("V"), QString(), QStringLiteral("#,##0.00"), QStringLiteral("*"), 8, 4},
    };
    // 567 "0.00" fill 0 in front: 0056700; ABC behind: two blanks; the date as masked; 12,50 -> 1250 then the fill.
    EXPECT_EQ(gerador->LinhaTexto(d, 0), QStringLiteral("0056700ABC  09/03/20241250****"));
    // A text longer than its width is written whole; an empty date is blanks of its width; an empty number is 0.
    EXPECT_EQ(gerador->LinhaTexto(d, 1), QStringLiteral("0000700LONGO DEMAIS          000*****"));
}

TEST_F(ExportacaoTest, TheExportButtonShowsOnlyWithALayoutAndTheSpreadsheetStopsThePrint)
{
    const qint64 cod = documento(QStringLiteral("SELECT 1 AS COD, 'ANA' AS NOME, 'SP' AS UF, 10.5 AS VALOR FROM RDB$DATABASE"),
                                 QStringLiteral("E"));
    parametro(cod, 1, QStringLiteral("FILTRO"));
    gerador->CodigoDocumento = cod;
    // The two values are separate: the kind is already known as 1, yet there is nothing to export
    // until the layout has a row.
    EXPECT_FALSE(gerador->TemExportacao());   // "E" without layout rows
    EXPECT_EQ(gerador->Exportacao, 1);
    QStringList botoes;
    // Stands in for showing the form: it notes the button, clicks and returns the form's result.
    // Without a layout btnExport is null, noted as "-".
    TParamForm::Exibe = [&](TParamForm& f) {
        botoes << (f.btnExport ? f.btnExport->text() : QStringLiteral("-"));
        f.btnCancel->click();
        return f.result();
    };
    gerador->Imprimir(QString(), QString(), QStringLiteral("Exportado"), {}, {});
    coluna(cod, 0, QStringLiteral("NOME"), 30);
    coluna(cod, 1, QStringLiteral("VALOR"), QVariant(), QStringLiteral("#,##0.00"), 4);
    // Sees the rows added since the previous call, so the layout can't be remembered from one
    // print to the next.
    gerador->Imprimir(QString(), QString(), QStringLiteral("Exportado"), {}, {});
    EXPECT_EQ(botoes, QStringList({QStringLiteral("-"), QStringLiteral("Excel")}));
    // Through the export button: the spreadsheet is written and opened, nothing is printed.
    TParamForm::Exibe = [&](TParamForm& f) {
        f.btnExport->click();
        return f.result();
    };
    gerador->Imprimir(QString(), QString(), QStringLiteral("Exportado"), {}, {});
    // Fatal on failure, since the lines below read abertos[0].
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_TRUE(abertos[0].endsWith(QStringLiteral(".xlsx")));
    const QString folha = QString::fromUtf8(MembroZip(abertos[0], "xl/worksheets/sheet1.xml"));
    // Row 1 has the titles, so the data starts in row 2, with NOME in A and VALOR in B.
    EXPECT_TRUE(folha.contains(QStringLiteral("<c r=\"A2\""))) << folha.toStdString();
    EXPECT_TRUE(folha.contains(QStringLiteral("<c r=\"B2\""))) << folha.toStdString();
    EXPECT_TRUE(folha.contains(QStringLiteral("<v>10.5</v>"))) << folha.toStdString();
    // The layout's size 30 comes out as a column width of 30 plus 0.7109375.
    EXPECT_TRUE(folha.contains(QStringLiteral("width=\"30.7109375\""))) << folha.toStdString();
    // Text cells refer to the shared strings, so titles and values are looked for there and not in
    // the sheet.
    const QString textos = QString::fromUtf8(MembroZip(abertos[0], "xl/sharedStrings.xml"));
    EXPECT_TRUE(textos.contains(QStringLiteral("Título NOME")) && textos.contains(QStringLiteral("ANA"))) << textos.toStdString();
    const QString estilos = QString::fromUtf8(MembroZip(abertos[0], "xl/styles.xml"));
    // Number format 4 is the built-in #,##0.00, so the style may give either the mask or the
    // number.
    EXPECT_TRUE(estilos.contains(QStringLiteral("#,##0.00")) || estilos.contains(QStringLiteral("numFmtId=\"4\""))) << estilos.toStdString();
    EXPECT_TRUE(estilos.contains(QStringLiteral("horizontal=\"right\""))) << estilos.toStdString();
    QFile::remove(abertos[0]);
}

TEST_F(ExportacaoTest, ThirtyColumnsGoToAToADAndTheSpreadsheetStopsAfterTheFirstDataset)
{
    QStringList campos;
    // Column Ci has the value i, so a cell's value tells which field landed in it.
    for (int i = 0; i < 30; ++i) campos << QStringLiteral("%1 AS C%2").arg(i).arg(i);
    const qint64 cod = documento(QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" FROM RDB$DATABASE"),
                                 QStringLiteral("E"), QStringLiteral("SELECT 0 AS C0 FROM RDB$DATABASE"));
    for (int i = 0; i < 30; ++i) coluna(cod, i, QStringLiteral("C%1").arg(i));
    parametro(cod, 1, QStringLiteral("FILTRO"));
    TParamForm::Exibe = [&](TParamForm& f) {
        f.btnExport->click();
        return f.result();
    };
    gerador->Imprimir(QString(), QString(), QStringLiteral("Exportado"), {}, {});
    ASSERT_EQ(abertos.size(), 1);   // the second dataset is not exported
    const QString folha = QString::fromUtf8(MembroZip(abertos[0], "xl/worksheets/sheet1.xml"));
    // Letters run out at Z, the 26th column; the 30th is 26 + 4, so AD. Two rows are the titles
    // and the single record.
    EXPECT_TRUE(folha.contains(QStringLiteral("<dimension ref=\"A1:AD2\"/>"))) << folha.left(400).toStdString();
    EXPECT_TRUE(folha.contains(QStringLiteral("<c r=\"AD1\""))) << folha.toStdString();
    EXPECT_TRUE(folha.contains(QStringLiteral("<c r=\"AD2\" s=\"1\"><v>29</v>"))) << folha.toStdString();
    QFile::remove(abertos[0]);
}

TEST_F(ExportacaoTest, TheTextExportAsksAFileForEachDatasetAndThePrintGoesOn)
{
    const qint64 cod = documento(QStringLiteral("SELECT 567 AS COD, 'Ação' AS NOME, 'SP' AS UF, 1.5 AS VALOR FROM RDB$DATABASE"), QStringLiteral("T"),
                                 QStringLiteral("SELECT 'X' AS NOME FROM RDB$DATABASE"));
    coluna(cod, 0, QStringLiteral("COD"), 7, QStringLiteral("0.00"), 2, QStringLiteral("0"));
    coluna(cod, 1, QStringLiteral("NOME"), 6, QString(), 4);
    parametro(cod, 1, QStringLiteral("FILTRO"));
    QStringList pedidos;
    // An empty name declines the file for cdsOutro, and the print must still follow. The other
    // name has no extension; the file read below is saida.txt, so the export adds it.
    TGenerator::ArquivoTexto = [&](const QString& dataset) {
        pedidos << dataset;
        return dataset == QLatin1String("cdsOutro") ? QString() : pasta.filePath(QStringLiteral("saida"));
    };
    TParamForm::Exibe = [&](TParamForm& f) {
        EXPECT_EQ(f.btnExport->text(), QStringLiteral("Texto"));
        f.btnExport->click();
        return f.result();
    };
    // Must exist before Imprimir, to catch the report that is printed or previewed.
    RecordingReportOutput saida;
    gerador->Imprimir(QString(), QString(), QStringLiteral("Exportado"), {}, {});
    EXPECT_EQ(pedidos, QStringList({QStringLiteral("cdsDados"), QStringLiteral("cdsOutro")}));
    QFile f(pasta.filePath(QStringLiteral("saida.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Windows-1252: one byte a character, so the widths hold; CR LF after each line.
    EXPECT_EQ(f.readAll(), QByteArray("0056700A\xE7\xE3o  \r\n"));
    EXPECT_EQ(saida.printedDefault.size() + saida.previewed.size(), 1u);   // printed after the export
}

TEST_F(ExportacaoTest, TheLayoutWindowKeepsTheRowsInStepAndOkWritesTheOrder)
{
    const qint64 cod = documento(QStringLiteral("SELECT 1 AS COD, 'ANA' AS NOME, 'SP' AS UF, 10.5 AS VALOR FROM RDB$DATABASE"),
                                 QStringLiteral("E"));
    coluna(cod, 0, QStringLiteral("UF"), 2);
    // Another dataset's row with the same ORDEM, to show that OK on cdsDados leaves it alone.
    coluna(cod, 0, QStringLiteral("OUTRO"), QVariant(), QString(), 2, QString(), QStringLiteral("cdsOutro"));
    ASSERT_TRUE(gerador->Janela()->AbreDocumento(QStringLiteral("Exportado")));
    gerador->ModoDesenho = true;
    TfrmExport w(*gerador);
    w.show();
    // The list comes from the document's datasets, not from the layout rows: cdsOutro has a row
    // but isn't in this document.
    EXPECT_EQ(w.cbxDataSet->count(), 1);
    w.cbxDataSet->setCurrentIndex(0);
    w.EscolheDataSet(QStringLiteral("cdsDados"));
    EXPECT_EQ(itens(w.lstConfigurados), QStringList{QStringLiteral("UF")});
    EXPECT_EQ(itens(w.lstDisponiveis), QStringList({QStringLiteral("COD"), QStringLiteral("NOME"), QStringLiteral("VALOR")}));
    w.lstDisponiveis->setCurrentRow(1);
    w.findChild<QPushButton*>(QStringLiteral("btnAdiciona"))->click();   // ">" NOME
    EXPECT_EQ(itens(w.lstConfigurados), QStringList({QStringLiteral("UF"), QStringLiteral("NOME")}));
    w.findChild<QPushButton*>(QStringLiteral("btnAdicionaTodos"))->click();   // ">>"
    EXPECT_TRUE(itens(w.lstDisponiveis).isEmpty());
    // UF, NOME, then COD and VALOR in their available order: one row for each configured field.
    EXPECT_EQ(w.Linhas().size(), 4);
    w.lstConfigurados->setCurrentRow(0);
    w.findChild<QPushButton*>(QStringLiteral("btnRemove"))->click();   // "<" UF
    EXPECT_EQ(itens(w.lstDisponiveis), QStringList{QStringLiteral("UF")});
    EXPECT_EQ(w.Linhas().size(), 3);
    // Dragging: VALOR released in front of NOME, UF released back on the configured list at its start.
    w.Solta(w.lstConfigurados, QStringLiteral("VALOR"), 0);
    w.Solta(w.lstConfigurados, QStringLiteral("UF"), 0);
    EXPECT_EQ(itens(w.lstConfigurados), QStringList({"UF", "VALOR", "NOME", "COD"}));
    w.Solta(w.lstDisponiveis, QStringLiteral("COD"), 0);
    EXPECT_EQ(itens(w.lstDisponiveis), QStringList{QStringLiteral("COD")});
    // The box edits the clicked field's row; a move to another field posts it.
    w.MostraCampo(QStringLiteral("NOME"));
    EXPECT_TRUE(w.rbEsquerda->isChecked());   // a new row aligns left
    w.edtLabel->setText(QStringLiteral("Paciente"));
    w.edtTamanho->setText(QStringLiteral("40"));
    w.rbDireita->setChecked(true);
    w.MostraCampo(QStringLiteral("UF"));   // removed and added again: a new row
    // The stored row had size 2; removing the field discarded it, so the new row starts empty.
    EXPECT_EQ(w.edtTamanho->text(), QString());
    w.MostraCampo(QStringLiteral("NOME"));
    EXPECT_EQ(w.edtLabel->text(), QStringLiteral("Paciente"));
    w.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    // ORDEM is renumbered from the list position. COD was released on the available list and has
    // no row, and UF has lost its label and size.
    EXPECT_EQ(layout(cod), QStringList({"0 OUTRO 2 Título OUTRO", "0 UF 2", "1 VALOR 2", "2 NOME 4 Paciente 40"}));
    // Cancel keeps the database as it was.
    TfrmExport c(*gerador);
    c.show();
    c.EscolheDataSet(QStringLiteral("cdsDados"));
    c.findChild<QPushButton*>(QStringLiteral("btnRemoveTodos"))->click();
    c.findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
    // Three rows of cdsDados plus OUTRO; had the removal been written, only OUTRO would remain.
    EXPECT_EQ(layout(cod).size(), 4);
}
