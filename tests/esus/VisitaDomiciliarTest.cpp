// Home visit sheet: the outcome and reason rules with and without the 2.1
// switch, the patient's birth and sex, the reasons list, and the save with
// the identity the database gives.
#include "TestDb.h"

#include "UControlesEsus.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UVisitaDomiciliar.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

// googletest finds PrintTo through the namespace of the argument's type. These two therefore stay
// in the global namespace with QString and QStringList, because inside the anonymous one they
// would not be found.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}'; }

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class VisitaDomiciliarTest : public ShellTest {
protected:
    // The user, unit and rows are set before any form exists. Unlike the report's tests, no form
    // is opened here, since each test picks its version through abre().
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmConexao->CodigoUnidade = QStringLiteral("1");
        dmConexao->NomeUsuario = QStringLiteral("ANA");
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        // FUNCESP ties professional 50 to unit 1 under CBO 515105, which makes PAULA the one
        // professional on offer. Reasons 1, 2 and 26 are the ones the rules are tried with, and
        // the 30 days are the limit used by TheVisitDateTexts.
        for (const char* s : {"INSERT INTO UPS (COD, NFAN, RAZAO, CODCNES) VALUES (1, 'UBS CENTRO', 'UNIDADE CENTRO', '1234567')",
                              "INSERT INTO CBO (CODIGO, DESCRICAO, ATIVO) VALUES ('515105', 'AGENTE COMUNITARIO', 'S')",
                              "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (50, 'PAULA AGENTE', 'S')",
                              "INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (50, 1, 1, '515105', 'S')",
                              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, ATIVO) "
                              "VALUES (7, 'MARIA DA SILVA', '1980-05-01', 'F', 'S')",
                              "INSERT INTO MOTIVO_VISITA (COD, TIPO, DESCRICAO) VALUES (1, 'BUSCA ATIVA', 'Cadastramento / Atualização')",
                              "INSERT INTO MOTIVO_VISITA (COD, TIPO, DESCRICAO) VALUES (2, 'BUSCA ATIVA', 'Consulta')",
                              "INSERT INTO MOTIVO_VISITA (COD, TIPO, DESCRICAO) VALUES (26, 'CONTROLE AMBIENTAL', 'Controle ambiental')",
                              "INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, DIAS) VALUES (900, 'Lcto_Retroat_FchEsus', 'D', 30)"})
            db.execute(QString::fromUtf8(s));
    }
    void TearDown() override
    {
        form.reset();
        ShellTest::TearDown();
    }
    // Opens a new form under the given version. The pointer belongs to the fixture and is good
    // until the next abre() or TearDown.
    TfrmVisitaDomiciliar* abre(const char* versao)
    {
        // The old form goes before the version changes, so it never lives on under a configuration
        // it was not opened with.
        form.reset();
        db.execute(QStringLiteral("UPDATE CONFIG SET integracao_esus_versao_api = ?"), {QLatin1String(versao)});
        // This comes after the update and before the form is built, so the professionals offered
        // follow the rows now in the database.
        dmConexao->AbreCboEsus();
        form = std::make_unique<TfrmVisitaDomiciliar>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return form.get();
    }
    // Fills the sheet through the same controls a user works with. It needs a form already opened
    // by abre().
    void preenche(int desfecho, int tipo, std::initializer_list<int> motivos)
    {
        TfrmVisitaDomiciliar* f = form.get();
        f->dblkcbbProfissional->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand to let the form react.
        Q_EMIT f->dblkcbbProfissional->activated(0);
        f->PesquisaPaciente(7);
        f->dbrgTurno->Escolhe(QStringLiteral("M"));
        f->dbrgDesfecho->Escolhe(desfecho);
        // The type is looked up by its code, not its position; findData gives -1 for a code that
        // is not offered, which leaves the box without a choice.
        const int i = f->dblkcbbTipoImovel->findData(tipo);
        f->dblkcbbTipoImovel->setCurrentIndex(i);
        Q_EMIT f->dblkcbbTipoImovel->activated(i);
        // Reasons go in one at a time by code and button, so the form's own handling of repeated
        // or invalid codes applies.
        for (int m : motivos) {
            f->edtCodMotivo->setText(QString::number(m));
            f->btnAdicionaMotivo->click();
        }
    }
    // Gives the messages of the latest dialog that lists problems, or an empty list when there is
    // none, which the tests read as a save without complaint.
    QStringList listados() const
    {
        // Searching from the end finds the newest list. The text after the first blank line is
        // split at each "\r\n - ", so " - A\r\n - B" gives " - A" and "B": the first entry keeps
        // its dash and the others lose it.
        for (int i = dialogs->shown.size() - 1; i >= 0; --i)
            if (dialogs->shown[i].text.startsWith(S("Verifique as informações abaixo: ")))
                return dialogs->shown[i].text.section(QStringLiteral("\r\n\r\n"), 1).split(QStringLiteral("\r\n - "));
        return {};
    }
    std::unique_ptr<TfrmVisitaDomiciliar> form;
};

} // namespace

