// Full patient register: a new patient with its lists saved in one go, the
// code range, the checks in order, the guarded deletion, the hand-back to the
// reception and the rename right.
#include "TestDb.h"

#include "Abort.h"
#include "DataBinding.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoLocal.h"
#include "UPaciente.h"
#include "UPaciente_Retorno.h"
#include "UPesquisaPacientes.h"

#include <QLabel>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Sends the key press straight to the widget and returns when it has been handled, whether or not
// the widget has the focus. No release follows. sendEvent() does not take ownership, so the event
// may live on the stack.
void tecla(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

void processaExclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace

// The reception as the hand-back sees it: its attendance and its exit handler.
class TRecepcaoDoCadastro : public QWidget {
    Q_OBJECT
public:
    TRecepcaoDoCadastro()
    {
        // The object names and the slot let code that does not know this class reach the data set
        // and the exit handler through Qt's object tree and meta-object system. Renaming any of
        // them here cuts that connection. The class stays outside the unnamed namespace and has
        // its moc output included at the end.
        setObjectName(QStringLiteral("frmRecepcao"));
        cdsAtendNovo = new TClientDataSet(this, QStringLiteral("cdsAtendNovo"));
        cdsAtendNovo->setObjectName(QStringLiteral("cdsAtendNovo"));
        // The attendance is reduced to the one field in which the test looks for the code handed
        // back.
        cdsAtendNovo->AddField(QStringLiteral("PAC"), DbType::BigInt);
        cdsAtendNovo->CreateDataSet();
    }
    TClientDataSet* cdsAtendNovo;
    // A count rather than a flag, so a handler called twice is noticed as well as one never
    // called.
    int saidas = 0;
public Q_SLOTS:
    void dbedtCodPacExit() { ++saidas; }
};

// Most tests follow one pattern: store rows through db, open the form, act on its public widgets
// and handlers, then compare the dialogs, the tables and the audit. The dialogs are collected by
// the base fixture, and their answers are queued before the action that asks, because the question
// is put and answered inside that call.
class PacienteTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Reference rows the lists and address fields point to. The helpers below use their codes
        // as literals: program 10, medicine 5, covenant 3, group 4, district 1 and street 1. The
        // state goes in before the town that refers to it.
        db.execute(QStringLiteral("INSERT INTO UEFE (CODI_UEFE, NOME_UEFE, SIGL_UEFE) VALUES (35, 'SAO PAULO', 'SP')"));
        db.execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES, CODI_UEFE) VALUES (3550308, 'SAO PAULO', 35)"));
        db.execute(QStringLiteral("INSERT INTO BAIRROS (CODI_BAIRROS, NOME_BAIRROS) VALUES (1, 'CENTRO')"));
        db.execute(QStringLiteral("INSERT INTO RUAS (CODI_RUAS, NOME_RUAS) VALUES (1, 'RUA DIREITA')"));
        db.execute(QStringLiteral("INSERT INTO PAISES (CODI_PAIS, NOME_PAIS) VALUES (10, 'Brasil')"));
        db.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (1, 'UPS CENTRO', 'S')"));
        db.execute(QStringLiteral("INSERT INTO PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) VALUES (10, 'HIPERDIA')"));
        db.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR) VALUES (5, 'DIPIRONA 500MG', 'DIPIRONA')"));
        db.execute(QStringLiteral("INSERT INTO CONVENIOS (COD, NOME) VALUES (3, 'UNIMED')"));
        db.execute(QStringLiteral("INSERT INTO PAC_GRUPO (COD, NOME, ATIVO) VALUES (4, 'GESTANTES', 'S')"));
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->Administrador = true;
        // A new patient starts with these values. preenche() sets neither state, town nor unit,
        // and yet a saved patient has them, so the checks on state and town pass only thanks to
        // these lines.
        dmConexao->PrefeituraCidade = QStringLiteral("3550308");
        dmConexao->PrefeituraUF = QStringLiteral("SP");
        dmConexao->PrefeituraCEP = QStringLiteral("01000000");
        dmConexao->NomeCidade = QStringLiteral("SAO PAULO");
        dmConexao->CodigoUnidade = QStringLiteral("1");
    }
    void TearDown() override
    {
        // The hook is static and outlives the test that set it. Cleared first, it cannot run in a
        // later test with a lambda that belongs to this one.
        TfrmPesquisaPacientes::AoExibir = nullptr;
        // The register goes before the reception it may hand a code to, then the deferred
        // deletions run, and only then does the base class take the modules down.
        form.reset();
        recepcao.reset();
        processaExclusoes();
        ShellTest::TearDown();
    }
    void faixa(int inicio, int fim)
    {
        db.execute(QStringLiteral("UPDATE CONFIG SET FXI = ?, FXF = ?"), {inicio, fim});
        // The range in memory comes from this data set, so the update counts only after it has
        // been read again. It must also happen before abre(), which proposes the code.
        dmGeral->config->Close();
        dmGeral->config->Open();
    }
    TfrmPaciente& abre()
    {
        form = std::make_unique<TfrmPaciente>();
        // The style is set before show(), while the window is not yet on screen. Activating the
        // window afterwards matters to the tests on focus: Qt delivers keyboard focus inside the
        // active window.
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return *form;
    }
    // A patient that passes every check.
    void preenche(TfrmPaciente& f, const QString& nome = QStringLiteral("MARIA DA SILVA"))
    {
        TClientDataSet* p = f.cdsPaciente;
        // A new patient is already in insert state and must stay there, while a stored one that is
        // merely shown has to be put into edit before values can be set.
        if (p->State() == TDataSetState::dsBrowse) p->Edit();
        p->SetValue(QStringLiteral("NOME_PACIENTES"), nome);
        p->SetValue(QStringLiteral("NMAE_PACIENTES"), QStringLiteral("ANA DA SILVA"));
        p->SetValue(QStringLiteral("NASC_PACIENTES"), QDate(1980, 5, 10));
        p->SetValue(QStringLiteral("SEXO_PACIENTES"), QStringLiteral("F"));
        // The race is chosen through its list and not written to the field, so that the handler of
        // the list runs as it does for a user; that handler fills RACA.
        escolhe(f, f.cbRaca, QStringLiteral("1 - Branca"));
        p->SetValue(QStringLiteral("CODI_BAIRROS"), 1);
        p->SetValue(QStringLiteral("CODI_RUAS"), 1);
        p->SetValue(QStringLiteral("NUME_PACIENTES"), QStringLiteral("100"));
    }
    void escolhe(TfrmPaciente& f, QComboBox* c, const QString& texto)
    {
        // A missing entry fails the test but ends only this helper, so the caller carries on with
        // the selection unchanged.
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        // setCurrentIndex() does not emit activated, which Qt reserves for a choice made by the
        // user, so the signal is sent by hand.
        Q_EMIT c->activated(i);
        (void)f;
    }
    void digita(QLineEdit* e, const QString& texto)
    {
        e->setText(texto);
        // Like the choice in a list: setText() alone does not emit textEdited, and handlers that
        // listen for typing would not run.
        Q_EMIT e->textEdited(texto);
    }
    void adicionaListas(TfrmPaciente& f)
    {
        // Puts one row in each of the five lists: program, medicine, covenant, group and sentence.
        // Where a code has an exit handler, it is called before the row is added, as leaving the
        // box would do. The rows stay pending in their data sets until the patient is saved.
        digita(f.edtCodPrograma, QStringLiteral("10"));
        f.edtCodProgramaExit();
        digita(f.edtMatriculaPrograma, QStringLiteral("M-77"));
        f.btnIncluiProgramaClick();
        digita(f.edtCodMed, QStringLiteral("5"));
        f.edtCodMedExit();
        // Typed with a decimal comma; the medicine row must end up with 0.5.
        digita(f.edtQuantMed, QStringLiteral("0,5"));
        digita(f.edtDias, QStringLiteral("30"));
        f.btnIncluiMedClick();
        digita(f.edtCodConvenio, QStringLiteral("3"));
        f.edtCodConvenioExit();
        f.btnIncluiConvenioClick();
        digita(f.edtCodGrupo, QStringLiteral("4"));
        f.edtCodGrupoExit();
        f.AdicionaGrupo();
        digita(f.edtPresidio, QStringLiteral("PRESIDIO CENTRAL"));
        f.edtDataInicioPena->SetDateText(QStringLiteral("01/01/2020"));
        f.edtDataFimPena->SetDateText(QStringLiteral("31/12/2020"));
        f.AdicionaPena();
    }
    // A named parameter of the installation, as the login would seed it.
    void defineFlag(const QString& nome, const QString& valor)
    {
        // Deleting first keeps one row per name however often a test changes the switch. The new
        // key is the highest plus one, and COALESCE makes it 1 on an empty table, since an
        // aggregate without grouping still returns a row. A form that is already open sees the
        // change only after PreparaTela().
        db.execute(QStringLiteral("DELETE FROM CONFIG_AUX WHERE CAMPO = ?"), {nome});
        db.execute(QStringLiteral("INSERT INTO CONFIG_AUX (COD, CAMPO, TIPO, FLAG, ATIVO) SELECT COALESCE(MAX(COD), 0) + 1, "
                                  "?, 'F', ?, 'S' FROM CONFIG_AUX"),
                   {nome, valor});
    }
    int conta(const QString& sql, const QVariantList& p = {}) { return db.selectValue(sql, p).toInt(); }
    QVector<QVariantList> logs()
    {
        // The audit lives behind a connection of its own, so it does not share the transaction of
        // the patient's rows. Ordering by Cod returns the headers as they were written, which lets
        // tests compare the whole sequence.
        return dmConexao->SQLConnLog.select(QStringLiteral("select Tabela, Chave, Operacao from logar order by Cod"));
    }
    int itensLog() { return dmConexao->SQLConnLog.selectValue(QStringLiteral("select count(*) from logar2")).toInt(); }

    std::unique_ptr<TfrmPaciente> form;
    std::unique_ptr<TRecepcaoDoCadastro> recepcao;
};

