// The CadSUS citizens, SUS cards and CNES professionals of "Importação de
// dados SUS", read from small Firebird databases written here with the
// tables and columns the import reads, into the registry of the test
// database: matches by CadSUS user and by name and mother, new patients with
// their neighbourhood and street, documents, cards, professionals, codes
// taken by another workstation meanwhile, failures and refused openings.
#include "TestDb.h"

#include "Db.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UImportacaoSUS.h"
#include "fCustomBase.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

namespace {

// The literals carry accented letters, as in D'ÁVILA, so they are decoded as UTF-8. With a Latin-1
// decoding the accented names would no longer equal the ones the tests expect.
QString S(const char* t) { return QString::fromUtf8(t); }

// One statement per entry, because each is executed by itself. Many inserts of the tests give
// values without naming columns (tb_ms_usuario, tb_ms_endereco, lfces018 and others), so a column
// added or moved here shifts those values and the inserts have to change with it.
const char* const kTabelasCadSUS[] = {
    "create table tb_ms_municipio (co_municipio char(6), nu_dv_municipio char(1), ds_municipio varchar(60), sg_uf char(2))",
    "create table tb_ms_usuario (co_usuario varchar(30), no_usuario varchar(70), no_mae varchar(70), no_pai varchar(70), "
    "dt_nascimento date, co_escolaridade char(2), co_estado_civil char(2), co_raca char(2), co_pais char(3), "
    "st_frequenta_escola char(1), co_sgrp_cbo char(4), nu_telefone varchar(20), co_sexo char(1), "
    "co_municipio_residencia char(6), st_vivo char(1), dt_preenchimento_form date)",
    "create table tb_ms_endereco (co_endereco integer, no_bairro varchar(50), no_logradouro varchar(50), "
    "nu_logradouro varchar(7), no_compl_logradouro varchar(15), co_cep char(8), co_municipio char(6))",
    "create table rl_ms_usuario_endereco (co_usuario varchar(30), co_endereco integer, dt_operacao timestamp)",
    "create table tb_ms_usuario_pis_elos (co_usuario varchar(30), co_numero_pis varchar(11))",
    "create table tb_ms_usuario_cns_elos (co_usuario varchar(30), co_numero_cartao varchar(15))",
    "create table rl_ms_usuario_documentos (co_usuario varchar(30), co_tipo_documento char(2), nu_documento varchar(11), "
    "nu_documento_compl varchar(4), dt_emissao date, co_orgao_emissor varchar(2), sg_uf char(2), nu_zona_eleitoral varchar(4), "
    "nu_secao_eleitoral varchar(4), no_cartorio varchar(20), nu_termo varchar(8), nu_folha varchar(4), nu_livro varchar(8), "
    "nu_termo_novacert varchar(8), nu_dv_novacert varchar(2), nu_folha_novacert varchar(4), nu_livro_novacert varchar(8))",
    "create table lfces018 (nome_prof varchar(50), cpf_prof varchar(11), ctps_numer varchar(15), pispasep varchar(12), "
    "cod_cns varchar(15), telefone varchar(20), prof_id varchar(20))",
};

// Citizens filled in January 2024 (one in February), in name order:
// ANTONIO (linked by CadSUS user), BRUNO (new, no address), MARIA (name and
// mother of a patient, apostrophes), PEDRO (name and mother), ZELIA (new, new
// neighbourhood, short card, new-format certificate).
const char* const kCidadaos[] = {
    "insert into tb_ms_municipio values ('410690', '2', 'CURITIBA', 'PR')",
    "insert into tb_ms_municipio values ('411520', '0', 'MARINGA', 'PR')",
    "insert into tb_ms_municipio values ('355030', '8', 'SAO PAULO', 'SP')",
    "insert into tb_ms_usuario values ('U1', 'ANTONIO SILVA', 'JOANA', 'JOSE', '1980-01-01', '03', '2', '1', '010', 'N', "
    "null, null, 'M', '410690', 'S', '2024-01-10')",
    "insert into tb_ms_usuario values ('U6', 'BRUNO SEM ENDERECO', 'CARLA', null, '2010-03-04', null, null, '99', '010', 'S', "
    "null, null, 'M', '410690', 'S', '2024-01-20')",
    "insert into tb_ms_usuario values ('U2', 'MARIA D''ÁVILA', 'ANA D''ÁVILA', null, '1975-02-03', '05', '1', '3', '010', 'N', "
    "null, null, 'F', '410690', 'S', '2024-01-15')",
    "insert into tb_ms_usuario values ('U3', 'PEDRO', 'LUCIA', null, '1960-06-07', '01', '1', '2', '010', 'N', "
    "null, null, 'M', '410690', 'S', '2024-01-01')",
    "insert into tb_ms_usuario values ('U4', 'ZELIA NOVA', 'ROSA', 'PAULO', '1995-07-08', '07', '1', '4', '010', 'S', "
    "null, null, 'F', '410690', 'S', '2024-01-31')",
    "insert into tb_ms_usuario values ('U5', 'FORA DO PERIODO', 'X', null, '1990-01-01', null, null, null, '010', 'N', "
    "null, null, 'F', '410690', 'S', '2024-02-01')",
    "insert into tb_ms_endereco values (1, 'VELHO BAIRRO', 'RUA ANTIGA', '1', null, '80000001', '410690')",
    "insert into tb_ms_endereco values (2, 'CENTRO', 'RUA XV DE NOVEMBRO', '100', 'AP 1', '87000000', '411520')",
    "insert into tb_ms_endereco values (3, 'CENTRO', 'RUA DAS FLORES', '20', null, '80000003', '410690')",
    "insert into tb_ms_endereco values (4, 'JARDIM NOVO', 'RUA DAS FLORES', '30', 'CASA', '80000004', '410690')",
    "insert into rl_ms_usuario_endereco values ('U1', 1, '2020-01-01 10:00:00')",
    "insert into rl_ms_usuario_endereco values ('U1', 2, '2023-05-01 10:00:00')",
    "insert into rl_ms_usuario_endereco values ('U2', 3, '2023-01-01 10:00:00')",
    "insert into rl_ms_usuario_endereco values ('U4', 4, '2023-01-01 10:00:00')",
    "insert into tb_ms_usuario_pis_elos values ('U1', '12345678901')",
    "insert into tb_ms_usuario_cns_elos values ('U1', '700000000000001')",
    "insert into tb_ms_usuario_cns_elos values ('U4', '70000000000004')",
    "insert into rl_ms_usuario_documentos (co_usuario, co_tipo_documento, nu_documento) values ('U1', '2', '52998224725')",
    "insert into rl_ms_usuario_documentos (co_usuario, co_tipo_documento, nu_documento, dt_emissao, co_orgao_emissor, sg_uf) "
    "values ('U1', '10', '1234567', '2000-05-06', 'SS', 'PR')",
    "insert into rl_ms_usuario_documentos (co_usuario, co_tipo_documento, nu_documento, nu_documento_compl, dt_emissao, "
    "co_orgao_emissor, sg_uf) values ('U2', '42', '7654321', '12', '1999-01-02', 'SP', 'SP')",
    "insert into rl_ms_usuario_documentos (co_usuario, co_tipo_documento, nu_documento) values ('U3', '2', '22222222222')",
    "insert into rl_ms_usuario_documentos (co_usuario, co_tipo_documento, nu_documento, dt_emissao, sg_uf, no_cartorio, "
    "nu_termo, nu_folha, nu_livro) values ('U6', '91', '', '2010-03-10', 'PR', 'CARTORIO UM', '4567', '12', 'A1')",
    "insert into rl_ms_usuario_documentos (co_usuario, co_tipo_documento, nu_documento, dt_emissao, sg_uf, no_cartorio, "
    "nu_termo, nu_folha, nu_livro, nu_termo_novacert, nu_dv_novacert, nu_folha_novacert, nu_livro_novacert) "
    "values ('U4', '93', '', '1995-07-20', 'PR', 'CARTORIO DOIS', '999', '1', 'B', '1234567', '89', '045', '00012')",
};

// Two databases take part: db is the registry under test, filled by SetUp, and base is the path of
// the outside database, which a test creates itself before it opens the form. Answers queued in
// dialogs are used up in the order in which the import asks its questions.
class ImportacaoCadSUSTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first: dir and db, used further down, belong to it.
        ShellTest::SetUp();
        // The modules must be up before dmGeral and dmConexao are touched; if they are not, the
        // assertion leaves SetUp here.
        ASSERT_TRUE(startModules());
        // This user code is what the usu columns of the expected rows show: a row the import wrote
        // ends in 1, a row inserted directly by a test ends in null.
        dmGeral->CodigoUsuario = S("1");
        // The cities expected after an import belong to this state: CURITIBA and MARINGA, under
        // PR, are written, while SAO PAULO, under SP, is queried too and must be absent.
        dmConexao->PrefeituraUF = S("PR");
        // Without this user the import refuses to open an outside database, which is one of the
        // cases of RefusedOpeningsLeaveIniciarDisabled.
        TConfigLocal::SetValue(TfrmImportacaoSUS::ChaveUsuarioBases(), S("MASTER"));
        // Just the path. No file is there until criaBase or criaCidadaos creates it.
        base = QDir(dir->path()).filePath(S("DB_CNS.GDB"));
        // Patient 10 has a name unlike the CadSUS one, so only the link U1 can find him. Patients
        // 11 and 12 have no link and are found by name and mother. PEDRO's cpf 11111111111 differs
        // from the 22222222222 of his CadSUS document, which shows whether his own data were
        // really kept. New patients are numbered from 13, one above the highest code here.
        const char* const nossos[] = {
            "insert into bairros (codi_bairros, nome_bairros) values (1, 'CENTRO')",
            "insert into ruas (codi_ruas, nome_ruas) values (5, 'RUA XV DE NOVEMBRO')",
            "insert into pacientes (codi_pacientes, nome_pacientes, nmae_pacientes, nasc_pacientes, id_usuario) "
            "values (10, 'ANTONIO VELHO', 'JOANA', '1980-01-01', 'U1')",
            "insert into pacientes (codi_pacientes, nome_pacientes, nmae_pacientes, nasc_pacientes) "
            "values (11, 'MARIA D''ÁVILA', 'ANA D''ÁVILA', '1975-02-03')",
            "insert into pacientes (codi_pacientes, nome_pacientes, nmae_pacientes, cpf) values (12, 'PEDRO', 'LUCIA', '11111111111')",
        };
        for (const char* s : nossos) db.execute(S(s));
    }

    // The outside database with the CadSUS and CNES tables and the given rows.
    void criaBase(const QString& arquivo, std::initializer_list<const char*> linhas, bool comTabelas = true)
    {
        // A connection of its own, closed at the end, so that the import later opens the file by
        // itself and finds the rows already written.
        DbConnection c;
        c.create(TestDb::params(arquivo));
        // Without the tables the file is still a valid database: it can be connected to, and the
        // failure comes later, when the import reads from it.
        if (comTabelas)
            for (const char* s : kTabelasCadSUS) c.execute(S(s));
        // The rows go in one statement at a time and in the given order, so a later insert may
        // select from the rows of an earlier one, as the one for the short cards does.
        for (const char* s : linhas) c.execute(S(s));
        c.close();
    }
    // Does the work of criaBase for the full set of citizens. kCidadaos is an array, which cannot
    // be passed as the initializer_list that criaBase takes.
    void criaCidadaos()
    {
        DbConnection c;
        c.create(TestDb::params(base));
        for (const char* s : kTabelasCadSUS) c.execute(S(s));
        // ANTONIO has two addresses: the one of 2023-05-01 wins over the one of 2020-01-01, so he
        // is expected in MARINGA, at RUA XV DE NOVEMBRO. BRUNO has no address row at all, and his
        // race code 99 must end as null.
        for (const char* s : kCidadaos) c.execute(S(s));
        c.close();
    }

    // Opens the form with the period set to January 2024 but does not calculate, so a test can
    // still change a field. Both ends of the period count: PEDRO's form of 2024-01-01 and ZELIA's
    // of 2024-01-31 are in, the one of 2024-02-01 is out.
    std::unique_ptr<TfrmImportacaoSUS> abre(int opcao, const QString& caminho)
    {
        auto w = std::make_unique<TfrmImportacaoSUS>();
        w->show();
        w->cboxImportacao->setCurrentIndex(opcao);
        w->edtCaminho->setText(caminho);
        w->edtDataInicial->setText(S("01/01/2024"));
        w->edtDataFinal->setText(S("31/01/2024"));
        return w;
    }
    // Calculates as well and expects the import button to be enabled, so it suits openings that
    // should succeed. A refused opening has to go through abre.
    std::unique_ptr<TfrmImportacaoSUS> calcula(int opcao)
    {
        auto w = abre(opcao, base);
        w->btnCalcularClick();
        // An EXPECT, because the ASSERT macros of GoogleTest return without a value and do not
        // compile in a function that returns one. The last dialog is printed since it tells why
        // the opening was refused.
        EXPECT_TRUE(w->btnImporta->isEnabled()) << dialogs->lastText().toStdString();
        return w;
    }
    // Turns a result into one string, with rows parted by line breaks and columns by bars, so a
    // whole table is compared at once. The order of rows counts, so a query that may give several
    // rows needs an order by.
    QString tabela(const char* sql)
    {
        QStringList linhas;
        for (const QVariantList& r : db.select(S(sql))) {
            QStringList c;
            // Null and empty text are kept apart: null prints as the word, empty text as nothing.
            // In the cards test "23|" is an empty card and "24|null" a missing one.
            for (const QVariant& v : r) c << (v.isNull() ? S("null") : v.toString());
            linhas << c.join(QLatin1Char('|'));
        }
        return linhas.join(QLatin1Char('\n'));
    }
    // The left joins keep patients without neighbourhood or street in the result. The
    // neighbourhood's code is printed beside its name because the two can disagree: BRUNO shows
    // null and 0, a code with no row behind it. The city code is the six-digit CadSUS code
    // followed by its separate digit, so '410690' and '2' give 4106902.
    QString pacientes()
    {
        return tabela("select p.codi_pacientes, p.nome_pacientes, p.nasc_pacientes, p.npai_pacientes, p.nmae_pacientes, "
                      "p.codi_cidades, p.uf, b.nome_bairros, p.codi_bairros, r.nome_ruas, p.cepe_pacientes, p.nume_pacientes, "
                      "p.comp_pacientes, p.sexo_pacientes, p.frequentaescola, p.ecivil, p.escolar_cod, p.raca, p.id_usuario, "
                      "p.codi_pais from pacientes p left join bairros b on b.codi_bairros = p.codi_bairros "
                      "left join ruas r on r.codi_ruas = p.codi_ruas order by p.codi_pacientes");
    }
    // The document columns are listed apart from pacientes() so that each expected row stays
    // readable. Kinds share columns: the number of an identity card and that of a certificate both
    // go to rgid_pacientes.
    QString documentos()
    {
        return tabela("select codi_pacientes, pis, nsus, cpf, rgid_pacientes, rgidcomp_pacientes, rgid_orgaoemissor, "
                      "rgid_dataemissao, rgid_uefe, cartorio_certidao, dataemissao_certidao, tipo_certidao, certidao, "
                      "folhatermo_cartorio, livro_cartorio from pacientes order by codi_pacientes");
    }
    // One entry per line of the memo, so contains() on the result compares whole lines, leading
    // blanks included, while filter() looks inside them.
    QStringList memo(TfrmImportacaoSUS* w) { return w->memInfo->toPlainText().split(QLatin1Char('\n')); }

    // Path of the outside database that calcula opens. SetUp gives it a value for each test.
    QString base;
};

