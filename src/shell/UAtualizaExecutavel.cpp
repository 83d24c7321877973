#include "UAtualizaExecutavel.h"

#include "Dialogs.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QScopeGuard>

#include <sodium.h>

#include <filesystem>
#include <system_error>

static QString g_arquivoPrograma;
static TAtualizaExecutavel::TReinicia g_reinicia;

static const QString kFormatoVersao = QStringLiteral("\\d+\\.\\d+\\.\\d+\\.\\d+");

static QString msgFalha()
{
    return QStringLiteral("Não foi possível atualizar o sistema para a versão mais atual. Por favor, entre em contato com o suporte técnico.");
}

// Reason of a refused update; the failure box follows.
static void avisaMotivo(const QString& texto)
{
    Dialogs::message(TMsgIcon::Warning, QStringLiteral("Atualização"), texto);
}

// The program's name without its extension, in its folder.
static QString baseDoPrograma(const QString& programa)
{
    const QFileInfo fi(programa);
    const QString nome = fi.fileName();
    const int ponto = int(nome.lastIndexOf(QLatin1Char('.')));
    return QDir(fi.absolutePath()).filePath(ponto > 0 ? nome.left(ponto) : nome);
}

static QByteArray leArquivo(const QString& arquivo, bool* ok = nullptr)
{
    QFile f(arquivo);
    const bool abriu = f.open(QIODevice::ReadOnly);
    if (ok) *ok = abriu;
    return abriu ? f.readAll() : QByteArray();
}

QString TAtualizaExecutavel::ArquivoPrograma()
{
    return g_arquivoPrograma.isEmpty() ? QCoreApplication::applicationFilePath() : g_arquivoPrograma;
}

void TAtualizaExecutavel::SetArquivoPrograma(const QString& arquivo) { g_arquivoPrograma = arquivo; }

QString TAtualizaExecutavel::ArquivoAnterior()
{
    return baseDoPrograma(QFileInfo(ArquivoPrograma()).absoluteFilePath()) + QStringLiteral(".old");
}

void TAtualizaExecutavel::SetReinicia(TReinicia reinicia) { g_reinicia = std::move(reinicia); }

QByteArray TAtualizaExecutavel::ChavePublica()
{
    const QByteArray texto = TConfigLocal::Value(ChaveConfig()).trimmed().toLatin1();
    if (texto.isEmpty()) return QByteArray();
    const auto r = QByteArray::fromBase64Encoding(texto, QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.size() != crypto_sign_PUBLICKEYBYTES) return QByteArray();
    return r.decoded;
}

bool TAtualizaExecutavel::AssinaturaValida(const QByteArray& dados, const QByteArray& assinaturaBase64,
                                           const QByteArray& chavePublica)
{
    if (sodium_init() < 0) return false;
    if (chavePublica.size() != crypto_sign_PUBLICKEYBYTES) return false;
    const auto r = QByteArray::fromBase64Encoding(assinaturaBase64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r || r.decoded.size() != crypto_sign_BYTES) return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(r.decoded.constData()),
                                       reinterpret_cast<const unsigned char*>(dados.constData()),
                                       static_cast<unsigned long long>(dados.size()),
                                       reinterpret_cast<const unsigned char*>(chavePublica.constData()))
           == 0;
}

QByteArray TAtualizaExecutavel::MensagemPasta(const QString& versao, const QByteArray& programa)
{
    return versao.trimmed().toUtf8() + '\n' + programa;
}

