// The primary-care (e-SUS AB) data of a consultation: the checks of the
// save, the dental conducts offered per interface version, the pregnancy
// fields and the dentist test.
#include "ConsultaJanelaFixture.h"

#include "UPesq_Generica.h"
#include "ufrmMultiSelect.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>

namespace {

// Adds to the consultation fixture the short steps these tests repeat: setting the interface
// version, writing a field of the attendance, adding a row to one of its lists, and running the
// checks to get their message as a string.
class ConsultaEsusTest : public ConsultaJanelaTest {
protected:
    // Turns the integration on and sets its version. It may be called before or after the window
    // opens; the dental conducts test changes the version with the window open.
    void versao(const char* v)
    {
        db.execute(QStringLiteral("UPDATE CONFIG SET INTEGRACAO_ESUS = 'S', INTEGRACAO_ESUS_VERSAO_API = ?"),
                   {QString::fromLatin1(v)});
        // The dataset keeps the rows it has already fetched, so it is closed and opened again to
        // pick up the update.
        dmGeral->config->Close();
        dmGeral->config->Open();
    }
    void TearDown() override
    {
        // The hooks are static and the tests' lambdas capture local variables by reference. Left
        // in place, they would outlive those variables and be called from a later test.
        TfrmMultiSelect::AoExibir = nullptr;
        TfrmPesq_Generica::AoExibir = nullptr;
        ConsultaJanelaTest::TearDown();
    }
    void campo(const char* nome, const QVariant& v)
    {
        // Only a dataset in browse state is put into edit; further values go into the edit already
        // open. Nothing is posted here, and a null QVariant empties the field.
        if (form->cdsRecepcao->State() == TDataSetState::dsBrowse) form->cdsRecepcao->Edit();
        form->cdsRecepcao->SetValue(QLatin1String(nome), v);
    }
    // Adds a row straight to one of the attendance's lists, past the selection dialogs. campoItem
    // is the code column, whose name differs from list to list; 100 is the attendance the tests
    // work on.
    void item(TClientDataSet* lista, const char* campoItem, qint64 cod, const QVariant& sexo = QVariant())
    {
        lista->Append();
        lista->SetValue(QStringLiteral("COD_ATEND"), 100);
        lista->SetValue(QLatin1String(campoItem), cod);
        // Not all the lists have the sex column, so it is set only where it exists.
        if (lista->FindField(QStringLiteral("DISP_SEXO"))) lista->SetValue(QStringLiteral("DISP_SEXO"), sexo);
        lista->Post();
    }
    QString valida()
    {
        // Without clearing, lastText could return the message of an earlier run.
        dialogs->clear();
        const bool ok = form->ValidaAtencaoBasica();
        return ok ? QStringLiteral("ok") : dialogs->lastText();
    }
    // Builds the box exactly as the checks do: heading, the faults joined by line breaks, and a
    // break at the end. Two faults " - A" and " - B" give the heading followed by " - A\r\n -
    // B\r\n". The order of the lines counts in the comparison.
    static QString msg(const QStringList& linhas)
    {
        return QStringLiteral("Validações Atendimento de Atenção Básica: \r\n\r\n") + linhas.join(QStringLiteral("\r\n"))
               + QStringLiteral("\r\n");
    }
};

} // namespace

