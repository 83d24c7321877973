/*
 * Prints a pharmacy summary for a period: the patients served most, the medicines dispensed most,
 * and totals by medicine type and by unit. The window turns its filters into six queries, and
 * Imprime validates the input, runs them in one transaction and copies the rows into a report
 * object. That object creates its bands in its constructor but reads the totals through callbacks
 * when it renders. The order therefore matters: fill the object, sort it with Ordena, call Linhas
 * to size the summary band and get the rows, then render.
 */
#include "UResumoFarmacia.h"

#include "ClassRegistry.h"
#include "ReportPreview.h"
#include "UDMConexao.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesquisa_Montagem.h"
#include "UPesquisaPacientes.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

REGISTRA_CLASSE(TFrmResumoFarmacia);

namespace {
QString S(const char* t) { return QString::fromUtf8(t); }

// Height of a line of the text columns (Arial 8), with room to spare.
constexpr qreal kLinhaTexto = 4.0;

// Shows the wait cursor for the life of a scope. Qt keeps override cursors on a stack, so each one
// set needs one restore; doing that in the destructor covers exceptions and early returns too.
struct TCursorEspera {
    TCursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorEspera() { QGuiApplication::restoreOverrideCursor(); }
};
} // namespace

// ---------------------------------------------------------------- layout

