// Patient merges: the batch window, the individual window and the procedure
// both use, also from two workstations at once.
#include "EstacaoServidor.h"
#include "TestDb.h"
#include "FalhaComando.h"

#include "UAjusteManualPac.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UUnifica_PacLote.h"
#include "ReportPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <thread>

namespace {

// Every column that holds a patient code and must follow a merge.
const QList<QPair<QString, QString>> kReferencias = {
    {"ATENDNOVO", "PAC"}, {"AUTORR", "CODPA"}, {"DISTRIB", "CODPA"}, {"DISTRIBMAT", "CODPA"},
    {"EMPEQUIP", "CODPA"}, {"LISTA_ESPERA", "PAC"}, {"LISTA_EXAME", "PAC"}, {"RESXPAC", "CODPAC"},
    {"BPAINDIV1", "PAC"}, {"CMIAGENDA", "PAC_COD"}, {"SEMRESERVA", "CODPAC"}, {"AGENDA_CONSULTA", "PAC"},
    {"AGENDA_EXAME", "PACIENTE"}, {"CENTRALAGENDA", "PAC"}, {"LAUDOINTHOSP", "PACIENTE"}, {"VACINA_HIS", "CODPAC"},
    {"AS_FAMILIA2", "PESSOA_COD"}, {"CABMVBENEFICIO", "CODIGO_PACIENTE"}, {"REQUISICAO_EXAME", "COD_PACIENTE"},
    {"PACMED", "CODPA"}, {"AS_PACIENTE", "COD"}, {"PACIENTESXPROGRAMAS", "CODI_PACIENTE"}, {"PACXALE", "PAC"},
    {"PACXDOE", "PAC"}, {"FAMILIA2", "CODPESSOA"}, {"PACIENTE_CONVENIO", "PACIENTE_COD"},
    {"PACIENTE_GRUPO", "COD_PACIENTE"}};

// The columns of kReferencias whose table this database has (CMI bookings
// and exam requests come with subsystems of their own).
QList<QPair<QString, QString>> referenciasDoBanco(DbConnection& db)
{
    // The result keeps the order of kReferencias. A table counts as present when the catalogue
    // query returns a row; with no row the variant is invalid and the pair is left out, so later
    // loops never name a table that would fail to prepare.
    QList<QPair<QString, QString>> r;
    for (const auto& ref : kReferencias)
        if (db.selectValue(QStringLiteral("select 1 from rdb$relations where rdb$relation_name = ?"), {ref.first}).isValid())
            r << ref;
    return r;
}

// One row of the table with the column set to the value; every other
// required column gets a value of its type (numbers unique per call).
void insere(DbConnection& db, const QString& tabela, const QVariantMap& valores)
{
    // The counter outlives the call, so the first row gets 1001 and the next 1002. All generated
    // numbers in one row are the same, which keeps required keys from colliding between rows and
    // stays well above the small patient codes the tests use.
    static int seq = 1000;
    ++seq;
    // A column is required when it, or failing that its domain, carries the null flag. Columns
    // with a default of their own are left out because the insert may omit them. The trim matters:
    // catalogue names come padded with blanks and would otherwise miss the keys of the caller's
    // map.
    const auto obrigatorias = db.select(
        QStringLiteral("select trim(rf.rdb$field_name), f.rdb$field_type, f.rdb$field_length from rdb$relation_fields rf "
                       "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source where rf.rdb$relation_name = ? "
                       "and coalesce(rf.rdb$null_flag, f.rdb$null_flag, 0) = 1 and rf.rdb$default_source is null"),
        {tabela});
    // The caller's values go in first and win; the loop fills only the names still absent.
    QVariantMap linha = valores;
    for (const auto& c : obrigatorias) {
        const QString nome = c.at(0).toString();
        if (linha.contains(nome)) continue;
        switch (c.at(1).toInt()) {
        // Text columns shorter than 4 get one letter because the counter already has four digits:
        // 1001 fits a length of 4 but not of 3.
        case 14: case 37: linha[nome] = c.at(2).toInt() < 4 ? QStringLiteral("S") : QString::number(seq); break;
        case 12: linha[nome] = QDate(2020, 1, 1); break;
        case 13: linha[nome] = QTime(8, 0); break;
        case 35: linha[nome] = QDateTime(QDate(2020, 1, 1), QTime(8, 0)); break;
        case 261: linha[nome] = QStringLiteral("x"); break;
        default: linha[nome] = seq; break;
        }
    }
    // One marker per column. A QVariantMap yields keys and values in the same key order, so the
    // names and the bound values line up: CODPA and QUANT give "(CODPA, QUANT) values (?, ?)".
    QStringList marcas(linha.size(), QStringLiteral("?"));
    db.execute(QStringLiteral("insert into ") + tabela + QStringLiteral(" (") + linha.keys().join(QStringLiteral(", "))
                   + QStringLiteral(") values (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
               linha.values());
}

// Every patient gets the same birth date, so a search by birth date never separates two of them.
// The name and the mother's name are what the tests vary to form groups.
void paciente(DbConnection& db, qint64 cod, const QString& nome, const QString& mae)
{
    db.execute(QStringLiteral("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES, NASC_PACIENTES) "
                              "values (?, ?, ?, '1980-05-05')"),
               {cod, nome, mae});
}

// A patient referenced from every table; the child lists hold medicine 10,
// program 5, allergy 7, disease 8, agreement 3 and group 2 for each one.
void referencias(DbConnection& db, qint64 cod)
{
    // The fixed child codes make any two patients collide on the same medicine, program or group,
    // which is the hard case of a merge. The other values carry the patient's own code, so a
    // surviving row tells whose it was: after merging 2 into 1, a QUANT of 1 means the kept
    // patient's row stayed.
    for (const auto& [tabela, coluna] : referenciasDoBanco(db)) {
        if (tabela == QLatin1String("PACMED"))
            insere(db, tabela, {{"CODPA", cod}, {"CODMED", 10}, {"QUANT", cod}});
        else if (tabela == QLatin1String("PACIENTESXPROGRAMAS"))
            insere(db, tabela, {{"CODI_PACIENTE", cod}, {"CODI_PROGRAMA", 5}, {"MATRICULA", QString::number(cod)}});
        else if (tabela == QLatin1String("PACXALE"))
            insere(db, tabela, {{"PAC", cod}, {"MED", 7}});
        else if (tabela == QLatin1String("PACXDOE"))
            insere(db, tabela, {{"PAC", cod}, {"DOENCA", 8}});
        else if (tabela == QLatin1String("FAMILIA2"))
            insere(db, tabela, {{"CODPESSOA", cod}, {"CODFAMILIA", int(cod)}});
        else if (tabela == QLatin1String("PACIENTE_CONVENIO"))
            insere(db, tabela, {{"PACIENTE_COD", cod}, {"CONVENIO_COD", 3}, {"MATRICULA", QString::number(cod)}});
        else if (tabela == QLatin1String("PACIENTE_GRUPO"))
            insere(db, tabela, {{"COD_PACIENTE", cod}, {"COD_GRUPO", 2}});
        else if (tabela == QLatin1String("AS_PACIENTE"))
            insere(db, tabela, {{"COD", cod}, {"OCUPACAO", QString::number(cod)}});
        else
            insere(db, tabela, {{coluna, cod}});
    }
}

// Table and column are joined into the text because SQL cannot bind identifiers as parameters;
// only the code is bound. Callers pass names written in this test.
int conta(DbConnection& db, const QString& tabela, const QString& coluna, qint64 cod)
{
    return db.selectValue(QStringLiteral("select count(*) from ") + tabela + QStringLiteral(" where ") + coluna
                              + QStringLiteral(" = ?"),
                          {cod})
        .toInt();
}

// Codes of rows that point at no patient, per table.
QStringList orfaos(DbConnection& db)
{
    // Each table appears at most once, however many bad rows it has, and an empty list means none.
    // A row whose patient column is null counts as well, since the comparison inside "not exists"
    // can never match it.
    QStringList r;
    for (const auto& [tabela, coluna] : referenciasDoBanco(db)) {
        const int n = db.selectValue(QStringLiteral("select count(*) from ") + tabela + QStringLiteral(" t where not exists "
                                     "(select 1 from PACIENTES p where p.CODI_PACIENTES = t.") + coluna + QStringLiteral(")"))
                          .toInt();
        if (n) r << tabela;
    }
    return r;
}

// Fixture for the tests with one workstation. It holds at most one batch window and one individual
// window, and a test opens just the one it needs through abre.
class UnificaPacienteTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal assertion leaves SetUp at once, so dmGeral is not touched when the modules did
        // not start.
        ASSERT_TRUE(startModules());
        // This user code comes back later as the third argument of PR_UNIFICA_PACIENTE and as
        // USUARIO_COD in TROCAPAC.
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // The handler records a failure but does not stop the test. Tests that expect the merge
        // confirmation therefore queue their answer with dialogs->answer before the click.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    void TearDown() override
    {
        // The windows go before the base class tears down. Left to the destructor of the fixture,
        // they would outlive everything ShellTest::TearDown releases.
        lote.reset();
        indiv.reset();
        ShellTest::TearDown();
    }
    // Works for both windows. The style is set before show, and the window is made the active one
    // because Qt gives keyboard focus only inside the active window; the key and focus checks rest
    // on that.
    template <class T>
    void abre(std::unique_ptr<T>& f)
    {
        f = std::make_unique<T>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
    }
    // Column 2 holds the code as text. The blank row between two groups has no items at all, so
    // the null check must come before text(). Returns -1 when the code is not listed.
    int linhaDoCodigo(int cod)
    {
        for (int l = 0; l < lote->strgrdUnifica->rowCount(); ++l)
            if (lote->strgrdUnifica->item(l, 2) && lote->strgrdUnifica->item(l, 2)->text() == QString::number(cod)) return l;
        return -1;
    }
    // Marks a patient as the one to keep, the way a user does: entering column 1 brings up the
    // choice list, whose entry 0 is "Sim". The change handler is called directly after the index
    // is set. A failed assertion here leaves only this helper, and the calling test goes on.
    void mantem(int cod)
    {
        const int l = linhaDoCodigo(cod);
        ASSERT_GE(l, 0);
        lote->strgrdUnifica->setCurrentCell(l, 1);
        ASSERT_TRUE(lote->cboxMarca->isVisible());
        lote->cboxMarca->setCurrentIndex(0);
        lote->cboxMarcaChange();
    }
    std::unique_ptr<TfrmUnifica_PacLote> lote;
    std::unique_ptr<TfrmUnifica_PacIndiv> indiv;
};

} // namespace

