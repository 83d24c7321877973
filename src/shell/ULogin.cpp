/*
 * Runs a modal login dialogue from the typed user name to a filled session in dmGeral and
 * dmConexao. Leaving the name field looks the user up, loads the stored password value and fills
 * the unit and warehouse boxes; the login button then checks the password and runs the numbered
 * steps in order, setting m_logado only at the very end. The look-up must have completed for the
 * name now in the field before a password is compared, and m_usuarioConferido carries that fact
 * between the two halves. Closing in any other way leaves Cancelado set, and Executa turns both
 * flags into its result. Failed applies of the two client datasets are parked in member pointers
 * by callbacks, so that the code that called ApplyUpdates can decide whether to retry, skip or
 * throw.
 */
#include "ULogin.h"

#include "ClassRegistry.h"
#include "fFuncao.h"
#include "IniFile.h"
#include "PasswordHash.h"
#include "UConfig_Grava.h"
#include "UConfigSistema.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "ULogar.h"
#include "UPrincipal.h"

#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QSysInfo>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmLogin);

namespace {

DbConnection& conexao()
{
    // Callers get an open connection or a DbError, so none of them tests for a missing data module
    // or a closed connection itself.
    if (!dmConexao || !dmConexao->SQLConexao.isOpen())
        throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta."));
    return dmConexao->SQLConexao;
}

// Codes of the first column as "1,2,3," (whole numbers only).
QString listaCodigos(const QVector<QVariantList>& linhas)
{
    QString lista;
    for (const QVariantList& l : linhas) {
        bool ok = false;
        // The result is joined into SQL text instead of being bound, so a value that is not a
        // whole number, or is NULL, is left out. Rows 4, NULL and 7 give "4,7,"; no usable row
        // gives an empty string.
        const qint64 cod = l.value(0).toLongLong(&ok);
        if (ok && !l.value(0).isNull()) lista += QString::number(cod) + QLatin1Char(',');
    }
    return lista;
}

// "[01] - NAME": codes below 10 padded to two digits, longer ones whole.
QString itemLista(const QVariant& codigo, const QVariant& nome)
{
    return QLatin1Char('[') + codigo.toString().trimmed().rightJustified(2, QLatin1Char('0')) + QStringLiteral("] - ")
        + nome.toString().trimmed();
}

// The plain user role holds the code, which is what findData searches by default; this second role
// holds the bare name, so neither has to be cut out of the "[07] - NAME" label.
constexpr int kPapelNome = Qt::UserRole + 1;   // item's name as the list shows it

QString pastaPrograma() { return TdmConexao::PastaPrograma(); }

} // namespace

