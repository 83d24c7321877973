/*
 * Prints two sets of balances for medicines with controlled components: the BMPO lists medicines
 * by unit, the BSPO lists substances in kilograms. Imprime checks the year and works out the
 * period, reads the unit into a TCabecalhoLivro and, inside one snapshot transaction, calls
 * Constroi, which builds the layouts, has Emite render them and collects the results in
 * Documentos; the previews open after the commit. TSaldosControlados feeds the two balance
 * layouts, working back from the present stock and caching one result per medicine. The header
 * must be filled before a layout is built, because the constructors put its texts into labels.
 * Tfrm_bspo serves both windows through m_bspo, and Tfrm_bspo2 supplies its own Constroi.
 */
#include "U_bspo.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "USelRelEstoque.h"
#include "fCustomRel.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_bspo);
REGISTRA_CLASSE(Tfrm_bspo2);

namespace {
// The literals hold accented Portuguese text, so the decoding from UTF-8 is spelled out.
QString S(const char* t) { return QString::fromUtf8(t); }

// One row per medicine and controlled component, so a medicine with two such components is listed
// twice with the same balance. No period appears here: the dates act only through the balances
// calculated for COD.
const char* const kSqlBmpo =
    "SELECT c.dcb, c.nome_compoativos, m.nomeabr, m.nome, '0' as perda, m.cod FROM medic m, medcompo mc, compoativos c "
    "WHERE m.cod = mc.codmed AND mc.codcompo = c.codi_compoativos AND c.controlado = 1 ORDER BY c.dcb";
// Left open after the last AND: the caller must append the condition on e.data and then the ORDER
// BY.
const char* const kSqlBmpoAquisicoes =
    "SELECT c.dcb, c.nome_compoativos, m.nomeabr, m.nome, f.nome_fornecedores, f.cnpj_fornecedores, e.notaf, ee.quant "
    "FROM medic m, medcompo mc, compoativos c, entradas e, entradas2 ee, fornecedores f WHERE m.cod = mc.codmed AND "
    "mc.codcompo = c.codi_compoativos AND c.controlado = 1 AND e.codi_entrada = ee.codentr AND ee.codpeca = m.cod AND "
    "e.tipomat = 'Medicamento' AND e.codi_forn = f.codi_fornecedores AND ";
// One row per medicine and component, not a total per substance. QTD and EMB travel with the row
// because the layout needs them to turn units of CODMED into kilograms.
const char* const kSqlBspo =
    "SELECT c.dcb, c.nome_compoativos, mc.codmed, mc.qtd, mc.emb FROM medcompo mc, compoativos c "
    "WHERE mc.codcompo = c.codi_compoativos AND c.controlado = 1 ORDER BY c.dcb";
// Milligrams of the packages into kilograms of the substance, in real
// arithmetic (whole-number division would print 0 for every small lot).
const char* const kSqlBspoAquisicoes =
    "SELECT c.dcb, c.nome_compoativos, f.nome_fornecedores, f.cnpj_fornecedores, e.notaf, e.data, "
    "((ee.quant * (mc.qtd * mc.emb))/cast(1000000 as double precision)) as quant "
    "FROM medcompo mc, compoativos c, entradas e, entradas2 ee, fornecedores f WHERE mc.codcompo = c.codi_compoativos "
    "AND c.controlado = 1 AND e.codi_entrada = ee.codentr AND ee.codpeca = mc.codmed AND e.tipomat = 'Medicamento' AND "
    "e.codi_forn = f.codi_fornecedores AND ";
// First half of the sales list, dispensings to patients; it also ends open for a condition on
// d.data. With qtd 500 and emb 20, ten units give 10 * 10000 / 1000000 = 0.1 kg.
const char* const kSqlBspoVendas1 =
    "SELECT c.dcb, c.nome_compoativos, ((dd.qtd * (mc.qtd * mc.emb))/cast(1000000 as double precision)) as qtds, d.data, "
    "cast(d.cod as bigint) as cod, p.nome_pacientes as nome, p.cpf FROM medcompo mc, compoativos c, distrib2 dd, "
    "distrib d, pacientes p WHERE mc.codcompo = c.codi_compoativos AND c.controlado = 1 AND mc.codmed = dd.codmed AND "
    "dd.coddistr = d.cod AND d.codpa = p.codi_pacientes AND ";
// Second half of the sales list, issues to requesting bodies. It is joined to the first half by
// UNION ALL, so both must keep the same number and order of columns with compatible types; the
// casts on nome, CPF and the other half's cod serve that.
const char* const kSqlBspoVendas2 =
    "SELECT c.dcb, c.nome_compoativos, ((ss.quant * (mc.qtd * mc.emb))/cast(1000000 as double precision)) as qtds, "
    "s.data, s.cod, cast(o.nome as varchar(70)) as nome, cast('' as varchar(11)) as CPF FROM medcompo mc, "
    "compoativos c, saidas2 ss, saidas s, orgaoreq o WHERE mc.codcompo = c.codi_compoativos AND c.controlado = 1 AND "
    "s.tipomat = 'Medicamento' AND mc.codmed = ss.codpeca AND ss.codsai = s.cod AND s.orgao = o.cod AND ";

// LeUnidade reads these columns by position: name, registration, then region. Changing their order
// would move values to the wrong header fields.
const char* const kSqlResponsavel =
    "SELECT f.nome, e.reg, e.orgao FROM funcionarios f, funcesp e WHERE f.cod = e.codfunc AND e.codesp = 65 AND f.cod = ?";
const char* const kSqlEndereco =
    "SELECT p.endereco, c.nome_cidades FROM prefeitura p, cidades c WHERE p.cidade = c.codi_cidades";

// A null quantity prints as a zero with three decimals, so the column is not left blank.
QString kg(const QVariant& v)
{
    return v.isNull() ? S("0,000") : TReportFormat::Mask(S("0.000")).apply(v.toDouble());
}
} // namespace

// ---------------------------------------------------------------- balances

