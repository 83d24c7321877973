/*
 * Compares, unit by unit, the quotas of one specialty with its appointments over three consecutive
 * periods ending on a chosen date. cdsEspec holds the specialties and its current record is the
 * one shown; navigation, typed codes and the search button end in mostraEspecialidade, which
 * copies that record to the fields and calls MontaComparacao. The latter works from the fields and
 * check boxes, so they have to be filled before it runs. It takes the periods from Periodos and
 * runs the two SQL texts once for each; the window only reads from the database.
 */
#include "UCMIRemanejamento.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCMICampos.h"
#include "UCMIPesquisa.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCMIRemanejamento);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Creates the item on first use and afterwards just changes its text. Items need creating again
// after clearContents, which deletes them. The flags leave out editing.
void celula(QTableWidget* g, int linha, int coluna, const QString& texto)
{
    auto* item = g->item(linha, coluna);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        g->setItem(linha, coluna, item);
    }
    item->setText(texto);
}

} // namespace

TfrmCMIRemanejamento::TfrmCMIRemanejamento(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCMIRemanejamento"));
    setWindowTitle(S("Comparação de Cotas por Especialidade"));
    cdsEspec = new TClientDataSet(this, S("cdsEspec"));
    cdsEspec->Tag = 1;
    dbedtCodEspec = componente<QLineEdit>(this, "dbedtCodEspec");
    dbedtCodEspec->setMaximumWidth(70);
    // Digits only, or nothing, so the later conversions to a number meet no letters; the empty
    // text is handled separately.
    dbedtCodEspec->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*")), dbedtCodEspec));
    spbtnEspec = botao<QToolButton>(this, "spbtnEspec", S("..."));
    spbtnEspec->setFocusPolicy(Qt::NoFocus);
    edtNomeEspec = componente<QLineEdit>(this, "edtNomeEspec");
    edtNomeEspec->setReadOnly(true);
    edtNomeEspec->setFocusPolicy(Qt::NoFocus);
    edtDtFinal = componente<QLineEdit>(this, "edtDtFinal");
    edtDtFinal->setInputMask(S("99/99/9999;_"));
    edtDtFinal->setMaximumWidth(90);
    chk30Dias = botao<QCheckBox>(this, "chk30Dias", S("30 dias"));
    chk30Dias->setChecked(true);
    chkDtAgendam = botao<QCheckBox>(this, "chkDtAgendam", S("Dt.Agendam."));
    chkDtAgendam->setChecked(true);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    auto* paineis = new QHBoxLayout;
    // The 290 matches the code and description columns, 40 + 250, and each label's 180 matches
    // three columns of 60, so a period's label sits above its own columns. Change these together
    // with the widths in MontaComparacao.
    paineis->addSpacing(290);
    for (int i = 0; i < 3; ++i) {
        lblCompet[i] = new QLabel(S("Compet. %1").arg(i + 1), this);
        lblCompet[i]->setObjectName(S("lblCompet%1").arg(i + 1));
        lblCompet[i]->setAlignment(Qt::AlignCenter);
        lblCompet[i]->setFrameShape(QFrame::Panel);
        lblCompet[i]->setMinimumWidth(180);
        paineis->addWidget(lblCompet[i]);
    }
    paineis->addStretch();
    grdComparacao = componente<QTableWidget>(this, "grdComparacao");
    grdComparacao->setColumnCount(11);
    grdComparacao->horizontalHeader()->hide();
    grdComparacao->verticalHeader()->hide();
    grdComparacao->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* topo = new QHBoxLayout;
    topo->addWidget(rotulo(S("Especialidade:"), dbedtCodEspec, this));
    topo->addWidget(dbedtCodEspec);
    topo->addWidget(spbtnEspec);
    topo->addWidget(edtNomeEspec, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{btnFirst, btnPrior, btnNext, btnLast}) topo->addWidget(w);
    topo->addWidget(rotulo(S("Data Final:"), edtDtFinal, this));
    topo->addWidget(edtDtFinal);
    topo->addWidget(chk30Dias);
    topo->addWidget(chkDtAgendam);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addLayout(paineis);
    principal->addWidget(grdComparacao, 1);
    resize(900, 460);
    setTabOrder(dbedtCodEspec, edtDtFinal);
    setTabOrder(edtDtFinal, chk30Dias);
    setTabOrder(chk30Dias, chkDtAgendam);
    setTabOrder(chkDtAgendam, grdComparacao);

    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodEspec, edtDtFinal}) w->installEventFilter(this);
    connect(chk30Dias, &QCheckBox::clicked, this, [this] { MontaComparacao(); });
    connect(spbtnEspec, &QToolButton::clicked, this, &TfrmCMIRemanejamento::spbtnEspecClick);
    LigaNavegacaoCMI(this, btnFirst, btnPrior, btnNext, btnLast);
}