// Patients 1 and 2 form one group, 3 and 4 another, and 5 stands alone. Only the first group is
// given a keeper, so everything seen on 3 and 4 afterwards must be unchanged.
TEST_F(UnificaPacienteTest, BatchGroupsByEveryCheckedCriterionAndMergesOnlyTheMarkedGroup)
{
    paciente(db, 1, "JOSE DA SILVA", "MARIA");
    paciente(db, 2, "JOSE DA SILVA", "MARIA");
    paciente(db, 3, "JOSE DA SILVA", "ANA");
    paciente(db, 4, "JOSE DA SILVA", "ANA");
    paciente(db, 5, "JOSE DA SILVA", "RITA");   // no twin: not listed
    referencias(db, 1);
    referencias(db, 2);
    // Medicine 11 exists only for the duplicate, next to medicine 10 that both have, so one merge
    // shows a row that moves and a row that gives way.
    insere(db, QStringLiteral("PACMED"), {{"CODPA", 2}, {"CODMED", 11}, {"QUANT", 5}});
    abre(lote);
    EXPECT_FALSE(lote->btnUnificar->isEnabled());
    // With no criterion checked the search must refuse with a message instead of listing.
    for (QCheckBox* c : {lote->chkNasc, lote->chkMae, lote->chkSUS, lote->chkEnd}) c->setChecked(false);
    lote->btnBuscarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Selecione um critério para a busca."));
    lote->chkMae->setChecked(true);
    lote->chkNasc->setChecked(true);
    lote->btnBuscarClick();
    // The quantity counts patients, not grid rows: four patients plus the blank row between the
    // groups make the five rows checked next.
    EXPECT_EQ(lote->edtQuant->text(), QStringLiteral("4"));
    // Two groups of one name, apart because the mothers differ.
    ASSERT_EQ(lote->strgrdUnifica->rowCount(), 5);
    // The group of mother ANA comes before that of MARIA although its codes are higher, so 3 and 4
    // take rows 0 and 1, row 2 is blank, and 1 starts at row 3.
    EXPECT_EQ(linhaDoCodigo(3), 0);
    EXPECT_EQ(linhaDoCodigo(4), 1);
    EXPECT_EQ(lote->strgrdUnifica->item(2, 2), nullptr);
    EXPECT_EQ(linhaDoCodigo(1), 3);
    EXPECT_EQ(lote->edtNomeMae->text(), QStringLiteral("ANA"));

    // "Marcar" marks the first row of every group, "Desmarcar" takes it back.
    lote->btnMarcarClick();
    EXPECT_EQ(lote->strgrdUnifica->item(0, 1)->text(), QStringLiteral("Sim"));
    EXPECT_EQ(lote->strgrdUnifica->item(1, 1)->text(), QStringLiteral("Não"));
    EXPECT_EQ(lote->strgrdUnifica->item(3, 1)->text(), QStringLiteral("Sim"));
    // The same button does both jobs; its caption returning to "Marcar" shows that it is ready to
    // mark again.
    lote->btnMarcarClick();
    EXPECT_EQ(lote->strgrdUnifica->item(3, 1)->text(), QStringLiteral("Não"));
    EXPECT_EQ(lote->btnMarcar->text(), QStringLiteral("Marcar"));

    // The automatic marks are gone by now, so this is the only keeper in the grid and the group of
    // 3 and 4 has none.
    mantem(1);
    lote->btnUnificarClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("1 pacientes foram unificados")));
    EXPECT_EQ(conta(db, "PACIENTES", "CODI_PACIENTES", 2), 0);
    // Five patients less the one merged away.
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from PACIENTES")).toInt(), 4);
    // The merge leaves one row in TROCAPAC per patient removed: the kept code, the removed code,
    // the user and the moment.
    const auto troca = db.select(QStringLiteral("select SELECIONADO, ELIMINADO, USUARIO_COD, DATA from TROCAPAC"));
    ASSERT_EQ(troca.size(), 1);
    EXPECT_EQ(troca[0][0].toLongLong(), 1);
    EXPECT_EQ(troca[0][1].toLongLong(), 2);
    EXPECT_EQ(troca[0][2].toLongLong(), 1);
    EXPECT_TRUE(troca[0][3].toDateTime().isValid());
    for (const auto& [tabela, coluna] : referenciasDoBanco(db)) {
        EXPECT_EQ(conta(db, tabela, coluna, 2), 0) << tabela.toStdString();
        // At least one, not exactly one: PACMED ends with two rows for patient 1, medicines 10 and
        // 11.
        EXPECT_GE(conta(db, tabela, coluna, 1), 1) << tabela.toStdString();
    }
    EXPECT_TRUE(orfaos(db).isEmpty());
    // Where both had a row the kept patient's stays; what only the duplicate had moves.
    EXPECT_EQ(db.selectValue(QStringLiteral("select QUANT from PACMED where CODPA = 1 and CODMED = 10")).toInt(), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("select QUANT from PACMED where CODPA = 1 and CODMED = 11")).toInt(), 5);
    // CODFAMILIA and OCUPACAO were filled with each patient's own code, so a 1 here proves that
    // the row of patient 1 survived and was not overwritten by that of 2.
    EXPECT_EQ(db.selectValue(QStringLiteral("select CODFAMILIA from FAMILIA2 where CODPESSOA = 1")).toInt(), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("select OCUPACAO from AS_PACIENTE where COD = 1")).toString(), QStringLiteral("1"));
    // Both patients were in program 5; the kept one must end with a single enrolment, not two.
    EXPECT_EQ(conta(db, "PACIENTESXPROGRAMAS", "CODI_PACIENTE", 1), 1);
    // The search ran again: only the other group is left.
    EXPECT_EQ(lote->edtQuant->text(), QStringLiteral("2"));
    EXPECT_EQ(conta(db, "PACIENTES", "CODI_PACIENTES", 4), 1);
}

