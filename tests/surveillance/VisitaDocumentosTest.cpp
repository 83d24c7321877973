// Documents of a visit: numbering per kind and year, the irregularity and
// seized-item lists with the total, printing through the report generator,
// a refused save that writes none of it, cancelling a new visit, and a
// stored notice's irregularity removed with its unpaid charge.
#include "FakeReportGenerator.h"
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPesq_Generica.h"
#include "UVisita.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

namespace {

// Drives the visit form through its own fields and buttons, then reads the tables back with SQL to
// compare what is shown with what is stored. SetUp seeds one establishment, one visit type and two
// irregularities priced 10 and 25.5, and the totals checked below rest on those prices. A test
// opens the form with abre, fills the heading with preenche, generates documents with their own
// buttons and saves with btnGravar. The order matters: irregularities are accepted only after the
// infraction notice is generated, and seized items only after the seizure document.
class VisitaDocumentosTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A fatal failure here ends SetUp, and the test body is then skipped, so no form is opened
        // on modules that did not start.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // The failure is non-fatal: the test runs on and its output names the text of the
        // unexpected dialog.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The TAB_NOME rows find their category by name in TAB_TIPO. An INSERT from a SELECT that
        // finds no row adds nothing and raises no error, so a renamed category would first show up
        // as a missing visit type or irregularity.
        for (const char* sql : {
                 "INSERT INTO ATIESTAB (CODIGO, DESCR) VALUES (1, 'PADARIA')",
                 "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIP, ATIVO) VALUES (3, 'PADARIA LTDA', 'PAO BOM', 1, 'S')",
                 "INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, ORDEM, USUARIO_COD) "
                 "SELECT 1, 'ROTINA', COD, 'S', 1, 1 FROM TAB_TIPO WHERE NOME = 'TIPO_VISITA'",
                 "INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, ORDEM, VALOR, USUARIO_COD) "
                 "SELECT 1, 'SUJEIRA', COD, 'S', 1, 10, 1 FROM TAB_TIPO WHERE NOME = 'IRREGULARIDADE'",
                 "INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, ORDEM, VALOR, USUARIO_COD) "
                 "SELECT 2, 'SEM ALVARA', COD, 'S', 2, 25.5, 1 FROM TAB_TIPO WHERE NOME = 'IRREGULARIDADE'",
             })
            db.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // Left to the member's destructor, the form would outlive the base TearDown, because the
        // fixture's members are destroyed only after it.
        form.reset();
        ShellTest::TearDown();
    }
    // The fixture keeps ownership of the form. A second call destroys the earlier form, so a
    // pointer returned before must not be used again.
    TfrmVisita* abre()
    {
        form = std::make_unique<TfrmVisita>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // QLineEdit::setText does not emit textEdited, so the signal is emitted by hand to reach code
    // that reacts to user typing.
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    // The date decides the year in which documents are numbered; the default gives 2026. The exit
    // handler is called directly, since no real change of focus takes place here.
    static void preenche(TfrmVisita* f, const QString& data = QStringLiteral("01/03/2026"))
    {
        digita(f->dbedtCodEstab, QStringLiteral("3"));
        f->dbedtCodEstabExit();
        f->cbTipoVisita->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user.
        Q_EMIT f->cbTipoVisita->activated(0);
        digita(f->dbedtData, data);
    }
    // The exit handler has to run between the code and the button: it looks the irregularity up
    // and fills in its value, as 25,50 for code 2.
    static void irregularidade(TfrmVisita* f, const QString& codigo)
    {
        f->edtCodIrreg->setText(codigo);
        f->edtCodIrregExit();
        f->btnMaisIrreg->click();
    }
    // Puts every stored document in one string, such as "1INF2026/1" for visit 1, kind INF, year
    // 2026, number 1. The inner query sorts by visit and kind so that the list can be compared as
    // a whole.
    QString documentos()
    {
        return db.selectValue(QStringLiteral("SELECT LIST(VISITA_COD || TIPO || ANO || '/' || NUMERO, ',') FROM "
                                             "(SELECT * FROM VSVISITA2 ORDER BY VISITA_COD, TIPO)"))
            .toString();
    }
    // The table name is joined into the text because SQL cannot take an identifier as a parameter;
    // pass only fixed names.
    int conta(const char* tabela) { return db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt(); }
    std::unique_ptr<TfrmVisita> form;
};

} // namespace

