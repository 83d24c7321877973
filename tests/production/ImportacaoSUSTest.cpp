// The SIGTAP folder import of "Importação de dados SUS" over a small folder
// of dBASE tables written here: procedures of two competences, their
// occupations, diagnoses, register types, services and classifications, and
// the tables, the change log and the backup checked after the run.
#include "TestDb.h"

#include "ClassRegistry.h"
#include "DbfEscritor.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UImportacaoSUS.h"
#include "UPrincipal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

namespace {

// Source literals are UTF-8, so accents survive into QString; comparing with a plain Latin-1
// conversion would break texts such as "MÉDICA".
QString S(const char* t) { return QString::fromUtf8(t); }
// Gives the Windows-1252 bytes that go into the dBASE fields, one byte per accented letter, so
// "MÉDICA" takes six bytes of a field's width and not seven.
QByteArray B(const char* t) { return TFuncaoGeral::Windows1252(QString::fromUtf8(t)); }

// PA_ID and PA_DV together make the ten-digit code of PROCEDNOVO: "030101006" and "4" become
// 0301010064. The column order here fixes the order of the values in kLinhasPa, and a test below
// changes PA_CMP by its index 11, so a new column belongs at the end or that index must move too.
const QVector<DbfCampoTeste> kPa = {{"PA_ID", 'C', 9},     {"PA_DV", 'C', 1},      {"PA_DC", 'C', 60},
                                    {"PA_CTF", 'C', 2},    {"PA_IDADEMN", 'N', 4}, {"PA_IDADEMX", 'N', 4},
                                    {"PA_SEXO", 'C', 1},   {"PA_IDEBPA", 'C', 1},  {"PA_TOTAL", 'N', 12, 2},
                                    {"PA_EXIGCBO", 'C', 1}, {"PA_CPX", 'C', 1},    {"PA_CMP", 'C', 6}};

// id, dv, description, financing, min and max age, sex, age check, value, CBO required, complexity, competence
const QVector<QVector<QByteArray>> kLinhasPa = {
    {"030101006", "4", B("CONSULTA MÉDICA D'ÁGUA"), "01", "0", "130", "I", "S", "10.00", "S", "1", "202011"},
    {"010101001", "0", "ATIVIDADE EDUCATIVA", "01", "0", "999", "I", "N", "0.00", "N", "1", "202011"},
    {"020202002", "0", "EXAME X", "06", "1", "99", "F", "S", "5.50", "N", "2", "202011"},
    {"040404004", "0", "NOVO PROCEDIMENTO", "06", "18", "60", "M", "S", "123.45", "S", "2", "202011"},
    {"050505005", "0", "SEM FINANCIAMENTO", "", "0", "999", "I", "N", "0.00", "N", "0", "202011"},
    {"070707007", "0", "SEM TABELA", "09", "0", "999", "I", "N", "1.00", "N", "7", "202011"},
    {"030101006", "4", "CONSULTA DA TABELA ANTIGA", "01", "0", "999", "I", "N", "2.00", "N", "1", "201901"},
    {"060606006", "0", "SO NA ANTIGA", "01", "0", "999", "I", "N", "2.00", "N", "1", "201901"},
};

// Fixture that pairs the rows seeded in the database with the rows written to the folder, so that
// one run meets the different outcomes: changed, equal, reactivated, new and absent. The expected
// texts in the tests are derived from both sides; changing a seed or a table row here shifts
// counts, log lines and listings in several tests.
class ImportacaoSUSTest : public ShellTest {
protected:
    // A fatal assertion here keeps the test body from running, so the tests can rely on a started
    // database, the seed rows and a written folder.
    void SetUp() override
    {
        ShellTest::SetUp();
        // dmGeral is dereferenced on the next line, so the modules have to be up first.
        ASSERT_TRUE(startModules());
        dmGeral->CodigoUsuario = S("1");
        dados = QDir(dir->path()).filePath(S("dados"));
        // The change log and the backup are looked for below this folder. It is set before a
        // window exists, and neither BPA nor Exp is created here, which lets a test decide which
        // of them is there.
        TConfigLocal::SetValue(S("pasta_dados"), dados);
        pasta = QDir(dir->path()).filePath(S("sigtap"));
        // 0301010064 differs from the file in its name and carries abrev and pacto, which must
        // survive the update. 0101010010 equals its file row, 0202020020 equals it but is
        // inactive, and 09... and 08... are absent from the file, the latter inactive already.
        // Three of the five are active, which is the "Antes da Atualização.: 3" of the memo.
        const char* const sql[] = {
            "insert into procednovo (codigo, nome, tpfinanc, complex, idade_min, idade_max, valida_idade, sexo, valor, "
            "exige_cbo, ativo, abrev, pacto) values ('0301010064', 'CONSULTA ANTIGA', 'AB - ATENCAO BASICA', "
            "'AB - ATENCAO BASICA', 0, 130, 'S', 'I', 10, 'S', 'S', 'CONS', 'S')",
            "insert into procednovo (codigo, nome, tpfinanc, complex, idade_min, idade_max, valida_idade, sexo, valor, "
            "exige_cbo, ativo) values ('0101010010', 'ATIVIDADE EDUCATIVA', 'AB - ATENCAO BASICA', 'AB - ATENCAO BASICA', "
            "0, 999, 'N', 'I', 0, 'N', 'S')",
            "insert into procednovo (codigo, nome, tpfinanc, complex, idade_min, idade_max, valida_idade, sexo, valor, "
            "exige_cbo, ativo) values ('0202020020', 'EXAME X', 'MAC - MEDIA E ALTA COMPLEXIDADE', 'MC - MEDIA COMPLEXIDADE', "
            "1, 99, 'S', 'F', 5.5, 'N', 'N')",
            "insert into procednovo (codigo, nome, ativo) values ('0909090090', 'PROCED EXTINTO', 'S')",
            "insert into procednovo (codigo, nome, ativo) values ('0808080080', 'JA INATIVO', 'N')",
            "insert into procedregistro (procednovo, registro, inic_valid) values ('0301010064', '01', '2019-01-01')",
            "insert into procednovo_cbo (cod_cbo, proced_cod, ativo) values ('999999', '0909090090', 'S')",
            "insert into procednovo_cid (cod_cid, proced_cod, ativo) values ('Z00', '0909090090', 'S')",
            "insert into cbo (codigo, descricao, medico, agente, odonto, distrib, ativo, importado_sia) "
            "values ('225125', 'MEDICO CLINICO', 1, 'N', 'N', 'S', 'S', 'N')",
            "insert into cid10 (cod, descr, tipo) values ('A00', 'COLERA ANTIGA', 'X')",
            "insert into servico (id, descricao, ativo) values ('100', 'SERV A', 'S')",
            "insert into servico (id, descricao, ativo) values ('999', 'SERV VELHO', 'S')",
            "insert into servico_classificacao (id_servico, id_classificacao, descricao, ativo) values ('100', '001', 'CLASS A', 'F')",
        };
        for (const char* s : sql) db.execute(S(s));
        escrevePasta();
    }

