/*
 * Prints attendance (FAA) listings in several layouts and opens a chart of attendances per day.
 * For printing, btnImprimeClick stores the period in PeriodoSQL and picks one Imprime method from
 * the type and grouping combos. Each of these takes its where clause and bound values from
 * parametros, which calls MontaFiltros, and joins them to the shared SQL fragments. Layouts with
 * FAA totals first run a counting query through the shared dataset dmGeral->SDS1 and fill the
 * report object before it is emitted. The chart goes its own way and uses just the two period
 * fields.
 */
#include "USel_RecepcaoAtendim.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UGrafico.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"
#include "URelComum.h"
#include "URel_Recepcao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmSel_RecepcaoAtendim);

namespace {

// The tables every routine reads; the procedure lines join where they are read.
const QString kDe = QStringLiteral(" from ATENDNOVO A inner join UPS U on U.COD = A.UNID "
                                   "left join PACIENTES P on P.CODI_PACIENTES = A.PAC ");
// An inner join, so an attendance without procedure lines drops out and one with three lines comes
// back as three rows. That is why the FAA counts use count(distinct A.COD). Conditions on the
// alias AP are valid only where this fragment is present.
const QString kLinhas = QStringLiteral(" inner join ATPROCEDNOVO AP on AP.CODAT = A.COD ");
// The complement of kLinhas: attendances with no procedure line. It opens with "and", so it must
// follow a where clause, which the filter text from parametros supplies.
const QString kSemLinhas = QStringLiteral(" and not exists (select 1 from ATPROCEDNOVO X where X.CODAT = A.COD)");

// chave is both the column selected and the name the filter reads back, so campoCodigo must match
// it. tipo is compared with upper(t.nome) and must be in capitals. Both are pasted into the text,
// so pass fixed words from the code, not input. With CARATER_ATENDIMENTO, COD and true, it lists
// n.COD and n.nome in code order.
QString pesquisaTabNome(const QString& tipo, const QString& chave, bool ordenaCodigo)
{
    return QStringLiteral("select n.") + chave + QStringLiteral(", n.nome as Nome from tab_nome n inner join tab_tipo t on "
                                                                "t.cod = n.tab_tipo_cod where upper(t.nome) = '")
        + tipo + QStringLiteral("'") + (ordenaCodigo ? QStringLiteral(" order by n.cod") : QStringLiteral(" order by n.nome"));
}

// The distinct FAAs of each unit ("select A.UNID, count(distinct A.COD) ..."),
// kept per unit code and summed into the total.
void contaFaasUnidade(const QString& sql, const QVariantList& params, QHash<QString, qint64>& porUnidade, qint64& total)
{
    // SDS1 is shared through dmGeral, so a caller must not count on rows it had opened there
    // before. The query has to return the unit in column 0 and the count in column 1.
    TFuncaoGeral::AbreSQL1(sql, params);
    for (dmGeral->SDS1->First(); !dmGeral->SDS1->Eof(); dmGeral->SDS1->Next()) {
        const qint64 n = dmGeral->SDS1->Fields()[1]->Value().toLongLong();
        porUnidade.insert(dmGeral->SDS1->Fields()[0]->AsString(), n);
        // Adds to total rather than setting it, so the caller passes it in at zero: units with 12
        // and 8 FAAs leave 20. Summing units is exact because an attendance row carries a single
        // UNID.
        total += n;
    }
}

} // namespace

