// The units' consultation waiting list: the completion of old rows, the
// filters, the schedule checks (an open-ended schedule serves), adding with
// the next free code, and a booked row never removed.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEspera_Consulta.h"
#include "fCustomBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTableView>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class EsperaConsultaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        dmGeral->DataSessao = QDate(2027, 1, 20);   // a Wednesday
        dmConexao->CodigoUnidade = S("3");
        dmConexao->NomeUnidade = S("POSTO TRES");
        const char* sql[] = {
            "insert into atividadesp (cod, nome, medico) values (10, 'CARDIOLOGIA', 1)",
            "insert into atividadesp (cod, nome, medico) values (20, 'PEDIATRIA', 1)",
            "insert into funcionarios (cod, nome, ativo) values (5, 'DR. CARDOSO', 'S')",
            "insert into pacientes (codi_pacientes, nome_pacientes, fone_pacientes) values (1, 'ANA', '1111')",
            "insert into pacientes (codi_pacientes, nome_pacientes) values (2, 'BRUNO')",
            "insert into pacientes (codi_pacientes, nome_pacientes, falecido) values (3, 'CARLOS', 'S')",
            // Cardiology on Wednesdays, with no end; paediatrics ended last year.
            "insert into grade_horario (cod, med, unid, esp, inicio) values (1, 5, 3, 10, '2026-01-01')",
            "insert into funchora (codigo, comp, dia, quant, hora, ativo) values (1, 1, 'Quarta-Feira', 5, '08:00', 1)",
            "insert into grade_horario (cod, med, unid, esp, inicio, final) values (2, 5, 3, 20, '2025-01-01', '2026-06-30')",
            "insert into funchora (codigo, comp, dia, quant, hora, ativo) values (2, 2, 'Quarta-Feira', 5, '08:00', 1)",
            // An old row naming only a schedule, one whose schedule is gone, a booked one, a waiting one.
            "insert into lista_espera (cod, pac, data, agendado, comp) values (1, 1, '2027-01-20', 'NÃO', 1)",
            "insert into lista_espera (cod, pac, data, agendado, comp) values (2, 1, '2027-01-20', 'NÃO', 99)",
            "insert into lista_espera (cod, pac, unid_cod, espec_cod, data, agendado) values (3, 2, 3, 10, '2027-01-20', 'SIM')",
            "insert into lista_espera (cod, pac, unid_cod, espec_cod, data, agendado) values (4, 2, 3, 10, '2027-01-27', 'NÃO')",
        };
        for (const char* s : sql) db.execute(S(s));
    }
    void TearDown() override
    {
        delete janela.data();
        ShellTest::TearDown();
    }
    TfrmEspera_Consulta* abre()
    {
        janela = new TfrmEspera_Consulta;
        janela->FormStyle = TfrmCustomBase::fsNormal;
        janela->show();
        QApplication::processEvents();
        return janela;
    }
    QStringList codigos()
    {
        QStringList r;
        for (int i = 0; i < janela->cdsEspera->RecordCount(); ++i) r << janela->cdsEspera->RowValue(i, 0).toString();
        return r;
    }
    QPointer<TfrmEspera_Consulta> janela;
};

} // namespace

TEST_F(EsperaConsultaTest, OldRowsFiltersAndTheBookedMark)
{
    abre();
    // The old row got its schedule's doctor, unit and speciality; the other stays.
    const auto r = db.select(S("select med_cod, unid_cod, espec_cod from lista_espera where cod in (1, 2) order by cod"));
    EXPECT_EQ(r[0], (QVariantList{5, 3, 10}));
    EXPECT_TRUE(r[1][2].isNull());
    EXPECT_EQ(janela->lblDiaSemana->text(), S("Quarta-Feira"));
    EXPECT_EQ(codigos(), QStringList{S("1")});   // that date, waiting only
    janela->chkEmEspera->setChecked(false);
    EXPECT_EQ(codigos(), (QStringList{S("1"), S("3")}));
    janela->rbPaciente->setChecked(true);
    EXPECT_EQ(janela->lblQuantidade->text(), S("0"));   // no patient typed
    janela->dbedtCodPac->setText(S("2"));
    janela->dbedtCodPacExit();
    janela->rbEspecial->setChecked(true);
    janela->rbPaciente->setChecked(true);
    EXPECT_EQ(codigos(), (QStringList{S("3"), S("4")}));   // from the date on
    // A booked row is never removed.
    janela->grdEspera->setCurrentIndex(janela->grdEspera->model()->index(0, 0));
    janela->btnItemMenosClick();
    EXPECT_EQ(dialogs->lastText(), S("Não pode ser Removido! Paciente Agendado!"));
    janela->grdEspera->setCurrentIndex(janela->grdEspera->model()->index(1, 0));
    dialogs->answer(mbYes);
    janela->btnItemMenosClick();
    EXPECT_EQ(db.selectValue(S("select count(*) from lista_espera where cod = 4")).toInt(), 0);
}

