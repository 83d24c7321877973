/*
 * Builds the selection window and the printed layout that concrete reports derive from. A derived
 * window adds its filters when it is constructed; on print, btnImprimirClick checks the period and
 * calls the derived Imprime, which passes its layout and SQL to Emite. Optional parts are marked
 * by null pointers: edtDataIni and edtDataFim without a period, m_quebra without break choices. In
 * the layout, grupo plays the same part and decides where the count and the page break go.
 */
#include "URelAgua.h"

#include "Abort.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesquisa_Montagem.h"
#include "URelatorioSelect.h"
#include "UVigilancia.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmRelAguaBase::TfrmRelAguaBase(QWidget* parent, const QString& nome, const QString& titulo, bool periodo,
                                 const QStringList& quebras, const QStringList& ordens, const QString& textoAvanca)
    : TfrmCustomBase(parent)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    grpSelecao = new QGroupBox(QStringLiteral("  Seleção  "), this);
    m_grade = new QGridLayout(grpSelecao);
    if (periodo) {
        edtDataIni = componente<QLineEdit>(grpSelecao, "edtDataIni");
        edtDataFim = componente<QLineEdit>(grpSelecao, "edtDataFim");
        for (QLineEdit* e : {edtDataIni, edtDataFim}) {
            e->setInputMask(QStringLiteral("99/99/9999;_"));
            e->setMaximumWidth(100);
            e->installEventFilter(this);
        }
        m_grade->addWidget(rotulo(QStringLiteral("Data Inicial:"), edtDataIni, grpSelecao), 0, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(edtDataIni);
        h->addWidget(rotulo(QStringLiteral("Data Final:"), edtDataFim, grpSelecao));
        h->addWidget(edtDataFim);
        h->addStretch();
        m_grade->addLayout(h, 0, 1, 1, 2);
        // The period takes grid row 0, so the first filter goes on row 1; without a period
        // m_linhas stays 0 and the filters start at the top.
        m_linhas = 1;
    }
    auto* grpOpcoes = new QGroupBox(QStringLiteral("  Opções:  "), this);
    opcoes = new QVBoxLayout;
    chkAvancaPagina = botao<QCheckBox>(grpOpcoes, "chkAvancaPagina", textoAvanca);
    opcoes->addWidget(chkAvancaPagina);
    auto* lo = new QHBoxLayout(grpOpcoes);
    lo->addLayout(opcoes);
    // Each button's id is its position in itens, which is what Quebra and Ordem return. grupo is a
    // reference to the member pointer, so m_quebra or m_ordem is filled in here.
    const auto radios = [this, grpOpcoes, lo](const char* nome, const QString& legenda, const QStringList& itens, QButtonGroup*& grupo) {
        auto* g = new QGroupBox(legenda, grpOpcoes);
        g->setObjectName(QLatin1String(nome));
        auto* l = new QVBoxLayout(g);
        grupo = new QButtonGroup(this);
        for (int i = 0; i < itens.size(); ++i) {
            auto* r = new QRadioButton(itens.at(i), g);
            r->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(i));
            grupo->addButton(r, i);
            l->addWidget(r);
        }
        // button(0) is null for an empty list, hence the test; checkedId() is then -1.
        if (!itens.isEmpty()) grupo->button(0)->setChecked(true);
        lo->addWidget(g);
        return g;
    };
    if (!quebras.isEmpty()) rgQuebra = radios("rgQuebra", QStringLiteral("  Quebrar por  "), quebras, m_quebra);
    rgOrdem = radios("rgOrdem", QStringLiteral("  Ordenar por  "), ordens, m_ordem);
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(grpSelecao);
    principal->addWidget(grpOpcoes);
    principal->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmRelAguaBase::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// Without a break group the answer is 0, the same as for the first choice, so callers need not
// tell the two cases apart.
int TfrmRelAguaBase::Quebra() const { return m_quebra ? m_quebra->checkedId() : 0; }
int TfrmRelAguaBase::Ordem() const { return m_ordem->checkedId(); }
void TfrmRelAguaBase::SetQuebra(int i)
{
    // button(i) is null for an id outside the list, so such an index leaves the current choice as
    // it was.
    if (m_quebra && m_quebra->button(i)) m_quebra->button(i)->setChecked(true);
}
void TfrmRelAguaBase::SetOrdem(int i)
{
    if (m_ordem->button(i)) m_ordem->button(i)->setChecked(true);
}

void TfrmRelAguaBase::AdicionaFiltro(RelCadastro::TFiltroLista& f, const char* nomeCheck, const QString& legenda,
                                     const char* nomeEdit, const char* nomeBotao)
{
    RelCadastro::CriaFiltro(grpSelecao, m_grade, m_linhas++, f, nomeCheck, legenda, nomeEdit, nomeBotao);
    // The list is announced apart from its check box.
    f.edit->setAccessibleName(Vigilancia::Falado(legenda) + QStringLiteral(" (códigos)"));
    Vigilancia::NomeiaBotoes(legenda, {f.botao});
}

