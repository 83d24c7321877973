/*
 * Runs the TFuncaoConfig helpers, FocaControleNaAba and GravaLogEmail against database rows, real
 * widgets and recorded dialogs. A test first inserts its rows, then opens the form through
 * abreForm() if it needs one, because the form's datasets load their rows on opening. Some helpers
 * receive no form and work on the active window, so showing and activating the form is part of the
 * setup. Outcomes are read where they land: dataset state, widget text, a separate query on db, or
 * the dialogs list. A refused action is expected as EAbort, usually along with a check of what the
 * user was told.
 */
#include "TestDb.h"

#include "DataBinding.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "fCustomBase.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

// A window with two datasets of the code tables, as a register has them.
class TfrmTesteConfig : public TfrmCustomBase {
    Q_OBJECT
public:
    // Builds the form without touching the database. The widgets get the form as parent, so Qt
    // deletes them with it and the raw pointers kept below need no delete.
    TfrmTesteConfig()
    {
        setObjectName(QStringLiteral("frmTesteConfig"));
        FormStyle = fsNormal;
        cdsTipo = new TClientDataSet(this, QStringLiteral("cdsTipo"));
        // The sort by COD makes the lowest code the first row. Tests rely on this when they edit
        // right after opening without a Locate, or expect a position such as "2 de 10".
        cdsTipo->CommandText = QStringLiteral("select COD, NOME, DESCR from TAB_TIPO order by COD");
        cdsNome = new TClientDataSet(this, QStringLiteral("cdsNome"));
        cdsNome->CommandText = QStringLiteral("select SEQ, COD, NOME, TAB_TIPO_COD, USUARIO_COD from TAB_NOME order by SEQ");
        auto* lay = new QVBoxLayout(this);
        dbedtNome = new QLineEdit(this);
        dbedtNome->setObjectName(QStringLiteral("dbedtNome"));
        edtLista = new QLineEdit(this);
        edtLista->setObjectName(QStringLiteral("edtLista"));
        btnProximo = new QPushButton(QStringLiteral("Próximo"), this);
        btnProximo->setObjectName(QStringLiteral("btnProximo"));
        lay->addWidget(dbedtNome);
        lay->addWidget(edtLista);
        lay->addWidget(btnProximo);
    }

    // Opens both datasets and then ties dbedtNome to NOME of cdsTipo. edtLista stays unbound on
    // purpose: the lookup test needs one data edit and one plain control to compare.
    void abre()
    {
        cdsTipo->Open();
        cdsNome->Open();
        DataBinding::bindEdit(dbedtNome, cdsTipo, QStringLiteral("NOME"));
    }

    // Stands in for the question about unsaved changes. It counts the calls that ask for the
    // question and returns true, so the caller goes ahead; a call with Pergunta false leaves the
    // counter alone.
    bool SalvaPendencias(bool Pergunta) override
    {
        perguntas += Pergunta ? 1 : 0;
        return true;
    }

    TClientDataSet* cdsTipo;
    TClientDataSet* cdsNome;
    QLineEdit* dbedtNome;
    QLineEdit* edtLista;
    QPushButton* btnProximo;
    // Running total for the life of the form, never reset, so tests compare sums: 6 after six
    // asking moves, and still 6 after a seventh that does not ask.
    int perguntas = 0;
};

// Shared fixture: starts the modules, sets the current user and offers helpers that insert rows
// and open the form.
class FuncaoConfigTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A failed assertion returns from SetUp() here, so dmGeral is not touched when the modules
        // did not start.
        ASSERT_TRUE(startModules());
        // User 1 is the one entrada() writes into USUARIO_COD, the one the log tests expect to
        // read back, and the one for whom AguardaConcorrencia() waits.
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // The subject is static and outlives a test, so it is emptied to keep one test's e-mail
        // from showing in the next.
        TFuncaoConfig::AssuntoEmail.clear();
    }

    // Destroys the form while what the base class set up still exists. Left to the unique_ptr
    // alone, it would die with the fixture object, after TearDown() had already run.
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }

    // Inserts codes 1 to quantidade with two-digit names: tipos(2) gives "TIPO 01" and "TIPO 02".
    // The codes start at 1 on each call, so a second call in one test would repeat them.
    void tipos(int quantidade)
    {
        for (int i = 1; i <= quantidade; ++i)
            db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME) VALUES (?, ?)"), {i, QStringLiteral("TIPO %1").arg(i, 2, 10, QLatin1Char('0'))});
    }
    void entrada(int seq, int cod, const QString& nome, int tipo, int ordem, const QString& ativo = QStringLiteral("S"))
    {
        // The bound values follow the column list, where ATIVO comes before ORDEM, and not the
        // parameter order. USUARIO_COD is fixed at 1.
        db.execute(QStringLiteral("INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, ORDEM, USUARIO_COD) VALUES (?, ?, ?, ?, ?, ?, 1)"),
                   {seq, cod, nome, tipo, ativo, ordem});
    }
    // Adds a configuration row under the next free COD: on an empty table COALESCE turns the null
    // maximum into 0, so the first code is 1. It does not replace an earlier row of the same
    // CAMPO, so loops empty CONFIG_AUX before calling it.
    void flag(const QString& campo, const QString& valor)
    {
        db.execute(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, GRUPO, TIPO, FLAG, ATIVO) VALUES ("
                                  "(SELECT COALESCE(MAX(COD), 0) + 1 FROM CONFIG_AUX), ?, 'Geral', 'F', ?, 'S')"),
                   {campo, valor});
    }
    // The window shown and active, its datasets open.
    TfrmTesteConfig* abreForm()
    {
        // The fixture keeps ownership and the caller gets a plain pointer, valid until TearDown()
        // or the next abreForm(), which destroys the previous form.
        form = std::make_unique<TfrmTesteConfig>();
        form->show();
        // Helpers such as GravaTodos() take no form and look to the active window, so the form has
        // to be active before they are called.
        QApplication::setActiveWindow(form.get());
        form->abre();
        return form.get();
    }
    // Copies the visible texts in list order, so a whole combo can be compared with one expected
    // list.
    QStringList itens(QComboBox& c)
    {
        QStringList r;
        for (int i = 0; i < c.count(); ++i) r << c.itemText(i);
        return r;
    }

    std::unique_ptr<TfrmTesteConfig> form;
};

