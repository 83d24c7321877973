/*
 * Merges patient records: the user picks the patient who stays, queues the ones to be replaced,
 * and a stored procedure merges each queued code into the kept one. The in-memory dataset
 * cdsUnificacao ties it together: btnMaisClick adds rows, the grid shows them, and
 * ExecutaUnificacao walks them and writes each result back. Codes typed or searched go through
 * mostraPaciente, and the name it fills in later serves as proof that the patient exists. Each
 * pair runs in its own transaction, so one failure leaves the other merges committed and the
 * failed rows can be run again. FormShow must create the dataset before Limpa empties it.
 */
#include "UAjusteManualPac.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "ULayout.h"
#include "UPesquisaPacientes.h"
#include "UErroBanco.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmUnifica_PacIndiv);

namespace {

// The list: rows whose merge failed are written in red.
class TModeloUnificacao : public TDataSetModel {
public:
    TModeloUnificacao(TClientDataSet* ds, QObject* parent) : TDataSetModel(ds, parent), m_ds(ds) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The row check keeps RowValue from being asked for a row the dataset no longer has. The
        // colour does not depend on the column, so the whole line turns red.
        if (role == Qt::ForegroundRole && index.row() < m_ds->RecordCount()) {
            const int campo = m_ds->FieldByName(QStringLiteral("mensagem_erro"))->Index();
            if (!m_ds->RowValue(index.row(), campo).toString().isEmpty()) return QColor(Qt::red);
        }
        // The merge's state in words: done, refused, or still to run.
        if (index.column() == 0 && index.row() < m_ds->RecordCount()
            && (role == Qt::DisplayRole || role == Qt::EditRole)) {
            // Success is tested first, so a merged row never shows another state. For the rest the
            // message decides: Sucesso false with an empty text gives "Pendente", false with a
            // text gives "Erro".
            if (m_ds->RowValue(index.row(), m_ds->FieldByName(QStringLiteral("Sucesso"))->Index()).toBool())
                return QStringLiteral("Unificado");
            const int erro = m_ds->FieldByName(QStringLiteral("mensagem_erro"))->Index();
            return m_ds->RowValue(index.row(), erro).toString().trimmed().isEmpty() ? QStringLiteral("Pendente")
                                                                                     : QStringLiteral("Erro");
        }
        return TDataSetModel::data(index, role);
    }

private:
    // Not owned: the model never deletes it, so the dataset has to outlive the model.
    TClientDataSet* m_ds;
};

// The order here is shared. The captions given to SetColumns pair up by position,
// TModeloUnificacao::data takes column 0 for the status, and IndiceColuna returns positions in
// this list as grid columns. Moving an entry means changing the captions and that test too.
const QStringList kCampos = {QStringLiteral("Sucesso"), QStringLiteral("Codigo"), QStringLiteral("nome"),
                             QStringLiteral("dt_nacimento"), QStringLiteral("mensagem_erro")};

} // namespace

// Hands over the command together with the exception, so the text kept in the row can tell which
// pair of patients failed.
QString TextoErroUnificacao(const std::exception& erro, const QString& comando)
{
    return ErroBanco::Mensagem(erro, QStringLiteral("Comando: ") + comando);
}

TfrmUnifica_PacIndiv::TfrmUnifica_PacIndiv(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmUnifica_PacIndiv"));
    setWindowTitle(QStringLiteral("Unificação Individual de Pacientes"));
    cdsUnificacao = new TClientDataSet(this, QStringLiteral("cdsUnificacao"));
    // Together with mensagem_erro this holds the state of a row, and it also decides whether a
    // later run takes the row again or skips it.
    cdsUnificacao->AddField(QStringLiteral("Sucesso"), DbType::Boolean);
    cdsUnificacao->AddField(QStringLiteral("Codigo"), DbType::BigInt);
    cdsUnificacao->AddField(QStringLiteral("nome"), DbType::Varchar, 100);
    cdsUnificacao->AddField(QStringLiteral("dt_nacimento"), DbType::Date);
    cdsUnificacao->AddField(QStringLiteral("mensagem_erro"), DbType::Varchar, 500);
    cdsUnificacao->Tag = 1;   // in memory only: never applied
    // Comes after the fields are added, because the grid model built there works over this
    // dataset.
    montaTela();
}

