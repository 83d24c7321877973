// Visit register: the new visit and its checks, the process link, the code
// taken by another workstation meanwhile, a refused save that writes
// nothing, loading, deleting with everything hanging from the visit, the
// read-only user and the hand-over from the establishment register.
#include "TestDb.h"

#include "Abort.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEstabelecimento.h"
#include "UFuncaoConfig.h"
#include "UPesq_Generica.h"
#include "UVisita.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Takes the visit form through saving, loading, deleting and restricted use, and checks each
// result both on screen and in the tables. SetUp stores an open and a closed establishment, an
// inspector, a visit type and a process for the session's year. Tests open the form with abre,
// fill it with preenche, link a process through escolheProcesso where needed, and compare stored
// visits as "code:establishment" pairs from visitas. The last test reaches the visit form through
// the establishment register instead, and so has to delete it itself.
class VisitaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The process is stored under the session's year, so expected values use this field and
        // not a fixed year.
        ano = dmGeral->DataSessao.year();
        // Establishment 4 is marked active but has an end date; the date alone is enough for the
        // form to treat it as deactivated.
        for (const char* sql : {
                 "INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (1, 'PADARIA')",
                 "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO) VALUES (3, 'PADARIA LTDA', 'PAO BOM', 1, 'S')",
                 "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO, DTFIM) VALUES (4, 'BAR LTDA', 'BAR FECHADO', 1, 'S', '2025-01-31')",
                 "INSERT INTO FUNCIONARIOS (COD, NOME, MATRICULA) VALUES (8, 'FISCAL ANA', '77')",
                 "INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, ORDEM, USUARIO_COD) "
                 "SELECT 1, 'ROTINA', COD, 'S', 1, 1 FROM TAB_TIPO WHERE NOME = 'TIPO_VISITA'",
             })
            db.execute(QString::fromUtf8(sql));
        db.execute(QStringLiteral("INSERT INTO VSPROCESSO (ANO, NUMERO, ESTAB_COD, DTINIC) VALUES (?, 9, 3, CURRENT_DATE)"), {ano});
        // A visit stores the SEQ of its type, not the COD of 1 inserted above, so expected rows
        // are compared with this value.
        tipo = db.selectValue(QStringLiteral("SELECT n.SEQ FROM TAB_NOME n JOIN TAB_TIPO t ON t.COD = n.TAB_TIPO_COD "
                                             "WHERE t.NOME = 'TIPO_VISITA'")).toInt();
    }
    void TearDown() override
    {
        // The search hook is static. Clearing it here covers a test that stops before it could
        // clear the hook itself.
        TfrmPesq_Generica::AoExibir = nullptr;
        form.reset();
        ShellTest::TearDown();
    }
    TfrmVisita* abre()
    {
        form = std::make_unique<TfrmVisita>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // Emits textEdited by hand, because setText does not, and handlers for user input would
    // otherwise not run.
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    // Leaves the date alone: a new visit already carries the session date, and a test that needs
    // another one types it afterwards.
    static void preenche(TfrmVisita* f, const QString& estab = QStringLiteral("3"))
    {
        digita(f->dbedtCodEstab, estab);
        f->dbedtCodEstabExit();
        digita(f->dbedtFiscal, QStringLiteral("8"));
        f->dbedtFiscalExit();
        f->cbTipoVisita->setCurrentIndex(0);
        // Selecting an index from code does not emit activated, so it is sent as if the user had
        // chosen the entry.
        Q_EMIT f->cbTipoVisita->activated(0);
    }
    // Picks the process of the establishment in the process search.
    void escolheProcesso(TfrmVisita* f)
    {
        // Called while the search is shown, this loads the rows and confirms the first one, so no
        // user is needed. Only one process is seeded, which makes the first row the expected one.
        TfrmPesq_Generica::AoExibir = [](TfrmPesq_Generica& p) {
            p.CarregaTudo();
            p.DefineLinhaAtual(0);
            p.btnOKClick();
        };
        f->spbtnPesqProcesso->click();
        TfrmPesq_Generica::AoExibir = nullptr;
    }
    // Gives for example "1:3,2:3" for two visits of establishment 3. The inner query sorts by code
    // so that the text can be compared directly.
    QString visitas()
    {
        return db.selectValue(QStringLiteral("SELECT LIST(COD || ':' || ESTAB_COD, ',') FROM (SELECT COD, ESTAB_COD FROM VSVISITA ORDER BY COD)"))
            .toString();
    }
    int conta(const QString& tabela) { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }
    int ano = 0;
    int tipo = 0;
    std::unique_ptr<TfrmVisita> form;
};

} // namespace

