/*
 * Prints the supplier, laboratory, material and medicine registers, each from its own window.
 * Imprime builds a layout, asks the window for a SELECT made from its filters and radio buttons,
 * and gives both to Emite. The layouts refer to the result's columns by upper-case name, so
 * queries and layouts have to change together. Where a report can be broken into groups, the id of
 * rgQuebra decides both the group columns of the query and the group band of the layout, and the
 * rows are ordered by group name and then group code so that a group stays in one run.
 */
#include "U_rel_cadastros.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(Tfrm_relatorio_fornecedor);
REGISTRA_CLASSE(Tfrm_relatorio_laboratorio);
REGISTRA_CLASSE(Tfrm_relatorio_materiais);
REGISTRA_CLASSE(Tfrm_relatorio_medicamento);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }

struct Coluna {
    // Left edge and width of the column, used alike for its heading and its value.
    qreal x, w;
    const char* titulo;
    const char* campo;
};

// Column header and detail fields of a plain list.
void Colunas(TReport& r, TReportBand& d, const std::vector<Coluna>& cols)
{
    // Columns made here are plain text aligned as the bands default. A layout that needs a
    // calculated, masked or right-aligned column adds it afterwards to this same header through
    // ColumnHeader() and to the detail band by hand.
    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    for (const Coluna& c : cols) {
        ch.AddLabel(c.x, 0.5, c.w, 5, S(c.titulo));
        d.AddField(c.x, 0, c.w, 5, S(c.campo));
    }
    ch.AddHLine(5.8);
}

void Total(TReportBand& b, const QString& texto)
{
    b.AddHLine(0.5);
    // The space separates the label from the number: with 12 lines the supplier list ends in
    // "Total de Fornecedores: 12".
    b.AddCount(0, 1, 100, 5).prefix(texto + QLatin1Char(' ')).bold();
}

// The label and value pairs of a register block, a row of up to three.
struct Par {
    const char* rotulo;
    const char* campo;
};
void Bloco(TReportBand& d, qreal largura, const std::vector<std::vector<Par>>& linhas)
{
    qreal y = 1;
    for (const auto& linha : linhas) {
        // A row is always divided into thirds, even if it holds fewer pairs, so the columns line
        // up down the block. With a width of 180 each third is 60: the second label starts at 60,
        // its value at 95 and is 24 wide, which leaves 1 free before the third label at 120.
        const qreal w = largura / 3;
        qreal x = 0;
        for (const Par& p : linha) {
            d.AddLabel(x, y, 34, 5, S(p.rotulo)).bold();
            d.AddField(x + 35, y, w - 36, 5, S(p.campo));
            x += w;
        }
        y += 5.5;
    }
    // Replaces the height the band was created with, now that the number of rows is known. Six
    // rows of 5.5 starting at 1 end at y = 34, so the band is 35.5 high and the closing line, at
    // 35, still falls inside it.
    d.Height = y + 1.5;
    d.AddHLine(y + 1);
}

// Column set for search windows whose query returns its columns as Cod and Nome. The material and
// medicine searches return nomeabr and therefore pass their own set.
QVector<TfrmSelRelEstoque::TColunaPesquisa> colunasCodNome(const char* titulo, int largura)
{
    return {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S(titulo), S("E"), largura}};
}
} // namespace

// ---------------------------------------------------------------- layouts

TRelCadastro::TRelCadastro(const QString& titulo)
{
    // Caption and printed title start out equal, but they are separate texts: the supplier and
    // laboratory windows later shorten the caption and the title on the page stays as given here.
    QuickRep1.Caption = titulo;
    qrlTitulo->Text = titulo;
}

Tfrm_rel_fornecedor::Tfrm_rel_fornecedor(bool avanca) : TRelCadastro(S("Cadastro de Fornecedor Simplificado"))
{
    TReportBand& d = QuickRep1.Detail(5);
    d.ForceNewPage = avanca;
    // The last column takes whatever width remains after 165. CONTATO_FONECEDORES is spelled as in
    // the SELECT of MontaSQL; correcting it in one place alone would break the match.
    Colunas(QuickRep1, d,
            {{0, 16, "Código", "CODI_FORNECEDORES"}, {17, 60, "Nome", "NOME_FORNECEDORES"},
             {78, 45, "Nome Fantasia", "NOME_FANTASIA"}, {124, 40, "Contato", "CONTATO_FONECEDORES"},
             {165, Largura - 165, "Telefone", "FONE_FORNECEDORES"}});
    Total(QuickRep1.Summary(7), S("Total de Fornecedores:"));
}

