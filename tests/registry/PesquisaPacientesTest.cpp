// The patient search: conditions of its kinds and choices, the caller's
// one-call condition, the count, the choice and the result left readable.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPesquisaPacientes.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// One patient as the register will hold him. SetUp turns a null ativo or cpf, a bairro of 0 and a
// negative idade into database nulls, so these stand for missing values and not for empty text or
// zero.
struct Pac {
    qint64 cod;
    const char* nome;
    const char* mae;
    int idade;          // whole years, -1 without birth date
    const char* sexo;
    const char* ativo;  // nullptr: empty
    const char* cpf;
    qint64 bairro;
};

// Ages are counted by the search as days since birth over 365.
QDate nascimento(int idade) { return QDate::currentDate().addDays(-(qint64(idade) * 365 + 10)); }

// The expected lists in the tests are worked out from these rows, so a change here reaches most of
// them. MAR starts three active names, lies inside two more and inside one inactive name. Ages 20,
// 60 and 61 sit on and just past the band limits: 60 becomes 60 * 365 + 10 = 21910 days, still 60
// in whole years. A null ativo counts as active.
const Pac kPacientes[] = {
    {1, "MARIA DA SILVA", "ANA SILVA", 30, "F", "S", "11111111111", 1},
    {2, "JOSE MARIA SOUZA", "JOANA SOUZA", 15, "M", nullptr, "22222222222", 2},
    {3, "MARCOS D'AVILA", "RITA D'AVILA", 70, "M", "S", "33333333333", 1},
    {4, "ANTONIO MARQUES", "MARIA MARQUES", 20, "M", "N", "44444444444", 0},
    {5, "MARTA ROCHA", "LUCIA ROCHA", 60, "F", "S", nullptr, 2},
    {6, "CARLA MARIANO", "JULIA MARIANO", 61, "F", "S", "12345678901", 0},
};

// Column 1 holds the name. Rows are taken as the model shows them, so comparing with a list checks
// the order as well as the members.
QStringList nomes(TfrmPesquisaPacientes& w)
{
    QStringList r;
    for (int i = 0; i < w.dsPesqPac->rowCount(); ++i) r << w.dsPesqPac->index(i, 1).data().toString();
    return r;
}

// Rows can still be loading when the click returns, so events are processed until the dialog says
// the load is complete. After 60 seconds it gives up without failing by itself; the comparison
// that follows then shows which rows are missing.
void aguarda(TfrmPesquisaPacientes& w)
{
    const QDeadlineTimer limite(60000);
    while (!w.CargaCompleta() && !limite.hasExpired()) QCoreApplication::processEvents();
}

} // namespace

// Fixture for the search dialog. SetUp fills districts and patients and creates one form that
// lives through the whole test. A test passes its steps to pesquisa, which hangs them on the
// static hook AoExibir and calls Pesquisa; the steps run while the dialog is shown, and the chosen
// code comes back afterwards. Since the same form serves several calls, the tests also see which
// settings outlast a call and which fall back.
class PesquisaPacientesTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        db.execute(QStringLiteral("insert into bairros (codi_bairros, nome_bairros) values (1, 'CENTRO')"));
        db.execute(QStringLiteral("insert into bairros (codi_bairros, nome_bairros) values (2, 'VILA NOVA')"));
        for (const Pac& p : kPacientes)
            db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, nmae_pacientes, "
                                      "nasc_pacientes, sexo_pacientes, ativo, cpf, codi_bairros) "
                                      "values (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {p.cod, QString::fromUtf8(p.nome), QString::fromUtf8(p.mae),
                        p.idade < 0 ? QVariant() : QVariant(nascimento(p.idade)), QString::fromLatin1(p.sexo),
                        p.ativo ? QVariant(QString::fromLatin1(p.ativo)) : QVariant(),
                        p.cpf ? QVariant(QString::fromLatin1(p.cpf)) : QVariant(),
                        p.bairro ? QVariant(p.bairro) : QVariant()});
        form = new TfrmPesquisaPacientes;
    }
    void TearDown() override
    {
        // The hook is static and would outlive the test, while the function in it may refer to
        // locals of a finished call. It is emptied before the form goes.
        TfrmPesquisaPacientes::AoExibir = nullptr;
        delete form;
        ShellTest::TearDown();
    }

    // One call of the search; acao runs inside the shown dialog.
    QString pesquisa(const std::function<void(TfrmPesquisaPacientes&)>& acao)
    {
        // Without this flag a dialog that never reached the hook would skip every expectation
        // inside acao and the test would still pass.
        bool exibiu = false;
        TfrmPesquisaPacientes::AoExibir = [&](TfrmPesquisaPacientes& w) {
            exibiu = true;
            acao(w);
        };
        // Starts with a value no patient has, so an empty result proves that Pesquisa cleared the
        // code itself when nothing was chosen.
        QString codigo = QStringLiteral("lixo");
        form->Pesquisa(codigo);
        EXPECT_TRUE(exibiu);
        return codigo;
    }
    // Searches with the text of the text box and returns the names found.
    static QStringList consulta(TfrmPesquisaPacientes& w, const QString& texto)
    {
        // Replaces the whole text and leaves kind, status and initials as they were, so conditions
        // set earlier in the same call still apply. Kinds typed in the masked box, such as CPF,
        // cannot go through here.
        w.edtValor->setText(texto);
        w.btnConsultarClick();
        aguarda(w);
        return nomes(w);
    }

    // Owned by the fixture: made at the end of SetUp and deleted in TearDown, before the base
    // class closes down.
    TfrmPesquisaPacientes* form = nullptr;
};

