/*
 * Lets the user move the session to another permitted warehouse. Showing the form or focusing the
 * combo reloads the list from the database, keeping the current choice. OK runs ConfirmaTroca,
 * which validates, asks, closes the open MDI windows if there are some, and only then writes the
 * new warehouse to dmConexao, its session context and the main window's label. A refusal at an
 * earlier step leaves through Abort, which btnOkClick catches, so the dialog stays open and the
 * session is unchanged.
 */
#include "ufrmTrocaAlmox.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPrincipal.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmTrocaAlmox);

TfrmTrocaAlmox::TfrmTrocaAlmox(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmTrocaAlmox"));
    setWindowTitle(QStringLiteral("Troca de Almoxarifado"));
    FormStyle = fsStayOnTop;
    BorderIcons = biSystemMenu;
    GroupBox1 = componente<QGroupBox>(this, "GroupBox1");
    GroupBox1->setTitle(QStringLiteral(" Almoxarifados que o seu usuário pode acessar "));
    dblcAlmox = componente<QComboBox>(this, "dblcAlmox");
    auto* rot = rotulo(QStringLiteral("Almoxarifados"), dblcAlmox, this);
    auto* g = new QVBoxLayout(GroupBox1);
    g->addWidget(rot);
    g->addWidget(dblcAlmox);
    btnOk = botao<QPushButton>(this, "btnOk", QStringLiteral("OK"));
    BtnCancelar = botao<QPushButton>(this, "BtnCancelar", QStringLiteral("&Cancelar"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(GroupBox1);
    principal->addLayout(linhaDeBotoes({btnOk, BtnCancelar}));
    dblcAlmox->installEventFilter(this);
    connect(btnOk, &QPushButton::clicked, this, &TfrmTrocaAlmox::btnOkClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TfrmTrocaAlmox::BtnCancelarClick);
}

bool TfrmTrocaAlmox::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed: it still goes to the base class, so the combo takes the focus as
    // usual.
    if (watched == dblcAlmox && event->type() == QEvent::FocusIn) dblcAlmoxEnter();
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmTrocaAlmox::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // The list is filled before the focus is set. The focus event may load it again, which does no
    // harm because the selection is restored each time.
    dblcAlmoxEnter();
    dblcAlmox->setFocus(Qt::OtherFocusReason);
}

void TfrmTrocaAlmox::dblcAlmoxEnter() { CarregaAlmoxarifados(); }

// A warehouse is listed when it is linked to the user, is in the session's permitted list and has
// a compatible type. A null type counts as 'A', which fits both sides: a 'D' user sees 'D' and 'A'
// warehouses but not 'T', and a 'T' user sees no 'D'.
void TfrmTrocaAlmox::CarregaAlmoxarifados()
{
    const QString anterior = dblcAlmox->currentIndex() >= 0 ? dblcAlmox->currentData().toString() : QString();
    // Kept apart from the code because "Nenhum" also has an empty code. Without this flag, a combo
    // with nothing chosen would come back with "Nenhum" selected.
    const bool escolhido = dblcAlmox->currentIndex() >= 0;
    QString lista = dmConexao ? dmConexao->AlmoxarifadosPermitidos : QString();
    lista.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    const QString usuario = (dmConexao ? dmConexao->NomeUsuario : QString()).toUpper().left(50);
    // Signals are held back so that clearing and refilling do not look like choices made by the
    // user.
    dblcAlmox->blockSignals(true);
    dblcAlmox->clear();
    dblcAlmox->addItem(QStringLiteral("Nenhum"), QString());
    // Only the columns needed: the user's row is read without its password.
    const auto linhas = Conexao()->select(
        QStringLiteral("select a.CODI_ALMOXARIFADO, a.NOME_ALMOXARIFADO from USUARIOS u "
                       "join USUARIOSALMO ua on ua.USUARIOS = u.CODIGO "
                       "join ALMOXARIFADOS a on a.CODI_ALMOXARIFADO = ua.ALMOXARIFADOS "
                       "where upper(u.USERNAME) = ? and a.CODI_ALMOXARIFADO in (select out_int from f_retorna_lista(?)) "
                       "and not (coalesce(u.TIPO_ALMOX, 'A') = 'D' and coalesce(a.TIPO, 'A') = 'T') "
                       "and not (coalesce(u.TIPO_ALMOX, 'A') = 'T' and coalesce(a.TIPO, 'A') = 'D') "
                       "order by a.NOME_ALMOXARIFADO"),
        {usuario, lista.left(200)});
    for (const auto& l : linhas) dblcAlmox->addItem(l[1].toString(), l[0].toString());
    // If the earlier warehouse is no longer in the list, findData gives -1 and the combo is left
    // with no selection, which ValidaEscolha refuses.
    dblcAlmox->setCurrentIndex(escolhido ? dblcAlmox->findData(anterior) : -1);
    dblcAlmox->blockSignals(false);
}

void TfrmTrocaAlmox::ValidaEscolha()
{
    QString motivo;
    if (dblcAlmox->currentIndex() < 0)
        motivo = QStringLiteral("- Selecione um almoxarifado.");
    else if (dblcAlmox->currentData().toString() == (dmConexao ? dmConexao->CodigoAlmoxarifado : QString()))
        motivo = QStringLiteral("- Selecione um almoxarifado diferente do qual você está logado.");
    if (motivo.isEmpty()) return;
    Dialogs::message(TMsgIcon::Warning, QStringLiteral("Validação"),
                     QStringLiteral("Verifique as informações abaixo: \r\n\r\n") + motivo, mbOK);
    // Leaves by exception, so ConfirmaTroca goes no further and needs no result to test.
    Abort();
}

void TfrmTrocaAlmox::ConfirmaTroca()
{
    // 1.
    ValidaEscolha();
    // 2. 3.
    QMdiArea* area = F_Halvero ? F_Halvero->MDIArea() : nullptr;
    // Open windows may hold data of the old warehouse, so they are closed before the session
    // changes. This question then stands in for the plain confirmation below.
    if (area && !area->subWindowList().isEmpty()) {
        if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Confirmação"),
                             QStringLiteral("Para trocar de almoxarifado, é necessário fechar os formulários abertos.\r\n"
                                            "Deseja fecha-lo(s) agora ?"),
                             mbYes | mbNo, mbNo)
            != mbYes)
            Abort();
        FechaJanelasMDI(area);
    } else if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Confirmação"),
                                QStringLiteral("Confirma a troca de almoxarifado ?"), mbYes | mbNo)
               != mbYes) {
        Abort();
    }
    // 4.
    Confirmado = true;
    // Nothing in the session has been touched up to here; the steps above can still abort.
    const QString cod = dblcAlmox->currentData().toString();
    // "Nenhum" is a caption and not a warehouse name, so an empty code stores an empty name.
    const QString nome = cod.isEmpty() ? QString() : dblcAlmox->currentText();
    if (dmConexao) {
        dmConexao->CodigoAlmoxarifado = cod;
        dmConexao->NomeAlmoxarifado = nome;
        // The triggers read the session warehouse from the context variables.
        dmConexao->DefineContextoSessao();
    }
    // 5.
    if (F_Halvero && F_Halvero->lblLogin_Almox) {
        F_Halvero->lblLogin_Almox->setText(cod.isEmpty() ? QStringLiteral("Almoxarifado.: -")
                                                         : QStringLiteral("Almoxarifado.: ") + cod + QStringLiteral(" - ") + nome);
        F_Halvero->lblLogin_Almox->repaint();
    }
}

void TfrmTrocaAlmox::btnOkClick()
{
    try {
        ConfirmaTroca();
    } catch (const EAbort&) {
        return;
    }
    fechaJanela();
}

void TfrmTrocaAlmox::BtnCancelarClick() { fechaJanela(); }
