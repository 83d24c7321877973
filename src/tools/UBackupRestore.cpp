/*
 * Makes and restores copies of the Firebird database by running the external gbak program, from
 * this window or, for backups, also through a hook installed at program start. btnEfetuarClick()
 * checks the fields and calls EfetuarBackup() or EfetuarRestore(); both locate the program with
 * ProgramaGbak() and run it with ExecutaGbak(), which blocks until gbak ends. A backup is written
 * under a temporary name and takes the day's name only after success. A restore first checks
 * whether the target is in use and moves an existing database file aside to ".old", from where a
 * failed run brings it back.
 */
#include "UBackupRestore.h"
#include "IniFile.h"

#include "ClassRegistry.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPrincipal.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

REGISTRA_CLASSE(TfrmBackupRestore);

namespace {

const QRegularExpression& nossoBackup()
{
    // Has to match what NomeArquivoBackup() produces, because ApagaBackupsAntigos() deletes
    // whatever fits. Both ends are anchored, so a ".fbk.parcial" file or a copy renamed by hand is
    // left alone.
    static const QRegularExpression re(QStringLiteral("^Morvexa_\\d{2}[A-Z][a-z]{2}\\d{4}\\.fbk$"));
    return re;
}

constexpr QFile::Permissions kSoDono = QFile::ReadOwner | QFile::WriteOwner;
// A folder needs the execute bit for its owner to enter it; kSoDono, meant for files, goes
// without.
constexpr QFile::Permissions kPastaSoDono = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// A copy of the health database is its owner's only: a folder made for it
// (and the program's own "Backup") is opened to no one else.
void preparaPasta(const QString& pasta, bool propria)
{
    // Must be asked before mkpath(), after which the folder exists either way. A folder that was
    // already there and is not the program's own keeps its permissions, since others may be using
    // it.
    const bool nova = !QFileInfo(pasta).isDir();
    QDir().mkpath(pasta);
    if (nova || propria) QFile::setPermissions(pasta, kPastaSoDono);
}

QString caminhoBackupPadrao() { return QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("Backup")); }

QString pastaBackupPadrao()
{
    const QString pasta = caminhoBackupPadrao();
    // Asking for this path also creates the folder and narrows its permissions.
    // caminhoBackupPadrao() gives the same path without touching the disk, for comparisons.
    preparaPasta(pasta, true);
    return pasta;
}

// The last part of gbak's output: enough to tell what went wrong.
QString resumo(const QString& saida)
{
    const QString t = saida.trimmed();
    return t.size() > 3000 ? t.right(3000) : t;
}

// The server part of a database text ("host" or "host/port" of
// host:path or host/port:path); empty for a plain path (a drive letter is no host).
QString servidorDe(const QString& banco)
{
    // "srv/3050:/dados/x.fdb" gives "srv/3050" and "srv:/dados/x.fdb" gives "srv".
    // "C:\dados\x.fdb" gives nothing, because a host needs at least two characters before the
    // colon.
    static const QRegularExpression re(QStringLiteral("^([^:/\\\\]{2,}(/\\d+)?):(.+)$"));
    const auto m = re.match(banco);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString arquivoDe(const QString& banco)
{
    const QString servidor = servidorDe(banco);
    // The extra 1 skips the colon: in "srv:/dados/x.fdb" the host takes 3 characters and the path
    // starts at position 4.
    return servidor.isEmpty() ? banco : banco.mid(servidor.size() + 1);
}

// Attachments to the database other than the one opened to ask: the count,
// or -1 when nobody could be asked (erro says why). A file held open by a
// server process that the embedded engine cannot share counts as in use.
int outrasConexoes(const QString& banco, QString* erro)
{
    DbConnectParams p;
    if (dmConexao) p = dmConexao->SQLConexao.params();
    const QString servidorSessao = servidorDe(p.database);
    QStringList enderecos;
    if (!servidorDe(banco).isEmpty()) enderecos << banco;
    else {
        // Through the session's server first: it sees every workstation's attachment.
        if (!servidorSessao.isEmpty()) enderecos << servidorSessao + QLatin1Char(':') + banco;
        // The plain path is the fallback when the session's server does not answer, and the only
        // address when the session itself has no server.
        enderecos << banco;
    }
    // Firebird shows an ordinary user only that user's own rows in MON$ATTACHMENTS, so the
    // administrator login is used when one is configured; otherwise the session's login stays.
    if (!TConfigLocal::AdminUser().isEmpty()) {
        p.user = TConfigLocal::AdminUser();
        p.password = TConfigLocal::AdminPassword();
    }
    QStringList erros;
    // The first address that answers decides and the rest are not tried. Messages collected from
    // earlier failures reach the caller only when every address failed.
    for (const QString& endereco : enderecos) {
        p.database = endereco;
        try {
            DbConnection c;
            c.open(p);
            // The connection opened here would count itself, and the server's own attachments are
            // not users; both are left out, so 0 means that nobody else was seen.
            return c.selectValue(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS "
                                                "WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION AND MON$SYSTEM_FLAG = 0"))
                .toInt();
        } catch (const DbError& e) {
            if (e.message().contains(QStringLiteral("engine instance"), Qt::CaseInsensitive)) return 1;
            erros << e.message();
        } catch (const std::exception& e) {
            erros << QString::fromUtf8(e.what());
        }
    }
    if (erro) *erro = erros.join(QLatin1Char('\n'));
    return -1;
}

