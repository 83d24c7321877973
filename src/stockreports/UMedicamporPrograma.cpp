/*
 * Turns form filters into SQL and prints the rows through banded layouts: quantities dispensed per
 * program, detailed by warehouse and patient or summed per program, and a plain list of each
 * program's medicines. The dispensing form builds both its statements on one shared body, and its
 * print step pairs the chosen statement with the matching layout. The detailed layout also
 * receives a stretch cut from its statement, with which it queries the closing totals. Layouts
 * break groups on codes, so the statements must deliver their rows sorted to keep a group
 * together.
 */
#include "UMedicamporPrograma.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesquisaPacientes.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmMedicamporPrograma);
REGISTRA_CLASSE(TfrmRelMedicPrograma);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }
}

// ---------------------------------------------------------------- layouts

TqrMedicamporProgramaAnalit::TqrMedicamporProgramaAnalit(const QString& sqlTotais) : m_sqlTotais(sqlTotais)
{
    // Groups nest in the order they are added: warehouse, program, patient. SQLAnalitico sorts by
    // the same three codes; another sort would split a group under several headers.
    TReport& r = QuickRep1;
    r.Caption = S("Relatório Analítico de Medicamentos por Programa");
    qrlTitulo->Text = r.Caption;
    // Warehouses, programs and patients break by their codes: two of one
    // name are two groups.
    TReportGroup& almox = r.AddGroup(S("CODI_ALMOXARIFADO"));
    TReportBand& ah = almox.Header(6);
    ah.Font.Bold = true;
    ah.AddField(0, 0.5, 40, 5, S("CODI_ALMOXARIFADO")).prefix(S("Almoxarifado: "));
    ah.AddField(42, 0.5, 120, 5, S("NOME_ALMOXARIFADO"));
    TReportGroup& prog = r.AddGroup(S("CODI_PROGRAMA"));
    TReportBand& ph = prog.Header(6);
    ph.Font.Bold = true;
    ph.AddField(5, 0.5, 37, 5, S("CODI_PROGRAMA")).prefix(S("Programa: "));
    ph.AddField(42, 0.5, 120, 5, S("NOME_PROGRAMA"));
    TReportGroup& pac = r.AddGroup(S("CODI_PACIENTES"));
    TReportBand& pah = pac.Header(11);
    pah.AddField(10, 0.5, 42, 5, S("CODI_PACIENTES")).prefix(S("Paciente: ")).bold();
    pah.AddField(52, 0.5, 120, 5, S("NOME_PACIENTES")).bold();
    pah.AddLabel(15, 6, 100, 5, S("Medicamento")).bold();
    pah.AddLabel(150, 6, 30, 5, S("Quantidade")).right().bold();

    TReportBand& d = r.Detail(4.5);
    d.AddField(15, 0, 15, 4, S("COD")).right();
    d.AddField(32, 0, 110, 4, S("NOMEABR"));
    d.AddField(150, 0, 30, 4, S("QUANT")).right();

    TReportBand& paf = pac.Footer(6);
    paf.AddCount(15, 0.5, 60, 5).prefix(S("Contagem: "));
    paf.AddSum(100, 0.5, 80, 5, S("QUANT")).prefix(S("Soma Quantidade: ")).right();
    TReportBand& pf = prog.Footer(6);
    pf.Font.Bold = true;
    // Counts patient groups inside the program, not rows: a patient with three medicines adds 1
    // here and 3 to the row count of the patient footer.
    pf.AddGroupCount(5, 0.5, 120, 5, pac).prefix(S("Contagem Pacientes por Programa: "));

    TReportBand& s = r.Summary(18);
    s.Font.Bold = true;
    s.AddHLine(0.5);
    // The closing totals are queried because adding up groups would repeat people: a patient found
    // under two programs makes two groups but is one in the distinct count.
    s.AddCalc(0, 1.5, 120, 5, [this](const TReportRow&) { return Total(S("select count(distinct pa.codi_pacientes) ")); })
        .prefix(S("Total Pacientes: "));
    s.AddCalc(0, 6.5, 120, 5, [this](const TReportRow&) { return Total(S("select count(distinct me.cod) ")); })
        .prefix(S("Contagem de Tipos de Medicamentos: "));
    // Sums the same joined rows as the detail, so it agrees with the printed quantities: 10 units
    // of a medicine printed under two programs add 20.
    s.AddCalc(0, 11.5, 120, 5, [this](const TReportRow&) { return Total(S("select sum(d2.qtd) ")); })
        .prefix(S("Soma Quantidade Medicamentos: "));
}