TEST_F(PacienteTest, NewPatientWithItsListsIsSavedWithF4UnderTheFirstCodeOfTheRange)
{
    // Must come before abre(): on an empty table the proposed code is the start of the range,
    // 5000.
    faixa(5000, 5999);
    TfrmPaciente& f = abre();
    ASSERT_EQ(f.dbedtCodigo->text(), QStringLiteral("5000"));
    EXPECT_EQ(f.cdsPaciente->State(), TDataSetState::dsInsert);
    preenche(f);
    adicionaListas(f);
    f.edtGestante->SetDateText(QStringLiteral("10/10/2030"));
    f.edtGestanteExit();
    // The key is pressed in the name box, not on a button, so this also covers the shortcut that
    // saves from inside a field.
    tecla(f.dbedtNome, Qt::Key_F4);

    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    // None of these columns except the name was filled in by the test. The user, the active mark,
    // the unit, the country and the town are supplied by the register itself from the logged-in
    // user and the installation.
    const auto linha = db.select(QStringLiteral("SELECT NOME_PACIENTES, USU, USUARIO_COD, ATIVO, UPS, CODI_PAIS, CODI_CIDADES "
                                                "FROM PACIENTES"));
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha[0][0].toString(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(linha[0][1].toInt(), 1);
    EXPECT_EQ(linha[0][2].toInt(), 1);
    EXPECT_EQ(linha[0][3].toString(), QStringLiteral("S"));
    EXPECT_EQ(linha[0][4].toInt(), 1);
    EXPECT_EQ(linha[0][5].toInt(), 10);
    EXPECT_EQ(linha[0][6].toString(), QStringLiteral("3550308"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTES WHERE CODI_PACIENTES = 5000")), 1);
    EXPECT_EQ(db.select(QStringLiteral("SELECT CODI_PACIENTE, CODI_PROGRAMA, MATRICULA, EXC FROM PACIENTESXPROGRAMAS")),
              (QVector<QVariantList>{{5000LL, 10LL, QStringLiteral("M-77"), 0}}));
    // The typed "0,5" and "30" arrive as the number 0.5 and the integer 30, under the patient's
    // code although the row was added before he was stored.
    const auto med = db.select(QStringLiteral("SELECT CODPA, CODMED, QUANT, VEZESDIA FROM PACMED"));
    ASSERT_EQ(med.size(), 1);
    EXPECT_EQ(med[0][0].toLongLong(), 5000);
    EXPECT_DOUBLE_EQ(med[0][2].toDouble(), 0.5);
    EXPECT_EQ(med[0][3].toInt(), 30);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTE_CONVENIO WHERE PACIENTE_COD = 5000 AND CONVENIO_COD = 3")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTE_GRUPO WHERE COD_PACIENTE = 5000 AND COD_GRUPO = 4")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTES_PENAS WHERE PACIENTE_COD = 5000 AND ATIVO = 'S'")), 1);
    // The pregnancy date goes to a table of its own that shares the patient's code. It adds no
    // header to the audit compared below.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT GESTANTE FROM AS_PACIENTE WHERE COD = 5000")).toDate(), QDate(2030, 10, 10));

    // One audit header per row, each child under its own code and the patient's key.
    const QString chave = QStringLiteral("[5000 - MARIA DA SILVA]");
    // The order is part of the contract: the patient first, then programs, medicines, covenants,
    // groups and sentences. A child's key starts with the code of the thing listed, for example 10
    // for the program, but a sentence repeats the patient's code, 5000.
    EXPECT_EQ(logs(), (QVector<QVariantList>{
                          {QStringLiteral("Pacientes"), chave, QStringLiteral("I")},
                          {QStringLiteral("PacientesXProgramas"), QStringLiteral("10 - ") + chave, QStringLiteral("I")},
                          {QStringLiteral("PacMed"), QStringLiteral("5 - ") + chave, QStringLiteral("I")},
                          {QStringLiteral("PACIENTE_CONVENIO"), QStringLiteral("3 - ") + chave, QStringLiteral("I")},
                          {QStringLiteral("PACIENTE_GRUPO"), QStringLiteral("4 - ") + chave, QStringLiteral("I")},
                          {QStringLiteral("PACIENTES_PENAS"), QStringLiteral("5000 - ") + chave, QStringLiteral("I")},
                      }));
    // More items than the six headers, so at least one header carries more than a single item.
    EXPECT_GT(itensLog(), 6);
    // The next patient is started at once under the next code, with empty lists.
    EXPECT_EQ(f.cdsPaciente->State(), TDataSetState::dsInsert);
    // 5000 is now the highest code in the range, so 5001 is proposed, and the lists of the saved
    // patient must not carry over to the new one.
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("5001"));
    EXPECT_EQ(f.cdsProgramas->RecordCount(), 0);
}

TEST_F(PacienteTest, UsedUpRangeIsToldAndNothingIsSaved)
{
    // The highest code decides, not the first gap. With 5999 taken the next would be 6000, beyond
    // the range, although 5000 to 5998 are free. The form then shows 0 in place of a code.
    faixa(5000, 5999);
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (5999, 'ULTIMO')"));
    const QString msg = QStringLiteral("Código do paciente acima faixa alocada. Ver no Controle / Configurações / Impressora.");
    TfrmPaciente& f = abre();
    EXPECT_EQ(dialogs->lastText(), msg);
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("0"));
    // Cleared so that the refusal at the save is counted apart from the warning given at the
    // opening.
    dialogs->clear();
    preenche(f);
    f.btnGravarClick();
    EXPECT_EQ(dialogs->texts(), QStringList{msg});
    // The one row is the patient stored by the test itself.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTES")), 1);
    EXPECT_EQ(f.cdsPaciente->State(), TDataSetState::dsInsert);   // still pending
}