// ---------------------------------------------------------------- datasets of the active window

TEST_F(FuncaoConfigTest, GravaTodosPostaEAplicaCadaDataSetECancelaTodosDesfaz)
{
    tipos(2);
    TfrmTesteConfig* f = abreForm();
    // Both changes are left unposted, an edit of the first row (COD 1) and an appended row, so
    // GravaTodos() has to post them itself before applying.
    f->cdsTipo->Edit();
    f->cdsTipo->SetValue(QStringLiteral("NOME"), QStringLiteral("ALTERADO"));
    f->cdsNome->Append();
    f->cdsNome->SetValue(QStringLiteral("SEQ"), 50);
    f->cdsNome->SetValue(QStringLiteral("COD"), 1);
    f->cdsNome->SetValue(QStringLiteral("NOME"), QStringLiteral("NOVO"));
    f->cdsNome->SetValue(QStringLiteral("TAB_TIPO_COD"), 1);
    f->cdsNome->SetValue(QStringLiteral("USUARIO_COD"), 1);
    EXPECT_TRUE(TFuncaoConfig::GravaTodos());
    // Reads through db and not through the dataset, which shows that the values reached the table
    // and not just the form's buffer.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM TAB_TIPO WHERE COD = 1")).toString(), QStringLiteral("ALTERADO"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM TAB_NOME WHERE SEQ = 50")).toString(), QStringLiteral("NOVO"));
    EXPECT_EQ(f->cdsTipo->ChangeCount() + f->cdsNome->ChangeCount(), 0);

    // A refused apply stops in silence (the reconcile handler spoke).
    f->cdsNome->Append();
    // SEQ 50 was stored in the first half of the test, so the database refuses this row. The
    // change must stay pending, which is the count of 1 checked after the exception.
    f->cdsNome->SetValue(QStringLiteral("SEQ"), 50);
    f->cdsNome->SetValue(QStringLiteral("COD"), 2);
    f->cdsNome->SetValue(QStringLiteral("NOME"), QStringLiteral("REPETIDO"));
    f->cdsNome->SetValue(QStringLiteral("TAB_TIPO_COD"), 1);
    f->cdsNome->SetValue(QStringLiteral("USUARIO_COD"), 1);
    EXPECT_THROW(TFuncaoConfig::GravaTodos(), EAbort);
    EXPECT_EQ(f->cdsNome->ChangeCount(), 1);

    // Now both datasets hold something to undo: a fresh edit here and the refused row in cdsNome.
    f->cdsTipo->Edit();
    f->cdsTipo->SetValue(QStringLiteral("NOME"), QStringLiteral("DE NOVO"));
    EXPECT_TRUE(TFuncaoConfig::CancelaTodos());
    EXPECT_EQ(f->cdsTipo->ChangeCount() + f->cdsNome->ChangeCount(), 0);
    // Cancelling goes back to the last applied state, so the name is "ALTERADO" and not the
    // original "TIPO 01". In cdsNome just the row with SEQ 50 remains.
    EXPECT_EQ(f->cdsTipo->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("ALTERADO"));
    EXPECT_EQ(f->cdsNome->RecordCount(), 1);
}

TEST_F(FuncaoConfigTest, ExcluiTodosApagaOsOutrosDataSetsEORegistroAtual)
{
    tipos(3);
    // Both entries belong to type 1 while the test deletes type 2. They must vanish all the same:
    // the other datasets of the form are emptied whole, not merely the rows tied to the current
    // type.
    entrada(10, 1, QStringLiteral("A"), 1, 1);
    entrada(11, 2, QStringLiteral("B"), 1, 2);
    TfrmTesteConfig* f = abreForm();
    ASSERT_TRUE(f->cdsTipo->Locate(QStringLiteral("COD"), 2));
    EXPECT_TRUE(TFuncaoConfig::ExcluiTodos(f->cdsTipo));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM TAB_NOME")).toInt(), 0);
    // In the dataset passed as argument just the current record goes, so codes 1 and 3 survive.
    EXPECT_EQ(db.select(QStringLiteral("SELECT COD FROM TAB_TIPO ORDER BY COD")),
              (QVector<QVariantList>{{1}, {3}}));
}

TEST_F(FuncaoConfigTest, NavegaMoveEMostraAPosicaoNasDicas)
{
    tipos(10);
    TfrmTesteConfig* f = abreForm();
    QPushButton anterior, proximo;
    struct Caso {
        const char* letra;
        QString dica;
    };
    // The cases form one walk from row 1, so their order matters: L goes to 10, N stays at the
    // end, P steps back to 9, F returns to 1, P stays at the start, and the unknown letter x does
    // not move. The hints are refreshed on both buttons in each case.
    const Caso casos[] = {
        {"L", QStringLiteral("10 de 10")}, {"N", QStringLiteral("10 de 10")}, {"P", QStringLiteral("9 de 10")},
        {"F", QStringLiteral("1 de 10")},  {"P", QStringLiteral("1 de 10")},  {"x", QStringLiteral("1 de 10")},
    };
    for (const Caso& c : casos) {
        TFuncaoConfig::Navega(&anterior, &proximo, f->cdsTipo, QLatin1String(c.letra), true);
        EXPECT_EQ(anterior.toolTip(), c.dica) << c.letra;
        EXPECT_EQ(proximo.toolTip(), c.dica) << c.letra;
    }
    // One question for each of the six calls, including those that could not move.
    EXPECT_EQ(f->perguntas, 6);

    // A pending edit is dropped by the move; without the question nothing is asked.
    f->cdsTipo->Edit();
    f->cdsTipo->SetValue(QStringLiteral("NOME"), QStringLiteral("X"));
    // The last case left the cursor on row 1, so N leads to "2 de 10".
    TFuncaoConfig::Navega(&anterior, &proximo, f->cdsTipo, QStringLiteral("N"), false);
    EXPECT_EQ(f->perguntas, 6);
    EXPECT_EQ(f->cdsTipo->ChangeCount(), 0);
    EXPECT_EQ(proximo.toolTip(), QStringLiteral("2 de 10"));
}

