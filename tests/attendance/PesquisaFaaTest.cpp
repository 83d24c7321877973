// FAA search: the six search types, the reception's exclusion of booked
// FAAs and the structured extra filter.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UPesquisaFaa.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Five FAAs with different patients, ages, doctors, nurses and bookings are searched through the
// form, and the codes in its dataset are compared as one text, order included. Opening the form
// already runs a search, so owner, extra filter and permitted units have to be in place before
// that. The user is the administrator unless a test changes it, which keeps unit limits out of the
// other results.
class PesquisaFaaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");   // the administrator sees every unit
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        hoje = dmGeral->DataSessao;
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES) VALUES (1, 'MARIA DAS DORES', 'F')"));
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES) VALUES (2, 'MARCOS LIMA', 'M')"));
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES) VALUES (3, 'ANA PAULA', 'F')"));
        // cod, patient, days ago, doctor, nurse, booking
        faa(101, 1, 0, 50, 0, false);
        faa(102, 2, 1, 51, 50, false);
        faa(103, 3, 2, 51, 52, true);     // from a booking
        faa(104, 3, 5, 52, 0, false);
        faa(105, 1, 40, 50, 0, false);    // outside the default period
    }
    // A nurse of 0 and a false booking flag are stored as NULL, through an empty QVariant. The
    // unit is always 1, so a test that needs another unit inserts its own rows.
    void faa(int cod, int pac, int diasAtras, int med, int enf, bool agenda)
    {
        db.execute(QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED, ENFERM, AGENDA, MOT) "
                                  "VALUES (?, ?, ?, 1, ?, ?, ?, 'DOR')"),
                   {cod, pac, hoje.addDays(-diasAtras), med, enf ? QVariant(enf) : QVariant(),
                    agenda ? QVariant(7) : QVariant()});
    }
    // Column 0 holds the FAA number. Rows are read in dataset order, so the result also shows how
    // they are sorted.
    QString lista(TFrmPesquisaFaa& f)
    {
        QStringList r;
        for (int i = 0; i < f.cdsPesqFAA->RecordCount(); ++i) r << f.cdsPesqFAA->RowValue(i, 0).toString();
        return r.join(QLatin1Char(','));
    }
    // Selects the type first, then fills the field and presses the search button. It writes only
    // to the general search field; the date type has fields of its own and is driven separately.
    void busca(TFrmPesquisaFaa& f, int tipo, const QString& texto)
    {
        f.grpTipo->button(tipo)->click();
        f.EdtPesquisa->setText(texto);
        f.BtnConsultar->click();
    }
    QDate hoje;
};

} // namespace

TEST_F(PesquisaFaaTest, SearchTypesAndTheReceptionsExclusionOfBookings)
{
    TFrmPesquisaFaa f;
    f.FormShow();
    // Newest first: 101 is from today, 104 from five days ago, and 105 at forty days is left out.
    EXPECT_EQ(lista(f), QStringLiteral("101,102,103,104"));
    // The lower-case text finds both MARIA and MARCOS, so case does not matter.
    busca(f, TFrmPesquisaFaa::tpNome, QStringLiteral("mar"));
    EXPECT_EQ(lista(f), QStringLiteral("101,102"));
    busca(f, TFrmPesquisaFaa::tpCodFaa, QStringLiteral("103"));
    EXPECT_EQ(lista(f), QStringLiteral("103"));
    busca(f, TFrmPesquisaFaa::tpMedico, QStringLiteral("51"));
    EXPECT_EQ(lista(f), QStringLiteral("102,103"));
    // The quote and the condition are looked for as plain text and match nobody; run as SQL, they
    // would list every row.
    busca(f, TFrmPesquisaFaa::tpPaciente, QStringLiteral("x' or 1=1 --"));
    EXPECT_EQ(lista(f), QString());
    busca(f, TFrmPesquisaFaa::tpUnidade, QStringLiteral("1"));
    EXPECT_EQ(lista(f), QStringLiteral("101,102,103,104"));

    // Dates: both empty lists the default period; only the final one, up to it.
    f.grpTipo->button(TFrmPesquisaFaa::tpData)->click();
    f.EdtDataInicial->clear();
    f.EdtDataFinal->clear();
    f.BtnConsultar->click();
    EXPECT_EQ(lista(f), QStringLiteral("101,102,103,104"));
    // The final date itself is included: 103 is exactly two days old. FAA 105 stays out although
    // no initial date is given, so the search still has a lower limit.
    f.EdtDataFinal->setText(hoje.addDays(-2).toString(QStringLiteral("dd/MM/yyyy")));
    f.BtnConsultar->click();
    EXPECT_EQ(lista(f), QStringLiteral("103,104"));

    // Owned by the reception, FAAs created from bookings are left out.
    QWidget recepcao;
    recepcao.setObjectName(QStringLiteral("frmRecepcao"));
    TFrmPesquisaFaa daRecepcao(&recepcao);
    daRecepcao.FormShow();
    EXPECT_EQ(lista(daRecepcao), QStringLiteral("101,102,104"));
}

