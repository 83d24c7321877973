// The consultation window: opening a consultation for an FAA, the record
// texts, procedures and exam requests through the save, the refusals of the
// save, the history memos, the navigation and the delete.
#include "TestDb.h"

#include "UConsultaMedica.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPesqRecepcoes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

class ConsultaMedicaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmConexao->CodigoUnidade = QStringLiteral("1");
        dmConexao->LogAtivo = true;
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        hoje = dmGeral->DataSessao;
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, NASC_PACIENTES) "
                                  "VALUES (1, 'ANA LIMA', 'F', '1980-05-10')"));
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, FALECIDO) "
                                  "VALUES (2, 'JOSE SOUZA', 'M', 'S')"));
        db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'DR PAULO', 'S')"));
        db.execute(QStringLiteral("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO, REG, ORGAO) "
                                  "VALUES (50, 1, 1, '225125', 'S', '123', 'CRM')"));
        db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (60, 'DRA OUTRA UNIDADE', 'S')"));
        db.execute(QStringLiteral("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (60, 1, 2, '225125', 'S')"));
        db.execute(QStringLiteral("INSERT INTO USUARIOSFUNC (FUNCIONARIO, USUARIO) VALUES (50, 1)"));
        db.execute(QStringLiteral("INSERT INTO USUARIOSFUNC (FUNCIONARIO, USUARIO) VALUES (60, 1)"));
        db.execute(QStringLiteral("INSERT INTO CID10 (COD, DESCR) VALUES ('J00', 'NASOFARINGITE AGUDA')"));
        db.execute(QStringLiteral("INSERT INTO CID10 (COD, DESCR, SEXO_OBRIGATORIO) VALUES ('N40', 'HIPERPLASIA DA PROSTATA', 'M')"));
        db.execute(QStringLiteral("INSERT INTO GRUPOEXAMES (COD, NOME) VALUES (1, 'ROTINA')"));
        db.execute(QStringLiteral("INSERT INTO TIPO_EXAME (COD, DESCRICAO, GRUPO) VALUES (3, 'HEMOGRAMA', 1)"));
        db.execute(QStringLiteral("INSERT INTO TIPO_EXAME (COD, DESCRICAO, GRUPO) VALUES (4, 'GLICEMIA', 1)"));
        db.execute(QStringLiteral("INSERT INTO TIPO_EXAME (COD, DESCRICAO) VALUES (5, 'RAIO X')"));
        faa(100, 1, 0, 1);
        db.execute(QStringLiteral("ALTER SEQUENCE GEN_CONSULTANOVO RESTART WITH 9"));
    }
    void TearDown() override
    {
        TfrmPesqRecepcoes::AoExibir = nullptr;
        form.reset();
        ShellTest::TearDown();
    }
    void faa(qint64 cod, qint64 pac, int diasAtras, int unid, const QString& mot = QStringLiteral("DOR DE CABECA"),
             const QString& finalizado = QStringLiteral("N"))
    {
        db.execute(QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED, MOT, FINALIZADO, PRESSAO1, PRESSAO2, PESO) "
                                  "VALUES (?, ?, ?, ?, 50, ?, ?, 120, 80, 70.5)"),
                   {cod, pac, hoje.addDays(-diasAtras), unid, mot, finalizado});
    }
    void config(const QString& campo, const QVariant& flag, const QVariant& dias = QVariant())
    {
        db.execute(QStringLiteral("DELETE FROM CONFIG_AUX WHERE UPPER(CAMPO) = UPPER(?)"), {campo});
        db.execute(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, FLAG, DIAS) VALUES "
                                  "((SELECT COALESCE(MAX(COD), 0) + 1 FROM CONFIG_AUX), ?, ?, ?)"),
                   {campo, flag, dias});
    }
    TfrmConsultaMedica* abre()
    {
        form = std::make_unique<TfrmConsultaMedica>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // The professional chosen, then the FAA: a new consultation for it.
    void escolhe(const QString& faaCod)
    {
        form->edtCodDoutor->setText(QStringLiteral("50"));
        form->edtCodDoutorExit();
        form->edtCodFAA->setText(faaCod);
        form->edtCodFAAExit();
    }
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
    }
    int conta(const QString& sql, const QVariantList& p = {}) { return db.selectValue(sql, p).toInt(); }
    QDate hoje;
    std::unique_ptr<TfrmConsultaMedica> form;
};

} // namespace

