// Exams of a patient: the authorization prints only the day and unit of the
// chosen row (the current row without a click; a click is forgotten with
// another patient), the single authorization, deceased patients hidden, and
// a printer failure told.
#include "ExamesFixture.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UExamePorPaciente.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QTableWidget>

#include <map>

namespace {

struct ImpressoraFalha : RecordingReportOutput {
    bool printDefault(TReportDocumentPtr) override { return false; }
};

class ExamePorPacienteTest : public ExamesTest {
protected:
    void SetUp() override
    {
        ExamesTest::SetUp();
        if (HasFatalFailure()) return;
        for (const char* sql : {
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, SEXO_PACIENTES, NASC_PACIENTES, CODI_RUAS, CODI_CIDADES, "
                 "CODI_BAIRROS, NUME_PACIENTES, RGID_PACIENTES, CARTORIO_CERTIDAO) VALUES (7, 'ANA', 'S', 'F', '1990-03-15', 30, 10, 20, '12', '', 'CART 1')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, SEXO_PACIENTES, CODI_RUAS, CODI_CIDADES) VALUES (8, 'BETO', 'S', 'M', 30, 10)",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, FALECIDO) VALUES (9, 'CELSO', 'S', 'S')",
                 "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (5, 'DR JOSE', 'S')",
                 "INSERT INTO ATIVIDADESP (COD, NOME) VALUES (3, 'CLINICA GERAL')",
                 // Ana: two exams on 20/03 at unit 1, one on 20/03 at unit 2, one on 25/03 at unit 1
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, MEDICO, ESPECIALIDADE, SOLICITACAO, DATA, HORA, ORDEM, EXC) VALUES (1, 7, 1, 1, 1, 5, 3, '2024-03-01', '2024-03-20', '08:00', 101, 0)",
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, MEDICO, ESPECIALIDADE, SOLICITACAO, DATA, HORA, ORDEM, EXC) VALUES (2, 7, 1, 2, 2, 5, 3, '2024-03-01', '2024-03-20', '09:00', 102, 0)",
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, MEDICO, ESPECIALIDADE, SOLICITACAO, DATA, HORA, ORDEM, EXC) VALUES (3, 7, 2, 1, 1, 5, 3, '2024-03-02', '2024-03-20', '10:00', 203, 0)",
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, MEDICO, ESPECIALIDADE, SOLICITACAO, DATA, HORA, ORDEM, EXC) VALUES (4, 7, 1, 1, 2, 5, 3, '2024-03-03', '2024-03-25', '11:00', 104, 0)",
                 // without a professional: not listed
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, SOLICITACAO, DATA, EXC) VALUES (5, 7, 1, 1, 1, '2024-03-03', '2024-03-26', 0)",
                 // Beto, a later day of another patient
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, MEDICO, ESPECIALIDADE, SOLICITACAO, DATA, HORA, ORDEM, EXC) VALUES (6, 8, 2, 1, 1, 5, 3, '2024-03-05', '2024-04-30', '07:00', 306, 0)",
             })
            db.execute(S(sql));
    }
    int linhaDoCodigo(TfrmExamePorPaciente* f, const char* c)
    {
        for (int r = 0; r < f->sgExames->rowCount(); ++r)
            if (f->sgExames->item(r, 7) && f->sgExames->item(r, 7)->text() == QLatin1String(c)) return r;
        return -1;
    }
    // The ORDEM of the bookings printed, told apart by their codes.
    static QString ordens(const QString& texto)
    {
        const std::map<QString, const char*> ordem{{S("1"), "101"}, {S("2"), "102"}, {S("3"), "203"},
                                                   {S("4"), "104"}, {S("6"), "306"}};
        QStringList r;
        for (const QString& n : autorizacoes(texto)) r << QLatin1String(ordem.count(n) ? ordem.at(n) : "?");
        return r.join(QLatin1Char(' '));
    }
    // The numbers printed after "Autorização Nº:", in print order.
    static QStringList autorizacoes(const QString& texto)
    {
        static const QRegularExpression re(S("Autorização Nº:[\\s|]*(\\d+)"));
        QStringList r;
        for (auto it = re.globalMatch(texto); it.hasNext();) r << it.next().captured(1);
        return r;
    }
};