TEST_F(ImportacaoCadSUSTest, CitizensUpdateLinkedPatientsAskForNameMatchesAndBecomeNewPatients)
{
    // The outside file must exist before calcula, which presses the calculate button on it.
    criaCidadaos();
    auto w = calcula(TfrmImportacaoSUS::opCadSUS);
    EXPECT_EQ(w->edtQtd->text(), S("5"));   // the citizens filled in the period
    // After a calculation the buttons have changed places: import is enabled and calculate is not,
    // until the run ends.
    EXPECT_FALSE(w->btnCalcular->isEnabled());
    dialogs->answer(mbNo);    // MARIA D'ÁVILA: the CadSUS data replace ours
    dialogs->answer(mbYes);   // PEDRO: ours are kept
    w->btnImportaClick();

    // In the order of the citizens' names, the same order in which the two answers above are
    // queued.
    const QStringList perguntas = {S("O paciente MARIA D'ÁVILA já existe no Morvexa. Preservar os dados do Morvexa ?"),
                                   S("O paciente PEDRO já existe no Morvexa. Preservar os dados do Morvexa ?")};
    QStringList feitas;
    // Other dialogs are recorded here too, such as the warning on ZELIA's card and the closing
    // message, so the questions are picked out by their caption.
    for (const TDialogRequest& r : dialogs->shown)
        if (r.caption == S("Escolha")) {
            feitas << r.text;
            EXPECT_EQ(r.buttons, mbYes | mbNo | mbCancel);
            EXPECT_EQ(r.icon, TMsgIcon::Warning);
        }
    EXPECT_EQ(feitas, perguntas);   // ANTONIO, linked by his CadSUS user, is not asked about
    // The card has 14 digits instead of 15. That brings a warning and no refusal: the number is
    // still expected in ZELIA's row.
    EXPECT_TRUE(dialogs->wasShown(S("Paciente ZELIA NOVA com Cartao SUS incorreto 70000000000004")));
    EXPECT_EQ(dialogs->lastText(), S("Importação concluida com sucesso."));
    EXPECT_FALSE(dialogs->wasShown(S("Mostra")));

    // ANTONIO keeps his name and birth date and takes the most recent address; BRUNO has
    // no address; MARIA gets the new street; PEDRO stays as he was; ZELIA comes with her
    // new neighbourhood and the street MARIA's address created.
    EXPECT_EQ(pacientes(),
              S("10|ANTONIO VELHO|1980-01-01|null|JOANA|4115200|null|CENTRO|1|RUA XV DE NOVEMBRO|87000000|100|AP 1|M|N|2|3|1|U1|null\n"
                "11|MARIA D'ÁVILA|1975-02-03|null|ANA D'ÁVILA|4106902|null|CENTRO|1|RUA DAS FLORES|80000003|20||F|N|1|5|3|U2|null\n"
                "12|PEDRO|null|null|LUCIA|null|null|null|null|null|null|null|null|null|null|null|null|null|null|null\n"
                "13|BRUNO SEM ENDERECO|2010-03-04||CARLA|4106902|PR|null|0|null||||M|S|0|null|null|U6|1\n"
                "14|ZELIA NOVA|1995-07-08|PAULO|ROSA|4106902|PR|JARDIM NOVO|2|RUA DAS FLORES|80000004|30|CASA|F|S|0|7|4|U4|1"));
    // kinds 2 and 10; 42 with its complement; 91 with the old term; 93 with the new certificate number
    EXPECT_EQ(documentos(),
              S("10|12345678901|700000000000001|52998224725|1234567|null|SS|2000-05-06|PR|null|null|null|null|null|null\n"
                "11|null|null|null|7654321|12|SP|1999-01-02|SP|null|null|null|null|null|null\n"
                "12|null|null|11111111111|null|null|null|null|null|null|null|null|null|null|null\n"
                "13|null|null|null|||null|null|PR|CARTORIO UM|2010-03-10|91|4567|12|A1\n"
                "14|null|70000000000004|null|||null|null|PR|CARTORIO DOIS|1995-07-20|93|1234567-89|045|00012"));
    // JARDIM NOVO gets 2, the code after the highest. CENTRO stays a single row although the
    // addresses of ANTONIO and MARIA that name it are in different cities: the neighbourhood is
    // found by its name.
    EXPECT_EQ(tabela("select codi_bairros, nome_bairros, usu from bairros order by 1"), S("1|CENTRO|null\n2|JARDIM NOVO|1"));
    // In descending order of code the existing street, code 5, comes first, so the new one took a
    // code below 5. RUA DAS FLORES appears once although both MARIA and ZELIA live there.
    EXPECT_EQ(tabela("select nome_ruas, usu from ruas order by codi_ruas desc"), S("RUA XV DE NOVEMBRO|null\nRUA DAS FLORES|1"));
    // the cities of the municipality's state
    EXPECT_EQ(tabela("select codi_cidades, nome_cidades, sigla_uefe, usu from cidades where codi_cidades in (4106902, 4115200, 3550308) "
                     "order by 1"),
              S("4106902|CURITIBA|PR|1\n4115200|MARINGA|PR|1"));

    // ANTONIO's line does not carry his name: a patient found by the CadSUS user is reported just
    // as skipped and updated. The number before each line is the citizen's place in the run.
    const QStringList m = memo(w.get());
    for (const char* l : {"1 - Saltando pacientes... [Dados Atualizados]", "2 - BRUNO SEM ENDERECO", "3 - MARIA D'ÁVILA",
                          "4 - PEDRO", "  ==> Tamanho do Cartao do SUS incorreto 70000000000004", "5 - ZELIA NOVA"})
        EXPECT_TRUE(m.contains(S(l))) << l << "\n" << m.join(QLatin1Char('\n')).toStdString();
    // The end of the run gives the buttons back as they were before the calculation and lets the
    // form close.
    EXPECT_TRUE(w->btnCalcular->isEnabled());
    EXPECT_FALSE(w->btnImporta->isEnabled());
    EXPECT_TRUE(w->PodeFechar());

    // a second run finds the citizens it wrote by their CadSUS user: only PEDRO, kept, is asked again
    dialogs->clear();
    // A single answer is queued this time, for PEDRO.
    dialogs->answer(mbYes);
    w->btnCalcularClick();
    w->btnImportaClick();
    EXPECT_EQ(dialogs->lastText(), S("Importação concluida com sucesso."));
    feitas.clear();
    for (const TDialogRequest& r : dialogs->shown)
        if (r.caption == S("Escolha")) feitas << r.text;
    // MARIA was given the link U2 in the first run and is now found by it. PEDRO's row was left
    // untouched, link included, so he can still be found only by name and mother.
    EXPECT_EQ(feitas, perguntas.mid(1));
    // The three patients of SetUp plus BRUNO and ZELIA. A second run must not add patients,
    // streets or neighbourhoods again.
    EXPECT_EQ(db.selectValue(S("select count(*) from pacientes")).toInt(), 5);
    EXPECT_EQ(db.selectValue(S("select count(*) from ruas")).toInt(), 2);
    EXPECT_EQ(db.selectValue(S("select count(*) from bairros")).toInt(), 2);
}

