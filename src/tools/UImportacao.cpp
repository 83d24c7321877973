#include "UImportacao.h"

#include "ClassRegistry.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocalEstoque.h"
#include "ULayout.h"
#include "UTrocaDados.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

#include <charconv>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

REGISTRA_CLASSE(TfrmImportacao);

using namespace TrocaDados;

namespace {

// Item tables whose new rows move stock, with their movement (master) table.
struct TItemEstoque {
    const char* Item;
    const char* Mestre;
    const char* ChaveMestre;
    const char* ColunaMestre;   // the item's column holding the master key
    char Tipo;                  // 'S' exit, 'E' entry, 'A' adjustment, 'T' transfer
    const char* Produto;
    const char* Quantidade;
    const char* ColunaTabela;   // master column choosing ESTMED or ESTMAT
    const char* Almoxarifado;   // master column of the warehouse (the sender of a transfer)
};
const TItemEstoque ItensEstoque[] = {
    {"saidas2", "saidas", "cod", "codsai", 'S', "codpeca", "quant", "tipomat", "almo"},
    {"distrib2", "distrib", "cod", "coddistr", 'S', "codmed", "qtd", nullptr, "almo"},
    {"distribmat2", "distribmat", "cod", "coddistr", 'S', "codmat", "qtd", nullptr, "almo"},
    {"mvestoque2", "mvestoque", "cod", "codmv", 'A', "codpeca", "quant", "tipoest", "almo"},
    {"entradas2", "entradas", "codi_entrada", "codentr", 'E', "codpeca", "quant", "tipomat", "codi_almoxarifado"},
    {"impl2", "impl", "cod", "codimpl", 'E', "codpeca", "quant", "tipop", "almo"},
    {"transfer2", "transfer", "cod", "codtransfer", 'T', "item", "quant", "tipoitens", "remet"},
};

const TItemEstoque* itemEstoque(const QString& tabela)
{
    for (const TItemEstoque& i : ItensEstoque)
        if (tabela.compare(QLatin1String(i.Item), Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

struct TFalhaImportacao {
    QString Erro, Tabela, Campos, Valores;
};

// A timestamp's date and time as the database holds them, whatever zone the value names.
QString relogio(const QDateTime& d) { return d.date().toString(Qt::ISODate) + QLatin1Char('T') + d.time().toString(QStringLiteral("HH:mm:ss.zzz")); }
bool posterior(const QDateTime& a, const QDateTime& b) { return a.date() != b.date() ? a.date() > b.date() : a.time() > b.time(); }

QString textoDe(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return QStringLiteral("null");
    if (v.typeId() == QMetaType::QDateTime) return QLatin1Char('\'') + relogio(v.toDateTime()) + QLatin1Char('\'');
    if (v.typeId() == QMetaType::QByteArray) return QStringLiteral("<binário ") + QString::number(v.toByteArray().size()) + QLatin1Char('>');
    return QLatin1Char('\'') + v.toString().left(200) + QLatin1Char('\'');
}

// A value bound as the database takes it; a date as a clock reading of its
// first instant without zone (the database takes its date part), so that
// binding it asks the system for no time zone.
QVariant paraBanco(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) {
        const QDate d = v.toDate();
        return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0), Qt::UTC)) : QVariant();
    }
    return v;
}
QVariant paraBanco(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0), Qt::UTC)) : QVariant(); }
void paraBanco(QVariantList& l)
{
    for (QVariant& v : l)
        if (v.typeId() == QMetaType::QDate) v = paraBanco(v);
}

// The SQL log: every statement the run writes, with its values, kept in a
// buffer that goes to the file as it fills.
class TLogSql {
public:
    explicit TLogSql(QFile& f) : m_f(f) { m_buf.reserve(Tamanho + 4096); }
    ~TLogSql() { Grava(); }
    TLogSql& operator<<(QByteArrayView b)
    {
        m_buf.append(b);
        if (m_buf.size() >= Tamanho) Grava();
        return *this;
    }
    TLogSql& operator<<(const QString& t) { return *this << QByteArrayView(t.toUtf8()); }
    TLogSql& operator<<(const char* t) { return *this << QByteArrayView(t); }
    TLogSql& operator<<(qint64 n) { return *this << QByteArrayView(QByteArray::number(n)); }
    // A value as textoDe writes it. The kinds the file's rows hold are
    // written straight into the buffer, without a text of their own.
    void Valor(const QVariant& v)
    {
        if (!v.isValid() || v.isNull()) {
            m_buf.append("null", 4);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int: inteiro(*static_cast<const int*>(v.constData())); break;
            case QMetaType::LongLong: inteiro(*static_cast<const qlonglong*>(v.constData())); break;
            case QMetaType::QString: texto(*static_cast<const QString*>(v.constData())); break;
            case QMetaType::QDate: {
                char c[16];
                char* f = c;
                *f++ = '\'';
                f = data(f, *static_cast<const QDate*>(v.constData()));
                *f++ = '\'';
                m_buf.append(c, f - c);
                break;
            }
            case QMetaType::QDateTime: {
                // As relogio writes it: the clock reading whatever zone it names.
                const QDateTime& d = *static_cast<const QDateTime*>(v.constData());
                const QTime h = d.time();
                if (!d.date().isValid() || !h.isValid()) {
                    m_buf.append(textoDe(v).toUtf8());
                    break;
                }
                char c[40];
                char* f = c;
                *f++ = '\'';
                f = data(f, d.date());
                *f++ = 'T';
                f = digitos(f, h.hour(), 2);
                *f++ = ':';
                f = digitos(f, h.minute(), 2);
                *f++ = ':';
                f = digitos(f, h.second(), 2);
                *f++ = '.';
                f = digitos(f, h.msec(), 3);
                *f++ = '\'';
                m_buf.append(c, f - c);
                break;
            }
            default: m_buf.append(textoDe(v).toUtf8());
            }
        }
        if (m_buf.size() >= Tamanho) Grava();
    }
    void Grava()
    {
        if (m_buf.isEmpty()) return;
        m_f.write(m_buf);
        m_buf.clear();
    }

