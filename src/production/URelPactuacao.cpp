/*
 * Totals the quantities of a fixed table of procedures for one unit and one month, and prints them
 * grouped. Button1Click checks the input, runs two queries over f_gera_proced_bpa and copies their
 * rows into the layout's in-memory dataset, which is then sorted and shown. The unit name doubles
 * as the validity flag: edtCodUnidExit fills it only for a code found in ups, and printing is
 * refused while it is empty. The name lookup and both report queries share dmGeral->SDS1, so each
 * result must be used up before the next query opens.
 */
#include "URelPactuacao.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "URelComum.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmRelPactuacao);

namespace {

// The group texts are both printed and used as the grouping key, so procedures meant to be
// totalled together must carry exactly the same text.
const char* const kConsultasMedicas = "CONSULTAS MÉDICAS";
const char* const kCitopatologico = "COLETA DE EXAME CITOPATOLÓGICO";
// Kept apart from the literals in the table because this code has its own query with an age limit.
const char* const kProcedCitopatologico = "0201020033";

struct Pactuado {
    const char* procedimento;
    const char* grupo;
};
// Drives both the code list of the first query and the lookup in GrupoDoProcedimento, so a new
// entry here reaches both. Only kProcedCitopatologico is left out of the first query.
const Pactuado kPactuados[] = {
    {"0301010064", kConsultasMedicas},
    {"0301010110", kConsultasMedicas},
    {"0301060053", kConsultasMedicas},
    {"0301010153", "CONSULTAS ODONTOLÓGICAS"},
    {"0302050027", "FISIOTERAPIA"},
    {kProcedCitopatologico, kCitopatologico},
};

} // namespace

// ---------------------------------------------------------------- layout

TqrRelPactuacao::TqrRelPactuacao(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("qrRelPactuacao"));
    qrpPrincipal.Page.Orientation = TPageOrientation::Portrait;
    qrsData->Text = QStringLiteral("Data: [DATE]");
    expPagina->Text = QStringLiteral("Página: [PAGE]");
    ColumnHeaderBand1->Height = 0;
    // The column titles are repeated in each group header instead, so the page-level header band
    // and the summary are hidden and take no height.
    ColumnHeaderBand1->Visible = false;
    QRExprTotal->Visible = false;
    SummaryBand1->Visible = false;
    SummaryBand1->Height = 0;

    // A new group starts when the value of Grupo changes between neighbouring rows, so the rows
    // have to be sorted by Grupo before printing.
    TReportGroup& g = qrpPrincipal.AddGroup(QStringLiteral("Grupo"));
    TReportBand& h = g.Header(13);
    h.Font.Bold = true;
    h.AddLabel(0, 1, 14, 5, QStringLiteral("Grupo:"));
    h.AddField(15, 1, 170, 5, QStringLiteral("Grupo"));
    h.AddLabel(0, 7, 24, 5, QStringLiteral("Procedimento"));
    h.AddLabel(26, 7, 130, 5, QStringLiteral("Nome"));
    h.AddLabel(160, 7, 30, 5, QStringLiteral("Quantidade")).right();
    h.AddHLine(12.5);
    TReportBand& d = *DetailBand1;
    d.AddField(0, 0.5, 24, 4.5, QStringLiteral("Procedimento"));
    d.AddField(26, 0.5, 130, 4.5, QStringLiteral("Nome"));
    d.AddField(160, 0.5, 30, 4.5, QStringLiteral("Quantidade")).right();
    d.Height = 5;
    TReportBand& f = g.Footer(7);
    f.Font.Bold = true;
    f.AddLabel(120, 1, 30, 5, QStringLiteral("Total"));
    // Adds up Quantidade within the group; it sits at 160 with width 30 so that the total lines up
    // under the detail column.
    f.AddSum(160, 1, 30, 5, QStringLiteral("Quantidade")).right();

    // The fields have to be declared before CreateDataSet, and their names are the ones the bands
    // above and AdicionaLinha use.
    cdsPrincipal->AddField(QStringLiteral("Grupo"), DbType::Varchar, 50);
    cdsPrincipal->AddField(QStringLiteral("Procedimento"), DbType::Varchar, 10);
    cdsPrincipal->AddField(QStringLiteral("Nome"), DbType::Varchar, 50);
    cdsPrincipal->AddField(QStringLiteral("Quantidade"), DbType::Integer);
    cdsPrincipal->CreateDataSet();
}

