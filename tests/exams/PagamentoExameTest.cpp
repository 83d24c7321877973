// Exam payment: a typed date puts the type's price and the total, a cleared
// or short date unpays, only changed rows are written, a read-only user
// writes nothing, the list of paid exams, and two workstations paying one
// period through a server keep each other's payments.
#include "EstacaoServidor.h"
#include "ExamesFixture.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UConfirmExame.h"
#include "UPesq_Generica.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

namespace {

// Booking 2 was paid at 20 while the price of type 1 at place 1 is 25.5, so a save that rewrote
// untouched rows at the current price would show up in the results. The rows point to unit, place
// and type codes that are not inserted here; the server fixture inserts them first for that
// reason. Booking 4 differs from booking 1 just in its unit.
void semeiaPagamento(DbConnection& c)
{
    for (const char* sql : {
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (7, 'ANA', 'S')",
             "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (10, 'DITO', 'S')",
             "INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR) VALUES (1, 1, 25.5)",
             // unpaid, requested and examined in March
             "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, SOLICITACAO, DATA, EXC) VALUES (1, 7, 1, 1, 1, '2024-03-01', '2024-03-05', 0)",
             // paid, requested in March, examined in April
             "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, SOLICITACAO, DATA, EXC, DTPG, VALOR) VALUES (2, 10, 1, 1, 1, '2024-03-02', '2024-04-10', 0, '2024-03-20', 20)",
             // requested in February, examined in March, cancelled
             "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, SOLICITACAO, DATA, EXC, CANCELADO) VALUES (3, 7, 1, 1, 1, '2024-02-20', '2024-03-06', 0, 'S')",
             // another unit
             "INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, LOCAL, TIPO, SOLICITACAO, DATA, EXC) VALUES (4, 7, 2, 1, 1, '2024-03-01', '2024-03-05', 0)",
         })
        c.execute(QString::fromUtf8(sql));
}

// Fills in the filters but runs no search, so callers press Consultar themselves. The exit
// handlers are called by hand because setText does not move the focus. The place goes before the
// type, since a price belongs to the pair of type and place.
void escolhe(TfrmConfirmExame* f, bool doExame = false)
{
    f->edtLocal->setText(QStringLiteral("1"));
    f->edtLocalExit();
    f->edtTipo->setText(QStringLiteral("1"));
    f->edtTipoExit();
    f->mskDtInicial->setText(QStringLiteral("01/03/2024"));
    f->mskDtFinal->setText(QStringLiteral("31/03/2024"));
    (doExame ? f->rbExame : f->rbSolicitacao)->setChecked(true);
}

// Row of a booking code in the grid, -1 when not listed.
int linha(TfrmConfirmExame* f, const char* codigo)
{
    // Column 5 holds the booking code. A cell without an item is skipped, because item() gives
    // null there. Tests look the row up again for each use, as a new consult may fill the grid
    // differently.
    for (int r = 0; r < f->sgExames->rowCount(); ++r)
        if (f->sgExames->item(r, 5) && f->sgExames->item(r, 5)->text() == QLatin1String(codigo)) return r;
    return -1;
}

// "code:date:value" of every booking of the unit, by code.
QString pagamentos(DbConnection& c)
{
    // Reads the table and not the grid, so it shows what was really saved. A null DTPG becomes an
    // invalid date, whose text is empty, and a null VALOR is tested apart so that it does not read
    // as 0. An unpaid booking 1 thus gives "1::" and the paid booking 2 gives "2:20/03:20".
    QStringList r;
    for (const QVariantList& l : c.select(QStringLiteral("select CODIGO, DTPG, VALOR from AGENDA_EXAME where UNIDADE = 1 order by CODIGO")))
        r << l.value(0).toString() + QLatin1Char(':') + l.value(1).toDate().toString(QStringLiteral("dd/MM")) + QLatin1Char(':')
                 + (l.value(2).isNull() ? QString() : QString::number(l.value(2).toDouble()));
    return r.join(QLatin1Char(' '));
}

// Takes the place of the report backend for as long as the object lives: the initializer of
// anterior installs it and keeps the one before, which the destructor puts back. Declare it in the
// test before the report is asked for. Previews and prints both land in docs, and nothing is
// displayed.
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

class PagamentoExameTest : public ExamesTest {
protected:
    void SetUp() override
    {
        ExamesTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the seeding would go on over a broken setup.
        if (HasFatalFailure()) return;
        dmConexao->CodigoUnidade = S("1");
        semeiaPagamento(db);
    }
};

} // namespace

