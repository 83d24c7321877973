// Quota balances per unit and centralised (cancelled bookings counted,
// negative balances shown, unpriced types not counted) and exam results
// stored with RESULTADO 1, a typed result offered before another booking.
#include "ExamesFixture.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UResultadoExames.h"
#include "USaldos.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

class SaldosTest : public ExamesTest {
protected:
    void SetUp() override
    {
        ExamesTest::SetUp();
        if (HasFatalFailure()) return;
        dmConexao->CodigoUnidade = S("1");
        for (const char* sql : {
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, NASC_PACIENTES, FONE_PACIENTES) VALUES (7, 'ANA', 'S', '1990-03-15', '3333-4444')",
                 "INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR) VALUES (1, 1, 10)",
                 "INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR) VALUES (2, 1, 30)",
                 "INSERT INTO TIPO_EXAME (COD, DESCRICAO, VALORNORMAL) VALUES (3, 'UREIA', 'ate 40')",
                 // quotas of March 2024: unit 1 at places 1 and 2, unit 2 at place 1
                 "INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR, QTDE) VALUES (1, 202403, 1, 50, 3)",
                 "INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR, QTDE) VALUES (2, 202403, 1, 100, 5)",
                 "INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR, QTDE) VALUES (1, 202403, 2, 20, 1)",
                 "INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR, QTDE) VALUES (1, 202402, 1, 999, 9)",
                 // unit 1 at place 1: two of type 1 (one cancelled), one of type 2; type 3 has no price
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, COMP, SOLICITACAO, EXC) VALUES (1, 7, 1, 1, 1, '03/2024', '2024-03-01', 0)",
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, COMP, SOLICITACAO, EXC, CANCELADO) VALUES (2, 7, 1, 1, 1, '03/2024', '2024-03-02', 0, 'S')",
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, COMP, SOLICITACAO, EXC) VALUES (3, 7, 1, 1, 2, '03/2024', '2024-03-03', 0)",
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, COMP, SOLICITACAO, EXC) VALUES (4, 7, 1, 1, 3, '03/2024', '2024-03-04', 0)",
                 // unit 2 at place 1, and unit 1 in April
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, COMP, SOLICITACAO, EXC) VALUES (5, 7, 2, 1, 2, '03/2024', '2024-03-05', 0)",
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, COMP, SOLICITACAO, EXC) VALUES (6, 7, 1, 1, 1, '04/2024', '2024-04-01', 0)",
             })
            db.execute(S(sql));
    }
    // "place:reserved/used/left:exams/used/left" per row, sorted.
    static QString saldos(const TfrmSaldos* f)
    {
        QStringList r;
        for (const QVariantList& v : f->Saldos)
            r << v.value(0).toString() + QLatin1Char(':') + QString::number(v.value(2).toDouble()) + QLatin1Char('/')
                     + QString::number(v.value(3).toDouble()) + QLatin1Char('/') + QString::number(v.value(4).toDouble())
                     + QLatin1Char(':') + v.value(5).toString() + QLatin1Char('/') + v.value(6).toString() + QLatin1Char('/')
                     + v.value(7).toString();
        r.sort();
        return r.join(QLatin1Char(' '));
    }
};

TEST_F(SaldosTest, BalancesPerUnitAndCentralised)
{
    struct Caso {
        const char* centraliz;
        const char* unidade;
        const char* esperado;
    };
    for (const Caso& c : {
             // two of type 1 (the cancelled one too) and one of type 2; type 3 unpriced
             Caso{"N", "POSTO CENTRO", "1:50/50/0:3/3/0 2:100/0/100:5/0/5"},
             Caso{"N", "POSTO VILA", "1:20/30/-10:1/1/0"},
             // every unit's quota row, each with the use of all units at the place
             Caso{"S", "POSTO CENTRO", "1:20/80/-60:1/4/-3 1:50/80/-30:3/4/-1 2:100/0/100:5/0/5"},
         }) {
        SCOPED_TRACE(std::string(c.centraliz) + c.unidade);
        configAux(db, "Exame_Centraliz", "F", S(c.centraliz));
        auto* f = abre<TfrmSaldos>();
        f->mskCompetencia->setText(S("03/2024"));
        f->cbUnidade->setCurrentIndex(f->cbUnidade->findText(S(c.unidade)));
        f->Consulta();
        EXPECT_EQ(saldos(f), S(c.esperado));
    }
}