    // Rewrites the seven tables in full, so a test that removed or altered one can call it again
    // to get the starting folder back. One name is in upper case and the others in lower case, so
    // the import has to find its files whatever the case, also on a case-sensitive file system.
    void escrevePasta()
    {
        QDir().mkpath(pasta);
        auto arq = [this](const char* nome) { return QDir(pasta).filePath(QString::fromLatin1(nome)); };
        ASSERT_TRUE(dbfGrava(arq("s_pa.dbf"), kPa, kLinhasPa));
        // The last argument marks deleted records, here the 777777 row. 999999999 has no row in
        // s_pa, so its occupation is dropped. 060606006 is in s_pa under 201901 only: its
        // occupation 251510 reaches CBO, but no relation is made because the procedure is not in
        // PROCEDNOVO.
        ASSERT_TRUE(dbfGrava(arq("S_PACBO.DBF"), {{"PACBO_PA", 'C', 9}, {"PACBO_CBO", 'C', 6}, {"PACBO_CMP", 'C', 6}},
                             {{"030101006", "225125", "202011"},
                              {"030101006", "322205", "202011"},
                              {"040404004", "322205", "202011"},
                              {"040404004", "515105", "201901"},
                              {"999999999", "223505", "202011"},
                              {"060606006", "251510", "202011"},
                              {"040404004", "777777", "202011"}},
                             {false, false, false, false, false, false, true}));
        // The third row belongs to 201901 and must give no relation, which is why 0301010064 ends
        // with A00 alone although B01 is listed for it too.
        ASSERT_TRUE(dbfGrava(arq("s_pacid.dbf"), {{"PACID_PA", 'C', 9}, {"PACID_CID", 'C', 4}, {"PACID_CMP", 'C', 6}},
                             {{"040404004", "B01", "202011"}, {"030101006", "A00", "202011"}, {"030101006", "B01", "201901"}}));
        // The descriptions repeat the code in front, which the import has to cut off; "SEMESPACO"
        // has no space to cut at. Restriction 1 ends as M, 3 as F and 5 as null. A00 exists in the
        // database already, with another text.
        ASSERT_TRUE(dbfGrava(arq("s_cid.dbf"), {{"CD_COD", 'C', 4}, {"CD_DESCR", 'C', 100}, {"RESTRSEXO", 'C', 1}},
                             {{"N40", B("N40 Hiperplasia da próstata"), "1"},
                              {"A00", "A00 Colera nova", "5"},
                              {"O80", B("O80 Parto único espontâneo"), "3"},
                              {"B01", "B01 Varicela com pneumonia", "5"},
                              {"Z99", "SEMESPACO", ""}}));
        // Table 05 holds services and 06 classifications, whose item joins both codes: "120002" is
        // service 120, classification 002. The 07 row must leave no trace in either table.
        ASSERT_TRUE(dbfGrava(arq("s_cdn.dbf"), {{"CDN_TB", 'C', 2}, {"CDN_IT", 'C', 6}, {"CDN_DSCR", 'C', 60}},
                             {{"05", "100", "SERV A NOVA DESCRICAO"},
                              {"05", "120", "SERV NOVO"},
                              {"06", "100001", "CLASS A"},
                              {"06", "120002", "CLASS NOVA"},
                              {"07", "123", "OUTRA LISTA"}}));
        // The 201901 row is expected in the result, unlike in the other relations, because this
        // one is stored with its own competence. The 999999999 row is dropped, so four rows give
        // three.
        ASSERT_TRUE(dbfGrava(arq("s_pasrv.dbf"),
                             {{"PASRV_CMP", 'C', 6}, {"PASRV_PA", 'C', 9}, {"PASRV_SRV", 'C', 3}, {"PASRV_CSF", 'C', 3}},
                             {{"202011", "030101006", "100", "001"},
                              {"201901", "030101006", "100", "001"},
                              {"202011", "040404004", "120", "002"},
                              {"202011", "999999999", "100", "001"}}));
        // PA_TPREG packs two-digit codes: "0102" gives 01 and 02, "010" gives 01 and a leftover
        // digit that is ignored. The 201901 row and the procedure unknown to PROCEDNOVO give none,
        // so three rows are stored.
        ASSERT_TRUE(dbfGrava(arq("s_proced.dbf"),
                             {{"PA_ID", 'C', 9}, {"PA_DV", 'C', 1}, {"PA_TPREG", 'C', 20}, {"PA_CMP", 'C', 6}},
                             {{"030101006", "4", "0102", "202011"},
                              {"040404004", "0", "010", "202011"},
                              {"010101001", "0", "01", "201901"},
                              {"999999999", "9", "01", "202011"}}));
    }

