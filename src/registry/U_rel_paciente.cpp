/*
 * Builds the patient reports, in eight classes that differ only in three flags: detailed, grouped
 * and with medicines. The caller sets the options, calls CarregaMedicamentos for the layouts with
 * medicines, then Monta, which lays out the bands and copies the general medicine list into the
 * summary. While the report prints, each patient's medicine block asks receitas for its rows. That
 * method reads one ordered cursor as long as patient codes rise, and otherwise turns to leLote and
 * finally to a statement for the single patient. The statements share one read transaction, which
 * must outlive them.
 */
#include "U_rel_paciente.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UFuncaoGeralDatas.h"
#include "UFuncaoGeralSQL.h"
#include "fCustomRel.h"

#include <QImage>

REGISTRA_CLASSE(Tfrm_rel_paciente_simplificado);
REGISTRA_CLASSE(Tfrm_rel_paciente_simplificado2);
REGISTRA_CLASSE(Tfrm_rel_paciente_detalhado);
REGISTRA_CLASSE(Tfrm_rel_paciente_detalhado2);
REGISTRA_CLASSE(Tfrm_rel_paciente_simp_grup);
REGISTRA_CLASSE(Tfrm_rel_paciente_simp_grup2);
REGISTRA_CLASSE(Tfrm_rel_paciente_det_grup);
REGISTRA_CLASSE(Tfrm_rel_paciente_det_grup2);

// The three flags are detalhado, agrupado and medicamentos, in that order; the classes ending in 2
// are those with medicines.
Tfrm_rel_paciente_simplificado::Tfrm_rel_paciente_simplificado(QWidget* p) : Tfrm_rel_paciente(false, false, false, p) {}
Tfrm_rel_paciente_simplificado2::Tfrm_rel_paciente_simplificado2(QWidget* p) : Tfrm_rel_paciente(false, false, true, p) {}
Tfrm_rel_paciente_detalhado::Tfrm_rel_paciente_detalhado(QWidget* p) : Tfrm_rel_paciente(true, false, false, p) {}
Tfrm_rel_paciente_detalhado2::Tfrm_rel_paciente_detalhado2(QWidget* p) : Tfrm_rel_paciente(true, false, true, p) {}
Tfrm_rel_paciente_simp_grup::Tfrm_rel_paciente_simp_grup(QWidget* p) : Tfrm_rel_paciente(false, true, false, p) {}
Tfrm_rel_paciente_simp_grup2::Tfrm_rel_paciente_simp_grup2(QWidget* p) : Tfrm_rel_paciente(false, true, true, p) {}
Tfrm_rel_paciente_det_grup::Tfrm_rel_paciente_det_grup(QWidget* p) : Tfrm_rel_paciente(true, true, false, p) {}
Tfrm_rel_paciente_det_grup2::Tfrm_rel_paciente_det_grup2(QWidget* p) : Tfrm_rel_paciente(true, true, true, p) {}

namespace {
// This is also the number of placeholders in m_sqlLote, so a batch must always bind exactly this
// many values.
constexpr int kLote = 200;   // patients whose prescriptions are read at once out of code order
// The income with two decimals, "0,00" when empty.
QVariant renda(const TReportRow& r)
{
    return TReportFormat::number(r.isNull(QStringLiteral("RENDA")) ? 0.0 : r.num(QStringLiteral("RENDA")), 2, false);
}
QString dataTexto(const TReportRow& r, const QString& campo) { return TFuncaoGeralDatas::FormataData(r.date(campo)); }
} // namespace

// Prepares only the page and the dataset. The bands wait for Monta, because titles, columns and
// heights depend on options that are set after construction.
Tfrm_rel_paciente::Tfrm_rel_paciente(bool detalhado, bool agrupado, bool medicamentos, QWidget* parent)
    : QWidget(parent), Detalhado(detalhado), Agrupado(agrupado), Medicamentos(medicamentos)
{
    setVisible(false);
    ComMedicamentos = medicamentos;
    sdsPaciente = new TClientDataSet(this, QStringLiteral("sdsPaciente"));
    // Without the data module the dataset stays unconnected, and CarregaMedicamentos returns
    // before it prepares anything.
    if (dmConexao) sdsPaciente->SetConnection(&dmConexao->SQLConexao);
    qrpRelatorio.Page.Orientation = TPageOrientation::Portrait;
    qrpRelatorio.Page.setMargins(10);
}

