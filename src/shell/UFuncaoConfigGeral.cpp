// General helpers of TFuncaoConfig: the datasets of the active window,
// code fields, CPF, code tables, the generic lookup's results, the SQL log
// and runner, e-mail templates and log, holidays, grid marks, the
// concurrency wait, the developer workstation and old backups.
#include "UFuncaoConfig.h"

#include "DataBinding.h"
#include "DataSet.h"
#include "ListaChaves.h"
#include "LocalSettings.h"
#include "UCheckDocumento.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UErroBanco.h"
#include "UFuncaoGeral.h"
#include "fCustomBase.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QSysInfo>
#include <QTabWidget>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

const QString crlf = QStringLiteral("\r\n");

// The SQL-wait cursor while a routine runs.
class CursorEspera {
public:
    // Qt keeps override cursors on a stack, so nested instances are fine as long as each one set
    // here is restored once in the destructor. Without an application object both steps are
    // skipped.
    CursorEspera()
    {
        if (qApp) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~CursorEspera()
    {
        if (qApp) QApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time and pop one set by somebody else.
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

DbConnection& conexao()
{
    // Throws rather than handing back a null pointer, so callers use the reference without a test.
    // GravaComandoSQL calls this before its try block, so the error goes straight to its caller;
    // ExecutaComando calls it inside, where it becomes a message and an abort.
    if (!dmConexao || !dmConexao->SQLConexao.isOpen())
        throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta."));
    return dmConexao->SQLConexao;
}

// Rolls back a transaction that failed; a second failure changes nothing.
void desfaz(const std::unique_ptr<DbTransaction>& tr)
{
    // The pointer is null when starting the transaction was itself what failed, so there is
    // nothing to undo.
    if (!tr || !tr->isActive()) return;
    try {
        tr->rollback();
    } catch (...) {
    }
}

// Code of the logged user, null when there is none.
QVariant usuarioLogado()
{
    // Stays false when dmGeral is missing or the code is not a number; the log rows then get a
    // null user instead of 0.
    bool ok = false;
    const qint64 cod = dmGeral ? dmGeral->CodigoUsuario.toLongLong(&ok) : 0;
    return ok ? QVariant(cod) : QVariant();
}


QString nomeDe(const TClientDataSet* ds) { return ds->Name.isEmpty() ? ds->objectName() : ds->Name; }

// The window whose own button is being handled (TJanelaEmAcao).
QPointer<QObject> janelaEmAcao;

// The screen's active form when it is a base form: the window acting on its
// own, the active window, the active child of an MDI window, or the form
// holding the focus.
TfrmCustomBase* formAtivo()
{
    // The window set by TJanelaEmAcao wins over the active one. The QPointer reads as null once
    // that window is destroyed, and the search then goes on as if none had been set.
    if (auto* f = qobject_cast<TfrmCustomBase*>(janelaEmAcao.data())) return f;
    QWidget* ativa = QApplication::activeWindow();
    if (auto* f = qobject_cast<TfrmCustomBase*>(ativa)) return f;
    if (ativa) {
        if (auto* mdi = ativa->findChild<QMdiArea*>()) {
            if (QMdiSubWindow* sub = mdi->activeSubWindow())
                if (auto* f = qobject_cast<TfrmCustomBase*>(sub->widget())) return f;
        }
    }
    // Last resort, reached when neither the active window nor its MDI child is a base form: climbs
    // from the focused control through its parents until a base form is met.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (auto* f = qobject_cast<TfrmCustomBase*>(w)) return f;
    return nullptr;
}

// Open client datasets with Tag 0 of the form, in component order.
QList<TClientDataSet*> dataSetsDoForm(TfrmCustomBase* form)
{
    QList<TClientDataSet*> r;
    // The search includes nested children. A non-zero Tag is how a dataset stays out of the group
    // save, delete and cancel, and a closed one is skipped as well.
    for (TClientDataSet* ds : form->findChildren<TClientDataSet*>())
        if (ds->Tag == 0 && ds->Active()) r << ds;
    return r;
}

// Applies the change log; a refused apply (already reported by the
// reconcile handler) stops the action.
void aplica(TClientDataSet* ds)
{
    // The change count is tested first, so a dataset without changes is not applied at all. Any
    // non-zero result of the apply raises the silent abort.
    if (ds->ChangeCount() > 0 && ds->ApplyUpdates(0) != 0) Abort();
}

// Applies the change logs of the window's datasets together, so that a
// master is never saved without its details (or deleted leaving them): one
// transaction when they share a connection, else one by one in order.
void aplicaJuntos(const QList<TClientDataSet*>& dataSets)
{
    // Datasets without changes are dropped before the connections are compared, so an unchanged
    // one on another connection does not prevent the joint transaction.
    QList<TClientDataSet*> comMudancas;
    for (TClientDataSet* ds : dataSets)
        if (ds->ChangeCount() > 0) comMudancas << ds;
    if (comMudancas.isEmpty()) return;
    bool mesmaConexao = true;
    // Each connection is compared with that of the first changed dataset; a single different one
    // switches the whole group to separate applies.
    for (TClientDataSet* ds : comMudancas) mesmaConexao = mesmaConexao && ds->Connection() == comMudancas.first()->Connection();
    if (!mesmaConexao) {
        // Here an abort on the second dataset leaves the first one already applied, since no
        // transaction spans different connections.
        for (TClientDataSet* ds : comMudancas) aplica(ds);
        return;
    }
    if (TClientDataSet::ApplyUpdates(comMudancas) != 0) Abort();
}

// --- generic lookup: its window exposes the chosen key and its result
QWidget* janelaPesquisa()
{
    // The list of top-level widgets includes hidden ones, so the chosen key can still be read
    // after the lookup was closed, as long as the window object exists.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmPesq_Generica")) return w;
    return nullptr;
}

QString chavePesquisa()
{
    QWidget* w = janelaPesquisa();
    return w ? w->property("ChaveRetorno").toString() : QString();
}

TClientDataSet* resultadoPesquisa()
{
    QWidget* w = janelaPesquisa();
    if (!w) return nullptr;
    for (TClientDataSet* ds : w->findChildren<TClientDataSet*>())
        if (nomeDe(ds) == QLatin1String("cdsPesqGen")) return ds;
    return nullptr;
}

QString textoControle(QWidget* c)
{
    // The control must not be null: the last line uses it without a test, and the callers check it
    // before coming here.
    if (auto* e = qobject_cast<QLineEdit*>(c)) return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(c)) return m->toPlainText();
    if (auto* cb = qobject_cast<QComboBox*>(c)) return cb->currentText();
    return c->property("text").toString();
}

void defineTexto(QWidget* c, const QString& texto)
{
    // Counterpart of textoControle with the same order of types. On a combo that is not editable,
    // setCurrentText only selects an entry that already exists and otherwise leaves the selection
    // as it was.
    if (auto* e = qobject_cast<QLineEdit*>(c)) e->setText(texto);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(c)) m->setPlainText(texto);
    else if (auto* cb = qobject_cast<QComboBox*>(c)) cb->setCurrentText(texto);
    else c->setProperty("text", texto);
}

// Appends a value to the comma list of a control.
void acrescenta(QWidget* controle, const QString& valor)
{
    const QString atual = textoControle(controle);
    // With "12" in the control and "15" as the value the text becomes "12, 15"; an empty control
    // takes the value alone, without a leading comma. Line edits then pass through AjustaVirgulas,
    // other controls do not.
    defineTexto(controle, atual.isEmpty() ? valor : atual + QStringLiteral(", ") + valor);
    if (auto* e = qobject_cast<QLineEdit*>(controle)) TFuncaoGeral::AjustaVirgulas(e);
}

// --- code tables
QString prefixoTabNome()
{
    // Whichever text is used has to end right where the type name is expected, because abreTabNome
    // appends the "?" marker directly to it.
    if (dmConexao && !dmConexao->SQLTabNome.isEmpty()) return dmConexao->SQLTabNome;
    return QStringLiteral("Select n.Seq, n.Cod, n.Nome, n.Valor, n.Sigla from Tab_Nome n inner join Tab_Tipo t on t.cod = ")
        + QStringLiteral(" n.tab_tipo_cod  Where n.Ativo = 'S' and upper(t.Nome) = ");
}

// Active entries of the type; the type name goes as a bound value.
std::unique_ptr<TClientDataSet> abreTabNome(const QString& tipo, const QString& resto)
{
    auto ds = std::make_unique<TClientDataSet>(nullptr, QStringLiteral("cdsTabNome"));
    ds->SetConnection(&conexao());
    // The remainder follows the marker at once, so it must begin with a space: " order by n.Nome"
    // gives "... = ? order by n.Nome".
    ds->CommandText = prefixoTabNome() + QStringLiteral("?") + resto;
    // The select compares with upper(t.Nome), so the name is raised here too; callers may pass it
    // in any case.
    ds->SetParams({tipo.toUpper()});
    ds->Open();
    return ds;
}

QString condicaoCodigo(const QString& seq, const QString& cod)
{
    // The code has precedence and seq is used only when the code is blank. The value becomes part
    // of the statement text instead of a bound parameter, hence the pass through InteiroSQL.
    // Callers return early when both are blank.
    if (!cod.trimmed().isEmpty()) return QStringLiteral(" and n.cod = ") + TFuncaoGeral::InteiroSQL(cod);
    return QStringLiteral(" and n.seq = ") + TFuncaoGeral::InteiroSQL(seq);
}

void desenhaCaixa(QPainter& p, bool marcada)
{
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(Qt::white);
    // The half-pixel origin puts the 1-pixel pen exactly on whole pixels, so the box edges stay
    // sharp with antialiasing on.
    p.drawRect(QRectF(2.5, 2.5, 11, 11));
    if (!marcada) return;
    QPainterPath v;
    v.moveTo(4.5, 8);
    v.lineTo(7, 10.5);
    v.lineTo(11.5, 5);
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(v);
}

void desenhaSeta(QPainter& p, bool acima)
{
    QPolygonF t;
    // The y axis grows downwards: the tip at y 5 with the base at y 11 points up, and the swapped
    // values point down.
    if (acima) t << QPointF(4, 11) << QPointF(12, 11) << QPointF(8, 5);
    else t << QPointF(4, 5) << QPointF(12, 5) << QPointF(8, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(64, 64, 64));
    p.drawPolygon(t);
}

} // namespace

