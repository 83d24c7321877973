// Workstations through a Firebird server on loopback: eight print every
// stock report at once (this program and seven copies of it, each its own
// process and attachment) and the SQL log keeps its ring of 20 rows; an exit
// report printed while another workstation saves exits agrees with itself;
// so does a stock position printed while another workstation dispenses.
#include "EstacaoServidor.h"

#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "U_rel_medicamento_estoque.h"
#include "U_relatorio_ajuste_inventario.h"
#include "U_relatorio_emprestimo.h"
#include "U_relatorio_equipamento.h"
#include "U_relatorio_implantacao.h"
#include "U_relatorio_requisicao.h"
#include "U_relatorio_saida.h"
#include "U_relatorio_transferencia.h"
#include "U_relatorio_vencimento.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QThread>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

// Waits until the other workstation has committed more than n saves: it is
// at work before a print starts and still after it ends, however slow the
// machine is (a minute at most).
bool salvouMaisQue(const std::atomic<int>& gravadas, int n)
{
    // The deadline turns a stopped or failed workstation into a false result, which the callers
    // assert on, instead of a test that never ends.
    const QDeadlineTimer prazo(60000);
    // The comparison is strict: with n = 0 the loop ends at the first commit, and with n = 37 it
    // needs the 38th.
    while (gravadas.load() <= n) {
        if (prazo.hasExpired()) return false;
        QThread::msleep(2);
    }
    return true;
}

// The literals hold accents, as in "Total Preço", so they are read as UTF-8 before being matched
// with report text or sent as SQL.
QString S(const char* t) { return QString::fromUtf8(t); }

// Environment variable that carries the program folder from the eight-workstation test to the
// processes it starts; the test run there fails at once when it is empty.
const char* const kPastaEstacao = "MORVEXA_ESTACAO_RELATORIOS";

// Gives the reports rows to show. The dated movements fall in March 2019, the period that imprime
// types into the windows. The inventory adjustment is inserted without a date, so its report is
// asked for the days around today instead.
void semeia(DbConnection& db)
{
    const char* comandos[] = {
        "insert into almoxarifados (codi_almoxarifado, nome_almoxarifado) values (1, 'CENTRAL')",
        "insert into almoxarifados (codi_almoxarifado, nome_almoxarifado) values (2, 'FARMACIA NORTE')",
        "insert into orgaoreq (cod, nome) values (1, 'POSTO CENTRO')",
        "insert into unidadesdemedida (codi_unidades, nome_unidades) values (1, 'COMPRIMIDO')",
        "insert into medic (cod, nome, nomeabr, umed, preco, classe) values (1, 'DIPIRONA', 'DIPIRONA', 1, 0.5, 1)",
        "insert into medic (cod, nome, nomeabr, umed, preco, classe) values (2, 'AMOXICILINA', 'AMOXICILINA', 1, 2, 1)",
        "insert into saidas (cod, data, tipomat, orgao, almo) values (1, '2019-03-05', 'Medicamento', 1, 1)",
        "insert into saidas2 (codsai, codpeca, quant) values (1, 1, 3)",
        "insert into reqmed (cod, data, almox, tipo, orgao, vinc) values (1, '2019-03-10', 1, 'Saida', 1, 1)",
        "insert into reqmed2 (cod, codreq, med, quant, atend) values (1, 1, 1, 5, 7)",
        "insert into transfer (cod, data, remet, destin, tipoitens) values (1, '2019-03-01', 1, 2, 'Medicamento')",
        "insert into transfer2 (codtransfer, item, quant) values (1, 1, 2)",
        "insert into estmed (cod, lote, valid, almo, qt) values (1, 'L1', '2019-03-20', 1, 5)",
        "insert into pacientes (codi_pacientes, nome_pacientes) values (10, 'MARIA')",
        "insert into equipa (cod, nome, marca, quant) values (1, 'CADEIRA', 'ACME', 1)",
        "insert into empequip (cod, codequip, codpa, datae, devolv) values (1, 1, 10, '2019-03-02', 0)",
        "insert into hist_ajuste_inventario (cod) values (1)",
        "insert into hist_ajuste_inventario_itens (cod, cod_hist_ajuste_invent, codpeca, lote, validade, almox, tipoestoque, "
        "quant_origem, quant_nova) values (1, 1, 1, 'L1', '2030-01-01', 1, 1, 3, 2)",
        "insert into impl (cod, data, almo, tipop) values (1, '2019-03-04', 1, 'Medicamento')",
        "insert into impl2 (codimpl, codpeca, quant) values (1, 1, 30)",
    };
    for (const char* c : comandos) db.execute(S(c));
}

