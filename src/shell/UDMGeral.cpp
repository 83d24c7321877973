/*
 * Opens the database connections for the connection module and fills its session values. The
 * datasets are created unconnected; TdmConexao first calls ConectaBanco for the main and log
 * databases, and only then IniciaSessao, which attaches the datasets and reads configuration,
 * municipality and server date. Most results are written into dmConexao's fields, while the
 * session date stays here. The configuration dataset is left open, and later code such as the
 * version check reads its current row.
 */
#include "UDMGeral.h"

#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"

#include <QRegularExpression>

TdmGeral* dmGeral = nullptr;

TdmGeral::TdmGeral(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmGeral"));
    // The module is passed as parent, which is how ConectaDataSets later finds the datasets among
    // its children.
    auto make = [this](const char* name) { return new TClientDataSet(this, QString::fromLatin1(name)); };
    SDS1 = make("SDS1");
    SDS2 = make("SDS2");
    SDS3 = make("SDS3");
    SDS4 = make("SDS4");
    sdsProxCod = make("sdsProxCod");
    config = make("config");
    config->CommandText = QStringLiteral("select * from config");
    cdsPrefeitura = make("cdsPrefeitura");
    cdsPrefeitura->CommandText = QStringLiteral("select * from PREFEITURA");
    sdsBrasao = make("sdsBrasao");
    sdsQuorinLOG = make("sdsQuorinLOG");
    // A Tag other than 0 keeps it out of ConectaDataSets; IniciaSessao attaches it separately.
    sdsQuorinLOG->Tag = 1;   // wired to the log connection, not the main one
    cdsLog = make("cdsLog");
    cdsLog->CommandText = QStringLiteral("select COD, ESTADO, NOMETABELA, DATA, HORA from LOGAR");
    cdsLogItem = make("cdsLogItem");
    cdsLogItem->CommandText = QStringLiteral("select COD, CAMPO, LOGAR_COD, VALOR_OLD, VALOR_NEW from LOGARITEM");
    cdsUEFE = make("cdsUEFE");
    cdsUEFE->CommandText = QStringLiteral("select * from UEFE");
    Valida_CPF = new TCheckCPF(this);
    Valida_CPF->setObjectName(QStringLiteral("Valida_CPF"));
    Valida_CNPJ = new TCheckCGC(this);
    Valida_CNPJ->setObjectName(QStringLiteral("Valida_CNPJ"));
    dmGeral = this;
    DataModuleCreate();
}

TdmGeral::~TdmGeral()
{
    // Cleared only while it still points here, so destroying an older instance does not unset a
    // newer one.
    if (dmGeral == this) dmGeral = nullptr;
}

// Static, so it can be used before the module exists or after it is gone; the fixed name is
// returned then.
QString TdmGeral::TituloSistema() { return dmGeral ? dmGeral->m_titulo : QStringLiteral("Morvexa"); }

// The workstation's date is provisional: IniciaSessao replaces it with the server's.
void TdmGeral::DataModuleCreate() { DataSessao = QDate::currentDate(); }

// Tries the ordinary login, then the administrator's if one is configured. A failure is shown to
// the user here, so callers only need the result. An already open connection is closed first.
bool TdmGeral::ConectaBanco(DbConnection& conexao, const QString& database, const QString& porta)
{
    // A port goes into the location as host/port:path; 3050 is the default.
    DbLocation loc = DbLocation::parse(database);
    // The separate port counts only for a location with a host and no port of its own:
    // "srv:C:\d\a.fdb" with "3051" becomes "srv/3051:C:\d\a.fdb", while "C:\d\a.fdb" stays as it
    // is.
    if (!loc.host.isEmpty() && loc.port.isEmpty() && !porta.isEmpty() && porta != QLatin1String("3050"))
        loc.port = porta;
    DbConnectParams p;
    p.database = loc.toString();
    p.user = TConfigLocal::DbUser();
    p.password = TConfigLocal::DbPassword();
    conexao.close();
    conexao.setDefaultLockTimeout(TConfigLocal::LockTimeout());
    try {
        conexao.open(p);
        return true;
    } catch (const DbError& e) {
        QString erro = e.message();
        // Both fragments must occur in the engine's English text for the port hint to appear. It
        // comes before the administrator attempt, so it can be shown even when that attempt then
        // succeeds.
        if (erro.contains(QLatin1String("Unable to complete network request to host"))
            && erro.contains(QLatin1String("Failed to establish a connection")))
            TFuncaoGeral::Mensagem(QStringLiteral("Verificar se PORTA do Firebird está correta\r\n\r\n") + erro);
        // The server administrator is tried only when the installation has one.
        if (!TConfigLocal::AdminUser().isEmpty()) {
            p.user = TConfigLocal::AdminUser();
            p.password = TConfigLocal::AdminPassword();
            try {
                conexao.open(p);
                return true;
            } catch (const DbError& e2) {
                // The final message carries the error of the last attempt, not of the first.
                erro = e2.message();
            }
        }
        TFuncaoGeral::Mensagem(QStringLiteral("Não foi possível conectar no banco de dados.\r\n\r\n")
                               + QStringLiteral("Banco de dados: ") + database + QStringLiteral("\r\n")
                               + QStringLiteral("Porta de conexão: ") + porta + QStringLiteral("\r\n\r\n") + erro);
        return false;
    }
}

