// Two workstations through a Firebird server on loopback each start a new
// hospital admission request before either saves, so both are proposed the
// same code: each request is stored under its own code and the later one is
// told the code it got, also when it is saved by its print.
#include "EstacaoServidor.h"

#include "ReportPreview.h"
#include "ULaudoInt_Hospitalar.h"
#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Opens three new-request forms against one Firebird server and saves them in turn, so that the
// later two find their proposed code taken. The fixture lets its base start the server, connects
// banco to it and inserts two patients. The three forms must be open before the first save;
// otherwise their proposals would differ and no collision would arise. The test then compares the
// dialog text, the rows read back through banco and the code a form shows after its save.
QString S(const char* t) { return QString::fromUtf8(t); }

class LaudoAIHConcorrenciaTest : public EstacaoServidorTest {
protected:
    void SetUp() override
    {
        EstacaoServidorTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would use servidor after a failed start.
        if (HasFatalFailure()) return;
        dmGeral->CodigoUsuario = S("1");
        banco.open(servidor->params(principal));
        banco.execute(S("insert into pacientes (codi_pacientes, nome_pacientes, sexo_pacientes) values (1, 'ANA', 'F')"));
        banco.execute(S("insert into pacientes (codi_pacientes, nome_pacientes, sexo_pacientes) values (2, 'BIA', 'F')"));
    }
    void TearDown() override
    {
        banco.close();
        EstacaoServidorTest::TearDown();
    }
    std::unique_ptr<TfrmLaudoInt_Hospitalar> abre()
    {
        auto f = std::make_unique<TfrmLaudoInt_Hospitalar>();
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    // setText does not emit textEdited, so the signal is raised by hand to let the form treat the
    // text as typed.
    static void digita(QLineEdit* e, const QString& t)
    {
        e->setText(t);
        Q_EMIT e->textEdited(t);
    }
    static void preenche(TfrmLaudoInt_Hospitalar& f, const char* paciente, const char* hospital)
    {
        digita(f.dbedtCodPac, S(paciente));
        digita(f.dbedtEstSol, S(hospital));
        digita(f.dbedtEstExe, S("UBS CENTRO"));
        f.dbmmSintClinicos->setPlainText(S("FEBRE"));
        f.dbmmJustif->setPlainText(S("DISPNEIA"));
        f.dbmmResExames->setPlainText(S("RX"));
    }
    QString lista(const QString& sql)
    {
        QStringList r;
        for (const auto& l : banco.select(sql)) {
            QStringList c;
            for (const auto& v : l) c << v.toString();
            r << c.join(QLatin1Char(':'));
        }
        return r.join(QLatin1Char(' '));
    }
    DbConnection banco;
};

} // namespace

TEST_F(LaudoAIHConcorrenciaTest, NewRequestsProposedTheSameCodeAreStoredUnderDistinctCodes)
{
    auto laudo1 = abre();
    auto laudo2 = abre();
    auto laudo3 = abre();
    ASSERT_EQ(laudo1->dbedtCodigo->text(), S("1"));
    ASSERT_EQ(laudo2->dbedtCodigo->text(), S("1"));
    ASSERT_EQ(laudo3->dbedtCodigo->text(), S("1"));

    preenche(*laudo1, "1", "HOSPITAL A");
    preenche(*laudo2, "2", "HOSPITAL B");
    laudo1->btnGravarClick();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(S("|")).toStdString();
    laudo2->btnGravarClick();
    EXPECT_EQ(dialogs->texts().join(S("|")), S("O código 1 foi usado por outro usuário.\r\nO registro foi gravado com o código 2."));
    EXPECT_EQ(lista(S("select cod, paciente, estsol from laudointhosp order by cod")), S("1:1:HOSPITAL A 2:2:HOSPITAL B"));
    // Codes 1 and 2 are stored by now, so the fresh request that follows the save is proposed 3,
    // while laudo3 still holds its old 1.
    EXPECT_EQ(laudo2->dbedtCodigo->text(), S("3"));

    // Saved by its print, the moved request is the one printed.
    dialogs->clear();
    RecordingReportOutput saida;
    preenche(*laudo3, "1", "HOSPITAL C");
    laudo3->btnImprimirClick();
    // The proposed 1 is taken and so is 2, so the request goes to 3. That laudo2 already shows 3
    // does not matter, because its request is unsaved.
    EXPECT_EQ(dialogs->texts().join(S("|")), S("O código 1 foi usado por outro usuário.\r\nO registro foi gravado com o código 3."));
    ASSERT_EQ(saida.previewed.size(), 1u);
    EXPECT_TRUE(saida.previewed.back()->text().contains(S("Documento: | 3")));
    EXPECT_TRUE(saida.previewed.back()->text().contains(S("HOSPITAL C")));
    EXPECT_EQ(lista(S("select cod, estsol from laudointhosp where cod = 3")), S("3:HOSPITAL C"));
}