QString TSaldosControlados::SQL()
{
    // Each body must end on its date column, since the helper appends the BETWEEN with the two
    // parameter names. A sum over no rows is null in SQL, and the coalesce turns it into 0 so that
    // the arithmetic in Saldo holds.
    const auto soma = [](const char* corpo, const char* ini, const char* fim) {
        return QStringLiteral(" coalesce((") + S(corpo) + QStringLiteral(" between :") + S(ini) + QStringLiteral(" and :")
            + S(fim) + QStringLiteral("), 0)");
    };
    const char* ent = "select sum(ee.quant) from entradas e join entradas2 ee on e.codi_entrada = ee.codentr"
                      " where e.tipomat = 'Medicamento' and ee.codpeca = :med and e.data";
    const char* impl = "select sum(ii.quant) from impl i join impl2 ii on i.cod = ii.codimpl"
                       " where i.tipop = 'Medicamento' and ii.codpeca = :med and i.data";
    const char* sai = "select sum(ss.quant) from saidas s join saidas2 ss on s.cod = ss.codsai"
                      " where s.tipomat = 'Medicamento' and ss.codpeca = :med and s.data";
    const char* dis = "select sum(dd.qtd) from distrib d join distrib2 dd on d.cod = dd.coddistr"
                      " where dd.codmed = :med and d.data";
    // Stock adjustments: tipoop 1 is treated as an increase here and tipoop 0, in the next text,
    // as a decrease. Both are queried only for the days after the period.
    const char* inc = "select sum(m2.quant) from mvestoque m join mvestoque2 m2 on m2.codmv = m.cod"
                      " where m.tipoest = 1 and m.tipoop = 1 and m2.codpeca = :med and m.data";
    const char* exc = "select sum(m2.quant) from mvestoque m join mvestoque2 m2 on m2.codmv = m.cod"
                      " where m.tipoest = 1 and m.tipoop = 0 and m2.codpeca = :med and m.data";
    // Saldo reads the result by position, so the order is fixed: 0 is the present stock; 1 to 4
    // are entradas, impl, saidas and distrib within the period; 5 to 8 are the same four after it;
    // 9 and 10 are the increases and decreases after it. rdb$database is Firebird's one-row table,
    // which makes the select return a single row.
    return QStringLiteral("select coalesce((select sum(qt) from estmed where cod = :med), 0),")
        + soma(ent, "ini", "fim") + QLatin1Char(',') + soma(impl, "ini", "fim") + QLatin1Char(',') + soma(sai, "ini", "fim")
        + QLatin1Char(',') + soma(dis, "ini", "fim") + QLatin1Char(',') + soma(ent, "depois", "hoje") + QLatin1Char(',')
        + soma(impl, "depois", "hoje") + QLatin1Char(',') + soma(sai, "depois", "hoje") + QLatin1Char(',')
        + soma(dis, "depois", "hoje") + QLatin1Char(',') + soma(inc, "depois", "hoje") + QLatin1Char(',')
        + soma(exc, "depois", "hoje") + QStringLiteral(" from rdb$database");
}

// The statement belongs to the caller's transaction, so balances and listings read the same
// snapshot. The three dates stay fixed for the life of the object, which is why the cache can be
// keyed by medicine alone; another period needs another object.
TSaldosControlados::TSaldosControlados(DbTransaction& tr, const QDate& inicio, const QDate& fim, const QDate& hoje)
    : m_st(tr, SQL()), m_inicio(inicio), m_fim(fim), m_hoje(hoje)
{
}

// Runs the query on the first request for a medicine and answers later ones from the cache. The
// result refers to an entry inside that cache, and the layouts copy one field out of it at once
// instead of keeping the reference.
const TSaldoControlado& TSaldosControlados::Saldo(const QVariant& medicamento)
{
    // A null code is looked up, and cached, as medicine 0.
    const qint64 cod = medicamento.isNull() ? 0 : medicamento.toLongLong();
    auto it = m_cache.constFind(cod);
    if (it != m_cache.constEnd()) return *it;
    m_st.bind(QStringLiteral("med"), cod);
    m_st.bind(QStringLiteral("ini"), m_inicio);
    m_st.bind(QStringLiteral("fim"), m_fim);
    // After the period up to today: empty while the period has not ended.
    m_st.bind(QStringLiteral("depois"), m_fim.addDays(1));
    m_st.bind(QStringLiteral("hoje"), m_hoje);
    m_st.open();
    TSaldoControlado s;
    if (m_st.fetch()) {
        const auto v = [&](int i) { return m_st.value(i).toLongLong(); };
        const qint64 atual = v(0);
        const qint64 ep = v(1) + v(2), xp = v(3) + v(4);
        // Undoes what happened after the period: later outputs are added back and later inputs
        // removed, adjustments included. With 100 in stock now, 30 issued and 20 received since,
        // the period closed with 100 + 30 - 20 = 110.
        s.final = atual + v(7) + v(8) - v(5) - v(6) - v(9) + v(10);
        s.entradas = ep;
        s.saidas = xp;
        // Goes back once more, over the period itself. Continuing with a final balance of 110, 50
        // received and 40 issued in the period give an opening balance of 110 + 40 - 50 = 100.
        s.inicial = s.final + xp - ep;
    }
    // The same statement is bound and opened again for the next medicine, so its cursor must not
    // stay open.
    m_st.closeCursor();
    return *m_cache.insert(cod, s);
}

// ---------------------------------------------------------------- layouts

TLivroControlado::TLivroControlado(const QString& titulo)
{
    // The orientation comes first because Largura is taken from the page's content width below,
    // and the derived layouts compute their last column and right-aligned labels from Largura.
    QuickRep1.Page.Orientation = TPageOrientation::Landscape;
    QuickRep1.Caption = titulo;
    Largura = QuickRep1.Page.contentWidth();
}

// The signature line runs from 90 to 200 and the page label occupies the last 30 units of the
// width, so the text passed in has the first 90 units to itself.
void TLivroControlado::Rodape(const QString& assinatura)
{
    TReportBand& f = QuickRep1.PageFooter(12);
    f.AddLabel(0, 2, 90, 5, assinatura).bold();
    f.AddLine(90, 6, 200, 6);
    f.AddLabel(Largura - 30, 2, 30, 5, S("PAG [PAGE]")).right().named(S("pag"));
}

