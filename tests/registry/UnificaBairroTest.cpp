// Neighbourhood merge: the ticked duplicates move to the neighbourhood that
// stays in every address table and are deleted, all in one transaction.
#include "TestDb.h"
#include "FalhaComando.h"

#include "UDMGeral.h"
#include "U_atualiza_bairro.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Runs the merge window on five neighbourhoods and eleven tables that refer to them. A test
// searches with lista, ticks names with marca, sets the replacement and clicks the merge button.
// It then reads back the references with codigos and the surviving neighbourhoods with bairros.
// Because row n of each table starts out pointing at neighbourhood n, a wrong or missed move shows
// up as a wrong number at a known position.
class UnificaBairroTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        // Codes follow the order of the names: CENTRO 1, CENTRO VELHO 2, JD CENTRO 3, VILA NOVA 4
        // and CENTRO SUL 5. The tests use these numbers directly, so reordering the list would
        // break them.
        int cod = 1;
        for (const char* nome : {"CENTRO", "CENTRO VELHO", "JD CENTRO", "VILA NOVA", "CENTRO SUL"})
            db.execute(QStringLiteral("INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (?, ?)"),
                       {cod++, QString::fromLatin1(nome)});
        // One row per table and neighbourhood 1..5, each pointing at its own.
        for (int b = 1; b <= 5; ++b) {
            // The same value is bound twice, as the row's key and as its neighbourhood. Before a
            // merge codigos(3) is therefore eleven times 3.
            const QVariantList k{b, b};
            db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, CODI_BAIRROS) VALUES (?, 'P', ?)"), k);
            db.execute(QStringLiteral("INSERT INTO DOMICILIO (COD, COD_BAIRRO) VALUES (?, ?)"), k);
            db.execute(QStringLiteral("INSERT INTO LOCAL_EXAME (CODIGO, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE) VALUES (?, 'L', 1, '1', ?, 1)"), k);
            db.execute(QStringLiteral("INSERT INTO UPS (COD, BAIRRO) VALUES (?, ?)"), k);
            db.execute(QStringLiteral("INSERT INTO POCO (COD, NOME, BAIRRO) VALUES (?, 'P', ?)"), k);
            db.execute(QStringLiteral("INSERT INTO AS_FAMILIA (COD, BAIRRO_COD) VALUES (?, ?)"), k);
            db.execute(QStringLiteral("INSERT INTO CENTRALLOCAL (COD, BAIRRO_COD) VALUES (?, ?)"), k);
            db.execute(QStringLiteral("INSERT INTO PAC_GRUPO (COD, NOME, BAIRRO_COD) VALUES (?, 'G', ?)"), k);
            db.execute(QStringLiteral("INSERT INTO CONVENIOS (COD, BAIRRO) VALUES (?, ?)"), k);
            db.execute(QStringLiteral("INSERT INTO ESTAB (COD, RAZAO, BAIRRO) VALUES (?, 'E', ?)"), k);
            db.execute(QStringLiteral("INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, BAIRRO_COD) VALUES (?, 'F', ?)"), k);
        }
    }
    void TearDown() override
    {
        // The window is destroyed while the base fixture is still set up.
        form.reset();
        ShellTest::TearDown();
    }
    // The returned pointer is only borrowed; form owns the window until TearDown.
    TfrmUnifica_Bairro* abre()
    {
        form = std::make_unique<TfrmUnifica_Bairro>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // Searches through the real button, so abre must have run. The result stays in the window's
    // list, where the tests inspect it.
    void lista(const QString& texto)
    {
        form->edtProcurado->setText(texto);
        form->btnProcurado->click();
    }
    void marca(const QString& nome)
    {
        // An exact match is needed because CENTRO is also part of other listed names. A failed
        // ASSERT_EQ leaves only this helper, not the test that called it.
        const auto itens = form->clbUnifica->findItems(nome, Qt::MatchExactly);
        ASSERT_EQ(itens.size(), 1) << nome.toStdString();
        itens.first()->setCheckState(Qt::Checked);
    }
    // Neighbourhood code of row <linha> in every table, as "t1,t2,...".
    QString codigos(int linha)
    {
        QStringList r;
        for (const auto& [tabela, coluna] : TfrmUnifica_Bairro::Referencias()) {
            // Three tables have their own key column and the rest use cod. The comparison is
            // case-sensitive and expects lower-case table names.
            const QString chave = tabela == QLatin1String("pacientes") ? QStringLiteral("codi_pacientes")
                : tabela == QLatin1String("local_exame")               ? QStringLiteral("codigo")
                : tabela == QLatin1String("fornecedores")              ? QStringLiteral("codi_fornecedores")
                                                                       : QStringLiteral("cod");
            // Table and column names cannot be bound as parameters, so they are put into the text;
            // the row key is bound.
            r << db.selectValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(coluna, tabela, chave), {linha}).toString();
        }
        return r.join(QLatin1Char(','));
    }
    // The expected codigos text when all eleven references hold b.
    static QString todos(int b) { return QStringList(11, QString::number(b)).join(QLatin1Char(',')); }
    // The inner query sorts the codes before LIST joins them, so the text can be compared
    // directly.
    QString bairros() { return db.selectValue(QStringLiteral("SELECT LIST(CODI_BAIRROS, ',') FROM (SELECT CODI_BAIRROS FROM BAIRROS ORDER BY 1)")).toString(); }

    std::unique_ptr<TfrmUnifica_Bairro> form;
};

} // namespace

