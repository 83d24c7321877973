/*
 * Prints the stock position of the materials from a selection window and a banded layout. Imprime
 * checks the warehouse filters and the price choice, sets up a fresh layout from the option boxes
 * and passes it, with the statement of SQLPosicao, to the inherited Emite, which runs the query
 * and shows the preview. The grouping index ties both halves together: it picks the columns the
 * statement sorts by first and the column on which the layout breaks its groups, so the rows of
 * one group arrive together.
 */
#include "USelRelEstMaterial.h"

#include "ClassRegistry.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmSelRelEstMaterial);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
// Indexed by the button id of rgOrdem, so the entries must keep the order of its captions: id 2,
// "Almoxar.", sorts by NOME_ALMOXARIFADO.
const char* const kOrdens[] = {"COD", "NOMEABR", "NOME_ALMOXARIFADO", "CLASSIF_MATERIAL"};
// Indexed by the button id of rgQuebra and parallel to kChaves: id 2, "Classe", prints
// CLASSIF_MATERIAL and breaks on CLASSIF. A new grouping needs an entry in both arrays, a caption
// in rgQuebra and wider bounds in the loop and qBound calls that read them.
const char* const kQuebras[] = {"", "NOME_ALMOXARIFADO", "CLASSIF_MATERIAL"};
// The code of each grouping's warehouse or class.
const char* const kChaves[] = {"", "ALMO", "CLASSIF"};
} // namespace

// ---------------------------------------------------------------- layout

TfrmRelEstMaterial::TfrmRelEstMaterial()
{
    TReport& r = QuickRep1;
    r.Caption = S("Relatório de Estoque de Materiais");
    // No second title is added: this is the item the base class put in the page header, renamed
    // here and given its text by Configura.
    qrlTituloRel = qrlTitulo;
    qrlTituloRel->named(S("qrlTituloRel"));

    TReportBand& ch = r.ColumnHeader(7);
    ch.Font.Bold = true;
    ch.AddLabel(0, 0.5, 95, 5, S("Descrição do Material"));
    TReportItem* tClasse = &ch.AddLabel(96, 0.5, 30, 5, S("Classe"));
    TReportItem* tLote = &ch.AddLabel(127, 0.5, 18, 5, S("Lote"));
    TReportItem* tMin = &ch.AddLabel(146, 0.5, 14, 5, S("Est.Mín.")).right();
    ch.AddLabel(161, 0.5, 12, 5, S("Atual")).right();
    ch.AddLabel(174, 0.5, Largura - 174, 5, S("Valor")).right();
    ch.AddHLine(6);

    // One group per warehouse or class code (two of one name are two
    // groups), its name printed; a constant without a grouping.
    Grupo = &r.AddGroup([this](const TReportRow& row) -> QVariant {
        // Evaluated while the rows are rendered, not here, so it sees the m_chave that Configura
        // stores after the constructor has run.
        return m_chave.isEmpty() ? QVariant(1) : row.value(m_chave);
    });
    TReportBand& gh = Grupo->Header(6);
    gh.Font.Bold = true;
    qrlGrupo = &gh.AddCalc(0, 0.5, Largura, 5, [this](const TReportRow& row) {
        return m_quebra.isEmpty() ? QVariant() : row.value(m_quebra);
    });
    TReportBand& gf = Grupo->Footer(6);
    gf.AddCount(0, 0.5, 90, 5).prefix(S("Total de Materiais agrupados: ")).bold();

    TReportBand& d = r.Detail(4.5);
    d.AddField(0, 0, 14, 4, S("COD")).right();
    d.AddField(16, 0, 79, 4, S("NOMEABR"));
    TReportItem* fClasse = &d.AddField(96, 0, 30, 4, S("CLASSIF_MATERIAL"));
    TReportItem* fLote = &d.AddField(127, 0, 18, 4, S("LOTE"));
    TReportItem* fMin = &d.AddField(146, 0, 14, 4, S("QTMIN")).right();
    d.AddField(161, 0, 12, 4, S("QT")).right();
    d.AddField(174, 0, Largura - 174, 4, S("VALOR")).format(TReportFormat::Thousands(2)).right();
    // Titles and fields are kept in one list so that a column disappears whole, with no title left
    // standing over an empty space.
    m_analiticos = {tClasse, tLote, tMin, fClasse, fLote, fMin};

    TReportBand& s = r.Summary(12);
    s.AddHLine(0.5);
    s.AddCount(0, 1.5, 90, 5).prefix(S("Quantidade de Materiais: ")).bold();
    s.AddLabel(130, 1.5, 30, 5, S("Totais.:")).bold().right();
    // Both sums repeat the x and width of the QT and VALOR fields of the detail band (161 and
    // 174), so the totals stand under their columns; move them together.
    s.AddSum(161, 1.5, 12, 5, S("QT")).format(TReportFormat::Fixed(2)).right();
    s.AddSum(174, 1.5, Largura - 174, 5, S("VALOR")).format(TReportFormat::Fixed(2)).right();
}