// Drives the grid by keyboard alone and checks that a group never holds more than one keeper.
TEST_F(UnificaPacienteTest, BatchKeepMarkIsSetWithTheSpaceKeyOnTheCurrentRow)
{
    paciente(db, 1, "JOSE DA SILVA", "MARIA");
    paciente(db, 2, "JOSE DA SILVA", "MARIA");
    paciente(db, 3, "JOSE DA SILVA", "MARIA");
    abre(lote);
    lote->chkSUS->setChecked(false);
    lote->chkEnd->setChecked(false);
    lote->btnBuscarClick();
    ASSERT_EQ(lote->strgrdUnifica->rowCount(), 3);
    // Joins the keep column of the three rows from top to bottom, so one comparison covers the
    // whole group.
    const auto marcas = [this] {
        QStringList r;
        for (int l = 0; l < 3; ++l) r << lote->strgrdUnifica->item(l, 1)->text();
        return r.join(QLatin1Char(','));
    };
    lote->strgrdUnifica->setFocus();
    // The start is column 2 on purpose. Entering column 1 opens the choice list, which takes the
    // focus, and the keys are meant for the grid itself.
    lote->strgrdUnifica->setCurrentCell(0, 2);
    QTest::keyClick(lote->strgrdUnifica, Qt::Key_Down);
    QTest::keyClick(lote->strgrdUnifica, Qt::Key_Space);
    EXPECT_EQ(marcas(), QStringLiteral("Não,Sim,Não"));
    QTest::keyClick(lote->strgrdUnifica, Qt::Key_Down);
    QTest::keyClick(lote->strgrdUnifica, Qt::Key_Space);   // another keeper: the first one's mark goes
    EXPECT_EQ(marcas(), QStringLiteral("Não,Não,Sim"));
    QTest::keyClick(lote->strgrdUnifica, Qt::Key_Space);   // and space again takes it back
    EXPECT_EQ(marcas(), QStringLiteral("Não,Não,Não"));
    // Marks row 2 again, which holds patient 3, so that the merge has a keeper.
    QTest::keyClick(lote->strgrdUnifica, Qt::Key_Space);
    lote->btnUnificarClick();
    // Two patients disappear, yet the message says 1: it counts the groups merged, not the records
    // removed.
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("1 pacientes foram unificados")));
    // list() joins all remaining codes with commas, so "3" alone proves both that 3 stayed and
    // that 1 and 2 are gone.
    EXPECT_EQ(db.selectValue(QStringLiteral("select list(CODI_PACIENTES) from PACIENTES")).toString(), QStringLiteral("3"));
}