TfrmSel_RecepcaoAtendim::TfrmSel_RecepcaoAtendim(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmSel_RecepcaoAtendim"));
    setWindowTitle(QStringLiteral("Relatório Recepção"));
    auto* selecao = new QGroupBox(QStringLiteral("  Seleção  "), this);
    auto* g = new QGridLayout(selecao);
    MaskEdit1 = componente<QLineEdit>(selecao, "MaskEdit1");
    MaskEdit2 = componente<QLineEdit>(selecao, "MaskEdit2");
    for (QLineEdit* e : {MaskEdit1, MaskEdit2}) {
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // An empty date passes silently. This is only a warning: the text stays as typed, and
            // the period is checked again by btnImprimeClick before printing.
            if (!TFuncaoGeral::DataVazia(e->text()) && !TFuncaoGeral::DataValida(e->text()))
                TFuncaoGeral::Mensagem(QStringLiteral("Data invalida"));
        });
    }
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(MaskEdit1);
    periodo->addWidget(rotulo(QStringLiteral("Data Final:"), MaskEdit2, selecao));
    periodo->addWidget(MaskEdit2);
    g->addWidget(rotulo(QStringLiteral("Data Inicial:"), MaskEdit1, selecao), 0, 0);
    g->addLayout(periodo, 0, 1);
    unid.titulo = QStringLiteral("Unidades");
    unid.sql = QStringLiteral("select cod as Cod, nfan as NFan from ups order by nfan");
    unid.campoNome = QStringLiteral("NFan");
    unid.tituloNome = QStringLiteral("Nome da UPS");
    unid.larguraNome = 270;
    RelCadastro::CriaFiltro(selecao, g, 1, unid, "chkUnid", QStringLiteral("Unidade:"), "edtUnid", "spbtnPesqUnid");
    // Both professional filters search this same list. What separates them is the column each is
    // matched against in MontaFiltros: the consultation side uses AP.FUNC or A.MED, the nursing
    // side A.ENFERM.
    const QString servidores = QStringLiteral("select distinct f.cod as Cod, f.nome as Nome from funcionarios f "
                                              "inner join funcesp fe on fe.codfunc = f.cod order by 2");
    profCons.titulo = QStringLiteral("Servidores");
    profCons.sql = servidores;
    profCons.tituloNome = QStringLiteral("Servidores");
    profCons.larguraNome = 270;
    RelCadastro::CriaFiltro(selecao, g, 2, profCons, "ChkProfCons", QStringLiteral("Prof.Consulta:"), "EditProfCons",
                            "spbtnPesqCons");
    profEnferm.titulo = QStringLiteral("Enfermeiras(os)");
    profEnferm.sql = servidores;
    profEnferm.tituloNome = QStringLiteral("Enfermeiras(os)");
    profEnferm.larguraNome = 270;
    RelCadastro::CriaFiltro(selecao, g, 3, profEnferm, "ChkProfEnferm", QStringLiteral("Prof.Enferm:"), "EditProfEnferm",
                            "spbtnPesqEnf");
    // Builds its own search window because an FAA needs more columns than code and name. The first
    // argument of each AdicionaColuna repeats an alias of the select below, so the two change
    // together.
    faa.pesquisa = [this] {
        TfrmPesq_Generica pesquisa;
        pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Nro FAA"), QStringLiteral("C"), 80);
        pesquisa.AdicionaColuna(QStringLiteral("Data"), QStringLiteral("Data"), QStringLiteral("C"), 70);
        pesquisa.AdicionaColuna(QStringLiteral("Pac"), QStringLiteral("Paciente"), QStringLiteral("C"), 60);
        pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Paciente"), QStringLiteral("E"), 270);
        pesquisa.AdicionaColuna(QStringLiteral("DtAlt"), QStringLiteral("Ult.Alter."), QStringLiteral("E"), 120);
        pesquisa.AdicionaColuna(QStringLiteral("Comp"), QStringLiteral("Compet"), QStringLiteral("C"), 50);
        // Read when the search opens, so the list follows the period on screen at that moment. An
        // end that is not a valid date falls back to the session date on its own: with 01/03/2024
        // and a blank end, in a session dated 15/03/2024, the list covers 1 to 15 March.
        const QDate a = RelComum::Data(MaskEdit1), b = RelComum::Data(MaskEdit2);
        const QString sql = QStringLiteral("select a.cod as Cod, a.data as Data, a.pac as Pac, p.nome_pacientes as Nome, "
                                           "a.dtalt as DtAlt, a.comp as Comp from atendnovo a left join pacientes p on "
                                           "p.codi_pacientes = a.pac where a.data between ")
            + TFuncaoGeral::DataSQLValor(a.isValid() ? a : TFuncaoGeral::DataSessao()) + QStringLiteral(" and ")
            + TFuncaoGeral::DataSQLValor(b.isValid() ? b : TFuncaoGeral::DataSessao())
            + QStringLiteral(" order by a.data desc, a.cod, a.pac");
        const QString codigo = pesquisa.Pesquisa(QStringLiteral("Consulta de FAA"), QStringLiteral("Cod"), QStringLiteral("Nome"), sql, false);
        // An empty code means nothing was chosen, and the edit keeps what it had.
        if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(faa.edit, codigo);
    };
    RelCadastro::CriaFiltro(selecao, g, 4, faa, "chkFaa", QStringLiteral("FAA:"), "EditFaa", "spbtnPesqFAA");
    pac.pesquisa = [this] {
        TfrmPesq_Generica pesquisa;
        pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
        pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Paciente"), QStringLiteral("E"), 270);
        const QDate a = RelComum::Data(MaskEdit1), b = RelComum::Data(MaskEdit2);
        // The inner join offers only patients with an attendance in the period, and distinct lists
        // a patient with several attendances once. The other filters of the window do not narrow
        // this list.
        const QString sql = QStringLiteral("select distinct p.codi_pacientes as Cod, p.nome_pacientes as Nome from pacientes p "
                                           "inner join atendnovo a on a.pac = p.codi_pacientes where a.data between ")
            + TFuncaoGeral::DataSQLValor(a.isValid() ? a : TFuncaoGeral::DataSessao()) + QStringLiteral(" and ")
            + TFuncaoGeral::DataSQLValor(b.isValid() ? b : TFuncaoGeral::DataSessao()) + QStringLiteral(" order by 2");
        const QString codigo = pesquisa.Pesquisa(QStringLiteral("Pacientes"), QStringLiteral("Cod"), QStringLiteral("Nome"), sql, false);
        if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(pac.edit, codigo);
    };
    RelCadastro::CriaFiltro(selecao, g, 5, pac, "chkPac", QStringLiteral("Pacientes: "), "EditPac", "spbtnPesqPac");
    munic.pesquisa = [this] {
        TPesq_Monta::Pesquisa(QStringLiteral("frmMunicipio"), QStringLiteral("spbtnPesqMunic"), false, munic.edit, munic.check);
    };
    RelCadastro::CriaFiltro(selecao, g, 6, munic, "chkMunic", QStringLiteral("Município:"), "edtMunicipio", "spbtnPesqMunic");
    tipoAtend.titulo = QStringLiteral("Tipo de Atendimento");
    tipoAtend.sql = pesquisaTabNome(QStringLiteral("TIPO_ATENDIMENTO"), QStringLiteral("SEQ"), false);
    // The same word that was passed as chave above; the search returns the SEQ column as the code,
    // and MontaFiltros matches it against A.TIPOATEND_COD.
    tipoAtend.campoCodigo = QStringLiteral("SEQ");
    tipoAtend.tituloNome = QStringLiteral("Nome");
    tipoAtend.larguraNome = 260;
    RelCadastro::CriaFiltro(selecao, g, 7, tipoAtend, "chkTipoAtend", QStringLiteral("Tipo Atend.:"), "edtTipoAtend",
                            "sbtTipoAtend");
    chkIdade = botao<QCheckBox>(selecao, "chkIdade", QStringLiteral("Intervalo Idade: "));
    EdtIdadInic = componente<QLineEdit>(selecao, "EdtIdadInic");
    EdtIdadFim = componente<QLineEdit>(selecao, "EdtIdadFim");
    // Two digits for the lower age and three for the upper, so the interval can start at up to 99
    // and end above 100.
    EdtIdadInic->setMaxLength(2);
    EdtIdadFim->setMaxLength(3);
    // Lets in digits only, but also an empty text, which is why MontaFiltros tests for blanks
    // before using the ages.
    for (QLineEdit* e : {EdtIdadInic, EdtIdadFim})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    auto* idades = new QHBoxLayout;
    idades->addWidget(EdtIdadInic);
    idades->addWidget(rotulo(QStringLiteral("a"), EdtIdadFim, selecao));
    idades->addWidget(EdtIdadFim);
    g->addWidget(chkIdade, 8, 0);
    g->addLayout(idades, 8, 1);
    carater.titulo = QStringLiteral("Carater de Atendimento");
    carater.sql = pesquisaTabNome(QStringLiteral("CARATER_ATENDIMENTO"), QStringLiteral("COD"), true);
    carater.campoCodigo = QStringLiteral("COD");
    carater.tituloNome = QStringLiteral("Nome");
    carater.larguraNome = 260;
    RelCadastro::CriaFiltro(selecao, g, 9, carater, "chkCarater", QStringLiteral("Caráter Atend.:"), "edtCarater",
                            "SpeedButton1");
    chkExerce = botao<QCheckBox>(this, "chkExerce", QStringLiteral("Exerce Medicina"));
    rgOrdena = componente<QComboBox>(this, "rgOrdena");
    // The position of each item is the index into the ordens arrays of the Imprime methods; a new
    // or moved item has to be matched there.
    rgOrdena->addItems({QStringLiteral("Data"), QStringLiteral("Unidade"), QStringLiteral("Código")});
    rgTipoAtend = componente<QComboBox>(this, "rgTipoAtend");
    rgTipoAtend->addItems({QStringLiteral("COM Procedim."), QStringLiteral("SEM  Procedim."), QStringLiteral("Todos Atendim.")});
    rgagrupar = componente<QComboBox>(this, "rgagrupar");
    rgagrupar->addItems({QStringLiteral("Sem Agupamento"), QStringLiteral("Prof.da Consulta"), QStringLiteral("Prof.Enfermagem")});
    rgHorario = componente<QComboBox>(this, "rgHorario");
    // MontaFiltros tests positions 1 and 2 by number, and position 0 adds no condition, so this
    // order must not change.
    rgHorario->addItems({QStringLiteral("Todos Horários"), QStringLiteral("Somente Plantão"), QStringLiteral("Horário Normal")});
    btnImprime = botao<QPushButton>(this, "btnImprime", QStringLiteral("&Imprimir"));
    btnGrafico = botao<QPushButton>(this, "btnGrafico", QStringLiteral("Gráfico"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));
    auto* opcoes = new QGridLayout;
    opcoes->addWidget(chkExerce, 0, 0);
    opcoes->addWidget(rotulo(QStringLiteral("Ordenar por"), rgOrdena, this), 1, 0);
    opcoes->addWidget(rgOrdena, 1, 1);
    opcoes->addWidget(rotulo(QStringLiteral("Tipos Atendimento"), rgTipoAtend, this), 2, 0);
    opcoes->addWidget(rgTipoAtend, 2, 1);
    opcoes->addWidget(rotulo(QStringLiteral("Agrupar por"), rgagrupar, this, QStringLiteral("lblAgrupar")), 3, 0);
    opcoes->addWidget(rgagrupar, 3, 1);
    opcoes->addWidget(rotulo(QStringLiteral("Horário"), rgHorario, this), 4, 0);
    opcoes->addWidget(rgHorario, 4, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(selecao);
    principal->addLayout(opcoes);
    principal->addLayout(linhaDeBotoes({btnImprime, btnGrafico, btnFechar}));
    connect(chkIdade, &QCheckBox::toggled, this, &TfrmSel_RecepcaoAtendim::chkIdadeClick);
    // activated fires when the user picks an item, not when code calls setCurrentIndex, so the
    // handlers can set combos without setting each other off.
    connect(rgTipoAtend, &QComboBox::activated, this, &TfrmSel_RecepcaoAtendim::rgTipoAtendClick);
    connect(rgagrupar, &QComboBox::activated, this, &TfrmSel_RecepcaoAtendim::rgagruparClick);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmSel_RecepcaoAtendim::btnImprimeClick);
    connect(btnGrafico, &QPushButton::clicked, this, &TfrmSel_RecepcaoAtendim::btnGraficoClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    // Applies the unticked state to the age fields, since no toggled signal has fired yet.
    chkIdadeClick();
}