// The stored stretch starts at its from clause, so only a select list is put before it. A sum over
// no rows is null and prints 0; without a transaction the field stays empty.
QVariant TqrMedicamporProgramaAnalit::Total(const QString& selecao)
{
    // A failed total prints empty: the report itself is already out.
    try {
        if (!Transacao) return QVariant();
        const QVariant v = Transacao->selectValue(selecao + m_sqlTotais);
        return v.isNull() ? QVariant(0) : v;
    } catch (const DbError&) {
        return QVariant();
    }
}

TqrMedicamporProgramaSint::TqrMedicamporProgramaSint()
{
    TReport& r = QuickRep1;
    r.Caption = S("Relatório Sintético de Medicamentos por Programa");
    qrlTitulo->Text = r.Caption;
    TReportGroup& prog = r.AddGroup(S("CODI_PROGRAMA"));
    TReportBand& ph = prog.Header(11);
    ph.AddField(0, 0.5, 40, 5, S("CODI_PROGRAMA")).prefix(S("Programa: ")).bold();
    ph.AddField(42, 0.5, 130, 5, S("NOME_PROGRAMA")).bold();
    ph.AddLabel(5, 6, 100, 5, S("Medicamento")).bold();
    ph.AddLabel(150, 6, 30, 5, S("Quantidade")).right().bold();
    TReportBand& d = r.Detail(4.5);
    d.AddField(5, 0, 15, 4, S("COD")).right();
    d.AddField(22, 0, 120, 4, S("NOMEABR"));
    d.AddField(150, 0, 30, 4, S("QUANT")).right();
    prog.Footer(1.5);
    TReportBand& s = r.Summary(7);
    s.Font.Bold = true;
    s.AddHLine(0.5);
    // Needs no query, since the detail rows already hold every quantity that goes into the total.
    s.AddSum(100, 1.5, 80, 5, S("QUANT")).prefix(S("Total Geral: ")).right();
}

TqrRelMedicPrograma::TqrRelMedicPrograma()
{
    TReport& r = QuickRep1;
    r.Caption = S("Relatório de Medicamentos por Programa");
    qrlTitulo->Text = r.Caption;
    TReportGroup& prog = r.AddGroup(S("CODI_PROGRAMA"));
    TReportBand& ph = prog.Header(6);
    ph.Font.Bold = true;
    ph.AddField(0, 0.5, 40, 5, S("CODI_PROGRAMA")).prefix(S("Programa: "));
    ph.AddField(42, 0.5, 140, 5, S("NOME_PROGRAMA"));
    TReportBand& d = r.Detail(4.5);
    d.AddField(10, 0, 170, 4, S("NOMEABR"));
}

// ---------------------------------------------------------------- dispensing per program

TfrmMedicamporPrograma::TfrmMedicamporPrograma(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frmMedicamporPrograma"));
    setWindowTitle(S("Medicamentos por Programa"));
    CriaPeriodo(S("Dt.Inicial Distrib.:"), S("Dt.Final  Distrib.:"));
    mk_data_inicial->setObjectName(S("MaskEdit1"));
    mk_data_final->setObjectName(S("MaskEdit2"));
    almoxarifado = CriaFiltroAlmox("ck_almoxarifado", "edt_almoxarifado", "spbtn_almoxarifado", S("Almoxarifado:"), true);
    programa = CriaFiltro("ck_programa", "edt_programa", "spbtn_programa", S("Programa:"), [this] {
        PesquisaLista(programa, S("select codi_programa as codigo, nome_programa as Programa from programas"), S("Programas"),
                      S("Programa"), {{S("Codigo"), S("Código"), S("C"), 60}, {S("Programa"), S("Nome do Programa"), S("E"), 270}});
    });
    paciente = CriaFiltro("ck_paciente", "edt_paciente", "spbtn_paciente", S("Paciente:"), [this] {
        // The search returns a single code, so several patients take several searches; while
        // codigo stays empty the edit is left alone.
        if (!paciente.ck->isChecked()) return;
        QString codigo;
        PesquisaPacientes()->Pesquisa(codigo);
        if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(paciente.edt, codigo);
    });
    medicamento = CriaFiltro("ck_medicamento", "edt_medicamento", "spbtn_medicamento", S("Medicamento:"), [this] {
        PesquisaLista(medicamento, S("select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"), S("Nomeabr"),
                      {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}});
    });
    for (const TFiltroLista* f : {&almoxarifado, &programa, &paciente, &medicamento}) {
        // The edit pointer is copied into the lambda because f ends with the loop, while the
        // connection goes on.
        QLineEdit* e = f->edt;
        connect(e, &QLineEdit::editingFinished, this, [e] { TFuncaoGeral::AjustaVirgulas(e); });
    }
    chkPacProg = botao<QCheckBox>(this, "chkPacProg", S("Cruzamento"));
    chkPacProg->setChecked(true);
    chkPacProg->setToolTip(S("Apenas os Pacientes que pertencem aos Programas que tiveram Medicamentos Distribuidos"));
    Opcoes->addWidget(chkPacProg);
    rgTipo = CriaRadio("rgTipo", S("Opções"), {S("Analítico"), S("Sintético")}, 0);
    connect(rgTipo, &QButtonGroup::idClicked, this, [this] { rgTipoClick(); });
}

