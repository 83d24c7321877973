/*
 * Prints the weekly schedule slots that match the filters of a window. The window holds three
 * lists of codes and a weekday, MontaSQL turns them into one select, and btnImprimirClick hands
 * that text to a layout object created for the print. The layout finds its data by column name, so
 * the aliases in the select and the names in the bands must change together. It breaks by unit,
 * professional and speciality, which is why the select sorts by these three codes first, in that
 * order.
 */
#include "URelEscalaServidor.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UEscalaRegras.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UListaCodigos.h"
#include "UPesq_Generica.h"
#include "fCustomRel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

REGISTRA_CLASSE(TFrmEscalaServidor);
REGISTRA_CLASSE(TFrmRelEscalaServidor);

TFrmEscalaServidor::TFrmEscalaServidor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmEscalaServidor"));
    // The widget only carries the report and its dataset, so it stays hidden.
    setVisible(false);
    TReport& r = qrpRelatorio;
    r.Page.Orientation = TPageOrientation::Portrait;
    r.Page.setMargins(10);
    // Read after the orientation and margins are set, since it depends on both: A4 portrait with
    // margins of 10 leaves 190, which puts the date and page labels at 150.
    const qreal largura = r.Page.contentWidth();

    TReportBand& ph = r.PageHeader(26).named(QStringLiteral("PageHeaderBand1"));
    TReportItem* brasao = &ph.AddPicture(0, 0, 18, 18, QImage()).named(QStringLiteral("qriBrasao"));
    TReportItem* prefeitura = &ph.AddLabel(20, 0, 125, 6, QString()).named(QStringLiteral("qrlPrefeitura")).bold().size(12);
    TReportItem* dizer = &ph.AddLabel(20, 7, 125, 5, QString()).named(QStringLiteral("qrlDizer"));
    ph.AddLabel(largura - 40, 0, 40, 5, QStringLiteral("Data: [DATE]")).right();
    ph.AddLabel(largura - 40, 7, 40, 5, QStringLiteral("Página: [PAGE]")).right();
    ph.AddLabel(0, 19, largura, 6, QStringLiteral("Relatório Escala Funcionários")).center().bold().size(11);
    // The picture and the two labels were added empty above; this call receives them to fill in,
    // so it has to follow their creation.
    TfrmCustomRel::PreencheCabecalho(brasao, prefeitura, dizer);

    // Units, professionals and specialities break by their codes (the rows
    // come in their order): two of one name are two groups.
    TReportGroup& unidade = r.AddGroup(QStringLiteral("CODUPS"));
    TReportBand& hu = unidade.Header(6).bold();
    hu.AddLabel(0, 0, 20, 5, QStringLiteral("Unidade:"));
    hu.AddField(21, 0, 15, 5, QStringLiteral("CODUPS"));
    hu.AddField(37, 0, 120, 5, QStringLiteral("NOMEUPS"));

    // Groups are added from the outermost to the innermost. A professional who works in two units
    // gets a heading under each of them.
    TReportGroup& servidor = r.AddGroup(QStringLiteral("CODFUNC"));
    TReportBand& hs = servidor.Header(6);
    hs.AddLabel(5, 0, 20, 5, QStringLiteral("Servidor:")).bold();
    hs.AddField(26, 0, 15, 5, QStringLiteral("CODFUNC"));
    hs.AddField(42, 0, 120, 5, QStringLiteral("NOMEFUNC"));

    TReportGroup& especialidade = r.AddGroup(QStringLiteral("CODESPECIALID"));
    TReportBand& he = especialidade.Header(12);
    he.AddLabel(10, 0, 25, 5, QStringLiteral("Especialidade:")).bold();
    he.AddField(36, 0, 15, 5, QStringLiteral("CODESPECIALID"));
    he.AddField(52, 0, 110, 5, QStringLiteral("NOMEESPECIALID"));
    // Headings and detail fields share these positions, so moving one entry moves both. Each field
    // must end before the next position: DIA starts at 15 with a width of 34 and ends at 49, just
    // before QUANT at 50. The loop below runs to 6, the length of both arrays.
    const qreal colunas[] = {15, 50, 75, 100, 125, 155};
    const char* titulos[] = {"Dia", "Quantidade", "Hora Inicial", "Hora Final", "Início", "Status"};
    for (int i = 0; i < 6; ++i) he.AddLabel(colunas[i], 6, 24, 5, QString::fromUtf8(titulos[i])).bold();

    TReportBand& d = r.Detail(5).named(QStringLiteral("DetailBand1"));
    d.AddField(colunas[0], 0, 34, 5, QStringLiteral("DIA"));
    d.AddField(colunas[1], 0, 20, 5, QStringLiteral("QUANT"));
    d.AddField(colunas[2], 0, 20, 5, QStringLiteral("HORA")).format(TReportFormat::DateMask(QStringLiteral("HH:mm")));
    d.AddField(colunas[3], 0, 20, 5, QStringLiteral("FINAL")).format(TReportFormat::DateMask(QStringLiteral("HH:mm")));
    d.AddField(colunas[4], 0, 25, 5, QStringLiteral("INICIO")).format(TReportFormat::Date());
    d.AddField(colunas[5], 0, 25, 5, QStringLiteral("STATUS"));

    // The totals here and in the summary count rows, not the QUANT column: two slots with
    // quantities 10 and 5 give a total of 2. The unit has no footer, so its own total is not
    // printed.
    TReportBand& fe = especialidade.Footer(6);
    fe.AddLabel(10, 0, 15, 5, QStringLiteral("Total:")).bold();
    fe.AddCount(26, 0, 20, 5);
    TReportBand& fs = servidor.Footer(6);
    fs.AddLabel(5, 0, 15, 5, QStringLiteral("Total:")).bold();
    fs.AddCount(21, 0, 20, 5);
    TReportBand& s = r.Summary(7).named(QStringLiteral("SummaryBand1"));
    s.AddHLine(0.5);
    s.AddLabel(0, 1.5, 15, 5, QStringLiteral("Total:")).bold();
    s.AddCount(16, 1.5, 20, 5).bold();

    sds1 = new TClientDataSet(this, QStringLiteral("sds1"));
    // Without a data module the layout can still be built; its dataset is then left with no
    // connection.
    if (dmConexao) sds1->SetConnection(&dmConexao->SQLConexao);
}

