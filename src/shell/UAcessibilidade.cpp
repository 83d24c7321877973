#include "UAcessibilidade.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QValidator>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QHash>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>


namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Window properties: its controls were named once; a naming is queued.
const char* const kNomeada = "morvexaControlesNomeados";
const char* const kNomeiaPendente = "morvexaNomeiaPendente";

QString semMnemonico(const QString& t)
{
    QString r = t;
    r.replace(QLatin1String("&&"), QString(QChar(1))).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
    return r;
}

// ---------------------------------------------------------------- combos

// Qt names a combo by the item it shows on this platform (and leaves the
// caption to the "labelled by" relation). Ours is named by its caption, as
// every other field is, and the item shown is its value.
class TComboAcessivel : public QAccessibleWidget {
public:
    explicit TComboAcessivel(QWidget* w) : QAccessibleWidget(w, QAccessible::ComboBox) {}

    QComboBox* combo() const { return static_cast<QComboBox*>(object()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value) {
            if (combo()->isEditable() && combo()->lineEdit()) return combo()->lineEdit()->text();
            return combo()->currentText();
        }
        // The name set by the window, else its caption label's.
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view() && combo()->view()->isVisible();
        s.editable = combo()->isEditable();
        return s;
    }
    // The list and, when it is typed in, the edit.
    int childCount() const override { return combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0 && combo()->view()) return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable() && combo()->lineEdit())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        if (!c) return -1;
        if (c->object() == combo()->view()) return 0;
        if (combo()->isEditable() && c->object() == combo()->lineEdit()) return 1;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QLineEdit* e = combo()->isEditable() ? combo()->lineEdit() : nullptr;
        if (e && e->rect().contains(e->mapFromGlobal(QPoint(x, y)))) return child(1);
        return nullptr;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& acao) override
    {
        if (acao != showMenuAction() && acao != pressAction()) return;
        if (combo()->view() && combo()->view()->isVisible()) combo()->hidePopup();
        else combo()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// ---------------------------------------------------------------- edits and boxes

// A text put into an edit through the reader (dictation, an assistive tool)
// is typed: the edit's "edited" signal runs and the edit counts as modified,
// so that its binding writes the record and its exit checks run, as they do
// for keys. Qt's own interface only sets the text, as a program would.
class TEditAcessivel : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit TEditAcessivel(QWidget* w) : QAccessibleWidget(w, QAccessible::EditableText) {}

    QLineEdit* edit() const { return static_cast<QLineEdit*>(object()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        QString r;
        if (t == QAccessible::Value) r = mostrado();
        // The edit of a combo typed in is announced by the combo's caption.
        if (t == QAccessible::Name && edit()->accessibleName().isEmpty())
            if (auto* c = qobject_cast<QComboBox*>(edit()->parentWidget()))
                if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(c)) r = i->text(QAccessible::Name);
        if (r.isEmpty()) r = QAccessibleWidget::text(t);
        if (r.isEmpty() && t == QAccessible::Description) r = edit()->placeholderText();
        return r;
    }
    void setText(QAccessible::Text t, const QString& texto) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, texto);
            return;
        }
        digita(texto);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.readOnly = edit()->isReadOnly();
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        return s;
    }

    // text
    void selection(int indice, int* inicio, int* fim) const override
    {
        *inicio = *fim = 0;
        if (indice != 0 || !edit()->hasSelectedText()) return;
        *inicio = edit()->selectionStart();
        *fim = *inicio + int(edit()->selectedText().size());
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int inicio, int fim) override { setSelection(0, inicio, fim); }
    void removeSelection(int indice) override
    {
        if (indice == 0) edit()->deselect();
    }
    void setSelection(int indice, int inicio, int fim) override
    {
        if (indice == 0) edit()->setSelection(inicio, fim - inicio);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int posicao) override { edit()->setCursorPosition(posicao); }
    QString text(int inicio, int fim) const override { return mostrado().mid(inicio, fim - inicio); }
    int characterCount() const override { return int(mostrado().size()); }
    QRect characterRect(int posicao) const override
    {
        const QString t = edit()->displayText();
        const QFontMetrics fm(edit()->font());
        const QRect c = edit()->contentsRect();
        const int x = c.left() + fm.horizontalAdvance(t.left(posicao));
        const int largura = posicao < t.size() ? fm.horizontalAdvance(t.at(posicao)) : 1;
        return QRect(edit()->mapToGlobal(QPoint(x, c.top())), QSize(largura, c.height()));
    }
    int offsetAtPoint(const QPoint& ponto) const override { return edit()->cursorPositionAt(edit()->mapFromGlobal(ponto)); }
    void scrollToSubstring(int inicio, int fim) override
    {
        edit()->setCursorPosition(fim);
        edit()->setCursorPosition(inicio);
    }
    QString attributes(int, int* inicio, int* fim) const override
    {
        *inicio = 0;
        *fim = characterCount();
        return QString();
    }

    // editable text
    void deleteText(int inicio, int fim) override { digita(edit()->text().remove(inicio, fim - inicio)); }
    void insertText(int posicao, const QString& texto) override { digita(edit()->text().insert(posicao, texto)); }
    void replaceText(int inicio, int fim, const QString& texto) override
    {
        digita(edit()->text().replace(inicio, fim - inicio, texto));
    }