// One form is used for three visits in a row, so the numbering is checked against documents
// already stored and not only against those on screen.
TEST_F(VisitaDocumentosTest, DocumentsAreNumberedPerKindAndYearWithTheirListsAndTotal)
{
    TfrmVisita* f = abre();
    preenche(f);
    // The refusals before anything is generated.
    struct Recusa {
        QPushButton* botao;
        const char* mensagem;
    };
    // These cases must run before the notice is generated, since a generated notice would lift the
    // first, second and fourth refusals. The warning and the interdiction depend on the notice,
    // while printing the seizure depends on its own number.
    for (const Recusa& r : {Recusa{f->Advertencia.btnGerar, "Auto de Infração não informado"},
                            Recusa{f->Interdicao.btnGerar, "Auto de Infração não informado"},
                            Recusa{f->Apreensao.btnImprimir, "Número não foi gerado"},
                            Recusa{f->btnMaisIrreg, "Infração não foi gerada"}}) {
        // With a known irregularity already entered, the missing notice is what remains to be
        // refused.
        if (r.botao == f->btnMaisIrreg) {
            f->edtCodIrreg->setText(QStringLiteral("1"));
            f->edtCodIrregExit();
        }
        r.botao->click();
        EXPECT_EQ(dialogs->lastText(), QString::fromUtf8(r.mensagem));
        dialogs->clear();
    }
    // A seized item depends on the seizure document in the same way as an irregularity depends on
    // the notice.
    f->edtNomeProduto->setText(QStringLiteral("LEITE"));
    f->btnMaisProduto->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Apreensão não foi gerada"));
    dialogs->clear();
    // Generated: numbers shown, a second press refused and the number kept.
    f->Infracao.btnGerar->click();
    EXPECT_EQ(f->Infracao.edtNumero->text(), QStringLiteral("1"));
    EXPECT_EQ(f->edtAutoInfracao->text(), QStringLiteral("2026 / 1"));
    f->Infracao.btnGerar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Infração já foi gerada"));
    EXPECT_EQ(f->Infracao.edtNumero->text(), QStringLiteral("1"));
    dialogs->clear();
    // Both get number 1 although the notice already has 1, because each kind counts separately.
    for (TDocumentoVisita* d : {&f->Advertencia, &f->Apreensao}) {
        d->btnGerar->click();
        EXPECT_EQ(d->edtNumero->text(), QStringLiteral("1")) << d->Tipo.toStdString();
    }
    // Irregularities 10,00 and 25,50 with a fee of 100,00.
    irregularidade(f, QStringLiteral("1"));
    // The same code again is refused and must not count twice: the total further down holds a
    // single 10,00.
    irregularidade(f, QStringLiteral("1"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Irregularidade já inserida"));
    dialogs->clear();
    f->edtCodIrreg->setText(QStringLiteral("2"));
    f->edtCodIrregExit();
    EXPECT_EQ(f->edtValorIrreg->text(), QStringLiteral("25,50"));
    f->btnMaisIrreg->click();
    // The total is the fee plus the values in the list: 100,00 + 10,00 + 25,50 = 135,50.
    digita(f->dbedtTxMulta, QStringLiteral("100,00"));
    f->CalculaTotal();
    EXPECT_EQ(f->edtTotal->text(), QStringLiteral("135,50"));
    // Seized items, a name only once.
    for (const char* item : {"LEITE", "QUEIJO", "leite"}) {
        f->edtNomeProduto->setText(QLatin1String(item));
        f->edtQuantProduto->setText(QStringLiteral("5"));
        f->btnMaisProduto->click();
    }
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Item / Produto já inserido"));
    dialogs->clear();
    digita(f->Infracao.dbedtTest1, QStringLiteral("JOSE"));
    // A document never generated is not stored, whatever was typed in it.
    digita(f->Interdicao.dbedtTest1, QStringLiteral("NINGUEM"));
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    // Three documents are expected and no interdiction, although a witness was typed into it:
    // generating a document is what makes it storable.
    EXPECT_EQ(documentos(), QStringLiteral("1ADV2026/1,1APR2026/1,1INF2026/1"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT TEST1_NOME FROM VSVISITA2 WHERE TIPO = 'INF'")).toString(), QStringLiteral("JOSE"));
    // The database turns the values into text with a decimal point, unlike the comma shown in the
    // form's fields.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT LIST(i.VALOR, '|') FROM VSIRREGUL i JOIN VSVISITA2 d ON d.COD = i.VISITA2_COD "
                                            "WHERE d.TIPO = 'INF'")).toString(),
              QStringLiteral("10.00|25.50"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT LIST(a.NOME, '|') FROM VSAPREENSAO a JOIN VSVISITA2 d ON d.COD = a.VISITA2_COD "
                                            "WHERE d.TIPO = 'APR'")).toString(),
              QStringLiteral("LEITE|QUEIJO"));
    // The next notice of the year is 2 on any visit; another year starts at 1.
    EXPECT_TRUE(f->Infracao.edtNumero->text().isEmpty());
    struct Caso {
        const char* data;
        const char* numero;
    };
    // The year comes from the visit date: 2026 already holds notice 1, so June 2026 gets 2, while
    // December 2025 has none and gets 1.
    for (const Caso& c : {Caso{"15/06/2026", "2"}, Caso{"20/12/2025", "1"}}) {
        preenche(f, QLatin1String(c.data));
        f->Infracao.btnGerar->click();
        EXPECT_EQ(f->Infracao.edtNumero->text(), QLatin1String(c.numero)) << c.data;
        f->btnGravar->click();
    }
    EXPECT_EQ(documentos(), QStringLiteral("1ADV2026/1,1APR2026/1,1INF2026/1,2INF2026/2,3INF2025/1"));
}