TEST_F(ImportacaoCadSUSTest, ShortCardsWarnForTheFirstFiveAndCancelEndsTheRunAtOnce)
{
    // Six citizens get cards of 13 digits plus their own number, 14 in all and one short. The
    // cards are inserted before P and Z exist, so those two have none. In name order the CIDADAO
    // rows come first, then PEDRO, whose question stops the run, then ZULEIDE, who must never be
    // reached.
    criaBase(base, {"insert into tb_ms_municipio values ('410690', '2', 'CURITIBA', 'PR')",
                    "insert into tb_ms_usuario (co_usuario, no_usuario, no_mae, co_municipio_residencia, dt_preenchimento_form) "
                    "select 'C' || r, 'CIDADAO ' || r, 'MAE', '410690', '2024-01-05' from (select 1 r from rdb$database "
                    "union all select 2 from rdb$database union all select 3 from rdb$database union all select 4 from "
                    "rdb$database union all select 5 from rdb$database union all select 6 from rdb$database) t",
                    "insert into tb_ms_usuario_cns_elos select co_usuario, '7000000000000' || substring(co_usuario from 2) "
                    "from tb_ms_usuario",
                    "insert into tb_ms_usuario (co_usuario, no_usuario, no_mae, co_municipio_residencia, dt_preenchimento_form) "
                    "values ('P', 'PEDRO', 'LUCIA', '410690', '2024-01-05')",
                    "insert into tb_ms_usuario (co_usuario, no_usuario, no_mae, co_municipio_residencia, dt_preenchimento_form) "
                    "values ('Z', 'ZULEIDE DEPOIS', 'M', '410690', '2024-01-05')"});
    auto w = calcula(TfrmImportacaoSUS::opCadSUS);
    EXPECT_EQ(w->edtQtd->text(), S("8"));
    // PEDRO's question, unscripted, is answered Cancel
    dialogs->onUnscripted = nullptr;
    w->btnImportaClick();
    // Counted by a part of the text, as each warning names another patient and card.
    int avisos = 0;
    for (const QString& t : dialogs->texts()) avisos += t.contains(S("com Cartao SUS incorreto")) ? 1 : 0;
    // Six cards are short but the sixth brings no dialog, so that a long run is not held up by one
    // warning per citizen.
    EXPECT_EQ(avisos, 5);
    EXPECT_EQ(memo(w.get()).filter(S("==> Tamanho do Cartao do SUS incorreto")).size(), 5);
    // Codes above 12 are the patients this run added. The sixth citizen is there with his short
    // card although no warning was shown for him, and ZULEIDE is missing because the run was
    // cancelled before her.
    EXPECT_EQ(tabela("select nome_pacientes, nsus from pacientes where codi_pacientes > 12 order by 1"),
              S("CIDADAO 1|70000000000001\nCIDADAO 2|70000000000002\nCIDADAO 3|70000000000003\n"
                "CIDADAO 4|70000000000004\nCIDADAO 5|70000000000005\nCIDADAO 6|70000000000006"));
    // Nothing is shown after the cancelled question, neither a closing message nor an error.
    EXPECT_EQ(dialogs->lastText(), S("O paciente PEDRO já existe no Morvexa. Preservar os dados do Morvexa ?"));
    EXPECT_FALSE(dialogs->wasShown(S("Importação concluida com sucesso.")));
    EXPECT_TRUE(w->btnCalcular->isEnabled());
    EXPECT_TRUE(w->PodeFechar());
}