Tfrm_rel_paciente::~Tfrm_rel_paciente()
{
    // The statements run in the read transaction, so they are released first and the transaction
    // is ended last.
    m_stReceitas.reset();
    m_stLote.reset();
    m_stMestre.reset();
    m_stTodas.reset();
    if (m_trReceitas && m_trReceitas->isActive()) m_trReceitas->commit();
}

// Deceased and donor wording applies only to layouts without medicines, and deceased wins if both
// are set. A detailed, grouped list of donors becomes "Cadastro de Pacientes Doadores de Sangue
// Detalhado Classificado por Grupo".
QString Tfrm_rel_paciente::Titulo() const
{
    QString t = QStringLiteral("Cadastro de Pacientes");
    if (!Medicamentos && ListaFalecidos) t += QStringLiteral(" Falecidos");
    else if (!Medicamentos && ListaDoadores) t += QStringLiteral(" Doadores de Sangue");
    if (Detalhado) t += QStringLiteral(" Detalhado");
    if (Agrupado) t += QStringLiteral(" Classificado por Grupo");
    return t;
}

QString Tfrm_rel_paciente::grupoCaption() const
{
    // Indexed directly by Quebra, so the order is fixed and entry 0 only fills the place: 3 gives
    // "Bairro:".
    static const char* const nomes[] = {"", "Programa:", "Logradouro:", "Bairro:", "Município:", "UPS:", "Sexo:", "Faixa Etária:"};
    if (Quebra == 5 && Medicamentos) return QStringLiteral("UPS");
    // The range is tested before indexing; any value outside 1 to 7 gives an empty caption.
    return Quebra >= 1 && Quebra <= 7 ? QString::fromUtf8(nomes[Quebra]) : QString();
}

void Tfrm_rel_paciente::cabecalho()
{
    TReport& r = qrpRelatorio;
    const qreal largura = r.Page.contentWidth();
    // The profession line is left out of the detailed layouts, which print the profession of each
    // patient.
    const bool profissao = ImprimeProfissao && !Detalhado;
    // The title ends at 25, which fits in 26. The profession line runs from 26 to 31 and needs the
    // taller band.
    TReportBand& ph = r.PageHeader(profissao ? 32 : 26).named(QStringLiteral("PageHeaderBand1"));
    TReportItem* brasao = &ph.AddPicture(0, 0, 18, 18, QImage());
    TReportItem* nome = &ph.AddLabel(20, 0, 125, 6, QString()).bold().size(12);
    TReportItem* dizer = &ph.AddLabel(20, 7, 125, 5, QString());
    ph.AddLabel(largura - 40, 0, 40, 5, QStringLiteral("Data: [DATE]")).right();
    ph.AddLabel(largura - 40, 7, 40, 5, QStringLiteral("Página: [PAGE]")).right();
    ph.AddLabel(0, 19, largura, 6, Titulo()).named(QStringLiteral("qrlTitulo")).center().bold().size(11);
    if (profissao) ph.AddLabel(0, 26, largura, 5, QStringLiteral("Profissão: ") + Profissao).named(QStringLiteral("qrlProfissao"));
    TfrmCustomRel::PreencheCabecalho(brasao, nome, dizer);
}

// The first three columns, shared by the plain and the grouped list. Their positions are repeated
// in the titles that Monta writes, and the next column starts at 112, just after NSUS ends at 111.
void Tfrm_rel_paciente::linhaSimples(TReportBand& b)
{
    b.AddField(0, 0, 16, 5, QStringLiteral("CODI_PACIENTES")).right();
    b.AddField(18, 0, 62, 5, QStringLiteral("NOME_PACIENTES"));
    b.AddField(81, 0, 30, 5, QStringLiteral("NSUS"));
}