// The trigger rejects the seized item, so the visit, its process link, the notice and the
// irregularity of the same save must all be undone with it.
TEST_F(VisitaDocumentosTest, AFailureAtASeizedItemWritesNothingAndCancelDiscardsWhatWasGenerated)
{
    db.execute(QStringLiteral("INSERT INTO VSPROCESSO (ANO, NUMERO, ESTAB_COD) VALUES (2026, 9, 3)"));
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE 'falha injetada'"));
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE FOR VSAPREENSAO BEFORE INSERT AS BEGIN EXCEPTION E_TESTE; END"));
    TfrmVisita* f = abre();
    preenche(f);
    // The hook stands in for the user while the search window is shown: it loads all rows, takes
    // the first and confirms. The single process inserted above is the row it picks.
    TfrmPesq_Generica::AoExibir = [](TfrmPesq_Generica& p) {
        p.CarregaTudo();
        p.DefineLinhaAtual(0);
        p.btnOKClick();
    };
    f->spbtnPesqProcesso->click();
    // The hook is static and would otherwise answer later searches too, including those of other
    // tests.
    TfrmPesq_Generica::AoExibir = nullptr;
    f->Infracao.btnGerar->click();
    irregularidade(f, QStringLiteral("1"));
    f->Apreensao.btnGerar->click();
    f->edtNomeProduto->setText(QStringLiteral("LEITE"));
    f->btnMaisProduto->click();
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Houve um erro na gravação do registro, contate o suporte"));
    for (const char* t : {"VSVISITA", "VSVISITA2", "VSPROCESSO2", "VSIRREGUL", "VSAPREENSAO"}) EXPECT_EQ(conta(t), 0) << t;
    // After the failure the screen and both lists still hold the entries, so the user can try
    // again without typing them a second time.
    EXPECT_EQ(f->edtNomeEstab->text(), QStringLiteral("PAO BOM"));
    EXPECT_EQ(f->Infracao.edtNumero->text(), QStringLiteral("1"));
    EXPECT_EQ(f->cdsApreensao->RecordCount(), 1);
    EXPECT_EQ(f->cdsIrregul->RecordCount(), 1);
    // Cancelled: nothing of it is kept, on screen or stored.
    dialogs->clear();
    f->btnCancelar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    EXPECT_TRUE(f->Infracao.edtNumero->text().isEmpty());
    EXPECT_EQ(f->cdsIrregul->RecordCount(), 0);
    // With the trigger gone, the next save can succeed. It stores a bare visit, and the zero
    // counts show that no cancelled document, link or list row slipped into it.
    db.execute(QStringLiteral("DROP TRIGGER TG_TESTE"));
    preenche(f);
    f->btnGravar->click();
    EXPECT_EQ(conta("VSVISITA"), 1);
    for (const char* t : {"VSVISITA2", "VSPROCESSO2", "VSIRREGUL", "VSAPREENSAO"}) EXPECT_EQ(conta(t), 0) << t;
}

