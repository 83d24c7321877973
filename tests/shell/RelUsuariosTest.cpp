// Users report: the selection window builds the list of users by code
// lists and order, and previews the report layout; the report exports to PDF.
#include "TestDb.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "ReportExport.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPesq_Generica.h"
#include "U_rel_usuario.h"
#include "U_rel_usuarios.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// Encodes a small plain image in memory. The buffer writes straight into bytes, which then holds a
// complete PNG fit for the FIGURA column.
QByteArray png()
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// Reduces a report to the first column of its detail rows, which is the user code, so that a test
// can compare who was printed and in what order. value(0) gives an empty text for a row without
// cells instead of failing.
QStringList codigos(const TReportDocument& doc)
{
    QStringList c;
    for (const QStringList& linha : doc.detailRows()) c << linha.value(0);
    return c;
}

} // namespace

// Works on ten users: the nine inserted in SetUp and user 1, MASTER, who is already in the
// database. Totals and ranges in the tests count on that, so adding a user here changes several
// expected results.
class RelUsuariosTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base opens the way to db, so it runs before the inserts.
        ShellTest::SetUp();
        db.execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA MUNICIPAL DE SERRA AZUL')"));
        db.execute(QStringLiteral("UPDATE CONFIG SET DIZER = ?, FIGURA = ?"),
                   {QStringLiteral("Saúde é compromisso de todos"), png()});
        // code, name, login, CPF, RG
        const QVector<QVariantList> usuarios = {
            {2, "ZULMIRA PRADO", "ZPRADO", "39053344705", "1234567"},
            {3, "ANTONIO CARLOS", "TONHO", "11144477735", "2233445"},
            {4, "BEATRIZ SOUZA", "BIA", "52998224725", "9988776"},
            {5, "CARLOS EDUARDO", "CEDU", "15350946056", "5566778"},
            {6, "DENISE ALVES", "DENISE", "86288366757", "1122334"},
            {7, "EDUARDO LIMA", "ALIMA", "74682489070", "4455667"},
            {8, "FABIANA ROCHA", "FABI", "46558458001", "7788990"},
            {9, "GUSTAVO NUNES", "GUGA", "22571668046", "3344556"},
            {10, "HELENA MATOS", "LENA", "07068093868", "6677889"},
        };
        // Values are bound by position and must follow the column order of the statement. The data
        // keeps the three sort orders apart: code 2 has a name near the end of the alphabet, and
        // code 7 has a login starting with A but a name starting with E.
        for (const QVariantList& u : usuarios)
            db.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, USERNAME, CPF, RG, ATIVO) VALUES (?, ?, ?, ?, ?, 1)"),
                       u);
        // The modules must be up before dmGeral is used and the window is built. If they fail to
        // start, the ASSERT leaves SetUp and the test body does not run.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        form = std::make_unique<Tfrm_relatorio_usuario>();
    }
    void TearDown() override
    {
        // The hook is static and outlives the test, while the function put in it refers to local
        // variables of one test. It is cleared here so that a later lookup cannot call into
        // variables that are gone.
        TfrmPesq_Generica::AoExibir = nullptr;
        // The window goes before the base takes down what it was built on.
        form.reset();
        ShellTest::TearDown();
    }

    // Codes in the order the database gives for that ORDER BY.
    QStringList ordemDoBanco(const QString& ordem)
    {
        // Asking the database for the order keeps its collation rules out of the expected values.
        // The text is pasted into the statement, so pass a column name and not a value.
        QStringList c;
        for (const auto& l : db.select(QStringLiteral("select codigo from usuarios order by ") + ordem))
            c << l[0].toString();
        return c;
    }

    // Counts the statements logged under the window's caption, which lets a test show that a
    // refused list leaves no record.
    int comandosRegistrados()
    {
        return db.selectValue(QStringLiteral("select count(*) from COMANDOSQL where FORM = 'Relatório de Usuários'")).toInt();
    }

    // Collects the previews in place of a preview window. The list grows with each report of the
    // same test, so sizes are counted from the start of the test and lastPreviewed() gives the
    // newest.
    RecordingReportOutput saida;
    std::unique_ptr<Tfrm_relatorio_usuario> form;
};

