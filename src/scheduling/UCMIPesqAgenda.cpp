/*
 * Finds the days on which a doctor of a speciality still has room and lets the user pick one.
 * PesquisaVagas runs the whole search: MontaLista fills cdsVagas from the schedule lines, the
 * booked counts and the holidays, copiaLinha copies the rows to cdsLista, and the window opens
 * modally over that second dataset. The filters read cdsVagas again and rebuild cdsLista, so
 * narrowing or widening the list needs no new query. A double click or Enter in the grid stores
 * the row's key in m_resposta and closes the window; closing it in another way leaves the answer
 * empty.
 */
#include "UCMIPesqAgenda.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"
#include "UListaCodigos.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCMIPesqAgenda);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Days looked at, the start date included: offsets 0 to 59. The queries and the holiday years
// reach to offset 60, one day more than the loop uses.
constexpr int kDias = 60;

// Null while the data module does not exist; MontaLista then leaves the list empty.
DbConnection* conexao() { return dmConexao ? &dmConexao->SQLConexao : nullptr; }

// Both datasets get the same fields from here, because copiaLinha copies by field name. A field
// added for one must exist in the other.
void defineCampos(TClientDataSet* ds)
{
    ds->AddField(S("Data"), DbType::Date);
    ds->AddField(S("Hora"), DbType::Varchar, 8);
    ds->AddField(S("Dia"), DbType::Varchar, 15);
    ds->AddField(S("Medico"), DbType::Varchar, 40);
    ds->AddField(S("Unid"), DbType::Varchar, 40);
    ds->AddField(S("Cod"), DbType::Varchar, 40);
    ds->AddField(S("Espec"), DbType::Varchar, 40);
    ds->AddField(S("Quant"), DbType::Integer);
    ds->AddField(S("MedCod"), DbType::BigInt);
    ds->CreateDataSet();
}

} // namespace

TfrmCMIPesqAgenda::TfrmCMIPesqAgenda(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("frmCMIPesqAgenda"));
    setWindowTitle(S("Pesquisa Agenda CMI"));
    cdsVagas = new TClientDataSet(this, S("cdsVagas"));
    cdsLista = new TClientDataSet(this, S("cdsLista"));
    defineCampos(cdsVagas);
    defineCampos(cdsLista);

    auto* grupo = new QGroupBox(S(" Selecionar por "), this);
    rbData = new QRadioButton(S("Data da Escala"), grupo);
    rbDia = new QRadioButton(S("Dia da Semana"), grupo);
    rbMedico = new QRadioButton(S("Médico Solicit."), grupo);
    rbData->setChecked(true);
    edtData = new QLineEdit(grupo);
    edtData->setObjectName(S("edtData"));
    edtData->setInputMask(S("99/99/9999;_"));
    cmbDia = new QComboBox(grupo);
    cmbDia->addItems({S("Segunda"), S("Terça"), S("Quarta"), S("Quinta"), S("Sexta"), S("Sábado"), S("Domingo")});
    edtMedicos = new QLineEdit(grupo);
    edtMedicos->setObjectName(S("edtMedicos"));
    ListaCodigos::Prepara(edtMedicos, true);
    btnPesquisar = new QPushButton(S("Pesquisar"), grupo);
    btnPesquisar->setAutoDefault(false);
    lblQuantidade = new QLabel(this);
    lblQuantidade->setObjectName(S("lblQuantidade"));
    auto* g = new QGridLayout(grupo);
    g->addWidget(rbData, 0, 0);
    g->addWidget(rbDia, 0, 1);
    g->addWidget(rbMedico, 0, 2);
    g->addWidget(edtData, 1, 0);
    g->addWidget(cmbDia, 1, 1);
    g->addWidget(edtMedicos, 1, 2);
    g->addWidget(btnPesquisar, 1, 3);

    grdVagas = new QTableView(this);
    grdVagas->setObjectName(S("grdVagas"));
    // The grid shows cdsLista, not cdsVagas, so a grid row number is a position in the filtered
    // rows.
    m_modelo = new TDataSetModel(cdsLista, this);
    m_modelo->SetColumns({S("Data"), S("Hora"), S("Dia"), S("Medico"), S("Quant"), S("Unid"), S("Cod")},
                         {S("Data"), S("Hora"), S("Semana"), S("Médico"), S("Quant"), S("Unidade"), QString()});
    grdVagas->setModel(m_modelo);
    grdVagas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdVagas->setSelectionMode(QAbstractItemView::SingleSelection);
    grdVagas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdVagas->verticalHeader()->hide();
    grdVagas->installEventFilter(this);
    const int larguras[] = {70, 60, 60, 240, 40, 110};
    for (int i = 0; i < 6; ++i) grdVagas->setColumnWidth(i, larguras[i]);
    // Column 6 holds the key that is handed to the caller; it stays in the model but out of sight.
    grdVagas->setColumnHidden(6, true);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(grupo);
    principal->addWidget(grdVagas, 1);
    principal->addWidget(lblQuantidade);
    resize(680, 415);
    grdVagas->setMinimumHeight(415 - 85 - 80);

    // A change of choice toggles two buttons, the one left and the one taken, so mostraFiltro runs
    // twice. It reads the current state, so the last run settles it.
    for (QRadioButton* r : {rbData, rbDia, rbMedico}) connect(r, &QRadioButton::toggled, this, [this] { mostraFiltro(); });
    connect(btnPesquisar, &QPushButton::clicked, this, &TfrmCMIPesqAgenda::btnPesquisarClick);
    connect(grdVagas, &QTableView::doubleClicked, this, &TfrmCMIPesqAgenda::grdVagasDblClick);
    mostraFiltro();
}