TEST_F(ConsultaMedicaTest, NewConsultationForAnFAAIsSavedWithItsRecordProceduresAndExams)
{
    abre();
    EXPECT_EQ(form->edtCodDoutor->text(), QString());   // two professionals: none prefilled
    escolhe(QStringLiteral("100"));
    EXPECT_EQ(form->cdsConsulta->State(), TDataSetState::dsInsert);
    EXPECT_EQ(form->edtCodCons->text(), QStringLiteral("10"));
    EXPECT_EQ(form->dbedtNomePac->text(), QStringLiteral("ANA LIMA"));
    EXPECT_EQ(form->edtCBODoutor->text(), QStringLiteral("225125"));
    EXPECT_EQ(form->memProntAnter->toPlainText(), QStringLiteral("Nenhum Prontuário anterior"));
    form->memProntuario->setPlainText(QStringLiteral("Cefaleia há 2 dias"));
    digita(form->dbedtCID, QStringLiteral("J00"));
    form->dbedtCIDExit();
    EXPECT_EQ(form->edtNomeCID->text(), QStringLiteral("NASOFARINGITE AGUDA"));
    // A group adds its exam types once; a type of no group is not added by it.
    form->rbtGrupoExames->setChecked(true);
    form->rbtExameClick();
    form->dblcbGRUPO_EXAMES->setCurrentIndex(0);
    form->btnIncExameClick();
    form->btnIncExameClick();
    EXPECT_EQ(form->cdsListaExames->RecordCount(), 2);
    form->memDadosClinicos->setPlainText(QStringLiteral("Febre"));

    form->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Consulta [10] gravada com sucesso"))) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    const auto c = db.select(QStringLiteral("SELECT CODREP, PRONT, DADOS_CLINICOS FROM CONSULTANOVO WHERE COD = 10"));
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0][0].toLongLong(), 100);
    EXPECT_EQ(c[0][1].toString(), QStringLiteral("Cefaleia há 2 dias"));
    EXPECT_EQ(c[0][2].toString(), QStringLiteral("Febre"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT CID10 FROM ATENDNOVO WHERE COD = 100")).toString(), QStringLiteral("J00"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM REQUISICAO_EXAME WHERE COD_CONSULTA = 10 AND COD_PACIENTE = 1")), 2);
    // A new consultation is ready, under the next provisional code.
    EXPECT_EQ(form->cdsConsulta->State(), TDataSetState::dsInsert);
    EXPECT_EQ(form->edtCodCons->text(), QStringLiteral("11"));
    EXPECT_TRUE(form->memProntuario->toPlainText().isEmpty());

    // The FAA again: its consultation is loaded, new text is appended.
    form->edtCodFAA->setText(QStringLiteral("100"));
    form->edtCodFAAExit();
    EXPECT_EQ(form->edtCodCons->text(), QStringLiteral("10"));
    EXPECT_EQ(form->memProntAnter->toPlainText(), QStringLiteral("Data.: ") + hoje.toString(QStringLiteral("dd/MM/yyyy"))
                                                      + QStringLiteral("  Nr.FAA.: 100\n"
                                                                       "Cefaleia há 2 dias\n---------------------------------\n "));
    form->memProntuario->setPlainText(QStringLiteral("Melhorou"));
    dialogs->answer(mbYes);
    EXPECT_TRUE(form->SalvaPendencias(true));
    EXPECT_TRUE(db.selectValue(QStringLiteral("SELECT PRONT FROM CONSULTANOVO WHERE COD = 10"))
                    .toString()
                    .endsWith(QStringLiteral("Melhorou\r\n")));
}