Tfrm_rel_fornecedor_det::Tfrm_rel_fornecedor_det(bool avanca) : TRelCadastro(S("Cadastro de Fornecedor Detalhado"))
{
    TReportBand& d = QuickRep1.Detail(5);
    d.ForceNewPage = avanca;
    // Address names such as NOME_RUAS and NOME_CIDADES are not in the supplier row; they come from
    // the joins in MontaSQL. This layout has no summary band and so prints no total.
    Bloco(d, Largura,
          {{{"Código:", "CODI_FORNECEDORES"}, {"Razão Social:", "NOME_FORNECEDORES"}, {"Nome Fantasia:", "NOME_FANTASIA"}},
           {{"Email:", "MAIL_FORNECEDORES"}, {"Contato:", "CONTATO_FONECEDORES"}, {"Telefone:", "FONE_FORNECEDORES"}},
           {{"Fax:", "FAX_FORNECEDORES"}, {"CNPJ:", "CNPJ_FORNECEDORES"}, {"Página:", "INTERNET"}},
           {{"Rua:", "NOME_RUAS"}, {"Número:", "NUMERO_FORNECEDORES"}, {"Inscrição Estadual:", "IE"}},
           {{"Bairro:", "NOME_BAIRROS"}, {"CEP:", "CEP"}, {"Inscrição Municipal:", "IM"}},
           {{"Cidade:", "NOME_CIDADES"}, {"Estado:", "SIGL_UEFE"}, {"País:", "NOME_PAIS"}}});
}

Tfrm_rel_laboratorio::Tfrm_rel_laboratorio(bool avanca) : TRelCadastro(S("Cadastro de Laboratório"))
{
    TReportBand& d = QuickRep1.Detail(5);
    d.ForceNewPage = avanca;
    Colunas(QuickRep1, d,
            {{0, 16, "Código", "CODI_LABORATORIOS"}, {17, 70, "Nome", "NOME_LABORATORIOS"},
             {88, 32, "CNPJ", "CNPJ_LABORATORIOS"}, {121, 40, "Contato", "CONT_LABORATORIOS"},
             {162, Largura - 162, "Telefone", "FONE_LABORATORIOS"}});
    Total(QuickRep1.Summary(7), S("Total de Laboratórios:"));
}

Tfrm_rel_material::Tfrm_rel_material(const QString& titulo, const QString& rotuloGrupo, bool avanca) : TRelCadastro(titulo)
{
    TReport& r = QuickRep1;
    // An empty label means no break. The key GRUPCOD exists in the query only for a break by
    // warehouse or class, so the label must be empty in the other case, as Imprime arranges.
    if (!rotuloGrupo.isEmpty()) {
        // The warehouse or class breaks by its code: two of one name are two groups.
        TReportGroup& g = r.AddGroup(S("GRUPCOD"));
        g.Name = S("qrgrpGrupo");
        TReportBand& gh = g.Header(6);
        gh.AddLabel(0, 0.5, 25, 5, rotuloGrupo).bold().named(S("qrlblGrupo"));
        gh.AddField(26, 0.5, Largura - 26, 5, S("GRUPNOM")).bold().named(S("qrdbGrupo"));
        Total(g.Footer(7), S("Total de Materiais do Grupo.:"));
    }
    TReportBand& d = r.Detail(5);
    d.ForceNewPage = avanca;
    Colunas(r, d, {{0, 16, "Código", "COD"}, {17, 95, "Nome", "NOME"}, {113, 50, "Local Físico", "NOMELOCAL"}});
    // The price needs a mask and right alignment, which Colunas does not offer, so its heading and
    // field are added to the same two bands here.
    r.ColumnHeader().AddLabel(164, 0.5, Largura - 164, 5, S("Preço")).right();
    d.AddField(164, 0, Largura - 164, 5, S("PRECO")).format(TReportFormat::Mask(S("0.00"))).right();
    Total(r.Summary(7), S("Total Geral de Materiais:"));
}

