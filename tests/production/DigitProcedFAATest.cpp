// Procedures typed on the FAAs after the fact: the add and its refusals, the
// lines taken back, changed and removed, the save with its audit (all lines
// or none), the closed competence, the finish and the deletion.
#include "../attendance/RecepcaoFixture.h"

#include "NoDia.h"
#include "UDigit_ProcedFAA.h"
#include "UPesq_Generica.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Recepcao;

namespace {

class DigitProcedFAATest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        sessao();
        dmConexao->UnidadesPermitidas = S("(1)");
        cria(db);
        // Procedures of individual registration; the second only for the doctor's CBO.
        for (const char* p : {"0301100012", "0214010015"}) {
            db.execute(S("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO) VALUES (?, ?, 'S')"), {S(p), S("PROC ") + S(p)});
            db.execute(S("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO, INIC_VALID) VALUES (?, '02', '2100-01-01')"),
                       {S(p)});
        }
        x("INSERT INTO PROCEDNOVO_CBO (PROCED_COD, COD_CBO) VALUES ('0214010015', '225125')");
        x("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, ATIVO) VALUES (14, 'SEM NASC', 'F', 'S')");
        faa(40, 10, 2);
        faa(41, 10, 1);
    }
    void TearDown() override
    {
        delete form;
        ShellTest::TearDown();
    }
    void x(const char* sql, const QVariantList& p = {}) { db.execute(S(sql), p); }
    void faa(qint64 cod, int pac, int dias, QVariant comp = QVariant())
    {
        db.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, USU, MED, COMP, FINALIZADO) "
                     "VALUES (?, ?, ?, 1, 1, 21, ?, 'N')"),
                   {cod, pac, QDate::currentDate().addDays(-dias), comp});
    }
    TfrmDigit_ProcedFAA* abre()
    {
        form = new TfrmDigit_ProcedFAA;
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form);
        QCoreApplication::processEvents();
        return form;
    }
    // One line typed through the entry fields' exits, then "Item +".
    void linha(const char* prof, const char* cbo, const char* proced, const char* cid = "")
    {
        form->edtCodServ->setText(S(prof));
        form->edtCodServExit();
        form->edtCodCBO->setText(S(cbo));
        form->edtCodCBOExit();
        form->edtCodProced->setText(S(proced));
        form->edtCodProcedExit();
        form->edtCodCID->setText(S(cid));
        form->edtCodCIDExit();
        form->btnMaisClick();
    }
    int conta(const char* sql, const QVariantList& p = {}) { return db.selectValue(S(sql), p).toInt(); }
    void cadeiaDoTeclado();
    int auditorias(const char* operacao)
    {
        DbConnection log;
        log.open(TestDb::params(logFile));
        return log.selectValue(S("SELECT COUNT(*) FROM LOGAR WHERE UPPER(TABELA) = 'ATPROCEDNOVO' AND OPERACAO = ?"),
                               {S(operacao)})
            .toInt();
    }
    QString linhas()
    {
        QStringList r;
        for (const auto& l : db.select(S("SELECT CODAT, FUNC, CODCBO, CODPROCED, COALESCE(CID10, '-') FROM ATPROCEDNOVO "
                                         "ORDER BY CODIGO")))
            r << QStringList{l[0].toString(), l[1].toString(), l[2].toString(), l[3].toString(), l[4].toString()}.join(':');
        return r.join(' ');
    }
    QString status()
    {
        QStringList r;
        for (int i = 0; i < form->cdsProced->RecordCount(); ++i) r << form->Status(i);
        return r.join(',');
    }
    TfrmDigit_ProcedFAA* form = nullptr;
};

} // namespace