TEST_F(ConsultaMedicaTest, FAAChoiceRefusalsAndRepeatedConsultationWarnings)
{
    faa(101, 1, 0, 1, QStringLiteral("X"), QStringLiteral("S"));   // finished
    faa(102, 2, 0, 1);                                             // deceased patient
    abre();
    form->edtCodFAA->setText(QStringLiteral("100"));
    form->edtCodFAAExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Médico não foi selecionado"));
    escolhe(QStringLiteral("101"));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("FAA inexistente ou atendimento já finalizado!"));
    form->edtCodFAA->setText(QStringLiteral("102"));
    form->edtCodFAAExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Paciente já falecido, Favor alterar a Recepção !"));

    // Another FAA of the patient: today, 3 days and 11 days ago, Repet_Consulta 0 and 10.
    struct Caso {
        int dias, repete;
        QString mensagem;
    };
    const QList<Caso> casos = {{0, 0, QStringLiteral("O paciente já consultou hoje.")},
                               {3, 10, QStringLiteral("O paciente já consultou a 3 dia(s) atrás.")},
                               {11, 10, QString()}};
    qint64 cod = 200;
    for (const Caso& c : casos) {
        db.execute(QStringLiteral("DELETE FROM ATENDNOVO WHERE PAC = 1 AND COD <> 100"));
        faa(++cod, 1, c.dias, 1);
        config(QStringLiteral("Repet_Consulta"), QVariant(), c.repete);
        dialogs->clear();
        form->edtCodFAA->setText(QStringLiteral("100"));
        form->edtCodFAAExit();
        EXPECT_EQ(dialogs->lastText(), c.mensagem) << c.dias;
    }
}

// A new consultation left on a deceased patient's FAA: every way to the save
// (save button, a consultation code typed, another professional, the FAA
// print, closing) refuses it with the message and stores nothing; with nothing
// typed on it the bare row simply goes.
TEST_F(ConsultaMedicaTest, NoWayToTheSaveStoresAConsultationOnADeceasedPatientsFAA)
{
    faa(102, 2, 0, 1);
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES, NASC_PACIENTES, "
                              "DTFALECIDO) VALUES (3, 'RUI DIAS', 'M', '1950-01-01', '2026-01-02')"));
    faa(103, 3, 0, 1);
    db.execute(QStringLiteral("INSERT INTO CONSULTANOVO (COD, CODREP, DTALT) VALUES (5, 100, CURRENT_TIMESTAMP)"));
    const QList<std::pair<const char*, std::function<void()>>> caminhos = {
        {"gravar", [&] { form->btnGravarClick(); }},
        {"codigo da consulta",
         [&] {
             form->edtCodCons->setText(QStringLiteral("5"));
             form->edtCodConsExit();
         }},
        {"outro profissional",
         [&] {
             form->edtCodDoutor->setText(QStringLiteral("60"));
             form->edtCodDoutorExit();
         }},
        {"imprimir FAA", [&] { form->BitImprmirFAAClick(); }},
        {"fechar", [&] { form->close(); }},
    };
    for (const char* faaCod : {"102", "103"})
        for (const auto& [nome, caminho] : caminhos) {
            SCOPED_TRACE(std::string(faaCod) + " " + nome);
            abre();
            escolhe(QString::fromLatin1(faaCod));
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Paciente já falecido, Favor alterar a Recepção !"));
            form->memProntuario->setPlainText(QStringLiteral("texto"));
            dialogs->clear();
            dialogs->answer(mbYes);   // a save question, should one come, is answered Yes
            caminho();
            EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Paciente já falecido, Favor alterar a Recepção !")));
            EXPECT_FALSE(dialogs->wasShown(QStringLiteral("Deseja salvar o registro?")));
            EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONSULTANOVO WHERE CODREP = ?"), {QString::fromLatin1(faaCod)}), 0);
            dialogs->clear();
            form.reset();
        }
    // Nothing typed: another FAA is chosen without a question.
    abre();
    escolhe(QStringLiteral("102"));
    dialogs->clear();
    form->edtCodCons->setText(QStringLiteral("5"));
    form->edtCodConsExit();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(form->edtCodFAA->text(), QStringLiteral("100"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONSULTANOVO")), 1);
}

// A user-professional link made after the login (another window, another
// workstation) is seen by a consultation opened afterwards: the session's
// professionals are read again, and the FAA search over them offers that
// professional's FAA.
TEST_F(ConsultaMedicaTest, ALinkMadeAfterTheLoginIsSeenByTheConsultation)
{
    dmGeral->CodigoUsuario = QStringLiteral("2");
    dmConexao->ProfissionaisPermitidos = QStringLiteral("(50)");   // as the login left it
    db.execute(QStringLiteral("INSERT INTO USUARIOSFUNC (FUNCIONARIO, USUARIO) VALUES (50, 2)"));
    config(QStringLiteral("FAA_OutrosMed"), QStringLiteral("S"));
    db.execute(QStringLiteral("INSERT INTO USUARIOSFUNC (FUNCIONARIO, USUARIO) VALUES (60, 2)"));
    db.execute(QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED, MOT, FINALIZADO) "
                              "VALUES (300, 1, ?, 1, 60, 'X', 'N')"),
               {hoje});
    abre();
    EXPECT_EQ(dmConexao->ProfissionaisPermitidos, QStringLiteral("(50,60)"));
    QStringList oferecidas;
    TfrmPesqRecepcoes::AoExibir = [&](TfrmPesqRecepcoes& p) {
        const int c = p.cdsSemConsulta->FieldByName(QStringLiteral("NROFAA"))->Index();
        for (int r = 0; r < p.cdsSemConsulta->RecordCount(); ++r)
            oferecidas << p.cdsSemConsulta->RowValue(r, c).toString();
    };
    form->edtCodDoutor->setText(QStringLiteral("50"));
    form->spbtnPesqFAAClick();
    EXPECT_TRUE(oferecidas.contains(QStringLiteral("300"))) << oferecidas.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(oferecidas.contains(QStringLiteral("100")));
}

