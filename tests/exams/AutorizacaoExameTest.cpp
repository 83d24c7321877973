// The authorization of a booking: one place prints at once, two offer
// "Todos" and both names, the total replaces the payment lines under daily
// quotas, and the age is the patient's completed years.
#include "ExamesFixture.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UMarcacaoExames.h"
#include "UMarcacaoImpressao.h"

#include <QComboBox>

namespace {

struct PreviaGravada : IReportOutput {
    QVector<TReportDocumentPtr> docs;
    IReportOutput* anterior = TReportOutput::setBackend(this);
    ~PreviaGravada() override { TReportOutput::setBackend(anterior); }
    void preview(TReportDocumentPtr doc, QWidget*) override { docs << doc; }
    bool print(TReportDocumentPtr doc, QWidget*) override
    {
        docs << doc;
        return true;
    }
    QString texto() const
    {
        QString t;
        for (const auto& d : docs)
            for (int p = 0; p < d->pageCount(); ++p) t += d->pageText(p) + QLatin1Char('\n');
        return t;
    }
};

class AutorizacaoExameTest : public ExamesTest {
protected:
    void SetUp() override
    {
        ExamesTest::SetUp();
        if (HasFatalFailure()) return;
        dmConexao->CodigoUnidade = S("1");
        const QDate nasc = QDate::currentDate().addYears(-30).addDays(1);   // 29 completed years
        db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, SEXO_PACIENTES, NASC_PACIENTES, CODI_RUAS, "
                     "NUME_PACIENTES) VALUES (7, 'ANA', 'S', 'F', ?, 30, '77')"),
                   {nasc});
        db.execute(S("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (5, 'DR JOSE', 'S')"));
        db.execute(S("UPDATE TIPO_EXAME SET ORIENTACOES = 'JEJUM DE 8 HORAS' WHERE COD = 1"));
        db.execute(S("INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR) VALUES (1, 1, 10)"));
        db.execute(S("INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR) VALUES (2, 2, 25.5)"));
    }
    void item(int local, int tipo)
    {
        db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, CBO_COD, LOCAL, TIPO, DATA, HORA, SOLICITACAO, "
                     "COMP, USUARIO_COD, EXC) VALUES (0, 7, 1, 5, '225125', ?, ?, '2024-03-14', '08:00', CURRENT_DATE, '03/2024', 1, 0)"),
                   {local, tipo});
    }
    TFrmMarcacaoExames* abreNoUltimo()
    {
        auto* f = abre<TFrmMarcacaoExames>();
        f->btnLastClick();
        return f;
    }
};

} // namespace

TEST_F(AutorizacaoExameTest, OnePlacePrintsAtOnce)
{
    item(1, 1);
    PreviaGravada saida;
    auto* f = abreNoUltimo();
    ASSERT_EQ(f->edtCodPac->text(), S("7"));
    bool mostrou = false;
    TfrmMarcacaoImpressao::AoExibir = [&mostrou](TfrmMarcacaoImpressao&) { mostrou = true; };
    f->btnImprimirClick();
    TfrmMarcacaoImpressao::AoExibir = nullptr;
    EXPECT_FALSE(mostrou);
    ASSERT_EQ(saida.docs.size(), 1);
    const QString t = saida.texto();
    for (const char* trecho : {"AUTORIZAÇÃO DE EXAMES", "Unidade: | 1 - POSTO CENTRO", "Nome Paciente: | ANA",
                               "Logradouro: | RUA DIREITA", "Sexo: | Feminino", "Idade: | 29\n", "Médico: | DR JOSE",
                               "Agendado por.: | MASTER", "08:00 | LABORATORIO SAO JOSE | HEMOGRAMA",
                               "Orientações do Exame\nJEJUM DE 8 HORAS", "Pago pelo Paciente valor R$",
                               "Assinatura e Carimbo da Unidade"})
        EXPECT_TRUE(t.contains(S(trecho))) << trecho << "\n" << t.toStdString();
    // The window stands on a new booking afterwards.
    EXPECT_TRUE(f->edtCodPac->text().isEmpty());
}

TEST_F(AutorizacaoExameTest, TwoPlacesOfferAllAndBothNamesAndTheTotalUnderDailyQuotas)
{
    item(1, 1);
    item(2, 2);
    db.execute(S("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG) SELECT COALESCE(MAX(COD), 0) + 1, 'Exame_CotaDiaria', 'F', 'S' FROM CONFIG_AUX"));
    PreviaGravada saida;
    auto* f = abreNoUltimo();
    QStringList opcoes;
    TfrmMarcacaoImpressao::AoExibir = [&opcoes](TfrmMarcacaoImpressao& d) {
        for (int i = 0; i < d.cboLocal->count(); ++i) opcoes << d.cboLocal->itemText(i);
        d.cboLocal->setCurrentText(S("CLINICA IMAGEM"));
        d.btnImprimirClick();
    };
    f->btnImprimirClick();
    TfrmMarcacaoImpressao::AoExibir = nullptr;
    EXPECT_EQ(opcoes, (QStringList{S("Todos"), S("CLINICA IMAGEM"), S("LABORATORIO SAO JOSE")}));
    ASSERT_EQ(saida.docs.size(), 1);
    const QString t = saida.texto();
    EXPECT_TRUE(t.contains(S("GLICEMIA"))) << t.toStdString();
    EXPECT_FALSE(t.contains(S("HEMOGRAMA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(S("Valor total dos exames autorizados: 25.50"))) << t.toStdString();
    EXPECT_FALSE(t.contains(S("Pago pelo Paciente"))) << t.toStdString();
}
