/*
 * Prints a list of procedures grouped by occupation or by type of financing. The form collects the
 * filters, MontaSQL checks them and turns them into a query with bound parameters, and
 * btnImprimirClick passes that query and a matching TfrmRel_ProcedNovo layout to RelComum::Emite.
 * The layout's group field and the query's sort order depend on the same radio button and have to
 * agree, or groups would break apart. Typed code lists become SQL through CondicaoListaCodigos.
 */
#include "UListaProcedimentos.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UListaCodigos.h"
#include "URelComum.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmListaProcedimentos);

namespace {

// First entry of the financing combo. MontaSQL recognises it by its index 0, not by this text, so
// it has to stay on top.
const QString kTodosFinanc = QStringLiteral("Todos Tipos de Financiamentos");

// Moves the buttons into a titled box and joins them in a QButtonGroup owned by that box, so a
// choice in one box leaves the other boxes alone.
QGroupBox* grupo(QWidget* pai, const QString& titulo, std::initializer_list<QRadioButton*> botoes)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* l = new QHBoxLayout(g);
    auto* exclusivo = new QButtonGroup(g);
    for (QRadioButton* b : botoes) {
        b->setParent(g);
        l->addWidget(b);
        exclusivo->addButton(b);
    }
    return g;
}

} // namespace

// Adds one "and (...)" condition for a typed list of codes and ranges. With campo "pn.codigo", the
// list "10,20-30" gives " and (pn.codigo = ? or pn.codigo between ? and ?)" and the values 10, 20,
// 30. Only campo is pasted into the SQL, so it must be a column name from the code, never typed
// text. On a refused item it shows a message and returns false with sql and params unchanged.
bool CondicaoListaCodigos(const QString& campo, const QString& lista, bool numeros, QString& sql, QVariantList& params,
                          const QLineEdit* origem)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    QStringList partes;
    QVariantList valores;
    for (const QString& item : TFuncaoGeral::SeparaLista(lista, QStringLiteral(","), false)) {
        // The split is at the first dash: "20-30" gives two bounds, while "20-" leaves an empty
        // second one and is refused below. With numeros, "1-2-3" fails too, because "2-3" is not
        // all digits.
        const int traco = int(item.indexOf(QLatin1Char('-')));
        const QStringList codigos = traco >= 0 ? QStringList{item.left(traco).trimmed(), item.mid(traco + 1).trimmed()}
                                               : QStringList{item.trimmed()};
        for (const QString& c : codigos)
            if (c.isEmpty() || (numeros && !digitos.match(c).hasMatch())) {
                const QString nome = ListaCodigos::NomeDoCampo(origem);
                TFuncaoGeral::Mensagem(QStringLiteral("O valor [") + item + QStringLiteral("] ")
                                       + (nome.isEmpty() ? QString() : QStringLiteral("do campo \"") + nome + QStringLiteral("\" "))
                                       + QStringLiteral("não é um número válido."));
                return false;
            }
        // Placeholders and values grow in step, one for a single code and two for a range, so
        // their order matches when both are appended at the end.
        partes << (traco >= 0 ? campo + QStringLiteral(" between ? and ?") : campo + QStringLiteral(" = ?"));
        for (const QString& c : codigos) valores << c;
    }
    // An empty list is no error: it adds no condition, and the field does not restrict the result.
    if (partes.isEmpty()) return true;
    sql += QStringLiteral(" and (") + partes.join(QStringLiteral(" or ")) + QLatin1Char(')');
    params += valores;
    return true;
}

// ---------------------------------------------------------------- layout