private:
    void inteiro(qint64 n)
    {
        char c[24];
        c[0] = '\'';
        const auto r = std::to_chars(c + 1, c + sizeof c - 1, n);
        *r.ptr = '\'';
        m_buf.append(c, r.ptr + 1 - c);
    }
    // The first 200 characters, in UTF-8; plain ASCII copied as it is.
    void texto(const QString& t)
    {
        const QStringView parte = QStringView(t).left(200);
        const qsizetype antes = m_buf.size();
        m_buf.resize(antes + parte.size() + 2);
        char* f = m_buf.data() + antes;
        *f++ = '\'';
        for (const QChar ch : parte) {
            if (ch.unicode() >= 0x80) {
                m_buf.resize(antes + 1);
                m_buf.append(parte.toUtf8());
                m_buf.append('\'');
                return;
            }
            *f++ = char(ch.unicode());
        }
        *f = '\'';
    }
    static char* digitos(char* f, int n, int casas)
    {
        for (int i = casas - 1; i >= 0; --i, n /= 10) f[i] = char('0' + n % 10);
        return f + casas;
    }
    // yyyy-MM-dd, as QDate writes a date of the years 0 to 9999.
    static char* data(char* f, const QDate& d)
    {
        if (d.year() < 0 || d.year() > 9999) {
            const QByteArray t = d.toString(Qt::ISODate).toLatin1();
            std::memcpy(f, t.constData(), size_t(std::min<qsizetype>(t.size(), 12)));
            return f + std::min<qsizetype>(t.size(), 12);
        }
        f = digitos(f, d.year(), 4);
        *f++ = '-';
        f = digitos(f, d.month(), 2);
        *f++ = '-';
        return digitos(f, d.day(), 2);
    }

    static constexpr qsizetype Tamanho = 1 << 16;
    QFile& m_f;
    QByteArray m_buf;
};

// A text with case, accents and the blanks at its end set aside; plain
// ASCII (the usual key) without the Unicode tables.
QString formaSolta(const QString& texto)
{
    QStringView v(texto);
    while (!v.isEmpty() && v.back().isSpace()) v.chop(1);
    bool ascii = true;
    for (const QChar ch : v)
        if (ch.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        QString t(v.size(), Qt::Uninitialized);
        QChar* o = t.data();
        for (const QChar ch : v) {
            const char16_t u = ch.unicode();
            *o++ = QChar(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
        }
        return t;
    }
    QString t = texto.normalized(QString::NormalizationForm_D).toCaseFolded();
    t.removeIf([](QChar ch) { return ch.category() == QChar::Mark_NonSpacing; });
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    return t;
}

bool vazio(const QVariant& v)
{
    return !v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->isEmpty());
}

// One run: the file's packets applied in the transaction, each packet row
// by row as it is read (nothing of the file is held beyond its current row).
class TAplicacao {
public:
    TAplicacao(DbTransaction& tr, QTextStream& log, TLogSql& logSql, QLabel* rotulo, QProgressBar* barra)
        : m_tr(tr), m_log(log), m_logSql(logSql), m_rotulo(rotulo), m_barra(barra)
    {
        m_usuario = dmGeral ? dmGeral->CodigoUsuario.toInt() : 0;
        m_relogio.start();
    }

    QStringList Recusados;
    int LinhaDoArquivo = 0;   // the file's line being read, for the progress bar