TEST_F(PesquisaPacientesTest, InitialsFindNamesStartingWithTheTextOtherwiseContainingIt)
{
    pesquisa([](TfrmPesquisaPacientes& w) {
        EXPECT_EQ(w.Status(), TfrmPesquisaPacientes::stAtivo);
        EXPECT_FALSE(w.chkIniciais->isChecked());   // Pesq_NomePaciente is not "S"
        w.chkIniciais->setChecked(true);
        // MARCOS comes before MARIA because C sorts before I: the list checks the order by name
        // too.
        EXPECT_EQ(consulta(w, QStringLiteral("MAR")), (QStringList{"MARCOS D'AVILA", "MARIA DA SILVA", "MARTA ROCHA"}));
        EXPECT_EQ(w.edtReg->text(), QStringLiteral("3 pacientes"));
        w.chkIniciais->setChecked(false);
        // inactive ANTONIO MARQUES is left out by the status "Ativo"
        EXPECT_EQ(consulta(w, QStringLiteral("MAR")),
                  (QStringList{"CARLA MARIANO", "JOSE MARIA SOUZA", "MARCOS D'AVILA", "MARIA DA SILVA", "MARTA ROCHA"}));
        // Two names more than with initials: CARLA MARIANO and JOSE MARIA SOUZA have MAR only
        // inside.
        EXPECT_EQ(w.edtReg->text(), QStringLiteral("5 pacientes"));
        // a quote in the text is only text
        EXPECT_EQ(consulta(w, QStringLiteral("D'AVILA")), QStringList{"MARCOS D'AVILA"});
        // Taken as part of the statement this text would be true for any row; taken as a value it
        // matches no name, hence the empty list.
        EXPECT_EQ(consulta(w, QStringLiteral("X' OR '1'='1")), QStringList());
        EXPECT_EQ(w.edtReg->text(), QStringLiteral("0 pacientes"));
        // an empty name lists everybody of the status, by name
        EXPECT_EQ(consulta(w, QString()).size(), 5);
    });
}

// The three choices narrow one another, and the text stays empty so that they alone decide the
// result. All cases run in one dialog, so each must set all three or it would inherit the choice
// of the case before.
TEST_F(PesquisaPacientesTest, StatusSexAndAgeBandCombine)
{
    struct Caso {
        int status, sexo, idade;
        QStringList esperado;
    };
    // The bands share their limits. ANTONIO, 20, is expected as adolescent and as adult; MARTA,
    // 60, as adult and as elderly; CARLA, 61, only as elderly. JOSE at 15 and MARCOS at 70 fall
    // outside the adult band.
    const Caso casos[] = {
        {TfrmPesquisaPacientes::stTodos, TfrmPesquisaPacientes::sxAmbos, TfrmPesquisaPacientes::idTodos,
         {"ANTONIO MARQUES", "CARLA MARIANO", "JOSE MARIA SOUZA", "MARCOS D'AVILA", "MARIA DA SILVA", "MARTA ROCHA"}},
        {TfrmPesquisaPacientes::stInativo, TfrmPesquisaPacientes::sxAmbos, TfrmPesquisaPacientes::idTodos,
         {"ANTONIO MARQUES"}},
        {TfrmPesquisaPacientes::stAtivo, TfrmPesquisaPacientes::sxFeminino, TfrmPesquisaPacientes::idTodos,
         {"CARLA MARIANO", "MARIA DA SILVA", "MARTA ROCHA"}},
        {TfrmPesquisaPacientes::stTodos, TfrmPesquisaPacientes::sxMasculino, TfrmPesquisaPacientes::idAdulto,
         {"ANTONIO MARQUES"}},
        // bands 20 and 60 (the parameters are 0): adult 20 to 60 inclusive
        {TfrmPesquisaPacientes::stTodos, TfrmPesquisaPacientes::sxAmbos, TfrmPesquisaPacientes::idAdulto,
         {"ANTONIO MARQUES", "MARIA DA SILVA", "MARTA ROCHA"}},
        {TfrmPesquisaPacientes::stTodos, TfrmPesquisaPacientes::sxAmbos, TfrmPesquisaPacientes::idAdolescente,
         {"ANTONIO MARQUES", "JOSE MARIA SOUZA"}},
        {TfrmPesquisaPacientes::stAtivo, TfrmPesquisaPacientes::sxFeminino, TfrmPesquisaPacientes::idIdoso,
         {"CARLA MARIANO", "MARTA ROCHA"}},
    };
    pesquisa([&](TfrmPesquisaPacientes& w) {
        // The hint is made from the limits in use, so it confirms the 20 and 60 on which the cases
        // below rest.
        EXPECT_EQ(w.rgIdade->toolTip(), QStringLiteral("Entre 20 e 60 anos"));
        for (const Caso& c : casos) {
            w.DefineStatus(c.status);
            w.DefineSexo(c.sexo);
            w.DefineFaixaIdade(c.idade);
            EXPECT_EQ(consulta(w, QString()), c.esperado) << c.status << " " << c.sexo << " " << c.idade;
        }
        // choosing a sex runs the search at once
        w.DefineStatus(TfrmPesquisaPacientes::stTodos);
        w.DefineFaixaIdade(TfrmPesquisaPacientes::idTodos);
        // click() sends the signal a user's click sends. The text box is still empty from the last
        // case, so the search it starts lists all the men, the inactive one included.
        w.grpSexo->button(TfrmPesquisaPacientes::sxMasculino)->click();
        aguarda(w);
        EXPECT_EQ(nomes(w), (QStringList{"ANTONIO MARQUES", "JOSE MARIA SOUZA", "MARCOS D'AVILA"}));
    });
}

