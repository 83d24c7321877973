/*
 * Prints three establishment reports: a register with a block of lines per establishment, a count
 * per activity and a one-line list. Each pairs a selection window with a layout: MontaSQL turns
 * the filters and the situation choice into one statement, and Imprime builds the layout and hands
 * both to Emite. The layouts find their values by column name, so a name given to Campo, AddField,
 * AddSum or mascara must match a column or alias of the paired MontaSQL, such as NESTAB or
 * ENDERECO. Renaming one side means renaming the other.
 */
#include "URelEstabVigil.h"

#include "ClassRegistry.h"
#include "ULayout.h"
#include "UPesquisa_Montagem.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

// Only the windows are registered; the layouts are created directly by each Imprime.
REGISTRA_CLASSE(TfrmRelCadastroEstab);
REGISTRA_CLASSE(TfrmRelEstabAtividade);
REGISTRA_CLASSE(TfrmRelEstabelecimento);

namespace {
const QString kCnpj = QStringLiteral("99.999.999/9999-99");
// Returns a function that the layout runs for a row at print time. It captures both strings by
// value because the parameters are gone by then.
TReportCalc mascara(const QString& campo, const QString& picture)
{
    return [campo, picture](const TReportRow& r) { return QVariant(MascaraDigitos(r.value(campo), picture)); };
}
// Both conditions begin with "and" and use the alias e, so they fit only after an existing Where
// condition in a statement that names estab as e.
const QString kSituacaoAtivo = QStringLiteral(" and e.ativo = 'S' ");
const QString kSituacaoInativo = QStringLiteral(" and e.ativo = 'N' ");
} // namespace

// ------------------------------------------------------------ register

TqrRelCadastroEstab::TqrRelCadastroEstab(QWidget* parent)
    : TfrmRelAgua(parent, QStringLiteral("qrRelCadastroEstab"), QStringLiteral("Relatório de Cadastro de Estabelecimentos"))
{
    // The lines of the block are 5 apart, from y 1 to y 31, with the rule at 37 and the band
    // ending at 38. Another line means moving the rule and raising Height.
    Campo(0, 1, 16, 24, QStringLiteral("Código:"), QStringLiteral("COD"));
    Campo(42, 1, 28, 120, QStringLiteral("Razão Social:"), QStringLiteral("RAZAO"));
    Campo(0, 6, 30, 100, QStringLiteral("Nome Fantasia:"), QStringLiteral("NFANTASIA"));
    DetailBand1->AddLabel(0, 11, 12, 4.5, QStringLiteral("CNPJ:")).bold();
    // Campo prints a column as it is, so the masked values pair their own caption with AddCalc.
    // The positions follow the same rule: the caption is 12 wide from 0, so the value starts at
    // 12.
    DetailBand1->AddCalc(12, 11, 50, 4.5, mascara(QStringLiteral("CNPJ"), kCnpj));
    DetailBand1->AddLabel(70, 11, 10, 4.5, QStringLiteral("CPF:")).bold();
    DetailBand1->AddCalc(80, 11, 40, 4.5, mascara(QStringLiteral("CPF"), QStringLiteral("999.999.999-99")));
    Campo(0, 16, 16, 70, QStringLiteral("Bairro:"), QStringLiteral("NOME_BAIRROS"));
    Campo(90, 16, 20, 80, QStringLiteral("Endereço:"), QStringLiteral("NOME_RUAS"));
    Campo(0, 21, 18, 24, QStringLiteral("Número:"), QStringLiteral("NUM"));
    DetailBand1->AddLabel(50, 21, 10, 4.5, QStringLiteral("Cep:")).bold();
    DetailBand1->AddCalc(60, 21, 30, 4.5, mascara(QStringLiteral("CEP"), QStringLiteral("99.999-999")));
    Campo(0, 26, 66, 120, QStringLiteral("Tipo Estabelecimento (Atividade):"), QStringLiteral("DESCR"));
    DetailBand1->AddLabel(0, 31, 42, 4.5, QStringLiteral("Data Emissão Alvará:")).bold();
    DetailBand1->AddField(42, 31, 30, 4.5, QStringLiteral("DTHEM")).format(TReportFormat::Date());
    DetailBand1->AddLabel(90, 31, 42, 4.5, QStringLiteral("Data Validade Alvará:")).bold();
    DetailBand1->AddField(132, 31, 30, 4.5, QStringLiteral("DTVAL")).format(TReportFormat::Date());
    DetailBand1->AddHLine(37);
    DetailBand1->Height = 38;
    // This layout has no break group, so the count goes to the summary.
    Total(QStringLiteral("Quantidade:"));
}

