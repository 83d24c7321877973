// Referral centre's referrals by requesting doctor: the register's name or
// the typed one, per speciality, listed or counted.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UCentralRelEncamMedico.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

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
    std::unique_ptr<TfrmCustomBase> form;
};

} // namespace

TEST_F(CentralRelEncamMedicoTest, PerDoctorAndSpecialityListedOrCounted)
{
    auto* f = new TfrmCentralRlEncamMedico;
    form.reset(f);
    f->FormStyle = TfrmCustomBase::fsNormal;
    f->show();
    QApplication::setActiveWindow(f);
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
