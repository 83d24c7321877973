// Patient transport report: the four counts of the summary with their
// totals, the list under a break with partial and general counts, the
// order inside a group, the period edits and the refused lists.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMGeral.h"
#include "UPickdate.h"
#include "U_relatorio_transporte.h"
#include "U_relatorio_viagem_tr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

// Decodes the accented labels from UTF-8. The unnamed namespace gives each test source its own S,
// so the equal helpers don't clash when linked.
QString S(const char* t) { return QString::fromUtf8(t); }

// The tests print through imprime and cut the text into sections with trecho. Those that check the
// edits and buttons themselves build the form directly, because imprime returns a document and not
// the form.
class RelTransportePacientesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A failed start ends SetUp here, and GoogleTest skips the body instead of letting it use
        // dmGeral.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmGeral->DataSessao = QDate(2030, 6, 10);
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The period holds four passenger rows: ANA and BETO on trip 10, ANA and CAIO on trip 11.
        // Trip 11 leaves on 3 June, before trip 10 on 5 June, so order by date differs from order
        // by code. Trip 12 is empty and trip 13 is in July.
        for (const char* sql :
             {"INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (1, 'T', 'VAN0001', 'VAN BRANCA', 'S')",
              "INSERT INTO VEICULOS (COD, TIPO, PLACA, DESCRICAO, ATIVO) VALUES (2, 'T', 'CAR0002', 'CARRO', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, ATIVO) VALUES (1, 'ZECA', 'S')",
              "INSERT INTO MOTORISTA (COD, NOME, ATIVO) VALUES (2, 'ANTONIO', 'S')",
              "INSERT INTO ATIVIDADESP (COD, NOME) VALUES (5, 'CARDIOLOGIA')",
              "INSERT INTO ATIVIDADESP (COD, NOME) VALUES (6, 'ORTOPEDIA')",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA) VALUES (10, 1, 1, '2030-06-05')",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA) VALUES (11, 1, 2, '2030-06-03')",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA) VALUES (12, 2, 2, '2030-06-07')",
              "INSERT INTO RESERVA (COD, VEICULO, MOTORISTA, DATASAIDA) VALUES (13, 1, 1, '2030-07-07')",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, FONE_PACIENTES) "
              "VALUES (57, 'ANA', '1980-01-02', '3333-1111')",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (58, 'BETO')",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (59, 'CAIO')",
              // Motive 9 has no name; BETO travels without speciality; ANA twice.
              "INSERT INTO RESXPAC (CODRES, CODPAC, MOTIVO, ESPECIALIDADE) VALUES (10, 57, 1, 5)",
              "INSERT INTO RESXPAC (CODRES, CODPAC, MOTIVO) VALUES (10, 58, 9)",
              "INSERT INTO RESXPAC (CODRES, CODPAC, MOTIVO, ESPECIALIDADE) VALUES (11, 57, 1, 6)",
              "INSERT INTO RESXPAC (CODRES, CODPAC, MOTIVO, ESPECIALIDADE) VALUES (11, 59, 0, 5)",
              "INSERT INTO RESXPAC (CODRES, CODPAC, MOTIVO, ESPECIALIDADE) VALUES (13, 59, 0, 5)"})
            db.execute(QLatin1String(sql));
    }
    // The numbers are button ids. For quebra, 0 is the summary, 1 speciality, 2 motive, 3 vehicle
    // and 4 driver; for ordem, 0 is name and 1 date. The fields must stay in this order for the
    // designated initializers of the tests.
    struct Opcoes {
        int quebra = 0;
        int ordem = 0;
        QString veiculos;
        QString motivos;
    };
    // Runs the report for June 2030 and returns the last preview, or nullptr when none was made. A
    // filter is ticked exactly when its list has text.
    std::shared_ptr<const TReportDocument> imprime(const Opcoes& o)
    {
        Tfrm_relatorio_transporte f;
        f.mk_data_inicial->setText(S("01/06/2030"));
        f.mk_data_final->setText(S("30/06/2030"));
        // QButtonGroup::button() gives null for an id the group doesn't have, so a case with an
        // unknown number would crash here instead of failing an expectation.
        f.rgQuebra->button(o.quebra)->setChecked(true);
        f.rgOrdem->button(o.ordem)->setChecked(true);
        f.ck_veiculo->setChecked(!o.veiculos.isEmpty());
        f.edt_veiculo->setText(o.veiculos);
        f.ck_motivo->setChecked(!o.motivos.isEmpty());
        f.edt_motivo->setText(o.motivos);
        // Recording starts before the click, and old messages are dropped so that lastText()
        // belongs to this run.
        RecordingReportOutput saida;
        dialogs->clear();
        f.bt_okClick();
        return saida.previewed.empty() ? nullptr : saida.previewed.back();
    }
    // The lines of the text from the first holding marca to the next holding ate.
    static QStringList trecho(const QString& texto, const QString& marca, const QString& ate)
    {
        QStringList r;
        bool dentro = false;
        for (const QString& l : texto.split(QLatin1Char('\n'))) {
            // The end is tested only once inside, so an earlier line with the same start doesn't
            // cut the section. The check for an empty ate is needed because every string starts
            // with the empty one; without it the last section would stop after its first line.
            if (dentro && !ate.isEmpty() && l.startsWith(ate)) break;
            if (l.startsWith(marca)) dentro = true;
            if (dentro) r << l.simplified();
        }
        return r;
    }
};

} // namespace