// Has to run before the layout is rendered, since the group's functions read m_quebra and m_chave
// for the rows they are given.
void TfrmRelEstMaterial::Configura(const QString& quebra, bool analitico, bool zebrado, bool novaPagina)
{
    m_quebra = quebra;
    m_chave.clear();
    // Finds the code column that belongs to the printed name: "NOME_ALMOXARIFADO" matches at i = 1
    // and gives "ALMO". Entry 0 is skipped, and without a match m_chave stays cleared, which puts
    // all rows into one group.
    for (int i = 1; i < 3; ++i)
        if (quebra == QLatin1String(kQuebras[i])) m_chave = QLatin1String(kChaves[i]);
    qrlTituloRel->Text = analitico ? S("Relatório de Estoque de Materiais - Analítico")
                                   : S("Relatório de Estoque de Materiais - Sintético");
    // The summary leaves the class, batch and minimum out.
    for (TReportItem* it : m_analiticos) it->Visible = analitico;
    TReportBand* gh = Grupo->header();
    TReportBand* gf = Grupo->footer();
    // The group itself stays in the report without a grouping; hiding its two bands is what makes
    // it invisible.
    gh->Visible = gf->Visible = !quebra.isEmpty();
    gh->ForceNewPage = !quebra.isEmpty() && novaPagina;
    QuickRep1.Data().detail()->Zebra = zebrado ? TZebra::OddLines : TZebra::Off;
    QuickRep1.Data().detail()->ZebraColor = QColor(0xDD, 0xDD, 0xDD);
}

// ---------------------------------------------------------------- window