// SaidaCodigo() returns the code that was typed and removes it from the record. How it does so
// depends on the state the dataset had when the field was entered, which the caller passes in
// along with the text the field held then.
TEST_F(FuncaoConfigTest, SaidaCodigoDesfazADigitacaoPeloEstadoDeEntrada)
{
    tipos(3);
    TfrmTesteConfig* f = abreForm();
    TClientDataSet* ds = f->cdsTipo;
    const QString cod = QStringLiteral("COD");

    // Browsing when entered: the typing put the row into edit; it is cancelled.
    ds->First();
    ds->Edit();
    ds->SetValue(cod, 7);
    // The entry state was dsBrowse, so the typing alone opened the edit. Cancelling it whole loses
    // nothing else: 7 is returned and COD reads 1 again.
    EXPECT_EQ(TFuncaoConfig::SaidaCodigo(ds, TDataSetState::dsBrowse, cod, QStringLiteral("1")), QStringLiteral("7"));
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(ds->FieldByName(cod)->AsInteger(), 1);

    // Editing when entered: the field gets its old value back, the edit goes on.
    ds->Edit();
    ds->SetValue(QStringLiteral("NOME"), QStringLiteral("MUDOU"));
    ds->SetValue(cod, 8);
    // Here the edit was already open, and a cancel would also throw away "MUDOU" in NOME. Just the
    // code goes back to the entry text "1".
    EXPECT_EQ(TFuncaoConfig::SaidaCodigo(ds, TDataSetState::dsEdit, cod, QStringLiteral("1")), QStringLiteral("8"));
    EXPECT_EQ(ds->State(), TDataSetState::dsEdit);
    EXPECT_EQ(ds->FieldByName(cod)->AsInteger(), 1);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("MUDOU"));
    ds->Cancel();

    // Inserting: the text the field held on entering; an empty code is "-1".
    ds->Append();
    EXPECT_EQ(TFuncaoConfig::SaidaCodigo(ds, TDataSetState::dsInsert, cod, QString()), QStringLiteral("-1"));
    ds->SetValue(cod, 9);
    EXPECT_EQ(TFuncaoConfig::SaidaCodigo(ds, TDataSetState::dsInsert, cod, QString()), QStringLiteral("9"));
    // An empty entry text restores the field to null, not to 0, and the insertion stays open.
    EXPECT_TRUE(ds->FieldByName(cod)->IsNull());
    EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
    // One question for each of the four SaidaCodigo() calls above.
    EXPECT_EQ(f->perguntas, 4);
    ds->Cancel();
}

// ---------------------------------------------------------------- CPF and controls

TEST_F(FuncaoConfigTest, ValidaCPF)
{
    struct Caso {
        const char* texto;
        bool obrigatorio;
        bool esperado;
        QString mensagem;
    };
    // A bare mask or blanks count as empty, which fails only when the field is mandatory. For
    // 529.982.247 the weighted sums are 295 and 347; modulo 11 they leave 9 and 6, so the check
    // digits are 2 and 5, and an ending of 24 is wrong. 111.111.111-11 does satisfy that sum (54
    // and 65 both leave 10, giving 1 and 1), hence its separate rule and message.
    const Caso casos[] = {
        {"", false, true, QString()},
        {"___.___.___-__", false, true, QString()},
        {"  -  ", false, true, QString()},
        {"", true, false, QStringLiteral("CPF obrigatório")},
        {"529.982.247-25", true, true, QString()},
        {"52998224725", false, true, QString()},
        {"529.982.247-24", false, false, QStringLiteral("CPF Inválido.: 529.982.247-24")},
        {"111.111.111-11", false, false, QStringLiteral("CPF com dígitos repetidos.: 111.111.111-11")},
    };
    QLineEdit edit;
    for (const Caso& c : casos) {
        // Cleared in each round, since lastText() would otherwise still hold the message of an
        // earlier case while valid input expects none.
        dialogs->clear();
        edit.setText(QLatin1String(c.texto));
        EXPECT_EQ(TFuncaoConfig::ValidaCPF(&edit, c.obrigatorio, true), c.esperado) << c.texto;
        EXPECT_EQ(dialogs->lastText(), c.mensagem) << c.texto;
        dialogs->clear();
        // The same input with the last argument false must stay silent, even where the number is
        // refused.
        TFuncaoConfig::ValidaCPF(&edit, c.obrigatorio, false);
        EXPECT_TRUE(dialogs->shown.isEmpty()) << c.texto;
    }
}

TEST_F(FuncaoConfigTest, FocaControleNaAbaMostraAPaginaDoControle)
{
    QTabWidget abas;
    // The pages have no parent here; addTab() hands them to abas, which deletes them.
    auto* p1 = new QWidget;
    auto* p2 = new QWidget;
    abas.addTab(p1, QStringLiteral("Um"));
    abas.addTab(p2, QStringLiteral("Dois"));
    // The edit sits on the second page, hidden at first because the first tab added becomes
    // current. A hidden control cannot take focus, so the page has to be switched first.
    auto* edit = new QLineEdit(p2);
    abas.show();
    // hasFocus() can be true only inside the active window.
    QApplication::setActiveWindow(&abas);
    FocaControleNaAba(edit, p2);
    EXPECT_EQ(abas.currentWidget(), p2);
    EXPECT_EQ(abas.tabBar()->currentIndex(), 1);
    EXPECT_TRUE(edit->hasFocus());
}

// ---------------------------------------------------------------- code tables

