// Documents exchanged between installations: the marked documents written
// to the five exchange files and read back into an emptied database with
// new codes, categories matched by name and the parent re-keyed; a document
// of the same name replaced in place; a failure that leaves the database
// and its generators as they were.
#include "GeradorFixture.h"

#include "ClassRegistry.h"
#include "UImportaGerador.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

// GoogleTest finds this overload by argument-dependent lookup, so a failed comparison of strings
// or string lists prints readable UTF-8 text and not raw object bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// The round-trip tests share one pattern: build documents, write them with exporta(), change or
// empty the database, call importa(), then compare rows and generators as text. Exporting and
// importing use the same database, so esvazia() is what turns it into the receiving installation.
class TrocaTest : public GeradorTest {
protected:
    void SetUp() override
    {
        GeradorTest::SetUp();
        // A fatal failure here keeps GoogleTest from running the test body, which could not write
        // its files without the folder.
        ASSERT_TRUE(pasta.isValid());
        // The other four files of a set take their names from this one, with a suffix before the
        // extension: troca_Item.cds, troca_Categ.cds, troca_CategParam.cds and troca_Export.cds.
        arquivo = pasta.filePath(QStringLiteral("troca.cds"));
    }
    // Takes the code from the generator, so the generator stays level with the table and the codes
    // after an esvazia() start at 1. Without a parent, the default null QVariant makes a root
    // category. The returned code serves as the parent of another category or as the category of a
    // document.
    qint64 novaCategoria(const QString& nome, const QVariant& pai = QVariant())
    {
        const qint64 cod = banco().nextGeneratorValue(QStringLiteral("GEN_CATEGORIA"));
        banco().execute(QStringLiteral("INSERT INTO CATEGORIA (COD, NOME, NOME_INTERNO, TEXTO, CATEGORIA_PAI, VISIBILIDADE, INTERNO) "
                                       "VALUES (?, ?, ?, 'texto', ?, 1, 'N')"), {cod, nome, nome, pai});
        return cod;
    }
    // Stores a document of two components, the report itself and one label. The caption in rotulo
    // is what tells two documents of the same name apart after an import. Category and export
    // format are set by a separate UPDATE, and the format 'T' is one of the values expected back
    // on the other side.
    qint64 documento(const QString& nome, qint64 categoria, const QString& rotulo)
    {
        const qint64 cod = guarda(nome, {{QStringLiteral("qrpReport"), TDocumentoGerador::NomeJanela(), 4, Amostras::Relatorio()},
                                         {QStringLiteral("QRLabel1"), QStringLiteral("QRBandTitulo"), 7, Amostras::Label(QStringLiteral("QRLabel1"), rotulo)}});
        banco().execute(QStringLiteral("UPDATE GERADOR SET CATEGORIA_COD = ?, FORMATO_EXPORT = 'T' WHERE COD = ?"), {categoria, cod});
        return cod;
    }
    // Deletes detail rows before the rows they refer to, ending with GERADOR and then CATEGORIA,
    // because documents carry a category code.
    void esvazia()
    {
        for (const char* t : {"GERADOR_ANEXO_ITEM", "GERADOR_ANEXO", "GERADORCONFIGURACAO", "GERADOR_EXPORT", "CATEGORIA_PARAMETROS",
                              "GERADOR_PARAM_SQL", "GERADORDOC", "GERADOR", "CATEGORIA"})
            banco().execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        // Deleting rows does not move a Firebird generator. Set to 0, a generator hands out 1 at
        // its next step, which is why the tests can expect exact codes after an import.
        for (const char* g : {"GEN_GERADOR", "GEN_GERADORDOC", "GEN_CATEGORIA", "GEN_CATEGORIA_PARAMETROS", "GEN_GERADOR_PARAM_SQL"})
            banco().execute(QStringLiteral("SET GENERATOR ") + QLatin1String(g) + QStringLiteral(" TO 0"));
    }
    // Turns a result into one string per row, with columns joined by a bar, so a whole table
    // compares in one EXPECT_EQ. Null becomes "-" and so differs from an empty string; trimming
    // removes the padding of fixed-width columns. A row of 2, 'Estoque' and null reads
    // "2|Estoque|-".
    QStringList tabela(const QString& sql)
    {
        QStringList r;
        for (const auto& l : banco().select(sql)) {
            QStringList c;
            for (const QVariant& v : l) c << (v.isNull() ? QStringLiteral("-") : v.toString().trimmed());
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    // Reads the generators without advancing them, since GEN_ID with step 0 returns the current
    // value. RDB$DATABASE holds exactly one row, so the result is one string, in the order
    // documents, components, categories, parameters.
    QStringList geradores()
    {
        return tabela(QStringLiteral("SELECT GEN_ID(GEN_GERADOR, 0), GEN_ID(GEN_GERADORDOC, 0), GEN_ID(GEN_CATEGORIA, 0), "
                                     "GEN_ID(GEN_CATEGORIA_PARAMETROS, 0) FROM RDB$DATABASE"));
    }
    // Exports the documents of those names through the window.
    void exporta(const QStringList& nomes)
    {
        TfrmImportaGerador w(*gerador);
        w.show();
        // The document name is in column 1 of the grid. Names not in the list stay unmarked and so
        // stay out of the files.
        for (int l = 0; l < w.grdDocumentos->rowCount(); ++l)
            if (nomes.contains(w.grdDocumentos->item(l, 1)->text())) w.Marca(l);
        w.edtArquivo->setText(arquivo);
        // The answer is queued before the click, because the click does not return until the
        // message has been shown and answered.
        dialogs->answer(mbOK);
        w.btnExportar->click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Processo concluído."));
        // A finished export clears its marks, so a second press would not write the same selection
        // again.
        for (int l = 0; l < w.grdDocumentos->rowCount(); ++l) EXPECT_FALSE(w.Marcado(l));
    }
    // Returns the last message instead of checking it, so the same helper serves imports that
    // succeed and imports that must be refused. On the way it checks that import mode disables the
    // export button and the document grid.
    QString importa()
    {
        TfrmImportaGerador w(*gerador);
        w.show();
        w.rbImportar->setChecked(true);
        EXPECT_FALSE(w.btnExportar->isEnabled());
        EXPECT_FALSE(w.grdDocumentos->isEnabled());
        w.edtArquivo->setText(arquivo);
        dialogs->answer(mbOK);
        w.btnImportar->click();
        return dialogs->lastText();
    }
    // Removed with its contents when the fixture is destroyed. GoogleTest builds a new fixture for
    // each test, so no test reads files left by another.
    QTemporaryDir pasta;
    QString arquivo;
};

// Covers the whole path once: the window's checks before an export, the five files, and an import
// where documents, components, categories, parameters and layout rows receive new codes that must
// still point at each other.
TEST_F(TrocaTest, TwoDocumentsOfTwoCategoriesGoIntoAnEmptyDatabaseWithNewCodes)
{
    // No document belongs to this category. It has to travel because "Agenda" names it as parent,
    // and it shows that the export follows the parent link.
    const qint64 mae = novaCategoria(QStringLiteral("Relatórios"));
    const qint64 a = novaCategoria(QStringLiteral("Agenda"), mae);
    const qint64 b = novaCategoria(QStringLiteral("Estoque"));
    const qint64 d1 = documento(QStringLiteral("Lista da agenda"), a, QStringLiteral("Agenda"));
    const qint64 d2 = documento(QStringLiteral("Saldo"), b, QStringLiteral("Saldo"));
    // Never marked, so it must not arrive. The expected lists of two documents and four components
    // below would grow if it did.
    documento(QStringLiteral("Fica"), b, QStringLiteral("Fica"));
    parametro(d1, 1, QStringLiteral("DATAINI"), 3);
    // ALINHAMENTO is not given here, yet the imported row is expected to hold 2.
    banco().execute(QStringLiteral("INSERT INTO GERADOR_EXPORT (GERADOR_COD, DATASET, ORDEM, CAMPO, TAMANHO) VALUES (?, 'cdsDados', 0, 'COD', 5)"), {d2});
    // A component row with an empty name, which the import must leave out without using up a code.
    banco().execute(QStringLiteral("INSERT INTO GERADORDOC (COD, GERADORCOD, NOME, PARENT, ORDEM, VALOR) VALUES (GEN_ID(GEN_GERADORDOC, 1), ?, '', 'x', 7, 'vazio')"), {d2});
    // Nothing marked, no file name.
    {
        TfrmImportaGerador w(*gerador);
        w.show();
        // The file name is checked before the selection: with both missing, the message speaks of
        // the file name, and the one about documents appears once a name is filled in.
        dialogs->answer(mbOK);
        w.btnExportar->click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe um nome para o arquivo."));
        w.edtArquivo->setText(arquivo);
        dialogs->answer(mbOK);
        w.btnExportar->click();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Selecione um ou mais documentos para exportar."));
        // The popup marks all, then unmarks all.
        w.actMarca->trigger();
        // The action changes its own text after marking, so the same entry undoes what it did on
        // the next trigger.
        EXPECT_EQ(w.actMarca->text(), QStringLiteral("Desmarca"));
        for (int l = 0; l < w.grdDocumentos->rowCount(); ++l) EXPECT_TRUE(w.Marcado(l));
        w.actMarca->trigger();
        for (int l = 0; l < w.grdDocumentos->rowCount(); ++l) EXPECT_FALSE(w.Marcado(l));
    }
    exporta({QStringLiteral("Lista da agenda"), QStringLiteral("Saldo")});
    for (const char* s : {".cds", "_Item.cds", "_Categ.cds", "_CategParam.cds", "_Export.cds"})
        EXPECT_TRUE(QFile::exists(pasta.filePath(QStringLiteral("troca") + QLatin1String(s)))) << s;
    // Emptied after the export, so whatever the checks below find can only have come from the
    // files.
    esvazia();
    EXPECT_EQ(importa(), QStringLiteral("Importação executada com êxito."));
    // Categories in file order (the parent after them), codes from 1, the parent re-keyed.
    EXPECT_EQ(tabela(QStringLiteral("SELECT COD, NOME, CATEGORIA_PAI, NOME_INTERNO, VISIBILIDADE FROM CATEGORIA ORDER BY COD")),
              QStringList({"1|Agenda|3|Agenda|1", "2|Estoque|-|Estoque|1", "3|Relatórios|-|Relatórios|1"}));
    // The category codes are the new ones: "Lista da agenda" points at 1 and "Saldo" at 2,
    // matching the category list above.
    EXPECT_EQ(tabela(QStringLiteral("SELECT COD, NOME, CATEGORIA_COD, FORMATO_EXPORT FROM GERADOR ORDER BY COD")),
              QStringList({"1|Lista da agenda|1|T", "2|Saldo|2|T"}));
    EXPECT_EQ(tabela(QStringLiteral("SELECT COD, GERADORCOD, NOME FROM GERADORDOC ORDER BY COD")),
              QStringList({"1|1|qrpReport", "2|1|QRLabel1", "3|2|qrpReport", "4|2|QRLabel1"}));   // the nameless row skipped
    // The parameter belonged to the first document and follows it to its new code 1.
    EXPECT_EQ(tabela(QStringLiteral("SELECT COD, GERADOR_COD, NOME, TIPO_DADO FROM CATEGORIA_PARAMETROS")), QStringList{"1|1|DATAINI|3"});
    // The first column is the new code of "Saldo", not the code it had when it was exported.
    EXPECT_EQ(tabela(QStringLiteral("SELECT GERADOR_COD, CAMPO, TAMANHO, ALINHAMENTO FROM GERADOR_EXPORT")), QStringList{"2|COD|5|2"});
    // Two documents, four components, three categories and one parameter: each generator ends at
    // the highest code in its table, so the next record created locally cannot collide with an
    // imported one.
    EXPECT_EQ(geradores(), QStringList{"2|4|3|1"});
    // The components came across as they were stored.
    EXPECT_TRUE(banco().selectValue(QStringLiteral("SELECT VALOR FROM GERADORDOC WHERE COD = 2")).toString().contains(QStringLiteral("Caption = 'Agenda'")));
    Q_UNUSED(d2);
}

// Replacement goes by name. After esvazia() the local codes are 1 for "Outra", 2 for "Agenda" and
// 1 for "Lista", so the document must change from 1|1 to 1|2: same code, category of the imported
// set.
TEST_F(TrocaTest, ADocumentOfTheSameNameIsReplacedKeepsItsCodeAndMovesToTheImportedCategory)
{
    const qint64 a = novaCategoria(QStringLiteral("Agenda"));
    documento(QStringLiteral("Lista"), a, QStringLiteral("Nova versão"));
    exporta({QStringLiteral("Lista")});
    // The receiving side: "Lista" of another category with its own components and layout.
    esvazia();
    // Created before "Agenda" so that the local code of "Agenda" differs from the one in the file.
    // A category code copied over unchanged would then show up as a wrong link.
    const qint64 outra = novaCategoria(QStringLiteral("Outra"));
    const qint64 agenda = novaCategoria(QStringLiteral("Agenda"));
    const qint64 cod = documento(QStringLiteral("Lista"), outra, QStringLiteral("Velha"));
    banco().execute(QStringLiteral("INSERT INTO GERADOR_EXPORT (GERADOR_COD, DATASET, ORDEM, CAMPO) VALUES (?, 'cdsDados', 0, 'X')"), {cod});
    parametro(cod, 1, QStringLiteral("VELHO"));
    EXPECT_EQ(importa(), QStringLiteral("Importação executada com êxito."));
    EXPECT_EQ(tabela(QStringLiteral("SELECT COD, CATEGORIA_COD FROM GERADOR")),
              QStringList{QString::number(cod) + QLatin1Char('|') + QString::number(agenda)});
    const QStringList valores = tabela(QStringLiteral("SELECT VALOR FROM GERADORDOC WHERE NOME = 'QRLabel1'"));
    // Exactly one label row proves that the old components were removed and not merely joined by
    // the new ones.
    ASSERT_EQ(valores.size(), 1);
    // The comparison stops before the accented letter, so it does not depend on how that letter is
    // written in the stored component text.
    EXPECT_TRUE(valores[0].contains(QStringLiteral("Nova vers")));
    // No export layout and no parameters in the file: the local ones stay (their files were not written).
    EXPECT_EQ(tabela(QStringLiteral("SELECT CAMPO FROM GERADOR_EXPORT")), QStringList{"X"});
    EXPECT_EQ(tabela(QStringLiteral("SELECT NOME FROM CATEGORIA_PARAMETROS")), QStringList{"VELHO"});
    // "Agenda" was matched by its name. A third row would mean that the import had created a
    // duplicate.
    EXPECT_EQ(tabela(QStringLiteral("SELECT COUNT(*) FROM CATEGORIA")), QStringList{"2"});
}

// The damage is placed in the layout rows, so that categories, documents and components may
// already have been written when the error comes, and must all be undone.
TEST_F(TrocaTest, AFailureInTheLastSetLeavesTheDatabaseAndItsGeneratorsAsTheyWere)
{
    const qint64 a = novaCategoria(QStringLiteral("Agenda"));
    const qint64 d = documento(QStringLiteral("Lista"), a, QStringLiteral("Agenda"));
    // Without a layout row there would be no troca_Export.cds to damage.
    banco().execute(QStringLiteral("INSERT INTO GERADOR_EXPORT (GERADOR_COD, DATASET, ORDEM, CAMPO) VALUES (?, 'cdsDados', 0, 'COD')"), {d});
    exporta({QStringLiteral("Lista")});
    // The layout file carries a field name longer than the column takes.
    const QString nomeExport = pasta.filePath(QStringLiteral("troca_Export.cds"));
    QFile f(nomeExport);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QJsonObject raiz = QJsonDocument::fromJson(f.readAll()).object();
    f.close();
    // Qt's JSON containers are values: toArray() returns a copy. The changed row therefore goes
    // back into the row list, and the list back into the root, before the file is written again.
    QJsonArray linhas = raiz[QStringLiteral("linhas")].toArray();
    QJsonArray linha = linhas[0].toArray();
    linha[1] = QString(200, QLatin1Char('X'));
    linhas[0] = linha;
    raiz[QStringLiteral("linhas")] = linhas;
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QJsonDocument(raiz).toJson());
    f.close();
    esvazia();
    // Taken after esvazia(), so the values to be found again are zeros. An import that numbered
    // records and then failed would leave higher ones.
    const QStringList antes = geradores();
    const QString msg = importa();
    // The wording of a database error is not fixed here. What counts is that the user gets some
    // message and not the one for success.
    EXPECT_NE(msg, QStringLiteral("Importação executada com êxito."));
    EXPECT_FALSE(msg.isEmpty());
    for (const char* t : {"CATEGORIA", "GERADOR", "GERADORDOC", "GERADOR_EXPORT", "CATEGORIA_PARAMETROS"})
        EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)).toInt(), 0) << t;
    // Firebird generators are outside transaction control, so a rollback alone does not bring them
    // back. This comparison covers what the row counts cannot show.
    EXPECT_EQ(geradores(), antes);
}

