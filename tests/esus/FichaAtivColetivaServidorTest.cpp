// Two workstations through a Firebird server on loopback save new collective
// activities that showed one provisional code: each keeps its professionals,
// participants and ticks under its own code, and the later is told its code.
#include "EstacaoServidor.h"

#include "UControlesEsus.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFichaAtivColetiva.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Sets two connections on one Firebird database: the form under test works as the first
// workstation, while outra plays the second by writing plain SQL. The base fixture supplies the
// server and the main connection. Modules and rows must be ready before the form is built, and the
// form must be gone before the connections are closed.
class FichaAtivColetivaServidorTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal assertion in the base only leaves the base's SetUp. Without this return the code
        // would go on to use a server that may not have started.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = S("1");
        dmConexao->CodigoUnidade = S("1");
        dmConexao->NomeUsuario = S("ANA");
        dmConexao->CNESUnidade = S("1234567");
        // The parameters come from the main connection's own database, so both stations see the
        // same tables and generators.
        outra.open(servidor->params(principal));
        for (const char* s : {"INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES, ATIVO) VALUES (1, 'UBS CENTRO', 'UNIDADE CENTRO', '1234567', 'S')",
                              "INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('225125', 'MEDICO', 'S')",
                              "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'PAULA MEDICA', 'S')",
                              "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (51, 'JOAO ENFERMEIRO', 'S')",
                              "INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (50, 1, 1, '225125', 'S')",
                              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (7, 'MARIA DA SILVA', 'S')",
                              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (8, 'JOSE SOUZA', 'S')",
                              "UPDATE CONFIG SET integracao_esus_versao_api = '2.0'",
                              "INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, DIAS) VALUES (900, 'Lcto_Retroat_FchEsus', 'D', 30)"})
            outra.execute(QString::fromUtf8(s));
        dmConexao->AbreCboEsus();
        form = std::make_unique<TfrmFichaAtivColetiva>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
    }
    void TearDown() override
    {
        // The form is released first, then the second connection, and the base teardown runs last,
        // so nothing still holds what the base takes down.
        form.reset();
        outra.close();
        EstacaoServidorTest::TearDown();
    }
    DbConnection outra;   // the other workstation
    std::unique_ptr<TfrmFichaAtivColetiva> form;
};

} // namespace

TEST_F(FichaAtivColetivaServidorTest, TheLaterSaveIsToldItsCodeAndKeepsItsRowsUnderIt)
{
    using L = TfrmFichaAtivColetiva::TLista;
    TfrmFichaAtivColetiva* f = form.get();
    // Read before either station saves. The code on screen is only a proposal, and the
    // expectations below are counted from it.
    const qint64 proposto = f->dbedtCodigo->text().toLongLong();
    f->dbrgTurno->Escolhe(S("M"));
    f->dbrgAtividade->Escolhe(6);
    f->Marca(L::ltPublicoAlvo, 2, true);
    f->Marca(L::ltPraticas, 20, true);
    f->IncluiProfissional(50, S("225125"));
    f->MarcaResponsavel(0);
    // Patient 8 and professional 50 belong to this station, while the other one uses 7 and 51, so
    // a row filed under the wrong code shows at once.
    f->edtCodPaciente->setText(S("8"));
    f->btnAdicionaParticipante->click();
    {
        // The other station saves its activity under the code both showed.
        auto tr = outra.startTransaction();
        // GEN_ID advances the generator for good, whatever becomes of the transaction. Getting
        // exactly proposto shows that opening the form displayed the next number without consuming
        // it.
        const qint64 codigo = tr->selectValue(S("SELECT GEN_ID(GEN_ATIV_COLETIVA, 1) FROM RDB$DATABASE")).toLongLong();
        EXPECT_EQ(codigo, proposto);
        tr->execute(S("INSERT INTO ATIV_COLETIVA (COD, DT_ATIVIDADE, COD_UNIDADE, TURNO, COD_TIPO_ATIV_COLETIVA) VALUES (?, CURRENT_DATE, "
                      "1, 'T', 1)"),
                    {codigo});
        tr->execute(S("INSERT INTO ATIV_COLETIVA_PROFISSIONAL (COD, COD_ATIV_COLETIVA, COD_PROFISSIONAL, CBO, RESP_ATIV_COLETIVA) VALUES "
                      "(NEXT VALUE FOR GEN_ATIV_COLETIVA_PROFISSIONAL, ?, 51, '225125', 'S')"),
                    {codigo});
        tr->execute(S("INSERT INTO ATIV_COLETIVA_PARTICIPANTE (COD_ATIV_COLETIVA_PARTICIPANTE, COD_ATIV_COLETIVA, COD_PACIENTE) VALUES "
                      "(NEXT VALUE FOR GEN_ATIV_COLETIVA_PARTICIPANTE, ?, 7)"),
                    {codigo});
        // The other station ticks a meeting theme, a list this form leaves empty, so a relation
        // row that changed sheets would be visible.
        tr->execute(S("INSERT INTO ATIV_COLETIVA_TEMA_REUNIAO (COD_ATIV_COLETIVA, COD_TEMA_REUNIAO) VALUES (?, 1)"), {codigo});
        // The commit comes before the form's save, which therefore meets a code that is really
        // taken.
        tr->commit();
    }
    dialogs->clear();
    f->btnGravar->click();
    // The form has to take the next number and say so: if both stations showed 1, the other keeps
    // 1 and this one is told 2.
    EXPECT_EQ(dialogs->lastText(), S("A Atividade Coletiva foi gerada com o código ") + QString::number(proposto + 1) + S("."))
        << dialogs->texts().join(S(" | ")).toStdString();
    // Reading through outra proves the form's rows were committed, because Firebird does not show
    // one transaction the uncommitted rows of another.
    EXPECT_EQ(outra.select(S("SELECT COD_ATIV_COLETIVA, COD_PROFISSIONAL FROM ATIV_COLETIVA_PROFISSIONAL ORDER BY 1")),
              (QVector<QVariantList>{{proposto, qint64(51)}, {proposto + 1, qint64(50)}}));
    EXPECT_EQ(outra.select(S("SELECT COD_ATIV_COLETIVA, COD_PACIENTE FROM ATIV_COLETIVA_PARTICIPANTE ORDER BY 1")),
              (QVector<QVariantList>{{proposto, qint64(7)}, {proposto + 1, qint64(8)}}));
    // The letter marks the source table: P audience, R practices, T meeting themes. Ticks 2 and 20
    // must follow the new code, while theme 1 stays with the old one.
    EXPECT_EQ(outra.select(S("SELECT 'T', COD_ATIV_COLETIVA, COD_TEMA_REUNIAO FROM ATIV_COLETIVA_TEMA_REUNIAO UNION ALL SELECT 'P', "
                             "COD_ATIV_COLETIVA, COD_PUBLICO_ALVO FROM ATIV_COLETIVA_PUBLICO_ALVO UNION ALL SELECT 'R', COD_ATIV_COLETIVA, "
                             "COD_PRATICAS FROM ATIV_COLETIVA_PRATICAS ORDER BY 1, 2")),
              (QVector<QVariantList>{{S("P"), proposto + 1, qint64(2)}, {S("R"), proposto + 1, qint64(20)}, {S("T"), proposto, qint64(1)}}));
}
