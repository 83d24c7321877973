/*
 * Defines filter forms of the sanitary surveillance and the reports they print: licences by
 * activity, by expiry and by address, visit history, and establishments by period of activity. A
 * form's constructor lays out the filters, MontaSQL turns their state into query text plus bound
 * values, and Imprime builds a local report object, adjusts it and hands all three to Emite.
 * Values are bound by position, so they must be collected in the order in which their "?" marks
 * stand in the text. Reports read their fields by column name, so a select list and the report it
 * feeds change together. The sort has to match too: a grouped report needs rows with the same
 * group value to be adjacent.
 */
#include "URelHistVigil.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UVigilancia.h"
#include "UPesq_Generica.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

// Just the filter forms are registered; the report classes are constructed directly by the Imprime
// methods.
REGISTRA_CLASSE(TVigil10a);
REGISTRA_CLASSE(TVigil11a);
REGISTRA_CLASSE(TVigil12a);
REGISTRA_CLASSE(TVigil13a);
REGISTRA_CLASSE(TfrmRelEstab);

namespace {
// A null DTFIM counts as active, a filled one as inactive. Both fragments name the alias E, so a
// query that appends them must call estab "e", and their outer blanks let them be joined to the
// text without further spacing.
const QString kAtivo = QStringLiteral(" AND E.DTFIM IS NULL ");
const QString kInativo = QStringLiteral(" AND E.DTFIM IS NOT NULL ");
// Puts a bold caption at x and a date field right behind it, 25 wide. With x 65 and wr 30 the
// field runs from 95 to 120, which leaves room for a next pair at 125.
void Data(TReportBand* b, qreal x, qreal y, qreal wr, const QString& rotulo, const QString& campo)
{
    b->AddLabel(x, y, wr, 4.5, rotulo).bold();
    b->AddField(x + wr, y, 25, 4.5, campo).format(TReportFormat::Date());
}
// With this mask an untouched field reads as "//" and not as an empty string, so the forms must
// test whether the date is valid instead of testing for empty text.
QLineEdit* CampoData(QWidget* parent, const char* nome)
{
    auto* e = componente<QLineEdit>(parent, nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(100);
    return e;
}
// Takes the city code from a single row of prefeitura. TVigil12a uses it twice per print: Imprime
// refuses to go on when it is null, and MontaSQL then reads it again to bind it.
QVariant CidadePrefeitura()
{
    return dmConexao->SQLConexao.selectValue(QStringLiteral("select first 1 cidade from prefeitura"));
}
// Read-only instead of disabled, so the text can still be selected and copied; the grey background
// is what shows the state. The empty style sheet brings back the inherited look, and also drops
// any other style set on that field.
void Habilita(QLineEdit* e, bool sim)
{
    e->setReadOnly(!sim);
    e->setStyleSheet(sim ? QString() : QStringLiteral("background-color: #d4d0c8;"));
}
// Inserting at count() - 1 puts the box just before the last item of the layout, which therefore
// stays last. With five items it goes in at index 4 and the old last one moves to 5, so successive
// insertions of this kind appear in call order.
QCheckBox* Avanca(QWidget* parent, QVBoxLayout* principal, const QString& texto = QStringLiteral("Avançar Página"))
{
    auto* c = botao<QCheckBox>(parent, "chkAvancaPagina", texto);
    principal->insertWidget(principal->count() - 1, c);
    return c;
}
} // namespace

// ------------------------------------------------------------ licences by activity

TVigilRP12a::TVigilRP12a(QWidget* parent)
    : TfrmRelAgua(parent, QStringLiteral("VigilRP12a"), QStringLiteral("Relatório Alvarás por Atividade"), QStringLiteral("ATIV"),
                  QStringLiteral("Atividade Principal:"))
{
    // The group field is ATIV, the description of the main activity, which is why each sort in
    // TVigil10a::MontaSQL starts with a1.descr.
    grupo->Header().Font.Bold = true;
    // The caption starts empty and RAZAO is just a starting value; Prepara sets both through these
    // pointers. They rely on the band keeping its items in place while the fields below are added.
    qrlOrdem = &DetailBand1->AddLabel(0, 1, 32, 4.5, QString());
    qrlOrdem->bold();
    qrdOrdem = &DetailBand1->AddField(32, 1, 150, 4.5, QStringLiteral("RAZAO"));
    Campo(0, 6, 16, 20, QStringLiteral("Código:"), QStringLiteral("COD"));
    Campo(50, 6, 20, 40, QStringLiteral("Cadastro:"), QStringLiteral("NCAD"));
    Campo(0, 11, 28, 150, QStringLiteral("Razão Social:"), QStringLiteral("RAZAO"));
    Campo(0, 16, 30, 100, QStringLiteral("Nome Fantasia:"), QStringLiteral("NFANTASIA"));
    Campo(0, 21, 30, 100, QStringLiteral("Resp. Técnico:"), QStringLiteral("RTEC"));
    Data(DetailBand1, 0, 26, 36, QStringLiteral("Data Solicitação:"), QStringLiteral("DTSOL"));
    Data(DetailBand1, 65, 26, 30, QStringLiteral("Data Emissão:"), QStringLiteral("DTEM"));
    Data(DetailBand1, 125, 26, 32, QStringLiteral("Data Validade:"), QStringLiteral("DTVAL"));
    // The last row starts at 26 and is 4.5 high, so it ends at 30.5; the line at 32 and the height
    // of 33 close the block under it. A further row means moving both numbers.
    DetailBand1->AddHLine(32);
    DetailBand1->Height = 33;
    SummaryBand1->Visible = true;
    TotalNoResumo(QStringLiteral("Contagem:"));
}

// Every establishment prints its own block, headed by the chosen order's
// caption and value.
void TVigilRP12a::Prepara(int ordem, bool avanca)
{
    // Both arrays follow the item order of rgOrdem and of ordens in TVigil10a::MontaSQL, so a new
    // sort option has to be added in all of them at the same index. With ordem 2 the block is
    // headed by "Resp. Técnico:" and RTEC. qBound turns -1, the id when nothing is checked, into
    // 0.
    static const char* const legendas[] = {"Razão Social:", "Nome Fantasia", "Resp. Técnico:"};
    static const char* const campos[] = {"RAZAO", "NFANTASIA", "RTEC"};
    qrlOrdem->Text = QString::fromUtf8(legendas[qBound(0, ordem, 2)]);
    qrdOrdem->Field = QLatin1String(campos[qBound(0, ordem, 2)]);
    // The break is set on the detail band and so applies per establishment, whereas the expiry,
    // address and visit reports set it on the group header.
    DetailBand1->ForceNewPage = avanca;
}

TVigil10a::TVigil10a(QWidget* parent)
    : TfrmRelVigilBase(parent, QStringLiteral("Vigil10a"), QStringLiteral("Alvarás por atividade"))
{
    AdicionaSituacao(QStringLiteral("Situação do estab"));
    edt_Ramo = componente<QLineEdit>(grpSelecao, "edt_Ramo");
    edt_Ramo->setAccessibleName(QStringLiteral("Atividades"));
    AdicionaLinha(QStringLiteral("Atividades:"), edt_Ramo);
    // Id 0 filters on the main activity held in estab, id 1 on the secondary ones held in atisec.
    // The choice changes the filter alone; the report stays grouped by main activity in both
    // cases.
    rgTipoAtividade = AdicionaRadios("rgTipoAtividade", QStringLiteral("Atividades:"),
                                     {QStringLiteral("Principal"), QStringLiteral("Secundária")});
    rgOrdem = AdicionaRadios("rgOrdem", QStringLiteral("Ordenar por:"),
                             {QStringLiteral("Razão Social"), QStringLiteral("Nome Fantasia"), QStringLiteral("Resp. Técnico")});
    // Each call ties a check box and two date fields to one member, and MontaSQL later passes that
    // same member to CondicaoData with the column it filters.
    AdicionaData(solicitacao, "chkDtSolicitacao", QStringLiteral("Dt Solicitação:"), "edtSolIni", "edtSolFim",
                 QStringLiteral("Data de Solicitação inválida"));
    AdicionaData(emissao, "chkDtEmissao", QStringLiteral("Dt Emissão:"), "edtEmiIni", "edtEmiFim",
                 QStringLiteral("Data de Emissão inválida"));
    AdicionaData(validade, "chkDtValidade", QStringLiteral("Dt Validade:"), "edtValIni", "edtValFim",
                 QStringLiteral("Data de Validade inválida"));
    chkAvancaPagina = Avanca(this, principal);
}

// The text starts with "where 0 = 0" so that each filter can be appended as " and ..." whatever
// the others contribute. The left join keeps establishments whose activity code has no match in
// atiestab; their ativ is null.
QString TVigil10a::MontaSQL(QVariantList& parametros)
{
    // Has to run before CondicaoLista, which reads the same field further down.
    TFuncaoGeral::AjustaVirgulas(edt_Ramo);
    QString sql = QStringLiteral("select a1.descr as ativ, e.razao, e.nfantasia, e.rtec, e.cod, e.ncad, e.dtsol, e.dtem, e.dtval "
                                 " from estab e left join atiestab a1 on a1.codigo = e.atip where 0 = 0 ");
    sql += CondicaoSituacao(kAtivo, kInativo);
    if (rgTipoAtividade->checkedId() == 0)
        sql += CondicaoLista(edt_Ramo, QStringLiteral("e.atip"));
    else {
        // The list is tested before the subquery is wrapped around it: with an empty list, exists
        // would still demand at least one secondary activity and drop the establishments that have
        // none. Using exists instead of a join also keeps an establishment with two matching
        // activities to one row, so the count stays right.
        const QString lista = CondicaoLista(edt_Ramo, QStringLiteral("s.codati"));
        if (!lista.isEmpty())
            sql += QStringLiteral(" and exists (select 1 from atisec s where s.codestab = e.cod ") + lista + QStringLiteral(") ");
    }
    // Cleared first, so nothing left by the caller shifts the positions. The three calls then add
    // conditions and values side by side; with issue and validity dates in use, the issue dates
    // are bound before the validity ones.
    parametros.clear();
    sql += CondicaoData(solicitacao, QStringLiteral("e.dtsol"), parametros);
    sql += CondicaoData(emissao, QStringLiteral("e.dtem"), parametros);
    sql += CondicaoData(validade, QStringLiteral("e.dtval"), parametros);
    static const char* const ordens[] = {" order by a1.descr,e.razao", " order by a1.descr,nfantasia", " order by a1.descr,rtec"};
    return sql + QLatin1String(ordens[qBound(0, rgOrdem->checkedId(), 2)]);
}

// The report takes its sort caption from the same rgOrdem id that MontaSQL used for the order by,
// so the value heading each block is the one the rows are sorted on within an activity. The report
// is a local object and ends with this method.
void TVigil10a::Imprime()
{
    QVariantList parametros;
    const QString sql = MontaSQL(parametros);
    TVigilRP12a rel(this);
    rel.Prepara(rgOrdem->checkedId(), chkAvancaPagina->isChecked());
    Emite(rel, sql, parametros, QString(), false);
}

// ------------------------------------------------------------ licence expiry

TVigilRP13a::TVigilRP13a(QWidget* parent, int ordem)
    : TfrmRelAgua(parent, QStringLiteral("VigilRP13a"), QString(),
                  QLatin1String(ordem == 1 ? "RAZAO" : ordem == 2 ? "RTEC" : "NCAD"),
                  QString::fromUtf8(ordem == 1 ? "Razão Social:" : ordem == 2 ? "Resp. Técnico:" : "Numero do Cadastro:"))
{
    // The group field passed to the base follows the sort: ordem 1 groups by RAZAO, 2 by RTEC and
    // anything else by NCAD. For ids 0 to 2 this matches ordens in TVigil11a::MontaSQL; if the two
    // differed, one group would be split wherever its rows were not adjacent. The title is left
    // empty because Imprime sets it.
    Campo(0, 1, 16, 20, QStringLiteral("Código:"), QStringLiteral("COD"));
    Campo(50, 1, 20, 40, QStringLiteral("Cadastro:"), QStringLiteral("NCAD"));
    Campo(0, 6, 28, 150, QStringLiteral("Razão Social:"), QStringLiteral("RAZAO"));
    Campo(0, 11, 30, 150, QStringLiteral("Ativ. Principal:"), QStringLiteral("ATIV"));
    Campo(0, 16, 30, 100, QStringLiteral("Nome Fantasia:"), QStringLiteral("NFANTASIA"));
    Campo(0, 21, 30, 100, QStringLiteral("Resp. Técnico:"), QStringLiteral("RTEC"));
    Campo(0, 26, 20, 120, QStringLiteral("Endereço:"), QStringLiteral("ENDER"));
    Campo(0, 31, 16, 60, QStringLiteral("Bairro:"), QStringLiteral("BAIRRO"));
    Campo(80, 31, 16, 60, QStringLiteral("Cidade:"), QStringLiteral("CIDADE"));
    Campo(160, 31, 10, 20, QStringLiteral("Cep:"), QStringLiteral("CEP"));
    Data(DetailBand1, 0, 36, 32, QStringLiteral("Dt. Solicitação:"), QStringLiteral("DTSOL"));
    Data(DetailBand1, 65, 36, 26, QStringLiteral("Dt. Emissão:"), QStringLiteral("DTEM"));
    Data(DetailBand1, 125, 36, 28, QStringLiteral("Dt. Validade:"), QStringLiteral("DTVAL"));
    DetailBand1->AddHLine(42);
    DetailBand1->Height = 43;
    SummaryBand1->Visible = true;
    TotalNoResumo(QStringLiteral("Contagem:"));
    RelCadastro::Cabecalho(*this, QString(), QStringLiteral("Página: "));
}

TVigil11a::TVigil11a(QWidget* parent)
    : TfrmRelVigilBase(parent, QStringLiteral("Vigil11a"), QStringLiteral("Expiração de Alvarás"), QStringLiteral("&Imprime"))
{
    // The caption names whose situation the list picks.
    AdicionaSituacao(QStringLiteral("Estabelecimento"))->setAccessibleName(QStringLiteral("Situação do estabelecimento"));
    // The group is put together by hand because each radio button shares its grid row with a date
    // field. Ids 0 and 1 are what SelecaoClick, MontaSQL and Imprime test.
    auto* g = new QGroupBox(QStringLiteral("Selecionar:"), this);
    g->setObjectName(QStringLiteral("rgSelecao"));
    auto* l = new QGridLayout(g);
    rgSelecao = new QButtonGroup(this);
    auto* r0 = new QRadioButton(QStringLiteral("Expirados de"), g);
    r0->setObjectName(QStringLiteral("rgSelecao_0"));
    auto* r1 = new QRadioButton(QStringLiteral("A expirar de hoje até"), g);
    r1->setObjectName(QStringLiteral("rgSelecao_1"));
    rgSelecao->addButton(r0, 0);
    rgSelecao->addButton(r1, 1);
    r0->setChecked(true);
    edtExpirados = CampoData(g, "edtExpirados");
    edtAExpirar = CampoData(g, "edtAExpirar");
    edtExpirados->setAccessibleName(QStringLiteral("Data inicial dos expirados"));
    edtAExpirar->setAccessibleName(QStringLiteral("Data final dos a expirar"));
    l->addWidget(r0, 0, 0);
    l->addWidget(edtExpirados, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("até hoje"), g), 0, 2);
    l->addWidget(r1, 1, 0);
    l->addWidget(edtAExpirar, 1, 1);
    principal->insertWidget(1, g);
    connect(rgSelecao, &QButtonGroup::idClicked, this, [this] { SelecaoClick(); });
    rgOrdem = AdicionaRadios("rgOrdem", QStringLiteral("Ordenar por:"),
                             {QStringLiteral("Numero Cadastro"), QStringLiteral("Razão Social"), QStringLiteral("Responsável Técnico")});
    chkAvancaPagina = Avanca(this, principal);
    // The setChecked call above does not emit idClicked, so SelecaoClick has not run yet. Locking
    // the second field here gives the starting state that fits the first item, without moving the
    // focus.
    Habilita(edtAExpirar, false);
}

