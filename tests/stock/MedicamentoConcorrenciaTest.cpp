// Two workstations saving new medicines through a Firebird server on
// loopback: each medicine under its own code, its lists on that code, and
// each workstation told once when the code differs from the one it showed.
#include "FbServer.h"
#include "TestDb.h"

#include "Abort.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UMedicamento.h"
#include "UMedicamentoSaldos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTextStream>

#include <memory>

namespace {

// One server serves the whole suite, while each test gets its own copy of the databases, its
// settings directory and its ini. The windows share the process and the global modules; a window
// given its own attachment acts as another workstation.
class MedicamentoConcorrenciaTest : public ::testing::Test {
protected:
    // A failed start is only noted in erroServidor; SetUp turns it into a failure of each test,
    // with the server's own text.
    static void SetUpTestSuite()
    {
        servidor = new FbServer;
        QString erro;
        if (!servidor->inicia(&erro)) erroServidor = erro;
    }
    static void TearDownTestSuite()
    {
        delete servidor;
        servidor = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(erroServidor.isEmpty()) << "servidor Firebird: " << erroServidor.toStdString();
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        // Only the server opens these files.
        const auto arquivos = TestDb::copyInto(dir->path());
        // The pair holds the main database first and the log database second, as the ini below
        // uses them.
        principal = arquivos.first;
        dialogs = std::make_unique<ScriptedDialogs>();
        // A dialog that reaches this handler fails the test with its caption and text, so an
        // unexpected question cannot go unnoticed.
        dialogs->onUnscripted = [](const TDialogRequest& r) {
            ADD_FAILURE() << "Unscripted dialog: [" << r.caption.toStdString() << "] " << r.text.toStdString();
        };
        const QString programa = dir->path() + QStringLiteral("/programa");
        QDir().mkpath(programa);
        qputenv("MORVEXA_CONFIG_DIR", (dir->path() + QStringLiteral("/config")).toUtf8());
        TConfigLocal::SetValue(QStringLiteral("usuario_banco"), servidor->usuario());
        TConfigLocal::SetValue(QStringLiteral("senha_banco"), servidor->senha());
        TdmConexao::SetPastaPrograma(programa);
        QFile ini(programa + QStringLiteral("/Morvexa.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        QTextStream out(&ini);
        out << "[TBODbxFirebird]\n"
            << "database=" << servidor->endereco(arquivos.first) << "\n"
            << "databLOG=" << servidor->endereco(arquivos.second) << "\n"
            << "database_port=" << servidor->porta() << "\n";
        // Closing the file makes the text stream write out its buffer. Without this the connection
        // below could read an ini that is still empty.
        ini.close();
        new TdmGeral;
        new TdmConexao;
        // Connects with the ini and settings written above, so they must be complete by now.
        ASSERT_TRUE(dmConexao->DataModuleCreate());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        // Proves that the connection goes through the loopback server. With a plain file path the
        // test would no longer exercise the server it is about.
        ASSERT_NE(dmConexao->SQLConexao.params().database.indexOf(QStringLiteral("127.0.0.1/")), -1);
        auto& c = dmConexao->SQLConexao;
        c.execute(QStringLiteral("INSERT INTO UNIDADESDEMEDIDA (CODI_UNIDADES, NOME_UNIDADES) VALUES (1, 'COMPRIMIDO')"));
        c.execute(QStringLiteral("INSERT INTO COMPOATIVOS (CODI_COMPOATIVOS, NOME_COMPOATIVOS, CONTROLADO) VALUES (1, 'DIPIRONA', '0')"));
        c.execute(QStringLiteral("INSERT INTO COMPOATIVOS (CODI_COMPOATIVOS, NOME_COMPOATIVOS, CONTROLADO) VALUES (2, 'CAFEINA', '0')"));
        c.execute(QStringLiteral("INSERT INTO PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) VALUES (1, 'HIPERDIA')"));
        c.execute(QStringLiteral("INSERT INTO PROGRAMAS (CODI_PROGRAMA, NOME_PROGRAMA) VALUES (2, 'SAUDE MENTAL')"));
        // Highest code 5 makes the windows forecast 6, while the sequence set below gives 41
        // first, so shown and saved codes must differ.
        c.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, UMED) VALUES (5, 'DIPIRONA 500MG', 'DIP', 1)"));
        c.execute(QStringLiteral("ALTER SEQUENCE GEN_MEDIC RESTART WITH 40"));
    }
    void TearDown() override
    {
        // Windows go first, since their datasets use the connections of the modules. Objects
        // waiting in deleteLater are then destroyed while the modules still exist, and the
        // directory with the database files goes last.
        janelas.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete dmConexao;
        delete dmGeral;
        dialogs.reset();
        dir.reset();
    }

    // A workstation's register: its datasets on its own attachment.
    TfrmMedicamento* abre(const std::shared_ptr<DbConnection>& estacao)
    {
        // A null station leaves the datasets on the connection the window opened with. Otherwise
        // the medicine, its two lists and the stock move together, so that a save runs on one
        // attachment.
        auto* f = new TfrmMedicamento;
        // The vector owns the window; the pointer returned to the test is only borrowed and dies
        // in TearDown.
        janelas.emplace_back(f);
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        if (estacao) {
            for (TClientDataSet* ds : {f->cdsMedicam, f->cdsCompAtivo, f->cdsPrograma, f->pnlSaldos->cdsEstoque})
                ds->SetConnection(estacao.get());
        }
        return f;
    }
    static void digita(QLineEdit* e, const QString& texto)
    {
        e->setFocus(Qt::TabFocusReason);
        e->setText(texto);
        // setText does not emit textEdited, the signal of a user's typing, so it is sent by hand.
        Q_EMIT e->textEdited(texto);
    }
    static void preenche(TfrmMedicamento* f, const QString& nome, const QString& programa, const QString& componente)
    {
        digita(f->dbedtNome, nome);
        digita(f->dbedtNomeAbr, nome);
        digita(f->dbedtUnidade, QStringLiteral("1"));
        // Each list entry goes through the exit of its code field and then the add button, in the
        // order a user would cause them.
        f->edtCodPrograma->setText(programa);
        f->edtCodProgramaExit();
        f->btnMaisProgrClick();
        f->edtCodCompon->setText(componente);
        f->edtCodComponExit();
        f->edtQtdDose->setText(QStringLiteral("10"));
        f->edtQtdEmbal->setText(QStringLiteral("30"));
        f->btnMaisComponClick();
    }
    QVector<QVariantList> consulta(const QString& sql)
    {
        // A new attachment for each query sees committed rows only, so a save left open by a
        // window would not show up here.
        DbConnection c;
        c.open(servidor->params(principal));
        return c.select(sql);
    }

    static FbServer* servidor;
    static QString erroServidor;
    std::unique_ptr<QTemporaryDir> dir;
    QString principal;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::vector<std::unique_ptr<TfrmMedicamento>> janelas;
};

FbServer* MedicamentoConcorrenciaTest::servidor = nullptr;
QString MedicamentoConcorrenciaTest::erroServidor;

} // namespace

// The sequence stands at 40 and both windows show 6. Code 41 is taken from outside, B saves first
// and gets 42, A follows and gets 43; medicine, lists and audit must agree on those codes.
TEST_F(MedicamentoConcorrenciaTest, TwoWorkstationsSaveNewMedicinesUnderDistinctCodes)
{
    auto estacaoB = dmConexao->NovaConexaoPrincipal();
    TfrmMedicamento* a = abre(nullptr);
    TfrmMedicamento* b = abre(estacaoB);
    // Both show the same provisional code and are typed at the same time.
    EXPECT_EQ(a->dbedtCodigo->text(), QStringLiteral("6"));
    EXPECT_EQ(b->dbedtCodigo->text(), QStringLiteral("6"));
    preenche(a, QStringLiteral("MEDICAMENTO A"), QStringLiteral("1"), QStringLiteral("1"));
    // A takes program and component 1, B takes 2, so lists saved under the wrong medicine would
    // show in the final tables.
    preenche(b, QStringLiteral("MEDICAMENTO B"), QStringLiteral("2"), QStringLiteral("2"));
    // Meanwhile a third workstation stored a medicine under the generator's next value by hand.
    {
        DbConnection outra;
        outra.open(servidor->params(principal));
        // The row takes 41 but does not advance the sequence, so the next draw collides with it.
        outra.execute(QStringLiteral("INSERT INTO MEDIC (COD, NOME, NOMEABR, UMED) VALUES (41, 'DE FORA', 'FORA', 1)"));
    }

    QApplication::setActiveWindow(b);
    // B was opened last and saves first: 41 is taken, so it moves on to 42. The comparison is with
    // the whole list of texts, so a second notice would fail too.
    b->btnGravarClick();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Esta Medicamento foi gravada com o código [42]")});
    dialogs->clear();
    QApplication::setActiveWindow(a);
    a->btnGravarClick();
    EXPECT_EQ(dialogs->texts(), QStringList{QStringLiteral("Esta Medicamento foi gravada com o código [43]")});

    EXPECT_EQ(consulta(QStringLiteral("SELECT COD, NOME FROM MEDIC WHERE COD > 5 ORDER BY COD")),
              (QVector<QVariantList>{{41, QStringLiteral("DE FORA")},
                                     {42, QStringLiteral("MEDICAMENTO B")},
                                     {43, QStringLiteral("MEDICAMENTO A")}}));
    // A row under the forecast 6 or the taken 41 would mean that a list kept a code its medicine
    // did not get.
    EXPECT_EQ(consulta(QStringLiteral("SELECT MEDIC, PROGRAMAS FROM MEDPROGRAMAS ORDER BY MEDIC")),
              (QVector<QVariantList>{{42, 2}, {43, 1}}));
    EXPECT_EQ(consulta(QStringLiteral("SELECT CODMED, CODCOMPO FROM MEDCOMPO ORDER BY CODMED")),
              (QVector<QVariantList>{{42, 2}, {43, 1}}));
    // Each save wrote its own audit, under its final code.
    EXPECT_EQ(dmConexao->SQLConnLog.select(QStringLiteral("SELECT DISTINCT CHAVE FROM LOGAR ORDER BY CHAVE")),
              (QVector<QVariantList>{{QStringLiteral("42")}, {QStringLiteral("43")}}));
    EXPECT_EQ(a->cdsMedicam->State(), TDataSetState::dsInsert);
    EXPECT_EQ(b->cdsMedicam->State(), TDataSetState::dsInsert);
}
