// Stores a program file for the self-update of the workstations, signed with
// the installation's private key (Ed25519, libsodium).
//
//   morvexa-envia-executavel --banco FILE --arquivo EXE --versao V --chave-privada FILE
//       CONFIG upload record: EXECUTAVEL (zlib stream), EXECUTAVEL_HASH (upper-case
//       MD5 of the stream), EXECUTAVEL_DT_HR_UPLOAD and EXECUTAVEL_ASSINATURA
//       (base64 detached signature of the stream). V must be CONFIG's VERSAO.
//   morvexa-envia-executavel --pasta DIR --arquivo EXE --versao V --chave-privada FILE
//       shared update folder: copies EXE into DIR and writes "<name>.assinatura"
//       (the version, then the base64 signature of version + "\n" + the file's bytes).
//       The e-SUS integrator is signed the same way: DIR is the update folder's
//       "esus" folder and EXE the integrator's jar.
//   morvexa-envia-executavel --gera-chaves FILE
//       writes a new private key (base64) into FILE, readable by its owner only,
//       and prints the public key for the setting "chave_publica_atualizacao".
#include "AssinaturaPrograma.h"
#include "Db.h"
#include "LocalSettings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <sodium.h>

#include <iostream>

static int falha(const QString& texto)
{
    std::cerr << texto.toStdString() << std::endl;
    return 1;
}

static bool gravaArquivo(const QString& arquivo, const QByteArray& dados)
{
    QSaveFile f(arquivo);
    return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size() && f.commit();
}

static QByteArray assina(const QByteArray& dados, const QByteArray& sk)
{
    return AssinaturaPrograma::Assina(dados, sk);
}

static int geraChaves(const QString& arquivo)
{
    if (QFileInfo::exists(arquivo)) return falha(QStringLiteral("O arquivo já existe: ") + arquivo);
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    const QByteArray privada = QByteArray(reinterpret_cast<const char*>(sk), sizeof sk).toBase64() + '\n';
    sodium_memzero(sk, sizeof sk);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return falha(QStringLiteral("Não foi possível criar ") + arquivo);
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (f.write(privada) != privada.size()) return falha(QStringLiteral("Não foi possível gravar ") + arquivo);
    f.close();
    std::cout << QByteArray(reinterpret_cast<const char*>(pk), sizeof pk).toBase64().toStdString() << std::endl;
    return 0;
}

static int enviaParaBanco(const QString& banco, const QByteArray& programa, const QString& versao, const QByteArray& sk)
{
    // One zlib stream (RFC 1950) at zlib's default level: qCompress puts a
    // 4-byte length in front of it.
    const QByteArray fluxo = qCompress(programa, -1).mid(4);
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(fluxo, QCryptographicHash::Md5).toHex().toUpper());
    const QString assinatura = QString::fromLatin1(assina(fluxo, sk));

    DbConnectParams p;
    p.database = banco;
    p.user = TConfigLocal::DbUser();
    p.password = TConfigLocal::DbPassword();
    DbConnection c;
    c.open(p);
    auto tr = c.startTransaction();
    const auto linhas = tr->select(QStringLiteral("SELECT VERSAO, EXECUTAVEL_HASH, EXECUTAVEL_ASSINATURA FROM CONFIG"));
    const QDateTime agora = QDateTime::currentDateTime();
    if (linhas.isEmpty()) {
        tr->execute(QStringLiteral("INSERT INTO CONFIG (VERSAO, EXECUTAVEL, EXECUTAVEL_HASH, EXECUTAVEL_DT_HR_UPLOAD, "
                                   "EXECUTAVEL_ASSINATURA) VALUES (?, ?, ?, ?, ?)"),
                    {versao, fluxo, hash, agora, assinatura});
    } else {
        const QString atual = linhas.first().value(0).toString().trimmed();
        if (atual != versao)
            return falha(QStringLiteral("Upload não realizado: a versão do executável (") + versao
                         + QStringLiteral(") é diferente da versão do banco de dados (") + atual + QStringLiteral(")."));
        if (linhas.first().value(1).toString() == hash && linhas.first().value(2).toString() == assinatura) {
            std::cout << "O executável já está gravado no banco de dados." << std::endl;
            return 0;
        }
        tr->execute(QStringLiteral("UPDATE CONFIG SET EXECUTAVEL = ?, EXECUTAVEL_HASH = ?, EXECUTAVEL_DT_HR_UPLOAD = ?, "
                                   "EXECUTAVEL_ASSINATURA = ? WHERE VERSAO = ?"),
                    {fluxo, hash, agora, assinatura, linhas.first().value(0)});
    }
    tr->commit();
    std::cout << "Executável gravado no banco de dados. MD5: " << hash.toStdString() << std::endl;
    return 0;
}

