/*
 * Finds a stored booking request and returns its code. PesquisaSolicitacao creates the window,
 * sets Tipo, loads the specialities and waits until the window is closed. Meanwhile
 * btnConsultaClick turns the filled inputs into conditions and loads the grid together with
 * m_codigos, one code per row. Escolhe copies the code of the current row to m_escolhido and
 * closes the window; without it the initial -1 is the answer.
 */
#include "UPesquisaAgenda.h"

#include "Db.h"
#include "ULayout.h"
#include "UValidadorMaiusculas.h"

#include <QComboBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// A blank or incomplete mask gives an invalid date, which the search takes as "no limit".
QDate dataDe(const QLineEdit* e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); }

// A whole number is a code; any other text a name prefix, matched literally.
void filtroCodigoOuNome(const QString& texto, const char* colunaCodigo, const char* colunaNome, QString& sql,
                        QVariantList& p)
{
    // The condition and its value are appended together, because placeholders are matched by
    // position. The column names go straight into the SQL and must be constants; the typed text
    // travels as a parameter.
    const QString t = texto.trimmed();
    if (t.isEmpty()) return;
    bool ok = false;
    // "123" becomes a comparison with code 123, "ANA" a name prefix. "12A" and a number too large
    // for 64 bits do not convert, so they are searched as names.
    const qint64 c = t.toLongLong(&ok);
    if (ok) {
        sql += S(" and ") + S(colunaCodigo) + S(" = ?");
        p << c;
    } else {
        sql += S(" and upper(trim(") + S(colunaNome) + S(")) starting with ?");
        p << t.toUpper();
    }
}

} // namespace

TfrmPesquisaAgenda::TfrmPesquisaAgenda(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmPesquisaAgenda"));
    setWindowTitle(S("Pesquisa"));
    FormStyle = fsNormal;
    // A width of 0 leaves the field free to grow with the window.
    auto edit = [this](const char* nome, int largura) {
        auto* e = componente<QLineEdit>(this, nome);
        if (largura) e->setMaximumWidth(largura);
        return e;
    };
    edtPaciente = edit("edtPaciente", 0);
    edtPaciente->setMaxLength(70);
    edtDataIni = edit("edtDataIni", 100);
    edtDataFim = edit("edtDataFim", 100);
    for (QLineEdit* e : {edtDataIni, edtDataFim}) e->setInputMask(QStringLiteral("99/99/9999;_"));
    edtProfissional = edit("edtProfissional", 0);
    edtProfissional->setMaxLength(70);
    for (QLineEdit* e : {edtPaciente, edtProfissional}) e->setValidator(new TValidadorMaiusculas(nullptr, e));
    cmbEspecialidade = componente<QComboBox>(this, "cmbEspecialidade");
    edtUnidade = edit("edtUnidade", 80);
    // At most nine digits or nothing, so the conversion in btnConsultaClick cannot overflow and
    // fails just for an empty field.
    edtUnidade->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edtUnidade));
    btnConsulta = botao<QPushButton>(this, "btnConsulta", S("Consulta"));
    btnConsulta->setDefault(true);
    btnOK = botao<QPushButton>(this, "btnOK", S("&OK"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", S("&Cancelar"));
    grdResultado = componente<QTableWidget>(this, "grdResultado");
    grdResultado->setColumnCount(10);
    // Columns 0 and 1 both carry the request code, one per kind of request; Tipo decides which of
    // them is shown.
    grdResultado->setHorizontalHeaderLabels({S("Código"), S("Código"), S("Data Consulta"), S("Ordem"), S("Comp"),
                                             S("Paciente"), S("Profissional"), S("Especialidade"), S("Unidade"),
                                             S("Data Solic")});
    grdResultado->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdResultado->setSelectionMode(QAbstractItemView::SingleSelection);
    grdResultado->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdResultado->verticalHeader()->hide();

    auto* g = new QGridLayout;
    g->addWidget(rotulo(S("Paciente:"), edtPaciente, this), 0, 0);
    g->addWidget(edtPaciente, 0, 1, 1, 3);
    g->addWidget(rotulo(S("Entre dias:"), edtDataIni, this), 1, 0);
    g->addWidget(edtDataIni, 1, 1);
    g->addWidget(rotulo(S("e"), edtDataFim, this), 1, 2);
    g->addWidget(edtDataFim, 1, 3);
    g->addWidget(rotulo(S("Profissional:"), edtProfissional, this), 2, 0);
    g->addWidget(edtProfissional, 2, 1, 1, 3);
    g->addWidget(rotulo(S("Especialidade:"), cmbEspecialidade, this), 3, 0);
    g->addWidget(cmbEspecialidade, 3, 1, 1, 3);
    g->addWidget(rotulo(S("Código Unidade:"), edtUnidade, this), 4, 0);
    g->addWidget(edtUnidade, 4, 1);
    g->addWidget(btnConsulta, 4, 3);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(grdResultado);
    v->addLayout(linhaDeBotoes({btnOK, btnCancelar}));

    connect(btnConsulta, &QPushButton::clicked, this, &TfrmPesquisaAgenda::btnConsultaClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmPesquisaAgenda::Escolhe);
    connect(btnCancelar, &QPushButton::clicked, this, [this] { fechaJanela(); });
    connect(grdResultado, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!m_codigos.isEmpty()) Escolhe();
    });
}

