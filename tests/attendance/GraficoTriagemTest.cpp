// The vital-sign charts of a patient: the triage chart's readings and the
// pressure chart's bars and pages.
#include "RecepcaoFixture.h"

#include "DataBinding.h"
#include "ReportPreview.h"
#include "UFuncaoGeral.h"
#include "UGrafico.h"
#include "UGraficoPressao.h"
#include "UGraficoTriagem.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

using namespace Recepcao;

namespace {

// Each test opens a real chart window, fills its edits, calls the handlers itself and checks the
// window's dataset, labels and chart data. Readings go into the database first, so a window picks
// them up when the patient's code is entered.
class GraficoTriagemTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // If the modules don't start, ASSERT_TRUE leaves SetUp here, so neither the session nor
        // the rows are set up.
        ASSERT_TRUE(startModules());
        sessao();
        cria(db);
    }
    void TearDown() override
    {
        // Guarded pointers, because deleting one window may destroy another in the list, such as a
        // chart opened from the triage window. That entry then reads as null and the loop skips it
        // instead of deleting it twice.
        QList<QPointer<QWidget>> janelas;
        for (QWidget* w : QApplication::topLevelWidgets()) janelas << w;
        for (const QPointer<QWidget>& w : janelas)
            if (w && (qobject_cast<TfrmGraficoTriagem*>(w.data()) || qobject_cast<TfrmGraficoPressao*>(w.data())
                      || qobject_cast<TfrmGrafico*>(w.data())))
                delete w.data();
        ShellTest::TearDown();
    }
    // A reading of patient pac dias days ago.
    void leitura(qint64 cod, int dias, QVariant peso, QVariant altura, QVariant p1 = {}, QVariant p2 = {}, int pac = 10)
    {
        // Dates count back from today, so the readings keep their age whenever the test runs. An
        // empty QVariant is stored as NULL, which is how a test leaves a measure out.
        db.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, PESO, ALTURA, PRESSAO1, PRESSAO2) "
                     "VALUES (?, ?, ?, 1, ?, ?, ?, ?)"),
                   {cod, pac, QDate::currentDate().addDays(-dias), peso, altura, p1, p2});
    }
    template <class T>
    T* abre()
    {
        // The test gets a bare pointer and doesn't delete it; TearDown finds the window among the
        // top-level widgets. The pending events run before the return, so the test starts with the
        // window already shown.
        auto* f = new T;
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QCoreApplication::processEvents();
        return f;
    }
    // With a model, returns the text the grid displays in column col, and campo is ignored.
    // Without one, returns the raw value of campo. Rows are read by index, in the dataset's
    // current order.
    static QStringList coluna(TClientDataSet* ds, const QString& campo, TDataSetModel* modelo = nullptr, int col = 0)
    {
        QStringList r;
        for (int i = 0; i < ds->RecordCount(); ++i)
            r << (modelo ? modelo->data(modelo->index(i, col), Qt::DisplayRole).toString()
                         : ds->RowValue(i, ds->FieldByName(campo)->Index()).toString());
        return r;
    }
};

} // namespace