void TfrmCMIPesqAgenda::mostraFiltro()
{
    edtData->setVisible(rbData->isChecked());
    cmbDia->setVisible(rbDia->isChecked());
    edtMedicos->setVisible(rbMedico->isChecked());
    if (rbData->isChecked()) edtData->setFocus();
    else if (rbDia->isChecked()) cmbDia->setFocus();
    else edtMedicos->setFocus();
}

// Columns are read by position in MontaLista: 0 doctor, 1 start, 2 name, 3 weekday, 4 hour, 5
// unit, 6 quota of the line, 7 quota of the whole weekday. The last one sums the active lines of
// the doctor in this unit and speciality. The inner select comes first in the text, so its date is
// the first of the four values.
QString TfrmCMIPesqAgenda::SqlLinhas()
{
    return S("select g.med, g.inicio, f.nome as medico, h.dia, h.hora, u.nfan as unidade, h.quant, "
             " (select sum(h2.quant) from grade_horario g2 join funchora h2 on h2.comp = g2.cod "
             "   where g2.med = g.med and g2.unid = g.unid and g2.esp = g.esp and h2.dia = h.dia "
             "   and h2.ativo = 1 and g2.final > ?) as qtde_total_dia "
             " from grade_horario g join funchora h on h.comp = g.cod join funcionarios f on f.cod = g.med "
             " left join ups u on u.cod = g.unid "
             " where g.final > ? and g.esp = ? and h.ativo = 1 and g.unid = ? and f.ativo = 'S' "
             " order by h.hora");
}

// One row per doctor and day that has bookings; a day without any is missing and counts as zero in
// MontaLista. The inner select picks the doctors by speciality and unit, but the count itself is
// not narrowed by either.
QString TfrmCMIPesqAgenda::SqlMarcadas()
{
    return S("select c.med_cod, c.data, count(*) from cmiagenda c where c.sit = 1 "
             " and c.data between ? and ? and c.med_cod in (select distinct g.med from "
             " grade_horario g where g.esp = ? and g.unid = ?) group by c.med_cod, c.data");
}

