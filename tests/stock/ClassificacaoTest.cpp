// Structured codes of the classification trees and physical locations: the
// rules as a pure function over the tree's rows, then the three windows.
#include "TestDb.h"

#include "UClassCodigo.h"
#include "UClassLocalFis.h"
#include "UClassMat.h"
#include "UClassMed.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

// Three levels of 2, 2 and 3 digits: a full code has 7 digits and is stored without the points.
const QString Mascara = QStringLiteral("##.##.###");
// These texts are compared letter by letter with what the validation returns or the windows show,
// so the missing space after the full stop belongs to them.
const QString SintAbaixoAnal =
    QStringLiteral("A conta de nivel superior é analítica.Não pode haver uma conta sintetica abaixo de uma analitica");
const QString AnalAbaixoAnal =
    QStringLiteral("A conta de nivel superior é analítica.Não pode haver uma conta analitica abaixo de outra conta analitica");
const QString MesmoNivel = QStringLiteral("Há conta do mesmo nivel analitica, esta não pode ser sintetica");
const QString Duplicado = QStringLiteral("Código já cadastrado");
const QString Incompleto = QStringLiteral("Código estruturado incompleto: preencha todos os dígitos de cada nível.");

} // namespace

TEST(ClassCodigoTest, StoredCodeLeavesTheSeparatorsAndTheUnfilledEndOut)
{
    struct Caso {
        QString texto, codigo;
    };
    // Separators drop out, unfilled places turn into blanks, and blanks at the end are cut off. In
    // "01.__.003" the blanks lie before filled digits, so they must stay to keep 003 on the third
    // level.
    for (const Caso& c : {Caso{QStringLiteral("01.02.003"), QStringLiteral("0102003")},
                          Caso{QStringLiteral("01.02.___"), QStringLiteral("0102")},
                          Caso{QStringLiteral("01.__.___"), QStringLiteral("01")},
                          Caso{QStringLiteral("01.__.003"), QStringLiteral("01  003")},
                          Caso{QStringLiteral("__.__.___"), QString()}}) {
        EXPECT_EQ(ClassCodigo::CodigoDoTexto(Mascara, c.texto), c.codigo) << c.texto.toStdString();
        // The way back pads the code to the length of the mask with blanks: "0102" becomes
        // "01.02." plus three blanks, which are turned into underscores here to match the typed
        // form.
        EXPECT_EQ(ClassCodigo::TextoDoCodigo(Mascara, c.codigo).replace(QLatin1Char(' '), QLatin1Char('_')), c.texto);
    }
    EXPECT_EQ(ClassCodigo::Pontuado(Mascara, QStringLiteral("0102003")), QStringLiteral("01.02.003"));
    // Only separators that have digits after them are put in, so a code of the first level gets no
    // trailing point.
    EXPECT_EQ(ClassCodigo::Pontuado(Mascara, QStringLiteral("01")), QStringLiteral("01"));
    EXPECT_EQ(ClassCodigo::Pai(Mascara, QStringLiteral("0102003")), QStringLiteral("0102"));
    // A code of the first level has no level above it and is returned as its own parent. Callers
    // must not take that for a real upper level.
    EXPECT_EQ(ClassCodigo::Pai(Mascara, QStringLiteral("01")), QStringLiteral("01"));
    // The given code is filled up with zeros to the 7 digits of the mask, the form in which an
    // upper level may also be stored.
    EXPECT_EQ(ClassCodigo::PaiPreenchido(Mascara, QStringLiteral("0102")), QStringLiteral("0102000"));
    // The customary notation swaps required and optional digits against Qt's.
    EXPECT_EQ(ClassCodigo::MascaraEdicao(QStringLiteral("00.99.##")), QStringLiteral("99\\.00\\.##;_"));
}