static int enviaParaPasta(const QString& pasta, const QString& arquivo, const QByteArray& programa,
                          const QString& versao, const QByteArray& sk)
{
    const QString destino = QDir(pasta).filePath(QFileInfo(arquivo).fileName());
    // Signed: the version, a line feed, the program's bytes.
    const QByteArray assinatura = assina(versao.toUtf8() + '\n' + programa, sk);
    if (!gravaArquivo(destino, programa)) return falha(QStringLiteral("Não foi possível gravar ") + destino);
    QFile::setPermissions(destino, QFile::permissions(arquivo));
    if (!gravaArquivo(destino + QStringLiteral(".assinatura"), versao.toUtf8() + '\n' + assinatura + '\n'))
        return falha(QStringLiteral("Não foi possível gravar ") + destino + QStringLiteral(".assinatura"));
    std::cout << "Executável gravado em " << destino.toStdString() << std::endl;
    return 0;
}

int main(int argc, char** argv)
{
    dbPrepareEnvironment(QDir(QString::fromLocal8Bit(argv[0])).absoluteFilePath(QStringLiteral("..")));
    QCoreApplication app(argc, argv);
    if (sodium_init() < 0) return falha(QStringLiteral("libsodium não iniciou."));
    QString banco, pasta, arquivo, versao, chave, geraChave;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args[i];
        auto next = [&]() { return i + 1 < args.size() ? args[++i] : QString(); };
        if (a == QLatin1String("--banco")) banco = next();
        else if (a == QLatin1String("--pasta")) pasta = next();
        else if (a == QLatin1String("--arquivo")) arquivo = next();
        else if (a == QLatin1String("--versao")) versao = next().trimmed();
        else if (a == QLatin1String("--chave-privada")) chave = next();
        else if (a == QLatin1String("--gera-chaves")) geraChave = next();
        else return falha(QStringLiteral("Argumento desconhecido: ") + a);
    }
    if (!geraChave.isEmpty()) return geraChaves(geraChave);
    if ((banco.isEmpty() == pasta.isEmpty()) || arquivo.isEmpty() || versao.isEmpty() || chave.isEmpty())
        return falha(QStringLiteral("Uso: morvexa-envia-executavel (--banco ARQUIVO | --pasta PASTA) --arquivo EXECUTAVEL "
                                    "--versao V --chave-privada ARQUIVO\n     morvexa-envia-executavel --gera-chaves ARQUIVO"));
    static const QRegularExpression formato(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"));
    if (!formato.match(versao).hasMatch()) return falha(QStringLiteral("Versão inválida: ") + versao);

    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return falha(QStringLiteral("Não foi possível ler o executável ") + arquivo + QStringLiteral(": ") + f.errorString());
    const QByteArray programa = f.readAll();
    QByteArray sk = AssinaturaPrograma::LeChavePrivada(chave);
    if (sk.isEmpty()) return falha(QStringLiteral("Chave privada inválida ou ilegível: ") + chave);

    int r = 1;
    try {
        r = banco.isEmpty() ? enviaParaPasta(pasta, arquivo, programa, versao, sk)
                            : enviaParaBanco(banco, programa, versao, sk);
    } catch (const DbError& e) {
        r = falha(QStringLiteral("Erro ao fazer Upload do executável para o banco de dados. Erro: ") + e.message());
    }
    AssinaturaPrograma::Apaga(sk);
    return r;
}
