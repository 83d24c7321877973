// Complaints: the checks of the save (respondent person, the same patient on
// both sides, an establishment whose code equals the complainant's), the
// actions with their dates, the concluded mark, a patient created from a
// typed name (a quote in it), the receipt handed to the generator, the
// deletion with actions and photos; the photo window's size limit, damaged
// files and extensions in any case.
#include "TestDb.h"

#include "FakeReportGenerator.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFotosDenuncia.h"
#include "fCustomBase.h"
#include "Vigil2.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCompleter>
#include <QTest>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class DenunciaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        for (const char* sql : {
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (5, 'MARIA DA SILVA')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (7, 'JOSE SOUZA')",
                 "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (3, 'FISCAL ANA', 'S')",
                 "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIVO) VALUES (5, 'BAR DO ZE LTDA', 'BAR DO ZE', 'S')",
             })
            db.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        TfrmFotosDenuncia::AoExibir = nullptr;
        form.reset();
        ShellTest::TearDown();
    }
    TfrmDenuncia* abre()
    {
        form = std::make_unique<TfrmDenuncia>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    // A complaint filled up to the respondent person.
    void preenche(TfrmDenuncia* f, const char* reclamante, const char* reclamado)
    {
        f->dbmemReclamacao->setPlainText(QStringLiteral("BARULHO APOS AS 22H"));
        digita(f->dbedtFuncionario, QStringLiteral("3"));
        f->dbedtFuncionarioExit();
        digita(f->dbedtReclamante, QLatin1String(reclamante));
        if (*reclamado) digita(f->dbedtReclamado, QLatin1String(reclamado));
    }
    QVariant valor(const QString& sql) { return db.selectValue(sql); }
    QString arquivo(const QString& nome, const QByteArray& dados)
    {
        const QString caminho = dir->filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(dados);
        return caminho;
    }
    // A valid PNG file padded to exactly tamanho bytes.
    QByteArray png(qint64 tamanho = 0)
    {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        if (tamanho > b.size()) b.append(QByteArray(tamanho - b.size(), '\0'));
        return b;
    }
    std::unique_ptr<TfrmDenuncia> form;
};

} // namespace

TEST_F(DenunciaTest, SaveChecksThePersonsAndKeepsTheActions)
{
    TfrmDenuncia* f = abre();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(f->dbedtAno->text(), QString::number(dmGeral->DataSessao.year()));
    EXPECT_EQ(f->edtNomeFuncionario->text(), QString());
    // The lists are read at opening; nothing is chosen at first.
    EXPECT_GE(f->cboReclamacao->count(), 5);
    EXPECT_EQ(f->cboNatureza->currentIndex(), -1);

    preenche(f, "5", "");
    EXPECT_EQ(f->edtNomeFuncionario->text(), QStringLiteral("FISCAL ANA"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Inclua o reclamado Pessoa Física"));
    digita(f->dbedtReclamado, QStringLiteral("5"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Reclamado e reclamante não podem ser o mesmo"));
    EXPECT_FALSE(valor(QStringLiteral("SELECT COD FROM DENUNCIA")).isValid());

    // A complainant whose code equals the establishment's is another person.
    digita(f->dbedtReclamado, QStringLiteral("7"));
    digita(f->dbedtEstab, QStringLiteral("5"));
    f->dbedtEstabExit();
    EXPECT_EQ(f->edtNomeEstab->text(), QStringLiteral("BAR DO ZE"));

    // Actions: a date after the session's is refused; a blank deadline is stored empty.
    dialogs->clear();
    f->edtDataProv->setText(dmGeral->DataSessao.addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
    f->edtProvidencia->setText(QStringLiteral("VISTORIA"));
    f->btnMaisItem->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data superior a data atual."));
    f->edtDataProv->setText(dmGeral->DataSessao.toString(QStringLiteral("dd/MM/yyyy")));
    f->edtProvidencia->clear();
    f->btnMaisItem->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("É preciso digitar uma providência."));
    f->edtProvidencia->setText(QStringLiteral("NOTIFICADO O DONO"));
    f->btnMaisItem->click();
    EXPECT_EQ(f->cdsProvidencia->RecordCount(), 1);
    EXPECT_TRUE(f->edtProvidencia->text().isEmpty());

    f->chkConcluida->click();
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT RECLAMANTE || ':' || RECLAMADO || ':' || ESTAB_COD || ':' || CONCLUIDA || ':' || ANO "
                                   "FROM DENUNCIA WHERE COD = 1"))
                  .toString(),
              QStringLiteral("5:7:5:1:%1").arg(dmGeral->DataSessao.year()));
    EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO || ':' || COALESCE(CAST(PRAZO AS VARCHAR(10)), 'vazio') FROM PROVIDENCIA "
                                   "WHERE DENUNCIA = 1"))
                  .toString(),
              QStringLiteral("NOTIFICADO O DONO:vazio"));
    // A new complaint is on screen; back on the stored one, "Concluida" is ticked.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    EXPECT_FALSE(f->chkConcluida->isChecked());
    f->btnFirst->click();
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    EXPECT_TRUE(f->chkConcluida->isChecked());
    EXPECT_EQ(f->cdsProvidencia->RecordCount(), 1);
    EXPECT_EQ(f->edtNomeReclamante->text(), QStringLiteral("MARIA DA SILVA"));
}

