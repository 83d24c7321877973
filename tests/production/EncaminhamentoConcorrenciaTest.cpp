// Two workstations through a Firebird server on loopback each start a new
// hospital admission authorization before either saves, so both are proposed
// the same code: each is stored under its own code with its own patient, and
// the later one is told the code it got.
#include "EstacaoServidor.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEncaminhamento.h"

#include <QApplication>
#include <QLineEdit>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class EncaminhamentoConcorrenciaTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = S("1");
        dmConexao->PrefeituraCidade = S("4106902");
        banco.open(servidor->params(principal));
        banco.execute(S("insert into pacientes (codi_pacientes, nome_pacientes, codi_cidades) values (1, 'ANA', '4106902')"));
        banco.execute(S("insert into pacientes (codi_pacientes, nome_pacientes, codi_cidades) values (2, 'BIA', '4106902')"));
        banco.execute(S("insert into convenios (cod, nome) values (1, 'HOSPITAL SANTA CASA')"));
    }
    void TearDown() override
    {
        banco.close();
        EstacaoServidorTest::TearDown();
    }
    std::unique_ptr<TfrmEncaminhamento> abre()
    {
        auto f = std::make_unique<TfrmEncaminhamento>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    static void preenche(TfrmEncaminhamento& f, const char* paciente)
    {
        digita(f.dbedtCodPac, QLatin1String(paciente));
        f.dbedtCodPacExit();
        digita(f.dbedtCodConv, S("1"));
        f.dbedtCodConvExit();
    }
    DbConnection banco;
};

} // namespace

TEST_F(EncaminhamentoConcorrenciaTest, NewAuthorizationsProposedTheSameCodeAreStoredUnderDistinctCodes)
{
    auto a = abre();
    auto b = abre();
    ASSERT_EQ(a->dbedtCodigo->text(), S("1"));
    ASSERT_EQ(b->dbedtCodigo->text(), S("1"));
    preenche(*a, "1");
    preenche(*b, "2");
    dialogs->answer(mbNo);      // the print question
    a->btnGravarClick();
    dialogs->answer(mbOK);      // the code it got
    dialogs->answer(mbNo);
    b->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(S("O código 1 foi usado por outro usuário.\r\nO registro foi gravado com o código 2.")))
        << dialogs->texts().join(S("|")).toStdString();
    EXPECT_EQ(dialogs->pending(), 0);
    EXPECT_EQ(banco.select(S("select cod, paciente from encami_medico order by cod")),
              (QVector<QVariantList>{{1, qint64(1)}, {2, qint64(2)}}));
    EXPECT_EQ(b->dbedtCodigo->text(), S("3"));
}
