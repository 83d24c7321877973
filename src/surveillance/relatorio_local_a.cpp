/*
 * Prints the register of water places, flat or grouped by street, neighbourhood, municipality,
 * kind or treatment, and on request with the families of each place. One break number indexes
 * three parallel lists that supply the choice shown, the name printed and the column sorted by.
 * MontaSQL selects that column as NomeQuebra, on which the layout groups, and Imprime chooses
 * between the layouts with and without families. The families are not part of the main statement:
 * a second query fetches them for each place while the report runs.
 */
#include "relatorio_local_a.h"

#include "ClassRegistry.h"
#include "ULayout.h"

#include <QCheckBox>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_relatorio_local_a);

namespace {
// This list and the two below must keep the same length and order. Index 2, for example, is Bairro
// in the first two and b.nome_bairros in the third.
const QStringList kQuebras{QStringLiteral("Sem Quebra"), QStringLiteral("Logradouro"), QStringLiteral("Bairro"),
                           QStringLiteral("Município"),  QStringLiteral("Tipo Local"), QStringLiteral("Tratamento")};
// The names printed with a break, in the order of the choices.
const QStringList kNomesQuebra{QString(), QStringLiteral("Logradouro"), QStringLiteral("Bairro"), QStringLiteral("Municipio"),
                               QStringLiteral("Tipo Local"), QStringLiteral("Tratamento")};
// The aliases r, b, c, n1 and n2 are those of the joins in MontaSQL. The empty first entry stands
// for no break.
const QStringList kColunasQuebra{QString(), QStringLiteral("r.nome_ruas"), QStringLiteral("b.nome_bairros"),
                                 QStringLiteral("c.nome_cidades"), QStringLiteral("n1.nome"), QStringLiteral("n2.nome")};
} // namespace

// Without a break the whole list is one group, so that "Avançar Página"
// only starts it on a new page.
Tfrm_rel_local_group::Tfrm_rel_local_group(QWidget* parent, const QString& legendaQuebra, bool familias)
    : TfrmRelAgua(parent, familias ? QStringLiteral("frm_rel_local_group_1_f") : QStringLiteral("frm_rel_local_group"),
                  familias ? QStringLiteral("Cadastro de Locais por Família") : QStringLiteral("Cadastro de Locais dos Mananciais"),
                  legendaQuebra.isEmpty() ? QString() : QStringLiteral("NOMEQUEBRA"), legendaQuebra + QStringLiteral(".:"))
{
    // Campo names refer to columns of the SELECT in MontaSQL; TIPOPOCO and TRATAMENTO are aliases
    // there for the names found through n1 and n2.
    Campo(0, 1, 16, 20, QStringLiteral("Código:"), QStringLiteral("COD"));
    Campo(40, 1, 22, 128, QStringLiteral("Descrição:"), QStringLiteral("NOME"));
    Campo(0, 6, 24, 100, QStringLiteral("Logradouro:"), QStringLiteral("NOME_RUAS"));
    Campo(130, 6, 18, 42, QStringLiteral("Numero:"), QStringLiteral("NUMERO"));
    Campo(0, 11, 16, 76, QStringLiteral("Bairro:"), QStringLiteral("NOME_BAIRROS"));
    Campo(98, 11, 22, 70, QStringLiteral("Municipio:"), QStringLiteral("NOME_CIDADES"));
    Campo(0, 16, 22, 70, QStringLiteral("Tipo Local:"), QStringLiteral("TIPOPOCO"));
    Campo(98, 16, 24, 68, QStringLiteral("Tratamento:"), QStringLiteral("TRATAMENTO"));
    DetailBand1->AddLabel(0, 21, 60, 4.5, QStringLiteral("  Longitude  ")).bold();
    DetailBand1->AddLabel(98, 21, 60, 4.5, QStringLiteral("  Latitude  ")).bold();
    // Longitude takes the left half with the LO columns and latitude the right half with the LA
    // columns, three parts each.
    Campo(0, 26, 12, 16, QStringLiteral("Grau:"), QStringLiteral("GRAULO"));
    Campo(30, 26, 12, 16, QStringLiteral("Min.:"), QStringLiteral("MINLO"));
    Campo(60, 26, 12, 20, QStringLiteral("Seg.:"), QStringLiteral("SEGLO"));
    Campo(98, 26, 12, 16, QStringLiteral("Grau:"), QStringLiteral("GRAULA"));
    Campo(128, 26, 12, 16, QStringLiteral("Min.:"), QStringLiteral("MINLA"));
    Campo(158, 26, 12, 20, QStringLiteral("Seg.:"), QStringLiteral("SEGLA"));
    Campo(0, 31, 26, 164, QStringLiteral("Observação::"), QStringLiteral("OBS"));
    DetailBand1->Height = 37;
    // The headings of the family list start at 37, just where the normal band ends, so the band
    // grows to 43 to hold them.
    if (familias) {
        DetailBand1->AddLabel(10, 37, 20, 4.5, QStringLiteral("Código")).bold();
        DetailBand1->AddLabel(75, 37, 60, 4.5, QStringLiteral("Famílias")).bold();
        DetailBand1->Height = 43;
        // The question mark takes the code of the place being printed. The family code is cast to
        // text, so both columns reach the sub-list as strings.
        m_familias = std::make_unique<RelCadastro::TSubLista>(
            QStringLiteral("select cast(f.cod as varchar(20)) as cod, f.descricao from familia f, famxpoc fp "
                           "where fp.familia = f.cod and fp.poco = ?"),
            QStringLiteral("Não possue famílias"));
        // Called with the row of a place, the function looks up its families by COD. It captures
        // this, so the layout and m_familias must live until the report has run.
        TReportSection& fam =
            qrpPrincipal.Data().AddSubDetail([this](const TReportRow& poco) { return m_familias->Linhas(poco.value(QStringLiteral("COD"))); });
        fam.Detail(5).AddField(10, 0.5, 62, 4.5, QStringLiteral("COD"));
        fam.Detail().AddField(75, 0.5, 110, 4.5, QStringLiteral("DESCRICAO"));
        fam.Footer(2);
    }
    // grupo is still null when the base class was given no grouping column, that is, when
    // legendaQuebra is empty.
    if (!grupo) {
        // One group over the whole list.
        grupo = &qrpPrincipal.AddGroup(TReportCalc([](const TReportRow&) { return QVariant(1); }));
        // The group value is the constant 1, so it never changes and no second group begins. The
        // header has height 0 because there is no name to print.
        grupo->Header(0);
        SummaryBand1->Visible = false;
    }
    // By this point grupo exists in either case, made by the base class or just above.
    Total(QStringLiteral("Total de Locais:"));
}

