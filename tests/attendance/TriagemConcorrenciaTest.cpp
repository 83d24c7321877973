// Triage and reception on one FAA from two workstations through a Firebird
// server on loopback: what each saved survives, or the later save reports
// the conflict; never a silent overwrite.
#include "EstacaoServidor.h"

#include "DataSet.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UGravacaoFAA.h"
#include "UTriagem.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Decodes the literals as UTF-8 so that accented messages compare correctly.
QString S(const char* t) { return QString::fromUtf8(t); }

// The reception on the second workstation: its FAA row, found on save by
// its key and every value as read (the reception's rule).
struct Recepcao {
    // A connection of its own makes this a separate workstation to the server. It is declared
    // before the dataset, so it is destroyed after it.
    DbConnection conexao;
    std::unique_ptr<TClientDataSet> at;
    QString erro;
    void abre(const DbConnectParams& p, qint64 faa)
    {
        conexao.open(p);
        at = std::make_unique<TClientDataSet>(nullptr, S("cdsAtendNovo"));
        at->SetConnection(&conexao);
        at->CommandText = S("select * from atendnovo where cod = ?");
        at->SetParams({faa});
        // Puts every non-null, non-blob value as read into the key that finds the row. If another
        // workstation has changed one of them, for example PESO from 60 to 62, the update matches
        // no row and is reported as a conflict. Nulls are left out because an SQL comparison with
        // NULL is never true. Without old values only COD identifies the row.
        at->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord& d, bool&) {
            for (const auto& f : ds.Fields())
                f->InKey = f->FieldName == QLatin1String("COD")
                           || (!f->IsBlob() && !d.OldValues.isEmpty() && !d.OldValues[f->Index()].isNull());
        };
        // Keeps the message for the test to inspect. The lambda holds this, so the struct must not
        // move once opened.
        at->OnReconcileError = [this](TClientDataSet&, const DbError& e, TUpdateKind, const TDeltaRecord&) {
            erro = e.message();
        };
        at->Open();
    }
    // Changes one column of the row read earlier and saves it, without reading the row again. The
    // values as read stay the basis of the conflict check.
    bool grava(const char* campo, const QVariant& valor)
    {
        at->Edit();
        at->SetValue(S(campo), valor);
        TGravacaoFAA g;
        g.Atendimento = at.get();
        g.Paciente = 1;
        return g.Grava(conexao);
    }
};

// Holds three views of FAA 7 on one server: the reception's dataset, the triage window, and banco,
// a further connection that seeds the rows and reads back what was really stored. Both
// workstations read the FAA in SetUp, before either saves, so each later save works from values
// that may be out of date.
class TriagemConcorrenciaTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is checked here
        // before the server is used.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = S("1");
        dmGeral->DataSessao = QDate::currentDate();
        dmConexao->CodigoUnidade = S("1");
        banco.open(servidor->params(principal));
        // The existing care types are removed first, so ELETIVO with code 1 is the sole entry and
        // the FAA's CARATER_COD matches it.
        for (const char* sql :
             {"INSERT INTO UPS (COD, NFAN) VALUES (1, 'UBS CENTRO')",
              "INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES) VALUES (1, 'ANA')",
              "INSERT INTO FUNCIONARIOS (COD, NOME, ATIVO) VALUES (21, 'ENF ANA', 'S')",
              "DELETE FROM TAB_NOME WHERE TAB_TIPO_COD IN (SELECT COD FROM TAB_TIPO WHERE NOME = 'CARATER_ATENDIMENTO')",
              "INSERT INTO TAB_NOME (SEQ, COD, NOME, TAB_TIPO_COD, ATIVO, USUARIO_COD) SELECT 901, 1, 'ELETIVO', COD, "
              "'S', 1 FROM TAB_TIPO WHERE NOME = 'CARATER_ATENDIMENTO'"})
            banco.execute(S(sql));
        // PESO starts at 60 and PRESSAO1 is left NULL. The tests build on both.
        banco.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, UNID, USU, MOT, ENFERM, CARATER_COD, PESO) "
                        "VALUES (7, 1, ?, 1, 1, 'DOR', 21, 1, 60)"),
                      {QDate::currentDate()});
        // The reception reads its row before the triage window opens, so both start from the same
        // values.
        recepcao.abre(servidor->params(principal), 7);
        triagem = new TfrmTriagem;
        triagem->FormStyle = TfrmCustomBase::fsNormal;
        triagem->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // Window and dataset go before the connections, and the connections before the base class
        // takes down its part.
        delete triagem;
        recepcao.at.reset();
        recepcao.conexao.close();
        banco.close();
        EstacaoServidorTest::TearDown();
    }
    // Returns the stored reason, systolic pressure and weight, in that order, as indexes 0, 1 and
    // 2.
    QVariantList faa()
    {
        return banco.select(S("SELECT MOT, PRESSAO1, PESO FROM ATENDNOVO WHERE COD = 7"))[0];
    }
    // In Qt setText does not emit textEdited, so the signal is sent by hand to make the change
    // count as typing.
    void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    DbConnection banco;
    Recepcao recepcao;
    // Stays null if SetUp stops early, and deleting null in TearDown does nothing.
    TfrmTriagem* triagem = nullptr;
};

} // namespace

