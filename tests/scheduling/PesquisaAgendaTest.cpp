// The request search: a code against a name prefix (matched literally), the
// two kinds of request kept apart, the answer given back to the booking
// window and -1 from a search closed without a choice.
#include "TestDb.h"

#include "UAgendConsultaPaciente.h"
#include "UDMGeral.h"
#include "UPesquisaAgenda.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// Decodes literals as UTF-8, which the accented 'NÃO' status in the seeded rows depends on.
QString S(const char* t) { return QString::fromUtf8(t); }

// Seeds four bookings on one schedule that has a Monday line only. The request number sits in
// COD_AGEN_4_PAC for kind 0 and in COD_AGEN_4_DATA for kind 1, so booking 3 is known to the search
// as request 7, not 3. The tests act through the static AoExibir hook while the search is open.
class PesquisaAgendaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Dates are fixed because their weekday matters. The generator is set to 3, the highest
        // COD_AGEN_4_PAC used, so the next new request takes 4; adding a request here means moving
        // it too.
        for (const char* sql : {
                 "update or insert into UPS (COD, NFAN, ATIVO) values (1, 'UBS CENTRO', 'S') matching (COD)",
                 "insert into ATIVIDADESP (COD, NOME) values (10, 'CLINICO')",
                 "insert into FUNCIONARIOS (COD, NOME, ATIVO) values (5, 'DR CINCO', 'S')",
                 "insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES) values (100, 'ANA')",
                 "insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES) values (104, 'AN_TONIO')",
                 "insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (1, 5, 1, 10, '2020-01-01', '2099-12-31')",
                 "insert into FUNCHORA (CODIGO, COMP, DIA, TIPO, QUANT, HORA, FINAL, TEMPO, DTINICIO, ATIVO) "
                 "values (1, 1, 'Segunda-Feira', 'POR INTERVALO', 4, '08:00', '10:00', 30, '2020-01-01', 1)",
                 // 2026-11-23 is a Monday, 2026-11-24 a Tuesday (no line that day).
                 "insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, HORA, ORDEM, COMP, STATUS, DATAREQ, COD_AGEN_4_PAC) "
                 "values (1, '2026-11-23', 100, '08:00', 1, 1, 'NÃO', '2026-11-01', 1)",
                 "insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, HORA, ORDEM, COMP, STATUS, DATAREQ, COD_AGEN_4_PAC) "
                 "values (2, '2026-11-23', 104, '08:30', 2, 1, 'NÃO', '2026-11-01', 2)",
                 "insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, HORA, ORDEM, COMP, STATUS, DATAREQ, COD_AGEN_4_DATA) "
                 "values (3, '2026-11-23', 100, '09:00', 3, 1, 'NÃO', '2026-11-01', 7)",
                 "insert into AGENDA_CONSULTA (CODIGO, DATA, PAC, HORA, ORDEM, COMP, STATUS, DATAREQ, COD_AGEN_4_PAC) "
                 "values (4, '2026-11-24', 100, '08:00', 1, 1, 'NÃO', '2026-11-01', 3)",
                 "set generator GEN_AGENDA_CONSULTA_4_PAC to 3"})
            db.execute(S(sql));
    }
    void TearDown() override
    {
        // Drops the static hook before the next test, since its lambdas may refer to locals that
        // no longer exist.
        TfrmPesquisaAgenda::AoExibir = nullptr;
        ShellTest::TearDown();
    }
};

} // namespace

// Each case opens the search afresh, types its filters, and gathers the request numbers inside the
// hook, as the grid is only reachable while the window is open.
TEST_F(PesquisaAgendaTest, FiltersFindTheRequestsOfTheirKind)
{
    // An empty string leaves that filter blank; codigos holds request numbers in ascending order.
    struct Caso {
        int tipo;
        const char* paciente;
        const char* profissional;
        const char* ini;
        QList<qint64> codigos;
    };
    // Taken as a LIKE wildcard, "AN_" would also match ANA and bring request 1, and "%" would
    // match everybody; the expected lists rule both out. Code "6" belongs to no seeded
    // professional, so nothing comes back. The start date 24/11/2026 shuts out the requests of the
    // 23rd, and the booking on the 24th has no line that day.
    const Caso casos[] = {
        {0, "", "", "", {1, 2}},             // request 3 lies on a day without its line
        {1, "", "", "", {7}},
        {0, "100", "", "", {1}},              // a number is a patient code
        {0, "AN", "", "", {1, 2}},
        {0, "AN_", "", "", {2}},              // "_" is a letter of the prefix
        {0, "%", "", "", {}},
        {0, "", "DR C", "", {1, 2}},
        {0, "", "6", "", {}},
        {1, "ANA", "", "", {7}},
        {0, "", "", "24/11/2026", {}},
    };
    for (const Caso& c : casos) {
        QList<qint64> achados;
        TfrmPesquisaAgenda::AoExibir = [&](TfrmPesquisaAgenda& p) {
            p.edtPaciente->setText(S(c.paciente));
            p.edtProfissional->setText(S(c.profissional));
            p.edtDataIni->setText(S(c.ini));
            p.btnConsulta->click();
            // Each kind shows its number in its own column, 0 for kind 0 and 1 for kind 1, and
            // hides the other; the loop below reads the visible one.
            EXPECT_TRUE(p.grdResultado->isColumnHidden(c.tipo == 1 ? 0 : 1));
            for (int r = 0; r < p.grdResultado->rowCount(); ++r)
                achados << p.grdResultado->item(r, c.tipo == 1 ? 1 : 0)->text().toLongLong();
        };
        EXPECT_EQ(TfrmPesquisaAgenda::PesquisaSolicitacao(c.tipo, nullptr), -1) << c.paciente;   // closed unchosen
        // Sorting keeps the comparison independent of the order in which the grid lists the
        // requests.
        std::sort(achados.begin(), achados.end());
        EXPECT_EQ(achados, c.codigos) << c.tipo << " " << c.paciente << " " << c.profissional;
    }
}

// Covers both ways out of the search on the same booking window: a choice loads the stored
// request, and then a cancel must replace it with a blank new one.
TEST_F(PesquisaAgendaTest, TheChosenRequestOpensInTheBookingWindow)
{
    TfrmAgendConsultaPaciente f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    QApplication::processEvents();
    TfrmPesquisaAgenda::AoExibir = [](TfrmPesquisaAgenda& p) {
        EXPECT_EQ(p.cmbEspecialidade->count(), 2);     // none, CLINICO
        // Of the two patients only AN_TONIO matches, so row 0 is certain to be request 2.
        p.edtPaciente->setText(S("AN_"));
        p.btnConsulta->click();
        p.grdResultado->setCurrentCell(0, 2);
        p.btnOK->click();
    };
    f.spbtnPesqSolic->click();
    EXPECT_TRUE(f.Gravada());
    EXPECT_EQ(f.dbedtCodigo->text(), S("2"));
    EXPECT_EQ(f.edtNomePac->text(), S("AN_TONIO"));
    // A search closed without a choice begins a new request.
    TfrmPesquisaAgenda::AoExibir = [](TfrmPesquisaAgenda& p) { p.btnCancelar->click(); };
    // The window still holds request 2 at this point, so the checks below prove that it was let
    // go.
    f.spbtnPesqSolic->click();
    EXPECT_FALSE(f.Gravada());
    // The generator stood at 3, so the new request takes 4.
    EXPECT_EQ(f.dbedtCodigo->text(), S("4"));
}
