// The attendance reports given a pasted code list: refused with the list's
// message, nothing logged, opened or previewed; quoted lists (CBO,
// municipality, attendance type and character) are held to codes too.
#include "TestDb.h"

#include "ReportDocument.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "URel_HistorAtend.h"
#include "USel_ConsultaAtendim.h"
#include "USel_RecepcaoAtendim.h"
#include "USel_ResumoPaciente.h"
#include "uRelRegistroConsultas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <functional>

namespace {

// Fixture with the fewest rows a consultation print needs: one unit, one patient, one professional
// with CBO 225125 and one attendance on 10 March 2026. The refusal cases need no rows to pass, but
// the print at the end does, and it shows that the windows were able to print all along.
class RelListasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // dmGeral is used on the next line, so a failed start has to leave SetUp here; gtest then
        // skips the test body.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // A dialog with no scripted answer fails the test. A case that expects a message must
        // therefore queue its answer before it prints.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        db.execute(QStringLiteral("insert into ups (cod, nfan) values (1, 'UBS CENTRO')"));
        db.execute(QStringLiteral("insert into pacientes (codi_pacientes, nome_pacientes, codi_cidades) values (1, 'ANA', '4300100')"));
        db.execute(QStringLiteral("insert into funcionarios (cod, nome, ativo) values (12, 'DRA ANA', 'S')"));
        db.execute(QStringLiteral("insert into cbo (codigo, descricao, medico) values ('225125', 'MEDICO CLINICO', 1)"));
        db.execute(QStringLiteral("insert into atendnovo (cod, pac, data, unid, med) values (1, 1, ?, 1, 12)"), {kDia});
        db.execute(QStringLiteral("insert into atprocednovo (codat, func, codcbo, codproced, exc) "
                                  "values (1, 12, '225125', '0301010064', 0)"));
        db.execute(QStringLiteral("insert into consultanovo (cod, codrep) values (1, 1)"));
    }
    // Ticks the filter and fills its text. The tick stays until the caller clears it, so a window
    // used by several cases carries its filters from one to the next.
    static void lista(RelCadastro::TFiltroLista& f, const QString& texto)
    {
        f.check->setChecked(true);
        f.edit->setText(texto);
    }
    // March 2026, which holds kDia, so the period itself leaves the attendance in.
    static void periodo(QLineEdit* a, QLineEdit* b)
    {
        a->setText(QStringLiteral("01/03/2026"));
        b->setText(QStringLiteral("31/03/2026"));
    }
    // Statements logged under the reports' captions.
    int comandosSQL()
    {
        // The match is on the exact caption, the double space in the second one included. If a
        // window's caption changes, this list must follow, or its statements drop out of the count
        // and a result of 0 proves nothing.
        return db.selectValue(QStringLiteral("select count(*) from comandosql where form in ('Relatório Consultas', "
                                             "'Relatório  de Atendimentos de Pacientes', 'Histórico de Atendimentos e "
                                             "Medicamentos', 'Relatório Recepção', 'Relatório Qtde de Consultas por Idade')"))
            .toInt();
    }
    const QDate kDia{2026, 3, 10};
};

} // namespace