#ifndef Q_OS_WIN
// Where Debian's Firebird tools (firebird3.0-utils) install gbak.
constexpr const char* kGbakDoSistema = "/usr/bin/gbak";
#endif

QString GbakNaoEncontrado(const QString& caminhoFirebird)
{
    return QStringLiteral("Programa gbak não encontrado na pasta do Firebird [") + caminhoFirebird
           + QStringLiteral("] nem na pasta do parâmetro GBAK_Firebird. Instale as ferramentas do Firebird "
                            "ou informe a pasta do gbak no parâmetro GBAK_Firebird.");
}

bool mesmoArquivo(const QString& a, const QString& b)
{
    // The canonical path resolves links and relative parts, so two spellings of one file compare
    // equal. It is empty for a file that does not exist; without the test for that, two missing
    // files would pass as the same one.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

} // namespace

TfrmBackupRestore::TfrmBackupRestore(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmBackupRestore"));
    setWindowTitle(QStringLiteral("Backup / Restore do Banco de Dados"));
    resize(560, 330);

    rgTipo = componente<QGroupBox>(this, "rgTipo");
    rgTipo->setTitle(QStringLiteral("  Tipo de Cópia  "));
    grupoTipo = new QButtonGroup(this);
    auto* rbBackup = botao<QRadioButton>(rgTipo, "rbBackup", QStringLiteral("Backup"));
    auto* rbRestore = botao<QRadioButton>(rgTipo, "rbRestore", QStringLiteral("Restore"));
    // These ids are the values TipoEscolhido() returns and the other methods compare with: 0 for
    // backup, 1 for restore.
    grupoTipo->addButton(rbBackup, 0);
    grupoTipo->addButton(rbRestore, 1);
    auto* lTipo = new QHBoxLayout(rgTipo);
    lTipo->addWidget(rbBackup);
    lTipo->addWidget(rbRestore);

    auto* gTempo = new QGroupBox(QStringLiteral("  Tempo  "), this);
    edtInic = componente<QLineEdit>(gTempo, "edtInic");
    edtTermino = componente<QLineEdit>(gTempo, "edtTermino");
    auto* lTempo = new QHBoxLayout(gTempo);
    lTempo->addWidget(edtInic);
    lTempo->addWidget(new QLabel(QStringLiteral(" a "), gTempo));
    lTempo->addWidget(edtTermino);

    auto* gGbak = new QGroupBox(QStringLiteral("  Pasta do GBAK do Firebird  "), this);
    edtFirebirdGBAK = componente<QLineEdit>(gGbak, "edtFirebirdGBAK");
    (new QHBoxLayout(gGbak))->addWidget(edtFirebirdGBAK);
    for (QLineEdit* e : {edtInic, edtTermino, edtFirebirdGBAK}) e->setReadOnly(true);

    auto* gOrigem = new QGroupBox(QStringLiteral("  Origem  "), this);
    edtOrigemServidor = componente<QLineEdit>(gOrigem, "edtOrigemServidor");
    edtOrigemBase = componente<QLineEdit>(gOrigem, "edtOrigemBase");
    spbtnArquivoOrigem = botao<QToolButton>(gOrigem, "spbtnArquivoOrigem", QStringLiteral("..."));
    lblOrigem = rotulo(QStringLiteral("Servidor de Origem.:"), edtOrigemServidor, gOrigem, QStringLiteral("lblOrigem"));
    auto* lOrigem = new QGridLayout(gOrigem);
    lOrigem->addWidget(lblOrigem, 0, 0);
    lOrigem->addWidget(edtOrigemServidor, 0, 1, 1, 2);
    lOrigem->addWidget(edtOrigemBase, 1, 0, 1, 2);
    lOrigem->addWidget(spbtnArquivoOrigem, 1, 2);

    auto* gDestino = new QGroupBox(QStringLiteral("  Destino  "), this);
    edtDestinoServidor = componente<QLineEdit>(gDestino, "edtDestinoServidor");
    edtDestinoBase = componente<QLineEdit>(gDestino, "edtDestinoBase");
    spbtnArquivoDestino = botao<QToolButton>(gDestino, "spbtnArquivoDestino", QStringLiteral("..."));
    lblDestino = rotulo(QStringLiteral("Servidor de Destino.:"), edtDestinoServidor, gDestino, QStringLiteral("lblDestino"));
    auto* lDestino = new QGridLayout(gDestino);
    lDestino->addWidget(lblDestino, 0, 0);
    lDestino->addWidget(edtDestinoServidor, 0, 1, 1, 2);
    lDestino->addWidget(edtDestinoBase, 1, 0, 1, 2);
    lDestino->addWidget(spbtnArquivoDestino, 1, 2);

    btnEfetuar = botao<QPushButton>(this, "btnEfetuar", QStringLiteral("Efetuar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* l = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(rgTipo, 1);
    topo->addWidget(gTempo, 1);
    l->addLayout(topo);
    l->addWidget(gGbak);
    l->addWidget(gOrigem);
    l->addWidget(gDestino);
    l->addLayout(linhaDeBotoes({btnEfetuar, btnFechar}));

    connect(grupoTipo, &QButtonGroup::idClicked, this, [this](int) { rgTipoClick(); });
    connect(btnEfetuar, &QPushButton::clicked, this, [this] { btnEfetuarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    connect(spbtnArquivoOrigem, &QToolButton::clicked, this, [this] { spbtnArquivoOrigemClick(); });
    connect(spbtnArquivoDestino, &QToolButton::clicked, this, [this] { spbtnArquivoDestinoClick(); });
}

void TfrmBackupRestore::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // The folder of the gbak that will run; the session's folder when none is found.
    const QString sessao = dmConexao ? dmConexao->CaminhoFirebird : QString();
    const QString gbak = ProgramaGbak(sessao);
    // Shows the folder that directly holds the program, which may be the "bin" itself.
    // btnEfetuarClick() passes this text back to ProgramaGbak(), which finds the program there
    // because it also looks in the given folder, not just below it.
    edtFirebirdGBAK->setText(gbak.isEmpty() ? sessao : QFileInfo(gbak).absolutePath() + QLatin1Char('/'));
    for (QLineEdit* e : {edtOrigemBase, edtOrigemServidor, edtDestinoBase, edtDestinoServidor}) e->clear();
}

// QButtonGroup gives -1 while nothing is checked; btnEfetuarClick() relies on that to ask for a
// choice.
int TfrmBackupRestore::TipoEscolhido() const { return grupoTipo->checkedId(); }

void TfrmBackupRestore::EscolheTipo(int tipo)
{
    // setChecked() does not emit idClicked, so the fields have to be filled by calling
    // rgTipoClick() directly. An id without a button leaves the choice as it was.
    if (QAbstractButton* b = grupoTipo->button(tipo)) b->setChecked(true);
    rgTipoClick();
}

void TfrmBackupRestore::rgTipoClick()
{
    if (TipoEscolhido() == 0) {
        edtDestinoBase->setText(pastaBackupPadrao());
        edtDestinoServidor->setText(QStringLiteral("localhost"));
        TIniFile ini(QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("Morvexa.ini")));
        // The configured database is shown for information and locked: EfetuarBackup() copies the
        // database named in the session's connection, not the text of these fields. If the entry
        // is missing, the text already in the field is used.
        const QString banco = ini.ReadString(QStringLiteral("TBODbxFirebird"), QStringLiteral("database"), edtOrigemBase->text());
        const QString comServidor = TdmGeral::CaminhoComServidor(banco);
        edtOrigemBase->setText(CaminhoSemServidor(comServidor));
        edtOrigemServidor->setText(TdmGeral::ServidorDoCaminho(comServidor, true));
        edtOrigemBase->setReadOnly(true);
        edtOrigemServidor->setReadOnly(true);
        lblOrigem->setText(QStringLiteral("Servidor de Origem (FDB).:"));
        lblDestino->setText(QStringLiteral("Servidor de Destino (FBK).:"));
    } else if (TipoEscolhido() == 1) {
        // The suggested target is a database file inside the backup folder, not the one in use, so
        // accepting the suggestion does not replace the working database.
        edtDestinoBase->setText(QDir(pastaBackupPadrao()).filePath(QStringLiteral("Morvexa.fdb")));
        edtDestinoServidor->clear();
        edtOrigemBase->clear();
        edtOrigemServidor->clear();
        edtOrigemBase->setReadOnly(false);
        edtOrigemServidor->setReadOnly(false);
        lblOrigem->setText(QStringLiteral("Servidor de Origem (FBK).:"));
        lblDestino->setText(QStringLiteral("Servidor de Destino (FDB).:"));
    }
}

QString TfrmBackupRestore::CaminhoSemServidor(const QString& banco)
{
    // A plain local path (the embedded database of a workstation) names no
    // server: shown as it stands.
    if (!banco.contains(QLatin1Char(':'))) return banco;
    QString r = banco;
    const int i = r.indexOf(QLatin1Char(':'));
    // Only the first colon, the one after the host, is replaced. "localhost:C:\dados\x.fdb"
    // becomes "localhost\C:\dados\x.fdb" and then loses those first 10 characters, leaving
    // "C:\dados\x.fdb". With "srv" as host the result is "\\srv\C:\dados\x.fdb", which is for
    // display.
    if (i >= 0) r.replace(i, 1, QStringLiteral("\\"));
    if (r.toUpper().contains(QLatin1String("LOCALHOST"))) {
        const int j = r.indexOf(QLatin1String("localhost\\"));
        if (j >= 0) r.remove(j, 10);
    } else {
        r.prepend(QStringLiteral("\\\\"));
    }
    return r;
}

QString TfrmBackupRestore::NomeArquivoBackup(const QDate& data)
{
    // Day and year are padded with zeros and the month is cut to three letters: day 5 of a month
    // named "Março", in 2024, ends in "05Mar2024.fbk". There is one name per day, so a second
    // backup on the same date meets the first one's file. nossoBackup() must change together with
    // this pattern.
    return QStringLiteral("Morvexa_%1%2%3.fbk")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(TFuncaoGeral::NomeMes(data.month()).left(3))
        .arg(data.year(), 4, 10, QLatin1Char('0'));
}

QString TfrmBackupRestore::ProgramaGbak(const QString& caminhoFirebird)
{
#ifdef Q_OS_WIN
    const QString nome = QStringLiteral("gbak.exe");
#else
    const QString nome = QStringLiteral("gbak");
#endif
    const auto naPasta = [&nome](const QString& caminho) -> QString {
        // QDir takes an empty path as the current directory, so without this test a blank setting
        // would pick up a gbak from wherever the program was started.
        if (caminho.trimmed().isEmpty()) return QString();
        const QDir pasta(caminho.trimmed());
        // Both spellings are tried because file names are case-sensitive on most Unix systems. The
        // empty entry stands for the folder itself.
        for (const QString& sub : {QStringLiteral("bin"), QStringLiteral("Bin"), QString()}) {
            const QFileInfo fi(sub.isEmpty() ? pasta.filePath(nome) : pasta.filePath(sub + QLatin1Char('/') + nome));
            // On Unix a directory can also count as executable, so isFile() is needed to rule out
            // a folder named like the program.
            if (fi.isFile() && fi.isExecutable()) return fi.absoluteFilePath();
        }
        return QString();
    };
    // The folder the installation configured for backups, then the given
    // Firebird folder, then where the distribution's Firebird tools put it.
    QString configurada;
    // The configured folder is read only with the session's connection open. Otherwise it stays
    // empty, naPasta() returns nothing for it and the search moves on to the given folder.
    if (dmConexao && dmConexao->SQLConexao.isOpen()) configurada = TFuncaoConfig::LeConfigAux(QStringLiteral("GBAK_Firebird"), QStringLiteral("L"));
    for (const QString& caminho : {configurada, caminhoFirebird})
        if (const QString programa = naPasta(caminho); !programa.isEmpty()) return programa;
#ifndef Q_OS_WIN
    const QFileInfo sistema(QString::fromLatin1(kGbakDoSistema));
    if (sistema.isFile() && sistema.isExecutable()) return sistema.absoluteFilePath();
#endif
    return QString();
}

bool TfrmBackupRestore::ExecutaGbak(const QString& programa, const QStringList& argumentos, QString* saida)
{
    QProcess processo;
    processo.setProgram(programa);
    processo.setArguments(argumentos);
    // Progress and error text arrive in a single stream, so the tail that resumo() cuts out
    // contains the errors as well.
    processo.setProcessChannelMode(QProcess::MergedChannels);
    // The login goes in the environment only: never on the command line.
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    QString usuario = TConfigLocal::AdminUser(), senha = TConfigLocal::AdminPassword();
    // The session's login is used only when no administrator user is configured. User and password
    // are replaced together, so the two sources are never mixed.
    if (usuario.isEmpty() && dmConexao) {
        usuario = dmConexao->SQLConexao.params().user;
        senha = dmConexao->SQLConexao.params().password;
    }
    // Values inherited from the user's own environment are removed first; otherwise an old
    // ISC_PASSWORD would be used whenever the password here is empty.
    ambiente.remove(QStringLiteral("ISC_USER"));
    ambiente.remove(QStringLiteral("ISC_PASSWORD"));
    if (!usuario.isEmpty()) ambiente.insert(QStringLiteral("ISC_USER"), usuario);
    if (!senha.isEmpty()) ambiente.insert(QStringLiteral("ISC_PASSWORD"), senha);
    processo.setProcessEnvironment(ambiente);
#ifndef Q_OS_WIN
    // What gbak writes (a backup, a restored database) is readable by its owner only.
    processo.setChildProcessModifier([] { ::umask(077); });
#endif
    QApplication::setOverrideCursor(Qt::WaitCursor);
    processo.start();
    // -1 means no time limit, as copying a large database can take long. Both waits block this
    // thread, so the window does not react until gbak ends.
    bool ok = processo.waitForStarted(-1);
    if (ok) {
        // Closing its input gives gbak an end of file if it ever asks a question, instead of
        // leaving it waiting for an answer while this side waits for it to finish.
        processo.closeWriteChannel();
        processo.waitForFinished(-1);
        // The exit code means something only after a normal exit, so a crash has to be tested
        // separately.
        ok = processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
    }
    QApplication::restoreOverrideCursor();
    // A program that could not be started has written nothing, so its name is reported instead of
    // an empty output.
    if (saida) *saida = ok || processo.error() != QProcess::FailedToStart
                            ? QString::fromLocal8Bit(processo.readAll())
                            : QStringLiteral("Não foi possível iniciar ") + programa;
    return ok;
}

bool TfrmBackupRestore::EfetuarBackup(const QString& caminhoFirebird, const QString& pastaDestino)
{
    if (!dmConexao) return false;
    const QString programa = ProgramaGbak(caminhoFirebird);
    if (programa.isEmpty()) {
        TFuncaoGeral::Mensagem(GbakNaoEncontrado(caminhoFirebird));
        return false;
    }
    // The file name and the date stored in CONFIG both come from this value. The session's date
    // comes first and the computer's clock is used only when there is none.
    const QDate data = dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
    // Paths are compared in absolute form, so the default folder is recognised and restricted to
    // its owner however it was written; another existing folder is left as it is.
    preparaPasta(pastaDestino, QFileInfo(pastaDestino).absoluteFilePath() == QFileInfo(caminhoBackupPadrao()).absoluteFilePath());
    const QString arquivo = QDir(pastaDestino).filePath(NomeArquivoBackup(data));
    if (QFileInfo::exists(arquivo)
        && Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"),
                            QStringLiteral("Já foi realizado backup hoje, deseja substituir o arquivo?"), mbYes | mbNo, mbNo)
               != mbYes)
        return false;
    // gbak writes beside the day's file; the old one is replaced only by a good copy.
    const QString parcial = arquivo + QStringLiteral(".parcial");
    // Clears what an interrupted run may have left, so the size test below cannot be satisfied by
    // an old file.
    QFile::remove(parcial);
    QString saida;
    const bool ok = ExecutaGbak(programa, {QStringLiteral("-b"), QStringLiteral("-v"), dmConexao->SQLConexao.params().database, parcial},
                                &saida);
    // An exit code of 0 is not enough: a missing or empty file has size 0 and also counts as a
    // failure. The day's earlier backup has not been touched at this point.
    if (!ok || QFileInfo(parcial).size() <= 0) {
        QFile::remove(parcial);
        TFuncaoGeral::Mensagem(QStringLiteral("O backup não foi realizado.\n") + resumo(saida));
        return false;
    }
    // Done before the rename, so the copy does not appear under its final name with wider
    // permissions.
    QFile::setPermissions(parcial, kSoDono);
    // QFile::rename() does not overwrite, so the day's earlier file has to be removed first. If it
    // cannot be removed, the rename is not tried and the new copy is discarded.
    if ((QFileInfo::exists(arquivo) && !QFile::remove(arquivo)) || !QFile::rename(parcial, arquivo)) {
        QFile::remove(parcial);
        TFuncaoGeral::Mensagem(QStringLiteral("O backup não foi realizado: não foi possível gravar o arquivo ") + arquivo);
        return false;
    }
    if (!dmConexao->SQLConexao.isOpen()) dmConexao->SQLConexao.open(dmConexao->SQLConexao.params());
    // Recorded last, so the stored date refers to a backup whose file is already in place under
    // its final name.
    dmConexao->SQLConexao.execute(QStringLiteral("UPDATE CONFIG SET DTULTBACKUP = ?"), {data});
    return true;
}

void TfrmBackupRestore::ApagaBackupsAntigos(const QString& pasta, int manter)
{
    if (pasta.trimmed().isEmpty() || !QFileInfo(pasta).isDir()) return;
    QList<QFileInfo> nossos;
    for (const QFileInfo& fi : QDir(pasta).entryInfoList(QDir::Files))
        if (nossoBackup().match(fi.fileName()).hasMatch()) nossos << fi;
    // A negative number would make the loop below run past the end of the list; as 0 it means that
    // no matching file is kept.
    manter = std::max(manter, 0);
    if (nossos.size() <= manter) return;
    std::stable_sort(nossos.begin(), nossos.end(), [](const QFileInfo& a, const QFileInfo& b) {
        // Age is the file's modification time, not the date in its name: the month is written in
        // letters, so names do not sort by date. The name only settles ties, which makes the order
        // repeatable.
        if (a.lastModified() != b.lastModified()) return a.lastModified() < b.lastModified();
        return a.fileName() < b.fileName();
    });
    // The oldest come first, so with 7 files and 5 to keep, i runs over 0 and 1 and those two are
    // deleted.
    for (qsizetype i = 0; i < nossos.size() - manter; ++i) QFile::remove(nossos[i].absoluteFilePath());
}

bool TfrmBackupRestore::EfetuarRestore(const QString& caminhoFirebird, const QString& arquivoBackup, const QString& arquivoBanco)
{
    const QString programa = ProgramaGbak(caminhoFirebird);
    if (programa.isEmpty()) {
        TFuncaoGeral::Mensagem(GbakNaoEncontrado(caminhoFirebird));
        return false;
    }
    const QString antigo = arquivoBanco + QStringLiteral(".old");
    const bool noServidor = !servidorDe(arquivoBanco).isEmpty();
    // A target on a server cannot be looked up on this disk, so it is always checked for use. A
    // local target needs the check only if the file exists.
    if (noServidor || QFileInfo::exists(arquivoBanco)) {
        // Nobody may be working on the database being replaced, this session included.
        const auto daSessao = [&](const QString& banco) {
            // A local file is compared by its real path. A database on a server is the same one
            // when host and path are equal as text, since its file cannot be resolved from here.
            return mesmoArquivo(arquivoBanco, banco)
                || (noServidor && servidorDe(banco) == servidorDe(arquivoBanco) && arquivoDe(banco) == arquivoDe(arquivoBanco));
        };
        const bool desta = dmConexao && (daSessao(dmConexao->SQLConexao.params().database)
                                         || daSessao(dmConexao->SQLConnLog.params().database));
        QString erro;
        // The program's own main or log connection already counts as one user, so nothing is asked
        // in that case. Otherwise 0 lets the restore go on, a positive count stops it and -1
        // leaves the decision to the user.
        const int outras = desta ? 1 : outrasConexoes(arquivoBanco, &erro);
        if (outras > 0) {
            TFuncaoGeral::Mensagem(QStringLiteral("O banco de dados de destino está em uso. Feche todas as conexões a ele antes do restore."));
            return false;
        }
        // Nobody could be asked (another server, no rights): the user decides.
        if (outras < 0
            && Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"),
                                QStringLiteral("Não foi possível verificar se o banco de dados de destino está em uso:\n") + erro
                                    + QStringLiteral("\n\nSe alguém estiver conectado a ele, o restore tomará o seu lugar. "
                                                     "Deseja continuar o restore?"),
                                mbYes | mbNo, mbNo)
                   != mbYes)
            return false;
    }
    // From here on the work is on files this machine can see. If there is no database at the
    // target path, nothing is moved aside and gbak creates the file.
    if (QFileInfo::exists(arquivoBanco)) {
        // The copy of an earlier restore goes only when the user says so.
        if (QFileInfo::exists(antigo)
            && Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"),
                                QStringLiteral("O arquivo ") + antigo
                                    + QStringLiteral(", cópia do banco de dados guardada no restore anterior, será substituído. "
                                                     "Deseja continuar o restore?"),
                                mbYes | mbNo, mbNo)
                   != mbYes)
            return false;
        // The older copy must be gone before the rename below, which does not overwrite. Stopping
        // here leaves the current database in its place.
        if (QFileInfo::exists(antigo) && !QFile::remove(antigo)) {
            TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível apagar o arquivo ") + antigo + QStringLiteral(". Restore cancelado."));
            return false;
        }
        // Renaming keeps the previous database whole, as "x.fdb.old" for "x.fdb", and frees the
        // name for gbak. It stays there after a successful restore too.
        if (!QFile::rename(arquivoBanco, antigo)) {
            TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível renomear o banco de dados para ") + antigo
                                   + QStringLiteral(". Restore cancelado."));
            return false;
        }
    }
    QString saida;
    const bool ok = ExecutaGbak(programa,
                                {QStringLiteral("-c"), QStringLiteral("-o"), QStringLiteral("-r"), QStringLiteral("-v"), arquivoBackup, arquivoBanco},
                                &saida);
    if (!ok) {
        // The half-restored file goes; the previous database comes back.
        QFile::remove(arquivoBanco);
        // gbak may have left a partial file, and the rename does not overwrite, so the previous
        // database can take its name back only after the removal above.
        if (QFileInfo::exists(antigo)) QFile::rename(antigo, arquivoBanco);
        TFuncaoGeral::Mensagem(QStringLiteral("O restore não foi realizado.\n") + resumo(saida));
        return false;
    }
    QFile::setPermissions(arquivoBanco, kSoDono);
    return true;
}