TEST_F(PagamentoExameTest, ThePeriodFiltersTheChosenDateOfTheUnitsBookings)
{
    struct Caso {
        bool doExame;
        const char* listados;
        const char* total;
    };
    // By request date, bookings 1 (1 March) and 2 (2 March) fall in the period, and the total is
    // the 20 already paid for 2. By exam date, 1 (5 March) and 3 (6 March) do, while 2 moves out
    // to 10 April; neither is paid, and zero is written ",00" without a leading digit.
    for (const Caso& c : {Caso{false, "1 2", "Valor Total: 20,00"}, Caso{true, "1 3", "Valor Total: ,00"}}) {
        SCOPED_TRACE(c.doExame);
        auto* f = abre<TfrmConfirmExame>();
        EXPECT_EQ(f->edtNomeUnidade->text(), S("POSTO CENTRO"));
        escolhe(f, c.doExame);
        ASSERT_TRUE(f->btnConsultarClick()) << dialogs->texts().join(S(" | ")).toStdString();
        QStringList codigos;
        // Code 4 is probed too, to prove that the booking of unit 2 stays out although both its
        // dates fit. Probing in a fixed order leaves the order of the grid rows untested.
        for (const char* k : {"1", "2", "3", "4"})
            if (linha(f, k) >= 0) codigos << S(k);
        EXPECT_EQ(codigos.join(QLatin1Char(' ')), S(c.listados));
        EXPECT_EQ(f->lblTotal->text(), S(c.total));
    }
}

TEST_F(PagamentoExameTest, TypedDatesPayAtThePriceAndClearedOrShortDatesUnpay)
{
    auto* f = abre<TfrmConfirmExame>();
    escolhe(f, true);   // bookings 1 and 3 (cancelled, payable too)
    ASSERT_TRUE(f->btnConsultarClick());
    f->DigitaPagamento(linha(f, "1"), S("15/03/2024"));
    EXPECT_EQ(f->sgExames->item(linha(f, "1"), 3)->text(), S("25,50"));
    f->DigitaPagamento(linha(f, "3"), S("15/03/2024"));
    // Two bookings at 25,50 each. The total follows the typed dates before anything is saved.
    EXPECT_EQ(f->lblTotal->text(), S("Valor Total: 51,00"));
    f->DigitaPagamento(linha(f, "3"), S("15/03/20"));   // short: no value
    EXPECT_EQ(f->sgExames->item(linha(f, "3"), 3)->text(), QString());
    EXPECT_EQ(f->lblTotal->text(), S("Valor Total: 25,50"));
    f->btnGravarClick();
    // Booking 3 was paid and unpaid again before the save, so it ends with both columns null.
    // Booking 2 was not in this list and keeps its 20.
    EXPECT_EQ(pagamentos(db), S("1:15/03:25.5 2:20/03:20 3::"));

    // The paid booking 2 unpaid by clearing its date; the question before a new consult.
    escolhe(f, false);
    ASSERT_TRUE(f->btnConsultarClick());
    f->DigitaPagamento(linha(f, "2"), QString());
    // The answer is queued before the click, because the question comes up inside
    // btnConsultarClick. With Yes the pending change is written and the list is then read again,
    // which leaves booking 1 alone in the total.
    dialogs->answer(mbYes);
    ASSERT_TRUE(f->btnConsultarClick());
    EXPECT_TRUE(dialogs->wasShown(S("Salvar alterações ?")));
    EXPECT_EQ(pagamentos(db), S("1:15/03:25.5 2:: 3::"));
    EXPECT_EQ(f->lblTotal->text(), S("Valor Total: 25,50"));

    // No answers Yes: the typed date is dropped.
    f->DigitaPagamento(linha(f, "2"), S("16/03/2024"));
    dialogs->answer(mbNo);
    // Answering No does not stop the consult: it still returns true, and booking 2 stays unpaid in
    // the table.
    ASSERT_TRUE(f->btnConsultarClick());
    EXPECT_EQ(pagamentos(db), S("1:15/03:25.5 2:: 3::"));
}

