/*
 * Edits the medicines of table MEDIC, together with two lists kept per medicine: its active
 * components (MEDCOMPO) and its programs (MEDPROGRAMAS). The constructor builds the widgets and
 * then binds them to the datasets; after that, a change of record refreshes the looked-up names,
 * reloads both lists and recolours the labels. A change to a list also puts the medicine in edit,
 * because the save looks for pending changes in the medicine's dataset. SalvaPendencias validates
 * the record, refuses a repeated name and hands over to gravaMedicamento, which writes the three
 * datasets in one transaction and renumbers a new medicine if its code was taken. Deletion first
 * searches the tables that may refer to the medicine, and F5 in the price fills zero prices from
 * the latest entries.
 */
#include "UMedicamento.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UTelaEstoque.h"
#include "ULogar.h"
#include "UMedicamentoSaldos.h"
#include "UPesq_Generica.h"
#include "USelecionaAoEntrar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

REGISTRA_CLASSE(TfrmMedicamento);

namespace {

// FormShow and PreenchePrecos both put this format on PRECO, so prices look the same before and
// after a fill.
const QString FormatoPreco = QStringLiteral("0.0000;0; ");

// The controlled mark of the component list, drawn as the shell's mark picture.
class TMarcaControlado : public QStyledItemDelegate {
public:
    // The dataset is only kept as a pointer, not owned, and it is read on each paint, so it has to
    // live as long as the grid can still be drawn. conecta passes cdsCompAtivo.
    TMarcaControlado(TClientDataSet* ds, QObject* parent) : QStyledItemDelegate(parent), m_ds(ds) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& index) const override
    {
        // The view uses one painter for many cells, so the brush and pen set here must be undone
        // by restore, or they would leak into the cells painted next.
        p->save();
        p->setBrush(opcao.palette.base());
        p->setPen(Qt::NoPen);
        // The row comes from the index being painted and not from the dataset's current record, so
        // each cell shows the mark of its own component. The inherited paint is not called, so the
        // field's raw text is not written under the mark.
        TFuncaoConfig::DesenhaMarcaGrid(p, opcao.rect, 0, 1, QStringLiteral("1"), QStringLiteral("CONTROLADO"), m_ds,
                                        index.row());
        p->restore();
    }

private:
    TClientDataSet* m_ds;
};

