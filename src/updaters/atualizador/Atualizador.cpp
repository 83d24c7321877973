/*
 * Installs waiting program files: Executa takes the modules in turn and the main program last,
 * checks the signature of each ".new" file and swaps it in with two renames. A file that is
 * refused or cannot be swapped leaves the previous one in place and does not stop the others.
 * Renaming, waiting and starting go through function members set in the constructor, so a
 * replacement must be assigned before Executa runs.
 */
#include "Atualizador.h"

#include "LocalSettings.h"
#include "UAtualizaExecutavel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

// The progress callback stays empty here, which is why Executa tests it before each use.
TAtualizador::TAtualizador(const QString& pasta) : m_pasta(pasta)
{
    renomeia = [](const QString& de, const QString& para) { return QFile::rename(de, para); };
    espera = [](int ms) { QThread::msleep(ulong(ms)); };
    inicia = [](const QString& programa) { return QProcess::startDetached(programa, {}); };
}

QStringList TAtualizador::Modulos()
{
    return {QStringLiteral("drevalto"), QStringLiteral("pivandel"), QStringLiteral("morvexa-criabanco"),
            QStringLiteral("morvexa-envia-executavel")};
}

// A log that cannot be opened is ignored, so logging never stops an installation.
void TAtualizador::Registra(const QString& texto) const
{
    const QString pasta = TConfigLocal::LogFolder();
    QDir().mkpath(pasta);
    QFile f(QDir(pasta).filePath(QStringLiteral("atualizador.log")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write((QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + texto + QLatin1Char('\n')).toUtf8());
}

// "<file>.new.assinatura": the version, then the base64 signature of the
// version and the file's bytes, as the shared update folder has it.
bool TAtualizador::AssinaturaConfere(const QString& novo, QString& motivo) const
{
    QFile a(novo + TAtualizaExecutavel::SufixoAssinatura());
    if (!a.open(QIODevice::ReadOnly)) {
        motivo = QStringLiteral("sem o arquivo de assinatura ") + QFileInfo(a.fileName()).fileName();
        return false;
    }
    const QStringList linhas = QString::fromUtf8(a.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The key is checked before the program file is read, so a missing key is reported as such and
    // not as a bad signature.
    const QByteArray chave = TAtualizaExecutavel::ChavePublica();
    if (chave.isEmpty()) {
        motivo = QStringLiteral("a chave pública de atualização (") + TAtualizaExecutavel::ChaveConfig()
                 + QStringLiteral(") não está configurada ou é inválida");
        return false;
    }
    QFile f(novo);
    if (!f.open(QIODevice::ReadOnly)) {
        motivo = f.errorString();
        return false;
    }
    // The size test must stay first: it guards linhas[0] and linhas[1] against a short signature
    // file.
    if (linhas.size() < 2
        || !TAtualizaExecutavel::AssinaturaValida(TAtualizaExecutavel::MensagemPasta(linhas[0], f.readAll()),
                                                  linhas[1].trimmed().toLatin1(), chave)) {
        motivo = QStringLiteral("a assinatura não confere com a chave pública desta instalação");
        return false;
    }
    return true;
}

// Ocupado means that the first rename failed and nothing has changed, so another try makes sense.
// Falhou means that the live file had already been moved away, or was absent, and the new one
// could not take its name.
TAtualizador::Troca TAtualizador::TrocaArquivo(const QString& vivo)
{
    const QString novo = vivo + QStringLiteral(".new"), velho = vivo + QStringLiteral(".old");
    const bool existia = QFileInfo::exists(vivo);
    if (existia && !renomeia(vivo, velho)) return Troca::Ocupado;
    if (renomeia(novo, vivo)) {
        // The owner's read and execute rights are added to those the file already has, since the
        // program must be startable after the swap.
        QFile::setPermissions(vivo, QFile::permissions(vivo) | QFile::ExeOwner | QFile::ReadOwner);
        QFile::remove(novo + TAtualizaExecutavel::SufixoAssinatura());
        return Troca::Feita;
    }
    // A runnable program always remains: the previous one goes back.
    if (existia) renomeia(velho, vivo);
    Registra(QStringLiteral("Não foi possível colocar ") + QFileInfo(novo).fileName() + QStringLiteral(" no lugar de ")
             + QFileInfo(vivo).fileName() + QStringLiteral("; o arquivo anterior foi mantido."));
    return Troca::Falhou;
}

int TAtualizador::Executa()
{
    int trocados = 0;
    auto mostra = [this](const QString& t) {
        if (progresso) progresso(t);
    };
    QStringList arquivos = Modulos();
    arquivos << Executavel();
    for (const QString& nome : arquivos) {
        const bool principal = nome == Executavel();
        mostra(principal ? QStringLiteral("Atualizando Executável.") : QStringLiteral("Atualizando ") + nome);
        const QString vivo = QDir(m_pasta).filePath(nome);
        const QString novo = vivo + QStringLiteral(".new");
        // QFile::rename does not overwrite, so a leftover ".old" would make the first rename in
        // TrocaArquivo fail on each try.
        QFile::remove(vivo + QStringLiteral(".old"));
        if (!QFileInfo::exists(novo)) continue;
        QString motivo;
        // A refused file stays where it is, so the next run checks and logs it again.
        if (!AssinaturaConfere(novo, motivo)) {
            Registra(QFileInfo(novo).fileName() + QStringLiteral(" não foi instalado: ") + motivo + QLatin1Char('.'));
            continue;
        }
        // A file in use gets ten tries, two seconds apart.
        for (int tentativa = 0; tentativa < 10; ++tentativa) {
            const Troca t = TrocaArquivo(vivo);
            if (t == Troca::Feita) ++trocados;
            // Only a busy file is tried again; ten busy tries wait 10 x 2000 ms, 20 seconds in
            // all, and leave the ".new" file for the next run.
            if (t != Troca::Ocupado) break;
            espera(2000);
        }
    }
    mostra(QStringLiteral("Finalizando.."));
    const QString programa = QDir(m_pasta).filePath(Executavel());
    // The main program starts even when nothing was swapped.
    if (QFileInfo(programa).isExecutable()) inicia(programa);
    return trocados;
}
