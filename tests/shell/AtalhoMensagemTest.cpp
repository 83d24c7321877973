#include "NoDia.h"
#include "TestDb.h"

#include "UAtalho.h"
#include "UCad_Nome.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UMensagem.h"
#include "UPrincipal.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>

#include <memory>

class AtalhoMensagemTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        db.execute(QStringLiteral("INSERT INTO PREFEITURA (NOME) VALUES ('PREFEITURA DE VALE VERDE')"));
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
    }
    int atalhos() { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ATALHO")).toInt(); }
    void insereAtalho(int cod, const QString& form)
    {
        db.execute(QStringLiteral("INSERT INTO ATALHO (COD, ABREV, FORM, NIVEL, ATIVO) VALUES (?, ?, ?, '1', 'S')"),
                   {cod, QStringLiteral("A%1").arg(cod), form});
    }
    // The first 2nd-level item of the first top-level menu that has one.
    static void escolheItem(TfrmAtalho& f)
    {
        for (int i = 0; i < f.cboxPrinc->count(); ++i) {
            f.cboxPrinc->setCurrentIndex(i);
            f.cboxPrincCloseUp();
            if (f.cboxSec->count() > 0) break;
        }
        f.cboxSec->setCurrentIndex(0);
        f.cboxSecChange();
        f.cboxSecCloseUp();
    }
};

// ---------------------------------------------------------------- notices

TEST_F(AtalhoMensagemTest, SavingANoticeResetsEveryUsersFlag)
{
    for (int u : {1, 2, 3})
        db.execute(QStringLiteral("INSERT INTO USUARIOSCONF (USUARIOS, CAMPO, FLAG) VALUES (?, 'Mensagem_UPS', 'S')"), {u});
    db.execute(QStringLiteral("INSERT INTO USUARIOSCONF (USUARIOS, CAMPO, FLAG) VALUES (2, 'Outro', 'S')"));
    TfrmMensagem f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    ASSERT_EQ(f.cdsMensagem->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.cdsMensagem->FieldByName(QStringLiteral("DIAS"))->AsInteger(), 7);
    EXPECT_EQ(f.cdsMensagem->FieldByName(QStringLiteral("DATA"))->AsDate(), TFuncaoGeral::DataSessao());

    // A new notice left without subject is dropped, nothing touched.
    f.btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM USUARIOSCONF WHERE FLAG = 'N'")).toInt(), 0);

    f.cdsMensagem->SetValue(QStringLiteral("ASSUNTO"), QStringLiteral("Vacinação"));
    f.cdsMensagem->SetValue(QStringLiteral("TEXTO"), QStringLiteral("Campanha até sexta."));
    f.btnGravarClick();
    const auto linha = db.select(QStringLiteral("SELECT COD, ASSUNTO, DIAS, USUARIO_COD FROM MENSAGEM"));
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0][0].toInt(), 1);
    EXPECT_EQ(linha[0][2].toInt(), 7);
    EXPECT_EQ(linha[0][3].toInt(), 1);
    EXPECT_EQ(db.select(QStringLiteral("SELECT USUARIOS FROM USUARIOSCONF WHERE CAMPO = 'Mensagem_UPS' AND FLAG = 'S'")).size(), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT FLAG FROM USUARIOSCONF WHERE CAMPO = 'Outro'")).toString(), QStringLiteral("S"));
    // A new notice is waiting.
    EXPECT_EQ(f.cdsMensagem->State(), TDataSetState::dsInsert);

    // Changing it resets the flags again and keeps its code.
    db.execute(QStringLiteral("UPDATE USUARIOSCONF SET FLAG = 'S'"));
    dialogs->clear();
    f.cdsMensagem->Cancel();
    f.cdsMensagem->First();
    f.cdsMensagem->Edit();
    f.cdsMensagem->SetValue(QStringLiteral("ASSUNTO"), QString());
    f.btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Assunto está Vazio!"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM USUARIOSCONF WHERE FLAG = 'N'")).toInt(), 0);
    f.cdsMensagem->SetValue(QStringLiteral("ASSUNTO"), QStringLiteral("Vacinação"));
    f.cdsMensagem->SetValue(QStringLiteral("DIAS"), 10);
    f.btnGravarClick();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT DIAS FROM MENSAGEM WHERE COD = 1")).toInt(), 10);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM MENSAGEM")).toInt(), 1);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM USUARIOSCONF WHERE CAMPO = 'Mensagem_UPS' AND FLAG = 'S'")).toInt(), 0);
}