TEST_F(ImportacaoCadSUSTest, AFailureMidCitizenLeavesHimAsHeWasAndStopsTheRun)
{
    criaCidadaos();
    // MARIA's update is refused after her new street was written in the same transaction
    db.execute(S("create exception e_teste_cadsus 'recusado pelo teste'"));
    // Tied to code 11, so ANTONIO's update, which comes earlier in the run, goes through and the
    // failure falls in the middle of it.
    db.execute(S("create trigger tg_teste_cadsus for pacientes before update as begin "
                 "if (old.codi_pacientes = 11) then exception e_teste_cadsus; end"));
    // The whole row is kept, so a change in any column of MARIA would show after the failure.
    const QString antes = tabela("select * from pacientes where codi_pacientes = 11");
    auto w = calcula(TfrmImportacaoSUS::opCadSUS);
    // No is needed here: it makes the import replace MARIA's data and so run the update that the
    // trigger refuses.
    dialogs->answer(mbNo);
    w->btnImportaClick();
    EXPECT_EQ(tabela("select * from pacientes where codi_pacientes = 11"), antes);
    // RUA DAS FLORES must have gone with the rollback; otherwise a street would remain that no
    // patient uses.
    EXPECT_EQ(tabela("select nome_ruas from ruas"), S("RUA XV DE NOVEMBRO"));
    // the citizens before him stay; the run stopped: no PEDRO question, no ZELIA
    EXPECT_EQ(tabela("select codi_pacientes, nome_pacientes from pacientes where codi_pacientes in (10, 13, 14) or "
                     "codi_bairros is not null order by 1"),
              S("10|ANTONIO VELHO\n13|BRUNO SEM ENDERECO"));
    // The clerk gets the stage, the database rule's own words and the
    // citizen; the statement and the engine's text go to the error log.
    const QStringList t = dialogs->texts();
    // Stops the test if no dialog was shown, since last() must not be called on an empty list.
    ASSERT_GE(t.size(), 1);
    const QString fim = t.last();
    // MARIA is number 3 because the run follows the names: ANTONIO, BRUNO, MARIA.
    EXPECT_EQ(fim, S("Atualiza Dados Gerais. Erro no processamento dos dados: \r\nrecusado pelo teste\r\n Paciente: 3 - MARIA D'ÁVILA"));
    for (const QString& m : t) {
        // Looked for without regard to case: Firebird stores an unquoted name in capitals, so
        // e_teste_cadsus comes back from the engine as E_TESTE_CADSUS.
        EXPECT_FALSE(m.contains(S("update pacientes"), Qt::CaseInsensitive)) << m.toStdString();
        EXPECT_FALSE(m.contains(S("E_TESTE_CADSUS"), Qt::CaseInsensitive)) << m.toStdString();
    }
    QFile log(TfrmCustomBase::ArquivoErros());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString registro = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(registro.contains(S("update pacientes set "))) << registro.toStdString();
    EXPECT_TRUE(registro.contains(S("E_TESTE_CADSUS"), Qt::CaseInsensitive)) << registro.toStdString();
    EXPECT_FALSE(dialogs->wasShown(S("O paciente PEDRO")));
    EXPECT_TRUE(w->btnCalcular->isEnabled());
    EXPECT_TRUE(w->PodeFechar());
}