bool TAtualizaExecutavel::Executa(TdmConexao& conexao)
{
    // 1.
    if (!dmGeral || !dmGeral->config || !dmGeral->config->Active() || dmGeral->config->IsEmpty()) return false;
    const auto campo = [](const char* nome) {
        return dmGeral->config->FieldByName(QString::fromLatin1(nome))->AsString().trimmed();
    };
    if (campo("ATLZ_ATIVO") != QLatin1String("S")) return false;

    // 2-3.
    const QString d = conexao.VersaoBanco.isEmpty() ? QStringLiteral("0.0.0.0") : conexao.VersaoBanco;
    const QString p = conexao.VersaoExecutavel.isEmpty() ? QStringLiteral("0.0.0.0") : conexao.VersaoExecutavel;
    if (!CasaExpressaoRegular(d, kFormatoVersao) || !CasaExpressaoRegular(p, kFormatoVersao)) {
        Dialogs::message(TMsgIcon::Error, QStringLiteral("Versão"),
                         QStringLiteral("Versão da aplicação ou do banco de dados é inválida!"));
        return true;
    }
    // 4.
    if (d == p) return false;
    // 5.
    if (TFuncaoConfig::MaquinaDesenvolvimento()) {
        const int r = Dialogs::message(TMsgIcon::Warning, QStringLiteral("Versão do sistema"),
                                       QStringLiteral("A versão do banco de dados (") + d + QStringLiteral(") ")
                                           + QStringLiteral("é diferente da versão do aplicativo (") + p
                                           + QStringLiteral(").") + QStringLiteral("\r\n")
                                           + QStringLiteral("Deseja atualizar o aplicativo?"),
                                       mbYes | mbNo, mbNo);
        if (r != mbYes) return false;
    }

    const QString programa = QFileInfo(ArquivoPrograma()).absoluteFilePath();
    const QString base = baseDoPrograma(programa);
    const QString arquivoNew = base + QStringLiteral(".new");
    const QString arquivoOld = ArquivoAnterior();

    // A .new left by an earlier attempt is never run: only what is checked now.
    if (QFileInfo::exists(arquivoNew) && !QFile::remove(arquivoNew)) {
        avisaMotivo(QStringLiteral("Não foi possível remover o arquivo ") + arquivoNew
                    + QStringLiteral(" deixado por uma atualização anterior."));
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), msgFalha());
        return false;
    }

    bool pronto = false;
    const QString tipo = campo("TIPO_ATUALIZACAO");
    try {
        if (tipo == QLatin1String("DATABASE")) {
            pronto = BaixaDoBanco(conexao, arquivoNew);   // 6.
        } else if (tipo == QLatin1String("SHARED_FOLDER")) {
            const QString pasta = campo("ATUALIZADOR");
            if (!pasta.isEmpty()) {
                QFile::remove(arquivoOld);   // 7b.
                pronto = CopiaDaPasta(pasta, p, arquivoNew);
            }
        }
    } catch (const std::exception& e) {
        // DbError and the version helper's errors: shown, no update.
        const auto* db = dynamic_cast<const DbError*>(&e);
        avisaMotivo(QStringLiteral("Erro ao obter o executável da nova versão: ")
                    + (db ? db->message() : QString::fromUtf8(e.what())));
        QFile::remove(arquivoNew);
        pronto = false;
    }

    // 8.
    if (!pronto) {
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), msgFalha());
        return false;
    }
    TFuncaoGeral::Mensagem(QStringLiteral("O programa será atualizado para versão [") + d + QStringLiteral("]"));
    QDir::setCurrent(QFileInfo(programa).absolutePath());
    if (!QFileInfo::exists(arquivoNew) || !TrocaArquivos(programa, arquivoNew, arquivoOld)) {
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), msgFalha());
        return false;
    }

    // 9. The new program starts; this one ends.
    QCoreApplication::processEvents();
    const bool iniciou = g_reinicia ? g_reinicia(programa)
                                    : QProcess::startDetached(programa, {}, QFileInfo(programa).absolutePath());
    if (!iniciou) {
        TFuncaoGeral::Mensagem(QStringLiteral("O sistema foi atualizado, mas não foi possível iniciá-lo. Abra o sistema novamente."));
    }
    return true;
}

// 6. The upload record: MD5 of the stream as the Part's integrity check, then
// the uploader's signature over the same bytes, then the inflated .new.
bool TAtualizaExecutavel::BaixaDoBanco(TdmConexao& conexao, const QString& arquivoNew)
{
    const auto linhas = conexao.SQLConexao.select(QStringLiteral(
        "SELECT FIRST 1 EXECUTAVEL, EXECUTAVEL_HASH, EXECUTAVEL_ASSINATURA FROM CONFIG"));
    if (linhas.isEmpty() || linhas.first().value(0).isNull()) return false;   // a.
    const QByteArray fluxo = linhas.first().value(0).toByteArray();
    const QString hash = linhas.first().value(1).toString();
    const QByteArray assinatura = linhas.first().value(2).toString().toLatin1();

    const QByteArray chave = ChavePublica();
    if (chave.isEmpty()) {
        avisaMotivo(QStringLiteral("A chave pública de atualização desta instalação não está configurada "
                                   "(ou é inválida): o executável não foi atualizado."));
        return false;
    }

    // b. The archive never outlives the attempt, refused or not.
    const QString zip = arquivoNew.left(arquivoNew.size() - 4) + QStringLiteral(".zip");
    const QScopeGuard removeZip([&zip] { QFile::remove(zip); });
    {
        QSaveFile f(zip);
        if (!f.open(QIODevice::WriteOnly) || f.write(fluxo) != fluxo.size() || !f.commit()) {
            avisaMotivo(QStringLiteral("Não foi possível gravar o arquivo ") + zip + QStringLiteral("."));
            return false;
        }
    }
    if (!QFileInfo::exists(zip)) return false;
    if (MD5Arquivo(zip) != hash) {
        avisaMotivo(QStringLiteral("O resumo (MD5) do executável gravado no banco de dados não confere: "
                                   "o executável não foi atualizado."));
        return false;
    }
    bool lido = false;
    const QByteArray gravado = leArquivo(zip, &lido);
    if (!lido || !AssinaturaValida(gravado, assinatura, chave)) {
        avisaMotivo(QStringLiteral("A assinatura do executável gravado no banco de dados não confere com a "
                                   "chave pública desta instalação: o executável não foi atualizado."));
        return false;
    }
    // c.
    if (!DescompactaArquivo(zip, QStringLiteral("new"))) {
        Dialogs::message(TMsgIcon::Error, QStringLiteral("Erro"),
                         QStringLiteral("Não foi possível extrair o executável da nova versão."));
        return false;
    }
    return QFileInfo::exists(arquivoNew);
}