// ---------------------------------------------------------------- controls

void FocaControleNaAba(QWidget* controle, QWidget* aba)
{
    if (aba) {
        bool mostrada = false;
        // The page of a QTabWidget is held by an inner stacked widget, so the tab widget is not
        // its direct parent and the ancestors are walked. The indexOf test keeps an outer tab
        // widget, of which this is no page, from being taken.
        for (QWidget* p = aba->parentWidget(); p && !mostrada; p = p->parentWidget()) {
            if (auto* abas = qobject_cast<QTabWidget*>(p); abas && abas->indexOf(aba) >= 0) {
                abas->setCurrentWidget(aba);
                mostrada = true;
            }
        }
        // A plain stacked widget is tried only when no tab widget owns the page, so the inner
        // stack of a tab widget is not switched behind its tab bar.
        if (!mostrada)
            if (auto* pilha = qobject_cast<QStackedWidget*>(aba->parentWidget())) pilha->setCurrentWidget(aba);
    }
    // Runs after the page change, so that the control is no longer on a hidden page when the focus
    // is requested.
    if (controle) FocaControleNoForm(controle->window(), controle);
}

// ---------------------------------------------------------------- datasets of the active window

TFuncaoConfig::TJanelaEmAcao::TJanelaEmAcao(TfrmCustomBase* form) : m_anterior(janelaEmAcao)
{
    // The initializer has already saved the previous window, so the two steps cannot be swapped.
    janelaEmAcao = form;
}

