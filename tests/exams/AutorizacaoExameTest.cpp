// The authorization of a booking: one place prints at once, two offer
// "Todos" and both names, the total replaces the payment lines under daily
// quotas, and the age is the patient's completed years.
#include "ExamesFixture.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UMarcacaoExames.h"
#include "UMarcacaoImpressao.h"

#include <QComboBox>
#include <QPointer>

namespace {

// Takes the place of the report output for as long as it lives, so a test must declare it before
// the click that prints. Documents sent to the preview and to the printer land in one list, and
// the count of that list therefore covers both ways out.
struct PreviaGravada : IReportOutput {
    QVector<TReportDocumentPtr> docs;
    // The swap happens while the member is initialized, and the backend returned here is what the
    // destructor puts back. Without that, later reports would go to a destroyed object.
    IReportOutput* anterior = TReportOutput::setBackend(this);
    ~PreviaGravada() override { TReportOutput::setBackend(anterior); }
    void preview(TReportDocumentPtr doc, QWidget*) override { docs << doc; }
    bool print(TReportDocumentPtr doc, QWidget*) override
    {
        docs << doc;
        return true;
    }
    // Joins the pages of every recorded document and ends each page with a line break, so a search
    // sees all that was output.
    QString texto() const
    {
        QString t;
        for (const auto& d : docs)
            for (int p = 0; p < d->pageCount(); ++p) t += d->pageText(p) + QLatin1Char('\n');
        return t;
    }
};

// A stand-in that keeps what a clerk would get to see: a window shown
// modally was seen before the call returned; one shown alone stays only
// while the window it belongs to lives.
struct PreviaVisivel : IReportOutput {
    // The owner is held by a QPointer, which turns null when the widget is destroyed. That is how
    // a preview closed along with its window is told from one still standing.
    struct Previa {
        TReportDocumentPtr doc;
        QPointer<QWidget> dono;
        bool modal = false;
    };
    QVector<Previa> previas;
    IReportOutput* anterior = TReportOutput::setBackend(this);
    ~PreviaVisivel() override { TReportOutput::setBackend(anterior); }
    void preview(TReportDocumentPtr doc, QWidget* parent) override { previas.push_back({doc, parent, false}); }
    void previewModal(TReportDocumentPtr doc, QWidget*) override { previas.push_back({doc, nullptr, true}); }
    // Direct printing is refused and not recorded, so only previews can make a document count as
    // seen.
    bool print(TReportDocumentPtr, QWidget*) override { return false; }
    // The documents still (or already) seen.
    QStringList vistos() const
    {
        QStringList t;
        for (const Previa& p : previas)
            if (p.modal || !p.dono.isNull()) t << p.doc->text();
        return t;
    }
};

class AutorizacaoExameTest : public ExamesTest {
protected:
    void SetUp() override
    {
        ExamesTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so this one has to stop
        // by itself before it uses the data modules.
        if (HasFatalFailure()) return;
        dmConexao->CodigoUnidade = S("1");
        // The 30th birthday falls tomorrow whatever day the test runs: on 10/06/2024 the birth
        // date is 11/06/1994. Subtracting the years alone would give 30.
        const QDate nasc = QDate::currentDate().addYears(-30).addDays(1);   // 29 completed years
        db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, SEXO_PACIENTES, NASC_PACIENTES, CODI_RUAS, "
                     "NUME_PACIENTES) VALUES (7, 'ANA', 'S', 'F', ?, 30, '77')"),
                   {nasc});
        db.execute(S("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (5, 'DR JOSE', 'S')"));
        db.execute(S("UPDATE TIPO_EXAME SET ORIENTACOES = 'JEJUM DE 8 HORAS' WHERE COD = 1"));
        db.execute(S("INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR) VALUES (1, 1, 10)"));
        db.execute(S("INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR) VALUES (2, 2, 25.5)"));
    }
    // Patient, unit, doctor, day and hour are fixed, so two calls differ only in place and type.
    // The place comes first here, whereas TIPOXLOCAL above lists the type first.
    void item(int local, int tipo)
    {
        db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, CBO_COD, LOCAL, TIPO, DATA, HORA, SOLICITACAO, "
                     "COMP, USUARIO_COD, EXC) VALUES (0, 7, 1, 5, '225125', ?, ?, '2024-03-14', '08:00', CURRENT_DATE, '03/2024', 1, 0)"),
                   {local, tipo});
    }
    // The items must be inserted before this call, because the form is moved to the last stored
    // booking right after it opens.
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
    // The hook is static and the lambda holds a reference to a local variable, so it is cleared
    // right after the click. Left in place, it would write to a dead variable when a later test
    // opens the dialog.
    TfrmMarcacaoImpressao::AoExibir = [&mostrou](TfrmMarcacaoImpressao&) { mostrou = true; };
    f->btnImprimirClick();
    TfrmMarcacaoImpressao::AoExibir = nullptr;
    EXPECT_FALSE(mostrou);
    ASSERT_EQ(saida.docs.size(), 1);
    const QString t = saida.texto();
    // The line break after 29 pins the end of the age, so a longer number starting with 29 would
    // not match.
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
    // The flag row takes the next free code, or 1 when the table is empty, and is stored before
    // the form opens.
    db.execute(S("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG) SELECT COALESCE(MAX(COD), 0) + 1, 'Exame_CotaDiaria', 'F', 'S' FROM CONFIG_AUX"));
    PreviaGravada saida;
    auto* f = abreNoUltimo();
    QStringList opcoes;
    // Plays the user inside the dialog: notes the choices on offer, picks a place and prints.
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
    // Only the chosen place is summed: 25.5 for type 2 at place 2. With the 10 of the other place
    // it would be 35.50.
    EXPECT_TRUE(t.contains(S("Valor total dos exames autorizados: 25.50"))) << t.toStdString();
    EXPECT_FALSE(t.contains(S("Pago pelo Paciente"))) << t.toStdString();
}

