/*
 * Edits the doses foreseen for one vaccine in two separate calendars, one per tab. Leaving the
 * code field, or choosing from the search, looks the vaccine up, remembers it in m_vacina and
 * fills both lists; adding and removing then work on that vaccine. Both tabs share their loading
 * and adding code through an Aba, which pairs a table name with the controls of its tab. After a
 * change the list is read again from the database, so the grid is a view of the table and not a
 * second copy to keep in step. Button and key handlers run inside semAbort, which ends an aborted
 * action quietly.
 */
#include "UVacinaCalendario.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UTipoDose.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmVacinaCalendario);

namespace {

QTableWidget* novaGrade(QWidget* parent, const char* nome)
{
    auto* g = componente<QTableWidget>(parent, nome);
    g->setColumnCount(3);
    g->setHorizontalHeaderLabels({QStringLiteral("Dose"), QStringLiteral("Idade (Meses)"), QStringLiteral("COD")});
    g->setColumnWidth(0, 238);
    g->setColumnWidth(1, 100);
    // The hidden column carries the row's COD, which codigoSelecionado reads back when a dose is
    // to be removed.
    g->setColumnHidden(2, true);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    return g;
}

QLineEdit* soDigitos(QWidget* parent, const char* nome, int tamanho)
{
    auto* e = componente<QLineEdit>(parent, nome);
    e->setMaxLength(tamanho);
    // The pattern also accepts an empty field, so the handlers still have to test the conversion
    // to a number. The validator is owned by the line edit and goes away with it.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
}

// Builds one tab and hands its controls back through the reference parameters, so the same code
// fills the members of both tabs. The flag segunda picks the object names and the accessible name
// of the grid; the layout is the same for both.
QWidget* montaAba(QWidget* parent, QComboBox*& tipo, QLineEdit*& idade, QPushButton*& adicionar,
                  QPushButton*& remover, QTableWidget*& grade, bool segunda)
{
    auto* aba = new QWidget(parent);
    tipo = componente<QComboBox>(aba, segunda ? "cbx_tipo2" : "cbx_tipo");
    tipo->addItems(TTiposDose::ItensSelecao());
    // Index -1 means nothing chosen yet. It differs from item 0, the blank kind, which the report
    // calendar accepts as a real choice.
    tipo->setCurrentIndex(-1);
    idade = soDigitos(aba, segunda ? "edt_idade2" : "edt_idade", 4);
    idade->setMaximumWidth(60);
    adicionar = botao<QPushButton>(aba, segunda ? "bt_adicionar2" : "bt_adicionar", QStringLiteral("&Adiciona"));
    remover = botao<QPushButton>(aba, segunda ? "bt_remover2" : "bt_remover", QStringLiteral("&Remove"));
    grade = novaGrade(aba, segunda ? "grid2" : "grid");
    grade->setAccessibleName(segunda ? QStringLiteral("Doses do relatório") : QStringLiteral("Doses da carteira de vacinação"));
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo(QStringLiteral("Dose:"), tipo, aba));
    linha->addWidget(tipo, 1);
    linha->addWidget(rotulo(QStringLiteral("Idade:"), idade, aba));
    linha->addWidget(idade);
    linha->addWidget(new QLabel(QStringLiteral("meses"), aba));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(adicionar);
    botoes->addWidget(remover);
    botoes->addStretch();
    auto* v = new QVBoxLayout(aba);
    v->addLayout(linha);
    v->addLayout(botoes);
    v->addWidget(grade);
    return aba;
}

// Runs a handler whose failures end in a silent abort (their message is
// already shown).
template <typename F>
void semAbort(F&& f)
{
    // EAbort alone is swallowed here; another exception type, such as a failure that has not been
    // reported, passes on to the caller.
    try {
        f();
    } catch (const EAbort&) {
    }
}

} // namespace

