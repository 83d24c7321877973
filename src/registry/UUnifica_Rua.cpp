/*
 * Merges duplicate streets by pointing the tables that refer to them at one surviving code and
 * then deleting the other rows. The manual path lists streets by part of their name, lets the user
 * check some, and merges those into the street named in the substitute field. The automatic path
 * first counts repeated names and then merges each name into its lowest code. Both paths end in
 * SubstituiRua, which handles one pair of codes per transaction, so a run that stops halfway keeps
 * the merges already committed. The manual list and its dataset are matched by position only, so
 * they must be filled together and stay in the same order.
 */
#include "UUnifica_Rua.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "ULayout.h"
#include "UErroBanco.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The table below is walked by SubstituiRua before it deletes a street. A table that gains a
// street column needs a pair here, otherwise its rows would still carry the deleted code or the
// database would refuse the delete.
REGISTRA_CLASSE(TfrmUnifica_Rua);

namespace {
// Every column that holds a street code.
const char* const kReferencias[][2] = {
    {"PACIENTES", "CODI_RUAS"}, {"FORNECEDORES", "LOGRADOURO_FORNECEDORES"}, {"LOCAL_EXAME", "ENDERECO"},
    {"CENTRALLOCAL", "LOGRAD"}, {"FAMILIA", "RUA"}, {"UPS", "LOGRAD"}, {"ESTAB", "LOGRAD"}, {"AS_FAMILIA", "RUA_COD"},
    {"CONVENIOS", "RUA"}, {"PAC_GRUPO", "RUA_COD"}, {"POCO", "RUA"}, {"DOMICILIO", "COD_RUA"}};
} // namespace

// Both datasets have to exist before montaTela runs, because the grid's model is built there on
// cdsRepetido.
TfrmUnifica_Rua::TfrmUnifica_Rua(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmUnifica_Rua"));
    setWindowTitle(QStringLiteral("Logradouros"));
    cdsUnifica = new TClientDataSet(this, QStringLiteral("cdsUnifica"));
    cdsUnifica->Tag = 3;
    cdsRepetido = new TClientDataSet(this, QStringLiteral("cdsRepetido"));
    cdsRepetido->Tag = 3;
    // Without a connection object the datasets are still created, so the window can be built, but
    // they are not attached to a database.
    for (TClientDataSet* ds : {cdsUnifica, cdsRepetido})
        if (dmConexao) ds->SetConnection(&dmConexao->SQLConexao);
    montaTela();
}