    // The window shows where the run is: at most every tenth of a second
    // (and when asked), so that painting does not cost more than the rows.
    void Andamento(bool agora = false)
    {
        if (!agora && ((++m_passos & 15) != 0 || m_relogio.elapsed() < 100)) return;
        m_relogio.restart();
        if (m_barra) m_barra->setValue(std::min(LinhaDoArquivo, m_barra->maximum()));
        if (m_rotulo && m_pacote) m_rotulo->setText(QStringLiteral("Importado %1/%2").arg(m_pacote->Linha).arg(m_pacote->Tabela));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    void Inicia(const QString& tabela, const QStringList& chaves, const QVector<TCampoPacote>& campos);
    void Linha(const QVariantList& linha);
    void Termina();
    void Unifica(const QString& linha);

private:
    void aplicaGrupo();
    void aplica(const QVariantList& linha, const QVariantList* achada, bool existeNoGrupo = false);
    // Statements prepared once per text for the whole run.
    DbStatement& prepara(const QString& sql)
    {
        auto& s = m_preparados[sql];
        if (!s) s = std::make_unique<DbStatement>(m_tr, sql);
        return *s;
    }
    // The first row of a prepared query, or false when it has none.
    bool primeira(DbStatement& s, const QVariantList& parametros, QVariantList& linha)
    {
        s.bindAll(parametros);
        s.open();
        const bool achou = s.fetch();
        if (achou) linha = s.row();
        s.closeCursor();
        return achou;
    }
    void executa(const QString& sql, const QVariantList& parametros = {})
    {
        DbStatement& s = prepara(sql);
        s.bindAll(parametros);
        s.executeOnly();
    }
    QSet<QString> colunas(const QString& tabela)
    {
        QSet<QString> r;
        for (const QVariantList& l : m_tr.select(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                                                "WHERE RDB$RELATION_NAME = ?"),
                                                 {tabela.toUpper()}))
            r.insert(l.value(0).toString());
        return r;
    }
    // Moves q of the item's product in its own direction (a negative q the
    // other way); false when a balance would fall below zero (nothing moved).
    bool movimenta(const QVariant& chaveMestre, int produto, const QString& lote, const QDate& valid, int q);
    static QString colunasDoMestre(const TItemEstoque& it);
    void leMestresDoGrupo();
    void leGrupo(DbStatement*& busca, const QString& tabela, const QString& chave, const QString& colunas, QVariantList chaves,
                 const std::function<void(QVariantList&)>& cada);
    bool tira(const QString& tabela, int almo, int produto, const QString& lote, const QDate& valid, int q)
    {
        if (q <= 0) return poe(tabela, almo, produto, lote, valid, -q);
        // Taken only from a balance row that holds enough: none changed is a refusal.
        DbStatement& s = prepara(QStringLiteral("UPDATE %1 SET QT = QT - ?, USU = ? WHERE COD = ? AND ALMO = ? AND LOTE = ? "
                                                "AND VALID = ? AND QT >= ?")
                                     .arg(tabela));
        s.bindAll({q, m_usuario, produto, almo, lote, paraBanco(valid), q});
        try {
            return s.execute() > 0;
        } catch (const DbError& e) {
            if (!(e.isUpdateConflict() || e.isRecordLost() || e.isUniqueViolation()) || e.isLockTimeout()) throw;
        }
        // Another transaction held the row and has ended: its balance read
        // again, the change left to the stock writer.
        QVariantList saldo;
        DbStatement& l = prepara(QStringLiteral("SELECT QT FROM %1 WHERE ALMO = ? AND COD = ? AND LOTE = ? AND VALID = ?").arg(tabela));
        if (!primeira(l, {almo, produto, lote, paraBanco(valid)}, saldo)) return false;
        if (!saldo.value(0).isValid() || saldo.value(0).isNull() || saldo.value(0).toInt() - q < 0) return false;
        TFuncaoLocalEstoque::AplicaMovimentoSaldo(
            m_tr, TFuncaoLocalEstoque::SQLAtualizaSaldo(tabela, lote, QStringLiteral("S"), produto, q, m_usuario, almo, valid));
        return true;
    }
    bool poe(const QString& tabela, int almo, int produto, const QString& lote, const QDate& valid, int q)
    {
        if (q < 0) return tira(tabela, almo, produto, lote, valid, -q);
        if (q == 0) return true;
        aplicaSaldo(tabela, true, produto, q, almo, lote, valid);
        return true;
    }
    // The stock writer's relative change of one balance row (a missing row
    // is created), prepared once; a row another transaction held is left to
    // the stock writer itself, which applies it again over the committed balance.
    void aplicaSaldo(const QString& tabela, bool entrada, int produto, int q, int almo, const QString& lote, const QDate& valid)
    {
        DbStatement& s = prepara(QStringLiteral("MERGE INTO %1 S USING RDB$DATABASE ON (S.COD = ? AND S.ALMO = ? AND S.LOTE = ? "
                                                "AND S.VALID = ?) WHEN MATCHED THEN UPDATE SET QT = S.QT + ?, USU = ? "
                                                "WHEN NOT MATCHED THEN INSERT (COD, LOTE, VALID, ALMO, QT, USU) "
                                                "VALUES (?, ?, ?, ?, ?, ?)")
                                     .arg(tabela));
        const QVariant v = paraBanco(valid);
        const qint64 sinalizada = entrada ? qint64(q) : -qint64(q);
        s.bindAll({produto, almo, lote, v, sinalizada, m_usuario, produto, lote, v, almo, sinalizada, m_usuario});
        try {
            s.execute();
        } catch (const DbError& e) {
            if (!(e.isUpdateConflict() || e.isRecordLost() || e.isUniqueViolation()) || e.isLockTimeout()) throw;
            TFuncaoLocalEstoque::AplicaMovimentoSaldo(
                m_tr, TFuncaoLocalEstoque::SQLAtualizaSaldo(tabela, lote, entrada ? QStringLiteral("E") : QStringLiteral("S"), produto,
                                                            q, m_usuario, almo, valid));
        }
    }
    // Was the movement's master row in this database before this run? Asked
    // of a transaction of its own, which sees only what others committed.
    bool mestreJaExistia(const TItemEstoque& it, const QVariant& chave)
    {
        auto leitura = m_tr.connection().startTransaction(DbTxOptions::reading());
        const bool existia = leitura->selectValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                                      .arg(QString::fromLatin1(it.Mestre), QString::fromLatin1(it.ChaveMestre)),
                                                  {chave})
                                 .toInt()
            > 0;
        leitura->commit();
        return existia;
    }
    // The insert of a row, its empty values as null.
    void logInsercao(const QVariantList& linha)
    {
        m_logSql << QByteArrayView(m_pacote->SqlInsereUtf8) << " [";
        bool primeiro = true;
        for (int i : std::as_const(m_pacote->Gravadas)) {
            if (!primeiro) m_logSql << ", ";
            primeiro = false;
            const QVariant& v = linha[i];
            if (vazio(v)) m_logSql << "null";
            else m_logSql.Valor(v);
        }
        m_logSql << "]\n";
    }

    // What one datapacket needs from its head to its last row.
    struct TPacoteAtual {
        QString Tabela;
        QStringList Campos;        // the packet's columns, upper case
        QVector<int> Chave;        // key columns compared (DTALT never)
        int Dtalt = -1;
        const TItemEstoque* Estoque = nullptr;
        int Mestre = -1, Produto = -1, Quant = -1, Lote = -1, Valid = -1;
        QVector<int> Gravadas;     // columns an insert writes (all but DTALT and DTM)
        QString SqlInsere;
        QByteArray SqlInsereUtf8;
        DbStatement* Insere = nullptr;
        QHash<quint32, DbStatement*> Busca;   // existence query by the key columns that are empty
        QSet<QString> Recusados;   // movements of this table left out
        QString MovimentoAtual;
        // The master row of the last movement read: warehouse, balance table, its kind's column.
        QString MestreLido;
        int Almo = 0;
        QString TabelaSaldo;
        int Extra = 0;
        int Linha = 0;
        // Rows read and not yet applied, looked up together (see Linha).
        bool EmGrupo = false;
        QVector<QVariantList> Grupo;
        QSet<qint64> ChavesDoGrupo;
        QSet<QString> LinhasDoGrupo;
        DbStatement* BuscaGrupo = nullptr;
        // The master rows of the group's movements, read together (see leMestresDoGrupo).
        QHash<QString, QVariantList> MestresDoGrupo;
        DbStatement* BuscaMestres = nullptr;
    };
    static constexpr int TamanhoGrupo = 50;
    std::unique_ptr<TPacoteAtual> m_pacote;

    DbTransaction& m_tr;
    QTextStream& m_log;
    TLogSql& m_logSql;
    QLabel* m_rotulo;
    QProgressBar* m_barra;
    QElapsedTimer m_relogio;
    unsigned m_passos = 0;   // calls of Andamento; the clock is read at every 16th
    int m_usuario = 0;
    std::map<QString, std::unique_ptr<DbStatement>> m_preparados;
};

