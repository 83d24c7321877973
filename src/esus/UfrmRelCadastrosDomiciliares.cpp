/*
 * Builds the household registration report: to the common filters it adds the location, four
 * headed groups of boxes and five pull-down lists on living conditions, and it writes its own
 * statement. The constant tables drive both the widgets and the SQL. The constructor fills
 * m_cabecalhos in the order of kCabecalhos, and validation and the statement later pair the two by
 * index. MontaConsulta adds SQL text and parameter values side by side, because the placeholders
 * are matched by position.
 */
#include "UfrmRelCadastrosDomiciliares.h"

#include "ClassRegistry.h"
#include "UContagemEsus.h"
#include "UDateEdit.h"
#include "URelCadastro.h"
#include "UfrmRelAtivColetivas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmRelCadastrosDomiciliares);

namespace {

using ContagemEsus::S;

// The statement is built in MontaConsulta.
const TDefContagem kDef{
    "frmRelCadastrosDomiciliares",
    "Quantidade de Cadastros Domiciliares",
    "Relatório de Cadastros Domiciliares",
    "  Período  ",
    {"COD", "DT_CADASTRO", "COD_UNIDADE", "NOME_UNIDADE", "COD_PROFISSIONAL", "NOME_PROFISSIONAL", "COD_EQUIPE",
     "NOME_EQUIPE", "NOME_MICROAREA", "DESCRICAO_FAMILIA", "TP_DOMICILIO", "TP_ACESSO_DOMICILIO", "DESTINO_LIXO",
     "TRAT_AGUA_DOMICILIO", "LOCALIZACAO_DOMICILIO", "COND_MORAD_SITUACAO_MORADIA", "COND_MORAD_MATERIAL_PREDOMINANTE",
     "COND_MORAD_FORMA_ESC_SANITARIO", "COND_MORAD_ABAST_AGUA", "COND_MORAD_POSSE_USO_TERRA"},
    nullptr,
    "d.cod_unidade",
    "d.cod_profissional",
    nullptr,
    "d.cod_equipe",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "A data inicial e/ou final informada não pode ser posterior a data atual",
    false,
    false,
    {{"Sem Agrupamento", nullptr, "", nullptr, nullptr},
     {"Data Atendimento", "DT_CADASTRO", "Data do Cadastro: ", nullptr, "DT_CADASTRO"},
     {"Unidade", "NOME_UNIDADE", "Unidade: ", "COD_UNIDADE", "NOME_UNIDADE"},
     {"Profissional", "NOME_PROFISSIONAL", "Profissional: ", "COD_PROFISSIONAL", "NOME_PROFISSIONAL"},
     {"Equipe", "NOME_EQUIPE", "Equipe: ", "COD_EQUIPE", "NOME_EQUIPE"}},
    {{"Data Atendimento", "DT_CADASTRO"},
     {"Unidade", "NOME_UNIDADE"},
     {"Profissional", "NOME_PROFISSIONAL"},
     {"Equipe", "NOME_EQUIPE"}},
    {{"Código", 0, 16, "COD", TColunaContagem::Direita},
     {"Data", 18, 20, "DT_CADASTRO", TColunaContagem::Data},
     {"Unid.", 40, 12, "COD_UNIDADE", TColunaContagem::Direita},
     {"Profissional", 54, 48, "NOME_PROFISSIONAL"},
     {"Microárea", 104, 34, "NOME_MICROAREA"},
     {"Localização", 140, 22, "LOCALIZACAO_DOMICILIO"},
     {"Tipo Domicílio", 164, 26, "TP_DOMICILIO"}},
    "d.cod_microarea",
    "df.cod_familia",
};

// One e-SUS code with its label. The text is a bare pointer, so it has to point at something that
// outlives the table, such as the string literals used here.
struct TCodigo {
    int codigo;
    const char* texto;
};

// The labels the statement shows for the living conditions' e-SUS codes;
// any other value, and none, shows "Não Possui".
struct TRotulo {
    // Column name without its alias, since rotulo puts "dcm." in front; TCabecalho::coluna, by
    // contrast, carries the alias itself.
    const char* coluna;
    // Length of the varchar the label is cast to. It must hold the longest label and "Não Possui":
    // "Queimado/Enterrado" takes 18 of its 20 characters, "Rede Coletora de Esgoto ou Pluvial" 34
    // of its 40.
    int tamanho;
    std::vector<TCodigo> codigos;
};
// The order is that of the last ten field names in kDef, TP_DOMICILIO to
// COND_MORAD_POSSE_USO_TERRA. The expressions made from these entries carry no alias, so only
// their position ties them to those names; moving an entry here would put its labels under another
// field.
const TRotulo kRotulos[] = {
    {"cod_tp_domicilio", 20, {{85, "Casa"}, {86, "Apartamento"}, {87, "Cômodo"}, {88, "Outro"}}},
    {"cod_tp_acesso", 20, {{89, "Pavimento"}, {90, "Chão Batido"}, {91, "Fluvial"}, {92, "Outro"}}},
    {"cod_dest_lixo", 20, {{93, "Coletado"}, {94, "Queimado/Enterrado"}, {95, "Céu Aberto"}, {96, "Outro"}}},
    {"cod_tp_tratamento_agua", 20,
     {{97, "Filtrada"}, {98, "Fervida"}, {99, "Clorada"}, {100, "Sem Tratamento"}, {152, "Mineral"}}},
    {"cod_local_moradia", 20, {{83, "Urbana"}, {84, "Rural"}}},
    {"cod_situacao_moradia_terra", 40,
     {{75, "Próprio"}, {76, "Financiamento"}, {77, "Alugado"}, {78, "Arrendado"}, {79, "Cedido"}, {80, "Ocupação"},
      {81, "Situação de Rua"}, {82, "Outra"}}},
    {"cod_mat_parede_ext", 40,
     {{109, "Alvenaria/Tijolo com Revestimento"}, {110, "Alvenaria/Tijolo sem Revestimento"},
      {111, "Taipa com Revestimento"}, {112, "Taipa sem Revestimento"}, {113, "Madeira Aparelhada"},
      {114, "Madeira Aproveitada"}, {115, "Palha"}, {116, "Outro Material"}}},
    {"cod_tp_escoam_sanit", 40,
     {{122, "Rede Coletora de Esgoto ou Pluvial"}, {123, "Fossa Séptica"}, {124, "Fossa Rudimentar"},
      {125, "Direto para um Rio / Lago / Mar"}, {126, "Céu Aberto"}, {127, "Outra Forma"}}},
    {"cod_tp_abastec_agua", 40,
     {{117, "Rede Encanada até o Domicílio"}, {118, "Poço / Nascente no Domicílio"}, {119, "Cisterna"},
      {120, "Carro Pipa"}, {121, "Outro"}}},
    {"cod_area_prod_rural", 40,
     {{101, "Proprietário"}, {102, "Parceiro(a) / Meeeiro(a)"}, {103, "Assentado(a)"}, {104, "Posseiro"},
      {105, "Arrendatário(a)"}, {106, "Comodatário(a)"}, {107, "Beneficiário(a) do Banco da Terra"},
      {108, "Não se Aplica"}}},
};

// A headed group of boxes: each box keeps one code; code 0 is "Não informado"
// (no code recorded).
struct TItemCabecalho {
    const char* nome;
    const char* texto;
    int codigo;
    // Tooltip, for a box whose text is shortened; null leaves the box without one.
    const char* dica = nullptr;
};
struct TCabecalho {
    const char* check;
    const char* titulo;
    const char* grupo;
    // Pasted into the statement as it stands, so it includes the table alias.
    const char* coluna;
    // Message shown when the heading is ticked but none of its boxes is.
    const char* recusa;
    std::vector<TItemCabecalho> itens;
};
// The constructor assigns the chkFiltrar fields from positions 0 to 3, so reordering the headings
// means changing those lines too. Within a heading the items follow the screen, not the codes: 85,
// 87, 86, 88, then 0.
const TCabecalho kCabecalhos[] = {
    {"chkFiltrarTipoDomicilio", " Tipo de Domicílio", "grpTipoDomicilio", "dcm.cod_tp_domicilio",
     "Selecione ao menos um Tipo de Domicílio como filtro",
     {{"chkTpDomicilioCasa", "Casa", 85}, {"chkTpDomicilioComodo", "Cômodo", 87},
      {"chkTpDomicilioApartamento", "Apartamento", 86}, {"chkTpDomicilioOutro", "Outro", 88},
      {"chkTpDomicilioNaoInfo", "Não informado", 0}}},
    {"chkFiltrarTpAcessoDomic", " Tipo de Acesso ao Domicílio", "grpTpAcessoDomic", "dcm.cod_tp_acesso",
     "Selecione ao menos um Tipo de Acesso ao Domicílio como filtro",
     {{"chkTpAcessoDomicPavimento", "Pavimento", 89}, {"chkTpAcessoDomicFluvial", "Fluvial", 91},
      {"chkTpAcessoDomicChaoBatido", "Chão Batido", 90}, {"chkTpAcessoDomicOutro", "Outro", 92},
      {"chkTpAcessoDomicNaoInfo", "Não informado", 0}}},
    {"chkFiltrarTratAguaDomic", " Tratamento de Água no Domicílio", "grpTratAguaDomic", "dcm.cod_tp_tratamento_agua",
     "Selecione ao menos um Tratamento de Água no Domicílio como filtro",
     {{"chkTratAguaDomicFiltracao", "Filtração", 97}, {"chkTratAguaDomicCloracao", "Cloração", 99},
      {"chkTratAguaDomicFervura", "Fervura", 98}, {"chkTratAguaDomicSemTratamento", "Sem Tratamento", 100},
      {"chkTratAguaDomicMineral", "Mineral", 152}, {"chkTratAguaDomicNaoInfo", "Não informado", 0}}},
    {"chkFiltrarDestLixo", " Destino do Lixo", "grpDestLixo", "dcm.cod_dest_lixo",
     "Selecione ao menos um Destino do Lixo como filtro",
     {{"chkDestLixoColetado", "Coletado", 93}, {"chkDestLixoCeuAberto", "Céu Aberto", 95},
      {"chkDestLixoQueimEnterrado", "Queim/Enterrado", 94, "Queimado/Enterrado"}, {"chkDestLixoOutro", "Outro", 96},
      {"chkDestLixoNaoInfo", "Não informado", 0}}},
};

// The items of the five pull-down lists, in list order.
const std::vector<TCodigo> kSitMorad = {{75, "Próprio"}, {76, "Financiado"}, {77, "Alugado"}, {78, "Arrendado"},
                                        {79, "Cedido"}, {80, "Ocupação"}, {81, "Situação de Rua"}, {82, "Outra"}};
// Kept apart from kRotulos because the list's wording is not identical to the report's; the codes,
// 101 to 108, are the same in both.
const std::vector<TCodigo> kPosseUsoTerra = {
    {101, "Proprietário"}, {102, "Parceiro(a) / Meeiro(a)"}, {103, "Assentado(a)"}, {104, "Posseiro"},
    {105, "Arrendatário(a)"}, {106, "Comodatário(a)"}, {107, "Beneficiário(a) do Banco da Terra"}, {108, "Não se Aplica"}};

// Finds the labels of a column by its exact name in kRotulos, without the "dcm." alias. An unknown
// name gives an empty list rather than an error, so a misspelt column would show up as a pull-down
// without items.
const std::vector<TCodigo>& itensDe(const char* coluna)
{
    for (const TRotulo& r : kRotulos)
        if (qstrcmp(r.coluna, coluna) == 0) return r.codigos;
    // Static, because the function returns a reference that must stay valid after the call.
    static const std::vector<TCodigo> nenhum;
    return nenhum;
}

// "cast(case dcm.<coluna> when … else 'Não Possui' end as varchar(n))"; the
// labels are the program's own constants.
QString rotulo(const TRotulo& r)
{
    // For cod_local_moradia the result is "cast(case dcm.cod_local_moradia when 83 then 'Urbana'
    // when 84 then 'Rural' else 'Não Possui' end as varchar(20))". Labels go between the quotes
    // without escaping, so one containing an apostrophe would end the SQL text early.
    QString t = QStringLiteral("cast(case dcm.") + QString::fromLatin1(r.coluna);
    for (const TCodigo& c : r.codigos)
        t += QStringLiteral(" when %1 then '%2'").arg(c.codigo).arg(S(c.texto));
    return t + QStringLiteral(" else 'Não Possui' end as varchar(%1))").arg(r.tamanho);
}

// Places a caption and an empty pull-down in one grid row. The items come later, from
// CarregaListas.
TComboMarcavel* lista(QWidget* dono, QGridLayout* g, int linha, const QString& legenda, const char* nome)
{
    auto* c = new TComboMarcavel(dono);
    c->setObjectName(QString::fromLatin1(nome));
    // Works on a copy, as remove edits in place and the label below still needs the mnemonic:
    // "A&bast. de Água:" is announced as "Abast. de Água".
    c->setAccessibleName(QString(legenda).remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    auto* l = new QLabel(legenda, dono);
    // The buddy makes the caption's Alt shortcut move the focus to the list.
    l->setBuddy(c);
    g->addWidget(l, linha, 0);
    g->addWidget(c, linha, 1);
    return c;
}

} // namespace

TfrmRelCadastrosDomiciliares::TfrmRelCadastrosDomiciliares(QWidget* parent) : TfrmRelContagemEsus(kDef, parent)
{
    // Appended to the query the base constructor has already set up, so that text must not end in
    // an order by of its own.
    microarea->sql += QStringLiteral(" order by DESCRICAO");

    QGroupBox* cxLocal = nullptr;
    rgLocalizacao = ContagemEsus::Radios(this, cxLocal, S("Localização"),
                                         {QStringLiteral("Urbana"), QStringLiteral("Rural"), QStringLiteral("Todos")},
                                         "rgLocalizacao", 3);
    rgLocalizacao->button(2)->setChecked(true);

    auto* cxCondicao = new QGroupBox(S("Condição de Moradia"), this);
    auto* lc = new QGridLayout(cxCondicao);
    for (size_t i = 0; i < std::size(kCabecalhos); ++i) {
        const TCabecalho& c = kCabecalhos[i];
        auto* cab = new QCheckBox(S(c.titulo), cxCondicao);
        cab->setObjectName(QString::fromLatin1(c.check));
        auto* grupo = new QGroupBox(cxCondicao);
        grupo->setObjectName(QString::fromLatin1(c.grupo));
        auto* lg = new QHBoxLayout(grupo);
        TCabecalhoCriado criado{cab, grupo, {}};
        for (const TItemCabecalho& it : c.itens) {
            auto* b = new QCheckBox(S(it.texto), grupo);
            b->setObjectName(QString::fromLatin1(it.nome));
            if (it.dica) b->setToolTip(S(it.dica));
            // Boxes start ticked, so ticking just the heading already passes ValidaProprios. Such
            // a filter still leaves out a household whose code is not among the boxes.
            b->setChecked(true);
            lg->addWidget(b);
            // Same order as c.itens, which lets MontaConsulta take the code and the box by one
            // index.
            criado.itens.push_back(b);
        }
        // Has to come before habilitaGrupo below, which reads this entry back from m_cabecalhos.
        m_cabecalhos.push_back(criado);
        // Each heading takes two rows, its box and then its group: heading 2 uses rows 4 and 5.
        const int linha = int(i) * 2;
        lc->addWidget(cab, linha, 0, 1, 2);
        lc->addWidget(grupo, linha + 1, 0, 1, 2);
        // Captures the index instead of a reference to the entry, as m_cabecalhos is still growing
        // in this loop.
        connect(cab, &QCheckBox::toggled, this, [this, i] { habilitaGrupo(int(i)); });
        // Sets the starting state; toggled is not emitted for a box that simply begins unticked.
        habilitaGrupo(int(i));
    }
    chkFiltrarTipoDomicilio = m_cabecalhos[0].cabecalho;
    chkFiltrarTpAcessoDomic = m_cabecalhos[1].cabecalho;
    chkFiltrarTratAguaDomic = m_cabecalhos[2].cabecalho;
    chkFiltrarDestLixo = m_cabecalhos[3].cabecalho;
    // First free row after the headings: 4 * 2 = 8.
    int linha = int(std::size(kCabecalhos)) * 2;
    chkcompCondMoradSitMorad = lista(cxCondicao, lc, linha++, S("&Situação da Moradia:"), "chkcompCondMoradSitMorad");
    chkcompCondMoradMatPred = lista(cxCondicao, lc, linha++, S("&Mat. Predominante:"), "chkcompCondMoradMatPred");
    chkcompCondMoradFormaEscSanit =
        lista(cxCondicao, lc, linha++, S("&Forma de Esc. Sanit.:"), "chkcompCondMoradFormaEscSanit");
    chkcompCondMoradAbastAgua = lista(cxCondicao, lc, linha++, S("A&bast. de Água:"), "chkcompCondMoradAbastAgua");
    chkcompCondMoradPosseUsoTerra =
        lista(cxCondicao, lc, linha++, S("&Posse e Uso da Terra:"), "chkcompCondMoradPosseUsoTerra");
    LayoutExtra()->addWidget(cxLocal);
    LayoutExtra()->addWidget(cxCondicao);
    // Must follow the creation of the five lists, whose pointers it uses.
    CarregaListas();
}

// Disabling the group also disables its boxes but leaves their ticks alone, so they return as they
// were when the heading is ticked again. Code that reads the boxes therefore has to look at the
// heading first.
void TfrmRelCadastrosDomiciliares::habilitaGrupo(int indice)
{
    const TCabecalhoCriado& c = m_cabecalhos[size_t(indice)];
    c.grupo->setEnabled(c.cabecalho->isChecked());
}

void TfrmRelCadastrosDomiciliares::FormShow(QObject* Sender)
{
    TfrmRelContagemEsus::FormShow(Sender);
    // Runs after the base's own step, so the groups match the headings as they stand by then.
    for (int i = 0; i < int(m_cabecalhos.size()); ++i) habilitaGrupo(i);
    CarregaListas();
}

void TfrmRelCadastrosDomiciliares::CarregaListas()
{
    const auto carrega = [](TComboMarcavel* c, const std::vector<TCodigo>& itens) {
        // The lists are loaded by the constructor and again on show; without clearing, the items
        // would appear twice. Earlier ticks go with the old items.
        c->clear();
        for (const TCodigo& it : itens) c->Acrescenta(S(it.texto), it.codigo);
    };
    // Has its own wording: code 76 reads "Financiado" in the list and "Financiamento" in the
    // report.
    carrega(chkcompCondMoradSitMorad, kSitMorad);
    carrega(chkcompCondMoradMatPred, itensDe("cod_mat_parede_ext"));
    // The list's item reads with two blanks where the label has one.
    std::vector<TCodigo> escoamento = itensDe("cod_tp_escoam_sanit");
    // Changes a copy, so the label in the report stays as it is; the code remains 125, and the
    // filter is not affected.
    for (TCodigo& c : escoamento)
        if (c.codigo == 125) c.texto = "Direto para um Rio /  Lago / Mar";
    carrega(chkcompCondMoradFormaEscSanit, escoamento);
    carrega(chkcompCondMoradAbastAgua, itensDe("cod_tp_abastec_agua"));
    carrega(chkcompCondMoradPosseUsoTerra, kPosseUsoTerra);
}

// Refuses a ticked heading without a ticked box and stops at the first one found. Let through, its
// condition in MontaConsulta would be false for every household and the report would come out
// empty. An unticked heading is skipped, whatever its boxes hold.
bool TfrmRelCadastrosDomiciliares::ValidaProprios()
{
    for (size_t i = 0; i < m_cabecalhos.size(); ++i) {
        const TCabecalhoCriado& c = m_cabecalhos[i];
        if (!c.cabecalho->isChecked()) continue;
        if (std::none_of(c.itens.begin(), c.itens.end(), [](QCheckBox* b) { return b->isChecked(); })) {
            Recusa(S(kCabecalhos[i].recusa));
            return false;
        }
    }
    return true;
}

// Replaces sql and params with the statement and its values. When it returns false both are only
// partly built and must not be run.
bool TfrmRelCadastrosDomiciliares::MontaConsulta(QString& sql, QVariantList& params)
{
    // These ten columns, followed by the ten label expressions, keep the order of the names in
    // kDef. The coalesce calls turn a missing name into "Não Possui", while the codes stay null.
    sql = S("select d.cod, d.dt_cadastro, u.cod as cod_unidade, coalesce(u.nfan, 'Não Possui') as nome_unidade, "
            "f.cod as cod_profissional, coalesce(f.nome, 'Não Possui') as nome_profissional, e.cod as cod_equipe, "
            "coalesce(e.descricao, 'Não Possui') as nome_equipe, coalesce(m.descricao, 'Não Possui') as nome_microarea, "
            "coalesce(fa.descricao, 'Não Possui') as descricao_familia");
    for (const TRotulo& r : kRotulos) sql += QStringLiteral(", ") + rotulo(r);
    // Left joins keep a household that lacks a unit, professional, team, micro-area, family or
    // living conditions. A household linked to two families gives two rows, one for each.
    sql += QStringLiteral(
        " from domicilio d "
        "left join ups u on u.cod = d.cod_unidade "
        "left join funcionarios f on f.cod = d.cod_profissional "
        "left join equipe e on e.cod = d.cod_equipe "
        "left join microarea m on m.cod = d.cod_microarea "
        "left join domicilio_familia df on df.cod_domicilio = d.cod "
        "left join familia fa on fa.cod = df.cod_familia "
        "left join domicilio_cond_moradia dcm on dcm.cod_domicilio = d.cod "
        "where d.dt_cadastro between cast(? as date) and cast(? as date)");
    // Assigned, not appended, so values from an earlier call are dropped. The two dates answer the
    // first two placeholders, hence they come before the other conditions.
    params = {dteDataInicial->DateValue(), dteDataFinal->DateValue()};
    if (!CondicoesDasListas(sql, params)) return false;
    // Button ids 0, 1 and 2 become 83, 84 and 0; with no button checked the id is -1, which is out
    // of range and also gives 0.
    const int localizacao = QList<int>{83, 84, 0}.value(rgLocalizacao->checkedId(), 0);
    // Zero switches the condition off. The value is pushed twice because it fills two
    // placeholders. With "Rural", 84 = 0 fails and the code must be 84, so a household without
    // recorded living conditions drops out.
    sql += QStringLiteral(" and (cast(? as integer) = 0 or dcm.cod_local_moradia = cast(? as integer))");
    params << localizacao << localizacao;
    const auto simNao = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
    // A ticked heading keeps the households whose code is one of its ticked
    // boxes ("Não informado": no code).
    for (size_t i = 0; i < m_cabecalhos.size(); ++i) {
        const TCabecalho& def = kCabecalhos[i];
        const TCabecalhoCriado& c = m_cabecalhos[i];
        const QString coluna = QString::fromLatin1(def.coluna);
        // The first test turns the whole group off when the heading is unticked. With Tipo de
        // Domicílio ticked and only Casa and "Não informado" chosen, the values are S, S, N, N, N,
        // S, and households with code 85 or no code remain. The text is the same whatever is
        // ticked; only the values vary.
        sql += QStringLiteral(" and (cast(? as char(1)) = 'N'");
        params << simNao(c.cabecalho->isChecked());
        for (size_t j = 0; j < def.itens.size(); ++j) {
            // Code 0 becomes "is null", which also holds for a household with no living conditions
            // row, since the left join leaves its columns null.
            sql += QStringLiteral(" or (cast(? as char(1)) = 'S' and ") + coluna
                + (def.itens[j].codigo ? QStringLiteral(" = %1)").arg(def.itens[j].codigo) : QStringLiteral(" is null)"));
            // One value per box, pushed even when unticked, because its placeholder is already in
            // the text.
            params << simNao(c.itens[j]->isChecked());
        }
        sql += QLatin1Char(')');
    }
    const std::pair<TComboMarcavel*, const char*> listas[] = {
        {chkcompCondMoradSitMorad, "dcm.cod_situacao_moradia_terra"},
        {chkcompCondMoradMatPred, "dcm.cod_mat_parede_ext"},
        {chkcompCondMoradFormaEscSanit, "dcm.cod_tp_escoam_sanit"},
        {chkcompCondMoradAbastAgua, "dcm.cod_tp_abastec_agua"},
        {chkcompCondMoradPosseUsoTerra, "dcm.cod_area_prod_rural"}};
    // Text and params go through the same call, list by list, so that added values stay in the
    // order of their placeholders.
    for (const auto& [combo, coluna] : listas)
        sql += ContagemEsus::Condicao(QString::fromLatin1(coluna), combo->CodigosMarcados(), params);
    return true;
}
