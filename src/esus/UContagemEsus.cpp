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
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>

namespace ContagemEsus {

QString S(const char* t) { return QString::fromUtf8(t); }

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

bool Consulta(const std::function<bool(QString&, QVariantList&)>& monta, const QString& tela,
              QVector<QVariantList>& linhas, bool* recusado)
{
    QString sql;
    QVariantList params;
    const bool ok = monta(sql, params);
    if (recusado) *recusado = !ok;
    if (!ok) return false;
    RegistraComando(sql, tela);
    linhas = dmConexao->SQLConexao.select(sql, params);
    return true;
}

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
    f.sql = QStringLiteral("Select distinct f.cod as Cod, f.nome as Nome from funcionarios f inner join funcesp e "
                           "on e.codfunc = f.cod order by f.nome");
    f.tituloNome = QStringLiteral("Servidores");
    RelCadastro::CriaFiltro(pai, g, linha, f, "chkProfissional", QStringLiteral("Profissional:"), "edtProfissional",
                            "btnPesqProfissional");
}

QString SimNao(const QCheckBox* c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }

void Aviso(const QString& texto) { Dialogs::message(TMsgIcon::Warning, S("Validação"), texto); }

QString ListaDoFiltro(const RelCadastro::TFiltroLista& f, const QString& nomeFiltro, bool& ok)
{
    if (!f.check || !f.check->isChecked() || !f.edit || f.edit->text().trimmed().isEmpty()) return QString();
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

QString Condicao(const QString& campo, const QString& lista, QVariantList& params)
{
    if (lista.trimmed().isEmpty()) return QString();
    return RelComum::Lista(campo, lista, params);
}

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
    if (a.isNull() || b.isNull()) return int(b.isNull()) - int(a.isNull());
    const int ta = a.typeId(), tb = b.typeId();
    if (ta == QMetaType::QDate && tb == QMetaType::QDate) {
        const QDate da = a.toDate(), db = b.toDate();
        return da < db ? -1 : (db < da ? 1 : 0);
    }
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
bool MenorNaOrdem(const QVariantList& a, const QVariantList& b, const TGrupoContagem& g, int ordem)
{
    static const QVariant nada;
    const auto em = [](const QVariantList& l, int i) -> const QVariant& { return i >= 0 && i < l.size() ? l.at(i) : nada; };
    if (g.chave >= 0) {
        if (const int c = Compara(em(a, g.chave), em(b, g.chave))) return c < 0;
        if (g.codigo >= 0)
            if (const int c = Compara(em(a, g.codigo), em(b, g.codigo))) return c < 0;
    }
    return Compara(em(a, ordem), em(b, ordem)) < 0;
}

// The group's key and its header text at the row's end.
void AcrescentaGrupo(QVariantList& l, const TGrupoContagem& g)
{
    QString cab;
    if (g.chave >= 0) {
        cab = S(g.rotulo);
        if (g.codigo >= 0) cab += Texto(l.value(g.codigo)) + QStringLiteral(" - ");
        cab += Texto(l.value(g.nome));
    }
    QVariant grupo = QVariant(0);
    if (g.chave >= 0)
        grupo = g.codigo >= 0 ? QVariant(Texto(l.value(g.chave)) + QChar(0x1f) + Texto(l.value(g.codigo))) : l.value(g.chave);
    l << grupo << cab;
}

[[noreturn]] void FalhaArquivo()
{
    throw DbError(S("Não foi possível usar o arquivo temporário do relatório."));
}

} // namespace

void OrdenaEAgrupa(QVector<QVariantList>& linhas, const TGrupoContagem& g, int ordem)
{
    std::stable_sort(linhas.begin(), linhas.end(),
                     [&](const QVariantList& a, const QVariantList& b) { return MenorNaOrdem(a, b, g, ordem); });
    for (QVariantList& l : linhas) AcrescentaGrupo(l, g);
}