TEST_F(PesquisaPacientesTest, CallersConditionAndAllStatusLastOneCall)
{
    form->FiltroAdicional = TfrmPesquisaPacientes::FiltroSexo(QLatin1Char('F'));
    form->TodosStatus = true;
    pesquisa([](TfrmPesquisaPacientes& w) {
        EXPECT_EQ(w.Status(), TfrmPesquisaPacientes::stTodos);
        // ANTONIO MARQUES passes the status and the text but not the sex condition, which is
        // joined to what the user types.
        EXPECT_EQ(consulta(w, QStringLiteral("MAR")), (QStringList{"CARLA MARIANO", "MARIA DA SILVA", "MARTA ROCHA"}));
    });
    // Both are read after the dialog has closed: Pesquisa itself puts them back, with no help from
    // the caller.
    EXPECT_TRUE(form->FiltroAdicional.isEmpty());
    EXPECT_FALSE(form->TodosStatus);
    pesquisa([](TfrmPesquisaPacientes& w) {
        EXPECT_EQ(w.Status(), TfrmPesquisaPacientes::stAtivo);
        // JOSE and MARCOS are back, so the condition on sex is gone from the query and not just
        // from the property.
        EXPECT_EQ(consulta(w, QStringLiteral("MAR")).size(), 5);
    });
    // the group condition of callers
    db.execute(QStringLiteral("insert into paciente_grupo (cod_paciente_grupo, cod_grupo, cod_paciente) values (1, 7, 3)"));
    // Patient 3 is the only one put in group 7, so an empty text brings him alone.
    form->FiltroAdicional = TfrmPesquisaPacientes::FiltroGrupo(7);
    pesquisa([](TfrmPesquisaPacientes& w) { EXPECT_EQ(consulta(w, QString()), QStringList{"MARCOS D'AVILA"}); });
    // A quote gives an empty condition, so it cannot break the SQL text that the condition is
    // added to.
    EXPECT_TRUE(TfrmPesquisaPacientes::FiltroSexo(QLatin1Char('\'')).isEmpty());
}

// Walks through several kinds in one dialog. Status is set to all once at the start and holds for
// each later kind, which is why inactive ANTONIO appears in some of the lists.
TEST_F(PesquisaPacientesTest, CpfBirthDateAndOtherKinds)
{
    pesquisa([](TfrmPesquisaPacientes& w) {
        w.DefineStatus(TfrmPesquisaPacientes::stTodos);
        w.DefineTipo(TfrmPesquisaPacientes::tpCPF);
        // isVisibleTo asks whether the box would show inside the dialog, whatever the state of the
        // dialog's own window. CPF swaps the free text box for the masked one; the second date box
        // belongs to the birth date kind.
        EXPECT_FALSE(w.edtValor->isVisibleTo(&w));
        EXPECT_TRUE(w.edtMascara->isVisibleTo(&w));
        EXPECT_FALSE(w.MskDataFinal->isVisibleTo(&w));
        // nothing typed: everybody, by CPF (an empty CPF first)
        w.btnConsultarClick();
        aguarda(w);
        EXPECT_EQ(nomes(w), (QStringList{"MARTA ROCHA", "MARIA DA SILVA", "CARLA MARIANO", "JOSE MARIA SOUZA",
                                         "MARCOS D'AVILA", "ANTONIO MARQUES"}));
        // The three digits lie inside 12345678901, so a CPF is found by any run of its digits and
        // not only by its start.
        w.edtMascara->setText(QStringLiteral("456"));
        w.btnConsultarClick();
        aguarda(w);
        EXPECT_EQ(nomes(w), QStringList{"CARLA MARIANO"});

        w.DefineTipo(TfrmPesquisaPacientes::tpNascimento);
        EXPECT_TRUE(w.MskDataFinal->isVisibleTo(&w));
        // The limits are exactly the birth dates of CARLA and MARIA, and both are expected, so the
        // period includes its two ends. The older patient has the earlier date, hence 61 for the
        // start and 30 for the end.
        const QDate de = nascimento(61), ate = nascimento(30);
        w.edtMascara->setText(de.toString(QStringLiteral("ddMMyyyy")));
        w.MskDataFinal->setText(ate.toString(QStringLiteral("ddMMyyyy")));
        w.btnConsultarClick();
        aguarda(w);
        EXPECT_EQ(nomes(w), (QStringList{"CARLA MARIANO", "MARTA ROCHA", "MARIA DA SILVA"}));
        // only the initial date: from it on
        w.MskDataFinal->clear();
        w.btnConsultarClick();
        aguarda(w);
        // MARCOS, 70, is the only one born before CARLA's date, so five of the six remain.
        EXPECT_EQ(nomes(w).size(), 5);

        w.DefineTipo(TfrmPesquisaPacientes::tpBairro);
        // Typed in small letters, the text still finds the district stored in capitals. Both
        // patients of district 2 are expected.
        EXPECT_EQ(consulta(w, QStringLiteral("vila")), (QStringList{"JOSE MARIA SOUZA", "MARTA ROCHA"}));
        w.DefineTipo(TfrmPesquisaPacientes::tpMae);
        EXPECT_EQ(consulta(w, QStringLiteral("MARQUES")), QStringList{"ANTONIO MARQUES"});
    });
}

TEST_F(PesquisaPacientesTest, InvalidBirthPeriodStopsWithTheMessage)
{
    // The message opens inside btnConsultarClick and waits there, so its answer has to be ready
    // before the search is called.
    dialogs->answerOk();
    pesquisa([](TfrmPesquisaPacientes& w) {
        w.DefineTipo(TfrmPesquisaPacientes::tpNascimento);
        w.edtMascara->setText(QStringLiteral("10102000"));
        w.MskDataFinal->setText(QStringLiteral("01012000"));
        w.btnConsultarClick();
        // The dataset was never opened: the period is checked before any query runs.
        EXPECT_FALSE(w.cdsPesqPac->Active());
    });
    EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("deve ser Menor que a Data Final")))
        << dialogs->lastText().toStdString();
}

