/*
 * Lists the free normal and emergency exam places for each day and place, and hands the chosen row
 * to the open booking window. FormShow picks the start day and calls Carrega, which fills the
 * in-memory cdsCotas by taking the counted bookings from the daily quotas; the grid shows that
 * data set directly. btnSelecionarClick later reads the current record of cdsCotas and copies it
 * to the booking window. That window is looked up anew at both moments and may be absent.
 */
#include "UCotas_Laboratorio.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "UCotasExame.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"
#include "UFuncaoGeralUtil.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UMarcacaoExames.h"
#include "UPaciente_Retorno.h"
#include "UTerritorio.h"

#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCotas_Laboratorio);

namespace {
// Null when no booking window is open or the form found is of another class, so callers test the
// result.
TFrmMarcacaoExames* janelaMarcacao() { return qobject_cast<TFrmMarcacaoExames*>(TRet_Pac::JanelaAberta(QStringLiteral("FrmMarcacaoExames"))); }
} // namespace

TfrmCotas_Laboratorio::TfrmCotas_Laboratorio(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmCotas_Laboratorio"));
    setWindowTitle(QStringLiteral("Pesquisa das Cotas de Laboratório"));
    cdsCotas = new TClientDataSet(this, QStringLiteral("cdsCotas"));
    cdsCotas->AddField(QStringLiteral("DATA"), DbType::Date);
    cdsCotas->AddField(QStringLiteral("DIASEM"), DbType::Varchar, 10);
    cdsCotas->AddField(QStringLiteral("LAB"), DbType::Integer);
    cdsCotas->AddField(QStringLiteral("NORMAL"), DbType::Integer);
    cdsCotas->AddField(QStringLiteral("EMERG"), DbType::Integer);
    // No query stands behind this data set: its fields are declared by hand and Carrega appends
    // the rows.
    cdsCotas->CreateDataSet();
    grdCotas = Territorio::grade(this, "grdCotas", cdsCotas, m_modelo,
                                 {QStringLiteral("DATA"), QStringLiteral("DIASEM"), QStringLiteral("LAB"), QStringLiteral("NORMAL"),
                                  QStringLiteral("EMERG")},
                                 {QStringLiteral("Data"), QStringLiteral("Dia"), QStringLiteral("Local"), QStringLiteral("Normal"),
                                  QStringLiteral("Emergência")});
    btnSelecionar = botao<QPushButton>(this, "btnSelecionar", QStringLiteral("Selecionar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(grdCotas, 1);
    l->addLayout(linhaDeBotoes({btnSelecionar, btnFechar}));
    connect(btnSelecionar, &QPushButton::clicked, this, &TfrmCotas_Laboratorio::btnSelecionarClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmCotas_Laboratorio::btnFecharClick);
    connect(grdCotas, &QTableView::doubleClicked, this, [this](const QModelIndex&) { btnSelecionarClick(); });
}

void TfrmCotas_Laboratorio::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PosicionaForm(objectName(), 2, 5);
    QDate inicio;
    if (TFrmMarcacaoExames* m = janelaMarcacao())
        inicio = QDate::fromString(m->edtDataExame->text(), QStringLiteral("dd/MM/yyyy"));
    // An empty or half-typed exam date does not parse, so the session date is used, and the
    // computer's date if that is missing too.
    if (!inicio.isValid()) inicio = dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate();
    if (!Carrega(inicio)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nenhum laboratório com cotas cadastradas"));
        fechaJanela();
    }
}

// Patients are counted once per place and day, by their marked rows only.
bool TfrmCotas_Laboratorio::Carrega(const QDate& inicio)
{
    // Emptied before anything can return, so a second call replaces the rows and a false result
    // leaves the list empty.
    cdsCotas->EmptyDataSet();
    DbConnection& con = dmConexao->SQLConexao;
    const auto locais = con.select(QStringLiteral(
        "select CODIGO, coalesce(QTDIARIA_NORMAL, 0), coalesce(QTDIARIA_EMERG, 0) from LOCAL_EXAME "
        "where UNID_COD is not null and (QTDIARIA_NORMAL > 0 or QTDIARIA_EMERG > 0) order by CODIGO"));
    if (locais.isEmpty()) return false;
    const int dias = TFuncaoConfig::LeConfigAuxDias(QStringLiteral("Cotas_Laborator"), 30);
    const bool bloqueiaFeriado = TFuncaoConfig::LeConfigAux(QStringLiteral("Bloq_Atend_Feriado"), QStringLiteral("F")) == QLatin1String("S");
    // Both ends count: 30 days from 1 March end on 30 March.
    const QDate fim = inicio.addDays(dias - 1);
    // Use of every place and day of the period in one reading: (day, place) -> (normal, emergency).
    QHash<QPair<QDate, qint64>, QPair<int, int>> uso;
    // A booking without DATA counts on its SOLICITACAO day, both in the filter and in the
    // grouping. The period is therefore passed twice, once for each date column.
    const auto linhas = con.select(
        QStringLiteral("select coalesce(a.DATA, a.SOLICITACAO), a.LOCAL, a.EMERGENCIA, count(distinct a.PACIENTE) from AGENDA_EXAME a "
                       "where (a.DATA between ? and ? or (a.DATA is null and a.SOLICITACAO between ? and ?)) "
                       "and a.EMERGENCIA in ('N', 'E') and ")
            + TCotasExame::CondicaoContada(QStringLiteral("a")) + QStringLiteral(" group by 1, 2, 3"),
        {inicio, fim, inicio, fim});
    for (const QVariantList& l : linhas) {
        // Normal and emergency come as separate rows for the same day and place. Each fills its
        // half of the pair, and the other half stays 0 if it has no row.
        auto& u = uso[{l.value(0).toDate(), l.value(1).toLongLong()}];
        (l.value(2).toString() == QLatin1String("E") ? u.second : u.first) = l.value(3).toInt();
    }
    for (QDate dia = inicio; dia <= fim; dia = dia.addDays(1)) {
        if (TFuncaoGeral::FimDeSemana(dia)) continue;
        if (TFuncaoLocal::EhFeriado(dia)) {
            // With Bloq_Atend_Feriado at S every holiday is dropped; otherwise the next test
            // decides for each holiday.
            if (bloqueiaFeriado) continue;
            if (TFuncaoConfig::BloqueiaFeriado(dia.toString(QStringLiteral("dd/MM/yyyy")), true)) continue;
        }
        const QString semana = TFuncaoGeral::DiaSemana(dia, false, false);
        for (const QVariantList& l : locais) {
            const qint64 local = l.value(0).toLongLong();
            // A day and place without bookings gives 0 and 0. A normal quota of 20 with 7 patients
            // leaves 13; more patients than quota give a negative number, which is kept.
            const QPair<int, int> u = uso.value({dia, local});
            cdsCotas->Append();
            cdsCotas->SetValue(QStringLiteral("DATA"), dia);
            cdsCotas->SetValue(QStringLiteral("DIASEM"), semana);
            cdsCotas->SetValue(QStringLiteral("LAB"), local);
            cdsCotas->SetValue(QStringLiteral("NORMAL"), l.value(1).toInt() - u.first);
            cdsCotas->SetValue(QStringLiteral("EMERG"), l.value(2).toInt() - u.second);
            cdsCotas->Post();
        }
    }
    cdsCotas->First();
    // True even if every day was skipped: false stands only for no place with quotas.
    return true;
}

void TfrmCotas_Laboratorio::btnSelecionarClick()
{
    TFrmMarcacaoExames* m = janelaMarcacao();
    // Without a booking window or a row nothing is handed over and this window just closes.
    if (m && !cdsCotas->IsEmpty()) {
        m->RestaNormal = cdsCotas->FieldByName(QStringLiteral("NORMAL"))->AsInteger();
        m->RestaEmergencia = cdsCotas->FieldByName(QStringLiteral("EMERG"))->AsInteger();
        m->edtLocal->setText(cdsCotas->FieldByName(QStringLiteral("LAB"))->AsString());
        m->edtDataExame->setText(cdsCotas->FieldByName(QStringLiteral("DATA"))->AsDate().toString(QStringLiteral("dd/MM/yyyy")));
        // Filling the fields by code does not make the user leave them, so the exit step is run by
        // hand, after both hold the new values.
        m->edtLocalExit();
    }
    fechaJanela();
}

void TfrmCotas_Laboratorio::btnFecharClick() { fechaJanela(); }
