/*
 * Runs the waiting-list window of one health unit. The constructor builds the widgets and connects
 * them; FormShow then fills in unit and date, completes old rows and loads the grid. Leaving a
 * field reaches its Exit handler through eventFilter, which looks the code up and fills the name
 * beside it. AbreLista is the single query behind the grid and reads its filters straight from the
 * widgets, so changes to the list end by calling it. The speciality and patient names double as
 * proof that their codes were found: adding an entry tests the names, not the codes.
 */
#include "UEspera_Consulta.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Db.h"
#include "Dialogs.h"
#include "UChaveLivre.h"
#include "UCMIModelo.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UErroBanco.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisaPacientes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmEspera_Consulta);

namespace {

// The literals hold accented letters, so they are decoded explicitly as UTF-8; texts such as "NÃO"
// are also compared with stored values and must match them letter by letter.
QString S(const char* t) { return QString::fromUtf8(t); }
// Value of AGENDADO for an entry that still waits. It is written on insertion, used as a filter in
// AbreLista and read out as the accessible text of the mark.
const QString kNao = QString::fromUtf8("NÃO");

// Text that is no number gives an invalid QVariant, which callers use both as "not filled in" and
// as a null to store. " 12 " gives 12; an empty text, or digits too many for 64 bits, give the
// invalid value.
QVariant inteiro(const QString& t)
{
    bool ok = false;
    const qlonglong v = t.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}

// A schedule serves a date when it has started and has not ended (an open end never ends).
const char* const kEscalas =
    " from grade_horario g join funchora h on h.comp = g.cod where g.unid = ? and g.inicio <= ? "
    " and (g.final is null or g.final >= ?) and h.dia = ? ";

} // namespace

