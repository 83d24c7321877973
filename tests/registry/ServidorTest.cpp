// The professional register: the professional with activities, schedules,
// slots, exceptions, procedures and team links saved in one transaction;
// its checks, the rules of its tabs and the delete.
#include "TestDb.h"

#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UServidor.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// Each test works on a fresh form over a small set of units, CBOs, teams and procedures. The
// helpers put values in the form's fields and call its handlers, then lista reads the tables
// directly, so a check doesn't depend on what the form shows.
class ServidorTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->DataSessao = QDate(2024, 3, 1);
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        // Some rows are there to be refused or left out: CBO 999999 and team 6 are inactive. Unit
        // 1 has opening hours and a single active team, and the procedure has exactly one service
        // and classification, which lets the form fill them in by itself.
        const QStringList sql = {
            "insert into ups (cod, nfan, ativo, hia, hfa) values (1, 'UBS CENTRO', 'S', '07:00', '18:00')",
            "insert into ups (cod, nfan, ativo) values (2, 'UBS NORTE', 'S')",
            "insert into atividadesp (cod, nome) values (1, 'CLINICO GERAL')",
            "insert into atividadesp (cod, nome) values (2, 'PEDIATRIA')",
            "insert into cbo (codigo, descricao, ativo, importado_sia) values ('225125', 'MEDICO CLINICO', 'S', 'S')",
            "insert into cbo (codigo, descricao, ativo, importado_sia) values ('225124', 'MEDICO PEDIATRA', 'S', 'S')",
            "insert into cbo (codigo, descricao, ativo, importado_sia) values ('999999', 'VELHO', 'N', 'S')",
            "insert into equipe (cod, descricao, unidade, cod_ine, ativo) values (5, 'ESF AZUL', 1, '0001', 'S')",
            "insert into equipe (cod, descricao, unidade, ativo) values (6, 'ESF ANTIGA', 1, 'N')",
            "insert into procednovo (codigo, nome, ativo) values ('0301010064', 'CONSULTA MEDICA EM ATENCAO BASICA', 'S')",
            "insert into servico (id, descricao, ativo) values ('135', 'SERVICO DE ATENCAO', 'S')",
            "insert into servico_classificacao (id_servico, id_classificacao, descricao) values ('135', '001', 'CLASSIF A')",
            "insert into procednovo_serv_clas (competencia, id_procednovo, id_servico, id_classificacao) "
            "values (202401, '0301010064', '135', '001')",
        };
        for (const QString& s : sql) db.execute(s);
        abre();
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    void abre()
    {
        // Destroys the old form before the new one is built; the assignment alone would have both
        // alive for a moment. A test can call abre again to make the form read rows inserted by
        // SQL.
        form.reset();
        form = std::make_unique<TfrmServidor>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        // Qt gives keyboard focus only in the active window, and some tests leave a field by
        // moving the focus.
        QApplication::setActiveWindow(form.get());
    }
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setText(texto);
        // setText doesn't emit textEdited, so the form would not notice the change as typing.
        Q_EMIT e->textEdited(texto);
    }
    void atividade(const QString& unid, const QString& esp, const QString& cbo, const QString& chamb = QStringLiteral("20"))
    {
        form->edtCodUnid->setText(unid);
        form->edtCodEsp->setText(esp);
        form->edtCBO->setText(cbo);
        // The CBO is checked on leaving the field, and setText moves no focus, so the handler is
        // called before the button. The hours in chamb, 20 unless given, are the limit the slots
        // are measured against.
        form->edtCBOExit();
        form->edtCHAmb->setText(chamb);
        form->btnMaisAtivClick();
    }
    void escolheGrade(QComboBox* combo, int indice = 0)
    {
        combo->setCurrentIndex(indice);
        // The handler is called directly because setting an index that is already current emits no
        // signal. Any combo but cbGradeEscala is taken as the one for exceptions.
        if (combo == form->cbGradeEscala) form->cbGradeEscalaChange();
        else form->cbGradeExcecaoChange();
    }
    void horario(const char* dia, const char* ini, const char* fim, const char* validade = "01/02/2024", bool inativo = false)
    {
        // Fills in an admission date only when it is missing or invalid, so a date a test has set
        // stays.
        if (form->edtAdmissao->DateText().trimmed().isEmpty() || !TDateEdit::IsValidDate(form->edtAdmissao->DateText()))
            form->edtAdmissao->SetDateText(QStringLiteral("01/01/2024"));
        form->cbDia->setCurrentText(QString::fromUtf8(dia));
        form->edtQuant->setText(QStringLiteral("10"));
        form->edtHoraIni->setText(QLatin1String(ini));
        form->edtHoraFim->setText(QLatin1String(fim));
        form->edtDtIniEscala->SetDateText(QLatin1String(validade));
        form->chkInativo->setChecked(inativo);
        // The slot may be refused: nothing is returned, and the tests look at the last dialog and
        // at the number of records.
        form->IncluiHorario();
    }
    // Turns a result into one text: columns joined by colons, rows by blanks, a null as nothing.
    // Two rows (1, ANA) and (2, BETO) give "1:ANA 2:BETO", and no rows give an empty text. Where
    // more than one row is expected the query must sort them.
    QString lista(const QString& sql)
    {
        QStringList r;
        for (const auto& l : db.select(sql)) {
            QStringList c;
            for (const auto& v : l) c << v.toString();
            r << c.join(QLatin1Char(':'));
        }
        return r.join(QLatin1Char(' '));
    }
    // A new professional with one activity in unit 1 (speciality 1) and its header chosen on the schedule tab.
    void novoComAtividade(const QString& nome)
    {
        digita(form->dbedtNome, nome);
        atividade(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("225125"));
        escolheGrade(form->cbGradeEscala);
    }
    std::unique_ptr<TfrmServidor> form;
};

} // namespace