void TfrmSel_RecepcaoAtendim::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(MaskEdit1, MaskEdit2, 10);
}

void TfrmSel_RecepcaoAtendim::chkIdadeClick()
{
    TFuncaoGeral::HabilitaEdit(chkIdade, EdtIdadInic);
    TFuncaoGeral::HabilitaEdit(chkIdade, EdtIdadFim);
}

void TfrmSel_RecepcaoAtendim::rgTipoAtendClick()
{
    // Grouping is offered only for attendances with procedures. The hidden combo keeps its index,
    // though, and btnImprimeClick reads it for taTodos as well.
    const bool com = rgTipoAtend->currentIndex() == taCom;
    rgagrupar->setVisible(com);
    rgagrupar->setEnabled(com);
    // Presets the order by unit for this type. rgOrdena stays enabled, so the user can still
    // choose another order afterwards.
    if (rgTipoAtend->currentIndex() == taSem) rgOrdena->setCurrentIndex(orUnidade);
}

void TfrmSel_RecepcaoAtendim::rgagruparClick()
{
    if (rgTipoAtend->currentIndex() != taTodos) rgOrdena->setVisible(true);
}

// Returns the conditions as text to follow an existing where and appends their values to params in
// the order of the placeholders. Pass comLinhas as true only if the query also includes kLinhas,
// because the text may then refer to AP.
QString TfrmSel_RecepcaoAtendim::MontaFiltros(bool comLinhas, QVariantList& params)
{
    QString f;
    f += RelComum::Lista(unid.check, QStringLiteral("A.UNID"), unid.edit, params);
    // With lines, the professional is the one on each procedure line; without them, the one on the
    // attendance itself.
    f += RelComum::Lista(profCons.check, comLinhas ? QStringLiteral("AP.FUNC") : QStringLiteral("A.MED"), profCons.edit, params);
    f += RelComum::Lista(profEnferm.check, QStringLiteral("A.ENFERM"), profEnferm.edit, params);
    f += RelComum::Lista(faa.check, QStringLiteral("A.COD"), faa.edit, params);
    f += RelComum::Lista(pac.check, QStringLiteral("P.CODI_PACIENTES"), pac.edit, params);
    f += RelComum::Lista(munic.check, QStringLiteral("P.CODI_CIDADES"), munic.edit, params, true);
    f += RelComum::Lista(tipoAtend.check, QStringLiteral("A.TIPOATEND_COD"), tipoAtend.edit, params, true);
    // The interval counts only when both ends are filled; with one blank, no age condition is
    // added even though the box is ticked. Age is taken as of today, not of the attendance:
    // someone born 3650 days ago is 10 and falls within 10 to 12. A patient without a birth date
    // is left out, as the comparison with null is not true.
    if (chkIdade->isChecked() && !EdtIdadInic->text().trimmed().isEmpty() && !EdtIdadFim->text().trimmed().isEmpty()) {
        f += QStringLiteral(" and ((current_date - P.NASC_PACIENTES) / 365 between ? and ?)");
        params << TFuncaoGeral::InteiroSQL(EdtIdadInic->text().trimmed()).toInt()
               << TFuncaoGeral::InteiroSQL(EdtIdadFim->text().trimmed()).toInt();
    }
    f += RelComum::Lista(carater.check, QStringLiteral("A.CARATER_COD"), carater.edit, params, true);
    if (rgHorario->currentIndex() == 1) f += QStringLiteral(" and A.PLANTAO = 'S'");
    // A null PLANTAO counts as normal hours, so rows where the flag was not filled in appear here
    // and not under position 1.
    if (rgHorario->currentIndex() == 2) f += QStringLiteral(" and (A.PLANTAO is null or A.PLANTAO = 'N')");
    // With lines, the CBO of the procedure line decides; without them, one medical CBO among the
    // professional's FUNCESP rows is enough. exists is used instead of a join so that a
    // professional with several such rows does not multiply the attendances listed and counted.
    if (chkExerce->isChecked())
        f += comLinhas ? QStringLiteral(" and exists (select 1 from CBO C where C.CODIGO = AP.CODCBO and C.MEDICO = 1)")
                       : QStringLiteral(" and exists (select 1 from FUNCESP FE inner join CBO C on C.CODIGO = FE.CBO "
                                        "where FE.CODFUNC = A.MED and C.MEDICO = 1)");
    return f;
}

