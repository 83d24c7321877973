// Creates the main and the log database of an installation from the SQL
// scripts, or brings existing ones up to date, and sets the program version.
//
//   morvexa-criabanco --banco FILE --log FILE --scripts DIR --versao X.Y.Z.W
//                     [--senha-master-stdin] [--unidade NOME]
//                     [--prefeitura NOME --municipio IBGE;NOME[;CEP]]
//
// With --senha-master-stdin the first line of standard input becomes the
// password of the built-in user MASTER (stored as a salted hash). With
// --unidade, a database without any health unit gets its first one (code 1,
// active) under that name: the login asks for a unit, and a new installation
// has to be entered before its units can be registered. With --prefeitura
// and --municipio, a database without a city hall row gets it: the name
// that reports print and the municipality (IBGE code, name, CEP) that new
// patients take and that tells residents from patients of elsewhere; the
// municipality and its state are registered when missing, the state told by
// the first two digits of the IBGE code. Running it again after an
// interruption completes the work.
#include "Db.h"
#include "LocalSettings.h"
#include "PasswordHash.h"
#include "ScriptEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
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

// The states by the first two digits of their municipalities' IBGE codes.
struct Estado {
    int codigo;
    const char* sigla;
    const char* nome;
};
static const Estado kEstados[] = {
    {11, "RO", "Rondônia"},         {12, "AC", "Acre"},
    {13, "AM", "Amazonas"},         {14, "RR", "Roraima"},
    {15, "PA", "Pará"},             {16, "AP", "Amapá"},
    {17, "TO", "Tocantins"},        {21, "MA", "Maranhão"},
    {22, "PI", "Piauí"},            {23, "CE", "Ceará"},
    {24, "RN", "Rio Grande do Norte"}, {25, "PB", "Paraíba"},
    {26, "PE", "Pernambuco"},       {27, "AL", "Alagoas"},
    {28, "SE", "Sergipe"},          {29, "BA", "Bahia"},
    {31, "MG", "Minas Gerais"},     {32, "ES", "Espírito Santo"},
    {33, "RJ", "Rio de Janeiro"},   {35, "SP", "São Paulo"},
    {41, "PR", "Paraná"},           {42, "SC", "Santa Catarina"},
    {43, "RS", "Rio Grande do Sul"}, {50, "MS", "Mato Grosso do Sul"},
    {51, "MT", "Mato Grosso"},      {52, "GO", "Goiás"},
    {53, "DF", "Distrito Federal"},
};

// The municipality of the installation as typed: "IBGE;NOME[;CEP]".
struct Municipio {
    int codigo = 0;
    QString nome;
    QString cep;   // digits only
    const Estado* estado = nullptr;
};

// Empty text when valid, else why not.
static QString leMunicipio(const QString& texto, Municipio& m)
{
    const QStringList partes = texto.split(QLatin1Char(';'));
    if (partes.size() < 2 || partes.size() > 3)
        return QStringLiteral("Informe o município como CÓDIGO_IBGE;NOME ou CÓDIGO_IBGE;NOME;CEP.");
    const QString codigo = partes[0].trimmed();
    static const QRegularExpression seteDigitos(QStringLiteral("^[0-9]{7}$"));
    if (!seteDigitos.match(codigo).hasMatch())
        return QStringLiteral("O código IBGE do município deve ter 7 dígitos: ") + codigo;
    m.codigo = codigo.toInt();
    for (const Estado& e : kEstados)
        if (e.codigo == m.codigo / 100000) m.estado = &e;
    if (!m.estado) return QStringLiteral("O código IBGE ") + codigo + QStringLiteral(" não é de nenhum estado.");
    m.nome = partes[1].trimmed().toUpper();
    if (m.nome.isEmpty()) return QStringLiteral("Informe o nome do município.");
    m.nome = m.nome.left(60);
    if (partes.size() == 3) {
        m.cep = partes[2];
        m.cep.remove(QRegularExpression(QStringLiteral("[.\\- ]")));
        static const QRegularExpression oitoDigitos(QStringLiteral("^[0-9]{8}$"));
        if (!m.cep.isEmpty() && !oitoDigitos.match(m.cep).hasMatch())
            return QStringLiteral("O CEP do município deve ter 8 dígitos: ") + partes[2].trimmed();
    }
    return QString();
}

