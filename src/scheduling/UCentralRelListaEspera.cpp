/*
 * Selects and prints the waiting list of the booking centre. The selection window turns its
 * period, five optional code lists, booking state and urgency box into one query with bound
 * values, and pImprimir passes that query to a landscape layout with one line per entry. The
 * layout takes its values by the column aliases of MontaSQL, so an alias renamed there must be
 * renamed in the column table too. The buttons for printing come from the base class, which this
 * window extends by inserting its own fields above them.
 */
#include "UCentralRelListaEspera.h"

#include "ClassRegistry.h"
#include "UCentralRelComum.h"
#include "UFuncaoGeral.h"
#include "UCentral.h"
#include "ULayout.h"
#include "URelComum.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmSel_ListaEsperaCM);
REGISTRA_CLASSE(TfrmRel_ListaEsperaCM);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

TfrmRel_ListaEsperaCM::TfrmRel_ListaEsperaCM(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(S("frmRel_ListaEsperaCM"));
    qrpPrincipal.Page.Orientation = TPageOrientation::Landscape;
    // Margins of 10 leave 297 - 20 = 277 of the A4 width, and the last column ends exactly there:
    // 254 + 23 = 277. Widening one column means taking the space from another.
    qrpPrincipal.Page.setMargins(10);
    qrsData->Text = S("Data: [DATE]");
    expPagina->Text = S("Página: [PAGE]");
    ColumnHeaderBand1->Height = 6;
    ColumnHeaderBand1->Font.Bold = true;
    DetailBand1->Height = 5;
    struct C { qreal x, w; const char *titulo, *campo; };
    const C cols[] = {{0, 20, "Data", "DTSOLIC"},          {21, 16, "Paciente", "PAC_COD"},
                      {38, 62, "Nome do Paciente", "NOMEPAC"}, {101, 45, "Exame / Consulta", "NOMETIP"},
                      {147, 40, "Local", "NOMELOC"},       {188, 40, "Solicitante", "NOMEMED"},
                      {229, 24, "CNS", "NSUS"},            {254, 23, "Fone", "FONE"}};
    // One table feeds both bands, so a title and its value cannot drift apart in position or
    // width.
    for (const C& c : cols) {
        ColumnHeaderBand1->AddLabel(c.x, 0.5, c.w, 4.5, S(c.titulo));
        TReportItem& f = DetailBand1->AddField(c.x, 0.5, c.w, 4, S(c.campo));
        // Wrapped in QLatin1String to compare the text; a plain == on two const char pointers
        // would compare addresses.
        if (QLatin1String(c.campo) == QLatin1String("DTSOLIC")) f.format(TReportFormat::Date());
        if (QLatin1String(c.campo) == QLatin1String("PAC_COD")) f.right();
    }
    SummaryBand1->Height = 8;
    SummaryBand1->Font.Bold = true;
    QRExprTotal->X = 0;
    QRExprTotal->Y = 2;
    QRExprTotal->W = 120;
    QRExprTotal->Align = TReportAlign::Left;
    // The suffix begins with a space because it is joined straight to the total: 12 entries read
    // "12 agendamentos listados".
    QRExprTotal->suffix(S(" agendamentos listados"));
}

