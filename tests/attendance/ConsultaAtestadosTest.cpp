// Certificates of a consultation (rest days in words), the record print and
// the patient's allergies and diseases edited in the consultation.
#include "ConsultaJanelaFixture.h"

#include "FakeReportGenerator.h"
#include "UExtenso.h"

#include <QPlainTextEdit>
#include <QPushButton>

// The table aims at the joints between groups. 100 is "cem" but 101 "cento e um", and 1000 is
// "mil" without "um". The "e" before the last group appears when that group is below 100 or a
// round hundred: 1001 is "mil e um" and 1100 "mil e cem", but 1234 is "mil duzentos e trinta e
// quatro". The same holds before the thousands in 1200000. The last value does not fit in 32 bits,
// hence the LL suffix and qint64.
TEST(NumeroPorExtensoTest, PortugueseCardinals)
{
    const QList<QPair<qint64, QString>> casos = {
        {0, QStringLiteral("zero")},
        {1, QStringLiteral("um")},
        {2, QStringLiteral("dois")},
        {10, QStringLiteral("dez")},
        {14, QStringLiteral("quatorze")},
        {16, QStringLiteral("dezesseis")},
        {19, QStringLiteral("dezenove")},
        {20, QStringLiteral("vinte")},
        {21, QStringLiteral("vinte e um")},
        {45, QStringLiteral("quarenta e cinco")},
        {99, QStringLiteral("noventa e nove")},
        {100, QStringLiteral("cem")},
        {101, QStringLiteral("cento e um")},
        {110, QStringLiteral("cento e dez")},
        {200, QStringLiteral("duzentos")},
        {365, QStringLiteral("trezentos e sessenta e cinco")},
        {500, QStringLiteral("quinhentos")},
        {999, QStringLiteral("novecentos e noventa e nove")},
        {1000, QStringLiteral("mil")},
        {1001, QStringLiteral("mil e um")},
        {1100, QStringLiteral("mil e cem")},
        {1234, QStringLiteral("mil duzentos e trinta e quatro")},
        {2000, QStringLiteral("dois mil")},
        {21500, QStringLiteral("vinte e um mil e quinhentos")},
        {100000, QStringLiteral("cem mil")},
        {1000000, QStringLiteral("um milhão")},
        {1200000, QStringLiteral("um milhão e duzentos mil")},
        {2000005, QStringLiteral("dois milhões e cinco")},
        {1234567, QStringLiteral("um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete")},
        {9999999999LL, QStringLiteral("nove bilhões novecentos e noventa e nove milhões novecentos e noventa e nove mil "
                                      "novecentos e noventa e nove")}};
    for (const auto& [n, texto] : casos) EXPECT_EQ(NumeroPorExtenso(n), texto) << n;
}

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ConsultaAtestadosTest : public ConsultaJanelaTest {};

// The rest certificate as the window should compose it; arg() puts the days, in figures and words,
// in place of %1.
const QString COMP = QStringLiteral("Atesto, para os devidos fins, que Ana da Silva Lima esteve nesta unidade de saúde para "
                                    "consulta médica e necessita de repouso domiciliar por %1 a contar desta data.");

} // namespace

