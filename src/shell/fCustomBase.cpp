#include "fCustomBase.h"
#include "UErroBanco.h"

#include "DataBinding.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "UAcessibilidade.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULogar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QMdiSubWindow>
#include <QNetworkInterface>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShowEvent>
#include <QTextEdit>
#include <QWindow>

#include <stdexcept>

namespace {

QList<TfrmCustomBase*> g_forms;   // base forms alive, in creation order

int tagDe(const QObject* c)
{
    if (auto* ds = qobject_cast<const TClientDataSet*>(c)) return ds->Tag;
    return c->property("Tag").toInt();
}

// A plain or data edit: a QLineEdit itself, not a part of another control
// (combo box, spin box) nor a special edit built on it (date, number).
bool editSimples(const QLineEdit* e)
{
    QWidget* p = e->parentWidget();
    if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)) return false;
    return e->metaObject() == &QLineEdit::staticMetaObject;
}

bool ehMemo(QWidget* w, QWidget* form)
{
    for (; w && w != form; w = w->parentWidget())
        if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) return true;
    return false;
}

QString mensagemDe(const std::exception& e)
{
    if (auto* db = dynamic_cast<const DbError*>(&e)) return db->message();
    return QString::fromUtf8(e.what());
}

QString nomeDe(const TClientDataSet& ds) { return ds.Name.isEmpty() ? ds.objectName() : ds.Name; }

QString ipLocal()
{
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString();
    return QStringLiteral("127.0.0.1");
}