// Ticks the four CENTRO names, the kept one included, and expects three merges. Neighbourhoods 2,
// 3 and 5 disappear and their rows point at 1, while VILA NOVA, never listed, keeps its own
// references.
TEST_F(UnificaBairroTest, TickedDuplicatesMoveToTheKeptNeighbourhoodInEveryTable)
{
    TfrmUnifica_Bairro* f = abre();
    lista(QStringLiteral("CENTRO"));
    ASSERT_EQ(f->clbUnifica->count(), 4);   // matched anywhere in the name, in name order
    EXPECT_EQ(f->clbUnifica->item(0)->text(), QStringLiteral("CENTRO"));
    EXPECT_EQ(f->clbUnifica->item(3)->text(), QStringLiteral("JD CENTRO"));
    for (const char* nome : {"CENTRO", "CENTRO VELHO", "JD CENTRO", "CENTRO SUL"}) marca(QString::fromLatin1(nome));
    // The double click takes the current row, so row 0 must be selected first for CENTRO to become
    // the replacement.
    f->clbUnifica->setCurrentRow(0);
    f->clbUnificaDblClick();
    EXPECT_EQ(f->edtSubstituto->text(), QStringLiteral("CENTRO"));
    f->btnSubstituto->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("3 Bairros Unificados"));   // the kept one, ticked, stays
    EXPECT_EQ(bairros(), QStringLiteral("1,4"));
    for (int linha : {1, 2, 3, 5}) EXPECT_EQ(codigos(linha), todos(1)) << linha;
    EXPECT_EQ(codigos(4), todos(4));
    // A successful merge empties the list and the search text, ready for another search.
    EXPECT_EQ(f->clbUnifica->count(), 0);
    EXPECT_TRUE(f->edtProcurado->text().isEmpty());
    EXPECT_TRUE(f->btnSubstituto->isEnabled());
}

// The first merge has a filled list but no ticks: it moves nothing and still creates the
// replacement, with code 6. The second creates code 7 and moves row 2 to it.
TEST_F(UnificaBairroTest, AReplacementThatDoesNotExistIsCreatedAndNothingTickedMergesNothing)
{
    TfrmUnifica_Bairro* f = abre();
    lista(QStringLiteral("CENTRO"));
    f->edtSubstituto->setText(QStringLiteral("CENTRO O'HARA"));   // typed text reaches SQL bound
    f->btnSubstituto->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("0 Bairros Unificados"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT CODI_BAIRROS FROM BAIRROS WHERE NOME_BAIRROS = 'CENTRO O''HARA'")).toInt(), 6);

    lista(QStringLiteral("VELHO"));
    marca(QStringLiteral("CENTRO VELHO"));
    f->edtSubstituto->setText(QStringLiteral("CENTRO NOVO"));
    f->btnSubstituto->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("1 Bairros Unificados"));
    const int novo = db.selectValue(QStringLiteral("SELECT CODI_BAIRROS FROM BAIRROS WHERE NOME_BAIRROS = 'CENTRO NOVO'")).toInt();
    EXPECT_EQ(novo, 7);
    // The new row carries the user code that SetUp put into dmGeral.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT USU FROM BAIRROS WHERE CODI_BAIRROS = 7")).toInt(), 1);
    EXPECT_EQ(codigos(2), todos(7));
}

// The trigger refuses to delete neighbourhood 3, one of the three ticked. Changes made before that
// point must be undone, including those for 2 and 5, so each row points at its own neighbourhood
// again.
TEST_F(UnificaBairroTest, AFailingStatementLeavesEveryTableAsItWasAndTheWindowUsable)
{
    // The exception is created first because the trigger body refers to it by name.
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE_BAIRRO 'bairro protegido'"));
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE_BAIRRO FOR BAIRROS BEFORE DELETE AS BEGIN "
                              "IF (OLD.CODI_BAIRROS = 3) THEN EXCEPTION E_TESTE_BAIRRO; END"));
    TfrmUnifica_Bairro* f = abre();
    lista(QStringLiteral("CENTRO"));
    for (const char* nome : {"CENTRO VELHO", "JD CENTRO", "CENTRO SUL"}) marca(QString::fromLatin1(nome));
    f->edtSubstituto->setText(QStringLiteral("CENTRO"));
    f->btnSubstituto->click();
    EsperaFalhaDeComando(dialogs->lastText(), QStringLiteral("bairro protegido"),
                         {QStringLiteral("delete from bairros where codi_bairros = 3"), QStringLiteral("TG_TESTE_BAIRRO")});
    EXPECT_EQ(bairros(), QStringLiteral("1,2,3,4,5"));
    for (int linha = 1; linha <= 5; ++linha) EXPECT_EQ(codigos(linha), todos(linha)) << linha;
    EXPECT_TRUE(f->btnSubstituto->isEnabled());
    // Qt returns null when no override cursor is set, so this shows that no wait cursor was left
    // behind by the failure.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(f->clbUnifica->count(), 4);   // the list stays for another try
}

// Goes through the refusals in turn: no search text, no list, no match and no replacement.
TEST_F(UnificaBairroTest, ChecksBeforeListingAndMerging)
{
    TfrmUnifica_Bairro* f = abre();
    f->btnProcurado->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O Bairro a procurar deve ser preenchido."));
    f->btnSubstituto->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Lista de Bairro esta vazia"));
    // The whole text, quote included, is looked for as part of a name, and none contains it.
    lista(QStringLiteral("%' OR 1=1 --"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nada encontrado"));
    lista(QStringLiteral("VILA"));
    f->edtSubstituto->clear();
    f->btnSubstituto->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Bairro para substituir esta vazio"));
    // Entering the empty replacement field offers the search text as its value.
    f->edtSubstitutoEnter();
    EXPECT_EQ(f->edtSubstituto->text(), QStringLiteral("VILA"));
}