// "Gravar (F4)" on a new complaint without employee tells so and keeps what
// was typed; a save the database refuses shows the system's message, the
// engine's text going to the error record only.
TEST_F(DenunciaTest, SaveWithoutEmployeeSpeaksAndARefusedSaveKeepsTheEngineTextInTheRecord)
{
    TfrmDenuncia* f = abre();
    f->dbmemReclamacao->setPlainText(QStringLiteral("BARULHO APOS AS 22H"));
    digita(f->dbedtReclamante, QStringLiteral("5"));
    digita(f->dbedtReclamado, QStringLiteral("7"));
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Digite o funcionário"));
    EXPECT_EQ(f->dbmemReclamacao->toPlainText(), QStringLiteral("BARULHO APOS AS 22H"));
    EXPECT_EQ(f->dbedtReclamante->text(), QStringLiteral("5"));
    EXPECT_EQ(f->cdsDenuncia->State(), TDataSetState::dsInsert);
    EXPECT_FALSE(valor(QStringLiteral("SELECT COD FROM DENUNCIA")).isValid());

    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE 'falha injetada'"));
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE FOR DENUNCIA BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END"));
    digita(f->dbedtFuncionario, QStringLiteral("3"));
    f->dbedtFuncionarioExit();
    dialogs->clear();
    f->btnGravar->click();
    // The system's message and the exception's own words; no code, trigger or engine wording.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Ocorreu um erro ao tentar aplicar os registros no Banco de dados.\r\r"
                                                           "falha injetada")});
    EXPECT_FALSE(dialogs->lastText().contains(QLatin1String("TG_TESTE")));
    EXPECT_FALSE(dialogs->lastText().contains(QLatin1String("exception")));
    QFile erros(TfrmCustomBase::ArquivoErros());
    ASSERT_TRUE(erros.open(QIODevice::ReadOnly));
    const QString registro = QString::fromUtf8(erros.readAll());
    EXPECT_TRUE(registro.contains(QLatin1String("falha injetada"))) << registro.toStdString();
    EXPECT_TRUE(registro.contains(QLatin1String("cdsDenuncia")));
    EXPECT_TRUE(registro.contains(QLatin1String("TG_TESTE")));
    // Nothing was lost: the typed complaint is still there and saves once the database takes it.
    EXPECT_EQ(f->dbmemReclamacao->toPlainText(), QStringLiteral("BARULHO APOS AS 22H"));
    db.execute(QStringLiteral("DROP TRIGGER TG_TESTE"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT FUNCIONARIO FROM DENUNCIA WHERE COD = 1")).toInt(), 3);
}

TEST_F(DenunciaTest, ANewNameCreatesThePatientInUpperCase)
{
    TfrmDenuncia* f = abre();
    // The names that begin with a typed start are offered; the text stays as typed.
    digita(f->edtNomeReclamante, QStringLiteral("mar"));
    f->edtNomeReclamante->setCursorPosition(3);
    f->CompletaNome(f->edtNomeReclamante);
    EXPECT_EQ(f->edtNomeReclamante->text(), QStringLiteral("mar"));
    EXPECT_EQ(f->edtNomeReclamante->cursorPosition(), 3);
    ASSERT_NE(f->edtNomeReclamante->completer(), nullptr);
    EXPECT_EQ(f->edtNomeReclamante->completer()->currentCompletion(), QStringLiteral("MARIA DA SILVA"));
    // A name no patient has, with a quote, creates the patient.
    digita(f->edtNomeReclamante, QStringLiteral("joana d'arc"));
    f->edtNomePessoaExit(f->edtNomeReclamante);
    EXPECT_EQ(f->edtNomeReclamante->text(), QStringLiteral("JOANA D'ARC"));
    const QVariant codigo = valor(QStringLiteral("SELECT CODI_PACIENTES FROM PACIENTES WHERE NOME_PACIENTES = 'JOANA D''ARC'"));
    ASSERT_TRUE(codigo.isValid());
    EXPECT_EQ(codigo.toLongLong(), 8);
    EXPECT_EQ(f->dbedtReclamante->text(), QStringLiteral("8"));
    // An existing name is found, not created again.
    digita(f->edtNomeReclamado, QStringLiteral("jose souza"));
    f->edtNomePessoaExit(f->edtNomeReclamado);
    EXPECT_EQ(f->dbedtReclamado->text(), QStringLiteral("7"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PACIENTES")).toInt(), 3);
}

// Typed key by key, a name whose start another patient's name shares stays
// as typed: the longer name is only offered, never merged into the text nor
// stored as a patient of its own.
TEST_F(DenunciaTest, TypedNameIsNeverMergedWithASuggestion)
{
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (20, 'JOANA D''ARC SE FALECIDO')"));
    TfrmDenuncia* f = abre();
    f->edtNomeReclamante->setFocus();
    QTest::keyClicks(f->edtNomeReclamante, QStringLiteral("joana d'arc"));
    EXPECT_EQ(f->edtNomeReclamante->text(), QStringLiteral("joana d'arc"));
    EXPECT_FALSE(f->edtNomeReclamante->hasSelectedText());
    // The longer name is offered.
    QCompleter* c = f->edtNomeReclamante->completer();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->completionCount(), 1);
    EXPECT_EQ(c->currentCompletion(), QStringLiteral("JOANA D'ARC SE FALECIDO"));
    // Left as typed: the typed name is the one looked up (and, no patient
    // having it, created); no merged name is ever stored.
    f->edtNomePessoaExit(f->edtNomeReclamante);
    EXPECT_EQ(f->edtNomeReclamante->text(), QStringLiteral("JOANA D'ARC"));
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(NOME_PACIENTES, '|') FROM (SELECT NOME_PACIENTES FROM PACIENTES "
                                   "WHERE NOME_PACIENTES LIKE 'JOANA%' ORDER BY 1)"))
                  .toString(),
              QStringLiteral("JOANA D'ARC|JOANA D'ARC SE FALECIDO"));
    EXPECT_EQ(f->dbedtReclamante->text(), QStringLiteral("21"));

    // A start typed and left as it is: the one name it matches is not taken for it.
    f->edtNomeReclamado->setFocus();
    QTest::keyClicks(f->edtNomeReclamado, QStringLiteral("jose sou"));
    EXPECT_EQ(f->edtNomeReclamado->text(), QStringLiteral("jose sou"));
    EXPECT_EQ(f->edtNomeReclamado->completer()->currentCompletion(), QStringLiteral("JOSE SOUZA"));
    // Picking the offered name is the user's choice.
    Q_EMIT c->activated(QStringLiteral("JOANA D'ARC SE FALECIDO"));
    f->edtNomePessoaExit(f->edtNomeReclamante);
    EXPECT_EQ(f->dbedtReclamante->text(), QStringLiteral("20"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PACIENTES WHERE NOME_PACIENTES LIKE 'JOANA%'")).toInt(), 2);
}

TEST_F(DenunciaTest, ReceiptHandsCodeAndYearAndDeleteTakesActionsAndPhotos)
{
    FakeReportGenerator gerador;
    db.execute(QStringLiteral("INSERT INTO DENUNCIA (COD, DATA, ANO, RECLAMANTE, RECLAMADO, FUNCIONARIO, RECLAMACAO, CONCLUIDA) "
                              "VALUES (4, '2026-03-02', 2025, 5, 7, 3, 'LIXO', 0)"));
    db.execute(QStringLiteral("INSERT INTO PROVIDENCIA (DENUNCIA, DATA, HORA, DESCRICAO) VALUES (4, '2026-03-03', '10:00:00', 'VISTORIA')"));
    db.execute(QStringLiteral("INSERT INTO FOTOS (COD, TIPO, DENUNCIA_COD) VALUES (1, 'D', 4)"));
    TfrmDenuncia* f = abre();
    f->btnLast->click();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("4"));
    EXPECT_FALSE(f->chkConcluida->isChecked());
    f->btnComprovClick();
    ASSERT_EQ(gerador.conta(QStringLiteral("Imprimir")), 1);
    const auto& c = gerador.chamadas.last();
    EXPECT_EQ(c.tela, QStringLiteral("frmDenuncia"));
    EXPECT_EQ(c.controle, QStringLiteral("btnComprov"));
    EXPECT_EQ(c.parametros, (QStringList{QStringLiteral("CODIGO"), QStringLiteral("ANO")}));
    EXPECT_EQ(c.valores.value(0).toInt(), 4);
    EXPECT_EQ(c.valores.value(1).toInt(), 2025);
    f->popupComprovPopup();
    EXPECT_EQ(gerador.chamadas.last().categoria, QStringLiteral("Comprovante"));
    EXPECT_EQ(gerador.chamadas.last().indiceImagem, 4);

    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(valor(QStringLiteral("SELECT (SELECT COUNT(*) FROM DENUNCIA) || (SELECT COUNT(*) FROM PROVIDENCIA) || "
                                   "(SELECT COUNT(*) FROM FOTOS) FROM RDB$DATABASE"))
                  .toString(),
              QStringLiteral("000"));
    EXPECT_EQ(f->cdsDenuncia->State(), TDataSetState::dsInsert);
}

TEST_F(DenunciaTest, PhotosUpToOneMegabyteDamagedFilesLeaveNoRow)
{
    TfrmFotosDenuncia fotos;
    fotos.CampoDono = QStringLiteral("DENUNCIA_COD");
    fotos.CodigoDono = 4;
    fotos.Tipo = QStringLiteral("D");
    fotos.FormShow();
    EXPECT_TRUE(fotos.AdicionaArquivo(arquivo(QStringLiteral("limite.png"), png(1024000))));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_FALSE(fotos.AdicionaArquivo(arquivo(QStringLiteral("grande.png"), png(1024001))));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O arquivo não pode ter mais de 1 Mb!"));
    EXPECT_FALSE(fotos.AdicionaArquivo(arquivo(QStringLiteral("quebrado.png"), QByteArray("nada disso e imagem"))));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O arquivo pode estar corrompido ou ser incompatível.\nPor favor, selecione outro arquivo!"));
    // A JPEG named .Jpg loads; its own bytes are stored.
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray jpg;
    QBuffer buf(&jpg);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPEG");
    fotos.memObsv->setPlainText(QStringLiteral("FACHADA"));
    EXPECT_TRUE(fotos.AdicionaArquivo(arquivo(QStringLiteral("foto.Jpg"), jpg)));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOTOS")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO || ':' || DENUNCIA_COD || ':' || COALESCE(POCO_COD, 0) || ':' || OBSV || ':' || "
                                   "USUARIO_COD FROM FOTOS WHERE COD = (SELECT MAX(COD) FROM FOTOS)"))
                  .toString(),
              QStringLiteral("D:4:0:FACHADA:1"));
    EXPECT_EQ(valor(QStringLiteral("SELECT FOTO FROM FOTOS WHERE COD = (SELECT MAX(COD) FROM FOTOS)")).toByteArray(), jpg);
    EXPECT_EQ(fotos.grdFotos->count(), 2);
    // A changed description is stored when the window closes.
    fotos.SelecionaFoto(0);
    fotos.memObsv->setPlainText(QStringLiteral("NOVA"));
    fotos.FormClose();
    EXPECT_EQ(valor(QStringLiteral("SELECT OBSV FROM FOTOS WHERE COD = (SELECT MIN(COD) FROM FOTOS)")).toString(), QStringLiteral("NOVA"));
    fotos.btnExcluirClick();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FOTOS")).toInt(), 1);
}

