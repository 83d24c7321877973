/*
 * Asks for a month, a year and optional unit and professional filters, then prints a table by day
 * from a stored procedure. The constructor builds the window, the datasets and the report bands
 * once; a print run only reopens the data with new parameters. The button handler hands over to
 * ImprimeRelatorio, which checks the input, opens the rows, passes them to the report frame and
 * turns the expected errors into messages. One column table drives the headings, the day rows and
 * the sums, so the three stay aligned.
 */
#include "uRelRegistroConsultas.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataSet.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "URelCadastro.h"
#include "URelComum.h"
#include "UffmRelatorio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmRelQtdConsulta);

namespace {

// Pairs a column returned by the procedure with its printed heading. The heading is read as UTF-8
// because it may hold accents.
struct Coluna {
    const char* campo;
    const char* titulo;
};
// The order here is the print order. The first ten entries lie under the heading for residents,
// and the eleven together with the computed last column make the 12 that montaRelatorio divides
// the width by. A new entry means changing both figures there.
const Coluna kColunas[] = {
    {"OUT_QTD_MENOR_1", "< 1"}, {"OUT_QTD1_4", "1-4"}, {"OUT_QTD5_9", "5-9"}, {"OUT_QTD10_14", "10-14"},
    {"OUT_QTD15_19", "15-19"}, {"OUT_QTD20_39", "20-39"}, {"OUT_QTD40_49", "40-49"}, {"OUT_QTD50_59", "50-59"},
    {"OUT_QTD_MAIS60", "60 e mais"}, {"OUT_TOTAL_MUNIC", "Total"}, {"OUT_TOTAL_OUTROS_MUNIC", "Residentes em outro Município"},
};

// Residents plus people from other municipalities: 40 and 5 give 45. The same function serves the
// day row and the sum, so both follow one rule.
QVariant totalGeral(const TReportRow& r)
{
    return r.integer(QStringLiteral("OUT_TOTAL_MUNIC")) + r.integer(QStringLiteral("OUT_TOTAL_OUTROS_MUNIC"));
}

void mensagem(const QString& texto)
{
    Dialogs::message(TMsgIcon::None, TdmGeral::TituloSistema(), texto);
}

} // namespace