TEST(ClassCodigoTest, ALevelTypedInPartIsIncomplete)
{
    struct Caso {
        QString codigo;
        bool incompleto;
    };
    // Each level must be filled fully or not at all, and no gap may precede a filled one. "010503"
    // has two of the three digits of the last level, "01  003" skips the middle level. An empty
    // code is not incomplete, and a blank beyond the 7 places does not count.
    for (const Caso& c : {Caso{QStringLiteral("0102003"), false}, Caso{QStringLiteral("0102"), false},
                          Caso{QStringLiteral("01"), false}, Caso{QString(), false},
                          Caso{QStringLiteral("0105 03"), true}, Caso{QStringLiteral("010503"), true},
                          Caso{QStringLiteral("01  003"), true}, Caso{QStringLiteral("1"), true},
                          Caso{QStringLiteral(" 102"), true}, Caso{QStringLiteral("0102003 "), false}})
        EXPECT_EQ(ClassCodigo::NivelIncompleto(Mascara, c.codigo), c.incompleto) << '[' << c.codigo.toStdString() << ']';
}

// The rules with the mask ##.##.###; the entry has CODRED 1 unless told.
TEST(ClassCodigoTest, RulesOverTheEdgeCases)
{
    using M = TMembroClasse;
    // tipo is 0 for analytic and 1 for synthetic, as in the rows of contas, which hold key, code
    // and type. codRed stands last because it has a default, so that most cases can leave it out.
    struct Caso {
        const char* nome;
        M membro;
        QString codigo;
        int tipo;
        QList<TContaEstrut> contas;
        QString esperado;
        int codRed = 1;
    };
    // Only medicine classes refuse an analytic entry below an analytic one; a synthetic entry
    // there is refused for the other kinds too. The upper level is matched both as "01" and as
    // "0100000". The entry "0100000" has the parent "0100", whose padded form is the entry itself,
    // so that check is skipped. Location "01" is its own parent, but the row with the same key is
    // not held against it.
    const QList<Caso> casos = {
        {"medicine class below an analytic upper level", M::Medicamento, QStringLiteral("0102003"), 0,
         {{7, QStringLiteral("0102"), 0}}, AnalAbaixoAnal},
        {"medicine class below a synthetic upper level", M::Medicamento, QStringLiteral("0102003"), 0,
         {{7, QStringLiteral("0102"), 1}}, QString()},
        {"medicine class whose upper level is missing", M::Medicamento, QStringLiteral("0102003"), 0, {}, QString()},
        {"material class below an analytic upper level", M::Material, QStringLiteral("0102003"), 0,
         {{7, QStringLiteral("0102"), 0}}, QString()},
        {"location below an analytic upper level", M::LocalFisico, QStringLiteral("0102003"), 0,
         {{7, QStringLiteral("0102"), 0}}, QString()},
        {"synthetic material class below an analytic one", M::Material, QStringLiteral("0102003"), 1,
         {{7, QStringLiteral("0102"), 0}}, SintAbaixoAnal},
        {"synthetic entry beside an analytic one of its level", M::Material, QStringLiteral("0105"), 1,
         {{7, QStringLiteral("01"), 1}, {8, QStringLiteral("0103"), 0}}, MesmoNivel},
        {"the same, the analytic row read first", M::Medicamento, QStringLiteral("0105"), 1,
         {{8, QStringLiteral("0103"), 0}, {7, QStringLiteral("01"), 1}}, MesmoNivel},
        {"a longer analytic code is another level", M::Medicamento, QStringLiteral("0105"), 1,
         {{7, QStringLiteral("01"), 1}, {8, QStringLiteral("0103001"), 0}}, QString()},
        {"upper level stored padded", M::LocalFisico, QStringLiteral("0102"), 1,
         {{7, QStringLiteral("0100000"), 0}}, SintAbaixoAnal},
        {"upper level stored short", M::LocalFisico, QStringLiteral("0102"), 1, {{7, QStringLiteral("01"), 0}},
         SintAbaixoAnal},
        {"entry filling its parent's padded form skips the upper level", M::Medicamento, QStringLiteral("0100000"), 0,
         {{7, QStringLiteral("0100"), 0}}, QString()},
        {"top level location turned synthetic", M::LocalFisico, QStringLiteral("01"), 1,
         {{5, QStringLiteral("01"), 0}, {6, QStringLiteral("02"), 1}}, QString(), 5},
        {"class with another class's code", M::Material, QStringLiteral("0102"), 1,
         {{7, QStringLiteral("01"), 1}, {9, QStringLiteral("0102 "), 1}}, Duplicado},
        {"medicine class with another class's code", M::Medicamento, QStringLiteral("0102"), 1,
         {{9, QStringLiteral("0102"), 1}}, Duplicado},
        {"location repeats no code check of its own here", M::LocalFisico, QStringLiteral("0102"), 1,
         {{9, QStringLiteral("0102"), 1}}, QString()},
        {"the entry itself is not its own duplicate", M::Medicamento, QStringLiteral("0102"), 1,
         {{1, QStringLiteral("0102"), 0}}, QString()},
    };
    // An accepted entry gives an empty string, a refused one the message of the rule it breaks.
    for (const Caso& c : casos)
        EXPECT_EQ(ClassCodigo::Valida(c.membro, Mascara, c.codigo, c.codRed, c.tipo, c.contas), c.esperado) << c.nome;
}