TEST_F(PacienteTest, ChecksRunInOrderWithTheirMessageTabAndFocus)
{
    // One broken rule per case. muda spoils a patient that is otherwise complete; aba and foco are
    // functions because the widgets they name exist only once the form of that case is open.
    struct Caso {
        const char* nome;
        std::function<void(TfrmPaciente&)> muda;
        QString mensagem;
        std::function<QWidget*(TfrmPaciente&)> aba;
        std::function<QWidget*(TfrmPaciente&)> foco;
    };
    auto campo = [](const char* c, QVariant v) {
        // The column name and the value are captured by copy, since the lambda is called long
        // after this helper has returned.
        return [c, v](TfrmPaciente& f) { f.cdsPaciente->SetValue(QLatin1String(c), v); };
    };
    // Turns a switch on in the database and makes the open form read it again. The patient keeps
    // an empty field that was optional until then, and so fails the check.
    auto flag = [this](const char* nome) {
        return [this, nome](TfrmPaciente& f) {
            defineFlag(QLatin1String(nome), QStringLiteral("S"));
            f.PreparaTela();
        };
    };
    const QDate amanha = QDate::currentDate().addDays(1);
    // Since each case breaks a single rule, a wrong message means that a check is missing or stops
    // too early. A name of one blank and a house number "0" count as not given. The mandatory CPF
    // left empty gets the same message as a malformed one.
    const Caso casos[] = {
        {"nome", campo("NOME_PACIENTES", QStringLiteral(" ")), QStringLiteral("Nome do paciente deve ser informado!"),
         [](TfrmPaciente& f) { return f.tsCadastrais; }, [](TfrmPaciente& f) { return f.dbedtNome; }},
        {"mae", campo("NMAE_PACIENTES", QVariant()), QStringLiteral("Nome da mãe do paciente deve ser informado!"),
         [](TfrmPaciente& f) { return f.tsCadastrais; }, [](TfrmPaciente& f) { return f.dbedtMae; }},
        {"nascimento futuro", campo("NASC_PACIENTES", amanha), QStringLiteral("Data de nascimento do paciente inválida!"),
         [](TfrmPaciente& f) { return f.tsCadastrais; }, [](TfrmPaciente& f) { return f.dbedtNasc; }},
        {"raca", campo("RACA", QVariant()), QStringLiteral("Raça do paciente DEVE ser informada."),
         [](TfrmPaciente& f) { return f.tsCadastrais; }, [](TfrmPaciente& f) { return f.cbRaca; }},
        {"etnia",
         [this](TfrmPaciente& f) { escolhe(f, f.cbRaca, QStringLiteral("5 - Indígena")); },
         QStringLiteral("Etnia é obrigatória para a raça indígena."), [](TfrmPaciente& f) { return f.tsCadastrais; },
         [](TfrmPaciente& f) { return f.cbEtnia; }},
        {"doador", campo("DOADOR", QStringLiteral("S")), QStringLiteral("Campo data da ultima doação em branco!"),
         [](TfrmPaciente& f) { return f.tsCadastrais; }, [](TfrmPaciente& f) { return f.dbedtDtDoador; }},
        {"sexo", campo("SEXO_PACIENTES", QVariant()), QStringLiteral("Sexo do paciente deve ser informado!"),
         [](TfrmPaciente& f) { return f.tsCadastrais; }, [](TfrmPaciente& f) { return f.dbcbSexo; }},
        {"prontuario", flag("Prontuario_Obrigat"), QStringLiteral("Número do Prontuário é obrigatório"),
         [](TfrmPaciente& f) { return f.tsCadastrais; }, [](TfrmPaciente& f) { return f.dbedtMatric; }},
        {"falecido", campo("FALECIDO", QStringLiteral("S")), QStringLiteral("Campo data do falecimento em branco!"),
         [](TfrmPaciente& f) { return f.tsCadastrais; }, [](TfrmPaciente& f) { return f.dbedtDtFalecido; }},
        {"pis", campo("PIS", QStringLiteral("12345678901")), QStringLiteral("PIS inválido!"),
         [](TfrmPaciente& f) { return f.tsDocumentos; }, [](TfrmPaciente& f) { return f.dbedtPIS; }},
        {"cpf invalido", campo("CPF", QStringLiteral("12345678900")), QStringLiteral("CPF inválido!"),
         [](TfrmPaciente& f) { return f.tsDocumentos; }, [](TfrmPaciente& f) { return f.dbedtCPF; }},
        {"cpf obrigatorio", flag("CPF_Obrigatorio"), QStringLiteral("CPF inválido!"),
         [](TfrmPaciente& f) { return f.tsDocumentos; }, [](TfrmPaciente& f) { return f.dbedtCPF; }},
        {"cpf duplicado",
         [this](TfrmPaciente& f) {
             // The holder is stored while the form is already open, so the duplicate must be
             // looked up at the save. The number has correct check digits; otherwise the validity
             // check would answer before the search.
             db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, CPF) VALUES (77, 'JOSE', '52998224725')"));
             f.cdsPaciente->SetValue(QStringLiteral("CPF"), QStringLiteral("52998224725"));
         },
         QStringLiteral("CPF já existente para 77 - JOSE"), [](TfrmPaciente& f) { return f.tsDocumentos; },
         [](TfrmPaciente& f) { return f.dbedtCPF; }},
        {"identidade", flag("RG_Obrigatorio"),
         QStringLiteral("Campos referentes a identidade (número, UF emissor, data de emissão e orgão emissor)\r\ndevem ser preenchidos"),
         [](TfrmPaciente& f) { return f.tsDocumentos; }, [](TfrmPaciente& f) { return f.grpIdentidade; }},
        {"titulo", flag("Titulo_Eleitor"), QStringLiteral("Título de Eleitor DEVE ser informado."),
         [](TfrmPaciente& f) { return f.tsDocumentos; }, [](TfrmPaciente& f) { return f.dbedtTitulo; }},
        {"estado", campo("UF", QVariant()), QStringLiteral("Estado deve ser informado!"),
         [](TfrmPaciente& f) { return f.tsEndereco; }, [](TfrmPaciente& f) { return f.dbcbUF; }},
        {"municipio", campo("CODI_CIDADES", QVariant()), QStringLiteral("Município deve ser informado!"),
         [](TfrmPaciente& f) { return f.tsEndereco; }, [](TfrmPaciente& f) { return f.dbedtCidade; }},
        {"bairro", campo("CODI_BAIRROS", QVariant()), QStringLiteral("Bairro deve ser informado!"),
         [](TfrmPaciente& f) { return f.tsEndereco; }, [](TfrmPaciente& f) { return f.dbedtBairro; }},
        {"logradouro", campo("CODI_RUAS", QVariant()), QStringLiteral("Logradouro deve ser informado!"),
         [](TfrmPaciente& f) { return f.tsEndereco; }, [](TfrmPaciente& f) { return f.dbedtRua; }},
        {"numero zero", campo("NUME_PACIENTES", QStringLiteral("0")), QStringLiteral("Número deve ser informado!"),
         [](TfrmPaciente& f) { return f.tsEndereco; }, [](TfrmPaciente& f) { return f.dbedtNumero; }},
        {"telefone", flag("FONE_Obrigatorio"), QStringLiteral("Digite um número de telefone"),
         [](TfrmPaciente& f) { return f.tsContatos; }, [](TfrmPaciente& f) { return f.grpContatos; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Switches live in the database and survive the form, so one turned on by an earlier case
        // would refuse a later patient for the wrong reason.
        for (const char* n : {"Prontuario_Obrigat", "CPF_Obrigatorio", "RG_Obrigatorio", "Titulo_Eleitor", "FONE_Obrigatorio"})
            defineFlag(QLatin1String(n), QStringLiteral("N"));
        // Removes the other holder of the CPF left by the duplicate case, and brings the proposed
        // code back to its start.
        db.execute(QStringLiteral("DELETE FROM PACIENTES"));
        TfrmPaciente& f = abre();
        preenche(f);
        c.muda(f);
        dialogs->clear();
        f.btnGravarClick();
        // Comparing the whole list also proves that checking stops at the first failure, with one
        // message and not several.
        EXPECT_EQ(dialogs->texts(), QStringList{c.mensagem});
        EXPECT_EQ(f.pgcPaciente->currentWidget(), c.aba(f));
        // For the group boxes the focus rests on a field inside them, so a descendant of the
        // expected widget is accepted too.
        EXPECT_TRUE(f.focusWidget() == c.foco(f) || c.foco(f)->isAncestorOf(f.focusWidget()))
            << (f.focusWidget() ? f.focusWidget()->objectName().toStdString() : std::string("none"));
        // Counted by name because the duplicate case leaves another patient in the table.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTES WHERE NOME_PACIENTES = 'MARIA DA SILVA'")), 0);
        EXPECT_EQ(f.cdsPaciente->State(), TDataSetState::dsInsert);
        form.reset();
    }
}

TEST_F(PacienteTest, AgeAboveHundredAsksAndNoKeepsThePatientPending)
{
    TfrmPaciente& f = abre();
    preenche(f);
    // 102 years back is clearly past the limit of one hundred, whatever the day on which the test
    // runs.
    f.cdsPaciente->SetValue(QStringLiteral("NASC_PACIENTES"), QDate::currentDate().addYears(-102));
    dialogs->answer(mbNo);
    f.btnGravarClick();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].caption, QStringLiteral("Confirmação de idade"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTES")), 0);
    dialogs->answer(mbYes);
    // Nothing is typed again between the two saves: the answer No left the insert pending, and Yes
    // lets the same data through.
    f.btnGravarClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTES")), 1);
}

TEST_F(PacienteTest, DuplicateOfANewPatientIsRefusedUnlessTheIdentityDiffers)
{
    // The same name, mother, birth date and identity number as the patient typed below. With
    // identity 123 the save is refused; with 456 and the rest unchanged it goes through, so a
    // different identity is enough to make two patients.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES, NASC_PACIENTES, RGID_PACIENTES) "
                              "VALUES (1, 'MARIA DA SILVA', 'ANA DA SILVA', '1980-05-10', '123')"));
    TfrmPaciente& f = abre();
    preenche(f);
    f.cdsPaciente->SetValue(QStringLiteral("RGID_PACIENTES"), QStringLiteral("123"));
    f.btnGravarClick();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Já existe um paciente cadastrado com esses dados!?")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTES")), 1);
    dialogs->clear();
    f.cdsPaciente->SetValue(QStringLiteral("RGID_PACIENTES"), QStringLiteral("456"));
    f.btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTES")), 2);
}

