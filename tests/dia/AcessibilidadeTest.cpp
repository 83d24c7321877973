// Every window the main menu opens, on a database made by the creation
// program with a day's first records in it and the administrator logged in,
// each opened from the menu of the main window as a clerk opens it, read as a screen reader reads it
// (through the accessibility tree): each field, box, button, page and table is
// announced by a name of its own, once among its neighbours, on one line,
// and never by the value it holds.
#include "JanelasDoMenu.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTabWidget>

#include <iostream>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

class AcessibilidadeTest : public JanelasDoMenuTest {};

// What a screen reader stops at and announces by name.
bool interativo(QAccessible::Role r)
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

QString quem(QAccessibleInterface* i)
{
    QObject* o = i->object();
    if (!o) return S("página");
    return QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ')
        + (o->objectName().isEmpty() ? S("(sem nome de objeto)") : o->objectName());
}

QString nomeDaPagina(QAccessibleInterface* pai, QAccessibleInterface* aba)
{
    return quem(pai) + S(" página ") + QString::number(pai->indexOfChild(aba));
}

// The faults under one node of the tree, as "control: fault".
void percorre(QAccessibleInterface* no, QSet<QString>& faltas, bool daCaixa = false)
{
    QMap<QString, QStringList> nomes;   // the names of the node's children
    const int n = no->childCount();
    for (int k = 0; k < n; ++k) {
        QAccessibleInterface* c = no->child(k);
        if (!c || !c->isValid() || c->state().invisible) continue;
        const QAccessible::Role papel = c->role();
        if (daCaixa && papel == QAccessible::List) continue;   // a box's own list
        if (!interativo(papel)) {
            percorre(c, faltas);
            continue;
        }
        const QString id = papel == QAccessible::PageTab ? nomeDaPagina(no, c) : quem(c) + (daCaixa ? S(" de ") + quem(no) : QString());
        const QString nome = c->text(QAccessible::Name);
        const QString valor = c->text(QAccessible::Value).trimmed();
        if (nome.trimmed().isEmpty()) {
            faltas.insert(id + S(": sem nome"));
        } else {
            if (nome.contains(QLatin1Char('\n')) || nome.contains(QLatin1Char('\r'))) faltas.insert(id + S(": quebra de linha no nome"));
            // A button's text is its name; a table's value is its name.
            const bool nomeDoValor = papel == QAccessible::EditableText || papel == QAccessible::ComboBox
                || papel == QAccessible::SpinBox || papel == QAccessible::Slider;
            if (nomeDoValor && !valor.isEmpty() && nome.trimmed() == valor)
                faltas.insert(id + S(": nomeado pelo valor \"") + valor + QLatin1Char('"'));
            nomes[nome.trimmed()] << id;
        }
        // A tab bar's pages are read as its children; a box's own list and
        // a table's cells are not fields of the window.
        if (papel == QAccessible::PageTab) continue;
        // What sits inside a control is read too: the edit of a box typed
        // in, the fields of a group box with a tick of its own.
        if (papel != QAccessible::Table && papel != QAccessible::List && papel != QAccessible::Tree)
            percorre(c, faltas, papel == QAccessible::ComboBox);
    }
    for (auto it = nomes.cbegin(); it != nomes.cend(); ++it)
        if (it->size() > 1) faltas.insert(it->join(S(", ")) + S(": o mesmo nome \"") + it.key() + QLatin1Char('"'));
}

QSet<QString> faltasDaJanela(QWidget* janela)
{
    QSet<QString> faltas;
    if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(janela)) percorre(i, faltas);
    return faltas;
}

} // namespace

TEST_F(AcessibilidadeTest, EveryControlOfTheMenuWindowsIsAnnouncedByANameOfItsOwn)
{
    QMap<QString, QStringList> porJanela;
    int total = 0;
    QStringList titulos;
    const QStringList abertas = PercorreJanelasDoMenu(
        [&](const QString& hint, QPointer<QWidget>& w) {
            QSet<QString> faltas = faltasDaJanela(w);
            // Every page of its tabs, brought to the front in turn.
            for (QTabWidget* t : w->findChildren<QTabWidget*>()) {
                if (!w || !t->isVisibleTo(w)) continue;
                const int atual = t->currentIndex();
                for (int p = 0; p < t->count(); ++p) {
                    if (p == atual || !t->isTabVisible(p) || !t->isTabEnabled(p)) continue;
                    t->setCurrentIndex(p);
                    QCoreApplication::processEvents();
                    if (!w) break;
                    faltas += faltasDaJanela(w);
                }
            }
            if (!faltas.isEmpty()) {
                QStringList l = faltas.values();
                l.sort();
                porJanela[hint] = l;
                total += l.size();
            }
        },
        &titulos);
    QString relatorio;
    for (auto it = porJanela.cbegin(); it != porJanela.cend(); ++it)
        relatorio += it.key() + QLatin1Char('\n') + S("  ") + it->join(S("\n  ")) + QLatin1Char('\n');
    std::cout << abertas.size() << " janelas abertas; " << total << " faltas em " << porJanela.size() << " janelas\n"
              << relatorio.toStdString() << std::flush;
    EXPECT_GT(abertas.size(), 60);
    // The windows where names were found missing before are among those read.
    for (const char* t : {"Triagem de Pacientes", "Recepção", "Cancelamento de Consulta / Agenda", "Agendamento de Consultas",
                          "Agenda por Especialidade", "Reconsulta ou Transferência do Agendamento", "Cadastro de Pacientes",
                          "Cotas por Posto e Especialidade", "Prontuário", "Agendamento da CMI da Semana",
                          "Comparação de Cotas por Especialidade", "Cadastro de Profissionais"}) {
        bool lida = false;
        for (const QString& titulo : std::as_const(titulos)) lida = lida || titulo.startsWith(S(t));
        EXPECT_TRUE(lida) << t;
    }
    EXPECT_EQ(total, 0) << relatorio.toStdString();
}