private:
    QString mostrado() const
    {
        if (edit()->echoMode() == QLineEdit::Normal) return edit()->text();
        if (edit()->echoMode() == QLineEdit::NoEcho) return QString();
        return QString(edit()->text().size(), QLatin1Char('*'));
    }
    void digita(QString texto)
    {
        QLineEdit* e = edit();
        if (e->isReadOnly() || !e->isEnabled()) return;
        if (const QValidator* v = e->validator()) {
            int pos = 0;
            if (v->validate(texto, pos) != QValidator::Acceptable) v->fixup(texto);
        }
        if (e->maxLength() > 0 && texto.size() > e->maxLength()) texto.truncate(e->maxLength());
        e->setText(texto);
        e->setModified(true);
        Q_EMIT e->textEdited(e->text());
    }
};

// A check box or a radio button ticked through the reader is clicked, as the
// mouse and the space key do (Qt's own interface only toggles it, and a
// window that follows its clicks would not see it).
class TMarcaAcessivel : public QAccessibleWidget {
public:
    TMarcaAcessivel(QWidget* w, QAccessible::Role papel) : QAccessibleWidget(w, papel) {}

    QAbstractButton* botao() const { return static_cast<QAbstractButton*>(object()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString nome = botao()->accessibleName();
            return nome.isEmpty() ? semMnemonico(botao()->text()) : nome;
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = botao()->isChecked();
        if (auto* c = qobject_cast<QCheckBox*>(botao()); c && c->checkState() == Qt::PartiallyChecked) s.checkStateMixed = true;
        s.pressed = botao()->isDown();
        return s;
    }
    QStringList actionNames() const override
    {
        return botao()->isEnabled() ? QStringList{toggleAction()} : QStringList();
    }
    void doAction(const QString& acao) override
    {
        if (!botao()->isEnabled()) return;
        if (acao == toggleAction() || acao == pressAction()) botao()->click();
        else QAccessibleWidget::doAction(acao);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// ---------------------------------------------------------------- pages

// A page's tab. A page the window hides is not shown to a screen reader
// either (Qt would still announce it).
class TAbaAcessivel : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TAbaAcessivel(QTabBar* barra, int indice) : m_barra(barra), m_indice(indice) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QObject* object() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.invisible = !m_barra->isTabVisible(m_indice) || !m_barra->isVisible();
        s.disabled = !m_barra->isTabEnabled(m_indice);
        s.focusable = true;
        s.selectable = true;
        s.selected = m_barra->currentIndex() == m_indice;
        s.focused = s.selected && m_barra->hasFocus();
        return s;
    }
    QRect rect() const override
    {
        if (!isValid() || !m_barra->isTabVisible(m_indice)) return QRect();
        const QRect r = m_barra->tabRect(m_indice);
        return QRect(m_barra->mapToGlobal(r.topLeft()), r.size());
    }
    bool isValid() const override { return m_barra && m_indice < m_barra->count(); }
    QAccessibleInterface* parent() const override { return m_barra ? QAccessible::queryAccessibleInterface(m_barra.data()) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid()) return QString();
        if (t == QAccessible::Name) return semMnemonico(m_barra->tabText(m_indice));
        if (t == QAccessible::Description) return m_barra->tabToolTip(m_indice);
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& acao) override
    {
        if (acao == pressAction() && isValid() && m_barra->isTabVisible(m_indice) && m_barra->isTabEnabled(m_indice))
            m_barra->setCurrentIndex(m_indice);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<QTabBar> m_barra;
    int m_indice;
};

// A bar of tabs: its tabs, in their order (the numbers Qt's own events give).
class TBarraAcessivel : public QAccessibleWidget {
public:
    explicit TBarraAcessivel(QWidget* w) : QAccessibleWidget(w, QAccessible::PageTabList) {}
    ~TBarraAcessivel() override
    {
        for (QAccessible::Id id : std::as_const(m_abas)) QAccessible::deleteAccessibleInterface(id);
    }
    QTabBar* barra() const { return static_cast<QTabBar*>(object()); }