// Pads on the left by half of what is missing to 14 characters: "0" gets (14 - 1) / 2 = 6 spaces
// and "-12" gets 5. Texts of 13 characters or more come back unchanged.
QString TfrmCMIRemanejamento::Centraliza(const QString& texto)
{
    const int brancos = (14 - int(texto.size())) / 2;
    return brancos > 0 ? QString(brancos, QLatin1Char(' ')) + texto : texto;
}

// Three inclusive periods, oldest first, each starting the day after the one before ends, so no
// day is counted twice or skipped.
QList<std::pair<QDate, QDate>> TfrmCMIRemanejamento::Periodos(const QDate& d, bool trintaDias)
{
    // Each period has 30 days, both ends included. For 31/03/2024 they are 02/01 to 31/01, 01/02
    // to 01/03 and 02/03 to 31/03.
    if (trintaDias) return {{d.addDays(-89), d.addDays(-60)}, {d.addDays(-59), d.addDays(-30)}, {d.addDays(-29), d}};
    // A day missing one or two months before falls on that month's last day.
    const QDate m1 = d.addMonths(-1);
    // Counted from d and not from m1, which may already have lost days: 31/03/2024 gives m1 =
    // 29/02 and m2 = 31/01, while a month back from m1 would give 29/01.
    const QDate m2 = d.addMonths(-2);
    // With 31/03/2024 the periods are 02/01 to 31/01, 01/02 to 29/02 and 01/03 to 31/03. The first
    // has no earlier month to start from, so it takes a fixed 30 days.
    return {{m2.addDays(-29), m2}, {m2.addDays(1), m1}, {m1.addDays(1), d}};
}

// Takes the specialty, the period's end and the specialty again, in that order. The date test is
// strict: a row dated on the last day does not count yet. Of several rows on one date the highest
// cod wins, and a unit with no earlier row yields null, which becomes 0 in the grid.
QString TfrmCMIRemanejamento::SqlCotas()
{
    // The row in force at the period's end: the latest dated before it.
    return S("select u.unid_cod, (select first 1 coalesce(h.qtdmensal, 0) + coalesce(h.qtdadic, 0) from cmihistcota h "
             " where h.unid_cod = u.unid_cod and h.espec_cod = ? and h.data < ? order by h.data desc, h.cod desc) "
             " from (select distinct unid_cod from cmihistcota where espec_cod = ?) u");
}

// Takes the specialty and the two ends of the period, both included. Situations from 4 up, which
// the reception window reports as transferred, cancelled or missed, are not counted.
QString TfrmCMIRemanejamento::SqlConsultas(bool dataAgendamento)
{
    // A column name cannot be a query parameter, so it is joined into the text; it is one of two
    // fixed literals and holds no user input.
    const QString campo = dataAgendamento ? S("data") : S("dtreg");
    return S("select unid_cod, count(*) from cmiagenda where espec_cod = ? and sit < 4 and ") + campo
        + S(" between ? and ? group by unid_cod");
}