// No query runs here: the check box and the radio button get their initial state before their
// signals are connected, so AbreLista is first called from FormShow.
TfrmEspera_Consulta::TfrmEspera_Consulta(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmEspera_Consulta"));
    setWindowTitle(S("Lista de Espera de Consultas "));
    cdsEspera = new TClientDataSet(this, S("cdsEspera"));
    cdsEspera->Tag = 1;
    cdsNovo = new TClientDataSet(this, S("cdsNovo"));
    cdsNovo->Tag = 1;
    // Called while ApplyUpdates sends the new row. A COD already taken only raises m_conflito,
    // because btnItemMaisClick can go on with another code; other errors are reported at once.
    cdsNovo->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        if (ChaveOcupada(ds, e, k, d, S("LISTA_ESPERA"), S("COD"))) m_conflito = true;
        else ErroReconciliacao(ds, e, k, d);
    };
    // A width of 0 leaves the field free to grow. Read-only fields also refuse the focus, so Tab
    // and the mouse pass over them.
    const auto edit = [this](const char* nome, int largura, bool somenteLeitura = false) {
        auto* e = componente<QLineEdit>(this, nome);
        if (largura) e->setMaximumWidth(largura);
        if (somenteLeitura) {
            e->setReadOnly(true);
            e->setFocusPolicy(Qt::NoFocus);
        }
        return e;
    };
    // These buttons take no focus, so a click leaves it in the field being edited and does not set
    // off that field's Exit handler before the button's own action.
    const auto pesq = [this](const char* nome, const char* dica) {
        auto* b = botao<QToolButton>(this, nome, S("..."));
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(S(dica));
        return b;
    };
    // Limits typing to digits but accepts an empty field, which means "no filter" or "no
    // professional". The field owns its validator.
    const auto digitos = [](QLineEdit* e) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]*")), e));
    };
    edtCodUnid = edit("edtCodUnid", 60, true);
    edtCodUnid->setEnabled(false);
    edtNomeUnid = edit("edtNomeUnid", 0, true);
    dbedtCodEspec = edit("dbedtCodEspec", 70);
    spbtnEspec = pesq("spbtnEspec", "Pesquisa Especialidades");
    spbtnEspec->setAccessibleName(S("Pesquisar especialidade"));
    edtNomeEspec = edit("edtNomeEspec", 0, true);
    dbedtCodMed = edit("dbedtCodMed", 70);
    spbtnMed = pesq("spbtnMed", "Pesquisa Médicos");
    spbtnMed->setAccessibleName(S("Pesquisar médico"));
    edtNomeMed = edit("edtNomeMed", 0, true);
    dbedtCodPac = edit("dbedtCodPac", 90);
    spbtnPac = pesq("spbtnPac", "Pesquisa Pacientes");
    spbtnPac->setAccessibleName(S("Pesquisar paciente"));
    spbtnNovoPac = pesq("spbtnNovoPac", "Cadastra Paciente");
    spbtnNovoPac->setAccessibleName(S("Incluir paciente"));
    spbtnNovoPac->setText(S("+"));
    edtNomePac = edit("edtNomePac", 0, true);
    for (QLineEdit* e : {dbedtCodEspec, dbedtCodMed, dbedtCodPac}) digitos(e);
    edtData = edit("edtData", 90);
    edtData->setAccessibleName(QStringLiteral("Data"));
    // With this mask an untouched field still reads "//", not an empty text, which is why FormShow
    // asks DataVazia and data() validates before converting.
    edtData->setInputMask(S("99/99/9999;_"));
    lblDiaSemana = componente<QLabel>(this, "lblDiaSemana");
    btnDiaAnterior = pesq("btnDiaAnterior", "Dia anterior");
    btnDiaAnterior->setText(S("<"));
    btnDiaSeguinte = pesq("btnDiaSeguinte", "Dia seguinte");
    btnDiaSeguinte->setText(S(">"));
    chkEmEspera = botao<QCheckBox>(this, "chkEmEspera", S("Em Espera"));
    chkEmEspera->setChecked(true);
    // The common parent makes the three radio buttons exclusive. AbreLista relies on that, as it
    // combines their states to choose its conditions.
    auto* grpFiltro = new QGroupBox(S(" Filtro "), this);
    rbDtExame = botao<QRadioButton>(grpFiltro, "rbDtExame", S("Dt.Exame"));
    rbPaciente = botao<QRadioButton>(grpFiltro, "rbPaciente", S("Paciente"));
    rbEspecial = botao<QRadioButton>(grpFiltro, "rbEspecial", S("Especial."));
    rbDtExame->setChecked(true);
    auto* gf = new QHBoxLayout(grpFiltro);
    for (QRadioButton* r : {rbDtExame, rbPaciente, rbEspecial}) gf->addWidget(r);
    btnItemMais = botao<QPushButton>(this, "btnItemMais", S("Item &+"));
    btnItemMais->setToolTip(S("Adiciona o Paciente na Lista de Espera"));
    btnItemMenos = botao<QPushButton>(this, "btnItemMenos", S("Item &-"));
    btnItemMenos->setToolTip(S("Remove o Paciente da Lista de Espera"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));
    lblQuantidade = componente<QLabel>(this, "lblQuantidade");
    lblQuantidade->setText(S("0"));
    lblMedico = componente<QLabel>(this, "lblMedico");
    lblNascimento = componente<QLabel>(this, "lblNascimento");

    grdEspera = componente<QTableView>(this, "grdEspera");
    grdEspera->setAccessibleName(S("Lista de espera"));
    auto* modelo = new TCMIModelo(cdsEspera, this);
    modelo->SetColumns({S("AGENDADO"), S("PAC"), S("NOME"), S("FONE"), S("FONE2")},
                       {S("Agend."), S("Pac."), S("Nome do Paciente"), S("Telefone"), S("Celular")});
    // Replaces the text of the first column with a mark, while the accessible text keeps the word
    // for screen readers. Index 6 is l.agendado by its position in AbreLista's select list, not by
    // the grid's column.
    modelo->Papel = [this](int linha, int coluna, int papel) -> QVariant {
        if (coluna != 0) return {};
        const bool sim = cdsEspera->RowValue(linha, 6).toString() == S("SIM");
        if (papel == Qt::DisplayRole) return QString();
        if (papel == Qt::DecorationRole) return TFuncaoConfig::ImagemMarca(sim ? 1 : 0);
        if (papel == Qt::AccessibleTextRole) return sim ? S("SIM") : kNao;
        return {};
    };
    m_modelo = modelo;
    grdEspera->setModel(m_modelo);
    grdEspera->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdEspera->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdEspera->verticalHeader()->hide();
    grdEspera->setColumnWidth(0, 45);
    grdEspera->setColumnWidth(2, 250);

    auto* g = new QGridLayout;
    const auto linha = [&](int l, const QString& titulo, std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        for (QWidget* w : ws) h->addWidget(w);
        // The caption is the buddy of the row's first field, not of a button before it.
        QWidget* campo = *ws.begin();
        // In the date row this passes over btnDiaAnterior and stops at edtData. A row made only of
        // buttons would keep its first one.
        for (QWidget* w : ws)
            if (!qobject_cast<QAbstractButton*>(w)) {
                campo = w;
                break;
            }
        g->addWidget(rotulo(titulo, campo, this), l, 0);
        g->addLayout(h, l, 1);
    };
    linha(0, S("Unidade:"), {edtCodUnid, edtNomeUnid});
    linha(1, S("Especialid.:"), {dbedtCodEspec, spbtnEspec, edtNomeEspec});
    linha(2, S("Médico:"), {dbedtCodMed, spbtnMed, edtNomeMed});
    linha(3, S("Paciente:"), {dbedtCodPac, spbtnPac, spbtnNovoPac, edtNomePac});
    linha(4, S("Data:"), {btnDiaAnterior, edtData, btnDiaSeguinte, lblDiaSemana, chkEmEspera, grpFiltro});
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(new QLabel(S("Médico.:"), this));
    rodape->addWidget(lblMedico, 1);
    rodape->addWidget(new QLabel(S("Data Nascimento.:"), this));
    rodape->addWidget(lblNascimento);
    rodape->addWidget(new QLabel(S("Quantid.:"), this));
    rodape->addWidget(lblQuantidade);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(grdEspera, 1);
    principal->addLayout(rodape);
    principal->addLayout(linhaDeBotoes({btnItemMais, btnItemMenos, btnFechar}));
    resize(700, 520);
    // Speciality comes before professional because dbedtCodMedExit discards a professional typed
    // while no speciality is filled in.
    setTabOrder(dbedtCodEspec, dbedtCodMed);
    setTabOrder(dbedtCodMed, dbedtCodPac);
    setTabOrder(dbedtCodPac, edtData);
    setTabOrder(edtData, btnItemMais);

    // eventFilter recognises these four fields by pointer. Another field with an Exit handler
    // needs both this registration and a branch there.
    for (QWidget* w : std::initializer_list<QWidget*>{dbedtCodEspec, dbedtCodMed, dbedtCodPac, edtData}) w->installEventFilter(this);
    // A change of choice emits toggled twice, once for the button released and once for the one
    // checked; testing the state keeps it to one query.
    for (QRadioButton* r : {rbDtExame, rbPaciente, rbEspecial})
        connect(r, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado) AbreLista();
        });
    connect(chkEmEspera, &QCheckBox::toggled, this, [this] { AbreLista(); });
    // An invalid date is left untouched and edtDataExit reports it. Otherwise the new day passes
    // the same holiday and weekend questions as a typed one: 01/03/2025 goes back to 28/02/2025.
    connect(btnDiaAnterior, &QToolButton::clicked, this, [this] {
        if (data().isValid()) edtData->setText(TFuncaoGeral::FormataData(data().addDays(-1)));
        edtDataExit();
    });
    connect(btnDiaSeguinte, &QToolButton::clicked, this, [this] {
        if (data().isValid()) edtData->setText(TFuncaoGeral::FormataData(data().addDays(1)));
        edtDataExit();
    });
    connect(spbtnEspec, &QToolButton::clicked, this, &TfrmEspera_Consulta::spbtnEspecClick);
    connect(spbtnMed, &QToolButton::clicked, this, &TfrmEspera_Consulta::spbtnMedClick);
    connect(spbtnPac, &QToolButton::clicked, this, &TfrmEspera_Consulta::spbtnPacClick);
    connect(spbtnNovoPac, &QToolButton::clicked, this, [this] {
        if (edtNomeEspec->text().isEmpty()) TFuncaoGeral::Mensagem(S("Selecionar Especialidade."));
        else TFuncaoConfig::AbreForm(S("frmCadPac_Simpl"), 0, 0, 0);
    });
    connect(btnItemMais, &QPushButton::clicked, this, &TfrmEspera_Consulta::btnItemMaisClick);
    connect(btnItemMenos, &QPushButton::clicked, this, &TfrmEspera_Consulta::btnItemMenosClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    connect(grdEspera, &QTableView::clicked, this, [this] { mostraLinha(); });
}