// What an assistive tool (dictation, a screen reader) puts into the fields
// and ticks through the accessibility interface reaches the record as typing
// and clicking do: the complaint is saved with it, and "Concluida" ticked so
// on the stored complaint is saved too.
TEST_F(DenunciaTest, WhatAnAssistiveToolTypesAndTicksIsSaved)
{
    TfrmDenuncia* f = abre();
    const auto dita = [](QWidget* w, const QString& t) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(i, nullptr);
        i->setText(QAccessible::Value, t);
    };
    dita(f->dbmemReclamacao, QStringLiteral("BARULHO APOS AS 22H"));
    dita(f->dbedtFuncionario, QStringLiteral("3"));
    f->dbedtFuncionarioExit();
    dita(f->dbedtReclamante, QStringLiteral("5"));
    dita(f->dbedtReclamado, QStringLiteral("7"));
    EXPECT_EQ(f->edtNomeFuncionario->text(), QStringLiteral("FISCAL ANA"));
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT RECLAMANTE || ':' || RECLAMADO || ':' || FUNCIONARIO || ':' || CONCLUIDA || ':' || RECLAMACAO "
                                   "FROM DENUNCIA WHERE COD = 1"))
                  .toString(),
              QStringLiteral("5:7:3:0:BARULHO APOS AS 22H"));

    f->btnFirst->click();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    QAccessibleInterface* caixa = QAccessible::queryAccessibleInterface(f->chkConcluida);
    ASSERT_NE(caixa, nullptr);
    ASSERT_NE(caixa->actionInterface(), nullptr);
    EXPECT_EQ(caixa->role(), QAccessible::CheckBox);
    EXPECT_EQ(caixa->text(QAccessible::Name), QStringLiteral("Concluida"));
    ASSERT_TRUE(caixa->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    caixa->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_TRUE(f->chkConcluida->isChecked());
    EXPECT_TRUE(caixa->state().checked);
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT CONCLUIDA FROM DENUNCIA WHERE COD = 1")).toInt(), 1);
}