TEST_F(PagamentoExameTest, TheTypeSearchOffersOnlyTheTypesPricedAtThePlace)
{
    auto* f = abre<TfrmConfirmExame>();
    f->edtLocal->setText(S("1"));
    f->edtLocalExit();
    QStringList oferecidos;
    // The hook runs when the search window is shown and plays the user: it loads the rows, notes
    // the descriptions in column 1, picks the first row and confirms. It is static and captures
    // the local list by reference, so it has to be reset before this test ends or a later search
    // would write to a dead variable.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& w) {
        w.CarregaTudo();
        for (int r = 0; r < w.dscPesqGen->rowCount(); ++r) oferecidos << w.dscPesqGen->index(r, 1).data().toString();
        w.DefineLinhaAtual(0);
        w.btnOK->click();
    };
    f->PesquisaTipo();
    TfrmPesq_Generica::AoExibir = nullptr;
    EXPECT_EQ(oferecidos, QStringList{S("HEMOGRAMA")});
    EXPECT_EQ(f->edtTipo->text(), S("1"));
    EXPECT_EQ(f->edtNomeTipo->text(), S("HEMOGRAMA"));
    // Choosing a type in the search also loads its price at the place, the 25.5 of TIPOXLOCAL, as
    // typing the code does.
    EXPECT_DOUBLE_EQ(f->ValorAtual, 25.5);
}

TEST_F(PagamentoExameTest, ClosingWithTypedDatesOffersTheSave)
{
    auto* f = abre<TfrmConfirmExame>();
    escolhe(f);
    ASSERT_TRUE(f->btnConsultarClick());
    f->DigitaPagamento(linha(f, "1"), S("15/03/2024"));
    // Queued before close(), which asks the question itself. Gravar is not pressed here, so the
    // payment found in the table came from the closing.
    dialogs->answer(mbYes);
    f->close();
    EXPECT_TRUE(dialogs->wasShown(S("Salvar alterações ?")));
    EXPECT_EQ(pagamentos(db), S("1:15/03:25.5 2:20/03:20 3::"));
}

TEST_F(PagamentoExameTest, RefusalsStopBeforeReadingOrWriting)
{
    struct Caso {
        const char *local, *tipo, *mensagem;
    };
    // Place 9 is not seeded, and type 2 has no TIPOXLOCAL row at place 1, where type 1 alone is
    // priced. Each case starts from the valid choice of escolhe and then replaces the codes, so a
    // single field is wrong.
    for (const Caso& c : {Caso{"9", "1", "Local inválido"}, Caso{"1", "2", "Tipo de exame inválido"}}) {
        SCOPED_TRACE(c.mensagem);
        auto* f = abre<TfrmConfirmExame>();
        escolhe(f);
        f->edtLocal->setText(S(c.local));
        f->edtLocalExit();
        f->edtTipo->setText(S(c.tipo));
        f->edtTipoExit();
        // Drops what the field exits may have shown, so that the message checked next belongs to
        // the consult.
        dialogs->clear();
        EXPECT_FALSE(f->btnConsultarClick());
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        // The flag is set by hand because there is no listed row to type a date in. The save then
        // has a change pending and must still refuse for want of a consult.
        f->Modificado = true;
        f->btnGravarClick();
        EXPECT_EQ(dialogs->lastText(), S("Primeiro faça uma consulta"));
        f->btnRelatorioClick();
        EXPECT_EQ(dialogs->lastText(), S("Faça uma consulta antes de imprimir"));
    }
    EXPECT_EQ(pagamentos(db), S("1:: 2:20/03:20 3::"));
}

TEST_F(PagamentoExameTest, AReadOnlyUserWritesNothing)
{
    db.execute(S("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'PagamentoExames1', 1)"));
    // The two lists go together by position: the menu name found in MENUSU and the window it
    // opens. They and the user are set before the window is created, as its read-only state is
    // checked right after opening.
    dmConexao->MenuNomes = QStringList{S("PagamentoExames1")};
    dmConexao->MenuHints = QStringList{S("frmConfirmExame")};
    dmGeral->CodigoUsuario = S("5");
    dmGeral->Administrador = false;
    auto* f = abre<TfrmConfirmExame>();
    EXPECT_TRUE(f->SomenteLeitura);
    EXPECT_FALSE(f->btnGravar->isVisible());
    escolhe(f);
    ASSERT_TRUE(f->btnConsultarClick());
    f->DigitaPagamento(linha(f, "1"), S("15/03/2024"));
    // Called directly although the button is hidden, so the handler itself has to refuse. No
    // answer is queued in this test, since neither the second consult nor the closing should ask
    // to save.
    f->btnGravarClick();
    ASSERT_TRUE(f->btnConsultarClick());   // no question
    f->DigitaPagamento(linha(f, "1"), S("15/03/2024"));
    f->close();
    EXPECT_EQ(pagamentos(db), S("1:: 2:20/03:20 3::"));
}