TFrmRelEscalaServidor::TFrmRelEscalaServidor(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("FrmRelEscalaServidor"));
    setWindowTitle(QStringLiteral("Relatório Escala Servidor"));
    gbSelecao = new QGroupBox(QStringLiteral("Seleção"), this);
    gbSelecao->setObjectName(QStringLiteral("gbSelecao"));
    auto* g = new QGridLayout(gbSelecao);
    // Builds one filter row and stores its three widgets in the members passed by reference. The
    // lambda itself is used only inside this constructor, but the slot it connects lives on, so
    // that one captures the two pointers by value.
    const auto filtro = [&](int linha, const QString& titulo, const char* nomeCheck, const char* nomeEdit, const char* nomeBotao,
                            QCheckBox*& check, QLineEdit*& edit, QToolButton*& botaoPesq) {
        check = botao<QCheckBox>(gbSelecao, nomeCheck, titulo);
        edit = componente<QLineEdit>(gbSelecao, nomeEdit);
        edit->setAccessibleName(titulo);
        botaoPesq = botao<QToolButton>(gbSelecao, nomeBotao, QStringLiteral("..."));
        // A click on the button leaves the focus in the edit, and the Tab key passes the button
        // by.
        botaoPesq->setFocusPolicy(Qt::NoFocus);
        g->addWidget(check, linha, 0);
        g->addWidget(edit, linha, 1);
        g->addWidget(botaoPesq, linha, 2);
        // Called once by hand because toggled fires only on a change; without it the edit would
        // not match the box when the window opens.
        TFuncaoGeral::HabilitaEdit(check, edit);
        connect(check, &QCheckBox::toggled, this, [check, edit] { TFuncaoGeral::HabilitaEdit(check, edit); });
        // Brings F2 and the loss of focus in this edit to eventFilter.
        edit->installEventFilter(this);
        ListaCodigos::FiltraColagem(edit);   // a paste keeps what typing would
    };
    filtro(0, QStringLiteral("Unidade:"), "ckUnidade", "edtUnidade", "spbtnUnidade", ckUnidade, edtUnidade, spbtnUnidade);
    filtro(1, QStringLiteral("Profissional:"), "ckServidor", "edtServidor", "spbtnServidor", ckServidor, edtServidor, spbtnServidor);
    filtro(2, QStringLiteral("Especialid.:"), "ckEspecialidade", "edtEspecialidade", "spbtnEspecialidade", ckEspecialidade,
           edtEspecialidade, spbtnEspecialidade);
    cbDiaSemana = componente<QComboBox>(gbSelecao, "cbDiaSemana");
    cbDiaSemana->addItem(QStringLiteral("Todos"));
    cbDiaSemana->addItems(TEscalaRegras::DiasSemana());
    g->addWidget(rotulo(QStringLiteral("Dia da Semana"), cbDiaSemana, gbSelecao), 3, 0);
    g->addWidget(cbDiaSemana, 3, 1);
    btnImprimir = botao<QPushButton>(this, "btnImprimir", QStringLiteral("Imprimir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(gbSelecao);
    v->addStretch();
    v->addLayout(linhaDeBotoes({btnImprimir, btnFechar}));
    connect(spbtnUnidade, &QToolButton::clicked, this, &TFrmRelEscalaServidor::PesquisaUnidade);
    connect(spbtnServidor, &QToolButton::clicked, this, &TFrmRelEscalaServidor::PesquisaServidor);
    connect(spbtnEspecialidade, &QToolButton::clicked, this, &TFrmRelEscalaServidor::PesquisaEspecialidade);
    connect(btnImprimir, &QPushButton::clicked, this, &TFrmRelEscalaServidor::btnImprimirClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// F2 in one of the three edits opens the matching search and is consumed; in any other widget it
// goes on to the base class.
bool TFrmRelEscalaServidor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        if (watched == edtUnidade) PesquisaUnidade();
        else if (watched == edtServidor) PesquisaServidor();
        else if (watched == edtEspecialidade) PesquisaEspecialidade();
        else return TfrmCustomBase::eventFilter(watched, event);
        return true;
    }
    // The commas are adjusted when the focus leaves, but the event is not consumed here: it still
    // goes to the base class below, as the edit needs it for its own handling.
    if (event->type() == QEvent::FocusOut) {
        if (auto* e = qobject_cast<QLineEdit*>(watched); e == edtUnidade || e == edtServidor || e == edtEspecialidade)
            TFuncaoGeral::AjustaVirgulas(e);
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TFrmRelEscalaServidor::FormKeyPress(QObject* Sender, QChar& Key)
{
    // Only printable characters are checked, so that backspace (0x08), Enter (0x0D) and delete
    // (0x7F) still reach the base class. A text such as "12,15-20" can be typed, letters and
    // blanks cannot.
    if ((Sender == edtUnidade || Sender == edtServidor || Sender == edtEspecialidade) && Key.unicode() >= 0x20 && Key.unicode() != 0x7F) {
        const bool aceita = Key.isDigit() || Key == QLatin1Char(',') || Key == QLatin1Char('-');
        if (!aceita) {
            // Key is a reference, so the caller sees the null character; the base class is not
            // called for a refused key.
            Key = QChar();
            return;
        }
    }
    TfrmCustomBase::FormKeyPress(Sender, Key);
}

// Common path of the three searches, from the button or F2. An unticked box ends it at once, so
// that a disabled edit is not filled. The select must return columns called Cod and Nome, because
// the grid and the returned value are set up with these names.
void TFrmRelEscalaServidor::pesquisa(QCheckBox* check, QLineEdit* edit, const QString& titulo, const QString& coluna,
                                     const QString& sql)
{
    if (!check->isChecked()) return;
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    p->AdicionaColuna(QStringLiteral("Nome"), coluna, QString(), 300);
    TFuncaoConfig::AcrescentaRetornoPesquisa(edit, p->Pesquisa(titulo, QStringLiteral("Cod"), QStringLiteral("Nome"), sql, false));
}

void TFrmRelEscalaServidor::PesquisaUnidade()
{
    // NFan is renamed to Nome to meet the column names that pesquisa expects.
    pesquisa(ckUnidade, edtUnidade, QStringLiteral("UPS"), QStringLiteral("Nome da UPS"),
             QStringLiteral("select Cod, NFan as Nome from UPS order by NFan"));
}

void TFrmRelEscalaServidor::PesquisaServidor()
{
    pesquisa(ckServidor, edtServidor, QStringLiteral("Servidor"), QStringLiteral("Nome do Servidor"),
             QStringLiteral("select Cod, Nome from FUNCIONARIOS order by Nome"));
}

void TFrmRelEscalaServidor::PesquisaEspecialidade()
{
    pesquisa(ckEspecialidade, edtEspecialidade, QStringLiteral("Especialidade"), QStringLiteral("Nome da Especialidade"),
             QStringLiteral("select Cod, Nome from ATIVIDADESP order by Nome"));
}

// Starts from "where 0 = 0" so that each condition can be added as an "and" piece, whichever boxes
// are ticked. The inner joins leave out a slot whose schedule has no matching unit, professional
// or speciality. STATUS is 'Inativo' for an ATIVO of 0 and 'Ativo' for anything else, null
// included, since a comparison with null falls to the else branch.
QString TFrmRelEscalaServidor::MontaSQL()
{
    QString sql = QStringLiteral(
        "select G.UNID as CODUPS, U.NFAN as NOMEUPS, G.MED as CODFUNC, F.NOME as NOMEFUNC, G.ESP as CODESPECIALID, "
        "A.NOME as NOMEESPECIALID, H.DIA, H.QUANT, H.HORA, H.FINAL, "
        "cast(trim(case when H.ATIVO = 0 then 'Inativo' else 'Ativo' end) as varchar(7)) as STATUS, G.INICIO "
        "from FUNCHORA H inner join GRADE_HORARIO G on G.COD = H.COMP inner join UPS U on U.COD = G.UNID "
        "inner join FUNCIONARIOS F on F.COD = G.MED inner join ATIVIDADESP A on A.COD = G.ESP where 0 = 0");
    // Code lists reach the text only as checked whole numbers.
    sql += TFuncaoGeral::FiltroListaMarcado(ckServidor, QStringLiteral("G.MED"), edtServidor->text(), false);
    sql += TFuncaoGeral::FiltroListaMarcado(ckUnidade, QStringLiteral("G.UNID"), edtUnidade->text(), false);
    sql += TFuncaoGeral::FiltroListaMarcado(ckEspecialidade, QStringLiteral("G.ESP"), edtEspecialidade->text(), false);
    if (cbDiaSemana->currentIndex() > 0) sql += QStringLiteral(" and H.DIA = ") + TFuncaoGeral::TextoSQL(cbDiaSemana->currentText());
    // The three group codes come first, in the nesting order of the layout. In another order the
    // rows of one group would be scattered and its heading would print several times.
    sql += QStringLiteral(" order by G.UNID, G.MED, G.ESP, H.DIA");
    return sql;
}

void TFrmRelEscalaServidor::btnImprimirClick()
{
    std::unique_ptr<TFrmEscalaServidor> relatorio;   // created for this print and freed afterwards
    try {
        // Built before the layout, so that an abort here ends the print with nothing created.
        const QString sql = MontaSQL();
        // Created without a parent, which leaves the unique_ptr as its one owner.
        relatorio = std::make_unique<TFrmEscalaServidor>();
        TFuncaoConfig::EmiteRelatorio(sql, windowTitle(), relatorio->qrpRelatorio, relatorio->sds1);
    } catch (const EAbort&) {
        return;
    } catch (const DbError& e) {
        try {
            // The error handler may itself end with a silent abort, which is caught here so that
            // it does not leave the slot.
            TFuncaoGeral::TrataErro(windowTitle(), e.message());
        } catch (const EAbort&) {
        }
    }
}
