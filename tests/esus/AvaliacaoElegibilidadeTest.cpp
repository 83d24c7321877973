// Home-care eligibility and admission: the modality interlock, the CID
// rules, the admission data, the origin lists and the patient link.
#include "FichaAdFixture.h"

#include "UAvaliacaoElegibilidadeAdmissao.h"
#include "ufrmMultiSelect.h"

#include <QLabel>

namespace {

// Drives the eligibility window through its own controls and judges it by the messages of a save,
// the state of the controls and the stored rows. The tests open the window with abre(), fill a
// sheet that passes with preenche(), change one part and save again. grava() hands back the
// messages, so an empty list stands for an accepted save. Only the selection hook is shared
// between tests, as a static member, and it has to be cleared after them.
class AvaliacaoElegibilidadeTest : public FichaAdTest<TfrmAvaliacaoElegibilidadeAdmissao> {
protected:
    void TearDown() override
    {
        // The hook is static and outlives the window: a lambda left here would still run in a
        // later test that opens the selection window.
        TfrmMultiSelect::AoExibir = nullptr;
        FichaAdTest::TearDown();
    }
    TDBGrupoOpcoes* g(const char* c) { return form->Grupo(QLatin1String(c)); }
    // What passes the header and the CID checks, with modality AD 1
    // forwarded to another team.
    void preenche()
    {
        profissional();
        valor(QStringLiteral("CNS_CIDADAO"), kCnsValido);
        valor(QStringLiteral("DATA_NASCIMENTO"), QDate(1950, 1, 1));
        g("TURNO")->Escolhe(QStringLiteral("T"));
        g("SEXO_CIDADAO")->Escolhe(QStringLiteral("F"));
        form->dblkcbbOrigem->setCurrentIndex(0);
        // Qt sends activated() for a user's choice and not for setCurrentIndex(), so it is emitted
        // by hand to let the window take the origin.
        Q_EMIT form->dblkcbbOrigem->activated(0);
        valor(QStringLiteral("CID10_PRINCIPAL"), QStringLiteral("I10"));
        // The modality goes first because it enables or disables the type group, and click() on a
        // disabled button does nothing.
        g("MODALID_AD")->Botao(1)->click();
        g("MODALID_AD_ELEG")->Botao(2)->click();
    }
};

// One string per item, caption and stored code, such as "UBS=1", so a single comparison covers
// captions, codes and their order.
QStringList textos(QComboBox* c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i) + QLatin1Char('=') + c->itemData(i).toString();
    return l;
}

} // namespace

TEST_F(AvaliacaoElegibilidadeTest, TheOriginListsFollowTheRulesSwitch)
{
    abre("2.0");
    EXPECT_EQ(textos(form->dblkcbbOrigem),
              (QStringList{"UBS=1", "Outros=6", "Hospital=11", "Unidade pronto atendimento=12", "CACON / UNACON=13",
                           S("Urgência / Emergência hospital SOS=14"), "Hospital SOS demais setores=15"}));
    preenche();
    // Looked up by code: 14 stands at index 5 of this list and is absent from the 2.1 list opened
    // below.
    form->dblkcbbOrigem->setCurrentIndex(form->dblkcbbOrigem->findData(14));
    Q_EMIT form->dblkcbbOrigem->activated(form->dblkcbbOrigem->currentIndex());
    EXPECT_TRUE(grava().isEmpty());
    abre("2.1");
    EXPECT_EQ(textos(form->dblkcbbOrigem),
              (QStringList{S("Atenção Básica=1"), S("Internação hospitalar=11"), S("Urgência e emergência=12"), "CACON / UNACON=13",
                           "Iniciativa do paciente ou terceiros=16", "Outros=6"}));
    // The sheet stored with 14 shows no origin and cannot be saved so.
    form->CancelaEdicao(false);
    form->cdsFicha->First();
    // -1 is Qt's index for no selection; no item of the 2.1 list carries 14.
    EXPECT_EQ(form->dblkcbbOrigem->currentIndex(), -1);
    form->cdsFicha->Edit();
    // Nothing was changed after Edit(), yet the save still checks the origin and refuses the old
    // one.
    EXPECT_EQ(grava(), QStringList{S("Informe a origem do atendimento")});
}

