#include "UPermissaoDuplicar.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UErroBanco.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmPermissaoDuplicar);

namespace {

const char* const kUsuarios = "SELECT CODIGO, USERNAME, NOME FROM USUARIOS WHERE ATIVO = 1 ORDER BY USERNAME";

void carregaUsuarios(TClientDataSet* ds, QComboBox* combo)
{
    ds->Close();
    ds->CommandText = QString::fromLatin1(kUsuarios);
    ds->Open();
    combo->clear();
    for (int r = 0; r < ds->RecordCount(); ++r)
        combo->addItem(ds->RowValue(r, 1).toString().trimmed(), ds->RowValue(r, 0).toString());
    combo->setCurrentIndex(-1);
}

QString codigoEscolhido(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? QString() : combo->currentData().toString();
}

// The statements in one transaction: a failure rolls them all back, shows
// tells the failure (the failed statement goes to the error log) and aborts
// silently.
void executaJuntos(const QStringList& comandos)
{
    if (!dmConexao) Abort();
    std::unique_ptr<DbTransaction> tr = dmConexao->SQLConexao.startTransaction();
    QString atual;
    try {
        for (const QString& sql : comandos) {
            atual = sql;
            tr->execute(sql);
        }
        tr->commit();
    } catch (const DbError& e) {
        if (tr->isActive()) tr->rollback();
        TFuncaoGeral::Mensagem(ErroBanco::Comando(e, atual));
        Abort();
    }
}

QString nomeEscolhido(TClientDataSet* ds, const QComboBox* combo)
{
    const int r = combo->currentIndex();
    return r >= 0 && r < ds->RecordCount() ? ds->RowValue(r, 2).toString().trimmed() : QString();
}

} // namespace

TfrmPermissaoDuplicar::TfrmPermissaoDuplicar(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmPermissaoDuplicar"));
    setWindowTitle(QStringLiteral("Duplicar Permissões do usuário"));
    FormStyle = fsNormal;
    Position = poDesigned;
    resize(460, 170);

    cdsOrigem = new TClientDataSet(this, QStringLiteral("cdsOrigem"));
    cdsDestino = new TClientDataSet(this, QStringLiteral("cdsDestino"));
    lblOrigem = new QLabel(QStringLiteral("&Origem"), this);
    dblOrigem = new QComboBox(this);
    dblOrigem->setObjectName(QStringLiteral("dblOrigem"));
    lblOrigem->setBuddy(dblOrigem);
    edtNomeOrigem = new QLineEdit(this);
    edtNomeOrigem->setObjectName(QStringLiteral("edtNomeOrigem"));
    lblDestino = new QLabel(QStringLiteral("D&estino"), this);
    dblDestino = new QComboBox(this);
    dblDestino->setObjectName(QStringLiteral("dblDestino"));
    lblDestino->setBuddy(dblDestino);
    edtNomeDestino = new QLineEdit(this);
    edtNomeDestino->setObjectName(QStringLiteral("edtNomeDestino"));
    for (QLineEdit* e : {edtNomeOrigem, edtNomeDestino}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setProperty("Tag", 1);
    }
    edtNomeOrigem->setAccessibleName(QStringLiteral("Nome da Origem"));
    edtNomeDestino->setAccessibleName(QStringLiteral("Nome do Destino"));
    btnDuplicar = new QPushButton(QStringLiteral("&Duplicar"), this);
    btnDuplicar->setObjectName(QStringLiteral("btnDuplicar"));
    stbStatus = new QStatusBar(this);
    stbStatus->setObjectName(QStringLiteral("stbStatus"));
    stbStatus->setSizeGripEnabled(false);
    stbStatus->showMessage(QStringLiteral("Selecione o usuário de Destino"));

    auto* grade = new QGridLayout;
    grade->addWidget(lblOrigem, 0, 0);
    grade->addWidget(dblOrigem, 0, 1);
    grade->addWidget(edtNomeOrigem, 0, 2);
    grade->addWidget(lblDestino, 1, 0);
    grade->addWidget(dblDestino, 1, 1);
    grade->addWidget(edtNomeDestino, 1, 2);
    grade->addWidget(btnDuplicar, 2, 2, Qt::AlignRight);
    grade->setColumnStretch(2, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grade);
    lay->addStretch();
    lay->addWidget(stbStatus);

    connect(dblOrigem, &QComboBox::activated, this, &TfrmPermissaoDuplicar::dblOrigemClick);
    connect(dblDestino, &QComboBox::activated, this, &TfrmPermissaoDuplicar::dblDestinoClick);
    connect(btnDuplicar, &QPushButton::clicked, this, &TfrmPermissaoDuplicar::btnDuplicarClick);
}

QString TfrmPermissaoDuplicar::UsuarioOrigem() const { return codigoEscolhido(dblOrigem); }

QString TfrmPermissaoDuplicar::UsuarioDestino() const { return codigoEscolhido(dblDestino); }

void TfrmPermissaoDuplicar::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Both lists; origin the editor's user, no destination.
    carregaUsuarios(cdsOrigem, dblOrigem);
    carregaUsuarios(cdsDestino, dblDestino);
    dblOrigem->setCurrentIndex(Origem.isEmpty() ? -1 : dblOrigem->findData(Origem));
    dblOrigemClick();
    edtNomeDestino->clear();
    stbStatus->showMessage(QStringLiteral("Selecione o usuário de Destino"));
}

void TfrmPermissaoDuplicar::dblOrigemClick() { edtNomeOrigem->setText(nomeEscolhido(cdsOrigem, dblOrigem)); }

void TfrmPermissaoDuplicar::dblDestinoClick()
{
    edtNomeDestino->setText(nomeEscolhido(cdsDestino, dblDestino));
    if (!UsuarioDestino().isEmpty())
        stbStatus->showMessage(QStringLiteral("As permissões anteriores do usuário Destino serão perdidas"));
}

void TfrmPermissaoDuplicar::btnDuplicarClick()
{
    const QString origem = UsuarioOrigem();
    const QString destino = UsuarioDestino();
    // 1-2.
    if (destino.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Usuário de Destino não selecionado"), dblDestino);
        return;
    }
    if (origem.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Usuário de Origem não selecionado"), dblOrigem);
        return;
    }
    if (destino == origem) {
        TFuncaoGeral::Mensagem(QStringLiteral("Usuário de Destino não pode ser o mesmo de Origem"), dblDestino);
        return;
    }
    // 3. Both statements in one transaction: a copy that fails never leaves
    // the destination without its restrictions.
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Confirma duplicação ?"),
                         mbYes | mbNo, mbNo)
        == mbYes) {
        const QString o = TFuncaoGeral::InteiroSQL(origem);
        const QString d = TFuncaoGeral::InteiroSQL(destino);
        executaJuntos(
            {QStringLiteral("Delete from MenUsu where CodUsu = ") + d,
             QStringLiteral("insert into menusu (codusu, mmnome, permissao) Select ") + d
                 + QStringLiteral(", m2.mmnome, m2.permissao from menusu m2 where m2.codusu = ") + o});
    }
    close();
}
