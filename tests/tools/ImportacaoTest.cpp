// The import between installations, from a file made of another real
// database's rows: missing rows inserted, older ones updated, newer and equal
// ones left; the stock balances moved by the movement items as a table of
// cases; refusals and a failure leave this database as it was; patient
// merges replayed through the registry's merge.
#include "TestDb.h"

#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UImportacao.h"
#include "UTrocaDados.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QLineEdit>
#include <QPushButton>

using namespace TrocaDados;

namespace {

// The unnamed namespace gives each test file its own S, so the equal definitions do not clash when
// linked together.
QString S(const char* t) { return QString::fromUtf8(t); }

// Two databases take part: origem plays the sending installation and db the receiving one. A test
// puts rows in both, lets arquivo() pack the source's rows, hands the archive to importa() and
// then checks db, the dialogs and the window's own results.
class ImportacaoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        TConfigLocal::SetValue(S("chave_troca"), QString::fromLatin1(QByteArray(32, 'k').toBase64()));
        QDir().mkpath(dir->filePath(S("a")));
        // The source is a second copy of the test database, in a folder of its own, so changes
        // made to it reach db only through an imported file.
        origem.open(TestDb::params(TestDb::copyInto(dir->filePath(S("a"))).first));
        janela.reset(new TfrmImportacao);
        janela->FormStyle = TfrmCustomBase::fsNormal;
        janela->show();
    }
    void TearDown() override
    {
        janela.reset();
        // ShellTest knows nothing of origem, so the fixture closes it itself, before the base
        // class tears down.
        origem.close();
        ShellTest::TearDown();
    }
    // The exchange file of the source's rows of these tables (all of them),
    // with extra scrambled lines at its end.
    QString arquivo(const QStringList& tabelas, const QStringList& extras = {}, const QString& nome = S("troca.zip"))
    {
        QStringList l{S("01.01.2000 00:00:00"), S("31.12.2099 23:59:59")};
        // One read transaction serves the queries of every table asked for, and ends before the
        // archive is written.
        auto tr = origem.startReadTransaction();
        for (const QString& t : tabelas) {
            // The key columns come from the program's own list. A table outside it falls back to
            // cod, which lets a test build a header the import must refuse.
            QString chaves = S("cod");
            for (const TTabelaTroca& e : Tabelas())
                if (QString::fromLatin1(e.Tabela) == t) chaves = QString::fromLatin1(e.Chaves);
            const TPacote p = PacoteDaConsulta(*tr, S("select * from ") + t, {});
            // A table without rows gets neither header nor datapacket, as in a real export; a test
            // that relies on a table being in the file must make sure the source has rows in it.
            if (p.Linhas.isEmpty()) continue;
            l << CodificaLinha(S("select * from ") + t + S(" where dtalt between '01.01.2000 00:00:00' and '31.12.2099 23:59:59'#")
                               + chaves);
            // Each piece is scrambled as a line of its own, so the reader can undo them one by
            // one.
            for (const QString& parte : Partes(EscrevePacote(p))) l << CodificaLinha(parte);
        }
        tr->commit();
        for (const QString& x : extras) l << CodificaLinha(x);
        const QString zip = dir->filePath(nome);
        QString erro;
        // The key is looked up at this moment, so a test can change chave_troca, pack, and put the
        // old key back to get an archive this installation cannot open.
        EXPECT_TRUE(Empacota(zip, NomeDoTexto(nome), (l.join(S("\r\n")) + S("\r\n")).toUtf8(), ChaveTroca(nullptr), &erro));
        return zip;
    }
    void importa(const QString& zip)
    {
        // Every run gets a fresh window, since a finished run may leave its button disabled and
        // its list of refused movements filled. What a test reads from janela afterwards belongs
        // to the last run.
        janela.reset(new TfrmImportacao);
        janela->FormStyle = TfrmCustomBase::fsNormal;
        janela->show();
        janela->Edit1->setText(zip);
        janela->Button1->click();
    }
    // A row's DTALT written as given, its trigger held off meanwhile.
    void dtalt(DbConnection& c, const QString& tabela, const QString& onde, const QVariant& valor, const QString& gatilho)
    {
        // Left active, the trigger would stamp DTALT itself over the value given. The names and
        // the condition are pasted into the SQL and only valor is bound, so gatilho must be the
        // trigger of that same table.
        c.execute(S("ALTER TRIGGER ") + gatilho + S(" INACTIVE"));
        c.execute(S("UPDATE ") + tabela + S(" SET DTALT = ? WHERE ") + onde, {valor});
        c.execute(S("ALTER TRIGGER ") + gatilho + S(" ACTIVE"));
    }
    int saldo(const QString& tabela, int almo, int cod, const QString& lote)
    {
        const QVariant v = db.selectValue(S("SELECT QT FROM ") + tabela + S(" WHERE ALMO = ? AND COD = ? AND LOTE = ?"), {almo, cod, lote});
        // -1 means there is no balance row at all, which a balance of zero must not be confused
        // with.
        return v.isValid() ? v.toInt() : -1;
    }
    DbConnection origem;
    std::unique_ptr<TfrmImportacao> janela;
};