TEST_F(RelUsuariosTest, JanelaELeiauteRegistradosPeloNome)
{
    EXPECT_TRUE(TClassRegistry::Existe(QStringLiteral("Tfrm_relatorio_usuario")));
    EXPECT_TRUE(TClassRegistry::Existe(QStringLiteral("Tfrm_rel_usuario")));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Relatório de Usuários"));
    EXPECT_EQ(form->OrdemItemIndex(), 1);   // "Nome"
    // Both edits start disabled, and ticking the box next to one is what opens it for typing.
    EXPECT_FALSE(form->edt_nome->isEnabled());
    EXPECT_FALSE(form->edt_login->isEnabled());
    form->ck_nome->click();
    EXPECT_TRUE(form->edt_nome->isEnabled());
    EXPECT_FALSE(form->edt_nome->isReadOnly());
}

TEST_F(RelUsuariosTest, ListaDeCodigosImprimeCabecalhoEUmaLinhaPorUsuarioEGeraPdf)
{
    form->ck_nome->setChecked(true);
    // A single code and a range with both ends included: 1 and 5 to 9. Six users come out, and 2,
    // 3, 4 and 10 stay out.
    form->edt_nome->setText(QStringLiteral("1,5-9"));
    form->SetOrdemItemIndex(0);
    form->bt_ok->click();

    ASSERT_EQ(saida.previewed.size(), 1u);
    const TReportDocument& doc = *saida.lastPreviewed();
    EXPECT_EQ(doc.caption(), QStringLiteral("Visualização de Impressão"));
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texto = doc.pageLines(0);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    ASSERT_GE(texto.size(), 4);
    EXPECT_EQ(texto[0], QStringLiteral("PREFEITURA MUNICIPAL DE SERRA AZUL | Data: ") + hoje);
    EXPECT_EQ(texto[1], QStringLiteral("Saúde é compromisso de todos | Página: 1"));
    EXPECT_EQ(texto[2], QStringLiteral("Cadastro de Usuários"));
    EXPECT_EQ(texto[3], QStringLiteral("Código | Nome | CPF | Login | RG"));
    // The columns follow the layout (code, name, CPF, login, RG) and not the order of the SELECT,
    // which has the login second. User 1 has no CPF or RG, and these print as empty texts.
    EXPECT_EQ(doc.detailRows(), (QVector<QStringList>{
                                    {"1", "MASTER", "", "MASTER", ""},
                                    {"5", "CARLOS EDUARDO", "15350946056", "CEDU", "5566778"},
                                    {"6", "DENISE ALVES", "86288366757", "DENISE", "1122334"},
                                    {"7", "EDUARDO LIMA", "74682489070", "ALIMA", "4455667"},
                                    {"8", "FABIANA ROCHA", "46558458001", "FABI", "7788990"},
                                    {"9", "GUSTAVO NUNES", "22571668046", "GUGA", "3344556"},
                                }));
    EXPECT_EQ(texto.last(), QStringLiteral("Total de Usuários: | 6"));

    const QString pdf = dir->path() + QStringLiteral("/usuarios.pdf");
    QString erro;
    ASSERT_TRUE(TReportExport::Pdf(doc, pdf, &erro)) << erro.toStdString();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file starts with this signature, which tells a real export from an empty file or some
    // other format.
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));

    // The statement is logged with the window's caption.
    const auto log = db.select(QStringLiteral("select SQL from COMANDOSQL where FORM = 'Relatório de Usuários'"));
    ASSERT_EQ(log.size(), 1);
    // The constant 0=0 lets a filter be added as "and (...)" whether or not another comes before
    // it. The single code turns into an equality and the range into a BETWEEN, joined by OR. The
    // text is compared exactly, double space and the space before the closing bracket included.
    EXPECT_EQ(log[0][0].toString(),
              QStringLiteral("SELECT codigo, username, nome, rg, cpf FROM usuarios WHERE 0=0  and (Codigo = 1 OR "
                             "Codigo BETWEEN 5 AND 9 ) ORDER BY codigo"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
}

TEST_F(RelUsuariosTest, SemFiltroListaTodosNaOrdemEscolhida)
{
    const QStringList ordens{QStringLiteral("codigo"), QStringLiteral("nome"), QStringLiteral("username")};
    // Index 0 is code, 1 is name and 2 is login. The previews add up over the loop, so pass i must
    // find i + 1 of them.
    for (int i = 0; i < ordens.size(); ++i) {
        form->SetOrdemItemIndex(i);
        form->bt_okClick();
        ASSERT_EQ(saida.previewed.size(), size_t(i + 1));
        EXPECT_EQ(codigos(*saida.lastPreviewed()), ordemDoBanco(ordens[i])) << ordens[i].toStdString();
        EXPECT_EQ(saida.lastPreviewed()->pageLines(0).last(), QStringLiteral("Total de Usuários: | 10"));
    }
    // The two orders that are not by code do differ here.
    EXPECT_NE(ordemDoBanco(ordens[1]), ordemDoBanco(ordens[2]));
}

// Both edits take user codes, even the one beside the login box. The lists 1-6 and 5-9,2 share 2,
// 5 and 6. They print in code order, not in the order typed.
TEST_F(RelUsuariosTest, ListasDeNomeELoginSeCombinamComE)
{
    form->ck_nome->setChecked(true);
    form->edt_nome->setText(QStringLiteral("1-6"));
    form->ck_login->setChecked(true);
    form->edt_login->setText(QStringLiteral("5-9,2"));
    form->SetOrdemItemIndex(0);
    form->bt_okClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_EQ(codigos(*saida.lastPreviewed()), QStringList({"2", "5", "6"}));

    // A list left in an unchecked box does not filter.
    form->ck_login->setChecked(false);
    form->bt_okClick();
    EXPECT_EQ(codigos(*saida.lastPreviewed()), QStringList({"1", "2", "3", "4", "5", "6"}));
}

TEST_F(RelUsuariosTest, ResultadoVazioAvisaSemPrevia)
{
    form->ck_nome->setChecked(true);
    // The list is well formed but lies above the highest code, 10. The query therefore runs and
    // finds nobody, which ends in a message and a normal return, unlike a malformed list, which
    // raises EAbort.
    form->edt_nome->setText(QStringLiteral("500-600"));
    form->bt_okClick();
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_EQ(dialogs->texts(), QStringList({QStringLiteral("Sem dados para emitir.")}));
}

TEST_F(RelUsuariosTest, AvancarPaginaPoeCadaUsuarioNumaPagina)
{
    form->ck_login->setChecked(true);
    form->edt_login->setText(QStringLiteral("3,4,5"));
    form->ck_avancar->setChecked(true);
    form->SetOrdemItemIndex(0);
    form->bt_okClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const TReportDocument& doc = *saida.lastPreviewed();
    ASSERT_EQ(doc.pageCount(), 3);
    // Users 3, 4 and 5 fall on pages 0, 1 and 2, hence p + 3 for the code and p + 1 for the
    // printed page number. The heading and the column titles come back on each page.
    for (int p = 0; p < 3; ++p) {
        const QStringList texto = doc.pageLines(p);
        ASSERT_GE(texto.size(), 5);
        EXPECT_TRUE(texto[1].endsWith(QStringLiteral("Página: %1").arg(p + 1))) << texto[1].toStdString();
        EXPECT_EQ(texto[3], QStringLiteral("Código | Nome | CPF | Login | RG"));
        EXPECT_TRUE(texto[4].startsWith(QString::number(p + 3) + QStringLiteral(" | "))) << texto[4].toStdString();
        // Four heading lines and one user make five. The last page has the total as a sixth line.
        EXPECT_EQ(texto.size(), p == 2 ? 6 : 5);
    }
    EXPECT_EQ(doc.pageLines(2).last(), QStringLiteral("Total de Usuários: | 3"));
}

TEST_F(RelUsuariosTest, ListaInvalidaERecusadaSemConsultarNemRegistrar)
{
    // The window is shown because the simulated typing below goes to an edit that has the focus.
    form->show();
    form->ck_nome->setChecked(true);
    // Typing: only digits, comma and hyphen reach the edit.
    form->edt_nome->setFocus();
    // The filter works key by key and does not judge the list as a whole: "a", ";", "x" and the
    // space are dropped, and the rest stays as "1,-5".
    QTest::keyClicks(form->edt_nome, QStringLiteral("1a;,x-5 "));
    EXPECT_EQ(form->edt_nome->text(), QStringLiteral("1,-5"));

    // Pasted text is checked when the report is built.
    form->edt_nome->setText(QStringLiteral("1;DROP TABLE USUARIOS"));
    // setText does not pass through the key filter, so the check made when the report is built has
    // to catch this text. It refuses before the statement is logged or a preview made, and shows
    // one message quoting the text in brackets.
    EXPECT_THROW(form->bt_okClick(), EAbort);
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_EQ(comandosRegistrados(), 0);
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("[1;DROP TABLE USUARIOS]")));
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from usuarios")).toInt(), 10);
}

