/*
 * Four filter windows that turn ticked boxes and code lists into one select with positional
 * values, then hand it to a report layout through RelComum::Emite. Each constructor builds its
 * widgets, lays them out with Monta and connects the signals last. The search buttons open a
 * lookup and pass the picked code to the filter's edit field. On print, MontaSQL reads the widgets
 * afresh, so no filter state is kept between runs. The row order it asks for and the layout chosen
 * come from the same widgets and have to agree: a grouped layout goes with a statement sorted by
 * that group first.
 */
#include "U_relatorio_cadastros_tr.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "URelComum.h"
#include "URelTransporte.h"
#include "U_rel_cadastros_tr.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(Tfrm_relatorio_veiculos_tr);
REGISTRA_CLASSE(Tfrm_relatorio_motorista_tr);
REGISTRA_CLASSE(Tfrm_relatorio_distancia_tr);
REGISTRA_CLASSE(Tfrm_relatorio_material_tr);

namespace {

// Decodes UTF-8 text at run time. The lists given to Radios and Pesquisa carry plain char
// pointers, which QStringLiteral cannot take because it needs a literal.
QString S(const char* t) { return QString::fromUtf8(t); }

// A box of radio buttons, the first checked.
QGroupBox* Radios(QWidget* dono, const QString& titulo, std::initializer_list<std::pair<QRadioButton**, const char*>> itens,
                  QButtonGroup** grupo = nullptr)
{
    // Everything made here hangs from the box, so deleting the box also frees the layout, the
    // group and the buttons.
    auto* caixa = new QGroupBox(titulo, dono);
    auto* l = new QHBoxLayout(caixa);
    auto* g = new QButtonGroup(caixa);
    int i = 0;
    for (const auto& [destino, texto] : itens) {
        auto* b = new QRadioButton(S(texto), caixa);
        // A null target means the caller does not keep the button and reads the choice through the
        // group instead.
        if (destino) *destino = b;
        // Ids follow the list order from 0: with "Código" and "Nome", checkedId() gives 0 or 1.
        // Callers compare against these numbers, so reordering a list changes what their MontaSQL
        // does.
        g->addButton(b, i++);
        l->addWidget(b);
    }
    // Needs at least one item, as button(0) is null for an empty list. With one button checked in
    // an exclusive group, the user can move the choice but not clear it.
    g->button(0)->setChecked(true);
    if (grupo) *grupo = g;
    return caixa;
}

// The layout of every listing window: the filter rows, the option widgets
// and the two buttons, stacked.
void Monta(QWidget* janela, std::initializer_list<RelTransporte::Filtro> filtros, std::initializer_list<QWidget*> opcoes,
           QPushButton* imprimir, QPushButton* fechar)
{
    // Created without a parent; addLayout below hands it to the main layout, which then owns it.
    auto* g = new QGridLayout;
    int linha = 0;
    // Each filter takes the next grid row, so the order of the list is the order on screen.
    for (const auto& f : filtros) RelTransporte::PoeFiltro(g, linha++, f);
    auto* principal = new QVBoxLayout(janela);
    principal->addLayout(g);
    for (QWidget* w : opcoes) principal->addWidget(w);
    // The stretch takes up the spare height and keeps the buttons at the bottom when the window
    // grows.
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({imprimir, fechar}));
}

// Runs the lookup window over a statement and returns the code picked. The key column is fixed as
// Cod, so every statement passed in has to return a column of that name. Callers take an empty
// result as nothing to add.
QString Pesquisa(const QString& nome, const QString& filtro, const QString& sql,
                 std::initializer_list<std::tuple<const char*, const char*, const char*, int>> colunas)
{
    TfrmPesq_Generica p;
    for (const auto& [campo, titulo, alinhamento, largura] : colunas)
        p.AdicionaColuna(QLatin1String(campo), S(titulo), QLatin1String(alinhamento), largura);
    return p.Pesquisa(nome, QStringLiteral("Cod"), filtro, sql, false);
}

