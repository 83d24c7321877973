// Hospital admission authorisations: the save's checks, the print question,
// both printed layouts and the report generator's documents.
#include "TestDb.h"

#include "FakeReportGenerator.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEncaminhamento.h"
#include "UFuncaoGeral.h"
#include "U_impressao_encaminhamento.h"
#include "UFuncaoConfig.h"
#include "URelAutoAIH.h"
#include "UPesq_Generica.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the authorization form through its own fields and buttons and checks the outcome in three
// places: the dialogs shown, the rows stored and the documents previewed. SetUp stores the
// patients, streets and institution that the typed codes refer to, then opens the form on a new
// record. Tests that store authorizations or change permissions afterwards call abre again, so
// that the form starts from the new state. Answers to questions are queued before the click that
// raises them, and a recorder for printed output has to exist before the print.
QString S(const char* t) { return QString::fromUtf8(t); }

class EncaminhamentoTest : public ShellTest {
protected:
    // The form is opened last, once the configuration and the rows it looks up are in place.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dmConexao->PrefeituraCidade = S("4106902");
        // A dialog reported as unscripted becomes a test failure that carries its text, so an
        // unexpected question is not passed over.
        dialogs->onUnscripted = [](const TDialogRequest& r) { ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString(); };
        const auto x = [&](const char* sql) { db.execute(S(sql)); };
        x("insert into cidades (codi_cidades, nome_cidades, sigla_uefe) values (4106902, 'CURITIBA', 'PR')");
        x("insert into cidades (codi_cidades, nome_cidades, sigla_uefe) values (3550308, 'SAO PAULO', 'SP')");
        x("insert into ruas (codi_ruas, nome_ruas) values (10, 'RUA DAS FLORES')");
        x("insert into ruas (codi_ruas, nome_ruas) values (11, 'AVENIDA BRASIL')");
        x("insert into bairros (codi_bairros, nome_bairros) values (20, 'CENTRO')");
        x("insert into bairros (codi_bairros, nome_bairros) values (21, 'REBOUCAS')");
        x("insert into pacientes (codi_pacientes, nome_pacientes, sexo_pacientes, nasc_pacientes, nsus, codi_cidades, "
          "codi_ruas, codi_bairros, nume_pacientes) values (1, 'MARIA SOUZA', 'F', '1980-05-10', '898001160591234', "
          "'4106902', 10, 20, '120')");
        // This patient's city differs from PrefeituraCidade, which makes him the one from another
        // municipality. The other two live in 4106902.
        x("insert into pacientes (codi_pacientes, nome_pacientes, codi_cidades) values (2, 'JOAO VIAJANTE', '3550308')");
        x("insert into pacientes (codi_pacientes, nome_pacientes, codi_cidades) values (3, 'ANA SOUZA', '4106902')");
        x("insert into convenios (cod, nome, rua, bairro, cidade, num) values (1, 'HOSPITAL SANTA CASA', 11, 21, 4106902, '900')");
        // The type code is taken from the existing PARENTESCO row of tab_tipo. Without such a row
        // the select yields nothing and code 5 would not exist as a relationship.
        x("insert into tab_nome (seq, cod, nome, tab_tipo_cod, ativo, usuario_cod) "
          "select 990, 5, 'FILHA', cod, 'S', 1 from tab_tipo where upper(nome) = 'PARENTESCO'");
        abre();
    }
    void TearDown() override
    {
        // The form goes first, so that it does not outlive what the base fixture takes down.
        form.reset();
        ShellTest::TearDown();
    }
    void abre()
    {
        // The new form is built before the assignment destroys the previous one, so for a moment
        // both exist when a test calls this again.
        form = std::make_unique<TfrmEncaminhamento>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        // QApplication::focusWidget() reports the focus of the active window, and both digita and
        // the focus checks rely on it.
        QApplication::setActiveWindow(form.get());
    }
    static void digita(QLineEdit* e, const QString& texto)
    {
        // The whole content is selected first, so the typed text replaces what the field held
        // instead of being added to it.
        e->setFocus(Qt::TabFocusReason);
        e->selectAll();
        // An empty text would send no key at all and leave the old value, so the selection is
        // deleted instead.
        if (texto.isEmpty()) QTest::keyClick(e, Qt::Key_Delete);
        else QTest::keyClicks(e, texto);
        // Tab leaves the field as a user would, which runs its exit checks and lookups. It goes to
        // the widget that has the focus at that moment, which need not be e any more.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Typed one character at a time, accented letters too.
    static void teclas(QWidget* w, const QString& texto)
    {
        for (const QChar c : texto) {
            // The character travels only as the event's text, with no key code, so letters such as
            // ç and ã go the same way as plain ones. sendEvent delivers before it returns, which
            // is why events on the stack will do.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }
    void preenche(const char* paciente, const char* conveniado)
    {
        digita(form->dbedtCodPac, QLatin1String(paciente));
        digita(form->dbedtCodConv, QLatin1String(conveniado));
    }
    void parametro(const char* campo, const char* flag)
    {
        // Removing the old row first leaves one row per parameter however often a loop sets it.
        // The new code is the highest plus one, or 1 in an empty table.
        db.execute(S("delete from config_aux where upper(campo) = upper(?)"), {QLatin1String(campo)});
        db.execute(S("insert into config_aux (cod, campo, tipo, flag) "
                     "values ((select coalesce(max(cod), 0) + 1 from config_aux), ?, 'F', ?)"),
                   {QLatin1String(campo), QLatin1String(flag)});
    }
    // Flattens a query into one string, with ':' between columns and a space between rows. Two
    // rows (1, 5) and (2, 6) give "1:5 2:6", and a null column leaves an empty place.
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
    // A stored authorisation of MARIA SOUZA to the hospital.
    void autorizacao(int cod, const char* data)
    {
        // The date is given as day/month/year and bound as a date value, so its storage does not
        // depend on how the server reads text.
        db.execute(S("insert into encami_medico (cod, data, paciente, responsavel, grau_parentesco, conveniado, causa, servico, obs) "
                     "values (?, ?, 1, 3, 5, 1, 'FRATURA EXPOSTA', 'CIRURGIA ORTOPEDICA', 'LEVAR EXAMES')"),
                   {cod, QDate::fromString(QLatin1String(data), S("dd/MM/yyyy"))});
    }
    std::unique_ptr<TfrmEncaminhamento> form;
};

} // namespace

TEST_F(EncaminhamentoTest, SaveChecksRefuseIncompleteAuthorizationsAndAskToPrintAfterASave)
{
    ASSERT_EQ(form->dbedtCodigo->text(), S("1"));
    EXPECT_EQ(form->dbedtData->text(), TFuncaoGeral::FormataData(TFuncaoGeral::DataSessao()));
    EXPECT_EQ(QApplication::focusWidget(), form->dbedtCodPac);
    // 999 and 77 are codes without a stored row, and the save treats them like an empty field. In
    // the last case the date is an empty string rather than null, so the field is really emptied
    // before the save.
    const struct {
        const char* paciente;
        const char* conveniado;
        const char* data;       // typed before the save; null: the session date
        const char* mensagem;   // the last one shown
    } casos[] = {
        {"999", "1", nullptr, "Campo Paciente Vazio!"},
        {"1", "", nullptr, "Campo Conveniado Vazio!"},
        {"1", "77", nullptr, "Campo Conveniado Vazio!"},
        {"1", "1", "", "Campo Data Vazio!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        // Cancelling starts each case on a fresh record, free of the patient and institution typed
        // in the one before.
        form->btnCancelarClick();
        preenche(c.paciente, c.conveniado);
        // Messages raised while filling in the fields are dropped here, so the checks that follow
        // see only those of the date and the save.
        dialogs->clear();
        if (c.data) {
            digita(form->dbedtData, QLatin1String(c.data));
            EXPECT_EQ(dialogs->lastText(), S("Data Inválida!"));
        }
        form->btnGravarClick();
        EXPECT_EQ(dialogs->lastText(), S(c.mensagem));
        EXPECT_EQ(lista(S("select count(*) from encami_medico")), S("0"));
    }

    // An impossible date is refused on leaving and the one before stays.
    form->btnCancelarClick();
    preenche("1", "1");
    digita(form->dbedtCodResp, S("3"));
    digita(form->dbedtCodParent, S("5"));
    EXPECT_EQ(form->edtNomeResp->text(), S("ANA SOUZA"));
    EXPECT_EQ(form->edtNomeParent->text(), S("FILHA"));
    // Digits are typed without separators: 31022026 stands for 31 February. The focus has to stay
    // on the date, because the next date is typed over it.
    digita(form->dbedtData, S("31022026"));
    EXPECT_EQ(dialogs->lastText(), S("Data Inválida!"));
    EXPECT_EQ(QApplication::focusWidget(), form->dbedtData);
    digita(form->dbedtData, S("15032026"));
    form->dbmmCausa->setFocus();
    QTest::keyClicks(form->dbmmCausa, S("queda"));
    dialogs->clear();
    // The question comes up inside btnGravarClick, so its answer has to be waiting before the
    // call.
    dialogs->answer(mbNo);
    form->btnGravarClick();
    ASSERT_EQ(dialogs->shown.size(), 1) << dialogs->texts().join(S("|")).toStdString();
    EXPECT_EQ(dialogs->shown[0].text, S("Gravado com Sucesso, Deseja imprimir o encaminhamento médico?"));
    EXPECT_EQ(dialogs->shown[0].caption, S("Morvexa"));
    EXPECT_EQ(lista(S("select cod, data, paciente, responsavel, grau_parentesco, conveniado, causa from encami_medico")),
              S("1:2026-03-15:1:3:5:1:queda"));
    // After the save the form is already on the next new record: code 2 is proposed and the
    // patient's name is cleared.
    EXPECT_EQ(form->dbedtCodigo->text(), S("2"));
    EXPECT_TRUE(form->edtNomePac->text().isEmpty());

    // Moving to the stored one shows its names; a new record without a
    // patient is left without a question.
    form->btnFirstClick();
    EXPECT_EQ(form->dbedtCodigo->text(), S("1"));
    EXPECT_EQ(form->edtNomePac->text(), S("MARIA SOUZA"));
    EXPECT_EQ(form->edtNomeConv->text(), S("HOSPITAL SANTA CASA"));
    EXPECT_EQ(form->dbedtData->text(), S("15/03/2026"));
    EXPECT_EQ(dialogs->shown.size(), 1);

    // Deleting it asks first and starts a new record.
    dialogs->clear();
    dialogs->answer(mbYes);
    form->btnExcluirClick();
    EXPECT_EQ(dialogs->lastText(), S("Deseja realmente excluir o registro?"));
    EXPECT_EQ(lista(S("select count(*) from encami_medico")), S("0"));
    // With the only row deleted the form does not stay on an empty set but is inserting again.
    EXPECT_EQ(form->cdsEncaminhamento->State(), TDataSetState::dsInsert);
}

TEST_F(EncaminhamentoTest, PrintsTheStoredAuthorizationInTheConfiguredLayout)
{
    autorizacao(1, "15/03/2026");
    abre();
    const QString paragrafo = S("  Informamos ao hospital HOSPITAL SANTA CASA que o paciente MARIA SOUZA reside em CURITIBA, "
                                "internou no mês de Março de 2026 para realizar procedimento hospitalar, estando assim "
                                "autorizado por esse Município.");
    // The layout follows the first column alone: "1" is the simplified one, "2" prints nothing,
    // and "0", an empty value and an unknown "X" all give the full one. The second column changes
    // only the title.
    const struct {
        const char* modelo;       // RELATORIOAIH; null: empty
        const char* titulo;       // AIH_Comprovante
        int layout;               // 0 full, 1 simplified, -1 nothing
    } casos[] = {
        {"0", "S", 0}, {nullptr, "N", 0}, {"1", "N", 1}, {"1", "S", 1}, {"2", "S", -1}, {"X", "N", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo ? c.modelo : "empty");
        db.execute(S("update config set relatorioaih = ?"), {c.modelo ? QVariant(QLatin1String(c.modelo)) : QVariant()});
        parametro("AIH_Comprovante", c.titulo);
        // Created inside the loop, the recorder starts empty for each case, so a size of 1 means
        // one document for this print.
        RecordingReportOutput saida;
        form->Imprime(1);
        if (c.layout < 0) {
            EXPECT_TRUE(saida.previewed.empty());
            continue;
        }
        ASSERT_EQ(saida.previewed.size(), 1u);
        const auto& doc = saida.previewed.back();
        EXPECT_EQ(doc->caption(), S("Visualização de Impressão"));
        const QString texto = doc->text();
        const QString titulo = *c.titulo == 'S' ? S("AUTORIZAÇÃO DE INTERNAÇÃO HOSPITALAR") : S("AUTORIZAÇÃO MÉDICA");
        EXPECT_TRUE(texto.contains(titulo)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(S("Autorizado por:")));
        if (c.layout == 1) {
            // Runs of blanks and line breaks are reduced to one space on both sides, so the place
            // where the layout wraps the paragraph does not matter. The exact spacing is checked
            // further down, on Paragrafo itself.
            EXPECT_TRUE(texto.simplified().contains(paragrafo.simplified())) << texto.toStdString();
            EXPECT_FALSE(texto.contains(S("CAUSA DO ENCAMINHAMENTO")));
            continue;
        }
        for (const char* t : {"Paciente:", "MARIA SOUZA", "RUA DAS FLORES", "120", "CENTRO", "FEMININO", "898001160591234",
                              "CURITIBA", "Idade:", "HOSPITAL SANTA CASA", "AVENIDA BRASIL", "900", "REBOUCAS",
                              "CAUSA DO ENCAMINHAMENTO", "FRATURA EXPOSTA", "SERVIÇOS SOLICITADOS", "CIRURGIA ORTOPEDICA",
                              "OBSERVAÇÃO", "LEVAR EXAMES", "15/03/2026"})
            EXPECT_TRUE(texto.contains(S(t))) << t << "\n" << texto.toStdString();
        // Both texts are known to be present by now, so comparing their positions checks that the
        // services come before the observations.
        EXPECT_LT(texto.indexOf(S("CIRURGIA ORTOPEDICA")), texto.indexOf(S("LEVAR EXAMES")));
    }
    EXPECT_EQ(Tfrm_impressao_encaminhamento_Simpl::Paragrafo(S("HOSPITAL SANTA CASA"), S("MARIA SOUZA"), S("CURITIBA"),
                                                             QDate(2026, 3, 15)),
              paragrafo);

    // Nothing is printed for a record not yet saved, nor for one whose
    // institution is gone.
    db.execute(S("update config set relatorioaih = '0'"));
    {
        // The block ends this recorder's life before the next one is created for the print after a
        // save.
        RecordingReportOutput saida;
        form->btnImprimeClick();
        EXPECT_TRUE(saida.previewed.empty());
        db.execute(S("insert into encami_medico (cod, data, paciente, conveniado) values (2, '2026-03-01', 1, 55)"));
        form->Imprime(2);
        EXPECT_TRUE(saida.previewed.empty());
    }

    // Answering Yes to the question after a save prints the saved record.
    form->btnCancelarClick();
    preenche("1", "1");
    dialogs->answer(mbYes);
    RecordingReportOutput saida;
    form->btnGravarClick();
    ASSERT_EQ(saida.previewed.size(), 1u);
    // The session date tells this document from that of authorization 1, which is dated
    // 15/03/2026.
    EXPECT_TRUE(saida.previewed.back()->text().contains(TFuncaoGeral::FormataData(TFuncaoGeral::DataSessao())));
    EXPECT_EQ(lista(S("select cod from encami_medico where cod = 3")), S("3"));
}

TEST_F(EncaminhamentoTest, TheReportGeneratorPrintsItsDocumentsWithTheCode)
{
    autorizacao(1, "15/03/2026");
    abre();
    // abre leaves the form on a new record, and the generator is to receive the code of a stored
    // one.
    form->btnFirstClick();
    ASSERT_EQ(form->dbedtCodigo->text(), S("1"));
    FakeReportGenerator gerador;
    RecordingReportOutput saida;
    // With AIH_Gerador at "S" both layout settings lead to the generator: two "Imprimir" calls and
    // nothing in the preview.
    for (const char* modelo : {"0", "1"}) {
        db.execute(S("update config set relatorioaih = ?"), {QLatin1String(modelo)});
        parametro("AIH_Gerador", "S");
        form->btnImprimeClick();
    }
    EXPECT_TRUE(saida.previewed.empty());
    ASSERT_EQ(gerador.conta(S("Imprimir")), 2);
    const auto& c = gerador.chamadas.back();
    EXPECT_EQ(c.tela, S("frmEncaminhamento"));
    EXPECT_EQ(c.controle, S("btnImprime"));
    EXPECT_EQ(c.parametros, QStringList{S("CODIGO")});
    EXPECT_EQ(c.valores, QVariantList{qint64(1)});

    // Emptying the list makes the indexes below start at the popup's call.
    gerador.chamadas.clear();
    gerador.nomeDocumento = S("COMPROVANTE AIH");
    // Opening the popup registers the first call, which carries the category and the image index.
    // The click makes the second, which passes the document name on as the default. This button
    // names its parameter COD, while the print button uses CODIGO.
    form->popupComprovPopup();
    form->btnComprovClick();
    ASSERT_EQ(gerador.chamadas.size(), 2);
    EXPECT_EQ(gerador.chamadas[0].categoria, S("Comprovante"));
    EXPECT_EQ(gerador.chamadas[0].indiceImagem, 4);
    EXPECT_EQ(gerador.chamadas[0].popup, form->popupComprov);
    EXPECT_EQ(gerador.chamadas[1].controle, S("btnComprov"));
    EXPECT_EQ(gerador.chamadas[1].documentoPadrao, S("COMPROVANTE AIH"));
    EXPECT_EQ(gerador.chamadas[1].parametros, QStringList{S("COD")});
    EXPECT_EQ(gerador.chamadas[1].valores, QVariantList{qint64(1)});
}

TEST_F(EncaminhamentoTest, UpperCaseTurnsOnlyUnaccentedLettersIntoCapitals)
{
    // With the setting on, "ação b" becomes "AçãO B": a, o and b are raised while ç and ã stay as
    // typed. With it off the text is unchanged.
    for (int maiusculas : {1, 0}) {
        dmConexao->LetraMaiuscula = maiusculas;
        // teclas adds to what a memo already holds, so the second pass needs a new record with
        // empty memos.
        form->btnCancelarClick();
        for (QPlainTextEdit* m : {form->dbmmCausa, form->dbmmServico, form->dbmmObs}) {
            m->setFocus();
            teclas(m, S("ação b"));
        }
        const QString esperado = maiusculas ? S("AçãO B") : S("ação b");
        // The values are read from the dataset, which shows that the converted text reached the
        // record and not just the screen.
        for (const char* campo : {"CAUSA", "SERVICO", "OBS"})
            EXPECT_EQ(form->cdsEncaminhamento->FieldByName(QLatin1String(campo))->AsString(), esperado) << campo;
    }
}

TEST_F(EncaminhamentoTest, APatientOfAnotherMunicipalityRefusedLeavesTheFieldEmpty)
{
    // Bloq_Outro_Municipio counts only while Outro_Municipio is "S": the pair S, S refuses
    // outright, and S, N leaves it to the answer. With N, S the patient is accepted without a
    // dialog.
    const struct {
        const char* avisa;        // Outro_Municipio
        const char* bloqueia;     // Bloq_Outro_Municipio
        int resposta;             // to the question; 0: none asked
        bool mantido;
    } casos[] = {
        {"S", "S", 0, false},
        {"S", "N", mbNo, false},
        {"S", "N", mbYes, true},
        {"N", "S", 0, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.avisa) + c.bloqueia + std::to_string(c.resposta));
        parametro("Outro_Municipio", c.avisa);
        parametro("Bloq_Outro_Municipio", c.bloqueia);
        form->btnCancelarClick();
        dialogs->clear();
        // An outright refusal also shows a dialog, but it is a notice, so no answer is queued for
        // it.
        if (c.resposta) dialogs->answer(c.resposta);
        digita(form->dbedtCodPac, S("2"));
        const bool avisou = *c.avisa == 'S';
        EXPECT_EQ(dialogs->shown.size(), avisou ? 1 : 0);
        if (avisou) EXPECT_TRUE(dialogs->lastText().startsWith(S("Paciente cadastrado em [SAO PAULO]."))) << dialogs->lastText().toStdString();
        EXPECT_EQ(form->cdsEncaminhamento->FieldByName(S("PACIENTE"))->AsString(), c.mantido ? S("2") : QString());
        EXPECT_EQ(form->edtNomePac->text(), c.mantido ? S("JOAO VIAJANTE") : QString());
        // An accepted patient lets Tab move on to the responsible person; a refused one brings the
        // focus back to the emptied field.
        EXPECT_EQ(QApplication::focusWidget(), c.mantido ? static_cast<QWidget*>(form->dbedtCodResp) : form->dbedtCodPac);
    }
}

TEST_F(EncaminhamentoTest, OpensByNameOnANewAuthorizationOrReadOnlyOnTheLast)
{
    autorizacao(1, "15/03/2026");
    autorizacao(2, "16/03/2026");
    form.reset();
    // The consultation's button and the menu open it by name with nothing passed.
    std::unique_ptr<QWidget> w(TFuncaoConfig::CriaForm(S("frmEncaminhamento"), false, false, 1));
    // CriaForm hands back a plain QWidget, so the cast also proves that the name led to the right
    // class. Ownership stays with w, and f is not to be used after w.reset().
    auto* f = dynamic_cast<TfrmEncaminhamento*>(w.get());
    ASSERT_NE(f, nullptr);
    f->show();
    EXPECT_EQ(f->cdsEncaminhamento->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f->dbedtCodigo->text(), S("3"));
    w.reset();
    std::unique_ptr<QWidget> r(TFuncaoConfig::CriaForm(S("frmRelAutoAIH"), false, false, 1));
    ASSERT_NE(dynamic_cast<TfrmRelAutoAIH*>(r.get()), nullptr);
    r.reset();

    // User 5 is no administrator and has permission 1 on the menu item. MenuNomes and MenuHints
    // are matched by position, which ties that item to frmEncaminhamento. All of it is set before
    // abre, and the form then opens read-only on the last record, code 2, instead of on a new one.
    db.execute(S("insert into menusu (codusu, mmnome, permissao) values (5, 'AutorizaoAIH1', 1)"));
    dmConexao->MenuNomes = QStringList{S("AutorizaoAIH1")};
    dmConexao->MenuHints = QStringList{S("frmEncaminhamento")};
    dmGeral->CodigoUsuario = S("5");
    dmGeral->Administrador = false;
    abre();
    EXPECT_TRUE(form->SomenteLeitura);
    EXPECT_EQ(form->dbedtCodigo->text(), S("2"));
    EXPECT_EQ(form->edtNomePac->text(), S("MARIA SOUZA"));
    for (QWidget* b : std::initializer_list<QWidget*>{form->btnGravar, form->btnCancelar, form->btnExcluir})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The handler is called directly, past the disabled button, so it has to refuse by itself.
    // SalvaPendencias still answers true, and the count stays at 2.
    form->btnGravarClick();
    EXPECT_TRUE(form->SalvaPendencias(true));
    EXPECT_EQ(lista(S("select count(*) from encami_medico")), S("2"));
}

TEST_F(EncaminhamentoTest, CodeSearchMovesToTheChosenAuthorization)
{
    autorizacao(1, "15/03/2026");
    db.execute(S("insert into encami_medico (cod, data, paciente, conveniado) values (2, '2026-03-16', 3, 1)"));
    abre();
    form->btnLastClick();
    ASSERT_EQ(form->dbedtCodigo->text(), S("2"));
    // Installs a handler for the search window that loads all rows, selects the one whose first
    // column equals the code and confirms. The code is captured by value because the handler runs
    // later, after escolhe has returned.
    const auto escolhe = [](int codigo) {
        TfrmPesq_Generica::AoExibir = [codigo](TfrmPesq_Generica& w) {
            w.CarregaTudo();
            for (int r = 0; r < w.dscPesqGen->rowCount(); ++r)
                if (w.dscPesqGen->index(r, 0).data().toInt() == codigo) w.DefineLinhaAtual(r);
            w.btnOKClick();
        };
    };
    // The handler has to be in place before F2, since the search opens and closes within that key
    // press.
    escolhe(1);
    form->dbedtCodigo->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(form->dbedtCodigo, Qt::Key_F2);
    // The handler is static and would otherwise still act on search windows opened by later tests.
    TfrmPesq_Generica::AoExibir = nullptr;
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(S("|")).toStdString();
    EXPECT_EQ(form->dbedtCodigo->text(), S("1"));
    EXPECT_EQ(form->edtNomePac->text(), S("MARIA SOUZA"));
    // The form ends up browsing the chosen record, neither editing nor inserting.
    EXPECT_EQ(form->cdsEncaminhamento->State(), TDataSetState::dsBrowse);
}
