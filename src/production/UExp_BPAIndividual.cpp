/*
 * Builds the form that calculates and exports individual BPA production on top of TfrmExp_BPA.
 * btnCalcularClick checks the competence, the attendance characters and the units, runs the query
 * from SqlIndividual and shows the row count, control value and total. btnExportarClick works on
 * those loaded rows: it goes ahead only while m_calculado is set, and turns each row into one
 * TBPALinhaIndividual that TBPALayout formats as a line. Ticking or unticking a character calls
 * invalidaCalculo. The flag m_lendo is raised around values the code writes into the controls
 * itself.
 */
#include "UExp_BPAIndividual.h"

#include "ClassRegistry.h"
#include "LocalSettings.h"
#include "UBPALayout.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"

#include <QDir>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmExp_BPAIndividual);

namespace {

// The position in this array is the code: ListaCaraterAtendimento builds "00" to "06" from the row
// number. Reordering or inserting a text in the middle would therefore change which records the
// query selects.
const char* const kCarater[] = {"NÃO SE APLICA",
                                "ELETIVO",
                                "URGENCIA",
                                "ACIDENTE NO LOCAL DE TRAB.OU A SERV.EMPR",
                                "ACIDENTE NO TRAJETO PARA O TRABALHO",
                                "OUTROS TIPOS DE ACIDENTE DE TRANSITO",
                                "OUTROS TIPOS DE LESOES/ENV.POR AGENT.Q/F"};

}  // namespace