void TfrmCMIRemanejamento::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TfrmCMIPesquisa* p = CMIPesquisa();
    QVariant distribuidas;
    QDate renovacao;
    if (p->AbreConsulta(S("Select CMIDtRenov, CMITotal, CMIDistr, CMIBloqCota from Config"))) {
        distribuidas = p->cdsConsulta->FieldByName(S("CMIDistr"))->Value();
        renovacao = p->cdsConsulta->FieldByName(S("CMIDtRenov"))->AsDate();
    }
    // A failed read of Config also ends up here, since distribuidas is then still invalid.
    if (!distribuidas.isValid() || distribuidas.isNull()) {
        TFuncaoGeral::Mensagem(S("Configurar Total de Cotas a Distribuir"));
        QTimer::singleShot(0, this, [this] { fechaJanela(); });
        return;
    }
    // The date has to be in place before mostraEspecialidade, because MontaComparacao returns
    // without a valid one.
    edtDtFinal->setText(TFuncaoGeral::FormataData(renovacao));
    // Closed before the connection and command are set, so showing the window again loads the list
    // anew. Ordering by the second column, the name, makes the navigation buttons go
    // alphabetically.
    cdsEspec->Close();
    cdsEspec->SetConnection(Conexao());
    cdsEspec->CommandText = S("select distinct h.espec_cod as cod, cast(a.nome as varchar(45)) as nome from cmihistcota h "
                              " join atividadesp a on a.cod = h.espec_cod order by 2");
    try {
        cdsEspec->Open();
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
    }
    // Also reached when the opening failed: the set is then inactive, the fields are blanked and
    // MontaComparacao stops at the empty code.
    mostraEspecialidade();
}

void TfrmCMIRemanejamento::mostraEspecialidade()
{
    const bool tem = cdsEspec->Active() && !cdsEspec->IsEmpty();
    dbedtCodEspec->setText(tem ? cdsEspec->FieldByName(S("cod"))->AsString() : QString());
    edtNomeEspec->setText(tem ? cdsEspec->FieldByName(S("nome"))->AsString() : QString());
    TFuncaoGeral::MostraPosicaoRegistro(btnFirst, btnLast, cdsEspec);
    MontaComparacao();
}

void TfrmCMIRemanejamento::MontaComparacao()
{
    // 1.
    const QString espTexto = dbedtCodEspec->text().trimmed();
    // Without a code or a valid date the method leaves, and the grid keeps what it showed before.
    if (espTexto.isEmpty() || !TFuncaoGeral::DataValida(edtDtFinal->text())) return;
    const qint64 espec = espTexto.toLongLong();
    DbConnection* c = Conexao();
    try {
        // 2.
        const auto unidades = c->select(S("select u.unid_cod, p.nfan from (select distinct unid_cod from cmihistcota "
                                          " where espec_cod = ?) u left join ups p on p.cod = u.unid_cod order by u.unid_cod"),
                                        {espec});
        // Tested before the grid is touched, so the previous comparison stays on screen.
        if (unidades.isEmpty()) {
            TFuncaoGeral::Mensagem(S("Nenhum Unidade com esta Especialidade"));
            return;
        }
        // 3.
        const auto periodos = Periodos(TFuncaoGeral::TextoParaData(edtDtFinal->text()), chk30Dias->isChecked());
        for (int k = 0; k < 3; ++k)
            lblCompet[k]->setText(TFuncaoGeral::FormataData(periodos[k].first) + S(" a ")
                                  + TFuncaoGeral::FormataData(periodos[k].second));
        // 4.
        grdComparacao->clearContents();
        // The extra row is row 0, which carries the titles because the table's own headers are
        // hidden; units start at row 1.
        grdComparacao->setRowCount(int(unidades.size()) + 1);
        static const char* const titulos[] = {"Código ", "Descrição da Unidade", "Cotas", "Consultas", "Descart."};
        celula(grdComparacao, 0, 0, S(titulos[0]));
        celula(grdComparacao, 0, 1, S(titulos[1]));
        grdComparacao->setColumnWidth(0, 40);
        grdComparacao->setColumnWidth(1, 250);
        for (int col = 2; col < 11; ++col) {
            // The last three titles repeat for each period: columns 2, 5 and 8 take titulos[2],
            // and column 10 takes titulos[2 + 8 % 3], the fifth.
            celula(grdComparacao, 0, col, S(titulos[2 + (col - 2) % 3]));
            grdComparacao->setColumnWidth(col, 60);
        }
        // Maps a unit's code to its grid row, since the queries below return units in no set order
        // and may leave some out.
        QHash<qint64, int> linhaDa;
        for (int i = 0; i < unidades.size(); ++i) {
            linhaDa.insert(unidades[i][0].toLongLong(), i + 1);
            celula(grdComparacao, i + 1, 0, unidades[i][0].toString());
            celula(grdComparacao, i + 1, 1, unidades[i][1].toString());
            for (int col = 2; col < 11; ++col) celula(grdComparacao, i + 1, col, Centraliza(S("0")));
        }
        // 5.
        for (int k = 0; k < 3; ++k) {
            // First column of the period: 2, 5 and 8 for k = 0, 1 and 2.
            const int base = 2 + 3 * k;
            // Keyed by grid row. A unit missing from a result reads as 0 through value(), so it
            // still gets its three figures.
            QHash<int, int> cotas, consultas;
            for (const auto& r : c->select(SqlCotas(), {espec, periodos[k].second, espec}))
                if (linhaDa.contains(r[0].toLongLong())) cotas.insert(linhaDa.value(r[0].toLongLong()), r[1].toInt());
            // Appointments of units without quota history for this specialty have no row in
            // linhaDa and are skipped.
            for (const auto& r : c->select(SqlConsultas(chkDtAgendam->isChecked()), {espec, periodos[k].first, periodos[k].second}))
                if (linhaDa.contains(r[0].toLongLong())) consultas.insert(linhaDa.value(r[0].toLongLong()), r[1].toInt());
            for (int linha = 1; linha <= unidades.size(); ++linha) {
                const int q = cotas.value(linha), n = consultas.value(linha);
                celula(grdComparacao, linha, base, Centraliza(QString::number(q)));
                celula(grdComparacao, linha, base + 1, Centraliza(QString::number(n)));
                // Goes negative when there were more appointments than quota: 10 and 12 give -2.
                celula(grdComparacao, linha, base + 2, Centraliza(QString::number(q - n)));
            }
        }
    } catch (const DbError&) {
        // A failure midway leaves the grid as far as it got: periods already filled keep their
        // figures and the rest show zeros.
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
    }
}