// The trigger writes in an autonomous transaction, so its rows are committed even though the
// insert that fired it then fails on the same code. The test for OUTRA ESTACAO makes this happen
// once: at the retry the row exists and the insert passes. The trigger's own neighbourhood has
// another name and does not set it off again.
TEST_F(ImportacaoCadSUSTest, CodesAnotherWorkstationTookMeanwhileAreRetriedUnderTheNextFree)
{
    criaCidadaos();
    // Writing ZELIA's neighbourhood, another workstation commits a neighbourhood under the
    // code proposed to it and a patient under the code proposed to her.
    db.execute(S("create trigger tg_teste_outra for bairros before insert as begin "
                 "if (new.nome_bairros = 'JARDIM NOVO' and not exists (select 1 from bairros where nome_bairros = 'OUTRA ESTACAO')) then "
                 "in autonomous transaction do begin "
                 "insert into bairros (codi_bairros, nome_bairros) values (new.codi_bairros, 'OUTRA ESTACAO'); "
                 "insert into pacientes (codi_pacientes, nome_pacientes) select max(codi_pacientes) + 1, 'OUTRA ESTACAO' from pacientes; "
                 "end end"));
    auto w = calcula(TfrmImportacaoSUS::opCadSUS);
    dialogs->answer(mbNo);
    dialogs->answer(mbYes);
    w->btnImportaClick();
    EXPECT_EQ(dialogs->lastText(), S("Importação concluida com sucesso."));
    // BRUNO has 13, so ZELIA was proposed 14. The trigger takes the highest code plus one, which
    // is also 14, and she ends with 15.
    EXPECT_TRUE(dialogs->wasShown(S("O código 14 foi usado por outro usuário.\r\nO registro foi gravado com o código 15.")));
    // The neighbourhood was proposed 2, next after CENTRO, and is written as 3. ZELIA's row must
    // point to 3, which the next check reads through the join.
    EXPECT_TRUE(dialogs->wasShown(S("O código 2 foi usado por outro usuário.\r\nO registro foi gravado com o código 3.")));
    EXPECT_EQ(tabela("select p.codi_pacientes, p.nome_pacientes, b.codi_bairros, b.nome_bairros from pacientes p "
                     "left join bairros b on b.codi_bairros = p.codi_bairros where p.codi_pacientes >= 13 order by 1"),
              S("13|BRUNO SEM ENDERECO|null|null\n14|OUTRA ESTACAO|null|null\n15|ZELIA NOVA|3|JARDIM NOVO"));
    // The retry must not write the street again; MARIA's address had already created it.
    EXPECT_EQ(db.selectValue(S("select count(*) from ruas where nome_ruas = 'RUA DAS FLORES'")).toInt(), 1);
}

