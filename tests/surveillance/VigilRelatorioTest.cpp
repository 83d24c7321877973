// Sanitary surveillance reports: the procedure production of a period, the
// establishment lists, the visits and activities, and the licence and visit
// histories, read from their previewed pages.
#include "TestDb.h"

#include "ReportExport.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UReportFilter.h"
#include "URelEstabVigil.h"
#include "URelHistVigil.h"
#include "URelVisitas.h"
#include "USel_VigilProced.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

// Two prints of one report may fall on two seconds of the clock a footer
// shows: the clock readings are left out when they are compared.
static QString semRelogio(QString texto)
{
    // The pattern takes times with or without seconds, so "14:05" and "14:05:09" both vanish,
    // while dates written with slashes remain and are still compared. Being static, it is compiled
    // once.
    static const QRegularExpression relogio(QStringLiteral("\\b\\d{2}:\\d{2}(:\\d{2})?\\b"));
    return texto.replace(relogio, QString());
}


namespace {

// The fixture prints through the forms as a clerk would and reads the recorded pages back as text.
// A test fills the tables, opens a form with abre, sets its filters and passes the click to
// imprime.
class VigilRelatorioTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // A question that no test has prepared an answer for becomes a failure carrying its text,
        // so an unexpected message is reported by what it said.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
    }
    void executa(std::initializer_list<const char*> comandos)
    {
        for (const char* sql : comandos) db.execute(QString::fromUtf8(sql));
    }
    template <class T>
    std::unique_ptr<T> abre()
    {
        // The caller owns the form, unlike a window that deletes itself on closing. The style is
        // set before the form is shown.
        auto f = std::make_unique<T>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        return f;
    }
    template <class F>
    QString imprime(F&& acao)
    {
        // The number of previews before and after the action tells whether it printed at all.
        // Without that comparison, a refused print would return the pages of the report before it,
        // and the checks for an empty result would be meaningless.
        const size_t antes = saida.previewed.size();
        acao();
        if (saida.previewed.size() == antes) return QString();
        QStringList l;
        // All pages are joined into one text, so a check does not depend on where a page breaks.
        // Columns of a line come out separated by bars, which is why some tests look for texts
        // such as "PADARIA | 2 | 2".
        const auto doc = saida.lastPreviewed();
        for (int p = 0; p < doc->pageCount(); ++p) l << doc->pageLines(p);
        return l.join(QLatin1Char('\n'));
    }
    // Groups, activities, places and establishments of the lists.
    void cadastro()
    {
        // The totals of the tests rest on these five establishments: 1 and 4 are bakeries, 2 a
        // butcher, 3 an inactive pharmacy, 5 has no activity. That gives four active ones, four
        // with an activity and three in the group ALIMENTOS. The licences of establishment 1 are
        // stored as 2025, 2026, 2024, so the latest is neither the first nor the last row.
        executa({
            "INSERT INTO VSGRUPOATIV (COD, NOME) VALUES (1, 'ALIMENTOS')",
            "INSERT INTO VSGRUPOATIV (COD, NOME) VALUES (2, 'SAUDE')",
            "INSERT INTO ATIESTAB (CODIGO, DESCR, GRUPO) VALUES (1, 'PADARIA', 1)",
            "INSERT INTO ATIESTAB (CODIGO, DESCR, GRUPO) VALUES (2, 'ACOUGUE', 1)",
            "INSERT INTO ATIESTAB (CODIGO, DESCR, GRUPO) VALUES (3, 'FARMACIA', 2)",
            "INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (1, 'CENTRO')",
            "INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (1, 'RUA DAS FLORES')",
            "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO, CNPJ, CEP, BAIRRO, LOGRAD, NUM) "
            "VALUES (1, 'PADARIA LTDA', 'PAO BOM', 1, 'S', '12345678000199', '88000000', 1, 1, '10')",
            "INSERT INTO ESTAB (COD, RAZAO, ATIP, ATIVO) VALUES (2, 'ACOUGUE LTDA', 2, 'S')",
            "INSERT INTO ESTAB (COD, RAZAO, ATIP, ATIVO) VALUES (3, 'FARMACIA LTDA', 3, 'N')",
            "INSERT INTO ESTAB (COD, RAZAO, ATIP, ATIVO) VALUES (4, 'PADARIA DOIS', 1, 'S')",
            "INSERT INTO ESTAB (COD, RAZAO, ATIVO) VALUES (5, 'SEM RAMO', 'S')",
            "INSERT INTO EMALVARA (COD, CODIGO, ESTAB, DTHEM, DTVAL) VALUES (1, 1, 1, '2025-01-10 00:00:00', '2025-12-31')",
            "INSERT INTO EMALVARA (COD, CODIGO, ESTAB, DTHEM, DTVAL) VALUES (2, 2, 1, '2026-02-03 00:00:00', '2026-12-31')",
            "INSERT INTO EMALVARA (COD, CODIGO, ESTAB, DTHEM, DTVAL) VALUES (3, 3, 1, '2024-05-06 00:00:00', '2024-12-31')",
        });
    }
    void flag(const QString& valor)
    {
        // The old row goes first, whatever the case of its name, so that exactly one row holds the
        // flag afterwards. The new code is the highest plus one, or 1 when the table is empty.
        db.execute(QStringLiteral("DELETE FROM CONFIG_AUX WHERE UPPER(CAMPO) = 'VIGILANCIA_NOVA'"));
        db.execute(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, FLAG, ATIVO) "
                                  "VALUES ((SELECT COALESCE(MAX(COD), 0) + 1 FROM CONFIG_AUX), 'Vigilancia_Nova', ?, 'S')"),
                   {valor});
    }
    // No test hands this object to a form: being alive during the test is enough for it to catch
    // the previews.
    RecordingReportOutput saida;
};