bool anexaArquivo(const QString& pasta, const QByteArray& dados)
{
    if (pasta.isEmpty() || !QDir().mkpath(pasta)) return false;
    QFile f(QDir(pasta).filePath(QStringLiteral("Erros.txt")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const bool ok = f.write(dados) == dados.size();
    f.close();
    return ok;
}

// Tab and Shift+Tab move the focus; only a memo that keeps its tabs takes
// them as a character.
bool ehTabulacao(const QKeyEvent* k)
{
    return (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
        && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool aceitaTabulacao(QWidget* w)
{
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return !p->tabChangesFocus() && !p->isReadOnly();
        if (auto* t = qobject_cast<QTextEdit*>(w)) return !t->tabChangesFocus() && !t->isReadOnly();
    }
    return false;
}

// An edit with text that is entered by a click selects its text once the
// click is over, so typing replaces it (as entering it by Tab does). A click
// in an edit that already has the focus only places the caret; a drag keeps
// what it selected.
bool editDeTexto(QObject* o)
{
    auto* e = qobject_cast<QLineEdit*>(o);
    if (!e) return false;
    QWidget* p = e->parentWidget();
    return !qobject_cast<QComboBox*>(p) && !qobject_cast<QAbstractSpinBox*>(p);
}

} // namespace

// The form sees a key before its controls (KeyPreview): one filter on the
// application hands each key press to the base form that holds the
// receiver, then delivers it to the control once.
//
// Tab and Shift+Tab reach every handler without their character: a key-press
// handler that lets only some characters through (digits of a code field)
// cannot swallow them, so the focus always moves on and the field's exit
// checks run. Key-down handlers still see the key.
class TFiltroTeclasForm : public QObject {
public:
    using QObject::QObject;

    static void instala()
    {
        static QPointer<TFiltroTeclasForm> filtro;
        if (filtro || !qApp) return;
        filtro = new TFiltroTeclasForm(qApp);
        qApp->installEventFilter(filtro);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!o->isWidgetType()) return false;
        switch (e->type()) {
        case QEvent::FocusIn:
            // The text is looked at when the click is over: a window may
            // fill the field on its entry (a name copied into a short name).
            if (editDeTexto(o)) {
                const bool clique = static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason;
                m_selecionaNoClique = clique ? static_cast<QLineEdit*>(o) : nullptr;
            }
            return false;
        case QEvent::FocusOut:
            if (o == m_selecionaNoClique) m_selecionaNoClique = nullptr;
            return false;
        case QEvent::MouseButtonRelease:
            if (o == m_selecionaNoClique) {
                auto* edit = static_cast<QLineEdit*>(o);
                m_selecionaNoClique = nullptr;
                if (!edit->text().isEmpty() && !edit->hasSelectedText() && edit->hasFocus()) edit->selectAll();
            }
            return false;
        case QEvent::KeyPress:
            break;
        default:
            return false;
        }
        if (e == m_repassando) return false;
        auto* receptor = static_cast<QWidget*>(o);
        {
            auto* k = static_cast<QKeyEvent*>(e);
            if (ehTabulacao(k) && !k->text().isEmpty() && !aceitaTabulacao(receptor)) {
                QKeyEvent semTexto(QEvent::KeyPress, k->key(), k->modifiers(), k->nativeScanCode(), k->nativeVirtualKey(),
                                   k->nativeModifiers(), QString(), k->isAutoRepeat(), k->count(), k->device());
                QCoreApplication::sendEvent(receptor, &semTexto);
                k->setAccepted(semTexto.isAccepted());
                return true;
            }
        }
        TfrmCustomBase* form = nullptr;
        for (QWidget* p = receptor; p; p = p->parentWidget()) {
            if ((form = qobject_cast<TfrmCustomBase*>(p))) break;
            if (p->isWindow()) break;   // popups and dialogs of the form are not the form
        }
        if (!form || !form->KeyPreview) return false;
        auto* tecla = static_cast<QKeyEvent*>(e);
        QPointer<QWidget> alvo = receptor;
        if (form->trataTecla(receptor, tecla) || !alvo) {
            tecla->accept();
            return true;
        }
        // Only this event is let through: a dialog that the control opens
        // meanwhile still has its own keys seen first by its form.
        struct Fim {
            QEvent*& atual;
            QEvent* anterior;
            ~Fim() { atual = anterior; }
        } fim{m_repassando, m_repassando};
        m_repassando = tecla;
        QCoreApplication::sendEvent(alvo, tecla);
        tecla->accept();   // the control and its parents had it already
        return true;
    }

private:
    QEvent* m_repassando = nullptr;   // the key being delivered to its control
    QPointer<QLineEdit> m_selecionaNoClique;   // entered by a click not yet released
};

// ---------------------------------------------------------------- creation

TfrmCustomBase::TfrmCustomBase(QWidget* parent) : QWidget(parent)
{
    configuraDesenho();
    RegraPosicao();
}

TfrmCustomBase::TfrmCustomBase(TCriaSimples, QWidget* parent) : QWidget(parent)
{
    configuraDesenho();
    m_regraPosicao = false;
}

TfrmCustomBase::~TfrmCustomBase() { g_forms.removeAll(this); }

void TfrmCustomBase::configuraDesenho()
{
    g_forms.append(this);
    setObjectName(QStringLiteral("frmCustomBase"));
    setWindowTitle(QStringLiteral("frmCustomBase"));
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(11);
    setFont(fonte);
    resize(465, 304);
    TFiltroTeclasForm::instala();
}

void TfrmCustomBase::RegraPosicao()
{
    if (Position != poDesigned) return;
    QPoint p = pos();
    if (p.y() < 0) p.setY(0);
    if (p.x() < 0) p.setX(0);
    if (p != pos()) move(p);
}

QList<QWidget*> TfrmCustomBase::FormsDaTela()
{
    QList<QWidget*> r;
    for (TfrmCustomBase* f : g_forms) r.append(f);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType t = w->windowType();
        if ((t == Qt::Window || t == Qt::Dialog) && !r.contains(w)) r.append(w);
    }
    return r;
}

// ---------------------------------------------------------------- showing

void TfrmCustomBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    if (!m_jaMostrado) {
        m_jaMostrado = true;
        // A derived window sets its own position after the base constructor.
        if (m_regraPosicao) RegraPosicao();
        if (Position == poScreenCenter && isWindow()) {
            if (QScreen* tela = screen()) {
                QRect r = frameGeometry();
                r.moveCenter(tela->availableGeometry().center());
                move(r.topLeft());
            }
        }
    }
    FormShow(this);
    // Shown as the window stands now: what no caption names gets a name.
    Acessibilidade::NomeiaControles(this);
}

void TfrmCustomBase::FormShow(QObject* Sender)
{
    Q_UNUSED(Sender);
    // 1.
    setWindowIcon(QApplication::windowIcon());
    // 2.
    if (FormStyle == fsNormal) {
        BorderIcons &= ~(biMinimize | biMaximize);
        if (isWindow()) {
            Qt::WindowFlags f = windowFlags();
            f.setFlag(Qt::WindowMinimizeButtonHint, false);
            f.setFlag(Qt::WindowMaximizeButtonHint, false);
            if (f != windowFlags()) {
                overrideWindowFlags(f);   // no re-creation of a window being shown
                if (QWindow* w = windowHandle()) w->setFlags(f);
            }
        }
    }
    // 3.
    ModuloConexao = dmConexao;
    if (!ModuloConexao || ModuloConexao->objectName() != QLatin1String("DMConexao"))
        ModuloConexao = qApp ? qApp->findChild<TdmConexao*>(QStringLiteral("DMConexao")) : nullptr;
    // 4. Components in order; the first rule that matches.
    for (QObject* c : findChildren<QObject*>()) {
        if (auto* ds = qobject_cast<TClientDataSet*>(c)) {
            for (const auto& campo : ds->Fields()) {
                TField& f = *campo;
                if (f.DataType == DbType::Date) {
                    f.EditMask = TField::MascaraData;
                } else if (f.Tag != 0 && f.IsNumeric()) {
                    const bool inteiro = f.DataType == DbType::SmallInt || f.DataType == DbType::Integer
                        || f.DataType == DbType::BigInt;
                    QString formato = inteiro ? QString() : QStringLiteral("0,.");
                    if (f.Tag > 0) formato += QString(f.Tag, QLatin1Char('0'));
                    f.DisplayFormat = formato;
                }
            }
            if (!ds->OnReconcileError) {
                QPointer<TfrmCustomBase> self = this;
                ds->OnReconcileError = [self](TClientDataSet& d, const DbError& e, TUpdateKind k, const TDeltaRecord& r) {
                    if (self) self->ErroReconciliacao(d, e, k, r);
                };
            }
            if (ds->Tag == 0) {
                if (DbConnection* con = Conexao()) ds->SetConnection(con);
                QPointer<TfrmCustomBase> self = this;
                ds->AfterUpdateRecord = [self](TClientDataSet& d, DbTransaction& tr, const TDeltaRecord& r) {
                    if (self) self->GravaLogAlteracao(d, tr, r);
                };
            }
            continue;
        }
        const QVariant mascara = c->property("EditMask");
        if (mascara.isValid() && mascara.typeId() == QMetaType::QString) {
            const qsizetype n = mascara.toString().size();
            if (n == 12) c->setProperty("EditMask", QStringLiteral("!99/9999;1;_"));
            else if (n == 14) c->setProperty("EditMask", QStringLiteral("!99/99/9999;1;_"));
            continue;
        }
        if (auto* edit = qobject_cast<QLineEdit*>(c)) {
            if (tagDe(edit) == 0 && editSimples(edit)) edit->installEventFilter(this);   // idempotent
            continue;
        }
    }
    // 5.
    if (auto* btnOk = findChild<QWidget*>(QStringLiteral("btnOk"), Qt::FindDirectChildrenOnly))
        resize(width(), btnOk->y() + btnOk->height() + 35);
}

bool TfrmCustomBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit*>(watched)) GuardaValorAnterior(watched);
    return QWidget::eventFilter(watched, event);
}

