/*
 * Keeps a booking list in step with a few filter fields. FormShow reads the centre's unit, sets
 * the period to one day and opens cdsEspec, whose current record decides the speciality on screen.
 * From then on a change of speciality goes through mostraEspecialidade, while dates, unit, doctor
 * and the check box go straight to Carrega, which rebuilds the query from the text in the fields.
 * Typed and searched codes share the same exit methods, called by eventFilter when a field loses
 * the focus. m_abrindo holds back reloads while the window is still being set up.
 */
#include "UCMIAgendaEspec.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "UCMIModelo.h"
#include "UCMICampos.h"
#include "UCMIPesquisa.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"

#include <QCheckBox>
#include <QColor>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmCMIAgendaEspec);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The invalid QVariant matters as much as the number: Carrega takes it to mean that the filter is
// not wanted. So " 12 " gives 12, while an empty field gives an invalid value and drops the
// condition from the query.
QVariant inteiro(const QString& t)
{
    bool ok = false;
    const qlonglong v = t.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}

} // namespace

TfrmCMIAgendaEspec::TfrmCMIAgendaEspec(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmCMIAgendaEspec"));
    setWindowTitle(S("Agenda por Especialidade"));
    cdsEspec = new TClientDataSet(this, S("cdsEspec"));
    cdsEspec->Tag = 1;
    cdsAgenda = new TClientDataSet(this, S("cdsAgenda"));
    cdsAgenda->Tag = 1;

    dbedtCodEspec = CampoCMI(this, "dbedtCodEspec", 70);
    edtNomeEspec = CampoCMI(this, "edtNomeEspec", 0, true);
    spbtnEspec = BotaoPesquisaCMI(this, "spbtnEspec");
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    edtDtInicial = CampoCMI(this, "edtDtInicial", 90);
    edtDtFinal = CampoCMI(this, "edtDtFinal", 90);
    // With a mask the text of a blank date still holds its slashes, so emptiness has to be tested
    // with DataVazia and not with isEmpty.
    for (QLineEdit* e : {edtDtInicial, edtDtFinal}) e->setInputMask(S("99/99/9999;_"));
    edtCodUnid = CampoCMI(this, "edtCodUnid", 70);
    edtNomeUnid = CampoCMI(this, "edtNomeUnid", 0, true);
    spbtnUnid = BotaoPesquisaCMI(this, "spbtnUnid");
    edtCodMed = CampoCMI(this, "edtCodMed", 70);
    edtNomeMed = CampoCMI(this, "edtNomeMed", 0, true);
    spbtnMed = BotaoPesquisaCMI(this, "spbtnMed");
    chkApenasAgendados = botao<QCheckBox>(this, "chkApenasAgendados", S("Apenas Agendados"));
    lblQuantidade = componente<QLabel>(this, "lblQuantidade");
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    grdAgenda = componente<QTableView>(this, "grdAgenda");
    auto* modelo = new TCMIModelo(cdsAgenda, this);
    modelo->SetColumns({S("DATA"), S("HORA"), S("NOMEPAC"), S("NOMEMED"), S("NOMEUNID"), S("SIT")},
                       {S("Data"), S("Hora"), S("Nome do Paciente"), S("Nome do Médico"), S("Nome da Unidade"), S("SIT")});
    // Attended bookings in light green.
    modelo->Papel = [this](int linha, int, int papel) -> QVariant {
        if (papel != Qt::BackgroundRole) return {};
        int campo = -1;
        // The position of SIT is looked up by name because the fields come from whatever query is
        // open, and there may be none before the first load. Relying on a fixed position would tie
        // the colour to the column order in SqlAgenda.
        for (int i = 0; i < cdsAgenda->FieldCount(); ++i)
            if (cdsAgenda->Fields()[size_t(i)]->FieldName.compare(S("SIT"), Qt::CaseInsensitive) == 0) campo = i;
        if (campo < 0) return {};
        // Reads the row being painted by its number, not the dataset's current record.
        const int sit = cdsAgenda->RowValue(linha, campo).toInt();
        // Situation 2 can appear only with "Apenas Agendados" unticked, since SqlAgenda otherwise
        // fetches situation 1 alone.
        return sit == 2 ? QVariant(QColor(0xCC, 0xFF, 0xCC)) : QVariant();
    };
    m_modelo = modelo;
    grdAgenda->setModel(m_modelo);
    grdAgenda->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAgenda->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAgenda->verticalHeader()->hide();
    const int larguras[] = {70, 50, 210, 200, 150};
    for (int i = 0; i < 5; ++i) grdAgenda->setColumnWidth(i, larguras[i]);
    // SIT is the sixth column, index 5, and comes after the five widths above; a column added
    // before it shifts both.
    grdAgenda->setColumnHidden(5, true);

    auto* g = new QGridLayout;
    // The first widget of the list is also handed to rotulo with the caption, so the list must not
    // be empty and the field being captioned has to come first.
    const auto linha = [&](int l, const QString& titulo, std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws) h->addWidget(w);
        g->addWidget(rotulo(titulo, *ws.begin(), this), l, 0);
        g->addLayout(h, l, 1);
    };
    linha(0, S("Especialidade:"), {dbedtCodEspec, spbtnEspec, edtNomeEspec, btnFirst, btnPrior, btnNext, btnLast});
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(edtDtInicial);
    periodo->addWidget(new QLabel(S("a"), this));
    periodo->addWidget(edtDtFinal);
    periodo->addWidget(chkApenasAgendados);
    periodo->addStretch();
    g->addWidget(rotulo(S("Período:"), edtDtInicial, this), 1, 0);
    g->addLayout(periodo, 1, 1);
    linha(2, S("Unidade:"), {edtCodUnid, spbtnUnid, edtNomeUnid});
    linha(3, S("Médico:"), {edtCodMed, spbtnMed, edtNomeMed});
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(S("Quantidade:"), this));
    rodape->addWidget(lblQuantidade);
    rodape->addStretch();
    rodape->addWidget(btnFechar);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(grdAgenda, 1);
    principal->addLayout(rodape);
    resize(720, 480);
    setTabOrder(dbedtCodEspec, edtDtInicial);
    setTabOrder(edtDtInicial, edtDtFinal);
    setTabOrder(edtDtFinal, chkApenasAgendados);
    setTabOrder(chkApenasAgendados, edtCodUnid);
    setTabOrder(edtCodUnid, edtCodMed);
    setTabOrder(edtCodMed, grdAgenda);

    // These are the fields whose exit reloads the list or looks up a name. A field left out here
    // would get neither the digit check and F2 nor its exit method.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodEspec, edtDtInicial, edtDtFinal, edtCodUnid, edtCodMed})
        w->installEventFilter(this);
    connect(spbtnEspec, &QToolButton::clicked, this, &TfrmCMIAgendaEspec::spbtnEspecClick);
    connect(spbtnUnid, &QToolButton::clicked, this, &TfrmCMIAgendaEspec::spbtnUnidClick);
    connect(spbtnMed, &QToolButton::clicked, this, &TfrmCMIAgendaEspec::spbtnMedClick);
    connect(chkApenasAgendados, &QCheckBox::toggled, this, [this] {
        // FormShow ticks this box itself, and that can fire the signal before the specialities are
        // open; the flag stops a load at that moment.
        if (!m_abrindo) Carrega();
    });
    LigaNavegacaoCMI(this, btnFirst, btnPrior, btnNext, btnLast);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
}

