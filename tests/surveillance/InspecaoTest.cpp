// Inspection checklists: groups saved with their items, an answered item
// kept, the group deleted with its items and answers; the inspection's
// answers by double click, saved in one transaction, "NA" read back, and
// the checklist report with its marks.
#include "TestDb.h"

#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UrelInspSanitaria.h"
#include "uCadAvaliacao.h"
#include "uInspSanitaria.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

namespace {

// Fixture with one establishment (3) and one group, HIGIENE, holding three items. The two windows
// are members, so a test can keep a plain pointer while the fixture owns the object.
class InspecaoTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base setup comes first because the lines below already use db and dialogs. A failed
        // ASSERT here ends SetUp and the test body is then not run, but TearDown still is;
        // resetting an empty pointer there does nothing.
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // ADD_FAILURE does not stop the test, so the text of an unexpected dialog is reported and
        // the remaining checks still run.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // The items are inserted with explicit codes 1 to 3, which do not advance a generator.
        // GEN_VSROTEIRO is therefore set to 3 by hand, so that the next item created through the
        // window gets 4 instead of colliding with a seeded one.
        for (const char* sql : {
                 "INSERT INTO ESTAB (COD, RAZAO, NFANTASIA, ATIVO) VALUES (3, 'PADARIA LTDA', 'PAO BOM', 'S')",
                 "INSERT INTO VSCABROTEIRO (COD, DESCRICAO) VALUES (1, 'HIGIENE')",
                 "INSERT INTO VSROTEIRO (COD, VSCABROTEIRO, CODESTR, CODESTR1, DESCRICAO) VALUES (1, 1, '1.1', '11', 'PISO LIMPO')",
                 "INSERT INTO VSROTEIRO (COD, VSCABROTEIRO, CODESTR, CODESTR1, DESCRICAO) VALUES (2, 1, '1.2', '12', 'PAREDES')",
                 "INSERT INTO VSROTEIRO (COD, VSCABROTEIRO, CODESTR, CODESTR1, DESCRICAO) VALUES (3, 1, '1.3', '13', 'TETO')",
                 "SET GENERATOR GEN_VSROTEIRO TO 3",
             })
            db.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // The windows are destroyed before the base teardown. Left to the member destructors they
        // would outlive it, since a fixture's members are destroyed after TearDown has run.
        cad.reset();
        insp.reset();
        ShellTest::TearDown();
    }
    // Builds the window into the fixture's pointer and returns a borrowed one, valid until
    // TearDown or the next call for the same member. FormStyle is set before show, so the window
    // is first displayed as a normal one.
    template <class T>
    T* mostra(std::unique_ptr<T>& f)
    {
        f = std::make_unique<T>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
        return f.get();
    }
    // QLineEdit emits textEdited only for typing, not for setText, so the signal is emitted by
    // hand to reach the handlers that react to a user's edit.
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    // Gives the stored answers as item=answer pairs in item order, for instance "2=NA,3=Sim". It
    // reads the whole table without choosing an inspection, so it suits a test that stores answers
    // for a single one. An empty table gives an empty string.
    QString respostas() { return db.selectValue(QStringLiteral("SELECT LIST(VSROTEIRO || '=' || TRIM(ESTADO)) FROM "
                                                               "(SELECT * FROM VSINSPECAO2 ORDER BY VSROTEIRO)")).toString(); }
    // Turns the three answer columns of a row into a short pattern, with X for any text and a
    // point for none. Column 0 holds the item's description and is left out; ".X." means that only
    // column 2 is marked.
    QString marcas(TfrmInspSanitaria* f, int linha)
    {
        QString m;
        for (int c = 1; c < 4; ++c) m += f->grdAvaliacao->item(linha, c)->text().isEmpty() ? QLatin1Char('.') : QLatin1Char('X');
        return m;
    }
    std::unique_ptr<TfrmCadAvaliacao> cad;
    std::unique_ptr<TfrmInspSanitaria> insp;
};

} // namespace

