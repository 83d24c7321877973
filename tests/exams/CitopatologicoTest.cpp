// The cytopathology requisition: the printed documents (CPF, CNPJ, CEP), the
// schooling refusals, the warnings that do not stop the print, the front
// and back pages, and the observations only when asked.
#include "ExamesFixture.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UExameCitopatologico.h"

#include <QCheckBox>

namespace {

class CitopatologicoTest : public ExamesTest {
protected:
    void SetUp() override
    {
        ExamesTest::SetUp();
        if (HasFatalFailure()) return;
        dmConexao->CodigoUnidade = S("1");
        // Compared with the patient's city for the warning about a different town. Patients 7 and
        // 8 live in city 10 and raise none; 9 and 10 have no city and do.
        dmConexao->PrefeituraCidade = S("10");
        dmConexao->NomeCidade = S("SANTA LUZIA");
        dmConexao->PrefeituraUF = S("RS");
        // Patient 7 has every field the requisition prints except the address complement. Patient
        // 8 lacks only what concerns schooling and documents, 9 has a schooling code without a
        // description and no address, birth date or mother's name, and 10 is a man.
        for (const char* sql : {
                 "UPDATE UPS SET RAZAO = 'POSTO DE SAUDE CENTRO', CODCNES = '1234567' WHERE COD = 1",
                 "INSERT INTO LABORATORIOS (CODI_LABORATORIOS, NOME_LABORATORIOS, CNPJ_LABORATORIOS) VALUES (3, 'LAB CITO', '12345678000190')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, SEXO_PACIENTES, NASC_PACIENTES, NMAE_PACIENTES, CODI_RUAS, "
                 "NUME_PACIENTES, UF, CODI_BAIRROS, CODI_CIDADES, CPF, CEPE_PACIENTES, ESCOLAR_COD, RGID_PACIENTES, RGID_ORGAOEMISSOR, "
                 "OBSE_PACIENTES, NSUS) VALUES (7, 'ANA SILVA', 'S', 'F', '1980-05-01', 'MARIA SILVA', 30, '12', 'RS', 20, 10, '12345678901', "
                 "'95000123', 11, '9876543', '10', 'alergia a latex', '898001234567890')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, SEXO_PACIENTES, NASC_PACIENTES, NMAE_PACIENTES, CODI_RUAS, "
                 "NUME_PACIENTES, UF, CODI_BAIRROS, CODI_CIDADES) VALUES (8, 'BIA', 'S', 'F', '1990-01-01', 'MAE', 30, '1', 'RS', 20, 10)",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, SEXO_PACIENTES, ESCOLAR_COD) VALUES (9, 'CIDA', 'S', 'F', 5)",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, SEXO_PACIENTES) VALUES (10, 'EDU', 'S', 'M')",
             })
            db.execute(S(sql));
    }
    // Setting the text does not move the focus, so the exit handlers that look up the names are
    // called by hand. An empty code stands for a field left blank.
    TFrmExameCitopatologico* prepara(const char* paciente, const char* laboratorio)
    {
        auto* f = abre<TFrmExameCitopatologico>();
        f->EdtPaciente->setText(S(paciente));
        f->EdtPacienteExit();
        f->EdtLaboratorio->setText(S(laboratorio));
        f->EdtLaboratorioExit();
        return f;
    }
};