void TfrmUnifica_Rua::montaTela()
{
    edtProcurado = componente<QLineEdit>(this, "edtProcurado");
    clbUnifica = componente<QListWidget>(this, "clbUnifica");
    edtSubstituto = componente<QLineEdit>(this, "edtSubstituto");
    btnListar = botao<QPushButton>(this, "btnListar", QStringLiteral("Listar"));
    btnSubstituir = botao<QPushButton>(this, "btnSubstituir", QStringLiteral("Substituir"));
    // The widgets of the automatic pass are children of this panel, so hiding it in FormShow takes
    // the whole pass away at once.
    pnlAutomatico = new QWidget(this);
    pnlAutomatico->setObjectName(QStringLiteral("pnlAutomatico"));
    edtQtdRepet = componente<QLineEdit>(pnlAutomatico, "edtQtdRepet");
    edtQtdRepet->setText(QStringLiteral("10"));
    lblQtdRepet = rotulo(QStringLiteral("Quant. mínima repetida.:"), edtQtdRepet, pnlAutomatico, QStringLiteral("lblQtdRepet"));
    btnConsultar = botao<QPushButton>(pnlAutomatico, "btnConsultar", QStringLiteral("Consultar"));
    btnConsultar->setToolTip(QStringLiteral("Logradouros repetidos"));
    dbgrdRepetido = componente<QTableView>(pnlAutomatico, "dbgrdRepetido");
    auto* modelo = new TDataSetModel(cdsRepetido, dbgrdRepetido);
    modelo->SetColumns({QStringLiteral("NOME_RUAS"), QStringLiteral("QUANT")}, {QStringLiteral("Logradouros"), QStringLiteral("Quant")});
    dbgrdRepetido->setModel(modelo);
    dbgrdRepetido->horizontalHeader()->setStretchLastSection(true);
    edtTotal = componente<QLineEdit>(pnlAutomatico, "edtTotal");
    edtTotal->setText(QStringLiteral("0"));
    edtTotal->setReadOnly(true);
    btnUnificar = botao<QPushButton>(pnlAutomatico, "btnUnificar", QStringLiteral("Unificar"));
    // Stays disabled until btnConsultarClick has found repeated names, since the automatic merge
    // walks the result of that query.
    btnUnificar->setEnabled(false);
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(rotulo(QStringLiteral("Logradouro Procurado:"), edtProcurado, this, QStringLiteral("lblProcurado")));
    auto* linhaProcura = new QHBoxLayout;
    linhaProcura->addWidget(edtProcurado);
    linhaProcura->addWidget(btnListar);
    esquerda->addLayout(linhaProcura);
    esquerda->addWidget(rotulo(QStringLiteral("Lista de Logradouros:"), clbUnifica, this, QStringLiteral("lblLista")));
    esquerda->addWidget(clbUnifica, 1);
    esquerda->addWidget(rotulo(QStringLiteral("Substituir por:"), edtSubstituto, this, QStringLiteral("lblSubstituto")));
    auto* linhaSubst = new QHBoxLayout;
    linhaSubst->addWidget(edtSubstituto);
    linhaSubst->addWidget(btnSubstituir);
    esquerda->addLayout(linhaSubst);
    auto* direita = new QVBoxLayout(pnlAutomatico);
    auto* linhaQtd = new QHBoxLayout;
    linhaQtd->addWidget(lblQtdRepet);
    linhaQtd->addWidget(edtQtdRepet);
    linhaQtd->addWidget(btnConsultar);
    direita->addLayout(linhaQtd);
    direita->addWidget(dbgrdRepetido, 1);
    auto* linhaTotal = new QHBoxLayout;
    linhaTotal->addWidget(rotulo(QStringLiteral("Total:"), edtTotal, pnlAutomatico, QStringLiteral("lblTotal")));
    linhaTotal->addWidget(edtTotal);
    linhaTotal->addWidget(btnUnificar);
    direita->addLayout(linhaTotal);
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(esquerda, 1);
    corpo->addWidget(pnlAutomatico, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(corpo, 1);
    principal->addLayout(linhaDeBotoes({btnFechar}));

    // The filter on these four fields blocks the apostrophe and turns Enter into a search, and for
    // edtSubstituto it also fills in the default text on focus.
    for (QLineEdit* e : {edtProcurado, edtSubstituto, edtQtdRepet, edtTotal}) e->installEventFilter(this);
    clbUnifica->installEventFilter(this);
    connect(btnListar, &QPushButton::clicked, this, &TfrmUnifica_Rua::btnListarClick);
    connect(btnSubstituir, &QPushButton::clicked, this, &TfrmUnifica_Rua::btnSubstituirClick);
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmUnifica_Rua::btnConsultarClick);
    connect(btnUnificar, &QPushButton::clicked, this, &TfrmUnifica_Rua::btnUnificarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmUnifica_Rua::btnFecharClick);
    connect(clbUnifica, &QListWidget::itemDoubleClicked, this, [this] { clbUnificaDblClick(); });
}

// Returning true swallows the key, so the field never receives it. Focus events are acted on but
// still passed on, because the field must go on to take the focus itself.
bool TfrmUnifica_Rua::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress
        && (watched == edtProcurado || watched == edtSubstituto || watched == edtQtdRepet || watched == edtTotal)) {
        // edtProcuradoKeyPress: no apostrophe; Enter lists.
        auto* k = static_cast<QKeyEvent*>(event);
        // The test is on the text produced and not on the key code, so it holds for whatever key
        // the keyboard layout uses for an apostrophe.
        if (k->text() == QLatin1String("'")) return true;
        // Qt reports the main Enter key and the one on the numeric keypad as different keys, hence
        // the two tests.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            btnListarClick();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == edtSubstituto) {
        edtSubstitutoEnter();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmUnifica_Rua::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Only the administrator sees the automatic pass.
    if (!TFuncaoGeral::UsuarioMaster()) {
        pnlAutomatico->hide();
        // With the panel hidden only the left column is left, so the width shrinks while the
        // height is kept.
        resize(322, height());
    }
}