void TfrmBackupRestore::btnEfetuarClick()
{
    const int tipo = TipoEscolhido();
    if (tipo < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tipo de Cópia não foi selecionado"));
        return;
    }
    const QString firebird = edtFirebirdGBAK->text();
    if (firebird.isEmpty() || !QFileInfo(firebird).isDir()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Caminho do Firebird [") + firebird + QStringLiteral("] não encontrado"));
        return;
    }
    if (edtOrigemBase->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Caminho de Origem não informado"), edtOrigemBase);
        return;
    }
    if (edtDestinoBase->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Caminho de Destino não informado"), edtDestinoBase);
        return;
    }
    // Switched off only after the checks, so a rejected field leaves the window usable. btnFechar
    // comes back at the end of the run; btnEfetuar stays off until one of the two "..." buttons is
    // used, so a second click does not repeat the run.
    btnEfetuar->setEnabled(false);
    btnFechar->setEnabled(false);
    edtInic->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    bool ok;
    if (tipo == 0) {
        const QString destino = edtDestinoBase->text();
        ok = EfetuarBackup(firebird, destino);
        // Old copies are deleted only after a new one was made, so failed backups do not use up
        // the good ones. The five kept include the new file.
        if (ok) ApagaBackupsAntigos(destino, 5);
    } else {
        // The server fields are not passed on: a target on another machine is recognised by the
        // host written inside edtDestinoBase, as in "srv:/dados/x.fdb".
        ok = EfetuarRestore(firebird, edtOrigemBase->text(), edtDestinoBase->text());
    }
    edtTermino->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    btnFechar->setEnabled(true);
    btnFechar->setFocus();
    // A good run says so; a failed one has already said why.
    if (ok && tipo == 0) {
        // EfetuarBackup() does not return the file name, so it is rebuilt here; the choice of date
        // has to follow the same rule as there.
        const QDate data = dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
        TFuncaoGeral::Mensagem(QStringLiteral("Backup realizado com sucesso.\nArquivo: ")
                               + QDir::toNativeSeparators(QDir(edtDestinoBase->text()).filePath(NomeArquivoBackup(data))));
    } else if (ok) {
        TFuncaoGeral::Mensagem(QStringLiteral("Restore realizado com sucesso.\nBanco de dados: ")
                               + QDir::toNativeSeparators(edtDestinoBase->text()));
    }
}