// Gives an invalid QDate for an incomplete or impossible date, so callers test isValid() instead
// of parsing the text themselves.
QDate TfrmEspera_Consulta::data() const
{
    return TFuncaoGeral::DataValida(edtData->text()) ? TFuncaoGeral::TextoParaData(edtData->text()) : QDate();
}

// The text starts at "from", so each caller puts its own select list in front and its extra
// conditions behind. Some insert a join by replacing " where ", which works because the text
// contains it exactly once.
QString TfrmEspera_Consulta::SqlEscalas() { return S(kEscalas); }

// The values follow the order of the placeholders in SqlEscalas, with the date given twice, for
// start and end. Both limits are inclusive: a schedule ending on the date still serves it. Callers
// append further values in the order of the conditions they add.
QVariantList TfrmEspera_Consulta::valoresEscala() const
{
    const QDate d = data();
    return {inteiro(edtCodUnid->text()), d, d, TFuncaoGeral::DiaSemana(d, true, false)};
}

int TfrmEspera_Consulta::CompletaListaAntiga(DbConnection& conexao)
{
    auto tr = conexao.startTransaction();
    // Rows that already have a speciality are skipped, so running this at each opening does not
    // overwrite them. The exists condition leaves alone the rows whose schedule is gone; without
    // it the subqueries would set their columns to null.
    const int n = tr->execute(S("update lista_espera l set "
                                " med_cod = (select g.med from grade_horario g where g.cod = l.comp), "
                                " unid_cod = (select g.unid from grade_horario g where g.cod = l.comp), "
                                " espec_cod = (select g.esp from grade_horario g where g.cod = l.comp) "
                                " where l.comp is not null and l.espec_cod is null "
                                " and exists (select 1 from grade_horario g where g.cod = l.comp)"));
    tr->commit();
    return n;
}