// The old rows go first, so a missing connection or an invalid start date ends in an empty list
// and not in the rows of an earlier search.
void TfrmCMIPesqAgenda::MontaLista(const QString& unidade, const QDate& inicio, const QString& especialidade)
{
    cdsVagas->EmptyDataSet();
    DbConnection* c = conexao();
    if (!c || !inicio.isValid()) return;
    // Text that is not a number becomes 0 here.
    const QVariant esp = especialidade.trimmed().toLongLong();
    const QVariant unid = unidade.trimmed().toLongLong();
    // 1.
    const QString nome = c->selectValue(S("Select Nome from atividadesp Where Cod = ?"), {esp}).toString();
    setWindowTitle(S("Pesquisa Agenda - ") + nome);
    try {
        // 2. The lines of the schedules that have not ended.
        const auto linhas = c->select(SqlLinhas(), {inicio, inicio, esp, unid});
        if (linhas.isEmpty()) return;
        // 3. Booked consultations per doctor and day, of every unit and speciality.
        QHash<QString, int> marcadas;
        // The map key joins doctor and ISO date, as in "37|2024-05-10"; the lookup further down
        // must build it in the same way.
        for (const auto& r : c->select(SqlMarcadas(), {inicio, inicio.addDays(kDias), esp, unid}))
            marcadas.insert(r[0].toString() + QLatin1Char('|') + r[1].toDate().toString(Qt::ISODate), r[2].toInt());
        // 4. Holidays: one of no year falls on its day every year.
        QSet<QDate> feriados;
        // The period can cross a year end: from 20 December it touches two years, and a holiday
        // without a year is entered for both. 29 February is dropped in a year that lacks it.
        for (const auto& r : c->select(S("select dia, mes, ano from feriados")))
            for (int ano = inicio.year(); ano <= inicio.addDays(kDias).year(); ++ano) {
                if (!r[2].isNull() && r[2].toInt() != ano) continue;
                const QDate d(ano, r[1].toInt(), r[0].toInt());
                if (d.isValid()) feriados.insert(d);
            }
        // 5.
        QSet<QString> chaves;
        for (const auto& l : linhas) {
            const QString med = l[0].toString();
            const QDate comeco = l[1].toDate();
            QString dia = l[3].toString();
            // Keeps what stands before the hyphen, so "Segunda-Feira" becomes "Segunda". The
            // result must equal the text of DiaSemana letter for letter, and the filter by weekday
            // compares it with the items of cmbDia.
            if (dia.contains(QLatin1Char('-'))) dia = dia.left(dia.indexOf(QLatin1Char('-')));
            const QString hora = l[4].toTime().toString(S("hh:mm"));
            const int total = l[7].toInt();
            for (int i = 0; i < kDias; ++i) {
                const QDate d = inicio.addDays(i);
                if (TFuncaoGeral::DiaSemana(d, false, false) != dia) continue;
                // A schedule that starts later gives no rows before its first day; one without a
                // start date is not held back.
                if (comeco.isValid() && comeco > d) continue;
                if (feriados.contains(d)) continue;
                // Room is judged for the day and not for the hour. With a day's quota of 10, nine
                // bookings keep all the doctor's lines of that day in the list and the tenth
                // removes them all.
                if (marcadas.value(med + QLatin1Char('|') + d.toString(Qt::ISODate)) >= total) continue;
                const QString chave = TFuncaoGeral::FormataData(d) + QLatin1Char('-') + med + QLatin1Char('-') + hora;
                // Two schedules of one doctor can hold the same hour. Their key is the same, so
                // the day is listed once, with the values of the line read first.
                if (chaves.contains(chave)) continue;
                chaves.insert(chave);
                cdsVagas->Append();
                cdsVagas->SetValue(S("Data"), d);
                cdsVagas->SetValue(S("Hora"), hora);
                cdsVagas->SetValue(S("Dia"), dia);
                // Names are cut to the 40 characters the field was defined with.
                cdsVagas->SetValue(S("Medico"), l[2].toString().left(40));
                cdsVagas->SetValue(S("Unid"), l[5].toString().left(40));
                cdsVagas->SetValue(S("Cod"), chave);
                // The quota of this line alone, while the test for room used the total of the day.
                cdsVagas->SetValue(S("Quant"), l[6].toInt());
                cdsVagas->SetValue(S("MedCod"), l[0].toLongLong());
                cdsVagas->Post();
            }
        }
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
    }
    // Rows were added line by line, each over all its days, so they are not yet in date order. The
    // hour is text of fixed width "hh:mm", which sorts like the time.
    cdsVagas->SortBy(S("Data;Hora"));
}

// "3, 9-7" gives (3,3) and (7,9): a single code is a range of one, and a reversed range is turned
// round. Empty parts between commas are skipped, but a list with no code at all is refused. After
// false, faixas may hold the parts read before the bad one.
bool TfrmCMIPesqAgenda::CodigosDaLista(const QString& lista, QList<std::pair<qint64, qint64>>& faixas)
{
    faixas.clear();
    static const QRegularExpression item(S("^\\s*(\\d+)\\s*(?:-\\s*(\\d+)\\s*)?$"));
    for (const QString& parte : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = item.match(parte);
        if (!m.hasMatch()) return false;
        const qint64 a = m.captured(1).toLongLong();
        const qint64 b = m.captured(2).isEmpty() ? a : m.captured(2).toLongLong();
        faixas << std::pair{qMin(a, b), qMax(a, b)};
    }
    return !faixas.isEmpty();
}

