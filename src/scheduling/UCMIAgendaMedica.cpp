/*
 * Lays out one doctor's day as numbered rows, the booked patients first and then empty rows up to
 * the day's capacity. MostraAgenda does the work: it adds up the capacity from the schedule lines,
 * reads the bookings, and fills the in-memory dataset that the grid shows. Nothing goes back to
 * the database.
 */
#include "UCMIAgendaMedica.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCMIModelo.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCMIAgendaMedica);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

} // namespace

TfrmCMIAgendaMedica::TfrmCMIAgendaMedica(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCMIAgendaMedica"));
    setWindowTitle(S("Agenda do Médico"));
    cdsAgenda = new TClientDataSet(this, S("cdsAgenda"));
    cdsAgenda->Tag = 1;
    // The order counts: the "Ok" column reads SIT by its index, 3. The fields must all be added
    // before CreateDataSet builds the empty set that MostraAgenda clears and refills.
    cdsAgenda->AddField(S("COD"), DbType::BigInt);
    cdsAgenda->AddField(S("SEQ"), DbType::Integer);
    cdsAgenda->AddField(S("NOME"), DbType::Varchar, 70);
    cdsAgenda->AddField(S("SIT"), DbType::SmallInt);
    cdsAgenda->AddField(S("HORA"), DbType::Varchar, 5);
    cdsAgenda->AddField(S("NFAN"), DbType::Varchar, 40);
    cdsAgenda->CreateDataSet();

    lblData = componente<QLabel>(this, "lblData");
    lblEspec = componente<QLabel>(this, "lblEspec");
    lblMedico = componente<QLabel>(this, "lblMedico");
    lblConsultas = componente<QLabel>(this, "lblConsultas");
    lblCapacidade = componente<QLabel>(this, "lblCapacidade");
    grdAgenda = componente<QTableView>(this, "grdAgenda");
    auto* modelo = new TCMIModelo(cdsAgenda, this);
    modelo->SetColumns({S("SEQ"), S("NOME"), S("HORA"), S("NFAN"), S("SIT")},
                       {S("Ordem"), S("Nome do Paciente"), S("Hora"), S("Unidade"), S("Ok")});
    // "Ok": the booked picture for a booking waiting, the attended one otherwise.
    modelo->Papel = [this](int linha, int coluna, int papel) -> QVariant {
        if (coluna == 0 && papel == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
        if (coluna != 4) return {};
        const int sit = cdsAgenda->RowValue(linha, 3).toInt();
        // Blanks the number so that the picture stands alone in the cell; the accessible text
        // below gives its meaning in words.
        if (papel == Qt::DisplayRole) return QString();
        if (papel == Qt::DecorationRole) return TFuncaoConfig::ImagemMarca(sit == 1 ? 0 : 1);
        if (papel == Qt::AccessibleTextRole) return sit == 1 ? S("Agendado") : S("Atendido");
        return {};
    };
    m_modelo = modelo;
    grdAgenda->setModel(m_modelo);
    grdAgenda->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAgenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAgenda->verticalHeader()->hide();
    const int larguras[] = {40, 250, 50, 150, 30};
    for (int i = 0; i < 5; ++i) grdAgenda->setColumnWidth(i, larguras[i]);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(S("Data:"), this), 0, 0);
    g->addWidget(lblData, 0, 1);
    g->addWidget(new QLabel(S("Especialidade:"), this), 1, 0);
    g->addWidget(lblEspec, 1, 1);
    g->addWidget(new QLabel(S("Médico:"), this), 2, 0);
    g->addWidget(lblMedico, 2, 1);
    auto* contagem = new QHBoxLayout;
    contagem->addWidget(new QLabel(S("Cons.:"), this));
    contagem->addWidget(lblConsultas);
    contagem->addWidget(new QLabel(S("de"), this));
    contagem->addWidget(lblCapacidade);
    contagem->addStretch();
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(grdAgenda, 1);
    principal->addLayout(contagem);
    resize(560, 440);
}

// Takes the active schedule lines of that weekday whose schedule is in force on the date, both
// limits included. The ascending hour matters, since MostraAgenda reads the start and interval
// from the last line.
QString TfrmCMIAgendaMedica::SqlLinhas()
{
    return S("Select f.quant, f.hora, f.tipo, f.tempo, f.comp from funchora f, grade_horario g "
             " where g.cod = f.comp and (? between g.inicio and g.final) "
             " and f.ativo = 1 and f.dia = ? and g.unid = ? and g.esp = ? and g.med = ? order by f.hora");
}

// The unit is joined for its name and not filtered, so bookings made by different units all count
// against the doctor's day. The code breaks ties between equal hours, which keeps the numbering
// the same on each reading.
QString TfrmCMIAgendaMedica::SqlAgendados()
{
    return S("Select pa.nome_pacientes as Nome, un.nfan, pa.Fone_pacientes as Fone, pa.Fone2, ag.Sit, ag.hora "
             " from CMIAgenda ag join pacientes pa on pa.codi_pacientes = ag.pac_cod "
             " left join ups un on un.cod = ag.unid_cod "
             " where ag.espec_cod = ? and ag.med_cod = ? and ag.sit < 3 and ag.data = ? order by ag.hora, ag.cod");
}