void TfrmEspera_Consulta::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // 1.
    lblQuantidade->setText(S("0"));
    // Only an empty date is replaced, so one already in the field survives when the window is
    // shown again.
    if (TFuncaoGeral::DataVazia(edtData->text())) edtData->setText(TFuncaoGeral::FormataData(TFuncaoGeral::DataSessao()));
    // Without a data module the unit stays empty. AbreLista then compares unid_cod with null,
    // which matches no row.
    edtCodUnid->setText(dmConexao ? dmConexao->CodigoUnidade : QString());
    edtNomeUnid->setText(dmConexao ? dmConexao->NomeUnidade : QString());
    // 2.
    try {
        // Has to precede AbreLista, which filters by unid_cod: an old row that names only a
        // schedule receives its unit here and would otherwise not be listed.
        CompletaListaAntiga(*Conexao());
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(S("Ocorreu uma falha ao completar a lista de espera.\nMensagem: ")
                               + ErroBanco::Mensagem(e, windowTitle() + S(": completar a lista de espera")));
        return;
    }
    // 3.
    AbreLista();
    try {
        SomenteLeitura = TFuncaoConfig::VerificaPermissao(S("TfrmEspera_Consulta"), QString(), S("1"));
    } catch (const DbError&) {
        // A permission that cannot be read counts as read-only.
        SomenteLeitura = true;
    }
    // Read-only users skip edtDataExit and so get no question about booking on a holiday or
    // weekend. For the others, opening on such a day already asks.
    if (SomenteLeitura) {
        btnItemMais->setEnabled(false);
        btnItemMenos->setEnabled(false);
        if (cdsEspera->RecordCount() > 0) grdEspera->selectRow(cdsEspera->RecordCount() - 1);
    } else {
        edtDataExit();
    }
}

