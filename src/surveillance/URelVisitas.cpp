/*
 * Prints two reports: the visits of a period one by one, and the number of establishments and
 * inspections per activity. Each window builds its filters in the constructor; Imprime then checks
 * the input, has MontaSQL write the select, sets the period text on a report object and hands both
 * to Emite. The field names given to the report bands must match the column names of the select.
 * Both selects come in two forms, chosen by VigilanciaNova, that return the same columns from
 * different visit tables.
 */
#include "URelVisitas.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmRelVisitas);
REGISTRA_CLASSE(TfrmRelAtivVigSanit);

namespace {
QLineEdit* campoData(QWidget* parent, const char* nome)
{
    auto* e = componente<QLineEdit>(parent, nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(100);
    return e;
}
// Under the input mask an untouched field still reads "//", so isEmpty on the text would not do.
// Here "//" is reduced to nothing and counts as blank, while "12//" leaves "12" and does not.
bool vazia(const QLineEdit* e) { return QString(e->text()).remove(QRegularExpression(QStringLiteral("[/_ ]"))).isEmpty(); }
} // namespace

// ------------------------------------------------------------ visits

TqrRelVisitas::TqrRelVisitas(QWidget* parent)
    : TfrmRelAgua(parent, QStringLiteral("qrRelVisitas"), QStringLiteral("VIGILÂNCIA SANITÁRIA - Relatório de Visitas"))
{
    // The label starts empty and its address is kept, so that Imprime can fill in the period
    // before the report is emitted.
    qrlPeriodo = &ColumnHeaderBand1->AddLabel(0, 0, 190, 5, QString());
    ColumnHeaderBand1->Height = 12;
    ColumnHeaderBand1->Font.Bold = true;
    // The four arrays run in parallel, one entry per column, and the loop count must follow them.
    // Each width stops one unit short of the next column: 55 + 39 = 94, and the next starts at 95.
    const qreal x[] = {0, 55, 95, 125, 160, 180};
    const qreal w[] = {54, 39, 29, 34, 19, 12};
    const char* titulos[] = {"Razão Social", "Atividade", "Bairro", "Tipo de Visita", "Data", "Hora"};
    const char* campos[] = {"RAZAO", "DESCR", "NOME_BAIRROS", "DESCRICAO", "DATA", "HORA"};
    DetailBand1->Height = 5;
    for (int i = 0; i < 6; ++i) {
        // Titles sit at 6, below the period line that takes 0 to 5, and end at 11 within the
        // band's height of 12.
        ColumnHeaderBand1->AddLabel(x[i], 6, w[i], 5, QString::fromUtf8(titulos[i]));
        DetailBand1->AddField(x[i], 0, w[i], 5, QLatin1String(campos[i]));
    }
    Total(QStringLiteral("Total:"));
}

TfrmRelVisitas::TfrmRelVisitas(QWidget* parent)
    : TfrmRelVigilBase(parent, QStringLiteral("frmRelVisitas"), QStringLiteral("Relatório de Visitas"))
{
    edtDataIni = campoData(grpSelecao, "edtDataIni");
    edtDataIni->setAccessibleName(QStringLiteral("Data Inicial"));
    edtDataFim = campoData(grpSelecao, "edtDataFim");
    // AdicionaLinha takes a single widget, so both dates share this container. The row's label is
    // tied to the container, which is why the start date gets an accessible name of its own.
    auto* h = new QWidget(grpSelecao);
    auto* lh = new QHBoxLayout(h);
    lh->setContentsMargins(0, 0, 0, 0);
    lh->addWidget(edtDataIni);
    lh->addWidget(rotulo(QStringLiteral("Data Final:"), edtDataFim, h));
    lh->addWidget(edtDataFim);
    lh->addStretch();
    AdicionaLinha(QStringLiteral("Data Inicial:"), h);
    PesquisaEstabelecimento(estabelecimento);
    AdicionaFiltro(estabelecimento, "chkEstabelecimento", QStringLiteral("Estabelecimento:"), "edtEstabelecimento", "spbtnPesqEstab");
    PesquisaAtividade(atividade);
    AdicionaFiltro(atividade, "chkAtividade", QStringLiteral("Ramo Atividade:"), "edtAtividade", "spbtnPesqAtividade");
    PesquisaTipoVisita(tipoVisita);
    AdicionaFiltro(tipoVisita, "chkTipoVisita", QStringLiteral("Tipo Visita:"), "edtTipoVisita", "spbtnPesqTipoVisita");
    AdicionaSituacao(QStringLiteral("Estabelecimento"));
    auto* g = new QGroupBox(QStringLiteral(" Ordenar por "), this);
    g->setObjectName(QStringLiteral("rgOrdem"));
    auto* l = new QHBoxLayout(g);
    // The ids follow the order of the texts and are what MontaSQL switches on, so the list and
    // that switch must change together.
    rgOrdem = new QButtonGroup(this);
    int i = 0;
    for (const QString& t : {QStringLiteral("Razão Social"), QStringLiteral("Atividade"), QStringLiteral("Bairro"),
                             QStringLiteral("Tipo Visita")}) {
        auto* r = new QRadioButton(t, g);
        r->setObjectName(QStringLiteral("rgOrdem_%1").arg(i));
        rgOrdem->addButton(r, i++);
        l->addWidget(r);
    }
    rgOrdem->button(0)->setChecked(true);
    // Position 1 lies between the selection group and the button row.
    principal->insertWidget(1, g);
}

void TfrmRelVisitas::FormShow(QObject* Sender)
{
    // The dates are set after the base class has done its part, and again on each FormShow, so a
    // period typed earlier does not survive it.
    TfrmRelVigilBase::FormShow(Sender);
    TFuncaoGeral::PeriodoMesAtual(edtDataIni, edtDataFim, 10);
}

// Both the query and the visit-type search read the generation in use.
QString TfrmRelVisitas::MontaSQL()
{
    // The flag is read once, so that tables, type column and sort column all belong to the same
    // generation even if the setting changes meanwhile.
    const bool nova = VigilanciaNova();
    // Both forms return the type's name as descricao, so one layout serves either. The left join
    // keeps establishments without a district, while the inner joins drop those without a known
    // activity and visits without a known type.
    QString sql = nova ? QStringLiteral("select e.razao, a.descr, b.nome_bairros, t.nome as descricao, v.data, v.hora, e.dtfim "
                                        " from estab e join atiestab a on e.atip = a.codigo "
                                        " left join bairros b on b.codi_bairros = e.bairro "
                                        " join vsvisita v on v.estab_cod = e.cod join tab_nome t on t.seq = v.tipo_cod ")
                       : QStringLiteral("select e.razao, a.descr, b.nome_bairros, t.descricao, v.data, v.hora, e.dtfim "
                                        " from estab e join atiestab a on e.atip = a.codigo "
                                        " left join bairros b on b.codi_bairros = e.bairro "
                                        " join vsalvara v on v.estab = e.cod join tpvisita t on t.codigo = v.tipo ");
    // The period comes first because the later fragments start with "and". Its dates are written
    // into the text, which is why Imprime passes Emite an empty parameter list.
    sql += QStringLiteral(" where ") + TFuncaoGeral::FiltroPeriodo(QStringLiteral("v.data"), edtDataIni->text(), edtDataFim->text());
    sql += CondicaoSituacao(QStringLiteral(" AND E.DTFIM IS NULL "), QStringLiteral(" AND E.DTFIM IS NOT NULL "));
    sql += QLatin1Char(' ') + RelCadastro::Condicao(tipoVisita, nova ? QStringLiteral("t.seq") : QStringLiteral("t.codigo"));
    sql += RelCadastro::Condicao(atividade, QStringLiteral("a.codigo"));
    sql += RelCadastro::Condicao(estabelecimento, QStringLiteral("e.cod"));
    // The date is the second key throughout, so visits with the same name, activity, district or
    // type run in date order. The default covers the first button.
    switch (rgOrdem->checkedId()) {
    case 1: sql += QStringLiteral(" order by a.descr,v.data"); break;
    case 2: sql += QStringLiteral(" order by b.nome_bairros,v.data"); break;
    case 3: sql += nova ? QStringLiteral(" order by t.nome,v.data") : QStringLiteral(" order by t.descricao,v.data"); break;
    default: sql += QStringLiteral(" order by e.razao,v.data"); break;
    }
    return sql;
}

void TfrmRelVisitas::Imprime()
{
    // Checked before the select is built, since MontaSQL puts the two texts into the statement
    // without testing them itself.
    if (TFuncaoGeral::PeriodoInvalido(edtDataIni, edtDataFim)) return;
    const QString sql = MontaSQL();
    // The report lives on the stack and is destroyed on return, before its parent window, so Emite
    // has to be finished with it by then.
    TqrRelVisitas rel(this);
    rel.qrlPeriodo->Text = QStringLiteral("Período: ") + edtDataIni->text() + QStringLiteral(" a ") + edtDataFim->text();
    Emite(rel, sql, {},
          QStringLiteral("Sem dados para emitir, verifique se o bairro e ramo de atividade do cadastro de estabelecimentos estão "
                         "preenchidos"));
}

// ------------------------------------------------------------ activities

TqrRelAtivInspecao::TqrRelAtivInspecao(QWidget* parent)
    : TfrmRelAgua(parent, QStringLiteral("qrRelAtivInspecao"),
                  QStringLiteral("Vigilância Sanitária - Relatório de Atividades de Vigilância Sanitária"), QStringLiteral("NOME"),
                  QString())
{
    qrlPeriodo = &ColumnHeaderBand1->AddLabel(0, 0, 190, 5, QString());
    ColumnHeaderBand1->Height = 6;
    // This grupo is the report's break on NOME, passed to the base constructor above; the window
    // below has a member of the same name that is a filter.
    TReportBand& h = grupo->Header(13);
    h.AddLabel(0, 7, 110, 5, QStringLiteral("Ramo de Atividade"));
    h.AddLabel(112, 7, 40, 5, QStringLiteral("Nº de Estabelecimentos")).center();
    h.AddLabel(154, 7, 36, 5, QStringLiteral("Nº de Inspeções")).center();
    DetailBand1->Height = 5;
    DetailBand1->AddField(0, 0, 110, 5, QStringLiteral("DESCR"));
    DetailBand1->AddField(112, 0, 40, 5, QStringLiteral("ESTAB")).center();
    DetailBand1->AddField(154, 0, 36, 5, QStringLiteral("INSPECOES")).center();
    // The footer sums cover one activity group, while the same two sums on the summary band cover
    // the whole report. Both sit under the detail columns at 112 and 154.
    TReportBand& f = grupo->Footer(7);
    f.AddLabel(40, 1, 70, 5, QStringLiteral("Nº Total de Estabelecimentos")).bold();
    f.AddSum(112, 1, 40, 5, QStringLiteral("ESTAB")).center().bold();
    f.AddSum(154, 1, 36, 5, QStringLiteral("INSPECOES")).center().bold();
    SummaryBand1->Visible = true;
    // The base's own total is hidden because this report prints two sums in its place.
    QRExprTotal->Visible = false;
    // Leaves room for the signature block, whose last line runs from 30 to 35.
    SummaryBand1->Height = 40;
    SummaryBand1->AddLabel(40, 1, 70, 5, QStringLiteral("Total Geral: ")).bold();
    SummaryBand1->AddSum(112, 1, 40, 5, QStringLiteral("ESTAB")).center().bold();
    SummaryBand1->AddSum(154, 1, 36, 5, QStringLiteral("INSPECOES")).center().bold();
    SummaryBand1->AddLabel(0, 14, 90, 5, QStringLiteral("Data: ___/___/______"));
    SummaryBand1->AddLabel(0, 21, 90, 5, QStringLiteral("Nome:"));
    SummaryBand1->AddLabel(100, 21, 90, 5, QStringLiteral("Cargo/Função:"));
    SummaryBand1->AddLabel(0, 30, 90, 5, QStringLiteral("Assinatura"));
}

TfrmRelAtivVigSanit::TfrmRelAtivVigSanit(QWidget* parent)
    : TfrmRelVigilBase(parent, QStringLiteral("frmRelAtivVigSanit"), QStringLiteral("Relatorio Atividades Vigilância Sanitária"),
                       QStringLiteral("&Imprime"))
{
    edtDataIni = campoData(grpSelecao, "edtDataIni");
    edtDataFim = campoData(grpSelecao, "edtDataFim");
    AdicionaLinha(QStringLiteral("Início Visita: "), edtDataIni);
    AdicionaLinha(QStringLiteral("Final da Visita: "), edtDataFim);
    PesquisaGrupo(grupo);
    grupo.larguraNome = 300;
    AdicionaFiltro(grupo, "chkGrupo", QStringLiteral("Grupos de Atividade"), "edtGrupo", "spbtnPesqGrupo");
    AdicionaSituacao(QStringLiteral("Situação do estabelecimento"));
}

// The inspections of an activity are the visits of the generation in use
// to its establishments, within the period when both dates are given; the
// establishment count ignores the period.
QString TfrmRelAtivVigSanit::MontaSQL(QVariantList& parametros)
{
    // A single date does not filter anything: with only the start filled in, all visits are
    // counted. That lone date is still checked below, and an invalid one stops the print.
    const bool periodo = !vazia(edtDataIni) && !vazia(edtDataFim);
    for (QLineEdit* e : {edtDataIni, edtDataFim})
        if (!vazia(e) && !TFuncaoGeral::DataValida(e->text())) {
            TFuncaoGeral::Mensagem(QStringLiteral("A data ") + e->text() + QStringLiteral(" não é uma data válida."), e);
            Abort();
        }
    // The bracket opened here is closed only after the optional period, so that the dates limit
    // the visits and not the establishments. The alias e2 keeps this count apart from the outer e:
    // joining the visits there would multiply the rows behind COUNT(e.cod), so 3 establishments
    // with 2 visits each would count as 6.
    const QString visitas = VigilanciaNova()
        ? QStringLiteral("(select count(v.cod) from vsvisita v join estab e2 on e2.cod = v.estab_cod where e2.atip = a.codigo")
        : QStringLiteral("(select count(v.codigo) from vsalvara v join estab e2 on e2.cod = v.estab where e2.atip = a.codigo");
    QString sql = QStringLiteral("SELECT G.NOME,A.DESCR,COUNT(e.cod) AS ESTAB, a.CODIGO, ") + visitas;
    // Cleared so that a list used before cannot shift the values. The two dates added below match
    // the only two placeholders, in start and end order.
    parametros.clear();
    if (periodo) {
        sql += QStringLiteral(" and v.data between ? and ?");
        parametros << TFuncaoGeral::TextoParaData(edtDataIni->text()) << TFuncaoGeral::TextoParaData(edtDataFim->text());
    }
    // The inner joins leave out activities with no establishment, but one whose establishments had
    // no visit still appears with 0 inspections. "0 = 0" gives the optional conditions, which
    // start with "and", something to follow.
    sql += QStringLiteral(") as INSPECOES FROM VSGRUPOATIV G  INNER JOIN ATIESTAB A ON A.GRUPO = G.COD "
                          "INNER JOIN ESTAB E  ON E.ATIP = A.CODIGO WHERE 0 = 0 ");
    sql += RelCadastro::Condicao(grupo, QStringLiteral("g.cod"));
    sql += CondicaoSituacao(QStringLiteral(" AND E.DTFIM IS NULL "), QStringLiteral(" AND E.DTFIM IS NOT NULL "));
    // The code is part of the grouping so that two activities with the same description stay on
    // separate lines, and because the inspection count depends on it.
    sql += QStringLiteral(" GROUP BY G.NOME,A.DESCR, a.codigo");
    return sql;
}

void TfrmRelAtivVigSanit::Imprime()
{
    // A ticked filter with no codes is treated as no filter. The box is really unticked, so the
    // user sees the change in the window, and this must happen before MontaSQL reads it.
    if (grupo.edit->text().trimmed().isEmpty()) grupo.check->setChecked(false);
    QVariantList parametros;
    const QString sql = MontaSQL(parametros);
    TqrRelAtivInspecao rel(this);
    rel.qrlPeriodo->Text = QStringLiteral("Período da Visita de ") + edtDataIni->text() + QStringLiteral(" até ") + edtDataFim->text();
    // The empty message lets the report be previewed even when no row is found, unlike the visits
    // report, which tells the user what to check.
    Emite(rel, sql, parametros, QString());
}