TEST_F(VisitaTest, ANewVisitIsCheckedThenSavedAndTheNextOneStarts)
{
    TfrmVisita* f = abre();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Cadastro de Visitas"));
    EXPECT_EQ(f->edtCodigo->text(), QStringLiteral("1"));
    // Opening the form already starts a new visit, with the code and date filled in before the
    // user types anything.
    EXPECT_EQ(f->cdsVisita->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtData->text(), dmGeral->DataSessao.toString(QStringLiteral("dd/MM/yyyy")));
    // A deactivated establishment is refused when its code is left, and emptied.
    digita(f->dbedtCodEstab, QStringLiteral("4"));
    f->dbedtCodEstabExit();
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Estabelecimento desativado. Verifique a Data de Fim das Atividades. [BAR FECHADO]"));
    EXPECT_TRUE(f->dbedtCodEstab->text().isEmpty());
    dialogs->clear();
    // The checks of the save, in their order; each keeps everything on screen.
    struct Caso {
        const char* estab;
        bool tipo;
        const char* data;
        const char* mensagem;
    };
    // Each case breaks one thing and keeps the rest valid: an establishment that does not exist,
    // no type, then no date. The expected message therefore points to exactly one check.
    for (const Caso& c : {Caso{"99", true, "01/03/2026", "Estabelecimento inválido"},
                          Caso{"3", false, "01/03/2026", "Tipo de visita inválido"}, Caso{"3", true, "", "Data inválida"}}) {
        preenche(f, QLatin1String(c.estab));
        // Has to follow preenche, which selects a type.
        if (!c.tipo) f->cbTipoVisita->setCurrentIndex(-1);
        digita(f->dbedtData, QLatin1String(c.data));
        f->btnGravar->click();
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(conta(QStringLiteral("VSVISITA")), 0);
        // Still in insert mode, so the refused visit was neither stored nor given up.
        EXPECT_EQ(f->cdsVisita->State(), TDataSetState::dsInsert);
        dialogs->clear();
    }
    // The last case left a valid establishment, inspector and type on screen, so only the date has
    // to be typed again before the real save.
    EXPECT_EQ(f->edtNomeEstab->text(), QStringLiteral("PAO BOM"));
    EXPECT_EQ(f->edtNomeFiscal->text(), QStringLiteral("FISCAL ANA"));
    digita(f->dbedtData, QStringLiteral("01/03/2026"));
    digita(f->dbedtTxMulta, QStringLiteral("12,50"));
    digita(f->dbedtHora, QStringLiteral("10:30"));
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    // The whole row is compared: the type appears as its SEQ, the user as 1, and the typed 12,50
    // as the number 12.5.
    EXPECT_EQ(db.select(QStringLiteral("SELECT COD, ESTAB_COD, FISCAL_COD, TIPO_COD, USUARIO_COD, DATA, TXMULTA FROM VSVISITA")).value(0),
              (QVariantList{1, 3, 8, tipo, 1, QDate(2026, 3, 1), 12.5}));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT HORA FROM VSVISITA")).toTime(), QTime(10, 30));
    // A successful save moves on to a new visit with the next code and empty names.
    EXPECT_EQ(f->edtCodigo->text(), QStringLiteral("2"));
    EXPECT_TRUE(f->edtNomeEstab->text().isEmpty());
    // A new visit never given an establishment is dropped without a word,
    // and "Gravar" on a stored visit without changes writes nothing.
    f->btnGravar->click();
    f->edtCodigo->setText(QStringLiteral("1"));
    // Leaving the code field is what loads the visit, so setting the text alone would change
    // nothing else on the form.
    f->edtCodigoExit();
    EXPECT_EQ(f->edtNomeEstab->text(), QStringLiteral("PAO BOM"));
    EXPECT_EQ(f->cbTipoVisita->currentText(), QStringLiteral("ROTINA"));
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    // One visit is left after three saves: the empty one was dropped and the unchanged one was not
    // written again.
    EXPECT_EQ(visitas(), QStringLiteral("1:3"));
    // A code no visit has starts a new one under the generator's code.
    f->edtCodigo->setText(QStringLiteral("50"));
    f->edtCodigoExit();
    // The typed 50 is not kept. Only visit 1 is stored, so the new visit shows 2.
    EXPECT_EQ(f->edtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(f->cdsVisita->State(), TDataSetState::dsInsert);
}

TEST_F(VisitaTest, TheProcessLinkFollowsTheCodeTheVisitGetsWhenItsCodeWasTaken)
{
    TfrmVisita* f = abre();
    // The search is limited to one establishment's processes, so it is refused while none is
    // filled in.
    f->spbtnPesqProcesso->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Estabelecimento deve ser preenchido para pesquisar processo"));
    dialogs->clear();
    preenche(f);
    escolheProcesso(f);
    EXPECT_EQ(f->edtAnoProc->text(), QString::number(ano));
    EXPECT_EQ(f->edtNumProc->text(), QStringLiteral("9"));
    // Another workstation saved a visit under the code shown meanwhile.
    db.execute(QStringLiteral("INSERT INTO VSVISITA (COD, ESTAB_COD) VALUES (NEXT VALUE FOR GEN_VSVISITA, 3)"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O código 1 já foi usado por outro usuário. A visita foi gravada com o código 2."));
    EXPECT_EQ(visitas(), QStringLiteral("1:3,2:3"));
    // The link must carry the new code 2. Under the shown code 1, the process would hang from the
    // other user's visit.
    EXPECT_EQ(db.select(QStringLiteral("SELECT VISITA_COD, ANO, NUMERO, USUARIO_COD FROM VSPROCESSO2")),
              (QVector<QVariantList>{{2, ano, 9, 1}}));
    // Loaded again, it shows its process.
    f->edtCodigo->setText(QStringLiteral("2"));
    f->edtCodigoExit();
    EXPECT_EQ(f->edtNumProc->text(), QStringLiteral("9"));
    // Visit 1 has no process, so loading it must empty the field and not leave the 9 from visit 2.
    f->edtCodigo->setText(QStringLiteral("1"));
    f->edtCodigoExit();
    EXPECT_TRUE(f->edtNumProc->text().isEmpty());
}

// The trigger rejects the process link, not the visit, so finding no visit afterwards proves that
// both are saved in one transaction.
TEST_F(VisitaTest, ARefusedSaveWritesNothingAndKeepsTheVisitOnScreen)
{
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE 'falha injetada'"));
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE FOR VSPROCESSO2 BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END"));
    TfrmVisita* f = abre();
    preenche(f);
    escolheProcesso(f);
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Houve um erro na gravação do registro, contate o suporte"));
    EXPECT_EQ(conta(QStringLiteral("VSVISITA")), 0);
    EXPECT_EQ(conta(QStringLiteral("VSPROCESSO2")), 0);
    EXPECT_EQ(f->edtNomeEstab->text(), QStringLiteral("PAO BOM"));
    EXPECT_EQ(f->edtNumProc->text(), QStringLiteral("9"));
    // The changes are still pending in the dataset, which is what gives the second save something
    // to write.
    EXPECT_GT(f->cdsVisita->ChangeCount(), 0);
    // The user sees only a general message; the log must hold both the form's own text and the
    // database's reason.
    QFile log(QDir(TConfigLocal::LogFolder()).filePath(QStringLiteral("LogErro.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(QStringLiteral("Erro em post da tabela estab código"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("falha injetada"))) << texto.toStdString();
    // Once the database takes it, the visit and its link are stored together.
    db.execute(QStringLiteral("DROP TRIGGER TG_TESTE"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_EQ(conta(QStringLiteral("VSVISITA")), 1);
    // The join counts a link only if it points to a stored visit, so a link left under a wrong
    // code would give 0.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM VSPROCESSO2 p JOIN VSVISITA v ON v.COD = p.VISITA_COD")).toInt(), 1);
    // Under the code the failed save drew, and no other user is blamed for it.
    EXPECT_EQ(visitas(), QStringLiteral("1:3"));
    EXPECT_FALSE(dialogs->texts().join(QStringLiteral("|")).contains(QStringLiteral("outro usuário")))
        << dialogs->texts().join(QStringLiteral("|")).toStdString();
}

// A database restored or merged leaves the generator behind the visits: the
// new visit takes the next free code instead of failing on the stored ones.
TEST_F(VisitaTest, AGeneratorBehindTheVisitsNeverStopsTheSave)
{
    // Explicit codes leave the generator untouched; it is then set to 0, so that its next values
    // 1, 2 and 3 are all in use.
    for (int v : {1, 2, 3})
        db.execute(QStringLiteral("INSERT INTO VSVISITA (COD, ESTAB_COD) VALUES (?, 3)"), {v});
    db.execute(QStringLiteral("SET GENERATOR GEN_VSVISITA TO 0"));
    TfrmVisita* f = abre();
    preenche(f);
    // The code shown follows the generator, not the stored visits, so it can be one that is
    // already taken.
    EXPECT_EQ(f->edtCodigo->text(), QStringLiteral("1"));
    dialogs->clear();
    f->btnGravar->click();
    // The save passes over 1, 2 and 3 and settles on 4, with a single message that names the first
    // and the final code.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O código 1 já foi usado por outro usuário. A visita foi gravada com o código 4."));
    EXPECT_EQ(visitas(), QStringLiteral("1:3,2:3,3:3,4:3"));
}

TEST_F(VisitaTest, DeletingRemovesWhatHangsFromTheVisitUnlessAChargeWasPaid)
{
    // Builds two visits with the same set of dependent rows. Visit 5 gets documents 50 (INF) and
    // 51 (APR), with the irregularity under 50 and the seized item under 51; visit 6 gets 60 and
    // 61 in the same way.
    for (int v : {5, 6}) {
        db.execute(QStringLiteral("INSERT INTO VSVISITA (COD, ESTAB_COD, TIPO_COD, DATA) VALUES (?, 3, ?, '2026-02-01')"), {v, tipo});
        db.execute(QStringLiteral("INSERT INTO VSPROCESSO2 (ANO, NUMERO, VISITA_COD) VALUES (?, 9, ?)"), {ano, v});
        db.execute(QStringLiteral("INSERT INTO VSVISITA2 (COD, VISITA_COD, TIPO, ANO, NUMERO) VALUES (?, ?, 'INF', 2026, ?)"), {v * 10, v, v});
        db.execute(QStringLiteral("INSERT INTO VSVISITA2 (COD, VISITA_COD, TIPO, ANO, NUMERO) VALUES (?, ?, 'APR', 2026, ?)"), {v * 10 + 1, v, v});
        db.execute(QStringLiteral("INSERT INTO VSIRREGUL (COD, IRREGUL_COD, VISITA2_COD, VALOR) VALUES (?, 1, ?, 10)"), {v, v * 10});
        db.execute(QStringLiteral("INSERT INTO VSAPREENSAO (COD, VISITA2_COD, NOME) VALUES (?, ?, 'LEITE')"), {v, v * 10 + 1});
        // Only visit 6 gets a payment date. The empty QVariant is stored as NULL, which leaves the
        // charge of visit 5 unpaid.
        db.execute(QStringLiteral("INSERT INTO VSCOBR (VSALVARA, VSIRREG, VALOR, DTPGTO) VALUES (?, ?, 10, ?)"),
                   {v, v, v == 6 ? QVariant(QDate(2026, 2, 5)) : QVariant()});
    }
    TfrmVisita* f = abre();
    f->edtCodigo->setText(QStringLiteral("6"));
    f->edtCodigoExit();
    // No answer is prepared, so the paid charge must be noticed before the user is asked to
    // confirm.
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Existem irregularidades pagas, impossivel excluir"));
    EXPECT_EQ(visitas(), QStringLiteral("5:3,6:3"));
    dialogs->clear();
    f->edtCodigo->setText(QStringLiteral("5"));
    f->edtCodigoExit();
    // Answering no must leave both visits stored, and visit 5 stays loaded for the second attempt.
    dialogs->answer(mbNo);
    f->btnExcluir->click();
    EXPECT_EQ(visitas(), QStringLiteral("5:3,6:3"));
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja realmente excluir o registro?"));
    EXPECT_EQ(visitas(), QStringLiteral("6:3"));
    // The one row left in each table belongs to visit 6; more would be leftovers of visit 5, and
    // none would mean that too much was deleted.
    for (const char* t : {"VSPROCESSO2", "VSIRREGUL", "VSAPREENSAO", "VSCOBR"})
        EXPECT_EQ(conta(QLatin1String(t)), 1) << t;
    // Two, because each visit has a notice and a seizure document.
    EXPECT_EQ(conta(QStringLiteral("VSVISITA2")), 2);
    // With its visit gone, the form starts a new one instead of showing deleted data.
    EXPECT_EQ(f->cdsVisita->State(), TDataSetState::dsInsert);
}

TEST_F(VisitaTest, AReadOnlyUserSeesTheLastVisitWithoutSaveOrDelete)
{
    for (int v : {1, 2})
        db.execute(QStringLiteral("INSERT INTO VSVISITA (COD, ESTAB_COD, TIPO_COD, DATA) VALUES (?, 3, ?, '2026-02-01')"), {v, tipo});
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'Visitas1', 1)"));
    // The two lists are matched by position: they tie the menu entry Visitas1, for which user 5
    // has a permission row, to the form frmVisita.
    dmConexao->MenuNomes = QStringList{QStringLiteral("Visitas1")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frmVisita")};
    // The user is changed before the form is opened, so that it opens under the restricted
    // permission. Administrator rights are switched off for the same reason.
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    TfrmVisita* f = abre();
    // Someone who cannot save gets the stored visit with the highest code, not a new one.
    EXPECT_EQ(f->edtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(f->edtNomeEstab->text(), QStringLiteral("PAO BOM"));
    EXPECT_EQ(f->cbTipoVisita->currentText(), QStringLiteral("ROTINA"));
    EXPECT_FALSE(f->btnGravar->isEnabled());
    EXPECT_FALSE(f->btnExcluir->isEnabled());
}

TEST_F(VisitaTest, TheEstablishmentRegisterStartsAVisitForItsEstablishment)
{
    TfrmEstabelecimento estab;
    estab.FormStyle = TfrmCustomBase::fsNormal;
    estab.show();
    // Leaves the record the register opened with, so that it can move to establishment 3.
    estab.cdsEstab->Cancel();
    ASSERT_TRUE(estab.cdsEstab->Locate(QStringLiteral("COD"), 3));
    estab.btnIncluirVisita->click();
    // The register creates the visit form itself, so it is found by its form name and not through
    // the fixture's pointer.
    auto* v = qobject_cast<TfrmVisita*>(TFuncaoConfig::LocalizaForm(QStringLiteral("frmVisita")));
    ASSERT_NE(v, nullptr) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    EXPECT_EQ(v->cdsVisita->State(), TDataSetState::dsInsert);
    // The code and the name are both filled in without any typing, so the hand-over also looks the
    // establishment up.
    EXPECT_EQ(v->dbedtCodEstab->text(), QStringLiteral("3"));
    EXPECT_EQ(v->edtNomeEstab->text(), QStringLiteral("PAO BOM"));
    // Only the type is missing: the establishment came from the register, and the date is already
    // filled in on a new visit.
    v->cbTipoVisita->setCurrentIndex(0);
    v->btnGravar->click();
    EXPECT_EQ(visitas(), QStringLiteral("1:3"));
    // The fixture does not own this form, so TearDown would not destroy it.
    delete v;
}
