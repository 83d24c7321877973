/*
 * Prints the referrals of a period that are in one chosen state, as a patient list grouped by
 * speciality or as counts per speciality. The window collects the filters; its print button checks
 * the dates and hands over to the analytic or the synthetic method. Both join two selects with
 * union all, one reading the items in CENTRALAGENDA2 and one the speciality kept on CENTRALAGENDA
 * itself, then adjust a layout and pass it with the SQL to CentralRel::Imprime. The selects share
 * one filter builder and one parameter list, whose values must follow the order of the question
 * marks.
 */
#include "UCentralRelEncamEspec.h"

#include "ClassRegistry.h"
#include "UCentral.h"
#include "UCentralRelComum.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCentralRlEncamEspec);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

// ---------------------------------------------------------------- layouts

TqrCentralEncamEspec::TqrCentralEncamEspec()
{
    // Titles and detail fields share their X positions by hand, so a column has to be moved in
    // both bands. The patient title spans 0 to 60, over the code (0 to 12) and the name (13 to
    // 60); the last column ends at 177 + 13 = 190, the width given to the page header.
    TReport& r = QuickRep1;
    r.Font.Size = 7;
    qrlTitulo = CentralRel::Cabecalho(r, 190);
    TReportGroup& g = r.AddGroup(S("CODT"));
    TReportBand& gh = g.Header(12);
    // Kept so that the print can turn the page break per speciality on or off.
    GroupHeaderTipo = &gh;
    gh.AddLabel(0, 1, 24, 5, S("Especialidade:")).bold();
    gh.AddField(24, 1, 14, 5, S("CODT"));
    gh.AddField(40, 1, 150, 5, S("NOMET")).bold();
    gh.AddLabel(0, 7, 60, 4.5, S("Paciente")).bold();
    // Title and field of both date columns are kept as pointers because ImprimeAnalitico hides one
    // pair and moves the other for the waiting list.
    qrlDataEnc = &gh.AddLabel(61, 7, 19, 4.5, S("Data Encam")).bold();
    qrlDataMarcada = &gh.AddLabel(81, 7, 21, 4.5, S("Data Marcada")).bold();
    gh.AddLabel(103, 7, 30, 4.5, S("Local")).bold();
    gh.AddLabel(134, 7, 17, 4.5, S("Data Rec")).bold();
    gh.AddLabel(152, 7, 24, 4.5, S("Cartão SUS")).bold();
    gh.AddLabel(177, 7, 13, 4.5, S("Fone")).bold();
    TReportBand& d = r.Detail(4.5);
    d.AddField(0, 0, 12, 4, S("CODI_PACIENTES"));
    d.AddField(13, 0, 47, 4, S("NOME_PACIENTES"));
    qrdDataEnc = &d.AddField(61, 0, 19, 4, S("DATAENC")).format(TReportFormat::Date());
    qrdDataMarcada = &d.AddField(81, 0, 21, 4, S("DATACONSULTA")).format(TReportFormat::Date());
    d.AddField(103, 0, 30, 4, S("LOCAL"));
    d.AddField(134, 0, 17, 4, S("DATA")).format(TReportFormat::Date());
    d.AddField(152, 0, 24, 4, S("NSUS"));
    d.AddField(177, 0, 13, 4, S("FONE")).noClip();
    TReportBand& gf = g.Footer(7);
    gf.AddLabel(140, 1, 25, 5, S("Quantidade:")).bold();
    gf.AddCount(165, 1, 25, 5).right();
    TReportBand& s = r.Summary(8);
    s.AddHLine(0.5);
    s.AddLabel(130, 2, 35, 5, S("Quantidade total:")).bold();
    s.AddCount(165, 2, 25, 5).right();
}

