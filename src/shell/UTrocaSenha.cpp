/*
 * Changes the password of the logged user or, for an administrator or MASTER, of a user picked
 * from a list. FormShow rebuilds the state at each showing: who is logged in, which fields are
 * visible and whether the window is read-only. UsuarioEscolhido links the parts: FormShow and the
 * combo set it, and btnGravarClick saves for that login. Saving checks the typed text first, then
 * the old password unless the logged user is an administrator, and only then writes the hash in a
 * transaction.
 */
#include "UTrocaSenha.h"

#include "ClassRegistry.h"
#include "Dialogs.h"
#include "PasswordHash.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmTrocaSenha);

namespace {

const QString kCaption = QStringLiteral("Troca de senha");
const QString kMaster = QStringLiteral("MASTER");

QLineEdit* senha(QWidget* parent, const char* nome)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nome));
    e->setEchoMode(QLineEdit::Password);
    return e;
}


} // namespace

TfrmTrocaSenha::TfrmTrocaSenha(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmTrocaSenha"));
    setWindowTitle(kCaption);
    FormStyle = fsNormal;
    Position = poScreenCenter;

    edtUsuario = new QLineEdit(this);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtUsuario->setReadOnly(true);
    cboUsuario = new QComboBox(this);
    cboUsuario->setObjectName(QStringLiteral("cboUsuario"));
    // Hidden until FormShow decides between the combo and the read-only edit, which share one cell
    // of the grid.
    cboUsuario->hide();
    lblUsuario = rotulo(QStringLiteral("Usuário:"), edtUsuario, this, "lblUsuario");
    edtSenhaAntiga = senha(this, "edtSenhaAntiga");
    lblSenhaAntiga = rotulo(QStringLiteral("Senha antiga:"), edtSenhaAntiga, this, "lblSenhaAntiga");
    edtNovaSenha = senha(this, "edtNovaSenha");
    lblNovaSenha = rotulo(QStringLiteral("Nova senha:"), edtNovaSenha, this, "lblNovaSenha");
    edtRepeticao = senha(this, "edtRepeticao");
    lblRepeticao = rotulo(QStringLiteral("Repetição:"), edtRepeticao, this, "lblRepeticao");
    btnGravar = new QPushButton(QStringLiteral("Gravar (F4)"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));

    auto* grade = new QGridLayout;
    grade->addWidget(lblUsuario, 0, 0);
    auto* usuario = new QHBoxLayout;
    usuario->addWidget(edtUsuario);
    usuario->addWidget(cboUsuario);
    grade->addLayout(usuario, 0, 1);
    grade->addWidget(lblSenhaAntiga, 1, 0);
    grade->addWidget(edtSenhaAntiga, 1, 1);
    grade->addWidget(lblNovaSenha, 2, 0);
    grade->addWidget(edtNovaSenha, 2, 1);
    grade->addWidget(lblRepeticao, 3, 0);
    grade->addWidget(edtRepeticao, 3, 1);
    auto* botoes = linhaDeBotoes({btnGravar, btnFechar});
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addStretch();
    principal->addLayout(botoes);
    setTabOrder(edtSenhaAntiga, edtNovaSenha);
    setTabOrder(edtNovaSenha, edtRepeticao);
    setTabOrder(edtRepeticao, btnGravar);
    resize(300, 170);

    connect(cboUsuario, qOverload<int>(&QComboBox::currentIndexChanged), this, &TfrmTrocaSenha::cboUsuarioChange);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmTrocaSenha::btnGravarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmTrocaSenha::btnFecharClick);
}

// Speaks of the logged user, not of the one chosen in the list; without the data module nobody is
// an administrator.
bool TfrmTrocaSenha::administrador() const { return dmGeral && dmGeral->Administrador; }

