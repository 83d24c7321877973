// Vaccination card: the cells of the card calendar, the late rule against
// the patient's age in months, and the double click that registers a dose
// and rebuilds the card unless the record window went back.
#include "TestDb.h"

#include "Abort.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UVacina_Paciente.h"
#include "UVacina_Registro.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// Each test opens the card for a patient with abre and reads it as text: coluna finds a vaccine by
// its heading and celulas lists that column's filled cells. The record window is reached through
// the static hook AoExibir, in which a test plays the user's part while the double click is still
// being handled. SetUp leaves one vaccine with no dose given and one with a dose, so both kinds of
// column are on the card.
class VacinaPacienteTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmConexao->CodigoUnidade = QStringLiteral("1");
        // Static, so it would carry over into later tests; TearDown sets it back to false.
        TFuncaoConfig::ModalNaoBloqueia = true;
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Seven months and three days before the session date; the three extra days keep the age
        // away from the day on which a month is completed. The expected months come from the
        // program's own function instead of a fixed 7.
        nascimento = TFuncaoGeral::DataSessao().addMonths(-7).addDays(-3);
        meses = TFuncaoGeral::IdadeEmMeses(nascimento);
        // The two lookup tables use "update or insert", so it does not matter whether the test
        // database already holds those codes.
        for (const char* sql : {
                 "insert into medic (cod, nome, nomeabr, ativo, vacina) values (10, 'VACINA BCG', 'BCG', 1, 1)",
                 "insert into medic (cod, nome, nomeabr, ativo, vacina) values (20, 'VACINA HEPATITE B', 'HEPB', 1, 1)",
                 "insert into vacina_cal (codvacina, tipo, idade) values (20, 1, 0)",
                 "update or insert into local_atendimento (cod, descricao, ativo, disponivel_marcad_cons_aliment) values (7, 'SALA', 'S', 'S') matching (cod)",
                 "update or insert into estrategia_vacinacao (cod, descricao) values (1, 'ROTINA') matching (cod)",
                 "insert into estmed (cod, lote, valid, almo, qt) values (10, 'L1', '2099-01-01', 1, 5)",
             })
            db.execute(QString::fromLatin1(sql));
        // Kinds 1, 2 and 6: due at the patient's age, one month before it, later.
        for (const auto& [tipo, idade] : {std::pair{1, meses}, std::pair{2, meses - 1}, std::pair{6, meses + 5}})
            db.execute(QStringLiteral("insert into vacina_cal (codvacina, tipo, idade) values (10, ?, ?)"), {tipo, idade});
        db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, sexo_pacientes, "
                                  "nmae_pacientes) values (1, 'ANA', ?, 'F', 'MARIA')"),
                   {nascimento});
        db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, falecido) "
                                  "values (2, 'JOSE', '2000-01-01', 'S')"));
        const qint64 hep = db.selectValue(QStringLiteral("select cod from vacina_cal where codvacina = 20")).toLongLong();
        db.execute(QStringLiteral("insert into vacina_his (cod, codpac, coddose, data, lote, abate) values "
                                  "(1, 1, ?, '2024-03-05', 'H9', 'X')"),
                   {hep});
    }
    void TearDown() override
    {
        // The hooks capture local variables of the test body by reference, so one left in place
        // would point to dead objects in the next test.
        TfrmVacina_Registro::AoExibir = nullptr;
        form.reset();
        TFuncaoConfig::ModalNaoBloqueia = false;
        ShellTest::TearDown();
    }
    void abre(qint64 paciente)
    {
        // A second call replaces the window, so each patient starts from a newly built card and
        // not from the one before.
        form = std::make_unique<TfrmVacina_Paciente>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        form->edt_cod_paciente->setText(QString::number(paciente));
        form->edt_cod_pacienteExit();
    }
    // The search starts at column 1 because column 0 holds the dose names. Headings carry a
    // leading space, so "BCG" is looked up as " BCG"; -1 means that the vaccine has no column.
    int coluna(const QString& nome) const
    {
        for (int c = 1; c < form->grdFichaVac->columnCount(); ++c)
            if (form->TextoCelula(0, c) == QStringLiteral(" ") + nome) return c;
        return -1;
    }
    // The grid row is the kind's code, so an entry such as "2=ATRASADA" reads as kind 2 being
    // late. Blank cells are left out, which makes a kind that is missing from the calendar visible
    // by its absence.
    QStringList celulas(int c) const
    {
        QStringList r;
        for (int l = 1; l <= 38; ++l)
            if (!form->TextoCelula(l, c).isEmpty()) r << QString::number(l) + QLatin1Char('=') + form->TextoCelula(l, c);
        return r;
    }
    QDate nascimento;
    int meses = 0;
    std::unique_ptr<TfrmVacina_Paciente> form;
};

} // namespace

