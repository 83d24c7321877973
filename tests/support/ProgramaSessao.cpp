// Morvexa's start and login driven from inside, for the tests that handle the
// program from outside as a process (termination signals). The login window
// is filled and confirmed as a user would; then a row is written in a
// transaction left open, "PRONTO" goes to the standard output, and the
// program waits in its message loop. With MORVEXA_TESTE_CAIXA set it waits
// in a modal question box instead, after which the open work is committed.
//
//   MORVEXA_TESTE_PASTA   program folder (Morvexa.ini)
//   MORVEXA_TESTE_USUARIO, MORVEXA_TESTE_SENHA   the login
//   MORVEXA_TESTE_ABRIR   windows ("frmX,frmY") created through the opener
//                         after the login, each told on the standard output
//                         ("ABERTO frmX <its object name>", "-" when
//                         it did not open), then the registered classes
//                         ("CLASSES TfrmA,TfrmB,..."); boxes are then only
//                         written out and answered with their default
#include "Dialogs.h"
#include "MorvexaApplication.h"
#include "UDMConexao.h"
#include "ULogin.h"
#include "UPrincipal.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UFuncaoConfig.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// The real boxes, each also written to the error output (a box that was not
// expected shows there while the program waits in it).
class TDialogosEcoados : public QtDialogBackend {
public:
    TDialogAnswer show(const TDialogRequest& r, QWidget* parent) override
    {
        std::fprintf(stderr, "CAIXA [%s] %s\n", qPrintable(r.caption), qPrintable(r.text));
        if (SemMostrar) return {};
        return QtDialogBackend::show(r, parent);
    }
    bool SemMostrar = false;
};

// Each window through the opener, as a menu item opens it, and every class
// the program has registered.
void abreJanelas(TDialogosEcoados& dialogos)
{
    const QStringList nomes = qEnvironmentVariable("MORVEXA_TESTE_ABRIR").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (nomes.isEmpty()) return;
    dialogos.SemMostrar = true;
    for (const QString& nome : nomes) {
        QWidget* form = TFuncaoConfig::CriaForm(nome, false, false, 2);
        std::printf("ABERTO %s %s\n", qPrintable(nome), form ? qPrintable(form->objectName().isEmpty() ? QStringLiteral("?") : form->objectName()) : "-");
        std::fflush(stdout);
    }
    QStringList classes = TClassRegistry::Classes();
    classes.sort();
    std::printf("CLASSES %s\n", qPrintable(classes.join(QLatin1Char(','))));
}

} // namespace

int main(int argc, char** argv)
{
    dbPrepareEnvironment(QDir(QString::fromLocal8Bit(argv[0])).absoluteFilePath(QStringLiteral("..")));
    MorvexaApplication app(argc, argv);
    MorvexaApplication::Configura();
    TdmConexao::SetPastaPrograma(qEnvironmentVariable("MORVEXA_TESTE_PASTA"));
    TDialogosEcoados dialogos;
    Dialogs::setBackend(&dialogos);
    const bool caixa = qEnvironmentVariableIsSet("MORVEXA_TESTE_CAIXA");
    std::unique_ptr<DbTransaction> pendente;

    return app.Executa([&](TF_Halvero* janela) {
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* l = qobject_cast<TfrmLogin*>(w); l && l->isVisible()) {
                    l->edtUsuario->setText(qEnvironmentVariable("MORVEXA_TESTE_USUARIO"));
                    l->edtUsuarioExit();
                    l->edtSenha->setText(qEnvironmentVariable("MORVEXA_TESTE_SENHA"));
                    l->btnEntrar->click();
                }
        });
        if (!TfrmLogin::Executa(janela)) return false;
        abreJanelas(dialogos);
        pendente = dmConexao->SQLConexao.startTransaction();
        pendente->execute(QStringLiteral("INSERT INTO MENSAGEM (COD, ASSUNTO, DATA, DIAS) VALUES (9001, 'PENDENTE', CURRENT_DATE, 1)"));
        if (caixa)
            QTimer::singleShot(0, [&pendente] {
                Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Gravar as alterações?"), mbYes | mbNo);
                pendente->commit();
            });
        std::printf("PRONTO\n");
        std::fflush(stdout);
        return true;
    });
}
