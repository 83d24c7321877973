// The warehouse switch and the stock query of the session warehouse.
#include "DistribuicaoFixture.h"

#include "UEstMedMat.h"
#include "UFuncaoConfig.h"
#include "UPrincipal.h"
#include "ufrmTrocaAlmox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>

using namespace Farmacia;

namespace {

// Runs the warehouse switch inside a real main window, because a switch closes the open child
// windows and updates the label there, besides the session fields and the database context. SetUp
// prepares a session in warehouse 1 for a user linked to four warehouses of different kinds.
// abreTroca() opens the switch form, and contexto() reads back what the connection knows. The
// stock query test uses the same session, since its results depend on the current warehouse.
class TrocaAlmoxTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        sessao();
        const auto x = [&](const QString& sql) { db.execute(sql); };
        x(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA DE VALE VERDE')"));
        // TIPO decides who is offered a warehouse: D for medicines, T for materials and A for
        // both. The user below starts as D.
        x(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO, TIPO) VALUES (1, 'Central', 'D')"));
        x(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO, TIPO) VALUES (2, 'Materiais', 'T')"));
        x(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO, TIPO) VALUES (3, 'Posto', 'A')"));
        x(QStringLiteral("INSERT INTO ALMOXARIFADOS (CODI_ALMOXARIFADO, NOME_ALMOXARIFADO, TIPO) VALUES (4, 'Depois', 'A')"));
        x(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, USERNAME, TIPO_ALMOX) VALUES (5, 'FARMACEUTICA', 'farma', 'D')"));
        for (int a : {1, 2, 3, 4})
            db.execute(QStringLiteral("INSERT INTO USUARIOSALMO (ALMOXARIFADOS, USUARIOS) VALUES (?, 5)"), {a});
        dmGeral->CodigoUsuario = QStringLiteral("5");
        dmConexao->NomeUsuario = QStringLiteral("farma");
        // Warehouse 4 was linked after the login: not in the session's list.
        dmConexao->AlmoxarifadosPermitidos = QStringLiteral("(1,2,3)");
        // Comes after the user and the permitted list are set, so that the context is defined from
        // the finished session.
        dmConexao->DefineContextoSessao();
        principal = std::make_unique<TF_Halvero>();
        principal->show();
    }
    // Child windows are closed before the main window that holds them is destroyed. Closing may
    // only schedule their deletion, and no event loop is running here, so the pending deletions
    // are carried out by hand.
    void TearDown() override
    {
        troca.reset();
        if (principal) principal->MDIArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principal.reset();
        ShellTest::TearDown();
    }
    // Assigning the new form destroys the one opened before, so a pointer from an earlier call
    // must not be used afterwards.
    TfrmTrocaAlmox* abreTroca()
    {
        troca = std::make_unique<TfrmTrocaAlmox>();
        troca->FormStyle = TfrmCustomBase::fsNormal;
        troca->show();
        return troca.get();
    }
    static QStringList itens(QComboBox* c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    }
    // USER_SESSION variables in Firebird belong to one connection, so the query goes through the
    // application's own. RDB$DATABASE has a single row, which gives a single value, and an unset
    // variable comes back as an empty string.
    QString contexto()
    {
        return dmConexao->SQLConexao
            .selectValue(QStringLiteral("SELECT RDB$GET_CONTEXT('USER_SESSION', 'MORVEXA_IDALMOXARIF') FROM RDB$DATABASE"))
            .toString();
    }
    std::unique_ptr<TF_Halvero> principal;
    std::unique_ptr<TfrmTrocaAlmox> troca;
};

} // namespace