// Lays out the patient as caption and value pairs in up to three columns. With reduzido the mobile
// number, the remarks and the last date are left out, which is how the layouts with medicines use
// it.
void Tfrm_rel_paciente::blocoDetalhado(TReportBand& b, bool reduzido)
{
    int y = 0;
    // Captures y by reference to follow the current line, and takes the value as a function, since
    // it is worked out for each row at print time.
    auto par = [&](qreal x, const QString& rotulo, TReportCalc valor, qreal w = 60) {
        b.AddLabel(x, y, 28, 5, rotulo).bold();
        b.AddCalc(x + 28, y, w, 5, std::move(valor));
    };
    // Returns a function holding its own copy of the column name, because it is called long after
    // this method has returned.
    auto campo = [](const QString& c) { return [c](const TReportRow& r) { return QVariant(r.str(c)); }; };
    par(0, QStringLiteral("Código:"), campo(QStringLiteral("CODI_PACIENTES")), 30);
    par(60, QStringLiteral("Nome:"), campo(QStringLiteral("NOME_PACIENTES")), 100);
    y += 5;
    par(0, QStringLiteral("Data Nascimento:"), [](const TReportRow& r) { return QVariant(dataTexto(r, QStringLiteral("NASC_PACIENTES"))); }, 30);
    par(60, QStringLiteral("Idade:"), [](const TReportRow& r) {
        const QDate n = r.date(QStringLiteral("NASC_PACIENTES"));
        // Without a valid birth date there is no age to compute, so the cell says so in words.
        return QVariant(n.isValid() ? QString::number(TFuncaoGeralDatas::Idade(n)) : QStringLiteral("Não Informado"));
    });
    y += 5;
    par(0, QStringLiteral("Nome do Pai:"), campo(QStringLiteral("NPAI_PACIENTES")), 70);
    par(100, QStringLiteral("Nome da Mãe:"), campo(QStringLiteral("NMAE_PACIENTES")), 62);
    y += 5;
    par(0, QStringLiteral("Identidade:"), campo(QStringLiteral("RGID_PACIENTES")), 30);
    par(60, QStringLiteral("CPF:"), campo(QStringLiteral("CPF")), 30);
    par(120, QStringLiteral("PIS:"), campo(QStringLiteral("PIS")), 40);
    y += 5;
    par(0, QStringLiteral("Tipo sanguineo:"), campo(QStringLiteral("TIPOSAN")), 30);
    par(60, QStringLiteral("Fator RH:"), campo(QStringLiteral("FATRH")), 30);
    par(120, QStringLiteral("Sexo:"), campo(QStringLiteral("SEXO_PACIENTES")), 30);
    y += 5;
    par(0, QStringLiteral("Cidade:"), campo(QStringLiteral("NOME_CIDADE_END")), 30);
    par(60, QStringLiteral("Bairro:"), campo(QStringLiteral("NOME_BAIRRO_END")), 30);
    par(120, QStringLiteral("Logradouro:"), campo(QStringLiteral("NOME_RUA_END")), 40);
    y += 5;
    par(0, QStringLiteral("Número:"), campo(QStringLiteral("NUME_PACIENTES")), 30);
    par(60, QStringLiteral("Complemento:"), campo(QStringLiteral("COMP_PACIENTES")), 30);
    par(120, QStringLiteral("Cep:"), campo(QStringLiteral("CEPE_PACIENTES")), 40);
    y += 5;
    par(0, QStringLiteral("Fone:"), campo(QStringLiteral("FONE_PACIENTES")), 30);
    if (!reduzido) par(60, QStringLiteral("Celular:"), campo(QStringLiteral("FONE2")), 30);
    par(120, QStringLiteral("Cartão SUS:"), campo(QStringLiteral("NSUS")), 40);
    y += 5;
    par(0, QStringLiteral("Renda:"), renda, 30);
    par(60, QStringLiteral("Profissão:"), campo(QStringLiteral("PROFISSAO")), 30);
    // The unit grouping shows the unit in its header.
    if (!(Agrupado && Quebra == 5)) par(120, QStringLiteral("UPS:"), campo(QStringLiteral("NOME_UPS")), 40);
    y += 5;
    // These two lines come last, so leaving them out simply makes the band shorter.
    if (!reduzido) {
        b.AddLabel(0, y, 28, 5, QStringLiteral("Observações:")).bold();
        // Remarks may be longer than one line, hence the memo.
        b.AddField(28, y, 160, 5, QStringLiteral("OBSE_PACIENTES")).memo();
        y += 5;
        if (ListaFalecidos) par(0, QStringLiteral("Data de Falecimento:"), [](const TReportRow& r) { return QVariant(dataTexto(r, QStringLiteral("DTFALECIDO"))); }, 30);
        else if (ListaDoadores) par(0, QStringLiteral("Data Última Doação de Sangue:"), [](const TReportRow& r) { return QVariant(dataTexto(r, QStringLiteral("DTDOADOR"))); }, 30);
        // Advances even when neither date was printed, so the full block has the same height in
        // every list.
        y += 5;
    }
    b.AddHLine(y + 1);
    // Nine lines bring y to 45 in the reduced block, giving a height of 47; the two extra lines of
    // the full block make it 57.
    b.Height = y + 2;
}

