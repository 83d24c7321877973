// Preventive exam reports: the realised exams by professional, the overdue
// list, and the overdue women by age band (a woman outside every band under
// an empty heading) or in the fertile age (0 in the parameters: 15 to 59).
#include "ExamesFixture.h"

#include "ReportDocument.h"
#include "Abort.h"
#include "ReportPreview.h"
#include "USel_ExamePreventivo.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace {

class RelPreventivoTest : public ExamesTest {
protected:
    void SetUp() override
    {
        ExamesTest::SetUp();
        if (HasFatalFailure()) return;
        const QDate hoje = QDate::currentDate();
        auto nasc = [&](int anos, int dias = 0) { return hoje.addYears(-anos).addDays(dias); };
        db.execute(S("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (5, 'DR JOSE', 'S')"));
        db.execute(S("INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (6, 'DRA LIA', 'S')"));
        struct Pac {
            int cod;
            const char* nome;
            QDate nasc;
        };
        // ages today: 30, 37, 45, 14, 60, and 59 tomorrow (58 completed years; days / 365 would say 59)
        for (const Pac& p : {Pac{7, "ANA", nasc(30)}, Pac{8, "BIA", nasc(37)}, Pac{9, "CIDA", nasc(45)}, Pac{10, "DORA", nasc(14)},
                             Pac{11, "EVA", nasc(60)}, Pac{12, "FLOR", nasc(59, 1)}})
            db.execute(S("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, SEXO_PACIENTES, NASC_PACIENTES) VALUES (?, ?, 'S', 'F', ?)"),
                       {p.cod, S(p.nome), p.nasc});
        for (int i = 0; i < 6; ++i)
            db.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED) VALUES (?, ?, '2024-03-01', 1, ?)"), {100 + i, 7 + i, i % 2 ? 6 : 5});
        // every woman due on 01/03/2024, examined in March 2023
        for (int i = 0; i < 6; ++i)
            db.execute(S("INSERT INTO EXAME_PREVENTIVO (COD, FAA_COD, DTEXAME, DTPROX, PRONT) VALUES (?, ?, '2023-03-05', '2024-03-01', ?)"),
                       {i + 1, 100 + i, S("linha 1\r\nlinha 2")});
        // Ana had a later exam: not overdue
        db.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED) VALUES (110, 7, '2024-03-05', 1, 5)"));
        db.execute(S("INSERT INTO EXAME_PREVENTIVO (COD, FAA_COD, DTEXAME, DTPROX) VALUES (20, 110, '2024-03-05', '2025-03-05')"));
    }
    template <class T>
    void imprime(T* f)
    {
        try {
            f->btnImprimirClick();
        } catch (const EAbort&) {
            ADD_FAILURE() << "aborted: " << dialogs->lastText().toStdString();
        }
    }
    static QStringList nomes(const QString& texto)
    {
        QStringList r;
        for (const char* n : {"ANA", "BIA", "CIDA", "DORA", "EVA", "FLOR"})
            if (texto.contains(QLatin1String(n))) r << QLatin1String(n);
        return r;
    }
};

TEST_F(RelPreventivoTest, RealisedByProfessionalAndOverdue)
{
    auto* f = abre<TfrmSel_ExamePreventivo>();
    EXPECT_EQ(f->mk_data_inicial->text(), S("01/03/2024"));
    RecordingReportOutput saida;
    imprime(f);   // March 2024: only Ana's second exam
    ASSERT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
    ASSERT_EQ(saida.previewed.size(), 1u);
    QString t = saida.lastPreviewed()->text();
    EXPECT_TRUE(t.contains(S("Relação de Exame Preventivo de Colo do Útero - 01/03/2024 a 31/03/2024")));
    EXPECT_TRUE(t.contains(S("exames do(a) profissional DR JOSE")));
    EXPECT_TRUE(t.contains(S("exames listados no período")));
    f->mk_data_inicial->setText(S("01/03/2023"));
    f->mk_data_final->setText(S("31/03/2023"));
    f->ck_Func->setChecked(true);
    f->edt_Func->setText(S("6"));
    imprime(f);
    EXPECT_EQ(nomes(saida.lastPreviewed()->text()), (QStringList{S("BIA"), S("DORA"), S("FLOR")}));

    // overdue on 01/03/2024, every professional: Ana is followed by a later exam
    f->ck_Func->setChecked(false);
    f->chkAtrasado->setChecked(true);
    EXPECT_TRUE(f->mk_data_final->isReadOnly());
    f->mk_data_inicial->setText(S("01/03/2024"));
    imprime(f);
    t = saida.lastPreviewed()->text();
    EXPECT_EQ(nomes(t), (QStringList{S("BIA"), S("CIDA"), S("DORA"), S("EVA"), S("FLOR")}));
    EXPECT_TRUE(t.contains(S("linha 1linha 2")));
    EXPECT_TRUE(t.contains(S("exames em atraso neste período")));
    // an empty initial date lists nothing
    f->mk_data_inicial->clear();
    imprime(f);
    EXPECT_EQ(dialogs->lastText(), S("Sem dados para emitir."));
}