TEST_F(VacinaPacienteTest, CardShowsTheCalendarCellsTheDosesGivenAndTheLateOnes)
{
    abre(1);
    EXPECT_EQ(form->edt_paciente->text(), QStringLiteral("ANA"));
    EXPECT_EQ(form->edt_sexo->text(), QStringLiteral("FEMININO"));
    EXPECT_EQ(form->IdadeMeses, meses);
    EXPECT_TRUE(form->edt_idade->text().endsWith(QStringLiteral("   (") + QString::number(meses) + QStringLiteral(" meses)")));
    // The dose names plus one column each for BCG and HEPB.
    ASSERT_EQ(form->grdFichaVac->columnCount(), 3);
    EXPECT_EQ(form->TextoCelula(0, 0), QStringLiteral(" VACINAS"));
    EXPECT_EQ(form->TextoCelula(6, 0), QStringLiteral("1º Reforço"));
    EXPECT_EQ(celulas(coluna(QStringLiteral("BCG"))),
              (QStringList{QStringLiteral("1=DATA:__/__/____"), QStringLiteral("2=ATRASADA"), QStringLiteral("6=DATA:__/__/____")}));
    // Given long after its calendar age, still shown as given.
    EXPECT_EQ(celulas(coluna(QStringLiteral("HEPB"))), QStringList{QStringLiteral("1=DATA: 05/03/2024;LOTE: H9")});
    EXPECT_TRUE(form->grdFichaVac->isRowHidden(TfrmVacina_Paciente::LinhaCodigos));
    // This grid lists doses given, not calendar rows: the patient has one, of HEPB.
    EXPECT_EQ(form->grdVacina->rowCount(), 1);
    EXPECT_EQ(form->dbedtNomeVac->text(), QStringLiteral("HEPB"));

    abre(2);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Paciente Falecido"));
    EXPECT_TRUE(form->edt_paciente->text().isEmpty());
    // The deceased patient is not loaded, but the calendar is still drawn, with its three BCG
    // cells.
    EXPECT_EQ(celulas(coluna(QStringLiteral("BCG"))).size(), 3);   // the calendar without doses
    // A birth in 2000 is past all three ages, so late cells would appear here if this patient's
    // age were applied.
    EXPECT_FALSE(celulas(coluna(QStringLiteral("BCG"))).join(QString()).contains(QStringLiteral("ATRASADA")));
}

TEST_F(VacinaPacienteTest, DoubleClickRegistersAndRebuildsUnlessTheRecordWentBack)
{
    abre(1);
    const int bcg = coluna(QStringLiteral("BCG"));
    int aberturas = 0;
    // Counts the openings, so the three clicks below can be shown to open nothing.
    TfrmVacina_Registro::AoExibir = [&](TfrmVacina_Registro&) { ++aberturas; };
    form->grdFichaVacDblClick(0, bcg);   // title
    form->grdFichaVacDblClick(1, 0);     // dose name
    form->grdFichaVacDblClick(3, bcg);   // empty cell
    EXPECT_EQ(aberturas, 0);

    // Going back: the card stays as it was (a calendar row added meanwhile
    // does not show).
    TfrmVacina_Registro::AoExibir = [&](TfrmVacina_Registro& r) {
        ++aberturas;
        EXPECT_EQ(r.edtNomeVacina->text(), QStringLiteral(" BCG (2ª Dose)"));
        // A marker: the card has no kind 3 yet, so a rebuild after going back would fill that
        // cell.
        db.execute(QStringLiteral("insert into vacina_cal (codvacina, tipo, idade) values (10, 3, 0)"));
        // Queued first, because going back asks for a confirmation inside the handler.
        dialogs->answer(mbYes);
        r.btnVoltarClick();
    };
    form->grdFichaVacDblClick(2, bcg);
    EXPECT_EQ(aberturas, 1);
    // The row is in the table by now, so a blank cell proves that the card was not read again.
    EXPECT_TRUE(form->TextoCelula(3, bcg).isEmpty());

    // A save rebuilds it.
    TfrmVacina_Registro::AoExibir = [&](TfrmVacina_Registro& r) {
        r.rbTarde->setChecked(true);
        r.dblcLocalAtendimento->setCurrentIndex(0);
        r.dblcEstrategia->setCurrentIndex(0);
        r.edtCodProfissional->setText(QStringLiteral("3"));
        r.edtCBO->setText(QStringLiteral("225125"));
        r.edt_lote->setText(QStringLiteral("L1"));
        r.btnGravarClick();
        // "S" marks a dose that was saved.
        EXPECT_EQ(r.Resultado, QStringLiteral("S"));
    };
    // The same cell as before: going back left it open for another try.
    form->grdFichaVacDblClick(2, bcg);
    EXPECT_EQ(form->TextoCelula(2, bcg),
              QStringLiteral("DATA: ") + TFuncaoGeral::DataSessao().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(";LOTE: L1"));
    // The marker row now shows, which proves the rebuild; due at 0 months, it is late for a
    // patient of 7.
    EXPECT_EQ(form->TextoCelula(3, bcg), QStringLiteral("ATRASADA"));   // due at birth
    // The earlier HEPB dose and the new BCG one.
    EXPECT_EQ(form->grdVacina->rowCount(), 2);
    // The dose took one of the lot's five units.
    EXPECT_EQ(db.selectValue(QStringLiteral("select qt from estmed where lote = 'L1'")).toInt(), 4);
}