TEST_F(DigitProcedFAATest, AddChecksInOrderAndAsksOnADuplicate)
{
    Recepcao::parametro(db, S("CruzaBPA_CBO"), S("N"));
    abre();
    ASSERT_EQ(form->edtProcCod->text(), S("41"));   // the most recent FAA
    EXPECT_EQ(form->edtNomePac->text(), S("MARIA DA SILVA"));
    // Without competence the FAA shows the month of its date.
    EXPECT_EQ(form->mskCompet->text(), QDate::currentDate().addDays(-1).toString(S("MM/yyyy")));
    const struct {
        const char *prof, *cbo, *proced, *cid;
        int resposta;
        const char* mensagem;
        int visiveis;
    } casos[] = {
        {"", "", "", "", 0, "Funcionário inválido", 0},
        {"21", "", "", "", 0, "C.B.O. inválido", 0},
        {"21", "223505", "", "", 0, "Procedimento inválido", 0},
        {"21", "223505", "0301100012", "", 0, "", 1},
        {"21", "223505", "0301100012", "", mbNo, "Procedimento já alocado. Deseja continuar?", 1},
        {"21", "223505", "0301100012", "", mbYes, "Procedimento já alocado. Deseja continuar?", 2},
        {"20", "225125", "0214010015", "", 0, "", 3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        dialogs->clear();
        if (c.resposta) dialogs->answer(c.resposta);
        linha(c.prof, c.cbo, c.proced, c.cid);
        if (*c.mensagem) EXPECT_TRUE(dialogs->wasShown(S(c.mensagem))) << dialogs->texts().join('|').toStdString();
        EXPECT_EQ(form->LinhasVisiveis(), c.visiveis);
    }
    EXPECT_EQ(status(), S("Ins,Ins,Ins"));
    // The production rules decide on the line: the doctor's-only procedure for the nurse,
    // past the entry fields' checks.
    dialogs->clear();
    form->edtCodServ->setText(S("21"));
    form->edtCodServExit();
    form->edtCodCBO->setText(S("223505"));
    form->edtCodCBOExit();
    form->edtCodProced->setText(S("0214010015"));
    form->edtNomeProced->setText(S("PROC 0214010015"));
    form->btnMaisClick();
    EXPECT_TRUE(dialogs->wasShown(S("Cruzamento de CBO e Procedimento não encontrado")));
    EXPECT_EQ(form->LinhasVisiveis(), 3);
    // A patient without a name refuses first.
    form->edtNomePac->clear();
    dialogs->clear();
    linha("21", "223505", "0301100012");
    EXPECT_TRUE(dialogs->wasShown(S("Paciente inválido.")));
    EXPECT_EQ(form->LinhasVisiveis(), 3);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO"), 0);
}

TEST_F(DigitProcedFAATest, SaveWritesTheLinesWithTheirAuditAndTakeBackChangesOrKeepsThem)
{
    abre();
    dialogs->clear();
    linha("21", "223505", "0301100012", "");
    linha("20", "225125", "0214010015", "");
    linha("20", "225125", "0301100012", "");
    form->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(S("Procedimentos da FAA [41] gravados com sucesso.")));
    EXPECT_EQ(linhas(), S("41:21:223505:0301100012:- 41:20:225125:0214010015:- 41:20:225125:0301100012:-"));
    EXPECT_EQ(auditorias("I"), 3);
    EXPECT_EQ(status(), S("   ,   ,   "));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE EXC = 0 AND USUARIO_COD = 1"), 3);

    // The first line taken back and written with another procedure; the second
    // taken back is refused while one is under change.
    form->grdDigProc->setCurrentIndex(form->grdDigProc->model()->index(0, 0));
    form->grdDigProcDblClick();
    EXPECT_EQ(form->LinhasVisiveis(), 2);
    EXPECT_EQ(status(), S("Ret,   ,   "));
    dialogs->clear();
    form->grdDigProcDblClick();
    EXPECT_TRUE(dialogs->wasShown(S("Já existe um Procedimento em alteração")));
    form->edtCodProced->setText(S("0214010015"));
    form->edtCodProcedChange();
    ASSERT_TRUE(form->edtCodProcedExit());
    form->btnMaisClick();
    EXPECT_EQ(status(), S("Alt,   ,   "));
    // The last line removed; another stored line taken back and never written back.
    form->grdDigProc->setCurrentIndex(form->grdDigProc->model()->index(2, 0));
    dialogs->answer(mbYes);
    form->btnMenosClick();
    form->grdDigProc->setCurrentIndex(form->grdDigProc->model()->index(1, 0));
    form->grdDigProcDblClick();
    EXPECT_EQ(form->LinhasVisiveis(), 1);
    form->btnGravarClick();
    EXPECT_EQ(linhas(), S("41:21:223505:0214010015:- 41:20:225125:0214010015:-"));
    EXPECT_EQ(auditorias("A"), 1);
    EXPECT_EQ(auditorias("E"), 1);
    EXPECT_EQ(form->LinhasVisiveis(), 2);

    // A line added and taken back before a save is added again as a new line.
    linha("20", "225125", "0301100012");
    form->grdDigProc->setCurrentIndex(form->grdDigProc->model()->index(2, 0));
    form->grdDigProcDblClick();
    EXPECT_EQ(form->LinhasVisiveis(), 2);
    form->btnMaisClick();
    EXPECT_EQ(status(), S("   ,   ,Ins"));
}