namespace {
// Position and width of one column. Neighbours leave a gap of 1 for the vertical rule drawn at x -
// 0.5: a column {0, 24} followed by {25, 50} gets its rule at 24.5.
struct Coluna {
    qreal x, w;
    const char* titulo;
};

// The column header and its grid.
void Colunas(TReportBand& ch, TReportBand& d, const std::vector<Coluna>& cols, qreal altura)
{
    ch.Font.Bold = true;
    for (const Coluna& c : cols) {
        ch.AddLabel(c.x, 0.5, c.w, altura - 1, S(c.titulo)).memo(false).center();
        // The first column has no rule on its left. The others get one at the same x in both the
        // header and the detail band, so that the lines meet down the page.
        if (c.x > 0) {
            ch.AddVLine(c.x - 0.5);
            d.AddVLine(c.x - 0.5);
        }
    }
    ch.AddHLine(0);
    // altura has to match the height of the header band, 10 in the callers, so that this line
    // falls just inside its lower edge. The detail line at 4.8 likewise presumes a detail band 5
    // high.
    ch.AddHLine(altura - 0.2);
    d.AddHLine(4.8);
}

// Header of the BMPO layouts.
void CabecalhoBmpo(TReportBand& ph, qreal w, const QString& titulo, const TCabecalhoLivro& c)
{
    ph.AddLabel(0, 0, w, 6, titulo).bold().size(11).center();
    ph.AddLabel(0, 8, 120, 5, S("C.N.P.J.: ") + c.cnpj).named(S("cnpj"));
    ph.AddLabel(120, 8, w - 120, 5, S("Nº DA LICENÇA DE FUNCIONAMENTO: ") + c.licenca).named(S("licenca"));
    ph.AddLabel(0, 14, 60, 5, S("EXERCÍCIO: ") + c.exercicio).named(S("exercicio"));
    ph.AddLabel(60, 14, w - 60, 5, c.periodo).named(S("periodo"));
}

// Header of the BSPO layouts.
void CabecalhoBspo(TReportBand& ph, qreal w, const QString& titulo, const TCabecalhoLivro& c)
{
    ph.AddLabel(0, 0, w, 6, titulo).bold().size(11).center();
    ph.AddLabel(0, 8, 90, 5, S("C.N.P.J.: ") + c.cnpj).named(S("cnpj"));
    ph.AddLabel(90, 8, 90, 5, S("Nº DA AUTORIZAÇÃO: ") + c.licenca).named(S("licenca"));
    ph.AddLabel(180, 8, w - 180, 5, S("Razão Social: ") + c.razao).named(S("razao"));
    ph.AddLabel(0, 14, 50, 5, S("Exercício: ") + c.exercicio).named(S("exercicio"));
    ph.AddLabel(50, 14, 40, 5, S("Anual: ") + c.marca(0)).named(S("anual"));
    QString tri = S("Trimestre:");
    // An empty mark is replaced by a space, which keeps the parentheses from closing up.
    for (int t = 1; t <= 4; ++t) tri += S("  %1º ( %2 )").arg(t).arg(c.marca(t).isEmpty() ? S(" ") : c.marca(t));
    ph.AddLabel(90, 14, w - 90, 5, tri).named(S("trimestre"));
}

// The labels and values of a cover section, two columns.
void Secao(TReportBand& b, qreal& y, qreal w, const QString& titulo, const std::vector<std::pair<QString, QString>>& campos)
{
    // y is both input and output: it enters as the top of the section and leaves as the top of the
    // next one. A section takes 8 for its title, 6 per field and 3 of spacing, so six fields
    // starting at 30 move y to 30 + 8 + 36 + 3 = 77.
    b.AddLabel(0, y, w, 6, titulo).bold().size(10).framed(fsBottom);
    y += 8;
    for (const auto& [rotulo, valor] : campos) {
        b.AddLabel(4, y, 70, 5, rotulo).bold();
        b.AddLabel(76, y, w - 80, 5, valor);
        y += 6;
    }
    y += 3;
}
} // namespace

// The layout keeps a pointer to saldos and calls it while rendering, not while being built. The
// balances object must therefore outlive the rendering, as must its transaction.
Tfrm_bmpo::Tfrm_bmpo(const TCabecalhoLivro& c, TSaldosControlados& saldos)
    : TLivroControlado(S("BALANÇO COMPLETO DE MEDICAMENTOS"))
{
    CabecalhoBmpo(Cabecalho(21), Largura, QuickRep1.Caption, c);
    TReportBand& ch = QuickRep1.ColumnHeader(10);
    TReportBand& d = QuickRep1.Detail(5);
    Colunas(ch, d,
            {{0, 24, "Nº CODIGO NA DCB"}, {25, 50, "DESCRIMINAÇÃO DCB"}, {76, 45, "NOME DO MEDICAMENTO"},
             {122, 55, "APRESENTAÇÃO E CONCENTRAÇÃO"}, {178, 20, "ESTOQUE INICIAL"}, {199, 20, "ENTRADA (AQUISIÇÃO)"},
             {220, 20, "SAÍDA (VENDAS)"}, {241, 14, "PERDA"}, {256, Largura - 256, "ESTOQUE FINAL"}},
            10);
    d.AddField(0.5, 0, 23, 5, S("DCB"));
    d.AddField(25.5, 0, 49, 5, S("NOME_COMPOATIVOS"));
    d.AddField(76.5, 0, 44, 5, S("NOMEABR"));
    d.AddField(122.5, 0, 54, 5, S("NOME"));
    TSaldosControlados* s = &saldos;
    // Turns a pointer to one balance field into a function of the report row. The four calculated
    // columns of a row ask for the same medicine, so only the first of them costs a query.
    const auto valor = [s](qint64 TSaldoControlado::*campo) {
        return [s, campo](const TReportRow& r) { return QVariant(s->Saldo(r.value(S("COD"))).*campo); };
    };
    d.AddCalc(178, 0, 20, 5, valor(&TSaldoControlado::inicial)).center().named(S("est_ini"));
    d.AddCalc(199, 0, 20, 5, valor(&TSaldoControlado::entradas)).center().named(S("entradas"));
    d.AddCalc(220, 0, 20, 5, valor(&TSaldoControlado::saidas)).center().named(S("saidas"));
    d.AddField(241, 0, 14, 5, S("PERDA")).center();
    d.AddCalc(256, 0, Largura - 256, 5, valor(&TSaldoControlado::final)).center().named(S("est_fin"));
    Rodape(S("ASSINATURA DO RESPONSÁVEL TÉCNICO:"));
}