Tfrm_rel_medicamento_grup::Tfrm_rel_medicamento_grup(const QString& rotuloGrupo, bool avanca, bool detalhado)
    : TRelCadastro(detalhado ? S("Cadastro de Medicamento Detalhado Classificado por Grupo")
                             : S("Cadastro de Medicamento Simplificado Classificado por Grupo"))
{
    TReport& r = QuickRep1;
    if (detalhado) qrsPagina->Text = S("Pagina: [PAGE]");
    // The label doubles as the switch for breaking. Without one the group still exists but its key
    // is the constant 0, so it never changes and the whole report is one group with a header of
    // height 0. The footer count below then serves as the grand total, and no summary band is
    // needed.
    const bool quebra = !rotuloGrupo.isEmpty();
    // The group breaks by its code: two of one name are two groups.
    TReportGroup& g = quebra ? r.AddGroup(S("CODGRUPO")) : r.AddGroup([](const TReportRow&) { return QVariant(0); });
    g.Name = S("qrgrpQuebra");
    TReportBand& gh = g.Header(quebra ? 6 : 0);
    // The advance is set on the group header, not on the detail band, so medicines of one group
    // follow each other even with it on.
    gh.ForceNewPage = avanca;
    if (quebra) {
        gh.AddLabel(0, 0.5, 25, 5, rotuloGrupo).bold().named(S("qrlblGrupo"));
        gh.AddField(26, 0.5, Largura - 26, 5, S("NOMGRUPO")).bold().named(S("qrdbGrupo"));
    }
    Total(g.Footer(7), S("Total de Medicamentos:"));
    TReportBand& d = r.Detail(5);
    const auto unidade = [this](const TReportRow& row) { return NomeUnidadeMedida(row.value(S("UMED"))); };
    if (!detalhado) {
        Colunas(r, d, {{0, 16, "Código", "COD"}, {17, 100, "Nome", "NOMEABR"}});
        r.ColumnHeader().AddLabel(118, 0.5, 40, 5, S("Unidade de Medida"));
        r.ColumnHeader().AddLabel(159, 0.5, Largura - 159, 5, S("Quantidade Minima")).right();
        d.AddCalc(118, 0, 40, 5, unidade).named(S("unidade"));
        d.AddField(159, 0, Largura - 159, 5, S("QTMIN")).right();
        // The simplified list is complete at this point; what follows builds the detailed block,
        // which has no column header.
        return;
    }
    // The names of the line come joined to it.
    const auto nome = [](const char* campo) {
        // The field name is copied into the returned function, which runs later, row by row. A
        // value that is empty once trimmed prints as "Não Informado". The fields read this way
        // (NOMELAB, NOMECLASSE, NOMELOCAL) are selected only by SQLMedicamentos(true), so layout
        // and query must be given the same detalhado.
        return [c = S(campo)](const TReportRow& row) {
            const QString v = row.str(c).trimmed();
            return QVariant(v.isEmpty() ? S("Não Informado") : v);
        };
    };
    const qreal w = Largura / 2;
    struct Item {
        // A null label marks an empty cell, which draws nothing.
        const char* rotulo;
        TReportCalc calc;
        // Name given to the value's report item; null leaves it unnamed.
        const char* nome;
    };
    const std::vector<std::pair<Item, Item>> linhas = {
        {{"Código:", [](const TReportRow& row) { return row.value(S("COD")); }, nullptr},
         {"Nome Abreviado:", [](const TReportRow& row) { return row.value(S("NOMEABR")); }, nullptr}},
        {{"Nome:", [](const TReportRow& row) { return row.value(S("NOME")); }, nullptr}, {nullptr, nullptr, nullptr}},
        {{"Laboratório:", nome("NOMELAB"), "laboratorio"},
         {"Tipo:", [](const TReportRow& row) { return row.value(S("TPMED")); }, nullptr}},
        {{"Classificação:", nome("NOMECLASSE"), "classificacao"}, {"Unidade de Medida:", unidade, "unidade"}},
        {{"Quantidade Mínima:", [](const TReportRow& row) { return row.value(S("QTMIN")); }, nullptr},
         {"Preço:",
          [](const TReportRow& row) {
              // A null price is printed as the fixed text 0,00 and does not reach the mask.
              return QVariant(row.isNull(S("PRECO")) ? S("0,00") : TReportFormat::Mask(S("0.00")).apply(row.num(S("PRECO"))));
          },
          "preco"}},
        {{"Código de Barras:", [](const TReportRow& row) { return row.value(S("CODB")); }, nullptr},
         {"Local Físico:", nome("NOMELOCAL"), "local"}},
    };
    qreal y = 1;
    for (const auto& [a, b] : linhas) {
        int k = 0;
        for (const Item* it : {&a, &b}) {
            // An empty cell is skipped, but k still advances, so the position depends on the place
            // in the pair and not on what was drawn before.
            if (it->rotulo) {
                const qreal x = k * w;
                d.AddLabel(x, y, 32, 5, S(it->rotulo)).bold();
                // If the right cell is empty the left value runs across the page. With Largura 190
                // each half is 95: a paired value is 95 - 34 = 61 wide, while the full name gets
                // 190 - 34 = 156.
                TReportItem& v = d.AddCalc(x + 33, y, (b.rotulo ? w : Largura) - 34, 5, it->calc);
                if (it->nome) v.named(S(it->nome));
            }
            ++k;
        }
        y += 5.5;
    }
    d.Height = y + 1.5;
    d.AddHLine(y + 1);
}