TEST_F(CitopatologicoTest, BothSidesWithTheFormattedDocuments)
{
    EXPECT_EQ(TFrmRelExameCitopatologico::FormataCPF(S("12345678901")), S("123.456.789-01"));
    EXPECT_EQ(TFrmRelExameCitopatologico::FormataCNPJ(S("12345678000190")), S("12.345.678/0001-90"));
    auto* f = prepara("7", "3");
    EXPECT_EQ(f->EdtNomeUnidade->text(), S("POSTO CENTRO"));
    EXPECT_EQ(f->EdtNomeLaboratorio->text(), S("LAB CITO"));
    EXPECT_FALSE(f->chkboxObservacao->isChecked());
    RecordingReportOutput saida;
    f->BtnImprimirClick();
    // One click gives two previews, the front first and then the back, with the message to turn
    // the sheet as the only dialog.
    ASSERT_EQ(saida.previewed.size(), 2u);
    EXPECT_EQ(dialogs->texts(), QStringList{S("Vire a folha e imprima o verso")});
    const QString frente = saida.previewed[0]->text(), verso = saida.previewed[1]->text();
    // Codes are printed with their descriptions: schooling 11 gives "11-Doutorado" and issuing
    // body 10 gives "10- SSP". The postal code 95000123 gets its dash.
    for (const char* t : {"123.456.789-01", "95000-123", "11-Doutorado", "10- SSP", "POSTO DE SAUDE CENTRO", "1234567", "898001234567890",
                          "REQUISIÇÃO DE EXAME CITOPATOLÓGICO - COLO DO ÚTERO", "12. Sinais sugestivos", "ATENÇÃO: Não serão processados"})
        EXPECT_TRUE(frente.contains(S(t))) << t;
    EXPECT_FALSE(frente.contains(S("alergia")));
    EXPECT_TRUE(frente.contains(QString(17, QLatin1Char('_'))));   // no complement
    for (const char* t : {"12.345.678/0001-90", "LAB CITO", "IDENTIFICAÇÃO DO LABORATÓRIO", "MICROBIOLOGIA", "Data de liberação"})
        EXPECT_TRUE(verso.contains(S(t))) << t;

    // one side only, with the observations, without a laboratory
    dialogs->clear();
    // With the box cleared a single page comes out, so there is no sheet to turn and no message.
    // The recorder keeps counting from the first print, which makes this page the third.
    f->chkboxImpressao->setChecked(false);
    f->chkboxObservacao->setChecked(true);
    f->EdtLaboratorio->clear();
    // The exit handler has to run after the field is emptied, so that the form takes note that no
    // laboratory is chosen.
    f->EdtLaboratorioExit();
    f->BtnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 3u);
    EXPECT_TRUE(dialogs->texts().isEmpty());
    EXPECT_TRUE(saida.previewed[2]->text().contains(S("alergia a latex")));
    f->chkboxImpressao->setChecked(true);
    f->BtnImprimirClick();
    // Both sides are printed again and the back comes last. Lines of underscores stand where the
    // laboratory's data would be.
    const QString semLab = saida.previewed.back()->text();
    EXPECT_TRUE(semLab.contains(QString(26, QLatin1Char('_'))));
    EXPECT_TRUE(semLab.contains(QString(49, QLatin1Char('_'))));
    EXPECT_FALSE(semLab.contains(S("LAB CITO")));
}

TEST_F(CitopatologicoTest, SchoolingRefusalsAndWarnings)
{
    // The messages are compared as a whole list, so their order counts and an extra one fails the
    // case.
    struct Caso {
        const char* paciente;
        QStringList mensagens;
    };
    const QString aviso = S("Verificar no Cadastro da Paciente: Nome, Data de Nascimento, Endereço e Nome da Mãe");
    const QString cidade = S("Cidade do Posto diferente com a do Paciente");
    // Patient 8 passes the city and address checks and meets only the refusal. Patient 9 gets both
    // warnings first, which shows that they let the print go on until the missing description
    // stops it. With no patient, the request to select one comes alone.
    for (const Caso& c : {Caso{"8", {S("A Escolaridade deve ser preenchida no cadastro da Paciente")}},
                          Caso{"9", {cidade, aviso, S("A Descrição da Escolaridade não está preenchida no cadastro da Paciente")}},
                          // a man finds no woman: every warning, then the schooling refusal
                          Caso{"10", {cidade, aviso, S("A Escolaridade deve ser preenchida no cadastro da Paciente")}},
                          Caso{"", {S("Favor selecionar uma Pessoa")}}}) {
        SCOPED_TRACE(c.paciente);
        auto* f = prepara(c.paciente, "");
        // Cleared after the form is prepared, because leaving the patient field can already raise
        // a message, as it does for patient 10. Only what the print itself says is compared.
        dialogs->clear();
        RecordingReportOutput saida;
        f->BtnImprimirClick();
        EXPECT_EQ(dialogs->texts(), c.mensagens);
        EXPECT_TRUE(saida.previewed.empty());
    }
    // The same man is refused earlier as well, when the patient field is left, and his name is not
    // filled in.
    auto* f = prepara("10", "");
    EXPECT_EQ(dialogs->lastText(), S("Selecionar apenas pacientes do Sexo Feminino"));
    EXPECT_EQ(f->EdtNomePaciente->text(), QString());
}

} // namespace
