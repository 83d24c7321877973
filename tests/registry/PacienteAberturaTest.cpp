// The patient register at its opening: the code proposed for a new patient,
// the navigation over more patients than one read brings, and the
// professions list read when the user reaches it.
#include "TestDb.h"

#include "DataSet.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UPaciente.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// The proposed code is read when the form opens, so tests first store patients and set the range,
// then call abre(). The form sits in a member, not in the test body, so TearDown can destroy it
// before the base class shuts the rest down.
class PacienteAberturaTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
        dmGeral->Administrador = true;
    }
    void TearDown() override
    {
        form.reset();
        // A test has no running event loop to carry out deleteLater(), so pending deletions are
        // run here, while the modules and the database are still up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    // Patients with the given codes.
    void pacientes(const QList<qint64>& codigos, const QString& profissao = QString())
    {
        // One transaction for the whole list, so 1500 patients cost one commit. An empty list
        // stores nothing, and an empty profession goes in as NULL, not as an empty text.
        auto tr = db.startTransaction();
        for (qint64 c : codigos)
            tr->execute(QStringLiteral("INSERT INTO PACIENTES (CODI_PACIENTES, NOME_PACIENTES, ATIVO, PROFISSAO) "
                                       "VALUES (?, ?, 'S', ?)"),
                        {c, QStringLiteral("PACIENTE %1").arg(c), profissao.isEmpty() ? QVariant() : QVariant(profissao)});
        tr->commit();
    }
    void faixa(qint64 inicio, qint64 fim)
    {
        db.execute(QStringLiteral("UPDATE CONFIG SET FXI = ?, FXF = ?"), {inicio, fim});
        // The data set still holds the row read earlier. Without closing and opening it again the
        // form would work with the old range.
        dmGeral->config->Close();
        dmGeral->config->Open();
    }
    TfrmPaciente& abre()
    {
        // make_unique runs before the assignment releases the previous form, so two forms would
        // briefly exist together. Callers that open repeatedly reset the member first.
        form = std::make_unique<TfrmPaciente>();
        form->FormStyle = TfrmCustomBase::fsNormal;
        form->show();
        QApplication::setActiveWindow(form.get());
        return *form;
    }
    QString nome() const { return form->cdsPaciente->FieldByName(QStringLiteral("NOME_PACIENTES"))->AsString(); }

    std::unique_ptr<TfrmPaciente> form;
};

} // namespace

TEST_F(PacienteAberturaTest, ANewPatientIsProposedTheCodeAfterTheHighestOfItsRange)
{
    // A range of 0 to 0 means no range: the highest code of the table plus one, or 1 when it is
    // empty. With 100 to 1000, code 70000 lies outside and is ignored, so 300 gives 301. When no
    // code lies inside, the start of the range, 100, is proposed.
    const struct {
        QList<qint64> codigos;
        qint64 fxi, fxf;
        QString esperado;
    } casos[] = {
        {{}, 0, 0, QStringLiteral("1")},
        {{1}, 0, 0, QStringLiteral("2")},
        {{5, 300, 70000, 2}, 0, 0, QStringLiteral("70001")},
        {{-3, 4}, 0, 0, QStringLiteral("5")},
        {{5, 300, 70000}, 100, 1000, QStringLiteral("301")},
        {{5, 70000}, 100, 1000, QStringLiteral("100")},
        {{5, 999, 1000, 70000}, 100, 2000, QStringLiteral("1001")},
    };
    for (const auto& c : casos) {
        db.execute(QStringLiteral("DELETE FROM PACIENTES"));
        pacientes(c.codigos);
        faixa(c.fxi, c.fxf);
        TfrmPaciente& f = abre();
        EXPECT_EQ(f.dbedtCodigo->text(), c.esperado) << c.esperado.toStdString();
        // Asking again gives the same number: a proposal does not use the code up.
        EXPECT_EQ(f.ProximoCodigo(), c.esperado.toInt());
        form.reset();
    }
}

TEST_F(PacienteAberturaTest, NavigationAndTypedCodesReachPatientsBeyondTheFirstRead)
{
    QList<qint64> codigos;
    for (qint64 c = 1; c <= 1500; ++c) codigos << c * 2;   // even codes up to 3000
    pacientes(codigos);
    TfrmPaciente& f = abre();
    EXPECT_EQ(f.dbedtCodigo->text(), QStringLiteral("3001"));

    // A typed code far into the list, the last one and its neighbours.
    const struct {
        // The steps form a chain, each starting where the one before stopped. Only even codes
        // exist, so next after 2400 is 2402.
        const char* acao;
        QString codigo;
    } passos[] = {
        {"code 2400", QStringLiteral("2400")}, {"next", QStringLiteral("2402")}, {"last", QStringLiteral("3000")},
        {"prior", QStringLiteral("2998")},     {"first", QStringLiteral("2")},   {"next", QStringLiteral("4")},
        {"code 1202", QStringLiteral("1202")}, {"prior", QStringLiteral("1200")},
    };
    for (const auto& p : passos) {
        const QString acao = QString::fromLatin1(p.acao);
        if (acao.startsWith(QLatin1String("code "))) {
            // setText() does not emit textEdited, so the signal is sent by hand between the enter
            // and exit handlers, in the order a typing user would cause. mid(5) drops the word
            // "code " and leaves the number.
            f.dbedtCodigoEnter();
            f.dbedtCodigo->setText(acao.mid(5));
            Q_EMIT f.dbedtCodigo->textEdited(acao.mid(5));
            f.dbedtCodigoExit();
        } else if (acao == QLatin1String("next")) {
            f.btnNextClick();
        } else if (acao == QLatin1String("prior")) {
            f.btnPriorClick();
        } else if (acao == QLatin1String("first")) {
            f.btnFirstClick();
        } else {
            f.btnLastClick();
        }
        EXPECT_EQ(f.dbedtCodigo->text(), p.codigo) << p.acao;
        EXPECT_EQ(nome(), QStringLiteral("PACIENTE ") + p.codigo) << p.acao;
    }
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->lastText().toStdString();
}

TEST_F(PacienteAberturaTest, TheProfessionsListIsThereWhenTheUserReachesTheBox)
{
    pacientes({1}, QStringLiteral("PEDREIRO"));
    pacientes({2}, QStringLiteral("ENFERMEIRA"));
    pacientes({3}, QStringLiteral("PEDREIRO"));
    TfrmPaciente& f = abre();
    // A widget on a hidden page cannot take the focus, so its tab is brought to the front first.
    f.pgcPaciente->setCurrentWidget(f.tsCadastrais);
    f.dbcbProfissao->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(f.dbcbProfissao, &entrada);
    // Three patients with two different professions give two sorted entries, and filling the list
    // must not select one for the new patient.
    ASSERT_EQ(f.dbcbProfissao->count(), 2);
    EXPECT_EQ(f.dbcbProfissao->itemText(0), QStringLiteral("ENFERMEIRA"));
    EXPECT_EQ(f.dbcbProfissao->itemText(1), QStringLiteral("PEDREIRO"));
    EXPECT_EQ(f.dbcbProfissao->currentText(), QString());

    // A profession saved meanwhile is in the list of the next new patient.
    pacientes({4}, QStringLiteral("ZELADOR"));
    f.NovoPaciente();
    QCoreApplication::sendEvent(f.dbcbProfissao, &entrada);
    EXPECT_EQ(f.dbcbProfissao->count(), 3);
    EXPECT_EQ(f.dbcbProfissao->currentText(), QString());
}