void TfrmMedicamporPrograma::rgTipoClick()
{
    // The synthetic statement has no patient join and does not apply this filter, so the tick is
    // removed rather than left suggesting a restriction.
    if (rgTipo->checkedId() == 1) paciente.ck->setChecked(false);
}

// Ends inside the from clause: a caller may add joins, then must supply the where, the filters and
// the group by. The join to medprogramas repeats a dispensed line for each program of its medicine
// and drops medicines that are in none. With 10 units of a medicine in programs 1 and 2, each
// program gets 10.
QString TfrmMedicamporPrograma::Corpo() const
{
    QString sql = S(" pg.codi_programa, pg.nome_programa, me.cod, me.nomeabr, sum(d2.qtd) as Quant from distrib2 d2 "
                    " inner join distrib dt on dt.cod = d2.coddistr inner join medic me on me.cod = d2.codmed"
                    " inner join medprogramas mp on mp.medic = d2.codmed"
                    " inner join programas pg on pg.codi_programa = mp.programas");
    return sql;
}

namespace {
// The crossing with the patient's programs: an enrolment, however often
// it was recorded, lets the dispensing count once.
QString cruzamento()
{
    // With a join, two enrolments of one patient would turn 10 units into 20; exists keeps 10. The
    // text relies on the aliases dt and mp from Corpo and starts with "and", so a condition must
    // come before it.
    return S(" and exists (select 1 from pacientesxprogramas pp where pp.codi_paciente = dt.codpa"
             " and pp.codi_programa = mp.programas)");
}
} // namespace

QString TfrmMedicamporPrograma::SQLAnalitico() const
{
    // Corpo's columns continue the list after the comma, and the two joins can follow it because
    // it ends in the from clause. Imprime searches this text, so its first from and first group by
    // must remain those of the outer statement.
    QString sql = S("Select al.codi_almoxarifado, al.nome_almoxarifado, pa.codi_pacientes, pa.nome_pacientes,") + Corpo()
        + S(" inner join almoxarifados al on al.codi_almoxarifado = dt.almo"
            " inner join pacientes pa on pa.codi_pacientes = dt.codpa")
        + S(" where ") + PeriodoSQL(S("dt.data"));
    if (chkPacProg->isChecked()) sql += cruzamento();
    sql += FiltroMarcado(programa, S("pg.codi_programa")) + FiltroMarcado(medicamento, S("d2.codmed"))
        + FiltroMarcado(almoxarifado, S("dt.almo")) + FiltroMarcado(paciente, S("pa.codi_pacientes"));
    // Leaves one row per warehouse, program, patient and medicine: two dispensings of 5 and 7
    // units become one row of 12.
    sql += S(" group by al.codi_almoxarifado, al.nome_almoxarifado, pg.codi_programa, pg.nome_programa,"
             " pa.codi_pacientes, pa.nome_pacientes, me.cod, me.nomeabr"
             " order by al.codi_almoxarifado, pg.codi_programa, pa.codi_pacientes");
    return sql;
}