Tfrm_bmpo2::Tfrm_bmpo2(const TCabecalhoLivro& c) : TLivroControlado(S("BALANÇO DAS AQUISIÇÕES DE MEDICAMENTOS"))
{
    CabecalhoBmpo(Cabecalho(21), Largura, S("BALANÇO DE AQUISIÇÕES DE MEDICAMENTOS"), c);
    TReportBand& ch = QuickRep1.ColumnHeader(10);
    TReportBand& d = QuickRep1.Detail(5);
    Colunas(ch, d,
            {{0, 22, "Nº CODIGO NA DCB"}, {23, 40, "DESCRIMINAÇÃO DCB"}, {64, 38, "NOME DO MEDICAMENTO"},
             {103, 42, "APRESENTAÇÃO E CONCENTRAÇÃO"}, {146, 50, "NOME DA EMPRESA FORNECEDORA"}, {197, 28, "C.N.J.P."},
             {226, 24, "Nº DA NOTA FISCAL"}, {251, Largura - 251, "QUANTIDADE ADQUIRIDA"}},
            10);
    d.AddField(0.5, 0, 21, 5, S("DCB"));
    d.AddField(23.5, 0, 39, 5, S("NOME_COMPOATIVOS"));
    d.AddField(64.5, 0, 37, 5, S("NOMEABR"));
    d.AddField(103.5, 0, 41, 5, S("NOME"));
    d.AddField(146.5, 0, 49, 5, S("NOME_FORNECEDORES"));
    d.AddField(197.5, 0, 27, 5, S("CNPJ_FORNECEDORES"));
    d.AddField(226.5, 0, 23, 5, S("NOTAF")).center();
    d.AddField(251, 0, Largura - 251, 5, S("QUANT")).center();
    Rodape(S("ASSINATURA DO RESPONSÁVEL TÉCNICO:"));
}

// The cover is a title band without data rows, which is why Constroi has it rendered with an empty
// statement. Values come from the header when the layout is built, and the fields for the
// receiving authority stay blank.
Tfrm_bmpo3::Tfrm_bmpo3(const TCabecalhoLivro& c)
    : TLivroControlado(S("BALANÇO DE MEDICAMENTOS PSICOATIVOS E OUTROS SUJEITOS A CONTROLE ESPECIAL - BMPO"))
{
    TReportBand& t = QuickRep1.TitleBand(180);
    const TBrasaoSessao b = BrasaoSessao();
    // The crest is optional; the texts beside it start at 20 whether or not it is drawn.
    if (!b.Figura.isNull()) t.AddPicture(0, 0, 18, 18, b.Figura).fit(TPictureFit::KeepAspect);
    t.AddLabel(20, 0, Largura - 20, 6, S("SECRETARIA DE SAÚDE")).bold().size(11);
    t.AddLabel(20, 6, Largura - 20, 5, S("Autoridade Sanitária"));
    t.AddLabel(0, 20, Largura, 6, QuickRep1.Caption).bold().size(10).center();
    qreal y = 30;
    Secao(t, y, Largura, S("IDENTIFICAÇÃO DO ESTABELECIMENTO"),
          {{S("Razão Social:"), c.razao}, {S("Endereço:"), c.endereco}, {S("C.N.P.J:"), c.cnpj},
           {S("Nº da Licença de Funcionamento:"), c.licenca}, {S("Telefone:"), c.fone}, {S("Fax:"), c.fax}});
    Secao(t, y, Largura, S("IDENTIFICAÇÃO DO FORMULÁRIO"),
          {{S("Exercício:"), c.exercicio}, {S("Anual:"), c.anual ? S("X") : QString()},
           {S("Trimestral:"), c.trimestreTexto()}, {S("Período:"), c.datai + S("  à  ") + c.dataf}});
    Secao(t, y, Largura, S("IDENTIFICAÇÃO DO RESPONSÁVEL PELA INFORMAÇÃO"),
          {{S("Preenchido por:"), c.responsa}, {S("C.R.F:"), c.crf}, {S("Região:"), c.regiao}, {S("Data:"), c.data},
           {S("Assinatura:"), QString()}});
    Secao(t, y, Largura, S("IDENTIFICAÇÃO DO RESPONSÁVEL PELO RECEBIMENTO (Uso Exclusivo da Autoridade Sanitária Local)"),
          {{S("Recebido por:"), QString()}, {S("R.G.:"), QString()}, {S("Cargo:"), QString()}, {S("Data:"), QString()},
           {S("Data:"), QString()}});
    QuickRep1.PageFooter(8).AddLabel(Largura - 30, 1, 30, 5, S("Pag. 00")).right();
}