// Returns the base pointer type for any layout. The print handlers choose with the ?: operator,
// whose branches must share a type; unique_ptrs to two different layouts would not compile there.
template <class Layout>
std::unique_ptr<TRelCadastroTr> Cria(QWidget* dono)
{
    return std::make_unique<Layout>(dono);
}

} // namespace

// ------------------------------------------------------------ vehicles

Tfrm_relatorio_veiculos_tr::Tfrm_relatorio_veiculos_tr(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_veiculos_tr"));
    setWindowTitle(S("Relatório de Veículos"));
    const auto v = RelTransporte::CriaFiltro(this, "ck_veiculo", S("Veículo:"), "edtVeiculo", "spbtnPesqVeic", QString(), false);
    const auto m = RelTransporte::CriaFiltro(this, "ck_marca", QStringLiteral("Marca:"), "edtMarca", "spbtnPesqMarca", QString(), false);
    const auto c = RelTransporte::CriaFiltro(this, "ck_combustivel", S("Combustível:"), "edtCombust", "spbtnPesqComb", QString(), false);
    // The filter structs and the members point at the same widgets: Monta places them through the
    // structs, while the handlers and MontaSQL use the members.
    ck_veiculo = v.ck, edtVeiculo = v.edt, spbtnPesqVeic = v.pesq;
    ck_marca = m.ck, edtMarca = m.edt, spbtnPesqMarca = m.pesq;
    ck_combustivel = c.ck, edtCombust = c.edt, spbtnPesqComb = c.pesq;
    auto* quebra = new QWidget(this);
    ck_quebra = botao<QCheckBox>(quebra, "ck_quebra", QStringLiteral("Quebrar por"));
    rd_marca = botao<QRadioButton>(quebra, "rd_marca", QStringLiteral("Marca"));
    rd_combustivel = botao<QRadioButton>(quebra, "rd_combustivel", S("Combustível"));
    // The group must exist before ck_quebraClick runs, since that method reaches it through
    // rd_marca->group() and would otherwise get null.
    auto* exclusivo = new QButtonGroup(quebra);
    exclusivo->addButton(rd_marca);
    exclusivo->addButton(rd_combustivel);
    ck_avancar = botao<QCheckBox>(quebra, "ck_avancar", S("Avançar Página"));
    ck_detalhado = botao<QCheckBox>(quebra, "ck_detalhado", QStringLiteral("Detalhado"));
    auto* lq = new QHBoxLayout(quebra);
    // The list type is spelled out because the braces mix check boxes and radio buttons, from
    // which no common pointer type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{ck_quebra, rd_marca, rd_combustivel, ck_avancar, ck_detalhado}) lq->addWidget(w);
    QGroupBox* ordem = Radios(this, QStringLiteral("Ordenar por"),
                              {{&rd_codigo, "Código"}, {&rd_placa, "Placa "}, {&rd_descricao, "Descrição"}});
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));
    Monta(this, {v, m, c}, {quebra, ordem}, btnImprimir, btnFechar);
    // Called once by hand because toggled is emitted only on a change. It brings the radio buttons
    // in line with the state the box starts in.
    ck_quebraClick();
    connect(ck_quebra, &QCheckBox::toggled, this, &Tfrm_relatorio_veiculos_tr::ck_quebraClick);
    connect(spbtnPesqVeic, &QToolButton::clicked, this, &Tfrm_relatorio_veiculos_tr::spbtnPesqVeicClick);
    connect(spbtnPesqMarca, &QToolButton::clicked, this, &Tfrm_relatorio_veiculos_tr::spbtnPesqMarcaClick);
    connect(spbtnPesqComb, &QToolButton::clicked, this, &Tfrm_relatorio_veiculos_tr::spbtnPesqCombClick);
    connect(btnImprimir, &QPushButton::clicked, this, &Tfrm_relatorio_veiculos_tr::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// Ticking the box selects the brand and enables both choices; unticking clears and disables them.
// An earlier choice of fuel is therefore lost when the box is switched off and on again.
void Tfrm_relatorio_veiculos_tr::ck_quebraClick()
{
    const bool liga = ck_quebra->isChecked();
    auto* g = rd_marca->group();
    // An exclusive group refuses to uncheck its checked button, so without this pause the old
    // choice would stay marked after the box is cleared. Exclusivity returns once at most one
    // button is checked.
    g->setExclusive(false);
    rd_marca->setChecked(liga);
    rd_combustivel->setChecked(false);
    g->setExclusive(true);
    rd_marca->setEnabled(liga);
    rd_combustivel->setEnabled(liga);
}

// Builds the vehicle statement and fills params in the order of its conditions. Values are bound
// by position, so a new condition has to add its text and its value at the same point in the
// sequence.
QString Tfrm_relatorio_veiculos_tr::MontaSQL(QVariantList& params) const
{
    params.clear();
    // Brand and fuel names come from the same two tables, joined twice under different type names.
    // The left joins keep vehicles without a brand or fuel, with a null name. Each type name
    // should match one TAB_TIPO row: two matches would list every vehicle twice. The closing 0 = 0
    // lets each filter be appended as a further condition, or none at all.
    QString sql = QStringLiteral(
        "select v.COD, v.PLACA, v.DESCRICAO, v.ANO, v.COR, v.MARCA, tn1.NOME as NOMEMARCA, v.CHASSI, v.PATRIMONIO, "
        "v.CAPACIDADE, v.CONSMINIMO, v.CONSMAXIMO, v.PASSAGEIRO, v.COMBUSTIVEL, tn2.NOME as NOMECOMBUST from VEICULOS v "
        "left join TAB_TIPO tt1 on upper(tt1.NOME) = 'MARCA_VEICULO' "
        "left join TAB_NOME tn1 on tn1.TAB_TIPO_COD = tt1.COD and tn1.COD = v.MARCA "
        "left join TAB_TIPO tt2 on upper(tt2.NOME) = 'COMBUSTIVEL' "
        "left join TAB_NOME tn2 on tn2.TAB_TIPO_COD = tt2.COD and tn2.COD = v.COMBUSTIVEL WHERE 0 = 0");
    sql += RelComum::Lista(ck_veiculo, QStringLiteral("v.COD"), edtVeiculo, params);
    sql += RelComum::Lista(ck_marca, QStringLiteral("v.MARCA"), edtMarca, params);
    sql += RelComum::Lista(ck_combustivel, QStringLiteral("v.COMBUSTIVEL"), edtCombust, params);
    // Code is the fallback, so rd_codigo itself is not read here.
    const QString ordem = rd_placa->isChecked() ? QStringLiteral("v.PLACA")
                          : rd_descricao->isChecked() ? QStringLiteral("v.DESCRICAO")
                                                      : QStringLiteral("v.COD");
    // The break column goes first to keep the rows of a group together, and the chosen order
    // applies inside it. Breaking by fuel with plate order gives " ORDER BY tn2.NOME, v.PLACA";
    // without a break it is " ORDER BY v.PLACA".
    if (ck_quebra->isChecked()) sql += rd_combustivel->isChecked() ? QStringLiteral(" ORDER BY tn2.NOME, ") : QStringLiteral(" ORDER BY tn1.NOME, ");
    else sql += QStringLiteral(" ORDER BY ");
    return sql + ordem;
}

void Tfrm_relatorio_veiculos_tr::btnImprimirClick()
{
    // EAbort ends the print silently. Any other standard exception is shown as one general
    // message, without its own text.
    try {
        QVariantList params;
        const QString sql = MontaSQL(params);
        // The fuel choice counts only while the break is on, matching the test MontaSQL makes for
        // its sort.
        const bool grupo = ck_quebra->isChecked(), combustivel = grupo && rd_combustivel->isChecked();
        // Six layouts from two choices: plain or detailed, and no break, by fuel (the class ones)
        // or by brand (the grup ones). The pointer owns the report until this handler ends.
        std::unique_ptr<TRelCadastroTr> rel;
        if (!ck_detalhado->isChecked())
            rel = !grupo ? Cria<Tfrm_rel_veiculo_tr>(this)
                  : combustivel ? Cria<Tfrm_rel_veiculo_class_tr>(this)
                                : Cria<Tfrm_rel_veiculo_grup_tr>(this);
        else
            rel = !grupo ? Cria<Tfrm_rel_veiculo_det_tr>(this)
                  : combustivel ? Cria<Tfrm_rel_veiculo_det_class_tr>(this)
                                : Cria<Tfrm_rel_veiculo_det_grup_tr>(this);
        rel->AvancaPagina(ck_avancar->isChecked());
        RelComum::Emite(*rel, sql, params, windowTitle(), S("Sem dados para emitir!"));
    } catch (const EAbort&) {
    } catch (const std::exception&) {
        TFuncaoGeral::Mensagem(S("Ocorreu um erro, contatar o Suporte Técnico"));
    }
}

// Works only while the vehicle filter is ticked. Closing the lookup with no code leaves the field
// as it was.
void Tfrm_relatorio_veiculos_tr::spbtnPesqVeicClick()
{
    if (!ck_veiculo->isChecked()) return;
    const QString c = Pesquisa(QStringLiteral("Veiculo"), QStringLiteral("Descricao"),
                               QStringLiteral("Select Cod, Placa, Descricao from veiculos order by Descricao"),
                               {{"Cod", "Código", "C", 50}, {"Placa", "Placa", "E", 60}, {"Descricao", "Descrição", "E", 220}});
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtVeiculo, c);
}

