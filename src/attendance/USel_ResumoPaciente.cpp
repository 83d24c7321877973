/*
 * Builds the filter window of the patient summary and, on print, turns its fields into one grouped
 * query per area. Areas describes an area by table, columns, join and check box; MontaSQLModulo
 * combines that description with the shared filters and returns SQL plus bound values;
 * btnImprimeClick prepares the queries and gives the report the list of ticked areas and a
 * callback that opens an area's rows by its suffix. The values are bound by position, so the text
 * of the SQL and the parameter list must grow in the same order.
 */
#include "USel_ResumoPaciente.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "URelComum.h"
#include "URel_ResumoPaciente.h"
#include "ReportPreview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmSel_ResumoPaciente);

TfrmSel_ResumoPaciente::TfrmSel_ResumoPaciente(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmSel_ResumoPaciente"));
    setWindowTitle(QStringLiteral("Relatório  de Atendimentos de Pacientes"));
    auto* selecao = new QGroupBox(QStringLiteral("  Seleção  "), this);
    auto* g = new QGridLayout(selecao);
    mk_data_inicial = componente<QLineEdit>(selecao, "mk_data_inicial");
    mk_data_final = componente<QLineEdit>(selecao, "mk_data_final");
    // With a mask set, text() still returns the two slashes when nothing was typed, so isEmpty()
    // does not tell an empty date.
    for (QLineEdit* e : {mk_data_inicial, mk_data_final}) e->setInputMask(QStringLiteral("99/99/9999;_"));
    g->addWidget(rotulo(QStringLiteral("Data Inicial:"), mk_data_inicial, selecao), 0, 0);
    g->addWidget(mk_data_inicial, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Data Final:"), mk_data_final, selecao), 0, 2);
    g->addWidget(mk_data_final, 0, 3);
    auto* filtros = new QGridLayout;
    RelCadastro::UsaPesquisaPacientes(paciente);
    RelCadastro::CriaFiltro(selecao, filtros, 0, paciente, "chkPaciente", QStringLiteral("Paciente:"), "EdtPaciente",
                            "spbtnPesqPac");
    unidade.titulo = QStringLiteral("Unidades");
    unidade.sql = QStringLiteral("select up.cod as Cod, up.nfan as NFan from ups up order by up.nfan");
    unidade.campoNome = QStringLiteral("NFan");
    unidade.tituloNome = QStringLiteral("Nome da UPS");
    unidade.larguraNome = 270;
    RelCadastro::CriaFiltro(selecao, filtros, 1, unidade, "chkUnidade", QStringLiteral("Unidade: "), "EdtUnidade",
                            "spbtnPesqUnid");
    g->addLayout(filtros, 1, 0, 1, 4);
    EditRegistros = componente<QLineEdit>(selecao, "EditRegistros");
    edtQtdAtend = componente<QLineEdit>(selecao, "edtQtdAtend");
    EditRegistros->setText(QStringLiteral("6"));
    edtQtdAtend->setText(QStringLiteral("10"));
    // Digits alone, at most six, so the number fits an int. An empty field passes too and reads as
    // 0 through toInt().
    for (QLineEdit* e : {EditRegistros, edtQtdAtend})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), e));
    g->addWidget(rotulo(QStringLiteral("Qtdd. a Imprimir.:"), EditRegistros, selecao), 2, 0);
    g->addWidget(EditRegistros, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Quant. Atendim.:"), edtQtdAtend, selecao), 2, 2);
    g->addWidget(edtQtdAtend, 2, 3);
    auto* imprimir = new QGroupBox(QStringLiteral("  Imprimir  "), this);
    auto* gi = new QGridLayout(imprimir);
    // Each entry holds the address of the member pointer, so the loop can create the box and store
    // it in the right member. The order here sets the place on the grid; the order of printing
    // comes from Areas.
    const struct {
        QCheckBox** check;
        const char* nome;
        const char* legenda;
    } caixas[] = {
        {&chkMedico, "chkMedico", "Agendam.Médico"}, {&chkRecepcao, "chkRecepcao", "Recepção"},
        {&chkExame, "chkExame", "Agendam.Exame"},    {&chkTransp, "chkTransp", "Transporte"},
        {&chkCMInterna, "chkCMInterna", "CM.Interna"}, {&chkCentMarc, "chkCentMarc", "C.Marcação"},
        {&chkVacina, "chkVacina", "Vacina"},         {&chkBenef, "chkBenef", "Movim.Benefício"},
        {&chkFarmacia, "chkFarmacia", "Farmácia"},
    };
    int i = 0;
    for (const auto& c : caixas) {
        *c.check = botao<QCheckBox>(imprimir, c.nome, QString::fromUtf8(c.legenda));
        (*c.check)->setChecked(true);
        // Three boxes per row: chkCMInterna has index 4, so it goes to row 4 / 3 = 1, column 4 % 3
        // = 1.
        gi->addWidget(*c.check, i / 3, i % 3);
        ++i;
    }
    rgOrdem = componente<QComboBox>(this, "rgOrdem");
    // MontaSQLModulo picks the order by the index of these items, so a new item or another order
    // here needs the same change there.
    rgOrdem->addItems({QStringLiteral("Quantidade"), QStringLiteral("Nome Pac."), QStringLiteral("Nome Bairro")});
    btnImprime = botao<QPushButton>(this, "btnImprime", QStringLiteral("&Imprimir"));
    bt_fechar = botao<QPushButton>(this, "bt_fechar", QStringLiteral("&Fechar"));
    auto* ordem = new QHBoxLayout;
    ordem->addWidget(rotulo(QStringLiteral("  Ordenar por   "), rgOrdem, this));
    ordem->addWidget(rgOrdem);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addWidget(imprimir);
    principal->addLayout(ordem);
    principal->addLayout(linhaDeBotoes({btnImprime, bt_fechar}));
    connect(btnImprime, &QPushButton::clicked, this, &TfrmSel_ResumoPaciente::btnImprimeClick);
    connect(bt_fechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// The strings fill TArea by position: suffix, title, table with its alias, patient column, date
// column, unit column, extra join. An empty unit column means the unit filter is not applied to
// that area. Transport takes its date from reserva, so its join has to bring in the alias re.
QList<TfrmSel_ResumoPaciente::TArea> TfrmSel_ResumoPaciente::Areas() const
{
    return {
        {QStringLiteral("Recepcao"), QStringLiteral("RECEPÇÃO"), QStringLiteral("atendnovo an"), QStringLiteral("an.Pac"),
         QStringLiteral("an.Data"), QStringLiteral("an.unid"), QString(), chkRecepcao},
        {QStringLiteral("Benef"), QStringLiteral("BENEFÍCIOS"), QStringLiteral("cabmvbeneficio cb"),
         QStringLiteral("cb.codigo_paciente"), QStringLiteral("cb.data_solicitacao"), QStringLiteral("cb.unid_cod"), QString(),
         chkBenef},
        {QStringLiteral("Transp"), QStringLiteral("TRANSPORTE"), QStringLiteral("resxpac tc"), QStringLiteral("tc.codpac"),
         QStringLiteral("re.datasaida"), QString(), QStringLiteral("inner join reserva re on re.cod = tc.codres"), chkTransp},
        {QStringLiteral("Vacina"), QStringLiteral("VACINA"), QStringLiteral("vacina_his vh"), QStringLiteral("vh.codpac"),
         QStringLiteral("vh.Data"), QString(), QString(), chkVacina},
        {QStringLiteral("Medico"), QStringLiteral("AGENDAMENTO MÉDICO"), QStringLiteral("agenda_consulta ag"),
         QStringLiteral("ag.pac"), QStringLiteral("ag.data"), QString(), QString(), chkMedico},
        {QStringLiteral("Exame"), QStringLiteral("AGENDAMENTO DE EXAME"), QStringLiteral("agenda_exame ag"),
         QStringLiteral("ag.paciente"), QStringLiteral("ag.solicitacao"), QStringLiteral("ag.unidade"), QString(), chkExame},
        {QStringLiteral("CentMarc"), QStringLiteral("CENTRAL DE MARCAÇÃO"), QStringLiteral("centralagenda ag"),
         QStringLiteral("ag.pac"), QStringLiteral("ag.datamarcacao"), QString(), QString(), chkCentMarc},
        {QStringLiteral("CMInterna"), QStringLiteral("CENTRAL MARCAÇÃO INTERNA"), QStringLiteral("cmiagenda ag"),
         QStringLiteral("ag.pac_cod"), QStringLiteral("ag.data"), QStringLiteral("ag.unid_cod"), QString(), chkCMInterna},
        {QStringLiteral("Farmacia"), QStringLiteral("FARMÁCIA"), QStringLiteral("Distrib dt"), QStringLiteral("dt.codpa"),
         QStringLiteral("dt.data"), QString(), QString(), chkFarmacia},
    };
}

void TfrmSel_ResumoPaciente::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(mk_data_inicial, mk_data_final, 10);
}

// Adds its values to params in the order of the question marks: row limit, period, lists, minimum.
// The age is the difference in years, less one while this year's birthday is still ahead: born
// 20/12/2000 and read on 10/06/2024 gives 24 - 1 = 23.
QString TfrmSel_ResumoPaciente::MontaSQLModulo(const TArea& area, QVariantList& params)
{
    const QString p = TFuncaoGeral::IdentificadorSQL(area.paciente);
    params << EditRegistros->text().trimmed().toInt();
    // The age in completed years at the report's date.
    QString sql = QStringLiteral("select first ? pa.CODI_PACIENTES, pa.NOME_PACIENTES, pa.NASC_PACIENTES, "
                                 "(datediff(year from pa.NASC_PACIENTES to current_date) - "
                                 "iif(dateadd(datediff(year from pa.NASC_PACIENTES to current_date) year to pa.NASC_PACIENTES) "
                                 "> current_date, 1, 0)) as Idade, ba.nome_bairros, count(")
        + p + QStringLiteral(") as Quant from ") + area.tabela + QStringLiteral(" inner join PACIENTES pa on pa.CODI_PACIENTES = ")
        + p + QStringLiteral(" left join BAIRROS ba on ba.CODI_BAIRROS = pa.CODI_BAIRROS ") + area.juncao
        + QStringLiteral(" where ") + RelComum::Periodo(area.data, mk_data_inicial->text(), mk_data_final->text(), params);
    sql += RelComum::Lista(paciente.check, p, paciente.edit, params);
    if (!area.unidade.isEmpty()) sql += RelComum::Lista(unidade.check, area.unidade, unidade.edit, params);
    // Idade is an expression, so grouping goes by position: 1 to 5 are the columns before the
    // count. The comparison is strict: with 10 in the field a patient with 10 records stays out
    // and one with 11 is listed. An empty field binds 0 and excludes nobody.
    sql += QStringLiteral(" group by 1, 2, 3, 4, 5 having count(") + p + QStringLiteral(") > ?");
    params << edtQtdAtend->text().trimmed().toInt();
    // The row limit applies after sorting, so the order also decides who is within it: by name, a
    // limit of 10 gives the first ten names, not the ten highest counts.
    switch (rgOrdem->currentIndex()) {
    case 1: return sql + QStringLiteral(" order by pa.NOME_PACIENTES");
    case 2: return sql + QStringLiteral(" order by ba.nome_bairros, pa.NOME_PACIENTES");
    // 6 is the position of the count in the select list; a column added before it shifts this
    // number and those of the group by.
    default: return sql + QStringLiteral(" order by 6 desc, pa.NOME_PACIENTES");
    }
}

void TfrmSel_ResumoPaciente::btnImprimeClick()
{
    if (!TFuncaoGeral::ValidaPeriodo(mk_data_inicial->text(), mk_data_final->text(), false, true)) {
        mk_data_inicial->setFocus();
        return;
    }
    // Runs before the queries are built, because MontaSQLModulo reads the limit from the field: 4
    // or an empty field becomes 10, while 5 stays.
    if (EditRegistros->text().trimmed().toInt() < 5) EditRegistros->setText(QStringLiteral("10"));
    RelComum::Protegido(this, [this] {
        // Every area's SQL, in the order they print, whatever boxes are ticked.
        struct Preparada {
            QString sql;
            QVariantList params;
        };
        QHash<QString, Preparada> sqls;
        QVector<QVariantList> linhas;
        for (const TArea& a : Areas()) {
            Preparada p;
            p.sql = MontaSQLModulo(a, p.params);
            TFuncaoConfig::GravaComandoSQL(p.sql, windowTitle());
            sqls.insert(a.sufixo, p);
            if (a.check->isChecked()) linhas << QVariantList{a.sufixo, a.titulo};
        }
        TfrmRel_ResumoPaciente rel(this);
        rel.qrlTituloRel->Text = TFuncaoGeral::TituloPeriodo(QStringLiteral("Resumo de Atendimentos por Paciente"),
                                                             mk_data_inicial, mk_data_final);
        // The callback reads sqls by reference, so sqls must outlive the rendering below. The
        // suffix it gets has to be a key of sqls: operator[] would add an empty entry for an
        // unknown one.
        rel.LinhasArea = [&sqls](const QString& area) -> std::unique_ptr<TReportSource> {
            const Preparada& p = sqls[area];
            return std::make_unique<TDbReportSource>(dmConexao->SQLConexao, p.sql, p.params);
        };
        rel.qrpPrincipalBeforePrint();
        TListReportSource areas({QStringLiteral("AREA"), QStringLiteral("TITULO")}, linhas);
        TReportOutput::Preview(rel.qrpPrincipal.Render(areas), this);
    });
}