// The condition text and the values in v grow side by side, since the placeholders are positional.
// By speciality 12, with no professional and only waiting entries, the conditions are unit = ?,
// date >= ?, speciality = ? and agendado = 'NÃO', with v holding unit, date and 12.
void TfrmEspera_Consulta::AbreLista()
{
    QString where = S(" where l.unid_cod = ? ");
    QVariantList v{inteiro(edtCodUnid->text())};
    const QVariant espec = inteiro(dbedtCodEspec->text());
    const QVariant pac = inteiro(dbedtCodPac->text());
    const QVariant med = inteiro(dbedtCodMed->text());
    // Choosing "Especial." or "Paciente" without a code gives an empty list; without this
    // condition the rows of the whole unit from the date on would appear.
    if ((rbEspecial->isChecked() && !espec.isValid()) || (rbPaciente->isChecked() && !pac.isValid())) where += S(" and 1 = 0 ");
    where += rbDtExame->isChecked() ? S(" and l.data = ? ") : S(" and l.data >= ? ");
    // The same value serves both forms of the condition: "Dt.Exame" lists that day alone, the
    // other two choices list from that day on.
    v << data();
    // Each choice ignores the field of the other: by patient the speciality does not count, by
    // speciality the patient does not. By date both apply when filled in, and the professional
    // counts in all three.
    if (espec.isValid() && !rbPaciente->isChecked()) {
        where += S(" and l.espec_cod = ? ");
        v << espec;
    }
    if (pac.isValid() && !rbEspecial->isChecked()) {
        where += S(" and l.pac = ? ");
        v << pac;
    }
    if (med.isValid()) {
        where += S(" and l.med_cod = ? ");
        v << med;
    }
    if (chkEmEspera->isChecked()) where += S(" and l.agendado = '") + kNao + S("' ");
    cdsEspera->Close();
    cdsEspera->SetConnection(Conexao());
    // Other methods read these columns by position: 0 cod, 5 nascto, 6 agendado, 7 med_cod, 8
    // nomemed. Add new columns at the end. The left join keeps entries without a professional in
    // the list.
    cdsEspera->CommandText = S("select l.cod, l.pac, p.nome_pacientes as nome, p.fone_pacientes as fone, p.fone2, "
                               " p.nasc_pacientes as nascto, l.agendado, l.med_cod, f.nome as nomemed, l.espec_cod, l.data "
                               " from lista_espera l join pacientes p on p.codi_pacientes = l.pac "
                               " left join funcionarios f on f.cod = l.med_cod ")
        + where + S(" order by l.cod");
    cdsEspera->SetParams(v);
    try {
        cdsEspera->Open();
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
        return;
    }
    lblQuantidade->setText(QString::number(cdsEspera->RecordCount()));
    mostraLinha();
}

// Fills the footer from the current row, or from the first when none is current, as can happen
// after a reload. The labels are cleared first so that an empty list does not keep the previous
// entry's data.
void TfrmEspera_Consulta::mostraLinha()
{
    lblMedico->clear();
    lblNascimento->clear();
    if (!cdsEspera->Active() || cdsEspera->IsEmpty()) return;
    const QModelIndex i = grdEspera->currentIndex();
    const int linha = i.isValid() ? i.row() : 0;
    const QString med = cdsEspera->RowValue(linha, 7).toString();
    lblMedico->setText(med.isEmpty() ? QString() : med + S(" - ") + cdsEspera->RowValue(linha, 8).toString());
    lblNascimento->setText(TFuncaoGeral::FormataData(cdsEspera->RowValue(linha, 5).toDate()));
}

// The checks run in order and the first refusal ends them, leaving the date as typed and the list
// as it was. The weekend test covers days 6 and 7, Saturday and Sunday, so a holiday on a Saturday
// asks two questions.
bool TfrmEspera_Consulta::edtDataExit()
{
    const QDate d = data();
    // 1.
    if (!d.isValid()) {
        TFuncaoGeral::Mensagem(S("Data Inválida!"), edtData);
        return false;
    }
    // 2.
    if (TFuncaoLocal::EhFeriado(d)
        && Dialogs::message(TMsgIcon::Question, S("Morvexa"),
                            S("Essa Data esta registrada como Feriado, Deseja Continuar o Agendamento?"), mbYes | mbNo)
            != mbYes) {
        edtData->setFocus();
        return false;
    }
    // 3.
    if (d.dayOfWeek() >= 6
        && Dialogs::message(TMsgIcon::Question, S("Morvexa"),
                            S("Essa Data esta registrada como Fim de Semana, Deseja Continuar o Agendamento?"), mbYes | mbNo)
            != mbYes) {
        edtData->setFocus();
        return false;
    }
    // 4.
    AbreLista();
    lblDiaSemana->setText(TFuncaoGeral::DiaSemana(d, true, false));
    return true;
}