// With no focus policy, a click leaves the focus in the code field, so pressing the button does
// not by itself run that field's exit handler. The keyboard reaches these buttons through F2 and
// F3 in FormKeyDown.
QToolButton* botaoPesquisa(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = botao<QToolButton>(pai, nome, texto);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The user cannot type here, so the text comes from the lookups alone. ValidaMedicamento depends
// on that: an empty name beside a filled code means that the code was not found.
QLineEdit* nomeSomenteLeitura(QWidget* pai, const char* nome)
{
    auto* e = componente<QLineEdit>(pai, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// The grid itself edits nothing. Rows enter and leave the lists through the "Item +" and "Item -"
// buttons, which also put the medicine in edit.
QTableView* grade(QWidget* pai, const char* nome)
{
    auto* g = componente<QTableView>(pai, nome);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

// A column name cannot be a bound parameter, so it passes through IdentificadorSQL before it is
// joined to the text. A null value gives an empty string, which the callers' comparison with "1"
// reads as the rule being off.
QString configuracao(const QString& coluna)
{
    const QVariant v = dmConexao->SQLConexao.selectValue(QStringLiteral("select ") + TFuncaoGeral::IdentificadorSQL(coluna)
                                                         + QStringLiteral(" from config"));
    return v.toString().trimmed();
}

} // namespace

// ---------------------------------------------------------------- creation

TfrmMedicamento::TfrmMedicamento(QWidget* parent) : TfrmBase_Cad(parent)
{
    setObjectName(QStringLiteral("frmMedicamento"));
    setWindowTitle(QStringLiteral("Cadastro Medicamentos"));
    // Both names point to the same dataset, so the base class's work on cdsCadastro and this
    // window's work on cdsMedicam share one state and one current record.
    cdsMedicam = cdsCadastro;
    cdsCompAtivo = new TClientDataSet(this, QStringLiteral("cdsCompAtivo"));
    cdsPrograma = new TClientDataSet(this, QStringLiteral("cdsPrograma"));
    // The order matters: conecta binds and connects the widgets that montaTela creates, and it
    // also sets up the two list datasets made just above.
    montaTela();
    conecta();
    // The next code and the abbreviated name copied from the name are replaced by typing.
    TSelecionaAoEntrar::Em(this, {dbedtCodigo, dbedtNomeAbr});
}

// The base constructor has already made the code and name fields, the buttons and the main layout;
// here they get their captions and the two tabs are added. Within a tab the widgets are created
// first and placed afterwards, because the layout helpers take finished widgets.
void TfrmMedicamento::montaTela()
{
    lblCodigo->setText(QStringLiteral("Código:"));
    lblNome->setText(QStringLiteral("Nome:"));
    btnGravar->setText(QStringLiteral("&Gravar (F4)"));
    btnCancelar->setText(QStringLiteral("&Cancelar"));
    btnExcluir->setText(QStringLiteral("&Excluir"));
    btnExcluir->setToolTip(QString());
    btnFechar->setText(QStringLiteral("&Fechar"));
    chkAtivo = botao<QCheckBox>(this, "chkAtivo", QStringLiteral("Ativo"));

    pgcMedicamento = componente<QTabWidget>(this, "pgcMedicamento");
    tabCadastro = componente<QWidget>(pgcMedicamento, "tabCadastro");
    tabAdicionais = componente<QWidget>(pgcMedicamento, "tabAdicionais");
    pgcMedicamento->addTab(tabCadastro, QStringLiteral("Cadastro"));
    pgcMedicamento->addTab(tabAdicionais, QStringLiteral("Dados Adicionais"));

    // --- Cadastro
    QWidget* t = tabCadastro;
    dbedtNomeAbr = componente<QLineEdit>(t, "dbedtNomeAbr");
    DbeCodigoBarras = componente<QLineEdit>(t, "DbeCodigoBarras");
    // The members are passed as references to pointers, so one call fills four of them: code
    // field, name, search button and create button. A null nCria gives a null create button.
    auto busca = [t](QLineEdit*& codigo, QLineEdit*& nome, QToolButton*& pesq, QToolButton*& cria, const char* nCodigo,
                     const char* nNome, const char* nPesq, const char* nCria) {
        codigo = componente<QLineEdit>(t, nCodigo);
        codigo->setMaximumWidth(80);
        nome = nomeSomenteLeitura(t, nNome);
        pesq = botaoPesquisa(t, nPesq, QStringLiteral("..."));
        cria = nCria ? botaoPesquisa(t, nCria, QStringLiteral("+")) : nullptr;
    };
    busca(dbedtClasse, edtNomeClasse, spbtnPesqClasse, spbtnCriaClasse, "dbedtClasse", "edtNomeClasse", "spbtnPesqClasse",
          "spbtnCriaClasse");
    busca(dbedtFabricante, edtNomeFabricante, spbtnPesqFabricante, spbtnCriaFabricante, "dbedtFabricante",
          "edtNomeFabricante", "spbtnPesqFabricante", "spbtnCriaFabricante");
    busca(dbedtLocalFisico, edtNomeLocalFisico, spbtnPesqLocalFisico, spbtnCriaLocalFisico, "dbedtLocalFisico",
          "edtNomeLocalFisico", "spbtnPesqLocalFisico", "spbtnCriaLocalFisico");
    busca(dbedtUnidade, edtNomeUnidade, spbtnPesqUnidade, spbtnCriaUnidade, "dbedtUnidade", "edtNomeUnidade",
          "spbtnPesqUnidade", "spbtnCriaUnidade");
    dbedtQtMin = componente<QLineEdit>(t, "dbedtQtMin");
    DbePreco = componente<QLineEdit>(t, "DbePreco");
    DbePreco->setToolTip(QStringLiteral("Atualiza preço zerado a partir da última entrada"));
    cbxTipoMedicamento = componente<QComboBox>(t, "cbxTipoMedicamento");
    cbxFormaUso = componente<QComboBox>(t, "cbxFormaUso");
    // The blank first entry lets a medicine have no use set. This box and the substance list have
    // no item data and are bound with false as the last argument, while the boxes with item data
    // are bound with true.
    for (const char* uso : {"", "INTERNO", "EXTERNO", "TÓPICO", "ORAL", "VAGINAL", "OTOLÓGICO", "ANAL"})
        cbxFormaUso->addItem(QString::fromUtf8(uso));
    chkInsulina = botao<QCheckBox>(t, "chkInsulina", QStringLiteral("É Insulina"));
    cbxTpSubstancia = componente<QComboBox>(t, "cbxTpSubstancia");
    for (const char* lista : {"", "A1", "A2", "A3", "B1", "B2", "C1", "C2", "C3", "C4", "C5", "D1", "D2", "E", "F1", "F2", "F3"})
        cbxTpSubstancia->addItem(QString::fromLatin1(lista));
    cbxLivroSubstancia = componente<QComboBox>(t, "cbxLivroSubstancia");
    // The second argument is the value kept with the item, which differs from the text shown: "A3,
    // B1 e B2" carries "A3_B1_B2". DefineLivroSubstancia writes these same values to
    // LIVRO_SUBSTANCIA, so a change here has to be made there too.
    cbxLivroSubstancia->addItem(QString(), QString());
    cbxLivroSubstancia->addItem(QStringLiteral("Antimicrobianos"), QStringLiteral("ANTIMICROBIANOS"));
    cbxLivroSubstancia->addItem(QStringLiteral("A3, B1 e B2"), QStringLiteral("A3_B1_B2"));
    cbxLivroSubstancia->addItem(QStringLiteral("C1, C2, C4 e C5"), QStringLiteral("C1_C2_C4_C5"));
    chkMIP = botao<QCheckBox>(t, "chkMIP", QStringLiteral("Medicamentos Isentos de Prescrição Médica (MIPs)"));
    grpHorus = componente<QGroupBox>(t, "grpHorus");
    grpHorus->setTitle(QStringLiteral(" Hórus "));
    chkEnviarHorus = botao<QCheckBox>(grpHorus, "chkEnviarHorus", QStringLiteral(" Enviar para o Hórus"));
    dbedtCatmat = componente<QLineEdit>(grpHorus, "dbedtCatmat");
    lblCatmat = rotulo(QStringLiteral("CATMAT:"), dbedtCatmat, grpHorus, QStringLiteral("lblCatmat"));
    cbxTipoProduto = componente<QComboBox>(grpHorus, "cbxTipoProduto");
    // As in the book box, the stored value is the item data: choosing "Estratégico" goes with "S"
    // and "RENAME (Recursos próprios)" with "O". The blank entry counts as not filled when
    // ValidaMedicamento checks a medicine marked for Hórus.
    cbxTipoProduto->addItem(QString(), QString());
    cbxTipoProduto->addItem(QStringLiteral("Básico"), QStringLiteral("B"));
    cbxTipoProduto->addItem(QStringLiteral("Especializado"), QStringLiteral("E"));
    cbxTipoProduto->addItem(QStringLiteral("Estratégico"), QStringLiteral("S"));
    cbxTipoProduto->addItem(QStringLiteral("RENAME (Recursos próprios)"), QStringLiteral("O"));
    lblTipoProduto = rotulo(QStringLiteral("Tipo Produto:"), cbxTipoProduto, grpHorus, QStringLiteral("lblTipoProduto"));
    pnlSaldos = new TPainelSaldos(QStringLiteral("ESTMED"), t);

    auto* g = new QGridLayout;
    int linha = 0;
    // Adds one row to the grid: the label in column 0, the edit and its extra widgets side by side
    // in column 1. It captures linha by reference and advances it, so the order of the calls is
    // the order on screen. The label is returned for callers that need it later, as lblClasse is
    // recoloured in FormShow.
    auto campo = [&](const QString& legenda, QWidget* edit, std::initializer_list<QWidget*> extras = {}) {
        TelaEstoque::nomeiaBotoes(legenda, extras);
        QLabel* l = rotulo(legenda, edit, t);
        g->addWidget(l, linha, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(edit);
        for (QWidget* w : extras) h->addWidget(w);
        g->addLayout(h, linha, 1);
        ++linha;
        return l;
    };
    campo(QStringLiteral("Nome Abrev.:"), dbedtNomeAbr);
    campo(QStringLiteral("Código Barras:"), DbeCodigoBarras);
    lblClasse = campo(QStringLiteral("Classe:"), dbedtClasse, {spbtnPesqClasse, spbtnCriaClasse, edtNomeClasse});
    campo(QStringLiteral("Fabricante:"), dbedtFabricante, {spbtnPesqFabricante, spbtnCriaFabricante, edtNomeFabricante});
    campo(QStringLiteral("Local Físico:"), dbedtLocalFisico, {spbtnPesqLocalFisico, spbtnCriaLocalFisico, edtNomeLocalFisico});
    campo(QStringLiteral("Unid.Medida:"), dbedtUnidade, {spbtnPesqUnidade, spbtnCriaUnidade, edtNomeUnidade});
    campo(QStringLiteral("Quant. Min.:"), dbedtQtMin);
    campo(QStringLiteral("Preço:"), DbePreco);
    campo(QStringLiteral("Tipo Medic.:"), cbxTipoMedicamento);
    campo(QStringLiteral("Uso:"), cbxFormaUso, {chkInsulina});
    campo(QStringLiteral("Tipo de Substância:"), cbxTpSubstancia);
    lblLivroRegra = componente<QLabel>(t, "lblLivroRegra");
    // The note goes under the box, on two lines of its own.
    lblLivroRegra->setText(QStringLiteral("(preenchido por \"Tipo Medic.\" e \"Tipo de Substância\";\n"
                                          "escolha depois deles para alterar)"));
    campo(QStringLiteral("Livro Controle Especial:"), cbxLivroSubstancia);
    // These two rows bypass the helper because they have no label, so they must advance linha
    // themselves. After twelve calls numbered 0 to 11, the note takes row 12, right under the book
    // box, and the MIP box takes row 13.
    g->addWidget(lblLivroRegra, linha++, 1);
    g->addWidget(chkMIP, linha++, 1);
    auto* gh = new QGridLayout(grpHorus);
    gh->addWidget(chkEnviarHorus, 0, 0, 1, 2);
    gh->addWidget(lblCatmat, 1, 0);
    gh->addWidget(dbedtCatmat, 1, 1);
    gh->addWidget(lblTipoProduto, 2, 0);
    gh->addWidget(cbxTipoProduto, 2, 1);
    auto* lc = new QVBoxLayout(t);
    auto* topo = new QHBoxLayout;
    topo->addLayout(g, 3);
    topo->addWidget(grpHorus, 2);
    lc->addLayout(topo);
    lc->addWidget(pnlSaldos);

    // --- Dados Adicionais
    QWidget* a = tabAdicionais;
    edtCodPrograma = componente<QLineEdit>(a, "edtCodPrograma");
    edtNomePrograma = nomeSomenteLeitura(a, "edtNomePrograma");
    spbtnPesqPrograma = botaoPesquisa(a, "spbtnPesqPrograma", QStringLiteral("..."));
    spbtnCriaPrograma = botaoPesquisa(a, "spbtnCriaPrograma", QStringLiteral("+"));
    btnMaisProgr = botao<QPushButton>(a, "btnMaisProgr", QStringLiteral("Item &+"));
    btnMenosProgr = botao<QPushButton>(a, "btnMenosProgr", QStringLiteral("Item &-"));
    grdProgramas = grade(a, "grdProgramas");
    grdProgramas->setAccessibleName(QStringLiteral("Programas do medicamento"));
    edtCodCompon = componente<QLineEdit>(a, "edtCodCompon");
    edtNomeCompon = nomeSomenteLeitura(a, "edtNomeCompon");
    // Stays hidden and serves as memory: edtCodComponExit stores here whether the component looked
    // up is controlled, and btnMaisComponClick copies it to the new row.
    chkControladoCompon = componente<QCheckBox>(a, "chkControladoCompon");
    chkControladoCompon->hide();
    spbtnPesqCompon = botaoPesquisa(a, "spbtnPesqCompon", QStringLiteral("..."));
    spbtnCriaCompon = botaoPesquisa(a, "spbtnCriaCompon", QStringLiteral("+"));
    edtQtdDose = componente<QLineEdit>(a, "edtQtdDose");
    edtQtdEmbal = componente<QLineEdit>(a, "edtQtdEmbal");
    btnMaisCompon = botao<QPushButton>(a, "btnMaisCompon", QStringLiteral("Item &+"));
    btnMenosCompon = botao<QPushButton>(a, "btnMenosCompon", QStringLiteral("Item &-"));
    grdCompAtivos = grade(a, "grdCompAtivos");
    grdCompAtivos->setAccessibleName(QStringLiteral("Componentes ativos"));
    chkVacina = botao<QCheckBox>(a, "chkVacina", QStringLiteral("É uma Vacina"));
    dbedtImunobiologico = componente<QLineEdit>(a, "dbedtImunobiologico");
    edtNomeImunobiologico = nomeSomenteLeitura(a, "edtNomeImunobiologico");
    spbtnPesqImunobiologico = botaoPesquisa(a, "spbtnPesqImunobiologico", QStringLiteral("..."));

    auto* la = new QVBoxLayout(a);
    auto* grpProgramas = new QGroupBox(QStringLiteral("Programas"), a);
    auto* lp = new QGridLayout(grpProgramas);
    lp->addWidget(rotulo(QStringLiteral("Programa:"), edtCodPrograma, grpProgramas), 0, 0);
    auto* hp = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodPrograma, spbtnPesqPrograma, spbtnCriaPrograma, edtNomePrograma,
                                                      btnMaisProgr, btnMenosProgr})
        hp->addWidget(w);
    lp->addLayout(hp, 0, 1);
    lp->addWidget(grdProgramas, 1, 0, 1, 2);
    auto* grpCompon = new QGroupBox(QStringLiteral("Componentes Ativos"), a);
    auto* lco = new QGridLayout(grpCompon);
    lco->addWidget(rotulo(QStringLiteral("Componente:"), edtCodCompon, grpCompon), 0, 0);
    auto* hc = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{edtCodCompon, spbtnPesqCompon, spbtnCriaCompon, edtNomeCompon})
        hc->addWidget(w);
    lco->addLayout(hc, 0, 1);
    lco->addWidget(rotulo(QStringLiteral("Quant. Compon. Ativo por Dose.:"), edtQtdDose, grpCompon), 1, 0);
    lco->addWidget(edtQtdDose, 1, 1);
    lco->addWidget(rotulo(QStringLiteral("Quantid. Doses por Embalagem.:"), edtQtdEmbal, grpCompon), 2, 0);
    auto* hq = new QHBoxLayout;
    hq->addWidget(edtQtdEmbal);
    hq->addWidget(btnMaisCompon);
    hq->addWidget(btnMenosCompon);
    lco->addLayout(hq, 2, 1);
    lco->addWidget(grdCompAtivos, 3, 0, 1, 2);
    auto* grpVacina = new QGroupBox(a);
    auto* lv = new QGridLayout(grpVacina);
    lv->addWidget(chkVacina, 0, 0, 1, 2);
    lv->addWidget(rotulo(QStringLiteral("Imunobiológico:"), dbedtImunobiologico, grpVacina), 1, 0);
    auto* hv = new QHBoxLayout;
    hv->addWidget(dbedtImunobiologico);
    hv->addWidget(spbtnPesqImunobiologico);
    hv->addWidget(edtNomeImunobiologico);
    lv->addLayout(hv, 1, 1);
    la->addWidget(grpProgramas);
    la->addWidget(grpCompon);
    la->addWidget(grpVacina);

    // Into the base's frame: "Ativo" beside the name, the tabs under it.
    auto* principal = static_cast<QVBoxLayout*>(layout());
    // This relies on how the base builds its layout: a vertical box whose first item is the grid
    // with the code and the name. If the first item were another kind of layout, the cast would
    // give null and the box would not be placed.
    if (auto* gradeBase = qobject_cast<QGridLayout*>(principal->itemAt(0)->layout())) gradeBase->addWidget(chkAtivo, 1, 2);
    // Position 1 puts the tabs directly under the base's grid, and the stretch of 1 lets them take
    // the spare height.
    principal->insertWidget(1, pgcMedicamento, 1);

    setTabOrder(dbedtNome, dbedtNomeAbr);
}

// Bindings come first, then the dataset handlers, then the list models and last the signals. The
// two lists need their table and key set here because their queries join in a second table, whose
// columns are not to be written.
void TfrmMedicamento::conecta()
{
    using namespace DataBinding;
    TClientDataSet* ds = cdsMedicam;
    bindEdit(dbedtCodigo, ds, QStringLiteral("COD"));
    bindEdit(dbedtNome, ds, QStringLiteral("NOME"));
    bindCheckBox(chkAtivo, ds, QStringLiteral("ATIVO"), QStringLiteral("1"), QStringLiteral("0"));
    bindEdit(dbedtNomeAbr, ds, QStringLiteral("NOMEABR"));
    bindEdit(DbeCodigoBarras, ds, QStringLiteral("CODB"));
    bindEdit(dbedtClasse, ds, QStringLiteral("CLASSE"));
    bindEdit(dbedtFabricante, ds, QStringLiteral("COD_FABRICANTE"));
    bindEdit(dbedtLocalFisico, ds, QStringLiteral("LFIS"));
    bindEdit(dbedtUnidade, ds, QStringLiteral("UMED"));
    bindEdit(dbedtQtMin, ds, QStringLiteral("QTMIN"));
    bindEdit(DbePreco, ds, QStringLiteral("PRECO"));
    bindComboBox(cbxFormaUso, ds, QStringLiteral("FORMAUSO"), false);
    // The insulin box is a view of TIPO: checked stands for "I" and unchecked for "M", the value
    // NovoRegistro gives a new medicine. No other code has to keep the two in step.
    bindCheckBox(chkInsulina, ds, QStringLiteral("TIPO"), QStringLiteral("I"), QStringLiteral("M"));
    bindComboBox(cbxTpSubstancia, ds, QStringLiteral("TPSUBSTANCIA"), false);
    bindComboBox(cbxLivroSubstancia, ds, QStringLiteral("LIVRO_SUBSTANCIA"), true);
    bindCheckBox(chkMIP, ds, QStringLiteral("MIP"));
    bindCheckBox(chkEnviarHorus, ds, QStringLiteral("ENVIADO_HORUS"));
    bindEdit(dbedtCatmat, ds, QStringLiteral("CODCATMAT"));
    bindComboBox(cbxTipoProduto, ds, QStringLiteral("TIPO_PRODUTO"), true);
    bindCheckBox(chkVacina, ds, QStringLiteral("VACINA"), QStringLiteral("1"), QStringLiteral("0"));
    bindEdit(dbedtImunobiologico, ds, QStringLiteral("COD_VAC_IMUNOBIOLOGICO"));

    cdsMedicam->OnNewRecord = [this](TClientDataSet& d) { cdsMedicamNewRecord(d); };
    cdsMedicam->BeforePost = [this](TClientDataSet& d) { cdsMedicamBeforePost(d); };
    // Changes and deletions find the medicine by its code alone.
    cdsMedicam->BeforeUpdateRecord = [](TClientDataSet& d, DbTransaction&, const TDeltaRecord&, bool&) {
        // The flags are cleared on all fields first, so that COD is left as the one key field
        // whatever was set before. Since no other column takes part in the search, a value another
        // user changed meanwhile does not keep the record from being found.
        for (const auto& f : d.Fields()) f->InKey = false;
        TField* k = d.FieldByName(QStringLiteral("COD"));
        k->InKey = true;
        k->InUpdate = true;
    };
    cdsMedicam->OnReconcileError = [this](TClientDataSet& d, const DbError& e, TUpdateKind k, const TDeltaRecord& r) {
        erroMedicamento(d, e, k, r);
    };

    // The lists write only their own table; the names joined in are for display.
    cdsCompAtivo->UpdateTableName = QStringLiteral("MEDCOMPO");
    // A row is identified by medicine and component together. btnMaisComponClick refuses a
    // component already in the list, which keeps the pair unique within one medicine; the programs
    // list works the same way.
    cdsCompAtivo->SetKeyFields({QStringLiteral("CODMED"), QStringLiteral("CODCOMPO")});
    cdsPrograma->UpdateTableName = QStringLiteral("MEDPROGRAMAS");
    cdsPrograma->SetKeyFields({QStringLiteral("MEDIC"), QStringLiteral("PROGRAMAS")});
    m_modeloCompAtivo = new TDataSetModel(cdsCompAtivo, this);
    // The position of a column counts further down: index 1, the component's name, gets a width of
    // at least 250, and index 4, CONTROLADO, gets the delegate that draws the mark. Reordering the
    // list means changing those numbers too.
    m_modeloCompAtivo->SetColumns({QStringLiteral("CODCOMPO"), QStringLiteral("NOME_COMPOATIVOS"), QStringLiteral("QTD"),
                                   QStringLiteral("EMB"), QStringLiteral("CONTROLADO")},
                                  {QStringLiteral("Código"), QStringLiteral("Nome Componente"), QStringLiteral("Qtd.Dose"),
                                   QStringLiteral("Qtd.Embal."), QStringLiteral("Contr.")});
    grdCompAtivos->setModel(m_modeloCompAtivo);
    // Every title shows whole; the name has room for a name.
    for (int c = 0; c < m_modeloCompAtivo->columnCount(); ++c)
        grdCompAtivos->setColumnWidth(c, std::max(c == 1 ? 250 : grdCompAtivos->columnWidth(c),
                                                  grdCompAtivos->horizontalHeader()->sectionSizeHint(c)));
    grdCompAtivos->setItemDelegateForColumn(4, new TMarcaControlado(cdsCompAtivo, grdCompAtivos));
    m_modeloPrograma = new TDataSetModel(cdsPrograma, this);
    m_modeloPrograma->SetColumns({QStringLiteral("PROGRAMAS"), QStringLiteral("NOME_PROGRAMA")},
                                 {QStringLiteral("Código"), QStringLiteral("Nome")});
    grdProgramas->setModel(m_modeloPrograma);

    // Each widget in this list has a branch in eventFilter: dbedtNomeAbr on entering, the others
    // on leaving. A field added here without a branch there would be watched with no effect.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtNome, dbedtNomeAbr, DbeCodigoBarras, dbedtClasse, dbedtFabricante,
                                                      dbedtLocalFisico, dbedtUnidade, dbedtImunobiologico, edtCodCompon,
                                                      edtCodPrograma})
        w->installEventFilter(this);
    connect(spbtnPesqClasse, &QToolButton::clicked, this, &TfrmMedicamento::spbtnPesqClasseClick);
    connect(spbtnPesqFabricante, &QToolButton::clicked, this, &TfrmMedicamento::spbtnPesqFabricanteClick);
    connect(spbtnPesqLocalFisico, &QToolButton::clicked, this, &TfrmMedicamento::spbtnPesqLocalFisicoClick);
    connect(spbtnPesqUnidade, &QToolButton::clicked, this, &TfrmMedicamento::spbtnPesqUnidadeClick);
    connect(spbtnPesqImunobiologico, &QToolButton::clicked, this, &TfrmMedicamento::spbtnPesqImunobiologicoClick);
    connect(spbtnCriaClasse, &QToolButton::clicked, this, &TfrmMedicamento::spbtnCriaClasseClick);
    connect(spbtnCriaFabricante, &QToolButton::clicked, this, &TfrmMedicamento::spbtnCriaFabricanteClick);
    connect(spbtnCriaLocalFisico, &QToolButton::clicked, this, &TfrmMedicamento::spbtnCriaLocalFisicoClick);
    connect(spbtnCriaUnidade, &QToolButton::clicked, this, &TfrmMedicamento::spbtnCriaUnidadeClick);
    connect(spbtnPesqCompon, &QToolButton::clicked, this, &TfrmMedicamento::spbtnPesqComponClick);
    connect(spbtnCriaCompon, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frmCompoAtivos2"), 0, 0, 0); });
    connect(spbtnPesqPrograma, &QToolButton::clicked, this, &TfrmMedicamento::spbtnPesqProgramaClick);
    connect(spbtnCriaPrograma, &QToolButton::clicked, this, [] { TFuncaoConfig::AbreForm(QStringLiteral("frmProgramaCad"), 0, 0, 0); });
    connect(btnMaisCompon, &QPushButton::clicked, this, &TfrmMedicamento::btnMaisComponClick);
    connect(btnMenosCompon, &QPushButton::clicked, this, &TfrmMedicamento::btnMenosComponClick);
    connect(btnMaisProgr, &QPushButton::clicked, this, &TfrmMedicamento::btnMaisProgrClick);
    connect(btnMenosProgr, &QPushButton::clicked, this, &TfrmMedicamento::btnMenosProgrClick);
    // Qt emits activated only when the user chooses an item, not when code selects one. So moving
    // to another record, which sets these boxes by code, does not run DefineLivroSubstancia and
    // wipe the stored book.
    connect(cbxTipoMedicamento, qOverload<int>(&QComboBox::activated), this, &TfrmMedicamento::cbxTipoMedicamentoClick);
    connect(cbxTpSubstancia, qOverload<int>(&QComboBox::activated), this, &TfrmMedicamento::cbxTpSubstanciaChange);
    // Likewise, clicked is not emitted when code changes the check state, which is why
    // cdsCadastroAfterScroll calls DestacaCamposHorus itself.
    connect(chkEnviarHorus, &QCheckBox::clicked, this, &TfrmMedicamento::chkEnviarHorusClick);
}

