// The exchange file's pieces: the scrambling over every byte value, the text
// file's name, the datapacket of a real table over every column type the
// schema uses (there and back through scrambled lines), the table list and
// the encrypted zip refused when altered or made under another key.
#include "TestDb.h"

#include "LocalSettings.h"
#include "UTrocaDados.h"

#include <QFile>
#include <QSet>

using namespace TrocaDados;

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

TEST(TrocaDadosTest, EmbaralharDuasVezesDevolveALinhaParaTodoByte)
{
    QString linha;
    for (int b = 0; b < 256; ++b) linha += QChar(char16_t(b));
    const QString codificada = CodificaLinha(linha);
    EXPECT_EQ(DecodificaLinha(codificada), linha);
    for (QChar c : codificada) {
        EXPECT_GE(c.unicode(), 0x4F00);
        EXPECT_LE(c.unicode(), 0x4FFF);
    }
    // The file is UTF-8: every scrambled unit comes back from it.
    EXPECT_EQ(QString::fromUtf8(codificada.toUtf8()), codificada);
    EXPECT_EQ(CodificaLinha(QString()), QString());
    EXPECT_NE(CodificaLinha(S("select * from ups")), S("select * from ups"));
}

TEST(TrocaDadosTest, NomeDoTextoCortaAntesDoPrimeiroZip)
{
    EXPECT_EQ(NomeDoTexto(S("/tmp/exporta.zip")), S("/tmp/exporta"));
    EXPECT_EQ(NomeDoTexto(S("/tmp/exporta.ZIP")), S("/tmp/exporta"));
    EXPECT_EQ(NomeDoTexto(S("/tmp/b.Zip.zip")), S("/tmp/b"));
    // The text beside the archive is never the archive itself.
    EXPECT_EQ(CaminhoDoTexto(S("/tmp/exporta.ZIP")), S("/tmp/exporta"));
    EXPECT_EQ(CaminhoDoTexto(S("/tmp/exporta.dat")), S("/tmp/exporta.dat.txt"));
}

TEST(TrocaDadosTest, ListaDeTabelas)
{
    int normais = 0;
    QSet<QString> nomes;
    for (const TTabelaTroca& t : Tabelas()) {
        if (!t.ExportaTudo) ++normais;
        EXPECT_FALSE(ChavesDe(t).isEmpty());
        EXPECT_FALSE(nomes.contains(QString::fromLatin1(t.Tabela))) << t.Tabela;
        nomes << QString::fromLatin1(t.Tabela);
    }
    // The list names no table this system does not have (atividades, atend, agenda_odonto, lista_odonto, recl).
    EXPECT_EQ(normais, 68);
    EXPECT_EQ(QString::fromLatin1(Tabelas().front().Tabela), S("paises"));
    for (const char* fora : {"atividades", "atend", "agenda_odonto", "lista_odonto", "recl"}) EXPECT_FALSE(nomes.contains(S(fora))) << fora;
}

class PacoteTest : public DbTest {};

// Every table of the list is in a new database, with its change time.
TEST_F(PacoteTest, TodaTabelaDaListaExisteNoBanco)
{
    QStringList ausentes, semDtalt;
    for (const TTabelaTroca& t : Tabelas()) {
        const QString tabela = QString::fromLatin1(t.Tabela).toUpper();
        if (db.selectValue(S("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"), {tabela}).toInt() == 0)
            ausentes << tabela;
        else if (db.selectValue(S("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ? AND RDB$FIELD_NAME = 'DTALT'"),
                                {tabela})
                     .toInt()
                 == 0)
            semDtalt << tabela;
    }
    EXPECT_EQ(ausentes, QStringList());
    EXPECT_EQ(semDtalt, QStringList());
}