void TqrRelPactuacao::AdicionaLinha(const QString& grupo, const QString& procedimento, const QString& nome,
                                    qint64 quantidade)
{
    cdsPrincipal->Append();
    // The cuts of 50, 10 and 50 repeat the field sizes declared in the constructor; change both
    // together.
    cdsPrincipal->SetValue(QStringLiteral("Grupo"), grupo.left(50));
    cdsPrincipal->SetValue(QStringLiteral("Procedimento"), procedimento.left(10));
    cdsPrincipal->SetValue(QStringLiteral("Nome"), nome.left(50));
    cdsPrincipal->SetValue(QStringLiteral("Quantidade"), quantidade);
    cdsPrincipal->Post();
}

// ---------------------------------------------------------------- window

TfrmRelPactuacao::TfrmRelPactuacao(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmRelPactuacao"));
    setWindowTitle(QStringLiteral("Relatório de Pactuação"));
    edtCompet = componente<QLineEdit>(this, "edtCompet");
    edtCompet->setInputMask(QStringLiteral("99/9999;_"));
    edtCompet->setMaximumWidth(80);
    edtCodUnid = componente<QLineEdit>(this, "edtCodUnid");
    // The comma and hyphen can be typed, yet edtCodUnidExit accepts digits alone, so "12" may find
    // a unit while "12,15" and "10-20" leave the name empty and block the print.
    edtCodUnid->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,\\-]*")), edtCodUnid));
    edtCodUnid->setMaximumWidth(80);
    edtNomeUnid = componente<QLineEdit>(this, "edtNomeUnid");
    edtNomeUnid->setReadOnly(true);
    edtNomeUnid->setFocusPolicy(Qt::NoFocus);
    spbtnPesqUnid = botao<QToolButton>(this, "spbtnPesqUnid", QStringLiteral("..."));
    spbtnPesqUnid->setToolTip(QStringLiteral("Pesquisa CID"));
    spbtnPesqUnid->setFocusPolicy(Qt::NoFocus);
    Button1 = botao<QPushButton>(this, "Button1", QStringLiteral("Imprimir"));
    Button2 = botao<QPushButton>(this, "Button2", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Competência:"), edtCompet, this), 0, 0);
    g->addWidget(edtCompet, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Unidade:"), edtCodUnid, this), 1, 0);
    g->addWidget(edtCodUnid, 1, 1);
    g->addWidget(edtNomeUnid, 1, 2);
    g->addWidget(spbtnPesqUnid, 1, 3);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addLayout(linhaDeBotoes({Button1, Button2}));
    setTabOrder(edtCompet, edtCodUnid);

    edtCodUnid->installEventFilter(this);
    connect(spbtnPesqUnid, &QToolButton::clicked, this, &TfrmRelPactuacao::spbtnPesqUnidClick);
    connect(Button1, &QPushButton::clicked, this, &TfrmRelPactuacao::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmRelPactuacao::Button2Click);
}

void TfrmRelPactuacao::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::CompetenciaAtual(edtCompet, 10);
    edtCodUnid->setText(dmConexao ? dmConexao->CodigoUnidade : QString());
    // Setting the text from code raises no FocusOut, so the name lookup is called by hand. Without
    // dmConexao the code is empty and so is the name.
    edtCodUnidExit();
}

bool TfrmRelPactuacao::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtCodUnid) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            spbtnPesqUnidClick();
            return true;
        }
        // The event is passed on after the lookup, since the edit needs it for its own focus
        // handling.
        if (event->type() == QEvent::FocusOut) edtCodUnidExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmRelPactuacao::edtCodUnidExit()
{
    // Cleared before anything can return, so a refused, unknown or failing code never leaves the
    // name of an earlier unit on screen.
    edtNomeUnid->clear();
    const QString cod = edtCodUnid->text().trimmed();
    // Only a single code names a unit; a list or range finds none.
    static const QRegularExpression numero(QStringLiteral("^[0-9]{1,9}$"));
    // At most nine digits pass: 999999999 is looked up, while a ten-digit code is treated like an
    // unknown unit.
    if (!numero.match(cod).hasMatch()) return;
    RelComum::Protegido(this, [this, &cod] {
        if (TFuncaoGeral::AbreSQL1(QStringLiteral("select nfan from ups where cod = ?"), {cod.toLongLong()}) > 0)
            edtNomeUnid->setText(dmGeral->SDS1->Value(QStringLiteral("NFAN")).toString());
    });
}