// Takes one attendance from three faults to a successful save. The lists and fields left by one
// step are the starting point of the next, so the order of the steps matters.
TEST_F(ConsultaEsusTest, IndividualChecksListEveryFaultInOneBox)
{
    versao("2.1");
    // Condition 1 is for men and condition 2 has no sex set; the patient is a woman, so only the
    // second may be offered to her.
    db.execute(QStringLiteral("INSERT INTO CONDICAO_AVALIADA (COD, CODIGO_CIAP, DESCRICAO, LISTA_PRINCIPAL, DISP_SEXO) "
                              "VALUES (1, 'Y01', 'PROSTATA', 'S', 'M')"));
    db.execute(QStringLiteral("INSERT INTO CONDICAO_AVALIADA (COD, CODIGO_CIAP, DESCRICAO, LISTA_PRINCIPAL) "
                              "VALUES (2, 'A01', 'DOR', 'S')"));
    db.execute(QStringLiteral("INSERT INTO CONDUTA_ATENDIMENTO (COD, DESCRICAO) VALUES (1, 'ALTA')"));
    abre();
    EXPECT_TRUE(form->pgctrlConsulta->isTabVisible(form->pgctrlConsulta->indexOf(form->tbshtAtencaoBasica)));
    EXPECT_EQ(valida(), msg({QStringLiteral(" - Informar o Tipo de Atendimento "),
                             QStringLiteral(" - Informar a Condição Avaliada "),
                             QStringLiteral(" - Informar a Conduta de Atendimento ")}));
    // Failing the checks also brings the page with the faults to the front.
    EXPECT_EQ(form->pgctrlConsulta->currentWidget(), form->tbshtAtencaoBasica);
    // The condition dialog offers a woman no condition of men only.
    QStringList oferecidas;
    // The hook receives the dialog as it is shown; this one reads the rows on offer and picks
    // none.
    TfrmMultiSelect::AoExibir = [&](TfrmMultiSelect& w) {
        for (int i = 0; i < w.cdsConsulta->RecordCount(); ++i)
            oferecidas << w.cdsConsulta->RowValue(i, w.cdsConsulta->FieldByName(QStringLiteral("descricao"))->Index()).toString();
    };
    form->AdicionaCondicoesAvaliadas();
    EXPECT_EQ(oferecidas, QStringList{QStringLiteral("DOR")});
    // Conducts marked again are not added twice, and no message.
    db.execute(QStringLiteral("INSERT INTO CONDUTA_ATENDIMENTO (COD, DESCRICAO) VALUES (2, 'RETORNO')"));
    // Marks all the rows and confirms, so the second call offers the two conducts the list already
    // holds.
    TfrmMultiSelect::AoExibir = [](TfrmMultiSelect& w) {
        w.sbtnMarcarTodosClick();
        w.btnOKClick();
    };
    form->AdicionaCondutasAtendimento();
    form->AdicionaCondutasAtendimento();
    ASSERT_EQ(form->cdsCondutaAtend->RecordCount(), 2);
    EXPECT_EQ(form->cdsCondutaAtend->Value(QStringLiteral("DESCRICAO")).toString().isEmpty(), false);
    // ExcluiItemLista removes the current row, so conduct 2 is located first. Conduct 1 stays and
    // is looked for in the table after the save.
    form->cdsCondutaAtend->Locate(QStringLiteral("COD_CONDUTA_ATEND"), 2);
    dialogs->answer(mbYes);
    form->ExcluiItemLista(form->cdsCondutaAtend);
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral("Confirma a exclusão do registro?")));
    // A condition of men on a woman's list is refused.
    campo("COD_TIPO_ATEND_AB", 2);
    // Put in the list directly, because the dialog would not have offered it.
    item(form->cdsProbCondAvaliada, "COD_COND_AVALIADA", 1, QStringLiteral("M"));
    EXPECT_EQ(valida(), msg({QStringLiteral(" - Condição Avaliada selecionada não é permitida para o sexo deste paciente")}));
    // The row just added is the current one, so the condition list is empty again before the CIAP2
    // is tried alone.
    form->cdsProbCondAvaliada->Delete();
    campo("CIAP2_01", 5);                      // a CIAP2 stands for the condition
    EXPECT_EQ(valida(), QStringLiteral("ok"));
    // The save runs the checks.
    campo("COD_TIPO_ATEND_AB", QVariant());
    // The type has been emptied again, so the save must stop at the checks and write no
    // consultation.
    form->btnGravarClick();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONSULTANOVO")), 0);
    EXPECT_TRUE(dialogs->wasShown(QStringLiteral(" - Informar o Tipo de Atendimento ")));
    // Put right, the FAA's fields and lists go with the consultation.
    campo("COD_TIPO_ATEND_AB", 2);
    form->btnGravarClick();
    ASSERT_TRUE(dialogs->wasShown(QStringLiteral("Consulta [10] gravada com sucesso")));
    // The attendance row itself receives the values set on the form, not only the consultation.
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT CIAP2_01 FROM ATENDNOVO WHERE COD = 100")).toInt(), 5);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COD_TIPO_ATEND_AB FROM ATENDNOVO WHERE COD = 100")).toInt(), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATENDNOVO_CONDUTA_ATEND WHERE COD_ATEND = 100 AND COD_CONDUTA_ATEND = 1")), 1);
    // The refused condition was deleted from the list and must leave no trace in the table.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM ATENDNOVO_CONDICAO_AVALIADA")), 0);
}