TEST_F(ImportacaoCadSUSTest, CardsGoOnlyToPatientsWithoutOneAndWithTheSameBirthDate)
{
    // Patient 20 can be found by name only, 21 by link. Patient 22 already has a card and must
    // keep it. Patient 23 has an empty card, which does not count as one, but was born a day apart
    // from the citizen. Of the two named EVA, 24 is linked and 25 is not.
    const char* const nossos[] = {
        "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes) values (20, 'ANA CARTAO', '1990-01-01')",
        "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, id_usuario) values (21, 'BETO', '1970-05-05', 'B1')",
        "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, nsus) values (22, 'CACA', '1980-01-01', '898000000000000')",
        "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, nsus) values (23, 'DUDA', '2000-01-01', '')",
        "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes, id_usuario) values (24, 'EVA', '1960-01-01', 'E1')",
        "insert into pacientes (codi_pacientes, nome_pacientes, nasc_pacientes) values (25, 'EVA', '1961-01-01')",
    };
    for (const char* s : nossos) db.execute(S(s));
    criaBase(base, {
        // two forms of the same name: the most recent one's card is taken
        "insert into tb_ms_usuario (co_usuario, no_usuario, dt_nascimento, dt_preenchimento_form) values ('A1', 'ANA CARTAO', '1990-01-01', '2023-01-01')",
        "insert into tb_ms_usuario (co_usuario, no_usuario, dt_nascimento, dt_preenchimento_form) values ('A2', 'ANA CARTAO', '1990-01-01', '2024-01-01')",
        // linked by the CadSUS user whatever the name
        "insert into tb_ms_usuario (co_usuario, no_usuario, dt_nascimento, dt_preenchimento_form) values ('B1', 'BETO OUTRO NOME', '1970-05-05', '2024-01-01')",
        "insert into tb_ms_usuario (co_usuario, no_usuario, dt_nascimento, dt_preenchimento_form) values ('C1', 'CACA', '1980-01-01', '2024-01-01')",
        "insert into tb_ms_usuario (co_usuario, no_usuario, dt_nascimento, dt_preenchimento_form) values ('D1', 'DUDA', '2000-01-02', '2024-01-01')",
        // the linked patient was born on another day: the first of that name is tried, also another day
        "insert into tb_ms_usuario (co_usuario, no_usuario, dt_nascimento, dt_preenchimento_form) values ('E1', 'EVA', '1961-01-01', '2024-01-01')",
        "insert into tb_ms_usuario_cns_elos values ('A1', '700000000000001')",
        "insert into tb_ms_usuario_cns_elos values ('A2', '700000000000002')",
        "insert into tb_ms_usuario_cns_elos values ('B1', '700000000000003')",
        "insert into tb_ms_usuario_cns_elos values ('C1', '700000000000004')",
        "insert into tb_ms_usuario_cns_elos values ('D1', '700000000000005')",
        "insert into tb_ms_usuario_cns_elos values ('E1', '700000000000006')",
    });
    auto w = calcula(TfrmImportacaoSUS::opCartaoSUS);
    // A1's form is of 2023-01-01, outside the period set in the form, and is counted all the same:
    // this option does not filter by period.
    EXPECT_EQ(w->edtQtd->text(), S("6"));
    w->btnImportaClick();
    EXPECT_EQ(dialogs->lastText(), S("2 Pacientes com Cartão do SUS atualizados."));
    EXPECT_EQ(w->CartoesAtualizados(), 2);
    // ANA gets the card of A2, the form of 2024, not that of A1. Patient 25 has the birth date of
    // citizen E1 and still gets nothing, because the first EVA tried by name is 24, born in 1960.
    EXPECT_EQ(tabela("select codi_pacientes, nsus from pacientes where codi_pacientes >= 20 order by 1"),
              S("20|700000000000002\n21|700000000000003\n22|898000000000000\n23|\n24|null\n25|null"));
    const QStringList m = memo(w.get());
    // The whole memo is compared, so patients left without a new card must not leave a line in it.
    EXPECT_EQ(m, (QStringList{S(" Atualização do Cartão do SUS "), S("20 - ANA CARTAO"), S("21 - BETO")}));
}

TEST_F(ImportacaoCadSUSTest, CnesProfessionalsAreInsertedOrGivenTheirCardNumber)
{
    // ANA has no card number and should receive one. BRUNO, in the next insert, has one that
    // differs from the CNES data and should keep it.
    db.execute(S("insert into funcionarios (cod, nome, ativo) values (1, 'ANA MEDICA', 'S')"));
    db.execute(S("insert into funcionarios (cod, nome, cns, ativo) values (2, 'BRUNO ENFERMEIRO', '700000000000009', 'S')"));
    // another workstation takes the code proposed to CARLA
    db.execute(S("create trigger tg_teste_outra for funcionarios before insert as begin "
                 "if (new.nome = 'CARLA NOVA' and not exists (select 1 from funcionarios where nome = 'OUTRA ESTACAO')) then "
                 "in autonomous transaction do insert into funcionarios (cod, nome) values (new.cod, 'OUTRA ESTACAO'); end"));
    criaBase(base, {"insert into lfces018 values ('JOSE D''ARC', '52998224725', '123', '12345678901', '700000000000001', "
                    "'4133334444', 'P1')",
                    "insert into lfces018 values ('ANA MEDICA', null, null, null, '700000000000002', null, 'P2')",
                    "insert into lfces018 values ('BRUNO ENFERMEIRO', null, null, null, '700000000000003', null, 'P3')",
                    "insert into lfces018 values ('CARLA NOVA', null, null, null, '700000000000004', null, 'P4')"});
    auto w = calcula(TfrmImportacaoSUS::opFuncionariosCNES);
    // The number of professionals read, not of those who will be written.
    EXPECT_EQ(w->edtQtd->text(), S("4"));
    w->btnImportaClick();
    // Counts the inserted ones, JOSE and CARLA. ANA was given a card number but is not part of the
    // 2.
    EXPECT_EQ(dialogs->lastText(), S("2 Servidores importados com sucesso"));
    // JOSE took 3, so CARLA was proposed 4. The trigger gives 4 to another row just before her
    // insert, and she ends with 5.
    EXPECT_TRUE(dialogs->wasShown(S("O código 4 foi usado por outro usuário.\r\nO registro foi gravado com o código 5.")));
    // The date is compared with current_date inside the query, so the expected text does not
    // depend on the day of the run; for rows without a date the comparison gives null. CARLA's
    // missing data are written as empty text, while the rows not inserted by the import keep their
    // nulls.
    EXPECT_EQ(tabela("select cod, nome, cpf, cpro, pispasep, cns, fone, matricula, ativo, data = current_date, usu "
                     "from funcionarios order by cod"),
              S("1|ANA MEDICA|null|null|null|700000000000002|null|null|S|null|null\n"
                "2|BRUNO ENFERMEIRO|null|null|null|700000000000009|null|null|S|null|null\n"
                "3|JOSE D'ARC|52998224725|123|12345678901|700000000000001|4133334444|P1|S|true|1\n"
                "4|OUTRA ESTACAO|null|null|null|null|null|null|S|null|null\n"
                "5|CARLA NOVA||||700000000000004||P4|S|true|1"));
    // The numbers count inserted professionals, which is why CARLA is 2 although four rows were
    // read. ANA's new card number leaves no line.
    EXPECT_EQ(memo(w.get()), (QStringList{S("Tabela LFCES018 com 4 cadastros"), S(" ------------------------------- "),
                                          S("  1 - JOSE D'ARC"), S("  2 - CARLA NOVA"), S(" ------------------------------- ")}));
}