// Hands over the window's table, key field, name field and user field under its class name.
// FormShow runs it before anything else.
void TfrmMedicamento::Registra()
{
    TFuncaoConfig::RegistraFormulario(QStringLiteral("TfrmMedicamento"), QStringLiteral("MEDIC"), QStringLiteral("COD"),
                                      QStringLiteral("NOME"), QStringLiteral("USU"));
}

bool TfrmMedicamento::eventFilter(QObject* watched, QEvent* event)
{
    // The focus only passing through the code (a tab page shown, a control
    // focused by the window) typed nothing: the record stays as it is.
    if (watched == dbedtCodigo && event->type() == QEvent::FocusOut && cdsMedicam->Active()
        && dbedtCodigo->text() == CodigoAnterior)
        return TfrmCustomBase::eventFilter(watched, event);
    // A field's exit handler runs only for a loss of focus that SaidaReal accepts. Whichever
    // branch is taken, the event still goes on to the base filter at the end, so the handlers add
    // to the inherited behaviour and do not replace it. The early return above goes to
    // TfrmCustomBase directly and so passes over the filter of TfrmBase_Cad.
    if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
        if (watched == dbedtNome) dbedtNomeExit();
        else if (watched == DbeCodigoBarras) DbeCodigoBarrasExit();
        else if (watched == dbedtClasse) dbedtClasseExit();
        else if (watched == dbedtFabricante) dbedtFabricanteExit();
        else if (watched == dbedtLocalFisico) dbedtLocalFisicoExit();
        else if (watched == dbedtUnidade) dbedtUnidadeExit();
        else if (watched == dbedtImunobiologico) dbedtImunobiologicoExit();
        else if (watched == edtCodCompon) edtCodComponExit();
        else if (watched == edtCodPrograma) edtCodProgramaExit();
    } else if (event->type() == QEvent::FocusIn && !TrocaDeJanela(event) && watched == dbedtNomeAbr) {
        // Entering is treated as the moment to propose an abbreviated name, but not when the focus
        // merely returns because the user switched windows.
        dbedtNomeAbrEnter();
    }
    return TfrmBase_Cad::eventFilter(watched, event);
}

// ---------------------------------------------------------------- keys

void TfrmMedicamento::FormKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)
{
    // F5 has this meaning in the price field alone; from any other field it goes on to the base
    // handler.
    if (Key == Qt::Key_F5 && Sender == DbePreco) {
        DbePrecoKeyDown(Key);
        return;
    }
    struct Atalho {
        QLineEdit* edit;
        QToolButton* pesquisa;
        QToolButton* cria;
    };
    // One row per code field ties it to its search button (F2) and its create button (F3). The
    // immunobiological has no create button, hence the null, and the click below tests for it.
    const Atalho atalhos[] = {
        {dbedtClasse, spbtnPesqClasse, spbtnCriaClasse},       {dbedtFabricante, spbtnPesqFabricante, spbtnCriaFabricante},
        {dbedtLocalFisico, spbtnPesqLocalFisico, spbtnCriaLocalFisico}, {dbedtUnidade, spbtnPesqUnidade, spbtnCriaUnidade},
        {dbedtImunobiologico, spbtnPesqImunobiologico, nullptr}, {edtCodCompon, spbtnPesqCompon, spbtnCriaCompon},
        {edtCodPrograma, spbtnPesqPrograma, spbtnCriaPrograma},
    };
    if (Key == Qt::Key_F2 || Key == Qt::Key_F3) {
        for (const Atalho& a : atalhos) {
            if (Sender != a.edit) continue;
            QToolButton* b = Key == Qt::Key_F2 ? a.pesquisa : a.cria;
            // The key is cleared before the button is tried, so it counts as used even when there
            // is no button or it is disabled. F3 in the immunobiological field therefore ends here
            // and does not reach the base handler.
            Key = 0;
            if (b && b->isEnabled()) b->click();
            return;
        }
    }
    TfrmBase_Cad::FormKeyDown(Sender, Key, Shift);
}