TEST_F(TriagemConcorrenciaTest, VitalSignsOfTheTriageAndTheReasonOfTheReceptionBothSurvive)
{
    ASSERT_EQ(triagem->cdsTriagem->RecordCount(), 1);
    digita(triagem->dbedtPressao1, S("130"));
    // The reception saves its reason meanwhile.
    ASSERT_TRUE(recepcao.grava("MOT", S("DOR FORTE"))) << recepcao.erro.toStdString();
    // The window still holds the reason DOR it read at the start. The save must write what the
    // triage changed and leave the newer reason alone.
    triagem->btnGravarClick();
    EXPECT_TRUE(dialogs->wasShown(S("Triagem da FAA [7] gravada com sucesso."))) << dialogs->texts().join(S("|")).toStdString();
    const QVariantList v = faa();
    EXPECT_EQ(v[0].toString(), S("DOR FORTE"));
    EXPECT_EQ(v[1].toInt(), 130);
    EXPECT_DOUBLE_EQ(v[2].toDouble(), 60);
}

TEST_F(TriagemConcorrenciaTest, TheLaterSaveOfOneValueReportsTheConflict)
{
    // The triage saves a weight first; the reception, holding the weight it
    // read, then saves its reason and is told.
    digita(triagem->dbedtPeso, S("62"));
    triagem->btnGravarClick();
    EXPECT_DOUBLE_EQ(faa()[2].toDouble(), 62);
    // The reception's row still says 60 for the weight, which is part of its key, so the update
    // finds no row even though it changes just the reason.
    EXPECT_FALSE(recepcao.grava("MOT", S("FEBRE")));
    EXPECT_FALSE(recepcao.erro.isEmpty());
    EXPECT_EQ(faa()[0].toString(), S("DOR"));

    // Both change the weight: the reception first, the triage is told and
    // writes nothing.
    delete triagem;
    // A new window reads the weight 62 as stored now.
    triagem = new TfrmTriagem;
    triagem->FormStyle = TfrmCustomBase::fsNormal;
    triagem->show();
    // Reopening drops the refused edit and reads the row again. Otherwise the next save would fail
    // on the old weight once more.
    recepcao.at->Close();
    recepcao.at->Open();
    digita(triagem->dbedtPeso, S("65"));
    // Both sides have read 62. The reception stores 63 while 65 is typed but unsaved in the
    // triage.
    ASSERT_TRUE(recepcao.grava("PESO", 63.0)) << recepcao.erro.toStdString();
    // The first save of this test already showed a success message, which would otherwise satisfy
    // the search below.
    dialogs->clear();
    triagem->btnGravarClick();
    EXPECT_FALSE(dialogs->wasShown(S("gravada com sucesso")));
    EXPECT_TRUE(dialogs->wasShown(S("alterado por outro usuário"))) << dialogs->texts().join(S("|")).toStdString();
    EXPECT_DOUBLE_EQ(faa()[2].toDouble(), 63);
    // The refused weight remains pending in the window, so the typing is not lost.
    EXPECT_GT(triagem->cdsTriagem->ChangeCount(), 0);
}