// Adds the medicines as a subdetail under each patient. The rows are fetched when the patient
// prints, so the printing order decides which reading path receitas takes.
void Tfrm_rel_paciente::blocoMedicamentos(TReportSection& pai)
{
    TReportSection& s = pai.AddSubDetail([this](const TReportRow& master) -> std::unique_ptr<TReportSource> {
        QVector<QVariantList> linhas = receitas(master.integer(QStringLiteral("CODI_PACIENTES")));
        // A patient without medicines gets one row with this message in the name column and the
        // other two empty.
        if (linhas.isEmpty()) linhas << QVariantList{QStringLiteral("Não há medicamentos para esse paciente"), QVariant(), QVariant()};
        // The names must match the order of the values from receitas, which has already dropped
        // the patient code from the front of each row.
        return std::make_unique<TListReportSource>(QStringList{QStringLiteral("NOMEABR"), QStringLiteral("QUANT"), QStringLiteral("FREQ")}, linhas);
    });
    // The third column always prints FREQ; only its title differs between the layouts.
    const QString terceira = Agrupado || Detalhado ? QStringLiteral("Frequência de Uso") : QStringLiteral("Dias");
    TReportBand& h = s.Header(5).bold();
    h.AddLabel(20, 0, 80, 5, QStringLiteral("Medicamentos"));
    h.AddLabel(102, 0, 25, 5, QStringLiteral("Quantidade")).right();
    h.AddLabel(130, 0, 50, 5, terceira);
    TReportBand& d = s.Detail(5);
    d.AddField(20, 0, 80, 5, QStringLiteral("NOMEABR"));
    d.AddField(102, 0, 25, 5, QStringLiteral("QUANT")).right();
    d.AddField(130, 0, 50, 5, QStringLiteral("FREQ"));
    // The simple list has a second total at 5 that ends at 10, so it needs 11 where the others
    // need 6.
    TReportBand& f = s.Footer(Agrupado || Detalhado ? 6 : 11);
    f.AddLabel(20, 0, 40, 5, QStringLiteral("Total de Medicamentos:")).bold();
    f.AddCount(61, 0, 20, 5).bold();
    if (!Agrupado && !Detalhado) {
        f.AddLabel(20, 5, 40, 5, QStringLiteral("Total da Quantidade: ")).bold();
        f.AddSum(61, 5, 20, 5, QStringLiteral("QUANT")).format(TReportFormat::Fixed(2)).bold();
    }
}