// The totals count journeys and not persons: ANA travels twice, so three patients give 4 in each
// section.
TEST_F(RelTransportePacientesTest, TheSummaryCountsEveryPassengerInFourSections)
{
    const auto doc = imprime({});
    ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
    const QString texto = doc->text();
    // The summary's title as the layout words it: no blank after "a".
    EXPECT_TRUE(texto.contains(S("Relatório de Transporte de Pacientes - 01/06/2030 a30/06/2030"))) << texto.toStdString();
    // The nameless motive and the passenger without speciality on lines of
    // an empty name; the lines of a section in the order of their codes.
    EXPECT_EQ(trecho(texto, S("Motivo"), S("Especialidade")),
              (QStringList{S("Motivo | Total.: 4"), S("Quant."), S("CONSULTA | 1"), S("EXAMES | 2"), S("1")}))
        << texto.toStdString();
    // BETO has no speciality and comes first as a bare count. CARDIOLOGIA gets 2 from ANA on trip
    // 10 and CAIO on trip 11; CAIO's July trip would make it 3.
    EXPECT_EQ(trecho(texto, S("Especialidade"), S("Veículo")),
              (QStringList{S("Especialidade | Total.: 4"), S("Quant."), S("1"), S("CARDIOLOGIA | 2"), S("ORTOPEDIA | 1")}));
    // CARRO has trip 12 in the period but no passengers, so it gets no line.
    EXPECT_EQ(trecho(texto, S("Veículo"), S("Motorista")), (QStringList{S("Veículo | Total.: 4"), S("Quant."), S("VAN BRANCA | 4")}));
    // This is the last section, so the empty end mark reads to the end of the text. ZECA precedes
    // ANTONIO because of codes 1 and 2.
    EXPECT_EQ(trecho(texto, S("Motorista"), QString()),
              (QStringList{S("Motorista | Total.: 4"), S("Quant."), S("ZECA | 2"), S("ANTONIO | 2")}));
}