void Tfrm_relatorio_veiculos_tr::spbtnPesqMarcaClick()
{
    if (!ck_marca->isChecked()) return;
    // Offers active brands only, while MontaSQL does not test ATIVO: vehicles of an inactive brand
    // still appear in the report. The type name here has to stay the same as in MontaSQL's join.
    const QString c = Pesquisa(QStringLiteral("Marca"), QStringLiteral("Nome"),
                               QStringLiteral("select n.COD as Cod, n.NOME as Nome from TAB_NOME n join TAB_TIPO t on t.COD = n.TAB_TIPO_COD "
                                              "where n.ATIVO = 'S' and upper(t.NOME) = 'MARCA_VEICULO'"),
                               {{"Cod", "Código", "C", 50}, {"Nome", "Descrição da Marca", "E", 250}});
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtMarca, c);
}

void Tfrm_relatorio_veiculos_tr::spbtnPesqCombClick()
{
    if (!ck_combustivel->isChecked()) return;
    // Same lookup as for brands with the fuel type name, again limited to active entries.
    const QString c = Pesquisa(S("Combustível"), QStringLiteral("Nome"),
                               QStringLiteral("select n.COD as Cod, n.NOME as Nome from TAB_NOME n join TAB_TIPO t on t.COD = n.TAB_TIPO_COD "
                                              "where n.ATIVO = 'S' and upper(t.NOME) = 'COMBUSTIVEL'"),
                               {{"Cod", "Código", "C", 50}, {"Nome", "Combustível", "E", 250}});
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtCombust, c);
}

