// Referral centre's referrals by requesting doctor: the register's name or
// the typed one, per speciality, listed or counted.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportEngine.h"
#include "ReportPreview.h"
#include "UCentralRelComum.h"
#include "UCentralRelEncamMedico.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

// Two prints of one report may fall on two seconds of the clock a footer
// shows: the clock readings are left out when they are compared.
static QString semRelogio(QString texto)
{
    static const QRegularExpression relogio(QStringLiteral("\\b\\d{2}:\\d{2}(:\\d{2})?\\b"));
    return texto.replace(relogio, QString());
}


namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class CentralRelEncamMedicoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->DataSessao = QDate(2024, 2, 15);
        for (const char* sql : {
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (7, 'ANA', 'S')",
                 "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (5, 'DR JOSE', 'S')",
                 "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (1, 'CARDIOLOGIA', 0)",
                 "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, MEDICOSOL, DATAENC, STATUS) VALUES (1, 7, 1, 5, '2024-02-05', 1)",
                 "INSERT INTO CENTRALAGENDA (COD, PAC, MEDICOSOL, DATAENC, STATUS) VALUES (2, 7, 5, '2024-02-06', 2)",
                 "INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, DATAMARC) VALUES (1, 2, 1, '2024-02-21')",
                 "INSERT INTO CENTRALAGENDA2 (COD, CENTRALAGENDA_COD, TIPO_COD, DATAMARC) VALUES (2, 2, 1, '2024-02-22')",
                 "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, NOMESOL, DATAENC, STATUS) VALUES (3, 7, 1, 'DRA DE FORA', '2024-02-07', 1)",
             })
            db.execute(S(sql));
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    TfrmCentralRlEncamMedico* abre()
    {
        auto* f = new TfrmCentralRlEncamMedico;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    std::unique_ptr<TfrmCustomBase> form;
};

} // namespace

