/*
 * Updates a system's database by running its scripts, recording the new version in the config
 * table and storing the signed, compressed program there. Inicia must succeed first: it takes the
 * lock, reads the arguments, connects, checks the database and collects the scripts. The caller
 * then repeats ExecutaProximoScript until it returns false, or calls ExecutaTudo, which does the
 * same. Either way the run ends in Finaliza, where m_falhou decides between completing the update
 * and keeping the scripts. Log lines gather in m_log and reach the disk only in Finaliza, so a run
 * refused by Inicia writes no log file.
 */
#include "Drevalto.h"

#include "AssinaturaPrograma.h"
#include "Dialogs.h"
#include "LocalSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>

#include <algorithm>

static const QString kInfo = QStringLiteral("INFO");
static const QString kErro = QStringLiteral("ERRO");

// The codes must be upper case, because both the "-sis" argument and the name read from the
// database are upper-cased before the comparison. The first row is the default until "-sis" picks
// another. The last value marks the principal system, which alone accepts undotted versions and
// has a minimum version to meet.
const QVector<TSistemaDrevalto>& TDrevalto::Sistemas()
{
    static const QVector<TSistemaDrevalto> s = {
        {QStringLiteral("MORVEXA"), QStringLiteral("Morvexa.ini"), QStringLiteral("morvexa"), QStringLiteral("Morvexa"), true},
        {QStringLiteral("BELMORRA"), QStringLiteral("Belmorra.ini"), QStringLiteral("belmorra"), QStringLiteral("Belmorra"), false},
        {QStringLiteral("PRUDAVIN"), QStringLiteral("Prudavin.ini"), QStringLiteral("prudavin"), QStringLiteral("Prudavin"), false},
        {QStringLiteral("LODARINE"), QStringLiteral("Lodarine.ini"), QStringLiteral("lodarine"), QStringLiteral("Lodarine"), false},
    };
    return s;
}

TDrevalto::TDrevalto(const QString& pastaPrograma) : m_pasta(pastaPrograma), m_sistema(Sistemas().first()) {}

// Covers the runs that Inicia refused after connecting; a finished run has already closed the
// connection in Finaliza.
TDrevalto::~TDrevalto()
{
    if (m_conn.isOpen()) m_conn.close();
}

QString TDrevalto::arquivoLog() const { return QDir(m_pasta).filePath(QStringLiteral("AtualizacaoBD.log")); }
QString TDrevalto::pastaScripts() const { return QDir(m_pasta).filePath(QStringLiteral("Temp/Scripts")); }

QString TDrevalto::NormalizaVersao(const QString& versao)
{
    if (versao.contains(QLatin1Char('.'))) return versao;
    return versao.mid(0, 1) + QLatin1Char('.') + versao.mid(1, 1) + QLatin1Char('.') + versao.mid(2, 1)
           + QLatin1Char('.') + versao.mid(3, 3);
}

// The return value tells whether both versions could be read; the lower one comes back in
// resultado. Callers learn the order by comparing resultado with one of their inputs, so equal
// versions count as "not newer" for either side.
bool TDrevalto::MenorVersao(const QString& v1, const QString& v2, bool principal, QString& resultado, QString& erro)
{
    static const QRegularExpression formato(QStringLiteral("\\d+\\.\\d+\\.\\d+\\.\\d+"));
    // An empty version counts as the lowest possible one instead of as an error.
    QString a = v1.isEmpty() ? QStringLiteral("0.0.0.0") : v1;
    QString b = v2.isEmpty() ? QStringLiteral("0.0.0.0") : v2;
    if (principal) {
        a = NormalizaVersao(a);
        b = NormalizaVersao(b);
    }
    if (!formato.match(a).hasMatch()) {
        erro = QStringLiteral("A versão 1 informada é inválida.");
        return false;
    }
    if (!formato.match(b).hasMatch()) {
        erro = QStringLiteral("A versão 2 informada é inválida.");
        return false;
    }
    auto chave = [](const QString& v) {
        QString k;
        for (const QString& p : v.split(QLatin1Char('.'))) k += p.rightJustified(5, QLatin1Char('0'));
        return k;
    };
    const QString menor = std::min(chave(a), chave(b));
    QStringList partes;
    // Cuts the key back into its four slices of five digits; the conversion to a number drops the
    // padding, so 00099 becomes 99 again.
    for (int i = 0; i < 4; ++i) partes << QString::number(menor.mid(i * 5, 5).toLongLong());
    resultado = partes.join(QLatin1Char('.'));
    return true;
}