TEST_F(ConsultaMedicaTest, SaveRefusals)
{
    db.execute(QStringLiteral("INSERT INTO BPANOVO (CODIGO, UNID, COMP, EXC) VALUES (1, 2, ?, 3)"),
               {hoje.toString(QStringLiteral("yyyyMM")).toInt()});
    faa(110, 1, 0, 2);   // of unit 2, whose competence is closed
    abre();
    escolhe(QStringLiteral("100"));
    form->memProntuario->setPlainText(QStringLiteral("texto"));
    // A CID restricted to the other sex.
    digita(form->dbedtCID, QStringLiteral("N40"));
    EXPECT_FALSE(form->SalvaPendencias(false));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("CID invalido para o sexo do paciente."));
    digita(form->dbedtCID, QString());
    // Neither professional nor CBO.
    form->edtCodDoutor->clear();
    form->edtCBODoutor->clear();
    EXPECT_FALSE(form->SalvaPendencias(false));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Informe o CBO do Médico."));
    // A birth date after today.
    form->edtCodDoutor->setText(QStringLiteral("50"));
    form->edtCBODoutor->setText(QStringLiteral("225125"));
    db.execute(QStringLiteral("UPDATE PACIENTES SET NASC_PACIENTES = ? WHERE CODI_PACIENTES = 1"), {hoje.addDays(400)});
    form->CarregaConsulta();
    EXPECT_FALSE(form->SalvaPendencias(false));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Data de Nascimento do Paciente incorreta"));
    db.execute(QStringLiteral("UPDATE PACIENTES SET NASC_PACIENTES = NULL WHERE CODI_PACIENTES = 1"));
    // The FAA of unit 2 (the session's is 1): its competence is closed.
    form->NovaConsulta(false);
    form->edtCodFAA->setText(QStringLiteral("110"));
    form->edtCodFAAExit();
    form->memProntuario->setPlainText(QStringLiteral("texto"));
    EXPECT_FALSE(form->SalvaPendencias(false));
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Competência do BPA encerrada. Verificar na Gerência."));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONSULTANOVO")), 0);
    // A professional of another unit.
    form->edtCodDoutor->setText(QStringLiteral("60"));
    EXPECT_FALSE(form->ValidaProfissional());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Profissional não é da UPS 1."));
}