// Builds the controls and wires the handlers without touching the database: the datasets receive
// their connection only in CarregaIconesAtalho and RegistraConexao, so the window can be created
// before a connection is open.
TfrmLogin::TfrmLogin(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login - Morvexa"));
    FormStyle = fsNormal;
    Position = poScreenCenter;
    BorderIcons = 0;
    KeyPreview = true;
    // Fixed single border, no border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // Heading: white, padlock and "Efetuar Login...".
    auto* cabecalho = new QWidget(this);
    cabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    cabecalho->setAutoFillBackground(true);
    QPalette pal = cabecalho->palette();
    pal.setColor(QPalette::Window, Qt::white);
    cabecalho->setPalette(pal);
    imgCadeado = new QLabel(cabecalho);
    imgCadeado->setObjectName(QStringLiteral("imgCadeado"));
    imgCadeado->setPixmap(style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(32, 32));
    lblEfetuarLogin = new QLabel(QStringLiteral("Efetuar Login..."), cabecalho);
    lblEfetuarLogin->setObjectName(QStringLiteral("lblEfetuarLogin"));
    QFont negrito = lblEfetuarLogin->font();
    negrito.setBold(true);
    negrito.setPixelSize(16);
    lblEfetuarLogin->setFont(negrito);
    auto* layCab = new QHBoxLayout(cabecalho);
    layCab->addWidget(imgCadeado);
    layCab->addWidget(lblEfetuarLogin, 1);

    lblUsuario = new QLabel(QStringLiteral("&Usuário:"), this);
    edtUsuario = new QLineEdit(this);
    edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
    edtUsuario->setMaxLength(50);
    lblUsuario->setBuddy(edtUsuario);
    lblSenha = new QLabel(QStringLiteral("&Senha:"), this);
    edtSenha = new QLineEdit(this);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    lblSenha->setBuddy(edtSenha);
    lblUPS = new QLabel(QStringLiteral("U&PS:"), this);
    cboxUPS = new QComboBox(this);
    cboxUPS->setObjectName(QStringLiteral("cboxUPS"));
    cboxUPS->setMaxVisibleItems(12);
    lblUPS->setBuddy(cboxUPS);
    lblAlmox = new QLabel(QStringLiteral("&Almoxarifado:"), this);
    cboxAlmox = new QComboBox(this);
    cboxAlmox->setObjectName(QStringLiteral("cboxAlmox"));
    cboxAlmox->setMaxVisibleItems(12);
    lblAlmox->setBuddy(cboxAlmox);
    btnEntrar = new QPushButton(QStringLiteral("Entrar"), this);
    btnEntrar->setObjectName(QStringLiteral("btnEntrar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    for (QPushButton* b : {btnEntrar, btnFechar}) {
        // With auto-default off, Qt does not press a button by itself when Enter is hit in a
        // dialogue; Enter stays with FormKeyPress and edtSenhaKeyDown.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::StrongFocus);
    }
    dbimgAtalho = new QLabel(this);
    dbimgAtalho->setObjectName(QStringLiteral("dbimgAtalho"));
    dbimgAtalho->hide();

    // Kept as designed (Tag 1): the base form does not wire them.
    cdsConecta = new TClientDataSet(this, QStringLiteral("cdsConecta"));
    cdsConecta->Tag = 1;
    cdsConecta->UpdateTableName = QStringLiteral("CONECTA");
    cdsAtalho = new TClientDataSet(this, QStringLiteral("cdsAtalho"));
    cdsAtalho->Tag = 1;
    cdsAtalho->CommandText = QStringLiteral("Select a.cod, a.icone, a.abrev, a.dica, a.form, a.nivel \r\n"
                                            "  from atalho a  order by a.nivel, a.form;");
    cdsAtalho->UpdateTableName = QStringLiteral("ATALHO");

    auto* grade = new QGridLayout;
    grade->addWidget(lblUsuario, 0, 0);
    grade->addWidget(edtUsuario, 0, 1);
    grade->addWidget(lblSenha, 1, 0);
    grade->addWidget(edtSenha, 1, 1);
    grade->addWidget(lblUPS, 2, 0);
    grade->addWidget(cboxUPS, 2, 1);
    grade->addWidget(lblAlmox, 3, 0);
    grade->addWidget(cboxAlmox, 3, 1);
    grade->setColumnStretch(1, 1);
    auto* botoes = linhaDeBotoes({btnEntrar, btnFechar});
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 8);
    lay->addWidget(cabecalho);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(12, 4, 12, 0);
    corpo->addLayout(grade);
    corpo->addStretch();
    corpo->addLayout(botoes);
    lay->addLayout(corpo);
    lay->addWidget(dbimgAtalho);
    setFixedSize(380, 242);

    // The name comes first because leaving it is what fills the two boxes further down the order.
    setTabOrder(edtUsuario, edtSenha);
    setTabOrder(edtSenha, cboxUPS);
    setTabOrder(cboxUPS, cboxAlmox);
    setTabOrder(cboxAlmox, btnEntrar);
    setTabOrder(btnEntrar, btnFechar);

    // Typing in the user field is forced to upper case.
    connect(edtUsuario, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString u = t.toUpper();
        // Text already in upper case is left alone, which keeps the cursor and selection as they
        // are. The setText below emits textChanged but not textEdited, so this handler does not
        // call itself.
        if (u == t) return;
        // setText moves the cursor to the end; without restoring it, a letter typed in the middle
        // of a name would throw the user out of place.
        const int pos = edtUsuario->cursorPosition();
        edtUsuario->setText(u);
        edtUsuario->setCursorPosition(pos);
    });
    // The focus events of this field arrive through eventFilter, which calls edtUsuarioEnter and
    // edtUsuarioExit.
    edtUsuario->installEventFilter(this);
    connect(btnEntrar, &QPushButton::clicked, this, &TfrmLogin::btnEntrarClick);
    // A name typed again is looked up again on leaving.
    connect(edtUsuario, &QLineEdit::textEdited, this, [this] { m_usuarioVisto.clear(); });
    connect(btnFechar, &QPushButton::clicked, this, &TfrmLogin::btnFecharClick);
    // A failed apply reaches RegistraConexao, which retries under the next code.
    cdsConecta->OnReconcileError = [this](TClientDataSet&, const DbError& e, TUpdateKind, const TDeltaRecord&) {
        // The error is copied because ApplyUpdates reports only a count, and the caller needs the
        // kind of error to choose between a retry and a throw.
        m_erroConecta = std::make_unique<DbError>(e);
    };
    cdsConecta->BeforeUpdateRecord = [this](TClientDataSet& ds, DbTransaction& tr, const TDeltaRecord& d, bool& aplicado) {
        dspConectaBeforeUpdateRecord(ds, tr, d, aplicado);
    };
    // A failed apply reaches CarregaIcone, which leaves a row another
    // workstation is filling at the same moment.
    cdsAtalho->OnReconcileError = [this](TClientDataSet&, const DbError& e, TUpdateKind, const TDeltaRecord&) {
        m_erroAtalho = std::make_unique<DbError>(e);
    };
}

TfrmLogin::~TfrmLogin() = default;