// Patient 7 exists only in the source; 8, 9 and 10 exist on both sides and differ in which DTALT
// is the later. Together they cover the four outcomes: inserted, updated, left because newer here,
// left because equal.
TEST_F(ImportacaoTest, InsereOsQueFaltamAtualizaOsMaisAntigos)
{
    // Apostrophe, double quotes and accents in one name: it has to survive the datapacket, the
    // scrambling and the insert unchanged.
    const QString nome = S("JOANA D'ÁVILA \"Çé\"");
    origem.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, EMAIL, FONE2) VALUES (7, ?, 'S', NULL, '3199')"), {nome});
    for (int c : {8, 9, 10})
        origem.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, EMAIL) VALUES (?, 'DE LA', 'S', NULL)"), {c});
    for (int c : {8, 9, 10})
        db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, EMAIL) VALUES (?, 'DAQUI', 'S', 'x@y.com')"), {c});
    // The source rows were written a moment ago, so a day to either side is clearly older or newer
    // whatever the time the test takes.
    const QDateTime agora = QDateTime::currentDateTime();
    dtalt(db, S("PACIENTES"), S("CODI_PACIENTES = 8"), agora.addDays(-1), S("TG_PACIENTES_BIU"));   // older here
    dtalt(db, S("PACIENTES"), S("CODI_PACIENTES = 9"), agora.addDays(1), S("TG_PACIENTES_BIU"));    // newer here
    // The source's own stored value is copied here, as a second clock reading would hardly give an
    // exact tie.
    const QVariant igual = origem.selectValue(S("SELECT DTALT FROM PACIENTES WHERE CODI_PACIENTES = 10"));
    dtalt(db, S("PACIENTES"), S("CODI_PACIENTES = 10"), igual, S("TG_PACIENTES_BIU"));
    importa(arquivo({S("pacientes")}));
    ASSERT_EQ(dialogs->lastText(), S("Importação efetuada com sucesso")) << dialogs->texts().join('|').toStdString();
    // Ordered by code, r[0] to r[3] are patients 7, 8, 9 and 10.
    const auto r = db.select(S("SELECT CODI_PACIENTES, NOME_PACIENTES, EMAIL, FONE2 FROM PACIENTES WHERE CODI_PACIENTES IN (7, 8, 9, 10) "
                               "ORDER BY 1"));
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0].value(1).toString(), nome);
    EXPECT_TRUE(r[0].value(2).isNull());
    EXPECT_EQ(r[0].value(3).toString(), S("3199"));
    EXPECT_EQ(r[1].value(1).toString(), S("DE LA"));        // updated
    EXPECT_EQ(r[1].value(2).toString(), S("x@y.com"));      // an empty value is not copied
    EXPECT_EQ(r[2].value(1).toString(), S("DAQUI"));        // newer here: left
    EXPECT_EQ(r[3].value(1).toString(), S("DAQUI"));        // equal: left
    EXPECT_TRUE(QFile::exists(TfrmImportacao::ArquivoLogImportacao()));
}