TFrmRelatorioResumoControleFarmacia::TFrmRelatorioResumoControleFarmacia()
{
    TReport& r = QuickRep1;
    r.Caption = S("Resumo de Pacientes e Medicamentos na Farmácia");
    // Makes a print condition that holds for rows of section n: 1 is the patients, 2 the
    // medicines. It lets both lists share one set of bands.
    const auto secao = [](int n) { return [n](const TReportRow& row) { return row.integer(QStringLiteral("SECAO")) == n; }; };

    // One group per list: its heading and column titles, its rows, and
    // (patients) the totals of the patients served.
    TReportGroup& g = r.AddGroup(QStringLiteral("SECAO"));
    TReportBand& gh = g.Header(13);
    gh.RepeatOnNewPage = true;
    gh.Font.Bold = true;
    gh.AddLabel(0, 1, Largura, 5, S("PACIENTES MAIS ATENDIDOS")).center().size(9).printIf(secao(1));
    gh.AddLabel(0, 1, Largura, 5, S("MEDICAMENTOS MAIS DISTRIBUIDOS")).center().size(9).printIf(secao(2));
    // A column of a list: its title, left edge, width and whether it is aligned right.
    struct C {
        const char* titulo;
        qreal x, w;
        bool direita;
    };
    // The detail fields below pick their columns by index in these arrays. A column inserted in
    // the middle shifts the later ones, and the matching AddField calls have to follow.
    const C pacientes[] = {{"Código", 0, 15, true},     {"Nome", 17, 62, false},  {"Bairro", 80, 45, false},
                           {"Data Nasc.", 126, 20, false}, {"Idade", 147, 12, true}, {"Quant.", 162, 28, true}};
    const C medicamentos[] = {{"Código", 0, 15, true},
                              {"Descrição", 17, 75, false},
                              {"Unidade", 93, 30, false},
                              {"Quant. Distribuições", 124, 33, true},
                              {"Quant. Medicamentos", 158, 32, true}};
    // Both sets of titles lie at the same height in the same band; the print condition lets only
    // the set of the current section appear.
    for (const C& c : pacientes) {
        TReportItem& i = gh.AddLabel(c.x, 7, c.w, 5, S(c.titulo)).printIf(secao(1));
        if (c.direita) i.right();
    }
    for (const C& c : medicamentos) {
        TReportItem& i = gh.AddLabel(c.x, 7, c.w, 5, S(c.titulo)).printIf(secao(2));
        if (c.direita) i.right();
    }
    gh.AddHLine(12.5);

    TReportBand& d = r.Detail(5);
    // The code needs no condition, because both lists begin with the same column, at 0 and 15
    // wide.
    d.AddField(pacientes[0].x, 0, pacientes[0].w, 5, QStringLiteral("CODIGO")).right();
    d.AddField(pacientes[1].x, 0, pacientes[1].w, 5, QStringLiteral("NOME")).printIf(secao(1));
    // COMPL has two meanings: the district in a patient's row and the unit name in a medicine's
    // row, hence two fields with different positions.
    d.AddField(pacientes[2].x, 0, pacientes[2].w, 5, QStringLiteral("COMPL")).printIf(secao(1));
    d.AddField(pacientes[3].x, 0, pacientes[3].w, 5, QStringLiteral("NASC")).format(TReportFormat::Date()).printIf(secao(1));
    d.AddField(pacientes[4].x, 0, pacientes[4].w, 5, QStringLiteral("IDADE")).right().printIf(secao(1));
    d.AddField(pacientes[5].x, 0, pacientes[5].w, 5, QStringLiteral("QUANT")).right().printIf(secao(1));
    d.AddField(medicamentos[1].x, 0, medicamentos[1].w, 5, QStringLiteral("NOME")).printIf(secao(2));
    d.AddField(medicamentos[2].x, 0, medicamentos[2].w, 5, QStringLiteral("COMPL")).printIf(secao(2));
    d.AddField(medicamentos[3].x, 0, medicamentos[3].w, 5, QStringLiteral("QUANT")).right().printIf(secao(2));
    d.AddField(medicamentos[4].x, 0, medicamentos[4].w, 5, QStringLiteral("QTDMEDIC")).right().printIf(secao(2));

    TReportBand& gf = g.Footer(8);
    // The footer belongs to the patients alone; without this condition their totals would appear
    // again after the medicines.
    gf.PrintIf = secao(1);
    gf.Font.Bold = true;
    gf.AddHLine(0.5);
    gf.AddCalc(0, 2, 95, 5, [this](const TReportRow&) -> QVariant { return QtdPac.toString(); })
        .prefix(S("Total Geral de Pacientes Atendidos.: "));
    gf.AddCalc(95, 2, 95, 5, [this](const TReportRow&) -> QVariant { return QtdDis.toString(); })
        .prefix(S("Total Geral de Distribuições.: ")).right();

    // The period's totals, then the types beside the units as text columns,
    // then their totals; the columns' height is set by Linhas().
    TReportBand& s = r.Summary(30);
    // The band's address is kept because its height depends on how many types and units are added
    // later.
    m_resumo = &s;
    s.AddHLine(0.5);
    s.AddLabel(0, 2, 80, 5, S("Total Geral  de Distribuições no período:")).bold();
    s.AddCalc(124, 2, 33, 5, [this](const TReportRow&) -> QVariant { return TotalDistribuicoes.toString(); }).right();
    s.AddCalc(158, 2, 32, 5, [this](const TReportRow&) -> QVariant { return TotalMedicamentos.toString(); }).right();
    s.AddLabel(0, 10, 72, 5, S("TOTAL DO TIPO DE MEDICAMENTO")).bold().center();
    s.AddLabel(78, 10, 112, 5, S("TOTAL DO TIPO DE UNIDADE DE MEDIDA")).bold().center();
    s.AddLabel(0, 15, 48, 5, S("Tipo")).bold();
    s.AddLabel(48, 15, 24, 5, S("Quantidade")).bold().right();
    s.AddLabel(78, 15, 18, 5, S("Codigo")).bold();
    s.AddLabel(96, 15, 46, 5, S("Tipo")).bold();
    s.AddLabel(142, 15, 24, 5, S("Quant. Distrib.")).bold().right();
    s.AddLabel(166, 15, 24, 5, S("Quant. Medic.")).bold().right();
    s.AddHLine(20);
    // Each text column names the string list it prints through a pointer to member, so one loop
    // can create all six.
    const struct {
        qreal x, w;
        QStringList TFrmRelatorioResumoControleFarmacia::*linhas;
        bool direita;
    } colunas[] = {{0, 48, &TFrmRelatorioResumoControleFarmacia::TipoNome, false},
                   {48, 24, &TFrmRelatorioResumoControleFarmacia::TipoQuant, true},
                   {78, 18, &TFrmRelatorioResumoControleFarmacia::UnidCodigo, false},
                   {96, 46, &TFrmRelatorioResumoControleFarmacia::UnidNome, false},
                   {142, 24, &TFrmRelatorioResumoControleFarmacia::UnidDistrib, true},
                   {166, 24, &TFrmRelatorioResumoControleFarmacia::UnidMedic, true}};
    for (const auto& c : colunas) {
        // The pointer is copied because the callback outlives this loop and the local array;
        // capturing c by reference would leave it dangling.
        auto linhas = c.linhas;
        // A whole column is a single item whose lines are joined by line breaks. Line n of one
        // column stays beside line n of the next only while the lists have equal lengths and no
        // entry contains a line break.
        TReportItem& i = s.AddCalc(c.x, 21, c.w, kLinhaTexto, [this, linhas](const TReportRow&) -> QVariant {
            return (this->*linhas).join(QLatin1Char('\n'));
        });
        i.memo();
        if (c.direita) i.right();
        m_colunas << &i;
    }
    // The totals start at 26, which fits one text line: 21 + 4 + 1. Linhas moves them down when
    // there are more.
    m_rodape << &s.AddLabel(0, 26, 48, 5, S("Total Geral :")).bold()
             << &s.AddCalc(48, 26, 24, 5, [this](const TReportRow&) -> QVariant { return Inteiro(TotalTipo); }).right().bold()
             << &s.AddCalc(142, 26, 24, 5, [this](const TReportRow&) -> QVariant { return Inteiro(TotalUnidDistrib); })
                     .right()
                     .bold()
             << &s.AddCalc(166, 26, 24, 5, [this](const TReportRow&) -> QVariant { return Inteiro(TotalUnidMedic); })
                     .right()
                     .bold();
}