// The visit is not saved by the test itself, so the one row in VSVISITA can only come from the
// print button.
TEST_F(VisitaDocumentosTest, PrintingSavesFirstAndAsksTheGeneratorForTheButtonsDocument)
{
    FakeReportGenerator gerador;
    TfrmVisita* f = abre();
    preenche(f);
    f->Multa.btnGerar->click();
    f->Multa.btnImprimir->click();
    EXPECT_EQ(conta("VSVISITA"), 1);
    ASSERT_EQ(gerador.conta(QStringLiteral("Imprimir")), 1);
    // This refers to an entry inside the list of calls, so it is read in full before the next call
    // adds to that list.
    const auto& c = gerador.chamadas.first();
    EXPECT_EQ(c.tela, QStringLiteral("frmVisita"));
    EXPECT_EQ(c.controle, QStringLiteral("btnImprMulta"));
    EXPECT_TRUE(c.documentoPadrao.isEmpty());
    EXPECT_EQ(c.parametros, QStringList{QStringLiteral("CODIGO")});
    EXPECT_EQ(c.valores, QVariantList{1});
    // The menu is opened for the notice although the fine was printed last: the request must
    // follow the button passed in, not the last one used.
    f->popupGeradorPopup(f->Infracao.btnImprimir);
    ASSERT_EQ(gerador.conta(QStringLiteral("MontaMenuModelos")), 1);
    const auto& m = gerador.chamadas.last();
    EXPECT_EQ(m.categoria, QStringLiteral("Comprovante"));
    EXPECT_EQ(m.tela, QStringLiteral("frmVisita"));
    EXPECT_EQ(m.indiceImagem, 4);
    EXPECT_EQ(m.botao, f->Infracao.btnImprimir);
    EXPECT_EQ(m.popup, f->popupGerador);
    // The generator identifies a document by the object name of its print button, as with
    // btnImprMulta above, so renaming a button changes what it is asked for.
    EXPECT_EQ(f->Infracao.btnImprimir->objectName(), QStringLiteral("btnImprInfr"));
}