Tfrm_rel_med_pac_grup::Tfrm_rel_med_pac_grup(const QString& titulo, bool porPrograma, bool avanca) : TRelCadastro(titulo)
{
    TReport& r = QuickRep1;
    // Programs and medicines break by their codes: two of one name are two groups.
    if (porPrograma) {
        // The program group is added before the medicine group, as the outer of the two: the rows
        // come ordered by program and then by medicine, so a medicine that belongs to two programs
        // appears once under each with its own patients.
        TReportGroup& gp = r.AddGroup(S("CODI_PROGRAMA"));
        gp.Name = S("qrgrpPrograma");
        TReportBand& h = gp.Header(6);
        h.ForceNewPage = avanca;
        h.AddLabel(0, 0.5, 22, 5, S("Programa:")).bold();
        h.AddField(23, 0.5, Largura - 23, 5, S("NOME_PROGRAMA")).bold();
    }
    TReportGroup& gm = r.AddGroup(S("COD"));
    gm.Name = S("qrgrpMedicam");
    TReportBand& h = gm.Header(6);
    // The page advance goes to the outermost group. With programs that is the program header
    // above, so here it is set only when medicines are the first level.
    if (!porPrograma) h.ForceNewPage = avanca;
    h.AddLabel(4, 0.5, 25, 5, S("Medicamento:")).bold();
    h.AddField(30, 0.5, 16, 5, S("COD")).bold();
    h.AddField(47, 0.5, Largura - 47, 5, S("NOMEABR")).bold();
    Total(gm.Footer(7), S("Total de Pacientes:"));
    TReportBand& d = r.Detail(5);
    Colunas(r, d,
            {{8, 18, "Código", "CODI_PACIENTES"}, {27, 100, "Nome do Paciente", "NOME_PACIENTES"},
             {128, 22, "Dt.Nascto", "NASC_PACIENTES"}, {151, Largura - 151, "Identidade", "RGID_PACIENTES"}});
    // Colunas creates its fields without a format, so the birth date is looked up among the band's
    // items and given one. The comparison is with the exact upper-case name passed in the column
    // list.
    for (const auto& it : d.Items())
        if (it->Field == S("NASC_PACIENTES")) it->Format = TReportFormat::Date();
}

// ---------------------------------------------------------------- suppliers

Tfrm_relatorio_fornecedor::Tfrm_relatorio_fornecedor(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frm_relatorio_fornecedor"));
    setWindowTitle(S("Relatório de Fornecedores"));
    // The callback uses the member fornecedor at the time of the click, by which time the filter
    // returned by CriaFiltro has been stored in it.
    fornecedor = CriaFiltro("chkFornec", "edtFornec", "spbtnPesqFornec", S("Fornecedor:"), [this] {
        PesquisaLista(fornecedor,
                      S("Select Codi_Fornecedores as Cod, Nome_Fornecedores as Nome from Fornecedores order by  Nome_Fornecedores"),
                      S("Fornecedor"), S("Nome"), colunasCodNome("Nome do Fornecedor", 300));
    });
    chkDetalhado = CriaOpcao("chkDetalhado", QString(), S("Cadastro Detalhado"));
    chkAvancar = CriaOpcao("chkAvancar", QString(), S("Avançar Página"));
    rgOrdem = CriaRadio("rgOrdem", S("  Ordenar Fornecedor por  "), {S("Código"), S("Razão"), S("Fantasia")}, 0);
    btnImprimir->setObjectName(S("bt_ok"));
    btnImprimir->setText(S("&Imprimir"));
    btnFechar->setObjectName(S("bt_fechar"));
    btnFechar->setText(S("&Fechar"));
}

QString Tfrm_relatorio_fornecedor::MontaSQL() const
{
    // Indexed by the rgOrdem button, so the order here must follow its captions. The clamp below
    // turns an id of -1, no button checked, into ordering by code.
    const char* ordens[] = {" ORDER BY codi_fornecedores", " ORDER BY nome_fornecedores", " ORDER BY nome_fantasia"};
    // One query serves the simplified and the detailed layout. The address tables are left joined,
    // so a supplier with no city, street or country recorded is still listed. WHERE 0=0 is there
    // so that the filter can be appended as a further condition, or nothing at all if it is
    // unticked.
    return S("SELECT codi_fornecedores, nome_fornecedores, nome_fantasia, contato_fonecedores,  fone_fornecedores, ")
        + S("c.nome_cidades, b.nome_bairros, f.cnpj_fornecedores, r.nome_ruas, u.sigl_uefe, p.nome_pais,  f.INTERNET, ")
        + S("f.FAX_FORNECEDORES, f.MAIL_FORNECEDORES, f.IE, f.IM, f.cep, f.numero_fornecedores FROM fornecedores f ")
        + S(" left join cidades c on c.codi_cidades = f.municipio_fornecedores ")
        + S(" left join bairros b on b.codi_bairros = f.bairro_cod ")
        + S(" left join ruas    r on r.codi_ruas = f.logradouro_fornecedores ")
        + S(" left join uefe    u on u.codi_uefe = f.estado_fornecedores ")
        + S(" left join paises  p on p.codi_pais = f.pais_fornecedores  WHERE 0=0 ")
        + FiltroMarcado(fornecedor, S("codi_fornecedores")) + S(ordens[qBound(0, rgOrdem->checkedId(), 2)]);
}