TEST_F(PacoteTest, TodoTipoDeColunaIdaEVolta)
{
    const char* colunas =
        "(C_I2 SMALLINT, C_I4 INTEGER, C_I8 BIGINT, C_N2 NUMERIC(18,2), C_N4 NUMERIC(9,4), C_DP DOUBLE PRECISION, "
        "C_FL FLOAT, C_CH CHAR(5), C_VC VARCHAR(100), C_DT DATE, C_TM TIME, C_TS TIMESTAMP, C_BT BLOB SUB_TYPE TEXT, "
        "C_BB BLOB SUB_TYPE BINARY, C_BO BOOLEAN)";
    db.execute(S("CREATE TABLE T_ORIGEM ") + S(colunas));
    db.execute(S("CREATE TABLE T_DESTINO ") + S(colunas));
    QByteArray binario;
    for (int b = 0; b < 256; ++b) binario += char(b);
    const QString texto = S("D'Ávila \"Çé\" <a> & b\nlinha 2\r\n\tfim  ");
    db.execute(S("INSERT INTO T_ORIGEM VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {-32768, 2147483647, Q_INT64_C(9007199254740993), 1234567890123456.78, -0.0001, 3.141592653589793, 0.5,
                S("ab"), texto, QDate(1899, 12, 31), QTime(23, 59, 58, 999), QDateTime(QDate(2024, 2, 29), QTime(0, 0, 0, 1)),
                texto + QString(5000, QLatin1Char('x')), binario, true});
    db.execute(S("INSERT INTO T_ORIGEM (C_I4, C_VC) VALUES (1, '')"));   // nulls elsewhere, an empty text
    db.execute(S("INSERT INTO T_ORIGEM (C_I4) VALUES (2)"));

    auto tr = db.startTransaction();
    const TPacote p = PacoteDaConsulta(*tr, S("SELECT * FROM T_ORIGEM ORDER BY C_I4"), {});
    tr->commit();
    ASSERT_EQ(p.Linhas.size(), 3);
    const QByteArray xml = EscrevePacote(p);
    const QStringList partes = Partes(xml);
    ASSERT_GE(partes.size(), 3);
    EXPECT_EQ(partes.front(), Declaracao());
    EXPECT_EQ(partes.back(), S("</DATAPACKET>"));
    // Through scrambled lines of a UTF-8 file and back.
    QStringList lidas;
    for (const QString& l : partes) {
        const QString gravada = QString::fromUtf8(CodificaLinha(l).toUtf8());
        EXPECT_FALSE(gravada.contains(QLatin1Char('\n')) || gravada.contains(QLatin1Char('\r')));
        lidas << DecodificaLinha(gravada);
    }
    EXPECT_EQ(Junta(lidas), xml);
    // The same pieces cut from the bytes as they come, in slices of any size,
    // and through the file's bytes straight.
    for (int fatia : {1, 7, 4096}) {
        QStringList cortadas;
        TCortaPartes corte([&cortadas](const QByteArray& b) { cortadas << QString::fromLatin1(b); });
        for (qsizetype i = 0; i < xml.size(); i += fatia) corte.Adiciona(xml.mid(i, fatia));
        corte.Fim();
        EXPECT_EQ(cortadas, partes) << fatia;
    }
    for (const QString& l : partes) {
        const QByteArray gravada = CodificaBytes(l.toLatin1());
        EXPECT_EQ(gravada, CodificaLinha(l).toUtf8());
        QByteArray volta;
        ASSERT_TRUE(DecodificaBytes(gravada, volta));
        EXPECT_EQ(volta, l.toLatin1());
    }
    QByteArray semForma;
    EXPECT_FALSE(DecodificaBytes(QByteArrayLiteral("select"), semForma));
    // Read piece by piece, each row as it is complete: the rows LePacote gives.
    QVector<QVariantList> aosPoucos;
    QVector<TCampoPacote> camposLidos;
    TLeitorPacote leitor;
    leitor.AoIniciarLinhas = [&](const QVector<TCampoPacote>& c) { camposLidos = c; };
    leitor.AoLer = [&](const QVariantList& l) { aosPoucos << l; };
    for (const QString& l : lidas) ASSERT_TRUE(leitor.Adiciona(l.toLatin1(), nullptr));
    ASSERT_TRUE(leitor.Fim(nullptr));
    EXPECT_EQ(camposLidos.size(), p.Campos.size());
    TPacote volta;
    QString erro;
    ASSERT_TRUE(LePacote(Junta(lidas), volta, &erro)) << erro.toStdString();
    ASSERT_EQ(volta.Campos.size(), p.Campos.size());
    for (int i = 0; i < p.Campos.size(); ++i) EXPECT_EQ(volta.Campos[i].Tipo, p.Campos[i].Tipo) << p.Campos[i].Nome.toStdString();
    ASSERT_EQ(volta.Linhas.size(), 3);
    EXPECT_EQ(aosPoucos, volta.Linhas);
    EXPECT_TRUE(volta.Linhas[1].value(8).isNull());               // null stays null
    EXPECT_EQ(volta.Linhas[0].value(8).toString(), QString());   // the empty text stays a text
    EXPECT_FALSE(volta.Linhas[0].value(8).isNull());
    // Written into the other table, the rows are the same, value for value.
    for (const QVariantList& l : volta.Linhas)
        db.execute(S("INSERT INTO T_DESTINO VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), l);
    const auto a = db.select(S("SELECT * FROM T_ORIGEM ORDER BY C_I4"));
    const auto b = db.select(S("SELECT * FROM T_DESTINO ORDER BY C_I4"));
    ASSERT_EQ(a.size(), b.size());
    for (int r = 0; r < a.size(); ++r)
        for (int c = 0; c < a[r].size(); ++c) {
            EXPECT_EQ(a[r][c].isNull(), b[r][c].isNull()) << r << "/" << c;
            EXPECT_EQ(a[r][c], b[r][c]) << r << "/" << c << " " << a[r][c].toString().left(40).toStdString();
        }
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM T_ORIGEM O JOIN T_DESTINO D ON D.C_I4 = O.C_I4 AND D.C_BB = O.C_BB "
                               "AND D.C_BT = O.C_BT AND D.C_TS = O.C_TS AND D.C_N2 = O.C_N2"))
                  .toInt(),
              1);
}

