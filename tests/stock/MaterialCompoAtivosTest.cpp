/*
 * Exercises the registration forms for active components and materials: fields are typed and left
 * through their handlers, grava and exclui save or delete, and the outcome is read from the
 * recorded dialogs and the tables. The component fixture supplies the helper that opens a record
 * by its code, and the material fixture builds on it with its own seed rows. Several tests run a
 * table of cases on shared data, so each round has to restore or reload what the previous one
 * changed. Dialogs are cleared right before the action under test, and answers are queued ahead of
 * it.
 */
#include "MedicamentoTestBase.h"

#include "UCompoAtivos2.h"
#include "UMaterial.h"
#include "UMedicamentoSaldos.h"

#include <QCheckBox>
#include <QLabel>

namespace {

class CompoAtivosTest : public ProdutoTest {
protected:
    // Opens an existing record the way a user does: typing the code is not enough, the exit
    // handler has to run for the form to load it. It takes the base form, so it serves components
    // and materials alike.
    void mostra(TfrmBase_Cad* f, int cod)
    {
        f->dbedtCodigoEnter();
        digita(f->dbedtCodigo, QString::number(cod));
        f->dbedtCodigoExit();
    }
    // A missing row comes back as an empty string, which the tests use to tell that a component
    // was not saved or has been deleted.
    QString nome(int cod)
    {
        return db.selectValue(QStringLiteral("SELECT NOME_COMPOATIVOS FROM COMPOATIVOS WHERE CODI_COMPOATIVOS = ?"), {cod})
            .toString();
    }
};

class MaterialTest : public CompoAtivosTest {
protected:
    // The base setup runs first because the inserts need its database. Material 5 makes 6 the next
    // code, and its price of 0.25 feeds the total in the stock panel test.
    void SetUp() override
    {
        CompoAtivosTest::SetUp();
        db.execute(QStringLiteral("INSERT INTO MATERIAL (COD, NOME, NOMEABR, PRECO) VALUES (5, 'SERINGA 5ML', 'SER5', 0.25)"));
        db.execute(QStringLiteral("INSERT INTO CLASS_MATERIAL (CODRED, NOME, TIPO) VALUES (10, 'DESCARTAVEIS', 1)"));
    }
    // A column name can't be bound as a query parameter, so campo is joined into the text while
    // the code is bound.
    QString material(int cod, const QString& campo)
    {
        return db.selectValue(QStringLiteral("SELECT ") + campo + QStringLiteral(" FROM MATERIAL WHERE COD = ?"), {cod})
            .toString();
    }
};

} // namespace

TEST_F(CompoAtivosTest, SaveChecksAndRenaming)
{
    auto* f = abre<TfrmCompoAtivos2>();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("3"));
    // A new component may not repeat a name, even with a quote in it.
    digita(f->dbedtNome, QStringLiteral("DIAZEPAM"));
    // In the component form grava returns true even when the save is refused, so the message and
    // the table are what tell the two apart.
    EXPECT_TRUE(grava(f));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este componente já existe"));
    EXPECT_EQ(nome(3), QString());
    digita(f->dbedtNome, QStringLiteral("D'ALFA"));
    f->chkControlado->click();
    digita(f->dbedtDCB, QStringLiteral("03121"));
    EXPECT_TRUE(grava(f));
    EXPECT_EQ(db.select(QStringLiteral("SELECT NOME_COMPOATIVOS, DCB, CONTROLADO, USU FROM COMPOATIVOS WHERE CODI_COMPOATIVOS = 3")),
              (QVector<QVariantList>{{QStringLiteral("D'ALFA"), QStringLiteral("03121"), QStringLiteral("1"), 1}}));
    // After a successful save the form has moved on to a new record with the next code.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("4"));
    // Renaming an existing one into another's name is accepted.
    mostra(f, 1);
    digita(f->dbedtNome, QStringLiteral("DIAZEPAM"));
    EXPECT_TRUE(grava(f));
    // Components 1 and 2 now share a name: the duplicate check that stopped the new record does
    // not stop an edit.
    EXPECT_EQ(nome(1), QStringLiteral("DIAZEPAM"));
    // An emptied name is refused.
    mostra(f, 2);
    digita(f->dbedtNome, QString());
    dialogs->clear();
    EXPECT_TRUE(grava(f));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Campo nome deve ter um valor"));
    EXPECT_EQ(nome(2), QStringLiteral("DIAZEPAM"));
}