TEST_F(DigitProcedFAATest, RefusedSavesWriteNothingAndKeepTheLinesOnTheirFaa)
{
    Recepcao::parametro(db, S("Avanca_DigProc"), S("S"));
    faa(42, 14, 0);
    abre();
    ASSERT_EQ(form->edtProcCod->text(), S("42"));
    // A patient without birth date: the rules refuse the add, the save refuses too.
    dialogs->clear();
    linha("21", "223505", "0301100012");
    EXPECT_TRUE(dialogs->wasShown(S("Paciente sem data de nascimento cadastrada")));
    EXPECT_EQ(form->LinhasVisiveis(), 0);

    // A failure of the database at the last line stores none of them and no audit.
    dialogs->answer(mbNo);   // nothing to save on leaving FAA 42
    form->btnFirstClick();
    ASSERT_EQ(form->edtProcCod->text(), S("40"));
    x("CREATE TRIGGER TG_TESTE_DIGPROC FOR ATPROCEDNOVO BEFORE INSERT AS BEGIN "
      "IF (NEW.CODPROCED = '0214010015') THEN EXCEPTION EXCEPT_SALDO_INSUFICIENTE; END");
    linha("21", "223505", "0301100012");
    linha("20", "225125", "0214010015");
    dialogs->clear();
    form->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(S("Ocorreu um erro ao salvar os procedimentos.")));
    EXPECT_FALSE(dialogs->wasShown(S("gravados com sucesso")));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO"), 0);
    EXPECT_EQ(auditorias("I"), 0);
    // Still on FAA 40 with both lines pending, whatever the advance flag says.
    EXPECT_EQ(form->edtProcCod->text(), S("40"));
    EXPECT_EQ(status(), S("Ins,Ins"));
    x("DROP TRIGGER TG_TESTE_DIGPROC");
    form->btnGravarClick();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = 40"), 2);
    EXPECT_EQ(auditorias("I"), 2);
    EXPECT_EQ(form->edtProcCod->text(), S("41"));   // a stored save moves on

    // A closed competence refuses the save and the deletion.
    form->btnFirstClick();
    const QString comp = QDate::currentDate().addDays(-2).toString(S("yyyyMM"));
    db.execute(S("INSERT INTO BPANOVO (CODIGO, PROCED, COMP, UNID, EXC) VALUES (1, '0301100012', ?, 1, 3)"), {comp.toInt()});
    linha("20", "225125", "0301100012");
    dialogs->clear();
    form->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(S("Competência do BPA encerrada. Verificar na Gerência.")));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = 40"), 2);
    EXPECT_EQ(status(), S("   ,   ,Ins"));
    dialogs->clear();
    dialogs->answer(mbYes);
    form->btnExcluiClick();
    EXPECT_TRUE(dialogs->wasShown(S("Competência do BPA encerrada. Verificar na Gerência.")));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = 40"), 2);
    // Open again, the deletion takes every line of the FAA with its audit.
    x("DELETE FROM BPANOVO");
    dialogs->answer(mbYes);
    form->btnExcluiClick();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = 40"), 0);
    EXPECT_EQ(auditorias("E"), 2);
}