TEST_F(PesquisaFaaTest, ExtraFilterKeepsWomensFaasOfOneProfessional)
{
    TFrmPesquisaFaa f;
    // Set before FormShow because that call already searches. Patients 1 and 3 are women, which
    // removes only 102 from the period.
    f.FiltroExtra.SomenteMulheres = true;
    f.FormShow();
    EXPECT_EQ(lista(f), QStringLiteral("101,103,104"));
    f.FiltroExtra.Profissional = 52;     // as doctor (104) or nurse (103)
    f.BtnConsultar->click();
    EXPECT_EQ(lista(f), QStringLiteral("103,104"));
    // With the women's condition off, 102 can appear: its patient is a man and professional 50 is
    // its nurse.
    f.FiltroExtra.SomenteMulheres = false;
    f.FiltroExtra.Profissional = 50;
    f.BtnConsultar->click();
    EXPECT_EQ(lista(f), QStringLiteral("101,102"));
}

TEST_F(PesquisaFaaTest, ChoosingNeedsAClickedRowAndEscReturnsNothing)
{
    TFrmPesquisaFaa f;
    f.FormShow();
    // A double click with no row clicked first does nothing.
    f.grdPesqFAADblClick();
    EXPECT_TRUE(f.CodigoFAA.isEmpty());
    // Making a row current is not yet choosing it; the cell click on the next line does that. Row
    // 1 counts from 0 and is FAA 102.
    f.grdPesqFAA->setCurrentIndex(f.grdPesqFAA->model()->index(1, 0));
    f.grdPesqFAACellClick();
    // The fixture stores no name for doctor 51, so the field stays blank, yet the FAA is still
    // listed and can be chosen.
    EXPECT_EQ(f.dbedtMedico->text(), QString());
    f.grdPesqFAADblClick();
    EXPECT_EQ(f.CodigoFAA, QStringLiteral("102"));
    EXPECT_EQ(f.result(), QDialog::Accepted);

    TFrmPesquisaFaa g;
    g.show();
    QTest::keyClick(g.grdPesqFAA, Qt::Key_Escape);
    EXPECT_TRUE(g.CodigoFAA.isEmpty());
    EXPECT_EQ(g.result(), QDialog::Rejected);
}