// Each row becomes a framed block 27 high instead of a table line. As in Tfrm_bmpo, the balances
// are read during rendering, so saldos must still exist then.
Tfrm_rel_bspo::Tfrm_rel_bspo(const TCabecalhoLivro& c, TSaldosControlados& saldos)
    : TLivroControlado(S("BALANÇO COMPLETO DE ENTRADAS/SAIDAS"))
{
    CabecalhoBspo(Cabecalho(21), Largura, QuickRep1.Caption, c);
    TReportBand& d = QuickRep1.Detail(27);
    d.AddRect(0, 0.5, Largura, 26);
    d.AddLabel(2, 1, 30, 4, S("DCB")).bold();
    d.AddField(2, 5, 30, 5, S("DCB"));
    d.AddLabel(34, 1, 150, 4, S("NOME")).bold();
    d.AddField(34, 5, 150, 5, S("NOME_COMPOATIVOS"));
    d.AddLabel(190, 1, 40, 4, S("UNIDADE DE MEDIDA")).bold();
    d.AddLabel(190, 5, 40, 5, S("KG"));
    TSaldosControlados* s = &saldos;
    // Units into kilograms of the row's own component.
    const auto valor = [s](qint64 TSaldoControlado::*campo) {
        return [s, campo](const TReportRow& r) {
            // The balance is counted in units of the medicine and is made a double before the
            // division, to keep the fraction. For 200 units with EMB 20 and QTD 5 the result is
            // 20000 / 1000000 = 0.02 kg.
            const qint64 q = s->Saldo(r.value(S("CODMED"))).*campo;
            return QVariant(double(q) * r.num(S("EMB")) * r.num(S("QTD")) / 1000000.0);
        };
    };
    const TReportFormat f3 = TReportFormat::Mask(S("0.000"));
    // A cell has three forms: without titulo it is skipped, with titulo but no campo it prints a
    // fixed zero, and with campo it prints the calculated balance under the name in nome.
    struct Celula {
        const char* titulo;
        qint64 TSaldoControlado::*campo;
        const char* nome;
    };
    const Celula linhas[3][5] = {
        {{"ESTOQUE INICIAL", &TSaldoControlado::inicial, "est_ini"}, {"IMPORTAÇÃO", nullptr, nullptr},
         {"PRODUÇÃO", nullptr, nullptr}, {"AQUISIÇÃO", &TSaldoControlado::entradas, "entradas"}, {"PERDAS", nullptr, nullptr}},
        {{"VENDA", &TSaldoControlado::saidas, "saidas"}, {"TRANSFORMAÇÃO", nullptr, nullptr},
         {"FAB. NÃO PSICOT.", nullptr, nullptr}, {"FAB. PSICOT.", nullptr, nullptr}, {"EXPORTAÇÃO", nullptr, nullptr}},
        {{"ESTOQUE FINAL", &TSaldoControlado::final, "est_fin"}, {nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr},
         {nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr}},
    };
    // Five equal columns with a margin of 2 on either side. A width of 254 would give (254 - 4) /
    // 5 = 50, with cells starting at 2, 52, 102, 152 and 202.
    const qreal larg = (Largura - 4) / 5;
    for (int l = 0; l < 3; ++l) {
        // The three lines start at 11, 16 and 21, and the last ends at 26, just inside the frame
        // that closes at 26.5. Another line would need a taller band and frame.
        const qreal y = 11 + l * 5;
        for (int k = 0; k < 5; ++k) {
            const Celula& cel = linhas[l][k];
            if (!cel.titulo) continue;
            const qreal x = 2 + k * larg;
            d.AddLabel(x, y, 32, 5, S(cel.titulo)).bold();
            if (cel.campo)
                d.AddCalc(x + 33, y, larg - 35, 5, valor(cel.campo)).format(f3).right().named(S(cel.nome));
            else
                d.AddLabel(x + 33, y, larg - 35, 5, S("0,000")).right();
        }
    }
    Rodape(S("ASSINATURA DO RESPONSÁVEL PELA INFORMAÇÃO"));
}

// One layout serves two listings, and vendas selects both the headings and the fields. It must
// agree with the statement passed to Emite, because the two queries name their columns
// differently.
Tfrm_rel_bspo2::Tfrm_rel_bspo2(const TCabecalhoLivro& c, bool vendas)
    : TLivroControlado(vendas ? S("BALANÇO DAS VENDAS") : S("BALANÇO DAS AQUISIÇÕES"))
{
    CabecalhoBspo(Cabecalho(21), Largura, vendas ? S("BALANÇO DE VENDAS") : S("BALANÇO DE AQUISIÇÕES"), c);
    TReportBand& ch = QuickRep1.ColumnHeader(10);
    TReportBand& d = QuickRep1.Detail(5);
    Colunas(ch, d,
            {{0, 22, "DCB"}, {23, 55, "NOME DA SUBSTÂNCIA"}, {79, 22, "QUANTIDADE"}, {102, 20, "UNIDADE DE MEDIDA"},
             {123, 30, "C.N.P.J."}, {154, 65, vendas ? "NOME DA EMPRESA ADQUIRENTE" : "NOME DA EMPRESA FORNECEDORA"},
             {220, 28, "Nº DA NOTA FISCAL"}, {249, Largura - 249, " DATA DA NOTA FISCAL"}},
            10);
    // These names must match the aliases in the SQL; Firebird reports unquoted names in capitals.
    // The sales query yields QTDS, CPF, NOME and COD where the acquisitions query yields QUANT,
    // CNPJ_FORNECEDORES, NOME_FORNECEDORES and NOTAF.
    const QString quant = vendas ? S("QTDS") : S("QUANT");
    d.AddField(0.5, 0, 21, 5, S("DCB"));
    d.AddField(23.5, 0, 54, 5, S("NOME_COMPOATIVOS"));
    d.AddCalc(79, 0, 21, 5, [quant](const TReportRow& r) { return kg(r.value(quant)); }).right().named(S("qtd"));
    d.AddLabel(102, 0, 20, 5, S("KG")).center();
    d.AddField(123.5, 0, 29, 5, vendas ? S("CPF") : S("CNPJ_FORNECEDORES"));
    d.AddField(154.5, 0, 64, 5, vendas ? S("NOME") : S("NOME_FORNECEDORES"));
    d.AddField(220, 0, 28, 5, vendas ? S("COD") : S("NOTAF")).center();
    d.AddField(249, 0, Largura - 249, 5, S("DATA")).format(TReportFormat::Date()).center();
    Rodape(S("ASSINATURA DO RESPONSÁVEL PELA INFORMAÇÃO:"));
}

// The total of sheets becomes label text in this constructor, so c.folhas must be final before the
// cover is created.
Tfrm_rel_bspo4::Tfrm_rel_bspo4(const TCabecalhoLivro& c)
    : TLivroControlado(S("BALANÇO DE SUBSTÂNCIAS PSICOATIVAS E OUTRAS SUJEITAS A CONTROLE ESPECIAL - BSPO"))
{
    TReportBand& t = QuickRep1.TitleBand(180);
    const TBrasaoSessao b = BrasaoSessao();
    if (!b.Figura.isNull()) t.AddPicture(0, 0, 18, 18, b.Figura).fit(TPictureFit::KeepAspect);
    t.AddLabel(20, 0, Largura - 20, 6, S("MINISTÉRIO DA SAÚDE")).bold().size(11);
    t.AddLabel(20, 6, Largura - 20, 5, S("Secretaria de Vigilância Sanitária"));
    t.AddLabel(0, 20, Largura, 6, QuickRep1.Caption).bold().size(10).center();
    qreal y = 30;
    Secao(t, y, Largura, S("IDENTIFICAÇÃO DO ESTABELECIMENTO"),
          {{S("Razão Social:"), c.razao}, {S("Endereço:"), c.endereco}, {S("C.N.P.J:"), c.cnpj},
           {S("Nº da Autorização:"), c.licenca}, {S("Telefone:"), c.fone}, {S("Fax:"), c.fax}});
    Secao(t, y, Largura, S("IDENTIFICAÇÃO DO FORMULÁRIO"),
          {{S("Balanço:   Exercício:"), c.exercicio}, {S("Anual:"), c.anual ? S("X") : QString()},
           {S("Trimestral:"), c.trimestreTexto()}, {S("Referência a(s) Portaria (s) Nº:"), S("Portaria Nº 344/98")},
           {S("Total de folhas utilizadas:"), QString::number(c.folhas)}});
    Secao(t, y, Largura, S("IDENTIFICAÇÃO DO RESPONSÁVEL PELA INFORMAÇÃO"),
          {{S("Preenchido por:"), c.responsa}, {S("C.R.F./Q.:"), c.crf}, {S("Região:"), c.regiao}, {S("Data:"), c.data},
           {S("Assinatura:"), QString()}});
    Secao(t, y, Largura, S("IDENTIFICAÇÃO DO RESPONSÁVEL PELO RECEBIMENTO (Uso Exclusivo da Autoridade Sanitária Local)"),
          {{S("Recebido por:"), QString()}, {S("Orgão/Setor:"), QString()}, {S("Assinatura:"), QString()}});
    QuickRep1.PageFooter(8).AddLabel(Largura - 30, 1, 30, 5, S("Pag. 00")).right();
}

