/*
 * Offers the dates of the next days on which a professional has a schedule and returns the one
 * picked as text. SelecionaData builds the list through MontaLista, which matches the schedule's
 * weekday names against the calendar, then runs the dialog. A double click or Enter stores the
 * answer in m_resposta and accepts; any other way out leaves it empty.
 */
#include "UDataAgenda.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmDataAgenda);

namespace {

// Days looked at, today included: today up to today + 29. Each weekday falls in that span four
// times, and two of them five times.
constexpr int kDias = 30;

} // namespace

TfrmDataAgenda::TfrmDataAgenda(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDataAgenda"));
    setWindowTitle(QStringLiteral("Pesquisa Data"));
    cdsDatas = new TClientDataSet(this, QStringLiteral("cdsDatas"));
    cdsDatas->AddField(QStringLiteral("data"), DbType::Date);
    cdsDatas->AddField(QStringLiteral("diasemana"), DbType::Varchar, 50);
    cdsDatas->CreateDataSet();
    dbgrdDatas = new QTableView(this);
    dbgrdDatas->setObjectName(QStringLiteral("dbgrdDatas"));
    m_modelo = new TDataSetModel(cdsDatas, this);
    m_modelo->SetColumns({QStringLiteral("data"), QStringLiteral("diasemana")},
                         {QStringLiteral("Data"), QStringLiteral("Dia da Semana")});
    dbgrdDatas->setModel(m_modelo);
    dbgrdDatas->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrdDatas->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrdDatas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrdDatas->verticalHeader()->hide();
    dbgrdDatas->setColumnWidth(0, 70);
    dbgrdDatas->setColumnWidth(1, 150);
    auto* principal = new QVBoxLayout(this);
    principal->addWidget(dbgrdDatas);
    resize(260, 320);
    connect(dbgrdDatas, &QTableView::doubleClicked, this, &TfrmDataAgenda::dbgrdDatasDblClick);
}

void TfrmDataAgenda::MontaLista(const QString& unidade, const QString& profissional, const QString& especialidade)
{
    // Closing and creating the dataset again empties it, so a second call does not add to the
    // first list.
    cdsDatas->Close();
    cdsDatas->CreateDataSet();
    // Every schedule that has not ended counts, begun or not; the codes are bound.
    QString sql = QStringLiteral(
        "Select distinct g.inicio, f.dia from grade_horario g "
        " inner join funchora f on f.comp=g.cod "
        " where g.final > current_date and g.unid = ?");
    // Values are added in the same order as the question marks: unit, speciality if given,
    // professional. A new condition must add its text and its value at the same point.
    QVariantList valores{unidade.trimmed().toLongLong()};
    if (!especialidade.trimmed().isEmpty()) {
        sql += QStringLiteral(" and g.esp = ?");
        valores << especialidade.trimmed().toLongLong();
    }
    sql += QStringLiteral(" and g.med = ?");
    valores << profissional.trimmed().toLongLong();
    QStringList dias;
    try {
        if (TFuncaoGeral::AbreSQL1(sql, valores) > 0) {
            for (dmGeral->SDS1->First(); !dmGeral->SDS1->Eof(); dmGeral->SDS1->Next())
                dias << dmGeral->SDS1->FieldByName(QStringLiteral("dia"))->AsString();
        }
    } catch (const DbError& e) {
        // After a failure the list is still built from the weekdays read so far, which may be
        // none.
        TFuncaoGeral::Mensagem(QStringLiteral("Falha ao ler a escala do profissional: ") + e.message());
    }
    const QDate hoje = TFuncaoGeral::DataSessao();
    // A weekday that two schedules name is listed once for each.
    for (const QString& dia : dias) {
        for (int i = 0; i < kDias; ++i) {
            const QDate d = hoje.addDays(i);
            const QString nome = TFuncaoGeral::DiaSemana(d, true, false);
            // The weekday names are compared as exact text, so case and spelling must agree with
            // what DiaSemana returns.
            if (nome != dia) continue;
            cdsDatas->Append();
            cdsDatas->SetValue(QStringLiteral("data"), d);
            cdsDatas->SetValue(QStringLiteral("diasemana"), nome);
            cdsDatas->Post();
        }
    }
    // Dates were added weekday by weekday, for instance all Mondays and then all Wednesdays;
    // sorting puts them in calendar order.
    cdsDatas->SortBy(QStringLiteral("data"));
    cdsDatas->First();
    if (cdsDatas->RecordCount() > 0) dbgrdDatas->selectRow(0);
}

QString TfrmDataAgenda::SelecionaData(const QString& unidade, const QString& profissional, const QString& especialidade)
{
    // Cleared first so that a cancelled dialog cannot return the previous call's date.
    m_resposta.clear();
    MontaLista(unidade, profissional, especialidade);
    if (AoExibir) {
        // Queued before exec, so it runs once the dialog's own event loop has started and the
        // window can be visible.
        QTimer::singleShot(0, this, [this] {
            // A copy keeps the function alive even if the hook replaces or clears AoExibir while
            // it runs.
            const auto gancho = AoExibir;
            if (gancho && isVisible()) gancho(*this);
            if (isVisible()) reject();
        });
    }
    exec();
    return m_resposta;
}

void TfrmDataAgenda::dbgrdDatasDblClick()
{
    const QModelIndex atual = dbgrdDatas->currentIndex();
    if (cdsDatas->RecordCount() == 0) return;
    const int linha = atual.isValid() ? atual.row() : 0;
    // Grid rows count from 0 and records from 1, so row 0 is record 1.
    cdsDatas->SetRecNo(linha + 1);
    m_resposta = TFuncaoGeral::FormataData(cdsDatas->FieldByName(QStringLiteral("data"))->AsDate());
    accept();
}

void TfrmDataAgenda::keyPressEvent(QKeyEvent* event)
{
    // Enter is taken here, before QDialog can handle it, and picks the current row just as a
    // double click does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        dbgrdDatasDblClick();
        return;
    }
    QDialog::keyPressEvent(event);   // Esc rejects without a choice
}