class FuncaoConfigTabNomeTest : public FuncaoConfigTest {
protected:
    // Adds two code tables to the base fixture. In SEGMENTO, name and code give the same sequence
    // (Alfa, Beta, Zeta) while ORDEM gives the reverse, and SEQ agrees with neither.
    void SetUp() override
    {
        FuncaoConfigTest::SetUp();
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME) VALUES (1, 'SEGMENTO')"));
        db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME) VALUES (2, 'RELIGIAO')"));
        entrada(10, 3, QStringLiteral("Zeta"), 1, 1);
        entrada(11, 1, QStringLiteral("Alfa"), 1, 3);
        entrada(12, 2, QStringLiteral("Beta"), 1, 2);
        // Inactive entry: it must be missing from the combo and from lookups by code or name.
        entrada(13, 4, QStringLiteral("Inativo"), 1, 4, QStringLiteral("N"));
        // Repeats code 1 under the other type, so a lookup that ignored the type could return the
        // wrong name.
        entrada(20, 1, QStringLiteral("Outra"), 2, 1);
    }
};

TEST_F(FuncaoConfigTabNomeTest, CarregaComboTabNomeOrdenaESeleciona)
{
    struct Caso {
        int ordem;
        int item;
        QStringList nomes;
        int selecionado;
    };
    const QString a = QStringLiteral("Alfa"), b = QStringLiteral("Beta"), z = QStringLiteral("Zeta");
    // The item is a zero-based position: with three entries, 2 selects the last and 3 is already
    // out of range, which falls back to the first. An item of -1 leaves nothing selected.
    const Caso casos[] = {
        {1, 1, {a, b, z}, 1},
        {2, 2, {a, b, z}, 2},
        {3, 0, {z, b, a}, 0},
        {1, 5, {a, b, z}, 0},   // fewer entries than the item: the first
        {1, 3, {a, b, z}, 0},
        {2, -1, {a, b, z}, -1},
    };
    QComboBox combo;
    // An entry from before the load. It must be gone after the first call, which shows that the
    // combo is replaced and not extended.
    combo.addItem(QStringLiteral("velho"));
    for (const Caso& c : casos) {
        // The type is stored as 'SEGMENTO', so the lower-case argument also checks that its name
        // is matched without regard to case.
        TFuncaoConfig::CarregaComboTabNome(QStringLiteral("segmento"), &combo, c.item, c.ordem);
        EXPECT_EQ(itens(combo), c.nomes) << c.ordem;
        EXPECT_EQ(combo.currentIndex(), c.selecionado) << c.ordem << " " << c.item;
    }
    EXPECT_EQ(combo.itemData(0).toInt(), 1);   // COD of "Alfa"
    // An unknown type empties the combo and is not an error.
    TFuncaoConfig::CarregaComboTabNome(QStringLiteral("NAO_EXISTE"), &combo, 0, 1);
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(FuncaoConfigTabNomeTest, SelecionaNomeECampoPeloCodigoOuSequencia)
{
    QComboBox combo;
    TFuncaoConfig::CarregaComboTabNome(QStringLiteral("SEGMENTO"), &combo, 0, 1);
    struct Caso {
        const char* seq;
        const char* cod;
        QString nome;
    };
    // The combo is reused from case to case, so a miss must also clear the earlier selection. Code
    // 4 comes right after "Beta" was selected and still has to leave the text empty.
    const Caso casos[] = {
        {"", "2", QStringLiteral("Beta")},
        {"10", "", QStringLiteral("Zeta")},
        {"99", "2", QStringLiteral("Beta")},   // the code wins
        {"", "4", QString()},                  // inactive
        {"", "9", QString()},
        {"", "", QString()},
    };
    for (const Caso& c : casos) {
        const QString seq = QLatin1String(c.seq), cod = QLatin1String(c.cod);
        TFuncaoConfig::SelecionaComboTabNome(&combo, QStringLiteral("SEGMENTO"), seq, cod);
        EXPECT_EQ(combo.currentText(), c.nome) << c.seq << "/" << c.cod;
        // The argument order differs between the two helpers: the combo selection takes sequence
        // then code, NomeTabNome() takes code then sequence.
        EXPECT_EQ(TFuncaoConfig::NomeTabNome(QStringLiteral("SEGMENTO"), cod, seq), c.nome) << c.seq << "/" << c.cod;
    }
    EXPECT_EQ(TFuncaoConfig::NomeTabNome(QStringLiteral("RELIGIAO"), QStringLiteral("1"), QString()), QStringLiteral("Outra"));

    EXPECT_EQ(TFuncaoConfig::CampoTabNome(QStringLiteral("SEGMENTO"), QStringLiteral("Beta"), QStringLiteral("COD")), 2);
    EXPECT_EQ(TFuncaoConfig::CampoTabNome(QStringLiteral("SEGMENTO"), QStringLiteral("Beta"), QStringLiteral("SEQ")), 12);
    // The entry name is compared with its exact case, unlike the type name, and 0 stands for no
    // match.
    EXPECT_EQ(TFuncaoConfig::CampoTabNome(QStringLiteral("SEGMENTO"), QStringLiteral("beta"), QStringLiteral("COD")), 0);
    EXPECT_EQ(TFuncaoConfig::CampoTabNome(QStringLiteral("SEGMENTO"), QStringLiteral("Inativo"), QStringLiteral("COD")), 0);

    // A code that is not a number never reaches the SQL text.
    dialogs->clear();
    EXPECT_THROW(TFuncaoConfig::SelecionaComboTabNome(&combo, QStringLiteral("SEGMENTO"), QString(), QStringLiteral("1 or 1=1")),
                 EAbort);
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("não é um código numérico válido")));
}

// ---------------------------------------------------------------- results of the generic lookup

