// Two workstations register new professionals at the same time through a
// Firebird server on loopback, both proposing the same code: each is stored
// under its own code, with its own activities, schedule, slots, procedures
// and team links.
#include "FbServer.h"
#include "TestDb.h"

#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UServidor.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTextStream>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// The server lives for the whole suite, while each test gets its own folder, database copy,
// settings and data modules. The form works through the modules; the second workstation is just
// one more connection to the same main database.
class ServidorConcorrenciaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        servidor = new FbServer;
        QString erro;
        // The reason is only kept here; SetUp asserts on it, so each test fails with the server's
        // own message instead of a connection error further on.
        if (!servidor->inicia(&erro)) erroServidor = erro;
    }
    static void TearDownTestSuite()
    {
        delete servidor;
        servidor = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(erroServidor.isEmpty()) << "servidor Firebird: " << erroServidor.toStdString();
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        const auto arquivos = TestDb::copyInto(dir->path());
        principal = arquivos.first;
        dialogs = std::make_unique<ScriptedDialogs>();
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: [" << r.caption.toStdString() << "] " << r.text.toStdString();
        };
        const QString programa = dir->path() + QStringLiteral("/programa");
        QDir().mkpath(programa);
        // Set before the user and password are stored, so that they go to the test's folder and
        // not to the settings of the machine.
        qputenv("MORVEXA_CONFIG_DIR", (dir->path() + QStringLiteral("/config")).toUtf8());
        TConfigLocal::SetValue(QStringLiteral("usuario_banco"), servidor->usuario());
        TConfigLocal::SetValue(QStringLiteral("senha_banco"), servidor->senha());
        TdmConexao::SetPastaPrograma(programa);
        QFile ini(programa + QStringLiteral("/Morvexa.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        QTextStream out(&ini);
        // Both addresses come from the server object, so the program connects through the server
        // and a second connection can work on the same data. The first is the main database, the
        // second the log.
        out << "[TBODbxFirebird]\n"
            << "database=" << servidor->endereco(arquivos.first) << "\n"
            << "databLOG=" << servidor->endereco(arquivos.second) << "\n"
            << "database_port=" << servidor->porta() << "\n";
        // Closing writes out what the text stream still buffers; DataModuleCreate needs the whole
        // file.
        ini.close();
        // Both objects are reached from here on through the globals dmGeral and dmConexao, and
        // TearDown deletes them.
        new TdmGeral;
        new TdmConexao;
        ASSERT_TRUE(dmConexao->DataModuleCreate());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->Administrador = true;
        dmGeral->DataSessao = QDate(2024, 3, 1);
        auto& c = dmConexao->SQLConexao;
        // The rows that preenche and gravaOutraEstacao refer to by code: unit 1, speciality 1, CBO
        // 225125, team 5 and the procedure. The unit is open from 07:00 to 18:00, so the slot from
        // 08:00 to 12:00 fits.
        const QStringList sql = {
            "insert into ups (cod, nfan, ativo, hia, hfa) values (1, 'UBS CENTRO', 'S', '07:00', '18:00')",
            "insert into atividadesp (cod, nome) values (1, 'CLINICO GERAL')",
            "insert into cbo (codigo, descricao, ativo, importado_sia) values ('225125', 'MEDICO CLINICO', 'S', 'S')",
            "insert into equipe (cod, descricao, unidade, ativo) values (5, 'ESF AZUL', 1, 'S')",
            "insert into procednovo (codigo, nome, ativo) values ('0301010064', 'CONSULTA MEDICA', 'S')",
        };
        for (const QString& s : sql) c.execute(s);
    }
    void TearDown() override
    {
        form.reset();
        // No event loop runs here, so objects waiting on deleteLater are destroyed by hand while
        // the modules they may use still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete dmConexao;
        delete dmGeral;
        dialogs.reset();
        dir.reset();
    }

    // Everything a professional carries, typed into the window; the council
    // registration of the activity repeats the name, so every row can be told apart.
    void preenche(const QString& nome)
    {
        form->dbedtNome->setText(nome);
        // setText doesn't emit textEdited, which Qt keeps for typing, so the signal is sent by
        // hand.
        Q_EMIT form->dbedtNome->textEdited(nome);
        form->edtCodUnid->setText(QStringLiteral("1"));
        form->edtCodEsp->setText(QStringLiteral("1"));
        form->edtCBO->setText(QStringLiteral("225125"));
        form->edtCBOExit();
        form->edtCHAmb->setText(QStringLiteral("20"));
        form->edtReg->setText(nome);
        // The activity has to be in the list first: the schedule and procedure tabs then pick it
        // as entry 0 of their combos.
        form->btnMaisAtivClick();
        form->cbGradeEscala->setCurrentIndex(0);
        form->cbGradeEscalaChange();
        form->edtAdmissao->SetDateText(QStringLiteral("01/01/2024"));
        form->cbDia->setCurrentText(QStringLiteral("Segunda-Feira"));
        form->edtQuant->setText(QStringLiteral("10"));
        form->edtHoraIni->setText(QStringLiteral("08:00"));
        form->edtHoraFim->setText(QStringLiteral("12:00"));
        form->edtDtIniEscala->SetDateText(QStringLiteral("01/02/2024"));
        form->IncluiHorario();
        form->cbAtivProced->setCurrentIndex(0);
        form->edtProced->setText(QStringLiteral("0301010064"));
        form->edtProcedExit();
        form->btnMaisProcedClick();
        form->tabEquipesShow();
        // Showing the tab fills the units and choosing a unit fills its teams, so these calls
        // can't change places.
        form->cbUnidEquipe->setCurrentIndex(0);
        form->cbUnidEquipeChange();
        form->cbEquipe->setCurrentIndex(0);
        form->btnMaisEquipeClick();
    }

    static inline FbServer* servidor = nullptr;
    static inline QString erroServidor;
    std::unique_ptr<QTemporaryDir> dir;
    QString principal;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TfrmServidor> form;
};