bool TfrmLogin::Executa(QWidget* owner)
{
    auto* login = new TfrmLogin(owner);
    // The guarded pointer becomes null if the window is destroyed while it is shown, for instance
    // together with its owner; the flags may then no longer be read and the login counts as not
    // done.
    QPointer<TfrmLogin> janela = login;
    TFuncaoConfig::MostraModal(login);
    if (!janela) return false;
    // Read before the delete below, since both flags live in the window.
    const bool entrou = !janela->Cancelado && janela->m_logado;
    delete janela.data();
    return entrou;
}

// ---------------------------------------------------------------- keys and showing

void TfrmLogin::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    setFixedHeight(242);
    // Both flags start afresh at each showing, so a result from an earlier showing cannot count
    // for this one.
    Cancelado = false;
    m_logado = false;
    if (!edtUsuario->hasFocus()) edtUsuario->setFocus(Qt::OtherFocusReason);
}

void TfrmLogin::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    // The control's own key handler runs after the form's (key preview).
    if (Key == Qt::Key_Escape) {
        Key = 0;
        // Esc takes the same way out as the close button, so Cancelado is set in both cases.
        btnFecharClick();
        return;
    }
    // Alt+F4 is consumed here and does not close the window.
    if (Key == Qt::Key_F4 && (Shift & Qt::AltModifier)) {
        Key = 0;
        return;
    }
    // Reached only for keys not handled above; the key is passed by reference so that the handler
    // can consume it.
    if (Sender == edtSenha) edtSenhaKeyDown(Key);
}

void TfrmLogin::FormKeyPress(QObject* Sender, QChar& Key)
{
    // Enter moves to the next control (memos excepted) and is consumed.
    TfrmCustomBase::FormKeyPress(Sender, Key);
}

void TfrmLogin::edtSenhaKeyDown(int& Key)
{
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter) return;
    // Consumed: a refused password keeps the focus in the field.
    Key = 0;
    // Goes through the button's click and not straight to btnEntrarClick, so a disabled button
    // also blocks Enter.
    btnEntrar->click();
}

void TfrmLogin::edtUsuarioEnter()
{
    if (dmGeral) dmGeral->MaquinaDesenvolvedor = TFuncaoConfig::MaquinaDesenvolvimento();
    // The name is filled in only under a debugger and only into an empty field, so a name already
    // typed is kept. The password must still be entered.
    if (TFuncaoGeral::DebuggerAtivo() && edtUsuario->text().isEmpty()) edtUsuario->setText(QStringLiteral("MASTER"));
}

bool TfrmLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtUsuario) {
        if (event->type() == QEvent::FocusIn) {
            edtUsuarioEnter();
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving for another window (a message box, another program) is no exit; nor is
            // leaving again with the name already looked up (a refusal's box moves the focus
            // itself and must not come back for the same name).
            if (SaidaReal(event) && isVisible() && edtUsuario->text() != m_usuarioVisto) edtUsuarioExit();
        }
    }
    // The event goes on to the base class even after being acted on, because the line edit needs
    // its own focus events to draw the cursor and accept input.
    return TfrmCustomBase::eventFilter(watched, event);
}

// ---------------------------------------------------------------- user look-up

void TfrmLogin::limpaListas()
{
    // An emptied box has the current index -1, which btnEntrarClick refuses for the unit and
    // treats as no warehouse.
    cboxUPS->clear();
    cboxAlmox->clear();
}

void TfrmLogin::esqueceUsuario()
{
    // Nothing of an earlier look-up may serve the name now typed.
    SenhaUsuario.clear();
    // An empty checked name is what makes btnEntrarClick run the look-up again instead of
    // comparing a password with nothing loaded.
    m_usuarioConferido.clear();
    m_unidadePadrao.clear();
    m_almoxPadrao.clear();
    m_tipoAlmox.clear();
}

