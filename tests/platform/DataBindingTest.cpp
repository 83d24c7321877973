#include "DataBinding.h"
#include "DataSet.h"
#include "TestDb.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// A window with bound edits over one row of a real table.
class DataBindingTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        db.execute(QStringLiteral("CREATE TABLE T_EMP (COD INTEGER NOT NULL PRIMARY KEY, DATAE DATE, QT INTEGER, "
                                  "VALOR NUMERIC(15,4), NOME VARCHAR(20), DISTRIB CHAR(1), FABRIC CHAR(1))"));
        db.execute(QStringLiteral("INSERT INTO T_EMP VALUES (1, '2020-01-01', 7, 2.5, 'ANA', 'S', 'S')"));
        ds.SetConnection(&db);
        ds.CommandText = QStringLiteral("select * from T_EMP order by COD");
        ds.Open();
        auto* layout = new QVBoxLayout(&janela);
        for (QLineEdit** e : {&data, &qt, &valor, &nome}) layout->addWidget(*e = new QLineEdit(&janela));
        for (QCheckBox** c : {&distrib, &fabric}) layout->addWidget(*c = new QCheckBox(QStringLiteral("Marca"), &janela));
        DataBinding::bindEdit(data, &ds, QStringLiteral("DATAE"));
        DataBinding::bindEdit(qt, &ds, QStringLiteral("QT"));
        DataBinding::bindEdit(valor, &ds, QStringLiteral("VALOR"));
        DataBinding::bindEdit(nome, &ds, QStringLiteral("NOME"));
        DataBinding::bindCheckBox(distrib, &ds, QStringLiteral("DISTRIB"));
        DataBinding::bindCheckBox(fabric, &ds, QStringLiteral("FABRIC"));
        janela.show();
        QApplication::setActiveWindow(&janela);
    }
    void TearDown() override
    {
        janela.hide();
        DbTest::TearDown();
    }
    // Types into the edit key by key over its whole text, then leaves it by Tab.
    void digitaESai(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::OtherFocusReason);
        e->selectAll();
        if (texto.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
        mensagensDigitando = int(dialogs->shown.size());
        QTest::keyClick(e, Qt::Key_Tab);
    }
    void grava()
    {
        ds.Post();
        ASSERT_EQ(ds.ApplyUpdates(0), 0);
    }
    QVariant coluna(const char* c)
    {
        return db.selectValue(QStringLiteral("SELECT %1 FROM T_EMP WHERE COD = 1").arg(QLatin1String(c)));
    }

    TClientDataSet ds{nullptr, QStringLiteral("cdsEmp")};
    QWidget janela;
    QLineEdit *data = nullptr, *qt = nullptr, *valor = nullptr, *nome = nullptr;
    QCheckBox *distrib = nullptr, *fabric = nullptr;
    int mensagensDigitando = 0;
};