// Cuts valor to precisao characters, unless precisao is negative, and then pads it on the left to
// largura. A text longer than largura is not shortened by it. "Comprimido revestido" with 2 and 18
// becomes "Comprimido revesti"; "42" with 6 and no cut gets four leading spaces.
QString TFrmRelatorioResumoControleFarmacia::Formata(const QString& valor, int largura, int precisao)
{
    QString s = precisao >= 0 ? valor.left(precisao) : valor;
    if (s.size() < largura) s = QString(largura - s.size(), QLatin1Char(' ')) + s;
    return s;
}

// Appends one entry to both lists of the type table, which keeps their lines side by side. The
// total adds the number itself, so formatting cannot affect it.
void TFrmRelatorioResumoControleFarmacia::AdicionaTipo(const QString& nome, qint64 quantidade)
{
    TipoNome << Formata(nome, 2, 18);
    TipoQuant << Formata(Inteiro(quantidade), 6);
    TotalTipo += quantidade;
}

// The four lists of the unit table grow together, one entry each per call. Adding to one of them
// elsewhere would shift its column against the others.
void TFrmRelatorioResumoControleFarmacia::AdicionaUnidade(const QString& codigo, const QString& nome,
                                                          qint64 distribuicoes, qint64 medicamentos)
{
    UnidCodigo << Formata(codigo, 0, 6);
    UnidNome << Formata(nome, 0, 15);
    UnidDistrib << Formata(Inteiro(distribuicoes), 5);
    UnidMedic << Formata(Inteiro(medicamentos), 5);
    TotalUnidDistrib += distribuicoes;
    TotalUnidMedic += medicamentos;
}