// Fixture for the three tree windows. They share the base class TfrmClassEstrut, so one pointer
// can own whichever is open.
class ClassificacaoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The masks are written before the modules start, so that they are in place when the
        // configuration is first read. The medicine mask has blanks around it on purpose: the
        // medicine windows below must work as if they were not there.
        db.execute(QStringLiteral("UPDATE CONFIG SET CLASSMED = ' ##.##.### ', CLASSMAT = '##.##.###', CLASSLOCAL = '##.##.###'"));
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
    }
    void TearDown() override
    {
        // The window is destroyed and its queued deletions are carried out while the modules and
        // the database are still there.
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    template <class T>
    T* abre()
    {
        // Only one window lives at a time; a pointer from an earlier call is dead after this line.
        form.reset();
        auto* f = new T;
        form.reset(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        return f;
    }
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->setText(texto);
        // setText alone does not emit this signal, and the window must learn of the change as if
        // it had been typed.
        Q_EMIT e->textEdited(texto);
    }
    // NULL comes back as an empty string, which is why the queries below use COALESCE where NULL
    // has to be told apart.
    QString valor(const QString& sql) { return db.selectValue(sql).toString(); }
    std::unique_ptr<TfrmClassEstrut> form;
};

TEST_F(ClassificacaoTest, MedicineClassesStoreTheTypedCodeAndRefuseWhatBreaksTheTree)
{
    auto* f = abre<TfrmClasseMedicam>();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Classificação de Medicamentos"));
    // The code edit stays closed until the box for structured codes is ticked.
    EXPECT_FALSE(f->dbedtCodEstrut->isEnabled());
    // Without a structured code: no code, no type.
    digita(f->dbedtNome, QStringLiteral("ANALGÉSICOS"));
    f->btnGravarClick();
    // The expected "--1N" reads as "-" for no code, "-1" for no type and N for the unticked box.
    // Without COALESCE a single NULL would make the whole joined text NULL.
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(CODIGO, '-') || COALESCE(TIPO, -1) || USA_COD_ESTRUT FROM CLASS_MED WHERE CODRED = 1")),
              QStringLiteral("--1N"));
    EXPECT_EQ(f->dbedtCodigo->text(), QStringLiteral("2"));
    struct Caso {
        QString nome, texto;
        int tipo;   // button index: 0 analytic, 1 synthetic
        QString mensagem, gravado;
    };
    // The cases build on each other. The first two store 01 as synthetic and 0102 as analytic; the
    // rest are refused because of those rows or of what is missing. REPETIDO gets a text of the
    // window itself, not the one in Duplicado. PARCIAL becomes "010503", BRANCO "0105 03" and
    // NIVEL DO MEIO "010", all with a level filled in part.
    const Caso casos[] = {
        {QStringLiteral("GRUPO 01"), QStringLiteral("01.__.___"), 1, QString(), QStringLiteral("01")},
        {QStringLiteral("SUBGRUPO"), QStringLiteral("01.02.___"), 0, QString(), QStringLiteral("0102")},
        {QStringLiteral("ITEM"), QStringLiteral("01.02.003"), 0, AnalAbaixoAnal, QString()},
        {QStringLiteral("SEM TIPO"), QStringLiteral("01.04.___"), -1, QStringLiteral("Escolha o tipo da conta"), QString()},
        {QStringLiteral("SEM CODIGO"), QStringLiteral("__.__.___"), 0, QStringLiteral("Digite o codigo estruturado da conta"), QString()},
        {QStringLiteral("REPETIDO"), QStringLiteral("01.02.___"), 0, QStringLiteral("Este código já existe"), QString()},
        {QStringLiteral("D'AVILA"), QStringLiteral("01.05.___"), 1, MesmoNivel, QString()},
        {QStringLiteral("PARCIAL"), QStringLiteral("01.05.03_"), 0, Incompleto, QString()},
        {QStringLiteral("BRANCO"), QStringLiteral("01.05._03"), 0, Incompleto, QString()},
        {QStringLiteral("NIVEL DO MEIO"), QStringLiteral("01.0_.___"), 1, Incompleto, QString()},
    };
    for (const Caso& c : casos) {
        // Cancelling gives a new record with the box unticked and no type chosen. The click below
        // only toggles, so it depends on this.
        f->btnCancelarClick();
        digita(f->dbedtNome, c.nome);
        f->dbchkUsaCodEstrut->click();
        ASSERT_TRUE(f->dbedtCodEstrut->isEnabled());
        digita(f->dbedtCodEstrut, c.texto);
        // A type of -1 presses no button, which leaves the account without a type.
        if (c.tipo >= 0) f->rgTipo->Botoes.at(c.tipo)->click();
        dialogs->clear();
        f->btnGravarClick();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(dialogs->shown.isEmpty()) << c.nome.toStdString() << dialogs->lastText().toStdString();
            // The name is joined into the SQL as it is, so a case that is expected to be saved
            // must not have an apostrophe in its name. D'AVILA is refused and does not get here.
            EXPECT_EQ(valor(QStringLiteral("SELECT CODIGO FROM CLASS_MED WHERE NOME = '") + c.nome + QLatin1Char('\'')), c.gravado);
        } else {
            EXPECT_EQ(dialogs->texts(), QStringList{c.mensagem}) << c.nome.toStdString();
        }
    }
    // ANALGÉSICOS, GRUPO 01 and SUBGRUPO. No refused case left a row, and no code was stored with
    // blanks in it.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM CLASS_MED")).toInt(), 3);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM CLASS_MED WHERE CODIGO CONTAINING ' '")).toInt(), 0);
    // Unticking clears the code and the type of the entry being edited.
    f->btnCancelarClick();
    f->dbedtCodigoEnter();
    // SUBGRUPO was the third row saved, after ANALGÉSICOS and GRUPO 01, so its key is 3.
    digita(f->dbedtCodigo, QStringLiteral("3"));
    f->dbedtCodigoExit();
    ASSERT_EQ(f->dbedtNome->text(), QStringLiteral("SUBGRUPO"));
    // With an input mask, text() leaves out the unfilled places but keeps the separators, hence
    // the point at the end.
    EXPECT_EQ(f->dbedtCodEstrut->text(), QStringLiteral("01.02."));
    f->dbchkUsaCodEstrut->click();
    f->btnGravarClick();
    // Both columns are NULL again, not merely hidden in the window.
    EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(CODIGO, '-') || COALESCE(TIPO, -1) FROM CLASS_MED WHERE CODRED = 3")),
              QStringLiteral("--1"));
}