// What an item needs of its movement's master row: the warehouse, the
// column choosing the balance table, the receiver or the adjustment's kind.
QString TAplicacao::colunasDoMestre(const TItemEstoque& it)
{
    QStringList c{QString::fromLatin1(it.Almoxarifado)};
    if (it.ColunaTabela) c << QString::fromLatin1(it.ColunaTabela);
    if (it.Tipo == 'T') c << QStringLiteral("destin");
    if (it.Tipo == 'A') c << QStringLiteral("tipoop");
    return c.join(QStringLiteral(", "));
}

bool TAplicacao::movimenta(const QVariant& chaveMestre, int produto, const QString& lote, const QDate& valid, int q)
{
    TPacoteAtual& p = *m_pacote;
    const TItemEstoque& it = *p.Estoque;
    const QString mestre = chaveMestre.toString();
    if (p.MestreLido.isNull() || p.MestreLido != mestre) {
        QVariantList v;
        const auto lido = p.MestresDoGrupo.constFind(mestre);
        if (lido != p.MestresDoGrupo.constEnd()) {
            v = lido.value();
        } else if (!primeira(prepara(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                         .arg(colunasDoMestre(it), QString::fromLatin1(it.Mestre), QString::fromLatin1(it.ChaveMestre))),
                             {chaveMestre}, v)) {
            throw std::runtime_error(QStringLiteral("Movimento %1 de %2 não encontrado")
                                         .arg(chaveMestre.toString(), QString::fromLatin1(it.Mestre))
                                         .toStdString());
        }
        p.Almo = v.value(0).toInt();
        p.TabelaSaldo = QStringLiteral("ESTMED");
        if (it.ColunaTabela) {
            const QString t = v.value(1).toString().trimmed();
            const bool medicamento = t == QLatin1String("Medicamento") || t == QLatin1String("1");
            p.TabelaSaldo = medicamento ? QStringLiteral("ESTMED") : QStringLiteral("ESTMAT");
        } else if (QLatin1String(it.Item) == QLatin1String("distribmat2")) {
            p.TabelaSaldo = QStringLiteral("ESTMAT");
        }
        p.Extra = v.value(it.ColunaTabela ? 2 : 1).toInt();
        p.MestreLido = mestre.isNull() ? QStringLiteral("") : mestre;
    }
    const QString& tabela = p.TabelaSaldo;
    const int almo = p.Almo;
    switch (it.Tipo) {
    case 'S': return tira(tabela, almo, produto, lote, valid, q);
    case 'E': return poe(tabela, almo, produto, lote, valid, q);
    case 'A':   // TIPOOP 1 adds, 0 takes out as an exit does
        return p.Extra == 1 ? poe(tabela, almo, produto, lote, valid, q) : tira(tabela, almo, produto, lote, valid, q);
    case 'T': {
        if (!tira(tabela, almo, produto, lote, valid, q)) return false;
        return poe(tabela, p.Extra, produto, lote, valid, q);
    }
    default: return true;
    }
}

void TAplicacao::Inicia(const QString& tabela, const QStringList& chaves, const QVector<TCampoPacote>& campos)
{
    m_pacote = std::make_unique<TPacoteAtual>();
    TPacoteAtual& p = *m_pacote;
    p.Tabela = tabela;
    m_log << "tab =" << tabela << ", ch = " << chaves.join(QLatin1Char(';')) << "\n";
    const QSet<QString> existentes = colunas(tabela);
    for (const TCampoPacote& c : campos) {
        if (!existentes.contains(c.Nome.toUpper()))
            throw std::runtime_error(QStringLiteral("A tabela %1 não tem a coluna %2").arg(tabela, c.Nome).toStdString());
        p.Campos << c.Nome.toUpper();
    }
    auto indice = [&p](const QString& nome) { return int(p.Campos.indexOf(nome.toUpper())); };
    for (const QString& k : chaves) {
        if (k.compare(QLatin1String("DTALT"), Qt::CaseInsensitive) == 0) continue;
        // A key column this version of the table lacks is not compared.
        const int i = indice(k);
        if (i >= 0) p.Chave << i;
    }
    if (p.Chave.isEmpty())
        throw std::runtime_error(QStringLiteral("Nenhuma coluna chave de %1 está no pacote").arg(tabela).toStdString());
    p.Dtalt = indice(QStringLiteral("DTALT"));
    {
        const DbType t = campos[p.Chave.front()].Tipo;
        p.EmGrupo = t == DbType::SmallInt || t == DbType::Integer || t == DbType::BigInt;
    }
    p.Estoque = itemEstoque(tabela);
    if (p.Estoque) {
        p.Mestre = indice(QString::fromLatin1(p.Estoque->ColunaMestre));
        p.Produto = indice(QString::fromLatin1(p.Estoque->Produto));
        p.Quant = indice(QString::fromLatin1(p.Estoque->Quantidade));
        p.Lote = indice(QStringLiteral("LOTE"));
        p.Valid = indice(QStringLiteral("VALID"));
    }
    QStringList cols, marcas;
    for (int i = 0; i < p.Campos.size(); ++i) {
        if (p.Campos[i] == QLatin1String("DTALT") || p.Campos[i] == QLatin1String("DTM")) continue;
        p.Gravadas << i;
        cols << p.Campos[i];
        marcas << QStringLiteral("?");
    }
    p.SqlInsere = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    p.SqlInsereUtf8 = p.SqlInsere.toUtf8();
}

