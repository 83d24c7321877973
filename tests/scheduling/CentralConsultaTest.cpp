// Referral centre consultation by patient: one line per request, or per
// item in the booking with items.
#include "TestDb.h"

#include "UCentralConsulta.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

namespace {

// Checks the list of a patient's requests and the detail fields that follow its current line. Each
// test sets the Central_Limite flag, opens the window, enters a patient code by moving the focus,
// and reads the grid back as text. With the flag at "N" a request gives one line; with "S" the
// lines come from the items in CENTRALAGENDA2, so the same seeded rows yield two different lists.
#define S QStringLiteral

class CentralConsultaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmGeral->DataSessao = QDate(2024, 2, 15);
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Request 10 names its doctor as text in NOMESOL, request 11 by code in MEDICOSOL; both
        // must end up in the same grid column. Request 12 belongs to BIA and must stay out of
        // ANA's list.
        const char* linhas[] = {
            "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES) VALUES (1, 'ANA', '1980-05-01')",
            "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (2, 'BIA')",
            "INSERT INTO FUNCIONARIOS (COD, NOME) VALUES (5, 'DR CASA')",
            "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (3, 'CARDIOLOGIA', 0)",
            "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (6, 'RAIO X', 1)",
            "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (8, 'ECOGRAFIA', 1)",
            "INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (7, 'HOSPITAL A')",
            "INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (9, 'CLINICA B')",
            // a queue request without place, and a booking of three items
            "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, DATAENC, STATUS, NOMESOL) VALUES (10, 1, 3, '2024-01-10', 1, 'DR FORA')",
            "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, DATAENC, STATUS, MEDICOSOL, LOCAL, DATACONSULTA, NUMAGEND) "
            "VALUES (11, 1, 3, '2024-02-01', 2, 5, 7, '2024-03-01', 'N-1')",
            "INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, LOCAL_COD) VALUES (1, 11, 3, 7)",
            "INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, LOCAL_COD) VALUES (2, 11, 6, 9)",
            "INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, LOCAL_COD) VALUES (3, 11, 8, 9)",
            "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, DATAENC, STATUS) VALUES (12, 2, 3, '2024-02-01', 1)"};
        for (const char* l : linhas) db.execute(QString::fromUtf8(l));
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // Deleting first leaves a single row for the flag, whatever case its name was stored in. COD
    // is the highest code plus one, or 1 when the table is empty. Tests call this before opening
    // the window.
    void limite(const char* flag)
    {
        db.execute(S("DELETE FROM CONFIG_AUX WHERE UPPER(CAMPO) = 'CENTRAL_LIMITE'"));
        db.execute(S("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG) VALUES "
                     "((SELECT COALESCE(MAX(COD), 0) + 1 FROM CONFIG_AUX), 'Central_Limite', 'F', ?)"),
                   {QString::fromLatin1(flag)});
    }
    TfrmCentralConsulta* abre()
    {
        auto* f = new TfrmCentralConsulta;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    static void paciente(TfrmCentralConsulta* f, const QString& codigo)
    {
        // setText() alone does not look up the patient. The field has to hold the focus and then
        // lose it to the grid, which is how a clerk leaves it, and the window must be active for
        // that, as abre() makes it.
        f->edtCodPac->setFocus(Qt::TabFocusReason);
        f->edtCodPac->setText(codigo);
        f->grdConsulta->setFocus(Qt::TabFocusReason);
    }
    // Grid lines as "Data|Status|Tipo|Médico".
    static QStringList linhas(TfrmCentralConsulta* f)
    {
        QStringList r;
        auto* m = f->grdConsulta->model();
        // Every column goes into the line, so an added or reordered column breaks the comparisons
        // too.
        for (int i = 0; i < m->rowCount(); ++i) {
            QStringList c;
            for (int j = 0; j < m->columnCount(); ++j) c << m->index(i, j).data().toString();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    std::unique_ptr<TfrmCustomBase> form;
};

} // namespace

TEST_F(CentralConsultaTest, OneLinePerRequestNewestReferralFirst)
{
    limite("N");
    auto* f = abre();
    paciente(f, S("1"));
    EXPECT_EQ(f->edtNomePac->text(), S("ANA"));
    EXPECT_EQ(f->edtNasc->text(), S("01/05/1980"));
    EXPECT_FALSE(f->edtIdade->text().isEmpty());
    EXPECT_EQ(linhas(f), (QStringList{S("01/02/2024|Marcada|CARDIOLOGIA|DR CASA"),
                                      S("10/01/2024|Aguardando marcação|CARDIOLOGIA|DR FORA")}));
    EXPECT_EQ(f->grdConsulta->model()->headerData(2, Qt::Horizontal).toString(), S("Tipo de Especialidade"));
    // No line has been selected yet: the first one is current as soon as the list loads, and the
    // detail fields show request 11.
    EXPECT_EQ(f->dbedtNumero->text(), S("N-1"));
    EXPECT_EQ(f->dbedtNomeLocal->text(), S("HOSPITAL A"));
    EXPECT_TRUE(f->dbedtNumero->isReadOnly());
    // Request 10 has neither number nor place, so moving to it must blank the fields instead of
    // leaving "N-1" and "HOSPITAL A" behind.
    f->grdConsulta->setCurrentIndex(f->grdConsulta->model()->index(1, 0));
    EXPECT_TRUE(f->dbedtNumero->text().isEmpty());
    EXPECT_TRUE(f->dbedtNomeLocal->text().isEmpty());
}

// Request 11 appears once per item, with its date, status and doctor repeated. Request 10 has no
// items and drops out of the list.
TEST_F(CentralConsultaTest, WithTheMonthlyLimitABookingOfThreeItemsShowsThreeLines)
{
    limite("S");
    auto* f = abre();
    paciente(f, S("1"));
    EXPECT_EQ(linhas(f), (QStringList{S("01/02/2024|Marcada|CARDIOLOGIA|DR CASA"), S("01/02/2024|Marcada|RAIO X|DR CASA"),
                                      S("01/02/2024|Marcada|ECOGRAFIA|DR CASA")}));
    // The third item is at place 9 while the request itself is at place 7, so the detail fields
    // must follow the item.
    f->grdConsulta->setCurrentIndex(f->grdConsulta->model()->index(2, 0));
    EXPECT_EQ(f->dbedtLocal->text(), S("9"));
    EXPECT_EQ(f->dbedtNomeLocal->text(), S("CLINICA B"));
}

// The refusal clears the name, but ANA's two lines remain in the grid.
TEST_F(CentralConsultaTest, AnUnknownPatientIsRefusedAndTheListShownStays)
{
    limite("N");
    auto* f = abre();
    paciente(f, S("1"));
    paciente(f, S("99"));
    EXPECT_EQ(dialogs->lastText(), S("Paciente inválido"));
    EXPECT_TRUE(f->edtNomePac->text().isEmpty());
    EXPECT_EQ(linhas(f).size(), 2);
}