TEST_F(ServidorTest, NewProfessionalIsSavedWithEveryListUnderTheCodeThatIsFreeAtTheSave)
{
    EXPECT_EQ(form->dbedtCod->text(), QStringLiteral("1"));
    novoComAtividade(QStringLiteral("ANA LIMA"));
    horario("Segunda-Feira", "08:00", "12:00");
    escolheGrade(form->cbGradeExcecao);
    form->edtExcInicio->SetDateText(QStringLiteral("10/02/2024"));
    form->edtExcFinal->SetDateText(QStringLiteral("12/02/2024"));
    form->edtExcQtd->setText(QStringLiteral("0"));
    form->btnMaisExcClick();
    form->cbAtivProced->setCurrentIndex(0);
    form->edtProced->setText(QStringLiteral("0301010064"));
    // The procedure has to be known before EntraServico can look up its services.
    form->edtProcedExit();
    form->EntraServico();   // one service and one classification in the latest competence: filled in
    EXPECT_EQ(form->edtServico->text(), QStringLiteral("135"));
    EXPECT_EQ(form->edtClassif->text(), QStringLiteral("001"));
    form->chkAutomatico->setChecked(true);
    form->btnMaisProcedClick();
    form->tabEquipesShow();
    ASSERT_EQ(form->cbUnidEquipe->count(), 1);
    form->cbUnidEquipe->setCurrentIndex(0);
    form->cbUnidEquipeChange();
    ASSERT_EQ(form->cbEquipe->count(), 1);   // the inactive team is not offered
    form->cbEquipe->setCurrentIndex(0);
    form->btnMaisEquipeClick();

    // Another workstation took code 1 meanwhile: everything follows code 2.
    db.execute(QStringLiteral("insert into funcionarios (cod, nome, ativo) values (1, 'OUTRO', 'S')"));
    // The form was filled while it showed 1. The save has to move the professional to 2 and carry
    // that code into the rows of the other lists, as the checks below read table by table.
    form->btnGravarClick();
    EXPECT_EQ(lista(QStringLiteral("select nome, ativo, usu from funcionarios where cod = 2")), QStringLiteral("ANA LIMA:S:1"))
        << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(lista(QStringLiteral("select codfunc, codesp, unid, cbo, vinc, chamb, atsus, ativo from funcesp")),
              QStringLiteral("2:1:1:225125:V:20:N:S"));
    // The header was never typed: its start is the admission date, 01/01/2024, and its end is set
    // to 2999-01-01.
    EXPECT_EQ(lista(QStringLiteral("select med, unid, esp, inicio, final from grade_horario")),
              QStringLiteral("2:1:1:2024-01-01:2999-01-01"));
    // The times are cut to hours and minutes before comparing. The slot is reached through the
    // header in comp, which is what links it to the professional.
    EXPECT_EQ(lista(QStringLiteral("select h.dia, h.tipo, h.quant, substring(cast(h.hora as varchar(13)) from 1 for 5), "
                                   "substring(cast(h.final as varchar(13)) from 1 for 5), h.dtinicio, h.ativo from funchora h "
                                   "join grade_horario g on g.cod = h.comp where g.med = 2")),
              QStringLiteral("Segunda-Feira:Por Período:10:08:00:12:00:2024-02-01:1"));
    EXPECT_EQ(lista(QStringLiteral("select e.tipo, e.dtinic, e.dtterm, e.qtddia from func_excessao e join grade_horario g on "
                                   "g.cod = e.grade_cod where g.med = 2")),
              QStringLiteral("R:2024-02-10:2024-02-12:0"));
    // No CBO was entered for the procedure; 225125 comes from the activity it was added to.
    EXPECT_EQ(lista(QStringLiteral("select med, espec, unid, proced, cbo, id_servico, id_classificacao, autom from funcproced")),
              QStringLiteral("2:1:1:0301010064:225125:135:001:S"));
    EXPECT_EQ(lista(QStringLiteral("select codequipe, codfunc, padrao from equipe2")), QStringLiteral("5:2:N"));
    EXPECT_EQ(form->dbedtCod->text(), QStringLiteral("3"));
}