// Fills cdsUnifica and then the check list from it, in one pass and in the same order, which is
// what lets btnSubstituirClick find the code behind a checked item.
void TfrmUnifica_Rua::btnListarClick()
{
    const QString procurado = edtProcurado->text();
    // Trimming serves only this test. The search uses the text as typed, so "RUA " with its
    // trailing blank looks for that blank too, and a % or _ in it acts as a LIKE wildcard.
    if (procurado.trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("O Logradouro a procurar deve ser preenchido."), edtProcurado);
        return;
    }
    cdsUnifica->Close();
    // The code is the second sort key so that streets with the same name come in a fixed order,
    // lowest code first.
    cdsUnifica->CommandText = QStringLiteral(
        "select distinct CODI_RUAS, NOME_RUAS from RUAS where NOME_RUAS like ? order by NOME_RUAS, CODI_RUAS");
    cdsUnifica->SetParams({QStringLiteral("%") + procurado + QStringLiteral("%")});
    cdsUnifica->Open();
    clbUnifica->clear();
    // The list was cleared just before, so after an empty search btnSubstituirClick stops at its
    // own test for an empty list.
    if (cdsUnifica->IsEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nada encontrado"));
        return;
    }
    for (cdsUnifica->First(); !cdsUnifica->Eof(); cdsUnifica->Next()) {
        // Passing the list as parent appends the item to it, so the first record becomes item 0,
        // the second item 1, and so on. Sorting or filtering the list would break this pairing.
        auto* item = new QListWidgetItem(cdsUnifica->FieldByName(QStringLiteral("NOME_RUAS"))->AsString(), clbUnifica);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    clbUnifica->setCurrentRow(0);
}

void TfrmUnifica_Rua::clbUnificaDblClick()
{
    // Only the name is copied. The surviving street is looked up again by that name when the
    // replacement runs, so another row with the same name and a lower code may be the one kept.
    if (QListWidgetItem* i = clbUnifica->currentItem()) edtSubstituto->setText(i->text());
}

void TfrmUnifica_Rua::edtSubstitutoEnter()
{
    // Proposes the searched text as the new name, but leaves alone anything already typed or taken
    // from the list.
    if (edtSubstituto->text().isEmpty()) edtSubstituto->setText(edtProcurado->text());
}

// The references move first and the street row goes last, so no listed column points at a deleted
// code. An error at any step undoes the whole pair.
bool TfrmUnifica_Rua::SubstituiRua(qint64 antigo, qint64 alvo)
{
    auto t = dmConexao->SQLConexao.startTransaction();
    QString comando;
    try {
        for (const auto& ref : kReferencias) {
            // This text is only for the error message, while the statement executed below binds
            // its values. With antigo 40 and alvo 12 the first one reads "update PACIENTES set
            // CODI_RUAS = 12 where CODI_RUAS = 40". It is set before each execute so that the
            // message shows the command that failed.
            comando = QStringLiteral("update %1 set %2 = %3 where %2 = %4")
                          .arg(QLatin1String(ref[0]), QLatin1String(ref[1])).arg(alvo).arg(antigo);
            t->execute(QStringLiteral("update %1 set %2 = ? where %2 = ?").arg(QLatin1String(ref[0]), QLatin1String(ref[1])),
                       {alvo, antigo});
        }
        comando = QStringLiteral("delete from RUAS where CODI_RUAS = %1").arg(antigo);
        t->execute(QStringLiteral("delete from RUAS where CODI_RUAS = ?"), {antigo});
        t->commit();
        return true;
    } catch (const DbError& e) {
        // The transaction may already have ended when the error arrives, and only an active one is
        // rolled back.
        if (t->isActive()) t->rollback();
        TFuncaoGeral::Mensagem(ErroBanco::Comando(e, comando));
        return false;
    }
}