// Sorts both lists by the same rule, descending in either key: quantity first with the name as
// tie-breaker, or the reverse. The queries have already picked the rows by count, so sorting by
// name changes their order and not which ones are printed.
void TFrmRelatorioResumoControleFarmacia::Ordena(bool porQuantidade)
{
    const auto compara = [porQuantidade](const TLinhaResumoFarmacia& a, const TLinhaResumoFarmacia& b) {
        // Case is ignored, so "Ana" and "ANA" count as the same name and the quantity, or else the
        // query's order, decides.
        const int nome = QString::compare(a.Nome, b.Nome, Qt::CaseInsensitive);
        if (porQuantidade) {
            if (a.Quantidade != b.Quantidade) return a.Quantidade > b.Quantidade;
            return nome > 0;
        }
        if (nome != 0) return nome > 0;
        return a.Quantidade > b.Quantidade;
    };
    // A stable sort keeps rows that are equal in both keys in the order the query returned them.
    std::stable_sort(PacientesAtendidos.begin(), PacientesAtendidos.end(), compara);
    std::stable_sort(DistribMedicamentos.begin(), DistribMedicamentos.end(), compara);
}

// Sizes the summary band for the types and units added so far and returns the rows of both lists.
// It has to run after the last AdicionaTipo or AdicionaUnidade and before Render.
std::unique_ptr<TReportSource> TFrmRelatorioResumoControleFarmacia::Linhas()
{
    // The two tables stand side by side, so the longer one sets the height. With 3 types and 5
    // units n is 5, altura is 20, the totals move to 42 and the band becomes 48 high.
    const qsizetype n = std::max(TipoNome.size(), UnidNome.size());
    // At least one line is reserved, so empty tables still keep the totals clear of the titles.
    const qreal altura = std::max<qreal>(1, qreal(n)) * kLinhaTexto;
    for (TReportItem* i : m_colunas) i->H = altura;
    for (TReportItem* i : m_rodape) i->Y = 21 + altura + 1;
    m_resumo->Height = 21 + altura + 7;

    QVector<QVariantList> linhas;
    // The values follow the order of the column names given to the source below. Columns a section
    // does not use get a null value, so every row has eight.
    for (const TLinhaResumoFarmacia& l : PacientesAtendidos)
        linhas << QVariantList{1, l.Codigo, l.Nome, l.Complemento, l.Nascimento, l.Idade, l.Quantidade, QVariant()};
    for (const TLinhaResumoFarmacia& l : DistribMedicamentos)
        linhas << QVariantList{2, l.Codigo, l.Nome, l.Complemento, QVariant(), QVariant(), l.Quantidade, l.QtdMedic};
    return std::make_unique<TListReportSource>(
        QStringList{S("SECAO"), S("CODIGO"), S("NOME"), S("COMPL"), S("NASC"), S("IDADE"), S("QUANT"), S("QTDMEDIC")},
        std::move(linhas));
}

// ---------------------------------------------------------------- window

