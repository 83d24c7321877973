/*
 * Shows a patient's vaccination card as a grid of vaccines by dose kind, beside a list of the
 * doses given. Leaving the patient code field reads the patient, then MontaFicha builds the grid
 * from the calendar, PreencheDoses overlays given and late doses, and carregaDoses fills the list.
 * The three share m_paciente and IdadeMeses, which must be set before they run, and PreencheDoses
 * also needs the columns and m_inativas left by MontaFicha. The grid's cells are themselves the
 * state: their raw text says whether a dose is foreseen, late or given, and a hidden last row
 * holds the vaccine codes. Double-clicking a usable cell opens the dose record and, unless it
 * answers "N", the sequence runs again.
 */
#include "UVacina_Paciente.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULarguraTexto.h"
#include "ULayout.h"
#include "UPesquisaPacientes.h"
#include "UTipoDose.h"
#include "UVacinaEmUso.h"
#include "UVacina_Registro.h"

#include <QEvent>
#include <QLabel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmVacina_Paciente);

namespace {

// Cell texts double as state, so their exact spelling matters. This one has no blank after
// "DATA:", while a given dose starts with "DATA: ". The tooltip code tells the two apart by that
// blank, and the double-click code accepts both by testing for "DATA" alone.
const QString kPrevista = QStringLiteral("DATA:__/__/____");
const QString kAtrasada = QStringLiteral("ATRASADA");

QLineEdit* somenteLeitura(QWidget* parent, const char* nome)
{
    auto* e = componente<QLineEdit>(parent, nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

template <typename F>
void semAbort(F&& f)
{
    try {
        f();
    } catch (const EAbort&) {
    }
}

} // namespace

TfrmVacina_Paciente::TfrmVacina_Paciente(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmVacina_Paciente"));
    setWindowTitle(QStringLiteral("Ficha de Vacinação"));

    edt_cod_paciente = componente<QLineEdit>(this, "edt_cod_paciente");
    // At most 15 digits are accepted, which fits the 64-bit number the code is converted to. Empty
    // input is accepted too and is handled when the field is left.
    edt_cod_paciente->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,15}")), edt_cod_paciente));
    edt_cod_paciente->setMaximumWidth(110);
    spbtnPesqPac = botao<QPushButton>(this, "spbtnPesqPac", QStringLiteral("..."));
    spbtnPesqPac->setAccessibleName(QStringLiteral("Pesquisar paciente"));
    spbtnPesqPac->setFocusPolicy(Qt::NoFocus);
    spbtnPesqPac->setToolTip(QStringLiteral("Pesquisar paciente (F2)"));
    edt_paciente = somenteLeitura(this, "edt_paciente");
    edt_pai = somenteLeitura(this, "edt_pai");
    edt_mae = somenteLeitura(this, "edt_mae");
    edt_nascimento = somenteLeitura(this, "edt_nascimento");
    edt_idade = somenteLeitura(this, "edt_idade");
    edt_sexo = somenteLeitura(this, "edt_sexo");
    edtFone = somenteLeitura(this, "edtFone");
    edtCelular = somenteLeitura(this, "edtCelular");
    edtNomeBairro = somenteLeitura(this, "edtNomeBairro");
    // A long name and the longest age written show whole.
    edt_paciente->setMinimumWidth(larguraParaTexto(edt_paciente, QStringLiteral("MARIA APARECIDA DE FATIMA DOS SANTOS OLIVEIRA LIMA")));
    edt_idade->setMinimumWidth(larguraParaTexto(edt_idade, QStringLiteral("100 anos, 11 meses, 30 dias   (1211 meses)")));

    grdFichaVac = componente<QTableWidget>(this, "grdFichaVac");
    grdFichaVac->setAccessibleName(QStringLiteral("Calendário de vacinas do paciente"));
    grdFichaVac->setToolTip(Dica);
    grdFichaVac->horizontalHeader()->hide();
    grdFichaVac->verticalHeader()->hide();
    grdFichaVac->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFichaVac->setSelectionMode(QAbstractItemView::SingleSelection);
    grdVacina = componente<QTableWidget>(this, "grdVacina");
    grdVacina->setAccessibleName(QStringLiteral("Vacinas aplicadas"));
    grdVacina->setColumnCount(4);
    grdVacina->setHorizontalHeaderLabels({QStringLiteral("Vacina"), QStringLiteral("Data"), QStringLiteral("Lote"), QStringLiteral("Tipo")});
    grdVacina->verticalHeader()->hide();
    grdVacina->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdVacina->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdVacina->setSelectionMode(QAbstractItemView::SingleSelection);
    dbedtNomeVac = somenteLeitura(this, "dbedtNomeVac");
    dbedtNomeVac->setAccessibleName(QStringLiteral("Nome da vacina"));
    lblCalendarioVazio = componente<QLabel>(this, "lblCalendarioVazio");
    lblCalendarioVazio->setText(QStringLiteral("Nenhuma vacina no calendário: marque a vacina com \"É uma Vacina\" no "
                                               "cadastro de medicamentos (Arquivos > Medicamentos > Cadastro) e inclua "
                                               "suas doses em Vigilância > Calendário de Vacinas."));
    lblCalendarioVazio->setWordWrap(true);
    lblCalendarioVazio->hide();

    auto* g = new QGridLayout;
    int r = 0;
    auto* cod = new QHBoxLayout;
    cod->addWidget(edt_cod_paciente);
    cod->addWidget(spbtnPesqPac);
    cod->addWidget(edt_paciente, 1);
    g->addWidget(rotulo(QStringLiteral("Paciente:"), edt_cod_paciente, this), r, 0);
    g->addLayout(cod, r++, 1, 1, 3);
    // The fields fill two pairs of columns from left to right. "Idade:" has i = 3, so it goes one
    // row below the first pair, with its label in column 2 and its field in column 3. Adding a
    // field to this list needs no other layout change.
    const std::pair<const char*, QLineEdit*> campos[] = {
        {"Pai:", edt_pai},   {"Mãe:", edt_mae},          {"Nascto:", edt_nascimento},   {"Idade:", edt_idade},
        {"Sexo.:", edt_sexo}, {"Telefone:", edtFone}, {"Celular:", edtCelular}, {"Bairro:", edtNomeBairro}};
    int i = 0;
    for (const auto& [rot, e] : campos) {
        g->addWidget(rotulo(QString::fromUtf8(rot), e, this), r + i / 2, (i % 2) * 2);
        g->addWidget(e, r + i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    auto* doses = new QVBoxLayout;
    doses->addWidget(grdVacina);
    doses->addWidget(dbedtNomeVac);
    auto* topo = new QHBoxLayout;
    topo->addLayout(g, 3);
    topo->addLayout(doses, 2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(lblCalendarioVazio);
    v->addWidget(grdFichaVac, 1);

    edt_cod_paciente->installEventFilter(this);
    connect(spbtnPesqPac, &QPushButton::clicked, this, [this] { semAbort([this] { spbtnPesqPacClick(); }); });
    connect(grdFichaVac, &QTableWidget::cellDoubleClicked, this,
            [this](int l, int c) { semAbort([&] { grdFichaVacDblClick(l, c); }); });
    connect(grdFichaVac, &QTableWidget::currentCellChanged, this, [this](int l, int c) { grdFichaVacSelectCell(l, c); });
    // The grid has room for the vaccine's code alone, so its name travels in the item's user data
    // and is shown below for the current row. The row is -1 when nothing is current, which clears
    // the name.
    connect(grdVacina, &QTableWidget::currentCellChanged, this, [this](int l) {
        const QTableWidgetItem* it = l >= 0 ? grdVacina->item(l, 0) : nullptr;
        dbedtNomeVac->setText(it ? it->data(Qt::UserRole).toString() : QString());
    });
    // Draws the calendar before a patient is chosen. This queries the database, so dmConexao must
    // exist before the window is created.
    MontaFicha();
}

bool TfrmVacina_Paciente::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edt_cod_paciente) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
            semAbort([this] { spbtnPesqPacClick(); });
            return true;
        }
        // Entering the code field empties the card, so old data does not stand beside a code being
        // changed; leaving it loads the card again. SaidaReal decides for both events whether the
        // focus change counts.
        if (event->type() == QEvent::FocusIn && SaidaReal(event)) LimpaPaciente();
        if (event->type() == QEvent::FocusOut && SaidaReal(event)) semAbort([this] { edt_cod_pacienteExit(); });
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmVacina_Paciente::FormShow(QObject* Sender)
{
    Q_UNUSED(Sender);
    // The flag takes effect in grdFichaVacDblClick, which refuses to open the dose record when it
    // is set; viewing a card is not affected.
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), QStringLiteral("1"));
}