// Returns the values and hands back the where clause in filtro. PeriodoSQL must already be set,
// which btnImprimeClick does before it picks a layout.
QVariantList TfrmSel_RecepcaoAtendim::parametros(bool comLinhas, QString& filtro)
{
    // A copy, so each call starts with its own pair of dates. The union reports call this twice
    // and need the period once per half. The dates come first because "A.DATA between ? and ?"
    // opens the clause.
    QVariantList params = PeriodoSQL;
    filtro = QStringLiteral(" where A.DATA between ? and ?") + MontaFiltros(comLinhas, params);
    return params;
}

QString TfrmSel_RecepcaoAtendim::titulo(const QString& texto) const
{
    return TFuncaoGeral::TituloPeriodo(texto, MaskEdit1, MaskEdit2);
}

void TfrmSel_RecepcaoAtendim::btnImprimeClick()
{
    if (TFuncaoGeral::PeriodoInvalido(MaskEdit1, MaskEdit2)) return;
    RelComum::Protegido(this, [this] {
        // Set before the switch, because each Imprime method reads the period through parametros
        // and not from the fields.
        PeriodoSQL = {RelComum::Data(MaskEdit1), RelComum::Data(MaskEdit2)};
        switch (rgTipoAtend->currentIndex()) {
        case taSem: ImprimeSemProcedimentos(); break;
        case taTodos:
            if (rgagrupar->currentIndex() > 0)
                ImprimeTodosAgrupado();
            else
                ImprimeTodos();
            break;
        default:
            if (rgagrupar->currentIndex() > 0)
                ImprimeAgrupadoServidor();
            else
                ImprimeComProcedimentos();
            break;
        }
    });
}