TEST_F(VisitaDomiciliarTest, OutcomeAndReasonRules)
{
    // This message holds a line break of its own, but no dash follows it, so listados() keeps it
    // in one piece.
    const QString linha26 = S(" - O motivo 26-Controle ambiental não esta disponível para escolha na versao 2.1 do e-SUS. \r\nEste motivo foi "
                              "subdividido entre os itens 34-Ação educativa, 35-Imóvel com foco, 36-Ação mecânica e 37-Tratamento focal");
    const QString linhaEscola = S(" - O motivo 2-Consulta não pode ser selecionado quando o tipo de imóvel for 5-Escola");
    struct Caso {
        const char* versao;
        int desfecho, tipo;
        // The array behind each list lives as long as the casos table built in place. A Caso
        // copied out of the table would still point into it.
        std::initializer_list<int> motivos;
        QStringList esperado;   // empty: saved
    };
    // Under 2.1, reason 26 is refused, reason 2 is refused for property type 5 but accepted for 7,
    // a refused or absent visit takes no reason, and outcome 1 needs one. Under 2.0, 26 and 2 are
    // saved together for type 5, and outcome 3 is saved without reasons.
    const Caso casos[] = {
        {"2.1", 1, 1, {26}, {linha26}},
        {"2.1", 1, 5, {1, 2}, {linhaEscola}},
        {"2.1", 1, 7, {2}, {}},
        {"2.1", 2, 1, {1}, {S(" - Para desfecho Visita Recusada ou Ausente não deve ser informado motivo da visita")}},
        {"2.1", 1, 1, {}, {S(" - Informe o(s) motivo(s) da visita domiciliar")}},
        {"2.0", 1, 5, {26, 2}, {}},
        {"2.0", 3, 1, {}, {}},
    };
    int salvas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.versao) + " " + std::to_string(c.desfecho) + " " + std::to_string(c.tipo));
        abre(c.versao);
        preenche(c.desfecho, c.tipo, c.motivos);
        // Dialogs shown while filling in the sheet are dropped, so listados() sees just what this
        // save raises.
        dialogs->clear();
        form->btnGravar->click();
        QStringList l = listados();
        // Gives every message its dash back, so the entries can be compared with the expected
        // lines as the dialog shows them.
        if (!l.isEmpty() && !l.front().startsWith(QStringLiteral(" - "))) l.front().prepend(QStringLiteral(" - "));
        for (int i = 1; i < l.size(); ++i) l[i].prepend(QStringLiteral(" - "));
        if (c.esperado.isEmpty()) {
            EXPECT_TRUE(l.isEmpty()) << l.join(QLatin1Char('|')).toStdString();
            ++salvas;
        } else {
            EXPECT_EQ(l, c.esperado);
        }
        // Three cases save, so the running totals are 0, 0, 1, 1, 1, 2, 3; the rows of earlier
        // cases stay in the table.
        EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM VISITA_DOMICILIAR")).toInt(), salvas);
    }
}