// Looks up the name in the field and loads what the login needs: password value, defaults,
// permitted codes and the two boxes. It can stop at several points, also when the focus has gone
// to the close button, and then leaves m_usuarioConferido empty. It is called when the field loses
// the focus and by btnEntrarClick.
void TfrmLogin::edtUsuarioExit()
{
    // The message boxes and setFocus calls below move the focus and may raise the field's
    // focus-out again while this call still runs; the nested call returns at once.
    if (m_saindo) return;
    m_saindo = true;
    // The destructor lowers the flag on each return and also when a database call throws. A flag
    // left raised would block every later look-up in this window.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{m_saindo};

    const QString usuario = edtUsuario->text();
    esqueceUsuario();
    // Noted before the query, so that a refused name counts as seen too and its message does not
    // come up again when the focus moves. Typing in the field clears it.
    m_usuarioVisto = usuario;
    // 1.
    if (usuario.isEmpty()) {
        limpaListas();
        return;
    }
    // 2.
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("Select codigo, ativo, pwd, Unid_Cod, Almox_Cod, Tipo_Almox, nivel from usuarios"
                                              " where username = ?"),
                               {usuario})
        == 0) {
        limpaListas();
        TFuncaoGeral::Mensagem(QStringLiteral("Atenção.: Usuário Inexistente !!!"), edtUsuario);
        return;
    }
    // AbreSQL1 returned rows, and the user found is read through this shared dataset.
    TClientDataSet* u = dmGeral->SDS1;
    // 3.
    if (QApplication::focusWidget() == btnFechar) return;
    // 4.
    const TField* ativo = u->FieldByName(QStringLiteral("ATIVO"));
    // A NULL counts as inactive, just like 0.
    if (ativo->IsNull() || ativo->AsInteger() == 0) {
        limpaListas();
        TFuncaoGeral::Mensagem(QStringLiteral("Atenção.: Este usuário está Inativo !!!"), edtUsuario);
        return;
    }
    // 5.
    const QString codigo = u->FieldByName(QStringLiteral("CODIGO"))->AsString().trimmed();
    m_unidadePadrao = u->FieldByName(QStringLiteral("UNID_COD"))->AsString().trimmed();
    m_almoxPadrao = u->FieldByName(QStringLiteral("ALMOX_COD"))->AsString().trimmed();
    m_tipoAlmox = u->FieldByName(QStringLiteral("TIPO_ALMOX"))->AsString().trimmed().toUpper();
    // Set before the password is checked because senhaConfere needs the code to store a new hash,
    // and the later login steps read it from here too.
    dmGeral->CodigoUsuario = codigo;
    dmGeral->Administrador = u->FieldByName(QStringLiteral("NIVEL"))->AsString().trimmed().toUpper() == QLatin1String("S");
    const QString senha = u->FieldByName(QStringLiteral("PWD"))->AsString();
    const qint64 cod = codigo.toLongLong();
    // The user with code 1 gets every active unit, every warehouse and every active professional,
    // whatever is assigned to it.
    const bool master = codigo == QLatin1String("1");
    // For other users, the setting "N" lifts the restriction to assigned units and warehouses; it
    // does not affect professionals or medicine classes. For code 1 the setting is not even read.
    const bool todos = master || TFuncaoConfig::LeConfigAux(QStringLiteral("Login_UPS_Almox"), QStringLiteral("F")) == QLatin1String("N");
    DbConnection& c = conexao();

    // 6. Units.
    const QVector<QVariantList> unidades = todos
        ? c.select(QStringLiteral("Select cod as ups from ups where ativo = 'S'"))
        : c.select(QStringLiteral("Select ups from usuariosups uu join ups u on (uu.ups = u.cod) where usuarios = ?"
                                  " and u.ativo = 'S'"),
                   {cod});
    // With unrestricted access an empty result does not stop the look-up; the unit box then stays
    // empty and btnEntrarClick refuses the login for lack of a unit.
    if (unidades.isEmpty() && !todos) {
        // No unit of an earlier user may stay on offer.
        limpaListas();
        // Inactive only when the user has units and none is active; a user without any unit is told so.
        const bool temUnidade =
            c.selectValue(QStringLiteral("Select count(*) from usuariosups where usuarios = ?"), {cod}).toInt() > 0;
        TFuncaoGeral::Mensagem(temUnidade ? QStringLiteral("Atenção.: A UPS do usuário esta inativa.")
                                          : QStringLiteral("Atenção.: Nenhuma UPS liberada para o usuário."),
                               edtUsuario);
        return;
    }
    // 7.
    dmConexao->UnidadesPermitidas = TFuncaoGeral::ListaEntreParenteses(listaCodigos(unidades));
    cboxUPS->clear();
    if (!dmConexao->UnidadesPermitidas.isEmpty()) {
        for (const QVariantList& l :
             c.select(QStringLiteral("Select cod, nfan from ups where cod in ") + dmConexao->UnidadesPermitidas
                      + QStringLiteral(" order by nfan"))) {
            cboxUPS->addItem(itemLista(l.value(0), l.value(1)), l.value(0).toString().trimmed());
            cboxUPS->setItemData(cboxUPS->count() - 1, l.value(1).toString().trimmed(), kPapelNome);
        }
        // findData gives -1 when the stored default is blank, inactive or no longer permitted; the
        // first unit by name is chosen then. With a default of 12 and only units 3 and 8 on offer,
        // index 0 is taken.
        const int i = cboxUPS->findData(m_unidadePadrao);
        cboxUPS->setCurrentIndex(i >= 0 ? i : 0);
    }

    // 8. Warehouses.
    const QVector<QVariantList> almox = todos
        ? c.select(QStringLiteral("select codi_almoxarifado as almoxarifados from almoxarifados"))
        : c.select(QStringLiteral("select almoxarifados from usuariosalmo where usuarios = ?"), {cod});
    dmConexao->AlmoxarifadosPermitidos = TFuncaoGeral::ListaEntreParenteses(listaCodigos(almox));
    cboxAlmox->clear();
    // Must stay the first entry: the code below and btnEntrarClick rely on index 0 meaning no
    // warehouse and anything above 0 meaning a real one.
    cboxAlmox->addItem(QStringLiteral("Nenhum"), QString());
    if (!dmConexao->AlmoxarifadosPermitidos.isEmpty()) {
        for (const QVariantList& l :
             c.select(QStringLiteral("select codi_almoxarifado, nome_almoxarifado, Tipo from almoxarifados where "
                                     "codi_almoxarifado in ")
                      + dmConexao->AlmoxarifadosPermitidos + QStringLiteral(" order by nome_almoxarifado"))) {
            const QString tipo = l.value(2).toString().trimmed().toUpper();
            // Only the opposite pairs are left out: a user of type D does not see T warehouses,
            // nor a user of type T the D ones. A blank or other type on either side hides nothing.
            // The filter narrows the box alone; AlmoxarifadosPermitidos keeps the full list.
            if ((tipo == QLatin1String("T") && m_tipoAlmox == QLatin1String("D"))
                || (tipo == QLatin1String("D") && m_tipoAlmox == QLatin1String("T")))
                continue;
            cboxAlmox->addItem(itemLista(l.value(0), l.value(1)), l.value(0).toString().trimmed());
            cboxAlmox->setItemData(cboxAlmox->count() - 1, l.value(1).toString().trimmed(), kPapelNome);
        }
    }
    // Both "not found" (-1) and a blank default end on index 0, so a stored warehouse that is no
    // longer offered falls back to "Nenhum" and not to some other warehouse.
    const int a = m_almoxPadrao.isEmpty() ? -1 : cboxAlmox->findData(m_almoxPadrao);
    cboxAlmox->setCurrentIndex(a > 0 ? a : 0);

    // 9. Professionals.
    dmConexao->ProfissionaisPermitidos = TFuncaoGeral::ListaEntreParenteses(listaCodigos(
        master ? c.select(QStringLiteral("Select Cod as Funcionario from Funcionarios where Ativo = ?"), {QStringLiteral("S")})
               : c.select(QStringLiteral("Select Funcionario from UsuariosFunc where Usuario = ?"), {cod})));
    // 10. Medicine classes.
    dmConexao->ClassesPermitidas = TFuncaoGeral::ListaEntreParenteses(
        listaCodigos(c.select(QStringLiteral("Select classmed_cod from usuariosclasse where usuarios = ?"), {cod})));

    // These two are set last, once all queries have succeeded. An early return or an exception
    // above leaves the name unchecked, and no password can be accepted for it.
    SenhaUsuario = senha;
    m_usuarioConferido = usuario;
    // 11.
    edtSenha->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- login