void TfrmMedicamento::FormKeyPress(QObject* Sender, QChar& Key)
{
    // Enter in the name goes on to the abbreviated name on the "Cadastro" tab.
    if (Key == QLatin1Char('\r') && Sender == dbedtNome) {
        // An empty QChar tells the caller that the key was used up, so Enter is not handled a
        // second time by the base class and the focus moves just once.
        Key = QChar();
        FocaControle(dbedtNomeAbr, tabCadastro);
        return;
    }
    // Fields that take whole numbers. The filter works on typed keys only, so the code that later
    // converts these texts still has to cope with text that is no number, such as something
    // pasted.
    const QList<QObject*> digitos = {dbedtUnidade, dbedtQtMin, dbedtLocalFisico, dbedtClasse, dbedtFabricante,
                                     dbedtImunobiologico, edtCodCompon, edtQtdDose, edtQtdEmbal, edtCodPrograma};
    // Return, Esc and Tab are no typing: they keep moving and closing.
    if (Key != QLatin1Char('\r') && Key != QChar(27) && Key != QLatin1Char('\t')) {
        if (digitos.contains(Sender) && !RegistroBase::TeclaDeCodigo(Key)) {
            Key = QChar();
            return;
        }
        // The price also accepts the minus sign and the decimal sign of the default locale, which
        // is the comma under Brazilian Portuguese.
        if (Sender == DbePreco && !RegistroBase::TeclaDeCodigo(Key) && Key != QLatin1Char('-')
            && Key != QLocale().decimalPoint().at(0)) {
            Key = QChar();
            return;
        }
    }
    TfrmBase_Cad::FormKeyPress(Sender, Key);
}

// ---------------------------------------------------------------- opening and records

void TfrmMedicamento::FormShow(QObject* Sender)
{
    Registra();
    if (dmGeral) dmGeral->FormularioAtual = QStringLiteral("frmMedicamento");
    // CK_CLASSMED is the same switch that makes ValidaMedicamento demand a class, so a blue label
    // marks the class as required. It is read when the window is shown and again at each
    // validation.
    lblClasse->setStyleSheet(configuracao(QStringLiteral("CK_CLASSMED")) == QLatin1String("1") ? QStringLiteral("color: blue;")
                                                                                               : QString());
    // The types box is filled and the balance panel gets its connection before the base handler
    // runs, because cdsCadastroAfterScroll selects an item in the one and carregaListas loads the
    // other.
    TFuncaoConfig::CarregaComboTabNome(QStringLiteral("TIPO_MEDICAM"), cbxTipoMedicamento, -1, 2);
    pnlSaldos->cdsEstoque->SetConnection(Conexao());
    TfrmBase_Cad::FormShow(Sender);
    // Set after the base handler, when the dataset's fields can be looked up. The null test covers
    // a dataset that has no PRECO field at that moment.
    if (TField* preco = cdsMedicam->FindField(QStringLiteral("PRECO"))) preco->DisplayFormat = FormatoPreco;
}

void TfrmMedicamento::cdsCadastroBeforeOpen(TClientDataSet& DataSet)
{
    // The whole table is loaded, with no filter. PreenchePrecos depends on this, since it looks
    // for the medicines to price among the rows in memory.
    DataSet.CommandText = QStringLiteral("select * from medic order by cod");
}

void TfrmMedicamento::cdsMedicamNewRecord(TClientDataSet& DataSet)
{
    // Runs inside Insert, before NovoRegistro sets the remaining defaults. A record inserted by
    // another path gets these two values here and its missing ATIVO and VACINA in
    // cdsMedicamBeforePost.
    DataSet.FieldByName(QStringLiteral("ENVIADO_HORUS"))->SetValue(QStringLiteral("N"));
    DataSet.FieldByName(QStringLiteral("MIP"))->SetValue(QStringLiteral("N"));
}

void TfrmMedicamento::NovoRegistro()
{
    // A read-only window or a closed dataset gets no new record, so callers such as
    // btnCancelarClick can call this without testing first.
    if (SomenteLeitura || !cdsMedicam->Active()) return;
    // 1.
    cdsMedicam->Insert();
    // 2. The generator gives the final code at the save.
    cdsMedicam->SetValue(QStringLiteral("COD"), TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("MEDIC"), QStringLiteral("COD")));
    // Remembers the number the user has seen. gravaMedicamento compares it with the final code and
    // tells the user if they differ, for example when 120 was shown and 121 was saved.
    m_codigoProposto = codigoMostrado();
    cdsMedicam->SetValue(QStringLiteral("ATIVO"), 1);
    cdsMedicam->SetValue(QStringLiteral("VACINA"), 0);
    cdsMedicam->SetValue(QStringLiteral("TIPO"), QStringLiteral("M"));
    if (TField* u = cdsMedicam->FindField(QStringLiteral("USU"))) u->SetValue(dmGeral ? dmGeral->CodigoUsuario : QString());
    // Called by hand after the code is set, so that both lists are opened for the proposed code
    // and are ready to take rows before the medicine has been saved.
    cdsCadastroAfterScroll(*cdsMedicam);
    // 3.
    pgcMedicamento->setCurrentWidget(tabCadastro);
    chkMIP->setChecked(false);
    FocaControle(dbedtNome, tabCadastro);
}

void TfrmMedicamento::cdsCadastroAfterScroll(TClientDataSet& DataSet)
{
    TfrmBase_Cad::cdsCadastroAfterScroll(DataSet);
    // PreenchePrecos sets this property while it walks through the records. Without the early
    // return each record visited would run up to five name lookups and reload both lists; the fill
    // makes up for it with one refresh at the end.
    if (property("congelado").toBool()) return;
    // 1.
    atualizaNomes();
    // 2.
    carregaListas();
    // 3.
    DestacaCamposHorus();
    // 4.
    TFuncaoConfig::SelecionaComboTabNome(cbxTipoMedicamento, QStringLiteral("TIPO_MEDICAM"),
                                         DataSet.FieldByName(QStringLiteral("COD_TIPO_MEDICAMENTO"))->AsString(), QString());
    // 5. (the insulin box follows TIPO through its binding)
}

void TfrmMedicamento::cdsMedicamBeforePost(TClientDataSet& DataSet)
{
    // Catches records whose flags were never set, so a medicine is posted as active and as no
    // vaccine unless someone said otherwise. A value already there is kept.
    if (DataSet.FieldByName(QStringLiteral("ATIVO"))->IsNull()) DataSet.SetValue(QStringLiteral("ATIVO"), 1);
    if (DataSet.FieldByName(QStringLiteral("VACINA"))->IsNull()) DataSet.SetValue(QStringLiteral("VACINA"), 0);
    const QString tipo = cbxTipoMedicamento->currentText();
    if (!tipo.isEmpty()) {
        // The types box is not bound to a field, so the name chosen is turned into its SEQ number
        // here. A result of zero or less is not written.
        const int seq = TFuncaoConfig::CampoTabNome(QStringLiteral("TIPO_MEDICAM"), tipo, QStringLiteral("SEQ"));
        if (seq > 0) DataSet.SetValue(QStringLiteral("COD_TIPO_MEDICAMENTO"), seq);
    }
}

// Reads the record and not the edit, so text being typed is not seen. A closed dataset gives an
// empty string, which carregaListas replaces with -1 and which toLongLong turns into 0.
QString TfrmMedicamento::codigoMostrado() const
{
    return cdsMedicam->Active() ? cdsMedicam->FieldByName(QStringLiteral("COD"))->AsString() : QString();
}

// Enters edit only from browse and only when there is a record, so an insert or edit in progress
// is left as it is. The list buttons call it after changing a row, because SalvaPendencias looks
// for pending changes in this dataset alone.
void TfrmMedicamento::emEdicao()
{
    if (cdsMedicam->Active() && cdsMedicam->State() == TDataSetState::dsBrowse && cdsMedicam->RecordCount() > 0)
        cdsMedicam->Edit();
}

// ---------------------------------------------------------------- looked-up names

// The first column of the row of that code (empty for an empty or unknown code).
QString TfrmMedicamento::nomeDe(const QString& sql, const QString& codigo, QVariant* segundo) const
{
    // Text that is empty or no whole number ends here without a query, so clearing a code field
    // also clears the name beside it.
    bool ok = false;
    const qint64 cod = codigo.trimmed().toLongLong(&ok);
    if (!ok) return QString();
    const QVector<QVariantList> linhas = Conexao()->select(sql, {cod});
    if (linhas.isEmpty()) return QString();
    // Written only when a row was found. For an unknown code the caller's variant stays invalid
    // and reads as 0 or as empty text, so dbedtClasseExit and edtCodComponExit need no separate
    // test for it.
    if (segundo) *segundo = linhas.first().value(1);
    return linhas.first().value(0).toString();
}

// Takes the codes from the record, for use when the record changes, while the exit handlers take
// them from the text just typed. The queries are repeated there, so a changed condition has to be
// changed in both places. The names set here are also what ValidaMedicamento tests.
void TfrmMedicamento::atualizaNomes()
{
    auto valor = [this](const char* campo) { return cdsMedicam->FieldByName(QLatin1String(campo))->AsString(); };
    edtNomeClasse->setText(nomeDe(QStringLiteral("select NOME from CLASS_MED where CODRED = ?"), valor("CLASSE")));
    edtNomeFabricante->setText(nomeDe(QStringLiteral("select NOME_FORNECEDORES from FORNECEDORES "
                                                     "where CODI_FORNECEDORES = ? and FABRICANTE = 'S'"),
                                      valor("COD_FABRICANTE")));
    edtNomeLocalFisico->setText(nomeDe(QStringLiteral("select NOME from CLASS_LOCALFIS where CODRED = ?"), valor("LFIS")));
    edtNomeUnidade->setText(nomeDe(QStringLiteral("select NOME_UNIDADES from UNIDADESDEMEDIDA where CODI_UNIDADES = ?"),
                                   valor("UMED")));
    edtNomeImunobiologico->setText(nomeDe(QStringLiteral("select DESCRICAO from VACINA_IMUNOBIOLOGICO where COD = ?"),
                                          valor("COD_VAC_IMUNOBIOLOGICO")));
}

void TfrmMedicamento::dbedtClasseExit()
{
    QVariant tipo;
    const QString nome = nomeDe(QStringLiteral("select NOME, TIPO from CLASS_MED where CODRED = ?"), dbedtClasse->text(), &tipo);
    edtNomeClasse->setText(nome);
    // A class with TIPO 1 exists but may not hold medicines, so finding it is not enough. An
    // unknown class passes this point with an empty name and is refused later, at the save.
    if (!nome.isEmpty() && tipo.toInt() == 1) {
        TFuncaoGeral::Mensagem(QStringLiteral("Somente contas analíticas podem ser cadastradas"));
        // Clearing the field needs a record in edit or insert. emEdicao opens a browsed one; a
        // record already being changed keeps its state.
        if (!TFuncaoGeral::EmEdicao(cdsMedicam)) emEdicao();
        cdsMedicam->FieldByName(QStringLiteral("CLASSE"))->Clear();
        edtNomeClasse->clear();
        FocaControle(dbedtClasse, tabCadastro);
    }
}