TEST_F(VisitaDomiciliarTest, AVisitSavesWithItsReasonsAndTheIdentityTheDatabaseGives)
{
    TfrmVisitaDomiciliar* f = abre("2.1");
    preenche(1, 1, {1, 2, 1});
    EXPECT_EQ(f->cdsMotivos->RecordCount(), 2);   // a reason typed twice is listed once
    // A code that is not a number adds no reason, and the two already listed stay.
    f->edtCodMotivo->setText(QStringLiteral("abc"));
    f->btnAdicionaMotivo->click();
    EXPECT_EQ(f->cdsMotivos->RecordCount(), 2);
    f->btnGravar->click();
    EXPECT_TRUE(listados().isEmpty()) << listados().join(QLatin1Char('|')).toStdString();
    const QVariantList v = db.select(QStringLiteral("SELECT COD, UUID_FICHA, SYS_USR_INS, SYS_DTT_INS, COD_UNIDADE, TURNO, DESFECHO, "
                                                    "COMPARTILHADA_OUTROS_PROF FROM VISITA_DOMICILIAR")).front();
    EXPECT_EQ(v[0].toInt(), 1);
    // The unit's CNES and a dash take 8 characters and the UUID in its usual text form 36, which
    // makes 44.
    EXPECT_EQ(v[1].toString().size(), 44);
    EXPECT_TRUE(v[1].toString().startsWith(QStringLiteral("1234567-")));
    // The user name that SetUp put in dmConexao.
    EXPECT_EQ(v[2].toString(), QStringLiteral("ANA"));
    EXPECT_TRUE(v[3].toDateTime().isValid());
    EXPECT_EQ(v[4].toInt(), 1);
    EXPECT_EQ(v[5].toString(), QStringLiteral("M"));
    EXPECT_EQ(v[6].toInt(), 1);
    // The test never touches this field, so 'N' is what an untouched sheet saves.
    EXPECT_EQ(v[7].toString(), QStringLiteral("N"));
    EXPECT_EQ(db.select(QStringLiteral("SELECT COD_VISITA_DOMICILIAR, COD_MOTIVO_VISITA FROM VISITA_DOMICILIAR_MOTIVOS ORDER BY 2")),
              (QVector<QVariantList>{{1, 1}, {1, 2}}));
    // Back on the saved visit: its reasons, and a reason removed at the next save.
    f->CancelaEdicao(false);
    ASSERT_TRUE(f->cdsFicha->Locate(QStringLiteral("COD"), 1));
    // The reasons follow the visit the cursor is on, so they must be back after Locate.
    EXPECT_EQ(f->cdsMotivos->RecordCount(), 2);
    EXPECT_EQ(f->lblNomePaciente->text(), QStringLiteral("MARIA DA SILVA"));
    // The answer is set before the click because the confirmation opens inside it.
    dialogs->answer(mbYes);
    f->btnExcluiMotivo->click();
    // Removing a reason is itself a change: it puts the viewed sheet into editing, and without
    // that there would be nothing to save.
    EXPECT_TRUE(f->EmEdicao());
    EXPECT_EQ(f->cdsMotivos->RecordCount(), 1);
    // Drops the confirmation just answered, so the check after the save speaks for the save alone.
    dialogs->clear();
    f->btnGravar->click();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
    // The removed reason's row must be gone from the table and not just from the list on screen.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM VISITA_DOMICILIAR_MOTIVOS")).toInt(), 1);
}

TEST_F(VisitaDomiciliarTest, ThePatientsBirthAndSex)
{
    const QDate hoje = QDate::currentDate();
    struct Caso {
        QVariant nascimento;
        const char* sexo;
        const char* erro;
    };
    // The oldest birth date accepted is exactly 129 years back, and one day earlier gets the
    // message about 130 years. A birth date of tomorrow is later than the visit. An empty erro
    // means that the sheet must be saved.
    const Caso casos[] = {
        {hoje.addYears(-129), "F", ""},
        {hoje.addYears(-129).addDays(-1), "F", "A data de nascimento do paciente não pode ser anterior a 130 anos a partir da visita"},
        {hoje.addDays(1), "F", "A data de nascimento do paciente não pode ser posterior a data da visita"},
        {QVariant(), "F",
         "O paciente selecionado não possui data de nascimento cadastrada. Acesse o cadastro do paciente e informe a data de nascimento "},
        {hoje.addYears(-30), "",
         "O paciente selecionado não possui sexo cadastrado. Acesse o cadastro do paciente e informe o sexo "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.erro);
        // The patient is changed before the form opens and looks the patient up, so each case
        // works with its own birth date and sex.
        db.execute(QStringLiteral("UPDATE PACIENTES SET NASC_PACIENTES = ?, SEXO_PACIENTES = ? WHERE CODI_PACIENTES = 7"),
                   {c.nascimento, QLatin1String(c.sexo)});
        db.execute(QStringLiteral("DELETE FROM VISITA_DOMICILIAR"));
        abre("2.1");
        preenche(1, 1, {1});
        dialogs->clear();
        form->btnGravar->click();
        if (*c.erro) EXPECT_EQ(listados(), QStringList{QStringLiteral(" - ") + S(c.erro)});
        else EXPECT_TRUE(listados().isEmpty()) << listados().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(VisitaDomiciliarTest, TheVisitDateTexts)
{
    const QDate hoje = QDate::currentDate();
    struct Caso {
        QDate data;
        const char* erro;
    };
    // The limit of 30 days comes from the CONFIG_AUX row in SetUp: 30 days back is still accepted,
    // 31 is not.
    const Caso casos[] = {
        {hoje, ""},
        {hoje.addDays(1), "Data da visita não pode ser posterior a data atual"},
        {hoje.addDays(-30), ""},
        {hoje.addDays(-31), "Data da ficha não pode ser anterior a 30 dias da data atual "},
    };
    // Version 2.0 with outcome 3 saves without any reason, so the date is the one thing left that
    // can be refused.
    TfrmVisitaDomiciliar* f = abre("2.0");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.erro);
        db.execute(QStringLiteral("DELETE FROM VISITA_DOMICILIAR"));
        // The form stays open for all cases, so the edit left by the previous one is cancelled
        // before the sheet is filled in again.
        f->CancelaEdicao(true);
        preenche(3, 1, {});
        // The date is set last and straight in the dataset, so nothing done in preenche() can
        // replace it.
        f->cdsFicha->SetValue(QStringLiteral("DATA_VISITA"), c.data);
        dialogs->clear();
        f->btnGravar->click();
        if (*c.erro) EXPECT_EQ(listados(), QStringList{QStringLiteral(" - ") + S(c.erro)});
        else EXPECT_TRUE(listados().isEmpty()) << listados().join(QLatin1Char('|')).toStdString();
    }
}