TqrCentralEncamEspecSin::TqrCentralEncamEspecSin()
{
    TReport& r = QuickRep1;
    r.Font.Size = 8;
    qrlTitulo = CentralRel::Cabecalho(r, 190);
    // No group here: each row of the query is already a finished count.
    TReportBand& ch = r.ColumnHeader(6);
    ch.AddLabel(0, 0.5, 150, 5, S("Descrição da Especialidade")).bold();
    ch.AddLabel(160, 0.5, 30, 5, S("Quantidade")).bold().right();
    ch.AddHLine(5.5);
    TReportBand& d = r.Detail(4.5);
    d.AddField(0, 0, 14, 4, S("CODT"));
    d.AddField(16, 0, 140, 4, S("NOMET"));
    d.AddField(160, 0, 30, 4, S("QTD")).right();
    TReportBand& s = r.Summary(8);
    s.AddHLine(0.5);
    s.AddLabel(120, 2, 30, 5, S("Total")).bold();
    // The rows carry counts, so the total adds QTD up: rows of 12 and 5 give 17, where counting
    // rows would give 2.
    s.AddSum(160, 2, 30, 5, S("QTD")).right().bold();
}

// ---------------------------------------------------------------- window

TfrmCentralRlEncamEspec::TfrmCentralRlEncamEspec(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCentralRlEncamEspec"));
    setWindowTitle(S("Encaminhamentos por Especialidade"));
    auto* gb = new QGroupBox(S("  Seleção  "), this);
    gb->setObjectName(S("gbSelecao"));
    mskDataInicial = CentralRel::Data(gb, "mskDataInicial", nullptr);
    mskDataFinal = CentralRel::Data(gb, "mskDataFinal", nullptr);
    cbStatus = componente<QComboBox>(gb, "cbStatus");
    // The order is part of the query: filtros sends the index plus one as A.STATUS, so the first
    // entry is 1 and "Cancelado" is 5. FormShow and ImprimeAnalitico also rely on the indexes 0
    // and 1, so inserting or sorting entries changes what is selected and printed.
    cbStatus->addItems({S("Lista de Espera"), S("Consulta Marcada"), S("Desistência"), S("Não Comparecido"), S("Cancelado")});
    ckTipo = botao<QCheckBox>(gb, "ckTipo", S("Especialid."));
    ckConvenio = botao<QCheckBox>(gb, "ckConvenio", S("Convênio"));
    edtTipo = CentralRel::Lista(gb, "edtTipo", ckTipo, this);
    edtConvenio = CentralRel::Lista(gb, "edtConvenio", ckConvenio, this);
    edtConvenio->setValidator(nullptr);   // takes any key; the print refuses what is not a list of codes
    spbtnPesqTipo = botao<QToolButton>(gb, "spbtnPesqTipo", S("..."));
    spbtnPesqConvenio = botao<QToolButton>(gb, "spbtnPesqConvenio", S("..."));
    auto* g = new QGridLayout(gb);
    CentralRel::LinhasPeriodo(g, gb, mskDataInicial, mskDataFinal);
    g->addWidget(rotulo(S("Status:"), cbStatus, gb), 2, 0);
    g->addWidget(cbStatus, 2, 1, 1, 2);
    // The status line occupies grid row 2, so the lists start at row 3.
    CentralRel::LinhasLista(g, 3, {{ckTipo, edtTipo, spbtnPesqTipo}, {ckConvenio, edtConvenio, spbtnPesqConvenio}});
    auto* gbOpcao = new QGroupBox(this);
    gbOpcao->setObjectName(S("rgOpcao"));
    rbAnalitico = botao<QRadioButton>(gbOpcao, "rbAnalitico", S("Analítico"));
    rbSintetico = botao<QRadioButton>(gbOpcao, "rbSintetico", S("Sintético"));
    // Qt keeps radio buttons exclusive within one parent, hence a group box for each pair. With
    // one button checked from the start, the code can test a single button and take the other as
    // the else case.
    rbAnalitico->setChecked(true);
    auto* lo = new QVBoxLayout(gbOpcao);
    lo->addWidget(rbAnalitico);
    lo->addWidget(rbSintetico);
    auto* gbOrdem = new QGroupBox(S(" Ordem "), this);
    gbOrdem->setObjectName(S("rgOrdem"));
    rbData = botao<QRadioButton>(gbOrdem, "rbData", S("Data"));
    rbNome = botao<QRadioButton>(gbOrdem, "rbNome", S("Nome"));
    rbNome->setChecked(true);
    auto* lr = new QVBoxLayout(gbOrdem);
    lr->addWidget(rbData);
    lr->addWidget(rbNome);
    auto* gbQuebra = new QGroupBox(S("  Quebrar por  "), this);
    gbQuebra->setObjectName(S("gbQuebrar"));
    ckQuebraTipo = botao<QCheckBox>(gbQuebra, "ckQuebraTipo", S("Especialidade"));
    (new QVBoxLayout(gbQuebra))->addWidget(ckQuebraTipo);
    btnImprimir = botao<QPushButton>(this, "btnImprimir", S("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));
    auto* escolhas = new QHBoxLayout;
    escolhas->addWidget(gbOpcao);
    escolhas->addWidget(gbOrdem);
    escolhas->addWidget(gbQuebra);
    auto* l = new QVBoxLayout(this);
    l->addWidget(gb);
    l->addLayout(escolhas);
    l->addStretch();
    l->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));
    Central::OrdemTab({mskDataInicial, mskDataFinal, cbStatus, ckTipo, edtTipo, ckConvenio, edtConvenio});

    connect(spbtnPesqTipo, &QToolButton::clicked, this, [this] { CentralRel::PesquisaTipo(ckTipo, edtTipo); });
    connect(spbtnPesqConvenio, &QToolButton::clicked, this, [this] { CentralRel::PesquisaConvenio(ckConvenio, edtConvenio); });
    CentralRel::LigaImpressao(btnImprimir, [this] { btnImprimirClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

void TfrmCentralRlEncamEspec::FormShow(QObject* Sender)
{
    // Showing the window sets the period and the state again, so earlier choices of these are
    // replaced; the lists, the order and the page break are not touched here.
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mskDataInicial, mskDataFinal, 10);
    // Spaces and case are ignored, so " s " counts as "S" and preselects "Consulta Marcada"; other
    // values start on the waiting list.
    const bool itens = TFuncaoConfig::LeConfigAux(S("Central_Limite"), S("F")).trimmed().toUpper() == QLatin1String("S");
    cbStatus->setCurrentIndex(itens ? 1 : 0);
}

bool TfrmCentralRlEncamEspec::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the delivery of a key that the search has used; everything else goes on
    // to the base class.
    if (CentralRel::TeclaPesquisa(watched, event, {{edtTipo, spbtnPesqTipo}, {edtConvenio, spbtnPesqConvenio}})) return true;
    return TfrmCustomBase::eventFilter(watched, event);
}

QString TfrmCentralRlEncamEspec::filtros(const QString& tipo, const QString& convenio, QVariantList& params) const
{
    const QString f = S(" where 1 = 1") + CentralRel::Periodo(S("A.DATAENC"), mskDataInicial, mskDataFinal, params)
                      + TFuncaoGeral::FiltroListaMarcado(ckTipo, tipo, edtTipo, false)
                      + TFuncaoGeral::FiltroListaMarcado(ckConvenio, convenio, edtConvenio, false)
                      + S(" and A.STATUS = ?");
    // Added in a statement of its own, after the period has put in its values, because the status
    // question mark is the last one in the text. Index 2, "Desistência", is sent as 3.
    params << cbStatus->currentIndex() + 1;
    return f;
}

QString TfrmCentralRlEncamEspec::titulo() const
{
    return S("Encaminhamentos por Especialidade (") + cbStatus->currentText() + QLatin1Char(')');
}

void TfrmCentralRlEncamEspec::btnImprimirClick()
{
    // The check is made only here; the two print methods are public and do not repeat it.
    if (!TFuncaoGeral::DataValida(mskDataInicial->text()) || !TFuncaoGeral::DataValida(mskDataFinal->text())) {
        TFuncaoGeral::Mensagem(S("Data inicial ou data final inválida"));
        return;
    }
    if (rbAnalitico->isChecked()) ImprimeAnalitico();
    else ImprimeSintetico();
}

void TfrmCentralRlEncamEspec::ImprimeAnalitico()
{
    QVariantList params;
    // The list ends in an open comma because each branch supplies its own last column, the marked
    // date: I.DATAMARC or A.DATACONSULTA. A null or empty FONE2 falls back to FONE_PACIENTES. The
    // left joins keep referrals without a place or insurance. The final order goes by column
    // position (2 NOMET, 4 DATAENC, 6 NOME_PACIENTES), so a column added before these shifts the
    // sort.
    const QString colunas = S("select T.COD as CODT, T.NOME as NOMET, P.CODI_PACIENTES, A.DATAENC, A.DATA, P.NOME_PACIENTES, "
                              "P.NSUS, case when coalesce(P.FONE2, '') <> '' then P.FONE2 else P.FONE_PACIENTES end as FONE, "
                              "L.NOME as LOCAL, ");
    // "Data" sorts by the referral date, "Nome" by the patient's name.
    const QString sql = colunas + S("I.DATAMARC as DATACONSULTA from CENTRALAGENDA A "
                                    "join PACIENTES P on P.CODI_PACIENTES = A.PAC "
                                    "join CENTRALAGENDA2 I on I.CENTRALAGENDA_COD = A.COD join CENTRALTIPO T on T.COD = I.TIPO_COD "
                                    "left join CENTRALLOCAL L on L.COD = I.LOCAL_COD "
                                    "left join CENTRALCONVENIOS C on C.COD = I.CONVENIO_COD")
                        + filtros(S("I.TIPO_COD"), S("I.CONVENIO_COD"), params) + S(" union all ") + colunas
                        + S("A.DATACONSULTA from CENTRALAGENDA A join PACIENTES P on P.CODI_PACIENTES = A.PAC "
                            "join CENTRALTIPO T on T.COD = A.TIPO left join CENTRALLOCAL L on L.COD = A.LOCAL "
                            "left join CENTRALCONVENIOS C on C.COD = A.CONVENIO")
                        + filtros(S("A.TIPO"), S("A.CONVENIO"), params)
                        + (rbData->isChecked() ? S(" order by 2, 4") : S(" order by 2, 6"));
    TqrCentralEncamEspec rel;
    // The caption is set first because the next line builds the printed title from it.
    rel.QuickRep1.Caption = titulo();
    rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mskDataInicial, mskDataFinal);
    rel.GroupHeaderTipo->ForceNewPage = ckQuebraTipo->isChecked();
    if (cbStatus->currentIndex() == 0) {
        // Nothing is marked on the waiting list: the referral date takes the place.
        rel.qrlDataMarcada->Visible = rel.qrdDataMarcada->Visible = false;
        // The referral date moves from 61 to 81, title and field together; its width of 19 fits
        // the 21 left free there.
        rel.qrlDataEnc->X = rel.qrdDataEnc->X = rel.qrlDataMarcada->X;
    }
    // These names repeat the ten selected columns in the same order; change both together.
    CentralRel::Imprime(rel.QuickRep1, sql, params,
                        {S("CODT"), S("NOMET"), S("CODI_PACIENTES"), S("DATAENC"), S("DATA"), S("NOME_PACIENTES"), S("NSUS"),
                         S("FONE"), S("LOCAL"), S("DATACONSULTA")},
                        windowTitle(), this);
}