void TfrmTrocaSenha::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    const QString logado = dmConexao ? dmConexao->NomeUsuario : QString();
    // The logged user is the starting choice and stays the only one when the list is not shown.
    UsuarioEscolhido = logado;
    edtUsuario->setText(logado);
    // A window shown again starts empty.
    for (QLineEdit* e : {edtSenhaAntiga, edtNovaSenha, edtRepeticao}) e->clear();
    // An administrator is not asked for the old password. btnGravarClick skips the check by the
    // same test, and the two must agree: a hidden field is empty and could not match.
    const bool admin = administrador();
    lblSenhaAntiga->setVisible(!admin);
    edtSenhaAntiga->setVisible(!admin);
    // MASTER gets the list even when he is not an administrator, but must then give the old
    // password of the chosen user.
    const bool lista = admin || TFuncaoGeral::UsuarioMaster();
    edtUsuario->setVisible(!lista);
    cboUsuario->setVisible(lista);
    // The label follows whichever of the two controls is visible.
    lblUsuario->setBuddy(lista ? static_cast<QWidget*>(cboUsuario) : edtUsuario);
    if (lista) {
        // Clearing and filling the combo emits currentIndexChanged, which would set
        // UsuarioEscolhido from a half-filled list. The blocker lasts to the end of this block,
        // hence the direct call to cboUsuarioChange below.
        const QSignalBlocker bloqueio(cboUsuario);
        cboUsuario->clear();
        // MASTER only for MASTER himself.
        if (TFuncaoGeral::UsuarioMaster()) cboUsuario->addItem(kMaster);
        if (dmConexao)
            for (const auto& l : dmConexao->SQLConexao.select(QStringLiteral("select username from usuarios order by username"))) {
                const QString login = l.value(0).toString();
                // MASTER is skipped here because he was added above when he may be shown; adding
                // him again would list him twice, or show him to others.
                if (!login.isEmpty() && login != kMaster) cboUsuario->addItem(login);
            }
        // A login missing from the list gives index -1, so the combo has no text, UsuarioEscolhido
        // becomes empty and btnGravarClick saves nothing until a user is picked.
        cboUsuario->setCurrentIndex(cboUsuario->findText(logado));
        cboUsuarioChange();
    }
    // A true answer locks the window: the edits become read-only, the save button is disabled, and
    // btnGravarClick tests the flag again for itself.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(QString::fromLatin1(metaObject()->className()),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    for (QLineEdit* e : {edtSenhaAntiga, edtNovaSenha, edtRepeticao}) e->setReadOnly(SomenteLeitura);
    btnGravar->setEnabled(!SomenteLeitura);
    (admin ? edtNovaSenha : edtSenhaAntiga)->setFocus(Qt::OtherFocusReason);
}

void TfrmTrocaSenha::cboUsuarioChange() { UsuarioEscolhido = cboUsuario->currentText(); }

void TfrmTrocaSenha::avisa(const QString& texto, QWidget* controle)
{
    // The focus moves only after the message is closed, so the user lands on the field to correct.
    Dialogs::message(TMsgIcon::Warning, kCaption, texto, mbOK);
    if (controle) controle->setFocus(Qt::OtherFocusReason);
}

bool TfrmTrocaSenha::SenhaConfere(const QString& guardada, const QString& digitada)
{
    // A user without a stored password matches nothing, not even an empty entry.
    if (guardada.isEmpty()) return false;
    if (PasswordHash::isHash(guardada)) return PasswordHash::verify(guardada, digitada);
    return guardada.toUpper() == digitada.toUpper();
}

void TfrmTrocaSenha::btnGravarClick()
{
    // From here on, the early returns leave the window open for another try, while a save or a
    // reported error ends in btnFecharClick.
    if (SomenteLeitura) return;
    // 2.
    if (edtNovaSenha->text().trimmed().isEmpty()) {
        avisa(QStringLiteral("Informe a nova senha"), edtNovaSenha);
        return;
    }
    // Compared exactly, upper and lower case and spaces included. The trim above serves only to
    // refuse a blank password; what is saved keeps its spaces.
    if (edtRepeticao->text() != edtNovaSenha->text()) {
        avisa(QStringLiteral("Nova senha e Repetição não conferem"), edtRepeticao);
        return;
    }
    if (UsuarioEscolhido.isEmpty()) return;
    try {
        // Thrown inside the try, so a missing connection is reported in the same error box as a
        // failed statement.
        if (!dmConexao) throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta."));
        DbConnection& con = dmConexao->SQLConexao;
        if (!administrador()) {
            const QString guardada =
                con.selectValue(QStringLiteral("select pwd from usuarios where username = ?"), {UsuarioEscolhido}).toString();
            if (!SenhaConfere(guardada, edtSenhaAntiga->text())) {
                avisa(QStringLiteral("Senha antiga do usuario não confere"), edtSenhaAntiga);
                return;
            }
        }
        // Started only after the old password was accepted, so no transaction is open while a
        // warning waits for the user.
        auto tr = con.startTransaction();
        const int linhas = tr->execute(QStringLiteral("update usuarios set pwd = ? where username = ?"),
                                       {PasswordHash::hash(edtNovaSenha->text()), UsuarioEscolhido});
        // A login that is gone changed nothing: that is no success.
        if (linhas == 0) throw DbError(QStringLiteral("Usuário ") + UsuarioEscolhido + QStringLiteral(" não encontrado."));
        // Reached only when a row was updated; the success message comes after the commit, so it
        // is not shown for a change that failed to commit.
        tr->commit();
        Dialogs::message(TMsgIcon::Information, kCaption, QStringLiteral("Senha alterada com sucesso!"), mbOK);
    } catch (const DbError& e) {
        Dialogs::message(TMsgIcon::Error, kCaption, QStringLiteral("Erro ao alterar a Senha.") + QStringLiteral("\r\n") + e.message(),
                         mbOK);
    } catch (const std::exception& e) {
        Dialogs::message(TMsgIcon::Error, kCaption,
                         QStringLiteral("Erro ao alterar a Senha.") + QStringLiteral("\r\n") + QString::fromUtf8(e.what()), mbOK);
    }
    btnFecharClick();
}

void TfrmTrocaSenha::btnFecharClick()
{
    // Inside an MDI area the frame around this window is what has to close; it closes the window
    // within it as well.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}
