// Morvexa's start and login driven from inside, for the tests that handle the
// program from outside as a process (termination signals). The login window
// is filled and confirmed as a user would; then a row is written in a
// transaction left open, "PRONTO" goes to the standard output, and the
// program waits in its message loop. With MORVEXA_TESTE_CAIXA set it waits
// in a modal question box instead, after which the open work is committed.
//
//   MORVEXA_TESTE_PASTA   program folder (Morvexa.ini)
//   MORVEXA_TESTE_USUARIO, MORVEXA_TESTE_SENHA   the login
#include "Dialogs.h"
#include "MorvexaApplication.h"
#include "UDMConexao.h"
#include "ULogin.h"
#include "UPrincipal.h"

#include "Db.h"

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
        return QtDialogBackend::show(r, parent);
    }
};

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