TEST_F(InspecaoTest, AnswersByDoubleClickSavedTogether)
{
    TfrmInspSanitaria* f = mostra(insp);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(f->dbedtData->text(), dmGeral->DataSessao.toString(QStringLiteral("dd/MM/yyyy")));
    ASSERT_EQ(f->grdAvaliacao->rowCount(), 3);
    EXPECT_EQ(f->grdAvaliacao->item(0, 0)->text(), QStringLiteral("1.1-PISO LIMPO"));
    digita(f->dbedtEstab, QStringLiteral("3"));
    // Setting the text moves no focus, so the exit handler that looks up the name is called
    // directly.
    f->dbedtEstabExit();
    EXPECT_EQ(f->edtNomeEstab->text(), QStringLiteral("PAO BOM"));
    // With an establishment but no answer the save is refused, so an inspection needs at least one
    // marked row.
    f->btnGravar->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Nenhum item de avaliação selecionado"));
    f->grdAvaliacaoDblClick(0, 1);
    // The same row is clicked in another column: the mark moves from column 1 to column 2, since a
    // row carries one answer at most.
    f->grdAvaliacaoDblClick(0, 2);
    EXPECT_EQ(marcas(f, 0), QStringLiteral(".X."));
    f->grdAvaliacaoDblClick(1, 3);
    f->grdAvaliacaoDblClick(2, 1);
    // A failure at the second answer leaves nothing behind.
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE 'falha de teste'"));
    // The trigger refuses item 2 alone; the header and the answers to items 1 and 3 would be
    // accepted. Finding none of them afterwards shows that they share one transaction with the
    // refused row.
    db.execute(QStringLiteral("CREATE TRIGGER T_INSP2 FOR VSINSPECAO2 BEFORE INSERT AS BEGIN "
                              "IF (NEW.VSROTEIRO = 2) THEN EXCEPTION E_TESTE; END"));
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_FALSE(dialogs->shown.isEmpty());
    // Two counts joined as text, headers first and answers second. A header left without answers
    // would read "10". RDB$DATABASE serves as a table with exactly one row.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT (SELECT COUNT(*) FROM VSINSPECAO) || (SELECT COUNT(*) FROM VSINSPECAO2) "
                                            "FROM RDB$DATABASE")).toString(),
              QStringLiteral("00"));
    EXPECT_EQ(marcas(f, 1), QStringLiteral("..X"));   // the answers typed are still there
    db.execute(QStringLiteral("DROP TRIGGER T_INSP2"));
    dialogs->clear();
    // The same window saves again without any retyping, so the failed attempt must have kept both
    // the answers and the establishment.
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    // The columns clicked were 2, 3 and 1 for items 1, 2 and 3, which fixes the mapping: column 1
    // is "Sim", 2 is "Não" and 3 is "NA".
    EXPECT_EQ(respostas(), QString::fromUtf8("1=Não,2=NA,3=Sim"));
    // A successful save moves on to a new inspection with the next code.
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));

    // Back on it: "NA" shows its mark; double clicks "Sim", "Não", "Não" leave
    // the row unanswered and the save deletes its stored answer.
    f->btnFirstClick();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    EXPECT_EQ(marcas(f, 1), QStringLiteral("..X"));
    f->grdAvaliacaoDblClick(0, 1);
    f->grdAvaliacaoDblClick(0, 2);
    // Row 0 goes from ".X." to "X..", back to ".X." and then to "...": a double click on the cell
    // already marked clears it.
    f->grdAvaliacaoDblClick(0, 2);
    EXPECT_EQ(marcas(f, 0), QStringLiteral("..."));
    f->btnGravar->click();
    EXPECT_EQ(respostas(), QStringLiteral("2=NA,3=Sim"));

    // The checklist report of that day.
    RecordingReportOutput saida;
    // The recorder is created before this window and is not passed to it; the preview is read back
    // from the recorder after printing.
    TfrmRelInspSanitaria rel;
    rel.FormStyle = TfrmCustomBase::fsNormal;
    rel.show();
    rel.edtDataInspecao->setText(dmGeral->DataSessao.toString(QStringLiteral("dd/MM/yyyy")));
    // The date alone is not enough here: with no establishment given the report is refused. The
    // second attempt ticks the box and types code 3.
    rel.btnImprimeClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Estabelecimento inválido"));
    rel.chkEstab->setChecked(true);
    rel.edtEstab->setText(QStringLiteral("3"));
    rel.btnImprimeClick();
    ASSERT_TRUE(saida.lastPreviewed());
    const QStringList l = saida.lastPreviewed()->pageLines(0);
    const QString t = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(t.contains(QStringLiteral("Roteiro de Inspeção"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Estabelecimento: PAO BOM")));
    EXPECT_TRUE(t.contains(QStringLiteral("HIGIENE")));
    EXPECT_TRUE(t.contains(QStringLiteral("N/A")));
    const QStringList paredes = l.filter(QStringLiteral("PAREDES"));
    ASSERT_EQ(paredes.size(), 1);
    // "NA" is the last answer column, so its mark ends the printed line.
    EXPECT_TRUE(paredes.first().endsWith(QStringLiteral("X"))) << paredes.first().toStdString();
    const QStringList piso = l.filter(QStringLiteral("PISO LIMPO"));
    ASSERT_EQ(piso.size(), 1);
    // The answer to this item was deleted by the second save, yet the item is still printed. Its
    // description contains no X, so one found on the line could only be a mark.
    EXPECT_FALSE(piso.first().contains(QStringLiteral("X"))) << piso.first().toStdString();
}

TEST_F(InspecaoTest, GroupsKeepAnsweredItemsAndGoWithTheirAnswers)
{
    // Stored before the window opens, this inspection answers item 2 alone, which makes PAREDES
    // the item that cannot be removed.
    db.execute(QStringLiteral("INSERT INTO VSINSPECAO (COD, DATA, ESTAB) VALUES (1, '2026-03-01', 3)"));
    db.execute(QStringLiteral("INSERT INTO VSINSPECAO2 (VSINSPECAO, VSROTEIRO, ESTADO) VALUES (1, 2, 'Sim')"));
    TfrmCadAvaliacao* f = mostra(cad);
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    digita(f->dbedtNome, QStringLiteral("ESTRUTURA"));
    // The checks run in order, structured code first and description second; each attempt below
    // supplies one more field until the item is accepted.
    f->btnMaisItemClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe o código estruturado"));
    f->edtEstruturado->setText(QStringLiteral(" 2.1.3 "));
    f->btnMaisItemClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe a descrição do item"));
    f->memDescricao->setPlainText(QStringLiteral("EXTINTORES"));
    f->btnMaisItemClick();
    EXPECT_EQ(f->cdsItens->RecordCount(), 1);
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    // The parts are group 2, the code without its outer blanks, the code without its points (2.1.3
    // becomes 213) and item code 4, which follows the generator value set in SetUp.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT VSCABROTEIRO || ':' || CODESTR || ':' || CODESTR1 || ':' || COD FROM VSROTEIRO "
                                            "WHERE DESCRICAO = 'EXTINTORES'")).toString(),
              QStringLiteral("2:2.1.3:213:4"));
    // An answered item stays; the whole group goes with its items and answers.
    f->btnFirstClick();
    ASSERT_EQ(f->dbedtCodigo->text(), QStringLiteral("1"));
    ASSERT_EQ(f->cdsItens->RecordCount(), 3);
    // Row 1 is the second item, PAREDES. The removal works on the grid's current row, so it has to
    // be selected first.
    f->dbgrdItens->setCurrentIndex(f->dbgrdItens->model()->index(1, 0));
    f->btnMenosItemClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Impossivel excluir, item consta em inspeção."));
    // The click handler copies the current row into the description box, which shows that the
    // refused item is still in the list.
    f->dbgrdItensClick();
    EXPECT_EQ(f->memDescricao->toPlainText(), QStringLiteral("PAREDES"));
    // The answer is queued before the click because the confirmation is asked while the click is
    // being handled.
    dialogs->answer(mbYes);
    f->btnExcluir->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Excluído com Sucesso!"));
    // Groups, items and answers in that order: "110" leaves the new group ESTRUTURA, its item
    // EXTINTORES and no answers. The answer to PAREDES went although it had blocked the removal of
    // that single item.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT (SELECT COUNT(*) FROM VSCABROTEIRO) || (SELECT COUNT(*) FROM VSROTEIRO) || "
                                            "(SELECT COUNT(*) FROM VSINSPECAO2) FROM RDB$DATABASE")).toString(),
              QStringLiteral("110"));
}