TfrmRelCadastroEstab::TfrmRelCadastroEstab(QWidget* parent)
    : TfrmRelVigilBase(parent, QStringLiteral("frmRelCadastroEstab"), QStringLiteral("Relat. Cadastro de Estabelecimentos"))
{
    PesquisaEstabelecimento(estabelecimento);
    AdicionaFiltro(estabelecimento, "chkEstabelecimento", QStringLiteral("Estabelecimento"), "edtEstabelecimento",
                   "spbtnPesqEstab");
    PesquisaAtividade(atividade);
    AdicionaFiltro(atividade, "chkAtividade", QStringLiteral("Ramo Atividade"), "edtAtividade", "spbtnPesqAtividade");
    AdicionaSituacao(QStringLiteral("Situação"));
}

// The licence with the latest validity date gives the two dates (the
// earliest issue among licences sharing that validity, so that each
// establishment prints once).
QString TfrmRelCadastroEstab::MontaSQL()
{
    // With licences issued on 01/03 and 15/01, both valid to 31/12/2024, and one valid to
    // 31/12/2023, dtval is 31/12/2024 and dthem is 15/01. "nulls last" keeps a licence without a
    // validity date from winning over a dated one; with no licence at all both dates are null.
    // Neighbourhood and street are left joins, so an establishment without them still prints, but
    // the inner join on atiestab requires an activity. "0 = 0" gives the appended conditions
    // something to follow.
    return QStringLiteral(
               "select e.cod, e.razao, e.nfantasia, e.cnpj, e.cpf, b.nome_bairros,   r.nome_ruas, e.num, a.descr, e.cep, "
               " (select first 1 l.dthem from emalvara l where l.estab = e.cod order by l.dtval desc nulls last, l.dthem) as dthem,"
               " (select max(l.dtval) from emalvara l where l.estab = e.cod) as dtval"
               "  from estab e  left join bairros b on e.bairro = b.codi_bairros "
               " left join ruas r on e.lograd = r.codi_ruas  inner join atiestab a on a.codigo = e.atip  where 0 = 0 ")
        + CondicaoSituacao(kSituacaoAtivo, kSituacaoInativo) + RelCadastro::Condicao(estabelecimento, QStringLiteral("e.cod"))
        + RelCadastro::Condicao(atividade, QStringLiteral("a.codigo")) + QStringLiteral(" order by e.cod");
}

void TfrmRelCadastroEstab::Imprime()
{
    const QString sql = MontaSQL();
    // The layout lives on the stack and is destroyed when Imprime returns, so Emite must have
    // finished with it by then.
    TqrRelCadastroEstab rel(this);
    Emite(rel, sql);
}

// ------------------------------------------------------------ per activity

TqrRelEstabAtividade::TqrRelEstabAtividade(QWidget* parent)
    : TfrmRelAgua(parent, QStringLiteral("qrRelEstabAtividade"),
                  QStringLiteral("Vigilância Sanitária - Relatório Estabelecimentos por Ramo de Atividade"), QStringLiteral("NOME"),
                  QStringLiteral("Grupo:"))
{
    // The base constructor puts the group caption at y 1 with height 5, so the column titles start
    // at 7, below it.
    TReportBand& h = grupo->Header(13);
    h.AddLabel(0, 7, 120, 5, QStringLiteral("Ramo de Atividade"));
    h.AddLabel(130, 7, 50, 5, QStringLiteral("Nº Estabelecimentos")).center();
    DetailBand1->Height = 5;
    DetailBand1->AddField(0, 0, 125, 5, QStringLiteral("DESCR"));
    DetailBand1->AddField(130, 0, 50, 5, QStringLiteral("NESTAB")).center();
    TReportBand& f = grupo->Footer(7);
    f.AddLabel(100, 1, 28, 5, QStringLiteral("Total:")).bold();
    // Each row already carries a count, so the footer sums NESTAB instead of calling Total, which
    // would count rows. Two activities with 3 and 5 establishments give 8, not 2.
    f.AddSum(130, 1, 50, 5, QStringLiteral("NESTAB")).center().bold();
}