bool TfrmLogin::senhaConfere()
{
    const QString digitada = edtSenha->text();
    // A stored hash is verified against the text exactly as typed; only the old clear form below
    // ignores case, and an empty clear value is refused.
    if (PasswordHash::isHash(SenhaUsuario)) return PasswordHash::verify(SenhaUsuario, digitada);
    // An old clear password: compared in upper case, then kept as its hash.
    if (SenhaUsuario.isEmpty() || SenhaUsuario.toUpper() != digitada.toUpper()) return false;
    // The hash is made from the typed text, not from the stored one: with "ABC" stored and "abc"
    // typed, the hash of "abc" is kept.
    const QString hash = PasswordHash::hash(digitada);
    TFuncaoConfig::ExecutaComando(QStringLiteral("Update Usuarios set Pwd = ? Where Codigo = ?"), true,
                                  {hash, dmGeral->CodigoUsuario.toLongLong()});
    // Keeps the member in step with the table, so a further attempt in this same window, for
    // example after a missing unit, takes the hash branch.
    SenhaUsuario = hash;
    return true;
}

void TfrmLogin::atualizaDataPrograma()
{
    // The program's date is the last-modified day of its executable, so copying or replacing the
    // file can change it.
    const QDate programa = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
    const QVariant v = conexao().selectValue(QStringLiteral("Select DtUltExport from config"));
    const QDate ultima = v.toDate();
    // A missing or older stored date is raised to that of this program. If the table holds the 5th
    // and the file is of the 12th, the 12th is written; the other way round the user is only told
    // and the login goes on; equal dates do nothing.
    if (!ultima.isValid() || ultima < programa) {
        TFuncaoConfig::ExecutaComando(QStringLiteral("Update Config set DtUltExport = ")
                                          + TFuncaoGeral::DataSQL(programa.toString(QStringLiteral("dd/MM/yyyy"))),
                                      true);
    } else if (ultima > programa) {
        TFuncaoGeral::Mensagem(QStringLiteral("A Data do Programa mais atual é ") + ultima.toString(QStringLiteral("dd/MM/yyyy")));
    }
}

TfrmLogin::TComando TfrmLogin::ComandoPadraoUsuario(const QString& Usuario, const QString& Unidade,
                                                   const QString& Almoxarifado)
{
    // An empty code would become 0 through toLongLong and overwrite the stored warehouse, so that
    // column is left out of the statement. The values must keep the order of the question marks,
    // with the user's code last.
    if (Almoxarifado.isEmpty())
        return {QStringLiteral("Update Usuarios set Unid_Cod = ? Where Codigo = ?"), {Unidade.toLongLong(), Usuario.toLongLong()}};
    return {QStringLiteral("Update Usuarios set Unid_Cod = ?, Almox_Cod = ? Where Codigo = ?"),
            {Unidade.toLongLong(), Almoxarifado.toLongLong(), Usuario.toLongLong()}};
}

