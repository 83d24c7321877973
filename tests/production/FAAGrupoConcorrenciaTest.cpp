// Two workstations through a Firebird server on loopback start new group
// attendance sheets, new patient groups and new individual BPA heads before
// either saves, so both are proposed the same codes: each is stored under a
// code of its own, with its own patients and lines, and the later one is told.
#include "EstacaoServidor.h"

#include "UBPA_Individualizado.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFAAGrupo.h"
#include "UPac_Grupo.h"

#include <QApplication>
#include <QLineEdit>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The two workstations are two windows open at the same time in this process, while a separate
// connection, banco, seeds the tables and reads back what was stored, without going through either
// window.
class FAAGrupoConcorrenciaTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A failed assertion in the base SetUp returns only from that function, so without this
        // check the code below would go on with a server that may not have started.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = S("1");
        dmGeral->DataSessao = QDate(2026, 11, 20);
        dmConexao->CodigoUnidade = S("1");
        dmConexao->PrefeituraCidade = S("4106902");
        banco.open(servidor->params(principal));
        // "Update or insert" tolerates a unit or city that is already there, where a plain insert
        // would fail on the key. The schedule has to fit the sheets: 16/11/2026, the date they
        // use, is a Monday, the day given in FUNCHORA, and lies within the period of
        // GRADE_HORARIO.
        for (const char* sql : {
                 "update or insert into UPS (COD, NFAN, RAZAO) values (1, 'UBS CENTRO', 'UNIDADE CENTRO') matching (COD)",
                 "update or insert into CIDADES (CODI_CIDADES, NOME_CIDADES) values (4106902, 'CURITIBA') matching (CODI_CIDADES)",
                 "insert into CBO (CODIGO, DESCRICAO, ATIVO) values ('223505', 'ENFERMEIRO', 'S')",
                 "insert into FUNCIONARIOS (COD, NOME, ATIVO) values (5, 'CLARA', 'S')",
                 "insert into FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) values (5, 1, 1, '223505', 'S')",
                 "insert into USUARIOSFUNC (FUNCIONARIO, USUARIO) values (5, 1)",
                 "insert into GRADE_HORARIO (COD, MED, UNID, ESP, INICIO, FINAL) values (1, 5, 1, 1, '2020-01-01', '2099-12-31')",
                 "insert into FUNCHORA (CODIGO, COMP, DIA) values (1, 1, 'Segunda-Feira')",
                 "insert into PROCEDNOVO (CODIGO, NOME, VALIDA_IDADE, ATIVO) values ('0101010010', 'ATIVIDADE EM GRUPO', 'N', 'S')",
                 "insert into PROCEDREGISTRO (PROCEDNOVO, REGISTRO) values ('0101010010', '01')",
                 "insert into PROCEDNOVO (CODIGO, NOME, VALIDA_IDADE, ATIVO) values ('0301010072', 'CONSULTA', 'N', 'S')",
                 "insert into PROCEDREGISTRO (PROCEDNOVO, REGISTRO) values ('0301010072', '02')",
                 "insert into FUNCPROCED (COD, MED, UNID, PROCED, CBO) values (1, 5, 1, '0301010072', '223505')",
             })
            banco.execute(S(sql));
        for (int p : {200, 201, 202, 203})
            banco.execute(S("insert into PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, RACA, CODI_CIDADES) "
                            "values (?, ?, '1960-01-01', 'F', '1', '4106902')"),
                          {p, S("PACIENTE ") + QString::number(p)});
    }
    void TearDown() override
    {
        // The connection is closed before the base class takes down what it set up.
        banco.close();
        EstacaoServidorTest::TearDown();
    }
    // The caller owns the window and keeps it open, which lets two of a kind hold their proposed
    // codes together. The style is set before show so that the window opens as a normal one.
    template <typename T>
    std::unique_ptr<T> abre()
    {
        auto f = std::make_unique<T>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    // Fills a sheet up to the point of saving but does not save, so the caller decides which
    // station comes first. The exit handlers are called by hand because setting text does not move
    // the focus, and each patient is entered before the button that adds it to the list.
    static void folha(TfrmFAAGrupo& f, std::initializer_list<int> pacientes)
    {
        f.dbedtData->setText(S("16/11/2026"));
        f.dbedtHora->setText(S("08:30"));
        f.dbedtFunc->setText(S("5"));
        f.dbedtFuncExit();
        f.dbedtProced->setText(S("0101010010"));
        f.dbedtProcedExit();
        for (int p : pacientes) {
            f.edtCodPac->setText(QString::number(p));
            f.edtCodPacExit();
            f.btnMaisClick();
        }
    }
    // Does the same for an individual BPA with one patient and one procedure, again without
    // saving.
    static void bpa(TfrmBPA_Individualizado& f, int paciente)
    {
        f.dbedtCodPac->setText(QString::number(paciente));
        f.dbedtCodPacExit();
        f.EditCodProc->setText(S("0301010072"));
        f.EditCodProcExit();
        f.MskEditAtend->setText(S("16/11/2026"));
        f.BtnMaisClick();
    }
    // Turns a result into one string, with colons between columns and blanks between rows, so a
    // whole table is compared at once. The query needs an "order by", or the text would depend on
    // the order the server returns.
    QString lista(const char* sql)
    {
        QStringList r;
        for (const auto& l : banco.select(S(sql))) {
            QStringList c;
            for (const auto& v : l) c << v.toString();
            r << c.join(QLatin1Char(':'));
        }
        return r.join(QLatin1Char(' '));
    }
    DbConnection banco;
};

} // namespace

