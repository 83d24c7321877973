// Two workstations through a Firebird server on loopback create exam types,
// groups and places proposing one code: both are stored under distinct codes,
// and each keeps its own price or quota rows.
#include "EstacaoServidor.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UExame_Local.h"
#include "UGrupoExames.h"
#include "UTipo_Exame.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The forms work through the application's own connection, while a second one to the same database
// plays the other workstation.
class CadastrosServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = S("1");
        dmGeral->Administrador = true;
        dmGeral->DataSessao = QDate(2024, 3, 12);
        outra.open(servidor->params(principal));
        // Each of the three tables starts with code 1 alone, so a new record in any of them is
        // proposed code 2. Place 1 also serves as the place of the exam type prices.
        for (const char* sql : {"INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (1, 'POSTO CENTRO', 'S')",
                                "INSERT INTO TIPO_EXAME (COD, DESCRICAO) VALUES (1, 'HEMOGRAMA')",
                                "INSERT INTO GRUPOEXAMES (COD, NOME) VALUES (1, 'SANGUE')",
                                "INSERT INTO LOCAL_EXAME (CODIGO, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE) "
                                "VALUES (1, 'LABORATORIO', 30, '10', 20, 10)"})
            outra.execute(S(sql));
    }
    void TearDown() override
    {
        // The second connection is closed before the base class takes down its side, so none of
        // this test's own sessions is left open by then.
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    template <class T>
    std::unique_ptr<T> abre()
    {
        auto f = std::make_unique<T>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    // QLineEdit emits textEdited only for typing by the user, not for setText, so the signal is
    // sent by hand to let the form react as it would to the keyboard.
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    DbConnection outra;   // the other workstation
};

} // namespace

TEST_F(CadastrosServidorTest, TwoWorkstationsProposingOneCodeKeepTheirOwnRows)
{
    // One case per form. The function fills the form but does not save, which leaves room for the
    // other workstation to store its rows in between.
    struct Caso {
        const char* tabela;
        std::initializer_list<const char*> outraGrava;   // the other workstation's rows under the proposed code 2
        std::function<std::unique_ptr<TfrmCadEndereco>()> preenche;
        const char* linhas;        // the rows of both, "owner:value"
        const char* esperado;
    };
    const Caso casos[] = {
        {"TIPO_EXAME",
         {"INSERT INTO TIPO_EXAME (COD, DESCRICAO) VALUES (2, 'GLICEMIA')",
          "INSERT INTO TIPOXLOCAL (TIPO, LOCAL, VALOR, OPCAO) VALUES (2, 1, 7, 'P')"},
         [this] {
             auto f = abre<TfrmTipo_Exame>();
             digita(f->dbedtNome, S("UREIA"));
             f->edtLocal->setText(S("1"));
             f->edtValor->setText(S("12,00"));
             // The price line is added while the record is still unsaved and its proposed code is
             // 2. It has to follow the record to code 3, or it would end up among the other
             // workstation's prices.
             f->btnMaisClick();
             return std::unique_ptr<TfrmCadEndereco>(std::move(f));
         },
         "SELECT TIPO || ':' || CAST(VALOR AS INTEGER) FROM TIPOXLOCAL ORDER BY TIPO", "2:7|3:12"},
        {"GRUPOEXAMES",
         {"INSERT INTO GRUPOEXAMES (COD, NOME) VALUES (2, 'URINA')"},
         [this] {
             auto f = abre<TfrmGrupoExames>();
             digita(f->dbedtNome, S("IMAGEM"));
             return std::unique_ptr<TfrmCadEndereco>(std::move(f));
         },
         "SELECT COD || ':' || NOME FROM GRUPOEXAMES WHERE COD > 1 ORDER BY COD", "2:URINA|3:IMAGEM"},
        {"LOCAL_EXAME",
         {"INSERT INTO LOCAL_EXAME (CODIGO, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE) VALUES (2, 'OUTRO', 30, '1', 20, 10)",
          "INSERT INTO VALOREX1 (LOCAL, COMP, UPS, VALOR, QTDE) VALUES (2, 202403, 1, 100, 1)"},
         [this] {
             auto f = abre<TfrmExame_Local>();
             digita(f->dbedtNome, S("CLINICA"));
             digita(f->dbedtCidade, S("10"));
             digita(f->dbedtBairro, S("20"));
             digita(f->dbedtEndereco, S("30"));
             digita(f->dbedtNumero, S("5"));
             // Same unit and month as the other workstation's quota row, so only the place code
             // keeps the two rows apart.
             f->edtUnidade->setText(S("1"));
             f->mskCompetencia->setText(S("03/2024"));
             f->edtValor->setText(S("250"));
             f->edtQtde->setText(S("4"));
             f->btnMaisClick();
             return std::unique_ptr<TfrmCadEndereco>(std::move(f));
         },
         "SELECT LOCAL || ':' || CAST(VALOR AS INTEGER) FROM VALOREX1 ORDER BY LOCAL", "2:100|3:250"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        dialogs->clear();
        // The order makes the collision: the form proposes 2, the other workstation stores 2, and
        // only then is the form saved.
        std::unique_ptr<TfrmCadEndereco> f = c.preenche();
        EXPECT_EQ(f->dbedtCodigo->text(), S("2"));
        for (const char* sql : c.outraGrava) outra.execute(S(sql));
        f->btnGravar->click();
        // The user has to be told, since the code shown before saving was 2 and the record now has
        // 3.
        EXPECT_TRUE(dialogs->lastText().contains(S("gravado com o código 3"))) << dialogs->texts().join(S(" | ")).toStdString();
        QStringList linhas;
        // Read through the other connection, which sees only committed rows, so the form's save
        // must have been completed. For exam types the result is 2:7 and 3:12: the price 7 stays
        // with the other workstation's type and 12 goes with the new one.
        for (const QVariantList& l : outra.select(S(c.linhas))) linhas << l.value(0).toString();
        EXPECT_EQ(linhas.join(QLatin1Char('|')), S(c.esperado));
        f.reset();
    }
}
