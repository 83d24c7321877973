/*
 * Builds the SQL for a report on families from a window of filters, breaks and orders, and prints
 * it through one of several report forms. bt_okClick picks one of three paths: summary, plain list
 * or list with breaks. The last two share colunas, kFromFamilia and MontaFiltro, while the summary
 * has its own query and ignores the filters. Address, housing and territory data come from the
 * family's current household through dom, so they are expressions inside the query and not joins
 * of the outer from. Column aliases and combo row numbers tie the queries, the sort order and the
 * report groups together.
 */
#include "U_relatorio_familia.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UTerritorio.h"
#include "U_rel_familia.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_relatorio_familia);

namespace {

// Gives the SQL expression for one value of the family's current household. The column and the
// joins may use the alias dma for the household, and the outer query must call the family table
// fam, since fam.cod is written into the text.
QString dom(const QString& coluna, const QString& juncoes = QString())
{
    return Territorio::DomicilioAtual(QStringLiteral("fam.cod"), coluna, juncoes);
}

// Join fragments for dom, each starting from the household alias dma. They are left joins, so a
// household without a micro-area or housing record yields null instead of failing to match.
const QString kMicro = QStringLiteral("left join microarea m on m.cod = dma.cod_microarea");
const QString kArea2 = QStringLiteral("left join area2 a2 on a2.codmicro = dma.cod_microarea");
// Built from kArea2, so it must stay below it: constants at file scope are initialised in the
// order they are written. Use kArea2 when the area code is enough and kArea when a column of area
// itself is needed.
const QString kArea = kArea2 + QStringLiteral(" left join area a on a.cod = a2.codarea");
const QString kCond = QStringLiteral("left join domicilio_cond_moradia cm on cm.cod_domicilio = dma.cod");

// Expression of each filter (the current household's value), in order.
QString expressaoAgente() { return dom(QStringLiteral("m.agente"), kMicro); }

} // namespace