void TfrmSel_RecepcaoAtendim::ImprimeComProcedimentos()
{
    QString filtro;
    const QVariantList params = parametros(true, filtro);
    // Holds everything from the from clause to the conditions. The listing and the count share it
    // along with params, so the totals cover the same attendances as the rows. The joins must
    // stand before filtro, which begins with where.
    const QString de = kDe + kLinhas + QStringLiteral("left join FUNCIONARIOS F on F.COD = AP.FUNC "
                                                      "left join FUNCIONARIOS E on E.COD = A.ENFERM ") + filtro;
    // Indexed by rgOrdena. qBound keeps the index inside the array, turning the -1 of a combo with
    // no selection into 0, the date.
    static const char* const ordens[] = {"A.DATA", "A.UNID", "A.COD"};
    // The unit leads whatever order is chosen, and the key applies within it. With Unidade chosen
    // the key merely repeats A.UNID, so rows go by the names of the professionals.
    const QString sql = QStringLiteral("select U.NFAN, A.UNID, A.COD, A.DATA, F.NOME as PROFCONS, E.NOME as PROFENF, "
                                       "P.NOME_PACIENTES, A.TIPOATEND_COD, A.MOT, AP.CODCBO, AP.CODPROCED, A.USU")
        + de + QStringLiteral(" order by U.NFAN, A.UNID, ") + QString::fromLatin1(ordens[qBound(0, rgOrdena->currentIndex(), 2)])
        + QStringLiteral(", F.NOME, E.NOME");
    TfrmRel_RecepcaoComAtend rel(this);
    rel.qrlTituloRel->Text = titulo(rel.qrlTituloRel->Text);
    // The distinct FAAs of each unit, with the same conditions.
    contaFaasUnidade(QStringLiteral("select A.UNID, count(distinct A.COD)") + de + QStringLiteral(" group by A.UNID"), params,
                     rel.FaasUnidade, rel.TotalFaas);
    // Comes after the count, because the totals must be in rel before the report is produced.
    RelComum::Emite(rel, sql, params, windowTitle());
}