TEST_F(ExamePorPacienteTest, TheAuthorizationPrintsTheChosenDayAtTheChosenUnitOnly)
{
    // 40 years old tomorrow: 39 completed years (days / 365 would say 40)
    db.execute(S("UPDATE PACIENTES SET NASC_PACIENTES = ? WHERE CODI_PACIENTES = 7"),
               {QDate::currentDate().addYears(-40).addDays(1)});
    auto* f = abre<TfrmExamePorPaciente>();
    f->edtCodPac->setText(S("7"));
    f->edtCodPacExit();
    EXPECT_EQ(f->edtNome->text(), S("ANA"));
    EXPECT_EQ(f->edtIdade->text(), S("39"));
    EXPECT_EQ(f->cbSexo->currentText(), S("FEMININO"));
    EXPECT_EQ(f->edtMunicipio->text(), S("SANTA LUZIA"));
    ASSERT_EQ(f->sgExames->rowCount(), 4);   // booking 5 has no professional
    RecordingReportOutput impressora;
    // without a click: the current (first) row, 25/03 at unit 1
    f->btnAutorizacaoClick();
    ASSERT_EQ(impressora.printedDefault.size(), 1u);
    EXPECT_TRUE(impressora.previewed.empty());
    EXPECT_EQ(ordens(impressora.printedDefault.back()->text()), S("104"));
    // the row of booking 3: 20/03 at unit 2
    f->sgExamesClick(linhaDoCodigo(f, "3"));
    f->btnAutorizacaoClick();
    const QString t = impressora.printedDefault.back()->text();
    EXPECT_EQ(ordens(t), S("203"));
    EXPECT_TRUE(t.contains(S("POSTO VILA")));
    EXPECT_TRUE(t.contains(S("FEMININO")));
    EXPECT_TRUE(t.contains(S("CART 1")));   // no identity number: the certificate
    EXPECT_TRUE(t.contains(S("Idade: | 39")) || t.contains(S("Idade: 39"))) << t.toStdString();
    // the row of booking 1: both exams of that day at unit 1
    f->sgExamesClick(linhaDoCodigo(f, "1"));
    f->btnAutorizacaoClick();
    EXPECT_EQ(ordens(impressora.printedDefault.back()->text()), S("101 102"));

    // another patient: the click is forgotten, his own current row is used
    f->edtCodPac->setText(S("8"));
    f->edtCodPacExit();
    EXPECT_TRUE(f->DataSelecionada.isEmpty());
    f->btnAutorizacaoClick();
    EXPECT_EQ(ordens(impressora.printedDefault.back()->text()), S("306"));

    // the single authorization of one booking
    f->btnAutorizacaoUnicaClick();
    const QString u = impressora.printedDefault.back()->text();
    EXPECT_TRUE(u.contains(S("BETO")));
    EXPECT_TRUE(u.contains(S("MASCULINO")));
    EXPECT_TRUE(u.contains(S("LABORATORIO SAO JOSE")));
    EXPECT_TRUE(u.contains(S("DR JOSE")));
}

// Two exams of one day: each prints its exam and place and its own number.
TEST_F(ExamePorPacienteTest, EachExamPrintsItsNameAndItsOwnAuthorizationNumber)
{
    db.execute(S("UPDATE AGENDA_EXAME SET ORDEM = 1"));
    auto* f = abre<TfrmExamePorPaciente>();
    f->edtCodPac->setText(S("7"));
    f->edtCodPacExit();
    RecordingReportOutput impressora;
    f->sgExamesClick(linhaDoCodigo(f, "1"));
    f->btnAutorizacaoClick();
    ASSERT_EQ(impressora.printedDefault.size(), 1u);
    const QString t = impressora.printedDefault.back()->text();
    EXPECT_EQ(autorizacoes(t), (QStringList{S("1"), S("2")})) << t.toStdString();
    EXPECT_TRUE(t.contains(S("HEMOGRAMA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("GLICEMIA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("CLINICA IMAGEM"))) << t.toStdString();
    EXPECT_LT(t.indexOf(S("HEMOGRAMA")), t.indexOf(S("GLICEMIA")));
    // The single authorization likewise carries the booking's number.
    f->sgExames->setCurrentCell(linhaDoCodigo(f, "4"), 0);
    f->btnAutorizacaoUnicaClick();
    EXPECT_EQ(autorizacoes(impressora.printedDefault.back()->text()), QStringList{S("4")});
}

TEST_F(ExamePorPacienteTest, DeceasedNoBookingAndPrinterFailure)
{
    auto* f = abre<TfrmExamePorPaciente>();
    f->edtCodPac->setText(S("9"));
    f->edtCodPacExit();
    EXPECT_EQ(f->edtNome->text(), QString());
    EXPECT_TRUE(dialogs->texts().isEmpty());
    f->btnAutorizacaoClick();
    EXPECT_EQ(dialogs->lastText(), S("Não há Exame Agendado!"));
    f->btnAutorizacaoUnicaClick();
    EXPECT_EQ(dialogs->lastText(), S("Não há Exame Agendado!"));

    ImpressoraFalha impressora;
    f->edtCodPac->setText(S("7"));
    f->edtCodPacExit();
    f->btnAutorizacaoClick();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Não foi possível imprimir"))) << dialogs->lastText().toStdString();
}

} // namespace