// Returns the raw text kept by defineCelula, not the displayed one, so comparisons do not depend
// on line breaks. A cell without an item reads as empty, the same as a dose the calendar does not
// foresee.
QString TfrmVacina_Paciente::TextoCelula(int linha, int coluna) const
{
    const QTableWidgetItem* it = grdFichaVac->item(linha, coluna);
    return it ? it->data(Qt::UserRole).toString() : QString();
}

// The one place where cells are written, so that raw text, displayed text and colours stay in
// step. The grid takes ownership of the new item and deletes the one it replaces, so pointers to
// old items must not be kept.
void TfrmVacina_Paciente::defineCelula(int linha, int coluna, const QString& texto)
{
    auto* it = new QTableWidgetItem;
    it->setData(Qt::UserRole, texto);
    // A dose given shows its date and lot on two lines.
    it->setText(QString(texto).replace(QLatin1Char(';'), QLatin1Char('\n')));
    const bool fixa = linha == 0 || coluna == 0;
    QColor fundo = palette().color(QPalette::Base);
    QColor letra = palette().color(QPalette::Text);
    // The order of the tests matters: headings are settled first, whatever their text, then blank,
    // late and foreseen cells. What remains can just be a given dose and gets the blue background.
    // A foreseen dose matches no branch that sets a colour and keeps the palette's own.
    if (fixa) {
        fundo = palette().color(QPalette::Button);
    } else if (texto.isEmpty()) {
        fundo = QColor(0xC0, 0xDC, 0xC0);
        letra = palette().color(QPalette::HighlightedText);
    } else if (texto == kAtrasada) {
        letra = Qt::red;
    } else if (texto != kPrevista) {
        fundo = QColor(0xA6, 0xCA, 0xF0);
    }
    it->setBackground(fundo);
    it->setForeground(letra);
    grdFichaVac->setItem(linha, coluna, it);
}