    // Returns a visible window with the BPA option and the folder set, ready for btnCalcularClick.
    // The caller owns it. It is shown because one test checks that it stays visible after a
    // refused close.
    std::unique_ptr<TfrmImportacaoSUS> abre()
    {
        auto w = std::make_unique<TfrmImportacaoSUS>();
        w->show();
        w->cboxImportacao->setCurrentIndex(TfrmImportacaoSUS::opBPAMagnetico);
        w->edtCaminho->setText(pasta);
        return w;
    }
    // Memo lines without the time in front.
    static QStringList memo(TfrmImportacaoSUS* w)
    {
        // Removes just a leading hh:mm:ss: "10:20:30 - CID Incluidos.: 4" becomes " - CID
        // Incluidos.: 4", with the blank before the dash kept. Lines without a time pass
        // unchanged.
        static const QRegularExpression hora(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d"));
        QStringList r;
        for (QString l : w->memInfo->toPlainText().split(QLatin1Char('\n'))) r << l.remove(hora);
        return r;
    }
    // Turns a result into one text, columns joined by "|" and rows by line feeds, with null
    // spelled out so that it differs from an empty value. The row order is that of the query, so a
    // query that can return several rows needs an "order by" to compare reliably.
    QString tabela(const char* sql)
    {
        QStringList linhas;
        for (const QVariantList& r : db.select(S(sql))) {
            QStringList c;
            for (const QVariant& v : r) c << (v.isNull() ? S("null") : v.toString());
            linhas << c.join(QLatin1Char('|'));
        }
        return linhas.join(QLatin1Char('\n'));
    }
    // Serves both as the expected listing and as a before-and-after snapshot. The cast fixes the
    // value's text at two decimals, so 5.5 reads 5.50 and does not depend on how a number is
    // printed.
    QString procedimentos()
    {
        return tabela("select codigo, nome, tpfinanc, complex, idade_min, idade_max, valida_idade, sexo, "
                      "cast(valor as varchar(20)), exige_cbo, ativo, pacto, abrev from procednovo order by codigo");
    }
    // Reads raw bytes without text mode, so the line ends and the encoding are compared exactly. A
    // file that cannot be opened gives an empty array, which then fails the comparison.
    static QByteArray lido(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString dados, pasta;
};

// Runs Calcular and Iniciar on the full folder, checks each table, the memo, the log and the
// backup, then repeats the run. The handlers are called directly, so the button states are checked
// separately: Calcular has to enable Iniciar first.
TEST_F(ImportacaoSUSTest, FolderImportFillsTheTablesWritesTheLogAndASecondRunAddsNoRelation)
{
    auto w = abre();
    EXPECT_TRUE(w->chkProcedimentos->isChecked());
    EXPECT_TRUE(w->chkCruzamentoCBO->isChecked());
    EXPECT_FALSE(w->chkCruzamentoCID->isChecked());
    // The diagnosis step is off by default; without this tick the CID tables, memo lines and log
    // sections expected below would be missing.
    w->chkCruzamentoCID->setChecked(true);
    w->btnCalcularClick();
    // Stops here if Calcular refused the folder and prints its dialog, since the checks after it
    // would only fail in turn.
    ASSERT_TRUE(w->btnImporta->isEnabled()) << dialogs->lastText().toStdString();
    EXPECT_FALSE(w->btnCalcular->isEnabled());
    EXPECT_EQ(w->Competencia(), S("202011"));
    // Six of the eight rows are of 202011 and SEM FINANCIAMENTO has a blank code, which leaves 5.
    EXPECT_EQ(w->edtQtd->text(), S("5"));   // the rows of 202011 with a financing code
    w->btnImportaClick();
    EXPECT_EQ(dialogs->lastText(), S("Processo concluido"));
    EXPECT_EQ(w->edtQtd->text(), S("0"));
    EXPECT_TRUE(w->btnCalcular->isEnabled());
    EXPECT_FALSE(w->btnImporta->isEnabled());

    // changed, unchanged, reactivated, new, absent and already inactive procedures; the old competence ignored
    EXPECT_EQ(procedimentos(),
              S("0101010010|ATIVIDADE EDUCATIVA|AB - ATENCAO BASICA|AB - ATENCAO BASICA|0|999|N|I|0.00|N|S|null|null\n"
                "0202020020|EXAME X|MAC - MEDIA E ALTA COMPLEXIDADE|MC - MEDIA COMPLEXIDADE|1|99|S|F|5.50|N|S|null|null\n"
                "0301010064|CONSULTA MÉDICA D'ÁGUA|AB - ATENCAO BASICA|AB - ATENCAO BASICA|0|130|S|I|10.00|S|S|S|CONS\n"
                "0404040040|NOVO PROCEDIMENTO|MAC - MEDIA E ALTA COMPLEXIDADE|MC - MEDIA COMPLEXIDADE|18|60|S|M|123.45|S|S|N|null\n"
                "0707070070|SEM TABELA|||0|999|N|I|1.00|N|S|N|null\n"
                "0808080080|JA INATIVO|null|null|null|null|null|null|null|null|N|null|null\n"
                "0909090090|PROCED EXTINTO|null|null|null|null|null|null|null|null|N|null|null"));
    // The table s_pa carries no such number, so an inserted procedure must get one on the database
    // side of the import.
    EXPECT_EQ(tabela("select id_procednovo is not null from procednovo where codigo = '0404040040'"), S("true"));
    // four characters give two register types, three give one; procedures out of PROCEDNOVO none
    EXPECT_EQ(tabela("select procednovo, registro, inic_valid = current_date from procedregistro order by 1, 2"),
              S("0301010064|01|true\n0301010064|02|true\n0404040040|01|true"));
    // occupations of the competence whose procedure is in s_pa (of any competence); a deleted record is no row
    EXPECT_EQ(tabela("select codigo, descricao, medico, agente, odonto, distrib, ativo, importado_sia from cbo "
                     "where importado_sia = 'S' or codigo in ('515105', '223505', '777777') order by codigo"),
              S("225125|MEDICO CLINICO|1|N|N|S|S|S\n"
                "251510| CBO-251510|0|N|N|N|S|S\n"
                "322205| CBO-322205|0|N|N|N|S|S"));
    // The seeded pair 0909090090 and 999999 is gone: with the box ticked the relation is replaced
    // by the folder's content, not added to.
    EXPECT_EQ(tabela("select proced_cod, cod_cbo, ativo from procednovo_cbo order by 1, 2"),
              S("0301010064|225125|S\n0301010064|322205|S\n0404040040|322205|S"));
    // A diagnosis already in the table keeps its text and type, so A00 stays "COLERA ANTIGA". The
    // other four are inserted in upper case without the leading code, which matches "CID
    // Incluidos.: 4".
    EXPECT_EQ(tabela("select cod, descr, tipo, sexo_obrigatorio from cid10 where cod in ('A00', 'B01', 'N40', 'O80', 'Z99') order by cod"),
              S("A00|COLERA ANTIGA|X|null\n"
                "B01|VARICELA COM PNEUMONIA|I|null\n"
                "N40|HIPERPLASIA DA PRÓSTATA|I|M\n"
                "O80|PARTO ÚNICO ESPONTÂNEO|I|F\n"
                "Z99|SEMESPACO|I|null"));
    // The seeded Z00 pair has been replaced as well, and cod_procedimento stays null in the new
    // rows.
    EXPECT_EQ(tabela("select cod_procedimento, proced_cod, cod_cid, ativo from procednovo_cid order by 2, 3"),
              S("null|0301010064|A00|S\nnull|0404040040|B01|S"));
    // Service 100 keeps its old description although s_cdn brings a new one. Service 999 is absent
    // from table 05 and is switched to F instead of being deleted.
    EXPECT_EQ(tabela("select id, descricao, ativo from servico order by id"),
              S("100|SERV A|S\n120|SERV NOVO|S\n999|SERV VELHO|F"));
    // Classification 001 started as F and is in table 06, so it becomes active again.
    EXPECT_EQ(tabela("select id_servico, id_classificacao, descricao, ativo from servico_classificacao order by 1, 2"),
              S("100|001|CLASS A|S\n120|002|CLASS NOVA|S"));
    EXPECT_EQ(tabela("select competencia, id_procednovo, id_servico, id_classificacao from procednovo_serv_clas order by 2, 1"),
              S("201901|0301010064|100|001\n202011|0301010064|100|001\n202011|0404040040|120|002"));

    const QStringList m = memo(w.get());
    // Changed are 0301010064 by its name and 0202020020 by its reactivation; included are
    // 0404040040 and 0707070070. Excluded counts 0909090090 and also 0808080080, which was
    // inactive before the run.
    for (const char* l : {" - Consultando Procedimentos ... 5", " - Antes da Atualização.: 3", " - Procedimentos Alterados.: 2",
                          " - Procedimentos Incluidos.: 2", " - Procedimentos Excluidos.: 2", " - CBO Incluidos/Atualizados.: 3",
                          " - Consultando CBO x Procedimentos ... 3", " - CID Incluidos.: 4",
                          " - Consultando CID x Procedimentos ... 2", " - Proced. X Registro Incluidos: 3",
                          " - Serviços Alterados: 1", " - Serviços Incluidos: 1", " - Classificações Alteradas: 1",
                          " - Classificações Incluidas: 1",
                          " - Consultando  Relação Procedimento X Serviço X Classificações ... 3",
                          " - Rel. Procedimento X Serviço X Classificações Incluidas: 3", " - Atualização concluida"})
        EXPECT_TRUE(m.contains(S(l))) << l << "\n" << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m.value(0), S("As modificações ficarão registradas no arquivo abaixo."));

    // the change log, Windows-1252 with CR LF, beside no Exp folder: in BPA
    const QString log = QDir(dados).filePath(S("BPA/BPA Proced202011.txt"));
    EXPECT_EQ(w->ArquivoLog(), log);
    const QString hoje = TFuncaoGeral::DataHoraServidor().date().toString(S("dd/MM/yyyy"));
    // The "Alt" and "Inc" lines follow the row order of s_pa, hence 0301010064 before 0202020020,
    // while the later sections are sorted by code. An unchanged procedure such as 0101010010 has
    // no line, and A00 appears in the relation section but not among the included diagnoses.
    const QStringList linhasLog = {
        S("Procedimentos Atualizados em ") + hoje,
        S("---------------------------------------"),
        S("Alt 0301010064 - CONSULTA MÉDICA D'ÁGUA"),
        S("Alt 0202020020 - EXAME X"),
        S("Inc 0404040040 - NOVO PROCEDIMENTO"),
        S("Inc 0707070070 - SEM TABELA"),
        S(" "),
        S("   * * * Procedimentos Excluidos   * * *"),
        S("0808080080 - JA INATIVO"),
        S("0909090090 - PROCED EXTINTO"),
        S(" "),
        S("   * * * Tabela de CBO   * * *"),
        S("225125"),
        S("251510"),
        S("322205"),
        S(" "),
        S("   * * * Cruzamento de Procedimento x CBO Incluidos   * * *"),
        S("0301010064 - 225125"),
        S("0301010064 - 322205"),
        S("0404040040 - 322205"),
        S(" "),
        S("   * * *   Tabela de CID   * * *"),
        S("B01 - VARICELA COM PNEUMONIA"),
        S("N40 - HIPERPLASIA DA PRÓSTATA"),
        S("O80 - PARTO ÚNICO ESPONTÂNEO"),
        S("Z99 - SEMESPACO"),
        S(" "),
        S("   * * * Cruzamento de Procedimento x CID Incluidos   * * *"),
        S("0301010064 - A00"),
        S("0404040040 - B01"),
        S("-------------------------------------"),
    };
    // The join puts CR LF between lines and the last one is added by hand, so the file must also
    // end with a line break.
    EXPECT_EQ(lido(log), TFuncaoGeral::Windows1252(linhasLog.join(S("\r\n")) + S("\r\n")));

    // the backup of the register types held before the run
    const QStringList copias = QDir(QDir(dados).filePath(S("BPA"))).entryList({S("*_ProcedRegistro.txt")});
    // Fatal because copias.first() below needs an element. It also has to come before the second
    // run, which may write another copy.
    ASSERT_EQ(copias.size(), 1);
    EXPECT_TRUE(QRegularExpression(S("^\\d{8}_\\d{6}_ProcedRegistro\\.txt$")).match(copias.first()).hasMatch());
    // The copy is a script that restores the table: it empties it and inserts the former row, with
    // its date of 2019 and not that of the run.
    EXPECT_EQ(lido(QDir(dados).filePath(S("BPA/")) + copias.first()),
              QByteArray("delete from procedregistro;\r\n"
                         "insert into procedregistro    (    procednovo     ,registro     ,inic_valid   )  values    "
                         "('0301010064','01','2019-01-01'   ); \r\n"));

    // the same folder again: nothing new; the absent procedures are counted again
    const QString antes = procedimentos();
    // Iniciar was disabled at the end of the first run, so the folder has to be calculated again
    // before it can be imported again.
    w->btnCalcularClick();
    ASSERT_TRUE(w->btnImporta->isEnabled());
    w->btnImportaClick();
    EXPECT_EQ(procedimentos(), antes);
    const QStringList m2 = memo(w.get());
    // The zeros for changed and included items cannot be leftovers of the first run, which
    // reported 2 and 2 procedures, 4 diagnoses and 1 service.
    for (const char* l : {" - Procedimentos Alterados.: 0", " - Procedimentos Incluidos.: 0", " - Procedimentos Excluidos.: 2",
                          " - CID Incluidos.: 0", " - Serviços Incluidos: 0", " - Classificações Incluidas: 0",
                          " - Rel. Procedimento X Serviço X Classificações Alteradas: 0",
                          " - Rel. Procedimento X Serviço X Classificações Incluidas: 0"})
        EXPECT_TRUE(m2.contains(S(l))) << l << "\n" << m2.join(QLatin1Char('\n')).toStdString();
    // The same three rows in each relation as after the first run: a repeated import must not
    // duplicate them.
    EXPECT_EQ(db.selectValue(S("select count(*) from procednovo_serv_clas")).toInt(), 3);
    EXPECT_EQ(db.selectValue(S("select count(*) from procednovo_cbo")).toInt(), 3);
    EXPECT_EQ(db.selectValue(S("select count(*) from procedregistro")).toInt(), 3);
}

// Goes through the inputs that Calcular turns down and checks that Iniciar stays disabled after
// each, then the case without an option, where it is enabled but does nothing.
TEST_F(ImportacaoSUSTest, RefusalsOfCalcularLeaveIniciarDisabled)
{
    auto w = abre();
    w->edtCaminho->clear();
    w->btnCalcularClick();
    EXPECT_EQ(dialogs->lastText(), S("Indique a base de dados"));
    EXPECT_FALSE(w->btnImporta->isEnabled());

    // s_cid is left out of the list on purpose: Calcular accepts a folder without it, as the next
    // test shows.
    for (const char* arquivo : {"s_pa", "s_pacbo", "s_pacid", "s_cdn", "s_pasrv", "s_proced"}) {
        // Brings back the file removed in the previous pass, so that exactly one is missing and
        // the dialog can name it.
        escrevePasta();
        QDir d(pasta);
        // Compares the directory entries in lower case because the file on disk is S_PACBO.DBF;
        // removing "s_pacbo.dbf" by name would miss it where case matters.
        for (const QString& a : d.entryList({S("*.dbf"), S("*.DBF")}, QDir::Files))
            if (a.toLower() == QString::fromLatin1(arquivo) + S(".dbf")) d.remove(a);
        // Forgets the dialogs of earlier passes, so an old message cannot satisfy the check below.
        dialogs->clear();
        w->edtCaminho->setText(pasta);
        w->btnCalcularClick();
        EXPECT_EQ(dialogs->lastText(), S("Arquivo ") + QString::fromLatin1(arquivo) + S(".dbf faltando"));
        EXPECT_FALSE(w->btnImporta->isEnabled()) << arquivo;
        EXPECT_TRUE(w->btnCalcular->isEnabled());
    }

    // a competence that is no six digits
    escrevePasta();
    QVector<QVector<QByteArray>> ruins = kLinhasPa;
    // Index 11 is PA_CMP. "2099-1" fills the field's six characters, so a check of the length
    // alone would let it through.
    ruins[0][11] = "2099-1";
    ASSERT_TRUE(dbfGrava(QDir(pasta).filePath(S("s_pa.dbf")), kPa, ruins));
    w->btnCalcularClick();
    EXPECT_EQ(dialogs->lastText(), S("Competência inválida no arquivo s_pa.dbf: [2099-1]"));
    EXPECT_FALSE(w->btnImporta->isEnabled());

    // no option chosen: the buttons swap and "Iniciar" imports nothing
    const QString antes = procedimentos();
    // Index -1 means no entry selected. The earlier refusals wrote nothing to the memo, so its
    // emptiness further down shows that this Iniciar wrote nothing either.
    w->cboxImportacao->setCurrentIndex(-1);
    dialogs->clear();
    w->btnCalcularClick();
    EXPECT_TRUE(dialogs->shown.isEmpty());
    EXPECT_TRUE(w->btnImporta->isEnabled());
    EXPECT_FALSE(w->btnCalcular->isEnabled());
    w->btnImportaClick();
    EXPECT_EQ(procedimentos(), antes);
    EXPECT_TRUE(w->memInfo->toPlainText().isEmpty());
    EXPECT_TRUE(w->btnCalcular->isEnabled());

    // the menu opens the window by its class name
    EXPECT_TRUE(TClassRegistry::Existe(S("TfrmImportacaoSUS")));
    // the four imports are offered
    auto* m = w->cboxImportacao->model();
    // Checks the item flags of the combo box model, since an entry can be listed and still be
    // disabled.
    for (int i : {0, 1, 2, 3}) EXPECT_TRUE(m->flags(m->index(i, 0)).testFlag(Qt::ItemIsEnabled)) << i;
}

// The failure comes in the middle of the run: steps finished before it keep their result and later
// tables must still hold their seed rows.
TEST_F(ImportacaoSUSTest, WithoutSCidTheRunStopsAtTheCidStepAndAnUntickedCboKeepsItsRelation)
{
    QFile::remove(QDir(pasta).filePath(S("s_cid.dbf")));
    auto w = abre();
    w->chkCruzamentoCBO->setChecked(false);
    w->chkCruzamentoCID->setChecked(true);
    w->btnCalcularClick();
    ASSERT_TRUE(w->btnImporta->isEnabled());
    // The exception has to leave the click handler; a run that swallowed it and went on would fail
    // here.
    EXPECT_THROW(w->btnImportaClick(), std::exception);
    // the procedures were stored before the CID step; nothing after it ran
    EXPECT_EQ(db.selectValue(S("select nome from procednovo where codigo = '0404040040'")).toString(), S("NOVO PROCEDIMENTO"));
    // Still the seeded pair, whereas the full run replaces it: an unticked box means the relation
    // is not emptied.
    EXPECT_EQ(tabela("select proced_cod, cod_cbo from procednovo_cbo"), S("0909090090|999999"));
    EXPECT_EQ(tabela("select proced_cod, cod_cid from procednovo_cid"), S("0909090090|Z00"));
    EXPECT_EQ(tabela("select procednovo, registro from procedregistro"), S("0301010064|01"));
    // 999 is still active and 120 is missing, so the service step was not reached.
    EXPECT_EQ(tabela("select id, ativo from servico order by id"), S("100|S\n999|S"));
    EXPECT_FALSE(dialogs->wasShown(S("Processo concluido")));
    // After the exception the window must leave its running state, or the user could neither try
    // again nor close it.
    EXPECT_TRUE(w->btnCalcular->isEnabled());
    EXPECT_TRUE(w->btnFecha->isEnabled());
    EXPECT_TRUE(w->PodeFechar());
}

// Checks that the procedure step is stored as a whole or not at all.
TEST_F(ImportacaoSUSTest, AFailureInTheProcedureStepLeavesTheTableAsItWas)
{
    // the last new procedure of the file is refused by the database
    db.execute(S("create exception e_teste_import 'recusado pelo teste'"));
    // 0707070070 is the last row of s_pa that gets inserted. By then 0301010064 has been changed
    // and 0404040040 added, so an unchanged table proves that this earlier work was undone.
    db.execute(S("create trigger tg_teste_import for procednovo before insert as begin "
                 "if (new.codigo = '0707070070') then exception e_teste_import; end"));
    const QString antes = procedimentos();
    auto w = abre();
    w->btnCalcularClick();
    ASSERT_TRUE(w->btnImporta->isEnabled());
    // A try block instead of EXPECT_THROW, so that the message can be read. ADD_FAILURE marks the
    // case where nothing is thrown.
    try {
        w->btnImportaClick();
        ADD_FAILURE() << "the run went on";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(S("recusado pelo teste"))) << e.message().toStdString();
    }
    EXPECT_EQ(procedimentos(), antes);
    EXPECT_EQ(tabela("select count(*) from procednovo_cbo"), S("1"));
    EXPECT_EQ(tabela("select procednovo, registro from procedregistro"), S("0301010064|01"));
    EXPECT_TRUE(w->btnCalcular->isEnabled());
    EXPECT_TRUE(w->btnFecha->isEnabled());
    // A failed run has to be calculated again before Iniciar is offered.
    EXPECT_FALSE(w->btnImporta->isEnabled());
}

// In contrast to the procedure step, an error here is reported and the run continues to its end.
TEST_F(ImportacaoSUSTest, AFailureInTheRegisterStepKeepsItsFormerRowsAndTheServicesStillRun)
{
    QDir().mkpath(QDir(dados).filePath(S("Exp")));
    db.execute(S("create exception e_teste_registro 'registro recusado'"));
    // The trigger refuses one procedure alone, so rows of 0301010064 could be inserted. The former
    // row with its 2019 date must be back all the same, which needs the deletion and the inserts
    // undone together.
    db.execute(S("create trigger tg_teste_registro for procedregistro before insert as begin "
                 "if (new.procednovo = '0404040040') then exception e_teste_registro; end"));
    auto w = abre();
    w->btnCalcularClick();
    ASSERT_TRUE(w->btnImporta->isEnabled());
    w->btnImportaClick();
    EXPECT_TRUE(dialogs->wasShown(S("0404040040")));
    EXPECT_EQ(dialogs->lastText(), S("Processo concluido"));
    EXPECT_EQ(tabela("select procednovo, registro, inic_valid from procedregistro"), S("0301010064|01|2019-01-01"));
    const QString texto = memo(w.get()).join(QLatin1Char('\n'));
    // The leading line feed requires the message to start a memo line, and the second search
    // begins at that position, so the database's own text must come after it.
    const int erro = texto.indexOf(S("\n - Erro ao atualizar Proced. X Registro. Erro: "));
    EXPECT_TRUE(erro > 0 && texto.indexOf(S("registro recusado"), erro) > erro) << texto.toStdString();
    // 120 was added and 999 switched off, so the service step ran after the failed one.
    EXPECT_EQ(tabela("select id, ativo from servico order by id"), S("100|S\n120|S\n999|F"));
    EXPECT_EQ(db.selectValue(S("select count(*) from procednovo_serv_clas")).toInt(), 3);
    // with an Exp folder the change log goes there
    EXPECT_TRUE(QFile::exists(QDir(dados).filePath(S("Exp/BPA Proced202011.txt"))));
    EXPECT_FALSE(QFile::exists(QDir(dados).filePath(S("BPA/BPA Proced202011.txt"))));
}

TEST_F(ImportacaoSUSTest, WithoutItsBackupTheRegisterTypesAreNotTouchedAndTheRunStops)
{
    // the backup folder cannot be made: a file holds its name
    QDir().mkpath(QDir(dados).filePath(S("Exp")));
    QFile bloqueio(QDir(dados).filePath(S("BPA")));
    // An empty file is enough: a folder cannot be created under a name that a file already holds.
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    auto w = abre();
    w->btnCalcularClick();
    ASSERT_TRUE(w->btnImporta->isEnabled());
    try {
        w->btnImportaClick();
        ADD_FAILURE() << "the run went on";
    } catch (const std::exception& e) {
        // Only the start is compared because the rest of the message is not fixed here.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(S("Não foi possível gravar a cópia de PROCEDREGISTRO em ")))
            << e.what();
    }
    // The former row is intact, so the table is not emptied before its copy has been written.
    EXPECT_EQ(tabela("select procednovo, registro, inic_valid from procedregistro"), S("0301010064|01|2019-01-01"));
    EXPECT_EQ(tabela("select id, ativo from servico order by id"), S("100|S\n999|S"));
    EXPECT_TRUE(w->PodeFechar());
}

TEST_F(ImportacaoSUSTest, ABadCompetenceInTheServiceRelationStopsOnlyThatStep)
{
    // The second row has a competence of five digits. The first row is valid, yet the count below
    // must be 0, so one bad row keeps the whole relation from being stored.
    ASSERT_TRUE(dbfGrava(QDir(pasta).filePath(S("s_pasrv.dbf")),
                         {{"PASRV_CMP", 'C', 6}, {"PASRV_PA", 'C', 9}, {"PASRV_SRV", 'C', 3}, {"PASRV_CSF", 'C', 3}},
                         {{"202011", "030101006", "100", "001"}, {"20201", "040404004", "120", "002"}}));
    auto w = abre();
    w->btnCalcularClick();
    // No exception is expected here: the error goes to the memo and the run still ends with its
    // closing dialog.
    w->btnImportaClick();
    EXPECT_EQ(dialogs->lastText(), S("Processo concluido"));
    EXPECT_TRUE(memo(w.get()).contains(S(" - Erro ao atualizar Rel. Procedimento X Serviço X Classificações. Erro: "
                                         "Competência inválida no arquivo s_pasrv.dbf: [20201]")))
        << w->memInfo->toPlainText().toStdString();
    EXPECT_EQ(db.selectValue(S("select count(*) from procednovo_serv_clas")).toInt(), 0);
}

TEST_F(ImportacaoSUSTest, TheSearchButtonTakesTheChosenFolderOnly)
{
    auto w = abre();
    const QString outra = QDir(dir->path()).filePath(S("outra"));
    // The answer is queued before the click, because the dialog is answered while the handler
    // runs. The folder "outra" is not created on disk, which the last check depends on.
    dialogs->answer(mbOK, outra);
    w->spbtnPesqCaminhoClick();
    ASSERT_FALSE(dialogs->shown.isEmpty());
    EXPECT_EQ(dialogs->shown.last().kind, TDialogRequest::Folder);
    EXPECT_EQ(dialogs->shown.last().caption, S("Selecione a Pasta onde estão os arquivos do BPA"));
    EXPECT_EQ(dialogs->shown.last().value, pasta);   // starts from the typed folder
    EXPECT_EQ(w->edtCaminho->text(), outra);
    // A cancelled dialog must leave the typed path alone; it still gets a request whose start
    // folder can be checked.
    dialogs->answer(mbCancel, QString());
    w->spbtnPesqCaminhoClick();
    EXPECT_EQ(w->edtCaminho->text(), outra);
    EXPECT_EQ(dialogs->shown.last().value, QDir::rootPath());   // the typed folder does not exist
}

TEST_F(ImportacaoSUSTest, ClosingIsRefusedWhileARunGoesOn)
{
    auto w = abre();
    w->btnCalcularClick();
    ASSERT_TRUE(w->btnImporta->isEnabled());
    // Both start with the values that fail the checks, so a timer that did not fire during the run
    // is noticed.
    bool tentou = false, fechaHabilitado = true;
    // Fires when the import handles events in the middle of its run. The window is the timer's
    // context, so the callback is dropped if the window is destroyed, and the locals captured by
    // reference outlive the click.
    QTimer::singleShot(0, w.get(), [&] {
        tentou = true;
        fechaHabilitado = w->btnFecha->isEnabled();
        // Must be refused: the window is still visible and not minimized afterwards, and the run
        // reaches its closing dialog.
        w->close();
    });
    w->btnImportaClick();
    EXPECT_TRUE(tentou);
    EXPECT_FALSE(fechaHabilitado);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isMinimized());
    EXPECT_EQ(dialogs->lastText(), S("Processo concluido"));
    EXPECT_TRUE(w->PodeFechar());
}

