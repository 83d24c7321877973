/*
 * Asks for a period and optional lists of places and specialities, then prints the average waits
 * as a grouped report. The print button checks the period, has Sql build the statement, and hands
 * it to CentralRel::Imprime with the field names and MediaPorLocal. Three parts depend on each
 * other: the statement's sort keeps the lines of a place together, MediaPorLocal adds MEDIAGERAL
 * to those lines, and the group footer reads that field. DiasPorExtenso puts both the line
 * averages and the place averages into words.
 */
#include "UCentralRelMediaEspera.h"

#include "ClassRegistry.h"
#include "UCentral.h"
#include "UCentralRelComum.h"
#include "UDMConexao.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

REGISTRA_CLASSE(TfrmCentralRlMediaEspera);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
// Cuts decimals instead of rounding, so callers pass values already made whole by floor or
// nearbyint.
QString inteiro(double v) { return QString::number(qint64(v)); }
} // namespace

// ---------------------------------------------------------------- layout

TqrCentralMediaEspera::TqrCentralMediaEspera()
{
    TReport& r = QuickRep1;
    r.Font.Size = 8;
    r.Page.setMargins(10);
    // The 190 mm are the 210 mm of an A4 page less the two 10 mm margins; the last column ends
    // there too (134 + 56).
    qrlTitulo = CentralRel::Cabecalho(r, 190);
    // The place breaks by its code: two places of one name are two groups.
    TReportGroup& g = r.AddGroup(S("LOCAL"));
    TReportBand& gh = g.Header(12);
    GroupHeaderLocal = &gh;
    gh.AddLabel(0, 1, 14, 5, S("Local:")).bold();
    gh.AddField(14, 1, 16, 5, S("LOCAL"));
    gh.AddField(32, 1, 158, 5, S("NLOCAL")).bold();
    gh.AddLabel(0, 7, 20, 4.5, S("Código")).bold();
    gh.AddLabel(22, 7, 110, 4.5, S("Especialidade")).bold();
    gh.AddLabel(134, 7, 56, 4.5, S("Média")).bold();
    TReportBand& d = r.Detail(5);
    d.AddField(0, 0, 20, 4.5, S("TIPO"));
    d.AddField(22, 0, 110, 4.5, S("NTIPO"));
    d.AddCalc(134, 0, 56, 4.5, [](const TReportRow& l) {
        // A line without an average prints blank here, although MediaPorLocal still counts it as 0
        // in the place's mean.
        const QVariant v = l.value(QStringLiteral("DIAS"));
        return QVariant(v.isNull() ? QString() : DiasPorExtenso(v.toDouble()));
    });
    TReportBand& gf = g.Footer(8);
    gf.AddHLine(0.5);
    gf.AddLabel(100, 2, 32, 5, S("Média Geral")).bold();
    // MEDIAGERAL is the same on every line of a place, so it does not matter which of them the
    // footer is given.
    gf.AddCalc(134, 2, 56, 5, [](const TReportRow& l) {
        return QVariant(DiasPorExtenso(l.value(QStringLiteral("MEDIAGERAL")).toDouble()));
    }).bold();
}

// Takes whole years of 365 days, then whole months of 30, and rounds only what is left. The text
// is then built backwards, days first, with months and years put in front: 800 leaves 70 after 2
// years and 10 after 2 months, giving "2 Anos , 2 meses e 10 dias".
QString TqrCentralMediaEspera::DiasPorExtenso(double x)
{
    // 1. Years.
    double anos = 0;
    // A value between 364 and 365 enters here but floors to 0 years and goes on to the months
    // unchanged: 364.5 counts as 12 months.
    if (x > 364) {
        const double q = x / 365;
        anos = std::floor(q);
        x = (q - anos) * 365;
    }
    // 2. Months.
    double meses = 0;
    // The same happens between 29 and 30: 29.6 gives 0 months, and the rounding below makes it "30
    // dias".
    if (x > 29) {
        const double q = x / 30;
        meses = std::floor(q);
        x = (q - meses) * 30;
    }
    // 3. Days, a half going to the even neighbour.
    const double dias = std::nearbyint(x);
    // 4.
    QString texto;
    // Zero or negative days add no text, so the result can be empty.
    if (dias > 1) texto = inteiro(dias) + S(" dias");
    else if (dias == 1) texto = S("1 dia");
    // 5.
    if (meses > 0) {
        // The joining word appears only when days follow: 60 gives "2 meses " with its closing
        // blank, 45 needs the "e ".
        const QString junta = dias > 0 ? S("e ") : QString();
        texto = (meses > 1 ? inteiro(meses) + S(" meses ") : S("1 mês ")) + junta + texto;
    }
    // 6.
    if (anos > 0) {
        QString junta;
        // The comma is for three parts; with two, "e " joins them, as in 370, "1 Ano e 5 dias".
        if (dias > 0 && meses > 0) junta = S(", ");
        else if (dias > 0 || meses > 0) junta = S("e ");
        texto = (anos > 1 ? inteiro(anos) + S(" Anos ") : S("1 Ano ")) + junta + texto;
    }
    return texto;
}