// A sorted run in its file, read a row at a time.
struct TLinhasContagem::Trecho {
    QTemporaryFile arquivo;
    QDataStream dados;
    qint64 linhas = 0, lidas = 0;
    QVariantList linha;

    bool le()
    {
        if (lidas >= linhas) return false;
        dados >> linha;
        if (dados.status() != QDataStream::Ok) FalhaArquivo();
        ++lidas;
        return true;
    }
};

TLinhasContagem::TLinhasContagem(QStringList campos, const TGrupoContagem& grupo, int ordem)
    : m_campos(std::move(campos)), m_grupo(grupo), m_ordem(ordem)
{
}

TLinhasContagem::~TLinhasContagem() = default;

bool TLinhasContagem::menor(const QVariantList& a, const QVariantList& b) const { return MenorNaOrdem(a, b, m_grupo, m_ordem); }

void TLinhasContagem::gravaTrecho()
{
    std::stable_sort(m_memoria.begin(), m_memoria.end(), [this](const QVariantList& a, const QVariantList& b) { return menor(a, b); });
    auto t = std::make_unique<Trecho>();
    if (!t->arquivo.open()) FalhaArquivo();
    t->dados.setDevice(&t->arquivo);
    for (const QVariantList& l : m_memoria) t->dados << l;
    if (t->dados.status() != QDataStream::Ok || !t->arquivo.flush()) FalhaArquivo();
    t->linhas = qint64(m_memoria.size());
    m_memoria.clear();
    m_trechos.push_back(std::move(t));
}

bool TLinhasContagem::maior(size_t a, size_t b) const
{
    const QVariantList& x = m_trechos[a]->linha;
    const QVariantList& y = m_trechos[b]->linha;
    if (menor(y, x)) return true;
    if (menor(x, y)) return false;
    return a > b;   // a tie: the earlier run's row first
}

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
        if (m_memoria.size() >= porTrecho) gravaTrecho();
    }
    if (m_trechos.empty()) {
        std::stable_sort(m_memoria.begin(), m_memoria.end(),
                         [this](const QVariantList& a, const QVariantList& b) { return menor(a, b); });
        return alguma;
    }
    if (!m_memoria.empty()) gravaTrecho();
    std::vector<QVariantList>().swap(m_memoria);
    const auto ordem = [this](size_t a, size_t b) { return maior(a, b); };
    for (size_t i = 0; i < m_trechos.size(); ++i) {
        Trecho& t = *m_trechos[i];
        if (!t.arquivo.seek(0)) FalhaArquivo();
        t.dados.setDevice(&t.arquivo);
        if (t.le()) m_fila.push_back(i);
    }
    std::make_heap(m_fila.begin(), m_fila.end(), ordem);
    return alguma;
}

bool TLinhasContagem::next()
{
    if (m_trechos.empty()) {
        if (m_posMemoria >= m_memoria.size()) return false;
        m_atual = std::move(m_memoria[m_posMemoria++]);
    } else {
        if (m_fila.empty()) return false;
        const auto ordem = [this](size_t a, size_t b) { return maior(a, b); };
        std::pop_heap(m_fila.begin(), m_fila.end(), ordem);
        Trecho& t = *m_trechos[m_fila.back()];
        m_atual = std::move(t.linha);
        if (t.le())
            std::push_heap(m_fila.begin(), m_fila.end(), ordem);
        else
            m_fila.pop_back();
    }
    AcrescentaGrupo(m_atual, m_grupo);
    return true;
}

void RegistraComando(const QString& sql, const QString& tela)
{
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
    p->CommandText = QStringLiteral("select first 1 p.NOME, c.DIZER, c.FIGURA as BRASAO from PREFEITURA p "
                                    "left join CONFIG c on 1 = 1");
    return p;
}

void Imprime(TffmRelorioPadrao* frame, TClientDataSet* prefeitura, const QString& titulo, const TDateEdit* inicial,
             const TDateEdit* final, const QStringList& campos, const QVector<QVariantList>& linhas)
{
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
    if (prefeitura->Active()) prefeitura->Close();
}

} // namespace ContagemEsus