void Tfrm_relatorio_fornecedor::Imprime()
{
    ExecutaComTrataErro([this] {
        const bool avanca = chkAvancar->isChecked();
        if (chkDetalhado->isChecked()) {
            Tfrm_rel_fornecedor_det rel(avanca);
            // Changes the caption alone; the title printed on the page was set by the constructor
            // and keeps its longer wording.
            rel.QuickRep1.Caption = S("Fornecedores");
            Emite(rel, MontaSQL(), QString());
        } else {
            Tfrm_rel_fornecedor rel(avanca);
            rel.QuickRep1.Caption = S("Fornecedores");
            Emite(rel, MontaSQL(), QString());
        }
    });
}

// ---------------------------------------------------------------- laboratories

Tfrm_relatorio_laboratorio::Tfrm_relatorio_laboratorio(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frm_relatorio_laboratorio"));
    setWindowTitle(S("Relatório de Laboratórios"));
    laboratorio = CriaFiltro("ck_Laborat", "edt_Laborat", "spbtnPesqLab", S("Laboratório.:"), [this] {
        PesquisaLista(laboratorio,
                      S("Select Codi_Laboratorios as Cod, Nome_Laboratorios as Nome from Laboratorios order by  Nome_Laboratorios"),
                      S("Laboratorios"), S("Nome"), colunasCodNome("Nome do Laboratorio", 300));
    });
    chkAvancar = CriaOpcao("chkAvancar", QString(), S("Avançar Página"));
    rgOrdem = CriaRadio("rgOrdem", S("  Ordenar por  "), {S("Código"), S("Nome")}, 1);
    btnImprimir->setObjectName(S("bt_ok"));
    btnImprimir->setText(S("&Imprimir"));
    btnFechar->setObjectName(S("bt_fechar"));
    btnFechar->setText(S("&Fechar"));
}

QString Tfrm_relatorio_laboratorio::MontaSQL() const
{
    // Any choice other than button 0 orders by name, which is also what the window starts with.
    return S("SELECT codi_laboratorios, nome_laboratorios, cnpj_laboratorios,  fone_laboratorios, cont_laboratorios ")
        + S(" FROM laboratorios WHERE 0=0 ") + FiltroMarcado(laboratorio, S("codi_laboratorios"))
        + (rgOrdem->checkedId() == 0 ? S(" ORDER BY codi_laboratorios") : S(" ORDER BY nome_laboratorios"));
}

void Tfrm_relatorio_laboratorio::Imprime()
{
    ExecutaComTrataErro([this] {
        Tfrm_rel_laboratorio rel(chkAvancar->isChecked());
        rel.QuickRep1.Caption = S("Laboratórios");
        Emite(rel, MontaSQL(), QString());
    });
}

// ---------------------------------------------------------------- materials

Tfrm_relatorio_materiais::Tfrm_relatorio_materiais(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frm_relatorio_materiais"));
    setWindowTitle(S("Relatório de Materiais"));
    almoxarifado = CriaFiltroAlmox("ck_almoxarifado", "edt_almoxarifado", "spbtnPesqAlmox", S("Almoxarifado:"), true);
    material = CriaFiltro("ck_material", "edt_material", "spbtnPesqMaterial", S("Material:"), [this] {
        PesquisaLista(material, S("Select m.cod, m.nomeabr from Material m order by nomeabr"), S("Materiais"), S("Nomeabr"),
                      {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}});
    });
    classe = CriaFiltro("ck_classe", "edt_classe", "spbtnPesqClasse", S("Classe:"), [this] {
        PesquisaLista(classe, S("Select Codred as Cod, nome from class_material where tipo = 0 order by nome"), S("Classe"),
                      S("Nome"), colunasCodNome("Nome da Classe", 300));
    });
    ck_avancar = CriaOpcao("ck_avancar", QString(), S("Av. Página"));
    rgOrdem = CriaRadio("rgOrdem", S(" Ordem "), {S("Código"), S("Descrição")}, 0);
    // The ids decide the query in MontaSQL and the title and label in Imprime: 1 is the warehouse
    // and 2 the class. A new break has to be added in each of these places.
    rgQuebra = CriaRadio("rgQuebra", S(" Quebra "), {S("Sem Quebra"), S("Almoxarifado"), S("Classe Mater.")}, 0);
    btnImprimir->setObjectName(S("bt_ok"));
    btnImprimir->setText(S("&Imprimir"));
    btnFechar->setObjectName(S("bt_fechar"));
    btnFechar->setText(S("&Fechar"));
}