TEST_F(AvaliacaoElegibilidadeTest, TheModalityInterlock)
{
    abre();
    preenche();
    g("MODALID_AD")->Botao(4)->click();
    // The type chosen in preenche() is dropped to null, not merely greyed out.
    EXPECT_TRUE(g("MODALID_AD_ELEG")->Valor().isNull());
    EXPECT_FALSE(g("MODALID_AD_ELEG")->isEnabled());
    EXPECT_TRUE(form->grpInelegivel->isEnabled());
    EXPECT_EQ(grava(), QStringList{S("Informe o(s) motivo(s) para modalidade inelegível")});
    // Two reasons are ticked so that the return to an eligible modality has something to clear.
    for (const char* c : {"MODALID_AD_INELEG_MOTORIZ_CONT", "MODALID_AD_INELEG_OUTRAS_COND"}) form->Caixa(QLatin1String(c))->click();
    g("MODALID_AD")->Botao(2)->click();
    // Cleared reasons read "N" and not null; the three that were never ticked must read the same.
    for (const char* c : {"MODALID_AD_INELEG_MOTORIZ_CONT", "MODALID_AD_INELEG_PROPEDEUTICA", "MODALID_AD_INELEG_OUTRO_MOTIVO",
                          "MODALID_AD_INELEG_AUSE_CUIDADOR", "MODALID_AD_INELEG_OUTRAS_COND"})
        EXPECT_EQ(form->cdsFicha->Value(QLatin1String(c)).toString(), QStringLiteral("N")) << c;
    EXPECT_TRUE(g("MODALID_AD_ELEG")->isEnabled());
    EXPECT_FALSE(form->grpInelegivel->isEnabled());
    // The type lost at the ineligible modality does not come back by itself, so it has to be
    // chosen again.
    EXPECT_EQ(grava(), QStringList{S("Informe o tipo para modalidade elegível")});
    // AD 1 forwarded to another team: the empty third tab raises nothing.
    g("MODALID_AD_ELEG")->Botao(2)->click();
    EXPECT_TRUE(grava().isEmpty());
}