TEST_F(CompoAtivosTest, DeletionAsksFirstAndKeepsAComponentAMedicineLists)
{
    db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR) VALUES (5, 'X', 'X')"));
    db.execute(QStringLiteral("INSERT INTO MEDCOMPO (CODMED, CODCOMPO) VALUES (5, 2)"));
    auto* f = abre<TfrmCompoAtivos2>();
    struct Caso {
        int cod;
        int resposta;
        QStringList mensagens;
        bool fica;
    };
    // The order matters: component 1 must survive the "no" case before the last case deletes it.
    // For component 2 the question comes first and the link to the medicine is reported after the
    // "yes".
    const Caso casos[] = {
        {2, mbYes, {QStringLiteral("Deseja realmente excluir o registro?"),
                    QStringLiteral("Esse Componente Ativo está vinculado á um Medicamento")}, true},
        {1, mbNo, {QStringLiteral("Deseja realmente excluir o registro?")}, true},
        {1, mbYes, {QStringLiteral("Deseja realmente excluir o registro?")}, false},
    };
    for (const Caso& c : casos) {
        mostra(f, c.cod);
        dialogs->clear();
        dialogs->answer(c.resposta);
        // The result is true in all three cases, including the refusals, so the messages and the
        // remaining row decide.
        EXPECT_TRUE(exclui(f));
        EXPECT_EQ(dialogs->texts(), c.mensagens) << c.cod;
        EXPECT_EQ(!nome(c.cod).isEmpty(), c.fica) << c.cod;
    }
    EXPECT_EQ(f->cdsCompoAtivos->State(), TDataSetState::dsInsert);
}

TEST_F(MaterialTest, SaveChecks)
{
    // Each case spoils one thing in an otherwise acceptable new material, through the form or
    // through CONFIG.
    struct Caso {
        const char* nome;
        std::function<void(TfrmMaterial*)> prepara;
        QString mensagem;
    };
    const Caso casos[] = {
        {"abreviado", [](TfrmMaterial* f) { f->cdsMaterial->SetValue(QStringLiteral("NOMEABR"), QVariant()); },
         QStringLiteral("Nome Abreviado está vazio")},
        {"classe obrigatoria", [this](TfrmMaterial*) { db.execute(QStringLiteral("UPDATE CONFIG SET CK_CLASSMAT = '1'")); },
         QStringLiteral("Classificação esta vazia")},
        {"local obrigatorio", [this](TfrmMaterial*) { db.execute(QStringLiteral("UPDATE CONFIG SET CK_CLASSLOCAL = '1'")); },
         QStringLiteral("Local Fisico esta vazio")},
        {"classe desconhecida",
         [](TfrmMaterial* f) {
             digita(f->dbedtClassif, QStringLiteral("99"));
             f->dbedtClassifExit();
         },
         QStringLiteral("Classificação inválida")},
        {"mesmo nome", [](TfrmMaterial* f) { digita(f->dbedtNome, QStringLiteral("SERINGA 5ML")); },
         QStringLiteral("Já existe um material de código: 5 cadastrado com este mesmo nome!")},
    };
    for (const Caso& c : casos) {
        // Both requirements are switched off before each round, or a case that turned one on would
        // make the next fail with the wrong message.
        db.execute(QStringLiteral("UPDATE CONFIG SET CK_CLASSMAT = '0', CK_CLASSLOCAL = '0'"));
        auto* f = abre<TfrmMaterial>();
        digita(f->dbedtNome, QStringLiteral("LUVA"));
        f->dbedtNomeAbrEnter();
        // This runs after the form is open and the abbreviated name filled, so a changed CONFIG
        // must take effect at save time, and the first case can empty the field again.
        c.prepara(f);
        // The unknown class has already been through its exit handler; clearing here means the
        // expected message must come from the save itself.
        dialogs->clear();
        EXPECT_FALSE(grava(f)) << c.nome;
        EXPECT_EQ(dialogs->lastText(), c.mensagem) << c.nome;
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MATERIAL")), 1) << c.nome;
    }
    // Without unit, with a synthetic class: saved; the abbreviated name copied from the name.
    db.execute(QStringLiteral("UPDATE CONFIG SET CK_CLASSMAT = '1', CK_CLASSLOCAL = '0'"));
    auto* f = abre<TfrmMaterial>();
    // The refused saves above used up no code: 6 still follows the seeded 5.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("6"));
    digita(f->dbedtNome, QStringLiteral("LUVA D'ÁGUA"));
    f->dbedtNomeAbrEnter();
    digita(f->dbedtClassif, QStringLiteral("10"));
    f->dbedtClassifExit();
    EXPECT_TRUE(grava(f));
    EXPECT_EQ(db.select(QStringLiteral("SELECT NOME, NOMEABR, CLASSIF, UNMEDIDA, ATIVO, USU FROM MATERIAL WHERE COD = 6")),
              (QVector<QVariantList>{{QStringLiteral("LUVA D'ÁGUA"), QStringLiteral("LUVA D'ÁGUA"), 10, QVariant(), 1, 1}}));
    // Editing into another material's name is accepted.
    mostra(f, 6);
    digita(f->dbedtNome, QStringLiteral("SERINGA 5ML"));
    EXPECT_TRUE(grava(f));
    EXPECT_EQ(material(6, QStringLiteral("NOME")), QStringLiteral("SERINGA 5ML"));
}