// 7. An already-mounted folder: its program file, when newer and signed,
// is copied to the .new.
bool TAtualizaExecutavel::CopiaDaPasta(const QString& pasta, const QString& versaoPrograma, const QString& arquivoNew)
{
    const QString origem = QDir(pasta).filePath(QFileInfo(ArquivoPrograma()).fileName());
    if (!QFileInfo(origem).isFile()) return false;
    // d. The version of the shared file: first line of its signature file
    // (no version resource here); it is covered by the signature.
    const QStringList linhas = QString::fromUtf8(leArquivo(origem + SufixoAssinatura()))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QString v = linhas.value(0).trimmed();
    const QByteArray assinatura = linhas.value(1).trimmed().toLatin1();
    if (v.isEmpty()) {
        avisaMotivo(QStringLiteral("O executável da pasta de atualização não tem o arquivo de assinatura ")
                    + QFileInfo(origem).fileName() + SufixoAssinatura() + QStringLiteral("."));
        return false;
    }
    if (v == versaoPrograma || VersaoMenor(v, versaoPrograma) != versaoPrograma) return false;

    const QByteArray chave = ChavePublica();
    if (chave.isEmpty()) {
        avisaMotivo(QStringLiteral("A chave pública de atualização desta instalação não está configurada "
                                   "(ou é inválida): o executável não foi atualizado."));
        return false;
    }
    if (!QFile::copy(origem, arquivoNew)) return false;
    // The copy is what runs, so the copy is what is checked.
    bool lido = false;
    const QByteArray copia = leArquivo(arquivoNew, &lido);
    if (!lido || !AssinaturaValida(MensagemPasta(v, copia), assinatura, chave)) {
        QFile::remove(arquivoNew);
        avisaMotivo(QStringLiteral("A assinatura do executável da pasta de atualização não confere com a "
                                   "chave pública desta instalação: o executável não foi atualizado."));
        return false;
    }
    return QFileInfo::exists(arquivoNew);
}

// 8c. The running program becomes the .old and the .new takes its name in
// one rename, so the program file is never missing.
bool TAtualizaExecutavel::TrocaArquivos(const QString& programa, const QString& arquivoNew, const QString& arquivoOld)
{
    namespace fs = std::filesystem;
    const fs::path prog(programa.toStdString()), novo(arquivoNew.toStdString()), velho(arquivoOld.toStdString());
    std::error_code ec;
    fs::remove(velho, ec);
    if (fs::exists(velho)) return false;
    QFile::setPermissions(arquivoNew, QFile::permissions(programa) | QFile::ExeOwner | QFile::ReadOwner);

    if (fs::exists(prog)) {
        fs::create_hard_link(prog, velho, ec);
        if (ec) {
            // No hard links here: two renames, undone when the second fails.
            ec.clear();
            fs::rename(prog, velho, ec);
            if (ec) return false;
            fs::rename(novo, prog, ec);
            if (ec) {
                std::error_code ec2;
                fs::rename(velho, prog, ec2);
                return false;
            }
            return true;
        }
    }
    fs::rename(novo, prog, ec);   // replaces the program atomically
    if (ec) {
        std::error_code ec2;
        fs::remove(velho, ec2);
        return false;
    }
    return true;
}