TfrmSelRelEstMaterial::TfrmSelRelEstMaterial(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frmSelRelEstMaterial"));
    setWindowTitle(S("Posição do Estoque de Materiais"));
    auto* selecao = new QLabel(S("  Seleção  "), this);
    // The caption uses up a grid row of its own; m_linha is the next free row, which CriaFiltro
    // goes on counting from.
    Filtros->addWidget(selecao, m_linha++, 0, 1, 3);

    // The search captures this and reads the member Material when it is clicked, by which time the
    // assignment has stored the widgets in it.
    Material = CriaFiltro("chkMaterial", "edtMaterial", "spbtnMaterial", S("Material"), [this] {
        PesquisaLista(Material, S("SELECT COD, NOMEABR FROM MATERIAL"), S("Materiais"), S("NOMEABR"),
                      {{S("COD"), S("Código"), S("C"), 60}, {S("NOMEABR"), S("Nome do Material"), S("E"), 280}});
    });
    Almox = CriaFiltroAlmox("chkAlmox", "edtAlmoxarifado", "spbtnAlmox", S("Almoxar."), true);
    Almox.ck->setChecked(true);
    Classe = CriaFiltro("chkClasse", "edtClasse", "spbtnClasse", S("Classe:"), [this] {
        // Repeats the guard of PesquisaLista, which can't be used here because it returns the
        // column "Cod", while this search shows CODIGO and returns CODRED.
        if (!Classe.ck->isChecked()) return;
        // The structured code is shown, the reduced one is appended.
        TfrmPesq_Generica* p = PesqGenerica();
        p->AdicionaColuna(S("CODIGO"), S("Código"), S("C"), 60);
        p->AdicionaColuna(S("NOME"), S("Nome da Classe"), S("E"), 280);
        p->Pesquisa(S("Classes"), S("CODRED"), S("NOME"), S("SELECT CODIGO, CODRED, NOME FROM CLASS_MATERIAL"), false);
        TFuncaoConfig::AcrescentaRetornoPesquisa(Classe.edt);
    });

    auto* filtro = new QGroupBox(S("  Filtro  "), this);
    auto* lf = new QVBoxLayout(filtro);
    const auto opcao = [&](const char* nome, const char* texto) {
        auto* c = botao<QCheckBox>(filtro, nome, S(texto));
        lf->addWidget(c);
        return c;
    };
    chkNovaPagina = opcao("chkNovaPagina", "Nova página ");
    // Matches the initial grouping, id 0; rgQuebraClick enables the box once a grouping is chosen.
    chkNovaPagina->setEnabled(false);
    chkZerado = opcao("chkZerado", "Exibir Saldo Zerado");
    chkZebrado = opcao("chkZebrado", "Relatório Zebrado");
    chkZebrado->setChecked(true);
    chkAnalitico = opcao("chkAnalitico", "Relatório Analítico");
    chkAnalitico->setChecked(true);
    chkAtivos = opcao("chkAtivos", "Somente Ativos");
    Opcoes->addWidget(filtro);

    // The ids are the positions in the caption list, and SQLPosicao uses them as array indexes.
    // The default 1 is "Nome".
    rgOrdem = CriaRadio("rgOrdem", S("  Ordenar por  "), {S("Código"), S("Nome"), S("Almoxar."), S("Classe")}, 1);
    rgQuebra = CriaRadio("rgQuebra", S("  Agrupar por  "), {S("Nenhum"), S("Almoxar."), S("Classe")}, 0);

    auto* preco = new QGroupBox(S("Preço para cálculo do valor"), this);
    preco->setObjectName(S("grpPreco"));
    m_grupoPreco = preco;
    auto* lp = new QVBoxLayout(preco);
    auto* lr = new QHBoxLayout;
    rdbUltimaEntrada = botao<QRadioButton>(preco, "rdbUltimaEntrada", S("Última Entrada"));
    rdbPrecoCadastro = botao<QRadioButton>(preco, "rdbPrecoCadastro", S("Cadastro do Medicamento"));
    rdbPrecoCadastro->setChecked(true);
    lr->addWidget(rdbUltimaEntrada);
    lr->addWidget(rdbPrecoCadastro);
    lp->addLayout(lr);
    chkConsiderarEntrComValorZerado =
        botao<QCheckBox>(preco, "chkConsiderarEntrComValorZerado", S("Considerar entradas com valor zerado"));
    chkConsiderarEntrComValorZerado->setChecked(true);
    lp->addWidget(chkConsiderarEntrComValorZerado);
    lblMsgAlertaUltimaEntrada =
        new QLabel(S("Será utilizado o preço da última entrada com valor diferente de ZERO."), preco);
    lblMsgAlertaUltimaEntrada->setObjectName(S("lblMsgAlertaUltimaEntrada"));
    lblMsgAlertaUltimaEntrada->setStyleSheet(S("color: red"));
    lblMsgAlertaUltimaEntrada->setVisible(false);
    lp->addWidget(lblMsgAlertaUltimaEntrada);
    Opcoes->addWidget(preco);

    edtConsultando = componente<QLineEdit>(this, "edtConsultando");
    edtConsultando->setText(S("Consultando ..."));
    edtConsultando->setReadOnly(true);
    edtConsultando->setVisible(false);
    Opcoes->addWidget(edtConsultando);

    // clicked and idClicked are emitted for the user's clicks, not for setChecked, so code that
    // changes these boxes has to call the handler itself, as the end of this constructor and
    // FormShow do.
    connect(rdbUltimaEntrada, &QRadioButton::clicked, this, [this] { rdbPrecoClick(); });
    connect(rdbPrecoCadastro, &QRadioButton::clicked, this, [this] { rdbPrecoClick(); });
    connect(chkConsiderarEntrComValorZerado, &QCheckBox::clicked, this, [this] { rdbPrecoClick(); });
    connect(rgQuebra, &QButtonGroup::idClicked, this, [this] { rgQuebraClick(); });
    rdbPrecoClick();
}

void TfrmSelRelEstMaterial::FormShow(QObject* Sender)
{
    TfrmSelRelEstoque::FormShow(Sender);
    // Comes after the base class has filled the warehouse filters: the edit is set to the
    // connection's warehouse and the filling then runs again over that value.
    if (dmConexao) Almox.edt->setText(dmConexao->CodigoAlmoxarifado);
    TFuncaoLocal::PreencheAlmoxRelatorio(Almox.ck, Almox.edt);
    chkAtivos->setChecked(true);
    rdbPrecoClick();
}

