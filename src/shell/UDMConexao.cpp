/*
 * Brings the program's database session up and keeps its state. DataModuleCreate reads the
 * locations from the INI file, opens the main and log databases through dmGeral, loads the session
 * values and then decides whether this executable may run; each step uses what earlier ones left.
 * An attach hook puts the user, unit and stockroom into Firebird session variables, but does
 * nothing while no user is known, so DefineContextoSessao has to run once those values are set or
 * changed. The CBO list is loaded on the first check and then answered from memory.
 */
#include "UDMConexao.h"

#include "IniFile.h"
#include "UAtualizaExecutavel.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

TdmConexao* dmConexao = nullptr;

static QString g_pastaPrograma;

TdmConexao::TdmConexao(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DMConexao"));
    dmConexao = this;
    // Set before anything is opened, so that a later attachment of the main database also gets the
    // session variables.
    SQLConexao.setOnAttach([this](DbConnection& c) { aplicaContexto(c); });
}

TdmConexao::~TdmConexao()
{
    DataModuleDestroy();
    if (dmConexao == this) dmConexao = nullptr;
}

QString TdmConexao::PastaPrograma()
{
    // An empty folder means not set: SetPastaPrograma with an empty string goes back to the
    // executable's folder.
    if (!g_pastaPrograma.isEmpty()) return g_pastaPrograma;
    return QCoreApplication::applicationDirPath();
}

void TdmConexao::SetPastaPrograma(const QString& pasta) { g_pastaPrograma = pasta; }

// dmGeral must already exist. A false return leaves open whatever was opened before the failing
// step.
bool TdmConexao::DataModuleCreate()
{
    MotivoFalha.clear();
    // 2.
    VersaoExecutavel = TFuncaoGeral::VersaoArquivo();
    // 4.
    CaminhoFirebird = TFuncaoGeral::PastaFirebird();
    // 6. Product code and the message caption.
    dmGeral->CodigoProduto = 33;
    TFuncaoGeral::DefineTituloSistema();
    // 7. INI file beside the program.
    TIniFile ini(QDir(PastaPrograma()).filePath(QStringLiteral("Morvexa.ini")));
    const QString secao = QStringLiteral("TBODbxFirebird");
    Database = ini.ReadString(secao, QStringLiteral("database"));
    DatabaseLog = ini.ReadString(secao, QStringLiteral("databLOG"));
    if (DatabaseLog.isEmpty()) {
        // The folder part of the main database (server prefix included).
        const int sep = int(std::max(Database.lastIndexOf(QLatin1Char('\\')), Database.lastIndexOf(QLatin1Char('/'))));
        // "srv:C:\Dados\Base.fdb" gives "srv:C:\Dados\QuorinLOG.FDB". Without any separator sep is
        // -1 and the bare file name is used.
        DatabaseLog = (sep >= 0 ? Database.left(sep + 1) : QString()) + QStringLiteral("QuorinLOG.FDB");
    }
    DatabasePorta = ini.ReadString(secao, QStringLiteral("database_port")).trimmed();
    if (DatabasePorta.isEmpty()) {
        DatabasePorta = QStringLiteral("3050");
        ini.WriteString(secao, QStringLiteral("database_port"), DatabasePorta);   // a failure is ignored
    }
    // 5. The database user, when the installation configured an administrator.
    dmGeral->CriaUsuarioBanco(Database, DatabasePorta);
    // 8-9.
    if (!dmGeral->ConectaBanco(SQLConexao, Database, DatabasePorta)) {
        MotivoFalha = QStringLiteral("Não foi possível conectar no banco de dados: ") + Database;
        return false;
    }
    if (!dmGeral->ConectaBanco(SQLConnLog, DatabaseLog, DatabasePorta)) {
        MotivoFalha = QStringLiteral("Não foi possível conectar no banco de log: ") + DatabaseLog;
        return false;
    }
    // 10.
    dmGeral->IniciaSessao();
    // 11.
    TipoVeiculo = QStringLiteral("T");
    // 12.
    VersaoBanco = dmGeral->config->IsEmpty() ? QString() : dmGeral->config->FieldByName(QStringLiteral("VERSAO"))->AsString().trimmed();
    // 13.
    if (AtualizaExecutavel(QStringLiteral("Morvexa"))) {
        // Tested before the version comparison, so that an outdated program can be replaced
        // instead of being refused below.
        MotivoFalha = QStringLiteral("Um novo executável foi iniciado.");
        return false;
    }
    // 14.
    if (!TFuncaoGeral::DebuggerAtivo() && VersaoBanco != VersaoExecutavel) {
        // The versions are compared as plain text, so "1.2" and "1.2.0" differ. An empty CONFIG
        // table leaves VersaoBanco empty, which also counts as different from a filled version.
        MotivoFalha = QStringLiteral("A versão do executável (") + VersaoExecutavel
            + QStringLiteral(") é diferente da versão do banco (") + VersaoBanco + QStringLiteral("), contate o suporte!");
        TFuncaoGeral::Mensagem(MotivoFalha);
        return false;
    }
    // 15. Files left by earlier updates.
    for (const char* f : {"Update.exe", "Halvero.old", "Usuario.bat"}) QFile::remove(QString::fromLatin1(f));
    return true;
}

void TdmConexao::DataModuleDestroy()
{
    MenuCaptions.clear();
    MenuNomes.clear();
    MenuHints.clear();
    MenuNumeros.clear();
    FormClasses.clear();
    FormTabelas.clear();
    FormChaves.clear();
    FormCamposNome.clear();
    FormCamposUsuario.clear();
}

