/*
 * Runs the filter windows for the stock movement reports, with one class serving medicines and
 * materials according to m_med. Imprime checks the filters and goes to Resumo, ListaItens or
 * ListaQuebra, depending on the summary box and the break radio. Each of them builds its SQL from
 * the ticked filters, reads within a snapshot transaction, works out the figures and hands a
 * report and its row source to Visualiza. Controls that just one of the windows creates are
 * reached only after a test of m_med or of the pointer.
 */
#include "UFiltrosRelMovEst.h"

#include "ClassRegistry.h"
#include "Dialogs.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UMovEstoque.h"
#include "UPesq_Generica.h"
#include "UPickdate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

#include <algorithm>
#include <cmath>

REGISTRA_CLASSE(TFrmFiltrosRelMovEstMed);
REGISTRA_CLASSE(TFrmFiltrosRelMovEstMat);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }

// Scales, rounds to the nearest whole number and scales back: 1.23456 with 4 places becomes
// 12345.6, then 12346, then 1.2346. Halves go away from zero.
double arredonda(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f;
}

// Finds the box through the first button's parent, so the group must already have a button and the
// buttons must sit directly in the box.
QGroupBox* caixaDe(QButtonGroup* g) { return qobject_cast<QGroupBox*>(g->buttons().first()->parentWidget()); }
} // namespace

