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
// has to be entered before its units can be registered. Running it again
// after an interruption completes the work.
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

// One database of the installation. A new one is built under a temporary
// name beside its place and moved there only once complete, so that an
// interrupted creation never leaves a half-made database under the real
// name; the next run discards the leftover and starts again.
struct Banco {
    QString arquivo;
    QString temporario;
    bool novo = false;
    DbConnection c;
};

static void abre(Banco& b, const QString& file)
{
    DbConnectParams p;
    // The program's login owns what it creates.
    p.user = TConfigLocal::DbUser();
    p.password = TConfigLocal::DbPassword();
    b.arquivo = file;
    b.novo = !QFileInfo::exists(file);
    if (!b.novo) {
        p.database = file;
        b.c.open(p);
        return;
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    b.temporario = file + QStringLiteral(".criando");
    if (QFileInfo::exists(b.temporario)) {
        if (!QFile::remove(b.temporario))
            throw DbError(QStringLiteral("Não foi possível remover a criação interrompida ") + b.temporario);
        out(QStringLiteral("Criação interrompida descartada: ") + b.temporario);
    }
    p.database = b.temporario;
    // Made without waiting for the disk at every commit: until it takes its
    // name the file is nobody's, and an interrupted creation is started over.
    p.forcedWrites = 0;
    b.c.create(p);
}

// The new database takes its place.
static void conclui(Banco& b)
{
    if (!b.novo) return;
    DbConnectParams p = b.c.params();
    b.c.close();
    p.forcedWrites = 1;
    DbConnection escrita;
    escrita.open(p);
    escrita.close();
    if (QFileInfo::exists(b.arquivo) || !QFile::rename(b.temporario, b.arquivo))
        throw DbError(QStringLiteral("Não foi possível gravar o banco criado em ") + b.arquivo);
    out(QStringLiteral("Banco criado: ") + b.arquivo);
}

static bool aplicaScripts(DbConnection& c, const QString& folder, const QString& prefix, const QString& versao)
{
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
        Banco principal, auditoria;
        abre(principal, banco);
        if (!aplicaScripts(principal.c, scripts, QStringLiteral("MORVEXA"), versao)) return 1;
        principal.c.execute(QStringLiteral("UPDATE CONFIG SET VERSAO = ?"), {versao});
        if (senhaStdin) {
            QTextStream in(stdin);
            const QString senha = in.readLine();
            if (senha.trimmed().isEmpty()) {
                std::cerr << "A senha do usuário MASTER não pode ser vazia." << std::endl;
                return 1;
            }
            principal.c.execute(QStringLiteral("UPDATE USUARIOS SET PWD = ? WHERE CODIGO = 1"), {PasswordHash::hash(senha)});
            out(QStringLiteral("Senha do usuário MASTER gravada."));
        }
        if (!unidade.isEmpty()
            && !principal.c.selectValue(QStringLiteral("SELECT FIRST 1 COD FROM UPS")).isValid()) {
            principal.c.execute(QStringLiteral("INSERT INTO UPS (COD, NFAN, ATIVO) VALUES (1, ?, 'S')"), {unidade.left(100)});
            out(QStringLiteral("Unidade de saúde 1 criada: ") + unidade);
        }
        conclui(principal);
        abre(auditoria, log);
        if (!aplicaScripts(auditoria.c, QDir(scripts).filePath(QStringLiteral("log")), QStringLiteral("LOG"), versao)) return 1;
        conclui(auditoria);
        out(QStringLiteral("Bancos prontos na versão ") + versao);
    } catch (const DbError& e) {
        std::cerr << e.message().toStdString() << std::endl;
        return 1;
    }
    return 0;
}
