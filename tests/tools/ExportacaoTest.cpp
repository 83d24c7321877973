// The export between installations on a real database: the encrypted zip
// holds the period lines plain, then per table with rows in the period its
// scrambled header and datapacket, this installation's movements only, and
// the patient merges; a period without changes gives the two lines alone; a
// destination that cannot be written ends without the success message.
#include "TestDb.h"

#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UExportacao.h"
#include "UFuncaoConfig.h"
#include "UTrocaDados.h"

#include <QLineEdit>
#include <QPushButton>

using namespace TrocaDados;

namespace {

// Literals here hold accented Portuguese, so they are read explicitly as UTF-8; read as Latin-1,
// the two bytes of Á would become two characters and comparisons with stored names or dialog texts
// would fail.
QString S(const char* t) { return QString::fromUtf8(t); }

class ExportacaoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // ASSERT_TRUE leaves SetUp at once when it fails, and GoogleTest then skips the test body
        // but still runs TearDown, where janela may be empty; reset() accepts that.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        TConfigLocal::SetValue(S("chave_troca"), QString::fromLatin1(QByteArray(32, 'k').toBase64()));
        // The installation's number shows up as the prefix in the export's filter, cod like '12%':
        // of the two movements below, 12001 goes out and 99001 does not.
        db.execute(S("UPDATE CONFIG SET UPSATIVA = 12"));
        db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (7, 'JOANA D''ÁVILA', 'S')"));
        for (int cod : {8, 9})
            db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (?, 'DUPLICADA', 'S')"), {cod});
        db.execute(S("INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (12001, 7, 1)"));
        db.execute(S("INSERT INTO DISTRIB (COD, CODPA, ALMO) VALUES (99001, 7, 1)"));   // another installation's
        // The order 9, 8 is deliberate: the expected merge line is &7,9,8, so a list sorted by
        // code, &7,8,9, would be noticed.
        for (int e : {9, 8})
            db.execute(S("INSERT INTO TROCAPAC (SELECIONADO, ELIMINADO, DATA) VALUES (7, ?, CURRENT_TIMESTAMP)"), {e});
        janela.reset(new TfrmExportacao);
        janela->FormStyle = TfrmCustomBase::fsNormal;
        janela->show();
    }
    void TearDown() override
    {
        // The window is destroyed while what ShellTest set up still stands, since its destructor
        // runs here.
        janela.reset();
        ShellTest::TearDown();
    }
    // The lines of the archive's text, those after the period unscrambled.
    QStringList linhas(const QString& zip, QString* nome = nullptr)
    {
        // EXPECT is used throughout this helper because the ASSERT macros need a function
        // returning void; after a failed unpacking the test goes on with whatever texto holds.
        QString n, erro;
        QByteArray texto;
        EXPECT_TRUE(Desempacota(zip, ChaveTroca(nullptr), n, texto, &erro)) << erro.toStdString();
        if (nome) *nome = n;
        // The text ends with a line break, so the split leaves an empty last element, checked and
        // then dropped. The loop starts at 2 because the two period lines are not scrambled.
        QStringList l = QString::fromUtf8(texto).split(S("\r\n"));
        EXPECT_EQ(l.last(), QString());
        l.removeLast();
        for (int i = 2; i < l.size(); ++i) l[i] = DecodificaLinha(l[i]);
        return l;
    }
    // The datapacket that follows the header of a table.
    TPacote pacoteDe(const QStringList& l, const QString& tabela, QString* cabecalho = nullptr)
    {
        // Without a header for the table the packet comes back empty and cabecalho untouched, so
        // callers check columns or rows before indexing.
        TPacote p;
        // The " where" after the name keeps distrib from matching the header of distrib2.
        for (int i = 2; i < l.size(); ++i)
            if (l[i].startsWith(S("select * from ") + tabela + S(" where"))) {
                if (cabecalho) *cabecalho = l[i];
                QStringList partes;
                // A datapacket spans several lines. They are gathered up to and including the
                // closing tag, which must stand alone on its line, and joined again before being
                // read.
                for (int j = i + 1; j < l.size(); ++j) {
                    partes << l[j];
                    if (l[j] == S("</DATAPACKET>")) break;
                }
                QString erro;
                EXPECT_TRUE(LePacote(Junta(partes), p, &erro)) << erro.toStdString();
                break;
            }
        return p;
    }
    std::unique_ptr<TfrmExportacao> janela;
};