// Covers how a choice is made and what is left after it. Callers get only the code from Pesquisa
// and read the other fields from cdsPesqPac, so the dataset must stay open on the chosen row once
// the dialog has closed.
TEST_F(PesquisaPacientesTest, ChoiceReturnsTheCodeAndLeavesTheRowReadable)
{
    const QString codigo = pesquisa([](TfrmPesquisaPacientes& w) {
        w.chkIniciais->setChecked(true);
        consulta(w, QStringLiteral("MAR"));
        // The rows are MARCOS, MARIA and MARTA with the first one current, so one step down
        // reaches MARIA, code 1. The mother's box must follow before Return makes the choice.
        QTest::keyClick(w.grdPesqPac, Qt::Key_Down);
        EXPECT_EQ(w.dbedtMae->text(), QStringLiteral("ANA SILVA"));
        QTest::keyClick(w.grdPesqPac, Qt::Key_Return);
    });
    EXPECT_EQ(codigo, QStringLiteral("1"));
    EXPECT_EQ(form->cdsPesqPac->FieldByName(QStringLiteral("NOME_PACIENTES"))->AsString(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(form->cdsPesqPac->FieldByName(QStringLiteral("NASC_PACIENTES"))->AsDate(), nascimento(30));
    // The typed text is cleared for the next call, while the row found stays readable.
    EXPECT_TRUE(form->edtValor->text().isEmpty());

    // Esc in the grid, or a dialog closed before any search: nothing chosen
    EXPECT_TRUE(pesquisa([](TfrmPesquisaPacientes& w) {
                    // Here a row is current when Esc is pressed, so the empty code comes from the
                    // cancel and not from an empty list.
                    consulta(w, QString());
                    QTest::keyClick(w.grdPesqPac, Qt::Key_Escape);
                }).isEmpty());
    // With no search made there is no row to take, and a double click must cope with that.
    EXPECT_TRUE(pesquisa([](TfrmPesquisaPacientes& w) { w.grdPesqPacDblClick(); }).isEmpty());

    // a letter typed in the grid starts a new name in the text box
    pesquisa([](TfrmPesquisaPacientes& w) {
        consulta(w, QString());
        // Sent without Shift, the key still has to appear as a capital J.
        QTest::keyClick(w.grdPesqPac, Qt::Key_J, Qt::NoModifier);
        EXPECT_EQ(w.edtValor->text(), QStringLiteral("J"));
    });
}

// The grid has a tall and a low form, and ten rows against nine is the step between them. Both are
// measured in one dialog, so the window is also seen shrinking back after it has grown.
TEST_F(PesquisaPacientesTest, HeightFollowsTheNumberOfRows)
{
    auto tr = db.startTransaction();
    // Four active patients make ten in all; without inactive ANTONIO there are nine.
    for (int i = 0; i < 4; ++i)
        tr->execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, ativo) values (?, ?, 'S')"),
                    {100 + i, QStringLiteral("ZULEICA %1").arg(i)});
    tr->commit();
    pesquisa([](TfrmPesquisaPacientes& w) {
        w.DefineStatus(TfrmPesquisaPacientes::stTodos);
        EXPECT_EQ(consulta(w, QString()).size(), 10);
        // Ten rows: grid 311, window 311 + 195; nine: grid 150, window 345;
        // every box under and above the grid stays whole in the window.
        EXPECT_EQ(w.grdPesqPac->height(), 311);
        // The window is the grid plus a fixed 195 for the rest: 311 + 195 = 506 here and 150 + 195
        // = 345 below. A box added outside the grid changes both sums.
        EXPECT_EQ(w.height(), 506) << "grid " << w.grdPesqPac->geometry().top() << "-" << w.grdPesqPac->geometry().bottom()
                                   << ", boxes " << w.dbedtMae->geometry().top() << "-"
                                   << w.dbedtProntuario->geometry().bottom();
        w.DefineStatus(TfrmPesquisaPacientes::stAtivo);
        EXPECT_EQ(consulta(w, QString()).size(), 9);
        EXPECT_EQ(w.grdPesqPac->height(), 150);
        EXPECT_EQ(w.height(), 345);
        for (QWidget* c : {static_cast<QWidget*>(w.dbedtMae), static_cast<QWidget*>(w.dbedtProntuario),
                           static_cast<QWidget*>(w.edtValor)}) {
            // geometry() is relative to the parent widget, so it is moved into the dialog's
            // coordinates before it is compared with the dialog's rectangle.
            EXPECT_TRUE(w.rect().contains(c->geometry().translated(c->parentWidget()->mapTo(&w, QPoint(0, 0)))))
                << c->objectName().toStdString();
            // Being inside the window is not enough: a box squeezed below its size hint would cut
            // its text.
            EXPECT_GE(c->height(), c->sizeHint().height()) << c->objectName().toStdString();
        }
        EXPECT_GT(w.dbedtMae->geometry().top(), w.grdPesqPac->geometry().bottom());
    });
}

// Other windows depend on two strings, the object name and the method name, which the compiler
// does not check. Renaming either one breaks them at run time only, and this test is what notices.
TEST_F(PesquisaPacientesTest, FoundByNameFromOtherWindows)
{
    // The users register and others find the dialog by its name.
    QWidget* achado = nullptr;
    // topLevelWidgets also returns hidden windows, so the form is found though it has not been
    // shown yet.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmPesquisaPacientes")) achado = w;
    ASSERT_NE(achado, nullptr);
    // The hook is set directly because the call goes through the method's name and not through
    // pesquisa. TearDown empties it.
    TfrmPesquisaPacientes::AoExibir = [](TfrmPesquisaPacientes& w) {
        consulta(w, QStringLiteral("MARTA"));
        w.grdPesqPacDblClick();
    };
    QString codigo;
    // The code comes back through a reference, so the call has to be direct, finished when
    // invokeMethod returns. It returns false when no invokable Pesquisa takes exactly a QString&.
    ASSERT_TRUE(QMetaObject::invokeMethod(achado, "Pesquisa", Qt::DirectConnection, Q_ARG(QString&, codigo)));
    EXPECT_EQ(codigo, QStringLiteral("5"));
}

