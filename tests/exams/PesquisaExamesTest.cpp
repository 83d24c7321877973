// Booking search: the criteria and their refusals, the user's rows, and the
// booking window showing the booking of the row chosen.
#include "ExamesFixture.h"

#include "UMarcacaoExames.h"
#include "UPesquisaExames.h"

#include <QLabel>
#include <QRadioButton>

namespace {

// Request dates are counted back from today because the search reaches a limited number of recent
// days; fixed dates would drop out of it as time passes.
class PesquisaExamesTest : public ExamesTest {
protected:
    void SetUp() override
    {
        ExamesTest::SetUp();
        if (HasFatalFailure()) return;
        dmConexao->CodigoUnidade = S("1");
        db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (7, 'ANA MARIA', 'S')"));
        db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (10, 'DITO', 'S')"));
        db.execute(S("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (5, 'DR JOSE', 'S')"));
        struct Linha {
            int pac, tipo, dias, usuario;   // request date = today - dias
        };
        // Patient 7 has rows from today (user 1) and 5 days ago (user 2); patient 10 has rows from
        // 2 days ago (no user) and 200 days ago (user 1). A usuario of 0 is stored as null, which
        // makes the row that belongs to nobody.
        for (const Linha& l : {Linha{7, 1, 0, 1}, Linha{10, 2, 2, 0}, Linha{7, 2, 5, 2}, Linha{10, 1, 200, 1}})
            db.execute(S("INSERT INTO AGENDA_EXAME (CODIGO, PACIENTE, UNIDADE, MEDICO, LOCAL, TIPO, SOLICITACAO, DATA, COMP, USUARIO_COD, "
                         "EXC) VALUES (0, ?, 1, 5, 1, ?, CURRENT_DATE - CAST(? AS INTEGER), CURRENT_DATE, '03/2024', ?, 0)"),
                       {l.pac, l.tipo, l.dias, l.usuario ? QVariant(l.usuario) : QVariant()});
    }
    // The criterion is chosen before the filter is typed, in the order a user would follow.
    static void busca(TfrmPesquisaExames& f, int criterio, const char* filtro)
    {
        f.CriterioClick(criterio);
        f.edtFiltro->setText(S(filtro));
        f.btnPesquisarClick();
    }
};

} // namespace

TEST_F(PesquisaExamesTest, CriteriaOfTheLastDays)
{
    TfrmPesquisaExames f;
    struct Caso {
        int criterio;
        const char* filtro;
        const char* registros;
        const char* mensagem;
    };
    // The order matters, as one window serves every case. "7A" is refused and leaves the count of
    // the search before it, 1 for patient 10; a search for patient 7 would have given 2. "MARIA"
    // matches inside "ANA MARIA".
    const Caso casos[] = {
        {TfrmPesquisaExames::crNomePaciente, "", "3 Registros", ""},   // the 200-day-old row is out of reach
        {TfrmPesquisaExames::crNomePaciente, "MARIA", "2 Registros", ""},
        {TfrmPesquisaExames::crTipo, "2", "2 Registros", ""},
        {TfrmPesquisaExames::crCodPaciente, "10", "1 Registros", ""},
        {TfrmPesquisaExames::crCodPaciente, "7A", "1 Registros", "Código inválido. Deve conter apenas números"},
        {TfrmPesquisaExames::crServidor, "", "3 Registros", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.filtro) + " " + std::to_string(c.criterio));
        dialogs->clear();
        busca(f, c.criterio, c.filtro);
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_EQ(f.lblRegistros->text(), S(c.registros));
    }
    // A user other than the administrator sees his rows and those of nobody.
    dmGeral->CodigoUsuario = S("2");
    // User 2 gets his own row of 5 days ago and the ownerless one of 2 days ago; today's row
    // belongs to user 1 and is left out.
    busca(f, TfrmPesquisaExames::crNomePaciente, "");
    EXPECT_EQ(f.lblRegistros->text(), S("2 Registros"));
    // By request date.
    dmGeral->CodigoUsuario = S("1");
    f.CriterioClick(TfrmPesquisaExames::crSolicitacao);
    // Three days back takes in the rows of today and of 2 days ago, and leaves out the one of 5
    // days ago.
    f.edtDataIni->setText(QDate::currentDate().addDays(-3).toString(S("dd/MM/yyyy")));
    f.edtDataFim->setText(QDate::currentDate().toString(S("dd/MM/yyyy")));
    f.btnPesquisarClick();
    EXPECT_EQ(f.lblRegistros->text(), S("2 Registros"));
}

TEST_F(PesquisaExamesTest, TheChosenRowsBookingIsShown)
{
    auto* m = abre<TFrmMarcacaoExames>();
    // Set before the search is opened, since the hook drives the window from inside
    // PesquisaAgendamento. Patient 10 has a single row within reach, so there is no doubt about
    // which one Selecionar takes. The hook is static and is cleared afterwards, so that it does
    // not act in other tests.
    TfrmPesquisaExames::AoExibir = [](TfrmPesquisaExames& f) {
        f.CriterioClick(TfrmPesquisaExames::crCodPaciente);
        f.edtFiltro->setText(S("10"));
        f.btnPesquisarClick();
        f.btnSelecionarClick();
    };
    m->PesquisaAgendamento();
    TfrmPesquisaExames::AoExibir = nullptr;
    EXPECT_EQ(m->edtCodPac->text(), S("10"));
    EXPECT_EQ(m->edtNomePac->text(), S("DITO"));
    EXPECT_EQ(m->cdsItens->RecordCount(), 1);
}