// A per-sheet CBO list holding only another sheet's row offers no
// professional for the visit, and the window says why.
TEST_F(VisitaDomiciliarTest, ACboListWithoutTheVisitSaysWhyNoProfessionalIsOffered)
{
    // The row must exist before abre(), which reloads the CBO list. It allows the professional's
    // own CBO, but for another kind of sheet.
    db.execute(QStringLiteral("INSERT INTO ESUS_CBO_PROFISSIONAL_FICHA (CBO, FICHA_ESUS) VALUES ('515105', 'CADASTRO_INDIVIDUAL')"));
    TfrmVisitaDomiciliar* f = abre("2.1");
    EXPECT_EQ(f->dblkcbbProfissional->count(), 0);
    const QString motivo = S("Nenhum profissional da unidade possui CBO permitido para a ficha FICHA_VISITA_DOMICILIAR na tabela de "
                             "CBOs por ficha do e-SUS (ESUS_CBO_PROFISSIONAL_FICHA)");
    EXPECT_EQ(f->dblkcbbProfissional->placeholderText(), motivo);
    // With no professional to choose, the rest of the sheet is filled in, and the save must still
    // be stopped.
    preenche(1, 1, {1});
    f->btnGravar->click();
    // The reason is searched for inside the whole list, so other messages may stand beside it.
    EXPECT_TRUE(listados().join(QLatin1Char('|')).contains(motivo)) << listados().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM VISITA_DOMICILIAR")).toInt(), 0);
}

// Closing, or searching from, a blank sheet nobody typed in asks nothing and
// writes nothing; a sheet with a patient, or with a reason added, asks.
TEST_F(VisitaDomiciliarTest, AnUntouchedBlankSheetHasNothingPending)
{
    abre("2.1");
    const auto pergunta = S("Existem alterações pendentes! \r\n\r\nDeseja salvar o registro?");
    EXPECT_TRUE(form->FichaIntocada());
    // True lets the caller go on, here without a question because nothing was typed.
    EXPECT_TRUE(form->SalvaPendencias(true));
    EXPECT_FALSE(dialogs->wasShown(pergunta));
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(dialogs->wasShown(pergunta));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM VISITA_DOMICILIAR")).toInt(), 0);

    struct Caso {
        const char* nome;
        std::function<void(TfrmVisitaDomiciliar*)> digita;
    };
    const Caso casos[] = {
        {"paciente", [](TfrmVisitaDomiciliar* f) { f->PesquisaPaciente(7); }},
        {"motivo", [](TfrmVisitaDomiciliar* f) {
             f->edtCodMotivo->setText(QStringLiteral("2"));
             // A reason goes to its own list and not to a field of the sheet, so an untouched
             // check that looked at the fields alone would miss it.
             f->btnAdicionaMotivo->click();
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        abre("2.1");
        c.digita(form.get());
        EXPECT_FALSE(form->FichaIntocada());
        dialogs->clear();
        // Answering no to saving still gives true below: the changes are given up and the caller
        // may go on.
        dialogs->answer(mbNo);
        EXPECT_TRUE(form->SalvaPendencias(true));
        EXPECT_TRUE(dialogs->wasShown(pergunta)) << dialogs->texts().join(S("|")).toStdString();
    }
}