// Covers who counts as a dentist, the rules that tie attendance type, consultation type and
// conduct together, and the conducts offered for each interface version.
TEST_F(ConsultaEsusTest, DentistChecksAndDentalConductsPerVersion)
{
    db.execute(QStringLiteral("UPDATE FUNCESP SET CBO = '223208' WHERE CODFUNC = 50"));
    db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (51, 'DRA INATIVA', 'S')"));
    // Professional 51 has the same CBO as 50 but on an inactive row, and an active row with
    // another CBO. The expected false shows that both conditions must hold on one row.
    db.execute(QStringLiteral("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (51, 30, 1, '223208', 'N')"));
    db.execute(QStringLiteral("INSERT INTO FUNCESP (CODFUNC, CODESP, UNID, CBO, ATIVO) VALUES (51, 1, 1, '225125', 'S')"));
    db.execute(QStringLiteral("INSERT INTO TIPO_VIGILANCIA_SAUDE_BUCAL (COD, DESCRICAO) VALUES (1, 'NAO IDENTIFICADO')"));
    // Of 14 to 18, codes 15 and 17 are left out; the lists expected at the end include them, so
    // they are already in the test database.
    for (int c = 14; c <= 18; ++c)
        if (c != 15 && c != 17)
            db.execute(QStringLiteral("INSERT INTO CONDUTA_ATENDIMENTO_ODONTO (COD, DESCRICAO) VALUES (?, ?)"),
                       {c, QStringLiteral("CONDUTA %1").arg(c)});
    versao("2.1");
    abre();
    EXPECT_TRUE(form->ProfissionalOdontologo(QStringLiteral("50")));
    EXPECT_FALSE(form->ProfissionalOdontologo(QStringLiteral("51")));
    EXPECT_FALSE(form->ProfissionalOdontologo(QString()));
    // Opening the primary-care page must bring up the dental inner tab for this professional.
    form->pgctrlConsulta->setCurrentWidget(form->tbshtAtencaoBasica);
    EXPECT_EQ(form->pgctrlAtencaoBasica->currentWidget(), form->tbshtAtendOdonto);

    // One combination of the three inputs with the result expected from valida(): "ok" or the full
    // text of the box.
    struct Caso {
        int tipo;
        QVariant consOdonto;
        QList<int> condutas;
        QString esperado;
    };
    // The common ending of the two conduct messages, which differ only in what comes before it.
    const QString fim = QStringLiteral("de consulta odontológica for \"1 - Primeira consulta odontológica programática\" ou "
                                       "\"2 - Consulta de retorno em odontologia\"");
    // Apart from the accepted first row, each case breaks one rule, so the box holds a single
    // line. Type 6 accepts consultation type 4 but not 2; type 2 requires a consultation type,
    // type 4 forbids one, and type 1 is refused altogether. Conduct 15 goes only with consultation
    // types 1 and 2, so it fails with 4; conduct 17 is barred with those same types, so it fails
    // with 2.
    const QList<Caso> casos = {
        {6, 4, {14}, QStringLiteral("ok")},
        {6, 2, {14}, msg({QStringLiteral(" - Para Atendimento de Urgência o tipo de consulta odontológica deve ser "
                                         "\"PRIMEIRA CONSULTA ODONTOLÓGICA PROGRAMÁTICA\" ou \"CONSULTA DE MANUTENÇÃO EM "
                                         "ODONTOLOGIA\"")})},
        {2, QVariant(), {14}, msg({QStringLiteral(" - Informar o tipo de consulta odontológica ")})},
        {1, QVariant(), {14}, msg({QStringLiteral(" - O tipo de atendimento selecionado não é permitido para "
                                                  "consulta/atendimento odontológico ")})},
        {4, 1, {14}, msg({QStringLiteral(" - Em atendimento de Consulta Inicial ou Orientação NÃO é permitido informar o "
                                         "Tipo de Consulta Odontológica ")})},
        {2, 4, {15}, msg({QStringLiteral(" - A conduta \"Tratamento concluído\" só pode ser informado quando o tipo ") + fim})},
        {2, 2, {17}, msg({QStringLiteral(" - A conduta \"Alta do episódio\" não pode ser informada quando o tipo ") + fim})},
        {2, 2, {}, msg({QStringLiteral(" - Informar a Conduta de Atendimento Odontológico")})}};
    // Stays in its list through the whole loop, so the missing vigilance type never adds a line to
    // the messages.
    item(form->cdsTipoAtendVigil, "COD_TIPO_VIGILANCIA_SAUDE_BUCAL", 1);
    for (const Caso& c : casos) {
        // Both fields are written in every round, nulls included, so that nothing carries over
        // from the case before.
        campo("COD_TIPO_ATEND_AB", c.tipo);
        campo("COD_TIPO_CONSULTA_ODONTO", c.consOdonto);
        // Without this the conducts would pile up, and the last case could not test an empty list.
        form->cdsCondutaAtendOdonto->EmptyDataSet();
        for (int cod : c.condutas) item(form->cdsCondutaAtendOdonto, "COD_CONDUTA_ATEND_ODONTO", cod);
        EXPECT_EQ(valida(), c.esperado) << c.tipo << " " << c.consOdonto.toInt();
    }

    // Dental conducts offered per interface version.
    const QList<QPair<const char*, QList<qint64>>> versoes = {{"1.3", {14, 15, 16, 18}},
                                                             {"2.0", {14, 15, 16}},
                                                             {"2.1", {14, 15, 16, 17}},
                                                             {"2.2", {14, 15, 16, 17, 18}}};
    // Code 18 is offered in 1.3 and 2.2 but not in the versions between, and 17 only from 2.1 on,
    // so the choice is not a simple minimum version. The window stays open throughout, which means
    // the version has to be looked up at each call.
    for (const auto& [v, esperadas] : versoes) {
        versao(v);
        QList<qint64> oferecidas;
        // Captures this round's list by reference and is replaced in the next round before the
        // dialog opens again.
        TfrmMultiSelect::AoExibir = [&](TfrmMultiSelect& w) {
            for (int i = 0; i < w.cdsConsulta->RecordCount(); ++i)
                oferecidas << w.cdsConsulta->RowValue(i, w.cdsConsulta->FieldByName(QStringLiteral("cod"))->Index()).toLongLong();
        };
        form->AdicionaCondutasOdonto();
        EXPECT_EQ(oferecidas, esperadas) << v;
    }
}