TEST_F(EsperaConsultaTest, SchedulesOfTheDateAndAdding)
{
    abre();
    // Paediatrics' schedule ended: no doctor that day.
    janela->dbedtCodEspec->setText(S("20"));
    janela->dbedtCodEspecExit();
    EXPECT_EQ(dialogs->lastText(), S("Não Há Medico com Agenda para essa Data!"));
    // Cardiology's open-ended schedule serves.
    dialogs->clear();
    janela->dbedtCodEspec->setText(S("10"));
    janela->dbedtCodEspecExit();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(S("|")).toStdString();
    janela->dbedtCodMed->setText(S("5"));
    janela->dbedtCodMedExit();
    EXPECT_EQ(janela->edtNomeMed->text(), S("DR. CARDOSO"));
    janela->dbedtCodPac->setText(S("3"));
    janela->dbedtCodPacExit();
    EXPECT_EQ(dialogs->lastText(), S("Paciente Inexistente"));
    janela->btnItemMaisClick();
    EXPECT_EQ(dialogs->lastText(), S("Preencher Paciente!"));
    janela->dbedtCodPac->setText(S("1"));
    janela->dbedtCodPacExit();
    janela->btnItemMaisClick();
    const auto r = db.select(S("select cod, pac, unid_cod, espec_cod, med_cod, data, agendado from lista_espera where cod = 5"));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0], (QVariantList{5, 1, 3, 10, 5, QDate(2027, 1, 20), S("NÃO")}));
    EXPECT_TRUE(janela->dbedtCodPac->text().isEmpty());
    // A Saturday asks; No keeps the list and the focus on the date.
    janela->edtData->setText(S("23/01/2027"));
    dialogs->answer(mbNo);
    EXPECT_FALSE(janela->edtDataExit());
    EXPECT_TRUE(dialogs->wasShown(S("Essa Data esta registrada como Fim de Semana, Deseja Continuar o Agendamento?")));
    janela->edtData->setText(S("32/01/2027"));
    EXPECT_FALSE(janela->edtDataExit());
    EXPECT_EQ(dialogs->lastText(), S("Data Inválida!"));
}

// A professional is checked against the speciality: typed first, the code is
// refused with a word and not kept for the row added.
TEST_F(EsperaConsultaTest, AProfessionalTypedBeforeTheSpecialityIsRefused)
{
    abre();
    dialogs->clear();
    janela->dbedtCodMed->setText(S("5"));
    janela->dbedtCodMedExit();
    EXPECT_EQ(dialogs->lastText(), S("Selecionar Especialidade."));
    EXPECT_TRUE(janela->dbedtCodMed->text().isEmpty());
    EXPECT_TRUE(janela->edtNomeMed->text().isEmpty());
    janela->dbedtCodEspec->setText(S("10"));
    janela->dbedtCodEspecExit();
    janela->dbedtCodPac->setText(S("1"));
    janela->dbedtCodPacExit();
    janela->btnItemMaisClick();
    EXPECT_EQ(db.selectValue(S("select espec_cod || '/' || coalesce(med_cod, '') from lista_espera where cod = 5")).toString(),
              S("10/"));
}

// The completion of old rows refused by the database on opening: the clerk
// reads the system's words (a named exception's own), the engine's text goes
// to the error log, and the list is not opened.
TEST_F(EsperaConsultaTest, ARefusedCompletionTellsTheSystemsWordsAndLogsTheEngineText)
{
    db.execute(S("CREATE EXCEPTION E_TESTE_LISTA 'Lista de espera em manutenção'"));
    db.execute(S("CREATE TRIGGER TG_TESTE_LISTA FOR LISTA_ESPERA BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_LISTA; END"));
    dialogs->answerOk();
    abre();
    ASSERT_EQ(dialogs->shown.size(), 1);
    const QString texto = dialogs->lastText();
    EXPECT_EQ(texto, S("Ocorreu uma falha ao completar a lista de espera.\nMensagem: Lista de espera em manutenção"));
    for (const char* cru : {"TG_TESTE_LISTA", "E_TESTE_LISTA", "exception", "update"})
        EXPECT_FALSE(texto.contains(S(cru), Qt::CaseInsensitive)) << texto.toStdString();
    EXPECT_TRUE(db.selectValue(S("select espec_cod from lista_espera where cod = 1")).isNull());
    QFile log(TfrmCustomBase::ArquivoErros());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(S("TG_TESTE_LISTA")));
}
