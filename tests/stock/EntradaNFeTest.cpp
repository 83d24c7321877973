// NF-e import into a new medicine entry: our own small sample files
// (processed with protocol, bare, several NF-e, malformed, hostile).
#include "EntradasFixture.h"

#include "ULeitorNFe.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>

using namespace Entradas;

namespace {

// Builds small NF-e texts, writes them to a temporary folder and imports them into a new medicine
// entry, then compares the entry's fields, its items and the message shown. The text grows in
// layers: det makes one product line, nfe wraps the lines into a note, and processada adds the
// protocol that carries the access key. The tests damage one of these layers at a time, or wrap
// them differently, to see what the import takes, lists or refuses.
const QString Chave = QStringLiteral("35240112345678000195550010000012341000012345");

// Quantities, prices and dates are kept as text, so a test can write values no number or date type
// would hold, such as 2030-02-31. With med false the line has no lot group.
struct Linha {
    QString ean, nome, qCom, vUnCom, lote, validade;
    bool med = true;
};

QString det(int n, const Linha& l)
{
    QString med;
    // When the group is left out, med stays empty and its place in the product simply vanishes.
    if (l.med)
        med = QStringLiteral("<med><nLote>%1</nLote><qLote>1</qLote><dFab>2024-01-01</dFab><dVal>%2</dVal>"
                             "<vPMC>0</vPMC></med>")
                  .arg(l.lote, l.validade);
    // The line number is filled in first because it appears twice; the five texts then go in
    // together, so a percent sign inside one is not taken for a place mark.
    return QStringLiteral("<det nItem=\"%1\"><prod><cProd>%1</cProd><cEAN>%2</cEAN><xProd>%3</xProd><NCM>30049099</NCM>"
                          "<CFOP>5102</CFOP><uCom>CX</uCom><qCom>%4</qCom><vUnCom>%5</vUnCom><vProd>1.00</vProd>%6"
                          "</prod><imposto/></det>")
        .arg(n)
        .arg(l.ean, l.nome, l.qCom, l.vUnCom, med);
}

// The number is inserted without escaping, which lets a test put entity references there. An empty
// list gives a note with no det at all.
QString nfe(const QString& numero, const QVector<Linha>& linhas)
{
    QString dets;
    // Lines count from 1, matching the "Item: n" of the messages.
    for (int i = 0; i < linhas.size(); ++i) dets += det(i + 1, linhas[i]);
    return QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe%1\" versao=\"3.10\">"
                          "<ide><cUF>35</cUF><nNF>%2</nNF></ide><emit><CNPJ>12345678000195</CNPJ>"
                          "<xNome>DISTRIBUIDORA SAUDE</xNome></emit>%3<total/></infNFe></NFe>")
        .arg(Chave, numero, dets);
}

// Here the key stands in chNFe, while a bare note has it just in the Id attribute. The import
// fills CHAVE_NFE from the first form and leaves it empty for the second.
QString processada(const QString& nota)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                          "versao=\"3.10\">%1<protNFe versao=\"3.10\"><infProt><tpAmb>1</tpAmb><chNFe>%2</chNFe>"
                          "<nProt>135240000000001</nProt><cStat>100</cStat></infProt></protNFe></nfeProc>")
        .arg(nota, Chave);
}

class EntradaNFeTest : public EntradaTestBase {
protected:
    // The file closes when f goes out of scope, before the caller gets the path, so the import
    // reads the full content.
    QString grava(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = QDir(pasta.path()).filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    QString grava(const QString& nome, const QString& conteudo) { return grava(nome, conteudo.toUtf8()); }
    // The first two lines match registered medicines and the third has an unknown EAN. The second
    // has quantity 2.5, to show how a fraction is handled.
    QVector<Linha> tresLinhas() const
    {
        const QString v = Validade.toString(Qt::ISODate);
        return {{QStringLiteral("7891000000001"), QStringLiteral("DIPIRONA 500MG CX"), QStringLiteral("10.0000"),
                 QStringLiteral("1.2500"), QStringLiteral("LD1"), v},
                {QStringLiteral("7891000000002"), QStringLiteral("CLONAZEPAM 2MG"), QStringLiteral("2.5000"),
                 QStringLiteral("3.1000"), QStringLiteral("LC1"), v},
                {QStringLiteral("7899999999999"), QStringLiteral("PRODUTO DESCONHECIDO"), QStringLiteral("1.0000"),
                 QStringLiteral("9.9900"), QStringLiteral("LX1"), v}};
    }
    // The folder and the files in it are removed with the fixture.
    QTemporaryDir pasta;
};

} // namespace