TfrmSel_ListaEsperaCM::TfrmSel_ListaEsperaCM(QWidget* parent) : TfrmSelRelBase(parent)
{
    setObjectName(S("frmSel_ListaEsperaCM"));
    setWindowTitle(S("Lista de Espera da Central de Marcação"));
    auto* gb = new QGroupBox(S("  Seleção  "), this);
    gb->setObjectName(S("gbSelecao"));
    mskDataInicial = CentralRel::Data(gb, "mskDataInicial", nullptr);
    mskDataFinal = CentralRel::Data(gb, "mskDataFinal", nullptr);
    auto* g = new QGridLayout(gb);
    g->addWidget(rotulo(S("Data Inicial:"), mskDataInicial, gb), 0, 0);
    g->addWidget(mskDataInicial, 0, 1);
    g->addWidget(rotulo(S("Data Final:"), mskDataFinal, gb), 1, 0);
    g->addWidget(mskDataFinal, 1, 1);
    int linha = 2;
    QWidget* anterior = mskDataFinal;
    // Only the doctor's list filters the keys; the print refuses a bad list in any of them.
    const auto filtro = [&](const char* texto, const char* nc, const char* ne, const char* nb, bool soCodigos, QCheckBox*& ck,
                            QLineEdit*& ed, QToolButton*& bt) {
        // The widget pointers come in by reference, so this assigns the window's members. The
        // check box must exist before the list that is tied to it. Row and previous widget carry
        // over between calls: five calls fill rows 2 to 6 and chain the tab order in the order of
        // the calls.
        ck = botao<QCheckBox>(gb, nc, S(texto));
        ed = CentralRel::Lista(gb, ne, ck, this, soCodigos);
        ed->setAccessibleName(Central::NomeDaLista(S(texto)));
        bt = botao<QToolButton>(gb, nb, S("..."));
        Central::NomeiaBotoes(S(texto), {bt});
        // Without focus the button is skipped by Tab, and a click on it leaves the cursor in the
        // list; F2 reaches it from the keyboard.
        bt->setFocusPolicy(Qt::NoFocus);
        g->addWidget(ck, linha, 0);
        g->addWidget(ed, linha, 1, 1, 2);
        g->addWidget(bt, linha++, 3);
        setTabOrder(anterior, ck);
        setTabOrder(ck, ed);
        anterior = ed;
    };
    filtro("Tipo Cons.", "ckTipo", "edtTipo", "spbtnPesqTipo", false, ckTipo, edtTipo, spbtnPesqTipo);
    filtro("Médico Sol.", "ckMedico", "edtMedico", "spbtnPesqMedico", true, ckMedico, edtMedico, spbtnPesqMedico);
    filtro("Paciente", "ckPaciente", "edtPaciente", "spbtnPesqPaciente", false, ckPaciente, edtPaciente, spbtnPesqPaciente);
    filtro("Local", "ckLocal", "edtLocal", "spbtnPesqLocal", false, ckLocal, edtLocal, spbtnPesqLocal);
    filtro("Convênio", "ckConvenio", "edtConvenio", "spbtnPesqConvenio", false, ckConvenio, edtConvenio, spbtnPesqConvenio);
    auto* gbAgendados = new QGroupBox(this);
    gbAgendados->setObjectName(S("gbAgendados"));
    auto* la = new QHBoxLayout(gbAgendados);
    rgAgendados = new QButtonGroup(this);
    int i = 0;
    // The position in this list becomes the button id that MontaSQL tests, so reordering the texts
    // changes which entries are printed.
    for (const char* t : {"Não agendados", "Já  agendados", "Todos agendam."}) {
        auto* r = new QRadioButton(S(t), gbAgendados);
        r->setObjectName(S("rbAgendados") + QString::number(i));
        rgAgendados->addButton(r, i++);
        la->addWidget(r);
    }
    rgAgendados->button(0)->setChecked(true);
    ckUrgencia = botao<QCheckBox>(this, "ckUrgencia", S("Com Urgência"));
    // Relies on the base class having set a QVBoxLayout; the cast does not check it. Inserting at
    // 0, 1 and 2 puts these fields above what the base has already placed.
    auto* v = static_cast<QVBoxLayout*>(layout());
    v->insertWidget(0, gb);
    v->insertWidget(1, gbAgendados);
    v->insertWidget(2, ckUrgencia);
    // By now the previous widget is edtConvenio, the last list. Only the first radio button is
    // chained, as the arrow keys move within the group.
    setTabOrder(anterior, rgAgendados->button(0));
    setTabOrder(rgAgendados->button(0), ckUrgencia);
    setTabOrder(ckUrgencia, btnImprimir);

    connect(spbtnPesqTipo, &QToolButton::clicked, this,
            [this] { CentralRel::PesquisaTipo(ckTipo, edtTipo, S("Exame / Consulta")); });
    connect(spbtnPesqMedico, &QToolButton::clicked, this, [this] { CentralRel::PesquisaMedico(ckMedico, edtMedico); });
    connect(spbtnPesqPaciente, &QToolButton::clicked, this, [this] { CentralRel::PesquisaPaciente(ckPaciente, edtPaciente); });
    connect(spbtnPesqLocal, &QToolButton::clicked, this, [this] { CentralRel::PesquisaLocalNome(ckLocal, edtLocal); });
    connect(spbtnPesqConvenio, &QToolButton::clicked, this, [this] { CentralRel::PesquisaConvenio(ckConvenio, edtConvenio); });
}

void TfrmSel_ListaEsperaCM::FormShow(QObject* Sender)
{
    TfrmSelRelBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mskDataInicial, mskDataFinal, 10);
}