void TDrevalto::erro(const QString& texto)
{
    Dialogs::message(TMsgIcon::Error, QStringLiteral("Erro"), texto);
}

// Each level indents by four spaces, so level 2 gives eight, and levels outside 0 to 3 are
// clamped. The text is appended after the placeholders are filled, so a "%1" inside a database
// message stays as it is.
void TDrevalto::GravaLog(const QString& tipo, int nivel, const QString& texto)
{
    const QLocale loc;
    const QDateTime agora = QDateTime::currentDateTime();
    m_log << QStringLiteral("[%1][%2 %3] ").arg(tipo, loc.toString(agora.date(), QLocale::ShortFormat),
                                                 loc.toString(agora.time(), QLocale::LongFormat))
                 + QString(4 * std::clamp(nivel, 0, 3), QLatin1Char(' ')) + texto;
}

// False means that the run must not go on, and saida holds the exit code. A program already
// running or a call without arguments leaves SaidaOk; a failed check gives SaidaVerificacao. The
// user has been told the reason in each case.
bool TDrevalto::Inicia(const QStringList& argumentos, int& saida)
{
    saida = SaidaOk;
    // One run per program folder: a lock file stands for the named mutex.
    m_trava = std::make_unique<QLockFile>(QDir(m_pasta).filePath(QStringLiteral("drevalto.lock")));
    // Zero turns off expiry by age. With QLockFile's default of 30 seconds, a second start could
    // take over the lock of an update that is still running.
    m_trava->setStaleLockTime(0);
    if (!m_trava->tryLock(0)) {
        m_trava.reset();
        Dialogs::message(TMsgIcon::Error, QStringLiteral("Aviso"), QStringLiteral("Este programa já está sendo executado"));
        return false;
    }
    if (argumentos.isEmpty()) {
        erro(QStringLiteral("Parâmetros necessários não foram informados. Execute o atualizador do sistema."));
        return false;
    }
    // The order matters: the arguments choose the system, the system names the ini file that gives
    // the connection, and the last two checks query through that connection. The first failure
    // stops the chain, so one message is shown.
    if (!LeParametros(argumentos) || !ConectaBanco() || !VerificaDataHoraServidor() || !ValidaBaseDados()) {
        saida = SaidaVerificacao;
        return false;
    }
    if (!IniciaAtualizacao()) {
        saida = SaidaVerificacao;
        return false;
    }
    return true;
}

bool TDrevalto::LeParametros(const QStringList& args)
{
    m_scripts.clear();
    m_versaoInicio = QStringLiteral("0.0.0.0");
    for (int i = 0; i + 1 < args.size(); ++i) {
        const QString chave = args[i].toLower();
        if (chave == QLatin1String("-sis")) {
            const QString codigo = args[i + 1].toUpper();
            auto it = std::find_if(Sistemas().begin(), Sistemas().end(),
                                   [&](const TSistemaDrevalto& s) { return s.codigo == codigo; });
            if (it == Sistemas().end()) {
                erro(QStringLiteral("Erro! Não foi informado qual o sistema será atualizado."));
                return false;
            }
            m_sistema = *it;
            m_codigo = codigo;
        } else if (chave == QLatin1String("-ver")) {
            // The version is kept as typed; its form is checked later, when ValidaBaseDados passes
            // it to MenorVersao.
            m_versao = args[i + 1];
        }
    }
    // The loop stops before the last argument, so a "-sis" without a value has to be caught here.
    if (!args.isEmpty() && args.last().toLower() == QLatin1String("-sis")) {
        erro(QStringLiteral("Erro! Não foi informado qual o sistema será atualizado."));
        return false;
    }
    return true;
}