TEST_F(FuncaoConfigTest, RetornosDaPesquisaGenerica)
{
    tipos(2);
    TfrmTesteConfig* f = abreForm();
    // A lookup window an earlier test left steps aside for the stand-in
    // below (two windows of one name would make the pick a matter of chance).
    struct AfastaReal {
        QWidget* real = nullptr;
        AfastaReal()
        {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("frmPesq_Generica")) real = w;
            if (real) real->setObjectName(QString());
        }
        ~AfastaReal()
        {
            if (real) real->setObjectName(QStringLiteral("frmPesq_Generica"));
        }
    } afasta;
    // The lookup window as it stays after a search: its chosen key and its rows.
    QWidget pesquisa;
    // The helpers get no pointer to the lookup window. They have to find it by this object name,
    // and its results by the property name and the dataset name below.
    pesquisa.setObjectName(QStringLiteral("frmPesq_Generica"));
    pesquisa.setProperty("ChaveRetorno", QStringLiteral("TIPO ESCOLHIDO"));
    auto* cds = new TClientDataSet(&pesquisa, QStringLiteral("cdsPesqGen"));
    // No SQL here: the fields are declared first and CreateDataSet() then builds an empty dataset
    // in memory. Rows 10 and 30 carry the mark "S", 20 does not.
    cds->AddField(QStringLiteral("MARCA"), DbType::Varchar, 1);
    cds->AddField(QStringLiteral("COD"), DbType::Integer);
    cds->CreateDataSet();
    for (const auto& [marca, cod] : {std::pair{"S", 10}, {"N", 20}, {"S", 30}}) {
        cds->Append();
        cds->SetValue(QStringLiteral("MARCA"), QLatin1String(marca));
        cds->SetValue(QStringLiteral("COD"), cod);
        cds->Post();
    }

    // Into a data edit: its dataset goes into edit and the field takes the key.
    TFuncaoConfig::PreencheCampoPesquisa(nullptr, f->dbedtNome, f->edtLista);
    // No dataset was passed, so the one bound to dbedtNome is used. The last argument is the
    // control that takes focus afterwards.
    EXPECT_EQ(f->cdsTipo->State(), TDataSetState::dsEdit);
    EXPECT_EQ(f->cdsTipo->FieldByName(QStringLiteral("NOME"))->AsString(), QStringLiteral("TIPO ESCOLHIDO"));
    EXPECT_TRUE(f->edtLista->hasFocus());
    f->cdsTipo->Cancel();
    // Into a plain control; an explicit value wins over the key.
    TFuncaoConfig::PreencheCampoPesquisa(f->cdsNome, f->edtLista, nullptr, QStringLiteral("5"));
    EXPECT_EQ(f->edtLista->text(), QStringLiteral("5"));
    // cdsNome was passed, but edtLista is not bound to it, so filling the text must not open an
    // edit there.
    EXPECT_EQ(f->cdsNome->State(), TDataSetState::dsBrowse);

    TFuncaoConfig::AcrescentaRetornoPesquisa(f->edtLista, QStringLiteral("7"));
    EXPECT_EQ(f->edtLista->text(), QStringLiteral("5, 7"));
    TFuncaoConfig::AcrescentaMarcadosPesquisa(f->edtLista, QStringLiteral("MARCA"), QStringLiteral("COD"));
    // The marked rows replace the earlier "5, 7"; they are not added behind it.
    EXPECT_EQ(f->edtLista->text(), QStringLiteral("10, 30"));

    // No key chosen and no value: nothing changes.
    pesquisa.setProperty("ChaveRetorno", QString());
    TFuncaoConfig::PreencheCampoPesquisa(nullptr, f->edtLista, nullptr);
    TFuncaoConfig::AcrescentaRetornoPesquisa(f->edtLista);
    EXPECT_EQ(f->edtLista->text(), QStringLiteral("10, 30"));
}

// ---------------------------------------------------------------- SQL log and runner

TEST_F(FuncaoConfigTest, GravaComandoSQLMantemOsVinteUltimos)
{
    TFuncaoConfig::GravaComandoSQL(QStringLiteral("select 1 from rdb$database"), QStringLiteral("Relatório A"));
    const auto linhas = db.select(QStringLiteral("SELECT COD, SQL, FORM, USUARIO_COD FROM COMANDOSQL ORDER BY COD"));
    // One call must leave exactly 20 rows: the new statement and 19 that were there before,
    // recognised by the text "SQL " followed by their own code.
    ASSERT_EQ(linhas.size(), 20);
    int gravados = 0;
    for (const auto& l : linhas) {
        if (l.value(1).toString() == QLatin1String("select 1 from rdb$database")) {
            ++gravados;
            EXPECT_EQ(l.value(2).toString(), QStringLiteral("Relatório A"));
        } else {
            EXPECT_EQ(l.value(1).toString(), QStringLiteral("SQL ") + l.value(0).toString());
            EXPECT_EQ(l.value(2).toString(), QStringLiteral("Form"));
        }
        EXPECT_EQ(l.value(3).toInt(), 1);
    }
    EXPECT_EQ(gravados, 1);

    // Calls in quick succession: the 20 latest statements stay.
    for (int i = 2; i <= 22; ++i) TFuncaoConfig::GravaComandoSQL(QStringLiteral("comando %1").arg(i), QStringLiteral("R"));
    // The first call and the 21 in the loop make 22 statements. Keeping 20 drops the first and
    // "comando 2", so 3 to 22 remain.
    QStringList esperados, gravadosAgora;
    for (int i = 3; i <= 22; ++i) esperados << QStringLiteral("comando %1").arg(i);
    // Sorting by DTALT gives this exact sequence only if calls that follow each other at once
    // still get distinct, rising times.
    for (const auto& l : db.select(QStringLiteral("SELECT SQL FROM COMANDOSQL ORDER BY DTALT"))) gravadosAgora << l.value(0).toString();
    EXPECT_EQ(gravadosAgora, esperados);
}

