// Exam places: the monthly quota rows of the units, the save checks and the
// delete guards.
#include "ExamesFixture.h"

#include "UExame_Local.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>

namespace {

// The helpers drive the form as a clerk would, but call the exit handlers themselves, since
// setting text from code does not move the focus.
class ExameLocalTest : public ExamesTest {
protected:
    // Leaving the code field is what loads the place and its quota rows, so callers can read the
    // form as soon as this returns.
    TfrmExame_Local* abreLocal(int codigo)
    {
        auto* f = abre<TfrmExame_Local>();
        digita(f->dbedtCodigo, QString::number(codigo));
        f->dbedtCodigoExit();
        return f;
    }
    // The result is not returned: callers see it in the last dialog and in the number of quota
    // rows. The unit is resolved by its exit handler before the button is pressed.
    static void cota(TfrmExame_Local* f, const char* ups, const char* comp, const char* valor, const char* qtde)
    {
        f->edtUnidade->setText(S(ups));
        f->edtUnidadeExit();
        f->mskCompetencia->setText(S(comp));
        f->edtValor->setText(S(valor));
        f->edtQtde->setText(S(qtde));
        f->btnMaisClick();
    }
};

} // namespace

TEST_F(ExameLocalTest, QuotaRowsAreCheckedInOrderAndSavedWithThePlace)
{
    db.execute(S("INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR, QTDE) VALUES (1, 202403, 1, 500, 10)"));
    auto* f = abreLocal(1);
    ASSERT_EQ(f->dbedtNome->text(), S("LABORATORIO SAO JOSE"));
    ASSERT_EQ(f->cdsValorex->RecordCount(), 1);
    EXPECT_EQ(f->cdsValorex->FieldByName(S("COMPTEXTO"))->AsString(), S("03/2024"));
    struct Caso {
        const char *ups, *comp, *valor, *qtde;
        const char* mensagem;   // empty: added
    };
    // An inactive unit is refused with the same message as an empty one, and "  /    " is the
    // month mask with nothing typed. March for unit 1 is already loaded, so it is a duplicate,
    // while the same month for unit 2 is accepted. "1.250,75" uses the dot for thousands and the
    // comma for decimals. Zero is allowed as money but not as quantity.
    const Caso casos[] = {
        {"", "04/2024", "100", "5", "Campo Unidade está Vazio!"},
        {"3", "04/2024", "100", "5", "Campo Unidade está Vazio!"},   // inactive unit
        {"1", "  /    ", "100", "5", "Campo Competência está Vazio!"},
        {"1", "13/2024", "100", "5", "A Data da Competência é Inválida!"},
        {"1", "04/2024", "", "5", "Campo Valor está Vazio!"},
        {"1", "04/2024", "1,2,3", "5", "Campo Valor está Inválido ou Incorreto!"},
        {"1", "03/2024", "100", "5", "Competencia e UPS já incluidos neste local !"},
        {"1", "04/2024", "100", "0", "Informe a quantidade."},
        {"1", "04/2024", "100", "", "Informe a quantidade."},
        {"1", "04/2024", "1.250,75", "8", ""},
        {"2", "03/2024", "0", "3", ""},   // a quota of no money is a quota
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        dialogs->clear();
        const int antes = f->cdsValorex->RecordCount();
        cota(f, c.ups, c.comp, c.valor, c.qtde);
        // An accepted row must show no dialog at all: the list was cleared before the attempt, so
        // the last text stays empty.
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_EQ(f->cdsValorex->RecordCount(), antes + (*c.mensagem ? 0 : 1));
    }
    // Rows added are written by the save, with the user who added them.
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM VALOREX1")).toInt(), 1);
    f->btnGravar->click();
    // The row that was there before keeps its empty user, so saving does not stamp rows it did not
    // add; the two new ones carry user 1. The order is by month and unit, not by entry.
    EXPECT_EQ(db.select(S("SELECT COMP, UPS, VALOR, QTDE, USUARIO_COD FROM VALOREX1 ORDER BY COMP, UPS")),
              (QVector<QVariantList>{{202403, 1, 500.0, 10, QVariant()}, {202403, 2, 0.0, 3, 1}, {202404, 1, 1250.75, 8, 1}}));
}

TEST_F(ExameLocalTest, TheCurrentMonthBoxHidesOtherMonthsOnly)
{
    db.execute(S("INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR, QTDE) VALUES (1, 202403, 1, 500, 10)"));
    db.execute(S("INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR, QTDE) VALUES (1, 202402, 1, 400, 10)"));
    auto* f = abreLocal(1);
    // Rows are counted as shown by the grid while looping over all records of the dataset, since
    // the box hides rows in the view and does not remove them from the data.
    auto visiveis = [f] {
        int n = 0;
        for (int r = 0; r < f->cdsValorex->RecordCount(); ++r) n += f->grdCotas->isRowHidden(r) ? 0 : 1;
        return n;
    };
    EXPECT_EQ(visiveis(), 2);
    f->chkCompetAtual->setChecked(true);
    EXPECT_EQ(visiveis(), 1);
    f->chkCompetAtual->setChecked(false);
    EXPECT_EQ(visiveis(), 2);
    EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM VALOREX1")).toInt(), 2);
}