// Leaves one of the two dates editable and moves the cursor there. The locked field keeps its
// text, which does no harm because MontaSQL reads just the field of the chosen item.
void TVigil11a::SelecaoClick()
{
    const bool primeiro = rgSelecao->checkedId() == 0;
    Habilita(edtExpirados, primeiro);
    Habilita(edtAExpirar, !primeiro);
    (primeiro ? edtExpirados : edtAExpirar)->setFocus();
}

// The first item: validity from the typed date up to today, both
// included; the second: from today up to the typed date.
QString TVigil11a::MontaSQL(QVariantList& parametros)
{
    const bool expirados = rgSelecao->checkedId() == 0;
    QLineEdit* e = expirados ? edtExpirados : edtAExpirar;
    // The code below counts on Abort() not returning: the typed text is converted to a date
    // without another check, and Imprime must not go on to build the report.
    if (!TFuncaoGeral::DataValida(e->text())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data inválida"), e);
        Abort();
    }
    // These are inner joins, so an establishment whose activity is not in atiestab is left out,
    // unlike in the list by activity. prefeitura has no join condition and supplies the city for
    // every row; the list relies on that table holding exactly one row, and with none it is empty.
    // The coalesce is needed because joining a null number with || would make the whole address
    // null.
    QString sql = QStringLiteral(
        "select e.cod, e.ncad, e.razao, e.nfantasia, e.rtec, e.cep, e.dtsol, e.dtem, e.dtval, a.descr as ativ, "
        " (select r.nome_ruas from ruas r where r.codi_ruas = e.lograd) || ', ' || coalesce(e.num, '') as ender, "
        " (select b.nome_bairros from bairros b where b.codi_bairros = e.bairro) as bairro, "
        " (select c.nome_cidades from cidades c where c.codi_cidades = p.cidade) as cidade "
        "from estab e, atiestab a, prefeitura p where a.codigo=e.atip ");
    sql += CondicaoSituacao(kAtivo, kInativo);
    const QDate digitada = TFuncaoGeral::TextoParaData(e->text());
    // The order of the bounds matters, as between finds nothing when the first is later than the
    // second. If today is the 10th, typing the 1st under the first item binds 1st and 10th, and
    // typing the 20th under the second binds 10th and 20th. A future date under the first item
    // therefore gives an empty list.
    parametros = expirados ? QVariantList{digitada, Hoje()} : QVariantList{Hoje(), digitada};
    sql += QStringLiteral(" and e.dtval between ? and ? ");
    static const char* const ordens[] = {" order by e.ncad", " order by e.razao", " order by e.rtec"};
    return sql + QLatin1String(ordens[qBound(0, rgOrdem->checkedId(), 2)]);
}