TEST_F(ServidorTest, SaveChecksInactivityDateCnsAndItemsUnderEdit)
{
    digita(form->dbedtNome, QStringLiteral("BETO"));
    // A new professional starts as active, so this click clears the box. Inactive without a date
    // is refused and nothing is written.
    form->chkAtivo->click();
    form->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data de Inativo vazia"));
    EXPECT_EQ(lista(QStringLiteral("select count(*) from funcionarios")), QStringLiteral("0"));
    form->chkAtivo->click();
    atividade(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("225125"));
    // The double click takes the row out of the list into the fields. A save at this point could
    // leave that activity out, so it is refused until btnMaisAtivClick has put the row back.
    form->grdAtividades->setCurrentIndex(form->grdAtividades->model()->index(0, 0));
    form->grdAtividadesDblClick();
    form->btnGravarClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Existem dados da atividade profissional em edição"));
    form->btnMaisAtivClick();
    // The missing CNS is only an obstacle with this set to S; it is cleared afterwards so the last
    // save can pass.
    form->IntegracaoEsus = QStringLiteral("S");
    form->btnGravarClick();
    EXPECT_TRUE(dialogs->lastText().startsWith(QStringLiteral("O CNS do profissional não foi informado.")));
    form->IntegracaoEsus.clear();
    // Saved as active, a date of inactivation is dropped.
    form->cdsServidor->SetValue(QStringLiteral("DATA"), QDate(2020, 1, 1));
    form->btnGravarClick();
    EXPECT_EQ(lista(QStringLiteral("select nome, coalesce(data, 'vazia') from funcionarios")), QStringLiteral("BETO:vazia"));
    EXPECT_EQ(lista(QStringLiteral("select count(*) from funcesp")), QStringLiteral("1"));
}