TEST_F(RelListasTest, EveryReportRefusesAPastedListAndRunsNothing)
{
    TfrmSel_ConsultaAtendim consultas;
    periodo(consultas.mk_data_inicial, consultas.mk_data_final);
    TfrmRelQtdConsulta porIdade;
    porIdade.cbbmes->setCurrentIndex(2);
    porIdade.edtAno->setText(QStringLiteral("2026"));
    // A good code in the unit list, left ticked, so that the professional list is the one the
    // refusal can come from.
    lista(*porIdade.unidade, QStringLiteral("1"));
    TfrmSel_ResumoPaciente resumo;
    periodo(resumo.mk_data_inicial, resumo.mk_data_final);
    TfrmRel_HistorAtend historico;
    periodo(historico.mk_data_inicial, historico.mk_data_final);
    TfrmSel_RecepcaoAtendim recepcao;
    periodo(recepcao.MaskEdit1, recepcao.MaskEdit2);
    // The click handler is called by hand once the type is set. The grouping comes last, so
    // nothing the handler does can replace the value the case asks for.
    auto tipo = [&](int t, int agrupar) {
        recepcao.rgTipoAtend->setCurrentIndex(t);
        recepcao.rgTipoAtendClick();
        recepcao.rgagrupar->setCurrentIndex(agrupar);
    };
    // Each row points at a filter inside a window declared above, and its lambda captures by
    // reference, so the windows must stay alive for as long as the table is used.
    struct Caso {
        const char* nome;
        RelCadastro::TFiltroLista* filtro;
        // Every pasted text starts with digits, so a check that stopped after the first number
        // would accept them all: "12 or 1=1" would pass as 12. "1-" is a range with no end.
        const char* colado;
        std::function<void()> imprime;
    } casos[] = {
        {"consultations, CBO (quoted)", &consultas.cbo, "225125') or ('1'='1", [&] { consultas.bt_okClick(); }},
        {"consultations, municipality (quoted)", &consultas.municipio, "4300100'--", [&] { consultas.bt_okClick(); }},
        {"consultations by age, professional", porIdade.profissional, "12 or 1=1", [&] { porIdade.btn_okClick(); }},
        {"patient summary, unit", &resumo.unidade, "1) or (1=1", [&] { resumo.btnImprimeClick(); }},
        {"history, patient", &historico.paciente, "1;2", [&] { historico.bt_okClick(); }},
        {"history, municipality (quoted)", &historico.municipio, "4300100' or ''='", [&] { historico.bt_okClick(); }},
        {"reception with lines, attendance type (quoted)", &recepcao.tipoAtend, "1' or '1'='1",
         [&] {
             tipo(TfrmSel_RecepcaoAtendim::taCom, 0);
             recepcao.btnImprimeClick();
         }},
        {"reception grouped, character (quoted)", &recepcao.carater, "01,0x2",
         [&] {
             tipo(TfrmSel_RecepcaoAtendim::taCom, 1);
             recepcao.btnImprimeClick();
         }},
        {"reception without lines, FAA", &recepcao.faa, "1-", [&] {
             tipo(TfrmSel_RecepcaoAtendim::taSem, 0);
             recepcao.btnImprimeClick();
         }},
        {"reception, both kinds, municipality (quoted)", &recepcao.munic, "4300100')--",
         [&] {
             tipo(TfrmSel_RecepcaoAtendim::taTodos, 0);
             recepcao.btnImprimeClick();
         }},
        {"reception, both kinds grouped, nurse", &recepcao.profEnferm, "12 union select 1",
         [&] {
             tipo(TfrmSel_RecepcaoAtendim::taTodos, 2);
             recepcao.btnImprimeClick();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        lista(*c.filtro, QString::fromUtf8(c.colado));
        dialogs->answerOk();
        // A new recorder for each case, so previewed holds what this print alone produced.
        RecordingReportOutput saida;
        c.imprime();
        EXPECT_TRUE(saida.previewed.empty());
        // Exactly one message: the refusal ends the print and no second dialog follows. The count
        // is per case because the dialogs are cleared at the end of the loop.
        EXPECT_EQ(dialogs->shown.size(), 1);
        EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("Código inválido na lista"))) << dialogs->lastText().toStdString();
        // The log is not emptied between cases, so 0 here also covers the cases before this one.
        EXPECT_EQ(comandosSQL(), 0);
        // Without this the bad CBO list would still be ticked when the municipality list of the
        // same window is tried, and the message could come from the wrong filter.
        c.filtro->check->setChecked(false);
        dialogs->clear();
    }
    // The same windows print once the lists hold codes.
    lista(consultas.cbo, QStringLiteral("225125"));
    // The CBO list is now the one filter ticked in this window. No answer is queued, so a dialog
    // at this point fails the test.
    RecordingReportOutput saida;
    consultas.bt_okClick();
    EXPECT_EQ(saida.previewed.size(), 1u);
    EXPECT_EQ(comandosSQL(), 1);
    // The code went bound: the logged statement holds a parameter, not the code.
    const QString logado = db.selectValue(QStringLiteral("select sql from comandosql where form = 'Relatório Consultas'")).toString();
    EXPECT_TRUE(logado.contains(QStringLiteral("C.CODIGO = cast(? as varchar(20))"))) << logado.toStdString();
    EXPECT_FALSE(logado.contains(QStringLiteral("225125")));
}