// Rebuilds the whole grid for m_paciente: vaccine names in row 0, one row per kind with the row
// number as its code, and the vaccine codes in the hidden row LinhaCodigos. Cells come out either
// foreseen or blank; given and late doses are added later by PreencheDoses.
void TfrmVacina_Paciente::MontaFicha()
{
    // The vaccines in use; one no longer in use only for a patient given a dose of it.
    const QString emUso = TVacinaEmUso::Condicao(QStringLiteral("?"));
    // Each of the two queries has one bound value, the patient, used inside the shared condition.
    // Both must use the same condition, or a column could appear without its foreseen doses.
    const auto vacinas = dmConexao->SQLConexao.select(
        QStringLiteral("select distinct v.codvacina, m.cod, m.nomeabr, m.ativo from vacina_cal v inner join medic m "
                       "on m.cod = v.codvacina where ")
            + emUso,
        {m_paciente});
    // The range 1 to 38 matches the grid's dose rows; a calendar row with kind 0 or null has no
    // row to go to.
    const auto calendario = dmConexao->SQLConexao.select(
        QStringLiteral("select v.codvacina, v.tipo from vacina_cal v inner join medic m on m.cod = v.codvacina "
                       "where v.tipo between 1 and 38 and ")
            + emUso,
        {m_paciente});
    // Rebuilt along with the columns, because PreencheDoses uses it to decide which cells of the
    // patient's vaccines are to be blanked.
    m_inativas.clear();
    for (const QVariantList& l : vacinas)
        if (!TVacinaEmUso::Ativa(l[3])) m_inativas.insert(l[0].toLongLong());
    // A set of vaccine and kind pairs answers the test for each cell without another query per
    // cell.
    QSet<QPair<qint64, int>> previstas;
    for (const QVariantList& l : calendario) previstas.insert({l[0].toLongLong(), l[1].toInt()});
    grdFichaVac->clear();
    grdFichaVac->setRowCount(LinhaCodigos + 1);
    grdFichaVac->setColumnCount(int(vacinas.size()) + 1);
    lblCalendarioVazio->setVisible(vacinas.isEmpty());
    for (int c = 1; c <= vacinas.size(); ++c) {
        const qint64 vacina = vacinas[c - 1][0].toLongLong();
        defineCelula(0, c, QStringLiteral(" ") + vacinas[c - 1][2].toString());
        for (int r = 1; r <= TTiposDose::Ultimo; ++r) defineCelula(r, c, previstas.contains({vacina, r}) ? kPrevista : QString());
        // The code is kept in the grid itself, so later steps find the vaccine of a column without
        // depending on the order of the query, which has no sorting.
        defineCelula(LinhaCodigos, c, QString::number(vacina));
        grdFichaVac->setColumnWidth(c, 110);
    }
    defineCelula(0, 0, QStringLiteral(" VACINAS"));
    for (int r = 1; r <= TTiposDose::Ultimo; ++r) defineCelula(r, 0, TTiposDose::NomeDigitos(r));
    for (int r = 0; r < LinhaCodigos; ++r) grdFichaVac->setRowHeight(r, 35);
    grdFichaVac->setRowHidden(LinhaCodigos, true);
    grdFichaVac->setColumnWidth(0, 150);
}