// Checks the input, then the password, then the unit, and only after that writes to the database
// beyond a possible password hash. A refusal returns with the window still open; an exception in a
// later step leaves m_logado false.
void TfrmLogin::btnEntrarClick()
{
    // 1.
    if (edtUsuario->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Insira o nome do usuário"), edtUsuario);
        return;
    }
    if (edtSenha->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Insira a Senha de Acesso"), edtSenha);
        return;
    }
    // The password is checked against the user now in the field, never one looked up before.
    if (m_usuarioConferido.isEmpty() || m_usuarioConferido != edtUsuario->text()) {
        // Needed when the last look-up was refused, cut short or made for another name; it is
        // called directly because the focus may not leave the field again.
        edtUsuarioExit();
        // The look-up reports its own refusals, so a name still unchecked ends the attempt here
        // without a second message.
        if (m_usuarioConferido.isEmpty() || m_usuarioConferido != edtUsuario->text()) return;
    }
    // 2.
    if (!senhaConfere()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Senha inválida"), edtSenha);
        edtSenha->selectAll();
        return;
    }
    // 3.
    dmConexao->NomeUsuario = edtUsuario->text();
    // 4. The unit is kept by its code; the name is only what the list shows.
    const int iu = cboxUPS->currentIndex();
    const QString nomeUnidade = iu >= 0 ? cboxUPS->itemData(iu, kPapelNome).toString().left(50) : QString();
    // A unit without a name is refused just like no selection, as NomeUnidade must not stay blank
    // in the session.
    if (iu < 0 || nomeUnidade.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("UPS deve ser informada"), cboxUPS);
        return;
    }
    const QString codUnidade = cboxUPS->itemData(iu).toString();
    dmConexao->NomeUnidade = nomeUnidade;
    dmConexao->CodigoUnidade = codUnidade;
    dmConexao->CNESUnidade =
        conexao().selectValue(QStringLiteral("select codcnes from ups where cod = ?"), {codUnidade.toLongLong()}).toString().trimmed();
    // 5.
    dmConexao->CodigoAlmoxarifado.clear();
    // Both warehouse fields are emptied first, because dmConexao is shared and outlives this
    // window: with "Nenhum" chosen, the warehouse of an earlier login would otherwise remain.
    dmConexao->NomeAlmoxarifado.clear();
    const int ia = cboxAlmox->currentIndex();
    if (ia > 0) {
        dmConexao->CodigoAlmoxarifado = cboxAlmox->itemData(ia).toString();
        dmConexao->NomeAlmoxarifado = cboxAlmox->itemData(ia, kPapelNome).toString().left(50);
    }
    // 6.
    const TComando padrao = ComandoPadraoUsuario(dmGeral->CodigoUsuario, codUnidade, dmConexao->CodigoAlmoxarifado);
    TFuncaoConfig::ExecutaComando(padrao.first, true, padrao.second);
    // 7.
    atualizaDataPrograma();
    // 8.
    SemeiaParametrosFlag();
    SemeiaParametrosDias();
    SemeiaParametrosValor();
    SemeiaConfigUsuarios();
    // 9.
    CarregaIconesAtalho();
    // 10. The main window's set-up (none for a login without it).
    if (F_Halvero) F_Halvero->ConfiguraSessao();
    // 11.
    MigraImpressora();
    // 12.
    RegistraConexao();
    // 13.
    dmConexao->DefineContextoSessao();
    // 14.
    dmConexao->AbreCboEsus();
    // 15.
    m_logado = true;
    // m_logado is already true when close runs; closeEvent would otherwise mark the finished login
    // as cancelled.
    Cancelado = false;
    close();
}

void TfrmLogin::btnFecharClick()
{
    Cancelado = true;
    close();
}

void TfrmLogin::closeEvent(QCloseEvent* event)
{
    // However the window is left, only a finished login counts.
    if (!m_logado) Cancelado = true;
    TfrmCustomBase::closeEvent(event);
}

// ---------------------------------------------------------------- steps of the login

void TfrmLogin::CarregaIconesAtalho()
{
    // The first name of each pair is compared with ATALHO.FORM, the second is the picture's file
    // name in the Icones folder without its extension. The comparison is exact, including case.
    static const char* const pares[][2] = {
        {"Pacientes1", "Coracao1"},      {"Cadastro3", "Profissional"}, {"Cadastro1", "Pilula1"},
        {"SadasFennick1", "Pilula2"},    {"Recepo2", "Estetoscopio"},   {"Estabelecimentos1", "Vigilancia"},
        {"Sair1", "Sair"},               {"Agendar1", "Calendario"},    {"Agendar3", "Agenda"},
        {"Passageiro2", "Ambulancia2"},
    };
    // The connection is fetched here and not in the constructor because conexao throws while the
    // database is not open.
    cdsAtalho->SetConnection(&conexao());
    cdsAtalho->Close();
    cdsAtalho->Open();
    for (const auto& p : pares) CarregaIcone(QString::fromLatin1(p[0]), QString::fromLatin1(p[1]));
    cdsAtalho->Close();
}

