// Zika / microcephaly sheet: the exam rule, the one result required, the
// 64-bit code, and the linked patient brought in line without blanking it.
#include "FichaAdFixture.h"

#include "USindromeZikaMicrocefalia.h"

namespace {

class SindromeZikaTest : public FichaAdTest<TfrmSindromeZikaMicrocefalia> {
protected:
    // A sheet that passes the checks, with the first exam's result.
    void preenche()
    {
        profissional();
        valor(QStringLiteral("TURNO"), QStringLiteral("M"));
        valor(QStringLiteral("NOME_PACIENTE"), QStringLiteral("ANA DE SOUZA"));
        valor(QStringLiteral("CNS_PACIENTE"), kCnsValido);
        valor(QStringLiteral("DATA_TESTE_OLHINHO"), QDate::currentDate().addDays(-3));
        // A result and its date go together, and one result is enough for the rule that asks for
        // at least one exam; the tests then change just the field they are about.
        valor(QStringLiteral("RESULT_TESTE_OLHINHO"), 1);
    }
};

} // namespace

TEST_F(SindromeZikaTest, TheExamRule)
{
    const QDate hoje = QDate::currentDate();
    // The oldest date accepted, written the way the message shows it.
    const QString limite = hoje.addYears(-20).toString(QStringLiteral("dd/MM/yyyy"));
    struct Caso {
        const char* nome;
        QVariant data, resultado;
        // The messages in the order they are listed; empty means that the sheet is saved.
        QStringList esperado;
    };
    const QString olhinho = S("do Teste do Olhinho (Reflexo vermelho)");
    // The limits are tried on both sides: today passes and tomorrow does not, exactly 20 years ago
    // passes and one day earlier does not. A date without a result breaks two rules at once, its
    // own and the one that asks for at least one result.
    const Caso casos[] = {
        {"resultado sem data", QVariant(), 1, {S("Informe a data de realização ") + olhinho}},
        {"data sem resultado", hoje, QVariant(),
         {S("Informe o Resultado ") + olhinho, S("É obrigatório o preenchimento de pelo menos um dos Resultados de exames")}},
        {"depois da ficha", hoje.addDays(1), 2, {S("A data de realização ") + olhinho + S(" não pode ser maior que a data do atendimento")}},
        {"20 anos", hoje.addYears(-20), 2, {}},
        {"20 anos e um dia", hoje.addYears(-20).addDays(-1), 2,
         {S("A data de realização ") + olhinho + S(" não pode ser anterior a ") + limite}},
        {"mesmo dia", hoje, 1, {}},
        {"nenhum", QVariant(), QVariant(), {S("É obrigatório o preenchimento de pelo menos um dos Resultados de exames")}},
    };
    // Sheets saved so far. The form is opened once and rows are not deleted between cases, so the
    // total grows.
    int salvas = 0;
    abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        preenche();
        // Overwrites the valid pair from preenche(), leaving the rest of the sheet correct so that
        // only the exam can raise a message.
        valor(QStringLiteral("DATA_TESTE_OLHINHO"), c.data);
        valor(QStringLiteral("RESULT_TESTE_OLHINHO"), c.resultado);
        const QStringList l = grava();
        EXPECT_EQ(l, c.esperado);
        if (c.esperado.isEmpty()) ++salvas;
        else form->CancelaEdicao(true);
        // The fourth and the sixth case save, so the totals run 0, 0, 0, 1, 1, 2, 2. A refused
        // sheet that still wrote a row would show up here.
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM FICHA_SINDROME_NEUROLOGICA")).toInt(), salvas);
    }
}