TEST_F(PacienteTest, CodeTakenByAnotherWorkstationAtTheSaveMovesThePatientAndItsRows)
{
    faixa(5000, 5999);
    TfrmPaciente& f = abre();
    preenche(f);
    adicionaListas(f);
    f.edtGestante->SetDateText(QStringLiteral("10/10/2030"));
    // Another workstation saves 5000, then (inside this save) 5001 too.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (5000, 'OUTRA ESTACAO')"));
    // The hook is called for each record written and again on a new try. Without this flag it
    // would store 5001 a second time and fail on the key.
    bool uma = false;
    // Runs inside the save, just before a record is written. A separate connection makes 5001 a
    // row of another workstation, outside the transaction of this save. So 5000 is taken before
    // the save and 5001 during it, and the patient has to end up under 5002.
    f.cdsPaciente->BeforeUpdateRecord = [&](TClientDataSet&, DbTransaction&, const TDeltaRecord&, bool&) {
        if (uma) return;
        uma = true;
        DbConnection outra;
        outra.open(TestDb::params(mainFile));
        outra.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (5001, 'TERCEIRA')"));
    };
    f.btnGravarClick();
    // The code moved past two taken ones, yet the user is told once, and of the final code only.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Este paciente foi gravado com o código [ 5002 ]")});
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 5002")).toString(),
              QStringLiteral("MARIA DA SILVA"));
    // The child rows were added while the patient was still 5000, so each of these tables shows
    // whether its rows followed him to the new code.
    for (const char* sql : {"SELECT COUNT(*) FROM PACIENTESXPROGRAMAS WHERE CODI_PACIENTE = 5002",
                            "SELECT COUNT(*) FROM PACMED WHERE CODPA = 5002",
                            "SELECT COUNT(*) FROM PACIENTE_CONVENIO WHERE PACIENTE_COD = 5002",
                            "SELECT COUNT(*) FROM PACIENTE_GRUPO WHERE COD_PACIENTE = 5002",
                            "SELECT COUNT(*) FROM PACIENTES_PENAS WHERE PACIENTE_COD = 5002",
                            "SELECT COUNT(*) FROM AS_PACIENTE WHERE COD = 5002"})
        EXPECT_EQ(conta(QLatin1String(sql)), 1) << sql;
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTESXPROGRAMAS WHERE CODI_PACIENTE <> 5002")), 0);
    // The audit is only that of the save that committed.
    EXPECT_EQ(logs().size(), 6);
    EXPECT_EQ(logs().first().value(1).toString(), QStringLiteral("[5002 - MARIA DA SILVA]"));
}

// The key drawn for a new sentence was stored meanwhile, and so was the next
// one (rows written past the generator): the sentence takes the next free key
// and the save goes through without a word.
TEST_F(PacienteTest, SentenceWhoseDrawnKeyIsTakenGoesInUnderTheNextFreeKey)
{
    faixa(5000, 5999);
    // Code 10 lies outside the range, so the new patient is still proposed 5000. He exists because
    // the sentences stored below need an owner.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (10, 'OUTRO APENADO')"));
    TfrmPaciente& f = abre();
    preenche(f);
    adicionaListas(f);
    ASSERT_EQ(f.cdsPenas->RecordCount(), 1);
    // The key is drawn when the sentence is added to the list, not when it is saved, and that
    // leaves time for others to use it.
    const qint64 sorteada = f.cdsPenas->FieldByName(QStringLiteral("ID_PACIENTE_PENA"))->AsLargeInt();
    // If the drawn key is 7, then 7, 8 and 10 are now taken. The gap at 9 is deliberate: the check
    // below expects a key above 10, so the sentence moves beyond the stored rows instead of
    // filling the hole.
    for (qint64 id : {sorteada, sorteada + 1, sorteada + 3})
        db.execute(QStringLiteral("INSERT INTO PACIENTES_PENAS (ID_PACIENTE_PENA, PACIENTE_COD, PRESIDIO) VALUES (?, 10, 'OUTRO')"),
                   {id});
    f.btnGravarClick();

    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    const auto pena = db.select(QStringLiteral("SELECT ID_PACIENTE_PENA, PRESIDIO FROM PACIENTES_PENAS WHERE PACIENTE_COD = 5000"));
    ASSERT_EQ(pena.size(), 1);
    EXPECT_GT(pena[0][0].toLongLong(), sorteada + 3);
    EXPECT_EQ(pena[0][1].toString(), QStringLiteral("PRESIDIO CENTRAL"));
    // The sentences of the other patient must be left as they were; a save that overwrote a taken
    // key would lower this count.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTES_PENAS WHERE PACIENTE_COD = 10 AND PRESIDIO = 'OUTRO'")), 3);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTESXPROGRAMAS WHERE CODI_PACIENTE = 5000")), 1);
    // The audit is only that of the save that committed.
    EXPECT_EQ(logs().size(), 6);
}

TEST_F(PacienteTest, FailedSaveWritesNothingAndKeepsEverythingPending)
{
    TfrmPaciente& f = abre();
    preenche(f);
    adicionaListas(f);
    // The group row points at a group key that another row already holds.
    const QVariant chaveGrupo = f.cdsGrupos->Value(QStringLiteral("COD_PACIENTE_GRUPO"));
    // Patient 900 owns the obstacle. The key of the pending group row is given to a group row of
    // his, so the save fails on a child and not on the patient.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (900, 'OUTRO')"));
    db.execute(QStringLiteral("INSERT INTO PACIENTE_GRUPO (COD_PACIENTE_GRUPO, COD_GRUPO, COD_PACIENTE) VALUES (?, 4, 900)"),
               {chaveGrupo});
    const QString codigo = f.dbedtCodigo->text();
    f.btnGravarClick();
    EXPECT_EQ(dialogs->shown.size(), 1);
    // Patient and programs are written ahead of the groups, so finding none of them shows that
    // rows already sent were taken back when the group failed.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTES WHERE NOME_PACIENTES = 'MARIA DA SILVA'")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTESXPROGRAMAS")), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTES_PENAS")), 0);
    EXPECT_TRUE(logs().isEmpty());
    // The changes must still count as pending in each data set. Had they been marked as applied by
    // the failed try, the second save would write nothing for them and lose the lists without a
    // word.
    EXPECT_GT(f.cdsPaciente->ChangeCount(), 0);
    EXPECT_EQ(f.cdsProgramas->ChangeCount(), 1);
    EXPECT_EQ(f.cdsPenas->ChangeCount(), 1);
    // Once the obstacle is gone the same save goes through.
    db.execute(QStringLiteral("DELETE FROM PACIENTE_GRUPO"));
    dialogs->clear();
    f.btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    // The program row is there exactly once, so the retry neither lost it nor sent it twice.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTESXPROGRAMAS")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTES WHERE NOME_PACIENTES = 'MARIA DA SILVA'")), 1);
    (void)codigo;
}