TEST_F(VacinaPacienteTest, ReadOnlyUserIsToldBeforeAnythingElse)
{
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Controle2', 1)"));
    dmConexao->MenuNomes = QStringList{QStringLiteral("Controle2")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frmVacina_Paciente")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    abre(1);
    EXPECT_TRUE(form->SomenteLeitura);
    // Replaces the usual hook, so any opening of the record window fails the test.
    TfrmVacina_Registro::AoExibir = [](TfrmVacina_Registro&) { ADD_FAILURE() << "record window opened"; };
    // The heading cell does nothing for other users, yet here it gives the message too: the right
    // is checked before the cell.
    for (const auto& [l, c] : {std::pair{0, 0}, std::pair{1, 1}}) {
        // Keeps the second pass from succeeding on the message left by the first.
        dialogs->clear();
        form->grdFichaVacDblClick(l, c);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Alteração não permitida"));
    }
}

// A vaccine no longer in use has no column on the card, so nothing of it is
// ever late; a patient given a dose of it still sees that dose there.
TEST_F(VacinaPacienteTest, AnInactiveVaccineIsNeverLateAndKeepsOnlyTheDosesGiven)
{
    // Both kinds, due at 0 and 1 months, are long past for a patient born in 2020, so only the
    // vaccine's inactive state can keep kind 2 from being late.
    for (const char* sql : {"insert into medic (cod, nome, nomeabr, ativo, vacina) values (30, 'VACINA ANTIGA', 'ANTIGA', 0, 1)",
                            "insert into vacina_cal (codvacina, tipo, idade) values (30, 1, 0)",
                            "insert into vacina_cal (codvacina, tipo, idade) values (30, 2, 1)",
                            "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, sexo_pacientes) "
                            "values (3, 'RUI', '2020-01-01', 'M')"})
        db.execute(QString::fromLatin1(sql));
    const qint64 primeira = db.selectValue(QStringLiteral("select cod from vacina_cal where codvacina = 30 and tipo = 1")).toLongLong();
    db.execute(QStringLiteral("insert into vacina_his (cod, codpac, coddose, data, lote, abate) values (2, 3, ?, '2020-02-01', 'A1', 'X')"),
               {primeira});

    // Patient 1 has no dose of this vaccine, so it gets no column and the count stays at three.
    abre(1);
    EXPECT_EQ(coluna(QStringLiteral("ANTIGA")), -1);
    EXPECT_EQ(form->grdFichaVac->columnCount(), 3);
    EXPECT_NE(coluna(QStringLiteral("BCG")), -1);

    abre(3);
    const int antiga = coluna(QStringLiteral("ANTIGA"));
    // Fatal, because the index is used to read cells right after.
    ASSERT_NE(antiga, -1);
    EXPECT_EQ(celulas(antiga), QStringList{QStringLiteral("1=DATA: 01/02/2020;LOTE: A1")});   // the second dose is not late
    EXPECT_TRUE(celulas(coluna(QStringLiteral("BCG"))).join(QString()).contains(QStringLiteral("ATRASADA")));   // an active one is
}

// An empty card calendar is told on the card, with where vaccines and their
// doses are registered; a calendar with a vaccine shows its grid alone.
TEST_F(VacinaPacienteTest, AnEmptyCalendarIsToldOnTheCard)
{
    abre(1);
    // isVisibleTo looks at the label's own state relative to the window, so the result does not
    // depend on the window being on screen.
    EXPECT_FALSE(form->lblCalendarioVazio->isVisibleTo(form.get()));
    form.reset();
    // Doses go first, since they point to calendar rows through coddose.
    db.execute(QStringLiteral("delete from vacina_his"));
    db.execute(QStringLiteral("delete from vacina_cal"));
    abre(1);
    // Only the column of dose names is left.
    EXPECT_EQ(form->grdFichaVac->columnCount(), 1);
    EXPECT_TRUE(form->lblCalendarioVazio->isVisibleTo(form.get()));
    EXPECT_TRUE(form->lblCalendarioVazio->text().contains(QStringLiteral("Calendário de Vacinas")));
}