TfrmVacinaCalendario::TfrmVacinaCalendario(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmVacinaCalendario"));
    setWindowTitle(QStringLiteral("Calendário de Vacinas"));

    edt_cod_vacina = soDigitos(this, "edt_cod_vacina", 9);
    edt_cod_vacina->setMaximumWidth(90);
    spbtnPesqVacina = botao<QPushButton>(this, "spbtnPesqVacina", QStringLiteral("..."));
    spbtnPesqVacina->setAccessibleName(QStringLiteral("Pesquisar vacina"));
    // Without focus on click, pressing the button leaves the cursor in the code field, so the
    // click does not itself set off the field's exit handling.
    spbtnPesqVacina->setFocusPolicy(Qt::NoFocus);
    spbtnPesqVacina->setToolTip(QStringLiteral("Pesquisar vacina (F2)"));
    spbtnCriaVacina = botao<QPushButton>(this, "spbtnCriaVacina", QStringLiteral("+"));
    spbtnCriaVacina->setAccessibleName(QStringLiteral("Incluir vacina"));
    spbtnCriaVacina->setFocusPolicy(Qt::NoFocus);
    spbtnCriaVacina->setToolTip(QStringLiteral("Cadastrar vacina (F3)"));
    edt_vacina = componente<QLineEdit>(this, "edt_vacina");
    edt_vacina->setReadOnly(true);
    edt_vacina->setFocusPolicy(Qt::NoFocus);

    pgcCalendario = componente<QTabWidget>(this, "pgcCalendario");
    tabCarteira = montaAba(pgcCalendario, cbx_tipo, edt_idade, bt_adicionar, bt_remover, grid, false);
    tabRelatorio = montaAba(pgcCalendario, cbx_tipo2, edt_idade2, bt_adicionar2, bt_remover2, grid2, true);
    pgcCalendario->addTab(tabCarteira, QStringLiteral("Carteira de Vacinação"));
    pgcCalendario->addTab(tabRelatorio, QStringLiteral("Relatório"));

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(QStringLiteral("Vacina:"), edt_cod_vacina, this));
    topo->addWidget(edt_cod_vacina);
    topo->addWidget(spbtnPesqVacina);
    topo->addWidget(spbtnCriaVacina);
    topo->addWidget(edt_vacina, 1);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(pgcCalendario);
    // Gives both grids their single blank row from the start, the same state they have when no
    // vaccine is loaded.
    limpaLista(grid);
    limpaLista(grid2);

    edt_cod_vacina->installEventFilter(this);
    connect(spbtnPesqVacina, &QPushButton::clicked, this, [this] { semAbort([this] { spbtnPesqVacinaClick(); }); });
    connect(spbtnCriaVacina, &QPushButton::clicked, this, [this] { semAbort([this] { spbtnCriaVacinaClick(); }); });
    connect(bt_adicionar, &QPushButton::clicked, this, [this] { semAbort([this] { bt_adicionarClick(); }); });
    connect(bt_remover, &QPushButton::clicked, this, [this] { semAbort([this] { bt_removerClick(); }); });
    connect(bt_adicionar2, &QPushButton::clicked, this, [this] { semAbort([this] { bt_adicionar2Click(); }); });
    connect(bt_remover2, &QPushButton::clicked, this, [this] { semAbort([this] { bt_remover2Click(); }); });
}

// The struct is made anew on each call but holds pointers to the window's own controls, so changes
// made through it reach the screen.
TfrmVacinaCalendario::Aba TfrmVacinaCalendario::carteira() const
{
    return {QStringLiteral("VACINA_CAL"), cbx_tipo, edt_idade, grid};
}

TfrmVacinaCalendario::Aba TfrmVacinaCalendario::relatorio() const
{
    return {QStringLiteral("VACINA_CAL2"), cbx_tipo2, edt_idade2, grid2};
}

