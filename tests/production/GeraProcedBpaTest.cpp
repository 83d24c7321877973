// The production procedure: one line per source record of each origin, by
// competence and by period.
#include "TestDb.h"

#include <QDate>

#include <map>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Seeds at least one record for each origin letter, plus some that must not be counted, and calls
// f_gera_proced_bpa in its two ways: a competence with null dates, or a start and end date with a
// null competence.
class GeraProcedBpaTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // patients: born 2000-03-15 (26 on 2026-11-14, 25 on 2026-03-14), one without birth date
        db.execute(S("insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes) values (1, 'ANA', '2000-03-15')"));
        db.execute(S("insert into pacientes (codi_pacientes, nome_pacientes) values (2, 'BETO')"));
        // The id 77 and the code differ on purpose: the home-care sheet stores the id, and the
        // result must show the code.
        db.execute(S("insert into procednovo (id_procednovo, codigo, nome) values (77, '0301050082', 'VISITA AD')"));

        // F: an FAA of November with two procedures, one of them marked as excluded; one of October
        db.execute(S("insert into atendnovo (cod, pac, data, comp, unid, carater_cod, cid10) "
                     "values (10, 1, '2026-11-14', 202611, 3, 2, 'J06')"));
        db.execute(S("insert into atprocednovo (codat, codproced, codcbo, func, exc, id_servico, id_classificacao) "
                     "values (10, '0301010064', '225125', 40, 0, '135', '001')"));
        // Marked with exc 1, so origin F must yield one line for this FAA and not two.
        db.execute(S("insert into atprocednovo (codat, codproced, codcbo, func, exc) values (10, '0301010072', '225125', 40, 1)"));
        // Belongs to 202610: absent from the November results and the single line of the October
        // period.
        db.execute(S("insert into atendnovo (cod, pac, data, comp, unid) values (11, 2, '2026-10-30', 202610, 3)"));
        db.execute(S("insert into atprocednovo (codat, codproced, codcbo, func) values (11, '0301010064', '225125', 40)"));

        // P and D: typed BPA
        db.execute(S("insert into bpadet (unid, data, comp, cbo, func, proced, idade, qtd, exc) "
                     "values (4, '2026-11-03', 202611, '223505', 41, '0301100039', 30, 7, 0)"));
        db.execute(S("insert into bpadata (unid, datapro, cbomed, proced, idade, qtd, comp) "
                     "values (4, '2026-11-04', '322205', '0101010010', 12, 9, '202611')"));
        // V: surveillance
        db.execute(S("insert into vsproced (cod, comp, unid, cbo, procednovo, func, qtd, data) "
                     "values (1, '202611', 5, '352210', '0102010072', 42, 3, '2026-11-05')"));
        // X: exam bookings: one counted, one cancelled, one of a type without procedure
        db.execute(S("insert into grupoexames (cod, nome) values (1, 'LAB')"));
        // The booking itself holds no procedure; it comes from the exam type. Type 2 has none, so
        // booking 52 yields no line.
        db.execute(S("insert into tipo_exame (cod, descricao, grupo, proced_cod) values (1, 'HEMOGRAMA', 1, '0202020380')"));
        db.execute(S("insert into tipo_exame (cod, descricao, grupo) values (2, 'OUTRO', 1)"));
        db.execute(S("insert into agenda_exame (codigo, paciente, unidade, medico, cbo_cod, data, tipo, comp, exc) "
                     "values (50, 1, 6, 43, '221205', '2026-11-20', 1, '11/2026', 0)"));
        // Differs from booking 50 by its cancelled mark, which must be enough to keep it out.
        db.execute(S("insert into agenda_exame (codigo, paciente, unidade, data, tipo, comp, exc, cancelado) "
                     "values (51, 1, 6, '2026-11-20', 1, '11/2026', 0, 'S')"));
        db.execute(S("insert into agenda_exame (codigo, paciente, unidade, data, tipo, comp, exc) "
                     "values (52, 1, 6, '2026-11-20', 2, '11/2026', 0)"));
        // G: a group sheet with two participants
        db.execute(S("insert into faagrupo (cod, func_cod, data, unid_cod, cbo_cod, proced_cod, comp) "
                     "values (1, 44, '2026-11-06', 7, '515105', '0101010028', '202611')"));
        db.execute(S("insert into faagrupo2 (cod, faagrupo_cod, pac_cod) values (1, 1, 1)"));
        // The second participant is BETO, who has no birth date: the line must still appear, with
        // a null age.
        db.execute(S("insert into faagrupo2 (cod, faagrupo_cod, pac_cod) values (2, 1, 2)"));
        // E: a home-care sheet with one procedure
        db.execute(S("insert into atend_domiciliar (cod, cod_profissional, cod_cbo, cod_unidade, data_ficha, "
                     "data_nascimento, cod_paciente) values (1, 45, '225142', 8, '2026-11-07', '2000-03-15', 1)"));
        db.execute(S("insert into atend_domiciliar_procedimento (cod_atend_domiciliar, cod_procedimento) values (1, 77)"));
    }

    using Linhas = std::multimap<QString, QVariantList>;  // origin -> row

    // The tests read the columns by position, so their order here is fixed: 4 is the age, 6 the
    // competence, 16 the attendance character. A new column belongs at the end.
    Linhas porCompetencia(const char* competencia)
    {
        return le(S("select origem, unid, cbo, proced, idade, qtd, comp, data, pac, func, faa, codigo, origem_esus, "
                    "cid, id_servico, id_classificacao, carater_cod from f_gera_proced_bpa(null, null, ?)"),
                  {S(competencia)});
    }
    // Keys the rows by their first column, so the query must select the origin first. A multimap
    // is needed because one origin can give several lines, as G does.
    Linhas le(const QString& sql, const QVariantList& params)
    {
        Linhas l;
        for (const QVariantList& r : db.select(sql, params)) l.emplace(r.at(0).toString(), r);
        return l;
    }
};