void TfrmMedicamento::dbedtFabricanteExit()
{
    // A supplier counts here only if it is marked as a manufacturer. The code of another supplier
    // leaves the name empty, just like an unknown code.
    edtNomeFabricante->setText(nomeDe(
        QStringLiteral("select NOME_FORNECEDORES from FORNECEDORES where CODI_FORNECEDORES = ? and FABRICANTE = 'S'"),
        dbedtFabricante->text()));
}

void TfrmMedicamento::dbedtLocalFisicoExit()
{
    // The location's TIPO is read, yet no rule applies to it.
    QVariant tipo;
    edtNomeLocalFisico->setText(
        nomeDe(QStringLiteral("select NOME, TIPO from CLASS_LOCALFIS where CODRED = ?"), dbedtLocalFisico->text(), &tipo));
}

void TfrmMedicamento::dbedtUnidadeExit()
{
    edtNomeUnidade->setText(
        nomeDe(QStringLiteral("select NOME_UNIDADES from UNIDADESDEMEDIDA where CODI_UNIDADES = ?"), dbedtUnidade->text()));
}

void TfrmMedicamento::dbedtImunobiologicoExit()
{
    edtNomeImunobiologico->setText(
        nomeDe(QStringLiteral("select DESCRICAO from VACINA_IMUNOBIOLOGICO where COD = ?"), dbedtImunobiologico->text()));
}

// Shared by the five lookups bound to the medicine. The first entry of colunas is the alias of the
// name column in the query and the second is its title, so the query must return "Cod" and that
// alias; the immunobiological search uses "descricao" for it. The component and program searches
// do not use it, since their code fields are not bound to the medicine.
void TfrmMedicamento::pesquisa(const QString& nome, const QStringList& colunas, const QString& sql, QLineEdit* campo,
                               QWidget* proximo)
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 70);
    p->AdicionaColuna(colunas.value(0), colunas.value(1), QStringLiteral("E"), 300);
    const QString chave = p->Pesquisa(nome, QStringLiteral("Cod"), colunas.value(0), sql, false);
    // An empty key means that nothing was chosen, and the field keeps its value.
    if (chave.isEmpty()) return;
    // The code goes in before the handlers below run, because they read the text of the edit. They
    // also apply their rules to a chosen code, so nothing gets in through the search that typing
    // would refuse.
    TFuncaoConfig::PreencheCampoPesquisa(cdsMedicam, campo, proximo, chave);
    // The name beside the code follows the choice, as on leaving the field.
    if (campo == dbedtClasse) dbedtClasseExit();
    else if (campo == dbedtFabricante) dbedtFabricanteExit();
    else if (campo == dbedtLocalFisico) dbedtLocalFisicoExit();
    else if (campo == dbedtUnidade) dbedtUnidadeExit();
    else if (campo == dbedtImunobiologico) dbedtImunobiologicoExit();
}

void TfrmMedicamento::spbtnPesqClasseClick()
{
    // The list is not filtered by TIPO, so a class of TIPO 1 can be chosen. dbedtClasseExit, which
    // pesquisa calls afterwards, then clears it again.
    pesquisa(QStringLiteral("Classe"), {QStringLiteral("Nome"), QStringLiteral("Nome da Classe")},
             QStringLiteral("select CODRED as Cod, NOME as Nome from CLASS_MED order by NOME"), dbedtClasse, dbedtFabricante);
}

void TfrmMedicamento::spbtnPesqFabricanteClick()
{
    // The condition on FABRICANTE is the same as in dbedtFabricanteExit. If they differed, a
    // supplier chosen here could end up with an empty name.
    pesquisa(QStringLiteral("Fabricante"), {QStringLiteral("Nome"), QStringLiteral("Nome do Fabricante")},
             QStringLiteral("select CODI_FORNECEDORES as Cod, NOME_FORNECEDORES as Nome from FORNECEDORES "
                            "where FABRICANTE = 'S' order by NOME_FORNECEDORES"),
             dbedtFabricante, dbedtLocalFisico);
}

void TfrmMedicamento::spbtnPesqLocalFisicoClick()
{
    pesquisa(QStringLiteral("Classe"), {QStringLiteral("Nome"), QStringLiteral("Nome da Classe")},
             QStringLiteral("select CODRED as Cod, NOME as Nome from CLASS_LOCALFIS order by NOME"), dbedtLocalFisico,
             dbedtUnidade);
}

void TfrmMedicamento::spbtnPesqUnidadeClick()
{
    pesquisa(QStringLiteral("Unidade de Medida"), {QStringLiteral("Nome"), QStringLiteral("Unidade de Medida")},
             QStringLiteral("select CODI_UNIDADES as Cod, NOME_UNIDADES as Nome from UNIDADESDEMEDIDA order by NOME_UNIDADES"),
             dbedtUnidade, dbedtQtMin);
}

void TfrmMedicamento::spbtnPesqImunobiologicoClick()
{
    pesquisa(QStringLiteral("Imunobiológico"), {QStringLiteral("descricao"), QStringLiteral("Descrição")},
             QStringLiteral("select COD as Cod, DESCRICAO as descricao from VACINA_IMUNOBIOLOGICO order by DESCRICAO"),
             dbedtImunobiologico, dbedtLocalFisico);
}

void TfrmMedicamento::spbtnCriaClasseClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmClasseMedicam"), 0, 0, 0); }

void TfrmMedicamento::spbtnCriaFabricanteClick()
{
    // Set before the window is opened, because AbreForm is given nothing but the form's name and
    // zeros; the shared data module carries the value.
    if (dmConexao) dmConexao->TipoFornecedor = QStringLiteral("Farm");
    TFuncaoConfig::AbreForm(QStringLiteral("frmCadFornecedor"), 0, 0, 0);
}

void TfrmMedicamento::spbtnCriaLocalFisicoClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmLocalFisico"), 0, 0, 0); }

void TfrmMedicamento::spbtnCriaUnidadeClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmUnidadeMedida"), 0, 0, 0); }

// ---------------------------------------------------------------- other fields

void TfrmMedicamento::dbedtNomeExit()
{
    // The routine warns by itself; the text stays.
    TFuncaoGeral::CaracteresValidos(dbedtNome->text(), true);
}

// Proposes the full name as the abbreviation, but only while the record is being changed and only
// if there is none yet. It copies from NOME in the record, and because the field's text is
// selected on entering, the user can type over the proposal or leave it.
void TfrmMedicamento::dbedtNomeAbrEnter()
{
    if (!TFuncaoGeral::EmEdicao(cdsMedicam)) return;
    if (cdsMedicam->FieldByName(QStringLiteral("NOMEABR"))->AsString().isEmpty())
        cdsMedicam->SetValue(QStringLiteral("NOMEABR"), cdsMedicam->FieldByName(QStringLiteral("NOME"))->Value());
}

void TfrmMedicamento::DbeCodigoBarrasExit()
{
    const QString codigo = DbeCodigoBarras->text();
    // The bar code is optional, so an empty one ends the checks without a message.
    if (codigo.isEmpty()) return;
    // 1. The value stays in the record either way.
    if (codigo.size() != 13) {
        // Only the length is tested: 12 or 14 characters are refused, and 13 characters go on to
        // the search for duplicates.
        TFuncaoGeral::Mensagem(QStringLiteral("Código de Barras deve ter 13 digitos."));
        FocaControle(DbeCodigoBarras, tabCadastro);
        return;
    }
    // 2.
    const QVector<QVariantList> outro =
        Conexao()->select(QStringLiteral("select first 1 COD, NOMEABR from MEDIC where CODB = ? and COD <> ?"),
                          {codigo, codigoMostrado().toLongLong()});
    // The medicine shown is excluded by its code, otherwise a saved medicine would be reported as
    // using its own bar code. One row is enough, as the message names a single medicine.
    if (!outro.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código de Barras já usado para ") + outro.first().value(0).toString()
                               + QStringLiteral(" - ") + outro.first().value(1).toString());
        FocaControle(DbeCodigoBarras, tabCadastro);
    }
}

// Compares the whole text, ignoring case, and does not search within it: "Antibiótico" matches,
// "Antibiótico tópico" does not. A type worded in another way has to be added to the list to
// count.
bool TfrmMedicamento::EhAntimicrobiano(const QString& texto)
{
    static const QStringList nomes = {
        QStringLiteral("antibiotico"),     QStringLiteral("antibioticos"),     QStringLiteral("antibiótico"),
        QStringLiteral("antibióticos"),    QStringLiteral("anti-biotico"),     QStringLiteral("anti-bioticos"),
        QStringLiteral("anti-biótico"),    QStringLiteral("anti-bióticos"),    QStringLiteral("antimicrobiano"),
        QStringLiteral("antimicrobianos"), QStringLiteral("anti-microbiano"),  QStringLiteral("anti-microbianos")};
    const QString t = texto.toLower();
    return !t.isEmpty() && nomes.contains(t);
}

// Works the book out anew each time, so a book chosen by hand is lost when the type or the
// substance changes; the note in lblLivroRegra tells the user so. The substance is tested after
// the type and therefore wins: an antibiotic in list C1 gets C1_C2_C4_C5, an antibiotic in A1
// keeps ANTIMICROBIANOS, and an ordinary type in C3 gets no book.
void TfrmMedicamento::DefineLivroSubstancia()
{
    if (!TFuncaoGeral::EmEdicao(cdsMedicam)) return;
    TField* livro = cdsMedicam->FieldByName(QStringLiteral("LIVRO_SUBSTANCIA"));
    // 1.
    livro->Clear();
    // 2.
    if (EhAntimicrobiano(cbxTipoMedicamento->currentText())) livro->SetValue(QStringLiteral("ANTIMICROBIANOS"));
    // 3.
    const QString lista = cbxTpSubstancia->currentText();
    if (lista == QLatin1String("A3") || lista == QLatin1String("B1") || lista == QLatin1String("B2"))
        livro->SetValue(QStringLiteral("A3_B1_B2"));
    else if (lista == QLatin1String("C1") || lista == QLatin1String("C2") || lista == QLatin1String("C4")
             || lista == QLatin1String("C5"))
        livro->SetValue(QStringLiteral("C1_C2_C4_C5"));
}

void TfrmMedicamento::cbxTipoMedicamentoClick()
{
    // The types box has no binding that could put the record in edit. Without this call
    // DefineLivroSubstancia would return at once for a record that is only being viewed.
    emEdicao();
    DefineLivroSubstancia();
}

void TfrmMedicamento::cbxTpSubstanciaChange() { DefineLivroSubstancia(); }

// Blue marks CATMAT and product type as required, in step with ValidaMedicamento, which demands
// both when the box is checked. The method changes colours only, never the record.
void TfrmMedicamento::DestacaCamposHorus()
{
    const QString cor = chkEnviarHorus->isChecked() ? QStringLiteral("color: blue;") : QStringLiteral("color: black;");
    lblCatmat->setStyleSheet(cor);
    lblTipoProduto->setStyleSheet(cor);
}

void TfrmMedicamento::chkEnviarHorusClick() { DestacaCamposHorus(); }

void TfrmMedicamento::chkInsulinaClick() { emEdicao(); }

// ---------------------------------------------------------------- checks and save