// The other workstation: the next free code and the professional with all his
// rows in one transaction, again under the next code when it was taken.
void gravaOutraEstacao(DbConnection& c, const QString& nome)
{
    for (int tentativa = 0; tentativa < 50; ++tentativa) {
        // A new transaction for each attempt, so that the next max(cod) can see the code the
        // winner has committed meanwhile. A failed attempt never reaches commit.
        auto tr = c.startTransaction();
        try {
            // An empty table gives 0 + 1 = 1. With 3 as the highest code both workstations propose
            // 4; the one that loses starts over, reads 4 and takes 5.
            const qint64 cod = tr->selectValue(QStringLiteral("select coalesce(max(cod), 0) + 1 from funcionarios")).toLongLong();
            // Firebird generators work outside transactions: two workstations don't draw the same
            // value, and a failed attempt just leaves a gap.
            const qint64 grade = tr->nextGeneratorValue(QStringLiteral("GEN_GRADE_HORARIO_ID"));
            tr->execute(QStringLiteral("insert into funcionarios (cod, nome, ativo) values (?, ?, 'S')"), {cod, nome});
            tr->execute(QStringLiteral("insert into funcesp (codfunc, codesp, unid, cbo, vinc, reg) values (?, 1, 1, '225125', 'V', ?)"),
                        {cod, nome});
            tr->execute(QStringLiteral("insert into grade_horario (cod, med, unid, esp) values (?, ?, 1, 1)"), {grade, cod});
            // comp holds the schedule header's key, not the professional's; the checks of the
            // slots below go through grade_horario for that reason.
            tr->execute(QStringLiteral("insert into funchora (codigo, comp, dia) values (?, ?, 'Segunda-Feira')"),
                        {tr->nextGeneratorValue(QStringLiteral("GEN_FUNCHORA")), grade});
            tr->execute(QStringLiteral("insert into funcproced (cod, med, espec, unid, proced) values (?, ?, 1, 1, '0301010064')"),
                        {tr->nextGeneratorValue(QStringLiteral("GEN_FUNCPROCED")), cod});
            tr->execute(QStringLiteral("insert into equipe2 (codequipe, codfunc) values (5, ?)"), {cod});
            tr->commit();
            return;
        } catch (const DbError& e) {
            // Losing the race shows as a duplicate key or as a lock conflict, depending on how far
            // the other transaction has come. Only these two are tried again; any other error goes
            // up to the caller.
            if (!e.isUniqueViolation() && !e.isDeadlock()) throw;
        }
    }
    throw DbError(QStringLiteral("a outra estação não conseguiu gravar"));
}

} // namespace