TEST_F(ImportacaoTest, SaldosDosMovimentos)
{
    const QDate valid(2030, 1, 1);
    // The lot L1 starts at 10. Only the import may move it: the rows the test writes by plain SQL
    // below leave ESTMED alone, which the final sum depends on.
    db.execute(S("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (1, 'L1', ?, 1, 10)"), {valid});
    // Stored before: a dispensing with one item of 1, which the file brings with 3.
    for (DbConnection* c : {&db, &origem}) {
        c->execute(S("INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (500, 1, 1)"));
        c->execute(S("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD, EXC) VALUES (5000, 500, 1, ?, 'L1', 1, 0)"),
                   {valid});
    }
    // The change makes the source's item newer, and the update below sets the item here a day
    // back, so the import must replace it. The item already counted with 1, so only the
    // difference, 3 - 1 = 2, may leave the balance.
    origem.execute(S("UPDATE DISTRIB2 SET QTD = 3 WHERE COD_DISTRIB2 = 5000"));
    db.execute(S("ALTER TRIGGER TG_DISTRIB2_DTALT INACTIVE"));
    db.execute(S("UPDATE DISTRIB2 SET DTALT = ? WHERE COD_DISTRIB2 = 5000"), {QDateTime::currentDateTime().addDays(-1)});
    db.execute(S("ALTER TRIGGER TG_DISTRIB2_DTALT ACTIVE"));
    // In 12002 the first item, of 4, would fit on its own. It is there to show that refusing the
    // second item also gives those 4 back and removes the header.
    for (const char* sql : {
             // an entry of 5 on the lot and 3 on a new lot
             "INSERT INTO ENTRADAS (CODI_ENTRADA, CODI_ALMOXARIFADO, TIPOMAT) VALUES (12001, 1, 'Medicamento')",
             "INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT, EXC) VALUES (1, 12001, 1, '2030-01-01', 'L1', 5, 0)",
             "INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA, VALID, LOTE, QUANT, EXC) VALUES (2, 12001, 1, '2030-01-01', 'L2', 3, 0)",
             // a dispensing whose second item exceeds the balance: refused whole
             "INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (12002, 1, 1)",
             "INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD, EXC) VALUES (6001, 12002, 1, '2030-01-01', 'L1', 4, 0)",
             "INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD, EXC) VALUES (6002, 12002, 1, '2030-01-01', 'L1', 100, 1)",
             // a transfer the sender cannot give
             "INSERT INTO TRANSFER (COD, REMET, DESTIN, TIPOITENS) VALUES (12003, 1, 2, 'Medicamento')",
             "INSERT INTO TRANSFER2 (CODTRANSFER, ITEM, LOTE, VALID, QUANT, EXC) VALUES (12003, 1, 'L1', '2030-01-01', 50, 0)",
             // an adjustment of kind 0 takes out
             "INSERT INTO MVESTOQUE (COD, ALMO, TIPOEST, TIPOOP) VALUES (12004, 1, 1, 0)",
             "INSERT INTO MVESTOQUE2 (CODMV, CODPECA, LOTE, VALID, QUANT, EXC) VALUES (12004, 1, 'L1', '2030-01-01', 2, 0)",
         })
        origem.execute(S(sql));
    // Each header table comes before its items. In file order L1 goes from 10 to 15 with the
    // entry, stays there as the transfer of 50 is refused, falls to 13 with the adjustment and to
    // 11 with the two extra units of item 5000; 12002 leaves it at 11.
    importa(arquivo({S("entradas"), S("entradas2"), S("transfer"), S("transfer2"), S("mvestoque"), S("mvestoque2"), S("distrib"),
                     S("distrib2")}));
    // Only the beginning is compared, because with refused movements the message goes on after it.
    ASSERT_TRUE(dialogs->lastText().startsWith(S("Importação efetuada com sucesso"))) << dialogs->texts().join('|').toStdString();
    EXPECT_EQ(saldo(S("ESTMED"), 1, 1, S("L1")), 10 + 5 - 2 - 2);   // entry, adjustment, the item's difference
    EXPECT_EQ(saldo(S("ESTMED"), 1, 1, S("L2")), 3);
    // Warehouse 2 has no row for the lot, so the refused transfer did not even create an empty
    // balance there.
    EXPECT_EQ(saldo(S("ESTMED"), 2, 1, S("L1")), -1);               // the transfer moved nothing
    EXPECT_EQ(db.selectValue(S("SELECT QTD FROM DISTRIB2 WHERE COD_DISTRIB2 = 5000")).toInt(), 3);
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM DISTRIB WHERE COD = 12002")).toInt(), 0);
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM DISTRIB2 WHERE CODDISTR = 12002")).toInt(), 0);
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM TRANSFER WHERE COD = 12003")).toInt(), 0);
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM DISTRIB WHERE COD = 500")).toInt(), 1);   // stored before: stays
    EXPECT_TRUE(janela->MovimentosRecusados.contains(S("distrib 12002")));
    EXPECT_TRUE(janela->MovimentosRecusados.contains(S("transfer 12003")));
}