TEST_F(ClassificacaoTest, LocationsAlwaysNeedCodeAndTypeAndAcceptAnalyticBelowAnalytic)
{
    auto* f = abre<TfrmLocalFisico>();
    EXPECT_TRUE(f->dbedtCodEstrut->isEnabled());
    // Locations have no box for leaving the code out, so code that handles all three windows must
    // allow for a null pointer here.
    EXPECT_EQ(f->dbchkUsaCodEstrut, nullptr);
    digita(f->dbedtNome, QStringLiteral("PRATELEIRA"));
    f->btnGravarClick();
    // Code and type are both missing, yet only the type is told: it is checked first, and the save
    // stops at the first message.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Escolha o tipo da conta")});
    f->rgTipo->Botoes.at(0)->click();
    // The text is given without the unfilled places; it is stored as 01, just as "01.__.___" would
    // be.
    digita(f->dbedtCodEstrut, QStringLiteral("01"));
    dialogs->clear();
    f->btnGravarClick();
    f->btnCancelarClick();
    digita(f->dbedtNome, QStringLiteral("GAVETA"));
    // Both locations are analytic, one below the other. A medicine class would be refused here.
    f->rgTipo->Botoes.at(0)->click();
    digita(f->dbedtCodEstrut, QStringLiteral("01.01"));
    f->btnGravarClick();
    // The messages were last cleared before the first save, so this covers both saves.
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    // The inner query fixes the order by key, so the list comes out in the order of saving. Both
    // codes are stored without points.
    EXPECT_EQ(valor(QStringLiteral("SELECT LIST(CODIGO || ':' || TIPO, ',') FROM (SELECT CODIGO, TIPO FROM CLASS_LOCALFIS ORDER BY CODRED)")),
              QStringLiteral("01:0,0101:0"));
}

