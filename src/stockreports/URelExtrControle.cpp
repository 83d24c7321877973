/*
 * Prints the financial control statement with a running balance. Imprime checks the period,
 * creates the layout for its first day and passes it with the query to Emite. Inicia loads the
 * balance brought forward into m_saldo and m_antes; after that the detail band's PrintIf advances
 * both row by row, and the column header and the balance column read them.
 */
#include "URelExtrControle.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UFuncaoGeral.h"

#include <QLineEdit>
#include <QPushButton>

REGISTRA_CLASSE(TfrmRelExtrControle);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
}

TqrRelExtrControle::TqrRelExtrControle(const QDate& inicio) : m_inicio(inicio)
{
    TReport& r = QuickRep1;
    r.Caption = S("EXTRATO CONTROLE FINANCEIRO");
    const TReportFormat mascara = TReportFormat::Mask(S("###,##0.00"));
    TReportBand& ch = r.ColumnHeader(12);
    ch.Font.Bold = true;
    ch.AddLabel(0, 0.5, 20, 5, S("Data"));
    ch.AddLabel(22, 0.5, 18, 5, S("Lancto")).right();
    ch.AddLabel(42, 0.5, 78, 5, S("Histórico"));
    ch.AddLabel(122, 0.5, 22, 5, S("Crédito")).right();
    ch.AddLabel(146, 0.5, 22, 5, S("Débito")).right();
    ch.AddLabel(170, 0.5, Largura - 170, 5, S("Saldo")).right();
    ch.AddHLine(5.8);
    ch.AddLabel(42, 6.5, 78, 5, S("Saldo Anterior"));
    // Reads m_antes while printing: on the first page the opening balance set by Inicia, later the
    // balance before the current posting.
    ch.AddCalc(170, 6.5, Largura - 170, 5, [this](const TReportRow&) { return m_antes; }).format(mascara).right();

    TReportBand& d = r.Detail(4.5);
    // PrintIf serves as the step that moves the balance, and it lets every row print. It has to
    // run once per row and before the balance column is computed. From 100, a credit of 50 sets
    // m_antes to 100 and m_saldo to 150; a debit of 30 then sets them to 150 and 120.
    d.PrintIf = [this](const TReportRow& row) {
        m_antes = m_saldo;
        m_saldo += Credito(row) ? row.num(S("VALOR")) : -row.num(S("VALOR"));
        return true;
    };
    d.AddField(0, 0, 20, 4, S("DATA")).format(TReportFormat::Date());
    d.AddField(22, 0, 18, 4, S("COD")).right();
    d.AddField(42, 0, 78, 4, S("DESCRICAO"));
    d.AddField(122, 0, 22, 4, S("VALOR")).format(mascara).right().printIf([](const TReportRow& row) { return Credito(row); });
    d.AddField(146, 0, 22, 4, S("VALOR")).format(mascara).right().printIf([](const TReportRow& row) { return !Credito(row); });
    d.AddCalc(170, 0, Largura - 170, 4, [this](const TReportRow&) { return m_saldo; }).format(mascara).right();

    // The totals of the whole period.
    TReportBand& s = r.Summary(7);
    s.Font.Bold = true;
    s.AddHLine(0.5);
    s.AddLabel(42, 1.5, 78, 5, S("Totais:"));
    s.AddSum(122, 1.5, 22, 5, [](const TReportRow& row) { return Credito(row) ? row.num(S("VALOR")) : 0.0; })
        .format(mascara).right();
    s.AddSum(146, 1.5, 22, 5, [](const TReportRow& row) { return Credito(row) ? 0.0 : row.num(S("VALOR")); })
        .format(mascara).right();
}

// Trimmed so that a padded value still equals "C".
bool TqrRelExtrControle::Credito(const TReportRow& r) { return r.str(S("TIPOL")).trimmed() == QLatin1String("C"); }

void TqrRelExtrControle::Inicia()
{
    // Setting both balances here also clears what an earlier run left in them. Without a
    // transaction the statement starts from zero.
    m_saldo = Transacao ? TfrmRelExtrControle::SaldoAnterior(*Transacao, m_inicio) : 0.0;
    m_antes = m_saldo;
}

TfrmRelExtrControle::TfrmRelExtrControle(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("FrmRelExtrControle"));
    setWindowTitle(S("Extrato Controle Financeiro"));
    CriaPeriodo(S("Data incial:"), S("Data final:"));
    mk_data_inicial->setObjectName(S("MaskEdit1"));
    mk_data_final->setObjectName(S("MaskEdit2"));
    btnImprimir->setObjectName(S("btnImprime"));
    btnImprimir->setText(S("Imprimir"));
}

double TfrmRelExtrControle::SaldoAnterior(DbTransaction& tr, const QDate& dia)
{
    // The first day itself is excluded because its postings are among the printed rows. With no
    // earlier posting the sum is null, which coalesce turns into 0.
    return tr.selectValue(S("select coalesce(sum(iif(tipol = 'C', valor, -valor)), 0) from lctoscontrfin where data < ?"), {dia})
              .toDouble();
}

void TfrmRelExtrControle::Imprime()
{
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    const QDate ini = QDate::fromString(TextoData(mk_data_inicial), S("dd/MM/yyyy"));
    ExecutaComTrataErro([&] {
        TqrRelExtrControle rel(ini);
        rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(S("EXTRATO CONTROLE FINANCEIRO"), mk_data_inicial, mk_data_final);
        Emite(rel, S("select cod, data, tipol, descricao, valor from lctoscontrfin where ") + PeriodoSQL(S("data"))
                       + S(" order by data, cod"),
              QString());
    });
}