TEST_F(ImportacaoTest, RecusasEFalhaDeixamOBancoComoEstava)
{
    origem.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (7, 'ANA', 'S')"));
    // A header naming a table outside the list.
    const QString usuarios = arquivo({S("pacientes"), S("usuarios")});
    importa(usuarios);
    EXPECT_TRUE(dialogs->lastText().contains(S("usuarios"))) << dialogs->lastText().toStdString();
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM PACIENTES WHERE CODI_PACIENTES = 7")).toInt(), 0);
    // Another key.
    TConfigLocal::SetValue(S("chave_troca"), QString::fromLatin1(QByteArray(32, 'z').toBase64()));
    arquivo({S("pacientes")}, {}, S("outra.zip"));
    // The key must be back before the import: the archive was packed with the other one, and the
    // two have to differ when it is opened.
    TConfigLocal::SetValue(S("chave_troca"), QString::fromLatin1(QByteArray(32, 'k').toBase64()));
    importa(dir->filePath(S("outra.zip")));
    EXPECT_TRUE(dialogs->lastText().startsWith(S("O arquivo não pôde ser aberto"))) << dialogs->lastText().toStdString();
    // A failure in the middle: the patients before it are not kept.
    origem.execute(S("INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (77, NULL, 'S')"));
    // The two databases get a constraint of the same name with different conditions. The source
    // accepts unit 77 without NFAN, this database refuses it, so the insert fails halfway through
    // the import.
    origem.execute(S("ALTER TABLE UPS ADD CONSTRAINT CK_TESTE_NFAN CHECK (COD > 0)"));
    db.execute(S("ALTER TABLE UPS ADD CONSTRAINT CK_TESTE_NFAN CHECK (NFAN IS NOT NULL)"));
    // The patients go first, so patient 7 has been handled by the time the unit fails; his absence
    // below shows that the whole import was undone.
    importa(arquivo({S("pacientes"), S("ups")}));
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Houve uma falha na importação dos dados. Por favor envie o arquivo ")
                                               + TfrmImportacao::ArquivoLogImportacao()))
        << dialogs->lastText().toStdString();
    // This covers the earlier refusals as well, since no import of this test may have announced
    // success.
    EXPECT_FALSE(dialogs->wasShown(S("Importação efetuada com sucesso")));
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM PACIENTES WHERE CODI_PACIENTES = 7")).toInt(), 0);
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM UPS WHERE COD = 77")).toInt(), 0);
    importa(dir->filePath(S("nao-existe.zip")));
    EXPECT_EQ(dialogs->lastText(), S("Arquivo não encontrado"));
}

// In a merge line the first code is the patient who stays and the others are removed: 21 and 22
// become 20. Code 999 does not exist here and must not stop the rest.
TEST_F(ImportacaoTest, UnificacaoMoveAsReferenciasEApagaOsRemovidos)
{
    for (int c : {20, 21, 22})
        db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (?, 'P', 'S')"), {c});
    db.execute(S("INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (1, 21, 1)"));
    // The second reference sits in another table under another column name, PACIENTE instead of
    // CODPA, so the merge has to know both.
    db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE) VALUES (1, 22)"));
    // With no tables the file holds just the period and the merge line, which is a valid import.
    importa(arquivo({}, {S("&20,21,22,999")}));
    ASSERT_EQ(dialogs->lastText(), S("Importação efetuada com sucesso")) << dialogs->texts().join('|').toStdString();
    EXPECT_EQ(db.selectValue(S("SELECT CODPA FROM DISTRIB WHERE COD = 1")).toInt(), 20);
    EXPECT_EQ(db.selectValue(S("SELECT PACIENTE FROM AGENDA_EXAME WHERE CODIGO = 1")).toInt(), 20);
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM PACIENTES WHERE CODI_PACIENTES IN (21, 22)")).toInt(), 0);
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM PACIENTES WHERE CODI_PACIENTES = 20")).toInt(), 1);
}