// Of three lines two become items and one is listed. The import fills the window alone; rows and
// stock appear with the save.
TEST_F(EntradaNFeTest, ProcessedFileFillsTheEntryAndListsTheUnknownLine)
{
    TfrmEntradaMedicamentos* f = abre();
    ASSERT_TRUE(f->btnImportarNFe->isEnabled());
    const QString arquivo = grava(QStringLiteral("nota.xml"), processada(nfe(QStringLiteral("1234"), tresLinhas())));
    f->ImportaArquivoNFe(arquivo);
    EXPECT_EQ(f->cdsEntrada->FieldByName(QStringLiteral("TIPO"))->AsString(), QStringLiteral("Compra"));
    EXPECT_EQ(f->cdsEntrada->FieldByName(QStringLiteral("NOTAF"))->AsString(), QStringLiteral("1234"));
    EXPECT_EQ(f->cdsEntrada->FieldByName(QStringLiteral("CHAVE_NFE"))->AsString(), Chave);
    // Supplier 30 is found from the issuer data in the note.
    EXPECT_EQ(f->cdsEntrada->FieldByName(QStringLiteral("CODI_FORN"))->AsString(), QStringLiteral("30"));
    EXPECT_EQ(f->edtNomeFornecedor->text(), QStringLiteral("DISTRIBUIDORA SAUDE"));
    ASSERT_EQ(f->cdsItem->RecordCount(), 2);
    f->cdsItem->First();
    EXPECT_EQ(f->cdsItem->FieldByName(QStringLiteral("CODPECA"))->AsInteger(), 5);
    EXPECT_EQ(f->cdsItem->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("Dipirona 500mg"));
    EXPECT_EQ(f->cdsItem->FieldByName(QStringLiteral("QUANT"))->AsInteger(), 10);
    EXPECT_DOUBLE_EQ(f->cdsItem->FieldByName(QStringLiteral("VALOR"))->AsFloat(), 1.25);
    EXPECT_EQ(f->cdsItem->FieldByName(QStringLiteral("VALID"))->AsDate(), Validade);
    f->cdsItem->Next();
    EXPECT_EQ(f->cdsItem->FieldByName(QStringLiteral("QUANT"))->AsInteger(), 2);   // 2.5: the whole part
    const QString lista = dialogs->lastText();
    EXPECT_TRUE(lista.startsWith(QStringLiteral("Os seguintes medicamentos não puderam ser importados.")));
    // The number reported is the position in the file, not in the imported list.
    EXPECT_TRUE(lista.contains(QStringLiteral("Item: 3\r\nMedicamento: PRODUTO DESCONHECIDO\r\nLote: LX1\r\n")));
    EXPECT_FALSE(lista.contains(QStringLiteral("Item: 1")));
    // Nothing was written; the save then moves the stock.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ENTRADAS")).toInt(), 0);
    f->btnGravarClick();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT CHAVE_NFE FROM ENTRADAS")).toString(), Chave) << shown().toStdString();
    // The stock is kept under the lot named in the file.
    EXPECT_EQ(saldo(db, 5, QStringLiteral("LD1")), 10);

    // The same file again into a new entry whose first line is already there stops at once.
    tipo(f, QStringLiteral("Doação"));
    // The first call fills the new entry with two items. The second meets its own first line
    // already there and stops, so the count stays at 2.
    f->ImportaArquivoNFe(arquivo);
    f->ImportaArquivoNFe(arquivo);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Medicamento já incluído."));
    EXPECT_EQ(f->cdsItem->RecordCount(), 2);
}

