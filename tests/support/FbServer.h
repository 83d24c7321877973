// A Firebird server of the test's own on loopback: its own root folder (links
// to the system's plugins, messages and libraries, a firebird.conf of its
// own), a free port on 127.0.0.1, its own security database and a SYSDBA
// password drawn at random for this run. Started as a child process and
// stopped with it.
//
// A database file served here must not be open through the embedded engine
// at the same time: attach to it only through address().
#pragma once

#include "Db.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class QProcess;

class FbServer {
public:
    FbServer();
    ~FbServer();   // stops the server
    FbServer(const FbServer&) = delete;
    FbServer& operator=(const FbServer&) = delete;

    static QString programa();                 // /usr/sbin/firebird
    static bool disponivel();                  // the server program is installed

    // Prepares the root folder, starts the server and waits until it takes an
    // attachment; false with the reason. On the port given, else on a free one.
    bool inicia(QString* erro = nullptr, int porta = 0);
    void para();                               // bounded waits, then kill
    bool ativo() const;

    int porta() const { return m_porta; }
    QString usuario() const { return QStringLiteral("SYSDBA"); }
    QString senha() const { return m_senha; }
    QString raiz() const;
    // "127.0.0.1/<port>:<file>"
    QString endereco(const QString& arquivo) const;
    DbConnectParams params(const QString& arquivo) const;
    QString registro() const;                  // the end of the server's own output

private:
    bool preparaRaiz(QString* erro);
    bool defineSenha(QString* erro);
    bool escreveConf();
    bool aguardaPorta(QString* erro);
    bool aguardaConexao(QString* erro);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_processo;
    int m_porta = 0;
    QString m_senha;
};