// A file of many pieces, applied row by row as it is read, gives what the
// rules give row for row: older rows updated, newer left, the rest inserted;
// every item moves its balance once; a movement refused for want of balance
// goes whole (its header too when the file brought it, not when it was here
// before); the merge at the end moves the references.
TEST_F(ImportacaoTest, ArquivoDeMuitosBlocosDaOMesmoResultado)
{
    const QDate valid(2030, 1, 1);
    origem.execute(S("EXECUTE BLOCK AS DECLARE I INT = 0; BEGIN WHILE (I < 3000) DO BEGIN "
                     "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, OBSE_PACIENTES) "
                     "VALUES (1000 + :I, 'ORIGEM ' || :I, 'S', 'observação ' || :I); I = I + 1; END END"));
    // The first 200 codes exist here too, under another name and with no observation. The first
    // hundred are then made older than the file and the second hundred newer.
    db.execute(S("EXECUTE BLOCK AS DECLARE I INT = 0; BEGIN WHILE (I < 200) DO BEGIN "
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (1000 + :I, 'DESTINO ' || :I, 'S'); "
                 "I = I + 1; END END"));
    const QDateTime agora = QDateTime::currentDateTime();
    dtalt(db, S("PACIENTES"), S("CODI_PACIENTES BETWEEN 1000 AND 1099"), agora.addDays(-1), S("TG_PACIENTES_BIU"));
    dtalt(db, S("PACIENTES"), S("CODI_PACIENTES BETWEEN 1100 AND 1199"), agora.addDays(1), S("TG_PACIENTES_BIU"));
    // One balance of 1000 for each of the five medicines, so every dispensing touches all five.
    for (int c = 1; c <= 5; ++c)
        db.execute(S("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (?, 'L', ?, 1, 1000)"), {c, valid});
    // 200 dispensings of five items of 1; the 51st and the 101st each hold an
    // item beyond the balance. The 101st was here before.
    origem.execute(S("EXECUTE BLOCK AS DECLARE M INT = 0; DECLARE K INT; BEGIN WHILE (M < 200) DO BEGIN "
                     "INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (13000 + :M, 1000 + MOD(:M, 3), 1); K = 0; "
                     "WHILE (K < 5) DO BEGIN INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD, EXC) "
                     "VALUES (:M * 10 + :K + 1, 13000 + :M, 1 + :K, DATE '2030-01-01', 'L', "
                     "IIF((:M = 50 OR :M = 100) AND :K = 3, 5000, 1), 0); K = K + 1; END M = M + 1; END END"));
    // The header of 13100 is already here, so it must survive the refusal that removes 13050
    // altogether.
    db.execute(S("INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (13100, 1000, 1)"));
    const QString zip = arquivo({S("pacientes"), S("distrib"), S("distrib2")}, {S("&1000,1001,1002")}, S("grande.zip"));
    // Guards the test itself: a file that fitted in a few blocks would not prove that rows and
    // lines cut at a block's edge are put together again.
    EXPECT_GT(QFileInfo(zip).size(), 4 * TamanhoBloco);
    importa(zip);
    ASSERT_TRUE(dialogs->lastText().startsWith(S("Importação efetuada com sucesso"))) << dialogs->texts().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(dir->filePath(S("grande"))));   // the text stays beside the archive

    // 3000 patients less 1001 and 1002, which the merge removes.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM PACIENTES WHERE CODI_PACIENTES BETWEEN 1000 AND 3999")).toInt(), 2998);
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM PACIENTES WHERE CODI_PACIENTES IN (1001, 1002)")).toInt(), 0);
    // Of the hundred older rows, 1000 to 1099, the same two are gone, hence 98 with the source's
    // name.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM PACIENTES WHERE CODI_PACIENTES BETWEEN 1000 AND 1099 "
                               "AND NOME_PACIENTES = 'ORIGEM ' || (CODI_PACIENTES - 1000)")).toInt(),
              98);
    // The empty observation matters as much as the name: the source has one for each of these
    // rows, so a partial update would show here.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM PACIENTES WHERE CODI_PACIENTES BETWEEN 1100 AND 1199 "
                               "AND NOME_PACIENTES = 'DESTINO ' || (CODI_PACIENTES - 1000) AND OBSE_PACIENTES IS NULL")).toInt(),
              100);
    // Codes 1200 to 3999 were only in the file: 2800 rows, compared with the accented observation
    // too.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM PACIENTES WHERE CODI_PACIENTES BETWEEN 1200 AND 3999 "
                               "AND NOME_PACIENTES = 'ORIGEM ' || (CODI_PACIENTES - 1000) "
                               "AND OBSE_PACIENTES = 'observação ' || (CODI_PACIENTES - 1000)")).toInt(),
              2800);
    // Each of the 198 accepted dispensings takes one unit of each medicine, leaving 802. An item
    // counted twice, or a refused one not given back, would break the equality for that medicine.
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(saldo(S("ESTMED"), 1, c, S("L")), 1000 - 198) << c;
    // The count takes in the whole table, so the items of the two refused movements cannot hide
    // anywhere.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM DISTRIB2")).toInt(), 198 * 5);
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM DISTRIB2 WHERE CODDISTR IN (13050, 13100)")).toInt(), 0);
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM DISTRIB WHERE COD = 13050")).toInt(), 0);
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM DISTRIB WHERE COD = 13100")).toInt(), 1);
    // 200 movements less 13050; the header of 13100 is among those left.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM DISTRIB WHERE COD BETWEEN 13000 AND 13199")).toInt(), 199);
    // The source spread the movements over patients 1000, 1001 and 1002, so all of them pointing
    // to 1000 shows the merge ran after the movements were stored.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM DISTRIB WHERE COD BETWEEN 13000 AND 13199 AND CODPA <> 1000")).toInt(), 0);
    // The exact list also fixes the order and that a movement is named once, whatever the number
    // of its items.
    EXPECT_EQ(janela->MovimentosRecusados, (QStringList{S("distrib 13050"), S("distrib 13100")}));
    EXPECT_EQ(janela->ProgressBar1->value(), janela->ProgressBar1->maximum());
}