TEST_F(RelPreventivoTest, AgeBandsAndFertileAge)
{
    configAux(db, "Fertil_Inicio", "D", 0);
    configAux(db, "Fertil_Termino", "D", 0);
    auto* f = abre<TfrmSel_PreventivoIdade>();
    f->mk_data_inicial->setText(S("01/02/2024"));
    f->mk_data_final->setText(S("31/03/2024"));
    RecordingReportOutput saida;
    // fertile age 15 to 59: Dora (14) and Eva (60) out, Flor (58) in
    imprime(f);
    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_EQ(nomes(saida.lastPreviewed()->text()), (QStringList{S("BIA"), S("CIDA"), S("FLOR")}));

    f->rbFaixaEtaria->setChecked(true);
    imprime(f);
    EXPECT_EQ(dialogs->lastText(), S("Nenhuma Faixa Etária foi digitada"));
    f->strgrdPrevetivo->item(0, 0)->setText(S("25"));
    f->strgrdPrevetivo->item(0, 1)->setText(S("35"));
    f->strgrdPrevetivo->item(1, 0)->setText(S("40"));
    f->strgrdPrevetivo->item(1, 1)->setText(S("50"));
    imprime(f);
    ASSERT_EQ(saida.previewed.size(), 2u);
    const QString t = saida.lastPreviewed()->text();
    EXPECT_EQ(nomes(t), (QStringList{S("BIA"), S("CIDA")}));
    EXPECT_FALSE(t.contains(S("Faixa Etária de 25 a 35")));   // Ana is not overdue
    EXPECT_TRUE(t.contains(S("Faixa Etária de 40 a 50")));
    // Bia (37) lies between the bands: listed before the 40-50 heading, under an empty one
    EXPECT_LT(t.indexOf(S("BIA")), t.indexOf(S("Faixa Etária de 40 a 50")));
}

} // namespace

// Two professionals of one name: each its own group, by code.
TEST_F(RelPreventivoTest, RealisedBreaksProfessionalsOfOneNameByTheirCodes)
{
    db.execute(S("UPDATE FUNCIONARIOS SET NOME = 'DR JOSE' WHERE COD = 6"));
    auto* f = abre<TfrmSel_ExamePreventivo>();
    f->mk_data_inicial->setText(S("01/03/2023"));
    f->mk_data_final->setText(S("31/03/2023"));
    RecordingReportOutput saida;
    imprime(f);
    ASSERT_EQ(saida.previewed.size(), 1u) << dialogs->lastText().toStdString();
    const QString t = saida.lastPreviewed()->text();
    EXPECT_EQ(t.count(S("Profissional.: | DR JOSE")), 2) << t.toStdString();
    EXPECT_EQ(t.count(S("exames do(a) profissional DR JOSE")), 2) << t.toStdString();
    // Each group holds its professional's three exams.
    const QString primeiro = t.section(S("Profissional.: | DR JOSE"), 1, 1);
    for (const char* p : {"ANA", "CIDA", "EVA"}) EXPECT_TRUE(primeiro.contains(S(p))) << p << "\n" << t.toStdString();
    // Each footer counts its group's exams.
    EXPECT_EQ(t.count(S("3 |  exames do(a) profissional DR JOSE")), 2) << t.toStdString();
}
