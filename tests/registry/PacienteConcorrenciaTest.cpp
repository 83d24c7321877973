// Two workstations registering new patients at the same time through a
// Firebird server on loopback: each gets its own code in the installation's
// range, each child row stays on its own patient, and a changed code is told.
#include "EstacaoServidor.h"
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UPaciente.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Process and test share one set of modules, so the first workstation is the form on the main
// thread and the second is a thread with a connection of its own. Rows are told apart by name: "A
// n" comes from the form, "B n" from the thread.
class PacienteConcorrenciaTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this test the
        // code below would go on to use modules that may not have been started.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->Administrador = true;
        dmConexao->PrefeituraCidade = QStringLiteral("3550308");
        dmConexao->PrefeituraUF = QStringLiteral("SP");
        auto& c = dmConexao->SQLConexao;
        c.execute(QStringLiteral("INSERT INTO PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) VALUES (10, 'HIPERDIA')"));
        // The same limits are written out in gravaOutraEstacao() and in the final count. Change
        // them together, or the two sides no longer compete for the same codes.
        c.execute(QStringLiteral("UPDATE CONFIG SET FXI = 7000, FXF = 7999"));
        dmGeral->config->Close();
        dmGeral->config->Open();
    }
    void TearDown() override
    {
        form.reset();
        EstacaoServidorTest::TearDown();
    }

    void preenche(TfrmPaciente& f, const QString& nome)
    {
        TClientDataSet* p = f.cdsPaciente;
        p->SetValue(QStringLiteral("NOME_PACIENTES"), nome);
        p->SetValue(QStringLiteral("NMAE_PACIENTES"), QStringLiteral("MAE DE ") + nome);
        p->SetValue(QStringLiteral("NASC_PACIENTES"), QDate(1990, 1, 1));
        p->SetValue(QStringLiteral("SEXO_PACIENTES"), QStringLiteral("M"));
        p->SetValue(QStringLiteral("RACA"), QStringLiteral("1"));
        p->SetValue(QStringLiteral("CODI_BAIRROS"), 1);
        p->SetValue(QStringLiteral("CODI_RUAS"), 1);
        p->SetValue(QStringLiteral("NUME_PACIENTES"), QStringLiteral("1"));
        // No enrolment number is typed, so the program rows of this side keep a null MATRICULA,
        // while the thread stores the name there. The final queries tell the two kinds apart by
        // this.
        f.edtCodPrograma->setText(QStringLiteral("10"));
        f.edtCodProgramaExit();
        f.btnIncluiProgramaClick();
        // The prison carries the patient's own name, so a sentence that landed on another patient
        // shows up in a join.
        f.edtPresidio->setText(nome);
        f.edtDataInicioPena->SetDateText(QStringLiteral("01/01/2020"));
        f.edtDataFimPena->SetDateText(QStringLiteral("31/12/2020"));
        f.AdicionaPena();
    }

    std::unique_ptr<TfrmPaciente> form;
};

// The other workstation: the next code of the range, the patient and his
// program in one transaction, again under the next code when it was taken.
void gravaOutraEstacao(DbConnection& c, const QString& nome)
{
    // Each try opens a new transaction and reads the highest code again, so a code taken meanwhile
    // is seen. An empty range gives 6999 + 1 = 7000. Fifty tries bound the loop, and running out
    // of them is reported as an error.
    for (int tentativa = 0; tentativa < 50; ++tentativa) {
        auto tr = c.startTransaction();
        try {
            const qint64 codigo =
                tr->selectValue(QStringLiteral("select coalesce(max(codi_pacientes), 6999) + 1 from pacientes where "
                                               "codi_pacientes between 7000 and 7999"))
                    .toLongLong();
            tr->execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (?, ?)"), {codigo, nome});
            tr->execute(QStringLiteral("INSERT INTO PACIENTESXPROGRAMAS (CODI_PACIENTE, CODI_PROGRAMA, MATRICULA, EXC) "
                                       "VALUES (?, 10, ?, 0)"),
                        {codigo, nome});
            tr->commit();
            return;
        } catch (const DbError& e) {
            // A taken key and a deadlock are the expected results of two saves meeting, and lead
            // to another try. Other database errors leave the function and fail the test.
            if (!e.isUniqueViolation() && !e.isDeadlock()) throw;
        }
    }
    throw DbError(QStringLiteral("a outra estação não conseguiu gravar"));
}