// ------------------------------------------------------------ drivers

Tfrm_relatorio_motorista_tr::Tfrm_relatorio_motorista_tr(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_motorista_tr"));
    setWindowTitle(QStringLiteral("Relatório de Motorista"));
    auto* categoria = new QWidget(this);
    ck_categoria = botao<QCheckBox>(categoria, "ck_categoria", QStringLiteral("Categoria:"));
    cbx_categoria = componente<QComboBox>(categoria, "cbx_categoria");
    // The position in this list is the value compared with MOTORISTA.CATEGORIA: A is 0, E is 4, AB
    // is 5 and AE is 8. Inserting or moving an item would make the filter find other drivers, so a
    // new category belongs at the end.
    cbx_categoria->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"),
                             QStringLiteral("AB"), QStringLiteral("AC"), QStringLiteral("AD"), QStringLiteral("AE")});
    // Filling an empty combo selects its first item; this comes after addItems so that the window
    // opens with no category chosen.
    cbx_categoria->setCurrentIndex(-1);
    cbx_categoria->setAccessibleName(QStringLiteral("Categoria (valor)"));
    auto* lc = new QHBoxLayout(categoria);
    lc->addWidget(ck_categoria);
    lc->addWidget(cbx_categoria);
    lc->addStretch();
    const auto m = RelTransporte::CriaFiltro(this, "ck_motorista", QStringLiteral("Motorista:"), "edt_motorista",
                                             "spbtnPesqMotorista", QString(), false);
    ck_motorista = m.ck, edt_motorista = m.edt, spbtnPesqMotorista = m.pesq;
    auto* opcoes = new QWidget(this);
    ck_avancar = botao<QCheckBox>(opcoes, "ck_avancar", S("Avançar Página"));
    ck_detalhado = botao<QCheckBox>(opcoes, "ck_detalhado", QStringLiteral("Cadastro Detalhado"));
    auto* lo = new QHBoxLayout(opcoes);
    lo->addWidget(ck_avancar);
    lo->addWidget(ck_detalhado);
    // The buttons are not kept one by one; MontaSQL and bt_okClick read both groups by id, where 1
    // is name here and category in the next group.
    QGroupBox* ordem = Radios(this, QStringLiteral(" Ordenar por "), {{nullptr, "Código"}, {nullptr, "Nome"}}, &rgOrdem);
    QGroupBox* quebra = Radios(this, QStringLiteral(" Quebrar por "), {{nullptr, "Sem Quebra"}, {nullptr, "Categoria"}}, &rgQuebra);
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    Monta(this, {m}, {categoria, opcoes, ordem, quebra}, bt_ok, bt_fechar);
    // Sets the combo's first state by hand, before the signal is connected.
    ck_categoriaClick();
    connect(ck_categoria, &QCheckBox::toggled, this, &Tfrm_relatorio_motorista_tr::ck_categoriaClick);
    connect(spbtnPesqMotorista, &QToolButton::clicked, this, &Tfrm_relatorio_motorista_tr::spbtnPesqMotoristaClick);
    connect(bt_ok, &QPushButton::clicked, this, &Tfrm_relatorio_motorista_tr::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void Tfrm_relatorio_motorista_tr::ck_categoriaClick() { TFuncaoGeral::HabilitaCombo(ck_categoria, cbx_categoria); }

QString Tfrm_relatorio_motorista_tr::MontaSQL(QVariantList& params) const
{
    params.clear();
    QString sql = QStringLiteral(
        "select m.CATEGORIA, m.COD, m.NOME, m.IDETI, m.CPF, m.NASCIMENTO, m.VALIDADE, m.REGISTRO, m.EMISSAO, m.HABILITACAO, "
        "m.OBSERVA from MOTORISTA m Where 0=0 ");
    if (ck_categoria->isChecked()) {
        // No item chosen finds no driver (the register keeps -1 for one
        // without category, which this filter does not ask for).
        sql += QStringLiteral(" and m.CATEGORIA = ? and m.CATEGORIA >= 0");
        // Binds the list position and not the text: choosing D sends 3.
        params << cbx_categoria->currentIndex();
    }
    sql += RelComum::Lista(ck_motorista, QStringLiteral("m.COD"), edt_motorista, params);
    // Breaking by category sorts on the stored number, not on the letters, so AB (5) comes after E
    // (4) and drivers kept with -1 come first. With break and name order the result is " ORDER BY
    // m.CATEGORIA, m.NOME".
    sql += QStringLiteral(" ORDER BY ") + (rgQuebra->checkedId() == 1 ? QStringLiteral("m.CATEGORIA, ") : QString())
           + (rgOrdem->checkedId() == 1 ? QStringLiteral("m.NOME") : QStringLiteral("m.COD"));
    return sql;
}

void Tfrm_relatorio_motorista_tr::bt_okClick()
{
    RelComum::Protegido(this, [this] {
        // A list that fails the check stops the print before any statement is built.
        if (!RelTransporte::ListasConferidas(this)) return;
        QVariantList params;
        const QString sql = MontaSQL(params);
        // The same test as in MontaSQL, so a grouped layout gets rows sorted by category.
        const bool grupo = rgQuebra->checkedId() == 1;
        std::unique_ptr<TRelCadastroTr> rel;
        if (ck_detalhado->isChecked()) rel = grupo ? Cria<Tfrm_rel_motorista_det_grupo_tr>(this) : Cria<Tfrm_rel_motorista_det_tr>(this);
        else rel = grupo ? Cria<Tfrm_rel_motorista_grupo_tr>(this) : Cria<Tfrm_rel_motorista_tr>(this);
        rel->AvancaPagina(ck_avancar->isChecked());
        RelComum::Emite(*rel, sql, params, windowTitle());
    });
}

void Tfrm_relatorio_motorista_tr::spbtnPesqMotoristaClick()
{
    if (!ck_motorista->isChecked()) return;
    // The edit field holds codes, so the name serves for searching and display and Cod is what
    // comes back.
    const QString c = Pesquisa(QStringLiteral("Motoristas"), QStringLiteral("Nome"),
                               QStringLiteral("Select cod as Cod, Nome from motorista order by nome"),
                               {{"Cod", "Código", "C", 60}, {"Nome", "Nome do Motorista", "E", 300}});
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_motorista, c);
}

