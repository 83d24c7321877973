// Pest-control and fire-brigade certificate report: valid on the reference
// date (that day included), expired per issue date, establishments without a
// neighbourhood, the fire brigade without a company.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UDMGeral.h"
#include "USel_EstabPraga.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Seeds three establishments and five certificates, opens the report window on them and checks the
// text of the previewed report. imprime sets the options, presses print and returns the lines of
// the first page. linhaDe then picks one establishment's line out of them, so that a check speaks
// of that row alone. The previews gather in saida for the length of a test, and the window is
// opened once in SetUp and reused by each print.
class EstabPragaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // A dialog handed to this handler is recorded as a failure with its text, but the test
        // runs on, since ADD_FAILURE does not return.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // Each row is inserted after the rows it names. Establishment 2 leaves BAIRRO null and the
        // 'B' certificate leaves FORNEC_COD null.
        for (const char* sql : {
                 "INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (1, 'CENTRO')",
                 "INSERT INTO FORNECEDORES (CODI_FORNECEDORES, NOME_FORNECEDORES, TIPO) VALUES (5, 'DEDETIZA SUL', 'Serviço')",
                 "INSERT INTO ESTAB (COD, RAZAO, BAIRRO) VALUES (1, 'ACOUGUE BOI', 1)",
                 "INSERT INTO ESTAB (COD, RAZAO) VALUES (2, 'BAR SEM BAIRRO')",
                 "INSERT INTO ESTAB (COD, RAZAO, BAIRRO) VALUES (3, 'CAFE VELHO', 1)",
                 // valid exactly until the reference date
                 "INSERT INTO ESTAB_PRAGA (ESTAB_COD, TIPO, FORNEC_COD, DTEMISS, DTVALID) VALUES (1, 'P', 5, '2026-01-10', '2026-06-30')",
                 "INSERT INTO ESTAB_PRAGA (ESTAB_COD, TIPO, FORNEC_COD, DTEMISS, DTVALID) VALUES (2, 'P', 5, '2026-02-01', '2026-12-31')",
                 // expired, and a later valid one of another issue date
                 "INSERT INTO ESTAB_PRAGA (ESTAB_COD, TIPO, FORNEC_COD, DTEMISS, DTVALID) VALUES (3, 'P', 5, '2025-01-01', '2025-12-31')",
                 "INSERT INTO ESTAB_PRAGA (ESTAB_COD, TIPO, FORNEC_COD, DTEMISS, DTVALID) VALUES (3, 'P', 5, '2026-01-05', '2026-07-01')",
                 "INSERT INTO ESTAB_PRAGA (ESTAB_COD, TIPO, OBSV, DTEMISS, DTVALID) VALUES (1, 'B', 'VISTORIA', '2026-03-01', '2027-03-01')",
             })
            db.execute(QString::fromUtf8(sql));
        form = std::make_unique<TfrmSel_EstabPraga>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    QStringList imprime(bool bombeiro, bool vencidas, const char* referencia)
    {
        (bombeiro ? form->rbBombeiro : form->rbPraga)->setChecked(true);
        form->chkVencidas->setChecked(vencidas);
        form->edtDtReferencia->setText(QLatin1String(referencia));
        // Earlier previews stay in saida, so the count before the press tells whether this print
        // made a new one. Without it a refused print would return the page of the previous report.
        const size_t antes = saida.previewed.size();
        form->btnImprimirClick();
        return saida.previewed.size() > antes ? saida.lastPreviewed()->pageLines(0) : QStringList();
    }
    // The first line containing the text, or an empty string when there is none. Asking contains()
    // of an empty result gives false, so a positive check also proves that the row is there.
    static QString linhaDe(const QStringList& linhas, const char* texto)
    {
        const QStringList l = linhas.filter(QString::fromUtf8(texto));
        return l.isEmpty() ? QString() : l.first();
    }
    RecordingReportOutput saida;
    std::unique_ptr<TfrmSel_EstabPraga> form;
};

} // namespace

TEST_F(EstabPragaTest, ValidOnTheReferenceDateAndExpired)
{
    EXPECT_EQ(form->edtDtReferencia->text(), dmGeral->DataSessao.toString(QStringLiteral("dd/MM/yyyy")));
    // Of the four 'P' certificates, those ending 30/06, 01/07 and 31/12/2026 pass and the one
    // ending 31/12/2025 does not, hence the total of 3.
    QStringList l = imprime(false, false, "30/06/2026");
    EXPECT_FALSE(linhaDe(l, "Relação de Controle de Praga - Vigente").isEmpty()) << l.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(linhaDe(l, "ACOUGUE BOI").contains(QStringLiteral("30/06/2026")));   // valid that very day
    EXPECT_TRUE(linhaDe(l, "ACOUGUE BOI").contains(QStringLiteral("DEDETIZA SUL")));
    EXPECT_FALSE(linhaDe(l, "BAR SEM BAIRRO").isEmpty());                            // no neighbourhood
    EXPECT_TRUE(linhaDe(l, "CAFE VELHO").contains(QStringLiteral("01/07/2026")));
    EXPECT_FALSE(linhaDe(l, "3 Estabelecimentos emitidos").isEmpty());

    // Same date, other side: only the certificate of CAFE VELHO that ended 31/12/2025 is left.
    // That establishment shows up in both reports, because each certificate is judged by its own
    // validity.
    l = imprime(false, true, "30/06/2026");
    EXPECT_FALSE(linhaDe(l, "Relação de Controle de Praga - Vencido").isEmpty());
    EXPECT_TRUE(linhaDe(l, "CAFE VELHO").contains(QStringLiteral("31/12/2025")));   // grouped by issue date
    EXPECT_TRUE(linhaDe(l, "ACOUGUE BOI").isEmpty());
    EXPECT_FALSE(linhaDe(l, "1 Estabelecimentos emitidos").isEmpty());

    l = imprime(true, false, "30/06/2026");
    EXPECT_FALSE(linhaDe(l, "Relação de Controle de Bombeiro - Vigente").isEmpty());
    // The row must be shown to exist first: the next check, that no company is named, would also
    // pass on a missing row.
    EXPECT_FALSE(linhaDe(l, "ACOUGUE BOI").isEmpty());
    EXPECT_FALSE(linhaDe(l, "ACOUGUE BOI").contains(QStringLiteral("DEDETIZA")));

    EXPECT_TRUE(imprime(true, true, "30/06/2026").isEmpty());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sem dados para emitir."));
    // Drops the message just checked, so that the last line sees only dialogs of the print with
    // the impossible date.
    dialogs->clear();
    EXPECT_TRUE(imprime(false, false, "31/02/2026").isEmpty());   // no date: nothing happens
    EXPECT_TRUE(dialogs->shown.isEmpty());
}
