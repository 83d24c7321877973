// Which BPA file takes a production line: by its origin, the procedure's
// registration instruments and the BPA_INDIV_P_CONSOL flag.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UExp_BPAConsolidado.h"
#include "UExp_BPAIndividual.h"

#include <QLineEdit>

#include <memory>
#include <set>

namespace {

// Seeds one production line for each pairing of five origins with three procedures, then runs both
// export windows over the same data and compares what each one lists. The CBO code written with a
// line is the tag that survives into the window's rows, so the seeding, cboDe and linhas have to
// agree on it. Each row comes back as an origin letter plus the last digit of its procedure. The
// flag has to be set before linhas is called, because linhas opens the window and calculates at
// once.
QString S(const char* t) { return QString::fromUtf8(t); }

// One CBO per origin, so a row tells where it came from.
const char* cboDe(char origem)
{
    // The origin 'D' has no case of its own and takes the default. A further origin needs its own
    // case, or its rows would carry the same CBO as 'D' and be read back as 'D'.
    switch (origem) {
    case 'F': return "111111";
    case 'X': return "222222";
    case 'G': return "333333";
    case 'P': return "444444";
    default: return "555555";
    }
}

class DivisaoInstrumentoTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmConexao->CodigoUnidade = S("1");
        db.execute(S("insert into ups (cod, codcnes, razao, nfan) values (1, '1111111', 'SMS', 'SMS')"));
        db.execute(S("insert into funcionarios (cod, nome, ativo) values (40, 'DRA ANA', 'S')"));
        db.execute(S("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, nsus) "
                     "values (1, 'ANA', '2000-01-01', '700000000000005')"));
        db.execute(S("insert into grupoexames (cod, nome) values (1, 'LAB')"));
        // A: consolidated only; B: individual only; C: both
        const char* procs[][2] = {{"0000000001", "01"}, {"0000000002", "02"}, {"0000000003", "01"}, {"0000000003", "02"}};
        // Procedure 3 comes twice, once per instrument. The matching clause keeps it a single row
        // in procednovo while procedregistro gets two rows, 01 and 02.
        for (const auto& p : procs) {
            db.execute(S("update or insert into procednovo (codigo, nome, valida_idade) values (?, 'P', 'S') matching (codigo)"),
                       {S(p[0])});
            db.execute(S("insert into procedregistro (procednovo, registro, inic_valid) values (?, ?, '2020-01-01')"),
                       {S(p[0]), S(p[1])});
        }
        // n serves as the key in the parent tables and as the link from their child rows. It runs
        // from 1 to 3 in step with the last digit of the procedure.
        int n = 0;
        for (const char* proc : {"0000000001", "0000000002", "0000000003"}) {
            ++n;
            db.execute(S("insert into atendnovo (cod, pac, data, comp, unid) values (?, 1, '2026-11-10', 202611, 1)"), {n});
            db.execute(S("insert into atprocednovo (codat, codproced, codcbo, func, exc) values (?, ?, ?, 40, 0)"),
                       {n, S(proc), S(cboDe('F'))});
            db.execute(S("insert into tipo_exame (cod, descricao, grupo, proced_cod) values (?, 'EXAME', 1, ?)"), {n, S(proc)});
            // The competence is written differently by table: '11/2026' here, 202611 for the
            // attendances and the bpadet rows.
            db.execute(S("insert into agenda_exame (codigo, paciente, unidade, medico, cbo_cod, data, tipo, comp, exc) "
                         "values (?, 1, 1, 40, ?, '2026-11-10', ?, '11/2026', 0)"),
                       {n, S(cboDe('X')), n});
            db.execute(S("insert into faagrupo (cod, func_cod, data, unid_cod, cbo_cod, proced_cod, comp) "
                         "values (?, 40, '2026-11-10', 1, ?, ?, '202611')"),
                       {n, S(cboDe('G')), S(proc)});
            db.execute(S("insert into faagrupo2 (cod, faagrupo_cod, pac_cod) values (?, ?, 1)"), {n, n});
            db.execute(S("insert into bpadet (unid, data, comp, cbo, func, proced, idade, qtd) "
                         "values (1, '2026-11-10', 202611, ?, 40, ?, 20, 1)"),
                       {S(cboDe('P')), S(proc)});
            db.execute(S("insert into bpadata (unid, datapro, cbomed, proced, idade, qtd, comp) "
                         "values (1, '2026-11-10', ?, ?, 20, 1, '202611')"),
                       {S(cboDe('D')), S(proc)});
        }
    }

    void flag(const char* valor)
    {
        db.execute(S("delete from config_aux where upper(campo) = 'BPA_INDIV_P_CONSOL'"));
        // A null valor leaves the parameter without a row, which is a different case from a row
        // holding 'N'.
        if (valor)
            db.execute(S("insert into config_aux (cod, campo, tipo, flag) values "
                         "((select coalesce(max(cod), 0) + 1 from config_aux), 'BPA_INDIV_P_CONSOL', 'F', ?)"),
                       {S(valor)});
    }

    // "F3" for origin F and procedure 3, for every row the window calculated.
    template <class W>
    std::set<std::string> linhas()
    {
        auto w = std::make_unique<W>();
        w->show();
        w->edtCompet->setText(S("11/2026"));
        w->edtUPSResp->setText(S("1"));
        // Setting the text does not move the focus, so the exit handler is called by hand.
        w->edtUPSRespExit();
        w->edtGeraUPS->setText(S("1"));
        w->btnCalcularClick();
        // A set drops order and repeats: the comparison is about which lines reach a file, not how
        // many rows they make.
        std::set<std::string> r;
        for (int i = 0; i < w->NumeroLinhas(); ++i) {
            const QString cbo = w->Valor(i, "CBO").toString();
            // A row with an unknown CBO stays in the result as, say, "?3", so the comparison fails
            // instead of losing it.
            char origem = '?';
            for (char o : {'F', 'X', 'G', 'P', 'D'})
                if (cbo == S(cboDe(o))) origem = o;
            r.insert(std::string(1, origem) + w->Valor(i, "PROCED").toString().right(1).toStdString());
        }
        return r;
    }
};