bool TfrmVacinaCalendario::eventFilter(QObject* watched, QEvent* event)
{
    // F2 and F3 act just while the code field has the focus, and returning true keeps the key from
    // the field itself. A focus loss is handled and then still passed on to the base class,
    // because the line edit needs it for its own state.
    if (watched == edt_cod_vacina) {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == Qt::Key_F2) {
                semAbort([this] { spbtnPesqVacinaClick(); });
                return true;
            }
            if (k->key() == Qt::Key_F3) {
                semAbort([this] { spbtnCriaVacinaClick(); });
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
            semAbort([this] { edt_cod_vacinaExit(); });
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmVacinaCalendario::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // The permission is looked up by class name and user code, with an empty user when dmGeral
    // does not exist. The outcome is applied by hiding the add and remove buttons of both tabs;
    // looking up a vaccine stays possible.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
    for (QPushButton* b : {bt_adicionar, bt_remover, bt_adicionar2, bt_remover2}) b->setVisible(!SomenteLeitura);
    pgcCalendario->setCurrentIndex(0);
    limpaLista(grid);
    limpaLista(grid2);
    edt_cod_vacina->setFocus(Qt::OtherFocusReason);
}

// Leaves one row of empty items instead of an empty grid. That row has no COD text, so
// codigoSelecionado turns it into 0 and the remove handlers stop there.
void TfrmVacinaCalendario::limpaLista(QTableWidget* grade)
{
    grade->clearContents();
    grade->setRowCount(1);
    for (int c = 0; c < 3; ++c) grade->setItem(0, c, new QTableWidgetItem(QString()));
}

void TfrmVacinaCalendario::carregaLista(const Aba& aba)
{
    // A table name cannot be a bound parameter, so it is joined into the text; it comes from the
    // fixed names in carteira and relatorio. The vaccine code is bound. Sorting by tipo first
    // keeps several ages of one kind together on the report tab.
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select cod, tipo, idade from ") + aba.Tabela
            + QStringLiteral(" where codvacina = ? order by tipo, idade, cod"),
        {m_vacina});
    // Clearing comes before the test for no rows, so a vaccine without doses shows the blank row
    // and not the list of the previous one.
    limpaLista(aba.Grade);
    if (linhas.isEmpty()) return;
    aba.Grade->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        const QVariantList& l = linhas[r];
        // A null kind is read as 0, which Nome shows as "Não Informado", the same caption the
        // report calendar's blank kind gets.
        aba.Grade->setItem(r, 0, new QTableWidgetItem(TTiposDose::Nome(l[1].isNull() ? 0 : l[1].toInt())));
        aba.Grade->setItem(r, 1, new QTableWidgetItem(l[2].toString()));
        aba.Grade->setItem(r, 2, new QTableWidgetItem(l[0].toString()));
    }
    // Selecting the first row gives the remove button a visible target after a reload.
    aba.Grade->setCurrentCell(0, 0);
}

// Reloads the window for the code typed. Everything is reset first, so each early return leaves
// the window empty with m_vacina at 0, and adiciona then refuses to insert.
void TfrmVacinaCalendario::edt_cod_vacinaExit()
{
    m_vacina = 0;
    edt_vacina->clear();
    for (const Aba& aba : {carteira(), relatorio()}) {
        aba.Tipo->setCurrentIndex(-1);
        aba.Idade->clear();
        limpaLista(aba.Grade);
    }
    bool ok = false;
    // An empty field fails the conversion and ends here without a message, so the user can leave
    // the field blank.
    const qint64 codigo = edt_cod_vacina->text().trimmed().toLongLong(&ok);
    if (!ok) return;
    // The vacina = 1 test keeps ordinary medicines out. Unlike the search window, this lookup does
    // not ask for ativo = 1, so the calendar of a vaccine no longer in use can still be opened by
    // typing its code.
    const QVariant nome = dmConexao->SQLConexao.selectValue(
        QStringLiteral("select nomeabr from medic where vacina = 1 and cod = ?"), {codigo});
    if (!nome.isValid()) return;   // not a vaccine: the window stays cleared
    m_vacina = codigo;
    edt_vacina->setText(nome.toString());
    carregaLista(carteira());
    carregaLista(relatorio());
}

void TfrmVacinaCalendario::spbtnPesqVacinaClick()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Estrut"), QStringLiteral("Estruturado"), QString(), 60);
    p->AdicionaColuna(QStringLiteral("NOMEABR"), QStringLiteral("Nome Abreviado"), QString(), 280);
    p->AdicionaColuna(QStringLiteral("Classe"), QStringLiteral("Classe do Medicamento"), QString(), 130);
    const QString escolhido = p->Pesquisa(
        QStringLiteral("Vacina"), QStringLiteral("COD"), QStringLiteral("NOMEABR"),
        QStringLiteral("select distinct m.cod, c.codigo as Estrut, m.nomeabr, c.nome as Classe, m.nome "
                       "from medic m left join class_med c on c.codred = m.classe "
                       "where m.vacina = 1 and m.ativo = 1 order by m.nomeabr"),
        false);
    if (escolhido.isEmpty()) return;
    // Setting the text from code causes no focus loss, so the exit handler is called directly to
    // load the vaccine. Focus then goes to the dose box of the first tab, ready for a new entry.
    edt_cod_vacina->setText(escolhido);
    edt_cod_vacinaExit();
    pgcCalendario->setCurrentIndex(0);
    cbx_tipo->setFocus(Qt::OtherFocusReason);
}

void TfrmVacinaCalendario::spbtnCriaVacinaClick()
{
    TFuncaoConfig::AbreForm(QStringLiteral("frmMedicamento"), 0, 0, 0);
}