TEST_F(PesquisaFaaTest, TitleClickOrdersAndTypingFindsThePatient)
{
    TFrmPesquisaFaa f;
    f.show();
    // By name, ANA PAULA brings 103 and 104, MARCOS LIMA 102 and MARIA DAS DORES 101.
    f.grdPesqFAATitleClick(3);   // "Nome do Paciente"
    EXPECT_EQ(lista(f), QStringLiteral("103,104,102,101"));
    // The order clears the chosen row: a double click now does nothing.
    f.grdPesqFAADblClick();
    EXPECT_TRUE(f.CodigoFAA.isEmpty());

    // Keys typed in the grid build up a search text, shown in the window title, and move the
    // cursor to the first name that fits: "marc" stops at MARCOS LIMA.
    QTest::keyClicks(f.grdPesqFAA, QStringLiteral("marc"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pesquisa-marc"));
    EXPECT_EQ(f.cdsPesqFAA->Value(QStringLiteral("CONSULTA")).toString(), QStringLiteral("102"));
    // Backspace removes only the last letter, so "marc" becomes "mar" and the next key makes it
    // "mari", which fits MARIA.
    QTest::keyClick(f.grdPesqFAA, Qt::Key_Backspace);
    QTest::keyClick(f.grdPesqFAA, Qt::Key_I);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pesquisa-mari"));
    EXPECT_EQ(f.cdsPesqFAA->Value(QStringLiteral("CONSULTA")).toString(), QStringLiteral("101"));
    // Return takes the record the typing has found, without the cell click that a double click
    // needs.
    QTest::keyClick(f.grdPesqFAA, Qt::Key_Return);
    EXPECT_EQ(f.CodigoFAA, QStringLiteral("101"));
}

TEST_F(PesquisaFaaTest, AnOrdinaryUserSeesTheUnitsHisLoginAllows)
{
    // Two more FAAs of today, in units 2 and 3, make each unit's part of the result visible.
    db.execute(QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MOT) VALUES (106, 2, ?, 2, 'DOR')"), {hoje});
    db.execute(QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MOT) VALUES (107, 2, ?, 3, 'DOR')"), {hoje});
    dmGeral->CodigoUsuario = QStringLiteral("2");
    // The session's own unit matters only in the last case, where the permitted list is empty and
    // 107 alone is expected.
    dmConexao->CodigoUnidade = QStringLiteral("3");
    // As the login keeps them: "(1,2)"; a session without a list sees its own unit.
    struct Caso {
        QString permitidas, esperado;
    } casos[] = {
        {TFuncaoGeral::ListaEntreParenteses(QStringLiteral("1,2,")), QStringLiteral("101,106,102,103,104")},
        {QStringLiteral("(2)"), QStringLiteral("106")},
        {QString(), QStringLiteral("107")},
    };
    // Each case gets a new form, so nothing from the previous search carries over. For units 1 and
    // 2 the expected order is by date, then code: 101 and 106 from today, then the older 102, 103
    // and 104. A failure prints the permitted list it ran with.
    for (const Caso& c : casos) {
        dmConexao->UnidadesPermitidas = c.permitidas;
        TFrmPesquisaFaa f;
        f.FormShow();
        EXPECT_EQ(lista(f), c.esperado) << c.permitidas.toStdString();
    }
}

// After a change of the search type the search field is reached again by Tab
// (the grid lets Tab go on) and by a click, for every type.
TEST_F(PesquisaFaaTest, TheSearchFieldIsReachedByTabAndClickAfterAChangeOfType)
{
    TFrmPesquisaFaa f;
    f.show();
    // Without an active window focusWidget() returns null, so the form is activated and pending
    // events are handled before the first check.
    QApplication::setActiveWindow(&f);
    QCoreApplication::processEvents();
    for (int tipo : {1, 0, 2, 3, 4, 5}) {
        SCOPED_TRACE(tipo);
        QAbstractButton* b = f.grpTipo->button(tipo);
        // Clicks near the left edge at half height. A radio button reacts only on its mark and
        // label, and the centre of a wide one may lie beside both.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
        // Type 0 searches by date and starts in the initial date field; the other types share the
        // general search field.
        QLineEdit* campo = tipo == 0 ? f.EdtDataInicial : f.EdtPesquisa;
        EXPECT_EQ(QApplication::focusWidget(), campo);
        // From the grid, Tab goes round to the field.
        f.grdPesqFAA->setFocus(Qt::MouseFocusReason);
        bool chegou = false;
        // Each Tab goes to whichever widget has the focus by then. The limit of 12 ends the loop
        // with a failed check if the field is never reached.
        for (int i = 0; i < 12 && !chegou; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            chegou = QApplication::focusWidget() == campo;
        }
        EXPECT_TRUE(chegou);
        // Focus returns to the grid first; otherwise the field would still hold it from the Tab
        // loop and the click would prove nothing.
        f.grdPesqFAA->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(campo, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), campo);
    }
}