void TfrmRelPactuacao::spbtnPesqUnidClick()
{
    edtCodUnid->setFocus();
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Descrição da UPS"), QStringLiteral("E"), 310);
    // NFan is renamed to Nome because the search window is told to use columns Cod and Nome.
    const QString chave = pesquisa.Pesquisa(QStringLiteral("UPS"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                            QStringLiteral("Select Cod, NFan as Nome from UPS order by nfan"), false);
    if (chave.isEmpty()) return;
    TFuncaoConfig::PreencheCampoPesquisa(nullptr, edtCodUnid, edtCompet, chave);
    // Leaving the edit is not relied on here: the name is looked up at once for the code just
    // chosen.
    edtCodUnidExit();
}

QString TfrmRelPactuacao::GrupoDoProcedimento(const QString& procedimento)
{
    // Compares trimmed text, so a code padded with blanks by a fixed-width column still finds its
    // group.
    for (const Pactuado& p : kPactuados)
        if (procedimento.trimmed() == QLatin1String(p.procedimento)) return QString::fromUtf8(p.grupo);
    return QString();
}

void TfrmRelPactuacao::Button1Click()
{
    RelComum::Protegido(this, [this] {
        // Putting a first day in front lets QDate judge month and year: "03/2024" becomes
        // 01/03/2024 and passes, while "13/2024" or a blank mask fails.
        if (!QDate::fromString(QStringLiteral("01/") + edtCompet->text(), QStringLiteral("dd/MM/yyyy")).isValid()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Competência inválida"), edtCompet);
            return;
        }
        // The name shown always belongs to the code as it stands now.
        edtCodUnidExit();
        if (edtNomeUnid->text().trimmed().isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Código da unidade inválido"), edtCodUnid);
            return;
        }
        const QString t = edtCompet->text();
        // Turns "03/2024" into "202403": four characters from position 3, then the first two. The
        // order, competence and then unit, follows the two question marks in base, and the same
        // list serves both queries.
        const QVariantList params{QString(t.mid(3, 4) + t.left(2)), edtCodUnid->text().trimmed().toLongLong()};
        // The %1 takes the quoted code list through arg, while the question marks stay for
        // binding. Each caller must append its own group by, which the sum needs.
        const QString base = QStringLiteral("select p.codigo, p.nome, sum(b.qtd) as qtd"
                                            " from f_gera_proced_bpa(null, null, ?) b"
                                            " inner join procednovo p on p.codigo = b.proced"
                                            " where b.unid = ? and p.codigo in (%1)");
        QStringList codigos;
        for (const Pactuado& p : kPactuados)
            if (QLatin1String(p.procedimento) != QLatin1String(kProcedCitopatologico))
                codigos << QLatin1Char('\'') + QLatin1String(p.procedimento) + QLatin1Char('\'');

        TqrRelPactuacao rel(this);
        rel.qrlTituloRel->Text = QStringLiteral("Relatório de Procedimentos de Pactuação - Competência: ") + t;
        const QString sql1 = base.arg(codigos.join(QStringLiteral(", "))) + QStringLiteral(" group by p.codigo, p.nome");
        TFuncaoConfig::GravaComandoSQL(sql1, windowTitle());
        TClientDataSet& ds = *dmGeral->SDS1;
        // The loop reads ds while it fills another dataset, rel.cdsPrincipal; opening any query on
        // SDS1 inside it would replace the rows being walked.
        if (TFuncaoGeral::AbreSQL1(sql1, params) > 0)
            for (ds.First(); !ds.Eof(); ds.Next()) {
                const QString codigo = ds.Value(QStringLiteral("CODIGO")).toString().trimmed();
                rel.AdicionaLinha(GrupoDoProcedimento(codigo), codigo, ds.Value(QStringLiteral("NOME")).toString(),
                                  ds.Value(QStringLiteral("QTD")).toLongLong());
            }
        // The cervical smear collection counts from 25 to 59 years of age only.
        const QString sql2 = base.arg(QLatin1Char('\'') + QLatin1String(kProcedCitopatologico) + QLatin1Char('\''))
            + QStringLiteral(" and b.idade between 25 and 59 group by p.codigo, p.nome");
        TFuncaoConfig::GravaComandoSQL(sql2, windowTitle());
        // Grouping yields no row at all when nobody in the age range was attended, so the line is
        // then left out instead of printed with zero.
        if (TFuncaoGeral::AbreSQL1(sql2, params) > 0)
            rel.AdicionaLinha(QString::fromUtf8(kCitopatologico), ds.Value(QStringLiteral("CODIGO")).toString().trimmed(),
                              ds.Value(QStringLiteral("NOME")).toString(), ds.Value(QStringLiteral("QTD")).toLongLong());
        if (rel.cdsPrincipal->IsEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Não há dados para emitir"));
            return;
        }
        // Code order alone would split a group: 0301010153 (dental) falls between 0301010110 and
        // 0301060053, both medical consultations. Grupo therefore comes first in the sort.
        rel.cdsPrincipal->SortBy(QStringLiteral("Grupo;Procedimento"));
        TFuncaoConfig::VisualizaRelatorio(rel);
    });
}

void TfrmRelPactuacao::Button2Click() { fechaJanela(); }