TEST_F(AvaliacaoElegibilidadeTest, TheCidRulesGiveOnlyTheirFirstMessage)
{
    abre();
    // The three codes as typed and the one message they give; an empty text means the save passes.
    struct Caso {
        const char *principal, *segundo, *terceiro;
        QString esperado;
    };
    // The rows fix the order of the checks. The first also repeats A01 in both secondary codes,
    // but the missing principal wins. The third shows that the principal is compared with the
    // third code too. In the last, two empty secondary codes do not count as equal.
    const Caso casos[] = {
        {"", "A01", "A01", S("Informe o CID principal")},
        {"A01", "A01", "A01", S("CID principal e secundário não podem ser os mesmos")},
        {"A01", "B01", "A01", S("CID principal e secundário não podem ser os mesmos")},
        {"A01", "B01", "B01", S("CID secundários não podem ser os mesmos")},
        {"A01", "", "", QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        // A refused sheet stays in hand, so the same one is filled again on each pass. The
        // accepted row stands last and no pass follows it.
        preenche();
        valor(QStringLiteral("CID10_PRINCIPAL"), QLatin1String(c.principal));
        valor(QStringLiteral("CID10_SEGUNDO"), QLatin1String(c.segundo));
        valor(QStringLiteral("CID10_TERCEIRO"), QLatin1String(c.terceiro));
        const QStringList l = grava();
        // An accepted save gives an empty list, which is not the same as a list holding one empty
        // text.
        EXPECT_EQ(l, c.esperado.isEmpty() ? QStringList() : QStringList{c.esperado});
        if (!c.esperado.isEmpty()) EXPECT_EQ(form->pgcAvaliacao->currentWidget(), form->tsCondicoes);
    }
}

TEST_F(AvaliacaoElegibilidadeTest, AdmissionByTheOwnTeamListsTheAdmissionData)
{
    abre();
    preenche();
    g("MODALID_AD")->Botao(3)->click();
    // This type makes the admission data required, while the one chosen in preenche() leaves that
    // tab optional.
    g("MODALID_AD_ELEG")->Botao(1)->click();
    EXPECT_EQ(form->lblCEP->styleSheet(), QStringLiteral("color: blue"));
    valor(QStringLiteral("NOME_COMPLETO_MAE_DESCONHECIDO"), QVariant());   // neither name nor "Desconhecido"
    // The whole list is compared, so the order of the messages counts. Birth date and sex are not
    // asked for because preenche() gave them.
    EXPECT_EQ(grava(), (QStringList{S("Informe o nome do cidadão"), S("Informe a raça/cor do cidadão"),
                                    S("Informe o nome da mãe do cidadão, ou marque a opção \"Desconhecido\""),
                                    S("Informe o nome do pai do cidadão, ou marque a opção \"Desconhecido\""),
                                    S("Informe a nacionalidade do cidadão"), S("Informe o tipo de logradouro do endereço"),
                                    S("Informe o nome logradouro do endereço"), S("Informe o número do endereço"),
                                    S("Informe o bairro do endereço"), S("Informe o município do endereço"), S("Informe a UF do endereço"),
                                    S("Informe o CEP do endereço")}));
    EXPECT_EQ(form->pgcAvaliacao->currentWidget(), form->tsIdentificacao);
    // A naturalization after the sheet, and "Sem número" empties the number.
    g("NACIONALIDADE")->Botao(2)->click();
    valor(QStringLiteral("DATA_NATURALIZACAO"), QDate::currentDate().addDays(1));
    // A number is typed first, so that ticking the box has something to empty.
    valor(QStringLiteral("ENDER_NUMERO"), QStringLiteral("12"));
    form->Caixa(QStringLiteral("ENDER_SEM_NUMERO"))->click();
    EXPECT_TRUE(form->cdsFicha->Value(QStringLiteral("ENDER_NUMERO")).toString().isEmpty());
    EXPECT_FALSE(form->Controle(QStringLiteral("ENDER_NUMERO"))->isEnabled());
    const QStringList l = grava();
    // One text names both limits though only the first is broken: the birth date is in 1950.
    // contains() is used because other admission data is still missing.
    EXPECT_TRUE(l.contains(S("A data de naturalização do cidadão está inválida\r\n    - Não pode ser posterior a data de atendimento\r\n"
                             "    - Não pode ser anterior a data de nascimento do cidadão")));
    EXPECT_TRUE(l.contains(S("Informe a portaria de naturalização do cidadão")));
    EXPECT_FALSE(l.contains(S("Informe o número do endereço")));
    // Forwarded elsewhere, only a bad e-mail is told.
    g("MODALID_AD_ELEG")->Botao(2)->click();
    EXPECT_EQ(form->lblCEP->styleSheet(), QString());
    valor(QStringLiteral("EMAIL_CIDADAO"), QStringLiteral("ana@"));
    // The address and the parents' names are still blank, so a single message shows that the
    // required checks no longer run.
    EXPECT_EQ(grava(), QStringList{S("O e-mail informado é inválido")});
}

TEST_F(AvaliacaoElegibilidadeTest, ThePatientLinkSwapsTheRacesAndTheSaveWritesBackWithTheConditions)
{
    // Races 3 and 4 trade places between patient and sheet: patient 7 has 3 and must show 4,
    // patient 8 has 4 and must show 3. The sex "I" matches no option and leaves the group null.
    db.execute(QStringLiteral("UPDATE PACIENTES SET RACA = '3', NMAE_PACIENTES = 'JOANA DA SILVA' WHERE CODI_PACIENTES = 7"));
    db.execute(QStringLiteral("UPDATE PACIENTES SET RACA = '4', SEXO_PACIENTES = 'I' WHERE CODI_PACIENTES = 8"));
    abre();
    form->TomaPaciente(8);
    EXPECT_EQ(g("RACA_COR")->Valor().toInt(), 3);
    EXPECT_TRUE(g("SEXO_CIDADAO")->Valor().isNull());
    form->CancelaEdicao(true);
    form->TomaPaciente(7);
    EXPECT_EQ(g("RACA_COR")->Valor().toInt(), 4);
    EXPECT_EQ(form->cdsFicha->Value(QStringLiteral("NOME_COMPLETO_MAE")).toString(), QStringLiteral("JOANA DA SILVA"));
    preenche();
    // Plays the user when the selection window comes up: picks the first row, then confirms. It
    // has to be set before AdicionaCondicoes() opens that window.
    TfrmMultiSelect::AoExibir = [](TfrmMultiSelect& w) {
        w.dbgConsultaDblClick(0, 0);
        w.btnOKClick();
    };
    form->AdicionaCondicoes();
    form->AdicionaCondicoes();   // the same condition is listed once
    EXPECT_EQ(form->cdsCondicoes->RecordCount(), 1);
    valor(QStringLiteral("NOME_COMPLETO"), QVariant());   // a blank name keeps the patient's
    EXPECT_TRUE(grava().isEmpty());
    // The blank name on the sheet did not overwrite the stored one, while the CNS typed by
    // preenche() did reach the patient.
    const QVariantList p = db.select(QStringLiteral("SELECT NOME_PACIENTES, NSUS FROM PACIENTES WHERE CODI_PACIENTES = 7")).front();
    EXPECT_EQ(p[0].toString(), QStringLiteral("MARIA DA SILVA"));
    EXPECT_EQ(p[1].toString(), kCnsValido);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM AVALIAC_ELEGIBIL_ADM_COND_AVAL")).toInt(), 1);
    // Deleting takes its conditions.
    form->CancelaEdicao(false);
    form->cdsFicha->First();
    // The answer is queued before the click because the question comes up during it.
    dialogs->answer(mbYes);
    form->btnExcluir->click();
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM AVALIAC_ELEGIBIL_ADMISSAO")).toInt(), 0);
    EXPECT_EQ(db.selectValue(QStringLiteral("SELECT COUNT(*) FROM AVALIAC_ELEGIBIL_ADM_COND_AVAL")).toInt(), 0);
}