TEST_F(RelUsuariosTest, PesquisaPorNomeEPorLoginAcrescentaOCodigoEscolhido)
{
    // The lookup shows its window; the user picks the row of that code.
    QString escolha;
    QStringList vistas;
    // Stands in for the user while the lookup is open. It notes the title and column headings as
    // "title [a|b]", then looks for the row whose first column equals escolha. With escolha empty,
    // or no such row, it returns without pressing OK and nothing is chosen.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& w) {
        QStringList colunas;
        for (int c = 0; c < w.dscPesqGen->columnCount(); ++c)
            colunas << w.dscPesqGen->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        vistas << w.windowTitle() + QStringLiteral(" [") + colunas.join(QLatin1Char('|')) + QLatin1Char(']');
        for (int r = 0; r < w.dscPesqGen->rowCount(); ++r) {
            if (!escolha.isEmpty() && w.dscPesqGen->index(r, 0).data().toString() == escolha) {
                // The row is made current first, so that OK returns this row and not another one.
                w.DefineLinhaAtual(r);
                w.btnOK->click();
                return;
            }
        }
    };

    // Unchecked box: no search.
    escolha = QStringLiteral("7");
    form->spbtnPesqNome->click();
    EXPECT_TRUE(vistas.isEmpty());

    form->show();
    form->ck_nome->setChecked(true);
    form->edt_nome->setText(QStringLiteral("1"));
    form->edt_nome->setFocus();
    QTest::keyClick(form->edt_nome, Qt::Key_F2);   // F2 clicks the search button
    EXPECT_EQ(vistas, QStringList({QStringLiteral("Pesquisa de Usuário (Nome) [Código|Nome do Usuário]")}));
    // A chosen code is added to what the edit already holds: "1" becomes "1, 7", while the empty
    // login edit below becomes just "9". The space after the comma is accepted when the report is
    // built, although it cannot be typed.
    EXPECT_EQ(form->edt_nome->text(), QStringLiteral("1, 7"));

    // By login: the logins are listed under "Nome do Usuário".
    form->ck_login->setChecked(true);
    escolha = QStringLiteral("9");
    form->spbtnPesqLogin->click();
    EXPECT_EQ(vistas.last(), QStringLiteral("Pesquisa de Usuário (Login) [Código|Nome do Usuário]"));
    EXPECT_EQ(form->edt_login->text(), QStringLiteral("9"));

    // Closing the search without a choice leaves the list as it was.
    escolha.clear();
    form->spbtnPesqLogin->click();
    // Three lookups have opened by now, one by name and two by login. The click made with the box
    // unticked is not among them.
    EXPECT_EQ(vistas.size(), 3);
    EXPECT_EQ(form->edt_login->text(), QStringLiteral("9"));

    // The chosen codes filter the report: (1 or 7) and 9 gives nobody.
    form->bt_okClick();
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
    // With 7 in both lists the filters now meet, so the same window gives a report right after the
    // empty result.
    form->edt_login->setText(QStringLiteral("7"));
    form->bt_okClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_EQ(codigos(*saida.lastPreviewed()), QStringList({"7"}));
}