void TfrmEspera_Consulta::dbedtCodEspecExit()
{
    // Cleared before the lookup, so that a code that is unknown or could not be read leaves no
    // name behind and btnItemMaisClick refuses it.
    edtNomeEspec->clear();
    const QVariant espec = inteiro(dbedtCodEspec->text());
    if (edtCodUnid->text().trimmed().isEmpty() || !espec.isValid() || !data().isValid()) {
        AbreLista();
        return;
    }
    try {
        const QString nome = Conexao()->selectValue(S("select nome from atividadesp where cod = ?"), {espec}).toString();
        if (nome.isEmpty()) {
            TFuncaoGeral::Mensagem(S("Especialidade não localizada"), dbedtCodEspec);
            return;
        }
        // Set before the schedules are checked: a speciality nobody attends on the date brings a
        // message but keeps its name, so a patient can still be put on its waiting list.
        edtNomeEspec->setText(nome);
        QVariantList v = valoresEscala();
        v << espec;
        if (!Conexao()->selectValue(S("select first 1 g.cod") + SqlEscalas() + S(" and g.esp = ?"), v).isValid())
            TFuncaoGeral::Mensagem(S("Não Há Medico com Agenda para essa Data!"));
        else
            AbreLista();
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
    }
}

void TfrmEspera_Consulta::dbedtCodMedExit()
{
    const QVariant med = inteiro(dbedtCodMed->text());
    const QVariant espec = inteiro(dbedtCodEspec->text());
    // The professional is optional. An empty code drops that filter from the list and is stored as
    // null in a new entry.
    if (!med.isValid()) {
        edtNomeMed->clear();
        AbreLista();
        return;
    }
    // A professional is checked against the speciality's schedules: none
    // chosen yet, the code typed is not kept.
    if (!espec.isValid()) {
        dbedtCodMed->clear();
        edtNomeMed->clear();
        TFuncaoGeral::Mensagem(S("Selecionar Especialidade."), dbedtCodEspec);
        AbreLista();
        return;
    }
    if (edtCodUnid->text().trimmed().isEmpty() || !data().isValid()) return;
    try {
        QVariantList v = valoresEscala();
        v << espec << med;
        // The name comes from the schedule query itself, so it is found only when the professional
        // has a schedule for this speciality, unit and day. One row is enough, as several
        // schedules may match.
        const auto r = Conexao()->select(S("select first 1 f.nome") + SqlEscalas().replace(S(" where "), S(" join funcionarios f on f.cod = g.med where "))
                                             + S(" and g.esp = ? and g.med = ?"),
                                         v);
        if (r.isEmpty()) {
            TFuncaoGeral::Mensagem(S("Não Há Medico com Agenda para essa Data!"));
            // Clearing the code also matters for the AbreLista call below, which would otherwise
            // filter by the professional just refused.
            dbedtCodMed->clear();
            edtNomeMed->clear();
        } else {
            edtNomeMed->setText(r[0][0].toString());
        }
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
    }
    AbreLista();
}

void TfrmEspera_Consulta::dbedtCodPacExit()
{
    edtNomePac->clear();
    m_fone.clear();
    m_fone2.clear();
    m_nascimento = QDate();
    const QVariant pac = inteiro(dbedtCodPac->text());
    if (!pac.isValid()) return;
    try {
        // A patient marked as deceased is answered as nonexistent. The coalesce makes a null mark
        // count as alive; comparing null with 'S' directly would drop the row.
        const auto r = Conexao()->select(S("select nome_pacientes, fone_pacientes, fone2, nasc_pacientes from pacientes "
                                           " where codi_pacientes = ? and coalesce(falecido, 'N') <> 'S'"),
                                         {pac});
        if (r.isEmpty()) {
            TFuncaoGeral::Mensagem(S("Paciente Inexistente"), dbedtCodPac);
            return;
        }
        edtNomePac->setText(r[0][0].toString());
        m_fone = r[0][1].toString();
        m_fone2 = r[0][2].toString();
        m_nascimento = r[0][3].toDate();
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
    }
}