TEST_F(ServidorTest, ActivityRulesOfTheTab)
{
    digita(form->dbedtNome, QStringLiteral("CARLA"));
    atividade(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("999999"));
    // Two messages come in a row: leaving the field refuses the inactive CBO, then adding
    // complains that no CBO is there. The first is therefore looked up among all dialogs, the
    // second as the last.
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("C.B.O. inativo. Não será aceito")));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O código do CBO deve ser informado"));
    atividade(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("225125"));
    // The same unit and speciality with another CBO is refused.
    atividade(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("225124"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Insira especialidades diferentes para o mesmo servidor em uma mesma unidade."));
    EXPECT_EQ(form->cdsAtividades->RecordCount(), 1);
    // Taken out and written back with a new CBO: still one row.
    form->grdAtividades->setCurrentIndex(form->grdAtividades->model()->index(0, 0));
    form->grdAtividadesDblClick();
    // The unit is locked while a row is edited, so an edit can't turn it into the activity of
    // another unit.
    EXPECT_FALSE(form->edtCodUnid->isEnabled());
    form->edtCBO->setText(QStringLiteral("225124"));
    form->edtCBOExit();
    form->btnMaisAtivClick();
    EXPECT_EQ(form->cdsAtividades->RecordCount(), 1);
    form->btnGravarClick();
    EXPECT_EQ(lista(QStringLiteral("select codfunc, cbo from funcesp")), QStringLiteral("1:225124"));

    // A stored activity whose schedule has a saved slot (even inactive) cannot be removed.
    db.execute(QStringLiteral("insert into funchora (codigo, comp, dia, quant, hora, final, ativo) select 900, cod, "
                              "'Domingo', 1, '08:00', '09:00', 0 from grade_horario"));
    // The save left the form on a new record, so the stored professional is brought up again, now
    // with the slot inserted by SQL.
    form->btnFirstClick();
    ASSERT_EQ(form->dbedtNome->text(), QStringLiteral("CARLA"));
    form->grdAtividades->setCurrentIndex(form->grdAtividades->model()->index(0, 0));
    form->btnMenosAtivClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Especialidade não pode ser excluída, pois possui escala vinculada!"));
    EXPECT_EQ(form->cdsAtividades->RecordCount(), 1);
}

TEST_F(ServidorTest, SlotRulesRefuseOverlapsAndExcessWorkload)
{
    novoComAtividade(QStringLiteral("DIANA"));
    horario("Segunda-Feira", "08:00", "12:00");
    horario("Segunda-Feira", "12:00", "16:00");   // touching: accepted
    EXPECT_EQ(form->cdsHorarios->RecordCount(), 2);
    // One minute inside the slot that ends at 16:00 is enough to conflict, and the message names
    // that slot, not the first one of the day.
    horario("Segunda-Feira", "15:59", "17:00");
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Este horário está conflitante com um horário ativo já cadastrado, conforme descrito abaixo:\r\n\r\n"
                             "Unidade: 1 - UBS CENTRO\r\nDia: Segunda-Feira\r\nData de início: 01/02/2024\r\n"
                             "Hora inicial: 12:00\r\nHora final: 16:00"));
    // The unit opens at 07:00, so a start at 06:00 is outside its hours even though the slot ends
    // inside them.
    horario("Terça-Feira", "06:00", "08:00");
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Horário de atendimento fora do atendimento da UPS!"));
    horario("Terça-Feira", "08:00", "12:00");
    horario("Quarta-Feira", "08:00", "12:00");
    // 8 + 4 + 4 = 16 hours of 20; one more hour and a minute is refused, rounded up.
    horario("Quinta-Feira", "08:00", "13:01");
    // 08:00 to 13:01 is 5h01; with the 16 hours already there that makes 21h01, shown as 22 and
    // above the 20 of the activity.
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Quantid. de Horas Agendadas.: 22h\r\nCarga Horário do Profissional.: 20"));
    horario("Quinta-Feira", "08:00", "13:01", "01/02/2024", true);   // inactive slots are not counted
    EXPECT_EQ(form->cdsHorarios->RecordCount(), 5);
    // Interval mode: start, quantity and minutes give the end.
    form->chkPorPeriodo->setChecked(false);
    form->edtHoraIni->setText(QStringLiteral("08:00"));
    form->edtHoraFim->clear();
    form->edtTempo->setText(QStringLiteral("15"));
    form->edtQuant->setText(QStringLiteral("8"));
    // 8 times 15 minutes are 120, so 08:00 becomes 10:00.
    form->edtQuantExit();
    EXPECT_EQ(form->edtHoraFim->text(), QStringLiteral("10:00"));
    // Quantity and minutes are both emptied, so the handler has to work out the minutes anew:
    // 08:00 to 10:00 is 120 minutes, and 120 / 7 = 17.14 gives 17.
    form->edtQuant->clear();
    form->edtTempo->clear();
    form->edtQuant->setText(QStringLiteral("7"));
    form->edtHoraFimExit();
    EXPECT_EQ(form->edtTempo->text(), QStringLiteral("17"));

    // An exception needs an active slot in its period.
    escolheGrade(form->cbGradeExcecao);
    // The slots start on 01/02/2024. This period lies wholly before that, though not before the
    // admission, so no slot covers it.
    form->edtExcInicio->SetDateText(QStringLiteral("01/01/2024"));
    form->edtExcFinal->SetDateText(QStringLiteral("15/01/2024"));
    form->btnMaisExcClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não há escala ativa para esse período.\r\nO profissional deve possuir uma escala "
                                                  "ativa no período informado para cadastrar a exceção."));
    EXPECT_EQ(form->cdsExcecoes->RecordCount(), 0);
}