// Two groups are marked and the second one fails. Each group has to be a transaction of its own:
// the first stays merged, and nothing of the second may remain.
TEST_F(UnificaPacienteTest, AFailingMergeIsUndoneWholeAndEarlierGroupsStayMerged)
{
    // ANTONIO has the higher codes but sorts before JOSE, so the group of 6 and 7 is merged first
    // and the failure falls on the later one.
    paciente(db, 6, "ANTONIO", "LU");
    paciente(db, 7, "ANTONIO", "LU");
    paciente(db, 3, "JOSE", "ANA");
    paciente(db, 4, "JOSE", "ANA");
    referencias(db, 4);
    // The trigger refuses only the deletion of patient 4, so the procedure fails from inside, at a
    // step of its own work.
    db.execute(QStringLiteral("create trigger TG_TESTE_FALHA for PACIENTES active before delete position 0 as "
                              "begin if (old.CODI_PACIENTES = 4) then exception E_UNIFICA_PACIENTE 'falha de teste'; end"));
    abre(lote);
    lote->chkSUS->setChecked(false);
    lote->chkEnd->setChecked(false);
    lote->btnBuscarClick();
    mantem(6);
    mantem(3);
    lote->btnUnificarClick();
    EsperaFalhaDeComando(dialogs->lastText(), QStringLiteral("falha de teste"),
                         {QStringLiteral("execute procedure PR_UNIFICA_PACIENTE(3, 4, 1)"), QStringLiteral("TG_TESTE_FALHA")});
    // The success message must not appear, even though one group did go through.
    EXPECT_FALSE(dialogs->wasShown(QStringLiteral("pacientes foram unificados")));
    EXPECT_EQ(conta(db, "PACIENTES", "CODI_PACIENTES", 7), 0);
    EXPECT_EQ(conta(db, "PACIENTES", "CODI_PACIENTES", 4), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from TROCAPAC")).toInt(), 1);
    EXPECT_EQ(conta(db, "TROCAPAC", "ELIMINADO", 7), 1);
    // Patient 3 started with no references, so a single row found here would be a leftover of the
    // merge that was undone.
    for (const auto& [tabela, coluna] : referenciasDoBanco(db)) EXPECT_EQ(conta(db, tabela, coluna, 3), 0) << tabela.toStdString();
    EXPECT_EQ(conta(db, "ATENDNOVO", "PAC", 4), 1);
    // The list was searched again after the failure: of the four patients only 3 and 4 still form
    // a group.
    EXPECT_EQ(lote->edtQuant->text(), QStringLiteral("2"));
}

// The failure here comes from a table constraint, not from an exception the procedure raises. The
// grid then shows a general sentence for the user, while the technical detail goes to the error
// log.
TEST_F(UnificaPacienteTest, IndividualMergeRefusedByTheDatabaseShowsItsKindAndLogsTheStatement)
{
    paciente(db, 1, "MARIA", "A");
    paciente(db, 2, "MARIA", "B");
    // Removing patient 2 needs a TROCAPAC row with ELIMINADO = 2, which this constraint rejects.
    db.execute(QStringLiteral("ALTER TABLE TROCAPAC ADD CONSTRAINT CHK_TROCAPAC_TESTE CHECK (ELIMINADO <> 2)"));
    abre(indiv);
    indiv->edtPacMantem->setText(QStringLiteral("1"));
    // Setting the text in code does not move the focus, so the exit handler is called by hand here
    // and in the other individual tests.
    indiv->edtPacMantemExit();
    indiv->edtPacDeleta->setText(QStringLiteral("2"));
    indiv->edtPacDeletaExit();
    indiv->btnMaisClick();
    dialogs->answer(mbYes);
    indiv->btnUnificaClick();
    TClientDataSet* ds = indiv->cdsUnificacao;
    ds->First();
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("Sucesso"))->AsBoolean());
    const QString erro = ds->FieldByName(QStringLiteral("mensagem_erro"))->AsString();
    EXPECT_EQ(erro, QStringLiteral("Um valor informado não é aceito pelo banco de dados."));
    QFile log(TfrmCustomBase::ArquivoErros());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString registrado = QString::fromUtf8(log.readAll());
    // The logged statement shows the actual arguments in the order kept, removed, user, and the
    // constraint's name tells what refused it.
    for (const char* texto : {"execute procedure PR_UNIFICA_PACIENTE(1, 2, 1)", "CHK_TROCAPAC_TESTE"})
        EXPECT_TRUE(registrado.contains(QLatin1String(texto))) << registrado.toStdString();
    EXPECT_EQ(conta(db, "PACIENTES", "CODI_PACIENTES", 2), 1);
}

