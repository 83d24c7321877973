// Documents of a substitution of the referral centre.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UCentralCartas.h"
#include "UCentralOrdem.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Drives the substitution window against a seeded database, clicks its print button and compares
// the captured preview and the dialogs with what is expected. The fixture seeds a booked request 1
// for ANA and a waiting request 2 for BETO; substitui() writes the rows of a finished
// substitution, and abre() then loads request 1. CONFIG.SUBSTIT selects the document: '1' gives
// the letter, '2' the two-copy form, and '0' is expected to show nothing.
#define S QStringLiteral

class CentralCartasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // ANA has no RGID_PACIENTES and BETO has one, so a single two-copy document covers both
        // forms of the document line: "12345678901" alone and "98765432100 / 4455".
        db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES, NASC_PACIENTES, CPF, "
                     "RGID_PACIENTES, SEXO_PACIENTES) VALUES (1, 'ANA', 'MAE ANA', '1980-05-02', '12345678901', NULL, 'F')"));
        db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES, NASC_PACIENTES, CPF, "
                     "RGID_PACIENTES, SEXO_PACIENTES) VALUES (2, 'BETO', 'MAE BETO', '1990-01-03', '98765432100', '4455', 'M')"));
        db.execute(S("INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (3, 'RAIO X', 1)"));
        db.execute(S("INSERT INTO CENTRALLOCAL (COD, NOME) VALUES (7, 'HOSPITAL REGIONAL')"));
        db.execute(S("INSERT INTO FUNCIONARIOS (COD, NOME, MATRICULA) VALUES (9, 'CLARA', 'M-77')"));
        // Date, time, place, room and number are stored on request 1 alone. Request 2 has none of
        // them, so what the letter prints about BETO's booking has to come from the request being
        // replaced.
        db.execute(S("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, STATUS, DATACONSULTA, HORACONSULTA, LOCAL, SALA, NUMAGEND, "
                     "SEQUENCIA) VALUES (1, 1, 3, 2, '2024-03-01', '08:30', 7, 'S1', 'N-55', '12')"));
        db.execute(S("INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, STATUS, ORDEM) VALUES (2, 2, 3, 1, 1)"));
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // form owns the window and the returned pointer is borrowed, so a second call destroys the
    // first window. click() runs its handlers before returning: rows the load depends on must be
    // in the database before this call.
    TfrmCentralSubstituicao* abre()
    {
        auto* f = new TfrmCentralSubstituicao;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        f->edtCodConsulta->setText(S("1"));
        f->btnConsulta->click();
        return f;
    }
    // The substitution of request 1 by request 2, as the window saves it.
    void substitui(const QVariant& funcionario = 9)
    {
        // Request 1 goes from status 2 to 3 and request 2 from 1 to 2, and the CENTRALSUBST row
        // ties the two together. Code 9 is CLARA; a code such as 99 matches no FUNCIONARIOS row.
        db.execute(S("UPDATE CENTRALAGENDA SET STATUS = 3 WHERE COD = 1"));
        db.execute(S("UPDATE CENTRALAGENDA SET STATUS = 2 WHERE COD = 2"));
        db.execute(S("INSERT INTO CENTRALSUBST (COD, CODDESIST, CODINCLUSAO, JUSTIF, FUNCRESP) VALUES (1, 1, 2, 'desistiu', ?)"),
                   {funcionario});
    }
    // back() needs at least one preview, so callers assert the count first. simplified() turns
    // each run of blanks or line breaks into one space, so a phrase matches wherever the report
    // wraps it.
    static QString texto(const RecordingReportOutput& saida) { return saida.previewed.back()->text().simplified(); }
    std::unique_ptr<TfrmCentralSubstituicao> form;
};

} // namespace

// A part made of blanks counts as missing: "123" with " " gives "123" and no separator. An empty
// sex puts the cross at F.
TEST_F(CentralCartasTest, TheDocumentsAreJoinedAsFilled)
{
    EXPECT_EQ(TfrmCentralSubstituicao::JuntaDocumentos(S("123"), S("45")), S("123 / 45"));
    EXPECT_EQ(TfrmCentralSubstituicao::JuntaDocumentos(S(""), S("45")), S("45"));
    EXPECT_EQ(TfrmCentralSubstituicao::JuntaDocumentos(S("123"), S(" ")), S("123"));
    EXPECT_EQ(TfrmCentralSubstituicao::JuntaDocumentos(S(""), S("")), QString());
    EXPECT_EQ(CentralCartas::LinhaSexo(S("M")), S("Sexo ( X ) M  (   ) F"));
    EXPECT_EQ(CentralCartas::LinhaSexo(S("")), S("Sexo (   ) M  ( X ) F"));
}

// substitui() is not called here, so no CENTRALSUBST row exists. The first click stops at the
// empty patient name; filling the name by hand gets past that check and reaches the second
// refusal.
TEST_F(CentralCartasTest, PrintingBeforeTheSubstitutionIsSavedIsRefused)
{
    RecordingReportOutput saida;
    auto* f = abre();
    f->btnImprimir->click();
    EXPECT_EQ(dialogs->lastText(), S("Dados não selecionados"));
    f->edtNomePac->setText(S("BETO"));
    f->btnImprimir->click();
    EXPECT_EQ(dialogs->lastText(), S("Primeiro grave o registro"));
    EXPECT_TRUE(saida.previewed.empty());
}