TEST_F(TrocaAlmoxTest, AMedicinesOnlyUserSwitchesAmongHisWarehouses)
{
    TfrmTrocaAlmox* t = abreTroca();
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Troca de Almoxarifado"));
    // Materiais is missing because of its kind, and Depois because the session's list lacks it,
    // although the user is linked to both.
    EXPECT_EQ(itens(t->dblcAlmox), (QStringList{QStringLiteral("Nenhum"), QStringLiteral("Central"), QStringLiteral("Posto")}));
    // Nothing chosen, then the current warehouse.
    t->btnOkClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Verifique as informações abaixo: \r\n\r\n- Selecione um almoxarifado."));
    EXPECT_EQ(dialogs->shown.last().caption, QStringLiteral("Validação"));
    // Index 1 is Central, the warehouse of the current session.
    t->dblcAlmox->setCurrentIndex(1);
    t->btnOkClick();
    EXPECT_TRUE(dialogs->lastText().endsWith(QStringLiteral("- Selecione um almoxarifado diferente do qual você está logado.")));
    // Two windows open: one question, both closed from the last, the session and its context follow.
    TFuncaoConfig::AbreForm(QStringLiteral("frmEstMedMat"), 0, 1, 2);
    TFuncaoConfig::AbreForm(QStringLiteral("frmRequisMedic"), 0, 1, 2);
    ASSERT_EQ(principal->MDIArea()->subWindowList().size(), 2);
    // Index 2 is Posto, whose code is 3: the position in the list is not the warehouse code.
    t->dblcAlmox->setCurrentIndex(2);
    dialogs->clear();
    // Refusing must leave everything in place, both windows and the session's warehouse 1.
    dialogs->answer(mbNo);
    t->btnOkClick();
    EXPECT_EQ(principal->MDIArea()->subWindowList().size(), 2);
    EXPECT_EQ(dmConexao->CodigoAlmoxarifado, QStringLiteral("1"));
    dialogs->answer(mbYes);
    t->btnOkClick();
    // One question for the refused attempt and one for the accepted one. Asking once per open
    // window would give more than two.
    ASSERT_EQ(dialogs->shown.size(), 2) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs->shown[1].text,
              QStringLiteral("Para trocar de almoxarifado, é necessário fechar os formulários abertos.\r\nDeseja fecha-lo(s) agora ?"));
    // The closed windows leave the area's list only when their deferred deletion is carried out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(principal->MDIArea()->subWindowList().isEmpty());
    EXPECT_TRUE(t->Confirmado);
    EXPECT_EQ(dmConexao->CodigoAlmoxarifado, QStringLiteral("3"));
    EXPECT_EQ(dmConexao->NomeAlmoxarifado, QStringLiteral("Posto"));
    EXPECT_EQ(principal->lblLogin_Almox->text(), QStringLiteral("Almoxarifado.: 3 - Posto"));
    EXPECT_EQ(contexto(), QStringLiteral("3"));
    // "Nenhum": no warehouse, after the plain confirmation.
    TfrmTrocaAlmox* t2 = abreTroca();
    // Choosing the entry Nenhum is a valid choice, unlike the untouched list at the start, which
    // was refused.
    t2->dblcAlmox->setCurrentIndex(0);
    dialogs->clear();
    dialogs->answer(mbYes);
    t2->btnOkClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Confirma a troca de almoxarifado ?"));
    // The code, the label and the connection's context must all be emptied together; an old code
    // left in one of them would make them disagree.
    EXPECT_EQ(dmConexao->CodigoAlmoxarifado, QString());
    EXPECT_EQ(principal->lblLogin_Almox->text(), QStringLiteral("Almoxarifado.: -"));
    EXPECT_EQ(contexto(), QString());
}