// Tests the length limit of each kind from both sides: a value as long as the column must find the
// patient, and one character more must bring the message with the limit. If a column is widened,
// the values here and the limits in the table have to change together.
TEST_F(PesquisaPacientesTest, EveryKindTakesAValueOfItsColumnsFullLengthAndRefusesALongerOne)
{
    // One patient whose every searched column is full.
    const QString nome = QStringLiteral("LONGUISSIMO ") + QString(58, QLatin1Char('N'));   // 70
    const QString mae = QStringLiteral("MAE ") + QString(66, QLatin1Char('M'));            // 70
    const QString bairro = QStringLiteral("BAIRRO ") + QString(43, QLatin1Char('B'));      // 50
    // 20 and 30 characters, 50 together. The two phones differ in their digits, so a match that
    // runs over from one to the other can be told from a match in one of them.
    const QString fone = QString(20, QLatin1Char('4')), fone2 = QStringLiteral("9") + QString(29, QLatin1Char('8'));
    const QString nsus = QStringLiteral("7000000000000150");                               // 16 (a CNS has 15)
    // The identity has 11 characters and the record number 2 + 28 = 30, the limits expected below.
    const QString rg = QStringLiteral("MG-12345678"), pront = QStringLiteral("PR") + QString(28, QLatin1Char('7'));
    db.execute(QStringLiteral("insert into bairros (codi_bairros, nome_bairros) values (3, ?)"), {bairro});
    db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, nmae_pacientes, ativo, cpf, nsus, "
                              "rgid_pacientes, matric, fone_pacientes, fone2, codi_bairros) "
                              "values (50, ?, ?, 'S', '98765432100', ?, ?, ?, ?, ?, 3)"),
               {nome, mae, nsus, rg, pront, fone, fone2});
    // One search: the kind, whether only initials count, the text typed and what should come of
    // it.
    struct Caso {
        int tipo;
        bool iniciais;
        QString valor;
        int limite;   // 0: found; else the longest value the kind takes
    };
    // The phone cases show that both numbers are searched as one text: fone + fone2, 50
    // characters, is found and 51 are refused. The name is tried with and without initials, since
    // the two build different patterns and both must have room for 70 characters. CPF has no case
    // that is too long.
    const Caso casos[] = {
        {TfrmPesquisaPacientes::tpNome, true, nome, 0},
        {TfrmPesquisaPacientes::tpNome, false, nome, 0},
        {TfrmPesquisaPacientes::tpNome, true, nome + QLatin1Char('N'), 70},
        {TfrmPesquisaPacientes::tpNome, false, nome + QLatin1Char('N'), 70},
        {TfrmPesquisaPacientes::tpMae, false, mae, 0},
        {TfrmPesquisaPacientes::tpMae, true, mae + QLatin1Char('M'), 70},
        {TfrmPesquisaPacientes::tpCPF, false, QStringLiteral("98765432100"), 0},
        {TfrmPesquisaPacientes::tpCPF, false, QStringLiteral("8765432100"), 0},
        {TfrmPesquisaPacientes::tpFone, false, fone + fone2, 0},
        {TfrmPesquisaPacientes::tpFone, false, fone2, 0},
        {TfrmPesquisaPacientes::tpFone, false, fone + fone2 + QLatin1Char('8'), 50},
        {TfrmPesquisaPacientes::tpCartaoSUS, false, nsus, 0},
        {TfrmPesquisaPacientes::tpCartaoSUS, false, nsus.left(15), 0},
        {TfrmPesquisaPacientes::tpCartaoSUS, false, nsus + QLatin1Char('0'), 16},
        {TfrmPesquisaPacientes::tpBairro, true, bairro, 0},
        {TfrmPesquisaPacientes::tpBairro, false, bairro + QLatin1Char('B'), 50},
        {TfrmPesquisaPacientes::tpIdentidade, false, rg, 0},
        {TfrmPesquisaPacientes::tpIdentidade, false, rg + QLatin1Char('9'), 11},
        {TfrmPesquisaPacientes::tpProntuario, false, pront, 0},
        {TfrmPesquisaPacientes::tpProntuario, false, pront + QLatin1Char('7'), 30},
    };
    pesquisa([&](TfrmPesquisaPacientes& w) {
        for (const Caso& c : casos) {
            const std::string rotulo = QStringLiteral("kind %1, %2 characters").arg(c.tipo).arg(c.valor.size()).toStdString();
            // Dialogs of earlier cases are forgotten, so an empty list of texts speaks for this
            // case alone.
            dialogs->clear();
            w.DefineTipo(c.tipo);
            w.chkIniciais->setChecked(c.iniciais);
            // The CPF kind reads the masked box; a value put in the other one would not be
            // searched for.
            if (c.tipo == TfrmPesquisaPacientes::tpCPF) w.edtMascara->setText(c.valor);
            else w.edtValor->setText(c.valor);
            // A value longer than its parameter can make the database raise an error. The click
            // must answer with a message instead of letting that through.
            EXPECT_NO_THROW(w.btnConsultarClick()) << rotulo;
            aguarda(w);
            // Found means exactly this one patient and no message at all. For a refused value only
            // the message is checked, not the rows left in the grid.
            if (c.limite == 0) {
                EXPECT_EQ(nomes(w), QStringList{nome}) << rotulo;
                EXPECT_TRUE(dialogs->texts().isEmpty()) << rotulo;
            } else {
                EXPECT_TRUE(dialogs->lastText().contains(QStringLiteral("tem no máximo %1").arg(c.limite)))
                    << rotulo << ": " << dialogs->lastText().toStdString();
            }
        }
    });
}