TEST_F(EntradaNFeTest, BareAndSeveralNFeReadTheFirstWithoutKey)
{
    TfrmEntradaMedicamentos* f = abre();
    const QVector<Linha> linhas = tresLinhas().mid(0, 1);
    // The first note has one line and the second three, so a single item proves that nothing came
    // from the second.
    const QString varias = QStringLiteral("<lote xmlns=\"http://www.portalfiscal.inf.br/nfe\">") + nfe(QStringLiteral("77"), linhas)
        + nfe(QStringLiteral("88"), tresLinhas()) + QStringLiteral("</lote>");
    f->ImportaArquivoNFe(grava(QStringLiteral("varias.xml"), varias));
    EXPECT_EQ(f->cdsEntrada->FieldByName(QStringLiteral("NOTAF"))->AsString(), QStringLiteral("77"));
    // There is no protocol around these notes, so no key is taken although the Id holds one.
    EXPECT_TRUE(f->cdsEntrada->FieldByName(QStringLiteral("CHAVE_NFE"))->AsString().isEmpty());
    EXPECT_EQ(f->cdsItem->RecordCount(), 1);
    // The ignored second note is not reported either.
    EXPECT_TRUE(dialogs->shown.isEmpty()) << shown().toStdString();
}

TEST_F(EntradaNFeTest, LinesThatWouldBreakTheSaveAreListedWithTheirReason)
{
    TfrmEntradaMedicamentos* f = abre();
    const QString v = Validade.toString(Qt::ISODate);
    const QString ean = QStringLiteral("7891000000001");
    // All six lines share a known EAN, so each refusal comes from its own defect. A has 0.5 units,
    // whose whole part is 0; B has no lot; C has a lot of 11 characters; D has a date that does
    // not exist; E has no lot group; F is good and must still get in.
    QVector<Linha> linhas{{ean, QStringLiteral("A"), QStringLiteral("0.5000"), QStringLiteral("1"), QStringLiteral("L1"), v},
                          {ean, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("1"), QString(), v},
                          {ean, QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("12345678901"), v},
                          {ean, QStringLiteral("D"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("L4"), QStringLiteral("2030-02-31")},
                          {ean, QStringLiteral("E"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("L5"), v, false},
                          {ean, QStringLiteral("F"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("L6"), v}};
    f->ImportaArquivoNFe(grava(QStringLiteral("ruins.xml"), nfe(QStringLiteral("5"), linhas)));
    ASSERT_EQ(f->cdsItem->RecordCount(), 1);
    EXPECT_EQ(f->cdsItem->FieldByName(QStringLiteral("LOTE"))->AsString(), QStringLiteral("L6"));
    const QString lista = dialogs->lastText();
    for (const char* motivo : {"Item: 1\r\n", "quantidade menor que 1", "Item: 2\r\n", "Item: 3\r\n",
                               "lote vazio ou com mais de 10 caracteres", "validade ilegível",
                               "sem o grupo de medicamento (lote e validade)"})
        EXPECT_TRUE(lista.contains(QString::fromUtf8(motivo))) << motivo;
    EXPECT_FALSE(lista.contains(QStringLiteral("Item: 6")));
}

// One window serves all the files, so anything left behind by a refused file would show up in the
// checks of the next.
TEST_F(EntradaNFeTest, FilesThatAreNotNFeChangeNothing)
{
    TfrmEntradaMedicamentos* f = abre();
    QVector<Linha> eanRuim = tresLinhas();
    // The bad code sits in the second line, hence the "item 2" expected in the message.
    eanRuim[1].ean = QStringLiteral("78910AB");
    struct Caso {
        QString nome;
        QByteArray conteudo;
        QString campo;   // the refused field the message names ("" when not checked)
    };
    // Each file fails at a different stage: not XML, cut after 300 characters, another root, no
    // namespace, no items, a key of 43 digits, a number with a letter, a bad EAN. For the key only
    // the copy in chNFe is shortened, and the Id keeps all 44.
    const QVector<Caso> arquivos{
        {QStringLiteral("texto.xml"), QByteArray("isto nao e xml"), QString()},
        {QStringLiteral("quebrado.xml"), nfe(QStringLiteral("1"), tresLinhas()).left(300).toUtf8(), QString()},
        {QStringLiteral("outro.xml"), QByteArray("<?xml version=\"1.0\"?><pedido><item>1</item></pedido>"), QString()},
        {QStringLiteral("semns.xml"), QByteArray("<NFe><infNFe><ide><nNF>1</nNF></ide></infNFe></NFe>"), QString()},
        {QStringLiteral("semitens.xml"), nfe(QStringLiteral("1"), {}).toUtf8(), QStringLiteral("itens (det)")},
        {QStringLiteral("chave.xml"),
         processada(nfe(QStringLiteral("1"), tresLinhas())).replace(Chave + QStringLiteral("</chNFe>"), Chave.left(43) + QStringLiteral("</chNFe>")).toUtf8(),
         QStringLiteral("chave de acesso (chNFe)")},
        {QStringLiteral("numero.xml"), nfe(QStringLiteral("12A"), tresLinhas()).toUtf8(), QStringLiteral("número da nota (nNF)")},
        {QStringLiteral("ean.xml"), nfe(QStringLiteral("1"), eanRuim).toUtf8(), QStringLiteral("item 2")},
    };
    for (const auto& [nome, conteudo, campo] : arquivos) {
        // Adds the file name to any failure inside the loop.
        SCOPED_TRACE(nome.toStdString());
        // Needed for the count of exactly one message per file.
        dialogs->clear();
        f->ImportaArquivoNFe(grava(nome, conteudo));
        ASSERT_EQ(dialogs->shown.size(), 1);
        EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("O arquivo escolhido ")));
        if (!campo.isEmpty()) EXPECT_TRUE(dialogs->lastText().contains(campo)) << dialogs->lastText().toStdString();
        EXPECT_TRUE(f->cdsEntrada->FieldByName(QStringLiteral("NOTAF"))->AsString().isEmpty());
        EXPECT_TRUE(f->cdsEntrada->FieldByName(QStringLiteral("TIPO"))->AsString().isEmpty());
        EXPECT_EQ(f->cdsItem->RecordCount(), 0);
    }
}

// The note declares entities that point to a local file and to a local port. Neither may be read:
// the port must see no connection, and the file's text must not turn up in a message or a field.
TEST_F(EntradaNFeTest, ExternalEntitiesReachNothing)
{
    // Listens on a free local port, so an attempt to fetch the address would show as a connection.
    QTcpServer escuta;
    ASSERT_TRUE(escuta.listen(QHostAddress::LocalHost));
    const QString segredo = QStringLiteral("SEGREDO-DO-SERVIDOR-4711");
    const QString arquivoSecreto = grava(QStringLiteral("segredo.txt"), segredo);
    // Covers three forms: a general entity on a file, one on an address, and a parameter entity
    // that loads an outside DTD. The first two are used in the note number, where resolved text
    // would end up in NOTAF or in the error message.
    const QString hostil = QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE NFe [<!ENTITY seg SYSTEM \"file://%1\">"
                                          "<!ENTITY rede SYSTEM \"http://127.0.0.1:%2/x\"><!ENTITY % dtd SYSTEM "
                                          "\"http://127.0.0.1:%2/d.dtd\"> %dtd;]>")
                               .arg(arquivoSecreto)
                               .arg(escuta.serverPort())
        + nfe(QStringLiteral("&seg;&rede;"), tresLinhas());
    TfrmEntradaMedicamentos* f = abre();
    f->ImportaArquivoNFe(grava(QStringLiteral("hostil.xml"), hostil));
    // Gives a request started in the background the chance to arrive before the port is checked;
    // the wait of 50 ms below covers a late one.
    QCoreApplication::processEvents();
    EXPECT_FALSE(escuta.hasPendingConnections());
    EXPECT_FALSE(escuta.waitForNewConnection(50));
    ASSERT_EQ(dialogs->shown.size(), 1);
    // The refusal names the DTD itself, so the file is turned down for its declaration and not for
    // the odd number.
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("DTD")));
    EXPECT_FALSE(shown().contains(segredo));
    // Looks through the fields of the entry, not just the number, for the file's text.
    for (const auto& c : f->cdsEntrada->Fields()) EXPECT_FALSE(c->AsString().contains(segredo));
    EXPECT_EQ(f->cdsItem->RecordCount(), 0);
}