// Dates and numbers typed into plain bound edits: nothing is refused while
// typing; what is one when left is stored, anything else is refused once in
// Portuguese and the field keeps (and shows again) what it held.
TEST_F(DataBindingTest, TypedDatesAndNumbersAreTakenWhenCompleteAndRefusedOnlyOnLeaving)
{
    struct Caso {
        const char* campo;
        QString digitado;
        QVariant gravado;      // in the database after the save
        QString mostrado;      // in the edit after leaving
        QString recusa;        // fragment of the message; empty: none
    };
    const QList<Caso> casos = {
        {"DATAE", QStringLiteral("01/02/2026"), QDate(2026, 2, 1), QStringLiteral("01/02/2026"), {}},
        {"DATAE", QStringLiteral("5/3/2026"), QDate(2026, 3, 5), QStringLiteral("5/3/2026"), {}},
        {"DATAE", QStringLiteral("31/02/2026"), QDate(2020, 1, 1), QStringLiteral("01/01/2020"),
         QStringLiteral("\"31/02/2026\" não é uma data válida")},
        {"DATAE", QStringLiteral("12/3"), QDate(2020, 1, 1), QStringLiteral("01/01/2020"), QStringLiteral("não é uma data válida")},
        {"DATAE", QString(), QVariant(), QString(), {}},
        {"QT", QStringLiteral("-12"), -12, QStringLiteral("-12"), {}},
        {"QT", QStringLiteral("-"), 7, QStringLiteral("7"), QStringLiteral("\"-\" não é um número inteiro válido")},
        {"VALOR", QStringLiteral("1.234,5678"), 1234.5678, QStringLiteral("1.234,5678"), {}},
        {"VALOR", QStringLiteral("1,2,3"), 2.5, QStringLiteral("2,5000"), QStringLiteral("não é um número válido")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 <- %2").arg(QLatin1String(c.campo), c.digitado).toStdString());
        db.execute(QStringLiteral("UPDATE T_EMP SET DATAE = '2020-01-01', QT = 7, VALOR = 2.5"));
        ds.Close();
        ds.Open();
        // A date field bound to a plain edit has the date mask every date
        // field has, once the field is there; a number has none.
        EXPECT_EQ(data->inputMask(), DataBinding::qtInputMask(QStringLiteral("99/99/9999;1;_")));
        EXPECT_TRUE(qt->inputMask().isEmpty());
        dialogs->clear();
        QLineEdit* e = c.campo == QByteArray("DATAE") ? data : c.campo == QByteArray("QT") ? qt : valor;
        digitaESai(e, c.digitado);
        EXPECT_EQ(mensagensDigitando, 0);
        if (c.recusa.isEmpty()) {
            EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
        } else {
            ASSERT_EQ(dialogs->shown.size(), 1);
            EXPECT_TRUE(dialogs->wasShown(c.recusa)) << dialogs->lastText().toStdString();
            EXPECT_EQ(QApplication::focusWidget(), e);   // the field is to be typed again
        }
        EXPECT_EQ(DataBinding::maskedValue(e), c.mostrado);   // an empty date shows only its mask
        ASSERT_EQ(ds.State(), TDataSetState::dsEdit);
        grava();
        const QVariant v = coluna(c.campo);
        if (c.gravado.isNull()) EXPECT_TRUE(v.isNull());
        else if (c.gravado.typeId() == QMetaType::QDate) EXPECT_EQ(v.toDate(), c.gravado.toDate());
        else EXPECT_DOUBLE_EQ(v.toDouble(), c.gravado.toDouble());
    }
}

// A bound check box stores every change of its state, whatever made it.
TEST_F(DataBindingTest, CheckBoxStoresChangesFromClickSpaceAccessibilityAndProgram)
{
    struct Caso {
        const char* como;
        std::function<void(QCheckBox*)> muda;
    };
    const QList<Caso> casos = {
        {"click", [](QCheckBox* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }},
        {"space", [](QCheckBox* b) {
             b->setFocus(Qt::TabFocusReason);
             QTest::keyClick(b, Qt::Key_Space);
         }},
        {"accessibility toggle", [](QCheckBox* b) {
             QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
             ASSERT_TRUE(a && a->actionInterface());
             a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
         }},
        {"program", [](QCheckBox* b) { b->setChecked(!b->isChecked()); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.como);
        db.execute(QStringLiteral("UPDATE T_EMP SET DISTRIB = 'S', FABRIC = 'S'"));
        ds.Close();
        ds.Open();
        ASSERT_TRUE(distrib->isChecked());
        c.muda(distrib);
        c.muda(fabric);
        EXPECT_FALSE(distrib->isChecked());
        EXPECT_EQ(ds.FieldByName(QStringLiteral("DISTRIB"))->AsString(), QStringLiteral("N"));
        grava();
        EXPECT_EQ(coluna("DISTRIB").toString(), QStringLiteral("N"));
        EXPECT_EQ(coluna("FABRIC").toString(), QStringLiteral("N"));
        // Showing a record changes nothing in it.
        ds.Close();
        ds.Open();
        EXPECT_FALSE(distrib->isChecked());
        EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
        EXPECT_EQ(ds.ChangeCount(), 0);
    }
}

// A grid's check mark: one click anywhere in its cell or the space key on it
// ticks or unticks it, and the row stores it.
TEST_F(DataBindingTest, GridCheckMarkTicksWithOneClickOrSpaceAndTheRowStoresIt)
{
    db.execute(QStringLiteral("INSERT INTO T_EMP (COD, NOME, DISTRIB) VALUES (2, 'BIA', 'N')"));
    ds.Close();
    ds.Open();
    QTableView grade;
    TDataSetModel modelo(&ds);
    modelo.SetColumns({QStringLiteral("NOME"), QStringLiteral("DISTRIB")}, {QStringLiteral("Nome"), QStringLiteral("Ok")});
    DataBinding::bindCheckColumn(&grade, &modelo, 1);
    grade.setModel(&modelo);
    grade.setColumnWidth(1, 120);   // a wide cell: the click is far from the box
    grade.resize(400, 200);
    grade.show();
    QApplication::setActiveWindow(&grade);
    const auto marca = [&](int linha) { return modelo.index(linha, 1).data(Qt::CheckStateRole).toInt(); };
    const auto clica = [&](int linha) {
        const QRect r = grade.visualRect(modelo.index(linha, 1));
        QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, QPoint(r.right() - 6, r.center().y()));
    };
    ASSERT_EQ(marca(0), Qt::Checked);
    ASSERT_EQ(marca(1), Qt::Unchecked);
    EXPECT_TRUE(modelo.index(1, 1).data(Qt::DisplayRole).toString().isEmpty());

    clica(1);                                     // first click on a row that was not current
    EXPECT_EQ(marca(1), Qt::Checked);
    clica(0);
    EXPECT_EQ(marca(0), Qt::Unchecked);
    grade.setFocus();
    grade.setCurrentIndex(modelo.index(1, 1));
    QTest::keyClick(&grade, Qt::Key_Space);
    EXPECT_EQ(marca(1), Qt::Unchecked);
    QTest::keyClick(&grade, Qt::Key_Space);
    EXPECT_EQ(marca(1), Qt::Checked);
    clica(0);
    clica(0);                                     // each click ticks or unticks
    EXPECT_EQ(marca(0), Qt::Unchecked);
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);   // every tick is posted
    ASSERT_EQ(ds.ApplyUpdates(0), 0);
    const auto linhas = db.select(QStringLiteral("SELECT DISTRIB FROM T_EMP ORDER BY COD"));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0][0].toString(), QStringLiteral("N"));
    EXPECT_EQ(linhas[1][0].toString(), QStringLiteral("S"));

    // A read-only field only shows the mark.
    ds.FieldByName(QStringLiteral("DISTRIB"))->ReadOnly = true;
    clica(1);
    EXPECT_EQ(marca(1), Qt::Checked);
}

