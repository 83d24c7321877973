#include "Pivandel.h"

#include "Dialogs.h"
#include "LocalSettings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSettings>

QStringList TPivandel::ListaArquivos(const QString& pasta)
{
    return QDir(pasta).entryList({QStringLiteral("*.xsd")}, QDir::Files | QDir::CaseSensitive, QDir::Unsorted);
}

static DbConnectParams parametros(const QString& banco, const QString& usuario, const QString& senha)
{
    DbConnectParams p;
    // "host:path" passes whole; a Windows drive letter is no host here either.
    p.database = banco;
    p.user = usuario;
    p.password = senha;
    return p;
}

bool TPivandel::AbreConexao(DbConnection& conn, const QString& banco)
{
    if (conn.isOpen()) conn.close();
    QString primeira;
    try {
        conn.open(parametros(banco, TConfigLocal::DbUser(), TConfigLocal::DbPassword()));
        return true;
    } catch (const DbError& e) {
        primeira = e.message();
    }
    if (primeira.contains(QLatin1String("Unable to complete network request to host"))
        && primeira.contains(QLatin1String("Failed to establish a connection")))
        Dialogs::message(TMsgIcon::Error, QStringLiteral("Erro"),
                         QStringLiteral("Não foi possível se conectar ao Banco de Dados.\nVerificar se PORTA do Firebird "
                                        "está correta.\nMensagem: ") + primeira);
    // The administrator's login only when the installation configured it.
    if (!TConfigLocal::AdminUser().isEmpty()) {
        try {
            conn.open(parametros(banco, TConfigLocal::AdminUser(), TConfigLocal::AdminPassword()));
            return true;
        } catch (const DbError&) {
        }
    }
    Dialogs::message(TMsgIcon::Error, QStringLiteral("Erro"),
                     QStringLiteral("Não foi possível se conectar ao Banco de Dados.\nMensagem: ") + primeira);
    return false;
}

bool TPivandel::Executa(const QStringList& argumentos, const QString& pastaPrograma, const QString& pastaAtual)
{
    const QString palavra = TConfigLocal::Value(PalavraConfig());
    if (palavra.isEmpty() || argumentos.isEmpty() || argumentos.first() != palavra) return true;
    const QString pasta = QDir(pastaAtual).filePath(PastaSchema());
    const QStringList nomes = ListaArquivos(pasta);
    if (nomes.isEmpty()) return true;
    DbConnection conn;
    try {
        QSettings ini(QDir(pastaPrograma).filePath(QStringLiteral("Morvexa.ini")), QSettings::IniFormat);
        const QString banco = ini.value(QStringLiteral("TBODbxFirebird/database")).toString();
        if (!AbreConexao(conn, banco)) throw DbError(QStringLiteral("Sem conexão com o banco de dados."));
        // Every file in one transaction: a failure leaves the table as it was.
        auto tr = conn.startTransaction();
        const QDate hoje = QDate::currentDate();
        for (const QString& nome : nomes) {
            QFile f(QDir(pasta).filePath(nome));
            if (!f.open(QIODevice::ReadOnly)) throw DbError(f.errorString() + QStringLiteral(": ") + nome);
            const QByteArray conteudo = f.readAll();
            tr->execute(QStringLiteral("DELETE FROM HORUS_WS_SCHEMA WHERE ID_HORUS_WS_SCHEMA = ?"), {nome.left(40)});
            tr->execute(QStringLiteral("INSERT INTO HORUS_WS_SCHEMA (ID_HORUS_WS_SCHEMA, SCHEMA_ARQ, DT_INS) VALUES (?, ?, ?)"),
                        {nome.left(40), conteudo, hoje});
        }
        tr->commit();
    } catch (const DbError& e) {
        if (conn.isOpen()) conn.close();
        Dialogs::message(TMsgIcon::Error, QStringLiteral("Erro"),
                         QStringLiteral("Não foi possível atualizar os arquivos de Schema do sistema\nContate o "
                                        "desenvolvimento.\nMensagem: ") + e.message());
        return false;
    }
    conn.close();
    for (const QString& nome : nomes) QFile::remove(QDir(pasta).filePath(nome));
    return true;
}
