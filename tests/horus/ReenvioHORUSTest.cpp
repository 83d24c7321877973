// The earlier exporter's re-send of refused sends and the conversion of old
// inconsistency texts by the outside program.
#include "HorusJanelaTest.h"

#include "UAtualizaExecutavel.h"
#include "UDMConexao.h"
#include "ufmGeradorExportacaoHORUS.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableView>

#include <sodium.h>

namespace {

using horus_teste::S;

// Checks how a send recorded in the history is released to be sent again, and how old plain-text
// inconsistencies are handed to an external Java program. The fixture stores items already marked
// as sent under one protocol; a test adds a history row for that protocol, opens the window on its
// month, queues the answer to the question and asks for the release. The outcome is read back from
// the item marks and the history row, not only from the dialogs. The conversion test replaces Java
// with a script that records its arguments.
QString item(const char* motivo, const char* valor)
{
    // The two-argument form of arg fills both places in one pass, so a percent sign inside the
    // reason is not taken for a placeholder.
    return S("<itemInconsistencia><Campo>nuProduto</Campo><Motivo>%1</Motivo><TipoXml>E</TipoXml><Vlr>%2</Vlr></itemInconsistencia>")
        .arg(S(motivo), S(valor));
}

class ReenvioHORUSTest : public horus_teste::HorusJanelaTest {
protected:
    void SetUp() override
    {
        HorusJanelaTest::SetUp();
        // Two entries of two medicines sent with protocol 1000.
        entrada(1, "2024-03-05", "Compra", 2, "'S'", 10);
        entrada(2, "2024-03-05", "Compra", 1, "'S'", 11);
        // There is no WHERE: all three item rows get protocol 1000, the one historico() writes.
        db.execute(S("UPDATE ENTRADAS2 SET NUM_PROTOCOLO = 1000"));
        // The release of a refused send records this name in SYS_USR_DEL.
        dmConexao->NomeUsuario = S("MARIA");
    }
    // Month 3 of 2024 matches the 03/2024 that janela() consults. The row's code is fixed at 7, so
    // a test calls this once. Status 4 leads to a partial release and status 3 to a full one.
    void historico(int status, const QString& texto)
    {
        db.execute(S("INSERT INTO HORUS_WS_RETORNO (COD_HORUS_WS_RETORNO, NUM_PROTOCOLO, METODO, COMPETENCIA_MES, COMPETENCIA_ANO, "
                     "COD_HORUS_STATUS, XML_INCONS_ARQ) VALUES (7, 1000, 'Entrada de Medicamentos', 3, 2024, ?, ?)"),
                   {status, texto});
    }
    // Gives one text per item, the medicine code followed by its mark: code 10 with mark N becomes
    // "10N".
    QStringList marcas()
    {
        QStringList m;
        for (const QVariantList& r : db.select(S("select CODPECA, ENVIADO_HORUS from ENTRADAS2 order by CODENTR2")))
            m << r.value(0).toString() + r.value(1).toString();
        return m;
    }
    // The history is consulted here, so the row from historico() has to be inserted before this
    // call. The caller owns the window.
    std::unique_ptr<TfrmGeradorExportacaoHORUS> janela()
    {
        auto f = std::make_unique<TfrmGeradorExportacaoHORUS>();
        f->Convertido = true;
        f->edtCompHist->setText(S("03/2024"));
        f->btnConsHistClick();
        return f;
    }
};

TEST_F(ReenvioHORUSTest, ListaDosItensInexistentes)
{
    const QString texto = S("  <inconsistencias>") + item("Inexistente", "123") + item("INEXISTENTE ", "123") + item("Lote", "999") +
                          item("inexistente", "456") + S("</inconsistencias>");
    // Of the four items, "Lote" has another reason and drops 999. The other three match whatever
    // their case or trailing space, and 123, given twice, is listed once, which leaves "123,456".
    EXPECT_EQ(THorusBasico::ListaItensNaoProcessados(texto), S("123,456"));
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(THorusBasico::ListaItensNaoProcessados(S("campo nuProduto: inexistente 123")), QString());
    EXPECT_EQ(dialogs->lastText(), S("O item selecionado não contém um XML de inconsistências válido"));
    // This text begins with the right root but is not well formed, so it gets a different message
    // from text that is not XML at all.
    EXPECT_EQ(THorusBasico::ListaItensNaoProcessados(S("<inconsistencias><x>")), QString());
    EXPECT_EQ(dialogs->lastText(), S("XML inválido. O nodo raiz do xml deve ser \"<inconsistencias>\""));
    // An entity declared in the text is never expanded into a value.
    const QString entidade = S("<inconsistencias><!DOCTYPE x [<!ENTITY e \"777\">]>");
    EXPECT_EQ(THorusBasico::ListaItensNaoProcessados(entidade), QString());
}

TEST_F(ReenvioHORUSTest, ReenvioParcialSoDosMedicamentosRecusadosEUmaVez)
{
    historico(4, S("<inconsistencias>") + item("inexistente", "123") + item("Inexistente", "123") + S("</inconsistencias>"));
    auto f = janela();
    ASSERT_EQ(f->Historico.size(), 1);
    // The popup handler is run by hand before the state of its menu item is read, as no real menu
    // is opened here.
    f->PMenuReenvioPopup();
    EXPECT_TRUE(f->PItemDispDadosReenvio->isEnabled());
    // The answer has to be queued before the call that asks the question.
    dialogs->answer(mbYes);
    ASSERT_TRUE(f->DisponibilizaReenvio()) << dialogs->lastText().toStdString();
    EXPECT_EQ(dialogs->lastText(), S("Registros foram disponibilizados para reenvio com sucesso!"));
    // 123 is the CATMAT code of medicine 10, so both of its items go back to N, while medicine 11,
    // with code 456, stays S.
    EXPECT_EQ(marcas(), (QStringList{S("10N"), S("10N"), S("11S")}));
    // The refusal names 123 twice, yet one row is recorded for it.
    EXPECT_EQ(db.select(S("select COD_CATMAT, COD_MEDIC from HORUS_WS_RETORN_ITENS_REENV")),
              (QVector<QVariantList>{{S("123"), 10}}));
    EXPECT_EQ(db.selectValue(S("select DISPONIBILIZADO_REENVIO from HORUS_WS_RETORNO")).toString(), S("S"));
    EXPECT_EQ(f->Historico.size(), 1);   // stays in the list

    dialogs->clear();
    dialogs->answer(mbYes);
    // The first release set DISPONIBILIZADO_REENVIO to S, and a second one is refused even though
    // the answer is yes.
    EXPECT_FALSE(f->DisponibilizaReenvio());
    EXPECT_EQ(dialogs->lastText(), S("O registro selecionado já foi disponibilizado para reenvio parcial."));
}

TEST_F(ReenvioHORUSTest, ReenvioDeRecusadoTiraDoHistoricoEFalhaNaoDeixaNada)
{
    // A failure in the release leaves no batch row and the history as it was.
    historico(4, S("<inconsistencias>") + item("inexistente", "123") + S("</inconsistencias>"));
    // The replaced procedure divides by zero on every call, so the release fails inside the
    // database.
    db.execute(S("CREATE OR ALTER PROCEDURE PR_HORUS_DISPONIB_REENVIO (IN_COD_HORUS_WS_RETORNO INTEGER, IN_LOTE BIGINT) "
                 "AS DECLARE VARIABLE X INTEGER; BEGIN X = 1 / 0; END"));
    {
        auto f = janela();
        dialogs->answer(mbYes);
        EXPECT_FALSE(f->DisponibilizaReenvio());
        // The engine's text (the division, the procedure's line) stays in the error file.
        EXPECT_EQ(dialogs->lastText(), S("Não foi possível executar a operação."));
    }
    // The same refusal leaves one row here when the release succeeds, so zero shows that the
    // failed attempt kept none of its work.
    EXPECT_EQ(db.selectValue(S("select count(*) from HORUS_WS_RETORN_ITENS_REENV")).toInt(), 0);
    EXPECT_TRUE(db.selectValue(S("select DISPONIBILIZADO_REENVIO from HORUS_WS_RETORNO")).isNull());
    EXPECT_EQ(marcas(), (QStringList{S("10S"), S("10S"), S("11S")}));
}

// A named exception of the database is told in its own words, without the
// engine's code and position ("exception 3", "At trigger").
TEST_F(ReenvioHORUSTest, UmaExcecaoNomeadaChegaSoComSuasPalavras)
{
    historico(3, S("x"));
    db.execute(S("CREATE EXCEPTION E_TESTE_REENVIO 'Envio bloqueado pela auditoria'"));
    // The trigger fires on update only, so it stops the release when that touches the history row.
    // The marks checked below must then still be S.
    db.execute(S("CREATE TRIGGER TG_TESTE_REENVIO FOR HORUS_WS_RETORNO BEFORE UPDATE AS BEGIN "
                 "EXCEPTION E_TESTE_REENVIO; END"));
    auto f = janela();
    dialogs->answer(mbYes);
    EXPECT_FALSE(f->DisponibilizaReenvio());
    EXPECT_EQ(dialogs->lastText(), S("Não foi possível executar a operação.\r\nMensagem: Envio bloqueado pela auditoria"));
    EXPECT_EQ(marcas(), (QStringList{S("10S"), S("10S"), S("11S")}));
}

TEST_F(ReenvioHORUSTest, ReenvioDeRecusadoLiberaTudo)
{
    // The text is not XML, and a status 3 release does not need it: every item is freed, medicine
    // 11 included.
    historico(3, S("x"));
    auto f = janela();
    dialogs->answer(mbYes);
    ASSERT_TRUE(f->DisponibilizaReenvio()) << dialogs->lastText().toStdString();
    EXPECT_EQ(marcas(), (QStringList{S("10N"), S("10N"), S("11N")}));
    EXPECT_TRUE(f->Historico.isEmpty());
    EXPECT_EQ(db.selectValue(S("select SYS_USR_DEL from HORUS_WS_RETORNO")).toString(), S("MARIA"));
    // Answering no changes nothing.
    db.execute(S("UPDATE HORUS_WS_RETORNO SET SYS_USR_DEL = NULL, SYS_DTT_DEL = NULL, DISPONIBILIZADO_REENVIO = NULL"));
    db.execute(S("UPDATE ENTRADAS2 SET ENVIADO_HORUS = 'S'"));
    // The release emptied the window's list, so the restored row has to be consulted again before
    // it can be chosen.
    f->btnConsHistClick();
    dialogs->answer(mbNo);
    EXPECT_FALSE(f->DisponibilizaReenvio());
    EXPECT_EQ(marcas(), (QStringList{S("10S"), S("10S"), S("11S")}));
}

TEST_F(ReenvioHORUSTest, ConversaoDosTextosAntigos)
{
    const QDir base(dir->path());
    base.mkpath(S("programa"));
    base.mkpath(S("atualizacao"));
    // The jar is looked for beside this program path, so the test's own folder stands in for the
    // installation.
    TAtualizaExecutavel::SetArquivoPrograma(base.filePath(S("programa/morvexa")));
    const QString jar = base.filePath(S("programa/Calvetra.jar"));
    const QString registro = base.filePath(S("argumentos.txt"));
    const QString java = base.filePath(S("java-falso.sh"));
    {
        QFile s(java);
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        // The script appends each argument on its own line to the record file and prints one word,
        // which must end up in the conversion log.
        s.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '%1'; done\necho convertido\n").arg(registro).toUtf8());
        s.close();
        // Without the execute permission the script could not be started as a program.
        s.setPermissions(s.permissions() | QFileDevice::ExeOwner);
    }
    TConfigLocal::SetValue(QStringLiteral("java_executavel"), java);
    auto f = std::make_unique<TfrmGeradorExportacaoHORUS>();

    // Without any old text nothing runs.
    EXPECT_FALSE(f->ConverteInconsistenciasAntigas());
    // The script creates this file on its first run, so its absence proves that nothing was
    // started.
    EXPECT_FALSE(QFile::exists(registro));

    historico(3, S("  Campo nuProduto: inexistente 123"));
    // Missing program: said twice, nothing runs.
    dialogs->clear();
    EXPECT_FALSE(f->ConverteInconsistenciasAntigas());
    ASSERT_EQ(dialogs->shown.size(), 2);
    EXPECT_EQ(dialogs->shown[0].caption, S("Calvetra"));
    EXPECT_FALSE(QFile::exists(registro));

    {
        QFile j(jar);
        ASSERT_TRUE(j.open(QIODevice::WriteOnly));
        j.write("nosso");
    }
    // An unsigned newer copy in the update folder is not taken.
    {
        QFile j(base.filePath(S("atualizacao/Calvetra.jar")));
        ASSERT_TRUE(j.open(QIODevice::WriteOnly));
        j.write("de fora");
        // Flushing first matters: a buffered write reaching the disk later would reset the
        // modification time set below.
        j.flush();
        ASSERT_TRUE(j.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime));
    }
    dmConexao->ATLZAtivo = true;
    dmConexao->PathATLZ = base.filePath(S("atualizacao"));
    dialogs->clear();
    // Refusing the copy does not stop the conversion, which still runs with the jar already
    // installed.
    EXPECT_TRUE(f->ConverteInconsistenciasAntigas());
    EXPECT_TRUE(dialogs->wasShown(S("não foi copiado"))) << dialogs->texts().join(S("|")).toStdString();
    QFile j(jar);
    ASSERT_TRUE(j.open(QIODevice::ReadOnly));
    EXPECT_EQ(j.readAll(), QByteArray("nosso"));
    QFile r(registro);
    ASSERT_TRUE(r.open(QIODevice::ReadOnly));
    // The arguments are compared whole and in order. This is read after the first run, because the
    // script appends and a later run would add to it.
    EXPECT_EQ(QString::fromUtf8(r.readAll()), S("-jar\n") + jar + S("\n1\ninifile\nMorvexa.ini\n"));
    QFile log(QDir(THorusBasico::Pasta()).filePath(S("conversao.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), QByteArray("convertido\n"));

    // Signed with this installation's key, the newer copy replaces ours.
    QByteArray pk(crypto_sign_PUBLICKEYBYTES, '\0'), sk(crypto_sign_SECRETKEYBYTES, '\0');
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pk.data()), reinterpret_cast<unsigned char*>(sk.data()));
    // The signed message covers the version as well as the bytes, so "2.0" here has to equal the
    // first line of the signature file.
    const QByteArray mensagem = TAtualizaExecutavel::MensagemPasta(S("2.0"), QByteArray("de fora"));
    QByteArray sig(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(mensagem.constData()), mensagem.size(),
                         reinterpret_cast<const unsigned char*>(sk.constData()));
    TConfigLocal::SetValue(TAtualizaExecutavel::ChaveConfig(), QString::fromLatin1(pk.toBase64()));
    {
        QFile a(base.filePath(S("atualizacao/Calvetra.jar")) + TAtualizaExecutavel::SufixoAssinatura());
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("2.0\n" + sig.toBase64() + "\n");
    }
    // Clearing drops the earlier refusal, which would otherwise still count as shown below.
    dialogs->clear();
    EXPECT_TRUE(f->ConverteInconsistenciasAntigas());
    EXPECT_FALSE(dialogs->wasShown(S("não foi copiado")));
    QFile novo(jar);
    ASSERT_TRUE(novo.open(QIODevice::ReadOnly));
    EXPECT_EQ(novo.readAll(), QByteArray("de fora"));
    dmConexao->ATLZAtivo = false;
    // The program path is set through a static method and would outlive this test, so it is reset.
    TAtualizaExecutavel::SetArquivoPrograma(QString());
}

} // namespace
