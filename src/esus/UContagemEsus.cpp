/*
 * Builds the filter controls of the count reports, turns what they hold into SQL conditions, runs
 * the query and hands the ordered, grouped rows to the report frame. Rows take one of two paths:
 * OrdenaEAgrupa works on a list already in memory, while TLinhasContagem reads the query row by
 * row, spills sorted runs to a temporary file when there are many rows and merges them as they are
 * asked for. Both paths order by the same keys and end each row with two extra values, the group's
 * key and its header text. With TLinhasContagem, Le has to run once before next, which then gives
 * each row a single time.
 */
#include "UContagemEsus.h"

#include "DataSet.h"
#include "Dialogs.h"
#include "ReportSource.h"
#include "UDMConexao.h"
#include "UffmRelatorio.h"
#include "URelCadastro.h"
#include "URelComum.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "fCustomBase.h"

#include <QButtonGroup>
#include <QDataStream>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <cstring>

namespace ContagemEsus {

// For literals with accents: the bytes are read as UTF-8, where fromLatin1 would turn each
// accented letter into two characters.
QString S(const char* t) { return QString::fromUtf8(t); }

// Each button's id in the group is its index in itens, so the checked id tells the choice. The
// first item starts checked, which means itens must not be empty, and colunas must be at least 1.
// With 2 columns, item 3 goes to row 1, column 1. The group is a child of the box and dies with
// it.
QButtonGroup* Radios(QWidget* dono, QGroupBox*& caixa, const QString& titulo, const QStringList& itens, const char* nome,
                     int colunas)
{
    caixa = new QGroupBox(titulo, dono);
    caixa->setObjectName(QString::fromLatin1(nome));
    auto* g = new QButtonGroup(caixa);
    g->setObjectName(QString::fromLatin1(nome));
    auto* l = new QGridLayout(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], caixa);
        b->setObjectName(QString::fromLatin1(nome) + QString::number(i));
        b->setAccessibleName(itens[i]);
        g->addButton(b, i);
        l->addWidget(b, i / colunas, i % colunas);
    }
    g->button(0)->setChecked(true);
    return g;
}

// The box is returned without being put in any layout of dono; placing it is up to the caller. The
// two edits belong to the box, so the pointers handed back last no longer than it does.
QGroupBox* Periodo(QWidget* dono, const QString& titulo, TDateEdit*& inicial, TDateEdit*& final)
{
    auto* caixa = new QGroupBox(titulo, dono);
    auto* l = new QHBoxLayout(caixa);
    inicial = new TDateEdit(caixa);
    inicial->setObjectName(QStringLiteral("dteDataInicial"));
    final = new TDateEdit(caixa);
    final->setObjectName(QStringLiteral("dteDataFinal"));
    auto* l1 = new QLabel(QStringLiteral("Data Inicial:"), caixa);
    l1->setBuddy(inicial);
    auto* l2 = new QLabel(QStringLiteral("Data Final:"), caixa);
    l2->setBuddy(final);
    l->addWidget(l1);
    l->addWidget(inicial);
    l->addWidget(l2);
    l->addWidget(final);
    return caixa;
}

QCheckBox* Marcada(QWidget* dono, QLayout* l, const QString& texto, const char* nome)
{
    auto* c = new QCheckBox(texto, dono);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(true);
    l->addWidget(c);
    return c;
}

// False means that monta refused the filters, in which case nothing is run and linhas keeps its
// old content. A query that finds no rows still returns true.
bool Consulta(const std::function<bool(QString&, QVariantList&)>& monta, const QString& tela,
              QVector<QVariantList>& linhas, bool* recusado)
{
    QString sql;
    QVariantList params;
    const bool ok = monta(sql, params);
    if (recusado) *recusado = !ok;
    if (!ok) return false;
    // Registered before it runs, so a statement that then fails in the database has already been
    // recorded.
    RegistraComando(sql, tela);
    linhas = dmConexao->SQLConexao.select(sql, params);
    return true;
}