TEST_F(PacienteTest, GuardedDeletionChangesNothingAndAnAllowedOneAuditsEveryRow)
{
    // One row in each table that goes with a patient, but two sentences, so that the audit can
    // show one header per row and not per table. The family and the grant are the two obstacles,
    // removed one after the other further down.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (20, 'JOAO')"));
    db.execute(QStringLiteral("INSERT INTO PACIENTESXPROGRAMAS (CODI_PACIENTE, CODI_PROGRAMA, EXC) VALUES (20, 10, 0)"));
    db.execute(QStringLiteral("INSERT INTO PACMED (CODPA, CODMED, QUANT) VALUES (20, 5, 1)"));
    db.execute(QStringLiteral("INSERT INTO PACXALE (PAC, MED) VALUES (20, 5)"));
    db.execute(QStringLiteral("INSERT INTO PACIENTES_PENAS (ID_PACIENTE_PENA, PACIENTE_COD, PRESIDIO) VALUES (1, 20, 'A')"));
    db.execute(QStringLiteral("INSERT INTO PACIENTES_PENAS (ID_PACIENTE_PENA, PACIENTE_COD, PRESIDIO) VALUES (2, 20, 'B')"));
    db.execute(QStringLiteral("INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (1, 'FAMILIA 1')"));
    db.execute(QStringLiteral("INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA, PARENTESCO) VALUES (1, 20, 1)"));
    db.execute(QStringLiteral("INSERT INTO PACIENTE_CONVENIO (COD, PACIENTE_COD, CONVENIO_COD) VALUES (1, 20, 3)"));
    db.execute(QStringLiteral("INSERT INTO PACIENTE_GRUPO (COD_PACIENTE_GRUPO, COD_GRUPO, COD_PACIENTE) VALUES (1, 4, 20)"));
    // A grant names him: the database refuses, in Portuguese, and his lists stay.
    db.execute(QStringLiteral("INSERT INTO CABMVBENEFICIO (CODIGO_CAB, CODIGO_PACIENTE) VALUES (1, 20)"));
    TfrmPaciente& f = abre();
    digita(f.dbedtCodigo, QStringLiteral("20"));
    f.dbedtCodigoExit();
    ASSERT_EQ(f.cdsPaciente->Value(QStringLiteral("NOME_PACIENTES")).toString(), QStringLiteral("JOAO"));
    // No answer is queued, because belonging to a family is refused outright, before any
    // confirmation is asked.
    f.btnExcluirClick();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Esse paciente está cadastrada em uma família.")});
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTES_PENAS")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTES")), 1);
    EXPECT_TRUE(logs().isEmpty());

    db.execute(QStringLiteral("DELETE FROM FAMILIA2"));
    dialogs->clear();
    // With the family gone the user is asked and agrees; now it is the grant that stops the
    // deletion, in the database itself.
    dialogs->answer(mbYes);
    f.btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(),
              QStringLiteral("Não foi possível excluir o paciente: existem registros dele em outra tabela (CABMVBENEFICIO)."));
    // The lists still have their rows after the refusal, so deleting them and deleting the patient
    // stand or fall together.
    for (const char* t : {"PACIENTES", "PACIENTE_CONVENIO", "PACIENTE_GRUPO", "PACIENTESXPROGRAMAS", "PACMED"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)), 1) << t;
    EXPECT_TRUE(logs().isEmpty());

    db.execute(QStringLiteral("DELETE FROM CABMVBENEFICIO"));
    dialogs->clear();
    dialogs->answer(mbYes);
    f.btnExcluirClick();
    for (const char* t : {"PACIENTES", "PACIENTESXPROGRAMAS", "PACMED", "PACXALE", "PACIENTES_PENAS", "PACIENTE_CONVENIO",
                          "PACIENTE_GRUPO"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)), 0) << t;
    QStringList tabelas;
    for (const QVariantList& l : logs()) {
        EXPECT_EQ(l.value(2).toString(), QStringLiteral("E"));
        tabelas << l.value(0).toString();
    }
    // Children come first and the patient last, as the references between the tables demand. Two
    // sentences give two headers, eight in all. The table names are compared exactly, lower case
    // for the children here, unlike those written when saving.
    EXPECT_EQ(tabelas, (QStringList{QStringLiteral("pacientesxprogramas"), QStringLiteral("pacxale"), QStringLiteral("pacmed"),
                                    QStringLiteral("pacientes_penas"), QStringLiteral("pacientes_penas"),
                                    QStringLiteral("paciente_convenio"), QStringLiteral("paciente_grupo"),
                                    QStringLiteral("Pacientes")}));
    // With the patient gone the form goes on to a new one instead of showing a record that no
    // longer exists.
    EXPECT_EQ(f.cdsPaciente->State(), TDataSetState::dsInsert);
}

