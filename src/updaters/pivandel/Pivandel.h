// HORUS schema loader: stores the "*.xsd" files of ./Temp/Horus/Schema in
// HORUS_WS_SCHEMA (one row per file name) and removes them.
#pragma once

#include "Db.h"

#include <QString>
#include <QStringList>

class TPivandel {
public:
    // Local setting holding the launch word, shared with whatever starts the
    // program; with none set the program never runs.
    static QString PalavraConfig() { return QStringLiteral("palavra_pivandel"); }
    static QString PastaSchema() { return QStringLiteral("Temp/Horus/Schema"); }

    // The whole run: pastaPrograma holds Morvexa.ini, pastaAtual the schema
    // folder. False when something failed (its message was shown).
    static bool Executa(const QStringList& argumentos, const QString& pastaPrograma, const QString& pastaAtual);

    static QStringList ListaArquivos(const QString& pasta);
    static bool AbreConexao(DbConnection& conn, const QString& banco);
};
