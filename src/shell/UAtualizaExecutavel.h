// Self-update of the program at start: the new program comes from the
// upload record of CONFIG or from an already-mounted shared folder, is
// checked (MD5 and the uploader's Ed25519 signature), swapped in and started.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class TdmConexao;

class TAtualizaExecutavel {
public:
    TAtualizaExecutavel() = delete;

    // The whole update; true when this program must end (the new one was
    // started, or the version texts are invalid).
    static bool Executa(TdmConexao& conexao);

    // The program file that is replaced: this program's file unless a test
    // or tool named another one (empty restores the default).
    static QString ArquivoPrograma();
    static void SetArquivoPrograma(const QString& arquivo);
    // The previous program kept by the last swap: the program file's own
    // name with the extension ".old", in its folder.
    static QString ArquivoAnterior();

    // Starts the new program; tests replace it by one that records the call
    // (null restores QProcess::startDetached).
    using TReinicia = std::function<bool(const QString& programa)>;
    static void SetReinicia(TReinicia reinicia);

    // Setting of the installation holding the uploader's public key (base64).
    static QString ChaveConfig() { return QStringLiteral("chave_publica_atualizacao"); }
    // Public key of this installation; empty when missing or malformed.
    static QByteArray ChavePublica();
    static bool AssinaturaValida(const QByteArray& dados, const QByteArray& assinaturaBase64,
                                 const QByteArray& chavePublica);

    // Shared folder: beside the program file, "<name>.assinatura" holds two
    // lines, the program's version and the base64 signature of
    // MensagemPasta(version, program bytes).
    static QString SufixoAssinatura() { return QStringLiteral(".assinatura"); }
    static QByteArray MensagemPasta(const QString& versao, const QByteArray& programa);

private:
    static bool BaixaDoBanco(TdmConexao& conexao, const QString& arquivoNew);
    static bool CopiaDaPasta(const QString& pasta, const QString& versaoPrograma, const QString& arquivoNew);
    static bool TrocaArquivos(const QString& programa, const QString& arquivoNew, const QString& arquivoOld);
};