TfrmRel_ProcedNovo::TfrmRel_ProcedNovo(bool porFinanciamento, QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_ProcedNovo"));
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Font.Bold = true;
    // The name starts at 24. At width 90 it ends at 114, just before the financing column at 116;
    // when financing is the group heading that column is dropped and the name can run to 149,
    // short of the age at 152.
    const double largNome = porFinanciamento ? 125 : 90;
    ch.AddLabel(0, 1, 22, 5, QStringLiteral("Código"));
    ch.AddLabel(24, 1, largNome, 5, QStringLiteral("Nome"));
    if (!porFinanciamento) ch.AddLabel(116, 1, 35, 5, QStringLiteral("Financiamento"));
    ch.AddLabel(152, 1, 38, 5, QStringLiteral("Idade (Obrigatória)"));
    ch.AddHLine(6.5);
    DetailBand1->AddField(0, 1, 22, 4.5, QStringLiteral("CODPROCED"));
    DetailBand1->AddField(24, 1, largNome, 4.5, QStringLiteral("NOME"));
    if (!porFinanciamento) DetailBand1->AddField(116, 1, 35, 4.5, QStringLiteral("TPFINANC"));
    DetailBand1->AddField(152, 1, 38, 4.5, QStringLiteral("IDADE"));
    DetailBand1->Height = 6;
    // The occupation breaks by its code: two of one description are two groups.
    TReportGroup& g = qrpPrincipal.AddGroup(porFinanciamento ? QStringLiteral("TPFINANC") : QStringLiteral("COD_CBO"));
    TReportBand& h = g.Header(7);
    h.Font.Bold = true;
    if (porFinanciamento) {
        h.AddLabel(0, 1, 40, 5, QStringLiteral("Tipo Financiamento"));
        h.AddField(42, 1, 140, 5, QStringLiteral("TPFINANC"));
    } else {
        h.AddLabel(0, 1, 12, 5, QStringLiteral("CBO"));
        h.AddField(14, 1, 20, 5, QStringLiteral("COD_CBO"));
        h.AddField(36, 1, 150, 5, QStringLiteral("DESCRICAO"));
    }
    // Counts the detail rows of the group, which are rows of the query and not distinct procedures
    // over the whole report.
    g.Footer(7).AddCount(0, 1, 90, 5).prefix(QStringLiteral("Total de Procedimentos: ")).bold();
    QRExprTotal->X = 0;
    QRExprTotal->W = 100;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->prefix(QStringLiteral("Total Geral de Procedimentos: "));
}

// ---------------------------------------------------------------- selection

TfrmListaProcedimentos::TfrmListaProcedimentos(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmListaProcedimentos"));
    setWindowTitle(QStringLiteral("Listagem de Procedimentos"));
    cboxFinanciamento = componente<QComboBox>(this, "cboxFinanciamento");
    cboxFinanciamento->addItem(kTodosFinanc);
    chkProcedimento = botao<QCheckBox>(this, "chkProcedimento", QStringLiteral("Procedimento:"));
    edtProcedimento = componente<QLineEdit>(this, "edtProcedimento");
    spbtnProcedimento = botao<QToolButton>(this, "spbtnProcedimento", QStringLiteral("..."));
    edtIdadeMin = componente<QLineEdit>(this, "edtIdadeMin");
    edtIdadeMax = componente<QLineEdit>(this, "edtIdadeMax");
    chkCBO = botao<QCheckBox>(this, "chkCBO", QStringLiteral("CBO:"));
    edtCBO = componente<QLineEdit>(this, "edtCBO");
    spbtnCBO = botao<QToolButton>(this, "spbtnCBO", QStringLiteral("..."));
    // Without a focus policy the lookup buttons are skipped by Tab, and clicking one does not take
    // the focus from the edit beside it.
    for (QToolButton* b : {spbtnProcedimento, spbtnCBO}) b->setFocusPolicy(Qt::NoFocus);
    // Lists of codes and ranges; ages are whole numbers.
    ListaCodigos::Prepara(edtProcedimento, true);
    for (QLineEdit* e : {edtIdadeMin, edtIdadeMax}) {
        // Up to three digits or nothing, so a filled age is a whole number from 0 to 999 and the
        // toInt calls in MontaSQL cannot fail on it. The validator belongs to its edit.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), e));
        e->setMaximumWidth(50);
    }
    rbQuebraCBO = botao<QRadioButton>(this, "rbQuebraCBO", QStringLiteral("Código do CBO"));
    rbQuebraFinanc = botao<QRadioButton>(this, "rbQuebraFinanc", QStringLiteral("Financiamento"));
    rbQuebraCBO->setChecked(true);
    rbRegTodos = botao<QRadioButton>(this, "rbRegTodos", QStringLiteral("Todos Registros"));
    rbRegConsolidado = botao<QRadioButton>(this, "rbRegConsolidado", QStringLiteral("BPA Consolidado"));
    rbRegIndividual = botao<QRadioButton>(this, "rbRegIndividual", QStringLiteral("BPA Individual"));
    rbRegTodos->setChecked(true);
    rbOrdemCodigo = botao<QRadioButton>(this, "rbOrdemCodigo", QStringLiteral("Código"));
    rbOrdemNome = botao<QRadioButton>(this, "rbOrdemNome", QStringLiteral("Nome"));
    rbOrdemCodigo->setChecked(true);
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    auto* selecao = new QGroupBox(QStringLiteral(" Seleção "), this);
    auto* g = new QGridLayout(selecao);
    g->addWidget(rotulo(QStringLiteral("Financiamento:"), cboxFinanciamento, selecao), 0, 0);
    g->addWidget(cboxFinanciamento, 0, 1, 1, 2);
    g->addWidget(chkProcedimento, 1, 0);
    g->addWidget(edtProcedimento, 1, 1);
    g->addWidget(spbtnProcedimento, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Intervalo Idade:"), edtIdadeMin, selecao), 2, 0);
    auto* idades = new QHBoxLayout;
    idades->addWidget(edtIdadeMin);
    idades->addWidget(new QLabel(QStringLiteral("a"), selecao));
    idades->addWidget(edtIdadeMax);
    idades->addStretch();
    g->addLayout(idades, 2, 1);
    g->addWidget(chkCBO, 3, 0);
    g->addWidget(edtCBO, 3, 1);
    g->addWidget(spbtnCBO, 3, 2);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addWidget(grupo(this, QStringLiteral(" Quebrar por "), {rbQuebraCBO, rbQuebraFinanc}));
    principal->addWidget(grupo(this, QStringLiteral(" Instrumento Registro "), {rbRegTodos, rbRegConsolidado, rbRegIndividual}));
    principal->addWidget(grupo(this, QStringLiteral(" Ordenar por "), {rbOrdemCodigo, rbOrdemNome}));
    principal->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));

    // The F2 lookup and the comma clean-up of both code lists work only through this filter.
    for (QLineEdit* e : {edtProcedimento, edtCBO}) e->installEventFilter(this);
    connect(spbtnProcedimento, &QToolButton::clicked, this, &TfrmListaProcedimentos::spbtnProcedimentoClick);
    connect(spbtnCBO, &QToolButton::clicked, this, &TfrmListaProcedimentos::spbtnCBOClick);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmListaProcedimentos::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// Gives the two code lists their F2 lookup and tidies their commas when they lose focus. For a
