// Judicial supplies: delivery state, retained ones whatever the period, the
// default of both dates empty, an unticked filter ignored.
#include "RelEstoqueFixture.h"

#include "ClassRegistry.h"
#include "USel_MedicJudicial.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QLineEdit>

namespace {

// Prints the judicial supplies form against four seeded deliveries and checks which record codes
// come out, and in what order. SetUp leaves one record undelivered and dates another on the
// session day, so the tests can tell period, delivery state and default dates apart. Each test
// opens the form with FormShow, sets period and filters, and reads the result through codigos,
// which reduces the report to a list of codes.
class MedicJudicialTest : public RelEstoqueTest {
protected:
    void SetUp() override
    {
        RelEstoqueTest::SetUp();
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("insert into pacientes (codi_pacientes, nome_pacientes, cpf) values (10, 'MARIA', '12345678901')");
        x("insert into pacientes (codi_pacientes, nome_pacientes, cpf) values (11, 'JOSE', '12345678902')");
        x("insert into medic_extra (cod, nome) values (1, 'INSULINA GLARGINA')");
        x("insert into medic_extra (cod, nome) values (2, 'ADALIMUMABE')");
        x("insert into farm_judicial (cod, data_entr, notafisc, pac_cod, medic_cod) values (1, '2019-03-05', 'NF1', 10, 1)");
        x("insert into farm_judicial (cod, data_entr, notafisc, pac_cod, medic_cod) values (2, '2019-03-07', 'NF2', 11, 2)");
        // A null date marks a supply not yet delivered; no period can match it, so it shows up
        // only when the retained ones are asked for.
        x("insert into farm_judicial (cod, data_entr, notafisc, pac_cod, medic_cod) values (3, null, 'NF3', 11, 1)");
        // The date is bound from the session, so the record follows the fixture's day. That day
        // must lie outside January and March 2019, or record 4 would join the results expected for
        // those months.
        db.execute(S("insert into farm_judicial (cod, data_entr, notafisc, pac_cod, medic_cod) values (4, ?, 'NF4', 10, 2)"),
                   {dmGeral->DataSessao});
    }
    // Returns the codes in print order; "<nada>" tells a refused print from a document without
    // rows.
    QStringList codigos(TfrmSel_MedicJudicial& f)
    {
        const auto doc = imprime(f);
        if (!doc) return {S("<nada>")};
        QStringList r;
        for (const QString& s : linhas(*doc)) {
            const QStringList c = s.split(S(" | "));
            // A delivered row starts with its date, so the code is the second cell; a retained row
            // has no date cell and starts with the code. "3 | NF3 | ..." therefore yields 3.
            if (c.size() >= 4 && (c[0].contains(QLatin1Char('/')) || c[1].startsWith(S("NF"))))
                r << (c[0].contains(QLatin1Char('/')) ? c[1] : c[0]);
        }
        return r;
    }
};

} // namespace

TEST_F(MedicJudicialTest, DeliveryState)
{
    TfrmSel_MedicJudicial f;
    f.FormShow(&f);
    periodo(f, "01/03/2019", "31/03/2019");
    EXPECT_EQ(codigos(f), (QStringList{S("1"), S("2")}));
    f.rgEntrega->button(1)->setChecked(true);
    EXPECT_EQ(codigos(f), (QStringList{S("1"), S("2")}));
    // Record 3 comes out although the March period is still set.
    f.rgEntrega->button(2)->setChecked(true);
    EXPECT_EQ(codigos(f), QStringList{S("3")});
    f.rgEntrega->button(0)->setChecked(true);
    f.rgOrdem->button(1)->setChecked(true);
    // The order turns round because record 2 has both the earlier patient (JOSE) and the earlier
    // medicine (ADALIMUMABE).
    EXPECT_EQ(codigos(f), (QStringList{S("2"), S("1")}));
}

TEST_F(MedicJudicialTest, EmptyDatesMeanDeliveriesOfToday)
{
    TfrmSel_MedicJudicial f;
    f.FormShow(&f);
    periodo(f, "", "");
    EXPECT_EQ(codigos(f), QStringList{S("4")});
}

TEST_F(MedicJudicialTest, FiltersApplyOnlyWhenTicked)
{
    TfrmSel_MedicJudicial f;
    f.FormShow(&f);
    periodo(f, "01/03/2019", "31/03/2019");
    f.Medicam.edt->setText(S("2"));
    // The code is typed but the box is not ticked, so both records stay.
    EXPECT_EQ(codigos(f), (QStringList{S("1"), S("2")}));
    f.Medicam.ck->setChecked(true);
    // Set again after the tick, so the result does not hang on what ticking does to the text.
    f.Medicam.edt->setText(S("2"));
    EXPECT_EQ(codigos(f), QStringList{S("2")});
    periodo(f, "01/01/2019", "31/01/2019");
    dialogs->clear();
    EXPECT_EQ(codigos(f), QStringList{S("<nada>")});
    EXPECT_EQ(mensagens(), QStringList{S("Sem dados para emitir.")});
}

TEST_F(MedicJudicialTest, APasteKeepsTheListsCharactersAndAMalformedListIsRefusedByName)
{
    TfrmSel_MedicJudicial f;
    f.FormShow(&f);
    periodo(f, "01/03/2019", "31/03/2019");
    f.Medicam.ck->setChecked(true);
    for (const char* colado : {"1;DROP", "1) OR (1=1", "2,x"}) {
        SCOPED_TRACE(colado);
        f.Medicam.edt->clear();
        f.Medicam.edt->setFocus();
        QApplication::clipboard()->setText(S(colado));
        f.Medicam.edt->paste();
        // The paste keeps the characters of a list alone; what the program
        // puts there is still judged by the print.
        EXPECT_TRUE(QRegularExpression(S("^[0-9, \\-]*$")).match(f.Medicam.edt->text()).hasMatch()) << f.Medicam.edt->text().toStdString();
        EXPECT_FALSE(f.Medicam.edt->text().isEmpty());
        // setText does not pass through paste, so the malformed text reaches the field whole and
        // the print has to refuse it.
        f.Medicam.edt->setText(S(colado));
        dialogs->clear();
        EXPECT_EQ(codigos(f), QStringList{S("<nada>")});
        ASSERT_EQ(mensagens().size(), 1);
        EXPECT_TRUE(mensagens()[0].startsWith(S("Código inválido na lista: ["))) << mensagens()[0].toStdString();
        // The message names the field by its caption; "&" is Qt's shortcut mark and the colon
        // belongs to the label, so both are removed before comparing.
        EXPECT_TRUE(mensagens()[0].contains(S("do campo \"") + f.Medicam.ck->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed()))
            << mensagens()[0].toStdString();
    }
}

TEST_F(MedicJudicialTest, OpensByName)
{
    // Only the names are looked up; no form is created.
    EXPECT_TRUE(TClassRegistry::Existe(S("TfrmSel_MedicJudicial")));
    EXPECT_TRUE(TClassRegistry::Existe(S("TfrmSel_HistorMedicamento")));
}
