// The unit of an FAA in the attendance windows: the unit box takes nothing
// typed into it (by keyboard, accessibility or any input method), and every
// save checks the unit that reached the record against the session's allowed
// units again; a refused unit goes back to what it was and nothing is written.
// The administrator (user code 1) may record any unit.
#include "RecepcaoFixture.h"

#include "UConsultaMedica.h"
#include "UTriagem.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

#include <functional>

using namespace Recepcao;

namespace {

const QString kRecusa = S("Código da unidade de saude inválido.");

class UnidadePermitidaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        sessao();
        cria(db);
        dmConexao->UnidadesPermitidas = S("(1)");
        db.execute(S("INSERT INTO USUARIOSFUNC (FUNCIONARIO, USUARIO) VALUES (20, 1)"));
        db.execute(S("INSERT INTO USUARIOSFUNC (FUNCIONARIO, USUARIO) VALUES (20, 2)"));
        db.execute(S("INSERT INTO USUARIOSUPS (UPS, USUARIOS) VALUES (1, 2)"));
        // A received FAA of unit 1 for the triage and the consultation.
        db.execute(S("INSERT INTO ATENDNOVO (COD, PAC, DATA, HORA, UNID, USU, MOT, MED, MED_CBO, ENFERM, ENFERM_CBO, "
                     "CARATER_COD, FINALIZADO) VALUES (90, 13, ?, '0900', 1, 1, 'DOR', 20, '225125', 21, '223505', 1, 'N')"),
                   {QDate::currentDate()});
    }
    void TearDown() override
    {
        fecha();
        ShellTest::TearDown();
    }
    static void fecha()
    {
        QList<QPointer<QWidget>> janelas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmCustomBase*>(w)) janelas << w;
        for (const QPointer<QWidget>& w : janelas) delete w.data();
    }
    template <class T>
    T* abre()
    {
        auto* f = new T;
        f->FormStyle = TfrmCustomBase::fsNormal;
        f->show();
        QApplication::setActiveWindow(f);
        QCoreApplication::processEvents();
        return f;
    }
    // What an accessibility client or an input method does to a read-only box.
    static void forca(QLineEdit* e, const QString& texto)
    {
        e->setText(texto);
        Q_EMIT e->textEdited(texto);
        Q_EMIT e->editingFinished();
    }
    int conta(const char* sql) { return db.selectValue(S(sql)).toInt(); }
};

} // namespace

TEST_F(UnidadePermitidaTest, ARefusedUnitNeverStaysAndEverySaveChecksItAgain)
{
    struct Janela {
        const char* nome;
        // Opens the window on a record of unit 1 ready to save; returns the
        // unit box (null where the window has none), the record and the save.
        std::function<void(QLineEdit*&, TClientDataSet*&, std::function<void()>&)> prepara;
        const char* gravadoComUnidade2;   // rows stored with unit 2
    };
    const QList<Janela> janelas = {
        {"recepcao",
         [this](QLineEdit*& caixa, TClientDataSet*& registro, std::function<void()>& grava) {
             auto* f = abre<TfrmRecepcao>();
             preenche(f, S("10"));
             caixa = f->dbedtCodUnid;
             registro = f->cdsAtendNovo;
             grava = [f] { f->btnGravarClick(); };
         },
         "SELECT COUNT(*) FROM ATENDNOVO WHERE PAC = 10 AND UNID = 2"},
        {"triagem",
         [this](QLineEdit*& caixa, TClientDataSet*& registro, std::function<void()>& grava) {
             auto* f = abre<TfrmTriagem>();
             f->edtNroFAA->setText(S("90"));
             f->edtNroFAAExit();
             f->dbedtPeso->setText(S("70"));
             Q_EMIT f->dbedtPeso->textEdited(S("70"));
             caixa = f->dbedtCodUnid;
             registro = f->cdsTriagem;
             grava = [f] { f->btnGravarClick(); };
         },
         "SELECT COUNT(*) FROM ATENDNOVO WHERE COD = 90 AND UNID = 2"},
        {"consulta",
         [this](QLineEdit*& caixa, TClientDataSet*& registro, std::function<void()>& grava) {
             auto* f = abre<TfrmConsultaMedica>();
             f->edtCodDoutor->setText(S("20"));
             f->edtCodDoutorExit();
             f->edtCodFAA->setText(S("90"));
             f->edtCodFAAExit();
             f->memProntuario->setPlainText(S("Consulta"));
             caixa = nullptr;
             registro = f->cdsRecepcao;
             grava = [f] { f->btnGravarClick(); };
         },
         "SELECT COUNT(*) FROM ATENDNOVO WHERE COD = 90 AND UNID = 2"},
    };
    for (const char* usuario : {"2", "1"}) {
        const bool administrador = QLatin1String(usuario) == QLatin1String("1");
        for (const Janela& j : janelas) {
            SCOPED_TRACE(std::string(j.nome) + " usuario " + usuario);
            db.execute(S("UPDATE ATENDNOVO SET UNID = 1 WHERE COD = 90"));
            db.execute(S("DELETE FROM CONSULTANOVO"));
            dmGeral->CodigoUsuario = S(usuario);
            QLineEdit* caixa = nullptr;
            TClientDataSet* registro = nullptr;
            std::function<void()> grava;
            j.prepara(caixa, registro, grava);
            ASSERT_TRUE(registro && registro->Active() && !registro->IsEmpty());
            ASSERT_EQ(registro->Value(S("UNID")).toInt(), 1);
            // The box: emptied and retyped from outside, the record keeps its unit.
            if (caixa) {
                EXPECT_TRUE(caixa->isReadOnly());
                forca(caixa, QString());
                forca(caixa, S("2"));
                EXPECT_EQ(registro->Value(S("UNID")).toInt(), 1);
            }
            // Whatever else put unit 2 into the record, the save checks it again.
            if (registro->State() == TDataSetState::dsBrowse) registro->Edit();
            registro->SetValue(S("UNID"), 2);
            if (j.nome != std::string("recepcao")) registro->Post();
            dialogs->clear();
            dialogs->answer(mbYes);
            grava();
            if (administrador) {
                EXPECT_FALSE(dialogs->wasShown(kRecusa));
            } else {
                EXPECT_TRUE(dialogs->wasShown(kRecusa)) << dialogs->texts().join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(conta(j.gravadoComUnidade2), 0);
                EXPECT_EQ(conta("SELECT COUNT(*) FROM CONSULTANOVO"), 0);
                EXPECT_EQ(registro->Value(S("UNID")).toInt(), 1);
            }
            fecha();
        }
    }
}