TEST_F(ExportacaoTest, ExportaOPeriodoComMovimentosDestaInstalacaoEUnificacoes)
{
    const QString hoje = QDate::currentDate().toString(S("dd/MM/yyyy"));
    janela->MaskEdit1->setText(hoje);
    janela->MaskEdit2->setText(hoje);
    // The upper-case extension is part of the case: the text inside must still be called exporta.
    const QString zip = dir->filePath(S("exporta.ZIP"));
    janela->Edit1->setText(zip);
    janela->Button1->click();
    ASSERT_TRUE(dialogs->lastText().startsWith(S("Exportação concluida com sucesso."))) << dialogs->lastText().toStdString();
    // Every table of the list is in this system's database: none is said to be missing.
    EXPECT_FALSE(dialogs->lastText().contains(S("Tabelas que este banco não possui"))) << dialogs->lastText().toStdString();
    EXPECT_FALSE(janela->Button1->isEnabled());
    QString nome;
    const QStringList l = linhas(zip, &nome);
    EXPECT_EQ(nome, S("exporta"));
    const QString d = QDate::currentDate().toString(S("dd.MM.yyyy"));
    ASSERT_GE(l.size(), 3);
    EXPECT_EQ(l[0], d + S(" 00:00:00"));
    EXPECT_EQ(l[1], d + S(" 23:59:59"));
    QString cabecalho;
    const TPacote pac = pacoteDe(l, S("pacientes"), &cabecalho);
    EXPECT_EQ(cabecalho, S("select * from pacientes where dtalt between '") + d + S(" 00:00:00' and '") + d
                             + S(" 23:59:59'#codi_pacientes"));
    // The column is found by name, so the test does not depend on the order of the patients
    // table's columns.
    int nomeCol = -1;
    for (int i = 0; i < pac.Campos.size(); ++i)
        if (pac.Campos[i].Nome == S("NOME_PACIENTES")) nomeCol = i;
    ASSERT_GE(nomeCol, 0);
    QStringList nomes;
    for (const QVariantList& r : pac.Linhas) nomes << r.value(nomeCol).toString();
    EXPECT_TRUE(nomes.contains(S("JOANA D'ÁVILA")));
    const TPacote dis = pacoteDe(l, S("distrib"), &cabecalho);
    EXPECT_TRUE(cabecalho.endsWith(S(" and cod like '12%'#cod"))) << cabecalho.toStdString();
    ASSERT_EQ(dis.Linhas.size(), 1);
    EXPECT_EQ(dis.Linhas[0].value(0).toLongLong(), 12001);
    EXPECT_EQ(l.last(), S("&7,9,8"));
    // A finished export records its period in CONFIG, in the same text as the first two lines of
    // the file.
    const auto cfg = db.select(S("SELECT DTEXPOINICIAL, DTEXPOFINAL FROM CONFIG"));
    EXPECT_EQ(cfg[0].value(0).toString(), l[0]);
    EXPECT_EQ(cfg[0].value(1).toString(), l[1]);
}

TEST_F(ExportacaoTest, PeriodoSemAlteracoesSoTemAsDuasLinhas)
{
    janela->MaskEdit1->setText(S("01/01/2000"));
    janela->MaskEdit2->setText(S("31/01/2000"));
    const QString zip = dir->filePath(S("vazio.zip"));
    janela->Edit1->setText(zip);
    janela->Button1->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Exportação concluida com sucesso.")));
    // The merges of SetUp are dated today, outside January 2000, so the exact comparison also
    // proves that no & line was written.
    EXPECT_EQ(linhas(zip), (QStringList{S("01.01.2000 00:00:00"), S("31.01.2000 23:59:59")}));
    EXPECT_FALSE(QFile::exists(dir->filePath(S("vazio"))));   // the text file goes once packed
}

TEST_F(ExportacaoTest, DestinoQueNaoSeGravaNaoDizSucesso)
{
    const QString hoje = QDate::currentDate().toString(S("dd/MM/yyyy"));
    janela->MaskEdit1->setText(hoje);
    janela->MaskEdit2->setText(hoje);
    janela->Edit1->setText(S("/pasta-que-nao-existe/exporta.zip"));
    janela->Button1->click();
    // wasShown looks beyond the last dialog, so a success message followed by the error would be
    // caught too.
    EXPECT_FALSE(dialogs->wasShown(S("Exportação concluida com sucesso.")));
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Não foi possível gravar o arquivo /pasta-que-nao-existe/exporta.zip")))
        << dialogs->lastText().toStdString();
    // The period stays unrecorded when the file could not be written.
    EXPECT_TRUE(db.selectValue(S("SELECT DTEXPOINICIAL FROM CONFIG")).isNull());
}

TEST_F(ExportacaoTest, DatasEArquivoConferidos)
{
    janela->MaskEdit1->setText(S("32/01/2024"));
    janela->Button1->click();
    EXPECT_EQ(dialogs->lastText(), S("Data inicial inválida."));
    EXPECT_TRUE(janela->Button1->isEnabled());
    janela->MaskEdit1->setText(S("01/01/2024"));
    janela->MaskEdit2->setText(S("  /  /    "));
    janela->Button1->click();
    EXPECT_EQ(dialogs->lastText(), S("Data final inválida."));
    janela->MaskEdit2->setText(S("31/01/2024"));
    janela->Edit1->clear();
    janela->Button1->click();
    EXPECT_EQ(dialogs->lastText(), S("Indique um arquivo válido."));
    // A refused date leaves the button enabled, a refused file name does not, so the next case
    // needs a window of its own.
    EXPECT_FALSE(janela->Button1->isEnabled());
    // Without the shared key nothing is exported.
    TConfigLocal::SetValue(S("chave_troca"), QString());
    TfrmExportacao outra;
    outra.FormStyle = TfrmCustomBase::fsNormal;
    outra.show();
    outra.Edit1->setText(dir->filePath(S("x.zip")));
    outra.Button1->click();
    EXPECT_TRUE(dialogs->lastText().contains(S("chave_troca")));
}

} // namespace