// Checks the static helpers directly on values the small folder does not hold, such as an odd
// single digit, double spaces and a text that is too long.
TEST_F(ImportacaoSUSTest, RegisterTypesAndDiagnosisTexts)
{
    struct Caso { const char* tipos; QStringList codigos; };
    // Codes are cut two characters at a time and an incomplete last one is dropped: "010" gives
    // 01, "0" gives none.
    for (const Caso& c : {Caso{"0102", {S("01"), S("02")}}, Caso{"010", {S("01")}}, Caso{"0", {}}, Caso{"", {}},
                          Caso{"010204", {S("01"), S("02"), S("04")}}})
        EXPECT_EQ(TfrmImportacaoSUS::CodigosRegistro(S(c.tipos)), c.codigos) << c.tipos;
    struct Desc { const char* de; const char* para; };
    // The text after the first space is taken, trimmed and put in upper case: "A001  dupla   "
    // becomes "DUPLA". Without a space the whole text stays.
    for (const Desc& d : {Desc{"A00 Cólera", "CÓLERA"}, Desc{"A001  dupla   ", "DUPLA"}, Desc{"UMAPALAVRA", "UMAPALAVRA"}})
        EXPECT_EQ(TfrmImportacaoSUS::DescricaoCID(S(d.de)), S(d.para)) << d.de;
    // 300 letters after the prefix come back as 200, the limit for a description.
    EXPECT_EQ(TfrmImportacaoSUS::DescricaoCID(S("X ") + QString(300, QLatin1Char('a'))).size(), 200);
    EXPECT_EQ(TfrmImportacaoSUS::SexoCID(S("1")).toString(), S("M"));
    EXPECT_EQ(TfrmImportacaoSUS::SexoCID(S("3")).toString(), S("F"));
    EXPECT_TRUE(TfrmImportacaoSUS::SexoCID(S("5")).isNull());
}