// A card, identity or record number typed whole may be looked up by the
// indexes, but the patients found and their order are always those of
// "contains the text": compared here with that pattern run as it stands.
TEST_F(PesquisaPacientesTest, WholeValuesFindExactlyWhatContainingThemFinds)
{
    // The card that the rows below vary by one character at a time.
    const QString cns = QStringLiteral("700000000012345");   // a card: 15 digits
    struct Cartao {
        qint64 cod;
        QString nsus;
    };
    // Equality on the column would find only row 60. The text is also contained in rows such as
    // 61, 62 and 64, which a lookup by whole value or by its start alone can miss.
    const Cartao cartoes[] = {
        {60, cns},                                    // the card itself
        {61, QStringLiteral("9") + cns},              // one character before it
        {62, cns + QStringLiteral("1")},              // one after it
        {63, cns + QStringLiteral(" ")},              // a blank after it
        {64, QStringLiteral(" ") + cns},              // a blank before it
        {65, cns.left(14)},                           // one digit short
        {66, QStringLiteral("9") + cns.left(14) + QStringLiteral("4")},   // a near miss
        {67, QStringLiteral("70000000001234%")},      // a wildcard stored as text
        {68, QStringLiteral("7000000000123456")},     // its start is the card
        {69, QStringLiteral("8700000000012345")},
    };
    auto tr = db.startTransaction();
    // The identity gets the first 11 characters, the most its kind takes. Many rows therefore
    // share 70000000001, which gives the equal values that the ordering below has to deal with.
    for (const Cartao& c : cartoes)
        tr->execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, ativo, nsus, rgid_pacientes, matric) "
                                   "values (?, ?, 'S', ?, ?, ?)"),
                    {c.cod, QStringLiteral("CARTAO %1").arg(c.cod), c.nsus, c.nsus.left(11), c.nsus});
    tr->commit();
    struct Caso {
        int tipo;
        const char* coluna;
        QString valor;
    };
    // The underscore and percent cases are as long as real numbers but act as wildcards in LIKE:
    // 70000000001234_ also finds the card ending in 5, where equality would find nothing. The
    // value ending in a blank needs that blank kept, since only row 63 has it after the digits.
    const Caso casos[] = {
        {TfrmPesquisaPacientes::tpCartaoSUS, "nsus", cns},
        {TfrmPesquisaPacientes::tpCartaoSUS, "nsus", QStringLiteral("70000000001234_")},
        {TfrmPesquisaPacientes::tpCartaoSUS, "nsus", QStringLiteral("70000000001234%")},
        {TfrmPesquisaPacientes::tpCartaoSUS, "nsus", QStringLiteral("0000000012345 ")},
        {TfrmPesquisaPacientes::tpCartaoSUS, "nsus", QStringLiteral("7000000000123456")},
        {TfrmPesquisaPacientes::tpCartaoSUS, "nsus", QStringLiteral("700000000012345_")},
        {TfrmPesquisaPacientes::tpCartaoSUS, "nsus", QStringLiteral("00000001234")},
        {TfrmPesquisaPacientes::tpIdentidade, "rgid_pacientes", QStringLiteral("7000000000_")},
        {TfrmPesquisaPacientes::tpIdentidade, "rgid_pacientes", QStringLiteral("70000000001")},
    };
    pesquisa([&](TfrmPesquisaPacientes& w) {
        for (const Caso& c : casos) {
            QStringList esperado;
            // The reference result: the plain pattern with the same active status the dialog
            // starts with. Ordering by code within equal values makes the list repeatable.
            for (const auto& l : db.select(QStringLiteral("select nome_pacientes from pacientes where (ativo is null or ativo = 'S') "
                                                          "and %1 like cast(? as varchar(40)) order by %1, codi_pacientes")
                                               .arg(QLatin1String(c.coluna)),
                                           {QLatin1Char('%') + c.valor + QLatin1Char('%')}))
                esperado << l.value(0).toString();
            w.DefineTipo(c.tipo);
            QStringList achados = consulta(w, c.valor);
            // Equal values may come in any order: compared by code within them.
            QStringList ordenados;
            {
                QString sql;
                QVariantList parametros;
                // MontaSQL hands over the statement and parameters for what is now in the boxes,
                // so it must be called after consulta has set them.
                ASSERT_TRUE(w.MontaSQL(sql, parametros));
                // The dialog's own ordering is cut off at the first " order by " and the rest
                // wrapped in a query that orders by code as well. This works as long as that text
                // does not occur earlier in the statement and the column is among those selected.
                for (const auto& l : db.select(QStringLiteral("select nome_pacientes from (") + sql.section(QStringLiteral(" order by "), 0, 0)
                                                   + QStringLiteral(") order by %1, codi_pacientes").arg(QLatin1String(c.coluna)),
                                               parametros))
                    ordenados << l.value(0).toString();
            }
            const std::string rotulo = (QLatin1String(c.coluna) + QStringLiteral(" ") + c.valor).toStdString();
            // Two checks share the work: this one compares the statement's rows in a fixed order,
            // and the sorted lists below compare what the grid really showed.
            EXPECT_EQ(ordenados, esperado) << rotulo;
            EXPECT_EQ(achados.size(), esperado.size()) << rotulo;
            std::sort(achados.begin(), achados.end());
            std::sort(esperado.begin(), esperado.end());
            EXPECT_EQ(achados, esperado) << rotulo;
        }
    });
}

