/*
 * Compares the monthly exam quotas of each place with what its bookings used, shows the difference
 * in a grid and prints it. Changing the month, the unit or pressing the button all end in
 * Consulta, which rebuilds Saldos and SqlCotas and then calls mostraSaldos. Printing does not
 * query again: it uses the rows and the statement left by the last consult. The columns of Saldos
 * follow one fixed order shared by the enum, CamposSaldo and the rows Consulta appends.
 */
#include "USaldos.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "ReportModel.h"
#include "ReportPreview.h"
#include "ReportSource.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "URel_SaldosExames.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmSaldos);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
// Positions within a row of Saldos. They must keep the order of CamposSaldo and of the row built
// at the end of Consulta, or the grid and the report would show different values under the same
// title.
enum { cCodigo, cNome, cValTotal, cValUsado, cValSaldo, cQtdTotal, cQtdUsado, cQtdSaldo };
// Expects MM/YYYY: "05/2024" has 7 characters, month 5 and year 2024. The input mask drops blanks
// from the text, so a partly filled month comes out shorter and fails the size test; "13/2024"
// fails on the month.
bool competenciaValida(const QString& c)
{
    const int mes = c.left(2).toInt();
    return c.size() == 7 && mes >= 1 && mes <= 12 && c.mid(3, 4).toInt() > 0;
}
} // namespace

// Column names handed to the report source; the fields of TfrmRel_SaldosExames are looked up by
// these names.
const QStringList TfrmSaldos::CamposSaldo = {QStringLiteral("CODIGO"),    QStringLiteral("NOME"),      QStringLiteral("VAL_TOTAL"),
                                             QStringLiteral("VAL_USADO"), QStringLiteral("VAL_SALDO"), QStringLiteral("QTD_TOTAL"),
                                             QStringLiteral("QTD_USADO"), QStringLiteral("QTD_SALDO")};

TfrmSaldos::TfrmSaldos(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmSaldos"));
    setWindowTitle(QStringLiteral("Consulta Saldos"));
    mskCompetencia = componente<QLineEdit>(this, "mskCompetencia");
    mskCompetencia->setInputMask(QStringLiteral("99/9999;_"));
    spbtnMesAnterior = botao<QToolButton>(this, "spbtnMesAnterior", QStringLiteral("<"));
    spbtnMesAnterior->setToolTip(S("Mês anterior"));
    spbtnMesSeguinte = botao<QToolButton>(this, "spbtnMesSeguinte", QStringLiteral(">"));
    spbtnMesSeguinte->setToolTip(S("Próximo mês"));
    cbUnidade = componente<QComboBox>(this, "cbUnidade");
    btnConsultar = botao<QPushButton>(this, "btnConsultar", QStringLiteral("Consultar"));
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    dbgSaldos = new QTableWidget(0, 7, this);
    dbgSaldos->setAccessibleName(QStringLiteral("Saldos"));
    dbgSaldos->setObjectName(QStringLiteral("dbgSaldos"));
    dbgSaldos->setHorizontalHeaderLabels({S("Descrição do Local "), QStringLiteral("Reservado"), QStringLiteral("Quant"),
                                          QStringLiteral("Val.Usado"), QStringLiteral("Usada"), QStringLiteral("Val.Saldo"),
                                          QStringLiteral("Saldo")});
    dbgSaldos->verticalHeader()->hide();
    dbgSaldos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgSaldos->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgSaldos->setColumnWidth(0, 220);

    auto* g = new QGridLayout;
    g->addWidget(rotulo(S("Competência:"), mskCompetencia, this), 0, 0);
    auto* l1 = new QHBoxLayout;
    l1->addWidget(spbtnMesAnterior);
    l1->addWidget(mskCompetencia);
    l1->addWidget(spbtnMesSeguinte);
    l1->addStretch();
    g->addLayout(l1, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Nome Unidade.:"), cbUnidade, this), 1, 0);
    g->addWidget(cbUnidade, 1, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(dbgSaldos, 1);
    l->addLayout(linhaDeBotoes({btnConsultar, btnImprimir, btnFechar}));

    connect(mskCompetencia, &QLineEdit::editingFinished, this, &TfrmSaldos::mskCompetenciaExit);
    connect(spbtnMesAnterior, &QToolButton::clicked, this, &TfrmSaldos::spbtnMesAnteriorClick);
    connect(spbtnMesSeguinte, &QToolButton::clicked, this, &TfrmSaldos::spbtnMesSeguinteClick);
    // currentIndexChanged also comes from clear, addItem and setCurrentIndex, so filling the list
    // would start consults before it is complete.
    connect(cbUnidade, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_preenchendo) cbUnidadeChange();
    });
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmSaldos::Consulta);
    connect(btnImprimir, &QPushButton::clicked, this, &TfrmSaldos::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// The edits left while the window is destroyed run no handler.
TfrmSaldos::~TfrmSaldos()
{
    // Done while the object is still whole: an edit that loses focus during the destruction would
    // otherwise call mskCompetenciaExit, and with it a query.
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->disconnect(this);
}

// Sets the current month, fills the units and selects the session's own. CodigosUnidade grows in
// step with the combo box, so one index serves both. With the signals silenced, the consult runs
// just once, at the end, and not at all when the session's unit is not found; the combo box then
// stays without a selection.
void TfrmSaldos::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::CompetenciaAtual(mskCompetencia, 10);
    m_preenchendo = true;
    cbUnidade->clear();
    CodigosUnidade.clear();
    for (const QVariantList& r : dmConexao->SQLConexao.select(QStringLiteral("select COD, NFAN from UPS order by NFAN"))) {
        CodigosUnidade << r.value(0).toString();
        cbUnidade->addItem(r.value(1).toString());
    }
    const QString nome = dmConexao->SQLConexao
                             .selectValue(QStringLiteral("select NFAN from UPS where COD = ?"), {dmConexao->CodigoUnidade.toLongLong()})
                             .toString();
    const int i = nome.isEmpty() ? -1 : cbUnidade->findText(nome);
    cbUnidade->setCurrentIndex(i);
    m_preenchendo = false;
    if (i >= 0) Consulta();
}