void TfrmSel_RecepcaoAtendim::ImprimeAgrupadoServidor()
{
    QString filtro;
    const QVariantList params = parametros(true, filtro);
    // The professional is joined from the procedure line, so an attendance handled by two people
    // appears under both. The left join keeps lines whose FUNC has no match.
    const QString de = kDe + kLinhas + QStringLiteral("left join FUNCIONARIOS F on F.COD = AP.FUNC ") + filtro;
    QString sql = QStringLiteral("select U.NFAN, A.UNID, AP.FUNC, F.NOME as PROFCONS, A.PAC, P.NOME_PACIENTES, "
                                 "A.TIPOATEND_COD, A.COD, A.DATA, A.PLANTAO, A.MOT, "
                                 "cast((current_date - P.NASC_PACIENTES) / 365 as integer) as IDADE, AP.CODCBO, AP.CODPROCED")
        + de;
    if (rgOrdena->currentIndex() == orData) sql += QStringLiteral(" order by A.UNID, F.NOME, AP.FUNC, A.PAC");
    TFrmRelRecepcaoAgrupaServidordosProcedimentos rel(this);
    rel.qrlTituloRel->Text = titulo(rel.qrlTituloRel->Text);
    TFuncaoGeral::AbreSQL1(QStringLiteral("select A.UNID, AP.FUNC, count(distinct A.COD)") + de
                               + QStringLiteral(" group by A.UNID, AP.FUNC"),
                           params);
    for (dmGeral->SDS1->First(); !dmGeral->SDS1->Eof(); dmGeral->SDS1->Next()) {
        const QString unidade = dmGeral->SDS1->Fields()[0]->AsString();
        const qint64 n = dmGeral->SDS1->Fields()[2]->Value().toLongLong();
        // Keyed by unit and professional joined by a bar, such as 3|120, since one person may work
        // in several units. The report must build its lookup key in the same form.
        rel.FaasServidor.insert(unidade + QLatin1Char('|') + dmGeral->SDS1->Fields()[1]->AsString(), n);
        // Unit and grand totals are sums of the counts per professional. One FAA with lines by
        // professionals 120 and 121 adds 1 to each of them and so 2 to the unit, unlike the
        // distinct count of contaFaasUnidade.
        rel.FaasUnidade[unidade] += n;
        rel.TotalFaas += n;
    }
    RelComum::Emite(rel, sql, params, windowTitle());
}

