// Fields wide enough for what they show, in the fonts installed here: the
// admission date of the professional's schedule and the CID descriptions of
// the consultation, at the window's own size and at the smallest size its
// layout allows.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "ULarguraTexto.h"

#include <QApplication>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class LargurasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmGeral->DataSessao = QDate::currentDate();
        dmConexao->CodigoUnidade = S("1");
        dialogs->onUnscripted = [](const TDialogRequest&) {};
    }
    QPointer<QWidget> abre(const char* nome)
    {
        QPointer<QWidget> w = TFuncaoConfig::CriaForm(S(nome), false, true, 1);
        if (!w) return w;
        w->show();
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
        return w;
    }
    void fecha(QPointer<QWidget>& w)
    {
        if (!w) return;
        w->close();
        delete w.data();
        QCoreApplication::processEvents();
    }
    // The page holding the field is shown, so its layout gives it its width.
    static void mostraPagina(QWidget* campo)
    {
        for (QWidget* p = campo; p; p = p->parentWidget()) {
            if (auto* abas = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr)) {
                const int i = abas->indexOf(p);
                if (i >= 0) abas->setCurrentIndex(i);
            }
        }
        QCoreApplication::processEvents();
    }
    // The field shows its whole text at the size the window opened with and,
    // with noMinimo, at the smallest size its layout gives.
    static void cabe(QWidget* w, QLineEdit* e, bool noMinimo)
    {
        const QString texto = e->displayText();
        ASSERT_FALSE(texto.isEmpty());
        const int precisa = larguraParaTexto(e, texto);
        EXPECT_LE(precisa, e->width()) << "at " << w->width() << " px: " << texto.toStdString();
        if (!noMinimo) return;
        const QSize tamanho = w->size();
        w->resize(w->minimumSizeHint().expandedTo(w->minimumSize()));
        QCoreApplication::processEvents();
        EXPECT_LE(precisa, e->width()) << "at " << w->width() << " px: " << texto.toStdString();
        w->resize(tamanho);
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(LargurasTest, TheAdmissionDateOfTheScheduleShowsWhole)
{
    QPointer<QWidget> w = abre("frmServidor");
    ASSERT_TRUE(w);
    auto* data = w->findChild<TDateEdit*>(S("edtAdmissao"));
    ASSERT_NE(data, nullptr);
    mostraPagina(data);
    ASSERT_TRUE(data->isVisible());
    data->SetDateText(S("01/01/2020"));
    QCoreApplication::processEvents();
    cabe(w, data, true);
    // In the Liberation fonts, at the window's size and larger.
    for (const auto& [familia, pixels] : {std::pair{"Liberation Sans", 11}, std::pair{"Liberation Sans", 14},
                                          std::pair{"Liberation Serif", 13}}) {
        SCOPED_TRACE(std::string(familia) + " " + std::to_string(pixels) + " px");
        QFont fonte(S(familia));
        fonte.setPixelSize(pixels);
        w->setFont(fonte);
        QCoreApplication::processEvents();
        ASSERT_EQ(QFontInfo(data->font()).family(), S(familia));
        cabe(w, data, true);
    }
    // Every date edit of the window fits a date, whichever page it is on.
    for (TDateEdit* d : w->findChildren<TDateEdit*>())
        EXPECT_GE(d->minimumWidth(), larguraParaTexto(d, S("00/00/0000"))) << d->objectName().toStdString();
    fecha(w);
}

TEST_F(LargurasTest, TheCidDescriptionsOfTheConsultationShowWhole)
{
    QPointer<QWidget> w = abre("frmConsultaMedica");
    ASSERT_TRUE(w);
    // Among the longest descriptions of the national table.
    const QString descricao = S("INFECCAO AGUDA DAS VIAS AEREAS SUPERIORES NAO ESPECIFICADA");
    for (const char* nome : {"edtNomeCID", "edtNomeCIDSec"}) {
        SCOPED_TRACE(nome);
        auto* e = w->findChild<QLineEdit*>(S(nome));
        ASSERT_NE(e, nullptr);
        mostraPagina(e);
        e->setText(descricao);
        QCoreApplication::processEvents();
        cabe(w, e, false);
    }
    fecha(w);
}

// What the patient register, the vaccination card and the medicine register
// write beside their captions shows whole: an age in years, months and days,
// a long name, the note beside the special control book, the titles of the
// active components' grid.
TEST_F(LargurasTest, AgesNamesNotesAndTitlesShowWhole)
{
    struct Caso {
        const char* janela;
        const char* campo;
        const char* texto;
    };
    const Caso casos[] = {
        {"frmPaciente", "edtIdade", "46 anos, 9 meses, 14 dias"},
        {"frmPaciente", "edtIdade", "100 anos, 11 meses, 30 dias"},
        {"frmVacina_Paciente", "edt_paciente", "MARIA APARECIDA DOS SANTOS DE OLIVEIRA"},
        {"frmVacina_Paciente", "edt_idade", "46 anos, 9 meses, 14 dias   (561 meses)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.janela) + " " + c.campo);
        QPointer<QWidget> w = abre(c.janela);
        ASSERT_TRUE(w);
        auto* e = w->findChild<QLineEdit*>(S(c.campo));
        ASSERT_NE(e, nullptr);
        mostraPagina(e);
        e->setText(S(c.texto));
        QCoreApplication::processEvents();
        cabe(w, e, true);
        fecha(w);
    }
    QPointer<QWidget> w = abre("frmMedicamento");
    ASSERT_TRUE(w);
    auto* nota = w->findChild<QLabel*>(S("lblLivroRegra"));
    ASSERT_NE(nota, nullptr);
    mostraPagina(nota);
    ASSERT_TRUE(nota->isVisible());
    const QFontMetrics fm(nota->font());
    if (nota->wordWrap()) {
        EXPECT_LE(nota->heightForWidth(nota->contentsRect().width()), nota->contentsRect().height());
    } else {
        const QStringList linhas = nota->text().split(QLatin1Char('\n'));
        for (const QString& l : linhas) EXPECT_LE(fm.horizontalAdvance(l), nota->contentsRect().width()) << l.toStdString();
        EXPECT_LE(fm.height() * linhas.size(), nota->contentsRect().height());
    }
    auto* grade = w->findChild<QTableView*>(S("grdCompAtivos"));
    ASSERT_NE(grade, nullptr);
    QHeaderView* h = grade->horizontalHeader();
    for (int c = 0; c < h->count(); ++c)
        EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << grade->model()->headerData(c, Qt::Horizontal).toString().toStdString();
    fecha(w);
}