// A part of a card or a CPF is found wherever it lies in the value: the rows
// and their order (equal values included) are those of the pattern alone,
// and the register is not read whole for them.
TEST_F(PesquisaPacientesTest, PartsOfCardAndCpfFindThePatternsRowsInItsOrder)
{
    const QString parte = QStringLiteral("4711");
    // The part (with one more digit in front, as typed) at every place of a
    // CPF (11) and of a card (16), repeated values in an order other than
    // the codes', near misses and values too short for it.
    QStringList cpfs, cartoes;
    // The search text is 94711; some cases below add a digit around it or leave out its leading 9.
    const QString x = QStringLiteral("9") + parte;   // the five digits typed
    // Moves the text through all places of an 11-digit value: p runs from 0 to 6, giving
    // 94711111111 first and 00000094711 last, seven values in all. The filler differs before and
    // after, so longer parts match at some places only.
    for (int p = 0; p + x.size() <= 11; ++p) cpfs << QString(p, QLatin1Char('0')) + x + QString(11 - p - x.size(), QLatin1Char('1'));
    // The same for 16 characters: p runs from 0 to 11, twelve values, and the 15-character card
    // added next makes thirteen.
    for (int p = 0; p + x.size() <= 16; ++p)
        cartoes << QString(p, QLatin1Char('2')) + x + QString(16 - p - x.size(), QLatin1Char('3'));
    cartoes << QStringLiteral("7") + x + QStringLiteral("000000000");  // 15 characters
    // None of these contains 94711: a wrong last digit, a blank in the middle, or too few
    // characters. The empty one is stored as null.
    const QStringList quase = {QStringLiteral("94710"), QStringLiteral("0947011111"), QStringLiteral("9471"),
                               QStringLiteral("00094 711111"), QStringLiteral("3947"), QString()};
    auto tr = db.startTransaction();
    qint64 cod = 500;
    // Every third code gets no district and the others get 1 or 2, so a join that dropped patients
    // without district would lose rows here.
    auto insere = [&](qint64 c, const QString& cpf, const QString& nsus, const char* ativo) {
        tr->execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, ativo, cpf, nsus, codi_bairros) "
                                   "values (?, ?, ?, ?, ?, ?)"),
                    {c, QStringLiteral("PARTE %1").arg(c), QString::fromLatin1(ativo), cpf.isEmpty() ? QVariant() : QVariant(cpf),
                     nsus.isEmpty() ? QVariant() : QVariant(nsus), c % 3 == 0 ? QVariant() : QVariant(c % 2 + 1)});
    };
    // Thirteen rounds over seven CPFs, so values repeat: rounds 0 and 7 share a CPF under codes
    // 500 and 479. The three series of codes, down from 500, down from 499 and up from 600, do not
    // meet, nor do they reach the 900s used for the near misses.
    for (int i = 0; i < std::max(cpfs.size(), cartoes.size()); ++i) {
        // Codes going down, then up: equal values come in both orders.
        const QString cpf = cpfs.value(i % cpfs.size()), nsus = cartoes.value(i % cartoes.size());
        insere(cod - 3 * i, cpf, nsus, "S");
        // Rounds 3, 7 and 11 are inactive, so the two statuses tried below have different results.
        insere(cod + 100 + i, cpf, nsus, i % 4 == 3 ? "N" : "S");
        insere(cod - 3 * i - 1, cpfs.value((i + 3) % cpfs.size()), cartoes.value((i + 5) % cartoes.size()), "S");
    }
    for (int i = 0; i < quase.size(); ++i) insere(900 + i, quase[i].left(11), quase[i], "S");
    tr->commit();

    struct Caso {
        int tipo;
        const char* coluna;
        QString valor;
    };
    const Caso casos[] = {
        {TfrmPesquisaPacientes::tpCPF, "cpf", x},
        {TfrmPesquisaPacientes::tpCPF, "cpf", x + QStringLiteral("1")},
        {TfrmPesquisaPacientes::tpCPF, "cpf", QStringLiteral("0") + x + QStringLiteral("1")},
        {TfrmPesquisaPacientes::tpCPF, "cpf", QStringLiteral("47111")},
        {TfrmPesquisaPacientes::tpCartaoSUS, "nsus", x},
        {TfrmPesquisaPacientes::tpCartaoSUS, "nsus", QStringLiteral("2") + x},
        {TfrmPesquisaPacientes::tpCartaoSUS, "nsus", x + QStringLiteral("33")},
        {TfrmPesquisaPacientes::tpCartaoSUS, "nsus", QStringLiteral("7") + x + QStringLiteral("000")},
        {TfrmPesquisaPacientes::tpCartaoSUS, "nsus", QStringLiteral("47113")},
    };
    // One dialog call for each status, with the status set inside it, since a new call starts from
    // active again.
    for (int status : {int(TfrmPesquisaPacientes::stAtivo), int(TfrmPesquisaPacientes::stTodos)})
        pesquisa([&](TfrmPesquisaPacientes& w) {
            w.DefineStatus(status);
            for (const Caso& c : casos) {
                const std::string rotulo = (QLatin1String(c.coluna) + QStringLiteral(" ") + c.valor).toStdString();
                // The search as the pattern alone writes it, read in the
                // column's index (equal values in the register's order).
                const QString simples =
                    QStringLiteral("Select codi_pacientes from pacientes p   left join bairros b on p.codi_bairros = "
                                   "b.codi_bairros where 0=0 %2 and %1 like cast(? as varchar(18)) order by %1")
                        .arg(QLatin1String(c.coluna),
                             status == TfrmPesquisaPacientes::stAtivo ? QStringLiteral(" and (ativo is null or ativo = 'S')")
                                                                      : QString());
                {
                    auto leitura = db.startReadTransaction();
                    // The reference counts only if it is read in the order of the column's index,
                    // because then equal values come in the register's order. With a sort instead,
                    // their order would prove nothing. The block closes this transaction before
                    // the select.
                    ASSERT_TRUE(DbStatement(*leitura, simples).plan().contains(QStringLiteral("P ORDER")));
                }
                QStringList esperado;
                for (const auto& l : db.select(simples, {QLatin1Char('%') + c.valor + QLatin1Char('%')}))
                    esperado << l.value(0).toString();
                // At least two rows are needed for an order to be compared, and an empty reference
                // would match an empty search.
                ASSERT_GT(esperado.size(), 1) << rotulo;
                w.DefineTipo(c.tipo);
                if (c.tipo == TfrmPesquisaPacientes::tpCPF) w.edtMascara->setText(c.valor);
                else w.edtValor->setText(c.valor);
                w.btnConsultarClick();
                aguarda(w);
                QStringList achados;
                // Codes are compared, not names, because the order among equal values is what
                // matters here.
                for (int i = 0; i < w.dsPesqPac->rowCount(); ++i) achados << w.dsPesqPac->index(i, 0).data().toString();
                EXPECT_EQ(achados.join(QLatin1Char(' ')).toStdString(), esperado.join(QLatin1Char(' ')).toStdString()) << rotulo;
                QString sql;
                QVariantList parametros;
                ASSERT_TRUE(w.MontaSQL(sql, parametros));
                auto leitura = db.startReadTransaction();
                // The plan is read for the statement the dialog builds, with its white space
                // evened out so that a line break cannot hide the words looked for.
                const QString plano = DbStatement(*leitura, sql).plan().simplified();
                // P is the patients table's alias, and NATURAL in the plan means reading it from
                // end to end, which the search must avoid.
                EXPECT_FALSE(plano.contains(QStringLiteral("P NATURAL"))) << rotulo << " " << plano.toStdString();
            }
        });
}

