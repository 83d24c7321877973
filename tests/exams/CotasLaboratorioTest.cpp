// Daily-quota lookup: distinct patients per place and day, weekends and
// holidays skipped, and the chosen day written back into the booking window.
#include "ExamesFixture.h"

#include "UCotas_Laboratorio.h"
#include "UMarcacaoExames.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// The session belongs to unit 1 but the bookings are made by unit 2, so the expected figures also
// prove that a place's daily use is not limited to the session unit.
class CotasLaboratorioTest : public ExamesTest {
protected:
    void SetUp() override
    {
        ExamesTest::SetUp();
        if (HasFatalFailure()) return;
        dmConexao->CodigoUnidade = S("1");
        // Place 1 offers 3 normal and 0 emergency places a day. Friday 15/03/2024 is a holiday,
        // with the flag that blocks it switched on, and the lookup spans 7 days. COD is taken as
        // the highest plus one, or 1 in an empty table, so the new settings do not collide with
        // existing rows.
        for (const char* sql : {
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (7, 'ANA', 'S')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (10, 'DITO', 'S')",
                 "UPDATE LOCAL_EXAME SET UNID_COD = 1, QTDIARIA_NORMAL = 3, QTDIARIA_EMERG = 0 WHERE CODIGO = 1",
                 "UPDATE LOCAL_EXAME SET QTDIARIA_NORMAL = 5 WHERE CODIGO = 2",   // no unit runs it: not listed
                 "INSERT INTO FERIADOS (COD, DESCRICAO, DIA, MES, ANO, FERIADO_FIXO) VALUES (1, 'FERIADO', 15, 3, 2024, 0)",
                 "INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG) SELECT COALESCE(MAX(COD), 0) + 1, 'Bloq_Atend_Feriado', 'F', 'S' FROM CONFIG_AUX",
                 "INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, DIAS) SELECT COALESCE(MAX(COD), 0) + 1, 'Cotas_Laborator', 'D', 7 FROM CONFIG_AUX",
             })
            db.execute(S(sql));
        struct Linha {
            int pac;
            const char *data, *solic, *emerg, *cancelado;
        };
        // On the 14th patient 7 is booked twice but takes one normal place, and patient 10 takes
        // another through the undated row requested that day. The E row takes an emergency place.
        // The cancelled booking must leave the 13th with all 3 places free.
        for (const Linha& l : {Linha{7, "2024-03-14", "2024-03-01", "N", ""}, Linha{7, "2024-03-14", "2024-03-01", "N", ""},
                               Linha{10, "", "2024-03-14", "N", ""}, Linha{10, "2024-03-14", "2024-03-01", "E", ""},
                               Linha{10, "2024-03-14", "2024-03-01", "", ""}, Linha{7, "2024-03-13", "2024-03-01", "N", "S"}})
            db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, DATA, SOLICITACAO, EMERGENCIA, CANCELADO, "
                         "EXC) VALUES (0, ?, 2, 1, 1, ?, ?, ?, ?, 0)"),
                       {l.pac, *l.data ? QVariant(QDate::fromString(S(l.data), Qt::ISODate)) : QVariant(),
                        QDate::fromString(S(l.solic), Qt::ISODate), *l.emerg ? QVariant(S(l.emerg)) : QVariant(),
                        *l.cancelado ? QVariant(S(l.cancelado)) : QVariant()});
    }
};

} // namespace