void TfrmEspera_Consulta::spbtnEspecClick()
{
    if (edtCodUnid->text().trimmed().isEmpty() || !data().isValid()) return;
    dbedtCodEspec->setFocus();
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(S("cod"), S("Código"), S("C"), 60);
    pesquisa.AdicionaColuna(S("nome"), S("Especialdade"), S("E"), 280);
    pesquisa.Parametros = valoresEscala();
    try {
        // Offers only specialities with a schedule at the unit on the date; distinct is needed
        // because one speciality can have several schedules there.
        pesquisa.ExecutaPesquisa(S("Especialidade"), S("cod"), S("nome"),
                                 S("select distinct a.cod, a.nome") + SqlEscalas().replace(S(" where "), S(" join atividadesp a on a.cod = g.esp where ")),
                                 QString(), QString());
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
        return;
    }
    const QString c = pesquisa.ChaveRetorno.trimmed();
    if (c.isEmpty()) return;
    dbedtCodEspec->setText(c);
    // The chosen code goes through the same checks as a typed one, which also fill in the name.
    dbedtCodEspecExit();
    dbedtCodMed->setFocus();
}

void TfrmEspera_Consulta::spbtnMedClick()
{
    const QVariant espec = inteiro(dbedtCodEspec->text());
    if (edtCodUnid->text().trimmed().isEmpty() || !espec.isValid() || !data().isValid()) return;
    dbedtCodMed->setFocus();
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(S("cod"), S("Código"), S("C"), 60);
    pesquisa.AdicionaColuna(S("nome"), S("Médico"), S("E"), 280);
    QVariantList v = valoresEscala();
    // Goes last because the condition on g.esp is appended after the four placeholders of
    // SqlEscalas.
    v << espec;
    pesquisa.Parametros = v;
    try {
        pesquisa.ExecutaPesquisa(S("Médico"), S("cod"), S("nome"),
                                 S("select distinct f.cod, f.nome") + SqlEscalas().replace(S(" where "), S(" join funcionarios f on f.cod = g.med where "))
                                     + S(" and g.esp = ?"),
                                 QString(), QString());
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Erro na Consulta a dados. Contate Suporte."));
        return;
    }
    const QString c = pesquisa.ChaveRetorno.trimmed();
    if (c.isEmpty()) return;
    dbedtCodMed->setText(c);
    dbedtCodMedExit();
    dbedtCodPac->setFocus();
}

void TfrmEspera_Consulta::spbtnPacClick()
{
    // Tests the name rather than the code, so the speciality must already have been found before a
    // patient is searched.
    if (edtNomeEspec->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Selecionar Especialidade."));
        return;
    }
    TfrmPesquisaPacientes pesquisa;
    QString codigo;
    pesquisa.Pesquisa(codigo);
    if (codigo.trimmed().isEmpty()) return;
    dbedtCodPac->setText(codigo.trimmed());
    dbedtCodPacExit();
    btnItemMais->setFocus();
}

