/*
 * Lists the CBO and procedure pairs of a month that have no match in procednovo_cbo and lets the
 * user choose a replacement for each. btnConsultarClick fills one grid row per pair, with a combo
 * box of choices; btnGravarClick reads the rows back and updates three tables, one transaction per
 * pair. The chosen values live only in the grid, so the text put into its cells and combos is also
 * the input of the save.
 */
#include "UAuditProcedimentos.h"

#include "ClassRegistry.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"

#include <QComboBox>
#include <QDate>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmAuditProcedimentos);

namespace {

// Column numbers of grdPares. Their order must match the header labels set in the constructor;
// both click handlers find the cells through them.
enum { kAntigo, kNovo, kProcedimento, kNome };

}  // namespace

TfrmAuditProcedimentos::TfrmAuditProcedimentos(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmAuditProcedimentos"));
    setWindowTitle(QStringLiteral("Auditor de Procedimentos x CBO"));
    // The form deletes itself when closed, so it must be created with new and its pointer not used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    edtCompetencia = componente<QLineEdit>(this, "edtCompetencia");
    // The mask asks for digits but not for a real month: "13/2024" can be typed, so both handlers
    // check the date.
    edtCompetencia->setInputMask(QStringLiteral("99/9999;_"));
    edtCompetencia->setMaximumWidth(80);
    grdPares = componente<QTableWidget>(this, "grdPares");
    grdPares->setColumnCount(4);
    grdPares->setHorizontalHeaderLabels({QStringLiteral("CBO Antigo"), QStringLiteral("CBO Novo"),
                                         QStringLiteral("Procedimento"), QStringLiteral("Nome")});
    grdPares->setColumnWidth(kNovo, 270);
    grdPares->setColumnWidth(kProcedimento, 80);
    grdPares->setColumnWidth(kNome, 310);
    grdPares->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btnConsultar = botao<QPushButton>(this, "btnConsultar", QStringLiteral("Consultar"));
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    auto* c = new QHBoxLayout;
    c->addWidget(rotulo(QStringLiteral("Competência:"), edtCompetencia, this));
    c->addWidget(edtCompetencia);
    c->addWidget(btnConsultar);
    c->addStretch();
    auto* b = new QHBoxLayout;
    b->addWidget(btnGravar);
    b->addStretch();
    b->addWidget(btnFechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(c);
    v->addWidget(grdPares, 1);
    v->addLayout(b);
    // Wide enough for every column of the grid, the row numbers of a long
    // list and its vertical scroll bar: the clerk never scrolls sideways to
    // reach "CBO Novo" or the procedure's name.
    int colunas = 0;
    for (int i = 0; i < grdPares->columnCount(); ++i) colunas += grdPares->columnWidth(i);
    // Room for five digits is reserved because the grid has no rows yet, and the header's own size
    // hint cannot know how long the list will be.
    const int numeros = grdPares->verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12;
    const int grade = colunas + qMax(numeros, grdPares->verticalHeader()->sizeHint().width()) + 2 * grdPares->frameWidth()
                      + grdPares->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grdPares) + 4;
    const QMargins m = v->contentsMargins();
    // grade covers the grid alone, so the layout's margins are added; 800 is the least width.
    resize(qMax(800, grade + m.left() + m.right()), 460);
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmAuditProcedimentos::btnConsultarClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmAuditProcedimentos::btnGravarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    limpaGrade();
}

void TfrmAuditProcedimentos::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    edtCompetencia->setText(QDate::currentDate().toString(QStringLiteral("MM/yyyy")));
    // Moved to the top centre of the primary screen only when it is a window of its own; inside a
    // parent, move() would count from the parent's corner.
    if (isWindow())
        if (const QScreen* s = QGuiApplication::primaryScreen())
            move(s->availableGeometry().left() + (s->availableGeometry().width() - width()) / 2, s->availableGeometry().top());
}

void TfrmAuditProcedimentos::limpaGrade()
{
    grdPares->clearContents();
    // One blank row stays visible. It has no combo box, so btnGravarClick passes over it.
    grdPares->setRowCount(1);
}