// The markers are positional, so the order of the pieces is a contract with Carrega: speciality,
// start, end, then unit, then doctor. Swapping the two optional conditions on one side alone would
// compare a unit code with doctors.
QString TfrmCMIAgendaEspec::SqlAgenda(bool apenasAgendados, bool comUnidade, bool comMedico)
{
    // The inner join drops a booking whose patient record is missing, while a missing unit or
    // doctor just leaves the name blank. The time is cut to its first five characters, so 08:30:00
    // becomes 08:30. Both ends of the period are included, and days run from the latest back, with
    // the hours of each day ascending.
    return S("select pa.nome_pacientes as NomePac, un.nfan as NomeUnid, md.nome as NomeMed, ag.data, "
             " cast(substring(cast(ag.hora as varchar(13)) from 1 for 5) as varchar(5)) as hora, ag.sit "
             " from CMIAgenda ag join pacientes pa on pa.codi_pacientes = ag.pac_cod "
             " left join ups un on un.cod = ag.unid_cod left join funcionarios md on md.cod = ag.med_cod "
             " where ag.espec_cod = ? ")
        + (apenasAgendados ? S(" and ag.sit = 1 ") : S(" and ag.sit in (1,2) "))
        + S(" and ag.data between ? and ? ") + (comUnidade ? S(" and ag.unid_cod = ? ") : QString())
        + (comMedico ? S(" and ag.med_cod = ? ") : QString()) + S(" order by ag.data desc, ag.hora, pa.nome_pacientes");
}