TEST_F(AtalhoMensagemTest, ANoticeTypedPastMidnightKeepsTheLoginDay)
{
    if (!NoDia(QDateTime(QDate(2027, 1, 31), QTime(23, 59, 54)))) return;
    dmGeral->DataSessao = QDate(2027, 1, 31);   // logged in on the 31st
    TfrmMensagem f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    ASSERT_TRUE(EsperaDia(QDate(2027, 2, 1)));
    f.cdsMensagem->SetValue(QStringLiteral("ASSUNTO"), QStringLiteral("Plantão"));
    f.btnGravarClick();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT DATA FROM MENSAGEM")).toDate(), QDate(2027, 1, 31));
}

// In the main window, as a user opens it.
TEST_F(AtalhoMensagemTest, NoticeWindowNavigatesRefusesABadDateAndFecharClosesTheFrame)
{
    const QDate hoje = db.selectValue(QStringLiteral("SELECT CURRENT_DATE FROM RDB$DATABASE")).toDate();
    for (int c : {1, 2})
        db.execute(QStringLiteral("INSERT INTO MENSAGEM (COD, ASSUNTO, DATA, DIAS) VALUES (?, ?, ?, 7)"),
                   {c, QStringLiteral("M%1").arg(c), hoje.addDays(-c)});
    auto principal = std::make_unique<TF_Halvero>();
    principal->show();
    QApplication::setActiveWindow(principal.get());
    TFuncaoConfig::AbreForm(QStringLiteral("frmMensagem"), 0, 1, 0);
    QMdiArea* area = principal->MDIArea();
    ASSERT_EQ(area->subWindowList().size(), 1);
    QPointer<QMdiSubWindow> sub = area->subWindowList().first();
    auto* f = qobject_cast<TfrmMensagem*>(sub->widget());
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cdsMensagem->State(), TDataSetState::dsInsert);

    // The date field takes no letters, also from an accessibility client.
    const QString data = f->cdsMensagem->FieldByName(QStringLiteral("DATA"))->AsString();
    f->dbedtAssunto->setFocus();
    QAccessibleEditableTextInterface* texto = QAccessible::queryAccessibleInterface(f->dbedtData)->editableTextInterface();
    texto->replaceText(0, int(f->dbedtData->text().size()), f->dbedtData->text() + QStringLiteral("Z"));
    EXPECT_EQ(f->dbedtData->text(), data);
    EXPECT_EQ(f->cdsMensagem->FieldByName(QStringLiteral("DATA"))->AsString(), data);

    // "|<" on the new notice goes to the first one, also pressed while
    // another program has the focus.
    QApplication::setActiveWindow(nullptr);
    f->btnFirst->click();
    EXPECT_EQ(f->cdsMensagem->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(f->cdsMensagem->RecNo(), 1);
    EXPECT_FALSE(f->dbedtAssunto->text().isEmpty());
    f->btnLast->click();
    EXPECT_EQ(f->cdsMensagem->RecNo(), 2);
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();

    // "Fechar" closes the window with its frame.
    f->btnFechar->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM MENSAGEM")).toInt(), 2);

    // So does the shortcuts window's.
    TFuncaoConfig::AbreForm(QStringLiteral("frmAtalho"), 0, 1, 0);
    ASSERT_EQ(area->subWindowList().size(), 1);
    sub = area->subWindowList().first();
    auto* atalho = qobject_cast<TfrmAtalho*>(sub->widget());
    ASSERT_NE(atalho, nullptr);
    atalho->btnFechar->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sub.isNull());
    EXPECT_TRUE(area->subWindowList().isEmpty());
}