// Call it after AdicionaFiltro, because f.edit must already exist. The search captures f by
// reference, so f has to live as long as the search can run, as a member of the window does.
void TfrmRelAguaBase::FiltroEndereco(RelCadastro::TFiltroLista& f, const QString& formulario, const char* nomeBotao)
{
    const QString botaoNome = QLatin1String(nomeBotao);
    f.pesquisa = [&f, formulario, botaoNome] {
        TPesq_Monta::Pesquisa(formulario, botaoNome, false, f.edit, f.check);
    };
    f.edit->installEventFilter(this);
    m_enderecos << qMakePair(f.edit, formulario);
}

bool TfrmRelAguaBase::eventFilter(QObject* watched, QEvent* event)
{
    // F3 is consumed only in the edits registered by FiltroEndereco; in other widgets it goes on
    // to the base class.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        for (const auto& e : m_enderecos)
            if (e.first == watched) {
                TFuncaoConfig::AbreForm(e.second, 0, 0, 0);
                return true;
            }
    }
    // The last argument tells which date was left: 1 for the initial one, 0 for the final one. The
    // event is not consumed, so the edit still does its own focus handling.
    if (event->type() == QEvent::FocusOut && (watched == edtDataIni || watched == edtDataFim))
        TFuncaoGeral::AjustaPeriodo(edtDataIni, edtDataFim, watched == edtDataIni ? 1 : 0);
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmRelAguaBase::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Testing one date is enough: the constructor creates both or neither.
    if (edtDataIni) TFuncaoGeral::PeriodoMesAtual(edtDataIni, edtDataFim, 10);
}

QString TfrmRelAguaBase::Periodo(const QString& coluna) const
{
    // Both edits are used untested, so only a window built with periodo true may call this.
    return TFuncaoGeral::FiltroPeriodo(coluna, edtDataIni->text(), edtDataFim->text());
}

QString TfrmRelAguaBase::Titulo(const QString& titulo) const
{
    return edtDataIni ? TFuncaoGeral::TituloPeriodo(titulo, edtDataIni, edtDataFim) : titulo;
}

void TfrmRelAguaBase::Emite(TfrmCustomRel& rel, const QString& sql, bool registra)
{
    RelatorioSelect::Emite(rel, sql, {}, windowTitle(), QStringLiteral("Sem dados para emitir."), registra);
}

void TfrmRelAguaBase::btnImprimirClick()
{
    if (edtDataIni && TFuncaoGeral::PeriodoInvalido(edtDataIni, edtDataFim)) return;
    try {
        // An EAbort from the report ends the print silently, while other standard exceptions are
        // reported under the window's title. The inner try also swallows an EAbort raised during
        // that reporting, so it does not escape the slot.
        Imprime();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        try {
            TFuncaoGeral::TrataErro(windowTitle(), QString::fromUtf8(e.what()));
        } catch (const EAbort&) {
        }
    }
}

TfrmRelAgua::TfrmRelAgua(QWidget* parent, const QString& nome, const QString& titulo, const QString& campoQuebra,
                         const QString& legendaQuebra)
    : TfrmCustomRel(parent)
{
    setObjectName(nome);
    qrpPrincipal.Page.Orientation = TPageOrientation::Portrait;
    RelCadastro::Cabecalho(*this, titulo);
    if (!campoQuebra.isEmpty()) {
        grupo = &qrpPrincipal.AddGroup(campoQuebra);
        TReportBand& h = grupo->Header(7);
        h.Font.Bold = true;
        h.AddLabel(0, 1, 40, 5, legendaQuebra);
        h.AddField(40, 1, 150, 5, campoQuebra);
        // With a break group, Total puts the count in the group footer, so the summary is hidden.
        SummaryBand1->Visible = false;
    }
}

// The field starts where the caption ends. Campo(42, 1, 28, 120, ...) puts the caption from 42 to
// 70 and the field from 70 to 190, so wRotulo has to be wide enough for the bold text.
void TfrmRelAgua::Campo(qreal x, qreal y, qreal wRotulo, qreal wCampo, const QString& rotulo, const QString& campo)
{
    DetailBand1->AddLabel(x, y, wRotulo, 4.5, rotulo).bold();
    DetailBand1->AddField(x + wRotulo, y, wCampo, 4.5, campo);
}

void TfrmRelAgua::Total(const QString& legenda)
{
    if (grupo) {
        // Each call adds another count to the footer, whereas the path without a group only
        // adjusts the existing QRExprTotal.
        grupo->Footer(7).AddCount(0, 1, 90, 5).prefix(legenda + QLatin1Char(' ')).bold();
        return;
    }
    TotalNoResumo(legenda);
}

void TfrmRelAgua::TotalNoResumo(const QString& legenda)
{
    QRExprTotal->X = 0;
    QRExprTotal->W = 90;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->prefix(legenda + QLatin1Char(' '));
}

void TfrmRelAgua::AvancaPagina(bool avanca)
{
    // With a group the new page comes at the group header, once per break value; without one it is
    // set on the detail band, so it applies to each record.
    if (grupo)
        grupo->Header().ForceNewPage = avanca;
    else
        DetailBand1->ForceNewPage = avanca;
}
