// Referral centre's consultations by appointment date: items and queue
// requests in one list, each substitution's given-up request marked "SUB"
// right after the request that replaced it.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UCentralRelMarcData.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Literals go through UTF-8 so that accented captions such as "Marcação" compare equal to the
// report's text.
QString S(const char* t) { return QString::fromUtf8(t); }

// Each test starts from the rows seeded in SetUp and opens its window through abre(). The fixture
// owns that window, so the pointer a test holds is good until TearDown or the next abre().
class CentralRelMarcDataTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base comes first because the modules and db are used right after it. A failed ASSERT
        // leaves SetUp before dmGeral is touched.
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // The report's default period is the month of this date: 15/02/2024 gives 01/02 to 29/02,
        // as the title is expected to show.
        dmGeral->DataSessao = QDate(2024, 2, 15);
        // Dates are chosen against February 2024. The request 10 (10/02) is given up for 11
        // (12/02), and booking 12 has items on 05/02 and 20/02 inside the period and one on 20/03
        // outside it.
        for (const char* sql : {
                 "INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (1, 'RUA DAS FLORES')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES, CODI_RUAS, NUME_PACIENTES, COMP_PACIENTES, ATIVO) "
                 "VALUES (7, 'ANA DESISTIU', 'MARIA', 1, '12', 'FUNDOS', 'S')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (8, 'BEA INCLUIDA', 'S')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (9, 'CIA ITENS', 'S')",
                 "INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (1, 'CLINICA A')",
                 "INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (2, 'CLINICA B')",
                 "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (1, 'CARDIOLOGIA', 0)",
                 "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (2, 'ORTOPEDIA', 0)",
                 // queue requests: 11 took the place of 10
                 "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, LOCAL, DATAENC, DATACONSULTA, HORACONSULTA, STATUS) "
                 "VALUES (10, 7, 1, 1, '2024-01-20', '2024-02-10', '08:30', 3)",
                 "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, LOCAL, DATAENC, DATACONSULTA, STATUS) VALUES (11, 8, 1, 1, '2024-01-25', '2024-02-12', 2)",
                 "INSERT INTO CENTRALSUBST (COD, CODDESIST, CODINCLUSAO) VALUES (1, 10, 11)",
                 // an item booking: one line per item of the period
                 "INSERT INTO CENTRALAGENDA (COD, PAC, DATAENC, STATUS) VALUES (12, 9, '2024-01-30', 2)",
                 "INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, LOCAL_COD, DATAMARC) VALUES (1, 12, 2, 2, '2024-02-05')",
                 "INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, LOCAL_COD, DATAMARC) VALUES (2, 12, 2, 2, '2024-02-20')",
                 "INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, LOCAL_COD, DATAMARC) VALUES (3, 12, 2, 2, '2024-03-20')",
             })
            db.execute(S(sql));
    }
    void TearDown() override
    {
        // The window is destroyed before the base tears down. Left to the unique_ptr alone, it
        // would live until the fixture object dies, which is after TearDown.
        form.reset();
        ShellTest::TearDown();
    }
    TfrmCentralRlMarcData* abre()
    {
        auto* f = new TfrmCentralRlMarcData;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    std::unique_ptr<TfrmCustomBase> form;
};

} // namespace

TEST_F(CentralRelMarcDataTest, TheReplacedRequestFollowsItsReplacementMarkedSubAndUncounted)
{
    auto* f = abre();
    // It isn't passed to the form, but has to exist before the click to collect what is previewed.
    RecordingReportOutput saida;
    f->btnImprimir->click();
    // If nothing was previewed, the last dialog's text tells why. The ASSERT also guards the
    // lastPreviewed() call below.
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->lastText().toStdString();
    const QString t = saida.lastPreviewed()->text();
    EXPECT_TRUE(t.contains(S("Consultas Marcadas por Data de Marcação - 01/02/2024 a 29/02/2024"))) << t.toStdString();
    const QStringList linhas = t.split(QLatin1Char('\n'));
    // Finds the first line with the name, with its runs of blanks collapsed so that column widths
    // don't matter. An absent name gives an empty string, which fails the startsWith checks
    // without a crash.
    auto linha = [&](const char* nome) {
        for (const QString& l : linhas)
            if (l.contains(S(nome))) return l.simplified();
        return QString();
    };
    // BEA is number 1 although an item of CIA has an earlier date, 05/02 against 12/02.
    EXPECT_TRUE(linha("BEA INCLUIDA").startsWith(S("1 "))) << t.toStdString();
    EXPECT_TRUE(linha("ANA DESISTIU").startsWith(S("SUB "))) << t.toStdString();
    EXPECT_TRUE(linha("ANA DESISTIU").contains(S("RUA DAS FLORES,12 FUNDOS")));
    EXPECT_TRUE(linha("ANA DESISTIU").contains(S("08:30")));
    // ANA's own date, 10/02, is before BEA's 12/02, so a plain sort by date would put her first.
    // She has to follow her replacement.
    EXPECT_LT(t.indexOf(S("BEA INCLUIDA")), t.indexOf(S("ANA DESISTIU")));
    // the booking once per item of the period, numbered on after the SUB line
    EXPECT_EQ(t.count(S("CIA ITENS")), 2);
    EXPECT_FALSE(t.contains(S("20/03/2024")));
    EXPECT_EQ(t.count(S("SUB")), 1);
    // The SUB line takes no number: BEA is 1 and CIA's two items are 2 and 3. Either spacing
    // before the 3 is accepted.
    EXPECT_TRUE(t.contains(S("\n3 ")) || t.contains(S(" 3 CIA"))) << t.toStdString();

    // the filters reach both branches
    f->ckTipo->setChecked(true);
    // Type 2 belongs to CIA's items. BEA's queue request is of type 1 and has to go, which shows
    // the filter working on items and requests alike.
    f->edtTipo->setText(S("2"));
    f->btnImprimir->click();
    const QString s = saida.lastPreviewed()->text();
    EXPECT_EQ(s.count(S("CIA ITENS")), 2);
    EXPECT_FALSE(s.contains(S("BEA INCLUIDA")));
    f->ckLocal->setChecked(true);
    // The type filter is still on. Type 2 was booked at place 2 and place 1 has just type 1, so
    // the two filters together leave nothing.
    f->edtLocal->setText(S("1"));
    f->btnImprimir->click();
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
    f->edtLocal->setText(S("1;DROP"));
    f->btnImprimir->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Código inválido na lista: [1;DROP]")));
    // Four clicks gave two previews: the empty result and the refused list added none.
    EXPECT_EQ(saida.previewed.size(), 2u);
    // The search without data is recorded as well, so the count is 3. The refused list stops
    // before its statement is recorded.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM COMANDOSQL WHERE FORM = ?"), {S("Consultas por Data Marcação")}).toInt(), 3);
}
