/*
 * Checks ini reading and writing against a real file, and dialogs answered by a script instead of
 * a user. The ini test writes through one TIniFile and reads through a second, so the values have
 * to come from the file. The dialog test queues an answer on ScriptedDialogs and collects through
 * onUnscripted the questions left without one.
 */
#include "Dialogs.h"
#include "IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(IniFileTest, ReadsWithoutCaseAndWritesKeepingOtherLines)
{
    QTemporaryDir d;
    const QString f = d.filePath(QStringLiteral("Morvexa.ini"));
    QFile file(f);
    file.open(QIODevice::WriteOnly);
    file.write("; comentario\r\n[TBODbxFirebird]\r\nDataBase = srv:C:\\Dados\\BASE.FDB \r\nusu=ANA\r\n[Outra]\r\nx=1\r\n");
    // Closing flushes the buffered bytes, which TIniFile must find on disk.
    file.close();
    TIniFile ini(f);
    // Both names differ in case from the file, and the blank before the line end is dropped from
    // the value.
    EXPECT_EQ(ini.ReadString(QStringLiteral("tbodbxfirebird"), QStringLiteral("database")), QStringLiteral("srv:C:\\Dados\\BASE.FDB"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("TBODbxFirebird"), QStringLiteral("databLOG"), QStringLiteral("def")), QStringLiteral("def"));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("TBODbxFirebird"), QStringLiteral("database_port"), QStringLiteral("3050")));
    ASSERT_TRUE(ini.WriteString(QStringLiteral("Nova"), QStringLiteral("k"), QStringLiteral("v")));
    TIniFile again(f);
    EXPECT_EQ(again.ReadString(QStringLiteral("TBODbxFirebird"), QStringLiteral("DATABASE_PORT")), QStringLiteral("3050"));
    EXPECT_EQ(again.ReadString(QStringLiteral("Outra"), QStringLiteral("x")), QStringLiteral("1"));
    EXPECT_EQ(again.ReadString(QStringLiteral("Nova"), QStringLiteral("k")), QStringLiteral("v"));
    // The added key follows the section's existing ones, and names keep the case they were written
    // in.
    EXPECT_EQ(again.ReadSection(QStringLiteral("TBODbxFirebird")),
              (QStringList{QStringLiteral("DataBase"), QStringLiteral("usu"), QStringLiteral("database_port")}));
}

TEST(DialogsTest, ScriptedAnswersAreUsedAndUnscriptedOnesFailWithoutBlocking)
{
    // Constructing d is enough to catch the static Dialogs calls below; nothing passes it to them.
    ScriptedDialogs d;
    QStringList unscripted;
    d.onUnscripted = [&](const TDialogRequest& r) { unscripted << r.text; };
    d.answer(mbNo);
    EXPECT_EQ(Dialogs::message(TMsgIcon::Question, QStringLiteral("C"), QStringLiteral("Pergunta?"), mbYes | mbNo), mbNo);
    EXPECT_EQ(Dialogs::message(TMsgIcon::Information, QStringLiteral("C"), QStringLiteral("Aviso")), mbOK);   // plain OK box
    EXPECT_TRUE(unscripted.isEmpty());
    // The one queued mbNo went to the first question, so this mbNo is the fallback and the request
    // is reported.
    EXPECT_EQ(Dialogs::message(TMsgIcon::Question, QStringLiteral("C"), QStringLiteral("Outra?"), mbYes | mbNo), mbNo);
    QString v = QStringLiteral("x");
    EXPECT_FALSE(Dialogs::inputQuery(QStringLiteral("C"), QStringLiteral("Valor"), v));
    EXPECT_EQ(unscripted, (QStringList{QStringLiteral("Outra?"), QStringLiteral("Valor")}));
    EXPECT_EQ(d.shown.size(), 4);
    EXPECT_EQ(d.shown[0].defaultButton, mbYes);
}