    int childCount() const override { return barra()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= barra()->count()) return nullptr;
        if (const QAccessible::Id id = m_abas.value(index)) return QAccessible::accessibleInterface(id);
        auto* aba = new TAbaAcessivel(barra(), index);
        m_abas.insert(index, QAccessible::registerAccessibleInterface(aba));
        return aba;
    }
    int indexOfChild(const QAccessibleInterface* c) const override
    {
        for (auto it = m_abas.cbegin(); it != m_abas.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == c) return it.key();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const int i = barra()->tabAt(barra()->mapFromGlobal(QPoint(x, y)));
        return i >= 0 ? child(i) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && barra()->accessibleName().isEmpty())
            return semMnemonico(barra()->tabText(barra()->currentIndex()));
        return QAccessibleWidget::text(t);
    }

private:
    mutable QHash<int, QAccessible::Id> m_abas;
};

QAccessibleInterface* fabrica(const QString& classe, QObject* objeto)
{
    if (!objeto || !objeto->isWidgetType()) return nullptr;
    if (classe == QLatin1String("QComboBox"))
        if (auto* c = qobject_cast<QComboBox*>(objeto)) return new TComboAcessivel(c);
    if (classe == QLatin1String("QTabBar"))
        if (auto* b = qobject_cast<QTabBar*>(objeto)) return new TBarraAcessivel(b);
    // The date edits take a text from outside themselves (as typed, or refused).
    if (classe == QLatin1String("QLineEdit") && !objeto->inherits("TDateEdit") && !objeto->inherits("TDBDateEdit"))
        if (auto* e = qobject_cast<QLineEdit*>(objeto)) return new TEditAcessivel(e);
    if (classe == QLatin1String("QCheckBox"))
        if (auto* c = qobject_cast<QCheckBox*>(objeto)) return new TMarcaAcessivel(c, QAccessible::CheckBox);
    if (classe == QLatin1String("QRadioButton"))
        if (auto* r = qobject_cast<QRadioButton*>(objeto)) return new TMarcaAcessivel(r, QAccessible::RadioButton);
    return nullptr;
}

// ---------------------------------------------------------------- memos and the keyboard

// Tab leaves a memo as it leaves every other field (Shift+Tab goes back);
// Ctrl+Tab puts a tab into the text.
class TTeclasMemo : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type tipo = e->type();
        if (tipo != QEvent::Polish && tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride) return false;
        auto* plano = qobject_cast<QPlainTextEdit*>(o);
        auto* rico = plano ? nullptr : qobject_cast<QTextEdit*>(o);
        if (!plano && !rico) return false;
        if (tipo == QEvent::Polish) {
            if (plano) plano->setTabChangesFocus(true);
            else rico->setTabChangesFocus(true);
            return false;
        }
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Tab || (k->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier) return false;
        const bool somenteLeitura = plano ? plano->isReadOnly() : rico->isReadOnly();
        if (somenteLeitura) return false;
        // Taken before a shortcut of the window (the next MDI child) claims it.
        if (tipo == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        if (plano) plano->insertPlainText(QStringLiteral("\t"));
        else rico->insertPlainText(QStringLiteral("\t"));
        return true;
    }
};

// ---------------------------------------------------------------- names of the controls

bool temQuebra(const QString& t) { return t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r')); }

// The controls a user reaches and a screen reader announces.
bool ehCampo(const QWidget* w)
{
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
        return true;
    if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        const QWidget* p = e->parentWidget();
        return !qobject_cast<const QComboBox*>(p) && !qobject_cast<const QAbstractSpinBox*>(p);
    }
    return qobject_cast<const QAbstractButton*>(w) && !qobject_cast<const QTabBar*>(w->parentWidget());
}

bool somenteLeitura(const QWidget* w)
{
    if (!w->isEnabled() || w->focusPolicy() == Qt::NoFocus) return true;
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->isReadOnly();
    if (auto* e = qobject_cast<const QTextEdit*>(w)) return e->isReadOnly();
    return false;
}