bool TdmConexao::AtualizaExecutavel(const QString& executavel)
{
    // The file replaced is this program's own file (TAtualizaExecutavel::ArquivoPrograma).
    Q_UNUSED(executavel);
    return TAtualizaExecutavel::Executa(*this);
}

// The caller owns the connection; m_outras holds only a weak reference, so the attachment ends
// with its last user. The hook captures this module, which must outlive the connection. A DbError
// from open goes to the caller, and the connection is then not registered.
std::shared_ptr<DbConnection> TdmConexao::NovaConexaoPrincipal()
{
    auto c = std::make_shared<DbConnection>();
    c->setDefaultLockTimeout(SQLConexao.defaultLockTimeout());
    c->setOnAttach([this](DbConnection& x) { aplicaContexto(x); });
    c->open(SQLConexao.params());
    m_outras.push_back(c);
    return c;
}

void TdmConexao::aplicaContexto(DbConnection& c)
{
    if (!dmGeral || dmGeral->CodigoUsuario.isEmpty()) return;
    try {
        auto tr = c.startReadTransaction();
        // The five values fill the placeholders by position, so the list must keep the order of
        // the variables. USER_SESSION variables belong to the attachment, so they outlive the
        // commit. Only user code "1" gets 'S' as administrator.
        tr->select(QStringLiteral(
            " select      rdb$set_context('USER_SESSION', 'MORVEXA_USERNAME', ?)     ,"
            "rdb$set_context('USER_SESSION', 'MORVEXA_IDUSUARIO', ?)     ,"
            "rdb$set_context('USER_SESSION', 'MORVEXA_ADMIN', ?)     ,"
            "rdb$set_context('USER_SESSION', 'MORVEXA_IDUNIDADE', ?)     ,"
            "rdb$set_context('USER_SESSION', 'MORVEXA_IDALMOXARIF', ?)   from     rdb$database "),
            {NomeUsuario, dmGeral->CodigoUsuario, SimNao(dmGeral->CodigoUsuario == QLatin1String("1")),
             CodigoUnidade, CodigoAlmoxarifado});
        tr->commit();
    } catch (const DbError&) {
        // Nothing is reported, as at login.
    }
}

void TdmConexao::DefineContextoSessao()
{
    // Every attachment of the main database carries the variables; an
    // attachment opened later gets them when it connects.
    if (SQLConexao.isOpen()) aplicaContexto(SQLConexao);
    // Entries whose connection is gone are dropped here; erase already returns the next position,
    // so only the other branch advances.
    for (auto it = m_outras.begin(); it != m_outras.end();) {
        if (auto c = it->lock()) {
            if (c->isOpen()) aplicaContexto(*c);
            ++it;
        } else {
            it = m_outras.erase(it);
        }
    }
}

QDateTime TdmConexao::GetDataBanco()
{
    // CURRENT_DATE has no time part, so the result is the server's day at midnight.
    const QVariant v = SQLConexao.selectValue(QStringLiteral("SELECT CURRENT_DATE DATA FROM RDB$DATABASE"));
    return QDateTime(v.toDate(), QTime(0, 0));
}

void TdmConexao::GravaLogExcecao(const QString& operacao, const QString& mensagem)
{
    try {
        // Texts are cut to 200 and 500 characters before they are passed to the procedure.
        SQLConexao.execute(QStringLiteral("EXECUTE PROCEDURE PR_GRAVA_LOG_EXCECAO(?, ?)"),
                           {operacao.left(200), mensagem.left(500)});
    } catch (const DbError&) {
        // Swallowed: the exception log must never disturb the caller.
    }
}

void TdmConexao::AbreCboEsus()
{
    m_cboEsus.clear();
    // Set before the query, so a failed read is not repeated at every check. Calling AbreCboEsus
    // directly reads the list again.
    m_cboLido = true;
    try {
        const auto rows = SQLConexao.select(QStringLiteral(
            "select\n  f.cbo\n  ,trim(c.descricao) as descricao_cbo\n  ,trim(f.ficha_esus) as ficha_esus\n"
            "from\n  esus_cbo_profissional_ficha f\n  join cbo c on (c.codigo = f.cbo)\nwhere\n"
            "  -- list applies to the API versions after 2.0\n"
            "  (select c.integracao_esus_versao_api from config c rows 1) not in ('1.3', '2.0')\n"
            "order by\n  3,1"));
        for (const auto& r : rows) m_cboEsus.push_back({r.value(0).toString().trimmed().toUpper(), r.value(2).toString().trimmed().toUpper()});
    } catch (const DbError&) {
        m_cboEsus.clear();
    }
}

bool TdmConexao::fVerificaCBOPermitidoFichaEsus(const QString& cbo, const QString& ficha)
{
    if (!m_cboLido) AbreCboEsus();
    // An empty list means no restriction. That is the case for API versions '1.3' and '2.0', for a
    // null version (NOT IN then yields no rows) and after a failed read.
    if (m_cboEsus.isEmpty()) return true;
    // Trimmed and upper-cased like the stored pairs: " 225125" with "abc " looks for ("225125",
    // "ABC").
    const QPair<QString, QString> k{cbo.trimmed().toUpper(), ficha.trimmed().toUpper()};
    return m_cboEsus.contains(k);
}