// A table whose first key column holds whole numbers has its rows looked up
// a group at a time, by that column: the group is read before its first row
// is applied. With one key column what is read is the answer; with more, a
// row whose first key value is nowhere here cannot be here, and any other is
// looked up on its own. A key met twice (compared loosely: blanks at the
// end, case and accents aside) closes the group before it, so each row finds
// what the rows before it left.
void TAplicacao::Linha(const QVariantList& linha)
{
    TPacoteAtual& p = *m_pacote;
    if (!p.EmGrupo) {
        aplica(linha, nullptr);
        return;
    }
    const QVariant& v = linha[p.Chave.front()];
    QString chave;
    for (int k : std::as_const(p.Chave)) {
        const QVariant& c = linha[k];
        chave += QChar(0);
        if (vazio(c)) continue;
        if (c.typeId() != QMetaType::QString) {
            chave += c.toString();
            continue;
        }
        // Loose form of a text: what the database may hold as equal to it is equal here.
        chave += QChar(1);
        chave += formaSolta(*static_cast<const QString*>(c.constData()));
    }
    if (p.LinhasDoGrupo.contains(chave)) aplicaGrupo();
    p.LinhasDoGrupo.insert(chave);
    if (!vazio(v)) p.ChavesDoGrupo.insert(v.toLongLong());
    p.Grupo << linha;
    if (p.Grupo.size() >= TamanhoGrupo) aplicaGrupo();
}

void TAplicacao::aplicaGrupo()
{
    TPacoteAtual& p = *m_pacote;
    if (p.Grupo.isEmpty()) return;
    // The rows of the group present here: key, DTALT (and the item's quantity).
    QHash<qint64, QVariantList> achadas;
    if (!p.ChavesDoGrupo.isEmpty()) {
        QString colunasLidas = p.Dtalt >= 0 ? QStringLiteral("DTALT") : QStringLiteral("1");
        if (p.Estoque) colunasLidas += QStringLiteral(", ") + QString::fromLatin1(p.Estoque->Quantidade);
        QVariantList chaves;
        for (qint64 k : std::as_const(p.ChavesDoGrupo)) chaves << k;
        leGrupo(p.BuscaGrupo, p.Tabela, p.Campos[p.Chave.front()], colunasLidas, chaves, [&achadas](QVariantList& l) {
            const qint64 k = l.takeFirst().toLongLong();
            if (!achadas.contains(k)) achadas.insert(k, l);   // the first row of a key, as a lookup of one would
        });
    }
    leMestresDoGrupo();
    const QVector<QVariantList> grupo = std::exchange(p.Grupo, {});
    p.ChavesDoGrupo.clear();
    p.LinhasDoGrupo.clear();
    static const QVariantList nenhuma;
    for (const QVariantList& linha : grupo) {
        const QVariant& v = linha[p.Chave.front()];
        if (vazio(v)) {
            aplica(linha, nullptr);   // an empty key: looked up on its own (IS NULL)
            continue;
        }
        const auto i = achadas.constFind(v.toLongLong());
        if (p.Chave.size() > 1) {
            if (i == achadas.constEnd()) aplica(linha, &nenhuma, false);
            else aplica(linha, nullptr);
            continue;
        }
        aplica(linha, i == achadas.constEnd() ? &nenhuma : &i.value(), i != achadas.constEnd());
    }
}

// The master rows of the movements the group's item rows name, read in one
// query; a movement not found there is looked up again on its own when its
// item moves stock (and is then a failure). Only the master rows of whole
// numbered keys are read this way.
void TAplicacao::leMestresDoGrupo()
{
    TPacoteAtual& p = *m_pacote;
    p.MestresDoGrupo.clear();
    if (!p.Estoque || p.Mestre < 0) return;
    QVariantList chaves;
    QSet<qint64> vistas;
    for (const QVariantList& linha : std::as_const(p.Grupo)) {
        const QVariant& v = linha[p.Mestre];
        if (vazio(v)) continue;
        bool ok = false;
        const qint64 k = v.toLongLong(&ok);
        if (!ok || QString::number(k) != v.toString()) return;
        if (vistas.contains(k) || v.toString() == p.MestreLido) continue;
        vistas.insert(k);
        chaves << k;
    }
    if (chaves.isEmpty()) return;
    const TItemEstoque& it = *p.Estoque;
    leGrupo(p.BuscaMestres, QString::fromLatin1(it.Mestre), QString::fromLatin1(it.ChaveMestre), colunasDoMestre(it), chaves,
            [&p](QVariantList& l) {
                const QString k = l.takeFirst().toString();
                if (!p.MestresDoGrupo.contains(k)) p.MestresDoGrupo.insert(k, l);
            });
}