// watched object that is not a line edit the cast gives null, which matches neither field, and the
// event goes straight to the base class.
bool TfrmListaProcedimentos::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == edtProcedimento || edit == edtCBO) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            if (edit == edtProcedimento) spbtnProcedimentoClick();
            else spbtnCBOClick();
            // F2 is consumed here so that neither the edit nor the base form acts on it as well.
            return true;
        }
        // The event still goes on afterwards, because the line edit needs it for its own focus
        // handling.
        if (event->type() == QEvent::FocusOut) TFuncaoGeral::AjustaVirgulas(edit);
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmListaProcedimentos::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // The types are read again on each show, so the combo is emptied first to avoid duplicates.
    // This also drops an earlier choice and returns to the entry for all types.
    cboxFinanciamento->clear();
    cboxFinanciamento->addItem(kTodosFinanc);
    TClientDataSet financ;
    financ.SetConnection(&dmConexao->SQLConexao);
    financ.CommandText = QStringLiteral("Select distinct tpfinanc from procednovo where tpfinanc is not null order by tpfinanc");
    financ.Open();
    // The query selects a single column, so the first field is the financing type.
    for (financ.First(); !financ.Eof(); financ.Next()) cboxFinanciamento->addItem(financ.Fields().front()->AsString());
    cboxFinanciamento->setCurrentIndex(0);
}

