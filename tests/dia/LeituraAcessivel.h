// A window read as a screen reader reads it (through the accessibility
// tree): each field, box, button, page and table is announced by a name of
// its own, once among its neighbours, on one line, never by the value it
// holds, and a control that shows a caption of its own (a check box's or a
// radio's text, the label whose buddy it is, the title of the box a table
// sits alone in) by that caption, not by a neighbour's.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QRadioButton>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace LeituraAcessivel {

inline QString T(const char* t) { return QString::fromUtf8(t); }

// What a screen reader stops at and announces by name.
inline bool interativo(QAccessible::Role r)
{
    switch (r) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::SpinBox:
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::List:
    case QAccessible::Slider:
        return true;
    default:
        return false;
    }
}

inline QString quem(QAccessibleInterface* i)
{
    QObject* o = i->object();
    if (!o) return T("página");
    return QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ')
        + (o->objectName().isEmpty() ? T("(sem nome de objeto)") : o->objectName());
}

inline QString nomeDaPagina(QAccessibleInterface* pai, QAccessibleInterface* aba)
{
    return quem(pai) + T(" página ") + QString::number(pai->indexOfChild(aba));
}

// A caption as the ear hears it: without its "&" mnemonics, on one line,
// without the ":" (or ".:") that closes it.
inline QString legivel(const QString& legenda)
{
    QString t = legenda;
    t.replace(QLatin1String("&&"), QString(QChar(1))).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
    t = t.simplified();
    while (t.endsWith(QLatin1Char(':'))) {
        t.chop(1);
        while (t.endsWith(QLatin1Char('.'))) t.chop(1);
        t = t.trimmed();
    }
    return t;
}

// The captions the window shows beside its controls: the labels' buddies.
inline QHash<const QWidget*, QString> legendasDosParceiros(QWidget* janela)
{
    QHash<const QWidget*, QString> r;
    for (QLabel* l : janela->findChildren<QLabel*>()) {
        if (!l->buddy() || !l->isVisibleTo(janela)) continue;
        const QString t = legivel(l->text());
        if (!t.isEmpty() && !t.startsWith(QLatin1Char('<'))) r.insert(l->buddy(), t);
    }
    return r;
}

// The nearest group box around a widget, inside the window.
inline const QGroupBox* caixaDe(const QWidget* w, const QWidget* janela)
{
    for (const QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
        if (auto* g = qobject_cast<const QGroupBox*>(p)) return g;
    return nullptr;
}

// The caption a control shows of its own, as read; empty when it shows none.
inline QString legendaPropria(const QWidget* w, QWidget* janela, const QHash<const QWidget*, QString>& parceiros)
{
    if (const auto it = parceiros.constFind(w); it != parceiros.constEnd()) return *it;
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const QString t = legivel(static_cast<const QAbstractButton*>(w)->text());
        return !t.isEmpty() && t.at(0).isLetter() ? t : QString();
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w); g && g->isCheckable()) return legivel(g->title());
    // A table alone in its box is captioned by the box's title.
    if (qobject_cast<const QAbstractItemView*>(w)) {
        const QGroupBox* caixa = caixaDe(w, janela);
        if (!caixa) return QString();
        int tabelas = 0;
        for (const QAbstractItemView* v : caixa->findChildren<const QAbstractItemView*>())
            if (v->isVisibleTo(janela) && caixaDe(v, janela) == caixa && !qobject_cast<const QHeaderView*>(v)
                && !v->parentWidget()->inherits("QComboBoxPrivateContainer"))
                ++tabelas;
        return tabelas == 1 ? legivel(caixa->title()) : QString();
    }
    return QString();
}

// For comparing what is heard: no case, no accents.
inline QString ouvido(const QString& t)
{
    QString r;
    for (QChar c : t.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) r += c;
    return r.toCaseFolded();
}

struct TLeitura {
    QWidget* janela;
    QHash<const QWidget*, QString> parceiros;
    QSet<QString> faltas;
};

// The faults under one node of the tree, as "control: fault".
inline void percorre(QAccessibleInterface* no, TLeitura& l, bool daCaixa = false)
{
    QMap<QString, QStringList> nomes;   // the names of the node's children
    const int n = no->childCount();
    for (int k = 0; k < n; ++k) {
        QAccessibleInterface* c = no->child(k);
        if (!c || !c->isValid() || c->state().invisible) continue;
        const QAccessible::Role papel = c->role();
        if (daCaixa && papel == QAccessible::List) continue;   // a box's own list
        if (!interativo(papel)) {
            percorre(c, l);
            continue;
        }
        const QString id = papel == QAccessible::PageTab ? nomeDaPagina(no, c) : quem(c) + (daCaixa ? T(" de ") + quem(no) : QString());
        const QString nome = c->text(QAccessible::Name);
        const QString valor = c->text(QAccessible::Value).trimmed();
        if (nome.trimmed().isEmpty()) {
            l.faltas.insert(id + T(": sem nome"));
        } else {
            if (nome.contains(QLatin1Char('\n')) || nome.contains(QLatin1Char('\r'))) l.faltas.insert(id + T(": quebra de linha no nome"));
            // A button's text is its name; a table's value is its name.
            const bool nomeDoValor = papel == QAccessible::EditableText || papel == QAccessible::ComboBox
                || papel == QAccessible::SpinBox || papel == QAccessible::Slider;
            if (nomeDoValor && !valor.isEmpty() && nome.trimmed() == valor)
                l.faltas.insert(id + T(": nomeado pelo valor \"") + valor + QLatin1Char('"'));
            nomes[nome.trimmed()] << id;
            // Announced by its own caption, not by a neighbour's.
            if (c->object() && c->object()->isWidgetType() && !daCaixa) {
                const QString propria = legendaPropria(static_cast<QWidget*>(c->object()), l.janela, l.parceiros);
                // A check box or a radio reads its text first; another
                // control reads its caption in its name.
                const QString lido = ouvido(legivel(nome));
                const QString legenda = ouvido(propria);
                const bool marca = papel == QAccessible::CheckBox || papel == QAccessible::RadioButton;
                if (!propria.isEmpty()
                    && !(marca ? lido.startsWith(legenda) : lido.contains(legenda)))
                    l.faltas.insert(id + T(": anunciado \"") + nome.trimmed() + T("\", não pela sua legenda \"") + propria + QLatin1Char('"'));
            }
        }
        // A tab bar's pages are read as its children; a box's own list and
        // a table's cells are not fields of the window.
        if (papel == QAccessible::PageTab) continue;
        // What sits inside a control is read too: the edit of a box typed
        // in, the fields of a group box with a tick of its own.
        if (papel != QAccessible::Table && papel != QAccessible::List && papel != QAccessible::Tree)
            percorre(c, l, papel == QAccessible::ComboBox);
    }
    for (auto it = nomes.cbegin(); it != nomes.cend(); ++it)
        if (it->size() > 1) l.faltas.insert(it->join(T(", ")) + T(": o mesmo nome \"") + it.key() + QLatin1Char('"'));
}

inline QSet<QString> faltasDaJanela(QWidget* janela)
{
    TLeitura l{janela, legendasDosParceiros(janela), {}};
    if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(janela)) percorre(i, l);
    return l.faltas;
}

} // namespace LeituraAcessivel