// Checks the vaccine, the kind and the age in that order, then looks for a duplicate, and inserts
// once all have passed. Each refusal shows a message tied to the field concerned and leaves the
// entries as typed.
void TfrmVacinaCalendario::adiciona(const Aba& aba, bool calendarioRelatorio)
{
    if (m_vacina == 0 || edt_vacina->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Vacina Vazio!"), edt_cod_vacina);
        return;
    }
    const int tipo = aba.Tipo->currentIndex();
    // The index doubles as the kind's code. Index -1 is refused on both tabs, while the blank item
    // 0 is refused on the card tab alone, whose grid has rows for codes 1 to 38 and none for 0.
    if (tipo < 0 || (tipo == 0 && !calendarioRelatorio)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Dose Vazio!"), aba.Tipo);
        return;
    }
    bool ok = false;
    // An age of 0 is a valid entry, for a dose due at birth; it is the failed conversion of an
    // empty field that is refused.
    const int idade = aba.Idade->text().trimmed().toInt(&ok);
    if (!ok) {
        TFuncaoGeral::Mensagem(QStringLiteral("Campo Idade Vazio!"), aba.Idade);
        return;
    }
    // The card calendar holds a kind once per vaccine, since the card has a single cell for it.
    // With kind 2 stored at 4 months, adding kind 2 at 6 months is refused here but accepted in
    // the report calendar, which refuses just the same kind at the same age.
    if (!calendarioRelatorio) {
        if (dmConexao->SQLConexao
                .selectValue(QStringLiteral("select cod from vacina_cal where codvacina = ? and tipo = ?"), {m_vacina, tipo})
                .isValid()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Tipo já inserido!"), aba.Tipo);
            return;
        }
    } else if (dmConexao->SQLConexao
                   .selectValue(QStringLiteral("select cod from vacina_cal2 where codvacina = ? and tipo = ? and idade = ?"),
                                {m_vacina, tipo, idade})
                   .isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Tipo e Idade já inserido!"), aba.Tipo);
        return;
    }
    // The insert names no COD, so the reload that follows is what brings the new row's COD into
    // the hidden column and puts the row in its sorted place.
    TFuncaoConfig::ExecutaComando(QStringLiteral("insert into ") + aba.Tabela
                                      + QStringLiteral(" (codvacina, tipo, idade) values (?, ?, ?)"),
                                  true, {m_vacina, tipo, idade});
    carregaLista(aba);
    // Clearing both fields and returning to the dose box lets several doses be entered in a row.
    aba.Tipo->setCurrentIndex(-1);
    aba.Idade->clear();
    aba.Tipo->setFocus(Qt::OtherFocusReason);
}

void TfrmVacinaCalendario::bt_adicionarClick() { adiciona(carteira(), false); }

void TfrmVacinaCalendario::bt_adicionar2Click() { adiciona(relatorio(), true); }

qint64 TfrmVacinaCalendario::codigoSelecionado(QTableWidget* grade) const
{
    // With no current row the first one is taken, so a remove click without a selection acts on
    // row 0. The blank row of an empty list converts to 0, which callers treat as nothing to
    // remove.
    int linha = grade->currentRow();
    if (linha < 0) linha = 0;
    const QTableWidgetItem* item = grade->item(linha, 2);
    return item ? item->text().toLongLong() : 0;
}

void TfrmVacinaCalendario::bt_removerClick()
{
    const qint64 cod = codigoSelecionado(grid);
    if (cod == 0) return;
    // Given doses point to the card calendar through coddose, and the patient card joins on it.
    // Deleting a calendar row in use would drop those doses from the card, so one matching history
    // row is enough to refuse.
    if (dmConexao->SQLConexao.selectValue(QStringLiteral("select first 1 cod from vacina_his where coddose = ?"), {cod})
            .isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não pode ser excluído, existe histórico!"));
        return;
    }
    // An answer other than Yes, including closing the question, leaves the dose in place.
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                         QStringLiteral("Deseja realmente excluir esse item?"), mbYes | mbNo)
        != mbYes)
        return;
    TFuncaoConfig::ExecutaComando(QStringLiteral("delete from vacina_cal where cod = ?"), true, {cod});
    carregaLista(carteira());
}

// Needs no history check, unlike the card tab: vacina_his is joined to vacina_cal, not to this
// table. A true result from CancelaExclusao ends the removal before the delete.
void TfrmVacinaCalendario::bt_remover2Click()
{
    const qint64 cod = codigoSelecionado(grid2);
    if (cod == 0) return;
    if (TFuncaoGeral::CancelaExclusao()) return;
    TFuncaoConfig::ExecutaComando(QStringLiteral("delete from vacina_cal2 where cod = ?"), true, {cod});
    carregaLista(relatorio());
}