// The boxes under the grid follow the current row with every field of it,
// through the whole result, and the row chosen keeps them all.
TEST_F(PesquisaPacientesTest, BoxesFollowEveryRowAndTheChosenRowKeepsAllItsFields)
{
    // Each value carries the patient's code, so a box left on the previous row shows at once.
    // Patient 2 has no identity: his box must turn empty and not keep the number of the row
    // before.
    for (const Pac& p : kPacientes)
        db.execute(QStringLiteral("update pacientes set npai_pacientes = ?, fone_pacientes = ?, fone2 = ?, rgid_pacientes = ?, "
                                  "matric = ? where codi_pacientes = ?"),
                   {QStringLiteral("PAI %1").arg(p.cod), QStringLiteral("4933%1").arg(p.cod), QStringLiteral("49999%1").arg(p.cod),
                    p.cod == 2 ? QVariant() : QVariant(QStringLiteral("RG%1").arg(p.cod)), QStringLiteral("PR-%1").arg(p.cod),
                    p.cod});
    // The same seven fields in the same order as the select in valores and the list caixas; the
    // three are compared by position and must change together.
    const char* const campos[] = {"NMAE_PACIENTES", "NPAI_PACIENTES", "FONE_PACIENTES", "FONE2",
                                  "CPF",            "RGID_PACIENTES", "MATRIC"};
    // Reads the register directly, apart from the dialog's dataset, so the boxes are compared with
    // what is stored.
    auto valores = [&](const QString& codigo) {
        QStringList r;
        const auto l = db.select(QStringLiteral("select nmae_pacientes, npai_pacientes, fone_pacientes, fone2, cpf, "
                                                "rgid_pacientes, matric from pacientes where codi_pacientes = ?"),
                                 {codigo.toLongLong()});
        for (const QVariant& v : l.value(0)) r << v.toString();
        return r;
    };
    QString ultimo;
    const QString codigo = pesquisa([&](TfrmPesquisaPacientes& w) {
        w.DefineStatus(TfrmPesquisaPacientes::stTodos);
        consulta(w, QString());
        ASSERT_EQ(w.dsPesqPac->rowCount(), int(std::size(kPacientes)));
        for (int i = 0; i < w.dsPesqPac->rowCount(); ++i) {
            // Selecting a row also makes it current, and the boxes follow the current row.
            w.grdPesqPac->selectRow(i);
            const QString cod = w.dsPesqPac->index(i, 0).data().toString();
            const QStringList caixas = {w.dbedtMae->text(), w.dbedtPai->text(),  w.dbedtFone->text(),
                                        w.dbedtCelular->text(), w.dbedtCPF->text(), w.dbedtIdent->text(),
                                        w.dbedtProntuario->text()};
            EXPECT_EQ(caixas, valores(cod)) << "row " << i;
            ultimo = cod;
        }
        // The loop ended on the last row, so that is the one chosen, and ultimo holds its code.
        w.grdPesqPacDblClick();
    });
    // If the code differed, the field comparisons below would be made against another patient.
    ASSERT_EQ(codigo, ultimo);
    const QStringList esperados = valores(codigo);
    for (int i = 0; i < int(std::size(campos)); ++i) {
        // Read after the dialog has closed: the row must keep also the fields that were shown only
        // in the boxes.
        TField* f = form->cdsPesqPac->FieldByName(QLatin1String(campos[i]));
        EXPECT_EQ(f->AsString(), esperados[i]) << campos[i];
    }
    EXPECT_EQ(form->cdsPesqPac->FieldByName(QStringLiteral("CODI_PACIENTES"))->AsString(), codigo);
}

// The birth date column is as wide as a whole date in the grid's font, so a
// larger font does not cut it to "01/01/19…".
TEST_F(PesquisaPacientesTest, TheBirthDateIsNeverCut)
{
    pesquisa([](TfrmPesquisaPacientes& w) {
        // The larger font is set before the search, so the width is measured with rows loaded
        // under it.
        QFont grande = w.grdPesqPac->font();
        grande.setPointSize(18);
        w.grdPesqPac->setFont(grande);
        consulta(w, QString());
        ASSERT_GT(w.grdPesqPac->model()->rowCount(), 0);
        // Rows come by name, so the first is CARLA MARIANO, who has a birth date; column 2 shows
        // it.
        const QString data = w.grdPesqPac->model()->index(0, 2).data().toString();
        // Ten characters are a whole date, two digits for day and month, four for the year and two
        // separators. The text measured below must be complete or the width would prove nothing.
        ASSERT_EQ(data.size(), 10) << data.toStdString();
        // The 6 pixels leave room for the cell's margins, without which the text would be
        // shortened even at its exact width.
        EXPECT_GE(w.grdPesqPac->columnWidth(2), w.grdPesqPac->fontMetrics().horizontalAdvance(data) + 6);
    });
}