// Unlike the summary, where motive 9 comes last by code, the list puts the nameless group first,
// then CONSULTA and EXAMES. ANA's two rows share a name, and the earlier trip of 3 June comes
// first.
TEST_F(RelTransportePacientesTest, TheListByMotiveCountsEachGroupAndTheWhole)
{
    const auto doc = imprime({.quebra = 2});
    ASSERT_NE(doc, nullptr) << dialogs->lastText().toStdString();
    const QString texto = doc->text();
    EXPECT_TRUE(texto.contains(S("Código | Nome do Paciente | Data Nascto | Telefone | Data Viagem")));
    // Empty cells leave no separator behind, so BETO and CAIO, without birth date and telephone,
    // show the trip date right after the name.
    EXPECT_EQ(trecho(texto, S("Motivo.:"), S("Total Geral")),
              (QStringList{S("Motivo.:"), S("58 | BETO | 05/06/2030"), S("Total Parcial de Pacientes: | 1"), S("Motivo.: | CONSULTA"),
                           S("59 | CAIO | 03/06/2030"), S("Total Parcial de Pacientes: | 1"), S("Motivo.: | EXAMES"),
                           S("57 | ANA | 02/01/1980 | 3333-1111 | 03/06/2030"), S("57 | ANA | 02/01/1980 | 3333-1111 | 05/06/2030"),
                           S("Total Parcial de Pacientes: | 2")}))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(S("Total Geral de Pacientes: | 4")));
}

// The van's group shows the two orders: by name ANA, ANA, BETO, CAIO; by date ANA and CAIO of 3
// June, then ANA and BETO of 5 June. ANTONIO's two passengers travel on one day, so both orders
// give the same names.
TEST_F(RelTransportePacientesTest, EveryBreakGroupsItsColumnAndOrdersInsideByNameOrDate)
{
    struct Caso {
        int quebra, ordem;
        const char* cabecalho;
        QStringList pacientes;   // rows of the first group, in order
    };
    for (const Caso& c : {Caso{1, 0, "Especialidade.:", {S("BETO")}},
                          Caso{4, 0, "Motorista.: | ANTONIO", {S("ANA"), S("CAIO")}},
                          Caso{4, 1, "Motorista.: | ANTONIO", {S("ANA"), S("CAIO")}},
                          Caso{3, 0, "Veículo.: | VAN BRANCA", {S("ANA"), S("ANA"), S("BETO"), S("CAIO")}},
                          Caso{3, 1, "Veículo.: | VAN BRANCA", {S("ANA"), S("CAIO"), S("ANA"), S("BETO")}}}) {
        SCOPED_TRACE(testing::Message() << c.quebra << " " << c.ordem);
        const auto doc = imprime({.quebra = c.quebra, .ordem = c.ordem});
        ASSERT_NE(doc, nullptr);
        const QStringList t = trecho(doc->text(), S(c.cabecalho), S("Total Parcial"));
        ASSERT_FALSE(t.isEmpty()) << doc->text().toStdString();
        // trecho accepts a longer line with the same start, so the exact heading is checked too;
        // for speciality this proves that the nameless group is the first.
        EXPECT_EQ(t.first(), S(c.cabecalho));
        QStringList nomes;
        // The first line is the heading; in the others the patient's code is cell 0 and the name
        // cell 1.
        for (const QString& l : t.mid(1)) nomes << l.section(S(" | "), 1, 1);
        EXPECT_EQ(nomes, c.pacientes);
    }
}

// Vehicle 2 does have trip 12 in June, but it carries nobody. Both the summary and the list must
// treat that as no data.
TEST_F(RelTransportePacientesTest, TripsWithoutPassengersGiveNothingToPrint)
{
    for (int quebra : {0, 3}) {
        SCOPED_TRACE(quebra);
        EXPECT_EQ(imprime({.quebra = quebra, .veiculos = S("2")}), nullptr);
        EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir!"));
    }
}

TEST_F(RelTransportePacientesTest, APastedListThatIsNotCodesIsRefusedBeforeAnyQuery)
{
    for (int quebra : {0, 2})
        for (const char* lista : {"1,x", "0;1"}) {
            SCOPED_TRACE(lista);
            EXPECT_EQ(imprime({.quebra = quebra, .motivos = S(lista)}), nullptr);
            EXPECT_TRUE(dialogs->lastText().startsWith(S("Código inválido na lista"))) << dialogs->lastText().toStdString();
        }
    // A range is accepted, and includes both ends: CAIO's motive 0 and ANA's two rows of motive 1
    // make 3, while BETO's motive 9 stays out.
    const auto doc = imprime({.motivos = S("0-1")});
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->text().contains(S("Motivo | Total.: 3")));
}