TEST_F(VisitaDocumentosTest, AStoredVisitShowsItsOwnNoticeAndLosesAnIrregularityWithItsUnpaidCharge)
{
    // VSIRREGUL refers to an irregularity by its SEQ, which the database assigned at insert, so it
    // is looked up instead of assuming that it equals COD.
    const int seq = db.selectValue(QStringLiteral("SELECT n.SEQ FROM TAB_NOME n JOIN TAB_TIPO t ON t.COD = n.TAB_TIPO_COD "
                                                  "WHERE t.NOME = 'IRREGULARIDADE' AND n.COD = 1")).toInt();
    const int seq2 = db.selectValue(QStringLiteral("SELECT n.SEQ FROM TAB_NOME n JOIN TAB_TIPO t ON t.COD = n.TAB_TIPO_COD "
                                                   "WHERE t.NOME = 'IRREGULARIDADE' AND n.COD = 2")).toInt();
    // The second visit has notice 7 of the same year, so seeing "2026 / 1" proves that the notice
    // was chosen by visit. Of the two charges, only the one for irregularity 101 has a payment
    // date and counts as paid.
    for (const char* sql : {"INSERT INTO VSVISITA (COD, ESTAB_COD, DATA, TXMULTA) VALUES (1, 3, '2026-01-10', 5)",
                            "INSERT INTO VSVISITA (COD, ESTAB_COD, DATA) VALUES (2, 3, '2026-02-10')",
                            "INSERT INTO VSVISITA2 (COD, VISITA_COD, TIPO, ANO, NUMERO) VALUES (10, 1, 'INF', 2026, 1)",
                            "INSERT INTO VSVISITA2 (COD, VISITA_COD, TIPO, ANO, NUMERO) VALUES (20, 2, 'INF', 2026, 7)",
                            "INSERT INTO VSCOBR (VSALVARA, VSIRREG, VALOR) VALUES (1, 100, 10)",
                            "INSERT INTO VSCOBR (VSALVARA, VSIRREG, VALOR, DTPGTO) VALUES (1, 101, 25.5, '2026-01-20')"})
        db.execute(QLatin1String(sql));
    // The visits above were inserted with explicit codes, which does not advance the sequence.
    db.execute(QStringLiteral("ALTER SEQUENCE GEN_VSVISITA RESTART WITH 2"));
    db.execute(QStringLiteral("INSERT INTO VSIRREGUL (COD, IRREGUL_COD, VISITA2_COD, VALOR) VALUES (100, ?, 10, 10)"), {seq});
    db.execute(QStringLiteral("INSERT INTO VSIRREGUL (COD, IRREGUL_COD, VISITA2_COD, VALOR) VALUES (101, ?, 10, 25.5)"), {seq2});
    TfrmVisita* f = abre();
    f->edtCodigo->setText(QStringLiteral("1"));
    f->edtCodigoExit();
    EXPECT_EQ(f->edtAutoInfracao->text(), QStringLiteral("2026 / 1"));
    // The fee of 5 plus 10 and 25.5 gives 40,50.
    EXPECT_EQ(f->edtTotal->text(), QStringLiteral("40,50"));
    ASSERT_EQ(f->cdsIrregul->RecordCount(), 2);   // by name: SEM ALVARA, SUJEIRA
    // The paid one stays; the unpaid one goes with its charge at the save.
    f->dbgIrregul->setCurrentIndex(f->dbgIrregul->model()->index(0, 0));
    f->btnMenosIrreg->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Existem irregularidades pagas, impossivel excluir"));
    dialogs->clear();
    // The refusal left the list as it was, so row 1 is still SUJEIRA. Removing its 10,00 takes the
    // total from 40,50 to 30,50.
    f->dbgIrregul->setCurrentIndex(f->dbgIrregul->model()->index(1, 0));
    f->btnMenosIrreg->click();
    EXPECT_EQ(f->edtTotal->text(), QStringLiteral("30,50"));
    // The visit was inserted without a type, and a save without one is refused.
    f->cbTipoVisita->setCurrentIndex(0);
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral("|")).toStdString();
    // Irregularity 100 and its charge leave together, while 101 keeps both its row and its paid
    // charge.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT LIST(COD) FROM VSIRREGUL")).toString(), QStringLiteral("101"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT LIST(VSIRREG) FROM VSCOBR")).toString(), QStringLiteral("101"));
}