// The texts and the SQL go into f before CriaFiltro, which receives f already filled. The caller
// keeps f, because ListaDoFiltro later reads the check box and the edit through it.
void FiltroUnidade(QWidget* pai, QGridLayout* g, int linha, RelCadastro::TFiltroLista& f)
{
    f.titulo = QStringLiteral("Unidades");
    f.sql = QStringLiteral("select up.cod as Cod, up.nfan as NFan from ups up order by up.nfan");
    f.campoNome = QStringLiteral("NFan");
    f.tituloNome = QStringLiteral("Nome da UPS");
    f.larguraNome = 270;
    RelCadastro::CriaFiltro(pai, g, linha, f, "chkUnid", QStringLiteral("Unidade:"), "edtUnidade", "btnPesqUnid");
}

void FiltroProfissional(QWidget* pai, QGridLayout* g, int linha, RelCadastro::TFiltroLista& f)
{
    f.titulo = QStringLiteral("Servidores");
    // The join leaves out employees without a row in funcesp; distinct keeps one with several such
    // rows from being listed more than once.
    f.sql = QStringLiteral("Select distinct f.cod as Cod, f.nome as Nome from funcionarios f inner join funcesp e "
                           "on e.codfunc = f.cod order by f.nome");
    f.tituloNome = QStringLiteral("Servidores");
    RelCadastro::CriaFiltro(pai, g, linha, f, "chkProfissional", QStringLiteral("Profissional:"), "edtProfissional",
                            "btnPesqProfissional");
}