TEST(TrocaDadosTest, PacoteQueNaoEhPacoteEhRecusado)
{
    TPacote p;
    QString erro;
    EXPECT_FALSE(LePacote(QByteArrayLiteral("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"X\" fieldtype=\"xx\"/>"), p, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(LePacote(QByteArrayLiteral("<DATAPACKET><ROWDATA>"), p, &erro));
}

class ArquivoTrocaTest : public DbTest {};

TEST_F(ArquivoTrocaTest, ZipCifradoRecusaAlteracaoEOutraChave)
{
    QString erro;
    EXPECT_TRUE(ChaveTroca(&erro).isEmpty());
    EXPECT_TRUE(erro.contains(S("chave_troca")));
    TConfigLocal::SetValue(S("chave_troca"), QString::fromLatin1(QByteArray(32, 'k').toBase64()));
    const QByteArray chave = ChaveTroca(&erro);
    ASSERT_EQ(chave.size(), 32);
    const QString zip = dir->filePath(S("exporta.ZIP"));
    const QByteArray texto = QByteArrayLiteral("01.03.2024 00:00:00\r\n31.03.2024 23:59:59\r\n") + QString(S("\u4FAB\u4F00")).toUtf8();
    ASSERT_TRUE(Empacota(zip, S("exporta"), texto, chave, &erro)) << erro.toStdString();
    QString nome;
    QByteArray lido;
    ASSERT_TRUE(Desempacota(zip, chave, nome, lido, &erro)) << erro.toStdString();
    EXPECT_EQ(nome, S("exporta"));
    EXPECT_EQ(lido, texto);
    // The clear text is nowhere in the archive.
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    f.close();
    EXPECT_FALSE(bytes.contains("01.03.2024"));
    // Another key.
    EXPECT_FALSE(Desempacota(zip, QByteArray(32, 'z'), nome, lido, &erro));
    EXPECT_TRUE(lido.isEmpty());
    // One byte altered in the stored entry (its last byte is the cipher's).
    const qsizetype marca = bytes.indexOf("MVXTROCA2");
    ASSERT_GT(marca, 0);
    bytes[marca + 40] = char(bytes[marca + 40] ^ 0x01);
    const QString alterado = dir->filePath(S("alterado.zip"));
    QFile g(alterado);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(bytes);
    g.close();
    EXPECT_FALSE(Desempacota(alterado, chave, nome, lido, &erro));
    // A destination that cannot be written.
    EXPECT_FALSE(Empacota(S("/pasta-que-nao-existe/x.zip"), S("x"), texto, chave, &erro));
    EXPECT_FALSE(erro.isEmpty());
}

// A zip of one stored entry written here byte by byte, so that an entry the
// archive library accepts can carry any stream.
quint32 crc32(const QByteArray& d)
{
    quint32 c = 0xFFFFFFFFu;
    for (const char b : d) {
        c ^= static_cast<unsigned char>(b);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}
QByteArray zipDe(const QByteArray& nome, const QByteArray& dados)
{
    auto u16 = [](QByteArray& o, quint16 v) { o += char(v & 0xFF), o += char(v >> 8); };
    auto u32 = [&u16](QByteArray& o, quint32 v) { u16(o, quint16(v & 0xFFFF)), u16(o, quint16(v >> 16)); };
    const quint32 crc = crc32(dados);
    QByteArray z;
    u32(z, 0x04034b50), u16(z, 10), u16(z, 0), u16(z, 0), u16(z, 0), u16(z, 0x21);
    u32(z, crc), u32(z, quint32(dados.size())), u32(z, quint32(dados.size())), u16(z, quint16(nome.size())), u16(z, 0);
    z += nome + dados;
    const quint32 central = quint32(z.size());
    u32(z, 0x02014b50), u16(z, 20), u16(z, 10), u16(z, 0), u16(z, 0), u16(z, 0), u16(z, 0x21);
    u32(z, crc), u32(z, quint32(dados.size())), u32(z, quint32(dados.size())), u16(z, quint16(nome.size()));
    u16(z, 0), u16(z, 0), u16(z, 0), u16(z, 0), u32(z, 0), u32(z, 0);
    z += nome;
    const quint32 tamanhoCentral = quint32(z.size()) - central;
    u32(z, 0x06054b50), u16(z, 0), u16(z, 0), u16(z, 1), u16(z, 1), u32(z, tamanhoCentral), u32(z, central), u16(z, 0);
    return z;
}
// The stored entry of a zip of one entry, of the size given.
QByteArray entradaDe(const QByteArray& zip, qsizetype tamanho) { return zip.mid(zip.indexOf("MVXTROCA"), tamanho); }
QByteArray leTudo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void grava(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The text goes in pieces; an archive whose stream lost its last pieces,
// had them reordered, cut inside one or given bytes after the end is
// refused, and the text file beside it is not touched.
TEST_F(ArquivoTrocaTest, FluxoCortadoOuReordenadoEhRecusado)
{
    TConfigLocal::SetValue(S("chave_troca"), QString::fromLatin1(QByteArray(32, 'k').toBase64()));
    const QByteArray chave = ChaveTroca(nullptr);
    QByteArray texto;
    for (int i = 0; texto.size() < 3 * TamanhoBloco + 1000; ++i) texto += QByteArray::number(i * 7919) + "\r\n";
    const QString zip = dir->filePath(S("grande.zip"));
    QString erro, nome;
    ASSERT_TRUE(Empacota(zip, S("grande"), texto, chave, &erro)) << erro.toStdString();
    const qsizetype cab = 9 + 24, bloco = TamanhoBloco + 17;
    const QByteArray entrada = entradaDe(leTudo(zip), cab + texto.size() + 4 * 17);
    ASSERT_EQ(entrada.size(), cab + texto.size() + 4 * 17);
    ASSERT_TRUE(entrada.startsWith("MVXTROCA2"));
    // The same entry in the zip written here is read: what follows is the stream's refusal.
    const QString refeito = dir->filePath(S("refeito.zip"));
    grava(refeito, zipDe("grande", entrada));
    QByteArray lido;
    ASSERT_TRUE(Desempacota(refeito, chave, nome, lido, &erro)) << erro.toStdString();
    EXPECT_EQ(lido, texto);
    const QString caminho = dir->filePath(S("grande"));
    ASSERT_TRUE(DesempacotaArquivo(refeito, chave, caminho, &erro)) << erro.toStdString();
    EXPECT_EQ(leTudo(caminho), texto);
    EXPECT_EQ(QFile(caminho).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());

    const QByteArray inicio = entrada.left(cab);
    auto blocoN = [&](int n) { return entrada.mid(cab + n * bloco, bloco); };
    QByteArray alterada = entrada;
    alterada[cab + bloco + 3] = char(alterada[cab + bloco + 3] ^ 0x01);
    const struct {
        const char* caso;
        QByteArray entrada;
    } casos[] = {
        {"sem o último bloco", inicio + blocoN(0) + blocoN(1) + blocoN(2)},
        {"só o primeiro bloco", inicio + blocoN(0)},
        {"sem um bloco do meio", inicio + blocoN(0) + blocoN(2) + blocoN(3)},
        {"blocos trocados", inicio + blocoN(1) + blocoN(0) + blocoN(2) + blocoN(3)},
        {"cortado dentro de um bloco", entrada.left(entrada.size() - 500)},
        {"bytes depois do fim", entrada + "x"},
        {"um byte alterado", alterada},
        {"só a marca", entrada.left(9)},
        {"marca desconhecida", QByteArray("MVXTROCA9") + entrada.mid(9)},
    };
    for (const auto& c : casos) {
        grava(refeito, zipDe("grande", c.entrada));
        lido = "x";
        erro.clear();
        EXPECT_FALSE(Desempacota(refeito, chave, nome, lido, &erro)) << c.caso;
        EXPECT_TRUE(lido.isEmpty()) << c.caso;
        EXPECT_FALSE(erro.isEmpty()) << c.caso;
        EXPECT_FALSE(DesempacotaArquivo(refeito, chave, caminho, &erro)) << c.caso;
        EXPECT_EQ(leTudo(caminho), texto) << c.caso;   // the text of before stays whole
    }
    // An empty text is one last piece.
    ASSERT_TRUE(Empacota(zip, S("vazio"), QByteArray(), chave, &erro)) << erro.toStdString();
    ASSERT_TRUE(Desempacota(zip, chave, nome, lido, &erro)) << erro.toStdString();
    EXPECT_TRUE(lido.isEmpty());
    // Packed from the text file, as the export does.
    const QString zip2 = dir->filePath(S("do-arquivo.zip"));
    ASSERT_TRUE(EmpacotaArquivo(zip2, S("grande"), caminho, chave, &erro)) << erro.toStdString();
    ASSERT_TRUE(Desempacota(zip2, chave, nome, lido, &erro)) << erro.toStdString();
    EXPECT_EQ(nome, S("grande"));
    EXPECT_EQ(lido, texto);
}

// An archive of the single-block entry written before the text went in
// pieces is still read.
TEST_F(ArquivoTrocaTest, ArquivoDoFormatoAntigoAindaSeLe)
{
    TConfigLocal::SetValue(S("chave_troca"), QString::fromLatin1(QByteArray(32, 'k').toBase64()));
    const QString zip = dir->filePath(S("antigo.zip"));
    ASSERT_TRUE(QFile::copy(S(MORVEXA_SOURCE_DIR "/tests/support/troca/antigo.zip"), zip));
    QString nome, erro;
    QByteArray texto;
    ASSERT_TRUE(Desempacota(zip, ChaveTroca(nullptr), nome, texto, &erro)) << erro.toStdString();
    EXPECT_EQ(nome, S("antigo"));
    EXPECT_TRUE(texto.startsWith("01.03.2024 00:00:00\r\n31.03.2024 23:59:59\r\n"));
    const qsizetype tamanhoTexto = texto.size();
    ASSERT_TRUE(DesempacotaArquivo(zip, ChaveTroca(nullptr), CaminhoDoTexto(zip), &erro)) << erro.toStdString();
    EXPECT_EQ(leTudo(dir->filePath(S("antigo"))), texto);
    EXPECT_FALSE(Desempacota(zip, QByteArray(32, 'z'), nome, texto, &erro));
    // Its entry altered.
    QByteArray bytes = leTudo(zip);
    const qsizetype marca = bytes.indexOf("MVXTROCA1");
    ASSERT_GT(marca, 0);
    bytes[marca + 100] = char(bytes[marca + 100] ^ 0x01);
    const QString alterado = dir->filePath(S("antigo-alterado.zip"));
    grava(alterado, zipDe("antigo", entradaDe(bytes, 9 + 24 + tamanhoTexto + 16)));
    EXPECT_FALSE(Desempacota(alterado, ChaveTroca(nullptr), nome, texto, &erro));
}

} // namespace