// What was typed into a new notice or shortcut is never dropped for a
// missing subject or short name: the message of a stored record is shown.
TEST_F(AtalhoMensagemTest, NewRecordWithoutItsNameKeepsWhatWasTyped)
{
    TfrmMensagem m;
    m.FormStyle = TfrmCustomBase::fsNormal;
    m.show();
    m.cdsMensagem->SetValue(QStringLiteral("TEXTO"), QStringLiteral("Campanha até sexta."));
    m.btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Assunto está Vazio!"));
    EXPECT_EQ(m.cdsMensagem->State(), TDataSetState::dsInsert);
    EXPECT_EQ(m.dbmTexto->toPlainText(), QStringLiteral("Campanha até sexta."));
    // Moving away asks first; a save refused for the subject keeps the notice.
    dialogs->clear();
    dialogs->answer(mbYes);
    m.btnFirstClick();
    EXPECT_EQ(dialogs->texts(), (QStringList{QStringLiteral("Deseja salvar o registro?"), QStringLiteral("Assunto está Vazio!")}));
    EXPECT_EQ(m.cdsMensagem->State(), TDataSetState::dsInsert);
    EXPECT_EQ(m.dbmTexto->toPlainText(), QStringLiteral("Campanha até sexta."));
    // So does closing: the window stays open with it.
    dialogs->clear();
    dialogs->answer(mbYes);
    EXPECT_FALSE(m.close());
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Assunto está Vazio!"));
    EXPECT_EQ(m.dbmTexto->toPlainText(), QStringLiteral("Campanha até sexta."));
    m.cdsMensagem->SetValue(QStringLiteral("ASSUNTO"), QStringLiteral("Vacinação"));
    m.btnGravarClick();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT TEXTO FROM MENSAGEM WHERE ASSUNTO = 'Vacinação'")).toString(),
              QStringLiteral("Campanha até sexta."));

    TfrmAtalho a;
    a.FormStyle = TfrmCustomBase::fsNormal;
    a.show();
    // A hint typed, or only a menu item chosen.
    dialogs->clear();
    a.cdsAtalho->SetValue(QStringLiteral("DICA"), QStringLiteral("Abre a agenda"));
    a.btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome Abrevidado está Vazio!"));
    EXPECT_EQ(a.cdsAtalho->State(), TDataSetState::dsInsert);
    EXPECT_EQ(a.dbedtDica->text(), QStringLiteral("Abre a agenda"));
    a.BtnCancelarClick();
    dialogs->clear();
    escolheItem(a);
    a.btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome Abrevidado está Vazio!"));
    EXPECT_GE(a.cboxSec->currentIndex(), 0);
    dialogs->answer(mbYes);
    EXPECT_FALSE(a.close());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nome Abrevidado está Vazio!"));
    EXPECT_GE(a.cboxSec->currentIndex(), 0);
    // Answering No gives the typing up and closes.
    dialogs->answer(mbNo);
    EXPECT_TRUE(a.close());
    EXPECT_EQ(atalhos(), 0);
    EXPECT_EQ(dialogs->pending(), 0);
}

TEST_F(AtalhoMensagemTest, OnlyCurrentNoticesAreListed)
{
    struct Caso {
        int diasAtras;
        int dias;
        bool listado;
    };
    const Caso casos[] = {{0, 7, true}, {6, 7, true}, {7, 7, false}, {30, 7, false}, {1, 1, false}};
    int cod = 0;
    const QDate hoje = db.selectValue(QStringLiteral("SELECT CURRENT_DATE FROM RDB$DATABASE")).toDate();
    for (const Caso& c : casos)
        db.execute(QStringLiteral("INSERT INTO MENSAGEM (COD, ASSUNTO, DATA, DIAS) VALUES (?, ?, ?, ?)"),
                   {++cod, QStringLiteral("M%1").arg(cod), hoje.addDays(-c.diasAtras), c.dias});
    TfrmMensagem f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    f.cdsMensagem->Cancel();
    QStringList listados;
    for (f.cdsMensagem->First(); !f.cdsMensagem->Eof(); f.cdsMensagem->Next())
        listados << f.cdsMensagem->FieldByName(QStringLiteral("ASSUNTO"))->AsString();
    listados.sort();
    EXPECT_EQ(listados, (QStringList{QStringLiteral("M1"), QStringLiteral("M2")}));
}

// ---------------------------------------------------------------- shortcuts

TEST_F(AtalhoMensagemTest, ShortcutOnAMenuItemKeepsItsComponentName)
{
    TfrmAtalho f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    ASSERT_GT(f.cboxPrinc->count(), 0);
    EXPECT_FALSE(f.cboxSec->isEnabled());
    EXPECT_FALSE(f.cboxPrinc->itemText(0).contains(QLatin1Char('&')));
    EXPECT_TRUE(f.cboxPrinc->itemText(0).startsWith(QStringLiteral("1  ")));

    // Checks in order.
    f.btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());   // nothing typed: nothing to save
    f.cdsAtalho->SetValue(QStringLiteral("DICA"), QStringLiteral("Abre a agenda"));
    f.dbedtAbrevEnter();   // the hint is copied into the short caption
    EXPECT_EQ(f.cdsAtalho->FieldByName(QStringLiteral("ABREV"))->AsString(), QStringLiteral("Abre a agenda"));
    f.btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nível / Ordem deve ser informado!"));
    f.rbNivel[1]->click();
    f.btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Selecionar Item do Menu!"));
    EXPECT_EQ(atalhos(), 0);

    escolheItem(f);
    const int indice = f.cboxSec->currentIndex();
    ASSERT_GE(indice, 0);
    dialogs->clear();
    f.btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    const auto linha = db.select(QStringLiteral("SELECT COD, FORM, NIVEL, ATIVO FROM ATALHO"));
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0][0].toInt(), 1);
    EXPECT_FALSE(linha[0][1].toString().isEmpty());
    EXPECT_EQ(linha[0][2].toString(), QStringLiteral("2"));
    EXPECT_EQ(linha[0][3].toString(), QStringLiteral("S"));
    // A new shortcut: the lists below the first lost the chosen item.
    EXPECT_EQ(f.cdsAtalho->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.cboxSec->count(), 0);
    EXPECT_EQ(f.cboxQuart->currentIndex(), -1);

    // Showing the stored one selects the lists down to its item.
    f.BtnCancelarClick();
    f.cdsAtalho->Cancel();
    f.cdsAtalho->First();
    EXPECT_EQ(f.cboxSec->currentIndex(), indice);
}