// The rows of a table whose whole-numbered key is one of a group's keys, in
// one query prepared once with a place for every row of a group (the places
// left over repeat the first key); each row as read, its key first.
void TAplicacao::leGrupo(DbStatement*& busca, const QString& tabela, const QString& chave, const QString& colunas,
                         QVariantList chaves, const std::function<void(QVariantList&)>& cada)
{
    if (!busca) {
        QStringList marcas;
        for (int i = 0; i < TamanhoGrupo; ++i) marcas << QStringLiteral("?");
        busca = &prepara(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IN (%4)").arg(chave, colunas, tabela, marcas.join(QStringLiteral(", "))));
    }
    while (chaves.size() < TamanhoGrupo) chaves << chaves.front();
    busca->bindAll(chaves);
    busca->open();
    while (busca->fetch()) {
        QVariantList l = busca->row();
        cada(l);
    }
    busca->closeCursor();
}

void TAplicacao::aplica(const QVariantList& linha, const QVariantList* achada, bool existeNoGrupo)
{
    TPacoteAtual& p = *m_pacote;
    ++p.Linha;
    Andamento(p.Linha == 1);
    const QString mestre = p.Mestre >= 0 ? linha[p.Mestre].toString() : QString();
    if (p.Estoque && p.Recusados.contains(mestre)) return;
    // The existence query for the pattern of empty key values of this row.
    quint32 vazias = 0;
    QVariantList valoresChave;
    for (int k = 0; k < p.Chave.size(); ++k) {
        const QVariant& v = linha[p.Chave[k]];
        if (vazio(v)) vazias |= 1u << k;
        else valoresChave << v;
    }
    QVariantList atual;
    bool existe = existeNoGrupo;
    if (achada) {
        if (existe) atual = *achada;
    } else {
    DbStatement*& busca = p.Busca[vazias];
    if (!busca) {
        QString onde;
        for (int k = 0; k < p.Chave.size(); ++k) {
            if (!onde.isEmpty()) onde += QStringLiteral(" AND ");
            onde += p.Campos[p.Chave[k]] + (vazias & (1u << k) ? QStringLiteral(" IS NULL") : QStringLiteral(" = ?"));
        }
        QString colunasLidas = p.Dtalt >= 0 ? QStringLiteral("DTALT") : QStringLiteral("1");
        if (p.Estoque) colunasLidas += QStringLiteral(", ") + QString::fromLatin1(p.Estoque->Quantidade);
        busca = &prepara(QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(colunasLidas, p.Tabela, onde));
    }
    QVariantList chaveNoBanco = valoresChave;
    paraBanco(chaveNoBanco);
    existe = primeira(*busca, chaveNoBanco, atual);
    }
    auto movimentoDaLinha = [&](int q) {
        return movimenta(p.Mestre >= 0 ? linha[p.Mestre] : QVariant(), p.Produto >= 0 ? linha[p.Produto].toInt() : 0,
                         p.Lote >= 0 ? linha[p.Lote].toString() : QString(), p.Valid >= 0 ? linha[p.Valid].toDate() : QDate(), q);
    };
    if (existe) {
        // Updated only when the file's row is the newer one.
        const QDateTime noArquivo = p.Dtalt >= 0 ? linha[p.Dtalt].toDateTime() : QDateTime();
        const QDateTime aqui = atual.value(0).toDateTime();
        if (!noArquivo.isValid() || (aqui.isValid() && !posterior(noArquivo, aqui))) return;
        QStringList sets;
        QVariantList valores;
        for (int i = 0; i < p.Campos.size(); ++i) {
            if (p.Campos[i] == QLatin1String("DTALT") || p.Campos[i] == QLatin1String("DTM") || vazio(linha[i])) continue;
            sets << p.Campos[i] + QStringLiteral(" = ?");
            valores << linha[i];
        }
        if (sets.isEmpty()) return;
        if (p.Estoque && p.Quant >= 0 && !vazio(linha[p.Quant])) {
            const int diferenca = linha[p.Quant].toInt() - atual.value(1).toInt();
            if (diferenca != 0) {
                executa(QStringLiteral("SAVEPOINT SP_LINHA"));
                if (!movimentoDaLinha(diferenca)) {
                    executa(QStringLiteral("ROLLBACK TO SAVEPOINT SP_LINHA"));
                    Recusados << p.Tabela + QLatin1Char(' ') + mestre;
                    return;
                }
            }
        }
        QString onde;
        for (int k = 0; k < p.Chave.size(); ++k) {
            if (!onde.isEmpty()) onde += QStringLiteral(" AND ");
            onde += p.Campos[p.Chave[k]] + (vazias & (1u << k) ? QStringLiteral(" IS NULL") : QStringLiteral(" = ?"));
        }
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(p.Tabela, sets.join(QStringLiteral(", ")), onde);
        const QVariantList todos = valores + valoresChave;
        m_logSql << "Altera ==> " << sql << " [";
        for (int i = 0; i < todos.size(); ++i) {
            if (i) m_logSql << ", ";
            m_logSql.Valor(todos[i]);
        }
        m_logSql << "]\n";
        QVariantList noBanco = todos;
        paraBanco(noBanco);
        // The update texts vary with the empty columns: their statements are
        // kept for a while, not for the whole run.
        if (m_preparados.size() > 500) {
            p.Busca.clear();
            p.Insere = nullptr;
            m_preparados.clear();
        }
        executa(sql, noBanco);
        return;
    }
    if (p.Estoque) {
        if (mestre != p.MovimentoAtual) {
            // The items of one movement stand or fall together.
            p.MovimentoAtual = mestre;
            executa(QStringLiteral("SAVEPOINT SP_MOVIMENTO"));
        }
        if (!movimentoDaLinha(p.Quant >= 0 ? linha[p.Quant].toInt() : 0)) {
            executa(QStringLiteral("ROLLBACK TO SAVEPOINT SP_MOVIMENTO"));
            p.Recusados << mestre;
            Recusados << QString::fromLatin1(p.Estoque->Mestre) + QLatin1Char(' ') + mestre;
            // Its header goes too when this import brought it; rows stored before stay.
            if (p.Mestre >= 0 && !mestreJaExistia(*p.Estoque, linha[p.Mestre])) {
                m_tr.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                 .arg(QString::fromLatin1(p.Estoque->Mestre), QString::fromLatin1(p.Estoque->ChaveMestre)),
                             {linha[p.Mestre]});
            }
            m_log << "Movimento recusado por falta de saldo: " << p.Estoque->Mestre << " " << mestre << "\n";
            return;
        }
    }
    logInsercao(linha);
    try {
        if (!p.Insere) p.Insere = &prepara(p.SqlInsere);
        // Bound straight from the row: empty values as null, dates as the database takes them.
        static const QVariant nulo;
        for (int k = 0; k < p.Gravadas.size(); ++k) {
            const QVariant& v = linha[p.Gravadas[k]];
            if (vazio(v)) p.Insere->bind(k, nulo);
            else if (v.typeId() == QMetaType::QDate) p.Insere->bind(k, paraBanco(v));
            else p.Insere->bind(k, v);
        }
        p.Insere->executeOnly();
    } catch (const std::exception& e) {
        QVariantList valores;
        for (int i : std::as_const(p.Gravadas)) valores << (vazio(linha[i]) ? QVariant() : linha[i]);
        paraBanco(valores);
        QStringList cols, txt;
        for (int k = 0; k < p.Gravadas.size(); ++k) {
            cols << p.Campos[p.Gravadas[k]];
            txt << textoDe(valores[k]);
        }
        throw TFalhaImportacao{QString::fromUtf8(e.what()), p.Tabela, cols.join(QStringLiteral(", ")), txt.join(QStringLiteral(", "))};
    }
}

void TAplicacao::Termina()
{
    if (!m_pacote) return;
    aplicaGrupo();
    Andamento(true);
    m_pacote.reset();
}