TEST_F(ServidorTest, DeleteIsRefusedForAProfessionalInAnFaaAndTakesEveryListOtherwise)
{
    novoComAtividade(QStringLiteral("EDU"));
    horario("Segunda-Feira", "08:00", "12:00");
    escolheGrade(form->cbGradeExcecao);
    form->edtExcInicio->SetDateText(QStringLiteral("10/02/2024"));
    form->edtExcFinal->SetDateText(QStringLiteral("12/02/2024"));
    form->btnMaisExcClick();
    form->tabEquipesShow();
    form->cbUnidEquipe->setCurrentIndex(0);
    form->cbUnidEquipeChange();
    form->cbEquipe->setCurrentIndex(0);
    form->btnMaisEquipeClick();
    form->btnGravarClick();
    ASSERT_EQ(lista(QStringLiteral("select count(*) from funcionarios")), QStringLiteral("1"));
    db.execute(QStringLiteral("insert into funcproced (cod, med, espec, unid, proced) values (77, 1, 1, 1, '0301010064')"));

    // The attendance row names professional 1 in med, which is what blocks the delete.
    db.execute(QStringLiteral("insert into atendnovo (cod, pac, data, med) values (1, 1, '2024-01-01', 1)"));
    form->btnFirstClick();
    form->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Este Funcionário está em uso em outra tabela. Não será excluído"));
    db.execute(QStringLiteral("delete from atendnovo"));

    // The answer is queued before the click, because the question is asked and answered inside it.
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    for (const char* t : {"funcionarios", "funcesp", "grade_horario", "funchora", "func_excessao", "funcproced", "equipe2"})
        EXPECT_EQ(lista(QStringLiteral("select count(*) from ") + QLatin1String(t)), QStringLiteral("0")) << t;
    EXPECT_EQ(form->cdsServidor->State(), TDataSetState::dsInsert);
}

TEST_F(ServidorTest, FailureAtTheTeamLinksWritesNothing)
{
    novoComAtividade(QStringLiteral("FABIO"));
    horario("Segunda-Feira", "08:00", "12:00");
    form->tabEquipesShow();
    form->cbUnidEquipe->setCurrentIndex(0);
    form->cbUnidEquipeChange();
    form->cbEquipe->setCurrentIndex(0);
    form->btnMaisEquipeClick();
    // A stray link of code 1 to that team makes the last list's insert fail.
    db.execute(QStringLiteral("insert into equipe2 (codequipe, codfunc) values (5, 1)"));
    form->btnGravarClick();
    // The clerk reads the system's message; the engine's text goes to the error record.
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Erro ao gravar Servidor")));
    for (const QString& t : dialogs->texts()) EXPECT_FALSE(t.contains(QStringLiteral("EQUIPE2"), Qt::CaseInsensitive)) << t.toStdString();
    // These rows are written ahead of the failing link, so finding none shows that the whole
    // transaction was undone.
    for (const char* t : {"funcionarios", "funcesp", "grade_horario", "funchora"})
        EXPECT_EQ(lista(QStringLiteral("select count(*) from ") + QLatin1String(t)), QStringLiteral("0")) << t;
    // Nothing is lost: the lists are still there, and the save goes through once the link is gone.
    db.execute(QStringLiteral("delete from equipe2"));
    // Same form, nothing typed again: the lists must still hold what the failed save could not
    // store, under the same code 1.
    form->btnGravarClick();
    EXPECT_EQ(lista(QStringLiteral("select count(*) from funchora")), QStringLiteral("1"));
    EXPECT_EQ(lista(QStringLiteral("select codequipe, codfunc from equipe2")), QStringLiteral("5:1"));
}