TEST_F(AtalhoMensagemTest, KeyTakenByAnotherWorkstationMovesToTheNext)
{
    TfrmAtalho f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    EXPECT_EQ(f.cdsAtalho->FieldByName(QStringLiteral("COD"))->AsInteger(), 1);
    // Another workstation saves under code 1 meanwhile.
    insereAtalho(1, QStringLiteral("Outro1"));
    f.cdsAtalho->SetValue(QStringLiteral("ABREV"), QStringLiteral("Agenda"));
    f.rbNivel[0]->click();
    escolheItem(f);
    f.btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O código 1 foi usado por outro usuário.\r\nO registro foi gravado com o código 2."));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT ABREV FROM ATALHO WHERE COD = 2")).toString(), QStringLiteral("Agenda"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT ABREV FROM ATALHO WHERE COD = 1")).toString(), QStringLiteral("A1"));
}

TEST_F(AtalhoMensagemTest, SeventeenShortcutsBlockEverySave)
{
    for (int c = 1; c <= 17; ++c) insereAtalho(c, QStringLiteral("Item%1").arg(c));
    TfrmAtalho f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    // A change of an existing one is refused too.
    f.cdsAtalho->Cancel();
    f.cdsAtalho->First();
    f.cdsAtalho->Edit();
    f.cdsAtalho->SetValue(QStringLiteral("ABREV"), QStringLiteral("Mudado"));
    f.btnGravarClick();
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("O limite de atalhos cadastrados foi atingido, por favor, delete algum atalho para continuar"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ATALHO WHERE ABREV = 'Mudado'")).toInt(), 0);
    EXPECT_EQ(atalhos(), 17);
}

TEST_F(AtalhoMensagemTest, ShortcutOnAGeneratorDocumentNeedsNoMenuItem)
{
    db.execute(QStringLiteral("INSERT INTO CATEGORIA (COD, NOME) VALUES (100, 'Gerais')"));
    db.execute(QStringLiteral("INSERT INTO GERADOR (COD, NOME, CATEGORIA_COD) VALUES (5, 'Produção mensal', 100)"));
    TfrmAtalho f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    f.cdsAtalho->SetValue(QStringLiteral("GERADOR_COD"), 5);
    f.dbedtCodGeradorExit();
    EXPECT_EQ(f.edtNomeGerador->text(), QStringLiteral("Produção mensal"));
    EXPECT_EQ(f.cdsAtalho->FieldByName(QStringLiteral("DICA"))->AsString(), QStringLiteral("Produção mensal"));
    for (QComboBox* c : {f.cboxPrinc, f.cboxSec, f.cboxTerc, f.cboxQuart}) EXPECT_FALSE(c->isEnabled());
    f.cdsAtalho->SetValue(QStringLiteral("ABREV"), QStringLiteral("Produção"));
    f.rbNivel[3]->click();
    f.btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GERADOR_COD FROM ATALHO WHERE NIVEL = '4'")).toInt(), 5);
}

// ---------------------------------------------------------------- generic lists

TEST_F(AtalhoMensagemTest, TypingALetterInTheTypesFiltersThem)
{
    db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (1, 'MOTIVO_ALTA', 'Motivos de Alta')"));
    db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (2, 'COR_OLHOS', 'Cores dos Olhos')"));
    db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME, DESCR) VALUES (3, 'SEXO', 'Sexos')"));
    db.execute(QStringLiteral("INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) VALUES (1, 'CURA', 1, 'S', 1)"));
    db.execute(QStringLiteral("INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) VALUES (2, 'OBITO', 1, 'N', 1)"));
    TfrmCad_Nome f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    try {
        f.FormShow(&f);
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    EXPECT_EQ(f.cdsTipo->RecordCount(), 3);
    EXPECT_EQ(f.lblQuant->text(), QStringLiteral("Quant.: 3"));
    f.cdsTipo->Locate(QStringLiteral("COD"), 1);
    EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Motivos de Alta (2)"));
    QChar a(QLatin1Char('a'));
    f.grdTipoKeyPress(a);
    EXPECT_EQ(f.edtPesq->text(), QStringLiteral("a"));
    EXPECT_EQ(f.cdsTipo->RecordCount(), 1);   // only MOTIVO_ALTA holds an "A"
    EXPECT_EQ(f.cdsTipo->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("MOTIVO_ALTA"));
    EXPECT_EQ(f.lblQuant->text(), QStringLiteral("Quant.: 1"));
}