// Prints every report once; the number of reports that opened a preview,
// and what was shown instead, when anything.
template <class T>
bool imprime(QStringList& falhas, const char* nome, const std::function<void(T&)>& prepara = {})
{
    // A new window for each call, so no date or tick is carried over from an earlier round.
    T f;
    // The date fields are found by object name, so the same code serves windows of different
    // classes, and one without such fields is left as it is.
    for (QLineEdit* e : f.template findChildren<QLineEdit*>()) {
        if (e->objectName() == QLatin1String("mk_data_inicial")) e->setText(S("01/03/2019"));
        if (e->objectName() == QLatin1String("mk_data_final")) e->setText(S("31/03/2019"));
    }
    // Runs after the common dates so that a report can replace them, as the adjustment report
    // does.
    if (prepara) prepara(f);
    // Has to exist before the click, because the preview opened by the click is looked for in it.
    RecordingReportOutput saida;
    f.btnImprimirClick();
    // The emptiness test comes first because back() on an empty list is undefined. A preview
    // without pages counts as a failure too.
    const bool ok = !saida.previewed.empty() && saida.previewed.back()->pageCount() > 0;
    if (!ok) falhas << S(nome);
    return ok;
}

// Adds up the results of imprime, where true counts as 1. The names of failed reports gather in
// falhas, so a short total can be explained in the test's message.
int imprimeTodos(QStringList& falhas)
{
    int n = 0;
    n += imprime<Tfrm_relatorio_saida>(falhas, "saida");
    n += imprime<Tfrm_relatorio_requisicao>(falhas, "requisicao");
    n += imprime<Tfrm_relatorio_transferencia>(falhas, "transferencia");
    n += imprime<Tfrm_relatorio_vencimento>(falhas, "vencimento");
    n += imprime<Tfrm_relatorio_emprestimo>(falhas, "emprestimo");
    n += imprime<Tfrm_relatorio_equipamento>(falhas, "equipamento");
    // One day either side of today replaces March 2019, wide enough to still hold the seeding day
    // if midnight passes during the run.
    n += imprime<Tfrm_relatorio_ajuste_inventario>(falhas, "ajuste", [](Tfrm_relatorio_ajuste_inventario& f) {
        f.mk_data_inicial->setText(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
        f.mk_data_final->setText(QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
    });
    n += imprime<Tfrm_relatorio_implantacao>(falhas, "implantacao");
    return n;
}

// Must equal the number of imprime calls in imprimeTodos. With three rounds, each process is
// expected to count 8 * 3 = 24 previews.
constexpr int kRelatorios = 8;
constexpr int kRodadas = 3;

class RelatoriosServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so without this
        // check the next lines would go on with a fixture that is not ready.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = S("1");
        // A connection of the test's own, used for seeding, bulk rows and reading the SQL log,
        // apart from the one held by dmConexao.
        banco.open(servidor->params(principal));
        semeia(banco);
        // A dialog that was not scripted does not stop a print here; the failure messages quote
        // dialogs->texts() to show what came up.
        dialogs->onUnscripted = [](const TDialogRequest&) {};
    }
    void TearDown() override
    {
        // Closed before the base class tears down what the connection was opened on. GoogleTest
        // calls TearDown even after a failed SetUp, so this can run without an earlier open.
        banco.close();
        EstacaoServidorTest::TearDown();
    }
    DbConnection banco;
};

} // namespace