void TVigil11a::Imprime()
{
    QVariantList parametros;
    const QString sql = MontaSQL(parametros);
    // The sort goes to the constructor because the group field and its caption are fixed there,
    // while the title and the page break can still be set afterwards.
    TVigilRP13a rel(this, rgOrdem->checkedId());
    rel.qrlTituloRel->Text = rgSelecao->checkedId() == 0 ? QStringLiteral("Alvarás Expirados") : QStringLiteral("Alvarás a Expirar");
    // The break belongs to the group header, so a new page starts with a new group value and not
    // with each row.
    rel.grupo->Header().ForceNewPage = chkAvancaPagina->isChecked();
    Emite(rel, sql, parametros, QString(), false);
}

// ------------------------------------------------------------ licences by address

TVigilRP14a::TVigilRP14a(QWidget* parent, const QString& legenda, const QString& campo)
    : TfrmRelAgua(parent, QStringLiteral("VigilRP14a"), QStringLiteral("Relatório Alvarás por Endereço"), campo, legenda)
{
    Campo(0, 1, 16, 20, QStringLiteral("Codigo:"), QStringLiteral("COD"));
    Campo(50, 1, 20, 40, QStringLiteral("Cadastro:"), QStringLiteral("NCAD"));
    Campo(0, 6, 28, 150, QStringLiteral("Razão Social:"), QStringLiteral("RAZAO"));
    Campo(0, 11, 30, 100, QStringLiteral("Nome Fantasia:"), QStringLiteral("NFANTASIA"));
    Campo(0, 16, 20, 120, QStringLiteral("Endereço:"), QStringLiteral("ENDER"));
    Campo(0, 21, 16, 60, QStringLiteral("Bairro:"), QStringLiteral("NOME_BAIRROS"));
    Campo(80, 21, 16, 60, QStringLiteral("Cidade:"), QStringLiteral("NOME_CIDADES"));
    Campo(160, 21, 10, 20, QStringLiteral("Cep:"), QStringLiteral("CEP"));
    Campo(0, 26, 28, 80, QStringLiteral("Respons.Téc.:"), QStringLiteral("RTEC"));
    Campo(120, 26, 12, 50, QStringLiteral("CNPJ:"), QStringLiteral("CNPJ"));
    Data(DetailBand1, 0, 31, 32, QStringLiteral("Dt.Solicitação:"), QStringLiteral("DTSOL"));
    Data(DetailBand1, 65, 31, 26, QStringLiteral("Dt. Emissão:"), QStringLiteral("DTEM"));
    Data(DetailBand1, 125, 31, 28, QStringLiteral("Dt. Validade:"), QStringLiteral("DTVAL"));
    DetailBand1->AddHLine(37);
    DetailBand1->Height = 38;
    // grupo can be null here: when no name was typed, TVigil12a passes an empty field and caption,
    // and the list prints without groups and without a summary band.
    if (!grupo) SummaryBand1->Visible = false;
}