void TfrmCentralRlEncamEspec::ImprimeSintetico()
{
    QVariantList params;
    // Each branch groups by itself and union all does not merge them: a speciality with 3 items
    // and 2 direct requests prints as two lines, 3 and 2. Both filtros calls read the same widgets
    // and add the same values, so it does not matter which one C++ evaluates first. Counts have no
    // date column, so "Data" sorts by code here and "Nome" by name.
    const QString sql = S("select T.COD as CODT, T.NOME as NOMET, count(*) as QTD from CENTRALAGENDA A "
                          "join CENTRALAGENDA2 I on I.CENTRALAGENDA_COD = A.COD join CENTRALTIPO T on T.COD = I.TIPO_COD")
                        + filtros(S("I.TIPO_COD"), S("I.CONVENIO_COD"), params)
                        + S(" group by T.COD, T.NOME union all select T.COD, T.NOME, count(*) from CENTRALAGENDA A "
                            "join CENTRALTIPO T on T.COD = A.TIPO")
                        + filtros(S("A.TIPO"), S("A.CONVENIO"), params) + S(" group by T.COD, T.NOME")
                        + (rbData->isChecked() ? S(" order by 1") : S(" order by 2"));
    TqrCentralEncamEspecSin rel;
    rel.QuickRep1.Caption = titulo();
    rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mskDataInicial, mskDataFinal);
    CentralRel::Imprime(rel.QuickRep1, sql, params, {S("CODT"), S("NOMET"), S("QTD")}, windowTitle(), this);
}