void TfrmEspera_Consulta::btnItemMaisClick()
{
    if (SomenteLeitura) return;
    if (edtNomeEspec->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Preencher Especialidade!"), dbedtCodEspec);
        return;
    }
    if (edtNomePac->text().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Preencher Paciente!"), dbedtCodPac);
        return;
    }
    if (!data().isValid()) {
        TFuncaoGeral::Mensagem(S("Data Inválida!"), edtData);
        return;
    }
    if (TFuncaoLocal::PacienteOutroMunicipio(dbedtCodPac->text().trimmed())) return;
    cdsNovo->Close();
    cdsNovo->SetConnection(Conexao());
    // The dataset is opened for its columns; the row appended below is the one sent to
    // LISTA_ESPERA.
    cdsNovo->CommandText = S("select cod, pac, unid_cod, espec_cod, med_cod, data, agendado from lista_espera where cod = -1");
    cdsNovo->UpdateTableName = S("LISTA_ESPERA");
    cdsNovo->SetKeyFields({S("COD")});
    try {
        cdsNovo->Open();
        cdsNovo->Append();
        cdsNovo->SetValue(S("COD"), TFuncaoGeral::ProximoCodigoTabela(S("LISTA_ESPERA"), S("COD")));
        cdsNovo->SetValue(S("DATA"), data());
        cdsNovo->SetValue(S("PAC"), inteiro(dbedtCodPac->text()));
        cdsNovo->SetValue(S("UNID_COD"), inteiro(edtCodUnid->text()));
        cdsNovo->SetValue(S("ESPEC_COD"), inteiro(dbedtCodEspec->text()));
        cdsNovo->SetValue(S("MED_COD"), inteiro(dbedtCodMed->text()));
        cdsNovo->SetValue(S("AGENDADO"), kNao);
        cdsNovo->Post();
        // The flag may still be raised from an earlier insertion, so it is lowered before the row
        // is sent.
        m_conflito = false;
        // The code was drawn before the write, so another station may have used it meanwhile. The
        // first function sends the row, the second supplies a fresh code. On failure the method
        // leaves here with the fields still filled in.
        if (!AplicaComChaveLivre(
                cdsNovo, S("COD"), m_conflito, [this] { return cdsNovo->ApplyUpdates(0); },
                [] { return qint64(TFuncaoGeral::ProximoCodigoTabela(S("LISTA_ESPERA"), S("COD"))); }))
            return;
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Houve um erro ao gravar o registro. Contate o suporte."));
        return;
    }
    // Reloaded before the patient is cleared: when listing by patient, AbreLista needs the code to
    // show the entry just added. Speciality, professional and date stay for the next patient.
    AbreLista();
    dbedtCodPac->clear();
    edtNomePac->clear();
    dbedtCodPac->setFocus();
}

void TfrmEspera_Consulta::btnItemMenosClick()
{
    if (SomenteLeitura || !cdsEspera->Active() || cdsEspera->IsEmpty()) return;
    const QModelIndex i = grdEspera->currentIndex();
    const int linha = i.isValid() ? i.row() : 0;
    // This reads the row as it was loaded, which spares the confirmation for an entry known to be
    // booked. The delete repeats the test on the stored value.
    if (cdsEspera->RowValue(linha, 6).toString() == S("SIM")) {
        TFuncaoGeral::Mensagem(S("Não pode ser Removido! Paciente Agendado!"));
        return;
    }
    if (TFuncaoGeral::CancelaExclusao()) return;
    try {
        // A row booked meanwhile by another station stays.
        if (Conexao()->execute(S("delete from lista_espera where cod = ? and coalesce(agendado, '') <> 'SIM'"),
                               {cdsEspera->RowValue(linha, 0)})
            == 0)
            TFuncaoGeral::Mensagem(S("Não pode ser Removido! Paciente Agendado!"));
    } catch (const DbError&) {
        TFuncaoGeral::Mensagem(S("Houve um erro ao gravar o registro. Contate o suporte."));
    }
    // Also runs after a refusal or an error, so the grid shows what is really stored.
    AbreLista();
}

bool TfrmEspera_Consulta::eventFilter(QObject* watched, QEvent* event)
{
    const auto tipo = event->type();
    if (tipo == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_F2) {
            if (watched == dbedtCodEspec) spbtnEspecClick();
            else if (watched == dbedtCodMed) spbtnMedClick();
            else if (watched == dbedtCodPac) spbtnPacClick();
            else return TfrmCustomBase::eventFilter(watched, event);
            return true;
        }
        // Goes through the button's click, so the shortcut keeps the check that a speciality is
        // chosen.
        if (k == Qt::Key_F3 && watched == dbedtCodPac) {
            spbtnNovoPac->click();
            return true;
        }
    } else if (tipo == QEvent::FocusOut) {
        if (watched == dbedtCodEspec) dbedtCodEspecExit();
        else if (watched == dbedtCodMed) dbedtCodMedExit();
        else if (watched == dbedtCodPac) dbedtCodPacExit();
        else if (watched == edtData) edtDataExit();
    }
    // FocusOut is passed on after the handler has run; consuming it would keep the field from
    // finishing its own loss of focus.
    return TfrmCustomBase::eventFilter(watched, event);
}