// The authorization is seen, printed at once for one place or after the
// choice of a place in the dialog (which goes right after); a place left
// without items says so.
TEST_F(AutorizacaoExameTest, TheAuthorizationIsSeenForOnePlaceAndAfterTheChoiceOfAPlace)
{
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, int>> itens;
        const char* escolha;   // nullptr: no dialog
        const char* esperado;
    };
    const Caso casos[] = {
        {"one place", {{1, 1}}, nullptr, "HEMOGRAMA"},
        {"chosen place", {{1, 1}, {2, 2}}, "CLINICA IMAGEM", "GLICEMIA"},
        {"every place", {{1, 1}, {2, 2}}, "Todos", "HEMOGRAMA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty agenda, otherwise the items of the case before would add
        // places to the booking.
        db.execute(S("DELETE FROM AGENDA_EXAME"));
        for (const auto& [local, tipo] : c.itens) item(local, tipo);
        PreviaVisivel saida;
        auto* f = abreNoUltimo();
        ASSERT_EQ(f->edtCodPac->text(), S("7"));
        bool mostrou = false;
        TfrmMarcacaoImpressao::AoExibir = [&](TfrmMarcacaoImpressao& d) {
            mostrou = true;
            d.cboLocal->setCurrentText(S(c.escolha));
            d.btnImprimirClick();
        };
        f->btnImprimirClick();
        TfrmMarcacaoImpressao::AoExibir = nullptr;
        EXPECT_EQ(mostrou, c.escolha != nullptr);
        const QStringList vistos = saida.vistos();
        // A document that was shown but whose owner died with the dialog is missing from this
        // list. The message gives the number shown, which tells that case from one where nothing
        // was previewed.
        ASSERT_EQ(vistos.size(), 1) << saida.previas.size() << " shown, none seen";
        EXPECT_TRUE(vistos.front().contains(S("AUTORIZAÇÃO DE EXAMES")));
        EXPECT_TRUE(vistos.front().contains(S(c.esperado))) << vistos.front().toStdString();
    }
}

TEST_F(AutorizacaoExameTest, APlaceWithoutItemsToPrintSaysSo)
{
    item(1, 1);
    item(2, 2);
    PreviaVisivel saida;
    auto* f = abreNoUltimo();
    TfrmMarcacaoImpressao::AoExibir = [](TfrmMarcacaoImpressao& d) {
        // A place the booking no longer uses (its items were removed meanwhile).
        dmConexao->SQLConexao.execute(S("DELETE FROM AGENDA_EXAME WHERE LOCAL = 2"));
        d.cboLocal->setCurrentText(S("CLINICA IMAGEM"));
        d.btnImprimirClick();
    };
    dialogs->clear();
    f->btnImprimirClick();
    TfrmMarcacaoImpressao::AoExibir = nullptr;
    // Looks at all recorded previews, not just those still seen, so an empty document that
    // vanished at once would fail too.
    EXPECT_TRUE(saida.previas.isEmpty());
    EXPECT_TRUE(dialogs->wasShown(S("Sem dados para emitir."))) << dialogs->texts().join(S(" | ")).toStdString();
}