TEST_F(DivisaoInstrumentoTest, EachLineGoesToOneFileOrNoneAsTheFlagSays)
{
    struct Caso { const char* flag; std::set<std::string> consolidado, individual; };
    // Of the fifteen lines, F1, X1, P2 and D2 are expected in neither file under any flag. With
    // 'S' only F3 and X3 change sides, from individual to consolidated; G3 is consolidated
    // throughout.
    const Caso casos[] = {
        {nullptr, {"G1", "G3", "P1", "P3", "D1", "D3"}, {"F2", "F3", "X2", "X3", "G2"}},
        {"N", {"G1", "G3", "P1", "P3", "D1", "D3"}, {"F2", "F3", "X2", "X3", "G2"}},
        {"S", {"G1", "G3", "P1", "P3", "D1", "D3", "F3", "X3"}, {"F2", "X2", "G2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.flag ? c.flag : "sem parâmetro");
        flag(c.flag);
        EXPECT_EQ(linhas<TfrmExp_BPAConsolidado>(), c.consolidado);
        EXPECT_EQ(linhas<TfrmExp_BPAIndividual>(), c.individual);
    }
}

TEST_F(DivisaoInstrumentoTest, TheTwoNoticesOfTheProductionModel)
{
    // The old start of validity and the month without its leading zero, '1/2026', set up the two
    // notices checked below.
    db.execute(S("update procedregistro set inic_valid = '2010-06-01'"));
    db.execute(S("update agenda_exame set comp = '1/2026' where codigo = 1"));
    linhas<TfrmExp_BPAConsolidado>();
    QStringList textos;
    // Every dialog is collected, so the check does not depend on which notice comes first.
    for (const auto& r : dialogs->shown) textos << r.text;
    EXPECT_TRUE(textos.contains(S("Formato da Competência nos Agendamentos está incorreto")));
    EXPECT_TRUE(textos.contains(S("      Tabela de Procedimentos pode estar desatualizada.\rFerramentas / Importação SUS / "
                                  "Consolidado -> Individualizado")));
}

}  // namespace
