/*
 * Exports production summed by CNES, CBO, procedure and age. The query built from the choices does
 * the grouping and sorting, the base class keeps its rows and adds up the control field, and on
 * export each row becomes one line of the file. Calculating must come first: exporting reads the
 * rows already in memory and does not query again. A change to the procedure options makes those
 * rows stale, as a change to the shared fields does.
 */
#include "UExp_BPAConsolidado.h"

#include "ClassRegistry.h"
#include "LocalSettings.h"
#include "UBPALayout.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmExp_BPAConsolidado);

// Takes over the grid at the row montaComuns returns. Signals are connected last, because
// invalidaCalculo reaches limpaTotais, which uses edtControle and edtSomaIdade.
TfrmExp_BPAConsolidado::TfrmExp_BPAConsolidado(QWidget* parent) : TfrmExp_BPA(parent)
{
    setObjectName(QStringLiteral("frmExp_BPAConsolidado"));
    setWindowTitle(QStringLiteral("Exportação BPA Consolidado"));
    auto* g = new QGridLayout;
    int l = montaComuns(g, this);
    auto* grupo = new QGroupBox(this);
    auto* gl = new QVBoxLayout(grupo);
    rbTodos = botao<QRadioButton>(grupo, "rbTodos", QStringLiteral("Todos Procedimentos"));
    rbExames = botao<QRadioButton>(grupo, "rbExames", QStringLiteral("Apenas Proc. Exames"));
    rbDemais = botao<QRadioButton>(grupo, "rbDemais", QStringLiteral("Demais Procedimentos"));
    rbTodos->setChecked(true);
    for (QRadioButton* r : {rbTodos, rbExames, rbDemais}) gl->addWidget(r);
    g->addWidget(grupo, l++, 1);
    edtControle = componente<QLineEdit>(this, "edtControle");
    edtControle->setReadOnly(true);
    edtControle->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    edtSomaIdade = componente<QLineEdit>(this, "edtSomaIdade");
    edtSomaIdade->setReadOnly(true);
    edtSomaIdade->setToolTip(QStringLiteral("Quantidade de Procedimentos por Idade (Por CNES, Competência e CBO):"));
    g->addWidget(rotulo(QStringLiteral("Controle:"), edtControle, this), l, 0);
    g->addWidget(edtControle, l++, 1);
    g->addWidget(rotulo(QStringLiteral("Som. por Idade:"), edtSomaIdade, this), l, 0);
    g->addWidget(edtSomaIdade, l++, 1);
    g->addWidget(pbExportacao, l++, 0, 1, 2);
    g->addWidget(rotulo(QStringLiteral("Status.:"), edtStatus, this), l, 0);
    g->addWidget(edtStatus, l++, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addLayout(linhaDeBotoes({btnCalcular, btnExportar, btnFechar}));
    ligaComuns();
    // Switching the option toggles two buttons, so the slot runs twice; the second run finds
    // m_calculado already false and changes nothing more.
    for (QRadioButton* r : {rbTodos, rbExames, rbDemais}) connect(r, &QRadioButton::toggled, this, &TfrmExp_BPAConsolidado::invalidaCalculo);
}

QString TfrmExp_BPAConsolidado::pastaArquivos() const { return QDir(TConfigLocal::DataFolder()).filePath(QStringLiteral("BPA")); }

// The inner query groups each source of rows and the outer one sums them again, so a key found in
// both halves of the union gives one line. The values in params follow the question marks in the
// text: competence, units, financing types, and the same again for the second half.
QString TfrmExp_BPAConsolidado::SqlConsolidado(const QList<qint64>& unidades, QVariantList& params) const
{
    const bool haExames = Conexao()
                              ->selectValue(QStringLiteral("Select count(*) from tipo_exame t where t.proced_cod is not null"))
                              .toLongLong() > 0;
    // The null test matters for "not in": a single null in the subquery would make the condition
    // unknown and drop every row.
    const QString exames = QStringLiteral("(Select t.proced_cod from tipo_exame t where t.proced_cod is not null)");
    QString condExame;
    // With no exam procedure registered neither option filters, and all three choices give the
    // same rows.
    if (haExames && rbExames->isChecked()) condExame = QStringLiteral(" and bp.proced in ") + exames;
    if (haExames && rbDemais->isChecked()) condExame = QStringLiteral(" and bp.proced not in ") + exames;
    // A unit that reports through another goes out under that unit's CNES. When valida_idade is
    // 'N' the age becomes 0, so quantities 2 at age 30 and 3 at age 45 merge into one row of 5.
    const QString colunas = QStringLiteral(
        "select iif(u1.geraunidade is null or u1.geraunidade = u1.cod, u1.codcnes, u2.codcnes) as cnes, bp.cbo, bp.proced, "
        "iif(p.valida_idade = 'N', 0, coalesce(bp.idade, 0)) as idade, "
        "sum(coalesce(bp.qtd, 0)) as qtd "
        "from f_gera_proced_bpa(null, null, ?) bp "
        "inner join procednovo p on p.codigo = bp.proced "
        "inner join ups u1 on u1.cod = bp.unid "
        "left join ups u2 on u2.cod = u1.geraunidade ");
    const QString compet = competenciaAnoMes();
    QString sql = QStringLiteral("select cnes, cbo, proced, idade, sum(qtd) as qtd from (");
    params << compet;
    // Each piece is appended in its own statement: the values bound follow the order of the text.
    sql += colunas + QStringLiteral("where bp.unid in ");
    sql += emLista(unidades, params);
    sql += QStringLiteral(" and exists (select 1 from procedregistro pr where pr.procednovo = bp.proced and pr.registro = '01')"
                          " and upper(bp.origem) in ('P', 'D', 'V', 'G', 'E')");
    sql += condicaoFinanciamento(QStringLiteral("p.tpfinanc"), params);
    sql += condExame + QStringLiteral(" group by 1, 2, 3, 4");
    // The second half adds origins F and X, for procedures that have both registro '01' and '02'.
    // Its origins do not overlap those of the first half, so no record is counted twice.
    if (IndividualizadoPorConsolidado() == QLatin1String("S")) {
        params << compet;
        sql += QStringLiteral(" union all ") + colunas + QStringLiteral("where bp.unid in ");
        sql += emLista(unidades, params);
        sql += QStringLiteral(" and exists (select 1 from procedregistro pr where pr.procednovo = bp.proced and pr.registro = '01')"
                              " and exists (select 1 from procedregistro pr where pr.procednovo = bp.proced and pr.registro = '02')"
                              " and upper(bp.origem) in ('F', 'X')");
        sql += condicaoFinanciamento(QStringLiteral("p.tpfinanc"), params);
        sql += condExame + QStringLiteral(" group by 1, 2, 3, 4");
    }
    sql += QStringLiteral(") x group by cnes, cbo, proced, idade order by cnes, cbo, proced, idade");
    return sql;
}

// The earlier value of m_lendo is put back instead of false, so a call from within a guarded
// stretch does not end that guard.
void TfrmExp_BPAConsolidado::limpaTotais()
{
    const bool lendo = m_lendo;
    m_lendo = true;
    edtControle->clear();
    edtSomaIdade->clear();
    m_lendo = lendo;
}

// The old result is discarded before any check, so a refused run leaves nothing to export. The
// button is disabled only after the checks have passed, which lets their early returns leave it
// usable.
void TfrmExp_BPAConsolidado::btnCalcularClick()
{
    descartaCalculo();
    if (!competenciaDoArquivoValida()) return;
    QList<qint64> unidades;
    if (!preparaCalculo(unidades)) return;
    QVariantList params;
    const QString sql = SqlConsolidado(unidades, params);
    btnCalcular->setEnabled(false);
    edtStatus->setText(QStringLiteral("Calculando ..."));
    if (!abreLinhas(sql, params)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nada encontrado, verifique se esta competência encontra-se encerrada."));
        btnCalcular->setEnabled(true);
        return;
    }
    const qint64 total = somaLinhas();
    edtControle->setText(QString::number(m_controle));
    edtSomaIdade->setText(QString::number(total));
    calculoPronto();
}

// The result of gravaArquivo is not needed here, as it reports success and failure itself and
// resets the form.
void TfrmExp_BPAConsolidado::btnExportarClick()
{
    if (!m_calculado) return;
    if (edtArquivo->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Arquivo de exportação inválido"));
        return;
    }
    // The page counter lives for one export, so numbering starts afresh with each file.
    TBPAFolhas folhas;
    const QString compet = competenciaAnoMes();
    gravaArquivo(
        [&](int i) {
            TBPALinhaConsolidada l;
            l.cnes = Valor(i, "CNES").toString().trimmed();
            l.competencia = compet;
            l.cbo = Valor(i, "CBO").toString();
            l.proced = Valor(i, "PROCED").toString();
            l.idade = Valor(i, "IDADE").toLongLong();
            l.qtd = Valor(i, "QTD").toLongLong();
            // Fills in the page and line numbers and moves the counter on, so each row must pass
            // here exactly once and in the query's order, which keeps the rows of a CNES together.
            folhas.Proxima(l.cnes, l.folha, l.linha);
            return TBPALayout::LinhaConsolidada(l);
        },
        NumeroLinhas());
}
