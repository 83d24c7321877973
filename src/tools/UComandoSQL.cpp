#include "UComandoSQL.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TFrmComandoSQL);

TFrmComandoSQL::TFrmComandoSQL(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("FrmComandoSQL"));
    setWindowTitle(QStringLiteral("Comandos SQL"));
    resize(640, 340);
    edtCodigo = componente<QLineEdit>(this, "edtCodigo");
    edtTela = componente<QLineEdit>(this, "edtTela");
    edtData = componente<QLineEdit>(this, "edtData");
    edtUsuario = componente<QLineEdit>(this, "edtUsuario");
    for (QLineEdit* e : {edtCodigo, edtTela, edtData, edtUsuario}) e->setReadOnly(true);
    mmoSQL = componente<QPlainTextEdit>(this, "mmoSQL");
    mmoSQL->setReadOnly(true);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnAtualiza = botao<QPushButton>(this, "btnAtualiza", QStringLiteral("Atualizar"));
    btnCopiar = botao<QPushButton>(this, "btnCopiar", QStringLiteral("Copiar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    cdsComandos = new TClientDataSet(this, QStringLiteral("cdsComandos"));

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Código.:"), edtCodigo, this), 0, 0);
    g->addWidget(edtCodigo, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Tela.:"), edtTela, this), 0, 2);
    g->addWidget(edtTela, 0, 3);
    g->addWidget(rotulo(QStringLiteral("Data.:"), edtData, this), 1, 0);
    g->addWidget(edtData, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Usuário.:"), edtUsuario, this), 1, 2);
    g->addWidget(edtUsuario, 1, 3);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(mmoSQL, 1);
    auto* linha = new QHBoxLayout;
    for (QPushButton* b : {btnFirst, btnPrior, btnNext, btnLast}) linha->addWidget(b);
    linha->addStretch();
    for (QPushButton* b : {btnAtualiza, btnCopiar, btnFechar}) linha->addWidget(b);
    l->addLayout(linha);

    connect(btnFirst, &QPushButton::clicked, this, [this] { btnFirstClick(); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { btnPriorClick(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnLast, &QPushButton::clicked, this, [this] { btnLastClick(); });
    connect(btnAtualiza, &QPushButton::clicked, this, [this] { btnAtualizaClick(); });
    connect(btnCopiar, &QPushButton::clicked, this, [this] { btnCopiarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
}

void TFrmComandoSQL::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    resize(width(), 340);
    TFuncaoGeral::PosicionaForm(metaObject()->className(), 5, 3);
    if (!dmConexao) return;
    cdsComandos->SetConnection(&dmConexao->SQLConexao);
    cdsComandos->CommandText = QStringLiteral(
        "SELECT C.COD, C.SQL, C.FORM, C.DTALT, U.NOME FROM COMANDOSQL C "
        "LEFT JOIN USUARIOS U ON U.CODIGO = C.USUARIO_COD ORDER BY C.DTALT, C.COD");
    cdsComandos->Close();
    cdsComandos->Open();
    btnLastClick();
}

void TFrmComandoSQL::mostraAtual()
{
    const bool vazio = !cdsComandos->Active() || cdsComandos->IsEmpty();
    edtCodigo->setText(vazio ? QString() : cdsComandos->FieldByName(QStringLiteral("COD"))->AsString());
    edtTela->setText(vazio ? QString() : cdsComandos->FieldByName(QStringLiteral("FORM"))->AsString());
    edtData->setText(vazio ? QString()
                           : cdsComandos->FieldByName(QStringLiteral("DTALT"))->AsDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    edtUsuario->setText(vazio ? QString() : cdsComandos->FieldByName(QStringLiteral("NOME"))->AsString());
    mmoSQL->setPlainText(vazio ? QString() : cdsComandos->FieldByName(QStringLiteral("SQL"))->AsString());
}

// The window's rows are read only: a move needs no save question, and the
// hints of "<" and ">" tell the row and the count.
void TFrmComandoSQL::navega(const QString& letra)
{
    if (cdsComandos->Active() && !cdsComandos->IsEmpty()) {
        if (letra == QLatin1String("F")) cdsComandos->First();
        else if (letra == QLatin1String("L")) cdsComandos->Last();
        else if (letra == QLatin1String("N")) cdsComandos->Next();
        else if (letra == QLatin1String("P")) cdsComandos->Prior();
        TFuncaoGeral::MostraPosicaoRegistro(btnPrior, btnNext, cdsComandos);
    }
    mostraAtual();
}

void TFrmComandoSQL::btnFirstClick()
{
    navega(QStringLiteral("F"));
}
void TFrmComandoSQL::btnPriorClick()
{
    navega(QStringLiteral("P"));
}
void TFrmComandoSQL::btnNextClick()
{
    navega(QStringLiteral("N"));
}
void TFrmComandoSQL::btnLastClick()
{
    navega(QStringLiteral("L"));
}

void TFrmComandoSQL::btnAtualizaClick()
{
    if (!cdsComandos->Active()) return;
    cdsComandos->Refresh();
    mostraAtual();
}

void TFrmComandoSQL::btnCopiarClick() { QApplication::clipboard()->setText(mmoSQL->toPlainText()); }

void TFrmComandoSQL::btnFecharClick() { close(); }