QString TfrmMedicamporPrograma::SQLSintetico() const
{
    // The warehouse limits the rows but is not grouped: 30 units from one and 20 from another give
    // one row of 50. Imprime adds the order.
    QString sql = S("Select ") + Corpo() + S(" where ") + PeriodoSQL(S("dt.data"));
    if (chkPacProg->isChecked()) sql += cruzamento();
    sql += FiltroMarcado(programa, S("pg.codi_programa")) + FiltroMarcado(medicamento, S("d2.codmed"))
        + FiltroMarcado(almoxarifado, S("dt.almo"));
    sql += S(" group by pg.codi_programa, pg.nome_programa, me.cod, me.nomeabr");
    return sql;
}

void TfrmMedicamporPrograma::Imprime()
{
    if (TFuncaoGeral::PeriodoInvalido(mk_data_inicial, mk_data_final)) return;
    if (!ValidaAlmoxarifados()) return;
    ExecutaComTrataErro([this] {
        if (rgTipo->checkedId() == 0) {
            // Set on each analytic print because the synthetic branch leaves it false and the same
            // form can print again.
            GravaSQL = true;
            const QString sql = SQLAnalitico();
            // Cuts from the blank before from up to the blank before group by, so the totals keep
            // the joins, period and filters of the report. The crossing's subquery has a from too,
            // but indexOf finds the outer one first. With the two positions at 200 and 900, mid
            // takes 700 characters.
            const int de = int(sql.indexOf(S(" from "), 0, Qt::CaseInsensitive));
            const int ate = int(sql.indexOf(S(" group by "), 0, Qt::CaseInsensitive));
            TqrMedicamporProgramaAnalit rel(sql.mid(de, ate - de));
            rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mk_data_inicial, mk_data_final);
            Emite(rel, sql, QString());
        } else {
            // The log keeps the statement without its order.
            const QString sql = SQLSintetico();
            // The statement is registered here directly, and GravaSQL goes off before Emite
            // receives the longer, ordered text.
            RegistraComandoRelatorio(sql, windowTitle());
            GravaSQL = false;
            TqrMedicamporProgramaSint rel;
            rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mk_data_inicial, mk_data_final);
            // Two programs of one name one after the other.
            Emite(rel, sql + S(" order by pg.nome_programa, pg.codi_programa, me.nomeabr"), QString());
        }
    });
}

// ---------------------------------------------------------------- medicines of the programs

TfrmRelMedicPrograma::TfrmRelMedicPrograma(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(S("frmRelMedicPrograma"));
    setWindowTitle(S("Relatorio de Medicamentos por Programa"));
    GravaSQL = false;
    SemDados = S("Sem dados para emitir");
    programa = CriaFiltro("chkPrograma", "edtPrograma", "spbtnPrograma", S("Programa"), [this] {
        PesquisaLista(programa, S("Select Codi_programa as Cod, nome_programa as Nome from programas order by nome_programa"),
                      S("Programa"), S("Nome"), {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Nome do Programa"), S("E"), 300}});
    });
    chkPrograma = programa.ck;
    edtPrograma = programa.edt;
    connect(edtPrograma, &QLineEdit::editingFinished, this, [this] { TFuncaoGeral::AjustaVirgulas(edtPrograma); });
    btnImprimir->setObjectName(S("Button1"));
    btnImprimir->setText(S("&Imprimir"));
    btnFechar->setObjectName(S("Button2"));
}

void TfrmRelMedicPrograma::FormShow(QObject* Sender)
{
    // The tick comes after the base class's show step, so it holds whatever that step sets, and
    // HabilitaEdit then sees the box already ticked.
    TfrmSelRelEstoque::FormShow(Sender);
    chkPrograma->setChecked(true);
    TFuncaoGeral::HabilitaEdit(chkPrograma, edtPrograma);
}

void TfrmRelMedicPrograma::Imprime()
{
    // An empty edit stands for all programs: the tick is removed so that no restriction applies,
    // and it stays off until the user or the next show sets it.
    if (edtPrograma->text().trimmed().isEmpty()) chkPrograma->setChecked(false);
    // The condition 0=0 gives the optional filter something to follow. The inner joins leave out
    // programs without medicines, and sorting by code first keeps each program in one group.
    const QString sql = S("Select p.codi_programa, p.nome_programa, m.nomeabr from programas p inner join medprogramas mp"
                          " on mp.programas=p.codi_programa inner join medic m on mp.medic = m.cod")
        + S(" where 0=0") + FiltroMarcado(programa, S("p.codi_programa"))
        + S(" order by p.codi_programa, p.nome_programa, m.nomeabr");
    TqrRelMedicPrograma rel;
    Emite(rel, sql, QString());
}