void TfrmUnifica_Rua::btnSubstituirClick()
{
    // 1.
    if (clbUnifica->count() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Lista de Logradouros esta vazia"));
        return;
    }
    const QString nome = edtSubstituto->text();
    if (nome.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Logradouro para substituir esta vazio"));
        return;
    }
    // 2. The street that stays; a name no street has is created (its code from GEN_RUAS).
    QVariant alvoV = dmConexao->SQLConexao.selectValue(
        QStringLiteral("select first 1 CODI_RUAS from RUAS where NOME_RUAS = ? order by CODI_RUAS"), {nome});
    // Zero stands for "no street yet" and drives the loop below. When several rows share the name,
    // the query has picked the lowest code.
    qint64 alvo = alvoV.isValid() ? alvoV.toLongLong() : 0;
    if (!alvoV.isValid()) {
        // A generated code that is already taken raises a unique violation, and the next turn
        // tries the following one, up to ten times. Any other database error is shown and ends the
        // method before a street is touched.
        for (int tentativa = 0; tentativa < 10 && alvo == 0; ++tentativa) {
            const qint64 codigo = TFuncaoGeral::ValorGenerator(QStringLiteral("RUAS"), true);
            try {
                dmConexao->SQLConexao.execute(
                    QStringLiteral("insert into RUAS (CODI_RUAS, NOME_RUAS, USU, DTALT) values (?, ?, ?, current_timestamp)"),
                    {codigo, nome, dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0});
                alvo = codigo;
            } catch (const DbError& e) {
                if (!e.isUniqueViolation()) {
                    TFuncaoGeral::Mensagem(e.message());
                    return;
                }
            }
        }
        // No code could be obtained, so nothing is merged and the list and fields stay as they
        // are.
        if (alvo == 0) return;
    }
    // 3.
    btnSubstituir->setEnabled(false);
    clbUnifica->setStyleSheet(QStringLiteral("QListWidget { background-color: #ffffe1; }"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // 4. Each street in a transaction of its own; a refusal stops the run.
    int unificados = 0;
    for (int i = 0; i < clbUnifica->count(); ++i) {
        if (clbUnifica->item(i)->checkState() != Qt::Checked) continue;
        // Records count from 1 and list items from 0, so item 4 is record 5.
        cdsUnifica->SetRecNo(i + 1);
        const qint64 codigo = cdsUnifica->FieldByName(QStringLiteral("CODI_RUAS"))->AsLargeInt();
        // The surviving street may itself be checked, and merging it into itself would delete it.
        // With codes 5 and 9 both checked under the chosen name, 5 stays, 9 is merged and the
        // count is 1.
        if (codigo == alvo) continue;
        // The wait cursor is lifted during the call because SubstituiRua may show an error
        // message, and is put back afterwards so that the restore after the loop has one to
        // remove.
        QApplication::restoreOverrideCursor();
        const bool ok = SubstituiRua(codigo, alvo);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (!ok) break;
        ++unificados;
    }
    // 5.
    QApplication::restoreOverrideCursor();
    btnSubstituir->setEnabled(true);
    clbUnifica->setStyleSheet(QString());
    // Shown after an interrupted run too, with the number of merges committed before the refusal.
    TFuncaoGeral::Mensagem(QString::number(unificados) + QStringLiteral(" Logradouros Unificados"));
    edtProcurado->clear();
    edtSubstituto->clear();
    clbUnifica->clear();
    cdsUnifica->Close();
    FocaControle(edtProcurado);
}

void TfrmUnifica_Rua::btnConsultarClick()
{
    // Text that is not a number converts to 0 and leaves here with 1 and below. A minimum of 1
    // would list every name, repeated or not.
    const int minimo = edtQtdRepet->text().trimmed().toInt();
    if (minimo <= 1) return;
    lblQtdRepet->setText(QStringLiteral("Quantidade mínima:"));
    cdsRepetido->Close();
    // The least repeated names come first, and names with the same count are in alphabetical
    // order.
    cdsRepetido->CommandText = QStringLiteral(
        "select NOME_RUAS, count(*) as QUANT from RUAS group by NOME_RUAS having count(*) >= ? order by 2, 1");
    cdsRepetido->SetParams({minimo});
    cdsRepetido->Open();
    edtTotal->setText(QString::number(cdsRepetido->RecordCount()));
    if (cdsRepetido->IsEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não existem logradouros duplicados para esta quantidade"));
        return;
    }
    btnConsultar->setEnabled(false);
    btnUnificar->setEnabled(true);
}

// Each repeated name keeps its row with the lowest code.
void TfrmUnifica_Rua::btnUnificarClick()
{
    lblQtdRepet->setText(QStringLiteral("Ruas Atualizadas:"));
    btnUnificar->setEnabled(false);
    bool parou = false;
    int posicao = 0;
    for (cdsRepetido->First(); !cdsRepetido->Eof() && !parou; cdsRepetido->Next()) {
        // The quantity field now serves as a progress counter under the changed label, so the
        // minimum typed there is overwritten.
        edtQtdRepet->setText(QString::number(++posicao));
        // The codes are read afresh for each name, as the consulted list holds only names and
        // counts. If fewer than two rows remain by now, there is nothing to merge.
        const auto ruas = dmConexao->SQLConexao.select(
            QStringLiteral("select CODI_RUAS from RUAS where NOME_RUAS = ? order by CODI_RUAS"),
            {cdsRepetido->FieldByName(QStringLiteral("NOME_RUAS"))->Value()});
        if (ruas.size() < 2) continue;
        const qint64 fica = ruas.first().first().toLongLong();
        // Every duplicate goes into the first code in a transaction of its own: with 3, 8 and 15,
        // first 8 into 3 and then 15 into 3. A refusal ends both loops, and SubstituiRua has
        // already shown the reason.
        for (int i = 1; i < ruas.size() && !parou; ++i)
            if (!SubstituiRua(ruas.at(i).first().toLongLong(), fica)) parou = true;
    }
    cdsRepetido->First();
    if (!parou) TFuncaoGeral::Mensagem(QStringLiteral("Unificação de Logradouro concluída"));
}

void TfrmUnifica_Rua::btnFecharClick() { fechaJanela(); }