// Puts back what was in force before, so nested instances unwind correctly when destroyed in
// reverse order. A previous window destroyed meanwhile comes back as null.
TFuncaoConfig::TJanelaEmAcao::~TJanelaEmAcao() { janelaEmAcao = m_anterior; }

// Works in two passes: every edit under way is posted into its change log, then the logs are
// applied together through aplicaJuntos. It returns nothing but true; a failure leaves as an
// abort, so code after the call runs only when the save went through or no base form was active.
bool TFuncaoConfig::GravaTodos()
{
    TfrmCustomBase* form = formAtivo();
    if (!form) return true;
    try {
        const QList<TClientDataSet*> dataSets = dataSetsDoForm(form);
        // All posts come before the first apply. Applying inside this loop could save one dataset
        // and then fail on the post of the next.
        for (TClientDataSet* ds : dataSets)
            if (TFuncaoGeral::EmEdicao(ds)) ds->Post();
        aplicaJuntos(dataSets);
    } catch (const EAbort&) {
        // An abort already raised passes on unchanged; the handler below turns other standard
        // exceptions into one.
        throw;
    } catch (const std::exception&) {
        Abort();
    }
    return true;
}

// Without a dataset, all open Tag 0 datasets of the form are emptied. With one, only its current
// record goes, while the others lose all their rows. Nothing reaches the database before
// aplicaJuntos at the end.
bool TFuncaoConfig::ExcluiTodos(TClientDataSet* dataSet)
{
    // The other datasets are emptied first and the record itself deleted
    // last; all of it is applied together.
    QList<TClientDataSet*> excluidos;
    try {
        if (TfrmCustomBase* form = formAtivo()) {
            const QString proprio = dataSet ? nomeDe(dataSet) : QString();
            for (TClientDataSet* ds : dataSetsDoForm(form)) {
                // The comparison is by name, not by pointer, so a dataset of the form bearing the
                // same name is also left alone here.
                if (dataSet && nomeDe(ds) == proprio) continue;
                // Drops an insert or edit under way before the rows are counted and deleted.
                ds->Cancel();
                // Each delete shortens the dataset, so the loop returns to the first row every
                // time instead of stepping forward.
                while (ds->RecordCount() > 0) {
                    ds->First();
                    ds->Delete();
                }
                excluidos << ds;
            }
        }
        // Outside the form test: the record is deleted even when no base form is active.
        if (dataSet && dataSet->Active()) {
            dataSet->Delete();
            excluidos << dataSet;
        }
        aplicaJuntos(excluidos);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception&) {
        Abort();
    }
    return true;
}

bool TFuncaoConfig::CancelaTodos()
{
    TfrmCustomBase* form = formAtivo();
    if (!form) return true;
    try {
        for (TClientDataSet* ds : dataSetsDoForm(form)) {
            // First the edit under way is dropped, then the changes already posted but not yet
            // applied.
            ds->Cancel();
            ds->CancelUpdates();
        }
    } catch (const std::exception&) {
        Abort();
    }
    return true;
}

void TFuncaoConfig::Navega(QWidget* botao1, QWidget* botao2, TClientDataSet* dataSet, const QString& letra,
                           bool pergunta)
{
    CursorEspera cursor;
    // The form is needed for its save question, so without an active base form the buttons do
    // nothing, even when a dataset was given.
    TfrmCustomBase* form = formAtivo();
    if (!form || !dataSet) return;
    // A refused save keeps the record, and what was typed, on screen.
    if (pergunta && !form->SalvaAntesDeSair()) return;
    // Tested after the save, which may itself have changed the state of the dataset.
    if (!dataSet->Active() || dataSet->IsEmpty()) return;
    // Reached still in edit mode when the question was turned off or the save left the edit open;
    // the typing is then discarded, not posted by the move.
    if (TFuncaoGeral::EmEdicao(dataSet)) dataSet->Cancel();
    // Blanks and case do not matter. An unknown letter moves nothing, but the hints are still
    // refreshed.
    const QString l = letra.trimmed().toUpper();
    if (l == QLatin1String("F")) dataSet->First();
    else if (l == QLatin1String("L")) dataSet->Last();
    else if (l == QLatin1String("N")) dataSet->Next();
    else if (l == QLatin1String("P")) dataSet->Prior();
    TFuncaoGeral::MostraPosicaoRegistro(botao1, botao2, dataSet);
}

void TFuncaoConfig::Navega(QWidget* botao1, QWidget* botao2, TListaChaves& lista, const QString& letra, bool pergunta)
{
    CursorEspera cursor;
    TfrmCustomBase* form = formAtivo();
    if (!form) return;
    if (pergunta && !form->SalvaAntesDeSair()) return;
    // The hints change only when the list reports a move; otherwise they keep the position they
    // showed.
    if (lista.Navega(letra)) TFuncaoGeral::MostraPosicaoRegistro(botao1, botao2, lista);
}