TFrmResumoFarmacia::TFrmResumoFarmacia(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(QStringLiteral("FrmResumoFarmacia"));
    setWindowTitle(S("Resumo da Farmácia (Pacientes e Distribuicões)"));
    CriaPeriodo();
    almoxarifado = CriaFiltroAlmox("chkalmoxarifado", "EdtAlmoxarifado", "spbtnAlmoxarifado", S("Almoxarifado:"), true);
    // The callback captures this and not the filter, because paciente receives its value only when
    // CriaFiltro returns.
    paciente = CriaFiltro("chkPaciente", "EdtPaciente", "spbtnPaciente", S("Paciente:"), [this] {
        if (!paciente.ck->isChecked()) return;
        QString codigo;
        PesquisaPacientes()->Pesquisa(codigo);
        // An empty code means that no patient was chosen, and the edit keeps what it had.
        if (!codigo.isEmpty()) TFuncaoConfig::AcrescentaRetornoPesquisa(paciente.edt, codigo);
    });
    medicamento = CriaFiltro("chkMedicamento", "EdtMedicamento", "spbtnMedicamento", S("Medicamento:"), [this] {
        PesquisaLista(medicamento, S("select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"),
                      S("Nomeabr"), {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 300}});
    });
    tipoMedicamento = CriaFiltro("chkTipoMedicamento", "Edt_TpMedic", "spbtnTpMedic", S("Tipo de Medic.:"), [this] {
        PesquisaLista(tipoMedicamento,
                      S("select n.cod, n.nome from tab_nome n inner join tab_tipo t on t.cod = n.tab_tipo_cod"
                        " where n.ativo = 'S' and Upper(t.nome) = 'TIPO_MEDICAM' order by n.nome"),
                      S("Tipo de Medicamento"), S("Nome"),
                      {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Tipo de Medicamento"), S("E"), 270}});
    });
    municipio = CriaFiltro("chkMunic", "edtMunicipio", "spbtnPesqMunic", S("Município:"), [this] {
        TPesq_Monta::Pesquisa(QStringLiteral("frmMunicipio"), QStringLiteral("spbtnPesqMunic"), false, municipio.edt,
                              municipio.ck);
    });
    // The municipality box has no click action: its edit is read-only and
    // filled by the search alone.
    disconnect(municipio.ck, &QCheckBox::toggled, this, nullptr);
    // With the box's toggled connections to this window gone, ticking it no longer changes the
    // edit through them, so its state is set here once.
    municipio.edt->setEnabled(true);
    municipio.edt->setReadOnly(true);

    // These are second names for the filters' own widgets, not copies; a change through either
    // name shows in both.
    chkalmoxarifado = almoxarifado.ck;
    EdtAlmoxarifado = almoxarifado.edt;
    chkPaciente = paciente.ck;
    EdtPaciente = paciente.edt;
    chkMedicamento = medicamento.ck;
    EdtMedicamento = medicamento.edt;
    chkTipoMedicamento = tipoMedicamento.ck;
    Edt_TpMedic = tipoMedicamento.edt;
    chkMunic = municipio.ck;
    edtMunicipio = municipio.edt;
    spbtnPesqMunic = municipio.spbtn;

    auto* opcoes = new QGroupBox(S("  Opções  "), this);
    auto* fl = new QFormLayout(opcoes);
    chkOrdem = botao<QCheckBox>(opcoes, "chkOrdem", S("Ordem de Quantidade"));
    chkOrdem->setChecked(true);
    fl->addRow(chkOrdem);
    EditRegistros = componente<QLineEdit>(opcoes, "EditRegistros");
    EditRegistros->setText(QStringLiteral("12"));
    // A validator still lets the field be left blank while typing, so LeQuantidades checks the
    // text again before it is used.
    EditRegistros->setValidator(new QIntValidator(0, 99999, EditRegistros));
    fl->addRow(rotulo(S("Qtd. a Imprimir.:"), EditRegistros, opcoes), EditRegistros);
    edtQtdAtend = componente<QLineEdit>(opcoes, "edtQtdAtend");
    edtQtdAtend->setText(QStringLiteral("10"));
    edtQtdAtend->setValidator(new QIntValidator(0, 99999, edtQtdAtend));
    fl->addRow(rotulo(S("Qtd. de Distrib.:"), edtQtdAtend, opcoes), edtQtdAtend);
    Opcoes->addWidget(opcoes);

    // The buttons come from the base window and only get this window's names and captions.
    btnImprime = btnImprimir;
    btnImprime->setObjectName(QStringLiteral("btnImprime"));
    btnImprime->setText(S("&Imprimir"));
    bt_fechar = btnFechar;
    bt_fechar->setObjectName(QStringLiteral("bt_fechar"));
    bt_fechar->setText(S("&Fechar"));
}

// F3 in the municipality edit starts its search, and returning true stops the key from going
// further. Every other event goes to the base class, whose own key handling would be lost without
// that call.
bool TFrmResumoFarmacia::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtMunicipio && event->type() == QEvent::KeyPress) {
        int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F3) {
            TFuncaoLocal::TeclaPesquisa(S("frmMunicipio"), spbtnPesqMunic, k, dmConexao && dmConexao->LetraMaiuscula);
            return true;
        }
    }
    return TfrmSelRelEstoque::eventFilter(watched, event);
}