// A floating-point column shows the digits it holds, never six decimals it
// does not have; a scaled one its scale.
TEST_F(DataBindingTest, AFloatingValueShowsItsOwnDigits)
{
    db.execute(QStringLiteral("CREATE TABLE T_VLR (COD INTEGER NOT NULL PRIMARY KEY, VALOR DOUBLE PRECISION)"));
    const struct {
        double gravado;
        const char* mostrado;
    } casos[] = {{5.0, "5"}, {5.25, "5,25"}, {0.1 + 0.2, "0,3"}, {-1234567.5, "-1234567,5"}, {0, "0"}};
    TClientDataSet vlr{nullptr, QStringLiteral("cdsVlr")};
    vlr.SetConnection(&db);
    vlr.CommandText = QStringLiteral("select * from T_VLR order by COD");
    auto* e = new QLineEdit(&janela);
    janela.layout()->addWidget(e);
    DataBinding::bindEdit(e, &vlr, QStringLiteral("VALOR"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mostrado);
        db.execute(QStringLiteral("DELETE FROM T_VLR"));
        db.execute(QStringLiteral("INSERT INTO T_VLR VALUES (1, ?)"), {c.gravado});
        vlr.Close();
        vlr.Open();
        EXPECT_EQ(vlr.FieldByName(QStringLiteral("VALOR"))->AsString(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(e->text(), QString::fromUtf8(c.mostrado));
    }
    // The scaled column of the fixture keeps its four decimals.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("VALOR"))->AsString(), QStringLiteral("2,5000"));
}