QString SimNao(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

void Aviso(const QString& texto) { Dialogs::message(TMsgIcon::Warning, S("Validação"), texto); }

// An empty result has two meanings, told apart by ok: untouched when the filter is off or blank,
// false when its text was refused. ok is never set to true here, so the caller starts it as true
// and can pass the same variable through several filters.
QString ListaDoFiltro(const RelCadastro::TFiltroLista& f, const QString& nomeFiltro, bool& ok)
{
    if (!f.check || !f.check->isChecked() || !f.edit || f.edit->text().trimmed().isEmpty()) return QString();
    // The text must begin with a code or a range; after that, items between commas may be blank.
    // "1,3,5-8", "1," and "1,,3" pass, while ",1" and "5-" are refused.
    static const QRegularExpression codigos(
        QStringLiteral("^\\s*\\d+(\\s*-\\s*\\d+)?(\\s*,\\s*(\\d+(\\s*-\\s*\\d+)?)?)*\\s*$"));
    const QString texto = f.edit->text();
    if (!codigos.match(texto).hasMatch()) {
        Aviso(S("O filtro \"") + nomeFiltro
              + S("\" aceita apenas códigos separados por vírgula ou faixas de códigos (ex.: 1,3,5-8)."));
        f.edit->setFocus();
        ok = false;
        return QString();
    }
    return texto;
}

// A blank list means no restriction: the SQL gets no text and params no value, so the two stay in
// step.
QString Condicao(const QString& campo, const QString& lista, QVariantList& params)
{
    if (lista.trimmed().isEmpty()) return QString();
    return RelComum::Lista(campo, lista, params);
}

// pessoa is the outer query's column expression and goes into the SQL as it stands. The test is an
// exists rather than a join so that a person linked to several families or homes still gives one
// row and is counted once.
QString MoraNaMicroarea(const QString& pessoa, const QString& lista, QVariantList& params)
{
    if (lista.trimmed().isEmpty()) return QString();
    return QStringLiteral(" and exists (select 1 from familia2 f2 "
                          "inner join domicilio_familia df on df.cod_familia = f2.codfamilia "
                          "inner join domicilio d on d.cod = df.cod_domicilio where f2.codpessoa = ")
        + pessoa + Condicao(QStringLiteral("d.cod_microarea"), lista, params) + QLatin1Char(')');
}

int Compara(const QVariant& a, const QVariant& b)
{
    // Nulls come first: a null against a value gives 0 - 1 = -1, a value against a null gives 1,
    // and two nulls are equal.
    if (a.isNull() || b.isNull()) return int(b.isNull()) - int(a.isNull());
    const int ta = a.typeId(), tb = b.typeId();
    if (ta == QMetaType::QDate && tb == QMetaType::QDate) {
        const QDate da = a.toDate(), db = b.toDate();
        return da < db ? -1 : (db < da ? 1 : 0);
    }
    // Values of different whole-number types, such as int and qlonglong, compare by value here;
    // what does not convert to a number falls through to the text comparison below.
    if (ta != QMetaType::QString && tb != QMetaType::QString) {
        bool na = false, nb = false;
        const qlonglong ia = a.toLongLong(&na), ib = b.toLongLong(&nb);
        if (na && nb) return ia < ib ? -1 : (ib < ia ? 1 : 0);
    }
    if (ta == QMetaType::QString && tb == QMetaType::QString) {
        // Equal texts (rows of one group, mostly) need no collation.
        const QString& sa = *static_cast<const QString*>(a.constData());
        const QString& sb = *static_cast<const QString*>(b.constData());
        if (sa == sb) return 0;
        return QString::localeAwareCompare(sa, sb);
    }
    // Mixed types, such as a text against a number, are compared by their text, so the order is
    // that of characters and not of amounts.
    const QString sa = a.toString(), sb = b.toString();
    if (sa == sb) return 0;
    return QString::localeAwareCompare(sa, sb);
}

bool Menor(const QVariant& a, const QVariant& b) { return Compara(a, b) < 0; }

QString Texto(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString().trimmed();
}

namespace {

// OrdenaEAgrupa's order: a group with a code is one code, so two units (or
// professionals) of the same name stay apart, each with its own rows and count.
int ComparaNaOrdem(const QVariantList& a, const QVariantList& b, const TGrupoContagem& g, int ordem)
{
    // Stands in for a column that the row lacks or an index of -1, which then compares as null. It
    // is static because the lambda returns a reference to it.
    static const QVariant nada;
    const auto em = [](const QVariantList& l, int i) -> const QVariant& { return i >= 0 && i < l.size() ? l.at(i) : nada; };
    // A negative chave means no grouping, and the rows follow ordem alone. Otherwise ordem only
    // decides within one group.
    if (g.chave >= 0) {
        if (const int c = Compara(em(a, g.chave), em(b, g.chave))) return c;
        if (g.codigo >= 0)
            if (const int c = Compara(em(a, g.codigo), em(b, g.codigo))) return c;
    }
    return Compara(em(a, ordem), em(b, ordem));
}

// Sorts the rows stably in OrdenaEAgrupa's order. The texts of each key are
// ranked once by the locale, so that rows compare their ranks: the locale
// compares each pair of distinct texts of a key at most once per sort.
template <class Linhas>
void OrdenaLinhas(Linhas& linhas, const TGrupoContagem& g, int ordem)
{
    static const QVariant nada;
    const auto em = [](const QVariantList& l, int i) -> const QVariant& { return i >= 0 && i < l.size() ? l.at(i) : nada; };
    // The columns in order of weight, the same sequence that ComparaNaOrdem follows. The two must
    // change together, or the merge would receive runs sorted by another rule.
    std::vector<int> colunas;
    if (g.chave >= 0) {
        colunas.push_back(g.chave);
        if (g.codigo >= 0) colunas.push_back(g.codigo);
    }
    colunas.push_back(ordem);
    const size_t n = size_t(linhas.size()), nc = colunas.size();
    if (n < 2) return;
    // The rank of each row's text in each key; -1 where the value is no text.
    std::vector<int> postos(n * nc, -1);
    for (size_t c = 0; c < nc; ++c) {
        // Numbers each distinct text by first appearance. textos points into the rows themselves,
        // so no row may move until the ranks are done. For "B", "A", "B" the ids are 0, 1, 0.
        QHash<QString, int> ids;
        std::vector<const QString*> textos;
        for (size_t i = 0; i < n; ++i) {
            const QVariant& v = em(linhas[qsizetype(i)], colunas[c]);
            if (v.typeId() != QMetaType::QString || v.isNull()) continue;
            const QString& t = *static_cast<const QString*>(v.constData());
            auto it = ids.constFind(t);
            if (it == ids.constEnd()) {
                it = ids.insert(t, int(textos.size()));
                textos.push_back(&t);
            }
            postos[i * nc + c] = *it;
        }
        if (textos.empty()) continue;
        std::vector<int> porTexto(textos.size());
        for (size_t k = 0; k < porTexto.size(); ++k) porTexto[k] = int(k);
        std::sort(porTexto.begin(), porTexto.end(),
                  [&](int a, int b) { return QString::localeAwareCompare(*textos[size_t(a)], *textos[size_t(b)]) < 0; });
        std::vector<int> posto(textos.size());
        int r = 0;
        for (size_t k = 0; k < porTexto.size(); ++k) {
            // Texts that the locale holds equal share a rank, so the next key decides between
            // them. In the example, "A" gets rank 0 and "B" rank 1.
            if (k > 0 && QString::localeAwareCompare(*textos[size_t(porTexto[k - 1])], *textos[size_t(porTexto[k])]) != 0) ++r;
            posto[size_t(porTexto[k])] = r;
        }
        // Swaps the provisional ids for the ranks: 0, 1, 0 becomes 1, 0, 1. The -1 of values that
        // are not text stays.
        for (size_t i = 0; i < n; ++i)
            if (int& p = postos[i * nc + c]; p >= 0) p = posto[size_t(p)];
    }
    // Indices are sorted instead of rows, so each row moves just once, at the end. The stable sort
    // keeps rows with equal keys in the order they came.
    std::vector<size_t> indices(n);
    for (size_t i = 0; i < n; ++i) indices[i] = i;
    std::stable_sort(indices.begin(), indices.end(), [&](size_t a, size_t b) {
        for (size_t c = 0; c < nc; ++c) {
            const int pa = postos[a * nc + c], pb = postos[b * nc + c];
            // Ranks serve only when both values are texts; a null or a number on either side goes
            // through Compara.
            const int d = pa >= 0 && pb >= 0 ? (pa > pb) - (pa < pb)
                                             : Compara(em(linhas[qsizetype(a)], colunas[c]), em(linhas[qsizetype(b)], colunas[c]));
            if (d) return d < 0;
        }
        return false;
    });
    Linhas ordenadas;
    ordenadas.reserve(qsizetype(n));
    for (size_t i : indices) ordenadas.push_back(std::move(linhas[qsizetype(i)]));
    linhas = std::move(ordenadas);
}

// The group's key and its header text at the row's end.
void AcrescentaGrupo(QVariantList& l, const TGrupoContagem& g)
{
    // With rotulo "Unidade: ", code 12 and name "Centro", the header reads "Unidade: 12 - Centro".
    // Without a group it stays empty.
    QString cab;
    if (g.chave >= 0) {
        cab = S(g.rotulo);
        if (g.codigo >= 0) cab += Texto(l.value(g.codigo)) + QStringLiteral(" - ");
        cab += Texto(l.value(g.nome));
    }
    // The constant 0 puts the rows of an ungrouped report into one single group.
    QVariant grupo = QVariant(0);
    // The separator keeps different pairs apart: "A1" with code 2 and "A" with code 12 would both
    // give "A12" if simply joined.
    if (g.chave >= 0)
        grupo = g.codigo >= 0 ? QVariant(Texto(l.value(g.chave)) + QChar(0x1f) + Texto(l.value(g.codigo))) : l.value(g.chave);
    l << grupo << cab;
}

// Trouble with the run file surfaces as a DbError, so code that catches database errors around the
// reading catches this too. Being noreturn, it lets the callers go on without a return value.
[[noreturn]] void FalhaArquivo()
{
    throw DbError(S("Não foi possível usar o arquivo temporário do relatório."));
}

} // namespace

// Sorting comes first, while the rows hold just the query's columns. A second call on the same
// list would append the two group values again.
void OrdenaEAgrupa(QVector<QVariantList>& linhas, const TGrupoContagem& g, int ordem)
{
    OrdenaLinhas(linhas, g, ordem);
    for (QVariantList& l : linhas) AcrescentaGrupo(l, g);
}

namespace {

// A row in the run file: its number of values, then each value as a kind
// byte and its bytes (texts in UTF-8); what is neither text, date, whole
// number nor empty goes through QDataStream.
enum Tipo : char { tVazio, tTexto, tTextoNulo, tInteiro, tInteiro64, tData, tOutro };

// Writes the value's raw bytes in the machine's own order, which is enough because the same
// process reads them back with Tira.
template <class T>
void Poe(QByteArray& b, T v)
{
    b.append(reinterpret_cast<const char*>(&v), qsizetype(sizeof v));
}

// Takes the next value and moves p past it, failing if fewer bytes remain than the type needs. The
// memcpy is needed because p may fall on an address not aligned for T.
template <class T>
T Tira(const char*& p, const char* fim)
{
    T v{};
    if (fim - p < qsizetype(sizeof v)) FalhaArquivo();
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
}

// Kinds and layouts here must match Decodifica case by case; a kind added to one needs its twin in
// the other.
void Codifica(QByteArray& b, const QVariantList& l)
{
    Poe(b, quint32(l.size()));
    for (const QVariant& v : l) {
        switch (v.typeId()) {
        case QMetaType::UnknownType:
            b.append(char(tVazio));
            break;
        case QMetaType::QString: {
            const QString& t = *static_cast<const QString*>(v.constData());
            // A null text gets its own mark, so it does not come back as merely empty.
            if (t.isNull()) {
                b.append(char(tTextoNulo));
                break;
            }
            b.append(char(tTexto));
            const qsizetype inicio = b.size();
            // Holds the place of the length, which is known only after the text is converted and
            // is then written over it.
            Poe(b, quint32(0));
            // UTF-8 takes at most three bytes a UTF-16 unit.
            b.resize(inicio + qsizetype(sizeof(quint32)) + t.size() * 3);
            // Taken after the resize, which may move the array's memory.
            char* dados = b.data() + inicio + qsizetype(sizeof(quint32));
            char* fim = dados;
            // Plain ASCII is copied directly. At the first other character fim goes back to the
            // start, which sends the whole text through toUtf8 below. "São" stops at its second
            // letter and ends up as 4 bytes out of the 9 set aside.
            for (qsizetype i = 0; i < t.size(); ++i) {
                const char16_t c = t.at(i).unicode();
                if (c >= 0x80) {
                    fim = dados;
                    break;
                }
                *fim++ = char(c);
            }
            if (fim == dados && !t.isEmpty()) {
                const QByteArray u = t.toUtf8();
                std::memcpy(dados, u.constData(), size_t(u.size()));
                fim = dados + u.size();
            }
            const quint32 n = quint32(fim - dados);
            std::memcpy(b.data() + inicio, &n, sizeof n);
            b.resize(inicio + qsizetype(sizeof(quint32)) + qsizetype(n));
            break;
        }
        case QMetaType::Int:
            b.append(char(tInteiro));
            Poe(b, qint32(*static_cast<const int*>(v.constData())));
            break;
        case QMetaType::LongLong:
            b.append(char(tInteiro64));
            Poe(b, qint64(*static_cast<const qlonglong*>(v.constData())));
            break;
        case QMetaType::QDate:
            b.append(char(tData));
            Poe(b, qint64(static_cast<const QDate*>(v.constData())->toJulianDay()));
            break;
        // The size in front lets Decodifica check that the value is whole and step over exactly
        // its bytes.
        default: {
            QByteArray dados;
            QDataStream out(&dados, QIODevice::WriteOnly);
            out << v;
            b.append(char(tOutro));
            Poe(b, quint32(dados.size()));
            b.append(dados);
        }
        }
    }
}

void Decodifica(const char* p, const char* fim, QVariantList& l)
{
    const quint32 n = Tira<quint32>(p, fim);
    l.clear();
    // Two places more than the row has, for the values that AcrescentaGrupo appends later.
    l.reserve(qsizetype(n) + 2);
    for (quint32 i = 0; i < n; ++i) {
        if (p >= fim) FalhaArquivo();
        switch (*p++) {
        case tVazio:
            l.append(QVariant());
            break;
        case tTexto: {
            const quint32 t = Tira<quint32>(p, fim);
            if (fim - p < qsizetype(t)) FalhaArquivo();
            l.append(QVariant(QString::fromUtf8(p, qsizetype(t))));
            p += t;
            break;
        }
        case tTextoNulo:
            l.append(QVariant(QString()));
            break;
        case tInteiro:
            l.append(QVariant(int(Tira<qint32>(p, fim))));
            break;
        case tInteiro64:
            l.append(QVariant(qlonglong(Tira<qint64>(p, fim))));
            break;
        case tData:
            l.append(QVariant(QDate::fromJulianDay(Tira<qint64>(p, fim))));
            break;
        case tOutro: {
            const quint32 t = Tira<quint32>(p, fim);
            if (fim - p < qsizetype(t)) FalhaArquivo();
            QVariant v;
            // Reads straight from the buffer without copying it; the stream is gone before p moves
            // on or the buffer is refilled.
            QDataStream in(QByteArray::fromRawData(p, qsizetype(t)));
            in >> v;
            if (in.status() != QDataStream::Ok) FalhaArquivo();
            l.append(std::move(v));
            p += t;
            break;
        }
        default:
            FalhaArquivo();
        }
    }
}

// Both the size of the blocks written by gravaTrecho and the most that one run normally reads
// ahead.
constexpr qint64 kBufferTrecho = 32 * 1024;
// What the merge reads ahead of all the runs together: many runs read less
// of each at a time, so the merge holds the same however long the report.
constexpr qint64 kBufferMescla = 2 * 1024 * 1024;
constexpr qint64 kBufferTrechoMinimo = 4 * 1024;

} // namespace

// A sorted run: its span of the run file not yet read, what was read ahead
// of it and its current row.
struct TLinhasContagem::Trecho {
    // inicio advances with each read while fim stays. Once they meet, the file has no more of this
    // run, though buffer may still hold rows.
    qint64 inicio = 0, fim = 0;
    QByteArray buffer;
    // Bytes of buffer before pos are already used; the next refill drops them.
    qsizetype pos = 0;
    QVariantList linha;
};

TLinhasContagem::TLinhasContagem(QStringList campos, const TGrupoContagem& grupo, int ordem)
    : m_campos(std::move(campos)), m_grupo(grupo), m_ordem(ordem)
{
}

// Defined here because the runs are held by unique_ptr and deleting them needs the full type of
// Trecho, which only this source has.
TLinhasContagem::~TLinhasContagem() = default;

// Sorts the rows in memory and appends them to the file as one run, each row preceded by its
// encoded length. A row of 50 encoded bytes takes 54.
void TLinhasContagem::gravaTrecho()
{
    OrdenaLinhas(m_memoria, m_grupo, m_ordem);
    if (!m_arquivo) {
        m_arquivo = std::make_unique<QTemporaryFile>();
        if (!m_arquivo->open()) FalhaArquivo();
    }
    auto t = std::make_unique<Trecho>();
    // Runs lie one after the other. The position is the end of the previous run because the seeks
    // of leLinha start only after the last run is written.
    t->inicio = m_arquivo->pos();
    QByteArray bloco;
    bloco.reserve(kBufferTrecho + 4096);
    for (const QVariantList& l : m_memoria) {
        const qsizetype inicio = bloco.size();
        bloco.resize(inicio + qsizetype(sizeof(quint32)));
        Codifica(bloco, l);
        const quint32 tamanho = quint32(bloco.size() - inicio - qsizetype(sizeof(quint32)));
        std::memcpy(bloco.data() + inicio, &tamanho, sizeof tamanho);
        if (bloco.size() >= kBufferTrecho) {
            if (m_arquivo->write(bloco) != bloco.size()) FalhaArquivo();
            bloco.clear();
        }
    }
    if (!bloco.isEmpty() && m_arquivo->write(bloco) != bloco.size()) FalhaArquivo();
    t->fim = m_arquivo->pos();
    m_memoria.clear();
    m_trechos.push_back(std::move(t));
}

// Loads the run's next row into t.linha, or returns false at the run's end. m_leitura has to be
// set before the first call.
bool TLinhasContagem::leLinha(Trecho& t)
{
    const auto garante = [&](qsizetype n) {
        if (t.buffer.size() - t.pos >= n) return true;
        t.buffer.remove(0, t.pos);
        t.pos = 0;
        // Reads what the row lacks or m_leitura, whichever is more, but never beyond the run. With
        // 10 bytes left, 40000 needed and m_leitura at 32768, it asks for 39990.
        const qint64 falta = qMin(t.fim - t.inicio, qMax<qint64>(m_leitura, n - t.buffer.size()));
        if (falta <= 0) return t.buffer.size() >= n;
        // The runs share one file and one position, so each read has to go back to its own place.
        if (!m_arquivo->seek(t.inicio)) FalhaArquivo();
        const QByteArray lido = m_arquivo->read(falta);
        if (lido.size() != falta) FalhaArquivo();
        t.inicio += falta;
        t.buffer += lido;
        return t.buffer.size() >= n;
    };
    // A run ends exactly between two rows. Leftover bytes too few for a length mean that the file
    // was cut short.
    if (!garante(qsizetype(sizeof(quint32)))) {
        if (t.buffer.size() > t.pos) FalhaArquivo();
        return false;
    }
    quint32 tamanho = 0;
    std::memcpy(&tamanho, t.buffer.constData() + t.pos, sizeof tamanho);
    t.pos += qsizetype(sizeof tamanho);
    if (!garante(qsizetype(tamanho))) FalhaArquivo();
    // The pointers are taken only now because garante may have moved the buffer's contents.
    Decodifica(t.buffer.constData() + t.pos, t.buffer.constData() + t.pos + tamanho, t.linha);
    t.pos += qsizetype(tamanho);
    return true;
}

// The standard heap keeps the greatest element in front, so giving it "greater" as the order puts
// the smallest row there. Earlier runs hold earlier rows of the query, so breaking ties by run
// gives the same result as one stable sort of the whole.
bool TLinhasContagem::maior(size_t a, size_t b) const
{
    const QVariantList& x = m_trechos[a]->linha;
    const QVariantList& y = m_trechos[b]->linha;
    if (const int c = ComparaNaOrdem(x, y, m_grupo, m_ordem)) return c > 0;
    return a > b;   // a tie: the earlier run's row first
}

// Returns whether the query gave any row. It clears nothing left by an earlier reading, so each
// object serves one query.
bool TLinhasContagem::Le(DbConnection& db, const QString& sql, const QVariantList& params)
{
    TDbReportSource fonte(db, sql, params);
    const int colunas = int(fonte.fieldNames().size());
    const size_t porTrecho = size_t(qMax(1, LinhasPorTrecho));
    bool alguma = false;
    while (fonte.next()) {
        alguma = true;
        QVariantList l;
        l.reserve(colunas + 2);
        for (int c = 0; c < colunas; ++c) l << fonte.value(c);
        m_memoria.push_back(std::move(l));
        // With 1000 rows per run, a query of 2500 writes two runs here and the last 500 rows
        // become a third after the loop.
        if (m_memoria.size() >= porTrecho) gravaTrecho();
    }
    // Nothing was spilled: the rows are sorted where they are and no file is created.
    if (m_trechos.empty()) {
        OrdenaLinhas(m_memoria, m_grupo, m_ordem);
        return alguma;
    }
    if (!m_memoria.empty()) gravaTrecho();
    // Unlike clear, the swap also gives back the vector's memory before the merge takes its own
    // buffers.
    std::vector<QVariantList>().swap(m_memoria);
    // Writes may still be waiting in the file's buffer; flushing now makes a failure show up
    // before the merge begins.
    if (!m_arquivo->flush()) FalhaArquivo();
    // 10 runs would get 209715 bytes each and are held to 32768; 100 runs get 20971; from 512 runs
    // on, each stays at 4096.
    m_leitura = std::clamp<qint64>(kBufferMescla / qint64(m_trechos.size()), kBufferTrechoMinimo, kBufferTrecho);
    const auto ordem = [this](size_t a, size_t b) { return maior(a, b); };
    // Each run needs its first row loaded before the heap is made, because maior compares the
    // current rows.
    for (size_t i = 0; i < m_trechos.size(); ++i)
        if (leLinha(*m_trechos[i])) m_fila.push_back(i);
    std::make_heap(m_fila.begin(), m_fila.end(), ordem);
    return alguma;
}

bool TLinhasContagem::next()
{
    if (m_trechos.empty()) {
        if (m_posMemoria >= m_memoria.size()) return false;
        // The row is moved out of the list, so the rows can be gone through only once.
        m_atual = std::move(m_memoria[m_posMemoria++]);
    } else {
        if (m_fila.empty()) return false;
        const auto ordem = [this](size_t a, size_t b) { return maior(a, b); };
        // Takes the run with the smallest row out of the heap and to the back of m_fila. This must
        // come before leLinha replaces that row, since the heap's order rests on it.
        std::pop_heap(m_fila.begin(), m_fila.end(), ordem);
        Trecho& t = *m_trechos[m_fila.back()];
        // The swap hands over the row without copying it; the old row left in t.linha is cleared
        // when the next one is decoded.
        std::swap(m_atual, t.linha);
        if (leLinha(t))
            std::push_heap(m_fila.begin(), m_fila.end(), ordem);
        else
            m_fila.pop_back();
    }
    // Added only on the way out, so the run file does not carry the group values.
    AcrescentaGrupo(m_atual, m_grupo);
    return true;
}

void RegistraComando(const QString& sql, const QString& tela)
{
    // A failure to record the statement is logged and goes no further, so it does not stop the
    // report.
    try {
        TFuncaoConfig::GravaComandoSQL(sql, tela);
    } catch (const std::exception& e) {
        TfrmCustomBase::RegistraErro(S("Registro do comando do relatório ") + tela, &e);
    }
}

TClientDataSet* Prefeitura(QObject* dono)
{
    auto* p = new TClientDataSet(dono, QStringLiteral("sdsPrefeitura"));
    if (dmConexao) p->SetConnection(&dmConexao->SQLConexao);
    // The join on 1 = 1 brings the PREFEITURA row even when CONFIG is empty, and first 1 keeps the
    // result to one row when either table has more.
    p->CommandText = QStringLiteral("select first 1 p.NOME, c.DIZER, c.FIGURA as BRASAO from PREFEITURA p "
                                    "left join CONFIG c on 1 = 1");
    return p;
}

void Imprime(TffmRelorioPadrao* frame, TClientDataSet* prefeitura, const QString& titulo, const TDateEdit* inicial,
             const TDateEdit* final, const QStringList& campos, const QVector<QVariantList>& linhas)
{
    // The source is local, which is enough because the other Imprime finishes with it before
    // returning.
    TListReportSource fonte(campos, linhas);
    Imprime(frame, prefeitura, titulo, inicial, final, fonte);
}

void Imprime(TffmRelorioPadrao* frame, TClientDataSet* prefeitura, const QString& titulo, const TDateEdit* inicial,
             const TDateEdit* final, TReportSource& linhas)
{
    TParamsRelatorio rel(&frame->frxReport, prefeitura, titulo);
    rel.Periodo = S("Período: ") + inicial->text() + S(" até ") + final->text();
    rel.Zebrado = true;
    try {
        frame->ImprimeRelatorio(&rel, &linhas);
    } catch (const ERelatorio& e) {
        Dialogs::message(TMsgIcon::Error, S("Erro"), e.Mensagem());
    }
    // Reached after a reported ERelatorio as well, so a failed print does not leave the dataset
    // open.
    if (prefeitura->Active()) prefeitura->Close();
}

} // namespace ContagemEsus