// Two refusals in one test: a set that lacks its category file, and a main file whose content is
// not in the exchange format.
TEST_F(TrocaTest, ASetWithoutItsCategoriesOrAFileOfAnotherFormatImportsNothingAndSaysSo)
{
    const qint64 a = novaCategoria(QStringLiteral("Agenda"));
    documento(QStringLiteral("Lista"), a, QStringLiteral("Agenda"));
    exporta({QStringLiteral("Lista")});
    QFile::remove(pasta.filePath(QStringLiteral("troca_Categ.cds")));
    // The database is not emptied here, so the count before the import is the reference for
    // "nothing imported".
    const qint64 documentos = banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM GERADOR")).toLongLong();
    EXPECT_TRUE(importa().startsWith(QStringLiteral("Nenhum documento foi importado")));
    EXPECT_EQ(banco().selectValue(QStringLiteral("SELECT COUNT(*) FROM GERADOR")).toLongLong(), documentos);
    // A binary packet of another program is refused with its message.
    exporta({QStringLiteral("Lista")});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The length is passed explicitly because the data contains zero bytes. Without it, QByteArray
    // would stop at the first one.
    f.write(QByteArray("\x96\x19\xE0\xBD\x01\x00\x00\x00", 8));
    f.close();
    EXPECT_TRUE(importa().contains(QStringLiteral("não é um arquivo de troca de documentos deste sistema")));
}