void TfrmLogin::CarregaIcone(const QString& NomeMenu, const QString& NomeImagem)
{
    // Works on the rows CarregaIconesAtalho has opened; called on a closed dataset it does
    // nothing.
    if (!cdsAtalho->Active()) return;
    QByteArray bitmap;
    bool lido = false;
    for (int r = 0; r < cdsAtalho->RecordCount(); ++r) {
        // The loop counts from 0 while record numbers start at 1.
        cdsAtalho->SetRecNo(r + 1);
        if (cdsAtalho->FieldByName(QStringLiteral("FORM"))->AsString() != NomeMenu) continue;
        TField* icone = cdsAtalho->FieldByName(QStringLiteral("ICONE"));
        // A row that already has a picture is kept, so after the first successful fill later
        // logins write nothing for it.
        if (!icone->IsNull() && !icone->Value().toByteArray().isEmpty()) continue;
        // The file is read only when a row needs it, and once for all rows with the same form
        // name.
        if (!lido) {
            lido = true;
            // A missing or unreadable picture leaves the row as it is.
            QImage imagem;
            if (!imagem.load(QDir(pastaPrograma()).filePath(QStringLiteral("Icones/") + NomeImagem + QStringLiteral(".jpg")), "JPG"))
                return;
            QBuffer buf(&bitmap);
            buf.open(QIODevice::WriteOnly);
            // The JPG is turned into BMP bytes in memory, and these are what goes into the ICONE
            // column.
            if (!imagem.save(&buf, "BMP")) return;
        }
        cdsAtalho->Edit();
        icone->SetValue(bitmap);
        cdsAtalho->Post();
        // Cleared before each apply, so an error left by an earlier row is not taken for this one.
        m_erroAtalho.reset();
        if (cdsAtalho->ApplyUpdates(0) != 0) {
            const DbError e = m_erroAtalho ? *m_erroAtalho : DbError(QStringLiteral("Falha ao gravar a figura do atalho."));
            // Only an update conflict or a deadlock that is not a lock timeout is passed over;
            // each other error ends the login step. The refused edit is then dropped, since it
            // would otherwise be sent again with the next row's apply.
            if (!(e.isUpdateConflict() || e.isDeadlock()) || e.isLockTimeout()) throw e;
            // Another workstation gave the row its picture meanwhile.
            cdsAtalho->CancelUpdates();
            continue;
        }
        QPixmap p;
        if (p.loadFromData(bitmap, "BMP")) dbimgAtalho->setPixmap(p);
    }
}

void TfrmLogin::MigraImpressora()
{
    const qint64 usuario = dmGeral->CodigoUsuario.toLongLong();
    const QVector<QVariantList> linha = conexao().select(QStringLiteral("Select Imp_Porta from Usuarios where Codigo = ?"), {usuario});
    // A user who already has a port is left alone, so the values of the ini file are taken over
    // only while Imp_Porta is blank.
    if (linha.isEmpty() || !linha.first().value(0).toString().trimmed().isEmpty()) return;
    const QString arquivo = TfrmConfigSistema::ArquivoConfigIni();
    if (!QFileInfo::exists(arquivo)) return;
    const TIniFile ini(arquivo);
    QString impressora = ini.ReadString(QStringLiteral("Impressora"), QStringLiteral("Impressora"), QStringLiteral("0"));
    // The default given to ReadString serves a missing key; a key that is present but blank can
    // still come back empty and gets the same default here. The port below is handled alike.
    if (impressora.isEmpty()) impressora = QStringLiteral("0");
    QString porta = ini.ReadString(QStringLiteral("Impressora"), QStringLiteral("Porta"), QStringLiteral("LPT1"));
    if (porta.isEmpty()) porta = QStringLiteral("LPT1");
    const int almox = ini.ReadInteger(QStringLiteral("codigos"), QStringLiteral("Almoxarifado"), 1);
    const int vias = ini.ReadInteger(QStringLiteral("Impressora"), QStringLiteral("DuasVias"), 0);
    // The model is cut to 1 character and the port to 20 before they are stored.
    TFuncaoConfig::ExecutaComando(QStringLiteral("Update Usuarios  set Imp_Modelo = ?, Imp_Porta = ?, almox_cod = ?, "
                                                 "Imp_Vias = ? Where Codigo = ?"),
                                  true, {impressora.left(1), porta.left(20), almox, vias, usuario});
}