void TfrmCMIAgendaEspec::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Has to be set before the check box is touched below, and cleared again on both ways out, or
    // the box would stop reloading the list.
    m_abrindo = true;
    UnidadeCMI.clear();
    TfrmCMIPesquisa* p = CMIPesquisa();
    if (p->AbreConsulta(S("Select CMICodUps from Config")))
        UnidadeCMI = p->cdsConsulta->FieldByName(S("CMICodUps"))->AsString().trimmed();
    if (UnidadeCMI.isEmpty()) {
        TFuncaoGeral::Mensagem(S("Unidade deve ser Informada"));
        m_abrindo = false;
        // The close is queued, not called directly, so it runs after this method has returned to
        // the event loop and not in the middle of showing the window.
        QTimer::singleShot(0, this, [this] { fechaJanela(); });
        return;
    }
    const QString hoje = TFuncaoGeral::FormataData(TFuncaoGeral::DataSessao());
    edtDtInicial->setText(hoje);
    edtDtFinal->setText(hoje);
    chkApenasAgendados->setChecked(true);
    cdsEspec->Close();
    cdsEspec->SetConnection(Conexao());
    // The quota history can hold several rows for one speciality, hence the distinct. The order by
    // name is also the order in which the navigation buttons walk.
    cdsEspec->CommandText = S("select distinct h.espec_cod as cod, a.nome from cmihistcota h "
                              " join atividadesp a on a.cod = h.espec_cod order by a.nome");
    try {
        cdsEspec->Open();
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
    }
    m_abrindo = false;
    // After a failed open the dataset is inactive, so the cursor is left alone and
    // mostraEspecialidade skips copying a record.
    if (cdsEspec->Active() && !cdsEspec->IsEmpty()) cdsEspec->First();
    mostraEspecialidade();
}

// Copies the current record of cdsEspec to the fields before loading, because Carrega takes the
// speciality from the edit and not from the dataset. Whoever moves the cursor must call this
// afterwards, or the list would stay on the previous speciality.
void TfrmCMIAgendaEspec::mostraEspecialidade()
{
    if (cdsEspec->Active() && !cdsEspec->IsEmpty()) {
        dbedtCodEspec->setText(cdsEspec->FieldByName(S("cod"))->AsString());
        edtNomeEspec->setText(cdsEspec->FieldByName(S("nome"))->AsString());
        TFuncaoGeral::MostraPosicaoRegistro(btnFirst, btnLast, cdsEspec);
    }
    Carrega();
}

void TfrmCMIAgendaEspec::Carrega()
{
    const QString espec = dbedtCodEspec->text().trimmed();
    // Leaves before anything is closed, so a blank speciality keeps the list and the count already
    // on screen.
    if (espec.isEmpty()) return;
    // Closing and zeroing come before the date check and the query, so an invalid date or a failed
    // read cannot leave old bookings under new filters.
    cdsAgenda->Close();
    lblQuantidade->setText(S("0"));
    if (!TFuncaoGeral::DataValida(edtDtInicial->text()) || !TFuncaoGeral::DataValida(edtDtFinal->text())) return;
    const QVariant unid = inteiro(edtCodUnid->text());
    const QVariant med = inteiro(edtCodMed->text());
    QVariantList valores{inteiro(espec), TFuncaoGeral::TextoParaData(edtDtInicial->text()),
                         TFuncaoGeral::TextoParaData(edtDtFinal->text())};
    // Values are added under the same tests that are passed to SqlAgenda, which keeps markers and
    // values equal in number. With unit 7 and no doctor there are four of each: speciality, start,
    // end and 7.
    if (unid.isValid()) valores << unid;
    if (med.isValid()) valores << med;
    cdsAgenda->SetConnection(Conexao());
    cdsAgenda->CommandText = SqlAgenda(chkApenasAgendados->isChecked(), unid.isValid(), med.isValid());
    cdsAgenda->SetParams(valores);
    try {
        cdsAgenda->Open();
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
        return;
    }
    lblQuantidade->setText(QString::number(cdsAgenda->RecordCount()));
    // While the window is opening or hidden the focus stays where it is.
    if (isVisible() && !m_abrindo) grdAgenda->setFocus();
}

// Brings the dataset to the code typed, or the fields back to the dataset, so that code, name and
// list agree. A blank code changes nothing.
void TfrmCMIAgendaEspec::dbedtCodEspecExit()
{
    const QString t = dbedtCodEspec->text().trimmed();
    if (t.isEmpty()) return;
    // Leaving the field with the same code costs no query. The comparison is on text: "007"
    // differs from "7", so it goes on to Locate as the number 7, and mostraEspecialidade then
    // rewrites the field as "7".
    if (cdsEspec->Active() && !cdsEspec->IsEmpty() && cdsEspec->FieldByName(S("cod"))->AsString() == t) return;
    if (!cdsEspec->Active() || !cdsEspec->Locate(S("cod"), t.toLongLong())) {
        Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), S("Especialidade não localizada"), mbOK);
        if (cdsEspec->Active() && !cdsEspec->IsEmpty()) {
            // Restores the speciality that was current; the list was not touched, so it needs no
            // reload.
            dbedtCodEspec->setText(cdsEspec->FieldByName(S("cod"))->AsString());
            edtNomeEspec->setText(cdsEspec->FieldByName(S("nome"))->AsString());
        }
        return;
    }
    mostraEspecialidade();
}