void TfrmUnifica_PacIndiv::montaTela()
{
    // Display fields that only the lookup fills: no typing and no stop in the tab order.
    // ValidaUnificacao relies on this, since it accepts the kept patient by the name shown and not
    // by the code.
    auto campoLeitura = [this](const char* nome) {
        auto* e = componente<QLineEdit>(this, nome);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    pnlsubstituto = new QGroupBox(QStringLiteral("Paciente que vai ficar "), this);
    pnlsubstituto->setObjectName(QStringLiteral("pnlsubstituto"));
    edtPacMantem = componente<QLineEdit>(this, "edtPacMantem");
    spbtnPesqMantem = botao<QToolButton>(this, "spbtnPesqMantem", QStringLiteral("..."));
    edtNomePac = campoLeitura("edtNomePac");
    mskNascMantem = campoLeitura("mskNascMantem");
    grpSubstituidos = new QGroupBox(QStringLiteral("Substituídos :"), this);
    edtPacDeleta = componente<QLineEdit>(this, "edtPacDeleta");
    edtPacDeleta->setAccessibleName(QStringLiteral("Código do paciente substituído"));
    spbtnPesqDeleta = botao<QToolButton>(this, "spbtnPesqDeleta", QStringLiteral("..."));
    edtNomeDeleta = campoLeitura("edtNomeDeleta");
    edtNomeDeleta->setAccessibleName(QStringLiteral("Nome do paciente substituído"));
    mskNascDeleta = campoLeitura("mskNascDeleta");
    for (QToolButton* b : {spbtnPesqMantem, spbtnPesqDeleta}) {
        b->setToolTip(QStringLiteral("para chamar o formulário de pesquisa"));
        // Without focus of their own, a click on these buttons does not take it from the code
        // field, so the click alone does not set off the lookup done on leaving.
        b->setFocusPolicy(Qt::NoFocus);
    }
    for (QLineEdit* e : {edtPacMantem, edtPacDeleta}) e->setMaximumWidth(110);
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("Item &+"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("Item &-"));
    btnUnifica = botao<QPushButton>(this, "btnUnifica", QStringLiteral("&Unificar"));
    btnLimpar = botao<QPushButton>(this, "btnLimpar", QStringLiteral("&Limpar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));
    dbgrdUnificacao = componente<QTableView>(this, "dbgrdUnificacao");
    auto* modelo = new TModeloUnificacao(cdsUnificacao, dbgrdUnificacao);
    modelo->SetColumns(kCampos, {QStringLiteral("Status"), QStringLiteral("Código"), QStringLiteral("Nome"),
                                 QStringLiteral("Data Nasc"), QStringLiteral("Mensagem de erro")});
    dbgrdUnificacao->setModel(modelo);
    dbgrdUnificacao->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdUnificacao->horizontalHeader()->setStretchLastSection(true);

    auto* gMantem = new QGridLayout(pnlsubstituto);
    auto* l1 = new QHBoxLayout;
    l1->addWidget(edtPacMantem);
    l1->addWidget(spbtnPesqMantem);
    l1->addWidget(edtNomePac, 1);
    gMantem->addWidget(rotulo(QStringLiteral("Substituto:"), edtPacMantem, this, QStringLiteral("lblMantem")), 0, 0);
    gMantem->addLayout(l1, 0, 1);
    gMantem->addWidget(rotulo(QStringLiteral("Data Nascimento:"), mskNascMantem, this, QStringLiteral("lblNascMantem")), 1, 0);
    gMantem->addWidget(mskNascMantem, 1, 1);
    auto* gDeleta = new QGridLayout(grpSubstituidos);
    auto* l2 = new QHBoxLayout;
    l2->addWidget(edtPacDeleta);
    l2->addWidget(spbtnPesqDeleta);
    l2->addWidget(edtNomeDeleta, 1);
    l2->addWidget(rotulo(QStringLiteral("Nasc.:"), mskNascDeleta, this, QStringLiteral("lblNascDeleta")));
    l2->addWidget(mskNascDeleta);
    l2->addWidget(btnMais);
    l2->addWidget(btnMenos);
    gDeleta->addLayout(l2, 0, 0);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(pnlsubstituto);
    principal->addWidget(grpSubstituidos);
    principal->addWidget(dbgrdUnificacao, 1);
    principal->addLayout(linhaDeBotoes({btnUnifica, btnLimpar, btnFechar}));

    // Only the two code fields are filtered; they get F2 for the search, the digit check and the
    // lookup on leaving.
    for (QLineEdit* e : {edtPacMantem, edtPacDeleta}) e->installEventFilter(this);
    connect(spbtnPesqMantem, &QToolButton::clicked, this, &TfrmUnifica_PacIndiv::spbtnPesqMantemClick);
    connect(spbtnPesqDeleta, &QToolButton::clicked, this, &TfrmUnifica_PacIndiv::spbtnPesqDeletaClick);
    connect(btnMais, &QPushButton::clicked, this, &TfrmUnifica_PacIndiv::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TfrmUnifica_PacIndiv::btnMenosClick);
    connect(btnUnifica, &QPushButton::clicked, this, &TfrmUnifica_PacIndiv::btnUnificaClick);
    connect(btnLimpar, &QPushButton::clicked, this, &TfrmUnifica_PacIndiv::btnLimparClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmUnifica_PacIndiv::btnFecharClick);
    connect(dbgrdUnificacao, &QTableView::clicked, this, &TfrmUnifica_PacIndiv::dbgrdUnificacaoCellClick);
}

bool TfrmUnifica_PacIndiv::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtPacMantem || watched == edtPacDeleta) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // F2 goes through click(), which does nothing on a disabled button. Once the kept
            // patient's panel is locked, the shortcut is locked with it.
            if (k->key() == Qt::Key_F2) {
                (watched == edtPacMantem ? spbtnPesqMantem : spbtnPesqDeleta)->click();
                return true;
            }
            // edtPacMantemKeyPress: digits and Backspace only.
            const QString t = k->text();
            // Swallows printable characters other than digits: "7" passes, "a" is dropped.
            // Backspace and control keys give no printable text and go on to the field. Only
            // keystrokes are checked here, so the code is still parsed with a check wherever it is
            // looked up or queued.
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
        } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
            // The event is not consumed: it continues to the base filter, and the field still
            // handles its own loss of focus.
            watched == edtPacMantem ? edtPacMantemExit() : edtPacDeletaExit();
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmUnifica_PacIndiv::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // btnFecharClick closes the dataset, so a form shown again needs it created anew; if it is
    // still open, creating it is skipped and Limpa just empties it.
    if (!cdsUnificacao->Active()) cdsUnificacao->CreateDataSet();
    pnlsubstituto->setToolTip(QString());
    Limpa();
}