// Index is weight over height squared: 70 / 1.75² = 22.857, shown as 22,86, and 64 / 1.60² =
// 25,00. Readings 2 and 5 have a weight, so they count for Peso but not for IMC.
TEST_F(GraficoTriagemTest, BodyMassIndexHasTwoDecimalsAndSkipsReadingsWithoutWeightOrHeight)
{
    leitura(1, 30, 70.0, 1.75);
    leitura(2, 20, 80.0, QVariant());   // no height
    leitura(3, 10, QVariant(), 1.70);   // no weight
    leitura(4, 5, 64.0, 1.60);
    leitura(5, 3, 90.0, 0.0);           // height zero
    leitura(6, 2, 75.0, 1.80, {}, {}, 13);   // another patient
    auto* f = abre<TfrmGraficoTriagem>();
    EXPECT_FALSE(f->btnConsulta->isEnabled());
    EXPECT_EQ(f->cboxTriagem->currentText(), S("Peso"));
    EXPECT_TRUE(f->chkOrdenaData->isChecked());
    f->edtCodPac->setText(S("10"));
    // Called by name through the meta-object, which works only while edtCodPacExit stays a slot or
    // invokable method.
    QMetaObject::invokeMethod(f, "edtCodPacExit", Qt::DirectConnection);
    EXPECT_EQ(f->edtNomePac->text(), S("MARIA DA SILVA"));
    // Readings 1, 2, 4 and 5; reading 3 has no weight and reading 6 belongs to patient 13.
    EXPECT_EQ(f->cdsTriagem->RecordCount(), 4);   // weights above zero
    f->cboxTriagem->setCurrentIndex(f->cboxTriagem->findText(S("IMC")));
    f->cboxTriagemClick();
    EXPECT_EQ(coluna(f->cdsTriagem, S("IMC"), f->dsTriagem, 1), (QStringList{S("22,86"), S("25,00")}));
    EXPECT_EQ(f->lblRegistros->text(), S("Registros: 2"));
    EXPECT_EQ(f->dsTriagem->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), S("IMC"));
    // Ordered by the value when the box is unticked.
    f->cboxTriagem->setCurrentIndex(f->cboxTriagem->findText(S("Peso")));
    f->chkOrdenaData->setChecked(false);
    f->btnPrepararClick();
    // By date the weights would run 70, 80, 64, 90, so this sequence can only come from ordering
    // by value.
    EXPECT_EQ(coluna(f->cdsTriagem, S("PESO"), f->dsTriagem, 1), (QStringList{S("64,00"), S("70,00"), S("80,00"), S("90,00")}));
    // The chart window plots the kept query.
    ASSERT_TRUE(f->btnConsulta->isEnabled());
    f->btnConsultaClick();
    // Fatal on null, since the checks below dereference the chart window.
    ASSERT_NE(f->Grafico, nullptr);
    EXPECT_FALSE(f->btnConsulta->isEnabled());
    EXPECT_EQ(f->Grafico->Pontos.size(), 4);
    EXPECT_EQ(f->Grafico->grafico->title(), S("Peso de 10-MARIA DA SILVA"));
}

TEST_F(GraficoTriagemTest, PatientAndDateMistakesGiveMessages)
{
    auto* f = abre<TfrmGraficoTriagem>();
    EXPECT_EQ(f->edtDtTerm->text(), QDate::currentDate().toString(S("dd/MM/yyyy")));
    EXPECT_EQ(f->edtDiaTerm->text(), TFuncaoGeral::DiaSemana(QDate::currentDate(), false, true).toUpper());
    f->btnPrepararClick();
    EXPECT_TRUE(dialogs->wasShown(S("Paciente inválido")));
    // An unknown patient prepares nothing.
    dialogs->clear();
    f->edtCodPac->setText(S("999"));
    f->edtCodPacExit();
    // The name stays empty and the dataset closed, and unlike a missing code this raises no
    // message.
    EXPECT_TRUE(f->edtNomePac->text().isEmpty());
    EXPECT_FALSE(f->cdsTriagem->Active());
    EXPECT_TRUE(dialogs->shown.isEmpty());
    // A date that is not a date: a message, no conversion error.
    f->edtCodPac->setText(S("10"));
    f->edtCodPacExit();
    // Well formed as dd/MM/yyyy but not in the calendar, so checking the pattern alone would let
    // it through.
    f->edtDtInic->setText(S("31/02/2026"));
    dialogs->clear();
    EXPECT_FALSE(f->edtDtInicExit());
    EXPECT_TRUE(dialogs->wasShown(S("Data inválida")));
    EXPECT_TRUE(f->edtDiaInic->text().isEmpty());
    dialogs->clear();
    // The button validates the date again by itself; the messages were cleared, so this one can't
    // be left over from leaving the field.
    f->btnPrepararClick();
    EXPECT_TRUE(dialogs->wasShown(S("Data inválida")));
    f->edtDtInic->setText(S("01/01/2020"));
    EXPECT_TRUE(f->edtDtInicExit());
    // 1 January 2020 was a Wednesday.
    EXPECT_EQ(f->edtDiaInic->text(), S("QUA"));

    auto* p = abre<TfrmGraficoPressao>();
    p->btnGraficoClick();
    EXPECT_TRUE(dialogs->wasShown(S("Paciente não informado")));
    p->edtDtTerm->setText(S("99/99/9999"));
    dialogs->clear();
    EXPECT_FALSE(p->edtDtTermExit());
    EXPECT_TRUE(dialogs->wasShown(S("Data inválida")));
}

