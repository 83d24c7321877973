#include "UPrincipal.h"

#include "UDMConexao.h"
#include "UDMGeral.h"

#include <QMdiArea>
#include <QStatusBar>

TF_Halvero* F_Halvero = nullptr;

TF_Halvero::TF_Halvero(QWidget* splash, QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("F_Halvero"));
    F_Halvero = this;
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    setCentralWidget(m_mdi);
    FormCreate(splash);
}

TF_Halvero::~TF_Halvero()
{
    if (F_Halvero == this) F_Halvero = nullptr;
}

void TF_Halvero::FormCreate(QWidget* splash)
{
    setWindowTitle(TdmGeral::TituloSistema());
    if (dmConexao) statusBar()->showMessage(dmConexao->PrefeituraNome);
    resize(1024, 700);
    if (splash) splash->deleteLater();
}