// Builds the text that follows "where": the period first, then the filters appended to it. The
// patient queries pass false because they join neither distrib2 nor medic, so conditions on d2 and
// me would name unknown tables. The warehouse condition also belongs to the full set alone.
QString TFrmResumoFarmacia::Condicoes(bool todas) const
{
    QString s = PeriodoSQL(S("d.data")) + FiltroMarcado(paciente, S("d.codpa"));
    // A ticked box with a blank edit adds no condition. The condition uses p, so every query that
    // calls this method has to join pacientes under that alias.
    if (chkMunic->isChecked() && !edtMunicipio->text().trimmed().isEmpty())
        s += TFuncaoGeral::FiltroListaMarcado(chkMunic, S("p.codi_cidades"), edtMunicipio->text(), true);
    if (!todas) return s;
    return s + FiltroMarcado(almoxarifado, S("d.almo")) + FiltroMarcado(medicamento, S("d2.codmed"))
        + TFuncaoLocal::SQLFiltroTipoMedicamento(chkTipoMedicamento, Edt_TpMedic->text(), S("SEQ"),
                                                S("me.cod_tipo_medicamento"));
}

namespace {
// DISTRIB with its lines, medicines and their units; the patient optional.
QString juncoesItens()
{
    return S(" from distrib d inner join distrib2 d2 on d2.coddistr = d.cod inner join medic me on me.cod = d2.codmed"
             " inner join unidadesdemedida um on um.codi_unidades = me.umed"
             " left join pacientes p on p.codi_pacientes = d.codpa");
}
} // namespace

// Lists the patients with the most distributions. The limit is strict: a minimo of 10 admits a
// patient from the 11th distribution on. For the age, month and day are compared as one number:
// born on 20 August 1990, on 5 March 2026 a patient has 36 - 1 = 35 years, since 305 is less than
// 820. The left join keeps patients without a district. Imprime reads the columns by position.
QString TFrmResumoFarmacia::SQLPacientes(int quantidade, int minimo) const
{
    // Age in completed years at the current date.
    return S("select first ") + QString::number(quantidade)
        + S(" p.codi_pacientes, p.nome_pacientes, p.nasc_pacientes,"
            " (extract(year from current_date) - extract(year from p.nasc_pacientes))"
            " - iif(extract(month from current_date) * 100 + extract(day from current_date)"
            " < extract(month from p.nasc_pacientes) * 100 + extract(day from p.nasc_pacientes), 1, 0) as Idade,"
            " b.nome_bairros, count(d.codpa) as Quant"
            " from distrib d inner join pacientes p on p.codi_pacientes = d.codpa"
            " left join bairros b on b.codi_bairros = p.codi_bairros where ")
        + Condicoes(false)
        + S(" group by p.codi_pacientes, p.nome_pacientes, p.nasc_pacientes, b.nome_bairros having count(d.codpa) > ")
        + QString::number(minimo) + S(" order by count(d.codpa) desc");
}

// Imprime reads these columns by position, so one added or moved here has to be followed there.
// Both quantities come from the item rows: their count and the sum of d2.qtd.
QString TFrmResumoFarmacia::SQLMedicamentos(int quantidade) const
{
    return S("select first ") + QString::number(quantidade)
        + S(" count(d.cod) as QtdDistr, d2.codmed, sum(d2.qtd) as QtdMedic, me.cod as CodMedic, me.nome, me.umed,"
            " um.nome_unidades")
        + juncoesItens() + S(" where ") + Condicoes(true)
        + S(" group by d2.codmed, me.cod, me.nome, me.umed, um.nome_unidades order by count(distinct d.cod) desc");
}

// Without a group by this returns exactly one row. When nothing matches, the count is 0 and the
// sum is null.
QString TFrmResumoFarmacia::SQLTotais() const
{
    return S("select count(d.cod) as total_geral_distribuicao, sum(d2.qtd) as total_geral_medicamentos") + juncoesItens()
        + S(" where ") + Condicoes(true);
}