Tfrm_relatorio_local_a::Tfrm_relatorio_local_a(QWidget* parent)
    : TfrmRelAguaBase(parent, QStringLiteral("frm_relatorio_local_a"), QStringLiteral("Relatórios de Locais"), false, kQuebras,
                      {QStringLiteral("Código"), QStringLiteral("Descrição")})
{
    local.titulo = QStringLiteral("Local");
    local.sql = QStringLiteral("Select Cod, Nome from poco order by Nome");
    local.tituloNome = QStringLiteral("Nome do Local");
    local.larguraNome = 280;
    AdicionaFiltro(local, "chkLocal", QStringLiteral("Local:"), "edtLocal", "spbtnPesqLocal");
    // Street, neighbourhood and municipality get no title or query of their own here;
    // FiltroEndereco sets them up from a name such as frmLogradouro once the filter has been
    // added.
    AdicionaFiltro(logradouro, "chkLogradouro", QStringLiteral("Logradouro:"), "edtLogradouro", "spbtnPesqLogradouro");
    FiltroEndereco(logradouro, QStringLiteral("frmLogradouro"), "spbtnPesqRua");
    AdicionaFiltro(bairro, "chkBairro", QStringLiteral("Bairro:"), "edtBairro", "spbtnPesqBairro");
    FiltroEndereco(bairro, QStringLiteral("frmBairro"), "spbtnPesqBairro");
    AdicionaFiltro(municipio, "chkMunicipio", QStringLiteral("Município:"), "edtMunicipio", "spbtnPesqMunicipio");
    FiltroEndereco(municipio, QStringLiteral("frmMunicipio"), "spbtnPesqCidade");
    // Builds the pick list for one kind of entry in tab_nome. The argument is compared with
    // Upper(t.nome), so it must be in capitals, and it goes into the statement unescaped, so it
    // must remain a fixed literal as in the two calls below.
    const auto tabNome = [](const char* tipo) {
        return QStringLiteral("Select n.cod, n.nome from tab_nome n inner join tab_tipo t on t.cod = n.tab_tipo_cod "
                              "where n.ativo = 'S' and Upper(t.nome) = '")
            + QLatin1String(tipo) + QStringLiteral("' order by n.nome");
    };
    tipo.titulo = QStringLiteral("Tipo de Local");
    // Only active entries are offered for choice. The report itself does not test ativo, so a
    // place whose kind is no longer active still prints its name.
    tipo.sql = tabNome("TIPO_POCO");
    tipo.tituloNome = QStringLiteral("Tipo de Local");
    tipo.larguraNome = 280;
    AdicionaFiltro(tipo, "chkTipo", QStringLiteral("Tipo Local:"), "edtTipo", "spbtnPesqTipo");
    tratamento.titulo = QStringLiteral("Tratamento");
    tratamento.sql = tabNome("TRATAMENTO");
    tratamento.tituloNome = QStringLiteral("Nome do Tratamento");
    tratamento.larguraNome = 280;
    AdicionaFiltro(tratamento, "chkTratamento", QStringLiteral("Tratamento:"), "edtTratamento", "spbtnPesqTratamento");
    chkListarFamilia = botao<QCheckBox>(this, "chkListarFamilia", QStringLiteral("Listar Família"));
    // The layout opcoes comes from the base class, whose constructor has already run.
    opcoes->addWidget(chkListarFamilia);
}