// Covers a lock conflict in the middle of an import: the message must name the cause, rows and
// generators must be as before, and the same files must go in once the lock is gone.
TEST_F(TrocaTest, ADocumentAnotherWorkstationHoldsStopsTheImportWhichSaysWhyAndChangesNothing)
{
    const qint64 a = novaCategoria(QStringLiteral("Agenda"));
    const qint64 d = documento(QStringLiteral("Lista"), a, QStringLiteral("Nova versão"));
    exporta({QStringLiteral("Lista")});
    // Makes the local components differ from the file, so that any component overwritten by the
    // failed import shows in the snapshot.
    banco().execute(QStringLiteral("UPDATE GERADORDOC SET VALOR = 'local' WHERE GERADORCOD = ?"), {d});
    // Generators behind their tables, as in a restored installation.
    banco().execute(QStringLiteral("SET GENERATOR GEN_GERADORDOC TO 0"));
    banco().execute(QStringLiteral("SET GENERATOR GEN_GERADOR TO 0"));
    const QStringList antes = geradores();
    // One snapshot of documents, components and categories, with a letter in front to tell the
    // tables apart. The union is sorted by letter and code, so two snapshots compare row by row.
    const auto estado = [&] {
        return tabela(QStringLiteral("SELECT 'G', COD, NOME, OBS, CATEGORIA_COD FROM GERADOR UNION ALL "
                                     "SELECT 'D', COD, NOME, PARENT, VALOR FROM GERADORDOC UNION ALL "
                                     "SELECT 'C', COD, NOME, TEXTO, CATEGORIA_PAI FROM CATEGORIA ORDER BY 1, 2"));
    };
    const QStringList linhas = estado();
    // Another workstation is changing the document and has not committed.
    DbConnection outra;
    // A separate connection is needed: its open transaction holds the row of the document against
    // the main connection.
    outra.open(TestDb::params(mainFile));
    auto tx = outra.startTransaction();
    tx->execute(QStringLiteral("UPDATE GERADOR SET OBS = 'em uso' WHERE COD = ?"), {d});
    // The lock is released by the rollback further down, on this same thread. An import that
    // waited without limit would never return to reach it.
    banco().setDefaultLockTimeout(1);
    const QString msg = importa();
    tx->rollback();
    EXPECT_EQ(msg, QStringLiteral("Nada foi importado: um documento ou uma categoria do conjunto está sendo alterado em outra estação. "
                                  "Tente novamente quando a alteração terminar."));
    EXPECT_EQ(estado(), linhas);
    // The generators started behind their tables. A failed import must put them back to exactly
    // those values, not to the highest codes found in the tables.
    EXPECT_EQ(geradores(), antes);
    // Once the other workstation is done, the same set goes in.
    EXPECT_EQ(importa(), QStringLiteral("Importação executada com êxito."));
    EXPECT_TRUE(banco().selectValue(QStringLiteral("SELECT VALOR FROM GERADORDOC WHERE NOME = 'QRLabel1'")).toString().contains(QStringLiteral("Nova vers")));
}