// montaComuns places the shared controls and returns the next free grid row, which l then carries
// on down through this form's own controls.
TfrmExp_BPAIndividual::TfrmExp_BPAIndividual(QWidget* parent) : TfrmExp_BPA(parent)
{
    setObjectName(QStringLiteral("frmExp_BPAIndividual"));
    setWindowTitle(QStringLiteral("Exportação BPA Individual"));
    auto* g = new QGridLayout;
    int l = montaComuns(g, this);
    cklCarater = componente<QListWidget>(this, "cklCarater");
    cklCarater->setMaximumHeight(120);
    for (const char* c : kCarater) {
        auto* item = new QListWidgetItem(QString::fromUtf8(c), cklCarater);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    g->addWidget(rotulo(QStringLiteral("Carater de atendimento:"), cklCarater, this), l, 0);
    g->addWidget(cklCarater, l++, 1);
    edtControle = componente<QLineEdit>(this, "edtControle");
    edtQtdProced = componente<QLineEdit>(this, "edtQtdProced");
    edtTotalGeral = componente<QLineEdit>(this, "edtTotalGeral");
    for (QLineEdit* e : {edtControle, edtQtdProced, edtTotalGeral}) e->setReadOnly(true);
    g->addWidget(rotulo(QStringLiteral("Campo de Controle:"), edtControle, this), l, 0);
    g->addWidget(edtControle, l++, 1);
    g->addWidget(rotulo(QStringLiteral("Quantidade de Procedimentos por Idade (CNES, Compet. e CBO):"), edtQtdProced, this), l, 0);
    g->addWidget(edtQtdProced, l++, 1);
    g->addWidget(rotulo(QStringLiteral("Total Geral:"), edtTotalGeral, this), l, 0);
    g->addWidget(edtTotalGeral, l++, 1);
    g->addWidget(pbExportacao, l++, 0, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Status.:"), edtStatus, this), l, 0);
    g->addWidget(edtStatus, l++, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addLayout(linhaDeBotoes({btnCalcular, btnExportar, btnFechar}));
    ligaComuns();
    // Connected after the list is filled and ticked, so building the items does not reach
    // invalidaCalculo.
    connect(cklCarater, &QListWidget::itemChanged, this, &TfrmExp_BPAIndividual::invalidaCalculo);
}

void TfrmExp_BPAIndividual::FormShow(QObject* Sender)
{
    TfrmExp_BPA::FormShow(Sender);
    // Showing the form ticks the seven characters again. Each setCheckState that changes a tick
    // emits itemChanged, hence the flag around the loop.
    m_lendo = true;
    for (int i = 0; i < cklCarater->count(); ++i) cklCarater->item(i)->setCheckState(Qt::Checked);
    m_lendo = false;
}

QString TfrmExp_BPAIndividual::pastaArquivos() const
{
    return QDir(QDir(TConfigLocal::DataFolder()).filePath(QStringLiteral("BPA"))).filePath(QStringLiteral("Indiv"));
}

bool TfrmExp_BPAIndividual::competenciaDoArquivoValida()
{
    // The field holds only month and year, so a day is put in front to get a full date to check:
    // "03/2024" is tested as "01/03/2024".
    if (TFuncaoGeral::DataValida(QStringLiteral("01/") + edtCompet->text())) return true;
    TFuncaoGeral::Mensagem(QStringLiteral("Competência invalida"), edtCompet);
    return false;
}

TfrmExp_BPA::TPesquisaUPS TfrmExp_BPAIndividual::pesquisaUPS() const
{
    return {QStringLiteral("Unidades"), 60, 300, false, QStringLiteral("select Cod, Razao as nome from ups order by Razao"), 280};
}

// With rows 1 and 2 ticked the result is "01,02"; with nothing ticked it is empty, which
// btnCalcularClick refuses. The single "0" prefix gives two digits because the row numbers stay
// below 10.
QString TfrmExp_BPAIndividual::ListaCaraterAtendimento() const
{
    QStringList codigos;
    for (int i = 0; i < cklCarater->count(); ++i)
        if (cklCarater->item(i)->checkState() == Qt::Checked) codigos << QStringLiteral("0") + QString::number(i);
    return codigos.join(QLatin1Char(','));
}

// Returns the statement and fills params in step with it. The markers are positional, so values
// must be appended in the order their question marks appear: competence, the
// individual-or-consolidated flag, units, financing, characters. Moving a condition means moving
// its append too.
QString TfrmExp_BPAIndividual::SqlIndividual(const QList<qint64>& unidades, QVariantList& params) const
{
    // A unit that reports through no other exports under its own CNES.
    QString sql = QStringLiteral(
        "select iif(u1.geraunidade is null or u1.geraunidade = u1.cod, u1.codcnes, u2.codcnes) as cnes, "
        "bp.cbo, bp.proced, bp.idade, bp.cid, bp.data, pa.nsus, pa.sexo_pacientes as sexo, pa.codi_cidades as cida, "
        "pa.nome_pacientes as nome, pa.nasc_pacientes as nasc, pa.raca, fu.cns, bp.pac, tb.sigla as etnia, "
        "coalesce(r.cod_tipo, '010') as cod_tipo_rua, r.nome_ruas, b.nome_bairros, pa.cepe_pacientes, pa.nume_pacientes, "
        "pa.comp_pacientes, '010' as nacionalidade, pa.fone_pacientes, pa.email, sum(bp.qtd) as qtd, bp.id_servico, "
        "bp.id_classificacao, bp.carater_cod "
        "from f_gera_proced_bpa(null, null, ?) bp "
        "inner join procednovo pn on pn.codigo = bp.proced "
        "inner join funcionarios fu on fu.cod = bp.func "
        "inner join pacientes pa on pa.codi_pacientes = bp.pac "
        "inner join ups u1 on u1.cod = bp.unid "
        "left join ups u2 on u2.cod = u1.geraunidade "
        "left join tab_nome tb on tb.seq = pa.cod_etnia and tb.tab_tipo_cod = "
        "(select tt.cod from tab_tipo tt where tt.nome = 'ETNIA_INDIGENA') "
        "left join ruas r on r.codi_ruas = pa.codi_ruas "
        "left join bairros b on b.codi_bairros = pa.codi_bairros "
        "where exists (select 1 from procedregistro pr where pr.procednovo = bp.proced and pr.registro = '02') "
        "and (? = 'N' or not exists (select 1 from procedregistro p1 where p1.procednovo = bp.proced and p1.registro = '01')) "
        "and bp.unid in ");
    params << competenciaAnoMes() << IndividualizadoPorConsolidado();
    sql += emLista(unidades, params);
    // Rows of origin F or X pass as they are. Rows of origin G pass only if the procedure has no
    // '01' register, whatever the flag bound above says.
    sql += QStringLiteral(
        " and (upper(bp.origem) in ('F', 'X') or (upper(bp.origem) = 'G' and not exists "
        "(select 1 from procedregistro p1 where p1.procednovo = bp.proced and p1.registro = '01')))");
    sql += condicaoFinanciamento(QStringLiteral("pn.tpfinanc"), params);
    // One marker is bound per ticked character. An empty list would leave "in ()", which is not
    // valid SQL, so the caller must have checked that at least one is ticked.
    QStringList marcas;
    for (const QString& c : ListaCaraterAtendimento().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        marcas << QStringLiteral("?");
        params << c;
    }
    sql += QStringLiteral(" and bp.carater_cod in (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")");
    // The numbers are positions in the select list. Position 25 is sum(bp.qtd) and is left out of
    // the grouping; adding or moving a selected column means renumbering here.
    sql += QStringLiteral(" group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, "
                          "26, 27, 28 order by 1, 2, 3, 4");
    return sql;
}

void TfrmExp_BPAIndividual::limpaTotais()
{
    // The earlier value is restored rather than set to false, so a caller that already raised
    // m_lendo keeps it raised after this call.
    const bool lendo = m_lendo;
    m_lendo = true;
    edtQtdProced->clear();
    edtControle->clear();
    edtTotalGeral->clear();
    m_lendo = lendo;
}

// The old calculation is dropped before the checks, so a refused competence or an empty character
// list also leaves no earlier result to export.
void TfrmExp_BPAIndividual::btnCalcularClick()
{
    descartaCalculo();
    if (!TFuncaoGeral::DataValida(QStringLiteral("01/") + edtCompet->text())) {
        TFuncaoGeral::Mensagem(QStringLiteral("Competencia inválida"), edtCompet);
        return;
    }
    if (ListaCaraterAtendimento().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Carater de atendimento inválido"), cklCarater);
        return;
    }
    QList<qint64> unidades;
    if (!preparaCalculo(unidades)) return;
    QVariantList params;
    const QString sql = SqlIndividual(unidades, params);
    edtStatus->setText(QStringLiteral("Calculando ..."));
    btnCalcular->setEnabled(false);
    // With no rows the button is enabled again and the status cleared, so the user can change the
    // filters and retry at once.
    if (!abreLinhas(sql, params)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não há registros nesta competência"));
        btnCalcular->setEnabled(true);
        edtStatus->clear();
        return;
    }
    const qint64 total = somaLinhas();
    m_lendo = true;
    edtQtdProced->setText(QString::number(NumeroLinhas()));
    edtControle->setText(QString::number(m_controle));
    edtTotalGeral->setText(QString::number(total));
    m_lendo = false;
    calculoPronto();
}

void TfrmExp_BPAIndividual::btnExportarClick()
{
    if (!m_calculado) return;
    if (edtArquivo->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Arquivo de exportação inválido"));
        return;
    }
    // The warning count starts again with each export, and AvisosCNS reports the count of the
    // latest one.
    m_avisosCNS = 0;
    TBPAFolhas folhas;
    const QString compet = competenciaAnoMes();
    // Called with a row index to produce the text of that row. The data is read by column name, so
    // the aliases in SqlIndividual (CNES, CIDA, COD_TIPO_RUA and so on) must stay the same as the
    // names used here.
    gravaArquivo(
        [&](int i) {
            TBPALinhaIndividual l;
            l.cnes = Valor(i, "CNES").toString().trimmed();
            l.competencia = compet;
            l.cnsProfissional = Valor(i, "CNS").toString().trimmed();
            l.cbo = Valor(i, "CBO").toString();
            l.data = Valor(i, "DATA").toDate();
            l.proced = Valor(i, "PROCED").toString();
            l.cnsPaciente = Valor(i, "NSUS").toString().trimmed();
            l.sexo = Valor(i, "SEXO").toString();
            l.municipio = Valor(i, "CIDA").toString();
            l.cid = Valor(i, "CID").toString();
            l.idade = Valor(i, "IDADE").toLongLong();
            l.qtd = Valor(i, "QTD").toLongLong();
            l.carater = Valor(i, "CARATER_COD").toString();
            l.nome = Valor(i, "NOME").toString();
            l.nascimento = Valor(i, "NASC").toDate();
            l.raca = Valor(i, "RACA").toString();
            l.etnia = Valor(i, "ETNIA").toString();
            l.servico = Valor(i, "ID_SERVICO").toString();
            l.classificacao = Valor(i, "ID_CLASSIFICACAO").toString();
            l.cep = Valor(i, "CEPE_PACIENTES").toString();
            l.tipoRua = Valor(i, "COD_TIPO_RUA").toString();
            l.rua = Valor(i, "NOME_RUAS").toString();
            l.complemento = Valor(i, "COMP_PACIENTES").toString();
            l.numero = Valor(i, "NUME_PACIENTES").toString();
            l.bairro = Valor(i, "NOME_BAIRROS").toString();
            // Static, so the pattern is compiled once and not per row. It keeps the digits alone:
            // "(11) 2222-3333" becomes "1122223333".
            static const QRegularExpression naoDigito(QStringLiteral("[^0-9]"));
            l.fone = Valor(i, "FONE_PACIENTES").toString().remove(naoDigito);
            l.email = Valor(i, "EMAIL").toString();
            // Sheet and line numbers are handed out per CNES in the order the rows come, which the
            // query sorts by CNES first.
            folhas.Proxima(l.cnes, l.folha, l.linha);
            // A missing or refused patient card adds one to the count, and after ten the card is
            // no longer checked for the remaining rows. The check does not hold back the line: it
            // is returned with the card as stored.
            if (m_avisosCNS < 10) {
                if (l.cnsPaciente.isEmpty()) {
                    TFuncaoGeral::Mensagem(QStringLiteral("Cartão do SUS não preenchido para [") + l.nome + QStringLiteral("]"));
                    ++m_avisosCNS;
                } else if (!TFuncaoLocal::ValidaCNS(l.cnsPaciente, Valor(i, "PAC").toString(), true, true)) {
                    ++m_avisosCNS;
                }
            }
            return TBPALayout::LinhaIndividual(l);
        },
        NumeroLinhas());
}