// A refused statement: the clerk reads the system's words (a named
// exception's own), never the statement nor the engine's text, which go to
// the error log; the caller's action stops.
TEST_F(FuncaoConfigTest, ExecutaComandoDizAFalhaSemOComandoEInterrompe)
{
    // The apostrophe in the value checks that it travels as a bound parameter and is not pasted
    // into the statement.
    TFuncaoConfig::ExecutaComando(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME) VALUES (?, ?)"), true,
                                  {7, QStringLiteral("D'ÁGUA")});
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM TAB_TIPO WHERE COD = 7")).toString(), QStringLiteral("D'ÁGUA"));
    // A blank command is skipped without a dialog or an exception.
    TFuncaoConfig::ExecutaComando(QStringLiteral("   "), true);
    EXPECT_TRUE(dialogs->shown.isEmpty());

    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE_COMANDO 'Tipo bloqueado para alteração'"));
    // The trigger fires on updates alone, so the repeated INSERT below still fails on the primary
    // key and not on this exception.
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE_COMANDO FOR TAB_TIPO BEFORE UPDATE AS BEGIN EXCEPTION E_TESTE_COMANDO; END"));
    struct Caso {
        QString sql;
        QString palavras;   // what the clerk is told after "Mensagem: "
        QString doMotor;    // the engine's text, only in the log
    } casos[] = {
        {QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME) VALUES (7, 'REPETIDO')"), QStringLiteral("Já existe um registro com esta chave."),
         QStringLiteral("PK_TAB_TIPO")},
        {QStringLiteral("UPDATE TAB_TIPO SET NOME = 'OUTRO' WHERE COD = 7"), QStringLiteral("Tipo bloqueado para alteração"),
         QStringLiteral("TG_TESTE_COMANDO")},
    };
    // Each statement runs with both values of the second argument, which must make no difference
    // to the dialog, the log or the exception.
    for (const Caso& c : casos)
        for (bool propria : {true, false}) {
            SCOPED_TRACE(c.sql.toStdString());
            dialogs->clear();
            EXPECT_THROW(TFuncaoConfig::ExecutaComando(c.sql, propria), EAbort);
            ASSERT_EQ(dialogs->shown.size(), 1);
            const QString texto = dialogs->shown[0].text;
            EXPECT_EQ(texto, QStringLiteral("Ocorreu uma falha ao executar o comando.\r\n\r\nMensagem: ") + c.palavras);
            for (const QString& cru : {c.sql, c.doMotor, QStringLiteral("TAB_TIPO")})
                EXPECT_FALSE(texto.contains(cru, Qt::CaseInsensitive)) << texto.toStdString();
            QFile log(TfrmCustomBase::ArquivoErros());
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            const QString registrado = QString::fromUtf8(log.readAll());
            EXPECT_TRUE(registrado.contains(c.sql)) << registrado.toStdString();
            EXPECT_TRUE(registrado.contains(c.doMotor)) << registrado.toStdString();
        }
    // Neither refused statement left a trace: row 7 still holds the name from the first insert.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME FROM TAB_TIPO WHERE COD = 7")).toString(), QStringLiteral("D'ÁGUA"));
}

TEST_F(FuncaoConfigTest, SincronizaGeneratorLevaOGeneratorAoMaiorCodigo)
{
    db.execute(QStringLiteral("INSERT INTO TAB_TIPO (COD, NOME) VALUES (1, 'A')"));
    // The highest SEQ is inserted first, so taking the latest row in place of the maximum would
    // give 12 and fail.
    entrada(57, 1, QStringLiteral("X"), 1, 1);
    entrada(12, 2, QStringLiteral("Y"), 1, 1);
    TFuncaoConfig::SincronizaGenerator(QStringLiteral("TAB_NOME"), QStringLiteral("SEQ"));
    // GEN_ID with a step of 0 reads the generator without advancing it, so the check does not
    // disturb what it measures.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_TAB_NOME, 0) FROM RDB$DATABASE")).toLongLong(), 57);
    // A table name that is not a plain identifier is refused before anything changes, so the
    // generator still reads 57.
    EXPECT_THROW(TFuncaoConfig::SincronizaGenerator(QStringLiteral("TAB_NOME; drop table x"), QStringLiteral("SEQ")), EAbort);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_TAB_NOME, 0) FROM RDB$DATABASE")).toLongLong(), 57);
    // A generator ahead of the table (codes taken by saves not yet
    // committed) is left where it is.
    db.execute(QStringLiteral("SET GENERATOR GEN_TAB_NOME TO 90"));
    TFuncaoConfig::SincronizaGenerator(QStringLiteral("TAB_NOME"), QStringLiteral("SEQ"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GEN_ID(GEN_TAB_NOME, 0) FROM RDB$DATABASE")).toLongLong(), 90);
}

// ---------------------------------------------------------------- e-mail

TEST_F(FuncaoConfigTest, ModeloEmailTrocaAsMarcasELogGravaOEnvio)
{
    db.execute(QStringLiteral("INSERT INTO EMAIL_CADMSG (COD, TIPO, ASSUNTO, MENSAGEM) VALUES (1, 'Agendamento Exame', "
                              "'Seu exame', 'Olá </NOME_PACIENTE>, exame em </DATA_SOLIC> na </UNIDADE>. </OUTRA>')"));
    TClientDataSet agenda(nullptr, QStringLiteral("cdsAgenda"));
    // The mark </NOME_PACIENTE> meets this field through its label, while the other two marks
    // equal the field names. </OUTRA> matches no field and must stay in the text as it is.
    agenda.AddField(QStringLiteral("NOME"), DbType::Varchar, 50)->DisplayLabel = QStringLiteral("NOME_PACIENTE");
    agenda.AddField(QStringLiteral("DATA_SOLIC"), DbType::Date);
    agenda.AddField(QStringLiteral("UNIDADE"), DbType::Integer);
    agenda.CreateDataSet();
    agenda.Append();
    agenda.SetValue(QStringLiteral("NOME"), QStringLiteral("MARIA"));
    agenda.SetValue(QStringLiteral("DATA_SOLIC"), QDate(2024, 5, 3));
    agenda.SetValue(QStringLiteral("UNIDADE"), 12);
    agenda.Post();
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("antigo"));

    TFuncaoConfig::CarregaModeloEmail(&agenda, QStringLiteral("Agendamento Exame"), &memo);
    // The old memo text is replaced, and the date appears as day/month/year.
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Olá MARIA, exame em 03/05/2024 na 12. </OUTRA>"));
    EXPECT_EQ(TFuncaoConfig::AssuntoEmail, QStringLiteral("Seu exame"));

    // The subject travels from the template to the log through the static AssuntoEmail that
    // CarregaModeloEmail() filled just before.
    GravaLogEmail(&memo, true, QStringLiteral("maria@exemplo.org"), QStringLiteral("321"), TFuncaoConfig::AssuntoEmail);
    GravaLogEmail(&memo, false, QStringLiteral("joao@exemplo.org"), QString(), QStringLiteral("Outro"));
    const auto log = db.select(QStringLiteral("SELECT ENVIADO, ASSUNTO, CORPO, DESTINATARIO, CODPESSOA, USUARIO, FLAG, MSGERRO, "
                                              "DATA_ENVIO FROM EMAIL_LOG ORDER BY COD"));
    ASSERT_EQ(log.size(), 2);
    // Compares the first eight columns and leaves out the sending time, which differs on each run
    // and is checked only for validity.
    EXPECT_EQ(log[0].mid(0, 8), (QVariantList{QStringLiteral("S"), QStringLiteral("Seu exame"), memo.toPlainText(),
                                               QStringLiteral("maria@exemplo.org"), 321, 1, QVariant(), QVariant()}));
    EXPECT_TRUE(log[0].value(8).toDateTime().isValid());
    EXPECT_EQ(log[1].value(0).toString(), QStringLiteral("N"));
    // An empty person code is stored as null, not as 0.
    EXPECT_TRUE(log[1].value(4).isNull());

    // A type without a template leaves the memo and the subject empty.
    TFuncaoConfig::CarregaModeloEmail(&agenda, QStringLiteral("Agendamento Consulta"), &memo);
    EXPECT_TRUE(memo.toPlainText().isEmpty());
    EXPECT_TRUE(TFuncaoConfig::AssuntoEmail.isEmpty());
}