// Places lacking a street, neighbourhood, municipality, kind or treatment
// are listed too.
QString Tfrm_relatorio_local_a::MontaSQL()
{
    // value() returns an empty string for an index outside the list, so a break number of -1 is
    // treated as no break instead of failing.
    const QString quebra = kColunasQuebra.value(Quebra());
    QString sql = QStringLiteral("SELECT ");
    // The alias matches the NOMEQUEBRA that the layout groups by. It is left out without a break,
    // when the layout is given no grouping column either.
    if (!quebra.isEmpty()) sql += quebra + QStringLiteral(" as NomeQuebra, ");
    // tab_nome holds entries of several kinds, so t1 and t2 first find the kind by name, and n1
    // and n2 must match both kind and code. This relies on one tab_tipo row per name: a second
    // TIPO_POCO row would list every place twice.
    sql += QStringLiteral(" p.cod, p.nome, p.numero, p.graulo, p.graula, "
                          " p.minlo, p.minla, p.seglo, p.segla, p.obs, r.nome_ruas, b.nome_bairros, "
                          " c.nome_cidades, n1.nome as tipopoco, n2.nome as tratamento  FROM poco p"
                          " left join ruas r on r.codi_ruas = p.rua"
                          " left join bairros b on b.codi_bairros = p.bairro"
                          " left join cidades c on c.codi_cidades = p.cidade"
                          " left join tab_tipo t1 on Upper(t1.nome) = 'TIPO_POCO'"
                          " left join tab_nome n1 on n1.tab_tipo_cod = t1.cod and n1.cod = p.tipo"
                          " left join tab_tipo t2 on Upper(t2.nome) = 'TRATAMENTO'"
                          " left join tab_nome n2 on n2.tab_tipo_cod = t2.cod and n2.cod = p.tratamento"
                          " WHERE 0=0 ");
    sql += RelCadastro::Condicao(local, QStringLiteral("p.cod"));
    sql += RelCadastro::Condicao(logradouro, QStringLiteral("p.rua"));
    sql += RelCadastro::Condicao(bairro, QStringLiteral("p.bairro"));
    sql += RelCadastro::Condicao(municipio, QStringLiteral("p.cidade"));
    sql += RelCadastro::Condicao(tipo, QStringLiteral("p.tipo"));
    sql += RelCadastro::Condicao(tratamento, QStringLiteral("p.tratamento"));
    sql += QStringLiteral(" Order by ");
    // The break column leads the sort so that equal values are adjacent. Break 4 with order 1
    // sorts by n1.nome, then p.nome; without a break only the last column remains.
    if (!quebra.isEmpty()) sql += quebra + QStringLiteral(", ");
    return sql + (Ordem() == 1 ? QStringLiteral(" p.nome") : QStringLiteral(" p.cod"));
}

void Tfrm_relatorio_local_a::Imprime()
{
    const QString sql = MontaSQL();
    // Empty without a break; the layouts take it as the caption of the group and the title below
    // uses it as a suffix.
    const QString nome = kNomesQuebra.value(Quebra());
    // Shared by both layouts, since the one with families can be passed as a Tfrm_rel_local_group.
    // It prints before returning, while the caller's rel still exists.
    const auto imprime = [&](Tfrm_rel_local_group& rel, const QString& base) {
        // With break 2 and families the title reads "Cadastro de Locais por Família por Bairro".
        rel.qrlTituloRel->Text = nome.isEmpty() ? base : base + QStringLiteral(" por ") + nome;
        rel.AvancaPagina(chkAvancaPagina->isChecked());
        Emite(rel, sql);
    };
    // The layouts are of different types, so each branch builds its own; the statement is the same
    // for both.
    if (chkListarFamilia->isChecked()) {
        Tfrm_rel_local_group_1_f rel(this, nome);
        imprime(rel, QStringLiteral("Cadastro de Locais por Família"));
    } else {
        Tfrm_rel_local_group rel(this, nome);
        imprime(rel, QStringLiteral("Cadastro de Locais dos Mananciais"));
    }
}