bool TfrmSel_ListaEsperaCM::eventFilter(QObject* watched, QEvent* event)
{
    // The type is tested first because the cast to QKeyEvent holds only for key events. F2 in a
    // list clicks its button and is swallowed; in other widgets it goes on to the base class.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        const std::pair<QLineEdit*, QToolButton*> pares[] = {{edtTipo, spbtnPesqTipo},
                                                             {edtMedico, spbtnPesqMedico},
                                                             {edtPaciente, spbtnPesqPaciente},
                                                             {edtLocal, spbtnPesqLocal},
                                                             {edtConvenio, spbtnPesqConvenio}};
        for (const auto& [ed, bt] : pares)
            if (watched == ed) {
                bt->click();
                return true;
            }
    }
    return TfrmSelRelBase::eventFilter(watched, event);
}

QString TfrmSel_ListaEsperaCM::MontaSQL(QVariantList& params) const
{
    params.clear();
    // The joins are left joins, so an entry without a doctor, place or insurance on file still
    // prints, with those columns null. FONE takes FONE2 when it is filled; a null there falls back
    // to FONE_PACIENTES.
    QString sql = S("select E.DTSOLIC, E.PAC_COD, P.NOME_PACIENTES as NOMEPAC, F.NOME as NOMEMED, L.NOME as NOMELOC, "
                    "T.NOME as NOMETIP, C.NOME as NOMECONV, E.MED_COD, E.TIPO_COD, E.LOCAL_COD, E.CONV_COD, E.USUARIO_COD, "
                    "E.AGENDA_COD, E.DTMARC, E.MARCADO, E.URGENCIA, P.NSUS, "
                    "case when coalesce(P.FONE2, '') <> '' then P.FONE2 else P.FONE_PACIENTES end as FONE "
                    "from CENTRALESPERA E left join FUNCIONARIOS F on F.COD = E.MED_COD "
                    "left join PACIENTES P on P.CODI_PACIENTES = E.PAC_COD left join CENTRALLOCAL L on L.COD = E.LOCAL_COD "
                    "left join CENTRALTIPO T on T.COD = E.TIPO_COD left join CENTRALCONVENIOS C on C.COD = E.CONV_COD "
                    "left join CENTRALAGENDA A on A.COD = E.AGENDA_COD where ");
    // No period check: both dates empty mean the session date, one of them an open end.
    sql += RelComum::Periodo(S("E.DTSOLIC"), mskDataInicial->text(), mskDataFinal->text(), params);
    // The period comes first because it follows the bare "where" and must yield a condition; the
    // later parts begin with "and". Separate statements fix the order in which params is filled,
    // so values and placeholders stay in step. Keep text and value together when moving a filter.
    sql += RelComum::Lista(ckMedico, S("E.MED_COD"), edtMedico, params);
    sql += RelComum::Lista(ckPaciente, S("E.PAC_COD"), edtPaciente, params);
    sql += RelComum::Lista(ckTipo, S("E.TIPO_COD"), edtTipo, params);
    sql += RelComum::Lista(ckLocal, S("E.LOCAL_COD"), edtLocal, params);
    sql += RelComum::Lista(ckConvenio, S("E.CONV_COD"), edtConvenio, params);
    // Id 2 adds no condition. An entry whose MARCADO is null therefore shows only under that
    // choice, as null matches neither 'N' nor 'S'.
    if (rgAgendados->checkedId() == 0) sql += S(" and E.MARCADO = 'N'");
    else if (rgAgendados->checkedId() == 1) sql += S(" and E.MARCADO = 'S'");
    if (ckUrgencia->isChecked()) sql += S(" and E.URGENCIA = 'S'");
    return sql + S(" order by E.DTSOLIC");
}

void TfrmSel_ListaEsperaCM::pImprimir()
{
    // The query is built inside the block given to Protegido, not before it, so a list refused
    // while building is met in the same place as a failure of the print.
    RelComum::Protegido(this, [this] {
        QVariantList params;
        const QString sql = MontaSQL(params);
        TfrmRel_ListaEsperaCM rel;
        rel.qrlTituloRel->Text = ckUrgencia->isChecked() ? S("Lista de espera da Central de Marcação (Urgência)")
                                                         : S("Lista de espera da Central de Marcação");
        RelComum::Emite(rel, sql, params, windowTitle());
    });
}