Tfrm_relatorio_familia::Tfrm_relatorio_familia(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_familia"));
    setWindowTitle(QStringLiteral("Relatório de Famílias"));
    auto* selecao = new QGroupBox(QStringLiteral("  Seleção  "), this);
    auto* g = new QGridLayout(selecao);
    const auto filtro = [&](int linha, RelCadastro::TFiltroLista& f, const char* ck, const QString& legenda, const char* edt,
                            const char* bt, const QString& titulo, const QString& sql, const QString& tituloNome) {
        f.titulo = titulo;
        f.sql = sql;
        f.tituloNome = tituloNome;
        RelCadastro::CriaFiltro(selecao, g, linha, f, ck, legenda, edt, bt);
    };
    filtro(0, familia, "ck_familia", QStringLiteral("Família:"), "edt_familia", "spbtnPesqFam", QStringLiteral("Família"),
           QStringLiteral("Select Cod, descricao as Nome from familia order by descricao"), QStringLiteral("Nome da Família"));
    filtro(1, rua, "ck_rua", QStringLiteral("Logradouro:"), "edt_rua", "spbtnPesqRua", QStringLiteral("Logradouro"),
           QStringLiteral("Select codi_ruas as Cod, nome_ruas as Nome from ruas order by nome_ruas"),
           QStringLiteral("Nome do Logradouro"));
    filtro(2, bairro, "ck_bairro", QStringLiteral("Bairro:"), "edt_bairro", "spbtnPesqBairro", QStringLiteral("Bairro"),
           QStringLiteral("Select codi_bairros as Cod, nome_bairros as Nome from bairros order by nome_bairros"),
           QStringLiteral("Nome do Bairro"));
    filtro(3, area, "ck_area", QStringLiteral("Área:"), "edt_area", "spbtnPesqArea", QStringLiteral("Área"),
           QStringLiteral("Select Cod, descricao as Nome from area order by descricao"), QStringLiteral("Nome da Área"));
    filtro(4, microarea, "ck_microarea", QStringLiteral("Microárea:"), "edt_microarea", "spbtnPesqMicro",
           QStringLiteral("Microarea"), QStringLiteral("Select Cod, descricao as Nome from microarea order by descricao"),
           QStringLiteral("Nome do Microarea"));
    filtro(5, segmento, "ck_segmento", QStringLiteral("Segmento:"), "edt_segmento", "spbtnPesqSegm", QStringLiteral("Segmento"),
           QStringLiteral("Select n.cod, n.nome from tab_nome n inner join tab_tipo t on t.cod = n.tab_tipo_cod "
                          "where n.ativo = 'S' and Upper(t.nome) = 'SEGMENTO' order by n.nome"),
           QStringLiteral("Nome do Segmento"));
    filtro(6, agente, "ck_agente", QStringLiteral("Agente:"), "edt_agente", "spbtnPesqAgente", QStringLiteral("Agente"),
           QStringLiteral("Select distinct f.cod, f.nome from funcionarios f inner join funcesp e on e.codfunc = f.cod "
                          " inner join cbo c on c.codigo = e.cbo  where c.Agente = 'S' and f.ativo = 'S' order by f.nome"),
           QStringLiteral("Nome do Agente"));
    agente.botao->setToolTip(QStringLiteral("Campo AGENTE do CBO deve estar marcado."));
    filtro(7, paciente, "chkPaciente", QStringLiteral("Paciente:"), "edtPaciente", "btnPesqPaciente", QStringLiteral("Pacientes"),
           QStringLiteral("select pa.CODI_PACIENTES, pa.NOME_PACIENTES from pacientes pa where pa.ATIVO = 'S' "
                          "order by pa.NOME_PACIENTES"),
           QStringLiteral("Nome do Paciente"));
    // This lookup query keeps the table's own column names instead of Cod and Nome, so the struct
    // has to be told which columns hold the code and the name.
    paciente.campoCodigo = QStringLiteral("CODI_PACIENTES");
    paciente.campoNome = QStringLiteral("NOME_PACIENTES");
    paciente.larguraNome = 270;

    auto* opcoes = new QGroupBox(QStringLiteral(" Opções "), this);
    chkAvancaPagina = botao<QCheckBox>(opcoes, "chkAvancaPagina", QStringLiteral("Avançar Página na Quebra"));
    chkSimplificado = botao<QCheckBox>(opcoes, "chkSimplificado", QStringLiteral("Simplificado"));
    chkSintetico = botao<QCheckBox>(opcoes, "chkSintetico", QStringLiteral("Sintético"));
    auto* vo = new QVBoxLayout(opcoes);
    for (QWidget* w : std::initializer_list<QWidget*>{chkAvancaPagina, chkSimplificado, chkSintetico}) vo->addWidget(w);
    rgQuebra = componente<QComboBox>(this, "rgQuebra");
    // The row number is the break number used throughout: it indexes ColunaQuebra and the captions
    // in ImprimeComQuebra, and is matched with the qb constants. A new row or a changed order must
    // be carried into all of them.
    rgQuebra->addItems({QStringLiteral("Sem Quebra"), QStringLiteral("Logradouro"), QStringLiteral("Bairro"), QStringLiteral("Area"),
                        QStringLiteral("MicroArea"), QStringLiteral("Segmento"), QStringLiteral("Religião"),
                        QStringLiteral("Agente")});
    rgOrdem = componente<QComboBox>(this, "rgOrdem");
    // The row number indexes ColunaOrdem, so row 2, "Nro.SIAB", sorts by fam.SIAB.
    rgOrdem->addItems({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Nro.SIAB"), QStringLiteral("Agente")});
    rgOrdem->setCurrentIndex(orDescricao);
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));

    auto* escolhas = new QGridLayout;
    escolhas->addWidget(rotulo(QStringLiteral(" Quebra "), rgQuebra, this), 0, 0);
    escolhas->addWidget(rgQuebra, 0, 1);
    escolhas->addWidget(rotulo(QStringLiteral(" Ordem "), rgOrdem, this), 1, 0);
    escolhas->addWidget(rgOrdem, 1, 1);
    auto* meio = new QHBoxLayout;
    meio->addWidget(opcoes);
    meio->addLayout(escolhas);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addLayout(meio);
    principal->addLayout(linhaDeBotoes({bt_ok, bt_fechar}));
    connect(bt_ok, &QPushButton::clicked, this, &Tfrm_relatorio_familia::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// True when the text holds at least one digit 0 to 9. An empty text or a lone comma gives false;
// "-1" gives true, although ListaCodigosValidos then drops it.
bool Tfrm_relatorio_familia::ListaTemCodigo(const QString& lista)
{
    static const QRegularExpression digito(QStringLiteral("[0-9]"));
    return lista.contains(digito);
}

// Rebuilds the list from parsed numbers, so that only digits, minus signs and commas reach the
// SQL. "12, abc, 007, -1" becomes "12,7": abc does not parse, 007 loses its zeros and -1 is left
// out. Values too large for 64 bits are dropped too, and duplicates are kept. The result may be
// empty.
QString Tfrm_relatorio_familia::ListaCodigosValidos(const QString& lista)
{
    QStringList validos;
    for (const QString& item : lista.split(QLatin1Char(','))) {
        bool ok = false;
        const qint64 n = item.trimmed().toLongLong(&ok);
        if (ok && n != -1) validos << QString::number(n);
    }
    return validos.join(QLatin1Char(','));
}

// Joins the conditions of all the filters into text that is placed after "where 0 = 0", which lets
// each condition start with AND whether or not another precedes it. Household filters test the
// expression from dom, so they match the current household and not former ones.
QString Tfrm_relatorio_familia::MontaFiltro()
{
    QString filtro;
    filtro += RelCadastro::Condicao(familia, QStringLiteral("fam.cod"));
    filtro += RelCadastro::Condicao(rua, dom(QStringLiteral("dma.cod_rua")));
    filtro += RelCadastro::Condicao(bairro, dom(QStringLiteral("dma.cod_bairro")));
    // The area code is already in area2, while the segment filter below needs a column of area and
    // therefore the longer kArea.
    filtro += RelCadastro::Condicao(area, dom(QStringLiteral("a2.codarea"), kArea2));
    filtro += RelCadastro::Condicao(microarea, dom(QStringLiteral("dma.cod_microarea")));
    filtro += RelCadastro::Condicao(segmento, dom(QStringLiteral("a.segmento"), kArea));
    filtro += RelCadastro::Condicao(agente, expressaoAgente());
    if (paciente.check->isChecked() && ListaTemCodigo(paciente.edit->text())) {
        const QString codigos = ListaCodigosValidos(paciente.edit->text());
        // A text such as "-1" passes the digit test but leaves no codes, and "in ()" would be
        // invalid SQL. In that case the patient filter adds nothing.
        if (!codigos.isEmpty())
            filtro += QStringLiteral("AND (fam.cod in (select\ndistinct f2.codfamilia\nfrom\nfamilia2 f2\nwhere\nf2.codpessoa in (")
                + codigos + QStringLiteral(") )\n)");
    }
    return filtro;
}

// Builds the select list shared by the plain and the broken-down reports, without a from clause.
// It uses the alias tn2 for the religion, so it works only together with kFromFamilia. The break
// number decides whether NomeAgente and CODQUEBRA are added.
QString Tfrm_relatorio_familia::colunas(int quebra) const
{
    QString c = QStringLiteral("select fam.cod, fam.descricao, tn2.nome as religiao, ")
        + dom(QStringLiteral("tn1.nome"), kArea + QStringLiteral(" left join tab_tipo tt1 on upper(tt1.nome) = 'SEGMENTO' "
                                                                "left join tab_nome tn1 on tn1.tab_tipo_cod = tt1.cod and "
                                                                "tn1.cod = a.segmento"))
        + QStringLiteral(" as segmento");
    // One row for each household column: the expression, the joins it needs and its alias. A null
    // join means either that dma holds the column itself or that the loop below supplies the join
    // from the alias prefix. ColunaQuebra names some of these aliases, so renaming one here breaks
    // the sort and the group there.
    const struct {
        const char* expr;
        const QString* juncao;
        const char* alias;
    } cols[] = {
        {"dma.cod_rua", nullptr, "cod_rua"},
        {"r.nome_ruas", nullptr, "nome_ruas"},
        {"dma.numero", nullptr, "numero"},
        {"b.nome_bairros", nullptr, "nome_bairros"},
        {"c.nome_cidades", nullptr, "nome_cidades"},
        {"u.sigl_uefe", nullptr, "sigl_uefe"},
        {"cm.cod_situacao_moradia_terra", &kCond, "casa"},
        {"cm.cod_mat_parede_ext", &kCond, "construcao"},
        {"cm.num_comodos", &kCond, "pecas"},
        {"cm.cod_tp_abastec_agua", &kCond, "agua"},
        {"cm.possui_energia_eletrica", &kCond, "luz"},
        {"cm.cod_tp_escoam_sanit", &kCond, "esgoto"},
        {"cm.cod_dest_lixo", &kCond, "lixo"},
        {"dma.tamanho_terreno", nullptr, "tamanho"},
        {"dma.valor_aluguel", nullptr, "aluguel"},
        {"m.descricao", &kMicro, "micro"},
        {"a.descricao", &kArea, "area"},
    };
    for (const auto& col : cols) {
        // The prefix test includes the dot, so "c." finds c.nome_cidades but not cm.num_comodos,
        // which keeps its kCond. For example, r.nome_ruas gets the join to ruas and is added as
        // nome_ruas, while dma.numero goes through with no join.
        QString juncao = col.juncao ? *col.juncao : QString();
        const QString e = QString::fromLatin1(col.expr);
        if (e.startsWith(QLatin1String("r."))) juncao = QStringLiteral("left join ruas r on r.codi_ruas = dma.cod_rua");
        if (e.startsWith(QLatin1String("b."))) juncao = QStringLiteral("left join bairros b on b.codi_bairros = dma.cod_bairro");
        if (e.startsWith(QLatin1String("c.")))
            juncao = QStringLiteral("left join cidades c on c.codi_cidades = dma.cod_municipio");
        if (e.startsWith(QLatin1String("u."))) juncao = QStringLiteral("left join uefe u on u.codi_uefe = dma.cod_uf");
        c += QStringLiteral(",\n") + dom(e, juncao) + QStringLiteral(" as ") + QLatin1String(col.alias);
    }
    // The agent is not stored with the family: the path runs from the household to its micro-area,
    // and from there to the employee named in m.agente.
    const QString juncaoAgente = kMicro + QStringLiteral(" left join funcionarios fa on fa.cod = m.agente");
    const QString nomeAg = dom(QStringLiteral("fa.nome"), juncaoAgente);
    c += QStringLiteral(",\n") + nomeAg + QStringLiteral(" as agente");
    // The agent's name goes in a second time under the alias that ColunaQuebra gives for this
    // break, so the group column stays apart from the ordinary agente column.
    if (quebra == qbAgente) c += QStringLiteral(",\n") + nomeAg + QStringLiteral(" as NomeAgente");
    // The break's code (null where its name is): two streets (areas,
    // agents...) of one name are two groups.
    QString codigo;
    // The code is read from the joined table and not from dma, so that it is null whenever the
    // name is. If a household has street 57 and ruas has no such row, both are null and the family
    // falls in with those without a street; dma.cod_rua would open a nameless group for 57.
    switch (quebra) {
    case qbLogradouro: codigo = dom(QStringLiteral("r.codi_ruas"), QStringLiteral("left join ruas r on r.codi_ruas = dma.cod_rua")); break;
    case qbBairro:
        codigo = dom(QStringLiteral("b.codi_bairros"), QStringLiteral("left join bairros b on b.codi_bairros = dma.cod_bairro"));
        break;
    case qbArea: codigo = dom(QStringLiteral("a.cod"), kArea); break;
    case qbMicroArea: codigo = dom(QStringLiteral("m.cod"), kMicro); break;
    case qbSegmento:
        codigo = dom(QStringLiteral("tn1.cod"), kArea + QStringLiteral(" left join tab_tipo tt1 on upper(tt1.nome) = 'SEGMENTO' "
                                                                    "left join tab_nome tn1 on tn1.tab_tipo_cod = tt1.cod and "
                                                                    "tn1.cod = a.segmento"));
        break;
    // Religion belongs to the family and not to the household, so it comes straight from the outer
    // join.
    case qbReligiao: codigo = QStringLiteral("tn2.cod"); break;
    case qbAgente: codigo = dom(QStringLiteral("fa.cod"), juncaoAgente); break;
    default: break;
    }
    // Without a break there is no CODQUEBRA column, so a query for qbSem must not sort by it.
    if (!codigo.isEmpty()) c += QStringLiteral(",\n") + codigo + QStringLiteral(" as CODQUEBRA");
    c += QStringLiteral(",fam.veiculo,fam.obs,fam.SIAB\n");
    return c;
}

// Maps a break number to the alias that colunas gives the break's name, for both the sort and the
// report group. Row 4 gives "Micro", which matches the alias micro because unquoted SQL names
// ignore case. Row 0 and numbers outside 0 to 7 give an empty string.
QString Tfrm_relatorio_familia::ColunaQuebra(int quebra)
{
    static const char* colunas[] = {"", "nome_ruas", "nome_bairros", "area", "Micro", "Segmento", "Religiao", "NomeAgente"};
    return quebra >= 0 && quebra < 8 ? QString::fromLatin1(colunas[quebra]) : QString();
}

// Clamps the row number to 0 to 3, so an unselected combo (-1) sorts by fam.cod. "Agente" is a
// select alias and not a table column, so each query that uses this order must define it.
QString Tfrm_relatorio_familia::ColunaOrdem(int ordem)
{
    static const char* colunas[] = {"fam.cod", "fam.Descricao", "fam.SIAB", "Agente"};
    return QString::fromLatin1(colunas[qBound(0, ordem, 3)]);
}

// The left joins keep families that have no religion recorded. The first join is on the type name
// alone, so it counts on a single RELIGIAO row in tab_tipo; a second one would repeat every
// family.
static const QString kFromFamilia = QStringLiteral(
    "from \n  familia fam \n left join tab_tipo tt2 on Upper(tt2.nome) = 'RELIGIAO'\n"
    " left join tab_nome tn2 on (tn2.tab_tipo_cod = tt2.cod and tn2.cod = fam.religiao)\n");

QString Tfrm_relatorio_familia::SqlSemQuebra()
{
    return colunas(qbSem) + kFromFamilia + QStringLiteral("where \n  0 = 0 \n") + MontaFiltro() + QStringLiteral(" ORDER BY ")
        + ColunaOrdem(rgOrdem->currentIndex());
}

// Needs a break from 1 to 7, since row 0 has neither a column name nor a CODQUEBRA. For a break by
// street ordered by description the end reads "ORDER BY nome_ruas, CODQUEBRA, fam.Descricao": the
// code between the two keeps streets of the same name from mixing their families.
QString Tfrm_relatorio_familia::SqlComQuebra()
{
    const int quebra = rgQuebra->currentIndex();
    return colunas(quebra) + kFromFamilia + QStringLiteral(" Where 0 = 0\n") + MontaFiltro() + QStringLiteral(" ORDER BY ")
        + ColunaQuebra(quebra) + QStringLiteral(", CODQUEBRA, ") + ColunaOrdem(rgOrdem->currentIndex());
}

// Every family, whatever the filters say, with its member count.
QString Tfrm_relatorio_familia::SqlSintetico()
{
    // The member count is a subselect, so a family without members stays in the list with 0. The
    // aliases fam and Agente are kept the same as in the other queries because ColunaOrdem refers
    // to them.
    return QStringLiteral("Select   fam.cod   ,fam.descricao   ,fam.siab   ,"
                          "(select count(f2.codpessoa) from familia2 f2 where f2.codfamilia = fam.cod) as pessoa, ")
        + dom(QStringLiteral("m.descricao"), kMicro) + QStringLiteral(" as micro, ")
        + dom(QStringLiteral("fa.nome"), kMicro + QStringLiteral(" left join funcionarios fa on fa.cod = m.agente"))
        + QStringLiteral(" as Agente from Familia fam order by ") + ColunaOrdem(rgOrdem->currentIndex());
}

void Tfrm_relatorio_familia::imprime(TfrmCustomRel& rel, const QString& sql)
{
    TFuncaoConfig::EmiteRelatorio(sql, windowTitle(), rel);
}

// The simplified and the full form run on the same query and differ only in the report class. The
// unique_ptr deletes the form when the method ends, and a Qt child leaves its parent's list when
// destroyed, so this window does not delete it again.
void Tfrm_relatorio_familia::ImprimeSemQuebra()
{
    const QString sql = SqlSemQuebra();
    std::unique_ptr<Tfrm_rel_familia_base> rel;
    if (chkSimplificado->isChecked())
        rel = std::make_unique<Tfrm_rel_familia2>(this);
    else
        rel = std::make_unique<Tfrm_rel_familia>(this);
    rel->AvancaPagina(chkAvancaPagina->isChecked());
    imprime(*rel, sql);
}

// Expects a row other than "Sem Quebra", which bt_okClick guarantees; entry 0 of the captions only
// keeps the indexes in step.
void Tfrm_relatorio_familia::ImprimeComQuebra()
{
    static const char* legendas[] = {"", "Logradouro:", "Bairro:", "Área:", "Microárea:", "Segmento:", "Religião:", "Agente:"};
    const int quebra = rgQuebra->currentIndex();
    const QString sql = SqlComQuebra();
    std::unique_ptr<Tfrm_rel_familia_base> rel;
    if (chkSimplificado->isChecked())
        rel = std::make_unique<Tfrm_rel_familia_group2>(this);
    else
        rel = std::make_unique<Tfrm_rel_familia_group>(this);
    // The report receives the alias of the name, the caption and the alias of the code. Row 4
    // gives "Micro", "Microárea:" and "CODQUEBRA". The group column and the sort in SqlComQuebra
    // both come from ColunaQuebra, so they cannot drift apart.
    rel->DefineQuebra(ColunaQuebra(quebra), QString::fromUtf8(legendas[quebra]), QStringLiteral("CODQUEBRA"));
    rel->AvancaPagina(chkAvancaPagina->isChecked());
    imprime(*rel, sql);
}

// Uses only the order from the window; the break, page and simplified options have no effect here.
void Tfrm_relatorio_familia::ImprimeSintetico()
{
    TfrmRel_FamiliaSintetico rel(this);
    imprime(rel, SqlSintetico());
}

// The summary is tested first and so wins over any chosen break. Building the SQL happens inside
// the try as well, so a failure there is reported in the same way as one while printing.
void Tfrm_relatorio_familia::bt_okClick()
{
    try {
        if (chkSintetico->isChecked())
            ImprimeSintetico();
        else if (rgQuebra->currentIndex() == qbSem)
            ImprimeSemQuebra();
        else
            ImprimeComQuebra();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // TrataErro may itself end in EAbort, and the handler above does not cover code running in
        // this one.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}