// ---------------------------------------------------------------- holidays and marks

TEST_F(FuncaoConfigTest, BloqueiaFeriado)
{
    // 07/09 every year; 04/03/2025 only that year.
    db.execute(QStringLiteral("INSERT INTO FERIADOS (COD, DESCRICAO, DIA, MES, ANO, FERIADO_FIXO) VALUES (1, 'Independência', 7, 9, NULL, 1)"));
    db.execute(QStringLiteral("INSERT INTO FERIADOS (COD, DESCRICAO, DIA, MES, ANO, FERIADO_FIXO) VALUES (2, 'Carnaval', 4, 3, 2025, 0)"));
    db.execute(QStringLiteral("INSERT INTO FERIADOS (COD, DESCRICAO, DIA, MES, ANO, FERIADO_FIXO) VALUES (3, 'Dia bissexto', 29, 2, NULL, 1)"));
    struct Caso {
        const char* data;
        const char* bloqueioConfig;
        bool pergunta;
        int resposta;     // mbNone: no question expected
        bool bloqueado;
    };
    // A holiday is blocked in three ways: the user answers No, the configuration flag is "S", or
    // the caller passes pergunta as false; the last two ask nothing. A Yes lets the day through.
    // An empty or impossible date such as 31/02 counts as no holiday.
    const Caso casos[] = {
        {"07/09/2024", "N", true, mbYes, false},
        {"07/09/2030", "N", true, mbNo, true},
        {"04/03/2025", "N", true, mbYes, false},
        {"04/03/2026", "N", true, mbNone, false},   // a movable holiday of another year
        {"05/09/2024", "N", true, mbNone, false},
        {"01/03/2025", "N", true, mbNone, false},   // no 29/02 that year: no error either
        {"07/09/2024", "S", true, mbNone, true},
        {"07/09/2024", "N", false, mbNone, true},
        {"", "N", true, mbNone, false},
        {"31/02/2024", "N", true, mbNone, false},
    };
    for (const Caso& c : casos) {
        // flag() only adds rows, so the previous case's setting has to go first.
        db.execute(QStringLiteral("DELETE FROM CONFIG_AUX"));
        flag(QStringLiteral("Bloq_Atend_Feriado"), QLatin1String(c.bloqueioConfig));
        dialogs->clear();
        // An answer is queued only when a question is expected, and the size check below then
        // catches both a missing and an unwanted dialog.
        if (c.resposta != mbNone) dialogs->answer(c.resposta);
        EXPECT_EQ(TFuncaoConfig::BloqueiaFeriado(QLatin1String(c.data), c.pergunta), c.bloqueado) << c.data;
        EXPECT_EQ(dialogs->shown.size(), c.resposta != mbNone ? 1 : 0) << c.data;
    }
    dialogs->clear();
    dialogs->answer(mbYes);
    // Works with the flag "N" left by the last case; with "S" the day would be blocked without a
    // dialog to inspect.
    TFuncaoConfig::BloqueiaFeriado(QStringLiteral("07/09/2024"), true);
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("07/09/2024 (Sábado) é Independência. Continuar ?"));
    EXPECT_EQ(dialogs->shown[0].icon, TMsgIcon::Question);
    EXPECT_EQ(dialogs->shown[0].defaultButton, mbNo);
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Morvexa"));
}