TEST_F(ConsultaEsusTest, PregnancyFieldChecks)
{
    versao("2.1");
    abre();
    // The values on either side of both limits: 0 and 43 are refused, 1 and 42 accepted. An empty
    // field is accepted as well.
    const QList<QPair<QString, QString>> idades = {{QStringLiteral("0"), QStringLiteral("A idade gestacional deve ser entre 1 e 42 semanas.")},
                                                   {QStringLiteral("43"), QStringLiteral("A idade gestacional deve ser entre 1 e 42 semanas.")},
                                                   {QStringLiteral("1"), QString()},
                                                   {QStringLiteral("42"), QString()},
                                                   {QString(), QString()}};
    for (const auto& [v, m] : idades) {
        // An accepted value shows no message, so lastText must be empty and not left from the case
        // before.
        dialogs->clear();
        form->edtIdadeGestacional->setText(v);
        // The handler is called directly; setting the text does not move the focus.
        form->edtIdadeGestacionalExit();
        EXPECT_EQ(dialogs->lastText(), m) << v.toStdString();
    }
    // The first two dates break one limit each, the attendance's date and the patient's birth; the
    // third lies between them and passes. The messages are compared to the letter, spacing
    // included.
    const QList<QPair<QDate, QString>> datas = {{hoje.addDays(1), QStringLiteral("A data não pode ser superior a data do atendimento.")},
                                                {QDate(1980, 5, 9), QStringLiteral("A data não pode ser  inferior a data de nascimento.")},
                                                {hoje.addDays(-60), QString()}};
    for (const auto& [d, m] : datas) {
        dialogs->clear();
        form->edtDUM->setText(data(d));
        form->edtDUMExit();
        EXPECT_EQ(dialogs->lastText(), m) << d.toString().toStdString();
    }
}