void TfrmPesquisaAgenda::CarregaEspecialidades()
{
    cmbEspecialidade->clear();
    // The blank first entry carries an invalid QVariant, which btnConsultaClick reads as "no
    // speciality filter".
    cmbEspecialidade->addItem(QString(), QVariant());
    // Offers the specialities that have at least one booking, so a choice here can find something.
    for (const QVariantList& l : Conexao()->select(S("select distinct e.NOME, e.COD from ATIVIDADESP e "
                                                     "join GRADE_HORARIO g on g.ESP = e.COD "
                                                     "join AGENDA_CONSULTA a on a.COMP = g.COD order by 1")))
        cmbEspecialidade->addItem(l[0].toString(), l[1]);
}

// Rebuilds the whole result from the inputs; an empty input adds no condition, so with nothing
// filled in the bookings of the kind are listed in full.
void TfrmPesquisaAgenda::btnConsultaClick()
{
    // The column decides the kind of request: it is the code returned, and the "is not null" test
    // on it drops bookings made through the other kind.
    const char* coluna = Tipo == 1 ? "a.COD_AGEN_4_DATA" : "a.COD_AGEN_4_PAC";
    // A booking is listed when its schedule has a FUNCHORA row for the weekday of its date whose
    // hours cover its own. Weekday 0 is Sunday and the decode default is Saturday. The underscore
    // in names such as 'TER_A-FEIRA' is the one-character wildcard of like, so the accented letter
    // matches however it is stored. The left joins keep bookings whose professional, speciality or
    // patient row is gone.
    QString sql = S("select ") + S(coluna)
                  + S(", a.DATA, a.ORDEM, a.STATUS, a.PAC, p.NOME_PACIENTES, f.NOME, e.NOME, g.UNID, a.DATAREQ "
                      "from AGENDA_CONSULTA a join GRADE_HORARIO g on g.COD = a.COMP "
                      "join FUNCHORA h on h.COMP = a.COMP and a.HORA between h.HORA and h.FINAL "
                      "left join FUNCIONARIOS f on f.COD = g.MED left join ATIVIDADESP e on e.COD = g.ESP "
                      "left join PACIENTES p on p.CODI_PACIENTES = a.PAC where ")
                  + S(coluna)
                  + S(" is not null and upper(trim(h.DIA)) like decode(extract(weekday from a.DATA), 0, 'DOMINGO', "
                      "1, 'SEGUNDA-FEIRA', 2, 'TER_A-FEIRA', 3, 'QUARTA-FEIRA', 4, 'QUINTA-FEIRA', 5, 'SEXTA-FEIRA', "
                      "'S_BADO')");
    QVariantList p;
    filtroCodigoOuNome(edtPaciente->text(), "a.PAC", "p.NOME_PACIENTES", sql, p);
    filtroCodigoOuNome(edtProfissional->text(), "g.MED", "f.NOME", sql, p);
    // The two limits are independent and inclusive; filling in one of them gives an open range.
    if (dataDe(edtDataIni).isValid()) {
        sql += S(" and a.DATA >= ?");
        p << dataDe(edtDataIni);
    }
    if (dataDe(edtDataFim).isValid()) {
        sql += S(" and a.DATA <= ?");
        p << dataDe(edtDataFim);
    }
    if (cmbEspecialidade->currentData().isValid()) {
        sql += S(" and g.ESP = ?");
        p << cmbEspecialidade->currentData();
    }
    bool ok = false;
    const qint64 unidade = edtUnidade->text().trimmed().toLongLong(&ok);
    if (ok) {
        sql += S(" and g.UNID = ?");
        p << unidade;
    }
    const QVector<QVariantList> linhas = Conexao()->select(sql, p);
    // m_codigos and the grid are refilled together, because Escolhe uses the grid row as index
    // into m_codigos.
    m_codigos.clear();
    grdResultado->setRowCount(linhas.size());
    // Set again at each search, so the visible code column follows Tipo.
    const int colCodigo = Tipo == 1 ? 1 : 0;
    grdResultado->setColumnHidden(0, colCodigo != 0);
    grdResultado->setColumnHidden(1, colCodigo != 1);
    for (int i = 0; i < linhas.size(); ++i) {
        const QVariantList& l = linhas[i];
        m_codigos << l[0].toLongLong();
        // The first two places stay empty, as the loop below writes the code into the visible one.
        // With Tipo 1, column 0 is hidden and blank and column 1 shows the code.
        const QStringList textos = {
            QString(), QString(), l[1].toDate().toString(QStringLiteral("dd/MM/yyyy")), l[2].toString(),
            l[3].toString(), l[4].toString() + S(" - ") + l[5].toString(), l[6].toString(), l[7].toString(),
            l[8].toString(), l[9].toDate().toString(QStringLiteral("dd/MM/yyyy"))};
        for (int c = 0; c < textos.size(); ++c)
            grdResultado->setItem(i, c, new QTableWidgetItem(c == colCodigo ? l[0].toString() : textos[c]));
    }
    // Column 2 is visible for both kinds, while 0 or 1 is hidden.
    if (!linhas.isEmpty()) grdResultado->setCurrentCell(0, 2);
}

