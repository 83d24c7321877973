// atualizador: run in the program folder, swaps in the signed ".new" files
// of the programs and starts the main program.
#include "Atualizador.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationDisplayName(QStringLiteral("Atualizador Morvexa"));
    QLabel mostra;
    mostra.setWindowTitle(QStringLiteral("Atualizador"));
    mostra.setObjectName(QStringLiteral("Label1"));
    mostra.setAlignment(Qt::AlignCenter);
    mostra.resize(320, 80);
    mostra.move(mostra.screen()->geometry().center() - mostra.rect().center());
    mostra.show();
    TAtualizador a(QDir::currentPath());
    a.progresso = [&mostra](const QString& t) {
        mostra.setText(t);
        mostra.repaint();
        QCoreApplication::processEvents();
    };
    a.Executa();
    return 0;
}
