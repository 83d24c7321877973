/*
 * Keeps the waiting list of one unit for one day: shows it, adds patients and removes those not
 * yet booked. Leaving a field runs its exit method through eventFilter; the method for a code
 * looks up its name, and later steps test the filled name, not the code. AbreLista rebuilds the
 * query from the fields and reopens cdsEspera, whose current row feeds the labels through
 * mostraLinha. btnMaisClick and btnMenosClick change cdsEspera first and then apply the change to
 * LISTA_EXAME, cancelling it when that fails.
 */
#include "UEspera_Exame.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UExamesCad.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralConsultas.h"
#include "UFuncaoGeralDatas.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UTerritorio.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmEspera_Exame);

namespace {
const QString kTabela = QStringLiteral("LISTA_EXAME");
const QString kChave = QStringLiteral("COD");
// The session date when there is a valid one, otherwise the computer's date.
QDate hoje() { return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate(); }
} // namespace

TfrmEspera_Exame::TfrmEspera_Exame(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmEspera_Exame"));
    setWindowTitle(QStringLiteral("Lista de Espera de Exames"));
    cdsEspera = new TClientDataSet(this, QStringLiteral("cdsEspera"));
    // The rows come from a join, so the table that receives the changes has to be named.
    cdsEspera->UpdateTableName = kTabela;
    cdsEspera->BeforeUpdateRecord = [](TClientDataSet& ds, DbTransaction&, const TDeltaRecord&, bool&) {
        Territorio::SoChave(ds, {kChave});
        // These columns come from the joined tables, not from LISTA_EXAME; left in the update,
        // they would name columns that are not stored there.
        for (const char* c : {"NOME_PACIENTES", "NASC_PACIENTES", "DESCRICAO", "NOMLOC"})
            ds.FieldByName(QLatin1String(c))->InUpdate = false;
    };
    // A taken COD is only noted in m_conflitoChave, which btnMaisClick hands to
    // AplicaComChaveLivre; other errors go to the general handler.
    cdsEspera->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, kTabela, kChave))
            m_conflitoChave = true;
        else
            ErroReconciliacao(ds, e, k, d);
    };
    cdsEspera->AfterScroll = [this](TClientDataSet&) { mostraLinha(); };
    if (dmConexao) cdsEspera->SetConnection(&dmConexao->SQLConexao);

    edtUnidade = componente<QLineEdit>(this, "edtUnidade");
    edtUnidade->setEnabled(false);
    edtUnidade->setMaximumWidth(70);
    edtNomeUnidade = Territorio::campoNome(this, "edtNomeUnidade", QStringLiteral("Nome da unidade"));
    mskDia = componente<QLineEdit>(this, "mskDia");
    // With this mask an empty field still returns its two slashes, so emptiness is tested after
    // removing them.
    mskDia->setInputMask(QStringLiteral("99/99/9999;_"));
    mskDia->setMaximumWidth(100);
    btnAnterior = botao<QPushButton>(this, "btnAnterior", QStringLiteral("<"));
    btnProximo = botao<QPushButton>(this, "btnProximo", QStringLiteral(">"));
    lblDiaSemana = new QLabel(this);
    lblDiaSemana->setObjectName(QStringLiteral("lblDiaSemana"));
    auto codigo = [this](const char* nome) {
        auto* e = componente<QLineEdit>(this, nome);
        e->setMaximumWidth(90);
        ExamesCad::SoDigitos(e, 15);
        return e;
    };
    edtLocal = codigo("edtLocal");
    edtNomeLocal = Territorio::campoNome(this, "edtNomeLocal", QStringLiteral("Nome do local"));
    edtTipo = codigo("edtTipo");
    edtNomeTipo = Territorio::campoNome(this, "edtNomeTipo", QStringLiteral("Nome do tipo de exame"));
    edtPaciente = codigo("edtPaciente");
    edtNomePaciente = Territorio::campoNome(this, "edtNomePaciente", QStringLiteral("Nome do paciente"));
    btnMais = botao<QPushButton>(this, "btnMais", QStringLiteral("Item"));
    btnMais->setToolTip(QStringLiteral("Adiciona o Paciente na Lista de Espera"));
    btnMais->setAccessibleName(QStringLiteral("Adiciona o Paciente na Lista de Espera"));
    btnMenos = botao<QPushButton>(this, "btnMenos", QStringLiteral("Item"));
    btnMenos->setToolTip(QStringLiteral("Remove o Paciente da Lista de Espera"));
    btnMenos->setAccessibleName(QStringLiteral("Remove o Paciente da Lista de Espera"));
    chkEmEspera = botao<QCheckBox>(this, "chkEmEspera", QStringLiteral("Em Espera"));
    // Ticked before toggled is connected, so building the window does not run AbreLista.
    chkEmEspera->setChecked(true);
    grdEspera = Territorio::grade(this, "grdEspera", cdsEspera, m_modelo,
                                  {QStringLiteral("AGENDADO"), QStringLiteral("DATA"), QStringLiteral("NOME_PACIENTES"),
                                   QStringLiteral("DESCRICAO")},
                                  {QStringLiteral("Agend."), QStringLiteral("Data"), QStringLiteral("Paciente"), QStringLiteral("Tipo")});
    grdEspera->setAccessibleName(QStringLiteral("Lista de espera"));
    lblNascimento = new QLabel(this);
    lblLocal = new QLabel(this);
    lblQuantid = new QLabel(QStringLiteral("0"), this);
    lblQuantid->setObjectName(QStringLiteral("lblQuantid"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("Fechar"));

    auto* g = new QGridLayout;
    // Puts one labelled row in the grid; primeiro is the control the label is made for, and resto
    // follows it on the same line.
    auto linha = [this, g](int row, const QString& t, QWidget* primeiro, std::initializer_list<QWidget*> resto) {
        g->addWidget(rotulo(t, primeiro, this), row, 0);
        auto* l = new QHBoxLayout;
        l->addWidget(primeiro);
        for (QWidget* w : resto) l->addWidget(w);
        g->addLayout(l, row, 1);
    };
    linha(0, QStringLiteral("Unidade:"), edtUnidade, {edtNomeUnidade});
    linha(1, QStringLiteral("Dia:"), mskDia, {btnAnterior, btnProximo, lblDiaSemana});
    linha(2, QStringLiteral("Local:"), edtLocal, {edtNomeLocal});
    linha(3, QStringLiteral("Tipo:"), edtTipo, {edtNomeTipo});
    linha(4, QStringLiteral("Paciente:"), edtPaciente, {edtNomePaciente, btnMais, btnMenos, chkEmEspera});
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(grdEspera, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(QStringLiteral("Data Nascimento.:"), this));
    rodape->addWidget(lblNascimento);
    rodape->addWidget(new QLabel(QStringLiteral("Local.:"), this));
    rodape->addWidget(lblLocal);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Quantid.:"), this));
    rodape->addWidget(lblQuantid);
    principal->addLayout(rodape);
    principal->addLayout(linhaDeBotoes({btnFechar}));

    // The four fields the user can leave; edtUnidade is disabled and filled by FormShow.
    for (QWidget* w : std::initializer_list<QWidget*>{mskDia, edtLocal, edtTipo, edtPaciente}) w->installEventFilter(this);
    connect(btnAnterior, &QPushButton::clicked, this, &TfrmEspera_Exame::btnAnteriorClick);
    connect(btnProximo, &QPushButton::clicked, this, &TfrmEspera_Exame::btnProximoClick);
    connect(btnMais, &QPushButton::clicked, this, &TfrmEspera_Exame::btnMaisClick);
    connect(btnMenos, &QPushButton::clicked, this, &TfrmEspera_Exame::btnMenosClick);
    connect(chkEmEspera, &QCheckBox::toggled, this, [this] { AbreLista(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

bool TfrmEspera_Exame::eventFilter(QObject* watched, QEvent* event)
{
    // FocusOut also arrives for a half-typed day, for which a masked QLineEdit emits no
    // editingFinished, so mskDiaExit can report it. The exit methods may open a message or move
    // the focus, which can send another FocusOut; m_saindo stops that one from starting a second
    // check.
    if (event->type() == QEvent::FocusOut && SaidaReal(event) && !m_saindo) {
        // Puts m_saindo back on every way out, exceptions included.
        const QScopedValueRollback guarda(m_saindo, true);
        if (watched == mskDia) mskDiaExit();
        else if (watched == edtLocal) edtLocalExit();
        else if (watched == edtTipo) edtTipoExit();
        else if (watched == edtPaciente) edtPacienteExit();
    }
    // The event is passed on after the exit method too, so the normal handling of the lost focus
    // still takes place.
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmEspera_Exame::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    bool restrito = false;
    try {
        restrito = TFuncaoConfig::VerificaPermissao(metaObject()->className(), dmGeral ? dmGeral->CodigoUsuario : QString(),
                                                    QStringLiteral("1"));
    } catch (const DbError&) {
    }
    btnMais->setVisible(!restrito);
    btnMenos->setVisible(!restrito);
    lblQuantid->setText(QStringLiteral("0"));
    // A day already filled in is kept; only a blank one gets the current date.
    if (mskDia->text().remove(QLatin1Char('/')).trimmed().isEmpty()) mskDia->setText(hoje().toString(QStringLiteral("dd/MM/yyyy")));
    // The unit has to be in place before mskDiaExit runs, since AbreLista filters by this field.
    edtUnidade->setText(dmConexao ? dmConexao->CodigoUnidade : QString());
    edtNomeUnidade->setText(dmConexao ? ExamesCad::Nome(QStringLiteral("select NFAN from UPS where COD = ?"), edtUnidade->text()) : QString());
    mskDiaExit();
}

// Checks the day and reloads the list for it. False means an invalid date or a holiday the user
// declined; the list is then not reloaded. A blank day returns true and does not reload it either.
bool TfrmEspera_Exame::mskDiaExit()
{
    if (mskDia->text().remove(QLatin1Char('/')).trimmed().isEmpty()) return true;
    // Dates that do not exist, such as 31/02/2024, come out invalid as well.
    const QDate dia = QDate::fromString(mskDia->text(), QStringLiteral("dd/MM/yyyy"));
    if (!dia.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data Inválida!"), mskDia);
        return false;
    }
    // The question belongs to holidays only: on other days the first test fails and the dialog is
    // not opened.
    if (TFuncaoLocal::EhFeriado(dia)
        && Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(),
                            QStringLiteral("Essa Data esta registrada como Feriado, Deseja Continuar o Agendamento?"), mbYes | mbNo)
               != mbYes) {
        FocaControle(mskDia);
        return false;
    }
    AbreLista();
    lblDiaSemana->setText(TFuncaoGeral::DiaSemana(dia, true, false));
    return true;
}

// Counts through QDate, so months and years roll over: 01/03/2024 becomes 29/02/2024. The new day
// goes through mskDiaExit, so the holiday question can come up here too.
void TfrmEspera_Exame::btnAnteriorClick()
{
    const QDate d = QDate::fromString(mskDia->text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) return;
    mskDia->setText(d.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")));
    mskDiaExit();
}

void TfrmEspera_Exame::btnProximoClick()
{
    const QDate d = QDate::fromString(mskDia->text(), QStringLiteral("dd/MM/yyyy"));
    // With a blank or invalid day the arrow does nothing.
    if (!d.isValid()) return;
    mskDia->setText(d.addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
    mskDiaExit();
}

// Loads exactly the day in mskDia for the unit, narrowed by place, type and the Em Espera box.
// Leaving the place or the type does not call it, so a new filter shows after the next exit from
// the day, arrow click or change of the box.
void TfrmEspera_Exame::AbreLista()
{
    const QDate dia = QDate::fromString(mskDia->text(), QStringLiteral("dd/MM/yyyy"));
    if (!dia.isValid() || !dmConexao) return;
    QString sql = QStringLiteral(
        "select le.COD, le.DATA, le.PAC, le.UNIDADE, le.LOCAL, le.TIPO, le.AGENDADO, p.NOME_PACIENTES, p.NASC_PACIENTES, "
        "t.DESCRICAO, l.NOME as NOMLOC from LISTA_EXAME le left join PACIENTES p on p.CODI_PACIENTES = le.PAC "
        "left join TIPO_EXAME t on t.COD = le.TIPO left join LOCAL_EXAME l on l.CODIGO = le.LOCAL "
        "where le.UNIDADE = ? and le.DATA = ?");
    // The values must follow the order of the question marks: with place 12 and type 5 the list is
    // unit, day, 12, 5. Each optional condition therefore adds its text and its value together.
    QVariantList p{edtUnidade->text().trimmed().toLongLong(), dia};
    if (!edtLocal->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" and le.LOCAL = ?");
        p << edtLocal->text().trimmed().toLongLong();
    }
    if (!edtTipo->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" and le.TIPO = ?");
        p << edtTipo->text().trimmed().toLongLong();
    }
    // The literal has to equal the text btnMaisClick stores, accent included, or new entries would
    // not be found.
    if (chkEmEspera->isChecked()) sql += QStringLiteral(" and le.AGENDADO = 'NÃO'");
    sql += QStringLiteral(" order by le.DATA, le.COD");
    cdsEspera->Close();
    cdsEspera->CommandText = sql;
    cdsEspera->SetParams(p);
    cdsEspera->Open();
    lblQuantid->setText(QString::number(cdsEspera->RecordCount()));
    // Called here as well as from AfterScroll, so an empty result clears the labels of the row
    // shown before.
    mostraLinha();
}

void TfrmEspera_Exame::mostraLinha()
{
    if (!cdsEspera->Active() || cdsEspera->IsEmpty()) {
        lblNascimento->clear();
        lblLocal->clear();
        return;
    }
    const QDate n = cdsEspera->FieldByName(QStringLiteral("NASC_PACIENTES"))->AsDate();
    lblNascimento->setText(n.isValid() ? n.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    // An entry without a place leaves both parts empty and shows just the dash.
    lblLocal->setText(cdsEspera->FieldByName(QStringLiteral("LOCAL"))->AsString() + QStringLiteral(" - ")
                      + cdsEspera->FieldByName(QStringLiteral("NOMLOC"))->AsString());
}

// Leaving the place first empties its name and the type code, so a place that cannot be resolved
// leaves no old name behind.
void TfrmEspera_Exame::edtLocalExit()
{
    edtNomeLocal->clear();
    // Read before the field is cleared, because the query below still needs the old type.
    m_tipoAnterior = edtTipo->text().trimmed().toLongLong();
    edtTipo->clear();
    if (edtLocal->text().trimmed().isEmpty()) return;
    if (edtNomeUnidade->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Preecher Unidade!"), edtUnidade);
        return;
    }
    // The type typed before keeps the place only when the place performs it.
    if (!edtNomeTipo->text().isEmpty()) {
        try {
            edtNomeLocal->setText(dmConexao->SQLConexao
                                      .selectValue(QStringLiteral("select l.NOME from LOCAL_EXAME l where l.CODIGO = ? and exists "
                                                                  "(select 1 from TIPOXLOCAL x where x.LOCAL = l.CODIGO and x.TIPO = ?)"),
                                                   {edtLocal->text().trimmed().toLongLong(), m_tipoAnterior})
                                      .toString());
        } catch (const DbError&) {
        }
    }
    else
        edtNomeLocal->setText(ExamesCad::Nome(QStringLiteral("select NOME from LOCAL_EXAME where CODIGO = ?"), edtLocal->text()));
}

void TfrmEspera_Exame::edtTipoExit()
{
    if (edtTipo->text().trimmed().isEmpty()) {
        edtNomeTipo->clear();
        return;
    }
    if (edtNomeUnidade->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Preecher Unidade!"), edtUnidade);
        return;
    }
    QString nome;
    try {
        // With a resolved place the type must be paired with it in TIPOXLOCAL; without one any
        // existing type is taken.
        if (!edtNomeLocal->text().isEmpty())
            nome = dmConexao->SQLConexao
                       .selectValue(QStringLiteral("select t.DESCRICAO from TIPO_EXAME t join TIPOXLOCAL x on x.TIPO = t.COD "
                                                   "where t.COD = ? and x.LOCAL = ?"),
                                    {edtTipo->text().trimmed().toLongLong(), edtLocal->text().trimmed().toLongLong()})
                       .toString();
        else
            nome = ExamesCad::Nome(QStringLiteral("select DESCRICAO from TIPO_EXAME where COD = ?"), edtTipo->text());
    } catch (const DbError&) {
    }
    // A failed query leaves nome empty, which erases the name shown before.
    edtNomeTipo->setText(nome);
}

void TfrmEspera_Exame::edtPacienteExit()
{
    // The name is tested, not the code, because edtTipoExit fills it only for a type it could
    // find.
    if (edtNomeTipo->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Preecher Tipo!"), edtTipo);
        return;
    }
    // The "is distinct from" test also lets through patients whose FALECIDO is null, which a plain
    // inequality would drop.
    edtNomePaciente->setText(ExamesCad::Nome(
        QStringLiteral("select NOME_PACIENTES from PACIENTES where CODI_PACIENTES = ? and FALECIDO is distinct from 'S'"),
        edtPaciente->text()));
}

// New entries take the next free code; one another workstation took meanwhile
// gives way to the next.
void TfrmEspera_Exame::btnMaisClick()
{
    if (edtNomePaciente->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Preencher Paciente!"), edtPaciente);
        return;
    }
    if (TFuncaoLocal::PacienteOutroMunicipio(edtPaciente->text().trimmed())) return;
    if (!cdsEspera->Active()) AbreLista();
    // AbreLista returns quietly on an invalid day or without a connection, so the state is tested
    // again.
    if (!cdsEspera->Active()) return;
    cdsEspera->Append();
    cdsEspera->SetValue(kChave, TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave));
    cdsEspera->SetValue(QStringLiteral("DATA"), QDate::fromString(mskDia->text(), QStringLiteral("dd/MM/yyyy")));
    cdsEspera->SetValue(QStringLiteral("PAC"), edtPaciente->text().trimmed().toLongLong());
    cdsEspera->SetValue(QStringLiteral("UNIDADE"), edtUnidade->text().trimmed().toLongLong());
    // The place is optional: an empty field is stored as null, not as the 0 that toLongLong would
    // give.
    cdsEspera->SetValue(QStringLiteral("LOCAL"), edtLocal->text().trimmed().isEmpty() ? QVariant() : QVariant(edtLocal->text().trimmed().toLongLong()));
    cdsEspera->SetValue(QStringLiteral("TIPO"), edtTipo->text().trimmed().toLongLong());
    cdsEspera->SetValue(QStringLiteral("AGENDADO"), QStringLiteral("NÃO"));
    // Display values only: they show the new row in the grid at once, and BeforeUpdateRecord keeps
    // them out of the insert.
    cdsEspera->SetValue(QStringLiteral("NOME_PACIENTES"), edtNomePaciente->text());
    cdsEspera->SetValue(QStringLiteral("DESCRICAO"), edtNomeTipo->text());
    cdsEspera->Post();
    bool ok = false;
    try {
        // The first function sends the insert; the second supplies another code when
        // m_conflitoChave reports the current one as taken.
        ok = AplicaComChaveLivre(
            cdsEspera, kChave, m_conflitoChave, [this] { return cdsEspera->ApplyUpdates(0); },
            [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(kTabela, kChave)); });
    } catch (const DbError&) {
    }
    if (!ok) {
        // Drops the row that was not stored, so the grid does not show an entry missing from the
        // table.
        cdsEspera->CancelUpdates();
        return;
    }
    // Day, place and type stay filled, so several patients can be entered one after the other.
    edtPaciente->clear();
    edtNomePaciente->clear();
    FocaControle(edtPaciente);
    lblQuantid->setText(QString::number(cdsEspera->RecordCount()));
}

void TfrmEspera_Exame::btnMenosClick()
{
    if (!cdsEspera->Active() || cdsEspera->IsEmpty()) return;
    // SIM marks an entry that is already booked; it is refused before the question is asked.
    if (cdsEspera->FieldByName(QStringLiteral("AGENDADO"))->AsString() == QLatin1String("SIM")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não pode ser Removido! Paciente Agendado!"));
        return;
    }
    if (Dialogs::message(TMsgIcon::Question, TdmGeral::TituloSistema(), QStringLiteral("Deseja realmente Remover o Paciente da Lista"),
                         mbYes | mbNo)
        != mbYes)
        return;
    cdsEspera->Delete();
    try {
        // ApplyUpdates returns the number of records that failed, so anything but 0 means the row
        // is still in the table and is brought back here.
        if (cdsEspera->ApplyUpdates(0) != 0) cdsEspera->CancelUpdates();
    } catch (const DbError&) {
        // A database error is treated like a failed record: the deletion is undone in memory too.
        cdsEspera->CancelUpdates();
    }
    lblQuantid->setText(QString::number(cdsEspera->RecordCount()));
}