// ---------------------------------------------------------------- windows

Tfrm_bspo::Tfrm_bspo(QWidget* parent) : Tfrm_bspo(false, parent) {}

// Builds both windows. The fields for the responsible person and the CNPJ exist only when bspo is
// false, so code that touches them must check m_bspo or the pointer first.
Tfrm_bspo::Tfrm_bspo(bool bspo, QWidget* parent) : TfrmCustomBase(parent), m_bspo(bspo)
{
    setObjectName(bspo ? S("frm_bspo2") : S("frm_bspo"));
    setWindowTitle(bspo ? S("BSPO - Balanço de Substâncias Psicoativas e Outras Sujeitas a Controle Especial")
                        : S("BMPO - Balanço de Medicamentos Psicoativos e Outros Sujeitos a Controle Especial"));
    auto* lay = new QVBoxLayout(this);
    auto* grade = new QGridLayout;
    lay->addLayout(grade);
    msk_exercicio = componente<QLineEdit>(this, "msk_exercicio");
    msk_exercicio->setMaxLength(4);
    msk_exercicio->setMaximumWidth(60);
    // The validator also accepts a shorter year while it is being typed; Periodo is what insists
    // on four digits.
    msk_exercicio->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]{0,4}")), msk_exercicio));
    edt_unidade = componente<QLineEdit>(this, "edt_unidade");
    edt_unidade->setMaximumWidth(90);
    edt_unidade->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*")), edt_unidade));
    // The filter gives the field its F2 search and, in the BMPO window, the check on leaving it.
    edt_unidade->installEventFilter(this);
    spbtnUnid = botao<QPushButton>(this, "spbtnUnid", S("..."));
    spbtnUnid->setToolTip(S("Pesquisa Unidades(UPS)"));
    // Without a focus policy, a click on the button does not take the focus from the unit field,
    // so the search opens without first setting off the check made on leaving it.
    spbtnUnid->setFocusPolicy(Qt::NoFocus);
    int linha = 0;
    grade->addWidget(rotulo(S("Exercício:"), msk_exercicio, this), linha, 0);
    grade->addWidget(msk_exercicio, linha++, 1);
    grade->addWidget(rotulo(S("Unidade:"), edt_unidade, this), linha, 0);
    grade->addWidget(edt_unidade, linha, 1);
    grade->addWidget(spbtnUnid, linha++, 2);
    if (!bspo) {
        edtResponsavel = componente<QLineEdit>(this, "edtResponsavel");
        edtResponsavel->setReadOnly(true);
        edtResponsavel->setStyleSheet(S("color: red; font-weight: bold;"));
        edtCNPJ = componente<QLineEdit>(this, "edtCNPJ");
        edtCNPJ->setReadOnly(true);
        grade->addWidget(rotulo(S("Responsável:"), edtResponsavel, this), linha, 0);
        grade->addWidget(edtResponsavel, linha++, 1, 1, 2);
        grade->addWidget(rotulo(S("CNPJ:"), edtCNPJ, this), linha, 0);
        grade->addWidget(edtCNPJ, linha++, 1, 1, 2);
    }
    auto* opcao = new QGroupBox(S("  Opção  "), this);
    auto* lo = new QHBoxLayout(opcao);
    rd_anual = botao<QRadioButton>(opcao, "rd_anual", S("Anual"));
    rd_tri1 = botao<QRadioButton>(opcao, "rd_tri1", S("1º Trimestre"));
    rd_tri2 = botao<QRadioButton>(opcao, "rd_tri2", S("2º Trimestre"));
    rd_tri3 = botao<QRadioButton>(opcao, "rd_tri3", S("3º Trimestre"));
    rd_tri4 = botao<QRadioButton>(opcao, "rd_tri4", S("4º Trimestre"));
    for (QRadioButton* r : {rd_anual, rd_tri1, rd_tri2, rd_tri3, rd_tri4}) lo->addWidget(r);
    // One option is selected from the start, and Trimestre relies on that: when none of the four
    // quarters is checked it answers 0, meaning the whole year.
    rd_anual->setChecked(true);
    lay->addWidget(opcao);
    lblAviso = new QLabel(S("Lista os Medicamentos com Componente Ativo marcado como 'Controlado'"), this);
    lblAviso->setObjectName(S("lblAviso"));
    lblAviso->setStyleSheet(S("color: navy; font-weight: bold;"));
    lay->addWidget(lblAviso);
    bt_ok = botao<QPushButton>(this, "bt_ok", bspo ? S("&Imprimir") : S("&Imprime"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", S("&Fechar"));
    lay->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    connect(spbtnUnid, &QPushButton::clicked, this, [this] { spbtnUnidClick(); });
    connect(bt_ok, &QPushButton::clicked, this, [this] { bt_okClick(); });
    connect(bt_fechar, &QPushButton::clicked, this, [this] { bt_fecharClick(); });
}

Tfrm_bspo2::Tfrm_bspo2(QWidget* parent) : Tfrm_bspo(true, parent) {}

bool Tfrm_bspo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edt_unidade) {
        // F2 opens the same search as the button, and returning true stops the key from going on
        // to the field.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            spbtnUnidClick();
            return true;
        }
        // Only the BMPO window checks the unit on leaving the field; the BSPO window leaves the
        // check to Imprime. The focus is given back through a queued call because the change of
        // focus is still under way while this event is handled.
        if (event->type() == QEvent::FocusOut && !m_bspo) {
            // A refused unit keeps the focus.
            if (!edt_unidadeExit()) QMetaObject::invokeMethod(edt_unidade, [this] { edt_unidade->setFocus(); }, Qt::QueuedConnection);
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void Tfrm_bspo::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    msk_exercicio->setText(QString::number(TFuncaoGeral::DataSessao().year()));
    // Without a data module the unit starts empty. In the BMPO window the check that follows fills
    // in the responsible person and the CNPJ, or shows why the unit was refused.
    edt_unidade->setText(dmConexao ? dmConexao->CodigoUnidade : QString());
    if (!m_bspo) edt_unidadeExit();
}