// Deleting a class or location still named by a product is refused, even when
// the product is inactive; an unused one goes after the question.
TEST_F(ClassificacaoTest, DeletionGuardsOfClassesAndLocations)
{
    // One row with key 4 in each tree, so the count of the whole table tells whether it was kept.
    db.execute(QStringLiteral("INSERT INTO CLASS_MED (CODRED, NOME) VALUES (4, 'CLASSE')"));
    db.execute(QStringLiteral("INSERT INTO CLASS_MATERIAL (CODRED, NOME) VALUES (4, 'CLASSE')"));
    db.execute(QStringLiteral("INSERT INTO CLASS_LOCALFIS (CODRED, NOME, CODIGO, TIPO) VALUES (4, 'LOCAL', '01', 0)"));
    struct Caso {
        int janela;   // 0 medicine class, 1 material class, 2 location
        QString referencia, tabela, mensagem;
    };
    // The refused cases come first and leave the rows in place for the last three, which have no
    // reference and must delete them.
    const Caso casos[] = {
        {0, QStringLiteral("INSERT INTO MEDIC (COD, NOME, CLASSE, ATIVO) VALUES (1, 'X', 4, 0)"), QStringLiteral("CLASS_MED"),
         QStringLiteral("Essa Classificação está vinculada á um Medicamento")},
        {1, QStringLiteral("INSERT INTO MATERIAL (COD, NOME, CLASSIF) VALUES (1, 'X', 4)"), QStringLiteral("CLASS_MATERIAL"),
         QStringLiteral("Essa Classificação está vinculada á um Material")},
        {2, QStringLiteral("INSERT INTO MEDIC (COD, NOME, LFIS) VALUES (1, 'X', 4)"), QStringLiteral("CLASS_LOCALFIS"),
         QStringLiteral("Existe Medicamento cadastrado para este Local Fisico, Impossivel Excluir")},
        {2, QStringLiteral("INSERT INTO MATERIAL (COD, NOME, LOCALF) VALUES (1, 'X', 4)"), QStringLiteral("CLASS_LOCALFIS"),
         QStringLiteral("Existe Material cadastrado para este Local Fisico, Impossivel Excluir")},
        {0, QString(), QStringLiteral("CLASS_MED"), QString()},
        {1, QString(), QStringLiteral("CLASS_MATERIAL"), QString()},
        {2, QString(), QStringLiteral("CLASS_LOCALFIS"), QString()},
    };
    for (const Caso& c : casos) {
        if (!c.referencia.isEmpty()) db.execute(c.referencia);
        // The casts give all branches the same pointer type; the conditional operator cannot find
        // the common base class by itself.
        TfrmClassEstrut* f = c.janela == 0   ? static_cast<TfrmClassEstrut*>(abre<TfrmClasseMedicam>())
                             : c.janela == 1 ? static_cast<TfrmClassEstrut*>(abre<TfrmClasseMater>())
                                             : static_cast<TfrmClassEstrut*>(abre<TfrmLocalFisico>());
        f->dbedtCodigoEnter();
        digita(f->dbedtCodigo, QStringLiteral("4"));
        f->dbedtCodigoExit();
        dialogs->clear();
        // An answer is queued only where a question is expected. A refused deletion must not ask
        // first, which the comparison with a list of one message confirms.
        if (c.mensagem.isEmpty()) dialogs->answer(mbYes);
        f->btnExcluirClick();
        const int resta = db.selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + c.tabela).toInt();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Excluir o registro ?")));
            EXPECT_EQ(resta, 0) << c.tabela.toStdString();
        } else {
            EXPECT_EQ(dialogs->texts(), QStringList{c.mensagem});
            EXPECT_EQ(resta, 1) << c.mensagem.toStdString();
        }
        // Both product tables are emptied after each case, so no reference carries over to the
        // next one.
        db.execute(QStringLiteral("DELETE FROM MEDIC"));
        db.execute(QStringLiteral("DELETE FROM MATERIAL"));
    }
}