void TfrmMedicamento::recusa(const QString& texto, QWidget* foco, bool seleciona)
{
    TFuncaoGeral::Mensagem(texto);
    pgcMedicamento->setCurrentWidget(tabCadastro);
    FocaControle(foco, tabCadastro);
    // The text is selected when the caller asks for it, so that typing replaces a wrong code.
    // Boxes and buttons have no text to select, hence the cast.
    if (auto* e = qobject_cast<QLineEdit*>(foco); e && seleciona) e->selectAll();
}

// Stops at the first rule broken, so the user sees one message at a time. In the lines below the
// comma operator runs recusa, which returns nothing, and then yields false as the result.
bool TfrmMedicamento::ValidaMedicamento()
{
    // Blanks are trimmed off, so a field holding only spaces counts as empty.
    auto vazio = [this](const char* campo) { return cdsMedicam->FieldByName(QLatin1String(campo))->AsString().trimmed().isEmpty(); };
    if (vazio("NOME")) return recusa(QStringLiteral("Falta nome do medicamento"), dbedtNome), false;
    if (vazio("NOMEABR")) return recusa(QStringLiteral("Falta nome abreviado do medicamento"), dbedtNomeAbr), false;
    // The test is on the looked-up name and not on the code, so with the switch on the class has
    // to exist as well as be filled in. The location works the same way under its own switch.
    if (configuracao(QStringLiteral("CK_CLASSMED")) == QLatin1String("1") && edtNomeClasse->text().isEmpty())
        return recusa(QStringLiteral("Classe esta vazia"), edtNomeClasse), false;
    if (configuracao(QStringLiteral("CK_CLASSLOCAL")) == QLatin1String("1") && edtNomeLocalFisico->text().isEmpty())
        return recusa(QStringLiteral("Local Fisico esta vazio"), edtNomeLocalFisico), false;
    if (vazio("UMED")) return recusa(QStringLiteral("Digite a unidade de medida do medicamento"), dbedtUnidade), false;
    // Applies even when the switch is off: the class may be left out, but a code that was entered
    // has to be known. A code missing from CLASS_MED leaves the name empty and is refused here.
    if (!vazio("CLASSE") && edtNomeClasse->text().isEmpty())
        return recusa(QStringLiteral("Classificação inválida"), dbedtClasse, true), false;
    if (!vazio("LFIS") && edtNomeLocalFisico->text().isEmpty())
        return recusa(QStringLiteral("Local Fisico inválido"), dbedtLocalFisico, true), false;
    if (chkEnviarHorus->isChecked() && (vazio("CODCATMAT") || vazio("TIPO_PRODUTO"))) {
        // If both are missing the focus goes to CATMAT; if CATMAT is filled it goes straight to
        // the product type.
        recusa(QStringLiteral("Medicamentos do Programa Horus devem ter o CATMAT e Tipo Produto preenchidos"),
               vazio("CODCATMAT") ? static_cast<QWidget*>(dbedtCatmat) : cbxTipoProduto);
        return false;
    }
    if (chkMIP->isChecked()) {
        // Any row of the list, whichever is current.
        bool controlado = false;
        // With the components list closed, none counts as controlled, and only the substance type
        // and the book decide.
        if (cdsCompAtivo->Active()) {
            const int campo = cdsCompAtivo->FieldByName(QStringLiteral("CONTROLADO"))->Index();
            // RowValue reads any row by its position, so the list's current row does not move
            // while it is searched. The loop ends at the first controlled component.
            for (int i = 0; i < cdsCompAtivo->RecordCount() && !controlado; ++i)
                controlado = cdsCompAtivo->RowValue(i, campo).toString().trimmed() == QLatin1String("1");
        }
        // One of the three is enough to refuse the exemption. The message lists all three without
        // saying which one applied.
        if (!vazio("TPSUBSTANCIA") || !vazio("LIVRO_SUBSTANCIA") || controlado) {
            const QString quebra = QStringLiteral("\r\n");
            Dialogs::message(TMsgIcon::Warning, QStringLiteral("Validação"),
                             QStringLiteral("Verifique as informações abaixo: ") + quebra + quebra
                                 + QStringLiteral(" - Este medicamento não pode ser isento de prescrição médica (MIP) pois "
                                                  "contém um ou mais dos itens abaixo: ")
                                 + quebra + QStringLiteral(" • Tipo de Substância") + quebra
                                 + QStringLiteral(" • Livro Controle Especial") + quebra
                                 + QStringLiteral(" • Componente Ativo Controlado"),
                             mbOK);
            pgcMedicamento->setCurrentWidget(tabCadastro);
            FocaControle(chkMIP, tabCadastro);
            return false;
        }
    }
    return true;
}