TEST_F(ConsultaMedicaTest, HistoryMemosNavigationAndDelete)
{
    // Earlier FAAs of the patient with consultations; one with empty texts.
    faa(90, 1, 10, 1, QStringLiteral("CONSULTA"));
    faa(91, 1, 20, 1, QString());
    faa(92, 1, 30, 1);
    db.execute(QStringLiteral("INSERT INTO CONSULTANOVO (COD, CODREP, PRONT) VALUES (1, 90, 'Gripe')"));
    db.execute(QStringLiteral("INSERT INTO CONSULTANOVO (COD, CODREP) VALUES (2, 92)"));
    abre();
    escolhe(QStringLiteral("100"));
    const QString d90 = hoje.addDays(-10).toString(QStringLiteral("dd/MM/yyyy"));
    const QString d92 = hoje.addDays(-30).toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(form->memProntAnter->toPlainText(),
              QStringLiteral("Data.: ") + d90 + QStringLiteral("  Nr.FAA.: 90\nGripe\n---------------------------------\n "));
    EXPECT_EQ(form->memMotivoAnter->toPlainText(),
              QStringLiteral("Data.: ") + d90
                  + QStringLiteral("  Nr.FAA.: 90\nTriagem.: Pressao 120  80  Peso 70,5\n---------------------------------\n \n"
                                   "Data.: ")
                  + d92
                  + QStringLiteral("  Nr.FAA.: 92\nTriagem.: Pressao 120  80  Peso 70,5\nMotivo.: DOR DE CABECA\n"
                                   "---------------------------------\n "));

    // "|<": No keeps the recent list (the stored two are recent too) and asks again next time.
    form->NovaConsulta(false);
    dialogs->answer(mbNo);
    form->BtnFirstClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Atualmente estão sendo mostrados apenas os últimos lançamentos.")));
    EXPECT_EQ(form->edtCodCons->text(), QStringLiteral("1"));
    db.execute(QStringLiteral("ALTER TRIGGER TG_CONSULTANOVO_DTALT INACTIVE"));
    db.execute(QStringLiteral("UPDATE CONSULTANOVO SET DTALT = ? WHERE COD = 2"), {QDateTime(hoje.addDays(-400), QTime())});
    dialogs->clear();
    dialogs->answer(mbYes);
    form->BtnFirstClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("2 Consultas carregadas")));
    form->BtnNextClick();
    EXPECT_EQ(form->edtCodCons->text(), QStringLiteral("2"));
    EXPECT_EQ(form->edtCodFAA->text(), QStringLiteral("92"));

    // Delete the consultation with its FAA.
    db.execute(QStringLiteral("ALTER TRIGGER TG_CONSULTANOVO_DTALT ACTIVE"));
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONSULTANOVO WHERE COD = 2")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATENDNOVO WHERE COD = 92")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONSULTANOVO")), 1);
    EXPECT_EQ(form->edtCodCons->text(), QStringLiteral("1"));
}

TEST_F(ConsultaMedicaTest, HeaderChecksPermissionAndProfessionalChangeSavesWithoutAsking)
{
    config(QStringLiteral("Triagem_Consulta"), QStringLiteral("S"));
    abre();
    escolhe(QStringLiteral("100"));
    // Weight and height limits.
    struct Caso {
        QLineEdit* edit;
        QString valor, mensagem;
    };
    const QList<Caso> casos = {{form->dbedtPESO, QStringLiteral("200"), QString()},
                               {form->dbedtPESO, QStringLiteral("200,01"), QStringLiteral("Peso deve estar entre 1 e 200 Kg")},
                               {form->dbedtPESO, QStringLiteral("0"), QStringLiteral("Peso deve estar entre 1 e 200 Kg")},
                               {form->dbedtALTURA, QStringLiteral("3,00"), QString()},
                               {form->dbedtALTURA, QStringLiteral("3,01"), QStringLiteral("Altura deve ser informada em Metros ")}};
    for (const Caso& c : casos) {
        dialogs->clear();
        c.edit->setText(c.valor);
        if (c.edit == form->dbedtPESO) form->dbedtPESOExit();
        else form->dbedtALTURAExit();
        EXPECT_EQ(dialogs->lastText(), c.mensagem) << c.valor.toStdString();
    }
    // A professional the user may not record for.
    db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (70, 'DR SEM VINCULO', 'S')"));
    db.execute(QStringLiteral("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (70, 1, 1, '225125', 'S')"));
    EXPECT_TRUE(form->ProfissionalNaoPermitido(QStringLiteral("70")));
    EXPECT_FALSE(form->ProfissionalNaoPermitido(QStringLiteral("50")));
    // Leaving the professional saves the pending consultation without a question.
    form->memProntuario->setPlainText(QStringLiteral("Consulta de rotina"));
    dialogs->clear();
    form->edtCodDoutorExit();
    EXPECT_FALSE(dialogs->wasShown(QStringLiteral("Deseja salvar o registro?")));
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Consulta [10] gravada com sucesso"))) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONSULTANOVO WHERE CODREP = 100")), 1);
}

