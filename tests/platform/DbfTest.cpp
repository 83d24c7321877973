/*
 * Writes small dBASE tables into a temporary directory and reads them back through TDbfLeitor,
 * comparing field lookup, typed values, deletion marks and error texts. The kCampos layout is
 * shared by both tests and turned into a table by dbfGrava or dbfBytes. A reader is opened first
 * and then moved with Proximo, and values belong to the row it stands on. Plain text, an absent
 * path and a shortened table cover the failures.
 */
#include "Dbf.h"
#include "DbfEscritor.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

const QVector<DbfCampoTeste> kCampos = {{"CO_PROCEDI", 'C', 10}, {"NO_PROCEDI", 'C', 30}, {"QT_MAXIMA", 'N', 4},
                                        {"VL_SH", 'N', 12, 2},   {"DT_COMPET", 'D', 8},   {"ST_ATIVO", 'L', 1}};

TEST(DbfTest, ReadsFieldsAndTypedValuesOfEveryRecordInTheFilesCodePage)
{
    QTemporaryDir dir;
    const QString arq = QDir(dir.path()).filePath(S("tb_procedimento.dbf"));
    // The text is split after \xC9 because a hex escape takes in every hex digit that follows, and
    // the D of DICA is one.
    ASSERT_TRUE(dbfGrava(arq, kCampos,
                         {{"0301010064", "CONSULTA M\xC9" "DICA EM ATEN\xC7\xC3O", "1", "10.50", "20261101", "T"},
                          {"0301010072", "APAGADA", "", "", "", "?"},
                          {"0202020380", "HEMOGRAMA \x80", "9999", "4.11", "        ", "F"}},
                         {false, true, false}));
    TDbfLeitor l;
    QString erro;
    ASSERT_TRUE(l.Abre(arq, erro)) << erro.toStdString();
    ASSERT_EQ(l.Campos().size(), 6);
    EXPECT_EQ(l.Registros(), 3);
    EXPECT_EQ(l.IndiceCampo(S("no_procedi")), 1);
    EXPECT_EQ(l.IndiceCampo(S("NADA")), -1);

    ASSERT_TRUE(l.Proximo());
    EXPECT_FALSE(l.Excluido());
    EXPECT_EQ(l.Texto(S("CO_PROCEDI")), S("0301010064"));
    EXPECT_EQ(l.Texto(1), S("CONSULTA MÉDICA EM ATENÇÃO"));
    EXPECT_EQ(l.Valor(2), QVariant(qint64(1)));
    EXPECT_DOUBLE_EQ(l.Valor(3).toDouble(), 10.5);
    EXPECT_EQ(l.Valor(4).toDate(), QDate(2026, 11, 1));
    EXPECT_EQ(l.Valor(5), QVariant(true));

    ASSERT_TRUE(l.Proximo());
    EXPECT_TRUE(l.Excluido());
    // Blank texts and the "?" of a logical field give an invalid QVariant, so no value stays
    // distinct from 0 or false.
    for (int c : {2, 3, 4, 5}) EXPECT_FALSE(l.Valor(c).isValid()) << c;

    ASSERT_TRUE(l.Proximo());
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1.
    EXPECT_EQ(l.Texto(1), S("HEMOGRAMA €"));
    EXPECT_FALSE(l.Valor(4).isValid());
    EXPECT_EQ(l.Valor(5), QVariant(false));
    EXPECT_FALSE(l.Proximo());
    EXPECT_TRUE(l.Erro().isEmpty());
}

TEST(DbfTest, RefusesWhatIsNoTableAndTellsACutFile)
{
    QTemporaryDir dir;
    const QString texto = QDir(dir.path()).filePath(S("leiame.dbf"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e uma tabela");
    }
    TDbfLeitor l;
    QString erro;
    EXPECT_FALSE(l.Abre(texto, erro));
    EXPECT_TRUE(erro.contains(S("não é uma tabela dBASE válida"))) << erro.toStdString();
    EXPECT_FALSE(l.Abre(QDir(dir.path()).filePath(S("falta.dbf")), erro));
    EXPECT_TRUE(erro.startsWith(S("Não foi possível abrir o arquivo "))) << erro.toStdString();

    const QString cortado = QDir(dir.path()).filePath(S("cortado.dbf"));
    QByteArray b = dbfBytes(kCampos, {{"0301010064", "A", "1", "1.00", "20260101", "T"}, {"0301010072", "B"}});
    {
        QFile f(cortado);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A record takes 66 bytes, the deletion mark plus 65 of fields, so losing 30 cuts into the
        // second record only.
        f.write(b.left(b.size() - 30));
    }
    ASSERT_TRUE(l.Abre(cortado, erro));
    EXPECT_TRUE(l.Proximo());
    // Proximo also returns false at a normal end; only the text in Erro() tells the two apart.
    EXPECT_FALSE(l.Proximo());
    EXPECT_EQ(l.Erro(), S("Arquivo incompleto: registro 2 de 2."));
}

}  // namespace