// The input is checked before cdsLista is emptied, so a wrong date or list of codes leaves the
// rows in view as they were.
void TfrmCMIPesqAgenda::btnPesquisarClick()
{
    QDate desde;
    QList<std::pair<qint64, qint64>> faixas;
    if (rbData->isChecked()) {
        if (!TFuncaoGeral::DataValida(edtData->text())) {
            TFuncaoGeral::Mensagem(S("Data inicial inválida"), edtData);
            return;
        }
        desde = TFuncaoGeral::TextoParaData(edtData->text());
    } else if (rbMedico->isChecked() && !CodigosDaLista(edtMedicos->text(), faixas)) {
        TFuncaoGeral::Mensagem(S("Lista de códigos de médicos inválida"), edtMedicos);
        return;
    }
    cdsLista->EmptyDataSet();
    for (cdsVagas->First(); !cdsVagas->Eof(); cdsVagas->Next()) {
        // The date is a lower limit: later days stay in the list too.
        if (rbData->isChecked() && cdsVagas->FieldByName(S("Data"))->AsDate() < desde) continue;
        if (rbDia->isChecked() && cdsVagas->FieldByName(S("Dia"))->AsString() != cmbDia->currentText()) continue;
        if (rbMedico->isChecked()) {
            const qint64 med = cdsVagas->FieldByName(S("MedCod"))->Value().toLongLong();
            bool dentro = false;
            // Both ends of a range belong to it.
            for (const auto& [a, b] : faixas) dentro = dentro || (med >= a && med <= b);
            if (!dentro) continue;
        }
        copiaLinha();
    }
    cdsLista->First();
    lblQuantidade->setText(QString::number(cdsLista->RecordCount()));
    if (cdsLista->RecordCount() > 0) grdVagas->selectRow(0);
}

// Copies the record cdsVagas stands on, so the caller has to move that cursor.
void TfrmCMIPesqAgenda::copiaLinha()
{
    cdsLista->Append();
    for (const auto& f : cdsVagas->Fields()) cdsLista->SetValue(f->FieldName, f->Value());
    cdsLista->Post();
}

QString TfrmCMIPesqAgenda::PesquisaVagas(const QString& unidade, const QString& dataInicial, const QString& especialidade)
{
    // Clears the choice of an earlier call, which would otherwise be returned when this one is
    // cancelled.
    m_resposta.clear();
    const QDate inicio = TFuncaoGeral::DataValida(dataInicial) ? TFuncaoGeral::TextoParaData(dataInicial) : QDate();
    MontaLista(unidade, inicio, especialidade);
    cdsLista->EmptyDataSet();
    // The first view is unfiltered; the date put into edtData below takes effect when the user
    // runs the filter.
    for (cdsVagas->First(); !cdsVagas->Eof(); cdsVagas->Next()) copiaLinha();
    cdsLista->First();
    lblQuantidade->setText(QString::number(cdsLista->RecordCount()));
    edtData->setText(TFuncaoGeral::FormataData(TFuncaoGeral::DataSessao()));
    if (cdsLista->RecordCount() > 0) grdVagas->selectRow(0);
    if (AoExibir) {
        // The timer fires once exec has started its event loop, so the hook finds the window open.
        // The hook is copied first, so it may replace AoExibir while it runs.
        QTimer::singleShot(0, this, [this] {
            const auto gancho = AoExibir;
            if (gancho && isVisible()) gancho(*this);
            if (isVisible()) reject();
        });
    }
    exec();
    return m_resposta;
}

void TfrmCMIPesqAgenda::grdVagasDblClick()
{
    if (cdsLista->RecordCount() == 0) return;
    const QModelIndex atual = grdVagas->currentIndex();
    // Grid rows count from 0 and records from 1. Without a current row the first record is taken.
    cdsLista->SetRecNo((atual.isValid() ? atual.row() : 0) + 1);
    m_resposta = cdsLista->FieldByName(S("Cod"))->AsString();
    accept();
}

bool TfrmCMIPesqAgenda::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == grdVagas && evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(evento)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter in the grid chooses the row. Consuming the event keeps it from reaching
            // keyPressEvent, which would run the filter instead.
            grdVagasDblClick();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

void TfrmCMIPesqAgenda::keyPressEvent(QKeyEvent* event)
{
    // Enter in a filter box runs the filter; Esc closes with no choice.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btnPesquisarClick();
        return;
    }
    QDialog::keyPressEvent(event);
}