TEST_F(ConsultaMedicaTest, ProceduresAreAddedAskedTwiceAndSavedWithTheConsultation)
{
    db.execute(QStringLiteral("INSERT INTO CBO (CODIGO, DESCRICAO) VALUES ('225125', 'MEDICO CLINICO')"));
    db.execute(QStringLiteral("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO, IDADE_MIN, IDADE_MAX) "
                              "VALUES ('0301010064', 'CONSULTA MEDICA', 'S', 0, 999)"));
    db.execute(QStringLiteral("INSERT INTO PROCEDNOVO (CODIGO, NOME, ATIVO) VALUES ('0301010072', 'INATIVO', 'N')"));
    db.execute(QStringLiteral("INSERT INTO PROCEDREGISTRO (PROCEDNOVO, REGISTRO) VALUES ('0301010064', '02')"));
    db.execute(QStringLiteral("INSERT INTO FUNCPROCED (COD, MED, UNID, PROCED, CBO) VALUES (1, 50, 1, '0301010064', '225125')"));
    db.execute(QStringLiteral("UPDATE PACIENTES SET CODI_CIDADES = '3550308' WHERE CODI_PACIENTES = 1"));
    abre();
    escolhe(QStringLiteral("100"));
    // The CBO came from the professional; his only procedure is suggested.
    EXPECT_EQ(form->edtCBO->text(), QStringLiteral("225125"));
    EXPECT_EQ(form->edtDescrCBO->text(), QStringLiteral("MEDICO CLINICO"));
    EXPECT_EQ(form->edtProced->text(), QStringLiteral("0301010064"));
    EXPECT_EQ(form->edtNomeProced->text(), QStringLiteral("CONSULTA MEDICA"));
    form->btnInclProcedClick();
    ASSERT_EQ(form->cdsProced->RecordCount(), 1) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // The same again asks; No adds nothing, Yes adds a second row.
    for (int resposta : {int(mbNo), int(mbYes)}) {
        form->edtProced->setText(QStringLiteral("0301010064"));
        form->edtProcedExit();
        dialogs->answer(resposta);
        form->btnInclProcedClick();
    }
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Procedimento ja existente para este atendimento. Continua ?")));
    EXPECT_EQ(form->cdsProced->RecordCount(), 2);
    // An inactive procedure typed by hand is emptied.
    form->edtProced->setText(QStringLiteral("0301010072"));
    form->edtProcedExit();
    EXPECT_EQ(form->edtProced->text(), QString());
    form->btnGravarClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATPROCEDNOVO WHERE CODAT = 100 AND FUNC = 50 AND USUARIO_COD = 1")), 2);
}

