// The reception window: a new FAA saved whole, the refusals of the patient
// entry and of the save, changes of a saved FAA, the delete mode and the
// callers that drive the window from outside.
#include "RecepcaoFixture.h"

#include "ULogar.h"
#include "UFuncaoLocal.h"
#include "UPaciente_Retorno.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace Recepcao;

namespace {

class RecepcaoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        sessao();
        dmConexao->LogAtivo = true;
        cria(db);
    }
    void TearDown() override
    {
        form.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmRecepcao*>(w)) delete w;
        TfrmRecepcao::AoExibirExclusao = nullptr;
        ShellTest::TearDown();
    }
    TfrmRecepcao* abre()
    {
        form = std::make_unique<TfrmRecepcao>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
        return form.get();
    }
    // A saved FAA of patient pac dated dias days back, doctor 20 with one procedure.
    qint64 faaGravada(int pac, int dias = 0, const char* motivo = "DOR")
    {
        const qint64 cod = db.selectValue(S("SELECT GEN_ID(GEN_ATENDNOVO, 1) FROM RDB$DATABASE")).toLongLong();
        const QDate data = QDate::currentDate().addDays(-dias);
        db.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, HORA, UNID, USU, MOT, MED, MED_CBO, COMP, CARATER_COD) "
                     "VALUES (?, ?, ?, '0900', 1, 1, ?, 20, '225125', ?, 1)"),
                   {cod, pac, data, S(motivo), data.toString(S("yyyyMM")).toInt()});
        db.execute(S("INSERT INTO ATPROCEDNOVO (CODAT, CODPROCED, CODCBO, FUNC) VALUES (?, '0301010064', '225125', 20)"),
                   {cod});
        return cod;
    }
    int conta(const char* sql, const QVariantList& p = {}) { return db.selectValue(S(sql), p).toInt(); }
    QStringList auditorias()
    {
        DbConnection log;
        log.open(TestDb::params(logFile));
        QStringList r;
        for (const auto& l : log.select(S("SELECT CHAVE FROM LOGAR WHERE TABELA = 'AtendNovo' ORDER BY 1"))) r << l[0].toString();
        return r;
    }
    QString mostrado() { return dialogs->texts().join(QLatin1Char('|')); }
    std::unique_ptr<TfrmRecepcao> form;
};

} // namespace

TEST_F(RecepcaoTest, NewFaaShowsTheNextNumberAndIsSavedWholeUnderTheNumberDrawn)
{
    db.execute(S("ALTER SEQUENCE GEN_ATENDNOVO RESTART WITH 41"));
    TfrmRecepcao* f = abre();
    ASSERT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), S("42"));
    EXPECT_EQ(f->cdsAtendNovo->Value(S("DATA")).toDate(), QDate::currentDate());
    EXPECT_EQ(f->cdsAtendNovo->Value(S("COD_LOCAL_ATEND")).toInt(), 1);
    preenche(f, S("10"));
    EXPECT_EQ(f->dbedtNomePac->text(), S("MARIA DA SILVA"));
    EXPECT_EQ(f->edtSexo->text(), S("FEMININO"));
    EXPECT_EQ(f->edtNomeMed->text(), S("DR JOSE"));
    // The doctor's procedures: the default tick, the other unticked.
    ASSERT_EQ(f->cdsProcMed->RecordCount(), 2);
    f->cdsProcMed->First();
    EXPECT_EQ(f->cdsProcMed->Value(S("MARCA")).toString(), S("S"));
    // One conduct item.
    f->cdsCondutaAtend->Append();
    f->cdsCondutaAtend->SetValue(S("COD_ATEND"), f->cdsAtendNovo->Value(S("COD")));
    f->cdsCondutaAtend->SetValue(S("COD_CONDUTA_ATEND"), 1);
    f->cdsCondutaAtend->Post();
    // Another workstation saves first and takes 42.
    db.execute(S("SELECT GEN_ID(GEN_ATENDNOVO, 1) FROM RDB$DATABASE"));
    dialogs->clear();
    f->btnGravarClick();
    ASSERT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO"), 1) << mostrado().toStdString();
    const auto a = db.select(S("SELECT COD, PAC, MOT, MED, MED_CBO, COMP, CARATER_COD, UNID, USU, PLANTAO FROM ATENDNOVO"));
    EXPECT_EQ(a[0][0].toLongLong(), 43);
    EXPECT_EQ(a[0][1].toLongLong(), 10);
    EXPECT_EQ(a[0][2].toString(), S("FEBRE ALTA"));
    EXPECT_EQ(a[0][3].toLongLong(), 20);
    EXPECT_EQ(a[0][4].toString(), S("225125"));
    EXPECT_EQ(a[0][5].toInt(), QDate::currentDate().toString(S("yyyyMM")).toInt());
    EXPECT_EQ(a[0][6].toInt(), 1);
    EXPECT_EQ(a[0][7].toInt(), 1);
    EXPECT_EQ(a[0][8].toInt(), 1);
    EXPECT_FALSE(a[0][9].toString().isEmpty());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATENDNOVO_CONDUTA_ATEND WHERE COD_ATEND = 43"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = 43 AND FUNC = 20 AND CODPROCED = '0301010064'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM MOTIVOS WHERE DESCR = 'FEBRE ALTA'"), 1);
    EXPECT_EQ(auditorias(), QStringList{S("43 - ") + QDate::currentDate().toString(S("dd/MM/yyyy"))});
    // A new FAA follows the save.
    EXPECT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), S("44"));
    EXPECT_TRUE(f->dbedtCodPac->text().isEmpty());
}

TEST_F(RecepcaoTest, OpensByNameAndAnswersThePatientRegistersHandBack)
{
    // The menu and the shell open it by its name.
    TFuncaoConfig::AbreForm(S("frmRecepcao"), 0, 0, 0);
    auto* f = qobject_cast<TfrmRecepcao*>(TFuncaoConfig::LocalizaForm(S("frmRecepcao")));
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->cdsAtendNovo->State(), TDataSetState::dsInsert);
    // The patient register hands a saved patient back to it.
    TRet_Pac::RetornaPaciente(TRet_Pac::OrigemRecepcao, S("13"));
    EXPECT_EQ(f->cdsAtendNovo->Value(S("PAC")).toLongLong(), 13);
    EXPECT_EQ(f->dbedtNomePac->text(), S("JOAO SOUZA"));
    EXPECT_EQ(f->edtSexo->text(), S("MASCULINO"));
    EXPECT_EQ(dmConexao->ChaveHistorico, S("FAA-13"));
    f->cdsAtendNovo->Cancel();
    delete f;
}