TEST_F(MaterialTest, DeletionGuards)
{
    struct Caso {
        QStringList sql;
        QString mensagem;
    };
    const QString emUso = QStringLiteral("Este Material está em uso em outra tabela. Não será excluído");
    // The first case has both a balance row and a request, and the stock message wins, so that
    // check comes before the one on requests. Its balance is 0, which shows that the row alone
    // blocks the deletion.
    const Caso casos[] = {
        {{QStringLiteral("INSERT INTO ESTMAT (COD, LOTE, VALID, ALMO, QT) VALUES (5, 'L1', '2030-01-01', 1, 0)"),
          QStringLiteral("INSERT INTO REQMAT2 (COD, CODREQ, MAT) VALUES (1, 1, 5)")},
         QStringLiteral("Este Material possui movimentação no estoque. Impossível excluir")},
        {{QStringLiteral("INSERT INTO REQMAT2 (COD, CODREQ, MAT) VALUES (1, 1, 5)")}, emUso},
        {{QStringLiteral("INSERT INTO DISTRIBMAT2 (CODDISTR, CODMAT) VALUES (1, 5)")}, emUso},
        {{QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, TIPOMAT) VALUES (1, 'Material')"),
          QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA) VALUES (1, 1, 5)")},
         QStringLiteral("Este material esta em uma entrada, impossivel excluir")},
        {{QStringLiteral("INSERT INTO SAIDAS (COD, TIPOMAT) VALUES (1, 'Material')"),
          QStringLiteral("INSERT INTO SAIDAS2 (COD_SAIDA2, CODSAI, CODPECA) VALUES (1, 1, 5)")},
         QStringLiteral("Este material esta em uma saida, impossivel excluir")},
        {{QStringLiteral("INSERT INTO TRANSFER (COD, TIPOITENS) VALUES (1, 'Material')"),
          QStringLiteral("INSERT INTO TRANSFER2 (CODTRANSFER, ITEM) VALUES (1, 5)")},
         QStringLiteral("Este material esta em uma transferencia, impossivel excluir")},
    };
    // The cases reuse code 1, so all these tables are emptied after each round. Detail tables come
    // before their headers, an order that also suits foreign keys between them.
    static const char* const limpa[] = {"ESTMAT", "REQMAT2", "DISTRIBMAT2", "ENTRADAS2", "ENTRADAS",
                                        "SAIDAS2", "SAIDAS", "TRANSFER2", "TRANSFER"};
    auto* f = abre<TfrmMaterial>();
    for (const Caso& c : casos) {
        for (const QString& s : c.sql) db.execute(s);
        mostra(f, 5);
        dialogs->clear();
        EXPECT_FALSE(exclui(f)) << c.sql.first().toStdString();
        // The exact list holds one message, so a blocked material is refused without the
        // confirmation question, unlike a component, where the question comes first.
        EXPECT_EQ(dialogs->texts(), QStringList{c.mensagem}) << c.sql.first().toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MATERIAL WHERE COD = 5")), 1);
        for (const char* t : limpa) db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    }
    // A medicine's entry with the same code does not hold the material.
    db.execute(QStringLiteral("INSERT INTO ENTRADAS (CODI_ENTRADA, TIPOMAT) VALUES (1, 'Medicamento')"));
    // This line is the same as in the refused entry case. The header's TIPOMAT is the one
    // difference, and it makes code 5 a medicine here.
    db.execute(QStringLiteral("INSERT INTO ENTRADAS2 (CODENTR2, CODENTR, CODPECA) VALUES (1, 1, 5)"));
    mostra(f, 5);
    dialogs->clear();
    dialogs->answer(mbYes);
    EXPECT_TRUE(exclui(f));
    EXPECT_EQ(dialogs->shown.last().caption, QStringLiteral("Aviso"));
    EXPECT_EQ(dialogs->shown.last().text, QStringLiteral("Deseja realmente excluir esse registro?"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM MATERIAL WHERE COD = 5")), 0);
}

TEST_F(MaterialTest, StockPanelShowsAnExpiredBatchLikeAnyOther)
{
    db.execute(QStringLiteral("INSERT INTO ESTMAT (COD, ALMO, LOTE, VALID, QT) VALUES (5, 1, 'V', '2001-01-01', 4)"));
    db.execute(QStringLiteral("INSERT INTO ESTMAT (COD, ALMO, LOTE, VALID, QT) VALUES (5, 1, 'Z', '2031-01-01', 0)"));
    auto* f = abre<TfrmMaterial>();
    mostra(f, 5);
    TPainelSaldos* p = f->pnlSaldos;
    EXPECT_EQ(p->dscEstoque->columnCount(), 4);
    EXPECT_EQ(p->dscEstoque->rowCount(), 2);
    // A valid background role would mean the expired batch is coloured; none is set.
    EXPECT_FALSE(p->dscEstoque->index(0, 0).data(Qt::BackgroundRole).isValid());
    // The count is 4 + 0 = 4 and the value 4 x 0.25 = 1.00, with the expired batch included.
    EXPECT_EQ(p->lblTotais->text(), QStringLiteral("Contagem: 4     Valor Total: R$ 1,00"));
    p->chkOcultarZerados->click();
    EXPECT_EQ(p->dscEstoque->rowCount(), 1);
    // Hiding the empty batch drops a row but not the totals, since it added 0 to both.
    EXPECT_EQ(p->lblTotais->text(), QStringLiteral("Contagem: 4     Valor Total: R$ 1,00"));
}