// The caption a screen reader finds for a control: the name the window gave
// it, the label beside it whose buddy it is, a button's text. A group box's
// title, which Qt falls back on, is not the control's own.
QString nomeProprio(const QWidget* w)
{
    if (!w->accessibleName().isEmpty()) return w->accessibleName();
    if (const QWidget* pai = w->parentWidget())
        for (const QObject* o : pai->children())
            if (auto* l = qobject_cast<const QLabel*>(o); l && l->buddy() == w) return semMnemonico(l->text());
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return semMnemonico(b->text());
    return QString();
}

// The part of the window a control belongs to: its group box, its page, or
// the window itself. A caption names only what is in its own part.
const QWidget* parte(const QWidget* w, const QWidget* janela)
{
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget()) {
        if (qobject_cast<const QGroupBox*>(p)) return p;
        if (p->parentWidget() && qobject_cast<const QStackedWidget*>(p->parentWidget())) return p;
    }
    return janela;
}

struct Rotulo {
    QLabel* label;    // none for a check box
    QWidget* widget;
    QRect area;
    const QWidget* parte;
    QString texto;   // as spoken
};

class TNomeador {
public:
    explicit TNomeador(QWidget* janela) : m_janela(janela)
    {
        for (QLabel* l : janela->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(janela)) continue;
            const QString t = Acessibilidade::Falado(l->text());
            if (t.isEmpty() || t.startsWith(QLatin1Char('<'))) continue;
            m_rotulos.push_back({l, l, area(l), parte(l, janela), t});
        }
        // A check box that turns on the field beside it is that field's caption.
        for (QAbstractButton* b : janela->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(janela) || !b->isCheckable() || qobject_cast<QTabBar*>(b->parentWidget())) continue;
            const QString t = Acessibilidade::Falado(b->text());
            if (t.isEmpty() || !t.at(0).isLetter()) continue;
            m_rotulos.push_back({nullptr, b, area(b), parte(b, janela), t});
        }
    }

    QRect area(const QWidget* w) const { return QRect(w->mapTo(m_janela, QPoint(0, 0)), w->size()); }

    // The caption on the control's row, to its left: the nearest one.
    const Rotulo* daLinha(const QWidget* w) const
    {
        const QRect g = area(w);
        const QWidget* p = parte(w, m_janela);
        const Rotulo* melhor = nullptr;
        for (const Rotulo& r : m_rotulos) {
            if (r.parte != p || r.widget == w) continue;
            const bool linha = (r.area.top() <= g.center().y() && g.center().y() <= r.area.bottom())
                || (g.top() <= r.area.center().y() && r.area.center().y() <= g.bottom());
            if (!linha || r.area.right() > g.left() + 4) continue;
            if (!melhor || r.area.right() > melhor->area.right()) melhor = &r;
        }
        return melhor;
    }

    // The first caption of the control's row (the row's title).
    const Rotulo* tituloDaLinha(const QWidget* w) const
    {
        const QRect g = area(w);
        const QWidget* p = parte(w, m_janela);
        const Rotulo* melhor = nullptr;
        for (const Rotulo& r : m_rotulos) {
            if (r.parte != p || r.widget == w) continue;
            const bool linha = (r.area.top() <= g.center().y() && g.center().y() <= r.area.bottom())
                || (g.top() <= r.area.center().y() && r.area.center().y() <= g.bottom());
            if (!linha || r.area.right() > g.left() + 4) continue;
            if (!melhor || r.area.left() < melhor->area.left()) melhor = &r;
        }
        return melhor;
    }

    // The caption over the control (a column's title).
    const Rotulo* acima(const QWidget* w, int distancia = -1) const
    {
        if (distancia < 0) distancia = 2 * area(w).height() + 12;
        const QRect g = area(w);
        const QWidget* p = parte(w, m_janela);
        const Rotulo* melhor = nullptr;
        for (const Rotulo& r : m_rotulos) {
            if (r.parte != p || r.area.bottom() > g.top() + 4) continue;
            if (r.area.right() < g.left() || r.area.left() > g.right()) continue;
            if (g.top() - r.area.bottom() > distancia) continue;
            if (!melhor || r.area.bottom() > melhor->area.bottom()) melhor = &r;
        }
        return melhor;
    }

    // A label elsewhere in the window whose buddy the control is.
    const Rotulo* parceiro(const QWidget* w) const
    {
        for (const Rotulo& r : m_rotulos)
            if (r.label && r.label->buddy() == w) return &r;
        return nullptr;
    }

    QWidget* m_janela;
    QList<Rotulo> m_rotulos;
};