// Prescriptions read as the blocks print (restricted to the enrolled
// patients of the chosen programs): one statement by patient code, read
// along while the codes printed grow (the list by code); for a patient
// printed after a greater code, those of the next few hundred patients of
// the report's select read again in its order (else the patient's own); the
// general list per medicine read once.
void Tfrm_rel_paciente::CarregaMedicamentos()
{
    // Clears what an earlier call left, so the method can be called again after the options
    // change. Statements go before the commit, as in the destructor.
    m_stTodas.reset();
    m_stMestre.reset();
    m_stLote.reset();
    m_stReceitas.reset();
    if (m_trReceitas && m_trReceitas->isActive()) m_trReceitas->commit();
    m_trReceitas.reset();
    // With these cleared, receitas starts again at the beginning of the ordered cursor and leLote
    // at the first patient.
    m_todasAbertas = m_linhaPendente = m_algumLido = m_mestreAberto = m_fimMestre = false;
    m_lote.clear();
    m_noLote.clear();
    m_listaGeral.clear();
    // Leaving here keeps m_stTodas null, which receitas takes as having nothing to read.
    if (!Medicamentos || !dmConexao) return;
    QString filtro;
    // An exists test is used rather than a join, so a patient enrolled in several of the chosen
    // programs does not get each prescription repeated.
    if (FiltraPrograma && !CondicaoPrograma.trimmed().isEmpty())
        filtro += QStringLiteral(" and exists (select 1 from PACIENTESXPROGRAMAS px where px.CODI_PACIENTE = pm.CODPA and (")
            + TFuncaoGeralSQL::FiltroLista(QStringLiteral("px.CODI_PROGRAMA"), CondicaoPrograma, false) + QStringLiteral("))");
    const QString base = QStringLiteral(" from PACMED pm join MEDIC m on m.COD = pm.CODMED where 1 = 1") + filtro;
    // The grouped and detailed layouts keep identical prescriptions as separate rows; the simple
    // list merges them with distinct.
    const bool todos = Agrupado || Detalhado;
    const QString campos = todos ? QStringLiteral("select pm.CODPA, m.NOMEABR, pm.QUANT, pm.FREQ")
                                 : QStringLiteral("select distinct pm.CODPA, m.NOMEABR, pm.QUANT, pm.FREQ");
    // Both forms sort by patient code first. receitas depends on that, since it moves through the
    // rows in one direction only.
    const QString ordem = todos ? QStringLiteral(" order by pm.CODPA, m.NOMEABR") : QStringLiteral(" order by 1, 2");
    // By patient, read from the prescriptions first (an outer join keeps
    // that order; the medicine must still be there, as in the inner join).
    const QString porPaciente = QStringLiteral(" from PACMED pm left join MEDIC m on m.COD = pm.CODMED where m.COD is not null") + filtro;
    m_sqlPaciente = campos + porPaciente + QStringLiteral(" and pm.CODPA = ?") + ordem;
    QString marcas;
    // Builds the placeholders separated by commas; three of them would read "?, ?, ?".
    for (int i = 0; i < kLote; ++i) marcas += i ? QStringLiteral(", ?") : QStringLiteral("?");
    m_sqlLote = campos + porPaciente + QStringLiteral(" and pm.CODPA in (") + marcas + QLatin1Char(')') + ordem;
    // One transaction serves all the statements that read prescriptions for this report.
    m_trReceitas = dmConexao->SQLConexao.startReadTransaction();
    // Only created here; the first call of receitas opens it.
    m_stTodas = std::make_unique<DbStatement>(*m_trReceitas, campos + base + ordem);
    // The simple list does not print the general medicine list, so its query is skipped.
    if (!todos) return;
    QString geral = base;
    // The totals must be limited to the chosen patients here. The reading per patient needs no
    // such filter, because it is asked only for patients that print.
    if (FiltraPaciente && !CondicaoPaciente.trimmed().isEmpty())
        geral += QStringLiteral(" and (") + TFuncaoGeralSQL::FiltroLista(QStringLiteral("pm.CODPA"), CondicaoPaciente, false) + QStringLiteral(")");
    for (const auto& l : dmConexao->SQLConexao.select(QStringLiteral("select m.NOMEABR, sum(pm.QUANT)") + geral
                                                      + QStringLiteral(" group by m.NOMEABR order by m.NOMEABR")))
        m_listaGeral << l.at(0).toString() + QStringLiteral(" | ") + TReportFormat::number(l.at(1).toDouble(), 2, false);
}