// One run mixes a good merge, a merge of the patient into itself and an unknown code. Each row
// carries its own result, so one failure does not stop the rows after it.
TEST_F(UnificaPacienteTest, IndividualMergeReportsEachRowAndNeverDeletesTheKeptPatient)
{
    paciente(db, 1, "MARIA", "A");
    paciente(db, 2, "MARIA", "B");
    referencias(db, 2);
    abre(indiv);
    indiv->edtPacMantem->setText(QStringLiteral("1"));
    indiv->edtPacMantemExit();
    EXPECT_EQ(indiv->edtNomePac->text(), QStringLiteral("MARIA"));
    // The first three codes are accepted, even 1, which is the kept patient, and 99, which nobody
    // has; those two fail only when the merge runs. The second 2 is refused on entry, which leaves
    // three records.
    for (const char* c : {"2", "1", "99", "2"}) {
        indiv->edtPacDeleta->setText(QLatin1String(c));
        indiv->edtPacDeletaExit();
        indiv->btnMaisClick();
    }
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Paciente já inserido"));
    // Once rows are listed the kept patient can no longer be changed, since all of them refer to
    // that one.
    EXPECT_FALSE(indiv->pnlsubstituto->isEnabled());
    ASSERT_EQ(indiv->cdsUnificacao->RecordCount(), 3);

    dialogs->answer(mbYes);
    indiv->btnUnificaClick();
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("ATENÇÃO! Processo de Unificação concluído, porém ocorreram erros.")));
    TClientDataSet* ds = indiv->cdsUnificacao;
    // The records stand in the order they were entered: 2, then 1, then 99.
    ds->First();
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("Sucesso"))->AsBoolean());
    ds->Next();
    EXPECT_FALSE(ds->FieldByName(QStringLiteral("Sucesso"))->AsBoolean());
    // The text is kept for the clipboard check further down, which must find exactly this message.
    const QString erroProprio = ds->FieldByName(QStringLiteral("mensagem_erro"))->AsString();
    EXPECT_TRUE(erroProprio.contains(QStringLiteral("próprio paciente"))) << erroProprio.toStdString();
    ds->Next();
    EXPECT_TRUE(ds->FieldByName(QStringLiteral("mensagem_erro"))->AsString().contains(QStringLiteral("não está cadastrado")));
    EXPECT_EQ(conta(db, "PACIENTES", "CODI_PACIENTES", 1), 1);
    EXPECT_EQ(conta(db, "PACIENTES", "CODI_PACIENTES", 2), 0);
    EXPECT_TRUE(orfaos(db).isEmpty());
    // The merge can be run again for the failed rows, but no further patients can be added to this
    // list.
    EXPECT_TRUE(indiv->btnUnifica->isEnabled());
    EXPECT_FALSE(indiv->btnMais->isEnabled());
    EXPECT_FALSE(indiv->dbgrdUnificacao->isColumnHidden(indiv->IndiceColuna(QStringLiteral("MENSAGEM_ERRO"))));

    // The merge's state column has its header and reads as words.
    QAbstractItemModel* grade = indiv->dbgrdUnificacao->model();
    EXPECT_EQ(grade->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Status"));
    EXPECT_EQ(grade->index(0, 0).data().toString(), QStringLiteral("Unificado"));
    EXPECT_EQ(grade->index(1, 0).data().toString(), QStringLiteral("Erro"));
    EXPECT_EQ(grade->index(2, 0).data().toString(), QStringLiteral("Erro"));
    // A click on the second row, the self-merge, copies its error message to the clipboard and
    // says so.
    indiv->dbgrdUnificacaoCellClick(indiv->dbgrdUnificacao->model()->index(1, 1));
    EXPECT_EQ(QApplication::clipboard()->text(), erroProprio);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Mensagem de erro copiada para área de transferência!"));

    // A second run handles only the rows still not done.
    dialogs->answer(mbYes);
    indiv->btnUnificaClick();
    // Still one record: patient 2 was not processed again, and the two failing rows log nothing.
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from TROCAPAC")).toInt(), 1);
}