void TfrmUnifica_PacIndiv::mostraPaciente(QLineEdit* codigo, QLineEdit* nome, QLineEdit* nascimento)
{
    // Both fields are cleared first, so an empty, non-numeric or unknown code leaves them blank
    // instead of showing the previous patient beside a new code.
    nome->clear();
    nascimento->clear();
    bool ok = false;
    const qint64 cod = codigo->text().trimmed().toLongLong(&ok);
    // The whole text must be a number: "12" is looked up, while "" and "12a" end here without a
    // query.
    if (!ok) return;
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select NOME_PACIENTES, NASC_PACIENTES from PACIENTES where CODI_PACIENTES = ?"), {cod});
    if (linhas.isEmpty()) return;
    nome->setText(linhas.first().at(0).toString());
    nascimento->setText(TFuncaoGeralDatas::FormataData(linhas.first().at(1).toDate()));
}

void TfrmUnifica_PacIndiv::edtPacMantemExit() { mostraPaciente(edtPacMantem, edtNomePac, mskNascMantem); }
void TfrmUnifica_PacIndiv::edtPacDeletaExit() { mostraPaciente(edtPacDeleta, edtNomeDeleta, mskNascDeleta); }

void TfrmUnifica_PacIndiv::spbtnPesqMantemClick()
{
    FocaControle(edtPacMantem);
    QString codigo;
    PesquisaPacientes()->Pesquisa(codigo);
    // An empty code counts as nothing chosen, and the field keeps what it had.
    if (codigo.isEmpty()) return;
    edtPacMantem->setText(codigo);
    // Setting the text from code raises no focus event, so the lookup is called directly.
    edtPacMantemExit();
    FocaControle(edtPacDeleta);
}