TEST_F(ExameLocalTest, ANewPlaceNeedsItsAddressAndStartsInTheInstallationsTown)
{
    db.execute(S("UPDATE PREFEITURA SET CIDADE = 10"));
    // The update changes nothing in an empty table, so a row is inserted in that case and the town
    // is 10 either way.
    if (db.selectValue(S("SELECT COUNT(*) FROM PREFEITURA")).toInt() == 0)
        db.execute(S("INSERT INTO PREFEITURA (NOME, CIDADE) VALUES ('PREFEITURA', 10)"));
    auto* f = abre<TfrmExame_Local>();
    // Places 1 and 2 exist, so a form opened without a code proposes 3.
    EXPECT_EQ(f->dbedtCodigo->text(), S("3"));
    EXPECT_EQ(f->dbedtCidade->text(), S("10"));
    EXPECT_EQ(f->edtNomeCidade->text(), S("SANTA LUZIA"));
    struct Caso {
        // A pointer to member lets the table name a field of the form; f->*c.campo turns it into
        // the actual widget.
        QLineEdit* TfrmExame_Local::*campo;
        const char* valor;
        const char* mensagem;   // shown before this field is filled
    };
    // The town is filled in by default, so it is emptied here; otherwise its own check could not
    // be reached.
    digita(f->dbedtCidade, QString());
    const Caso casos[] = {
        {&TfrmExame_Local::dbedtNome, "LABORATORIO NOVO", "Campo Nome Vazio!"},
        {&TfrmExame_Local::dbedtCidade, "10", "Campo Município Vazio!"},
        {&TfrmExame_Local::dbedtBairro, "20", "Campo Bairro Vazio!"},
        {&TfrmExame_Local::dbedtEndereco, "999", "Campo Logradouro Vazio!"},   // an unknown street is kept
        {&TfrmExame_Local::dbedtNumero, "45", "Campo Número Vazio!"},
    };
    // Each round saves, expects the message and the focus for the first field still empty, and
    // then fills just that field. The table must therefore keep the order in which the form checks
    // its fields.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        dialogs->clear();
        f->btnGravar->click();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_EQ(QApplication::focusWidget(), f->*c.campo);
        digita(f->*c.campo, S(c.valor));
    }
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(S(" | ")).toStdString();
    // Street 999 is stored as typed although it is unknown; only an empty street stops the save.
    EXPECT_EQ(db.select(S("SELECT NOME, ENDERECO, NUMERO, BAIRRO, CIDADE FROM LOCAL_EXAME WHERE CODIGO = 3")),
              (QVector<QVariantList>{{S("LABORATORIO NOVO"), 999, S("45"), 20, 10}}));
}

TEST_F(ExameLocalTest, APlaceWithPricesOrBookingsStaysAndAnUnusedOneTakesItsQuotas)
{
    db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (7, 'ANA')"));
    db.execute(S("INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR, QTDE) VALUES (2, 202403, 1, 500, 10)"));
    struct Caso {
        const char* uso;
        const char* mensagem;
    };
    // The quota row of place 2 is present in all three cases and does not prevent the last
    // deletion, whereas a single price or booking does.
    const Caso casos[] = {
        {"INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR) VALUES (1, 2, 10)", "Não é possível excluir!"},
        {"INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, LOCAL, TIPO, EXC) VALUES (0, 7, 2, 1, 0)", "Não é possível excluir!"},
        {"", "Excluído com Sucesso!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Both tables are emptied first so that each case has at most one reason for refusal.
        db.execute(S("DELETE FROM TIPOXLOCAL"));
        db.execute(S("DELETE FROM AGENDA_EXAME"));
        if (*c.uso) db.execute(S(c.uso));
        auto* f = abreLocal(2);
        ASSERT_EQ(f->dbedtNome->text(), S("CLINICA IMAGEM"));
        dialogs->clear();
        // Yes is queued only where deletion should go ahead; the refused cases must end with their
        // message and no answer prepared.
        if (!*c.uso) dialogs->answer(mbYes);
        f->btnExcluir->click();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM LOCAL_EXAME WHERE CODIGO = 2")).toInt(), *c.uso ? 1 : 0);
        // Quota rows share the fate of their place: kept when deletion is refused, gone when it
        // succeeds.
        EXPECT_EQ(db.selectValue(S("SELECT COUNT(*) FROM VALOREX1 WHERE LOCAL = 2")).toInt(), *c.uso ? 1 : 0);
    }
}