QString TFuncaoConfig::SaidaCodigo(TClientDataSet* dataSet, TDataSetState estadoEntrada, const QString& campo,
                                   const QString& textoEntrada)
{
    // The dataset must not be null. The steps below depend on their order: take the text shown,
    // remember the code, undo the typing, save. With record 5 on screen and 8 typed over it, the
    // record keeps 5 and the caller gets "8" to look up.
    TField* f = dataSet->FieldByName(campo);
    // The code the window's edit shows, however it came there: typed text
    // reaches the field key by key, text put in whole (an accessibility
    // client, an input method) is taken now.
    if (QObject* dono = dataSet->parent()) {
        for (QLineEdit* e : dono->findChildren<QLineEdit*>()) {
            const TFieldDataLink* l = DataBinding::linkOf(e);
            // Only an edit bound to this very dataset and field counts, and a read-only one is
            // passed over because nobody can have typed in it.
            if (!l || l->DataSet() != dataSet || l->FieldName().compare(campo, Qt::CaseInsensitive) != 0 || e->isReadOnly()) continue;
            const QString texto = e->text().trimmed();
            // Nothing to take over when the field already holds the text, or when the dataset is
            // empty and not in edit mode, as there is no record to put into edit.
            if (texto == f->AsString() || (!TFuncaoGeral::EmEdicao(dataSet) && dataSet->IsEmpty())) continue;
            if (!TFuncaoGeral::EmEdicao(dataSet)) dataSet->Edit();
            if (texto.isEmpty()) f->Clear();
            else f->SetAsString(texto);
        }
    }
    // Read before the switch below, which gives the field its former value back.
    QString codigo = f->AsString();
    if (codigo.isEmpty()) codigo = QStringLiteral("-1");
    // What is undone depends on the state when the code field was entered, not on the present one,
    // since typing itself puts the dataset into edit mode.
    switch (estadoEntrada) {
    case TDataSetState::dsBrowse:
        // It was only browsing, so the whole edit came from typing the code and can be dropped.
        dataSet->Cancel();
        break;
    case TDataSetState::dsEdit:
        // The record was already being edited: only the code returns to its old value, and the
        // other changed fields remain to be saved.
        if (TFuncaoGeral::EmEdicao(dataSet)) f->SetValue(f->OldValue());
        break;
    case TDataSetState::dsInsert:
        // A new record has no stored value to return to, so the code goes back to the text it had
        // on entry.
        if (TFuncaoGeral::EmEdicao(dataSet)) f->SetAsString(textoEntrada);
        break;
    default:
        break;
    }
    // Must follow the undo above, otherwise the code typed for a search would be saved as a change
    // of this record's own code.
    if (TfrmCustomBase* form = formAtivo()) form->SalvaPendencias(true);
    return codigo;
}