// Works in place on the table fetched for the report. The column name is added once and each line
// gets exactly one value, so names and values stay aligned; with no lines only the name is added.
void TqrCentralMediaEspera::MediaPorLocal(QStringList& campos, QVector<QVariantList>& linhas)
{
    const int local = int(campos.indexOf(S("LOCAL")));
    const int dias = int(campos.indexOf(S("DIAS")));
    campos << S("MEDIAGERAL");
    for (int i = 0; i < linhas.size();) {
        // The place's lines follow each other (the statement orders by its name, then code).
        int fim = i;
        double soma = 0;
        while (fim < linhas.size() && linhas[fim][local] == linhas[i][local]) soma += linhas[fim++][dias].toDouble();
        // Line i always matches itself, so the divisor is at least 1. Lines of 10, 20 and an empty
        // DIAS give 30 / 3 = 10.
        const double media = soma / (fim - i);
        for (; i < fim; ++i) linhas[i] << media;
    }
}

// ---------------------------------------------------------------- window

TfrmCentralRlMediaEspera::TfrmCentralRlMediaEspera(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCentralRlMediaEspera"));
    setWindowTitle(S("Relatório da Média de Espera"));
    auto* gb = new QGroupBox(S("  Seleção  "), this);
    gb->setObjectName(S("gbSelecao"));
    mskDataInicial = CentralRel::Data(gb, "mskDataInicial", nullptr);
    mskDataFinal = CentralRel::Data(gb, "mskDataFinal", nullptr);
    ckLocal = botao<QCheckBox>(gb, "ckLocal", S("Local"));
    ckTipo = botao<QCheckBox>(gb, "ckTipo", S("Especialid."));
    edtLocal = CentralRel::Lista(gb, "edtLocal", ckLocal, this);
    edtTipo = CentralRel::Lista(gb, "edtTipo", ckTipo, this);
    spbtnPesqLocal = botao<QToolButton>(gb, "spbtnPesqLocal", S("..."));
    spbtnPesqTipo = botao<QToolButton>(gb, "spbtnPesqTipo", S("..."));
    auto* g = new QGridLayout(gb);
    CentralRel::LinhasPeriodo(g, gb, mskDataInicial, mskDataFinal);
    CentralRel::LinhasLista(g, 2, {{ckLocal, edtLocal, spbtnPesqLocal}, {ckTipo, edtTipo, spbtnPesqTipo}});
    auto* gbQuebra = new QGroupBox(S("  Quebrar  "), this);
    gbQuebra->setObjectName(S("gbQuebrar"));
    ckQuebraLocal = botao<QCheckBox>(gbQuebra, "ckQuebraLocal", S("por Local"));
    (new QVBoxLayout(gbQuebra))->addWidget(ckQuebraLocal);
    btnImprimir = botao<QPushButton>(this, "btnImprimir", S("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(gb);
    l->addWidget(gbQuebra);
    l->addStretch();
    l->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));
    Central::OrdemTab({mskDataInicial, mskDataFinal, ckLocal, edtLocal, ckTipo, edtTipo, ckQuebraLocal});

    connect(spbtnPesqLocal, &QToolButton::clicked, this, &TfrmCentralRlMediaEspera::spbtnPesqLocalClick);
    connect(spbtnPesqTipo, &QToolButton::clicked, this, &TfrmCentralRlMediaEspera::spbtnPesqTipoClick);
    CentralRel::LigaImpressao(btnImprimir, [this] { btnImprimirClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmCentralRlMediaEspera::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mskDataInicial, mskDataFinal, 10);
}

bool TfrmCentralRlMediaEspera::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        int k = static_cast<QKeyEvent*>(event)->key();
        // Both keys are passed on with the search button, and returning true keeps them from the
        // base class. Without dmConexao the upper-case setting counts as off.
        if (watched == edtLocal && (k == Qt::Key_F2 || k == Qt::Key_F3)) {
            TFuncaoLocal::TeclaPesquisa(S("frmCentralLocal"), spbtnPesqLocal, k, dmConexao && dmConexao->LetraMaiuscula);
            return true;
        }
        if (watched == edtTipo && k == Qt::Key_F2) {
            spbtnPesqTipoClick();
            return true;
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmCentralRlMediaEspera::spbtnPesqLocalClick() { CentralRel::PesquisaLocal(ckLocal, edtLocal); }

void TfrmCentralRlMediaEspera::spbtnPesqTipoClick() { CentralRel::PesquisaTipo(ckTipo, edtTipo); }

QString TfrmCentralRlMediaEspera::Sql(QVariantList& params) const
{
    params.clear();
    // Used once for each half of the union, because each half needs its own period condition and
    // its own values in params. Both halves filter on the referral date, not on the appointment
    // date.
    auto filtros = [&](const QString& local, const QString& tipo) {
        return CentralRel::Periodo(S("A.DATAENC"), mskDataInicial, mskDataFinal, params)
               + TFuncaoGeral::FiltroListaMarcado(ckLocal, local, edtLocal, false)
               + TFuncaoGeral::FiltroListaMarcado(ckTipo, tipo, edtTipo, false);
    };
    // Items: their own place and type; requests: theirs. Dates are whole
    // days apart, and the database's average of them stays whole.
    return S("select L.COD as LOCAL, L.NOME as NLOCAL, T.COD as TIPO, T.NOME as NTIPO, "
             "avg(I.DATAMARC - A.DATAENC) as DIAS from CENTRALAGENDA2 I "
             "join CENTRALAGENDA A on A.COD = I.CENTRALAGENDA_COD "
             "join CENTRALLOCAL L on L.COD = I.LOCAL_COD join CENTRALTIPO T on T.COD = I.TIPO_COD where 1 = 1")
           + filtros(S("L.COD"), S("T.COD"))
           + S(" group by L.COD, L.NOME, T.COD, T.NOME union all "
               "select L.COD, L.NOME, T.COD, T.NOME, avg(A.DATACONSULTA - A.DATAENC) from CENTRALAGENDA A "
               "join CENTRALLOCAL L on L.COD = A.LOCAL join CENTRALTIPO T on T.COD = A.TIPO where 1 = 1")
           + filtros(S("L.COD"), S("T.COD")) + S(" group by L.COD, L.NOME, T.COD, T.NOME order by 2, 1, 4, 3");
}

void TfrmCentralRlMediaEspera::btnImprimirClick()
{
    if (TFuncaoGeral::PeriodoInvalido(mskDataInicial, mskDataFinal)) return;
    // A list holding anything but codes and ranges stops here, before anything runs.
    QVariantList params;
    const QString sql = Sql(params);
    TqrCentralMediaEspera rel;
    rel.QuickRep1.Caption = S("Relatório de Média de Espera por Local");
    rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mskDataInicial, mskDataFinal);
    // Set before printing, as the layout's constructor does not know the window's choice.
    rel.GroupHeaderLocal->ForceNewPage = ckQuebraLocal->isChecked();
    // The names follow the order of the statement's columns. MEDIAGERAL is not among them because
    // MediaPorLocal appends it.
    CentralRel::Imprime(rel.QuickRep1, sql, params,
                        {S("LOCAL"), S("NLOCAL"), S("TIPO"), S("NTIPO"), S("DIAS")}, windowTitle(), this,
                        &TqrCentralMediaEspera::MediaPorLocal);
}