void TfrmCMIAgendaEspec::edtDataExit()
{
    // Only the end date is tested here: while it is blank the period is still being typed and the
    // list stays. Carrega itself checks that both dates are valid.
    if (!TFuncaoGeral::DataVazia(edtDtFinal->text())) Carrega();
}

void TfrmCMIAgendaEspec::edtCodUnidExit()
{
    // The list is filtered by the code alone, whatever the name lookup finds. An inactive unit
    // therefore still filters its bookings but shows no name.
    Carrega();
    const QVariant unid = inteiro(edtCodUnid->text());
    QString nome;
    if (unid.isValid()) {
        try {
            nome = Conexao()->selectValue(S("Select nfan from ups where cod = ? and ativo = 'S'"), {unid}).toString();
        } catch (const DbError&) {
        }
    }
    edtNomeUnid->setText(nome);
}

void TfrmCMIAgendaEspec::edtCodMedExit()
{
    Carrega();
    // Unlike the unit's, this lookup has no condition on being active, so the bookings of a doctor
    // who has left can still be listed under the name. A failed read just leaves the name blank.
    const QVariant med = inteiro(edtCodMed->text());
    QString nome;
    if (med.isValid()) {
        try {
            nome = Conexao()->selectValue(S("Select nome from funcionarios where cod = ?"), {med}).toString();
        } catch (const DbError&) {
        }
    }
    edtNomeMed->setText(nome);
}

void TfrmCMIAgendaEspec::spbtnEspecClick()
{
    QString escolhido;
    if (!PesquisaCodigoCMI(S("ESPEC"), escolhido)) return;
    dbedtCodEspec->setText(escolhido);
    // Setting the text does not run the exit, so it is called by hand. The choice is then checked
    // against cdsEspec like a typed code, and a speciality without a quota is refused.
    dbedtCodEspecExit();
}

void TfrmCMIAgendaEspec::spbtnUnidClick()
{
    QString escolhido;
    if (!PesquisaCodigoCMI(S("UNIDADE"), escolhido)) return;
    edtCodUnid->setText(escolhido);
    edtCodUnidExit();
}

void TfrmCMIAgendaEspec::spbtnMedClick()
{
    TfrmCMIPesquisa* p = CMIPesquisa();
    // Each filter is a marker name and its value joined by "#". The unit comes from FormShow,
    // which must have run first.
    p->Filtro1 = S(":pUnid#") + UnidadeCMI;
    // The stored search asks for a speciality: the one shown, else none matches.
    const QString espec = dbedtCodEspec->text().trimmed();
    p->Filtro2 = S(":pEspe#") + (espec.isEmpty() ? S("0") : espec);
    // Cleared so that a value set earlier in this filter does not take part in the doctor search.
    p->Filtro3.clear();
    // Any answer but 1 leaves the doctor field and the list as they were.
    if (p->AbrePesquisa(S("MEDICO")) != 1) return;
    edtCodMed->setText(p->cdsPesquisa->FieldByName(S("Código"))->AsString());
    edtCodMedExit();
}

void TfrmCMIAgendaEspec::Navegar(const QString& letra)
{
    if (!cdsEspec->Active() || cdsEspec->IsEmpty()) return;
    if (letra == QLatin1String("F")) cdsEspec->First();
    else if (letra == QLatin1String("L")) cdsEspec->Last();
    else if (letra == QLatin1String("N")) cdsEspec->Next();
    else if (letra == QLatin1String("P")) cdsEspec->Prior();
    // Runs for an unknown letter too: the cursor stays and the same speciality is loaded again.
    mostraEspecialidade();
}

bool TfrmCMIAgendaEspec::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool codigo = watched == dbedtCodEspec || watched == edtCodUnid || watched == edtCodMed;
        if (codigo) {
            const QString t = k->text();
            // Swallows letters and signs in the code fields. Backspace, Tab and shortcuts carry
            // control characters or no text at all, so they pass.
            if (!t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
            if (k->key() == Qt::Key_F2) {
                if (watched == dbedtCodEspec) spbtnEspecClick();
                else if (watched == edtCodUnid) spbtnUnidClick();
                else spbtnMedClick();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut) {
        // The focus is also lost when another window opens, such as a search started with F2, so
        // the exit methods must bear being run again with unchanged text. The event still goes on
        // to the base class and the field.
        if (watched == dbedtCodEspec) dbedtCodEspecExit();
        else if (watched == edtDtInicial || watched == edtDtFinal) edtDataExit();
        else if (watched == edtCodUnid) edtCodUnidExit();
        else if (watched == edtCodMed) edtCodMedExit();
    }
    return TfrmCustomBase::eventFilter(watched, event);
}