void TfrmSaldos::mskCompetenciaExit() { Consulta(); }

void TfrmSaldos::spbtnMesAnteriorClick()
{
    // The text is changed by code, which does not emit editingFinished, so the consult is started
    // by the next call.
    TFuncaoGeral::MudaCompetencia(mskCompetencia, false);
    mskCompetenciaExit();
}

void TfrmSaldos::spbtnMesSeguinteClick()
{
    TFuncaoGeral::MudaCompetencia(mskCompetencia, true);
    mskCompetenciaExit();
}

void TfrmSaldos::cbUnidadeChange() { Consulta(); }

// The quota rows of the month (of the chosen unit, or of every unit when the
// quotas are centralised), each with what the bookings of its place used:
// the count of each priced type times its price at the place.
void TfrmSaldos::Consulta()
{
    const QString comp = mskCompetencia->text();
    if (!competenciaValida(comp)) {
        TFuncaoGeral::Mensagem(S("Competência inválida"), mskCompetencia);
        return;
    }
    // Without a selected unit nothing is touched: the grid and Saldos keep the previous consult.
    const int i = cbUnidade->currentIndex();
    if (i < 0 || i >= CodigosUnidade.size()) return;
    const bool centralizado = TFuncaoConfig::LeConfigAux(QStringLiteral("Exame_Centraliz"), QStringLiteral("F")) == QLatin1String("S");
    const QString ups = CodigosUnidade[i];
    // The quotas hold the month as a number, year first: "05/2024" becomes 202405. The bookings
    // are compared with the text as typed, "05/2024", hence the two forms in this method.
    const int compInt = (comp.mid(3, 4) + comp.left(2)).toInt();
    // The values go into the text instead of parameters because btnImprimirClick passes the same
    // statement to GravaComandoSQL. Month and unit are both converted to numbers before they are
    // joined in.
    SqlCotas = QStringLiteral("select l.CODIGO, l.NOME, v.VALOR, v.QTDE from VALOREX1 v join LOCAL_EXAME l on l.CODIGO = v.LOCAL "
                              "where v.COMP = ")
               + QString::number(compInt);
    if (!centralizado) SqlCotas += QStringLiteral(" and v.UPS = ") + QString::number(ups.toLongLong());
    DbConnection& con = dmConexao->SQLConexao;
    Saldos.clear();
    for (const QVariantList& q : con.select(SqlCotas)) {
        // Only bookings whose type has a price at the place are counted, as the join needs a
        // TIPOXLOCAL row. The placeholders are filled in the order month, place, unit, so the unit
        // condition must stay last.
        QString usados = QStringLiteral("select count(*), x.VALOR from AGENDA_EXAME a "
                                        "join TIPOXLOCAL x on x.LOCAL = a.LOCAL and x.TIPO = a.TIPO "
                                        "where a.COMP = ? and a.LOCAL = ?");
        QVariantList p{comp, q.value(0)};
        if (!centralizado) {
            usados += QStringLiteral(" and a.UNIDADE = ?");
            p << ups.toLongLong();
        }
        // One row comes back per type and price, giving the count and the price to multiply. With
        // 3 exams at 10.00 and 2 at 25.50, qtd ends at 5 and val at 81.00.
        usados += QStringLiteral(" group by a.TIPO, x.VALOR");
        qint64 qtd = 0;
        double val = 0;
        try {
            for (const QVariantList& u : con.select(usados, p)) {
                qtd += u.value(0).toLongLong();
                val += u.value(0).toLongLong() * u.value(1).toDouble();
            }
        } catch (const DbError&) {
            // a count that fails counts as no booking
        }
        const double total = q.value(2).toDouble();
        const qint64 qtdTotal = q.value(3).toLongLong();
        // What is left is quota minus use: 500.00 and 10 exams less 81.00 and 5 leave 419.00 and
        // 5. The difference is not cut at zero, so use beyond the quota shows as a negative
        // balance.
        Saldos.push_back({q.value(0), q.value(1), total, val, total - val, qtdTotal, qtd, qtdTotal - qtd});
    }
    mostraSaldos();
}