void TfrmUnifica_PacIndiv::spbtnPesqDeletaClick()
{
    FocaControle(edtPacDeleta);
    QString codigo;
    PesquisaPacientes()->Pesquisa(codigo);
    if (codigo.isEmpty()) return;
    edtPacDeleta->setText(codigo);
    edtPacDeletaExit();
    // btnMais is disabled once a run starts and stays so until Limpa. The patient found is still
    // shown, but cannot join the list of that run.
    if (!btnMais->isEnabled()) {
        TFuncaoGeral::Mensagem(QStringLiteral(
            "A unificação anterior foi concluida, para fazer uma nova unificação clique em limpar."));
        return;
    }
    FocaControle(btnMais);
}

void TfrmUnifica_PacIndiv::btnMaisClick()
{
    // Nothing can be queued before a code for the patient who stays is entered. Only its presence
    // is checked here; ValidaUnificacao later demands that it was found.
    if (edtPacMantem->text().trimmed().isEmpty()) return;
    bool ok = false;
    const qint64 cod = edtPacDeleta->text().trimmed().toLongLong(&ok);
    if (!ok) return;
    // Compares numbers, not text, so "015" and "15" are the same patient. Without this the same
    // code would be sent to the procedure twice.
    if (cdsUnificacao->Locate(QStringLiteral("Codigo"), cod)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente já inserido"));
        return;
    }
    cdsUnificacao->Append();
    cdsUnificacao->SetValue(QStringLiteral("Sucesso"), false);
    cdsUnificacao->SetValue(QStringLiteral("Codigo"), cod);
    cdsUnificacao->SetValue(QStringLiteral("nome"), edtNomeDeleta->text());
    // A patient without a birth date gets a null in the row, not an invalid date.
    const QDate nasc = mskNascDeleta->text().trimmed().isEmpty() ? QDate() : TFuncaoGeralDatas::TextoParaData(mskNascDeleta->text());
    cdsUnificacao->SetValue(QStringLiteral("dt_nacimento"), nasc.isValid() ? QVariant(nasc) : QVariant());
    cdsUnificacao->SetValue(QStringLiteral("mensagem_erro"), QString());
    cdsUnificacao->Post();
    edtPacDeleta->clear();
    edtNomeDeleta->clear();
    mskNascDeleta->clear();
    FocaControle(edtPacDeleta);
    // From the first queued row on, the kept patient is locked: the run reads that code once and
    // applies it to the whole list. Limpa unlocks it.
    pnlsubstituto->setEnabled(false);
    pnlsubstituto->setToolTip(QStringLiteral("Para alterar o paciente que vai ficar, clique em \"&Limpar\"."));
    btnUnifica->setEnabled(true);
}

void TfrmUnifica_PacIndiv::btnMenosClick()
{
    // Removes the dataset's current record, which a click on the grid sets through
    // dbgrdUnificacaoCellClick.
    if (!cdsUnificacao->IsEmpty()) cdsUnificacao->Delete();
}

