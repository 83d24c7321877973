// Referral centre's referrals by speciality: items and queue requests of a
// state, listed per speciality or counted per branch.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UCentralRelEncamEspec.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Prints the referrals by speciality and checks the captured text for each state, order and
// layout. The report joins two branches: items of a booking, and requests that carry the
// speciality themselves. The single long test keeps one form open and changes its choices step by
// step, so every print also carries the choices made before it. Refused prints come last and are
// recognised by the dialog text and by the number of previews staying the same.
QString S(const char* t) { return QString::fromUtf8(t); }

class CentralRelEncamEspecTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->DataSessao = QDate(2024, 2, 15);
        // ZULMIRA's marked request has no items, BIA's marked booking has two items and no
        // speciality of its own, and CIA is still waiting. The marked state thus has rows from
        // both branches and the waiting state has one request. ZULMIRA asked first but comes last
        // by name, so the two orders give different results.
        for (const char* sql : {
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NSUS, FONE_PACIENTES, FONE2, ATIVO) VALUES (7, 'ZULMIRA FILA', '700000000000001', '3333-1111', '', 'S')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, FONE_PACIENTES, FONE2, ATIVO) VALUES (8, 'BIA ITENS', '3333-2222', '9999-2222', 'S')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (9, 'CIA ESPERA', 'S')",
                 "INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (1, 'CLINICA A')",
                 "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (1, 'CARDIOLOGIA', 0)",
                 "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (2, 'ORTOPEDIA', 0)",
                 "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, LOCAL, DATAENC, DATACONSULTA, STATUS) VALUES (1, 7, 1, 1, '2024-02-05', '2024-02-20', 2)",
                 "INSERT INTO CENTRALAGENDA (COD, PAC, DATAENC, STATUS) VALUES (2, 8, '2024-02-06', 2)",
                 "INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, LOCAL_COD, DATAMARC) VALUES (1, 2, 1, 1, '2024-02-21')",
                 "INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, LOCAL_COD, DATAMARC) VALUES (2, 2, 1, 1, '2024-02-22')",
                 "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, DATAENC, STATUS) VALUES (3, 9, 2, '2024-02-07', 1)",
             })
            db.execute(S(sql));
    }
    // Deletes the form while the base fixture is still up; the member's own destructor would run
    // only after TearDown.
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // Hands out a borrowed pointer; form keeps the ownership and deletes the window in TearDown.
    TfrmCentralRlEncamEspec* abre()
    {
        auto* f = new TfrmCentralRlEncamEspec;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    std::unique_ptr<TfrmCustomBase> form;
};

} // namespace

TEST_F(CentralRelEncamEspecTest, BothBranchesOfAStateAppearTheBookingOncePerItem)
{
    auto* f = abre();
    EXPECT_EQ(f->cbStatus->currentText(), S("Lista de Espera"));
    EXPECT_TRUE(f->rbNome->isChecked());
    RecordingReportOutput saida;
    f->btnImprimir->click();
    // This has to be a fatal check: the next line reads the last preview, which does not exist if
    // the print was refused. The dialog text then tells why.
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->lastText().toStdString();
    QString t = saida.lastPreviewed()->text();
    EXPECT_TRUE(t.contains(S("Encaminhamentos por Especialidade (Lista de Espera) - 01/02/2024 a 29/02/2024"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("CIA ESPERA")));
    // The waiting list has no marked date to show, so the column itself is left out; it appears
    // once the state is changed below.
    EXPECT_FALSE(t.contains(S("Data Marcada")));
    EXPECT_FALSE(t.contains(S("BIA ITENS")));

    f->cbStatus->setCurrentIndex(1);
    f->btnImprimir->click();
    t = saida.lastPreviewed()->text();
    EXPECT_TRUE(t.contains(S("(Consulta Marcada)")));
    EXPECT_TRUE(t.contains(S("Data Marcada")));
    // One line for each item of the booking, 21/02 and 22/02.
    EXPECT_EQ(t.count(S("BIA ITENS")), 2);
    EXPECT_TRUE(t.contains(S("21/02/2024")));
    EXPECT_TRUE(t.contains(S("9999-2222")));   // the second phone first
    // ZULMIRA's second phone is empty, so her first one is printed instead.
    EXPECT_TRUE(t.contains(S("3333-1111")));
    // "Nome": the patients of the speciality by name
    EXPECT_LT(t.indexOf(S("BIA ITENS")), t.indexOf(S("ZULMIRA FILA")));
    // By date the order turns round: ZULMIRA's request is of 05/02 and marked for 20/02, ahead of
    // BIA's 06/02 and 21/02.
    f->rbData->setChecked(true);
    f->btnImprimir->click();
    t = saida.lastPreviewed()->text();
    EXPECT_LT(t.indexOf(S("ZULMIRA FILA")), t.indexOf(S("BIA ITENS")));

    // synthetic: the speciality once per branch, 2 items and 1 request
    f->rbSintetico->setChecked(true);
    f->btnImprimir->click();
    t = saida.lastPreviewed()->text();
    EXPECT_EQ(t.count(S("CARDIOLOGIA")), 2) << t.toStdString();
    EXPECT_TRUE(t.contains(S("Descrição da Especialidade")));
    // The loop keeps the last line that contains "Total", so an earlier one, such as a column
    // heading, would not matter. simplified() reduces the padding between the cells to single
    // spaces.
    const QStringList linhas = t.split(QLatin1Char('\n'));
    QString total;
    for (const QString& l : linhas)
        if (l.contains(S("Total"))) total = l.simplified();
    EXPECT_EQ(total, S("Total | 3"));

    // Speciality 2 has just CIA's request, which is waiting, while the state chosen above is still
    // the marked one. Nothing matches both.
    f->ckTipo->setChecked(true);
    f->edtTipo->setText(S("2"));
    f->btnImprimir->click();
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
    f->ckConvenio->setChecked(true);
    f->edtConvenio->setText(S("1;DROP"));
    f->btnImprimir->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Código inválido na lista: [1;DROP]")));
    // The invalid list is still in its field, yet the message is the one about the dates: the
    // period is checked before the lists.
    f->mskDataFinal->setText(S("31/02/2024"));
    f->btnImprimir->click();
    EXPECT_EQ(dialogs->lastText(), S("Data inicial ou data final inválida"));
    // The four are the waiting list, the marked ones by name, the same by date, and the counted
    // layout. The three refusals added none.
    EXPECT_EQ(saida.previewed.size(), 4u);
}