TEST_F(PacienteTest, OpenedForTheReceptionHandsTheSavedCodeBackAndCloses)
{
    faixa(5000, 5999);
    // The reception must exist before the save, since that is when the code is handed back to it.
    recepcao = std::make_unique<TRecepcaoDoCadastro>();
    recepcao->show();
    TfrmPaciente& f = abre();
    // Set after the opening, and 1 stands for the reception in this test: it makes a successful
    // save hand the code back and close the window, where a save otherwise starts the next
    // patient.
    f.Origem = 1;
    // A refused check hands nothing back and keeps the register open.
    f.btnGravarClick();   // nothing typed: nothing to save, nothing handed back
    preenche(f);
    // The mother's name is removed so that the save gets as far as the checks and fails there.
    f.cdsPaciente->SetValue(QStringLiteral("NMAE_PACIENTES"), QVariant());
    f.btnGravarClick();
    // Covers both attempts so far, the one with nothing typed and the refused one.
    EXPECT_EQ(recepcao->saidas, 0);
    EXPECT_TRUE(f.isVisible());
    f.cdsPaciente->SetValue(QStringLiteral("NMAE_PACIENTES"), QStringLiteral("ANA DA SILVA"));
    dialogs->clear();
    f.btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(recepcao->saidas, 1);
    // The code is in the attendance and the exit handler ran once, as if the user had typed the
    // code there and left the box.
    EXPECT_EQ(recepcao->cdsAtendNovo->Value(QStringLiteral("PAC")).toLongLong(), 5000);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(PacienteTest, ClosingWithAFailedCheckKeepsTheWindowAndWhatWasTyped)
{
    TfrmPaciente& f = abre();
    preenche(f);
    adicionaListas(f);
    f.cdsPaciente->SetValue(QStringLiteral("SEXO_PACIENTES"), QVariant());
    // Yes to saving on closing. The save then fails on the missing sex, and the close has to be
    // called off, or the typed patient would be lost.
    dialogs->answer(mbYes);
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Sexo do paciente deve ser informado!"));
    EXPECT_EQ(f.cdsPaciente->Value(QStringLiteral("NOME_PACIENTES")).toString(), QStringLiteral("MARIA DA SILVA"));
    // The lists must survive the refused close as well as the patient's own fields.
    EXPECT_EQ(f.cdsProgramas->RecordCount(), 1);
    // Answered No, the window closes and nothing is written.
    dialogs->answer(mbNo);
    f.close();
    // The same incomplete patient no longer holds the window back: answering No skips the save and
    // with it the checks.
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTES")), 0);
}

TEST_F(PacienteTest, RenamingASavedPatientNeedsTheRightEvenWhenSavedFromTheNameBox)
{
    db.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, USERNAME, ATIVO, NIVEL) VALUES (2, 'JOAO', 'JOAO', 1, 'N')"));
    // Complete enough to pass the other checks, so the refused rename is the one message that can
    // appear.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, "
                              "RACA, UF, CODI_CIDADES, CODI_BAIRROS, CODI_RUAS, NUME_PACIENTES) "
                              "VALUES (30, 'PEDRO', 'ANA', '1970-01-01', 'M', '1', 'SP', '3550308', 1, 1, '5')"));
    // An ordinary user who was given no right to rename. The fixture logs in as administrator, so
    // both values have to change before the form opens.
    dmGeral->CodigoUsuario = QStringLiteral("2");
    dmGeral->Administrador = false;
    TfrmPaciente& f = abre();
    digita(f.dbedtCodigo, QStringLiteral("30"));
    f.dbedtCodigoExit();
    f.cdsPaciente->Edit();
    f.cdsPaciente->SetValue(QStringLiteral("NOME_PACIENTES"), QStringLiteral("PEDRO ALVES"));
    f.btnGravarClick();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Usuário não tem permissão para alterar nome do Paciente")});
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 30")).toString(),
              QStringLiteral("PEDRO"));
    // The refusal also puts the stored name back into the data set; otherwise the next save would
    // try the same rename again.
    EXPECT_EQ(f.cdsPaciente->Value(QStringLiteral("NOME_PACIENTES")).toString(), QStringLiteral("PEDRO"));

    // Typed in the name box and F4 pressed there: one refusal, the patient stays on screen under his name.
    f.btnCancelarClick();
    digita(f.dbedtCodigo, QStringLiteral("30"));
    f.dbedtCodigoExit();
    f.dbedtNome->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(f.dbedtNome->text(), QStringLiteral("PEDRO"));
    dialogs->clear();
    // Selected so that the typed text replaces the name. keyClicks() goes through real key events,
    // so unlike digita() it needs no signal sent by hand.
    f.dbedtNome->selectAll();
    QTest::keyClicks(f.dbedtNome, QStringLiteral("PEDRO SOUZA"));
    tecla(f.dbedtNome, Qt::Key_F4);
    // The name box and the save could each refuse the rename. The user must be told once, and the
    // form must not move on to another patient.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Usuário não tem permissão para alterar nome do Paciente")});
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("30"));
    EXPECT_EQ(f.dbedtNome->text(), QStringLiteral("PEDRO"));
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT NOME_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = 30")).toString(),
              QStringLiteral("PEDRO"));
    // The next F4 saves as usual.
    QCoreApplication::processEvents();
    dialogs->clear();
    tecla(f.dbedtNome, Qt::Key_F4);
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    // The form has gone on to a new patient, so the refusal did not leave it blocked.
    EXPECT_EQ(f.cdsPaciente->State(), TDataSetState::dsInsert);
}

TEST_F(PacienteTest, StateRegisteredWhileTheProgramRunsShowsAtTheNextOpening)
{
    // Opened just to see the list without the new state. The form is destroyed before the state is
    // added, so the second opening is a new form that has to read the list again.
    abre();
    EXPECT_GE(form->dbcbUF->findText(QStringLiteral("SP")), 0);
    EXPECT_LT(form->dbcbUF->findText(QStringLiteral("PR")), 0);
    form.reset();
    db.execute(QStringLiteral("INSERT INTO UEFE (CODI_UEFE, NOME_UEFE, SIGL_UEFE) VALUES (41, 'PARANA', 'PR')"));
    TfrmPaciente& f = abre();
    for (QComboBox* c : {f.dbcbUF, f.dbcbRGUF}) EXPECT_GE(c->findText(QStringLiteral("PR")), 0) << c->objectName().toStdString();
}

TEST_F(PacienteTest, SentencePeriodsMayNotOverlap)
{
    TfrmPaciente& f = abre();
    digita(f.edtPresidio, QStringLiteral("P1"));
    f.edtDataInicioPena->SetDateText(QStringLiteral("01/01/2020"));
    f.edtDataFimPena->SetDateText(QStringLiteral("31/12/2020"));
    f.AdicionaPena();
    // The sentence the cases are measured against runs from 01/01/2020 to 31/12/2020.
    ASSERT_EQ(f.cdsPenas->RecordCount(), 1);
    struct Caso {
        const char *inicio, *fim;
        QString mensagem;
    };
    const QString inicioConflita = QStringLiteral("A Data de Início da Pena conflita com uma das Penas já cadastradas.");
    const QString fimConflita = QStringLiteral("A Data de Fim da Pena conflita com uma das Penas já cadastradas.");
    // Both limits belong to the period: starting on 31/12/2020 or ending on 01/01/2020 already
    // conflicts. A period that encloses the old one has neither end inside it and is reported
    // through its end date. Equal dates are refused as too short, and starting the day after,
    // 01/01/2021, is accepted.
    const Caso casos[] = {
        {"31/12/2020", "01/02/2021", inicioConflita},
        {"01/06/2019", "01/01/2020", fimConflita},
        {"01/01/2019", "01/01/2021", fimConflita},
        {"05/05/2021", "05/05/2021", QStringLiteral("A Data de Fim da Pena deve ser maior que a Data de Início.")},
        {"01/01/2021", "01/02/2021", QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.inicio);
        dialogs->clear();
        // Typed again for each case, because an accepted sentence may leave the boxes empty.
        digita(f.edtPresidio, QStringLiteral("P2"));
        f.edtDataInicioPena->SetDateText(QLatin1String(c.inicio));
        f.edtDataFimPena->SetDateText(QLatin1String(c.fim));
        f.AdicionaPena();
        EXPECT_EQ(dialogs->texts(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
    }
    // The first sentence and the last case; the four refused ones added no row.
    EXPECT_EQ(f.cdsPenas->RecordCount(), 2);
}

TEST_F(PacienteTest, ListRulesOfProgramsMedicinesAndGroups)
{
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (40, 'LUCIA')"));
    // The allergy row and the switch are both needed for the refusal. They are stored before the
    // opening, so the form already knows them when the patient is called up.
    db.execute(QStringLiteral("INSERT INTO PACXALE (PAC, MED) VALUES (40, 5)"));
    defineFlag(QStringLiteral("Paciente_Alergia"), QStringLiteral("S"));
    db.execute(QStringLiteral("INSERT INTO PACIENTE_GRUPO (COD_PACIENTE_GRUPO, COD_GRUPO, COD_PACIENTE) VALUES (900, 4, 40)"));
    TfrmPaciente& f = abre();
    digita(f.dbedtCodigo, QStringLiteral("40"));
    f.dbedtCodigoExit();
    // The same program twice.
    for (int i = 0; i < 2; ++i) {
        digita(f.edtCodPrograma, QStringLiteral("10"));
        f.btnIncluiProgramaClick();
    }
    // The first pass adds the program without a word and the second is refused, hence one message
    // and one row.
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Programa já inserido")});
    EXPECT_EQ(f.cdsProgramas->RecordCount(), 1);
    // An allergy refuses the medicine while the switch is on.
    dialogs->clear();
    digita(f.edtCodMed, QStringLiteral("5"));
    f.edtCodMedExit();
    digita(f.edtQuantMed, QStringLiteral("1"));
    digita(f.edtDias, QStringLiteral("10"));
    f.btnIncluiMedClick();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Paciente possui ALERGIA desse medicamento!")});
    EXPECT_EQ(f.cdsPacMed->RecordCount(), 0);
    // The group already listed; removing a saved patient's group is written at once.
    dialogs->clear();
    digita(f.edtCodGrupo, QStringLiteral("4"));
    f.edtCodGrupoExit();
    f.AdicionaGrupo();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Grupo já inserido.")});
    dialogs->clear();
    dialogs->answer(mbNo);
    f.RemoveGrupo();
    // Answering No leaves the row in the database; Yes deletes it there at once, without waiting
    // for the patient to be saved.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTE_GRUPO")), 1);
    dialogs->answer(mbYes);
    f.RemoveGrupo();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTE_GRUPO")), 0);
    // No pending change remains, since the row is already deleted. A leftover one would make the
    // next save delete it a second time.
    EXPECT_EQ(f.cdsGrupos->ChangeCount(), 0);
    // A covenant typed that does not exist.
    dialogs->clear();
    digita(f.edtCodConvenio, QStringLiteral("99"));
    f.edtCodConvenioExit();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Código do convênio não encontrado.")});
    // The unknown code is cleared, so it cannot be added to the list by a later click.
    EXPECT_TRUE(f.edtCodConvenio->text().isEmpty());
}

TEST_F(PacienteTest, CertificateNumberIsSplitIntoItsPartsAndRebuilt)
{
    // The kind of certificate is stored under the key its type has in this database, looked up by
    // name instead of being written as a number.
    db.execute(QStringLiteral("INSERT INTO TAB_NOME (COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) SELECT 1, '1 - Nascimento', COD, 'S', 1 "
                              "FROM TAB_TIPO WHERE NOME = 'TIPO_CERTIDAO'"));
    TfrmPaciente& f = abre();
    // Read by position: 123456 is the registry, 2020 at positions 10 to 13 the year, 1 at position
    // 14 the kind, 00001 the book, and the last two digits, 45, the check digits.
    const QString numero = QStringLiteral("12345601552020100001002000012345");
    ASSERT_EQ(numero.size(), 32);
    // Only the kind changes, from 1 to 3, and the length stays 32, so the refusal comes from the
    // content. The text is left in the box to be corrected.
    digita(f.edtCertMatricula, numero.left(14) + QLatin1Char('3') + numero.mid(15));
    f.edtCertMatriculaExit();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("A matrícula invalida, digite novamente.")});
    EXPECT_EQ(f.edtCertMatricula->text().size(), 32);
    dialogs->clear();
    // One digit short. Unlike the refusal above, this one empties the box.
    digita(f.edtCertMatricula, numero.left(31));
    f.edtCertMatriculaExit();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("A matrícula da Certidão deve ter 32 caracteres.")});
    EXPECT_TRUE(f.edtCertMatricula->text().isEmpty());
    digita(f.edtCertMatricula, numero);
    f.edtCertMatriculaExit();
    EXPECT_EQ(f.cdsPaciente->Value(QStringLiteral("CARTORIO_CERTIDAO")).toString(), QStringLiteral("123456"));
    EXPECT_EQ(f.cdsPaciente->Value(QStringLiteral("CERT_ANO")).toString(), QStringLiteral("2020"));
    EXPECT_EQ(f.cdsPaciente->Value(QStringLiteral("LIVRO_CARTORIO")).toString(), QStringLiteral("00001"));
    EXPECT_EQ(f.cdsPaciente->Value(QStringLiteral("CERT_DIGITO_VERIF")).toString(), QStringLiteral("45"));
    // With the box emptied, leaving the group must put the number together again from the stored
    // parts. Getting the same 32 digits back shows that splitting lost none, including leading
    // zeros.
    f.edtCertMatricula->clear();
    f.grpCertidaoExit();
    EXPECT_EQ(f.edtCertMatricula->text(), numero);
}