TVigil12a::TVigil12a(QWidget* parent)
    : TfrmRelVigilBase(parent, QStringLiteral("Vigil12a"), QStringLiteral("Alvarás por endereço"))
{
    auto* g = new QGroupBox(QStringLiteral("  Seleção  "), this);
    g->setObjectName(QStringLiteral("rgSelecao"));
    auto* l = new QGridLayout(g);
    rgSelecao = new QButtonGroup(this);
    edt_Bairro = componente<QLineEdit>(g, "edt_Bairro");
    edt_Rua = componente<QLineEdit>(g, "edt_Rua");
    auto* bBairro = botao<QToolButton>(g, "spbtnPesqBairro", QStringLiteral("..."));
    auto* bRua = botao<QToolButton>(g, "spbtnPesqRua", QStringLiteral("..."));
    // The counter serves as button id, grid row and object name suffix. The district must stay
    // first, because SelecaoClick, MontaSQL and the search buttons take id 0 for the district and
    // 1 for the street.
    int i = 0;
    for (const auto& [texto, edit, b] : {std::tuple{QStringLiteral("Bairro:"), edt_Bairro, bBairro},
                                         std::tuple{QStringLiteral("Rua:"), edt_Rua, bRua}}) {
        auto* r = new QRadioButton(texto, g);
        r->setObjectName(QStringLiteral("rgSelecao_%1").arg(i));
        rgSelecao->addButton(r, i);
        l->addWidget(r, i, 0);
        l->addWidget(edit, i, 1);
        l->addWidget(b, i, 2);
        // The radio button is the row's caption.
        edit->setAccessibleName(Vigilancia::Falado(texto));
        Vigilancia::NomeiaBotoes(texto, {b});
        ++i;
    }
    rgSelecao->button(0)->setChecked(true);
    // This form uses its own selection box, inserted at the top, in place of the one from the base
    // class.
    grpSelecao->hide();
    principal->insertWidget(0, g);
    connect(rgSelecao, &QButtonGroup::idClicked, this, [this] { SelecaoClick(); });
    // The searches give names, not codes.
    const auto pesquisa = [this](int item, QLineEdit* edit, const QString& titulo, const QString& sql, const QString& nome) {
        // A search button does nothing unless its own radio button is selected, since the field it
        // would fill is read-only at that moment.
        if (rgSelecao->checkedId() != item) return;
        TfrmPesq_Generica p;
        p.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
        p.AdicionaColuna(QStringLiteral("Nome"), nome, QString(), 300);
        const QString escolhido = p.Pesquisa(titulo, QStringLiteral("Nome"), QStringLiteral("Nome"), sql, false);
        // An empty result leaves the field as it was.
        if (!escolhido.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edit, escolhido);
    };
    // pesquisa is captured by value because it is a local of the constructor, while the slot runs
    // long after the constructor has ended. The query starts from Estab and joins inward, so it
    // offers just the districts that some establishment uses; the street search below works the
    // same way.
    connect(bBairro, &QToolButton::clicked, this, [pesquisa, this] {
        pesquisa(0, edt_Bairro, QStringLiteral("Bairro"),
                 QStringLiteral("Select distinct e.Bairro as Cod, b.Nome_Bairros as Nome from Estab e "
                                " inner join Bairros b on b.Codi_Bairros = e.Bairro  order by b.Nome_Bairros"),
                 QStringLiteral("Nome do Bairro"));
    });
    connect(bRua, &QToolButton::clicked, this, [pesquisa, this] {
        pesquisa(1, edt_Rua, QStringLiteral("Ruas"),
                 QStringLiteral("Select distinct e.Lograd as Cod, r.Nome_Ruas as Nome from Estab e "
                                " inner join Ruas r on r.Codi_Ruas = e.Lograd  order by r.Nome_Ruas"),
                 QStringLiteral("Nome da Rua"));
    });
    rgOrdem = AdicionaRadios("rgOrdem", QStringLiteral("  Ordenar por  "),
                             {QStringLiteral("Razão Social"), QStringLiteral("Nome Fantasia"), QStringLiteral("Resp. Técnico")});
    rgSituacao = AdicionaRadios("rgSituacao", QStringLiteral("  Situação  "),
                                {QStringLiteral("Todos"), QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    chkAvancaPagina = Avanca(this, principal, QStringLiteral("Avançar Página ao quebrar seleção"));
    // Needed for the starting state, because checking the button in code does not emit idClicked.
    // It must come after button 0 is checked; with no button checked, the street field would be
    // the editable one.
    SelecaoClick();
}

void TVigil12a::SelecaoClick()
{
    const bool bairro = rgSelecao->checkedId() == 0;
    Habilita(edt_Bairro, bairro);
    Habilita(edt_Rua, !bairro);
}

// The typed name is bound, between "%" signs.
QString TVigil12a::MontaSQL(QVariantList& parametros, QString& quebra)
{
    // The left joins keep establishments without a known street, district or city. In the address,
    // nullif turns an empty number into null and coalesce turns null into a blank, so both cases
    // end alike, while "12" gives the street name followed by ", 12". A missing street makes the
    // whole address null.
    QString sql = QStringLiteral(
        "Select e.cod, e.ncad, e.razao, e.nfantasia, e.cep, e.dtsol, e.dtem, e.dtval, "
        " r.nome_ruas || ', ' || coalesce(nullif(e.num, ''), ' ') as ender, r.nome_ruas, "
        " b.nome_bairros, c.nome_cidades, e.rtec, e.cnpj  from estab e "
        " left join ruas    r on r.codi_ruas = e.lograd "
        " left join bairros b on b.codi_bairros = e.bairro"
        " left join cidades c on c.codi_cidades = ? where 0 = 0 ");
    // The city comes first because its "?" stands in the join, ahead of the where clause; the name
    // typed by the user is added after it.
    parametros = {CidadePrefeitura()};
    sql += CondicaoSituacao(kAtivo, kInativo);
    // quebra serves two ends: it leads the order by here, and Imprime uses it as the group field
    // of the report. It stays empty when no name was typed, which means neither a name filter nor
    // groups.
    quebra.clear();
    const bool bairro = rgSelecao->checkedId() == 0;
    const QString texto = (bairro ? edt_Bairro : edt_Rua)->text().trimmed();
    if (!texto.isEmpty()) {
        quebra = bairro ? QStringLiteral("nome_bairros") : QStringLiteral("nome_ruas");
        sql += bairro ? QStringLiteral(" and b.nome_bairros like ? ") : QStringLiteral(" and r.nome_ruas like ? ");
        parametros << QStringLiteral("%") + texto + QStringLiteral("%");
    }
    static const char* const ordens[] = {" e.razao", " e.nfantasia", " e.rtec"};
    // With a district typed and the second sort option this gives "order by nome_bairros,
    // e.nfantasia"; with no name typed, just e.nfantasia remains. The group column has to lead, or
    // the rows of one district would be scattered among the others.
    return sql + QStringLiteral(" order by ") + (quebra.isEmpty() ? QString() : quebra + QLatin1Char(','))
        + QLatin1String(ordens[qBound(0, rgOrdem->checkedId(), 2)]);
}

void TVigil12a::Imprime()
{
    // Stops with a message before any query text is built, since MontaSQL binds this code for the
    // city join.
    if (CidadePrefeitura().isNull()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Munícipio não definido no cadastro da Prefeitura"));
        return;
    }
    QVariantList parametros;
    QString quebra;
    const QString sql = MontaSQL(parametros, quebra);
    // The text of the checked radio button, "Bairro:" or "Rua:", becomes the group caption. The
    // column name is put in capitals to match the way the reports name their fields.
    TVigilRP14a rel(this, quebra.isEmpty() ? QString() : rgSelecao->checkedButton()->text(), quebra.toUpper());
    // Without a break field there may be no group, and then the page option has no effect.
    if (rel.grupo) rel.grupo->Header().ForceNewPage = chkAvancaPagina->isChecked();
    Emite(rel, sql, parametros);
}

// ------------------------------------------------------------ visit history

TVigilRP15a::TVigilRP15a(QWidget* parent, int ordem, bool nova)
    : TfrmRelAgua(parent, QStringLiteral("VigilRP15a"), QStringLiteral("Histórico de visitas"),
                  QLatin1String(ordem == 1 ? "COD" : "RAZAO"),
                  QString::fromUtf8(ordem == 1 ? "Numero Cadastro:" : "Razão Social:"))
{
    // Groups by COD, the column the query sorts on, but shows NCAD in its place. This must run
    // before the header gets more items: back() is the last item the base class put there, and
    // after the lines below it would be another field.
    if (ordem == 1) grupo->Header().Items().back()->Field = QStringLiteral("NCAD");
    TReportBand& h = grupo->Header(19);
    h.AddLabel(0, 7, 16, 5, QStringLiteral("Código:"));
    h.AddField(16, 7, 25, 5, QStringLiteral("COD"));
    h.AddLabel(50, 7, 30, 5, QStringLiteral("Num. Cadastro:"));
    h.AddField(80, 7, 40, 5, QStringLiteral("NCAD"));
    h.AddLabel(0, 13, 28, 5, QStringLiteral("Razão Social:"));
    h.AddField(28, 13, 70, 5, QStringLiteral("RAZAO"));
    h.AddLabel(100, 13, 30, 5, QStringLiteral("Nome Fantasia:"));
    h.AddField(130, 13, 60, 5, QStringLiteral("NFANTASIA"));
    Data(DetailBand1, 0, 1, 24, QStringLiteral("Data Visita:"), QStringLiteral("DATA"));
    Campo(55, 1, 10, 60, QStringLiteral("Tipo:"), QStringLiteral("TPVISITA"));
    DetailBand1->AddLabel(130, 1, 24, 4.5, QStringLiteral("Taxa/Multa:")).bold();
    DetailBand1->AddField(154, 1, 30, 4.5, QStringLiteral("TXMULTA")).format(TReportFormat::Thousands(2)).right();
    DetailBand1->AddLabel(0, 6, 32, 4.5, QStringLiteral("Irregularidades:")).bold();
    // The irregularities are not in the main query; they are fetched for each visit as its row is
    // printed, using CODVISITA. The lambda holds this and is called later, so it does not matter
    // that m_irregularidades is created further down in the constructor.
    DetailBand1->AddCalc(32, 6, 158, 4.5, [this](const TReportRow& r) { return QVariant(Irregularidades(r.value(QStringLiteral("CODVISITA")))); })
        .memo();
    DetailBand1->AddLabel(0, 11, 28, 4.5, QStringLiteral("Observações:")).bold();
    DetailBand1->AddField(28, 11, 162, 4.5, QStringLiteral("OBS")).memo();
    DetailBand1->Height = 17;
    // nova must have the same value as when MontaSQL built the main query, because the visit code
    // comes from vsvisita in one case and from vsalvara in the other. distinct names an
    // irregularity once even if the visit recorded it several times.
    m_irregularidades = std::make_unique<RelCadastro::TSubLista>(
        nova ? QStringLiteral("select distinct tn.nome from vsvisita v, vsvisita2 v2, vsirregul i, tab_nome tn "
                              "where v.cod = v2.visita_cod and v2.cod = i.visita2_cod and i.irregul_cod = tn.seq and v.cod = ?")
             : QStringLiteral("select distinct i.nome from vsalvara a, vsirreg i, vscobr c "
                              "where a.codigo = c.vsalvara and c.vsirreg = i.cod and a.codigo = ?"));
}

// Defaulted here, where TSubLista is a complete type, as the unique_ptr needs in order to delete
// it.
TVigilRP15a::~TVigilRP15a() = default;

// Joins the names found for one visit into a single capitalised line. Empty names are skipped so
// that no stray commas appear: "Piso", an empty name and "Extintor" give "PISO, EXTINTOR". A visit
// without irregularities gives an empty text.
QString TVigilRP15a::Irregularidades(const QVariant& visita)
{
    auto linhas = m_irregularidades->Linhas(visita);
    QStringList nomes;
    while (linhas->next()) {
        const QString n = linhas->value(0).toString();
        if (!n.isEmpty()) nomes << n;
    }
    return TFuncaoGeral::RemoveAcentos(nomes.join(QStringLiteral(", "))).toUpper();
}

TVigil13a::TVigil13a(QWidget* parent)
    : TfrmRelVigilBase(parent, QStringLiteral("Vigil13a"), QStringLiteral("Relatório de Histórico de Visitas"))
{
    grpSelecao->setTitle(QStringLiteral("Selecionar:"));
    AdicionaData(data, "chkData", QStringLiteral("Data:"), "edtDataIni", "edtDataFim", QStringLiteral("Data inválida"));
    PesquisaEstabelecimento(estabelecimento);
    AdicionaFiltro(estabelecimento, "chkEstab", QStringLiteral("Estabelecim:"), "edt_Estab", "spbtnPesqEstab");
    PesquisaTipoVisita(tipoVisita);
    AdicionaFiltro(tipoVisita, "chkVisita", QStringLiteral("Tipo Visita:"), "edt_Visita", "spbtnPesqVisita");
    // The caption names whose situation the list picks.
    AdicionaSituacao(QStringLiteral("Estabelecimento"))->setAccessibleName(QStringLiteral("Situação do estabelecimento"));
    chkAvancaPagina = Avanca(this, principal);
    rgOrdem = AdicionaRadios("rgOrdem", QStringLiteral("Ordenar por:"), {QStringLiteral("Razão Social"), QStringLiteral("Código Cadastro")});
}

// The base class goes first, so that the period written here is what stands in the two date fields
// afterwards.
void TVigil13a::FormShow(QObject* Sender)
{
    TfrmRelVigilBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(data.ini, data.fim, 10);
}

QString TVigil13a::MontaSQL(QVariantList& parametros)
{
    // Two sets of tables can hold the visits. Both queries return the same column names, with
    // aliases where the tables differ (tpvisita, obs, CodVisita), so one report serves both. The
    // joins are inner ones, so a visit whose type is not found is left out.
    const bool nova = VigilanciaNova();
    QString sql = nova ? QStringLiteral("select e.cod, e.ncad, e.razao, e.nfantasia, v.data, tp.nome as tpvisita, v.txmulta, "
                                        "v.obsv as obs, v.cod as CodVisita from estab e, vsvisita v, tab_nome tp "
                                        "where e.cod = v.estab_cod and v.tipo_cod = tp.seq ")
                       : QStringLiteral("select e.cod, e.ncad, e.razao, e.nfantasia, v.data, tp.descricao as tpvisita, v.txmulta, "
                                        "v.obs, v.codigo as CodVisita from estab e, vsalvara v, tpvisita tp "
                                        "where e.cod = v.estab and v.tipo = tp.codigo ");
    sql += CondicaoSituacao(kAtivo, kInativo);
    parametros.clear();
    sql += CondicaoData(data, QStringLiteral("v.data"), parametros);
    sql += RelCadastro::Condicao(estabelecimento, QStringLiteral("e.cod"));
    // The visit type column has a different name in each set of tables, so this choice must follow
    // the same flag as the query above.
    sql += RelCadastro::Condicao(tipoVisita, nova ? QStringLiteral("v.tipo_cod") : QStringLiteral("v.tipo"));
    // Id 1 sorts by e.cod and the other by e.razao, which are the columns TVigilRP15a groups by
    // for the same ids.
    return sql + (rgOrdem->checkedId() == 1 ? QStringLiteral(" order by e.cod") : QStringLiteral(" order by e.razao"));
}

void TVigil13a::Imprime()
{
    QVariantList parametros;
    const QString sql = MontaSQL(parametros);
    // The flag is asked for again here and has to agree with the answer MontaSQL got, since the
    // report uses it to pick the query that reads the visit codes.
    TVigilRP15a rel(this, rgOrdem->checkedId(), VigilanciaNova());
    rel.grupo->Header().ForceNewPage = chkAvancaPagina->isChecked();
    Emite(rel, sql, parametros, QStringLiteral("Sem resultados para serem exibidos."));
}

// ------------------------------------------------------------ activity dates

TVigilRP16a::TVigilRP16a(QWidget* parent)
    : TfrmRelAgua(parent, QStringLiteral("VigilRP16a"), QStringLiteral("Relatório Estabelecimentos por Periodo de Atividade"))
{
    // Needs the longer select list: CNPJ, CPF, RG, RESP, RAZAO and OUTRAS are selected only when
    // the detailed option is checked.
    Campo(0, 1, 18, 40, QStringLiteral("Número:"), QStringLiteral("NCAD"));
    Campo(65, 1, 12, 45, QStringLiteral("CNPJ:"), QStringLiteral("CNPJ"));
    Campo(125, 1, 10, 30, QStringLiteral("CPF:"), QStringLiteral("CPF"));
    Campo(165, 1, 8, 20, QStringLiteral("RG:"), QStringLiteral("RG"));
    Campo(0, 6, 26, 150, QStringLiteral("Responsável:"), QStringLiteral("RESP"));
    Campo(0, 11, 30, 150, QStringLiteral("Nome Fantasia:"), QStringLiteral("NFANTASIA"));
    Campo(0, 16, 28, 150, QStringLiteral("Razão Social:"), QStringLiteral("RAZAO"));
    Data(DetailBand1, 0, 21, 36, QStringLiteral("Início Atividade:"), QStringLiteral("DTINI"));
    Data(DetailBand1, 90, 21, 30, QStringLiteral("Fim Atividade:"), QStringLiteral("DTFIM"));
    Campo(0, 26, 40, 150, QStringLiteral("Atividade Principal:"), QStringLiteral("ATIVIDADE"));
    DetailBand1->AddLabel(0, 31, 40, 4.5, QStringLiteral("Outras Atividades:")).bold();
    DetailBand1->AddField(40, 31, 150, 4.5, QStringLiteral("OUTRAS")).memo();
    DetailBand1->AddHLine(37);
    DetailBand1->Height = 38;
    Total(QStringLiteral("Contagem:"));
}

TVigilRP17a::TVigilRP17a(QWidget* parent)
    : TfrmRelAgua(parent, QStringLiteral("VigilRP17a"), QStringLiteral("Relatório Estabelecimentos por Periodo de Atividade"))
{
    ColumnHeaderBand1->Height = 6;
    ColumnHeaderBand1->Font.Bold = true;
    // Start and width of each column, leaving a gap of 1 between neighbours: the second starts at
    // 27 and is 60 wide, so it ends at 87 and the third starts at 88. The last one ends at 190.
    const qreal x[] = {0, 27, 88, 145, 168};
    const qreal w[] = {26, 60, 56, 22, 22};
    const char* titulos[] = {"Cadastro", "Nome Fantasia", "Atividade", "Data Início", "Data Fim"};
    const char* campos[] = {"NCAD", "NFANTASIA", "ATIVIDADE", "DTINI", "DTFIM"};
    DetailBand1->Height = 5;
    for (int i = 0; i < 5; ++i) {
        ColumnHeaderBand1->AddLabel(x[i], 0, w[i], 5, QString::fromUtf8(titulos[i]));
        TReportItem& f = DetailBand1->AddField(x[i], 0, w[i], 5, QLatin1String(campos[i]));
        // Columns 3 and 4 are the dates; a column inserted ahead of them shifts this index.
        if (i >= 3) f.format(TReportFormat::Date());
    }
    Total(QStringLiteral("Contagem:"));
}

TfrmRelEstab::TfrmRelEstab(QWidget* parent)
    : TfrmRelVigilBase(parent, QStringLiteral("frmRelEstab"), QStringLiteral("Relatório Estabelecimentos por Data de Atividade"))
{
    auto* g = new QGroupBox(QStringLiteral("Periodo de Atividade"), this);
    auto* l = new QHBoxLayout(g);
    rbInicio = botao<QRadioButton>(g, "rbInicio", QStringLiteral("Início de Atividade"));
    rbFim = botao<QRadioButton>(g, "rbFim", QStringLiteral("Fim de Atividade"));
    // The two buttons exclude each other because they share the parent g, so no button group is
    // needed. Starting with one checked means MontaSQL has a definite choice.
    rbInicio->setChecked(true);
    l->addWidget(rbInicio);
    l->addWidget(rbFim);
    principal->insertWidget(0, g);
    grpSelecao->setTitle(QStringLiteral("Atividades"));
    PesquisaAtividade(atividade);
    AdicionaFiltro(atividade, "chkAtividade", QStringLiteral("Atividade"), "edt_Ramo", "spbtnPesqAtividade");
    // Runs when the user leaves the field or presses Enter, and turns "1--5" into "1-5". Setting
    // the text from code does not emit editingFinished, so the slot does not call itself. The
    // connection needs atividade.edit, so it follows AdicionaFiltro.
    connect(atividade.edit, &QLineEdit::editingFinished, this,
            [this] { atividade.edit->setText(atividade.edit->text().replace(QStringLiteral("--"), QStringLiteral("-"))); });
    rgOrdem = AdicionaRadios("rgOrdem", QStringLiteral("Ordenar por:"),
                             {QStringLiteral("Número do Cadastro"), QStringLiteral("Nome Fantasia"), QStringLiteral("Início Atividade")});
    chkAvancaPagina = Avanca(this, principal);
    chkDetalhado = botao<QCheckBox>(this, "chkDetalhado", QStringLiteral("Cadastro Detalhado"));
    principal->insertWidget(principal->count() - 1, chkDetalhado);
    auto* p = new QGroupBox(QStringLiteral("  Período  "), this);
    auto* lp = new QHBoxLayout(p);
    edtInicio = CampoData(p, "edtInicio");
    edtFim = CampoData(p, "edtFim");
    lp->addWidget(rotulo(QStringLiteral("Inicio:"), edtInicio, p));
    lp->addWidget(edtInicio);
    lp->addWidget(rotulo(QStringLiteral("Fim.:"), edtFim, p));
    lp->addWidget(edtFim);
    lp->addStretch();
    principal->insertWidget(principal->count() - 1, p);
}

// The main activity's description and the secondary ones joined by ", "
// are read with each establishment.
QString TfrmRelEstab::MontaSQL(QVariantList& parametros)
{
    // estab has no alias in this query, which is why the subqueries refer to estab.atip and
    // estab.cod. The two select lists serve the two reports: a column added to one report must be
    // added to its own list.
    QString sql = chkDetalhado->isChecked() ? QStringLiteral("select cod, ncad, cnpj, cpf, rg, resp, nfantasia, razao, dtini, dtfim, atip ")
                                            : QStringLiteral("select cod, ncad, nfantasia, atip, dtini, dtfim ");
    sql += QStringLiteral(", (select a.descr from atiestab a where a.codigo = estab.atip) as atividade ");
    // list() gathers the secondary activities into one text, so an establishment stays on one row
    // and is counted once however many it has. With none, the column is null.
    if (chkDetalhado->isChecked())
        sql += QStringLiteral(", (select list(a.descr, ', ') from atiestab a, atisec s where a.codigo = s.codati "
                              "and s.codestab = estab.cod) as outras ");
    sql += QStringLiteral(" from estab where 0=0 ");
    // The start option also asks for an empty dtfim, so an establishment that opened within the
    // period but has since closed is not listed there. It appears under the end option if its
    // closing date falls in the period; open ones never do, as a null date fails the between.
    sql += rbInicio->isChecked() ? QStringLiteral(" and dtfim is null and dtini between ? and ? ")
                                 : QStringLiteral(" and dtfim between ? and ? ");
    // Start before end, matching the two marks of the between. The texts are converted without a
    // check here, because Imprime has already tested the period.
    parametros = {TFuncaoGeral::TextoParaData(edtInicio->text()), TFuncaoGeral::TextoParaData(edtFim->text())};
    sql += RelCadastro::Condicao(atividade, QStringLiteral("atip"));
    static const char* const ordens[] = {" order by ncad", " order by nfantasia", " order by dtini"};
    return sql + QLatin1String(ordens[qBound(0, rgOrdem->checkedId(), 2)]);
}

void TfrmRelEstab::Imprime()
{
    // Must come before MontaSQL, which takes both dates as typed.
    if (TFuncaoGeral::PeriodoInvalido(edtInicio, edtFim)) return;
    QVariantList parametros;
    const QString sql = MontaSQL(parametros);
    // The same check box chose the select list in MontaSQL, so report and columns fit together.
    // The page option applies to the detailed report alone; the other prints one short line per
    // establishment and ignores it.
    if (chkDetalhado->isChecked()) {
        TVigilRP16a rel(this);
        rel.DetailBand1->ForceNewPage = chkAvancaPagina->isChecked();
        Emite(rel, sql, parametros);
    } else {
        TVigilRP17a rel(this);
        Emite(rel, sql, parametros);
    }
}