void Tfrm_bspo::spbtnUnidClick()
{
    edt_unidade->setFocus();
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p->AdicionaColuna(S("Nome"), S("Nome da UPS"), S("E"), 300);
    const QString codigo =
        p->Pesquisa(S("Unidades"), S("Cod"), S("Nome"), S("Select Cod, nfan as Nome from ups order by nfan"), false);
    // An empty code means that nothing was chosen, and the unit already in the field is kept.
    if (codigo.isEmpty()) return;
    edt_unidade->setText(codigo);
    bt_ok->setFocus();
    if (!m_bspo) edt_unidadeExit();
}

// Checks the unit and, if c is given, fills the header from it. Without tr the reads go straight
// to the connection, as on leaving the field; printing passes its transaction so the unit comes
// from the same snapshot as the lists. A refused unit returns false, with a message if asked for,
// while database failures leave as exceptions.
bool Tfrm_bspo::LeUnidade(DbTransaction* tr, TCabecalhoLivro* c, bool mostraMensagens)
{
    const auto falha = [&](const QString& m) {
        if (mostraMensagens) TFuncaoGeral::Mensagem(m);
        return false;
    };
    const QString cod = edt_unidade->text().trimmed();
    if (cod.isEmpty()) return falha(m_bspo ? S("Campo Unidade Vazio") : S("Campo Unidade Vazio!"));
    DbConnection* conexao = Conexao();
    if (!conexao) throw DbError(S("Conexão com o banco de dados não está aberta."));
    const auto seleciona = [&](const QString& sql, const QVariantList& p) {
        return tr ? tr->select(sql, p) : conexao->select(sql, p);
    };
    const auto ups = seleciona(S("select cpfcnpj, autorizacao, razao, fone, fax, func from ups where cod = ?"),
                               {cod.toLongLong()});
    if (ups.isEmpty()) return falha(S("UPS inválida ou não cadastrada"));
    const QVariantList& u = ups.first();
    // A unit without a responsible employee is refused before anything is written to c or to the
    // window.
    if (u[5].isNull() || u[5].toString().trimmed().isEmpty())
        return falha(m_bspo ? S("UPS sem registro de funcionario responsavel")
                            : S("Código do funcionario responsavel não cadastrado"));
    if (c) {
        c->cnpj = u[0].toString();
        c->licenca = u[1].toString();
        c->razao = u[2].toString();
        c->fone = u[3].toString();
        c->fax = u[4].toString();
        const auto resp = seleciona(S(kSqlResponsavel), {u[5]});
        // A responsible person not found by this query does not stop the print; those three header
        // fields just stay unfilled.
        if (!resp.isEmpty()) {
            c->responsa = resp.first()[0].toString();
            c->crf = resp.first()[1].toString();
            c->regiao = resp.first()[2].toString();
        }
        const auto end = seleciona(S(kSqlEndereco), {});
        // The address comes from the first row of the prefeitura query, not from the unit. With no
        // row, only the separator is left.
        c->endereco = (end.isEmpty() ? QString() : end.first()[0].toString()) + S(" - ")
            + (end.isEmpty() ? QString() : end.first()[1].toString());
    }
    if (edtCNPJ) {
        edtCNPJ->setText(u[0].toString());
        const auto nome = seleciona(S("SELECT NOME FROM FUNCIONARIOS WHERE COD = ?"), {u[5]});
        edtResponsavel->setText(nome.isEmpty() ? QString() : nome.first()[0].toString());
    }
    return true;
}

// May be called only in the BMPO window, since the two fields it clears do not exist in the other.
// They are emptied first so that a refused unit does not keep showing the previous one's data.
bool Tfrm_bspo::edt_unidadeExit()
{
    edtResponsavel->clear();
    edtCNPJ->clear();
    try {
        return LeUnidade(nullptr, nullptr, true);
    } catch (const std::exception& e) {
        // Errors end here because this also runs from the event filter, and Qt does not support
        // exceptions passing through its event handling. The caller just sees a refused unit.
        RegistraErro(windowTitle(), &e);
        TFuncaoGeral::Mensagem(S("Ocorreu um erro, contatar o Suporte Técnico"));
        return false;
    }
}

int Tfrm_bspo::Trimestre() const
{
    if (rd_tri1->isChecked()) return 1;
    if (rd_tri2->isChecked()) return 2;
    if (rd_tri3->isChecked()) return 3;
    if (rd_tri4->isChecked()) return 4;
    return 0;
}

// Gives the first and last day of the chosen period, both inclusive. On false the two dates must
// not be used.
bool Tfrm_bspo::Periodo(QDate& inicio, QDate& fim) const
{
    bool ok = false;
    const int ano = msk_exercicio->text().trimmed().toInt(&ok);
    if (!ok || msk_exercicio->text().trimmed().size() != 4) return false;
    const int t = Trimestre();
    // Quarter t begins in month 3 * t - 2, so quarter 2 starts in month 4. Three months on and one
    // day back give its end: 1 April becomes 1 July and then 30 June, with no table of month
    // lengths.
    inicio = QDate(ano, t ? 3 * t - 2 : 1, 1);
    fim = t ? inicio.addMonths(3).addDays(-1) : QDate(ano, 12, 31);
    // Refuses four digits that form no date, such as 0000, since QDate has no year 0.
    return inicio.isValid();
}