void TfrmSel_RecepcaoAtendim::ImprimeSemProcedimentos()
{
    QString filtro;
    // false, because this query has no AP alias; the professional filter then works on A.MED, the
    // same column that supplies PROFCONS below.
    const QVariantList params = parametros(false, filtro);
    // Complete clauses, since here the chosen key comes first and the unit is not always in front.
    // By code, for instance, the units are mixed.
    static const char* const ordens[] = {
        " order by A.DATA, U.NFAN, A.UNID, F.NOME, A.COD, P.NOME_PACIENTES, A.MOT",
        " order by U.NFAN, A.UNID, A.DATA, F.NOME, A.COD, P.NOME_PACIENTES, A.MOT",
        " order by A.COD, A.DATA, U.NFAN, A.UNID, F.NOME, P.NOME_PACIENTES, A.MOT",
    };
    // The left joins on staff keep attendances with no A.MED or A.ENFERM. kSemLinhas goes between
    // filtro and the order, as it continues the where clause.
    const QString sql = QStringLiteral("select U.NFAN, A.COD, A.DATA, F.NOME as PROFCONS, E.NOME as PROFENF, P.NOME_PACIENTES, "
                                       "A.TIPOATEND_COD, A.MOT, A.UNID, "
                                       "cast((current_date - P.NASC_PACIENTES) / 365 as integer) as IDADE")
        + kDe + QStringLiteral("left join FUNCIONARIOS F on F.COD = A.MED left join FUNCIONARIOS E on E.COD = A.ENFERM ")
        + filtro + kSemLinhas + QString::fromLatin1(ordens[qBound(0, rgOrdena->currentIndex(), 2)]);
    TFrmRelRecepcoesSemProcedimentos rel(this);
    rel.qrlTituloRel->Text = titulo(rel.qrlTituloRel->Text);
    RelComum::Emite(rel, sql, params, windowTitle());
}

void TfrmSel_RecepcaoAtendim::ImprimeTodosAgrupado()
{
    QString filtroSem, filtroCom;
    // The halves filter different columns, so each gets its own text and values. The values are
    // joined in the order the halves stand in the statement, without procedures first; swapping
    // the halves means swapping these calls.
    QVariantList params = parametros(false, filtroSem);
    params += parametros(true, filtroCom);
    // The leading 1 and 2 of the labels make "order by 1" print the group without procedures
    // first. The null is cast to bigint so that the column has a type matching the procedure count
    // of the second half. There, an FAA with three lines counts as 1 FAA and 3 procedures, hence
    // distinct on A.COD but not on AP.CODIGO.
    const QString sql =
        QStringLiteral("select cast('1 - Sem Procedimentos' as varchar(25)) as CONSULTA, U.NFAN, A.UNID as COD_UNIDADE, "
                       "A.TIPOATEND_COD, cast(iif(A.MED is null, ' -  ' || '  Sem Informações   ', A.MED || ' - ' || "
                       "coalesce(F.NOME, '')) as varchar(120)) as CODIGO_E_MEDICO, count(distinct A.COD) as QUANTIDADE_DE_FAA, "
                       "cast(null as bigint) as QUANTIDADE_DE_PROCEDIMENTOS")
        + kDe + QStringLiteral("left join FUNCIONARIOS F on F.COD = A.MED ") + filtroSem + kSemLinhas
        + QStringLiteral(" group by 1, 2, 3, 4, 5 union all "
                         "select cast('2 - Com Procedimentos' as varchar(25)), U.NFAN, A.UNID, A.TIPOATEND_COD, "
                         "cast(A.MED || ' - ' || coalesce(F.NOME, '') as varchar(120)), count(distinct A.COD), count(AP.CODIGO)")
        + kDe + kLinhas + QStringLiteral("inner join FUNCIONARIOS F on F.COD = A.MED ") + filtroCom
        + QStringLiteral(" group by 1, 2, 3, 4, 5 order by 1, 2, 3, 5");
    TFrmRelAnaliticoRecepcaoTodos rel(this);
    rel.qrlTituloRel->Text = titulo(rel.qrlTituloRel->Text);
    RelComum::Emite(rel, sql, params, windowTitle());
}