// The consultation list is read by key: the window holds the consultation
// shown; the moves, the counts and the lookups by code and by FAA are those
// of the list of every consultation ("select * from consultanovo [where
// dtalt > ?] order by cod").
TEST_F(ConsultaMedicaTest, TheListReadByKeyWalksCountsAndFindsAsTheListOfEveryConsultation)
{
    for (int f = 201; f <= 207; ++f) faa(f, 1, 40 + f - 201, 1);
    for (const auto& [cod, rep] : QList<QPair<int, int>>{{11, 201}, {12, 202}, {13, 203}, {14, 204}, {15, 205}, {16, 206}, {17, 207}})
        db.execute(QStringLiteral("INSERT INTO CONSULTANOVO (COD, CODREP, PRONT) VALUES (?, ?, ?)"),
                   {cod, rep, QStringLiteral("consulta %1").arg(cod)});
    db.execute(QStringLiteral("ALTER TRIGGER TG_CONSULTANOVO_DTALT INACTIVE"));
    db.execute(QStringLiteral("UPDATE CONSULTANOVO SET DTALT = ? WHERE COD IN (12, 15)"), {QDateTime(hoje.addDays(-400), QTime())});
    db.execute(QStringLiteral("ALTER TRIGGER TG_CONSULTANOVO_DTALT ACTIVE"));
    abre();
    escolhe(QStringLiteral("100"));
    auto lista = [this](bool todas) {
        QList<int> c;
        const QString sql = QStringLiteral("select cod from consultanovo %1 order by cod")
                                .arg(todas ? QString() : QStringLiteral("where dtalt > ?"));
        for (const QVariantList& l : db.select(sql, todas ? QVariantList{} : QVariantList{QDateTime(hoje.addDays(-30), QTime())}))
            c << l.value(0).toInt();
        return c;
    };
    auto mostrada = [this] {
        EXPECT_LE(form->cdsConsulta->RecordCount(), 1);
        return form->edtCodCons->text() + QLatin1Char('/') + form->edtCodFAA->text() + QStringLiteral(" (")
               + form->BtnNext->toolTip() + QLatin1Char(')');
    };
    // The recent list ("No" to all of them), walked to its end and beyond.
    ASSERT_EQ(lista(false), (QList<int>{11, 13, 14, 16, 17}));
    form->NovaConsulta(false);
    dialogs->answer(mbNo);
    form->BtnFirstClick();
    EXPECT_EQ(mostrada(), QStringLiteral("11/201 (1 de 5)"));
    const QStringList recentes = {QStringLiteral("13/203 (2 de 5)"), QStringLiteral("14/204 (3 de 5)"),
                                  QStringLiteral("16/206 (4 de 5)"), QStringLiteral("17/207 (5 de 5)"),
                                  QStringLiteral("17/207 (5 de 5)")};
    for (const QString& esperada : recentes) {
        form->BtnNextClick();
        EXPECT_EQ(mostrada(), esperada);
    }
    form->BtnPriorClick();
    EXPECT_EQ(mostrada(), QStringLiteral("16/206 (4 de 5)"));
    // An FAA's consultation in the list is loaded; one outside it is not
    // (a new consultation is started for the FAA).
    form->edtCodFAA->setText(QStringLiteral("203"));
    form->edtCodFAAExit();
    EXPECT_EQ(form->edtCodCons->text(), QStringLiteral("13"));
    EXPECT_EQ(form->cdsConsulta->State(), TDataSetState::dsBrowse);
    form->edtCodFAA->setText(QStringLiteral("202"));
    form->edtCodFAAExit();
    EXPECT_EQ(form->cdsConsulta->State(), TDataSetState::dsInsert);
    EXPECT_EQ(form->edtCodCons->text(), QStringLiteral("10"));
    // A code in the list (the new consultation in hand not saved); one
    // outside its days; one that does not exist.
    dialogs->answer(mbNo);
    form->edtCodCons->setText(QStringLiteral("14"));
    form->edtCodConsExit();
    EXPECT_EQ(form->edtCodFAA->text(), QStringLiteral("204"));
    form->BtnNextClick();
    EXPECT_EQ(mostrada(), QStringLiteral("16/206 (4 de 5)"));
    dialogs->clear();
    dialogs->answer(mbOK);
    dialogs->answer(mbNo);
    form->edtCodCons->setText(QStringLiteral("12"));
    form->edtCodConsExit();
    EXPECT_EQ(dialogs->texts().value(0), QStringLiteral("Código de Consulta fora do intervalo"));
    EXPECT_EQ(mostrada(), QStringLiteral("11/201 (1 de 5)"));
    form->edtCodCons->setText(QStringLiteral("99"));
    form->edtCodConsExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código de Consulta inexistente"));
    // Every consultation: the count told, the walk in code order.
    dialogs->clear();
    dialogs->answer(mbYes);
    form->BtnFirstClick();
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("7 Consultas carregadas")));
    QList<int> vistas{form->edtCodCons->text().toInt()};
    for (int i = 1; i < 7; ++i) {
        form->BtnNextClick();
        vistas << form->edtCodCons->text().toInt();
    }
    EXPECT_EQ(vistas, lista(true));
    form->BtnLastClick();
    EXPECT_EQ(mostrada(), QStringLiteral("17/207 (7 de 7)"));
    form->edtCodCons->setText(QStringLiteral("12"));
    form->edtCodConsExit();
    EXPECT_EQ(form->edtCodFAA->text(), QStringLiteral("202"));
    // A deletion keeps the position: the next consultation takes it.
    form->edtCodCons->setText(QStringLiteral("14"));
    form->edtCodConsExit();
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(form->edtCodCons->text(), QStringLiteral("15"));
    EXPECT_EQ(form->ListaConsultas()->RecNo(), 4);
    EXPECT_EQ(form->ListaConsultas()->RecordCount(), 6);
}
