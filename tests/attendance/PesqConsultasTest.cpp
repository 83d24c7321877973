// The reception search without consultation, the consultation search and
// the consultations-by-patient window.
#include "TestDb.h"

#include "UConsMedporPac.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPesqConsMedica.h"
#include "UPesqRecepcoes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Three windows share one set of FAAs that differ in age, unit and consultation, so each expected
// list shows which condition kept or dropped a row. FAAs 101 and 102 have consultations 1 and 2;
// 100, 103 and 104 have none. The tests mostly call the forms' handlers directly and read the
// outcome as comma-joined codes, which checks the order as well as the content.
class PesqConsultasTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("5");   // not the administrator
        dmConexao->CodigoUnidade = QStringLiteral("1");
        dmConexao->UnidadesPermitidas = QStringLiteral("(1)");
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: " << r.text.toStdString();
        };
        // Row dates are counted back from the session date, so hoje must be set before the first
        // call of faa().
        hoje = dmGeral->DataSessao;
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES) VALUES (1, 'ABCDE SILVA', 'F')"));
        // The two names share their first letters but not their case, which lets one search text
        // test both spellings.
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, SEXO_PACIENTES) VALUES (2, 'abcde souza', 'M')"));
        // Patient 3 exists but is marked as deceased; the by-patient window must answer as if the
        // code were unknown.
        db.execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, FALECIDO) VALUES (3, 'MORTO', 'S')"));
        db.execute(QStringLiteral("INSERT INTO FUNCIONARIOS (COD, NOME) VALUES (50, 'DR PAULO')"));
        // cod, patient, days ago, unit
        faa(100, 1, 0, 1);
        faa(101, 2, 0, 1);
        faa(102, 1, 5, 1);
        faa(103, 2, 100, 1);   // only with "Mostrar Todas" (6 x 30 days)
        faa(104, 2, 100, 2);   // another unit: never
        db.execute(QStringLiteral("INSERT INTO CONSULTANOVO (COD, CODREP, PRONT) VALUES (1, 101, 'Retorno em 30 dias')"));
        // The two record texts begin with the same word and differ in the case of its first
        // letter, which decides the record search below.
        db.execute(QStringLiteral("INSERT INTO CONSULTANOVO (COD, CODREP, PRONT) VALUES (2, 102, 'retorno')"));
    }
    // Professional 50 is fixed for every row. The age is subtracted from the session date: dias =
    // 5 gives a date five days back.
    void faa(qint64 cod, qint64 pac, int dias, int unid)
    {
        db.execute(QStringLiteral("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, MED, MOT, FINALIZADO) VALUES (?, ?, ?, ?, 50, 'DOR', 'N')"),
                   {cod, pac, hoje.addDays(-dias), unid});
    }
    // The left join leaves nrocons null for an FAA without consultation, so the query loads both
    // kinds and the form decides which to show. Its two parameters are, in order, a date that rows
    // must be later than and the professional. The aliases nrofaa and nomepac are the field names
    // the test hands to the form.
    static QString sqlRecepcoes()
    {
        return QStringLiteral("select a.cod nrofaa, a.data, c.cod nrocons, a.pac, p.nome_pacientes nomepac, a.med codmed, "
                              "f.nome, a.mot from atendnovo a join pacientes p on p.codi_pacientes = a.pac "
                              "left join funcionarios f on f.cod = a.med left join consultanovo c on c.codrep = a.cod "
                              "where a.data > ? and a.med = ? order by a.data desc, a.cod");
    }
    // Reads the rows left visible after the form's own filter, not everything loaded.
    static QString lista(TfrmPesqRecepcoes& f)
    {
        QStringList r;
        for (int i = 0; i < f.LinhasVisiveis(); ++i) r << f.ValorVisivel(i, QStringLiteral("NROFAA"));
        return r.join(QLatin1Char(','));
    }
    // Reads every record of the dataset and finds the CONSULTA column by name, so a new column
    // order does not disturb it.
    static QString lista(TfrmPesqConsMedica& f)
    {
        QStringList r;
        for (int i = 0; i < f.cdsPesqFAA->RecordCount(); ++i)
            r << f.cdsPesqFAA->RowValue(i, f.cdsPesqFAA->FieldByName(QStringLiteral("CONSULTA"))->Index()).toString();
        return r.join(QLatin1Char(','));
    }
    QDate hoje;
};

} // namespace

TEST_F(PesqConsultasTest, ReceptionsWithoutConsultationNameFilterAndShowAll)
{
    TfrmPesqRecepcoes f;
    // Thirty days back loads 100, 101 and 102; the rows 100 days old stay out.
    f.CarregaRecepcoes(QStringLiteral("NroFAA"), QStringLiteral("NomePac"), sqlRecepcoes(), {hoje.addDays(-30), 50});
    // 101 and 102 are loaded too but already have a consultation, which leaves 100.
    EXPECT_EQ(lista(f), QStringLiteral("100"));
    EXPECT_EQ(f.edtQuant->text(), QStringLiteral("1 FAAs"));
    // Two letters: every loaded FAA of a matching patient, with consultation or not.
    f.edtPesq->setText(QStringLiteral("ab"));
    EXPECT_EQ(lista(f), QStringLiteral("100,101,102"));
    // The longer text no longer fits ABCDE SILVA, so 100 and 102 drop out.
    f.edtPesq->setText(QStringLiteral("abcde so"));
    EXPECT_EQ(lista(f), QStringLiteral("101"));
    // A double click counts only on a chosen row.
    f.grdSemConsultaDblClick();
    EXPECT_EQ(f.Retorno, QString());
    // This click marks the row whose FAA the following double click returns.
    f.grdSemConsultaCellClick();
    f.grdSemConsultaDblClick();
    EXPECT_EQ(f.Retorno, QStringLiteral("101"));
    // "Mostrar Todas": six times the days, any professional, only the session's units.
    f.edtPesq->clear();
    // The period grows from 30 to 180 days and takes in 103. FAA 104 is as old but belongs to unit
    // 2, and clearing the name has hidden 101 and 102 again.
    f.btnTodosClick();
    EXPECT_FALSE(f.btnTodos->isEnabled());
    EXPECT_EQ(lista(f), QStringLiteral("100,103"));
}

