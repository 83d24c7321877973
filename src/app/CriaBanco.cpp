// Creates the main and the log database of an installation from the SQL
// scripts, or brings existing ones up to date, and sets the program version.
//
//   morvexa-criabanco --banco FILE --log FILE --scripts DIR --versao X.Y.Z.W
//                     [--senha-master-stdin] [--unidade NOME]
//
// With --senha-master-stdin the first line of standard input becomes the
// password of the built-in user MASTER (stored as a salted hash). With
// --unidade, a database without any health unit gets its first one (code 1,
// active) under that name: the login asks for a unit, and a new installation
// has to be entered before its units can be registered.
#include "Db.h"
#include "LocalSettings.h"
#include "PasswordHash.h"
#include "ScriptEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <iostream>

static void out(const QString& s) { std::cout << s.toStdString() << std::endl; }

static bool prepara(DbConnection& c, const QString& file, const QString& folder, const QString& prefix,
                    const QString& versao)
{
    DbConnectParams p;
    p.database = file;
    // The program's login owns what it creates.
    p.user = TConfigLocal::DbUser();
    p.password = TConfigLocal::DbPassword();
    if (QFileInfo::exists(file)) {
        c.open(p);
    } else {
        QDir().mkpath(QFileInfo(file).absolutePath());
        c.create(p);
        out(QStringLiteral("Banco criado: ") + file);
    }
    ScriptEngine engine(c);
    engine.setLog([](const QString& kind, int level, const QString& text) {
        out(QStringLiteral("[%1] %2%3").arg(kind, QString(level * 4, QLatin1Char(' ')), text));
    });
    const auto results = engine.runFolder(folder, prefix, versao);
    for (const auto& r : results)
        if (!r.ok) {
            std::cerr << "Houve erro na execução do script '" << r.name.toStdString() << "': " << r.error.toStdString() << std::endl;
            return false;
        }
    return true;
}

int main(int argc, char** argv)
{
    dbPrepareEnvironment(QDir(QString::fromLocal8Bit(argv[0])).absoluteFilePath(QStringLiteral("..")));
    QCoreApplication app(argc, argv);
    QString banco, log, scripts = QStringLiteral(MORVEXA_SOURCE_DIR "/database"), versao = QStringLiteral(MORVEXA_VERSION);
    QString unidade;
    bool senhaStdin = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        auto next = [&]() { return i + 1 < args.size() ? args[++i] : QString(); };
        if (a == QLatin1String("--banco")) banco = next();
        else if (a == QLatin1String("--log")) log = next();
        else if (a == QLatin1String("--scripts")) scripts = next();
        else if (a == QLatin1String("--versao")) versao = next();
        else if (a == QLatin1String("--senha-master-stdin")) senhaStdin = true;
        else if (a == QLatin1String("--unidade")) unidade = next().trimmed().toUpper();
        else {
            std::cerr << "Argumento desconhecido: " << a.toStdString() << std::endl;
            return 2;
        }
    }
    if (banco.isEmpty() || log.isEmpty()) {
        std::cerr << "Uso: morvexa-criabanco --banco ARQUIVO --log ARQUIVO [--scripts PASTA] [--versao V] [--senha-master-stdin] [--unidade NOME]" << std::endl;
        return 2;
    }
    try {
        DbConnection principal, auditoria;
        if (!prepara(principal, banco, scripts, QStringLiteral("MORVEXA"), versao)) return 1;
        principal.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = ?"), {versao});
        if (senhaStdin) {
            QTextStream in(stdin);
            const QString senha = in.readLine();
            if (senha.trimmed().isEmpty()) {
                std::cerr << "A senha do usuário MASTER não pode ser vazia." << std::endl;
                return 1;
            }
            principal.execute(QStringLiteral("UPDATE USUARIOS SET PWD = ? WHERE CODIGO = 1"), {PasswordHash::hash(senha)});
            out(QStringLiteral("Senha do usuário MASTER gravada."));
        }
        if (!unidade.isEmpty()
            && !principal.selectValue(QStringLiteral("SELECT FIRST 1 COD FROM UPS")).isValid()) {
            principal.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (1, ?, 'S')"), {unidade.left(100)});
            out(QStringLiteral("Unidade de saúde 1 criada: ") + unidade);
        }
        if (!prepara(auditoria, log, QDir(scripts).filePath(QStringLiteral("log")), QStringLiteral("LOG"), versao)) return 1;
        out(QStringLiteral("Bancos prontos na versão ") + versao);
    } catch (const DbError& e) {
        std::cerr << e.message().toStdString() << std::endl;
        return 1;
    }
    return 0;
}