// Follows both certificates through one consultation: composing, printing, saving and loading
// again. The steps build on each other, since the texts composed and edited early on are the ones
// looked for in the table after the save.
TEST_F(ConsultaAtestadosTest, CertificatesAreComposedPrintedAndStoredWithTheConsultation)
{
    FakeReportGenerator gerador;
    abre();
    // There is nothing to print before a text is composed.
    EXPECT_FALSE(form->btnImprTrat->isEnabled());
    // Nothing while the disease or the days are empty.
    form->btnMontaTratClick();
    form->btnMontaCompClick();
    EXPECT_TRUE(form->memAteTratam->toPlainText().isEmpty());
    // Days typed and the text expected for them. Only 1 takes the singular "dia"; for 0 the days
    // text is empty and the rest of the sentence is still composed.
    const QList<QPair<QString, QString>> dias = {{QStringLiteral("1"), QStringLiteral("1 (um) dia")},
                                                 {QStringLiteral("2"), QStringLiteral("2 (dois) dias")},
                                                 {QStringLiteral("15"), QStringLiteral("15 (quinze) dias")},
                                                 {QStringLiteral("0"), QString()}};
    for (const auto& [d, texto] : dias) {
        // Composing turns the button off, as the check after the loop shows, so each round turns
        // it on again first.
        form->btnMontaComp->setEnabled(true);
        form->edtAtestDias->setText(d);
        form->btnMontaCompClick();
        EXPECT_EQ(form->memAteCompar->toPlainText(), COMP.arg(texto)) << d.toStdString();
    }
    EXPECT_FALSE(form->btnMontaComp->isEnabled());
    EXPECT_TRUE(form->btnImprComp->isEnabled());
    // The last composition before the save; the 3 days are what the stored row must contain.
    form->edtAtestDias->setText(QStringLiteral("3"));
    form->btnMontaComp->setEnabled(true);
    form->btnMontaCompClick();
    form->edtAtestDoenca->setText(QStringLiteral("hipertensão"));
    form->btnMontaTratClick();
    EXPECT_EQ(form->memAteTratam->toPlainText(),
              QStringLiteral("Atesto, para os devidos fins, que Ana da Silva Lima encontra-se em acompanhamento clínico "
                             "nesta unidade de saúde para tratamento de hipertensão."));
    // The memo printed as it stands, edited or not.
    form->memAteTratam->moveCursor(QTextCursor::End);
    form->memAteTratam->insertPlainText(QStringLiteral(" CID I10."));
    // Stands for the document picked in the generator's menu; the print call must carry the same
    // name.
    gerador.nomeDocumento = QStringLiteral("ATESTADO TRATAMENTO");
    form->btnImprTratClick();
    ASSERT_EQ(gerador.conta(QStringLiteral("Imprimir")), 1);
    // c refers to an element inside the list of calls, so it is used up before the menu request
    // below adds another call.
    const auto& c = gerador.chamadas.back();
    EXPECT_EQ(c.controle, QStringLiteral("btnImprTrat"));
    EXPECT_EQ(c.documentoPadrao, QStringLiteral("ATESTADO TRATAMENTO"));   // the one chosen in the popup
    EXPECT_EQ(c.parametros, (QStringList{QStringLiteral("cod_med"), QStringLiteral("cod_pac"), QStringLiteral("Texto")}));
    // The values follow the order of parametros: 50 is the professional, 1 the patient and the
    // third the edited text.
    EXPECT_EQ(c.valores.value(0).toLongLong(), 50);
    EXPECT_EQ(c.valores.value(1).toLongLong(), 1);
    EXPECT_TRUE(c.valores.value(2).toString().endsWith(QStringLiteral(" CID I10.")));
    // The right-click menu lists the generator's certificates.
    Q_EMIT form->btnImprComp->customContextMenuRequested(QPoint());
    EXPECT_EQ(gerador.chamadas.back().categoria, QStringLiteral("Atestado"));
    EXPECT_EQ(gerador.chamadas.back().popup, form->popAtestRepouso);

    // The save asks for confirmation, so the answer has to be ready before the click handler runs.
    dialogs->answer(mbYes);
    form->btnGravarClick();
    ASSERT_TRUE(dialogs->wasShown(QStringLiteral("Consulta [10] gravada com sucesso")));
    // Each certificate is a row of its own, told apart by MODELO; this one must hold the 3 days
    // and none of the earlier compositions.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT CORPO FROM ATESTADO WHERE CONSULTA_COD = 10 AND MODELO = 'COMP'")).toString(),
              COMP.arg(QStringLiteral("3 (três) dias")));
    EXPECT_TRUE(db.selectValue(QStringLiteral("SELECT CORPO FROM ATESTADO WHERE CONSULTA_COD = 10 AND MODELO = 'TRAT'"))
                    .toString()
                    .endsWith(QStringLiteral(" CID I10.")));
    // The audit log is kept in another database file, so it needs its own connection. Two rows are
    // expected, one for each certificate stored.
    DbConnection log;
    log.open(TestDb::params(logFile));
    EXPECT_EQ(log.selectValue(QStringLiteral("SELECT COUNT(*) FROM LOGAR WHERE TABELA = 'Atestado'")).toInt(), 2);
    // Loading it again: stored certificates can be printed, not composed.
    form->edtCodCons->setText(QStringLiteral("10"));
    // Setting the text alone does not load anything here; the exit handler is called as if the
    // user had left the field.
    form->edtCodConsExit();
    EXPECT_FALSE(form->btnMontaTrat->isEnabled());
    EXPECT_TRUE(form->btnImprComp->isEnabled());
}