bool TFuncaoConfig::ValidaCPF(QLineEdit* edit, bool obrigatorio, bool mostraMensagem)
{
    if (!edit) return !obrigatorio;
    const QString texto = edit->text().trimmed();
    // Empty, "-" or the mask alone: no digit was typed.
    static const QRegularExpression digito(QStringLiteral("[0-9]"));
    // The mask characters alone count as empty: "   .   .   -  " holds no digit and is accepted
    // for an optional field.
    if (!texto.contains(digito)) {
        if (!obrigatorio) return true;
        if (mostraMensagem) TFuncaoGeral::Mensagem(QStringLiteral("CPF obrigatório"));
        FocaControle(edit);
        return false;
    }
    // Repeated digits get their own message before the check digits are summed.
    QString numeros = texto;
    numeros.remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    // Only the first nine digits are compared, as the last two are check digits: "111.111.111-11"
    // is caught here, and so is "111.111.111-00". Shorter texts go on to the general check.
    bool repetidos = numeros.size() >= 9;
    for (int i = 1; repetidos && i < 9; ++i) repetidos = numeros.at(i) == numeros.at(0);
    if (repetidos) {
        if (mostraMensagem) TFuncaoGeral::Mensagem(QStringLiteral("CPF com dígitos repetidos.: ") + texto);
        // A wrong number in an optional field is still refused, but the focus is not pulled back
        // to it.
        if (obrigatorio) FocaControle(edit);
        return false;
    }
    // Receives the text as typed, mask included, and not the stripped copy used above.
    if (!TCheckCPF::IsValid(texto)) {
        if (mostraMensagem) TFuncaoGeral::Mensagem(QStringLiteral("CPF Inválido.: ") + texto);
        if (obrigatorio) FocaControle(edit);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- code tables

void TFuncaoConfig::CarregaComboTabNome(const QString& tipo, QComboBox* combo, int item, int ordem)
{
    if (!combo) return;
    QString ordenacao;
    switch (ordem) {
    case 1: ordenacao = QStringLiteral(" order by n.Nome"); break;
    case 2: ordenacao = QStringLiteral(" order by n.Cod"); break;
    case 3: ordenacao = QStringLiteral(" order by n.Ordem, n.Nome"); break;
    default: break;
    }
    // Filled and selected by the program: no change event, as the user's choice gives.
    const QSignalBlocker bloqueio(combo);
    // Emptied before the query, so a failing query leaves an empty combo and not the entries of
    // another type.
    combo->clear();
    auto ds = abreTabNome(tipo, ordenacao);
    // The field positions are looked up once, and the rows are then read by number.
    const int nome = ds->FieldByName(QStringLiteral("NOME"))->Index();
    const int cod = ds->FieldByName(QStringLiteral("COD"))->Index();
    for (int i = 0; i < ds->RecordCount(); ++i) combo->addItem(ds->RowValue(i, nome).toString(), ds->RowValue(i, cod));
    // An item past the end selects the first entry, and anything below -1 means no selection. With
    // 5 entries, item 2 stays 2, 7 becomes 0 and -3 becomes -1.
    if (combo->count() == 0) combo->setCurrentIndex(-1);
    else combo->setCurrentIndex(item >= combo->count() ? 0 : std::max(item, -1));
}

int TFuncaoConfig::CampoTabNome(const QString& tipo, const QString& nome, const QString& campo)
{
    auto ds = abreTabNome(tipo, QStringLiteral(" order by n.nome"));
    // The name must match exactly, case included, and the first match in name order supplies the
    // field.
    for (ds->First(); !ds->Eof(); ds->Next())
        if (ds->FieldByName(QStringLiteral("NOME"))->AsString() == nome) return ds->FieldByName(campo)->AsInteger();
    // Zero also stands for "not found", so callers cannot tell that from a field that really holds
    // 0.
    return 0;
}

void TFuncaoConfig::SelecionaComboTabNome(QComboBox* combo, const QString& tipo, const QString& seq, const QString& cod)
{
    if (!combo) return;
    const QSignalBlocker bloqueio(combo);
    // Done first, so that blank keys, no row, or more than one row all end with nothing selected.
    combo->setCurrentIndex(-1);
    if (seq.trimmed().isEmpty() && cod.trimmed().isEmpty()) return;
    auto ds = abreTabNome(tipo, condicaoCodigo(seq, cod));
    // The entry is found by its name, so the combo must already be loaded with the same type; a
    // name not in it gives index -1.
    if (ds->RecordCount() == 1)
        combo->setCurrentIndex(combo->findText(ds->FieldByName(QStringLiteral("NOME"))->AsString(), Qt::MatchExactly));
}

QString TFuncaoConfig::NomeTabNome(const QString& tipo, const QString& cod, const QString& seq)
{
    // The parameters come as code, then seq, the reverse of SelecionaComboTabNome. Both are
    // strings, so the compiler does not notice a swap.
    if (seq.trimmed().isEmpty() && cod.trimmed().isEmpty()) return QString();
    auto ds = abreTabNome(tipo, condicaoCodigo(seq, cod));
    return ds->RecordCount() == 1 ? ds->FieldByName(QStringLiteral("NOME"))->AsString() : QString();
}

// ---------------------------------------------------------------- results of the generic lookup

void TFuncaoConfig::PreencheCampoPesquisa(TClientDataSet* dataSet, QWidget* controle, QWidget* proximo,
                                          const QString& valor)
{
    const QString v = valor.isEmpty() ? chavePesquisa() : valor;
    if (v.isEmpty() || !controle) return;
    TFieldDataLink* link = DataBinding::linkOf(controle);
    // Only bound line edits and memos are written through their data link; any other control,
    // bound or not, just has its text set.
    const bool dbEdit = link && qobject_cast<QLineEdit*>(controle);
    const bool dbMemo = link && qobject_cast<QPlainTextEdit*>(controle);
    if (dbEdit || dbMemo) {
        // The dataset has to be in edit mode before the link writes to the field. For a line edit
        // the dataset of its own link is opened for editing too, as it may differ from the one
        // passed in.
        if (dataSet && dataSet->Active() && !TFuncaoGeral::EmEdicao(dataSet)) dataSet->Edit();
        TClientDataSet* proprio = link->DataSet();
        if (dbEdit && proprio && proprio->Active() && !TFuncaoGeral::EmEdicao(proprio)) proprio->Edit();
        link->Write(v);
    } else {
        defineTexto(controle, v);
    }
    if (proximo) FocaControle(proximo);
}

void TFuncaoConfig::AcrescentaRetornoPesquisa(QWidget* controle, const QString& valor)
{
    const QString v = valor.isEmpty() ? chavePesquisa() : valor;
    if (v.isEmpty() || !controle) return;
    acrescenta(controle, v);
}

void TFuncaoConfig::AcrescentaMarcadosPesquisa(QLineEdit* edit, const QString& campoMarca, const QString& campoValor)
{
    if (!edit) return;
    // Cleared before the lookup is searched, so the marked rows replace the old list, and the edit
    // ends empty when the lookup is missing or closed.
    edit->clear();
    TClientDataSet* ds = resultadoPesquisa();
    if (!ds || !ds->Active()) return;
    const TField* marca = ds->FieldByName(campoMarca);
    const TField* valor = ds->FieldByName(campoValor);
    for (int i = 0; i < ds->RecordCount(); ++i) {
        // Only an exact "S" counts as marked. With keys 3, 7 and 9 and marks S, N and S, the
        // values 3 and 9 are appended in that order.
        if (ds->RowValue(i, marca->Index()).toString() != QLatin1String("S")) continue;
        const QString v = TDataSetModel::formatValue(*valor, ds->RowValue(i, valor->Index()));
        if (!v.isEmpty()) acrescenta(edit, v);
    }
}

// ---------------------------------------------------------------- SQL log and runner

void TFuncaoConfig::GravaComandoSQL(const QString& sql, const QString& titulo)
{
    // Keeps the table at 20 rows by overwriting the oldest one. Reading, filling and overwriting
    // share one transaction, so a failed attempt is repeated as a whole with freshly read rows.
    DbConnection& c = conexao();
    const QVariant usuario = usuarioLogado();
    const QString form = titulo.left(100);
    // Two workstations filling the ring at once: the later one tries again.
    for (int tentativa = 1;; ++tentativa) {
        try {
            auto tr = c.startTransaction();
            const auto linhas = tr->select(QStringLiteral("Select COD, SQL, FORM, USUARIO_COD, DTALT  from ComandoSQL"));
            QSet<int> existentes;
            QDateTime maisRecente;
            for (const auto& l : linhas) {
                existentes << l.value(0).toInt();
                const QDateTime dt = l.value(4).toDateTime();
                if (dt.isValid() && (!maisRecente.isValid() || dt > maisRecente)) maisRecente = dt;
            }
            const QDateTime agora = QDateTime::currentDateTime();
            if (linhas.size() < 20) {
                // Creates just the codes that are absent: with rows 1, 2 and 4 present it inserts
                // 3 and 5 to 20. These rows only reserve their places until a statement overwrites
                // them.
                for (int cod = 1; cod <= 20; ++cod) {
                    if (existentes.contains(cod)) continue;
                    tr->execute(QStringLiteral("Insert into ComandoSQL (COD, SQL, FORM, USUARIO_COD, DTALT) values (?, ?, ?, ?, ?)"),
                                {cod, QStringLiteral("SQL ") + QString::number(cod), QStringLiteral("Form"), usuario, agora});
                }
                if (!maisRecente.isValid() || agora > maisRecente) maisRecente = agora;
            }
            // The new statement is stamped later than every row, so the
            // oldest row is never the one just written.
            QDateTime momento = agora;
            // Covers a workstation clock that runs behind the others, and rows inserted a moment
            // ago with this same time. If the latest row says 10:00:05.000 and the clock 10:00:03,
            // the stamp becomes 10:00:05.001.
            if (maisRecente.isValid() && momento <= maisRecente) momento = maisRecente.addMSecs(1);
            // Rows without a date are used up first; among equal dates the lowest code wins, so a
            // ring just filled starts at row 1.
            const QVariant cod = tr->selectValue(
                QStringLiteral("Select first 1 COD from ComandoSQL order by DTALT nulls first, COD"));
            tr->execute(QStringLiteral("Update ComandoSQL set SQL = ?, FORM = ?, USUARIO_COD = ?, DTALT = ? where COD = ?"),
                        {sql, form, usuario, momento, cod});
            tr->commit();
            return;
        } catch (const DbError& e) {
            // A unique violation is included because two workstations may insert the same missing
            // code. Any other error, or a third failure, goes to the caller.
            const bool concorrencia = e.isUniqueViolation() || e.isUpdateConflict() || e.isDeadlock();
            if (!concorrencia || tentativa >= 3) throw;
        }
    }
}

void TFuncaoConfig::ExecutaComando(const QString& sql, bool propriaTransacao)
{
    ExecutaComando(sql, propriaTransacao, QVariantList());
}

void TFuncaoConfig::ExecutaComando(const QString& sql, bool propriaTransacao, const QVariantList& parametros)
{
    // Our layer has no auto-commit: without a transaction of the caller's
    // the statement runs in one of its own too, committed at once.
    Q_UNUSED(propriaTransacao);
    if (sql.trimmed().isEmpty()) return;
    // The connection is fetched inside the try block as well, so a closed database is reported in
    // the same way as a failing statement.
    try {
        ExecutaIsolado(conexao(), sql, parametros);
    } catch (const std::exception& e) {
        // The clerk reads the system's words; the statement and the engine's
        // text go to the error log.
        TFuncaoGeral::Mensagem(ErroBanco::Comando(e, sql));
        Abort();
    }
}

void TFuncaoConfig::ExecutaIsolado(DbConnection& conexao, const QString& sql, const QVariantList& parametros)
{
    if (sql.trimmed().isEmpty()) return;
    // Workstations changing the same row at once (several logging in as one
    // user): the one that waited meets the other's commit as a conflict and
    // runs the statement again over the row as it now is. A lock held past
    // the wait is no conflict and is reported.
    constexpr int kTentativas = 20;
    for (int tentativa = 1;; ++tentativa) {
        // Declared outside the try block so that the handlers can still reach it for the rollback.
        std::unique_ptr<DbTransaction> tr;
        try {
            // Each attempt gets a new transaction; repeating inside the old one could meet the
            // same conflict again, as it might still see the old row.
            tr = conexao.startTransaction();
            {
                // Without values the text is run as it stands (PSQL blocks keep their ":variables").
                DbStatement st(*tr, sql, !parametros.isEmpty());
                // The inner block ends the statement's life before the commit below.
                if (!parametros.isEmpty()) st.bindAll(parametros);
                st.execute();
            }
            tr->commit();
            return;
        } catch (const DbError& e) {
            // Rolled back before deciding, so neither a new attempt nor the caller finds the
            // failed transaction still open.
            desfaz(tr);
            // A lock timeout is excluded even when the error also counts as a conflict; repeating
            // it could make the user sit through the full wait up to 20 times.
            const bool conflito = (e.isUpdateConflict() || e.isDeadlock()) && !e.isLockTimeout();
            if (!conflito || tentativa >= kTentativas) throw;
        } catch (...) {
            // Errors of any other type are not repeated; they are undone and passed on as they
            // came.
            desfaz(tr);
            throw;
        }
    }
}

void TFuncaoConfig::SincronizaGenerator(const QString& tabela, const QString& campoChave)
{
    // Table and field names cannot be bound as parameters, so they go through IdentificadorSQL
    // before being joined into the text.
    const QString t = TFuncaoGeral::IdentificadorSQL(tabela);
    const QString k = TFuncaoGeral::IdentificadorSQL(campoChave);
    // gen_id with step 0 reads the generator without advancing it, and coalesce makes an empty
    // table count as 0. With a highest key of 120, a generator at 115 is set to 120 and one at 130
    // is left alone. No values are passed, which keeps ":var_valor" a block variable instead of a
    // parameter marker.
    ExecutaComando(QStringLiteral(" execute block ") + crlf + QStringLiteral(" as ") + crlf
                       + QStringLiteral(" declare variable var_valor bigint; ") + crlf + QStringLiteral(" begin ") + crlf
                       + QStringLiteral("   select coalesce(max(") + k + QStringLiteral("),0) from ") + t
                       + QStringLiteral(" into :var_valor; ") + crlf
                       // Only raised: lowering it under a workstation that is
                       // saving would hand out a code twice.
                       + QStringLiteral("   if (var_valor > gen_id(GEN_") + t + QStringLiteral(", 0)) then ") + crlf
                       + QStringLiteral("     execute statement 'set generator GEN_") + t
                       + QStringLiteral(" to ' || var_valor ; ") + crlf + QStringLiteral(" end; "),
                   true);
}

// ---------------------------------------------------------------- e-mail

void TFuncaoConfig::CarregaModeloEmail(TClientDataSet* dataSet, const QString& tipo, QPlainTextEdit* memo)
{
    // Memo and subject are emptied first, so a type without a template does not leave those of the
    // previous one behind.
    if (memo) memo->clear();
    AssuntoEmail.clear();
    if (TFuncaoGeral::AbreSQL3(QStringLiteral("Select mensagem, assunto from email_cadmsg where tipo = ?"), {tipo}) == 0)
        return;
    AssuntoEmail = dmGeral->SDS3->FieldByName(QStringLiteral("ASSUNTO"))->AsString();
    QString texto = dmGeral->SDS3->FieldByName(QStringLiteral("MENSAGEM"))->AsString();
    if (dataSet) {
        dataSet->Open();
        // A tag is the field's label, matched with its case: with label "Cidade" and value
        // "Recife", "em </Cidade>" becomes "em Recife". Only the body is treated; the subject
        // stays as stored.
        for (const auto& f : dataSet->Fields())
            texto.replace(QStringLiteral("</") + f->Label() + QLatin1Char('>'), f->AsString());
    }
    if (memo) memo->setPlainText(texto);
}

void GravaLogEmail(QPlainTextEdit* memo, bool enviado, const QString& destinatario, const QString& codPessoa,
                   const QString& assunto, const QString& msgErro)
{
    // A person code that is blank or not a number is stored as null, and the row is still written.
    bool ok = false;
    const qint64 pessoa = codPessoa.trimmed().toLongLong(&ok);
    // There is no handler here: database errors reach the caller, who decides whether a missing
    // log row matters.
    auto tr = conexao().startTransaction();
    const qint64 cod = tr->nextGeneratorValue(QStringLiteral("GEN_EMAIL_LOG"));
    tr->execute(QStringLiteral("Insert into email_log (cod, DATA_ENVIO, CodPessoa, enviado, assunto, corpo, destinatario, "
                               "usuario, msgerro) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {cod, QDateTime::currentDateTime(), ok ? QVariant(pessoa) : QVariant(),
                 enviado ? QStringLiteral("S") : QStringLiteral("N"), assunto.left(200),
                 memo ? memo->toPlainText() : QString(), destinatario.left(200), usuarioLogado(),
                 msgErro.isEmpty() ? QVariant() : QVariant(msgErro.left(500))});
    tr->commit();
}

// ---------------------------------------------------------------- holidays and grid marks

bool TFuncaoConfig::BloqueiaFeriado(const QString& data, bool pergunta)
{
    // An empty date blocks nothing, just like a text that is no date.
    if (TFuncaoGeral::DataVazia(data)) return false;
    QDate dia;
    try {
        dia = TFuncaoGeral::TextoParaData(data.trimmed());
    } catch (const EConvertError&) {
        return false;   // not a date, so not a holiday
    }
    // A holiday without a year repeats every year on its day and month.
    if (TFuncaoGeral::AbreSQL4(QStringLiteral("Select f.Descricao from feriados f where f.dia = ? and f.mes = ? "
                                              "and (f.ano is null or f.ano = ?) order by f.cod"),
                               {dia.day(), dia.month(), dia.year()})
        == 0)
        return false;
    const QString pergunta_ = data + QStringLiteral(" (") + TFuncaoGeral::DiaSemana(dia, false, false)
        + QStringLiteral(") é ") + dmGeral->SDS4->FieldByName(QStringLiteral("DESCRICAO"))->AsString()
        + QStringLiteral(". Continuar ?");
    // The answer is true without asking when the parameter forbids work on holidays or when the
    // caller wants no question, so passing false for pergunta means "block", not "let through".
    if (LeConfigAux(QStringLiteral("Bloq_Atend_Feriado"), QStringLiteral("F")) == QLatin1String("S") || !pergunta)
        return true;
    // Only an explicit Yes lets the action go on; No is the default button.
    return Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), pergunta_, mbYes | mbNo, mbNo) != mbYes;
}