// "&kept,removed,removed...": each removed patient merged into the kept one
// by the registry's merge, which moves every reference it knows.
void TAplicacao::Unifica(const QString& linha)
{
    const QStringList codigos = linha.mid(1).split(QLatin1Char(','));
    bool ok = false;
    const qint64 manter = codigos.value(0).trimmed().toLongLong(&ok);
    if (!ok) throw std::runtime_error(QStringLiteral("Linha de unificação inválida: %1").arg(linha).toStdString());
    for (int i = 1; i < codigos.size(); ++i) {
        const qint64 eliminar = codigos[i].trimmed().toLongLong(&ok);
        if (!ok || eliminar == manter) continue;
        const bool existem = m_tr.selectValue(QStringLiteral("SELECT COUNT(*) FROM PACIENTES WHERE CODI_PACIENTES IN (?, ?)"),
                                              {manter, eliminar})
                                 .toInt()
            == 2;
        if (!existem) continue;   // a removed code that no longer exists changes nothing
        m_logSql << "Unifica ==> " << manter << " <- " << eliminar << "\n";
        m_tr.execute(QStringLiteral("EXECUTE PROCEDURE PR_UNIFICA_PACIENTE(?, ?, ?)"), {manter, eliminar, m_usuario});
    }
}

// The lines of the text file one at a time, each without its CR LF.
class TLinhasDoTexto {
public:
    explicit TLinhasDoTexto(const QString& caminho) : m_f(caminho) {}
    bool Abre() { return m_f.open(QIODevice::ReadOnly); }
    QString Erro() const { return m_f.errorString(); }
    bool Proxima(QByteArray& linha)
    {
        qsizetype procura = m_ini;
        for (;;) {
            const char* b = m_buf.constData();
            const void* nl = procura < m_buf.size() ? memchr(b + procura, '\n', size_t(m_buf.size() - procura)) : nullptr;
            if (nl) {
                const qsizetype i = static_cast<const char*>(nl) - b;
                if (i > m_ini && b[i - 1] == '\r') {
                    linha = m_buf.mid(m_ini, i - 1 - m_ini);
                    m_ini = i + 1;
                    return true;
                }
                procura = i + 1;   // a line ends at CR LF only
                continue;
            }
            // More of the file behind what is left of the buffer.
            procura = m_buf.size() - m_ini;
            m_buf.remove(0, m_ini);
            m_ini = 0;
            const qsizetype antes = m_buf.size();
            m_buf.resize(antes + Bloco);
            const qint64 k = m_f.read(m_buf.data() + antes, Bloco);
            m_buf.resize(antes + std::max<qint64>(k, 0));
            if (k < 0) throw std::runtime_error(QStringLiteral("Falha na leitura de %1: %2").arg(m_f.fileName(), m_f.errorString()).toStdString());
            if (k == 0) {
                if (m_buf.isEmpty()) return false;
                linha = m_buf;
                m_buf.clear();
                return true;
            }
        }
    }

private:
    static constexpr qsizetype Bloco = 1 << 20;
    QFile m_f;
    QByteArray m_buf;
    qsizetype m_ini = 0;
};

// A line after the period lines, unscrambled.
QString decodifica(const QByteArray& linha) { return DecodificaLinha(QString::fromUtf8(linha)); }

QString arquivoLocal(const QString& nome) { return QDir(TConfigLocal::LogFolder()).filePath(nome); }