// The city hall row, with its municipality and state when missing.
static void criaPrefeitura(DbConnection& c, const QString& prefeitura, const Municipio& m)
{
    if (c.selectValue(QStringLiteral("SELECT FIRST 1 NOME FROM PREFEITURA")).isValid()) return;
    auto tr = c.startTransaction();
    const QString sigla = QString::fromLatin1(m.estado->sigla);
    if (tr->select(QStringLiteral("SELECT 1 FROM UEFE WHERE CODI_UEFE = ?"), {m.estado->codigo}).isEmpty())
        tr->execute(QStringLiteral("INSERT INTO UEFE (CODI_UEFE, NOME_UEFE, SIGL_UEFE, USU) VALUES (?, ?, ?, 1)"),
                    {m.estado->codigo, QString::fromUtf8(m.estado->nome).toUpper(), sigla});
    const QVariant cep = m.cep.isEmpty() ? QVariant() : QVariant(m.cep);
    if (tr->select(QStringLiteral("SELECT 1 FROM CIDADES WHERE CODI_CIDADES = ?"), {m.codigo}).isEmpty())
        tr->execute(QStringLiteral("INSERT INTO CIDADES (CODI_CIDADES, NOME_CIDADES, CODI_UEFE, SIGLA_UEFE, CEP_MUNICIPIO, USU) "
                                   "VALUES (?, ?, ?, ?, ?, 1)"),
                    {m.codigo, m.nome, m.estado->codigo, sigla, cep});
    tr->execute(QStringLiteral("INSERT INTO PREFEITURA (NOME, CIDADE, UF, CEP) VALUES (?, ?, ?, ?)"),
                {prefeitura.left(50), m.codigo, sigla, cep});
    tr->commit();
    out(QStringLiteral("Prefeitura criada: ") + prefeitura + QStringLiteral(" (") + m.nome + QLatin1Char('/') + sigla
        + QLatin1Char(')'));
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
    QString unidade, prefeitura, municipio;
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
        else if (a == QLatin1String("--prefeitura")) prefeitura = next().trimmed().toUpper();
        else if (a == QLatin1String("--municipio")) municipio = next().trimmed();
        else {
            std::cerr << "Argumento desconhecido: " << a.toStdString() << std::endl;
            return 2;
        }
    }
    if (banco.isEmpty() || log.isEmpty()) {
        std::cerr << "Uso: morvexa-criabanco --banco ARQUIVO --log ARQUIVO [--scripts PASTA] [--versao V] [--senha-master-stdin] [--unidade NOME] [--prefeitura NOME --municipio IBGE;NOME[;CEP]]" << std::endl;
        return 2;
    }
    Municipio mun;
    if (prefeitura.isEmpty() != municipio.isEmpty()) {
        std::cerr << "Informe a prefeitura e o município juntos (--prefeitura e --municipio)." << std::endl;
        return 2;
    }
    if (!municipio.isEmpty()) {
        const QString erro = leMunicipio(municipio, mun);
        if (!erro.isEmpty()) {
            std::cerr << erro.toStdString() << std::endl;
            return 2;
        }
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
            // The name is the unit's legal and display name alike: the unit register lists units by the former.
            principal.c.execute(QStringLiteral("INSERT INTO UPS (COD, RAZAO, NFAN, ATIVO) VALUES (1, ?, ?, 'S')"),
                                {unidade.left(100), unidade.left(100)});
            out(QStringLiteral("Unidade de saúde 1 criada: ") + unidade);
        }
        if (!prefeitura.isEmpty()) criaPrefeitura(principal.c, prefeitura, mun);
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