TEST_F(FuncaoConfigTest, DesenhaMarcaGridPintaAImagemDoValor)
{
    TClientDataSet ds(nullptr, QStringLiteral("cdsMarca"));
    ds.AddField(QStringLiteral("FLAG"), DbType::Varchar, 1);
    ds.CreateDataSet();
    for (const char* v : {"S", "N"}) {
        ds.Append();
        ds.SetValue(QStringLiteral("FLAG"), QLatin1String(v));
        ds.Post();
    }
    // Both pictures are brought to one pixel format because QImage comparison looks at the
    // contents, and the assertion that they differ keeps the row checks below meaningful.
    const QImage marcada = TFuncaoConfig::ImagemMarca(1).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage vazia = TFuncaoConfig::ImagemMarca(0).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_NE(marcada, vazia);
    // After the loop above the dataset stands on its last row, "N". Row 0 must still get the
    // marked picture, so the drawing has to use the row number passed in and not the current
    // record.
    for (int linha : {0, 1}) {
        QImage tela(40, 20, QImage::Format_ARGB32);
        tela.fill(Qt::red);
        QPainter p(&tela);
        p.setBrush(Qt::white);
        TFuncaoConfig::DesenhaMarcaGrid(&p, QRect(0, 0, 40, 20), 0, 1, QStringLiteral("S"), QStringLiteral("FLAG"), &ds, linha);
        p.end();
        // Cell filled with the brush, picture at the top, centred: 20 - 8 = 12.
        EXPECT_EQ(tela.pixelColor(0, 19), QColor(Qt::white));
        // The expected picture is painted over white as well, so any transparent pixels blend the
        // same way on both sides.
        QImage fundo(16, 16, QImage::Format_ARGB32);
        fundo.fill(Qt::white);
        QPainter q(&fundo);
        q.drawPixmap(0, 0, TFuncaoConfig::ImagemMarca(linha == 0 ? 1 : 0));
        q.end();
        EXPECT_EQ(tela.copy(12, 0, 16, 16), fundo) << linha;
    }
}

// ---------------------------------------------------------------- workstation and files

TEST_F(FuncaoConfigTest, AguardaConcorrenciaSoEsperaOAdministradorEComLimite)
{
    const QString arquivo = QDir(programFolder).filePath(QStringLiteral("Concorrencia.txt"));
    struct Caso {
        const char* usuario;
        const char* concorrencia;
        bool arquivo;
        bool interrompe;
    };
    // Three conditions must meet before there is a wait: user 1, the setting at "S" and the file
    // present. The first three cases each break one of them.
    const Caso casos[] = {
        {"1", "S", false, false},
        {"2", "S", true, false},
        {"1", "N", true, false},
        {"1", "S", true, true},
    };
    for (const Caso& c : casos) {
        db.execute(QStringLiteral("DELETE FROM CONFIG_AUX"));
        flag(QStringLiteral("Concorrencia"), QLatin1String(c.concorrencia));
        dmGeral->CodigoUsuario = QLatin1String(c.usuario);
        QFile::remove(arquivo);
        // The file stays empty; its presence is what counts. The local QFile closes at the end of
        // this block, before the helper runs.
        if (c.arquivo) {
            QFile f(arquivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        dialogs->clear();
        if (c.interrompe) {
            // With a limit of 0 the helper gives up while the file is still there, so the test
            // ends without anyone removing it.
            EXPECT_THROW(TFuncaoConfig::AguardaConcorrencia(0), EAbort);
            EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Concorrencia.txt"))) << dialogs->lastText().toStdString();
        } else {
            EXPECT_NO_THROW(TFuncaoConfig::AguardaConcorrencia(0));
            EXPECT_TRUE(dialogs->shown.isEmpty());
        }
        // Checked after both outcomes, so a wait cursor must be taken back even when the call ends
        // by exception.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(FuncaoConfigTest, MaquinaDesenvolvimentoPeloNomeDoComputador)
{
    const QString nome = QSysInfo::machineHostName();
    // The fragments below are cut from the host name, so the matching cases need it to have some
    // text.
    ASSERT_FALSE(nome.isEmpty());
    struct Caso {
        QString fragmentos;
        bool esperado;
    };
    // Fragments may be separated by semicolon or comma, with blanks around them. One match is
    // enough, any part of the name will do, and case is ignored, hence the lower-case and
    // upper-case forms. An empty setting matches nothing.
    const Caso casos[] = {
        {QString(), false},
        {QStringLiteral("nao-existe-aqui"), false},
        {QStringLiteral("nao-existe-aqui; ") + nome.left(3).toLower(), true},
        {QStringLiteral(" , ") + nome.toUpper(), true},
    };
    for (const Caso& c : casos) {
        ASSERT_TRUE(TConfigLocal::SetValue(QStringLiteral("maquinas_desenvolvimento"), c.fragmentos));
        EXPECT_EQ(TFuncaoConfig::MaquinaDesenvolvimento(), c.esperado) << c.fragmentos.toStdString();
    }
}

TEST_F(FuncaoConfigTest, ApagaBackupsAntigosMantemOsMaisNovosPelaData)
{
    const QString pasta = dir->path() + QStringLiteral("/Backup");
    QDir().mkpath(pasta);
    // Names run against the dates, so the listing order is not the age.
    const QDateTime base(QDate(2024, 1, 1), QTime(3, 0));
    // File 00 is the newest and 24 the oldest, one day apart; odd numbers also get ".zip", so
    // plain and zipped backups are counted together.
    for (int i = 0; i < 25; ++i) {
        const QString nome = QStringLiteral("%1/MORVEXA_%2.fbk%3").arg(pasta).arg(i, 2, 10, QLatin1Char('0')).arg(i % 2 ? QStringLiteral(".zip") : QString());
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        // The byte must be written out before the date is set; otherwise the pending write at
        // closing would change the modification time again.
        f.flush();
        ASSERT_TRUE(f.setFileTime(base.addDays(-i), QFileDevice::FileModificationTime));
    }
    // This file is newer than all the backups, yet it must neither be deleted nor take one of the
    // five places.
    QFile outro(pasta + QStringLiteral("/leia.txt"));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.close();

    TFuncaoConfig::ApagaBackupsAntigos(pasta, 5);
    QStringList restam = QDir(pasta).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(restam, (QStringList{QStringLiteral("MORVEXA_00.fbk"), QStringLiteral("MORVEXA_01.fbk.zip"),
                                   QStringLiteral("MORVEXA_02.fbk"), QStringLiteral("MORVEXA_03.fbk.zip"),
                                   QStringLiteral("MORVEXA_04.fbk"), QStringLiteral("leia.txt")}));
    // A second run finds just five backups and deletes nothing: five of them and leia.txt make 6.
    TFuncaoConfig::ApagaBackupsAntigos(pasta, 5);
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files, QDir::Name).size(), 6);
}

#include "FuncaoConfigTest.moc"