// Replaces the foreseen cells with what is known of this patient. It changes cells MontaFicha has
// marked and does not create new ones, so it must run on a freshly built grid. Without a patient
// the plain calendar stays.
void TfrmVacina_Paciente::PreencheDoses()
{
    if (m_paciente == 0) return;
    const auto dadas = dmConexao->SQLConexao.select(
        QStringLiteral("select c.codvacina, c.tipo, h.data, h.lote from vacina_cal c join vacina_his h on c.cod = h.coddose "
                       "where h.codpac = ? order by h.cod"),
        {m_paciente});
    QHash<QPair<qint64, int>, QString> doses;
    for (const QVariantList& l : dadas) {
        const QPair<qint64, int> k{l[0].toLongLong(), l[1].toInt()};
        // History rows arrive in order of h.cod and the first one for a vaccine and kind is kept.
        // If rows 10 and 25 both record kind 1 of a vaccine, the cell shows row 10, while the list
        // filled by carregaDoses shows both.
        if (!doses.contains(k))
            doses.insert(k, QStringLiteral("DATA: ") + l[2].toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                + QStringLiteral(";LOTE: ") + l[3].toString());
    }
    // Reads the ages for the whole calendar in one query, so the loop below needs no database
    // access.
    const auto idades = dmConexao->SQLConexao.select(QStringLiteral("select codvacina, tipo, idade from vacina_cal"));
    QHash<QPair<qint64, int>, int> idade;
    for (const QVariantList& l : idades) idade.insert({l[0].toLongLong(), l[1].toInt()}, l[2].toInt());
    for (int c = 1; c < grdFichaVac->columnCount(); ++c) {
        const qint64 vacina = TextoCelula(LinhaCodigos, c).toLongLong();
        for (int r = 1; r <= TTiposDose::Ultimo; ++r) {
            // A blank cell is a kind the calendar does not foresee for this vaccine and stays that
            // way.
            if (TextoCelula(r, c).isEmpty()) continue;
            const QPair<qint64, int> k{vacina, r};
            // A given dose is tested first so that it remains visible even for a vaccine no longer
            // in use. Such a vaccine's other doses are blanked, which also keeps a double-click
            // from opening them. For the rest the age decides, and the comparison is strict: at 14
            // months a dose due at 12 is late, while one due at 14 is still shown as foreseen.
            if (doses.contains(k))
                defineCelula(r, c, doses.value(k));
            else if (m_inativas.contains(vacina))
                defineCelula(r, c, QString());
            else
                defineCelula(r, c, TVacinaEmUso::DoseAtrasada(true, idade.value(k), IdadeMeses) ? kAtrasada : kPrevista);
        }
    }
}

