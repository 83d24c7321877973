/*
 * Lists the users connected to the system in a read-only grid, under the database path taken from
 * an INI file. The constructor builds the widgets and ties the CONECTA query to the grid through a
 * TDataSetModel; the rows come later, when FormShow calls btnAtualizarClick, which the refresh
 * button also runs.
 */
#include "UConexoes.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "IniFile.h"
#include "UDMConexao.h"
#include "ULayout.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmConexoes);

TfrmConexoes::TfrmConexoes(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmConexoes"));
    setWindowTitle(QStringLiteral("Usuários conectados no sistema"));
    resize(640, 360);

    lblCaminho = new QLabel(QStringLiteral("&Banco de dados:"), this);
    edtCaminho = new QLineEdit(this);
    edtCaminho->setObjectName(QStringLiteral("edtCaminho"));
    edtCaminho->setReadOnly(true);
    edtCaminho->setProperty("Tag", 1);
    lblCaminho->setBuddy(edtCaminho);
    cdsConexoes = new TClientDataSet(this, QStringLiteral("cdsConexoes"));
    cdsConexoes->CommandText = QStringLiteral("Select codigo, ip, host, dth, usuario from conecta");
    dsConexoes = new TDataSetModel(cdsConexoes, this);
    // CODIGO is read by the query but gets no column. The titles in the second list pair with the
    // fields by position, so both lists must keep the same order.
    dsConexoes->SetColumns({QStringLiteral("USUARIO"), QStringLiteral("DTH"), QStringLiteral("HOST"), QStringLiteral("IP")},
                           {QStringLiteral("Nome do Usuário"), QStringLiteral("Data Conexão"), QStringLiteral("Nome do computador"),
                            QStringLiteral("Número do IP")});
    grdConexoes = new QTableView(this);
    grdConexoes->setObjectName(QStringLiteral("grdConexoes"));
    grdConexoes->setModel(dsConexoes);
    grdConexoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdConexoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdConexoes->horizontalHeader()->setStretchLastSection(true);
    grdConexoes->setAccessibleName(QStringLiteral("Usuários conectados"));
    btnAtualizar = new QPushButton(QStringLiteral("&Atualizar"), this);
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(lblCaminho);
    topo->addWidget(edtCaminho, 1);
    auto* botoes = linhaDeBotoes({btnAtualizar, btnFechar});
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(topo);
    lay->addWidget(grdConexoes, 1);
    lay->addLayout(botoes);

    connect(btnAtualizar, &QPushButton::clicked, this, &TfrmConexoes::btnAtualizarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmConexoes::btnFecharClick);
}

void TfrmConexoes::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // This path just fills the edit; changing it here does not choose the database that the query
    // reads.
    const TIniFile ini(QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("Morvexa.ini")));
    edtCaminho->setText(ini.ReadString(QStringLiteral("TBODbxFirebird"), QStringLiteral("database")));
    btnAtualizarClick();
}

void TfrmConexoes::btnAtualizarClick()
{
    // Closing first makes Open run the query again, so users who came or left since the last click
    // show up; the count in the tooltip is taken after that.
    cdsConexoes->Close();
    cdsConexoes->Open();
    btnAtualizar->setToolTip(QString::number(cdsConexoes->RecordCount()) + QStringLiteral(" registros"));
}

void TfrmConexoes::btnFecharClick() { fechaJanela(); }