TEST_F(ServidorTest, ANewProfessionalNeverShowsTheRowsOfOneStoredMeanwhileUnderItsProposedCode)
{
    ASSERT_EQ(form->dbedtCod->text(), QStringLiteral("1"));
    // Another workstation stores professional 1 with a procedure while this one shows code 1.
    db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (1, 'OUTRA ESTACAO', 'S')"));
    db.execute(QStringLiteral("INSERT INTO FUNCPROCED (COD, MED, ESPEC, UNID, PROCED) VALUES (900, 1, 1, 1, '0301010064')"));
    // Shows the new record again, whose proposed code now belongs to a stored professional. Detail
    // lists loaded by that code alone would bring in the other's procedure.
    form->MostraProfissional();
    EXPECT_EQ(form->cdsProcedimentos->RecordCount(), 0);
    EXPECT_EQ(form->cdsAtividades->RecordCount(), 0);
}

namespace {

// The activity's occupation is checked against the procedure's crossing list.
TEST_F(ServidorTest, AProcedureOfTheActivityIsCheckedAgainstItsOccupationCrossing)
{
    db.execute(QStringLiteral("delete from config_aux where upper(campo) = 'CRUZABPA_CBO'"));
    db.execute(QStringLiteral("insert into config_aux (cod, campo, tipo, flag) values "
                              "((select coalesce(max(cod), 0) + 1 from config_aux), 'CruzaBPA_CBO', 'F', 'N')"));
    novoComAtividade(QStringLiteral("ANA LIMA"));
    form->cbAtivProced->setCurrentIndex(0);
    struct Caso { const char* cbo; bool aviso; };
    // Three states of the list: empty gives no warning, one with the activity's CBO 225125 gives
    // none, and one that holds only another CBO, 223505, gives the warning. An empty list thus
    // means no restriction.
    for (const Caso& c : {Caso{nullptr, false}, Caso{"225125", false}, Caso{"223505", true}}) {
        db.execute(QStringLiteral("delete from procednovo_cbo"));
        if (c.cbo)
            db.execute(QStringLiteral("insert into procednovo_cbo (cod_cbo, proced_cod, ativo) values (?, '0301010064', 'S')"),
                       {QString::fromLatin1(c.cbo)});
        // wasShown looks through the dialogs so far, and a warning from an earlier case would
        // count here.
        dialogs->clear();
        form->edtProced->setText(QStringLiteral("0301010064"));
        form->edtProcedExit();
        EXPECT_EQ(dialogs->wasShown(QStringLiteral("Cruzamento de CBO e Procedimento não encontrado")), c.aviso)
            << (c.cbo ? c.cbo : "sem cruzamento");
    }
}

} // namespace
TEST_F(ServidorTest, TypedCodeBringsThatProfessionalUpAndACpfOfOneRepeatedDigitIsRefused)
{
    db.execute(QStringLiteral("insert into funcionarios (cod, nome, ativo) values (1, 'ANA', 'S')"));
    db.execute(QStringLiteral("insert into funcionarios (cod, nome, ativo) values (2, 'BETO', 'S')"));
    // The form from SetUp was opened on an empty table; a new one finds codes 1 and 2 in use and
    // proposes 3.
    abre();
    ASSERT_EQ(form->dbedtCod->text(), QStringLiteral("3"));
    // Goes through real focus changes instead of calling an exit handler, since it is leaving the
    // code field that brings the professional up. The focus moves on to the name for that purpose.
    const auto codigo = [this](const char* texto) {
        form->dbedtCod->setFocus(Qt::TabFocusReason);
        digita(form->dbedtCod, QLatin1String(texto));
        form->dbedtNome->setFocus(Qt::TabFocusReason);
    };
    codigo("1");   // from the untouched new record
    EXPECT_EQ(form->dbedtNome->text(), QStringLiteral("ANA"));
    codigo("2");   // from a browsed one
    EXPECT_EQ(form->dbedtNome->text(), QStringLiteral("BETO"));
    EXPECT_EQ(lista(QStringLiteral("select cod, nome from funcionarios order by cod")), QStringLiteral("1:ANA 2:BETO"));
    // A typed name is offered for saving first; No drops it and the typed code comes up.
    digita(form->dbedtNome, QStringLiteral("BETO SOUZA"));
    dialogs->answer(mbNo);
    codigo("1");
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja salvar o registro?"));
    EXPECT_EQ(form->dbedtNome->text(), QStringLiteral("ANA"));
    codigo("9");   // unknown: a new professional under the next free code
    EXPECT_EQ(form->dbedtCod->text(), QStringLiteral("3"));
    EXPECT_EQ(lista(QStringLiteral("select cod, nome from funcionarios order by cod")), QStringLiteral("1:ANA 2:BETO"));

    // Eleven equal digits pass the check-digit sums, so they need a rule of their own. For
    // 11111111111 the first sum is 54, and 540 mod 11 is 1, the very digit given.
    for (const char* cpf : {"11111111111", "00000000000"}) {
        digita(form->dbedtNome, QStringLiteral("CARLA"));
        digita(form->dbedtCPF, QLatin1String(cpf));
        form->btnGravarClick();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("CPF Inválido!")) << cpf;
        EXPECT_EQ(lista(QStringLiteral("select count(*) from funcionarios")), QStringLiteral("2")) << cpf;
    }
    digita(form->dbedtCPF, QStringLiteral("52998224725"));
    form->btnGravarClick();
    EXPECT_EQ(lista(QStringLiteral("select cod, cpf from funcionarios where nome = 'CARLA'")), QStringLiteral("3:52998224725"));
}