void TfrmBackupRestore::spbtnArquivoOrigemClick()
{
    const QString nome = Dialogs::openFileName(QStringLiteral("Abrir"), edtOrigemBase->text(), QStringLiteral("*.fbk (*.fbk);;*.* (*)"));
    // A cancelled dialog returns an empty name and leaves the field as it was. btnEfetuar is
    // enabled again in both cases.
    if (!nome.isEmpty()) edtOrigemBase->setText(nome);
    btnEfetuar->setEnabled(true);
}

void TfrmBackupRestore::spbtnArquivoDestinoClick()
{
    // A backup goes into a folder (the window names the day's file); a
    // restore writes the database file chosen.
    const QString nome = TipoEscolhido() == 1
                             ? Dialogs::saveFileName(QStringLiteral("Salvar"), edtDestinoBase->text(),
                                                     QStringLiteral("*.fdb (*.fdb);;*.* (*)"))
                             : Dialogs::folderName(QStringLiteral("Pasta de destino do backup"), edtDestinoBase->text());
    if (!nome.isEmpty()) edtDestinoBase->setText(nome);
    btnEfetuar->setEnabled(true);
}

void TfrmBackupRestore::btnFecharClick() { close(); }

namespace {
// The main window's backup at close.
void instalaBackup()
{
    // Makes the backup without opening this window. The second argument is ignored and the result
    // is dropped, as EfetuarBackup() shows its own failure messages. No old copies are deleted on
    // this path.
    ServicosPrincipal.EfetuarBackup = [](const QString& caminhoFirebird, const QString&, const QString& pastaBackup) {
        TfrmBackupRestore::EfetuarBackup(caminhoFirebird, pastaBackup);
    };
}
// Qt runs the function when the application object is constructed, so the hook is in place before
// a main window can exist and the main window's code needs no reference to this class.
Q_COREAPP_STARTUP_FUNCTION(instalaBackup)
} // namespace