TEST_F(RelatoriosServidorTest, EightWorkstationsPrintEveryReportAndTheLogKeepsTwentyRows)
{
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (int i = 0; i < 7; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The copy reads this variable and sets it as its own program folder, so that it works in
        // the same place as this process.
        env.insert(QLatin1String(kPastaEstacao), TdmConexao::PastaPrograma());
        p->setProcessEnvironment(env);
        // Standard error is merged into standard output, so readAll returns the counted line and
        // the reason for a failure together.
        p->setProcessChannelMode(QProcess::MergedChannels);
        // The copy runs the same executable, narrowed to one test. That test is disabled so that a
        // normal run skips it, hence the flag that also runs disabled tests.
        p->start(QCoreApplication::applicationFilePath(),
                 {S("--gtest_also_run_disabled_tests"), S("--gtest_filter=EstacaoRelatorios.DISABLED_ImprimeTodos")});
        estacoes.push_back(std::move(p));
    }
    // All seven must be up before this process begins its own rounds, so that the prints overlap.
    for (auto& p : estacoes) ASSERT_TRUE(p->waitForStarted(20000));
    QStringList falhas;
    int aqui = 0;
    for (int r = 0; r < kRodadas; ++r) aqui += imprimeTodos(falhas);
    EXPECT_EQ(aqui, kRelatorios * kRodadas) << falhas.join(S(", ")).toStdString() << dialogs->texts().join(S("|")).toStdString();
    for (auto& p : estacoes) {
        // waitForFinished returns false for a process that has already ended, so a copy that
        // finished early must not be waited for.
        if (p->state() != QProcess::NotRunning) ASSERT_TRUE(p->waitForFinished(240000));
        const QString saida = QString::fromLocal8Bit(p->readAll());
        // The exit code alone is not enough: the copy prints its count without asserting on it, so
        // the next check reads the number.
        EXPECT_EQ(p->exitCode(), 0) << saida.toStdString();
        // The space after the number belongs to the pattern: "IMPRESSOS 24 " is not found in a
        // line that says 240.
        EXPECT_TRUE(saida.contains(QStringLiteral("IMPRESSOS %1 ").arg(kRelatorios * kRodadas))) << saida.toStdString();
    }
    // Read after the seven copies have ended, so their log writes are over. Twenty rows with
    // twenty distinct whole codes between 1 and 20 can only be the codes 1 to 20, with no gap and
    // no duplicate.
    const auto anel = banco.select(S("select count(*), count(distinct cod), min(cod), max(cod) from comandosql"));
    EXPECT_EQ(anel[0][0].toInt(), 20);
    EXPECT_EQ(anel[0][1].toInt(), 20);
    EXPECT_EQ(anel[0][2].toInt(), 1);
    EXPECT_EQ(anel[0][3].toInt(), 20);
}

// Run by the test above in each other workstation's process.
TEST(EstacaoRelatorios, DISABLED_ImprimeTodos)
{
    const QString pasta = qEnvironmentVariable(kPastaEstacao);
    ASSERT_FALSE(pasta.isEmpty());
    // Set before the data modules are created, so that DataModuleCreate already runs with the
    // parent's folder.
    TdmConexao::SetPastaPrograma(pasta);
    ScriptedDialogs dialogos;
    dialogos.onUnscripted = [](const TDialogRequest&) {};
    // The two pointers are not kept here: the objects are reached, and at the end deleted, through
    // the globals dmGeral and dmConexao.
    new TdmGeral;
    new TdmConexao;
    ASSERT_TRUE(dmConexao->DataModuleCreate()) << dmConexao->MotivoFalha.toStdString();
    dmGeral->CodigoUsuario = S("1");
    QStringList falhas;
    int n = 0;
    for (int r = 0; r < kRodadas; ++r) n += imprimeTodos(falhas);
    // The parent searches for this wording, so a change here needs the same change there. The
    // failed names and dialog texts after the count only serve its failure message.
    std::printf("IMPRESSOS %d %s %s\n", n, qPrintable(falhas.join(S(","))), qPrintable(dialogos.texts().join(S("|"))));
    // Standard output is a pipe here and therefore buffered; flushing now gets the count to the
    // parent even if the clean-up below goes wrong.
    std::fflush(stdout);
    // Objects waiting on deleteLater are destroyed now, while both data modules still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete dmConexao;
    delete dmGeral;
}