// Lists the doses of m_paciente from the newest date down, directly from the history. It does not
// read the grid, so it can also run for a code that has no patient record.
void TfrmVacina_Paciente::carregaDoses()
{
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select c.codvacina, h.data, h.lote, c.tipo, m.nomeabr from vacina_his h "
                       "join vacina_cal c on c.cod = h.coddose join medic m on m.cod = c.codvacina "
                       "where h.codpac = ? order by h.data desc, m.nomeabr"),
        {m_paciente});
    grdVacina->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r) {
        const QVariantList& l = linhas[r];
        auto* vac = new QTableWidgetItem(l[0].toString());
        vac->setData(Qt::UserRole, l[4].toString());
        grdVacina->setItem(r, 0, vac);
        grdVacina->setItem(r, 1, new QTableWidgetItem(l[1].toDate().toString(QStringLiteral("dd/MM/yyyy"))));
        grdVacina->setItem(r, 2, new QTableWidgetItem(l[2].toString()));
        grdVacina->setItem(r, 3, new QTableWidgetItem(l[3].toString()));
    }
    // The name is set here as well as by the selection signal, since that signal is not sent when
    // the current cell was already the first one, and an empty list selects nothing.
    dbedtNomeVac->setText(linhas.isEmpty() ? QString() : linhas.first()[4].toString());
    if (!linhas.isEmpty()) grdVacina->setCurrentCell(0, 0);
}

// Forgets the patient and returns the grid to the plain calendar. The code field keeps its text,
// because the exit handler calls this while working on the code just typed.
void TfrmVacina_Paciente::LimpaPaciente()
{
    m_paciente = 0;
    IdadeMeses = 0;
    for (QLineEdit* e : {edt_paciente, edt_pai, edt_mae, edt_nascimento, edt_idade, edt_sexo, edtFone, edtCelular, edtNomeBairro})
        e->clear();
    // Must follow the reset of m_paciente, which MontaFicha passes to its queries; otherwise
    // columns kept just for the former patient would remain.
    MontaFicha();
}

// Loads the card for the code in the field. A blank code, one PacienteOutroMunicipio reports, an
// unknown one and a deceased patient each end with m_paciente at 0, so no dose can be recorded for
// them.
void TfrmVacina_Paciente::edt_cod_pacienteExit()
{
    const QString codigo = edt_cod_paciente->text().trimmed();
    if (codigo.isEmpty() || TFuncaoLocal::PacienteOutroMunicipio(codigo)) {
        LimpaPaciente();
        return;
    }
    // The left join keeps a patient without a matching bairro; an inner join would make that
    // patient look unknown.
    const auto linhas = dmConexao->SQLConexao.select(
        QStringLiteral("select p.nome_pacientes, p.npai_pacientes, p.nmae_pacientes, p.nasc_pacientes, p.fone_pacientes, "
                       "p.fone2, p.sexo_pacientes, p.falecido, b.nome_bairros from pacientes p "
                       "left join bairros b on b.codi_bairros = p.codi_bairros where p.codi_pacientes = ?"),
        {codigo.toLongLong()});
    // For a code with no patient record, m_paciente is set just long enough for carregaDoses to
    // list the history stored under it, then goes back to 0. The name stays empty, and that makes
    // grdFichaVacDblClick ignore the grid.
    if (linhas.isEmpty()) {
        LimpaPaciente();
        m_paciente = codigo.toLongLong();
        carregaDoses();
        m_paciente = 0;
        return;
    }
    const QVariantList& p = linhas.first();
    if (p[7].toString() == QLatin1String("S")) {
        TFuncaoGeral::Mensagem(QStringLiteral("Paciente Falecido"));
        LimpaPaciente();
        return;
    }
    // Clearing has to come before m_paciente is set, since LimpaPaciente puts it back to 0.
    LimpaPaciente();
    m_paciente = codigo.toLongLong();
    const QDate nascimento = p[3].toDate();
    edt_paciente->setText(p[0].toString());
    edt_pai->setText(p[1].toString());
    edt_mae->setText(p[2].toString());
    edt_nascimento->setText(nascimento.toString(QStringLiteral("dd/MM/yyyy")));
    // Without a valid birth date the age is taken as 0 months. A dose due at 0 or more is not
    // below that, so it shows as foreseen and not as late.
    IdadeMeses = nascimento.isValid() ? TFuncaoGeral::IdadeEmMeses(nascimento) : 0;
    edt_idade->setText(TFuncaoGeral::IdadeExtenso(nascimento, TFuncaoGeral::DataSessao()) + QStringLiteral("   (")
                       + QString::number(IdadeMeses) + QStringLiteral(" meses)"));
    edt_sexo->setText(p[6].toString() == QLatin1String("M") ? QStringLiteral("MASCULINO") : QStringLiteral("FEMININO"));
    edtFone->setText(p[4].toString());
    edtCelular->setText(p[5].toString());
    edtNomeBairro->setText(p[8].toString());
    // The grid is built a second time, now with the patient set, so that a vaccine out of use
    // gains a column if this patient was given a dose of it. PreencheDoses then relies on those
    // columns and on the age computed above.
    MontaFicha();
    PreencheDoses();
    carregaDoses();
}