void TfrmCMIRemanejamento::dbedtCodEspecExit()
{
    const QString t = dbedtCodEspec->text().trimmed();
    // Only the name is cleared; cdsEspec stays on its record and the grid is not rebuilt.
    if (t.isEmpty()) {
        edtNomeEspec->clear();
        return;
    }
    // Leaving the field unchanged does not run the queries again.
    if (cdsEspec->Active() && !cdsEspec->IsEmpty() && cdsEspec->FieldByName(S("cod"))->AsString() == t) return;
    // Locate also moves the set to the record found, which mostraEspecialidade then shows. When it
    // fails, the field goes back to the code of the current record, so that code and record agree.
    if (!cdsEspec->Active() || !cdsEspec->Locate(S("cod"), t.toLongLong())) {
        TFuncaoGeral::Mensagem(S("Especialidade não localizada"));
        const bool tem = cdsEspec->Active() && !cdsEspec->IsEmpty();
        dbedtCodEspec->setText(tem ? cdsEspec->FieldByName(S("cod"))->AsString() : QString());
        return;
    }
    mostraEspecialidade();
}

void TfrmCMIRemanejamento::spbtnEspecClick()
{
    QString escolhido;
    if (!PesquisaCodigoCMI(S("ESPEC"), escolhido)) return;
    dbedtCodEspec->setText(escolhido);
    // The chosen code is checked like a typed one, so a specialty with no quota history, and so
    // not in cdsEspec, is refused with the same message.
    dbedtCodEspecExit();
}

// F, L, N and P move to the first, last, next and previous specialty; another letter just shows
// the current one again.
void TfrmCMIRemanejamento::Navegar(const QString& letra)
{
    if (!cdsEspec->Active() || cdsEspec->IsEmpty()) return;
    if (letra == QLatin1String("F")) cdsEspec->First();
    else if (letra == QLatin1String("L")) cdsEspec->Last();
    else if (letra == QLatin1String("N")) cdsEspec->Next();
    else if (letra == QLatin1String("P")) cdsEspec->Prior();
    mostraEspecialidade();
}

bool TfrmCMIRemanejamento::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == dbedtCodEspec
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        spbtnEspecClick();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // The date field rebuilds the grid on each exit with a valid date, even an unchanged one;
        // an incomplete date leaves the grid as it was.
        if (watched == dbedtCodEspec) dbedtCodEspecExit();
        else if (watched == edtDtFinal && TFuncaoGeral::DataValida(edtDtFinal->text())) MontaComparacao();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}