// Covers the two kinds of user not seen above. A warehouse of kind A is offered to everyone, and
// Depois is absent even for a user of kind A.
TEST_F(TrocaAlmoxTest, EachUserIsOfferedTheWarehousesOfHisKind)
{
    // Warehouses 1 medicines, 2 materials, 3 both; 4 was linked after the login.
    const struct {
        const char* tipo;
        QStringList oferecidos;
    } casos[] = {
        {"T", {QStringLiteral("Nenhum"), QStringLiteral("Materiais"), QStringLiteral("Posto")}},
        {"A", {QStringLiteral("Nenhum"), QStringLiteral("Central"), QStringLiteral("Materiais"), QStringLiteral("Posto")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The kind is changed before the form is opened again, so each round builds its list from
        // the new value.
        db.execute(QStringLiteral("UPDATE USUARIOS SET TIPO_ALMOX = ? WHERE CODIGO = 5"), {QString::fromLatin1(c.tipo)});
        TfrmTrocaAlmox* t = abreTroca();
        EXPECT_EQ(itens(t->dblcAlmox), c.oferecidos);
    }
}

TEST_F(TrocaAlmoxTest, StockQueryByCodePrefixAndName)
{
    const auto x = [&](const QString& sql) { db.execute(sql); };
    // Codes 12, 120 and 128 share the prefix 12, while 21 holds the same digits in another order.
    // Code 3 gets no stock row, so it must not appear even without a filter.
    for (int cod : {12, 120, 128, 21, 3})
        db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, ATIVO) VALUES (?, ?, 'X', 1)"),
                   {cod, QStringLiteral("REMEDIO %1").arg(cod)});
    x(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (12, 'A', '2030-01-01', 1, 5)"));
    x(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (12, 'B', '2030-01-01', 1, 0)"));
    x(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (120, 'A', '2030-01-01', 1, 1)"));
    x(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (128, 'A', '2030-01-01', 1, 2)"));
    x(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (21, 'A', '2030-01-01', 1, 2)"));
    // Same medicine in another warehouse: 12C must stay out of each result below.
    x(QStringLiteral("INSERT INTO ESTMED (COD, LOTE, VALID, ALMO, QT) VALUES (12, 'C', '2030-01-01', 3, 9)"));
    // The material shares code 12 with a medicine, so a query on the wrong table would show at
    // once in the batch letter.
    x(QStringLiteral("INSERT INTO MATERIAL (COD, NOME, NOMEABR, ATIVO) VALUES (12, 'LUVA', 'LUVA', 1)"));
    x(QStringLiteral("INSERT INTO ESTMAT (COD, LOTE, VALID, ALMO, QT) VALUES (12, 'M', '2030-01-01', 1, 4)"));
    TfrmEstMedMat f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    // Joins code and batch of each row and sorts the result, so the checks do not depend on row
    // order. The sort is by text: 120A comes before 12A because the digit 0 sorts before the
    // letter A.
    const auto codigos = [&] {
        QStringList l;
        for (int i = 0; i < f.cdsConsAlmox->RecordCount(); ++i)
            l << f.cdsConsAlmox->RowValue(i, 0).toString() + f.cdsConsAlmox->RowValue(i, 2).toString();
        l.sort();
        return l.join(QLatin1Char(' '));
    };
    f.edtListaPor->setText(QStringLiteral("12"));
    f.Button1Click();
    EXPECT_EQ(codigos(), QStringLiteral("120A 128A 12A 12B"));
    f.chkOcultar->click();
    // Batch 12B has quantity 0 and disappears as soon as the box is ticked, without pressing the
    // query button again.
    EXPECT_EQ(codigos(), QStringLiteral("120A 128A 12A"));
    f.edtListaPor->clear();
    f.Button1Click();
    // An empty filter lists the whole warehouse, which adds 21A; 12B stays hidden because the box
    // is still ticked.
    EXPECT_EQ(codigos(), QStringLiteral("120A 128A 12A 21A"));
    // By name, a quote in the text is only text; materials.
    f.rbNome->setChecked(true);
    f.edtListaPor->setText(QStringLiteral("REMEDIO 2' or '1'='1"));
    f.Button1Click();
    // Pasted into the SQL, the quote would close the text and the condition after it would be true
    // for each row. No medicine has this literal name, so the result must be empty.
    EXPECT_EQ(codigos(), QString());
    // Index 1 switches the query from medicines to materials; the search is still by name.
    f.ComboBox1->setCurrentIndex(1);
    f.edtListaPor->setText(QStringLiteral("LU"));
    f.Button1Click();
    EXPECT_EQ(codigos(), QStringLiteral("12M"));
    // No session warehouse: nothing.
    dmConexao->CodigoAlmoxarifado.clear();
    f.Button1Click();
    // The filter is the one that has just found 12M, so only the missing warehouse can explain the
    // empty result.
    EXPECT_EQ(f.cdsConsAlmox->RecordCount(), 0);
}