bool TDrevalto::ConectaBanco()
{
    const QString ini = QDir(m_pasta).filePath(m_sistema.ini);
    if (!QFileInfo::exists(ini)) {
        erro(QStringLiteral("Não é possível realizar a atualização, pois o arquivo de inicialização do sistema não foi localizado!"));
        return false;
    }
    QSettings s(ini, QSettings::IniFormat);
    m_banco = s.value(QStringLiteral("TBODbxFirebird/database")).toString();
    QString host, caminho = m_banco;
    const int dois = int(m_banco.indexOf(QLatin1Char(':')));
    // "C:\..." style paths aside, the text before the first ":" is the host.
    if (dois > 0 && !(dois == 1 && m_banco.size() > 2 && (m_banco[2] == QLatin1Char('\\') || m_banco[2] == QLatin1Char('/')))) {
        host = m_banco.left(dois);
        caminho = m_banco.mid(dois + 1);
    }
    DbConnectParams p;
    // The port goes between host and path: "srv:/dados/base.fdb" becomes
    // "srv/3050:/dados/base.fdb". Without a host the path is used alone.
    p.database = host.isEmpty() ? caminho : host + QStringLiteral("/3050:") + caminho;
    p.user = TConfigLocal::DbUser();
    p.password = TConfigLocal::DbPassword();
    try {
        m_conn.open(p);
    } catch (const DbError& e) {
        erro(QStringLiteral("Erro ao conectar no banco de dados! \nErro: ") + e.message());
        return false;
    }
    // The engine is created only once the connection is open. Its callbacks capture this object,
    // so it must stay at the same address while the engine is in use; engine messages land in the
    // same m_log as the others.
    m_engine = std::make_unique<ScriptEngine>(m_conn);
    m_engine->setLog([this](const QString& k, int n, const QString& t) { GravaLog(k, n, t); });
    m_engine->setRestartServer([this] {
        if (!reiniciaServidor) return;   // embedded engine: closing and reopening is the restart
        QString e;
        // The callback returns nothing, so a failed restart has to leave it as an exception.
        if (!reiniciaServidor(e)) throw DbError(e.isEmpty() ? QStringLiteral("Serviço não pode ser manipulado.") : e);
    });
    return true;
}

bool TDrevalto::VerificaDataHoraServidor()
{
    try {
        const QDateTime servidor =
            m_conn.selectValue(QStringLiteral("select current_timestamp as data_hora from rdb$database")).toDateTime();
        const QDateTime local = relogio();
        // The difference counts in both directions and is cut to whole minutes: 179 seconds give 2
        // and pass, 180 seconds give 3 and are refused.
        const qint64 minutos = qAbs(servidor.msecsTo(local)) / 60000;
        if (minutos <= 2) return true;
        const QLocale loc;
        erro(QStringLiteral("Data e hora do servidor está diferente deste computador. \nData e hora do servidor: ")
             + loc.toString(servidor, QLocale::ShortFormat) + QStringLiteral("\nData e hora deste host: ")
             + loc.toString(local, QLocale::ShortFormat));
    } catch (const DbError& e) {
        erro(QStringLiteral("Erro ao conectar no banco de dados! \nErro: ") + e.message());
    }
    return false;
}