TEST_F(ClassificacaoTest, RestrictedUserSeesTheLastEntryWithSaveCancelDeleteDisabled)
{
    for (const char* t : {"CLASS_MED", "CLASS_MATERIAL", "CLASS_LOCALFIS"}) {
        // A table name cannot be bound as a parameter, so it is put into the text. The rows have
        // neither code nor type, and the windows must cope with that.
        db.execute(QStringLiteral("INSERT INTO %1 (CODRED, NOME) VALUES (1, 'A')").arg(QLatin1String(t)));
        db.execute(QStringLiteral("INSERT INTO %1 (CODRED, NOME) VALUES (2, 'B')").arg(QLatin1String(t)));
    }
    // The fixture's user 1 has no permission rows; user 5 gets one for each window below.
    dmGeral->CodigoUsuario = QStringLiteral("5");
    const QStringList hints = {QStringLiteral("frmClasseMedicam"), QStringLiteral("frmClasseMater"),
                               QStringLiteral("frmLocalFisico")};
    // The right is found in two steps: the position of the window in MenuHints gives the item name
    // at the same position in MenuNomes, and MENUSU holds the permission of that item. Both lists
    // must therefore grow together.
    for (int i = 0; i < hints.size(); ++i) {
        dmConexao->MenuNomes << QStringLiteral("Item%1").arg(i);
        dmConexao->MenuHints << hints.at(i);
        db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, ?, 1)"),
                   {QStringLiteral("Item%1").arg(i)});
    }
    for (int i = 0; i < 3; ++i) {
        TfrmClassEstrut* f = i == 0   ? static_cast<TfrmClassEstrut*>(abre<TfrmClasseMedicam>())
                             : i == 1 ? static_cast<TfrmClassEstrut*>(abre<TfrmClasseMater>())
                                      : static_cast<TfrmClassEstrut*>(abre<TfrmLocalFisico>());
        EXPECT_TRUE(f->SomenteLeitura) << i;
        // B has the higher key, so it is the last entry, and a read-only user sees it instead of
        // an empty new record.
        EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("B")) << i;
        EXPECT_FALSE(f->btnGravar->isEnabled());
        EXPECT_FALSE(f->btnCancelar->isEnabled());
        EXPECT_FALSE(f->btnExcluir->isEnabled());
    }
}