TEST_F(DigitProcedFAATest, CompetenceOneProfessionalAndTheFinish)
{
    x("INSERT INTO CONSULTANOVO (COD, CODREP) VALUES (1, 40)");
    x("INSERT INTO USUARIOSFUNC (USUARIO, FUNCIONARIO) VALUES (1, 21)");
    abre();
    // The empty competence field entered writes the month of the date to the FAA.
    form->mskCompet->clear();
    form->mskCompetEnter();
    EXPECT_EQ(conta("SELECT COMP FROM ATENDNOVO WHERE COD = 41"),
              QDate::currentDate().addDays(-1).toString(S("yyyyMM")).toInt());
    // The user's one professional is filled in and locked.
    form->edtCodServ->clear();
    form->edtCodServEnter();
    EXPECT_EQ(form->edtCodServ->text(), S("21"));
    EXPECT_TRUE(form->edtCodServ->isReadOnly());
    // The finish stores the lines first, then marks the FAA.
    EXPECT_TRUE(form->btnFinalizar->isEnabled());
    linha("21", "223505", "0301100012");
    dialogs->answer(mbYes);
    form->btnFinalizarClick();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = 41"), 1);
    EXPECT_EQ(db.selectValue(S("SELECT FINALIZADO FROM ATENDNOVO WHERE COD = 41")).toString(), S("S"));
    EXPECT_FALSE(form->btnFinalizar->isEnabled());
    // An FAA with a consultation cannot be finished here.
    form->btnFirstClick();
    ASSERT_EQ(form->edtProcCod->text(), S("40"));
    EXPECT_FALSE(form->btnFinalizar->isEnabled());
    EXPECT_EQ(form->btnFinalizar->toolTip(), S("Atendimento já está finalizado."));
}