bool TDrevalto::ValidaBaseDados()
{
    try {
        const auto linhas = m_conn.select(QStringLiteral("select sistema, versao from config"));
        // An empty table yields an empty name, which matches no system code, so the check below
        // also guards the later linhas.first().
        const QString sistema = linhas.isEmpty() ? QString() : linhas.first().value(0).toString().trimmed().toUpper();
        if (sistema != m_sistema.codigo) {
            erro(QStringLiteral("Sistema informado para atualização não é o mesmo da base de dados."));
            return false;
        }
        // An empty version is told as such, before the undotted form would turn it into "...".
        const QString versao = linhas.first().value(1).toString().trimmed().toUpper();
        m_versaoInicio = versao.isEmpty() ? QString() : NormalizaVersao(versao);
        if (m_versaoInicio.isEmpty()) {
            erro(QStringLiteral("Versão do banco de dados não está configurada."));
            return false;
        }
        QString menor, falha;
        if (!MenorVersao(m_versao, m_versaoInicio, m_sistema.principal, menor, falha)) {
            erro(falha);
            return false;
        }
        if (menor != m_versaoInicio) {
            erro(QStringLiteral("Versão do banco de dados é mais atual que a deste atualizador.\n"
                                "Por favor execute a versão mais recente do atualizador do sistema.\n"
                                "Versão para atualização : ")
                 + m_versao + QStringLiteral("\nVersão do banco de dados: ") + m_versaoInicio);
            return false;
        }
        if (m_sistema.principal) {
            if (!MenorVersao(m_versaoInicio, VersaoMinima(), true, menor, falha)) {
                erro(falha);
                return false;
            }
            // The installed version passes when the minimum is the lower of the two, or equal to
            // it. The comparison is on text, so VersaoMinima must be written as MenorVersao
            // returns it: four dotted numbers without leading zeros.
            if (menor != VersaoMinima()) {
                erro(QStringLiteral("Para atualizar para a versão ") + m_versao
                     + QStringLiteral(" é requerido ter a versão mínima instalada.\n\nVersão requerida: ") + VersaoMinima()
                     + QStringLiteral("\nVersão instalada: ") + m_versaoInicio);
                return false;
            }
        }
    } catch (const DbError& e) {
        erro(e.message());
        return false;
    }
    return true;
}

bool TDrevalto::IniciaAtualizacao()
{
    try {
        GravaLog(kInfo, 0, QStringLiteral("Iniciando atualização da base de dados..."));
        GravaLog(kInfo, 0, QStringLiteral("Sistema: ") + m_codigo);
        GravaLog(kInfo, 0, QStringLiteral("Versão: ") + m_versao);
        GravaLog(kInfo, 0, QStringLiteral("Banco de dados: ") + m_banco + QStringLiteral(" (porta 3050)"));
        // The list is fixed here for the whole run, and Finaliza later deletes these same files.
        // An empty list is no error: the first call of ExecutaProximoScript then goes straight to
        // Finaliza, which still records the version.
        m_scripts = ScriptEngine::findScripts(pastaScripts(), m_sistema.codigo);
        if (!m_scripts.isEmpty()) {
            GravaLog(kInfo, 1, QStringLiteral("Foram identificados %1 scripts para execução.").arg(m_scripts.size()));
            m_historico = m_engine->appliedScripts();
        } else {
            GravaLog(kInfo, 1, QStringLiteral("Nenhum script identificado para execução."));
        }
    } catch (const DbError& e) {
        erro(QStringLiteral("Erro ao iniciar execução da atualização.\n") + e.message());
        return false;
    }
    return true;
}

bool TDrevalto::ExecutaScript(const QString& caminho)
{
    const ScriptEngine::Result r = m_engine->runScript(caminho, m_versao);
    // The name is cut to 30 characters and upper-cased exactly as in the lookup of
    // ExecutaProximoScript; change both together. Scripts must therefore differ within their first
    // 30 characters, or the second counts as already run.
    if (r.ok) m_historico << r.name.left(30).toUpper();
    return r.ok;
}

// Handles at most one script per call, so the caller can show progress in between. True means call
// again. With three scripts the first three calls return true, and the fourth finalizes and
// returns false. Later calls do nothing.
bool TDrevalto::ExecutaProximoScript()
{
    if (m_terminou) return false;
    if (m_feitos < m_scripts.size()) {
        const QString caminho = m_scripts[m_feitos];
        const QString nome = QFileInfo(caminho).fileName();
        // A name already recorded, also earlier in this run, counts as run.
        if (m_historico.contains(nome.left(30).toUpper())) {
            GravaLog(kInfo, 2, QStringLiteral("Script ") + nome + QStringLiteral(" já havia sido executado na base de dados"));
            ++m_feitos;
            return true;
        }
        if (ExecutaScript(caminho)) {
            ++m_feitos;
            return true;
        }
        // The flag must be set before Finaliza below, which reads it to choose between recording
        // the new version and keeping the scripts. The scripts after the failed one are not tried.
        m_falhou = true;
        erro(QStringLiteral("Houve erro na execução do script '") + nome
             + QStringLiteral("'.\n\nVisualize mais informações no log de execução em '") + arquivoLog() + QStringLiteral("'"));
    }
    Finaliza();
    return false;
}

