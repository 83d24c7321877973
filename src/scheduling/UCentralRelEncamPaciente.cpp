/*
 * Prints the referrals of a period grouped by patient and, within the patient, by status. The
 * window gathers the period and three optional lists of codes; on print it checks the period, has
 * Sql turn the fields into one query text with its bound values, and hands both to
 * CentralRel::Imprime with a freshly built layout. Query and layout depend on each other: the
 * groups break on PAC and then STATUS, so the rows must arrive sorted to suit, under the names the
 * fields ask for.
 */
#include "UCentralRelEncamPaciente.h"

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
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCentralRlEncamPaciente);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

TqrCentralEncamPaciente::TqrCentralEncamPaciente()
{
    TReport& r = QuickRep1;
    r.Font.Size = 8;
    qrlTitulo = CentralRel::Cabecalho(r, 190);
    // The patient breaks by its code: two patients of one name are two groups.
    TReportGroup& gp = r.AddGroup(S("PAC"));
    TReportBand& hp = gp.Header(7);
    GroupHeaderPaciente = &hp;
    hp.AddLabel(0, 1, 18, 5, S("Paciente:")).bold();
    hp.AddField(18, 1, 20, 5, S("PAC"));
    hp.AddField(40, 1, 150, 5, S("NOME_PACIENTES")).bold();
    // Added after the patient group, so it nests inside it: the same status under the next patient
    // opens a new block with its own subtotal.
    TReportGroup& gs = r.AddGroup(S("STATUS"));
    TReportBand& hs = gs.Header(11);
    hs.AddLabel(5, 0.5, 15, 5, S("Status:")).bold();
    hs.AddField(20, 0.5, 170, 5, S("NSTATUS"));
    hs.AddLabel(5, 6, 20, 4.5, S("Data")).bold();
    hs.AddLabel(27, 6, 80, 4.5, S("Tipo de Especialidade")).bold();
    hs.AddLabel(109, 6, 55, 4.5, S("Local")).bold();
    hs.AddLabel(166, 6, 24, 4.5, S("Data Consulta")).bold();
    TReportBand& d = r.Detail(4.5);
    // The detail shares its left edges with the labels of the status header: 5, 27, 109 and 166,
    // with code and name of the speciality both under the label at 27. The last column ends at 166
    // + 24 = 190, the width given to the title.
    d.AddField(5, 0, 20, 4, S("DATAENC")).format(TReportFormat::Date());
    d.AddField(27, 0, 10, 4, S("TCOD"));
    d.AddField(38, 0, 69, 4, S("TNOME"));
    d.AddField(109, 0, 55, 4, S("LOCAL"));
    d.AddField(166, 0, 24, 4, S("DATACONSULTA")).format(TReportFormat::Date());
    TReportBand& fs = gs.Footer(6);
    fs.AddLabel(130, 0.5, 25, 5, S("Subtotal")).bold();
    fs.AddCount(165, 0.5, 25, 5).right();
    TReportBand& fp = gp.Footer(7);
    fp.AddHLine(0.5);
    fp.AddLabel(130, 1.5, 25, 5, S("Total")).bold();
    fp.AddCount(165, 1.5, 25, 5).right().bold();
    TReportBand& s = r.Summary(8);
    s.AddLabel(130, 2, 30, 5, S("Total Geral")).bold();
    s.AddCount(165, 2, 25, 5).right().bold();
}

