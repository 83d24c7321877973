// Parameter seeding at login: CONFIG_AUX and USUARIOSCONF.
#include "TestDb.h"
#include "FalhaComando.h"

#include "Abort.h"
#include "LocalSettings.h"
#include "UConfig_Grava.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"

#include <QMap>
#include <QSet>

namespace {

// Runs the seeding routines against a real test database with the modules started. Each test then
// reads CONFIG_AUX and USUARIOSCONF back through the helpers below, so the checks see stored rows
// and not objects in memory.
class ConfigGravaTest : public ShellTest {
protected:
    // The base fixture runs first. dmGeral is touched only once startModules has succeeded,
    // because the fatal assertion leaves SetUp at once and the test body is then skipped. User 1
    // is the default login; a test that needs another one overwrites CodigoUsuario before seeding.
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = QStringLiteral("1");
    }

    // The nome argument fills both NOME and USERNAME. The list must hold exactly seven values in
    // column order, since three plus seven values bind to the ten placeholders; pass QVariant() to
    // store NULL in a column.
    void usuario(int codigo, const QString& nome, const QVariantList& opcoes)
    {
        // opcoes: OPCAO1, OPCAO2, OPCAO3, IMPFAA, NOVIDADES, MENSAGEM, ATALHO
        QVariantList p{codigo, nome, nome};
        // Appends the seven elements one by one. Qt picks the list overload here; adding the list
        // as a single QVariant would give four parameters instead of ten.
        p += opcoes;
        db.execute(QStringLiteral("INSERT INTO USUARIOS (CODIGO, NOME, USERNAME, OPCAO1, OPCAO2, OPCAO3, IMPFAA, "
                                  "NOVIDADES, MENSAGEM, ATALHO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   p);
    }

    // One whole login as far as seeding goes: flags, days and values into CONFIG_AUX, then the
    // user switches. Calling it twice in a test stands for two logins, with CodigoUsuario changed
    // in between if the second belongs to someone else.
    static void semeiaTudo()
    {
        SemeiaParametrosFlag();
        SemeiaParametrosDias();
        SemeiaParametrosValor();
        SemeiaConfigUsuarios();
    }

    // Reads a single number, be it a count, a key or a plain column. NULL converts to 0, so
    // comparing with a non-zero number also proves that the column is filled.
    int conta(const QString& sql, const QVariantList& p = {})
    {
        return db.selectValue(sql, p).toInt();
    }

    // CAMPO -> (GRUPO, TIPO, FLAG, DIAS, VALOR, DESCRICAO, USUARIO_COD) of CONFIG_AUX
    QMap<QString, QVariantList> configAux()
    {
        // The value list drops CAMPO, so its indexes are 0 GRUPO, 1 TIPO, 2 FLAG, 3 DIAS, 4 VALOR,
        // 5 DESCRICAO, 6 USUARIO_COD and 7 ATIVO. Two rows with the same CAMPO would collapse into
        // one entry, which is why the row totals are checked in SQL instead.
        QMap<QString, QVariantList> r;
        for (const QVariantList& l : db.select(QStringLiteral(
                 "SELECT CAMPO, GRUPO, TIPO, FLAG, DIAS, VALOR, DESCRICAO, USUARIO_COD, ATIVO FROM CONFIG_AUX")))
            r.insert(l[0].toString(), l.mid(1));
        return r;
    }

    // "user/CAMPO" -> FLAG of USUARIOSCONF
    QMap<QString, QString> configUsuarios()
    {
        // Keys are case-sensitive, for instance "7/Backup_Automat". A switch stored under another
        // letter case therefore appears under a different key, something the second login test
        // relies on.
        QMap<QString, QString> r;
        for (const QVariantList& l : db.select(QStringLiteral("SELECT USUARIOS, CAMPO, FLAG FROM USUARIOSCONF")))
            r.insert(l[0].toString() + QLatin1Char('/') + l[1].toString(), l[2].toString());
        return r;
    }
};

// The 14 switches each user must own. The literal 14 in the row counts of the tests below has to
// change together with this list.
const QStringList kSwitches = {"Backup_Automat",   "Impress_Distrib",  "MedMat_Vencido",   "FAA_Outr_Usuario",
                               "Tela_Padrao_CM",   "Agenda_Comparec",  "Impress_Recepcao", "Novidade_Lida",
                               "Mensagem_UPS",     "Alerta_Preventivo", "Pesquisa_Zebrado", "Bloquear_Atalho",
                               "Permissao_Duplicar", "Apenas_Inserir_FAA"};

} // namespace

TEST_F(ConfigGravaTest, FirstSeedingInsertsEveryMissingParameterAndSwitch)
{
    // ANA mixes set, refused and NULL options, while BIA has almost everything NULL and IMPFAA at
    // 0. Between them they cover both outcomes of the conversion from the older columns.
    usuario(7, QStringLiteral("ANA"), {"S", "N", QVariant(), 2, "S", QVariant(), "S"});
    usuario(8, QStringLiteral("BIA"), {QVariant(), QVariant(), QVariant(), 0, QVariant(), "N", QVariant()});
    // Logging in as 7 rather than the default 1 shows that USUARIO_COD takes the user of the
    // login, not a fixed number and not the owner of the switch.
    dmGeral->CodigoUsuario = QStringLiteral("7");
    ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AUX")), 0);

    semeiaTudo();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();

    // 119 flags, 36 days, 5 values; one row per name, one key per row.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AUX WHERE TIPO = 'F' AND DIAS IS NULL AND VALOR IS NULL "
                                   "AND FLAG IN ('S', 'N')")), 119);
    // A day parameter with default 0 still has to store 0, not NULL, to be counted here.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AUX WHERE TIPO = 'D' AND FLAG IS NULL AND VALOR IS NULL "
                                   "AND DIAS IS NOT NULL")), 37);
    // VALOR is left out of the condition on purpose: www_Travenor is a value row that is expected
    // to hold NULL.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AUX WHERE TIPO = 'L' AND FLAG IS NULL AND DIAS IS NULL")),
              5);
    // The total is 119 + 37 + 5 = 161. With the names all distinct and the highest COD also 161,
    // the keys were handed out without gaps. A new parameter changes these totals, the count of
    // its type and, for a flag, its group below.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AUX")), 161);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(DISTINCT CAMPO) FROM CONFIG_AUX")), 161);
    EXPECT_EQ(conta(QStringLiteral("SELECT MAX(COD) FROM CONFIG_AUX")), 161);
    // Comparing with the empty string also rejects NULL descriptions, since a comparison with NULL
    // is not true in SQL.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AUX WHERE ATIVO = 'S' AND USUARIO_COD = 7 "
                                   "AND DESCRICAO > ''")), 161);

    // Flags per group, and exactly these default to "S".
    const QMap<QString, int> porGrupo{{"Geral", 16},       {"Arquivos", 7},        {"Farmácia", 27},
                                      {"Ambulatório", 36}, {"Agendamentos", 20},   {"Benefícios", 5},
                                      {"Vigilância", 3},   {"Transporte", 3},      {"Relatórios", 2}};
    // Comparing whole maps catches a missing group, an extra one and a misspelt name as well as a
    // wrong count. The expected figures add up to the 119 flags.
    QMap<QString, int> achados;
    for (const QVariantList& l : db.select(
             QStringLiteral("SELECT GRUPO, COUNT(*) FROM CONFIG_AUX WHERE TIPO = 'F' GROUP BY GRUPO")))
        achados.insert(l[0].toString(), l[1].toInt());
    EXPECT_EQ(achados, porGrupo);
    QSet<QString> sim;
    for (const QVariantList& l : db.select(QStringLiteral("SELECT CAMPO FROM CONFIG_AUX WHERE FLAG = 'S'")))
        sim.insert(l[0].toString());
    // These 16 names are the complete set, so the other 103 flags must have been seeded with "N".
    // The query needs no filter on TIPO because the other two types keep FLAG at NULL.
    EXPECT_EQ(sim, (QSet<QString>{"Triagem_Recepcao", "Vacina_Atrasada", "Paciente_Alergia", "Login_UPS_Almox",
                                  "Outro_Municipio", "BPA_Valida_Sexo", "BPA_Valida_Idade", "Preventivo_Atrasado",
                                  "Complemento_Classe", "Data_da_Competencia", "Bloq_Atend_Feriado",
                                  "Estoque_Sincroniz", "Bloq_Alt_Farm_Compet", "Excluir_Mov_Entrada",
                                  "Exame_Data_Anterior", "Validar_Config_User"}));

    // Days other than 0.
    QMap<QString, int> dias;
    for (const QVariantList& l :
         db.select(QStringLiteral("SELECT CAMPO, DIAS FROM CONFIG_AUX WHERE TIPO = 'D' AND DIAS <> 0")))
        dias.insert(l[0].toString(), l[1].toInt());
    // Fifteen of the 37 day parameters start with a non-zero number; the remaining 22 start at 0,
    // Idade_Idoso among them. Fertil_Inicio and Fertil_Termino, 15 and 59, show that each name
    // carries its own default.
    EXPECT_EQ(dias, (QMap<QString, int>{{"Distr_Consulta", 30}, {"FAA_Consulta", 30}, {"Agend_CM_Cons", 30},
                                        {"Exame_Consulta", 30}, {"CMI_Consulta", 30}, {"Fertil_Inicio", 15},
                                        {"Fertil_Termino", 59}, {"Saida_Transporte", 15}, {"BPA_Ind_Consulta", 30},
                                        {"Cotas_Laborator", 30}, {"Laudo_Consulta", 15}, {"FAA_Vinc_Distrib", 5},
                                        {"Agend_CM_Alter", 90}, {"Coluna_ECF_Distr", 50},
                                        {"Lcto_Retroat_FchEsus", 30}}));

    // Rows as written: GRUPO, TIPO, FLAG, DIAS, VALOR, DESCRICAO.
    struct Linha {
        const char* campo;
        const char* grupo;
        const char* tipo;
        // An empty initializer means the column must be NULL, which is different from the 0 given
        // for Idade_Idoso.
        QVariant flag, dias, valor;
        const char* descricao;
    };
    // One or more samples of each type, compared to the last character: the description of
    // Excluir_Mov_Entrada ends in a space and must be stored that way. The www rows show the
    // values used when the installation has set no address of its own.
    const Linha linhas[] = {
        {"Bematech MP-4000", "Farmácia", "F", "N", {}, {}, "Configurar para Modelo Bematech MP-4000 TH"},
        {"Excluir_Mov_Entrada", "Farmácia", "F", "S", {}, {}, "Verificar Movimentação para Excluir Entradas do Estoque "},
        {"Validar_Config_User", "Ambulatório", "F", "S", {}, {},
         "Validar profissionais configurados em Cadastro de Usuário -> aba Servidor para lançar consultas"},
        {"Comprovante_2vias", "Relatórios", "F", "N", {}, {}, "Impressão do Comprovante do Gerador em 2 vias"},
        {"Vacina_Estoque", "Vigilância", "F", "N", {}, {}, "Não fazer Controle do Estoque das Vacinas"},
        {"Idade_Idoso", "Geral", "D", {}, 0, {}, "Idade mínima (em anos) para ser considerado Idoso"},
        {"Coluna_ECF_Distr", "Farmácia", "D", {}, 50, {}, "Quant. Colunas no Comprovante(não fiscal) da Distribuição"},
        {"Conexao_ODBC", "Geral", "L", {}, {},
         "Provider=MSDASQL.1;Persist Security Info=False;Data Source=dBASE Files;Initial Catalog=",
         "String de Conexão ODBC"},
        {"GBAK_Firebird", "Geral", "L", {}, {}, "C:\\Program Files\\Firebird\\Firebird_2_5\\",
         "Caminho do Firebird (Backup/Restore)"},
        {"www_Travenor", "Geral", "L", {}, {}, {}, "Site da Travenor"},
        {"www_Sigtap", "Ambulatório", "L", {}, {},
         "http://sigtap.datasus.gov.br/tabela-unificada/app/sec/procedimento/publicados/consultar",
         "Site do SIGTAP. Procedimentos do BPA"},
        {"www_DBF_SIA", "Ambulatório", "L", {}, {},
         "http://sia.datasus.gov.br/siasih/siasih.php?area=&VInclude=./sistema/listaarquivos_SIA.php",
         "Site do SIA. DBF Procedimentos do BPA"},
    };
    const auto config = configAux();
    for (const Linha& e : linhas) {
        SCOPED_TRACE(e.campo);
        ASSERT_TRUE(config.contains(QString::fromUtf8(e.campo)));
        // The assertion above must come first. For an absent name the const map would return an
        // empty list, and indexing it would be out of range.
        const QVariantList& l = config[QString::fromUtf8(e.campo)];
        EXPECT_EQ(l[0].toString(), QString::fromUtf8(e.grupo));
        EXPECT_EQ(l[1].toString(), QString::fromUtf8(e.tipo));
        // Null state and value are compared separately because a NULL converts to 0 or to an empty
        // string; the value checks alone would accept NULL where 0 is expected.
        EXPECT_EQ(l[2].isNull(), e.flag.isNull());
        EXPECT_EQ(l[2].toString(), e.flag.toString());
        EXPECT_EQ(l[3].isNull(), e.dias.isNull());
        EXPECT_EQ(l[3].toInt(), e.dias.toInt());
        EXPECT_EQ(l[4].isNull(), e.valor.isNull());
        EXPECT_EQ(l[4].toString(), e.valor.toString());
        EXPECT_EQ(l[5].toString(), QString::fromUtf8(e.descricao));
    }

    // Switches: every user gets all 14, from the older columns of USUARIOS.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOSCONF")), 14 * 3);
    // All 42 rows carry the login user 7 in USUARIO_COD, including those whose owner in USUARIOS
    // is 1 or 8.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOSCONF WHERE QTD IS NULL AND USUARIO_COD = 7")), 42);
    const auto usu = configUsuarios();
    for (const int u : {1, 7, 8})
        for (const QString& c : kSwitches)
            EXPECT_TRUE(usu.contains(QStringLiteral("%1/%2").arg(u).arg(c))) << u << " " << c.toStdString();
    // For user 7, OPCAO1 = "S" gives Backup_Automat "S" and IMPFAA = 2 gives Impress_Recepcao "S".
    // For user 8, the NULL in OPCAO1 and the 0 in IMPFAA both end as "N".
    const QMap<QString, QString> valores{
        {"7/Backup_Automat", "S"},   {"7/Impress_Distrib", "N"}, {"7/MedMat_Vencido", "N"},
        {"7/Impress_Recepcao", "S"}, {"7/Novidade_Lida", "S"},   {"7/Mensagem_UPS", "N"},
        {"7/Bloquear_Atalho", "S"},  {"7/Alerta_Preventivo", "N"}, {"8/Impress_Recepcao", "N"},
        {"8/Mensagem_UPS", "N"},     {"8/Backup_Automat", "N"},  {"1/Impress_Recepcao", "N"}};
    // A missing key yields an empty string, so an absent row fails here just as a wrong flag does.
    for (auto it = valores.begin(); it != valores.end(); ++it)
        EXPECT_EQ(usu.value(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(ConfigGravaTest, LaterLoginsKeepChangedRowsAndRestoreDeletedOnes)
{
    // First login, by user 1. The edits that follow play the part of an administrator working
    // between two logins.
    semeiaTudo();
    const int codTriagem =
        conta(QStringLiteral("SELECT COD FROM CONFIG_AUX WHERE CAMPO = 'Triagem_Recepcao'"));
    // Each edit differs from the seeded default, so a second seeding that overwrote existing rows
    // would show. All four CONFIG_AUX columns that hold content are covered: FLAG, DIAS, VALOR and
    // DESCRICAO.
    db.execute(QStringLiteral("UPDATE CONFIG_AUX SET FLAG = 'S', DESCRICAO = 'minha' WHERE CAMPO = 'Letra_Maiuscula'"));
    db.execute(QStringLiteral("UPDATE CONFIG_AUX SET FLAG = 'N' WHERE CAMPO = 'Bloq_Atend_Feriado'"));
    db.execute(QStringLiteral("UPDATE CONFIG_AUX SET DIAS = 45 WHERE CAMPO = 'FAA_Consulta'"));
    db.execute(QStringLiteral("UPDATE CONFIG_AUX SET VALOR = '/opt/firebird/' WHERE CAMPO = 'GBAK_Firebird'"));
    db.execute(QStringLiteral("UPDATE USUARIOSCONF SET FLAG = 'S' WHERE USUARIOS = 1 AND CAMPO = 'Mensagem_UPS'"));
    db.execute(QStringLiteral("DELETE FROM CONFIG_AUX WHERE CAMPO = 'Triagem_Recepcao'"));
    db.execute(QStringLiteral("DELETE FROM USUARIOSCONF WHERE USUARIOS = 1 AND CAMPO = 'Novidade_Lida'"));
    // A row whose name differs only in letter case is the same parameter: never seeded twice.
    db.execute(QStringLiteral("UPDATE CONFIG_AUX SET CAMPO = 'MENS_GERAL', FLAG = 'S' WHERE CAMPO = 'Mens_Geral'"));
    db.execute(QStringLiteral("UPDATE USUARIOSCONF SET CAMPO = 'PESQUISA_ZEBRADO', FLAG = 'S' "
                              "WHERE USUARIOS = 1 AND CAMPO = 'Pesquisa_Zebrado'"));
    // User 9 is created after the first seeding and logs in next, so the second run must build a
    // full set of switches for a newcomer while leaving those of user 1 alone.
    usuario(9, QStringLiteral("CAIO"), {QVariant(), QVariant(), QVariant(), 1, QVariant(), QVariant(), QVariant()});
    dmGeral->CodigoUsuario = QStringLiteral("9");

    semeiaTudo();
    EXPECT_TRUE(dialogs->shown.isEmpty());

    const auto config = configAux();
    EXPECT_EQ(config["Letra_Maiuscula"][2].toString(), "S");
    EXPECT_EQ(config["Letra_Maiuscula"][5].toString(), "minha");
    EXPECT_EQ(config["Bloq_Atend_Feriado"][2].toString(), "N");
    EXPECT_EQ(config["FAA_Consulta"][3].toInt(), 45);
    EXPECT_EQ(config["GBAK_Firebird"][4].toString(), "/opt/firebird/");
    // The row still names user 1 as its author, which proves that the login of user 9 did not
    // rewrite it.
    EXPECT_EQ(config["Letra_Maiuscula"][6].toInt(), 1);
    // The deleted row is back with its default, under a new key, by the user of this login.
    ASSERT_TRUE(config.contains("Triagem_Recepcao"));
    EXPECT_EQ(config["Triagem_Recepcao"][2].toString(), "S");
    EXPECT_EQ(config["Triagem_Recepcao"][5].toString(), "Preencher Triagem na recepção");
    EXPECT_EQ(config["Triagem_Recepcao"][6].toInt(), 9);
    EXPECT_GT(conta(QStringLiteral("SELECT COD FROM CONFIG_AUX WHERE CAMPO = 'Triagem_Recepcao'")), codTriagem);
    EXPECT_EQ(config.value("MENS_GERAL").value(2).toString(), "S");
    EXPECT_FALSE(config.contains("Mens_Geral"));
    // The lookup uses the original spelling and still finds the renamed row, with the "S" set by
    // hand.
    EXPECT_EQ(TFuncaoConfig::LeConfigAux(QStringLiteral("Mens_Geral"), QStringLiteral("F")), QStringLiteral("S"));
    // One row was deleted and one restored, so the total is again 161, and the restored row is the
    // single one written by user 9.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AUX")), 161);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AUX WHERE USUARIO_COD = 9")), 1);

    const auto usu = configUsuarios();
    // Users 1 and 9 with 14 switches each. Seeding Pesquisa_Zebrado again beside the upper-case
    // row would make it 29.
    EXPECT_EQ(usu.size(), 14 * 2);
    EXPECT_EQ(usu.value("1/Mensagem_UPS"), "S");
    EXPECT_FALSE(usu.contains("1/Pesquisa_Zebrado"));
    EXPECT_EQ(TFuncaoConfig::LeConfigUsuario(QStringLiteral("1"), QStringLiteral("Pesquisa_Zebrado"), QStringLiteral("F")),
              QStringLiteral("S"));
    // The deleted switch returns as "N". For user 9 the IMPFAA value of 1 becomes "S" on the next
    // line.
    EXPECT_EQ(usu.value("1/Novidade_Lida"), "N");
    EXPECT_EQ(usu.value("9/Impress_Recepcao"), "S");
    // The 14 switches of user 9 plus the one restored for user 1, which also bears the user of
    // this login.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOSCONF WHERE USUARIO_COD = 9")), 15);
}

TEST_F(ConfigGravaTest, AnotherWorkstationSeedingAtTheSameMomentNeverFailsTheLogin)
{
    // The other workstation commits between our read of the next key and our
    // insert: once the same parameter, once another one under our key, once
    // the same switch of a user.
    db.execute(QStringLiteral(
        "CREATE TRIGGER TG_TESTE_OUTRA_ESTACAO FOR CONFIG_AUX ACTIVE BEFORE INSERT POSITION 5 AS "
        "BEGIN "
        "  IF (NEW.DESCRICAO IS DISTINCT FROM 'Outra estação') THEN "
        "  BEGIN "
        "    IF (NEW.CAMPO = 'Mens_Geral') THEN "
        "      IN AUTONOMOUS TRANSACTION DO "
        "        INSERT INTO CONFIG_AUX (COD, CAMPO, DESCRICAO, GRUPO, TIPO, FLAG, ATIVO) "
        "        VALUES (NEW.COD, 'Mens_Geral', 'Outra estação', 'Geral', 'F', 'S', 'S'); "
        "    IF (NEW.CAMPO = 'Tamanho_Icone' AND NOT EXISTS (SELECT 1 FROM CONFIG_AUX WHERE CAMPO = 'Outro_Param')) THEN "
        "      IN AUTONOMOUS TRANSACTION DO "
        "        INSERT INTO CONFIG_AUX (COD, CAMPO, DESCRICAO, GRUPO, TIPO, FLAG, ATIVO) "
        "        VALUES (NEW.COD, 'Outro_Param', 'Outra estação', 'Geral', 'F', 'N', 'S'); "
        "  END "
        "END"));
    // Same idea for the switches. QTD tells the two writers apart: the seeding leaves it NULL
    // while the row of the other workstation carries 1, which also keeps the nested insert from
    // firing this trigger's action again.
    db.execute(QStringLiteral(
        "CREATE TRIGGER TG_TESTE_OUTRA_ESTACAO_USU FOR USUARIOSCONF ACTIVE BEFORE INSERT POSITION 5 AS "
        "BEGIN "
        "  IF (NEW.CAMPO = 'Mensagem_UPS' AND NEW.QTD IS NULL) THEN "
        "    IN AUTONOMOUS TRANSACTION DO "
        "      INSERT INTO USUARIOSCONF (USUARIOS, QTD, CAMPO, FLAG) VALUES (NEW.USUARIOS, 1, 'Mensagem_UPS', 'S'); "
        "END"));

    semeiaTudo();
    EXPECT_TRUE(dialogs->shown.isEmpty()) << dialogs->texts().join(QStringLiteral(" | ")).toStdString();

    const auto config = configAux();
    // The 161 parameters plus Outro_Param. Mens_Geral counts once, with the row of the other
    // workstation kept, while Tamanho_Icone lost its key to Outro_Param and still had to be
    // written under another one.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AUX")), 162);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AUX WHERE CAMPO = 'Mens_Geral'")), 1);
    EXPECT_EQ(config["Mens_Geral"][5].toString(), "Outra estação");
    EXPECT_EQ(config["Tamanho_Icone"][5].toString(), "Icones de Atalho em Tamanho Reduzido");
    EXPECT_TRUE(config.contains("Outro_Param"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM USUARIOSCONF")), 14);
    // A QTD of 1 shows that the surviving switch is the one committed by the other workstation,
    // and the total of 14 that no duplicate was added.
    EXPECT_EQ(conta(QStringLiteral("SELECT QTD FROM USUARIOSCONF WHERE USUARIOS = 1 AND CAMPO = 'Mensagem_UPS'")), 1);
}

TEST_F(ConfigGravaTest, AFailedInsertionIsToldAndStopsTheStep)
{
    // The exception has to exist before the trigger that raises it can be created. The trigger
    // refuses one flag only, so the inserts before it go through normally.
    db.execute(QStringLiteral("CREATE EXCEPTION E_TESTE_RECUSA 'Recusado pelo teste'"));
    db.execute(QStringLiteral("CREATE TRIGGER TG_TESTE_RECUSA FOR CONFIG_AUX ACTIVE BEFORE INSERT POSITION 5 AS "
                              "BEGIN IF (NEW.CAMPO = 'Pesq_NomePaciente') THEN EXCEPTION E_TESTE_RECUSA; END"));

    // Only the flag step is called, because the later steps would add rows of their own and blur
    // the count at the end. The user is told once and EAbort ends the step.
    EXPECT_THROW(SemeiaParametrosFlag(), EAbort);

    ASSERT_EQ(dialogs->shown.size(), 1);
    // The named exception's words; the statement with its values and the
    // trigger only in the error log.
    EsperaFalhaDeComando(dialogs->lastText(), QStringLiteral("Recusado pelo teste"),
                         {QStringLiteral("INSERT INTO CONFIG_AUX"), QStringLiteral("'Pesq_NomePaciente'"),
                          QStringLiteral("TG_TESTE_RECUSA")});
    // The rows before it stay; nothing after it was written.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONFIG_AUX")), 2);
}

TEST_F(ConfigGravaTest, ValueRowsTakeTheInstallationsAddresses)
{
    // The settings must be in place before seeding: the values are composed when the row is
    // inserted, and rows that already exist are left as they are.
    TConfigLocal::SetValue(QStringLiteral("site_fabricante"), QStringLiteral("https://suporte.exemplo.com.br"));
    TConfigLocal::SetValue(QStringLiteral("nome_fabricante"), QStringLiteral("Exemplo"));
    TConfigLocal::SetValue(QStringLiteral("servidor_sigtap"), QStringLiteral("https://sigtap.exemplo/"));
    TConfigLocal::SetValue(QStringLiteral("area_sia"), QStringLiteral("0401"));

    SemeiaParametrosValor();

    const auto config = configAux();
    // The manufacturer's address goes into VALOR unchanged, while its name ends up in the
    // description.
    EXPECT_EQ(config["www_Travenor"][4].toString(), "https://suporte.exemplo.com.br");
    EXPECT_EQ(config["www_Travenor"][5].toString(), "Site da Exemplo");
    // The configured server already ends in a slash, and the path is joined without doubling it.
    EXPECT_EQ(config["www_Sigtap"][4].toString(),
              "https://sigtap.exemplo/tabela-unificada/app/sec/procedimento/publicados/consultar");
    // The area code 0401 fills the "area=" parameter, which stays empty when nothing is
    // configured; the server part keeps its default.
    EXPECT_EQ(config["www_DBF_SIA"][4].toString(),
              "http://sia.datasus.gov.br/siasih/siasih.php?area=0401&VInclude=./sistema/listaarquivos_SIA.php");
}

// Plain TEST without the fixture: both functions work on their arguments alone, so no database or
// login is needed.
TEST(ConfigGravaRegras, GroupNamesAndSwitchValues)
{
    // Valid group numbers run from 1 to 9. The entries 0, 10 and -1 check both edges and a
    // negative number, which give an empty name instead of an error.
    const struct {
        int grupo;
        const char* nome;
    } grupos[] = {{0, ""}, {1, "Geral"}, {3, "Farmácia"}, {5, "Agendamentos"}, {9, "Relatórios"}, {10, ""}, {-1, ""}};
    for (const auto& g : grupos) EXPECT_EQ(NomeGrupoConfig(g.grupo), QString::fromUtf8(g.nome)) << g.grupo;

    // With no source column the default wins and the source value is ignored, hence "N" in the
    // first case despite an "S". With a column the default no longer matters: IMPFAA gives "S" for
    // 3 and "N" for 0 or NULL, and Opcao1 gives "S" only for "S", so a NULL turns a default of "S"
    // into "N".
    const struct {
        const char* campo;
        const char* padrao;
        const char* coluna;
        QVariant origem;
        const char* esperado;
    } casos[] = {
        {"Alerta_Preventivo", "N", "", "S", "N"},
        {"Alerta_Preventivo", "S", "", QVariant(), "S"},
        {"Impress_Recepcao", "N", "IMPFAA", 0, "N"},
        {"Impress_Recepcao", "N", "IMPFAA", 3, "S"},
        {"Impress_Recepcao", "N", "IMPFAA", QVariant(), "N"},
        {"Backup_Automat", "N", "Opcao1", "S", "S"},
        {"Backup_Automat", "N", "Opcao1", " ", "N"},
        {"Backup_Automat", "S", "Opcao1", QVariant(), "N"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ValorConfigUsuario(c.campo, c.padrao, c.coluna, c.origem), QString::fromUtf8(c.esperado))
            << c.campo << " " << c.origem.toString().toStdString();
}