// Returns true when the caller may go on: nothing was pending, the user dropped the changes, or
// they were saved. It returns false when the name is taken or the save was refused. A record that
// fails validation is different, as Abort leaves by an exception and the caller's remaining steps
// do not run.
bool TfrmMedicamento::SalvaPendencias(bool Pergunta)
{
    // 1.
    if (TFuncaoConfig::SemAlteracaoPendente(cdsMedicam, QStringLiteral("NOME"), metaObject()->className(), SomenteLeitura))
        return true;
    // 2.
    if (Pergunta && !Confirma(QStringLiteral("Deseja salvar o registro?"), QStringLiteral("Aviso"))) {
        // Answering no drops the changes and still returns true, because nothing is pending any
        // more.
        TFuncaoConfig::CancelaTodos();
        return true;
    }
    // 3.
    if (!ValidaMedicamento()) Abort();
    // 4. The name as a bound value, so that any character compares as typed.
    const QVariant outro = Conexao()->selectValue(QStringLiteral("select first 1 COD from MEDIC where NOME = ? and COD <> ?"),
                                                  {cdsMedicam->FieldByName(QStringLiteral("NOME"))->AsString(),
                                                   codigoMostrado().toLongLong()});
    // An invalid result means that no other medicine has this name. The record's own code is
    // excluded in the query, so saving a medicine again under an unchanged name is accepted.
    if (outro.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome já cadastrado para medicamento [") + outro.toString() + QLatin1Char(']'));
        FocaControle(dbedtNome, tabCadastro);
        return false;
    }
    // 5.
    TFuncaoConfig::AguardaConcorrencia();
    // 6. and 7.
    return gravaMedicamento();
}

// The medicine, its programs and its components in one transaction with
// their audit: a refused row leaves none of them saved and no audit row.
bool TfrmMedicamento::gravaMedicamento()
{
    // A new medicine, also when an earlier attempt already posted it.
    const bool novo = cdsMedicam->State() == TDataSetState::dsInsert
        || (cdsMedicam->State() == TDataSetState::dsBrowse && cdsMedicam->UpdateStatus() == TUpdateStatus::usInserted);
    // Has to be read before Post, which ends the insert state. It keeps the generator from being
    // asked again when the user repeats a refused save: that record is already posted and keeps
    // the code it took the first time.
    const bool primeiraTentativa = cdsMedicam->State() == TDataSetState::dsInsert;
    TField* cod = cdsMedicam->FieldByName(QStringLiteral("COD"));
    // Gives the posted medicine another code. Rows already added to the lists carry the old one,
    // so both are renumbered too; otherwise they would be saved for a code that is not this
    // medicine's.
    auto trocaCodigo = [&](qint64 valor) {
        cdsMedicam->Edit();
        cod->SetValue(valor);
        cdsMedicam->Post();
        // Both lists follow the medicine's code (told once, below).
        TFuncaoGeral::PropagaCodigo(cdsPrograma, QStringLiteral("MEDIC"), QString(), QString::number(valor));
        TFuncaoGeral::PropagaCodigo(cdsCompAtivo, QStringLiteral("CODMED"), QString(), QString::number(valor));
    };
    // 6.1
    TFuncaoGeral::GravaUsuario(cdsMedicam, QStringLiteral("USU"));
    // 6.4 CATMAT without blanks.
    TField* catmat = cdsMedicam->FieldByName(QStringLiteral("CODCATMAT"));
    // Removes white space inside the code as well as at its ends, so "12 345 " becomes "12345". It
    // comes before Post so that the cleaned value is part of the same save, and a value without
    // blanks is not touched.
    if (!catmat->AsString().trimmed().isEmpty()) {
        QString limpo = catmat->AsString();
        limpo.remove(QRegularExpression(QStringLiteral("\\s")));
        if (limpo != catmat->AsString()) {
            emEdicao();
            catmat->SetValue(limpo);
        }
    }
    // 6.3
    cdsMedicam->Post();
    // The number shown so far was a proposal that another workstation may have been shown as well.
    // The generator hands out the real one, and if both agree nothing has to be renumbered.
    if (primeiraTentativa) {
        const qint64 valor = TFuncaoGeral::IncrementaGenerator(QStringLiteral("GEN_MEDIC"), 1);
        if (QString::number(valor) != cod->AsString()) trocaCodigo(valor);
    }
    // The dataset's own connection is preferred, with the window's as the fallback. Without either
    // one nothing can be saved, and the operation is abandoned.
    DbConnection* conexao = cdsMedicam->Connection() ? cdsMedicam->Connection() : Conexao();
    if (!conexao) Abort();
    // A new medicine gets up to ten attempts. The flag is reset and the code read again on each
    // pass, since the reconcile handler sets the one and trocaCodigo changes the other.
    for (int tentativa = 1;; ++tentativa) {
        m_chaveOcupada = false;
        const QString codigo = cod->AsString();
        bool gravou = false;
        try {
            gravou = TFuncaoLocal::GravaMovimento(
                *conexao,
                [&](DbTransaction& tr, TPendingApply& aplicados) {
                    // 6.5 The audit waits for the commit.
                    auto audita = [&](TClientDataSet* ds, const QString& tabela, const QString& modo) {
                        // Posts a row still being edited, so that its changes are counted on the
                        // next line and reach the audit copy.
                        ds->CheckBrowseMode();
                        // A list that is closed or has no changes leaves no audit entry. Saving
                        // only a new component, for instance, does not produce one for the
                        // programs.
                        if (!ds->Active() || ds->ChangeCount() == 0) return;
                        TCopiaDelta copia;
                        copia.CopiaDe(*ds);
                        LogarDelta(tabela, codigo, modo, ds, &copia);
                    };
                    audita(cdsMedicam, QStringLiteral("Medic"), QStringLiteral("M"));
                    audita(cdsPrograma, QStringLiteral("MedProgramas"), QStringLiteral("D"));
                    audita(cdsCompAtivo, QStringLiteral("MedCompo"), QStringLiteral("D"));
                    // The medicine goes first, so that a new one is already in its table when the
                    // rows that carry its code are written. Lists that are not open are left out.
                    QList<TClientDataSet*> dataSets{cdsMedicam};
                    for (TClientDataSet* lista : {cdsPrograma, cdsCompAtivo})
                        if (lista->Active()) dataSets << lista;
                    aplicados.Apply(tr, dataSets);
                },
                QStringLiteral("Não foi possível gravar o medicamento: outro usuário está gravando o mesmo registro.\r\n"
                               "Tente gravar novamente."));
        } catch (const EAbort&) {
            // An abort goes on to the caller unchanged. Database errors are handled below, where
            // they become a message and a result of false.
            throw;
        } catch (const DbError& e) {
            ErroGravacao(*cdsMedicam, e);
            return false;
        }
        if (gravou) break;
        // 7. Refused: reported by the reconcile handler. Only a code that
        // another workstation saved meanwhile is tried again, under the next one.
        if (!novo || !m_chaveOcupada || tentativa >= 10) return false;
        // Reached only when a new medicine's code turned out to be taken. If 121 was refused, the
        // next number, say 122, is put on the medicine and on its list rows, and the whole save is
        // repeated. A medicine being changed is not renumbered.
        trocaCodigo(TFuncaoGeral::IncrementaGenerator(QStringLiteral("GEN_MEDIC"), 1));
    }
    // The message appears only if the final number differs from the one NovoRegistro put on
    // screen, so that the user does not note down the wrong code.
    if (novo && cod->AsString() != m_codigoProposto)
        TFuncaoGeral::Mensagem(QStringLiteral("Esta Medicamento foi gravada com o código [") + cod->AsString()
                               + QLatin1Char(']'));
    return true;
}

// Runs for each refused record during the save. An occupied code is only flagged, without a
// message, since gravaMedicamento may still solve it with another number; other refusals are shown
// to the user at once.
void TfrmMedicamento::erroMedicamento(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta)
{
    if (ChaveOcupada(ds, erro, tipo, delta, QStringLiteral("MEDIC"), QStringLiteral("COD"))) {
        m_chaveOcupada = true;
        return;
    }
    ErroReconciliacao(ds, erro, tipo, delta);
}

// ---------------------------------------------------------------- buttons

void TfrmMedicamento::spbtnPesqCodClick()
{
    // Runs before the search opens, so that pending changes are dealt with while their record is
    // still current. If validation fails, the abort ends the click here and no search appears.
    SalvaPendencias(true);
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Estrut"), QStringLiteral("Estruturado"), QStringLiteral("E"), 60);
    p->AdicionaColuna(QStringLiteral("NomeAbr"), QStringLiteral("Nome do Medicamento"), QStringLiteral("E"), 280);
    p->AdicionaColuna(QStringLiteral("Classe"), QStringLiteral("Classe do Medicamento"), QStringLiteral("E"), 130);
    p->AdicionaColuna(QStringLiteral("CODCATMAT"), QStringLiteral("Código CATMAT"), QStringLiteral("E"), 120);
    // The left join keeps medicines without a class in the list; an inner join would hide them
    // from the search.
    p->ExecutaPesquisa(QStringLiteral("Medicamento"), QStringLiteral("Cod"), QStringLiteral("NomeAbr"),
                       QStringLiteral("select m.COD as Cod, c.CODIGO as Estrut, m.NOMEABR as NomeAbr, c.NOME as Classe, "
                                      "m.CODCATMAT, m.NOME as Nome from MEDIC m left join CLASS_MED c on c.CODRED = m.CLASSE "
                                      "order by m.NOME"),
                       QStringLiteral("Nome"), QString());
    const QString chave = p->ChaveRetorno;
    if (chave.isEmpty()) return;
    // A record still in insert, such as a new one nothing was typed in, is dropped before moving
    // to the medicine chosen.
    if (TFuncaoGeral::EmEdicao(cdsMedicam)) cdsMedicam->Cancel();
    if (!cdsMedicam->Locate(QStringLiteral("COD"), chave.toLongLong())) NovoRegistro();
}

void TfrmMedicamento::btnCancelarClick()
{
    // Leaves the window on a fresh record, not on the one shown before. btnExcluirClick uses this
    // as its last step too.
    TFuncaoConfig::CancelaTodos();
    NovoRegistro();
}

// ---------------------------------------------------------------- lists

void TfrmMedicamento::carregaListas()
{
    // An empty code becomes -1, so the queries still run and both lists are open for adding rows.
    const QString codigo = TFuncaoGeral::ValorPadrao(codigoMostrado(), QStringLiteral("-1"));
    const qint64 cod = codigo.toLongLong();
    pnlSaldos->Carrega(codigo, cdsMedicam->FieldByName(QStringLiteral("PRECO"))->AsFloat());
    // The dataset is closed before its query and parameter change, and reopening reads the list
    // from the database again. Rows not yet saved would be lost, so pending changes have to be
    // settled before another record is shown.
    cdsCompAtivo->Close();
    // The join brings in the component's name and controlled mark for display. As it is an inner
    // join, a row whose component no longer exists in COMPOATIVOS is not listed; the programs
    // query behaves the same way.
    cdsCompAtivo->CommandText = QStringLiteral(
        "select m.CODMED, m.EXC, m.CODCOMPO, m.QTD, m.EMB, c.NOME_COMPOATIVOS, c.CONTROLADO from MEDCOMPO m "
        "inner join COMPOATIVOS c on c.CODI_COMPOATIVOS = m.CODCOMPO where m.CODMED = ? order by m.CODCOMPO");
    cdsCompAtivo->SetParams({cod});
    cdsCompAtivo->Open();
    cdsPrograma->Close();
    cdsPrograma->CommandText = QStringLiteral(
        "select m.MEDIC, m.PROGRAMAS, m.EXC, p.NOME_PROGRAMA from MEDPROGRAMAS m "
        "inner join PROGRAMAS p on p.CODI_PROGRAMA = m.PROGRAMAS where m.MEDIC = ? order by m.PROGRAMAS");
    cdsPrograma->SetParams({cod});
    cdsPrograma->Open();
}

void TfrmMedicamento::edtCodComponExit()
{
    QVariant controlado;
    edtNomeCompon->setText(nomeDe(QStringLiteral("select NOME_COMPOATIVOS, CONTROLADO from COMPOATIVOS where CODI_COMPOATIVOS = ?"),
                                  edtCodCompon->text(), &controlado));
    // For an unknown code the variant stays invalid, its text is empty and the hidden box is
    // cleared, so the mark of the component looked up before cannot pass to the next one.
    chkControladoCompon->setChecked(controlado.toString().trimmed() == QLatin1String("1"));
}

void TfrmMedicamento::edtCodProgramaExit()
{
    edtNomePrograma->setText(
        nomeDe(QStringLiteral("select NOME_PROGRAMA from PROGRAMAS where CODI_PROGRAMA = ?"), edtCodPrograma->text()));
}

void TfrmMedicamento::spbtnPesqComponClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 70);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Componente Ativo"), QStringLiteral("E"), 300);
    const QString chave = p->Pesquisa(QStringLiteral("Componente Ativo"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                      QStringLiteral("select CODI_COMPOATIVOS as Cod, NOME_COMPOATIVOS as Nome "
                                                     "from COMPOATIVOS order by NOME_COMPOATIVOS"),
                                      false);
    if (chave.isEmpty()) return;
    // setText causes no loss of focus, so the exit handler is called by hand to fetch the name and
    // the controlled mark. btnMaisComponClick refuses a component without a name.
    edtCodCompon->setText(chave);
    edtCodComponExit();
    FocaControle(edtQtdDose, tabAdicionais);
}

void TfrmMedicamento::spbtnPesqProgramaClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 70);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Programa"), QStringLiteral("E"), 300);
    const QString chave = p->Pesquisa(QStringLiteral("Programa"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                      QStringLiteral("select CODI_PROGRAMA as Cod, NOME_PROGRAMA as Nome "
                                                     "from PROGRAMAS order by NOME_PROGRAMA"),
                                      false);
    if (chave.isEmpty()) return;
    edtCodPrograma->setText(chave);
    edtCodProgramaExit();
    // A program has no quantities to fill in, so the focus goes directly to the add button.
    FocaControle(btnMaisProgr, tabAdicionais);
}