TEST_F(GeraProcedBpaTest, OneLinePerSourceRecordOfEachOriginByCompetence)
{
    const Linhas l = porCompetencia("202611");
    struct Caso { const char* origem; int linhas; int unid; const char* cbo; const char* proced; QVariant idade; int qtd; };
    // G has no expected age because its two lines differ: one participant is 26, the other has no
    // birth date. V has none either, and there the result must be null.
    for (const Caso& c : {Caso{"F", 1, 3, "225125", "0301010064", 26, 1}, Caso{"P", 1, 4, "223505", "0301100039", 30, 7},
                          Caso{"D", 1, 4, "322205", "0101010010", 12, 9}, Caso{"V", 1, 5, "352210", "0102010072", {}, 3},
                          Caso{"X", 1, 6, "221205", "0202020380", 26, 1}, Caso{"G", 2, 7, "515105", "0101010028", {}, 1},
                          Caso{"E", 1, 8, "225142", "0301050082", 26, 1}}) {
        SCOPED_TRACE(c.origem);
        ASSERT_EQ(int(l.count(S(c.origem))), c.linhas);
        // For G this may be either of the two lines, so the values compared are ones they share.
        const QVariantList& r = l.find(S(c.origem))->second;
        EXPECT_EQ(r.at(1).toInt(), c.unid);
        EXPECT_EQ(r.at(2).toString(), S(c.cbo));
        EXPECT_EQ(r.at(3).toString(), S(c.proced));
        if (c.idade.isValid()) EXPECT_EQ(r.at(4).toInt(), c.idade.toInt());
        if (S(c.origem) == S("V")) EXPECT_TRUE(r.at(4).isNull());
        EXPECT_EQ(r.at(5).toInt(), c.qtd);
        // The sources write the month differently, such as "11/2026" in a booking and 202611 in an
        // FAA; the result has a single form.
        EXPECT_EQ(r.at(6).toInt(), 202611);
    }
    // 1 + 1 + 1 + 1 + 1 + 2 + 1 lines. The total also catches an origin not in the table and the
    // excluded, cancelled and October records.
    EXPECT_EQ(l.size(), 8u);

    const QVariantList& f = l.find(S("F"))->second;
    EXPECT_EQ(f.at(8).toLongLong(), 1);           // patient
    EXPECT_EQ(f.at(9).toLongLong(), 40);          // professional
    EXPECT_EQ(f.at(10).toLongLong(), 10);         // the FAA
    EXPECT_EQ(f.at(13).toString(), S("J06"));     // the FAA's CID when the line has none
    EXPECT_EQ(f.at(14).toString(), S("135"));
    EXPECT_EQ(f.at(16).toString(), S("02"));      // attendance character in two digits

    EXPECT_EQ(l.find(S("X"))->second.at(11).toLongLong(), 50);   // the booking
    EXPECT_EQ(l.find(S("E"))->second.at(12).toString(), S("ATENDIMENTO_DOMICILIAR"));
    // Just the FAA was seeded with an attendance character; the other origins give "00" and not
    // null.
    for (const char* o : {"P", "D", "V", "X", "G", "E"}) EXPECT_EQ(l.find(S(o))->second.at(16).toString(), S("00")) << o;

    // ages of the group: ANA 26, BETO without birth date
    QList<QVariant> idades;
    for (auto [a, b] = l.equal_range(S("G")); a != b; ++a) idades << a->second.at(4);
    // Exactly one null among the two participants.
    EXPECT_EQ(idades.count(QVariant()), 1);
}