TEST_F(PacienteTest, ReadOnlyUserSeesTheLastPatientWithoutTheButtonsThatChangeData)
{
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'PRIMEIRO')"));
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (2, 'ULTIMO')"));
    // The permission hangs on a menu name, and the two lists below tie that name to the form by
    // position: the entry at index 0 of one belongs to index 0 of the other. Without them the form
    // would find no permission of its own.
    db.execute(QStringLiteral("INSERT INTO MENUSU (CODUSU, MMNOME, PERMISSAO) VALUES (5, 'mnuPacientes', 1)"));
    dmConexao->MenuNomes = QStringList{QStringLiteral("mnuPacientes")};
    dmConexao->MenuHints = QStringList{QStringLiteral("frmPaciente")};
    dmGeral->CodigoUsuario = QStringLiteral("5");
    dmGeral->Administrador = false;
    TfrmPaciente& f = abre();
    EXPECT_TRUE(f.SomenteLeitura);
    // A user who may only read has no use for a new patient, so the form opens on the last stored
    // one, and no code is proposed: CodigoInicial stays 0.
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(f.dbedtNome->text(), QStringLiteral("ULTIMO"));
    for (QPushButton* b : {f.btnGravar, f.btnExcluir, f.btnCancelar}) EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_EQ(f.CodigoInicial, QStringLiteral("0"));
    // Hiding the button is not enough, because the shortcut does not depend on it; the count shows
    // that nothing was stored.
    tecla(f.dbedtNome, Qt::Key_F4);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PACIENTES")), 2);
}

TEST_F(PacienteTest, PatientOfARegisteredDomicileKeepsItsAddressThere)
{
    // Stored without state, town, district, street or number. The save further down can pass only
    // if the address checks are left out.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES, NASC_PACIENTES, SEXO_PACIENTES, "
                              "RACA) VALUES (50, 'CARLOS', 'ANA', '1970-01-01', 'M', '1')"));
    db.execute(QStringLiteral("INSERT INTO FAMILIA (COD, DESCRICAO) VALUES (1, 'FAMILIA SOUZA')"));
    db.execute(QStringLiteral("INSERT INTO FAMILIA2 (CODFAMILIA, CODPESSOA, PARENTESCO) VALUES (1, 50, 1)"));
    db.execute(QStringLiteral("INSERT INTO DOMICILIO (COD, DT_CADASTRO) VALUES (9, '2020-01-01')"));
    // Closes the chain from patient 50 through family 1 to domicile 9. The 'N' says the family
    // still lives there, and that is what locks the address.
    db.execute(QStringLiteral("INSERT INTO DOMICILIO_FAMILIA (COD_DOMICILIO_FAMILIA, COD_DOMICILIO, COD_FAMILIA, FAMILIA_MUDOU) "
                              "VALUES (1, 9, 1, 'N')"));
    TfrmPaciente& f = abre();
    digita(f.dbedtCodigo, QStringLiteral("50"));
    f.dbedtCodigoExit();
    EXPECT_FALSE(f.pnlEndereco->isEnabled());
    EXPECT_EQ(f.lblDomicilio->text(), QStringLiteral("O Paciente pertence ao domicílio 9, seu endereço deverá ser modificado no "
                                                     "cadastro de domicílios."));
    EXPECT_EQ(f.edtCodFamilia->text(), QStringLiteral("1"));
    EXPECT_EQ(f.edtNomeFamilia->text(), QStringLiteral("FAMILIA SOUZA"));
    // The address checks are skipped: the change is saved without one.
    f.cdsPaciente->Edit();
    f.cdsPaciente->SetValue(QStringLiteral("MATRIC"), QStringLiteral("P-1"));
    f.btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    // The change outside the address is stored, so the locked panel does not block the rest of the
    // register.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT MATRIC FROM PACIENTES WHERE CODI_PACIENTES = 50")).toString(),
              QStringLiteral("P-1"));
    // A family that moved out leaves the address to this register.
    db.execute(QStringLiteral("UPDATE DOMICILIO_FAMILIA SET FAMILIA_MUDOU = 'S'"));
    // The domicile is looked up when the patient is called up, so he has to be called up again
    // before the change in the database shows.
    digita(f.dbedtCodigo, QStringLiteral("50"));
    f.dbedtCodigoExit();
    EXPECT_TRUE(f.pnlEndereco->isEnabled());
}