// Adds the local server to a path whose first backslash is its first or third character:
// "C:\Dados\a.fdb" has it at position 3 and becomes "localhost:C:\Dados\a.fdb". In "srv:C:\a.fdb"
// it is at 7, so the text is unchanged, as it is without any backslash (position 0).
QString TdmGeral::CaminhoComServidor(const QString& caminho)
{
    const int p = int(caminho.indexOf(QLatin1Char('\\'))) + 1;   // 1-based position of the first "\"
    if (p == 1 || p == 3) return QStringLiteral("localhost:") + caminho;
    return caminho;
}

// Two colons mark a server prefix: "srv:C:\a.fdb" gives "srv", or an empty string when servidor is
// false. With fewer colons, as in "C:\a.fdb", the result is "LocalHost" whatever servidor says.
QString TdmGeral::ServidorDoCaminho(const QString& nome, bool servidor)
{
    const int first = int(nome.indexOf(QLatin1Char(':')));
    if (first >= 0 && nome.indexOf(QLatin1Char(':'), first + 1) >= 0)
        return servidor ? nome.left(first) : QString();
    return QStringLiteral("LocalHost");
}

bool TdmGeral::CriaUsuarioBanco(const QString& database, const QString& porta)
{
    // Only with an administrator login configured, and through SQL: no file
    // holding a password and no password on a command line.
    const QString admin = TConfigLocal::AdminUser();
    const QString senha = TConfigLocal::DbPassword();
    // Without an administrator, a password for the new user or a database there is nothing to do,
    // and no connection is tried.
    if (admin.isEmpty() || senha.isEmpty() || database.isEmpty()) return false;
    DbLocation loc = DbLocation::parse(database);
    if (!loc.host.isEmpty() && loc.port.isEmpty() && porta != QLatin1String("3050")) loc.port = porta;
    try {
        DbConnection c;
        c.open({loc.toString(), admin, TConfigLocal::AdminPassword(), QString(), QStringLiteral("UTF8")});
        const QString user = TConfigLocal::DbUser();
        // Firebird stores unquoted user names in upper case, and CREATE USER below leaves the name
        // unquoted, so the lookup uses upper case too.
        const bool exists = c.selectValue(QStringLiteral("SELECT COUNT(*) FROM SEC$USERS WHERE SEC$USER_NAME = ?"),
                                          {user.toUpper()}).toInt() > 0;
        if (!exists) {
            // CREATE USER takes no parameters: the name is checked and the password quoted.
            static const QRegularExpression ident(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
            // A name that fails the pattern is skipped silently. Quotes are doubled, so a'b is
            // sent as 'a''b'. Both values go in one arg call, so a "%1" inside the password is not
            // replaced in a second pass.
            if (ident.match(user).hasMatch())
                c.execute(QStringLiteral("CREATE USER %1 PASSWORD '%2'").arg(user, QString(senha).replace(QLatin1Char('\''), QStringLiteral("''"))));
        }
    } catch (const DbError&) {
        // The connection that follows reports any real problem.
    }
    return false;
}

void TdmGeral::ConectaDataSets()
{
    // Any child dataset with Tag 0 goes to the main connection; one added to the module later is
    // covered only if this runs again.
    for (TClientDataSet* ds : findChildren<TClientDataSet*>())
        if (ds->Tag == 0) ds->SetConnection(&dmConexao->SQLConexao);
}

// Needs dmConexao with both connections open. The datasets are attached before the first query,
// and each is closed before it is opened, so a repeated call reads fresh data.
void TdmGeral::IniciaSessao()
{
    TdmConexao& c = *dmConexao;
    // 1. Key filters (each also accepts Backspace).
    const QString bs = QStringLiteral("\b");
    c.TeclasNumero = QStringLiteral("0123456789") + bs;
    c.TeclasNumeroSinal = QStringLiteral(",-0123456789") + bs;
    c.TeclasLetra = QStringLiteral(" ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") + bs;
    c.TeclasDecimal = QStringLiteral("-0123456789,") + bs;   // the program's decimal separator is ","
    c.TeclasAlfanumerico = QStringLiteral(",-./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") + bs;
    // 2. Menu lists start empty.
    c.MenuCaptions.clear();
    c.MenuNomes.clear();
    c.MenuHints.clear();
    c.MenuNumeros.clear();
    // 3-4. Datasets on the connections; configuration and municipality.
    ConectaDataSets();
    config->Close();
    config->Open();
    cdsPrefeitura->Close();
    cdsPrefeitura->Open();
    sdsQuorinLOG->SetConnection(&c.SQLConnLog);
    sdsBrasao->Close();
    // The two tables are listed without a join condition, which gives a single row only while each
    // holds exactly one.
    sdsBrasao->CommandText = QStringLiteral("Select c.dizer, c.figura, p.nome from Config c, Prefeitura p");
    sdsBrasao->Open();
    // 5.
    c.PathATLZ = config->IsEmpty() ? QString() : config->FieldByName(QStringLiteral("ATUALIZADOR"))->AsString();
    // Only an exact "S" in an existing CONFIG row turns this on.
    c.ATLZAtivo = !config->IsEmpty() && config->FieldByName(QStringLiteral("ATLZ_ATIVO"))->AsString() == QLatin1String("S");
    // 6-7. Municipality.
    SDS3->Close();
    SDS3->ClearParams();
    // The left join keeps the municipality even when its city code is not in CIDADES; the city
    // name is null then.
    SDS3->CommandText = QStringLiteral(
        "select p.Nome, p.Cidade, p.CEP, p.UF, p.Endereco, c.nome_cidades from PREFEITURA p "
        "left join CIDADES c on c.codi_cidades = p.cidade");
    SDS3->Open();
    if (cdsPrefeitura->RecordCount() > 1 || SDS3->RecordCount() > 1)
        TFuncaoGeral::Mensagem(QStringLiteral("Deve existir apenas 1 cadastro de prefeitura."));
    // The message above does not stop the start; with several records the first one returned is
    // used.
    SDS3->First();
    c.PrefeituraNome = SDS3->FieldByName(QStringLiteral("NOME"))->AsString();
    c.PrefeituraCidade = SDS3->FieldByName(QStringLiteral("CIDADE"))->AsString();
    c.PrefeituraCEP = SDS3->FieldByName(QStringLiteral("CEP"))->AsString();
    c.PrefeituraUF = SDS3->FieldByName(QStringLiteral("UF"))->AsString();
    c.PrefeituraEndereco = SDS3->FieldByName(QStringLiteral("ENDERECO"))->AsString();
    c.NomeCidade = SDS3->FieldByName(QStringLiteral("NOME_CIDADES"))->AsString();
    c.Dizer = sdsBrasao->IsEmpty() ? QString() : sdsBrasao->FieldByName(QStringLiteral("DIZER"))->AsString();
    c.UpsAtiva = config->IsEmpty() ? QString() : config->FieldByName(QStringLiteral("UPSATIVA"))->AsString();
    // 8.
    c.SQLTabNome = QStringLiteral("Select n.Seq, n.Cod, n.Nome, n.Valor, n.Sigla from Tab_Nome n inner join Tab_Tipo t on t.cod = ")
        + QStringLiteral(" n.tab_tipo_cod  Where n.Ativo = 'S' and upper(t.Nome) = ");
    // 9.
    c.TipoFornecedor = QStringLiteral("Assi");
    // 10. " - RS" is cut off, keeping the blank before the dash.
    const int rs = int(c.NomeCidade.indexOf(QLatin1String(" - RS")));
    // For "Serra - RS" rs is 5 and left(6) gives "Serra " with its trailing blank. Names without
    // the suffix stay whole.
    if (rs >= 0) c.NomeCidade = c.NomeCidade.left(rs + 1);
    // 11.
    c.LogAtivo = config->IsEmpty() || config->FieldByName(QStringLiteral("LOG_SISTEMA"))->AsString() != QLatin1String("X");
    // 12-13.
    c.LetraMaiuscula = TFuncaoConfig::LeConfigAux(QStringLiteral("Letra_Maiuscula"), QStringLiteral("F")) == QLatin1String("S") ? 1 : 0;
    c.BloqueiaCompetenciaFarmacia = TFuncaoConfig::LeConfigAux(QStringLiteral("Bloq_Alt_Farm_Compet"), QStringLiteral("F")) == QLatin1String("S");
    // 14.
    c.CaminhoFirebird = TFuncaoGeral::PastaFirebird();
    // The configured parameter is only a fallback for when no Firebird folder is found on this
    // machine.
    if (c.CaminhoFirebird.isEmpty()) c.CaminhoFirebird = TFuncaoConfig::LeConfigAux(QStringLiteral("GBAK_Firebird"), QStringLiteral("L"));
    // 15. The session date is the server's.
    SDS4->Close();
    SDS4->ClearParams();
    SDS4->CommandText = QStringLiteral("select current_date from rdb$database");
    SDS4->Open();
    // The column is taken by position; RDB$DATABASE holds one row, so there is exactly one date to
    // read.
    DataSessao = SDS4->Fields().front()->AsDate();
}