TEST_F(CentralRelEncamMedicoTest, PerDoctorAndSpecialityListedOrCounted)
{
    TfrmCentralRlEncamMedico* f = abre();
    RecordingReportOutput saida;
    f->btnImprimir->click();
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->lastText().toStdString();
    QString t = saida.lastPreviewed()->text();
    EXPECT_TRUE(t.contains(S("Relatório Analítico de Encaminhamentos por Médico - 01/02/2024 a 29/02/2024"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("DRA DE FORA")));
    EXPECT_LT(t.indexOf(S("DR JOSE")), t.indexOf(S("DRA DE FORA")));
    EXPECT_EQ(t.count(S("Médico:")), 2);
    EXPECT_EQ(t.count(S("ANA")), 4);   // one request and two items of DR JOSE, one of DRA DE FORA
    f->rbSintetico->setChecked(true);
    f->btnImprimir->click();
    t = saida.lastPreviewed()->text();
    EXPECT_TRUE(t.contains(S("Relatório Sintético de Encaminhamentos por Médico")));
    EXPECT_EQ(t.count(S("CARDIOLOGIA")), 3) << t.toStdString();   // DR JOSE: items and requests apart
    QString total;
    for (const QString& l : t.split(QLatin1Char('\n')))
        if (l.contains(S("Total Geral:"))) total = l.simplified();
    EXPECT_EQ(total, S("Total Geral: | 4"));
    f->ckMedico->setChecked(true);
    f->edtMedico->setText(S("5"));
    f->btnImprimir->click();
    EXPECT_FALSE(saida.lastPreviewed()->text().contains(S("DRA DE FORA")));
    f->edtMedico->setText(S("1;DROP"));
    f->btnImprimir->click();
    EXPECT_TRUE(dialogs->lastText().startsWith(S("Código inválido na lista: [1;DROP]")));
    EXPECT_EQ(saida.previewed.size(), 3u);
}

TEST_F(CentralRelEncamMedicoTest, DoctorsAndSpecialitiesOfOneNameAreGroupsApart)
{
    for (const char* sql : {
             "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (6, 'DR JOSE', 'S')",
             "INSERT INTO CENTRALTIPO (COD, NOME, TIPO) VALUES (2, 'CARDIOLOGIA', 0)",
             "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, MEDICOSOL, DATAENC, STATUS) VALUES (4, 7, 1, 6, '2024-02-08', 1)",
             "INSERT INTO CENTRALAGENDA (COD, PAC, TIPO, MEDICOSOL, DATAENC, STATUS) VALUES (5, 7, 2, 5, '2024-02-09', 1)",
         })
        db.execute(S(sql));
    TfrmCentralRlEncamMedico* f = abre();
    RecordingReportOutput saida;
    f->btnImprimir->click();
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->lastText().toStdString();
    QString t = saida.lastPreviewed()->text();
    // doctor 5 (types 1 and 2), doctor 6 (type 1), the typed doctor (type 1)
    EXPECT_EQ(t.count(S("Médico:")), 3) << t.toStdString();
    EXPECT_EQ(t.count(S("Especialidade:")), 4) << t.toStdString();
    EXPECT_EQ(t.count(S("Subtotal:")), 4);
    f->rbSintetico->setChecked(true);
    f->btnImprimir->click();
    t = saida.lastPreviewed()->text();
    EXPECT_EQ(t.count(S("Médico:")), 3) << t.toStdString();
}

// The centre's lists read their rows from the select while they lay the
// pages out, the columns under the layout's names: over more rows than are
// read at once, the text is the one of the same layout over every row read
// beforehand (as when a step completes the rows); no row gives the message.
TEST_F(CentralRelEncamMedicoTest, ListsReadTheirRowsStraightFromTheSelect)
{
    db.execute(S("EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < 1300) DO BEGIN "
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, NASC_PACIENTES) VALUES (:I, 'PACIENTE ' || :I, "
                 "IIF(MOD(:I, 4) = 0, 'N', 'S'), IIF(MOD(:I, 5) = 0, NULL, DATEADD(:I DAY TO DATE '1960-01-01'))); "
                 "I = I + 1; END END"));
    TReport rel;
    TReportGroup& g = rel.AddGroup(S("SITUACAO"));
    g.Header(6).AddField(0, 0, 60, 5, S("SITUACAO")).prefix(S("Ativo: "));
    g.Footer(6).AddCount(0, 0, 60, 5).prefix(S("Pacientes: "));
    TReportBand& d = rel.Detail(5);
    d.AddField(0, 0, 20, 5, S("CODIGO")).right();
    d.AddField(22, 0, 100, 5, S("NOME"));
    d.AddField(124, 0, 30, 5, S("NASCIDO")).format(TReportFormat::Date());
    d.AddField(156, 0, 30, 5, S("SOBRA"));
    const QString sql = S("select p.ativo, p.codi_pacientes, p.nome_pacientes, p.nasc_pacientes from pacientes p "
                          "where p.codi_pacientes >= ? order by p.ativo, p.codi_pacientes");
    // One name more than the statement has columns: it prints nothing.
    const QStringList campos{S("SITUACAO"), S("CODIGO"), S("NOME"), S("NASCIDO"), S("SOBRA")};
    RecordingReportOutput saida;
    EXPECT_TRUE(CentralRel::Imprime(rel, sql, {100}, campos, S("Teste"), nullptr));
    EXPECT_TRUE(CentralRel::Imprime(rel, sql, {100}, campos, S("Teste"), nullptr, [](QStringList&, QVector<QVariantList>&) {}));
    ASSERT_EQ(saida.previewed.size(), 2u);
    const QString texto = saida.previewed[0]->text();
    EXPECT_TRUE(texto.contains(S("PACIENTE 1299")));
    EXPECT_TRUE(texto.contains(S("Pacientes: 900")));
    EXPECT_TRUE(semRelogio(texto) == semRelogio(saida.previewed[1]->text()));
    dialogs->answerOk();
    EXPECT_FALSE(CentralRel::Imprime(rel, sql, {5000}, campos, S("Teste"), nullptr));
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
    EXPECT_EQ(saida.previewed.size(), 2u);
}