void TfrmPesquisaAgenda::Escolhe()
{
    const int r = grdResultado->currentRow();
    // The row is -1 when nothing is selected, for example before the first search; the window then
    // stays open.
    if (r < 0 || r >= m_codigos.size()) return;
    m_escolhido = m_codigos[r];
    fechaJanela();
}

void TfrmPesquisaAgenda::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter takes the row when the grid has the focus and searches from elsewhere.
        if (focusWidget() == grdResultado) Escolhe();
        else btnConsultaClick();
        return;
    }
    TfrmCustomBase::keyPressEvent(event);
}

qint64 TfrmPesquisaAgenda::PesquisaSolicitacao(int tipo, QWidget* dono)
{
    // The window is a child of the owner's window and dies with it, possibly while the loop below
    // runs; QPointer turns null then and the answer is -1.
    QPointer<TfrmPesquisaAgenda> f = new TfrmPesquisaAgenda(dono ? dono->window() : nullptr);
    // Without this flag a widget with a parent would be drawn inside that parent instead of as a
    // window of its own.
    f->setWindowFlag(Qt::Window);
    // Tipo must be set before a search can run, since both the query and the code column depend on
    // it.
    f->Tipo = tipo;
    f->grdResultado->setColumnHidden(tipo == 1 ? 0 : 1, true);
    f->CarregaEspecialidades();
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
    if (AoExibir) {
        AoExibir(*f);
    } else {
        QEventLoop laco;
        while (f && f->isVisible()) laco.processEvents(QEventLoop::WaitForMoreEvents);
    }
    qint64 r = -1;
    // The code is read before the window is deleted. Closing by Cancel or the title bar leaves
    // m_escolhido at -1.
    if (f) {
        r = f->m_escolhido;
        delete f;
    }
    return r;
}