TfrmRelQtdConsulta::TfrmRelQtdConsulta(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmRelQtdConsulta"));
    setWindowTitle(QStringLiteral("Relatório Qtde de Consultas por Idade"));
    // Closing the window destroys it, so a pointer kept to it is no longer valid after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // These two have no Qt parent and are deleted in the destructor. CriaFiltro receives them by
    // reference, so they must last as long as the window.
    unidade = new RelCadastro::TFiltroLista;
    profissional = new RelCadastro::TFiltroLista;
    cbbmes = componente<QComboBox>(this, "cbbmes");
    // Items go in from January, so the index is the month less one: March is index 2.
    // ImprimeRelatorio adds the one back.
    for (int m = 1; m <= 12; ++m) cbbmes->addItem(TFuncaoGeral::NomeMes(m));
    edtAno = componente<QLineEdit>(this, "edtAno");
    edtAno->setMaxLength(4);
    const QDate hoje = TFuncaoGeral::DataSessao();
    cbbmes->setCurrentIndex(hoje.month() - 1);
    edtAno->setText(QString::number(hoje.year()));
    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Mês"), cbbmes, this), 0, 0);
    g->addWidget(cbbmes, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Ano"), edtAno, this), 0, 2);
    g->addWidget(edtAno, 0, 3);
    auto* filtros = new QGridLayout;
    unidade->titulo = QStringLiteral("Unidades");
    unidade->sql = QStringLiteral("select cod as Cod, nfan as NFan from ups order by nfan");
    unidade->campoNome = QStringLiteral("NFan");
    unidade->tituloNome = QStringLiteral("Nome da UPS");
    unidade->larguraNome = 270;
    RelCadastro::CriaFiltro(this, filtros, 0, *unidade, "chkUnid", QStringLiteral("Unidade:"), "edtUnid", "spbtnPesqUnid");
    profissional->titulo = QStringLiteral("Servidores");
    profissional->sql = QStringLiteral("select distinct f.cod as Cod, f.nome as Nome from funcionarios f "
                                       "inner join funcesp fe on fe.codfunc = f.cod order by 2");
    profissional->tituloNome = QStringLiteral("Servidores");
    profissional->larguraNome = 270;
    RelCadastro::CriaFiltro(this, filtros, 1, *profissional, "chkProfCons", QStringLiteral("Prof.Consulta:"),
                            "edtProfCons", "spbtnPesqProf");
    btn_ok = botao<QPushButton>(this, "btn_ok", QStringLiteral("&Imprimir"));
    btn_fechar = botao<QPushButton>(this, "btn_fechar", QStringLiteral("&Fechar"));
    ffmRelConsultas = new TffmRelorioPadrao(this);
    ffmRelConsultas->setObjectName(QStringLiteral("ffmRelConsultas"));
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addLayout(filtros);
    principal->addLayout(linhaDeBotoes({btn_ok, btn_fechar}));
    principal->addWidget(ffmRelConsultas);
    sdsConsultas = new TClientDataSet(this, QStringLiteral("sdsConsultas"));
    sdsPrefeitura = new TClientDataSet(this, QStringLiteral("sdsPrefeitura"));
    // Without the data module the window can still be built, but its datasets have no connection.
    if (dmConexao) {
        sdsConsultas->SetConnection(&dmConexao->SQLConexao);
        sdsPrefeitura->SetConnection(&dmConexao->SQLConexao);
    }
    // The four placeholders are filled by position: month, year, professionals, units.
    sdsConsultas->CommandText = QStringLiteral("select * from pr_qt_consultas_dia(?, ?, ?, ?)");
    // Joining on 1 = 1 brings the settings alongside without a shared key, and the left join keeps
    // the PREFEITURA row even when CONFIG is empty.
    sdsPrefeitura->CommandText = QStringLiteral("select first 1 p.NOME, c.DIZER, c.FIGURA as BRASAO from PREFEITURA p "
                                                "left join CONFIG c on 1 = 1");
    // Draws on the frame's report, so the frame must already exist.
    montaRelatorio();
    connect(btn_ok, &QPushButton::clicked, this, &TfrmRelQtdConsulta::btn_okClick);
    connect(btn_fechar, &QPushButton::clicked, this, &QWidget::close);
}

TfrmRelQtdConsulta::~TfrmRelQtdConsulta()
{
    delete unidade;
    delete profissional;
}

void TfrmRelQtdConsulta::montaRelatorio()
{
    TReport& r = ffmRelConsultas->frxReport;
    const qreal largura = r.Page.contentWidth();
    // With a content width of 190, the day takes 10 and each other column (190 - 10) / 12 = 15.
    // The last one starts at 10 + 11 * 15 = 175 and ends at 190.
    const qreal dia = 10, col = (largura - dia) / 12.0;
    TReportBand& ch = r.ColumnHeader(15);
    ch.Font.Bold = true;
    ch.AddLabel(dia, 0, col * 10, 5, QStringLiteral("Residentes no município")).center().framed();
    ch.AddLabel(0, 5, dia, 10, QStringLiteral("Dia")).center().framed();
    TReportBand& d = *ffmRelConsultas->frxBndDados;
    d.AddField(0, 0, dia, 4, QStringLiteral("OUT_DIA")).center();
    TReportBand& s = r.Summary(6);
    s.Font.Bold = true;
    s.AddLabel(0, 1, dia, 4, QStringLiteral("Total")).center();
    qreal x = dia;
    for (const Coluna& c : kColunas) {
        ch.AddLabel(x, 5, col, 10, QString::fromUtf8(c.titulo)).center().memo(false).framed();
        d.AddField(x, 0, col, 4, QString::fromLatin1(c.campo)).center();
        s.AddSum(x, 1, col, 4, QString::fromLatin1(c.campo)).center();
        x += col;
    }
    // Here x has passed the eleven table columns. The heading takes the full 15 of height because
    // no group title stands above it.
    ch.AddLabel(x, 0, col, 15, QStringLiteral("Total geral de consultas")).center().memo(false).framed();
    d.AddCalc(x, 0, col, 4, totalGeral).center();
    s.AddSum(x, 1, col, 4, totalGeral).center();
    s.AddHLine(0);
}

void TfrmRelQtdConsulta::btn_okClick()
{
    // Disabled while printing so that a second click cannot start another run. Both ways out
    // enable it again, and an exception is passed on afterwards.
    btn_ok->setEnabled(false);
    try {
        ImprimeRelatorio();
    } catch (...) {
        btn_ok->setEnabled(true);
        throw;
    }
    btn_ok->setEnabled(true);
}

void TfrmRelQtdConsulta::ImprimeRelatorio()
{
    if (cbbmes->currentIndex() < 0) {
        mensagem(QStringLiteral("Selecione o mês"));
        return;
    }
    // A year that is not a number is refused like an empty one.
    bool numero = false;
    const int ano = edtAno->text().trimmed().toInt(&numero);
    if (!numero || ano < 1 || ano > 9999) {
        mensagem(QStringLiteral("Informe o ano"));
        return;
    }
    // An EAbort ends the run without a message, report and database errors are shown, and anything
    // else goes up to btn_okClick.
    try {
        const int mes = cbbmes->currentIndex() + 1;
        QString periodo = TFuncaoGeral::NomeMes(mes) + QStringLiteral(" de ") + QString::number(ano);
        // A variant left null reaches the procedure as null and stands for a filter that was not
        // given.
        QVariant unidades, profissionais;
        // A ticked box with blank text counts as no filter. In that case the user must answer Yes
        // to get the sum of all units; any other answer leaves without printing.
        if (unidade->check->isChecked() && !unidade->edit->text().trimmed().isEmpty()) {
            QVariantList codigos;
            // The condition returned and the codes collected are not used. The call parses the
            // text before it goes whole to the procedure.
            RelComum::Lista(QStringLiteral("UNID"), unidade->edit->text(), codigos);   // codes and ranges only
            unidades = unidade->edit->text().trimmed();
            periodo += QStringLiteral("     Unidade: ") + unidade->edit->text().trimmed();
        } else if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                                    QStringLiteral("A UPS não foi selecionada. Deseja emitir o relatório com o somatório "
                                                   "de todas UPS?"),
                                    mbYes | mbNo, mbNo)
                   != mbYes) {
            return;
        }
        if (profissional->check->isChecked() && !profissional->edit->text().trimmed().isEmpty()) {
            QVariantList codigos;
            RelComum::Lista(QStringLiteral("MED"), profissional->edit->text(), codigos);
            profissionais = profissional->edit->text().trimmed();
            periodo += QStringLiteral("    Profissionais: ") + profissional->edit->text().trimmed();
        }
        // An earlier run that ended in an exception may have left the dataset open, so it is
        // closed before the new parameters are set.
        sdsConsultas->Close();
        sdsConsultas->SetParams({mes, ano, profissionais, unidades});
        sdsConsultas->Open();
        if (sdsConsultas->IsEmpty()) {
            sdsConsultas->Close();
            mensagem(QStringLiteral("Nada para imprimir no período selecionado"));
            return;
        }
        TParamsRelatorio params(&ffmRelConsultas->frxReport, sdsPrefeitura,
                                QStringLiteral("Relatório Quantidade de Consultas por Idade"));
        params.Periodo = periodo;
        params.Zebrado = true;
        // The source reads from the open dataset, so closing has to wait until printing returns.
        TDataSetReportSource linhas(*sdsConsultas);
        ffmRelConsultas->ImprimeRelatorio(&params, &linhas);
        sdsConsultas->Close();
    } catch (const EAbort&) {
    } catch (const ERelatorio& e) {
        mensagem(e.Mensagem());
    } catch (const DbError& e) {
        mensagem(e.message());
    }
}