// The window measures the FAA's date and competence against the server's day,
// so this runs on today (and, below, on a month's last day, where the FAA of
// tomorrow already belongs by its date to the next month: the clerk types it
// into the current competence, which its date, in the month after, allows).
void DigitProcedFAATest::cadeiaDoTeclado()
{
    x("UPDATE CBO SET ATIVO = 'N' WHERE CODIGO = '515105'");
    faa(43, 10, -2);   // dated two days ahead
    faa(44, 13, -1, QDate::currentDate().toString(S("yyyyMM")));   // one day ahead, in this month's competence
    faa(45, 10, -40);  // a month ahead and more
    abre();
    ASSERT_EQ(form->edtProcCod->text(), S("45"));
    // A competence later than the current month is refused.
    dialogs->clear();
    form->mskCompetExit();
    EXPECT_TRUE(dialogs->wasShown(
        S("Não existe essa competência, favor digitar uma competência do mês atual ou anterior")));
    form->btnPriorClick();
    ASSERT_EQ(form->edtProcCod->text(), S("43"));
    // Leaving the date: two days ahead is refused, one day ahead passes.
    dialogs->clear();
    form->dbedtDataExit();
    EXPECT_TRUE(dialogs->wasShown(S("Data superior a Data atual.")));
    form->btnPriorClick();
    ASSERT_EQ(form->edtProcCod->text(), S("44"));
    dialogs->clear();
    form->dbedtDataExit();
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join('|').toStdString();

    // The chain by keyboard: the professional's one CBO is filled, the proposed
    // procedure of consolidated registration is refused and cleared.
    form->edtCodServ->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(form->edtCodServ, S("2a1"));
    EXPECT_EQ(form->edtCodServ->text(), S("21"));
    QTest::keyClick(form->edtCodServ, Qt::Key_Tab);
    EXPECT_EQ(form->edtNomeServ->text(), S("ENF ANA"));
    EXPECT_EQ(form->edtCodCBO->text(), S("223505"));
    EXPECT_EQ(form->edtDescCBO->text(), S("ENFERMEIRO"));
    ASSERT_EQ(QApplication::focusWidget(), form->edtCodProced);
    EXPECT_EQ(form->edtCodProced->text(), S("0301100039"));
    dialogs->clear();
    QTest::keyClick(form->edtCodProced, Qt::Key_Tab);
    EXPECT_TRUE(dialogs->wasShown(S("Esse procedimento é de registro consolidado ou está inativo.")));
    EXPECT_TRUE(form->edtCodProced->text().isEmpty());
    form->edtCodProced->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(form->edtCodProced, S("0301100012"));
    QTest::keyClick(form->edtCodProced, Qt::Key_Tab);
    EXPECT_EQ(form->edtNomeProced->text(), S("PROC 0301100012"));
    form->btnMaisClick();
    EXPECT_EQ(form->LinhasVisiveis(), 1);

    // Exits that refuse: the value does not stay.
    const QString mes = form->mskCompet->text();
    const QString antigo = QDate::currentDate().addMonths(-3).toString(S("MM/yyyy"));
    const struct {
        QString competencia;
        const char* mensagem;
    } competencias[] = {
        {antigo, "está fora da competência."},
        {S(""), "Digite uma competência"},
    };
    for (const auto& c : competencias) {
        SCOPED_TRACE(c.mensagem);
        form->mskCompetEnter();
        form->mskCompet->setText(c.competencia);
        dialogs->clear();
        form->mskCompetExit();
        EXPECT_TRUE(dialogs->wasShown(S(c.mensagem)));
        EXPECT_EQ(form->mskCompet->text(), mes);
    }
    // An inactive CBO is cleared; a professional of another unit is cleared.
    form->edtCodServ->setText(S("23"));
    form->edtCodServExit();
    dialogs->clear();
    form->edtCodCBO->setText(S("515105"));
    form->edtCodCBOExit();
    EXPECT_TRUE(dialogs->wasShown(S("C.B.O. inativo. Não será aceito")));
    EXPECT_TRUE(form->edtCodCBO->text().isEmpty());
    x("UPDATE FUNCESP SET UNID = 2 WHERE CODFUNC = 22");
    form->edtCodServ->setText(S("22"));
    form->edtCodServExit();
    EXPECT_TRUE(form->edtCodServ->text().isEmpty());
    EXPECT_TRUE(form->edtNomeServ->text().isEmpty());
    // An FAA not listed goes to the last one; the pending line is asked about first.
    form->edtProcCod->setText(S("999"));
    dialogs->clear();
    dialogs->answer(mbNo);
    form->edtProcCodExit();
    EXPECT_TRUE(dialogs->wasShown(S("Deseja salvar o registro?")));
    EXPECT_TRUE(dialogs->wasShown(S("Código de Recepção Inválido")));
    EXPECT_EQ(form->edtProcCod->text(), S("45"));
    EXPECT_EQ(form->LinhasVisiveis(), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO"), 0);
}

TEST_F(DigitProcedFAATest, KeyboardChainAndRefusedValuesDoNotStay)
{
    cadeiaDoTeclado();
}

TEST_F(DigitProcedFAATest, KeyboardChainOnAYearsLastDay)
{
    if (!NoDia(QDateTime(QDate(2027, 12, 31), QTime(10, 0)))) return;
    cadeiaDoTeclado();
}

TEST_F(DigitProcedFAATest, LookupsOfferWhatTheCboAndUnitsAllowAndFillTheChain)
{
    Recepcao::parametro(db, S("CruzaBPA_CBO"), S("N"));
    abre();
    QStringList oferecidos;
    QString escolha;
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& p) {
        p.CarregaTudo();
        oferecidos.clear();
        for (int l = 0; l < p.dscPesqGen->rowCount(); ++l) {
            const QString v = p.dscPesqGen->ValorCampo(p.dscPesqGen->Origem(l), 0).toString().trimmed();
            oferecidos << v;
            if (v == escolha) p.DefineLinhaAtual(l);
        }
        p.btnOKClick();
    };
    const struct {
        void (TfrmDigit_ProcedFAA::*botao)();
        const char* escolha;
        const char* oferecidos;
        QLineEdit* TfrmDigit_ProcedFAA::*campo;
        const char* valor;
    } casos[] = {
        {&TfrmDigit_ProcedFAA::spbtnPesqServClick, "20", "23,20,22,21", &TfrmDigit_ProcedFAA::edtNomeServ, "DR JOSE"},
        {&TfrmDigit_ProcedFAA::spbtnPesqCBOClick, "225125", "225125", &TfrmDigit_ProcedFAA::edtDescCBO,
         "MEDICO CLINICO"},
        {&TfrmDigit_ProcedFAA::spbtnPesqProcedClick, "0214010015", "0214010015,0301100012",
         &TfrmDigit_ProcedFAA::edtNomeProced, "PROC 0214010015"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolha);
        escolha = S(c.escolha);
        (form->*c.botao)();
        EXPECT_EQ(oferecidos.join(','), S(c.oferecidos));
        EXPECT_EQ((form->*c.campo)->text(), S(c.valor));
    }
    // The nurse's CBO is not crossed with the doctor's procedure.
    form->edtCodServ->setText(S("21"));
    form->edtCodServExit();
    form->edtCodCBO->setText(S("223505"));
    form->edtCodCBOExit();
    escolha = S("0301100012");
    form->spbtnPesqProcedClick();
    EXPECT_EQ(oferecidos.join(','), S("0301100012"));
    TfrmPesq_Generica::AoExibir = nullptr;
}