// The prescriptions of the next patients of the report's select; false when
// it has none left.
bool Tfrm_rel_paciente::leLote()
{
    // Also false when no select was given, which sends receitas straight to the statement for one
    // patient.
    if (m_fimMestre || SqlPacientes.isEmpty()) return false;
    // Opened only on first need, so a report printed in rising code order never runs the patient
    // select a second time here.
    if (!m_mestreAberto) {
        m_mestreAberto = true;
        m_stMestre = std::make_unique<DbStatement>(*m_trReceitas, SqlPacientes);
        m_stMestre->bindAll(ParamsPacientes);
        m_stMestre->open();
    }
    const int coluna = m_stMestre->columnIndex(QStringLiteral("CODI_PACIENTES"));
    QVariantList codigos;
    while (codigos.size() < kLote && m_stMestre->fetch()) codigos << m_stMestre->value(coluna).toLongLong();
    if (codigos.isEmpty()) {
        // Remembered so that later calls return at once and do not start the select again; the
        // last batch stays available in m_lote.
        m_fimMestre = true;
        m_stMestre.reset();
        return false;
    }
    // Only one batch is kept in memory. A patient from an earlier batch is no longer found here
    // and is read alone.
    m_lote.clear();
    m_noLote.clear();
    // Records each patient read, even one without prescriptions, so that an empty result is known
    // and not queried again. A short batch is then filled up by repeating its last code: 37 codes
    // are followed by 163 copies, which add no rows to an "in" list.
    for (const QVariant& c : codigos) m_noLote.insert(c.toLongLong());
    while (codigos.size() < kLote) codigos << codigos.back();
    if (!m_stLote) m_stLote = std::make_unique<DbStatement>(*m_trReceitas, m_sqlLote);
    m_stLote->bindAll(codigos);
    m_stLote->open();
    while (m_stLote->fetch()) m_lote[m_stLote->value(0).toLongLong()] << m_stLote->row().mid(1);
    // Closes only the cursor; the prepared statement is used again for the next batch.
    m_stLote->closeCursor();
    return true;
}

// Returns the rows of one patient without the code. For patients printed as 5, 9, 7, the first two
// come from the ordered cursor, and 7 comes from a batch because the cursor has already passed it.
QVector<QVariantList> Tfrm_rel_paciente::receitas(qint64 paciente)
{
    QVector<QVariantList> linhas;
    if (!m_stTodas) return linhas;
    // The code must be strictly greater: a patient asked for twice in a row takes the other path
    // the second time, since its rows have been consumed.
    if (!m_algumLido || paciente > m_maiorLido) {
        m_algumLido = true;
        m_maiorLido = paciente;
        if (!m_todasAbertas) {
            m_todasAbertas = true;
            m_stTodas->open();
            // m_linhaPendente tells whether the cursor stands on a row that has been fetched but
            // not yet used.
            m_linhaPendente = m_stTodas->fetch();
        }
        while (m_linhaPendente && m_stTodas->value(0).toLongLong() < paciente) m_linhaPendente = m_stTodas->fetch();
        // The loop stops on the first row of a later patient, which stays pending for the next
        // call. If the patient has no rows, nothing is consumed and the list is empty.
        while (m_linhaPendente && m_stTodas->value(0).toLongLong() == paciente) {
            linhas << m_stTodas->row().mid(1);
            m_linhaPendente = m_stTodas->fetch();
        }
        return linhas;
    }
    // Out of code order: the patients read ahead, while the report's select
    // read again finds this one among them.
    while (!m_noLote.contains(paciente) && leLote()) {
    }
    // A patient in the batch without prescriptions has no entry in m_lote, and value then gives an
    // empty list.
    if (m_noLote.contains(paciente)) return m_lote.value(paciente);
    // Last resort, for a patient that the remaining batches did not contain; the statement is
    // prepared once and bound again for each such patient.
    if (!m_stReceitas) m_stReceitas = std::make_unique<DbStatement>(*m_trReceitas, m_sqlPaciente);
    m_stReceitas->bind(0, paciente);
    m_stReceitas->open();
    while (m_stReceitas->fetch()) linhas << m_stReceitas->row().mid(1);
    m_stReceitas->closeCursor();
    return linhas;
}