QString Tfrm_relatorio_materiais::MontaSQL() const
{
    // This piece holds the common columns together with the FROM clause. That lets a break put its
    // own columns in front of it and its joins behind it, and the aliases m, c and l are available
    // in each variant.
    const QString b = S(" m.cod, m.nome, m.nomeabr, m.preco, l.nome as NomeLocal FROM material m ")
        + S("left join Class_Material c on c.codred = m.classif  left join class_localfis l on l.codred = m.localf");
    const int q = rgQuebra->checkedId();
    QString sql;
    // Breaking by warehouse goes through the stock table, so a material with no row in estmat
    // drops out. Distinct merges the repeats: three estmat rows of one material in warehouse 2
    // give one line, while rows in warehouses 2 and 5 give one line in each group. The break by
    // class keeps materials without a class, since that table is left joined.
    if (q == 1)
        sql = S("SELECT distinct e.almo as GrupCod, a.nome_almoxarifado as GrupNom, ") + b
            + S(" inner join estmat e on e.cod = m.cod ") + S(" inner join almoxarifados a on a.codi_almoxarifado = e.almo ");
    else if (q == 2)
        sql = S("SELECT distinct m.classif as GrupCod, c.nome as GrupNom, ") + b;
    else
        sql = S("SELECT distinct ") + b;
    sql += S(" WHERE 0=0 ") + FiltroMarcado(material, S("m.cod")) + FiltroMarcado(classe, S("c.codred"));
    // The alias e exists only in the warehouse query, so the warehouse filter is added there
    // alone; in the other queries it would name an unknown table.
    if (q == 1) sql += FiltroMarcado(almoxarifado, S("e.almo"));
    const bool codigo = rgOrdem->checkedId() == 0;
    // The group name comes first for reading and the code second, so that two groups of one name
    // do not mix their rows. m.nomeabr is selected though the layout does not print it, because
    // many databases accept in ORDER BY of a SELECT DISTINCT only columns that are selected.
    if (q > 0) return sql + (codigo ? S(" ORDER BY GrupNom, GrupCod, m.cod") : S(" ORDER BY GrupNom, GrupCod, m.nomeabr"));
    return sql + (codigo ? S(" ORDER BY m.cod") : S(" ORDER BY m.nomeabr"));
}

void Tfrm_relatorio_materiais::Imprime()
{
    // A failed check of the warehouses ends the print before any layout or query is built.
    if (!ValidaAlmoxarifados()) return;
    ExecutaComTrataErro([this] {
        const int q = rgQuebra->checkedId();
        const QString titulo = q == 1   ? S("Cadastro de Materiais Classificado por Almoxarifado")
                               : q == 2 ? S("Cadastro de Materiais Classificado por Classe")
                                        : S("Cadastro de Materiais");
        // The label is filled for exactly the two breaks for which MontaSQL returns GrupCod and
        // GrupNom, so the layout does not group on a missing field.
        Tfrm_rel_material rel(titulo, q == 1 ? S("Almoxarifado:") : q == 2 ? S("Classe:") : QString(),
                              ck_avancar->isChecked());
        Emite(rel, MontaSQL(), QString());
    });
}

// ---------------------------------------------------------------- medicines

Tfrm_relatorio_medicamento::Tfrm_relatorio_medicamento(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frm_relatorio_medicamento"));
    setWindowTitle(S("Relatório de Medicamento"));
    almoxarifado = CriaFiltroAlmox("ck_almoxarifado", "edt_almoxarifado", "spbtnPesqAlmox", S("Almoxarifado:"), true);
    medicamento = CriaFiltro("ck_medicamento", "edt_medicamento", "spbtnPesqMedic", S("Medicamento:"), [this] {
        PesquisaLista(medicamento, S("select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"),
                      S("Nomeabr"), {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}});
    });
    classe = CriaFiltro("ck_classe", "edt_classe", "spbtnPesqClasse", S("Classe:"), [this] {
        PesquisaLista(classe, S("Select Codred as Cod, nome from class_med where tipo = 0 order by nome"), S("Classe"),
                      S("Nome"), colunasCodNome("Nome da Classe", 300));
    });
    programa = CriaFiltro("ck_programa", "edt_programa", "spbtnPesqPrograma", S("Programa:"), [this] {
        PesquisaLista(programa,
                      S("Select Codi_Programa as Cod, nome_programa as Nome from programas Order by Nome_Programa"),
                      S("Programas"), S("Nome"), colunasCodNome("Nome do Programa", 270));
    });
    // The medicine types share the table tab_nome with other lists; the join on the type's name
    // picks out this one, and inactive entries are not offered.
    tipo = CriaFiltro("ck_TpMedic", "Edt_TpMedic", "spbtnPesqTpMedic", S("Tipo Medic.:"), [this] {
        PesquisaLista(tipo,
                      S("Select n.cod, n.nome from tab_nome n inner join tab_tipo t  on t.cod = n.tab_tipo_cod ")
                          + S(" where n.ativo = 'S' and Upper(t.nome) = 'TIPO_MEDICAM'"),
                      S("Tipo de Medicamento"), S("Nome"), colunasCodNome("Tipo de Medicamento", 270));
    });
    componente = CriaFiltro("ck_componente", "edt_componente", "spbtnPesqComponente", S("Componente:"), [this] {
        PesquisaLista(componente,
                      S("Select Codi_CompoAtivos as Cod, Nome_CompoAtivos as Nome from CompoAtivos order by Nome_CompoAtivos"),
                      S("Componente"), S("Nome"), colunasCodNome("Nome do Componente", 270));
    });
    ck_avancar = CriaOpcao("ck_avancar", QString(), S("Avançar Página"));
    ck_detalhado = CriaOpcao("ck_detalhado", QString(), S("Cad. Detalhado"));
    ck_paciente = CriaOpcao("ck_paciente", QString(), S("Relação de Pacientes por Medicamento"));
    rgOrdem = CriaRadio("rgOrdem", S(" Ordenar por "), {S("Código"), S("Nome")}, 1);
    // The position of a caption is the index into quebras in SQLMedicamentos and rotulos in
    // Imprime, and rgQuebraClick relies on Programa being 3.
    rgQuebra = CriaRadio("rgQuebra", S(" Quebrar por "),
                         {S("Sem Quebra"), S("Almoxarifado"), S("Classe"), S("Programa"), S("Componente")}, 0);
    btnImprime = btnImprimir;
    btnImprime->setObjectName(S("btnImprime"));
    btnImprime->setText(S("&Imprimir"));
    btnFechar->setObjectName(S("bt_fechar"));
    btnFechar->setText(S("&Fechar"));
    connect(ck_paciente, &QCheckBox::toggled, this, [this] { ck_pacienteClick(); });
    // idClicked is sent for a user's click and not for setChecked, so the handler can put the
    // choice back to the first button without calling itself again.
    connect(rgQuebra, &QButtonGroup::idClicked, this, [this] { rgQuebraClick(); });
}

