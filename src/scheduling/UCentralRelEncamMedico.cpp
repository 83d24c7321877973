/*
 * Prints the referrals of a period by requesting doctor, either patient by patient with subtotals
 * per speciality or as one count per doctor and speciality. The button checks the period and picks
 * the method; each method builds a union all of the items in CENTRALAGENDA2 and the requests that
 * carry their own speciality, then fills its layout and hands both to CentralRel::Imprime. Both
 * layouts take the doctor group from the same helper, and groups break when the key changes from
 * one row to the next, so the order by of each query has to keep a doctor's rows together.
 */
#include "UCentralRelEncamMedico.h"

#include "ClassRegistry.h"
#include "UCentral.h"
#include "UCentralRelComum.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCentralRlEncamMedico);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }

// The requesting doctor: the register's name, or the name typed on the request.
const char* const kMedico = "case when A.MEDICOSOL is null then A.NOMESOL else F.NOME end";

// The doctor breaks by its code and name (a typed doctor has no code); the
// speciality by its code: two of one name are two groups.
TReportGroup& grupoMedico(TReport& r)
{
    TReportGroup& g = r.AddGroup(S("MEDICO"));
    // The key comes from the function below instead of a single field. The separator keeps code
    // and name apart: code 1 with "2A" and code 12 with "A" would otherwise both read "12A". A
    // null code becomes an empty text, so typed doctors are told apart by name alone.
    g.KeyField.clear();
    g.Key = [](const TReportRow& l) {
        return QVariant(l.value(QStringLiteral("COD")).toString() + QLatin1Char('\x1f') + l.value(QStringLiteral("MEDICO")).toString());
    };
    return g;
}

void cabecalhoMedico(TReportBand& b)
{
    // Shared by both layouts. The line ends at height 6, which fits the band of 7 in the analytic
    // layout and leaves room for the column titles at 7 in the synthetic one.
    b.AddLabel(0, 1, 15, 5, S("Médico:")).bold();
    b.AddField(15, 1, 18, 5, S("COD"));
    b.AddField(35, 1, 155, 5, S("MEDICO")).bold();
}
} // namespace

TqrCentralEncamMedicoAnal::TqrCentralEncamMedicoAnal()
{
    TReport& r = QuickRep1;
    r.Font.Size = 8;
    qrlTitulo = CentralRel::Cabecalho(r, 190);
    // The doctor group is added before the speciality group, making it the outer one; the query
    // sorts in the same nesting.
    TReportGroup& gm = grupoMedico(r);
    cabecalhoMedico(gm.Header(7));
    TReportGroup& gt = r.AddGroup(S("CODT"));
    TReportBand& ht = gt.Header(11);
    ht.AddLabel(5, 0.5, 24, 5, S("Especialidade:")).bold();
    ht.AddField(29, 0.5, 12, 5, S("CODT"));
    ht.AddField(42, 0.5, 148, 5, S("NOMET"));
    ht.AddLabel(5, 6, 20, 4.5, S("Data")).bold();
    ht.AddLabel(27, 6, 100, 4.5, S("Paciente")).bold();
    ht.AddLabel(129, 6, 61, 4.5, S("Local")).bold();
    TReportBand& d = r.Detail(4.5);
    d.AddField(5, 0, 20, 4, S("DATAENC")).format(TReportFormat::Date());
    d.AddField(27, 0, 100, 4, S("NOME_PACIENTES"));
    d.AddField(129, 0, 61, 4, S("LOCAL"));
    TReportBand& ft = gt.Footer(6);
    // Rows are single referrals here, so all three totals are counts: per speciality, per doctor
    // and for the whole report.
    ft.AddLabel(130, 0.5, 25, 5, S("Subtotal:")).bold();
    ft.AddCount(165, 0.5, 25, 5).right();
    TReportBand& fm = gm.Footer(7);
    fm.AddHLine(0.5);
    fm.AddLabel(130, 1.5, 25, 5, S("Total:")).bold();
    fm.AddCount(165, 1.5, 25, 5).right().bold();
    TReportBand& s = r.Summary(8);
    s.AddLabel(130, 2, 30, 5, S("Total Geral:")).bold();
    s.AddCount(165, 2, 25, 5).right().bold();
}