// ------------------------------------------------------------ distances

Tfrm_relatorio_distancia_tr::Tfrm_relatorio_distancia_tr(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_distancia_tr"));
    setWindowTitle(S("Relatório de Distâncias"));
    const auto d = RelTransporte::CriaFiltro(this, "ck_distancia", S("Distâncias:"), "edt_distancia", "spbtnPesqDistancia",
                                             QString(), false);
    ck_distancia = d.ck, edt_distancia = d.edt, spbtnPesqDistancia = d.pesq;
    ck_avancar = botao<QCheckBox>(this, "ck_avancar", S("Avançar Página"));
    QGroupBox* ordem = Radios(this, S("Ordenar Distância por"),
                              {{&rd_codigo, "Código"}, {&rd_origem, "Origem"}, {&rd_destino, "Destino"}});
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    Monta(this, {d}, {ck_avancar, ordem}, bt_ok, bt_fechar);
    connect(spbtnPesqDistancia, &QToolButton::clicked, this, &Tfrm_relatorio_distancia_tr::spbtnPesqDistanciaClick);
    connect(bt_ok, &QPushButton::clicked, this, &Tfrm_relatorio_distancia_tr::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// Builds the distance statement. There is no break here, only one of three sort columns, with code
// used when neither origin nor destination is checked.
QString Tfrm_relatorio_distancia_tr::MontaSQL(QVariantList& params) const
{
    params.clear();
    QString sql = QStringLiteral("select d.COD, d.SAIDA, d.CHEGADA, d.KM from DISTANCIAS d WHERE 0=0 ");
    sql += RelComum::Lista(ck_distancia, QStringLiteral("d.COD"), edt_distancia, params);
    return sql + QStringLiteral(" ORDER BY ")
           + (rd_origem->isChecked() ? QStringLiteral("d.SAIDA") : rd_destino->isChecked() ? QStringLiteral("d.CHEGADA") : QStringLiteral("d.COD"));
}

void Tfrm_relatorio_distancia_tr::bt_okClick()
{
    RelComum::Protegido(this, [this] {
        if (!RelTransporte::ListasConferidas(this)) return;
        QVariantList params;
        const QString sql = MontaSQL(params);
        // With a single layout there is nothing to choose, so the report is a local object. It is
        // destroyed when the lambda ends, and Emite has to be done with it by then.
        Tfrm_rel_distancia_tr rel(this);
        rel.AvancaPagina(ck_avancar->isChecked());
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}

void Tfrm_relatorio_distancia_tr::spbtnPesqDistanciaClick()
{
    if (!ck_distancia->isChecked()) return;
    // Each row is a pair of places with its distance; the code returned stands for the whole pair,
    // not for the origin the search goes by.
    const QString c = Pesquisa(QStringLiteral("Origem"), QStringLiteral("Saida"),
                               QStringLiteral("Select Cod, Saida, Chegada, km from distancias  order by saida"),
                               {{"Cod", "Código", "C", 60}, {"Saida", "Local de Origem", "E", 200}, {"Chegada", "Local de Destino", "E", 200},
                                {"KM", "Distancia", "C", 60}});
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_distancia, c);
}

// ------------------------------------------------------------ material

Tfrm_relatorio_material_tr::Tfrm_relatorio_material_tr(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_material_tr"));
    setWindowTitle(QStringLiteral("Relatório de Material"));
    const auto m = RelTransporte::CriaFiltro(this, "ck_material", QStringLiteral("Material:"), "edt_material", "spbtnPesqMaterial",
                                             QString(), false);
    ck_material = m.ck, edt_material = m.edt, spbtnPesqMaterial = m.pesq;
    ck_avancar = botao<QCheckBox>(this, "ck_avancar", S("Avançar Página"));
    // Two orders only; MontaSQL tests the description button and falls back to code.
    QGroupBox* ordem = Radios(this, QStringLiteral("Ordenar Material por"), {{&rd_codigo, "Código "}, {&rd_descricao, "Descrição "}});
    bt_ok = botao<QPushButton>(this, "bt_ok", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    Monta(this, {m}, {ck_avancar, ordem}, bt_ok, bt_fechar);
    connect(spbtnPesqMaterial, &QToolButton::clicked, this, &Tfrm_relatorio_material_tr::spbtnPesqMaterialClick);
    connect(bt_ok, &QPushButton::clicked, this, &Tfrm_relatorio_material_tr::bt_okClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// Follows the pattern of the other registers: an always true condition, the optional code list,
// then the sort column.
QString Tfrm_relatorio_material_tr::MontaSQL(QVariantList& params) const
{
    params.clear();
    QString sql = QStringLiteral("select m.COD, m.DESCRICAO, m.VALOR from MATERIAL_TRANSPORTE m where 0=0 ");
    sql += RelComum::Lista(ck_material, QStringLiteral("m.COD"), edt_material, params);
    return sql + QStringLiteral(" ORDER BY ") + (rd_descricao->isChecked() ? QStringLiteral("m.DESCRICAO") : QStringLiteral("m.COD"));
}

void Tfrm_relatorio_material_tr::bt_okClick()
{
    RelComum::Protegido(this, [this] {
        if (!RelTransporte::ListasConferidas(this)) return;
        QVariantList params;
        const QString sql = MontaSQL(params);
        // Lives for this print only, as the distance report does.
        Tfrm_rel_material_tr rel(this);
        rel.AvancaPagina(ck_avancar->isChecked());
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}

void Tfrm_relatorio_material_tr::spbtnPesqMaterialClick()
{
    if (!ck_material->isChecked()) return;
    // Descricao is renamed to Nome so that the result matches both the column declared below and
    // the field the search filters on.
    const QString c = Pesquisa(QStringLiteral("Despesas"), QStringLiteral("Nome"),
                               QStringLiteral("Select Cod, Descricao as Nome from material_transporte order by Descricao"),
                               {{"Cod", "Código", "C", 60}, {"Nome", "Descricao do Material", "E", 300}});
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_material, c);
}