TEST_F(GraficoTriagemTest, TenPressureReadingsGiveTwentyBarsOverPagesOfSix)
{
    // Reading i is 10 - i days old, so the last, 129 over 89, is yesterday's and the newest.
    for (int i = 0; i < 10; ++i) leitura(20 + i, 10 - i, {}, {}, 120 + i, 80 + i);
    leitura(40, 1, {}, {}, 140, QVariant());   // only the systolic: left out
    RecordingReportOutput saida;
    auto* p = abre<TfrmGraficoPressao>();
    EXPECT_EQ(p->edtQtdporPag->value(), 6);
    p->edtCodPac->setText(S("10"));
    QMetaObject::invokeMethod(p, "edtCodPacExit", Qt::DirectConnection);
    EXPECT_EQ(p->cdsGrafico->RecordCount(), 10);
    // Fatal, because the bars are indexed below.
    ASSERT_EQ(p->Barras.size(), 20);
    // Newest first: the systolic, then the diastolic of each reading.
    EXPECT_EQ(p->Barras[0].Valor, 129);
    EXPECT_EQ(p->Barras[1].Valor, 89);
    EXPECT_EQ(p->Barras[0].Rotulo, QDate::currentDate().addDays(-1).toString(S("dd/MM/yyyy")));
    EXPECT_EQ(p->Barras[1].Rotulo, p->Barras[0].Rotulo);
    EXPECT_EQ(p->Barras[0].Cor, QColor(Qt::red));
    EXPECT_EQ(p->Barras[1].Cor, QColor(Qt::green));
    // Twenty bars in sixes fill pages of 6, 6, 6 and 2, so three clicks on next reach page 4 with
    // two bars.
    EXPECT_EQ(p->Paginas(), 4);
    EXPECT_EQ(p->BarrasDaPagina().size(), 6);
    EXPECT_FALSE(p->btnPrior->isEnabled());
    for (int i = 0; i < 3; ++i) p->btnNextClick();
    EXPECT_EQ(p->Pagina, 4);
    EXPECT_EQ(p->BarrasDaPagina().size(), 2);
    EXPECT_FALSE(p->btnNext->isEnabled());
    EXPECT_TRUE(p->TituloGrafico.startsWith(S("Pressão Arterial - Sistólica e Diastólica")));
    // The page size applies at once.
    p->edtQtdporPag->setValue(10);
    EXPECT_EQ(p->Paginas(), 2);
    // The window was on page 4, which no longer exists with ten bars a page, so it goes back to
    // the first.
    EXPECT_EQ(p->Pagina, 1);
    // Styles a flat chart cannot draw fall back on plain or gradient bars.
    for (const auto& [texto, estilo] : {std::pair{"Retangulo", TfrmGraficoPressao::ebPlana},
                                        std::pair{"Cilindro", TfrmGraficoPressao::ebGradienteHorizontal},
                                        std::pair{"Ret. Grad.", TfrmGraficoPressao::ebGradienteVertical},
                                        std::pair{"Inv. Seta", TfrmGraficoPressao::ebPlana}}) {
        // setChecked doesn't emit clicked, so the handler is called explicitly afterwards. The
        // last style follows a gradient one, so its plain result can't be a leftover of the
        // previous round.
        for (QAbstractButton* b : p->grpStyle->buttons())
            if (b->text() == S(texto)) b->setChecked(true);
        p->rgStyleClick();
        EXPECT_EQ(p->EstiloBarra, estilo) << texto;
    }
    p->btnImprimeClick();
    EXPECT_EQ(saida.printed.size(), 1u);
    // A patient without readings: no bars, and nothing printed.
    p->edtCodPac->setText(S("13"));
    p->edtCodPacExit();
    EXPECT_TRUE(p->Barras.isEmpty());
    p->btnImprimeClick();
    // Still the one job from the first patient.
    EXPECT_EQ(saida.printed.size(), 1u);
}