TFiltrosRelMovEst::TFiltrosRelMovEst(bool medicamento, QWidget* parent) : TfrmSelRelEstoque(parent), m_med(medicamento)
{
    DiasPeriodo = 20;
    CriaPeriodo(medicamento ? S("Dat.Inicial:") : S("Data Inicial:"), S("Data Final:"));
    mk_data_inicial->setObjectName(S("mskDt_Inicial"));
    mk_data_final->setObjectName(S("mskDt_Final"));
    // Must come after CriaPeriodo, since it looks up the two date edits in the grid to place the
    // weekday boxes beside them. It is a child of this window, which therefore deletes it.
    m_dias = new TDiaSemanaPeriodo(this, Filtros, mk_data_inicial, mk_data_final);
    edtDiaSem1 = m_dias->edtDiaSem1;
    edtDiaSem2 = m_dias->edtDiaSem2;

    const QVector<TColunaPesquisa> colItem = medicamento
        ? QVector<TColunaPesquisa>{{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}}
        : QVector<TColunaPesquisa>{{S("Cod"), S("Código"), S("C"), 60}, {S("NomeAbr"), S("Nome Abreviado do Material"), S("E"), 300}};
    if (medicamento) {
        almox = CriaFiltroAlmox("ChkAlmoxarifado", "EdtAlmoxarifado", "spbtnAlmoxarifado", S("Almoxarifado:"), true);
        // The lambda reads item through this when the search button is pressed, by which time the
        // assignment has been made. The columns are captured by value because colItem ends with
        // the constructor.
        item = CriaFiltro("ChkMedicamento", "edtCodMedic", "spbtnMedicamento", S("Medicamento:"), [this, colItem] {
            PesquisaLista(item, S("select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"), S("Nomeabr"), colItem);
        });
        tipoMedic = CriaFiltro("ChkTipoMedic", "Edt_TpMedic", "spbtnTipoMedic", S("Tipo de Medic.:"), [this] {
            const QString sql = S("Select n.cod, n.nome from tab_nome n inner join tab_tipo t ")
                + S(" on t.cod = n.tab_tipo_cod  where n.ativo = ") + TFuncaoGeral::TextoSQL(S("S"))
                + S(" and Upper(t.nome) = ") + TFuncaoGeral::TextoSQL(S("TIPO_MEDICAM"));
            PesquisaLista(tipoMedic, sql, S("Tipo de Medicamento"), S("Nome"),
                          {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Tipo de Medicamento"), S("E"), 270}});
        });
        classe = CriaFiltro("ChkClasse", "EdtClasse", "spbtnClasse", S("Classe:"), [this] {
            PesquisaLista(classe, S("Select Codred as Cod, nome from class_med order by nome"), S("Classe"), S("Nome"),
                          {{S("Cod"), S("Código"), S("C"), 70}, {S("Nome"), S("Nome da Classe"), S("E"), 300}});
        });
    } else {
        almox = CriaFiltroAlmox("chkAlmox", "edtAlmox", "spbtnAlmox", S("Almoxarifado:"), true);
        item = CriaFiltro("chkMaterial", "EdtMaterial", "spbtnMaterial", S("Material:"), [this, colItem] {
            PesquisaLista(item, S("Select cod, nomeabr from material order by nomeabr"), S("Materiais"), S("NomeAbr"), colItem);
        });
        item.spbtn->setToolTip(S("Pesquisa de Medicamentos"));
        classe = CriaFiltro("ChkClasse", "EdtClasse", "spbtnClasse", S("Classe:"), [this] {
            TfrmPesq_Generica* p = PesqGenerica();
            if (!classe.ck->isChecked()) return;
            p->AdicionaColuna(S("CodRed"), S("Código"), S("C"), 60);
            p->AdicionaColuna(S("Nome"), S("Classe do Material"), S("E"), 300);
            p->Pesquisa(S("Classe do Material"), S("CodRed"), S("Nome"),
                        S("Select codred, nome from class_material where tipo = 0 order by nome"), false);
            TFuncaoConfig::AcrescentaRetornoPesquisa(classe.edt);
        });
        classe.spbtn->setToolTip(S("Pesquisa de Classe de Medicamento"));
    }
    for (const TFiltroLista* f : {&almox, &item, &tipoMedic, &classe}) {
        // The material window creates no medicine type filter, so that entry has no edit and is
        // skipped.
        if (!f->edt) continue;
        QLineEdit* e = f->edt;
        connect(e, &QLineEdit::editingFinished, this, [e] { TFuncaoGeral::AjustaVirgulas(e); });
    }

    // The button ids are used as codes from here on: 0 prints values, 1 prints quantities.
    rgTipoRelat = CriaRadio(medicamento ? "rgTipoRelat" : "rgTipo", medicamento ? S(" Tipo Relatório ") : S(" Tipo "),
                            {S("Contábil"), S("Estoque")}, 0);
    rgOrdem = CriaRadio("rgOrdem", medicamento ? S(" Ordem ") : S(" Ordenar por "),
                        {S("Código"), medicamento ? S("Nome") : S("Nome Abrev.")}, 1);
    // Id 0 means no break, 1 by warehouse and 2 by class. With the summary box ticked the same ids
    // choose which summaries to print.
    RdgQuebra = CriaRadio("RdgQuebra", medicamento ? S(" Quebra ") : S(" Quebrar por "),
                          {S("Sem quebra"), medicamento ? S("Almoxarif.") : S("Almoxarifado"),
                           medicamento ? S("Por Classe") : S("Classe")},
                          0);
    grpQuebra = caixaDe(RdgQuebra);
    // Id 0 takes the catalogue price, 1 the last entry's price and 2 the average price. The
    // material window has no such group, so rgTipoPreco must be tested before use there.
    if (medicamento)
        rgTipoPreco = CriaRadio("rgTipoPreco", S("Forma de Cálculo do Preço"),
                                {S("Fixo Cadastro"), S("Última Entrada"), S("Preço Médio")}, 1);

    auto* caixa = new QGroupBox(S(" Opções "), this);
    auto* g = new QGridLayout(caixa);
    int i = 0;
    // Fills the grid two to a row in order of creation: the fifth box has i = 4 and lands in row
    // 2, column 0. Adding an option in the middle shifts the ones after it.
    auto opcao = [&](const char* nome, const QString& texto, bool marcado) {
        auto* c = botao<QCheckBox>(caixa, nome, texto);
        c->setChecked(marcado);
        g->addWidget(c, i / 2, i % 2);
        ++i;
        return c;
    };
    ChkAvancar = opcao("ChkAvancar", S("Avançar Página"), false);
    ChkZebrado = opcao("ChkZebrado", S("Zebrado"), true);
    // The same member gets a different object name in each window, so a lookup by name has to know
    // which window it is in.
    chkAjusteInvent = opcao(medicamento ? "chkAjusteInvent" : "ChkAjusteInventario", S("Incluir os Ajustes de Inventário"), true);
    // The box has opposite senses: ticked, it narrows the medicine list to items that moved, while
    // in the material window it lets the empty rows in. ListaQuebra inverts it for materials.
    ChkSemMovimentacao = opcao("ChkSemMovimentacao",
                               medicamento ? S("Mostrar apenas com Movimentação") : S("Mostrar Sem Movimentação"), true);
    if (medicamento) ChkMostraEstoqueInicial = opcao("ChkMostraEstoqueInicial", S("Mostrar Coluna Estoque Inicial"), true);
    chkboxAviso = opcao("chkboxAviso", S("Avisar quando não tem preço "), true);
    if (medicamento) {
        chkImplantacao = opcao("chkImplantacao", S("Atualizar valor de implantação"), false);
        chkSemEntradasZero = opcao("chkSemEntradasZero", S("Desconsiderar valor unitario\nzero no cálculo do preço"), false);
    } else {
        chkboxPreco = opcao("chkboxPreco", S("Considerar Preço do Cadastro"), false);
    }
    chkboxSintetico = opcao("chkboxSintetico", S("Relatório Sintético do Estoque"), false);
    Opcoes->addWidget(caixa);

    // The progress line of a run, and the price warnings.
    auto* prog = new QHBoxLayout;
    pbProgresso = componente<QProgressBar>(this, "pbProgresso");
    lblQuant = componente<QLabel>(this, "lblQuant");
    lblTempo = componente<QLabel>(this, "lblTempo");
    lblPerc = componente<QLabel>(this, "lblPerc");
    lblItem = componente<QLabel>(this, "lblItem");
    lblItem->setStyleSheet(S("color: red; font-weight: bold"));
    prog->addWidget(pbProgresso);
    prog->addWidget(lblQuant);
    prog->addWidget(lblTempo);
    prog->addWidget(lblPerc);
    prog->addWidget(lblItem);
    Opcoes->addLayout(prog);
    for (QWidget* w : std::initializer_list<QWidget*>{pbProgresso, lblQuant, lblTempo, lblPerc, lblItem}) w->setVisible(false);
    memPreco = componente<QPlainTextEdit>(this, "memPreco");
    memPreco->setReadOnly(true);
    memPreco->setVisible(false);
    Opcoes->addWidget(memPreco);

    btnImprimir->setObjectName(medicamento ? S("btnImprime") : S("BtnOk"));
    btnImprimir->setText(S("&Imprimir"));
    btnFechar->setObjectName(S("BtnSair"));
    btnFechar->setText(S("&Fechar"));

    // Options that set the report back to values.
    QVector<QCheckBox*> paraContabil{chkboxSintetico, chkboxAviso};
    // Leaves out the boxes that this window did not create.
    for (QCheckBox* c : {chkImplantacao, chkSemEntradasZero, chkboxPreco})
        if (c) paraContabil << c;
    // The clicked signal comes from the user and not from setChecked, so when the code ticks
    // chkImplantacao the chosen report type is kept. Unticking a box by hand also goes back to
    // values.
    for (QCheckBox* c : paraContabil)
        connect(c, &QCheckBox::clicked, this, [this] { rgTipoRelat->button(0)->setChecked(true); });
    connect(chkboxSintetico, &QCheckBox::clicked, this, [this] { chkboxSinteticoClick(); });
    connect(RdgQuebra, &QButtonGroup::idClicked, this, [this] {
        // Every click on the break radio sets the stripes again: off for a summary of a single
        // kind, on otherwise. A choice the user made earlier in that box is replaced.
        ChkZebrado->setChecked(!(chkboxSintetico->isChecked() && RdgQuebra->checkedId() != 0));
        RdgQuebraClick();
    });
    if (rgTipoPreco) connect(rgTipoPreco, &QButtonGroup::idClicked, this, [this] { rgTipoPrecoClick(); });
}

TFrmFiltrosRelMovEstMed::TFrmFiltrosRelMovEstMed(QWidget* parent) : TFiltrosRelMovEst(true, parent)
{
    setObjectName(S("FrmFiltrosRelMovEstMed"));
    setWindowTitle(S("Movimentação do Estoque de Medicamentos"));
}

TFrmFiltrosRelMovEstMat::TFrmFiltrosRelMovEstMat(QWidget* parent) : TFiltrosRelMovEst(false, parent)
{
    setObjectName(S("FrmFiltrosRelMovEstMat"));
    setWindowTitle(S("Movimentação do Estoque de Materiais"));
}

// ---------------------------------------------------------------- weekdays

TDiaSemanaPeriodo::TDiaSemanaPeriodo(QWidget* janela, QGridLayout* grade, QLineEdit* inicial, QLineEdit* final)
    : QObject(janela), m_janela(janela), m_ini(inicial), m_fim(final)
{
    // Row 0 is the initial date and row 1 the final one; the names and the member that receives
    // the weekday box depend on it.
    int linha = 0;
    for (QLineEdit* e : {inicial, final}) {
        auto* dia = componente<QLineEdit>(janela, linha == 0 ? "edtDiaSem1" : "edtDiaSem2");
        dia->setReadOnly(true);
        // The weekday box and the calendar button stay out of the tab order, so Tab passes from
        // one date to the next.
        dia->setFocusPolicy(Qt::NoFocus);
        dia->setMaximumWidth(45);
        dia->setStyleSheet(S("color: blue"));
        dia->setAccessibleName(linha == 0 ? S("Dia da semana da data inicial") : S("Dia da semana da data final"));
        auto* cal = botao<QToolButton>(janela, linha == 0 ? "btnCalendario1" : "btnCalendario2", S("..."));
        cal->setToolTip(S("Pesquisa Calendário"));
        cal->setAccessibleName(linha == 0 ? S("Calendário da data inicial") : S("Calendário da data final"));
        cal->setFocusPolicy(Qt::NoFocus);
        cal->setAccessibleName(linha == 0 ? S("Calendário da data inicial") : S("Calendário da data final"));
        auto* l = new QHBoxLayout;
        l->addWidget(dia);
        l->addWidget(cal);
        // The row of the edit in the grid.
        int r = 0, c = 0, rs = 0, cs = 0;
        // The weekday and button go into column 2 of whatever row the edit occupies, so the edits
        // must already be in the grid.
        grade->getItemPosition(grade->indexOf(e), &r, &c, &rs, &cs);
        grade->addLayout(l, r, 2);
        connect(cal, &QToolButton::clicked, this, [this, e] { Calendario(e); });
        connect(e, &QLineEdit::editingFinished, this, [e, dia] { Escreve(e, dia); });
        e->installEventFilter(this);
        (linha == 0 ? edtDiaSem1 : edtDiaSem2) = dia;
        ++linha;
    }
}

// F2 in either date edit opens the calendar, like the button beside it. Returning true consumes
// the key, so the edit does not see it.
bool TDiaSemanaPeriodo::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_ini || watched == m_fim) && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        Calendario(static_cast<QLineEdit*>(watched));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TDiaSemanaPeriodo::Calendario(QLineEdit* data)
{
    TFrmPickDate pick(m_janela);
    // A cancelled calendar leaves the date and its weekday as they were.
    if (pick.exec() != QDialog::Accepted) return;
    data->setText(pick.GetData().toString(S("dd/MM/yyyy")));
    // A text set by code does not raise editingFinished, so the weekday has to be written here.
    Escreve(data, data == m_ini ? edtDiaSem1 : edtDiaSem2);
    if (data == m_ini) m_fim->setFocus();
}

void TDiaSemanaPeriodo::Escreve(QLineEdit* data, QLineEdit* dia)
{
    // A text that is not a complete dd/MM/yyyy date parses to an invalid QDate, and that is what
    // DiaSemana then receives.
    const QDate d = QDate::fromString(TfrmSelRelEstoque::TextoData(data), S("dd/MM/yyyy"));
    dia->setText(TFuncaoGeral::DiaSemana(d, false, true).toUpper());
}

// Needed after the dates are filled by code, because editingFinished only follows the user's own
// editing.
void TDiaSemanaPeriodo::Atualiza()
{
    Escreve(m_ini, edtDiaSem1);
    Escreve(m_fim, edtDiaSem2);
}

void TFiltrosRelMovEst::FormShow(QObject* Sender)
{
    TfrmSelRelEstoque::FormShow(Sender);
    // The weekdays are taken from the date edits, so this follows the base class's own handling of
    // the show event.
    m_dias->Atualiza();
    if (rgTipoPreco) {
        const bool medio = TFuncaoConfig::LeConfigAux(S("Estoque_Preco_Medio"), S("F")) == QLatin1String("S");
        // Only a setting of "S" selects the average price; a missing or different value selects
        // the last entry. Checking a button by code does not raise idClicked, hence the direct
        // call that follows.
        rgTipoPreco->button(medio ? 2 : 1)->setChecked(true);
        rgTipoPrecoClick();
    }
}

void TFiltrosRelMovEst::rgTipoPrecoClick()
{
    // Updating the opening values goes with the average price: choosing it ticks the box and
    // choosing another price clears it. The user can still change the box afterwards.
    if (rgTipoPreco && chkImplantacao) chkImplantacao->setChecked(rgTipoPreco->checkedId() == 2);
}

void TFiltrosRelMovEst::chkboxSinteticoClick()
{
    const bool sint = chkboxSintetico->isChecked();
    grpQuebra->setTitle(sint ? (m_med ? S(" Imprimir ") : S("Imprimir..."))
                             : (m_med ? S(" Quebra ") : S("Quebrar por...")));
    // In a summary, id 0 prints both reports instead of meaning no break, so its text changes
    // along with the title of the box.
    RdgQuebra->button(0)->setText(sint ? S("Ambos Relat.") : S("Sem quebra"));
    // The filters that apply depend on the summary box as well as on the radio, so they are worked
    // out again.
    RdgQuebraClick();
}

// Enables only the filters that the chosen report uses. Summaries ignore item and medicine type; a
// summary by warehouse alone has no use for the class filter, and one by class alone has none for
// the warehouse filter.
void TFiltrosRelMovEst::RdgQuebraClick()
{
    const bool sint = chkboxSintetico->isChecked();
    const int q = RdgQuebra->checkedId();
    auto habilita = [](const TFiltroLista& f, bool sim) {
        if (!f.ck) return;
        f.ck->setEnabled(sim);
        f.spbtn->setEnabled(sim);
        // A disabled filter always has its edit disabled, while an enabled one leaves that to the
        // state of its tick box.
        if (!sim) f.edt->setEnabled(false);
        else TFuncaoGeral::HabilitaEdit(f.ck, f.edt);
    };
    habilita(item, !sint);
    habilita(tipoMedic, !sint);
    habilita(classe, !(sint && q == 1));
    habilita(almox, !(sint && q == 2));
}

QDate TFiltrosRelMovEst::Inicio() const { return QDate::fromString(TextoData(mk_data_inicial), S("dd/MM/yyyy")); }
QDate TFiltrosRelMovEst::Fim() const { return QDate::fromString(TextoData(mk_data_final), S("dd/MM/yyyy")); }

// An empty result means no restriction by warehouse. A box that is ticked but disabled counts as
// unticked, so a filter that does not apply to the chosen summary has no effect.
QString TFiltrosRelMovEst::ListaAlmox() const
{
    return almox.ck->isChecked() && almox.ck->isEnabled() ? almox.edt->text().trimmed() : QString();
}

void TFiltrosRelMovEst::Progresso(int n, int total, const QString& nome)
{
    pbProgresso->setMaximum(total);
    pbProgresso->setValue(n);
    lblQuant->setText(S("Quant.: ") + QString::number(n) + S(" de ") + QString::number(total));
    const qint64 s = m_relogio.elapsed() / 1000;
    // Minutes and seconds are padded to two digits: 125 seconds give 2 and 5, shown as 02:05.
    lblTempo->setText(S("Tempo.: ") + QStringLiteral("%1:%2").arg(s / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0')));
    // A total of zero shows 100% instead of dividing by zero; 50 of 200 gives 25.
    lblPerc->setText(S("Perc.: ") + TReportFormat::number(total ? 100.0 * n / total : 100.0, 2, false) + S("%"));
    lblItem->setText((m_med ? S("Medic.: ") : S("Mat.: ")) + nome);
    // The window repaints now and then while a long run goes on.
    if (n % 50 == 0 || n == total) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFiltrosRelMovEst::MostraProgresso(bool sim)
{
    for (QWidget* w : std::initializer_list<QWidget*>{pbProgresso, lblQuant, lblTempo, lblPerc, lblItem}) w->setVisible(sim);
    // The clock starts when the line is shown, so this call must come before the first Progresso.
    if (sim) m_relogio.start();
}

QString TFiltrosRelMovEst::Titulo(bool valores) const
{
    const QString t = m_med ? (valores ? S("Estoque de Medicamentos em Valores de ") : S("Estoque de Medicamentos em Quantidades de "))
                            : (valores ? S("Estoque de Materiais em Valores de ") : S("Estoque de Materiais em Quantidades de "));
    return t + TextoData(mk_data_inicial) + S(" a ") + TextoData(mk_data_final);
}

void TFiltrosRelMovEst::Visualiza(TRelEstoque& relatorio, TReportSource& fonte)
{
    // Called once the caller has set the titles and labels, just before the bands are rendered.
    // The source is only borrowed, so the caller keeps it alive during the call.
    relatorio.Inicia();
    auto doc = relatorio.QuickRep1.Render(fonte);
    UltimoDocumento = doc;
    // A run that prints both summaries adds two documents here, while UltimoDocumento keeps just
    // the second.
    Documentos << doc;
    TReportOutput::PreviewModal(doc, QApplication::activeWindow());
}

void TFiltrosRelMovEst::Imprime()
{
    // Cleared before the checks, so a run that is refused or finds no data does not leave the
    // previous run's documents behind.
    Documentos.clear();
    UltimoDocumento.reset();
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    if (!ValidaAlmoxarifados()) return;
    // The average price calculation yields only amounts in money, so a report in quantities is
    // turned down before a query is run.
    if (m_med && rgTipoRelat->checkedId() == 1 && rgTipoPreco->checkedId() == 2) {
        TFuncaoGeral::Mensagem(S("Relatório por Preço Médio emite apenas para Contábil"));
        return;
    }
    // The destructor hides the progress line however the run ends: normally, by an early return
    // for lack of data or by an exception.
    struct Fim {
        TFiltrosRelMovEst* f;
        ~Fim() { f->MostraProgresso(false); }
    } fim{this};
    if (chkboxSintetico->isChecked()) {
        const int q = RdgQuebra->checkedId();
        // With id 0 both summaries run in turn. The second reads its data after the first preview
        // is closed, in a transaction of its own.
        if (q == 0 || q == 1) Resumo(S("ALM"));
        if (q == 0 || q == 2) Resumo(S("CLA"));
    } else if (RdgQuebra->checkedId() == 0) {
        ListaItens();
    } else {
        ListaQuebra();
    }
}

// ---------------------------------------------------------------- item list

void TFiltrosRelMovEst::ListaItens()
{
    // Prints one line per item, adding up its warehouses. The item query gives names, current
    // balance and catalogue price; the movement and the prices come from TMovEstoque in maps by
    // item code and are joined to the rows in memory.
    const QDate ini = Inicio(), fim = Fim();
    const QString lista = ListaAlmox();
    QString sql = m_med
        ? S("Select e.cod, m.nomeabr, sum(e.qt) as Atual, m.classe, m.preco, m.qtmin from estmed e "
            "inner join medic m on m.cod = e.cod where m.ativo = 1")
        : S("Select e.cod, m.nomeabr, sum(e.qt) as Atual, Cast(m.classif as Integer) as Classe, m.preco, m.qtmin "
            "from estmat e inner join material m on m.cod = e.cod where 0=0");
    // The filters are appended as further conditions, which is why the material query carries a
    // where clause that is always true.
    sql += FiltroMarcado(item, S("e.cod"));
    if (!lista.isEmpty()) sql += TFuncaoGeral::FiltroListaMarcado(almox.ck, S("e.almo"), lista, false);
    sql += FiltroMarcado(classe, m_med ? S("m.classe") : S("m.classif"));
    if (m_med && tipoMedic.ck->isChecked())
        sql += TFuncaoLocal::SQLFiltroTipoMedicamento(tipoMedic.ck, tipoMedic.edt->text(), S("SEQ"), S("m.cod_tipo_medicamento"));
    sql += m_med ? S(" group by e.cod, m.nomeabr, m.classe, m.preco, m.qtmin order by m.nomeabr")
                 : S(" group by e.cod, m.nomeabr, m.classif, m.preco, m.qtmin order by m.nomeabr");

    // Also used by the material branch: prices are looked up there only when values are printed
    // and the catalogue price was not asked for.
    const bool valores = rgTipoRelat->checkedId() == 0;
    const bool medio = m_med && rgTipoPreco->checkedId() == 2;
    DbConnection* conexao = Conexao();
    if (!conexao) throw DbError(S("Conexão com o banco de dados não está aberta."));
    // The update comes before the snapshot is opened, because a snapshot does not see changes
    // committed after it began. The query is run once beforehand so that nothing is updated when
    // there is nothing to print.
    if (medio && chkImplantacao->isChecked() && !conexao->select(sql).isEmpty()) TFuncaoLocal::AtualizaValorImplantacao();

    // Balances, movement and prices are read from one snapshot, so stock posted by others during a
    // long run cannot make the figures disagree.
    auto tr = conexao->startTransaction(DbTxOptions::snapshotReading());
    const auto itens = tr->select(sql);
    if (itens.isEmpty()) {
        TFuncaoGeral::Mensagem(m_med ? S("Sem dados para emitir.") : S("Sem Dados para emitir!"));
        return;
    }
    btnFechar->setFocus();
    TMovEstoque mov(*tr, m_med);
    TMovEstoque::TMapaSomas somas;
    QHash<qint64, TMovEstoque::TValores> medios;
    QHash<qint64, double> precoAntes, precoFim;
    const bool busca = m_med ? rgTipoPreco->checkedId() == 1 : (valores && !chkboxPreco->isChecked());
    if (medio) {
        medios = mov.PrecoMedio(ini, fim);
    } else {
        // The sums come in two parts: ib and ob before the period, ip and op within it, each pair
        // being entries and exits.
        somas = mov.Somas(lista, ini, ini, fim, chkAjusteInvent->isChecked());
        if (busca) {
            const bool comZero = m_med && !chkSemEntradasZero->isChecked();
            // Two prices per item are needed: one as of the start, for the opening balance, and
            // one up to the end of the period, for everything else.
            precoAntes = mov.UltimaEntrada(ini, false, comZero);
            precoFim = mov.UltimaEntrada(fim, true, comZero);
        }
    }
    QHash<qint64, TMovEstoque::TSomas> porItem;
    // The sums are keyed by item and warehouse; this adds the warehouses of each item together,
    // since the list has one line per item.
    for (auto it = somas.constBegin(); it != somas.constEnd(); ++it) porItem[it.key().first].acumula(it.value());

    MostraProgresso(true);
    QVector<TLinhaMovEst> linhas;
    linhas.reserve(itens.size());
    QStringList avisos;
    int n = 0;
    for (const QVariantList& r : itens) {
        TLinhaMovEst l;
        l.cod = r.value(0).toLongLong();
        l.nomeabr = r.value(1).toString();
        l.atual = r.value(2).toDouble();
        l.classe = r.value(3).toInt();
        l.qtmin = r.value(5).toInt();
        const double cadastro = r.value(4).toDouble();
        if (medio) {
            // At the average price the amounts arrive already in money, so there is no
            // multiplication by a unit price, and the price and variation fields are not set.
            const TMovEstoque::TValores v = medios.value(l.cod);
            l.qtdant = arredonda(v.anterior, 4);
            l.qtdent = arredonda(v.entradas, 4);
            l.qtdsai = arredonda(v.saidas, 4);
            l.qtdatu = arredonda(v.anterior + v.entradas - v.saidas, 4);
            l.marca = S(" ");
        } else {
            const TMovEstoque::TSomas s = porItem.value(l.cod);
            // Both prices start as the catalogue price and are replaced when an entry is found. If
            // either is missing the line gets the "*", but only a missing final price adds a
            // warning.
            double pb = cadastro, pe = cadastro;
            l.marca = S(" ");
            if (busca) {
                auto a = precoAntes.constFind(l.cod);
                if (a != precoAntes.constEnd()) pb = *a;
                else l.marca = S("*");
                auto b = precoFim.constFind(l.cod);
                if (b != precoFim.constEnd()) {
                    pe = *b;
                } else {
                    l.marca = S("*");
                    if (chkboxAviso->isChecked()) avisos << S("Entrada não encontrada --> ") + l.nomeabr;
                }
            }
            // Example with ib 100, ob 40, ip 30, op 20, pb 2 and pe 2.5: q0 is 60, the opening
            // value 120, entries 75, exits 50 and the final value 70 * 2.5 = 175.
            const qint64 q0 = s.ib - s.ob;
            if (valores) {
                l.qtdant = arredonda(double(q0) * pb, 4);
                l.qtdent = arredonda(double(s.ip) * pe, 4);
                l.qtdsai = arredonda(double(s.op) * pe, 4);
                l.qtdatu = arredonda(double(q0 + s.ip - s.op) * pe, 4);
            } else {
                l.qtdant = double(q0);
                l.qtdent = double(s.ip);
                l.qtdsai = double(s.op);
                l.qtdatu = double(q0 + s.ip - s.op);
            }
            // The part of the final value that comes from the price change on the opening stock.
            // In the example it is 60 * 0.5 = 30, and 120 + 30 + 75 - 50 gives the 175.
            l.variacao = arredonda(double(q0) * (pe - pb), 4);
            l.preco = arredonda(pe, 4);
        }
        linhas << l;
        Progresso(++n, int(itens.size()), l.nomeabr);
    }
    // All reading is done, so the snapshot ends here and is not held open while the user looks at
    // the preview.
    tr->commit();
    if (!avisos.isEmpty()) {
        for (const QString& a : avisos) memPreco->appendPlainText(a);
        memPreco->setVisible(true);
    }

    // Only the rows with movement (entries or exits in the period), when
    // asked: the same rule for the list at the average price.
    const bool soMovimento = m_med && ChkSemMovimentacao->isChecked();
    QVector<TLinhaMovEst> impressas;
    for (const TLinhaMovEst& l : linhas) {
        if (soMovimento && !(l.qtdent > 0 || l.qtdsai > 0)) continue;
        impressas << l;
    }
    const bool porCodigo = rgOrdem->checkedId() == 0;
    // The second field settles ties, so items with the same name come out in code order every
    // time.
    std::stable_sort(impressas.begin(), impressas.end(), [porCodigo](const TLinhaMovEst& a, const TLinhaMovEst& b) {
        if (porCodigo) return a.cod != b.cod ? a.cod < b.cod : a.nomeabr < b.nomeabr;
        return a.nomeabr != b.nomeabr ? a.nomeabr < b.nomeabr : a.cod < b.cod;
    });
    // The query had rows, but the movement filter may have removed them all, hence a second test
    // for an empty list.
    if (impressas.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Sem dados para emitir."));
        return;
    }
    auto fonte = FonteMovEst(impressas);
    // The average price has its own layout, always in values; the other price forms share the
    // analytic report below.
    if (medio) {
        TqrRelMovEst_PrecoMedio rel;
        rel.qrlColDescricao->Text = S("Descrição do Medicamento");
        rel.qrlTitulo->Text = Titulo(true);
        Visualiza(rel, *fonte);
        return;
    }
    TqrRelMovEstAnalitico rel(ChkZebrado->isChecked(), rgTipoRelat->checkedId(), Produto());
    rel.qrlTitulo->Text = Titulo(valores);
    if (m_med) {
        rel.qrlNota1->Text = S("O \"*\" ao lado do Preço Unitário é quando está usando o Preço do Cadastro.");
        // With the last entry chosen, the column head is reworded because the price shown need not
        // be the catalogue's.
        if (rgTipoPreco->checkedId() == 1) rel.qrlColPreco->Text = S("Preço Unit.");
        if (valores) {
            rel.qrlColVariacao->Text = S("Variação *");
            rel.qrlNota2->Text = S("A coluna Variação tem a diferença quando houve alteração do Preço no Período de emissão.");
        } else {
            rel.qrlNota2->Text = QString();
        }
    }
    Visualiza(rel, *fonte);
}

// ---------------------------------------------------------------- break list

void TFiltrosRelMovEst::ListaQuebra()
{
    // Prints the items grouped by warehouse (1) or by class (2). Both queries return the same
    // seven columns in the same order, so a single loop reads either of them by position.
    const int quebra = RdgQuebra->checkedId();
    const QDate ini = Inicio(), fim = Fim();
    const QString lista = ListaAlmox();
    const bool valores = rgTipoRelat->checkedId() == 0;
    // The material window has no such box, so the opening column is always included there.
    const bool inicial = !ChkMostraEstoqueInicial || ChkMostraEstoqueInicial->isChecked();
    QString sql;
    const QString est = m_med ? S(" sum(e.qt) as Atual from estmed e inner join medic m on m.cod = e.cod")
                              : S(" sum(e.qt) as Atual from estmat e inner join material m on m.cod = e.cod");
    if (quebra == 1)
        sql = S("Select e.cod, m.nomeabr, e.almo as QuebCod, m.preco, m.qtmin, a.nome_almoxarifado as QuebNom, ") + est
            + S(" inner join almoxarifados a on a.codi_almoxarifado = e.almo");
    else if (m_med)
        sql = S("Select e.cod, m.nomeabr, m.classe as QuebCod, m.preco, m.qtmin, c.nome as QuebNom, ") + est
            + S(" inner join class_med c on c.codred = m.classe");
    else
        sql = S("Select e.cod, m.nomeabr, Cast(m.classif as Integer) as QuebCod, m.preco, m.qtmin, c.nome as QuebNom, ") + est
            + S(" inner join class_material c on c.codred = m.classif");
    sql += m_med ? S(" where m.ativo = 1") : S(" where 0=0");
    // Kept in a string of its own and added before the group by clause, which has to come last and
    // differs with the break.
    QString filtros = FiltroMarcado(item, S("e.cod"));
    if (!lista.isEmpty()) filtros += TFuncaoGeral::FiltroListaMarcado(almox.ck, S("e.almo"), lista, false);
    filtros += FiltroMarcado(classe, m_med ? S("m.classe") : S("m.classif"));
    if (m_med && tipoMedic.ck->isChecked())
        filtros += TFuncaoLocal::SQLFiltroTipoMedicamento(tipoMedic.ck, tipoMedic.edt->text(), S("SEQ"), S("m.cod_tipo_medicamento"));
    sql += filtros;
    if (quebra == 1) sql += S(" group by e.cod, m.nomeabr, e.almo, m.preco, m.qtmin, a.nome_almoxarifado");
    else sql += m_med ? S(" group by e.cod, m.nomeabr, m.classe, m.preco, m.qtmin, c.nome")
                      : S(" group by e.cod, m.nomeabr, m.classif, m.preco, m.qtmin, c.nome");

    DbConnection* conexao = Conexao();
    if (!conexao) throw DbError(S("Conexão com o banco de dados não está aberta."));
    auto tr = conexao->startTransaction(DbTxOptions::snapshotReading());
    const auto itens = tr->select(sql);
    if (itens.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Sem Dados para emitir!"));
        return;
    }
    TMovEstoque mov(*tr, m_med);
    // With the opening column the period is the chosen one; without it,
    // every day before the final date.
    const TMovEstoque::TMapaSomas somas = inicial
        ? mov.Somas(lista, ini, ini, fim, chkAjusteInvent->isChecked())
        : mov.Somas(lista, ini, QDate(1800, 1, 1), fim.addDays(-1), chkAjusteInvent->isChecked());
    // The prices of the item list: with "Última Entrada" the last entry
    // before the period for the opening figure, up to its end for the others.
    const bool ultimaEntrada = m_med && valores && rgTipoPreco->checkedId() == 1;
    QHash<qint64, double> precoAntes, precoFim;
    if (ultimaEntrada) {
        const bool comZero = !chkSemEntradasZero->isChecked();
        precoAntes = mov.UltimaEntrada(ini, false, comZero);
        precoFim = mov.UltimaEntrada(fim, true, comZero);
    }
    // By class, the warehouses that hold a balance row of the item count.
    QHash<qint64, QSet<int>> guardam;
    // A class row covers several warehouses while the sums are kept per warehouse, so the loop has
    // to know which ones to add. The warehouse filter is repeated here to keep the excluded ones
    // out.
    if (quebra == 2) {
        const QString s = (m_med ? S("select distinct e.cod, e.almo from estmed e") : S("select distinct e.cod, e.almo from estmat e"))
            + S(" where 0=0") + FiltroMarcado(item, S("e.cod"))
            + (lista.isEmpty() ? QString() : TFuncaoGeral::FiltroListaMarcado(almox.ck, S("e.almo"), lista, false));
        for (const QVariantList& l : tr->select(s)) guardam[l.value(0).toLongLong()].insert(l.value(1).toInt());
    }
    tr->commit();

    MostraProgresso(true);
    QVector<TLinhaMovEst> linhas;
    int n = 0;
    const bool soMovimento = m_med ? ChkSemMovimentacao->isChecked() : !ChkSemMovimentacao->isChecked();
    for (const QVariantList& r : itens) {
        TLinhaMovEst l;
        l.cod = r.value(0).toLongLong();
        l.nomeabr = r.value(1).toString();
        l.quebcod = r.value(2).toInt();
        l.preco = r.value(3).toDouble();
        l.qtmin = r.value(4).toInt();
        l.quebnom = r.value(5).toString();
        l.atual = r.value(6).toDouble();
        TMovEstoque::TSomas s;
        if (quebra == 1) {
            // By warehouse, quebcod is the warehouse code, so it completes the key directly. An
            // item without movement gets a default entry.
            s = somas.value(TMovEstoque::TChave(l.cod, l.quebcod));
        } else {
            // For an item held in warehouses 1 and 3, the sums under (item, 1) and (item, 3) are
            // added together.
            for (int a : guardam.value(l.cod)) s.acumula(somas.value(TMovEstoque::TChave(l.cod, a)));
        }
        // Without the opening column the earlier days are already inside ip and op, so an opening
        // balance here would count them twice.
        const qint64 q0 = inicial ? s.ib - s.ob : 0;
        // In values the figures keep their cents.
        if (ultimaEntrada) {
            // An item without an entry falls back on the catalogue price. Both lookups must be
            // made before l.preco is overwritten on the next line, since it is their fallback.
            const double pb = precoAntes.value(l.cod, l.preco), pe = precoFim.value(l.cod, l.preco);
            l.preco = pe;
            l.qtdant = arredonda(double(q0) * pb, 2);
            l.qtdent = arredonda(double(s.ip) * pe, 2);
            l.qtdsai = arredonda(double(s.op) * pe, 2);
            // Taken from the quantity and not from the three figures above, because the opening
            // one may be at another price.
            l.qtdatu = arredonda(double(q0 + s.ip - s.op) * pe, 2);
        } else {
            // A factor of 1 lets the same four lines serve the report in quantities.
            const double f = valores ? l.preco : 1.0;
            l.qtdant = arredonda(double(q0) * f, 2);
            l.qtdent = arredonda(double(s.ip) * f, 2);
            l.qtdsai = arredonda(double(s.op) * f, 2);
            // Added up from the rounded figures so that the printed line balances. At 0.333 with 3
            // in stock, 2 in and 1 out: 1.00 + 0.67 - 0.33 = 1.34, where 4 * 0.333 would print
            // 1.33.
            l.qtdatu = arredonda(l.qtdant + l.qtdent - l.qtdsai, 2);
        }
        // Counted before the filter below, so the bar reaches its total even when rows are left
        // out.
        Progresso(++n, int(itens.size()), l.nomeabr);
        // The medicine window's "Mostrar apenas com Movimentação": the rows
        // with entries or exits, as in the item list; the material window's
        // "Mostrar Sem Movimentação" unticked leaves out the empty rows.
        if (m_med ? (soMovimento && !(l.qtdent > 0 || l.qtdsai > 0))
                  : (soMovimento && l.qtdant <= 0 && l.qtdent <= 0 && l.qtdsai <= 0 && l.qtdatu <= 0))
            continue;
        linhas << l;
    }
    const bool porNome = rgOrdem->checkedId() == 1;
    // The break is compared first so that the rows of a group stay together. When sorting by name,
    // the code follows the name, which keeps two groups with the same name apart.
    std::stable_sort(linhas.begin(), linhas.end(), [porNome](const TLinhaMovEst& a, const TLinhaMovEst& b) {
        if (porNome) {
            if (a.quebnom != b.quebnom) return a.quebnom < b.quebnom;
            if (a.quebcod != b.quebcod) return a.quebcod < b.quebcod;
            return a.nomeabr != b.nomeabr ? a.nomeabr < b.nomeabr : a.cod < b.cod;
        }
        if (a.quebcod != b.quebcod) return a.quebcod < b.quebcod;
        return a.cod != b.cod ? a.cod < b.cod : a.nomeabr < b.nomeabr;
    });
    TqrRelMovEstQuebra rel(quebra, rgTipoRelat->checkedId(), ChkZebrado->isChecked(), Produto());
    rel.qrlTitulo->Text = Titulo(valores);
    auto fonte = FonteMovEst(linhas);
    Visualiza(rel, *fonte);
}

// ---------------------------------------------------------------- summary

void TFiltrosRelMovEst::Resumo(const QString& tipo)
{
    // Builds only the list of groups to print; Calcula works out the figures for them. Any type
    // other than "ALM" is treated as the summary by class.
    const bool alm = tipo == S("ALM");
    QString sql;
    if (alm) {
        // Warehouses have no class code, so an empty Cla column is supplied to give both queries
        // the same shape: Cod, Cla, Nome.
        sql = S("select a.codi_almoxarifado as Cod, cast('' as Varchar(6)) as Cla, a.nome_almoxarifado as Nome "
                "from almoxarifados a where 0=0");
        const QString lista = ListaAlmox();
        if (!lista.isEmpty()) sql += TFuncaoGeral::FiltroListaMarcado(almox.ck, S("a.codi_almoxarifado"), lista, false);
    } else {
        sql = m_med ? S("select c.codred as Cod, c.Codigo as Cla, c.nome as Nome from class_med c where 0=0")
                    : S("select c.codred as Cod, c.Codigo as Cla, c.nome as Nome from class_material c where 0=0");
        if (classe.ck->isEnabled()) sql += FiltroMarcado(classe, S("c.codred"));
    }
    // Sorts by the column aliases, so the same text fits all the queries above.
    sql += rgOrdem->checkedId() == 1 ? S(" order by Nome") : S(" order by Cod");
    DbConnection* conexao = Conexao();
    if (!conexao) throw DbError(S("Conexão com o banco de dados não está aberta."));
    auto tr = conexao->startTransaction(DbTxOptions::snapshotReading());
    TqrRelMovEstSintetico rel;
    // The calculation reads through the open transaction, so the commit has to wait until it
    // returns.
    auto fonte = rel.Calcula(*tr, sql, tipo, Produto(), Inicio(), Fim());
    tr->commit();
    // The group count is tested only after Calcula has run on the report; with none, no document
    // is created.
    if (rel.Grupos == 0) {
        TFuncaoGeral::Mensagem(S("Sem registros para emitir"));
        return;
    }
    const QString titulo = m_med ? (alm ? S("Resumo de Medicamento por Almoxarifado de  ") : S("Resumo de Medicamento por Classe de  "))
                                 : (alm ? S("Resumo de Material por Almoxarifado de  ") : S("Resumo de Material por Classe de  "));
    rel.qrlTitulo->Text = titulo + TextoData(mk_data_inicial) + S(" a ") + TextoData(mk_data_final);
    Visualiza(rel, *fonte);
}