void TfrmLogin::dspConectaBeforeUpdateRecord(TClientDataSet& DataSet, DbTransaction& Transacao, const TDeltaRecord& Delta,
                                             bool& Aplicado)
{
    // Clean-up by key: a row another workstation removed meanwhile is no
    // error, also when it was removing it at this very moment (the delete
    // then waits for its commit and is refused).
    if (Delta.Kind != TUpdateKind::ukDelete) return;
    // The key comes from the old values, which identify the row as it was read from the table.
    const TField* codigo = DataSet.FieldByName(QStringLiteral("CODIGO"));
    const QVariant chave = Delta.OldValues.value(codigo->Index());
    try {
        // A delete that matches no row is no error, which covers a row already removed elsewhere.
        Transacao.execute(QStringLiteral("DELETE FROM CONECTA WHERE CODIGO = ?"), {chave});
    } catch (const DbError&) {
        // After a failed delete the row is looked for: if it is gone, the aim is reached and the
        // error is dropped; if it is still there, the original error goes on.
        if (!Transacao.select(QStringLiteral("SELECT CODIGO FROM CONECTA WHERE CODIGO = ?"), {chave}).isEmpty()) throw;
    }
    Aplicado = true;
}

// Removes stale rows from CONECTA, adds one for this session and hands its code to the main
// window. Deletions and the new row wait in the dataset and are sent together by ApplyUpdates.
void TfrmLogin::RegistraConexao()
{
    // With the setting at "N" no row is written and CodigoConexao stays empty.
    if (TFuncaoConfig::LeConfigAux(QStringLiteral("Usuario_Conectado"), QStringLiteral("F")) == QLatin1String("N")) return;
    const QString usuario = edtUsuario->text();
    // 1.
    cdsConecta->SetConnection(&conexao());
    cdsConecta->Close();
    cdsConecta->CommandText = QStringLiteral("SELECT * FROM CONECTA");
    cdsConecta->Open();
    cdsConecta->SetKeyFields({QStringLiteral("CODIGO")});
    // 2.
    const QDateTime agora = QDateTime::currentDateTime();
    // Runs from the last row to the first, because a deletion shifts the numbers of the rows after
    // it.
    for (int r = cdsConecta->RecordCount(); r >= 1; --r) {
        cdsConecta->SetRecNo(r);
        const QDateTime dth = cdsConecta->FieldByName(QStringLiteral("DTH"))->AsDateTime();
        // Whole minutes, rounded down: 10859 seconds give 180 and do not pass the limit of 180,
        // while 10860 give 181 and do. A row without a valid time counts as 0 minutes and is kept.
        const qint64 minutos = dth.isValid() ? dth.secsTo(agora) / 60 : 0;
        // Rows older than 24 hours go whoever they belong to; this user's own go after 3 hours. A
        // younger row of the same user stays, so two sessions may stand side by side.
        if (minutos > 1440 || (minutos > 180 && cdsConecta->FieldByName(QStringLiteral("USUARIO"))->AsString() == usuario))
            cdsConecta->Delete();
    }
    // 3.
    int codigo = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("CONECTA"), QStringLiteral("CODIGO"));
    while (cdsConecta->Locate(QStringLiteral("CODIGO"), codigo)) ++codigo;
    cdsConecta->Append();
    cdsConecta->SetValue(QStringLiteral("CODIGO"), codigo);
    cdsConecta->SetValue(QStringLiteral("IP"), TfrmFuncoes::IPLocal(false));
    cdsConecta->SetValue(QStringLiteral("HOST"), QSysInfo::machineHostName());
    cdsConecta->SetValue(QStringLiteral("DTH"), agora);
    cdsConecta->SetValue(QStringLiteral("USUARIO"), usuario);
    cdsConecta->Post();
    // Taken after the deletions, so the number is still right when a retry or the log entry has to
    // return to the new row.
    const int linha = cdsConecta->RecNo();
    // Two workstations logging in at once may pick the same code: the
    // later one takes the next free code.
    for (int tentativa = 1;; ++tentativa) {
        m_erroConecta.reset();
        if (cdsConecta->ApplyUpdates(0) == 0) break;
        const DbError e = m_erroConecta ? *m_erroConecta : DbError(QStringLiteral("Falha ao registrar a conexão."));
        // Only a code already in use is worth another try, and the twentieth failed attempt gives
        // up, so the loop cannot run for ever.
        if (!e.isUniqueViolation() || tentativa >= 20) throw e;
        // Moves at least one code on, even if the table's next code has not changed: with 8
        // refused, a next code of 8 gives 9, and a next code of 12 gives 12.
        codigo = std::max(codigo + 1, TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("CONECTA"), QStringLiteral("CODIGO")));
        cdsConecta->SetRecNo(linha);
        cdsConecta->Edit();
        cdsConecta->SetValue(QStringLiteral("CODIGO"), codigo);
        cdsConecta->Post();
    }
    // Puts the cursor on the new row for LogarInclusao, which receives the dataset itself.
    cdsConecta->SetRecNo(linha);
    // 4.
    LogarInclusao(QString::number(codigo) + QStringLiteral(" - ") + usuario + QStringLiteral(" - ")
                      + agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                  QStringLiteral("Conecta"), cdsConecta);
    // 5.
    // The main window deletes the row at logoff and close.
    CodigoConexao = QString::number(codigo);
    // The main window needs its own copy because Executa deletes this window after the login;
    // without a main window the code stays only here.
    if (F_Halvero) F_Halvero->CodigoConexao = CodigoConexao;
    cdsConecta->Close();
}