QPixmap TFuncaoConfig::ImagemMarca(int indice)
{
    QPixmap img(16, 16);
    // A new pixmap starts with undefined content, so it is made transparent before drawing. An
    // unknown index returns it blank.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (indice) {
    case 0: desenhaCaixa(p, false); break;
    case 1: desenhaCaixa(p, true); break;
    case 2: desenhaSeta(p, true); break;
    case 3: desenhaSeta(p, false); break;
    default: break;
    }
    return img;
}

void TFuncaoConfig::DesenhaMarcaGrid(QPainter* painter, const QRect& celula, int imagemDiferente, int imagemIgual,
                                     const QString& valorMarca, const QString& campo, TClientDataSet* dataSet, int linha)
{
    if (!painter) return;
    // Paints over the cell's earlier content, because the mark has a transparent background.
    painter->fillRect(celula, painter->brush());
    QString valor;
    if (dataSet && dataSet->Active()) {
        if (const TField* f = dataSet->FindField(campo))
            valor = TDataSetModel::formatValue(*f, dataSet->RowValue(linha, f->Index()));
    }
    // Without an open dataset or such a field the value stays empty and is compared like any
    // other.
    const QPixmap img = ImagemMarca(valor == valorMarca ? imagemIgual : imagemDiferente);
    // Centred across the cell but aligned to its top: a cell at x 10 and 40 wide gives 10 + 20 - 8
    // = 22.
    const int x = celula.left() + qRound(celula.width() / 2.0) - qRound(img.width() / 2.0);
    painter->drawPixmap(x, celula.top(), img);
}