TEST_F(ImportacaoCadSUSTest, RefusedOpeningsLeaveIniciarDisabled)
{
    criaBase(base, {});
    // a database Firebird 3 cannot open: an older on-disk structure in its header
    const QString antiga = QDir(dir->path()).filePath(S("ANTIGA.GDB"));
    // A copy of a real database, so that apart from the two bytes changed below the file is well
    // formed and is refused for its format alone.
    ASSERT_TRUE(QFile::copy(base, antiga));
    {
        // The file object lives in its own block: leaving it closes the file, so the bytes are on
        // disk before the import tries to open it.
        QFile f(antiga);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(18));
        const char ods11[] = {0x0B, char(0x80)};
        ASSERT_EQ(f.write(ods11, 2), 2);
    }
    const QString texto = QDir(dir->path()).filePath(S("texto.gdb"));
    {
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Plain text under a database's extension: the file exists, so the check of the path
        // passes and the refusal has to come from opening it.
        f.write(QByteArray(8192, 'x'));
    }
    const QString semTabelas = QDir(dir->path()).filePath(S("VAZIA.GDB"));
    criaBase(semTabelas, {}, false);

    // One refused opening: the option and path given to abre, the initial date that replaces the
    // default one, whether the login is taken away, and how the message must begin.
    struct Caso {
        int opcao;
        QString caminho;
        const char* data;
        bool semLogin;
        const char* mensagem;   // beginning of the message shown
    };
    const QString inexistente = QDir(dir->path()).filePath(S("nao_existe.gdb"));
    // The cases fail at successive stages: the date, the path, the login, the file's format and at
    // last the missing tables. 31/02/2024 is well written but is no day of the calendar.
    const Caso casos[] = {
        {TfrmImportacaoSUS::opCadSUS, base, "31/02/2024", false, "Data inicial inválida"},
        {TfrmImportacaoSUS::opCadSUS, inexistente, "01/01/2024", false, "Caminho do arquivo incorreto"},
        {TfrmImportacaoSUS::opFuncionariosCNES, S(""), "01/01/2024", false, "Indique a base de dados"},
        {TfrmImportacaoSUS::opCartaoSUS, base, "01/01/2024", true, "O usuário das bases de dados do SUS não está configurado"},
        {TfrmImportacaoSUS::opCadSUS, antiga, "01/01/2024", false, "A base de dados "},
        {TfrmImportacaoSUS::opCartaoSUS, antiga, "01/01/2024", false, "A base de dados "},
        {TfrmImportacaoSUS::opFuncionariosCNES, texto, "01/01/2024", false, "A base de dados "},
        {TfrmImportacaoSUS::opFuncionariosCNES, semTabelas, "01/01/2024", false, "Erro na abertura do banco de dados: \r\n"},
        {TfrmImportacaoSUS::opCadSUS, semTabelas, "01/01/2024", false, "Erro na abertura do banco de dados: \r\n"},
    };
    for (const Caso& c : casos) {
        // Set in each round, so the case without login does not spill over into the next ones. The
        // last case sets MASTER, which the checks after the loop rely on.
        TConfigLocal::SetValue(TfrmImportacaoSUS::ChaveUsuarioBases(), c.semLogin ? QString() : S("MASTER"));
        auto w = abre(c.opcao, c.caminho);
        w->edtDataInicial->setText(S(c.data));
        // Cleared so that a case without any message cannot pass on the text left by the one
        // before.
        dialogs->clear();
        w->btnCalcularClick();
        // Just the beginning is compared, because in several cases the message goes on with
        // details of the particular failure.
        EXPECT_TRUE(dialogs->lastText().startsWith(S(c.mensagem)))
            << c.caminho.toStdString() << ": " << dialogs->lastText().toStdString();
        // After a refusal the form must be ready for another try: nothing to import, and the
        // calculate button still enabled.
        EXPECT_FALSE(w->btnImporta->isEnabled()) << c.caminho.toStdString();
        EXPECT_TRUE(w->btnCalcular->isEnabled()) << c.caminho.toStdString();
    }
    // the older format names the way out
    auto w = abre(TfrmImportacaoSUS::opCadSUS, antiga);
    w->btnCalcularClick();
    EXPECT_TRUE(dialogs->lastText().contains(S("Restaure-a com o gbak do Firebird 3 antes de importar."))) << dialogs->lastText().toStdString();
    // a network path is not looked for here: its server is asked for it
    w = abre(TfrmImportacaoSUS::opCadSUS, S(R"(\\127.0.0.1\dados\DB_CNS.GDB)"));
    dialogs->clear();
    // Here the error is expected to come out of the click itself as an exception. The missing
    // local file above is instead stopped beforehand, with a message about its path.
    EXPECT_THROW(w->btnCalcularClick(), DbError);
    EXPECT_FALSE(dialogs->wasShown(S("Caminho do arquivo incorreto")));
    EXPECT_FALSE(w->btnImporta->isEnabled());
}