bool abreLog(QFile& f)
{
    QDir().mkpath(QFileInfo(f.fileName()).absolutePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

} // namespace

QString TfrmImportacao::ArquivoLogImportacao() { return arquivoLocal(QStringLiteral("logimp.txt")); }

TfrmImportacao::TfrmImportacao(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmImportacao"));
    setWindowTitle(QStringLiteral("Importação de dados"));
    Edit1 = componente<QLineEdit>(this, "Edit1");
    SpeedButton1 = botao<QToolButton>(this, "SpeedButton1", QStringLiteral("..."));
    Button1 = botao<QPushButton>(this, "Button1", QStringLiteral("Iniciar"));
    Button2 = botao<QPushButton>(this, "Button2", QStringLiteral("Fechar"));
    lblImportacao = componente<QLabel>(this, "lblImportacao");
    lblImportacao->setText(QStringLiteral("Importado 0/0"));
    ProgressBar1 = componente<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->setValue(0);
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo(QStringLiteral("Arquivo:"), Edit1, this));
    linha->addWidget(Edit1, 1);
    linha->addWidget(SpeedButton1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(linha);
    l->addWidget(lblImportacao);
    l->addWidget(ProgressBar1);
    l->addLayout(linhaDeBotoes({Button1, Button2}));
    resize(460, 160);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmImportacao::SpeedButton1Click()
{
    const QString arquivo = Dialogs::openFileName(QStringLiteral("Abrir"), QString(), QStringLiteral("Arquivo zip (*.zip)"));
    if (!arquivo.isEmpty()) Edit1->setText(arquivo);
}

void TfrmImportacao::Button1Click()
{
    MovimentosRecusados.clear();
    QFile resultado(arquivoLocal(QStringLiteral("ResultImport.txt")));
    if (abreLog(resultado)) resultado.close();
    const QString arquivo = Edit1->text().trimmed();
    if (arquivo.isEmpty() || !QFile::exists(arquivo)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Arquivo não encontrado"));
        return;
    }
    QString erro;
    const QByteArray chave = ChaveTroca(&erro);
    if (chave.isEmpty()) {
        TFuncaoGeral::Mensagem(erro);
        return;
    }
    // Unpacked beside the archive, where it stays; read from there line by line.
    const QString caminhoTexto = CaminhoDoTexto(arquivo);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool aberto = DesempacotaArquivo(arquivo, chave, caminhoTexto, &erro);
    QApplication::restoreOverrideCursor();
    if (!aberto) {
        TFuncaoGeral::Mensagem(QStringLiteral("O arquivo não pôde ser aberto: ") + erro);
        return;
    }
    // Only the tables of the exchange list are written: any other header
    // refuses the file. The lines are counted on the same reading.
    QSet<QString> permitidas;
    for (const TTabelaTroca& t : Tabelas()) permitidas << QString::fromLatin1(t.Tabela);
    auto tabelaDe = [](const QString& cabecalho) {
        const qsizetype de = cabecalho.indexOf(QLatin1String("from"), 0, Qt::CaseInsensitive);
        const qsizetype onde = cabecalho.indexOf(QLatin1String("where"), de, Qt::CaseInsensitive);
        return cabecalho.mid(de + 4, onde - de - 4).trimmed().toLower();
    };
    auto cabecalho = [](const QString& l) {
        return l.contains(QLatin1Char('#')) && l.contains(QLatin1String("select * from"), Qt::CaseInsensitive);
    };
    // A header holds "#", which the file has only in this form.
    const QByteArray cerquilha = CodificaLinha(QStringLiteral("#")).toUtf8();
    int total = 0;
    {
        TLinhasDoTexto texto(caminhoTexto);
        if (!texto.Abre()) {
            TFuncaoGeral::Mensagem(QStringLiteral("O arquivo não pôde ser aberto: ") + texto.Erro());
            return;
        }
        QByteArray b;
        try {
            for (; texto.Proxima(b); ++total) {
                if (total < 2 || !b.contains(cerquilha)) continue;
                const QString l = decodifica(b);
                if (cabecalho(l) && !permitidas.contains(tabelaDe(l))) {
                    TFuncaoGeral::Mensagem(QStringLiteral("O arquivo traz a tabela ") + tabelaDe(l)
                                           + QStringLiteral(", que não é trocada entre instalações. Nada foi importado."));
                    return;
                }
            }
        } catch (const std::exception& e) {
            TFuncaoGeral::Mensagem(QStringLiteral("O arquivo não pôde ser aberto: ") + QString::fromUtf8(e.what()));
            return;
        }
    }
    TLinhasDoTexto texto(caminhoTexto);
    if (!texto.Abre()) {
        TFuncaoGeral::Mensagem(QStringLiteral("O arquivo não pôde ser aberto: ") + texto.Erro());
        return;
    }
    Button1->setEnabled(false);
    ProgressBar1->setMinimum(1);
    ProgressBar1->setMaximum(total + 2);
    ProgressBar1->setValue(1);

    QFile logImp(ArquivoLogImportacao()), logSql(arquivoLocal(QStringLiteral("LogSQL.txt")));
    abreLog(logImp);
    abreLog(logSql);
    QTextStream log(&logImp);
    TLogSql sqlLog(logSql);
    const QString agora = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    log << agora << "\n";
    sqlLog << agora << "\n";

    DbConnection& con = dmConexao->SQLConexao;
    auto tr = con.startTransaction();
    TAplicacao aplicacao(*tr, log, sqlLog, lblImportacao, ProgressBar1);
    QString tabela;
    QStringList chaves;
    std::unique_ptr<TLeitorPacote> pacote;
    bool iniciado = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        QByteArray b, parte;
        for (int i = 0; texto.Proxima(b); ++i) {
            aplicacao.LinhaDoArquivo = i + 1;
            if (i < 2) continue;   // the period
            aplicacao.Andamento();
            if (pacote) {
                if (!DecodificaBytes(b, parte)) parte = decodifica(b).toLatin1();
                if (!pacote->Adiciona(parte, &erro)) throw TFalhaImportacao{erro, tabela, {}, {}};
                if (parte == "</DATAPACKET>") {
                    if (!pacote->Fim(&erro)) throw TFalhaImportacao{erro, tabela, {}, {}};
                    if (!iniciado) aplicacao.Inicia(tabela, chaves, pacote->Campos());
                    aplicacao.Termina();
                    pacote.reset();
                }
                continue;
            }
            const QString l = decodifica(b);
            if (cabecalho(l)) {
                tabela = tabelaDe(l);
                chaves = l.mid(l.indexOf(QLatin1Char('#')) + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
            } else if (l.startsWith(QLatin1Char('&'))) {
                aplicacao.Unifica(l);
            } else if (l == Declaracao()) {
                pacote = std::make_unique<TLeitorPacote>();
                iniciado = false;
                pacote->AoIniciarLinhas = [&](const QVector<TCampoPacote>& campos) {
                    iniciado = true;
                    aplicacao.Inicia(tabela, chaves, campos);
                };
                pacote->AoLer = [&aplicacao](const QVariantList& linha) { aplicacao.Linha(linha); };
                if (!pacote->Adiciona(l.toLatin1(), &erro)) throw TFalhaImportacao{erro, tabela, {}, {}};
            } else if (!l.isEmpty()) {
                throw TFalhaImportacao{QStringLiteral("Linha %1 do arquivo não reconhecida").arg(i + 1), tabela, {}, {}};
            }
        }
        // A datapacket the file does not finish is not applied in part.
        if (pacote) throw TFalhaImportacao{QStringLiteral("O arquivo termina no meio de um pacote de dados"), tabela, {}, {}};
        aplicacao.LinhaDoArquivo = total + 2;
        aplicacao.Andamento(true);
        tr->commit();
    } catch (...) {
        TFalhaImportacao f;
        try {
            throw;
        } catch (const TFalhaImportacao& x) {
            f = x;
        } catch (const std::exception& e) {
            f.Erro = QString::fromUtf8(e.what());
            f.Tabela = tabela;
        }
        tr->rollback();
        QApplication::restoreOverrideCursor();
        log << f.Erro << "\n" << "Tabela " << f.Tabela << "(" << f.Campos << ") valores (" << f.Valores << ")\n";
        log.flush();
        TFuncaoGeral::Mensagem(QStringLiteral("Houve uma falha na importação dos dados. Por favor envie o arquivo ")
                               + ArquivoLogImportacao() + QStringLiteral(" para o suporte.\r\n") + f.Erro + QStringLiteral("\r\n")
                               + f.Tabela + QStringLiteral("\r\n  Campos:  ") + f.Campos + QStringLiteral("\r\n  Valores:")
                               + f.Valores);
        return;
    }
    QApplication::restoreOverrideCursor();
    MovimentosRecusados = aplicacao.Recusados;
    QString mensagem = QStringLiteral("Importação efetuada com sucesso");
    if (!MovimentosRecusados.isEmpty())
        mensagem += QStringLiteral("\r\nMovimentos não importados por falta de saldo: ") + MovimentosRecusados.join(QStringLiteral(", "));
    TFuncaoGeral::Mensagem(mensagem);
}