// A dentist's faults go in one box like the individual ones; the tab and the
// inner tab of the first fault are shown and its control takes the focus.
TEST_F(ConsultaEsusTest, DentistFaultsInOneBoxWithTheFocusOnTheFirst)
{
    // Done before the window opens, so that the professional is already a dentist when it loads.
    db.execute(QStringLiteral("UPDATE FUNCESP SET CBO = '223208' WHERE CODFUNC = 50"));
    versao("2.1");
    abre();
    // Starts from another page, so that the later check of the current page proves the move.
    form->pgctrlConsulta->setCurrentIndex(0);
    // (The place is a required column of the FAA: it cannot be left empty.)
    campo("COD_TIPO_ATEND_AB", QVariant());
    // With no attendance type given, the consultation type is not asked for yet: three lines and
    // no fourth.
    EXPECT_EQ(valida(), msg({QStringLiteral(" - Informar o Tipo de Atendimento "),
                             QStringLiteral(" - Informar o tipo de vigilância em saúde bucal "),
                             QStringLiteral(" - Informar a Conduta de Atendimento Odontológico")}));
    // last() on an empty list is undefined, so the test stops here if no box was shown.
    ASSERT_FALSE(dialogs->shown.isEmpty());
    EXPECT_EQ(dialogs->shown.last().caption, QStringLiteral("Validação"));
    EXPECT_EQ(form->pgctrlConsulta->currentWidget(), form->tbshtAtencaoBasica);
    // The cast gives both sides the same pointer type for the comparison.
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->dblcTipoAtendAB));

    // A type given: the first fault is now on the dental inner tab.
    campo("COD_TIPO_ATEND_AB", 2);
    campo("COD_TIPO_CONSULTA_ODONTO", 2);
    // Moves away from the dental tab, and then from the whole page, so that both changes made by
    // the checks can be seen.
    form->pgctrlAtencaoBasica->setCurrentWidget(form->tbshtAtendIndividual);
    form->pgctrlConsulta->setCurrentIndex(0);
    EXPECT_EQ(valida(), msg({QStringLiteral(" - Informar o tipo de vigilância em saúde bucal "),
                             QStringLiteral(" - Informar a Conduta de Atendimento Odontológico")}));
    EXPECT_EQ(form->pgctrlConsulta->currentWidget(), form->tbshtAtencaoBasica);
    EXPECT_EQ(form->pgctrlAtencaoBasica->currentWidget(), form->tbshtAtendOdonto);
    // The vigilance list is the first fault in the box, so its grid takes the focus and not the
    // conducts' one.
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->grdVigilancia));
    // The individual lists do not count for a dentist.
    EXPECT_EQ(form->cdsProbCondAvaliada->RecordCount(), 0);
    EXPECT_EQ(form->cdsCondutaAtend->RecordCount(), 0);
}