TfrmCentralRlEncamPaciente::TfrmCentralRlEncamPaciente(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCentralRlEncamPaciente"));
    setWindowTitle(S("Encaminhamentos por Paciente"));
    auto* gb = new QGroupBox(S("Seleção"), this);
    gb->setObjectName(S("gbSelecao"));
    mskDataInicial = CentralRel::Data(gb, "mskDataInicial", nullptr);
    mskDataFinal = CentralRel::Data(gb, "mskDataFinal", nullptr);
    ckPaciente = botao<QCheckBox>(gb, "ckPaciente", S("Paciente"));
    ckStatus = botao<QCheckBox>(gb, "ckStatus", S("Status"));
    ckLocal = botao<QCheckBox>(gb, "ckLocal", S("Local"));
    edtPaciente = CentralRel::Lista(gb, "edtPaciente", ckPaciente, this);
    edtStatus = CentralRel::Lista(gb, "edtStatus", ckStatus, this);
    edtLocal = CentralRel::Lista(gb, "edtLocal", ckLocal, this);
    spbtnPesqPaciente = botao<QToolButton>(gb, "spbtnPesqPaciente", S("..."));
    spbtnPesqStatus = botao<QToolButton>(gb, "spbtnPesqStatus", S("..."));
    spbtnPesqLocal = botao<QToolButton>(gb, "spbtnPesqLocal", S("..."));
    auto* g = new QGridLayout(gb);
    CentralRel::LinhasPeriodo(g, gb, mskDataInicial, mskDataFinal);
    CentralRel::LinhasLista(g, 2,
                            {{ckPaciente, edtPaciente, spbtnPesqPaciente},
                             {ckStatus, edtStatus, spbtnPesqStatus},
                             {ckLocal, edtLocal, spbtnPesqLocal}});
    auto* gbQuebra = new QGroupBox(S("  Quebrar  "), this);
    gbQuebra->setObjectName(S("gbQuebrar"));
    ckQuebraPaciente = botao<QCheckBox>(gbQuebra, "ckQuebraPaciente", S("por Paciente"));
    (new QVBoxLayout(gbQuebra))->addWidget(ckQuebraPaciente);
    btnImprimir = botao<QPushButton>(this, "btnImprimir", S("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(gb);
    l->addWidget(gbQuebra);
    l->addStretch();
    l->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));
    // The search buttons stay out of this chain, which leads from a list straight to the next
    // check box.
    Central::OrdemTab({mskDataInicial, mskDataFinal, ckPaciente, edtPaciente, ckStatus, edtStatus, ckLocal, edtLocal,
                       ckQuebraPaciente});

    connect(spbtnPesqPaciente, &QToolButton::clicked, this, &TfrmCentralRlEncamPaciente::spbtnPesqPacienteClick);
    connect(spbtnPesqStatus, &QToolButton::clicked, this, &TfrmCentralRlEncamPaciente::spbtnPesqStatusClick);
    connect(spbtnPesqLocal, &QToolButton::clicked, this, [this] { CentralRel::PesquisaLocalNome(ckLocal, edtLocal); });
    CentralRel::LigaImpressao(btnImprimir, [this] { btnImprimirClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmCentralRlEncamPaciente::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mskDataInicial, mskDataFinal, 10);
}

bool TfrmCentralRlEncamPaciente::eventFilter(QObject* watched, QEvent* event)
{
    if (CentralRel::TeclaPesquisa(watched, event,
                                  {{edtPaciente, spbtnPesqPaciente}, {edtStatus, spbtnPesqStatus}, {edtLocal, spbtnPesqLocal}}))
        return true;
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmCentralRlEncamPaciente::spbtnPesqPacienteClick() { CentralRel::PesquisaPaciente(ckPaciente, edtPaciente); }

void TfrmCentralRlEncamPaciente::spbtnPesqStatusClick()
{
    // A search fills the list only while its filter is switched on.
    if (!ckStatus->isChecked()) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p.AdicionaColuna(S("Nome"), S("Descrição"), QString(), 270);
    const QString c = p.Pesquisa(S("Status do Agendamento"), S("Cod"), S("Nome"),
                                 S("select N.COD as Cod, N.NOME as Nome from TAB_NOME N join TAB_TIPO T on T.COD = N.TAB_TIPO_COD "
                                   "where upper(T.NOME) = 'CENTRAL_STATUS' and N.ATIVO = 'S' order by N.ORDEM, N.COD"),
                                 false)
                          .trimmed();
    // An empty answer leaves the codes already in the field as they were.
    if (!c.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(edtStatus, c);
}

// Joins two halves of nine columns: the items in CENTRALAGENDA2 with their own place and date, and
// the requests in CENTRALAGENDA with theirs. Union all removes nothing, so a request with two
// items whose own TIPO is also found gives three rows, if the filters let them through.
QString TfrmCentralRlEncamPaciente::Sql(QVariantList& params) const
{
    params.clear();
    const QString colunas = S("select A.PAC, P.NOME_PACIENTES, A.STATUS, N.NOME as NSTATUS, A.DATAENC, T.COD as TCOD, "
                              "T.NOME as TNOME, L.NOME as LOCAL, ");
    // The status conditions stand in the on clause of a left join, so an inactive or unknown
    // status leaves NSTATUS null and keeps the request; in the where clause they would drop it.
    // "first 1" holds the subquery to one value, as a second matching row would make the query
    // fail.
    const QString pedido = S("from CENTRALAGENDA A join PACIENTES P on P.CODI_PACIENTES = A.PAC "
                             "left join TAB_NOME N on N.COD = A.STATUS and N.ATIVO = 'S' and N.TAB_TIPO_COD = "
                             "(select first 1 X.COD from TAB_TIPO X where upper(X.NOME) = 'CENTRAL_STATUS') ");
    // Only the place column differs between the halves. Both calls give Periodo the same two date
    // fields, so it does not matter that C++ leaves open which operand of the + chain below runs
    // first. The 1 = 1 lets whatever conditions follow begin with "and".
    auto filtros = [&](const QString& local) {
        return S(" where 1 = 1") + CentralRel::Periodo(S("A.DATAENC"), mskDataInicial, mskDataFinal, params)
               + TFuncaoGeral::FiltroListaMarcado(ckPaciente, S("A.PAC"), edtPaciente, false)
               + TFuncaoGeral::FiltroListaMarcado(ckStatus, S("A.STATUS"), edtStatus, false)
               + TFuncaoGeral::FiltroListaMarcado(ckLocal, local, edtLocal, false);
    };
    // A union is sorted here by column position: 2 is the name, 1 PAC, 3 STATUS, 5 DATAENC. PAC
    // right after the name keeps namesakes apart; without it the rows of patients 10 and 20 could
    // alternate and split their groups. A column inserted in front shifts these numbers.
    return colunas + S("I.DATAMARC as DATACONSULTA ") + pedido
           + S("join CENTRALAGENDA2 I on I.CENTRALAGENDA_COD = A.COD join CENTRALTIPO T on T.COD = I.TIPO_COD "
               "left join CENTRALLOCAL L on L.COD = I.LOCAL_COD")
           + filtros(S("I.LOCAL_COD")) + S(" union all ") + colunas + S("A.DATACONSULTA ") + pedido
           + S("left join CENTRALLOCAL L on L.COD = A.LOCAL join CENTRALTIPO T on T.COD = A.TIPO") + filtros(S("A.LOCAL"))
           + S(" order by 2, 1, 3, 5");
}

void TfrmCentralRlEncamPaciente::btnImprimirClick()
{
    if (TFuncaoGeral::PeriodoInvalido(mskDataInicial, mskDataFinal)) return;
    QVariantList params;
    const QString sql = Sql(params);
    TqrCentralEncamPaciente rel;
    rel.QuickRep1.Caption = S("Relatório de Encaminhamentos por Paciente");
    rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mskDataInicial, mskDataFinal);
    // Set before Imprime, since the page break belongs to the layout being printed and not to the
    // query.
    rel.GroupHeaderPaciente->ForceNewPage = ckQuebraPaciente->isChecked();
    // The names follow the order of the select columns; a column added to both halves of Sql needs
    // its name at the same place here.
    CentralRel::Imprime(rel.QuickRep1, sql, params,
                        {S("PAC"), S("NOME_PACIENTES"), S("STATUS"), S("NSTATUS"), S("DATAENC"), S("TCOD"), S("TNOME"), S("LOCAL"),
                         S("DATACONSULTA")},
                        windowTitle(), this);
}
