// The change-log and SQL-log viewers on real main and log databases: the
// filters (a quote in the text included), the long value cut in the grid and
// whole in the memo, the query recorded, and the SQL log on its newest row.
#include "TestDb.h"

#include "UComandoSQL.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "uConsultaLOG.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Works with two databases: db holds the users and the recorded SQL, log holds the change log. The
// tests build the windows themselves, so that each can prepare its rows first.
class LogViewersTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        // The session user is 1, while most log rows belong to 77, so the results show that the
        // viewer is not limited to the current user.
        dmGeral->CodigoUsuario = QStringLiteral("1");
        db.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, USERNAME) VALUES (77, 'ZULMIRA TESTE', 'ZULMIRA')"));
        log.open(TestDb::params(logFile));
        // Dates count back from the session date, so the rows keep their place inside or outside
        // the default week on whatever day the test runs.
        const QDateTime agora(dmGeral->DataSessao, QTime(10, 0));
        // 1003 characters, with the marker at the very end, past the point where the grid cuts the
        // text.
        longo = QString(1000, QLatin1Char('x')) + QStringLiteral("FIM");
        // The table name of row 2 is in capitals on purpose: the "Pacientes" filter must find it
        // together with row 1.
        struct L {
            int cod;
            const char* tabela;
            const char* chave;
            int usuario;
            const char* oper;
            int dias;
        } logs[] = {
            {1, "Pacientes", "10", 77, "I", 0},
            {2, "PACIENTES", "11", 1, "E", 1},
            {3, "Saidas", "12", 77, "A", 2},
            {4, "Pacientes", "13", 77, "E", 30},   // outside the week
        };
        for (const L& l : logs)
            log.execute(QStringLiteral("INSERT INTO LOGAR (COD, TABELA, CHAVE, USUARIO, OPERACAO, DATAHORA) VALUES (?, ?, ?, ?, ?, ?)"),
                        {l.cod, QString::fromUtf8(l.tabela), QString::fromUtf8(l.chave), l.usuario, QString::fromUtf8(l.oper),
                         agora.addDays(-l.dias)});
        // The second value is the COD of the LOGAR row it belongs to. Change 1 has two fields,
        // NOME and OBS, and so fills two lines of the grid.
        const QVariantList itens[] = {{1, 1, QStringLiteral("NOME"), QStringLiteral("JOANA D'ARC")},
                                      {2, 1, QStringLiteral("OBS"), longo},
                                      {3, 2, QStringLiteral("NOME"), QStringLiteral("PEDRO")},
                                      {4, 3, QStringLiteral("QTD"), QStringLiteral("5 / 7")},
                                      {5, 4, QStringLiteral("NOME"), QStringLiteral("ANTIGO")}};
        for (const QVariantList& i : itens)
            log.execute(QStringLiteral("INSERT INTO LOGAR2 (COD, LOGAR, CAMPO, VALOR) VALUES (?, ?, ?, ?)"), i);
    }
    void TearDown() override
    {
        // The windows and the log connection go before the base class tears down the rest. A test
        // creates only one of the two windows; resetting the other, still null, does nothing.
        consulta.reset();
        comandos.reset();
        log.close();
        ShellTest::TearDown();
    }
    // Joins columns 5 and 6 of each row as key/field, for example "10/OBS", so one comparison
    // checks both the rows found and their order.
    QStringList chavesDaGrade() const
    {
        QStringList r;
        for (int i = 0; i < consulta->grdLOG->rowCount(); ++i)
            r << consulta->grdLOG->item(i, 5)->text() + QLatin1Char('/') + consulta->grdLOG->item(i, 6)->text();
        return r;
    }
    DbConnection log;
    QString longo;
    std::unique_ptr<TfrmConsultaLOG> consulta;
    std::unique_ptr<TFrmComandoSQL> comandos;
};

