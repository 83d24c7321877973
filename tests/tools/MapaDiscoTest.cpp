// The map a long run keeps on disk: inserted keys found with their values
// through every growth of its table, replaced values, absent keys told apart
// from empty values.
#include "UMapaDisco.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

QByteArray chave(int i) { return "paciente " + QByteArray::number(i) + "\x1f" + "m\xc3\xa3" "e"; }

TEST(MapaDisco, KeysStayFoundWithTheirValuesThroughEveryGrowth)
{
    TMapaDisco m;
    QHash<QByteArray, QByteArray> esperado;
    EXPECT_FALSE(m.contem("x"));
    EXPECT_FALSE(m.valor("x").has_value());
    for (int i = 0; i < 20000; ++i) {
        // Values of every length, the empty one among them.
        const QByteArray v = QByteArray(i % 300, char('a' + i % 26));
        ASSERT_TRUE(m.acrescenta(chave(i), v)) << i;
        esperado.insert(chave(i), v);
    }
    EXPECT_EQ(m.tamanho(), 20000);
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it) {
        const auto v = m.valor(it.key());
        ASSERT_TRUE(v.has_value()) << it.key().constData();
        EXPECT_EQ(*v, it.value());
    }
    EXPECT_FALSE(m.contem(chave(20000)));
    EXPECT_FALSE(m.contem(""));
}

TEST(MapaDisco, AddKeepsTheFirstValueDefineReplacesIt)
{
    TMapaDisco m;
    const struct {
        QByteArray chave, valor;
        bool define, novo;
        QByteArray depois;
    } passos[] = {
        {"", "vazia", false, true, "vazia"},          // the empty key is a key
        {"a", "", false, true, ""},                    // an empty value is a value
        {"a", "1", false, false, ""},                 // added again: the first stays
        {"a", "2", true, false, "2"},                 // defined: replaced
        {"b", "3", true, true, "3"},
    };
    qint64 n = 0;
    for (const auto& p : passos) {
        SCOPED_TRACE(p.chave.constData());
        const bool estava = m.contem(p.chave);
        if (p.define) m.define(p.chave, p.valor);
        else EXPECT_EQ(m.acrescenta(p.chave, p.valor), p.novo);
        EXPECT_EQ(estava, !p.novo);
        if (p.novo) ++n;
        EXPECT_EQ(m.tamanho(), n);
        ASSERT_TRUE(m.valor(p.chave).has_value());
        EXPECT_EQ(*m.valor(p.chave), p.depois);
    }
    m.limpa();
    EXPECT_EQ(m.tamanho(), 0);
    EXPECT_FALSE(m.contem("a"));
    EXPECT_TRUE(m.acrescenta("a", "4"));
    EXPECT_EQ(*m.valor("a"), "4");
}

} // namespace