// An archive written before the text went in pieces is imported as ever.
TEST_F(ImportacaoTest, ArquivoDoFormatoAntigo)
{
    const QString zip = dir->filePath(S("antigo.zip"));
    // The import leaves the unpacked text beside the archive, so it works on a copy in the test's
    // folder and the source tree stays as it was. The archive opens only with the key that SetUp
    // stores.
    ASSERT_TRUE(QFile::copy(S(MORVEXA_SOURCE_DIR "/tests/support/troca/antigo.zip"), zip));
    importa(zip);
    ASSERT_EQ(dialogs->lastText(), S("Importação efetuada com sucesso")) << dialogs->texts().join('|').toStdString();
    const auto r = db.select(S("SELECT CODI_PACIENTES, NOME_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES IN (31, 32) ORDER BY 1"));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].value(1).toString(), S("JOSÉ DO FORMATO ANTIGO"));
    EXPECT_EQ(r[1].value(1).toString(), S("ANA DO FORMATO ANTIGO"));
}

// A key met twice in one packet: the second row finds the first one.
TEST_F(ImportacaoTest, ChaveRepetidaNoPacoteEncontraALinhaAnterior)
{
    // The packet is written by hand because a table whose key is unique could not hold the same
    // patient twice.
    TPacote p;
    p.Campos = {{S("CODI_PACIENTES"), DbType::Integer, 0, 0}, {S("NOME_PACIENTES"), DbType::Varchar, 70, 0},
                {S("ATIVO"), DbType::Varchar, 1, 0}, {S("DTALT"), DbType::Timestamp, 0, 0}};
    const QDateTime agora = QDateTime::currentDateTime();
    // The repeated rows come between two runs of new codes, 60 to 79 and 80 to 119, so each meets
    // a first row that came earlier in the same packet, with more inserts still to follow.
    for (int c = 60; c < 80; ++c) p.Linhas << QVariantList{c, S("PRIMEIRO"), S("S"), agora.addDays(-1)};
    p.Linhas << QVariantList{70, S("SEGUNDO"), S("S"), agora.addDays(1)};    // newer than the row just written
    p.Linhas << QVariantList{71, S("ANTIGO"), S("S"), agora.addDays(-2)};    // older: left
    for (int c = 80; c < 120; ++c) p.Linhas << QVariantList{c, S("PRIMEIRO"), S("S"), agora.addDays(-1)};
    // The packet goes in through the extra lines, so its header is written here in full, in the
    // form arquivo() gives to its own.
    QStringList linhas{S("select * from pacientes where dtalt between '01.01.2000 00:00:00' and '31.12.2099 23:59:59'#codi_pacientes")};
    linhas << Partes(EscrevePacote(p));
    importa(arquivo({}, linhas));
    ASSERT_EQ(dialogs->lastText(), S("Importação efetuada com sucesso")) << dialogs->texts().join('|').toStdString();
    // 20 + 40 distinct codes; the two repeated rows add none.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM PACIENTES WHERE CODI_PACIENTES BETWEEN 60 AND 119")).toInt(), 60);
    EXPECT_EQ(db.selectValue(S("SELECT NOME_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 70")).toString(), S("SEGUNDO"));
    EXPECT_EQ(db.selectValue(S("SELECT NOME_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 71")).toString(), S("PRIMEIRO"));
    // The same with a key of two columns.
    TPacote f;
    // The header below also names exc, a column this packet does not carry; the rows must still be
    // told apart by family and person.
    f.Campos = {{S("CODFAMILIA"), DbType::Integer, 0, 0}, {S("CODPESSOA"), DbType::BigInt, 0, 0},
                {S("PARENTESCO"), DbType::Integer, 0, 0}, {S("DTALT"), DbType::Timestamp, 0, 0}};
    for (int c = 200; c < 210; ++c) f.Linhas << QVariantList{1, c, 1, agora.addDays(-1)};
    // Person 205 comes again with another PARENTESCO and a later date, so the value 2 must win
    // while the count stays at 10 + 30 = 40.
    f.Linhas << QVariantList{1, 205, 2, agora.addDays(1)};
    for (int c = 210; c < 240; ++c) f.Linhas << QVariantList{1, c, 1, agora.addDays(-1)};
    QStringList familias{S("select * from familia2 where dtalt between '01.01.2000 00:00:00' and '31.12.2099 23:59:59'#codfamilia;codpessoa;exc")};
    familias << Partes(EscrevePacote(f));
    importa(arquivo({}, familias, S("familias.zip")));
    ASSERT_EQ(dialogs->lastText(), S("Importação efetuada com sucesso")) << dialogs->texts().join('|').toStdString();
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM FAMILIA2 WHERE CODFAMILIA = 1")).toInt(), 40);
    EXPECT_EQ(db.selectValue(S("SELECT PARENTESCO FROM FAMILIA2 WHERE CODFAMILIA = 1 AND CODPESSOA = 205")).toInt(), 2);
}