// Grouping by the constant 0 puts all matching distributions in one group, so the result is one
// row or none. The having clause compares minimo with the count of that whole group, and without a
// row the footer totals are not assigned.
QString TFrmResumoFarmacia::SQLTotalPacientes(int minimo) const
{
    return S("select 0 as Zero, count(distinct d.codpa) as QtdPac, count(d.cod) as QtdDis"
             " from distrib d inner join pacientes p on p.codi_pacientes = d.codpa where ")
        + Condicoes(false) + S(" group by 1 having count(d.cod) > ") + QString::number(minimo);
}

// Medicines without a matching type are gathered under 'Sem Tipo' thanks to the left join. The
// count covers every item row, because the inner join on me.umed leaves no null there.
QString TFrmResumoFarmacia::SQLTipos() const
{
    return S("select coalesce(tn.nome, 'Sem Tipo') as tipo, count(me.umed) as quantidade") + juncoesItens()
        + S(" left join tab_nome tn on tn.seq = me.cod_tipo_medicamento where ") + Condicoes(true)
        + S(" group by 1");
}

QString TFrmResumoFarmacia::SQLUnidades() const
{
    return S("select um.codi_unidades as cod_uni_medida, um.nome_unidades as unid_medida,"
             " count(um.codi_unidades) as quant_distrib, sum(d2.qtd) as quant_medic")
        + juncoesItens() + S(" where ") + Condicoes(true)
        + S(" group by um.nome_unidades, um.codi_unidades order by count(um.codi_unidades) desc");
}

// A blank date skips the format check and is left to ValidaPeriodo. That check runs only when both
// formats passed, since the condition stops at the first error.
bool TFrmResumoFarmacia::ValidaDatas()
{
    const QString ini = TextoData(mk_data_inicial), fim = TextoData(mk_data_final);
    QString erro;
    if (!ini.isEmpty() && !TFuncaoGeral::DataValida(ini)) erro = S("Data Inicial inválida");
    else if (!fim.isEmpty() && !TFuncaoGeral::DataValida(fim)) erro = S("Data Final inválida");
    if (!erro.isEmpty()) TFuncaoGeral::Mensagem(erro);
    if (!erro.isEmpty() || !TFuncaoGeral::ValidaPeriodo(ini, fim, false, true)) {
        mk_data_inicial->setFocus();
        return false;
    }
    return true;
}

// Reads both numbers and returns false, with the focus on the field at fault, when one is not an
// integer. The caller may use the two outputs only after true.
bool TFrmResumoFarmacia::LeQuantidades(int& quantidade, int& minimo)
{
    bool ok = false;
    quantidade = EditRegistros->text().trimmed().toInt(&ok);
    if (!ok) {
        TFuncaoGeral::Mensagem(S("Informe em \"Qtd. a Imprimir.\" um número inteiro."));
        EditRegistros->setFocus();
        return false;
    }
    // Fewer than 5 rows are not accepted: 3 becomes 12, and the field is updated to show what will
    // be printed, while 5 stays as it is. The minimum of distributions has no such floor, and 0
    // admits every patient with at least one.
    if (quantidade < 5) {
        quantidade = 12;
        EditRegistros->setText(QStringLiteral("12"));
    }
    minimo = edtQtdAtend->text().trimmed().toInt(&ok);
    if (!ok) {
        TFuncaoGeral::Mensagem(S("Informe em \"Qtd. de Distrib.\" um número inteiro."));
        edtQtdAtend->setFocus();
        return false;
    }
    return true;
}