TEST_F(PacienteConcorrenciaTest, BothWorkstationsSaveNewPatientsAtOnceWithoutLosingOrMixingRows)
{
    const int rodadas = 12;
    std::mutex m;
    std::condition_variable cv;
    // Counts the rounds released so far. A counter, unlike a flag, loses nothing when the form
    // gets several rounds ahead of the thread. It is read and changed under the mutex.
    int liberadas = 0;
    std::atomic<bool> falhou{false};
    std::string erro;
    // The connection is created inside the thread and used only there. Exceptions are caught
    // because one that left the thread function would end the whole process. The text in erro is
    // read only after join(), so it needs no lock.
    std::thread outra([&] {
        try {
            DbConnection c;
            c.open(servidor->params(principal));
            for (int i = 0; i < rodadas; ++i) {
                {
                    std::unique_lock<std::mutex> l(m);
                    // Round i waits until more than i rounds are released: round 0 starts when the
                    // counter reaches 1. The predicate also covers spurious wake-ups and a
                    // notification sent before the wait began.
                    cv.wait(l, [&] { return liberadas > i; });
                }
                gravaOutraEstacao(c, QStringLiteral("B %1").arg(i));
            }
        } catch (const std::exception& e) {
            falhou = true;
            erro = e.what();
        }
    });

    form = std::make_unique<TfrmPaciente>();
    form->FormStyle = TfrmCustomBase::fsNormal;
    form->show();
    QApplication::setActiveWindow(form.get());
    int trocas = 0;
    for (int i = 0; i < rodadas; ++i) {
        // Read before the save, since a successful save moves the box on to the next patient.
        const QString proposto = form->dbedtCodigo->text();
        const QString nome = QStringLiteral("A %1").arg(i);
        preenche(*form, nome);
        {
            // The other workstation saves the same moment, proposed the same code.
            std::lock_guard<std::mutex> l(m);
            ++liberadas;
        }
        cv.notify_all();
        // Odd rounds give the other workstation 30 ms to save first; even rounds save at once, so
        // different orders of the two saves are tried.
        if (i % 2 == 1) std::this_thread::sleep_for(std::chrono::milliseconds(30));
        form->btnGravarClick();
        const QString gravado = dmConexao->SQLConexao
                                    .selectValue(QStringLiteral("select codi_pacientes from pacientes where nome_pacientes = ?"), {nome})
                                    .toString();
        ASSERT_FALSE(gravado.isEmpty()) << nome.toStdString() << ": " << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
        if (gravado != proposto) ++trocas;
    }
    outra.join();
    ASSERT_FALSE(falhou) << erro;

    auto& c = dmConexao->SQLConexao;
    EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from pacientes where codi_pacientes between 7000 and 7999")).toInt(),
              2 * rodadas);
    // The same total with and without the range condition means that no patient was stored outside
    // 7000 to 7999.
    EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from pacientes")).toInt(), 2 * rodadas);
    // Every program row and sentence is on the patient whose name it carries.
    EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from pacientesxprogramas")).toInt(), 2 * rodadas);
    // Only the form stores sentences, so the 12 rounds must give 12 matches by name.
    EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from pacientes p join pacientes_penas pp on pp.paciente_cod = "
                                           "p.codi_pacientes and pp.presidio = p.nome_pacientes"))
                  .toInt(),
              rodadas);
    EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from pacientes p join pacientesxprogramas x on x.codi_paciente = "
                                           "p.codi_pacientes where p.nome_pacientes starting with 'A' and x.matricula is null"))
                  .toInt(),
              rodadas);
    // The 12 rows of the thread, whose MATRICULA repeats the name. With the 12 null ones counted
    // above they make up the 24 program rows.
    EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from pacientes p join pacientesxprogramas x on x.codi_paciente = "
                                           "p.codi_pacientes and x.matricula = p.nome_pacientes"))
                  .toInt(),
              rodadas);
    // Each code this workstation did not keep was told.
    int contados = 0;
    for (const QString& t : dialogs->texts())
        if (t.startsWith(QStringLiteral("Este paciente foi gravado com o código [ "))) ++contados;
    EXPECT_EQ(contados, trocas);
    // Without a single changed code the two sides never collided, and the checks above would have
    // proved little.
    EXPECT_GT(trocas, 0);
}

} // namespace