// A procedure's key skips the codes its table already holds: a generator
// left behind (a restore) or a row stored meanwhile under the drawn key
// fails no save, and no engine text reaches the clerk.
TEST_F(ServidorTest, ProcedureKeysSkipCodesTheTableHolds)
{
    // The rows belong to code 90, which no professional saved in this test gets, so they can be
    // counted apart at the end.
    for (int cod = 1; cod <= 3; ++cod)
        db.execute(QStringLiteral("insert into funcproced (cod, med, espec, unid, proced) values (?, 90, 1, 1, '0301010064')"), {cod});
    // Puts the generator back below codes 1 to 3, so that its next values run into them.
    db.execute(QStringLiteral("alter sequence gen_funcproced restart with 0"));
    struct Caso {
        const char* nome;
        bool tomadaAntesDeGravar;   // another row stored under the drawn key before the save
    };
    for (const Caso& c : {Caso{"ANA LIMA", false}, Caso{"BIA LIMA", true}}) {
        SCOPED_TRACE(c.nome);
        dialogs->clear();
        novoComAtividade(QString::fromLatin1(c.nome));
        form->cbAtivProced->setCurrentIndex(0);
        form->edtProced->setText(QStringLiteral("0301010064"));
        form->edtProcedExit();
        form->btnMaisProcedClick();
        ASSERT_EQ(form->cdsProcedimentos->RecordCount(), 1);
        // The key is drawn when the procedure is added to the list, not at the save. That leaves a
        // time in which another workstation can take it.
        const qint64 chave = form->cdsProcedimentos->Value(QStringLiteral("COD")).toLongLong();
        // Free in the table at this point, so the taken codes have been skipped.
        EXPECT_FALSE(db.selectValue(QStringLiteral("select 1 from funcproced where cod = ?"), {chave}).isValid());
        if (c.tomadaAntesDeGravar)
            db.execute(QStringLiteral("insert into funcproced (cod, med, espec, unid, proced) values (?, 90, 1, 1, '0301010064')"),
                       {chave});
        form->btnGravarClick();
        const qint64 med = db.selectValue(QStringLiteral("select cod from funcionarios where nome = ?"), {QLatin1String(c.nome)}).toLongLong();
        for (const QString& t : dialogs->texts()) EXPECT_FALSE(t.contains(QStringLiteral("violation"), Qt::CaseInsensitive)) << t.toStdString();
        // One procedure under the new professional: in the second case it had to move to another
        // key, as the drawn one is held by code 90.
        EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from funcproced where med = ?"), {med}).toInt(), 1)
            << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    }
    // Three from the start and the one of the second case: no save replaced a row of code 90.
    EXPECT_EQ(db.selectValue(QStringLiteral("select count(*) from funcproced where med = 90")).toInt(), 4);
}