TqrCentralEncamMedico::TqrCentralEncamMedico()
{
    TReport& r = QuickRep1;
    r.Font.Size = 8;
    qrlTitulo = CentralRel::Cabecalho(r, 190);
    TReportGroup& gm = grupoMedico(r);
    // The column titles sit in the doctor's header and so are repeated for each doctor.
    // Specialities need no group, as each row is already one speciality's count.
    TReportBand& hm = gm.Header(12);
    cabecalhoMedico(hm);
    hm.AddLabel(5, 7, 20, 4.5, S("Código")).bold();
    hm.AddLabel(27, 7, 130, 4.5, S("Especialidade")).bold();
    hm.AddLabel(160, 7, 30, 4.5, S("Quantidade")).bold().right();
    TReportBand& d = r.Detail(4.5);
    d.AddField(5, 0, 20, 4, S("CODT"));
    d.AddField(27, 0, 130, 4, S("NOMET"));
    d.AddField(160, 0, 30, 4, S("QTD")).right();
    TReportBand& s = r.Summary(8);
    s.AddHLine(0.5);
    s.AddLabel(120, 2, 30, 5, S("Total Geral:")).bold();
    // Sums QTD, since a row can stand for many referrals.
    s.AddSum(160, 2, 30, 5, S("QTD")).right().bold();
}