void Tfrm_relatorio_medicamento::ck_pacienteClick()
{
    const bool pacientes = ck_paciente->isChecked();
    // The patient report has no detailed form and does not join warehouses or components. The four
    // boxes are cleared on either change of ck_paciente, so ticks made before are not restored
    // when it is switched off.
    for (QCheckBox* c : {ck_detalhado, almoxarifado.ck, classe.ck, componente.ck}) {
        c->setChecked(false);
        c->setEnabled(!pacientes);
    }
}

void Tfrm_relatorio_medicamento::rgQuebraClick()
{
    const int q = rgQuebra->checkedId();
    // Patients can be listed without a break (0) or by program (3), as SQLPacientes has no other
    // grouping. A different choice is answered with a message and returned to "Sem Quebra".
    if (ck_paciente->isChecked() && q != 0 && q != 3) {
        TFuncaoGeral::Mensagem(S("Apenas quebra por Programa no relatório por paciente"));
        rgQuebra->button(0)->setChecked(true);
    }
}

QString Tfrm_relatorio_medicamento::SQLMedicamentos(bool detalhado) const
{
    // Built in the order columns, then FROM and joins, so that the columns of a break can be
    // placed before it and its joins after it. The detailed names have to be added before FROM is
    // appended below.
    QString m = S(" me.cod, me.nomeabr, me.qtmin, me.umed, me.preco, me.cod_fabricante as codlab, me.classe, me.lfis, ")
        + S("me.nome, me.codb, tn.nome as tpmed ");
    // The detailed register's names are joined to its lines.
    if (detalhado) m += S(", fb.nome_fornecedores as nomelab, cm.nome as nomeclasse, lf.nome as nomelocal ");
    // The medicine points to its type by tab_nome.seq, whereas the search window lists
    // tab_nome.cod. For this reason the type filter further down is built by
    // SQLFiltroTipoMedicamento and not by FiltroMarcado like the others. The left join keeps
    // medicines without a type.
    m += S(" FROM medic me left join tab_nome tn on (me.cod_tipo_medicamento = tn.seq) ");
    if (detalhado)
        m += S(" left join fornecedores fb on fb.codi_fornecedores = me.cod_fabricante ")
            + S(" left join class_med cm on cm.codred = me.classe left join class_localfis lf on lf.codred = me.lfis ");
    // colunas goes right after Select and so must end in a comma; juncoes goes after the common
    // joins.
    struct Quebra {
        const char* colunas;
        const char* juncoes;
    };
    // Entries follow the rgQuebra buttons. The joins are inner ones, so a medicine with no program
    // is absent from the break by program, and one in two programs is listed under both; the same
    // goes for components. The warehouse entry alone begins with distinct, because estmed can hold
    // several rows of a medicine in one warehouse.
    const Quebra quebras[] = {
        {"", ""},
        {"distinct al.nome_almoxarifado as NomGrupo, al.codi_almoxarifado as CodGrupo, ",
         " inner join estmed em on em.cod = me.cod  inner join almoxarifados al on al.codi_almoxarifado = em.almo"},
        {"cl.nome as NomGrupo, me.classe as CodGrupo,  ", " inner join class_med cl on  cl.codred = me.classe"},
        {"pg.nome_programa as NomGrupo, pg.codi_programa as CodGrupo, ",
         " inner join medprogramas pm on pm.medic = me.cod  inner join programas pg on pg.codi_programa = pm.programas "},
        {"ca.nome_compoativos as NomGrupo, ca.codi_compoativos as CodGrupo,  ",
         " inner join medcompo mc on mc.codmed = me.cod  inner join compoativos ca on ca.codi_compoativos = mc.codcompo"},
    };
    // An id of -1 becomes 0, the entry without a break.
    const int q = qBound(0, rgQuebra->checkedId(), 4);
    QString sql = S("Select ") + S(quebras[q].colunas) + m + S(quebras[q].juncoes) + S(" where 0=0 ")
        + FiltroMarcado(medicamento, S("me.cod")) + FiltroMarcado(classe, S("me.classe"))
        + TFuncaoLocal::SQLFiltroTipoMedicamento(tipo.ck, tipo.edt->text(), S("SEQ"), S("Me.cod_tipo_medicamento"));
    // Each of these filters uses an alias that only its own break joins (em, pm, mc), so it can be
    // applied only together with that break.
    if (q == 1) sql += FiltroMarcado(almoxarifado, S("em.Almo"));
    if (q == 3) sql += FiltroMarcado(programa, S("pm.programas"));
    if (q == 4) sql += FiltroMarcado(componente, S("mc.codcompo"));
    // The group columns lead the ordering only if there is a break, as NomGrupo and CodGrupo do
    // not exist otherwise. Breaking by class and ordering by name gives NomGrupo, CodGrupo,
    // me.nomeabr.
    return sql + S(" Order by ") + (q > 0 ? S(" NomGrupo, CodGrupo, ") : QString())
        + (rgOrdem->checkedId() == 0 ? S(" me.cod") : S(" me.nomeabr"));
}