// A plain TEST without the fixture: ColunasDocumento and RacaCadSUS are called on the class
// itself, so no form or database is needed.
TEST(ImportacaoCadSUSDocumentos, DocumentKindsFillTheirColumns)
{
    // Each field gets a text of its own, so the expected strings show which field went into which
    // column.
    TfrmImportacaoSUS::TDocumentoCadSUS d;
    d.numero = S("N");
    d.complemento = S("C");
    d.orgaoEmissor = S("O");
    d.uf = S("PR");
    d.zona = S("Z");
    d.secao = S("S");
    d.cartorio = S("CART");
    d.termo = S("T");
    d.folha = S("F");
    d.livro = S("L");
    d.emissao = QDate(2001, 2, 3);
    // Writes the columns as NAME=value in the order returned, so that order is part of what is
    // compared. Null is spelled out to tell it from empty text.
    auto texto = [](const QVector<QPair<QString, QVariant>>& c) {
        QStringList r;
        for (const auto& p : c) r << p.first + QLatin1Char('=') + (p.second.isNull() ? S("null") : p.second.toString());
        return r.join(QLatin1Char(' '));
    };
    struct Caso {
        const char* tipo;
        const char* termoNovo;
        const char* colunas;
    };
    // A leading zero does not change the kind: "2" and "02" both fill CPF. Kind 11 and an empty
    // kind fill nothing. For a certificate the new term decides: 92 without one takes T, F and L,
    // while 93 with term 77 and digit 9 gives 77-9 and the new sheet and book, F2 and L2.
    const Caso casos[] = {
        {"2", "", "CPF=N"},
        {"02", "", "CPF=N"},
        {"3", "", "RGID_DATAEMISSAO=2001-02-03 TITULO_NUMERO=N ZONA_TITULO=Z SECAO_TITULO=S RGIDCOMP_PACIENTES=C RGID_UEFE=PR"},
        {"4", "", "RGID_DATAEMISSAO=2001-02-03 RGID_UEFE=PR"},
        {"10", "", "RGID_ORGAOEMISSOR=O RGID_DATAEMISSAO=2001-02-03 RGID_PACIENTES=N RGID_UEFE=PR"},
        {"41", "", "RGID_ORGAOEMISSOR=O RGID_DATAEMISSAO=2001-02-03 RGID_PACIENTES=N RGID_UEFE=PR"},
        {"81", "", "RGID_ORGAOEMISSOR=O RGID_DATAEMISSAO=2001-02-03 RGID_PACIENTES=N RGID_UEFE=PR RGIDCOMP_PACIENTES=C"},
        {"92", "", "CARTORIO_CERTIDAO=CART DATAEMISSAO_CERTIDAO=2001-02-03 RGID_PACIENTES=N RGIDCOMP_PACIENTES=C RGID_UEFE=PR "
                   "TIPO_CERTIDAO=92 CERTIDAO=T FOLHATERMO_CARTORIO=F LIVRO_CARTORIO=L"},
        {"93", "77", "CARTORIO_CERTIDAO=CART DATAEMISSAO_CERTIDAO=2001-02-03 RGID_PACIENTES=N RGIDCOMP_PACIENTES=C RGID_UEFE=PR "
                     "TIPO_CERTIDAO=93 CERTIDAO=77-9 FOLHATERMO_CARTORIO=F2 LIVRO_CARTORIO=L2"},
        {"11", "", ""},
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        d.tipo = S(c.tipo);
        d.termoNovo = S(c.termoNovo);
        // The new digit, sheet and book are set in every case, also where the new term is empty,
        // so the cases prove that they are ignored without that term.
        d.dvNovo = S("9");
        d.folhaNovo = S("F2");
        d.livroNovo = S("L2");
        EXPECT_EQ(texto(TfrmImportacaoSUS::ColunasDocumento(d)), S(c.colunas)) << c.tipo;
    }
    // without any term the certificate columns stay out
    d.tipo = S("91");
    // Both terms have to be empty for this. The sheets and books stay filled, and still neither
    // they nor CERTIDAO may appear.
    d.termo.clear();
    d.termoNovo.clear();
    // A missing issue date does not drop its column: DATAEMISSAO_CERTIDAO is still returned, with
    // null, so an update would clear the old date.
    d.emissao = QVariant();
    EXPECT_EQ(texto(TfrmImportacaoSUS::ColunasDocumento(d)),
              S("CARTORIO_CERTIDAO=CART DATAEMISSAO_CERTIDAO=null RGID_PACIENTES=N RGIDCOMP_PACIENTES=C RGID_UEFE=PR TIPO_CERTIDAO=91"));
    // Races 1 to 5 are the accepted ones. "3 " stands for a one-digit code padded by a char(2)
    // column, and must come out as 3.
    for (const char* r : {"1", "5", "3 "}) EXPECT_EQ(TfrmImportacaoSUS::RacaCadSUS(S(r)).toString(), S(r).trimmed()) << r;
    // Anything outside 1 to 5 becomes null, like the 99 of BRUNO in the citizens' test.
    for (const char* r : {"0", "6", "99", "", "X"}) EXPECT_TRUE(TfrmImportacaoSUS::RacaCadSUS(S(r)).isNull()) << r;
}

}  // namespace

// A professional the database refuses: the clerk reads the system's words (a
// named exception's own), the statement and the engine's text go to the
// error log, and the run stops.
TEST_F(ImportacaoCadSUSTest, ARefusedCnesProfessionalTellsTheSystemsWordsAndLogsTheStatement)
{
    db.execute(S("create exception e_teste_cnes 'profissional recusado pelo teste'"));
    // Refuses each insert into funcionarios, so the single professional of the base is enough to
    // reach the failure.
    db.execute(S("create trigger tg_teste_cnes for funcionarios before insert as begin exception e_teste_cnes; end"));
    criaBase(base, {"insert into lfces018 values ('JOSE D''ARC', null, null, null, '700000000000001', null, 'P1')"});
    auto w = calcula(TfrmImportacaoSUS::opFuncionariosCNES);
    dialogs->answerOk();
    w->btnImportaClick();
    // Compared in full: the text of the exception follows the fixed wording, and nothing of the
    // engine's own may be added.
    EXPECT_EQ(dialogs->lastText(), S("Ocorreu uma falha ao executar o comando.\r\n\r\nMensagem: profissional recusado pelo teste"));
    for (const QString& m : dialogs->texts()) {
        EXPECT_FALSE(m.contains(S("insert into"), Qt::CaseInsensitive)) << m.toStdString();
        EXPECT_FALSE(m.contains(S("E_TESTE_CNES"), Qt::CaseInsensitive)) << m.toStdString();
    }
    // SetUp adds no professionals, so 0 means that the refused one left nothing behind.
    EXPECT_EQ(tabela("select count(*) from funcionarios"), S("0"));
    QFile log(TfrmCustomBase::ArquivoErros());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString registro = QString::fromUtf8(log.readAll());
    // The search respects case: the logged statement has the table's name in capitals, exactly as
    // the import wrote it.
    EXPECT_TRUE(registro.contains(S("insert into FUNCIONARIOS"))) << registro.toStdString();
    EXPECT_TRUE(registro.contains(S("E_TESTE_CNES"), Qt::CaseInsensitive)) << registro.toStdString();
}