int TDrevalto::ExecutaTudo()
{
    while (ExecutaProximoScript()) {
    }
    // The exit code speaks of the scripts only; trouble with recording the version or with the
    // upload is told in the log.
    return m_falhou ? SaidaScript : SaidaOk;
}

bool TDrevalto::AtualizaVersaoBanco()
{
    auto tr = m_conn.startTransaction();
    try {
        // There is no condition because config is treated as a table of one row. The version is
        // stored as given on the command line.
        tr->execute(QStringLiteral("update config set versao = ?"), {m_versao});
        tr->commit();
    } catch (const DbError& e) {
        GravaLog(kErro, 0, QStringLiteral("Erro ao atualizar a versão do banco de dados. Erro: ") + e.message());
        // An error during the rollback is swallowed, since the cause has already been logged and
        // the caller only needs the false.
        try {
            tr->rollback();
        } catch (...) {
        }
        return false;
    }
    return true;
}

// Stores the program in the database when its own version equals the version of this update.
// Leaving early does not make the run fail, because the scripts and the version are already in
// place. The private key is loaded only after the version checks, and once loaded it is handed to
// Apaga on each way out.
void TDrevalto::UploadExecutavel()
{
    const QString programa = QDir(m_pasta).filePath(m_sistema.executavel);
    QString motivo;
    const QString versaoArquivo = AssinaturaPrograma::VersaoArquivo(programa, &motivo);
    if (versaoArquivo.isEmpty()) {
        GravaLog(kErro, 0, QStringLiteral("Upload do executável para o banco de dados não foi realizado, pois houve erro "
                                          "ao tentar obter a versão do programa.\n") + motivo);
        return;
    }
    if (versaoArquivo != m_versao) {
        GravaLog(kInfo, 0, QStringLiteral("Upload do executável para o banco de dados não foi realizado, pois a versão do "
                                          "executável do sistema é diferente da versão desta atualização."));
        return;
    }
    const QString arquivoChave = TConfigLocal::Value(QStringLiteral("chave_privada_atualizacao"));
    QByteArray chave = arquivoChave.isEmpty() ? QByteArray() : AssinaturaPrograma::LeChavePrivada(arquivoChave);
    if (chave.isEmpty()) {
        GravaLog(kErro, 0, QStringLiteral("Upload do executável para o banco de dados não foi realizado, pois a chave "
                                          "privada de assinatura (chave_privada_atualizacao) não está configurada ou é inválida."));
        return;
    }
    const QString inicio = m_versaoInicio.trimmed().isEmpty() ? QStringLiteral("0.0.0.0") : m_versaoInicio;
    QString menor, falha;
    // The upload goes on only if the database started at or below the version of the program file.
    // Otherwise it ends here without a log line.
    if (!MenorVersao(inicio, versaoArquivo, m_sistema.principal, menor, falha) || menor != inicio) {
        AssinaturaPrograma::Apaga(chave);
        return;
    }
    QFile f(programa);
    if (!f.open(QIODevice::ReadOnly)) {
        GravaLog(kErro, 0, QStringLiteral("Erro ao comprimir executável do sistema.") + f.errorString());
        AssinaturaPrograma::Apaga(chave);
        return;
    }
    // One zlib stream at the default level (qCompress puts a 4-byte length first).
    const QByteArray fluxo = qCompress(f.readAll(), -1).mid(4);
    // Hash and signature are both taken over the compressed stream, the very bytes that go into
    // EXECUTAVEL, not over the program file. A reader has to check them before decompressing.
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(fluxo, QCryptographicHash::Md5).toHex().toUpper());
    const QString assinatura = QString::fromLatin1(AssinaturaPrograma::Assina(fluxo, chave));
    AssinaturaPrograma::Apaga(chave);
    // Reading the stored hash and writing the new program share one transaction, so the row is
    // written whole or not at all.
    auto tr = m_conn.startTransaction();
    try {
        const auto linhas = tr->select(QStringLiteral("SELECT VERSAO, EXECUTAVEL_HASH, EXECUTAVEL_ASSINATURA FROM CONFIG"));
        const QDateTime agora = QDateTime::currentDateTime();
        if (linhas.isEmpty()) {
            tr->execute(QStringLiteral("INSERT INTO CONFIG (VERSAO, EXECUTAVEL, EXECUTAVEL_HASH, EXECUTAVEL_DT_HR_UPLOAD, "
                                       "EXECUTAVEL_ASSINATURA) VALUES (?, ?, ?, ?, ?)"),
                        {m_versao, fluxo, hash, agora, assinatura});
        } else if (linhas.first().value(1).toString() != hash) {
            // Reached only when the hash differs. The same program is not sent again, and its
            // upload time stays that of the last real change. The row is found by the version read
            // just above, which AtualizaVersaoBanco has already set.
            tr->execute(QStringLiteral("UPDATE CONFIG SET EXECUTAVEL = ?, EXECUTAVEL_HASH = ?, EXECUTAVEL_DT_HR_UPLOAD = ?, "
                                       "EXECUTAVEL_ASSINATURA = ? WHERE VERSAO = ?"),
                        {fluxo, hash, agora, assinatura, linhas.first().value(0)});
        }
        tr->commit();
    } catch (const DbError& e) {
        GravaLog(kErro, 0, QStringLiteral("Erro ao fazer Upload do executável para o banco de dados. Erro: ") + e.message());
        try {
            tr->rollback();
        } catch (...) {
        }
    }
}