TEST_F(CentralCartasTest, TheLetterToThePlaceOfCare)
{
    substitui();
    db.execute(S("UPDATE CONFIG SET SUBSTIT = '1'"));
    dmConexao->PrefeituraNome = S("PREFEITURA DE TESTE");
    RecordingReportOutput saida;
    auto* f = abre();
    ASSERT_EQ(f->edtNomePac->text(), S("BETO"));
    f->btnImprimir->click();
    // Fatal, because texto() reads the last preview. The dialogs are added to the message since a
    // refusal to print would explain a count of 0.
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->texts().join(S(" | ")).toStdString();
    const QString t = texto(saida);
    for (const QString& parte :
         {S("SECRETARIA MUNICIPAL DE SAÚDE"), S("PREFEITURA DE TESTE"), S("Substituição de Consulta"),
          S("Segue em anexo a substituição da consulta de ANA, marcada para o dia 01/03/2024, que será substituída pela "
            "consulta de BETO, sendo encaminhada para o HOSPITAL REGIONAL."),
          S("Horário da consulta: 08:30"), S("Número da consulta: N-55"), S("Serviço Referenciado: RAIO X"),
          S("Local: HOSPITAL REGIONAL"), S("Sala: S1"), S("Sem mais a acrescentar, agradecemos."), S("Agente Administrativo")})
        EXPECT_TRUE(t.contains(parte)) << parte.toStdString() << "\n" << t.toStdString();
}

TEST_F(CentralCartasTest, TheTwoCopyDocument)
{
    substitui();
    db.execute(S("UPDATE CONFIG SET SUBSTIT = '2'"));
    RecordingReportOutput saida;
    auto* f = abre();
    f->btnImprimir->click();
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->texts().join(S(" | ")).toStdString();
    const QString t = texto(saida);
    // The text was simplified, so a phrase with wide gaps is tried in that form too: "Sexo ( X ) M
    // (   ) F" is found as "Sexo ( X ) M ( ) F".
    for (const QString& parte :
         {S("DOCUMENTO DE SUBSTITUIÇÃO DE PACIENTES"), S("ENCAMINHAMOS O(A) PACIENTE:"), S("98765432100 / 4455"), S("MAE BETO"),
          S("03/01/1990"), S("Sexo ( X ) M  (   ) F"), S("EM SUBSTITUIÇÃO DO(A) PACIENTE:"), S("12345678901"), S("MAE ANA"),
          S("Sexo (   ) M  ( X ) F"), S("CONSULTA (   )                         EXAME ( X )"), S("RAIO X"), S("N-55"),
          S("HOSPITAL REGIONAL"), S("desistiu"), S("CLARA"), S("M-77")})
        EXPECT_TRUE(t.contains(parte) || t.contains(parte.simplified())) << parte.toStdString() << "\n" << t.toStdString();
    // Both copies are in the one preview, so the heading occurs once per copy.
    EXPECT_EQ(t.count(S("EM SUBSTITUIÇÃO DO(A) PACIENTE:")), 2);
}

TEST_F(CentralCartasTest, NothingIsShownWithoutAKnownEmployeeOrWithAnotherChoice)
{
    substitui(99);
    RecordingReportOutput saida;
    db.execute(S("UPDATE CONFIG SET SUBSTIT = '2'"));
    auto* f = abre();
    f->btnImprimir->click();
    db.execute(S("UPDATE CONFIG SET SUBSTIT = '0'"));
    f->btnImprimir->click();
    EXPECT_TRUE(saida.previewed.empty());
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(S(" | ")).toStdString();
}

// The municipality's name in the letter's title is the one the session read
// at its start from the municipality's record.
TEST_F(CentralCartasTest, TheLetterCarriesTheMunicipalityReadAtTheStartOfTheSession)
{
    substitui();
    db.execute(S("UPDATE CONFIG SET SUBSTIT = '1'"));
    db.execute(S("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (77, 'SANTA LUZIA')"));
    db.execute(S("DELETE FROM PREFEITURA"));
    db.execute(S("INSERT INTO PREFEITURA (NOME, CIDADE, UF) VALUES ('PREFEITURA MUNICIPAL DE SANTA LUZIA', 77, 'PR')"));
    // SetUp already started the modules, before this PREFEITURA row existed. Starting them again
    // makes the session read the new name; without it the assertion on PrefeituraNome would see
    // the earlier value.
    ASSERT_TRUE(startModules());
    dialogs->clear();
    ASSERT_EQ(dmConexao->PrefeituraNome, S("PREFEITURA MUNICIPAL DE SANTA LUZIA"));
    RecordingReportOutput saida;
    auto* f = abre();
    f->btnImprimir->click();
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->texts().join(S(" | ")).toStdString();
    const QString t = texto(saida);
    EXPECT_TRUE(t.contains(S("PREFEITURA MUNICIPAL DE SANTA LUZIA"))) << t.toStdString();
}