TEST_F(PagamentoExameTest, TheListOfPaidExamsOfThePlace)
{
    db.execute(S("UPDATE LOCAL_EXAME SET FONE = '3333-1000' WHERE CODIGO = 1"));
    PreviaGravada saida;
    auto* f = abre<TfrmConfirmExame>();
    escolhe(f);
    f->btnRelatorioClick();
    const QString t = saida.texto();
    // The report runs without a consult before it. "Valor: 25,50" is the current price of the
    // type, while DITO's row carries the 20,00 he paid. ANA's booking 1 is unpaid yet her name is
    // expected, and the total counts 20,00 alone.
    for (const char* esperado : {"LABORATORIO SAO JOSE", "Clinica: LABORATORIO SAO JOSE", "Endereço: RUA DIREITA, 10",
                                 "Bairro: CENTRO - SANTA LUZIA  Fone: 3333-1000", "Valor: 25,50", "Periodo: 01/03/2024 a 31/03/2024",
                                 "ANA", "DITO", "20/03/2024", "20,00", "Total de pacientes:", "Valor Total: 20,00"})
        EXPECT_TRUE(t.contains(S(esperado))) << esperado << "\n" << t.toStdString();

    // Emptied so that the last check sees just the second request. No booking is dated in January
    // 2023, so a message comes in place of an empty report.
    saida.docs.clear();
    f->mskDtInicial->setText(S("01/01/2023"));
    f->mskDtFinal->setText(S("31/01/2023"));
    f->btnRelatorioClick();
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir!"));
    EXPECT_TRUE(saida.docs.isEmpty());
}

namespace {

// Runs the window against a server database, with outra as a second connection to the same data.
// It does not inherit the rows of ExamesTest, so SetUp inserts the units, the type and the place
// before the bookings that use them.
class PagamentoServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->Administrador = true;
        dmConexao->CodigoUnidade = QStringLiteral("1");
        outra.open(servidor->params(principal));
        for (const char* sql : {"INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (1, 'POSTO CENTRO', 'S')",
                                "INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (2, 'POSTO VILA', 'S')",
                                "INSERT INTO TIPO_EXAME (COD, DESCRICAO) VALUES (1, 'HEMOGRAMA')",
                                "INSERT INTO LOCAL_EXAME (CODIGO, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE) "
                                "VALUES (1, 'LABORATORIO SAO JOSE', 30, '10', 20, 10)"})
            outra.execute(QString::fromUtf8(sql));
        semeiaPagamento(outra);
    }
    void TearDown() override
    {
        // Closed before the base class tears down its part, so that this connection is no longer
        // open to the server by then.
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    DbConnection outra;   // the other workstation
};

} // namespace

TEST_F(PagamentoServidorTest, TheLaterSaveKeepsTheOtherWorkstationsPayments)
{
    TfrmConfirmExame f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    escolhe(&f);
    // From here the window holds booking 1 as unpaid and booking 2 as paid on 20/03. The updates
    // below must come after this read, or there would be no conflict.
    ASSERT_TRUE(f.btnConsultarClick());
    // The other workstation pays 1 and unpays 2 after this one read them.
    outra.execute(QStringLiteral("update AGENDA_EXAME set DTPG = '2024-03-18', VALOR = 25.5 where CODIGO = 1"));
    outra.execute(QStringLiteral("update AGENDA_EXAME set DTPG = null, VALOR = null where CODIGO = 2"));
    // The typed dates differ from what the other workstation wrote, 19/03 against 18/03, so an
    // overwrite could not go unnoticed.
    f.DigitaPagamento(linha(&f, "1"), QStringLiteral("19/03/2024"));
    f.DigitaPagamento(linha(&f, "2"), QStringLiteral("21/03/2024"));
    f.btnGravarClick();
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("1, 2"))) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    // Both rows changed since they were read, so neither typed date is written and the message
    // names both codes. Reading through outra shows what the other workstation sees.
    EXPECT_EQ(pagamentos(outra), QStringLiteral("1:18/03:25.5 2:: 3::"));
}