TEST_F(VigilRelatorioTest, ProceduresSumPerEstablishmentProcedureAndDay)
{
    // The rows differ by one trait at a time. Quantities 2 and 3 share establishment, procedure
    // and day and merge into 5; the 4 names a person and stays on its own line; the 1 belongs to
    // another establishment; the 6 has no establishment at all. Together they make 16.
    executa({
        "INSERT INTO ESTAB (COD, RAZAO) VALUES (1, 'PADARIA LTDA')",
        "INSERT INTO ESTAB (COD, RAZAO) VALUES (2, 'BAR LTDA')",
        "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (7, 'ANA SOUZA')",
        "INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO) VALUES ('0102010072', 'INSPECAO SANITARIA', 'S')",
        "INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO) VALUES ('0102010099', 'LICENCIAMENTO', 'S')",
        "INSERT INTO VSPROCED (COD, COMP, UNID, ESTAB, PROCEDNOVO, QTD, DATA) VALUES (1, '202603', 1, 1, '0102010072', 2, '2026-03-05')",
        "INSERT INTO VSPROCED (COD, COMP, UNID, ESTAB, PROCEDNOVO, QTD, DATA) VALUES (2, '202603', 1, 1, '0102010072', 3, '2026-03-05')",
        "INSERT INTO VSPROCED (COD, COMP, UNID, ESTAB, PAC_COD, PROCEDNOVO, QTD, DATA) VALUES (3, '202603', 1, 1, 7, '0102010072', 4, '2026-03-05')",
        "INSERT INTO VSPROCED (COD, COMP, UNID, ESTAB, PROCEDNOVO, QTD, DATA) VALUES (4, '202603', 1, 2, '0102010099', 1, '2026-03-06')",
        "INSERT INTO VSPROCED (COD, COMP, UNID, PROCEDNOVO, QTD, DATA) VALUES (5, '202603', 1, '0102010099', 6, '2026-03-07')",
    });
    auto f = abre<TfrmSel_VigilProced>();
    f->edtDataIni->setText(QStringLiteral("01/03/2026"));
    f->edtDataFim->setText(QStringLiteral("31/03/2026"));
    QString t = imprime([&] { f->btnImprimirClick(); });
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de procedimentos da vigilância no período - 01/03/2026 a 31/03/2026"))) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("PADARIA LTDA")), 2) << t.toStdString();   // summed line, and the one with a person
    EXPECT_TRUE(t.contains(QStringLiteral("PADARIA LTDA - ANA SOUZA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total: 16")));
    // A print leaves a record of its select in this table. A later test uses the same count to
    // show that a refused filter never got that far.
    EXPECT_GT(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM COMANDOSQL")).toInt(), 0);
    // By procedure: the code kept as text with its leading zero; a range too.
    f->rfProcedimento->SetChecked(true);
    f->rfProcedimento->SetText(QStringLiteral("0102010099"));
    // The procedure occurs with quantities 1 and 6, so the total of 7 also proves that the
    // production without an establishment is not dropped by the join.
    t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_FALSE(t.contains(QStringLiteral("PADARIA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("BAR LTDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total: 7")));
    // The range takes in 0102010072 and stops short of 0102010099, which leaves 2 + 3 + 4 = 9. The
    // ends are full codes with their leading zero.
    f->rfProcedimento->SetText(QStringLiteral("0102010000-0102010080"));
    t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("Total: 9"))) << t.toStdString();
    // By person: the person's code.
    f->rfProcedimento->SetChecked(false);
    // The same filter box serves both choices, and the radio button changes what its code refers
    // to, as the caption shows. The 7 typed below is thus read as ANA SOUZA's code, and her
    // quantity of 4 is all that remains.
    f->RadioGroup1->button(1)->click();
    EXPECT_EQ(f->rfEstabelecimento->Caption(), QStringLiteral("Paciente"));
    f->rfEstabelecimento->SetChecked(true);
    f->rfEstabelecimento->SetText(QStringLiteral("7"));
    t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("Total: 4"))) << t.toStdString();
    // A period without production.
    f->rfEstabelecimento->SetChecked(false);
    // The person filter has been unticked first, so the empty result is due to the month alone.
    f->edtDataIni->setText(QStringLiteral("01/01/2026"));
    f->edtDataFim->setText(QStringLiteral("31/01/2026"));
    EXPECT_TRUE(imprime([&] { f->btnImprimirClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
    f->edtDataIni->clear();
    EXPECT_TRUE(imprime([&] { f->btnImprimirClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe a data inicial."));
}

TEST_F(VigilRelatorioTest, EstablishmentRegisterShowsTheLatestLicence)
{
    cadastro();
    auto f = abre<TfrmRelCadastroEstab>();
    QString t = imprime([&] { f->btnImprimirClick(); });
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.contains(QStringLiteral("Relatório de Cadastro de Estabelecimentos"))) << t.toStdString();
    // Of the three licences of establishment 1 the one issued on 03/02/2026 must appear, with its
    // own expiry date beside it. The absent 10/01/2025 shows that the older ones produce no
    // further lines.
    EXPECT_TRUE(t.contains(QStringLiteral("03/02/2026"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("31/12/2026")));
    EXPECT_FALSE(t.contains(QStringLiteral("10/01/2025")));
    // CNPJ and CEP are stored as bare digits and get their punctuation in print: 12345678000199
    // becomes 12.345.678/0001-99.
    EXPECT_TRUE(t.contains(QStringLiteral("12.345.678/0001-99")));
    EXPECT_TRUE(t.contains(QStringLiteral("88.000-000")));
    EXPECT_FALSE(t.contains(QStringLiteral("SEM RAMO")));   // no principal activity
    EXPECT_TRUE(t.contains(QStringLiteral("Quantidade: 4")));
    // A list with a code and a range; a ticked empty list adds nothing.
    f->estabelecimento.check->setChecked(true);
    // "1,3-4" stands for 1, 3 and 4, so the butcher, number 2, falls out and three remain. The
    // activity filter is ticked but empty and must not narrow this down to nothing.
    f->estabelecimento.edit->setText(QStringLiteral("1,3-4"));
    f->atividade.check->setChecked(true);
    t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("Quantidade: 3"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("ACOUGUE LTDA")));
    // The situation works on top of the list: of 1, 3 and 4 only the pharmacy is inactive.
    f->cbSituacao->setCurrentIndex(2);
    t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("FARMACIA LTDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Quantidade: 1")));
    // Not a list: refused, nothing logged.
    const int logados = db.selectValue(QStringLiteral("SELECT COUNT(*) FROM COMANDOSQL")).toInt();
    // The text is neither a code nor a range. The unchanged count below shows that the filter is
    // turned down before a select is built from it and logged.
    f->estabelecimento.edit->setText(QStringLiteral("1) or (1=1"));
    EXPECT_TRUE(imprime([&] { f->btnImprimirClick(); }).isEmpty());
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM COMANDOSQL")).toInt(), logados);
}

TEST_F(VigilRelatorioTest, EstablishmentsPerActivityTotalEachGroup)
{
    cadastro();
    auto f = abre<TfrmRelEstabAtividade>();
    QString t = imprime([&] { f->btnImprimirClick(); });
    ASSERT_FALSE(t.isEmpty());
    const qsizetype alimentos = t.indexOf(QStringLiteral("ALIMENTOS"));
    const qsizetype saude = t.indexOf(QStringLiteral("SAUDE"));
    // Both positions must be valid before they are used to cut the text, so these checks end the
    // test when a group is absent.
    ASSERT_GE(alimentos, 0);
    ASSERT_GE(saude, 0);
    // The total is looked for only between this group's heading and the next. Should SAUDE come
    // first, the length of -1 takes everything to the end. The expected 3 are establishments 1, 2
    // and 4.
    const QString grupoAlimentos = t.mid(alimentos, saude > alimentos ? saude - alimentos : -1);
    EXPECT_TRUE(grupoAlimentos.contains(QStringLiteral("Total: | 3"))) << t.toStdString();
    f->cbSituacao->setCurrentIndex(2);
    t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("FARMACIA")));
    EXPECT_FALSE(t.contains(QStringLiteral("PADARIA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total: | 1")));
    // The situation goes back to its first entry, so that the neighbourhood 9, which no
    // establishment has, is the sole cause of the empty report.
    f->cbSituacao->setCurrentIndex(0);
    f->bairro.check->setChecked(true);
    f->bairro.edit->setText(QStringLiteral("9"));
    EXPECT_TRUE(imprime([&] { f->btnImprimirClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
}

TEST_F(VigilRelatorioTest, EstablishmentListBySituation)
{
    cadastro();
    auto f = abre<TfrmRelEstabelecimento>();
    f->rgSituacao->button(1)->click();
    const QString t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("Vigilância Sanitária - Relatório de Estabelecimentos - Ativo"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("RUA DAS FLORES, 10")));
    EXPECT_FALSE(t.contains(QStringLiteral("FARMACIA LTDA")));
    // This list keeps the establishment without an activity, which the register report leaves out.
    // Hence the count of 4 has a different make-up here: 1, 2, 4 and 5.
    EXPECT_TRUE(t.contains(QStringLiteral("SEM RAMO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Contagem: 4")));
}

TEST_F(VigilRelatorioTest, VisitsOfAPeriodByTypeListAndSituation)
{
    cadastro();
    // Two generations of visits are filled side by side: VSVISITA with its types in TAB_NOME, and
    // VSALVARA with its types in TPVISITA. The type names do not overlap, so a printed name tells
    // which tables were read. Visit 4 lies in April, outside the period.
    executa({
        "UPDATE ESTAB SET DTFIM = '2026-01-01' WHERE COD = 3",
        "INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) SELECT 901, 1, 'ROTINA', COD, 'S', 1 FROM TAB_TIPO WHERE NOME = 'TIPO_VISITA'",
        "INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) SELECT 902, 2, 'DENUNCIA', COD, 'S', 1 FROM TAB_TIPO WHERE NOME = 'TIPO_VISITA'",
        "INSERT INTO VSVISITA (COD, ESTAB_COD, DATA, HORA, TIPO_COD) VALUES (1, 1, '2026-03-02', '09:00', 901)",
        "INSERT INTO VSVISITA (COD, ESTAB_COD, DATA, HORA, TIPO_COD) VALUES (2, 2, '2026-03-03', '10:00', 902)",
        "INSERT INTO VSVISITA (COD, ESTAB_COD, DATA, HORA, TIPO_COD) VALUES (3, 3, '2026-03-04', '11:00', 902)",
        "INSERT INTO VSVISITA (COD, ESTAB_COD, DATA, HORA, TIPO_COD) VALUES (4, 1, '2026-04-04', '11:00', 901)",
        "INSERT INTO TPVISITA (CODIGO, DESCRICAO) VALUES (2, 'ANTIGA DOIS')",
        "INSERT INTO TPVISITA (CODIGO, DESCRICAO) VALUES (3, 'ANTIGA TRES')",
        "INSERT INTO TPVISITA (CODIGO, DESCRICAO) VALUES (5, 'ANTIGA CINCO')",
        "INSERT INTO TPVISITA (CODIGO, DESCRICAO) VALUES (6, 'ANTIGA SEIS')",
        "INSERT INTO VSALVARA (CODIGO, ESTAB, TIPO, DATA) VALUES (1, 1, 2, '2026-03-05')",
        "INSERT INTO VSALVARA (CODIGO, ESTAB, TIPO, DATA) VALUES (2, 1, 3, '2026-03-06')",
        "INSERT INTO VSALVARA (CODIGO, ESTAB, TIPO, DATA) VALUES (3, 2, 5, '2026-03-07')",
        "INSERT INTO VSALVARA (CODIGO, ESTAB, TIPO, DATA) VALUES (4, 2, 6, '2026-03-08')",
    });
    // The setting is removed altogether, as the first part checks what happens when it does not
    // exist.
    db.execute(QStringLiteral("DELETE FROM CONFIG_AUX WHERE UPPER(CAMPO) = 'VIGILANCIA_NOVA'"));
    auto f = abre<TfrmRelVisitas>();
    f->edtDataIni->setText(QStringLiteral("01/03/2026"));
    f->edtDataFim->setText(QStringLiteral("31/03/2026"));
    // No flag: the current visits.
    QString t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("Período: 01/03/2026 a 31/03/2026"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ROTINA")));
    // Visits 1 to 3 fall in March. The fourth belongs to the same establishment as the first, so
    // only its date can exclude it.
    EXPECT_TRUE(t.contains(QStringLiteral("Total: 3")));
    f->cbSituacao->setCurrentIndex(2);
    t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("FARMACIA LTDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total: 1"))) << t.toStdString();
    f->cbSituacao->setCurrentIndex(0);
    // The earlier generation: "2,4-6" selects 2, 5 and 6 of the types there.
    flag(QStringLiteral("N"));
    // The form has stayed open while the flag changed, so the report has to look the flag up when
    // printing and not when the form was created.
    f->tipoVisita.check->setChecked(true);
    f->tipoVisita.edit->setText(QStringLiteral("2,4-6"));
    t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("ANTIGA DOIS"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ANTIGA CINCO")));
    EXPECT_TRUE(t.contains(QStringLiteral("ANTIGA SEIS")));
    EXPECT_FALSE(t.contains(QStringLiteral("ANTIGA TRES")));
    // Type 4 of the range does not exist and is simply passed over. Types 2, 5 and 6 have one
    // visit apiece, which makes 3.
    EXPECT_TRUE(t.contains(QStringLiteral("Total: 3")));
    f->tipoVisita.edit->setText(QStringLiteral("9"));
    EXPECT_TRUE(imprime([&] { f->btnImprimirClick(); }).isEmpty());
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Sem dados para emitir, verifique")));
}

TEST_F(VigilRelatorioTest, ActivityReportCountsVisitsOfThePeriod)
{
    cadastro();
    // The bakeries 1 and 4 have a visit in March, the butcher one in May. The pharmacy has none,
    // so an activity with an establishment but no visits occurs too.
    executa({
        "INSERT INTO VSVISITA (COD, ESTAB_COD, DATA, TIPO_COD) VALUES (1, 1, '2026-03-02', 1)",
        "INSERT INTO VSVISITA (COD, ESTAB_COD, DATA, TIPO_COD) VALUES (2, 4, '2026-03-03', 1)",
        "INSERT INTO VSVISITA (COD, ESTAB_COD, DATA, TIPO_COD) VALUES (3, 2, '2026-05-03', 1)",
    });
    auto f = abre<TfrmRelAtivVigSanit>();
    f->edtDataIni->setText(QStringLiteral("01/03/2026"));
    f->edtDataFim->setText(QStringLiteral("31/03/2026"));
    QString t = imprime([&] { f->btnImprimirClick(); });
    // The columns are activity, establishments and visits. ACOUGUE must keep its line with 0
    // visits, which a date condition applied to the joined rows would have removed. The grand
    // total counts four establishments, as number 5 has no activity.
    EXPECT_TRUE(t.contains(QStringLiteral("PADARIA | 2 | 2"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ACOUGUE | 1 | 0")));
    EXPECT_TRUE(t.contains(QStringLiteral("Total Geral:  | 4 | 2"))) << t.toStdString();
    // Without a period every visit counts; the group list takes a range.
    f->edtDataIni->clear();
    f->edtDataFim->clear();
    f->grupo.check->setChecked(true);
    // A range whose two ends are equal selects that one group. With the period empty, the
    // butcher's visit in May now counts.
    f->grupo.edit->setText(QStringLiteral("1-1"));
    t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("ACOUGUE | 1 | 1"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("FARMACIA")));
    // A period text that is no date is refused.
    f->edtDataIni->setText(QStringLiteral("31/02/2026"));
    // 31/02/2026 has the shape of a date but does not exist in the calendar, so checking the form
    // of the text would not be enough.
    EXPECT_TRUE(imprime([&] { f->btnImprimirClick(); }).isEmpty());
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("não é uma data válida"))) << dialogs->lastText().toStdString();
}

TEST_F(VigilRelatorioTest, LicencesByActivityEachEstablishmentItsBlock)
{
    cadastro();
    // Establishments 1 and 4 get the same technician and the same expiry date, so grouping by
    // either value alone would run them together. The butcher gets FARMACIA as a secondary
    // activity for the last part of the test.
    executa({"UPDATE ESTAB SET DTVAL = '2026-06-30', RTEC = 'JOAO' WHERE COD IN (1, 4)",
             "INSERT INTO ATISEC (CODESTAB, CODATI) VALUES (2, 3)"});
    auto f = abre<TVigil10a>();
    f->rgOrdem->button(2)->click();   // both share the technician: each still prints
    QString t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("PADARIA LTDA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("PADARIA DOIS")));
    // Five establishments with two such labels in each block make 10. A smaller number would mean
    // that neighbours with the same technician had shared a block.
    EXPECT_EQ(t.count(QStringLiteral("Resp. Técnico:")), 10) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Contagem: 5")));
    f->validade.check->setChecked(true);
    f->validade.ini->setText(QStringLiteral("01/06/2026"));
    // The last day of the range equals the stored date, so the count of 2 shows that the end of
    // the period is included.
    f->validade.fim->setText(QStringLiteral("30/06/2026"));
    t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("Contagem: 2"))) << t.toStdString();
    // June has 30 days, so this date cannot be read. The filter is unticked afterwards, or it
    // would stop the next print as well.
    f->validade.fim->setText(QStringLiteral("31/06/2026"));
    EXPECT_TRUE(imprime([&] { f->btnImprimirClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data de Validade inválida"));
    f->validade.check->setChecked(false);
    // Secondary activity 3: only the establishment holding it.
    f->edt_Ramo->setText(QStringLiteral("3"));
    // With secondary activities chosen, the pharmacy itself is not listed although 3 is its
    // principal activity: the count stays at 1.
    f->rgTipoAtividade->button(1)->click();
    t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("ACOUGUE LTDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Contagem: 1"))) << t.toStdString();
}

TEST_F(VigilRelatorioTest, ExpiryIncludesTheTypedDateAndToday)
{
    cadastro();
    // The session date is fixed, as the report takes it for today. The test would otherwise give
    // different results depending on the day it runs.
    dmGeral->DataSessao = QDate(2026, 3, 15);
    // The dates sit on the edges: 28/02 is the day before the typed date, 01/03 the typed date
    // itself, 15/03 today, and 01/04 the typed date of the second half.
    executa({"INSERT INTO PREFEITURA (NOME, CIDADE) VALUES ('PREFEITURA', 1)",
             "UPDATE ESTAB SET DTVAL = '2026-03-01' WHERE COD = 1",
             "UPDATE ESTAB SET DTVAL = '2026-03-15' WHERE COD = 2",
             "UPDATE ESTAB SET DTVAL = '2026-02-28' WHERE COD = 3",
             "UPDATE ESTAB SET DTVAL = '2026-04-01' WHERE COD = 4"});
    auto f = abre<TVigil11a>();
    f->edtExpirados->setText(QStringLiteral("01/03/2026"));
    QString t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("Alvarás Expirados"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("PADARIA LTDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("ACOUGUE LTDA")));
    EXPECT_FALSE(t.contains(QStringLiteral("FARMACIA LTDA")));
    // The expired ones run from the typed date to today with both ends included: 01/03 and 15/03
    // count, 28/02 does not.
    EXPECT_TRUE(t.contains(QStringLiteral("Contagem: 2")));
    f->rgSelecao->button(1)->click();
    f->edtAExpirar->setText(QStringLiteral("01/04/2026"));
    t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("Alvarás a Expirar")));
    EXPECT_TRUE(t.contains(QStringLiteral("PADARIA DOIS")));
    // The second choice runs from today to the typed date, again with both ends: 15/03 and 01/04.
    // The licence that ends today thus appears in both reports.
    EXPECT_TRUE(t.contains(QStringLiteral("Contagem: 2"))) << t.toStdString();
}

TEST_F(VigilRelatorioTest, LicencesByAddressBindTheTypedName)
{
    cadastro();
    executa({"INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES) VALUES (1, 'SAO JOSE')",
             "INSERT INTO PREFEITURA (NOME, CIDADE) VALUES ('PREFEITURA', 1)",
             "INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (2, 'SANT''ANA')",
             "UPDATE ESTAB SET BAIRRO = 2 WHERE COD = 2"});
    auto f = abre<TVigil12a>();
    // The fragment lies in the middle of SANT'ANA and contains the apostrophe. It would break a
    // select that had the text pasted between quotes; bound as a value, it simply matches.
    f->edt_Bairro->setText(QStringLiteral("T'AN"));
    QString t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("ACOUGUE LTDA"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("PADARIA LTDA")));
    EXPECT_TRUE(t.contains(QStringLiteral("SANT'ANA")));
    // The name of the city does not come from the establishments but from the municipality's
    // record, whose CIDADE points at this row. The last part clears that link, and the report is
    // then refused with its own message.
    EXPECT_TRUE(t.contains(QStringLiteral("SAO JOSE")));
    f->edt_Bairro->setText(QStringLiteral("ENTR"));
    t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("RUA DAS FLORES, 10"))) << t.toStdString();
    db.execute(QStringLiteral("UPDATE PREFEITURA SET CIDADE = NULL"));
    EXPECT_TRUE(imprime([&] { f->btnImprimirClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Munícipio não definido no cadastro da Prefeitura"));
}

TEST_F(VigilRelatorioTest, VisitHistoryJoinsTheIrregularities)
{
    cadastro();
    flag(QStringLiteral("N"));
    // Visit 1 has two irregularities and visit 2 has none, so the report must gather the first
    // into one text and still list the second.
    executa({
        "INSERT INTO TPVISITA (CODIGO, DESCRICAO) VALUES (1, 'ROTINA')",
        "INSERT INTO VSIRREG (COD, NOME) VALUES (1, 'Higiene precária')",
        "INSERT INTO VSIRREG (COD, NOME) VALUES (2, 'Ausência de alvará')",
        "INSERT INTO VSALVARA (CODIGO, ESTAB, TIPO, DATA, TXMULTA, OBS) VALUES (1, 1, 1, '2026-03-05', 12.5, 'RETORNAR')",
        "INSERT INTO VSALVARA (CODIGO, ESTAB, TIPO, DATA) VALUES (2, 2, 1, '2026-03-06')",
        "INSERT INTO VSCOBR (VSALVARA, VSIRREG) VALUES (1, 1)",
        "INSERT INTO VSCOBR (VSALVARA, VSIRREG) VALUES (1, 2)",
    });
    auto f = abre<TVigil13a>();
    f->data.check->setChecked(true);
    f->data.ini->setText(QStringLiteral("01/03/2026"));
    f->data.fim->setText(QStringLiteral("31/03/2026"));
    QString t = imprime([&] { f->btnImprimirClick(); });
    // Either order is accepted, as the names are joined in whatever order the database delivers
    // them. They are printed in capitals without accents, although "Ausência de alvará" was stored
    // with them.
    EXPECT_TRUE(t.contains(QStringLiteral("AUSENCIA DE ALVARA, HIGIENE PRECARIA"))
                || t.contains(QStringLiteral("HIGIENE PRECARIA, AUSENCIA DE ALVARA")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("RETORNAR")));
    EXPECT_TRUE(t.contains(QStringLiteral("ACOUGUE LTDA")));
    f->estabelecimento.check->setChecked(true);
    // No establishment has the code 9, so the period still matches and the list alone empties the
    // report.
    f->estabelecimento.edit->setText(QStringLiteral("9"));
    EXPECT_TRUE(imprime([&] { f->btnImprimirClick(); }).isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem resultados para serem exibidos."));
}

TEST_F(VigilRelatorioTest, EstablishmentsByActivityStart)
{
    cadastro();
    // All five start on the same day, so the start date excludes none. The pharmacy alone also has
    // an end date, which is what removes it from the first list and makes it the single row of the
    // second.
    executa({"UPDATE ESTAB SET DTINI = '2026-03-10'",
             "UPDATE ESTAB SET DTFIM = '2026-03-20' WHERE COD = 3",
             "INSERT INTO ATISEC (CODESTAB, CODATI) VALUES (1, 2)",
             "INSERT INTO ATISEC (CODESTAB, CODATI) VALUES (1, 3)"});
    auto f = abre<TfrmRelEstab>();
    f->edtInicio->setText(QStringLiteral("01/03/2026"));
    f->edtFim->setText(QStringLiteral("31/03/2026"));
    f->chkDetalhado->setChecked(true);
    QString t = imprime([&] { f->btnImprimirClick(); });
    // The full name is searched here, because the word FARMACIA also appears as a secondary
    // activity of establishment 1 once the details are switched on.
    EXPECT_FALSE(t.contains(QStringLiteral("FARMACIA LTDA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ACOUGUE, FARMACIA")) || t.contains(QStringLiteral("FARMACIA, ACOUGUE")));
    EXPECT_TRUE(t.contains(QStringLiteral("Contagem: 4")));
    f->rbFim->setChecked(true);
    f->chkDetalhado->setChecked(false);
    t = imprime([&] { f->btnImprimirClick(); });
    EXPECT_TRUE(t.contains(QStringLiteral("FARMACIA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Contagem: 1")));
}

} // namespace

// The register and the visit history read their rows straight from the
// select while they lay the pages out: over more rows than are read at
// once, their text is the one the same layouts give over a dataset holding
// every row.
TEST_F(VigilRelatorioTest, LongReportsReadAsTheSameLayoutsOverADataSet)
{
    cadastro();
    // The block adds 700 establishments, codes 10 to 709, clear of the codes 1 to 5 in cadastro.
    // The remainders scatter the edge cases over the whole length: a null trade name at every
    // third row, an inactive one at every ninth, no licence at every fourth, and an irregularity
    // at every third. A slip in reading on from one portion of rows to the next would shift or
    // lose some of them.
    executa({
        "EXECUTE BLOCK AS DECLARE I INTEGER = 10; BEGIN WHILE (I < 710) DO BEGIN "
        "INSERT INTO ESTAB (COD, NCAD, RAZAO, NFANTASIA, CNPJ, CEP, ATIP, ATIVO, BAIRRO, LOGRAD, NUM) VALUES (:I, :I, "
        "'RAZAO ' || :I, IIF(MOD(:I, 3) = 0, NULL, 'FANTASIA ' || :I), '12345678000199', '88000000', MOD(:I, 3) + 1, "
        "IIF(MOD(:I, 9) = 0, 'N', 'S'), 1, 1, :I); "
        "IF (MOD(:I, 4) <> 0) THEN INSERT INTO EMALVARA (COD, CODIGO, ESTAB, DTHEM, DTVAL) VALUES (:I, :I, :I, "
        "DATEADD(MOD(:I, 300) DAY TO TIMESTAMP '2025-01-01 00:00:00'), DATEADD(MOD(:I, 300) + 365 DAY TO DATE '2025-01-01')); "
        "INSERT INTO VSVISITA (COD, ESTAB_COD, DATA, TIPO_COD, TXMULTA) VALUES (:I, :I, DATEADD(MOD(:I, 90) DAY TO DATE '2026-01-01'), "
        "9001, MOD(:I, 7) * 2.5); "
        "IF (MOD(:I, 3) = 0) THEN BEGIN "
        "  INSERT INTO VSVISITA2 (COD, VISITA_COD, TIPO, ANO, NUMERO) VALUES (:I, :I, 'AI', 2026, :I); "
        "  INSERT INTO VSIRREGUL (COD, IRREGUL_COD, VISITA2_COD) VALUES (:I, 9100 + MOD(:I, 2), :I); "
        "END "
        "I = I + 1; END END",
    });
    db.execute(QStringLiteral("INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) "
                              "SELECT 9001, 1, 'ROTINA', COD, 'S', 1 FROM TAB_TIPO WHERE NOME = 'TIPO_VISITA'"));
    // These are the irregularities 9100 and 9101 that the block refers to. arg() replaces both
    // places marked %2, so the names end in 100 and 101.
    for (int i = 0; i < 2; ++i)
        db.execute(QStringLiteral("INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) "
                                  "SELECT %1, %2, 'Irregularidade %2', COD, 'S', 1 FROM TAB_TIPO WHERE NOME = 'TIPO_VISITA'")
                       .arg(9100 + i)
                       .arg(100 + i));
    // The helper gives the layout a dataset filled by the same select and prints it without the
    // form. The row count is checked first, as a short result would let the comparison pass
    // without testing much.
    const auto sobreDataSet = [this](TfrmCustomRel& rel, const QString& sql, const QVariantList& parametros) {
        rel.cdsPrincipal->CommandText = sql;
        rel.cdsPrincipal->SetParams(parametros);
        rel.cdsPrincipal->Open();
        EXPECT_GT(rel.cdsPrincipal->RecordCount(), 600);
        return imprime([&] { TFuncaoConfig::VisualizaRelatorio(rel); });
    };
    {
        auto f = abre<TfrmRelCadastroEstab>();
        const QString t = imprime([&] { f->btnImprimirClick(); });
        ASSERT_FALSE(t.isEmpty());
        // This is the last row inserted, so finding it shows that reading went on to the end.
        EXPECT_TRUE(t.contains(QStringLiteral("RAZAO 709")));
        TqrRelCadastroEstab rel;
        // The select comes from the form that has just printed, so both texts answer the same
        // filters. Comparing inside EXPECT_TRUE keeps a failure from writing out hundreds of lines
        // twice.
        EXPECT_TRUE(semRelogio(t) == semRelogio(sobreDataSet(rel, f->MontaSQL(), {})));
    }
    {
        auto f = abre<TVigil13a>();
        f->data.check->setChecked(true);
        f->data.ini->setText(QStringLiteral("01/01/2026"));
        f->data.fim->setText(QStringLiteral("31/12/2026"));
        const QString t = imprime([&] { f->btnImprimirClick(); });
        ASSERT_FALSE(t.isEmpty());
        EXPECT_TRUE(t.contains(QStringLiteral("IRREGULARIDADE 101"))) << t.left(2000).toStdString();
        QVariantList parametros;
        // MontaSQL fills the list with the values for the select's parameters, here the period, so
        // the two must be passed on together.
        const QString sql = f->MontaSQL(parametros);
        // The layout needs the same order and the same generation of visits as the form used, or
        // the texts would differ for reasons that have nothing to do with how rows are read.
        TVigilRP15a rel(nullptr, f->rgOrdem->checkedId(), TfrmRelVigilBase::VigilanciaNova());
        EXPECT_TRUE(semRelogio(t) == semRelogio(sobreDataSet(rel, sql, parametros)));
    }
}

// Choosing "Rua:" opens its box to typing, as clicking it or the arrow key
// from "Bairro:" does; the neighbourhood box then takes nothing.
TEST_F(VigilRelatorioTest, LicencesByAddressTakeATypedStreet)
{
    // Both ways of choosing run on a new form, so the second starts again from the initial choice.
    // The trace adds the way in use to a failure's message.
    for (const bool seta : {false, true}) {
        SCOPED_TRACE(seta ? "arrow key" : "click");
        auto f = abre<TVigil12a>();
        // Focus and key presses depend on an active window, which a form shown by a test does not
        // become by itself in all environments.
        QApplication::setActiveWindow(f.get());
        auto* rua = qobject_cast<QRadioButton*>(f->rgSelecao->button(1));
        ASSERT_NE(rua, nullptr);
        if (seta) {
            // An arrow key moves the choice within a group of radio buttons only from the one that
            // has the focus, so the first button must receive it beforehand.
            f->rgSelecao->button(0)->setFocus();
            QApplication::processEvents();
            QTest::keyClick(f->rgSelecao->button(0), Qt::Key_Down);
        } else {
            QTest::mouseClick(rua, Qt::LeftButton);
        }
        QApplication::processEvents();
        ASSERT_TRUE(rua->isChecked());
        f->edt_Rua->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(f->edt_Rua, QStringLiteral("FLORES"));
        EXPECT_EQ(f->edt_Rua->text(), QStringLiteral("FLORES"));
        f->edt_Bairro->setFocus();
        QApplication::processEvents();
        // The keys are sent to the box itself, whether or not it accepted the focus, so the empty
        // text shows that the box refuses input.
        QTest::keyClicks(f->edt_Bairro, QStringLiteral("X"));
        EXPECT_EQ(f->edt_Bairro->text(), QString());
    }
}