TfrmRelEstabAtividade::TfrmRelEstabAtividade(QWidget* parent)
    : TfrmRelVigilBase(parent, QStringLiteral("frmRelEstabAtividade"), QStringLiteral("Estabelecimentos por Atividade"))
{
    PesquisaGrupo(grupo);
    AdicionaFiltro(grupo, "chkGrupo", QStringLiteral("Grupo de Atividades"), "edtGrupo", "spbtnPesqGrupo");
    PesquisaAtividade(atividade);
    AdicionaFiltro(atividade, "chkAtividade", QStringLiteral("Ramo de Atividade"), "edtAtividade", "spbtnPesqAtividade");
    AdicionaFiltro(bairro, "chkBairro", QStringLiteral("Bairro"), "edtBairro", "spbtnPesqBairro");
    // Set by hand for the neighbourhood filter. The edit and check box are read through this when
    // the search runs, not when the lambda is made.
    bairro.pesquisa = [this] { TPesq_Monta::Pesquisa(QStringLiteral("frmBairro"), QStringLiteral("spbtnPesqBairro"), false, bairro.edit, bairro.check); };
    AdicionaSituacao(QStringLiteral("Situação"));
}

QString TfrmRelEstabAtividade::MontaSQL()
{
    // The right joins keep every row of estab, even one without an activity or whose activity has
    // no group; those are counted under null names. A group or activity condition drops them
    // again, since null matches no code. The columns selected besides the count must stay the same
    // as those in "group by".
    return QStringLiteral("select g.nome,a.descr,count(e.cod) as nestab  from vsgrupoativ g right join atiestab a on (g.cod=a.grupo) "
                          " right join estab e on(e.atip=a.codigo)  where 0=0")
        + CondicaoSituacao(kSituacaoAtivo, kSituacaoInativo) + RelCadastro::Condicao(grupo, QStringLiteral("g.cod"))
        + RelCadastro::Condicao(atividade, QStringLiteral("a.codigo")) + RelCadastro::Condicao(bairro, QStringLiteral("e.bairro"))
        + QStringLiteral(" group by g.nome,a.descr");
}

void TfrmRelEstabAtividade::Imprime()
{
    const QString sql = MontaSQL();
    TqrRelEstabAtividade rel(this);
    Emite(rel, sql);
}

// ------------------------------------------------------------ list

TqrRelEstabelecimento::TqrRelEstabelecimento(QWidget* parent)
    : TfrmRelAgua(parent, QStringLiteral("qrRelEstabelecimento"), QStringLiteral("Vigilância Sanitária - Relatório de Estabelecimentos"))
{
    ColumnHeaderBand1->Height = 6;
    ColumnHeaderBand1->Font.Bold = true;
    // The titles use the same x and width as the detail fields below, so a column has to be moved
    // in both bands.
    ColumnHeaderBand1->AddLabel(0, 0, 50, 5, QStringLiteral("Razão Social"));
    ColumnHeaderBand1->AddLabel(51, 0, 32, 5, QStringLiteral("Grupo de Atividade"));
    ColumnHeaderBand1->AddLabel(84, 0, 32, 5, QStringLiteral("Ramo de Atividade"));
    ColumnHeaderBand1->AddLabel(117, 0, 33, 5, QStringLiteral("CNPJ"));
    ColumnHeaderBand1->AddLabel(151, 0, 40, 5, QStringLiteral("Endereço"));
    DetailBand1->Height = 5;
    DetailBand1->AddField(0, 0, 50, 5, QStringLiteral("RAZAO"));
    DetailBand1->AddField(51, 0, 32, 5, QStringLiteral("NOME"));
    DetailBand1->AddField(84, 0, 32, 5, QStringLiteral("DESCR"));
    // The CNPJ column is 33 wide here against 50 in the register, yet carries the same mask.
    DetailBand1->AddCalc(117, 0, 33, 5, mascara(QStringLiteral("CNPJ"), kCnpj));
    DetailBand1->AddField(151, 0, 40, 5, QStringLiteral("ENDERECO"));
    Total(QStringLiteral("Contagem:"));
}