// Compares figures inside one print, not with a fixed number, because the right total depends on
// how many saves were committed when the report read the database.
TEST_F(RelatoriosServidorTest, ExitReportPrintedWhileAnotherWorkstationSavesExitsAgreesWithItself)
{
    // Enough lines that a print takes a while.
    banco.execute(S("execute block as declare i integer = 0; begin "
                    "while (i < 3000) do begin "
                    "insert into saidas (cod, data, tipomat, orgao, almo) values (1000 + :i, '2019-03-15', 'Medicamento', 1, 1); "
                    "insert into saidas2 (codsai, codpeca, quant) values (1000 + :i, 1 + mod(:i, 2), 1 + mod(:i, 5)); "
                    "i = i + 1; end end"));
    // Both variables are shared between the two threads: para asks the writer to stop, and
    // gravadas tells the test how far it has come.
    std::atomic<bool> para{false};
    std::atomic<int> gravadas{0};
    std::thread outra([&] {
        DbConnection c;
        c.open(servidor->params(principal));
        // Codes start at 100000, clear of the bulk rows, which end at 3999. The date lies inside
        // the printed period, so each commit raises the true total quantity by 4.
        for (qint64 cod = 100000; !para; ++cod) {
            // Header and line share one transaction, so another connection sees both or neither.
            auto tr = c.startTransaction();
            tr->execute(S("insert into saidas (cod, data, tipomat, orgao, almo) values (?, '2019-03-16', 'Medicamento', 1, 1)"), {cod});
            tr->execute(S("insert into saidas2 (codsai, codpeca, quant) values (?, 2, 4)"), {cod});
            tr->commit();
            // Counted after the commit, so a number read by the test stands for saves that are
            // already visible to others.
            ++gravadas;
        }
        c.close();
    });
    // A failed round still stops the other workstation.
    const auto fim = qScopeGuard([&] {
        // The flag goes up before the join, which would otherwise wait for ever. An ASSERT leaves
        // the test early, and destroying a std::thread that was not joined ends the program.
        para = true;
        if (outra.joinable()) outra.join();
    });
    const QRegularExpression detalhe(S("Total Medicamentos: (\\d+) \\| Total Quantidade: (\\d+) \\| Total Preço: ([\\d.,]+)"));
    // Price comes before quantity in this line, the reverse of the detail total, so the capture
    // numbers are swapped when the two are compared.
    const QRegularExpression resumo(S("Total Geral de Med.: \\d+ \\| Total Geral de Preço: ([\\d.,]+) \\| Total Geral da Quantidade : (\\d+)"));
    std::set<QString> totais;
    int ultima = 0;
    for (int i = 0; i < 4; ++i) {
        Tfrm_relatorio_saida f;
        f.mk_data_inicial->setText(S("01/03/2019"));
        f.mk_data_final->setText(S("31/03/2019"));
        RecordingReportOutput saida;
        ASSERT_TRUE(salvouMaisQue(gravadas, ultima)) << "the other workstation saved nothing before the print";
        // Taken just before the click: the wait after it passes at once if a commit landed during
        // the print, and otherwise holds until one does.
        const int antes = gravadas;
        f.btnImprimirClick();
        ASSERT_TRUE(salvouMaisQue(gravadas, antes)) << "the other workstation stopped saving";
        ultima = gravadas;
        ASSERT_FALSE(saida.previewed.empty()) << dialogs->texts().join(S("|")).toStdString();
        const auto& doc = *saida.previewed.back();
        QString d, r;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const QString& l : doc.pageLines(p)) {
                const QString s = l.simplified();
                // Both totals are stored as "quantity/price", so one string comparison covers both
                // figures. A later match replaces an earlier one, and the last total in the
                // document counts.
                if (auto m = detalhe.match(s); m.hasMatch()) d = m.captured(2) + S("/") + m.captured(3);
                if (auto m = resumo.match(s); m.hasMatch()) r = m.captured(2) + S("/") + m.captured(1);
            }
        // Without this, a report in which neither pattern matched would compare two empty strings
        // and pass.
        ASSERT_FALSE(d.isEmpty());
        EXPECT_EQ(d, r) << "round " << i;
        // the lines summed on the page agree too
        qint64 linhas = 0;
        // Rows with eight cells are the ones summed, with the quantity in the sixth. A cell that
        // is not a whole number adds 0.
        for (const QStringList& row : doc.detailRows())
            if (row.size() == 8) linhas += row[5].toLongLong();
        EXPECT_EQ(QString::number(linhas), d.section(QLatin1Char('/'), 0, 0));
        totais.insert(d);
    }
    para = true;
    outra.join();
    EXPECT_GT(totais.size(), 1u);   // the saves went on between the prints
}