// Lays out the whole report from the options as they are now. Most options are turned into bands
// or copied into the cells, so they must be set before this call.
void Tfrm_rel_paciente::Monta()
{
    TReport& r = qrpRelatorio;
    r.Caption = Medicamentos && !Agrupado && !Detalhado ? QStringLiteral("Visualização de Impressão do Cadastro de Pacientes")
                                                        : QStringLiteral("Visualização de Impressão");
    const qreal largura = r.Page.contentWidth();
    cabecalho();
    Linha = 1;
    TotalQuantidade = 0;

    if (Agrupado) {
        // This outer group is added before the one on CHAVE_GRUPO. It uses the unit, so the rows
        // need to arrive sorted by unit and then by group.
        if (Quebra == 1 && !Medicamentos && !Detalhado) {
            // The program grouping of the simple list: one page per unit.
            TReportGroup& ups = r.AddGroup(QStringLiteral("UPS"));
            TReportBand& hu = ups.Header(6).bold();
            // Set whatever AvancaPagina says; that option governs only the inner group.
            hu.ForceNewPage = true;
            hu.AddCalc(0, 0, largura, 5, [](const TReportRow& row) {
                return QVariant(QStringLiteral("UPS.: ") + row.str(QStringLiteral("UPS")) + QStringLiteral(" - ") + row.str(QStringLiteral("NOME_UPS")));
            });
        }
        // The group breaks on the code of what it names (CHAVE_GRUPO).
        TReportGroup& g = r.AddGroup(QStringLiteral("CHAVE_GRUPO"));
        TReportBand& gh = g.Header(7).bold();
        gh.ForceNewPage = AvancaPagina;
        gh.AddLabel(0, 0, 30, 5, grupoCaption());
        gh.AddField(31, 0, 150, 5, QStringLiteral("GRUPO"));
        // The detailed block has its own captions, so only the simple grouped lists need column
        // titles.
        if (!Detalhado) {
            TReportBand& ch = gh;
            // The titles sit inside the group header, at 7 and 5 high, so the band grows from 7 to
            // 13 and they are repeated with each group.
            ch.Height = 13;
            ch.AddLabel(0, 7, 16, 5, QStringLiteral("Codigo")).right();
            ch.AddLabel(18, 7, 62, 5, QStringLiteral("Paciente"));
            ch.AddLabel(81, 7, 30, 5, QStringLiteral("Cartão SUS"));
            // The column at 112 changes meaning with the options. This chain of cases must keep
            // the same order as the one in the detail cell below, or title and value would
            // disagree.
            QString variavel;
            if (Medicamentos) variavel = ImprimeIdade ? QStringLiteral("Idade") : QStringLiteral("Data Nascto");
            else if (ListaFalecidos) variavel = QStringLiteral("Data de Falecimento");
            else if (ListaDoadores) variavel = QStringLiteral("Data Última Doação de Sangue");
            else if (ImprimeIdade) variavel = QStringLiteral("Idade");
            else variavel = QStringLiteral("Descrição da UPS");
            ch.AddLabel(112, 7, 55, 5, variavel);
            ch.AddLabel(168, 7, largura - 168, 5, QStringLiteral("Renda")).right();
        }
        // Layouts with medicines have no patient count per group.
        if (!Medicamentos) {
            TReportBand& gf = g.Footer(7);
            gf.AddLabel(0, 1, 35, 5, QStringLiteral("Total de Pacientes:")).bold();
            gf.AddCount(36, 1, 20, 5).bold();   // the group's patients
        }
    } else if (!Detalhado) {
        TReportBand& ch = r.ColumnHeader(6).bold();
        ch.AddLabel(0, 0, 16, 5, QStringLiteral("Codigo")).right();
        ch.AddLabel(18, 0, 62, 5, QStringLiteral("Paciente"));
        ch.AddLabel(81, 0, 30, 5, QStringLiteral("Cartão SUS"));
        // The column is 25 wide here against 55 in the grouped list, because unit code and unit
        // name have columns of their own. Deceased is tested before donors, as in the cell.
        ch.AddLabel(112, 0, 25, 5, ListaFalecidos && !Medicamentos   ? QStringLiteral("Data de Falecimento")
                                   : ListaDoadores && !Medicamentos ? QStringLiteral("Data Última Doação de Sangue")
                                                                    : QStringLiteral("Idade"));
        ch.AddLabel(138, 0, 18, 5, QStringLiteral("Renda")).right();
        ch.AddLabel(158, 0, 10, 5, QStringLiteral("UPS")).right();
        ch.AddLabel(170, 0, largura - 170, 5, QStringLiteral("Nome da UPS"));
        ch.AddHLine(5.5);
    }

    TReportBand& d = r.Detail(5).named(QStringLiteral("DetailBand1"));
    // In a grouped report the option moves each group to a new page; otherwise it moves each
    // patient.
    d.ForceNewPage = AvancaPagina && !Agrupado;
    if (Detalhado) {
        blocoDetalhado(d, Medicamentos);
    } else if (!Agrupado) {
        linhaSimples(d);
        // Local copies are captured by value, so the cells keep the options that were in force
        // when the layout was built.
        const bool falecidos = ListaFalecidos && !Medicamentos, doadores = ListaDoadores && !Medicamentos;
        d.AddCalc(112, 0, 25, 5, [falecidos, doadores](const TReportRow& row) {
            if (falecidos) return QVariant(dataTexto(row, QStringLiteral("DTFALECIDO")));
            if (doadores) return QVariant(dataTexto(row, QStringLiteral("DTDOADOR")));
            return QVariant(row.str(QStringLiteral("IDADE")));
        });
        d.AddCalc(138, 0, 18, 5, renda).right();
        d.AddField(158, 0, 10, 5, QStringLiteral("UPS")).right();
        d.AddField(170, 0, largura - 170, 5, QStringLiteral("NOME_UPS"));
    } else {
        linhaSimples(d);
        // The options are copied here too; the cell does not read the form while printing.
        const bool med = Medicamentos, falecidos = ListaFalecidos, doadores = ListaDoadores, idade = ImprimeIdade;
        d.AddCalc(112, 0, 55, 5, [=](const TReportRow& row) {
            const QString nasc = row.str(QStringLiteral("IDADE"));
            // The age column can carry the text "nao possui" in place of a number, and it is
            // printed in clearer words.
            const QString idadeTexto = nasc == QLatin1String("nao possui") ? QStringLiteral("Não Informado") : nasc;
            // With medicines the deceased and donor options are ignored, so this case must come
            // first.
            if (med) return QVariant(idade ? idadeTexto : dataTexto(row, QStringLiteral("NASC_PACIENTES")));
            if (falecidos) return QVariant(dataTexto(row, QStringLiteral("DTFALECIDO")));
            if (doadores) return QVariant(dataTexto(row, QStringLiteral("DTDOADOR")));
            if (idade) return QVariant(idadeTexto);
            return QVariant(row.str(QStringLiteral("UPS")) + QStringLiteral(" - ") + row.str(QStringLiteral("NOME_UPS")));
        });
        d.AddCalc(168, 0, largura - 168, 5, renda).right();
    }
    // Added to the main data section, so the block follows the detail band of each patient.
    if (Medicamentos) blocoMedicamentos(r.Data());

    TReportBand& sum = r.Summary(8).named(QStringLiteral("SummaryBand1"));
    // The simple list with medicines also ends in the patient total; only its grouped and detailed
    // forms end in the general list.
    if (!Medicamentos || (!Agrupado && !Detalhado)) {
        sum.AddHLine(0.5);
        sum.AddLabel(0, 1.5, 35, 5, QStringLiteral("Total de Pacientes:")).bold();
        sum.AddCount(36, 1.5, 20, 5).bold();
    } else {
        // The general list after the last patient.
        sum.AddLabel(0, 1, 90, 5, QStringLiteral("Lista Geral de Medicamentos")).bold();
        sum.AddLabel(100, 1, 50, 5, QStringLiteral("Total dos Medicamentos")).bold();
        // The text is fixed at this moment, so CarregaMedicamentos must have run before; otherwise
        // the message for an empty list is printed.
        sum.AddMemo(0, 7, largura, 5, m_listaGeral.isEmpty() ? QStringLiteral("Não há medicamentos!") : m_listaGeral.join(QLatin1Char('\n')))
            .memo();
        // The memo starts at 7 with a height of 5 and ends at 12, beyond the 8 the band was
        // created with.
        sum.Height = 13;
    }
}