namespace {
// Separate fixture because the overlap needs two independent connections to one server database,
// which are opened from servidor and principal.
class UnificaPacienteServidorTest : public EstacaoServidorTest {};
} // namespace

// Two workstations merge A into B and B into C at the same moment: each merge
// is whole or refused whole, and no row is left on a deleted patient.
TEST_F(UnificaPacienteServidorTest, OverlappingMergesFromTwoWorkstations)
{
    if (HasFatalFailure()) return;
    // One connection per thread: a stays with the test's thread, while b is used only inside the
    // second one.
    DbConnection a, b;
    a.open(servidor->params(principal));
    b.open(servidor->params(principal));
    // All three patients hold the same child items, so either merge runs into duplicates as well
    // as plain references.
    for (qint64 p : {1, 2, 3}) {
        paciente(a, p, QStringLiteral("JOAO"), QStringLiteral("M"));
        referencias(a, p);
    }
    // The first holds its merge open while the second starts; then both finish.
    auto ta = a.startTransaction();
    // Patient 1 goes into 2, and the transaction stays open, so patient 2 is being written to
    // while the other side wants to remove it.
    ta->execute(QStringLiteral("execute procedure PR_UNIFICA_PACIENTE(2, 1, 1)"));
    // Written by the thread and read only after join, which makes the value visible without a
    // lock.
    bool okB = false;
    std::thread outra([&] {
        auto tb = b.startTransaction();
        try {
            // Patient 2 goes into 3. Nothing fixes whether this runs before or after the first
            // commit, so both success and a refusal by the database are valid results; the checks
            // below follow okB.
            tb->execute(QStringLiteral("execute procedure PR_UNIFICA_PACIENTE(3, 2, 1)"));
            tb->commit();
            okB = true;
        } catch (const DbError&) {
            tb->rollback();
        }
    });
    ta->commit();
    outra.join();

    // A fresh connection reads what was really committed, independent of the two that did the
    // merges.
    DbConnection v;
    v.open(servidor->params(principal));
    EXPECT_TRUE(orfaos(v).isEmpty()) << orfaos(v).join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(conta(v, "PACIENTES", "CODI_PACIENTES", 1), 0);
    // If the second merge went through, patient 2 is gone and TROCAPAC has two rows; if it was
    // refused, patient 2 remains and there is one row. Any other mix means a merge was half done.
    EXPECT_EQ(conta(v, "PACIENTES", "CODI_PACIENTES", 2), okB ? 0 : 1);
    EXPECT_EQ(v.selectValue(QStringLiteral("select count(*) from TROCAPAC")).toInt(), okB ? 2 : 1);
    // No patient recorded as removed may still exist, whichever way the race went.
    EXPECT_EQ(v.selectValue(QStringLiteral("select count(*) from TROCAPAC t where exists "
                                           "(select 1 from PACIENTES p where p.CODI_PACIENTES = t.ELIMINADO)")).toInt(), 0);
}