// The title of the box or the page a control sits in.
QString tituloDaParte(const QWidget* w, const QWidget* janela)
{
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget()) {
        if (auto* g = qobject_cast<const QGroupBox*>(p); g && !Acessibilidade::Falado(g->title()).isEmpty())
            return Acessibilidade::Falado(g->title());
        if (auto* pilha = p->parentWidget() ? qobject_cast<const QStackedWidget*>(p->parentWidget()) : nullptr)
            if (auto* abas = qobject_cast<const QTabWidget*>(pilha->parentWidget())) {
                const int i = abas->indexOf(const_cast<QWidget*>(p));
                if (i >= 0 && !Acessibilidade::Falado(abas->tabText(i)).isEmpty()) return Acessibilidade::Falado(abas->tabText(i));
            }
    }
    return QString();
}

// The word between the two ends of a range.
bool ehLigacao(const QString& t)
{
    static const QSet<QString> palavras = {S("a"), S("à"), S("até"), S("e"), S("-"), S("/")};
    return palavras.contains(t.trimmed().toLower());
}

// "Cidade" -> "cidade", "Local Físico" -> "local físico"; "CID" stays.
QString objeto(const QString& falado)
{
    QStringList palavras = falado.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& p : palavras) {
        const bool sigla = p.size() > 1 && p == p.toUpper() && p != p.toLower();
        if (!sigla) p = p.toLower();
    }
    return palavras.join(QLatin1Char(' '));
}

// "do" or "da" before a noun, as its first word asks.
QString contracao(const QString& obj)
{
    QString w = obj.section(QLatin1Char(' '), 0, 0).toLower();
    while (w.endsWith(QLatin1Char('.'))) w.chop(1);
    static const QSet<QString> femininas = {
        S("classe"), S("equipe"), S("fonte"), S("fase"), S("mãe"), S("sede"), S("rede"), S("parte"), S("unid"),
        S("espec"), S("especial"), S("especialid"), S("cor"), S("vez"), S("ordem"), S("uf"), S("ups"), S("ubs"),
        S("faa"), S("usf"), S("classif"), S("unid.medida"), S("cidade"), S("rua"), S("data"), S("hora"), S("idade"), S("lab"), S("instit")};
    static const QSet<QString> masculinas = {S("dia"), S("programa"), S("sistema"), S("problema"), S("tema"), S("mapa"),
                                             S("idioma"), S("clima"), S("esquema"), S("motorista"), S("dentista"),
                                             S("cid"), S("cbo"), S("cnes"), S("sus"), S("bpa")};
    if (masculinas.contains(w)) return S("do");
    if (femininas.contains(w)) return S("da");
    for (const char* fim : {"a", "ade", "ção", "são", "gem", "ie", "ise"})
        if (w.endsWith(S(fim))) return S("da");
    return S("do");
}

// A button whose text says nothing of what it does: "...", "+", "X".
bool semPalavra(const QString& t)
{
    const QString s = t.trimmed();
    if (s.isEmpty()) return true;
    if (s.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0) return true;
    for (QChar c : s)
        if (c.isLetterOrNumber()) return false;
    return s == QLatin1String("...") || s == QLatin1String("+") || s == QLatin1String("-") || s == QLatin1String("?")
        || s == QLatin1String("<") || s == QLatin1String(">");
}

QString verbo(const QString& t)
{
    const QString s = t.trimmed();
    if (s == QLatin1String("...") || s == QLatin1String("?")) return S("Pesquisar");
    if (s == QLatin1String("+")) return S("Incluir");
    if (s == QLatin1String("-")) return S("Retirar");
    if (s == QLatin1String("<")) return S("Voltar");
    if (s == QLatin1String(">")) return S("Avançar");
    if (s.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0) return S("Limpar");
    return QString();
}

QString nomeAcessivel(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name).trimmed() : QString();
}

void nomeiaBotao(QAbstractButton* b, const QString& nome, const TNomeador& n)
{
    if (!b->accessibleName().isEmpty() || !semPalavra(nome)) return;
    const Rotulo* r = n.daLinha(b);
    if (r && ehLigacao(r->texto)) r = n.tituloDaLinha(b);
    const QString v = verbo(nome);
    const QString dica = Acessibilidade::Falado(b->toolTip());
    const bool dicaBoa = !dica.isEmpty() && !dica.startsWith(QLatin1Char('<'));
    // A search beside the record's own code says what it searches by its hint.
    if (r && !v.isEmpty() && !(dicaBoa && objeto(r->texto).startsWith(S("cód")))) {
        b->setAccessibleName(v + QLatin1Char(' ') + objeto(r->texto));
        return;
    }
    if (dicaBoa) {
        b->setAccessibleName(dica);
        return;
    }
    if (!r) r = n.acima(b);
    if (r && !v.isEmpty()) b->setAccessibleName(v + QLatin1Char(' ') + objeto(r->texto));
    else if (r) b->setAccessibleName(r->texto);
    else if (!v.isEmpty()) b->setAccessibleName(v);
}

