// Every window the main menu opens, on a database made by the creation
// program with a day's first records in it and the administrator logged in,
// each opened from the menu of the main window as a clerk opens it, read as a screen reader reads it
// (through the accessibility tree): each field, box, button, page and table is
// announced by a name of its own, once among its neighbours, on one line,
// never by the value it holds, and by the caption it shows of its own (its
// text, its label, its box's title) rather than by a neighbour's.
#include "JanelasDoMenu.h"
#include "LeituraAcessivel.h"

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

using LeituraAcessivel::faltasDaJanela;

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