// The report is printed without a search and with two patients who are no duplicates of each
// other; both must appear.
TEST_F(UnificaPacienteTest, PrintListsEveryPatientByBirthDate)
{
    // Both have the same birth date and BETO has the lower code, so finding ANA first shows that
    // neither entry order nor code decides between them.
    paciente(db, 1, "BETO", "A");
    paciente(db, 2, "ANA", "B");
    // Created before the click so that the preview is recorded here and its lines can be read.
    RecordingReportOutput saida;
    abre(lote);
    lote->btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const QStringList t = saida.lastPreviewed()->pageLines(0);
    EXPECT_FALSE(t.filter(QStringLiteral("Cadastro de Pacientes Duplicados")).isEmpty());
    EXPECT_LT(t.indexOf(t.filter(QStringLiteral("ANA")).value(0)), t.indexOf(t.filter(QStringLiteral("BETO")).value(0)));
    EXPECT_EQ(t.last(), QStringLiteral("Total de Pacientes: | 2"));
}

// The "Manter" choice made in the cell's list leaves the grid on that cell:
// the list gives the focus back to the grid without moving it on, as a Tab
// would.
TEST_F(UnificaPacienteTest, AChoiceInTheKeepCellLeavesTheGridOnThatCell)
{
    paciente(db, 1, "JOSE DA SILVA", "MARIA");
    paciente(db, 2, "JOSE DA SILVA", "MARIA");
    abre(lote);
    for (QCheckBox* c : {lote->chkNasc, lote->chkSUS, lote->chkEnd}) c->setChecked(false);
    lote->chkMae->setChecked(true);
    lote->btnBuscarClick();
    ASSERT_EQ(lote->strgrdUnifica->rowCount(), 2);
    lote->strgrdUnifica->setFocus();
    // Column 1 of the last row: had the focus moved on as with Tab, the current cell would no
    // longer be this one.
    lote->strgrdUnifica->setCurrentCell(1, 1);
    ASSERT_TRUE(lote->cboxMarca->isVisible());
    ASSERT_TRUE(lote->cboxMarca->hasFocus());
    lote->cboxMarca->setCurrentIndex(0);
    lote->cboxMarcaChange();
    EXPECT_FALSE(lote->cboxMarca->isVisible());
    EXPECT_TRUE(lote->strgrdUnifica->hasFocus());
    // Row and column are checked apart from the focus, because the grid could regain the focus and
    // still have moved to another cell.
    EXPECT_EQ(lote->strgrdUnifica->currentRow(), 1);
    EXPECT_EQ(lote->strgrdUnifica->currentColumn(), 1);
    EXPECT_EQ(lote->strgrdUnifica->item(1, 1)->text(), QStringLiteral("Sim"));
}