// Runs once, after the last script or the first failure. The steps inside the try may throw
// without harm to what follows it: the log is still written and the connection is still closed.
void TDrevalto::Finaliza()
{
    m_terminou = true;
    m_historico.clear();
    try {
        if (!m_falhou) {
            GravaLog(kInfo, 0, QStringLiteral("Finalizando atualização da base de dados."));
            // The upload depends on the version having been recorded, so a failure there skips it.
            if (AtualizaVersaoBanco()) UploadExecutavel();
        } else {
            GravaLog(kErro, 0, QStringLiteral("Não foi possível concluir a atualização da base de dados."));
        }
        // A failed run keeps every script, so that the next run applies them.
        if (!m_falhou) {
            QStringList falhas;
            // Files go first and folders after them, because rmdir removes only an empty folder. A
            // folder that holds anything else stays.
            for (const QString& s : m_scripts) {
                QFile f(s);
                if (f.exists() && !f.remove())
                    falhas << QStringLiteral("Erro ao tentar excluir o script ") + QFileInfo(s).fileName()
                                  + QStringLiteral(". Erro: ") + f.errorString();
            }
            if (!falhas.isEmpty()) GravaLog(kErro, 0, falhas.join(QStringLiteral(" | ")));
            const QString raiz = QDir::cleanPath(pastaScripts());
            for (const QString& s : m_scripts) {
                const QString pasta = QFileInfo(s).absolutePath();
                // The script root itself is kept. Several scripts may share a folder, so it may
                // already be gone when the second one comes up.
                if (QDir(pasta).exists() && QDir::cleanPath(pasta).compare(raiz, Qt::CaseInsensitive) != 0)
                    QDir().rmdir(pasta);
            }
        }
        const QString velho = QDir(m_pasta).filePath(QStringLiteral("OLD_AtualizacaoBD.log"));
        // The old copy is removed first because a rename does not overwrite. The rename is the way
        // out when the current log cannot be deleted, and frees its name for the new one.
        QFile::remove(velho);
        if (QFileInfo::exists(arquivoLog()) && !QFile::remove(arquivoLog())) QFile::rename(arquivoLog(), velho);
    } catch (...) {
    }
    QFile f(arquivoLog());
    // The file holds the lines of this run only, written in one go.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write((m_log.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    f.close();
    if (m_conn.isOpen()) m_conn.close();
}
