// The HORUS settings of the single CONFIG row. The two passwords are kept
// protected (SecretBox) and revealed only to build a call's authorization.
#pragma once

#include "HorusWSAsync.h"

#include <QString>
#include <QVariant>

class DbConnection;

struct THorusParametros {
    QString versao;       // key of the CONFIG row
    QString ambiente;     // "Homologação" or "Produção"
    QString homUsuario, homSenha;
    QString prodUsuario, prodSenha;
    QString encSenha = QStringLiteral("N");
    QString delTempFiles;
    QVariant limite;      // null: no limit
};

class THorusConfig {
public:
    static QString Homologacao() { return QString::fromUtf8("Homologação"); }
    static QString Producao() { return QString::fromUtf8("Produção"); }

    // Reads the row with the passwords in the clear. A password still stored
    // in the clear is used and stored protected at once.
    static THorusParametros Le(DbConnection& db);
    // Writes the row by its key, the passwords protected.
    static void Grava(DbConnection& db, const THorusParametros& p);
    // 0 for "Homologação", 1 for "Produção", otherwise the current value.
    static int Ambiente(const QString& texto, int atual);
    // User and password of the environment named: the homologation pair for
    // "Homologação", the production pair otherwise.
    static THorusCredencial Credencial(const THorusParametros& p, const QString& ambiente);
};