// Items of movements of several warehouses, read in groups: each item moves
// the balance of its own movement's warehouse. An item whose movement is
// nowhere fails the run, and nothing of it stays.
TEST_F(ImportacaoTest, ItensMovemOSaldoDoAlmoxarifadoDoSeuMovimento)
{
    const QDate valid(2030, 1, 1);
    // Three warehouses with two lots each, all at 1000, so any difference at the end comes from
    // the import.
    for (int almo = 1; almo <= 3; ++almo)
        for (const char* lote : {"L", "M"})
            db.execute(S("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (1, ?, ?, ?, 1000)"), {S(lote), valid, almo});
    // The quantity of lot L equals the warehouse's number, which tells the warehouses apart. M = 4
    // gives movement 14004 of warehouse 2, with item 9 of 2 units of L and item 10 of 1 unit of M.
    origem.execute(S("EXECUTE BLOCK AS DECLARE M INT = 0; BEGIN WHILE (M < 60) DO BEGIN "
                     "INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (14000 + :M, 1, 1 + MOD(:M, 3)); "
                     "INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD, EXC) "
                     "VALUES (:M * 2 + 1, 14000 + :M, 1, DATE '2030-01-01', 'L', 1 + MOD(:M, 3), 0); "
                     "INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD, EXC) "
                     "VALUES (:M * 2 + 2, 14000 + :M, 1, DATE '2030-01-01', 'M', 1, 0); M = M + 1; END END"));
    importa(arquivo({S("distrib"), S("distrib2")}));
    ASSERT_EQ(dialogs->lastText(), S("Importação efetuada com sucesso")) << dialogs->texts().join('|').toStdString();
    // 20 dispensings each: items of almo units of the lot L and of 1 of the lot M.
    for (int almo = 1; almo <= 3; ++almo) {
        // The expected balances are 980, 960 and 940. Items charged to a neighbour's warehouse
        // would change these figures even if the total taken out were right.
        EXPECT_EQ(saldo(S("ESTMED"), almo, 1, S("L")), 1000 - 20 * almo) << almo;
        EXPECT_EQ(saldo(S("ESTMED"), almo, 1, S("M")), 1000 - 20) << almo;
    }
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM DISTRIB2")).toInt(), 120);

    // The source is emptied so that the next file brings only the new items, and not the 120
    // already imported.
    origem.execute(S("DELETE FROM DISTRIB2"));
    origem.execute(S("DELETE FROM DISTRIB"));
    origem.execute(S("INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (15000, 1, 1)"));
    origem.execute(S("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD, EXC) VALUES (501, 15000, 1, ?, 'L', 1, 0)"),
                   {valid});
    origem.execute(S("INSERT INTO DISTRIB2 (COD_DISTRIB2, CODDISTR, CODMED, VALID, LOTE, QTD, EXC) VALUES (502, 15001, 1, ?, 'L', 1, 0)"),
                   {valid});
    // Only the items are packed. Movement 15000 has its header in the source but the file does not
    // bring it, and 15001 has none even there, so neither can be given a warehouse. The message
    // names the first one.
    importa(arquivo({S("distrib2")}, {}, S("sem_mestre.zip")));
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Houve uma falha na importação"))) << dialogs->lastText().toStdString();
    EXPECT_TRUE(dialogs->lastText().contains(S("Movimento 15000 de distrib não encontrado"))) << dialogs->lastText().toStdString();
    // The count and the balance are those of the first import: the failed run added nothing.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM DISTRIB2")).toInt(), 120);
    EXPECT_EQ(saldo(S("ESTMED"), 1, 1, S("L")), 1000 - 20);
}