void TFrmResumoFarmacia::Imprime()
{
    // Cleared first, so that a run stopped by validation, an error or an empty result does not
    // leave the previous document behind.
    UltimoDocumento.reset();
    if (!ValidaDatas()) return;
    if (!ValidaAlmoxarifados()) return;
    int quantidade = 0, minimo = 0;
    if (!LeQuantidades(quantidade, minimo)) return;

    TFrmRelatorioResumoControleFarmacia rel;
    {
        // The inner block ends the wait cursor and the transaction's scope before a message or the
        // modal preview opens.
        TCursorEspera espera;
        const QString sqlPac = SQLPacientes(quantidade, minimo), sqlMed = SQLMedicamentos(quantidade);
        const QString sqlTipos = SQLTipos(), sqlUnid = SQLUnidades();
        DbConnection* conexao = Conexao();
        // The exception leaves Imprime for the caller to handle; the cursor is restored on the way
        // out.
        if (!conexao) throw DbError(S("Conexão com o banco de dados não está aberta."));
        // Every query of the summary reads the same database.
        auto tr = conexao->startTransaction(DbTxOptions::snapshotReading());
        // The totals never stop the report: a failure leaves them empty.
        const auto totais = [&](const QString& sql, const std::function<void(const QVariantList&)>& linha) {
            try {
                for (const QVariantList& r : tr->select(sql)) linha(r);
            } catch (const std::exception& e) {
                RegistraErro(windowTitle(), &e);
            }
        };
        totais(SQLTotalPacientes(minimo), [&](const QVariantList& r) {
            // Column 0 is the constant used for grouping, so the totals start at 1.
            rel.QtdPac = r.value(1);
            rel.QtdDis = r.value(2);
        });
        totais(SQLTotais(), [&](const QVariantList& r) {
            rel.TotalDistribuicoes = r.value(0);
            rel.TotalMedicamentos = r.value(1);
        });
        RegistraComandoRelatorio(sqlTipos, windowTitle());
        totais(sqlTipos, [&](const QVariantList& r) { rel.AdicionaTipo(r.value(0).toString(), r.value(1).toLongLong()); });
        RegistraComandoRelatorio(sqlUnid, windowTitle());
        totais(sqlUnid, [&](const QVariantList& r) {
            rel.AdicionaUnidade(r.value(0).toString(), r.value(1).toString(), r.value(2).toLongLong(), r.value(3).toLongLong());
        });
        RegistraComandoRelatorio(sqlPac, windowTitle());
        // Unlike the totals, the two lists are read without a catch: an error here ends the run,
        // as the report has no content without them.
        for (const QVariantList& r : tr->select(sqlPac)) {
            TLinhaResumoFarmacia l;
            l.Codigo = r.value(0);
            l.Nome = r.value(1).toString();
            l.Nascimento = r.value(2);
            l.Idade = r.value(3);
            // The district is selected after the age but goes into the shared field that the
            // medicines use for their unit.
            l.Complemento = r.value(4).toString();
            l.Quantidade = r.value(5).toLongLong();
            rel.PacientesAtendidos << l;
        }
        RegistraComandoRelatorio(sqlMed, windowTitle());
        for (const QVariantList& r : tr->select(sqlMed)) {
            TLinhaResumoFarmacia l;
            l.Quantidade = r.value(0).toLongLong();
            l.QtdMedic = r.value(2).toLongLong();
            // Positions 1 and 5 are skipped: the item's medicine code equals me.cod through the
            // join, and the unit is printed by name.
            l.Codigo = r.value(3);
            l.Nome = r.value(4).toString();
            l.Complemento = r.value(6).toString();
            rel.DistribMedicamentos << l;
        }
        tr->commit();
    }
    rel.Ordena(chkOrdem->isChecked());
    rel.qrlTitulo->Text =
        TFuncaoGeral::TituloPeriodo(S("Resumo de Pacientes e Medicamentos na Farmácia"), mk_data_inicial, mk_data_final);
    // Only the two lists decide whether there is something to show; types or units alone do not
    // open the preview.
    if (rel.PacientesAtendidos.isEmpty() && rel.DistribMedicamentos.isEmpty()) {
        TFuncaoGeral::Mensagem(SemDados);
        return;
    }
    // The source is held in a variable so that it lives through Render, and this call also fixes
    // the band heights that Render relies on.
    auto linhas = rel.Linhas();
    // The document is kept in a member and so remains available after rel is gone.
    UltimoDocumento = rel.QuickRep1.Render(*linhas);
    TReportOutput::PreviewModal(UltimoDocumento, QApplication::activeWindow());
}