// ---------------------------------------------------------------- workstation and files

void TFuncaoConfig::AguardaConcorrencia(int segundosMaximo)
{
    // The wait concerns user code 1 alone, and only when the parameter below is on; everybody else
    // returns before the disk is looked at.
    if (!dmGeral || dmGeral->CodigoUsuario != QLatin1String("1")) return;
    if (LeConfigAux(QStringLiteral("Concorrencia"), QStringLiteral("F")) != QLatin1String("S")) return;
    const QString arquivo = QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("Concorrencia.txt"));
    if (!QFileInfo::exists(arquivo)) return;
    {
        // The block ends before the message is shown, so the wait cursor is gone while the user
        // reads it.
        CursorEspera cursor;
        // A negative limit counts as 0 and expires at once. The product is computed in 64 bits
        // because large limits in milliseconds would overflow an int.
        const QDeadlineTimer prazo(qint64(std::max(segundosMaximo, 0)) * 1000);
        while (QFileInfo::exists(arquivo) && !prazo.hasExpired()) {
            // Keeps the windows repainting while clicks and keys are held back, so the user cannot
            // start a second save during the wait. The sleep keeps the loop from using a whole
            // processor.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
            QThread::msleep(100);
        }
    }
    // Looked at once more, so a file removed just as the time ran out does not stop the save.
    if (!QFileInfo::exists(arquivo)) return;
    TFuncaoGeral::Mensagem(QStringLiteral("O arquivo Concorrencia.txt continua na pasta do sistema após ")
                           + QString::number(std::max(segundosMaximo, 0))
                           + QStringLiteral(" segundos de espera.") + crlf
                           + QStringLiteral("A gravação não foi feita. Remova o arquivo e grave novamente."));
    // Leaves through the caller's save, which therefore does not go on.
    Abort();
}