QString Tfrm_relatorio_medicamento::SQLPacientes() const
{
    // Patients are tied to medicines through pacmed, and the inner joins leave out a medicine that
    // has no patient.
    const QString p = S(" m.cod, m.nomeabr, p.codi_pacientes, p.nome_pacientes, p.nasc_pacientes, p.rgid_pacientes ")
        + S(" FROM medic m  inner join pacmed c on c.codmed = m.cod  inner join pacientes p on p.codi_pacientes = c.codpa ");
    // Imprime makes the same test when it builds the layout, so CODI_PROGRAMA is selected whenever
    // the layout groups on it.
    const bool porPrograma = rgQuebra->checkedId() > 0;
    QString sql;
    if (porPrograma)
        sql = S("SELECT pg.nome_programa, pg.codi_programa, ") + p + S(" inner join medprogramas mp on mp.medic = m.cod  ")
            + S(" inner join programas    pg on pg.codi_programa = mp.programas") + S(" where 0=0 ")
            + FiltroMarcado(programa, S("pg.codi_programa"));
    else
        sql = S("SELECT ") + p + S(" where 0=0 ");
    sql += FiltroMarcado(medicamento, S("m.cod")) + FiltroMarcado(classe, S("m.classe"))
        + TFuncaoLocal::SQLFiltroTipoMedicamento(tipo.ck, tipo.edt->text(), S("SEQ"), S("M.cod_tipo_medicamento"));
    // Ordering by name adds the code behind it because the layout breaks on COD. If medicines 12
    // and 40 had the same name, their patients could otherwise alternate and open a new group at
    // each change.
    return sql + (porPrograma ? S(" ORDER BY pg.nome_programa, pg.codi_programa, ") : S(" ORDER BY "))
        + (rgOrdem->checkedId() == 0 ? S(" m.cod") : S(" m.nomeabr, m.cod"));
}

void Tfrm_relatorio_medicamento::Imprime()
{
    if (!ValidaAlmoxarifados()) return;
    ExecutaComTrataErro([this] {
        const bool avanca = ck_avancar->isChecked();
        // The patient report is decided first and returns, so the detailed option and the group
        // labels below do not apply to it.
        if (ck_paciente->isChecked()) {
            const bool porPrograma = rgQuebra->checkedId() > 0;
            Tfrm_rel_med_pac_grup rel(porPrograma ? S("Relação de Pacientes por Programa e por Medicamento")
                                                  : S("Relação de Pacientes por Medicamento"),
                                      porPrograma, avanca);
            Emite(rel, SQLPacientes(), QString());
            return;
        }
        // Same order as the rgQuebra buttons. The empty first label tells the layout that there is
        // no break, which matches the query of entry 0, where CodGrupo is not selected.
        const char* rotulos[] = {"", "Almoxarifado:", "Classe:", "Programa:", "Componente:"};
        const bool detalhado = ck_detalhado->isChecked();
        Tfrm_rel_medicamento_grup rel(S(rotulos[qBound(0, rgQuebra->checkedId(), 4)]), avanca, detalhado);
        Emite(rel, SQLMedicamentos(detalhado), QString());
    });
}