TEST_F(PacienteTest, TypedCodeFarAboveTheProposedOneAsksAndAnUnknownOneIsToldAfterLookingItUp)
{
    faixa(5000, 5999);
    TfrmPaciente& f = abre();
    ASSERT_EQ(f.CodigoInicial, QStringLiteral("5000"));
    // Ten above: no question; unknown: told, and a new patient again.
    f.dbedtCodigoEnter();
    // 5010 is exactly 10 above 5000, still within the distance accepted without a question.
    digita(f.dbedtCodigo, QStringLiteral("5010"));
    f.dbedtCodigoExit();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Paciente não encontrado.")});
    EXPECT_EQ(f.cdsPaciente->State(), TDataSetState::dsInsert);
    dialogs->clear();
    // Eleven above asks; No keeps the box.
    dialogs->answer(mbNo);
    f.dbedtCodigoEnter();
    // 5011 is 11 above, the first distance that asks. The answer No was queued beforehand.
    digita(f.dbedtCodigo, QStringLiteral("5011"));
    f.dbedtCodigoExit();
    ASSERT_EQ(dialogs->shown.size(), 1);
    EXPECT_EQ(dialogs->shown[0].text, QStringLiteral("Sequencia de Código foi alterada de 5000 para 5011. Continuar ? "));
    // A patient saved at another workstation after the list was read is found.
    dialogs->clear();
    // Stored after the form opened, so the patient can be found only by asking the database again
    // and not from what was read before. At 3 above the proposed code there is no question either.
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (5003, 'DE OUTRA ESTACAO')"));
    f.dbedtCodigoEnter();
    digita(f.dbedtCodigo, QStringLiteral("5003"));
    f.dbedtCodigoExit();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_EQ(f.dbedtNome->text(), QStringLiteral("DE OUTRA ESTACAO"));
}

TEST_F(PacienteTest, OpenedByTheHandBackWithACodeShowsThatPatient)
{
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (3, 'ROSA')"));
    QWidget* w = TRet_Pac::AbreCadastroPaciente(QStringLiteral("3"), true, 1);
    ASSERT_NE(w, nullptr);
    // The call returns a plain widget. The cast proves that it is the patient register and gives
    // access to its members.
    auto* f = qobject_cast<TfrmPaciente*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Origem, 1);
    EXPECT_EQ(f->dbedtNome->text(), QStringLiteral("ROSA"));
    // Browse state: the patient was looked up, and the new record with which a normal opening
    // starts is gone.
    EXPECT_EQ(f->cdsPaciente->State(), TDataSetState::dsBrowse);
    // This form was not opened through abre(), so the fixture does not hold it and TearDown would
    // not destroy it.
    delete f;
}

TEST_F(PacienteTest, TheRaceListNamesEachCodeAsTheReportsAndFilesDo)
{
    // One code table: the list the windows offer names each code as the
    // printed sheets, the BPA file and the e-SUS translation read it.
    const auto linhas = db.select(QStringLiteral("SELECT n.COD, n.NOME FROM TAB_NOME n JOIN TAB_TIPO t ON t.COD = n.TAB_TIPO_COD "
                                                 "WHERE t.NOME = 'RACA_COR' ORDER BY n.COD"));
    ASSERT_EQ(linhas.size(), 5);
    for (const QVariantList& l : linhas) {
        const QString codigo = l[0].toString();
        // A bare structure with a Text member is all the function needs to write its result, so no
        // report label has to be built.
        struct {
            QString Text;
        } rotulo;
        TFuncaoLocal::RacaCorRel(codigo, &rotulo);
        // Contained, not equal: the stored names start with the code, as in "1 - Branca", while
        // the reports give the name alone.
        EXPECT_TRUE(l[1].toString().contains(rotulo.Text)) << codigo.toStdString() << " " << l[1].toString().toStdString();
    }
}

TEST_F(PacienteTest, FieldHandlersRaceTabsCardNumberAndBirthDate)
{
    TfrmPaciente& f = abre();
    // The indigenous race opens the ethnicity; another race clears it; Delete clears the race.
    escolhe(f, f.cbRaca, QStringLiteral("5 - Indígena"));
    EXPECT_TRUE(f.cbEtnia->isEnabled());
    EXPECT_EQ(f.cdsPaciente->Value(QStringLiteral("RACA")).toString(), QStringLiteral("5"));
    // An ethnicity is set so that the change of race has something to clear. It must not stay
    // behind on a patient of another race, where the box is disabled and the user could not remove
    // it.
    f.cdsPaciente->SetValue(QStringLiteral("COD_ETNIA"), 3);
    escolhe(f, f.cbRaca, QStringLiteral("4 - Amarela"));
    EXPECT_FALSE(f.cbEtnia->isEnabled());
    EXPECT_TRUE(f.cdsPaciente->FieldByName(QStringLiteral("COD_ETNIA"))->IsNull());
    tecla(f.cbRaca, Qt::Key_Delete);
    EXPECT_EQ(f.cbRaca->currentIndex(), -1);
    EXPECT_TRUE(f.cdsPaciente->FieldByName(QStringLiteral("RACA"))->IsNull());
    // Tab at the end of a tab opens the next one on its first field.
    f.pnlPulaAba.at(0)->setFocus(Qt::TabFocusReason);
    // The small panel at the end of a page exists to catch the focus: receiving it by Tab turns
    // the page and passes the focus on.
    EXPECT_EQ(f.pgcPaciente->currentWidget(), f.tsDocumentos);
    EXPECT_EQ(f.focusWidget(), f.dbedtPIS);
    // The appointment-card number is kept with five digits at least.
    f.cdsPaciente->SetValue(QStringLiteral("NUMCARTAOAGENDA"), QStringLiteral("123"));
    // Zeros are added on the left up to five digits: "123" becomes "00123".
    f.dbedtNumCartaoExit();
    EXPECT_EQ(f.cdsPaciente->Value(QStringLiteral("NUMCARTAOAGENDA")).toString(), QStringLiteral("00123"));
    // Contact preferences: on only while their address or number is there, checked on leaving the box
    // and on clicking the preference.
    f.dbedtEmail->setText(QStringLiteral("ana@exemplo.org"));
    // A landline and an address but no mobile number: e-mail and telephone can be chosen, text
    // messages cannot.
    f.dbedtFone->setText(QStringLiteral("4733221100"));
    f.ContatoExit();
    EXPECT_TRUE(f.dbchkEmail->isEnabled());
    EXPECT_FALSE(f.dbchkSMS->isEnabled());
    EXPECT_TRUE(f.dbchkFone->isEnabled());
    f.dbedtEmail->clear();
    f.dbedtFone->clear();
    // Now the reverse: only the mobile number is left. Clicking one preference rechecks all three,
    // so the e-mail box disables itself and the text-message box opens without any field being
    // left.
    f.dbedtCelular->setText(QStringLiteral("47999887766"));
    f.dbchkEmail->click();
    EXPECT_FALSE(f.dbchkEmail->isEnabled());
    EXPECT_TRUE(f.dbchkSMS->isEnabled());
    EXPECT_TRUE(f.dbchkFone->isEnabled()) << "either telephone enables Telefone";
    // A birth date in the future is only a warning when left.
    f.cdsPaciente->SetValue(QStringLiteral("NASC_PACIENTES"), QDate::currentDate().addDays(2));
    // Leaving the box only warns. The save refuses the same date with a message of its own, as the
    // ordered checks test.
    f.dbedtNascExit();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Data de Nascimento superior a Data Atual")});
}

TEST_F(PacienteTest, SearchButtonFindsInactivePatientsToo)
{
    db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO) VALUES (61, 'ROSALINA INATIVA', 'N')"));
    TfrmPaciente& f = abre();
    // Called when the search window is shown, this plays the user: choose the search by name,
    // type, consult and take the row by double click. Without it the search would wait for
    // somebody to act.
    TfrmPesquisaPacientes::AoExibir = [](TfrmPesquisaPacientes& p) {
        p.DefineTipo(TfrmPesquisaPacientes::tpNome);
        p.edtValor->setText(QStringLiteral("ROSALINA"));
        p.btnConsultarClick();
        p.grdPesqPacDblClick();
    };
    f.spbtnPesqCodClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("61"));
    EXPECT_EQ(f.dbedtNome->text(), QStringLiteral("ROSALINA INATIVA"));
    // The search was widened to inactive patients for this call. Left on, the shared search would
    // offer them to other windows too.
    EXPECT_FALSE(PesquisaPacientes()->TodosStatus);   // one call only
}

#include "PacienteTest.moc"
