// The occupation file import: a table of file lines with the log's texts,
// the stop on an unreadable code, inactivation of absent occupations.
#include "TestDb.h"

#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UImportacaoCBO.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Writes a small occupation file to a temporary folder, runs the import window on it and compares
// three things: the dialog, the log written beside the file, and the CBO table.
class ImportacaoCBOTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        db.execute(S("INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO, ATIVO, IMPORTADO_SIA) VALUES ('225125', 'VELHA', 1, 'S', 'S')"));
        // The two rows missing from the file differ in ATIVO: 999990 must be inactivated and
        // logged, while 999991 is inactive already and must not be mentioned.
        db.execute(S("INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO, ATIVO, IMPORTADO_SIA) VALUES ('999990', 'AUSENTE', 0, 'S', 'N')"));
        db.execute(S("INSERT INTO CBO (CODIGO, DESCRICAO, MEDICO, ATIVO, IMPORTADO_SIA) VALUES ('999991', 'JA INATIVA', 0, 'N', 'N')"));
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    // Encodes the lines as Windows-1252 with CRLF ends, so the accents also test the decoding. The
    // name is fixed, so a later call overwrites the earlier file.
    QString grava(const QStringList& linhas)
    {
        const QString caminho = pasta.filePath(S("cbo.txt"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TFuncaoGeral::Windows1252(linhas.join(S("\r\n")) + S("\r\n")));
        return caminho;
    }
    // Decodes the log and drops empty parts, so the final line end does not count as a line.
    QStringList log()
    {
        QFile f(pasta.filePath(S("LogImportacaoCBO.log")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        EXPECT_TRUE(b.endsWith("\r\n"));
        return TFuncaoGeral::DeWindows1252(b).split(S("\r\n"), Qt::SkipEmptyParts);
    }
    QVector<QVariantList> cbo() { return db.select(S("SELECT CODIGO, DESCRICAO, ATIVO, USUARIO_COD FROM CBO ORDER BY CODIGO")); }
    QTemporaryDir pasta;
};

} // namespace

TEST_F(ImportacaoCBOTest, LinesAreImportedOrLoggedAndAbsentOccupationsInactivated)
{
    // A line is a six-character code followed directly by the description: "225125Médico clínico"
    // is 225125 and the name. The log counts lines from 1.
    const QString arquivo = grava({
        S("225125Médico clínico"),            // updated, upper-cased with its accents
        S("223505  Enfermeiro  "),            // inserted
        S("225130"),                          // no description
        S("225135     "),                     // blanks only
        S("2251A5TECNICO"),                   // letter inside the code
        S("22 140AUXILIAR"),                  // blank inside the code
        S("1234"),                            // too short
        S("515105D'ÁGUA AGENTE"),             // apostrophe
    });
    TfrmImportacaoCBO form;
    form.edtArqPrincipal->setText(arquivo);
    form.chkInativar->setChecked(true);
    dialogs->clear();
    form.bbtImportar->click();
    // The log's path stands between its two quotes.
    EXPECT_EQ(dialogs->lastText(), S("Arquivo de log da importação gerado em \"")
                                       + QDir::toNativeSeparators(pasta.filePath(S("LogImportacaoCBO.log"))) + S("\""));
    // The run says it ended and the window can run again or be closed.
    EXPECT_EQ(form.lblProgresso->text(), S("Importação concluída."));
    EXPECT_TRUE(form.bbtImportar->isEnabled());
    EXPECT_TRUE(form.bbtCancelar->isEnabled());
    EXPECT_EQ(form.pbProgresso->value(), 1000);

    const QStringList l = log();
    // One opening line, eight for the file's lines, one for the inactivated occupation and the
    // closing line.
    ASSERT_EQ(l.size(), 11) << l.join(S("\n")).toStdString();
    EXPECT_TRUE(l[0].startsWith(S("[")) && l[0].endsWith(S("\" iniciada...")));
    // The bracketed prefix of the first and last lines must be the same.
    EXPECT_EQ(l[0].section(S("]"), 0, 0), l.last().section(S("]"), 0, 0));
    EXPECT_TRUE(l.last().endsWith(S("\" concluída.")));
    const QStringList eventos = l.mid(1, 9);
    EXPECT_EQ(eventos, (QStringList{
                           S("CBO 225125 atualizado"),
                           S("CBO 223505 inserido"),
                           S("Linha 3 do arquivo não foi importada. Descrição da ocupação não identificada"),
                           S("Linha 4 do arquivo não foi importada. Descrição da ocupação não identificada"),
                           S("Linha 5 do arquivo não foi importada. Linha: \"2251A5TECNICO\""),
                           S("Linha 6 do arquivo não foi importada. Linha: \"22 140AUXILIAR\""),
                           S("Linha 7 do arquivo não foi importada. Linha: \"1234\""),
                           S("CBO 515105 inserido"),
                           S("CBO 999990 inativado"),
                       }));
    // The updated row carries user 1, while inserted and inactivated rows keep a null user.
    // Descriptions arrive trimmed and in upper case, and the apostrophe survives the SQL.
    EXPECT_EQ(cbo(), (QVector<QVariantList>{
                         {S("223505"), S("ENFERMEIRO"), S("S"), QVariant()},
                         {S("225125"), S("MÉDICO CLÍNICO"), S("S"), 1},
                         {S("515105"), S("D'ÁGUA AGENTE"), S("S"), QVariant()},
                         {S("999990"), S("AUSENTE"), S("N"), QVariant()},
                         {S("999991"), S("JA INATIVA"), S("N"), QVariant()},
                     }));

    // A second run of the same window finds what the first one wrote.
    form.chkInativar->setChecked(false);
    dialogs->clear();
    form.bbtImportar->click();
    EXPECT_EQ(dialogs->shown.size(), 1);
    EXPECT_TRUE(log().contains(S("CBO 223505 atualizado")));
    // Three seeded rows and two inserted by the first run; the second run updates and adds no
    // duplicates.
    EXPECT_EQ(cbo().size(), 5);
    EXPECT_EQ(form.lblProgresso->text(), S("Importação concluída."));
}

TEST_F(ImportacaoCBOTest, AnUnreadableCodeStopsTheRunAndLeavesCBOUnchanged)
{
    const auto antes = cbo();
    // A blank in the first or the last of the six code positions stops the whole run. A blank in
    // the middle, as in "22 140AUXILIAR" above, merely skips that line.
    for (const char* ruim : {" 225125MEDICO", "22512 MEDICO"}) {
        SCOPED_TRACE(ruim);
        // The good line comes first, so an unchanged table proves that its insertion did not
        // remain after the stop.
        const QString arquivo = grava({S("223505ENFERMEIRO"), S(ruim)});
        TfrmImportacaoCBO form;
        dialogs->clear();
        dialogs->answerOk();
        EXPECT_FALSE(form.ImportaArquivoCBO(arquivo));
        EXPECT_EQ(dialogs->lastText(), S("CBO inválido. Verifique se o arquivo correponde ao CBO - Ocupação!"));
        EXPECT_EQ(cbo(), antes);
        EXPECT_EQ(form.lblProgresso->text(), S("Importação não concluída. Verifique o arquivo de log."));
        EXPECT_TRUE(form.bbtImportar->isEnabled());
        const QStringList l = log();
        ASSERT_GE(l.size(), 3);
        // The closing line still follows the error, so the error is the last but one.
        EXPECT_EQ(l[l.size() - 2],
                  S("Erro ao importar arquivo de CBO's. Erro: \"CBO inválido. Verifique se o arquivo correponde ao CBO - Ocupação!\""));
    }
}