TEST_F(SindromeZikaTest, ChecksInOrderAndTheNameOnlyWhenAloneAndBlankCnsOfTheResponsibleAccepted)
{
    abre();
    profissional();
    // With just the professional filled in, the missing fields must come in exactly this order.
    EXPECT_EQ(grava(), (QStringList{S("Informe o Cartão SUS do cidadão"),
                                    S("É obrigatório o preenchimento de pelo menos um dos Resultados de exames"),
                                    QStringLiteral("Informe o turno"), S("Informe o nome do cidadão")}));
    form->CancelaEdicao(true);
    preenche();
    // Fifteen digits, but not a valid card: weighted from 15 down to 1 they give 7 x 15 + 1 = 106,
    // which is not a multiple of 11.
    valor(QStringLiteral("CNS_RESPONSAVEL"), QStringLiteral("700000000000001"));
    valor(QStringLiteral("NOME_PACIENTE"), QStringLiteral("ANA"));
    // The name "ANA" is also refused for its format, as the next save shows, but that message
    // stays back while there is another one.
    EXPECT_EQ(grava(), QStringList{S("Cartão SUS do responsável do cidadão digitado é inválido")});
    // An empty card of the responsible person is accepted, which leaves the name as the sole
    // complaint.
    valor(QStringLiteral("CNS_RESPONSAVEL"), QVariant());
    const QStringList l = grava();
    ASSERT_EQ(l.size(), 1);
    EXPECT_TRUE(l.front().startsWith(S("O nome do cidadão informado está em um formato inválido! \r\n    - Não é permitido")));
    EXPECT_TRUE(l.front().endsWith(S("- Não deve conter abreviações como \"JR.\", \"S.\" e etc...")));
}

TEST_F(SindromeZikaTest, AGeneratorAbove2To31SavesTheSheetUnderItsCode)
{
    // 3000000000 is above 2147483647, the largest signed 32-bit number, so a code squeezed into an
    // int anywhere on the way would come out wrong.
    db.execute(QStringLiteral("ALTER SEQUENCE GEN_FICHA_SINDROME_NEUROLOGICA RESTART WITH 3000000000"));
    abre();
    // The sheet takes its code when it opens, one above the restart value, and the save below must
    // keep that same code.
    EXPECT_EQ(form->dbedtCodigo->text(), QStringLiteral("3000000001"));
    preenche();
    EXPECT_TRUE(grava().isEmpty());
    const QVariantList r = db.select(QStringLiteral("SELECT COD, UUID_FICHA, SYS_USR_INS, SYS_DTT_INS FROM FICHA_SINDROME_NEUROLOGICA")).front();
    EXPECT_EQ(r[0].toLongLong(), 3000000001LL);
    EXPECT_TRUE(r[1].toString().startsWith(QStringLiteral("1234567-")));
    EXPECT_EQ(r[2].toString(), QStringLiteral("ANA"));
    EXPECT_TRUE(r[3].toDateTime().isValid());
}

TEST_F(SindromeZikaTest, TheLinkedPatientTakesTheSheetsDataButNeverBlanksAndASavedSheetMayBeRelinked)
{
    abre();
    preenche();
    EXPECT_TRUE(form->btnVincularPaciente->isEnabled());
    // Linking replaces the name typed by preenche() with the one registered for patient 7.
    form->TomaPaciente(7);
    EXPECT_EQ(form->dbedtNomePaciente->text(), QStringLiteral("MARIA DA SILVA"));
    valor(QStringLiteral("CNS_PACIENTE"), kCnsValido);
    valor(QStringLiteral("NOME_PACIENTE"), QStringLiteral("MARIA DA SILVA SOUZA"));
    valor(QStringLiteral("DATA_NASC_PACIENTE"), QVariant());   // an empty birth date keeps the patient's
    EXPECT_TRUE(grava().isEmpty());
    // Saving the sheet also writes to the linked patient: the new name and card arrive, while the
    // birth date emptied on the sheet and the sex stay as they were.
    QVariantList p = db.select(QStringLiteral("SELECT NOME_PACIENTES, NASC_PACIENTES, NSUS, SEXO_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 7")).front();
    EXPECT_EQ(p[0].toString(), QStringLiteral("MARIA DA SILVA SOUZA"));
    EXPECT_EQ(p[1].toDate(), QDate(1980, 5, 1));
    EXPECT_EQ(p[2].toString(), kCnsValido);
    EXPECT_EQ(p[3].toString(), QStringLiteral("F"));
    // The saved sheet, edited, is linked to another patient.
    form->CancelaEdicao(false);
    form->cdsFicha->First();
    // On a saved sheet that is merely being viewed the link button is off; Edit() turns it on.
    EXPECT_FALSE(form->btnVincularPaciente->isEnabled());
    form->cdsFicha->Edit();
    EXPECT_TRUE(form->btnVincularPaciente->isEnabled());
    form->TomaPaciente(8);
    EXPECT_EQ(form->cdsFicha->Value(QStringLiteral("COD_PACIENTE")).toLongLong(), 8);
    EXPECT_EQ(form->dbedtNomePaciente->text(), QStringLiteral("JOSE SOUZA"));
}