// A stored "Por Período" slot comes back into the editor as it was stored
// and is accepted again as it stands.
TEST_F(ServidorTest, AStoredSlotReloadsWithItsKindAndIsAcceptedAgain)
{
    novoComAtividade(QStringLiteral("ANA LIMA"));
    horario("Segunda-Feira", "08:00", "12:00");
    form->chkPorPeriodo->setChecked(false);
    form->edtTempo->setText(QStringLiteral("20"));
    // With the period box off, 20 minutes are stored with this slot; the first has none, which
    // shows as nothing after its colon.
    horario("Terça-Feira", "08:00", "10:00");
    ASSERT_EQ(form->cdsHorarios->RecordCount(), 2);
    form->btnGravarClick();
    ASSERT_EQ(lista(QStringLiteral("select dia, tipo, tempo from funchora order by codigo")),
              QStringLiteral("Segunda-Feira:Por Período: Terça-Feira:Por Intervalo:20"));
    const QString cod = lista(QStringLiteral("select cod from funcionarios"));
    form->dbedtCod->setFocus(Qt::TabFocusReason);
    digita(form->dbedtCod, cod);
    form->dbedtNome->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(form->dbedtNome->text(), QStringLiteral("ANA LIMA"));
    // A field on a hidden page can't take the focus, and the walk through the fields below depends
    // on it.
    form->pgcAbas->setCurrentWidget(form->tabEscala);
    escolheGrade(form->cbGradeEscala);
    struct Caso {
        const char* dia;
        bool porPeriodo;
        const char* tempo;
    };
    for (const Caso& c : {Caso{"Segunda-Feira", true, ""}, Caso{"Terça-Feira", false, "20"}}) {
        SCOPED_TRACE(c.dia);
        // The row is looked up by its day, so the test doesn't rely on the order of the grid.
        auto* modelo = form->grdEscala->model();
        int linha = -1;
        for (int r = 0; r < modelo->rowCount(); ++r)
            for (int col = 0; col < modelo->columnCount(); ++col)
                if (modelo->index(r, col).data().toString() == QString::fromUtf8(c.dia)) linha = r;
        ASSERT_GE(linha, 0);
        form->grdEscala->setCurrentIndex(modelo->index(linha, 0));
        form->grdEscalaDblClick();
        EXPECT_EQ(form->cbDia->currentText(), QString::fromUtf8(c.dia));
        EXPECT_EQ(form->chkPorPeriodo->isChecked(), c.porPeriodo);
        // The minutes can be typed only for interval slots, so the box and the field must agree
        // after loading.
        EXPECT_EQ(form->edtTempo->isEnabled(), !c.porPeriodo);
        EXPECT_EQ(form->edtTempo->text(), QLatin1String(c.tempo));
        // Walking through the slot's fields says nothing.
        dialogs->clear();
        // Each focus change runs the exit handling of the field just left, with the stored values
        // in place.
        for (QWidget* w : std::initializer_list<QWidget*>{form->edtQuant, form->edtHoraIni, form->edtHoraFim, form->edtDtIniEscala, form->cbDia})
            w->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
        // Puts the slot back. It must not conflict with its own earlier version.
        form->IncluiHorario();
        EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(form->grdEscala->isEnabled());
    }
    EXPECT_EQ(form->cdsHorarios->RecordCount(), 2);
}

// The register opens on its first page, the one a screen reader announces as
// the page in front.
TEST_F(ServidorTest, OpensOnTheFirstPage)
{
    EXPECT_EQ(form->pgcAbas->currentWidget(), form->tabAtividade);
    // Asks the tab bar what a screen reader would get, since the current widget alone doesn't tell
    // which tab is reported as selected.
    QAccessibleInterface* barra = QAccessible::queryAccessibleInterface(form->pgcAbas->tabBar());
    ASSERT_NE(barra, nullptr);
    QString naFrente;
    for (int i = 0; i < barra->childCount(); ++i)
        if (QAccessibleInterface* aba = barra->child(i); aba && aba->state().selected) naFrente = aba->text(QAccessible::Name);
    EXPECT_EQ(naFrente, QStringLiteral("Atividade Profissional"));
}