void TfrmCMIAgendaMedica::MostraAgenda(const QString& data, const QString& especialidade, const QString& unidade,
                                       const QString& diaSemana, const QString& medico, qint64 codMedico, qint64 codEspec)
{
    // Everything is cleared first because several paths below return early; without this they
    // would leave the previous doctor's rows and counts under the new heading.
    cdsAgenda->EmptyDataSet();
    m_capacidade = 0;
    lblConsultas->setText(S("0"));
    lblCapacidade->setText(S("0"));
    // 1.
    lblData->setText(data);
    lblEspec->setText(especialidade);
    DbConnection* c = Conexao();
    const QDate dia = TFuncaoGeral::DataValida(data) ? TFuncaoGeral::TextoParaData(data) : QDate();
    // The name passed in is the fallback when the doctor is not found or the read fails; the
    // doctor then also counts as active.
    QString nome = medico;
    bool ativo = true;
    try {
        const auto r = c->select(S("select nome, ativo from funcionarios where cod = ?"), {codMedico});
        if (!r.isEmpty()) {
            nome = r[0][0].toString();
            ativo = r[0][1].toString().trimmed().toUpper() == S("S");
        }
    } catch (const DbError&) {
    }
    lblMedico->setText(ativo ? nome : nome + S(" (Inativo)"));
    lblMedico->setStyleSheet(ativo ? S("color: red;") : S("color: blue;"));
    setWindowTitle(S("Agenda de ") + nome + S(" em ") + data);
    // With an invalid date the headings are already filled, and the list stays empty with 0 of 0.
    if (!dia.isValid()) return;
    try {
        // 2.
        const auto linhas = c->select(SqlLinhas(), {dia, diaSemana, unidade.trimmed().toLongLong(), codEspec, codMedico});
        if (linhas.isEmpty()) return;
        // The capacity adds up all the lines: two lines of 10 and 6 give 16. The type, start and
        // interval below come from the last line alone.
        for (const auto& l : linhas) m_capacidade += l[0].toInt();
        const auto& ultima = linhas.last();
        const bool porPeriodo = ultima[2].toString().trimmed().compare(S("Por Período"), Qt::CaseInsensitive) == 0;
        const QTime inicio = ultima[1].toTime();
        const int intervalo = ultima[3].toInt();
        // 3.
        const auto agendados = c->select(SqlAgendados(), {codEspec, codMedico, dia});
        // Both counts are written after the second query has succeeded, so a failed read leaves
        // them at 0.
        lblConsultas->setText(QString::number(agendados.size()));
        lblCapacidade->setText(QString::number(m_capacidade));
        // 4.
        if (agendados.size() > m_capacidade) {
            // The bookings are in order of hour, so the last one is the patient named as exceeding
            // the day. It is still listed: with 17 bookings for 16 places the grid gets 17 rows
            // and no empty one.
            const auto& u = agendados.last();
            TFuncaoGeral::Mensagem(S("Quantidade Agendada ") + QString::number(agendados.size()) + S(" maior que Escala.\n")
                                   + S("Este Paciente não poderá ser atendido nesta data.\n") + S("Paciente.: ")
                                   + u[0].toString() + S("\nUPS.: ") + u[1].toString() + S("\nFone.: ") + u[2].toString()
                                   + S("  Celular.: ") + u[3].toString());
        }
        // 5.
        int seq = 0;
        for (const auto& a : agendados) {
            ++seq;
            cdsAgenda->Append();
            // COD repeats the sequence number; it is not the booking's code, which SqlAgendados
            // does not return.
            cdsAgenda->SetValue(S("COD"), seq);
            cdsAgenda->SetValue(S("SEQ"), seq);
            // Cut to the 70 characters declared for the field, as the unit's name is to its 40.
            cdsAgenda->SetValue(S("NOME"), a[0].toString().left(70));
            cdsAgenda->SetValue(S("NFAN"), a[1].toString().left(40));
            cdsAgenda->SetValue(S("SIT"), a[4].toInt());
            // By period, the booking's own hour is shown. Otherwise the hour follows from the
            // position: with a start at 08:00 and 15 minutes each, the third row gets 2 x 15 x 60
            // = 1800 seconds more, so 08:30. An invalid hour becomes blank text.
            const QTime hora = porPeriodo ? a[5].toTime() : inicio.addSecs(qint64(seq - 1) * intervalo * 60);
            cdsAgenda->SetValue(S("HORA"), hora.isValid() ? hora.toString(S("hh:mm")) : QString());
            cdsAgenda->Post();
        }
        // 6.
        for (int n = seq + 1; n <= m_capacidade; ++n) {
            // Continues the numbering after the last booking: with 5 booked and a capacity of 8,
            // rows 6 to 8 are added without name, hour or unit.
            cdsAgenda->Append();
            cdsAgenda->SetValue(S("COD"), n);
            cdsAgenda->SetValue(S("SEQ"), n);
            // A missing value would read as 0, and the "Ok" column would then show the attended
            // picture on an empty row.
            cdsAgenda->SetValue(S("SIT"), 1);
            cdsAgenda->Post();
        }
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
    }
    // Append leaves the cursor on the last row. After an error in the middle, the rows already
    // added stay.
    cdsAgenda->First();
}