// Pressing the button a second time during an import must have no effect: no second run, no extra
// message, no additional documents.
TEST_F(TrocaTest, APressThatArrivesWhileTheImportRunsStartsNoSecondImportInsideIt)
{
    const qint64 a = novaCategoria(QStringLiteral("Agenda"));
    documento(QStringLiteral("Lista"), a, QStringLiteral("Nova versão"));
    documento(QStringLiteral("Saldo"), a, QStringLiteral("Saldo"));
    exporta({QStringLiteral("Lista"), QStringLiteral("Saldo")});
    // If a second import did start inside the first, it would wait for rows held on the same
    // thread. The short limit turns that into a visible failure instead of a hang.
    banco().setDefaultLockTimeout(1);
    TfrmImportaGerador w(*gerador);
    w.show();
    w.rbImportar->setChecked(true);
    w.edtArquivo->setText(arquivo);
    // Drops the message of the export, so the list compared below holds what the import said and
    // nothing else.
    dialogs->clear();
    // The progress window lets events in: a delayed second press comes while the first import holds its rows.
    QTimer::singleShot(0, &w, [&w] { w.btnImportarClick(); });
    w.btnImportar->click();
    // Delivers the delayed press here if the import did not let it in, so it cannot be left
    // pending when the messages are compared.
    QCoreApplication::processEvents();
    // The complete list is compared, not the last text: a second run would add a message whether
    // it succeeded or failed.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Importação executada com êxito.")});
    EXPECT_EQ(tabela(QStringLiteral("SELECT COUNT(*) FROM GERADOR")), QStringList{"2"});
}

// The windows are opened by class name through the registry, so a class that is not registered
// would show up only when a user chose the menu entry.
TEST_F(TrocaTest, TheDesignerAndTheMenuOpenTheExchangeAndTheLayoutWindowsByName)
{
    for (const char* classe : {"TfrmImportaGerador", "TfrmExport"}) {
        const TFabricaForm f = TClassRegistry::Acha(QLatin1String(classe));
        // Fatal on purpose, since the next step calls the factory.
        ASSERT_TRUE(f) << classe;
        // The factory is called without a parent, so the test owns the window and deletes it at
        // the end of each round.
        std::unique_ptr<QWidget> w(f());
        ASSERT_TRUE(w) << classe;
        EXPECT_TRUE(qobject_cast<QDialog*>(w.get())) << classe;
    }
}