TEST_F(DigitProcedFAATest, OpensByNameAndTheGeneratorFlagOnlyRaisesTheGenerator)
{
    Recepcao::parametro(db, S("Atual_Gener_FAA"), S("S"));
    x("INSERT INTO ATPROCEDNOVO (CODIGO, CODAT, CODPROCED, FUNC, CODCBO) VALUES (500, 40, '0301100012', 21, '223505')");
    const struct {
        int gerador;
        qint64 depois;
    } casos[] = {{100, 500}, {9000, 9000}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.gerador);
        db.execute(S("ALTER SEQUENCE GEN_ATPROCEDNOVO RESTART WITH %1").arg(c.gerador));
        TFuncaoConfig::AbreForm(S("frmDigit_ProcedFAA"), 0, 0, 0);
        auto* f = qobject_cast<TfrmDigit_ProcedFAA*>(TFuncaoConfig::LocalizaForm(S("frmDigit_ProcedFAA")));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(db.selectValue(S("SELECT GEN_ID(GEN_ATPROCEDNOVO, 0) FROM RDB$DATABASE")).toLongLong(), c.depois);
        delete f;
    }
}

TEST_F(DigitProcedFAATest, MovingOrClosingWithPendingLinesAsksAndARefusedSaveKeepsThem)
{
    abre();
    linha("21", "223505", "0301100012");
    db.execute(S("INSERT INTO BPANOVO (CODIGO, PROCED, COMP, UNID, EXC) VALUES (1, '0301100012', ?, 1, 3)"),
               {QDate::currentDate().addDays(-1).toString(S("yyyyMM")).toInt()});
    // A move whose save is refused stays on the FAA with its lines.
    dialogs->answer(mbYes);
    form->btnPriorClick();
    EXPECT_EQ(form->edtProcCod->text(), S("41"));
    EXPECT_EQ(status(), S("Ins"));
    dialogs->clear();
    dialogs->answer(mbYes);
    form->btnFecharClick();
    EXPECT_TRUE(dialogs->wasShown(S("Deseja salvar o registro?")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(status(), S("Ins"));
    x("DELETE FROM BPANOVO");
    dialogs->answer(mbYes);
    form->btnFecharClick();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(conta("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = 41"), 1);
}

TEST_F(DigitProcedFAATest, ACodeTypedOverTheProposalReplacesItAndItemPlusTakesOnlyWhatTheEntryTakes)
{
    abre();
    form->edtCodServ->setText(S("21"));   // the nurse: her CBO, and a consolidated procedure proposed
    form->edtCodServExit();
    ASSERT_EQ(form->edtDescCBO->text(), S("ENFERMEIRO"));
    form->edtCodCID->setFocus(Qt::OtherFocusReason);
    for (const bool clique : {false, true}) {
        SCOPED_TRACE(clique ? "click" : "tab");
        if (clique) QTest::mouseClick(form->edtCodProced, Qt::LeftButton, {}, form->edtCodProced->rect().center());
        else form->edtCodProced->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(form->edtCodProced->text(), S("0301100039"));
        QTest::keyClicks(form->edtCodProced, S("0301100012"));
        EXPECT_EQ(form->edtCodProced->text(), S("0301100012"));
        dialogs->clear();
        EXPECT_TRUE(form->edtCodProcedExit());
        EXPECT_FALSE(dialogs->wasShown(S("Esse procedimento é de registro consolidado ou está inativo.")));
        EXPECT_EQ(form->edtNomeProced->text(), S("PROC 0301100012"));
        form->edtCodCID->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }
    // "Item +" takes the code in the field by the entry's rule, whatever the
    // name beside it still shows.
    form->edtCodProced->setText(S("0301100039"));
    form->edtNomeProced->setText(S("PROC 0301100012"));
    dialogs->clear();
    form->btnMaisClick();
    EXPECT_TRUE(dialogs->wasShown(S("Esse procedimento é de registro consolidado ou está inativo.")));
    EXPECT_EQ(form->LinhasVisiveis(), 0);
    EXPECT_TRUE(form->edtNomeProced->text().isEmpty());
    form->edtCodProced->setText(S("0301100012"));
    form->edtCodProcedExit();
    form->btnMaisClick();
    EXPECT_EQ(form->LinhasVisiveis(), 1);
}