TEST_F(LogViewersTest, FiltrosDaConsultaDeAlteracoes)
{
    consulta = std::make_unique<TfrmConsultaLOG>();
    consulta->FormStyle = TfrmCustomBase::fsNormal;
    consulta->show();
    EXPECT_EQ(consulta->edtDataInicial->date(), dmGeral->DataSessao.addDays(-7));
    EXPECT_EQ(consulta->cmbUsuario->currentText(), QStringLiteral("Todos"));
    // Row 4 is also an "E" but 30 days old, so "Exclusão" gives only key 11. The only "Saidas" row
    // is an "A", so "Inclusão" there finds nothing. "d'arc" must match "JOANA D'ARC" despite the
    // case and with the quote intact.
    struct Caso {
        const char* tabela;
        const char* operacao;
        const char* usuario;
        const char* filtro;
        QStringList chaves;   // key/field, in the window's order (user, table, time, field)
    } casos[] = {
        {"Todas Tabelas", "Todas", "Todos", "", {"11/NOME", "10/NOME", "10/OBS", "12/QTD"}},
        {"Todas Tabelas", "Exclusão", "Todos", "", {"11/NOME"}},
        {"Pacientes", "Todas", "Todos", "", {"11/NOME", "10/NOME", "10/OBS"}},
        {"Todas Tabelas", "Todas", "ZULMIRA TESTE", "", {"10/NOME", "10/OBS", "12/QTD"}},
        {"Todas Tabelas", "Todas", "Todos", "d'arc", {"10/NOME"}},
        {"Saidas", "Inclusão", "Todos", "", {}},
    };
    // All four filters are set on every pass, so nothing carries over from the case before.
    for (const Caso& c : casos) {
        consulta->cmbTabela->setCurrentText(QString::fromUtf8(c.tabela));
        consulta->cmbOperacao->setCurrentText(QString::fromUtf8(c.operacao));
        consulta->cmbUsuario->setCurrentText(QString::fromUtf8(c.usuario));
        consulta->edtFiltro->setText(QString::fromUtf8(c.filtro));
        // Cleared for each case, so the message checked below comes from this query: one for an
        // empty result, none otherwise.
        dialogs->clear();
        consulta->btnConsultarClick();
        EXPECT_EQ(chavesDaGrade(), c.chaves) << c.tabela << " " << c.operacao << " " << c.filtro;
        EXPECT_EQ(consulta->lblQuantidade->text(), QStringLiteral(" Quantid. %1").arg(c.chaves.size()));
        if (c.chaves.isEmpty()) EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhum LOG registrado para estes filtros"));
        else EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    }
    // The week before: the old row only.
    consulta->cmbTabela->setCurrentIndex(0);
    consulta->cmbOperacao->setCurrentIndex(0);
    consulta->cmbUsuario->setCurrentIndex(0);
    consulta->edtFiltro->clear();
    // Both ends fall on the same day and the row is stamped 10:00, so the final date has to take
    // in its whole day, not stop at midnight.
    consulta->edtDataInicial->setDate(dmGeral->DataSessao.addDays(-30));
    consulta->edtDataFinal->setDate(dmGeral->DataSessao.addDays(-30));
    consulta->btnConsultarClick();
    EXPECT_EQ(chavesDaGrade(), QStringList{QStringLiteral("13/NOME")});
    // Every query is recorded under the window's caption.
    EXPECT_GE(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM COMANDOSQL WHERE FORM = 'Consulta Alterações'")).toInt(), 1);
}

TEST_F(LogViewersTest, ValorLongoCortadoNaGradeInteiroNoMemo)
{
    consulta = std::make_unique<TfrmConsultaLOG>();
    consulta->FormStyle = TfrmCustomBase::fsNormal;
    consulta->show();
    // The marker sits in characters 1001 to 1003, so finding the row proves that the filter
    // searches the whole stored value, not the 800 characters shown.
    consulta->edtFiltro->setText(QStringLiteral("FIM"));
    consulta->btnConsultarClick();
    ASSERT_EQ(consulta->grdLOG->rowCount(), 1);
    EXPECT_EQ(consulta->grdLOG->item(0, 7)->text().size(), 800);
    // No row was selected by the test: the memo must already follow the first one after the query.
    EXPECT_EQ(consulta->mmoConteudo->toPlainText(), longo);
    consulta->edtFiltro->clear();
    consulta->btnConsultarClick();
    // Without the filter the rows are PEDRO, JOANA D'ARC, the long text and "5 / 7". Last gives
    // the fourth, first gives PEDRO, and two steps forward reach the long text.
    consulta->btnLast->click();
    EXPECT_EQ(consulta->mmoConteudo->toPlainText(), QStringLiteral("5 / 7"));
    consulta->btnFirst->click();
    EXPECT_EQ(consulta->mmoConteudo->toPlainText(), QStringLiteral("PEDRO"));
    consulta->btnNext->click();
    consulta->btnNext->click();
    EXPECT_EQ(consulta->mmoConteudo->toPlainText(), longo);
}

TEST_F(LogViewersTest, ComandosSQLAbreNoMaisRecente)
{
    // Removes whatever was recorded before this point, so that first, next and last land on known
    // rows.
    db.execute(QStringLiteral("DELETE FROM COMANDOSQL"));
    const QDateTime base(QDate(2026, 5, 1), QTime(8, 0));
    // Code order and time order differ on purpose. By time the rows are 3 (08:00), 1 (08:01) and 2
    // (08:02), so opening on code 2 proves that DTALT decides; by highest code it would be 3.
    const QVariantList linhas[] = {{1, QStringLiteral("SELECT 2"), QStringLiteral("Tela B"), 77, base.addSecs(60)},
                                   {2, QStringLiteral("SELECT 3"), QStringLiteral("Tela C"), 1, base.addSecs(120)},
                                   {3, QStringLiteral("SELECT 1"), QStringLiteral("Tela A"), 77, base}};
    for (const QVariantList& l : linhas)
        db.execute(QStringLiteral("INSERT INTO COMANDOSQL (COD, SQL, FORM, USUARIO_COD, DTALT) VALUES (?, ?, ?, ?, ?)"), l);
    comandos = std::make_unique<TFrmComandoSQL>();
    comandos->FormStyle = TfrmCustomBase::fsNormal;
    comandos->show();
    EXPECT_EQ(comandos->edtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(comandos->mmoSQL->toPlainText(), QStringLiteral("SELECT 3"));
    comandos->btnFirst->click();
    EXPECT_EQ(comandos->edtTela->text(), QStringLiteral("Tela A"));
    // The row stores only the number 77; the name shown comes from the user inserted in SetUp.
    EXPECT_EQ(comandos->edtUsuario->text(), QStringLiteral("ZULMIRA TESTE"));
    comandos->btnNext->click();
    EXPECT_EQ(comandos->mmoSQL->toPlainText(), QStringLiteral("SELECT 2"));
    EXPECT_FALSE(comandos->btnNext->toolTip().isEmpty());
    // Added while the window is open, at 08:10, which makes it the newest row.
    db.execute(QStringLiteral("INSERT INTO COMANDOSQL (COD, SQL, FORM, USUARIO_COD, DTALT) VALUES (4, 'SELECT 4', 'Tela D', 1, ?)"),
               {base.addSecs(600)});
    // The refresh has to come before the move to the last row, so that the list includes the row
    // just inserted.
    comandos->btnAtualiza->click();
    comandos->btnLast->click();
    EXPECT_EQ(comandos->mmoSQL->toPlainText(), QStringLiteral("SELECT 4"));
    // Replaces the content of the application clipboard with the SQL of the current row, here the
    // one just reached.
    comandos->btnCopiar->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("SELECT 4"));
}

} // namespace