TfrmRelEstabelecimento::TfrmRelEstabelecimento(QWidget* parent)
    : TfrmRelVigilBase(parent, QStringLiteral("frmRelEstabelecimento"), QStringLiteral("Relatório de Estabelecimentos"))
{
    PesquisaGrupo(grupo);
    AdicionaFiltro(grupo, "chkGrupo", QStringLiteral("Grupo Atividade"), "edtGrupo", "spbtnPesqGrupo");
    PesquisaAtividade(atividade);
    AdicionaFiltro(atividade, "chkAtividade", QStringLiteral("Ramo Atividade"), "edtAtividade", "spbtnPesqAtividade");
    PesquisaEstabelecimento(estabelecimento);
    AdicionaFiltro(estabelecimento, "chkEstabelecimento", QStringLiteral("Estabelecimento"), "edtEstabelecimento",
                   "spbtnPesqEstab");
    auto* g = new QGroupBox(QStringLiteral("  Situação  "), this);
    g->setObjectName(QStringLiteral("rgSituacao"));
    auto* l = new QHBoxLayout(g);
    rgSituacao = new QButtonGroup(this);
    int i = 0;
    for (const QString& t : {QStringLiteral("Todos"), QStringLiteral("Ativo"), QStringLiteral("Inativo")}) {
        auto* r = new QRadioButton(t, g);
        r->setObjectName(QStringLiteral("rgSituacao_%1").arg(i));
        rgSituacao->addButton(r, i++);
        l->addWidget(r);
    }
    rgSituacao->button(0)->setChecked(true);
    // Index 1 makes the group the second item of the window's layout.
    principal->insertWidget(1, g);
}

QString TfrmRelEstabelecimento::MontaSQL()
{
    const int s = rgSituacao->checkedId();
    // Street "Rua A" and number 120 give "Rua A, 120". In SQL a null operand makes the whole
    // concatenation null, so without a street or a number the address is blank. The left joins
    // keep establishments lacking a street, activity or group. Situation 0 adds no condition, and
    // the rows are sorted by group, then activity, then name.
    return QStringLiteral("select e.razao, g.nome, a.descr, e.cnpj, r.nome_ruas ||', '|| e.num as endereco ")
        + QStringLiteral(" from estab e left join ruas r  on(r.codi_ruas=e.lograd) left join atiestab a "
                         " on(a.codigo=e.atip) left join vsgrupoativ g on(a.grupo=g.cod)  where 0 = 0 ")
        + RelCadastro::Condicao(grupo, QStringLiteral("g.cod")) + RelCadastro::Condicao(atividade, QStringLiteral("a.codigo"))
        + RelCadastro::Condicao(estabelecimento, QStringLiteral("e.cod"))
        + (s == 1 ? kSituacaoAtivo : s == 2 ? kSituacaoInativo : QString()) + QStringLiteral(" order by g.nome,a.descr,e.razao");
}

void TfrmRelEstabelecimento::Imprime()
{
    const QString sql = MontaSQL();
    TqrRelEstabelecimento rel(this);
    // Replaces the title given in the constructor, since the situation is known only at print
    // time; with the second button it ends in "- Ativo". It must be set before Emite produces the
    // pages.
    rel.qrlTituloRel->Text = QStringLiteral("Vigilância Sanitária - Relatório de Estabelecimentos - ") + rgSituacao->checkedButton()->text();
    Emite(rel, sql);
}