// The team list: the professional's active teams with an INE in the FAA's
// unit, and the FAA's own team when the professional is one of its members.
TEST_F(ConsultaEsusTest, TeamListOfTheProfessionalInTheUnitAndTheFaasTeam)
{
    // ALFA meets all the conditions and each of the others misses just one: BETA has no INE, GAMA
    // is inactive, DELTA belongs to unit 2 and EPSILON does not have the professional as a member.
    const struct {
        int cod;
        const char* nome;
        const char* ine;
        int unidade;
        const char* ativo;
        bool membro;
    } equipes[] = {{1, "ALFA", "111", 1, "S", true},   {2, "BETA", "", 1, "S", true},   {3, "GAMA", "333", 1, "N", true},
                   {4, "DELTA", "444", 2, "S", true},  {5, "EPSILON", "555", 1, "S", false}};
    for (const auto& e : equipes) {
        db.execute(QStringLiteral("INSERT INTO EQUIPE (COD, DESCRICAO, COD_INE, UNIDADE, ATIVO) VALUES (?, ?, ?, ?, ?)"),
                   {e.cod, QLatin1String(e.nome), QLatin1String(e.ine), e.unidade, QLatin1String(e.ativo)});
        // Membership is a row of its own in EQUIPE2; EPSILON gets none.
        if (e.membro) db.execute(QStringLiteral("INSERT INTO EQUIPE2 (CODEQUIPE, CODFUNC) VALUES (?, 50)"), {e.cod});
    }
    versao("2.1");
    abre();
    // Reads the lookup in its own order, so the comparisons below check the order of the teams as
    // well.
    const auto lista = [this] {
        QStringList l;
        TClientDataSet* ds = form->cdsConsLookupEquipes;
        for (int i = 0; i < ds->RecordCount(); ++i)
            l << ds->RowValue(i, ds->FieldByName(QStringLiteral("DESCR_COM_INE"))->Index()).toString();
        return l;
    };
    // No team has been set on the attendance yet, so only the regular one is listed.
    EXPECT_EQ(lista(), QStringList{QStringLiteral("111 - ALFA")});
    const QList<QPair<QVariant, QStringList>> casos = {
        {3, {QStringLiteral("111 - ALFA"), QStringLiteral("333 - GAMA")}},   // inactive, but the FAA's
        {2, {QStringLiteral("111 - ALFA"), QStringLiteral("BETA")}},         // no INE: the description alone
        {4, {QStringLiteral("111 - ALFA"), QStringLiteral("444 - DELTA")}},  // another unit, but the FAA's
        {5, {QStringLiteral("111 - ALFA")}},                                 // the professional is no member
        {QVariant(), {QStringLiteral("111 - ALFA")}}};
    // The team set in one round is replaced in the next, so a team let in only because it was the
    // attendance's must drop out again. The null at the end leaves the regular team alone.
    for (const auto& [equipe, esperado] : casos) {
        campo("COD_EQUIPE", equipe);
        // Rebuilds the list from the value just written.
        form->AtualizaEquipes();
        EXPECT_EQ(lista(), esperado) << equipe.toString().toStdString();
    }
}