void TfrmSelRelEstMaterial::rdbPrecoClick()
{
    const bool ultima = rdbUltimaEntrada->isChecked();
    // Disabling keeps the tick. SQLPosicao sends the state of this box with either price, so a
    // tick removed earlier still reaches the function as 'N'.
    chkConsiderarEntrComValorZerado->setEnabled(ultima);
    lblMsgAlertaUltimaEntrada->setVisible(ultima && !chkConsiderarEntrComValorZerado->isChecked());
}

void TfrmSelRelEstMaterial::rgQuebraClick()
{
    const bool agrupa = rgQuebra->checkedId() > 0;
    chkNovaPagina->setEnabled(agrupa);
    // Disabling alone would not be enough, because Imprime reads the tick and not whether the box
    // is enabled.
    if (!agrupa) chkNovaPagina->setChecked(false);
}

// The inner select gives the function's output columns the names that the layout's fields, the
// filters and the sort arrays use, so a renamed alias must change in all of them. The condition 0
// = 0 lets each further condition be appended with a leading "and".
QString TfrmSelRelEstMaterial::SQLPosicao() const
{
    // The two flags are fixed texts of the window, never typed.
    const auto flag = [](bool b) { return b ? S("'S'") : S("'N'"); };
    QString sql = S("select   * from (select   out_cod as cod,   out_nomeabr as nomeabr,   out_ativo as ativo,   "
                    "out_qtmin as qtmin,   out_classif as classif,   out_classif_material as classif_material,   "
                    "out_almo as almo,   out_nome_almox as nome_almoxarifado,   out_lote as lote,   "
                    "out_valid as valid,   out_qt as qt,   out_valor as valor from   f_posicao_estoque_materiais(")
        + flag(rdbUltimaEntrada->isChecked()) + S(", ") + flag(chkConsiderarEntrComValorZerado->isChecked())
        + S(")) as f where   0 = 0");
    sql += FiltroMarcado(Material, S("COD")) + FiltroMarcado(Almox, S("Almo")) + FiltroMarcado(Classe, S("Classif"));
    if (chkAtivos->isChecked()) sql += S(" and ativo = 1");
    // Keeps positive balances: a null quantity counts as 0 and is left out, and so is a negative
    // one.
    if (!chkZerado->isChecked()) sql += S(" AND COALESCE(QT, 0) > 0 ");
    // checkedId is -1 when no button is checked; qBound turns that into 0, which means order by
    // COD and no grouping.
    const int o = qBound(0, rgOrdem->checkedId(), 3), q = qBound(0, rgQuebra->checkedId(), 2);
    sql += S(" order by ");
    // The code follows the name because the group breaks on the code: two warehouses of one name
    // would otherwise mix their rows and split into many groups. With q = 1 and o = 1 the order is
    // NOME_ALMOXARIFADO,ALMO,NOMEABR.
    if (q > 0) sql += QLatin1String(kQuebras[q]) + S(",") + QLatin1String(kChaves[q]) + S(",");
    return sql + QLatin1String(kOrdens[o]);
}

void TfrmSelRelEstMaterial::Imprime()
{
    if (!ValidaAlmoxarifados()) return;
    if (!rdbUltimaEntrada->isChecked() && !rdbPrecoCadastro->isChecked()) {
        Dialogs::message(TMsgIcon::Warning, S("Validação"), S("Selecione o tipo de Preço para cálculo do valor"));
        m_grupoPreco->setFocus();
        return;
    }
    ExecutaComTrataErro([&] {
        // A new layout for each print, so no setting of an earlier run is carried over. It lives
        // until Emite returns, which is after the preview has been closed.
        TfrmRelEstMaterial rel;
        const int q = qBound(0, rgQuebra->checkedId(), 2);
        rel.Configura(QLatin1String(kQuebras[q]), chkAnalitico->isChecked(), chkZebrado->isChecked(),
                      chkNovaPagina->isChecked());
        // The text Emite shows when the query brings no row.
        SemDados = S("Nenhum registro para exibir!.");
        edtConsultando->setVisible(true);
        // Hides the "Consultando ..." box on every way out of the block, also when Emite throws.
        struct Esconde {
            QLineEdit* e;
            ~Esconde() { e->setVisible(false); }
        } esconde{edtConsultando};
        Emite(rel, SQLPosicao(), QString());
    });
}