TEST_F(RelatoriosServidorTest, StockPositionPrintedWhileAnotherWorkstationDispensesAgreesWithItsLots)
{
    banco.execute(S("insert into prefeitura (nome) values ('PREFEITURA DE SERRA AZUL')"));
    banco.execute(S("insert into pacientes (codi_pacientes, nome_pacientes) values (11, 'JOAO')"));
    // 300 medicines, three lots each over two warehouses.
    banco.execute(S("execute block as declare i integer = 100; begin "
                    "while (i < 400) do begin "
                    "insert into medic (cod, nome, nomeabr, umed, preco, classe) values (:i, 'MEDIC ' || :i, 'MEDIC ' || :i, 1, 1, 1); "
                    "insert into estmed (cod, lote, valid, almo, qt) values (:i, 'A', '2030-01-31', 1, 100000); "
                    "insert into estmed (cod, lote, valid, almo, qt) values (:i, 'B', '2031-01-31', 1, 100000); "
                    "insert into estmed (cod, lote, valid, almo, qt) values (:i, 'A', '2030-01-31', 2, 100000); "
                    "i = i + 1; end end"));
    std::atomic<bool> para{false};
    std::atomic<int> gravadas{0};
    std::thread outra([&] {
        DbConnection c;
        c.open(servidor->params(principal));
        for (qint64 cod = 1000; !para; ++cod) {
            // A dispensing on the printed day: its lines and the balances
            // they take, together; every commit moves that day's position.
            const int med = 100 + int(cod % 300);
            // The lot and its expiry date must form a pair that was seeded, or the update finds no
            // row. Code 1000 gives medicine 100 + 1000 % 300 = 200 with lot B; code 1001 gives
            // medicine 201 with lot A.
            const QString lote = cod % 2 ? S("A") : S("B");
            const QString valid = cod % 2 ? S("2030-01-31") : S("2031-01-31");
            auto tr = c.startTransaction();
            tr->execute(S("insert into distrib (cod, codpa, data, almo) values (?, 11, current_date - 1, 1)"), {cod});
            tr->execute(S("insert into distrib2 (coddistr, codmed, valid, lote, qtd) values (?, ?, ?, ?, 2)"),
                        {cod, med, valid, lote});
            // Takes the same 2 units that the line above records. The warehouse condition matters
            // because lot A with this date also exists in warehouse 2.
            tr->execute(S("update estmed set qt = qt - 2 where cod = ? and lote = ? and valid = ? and almo = 1"), {med, lote, valid});
            tr->commit();
            ++gravadas;
        }
        c.close();
    });
    // A failed round still stops the other workstation.
    const auto fim = qScopeGuard([&] {
        para = true;
        if (outra.joinable()) outra.join();
    });
    // The second capture is the quantity on the medicine's own row; the next pattern takes the
    // total printed below its lots.
    const QRegularExpression medicamento(S("^(\\d+) \\| MEDIC \\d+ \\| COMPRIMIDO \\| 0 \\| (\\d+)$"));
    const QRegularExpression total(S("^Total em Estoque: \\| (\\d+)$"));
    const QString ontem = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    int ultima = 0;
    for (int i = 0; i < 3; ++i) {
        Tfrm_relatorio_estoque_medicamento f;
        f.FormShow(&f);
        f.edtData->setText(ontem);
        f.chkMedicamento->setChecked(true);
        // Exactly the 300 medicines inserted above; medicines 1 and 2 from the common seed stay
        // out.
        f.medicamento.edt->setText(S("100-399"));
        f.chkFinanceiro->setChecked(true);
        // click() also emits the clicked signal, which setChecked does not, so a handler on that
        // signal runs as it would for a user.
        f.chkAnalitico->click();
        RecordingReportOutput saida;
        ASSERT_TRUE(salvouMaisQue(gravadas, ultima)) << "the other workstation dispensed nothing before the print";
        const int antes = gravadas;
        f.btnImprimirClick();
        ASSERT_TRUE(salvouMaisQue(gravadas, antes)) << "the other workstation stopped dispensing";
        ultima = gravadas;
        ASSERT_FALSE(saida.previewed.empty()) << dialogs->texts().join(S("|")).toStdString();
        const auto& doc = *saida.previewed.back();
        int linhas = 0, desiguais = 0;
        // Keeps the last medicine row's quantity until its total line arrives, also across a page
        // break. An untouched medicine shows 3 * 100000 = 300000 in both places, and after one
        // dispensing 299998.
        QString qtd;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const QString& l : doc.pageLines(p)) {
                const QString s = l.simplified();
                if (auto m = medicamento.match(s); m.hasMatch()) qtd = m.captured(2);
                if (auto m = total.match(s); m.hasMatch()) {
                    ++linhas;
                    if (m.captured(1) != qtd) ++desiguais;
                }
            }
        // Proves that the comparison really took place for 300 totals; with no match at all,
        // desiguais would be 0 as well.
        EXPECT_EQ(linhas, 300) << "round " << i;
        EXPECT_EQ(desiguais, 0) << "round " << i;
    }
    para = true;
    outra.join();
}
