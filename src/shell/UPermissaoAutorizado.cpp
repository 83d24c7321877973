#include "UPermissaoAutorizado.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "ULayout.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmPermissaoAutorizado);

TfrmPermissaoAutorizado::TfrmPermissaoAutorizado(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmPermissaoAutorizado"));
    setWindowTitle(QStringLiteral("Autorizados"));
    FormStyle = fsNormal;
    Position = poDesigned;
    resize(400, 478);

    cdsAutorizados = new TClientDataSet(this, QStringLiteral("cdsAutorizados"));
    lblAcessam = new QLabel(QStringLiteral("Usuários que acessam"), this);
    lblMenu = new QLabel(this);
    lblMenu->setObjectName(QStringLiteral("lblMenu"));
    QFont negrito = lblMenu->font();
    negrito.setBold(true);
    lblMenu->setFont(negrito);
    dbgAutorizados = new QTableView(this);
    dbgAutorizados->setObjectName(QStringLiteral("dbgAutorizados"));
    dbgAutorizados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgAutorizados->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgAutorizados->verticalHeader()->hide();
    dbgAutorizados->horizontalHeader()->setStretchLastSection(true);
    auto* modelo = new TDataSetModel(cdsAutorizados, dbgAutorizados);
    modelo->SetColumns({QStringLiteral("NOME"), QStringLiteral("USERNAME")},
                       {QStringLiteral("Nome do Usuário"), QStringLiteral("Login")});
    dbgAutorizados->setModel(modelo);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));

    auto* rodape = linhaDeBotoes({btnFechar});
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(lblAcessam);
    lay->addWidget(lblMenu);
    lay->addWidget(dbgAutorizados, 1);
    lay->addLayout(rodape);

    connect(btnFechar, &QPushButton::clicked, this, &TfrmPermissaoAutorizado::btnFecharClick);
}

void TfrmPermissaoAutorizado::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    lblMenu->setText(CaptionMenu);
    // Users other than the administrator with no row or a read-only row.
    cdsAutorizados->Close();
    cdsAutorizados->CommandText = QStringLiteral(
        "Select u1.nome, u1.username from menusu m1  inner join usuarios u1 on u1.codigo = m1.codusu"
        " where u1.codigo > 1 and m1.permissao = 1 and m1.mmnome = ? union "
        " Select u2.nome, u2.username from usuarios u2  where u2.codigo > 1 and not exists "
        " (Select x.codusu from menusu x where x.mmnome = ? and x.codusu = u2.codigo)"
        " order by 1");
    cdsAutorizados->ClearParams();
    cdsAutorizados->SetParams({Tela, Tela});
    cdsAutorizados->Open();
}

void TfrmPermissaoAutorizado::btnFecharClick() { close(); }