TEST_F(CotasLaboratorioTest, FreePlacesOfTheComingWorkingDaysGoBackIntoTheBooking)
{
    // The booking window must be open before the lookup, which receives no pointer to it from the
    // test and still has to write the chosen day into it.
    auto marcacao = std::make_unique<TFrmMarcacaoExames>();
    marcacao->FormStyle = TfrmCustomBase::fsNormal;
    marcacao->show();
    auto* f = abre<TfrmCotas_Laboratorio>();
    QStringList linhas;
    for (f->cdsCotas->First(); !f->cdsCotas->Eof(); f->cdsCotas->Next())
        linhas << f->cdsCotas->FieldByName(S("DATA"))->AsDate().toString(S("dd")) + S(" ") + f->cdsCotas->FieldByName(S("DIASEM"))->AsString()
                      + S(" ") + f->cdsCotas->FieldByName(S("LAB"))->AsString() + S(" ")
                      + f->cdsCotas->FieldByName(S("NORMAL"))->AsString() + S(" ") + f->cdsCotas->FieldByName(S("EMERG"))->AsString();
    // Seven calendar days run from the 12th to the 18th; the holiday on the 15th and the weekend
    // of the 16th and 17th drop out. On the 14th, 3 - 2 = 1 normal place is left and 0 - 1 = -1
    // for emergencies: an exceeded quota shows as negative, not as 0.
    EXPECT_EQ(linhas, (QStringList{S("12 Terça 1 3 0"), S("13 Quarta 1 3 0"), S("14 Quinta 1 1 -1"), S("18 Segunda 1 3 0")}));
    // The loop above left the dataset at its end, so a current row has to be set again before
    // selecting. Only the 14th has 1 normal place left.
    ASSERT_TRUE(f->cdsCotas->Locate(S("NORMAL"), 1));
    f->btnSelecionarClick();
    EXPECT_EQ(marcacao->RestaNormal, 1);
    EXPECT_EQ(marcacao->RestaEmergencia, -1);
    EXPECT_EQ(marcacao->edtLocal->text(), S("1"));
    EXPECT_EQ(marcacao->edtDataExame->text(), S("14/03/2024"));
}

TEST_F(CotasLaboratorioTest, NoPlaceWithDailyQuotasIsTold)
{
    // The daily quotas stay in place; without a unit that runs it, a place is not listed, so the
    // lookup has nothing to offer.
    db.execute(S("UPDATE LOCAL_EXAME SET UNID_COD = NULL"));
    abre<TfrmCotas_Laboratorio>();
    EXPECT_EQ(dialogs->lastText(), S("Nenhum laboratório com cotas cadastradas"));
}

// The row the clerk picks in the grid (a click, a double click, the arrow
// keys) is the one written back, not the first.
TEST_F(CotasLaboratorioTest, TheRowPickedInTheGridIsTheOneWrittenBack)
{
    enum class Gesto { Clique, DuploClique, Setas };
    struct Caso {
        Gesto gesto;
        int linha;
        const char* data;
        int resta;
    };
    // Rows count from 0, so row 2 is the 14th, after the 12th and 13th. No case uses row 0,
    // because then writing back the first row by mistake would pass unnoticed.
    for (const Caso& c : {Caso{Gesto::Clique, 2, "14/03/2024", 1}, Caso{Gesto::DuploClique, 1, "13/03/2024", 3},
                          Caso{Gesto::Setas, 3, "18/03/2024", 3}}) {
        SCOPED_TRACE(c.data);
        // A new booking window for each gesture keeps a date written by the previous case from
        // satisfying the checks.
        auto marcacao = std::make_unique<TFrmMarcacaoExames>();
        marcacao->FormStyle = TfrmCustomBase::fsNormal;
        marcacao->show();
        auto* f = abre<TfrmCotas_Laboratorio>();
        // The click points come from the laid-out cells, so the size is set and pending events are
        // handled before they are computed.
        f->resize(640, 480);
        QApplication::processEvents();
        QTableView* g = f->grdCotas;
        ASSERT_GT(g->model()->rowCount(), c.linha);
        // visualRect gives viewport coordinates, which is why the mouse events go to the viewport
        // and not to the table itself.
        const auto centro = [g](int linha) { return g->visualRect(g->model()->index(linha, 0)).center(); };
        switch (c.gesto) {
        case Gesto::Clique:
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro(c.linha));
            f->btnSelecionar->click();
            break;
        // The select button is not pressed here: the double click alone must write the row back.
        case Gesto::DuploClique:
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro(c.linha));
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, centro(c.linha));
            break;
        // The click on row 0 fixes the starting point, so pressing Down three times ends on row 3,
        // the 18th.
        case Gesto::Setas:
            g->setFocus();
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro(0));
            for (int i = 0; i < c.linha; ++i) QTest::keyClick(g, Qt::Key_Down);
            f->btnSelecionar->click();
            break;
        }
        EXPECT_EQ(marcacao->edtDataExame->text(), S(c.data));
        EXPECT_EQ(marcacao->edtLocal->text(), S("1"));
        EXPECT_EQ(marcacao->RestaNormal, c.resta);
    }
}