// Checks the filters and builds the query for the report. Each condition is added together with
// its values, so the order of params follows the question marks: procedure 100, financing "X" and
// ages 10 to 20 give 100, "X", 10, 20. On false the user has already seen a message, and sql and
// params may be half built, so the caller must not use them.
bool TfrmListaProcedimentos::MontaSQL(QString& sql, QVariantList& params)
{
    const QString min = edtIdadeMin->text().trimmed(), max = edtIdadeMax->text().trimmed();
    // The ages are given both or not at all; one alone is refused and the message is tied to the
    // empty field.
    if (!min.isEmpty() && max.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Idade Máxima não especifícada."), edtIdadeMax);
        return false;
    }
    if (min.isEmpty() && !max.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Idade Mínima não especifícada."), edtIdadeMin);
        return false;
    }
    // Equal ages pass, so 10 to 10 is a valid interval, while 20 to 10 is refused. With min
    // filled, the checks above guarantee that max is filled too.
    if (!min.isEmpty() && max.toInt() < min.toInt()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Intervalo de Idade Inválido."), edtIdadeMin);
        return false;
    }
    // The inner joins leave out procedures with no registration instrument or no occupation.
    // Distinct merges rows that differ only in the instrument, but the occupation is selected, so
    // a procedure linked to two of them gives two rows. The coalesce calls matter because one null
    // would make the whole age text null; ages 12 and 60 with "S" read "12 a 60 (S)". The where
    // clause is there so that each later condition can start with "and".
    sql = QStringLiteral(
        "Select distinct pc.cod_cbo, cb.descricao, pn.codigo codproced, pn.nome,"
        " pn.idade_min, pn.idade_max, pn.tpfinanc, pn.valida_idade,"
        " coalesce(cast(pn.idade_min as varchar(6)), '') || ' a ' || coalesce(cast(pn.idade_max as varchar(6)), '') || ' (' || coalesce(pn.valida_idade, '') || ')' idade"
        " from procednovo pn "
        " inner join procedregistro pr on pr.procednovo = pn.codigo"
        " inner join procednovo_cbo pc on pn.codigo = pc.Proced_Cod "
        " inner join cbo            cb on cb.codigo = pc.cod_cbo "
        " Where pn.codigo is not null ");
    params.clear();
    if (!CondicaoListaCodigos(QStringLiteral("pn.codigo"), edtProcedimento->text(), true, sql, params, edtProcedimento)) return false;
    if (cboxFinanciamento->currentIndex() > 0) {
        sql += QStringLiteral(" and pn.tpfinanc = ?");
        params << cboxFinanciamento->currentText();
    }
    // Occupation codes are not limited to digits, unlike the procedure codes above; here only an
    // empty code or bound is refused.
    if (!CondicaoListaCodigos(QStringLiteral("cb.codigo"), edtCBO->text(), false, sql, params, edtCBO)) return false;
    // The procedure's whole age range must lie inside the typed one: for 10 to 20, a procedure for
    // 12 to 18 is kept and one for 5 to 15 is not. A procedure with a null limit drops out, since
    // the comparison is not true.
    if (!min.isEmpty()) {
        sql += QStringLiteral(" and pn.idade_min >= ? and pn.idade_max <= ?");
        params << min.toInt() << max.toInt();
    }
    // With neither of these two chosen no condition is added, and procedures of every instrument
    // are listed.
    if (rbRegConsolidado->isChecked()) sql += QStringLiteral(" and pr.registro = '01'");
    else if (rbRegIndividual->isChecked()) sql += QStringLiteral(" and pr.registro = '02'");
    // The group field has to lead the sort, because a new group starts when its value changes.
    // Occupations are sorted by description for the reader, then by code, so that two with the
    // same description do not mix their rows. The procedure's name or code only orders the lines
    // inside a group.
    sql += rbQuebraFinanc->isChecked() ? QStringLiteral(" order by pn.tpfinanc, ") : QStringLiteral(" order by cb.descricao, pc.cod_cbo, ");
    sql += rbOrdemNome->isChecked() ? QStringLiteral("pn.nome") : QStringLiteral("pn.codigo");
    return true;
}

// Runs the whole print from the current choices. An EAbort ends it silently, and its handler
// stands before the general one so that it is not shown as an error.
void TfrmListaProcedimentos::btnImprimirClick()
{
    try {
        QString sql;
        QVariantList params;
        if (!MontaSQL(sql, params)) return;
        // The layout reads the same radio button that MontaSQL used for the sort, within one
        // click, so grouping and row order agree. The report lives on the stack and is gone when
        // the try block ends, before its parent form.
        TfrmRel_ProcedNovo rel(rbQuebraFinanc->isChecked(), this);
        rel.qrlTituloRel->Text = rbRegConsolidado->isChecked() ? QStringLiteral("Listagem de Procedimentos - BPA Consolidado")
            : rbRegIndividual->isChecked()                     ? QStringLiteral("Listagem de Procedimentos - BPA Individual")
                                                               : QStringLiteral("Listagem de Procedimentos - Todos");
        RelComum::Emite(rel, sql, params, windowTitle(), QStringLiteral("Sem dados a exibir."));
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        // TrataErro may itself end in an EAbort. It is caught here because an exception must not
        // leave a slot and reach the Qt event loop.
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}

// Reached from the button and from F2 in the edit, so the check box test here covers both:
// unticked, neither opens the search.
void TfrmListaProcedimentos::spbtnProcedimentoClick()
{
    if (!chkProcedimento->isChecked()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 80);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição do Procedimento"), QStringLiteral("E"), 600);
    const QString chave = pesquisa.Pesquisa(QStringLiteral("Procedimento"), QStringLiteral("Codigo"), QStringLiteral("Nome"),
                                            QStringLiteral("Select p.Codigo, p.Nome from ProcedNovo p  order by Nome"), false);
    // An empty key means nothing was chosen, and the typed list stays as it is.
    if (!chave.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtProcedimento, chave);
}

// Works like the procedure search, on the occupation list and its own check box.
void TfrmListaProcedimentos::spbtnCBOClick()
{
    if (!chkCBO->isChecked()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Descricao"), QStringLiteral("Descrição do CBO"), QStringLiteral("E"), 320);
    // The search offers only occupations marked 'S' in importado_sia. MontaSQL has no such
    // condition, so another code typed by hand is still accepted as a filter.
    const QString chave = pesquisa.Pesquisa(
        QStringLiteral("CBO"), QStringLiteral("Codigo"), QStringLiteral("Descricao"),
        QStringLiteral("select c.codigo, c.descricao from cbo c where c.importado_sia = 'S' order by c.descricao"), false);
    if (!chave.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtCBO, chave);
}