// Pasted into the vehicle list (not typed): the text goes in and the print
// refuses it naming the filter, instead of printing every vehicle. Typing
// still takes the list characters only.
TEST_F(RelTransportePacientesTest, APasteIsFilteredAndAMalformedListIsRefusedNamingItsFilter)
{
    Tfrm_relatorio_transporte f;
    f.mk_data_inicial->setText(S("01/06/2030"));
    f.mk_data_final->setText(S("30/06/2030"));
    f.rgQuebra->button(0)->setChecked(true);
    f.ck_veiculo->setChecked(true);
    f.edt_veiculo->setFocus();
    // insert() acts like an edit by the user and goes through the filter, which drops the
    // semicolon and the blank.
    f.edt_veiculo->insert(S("1; 2"));
    EXPECT_EQ(f.edt_veiculo->text(), S("12"));   // a paste keeps what typing would
    // setText() bypasses that filter, so the malformed list reaches the print and its own check is
    // put to the test.
    f.edt_veiculo->setText(S("1; 2"));
    RecordingReportOutput saida;
    dialogs->clear();
    f.bt_okClick();
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_EQ(dialogs->lastText(), S("Código inválido na lista: [1; 2].\r\nO filtro \"Veículo\" aceita apenas códigos "
                                     "numéricos separados por vírgula ou faixas como 3-6."));
    // The field is emptied first because the typed keys would be added to the old text. Of these
    // keys the digits, the comma and the hyphen survive.
    f.edt_veiculo->clear();
    QTest::keyClicks(f.edt_veiculo, S("1a;,2-x3"));
    EXPECT_EQ(f.edt_veiculo->text(), S("1,2-3"));
}

// The final date is 5 June and the initial one 20 June, so leaving the field must pull the initial
// date back.
TEST_F(RelTransportePacientesTest, LeavingTheFinalDateBeforeTheInitialCopiesIt)
{
    Tfrm_relatorio_transporte f;
    f.mk_data_inicial->setText(S("20/06/2030"));
    f.mk_data_final->setText(S("05/06/2030"));
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    // The form is never shown, so the loss of focus is sent by hand. sendEvent() delivers it
    // before returning, which lets the event live on the stack.
    QCoreApplication::sendEvent(f.mk_data_final, &saida);
    EXPECT_EQ(f.mk_data_inicial->text(), S("05/06/2030"));
}

TEST_F(RelTransportePacientesTest, TheCalendarButtonsWriteTheChosenDate)
{
    // The picker is modal: it is answered from inside its own loop.
    const auto escolhe = [](const QDate& data) {
        // The timer is queued before the click and fires in the picker's event loop, while click()
        // is still waiting. The date is captured by value because the parameter is gone by then.
        QTimer::singleShot(0, [data] {
            auto* p = qobject_cast<TFrmPickDate*>(QApplication::activeModalWidget());
            ASSERT_NE(p, nullptr);
            // The date must be chosen before accept(), which closes the picker and lets click()
            // return.
            p->CldCalendario->setSelectedDate(data);
            p->accept();
        });
    };
    Tfrm_relatorio_transporte f;
    escolhe(QDate(2030, 6, 3));
    f.spbtnPesqInic->click();
    EXPECT_EQ(f.mk_data_inicial->text(), S("03/06/2030"));
    // The second form is tried with the button of the final date, so both ends of a period are
    // covered across the two reports.
    Tfrm_relatorio_viagem_tr v;
    escolhe(QDate(2030, 7, 9));
    v.spbtnPesqTerm->click();
    EXPECT_EQ(v.mk_data_final->text(), S("09/07/2030"));
}
