// Two workstations through a Firebird server on loopback each start a new
// health unit (with a team) and a new authorizing professional before either
// saves, so both are proposed the same codes: each is stored under its own
// code and the later one is told the code it got.
#include "EstacaoServidor.h"

#include "UCadProfAutorizador.h"
#include "UCadUPS.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Plays two workstations by opening two windows of each register in one test, all before the first
// save. Each pair therefore starts from the same proposed code, and the saves then run one after
// the other. The first of a pair keeps the code and the second must be stored under the next one
// and say so. A separate connection, banco, puts in the lookup rows and reads the outcome.
QString S(const char* t) { return QString::fromUtf8(t); }

class CadUPSConcorrenciaTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal failure in the base SetUp returns from that method alone, so it has to be asked
        // for here before the server is used.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = S("1");
        banco.open(servidor->params(principal));
        // The type code is selected by name from tab_tipo; were that type absent, the statement
        // would insert no row.
        banco.execute(S("insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, usuario_cod) "
                        "select 901, 1, 'POSTO', cod, 'S', 1 from tab_tipo where nome = 'TIPO_UPS'"));
        banco.execute(S("insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, usuario_cod) "
                        "select 950, 70, 'ESF', cod, 'S', 1 from tab_tipo where nome = 'TIPO_EQUIPE'"));
        // With unit 1 stored, new units are proposed as 2. No professional is stored, so those
        // start at 1.
        banco.execute(S("insert into ups (cod, razao, nfan, codsia, tpu, tpp) values (1, 'CENTRO', 'UBS CENTRO', '1234567', 1, 1)"));
    }
    void TearDown() override
    {
        banco.close();
        EstacaoServidorTest::TearDown();
    }
    // Builds, shows and activates a window and hands its ownership to the caller. The window
    // opened last is the active one.
    template <typename T>
    std::unique_ptr<T> abre()
    {
        auto f = std::make_unique<T>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    // setText does not emit textEdited, so the signal is sent by hand. This fills a field without
    // the focus, which one window at a time can have.
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    // Fills a new unit and puts one team in its list. Nothing is written yet: the team is stored
    // with the unit when that is saved.
    static void unidade(TfrmCadUPS& f, const QString& nome, const QString& ine)
    {
        digita(f.dbedtRazao, nome);
        digita(f.dbedtNFan, nome);
        digita(f.dbedtCodSIA, S("1112223"));
        digita(f.dbedtTPU, S("1"));
        digita(f.dbedtTPP, S("1"));
        f.edtDescricao->setText(S("EQUIPE ") + nome);
        f.edtINE->setText(ine);
        f.cbTipoEquipe->setCurrentIndex(0);
        f.btnMaisClick();
    }
    QString lista(const QString& sql)
    {
        QStringList r;
        for (const auto& l : banco.select(sql)) {
            QStringList c;
            for (const auto& v : l) c << v.toString();
            r << c.join(QLatin1Char(':'));
        }
        return r.join(QLatin1Char(' '));
    }
    DbConnection banco;
};

} // namespace

TEST_F(CadUPSConcorrenciaTest, NewUnitsAndProfessionalsProposedTheSameCodeAreStoredUnderDistinctCodes)
{
    auto ups1 = abre<TfrmCadUPS>();
    auto ups2 = abre<TfrmCadUPS>();
    auto prof1 = abre<TfrmCadProfAutorizador>();
    auto prof2 = abre<TfrmCadProfAutorizador>();
    // These four checks establish the collision; without equal proposals the rest would prove
    // nothing.
    ASSERT_EQ(ups1->dbedtCodigo->text(), S("2"));
    ASSERT_EQ(ups2->dbedtCodigo->text(), S("2"));
    ASSERT_EQ(prof1->dbedtCodigo->text(), S("1"));
    ASSERT_EQ(prof2->dbedtCodigo->text(), S("1"));

    unidade(*ups1, S("UBS LESTE"), S("11"));
    unidade(*ups2, S("UBS OESTE"), S("22"));
    ups1->btnGravarClick();
    ups2->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(S("O código 2 foi usado por outro usuário.\r\nO registro foi gravado com o código 3.")))
        << dialogs->texts().join(S("|")).toStdString();
    // Units above 1 leave out the seeded one. Team 22 standing beside code 3 shows that the teams
    // follow their unit to its new code, and the INE comes back padded to ten digits.
    EXPECT_EQ(lista(S("select u.cod, u.nfan, e.cod_ine from ups u left join equipe e on e.unidade = u.cod where u.cod > 1 order by u.cod")),
              S("2:UBS LESTE:0000000011 3:UBS OESTE:0000000022"));

    // Cleared so that the next message can come from the professionals alone.
    dialogs->clear();
    digita(prof1->dbedtNome, S("ANA"));
    digita(prof2->dbedtNome, S("BIA"));
    prof1->btnGravarClick();
    prof2->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(S("O código 1 foi usado por outro usuário.\r\nO registro foi gravado com o código 2.")))
        << dialogs->texts().join(S("|")).toStdString();
    EXPECT_EQ(lista(S("select cod, nome from profaut order by cod")), S("1:ANA 2:BIA"));
}