void TfrmSaldos::mostraSaldos()
{
    // The grid pairs money with its count, unlike Saldos, which holds the three amounts first;
    // campos translates. Column 2, for example, shows cQtdTotal. CODIGO is left out of the grid.
    // Setting an item deletes the one it replaces, so repeated consults do not pile up.
    dbgSaldos->setRowCount(Saldos.size());
    // grid column -> balance field
    const int campos[] = {cNome, cValTotal, cQtdTotal, cValUsado, cQtdUsado, cValSaldo, cQtdSaldo};
    const QColor verde(0xC0, 0xDC, 0xC0);
    for (int r = 0; r < Saldos.size(); ++r)
        for (int c = 0; c < 7; ++c) {
            const QVariant v = Saldos[r].value(campos[c]);
            const bool dinheiro = campos[c] == cValTotal || campos[c] == cValUsado || campos[c] == cValSaldo;
            auto* it = new QTableWidgetItem(dinheiro ? TReportFormat::number(v.toDouble(), 2, true) : v.toString());
            if (dinheiro) {
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                it->setBackground(verde);
            } else if (c > 0) {
                it->setTextAlignment(Qt::AlignCenter);
            }
            dbgSaldos->setItem(r, c, it);
        }
}

// Refuses an invalid month or an empty consult before building the report. The rows printed are
// those on the grid, while the title and the unit are taken from the controls at this moment.
void TfrmSaldos::btnImprimirClick()
{
    if (!competenciaValida(mskCompetencia->text())) {
        TFuncaoGeral::Mensagem(S("Competência inválida"), mskCompetencia);
        return;
    }
    if (Saldos.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum saldo a ser impresso"), mskCompetencia);
        return;
    }
    TfrmRel_SaldosExames rel;
    rel.qrlTituloRel->Text = S("Relatório de Saldos de Exames - ") + TFuncaoGeral::CompetenciaExtenso(mskCompetencia->text());
    rel.qrlUnidade->Text = QStringLiteral("UPS.: ") + cbUnidade->currentText();
    TFuncaoConfig::GravaComandoSQL(SqlCotas, windowTitle());
    rel.qrpPrincipalBeforePrint();
    // The source and the report live on the stack until Preview returns. The title and unit texts
    // must be set before Render, which produces the document.
    TListReportSource fonte(CamposSaldo, Saldos);
    TReportOutput::Preview(rel.qrpPrincipal.Render(fonte), this);
}