TEST_F(SaldosTest, ShowOpensOnTheSessionUnitAndTheReportTakesTheMonthsName)
{
    auto* f = abre<TfrmSaldos>();
    EXPECT_EQ(f->cbUnidade->currentText(), S("POSTO CENTRO"));
    EXPECT_EQ(f->mskCompetencia->text(), S("03/2024"));   // the 12th: the current month
    ASSERT_EQ(f->dbgSaldos->rowCount(), 2);
    RecordingReportOutput saida;
    f->btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const QString t = saida.lastPreviewed()->text();
    EXPECT_TRUE(t.contains(S("Relatório de Saldos de Exames - Março/2024")))
        << t.toStdString();
    EXPECT_TRUE(t.contains(S("UPS.: POSTO CENTRO")));
    EXPECT_TRUE(t.contains(S("LABORATORIO SAO JOSE")));

    f->mskCompetencia->setText(S("13/2024"));
    f->Consulta();
    EXPECT_EQ(dialogs->texts().value(0), S("Competência inválida"));
    f->mskCompetencia->setText(S("01/2020"));
    f->Consulta();
    f->btnImprimirClick();
    EXPECT_EQ(dialogs->texts().value(1), S("Nenhum saldo a ser impresso"));
}

TEST_F(SaldosTest, ResultsAreStoredWithResultado1AndAnUnsavedOneIsOffered)
{
    auto* f = abre<TfrmResultadoExames>();
    f->Edit1->setText(S("7"));
    f->Button1->click();   // as the consultation opens it
    EXPECT_EQ(f->edtNome->text(), S("ANA"));
    EXPECT_EQ(f->edtFone->text(), S("3333-4444"));
    ASSERT_EQ(f->grdExames->rowCount(), 6);
    EXPECT_EQ(f->CodigoExame(0), 6);   // newest request first
    // booking 4 (type 3) shows its type's reference values
    f->grdExames->setCurrentCell(2, 0);
    EXPECT_EQ(f->CodigoExame(2), 4);
    EXPECT_EQ(f->mmReferencia->toPlainText(), S("ate 40"));
    // an empty result is stored too
    f->btnGravarClick();
    EXPECT_EQ(dialogs->texts().value(0), S("Registro Gravado"));
    auto r = db.select(S("select RESULTEXAME, RESULTADO from AGENDA_EXAME where CODIGO = 4"));
    EXPECT_EQ(r[0].value(0).toString(), QString());
    EXPECT_EQ(r[0].value(1).toInt(), 1);

    // typed, then another booking: No discards, Yes saves
    f->mmResultado->setPlainText(S("normal"));
    dialogs->answer(mbNo);
    f->grdExames->setCurrentCell(3, 0);
    EXPECT_EQ(dialogs->texts().value(1), S("Deseja salvar o registro?"));
    EXPECT_TRUE(db.selectValue(S("select RESULTADO from AGENDA_EXAME where CODIGO = 3")).isNull());
    f->mmResultado->setPlainText(S("alterado"));
    dialogs->answer(mbYes);
    f->grdExames->setCurrentCell(0, 0);
    r = db.select(S("select RESULTEXAME, RESULTADO from AGENDA_EXAME where CODIGO = 3"));
    EXPECT_EQ(r[0].value(0).toString(), S("alterado"));
    EXPECT_EQ(r[0].value(1).toInt(), 1);
    EXPECT_EQ(f->mmResultado->toPlainText(), QString());   // booking 6 has none

    f->Edit1->setText(S("999"));
    f->Edit1Exit();
    EXPECT_EQ(dialogs->texts().last(), S("Paciente inválido"));
    EXPECT_EQ(f->grdExames->rowCount(), 0);
}

} // namespace