void TfrmCustomBase::GuardaValorAnterior(QObject* Sender)
{
    if (auto* e = qobject_cast<QLineEdit*>(Sender)) ValorAnterior = e->text();
    else if (Sender) ValorAnterior = Sender->property("text").toString();
}

DbConnection* TfrmCustomBase::Conexao() const
{
    if (ModuloConexao) return &ModuloConexao->SQLConexao;
    return dmConexao ? &dmConexao->SQLConexao : nullptr;
}

// ---------------------------------------------------------------- keys

QWidget* TfrmCustomBase::ControleAtivo() const
{
    QWidget* f = focusWidget();
    return f && f != this && isAncestorOf(f) ? f : nullptr;
}

namespace {

bool daJanela(const QWidget* janela, const QWidget* w)
{
    return w && (w == janela || janela->isAncestorOf(w));
}

// An open list of the window: a combo's list, a completer's list or any
// other popup of one of its controls (a calendar), closed here; or a grid's
// cell editor holding the focus (doEditor), which takes the key itself.
bool fechaListaAberta(QWidget* janela, QWidget* ativo, bool& doEditor)
{
    doEditor = false;
    for (QComboBox* c : janela->findChildren<QComboBox*>()) {
        if (c->view() && c->view()->isVisible()) {
            c->hidePopup();
            return true;
        }
    }
    for (QLineEdit* e : janela->findChildren<QLineEdit*>()) {
        if (e->completer() && e->completer()->popup() && e->completer()->popup()->isVisible()) {
            e->completer()->popup()->hide();
            return true;
        }
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
        if (daJanela(janela, popup->parentWidget())) {
            popup->close();
            return true;
        }
    }
    for (QWidget* w = ativo; w && w != janela; w = w->parentWidget()) {
        auto* grade = qobject_cast<QAbstractItemView*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
        if (grade && w->parentWidget() == grade->viewport()) {
            doEditor = true;
            return true;
        }
    }
    return false;
}

} // namespace

bool TfrmCustomBase::trataTecla(QWidget* receptor, QKeyEvent* event)
{
    int tecla = event->key();
    FormKeyDown(receptor, tecla, event->modifiers());
    if (tecla == 0) return true;
    QChar c;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) c = QLatin1Char('\r');
    else if (event->key() == Qt::Key_Escape) c = QChar(27);
    else if (!event->text().isEmpty()) c = event->text().at(0);
    if (!c.isNull()) {
        FormKeyPress(receptor, c);
        if (c.isNull()) return true;
    }
    return false;
}

void TfrmCustomBase::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    Q_UNUSED(Shift);
    auto* w = qobject_cast<QWidget*>(Sender);
    QWidget* ativo = w && w != this && isAncestorOf(w) ? w : ControleAtivo();
    switch (Key) {
    case Qt::Key_F2:
        if (auto* edit = qobject_cast<QLineEdit*>(ativo)) {
            TFieldDataLink* link = DataBinding::linkOf(edit);
            if (link && link->DataSet()) link->DataSet()->Edit();
        }
        break;
    case Qt::Key_F4:
        // A hidden or disabled save button (read-only window) does not save.
        if (auto* b = findChild<QAbstractButton*>(QStringLiteral("btnGravar"))) {
            if (b->isEnabled() && b->isVisibleTo(this)) {
                b->setFocus(Qt::OtherFocusReason);
                b->click();
            }
        }
        break;
    case Qt::Key_F5:
        reabreDataSets();
        break;
    case Qt::Key_Escape: {
        // Escape closes an open list of the window, or leaves a grid's cell
        // editor to undo the cell; only with none of them it closes the window.
        bool doEditor = false;
        if (!fechaListaAberta(this, ativo, doEditor)) fechaJanela();
        else if (!doEditor) Key = 0;
        break;
    }
    default:
        break;
    }
}