bool mesmaLinha(const QRect& a, const QRect& b)
{
    return (a.top() <= b.center().y() && b.center().y() <= a.bottom()) || (b.top() <= a.center().y() && a.center().y() <= b.bottom());
}

// The box that shows the name of the code typed in dono: the first field
// after the code on its row, read only, with the code's search button
// between them or a name (or description) for its own.
bool mostraNomeDe(QWidget* w, QWidget* dono, const TNomeador& n, const QList<QWidget*>& campos)
{
    if (!dono || dono == w || !qobject_cast<QLineEdit*>(w) || !somenteLeitura(w) || parte(dono, n.m_janela) != parte(w, n.m_janela))
        return false;
    const QRect g = n.area(w);
    const QRect d = n.area(dono);
    if (!mesmaLinha(g, d) || d.right() > g.left() + 4) return false;
    bool botao = false;
    for (QWidget* c : campos) {
        if (c == w || c == dono || parte(c, n.m_janela) != parte(w, n.m_janela)) continue;
        const QRect a = n.area(c);
        if (!mesmaLinha(a, g) || a.left() < d.right() - 4 || a.right() > g.left() + 4) continue;
        if (qobject_cast<QAbstractButton*>(c)) botao = true;
        else return false;   // another field between the code and the box
    }
    const QString objeto = w->objectName();
    return botao || objeto.contains(QLatin1String("Nome"), Qt::CaseInsensitive) || objeto.contains(QLatin1String("Nom"))
        || objeto.contains(QLatin1String("Desc"), Qt::CaseInsensitive);
}

void nomeiaCampo(QWidget* w, const TNomeador& n, const QList<QWidget*>& campos)
{
    if (const Rotulo* r = n.parceiro(w)) {
        w->setAccessibleName(r->texto);
        return;
    }
    if (const Rotulo* r = n.daLinha(w)) {
        QWidget* dono = r->label ? r->label->buddy() : nullptr;
        if (ehLigacao(r->texto)) {
            // "Idade: [ ] a [ ]": the end of a range.
            const Rotulo* t = n.tituloDaLinha(w);
            if (t && t != r && !ehLigacao(t->texto)) w->setAccessibleName(t->texto + S(" final"));
        } else if (!dono || dono == w) {
            w->setAccessibleName(r->texto);
        } else if (mostraNomeDe(w, dono, n, campos)) {
            QString obj = objeto(r->texto);
            // "Código:" says whose code only through its box's title.
            if (obj.startsWith(S("cód"))) obj = objeto(tituloDaParte(w, n.m_janela));
            if (obj.isEmpty()) return;
            const bool descricao = w->objectName().contains(QLatin1String("Desc"), Qt::CaseInsensitive);
            w->setAccessibleName((descricao ? S("Descrição ") : S("Nome ")) + contracao(obj) + QLatin1Char(' ') + obj);
        }
        // Any other field on a row whose caption names another one is
        // named by its window.
        return;
    }
    if (const Rotulo* r = n.acima(w); r && (!r->label || !r->label->buddy() || r->label->buddy() == w)) {
        w->setAccessibleName(r->texto);
        return;
    }
    // A text box alone under no caption: its box's or its page's title.
    if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
        const QString t = tituloDaParte(w, n.m_janela);
        if (!t.isEmpty()) w->setAccessibleName(t);
    }
}

// A table or list: the caption over it, its box's title, its page's, or the
// window's own.
void nomeiaTabela(QAbstractItemView* v, const TNomeador& n)
{
    if (!v->accessibleName().isEmpty()) return;
    if (const QWidget* pai = v->parentWidget())
        for (const QObject* o : pai->children())
            if (auto* l = qobject_cast<const QLabel*>(o); l && l->buddy() == v) {
                v->setAccessibleName(Acessibilidade::Falado(l->text()));
                return;
            }
    // A check box over a table is its own caption, not the table's.
    if (const Rotulo* r = n.acima(v, 30); r && r->label && (!r->label->buddy() || r->label->buddy() == v)) {
        v->setAccessibleName(r->texto);
        return;
    }
    if (const QString t = tituloDaParte(v, n.m_janela); !t.isEmpty()) {
        v->setAccessibleName(t);
        return;
    }
    const QString titulo = Acessibilidade::Falado(n.m_janela->windowTitle());
    if (!titulo.isEmpty()) v->setAccessibleName(titulo);
}

