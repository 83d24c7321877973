// Exam agenda views: the weeks of a month whose 1st is a Saturday, the day
// view found by the clicked cell's codes (a "--" in a type name, two places
// of one name), and the place view with its print.
#include "ExamesFixture.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UAgendaExames.h"

#include <QComboBox>
#include <QTableWidget>

namespace {

class AgendaExamesTest : public ExamesTest {
protected:
    void SetUp() override
    {
        ExamesTest::SetUp();
        if (HasFatalFailure()) return;
        dmConexao->CodigoUnidade = S("1");
        dmGeral->DataSessao = QDate(2024, 6, 12);
        for (const char* sql : {
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (7, 'ANA', 'S')",
                 "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (8, 'BETO', 'S')",
                 "INSERT INTO TIPO_EXAME (COD, DESCRICAO) VALUES (3, 'RX -- TORAX')",
                 "INSERT INTO LOCAL_EXAME (CODIGO, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE) VALUES (3, 'CLINICA IMAGEM', 30, '5', 20, 10)",   // a second place of that name
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, SOLICITACAO, DATA, HORA, COMP, EXC) VALUES (1, 7, 1, 1, 1, '2024-05-20', '2024-06-01', '08:00', '06/2024', 0)",
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, SOLICITACAO, DATA, HORA, COMP, EXC) VALUES (2, 8, 1, 3, 3, '2024-05-21', '2024-06-04', '09:00', '06/2024', 0)",
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, SOLICITACAO, DATA, HORA, COMP, EXC) VALUES (3, 7, 1, 3, 3, '2024-05-22', '2024-06-04', '08:30', '06/2024', 0)",
                 "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, SOLICITACAO, DATA, HORA, COMP, EXC) VALUES (4, 8, 2, 1, 1, '2024-05-23', '2024-06-04', '10:00', '06/2024', 0)",
             })
            db.execute(S(sql));
    }
    static QString datas(Tfrm_agenda_semana_ex* f) { return f->DatasDaSemana().join(QLatin1Char('|')); }
};

TEST_F(AgendaExamesTest, TheWeeksOfAMonthWhoseFirstIsASaturday)
{
    auto* f = abre<Tfrm_agenda_semana_ex>();
    EXPECT_EQ(f->mskMes->text(), S("06/2024"));
    EXPECT_EQ(f->edtNomeUnidade->text(), S("POSTO CENTRO"));
    EXPECT_EQ(datas(f), S("||||||01/06/2024"));
    EXPECT_EQ(f->sgSemana->item(2, 6)->text(), S("HEMOGRAMA -- LABORATORIO SAO JOSE"));
    f->btnProximaClick();
    EXPECT_EQ(datas(f), S("02/06/2024|03/06/2024|04/06/2024|05/06/2024|06/06/2024|07/06/2024|08/06/2024"));
    EXPECT_EQ(f->sgSemana->item(2, 2)->text(), S("RX -- TORAX -- CLINICA IMAGEM"));
    f->btnAnteriorClick();
    EXPECT_EQ(datas(f), S("||||||01/06/2024"));
    EXPECT_TRUE(f->PrimeiraSemana);
    f->btnAnteriorClick();   // already the first week
    EXPECT_EQ(datas(f), S("||||||01/06/2024"));
    for (int i = 0; i < 5; ++i) f->btnProximaClick();
    EXPECT_EQ(datas(f), S("30/06/2024||||||"));   // the last week: only the 30th
    f->btnProximaClick();
    EXPECT_EQ(datas(f), S("30/06/2024||||||"));
}

TEST_F(AgendaExamesTest, TheDayViewTakesTheCellsCodes)
{
    auto* f = abre<Tfrm_agenda_semana_ex>();
    f->btnProximaClick();
    f->sgSemana->setCurrentCell(2, 2);
    f->btnConsultaClick();
    ASSERT_TRUE(f->frmAgendaExa);
    Tfrm_agenda_exa* d = f->frmAgendaExa;
    // the captions as the cell was filled, a "--" in the type's own description kept
    EXPECT_EQ(d->edtTipo->text(), S("RX -- TORAX"));
    EXPECT_EQ(d->edtLocal->text(), S("CLINICA IMAGEM"));
    // the codes of the cell find both patients of type 3 at place 3, by name
    ASSERT_EQ(d->grdLista->rowCount(), 2);
    EXPECT_EQ(d->grdLista->item(0, 1)->text(), S("ANA"));
    EXPECT_EQ(d->grdLista->item(0, 2)->text(), S("08:30"));
    EXPECT_EQ(d->grdLista->item(1, 0)->text(), S("2"));
    EXPECT_EQ(d->edtQuantidade->text(), S("2"));
    delete d;
    // a header cell is no booking
    f->sgSemana->setCurrentCell(0, 2);
    f->btnConsultaClick();
    EXPECT_FALSE(f->frmAgendaExa);

    // by names alone the first place of the name is taken: place 2, no booking, the list untouched
    Tfrm_agenda_exa v;
    v.Mostrar(S("04/06/2024"), S("POSTO CENTRO"), S("1"), S("GLICEMIA"), S("CLINICA IMAGEM"));
    EXPECT_EQ(v.grdLista->rowCount(), 0);
    EXPECT_EQ(v.edtQuantidade->text(), QString());
}

TEST_F(AgendaExamesTest, PlaceViewOfAMonthAndItsPrint)
{
    auto* f = abre<TfrmConsultaLocal>();
    EXPECT_EQ(f->mskCompetencia->text(), S("06/2024"));
    f->cbLocal->setCurrentIndex(f->cbLocal->findText(S("LABORATORIO SAO JOSE")));
    ASSERT_TRUE(f->Consulta());
    ASSERT_EQ(f->grdConsulta->rowCount(), 2);   // both units' bookings
    EXPECT_EQ(f->grdConsulta->item(0, 2)->text(), S("ANA"));
    RecordingReportOutput saida;
    f->btnImprimirClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    const QString t = saida.lastPreviewed()->text();
    EXPECT_TRUE(t.contains(S("CONSULTA EXAMES POR LOCAL")));
    EXPECT_TRUE(t.contains(S("LABORATORIO SAO JOSE")));
    EXPECT_TRUE(t.contains(S("06/2024")));
    f->mskCompetencia->setText(S("07/2024"));
    f->btnImprimirClick();
    EXPECT_EQ(saida.previewed.size(), 1u);
    EXPECT_TRUE(dialogs->texts().isEmpty());
    f->mskCompetencia->setText(S("13/2024"));
    EXPECT_FALSE(f->Consulta());
    EXPECT_EQ(dialogs->lastText(), S("Competência inválida"));
}

} // namespace