void TfrmSel_RecepcaoAtendim::ImprimeTodos()
{
    QString filtroSem, filtroCom;
    QVariantList params = parametros(false, filtroSem);
    // Kept apart from params because the count further down runs only the second half and must not
    // receive the values of the first.
    const QVariantList paramsCom = parametros(true, filtroCom);
    params += paramsCom;
    const QString pessoas = QStringLiteral("left join FUNCIONARIOS F on F.COD = A.MED left join FUNCIONARIOS E on E.COD = A.ENFERM ");
    const QString deCom = kDe + kLinhas + pessoas + filtroCom;
    // The halves cannot overlap, one needing procedure lines and the other none. union all also
    // keeps repeated lines of an FAA with the same procedure and CBO, which a plain union would
    // merge into one. The casts of null give the first half columns that fit CODPROCED and CODCBO.
    // Here "order by 1 desc" puts the group with procedures first, the reverse of the grouped
    // layout.
    const QString sql =
        QStringLiteral("select cast('1 - Sem Procedimentos' as varchar(25)) as CONSULTA, U.NFAN, A.UNID, A.COD, A.DATA, "
                       "A.TIPOATEND_COD, F.NOME as PROFCONS, E.NOME as PROFENF, P.NOME_PACIENTES, "
                       "cast(null as varchar(10)) as CODPROCED, cast(null as varchar(6)) as CODCBO")
        + kDe + pessoas + filtroSem + kSemLinhas
        + QStringLiteral(" union all select cast('2 - Com Procedimentos' as varchar(25)), U.NFAN, A.UNID, A.COD, A.DATA, "
                         "A.TIPOATEND_COD, F.NOME, E.NOME, P.NOME_PACIENTES, AP.CODPROCED, AP.CODCBO")
        + deCom + QStringLiteral(" order by 1 desc, 2, 3");
    TFrmRelatorioComTodosAtendimentos rel(this);
    rel.qrlTituloRel->Text = titulo(rel.qrlTituloRel->Text);
    // Counts with deCom, so the unit and grand totals are of attendances with procedures; those of
    // the first half are not in them.
    contaFaasUnidade(QStringLiteral("select A.UNID, count(distinct A.COD)") + deCom + QStringLiteral(" group by A.UNID"),
                     paramsCom, rel.FaasUnidade, rel.TotalFaas);
    RelComum::Emite(rel, sql, params, windowTitle());
}

void TfrmSel_RecepcaoAtendim::btnGraficoClick()
{
    // The query gives one row per day that has attendances; a day with none has no row. The cross
    // join repeats one PREFEITURA name on each row, and "first 1" stops a second name from
    // doubling the days. If that table is empty, the chart gets no rows.
    RelComum::Protegido(this, [this] {
        // The period as it stands (no date check): the texts go bound, as
        // the database reads a date; the filters do not apply to the chart.
        const QString sql = QStringLiteral("select count(A.COD) as QTD, A.DATA, PR.NOME from ATENDNOVO A "
                                           "cross join (select first 1 NOME from PREFEITURA) PR "
                                           "where A.DATA between cast(cast(? as varchar(20)) as date) "
                                           "and cast(cast(? as varchar(20)) as date) "
                                           "group by A.DATA, PR.NOME order by A.DATA");
        // Firebird reads a date with slashes as month first and one with dots as day first:
        // 05/03/2024 would become 3 May, while 05.03.2024 is 5 March. A blank field binds null,
        // and between with a null end matches no row.
        auto data = [](const QLineEdit* e) -> QVariant {
            if (TFuncaoGeral::DataVazia(e->text())) return QVariant();
            return e->text().trimmed().replace(QLatin1Char('/'), QLatin1Char('.'));
        };
        const QVariantList valores{data(MaskEdit1), data(MaskEdit2)};
        auto* grafico = qobject_cast<TfrmGrafico*>(TFuncaoConfig::CriaForm(QStringLiteral("frmGrafico"), false, true, 2));
        // The cast gives null if the form was not created or is of another class; leaving here
        // keeps frmGrafico as it was.
        if (!grafico) return;
        frmGrafico = grafico;
        // The chart is filled before the window is shown. The field texts go in unchanged as the
        // caption of the period, while the query takes the converted values.
        grafico->MontaGrafico(sql, QStringLiteral("Atendimentos"), MaskEdit1->text() + QStringLiteral(" a ") + MaskEdit2->text(),
                              QString(), valores);
        TFuncaoConfig::MostraForm(grafico);
    });
}