// A field no caption names at all: the component's own name, without its
// kind prefix, in words ("edtDataOrig": "Data Orig").
QString nomeDoComponente(const QWidget* w)
{
    const QString nome = w->objectName();
    int i = 0;
    while (i < nome.size() && nome.at(i).isLower()) ++i;
    if (i == 0 || i >= nome.size()) return QString();
    QString r;
    for (int k = i; k < nome.size(); ++k) {
        const QChar c = nome.at(k);
        if (c == QLatin1Char('_')) {
            if (!r.endsWith(QLatin1Char(' '))) r += QLatin1Char(' ');
            continue;
        }
        const bool novaPalavra = k > i && c.isUpper() && (nome.at(k - 1).isLower() || (k + 1 < nome.size() && nome.at(k + 1).isLower()));
        if (novaPalavra && !r.endsWith(QLatin1Char(' '))) r += QLatin1Char(' ');
        r += c;
    }
    return r.trimmed();
}

bool dentroDeCombo(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p)) return true;
    return false;
}

// Controls under one parent that a screen reader announces alike are told
// apart by the caption of their row, or by the title of their column.
void separaRepetidos(const QList<QWidget*>& campos, const TNomeador& n)
{
    QMap<QWidget*, QMap<QString, QList<QWidget*>>> porPai;
    for (QWidget* w : campos) {
        const QString nome = nomeAcessivel(w);
        if (!nome.isEmpty()) porPai[w->parentWidget()][nome] << w;
    }
    for (const auto& nomes : porPai)
        for (auto it = nomes.cbegin(); it != nomes.cend(); ++it) {
            if (it->size() < 2) continue;
            // A check box or a radio beside the field it turns on (or beside a
            // field whose caption reads the same): the box is announced by its
            // own text, as it shows it, and the field as the value of it.
            QList<QWidget*> caixas;
            for (QWidget* w : *it)
                if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) caixas << w;
            if (caixas.size() == 1 && it->size() == 2) {
                QWidget* campo = it->at(0) == caixas.first() ? it->at(1) : it->at(0);
                if (!qobject_cast<QAbstractButton*>(campo) && !qobject_cast<QAbstractItemView*>(campo)) {
                    const QString base = Acessibilidade::Falado(it.key());
                    // The first end of a range whose other end is named already.
                    bool fimNomeado = false;
                    if (const QWidget* pai = campo->parentWidget())
                        for (const QObject* o : pai->children())
                            if (o != campo && o->isWidgetType() && mesmaLinha(n.area(static_cast<const QWidget*>(o)), n.area(campo))
                                && nomeAcessivel(const_cast<QWidget*>(static_cast<const QWidget*>(o))) == base + S(" final"))
                                fimNomeado = true;
                    campo->setAccessibleName(base + (fimNomeado ? S(" inicial") : S(" (valor)")));
                    continue;
                }
            }
            // Buttons alike on the screen, told apart by their hints.
            QStringList dicas;
            for (QWidget* w : *it)
                if (qobject_cast<QAbstractButton*>(w) && w->accessibleName() == it.key()) dicas << Acessibilidade::Falado(w->toolTip());
            if (dicas.size() == it->size() && !dicas.contains(QString()) && QSet<QString>(dicas.begin(), dicas.end()).size() == dicas.size()) {
                for (int i = 0; i < it->size(); ++i) it->at(i)->setAccessibleName(dicas[i]);
                continue;
            }
            // The two ends of a range on one row: "Data: [ ] [ ]".
            if (it->size() == 2 && !qobject_cast<QAbstractButton*>(it->at(0)) && !qobject_cast<QAbstractButton*>(it->at(1))
                && it->at(0)->metaObject() == it->at(1)->metaObject() && mesmaLinha(n.area(it->at(0)), n.area(it->at(1)))) {
                const bool ordem = n.area(it->at(0)).left() < n.area(it->at(1)).left();
                QWidget* inicio = ordem ? it->at(0) : it->at(1);
                QWidget* fim = ordem ? it->at(1) : it->at(0);
                const bool fechado = it.key().endsWith(S(" inicial"), Qt::CaseInsensitive) || it.key().endsWith(S(" final"), Qt::CaseInsensitive);
                if (!fechado) {
                    inicio->setAccessibleName(it.key() + S(" inicial"));
                    fim->setAccessibleName(it.key() + S(" final"));
                    continue;
                }
            }
            QStringList novos;
            for (QWidget* w : *it) {
                auto repete = [&](const Rotulo* r) {
                    return !r || it.key().contains(r->texto, Qt::CaseInsensitive) || r->texto.contains(it.key(), Qt::CaseInsensitive);
                };
                const Rotulo* r = n.daLinha(w);
                if (repete(r)) r = n.tituloDaLinha(w);
                if (repete(r)) r = n.acima(w);
                if (repete(r)) r = nullptr;
                novos << (r ? it.key() + S(" (") + r->texto + QLatin1Char(')') : QString());
            }
            for (int i = 0; i < it->size(); ++i) {
                if (novos[i].isEmpty() || novos.count(novos[i]) > 1) continue;
                it->at(i)->setAccessibleName(novos[i]);
            }
        }
}