void TfrmUnifica_PacIndiv::Limpa()
{
    cdsUnificacao->EmptyDataSet();
    for (QLineEdit* e : {edtPacMantem, edtNomePac, mskNascMantem, edtPacDeleta, edtNomeDeleta, mskNascDeleta}) e->clear();
    pnlsubstituto->setEnabled(true);
    // Must follow the enabling of the panel, since a field inside a disabled panel cannot take the
    // focus.
    FocaControle(edtPacMantem);
    btnMais->setEnabled(true);
    btnMenos->setEnabled(true);
    pnlsubstituto->setToolTip(QString());
    btnUnifica->setEnabled(false);
    dbgrdUnificacao->setColumnHidden(IndiceColuna(QStringLiteral("mensagem_erro")), true);
}

void TfrmUnifica_PacIndiv::btnLimparClick() { Limpa(); }

int TfrmUnifica_PacIndiv::IndiceColuna(const QString& campo) const
{
    // Ignores case and gives the position in kCampos, so "mensagem_erro" yields 4; an unknown name
    // yields -1.
    for (int i = 0; i < kCampos.size(); ++i)
        if (kCampos.at(i).compare(campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool TfrmUnifica_PacIndiv::ValidaUnificacao()
{
    if (edtNomePac->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente substituto inválido"));
        return false;
    }
    if (cdsUnificacao->IsEmpty()) {
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"), QStringLiteral("Nenhum paciente informado para Unificação."), mbOK);
        return false;
    }
    const int sucesso = cdsUnificacao->FieldByName(QStringLiteral("Sucesso"))->Index();
    // One row not yet merged is enough to go on. With three rows of which one failed, a second run
    // is accepted; with all three done, the warning below appears.
    for (int r = 0; r < cdsUnificacao->RecordCount(); ++r)
        if (!cdsUnificacao->RowValue(r, sucesso).toBool()) return true;
    Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"), QStringLiteral("Nenhum paciente disponível para Unificação."), mbOK);
    return false;
}

bool TfrmUnifica_PacIndiv::UnificaPar(qint64 manter, qint64 eliminar, QString& erro)
{
    erro.clear();
    // Without dmGeral the procedure receives user 0.
    const qint64 usuario = dmGeral ? dmGeral->CodigoUsuario.toLongLong() : 0;
    // Declared outside the try so that the rollback below can reach it. It is still null there if
    // starting the transaction is what failed.
    std::unique_ptr<DbTransaction> t;
    try {
        t = dmConexao->SQLConexao.startTransaction();
        t->execute(QStringLiteral("execute procedure PR_UNIFICA_PACIENTE(?, ?, ?)"), {manter, eliminar, usuario});
        t->commit();
        return true;
    } catch (const std::exception& e) {
        // This text is only for the message; the call itself binds its values. Keeping 10,
        // removing 25 as user 3 reads "execute procedure PR_UNIFICA_PACIENTE(10, 25, 3)".
        erro = TextoErroUnificacao(
            e, QStringLiteral("execute procedure PR_UNIFICA_PACIENTE(%1, %2, %3)").arg(manter).arg(eliminar).arg(usuario));
    }
    if (t && t->isActive()) {
        try {
            // A failing rollback is ignored so that the first error, already in erro, is the one
            // reported and the result stays false.
            t->rollback();
        } catch (const std::exception&) {
        }
    }
    return false;
}

void TfrmUnifica_PacIndiv::btnUnificaClick() { ExecutaUnificacao(); }

void TfrmUnifica_PacIndiv::ExecutaUnificacao()
{
    // 1.
    btnMais->setEnabled(false);
    // From here on rows can be neither added nor removed until Limpa enables both buttons again,
    // so the loop below walks a fixed list.
    btnMenos->setEnabled(false);
    // 2.
    if (!ValidaUnificacao()) return;
    // 3.
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Confirmação"),
                         QStringLiteral("ATENÇÃO! Este processo não poderá ser revertido.\n\n"
                                        "Deseja continuar com a Unificação dos Pacientes ?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return;
    // 4.
    btnUnifica->setEnabled(false);
    // Clearing or closing would take the dataset away from the loop, so both are blocked while it
    // runs.
    btnLimpar->setEnabled(false);
    btnFechar->setEnabled(false);
    dbgrdUnificacao->setColumnHidden(IndiceColuna(QStringLiteral("mensagem_erro")), true);
    bool comErro = false;
    const qint64 manter = edtPacMantem->text().trimmed().toLongLong();
    // 5.
    try {
        for (cdsUnificacao->First(); !cdsUnificacao->Eof(); cdsUnificacao->Next()) {
            // Rows merged in an earlier run are skipped; their patients must not go to the
            // procedure again.
            if (cdsUnificacao->FieldByName(QStringLiteral("Sucesso"))->AsBoolean()) continue;
            QString erro;
            const bool ok = UnificaPar(manter, cdsUnificacao->FieldByName(QStringLiteral("Codigo"))->AsLargeInt(), erro);
            cdsUnificacao->Edit();
            cdsUnificacao->SetValue(QStringLiteral("Sucesso"), ok);
            // On success erro is empty, so a retry that works also wipes the message and the red
            // left by the earlier attempt.
            cdsUnificacao->SetValue(QStringLiteral("mensagem_erro"), erro);
            cdsUnificacao->Post();
            if (!ok) comErro = true;
        }
    } catch (...) {
        // UnificaPar reports its failures by return value, so this catches what the dataset calls
        // throw. The rows after that point keep their state and can be run again.
        comErro = true;
    }
    // 6.
    if (comErro) dbgrdUnificacao->setColumnHidden(IndiceColuna(QStringLiteral("mensagem_erro")), false);
    // 7.
    btnUnifica->setEnabled(!cdsUnificacao->IsEmpty() && comErro);
    // Reached even after an exception in the loop, as the catch above lets nothing out. The merge
    // button comes back only after an error, for another try with the same list.
    btnLimpar->setEnabled(true);
    btnFechar->setEnabled(true);
    // 8.
    if (comErro) {
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Unificação"),
                         QStringLiteral("ATENÇÃO! Processo de Unificação concluído, porém ocorreram erros. "
                                        "Verifique as colunas \"Status\" e \"Mensagem de Erro\"."),
                         mbOK);
        // After errors the form stays open with its rows, so the messages can be read and copied.
        return;
    }
    if (Dialogs::message(TMsgIcon::Information, QStringLiteral("Unificação"),
                         QStringLiteral("Processo de Unificação concluído com sucesso \npara todos os registros.\n\n"
                                        "Deseja efetuar uma nova unificação?"),
                         mbYes | mbNo, mbNo)
        == mbYes)
        Limpa();
    else
        fechaJanela();
}

void TfrmUnifica_PacIndiv::dbgrdUnificacaoCellClick(const QModelIndex& index)
{
    if (!index.isValid() || index.row() >= cdsUnificacao->RecordCount()) return;
    // Grid rows count from 0 and records from 1: a click on the first line, row 0, selects record
    // 1. This comes before the early returns, so btnMenosClick acts on the clicked row even when
    // there is no message to copy.
    cdsUnificacao->SetRecNo(index.row() + 1);
    if (cdsUnificacao->FieldByName(QStringLiteral("Sucesso"))->AsBoolean()) return;
    const QString erro = cdsUnificacao->FieldByName(QStringLiteral("mensagem_erro"))->AsString();
    if (erro.trimmed().isEmpty()) return;
    QApplication::clipboard()->setText(erro);
    TFuncaoGeral::Mensagem(QStringLiteral("Mensagem de erro copiada para área de transferência!"));
}

void TfrmUnifica_PacIndiv::btnFecharClick()
{
    // Drops the list with the window; FormShow creates the dataset again if the form is reopened.
    cdsUnificacao->Close();
    fechaJanela();
}