TEST_F(PesqConsultasTest, ConsultationSearchByDateNameAndRecord)
{
    TfrmPesqConsMedica f;
    f.FormShow();
    EXPECT_EQ(f.MskDataInicial->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
    // The opening search covers today only: consultation 1 hangs on today's FAA 101, consultation
    // 2 on FAA 102 from five days ago.
    EXPECT_EQ(lista(f), QStringLiteral("1"));
    EXPECT_EQ(f.edtQuant->text(), QStringLiteral("1  Consulta(s)"));
    // No final date: no date condition; entering it copies the initial one.
    f.MskDataFinal->clear();
    f.BtnConsultarClick();
    EXPECT_EQ(lista(f), QStringLiteral("1,2"));
    f.MskDataFinalEnter();
    EXPECT_EQ(f.MskDataFinal->text(), f.MskDataInicial->text());
    // Names and record texts start with the text in upper or in lower case.
    f.grpTipo->button(TfrmPesqConsMedica::tpNome)->click();
    // "ABC" finds ABCDE SILVA and "abc" finds abcde souza, one consultation each.
    f.EdtPesquisa->setText(QStringLiteral("abc"));
    f.BtnConsultarClick();
    EXPECT_EQ(lista(f), QStringLiteral("1,2"));
    f.grpTipo->button(TfrmPesqConsMedica::tpProntuario)->click();
    f.EdtPesquisa->setText(QStringLiteral("Retorno"));
    f.BtnConsultarClick();
    EXPECT_EQ(lista(f), QStringLiteral("2"));   // neither "RETORNO" nor "retorno" starts "Retorno em"
    f.grpTipo->button(TfrmPesqConsMedica::tpCodFaa)->click();
    // Taken as a value, this text matches no code. Joined into the SQL as it stands, its condition
    // would be true for every row.
    f.EdtPesquisa->setText(QStringLiteral("1' or 1=1"));
    f.BtnConsultarClick();
    EXPECT_EQ(lista(f), QString());
    f.EdtPesquisa->setText(QStringLiteral("101"));
    f.BtnConsultarClick();
    f.grdPesqFAADblClick();
    EXPECT_EQ(f.Retorno, QString());   // no cell clicked first
    f.grdPesqFAACellClick();
    f.grdPesqFAADblClick();
    // The search went by FAA 101, but what comes back is the number of its consultation.
    EXPECT_EQ(f.Retorno, QStringLiteral("1"));
}

TEST_F(PesqConsultasTest, ConsultationsByPatient)
{
    db.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN) VALUES (1, 'POSTO CENTRAL')"));
    db.execute(QStringLiteral("INSERT INTO ATIVIDADESP (COD, NOME) VALUES (1, 'CLINICA')"));
    // The unit name is reached in steps: the booking's COMP 7 points to this timetable row, whose
    // UNID 1 is POSTO CENTRAL.
    db.execute(QStringLiteral("INSERT INTO GRADE_HORARIO (COD, MED, UNID, ESP) VALUES (7, 50, 1, 1)"));
    db.execute(QStringLiteral("INSERT INTO AGENDA_CONSULTA (CODIGO, DATA, PAC, COMP) VALUES (1, ?, 2, 7)"), {hoje});
    db.execute(QStringLiteral("INSERT INTO AGENDA_CONSULTA (CODIGO, DATA, PAC, COMP) VALUES (2, ?, 2, 7)"), {hoje.addDays(3)});
    TfrmConsMedporPac f;
    f.FormStyle = TfrmCustomBase::fsNormal;
    f.show();
    f.edt_cod_pac->setText(QStringLiteral("3"));
    // The exit handler is called directly, so the patient is looked up without moving the focus.
    f.edt_cod_pacExit();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Paciente não encontrado"));
    f.edt_cod_pac->setText(QStringLiteral("1"));
    f.edt_cod_pacExit();
    EXPECT_EQ(f.edtSexo->text(), QStringLiteral("FEMINIMO"));
    f.edt_cod_pac->setText(QStringLiteral("2"));
    f.edt_cod_pacExit();
    EXPECT_EQ(f.edtNome->text(), QStringLiteral("abcde souza"));
    EXPECT_EQ(f.edtSexo->text(), QStringLiteral("MASCULINO"));
    ASSERT_EQ(f.cdsConsPac->RecordCount(), 2);
    // Booking 2 lies three days ahead and still comes first, so future bookings are listed as
    // well.
    EXPECT_EQ(f.cdsConsPac->RowValue(0, 0).toInt(), 2);   // newest first
    EXPECT_EQ(f.dbedtUnidade->text(), QStringLiteral("POSTO CENTRAL"));
}
