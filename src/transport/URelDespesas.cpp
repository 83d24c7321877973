/*
 * Asks for a period, four optional code lists and a sort order, then prints the expense lines that
 * match. The constructor makes the four filters with one shared lambda, and the event filter
 * treats their edits alike: F2 opens the search belonging to the edit, leaving it adjusts the
 * commas. Each search adds the chosen code to its own list. On printing, the lists and the period
 * are checked before MontaSQL turns the widgets into a statement and its bound values. The sort
 * radio button is read twice, for the order of the rows and for the report's grouping, and the two
 * must agree.
 */
#include "URelDespesas.h"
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
#include "UqrRelDespesas.h"

#include <QButtonGroup>
#include <QCheckBox>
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

REGISTRA_CLASSE(TfrmRelDespesas);

namespace {
// Turns UTF-8 literals into QString so that accented captions come out right; local to this source
// file.
QString S(const char* t) { return QString::fromUtf8(t); }
}

TfrmRelDespesas::TfrmRelDespesas(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmRelDespesas"));
    setWindowTitle(S("Relatório de Despesas"));
    MaskEdit1 = componente<QLineEdit>(this, "MaskEdit1");
    MaskEdit2 = componente<QLineEdit>(this, "MaskEdit2");
    for (QLineEdit* e : {MaskEdit1, MaskEdit2}) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setMaximumWidth(100);
    }
    // Builds one filter row: check box, code list and search button. The pointers are taken by
    // reference because the lambda assigns the form's own members. The check box has to exist
    // before ListaDeCodigos receives it together with the edit.
    const auto filtro = [this](QCheckBox*& chk, QLineEdit*& edt, QToolButton*& pesq, const char* nChk, const char* nEdt,
                               const char* nPesq, const char* titulo) {
        chk = botao<QCheckBox>(this, nChk, S(titulo));
        edt = componente<QLineEdit>(this, nEdt);
        RelTransporte::ListaDeCodigos(edt, chk, S(titulo));
        edt->installEventFilter(this);
        pesq = botao<QToolButton>(this, nPesq, QStringLiteral("..."));
        pesq->setFocusPolicy(Qt::NoFocus);
        // The accessible name is the only text that tells the four "..." buttons apart; for
        // "Lançamento" it becomes "Pesquisar lançamento".
        pesq->setAccessibleName(S("Pesquisar ") + S(titulo).toLower());
    };
    filtro(chk_Reserva, edt_Reserva, spbtnPesqReserva, "chk_Reserva", "edt_Reserva", "spbtnPesqReserva", "Reserva");
    filtro(chk_Lancto, edt_Lancto, spbtnPesqLancto, "chk_Lancto", "edt_Lancto", "spbtnPesqLancto", "Lançamento");
    filtro(chk_Veiculo, edt_Veiculo, spbtnPesqVeiculo, "chk_Veiculo", "edt_Veiculo", "spbtnPesqVeiculo", "Veiculo");
    filtro(chk_Fornec, edt_Fornec, spbtnPesqFornec, "chk_Fornec", "edt_Fornec", "spbtnPesqFornec", "Fornecedor");
    RadioGroup1 = new QGroupBox(QStringLiteral("Ordenar por"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    rbVeiculo = botao<QRadioButton>(RadioGroup1, "rbVeiculo", QStringLiteral("Veiculo"));
    rbFornecedor = botao<QRadioButton>(RadioGroup1, "rbFornecedor", QStringLiteral("Fornecedor"));
    // One option is ticked from the start, so the report sorts by vehicle plate unless the user
    // changes it.
    rbVeiculo->setChecked(true);
    auto* lr = new QHBoxLayout(RadioGroup1);
    auto* exclusivo = new QButtonGroup(RadioGroup1);
    for (QRadioButton* b : {rbVeiculo, rbFornecedor}) {
        lr->addWidget(b);
        exclusivo->addButton(b);
    }
    Button1 = botao<QPushButton>(this, "Button1", QStringLiteral("Imprimir"));
    Button2 = botao<QPushButton>(this, "Button2", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Data Inicial:"), MaskEdit1, this), 0, 0);
    g->addWidget(MaskEdit1, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data Final:"), MaskEdit2, this), 0, 2);
    g->addWidget(MaskEdit2, 0, 3);
    int linha = 1;
    // The tuples copy the pointer values, so this loop must come after the filtro calls that set
    // them. Row 0 holds the dates; the filters take rows 1 to 4, with the edit spanning columns 1
    // and 2 and the button in column 3.
    for (auto [c, e, p] : {std::tuple{chk_Reserva, edt_Reserva, spbtnPesqReserva}, std::tuple{chk_Lancto, edt_Lancto, spbtnPesqLancto},
                           std::tuple{chk_Veiculo, edt_Veiculo, spbtnPesqVeiculo}, std::tuple{chk_Fornec, edt_Fornec, spbtnPesqFornec}}) {
        g->addWidget(c, linha, 0);
        g->addWidget(e, linha, 1, 1, 2);
        g->addWidget(p, linha, 3);
        ++linha;
    }
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(RadioGroup1);
    principal->addStretch();
    principal->addLayout(linhaDeBotoes({Button1, Button2}));
    connect(spbtnPesqReserva, &QToolButton::clicked, this, &TfrmRelDespesas::spbtnPesqReservaClick);
    connect(spbtnPesqLancto, &QToolButton::clicked, this, &TfrmRelDespesas::spbtnPesqLanctoClick);
    connect(spbtnPesqVeiculo, &QToolButton::clicked, this, &TfrmRelDespesas::spbtnPesqVeiculoClick);
    connect(spbtnPesqFornec, &QToolButton::clicked, this, &TfrmRelDespesas::spbtnPesqFornecClick);
    connect(Button1, &QPushButton::clicked, this, &TfrmRelDespesas::Button1Click);
    connect(Button2, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmRelDespesas::FormShow(QObject* Sender)
{
    // The base class runs first, so the default period set next is not overwritten by anything it
    // does.
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(MaskEdit1, MaskEdit2, 10);
}

bool TfrmRelDespesas::eventFilter(QObject* watched, QEvent* event)
{
    // Pairs each list with its search button, so that a new filter needs only one more entry here
    // to get both behaviours.
    const std::pair<QLineEdit*, QToolButton*> listas[] = {
        {edt_Reserva, spbtnPesqReserva}, {edt_Lancto, spbtnPesqLancto}, {edt_Veiculo, spbtnPesqVeiculo}, {edt_Fornec, spbtnPesqFornec}};
    for (const auto& [edit, pesquisa] : listas) {
        if (watched != edit) continue;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            // Clicking the button reuses its connected handler, including the test of the check
            // box; true stops the key from reaching the edit.
            pesquisa->click();
            return true;
        }
        // The event is left unconsumed: no other entry can match, the loop ends, and the base
        // class gets its turn.
        if (event->type() == QEvent::FocusOut && SaidaReal(event)) TFuncaoGeral::AjustaVirgulas(edit);
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Fills params in step with the question marks in the text: first the two dates, then the values
// of the lists. Conditions and values must therefore be added in the same order. It reads the
// widgets as they stand, so the caller validates them first.
QString TfrmRelDespesas::MontaSQL(QVariantList& params)
{
    params.clear();
    // Gives one row per expense line, so an entry without lines does not appear. The supplier is a
    // left join, which keeps entries that have none. SUBTOTAL takes the discount once from the
    // whole line, not from each unit: 3 at 10.00 with 5.00 off gives 25.00. A null discount counts
    // as zero, while a null price or quantity makes the subtotal null.
    QString sql = QStringLiteral(
        "select d.COD, d.DATA, v.PLACA, v.DESCRICAO, d.FORNECEDORES, f.NOME_FORNECEDORES, d.DOCUMENTO, d.RESERVA, i.TRITENS, "
        "t.DESCRICAO as DESCRICAOITEM, i.QTD, i.VALOR, i.DESCONTO, "
        "cast(i.VALOR * i.QTD - coalesce(i.DESCONTO, 0) as double precision) as SUBTOTAL "
        "from TRDESPESAS2 i join TRDESPESAS d on d.COD = i.TRDESPESAS join VEICULOS v on v.COD = d.VEICULOS "
        "join TRITENS t on t.COD = i.TRITENS left join FORNECEDORES f on f.CODI_FORNECEDORES = d.FORNECEDORES "
        "where d.DATA between ? and ?");
    // Start before end: "between" includes both limits, but matches nothing if they are swapped.
    params << RelComum::Data(MaskEdit1) << RelComum::Data(MaskEdit2);
    sql += RelComum::Lista(chk_Reserva, QStringLiteral("d.RESERVA"), edt_Reserva, params);
    sql += RelComum::Lista(chk_Lancto, QStringLiteral("d.COD"), edt_Lancto, params);
    sql += RelComum::Lista(chk_Veiculo, QStringLiteral("v.COD"), edt_Veiculo, params);
    // Tests the joined supplier's code, which is null for an entry without a supplier; such
    // entries drop out once a list of codes is applied.
    sql += RelComum::Lista(chk_Fornec, QStringLiteral("f.CODI_FORNECEDORES"), edt_Fornec, params);
    // The grouping column leads the sort so that each group's rows arrive together. For suppliers
    // the code follows the name, which keeps two suppliers of the same name apart. After that, the
    // entry code holds the lines of one entry together.
    sql += rbFornecedor->isChecked() ? QStringLiteral(" order by f.NOME_FORNECEDORES, d.FORNECEDORES, d.COD, i.TRITENS")
                                     : QStringLiteral(" order by v.PLACA, d.COD, i.TRITENS");
    return sql;
}

void TfrmRelDespesas::Button1Click()
{
    RelComum::Protegido(this, [this] {
        // Both checks come before the query is built; either one ends the job with nothing
        // printed.
        if (!RelTransporte::ListasConferidas(this)) return;
        if (TFuncaoGeral::PeriodoInvalido(MaskEdit1, MaskEdit2)) return;
        QVariantList params;
        const QString sql = MontaSQL(params);
        TqrRelDespesas rel(this);
        // Uses the same radio button as the "order by" in MontaSQL. If the two differed, the rows
        // of a group would be scattered over the report.
        rel.Agrupa(rbFornecedor->isChecked());
        rel.qrlTituloRel->Text = TFuncaoGeral::TituloPeriodo(S("Relatório de Despesas"), MaskEdit1, MaskEdit2);
        // No calculation callback is needed here, since the query already delivers each line's
        // subtotal.
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}

void TfrmRelDespesas::spbtnPesqReservaClick()
{
    // The search is open only while its filter is ticked; F2 ends here too, because it clicks the
    // same button. The other three searches follow this rule.
    if (!chk_Reserva->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 55);
    p.AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("E"), 70);
    p.AdicionaColuna(QStringLiteral("placa"), S("Placa Veículo"), QStringLiteral("E"), 80);
    p.AdicionaColuna(QStringLiteral("Descricao"), QStringLiteral("Nome do Veiculo"), QStringLiteral("E"), 170);
    // The join with TRDESPESAS leaves out trips that have no expense entry, as choosing one could
    // not bring any line into the report. The code returned is r.COD, the value that d.RESERVA is
    // compared with.
    const QString c = p.Pesquisa(S("Reserva de Veículo"), QStringLiteral("Cod"), QStringLiteral("Data"),
                                 QStringLiteral("select r.COD as Cod, r.RESERVA as Data, v.PLACA as placa, v.DESCRICAO as Descricao "
                                                "from RESERVA r join VEICULOS v on v.COD = r.VEICULO "
                                                "join TRDESPESAS d on d.RESERVA = r.COD order by r.RESERVA"),
                                 false);
    // Nothing is added to the list when the search comes back empty.
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_Reserva, c);
}

void TfrmRelDespesas::spbtnPesqLanctoClick()
{
    if (!chk_Lancto->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("E"), 70);
    p.AdicionaColuna(QStringLiteral("placa"), S("Placa Veículo"), QStringLiteral("E"), 80);
    p.AdicionaColuna(QStringLiteral("Descricao"), QStringLiteral("Nome do Veiculo"), QStringLiteral("E"), 170);
    // Newest entries come first. The column aliases repeat the names given to AdicionaColuna
    // above, so rename both together.
    const QString c = p.Pesquisa(S("Lançamento"), QStringLiteral("Cod"), QStringLiteral("Descricao"),
                                 QStringLiteral("select d.COD as Cod, d.DATA as Data, v.PLACA as placa, v.DESCRICAO as Descricao "
                                                "from TRDESPESAS d join VEICULOS v on v.COD = d.VEICULOS order by d.DATA desc"),
                                 false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_Lancto, c);
}

void TfrmRelDespesas::spbtnPesqVeiculoClick()
{
    if (!chk_Veiculo->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 50);
    p.AdicionaColuna(QStringLiteral("Placa"), QStringLiteral("Placa"), QStringLiteral("E"), 70);
    p.AdicionaColuna(QStringLiteral("Descricao"), S("Descricao do Veículo"), QStringLiteral("E"), 200);
    p.AdicionaColuna(QStringLiteral("Passageiro"), QStringLiteral("Capacid."), QStringLiteral("C"), 50);
    // Lists all vehicles, with or without expenses, so a code picked here may still give an empty
    // report.
    const QString c = p.Pesquisa(S("Veículos"), QStringLiteral("Cod"), QStringLiteral("Descricao"),
                                 QStringLiteral("select COD as Cod, PLACA as Placa, DESCRICAO as Descricao, PASSAGEIRO as Passageiro "
                                                "from VEICULOS order by DESCRICAO"),
                                 false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_Veiculo, c);
}

void TfrmRelDespesas::spbtnPesqFornecClick()
{
    if (!chk_Fornec->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(QStringLiteral("Cod"), S("Código"), QStringLiteral("C"), 60);
    p.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Fornecedor"), QStringLiteral("E"), 300);
    // Returns CODI_FORNECEDORES, the same column that MontaSQL filters on.
    const QString c = p.Pesquisa(QStringLiteral("Fornecedor"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                 QStringLiteral("select CODI_FORNECEDORES as Cod, NOME_FORNECEDORES as Nome from FORNECEDORES "
                                                "order by NOME_FORNECEDORES"),
                                 false);
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edt_Fornec, c);
}