void TfrmAuditProcedimentos::btnConsultarClick()
{
    const QString digitada = edtCompetencia->text().trimmed();
    // A day is put in front so that QDate can judge the month and year: "01/02/2024" is valid,
    // "01/13/2024" is not, nor is an empty field.
    if (!QDate::fromString(QStringLiteral("01/") + digitada, QStringLiteral("dd/MM/yyyy")).isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Competência inválida"), edtCompetencia);
        return;
    }
    const qint64 c = TFuncaoGeral::CompetenciaAnoMes(digitada).toLongLong();
    // distinct gives one row per pair, however many bpanovo lines hold it. The left join keeps a
    // pair whose procedure is not in procednovo; its name is then blank.
    const QString sql = QStringLiteral(
        "select distinct b.cbomed, b.proced, p.nome from bpanovo b left join procednovo p on p.codigo = b.proced "
        "where b.comp = ? and not exists (select 1 from procednovo_cbo x "
        "where x.cod_cbo || x.proced_cod = b.cbomed || b.proced) order by b.proced, b.cbomed");
    TFuncaoConfig::GravaComandoSQL(sql, windowTitle());
    const auto pares = Conexao()->select(sql, {c});
    grdPares->clearContents();
    // An empty result leaves one blank row, as limpaGrade() does.
    grdPares->setRowCount(qMax(1, int(pares.size())));
    int linha = 0;
    for (const QVariantList& r : pares) {
        const QString proced = r.at(1).toString().trimmed();
        grdPares->setItem(linha, kAntigo, new QTableWidgetItem(r.at(0).toString().trimmed()));
        grdPares->setItem(linha, kProcedimento, new QTableWidgetItem(proced));
        grdPares->setItem(linha, kNome, new QTableWidgetItem(r.at(2).toString().trimmed()));
        auto* novo = new QComboBox(grdPares);
        novo->setObjectName(QStringLiteral("cboNovo%1").arg(linha));
        // The blank first entry is what a new combo shows; left so, the pair is not changed.
        novo->addItem(QString());
        // Saving without a CBO is offered only where ExigeCBO() answers false for the procedure.
        if (!TFuncaoLocal::ExigeCBO(proced)) novo->addItem(NaoExigeCBO());
        // One query per row, for the CBOs that procednovo_cbo holds for this procedure. Each entry
        // must begin with the code and a blank, because btnGravarClick cuts it there: "123456 -
        // NAME" gives back "123456".
        for (const QVariantList& cbo : Conexao()->select(
                 QStringLiteral("select x.cod_cbo, c.descricao from procednovo_cbo x inner join cbo c on c.codigo = x.cod_cbo "
                                "where x.proced_cod = ? order by x.cod_cbo"),
                 {proced}))
            novo->addItem(cbo.at(0).toString().trimmed() + QStringLiteral(" - ") + cbo.at(1).toString().trimmed());
        grdPares->setCellWidget(linha, kNovo, novo);
        ++linha;
    }
}

void TfrmAuditProcedimentos::btnGravarClick()
{
    const QString digitada = edtCompetencia->text().trimmed();
    if (!QDate::fromString(QStringLiteral("01/") + digitada, QStringLiteral("dd/MM/yyyy")).isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Competência inválida"), edtCompetencia);
        return;
    }
    const qint64 c = TFuncaoGeral::CompetenciaAnoMes(digitada).toLongLong();
    int gravados = 0;
    for (int i = 0; i < grdPares->rowCount(); ++i) {
        const auto* novo = qobject_cast<QComboBox*>(grdPares->cellWidget(i, kNovo));
        // Passes over the blank row, pairs with no choice made and rows without a procedure.
        if (!novo || novo->currentText().isEmpty() || !grdPares->item(i, kProcedimento)) continue;
        const QString antigo = grdPares->item(i, kAntigo) ? grdPares->item(i, kAntigo)->text() : QString();
        const QString proced = grdPares->item(i, kProcedimento)->text();
        // The fixed text is tested before the cut, which would otherwise save its first word as a
        // code. The empty QVariant stands for a null CBO in the three updates.
        const QVariant cbo = novo->currentText() == NaoExigeCBO() ? QVariant() : QVariant(novo->currentText().section(QLatin1Char(' '), 0, 0));
        // The three tables of one pair change together or not at all.
        try {
            auto tr = Conexao()->startTransaction();
            tr->execute(QStringLiteral("update bpanovo set cbomed = ? where cbomed = ? and comp = ? and proced = ?"),
                        {cbo, antigo, c, proced});
            tr->execute(QStringLiteral("update bpadet set cbo = ? where cbo = ? and comp = ? and proced = ?"),
                        {cbo, antigo, c, proced});
            // This table is narrowed to the month through the attendances of atendnovo, since the
            // update tests no month column of its own.
            tr->execute(QStringLiteral("update atprocednovo set codcbo = ? where codcbo = ? and codproced = ? "
                                       "and codat in (select cod from atendnovo where comp = ?)"),
                        {cbo, antigo, proced, c});
            tr->commit();
        } catch (const std::exception& e) {
            // tr is local to the try block, so it is already destroyed when the error is recorded
            // and shown.
            RegistraErro(windowTitle(), &e);
            TFuncaoGeral::Mensagem(QStringLiteral("Erro ao converter o CBO ") + antigo + QStringLiteral(" do procedimento ")
                                   + proced + QStringLiteral(", nada foi alterado para ele: ")
                                   + QString::fromUtf8(e.what()));
            // Stops at the first failure. Pairs of earlier rows are already committed, and the
            // grid keeps its rows and choices.
            return;
        }
        ++gravados;
    }
    // With nothing chosen there is no message and the grid stays. After a full run it is emptied,
    // so the remaining pairs must be queried again.
    if (gravados > 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Conversão efetuada com sucesso"));
        limpaGrade();
    }
}