TEST_F(GeraProcedBpaTest, PeriodTakesTheDatesOfEverySourceAndTheAgeInCompletedYears)
{
    // The period goes by the source's date and needs no competence; the line still reports its
    // own, 202610.
    const Linhas out = le(S("select origem, idade, comp from f_gera_proced_bpa(?, ?, null)"),
                          {QDate(2026, 10, 1), QDate(2026, 10, 31)});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out.begin()->first, S("F"));
    EXPECT_EQ(out.begin()->second.at(2).toInt(), 202610);

    // the FAA of the 14th and the booking and sheet of the 7th and 20th lie outside
    const Linhas nov = le(S("select origem from f_gera_proced_bpa(?, ?, null)"), {QDate(2026, 11, 1), QDate(2026, 11, 6)});
    std::map<QString, int> n;
    for (const auto& [o, r] : nov) ++n[o];
    // The end date is included, as the group sheet of the 6th shows. Comparing the whole map also
    // proves that F, X and E are absent.
    EXPECT_EQ(n, (std::map<QString, int>{{S("P"), 1}, {S("D"), 1}, {S("V"), 1}, {S("G"), 2}}));

    // the day before the birthday: one year less
    db.execute(S("update atendnovo set data = '2026-03-14' where cod = 10"));
    // A one-day period. From 2000-03-15 to 2026-03-14 the 26th year is one day short, so the age
    // is 25, where subtracting the years alone would give 26.
    const QVariant idade = db.selectValue(S("select idade from f_gera_proced_bpa(?, ?, null) where origem = 'F'"),
                                          {QDate(2026, 3, 14), QDate(2026, 3, 14)});
    EXPECT_EQ(idade.toInt(), 25);
}

TEST_F(GeraProcedBpaTest, AMalformedBookingCompetenceDoesNotStopTheOthers)
{
    // Year and month are swapped against the "11/2026" that bookings otherwise hold.
    db.execute(S("update agenda_exame set comp = '2026/11' where codigo = 50"));
    const Linhas l = le(S("select origem, comp from f_gera_proced_bpa(?, ?, null)"), {QDate(2026, 11, 20), QDate(2026, 11, 20)});
    // By period the booking is found through its date, and its competence comes out null instead
    // of raising an error.
    ASSERT_EQ(l.count(S("X")), 1u);
    EXPECT_TRUE(l.find(S("X"))->second.at(1).isNull());
    // Without a readable competence it matches no month, but the query for the others still runs.
    EXPECT_TRUE(porCompetencia("202611").count(S("X")) == 0);
}

}  // namespace