// Marks a single box: trimestre 3 puts the X in the third quarter, and 0 puts it under ANUAL.
QString Tfrm_bspo::LinhaPeriodicidade(int trimestre)
{
    QString l = S("PERIODICIDADE:  TRIMESTRAL:");
    for (int t = 1; t <= 4; ++t) l += S("  %1º  ( %2 )").arg(t).arg(trimestre == t ? S("X") : S(" "));
    return l + S("  -  ANUAL  ( %1 )").arg(trimestre == 0 ? S("X") : S(" "));
}

std::shared_ptr<TReportDocument> Tfrm_bspo::Emite(DbTransaction& tr, TLivroControlado& livro, const QString& sql)
{
    // An empty statement stands for a layout without data rows, as the covers are, and no query is
    // run.
    if (sql.isEmpty()) return livro.QuickRep1.Render();
    RegistraComandoRelatorio(sql, windowTitle());
    DbStatement st(tr, sql, false);
    TDbReportSource linhas(st);
    // The rows are read from the open statement while the layout renders, so the cursor is closed
    // only afterwards. The document returned is previewed after both the layout and the statement
    // are gone.
    auto doc = livro.QuickRep1.Render(linhas);
    st.closeCursor();
    return doc;
}

bool Tfrm_bspo::Constroi(DbTransaction& tr, TCabecalhoLivro& c, const QDate& inicio, const QDate& fim)
{
    // Declared before the layout that points to it, so it is still alive while that layout
    // renders. The same transaction serves the balances and the lists.
    TSaldosControlados saldos(tr, inicio, fim, TFuncaoGeral::DataSessao());
    {
        Tfrm_bmpo bal(c, saldos);
        Documentos.push_back(Emite(tr, bal, S(kSqlBmpo)));
    }
    {
        Tfrm_bmpo2 aq(c);
        Documentos.push_back(Emite(tr, aq, S(kSqlBmpoAquisicoes)
                                                + TFuncaoGeral::FiltroPeriodo(S("e.data"), c.datai, c.dataf)
                                                + S(" ORDER BY c.dcb")));
    }
    // The cover is appended last, and the previews open in the order of Documentos.
    Tfrm_bmpo3 capa(c);
    Documentos.push_back(Emite(tr, capa, QString()));
    return true;
}

bool Tfrm_bspo2::Constroi(DbTransaction& tr, TCabecalhoLivro& c, const QDate& inicio, const QDate& fim)
{
    TSaldosControlados saldos(tr, inicio, fim, TFuncaoGeral::DataSessao());
    // The filter is built from the text dates in c, which Imprime formats from the same inicio and
    // fim that the balances receive; both must describe one period for lists and balances to
    // agree.
    const QString periodoE = TFuncaoGeral::FiltroPeriodo(S("e.data"), c.datai, c.dataf);
    {
        Tfrm_rel_bspo bal(c, saldos);
        Documentos.push_back(Emite(tr, bal, S(kSqlBspo)));
    }
    {
        Tfrm_rel_bspo2 aq(c);
        Documentos.push_back(Emite(tr, aq, S(kSqlBspoAquisicoes) + periodoE + S(" ORDER BY c.dcb")));
    }
    {
        // Every line of the legal book is kept: two equal dispensing lines
        // are two sales.
        Tfrm_rel_bspo3 vendas(c);
        Documentos.push_back(Emite(tr, vendas,
                                   S(kSqlBspoVendas1) + TFuncaoGeral::FiltroPeriodo(S("d.data"), c.datai, c.dataf)
                                       + S(" UNION ALL ") + S(kSqlBspoVendas2)
                                       + TFuncaoGeral::FiltroPeriodo(S("s.data"), c.datai, c.dataf)));
    }
    // The sheets the three lists printed.
    c.folhas = 0;
    for (const auto& d : Documentos) c.folhas += d->pageCount();
    Tfrm_rel_bspo4 capa(c);
    Documentos.push_back(Emite(tr, capa, QString()));
    return true;
}

// Returns false when the year or unit is refused, after telling the user, and true once the
// previews have been closed. Database errors are left to bt_okClick.
bool Tfrm_bspo::Imprime()
{
    // Drops the documents of an earlier run; otherwise they would be previewed again and counted
    // in the BSPO's sheets.
    Documentos.clear();
    if (msk_exercicio->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(m_bspo ? S("Campo Exercício Vazio") : S("Campo Exercício Vazio!"));
        return false;
    }
    QDate inicio, fim;
    if (!Periodo(inicio, fim)) {
        TFuncaoGeral::Mensagem(S("Exercício inválido!"));
        return false;
    }
    DbConnection* conexao = Conexao();
    if (!conexao) throw DbError(S("Conexão com o banco de dados não está aberta."));
    // Every layout of the book, the unit row included, sees one database.
    auto tr = conexao->startTransaction(DbTxOptions::snapshotReading());
    TCabecalhoLivro c;
    if (!LeUnidade(tr.get(), &c, true)) return false;
    const int t = Trimestre();
    c.exercicio = msk_exercicio->text().trimmed();
    c.anual = t == 0;
    c.trimestre = t;
    c.periodo = LinhaPeriodicidade(t);
    c.datai = TFuncaoGeral::FormataData(inicio);
    c.dataf = TFuncaoGeral::FormataData(fim);
    c.data = TFuncaoGeral::FormataData(TFuncaoGeral::DataSessao());
    if (!Constroi(*tr, c, inicio, fim)) return false;
    // The transaction ends before the previews, so it is not held open for as long as the user
    // reads them. The documents are already rendered and need no further query.
    tr->commit();
    for (const auto& d : Documentos) TReportOutput::PreviewModal(d, QApplication::activeWindow());
    return true;
}

void Tfrm_bspo::bt_okClick()
{
    bt_ok->setEnabled(false);
    // Enables the button again on every way out of the slot, whether Imprime succeeds, refuses or
    // throws. The button is disabled meanwhile so that a second click cannot start another print
    // during this one.
    struct Reabilita {
        QPushButton* b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{bt_ok};
    try {
        Imprime();
    } catch (const EAbort&) {
        // the message was shown where the print stopped
    } catch (const std::exception& e) {
        RegistraErro(windowTitle(), &e);
        // A DbError carries its own message text; for other exceptions the bytes of what() are
        // decoded as UTF-8.
        const auto* db = dynamic_cast<const DbError*>(&e);
        // Showing the error may itself end in an EAbort, which is swallowed here so that it does
        // not escape from the slot.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), db ? db->message() : QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}

void Tfrm_bspo::bt_fecharClick()
{
    fechaJanela();
}