void TfrmCustomBase::FormKeyPress(QObject* Sender, QChar& Key)
{
    if (Key != QLatin1Char('\r')) return;
    auto* w = qobject_cast<QWidget*>(Sender);
    QWidget* ativo = w && w != this && isAncestorOf(w) ? w : ControleAtivo();
    if (ehMemo(ativo, this)) return;
    moveParaProximo(ativo);
    Key = QChar();
}

void TfrmCustomBase::moveParaProximo(QWidget* atual)
{
    QWidget* inicio = atual ? atual : this;
    for (QWidget* w = inicio->nextInFocusChain(); w && w != inicio; w = w->nextInFocusChain()) {
        if (w == this || !isAncestorOf(w)) continue;
        if (!w->isEnabled() || !w->isVisibleTo(this) || w->focusProxy()) continue;
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

// Close and open again; the settings of the fields (format, label, Tag)
// survive, as those of a designed field do.
void TfrmCustomBase::reabreDataSets()
{
    struct Ajuste {
        int Tag;
        QString DisplayLabel, DisplayFormat, EditMask;
        bool Required, ReadOnly, Visible;
    };
    for (TClientDataSet* ds : findChildren<TClientDataSet*>()) {
        if (ds->CommandText.trimmed().isEmpty()) continue;   // in-memory data has nothing to read again
        QMap<QString, Ajuste> ajustes;
        for (const auto& f : ds->Fields())
            ajustes.insert(f->FieldName.toUpper(),
                           {f->Tag, f->DisplayLabel, f->DisplayFormat, f->EditMask, f->Required, f->ReadOnly, f->Visible});
        ds->Close();
        ds->Open();
        for (const auto& f : ds->Fields()) {
            auto it = ajustes.constFind(f->FieldName.toUpper());
            if (it == ajustes.constEnd()) continue;
            f->Tag = it->Tag;
            f->DisplayLabel = it->DisplayLabel;
            f->DisplayFormat = it->DisplayFormat;
            f->EditMask = it->EditMask;
            f->Required = it->Required;
            f->ReadOnly = it->ReadOnly;
            f->Visible = it->Visible;
        }
    }
}

void TfrmCustomBase::fechaJanela()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
}

// ---------------------------------------------------------------- closing

bool TfrmCustomBase::AlteracoesPendentes() const
{
    for (TClientDataSet* ds : findChildren<TClientDataSet*>())
        if (ds->ChangeCount() > 0) return true;
    return false;
}

bool TfrmCustomBase::SalvaPendencias(bool Pergunta)
{
    Q_UNUSED(Pergunta);
    m_respostaDaBase = true;
    return AlteracoesPendentes();
}

// The windows' saves answer in two ways: most give "may go on", some give
// "something was saved" or always false. A refusal is told apart by what it
// leaves: the answer false with a record of the window still being typed (a
// save that went through posted it, a declined one cancelled it).
bool TfrmCustomBase::SalvaAntesDeSair()
{
    const bool anterior = m_respostaDaBase;
    m_respostaDaBase = false;
    bool podeSeguir = false;
    try {
        podeSeguir = SalvaPendencias(true);
    } catch (...) {
        m_respostaDaBase = anterior;
        throw;
    }
    const bool daBase = m_respostaDaBase;
    m_respostaDaBase = anterior;
    if (podeSeguir || daBase) return true;
    for (TClientDataSet* ds : findChildren<TClientDataSet*>()) {
        if (ds->Tag == 3 || nomeDe(*ds).startsWith(QLatin1String("cdsDelta")) || !ds->Active()) continue;
        const TDataSetState estado = ds->State();
        if ((estado == TDataSetState::dsEdit || estado == TDataSetState::dsInsert) && ds->Modified()) return false;
    }
    return true;
}

void TfrmCustomBase::FormClose(QObject* Sender, TCloseAction& Action)
{
    Q_UNUSED(Sender);
    // A save stopped by a check keeps the window, and what was typed, open.
    if (!SalvaAntesDeSair()) {
        Action = caNone;
        return;
    }
    if (FormStyle == fsMDIChild) Action = caFree;
}

void TfrmCustomBase::closeEvent(QCloseEvent* event)
{
    TCloseAction acao = FormStyle == fsMDIChild ? caMinimize : caHide;
    try {
        // What is saved on closing is this window's, whichever window is active.
        const TFuncaoConfig::TJanelaEmAcao emAcao(this);
        FormClose(this, acao);
    } catch (...) {
        event->ignore();   // a check that stopped the save keeps the window open
        throw;
    }
    switch (acao) {
    case caNone:
        event->ignore();
        break;
    case caHide:
        event->accept();
        // Closed from inside (its own "Fechar"), an MDI child takes its frame along.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->hide();
        break;
    case caFree:
        setAttribute(Qt::WA_DeleteOnClose);
        event->accept();
        // The frame's own closing is already under way; close() does nothing then.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
        break;
    case caMinimize:
        event->ignore();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->showMinimized();
        else showMinimized();
        break;
    }
}

// ---------------------------------------------------------------- controls

void TfrmCustomBase::LimpaControle(int Key, QWidget* Controle)
{
    if (Key != Qt::Key_Delete || !Controle) return;
    auto emEdicao = [](TFieldDataLink* link) {
        TClientDataSet* ds = link ? link->DataSet() : nullptr;
        if (ds && ds->State() != TDataSetState::dsEdit && ds->State() != TDataSetState::dsInsert) ds->Edit();
    };
    if (auto* combo = qobject_cast<QComboBox*>(Controle)) {
        // A lookup combo is a combo box bound to a field.
        TFieldDataLink* link = DataBinding::linkOf(combo);
        if (!link) return;
        emEdicao(link);
        combo->setCurrentIndex(-1);
        if (TField* f = link->Field()) f->Clear();
    } else if (auto* chk = qobject_cast<QCheckBox*>(Controle)) {
        if (TFieldDataLink* link = DataBinding::linkOf(chk)) {
            emEdicao(link);
            if (TField* f = link->Field()) f->Clear();
        }
        chk->setTristate(true);
        chk->setCheckState(Qt::PartiallyChecked);
    }
}

// ---------------------------------------------------------------- audit and errors

void TfrmCustomBase::GravaLogAlteracao(TClientDataSet& DataSet, DbTransaction& Transacao, const TDeltaRecord& Delta)
{
    // 1. The switch is read at every record, in the apply's own transaction.
    if (Transacao.selectValue(QStringLiteral("SELECT LOG_SISTEMA FROM CONFIG")).toString().trimmed() != QLatin1String("S"))
        return;
    // 2-4.
    const QString tabela = TClientDataSet::TableOfSql(DataSet.CommandText);
    const QString estado = Delta.Kind == TUpdateKind::ukModify ? QStringLiteral("A")
        : Delta.Kind == TUpdateKind::ukInsert                  ? QStringLiteral("I")
                                                               : QStringLiteral("E");
    const QVariant cod = Transacao.selectValue(
        QStringLiteral("INSERT INTO LOGAR(COD, ESTADO, NOMETABELA, DATA, HORA)VALUES(GEN_ID(GEN_LOGAR, 1), ?, ?, "
                       "CURRENT_DATE, CURRENT_TIME) RETURNING COD"),
        {estado, tabela});
    // 5. Only fields that carry a new value (a change: the fields that changed).
    const auto& campos = DataSet.Fields();
    for (int i = 0; i < int(campos.size()); ++i) {
        const TField& f = *campos[size_t(i)];
        if (f.IsBlob() || i >= Delta.Changed.size() || !Delta.Changed[i]) continue;
        QString novo, velho;
        if (Delta.Kind == TUpdateKind::ukModify) {
            velho = TextoValorCampo(f, Delta.OldValues.value(i));
            novo = TextoValorCampo(f, Delta.NewValues.value(i));
        } else if (Delta.Kind == TUpdateKind::ukInsert) {
            novo = TextoValorCampo(f, Delta.NewValues.value(i));
        } else {
            velho = TextoValorCampo(f, Delta.OldValues.value(i));
        }
        Transacao.execute(QStringLiteral("INSERT INTO LOGARITEM(COD, CAMPO, LOGAR_COD, VALOR_NEW, VALOR_OLD) "
                                         "VALUES (GEN_ID(GEN_LOGARITEM, 1), ?, ?, ?, ?)"),
                          {f.FieldName, cod, novo, velho});
    }
}

void TfrmCustomBase::ErroReconciliacao(TClientDataSet& DataSet, const DbError& Erro, TUpdateKind Tipo,
                                       const TDeltaRecord& Delta)
{
    const QString crlf = QStringLiteral("\r\n");
    QString tipo;
    switch (Tipo) {
    case TUpdateKind::ukModify: tipo = QStringLiteral("Alteração"); break;
    case TUpdateKind::ukInsert: tipo = QStringLiteral("Inclusão"); break;
    case TUpdateKind::ukDelete: tipo = QStringLiteral("Exclusão"); break;
    default: tipo = QStringLiteral("Desconhecido"); break;
    }
    const QVector<QVariant>& valores = Tipo == TUpdateKind::ukDelete ? Delta.OldValues : Delta.NewValues;
    QString campos;
    const auto& lista = DataSet.Fields();
    for (int i = 0; i < int(lista.size()); ++i)
        campos += lista[size_t(i)]->FieldName + QLatin1Char('=') + TextoValorCampo(*lista[size_t(i)], valores.value(i)) + crlf;
    const QString texto = QStringLiteral("Mensagem aplicação: Ocorreu um erro ao tentar aplicar os registros no Banco de dados.") + crlf
        + QStringLiteral("            Objeto: ") + nomeDe(DataSet) + crlf
        + QStringLiteral("            Evento: ") + tipo + crlf + campos;
    RegistraErro(texto, &Erro);
    // The engine's text is in the error log; the clerk reads the system's.
    MensagemAviso(QStringLiteral("Ocorreu um erro ao tentar aplicar os registros no Banco de dados.\r\r") + ErroBanco::Descricao(Erro),
                  QStringLiteral("Aviso"));
}

void TfrmCustomBase::ErroGravacao(TClientDataSet& DataSet, const std::exception& Erro)
{
    RegistraErro(QStringLiteral("Mensagem aplicação: Ocorreu um erro ao tentar salvar os dados.\r\n")
                     + QStringLiteral("               Objeto: ") + nomeDe(DataSet),
                 &Erro);
    MensagemAviso(QStringLiteral("Ocorreu um erro ao tentar salvar os dados."), QStringLiteral("Aviso"));
}

QString TfrmCustomBase::ArquivoErros() { return QDir(TConfigLocal::LogFolder()).filePath(QStringLiteral("Erros.txt")); }

void TfrmCustomBase::RegistraErro(const QString& Texto, const std::exception* Erro)
{
    QStringList linhas;
    linhas << QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    linhas << QStringLiteral("IP: ") + ipLocal();
    if (QWidget* ativa = QApplication::activeWindow()) {
        if (!ativa->objectName().isEmpty())
            for (QWidget* f : FormsDaTela())
                if (f->objectName() == ativa->objectName()) linhas << QStringLiteral("Tela ativa: ") + f->objectName();
    }
    if (QWidget* controle = QApplication::focusWidget()) linhas << QStringLiteral("Controle ativo: ") + controle->objectName();
    if (Erro) linhas << QStringLiteral("Mensagem nativa: ") + mensagemDe(*Erro);
    linhas << Texto;
    linhas << QString(59, QLatin1Char('-'));
    const QByteArray dados = (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    // The workstation's own log folder; the program's folder when it cannot be written.
    if (anexaArquivo(TConfigLocal::LogFolder(), dados)) return;
    const QString pasta = TdmConexao::PastaPrograma();
    if (!anexaArquivo(pasta, dados))
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo de erros em %1").arg(pasta).toStdString());
}