TfrmCentralRlEncamMedico::TfrmCentralRlEncamMedico(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCentralRlEncamMedico"));
    setWindowTitle(S("Encaminham. por Médico Solicitante"));
    auto* gb = new QGroupBox(S("  Seleção  "), this);
    gb->setObjectName(S("gbSelecao"));
    mskDataInicial = CentralRel::Data(gb, "mskDataInicial", nullptr);
    mskDataFinal = CentralRel::Data(gb, "mskDataFinal", nullptr);
    ckTipo = botao<QCheckBox>(gb, "ckTipo", S("Especialid."));
    ckMedico = botao<QCheckBox>(gb, "ckMedico", S("Médico Sol."));
    edtTipo = CentralRel::Lista(gb, "edtTipo", ckTipo, this);
    edtMedico = CentralRel::Lista(gb, "edtMedico", ckMedico, this);
    spbtnPesqTipo = botao<QToolButton>(gb, "spbtnPesqTipo", S("..."));
    spbtnPesqMedico = botao<QToolButton>(gb, "spbtnPesqMedico", S("..."));
    auto* g = new QGridLayout(gb);
    CentralRel::LinhasPeriodo(g, gb, mskDataInicial, mskDataFinal);
    // There is no status line in this window, so the lists start at grid row 2.
    CentralRel::LinhasLista(g, 2, {{ckTipo, edtTipo, spbtnPesqTipo}, {ckMedico, edtMedico, spbtnPesqMedico}});
    auto* gbOpcoes = new QGroupBox(S("  Opções  "), this);
    gbOpcoes->setObjectName(S("rgOpcoes"));
    rbAnalitico = botao<QRadioButton>(gbOpcoes, "rbAnalitico", S("Analítico"));
    rbSintetico = botao<QRadioButton>(gbOpcoes, "rbSintetico", S("Sintético"));
    // One of the two is checked from the start, which lets btnImprimirClick test only this one.
    rbAnalitico->setChecked(true);
    auto* lo = new QVBoxLayout(gbOpcoes);
    lo->addWidget(rbAnalitico);
    lo->addWidget(rbSintetico);
    btnImprimir = botao<QPushButton>(this, "btnImprimir", S("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(gb);
    l->addWidget(gbOpcoes);
    l->addStretch();
    l->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));
    Central::OrdemTab({mskDataInicial, mskDataFinal, ckTipo, edtTipo, ckMedico, edtMedico});

    connect(spbtnPesqTipo, &QToolButton::clicked, this, [this] { CentralRel::PesquisaTipo(ckTipo, edtTipo); });
    connect(spbtnPesqMedico, &QToolButton::clicked, this, &TfrmCentralRlEncamMedico::spbtnPesqMedicoClick);
    CentralRel::LigaImpressao(btnImprimir, [this] { btnImprimirClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmCentralRlEncamMedico::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mskDataInicial, mskDataFinal, 10);
}

bool TfrmCentralRlEncamMedico::eventFilter(QObject* watched, QEvent* event)
{
    // A key used by the search stops here; the rest goes to the base class.
    if (CentralRel::TeclaPesquisa(watched, event, {{edtTipo, spbtnPesqTipo}, {edtMedico, spbtnPesqMedico}})) return true;
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmCentralRlEncamMedico::spbtnPesqMedicoClick() { CentralRel::PesquisaMedico(ckMedico, edtMedico); }

QString TfrmCentralRlEncamMedico::filtros(const QString& tipo, QVariantList& params) const
{
    // Only the speciality column differs between the branches; the doctor is read from the request
    // in both. A doctor typed by name has a null MEDICOSOL, so there is no code for the doctor
    // list to match. No state is filtered: waiting, marked and cancelled referrals all count. Only
    // the period adds to params.
    return S(" where 1 = 1") + CentralRel::Periodo(S("A.DATAENC"), mskDataInicial, mskDataFinal, params)
           + TFuncaoGeral::FiltroListaMarcado(ckTipo, tipo, edtTipo, false)
           + TFuncaoGeral::FiltroListaMarcado(ckMedico, S("A.MEDICOSOL"), edtMedico, false);
}

void TfrmCentralRlEncamMedico::btnImprimirClick()
{
    // Stops before any SQL is built; the print methods are not guarded themselves.
    if (TFuncaoGeral::PeriodoInvalido(mskDataInicial, mskDataFinal)) return;
    if (rbAnalitico->isChecked()) ImprimeAnalitico();
    else ImprimeSintetico();
}

void TfrmCentralRlEncamMedico::ImprimeAnalitico()
{
    QVariantList params;
    // FUNCIONARIOS is a left join because a typed doctor has no MEDICOSOL; an inner join would
    // drop those requests. A code not found there gives a null name, and the row still prints
    // under its code.
    const QString colunas = S("select ") + S(kMedico)
                            + S(" as MEDICO, T.NOME as NOMET, P.NOME_PACIENTES, A.MEDICOSOL as COD, T.COD as CODT, A.DATAENC, "
                                "L.NOME as LOCAL from CENTRALAGENDA A join PACIENTES P on P.CODI_PACIENTES = A.PAC "
                                "left join FUNCIONARIOS F on F.COD = A.MEDICOSOL ");
    // A request with three items gives three rows in the first branch. The sort by position reads
    // MEDICO, COD, NOMET, CODT, NOME_PACIENTES: name before code gives alphabetical pages, while
    // the codes keep doctors or specialities of the same name from mixing and splitting their
    // groups.
    const QString sql = colunas
                        + S("join CENTRALAGENDA2 I on I.CENTRALAGENDA_COD = A.COD join CENTRALTIPO T on T.COD = I.TIPO_COD "
                            "left join CENTRALLOCAL L on L.COD = I.LOCAL_COD")
                        + filtros(S("I.TIPO_COD"), params) + S(" union all ") + colunas
                        + S("join CENTRALTIPO T on T.COD = A.TIPO left join CENTRALLOCAL L on L.COD = A.LOCAL")
                        + filtros(S("A.TIPO"), params) + S(" order by 1, 4, 2, 5, 3");
    TqrCentralEncamMedicoAnal rel;
    rel.QuickRep1.Caption = S("Relatório Analítico de Encaminhamentos por Médico");
    rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mskDataInicial, mskDataFinal);
    CentralRel::Imprime(rel.QuickRep1, sql, params,
                        {S("MEDICO"), S("NOMET"), S("NOME_PACIENTES"), S("COD"), S("CODT"), S("DATAENC"), S("LOCAL")},
                        windowTitle(), this);
}

void TfrmCentralRlEncamMedico::ImprimeSintetico()
{
    QVariantList params;
    const QString colunas = S("select ") + S(kMedico)
                            + S(" as MEDICO, T.NOME as NOMET, A.MEDICOSOL as COD, T.COD as CODT, count(*) as QTD "
                                "from CENTRALAGENDA A left join FUNCIONARIOS F on F.COD = A.MEDICOSOL ");
    // Grouping by position avoids repeating the case expression of the doctor. The positions cover
    // the four columns before QTD, so a column added there must be added here too.
    const QString grupo = S(" group by 1, 2, 3, 4");
    // The same doctor and speciality can come from both branches, for example 4 from items and 1
    // from a request; they print as two neighbouring lines and the grand total adds 5. The
    // parameters of the period are added once per branch.
    const QString sql = colunas
                        + S("join CENTRALAGENDA2 I on I.CENTRALAGENDA_COD = A.COD join CENTRALTIPO T on T.COD = I.TIPO_COD")
                        + filtros(S("I.TIPO_COD"), params) + grupo + S(" union all ") + colunas
                        + S("join CENTRALTIPO T on T.COD = A.TIPO") + filtros(S("A.TIPO"), params) + grupo
                        + S(" order by 1, 3, 2, 4");
    TqrCentralEncamMedico rel;
    // Must precede the next line, which reads the caption to build the title with the period.
    rel.QuickRep1.Caption = S("Relatório Sintético de Encaminhamentos por Médico");
    rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mskDataInicial, mskDataFinal);
    CentralRel::Imprime(rel.QuickRep1, sql, params, {S("MEDICO"), S("NOMET"), S("COD"), S("CODT"), S("QTD")}, windowTitle(), this);
}