TEST_F(ServidorConcorrenciaTest, BothWorkstationsSaveNewProfessionalsAtOnceEachWithItsOwnRows)
{
    const int rodadas = 8;
    std::mutex m;
    std::condition_variable cv;
    int liberadas = 0;
    std::atomic<bool> falhou{false};
    std::string erro;
    std::thread outra([&] {
        try {
            DbConnection c;
            c.open(servidor->params(principal));
            for (int i = 0; i < rodadas; ++i) {
                {
                    std::unique_lock<std::mutex> l(m);
                    // A counter and not a flag, so a release given before this wait isn't lost. If
                    // liberadas is already 3, rounds 0, 1 and 2 run without waiting.
                    cv.wait(l, [&] { return liberadas > i; });
                }
                gravaOutraEstacao(c, QStringLiteral("B %1").arg(i));
            }
        } catch (const std::exception& e) {
            // An exception leaving the thread would end the program, so it is noted here and
            // checked after the join. erro needs no lock, as the main thread reads it only then.
            falhou = true;
            erro = e.what();
        }
    });

    form = std::make_unique<TfrmServidor>();
    form->FormStyle = TfrmCustomBase::fsNormal;
    form->show();
    QApplication::setActiveWindow(form.get());
    for (int i = 0; i < rodadas; ++i) {
        const QString nome = QStringLiteral("A %1").arg(i);
        // Filled before the release, so that only the save itself competes with the other
        // workstation.
        preenche(nome);
        {
            // The other workstation saves the same moment, proposing the same code.
            std::lock_guard<std::mutex> l(m);
            ++liberadas;
        }
        cv.notify_all();
        // Odd rounds hold the form back for 20 ms, which gives the other workstation time to
        // commit first; even rounds save at once. Both orders of the race get their chance.
        if (i % 2 == 1) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        form->btnGravarClick();
        ASSERT_TRUE(dmConexao->SQLConexao.selectValue(QStringLiteral("select cod from funcionarios where nome = ?"), {nome}).isValid())
            << nome.toStdString() << ": " << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    }
    outra.join();
    ASSERT_FALSE(falhou) << erro;

    auto& c = dmConexao->SQLConexao;
    const auto conta = [&c](const char* sql) { return c.selectValue(QString::fromUtf8(sql)).toInt(); };
    // 8 rounds on 2 workstations make 16 professionals, each of whom must have a code of his own.
    EXPECT_EQ(conta("select count(distinct cod) from funcionarios"), 2 * rodadas);
    // Every row hangs on the professional whose name it carries, one of each per professional.
    EXPECT_EQ(conta("select count(*) from funcesp e join funcionarios f on f.cod = e.codfunc and f.nome = e.reg"), 2 * rodadas);
    // The joined count and the plain count must both be 16: the first shows that the rows hang
    // right, the second that no stray row is left from a failed attempt. The other tables are
    // checked in much the same way.
    EXPECT_EQ(conta("select count(*) from funcesp"), 2 * rodadas);
    EXPECT_EQ(conta("select count(distinct g.med) from grade_horario g join funcionarios f on f.cod = g.med"), 2 * rodadas);
    EXPECT_EQ(conta("select count(*) from grade_horario"), 2 * rodadas);
    EXPECT_EQ(conta("select count(*) from funchora h join grade_horario g on g.cod = h.comp join funcesp e on e.codfunc = g.med"),
              2 * rodadas);
    EXPECT_EQ(conta("select count(distinct p.med) from funcproced p join funcionarios f on f.cod = p.med"), 2 * rodadas);
    EXPECT_EQ(conta("select count(*) from funcproced"), 2 * rodadas);
    EXPECT_EQ(conta("select count(distinct codfunc) from equipe2 q join funcionarios f on f.cod = q.codfunc"), 2 * rodadas);
    EXPECT_EQ(conta("select count(*) from equipe2"), 2 * rodadas);
}

// The code shown was taken by the other workstation before the save: the
// professional goes in under the next code with all his rows, and the user is
// told which code he got, as in the other registers.
TEST_F(ServidorConcorrenciaTest, AShownCodeTakenMeanwhileIsToldWithTheCodeTheProfessionalGot)
{
    form = std::make_unique<TfrmServidor>();
    form->FormStyle = TfrmCustomBase::fsNormal;
    form->show();
    QApplication::setActiveWindow(form.get());
    // The code proposed for the new record, still unsaved, so another connection can take it.
    const qint64 mostrado = form->dbedtCod->text().toLongLong();
    ASSERT_GT(mostrado, 0);
    preenche(QStringLiteral("A PRIMEIRO"));
    {
        DbConnection outra;
        outra.open(servidor->params(principal));
        // Runs and commits in this same thread, so the loss of the code is certain here and not a
        // matter of timing.
        gravaOutraEstacao(outra, QStringLiteral("B OUTRA ESTACAO"));
    }
    auto& c = dmConexao->SQLConexao;
    ASSERT_EQ(c.selectValue(QStringLiteral("select cod from funcionarios where nome = 'B OUTRA ESTACAO'")).toLongLong(), mostrado);
    // Drops whatever filling the form brought up, because the whole list of messages is compared
    // after the save.
    dialogs->clear();
    form->btnGravarClick();

    const qint64 gravado = c.selectValue(QStringLiteral("select cod from funcionarios where nome = 'A PRIMEIRO'")).toLongLong();
    EXPECT_EQ(gravado, mostrado + 1);
    EXPECT_EQ(dialogs->texts(),
              QStringList{QStringLiteral("O código %1 foi usado por outro usuário.\r\nO registro foi gravado com o código %2.")
                              .arg(mostrado)
                              .arg(mostrado + 1)});
    EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from funcesp where codfunc = ? and reg = 'A PRIMEIRO'"), {gravado}).toInt(), 1);
    EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from grade_horario where med = ?"), {gravado}).toInt(), 1);
    EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from funcproced where med = ?"), {gravado}).toInt(), 1);
    EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from equipe2 where codfunc = ?"), {gravado}).toInt(), 1);
    // The other workstation's professional keeps only his own rows.
    EXPECT_EQ(c.selectValue(QStringLiteral("select count(*) from funcesp where codfunc = ?"), {mostrado}).toInt(), 1);

    // A code still free when saved is stored as shown, without a word.
    dialogs->clear();
    // After the save the form stands on the next new record; its proposal is read before anything
    // is typed.
    const qint64 proximo = form->dbedtCod->text().toLongLong();
    preenche(QStringLiteral("A SEGUNDO"));
    form->btnGravarClick();
    EXPECT_EQ(c.selectValue(QStringLiteral("select cod from funcionarios where nome = 'A SEGUNDO'")).toLongLong(), proximo);
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
}
