/*
 * Copies the rows changed in a workstation's database into the server's database, translating
 * codes on the way. Executa opens a snapshot on the origin and a transaction on the server, loads
 * maps from names to server codes and runs two phases. copia reads the origin table by table,
 * decides between insert and update, and spools each decision to a temporary file per table;
 * aplica replays those files as SQL in a fixed order. Later steps of copia depend on maps that
 * earlier ones extend. The window calls AjustaGeradores first and then Executa, which commits
 * everything or rolls back and reports the table it was at.
 */
#include "USincronizarDados.h"

#include "ClassRegistry.h"
#include "IniFile.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocalEstoque.h"
#include "ULayout.h"
#include "fProgress.h"

#include <QDataStream>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QVBoxLayout>

#include <stdexcept>

REGISTRA_CLASSE(TfrmSincronizarDados);

namespace {

// A failure that ends the run; the text is shown as it stands.
class ErroSincronizacao : public std::runtime_error {
public:
    // mensagem keeps the QString as it was given, so Executa can show it without converting what()
    // back.
    explicit ErroSincronizacao(const QString& m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

// Stands for a patient with no match on the server. Most callers compare with it; the optional
// patient columns receive it as their value.
const QString kNaoAchado = QStringLiteral("-1");

// Null and invalid both give an empty text, so map keys built from it treat the two alike.
QString texto(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString(); }

// Text made of blanks counts as empty too. traduz returns a code in this state as it came.
bool vazio(const QVariant& v) { return texto(v).trimmed().isEmpty(); }

QString configurando(const QString& palavra)
{
    return QStringLiteral("Configurando importação de ") + palavra + QStringLiteral(", por favor aguarde...");
}

QString importando(const QString& palavra)
{
    return QStringLiteral("Importando ") + palavra + QStringLiteral(", por favor aguarde...");
}

// The word of a table in the row texts of the progress window.
QString palavraDe(const QString& tabela)
{
    static const QHash<QString, QString> palavras = {
        {QStringLiteral("RUAS"), QStringLiteral("Ruas")},
        {QStringLiteral("CIDADES"), QStringLiteral("Cidades")},
        {QStringLiteral("BAIRROS"), QStringLiteral("Bairros")},
        {QStringLiteral("DOENCAS"), QStringLiteral("Doenças")},
        {QStringLiteral("MEDIC"), QStringLiteral("Medicamentos")},
        {QStringLiteral("FAMILIA"), QStringLiteral("Famílias")},
        {QStringLiteral("PACXALE"), QStringLiteral("Alergias")},
        {QStringLiteral("PACMED"), QStringLiteral("Medicamentos contínuos")},
        {QStringLiteral("PACXDOE"), QStringLiteral("Doenças")},
        {QStringLiteral("PACIENTESXPROGRAMAS"), QStringLiteral("Programas do paciente")},
        {QStringLiteral("ENTRADAS"), QStringLiteral("Entrada de medicamentos")},
        {QStringLiteral("DISTRIB"), QStringLiteral("Distribuições de medicamentos")},
        {QStringLiteral("DISTRIBMAT"), QStringLiteral("Distribuições de materiais")},
        {QStringLiteral("ATENDNOVO"), QStringLiteral("FAAs")},
        {QStringLiteral("FAAGRUPO"), QStringLiteral("FAAs por grupo")},
        {QStringLiteral("AGENDA_CONSULTA"), QStringLiteral("Agendamento de consultas")},
        {QStringLiteral("CONSULTANOVO"), QStringLiteral("Consultas médicas")},
        {QStringLiteral("SAIDAS"), QStringLiteral("Saídas")},
        {QStringLiteral("BPADATA"), QStringLiteral("BPA por data")},
        {QStringLiteral("BPADET"), QStringLiteral("BPA por profissional")},
        {QStringLiteral("VSPROCED"), QStringLiteral("Procedimentos da Vigilância Sanitária")},
    };
    // The tables that reach this default are the vaccination ones. A new table of another kind
    // needs its own entry, or the window would announce it as vaccines.
    return palavras.value(tabela, QStringLiteral("Vacinas"));
}

} // namespace

// ---------------------------------------------------------------- rows

QVariant TSincronizacao::Linha::valor(const QString& c) const
{
    // A missing column gives an invalid QVariant, which texto and vazio treat like a null, so
    // callers need no test of their own.
    const int i = int(Colunas.indexOf(c));
    return i < 0 ? QVariant() : Valores.at(i);
}

// Colunas and Valores run in parallel: position i of one belongs to position i of the other.
// define, remove and filtraColunas change both together, and the INSERT built in aplica depends on
// that match.
void TSincronizacao::Linha::define(const QString& c, const QVariant& v)
{
    const int i = int(Colunas.indexOf(c));
    if (i < 0) {
        Colunas << c;
        Valores << v;
    } else {
        Valores[i] = v;
    }
}

void TSincronizacao::Linha::remove(const QString& c)
{
    const int i = int(Colunas.indexOf(c));
    if (i >= 0) {
        Colunas.removeAt(i);
        Valores.removeAt(i);
    }
}

TSincronizacao::TSincronizacao(DbConnection& origem, DbConnection& servidor) : m_origem(origem), m_servidor(servidor)
{
}

void TSincronizacao::progresso(int maximo, const QString& t)
{
    if (Progresso) Progresso(maximo, t);
}

// ---------------------------------------------------------------- generators

qint64 TSincronizacao::ProximoCodigo(const QString& tabela)
{
    // Generators live outside transactions: a value drawn here is never drawn
    // by another workstation, whatever becomes of this run.
    if (!m_trServidor) return m_servidor.nextGeneratorValue(QStringLiteral("GEN_") + tabela, 1);
    // Whether the table has a generator is asked once per table and run, because this method is
    // called for every new row.
    auto tem = m_temGerador.find(tabela);
    if (tem == m_temGerador.end())
        tem = m_temGerador.insert(tabela, !m_trServidor->select(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE "
                                                                              "RDB$GENERATOR_NAME = ?"),
                                                               {QStringLiteral("GEN_") + tabela})
                                               .isEmpty());
    if (!*tem) {
        // A table whose windows number it by its highest key: the next one
        // above what the server and this run hold.
        auto p = m_proximos.find(tabela);
        // MAX is read once and then counted on in memory. The new rows wait on the spool until
        // aplica, so a second MAX would give the same number again. With a highest key of 41 the
        // calls return 42, 43 and so on; an empty table starts at 1.
        if (p == m_proximos.end()) {
            static const QHash<QString, QString> chaves = {{QStringLiteral("PACIENTES"), QStringLiteral("CODI_PACIENTES")},
                                                           {QStringLiteral("BAIRROS"), QStringLiteral("CODI_BAIRROS")},
                                                           {QStringLiteral("CIDADES"), QStringLiteral("CODI_CIDADES")},
                                                           {QStringLiteral("RUAS"), QStringLiteral("CODI_RUAS")},
                                                           {QStringLiteral("ENTRADAS"), QStringLiteral("CODI_ENTRADA")},
                                                           {QStringLiteral("AGENDA_CONSULTA"), QStringLiteral("CODIGO")},
                                                           {QStringLiteral("ATPROCEDNOVO"), QStringLiteral("CODIGO")},
                                                           {QStringLiteral("ENTRADAS2"), QStringLiteral("CODENTR2")},
                                                           {QStringLiteral("DISTRIB2"), QStringLiteral("COD_DISTRIB2")},
                                                           {QStringLiteral("SAIDAS2"), QStringLiteral("COD_SAIDA2")}};
            const QVariant maior = m_trServidor->selectValue(
                QStringLiteral("SELECT MAX(%1) FROM %2").arg(chaves.value(tabela, QStringLiteral("COD")), tabela));
            p = m_proximos.insert(tabela, maior.isNull() || !maior.isValid() ? 0 : maior.toLongLong());
        }
        return ++*p;
    }
    // The statement is prepared once per table and reused for each code. Its cursor is closed
    // after the single row so that the next call can open it again. It works in m_trServidor, and
    // encerraRodada drops it before that transaction.
    auto& st = m_geradores[tabela];
    if (!st)
        st = std::make_shared<DbStatement>(
            *m_trServidor, QStringLiteral("SELECT GEN_ID(GEN_%1, 1) FROM RDB$DATABASE").arg(tabela));
    st->open();
    st->fetch();
    const qint64 v = st->value(0).toLongLong();
    st->closeCursor();
    return v;
}

// Brings each generator up to the highest key of its table, so that codes drawn by the copy do not
// collide with rows already there. It works on m_servidor directly, outside the run's transaction,
// and belongs before Executa. Tables without a generator and empty tables are skipped.
void TSincronizacao::AjustaGeradores()
{
    static const char* const tabelas[][2] = {
        {"PACIENTES", "CODI_PACIENTES"}, {"BAIRROS", "CODI_BAIRROS"}, {"CIDADES", "CODI_CIDADES"},
        {"RUAS", "CODI_RUAS"}, {"AGENDA_CONSULTA", "CODIGO"}, {"CONSULTANOVO", "COD"},
        {"ATPROCEDNOVO", "CODIGO"}, {"DISTRIB", "COD"}, {"ATENDNOVO", "COD"}, {"FAAGRUPO", "COD"},
        {"FAAGRUPO2", "COD"}, {"SAIDAS", "COD"}, {"DISTRIBMAT", "COD"}, {"BPADATA", "COD"},
        {"VACINA_CAL2", "COD"}, {"VACINAS_ABE", "COD"}, {"VACINA_CAMP", "COD"}, {"VACINA_FAIXA", "COD"},
        {"VACINA_HIS", "COD"}, {"ENTRADAS", "CODI_ENTRADA"}, {"MEDIC", "COD"}, {"DOENCAS", "COD"},
        {"FAMILIA", "COD"}};
    for (const auto& t : tabelas) {
        const QString tabela = QString::fromLatin1(t[0]);
        const QString gerador = QStringLiteral("GEN_") + tabela;
        if (m_servidor.select(QStringLiteral("SELECT 1 FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = ?"), {gerador}).isEmpty())
            continue;
        const QVariant maior = m_servidor.selectValue(
            QStringLiteral("SELECT MAX(%1) FROM %2").arg(QString::fromLatin1(t[1]), tabela));
        if (maior.isNull() || !maior.isValid()) continue;
        // Raised by the difference only: a generator is never set back under
        // values other workstations already drew.
        const qint64 atual = m_servidor.selectValue(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(gerador))
                                 .toLongLong();
        const qint64 alvo = maior.toLongLong();
        // With a highest key of 120 and a generator at 100, GEN_ID adds 20 and the next draw gives
        // 121. A generator at 130 is left as it is.
        if (atual < alvo)
            m_servidor.selectValue(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(gerador).arg(alvo - atual));
    }
}

// ---------------------------------------------------------------- reading

// The changed rows of a table are read one at a time, never held together:
// a first synchronisation may send every row of the workstation.
int TSincronizacao::contaOrigem(const QString& tabela)
{
    // m_tabelaAtual is set wherever work turns to a table, as Executa puts it in front of an
    // error's text.
    m_tabelaAtual = tabela;
    // Count and reading use the same filter in the same snapshot, so the maximum shown in the
    // window equals the rows percorreOrigem delivers.
    return m_trOrigem->selectValue(QStringLiteral("SELECT COUNT(*) FROM ") + tabela + m_filtro, m_parametroFiltro).toInt();
}

// The row handed to faz is one object refilled on every fetch, so a callback that wants to keep it
// has to copy it. Column names are raised to upper case once, as the lookups by name use upper
// case. ordem is appended as it stands and must begin with a space.
void TSincronizacao::percorreOrigem(const QString& tabela, const QString& ordem,
                                    const std::function<void(const Linha&)>& faz)
{
    m_tabelaAtual = tabela;
    DbStatement st(*m_trOrigem, QStringLiteral("SELECT * FROM ") + tabela + m_filtro + ordem);
    st.bindAll(m_parametroFiltro);
    st.open();
    QStringList colunas;
    for (const DbColumn& c : st.columns()) colunas << c.name.toUpper();
    Linha l{colunas, {}};
    while (st.fetch()) {
        l.Valores = st.row();
        faz(l);
    }
}

QSet<QString> TSincronizacao::colunasServidor(const QString& tabela)
{
    // Kept per table, because filtraColunas asks for every row and the catalogue should be read
    // once. Computed columns are left out of the set, since the server accepts no value for them.
    auto it = m_colunas.find(tabela);
    if (it != m_colunas.end()) return *it;
    QSet<QString> colunas;
    const auto linhas = m_trServidor->select(
        QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS RF "
                       "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                       "WHERE RF.RDB$RELATION_NAME = ? AND F.RDB$COMPUTED_BLR IS NULL"),
        {tabela});
    for (const auto& l : linhas) colunas.insert(l.value(0).toString().toUpper());
    m_colunas.insert(tabela, colunas);
    return colunas;
}

// Keeps the columns the server can take. With ignoraAusentes another column is silently dropped,
// which only the patients step asks for; elsewhere the run stops with the column's name in the
// message.
TSincronizacao::Linha TSincronizacao::filtraColunas(const QString& tabela, const Linha& l, bool ignoraAusentes)
{
    const QSet<QString> servidor = colunasServidor(tabela);
    Linha r;
    for (int i = 0; i < l.Colunas.size(); ++i) {
        const QString& c = l.Colunas.at(i);
        if (!servidor.contains(c)) {
            if (ignoraAusentes) continue;
            throw ErroSincronizacao(QStringLiteral("A coluna ") + c + QStringLiteral(" não existe no servidor."));
        }
        r.Colunas << c;
        r.Valores << l.Valores.at(i);
    }
    return r;
}

namespace {

// A value on the spool: a flag for null, then the value itself.
void escreveValores(QDataStream& out, const QVariantList& valores)
{
    // The number of values goes first, then one flag byte before each value. leValores must read
    // the same types in the same order. A null comes back as an invalid QVariant, whatever its
    // type was.
    out << qint32(valores.size());
    for (const QVariant& v : valores) {
        const bool nulo = !v.isValid() || v.isNull();
        out << qint8(nulo ? 0 : 1);
        if (!nulo) out << v;
    }
}

QVariantList leValores(QDataStream& in)
{
    // If the stream has already failed, n is 0 and the list comes back empty; aplica finds the
    // failure through the stream's status.
    qint32 n = 0;
    in >> n;
    QVariantList valores;
    valores.reserve(n);
    for (qint32 i = 0; i < n; ++i) {
        qint8 tem = 0;
        in >> tem;
        QVariant v;
        if (tem) in >> v;
        valores << v;
    }
    return valores;
}

} // namespace

// What the copy decides for a table waits on disk for the apply phase.
struct TSincronizacao::Fila {
    // fluxo writes into arquivo, so arquivo is declared first and destroyed last. n counts the
    // operations, as the file itself has no end mark.
    QTemporaryFile arquivo;
    QDataStream fluxo;
    qint64 n = 0;
};

// Defined here, where Fila is complete, because m_pendentes owns its Fila objects.
TSincronizacao::~TSincronizacao() = default;

// A table's file is created with its first operation. Operations of one table keep their order,
// which matters when a row inserted by this run is updated by a later one: the UPDATE must find it
// already inserted. The order between tables is not recorded; the list in aplica fixes it.
void TSincronizacao::guarda(const QString& tabela, const Operacao& op)
{
    auto& f = m_pendentes[tabela];
    if (!f) {
        f = std::make_unique<Fila>();
        if (!f->arquivo.open())
            throw ErroSincronizacao(QStringLiteral("Não foi possível criar o arquivo temporário da sincronização."));
        f->fluxo.setDevice(&f->arquivo);
    }
    f->fluxo << op.Atualiza << op.Chaves;
    escreveValores(f->fluxo, op.ValoresChave);
    f->fluxo << op.Colunas;
    escreveValores(f->fluxo, op.Valores);
    if (f->fluxo.status() != QDataStream::Ok)
        throw ErroSincronizacao(QStringLiteral("Não foi possível gravar o arquivo temporário da sincronização."));
    ++f->n;
}

// The key lists stay empty: aplica turns an operation without Atualiza into an INSERT of all its
// columns, the new code included.
void TSincronizacao::novo(const QString& tabela, const Linha& l)
{
    Operacao op;
    op.Colunas = l.Colunas;
    op.Valores = l.Valores;
    guarda(tabela, op);
}

void TSincronizacao::atualiza(const QString& tabela, const QStringList& chaves, const QVariantList& valores,
                              const Linha& l)
{
    Operacao op;
    op.Atualiza = true;
    op.Chaves = chaves;
    op.ValoresChave = valores;
    // Key columns are left out of the SET part, as they already serve in the WHERE. A row with
    // nothing but keys would give an UPDATE with an empty SET, so it is not queued.
    for (int i = 0; i < l.Colunas.size(); ++i) {
        if (chaves.contains(l.Colunas.at(i))) continue;
        op.Colunas << l.Colunas.at(i);
        op.Valores << l.Valores.at(i);
    }
    if (!op.Colunas.isEmpty()) guarda(tabela, op);
}

// ---------------------------------------------------------------- translation

QVariant TSincronizacao::nomeOrigem(const QString& tabela, const QString& chave, const QString& nome,
                                    const QVariant& codigo)
{
    // The cache key holds the table and the name column but not the key column, so every caller
    // has to use the same key column for a table. The result is kept whatever it is, so a code
    // without a name is not asked for again.
    auto& cache = m_nomesOrigem[tabela + QLatin1Char('.') + nome];
    const QString k = texto(codigo);
    auto it = cache.find(k);
    if (it != cache.end()) return *it;
    const QVariant v = m_trOrigem->selectValue(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(nome, tabela, chave), {codigo});
    cache.insert(k, v);
    return v;
}

TSincronizacao::Mapa TSincronizacao::carregaMapa(const QString& tabela, const QString& chave, const QString& nome,
                                                 bool maiusculas)
{
    Mapa mapa;
    // Reading in code order and keeping the first entry gives a name held by several rows to the
    // lowest code: with "Centro" under 4 and 9, the map keeps 4. With maiusculas, names that
    // differ only in case merge as well.
    DbStatement st(*m_trServidor, QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1").arg(chave, nome, tabela));
    st.open();
    while (st.fetch()) {
        const QString n = maiusculas ? texto(st.value(1)).toUpper() : texto(st.value(1));
        if (!mapa.contains(n)) mapa.insert(n, st.value(0));
    }
    return mapa;
}

// Goes from the origin's code to the origin's name, and from that name to the server's code. If
// street 12 at the origin is "Rua Azul" and the server has that name under 57, 12 becomes 57.
// Without a match the code is returned unchanged, or as null with vazioSeAusente, which callers
// use to drop the row. An empty code comes back as it was.
QVariant TSincronizacao::traduz(const QString& tabela, const QString& chave, const QString& nome,
                                const QVariant& codigo, const Mapa& mapa, bool vazioSeAusente)
{
    if (vazio(codigo)) return codigo;
    const QVariant n = nomeOrigem(tabela, chave, nome, codigo);
    if (!n.isNull() && n.isValid()) {
        auto it = mapa.find(texto(n));
        if (it != mapa.end()) return *it;
    }
    return vazioSeAusente ? QVariant() : codigo;
}

// The name is looked up in its exact spelling. registra puts the origin's spelling of each copied
// name into this map, so rows that refer to a copied street are translated once the step for
// streets has run.
QVariant TSincronizacao::traduzRua(const QVariant& c)
{
    return traduz(QStringLiteral("RUAS"), QStringLiteral("CODI_RUAS"), QStringLiteral("NOME_RUAS"), c, m_ruas);
}

QVariant TSincronizacao::traduzBairro(const QVariant& c)
{
    return traduz(QStringLiteral("BAIRROS"), QStringLiteral("CODI_BAIRROS"), QStringLiteral("NOME_BAIRROS"), c,
                  m_bairros);
}

QVariant TSincronizacao::traduzCidade(const QVariant& c)
{
    return traduz(QStringLiteral("CIDADES"), QStringLiteral("CODI_CIDADES"), QStringLiteral("NOME_CIDADES"), c,
                  m_cidades);
}

QVariant TSincronizacao::traduzMedicamento(const QVariant& c)
{
    return traduz(QStringLiteral("MEDIC"), QStringLiteral("COD"), QStringLiteral("NOME"), c, m_medic);
}

// No step copies MATERIAL, so m_material holds just what the server had when the run began.
QVariant TSincronizacao::traduzMaterial(const QVariant& c)
{
    return traduz(QStringLiteral("MATERIAL"), QStringLiteral("COD"), QStringLiteral("NOME"), c, m_material);
}

QVariant TSincronizacao::traduzCalendario(const QVariant& c)
{
    // A calendar entry is the same on the server when its vaccine and its
    // dose kind are.
    if (vazio(c)) return c;
    // Both parts of the entry are read at the origin, the vaccine is translated to the server's
    // code, and the pair, for example "31|2", is looked up in m_calendario. Entries new in this
    // run are found only after the VACINA_CAL step has added them.
    const QVariant vacina = nomeOrigem(QStringLiteral("VACINA_CAL"), QStringLiteral("COD"), QStringLiteral("CODVACINA"), c);
    const QVariant tipo = nomeOrigem(QStringLiteral("VACINA_CAL"), QStringLiteral("COD"), QStringLiteral("TIPO"), c);
    if (vacina.isNull() || !vacina.isValid()) return c;
    auto it = m_calendario.find(texto(traduzMedicamento(vacina)) + QLatin1Char('|') + texto(tipo));
    return it == m_calendario.end() ? c : *it;
}

QString TSincronizacao::chavePaciente(const QVariant& nome, const QVariant& mae) const
{
    // The separator keeps the two names apart. Without it, "AB" with mother "C" and "A" with
    // mother "BC" would share one key.
    return texto(nome).toUpper() + QChar(0x1f) + texto(mae).toUpper();
}

QString TSincronizacao::CodigoPacienteServidor(const QVariant& codigoOrigem)
{
    if (vazio(codigoOrigem)) return kNaoAchado;
    // Prepared at the first use and kept for the run, since it serves each row that refers to a
    // patient. The cursor is closed on both paths, and the two names are taken out of it first.
    if (!m_nomesPaciente)
        m_nomesPaciente = std::make_unique<DbStatement>(
            *m_trOrigem, QStringLiteral("SELECT NOME_PACIENTES, NMAE_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = ?"));
    DbStatement& st = *m_nomesPaciente;
    st.bindAll({codigoOrigem});
    st.open();
    if (!st.fetch()) {
        st.closeCursor();
        return kNaoAchado;
    }
    const QVariant nome = st.value(0), mae = st.value(1);
    st.closeCursor();
    return pacienteServidor(nome, mae, codigoOrigem);
}

// Suppose the server has Ana Lima, mother Rosa Lima, under 10 and again under 25. m_pacientes
// holds 10, the lowest. The origin's patient 25 first gets 10; as that differs from 25, the
// server's name under 25 is fetched, equals the origin's, and the result is 25, with a notice
// through Aviso. This second test compares the patient's name only, case included.
QString TSincronizacao::pacienteServidor(const QVariant& nome, const QVariant& mae, const QVariant& codigoOrigem)
{
    const std::optional<QByteArray> codigo = m_pacientes.valor(chavePaciente(nome, mae).toUtf8());
    if (!codigo) return kNaoAchado;
    QString resultado = QString::fromUtf8(*codigo);
    const QString origem = texto(codigoOrigem);
    if (resultado != origem) {
        // Two server patients of the same names: the one under the origin's
        // own code, when its name is exactly the origin's, is the one meant.
        QString nomeServidor;
        // Patients added in this run are still on the spool and not in the server's table, so
        // m_nomesNovos is asked first.
        const std::optional<QByteArray> novo = m_nomesNovos.valor(origem.toUtf8());
        if (novo) {
            nomeServidor = QString::fromUtf8(*novo);
        } else {
            if (!m_nomeServidor)
                m_nomeServidor = std::make_unique<DbStatement>(
                    *m_trServidor, QStringLiteral("SELECT NOME_PACIENTES FROM PACIENTES WHERE CODI_PACIENTES = ?"));
            m_nomeServidor->bindAll({codigoOrigem});
            m_nomeServidor->open();
            if (m_nomeServidor->fetch()) nomeServidor = texto(m_nomeServidor->value(0));
            m_nomeServidor->closeCursor();
        }
        if (!nomeServidor.isEmpty() && nomeServidor == texto(nome)) {
            resultado = origem;
            if (Aviso) Aviso(QStringLiteral("Nome do paciente duplicado.: ") + origem + QStringLiteral(" - ") + nomeServidor);
        }
    }
    return resultado;
}

// ---------------------------------------------------------------- steps

void TSincronizacao::registra(const QString& tabela, const QString& colunaNome,
                              const QString& colunaCodigo, const QStringList& colunasEscritas,
                              const std::function<void(Linha&)>& ajusta)
{
    // Each table has two maps: mai, keyed in upper case, decides whether the server has the row;
    // exato, keyed as spelled, serves translations. A table not named here falls to the families'
    // maps, so a new one needs its own branch.
    Mapa* exato = nullptr;
    Mapa* mai = nullptr;
    if (tabela == QLatin1String("RUAS")) exato = &m_ruas, mai = &m_ruasMai;
    else if (tabela == QLatin1String("CIDADES")) exato = &m_cidades, mai = &m_cidadesMai;
    else if (tabela == QLatin1String("BAIRROS")) exato = &m_bairros, mai = &m_bairrosMai;
    else if (tabela == QLatin1String("DOENCAS")) exato = &m_doencas, mai = &m_doencasMai;
    else if (tabela == QLatin1String("MEDIC")) exato = &m_medic, mai = &m_medicMai;
    else exato = &m_familia, mai = &m_familiaMai;
    progresso(contaOrigem(tabela), importando(palavraDe(tabela)));
    percorreOrigem(tabela, {}, [&](const Linha& origem) {
        Linha l;
        if (colunasEscritas.isEmpty()) {
            l = origem;
        } else {
            // A listed column that the origin lacks arrives as null. An empty list means the whole
            // row, so any origin column unknown to the server then stops the run in filtraColunas.
            for (const QString& c : colunasEscritas) l.define(c, origem.valor(c));
        }
        if (l.Colunas.contains(QStringLiteral("USU"))) l.define(QStringLiteral("USU"), Usuario);
        if (ajusta) ajusta(l);
        // The origin's code means nothing on the server: the row found there keeps its own, and a
        // new row gets one from ProximoCodigo.
        l.remove(colunaCodigo);
        l = filtraColunas(tabela, l, false);
        const QString nome = texto(origem.valor(colunaNome));
        auto it = mai->find(nome.toUpper());
        if (it != mai->end()) {
            atualiza(tabela, {colunaCodigo}, {*it}, l);
            // Suppose the server has "Centro" under 4 and the origin sends "CENTRO". mai finds 4,
            // the row is updated, and exato learns "CENTRO" as 4 too, so that rows pointing to it
            // are translated to 4.
            exato->insert(nome, *it);
        } else {
            const qint64 codigo = ProximoCodigo(tabela);
            l.define(colunaCodigo, codigo);
            novo(tabela, l);
            // Both maps take the new code at once, so a second origin row with the same name
            // becomes an update of this one instead of a duplicate.
            mai->insert(nome.toUpper(), codigo);
            exato->insert(nome, codigo);
        }
    });
}

// Serves tables whose rows are identified by a pair of codes. traduzLinha replaces the codes by
// the server's and returns false to drop a row without a match. Only then is the pair looked up,
// since the stored pairs, such as "10|31", hold server codes. acrescenta tests and records in one
// call, so a pair that comes twice gives one INSERT and then, by atualizaExistente, an UPDATE or
// nothing.
void TSincronizacao::passoPares(const QString& tabela, const QStringList& par,
                                const std::function<bool(Linha&)>& traduzLinha, bool atualizaExistente)
{
    // The server's pairs and those this step adds, on disk: a first
    // synchronisation adds every pair of the workstation.
    TMapaDisco existentes;
    {
        DbStatement st(*m_trServidor, QStringLiteral("SELECT %1, %2 FROM %3").arg(par.at(0), par.at(1), tabela));
        st.open();
        while (st.fetch()) existentes.acrescenta((texto(st.value(0)) + QLatin1Char('|') + texto(st.value(1))).toUtf8(), {});
    }
    // The family members count under the families' text, with no row text of their own.
    if (tabela != QLatin1String("FAMILIA2")) progresso(contaOrigem(tabela), importando(palavraDe(tabela)));
    percorreOrigem(tabela, tabela == QLatin1String("PACMED") ? QStringLiteral(" ORDER BY CODPA, CODMED") : QString(),
                   [&](const Linha& origem) {
        Linha l = filtraColunas(tabela, origem, false);
        if (!traduzLinha(l)) return;
        const QByteArray k = (texto(l.valor(par.at(0))) + QLatin1Char('|') + texto(l.valor(par.at(1)))).toUtf8();
        if (!existentes.acrescenta(k, {})) {
            if (atualizaExistente) atualiza(tabela, par, {l.valor(par.at(0)), l.valor(par.at(1))}, l);
            return;
        }
        novo(tabela, l);
    });
}

// Headers and items enter as new rows; no match is sought on the server. Header 12 that becomes
// 340 has its items read where ligacao is 12 and queued with 340. An empty chaveItem leaves the
// item's own key as it came. novosCodigos, when given, records 12 as 340 for later steps. The
// header is queued before its items, and its callback runs before a code is drawn.
void TSincronizacao::movimento(const QString& cab, const QString& chave, const QString& itens, const QString& ligacao,
                               const QString& chaveItem, const std::function<void(Linha&)>& ajustaCab,
                               const std::function<void(const Linha&, Linha&)>& ajustaItem,
                               const std::function<void(const Linha&, const QVector<Linha>&)>& estoque,
                               TMapaDisco* novosCodigos)
{
    // A header's changed items, read with the header.
    m_tabelaAtual = itens;
    // The filter is empty on a first synchronisation, hence the choice between WHERE and AND. The
    // statement is bound again for each header, with the filter's value before the header's code,
    // in the order of the question marks.
    DbStatement stItens(*m_trOrigem, QStringLiteral("SELECT * FROM ") + itens
                                         + (m_filtro.isEmpty() ? QStringLiteral(" WHERE ") : m_filtro + QStringLiteral(" AND "))
                                         + ligacao + QStringLiteral(" = ?"));
    QStringList colunasItens;
    progresso(contaOrigem(cab), importando(palavraDe(cab)));
    percorreOrigem(cab, {}, [&](const Linha& origem) {
        m_tabelaAtual = cab;
        Linha l = filtraColunas(cab, origem, false);
        l.remove(chave);
        if (ajustaCab) ajustaCab(l);
        const qint64 codigo = ProximoCodigo(cab);
        l.define(chave, codigo);
        novo(cab, l);
        if (novosCodigos) novosCodigos->define(texto(origem.valor(chave)).toUtf8(), QByteArray::number(codigo));
        QVector<Linha> filhos;
        m_tabelaAtual = itens;
        stItens.bindAll(m_parametroFiltro + QVariantList{origem.valor(chave)});
        stItens.open();
        if (colunasItens.isEmpty())
            for (const DbColumn& c : stItens.columns()) colunasItens << c.name.toUpper();
        while (stItens.fetch()) filhos.push_back(Linha{colunasItens, stItens.row()});
        // The items are read to the end and the cursor closed before they are handled, so it is
        // free for the next header. Only one header's items are in memory at a time.
        stItens.closeCursor();
        QVector<Linha> copiados;
        for (const Linha& item : filhos) {
            Linha i = filtraColunas(itens, item, false);
            i.define(ligacao, codigo);
            if (!chaveItem.isEmpty()) i.define(chaveItem, ProximoCodigo(itens));
            // The callback gets the translated header as well, because peca reads its TIPOMAT.
            if (ajustaItem) ajustaItem(l, i);
            novo(itens, i);
            copiados.push_back(i);
        }
        // Balances move here, during the copy, while the rows themselves wait for aplica. Both use
        // the server's transaction, so a failure in either undoes the two. With MoveEstoque off,
        // the movements are copied and the balances stay as they are.
        if (MoveEstoque && estoque && !copiados.isEmpty()) {
            m_tabelaAtual = cab;
            estoque(l, copiados);
        }
    });
}

// Each changed row becomes a new row under a fresh code. The origin's code is taken out first, so
// ajusta sees the row without one.
void TSincronizacao::simples(const QString& tabela, const QString& chave, const std::function<void(Linha&)>& ajusta)
{
    progresso(contaOrigem(tabela), importando(palavraDe(tabela)));
    percorreOrigem(tabela, {}, [&](const Linha& origem) {
        Linha l = filtraColunas(tabela, origem, false);
        l.remove(chave);
        if (ajusta) ajusta(l);
        l.define(chave, ProximoCodigo(tabela));
        novo(tabela, l);
    });
}

// Applies one balance command per item, with type E for entries and S for dispensings and exits.
// The stockroom comes from the header, the batch and expiry date from the item. Item codes must
// already be the server's, which is why movimento passes the translated copies.
void TSincronizacao::moveSaldo(const QString& tipo, const QString& tabela, const Linha& cab, const QVector<Linha>& itens,
                               const QString& campoCodigo, const QString& campoQuantidade, const QString& campoNome,
                               const QString& campoAlmoxarifado)
{
    const int usuario = Usuario.toInt();
    const int almo = cab.valor(campoAlmoxarifado).toInt();
    for (const Linha& i : itens) {
        const QString lote = texto(i.valor(QStringLiteral("LOTE")));
        const QString comando = TFuncaoLocalEstoque::SQLAtualizaSaldo(
            tabela, lote, tipo, i.valor(campoCodigo).toInt(), i.valor(campoQuantidade).toInt(), usuario, almo,
            i.valor(QStringLiteral("VALID")).toDate());
        try {
            TFuncaoLocalEstoque::AplicaMovimentoSaldo(*m_trServidor, comando);
        } catch (const DbError& e) {
            // Only a violated check constraint becomes the message about the balance; other
            // database errors go up unchanged.
            if (!e.isCheckViolation()) throw;
            // The item's name where its line keeps one, else its code.
            QString nome = campoNome.isEmpty() ? QString() : texto(i.valor(campoNome)).trimmed();
            if (nome.isEmpty()) nome = texto(i.valor(campoCodigo));
            throw ErroSincronizacao(QStringLiteral("O item ") + nome + QStringLiteral(", lote ") + lote
                                    + QStringLiteral(" não possui saldo suficiente."));
        }
    }
}

// The order of the steps carries meaning, as each uses maps that earlier ones have filled. Cities
// come before neighbourhoods, streets and neighbourhoods before patients, patients and medicines
// before what refers to them, ATENDNOVO before CONSULTANOVO. A step moved up would miss the rows
// new in this run. No row of the copied tables is written here, but generators and, through
// moveSaldo, balances already change on the server.
void TSincronizacao::copia()
{
    const QString P = QStringLiteral("-1");
    // For optional references: the column is touched only if the row has it, and it gets -1 when
    // no patient matches.
    auto paciente = [&](Linha& l, const QString& coluna) {
        if (l.Colunas.contains(coluna)) l.define(coluna, CodigoPacienteServidor(l.valor(coluna)));
    };
    // For movements that name a patient: a code without a match ends the whole run, while an empty
    // one is left alone.
    auto pacienteObrigatorio = [&](Linha& l, const QString& coluna, const QString& oque) {
        const QVariant origem = l.valor(coluna);
        if (vazio(origem)) return;
        const QString c = CodigoPacienteServidor(origem);
        if (c == kNaoAchado)
            throw ErroSincronizacao(QStringLiteral("O paciente ") + texto(origem) + QStringLiteral(" ") + oque
                                    + QStringLiteral(" não foi encontrado no servidor."));
        l.define(coluna, c);
    };
    // The header's TIPOMAT decides whether the column holds a medicine or a material code; any
    // text other than "Medicamento" means material. tabelaSaldo applies the same test, so the
    // item's code and the balance table agree.
    auto peca = [&](const Linha& cab, Linha& i, const QString& coluna) {
        const bool medicamento = texto(cab.valor(QStringLiteral("TIPOMAT"))) == QLatin1String("Medicamento");
        i.define(coluna, medicamento ? traduzMedicamento(i.valor(coluna)) : traduzMaterial(i.valor(coluna)));
    };
    auto tabelaSaldo = [](const Linha& cab) {
        return texto(cab.valor(QStringLiteral("TIPOMAT"))) == QLatin1String("Medicamento") ? QStringLiteral("ESTMED")
                                                                                           : QStringLiteral("ESTMAT");
    };

    // 1-5: registers matched by name.
    progresso(0, configurando(QStringLiteral("Ruas")));
    registra(QStringLiteral("RUAS"), QStringLiteral("NOME_RUAS"), QStringLiteral("CODI_RUAS"),
             {QStringLiteral("NOME_RUAS"), QStringLiteral("TPLOGR_COD"), QStringLiteral("USU")}, {});
    progresso(0, configurando(QStringLiteral("Cidades")));
    registra(QStringLiteral("CIDADES"), QStringLiteral("NOME_CIDADES"), QStringLiteral("CODI_CIDADES"),
             {QStringLiteral("CODI_UEFE"), QStringLiteral("NOME_CIDADES"), QStringLiteral("SIGLA_UEFE"), QStringLiteral("USU")}, {});
    progresso(0, configurando(QStringLiteral("Bairros")));
    registra(QStringLiteral("BAIRROS"), QStringLiteral("NOME_BAIRROS"), QStringLiteral("CODI_BAIRROS"),
             {QStringLiteral("CODI_CIDADES"), QStringLiteral("NOME_BAIRROS"), QStringLiteral("USU")},
             [&](Linha& l) { l.define(QStringLiteral("CODI_CIDADES"), traduzCidade(l.valor(QStringLiteral("CODI_CIDADES")))); });
    progresso(0, configurando(QStringLiteral("Doenças")));
    registra(QStringLiteral("DOENCAS"), QStringLiteral("NOME"), QStringLiteral("COD"), {QStringLiteral("NOME")}, {});
    progresso(0, configurando(QStringLiteral("Medicamentos")));
    registra(QStringLiteral("MEDIC"), QStringLiteral("NOME"), QStringLiteral("COD"), {}, {});

    // 6: patients, matched on name and mother's name ignoring case.
    {
        progresso(0, configurando(QStringLiteral("Pacientes")));
        const int total = contaOrigem(QStringLiteral("PACIENTES"));
        int n = 0;
        percorreOrigem(QStringLiteral("PACIENTES"), {}, [&](const Linha& origem) {
            ++n;
            progresso(total, QStringLiteral("Importando Paciente ") + QString::number(n) + QLatin1Char('/')
                                 + QString::number(total) + QStringLiteral(", por favor aguarde..."));
            Linha l = filtraColunas(QStringLiteral("PACIENTES"), origem, true);
            l.remove(QStringLiteral("CODI_PACIENTES"));
            if (l.Colunas.contains(QStringLiteral("CODI_RUAS")))
                l.define(QStringLiteral("CODI_RUAS"), traduzRua(l.valor(QStringLiteral("CODI_RUAS"))));
            if (l.Colunas.contains(QStringLiteral("CODI_BAIRROS")))
                l.define(QStringLiteral("CODI_BAIRROS"), traduzBairro(l.valor(QStringLiteral("CODI_BAIRROS"))));
            const QVariant nome = origem.valor(QStringLiteral("NOME_PACIENTES"));
            const QVariant mae = origem.valor(QStringLiteral("NMAE_PACIENTES"));
            const QString k = chavePaciente(nome, mae);
            // The row goes where the rows that refer to it go.
            const QString destino = pacienteServidor(nome, mae, origem.valor(QStringLiteral("CODI_PACIENTES")));
            if (destino != kNaoAchado) {
                atualiza(QStringLiteral("PACIENTES"), {QStringLiteral("CODI_PACIENTES")}, {destino.toLongLong()}, l);
            } else {
                const qint64 codigo = ProximoCodigo(QStringLiteral("PACIENTES"));
                l.define(QStringLiteral("CODI_PACIENTES"), codigo);
                novo(QStringLiteral("PACIENTES"), l);
                // m_pacientes learns the patient so that later rows find the code, and
                // m_nomesNovos so that pacienteServidor can check a name that is not in the table
                // yet.
                m_pacientes.acrescenta(k.toUtf8(), QByteArray::number(codigo));
                m_nomesNovos.define(QByteArray::number(codigo), texto(origem.valor(QStringLiteral("NOME_PACIENTES"))).toUtf8());
            }
        });
    }

    // 7-8: families and their members.
    progresso(0, configurando(QStringLiteral("Famílias")));
    registra(QStringLiteral("FAMILIA"), QStringLiteral("DESCRICAO"), QStringLiteral("COD"), {}, [&](Linha& l) {
        if (l.Colunas.contains(QStringLiteral("RUA"))) l.define(QStringLiteral("RUA"), traduzRua(l.valor(QStringLiteral("RUA"))));
        if (l.Colunas.contains(QStringLiteral("BAIRRO")))
            l.define(QStringLiteral("BAIRRO"), traduzBairro(l.valor(QStringLiteral("BAIRRO"))));
    });
    progresso(0, configurando(QStringLiteral("Famílias")));
    passoPares(QStringLiteral("FAMILIA2"), {QStringLiteral("CODFAMILIA"), QStringLiteral("CODPESSOA")}, [&](Linha& l) {
        // vazioSeAusente matters here: with the origin's code kept, the person would join
        // whichever family has that number on the server. The row is dropped instead.
        const QVariant familia = traduz(QStringLiteral("FAMILIA"), QStringLiteral("COD"), QStringLiteral("DESCRICAO"),
                                        l.valor(QStringLiteral("CODFAMILIA")), m_familia, true);
        const QString pessoa = CodigoPacienteServidor(l.valor(QStringLiteral("CODPESSOA")));
        if (familia.isNull() || !familia.isValid() || pessoa == P) return false;
        l.define(QStringLiteral("CODFAMILIA"), familia);
        l.define(QStringLiteral("CODPESSOA"), pessoa);
        return true;
    }, false);

    // 9-12: what belongs to a patient.
    auto medicamentoOuNada = [&](const QVariant& v) -> QString {
        // Gives -1 both for an empty code and for a medicine the server does not know, so one
        // comparison with P covers the two cases in the steps below.
        if (vazio(v)) return P;
        const QVariant t = traduz(QStringLiteral("MEDIC"), QStringLiteral("COD"), QStringLiteral("NOME"), v, m_medic, true);
        return t.isNull() || !t.isValid() ? P : texto(t);
    };
    progresso(0, configurando(QStringLiteral("Alergias")));
    passoPares(QStringLiteral("PACXALE"), {QStringLiteral("PAC"), QStringLiteral("MED")}, [&](Linha& l) {
        const QString pac = CodigoPacienteServidor(l.valor(QStringLiteral("PAC")));
        const QString med = medicamentoOuNada(l.valor(QStringLiteral("MED")));
        if (pac == P || med == P) return false;
        l.define(QStringLiteral("PAC"), pac);
        l.define(QStringLiteral("MED"), med);
        return true;
    }, false);
    progresso(0, configurando(QStringLiteral("Medicamentos contínuos")));
    // The only pair step that passes true for atualizaExistente: a pair the server already has
    // receives this row's other columns.
    passoPares(QStringLiteral("PACMED"), {QStringLiteral("CODPA"), QStringLiteral("CODMED")}, [&](Linha& l) {
        const QString pac = CodigoPacienteServidor(l.valor(QStringLiteral("CODPA")));
        const QString med = medicamentoOuNada(l.valor(QStringLiteral("CODMED")));
        if (pac == P || med == P) return false;
        l.define(QStringLiteral("CODPA"), pac);
        l.define(QStringLiteral("CODMED"), med);
        return true;
    }, true);
    progresso(0, configurando(QStringLiteral("Doenças")));
    passoPares(QStringLiteral("PACXDOE"), {QStringLiteral("PAC"), QStringLiteral("DOENCA")}, [&](Linha& l) {
        const QString pac = CodigoPacienteServidor(l.valor(QStringLiteral("PAC")));
        if (pac == P) return false;
        l.define(QStringLiteral("PAC"), pac);
        return true;
    }, false);
    progresso(0, configurando(QStringLiteral("Programas do paciente")));
    passoPares(QStringLiteral("PACIENTESXPROGRAMAS"), {QStringLiteral("CODI_PACIENTE"), QStringLiteral("CODI_PROGRAMA")},
               [&](Linha& l) {
                   const QString pac = CodigoPacienteServidor(l.valor(QStringLiteral("CODI_PACIENTE")));
                   if (pac == P) return false;
                   l.define(QStringLiteral("CODI_PACIENTE"), pac);
                   return true;
               }, false);

    // 13-15: entries and dispensings, with their balances.
    progresso(0, QStringLiteral("Configurando importação das Entradas de medicamentos, por favor aguarde..."));
    // Entries pass no name column, so a balance error shows the item's code. Their stockroom
    // column is CODI_ALMOXARIFADO, where the other movements use ALMO.
    movimento(QStringLiteral("ENTRADAS"), QStringLiteral("CODI_ENTRADA"), QStringLiteral("ENTRADAS2"),
              QStringLiteral("CODENTR"), QStringLiteral("CODENTR2"), {},
              [&](const Linha& cab, Linha& i) { peca(cab, i, QStringLiteral("CODPECA")); },
              [&](const Linha& cab, const QVector<Linha>& itens) {
                  moveSaldo(QStringLiteral("E"), tabelaSaldo(cab), cab, itens, QStringLiteral("CODPECA"),
                            QStringLiteral("QUANT"), {}, QStringLiteral("CODI_ALMOXARIFADO"));
              });
    progresso(0, QStringLiteral("Configurando importação das Distribuições de medicamentos, por favor aguarde..."));
    movimento(QStringLiteral("DISTRIB"), QStringLiteral("COD"), QStringLiteral("DISTRIB2"), QStringLiteral("CODDISTR"),
              QStringLiteral("COD_DISTRIB2"),
              [&](Linha& l) { pacienteObrigatorio(l, QStringLiteral("CODPA"), QStringLiteral("da distribuição de medicamentos")); },
              [&](const Linha&, Linha& i) { i.define(QStringLiteral("CODMED"), traduzMedicamento(i.valor(QStringLiteral("CODMED")))); },
              [&](const Linha& cab, const QVector<Linha>& itens) {
                  moveSaldo(QStringLiteral("S"), QStringLiteral("ESTMED"), cab, itens, QStringLiteral("CODMED"),
                            QStringLiteral("QTD"), QStringLiteral("NOME"), QStringLiteral("ALMO"));
              });
    progresso(0, configurando(QStringLiteral("Distribuições de materiais")));
    movimento(QStringLiteral("DISTRIBMAT"), QStringLiteral("COD"), QStringLiteral("DISTRIBMAT2"), QStringLiteral("CODDISTR"),
              {}, [&](Linha& l) { pacienteObrigatorio(l, QStringLiteral("CODPA"), QStringLiteral("da distribuição de materiais")); },
              [&](const Linha&, Linha& i) { i.define(QStringLiteral("CODMAT"), traduzMaterial(i.valor(QStringLiteral("CODMAT")))); },
              [&](const Linha& cab, const QVector<Linha>& itens) {
                  moveSaldo(QStringLiteral("S"), QStringLiteral("ESTMAT"), cab, itens, QStringLiteral("CODMAT"),
                            QStringLiteral("QTD"), QStringLiteral("NOME"), QStringLiteral("ALMO"));
              });

    // 16-19: attendance, FAA groups, agenda and consultations.
    progresso(0, configurando(QStringLiteral("FAAs")));
    // m_atendimentos takes the old and new code of each attendance, for the consultations below.
    movimento(QStringLiteral("ATENDNOVO"), QStringLiteral("COD"), QStringLiteral("ATPROCEDNOVO"), QStringLiteral("CODAT"),
              QStringLiteral("CODIGO"), [&](Linha& l) { paciente(l, QStringLiteral("PAC")); }, {}, {}, &m_atendimentos);
    progresso(0, configurando(QStringLiteral("FAAs por grupo")));
    movimento(QStringLiteral("FAAGRUPO"), QStringLiteral("COD"), QStringLiteral("FAAGRUPO2"), QStringLiteral("FAAGRUPO_COD"),
              QStringLiteral("COD"), {}, [&](const Linha&, Linha& i) { paciente(i, QStringLiteral("PAC_COD")); }, {});
    progresso(0, configurando(QStringLiteral("Agendamentos de consultas")));
    simples(QStringLiteral("AGENDA_CONSULTA"), QStringLiteral("CODIGO"), [&](Linha& l) { paciente(l, QStringLiteral("PAC")); });
    progresso(0, configurando(QStringLiteral("Consultas médicas")));
    simples(QStringLiteral("CONSULTANOVO"), QStringLiteral("COD"), [&](Linha& l) {
        // The attendance copied in this run under its new code; none otherwise.
        if (l.Colunas.contains(QStringLiteral("CODREP"))) {
            // If attendance 12 was copied as 340, CODREP 12 becomes 340. A code not in the map
            // gives null rather than the origin's number, which could belong to another attendance
            // on the server.
            const std::optional<QByteArray> novo = m_atendimentos.valor(texto(l.valor(QStringLiteral("CODREP"))).toUtf8());
            l.define(QStringLiteral("CODREP"), novo ? QVariant(novo->toLongLong()) : QVariant());
        }
    });

    // 20: exits.
    progresso(0, configurando(QStringLiteral("Saídas")));
    movimento(QStringLiteral("SAIDAS"), QStringLiteral("COD"), QStringLiteral("SAIDAS2"), QStringLiteral("CODSAI"),
              QStringLiteral("COD_SAIDA2"), {}, [&](const Linha& cab, Linha& i) { peca(cab, i, QStringLiteral("CODPECA")); },
              [&](const Linha& cab, const QVector<Linha>& itens) {
                  moveSaldo(QStringLiteral("S"), tabelaSaldo(cab), cab, itens, QStringLiteral("CODPECA"),
                            QStringLiteral("QUANT"), QStringLiteral("NOME"), QStringLiteral("ALMO"));
              });

    // 21-23.
    progresso(0, configurando(QStringLiteral("BPA por data")));
    simples(QStringLiteral("BPADATA"), QStringLiteral("COD"));
    progresso(0, configurando(QStringLiteral("BPA por profissional")));
    simples(QStringLiteral("BPADET"), QStringLiteral("COD"));
    progresso(0, configurando(QStringLiteral("Procedimentos da Vigilância Sanitária")));
    simples(QStringLiteral("VSPROCED"), QStringLiteral("COD"));

    // 24-28: vaccination.
    const QString vacinas = configurando(QStringLiteral("Vacinas"));
    progresso(0, vacinas);
    simples(QStringLiteral("VACINAS_ABE"), QStringLiteral("COD"), [&](Linha& l) {
        if (l.Colunas.contains(QStringLiteral("VACINA")))
            l.define(QStringLiteral("VACINA"), traduzMedicamento(l.valor(QStringLiteral("VACINA"))));
    });
    progresso(0, vacinas);
    {
        progresso(contaOrigem(QStringLiteral("VACINA_CAL")), importando(QStringLiteral("Vacinas")));
        percorreOrigem(QStringLiteral("VACINA_CAL"), {}, [&](const Linha& origem) {
            Linha l = filtraColunas(QStringLiteral("VACINA_CAL"), origem, false);
            l.remove(QStringLiteral("COD"));
            l.define(QStringLiteral("CODVACINA"), traduzMedicamento(l.valor(QStringLiteral("CODVACINA"))));
            // The key is built after the vaccine is translated, to match the keys Executa loaded
            // from the server. New entries join the map, both for a pair that comes again and for
            // VACINA_HIS, which translates CODDOSE through it.
            const QString k = texto(l.valor(QStringLiteral("CODVACINA"))) + QLatin1Char('|') + texto(l.valor(QStringLiteral("TIPO")));
            auto it = m_calendario.find(k);
            if (it != m_calendario.end()) {
                atualiza(QStringLiteral("VACINA_CAL"), {QStringLiteral("COD")}, {*it}, l);
            } else {
                const qint64 codigo = ProximoCodigo(QStringLiteral("VACINA_CAL"));
                l.define(QStringLiteral("COD"), codigo);
                novo(QStringLiteral("VACINA_CAL"), l);
                m_calendario.insert(k, codigo);
            }
        });
    }
    progresso(0, vacinas);
    simples(QStringLiteral("VACINA_CAMP"), QStringLiteral("COD"), [&](Linha& l) {
        l.define(QStringLiteral("CODVACINA"), traduzMedicamento(l.valor(QStringLiteral("CODVACINA"))));
    });
    progresso(0, vacinas);
    simples(QStringLiteral("VACINA_FAIXA"), QStringLiteral("COD"));
    progresso(0, vacinas);
    simples(QStringLiteral("VACINA_HIS"), QStringLiteral("COD"), [&](Linha& l) {
        paciente(l, QStringLiteral("CODPAC"));
        if (l.Colunas.contains(QStringLiteral("CODDOSE")))
            l.define(QStringLiteral("CODDOSE"), traduzCalendario(l.valor(QStringLiteral("CODDOSE"))));
    });
}

// Replays the spools in the order of the list, in which headers stand before their items. A table
// queued by copia but absent from the list would not be written, so a new step needs an entry here
// too. Each spool is erased once its table is done, which frees its disk space.
void TSincronizacao::aplica()
{
    struct Alvo {
        const char* tabela;
        const char* texto;   // word, or a whole text when it starts with "Aplicando"
    };
    static const Alvo ordem[] = {
        {"RUAS", "Ruas"}, {"CIDADES", "Cidades"}, {"BAIRROS", "Bairros"}, {"DOENCAS", "Doenças"},
        {"PACIENTES", "Pacientes"}, {"FAMILIA", "Famílias"}, {"FAMILIA2", "Famílias"},
        {"PACXALE", "Alergias do paciente"}, {"PACXDOE", "Doenças do paciente"},
        {"PACIENTESXPROGRAMAS", "Programas do paciente"}, {"PACMED", nullptr}, {"MEDIC", "Medicamentos"},
        {"ENTRADAS", "Entradas de medicamentos"},
        {"ENTRADAS2", "Aplicando alterações dos Itens das Entradas de medicamentos, por favor aguarde..."},
        {"DISTRIB", "Distribuições de medicamentos"},
        {"DISTRIB2", "Aplicando alterações dos Itens das Distribuições de medicamentos, por favor aguarde..."},
        {"DISTRIBMAT", "Distribuições de materiais"},
        {"DISTRIBMAT2", "Aplicando alterações dos Itens das Distribuições de materiais, por favor aguarde..."},
        {"ATENDNOVO", "FAAs"}, {"ATPROCEDNOVO", "procedimentos da FAA"}, {"FAAGRUPO", "FAAs por grupo"},
        {"FAAGRUPO2", "procedimentos da FAA por grupo"}, {"AGENDA_CONSULTA", "Agendamento de consultas"},
        {"CONSULTANOVO", "Consultas médicas"}, {"SAIDAS", "Saídas"}, {"SAIDAS2", "Itens de Saídas"},
        {"BPADATA", "BPA por data"}, {"BPADET", "BPA por profissional"},
        {"VSPROCED", "Procedimentos da Vigilância Sanitária"}, {"VACINAS_ABE", "Vacinas"}, {"VACINA_CAL", "Vacinas"},
        {"VACINA_CAMP", "Vacinas"}, {"VACINA_FAIXA", "Vacinas"}, {"VACINA_HIS", "Vacinas"}};
    QHash<QString, std::shared_ptr<DbStatement>> preparados;
    for (const Alvo& a : ordem) {
        const QString tabela = QString::fromLatin1(a.tabela);
        m_tabelaAtual = tabela;
        // A null text, as for PACMED, leaves the previous message in the window.
        if (a.texto) {
            const QString t = QString::fromUtf8(a.texto);
            progresso(0, t.startsWith(QLatin1String("Aplicando"))
                             ? t
                             : QStringLiteral("Aplicando alterações de ") + t + QStringLiteral(", por favor aguarde..."));
        }
        auto fila = m_pendentes.find(tabela);
        if (fila == m_pendentes.end()) continue;
        Fila& f = *fila->second;
        // The file still stands at its end from the writing. It is flushed and taken back to the
        // start, and a second stream reads it from there.
        f.arquivo.flush();
        f.arquivo.seek(0);
        QDataStream in(&f.arquivo);
        for (qint64 k = 0; k < f.n; ++k) {
            Operacao op;
            in >> op.Atualiza >> op.Chaves;
            op.ValoresChave = leValores(in);
            in >> op.Colunas;
            op.Valores = leValores(in);
            // Tested before the SQL is built, as a short read would otherwise give a statement
            // made from half an operation.
            if (in.status() != QDataStream::Ok)
                throw ErroSincronizacao(QStringLiteral("Não foi possível ler o arquivo temporário da sincronização."));
            QString sql;
            QVariantList valores = op.Valores;
            if (op.Atualiza) {
                QStringList sets, where;
                for (const QString& c : op.Colunas) sets << c + QStringLiteral(" = ?");
                for (const QString& c : op.Chaves) where << c + QStringLiteral(" = ?");
                sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(tabela, sets.join(QStringLiteral(", ")),
                                                                     where.join(QStringLiteral(" AND ")));
                // The key values follow the column values, because the question marks of the WHERE
                // come after those of the SET.
                valores += op.ValoresChave;
            } else {
                sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(tabela, op.Colunas.join(QStringLiteral(", ")),
                               QStringList(op.Colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
            }
            // Statements are kept by their SQL text, so rows with the same columns share one
            // prepared statement and only the values are bound anew.
            auto& st = preparados[sql];
            if (!st) st = std::make_shared<DbStatement>(*m_trServidor, sql);
            st->bindAll(valores);
            st->execute();
            // Counts the operations carried out for the table; Executa empties the counts when the
            // run fails.
            Gravados[tabela] += 1;
        }
        // Done with: the next tables need no room of its.
        m_pendentes.erase(fila);
    }
}

// What a run holds until it ends: its statements (before their transactions),
// its files of what it learnt, its transactions.
void TSincronizacao::encerraRodada()
{
    // Called at the start of Executa as well as after its commit and after a failure, so a second
    // run on the same object starts with nothing left from the first.
    m_geradores.clear();
    m_nomesPaciente.reset();
    m_nomeServidor.reset();
    m_pacientes.limpa();
    m_nomesNovos.limpa();
    m_atendimentos.limpa();
    m_trServidor.reset();
    m_trOrigem.reset();
}

// A std::exception raised during the run becomes a false result and a text in erro, which may be
// null. After a failure the spools and counts are emptied too.
bool TSincronizacao::Executa(QString* erro)
{
    Gravados.clear();
    m_pendentes.clear();
    m_colunas.clear();
    m_nomesOrigem.clear();
    encerraRodada();
    m_tabelaAtual.clear();
    m_temGerador.clear();
    m_proximos.clear();
    try {
        // The origin is read as it stood when the run began; that moment is
        // what the server keeps, so a row changed meanwhile comes next time.
        m_trOrigem = m_origem.startTransaction(DbTxOptions::snapshotReading());
        // Taken from the origin and not from the server, as the next run compares it with the
        // origin's DTALT.
        const QVariant inicio = m_trOrigem->selectValue(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"));
        DbTxOptions opcoes;
        m_trServidor = m_servidor.startTransaction(opcoes);
        const QVariant ultima = m_trServidor->selectValue(QStringLiteral("SELECT FIRST 1 DATA_SINCRONISMO FROM CONFIG"));
        // No stored moment means a first synchronisation: the filter stays empty and every row is
        // read. Otherwise only rows whose DTALT is later are read.
        if (ultima.isNull() || !ultima.isValid()) {
            m_filtro.clear();
            m_parametroFiltro.clear();
        } else {
            m_filtro = QStringLiteral(" WHERE DTALT > ?");
            m_parametroFiltro = {ultima};
        }
        // The maps must be complete before copia, which looks names up in them and adds to them.
        // MATERIAL has no upper-case map, because that one serves only the tables registra copies.
        m_ruas = carregaMapa(QStringLiteral("RUAS"), QStringLiteral("CODI_RUAS"), QStringLiteral("NOME_RUAS"), false);
        m_ruasMai = carregaMapa(QStringLiteral("RUAS"), QStringLiteral("CODI_RUAS"), QStringLiteral("NOME_RUAS"), true);
        m_cidades = carregaMapa(QStringLiteral("CIDADES"), QStringLiteral("CODI_CIDADES"), QStringLiteral("NOME_CIDADES"), false);
        m_cidadesMai = carregaMapa(QStringLiteral("CIDADES"), QStringLiteral("CODI_CIDADES"), QStringLiteral("NOME_CIDADES"), true);
        m_bairros = carregaMapa(QStringLiteral("BAIRROS"), QStringLiteral("CODI_BAIRROS"), QStringLiteral("NOME_BAIRROS"), false);
        m_bairrosMai = carregaMapa(QStringLiteral("BAIRROS"), QStringLiteral("CODI_BAIRROS"), QStringLiteral("NOME_BAIRROS"), true);
        m_doencas = carregaMapa(QStringLiteral("DOENCAS"), QStringLiteral("COD"), QStringLiteral("NOME"), false);
        m_doencasMai = carregaMapa(QStringLiteral("DOENCAS"), QStringLiteral("COD"), QStringLiteral("NOME"), true);
        m_medic = carregaMapa(QStringLiteral("MEDIC"), QStringLiteral("COD"), QStringLiteral("NOME"), false);
        m_medicMai = carregaMapa(QStringLiteral("MEDIC"), QStringLiteral("COD"), QStringLiteral("NOME"), true);
        m_material = carregaMapa(QStringLiteral("MATERIAL"), QStringLiteral("COD"), QStringLiteral("NOME"), false);
        m_familia = carregaMapa(QStringLiteral("FAMILIA"), QStringLiteral("COD"), QStringLiteral("DESCRICAO"), false);
        m_familiaMai = carregaMapa(QStringLiteral("FAMILIA"), QStringLiteral("COD"), QStringLiteral("DESCRICAO"), true);
        {
            DbStatement st(*m_trServidor, QStringLiteral("SELECT CODI_PACIENTES, NOME_PACIENTES, NMAE_PACIENTES "
                                                         "FROM PACIENTES ORDER BY CODI_PACIENTES"));
            st.open();
            while (st.fetch()) {
                const QString k = chavePaciente(st.value(1), st.value(2));
                // acrescenta keeps the first code given for a key, and with this ORDER BY that is
                // the lowest, the same rule as in carregaMapa.
                m_pacientes.acrescenta(k.toUtf8(), texto(st.value(0)).toUtf8());
            }
        }
        m_calendario.clear();
        for (const auto& l : m_trServidor->select(QStringLiteral("SELECT COD, CODVACINA, TIPO FROM VACINA_CAL ORDER BY COD"))) {
            const QString k = texto(l.at(1)) + QLatin1Char('|') + texto(l.at(2));
            if (!m_calendario.contains(k)) m_calendario.insert(k, l.at(0));
        }

        copia();
        aplica();
        // Cleared so that an error from the hook, the CONFIG update or the commit is not blamed on
        // the last table.
        m_tabelaAtual.clear();
        if (AntesDoCommit) AntesDoCommit(*m_trServidor);
        // Part of the same transaction as the rows: a run that fails keeps the old moment, and the
        // next one reads the same changes again.
        m_trServidor->execute(QStringLiteral("UPDATE CONFIG SET DATA_SINCRONISMO = ?"), {inicio});
        m_trServidor->commit();
        m_trOrigem->commit();
        encerraRodada();
        return true;
    } catch (const std::exception& e) {
        QString m;
        // The first two types carry their own QString text; what() serves the rest.
        if (auto* s = dynamic_cast<const ErroSincronizacao*>(&e)) m = s->mensagem;
        else if (auto* d = dynamic_cast<const DbError*>(&e)) m = d->message();
        else m = QString::fromStdString(e.what());
        // Errors from the rollback are swallowed so that the one that ended the run is the one
        // reported.
        try {
            if (m_trServidor && m_trServidor->isActive()) m_trServidor->rollback();
        } catch (...) {
        }
        try {
            if (m_trOrigem && m_trOrigem->isActive()) m_trOrigem->rollback();
        } catch (...) {
        }
        encerraRodada();
        m_pendentes.clear();
        Gravados.clear();
        if (erro) {
            *erro = m_tabelaAtual.isEmpty() ? m : QStringLiteral("Tabela ") + m_tabelaAtual + QStringLiteral(": ") + m;
        }
        return false;
    }
}

// ---------------------------------------------------------------- window

TfrmSincronizarDados::TfrmSincronizarDados(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmSincronizarDados"));
    setWindowTitle(QStringLiteral("Atualizar dados do servidor"));
    edtOrigem = componente<QLineEdit>(this, "edtOrigem");
    edtDestino = componente<QLineEdit>(this, "edtDestino");
    // The fields only show the paths that FormShow reads from the ini file.
    for (QLineEdit* e : {edtOrigem, edtDestino}) {
        e->setEnabled(false);
        e->setMinimumWidth(360);
    }
    btnAtualizar = botao<QPushButton>(this, "btnAtualizar", QStringLiteral("Atualizar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Origem"), edtOrigem, this), 0, 0);
    g->addWidget(edtOrigem, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Destino"), edtDestino, this), 1, 0);
    g->addWidget(edtDestino, 1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnAtualizar);
    botoes->addWidget(btnFechar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addLayout(botoes);
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { btnFecharClick(); });
}

void TfrmSincronizarDados::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Read at each showing, so a corrected ini file counts the next time the window is shown.
    TIniFile ini(QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("Morvexa.ini")));
    edtOrigem->setText(ini.ReadString(QStringLiteral("TBODbxFirebird"), QStringLiteral("dataorigem"), QString()));
    edtDestino->setText(ini.ReadString(QStringLiteral("TBODbxFirebird"), QStringLiteral("datadestino"), QString()));
    adjustSize();
}

void TfrmSincronizarDados::btnAtualizarClick()
{
    // A run disables the button, so a direct call of this method does not start a second one
    // either.
    if (!btnAtualizar->isEnabled()) return;
    DbConnection& origem = dmConexao->ConexaoOrigem;
    DbConnection& servidor = dmConexao->ConexaoServer;
    const QString porta = QStringLiteral("3050");
    // The button stays enabled until both connections are open, so a failed connection can be
    // tried again.
    if (!dmGeral->ConectaBanco(origem, edtOrigem->text(), porta)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Verificar caminho na DATAORIGEM do Morvexa.ini"));
        return;
    }
    if (!dmGeral->ConectaBanco(servidor, edtDestino->text(), porta)) {
        // The origin is already open at this point and has to be closed before leaving.
        origem.close();
        TFuncaoGeral::Mensagem(QStringLiteral("Verificar caminho na DATADESTINO do Morvexa.ini"));
        return;
    }
    // One run per opening.
    btnAtualizar->setEnabled(false);
    btnFechar->setFocus();
    TSincronizacao sinc(origem, servidor);
    sinc.Usuario = dmGeral->CodigoUsuario;
    // Balances move only when this setting reads S.
    sinc.MoveEstoque = TFuncaoConfig::LeConfigAux(QStringLiteral("Estoque_Sincroniz"), QStringLiteral("F")) == QLatin1String("S");
    sinc.Progresso = [](int maximo, const QString& m) { Progresso()->Atualiza(maximo, m, true); };
    sinc.Aviso = [](const QString& m) { TFuncaoGeral::Mensagem(m); };
    sinc.AntesDoCommit = AntesDoCommit;
    Progresso()->Atualiza(0, QStringLiteral("Sincronizando tabelas, por favor aguarde..."), true);
    QString erro;
    bool ok = false;
    try {
        // Must come before Executa, which draws codes from these generators. Executa reports its
        // own errors through erro, while a DbError raised here is turned into the message by the
        // catch below.
        sinc.AjustaGeradores();
        ok = sinc.Executa(&erro);
    } catch (const DbError& e) {
        erro = e.message();
    }
    // Both connections are closed on success and failure alike, after Executa has released its
    // statements and transactions.
    origem.close();
    servidor.close();
    Progresso()->hide();
    if (ok)
        TFuncaoGeral::Mensagem(QStringLiteral("Processo Finalizado."));
    else
        TFuncaoGeral::Mensagem(QStringLiteral("A sincronização falhou e nada foi gravado no servidor.\r\n\r\n") + erro);
}

void TfrmSincronizarDados::btnFecharClick() { close(); }