void TfrmVacina_Paciente::spbtnPesqPacClick()
{
    edt_cod_paciente->setFocus(Qt::OtherFocusReason);
    TfrmPesquisaPacientes pesquisa(this);
    QString codigo;
    pesquisa.Pesquisa(codigo);
    // An empty code means no patient was picked, and there is nothing to load. Otherwise the exit
    // handler is called directly, since setting the text does not cause a focus loss.
    if (codigo.isEmpty()) return;
    edt_cod_paciente->setText(codigo);
    edt_cod_pacienteExit();
}

void TfrmVacina_Paciente::grdFichaVacSelectCell(int linha, int coluna)
{
    const QString t = TextoCelula(linha, coluna);
    // The blank after "DATA:" is what limits the tooltip to given doses: "DATA:__/__/____" fails
    // the test and gets the general hint. The tooltip shows the raw text, with date and lot parted
    // by a semicolon.
    const bool dada = linha > 0 && coluna > 0 && t.startsWith(QLatin1String("DATA: "));
    grdFichaVac->setToolTip(dada ? t : Dica);
}

void TfrmVacina_Paciente::grdFichaVacDblClick(int linha, int coluna)
{
    if (SomenteLeitura) {
        TFuncaoGeral::Mensagem(QStringLiteral("Alteração não permitida"));
        return;
    }
    const QString t = TextoCelula(linha, coluna);
    // The patient's name serves as the sign that a patient is loaded. The limits on row and column
    // leave out the headings and the hidden code row, and the text test leaves out blank cells, so
    // foreseen, late and given doses open the record.
    if (edt_paciente->text().isEmpty() || linha < 1 || linha > TTiposDose::Ultimo || coluna < 1 || t.isEmpty()
        || !(t.startsWith(QLatin1String("DATA")) || t == kAtrasada))
        return;
    QString resultado;
    {
        TfrmVacina_Registro registro(this);
        // The cell's position supplies the arguments: the vaccine code from the hidden row, its
        // name from the heading, and the row number as the kind, so row 6 stands for "1º Reforço".
        // The inner block destroys the record window before the card is drawn again.
        resultado = registro.RegistraDose(m_paciente, TextoCelula(LinhaCodigos, coluna).toLongLong(),
                                          TextoCelula(0, coluna), QString::number(linha));
    }
    if (resultado == QLatin1String("N")) return;
    // A full rebuild is needed, not a change to one cell, because the columns shown and the late
    // marks both depend on the patient's history.
    MontaFicha();
    PreencheDoses();
    carregaDoses();
}