// Repeats one pattern for three windows: open both, check that they propose the same code, fill
// them, save one after the other, then read the tables.
TEST_F(FAAGrupoConcorrenciaTest, NewSheetsGroupsAndHeadsProposedTheSameCodeAreStoredUnderDistinctCodes)
{
    // Both windows must be open before the first save. If the second were opened afterwards, it
    // could be offered the next code and there would be no conflict to test.
    auto faa1 = abre<TfrmFAAGrupo>();
    auto faa2 = abre<TfrmFAAGrupo>();
    ASSERT_EQ(faa1->dbedtCodigo->text(), S("1"));
    ASSERT_EQ(faa2->dbedtCodigo->text(), S("1"));
    folha(*faa1, {200, 201});
    folha(*faa2, {202, 203});
    // The order of saving decides the outcome: the first keeps 1 and the second moves to 2.
    faa1->btnGravarClick();
    faa2->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(S("O número 1 foi usado por outra estação. A FAA foi gravada com o número 2.")))
        << dialogs->texts().join(S("|")).toStdString();
    // The patients must follow their sheet to the new number. Had the second sheet kept the
    // proposed one for its lines, 202 and 203 would appear under 1.
    EXPECT_EQ(lista("select FAAGRUPO_COD, PAC_COD from FAAGRUPO2 order by PAC_COD"), S("1:200 1:201 2:202 2:203"));
    EXPECT_EQ(lista("select COD from FAAGRUPO order by COD"), S("1 2"));

    dialogs->clear();
    auto grupo1 = abre<TfrmPac_Grupo>();
    auto grupo2 = abre<TfrmPac_Grupo>();
    // Only equality is checked here; that the shared code is 1 follows from the message expected
    // below.
    ASSERT_EQ(grupo1->dbedtCodigo->text(), grupo2->dbedtCodigo->text());
    grupo1->dbedtNome->setText(S("HIPERTENSOS"));
    grupo2->dbedtNome->setText(S("GESTANTES"));
    grupo1->btnGravarClick();
    grupo2->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(S("O código 1 foi usado por outra estação. O grupo foi gravado com o código 2.")))
        << dialogs->texts().join(S("|")).toStdString();
    EXPECT_EQ(lista("select COD, NOME from PAC_GRUPO order by COD"), S("1:HIPERTENSOS 2:GESTANTES"));

    dialogs->clear();
    auto bpa1 = abre<TfrmBPA_Individualizado>();
    auto bpa2 = abre<TfrmBPA_Individualizado>();
    ASSERT_EQ(bpa1->dbedtCodigo->text(), S("1"));
    ASSERT_EQ(bpa2->dbedtCodigo->text(), S("1"));
    bpa(*bpa1, 200);
    bpa(*bpa2, 201);
    bpa1->BtnGravarClick();
    bpa2->BtnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(S("O código 1 foi usado por outra estação. O BPA Individual foi gravado com o código 2.")))
        << dialogs->texts().join(S("|")).toStdString();
    // The last two columns are the patient of the head and the patient of the attendance linked to
    // it. They agree only if the lines took the new code: a line left under 1 would give
    // 1:200:201.
    EXPECT_EQ(lista("select b.COD, b.PAC, a.PAC from BPAINDIV1 b join BPAINDIV2 l on l.BPAINDIV = b.COD "
                    "join ATENDNOVO a on a.COD = l.ATENDNOVO order by b.COD"),
              S("1:200:200 2:201:201"));
}