// A plain TEST without the fixture, since the function is static and works on the text alone, with
// no database or window.
TEST(ImportacaoSUSBanco, OutsideDatabasePathGivesItsConnectionText)
{
    struct Caso { const char* caminho; const char* banco; };
    // A path starting with two backslashes becomes server, colon and the rest with its backslash:
    // \\srv\dados\DB_CNS.GDB gives srv:\dados\DB_CNS.GDB. With no folder after the server the
    // colon still follows. Drive letters, slash paths and a single leading backslash come back
    // unchanged.
    for (const Caso& c : {Caso{R"(\\srv\dados\DB_CNS.GDB)", R"(srv:\dados\DB_CNS.GDB)"},
                          Caso{R"(\\10.0.0.5\c$\cns\DB_CNS.GDB)", R"(10.0.0.5:\c$\cns\DB_CNS.GDB)"},
                          Caso{R"(\\srv\DB_CNS.GDB)", R"(srv:\DB_CNS.GDB)"},
                          Caso{R"(\\srv)", "srv:"},
                          Caso{R"(C:\x\DB_CNS.GDB)", R"(C:\x\DB_CNS.GDB)"},
                          Caso{"/tmp/cadsus/DB_CNS.GDB", "/tmp/cadsus/DB_CNS.GDB"},
                          Caso{R"(\sozinha\DB_CNS.GDB)", R"(\sozinha\DB_CNS.GDB)"},
                          Caso{"", ""}})
        EXPECT_EQ(TfrmImportacaoSUS::BancoDoCaminho(S(c.caminho)), S(c.banco)) << c.caminho;
}

}  // namespace