// A stored certificate edited on a later load is updated in place: still
// one row of its model, the change audited; the untouched one never written.
TEST_F(ConsultaAtestadosTest, AStoredCertificateEditedLaterIsUpdatedNotDoubled)
{
    abre();
    form->edtAtestDias->setText(QStringLiteral("2"));
    form->btnMontaCompClick();
    dialogs->answer(mbYes);
    form->btnGravarClick();
    ASSERT_TRUE(dialogs->wasShown(QStringLiteral("Consulta [10] gravada com sucesso")));
    // Kept to prove after the second save that the row is still the same one.
    const qint64 cod = db.selectValue(QStringLiteral("SELECT COD FROM ATESTADO WHERE CONSULTA_COD = 10 AND MODELO = 'COMP'"))
                           .toLongLong();
    // A missing row would read as 0, and the later comparison of codes would mean nothing.
    ASSERT_GT(cod, 0);

    // Loaded again, the text edited by hand and saved.
    form->edtCodCons->setText(QStringLiteral("10"));
    form->edtCodConsExit();
    // The reloaded text is the base of the edit, so the test stops here if it did not come back
    // whole.
    ASSERT_EQ(form->memAteCompar->toPlainText(), COMP.arg(QStringLiteral("2 (dois) dias")));
    // insertPlainText writes at the cursor, so the cursor goes to the end for the addition to
    // follow the sentence.
    form->memAteCompar->moveCursor(QTextCursor::End);
    form->memAteCompar->insertPlainText(QStringLiteral(" CID J11."));
    // Both saves show the same message; without clearing, the check below could be met by the
    // first one.
    dialogs->clear();
    dialogs->answer(mbYes);
    form->btnGravarClick();
    ASSERT_TRUE(dialogs->wasShown(QStringLiteral("Consulta [10] gravada com sucesso")))
        << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // Not filtered by MODELO, so the single row also shows that no certificate of the other kind
    // was created.
    const auto linhas = db.select(QStringLiteral("SELECT COD, MODELO, CORPO FROM ATESTADO WHERE CONSULTA_COD = 10"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas[0][0].toLongLong(), cod);
    EXPECT_EQ(linhas[0][2].toString(), COMP.arg(QStringLiteral("2 (dois) dias")) + QStringLiteral(" CID J11."));
    DbConnection log;
    log.open(TestDb::params(logFile));
    // One insertion followed by one change: the second save neither deleted the row nor inserted
    // it again.
    EXPECT_EQ(log.select(QStringLiteral("SELECT OPERACAO FROM LOGAR WHERE TABELA = 'Atestado' ORDER BY COD")),
              (QVector<QVariantList>{{QStringLiteral("I")}, {QStringLiteral("A")}}));
}

// The print depends on the code in edtCodCons: with the field empty there is a message and no call
// to the generator, and with a code that number is the one value passed.
TEST_F(ConsultaAtestadosTest, RecordPrintNeedsAConsultation)
{
    FakeReportGenerator gerador;
    abre();
    form->edtCodCons->clear();
    form->btnImprProntClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Selecione um registro"));
    EXPECT_EQ(gerador.conta(QStringLiteral("Imprimir")), 0);
    // Only the text is put back, without the exit handler, and that is enough for the print.
    form->edtCodCons->setText(QStringLiteral("10"));
    gerador.nomeDocumento = QStringLiteral("PRONTUARIO");
    form->btnImprProntClick();
    ASSERT_EQ(gerador.conta(QStringLiteral("Imprimir")), 1);
    EXPECT_EQ(gerador.chamadas.back().controle, QStringLiteral("btnImprPront"));
    EXPECT_EQ(gerador.chamadas.back().valores, QVariantList{10});
    EXPECT_EQ(gerador.chamadas.back().documentoPadrao, QStringLiteral("PRONTUARIO"));
}

TEST_F(ConsultaAtestadosTest, AllergiesAndDiseasesOfThePatient)
{
    // Stored before the window opens, so that the disease is already in the patient's list when it
    // loads.
    db.execute(QStringLiteral("INSERT INTO DOENCAS (COD, NOME) VALUES (3, 'DIABETES')"));
    db.execute(QStringLiteral("INSERT INTO PACXDOE (PAC, DOENCA, EXC) VALUES (1, 3, 0)"));
    abre();
    EXPECT_EQ(form->cdsDoenca->RecordCount(), 1);
    // Each row names an edit, its button, a code and the refusal expected: an unknown code in
    // either list, then disease 3, which the patient already has. The table copies pointers from
    // the form, so it is built after abre().
    const QList<std::tuple<QLineEdit*, QPushButton*, QString, QString>> casos = {
        {form->edtCodMedic, form->btnInclAlergia, QStringLiteral("99"), QStringLiteral("Medicamento não encontrado")},
        {form->edtCodDoenca, form->btnInclDoenca, QStringLiteral("99"), QStringLiteral("Doença não encontrado")},
        {form->edtCodDoenca, form->btnInclDoenca, QStringLiteral("3"), QStringLiteral("Doença já incluida")}};
    for (const auto& [edit, botao, cod, msg] : casos) {
        edit->setText(cod);
        // click() goes through the connected signal, while the calls below run the handlers
        // directly.
        botao->click();
        EXPECT_EQ(dialogs->lastText(), msg);
    }
    form->edtCodMedic->setText(QStringLiteral("20"));
    form->btnInclAlergiaClick();
    // The same medicine a second time: the first add is accepted, and this one must be refused and
    // leave a single row.
    form->edtCodMedic->setText(QStringLiteral("20"));
    form->btnInclAlergiaClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Medicamento já incluido"));
    EXPECT_EQ(form->cdsAlergia->RecordCount(), 1);
    // The field is emptied even though the last attempt was refused.
    EXPECT_TRUE(form->edtCodMedic->text().isEmpty());
    // The disease goes after the question.
    dialogs->answer(mbYes);
    form->btnExclDoencaClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Confirma Exclusão desta Doença ?")));
    // Drops the question just shown, so that the next check sees only what the second click
    // brings.
    dialogs->clear();
    form->btnExclDoencaClick();   // empty list: no question
    EXPECT_TRUE(dialogs->texts().isEmpty());
    dialogs->answer(mbYes);
    form->btnGravarClick();
    ASSERT_TRUE(dialogs->wasShown(QStringLiteral("gravada com sucesso")));
    // The edits made in the two lists reach the tables with the save.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACXALE WHERE PAC = 1 AND MED = 20")), 1);
    // Counted without regard to EXC, so the row must really be gone and not merely marked.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACXDOE WHERE PAC = 1")), 0);
}

TEST_F(ConsultaAtestadosTest, FamilyListAndTheMembersRecords)
{
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES) VALUES (2, 'JOAO LIMA', '2000-01-01')"));
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES) VALUES (3, 'BIA LIMA', '2010-01-01')"));
    db.execute(QStringLiteral("INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (7, 'LIMA')"));
    // The patient is put in the family too, so that the count of 2 below proves the exclusion.
    for (int p : {1, 2, 3}) db.execute(QStringLiteral("INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA) VALUES (7, ?)"), {p});
    db.execute(QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED, FINALIZADO) VALUES (80, 2, '2026-03-01', 1, 50, 'S')"));
    // This consultation has notes; the one of member 3 further down has none. The COD values 4 and
    // 3 differ from the attendance numbers 80 and 81, so a mix-up of the two would show in the
    // text.
    db.execute(QStringLiteral("INSERT INTO CONSULTANOVO (COD, CODREP, PRONT) VALUES (4, 80, 'GRIPE')"));
    db.execute(QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED, FINALIZADO) VALUES (81, 3, '2026-03-01', 1, 50, 'S')"));
    db.execute(QStringLiteral("INSERT INTO CONSULTANOVO (COD, CODREP) VALUES (3, 81)"));
    abre();
    ASSERT_EQ(form->cdsFamilia->RecordCount(), 2);   // never the patient
    // The grid handler works on the dataset's current row, so the member is located first.
    form->cdsFamilia->Locate(QStringLiteral("CODPESSOA"), 2);
    form->grdFamiliaColEnter();
    // The header carries the attendance number 80, not the consultation's 4. The closing line of
    // dashes and the final space belong to the expected text.
    EXPECT_EQ(form->memProntFam->toPlainText(),
              QStringLiteral("Data.: 01/03/2026  Nr.FAA.: 80\nGRIPE\n---------------------------------\n "));
    form->cdsFamilia->Locate(QStringLiteral("CODPESSOA"), 3);
    form->grdFamiliaColEnter();
    // A member without notes empties the memo, so the previous member's text does not linger.
    EXPECT_TRUE(form->memProntFam->toPlainText().isEmpty());
}