// The SQL log holds every insert with its values as the file gave them, and
// every update with the values it set.
TEST_F(ImportacaoTest, LogDoSqlTrazCadaComandoComSeusValores)
{
    const QString nome = S("JOSÉ D'ÁVILA");
    // Patient 7 brings one value of each sort to the log: text with an apostrophe, a leap-day
    // date, a decimal, an integer and a null.
    origem.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, NASC_PACIENTES, PESO, UPS, EMAIL) "
                     "VALUES (7, ?, 'S', '1980-02-29', 70.5, 12, NULL)"),
                   {nome});
    // The year 101 checks that a date keeps its four digits in the log. Patient 8 also exists here
    // with an older DTALT, so he gives the update, and 7 the insert.
    origem.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, NASC_PACIENTES) VALUES (8, 'NOVO', 'S', '0101-03-04')"));
    db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (8, 'ANTIGO', 'S')"));
    dtalt(db, S("PACIENTES"), S("CODI_PACIENTES = 8"), QDateTime::currentDateTime().addDays(-1), S("TG_PACIENTES_BIU"));
    importa(arquivo({S("pacientes")}));
    ASSERT_EQ(dialogs->lastText(), S("Importação efetuada com sucesso")) << dialogs->texts().join('|').toStdString();
    QFile f(QDir(TConfigLocal::LogFolder()).filePath(S("LogSQL.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(S("\n"));
    // Column and value of each pair of a logged statement ("a, b" lists; no value here holds ", ").
    auto pares = [](const QString& linha, const QString& inicioColunas, const QString& fimColunas) {
        // The columns lie between the two given marks, the values between the last " [" and the
        // closing bracket that ends the line. They are paired by position, so the log must keep
        // both lists in the same order.
        const int c0 = int(linha.indexOf(inicioColunas)) + int(inicioColunas.size());
        const QStringList colunas = linha.mid(c0, linha.indexOf(fimColunas, c0) - c0).split(S(", "));
        const int v0 = int(linha.lastIndexOf(S(" ["))) + 2;
        const QStringList valores = linha.mid(v0, linha.size() - v0 - 1).split(S(", "));
        QMap<QString, QString> r;
        // In an update each column is followed by " = " and its placeholder, which is cut off; in
        // an insert there is nothing to cut. Under "#", which no column is called, goes the number
        // of values beyond the columns: three values for two columns give 1.
        for (int i = 0; i < colunas.size() && i < valores.size(); ++i) r[colunas[i].section(S(" = "), 0, 0)] = valores[i];
        r[S("#")] = QString::number(valores.size() - colunas.size());
        return r;
    };
    // The first insert of patients in the log is taken, so patient 7 must be the first one
    // inserted; the ASSERT below keeps the end iterator from being dereferenced when there is
    // none.
    const auto insercao = std::find_if(linhas.begin(), linhas.end(), [](const QString& l) { return l.startsWith(S("INSERT INTO pacientes (")); });
    ASSERT_NE(insercao, linhas.end());
    const auto i = pares(*insercao, S(" ("), S(") VALUES"));
    EXPECT_EQ(i[S("#")], S("0"));   // one value for each column
    EXPECT_EQ(i[S("CODI_PACIENTES")], S("'7'"));
    // The apostrophe appears once, not doubled: the log shows the value itself and not an SQL
    // literal.
    EXPECT_EQ(i[S("NOME_PACIENTES")], S("'") + nome + S("'"));
    EXPECT_EQ(i[S("NASC_PACIENTES")], S("'1980-02-29'"));
    EXPECT_EQ(i[S("PESO")], S("'70.5'"));
    EXPECT_EQ(i[S("UPS")], S("'12'"));
    // A null is written without quotes, which tells it from a text.
    EXPECT_EQ(i[S("EMAIL")], S("null"));
    const auto alteracao = std::find_if(linhas.begin(), linhas.end(), [](const QString& l) { return l.startsWith(S("Altera ==> UPDATE pacientes SET ")); });
    ASSERT_NE(alteracao, linhas.end());
    const auto a = pares(*alteracao, S(" SET "), S(" WHERE "));
    EXPECT_EQ(a[S("NOME_PACIENTES")], S("'NOVO'"));
    EXPECT_EQ(a[S("NASC_PACIENTES")], S("'0101-03-04'"));
    EXPECT_EQ(a[S("#")], S("1"));   // and the key's value
    // The key's value closes the list, after those of the columns set, as the WHERE comes last in
    // the statement.
    EXPECT_TRUE(alteracao->endsWith(S(", '8']")));
}

} // namespace
