/*
 * Shows the unit and competence pairs found in bpanovo as a checkable list and writes back only
 * the marks the user changed. CarregaLista stores each line's unit, competence and EXC value in
 * the item itself, and btnGravarClick compares the check box with that stored value to decide what
 * to update. The list is reloaded after each save, successful or not, so the stored values match
 * the database again. Opening the window is restricted to master users by the registered factory.
 */
#include "UGerenciaBPANovo.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The registration runs while the program's static objects are initialized, but the lambda runs
// only when the window is requested. For a user who is not master it shows a message and returns
// nullptr, so whoever asks for the window must accept a null result.
const bool registrado = (TClassRegistry::Registra(QStringLiteral("TGerenciaBPANovo"), []() -> QWidget* {
                             if (!TFuncaoGeral::UsuarioMaster()) {
                                 TFuncaoGeral::Mensagem(QStringLiteral("Usuário [")
                                                        + (dmConexao ? dmConexao->NomeUsuario : QString())
                                                        + QStringLiteral("] não tem Permissão para acessar esta tela"));
                                 return nullptr;
                             }
                             return new TGerenciaBPANovo();
                         }),
                         true);

// CarregaLista reads the columns by position: unit, name, competence, EXC, group. A pair with
// procedures in both groups gives two lines, since the group text differs. Order is newest
// competence first, then unit.
const QString kLista = QStringLiteral(
    "select distinct b.unid, u.nfan, b.comp, b.exc, 'ATENCAO BASICA' as grupo "
    " from bpanovo b inner join ups u on u.cod = b.unid inner join procednovo p on p.codigo = b.proced "
    " where p.tpfinanc = 'AB - ATENCAO BASICA' "
    "union "
    "select distinct b.unid, u.nfan, b.comp, b.exc, 'Média Complexidade' as grupo "
    " from bpanovo b inner join ups u on u.cod = b.unid inner join procednovo p on p.codigo = b.proced "
    " where p.tpfinanc in ('ASSISTENCIA FARMACEUTICA', 'FAEC - FUNDO DE ACOES ESTRATEGICAS E COMPENSACOES', "
    " 'INCENTIVO - MAC', 'VIGILANCIA EM SAUDE', 'MAC - MEDIA E ALTA COMPLEXIDADE') "
    "order by 3 desc, 1");

enum { kUnid = Qt::UserRole, kComp, kExc };

}  // namespace

TGerenciaBPANovo::TGerenciaBPANovo(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("GerenciaBPANovo"));
    setWindowTitle(QStringLiteral("Gerência BPA (Encerramento de Competência)"));
    FormStyle = fsMDIChild;
    Position = poScreenCenter;
    // Closing destroys the object, so a pointer to this window must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    chkLista = componente<QListWidget>(this, "chkLista");
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar"));
    btnRemonta = botao<QPushButton>(this, "btnRemonta", QStringLiteral("Remonta"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(chkLista, 1);
    auto* b = new QHBoxLayout;
    b->addWidget(btnGravar);
    b->addWidget(btnRemonta);
    b->addStretch();
    b->addWidget(btnFechar);
    v->addLayout(b);
    resize(560, 420);
    connect(btnGravar, &QPushButton::clicked, this, &TGerenciaBPANovo::btnGravarClick);
    connect(btnRemonta, &QPushButton::clicked, this, &TGerenciaBPANovo::btnRemontaClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    CarregaLista();
}

void TGerenciaBPANovo::CarregaLista()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    chkLista->clear();
    for (const QVariantList& r : Conexao()->select(kLista)) {
        // The competence is a number made of year and month: 202403 is shown as 03/2024.
        const QString comp = QString::number(r.at(2).toLongLong());
        const int exc = r.at(3).toInt();
        QString texto = comp.mid(4, 2) + QLatin1Char('/') + comp.left(4) + QStringLiteral(" - ") + r.at(0).toString()
                        + QStringLiteral(" - ") + r.at(4).toString().trimmed() + QStringLiteral(" - ")
                        + r.at(1).toString().trimmed();
        if (exc == 4) texto += QStringLiteral(" - EXPORTADO");
        auto* item = new QListWidgetItem(texto, chkLista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Both 3 and 4 appear checked; 4 also gets the exported suffix above.
        item->setCheckState(exc >= 3 ? Qt::Checked : Qt::Unchecked);
        item->setData(kUnid, r.at(0));
        item->setData(kComp, r.at(2));
        item->setData(kExc, exc);
    }
    if (chkLista->count() > 0) chkLista->setCurrentRow(0);
    QApplication::restoreOverrideCursor();
}

void TGerenciaBPANovo::btnGravarClick()
{
    // All the marks of one "Gravar" are one transaction: a failure changes nothing.
    try {
        auto tr = Conexao()->startTransaction();
        for (int i = 0; i < chkLista->count(); ++i) {
            const QListWidgetItem* item = chkLista->item(i);
            const int exc = item->data(kExc).toInt();
            const bool marcado = item->checkState() == Qt::Checked;
            // Skips lines whose mark still agrees with the stored value. This keeps an exported
            // pair at 4 when it is left checked, instead of lowering it to 3. Clearing it writes
            // 0, and checking a line that held 0 writes 3.
            if (marcado == (exc >= 3)) continue;
            // The condition has no group, so the update reaches every row of the pair, including
            // those behind its line in the other group.
            tr->execute(QStringLiteral("update bpanovo set exc = ? where comp = ? and unid = ?"),
                        {marcado ? 3 : 0, item->data(kComp), item->data(kUnid)});
        }
        tr->commit();
    } catch (const std::exception& e) {
        RegistraErro(windowTitle(), &e);
        TFuncaoGeral::Mensagem(QStringLiteral("Erro ao gravar, nada foi alterado: ") + QString::fromUtf8(e.what()));
        CarregaLista();
        return;
    }
    // Refreshes the EXC values held in the items. Without it, a second save would compare against
    // the old ones.
    CarregaLista();
    TFuncaoGeral::Mensagem(QStringLiteral("Registro Gravado"));
}

void TGerenciaBPANovo::btnRemontaClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmRemontaBPA"), 0, 0, 0); }