// A field a window shows after it was itself shown (a panel that opens
// with a record, a page's fields) is named as the window's first ones were,
// once the window's event that shows it is done.
class TMostradoDepois : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        if (w->isWindow() || !ehCampo(w) || !w->accessibleName().isEmpty()) return false;
        // The nearest window (or MDI child's form) whose controls were named.
        QWidget* janela = w->parentWidget();
        while (janela && !janela->property(kNomeada).toBool()) janela = janela->isWindow() ? nullptr : janela->parentWidget();
        if (!janela || janela->property(kNomeiaPendente).toBool()) return false;
        janela->setProperty(kNomeiaPendente, true);
        QPointer<QWidget> alvo = janela;
        QMetaObject::invokeMethod(
            janela,
            [alvo] {
                if (!alvo) return;
                alvo->setProperty(kNomeiaPendente, false);
                if (alvo->isVisible()) Acessibilidade::NomeiaControles(alvo);
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

namespace Acessibilidade {

void Instala()
{
    static bool instalada = false;
    if (instalada) return;
    instalada = true;
    QAccessible::installFactory(fabrica);
    if (qApp) {
        qApp->installEventFilter(new TTeclasMemo(qApp));
        qApp->installEventFilter(new TMostradoDepois(qApp));
    }
}

QString Falado(const QString& legenda)
{
    QString t = semMnemonico(legenda).simplified();
    while (t.endsWith(QLatin1Char(':'))) {
        t.chop(1);
        while (t.endsWith(QLatin1Char('.'))) t.chop(1);
        t = t.trimmed();
    }
    return t.trimmed();
}

void NomeiaControles(QWidget* janela)
{
    if (!janela) return;
    janela->setProperty(kNomeada, true);
    const TNomeador n(janela);
    QList<QWidget*> campos;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(janela) || !ehCampo(w)) continue;
        campos << w;
        if (qstrcmp(w->metaObject()->className(), "QTableCornerButton") == 0) {
            if (w->accessibleName().isEmpty()) w->setAccessibleName(S("Selecionar tudo"));
            continue;
        }
        const QString nome = nomeProprio(w);
        if (temQuebra(nome)) {
            w->setAccessibleName(Falado(nome));
            continue;
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            nomeiaBotao(b, nome, n);
            continue;
        }
    }
    for (QWidget* w : campos)
        if (!qobject_cast<QAbstractButton*>(w) && nomeProprio(w).trimmed().isEmpty()) nomeiaCampo(w, n, campos);
    for (QWidget* w : campos)
        if (!qobject_cast<QAbstractButton*>(w) && nomeProprio(w).trimmed().isEmpty()) {
            const QString nome = nomeDoComponente(w);
            if (!nome.isEmpty()) w->setAccessibleName(nome);
        }
    QList<QWidget*> tabelas;
    for (QAbstractItemView* v : janela->findChildren<QAbstractItemView*>()) {
        if (!v->isVisibleTo(janela) || dentroDeCombo(v)) continue;
        nomeiaTabela(v, n);
        tabelas << v;
    }
    separaRepetidos(campos + tabelas, n);
    // A page shown later is named when it comes to the front.
    for (QTabWidget* t : janela->findChildren<QTabWidget*>()) {
        if (t->property("morvexaNomeiaPaginas").toBool()) continue;
        t->setProperty("morvexaNomeiaPaginas", true);
        QObject::connect(t, &QTabWidget::currentChanged, janela, [janela] { NomeiaControles(janela); });
    }
}

} // namespace Acessibilidade