// The CIAP2 and CID10 searches offer only what the patient's sex allows
// and store the choice on the FAA.
TEST_F(ConsultaEsusTest, CiapAndCidSearchesOfferWhatThePatientsSexAllows)
{
    const struct {
        int cod;
        const char* ciap;
        const char* descricao;
        const char* principal;
        const char* sexo;
    } condicoes[] = {{10, "W78", "GRAVIDEZ", "N", "F"}, {11, "Y06", "PROSTATA", "N", "M"},
                     {12, "A03", "FEBRE", "N", nullptr}, {13, "A01", "DOR", "S", nullptr}};
    // A null sex is stored as NULL and not as an empty text. DOR has no sex either but is on the
    // main list, and the CIAP2 search below must leave it out for that reason alone.
    for (const auto& c : condicoes)
        db.execute(QStringLiteral("INSERT INTO CONDICAO_AVALIADA (COD, CODIGO_CIAP, DESCRICAO, LISTA_PRINCIPAL, DISP_SEXO) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   {c.cod, QLatin1String(c.ciap), QLatin1String(c.descricao), QLatin1String(c.principal),
                    c.sexo ? QVariant(QLatin1String(c.sexo)) : QVariant()});
    // One code for women, one for men and one without a sex, to try the same rule on the CID10
    // search.
    db.execute(QStringLiteral("INSERT INTO CID10 (COD, DESCR, SEXO_OBRIGATORIO) VALUES ('O80', 'PARTO NORMAL', 'F')"));
    db.execute(QStringLiteral("INSERT INTO CID10 (COD, DESCR, SEXO_OBRIGATORIO) VALUES ('N40', 'HIPERPLASIA DA PROSTATA', 'M')"));
    db.execute(QStringLiteral("INSERT INTO CID10 (COD, DESCR) VALUES ('R50', 'FEBRE')"));
    versao("2.1");
    abre();

    QStringList oferecidas;
    QString escolher;
    // One hook serves the searches below: it notes the rows shown and confirms the one containing
    // escolher. Both variables are captured by reference, so a new value before a search changes
    // what it picks.
    TfrmPesq_Generica::AoExibir = [&](TfrmPesq_Generica& w) {
        oferecidas.clear();
        for (int r = 0; r < w.dscPesqGen->rowCount(); ++r) {
            QStringList linha;
            for (int c = 0; c < w.dscPesqGen->columnCount(); ++c) linha << w.dscPesqGen->index(r, c).data().toString();
            oferecidas << linha.join(QLatin1Char('|'));
            // An empty escolher confirms nothing, which stands for a search closed without a
            // choice.
            if (!escolher.isEmpty() && linha.contains(escolher)) {
                // The row is made current before the confirmation, since OK takes the current one.
                w.DefineLinhaAtual(r);
                w.btnOK->click();
            }
        }
    };
    escolher = QStringLiteral("GRAVIDEZ");
    form->sbtPesqClick();
    // The last column shows the sex as a word: NULL becomes "NÃO" and F "FEMININO". The condition
    // for men is missing.
    EXPECT_EQ(oferecidas, (QStringList{QStringLiteral("A03|FEBRE|NÃO"), QStringLiteral("W78|GRAVIDEZ|FEMININO")}));
    // What is stored is the condition's COD, 10, and not its CIAP code W78.
    EXPECT_EQ(form->cdsRecepcao->Value(QStringLiteral("CIAP2_01")).toInt(), 10);
    // No choice changes nothing.
    escolher.clear();
    // The second search button writes to CIAP2_02, which must stay null when nothing is chosen.
    form->sbtPesqCiap2_2Click();
    EXPECT_TRUE(form->cdsRecepcao->Value(QStringLiteral("CIAP2_02")).isNull());

    escolher = QStringLiteral("PARTO NORMAL");
    form->sbtPesqCidClick();
    // N40 is for men and is left out. FEBRE comes before PARTO NORMAL, so these rows are not in
    // the order of their codes.
    EXPECT_EQ(oferecidas, (QStringList{QStringLiteral("R50|FEBRE"), QStringLiteral("O80|PARTO NORMAL")}));
    // For CID10 the stored key is the code itself, as text.
    EXPECT_EQ(form->cdsRecepcao->Value(QStringLiteral("CID10")).toString(), QStringLiteral("O80"));
}