bool TFuncaoConfig::MaquinaDesenvolvimento()
{
    const QString nome = QSysInfo::machineHostName().trimmed().toUpper();
    if (nome.isEmpty()) return false;
    // Setting of the installation: fragments separated by "," or ";".
    static const QRegularExpression separador(QStringLiteral("[,;]"));
    const QStringList fragmentos = TConfigLocal::Value(QStringLiteral("maquinas_desenvolvimento")).split(separador);
    for (const QString& f : fragmentos) {
        const QString t = f.trimmed().toUpper();
        // Blank fragments must be skipped: every name contains an empty text, so a trailing ";"
        // would make any machine match. With "DEV;LAB-" the machine LAB-07 matches through its
        // second fragment.
        if (!t.isEmpty() && nome.contains(t)) return true;
    }
    return false;
}

void TFuncaoConfig::ApagaBackupsAntigos(const QString& pasta, int manter)
{
    // An empty path would make QDir point to the current folder, and backups there would be
    // deleted.
    if (pasta.trimmed().isEmpty()) return;
    const QDir dir(pasta);
    QStringList nomes;
    TFuncaoGeral::ListaArquivos(dir.absolutePath() + QLatin1Char('/'), QStringLiteral("*.fbk*"), nomes);
    QList<QFileInfo> arquivos;
    for (const QString& n : nomes) {
        const QFileInfo fi(dir.filePath(n));
        // Folders whose name fits the pattern are left out, so they neither count towards the
        // limit nor get removed.
        if (fi.isFile()) arquivos << fi;
    }
    // A negative number counts as 0, which keeps none of the files.
    manter = std::max(manter, 0);
    if (arquivos.size() <= manter) return;
    // Oldest first: the newest ones are kept, whatever the listing order.
    std::stable_sort(arquivos.begin(), arquivos.end(), [](const QFileInfo& a, const QFileInfo& b) {
        // Files with the same time are ordered by name, so which of them is kept does not depend
        // on the listing.
        if (a.lastModified() != b.lastModified()) return a.lastModified() < b.lastModified();
        return a.fileName() < b.fileName();
    });
    // With 12 files and 10 to keep, positions 0 and 1 are removed, the two oldest.
    for (qsizetype i = 0; i < arquivos.size() - manter; ++i) QFile::remove(arquivos[i].absoluteFilePath());
}
