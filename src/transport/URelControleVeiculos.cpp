/*
 * Lets the user pick a period and, optionally, a list of vehicles, then prints the vehicle control
 * report. The constructor builds the widgets and wires them; the event filter serves the code
 * list, opening the search on F2 and adjusting the commas when focus leaves. Printing checks the
 * list and the period first, then builds a query for the vehicles alone. The period does not enter
 * that query: it goes into the title and into the callback that calculates over the fetched
 * vehicles.
 */
#include "URelControleVeiculos.h"
#include "URelTransporte.h"

#include "ClassRegistry.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "UFuncaoGeralSQL.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "URelComum.h"
#include "URel_ControleVeiculo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmRelControleVeiculos);

namespace {
// Decodes the literal as UTF-8, which accented captions need. The unnamed namespace keeps the
// helper local, so another source file can define the same function without a clash at link time.
QString S(const char* t) { return QString::fromUtf8(t); }
}

TfrmRelControleVeiculos::TfrmRelControleVeiculos(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmRelControleVeiculos"));
    setWindowTitle(QStringLiteral("Controle de Veiculos"));
    MaskEdit1 = componente<QLineEdit>(this, "MaskEdit1");
    MaskEdit2 = componente<QLineEdit>(this, "MaskEdit2");
    for (QLineEdit* e : {MaskEdit1, MaskEdit2}) {
        // The mask forces digits and slashes but does not check the calendar: 99/99/2024 fits it.
        // A field left blank reads as "//", not as an empty string, so an isEmpty() test would not
        // detect it.
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
    }
    chk_Veiculo = botao<QCheckBox>(this, "chk_Veiculo", QStringLiteral("Veiculo"));
    edt_Veiculo = componente<QLineEdit>(this, "edt_Veiculo");
    spbtnPesqVeiculo = botao<QToolButton>(this, "spbtnPesqVeiculo", QStringLiteral("..."));
    // Without focus of its own, the button leaves the cursor in the code list when clicked, so a
    // mouse search does not set off the list's FocusOut handling.
    spbtnPesqVeiculo->setFocusPolicy(Qt::NoFocus);
    spbtnPesqVeiculo->setAccessibleName(QStringLiteral("Pesquisar veículo"));
    RelTransporte::ListaDeCodigos(edt_Veiculo, chk_Veiculo, QStringLiteral("Veiculo"));
    Button1 = botao<QPushButton>(this, "Button1", QStringLiteral("Imprimir"));
    Button2 = botao<QPushButton>(this, "Button2", QStringLiteral("Fechar"));

    auto* selecao = new QGroupBox(S("Seleção"), this);
    auto* g = new QGridLayout(selecao);
    g->addWidget(rotulo(QStringLiteral("Data inicial:"), MaskEdit1, this), 0, 0);
    g->addWidget(MaskEdit1, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data final:"), MaskEdit2, this), 0, 2);
    g->addWidget(MaskEdit2, 0, 3);
    // Created without a parent; principal takes ownership when the layout is added to it below.
    auto* filtros = new QGridLayout;
    filtros->addWidget(chk_Veiculo, 0, 0);
    filtros->addWidget(edt_Veiculo, 0, 1);
    filtros->addWidget(spbtnPesqVeiculo, 0, 2);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addLayout(filtros);
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({Button1, Button2}));
    // Without this call neither F2 nor the comma adjustment would work, as both live in
    // eventFilter.
    edt_Veiculo->installEventFilter(this);
    connect(spbtnPesqVeiculo, &QToolButton::clicked, this, &TfrmRelControleVeiculos::spbtnPesqVeiculoClick);
    connect(Button1, &QPushButton::clicked, this, &TfrmRelControleVeiculos::Button1Click);
    connect(Button2, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// The base form's wiring is not run here.
void TfrmRelControleVeiculos::FormShow(QObject*) { TFuncaoGeral::PeriodoMesAtual(MaskEdit1, MaskEdit2, 10); }

bool TfrmRelControleVeiculos::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edt_Veiculo) {
        // The type test must come first: the cast to QKeyEvent is valid only for key events, and
        // && stops before it for the others.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            // Goes through the button's click, so F2 and the mouse share one path; true then
            // consumes the key.
            spbtnPesqVeiculo->click();
            return true;
        }
        // FocusOut is not consumed: it goes on to the base class and the edit, which still has to
        // process its own loss of focus.
        if (event->type() == QEvent::FocusOut && SaidaReal(event)) edt_VeiculoExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmRelControleVeiculos::edt_VeiculoExit() { TFuncaoGeral::AjustaVirgulas(edt_Veiculo); }

void TfrmRelControleVeiculos::spbtnPesqVeiculoClick()
{
    // With the box unticked the search does nothing, whether it came from the button or from F2.
    if (!chk_Veiculo->isChecked()) return;
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("COD"), S("Código"), QStringLiteral("C"), 50);
    pesquisa.AdicionaColuna(QStringLiteral("PLACA"), QStringLiteral("Placa"), QStringLiteral("E"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("DESCRICAO"), S("Descricao do Veículo"), QStringLiteral("E"), 200);
    pesquisa.AdicionaColuna(QStringLiteral("PASSAGEIRO"), QStringLiteral("Capacid."), QStringLiteral("C"), 50);
    const QString c = pesquisa.Pesquisa(S("Veículos"), QStringLiteral("COD"), QStringLiteral("DESCRICAO"),
                                        QStringLiteral("select COD, PLACA, DESCRICAO, PASSAGEIRO from VEICULOS order by DESCRICAO"),
                                        false);
    // An empty result leaves the list as it was.
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_Veiculo, c);
}

// Every vehicle of both kinds, or those of the list; the dates and the
// listed codes go bound.
void TfrmRelControleVeiculos::Button1Click()
{
    // The whole job sits in one lambda, so each early return below leaves only the lambda, and the
    // report object is destroyed when it ends.
    RelComum::Protegido(this, [this] {
        if (!RelTransporte::ListasConferidas(this)) return;
        if (TFuncaoGeral::PeriodoInvalido(MaskEdit1, MaskEdit2)) return;
        QString lista = edt_Veiculo->text();
        // Drops at most one comma from each end: ",3,7," becomes "3,7", and a lone "," becomes
        // empty. The result is written back to the edit because RelComum::Lista is given the
        // widget, not this local string.
        if (lista.startsWith(QLatin1Char(','))) lista.remove(0, 1);
        if (lista.endsWith(QLatin1Char(','))) lista.chop(1);
        edt_Veiculo->setText(lista);
        QVariantList params;
        // The condition 0=0 is true for each row; it is there so that the list filter can follow
        // as a further condition and the statement stays valid when no filter is added.
        const QString sql = QStringLiteral("select COD, PLACA, DESCRICAO from VEICULOS where 0=0")
            + RelComum::Lista(chk_Veiculo, QStringLiteral("COD"), edt_Veiculo, params) + QStringLiteral(" order by DESCRICAO");
        TfrmRel_ControleVeiculo rel(this);
        rel.qrlTituloRel->Text = TFuncaoGeral::TituloPeriodo(S("Relatório Controle de Veículos"), MaskEdit1, MaskEdit2);
        const QDate inicial = RelComum::Data(MaskEdit1), final = RelComum::Data(MaskEdit2);
        // The callback holds rel by reference, so it may run only while this lambda is active. The
        // two dates are captured by value.
        RelComum::Emite(rel, sql, params, windowTitle(), QStringLiteral("Sem dados para emitir."),
                        [&rel, inicial, final](TClientDataSet& veiculos) { rel.Calcula(veiculos, inicial, final); });
    });
}