void TfrmMedicamento::btnMaisComponClick()
{
    const QString codigo = edtCodCompon->text().trimmed();
    // 1. to 5.
    if (codigo.isEmpty()) return recusa(QStringLiteral("Primeiro digite um código de componente ativo"), edtCodCompon), void();
    // The name is filled in only by a successful lookup, so an empty one means that the code does
    // not exist.
    if (edtNomeCompon->text().isEmpty()) return recusa(QStringLiteral("Componente ativo não encontrado"), edtCodCompon), void();
    // Medicine and component together form the key of MEDCOMPO. A repeated component is refused
    // here, before it can make the save fail.
    if (cdsCompAtivo->Locate(QStringLiteral("CODCOMPO"), codigo.toLongLong()))
        return recusa(QStringLiteral("Componente ativo já incluido"), edtCodCompon), void();
    if (edtQtdDose->text().trimmed().isEmpty())
        return recusa(QStringLiteral("Quantidade do Componente Ativo por Dose esta vazia"), edtQtdDose), void();
    if (edtQtdEmbal->text().trimmed().isEmpty())
        return recusa(QStringLiteral("Quantidade de Doses por Embalagem esta vazia"), edtQtdEmbal), void();
    // 6.
    auto numero = [](const QString& t) {
        // Text that is no whole number, or is too large for an int, becomes 0: "10" gives 10 and
        // "2,5" gives 0. Empty quantities were already refused above.
        bool ok = false;
        const int v = t.trimmed().toInt(&ok);
        return ok ? v : 0;
    };
    cdsCompAtivo->Append();
    // For a medicine not yet saved this is the proposed code. If another number is given at the
    // save, trocaCodigo corrects it in this row.
    cdsCompAtivo->SetValue(QStringLiteral("CODMED"), codigoMostrado().toLongLong());
    cdsCompAtivo->SetValue(QStringLiteral("CODCOMPO"), codigo.toLongLong());
    cdsCompAtivo->SetValue(QStringLiteral("QTD"), numero(edtQtdDose->text()));
    cdsCompAtivo->SetValue(QStringLiteral("EMB"), numero(edtQtdEmbal->text()));
    cdsCompAtivo->SetValue(QStringLiteral("EXC"), 0);
    // The name and the mark normally come from the join. They are filled in by hand so that the
    // grid can show the new row without reading the list again.
    cdsCompAtivo->SetValue(QStringLiteral("NOME_COMPOATIVOS"), edtNomeCompon->text());
    cdsCompAtivo->SetValue(QStringLiteral("CONTROLADO"), chkControladoCompon->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    cdsCompAtivo->Post();
    // 7.
    emEdicao();
    // 8.
    edtCodCompon->clear();
    edtNomeCompon->clear();
    edtQtdDose->clear();
    edtQtdEmbal->clear();
    // Cleared with the other inputs, so that the mark does not stay behind for the next component.
    chkControladoCompon->setChecked(false);
    FocaControle(edtCodCompon, tabAdicionais);
}

void TfrmMedicamento::btnMaisProgrClick()
{
    const QString codigo = edtCodPrograma->text().trimmed();
    if (codigo.isEmpty()) return recusa(QStringLiteral("Selecione um programa"), edtCodPrograma), void();
    if (edtNomePrograma->text().isEmpty()) return recusa(QStringLiteral("Programa inválido!"), edtCodPrograma), void();
    // The same rule as for components: medicine and program form the key, so a program can be in
    // the list once.
    if (cdsPrograma->Locate(QStringLiteral("PROGRAMAS"), codigo.toLongLong()))
        return recusa(QStringLiteral("Programa já incluído"), edtCodPrograma), void();
    bool ok = false;
    const qint64 programa = codigo.toLongLong(&ok);
    cdsPrograma->Append();
    cdsPrograma->SetValue(QStringLiteral("MEDIC"), codigoMostrado().toLongLong());
    cdsPrograma->SetValue(QStringLiteral("PROGRAMAS"), ok ? programa : 0);
    cdsPrograma->SetValue(QStringLiteral("EXC"), 0);
    cdsPrograma->SetValue(QStringLiteral("NOME_PROGRAMA"), edtNomePrograma->text());
    cdsPrograma->Post();
    // The new row alone would go unnoticed, since SalvaPendencias checks the medicine's dataset.
    // Putting the medicine in edit makes the change count as pending.
    emEdicao();
    edtCodPrograma->clear();
    edtNomePrograma->clear();
    FocaControle(edtCodPrograma, tabAdicionais);
}

bool TfrmMedicamento::removeItem(TClientDataSet* lista)
{
    if (!lista->Active() || lista->RecordCount() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não há nada para remover"));
        return false;
    }
    // The default answer is No, so pressing Enter by mistake removes nothing.
    if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), QStringLiteral("Deseja deletar este item?!"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        return false;
    // Takes the row out of the dataset only. The database row goes when the medicine is saved, and
    // cancelling the changes before that keeps it.
    lista->Delete();
    emEdicao();
    return true;
}

void TfrmMedicamento::btnMenosComponClick() { removeItem(cdsCompAtivo); }

void TfrmMedicamento::btnMenosProgrClick() { removeItem(cdsPrograma); }

// ---------------------------------------------------------------- deletion

// True when something still refers to the medicine shown (its message was shown).
bool TfrmMedicamento::guardaExclusao()
{
    bool ok = false;
    const qint64 cod = dbedtCodigo->text().trimmed().toLongLong(&ok);
    // Without a numeric code nothing can be looked up, and the deletion is held back.
    if (!ok) return true;
    DbConnection& c = *Conexao();
    // "first 1 1" asks for one row at most and returns the constant 1, so a row found always gives
    // a valid value, even where the table's columns are null. Each query must contain exactly one
    // parameter, the medicine's code.
    auto existe = [&](const QString& sql) { return c.selectValue(sql, {cod}).isValid(); };
    // 1.
    if (existe(QStringLiteral("select first 1 1 from ESTMED where COD = ?"))) {
        TFuncaoGeral::Mensagem(QStringLiteral("Este medicamento possui movimentação no estoque. Impossível excluir"));
        return true;
    }
    // 2.
    static const char* const referencias[][2] = {
        {"REQMED2", "MED"},           {"VACINA_CAMP", "CODVACINA"},      {"VACINA_CAL", "CODVACINA"},
        {"VACINA_FAIXA", "VACINA_COD"}, {"PACXALE", "MED"},              {"PACMED", "CODMED"},
        {"ATMEDICNOVO", "MEDIC_COD"},  {"AUTORR2", "CODMED"},           {"DEVDISTR2", "CODMED"},
        {"DISTRIB2", "CODMED"},        {"MEDIC_LABORAT", "MEDIC_COD"},  {"ALMOXARIF2", "MEDIC_COD"},
        {"TRANSFMEDIC", "MEDIC_COD"},  {"MEDPROGRAMAS", "MEDIC"},       {"MEDCOMPO", "CODMED"},
    };
    // Table and column names cannot be bound, so they come from the fixed list above, while the
    // code itself stays a parameter. MEDPROGRAMAS and MEDCOMPO are in that list, so a medicine
    // with saved programs or components has to lose them before it can be deleted.
    for (const auto& r : referencias) {
        if (existe(QStringLiteral("select first 1 1 from %1 where %2 = ?").arg(QLatin1String(r[0]), QLatin1String(r[1])))) {
            TFuncaoGeral::Mensagem(QStringLiteral("Este Medicamento está em uso em outra tabela. Não será excluído"));
            return true;
        }
    }
    // 3. to 7.
    struct Movimento {
        const char* sql;
        const char* mensagem;
    };
    static const Movimento movimentos[] = {
        {"select first 1 1 from ENTRADAS2 i join ENTRADAS e on e.CODI_ENTRADA = i.CODENTR "
         "where e.TIPOMAT = 'Medicamento' and i.CODPECA = ?",
         "Este medicamento consta em Entradas, não pode ser excluido"},
        {"select first 1 1 from IMPL2 i join IMPL e on e.COD = i.CODIMPL where e.TIPOP = 'Medicamento' and i.CODPECA = ?",
         "Este medicamento consta em Implantação, não pode ser excluido"},
        {"select first 1 1 from SAIDAS2 i join SAIDAS e on e.COD = i.CODSAI where e.TIPOMAT = 'Medicamento' and i.CODPECA = ?",
         "Este medicamento consta em Saídas, não pode ser excluido"},
        {"select first 1 1 from TRANSFER2 i join TRANSFER e on e.COD = i.CODTRANSFER "
         "where e.TIPOITENS = 'Medicamento' and i.ITEM = ?",
         "Este medicamento consta em Transferências, não pode ser excluido"},
        {"select first 1 1 from MVESTOQUE2 i join MVESTOQUE e on e.COD = i.CODMV where e.TIPOEST = 1 and i.CODPECA = ?",
         "Este medicamento consta em Ajuste de Estoque, não pode ser excluido"},
    };
    // The item tables are joined to their headers because the kind of material is recorded there.
    // An entry whose item has the same number but belongs to another kind of material does not
    // block the medicine.
    for (const Movimento& m : movimentos) {
        if (existe(QString::fromUtf8(m.sql))) {
            TFuncaoGeral::Mensagem(QString::fromUtf8(m.mensagem));
            return true;
        }
    }
    return false;
}

void TfrmMedicamento::btnExcluirClick()
{
    if (!cdsMedicam->Active() || cdsMedicam->RecordCount() == 0) return;
    // The references are checked before the question, so the user is not asked to confirm a
    // deletion that would be refused.
    if (guardaExclusao()) Abort();
    // 8.
    if (Dialogs::message(TMsgIcon::Warning, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente excluir o registro?"),
                         mbYes | mbNo, mbNo)
        != mbYes)
        Abort();
    // A new record never saved has nothing to delete.
    if (cdsMedicam->State() == TDataSetState::dsInsert) {
        btnCancelarClick();
        return;
    }
    // 1. and 2.: the unsaved rows of the lists go, the medicine is deleted at once.
    TFuncaoConfig::ExcluiTodos(cdsMedicam);
    // 3.
    pgcMedicamento->setCurrentWidget(tabCadastro);
    btnCancelarClick();
}

// ---------------------------------------------------------------- price fill

QString TfrmMedicamento::SQLPrecoEntradas()
{
    // Returns the entry items of medicines without a price, a null price counting as zero, newest
    // first. For entries of the same date the higher entry and item numbers come first.
    // PreenchePrecos takes the first row of each medicine, so the order decides which value is
    // used.
    return QStringLiteral("select i.CODPECA, i.VALOR from ENTRADAS2 i join ENTRADAS e on e.CODI_ENTRADA = i.CODENTR "
                          "join MEDIC m on m.COD = i.CODPECA "
                          "where e.TIPOMAT = 'Medicamento' and coalesce(m.PRECO, 0) = 0 and i.VALOR > 0 "
                          "order by e.DATA desc, e.CODI_ENTRADA desc, i.CODENTR2 desc");
}

int TfrmMedicamento::PreenchePrecos()
{
    if (!cdsMedicam->Active()) return 0;
    // 1.
    const bool eraNovo = cdsMedicam->State() == TDataSetState::dsInsert;
    // Noted before SalvaPendencias, to find the way back to this medicine after the fill.
    QString mantido = codigoMostrado();
    // A record being typed is saved (or dropped) first: the fill applies the window's changes.
    if (!SalvaPendencias(true)) return 0;
    if (TFuncaoGeral::EmEdicao(cdsMedicam)) cdsMedicam->Cancel();
    // A new record may have been dropped or given another code meanwhile, so the fill ends on a
    // fresh record and does not search for the old number.
    if (eraNovo) mantido.clear();
    const QVector<QVariantList> itens = Conexao()->select(SQLPrecoEntradas());
    // 2. Each medicine takes the value of its newest entry item with a value.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // While the property is set, the records visited do not refresh names and lists, and with
    // updates off the window does not repaint. The cursor, the property and the updates have to be
    // restored on both ways out, normal and by exception.
    setProperty("congelado", true);
    setUpdatesEnabled(false);
    QHash<qint64, int> linhas;
    const int iCod = cdsMedicam->FieldByName(QStringLiteral("COD"))->Index();
    const int iPreco = cdsMedicam->FieldByName(QStringLiteral("PRECO"))->Index();
    // Maps each code to its row position once, so that the entries need no search through the
    // dataset. The positions stay usable because the loop below changes prices only, without
    // adding or removing rows.
    for (int i = 0; i < cdsMedicam->RecordCount(); ++i) linhas.insert(cdsMedicam->RowValue(i, iCod).toLongLong(), i);
    int alterados = 0;
    try {
        for (const QVariantList& item : itens) {
            const auto linha = linhas.constFind(item.value(0).toLongLong());
            if (linha == linhas.constEnd()) continue;
            // Keeps the newest value. If medicine 15 has entries of 2.50 and, earlier, 2.10, the
            // first row sets 2.50 and the second finds a price other than zero and is skipped.
            if (cdsMedicam->RowValue(*linha, iPreco).toDouble() != 0) continue;
            // The map holds positions from 0 while record numbers start at 1, so row 0 is record
            // 1.
            cdsMedicam->SetRecNo(*linha + 1);
            cdsMedicam->Edit();
            cdsMedicam->SetValue(QStringLiteral("PRECO"), item.value(1).toDouble());
            cdsMedicam->Post();
            ++alterados;
        }
        // 3.
        if (cdsMedicam->ChangeCount() > 0) {
            TFuncaoGeral::Mensagem(QString::number(cdsMedicam->ChangeCount()) + QStringLiteral(" preços foram atualizados"));
            // No refused record is tolerated. If any is refused, the method reports 0 changed
            // prices.
            if (cdsMedicam->ApplyUpdates(0) != 0) alterados = 0;
        }
    } catch (...) {
        // Undoes the freeze and passes the exception on. Otherwise the window would stay without
        // repainting, under a wait cursor.
        setProperty("congelado", false);
        setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
        throw;
    }
    // 4.
    setProperty("congelado", false);
    setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
    // Goes back to the medicine shown before, or to a new record if there was none or it is not
    // found. For the former the refresh is called by hand, because the scrolling during the fill
    // did not update names and lists.
    if (mantido.isEmpty() || !cdsMedicam->Locate(QStringLiteral("COD"), mantido.toLongLong())) NovoRegistro();
    else cdsCadastroAfterScroll(*cdsMedicam);
    if (TField* preco = cdsMedicam->FindField(QStringLiteral("PRECO"))) preco->DisplayFormat = FormatoPreco;
    return alterados;
}

void TfrmMedicamento::DbePrecoKeyDown(int& Key)
{
    if (Key != Qt::Key_F5) return;
    // The key is marked as used before the fill starts, so F5 counts as handled even if the save
    // inside it is aborted.
    Key = 0;
    PreenchePrecos();
}