// In the main window's area, each option's rows push the memo down and the
// frame grows: the memo, the progress bar and the buttons never overlap.
TEST_F(ImportacaoSUSTest, TheMemoAndTheProgressBarNeverOverlapInTheMainWindow)
{
    // The main window has to exist before the form is created, so that the form gets a frame in
    // its area; the cast of the parent to QMdiSubWindow below confirms it. The fixed size makes
    // the layout repeatable.
    auto principal = std::make_unique<TF_Halvero>();
    principal->resize(1024, 740);
    principal->show();
    QCoreApplication::processEvents();
    // QPointer becomes null if the form is deleted elsewhere, for instance along with its frame.
    QPointer<QWidget> w = TFuncaoConfig::CriaForm(S("frmImportacaoSUS"), false, true, 2);
    ASSERT_TRUE(w);
    TFuncaoConfig::MostraForm(w);
    auto* f = qobject_cast<TfrmImportacaoSUS*>(w.data());
    ASSERT_TRUE(f);
    ASSERT_TRUE(qobject_cast<QMdiSubWindow*>(f->parentWidget()));
    // Maps a control to the form's coordinates, since controls inside different containers have
    // positions that cannot be compared directly.
    const auto area = [f](QWidget* c) { return QRect(c->mapTo(f, QPoint(0, 0)), c->size()); };
    // opCadSUS comes twice, first after no option and again after the others, so the layout is
    // also checked when it returns to an option already shown.
    for (int op : std::initializer_list<int>{-1, TfrmImportacaoSUS::opCadSUS, TfrmImportacaoSUS::opCartaoSUS, TfrmImportacaoSUS::opBPAMagnetico,
                   TfrmImportacaoSUS::opFuncionariosCNES, TfrmImportacaoSUS::opCadSUS}) {
        SCOPED_TRACE(op);
        f->cboxImportacao->setCurrentIndex(op);
        // The layout request, then the frame's growth it queues.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        const QRect memo = area(f->memInfo), barra = area(f->prgbarImporta), botao = area(f->btnImporta);
        EXPECT_FALSE(memo.intersects(barra)) << memo.bottom() << " > " << barra.top();
        EXPECT_FALSE(barra.intersects(botao));
        // Rules out a layout that avoids the overlap by squeezing the memo below its minimum.
        EXPECT_GE(memo.height(), f->memInfo->minimumHeight());
        EXPECT_TRUE(f->rect().contains(botao));
        // Both fields are hidden for some options, and a hidden control may keep an old position,
        // so it is compared only while visible.
        for (QWidget* c : std::initializer_list<QWidget*>{f->edtDataInicial, f->chkProcedimentos})
            if (c->isVisible()) EXPECT_LT(area(c).bottom(), memo.top());
    }
    w->close();
}
