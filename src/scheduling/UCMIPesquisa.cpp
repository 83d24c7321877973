/*
 * Runs searches that are defined in the table pesquisa, where an index name leads to a list of
 * parameters and each parameter to the text of a query. AbrePesquisa loads the parameters and
 * opens the window; btnConsultarClick fetches the query, puts in the caller's rules, adds the
 * typed value or the period and fills the grid. Callers set Filtro1 to Filtro3 before opening and
 * afterwards read Retorno (0 nothing, 1 a row chosen, 2 new) and the current record of
 * cdsPesquisa. CMIPesquisa shares one window between callers, so rules and rows outlive a call
 * until they are reset.
 */
#include "UCMIPesquisa.h"

#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoGeral.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

// Points to the window built last; the constructor sets it and the destructor clears it.
TfrmCMIPesquisa* frmCMIPesquisa = nullptr;

TfrmCMIPesquisa* CMIPesquisa()
{
    // The result of new is not assigned because the constructor stores itself in frmCMIPesquisa.
    // The window has no parent, so it lives until someone deletes it.
    if (!frmCMIPesquisa) new TfrmCMIPesquisa;
    return frmCMIPesquisa;
}

bool PesquisaCodigoCMI(const QString& lista, QString& codigo)
{
    TfrmCMIPesquisa* p = CMIPesquisa();
    // The window is shared, so rules left by an earlier caller would narrow this search too.
    p->Filtro1.clear();
    p->Filtro2.clear();
    p->Filtro3.clear();
    // Cancelling and "Novo" both give false, and codigo then keeps its old value.
    if (p->AbrePesquisa(lista) != 1) return false;
    // A search used through this function must have a result column named "Código".
    codigo = p->cdsPesquisa->FieldByName(QStringLiteral("Código"))->AsString();
    return true;
}

REGISTRA_CLASSE(TfrmCMIPesquisa);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

const QString kErroConsulta = QString::fromUtf8("Erro na Consulta a dados. Contate Suporte.");

// The typed value: upper case, never "%" nor "'".
class ValidadorValor : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid makes the line edit refuse the keystroke; a typed "%" would act as a wildcard in the
    // comparison. Other text is Acceptable at once, which matters because QLineEdit emits
    // returnPressed just for acceptable input.
    State validate(QString& input, int& pos) const override
    {
        if (input.contains(QLatin1Char('%')) || input.contains(QLatin1Char('\''))) return Invalid;
        input = input.toUpper();
        // Upper case can change the length of the text, so the cursor is kept inside it.
        if (pos > input.size()) pos = int(input.size());
        return Acceptable;
    }
};

// Null also when the connection exists but is closed.
DbConnection* conexao()
{
    if (!dmConexao || !dmConexao->SQLConexao.isOpen()) return nullptr;
    return &dmConexao->SQLConexao;
}

QDate dataDo(const QLineEdit* e) { return TFuncaoGeral::TextoParaData(e->text()); }

} // namespace

TfrmCMIPesquisa::TfrmCMIPesquisa(QWidget* parent) : QDialog(parent)
{
    setObjectName(S("frmCMIPesquisa"));
    setWindowTitle(S("Pesquisa"));
    cdsPesquisa = new TClientDataSet(this, S("cdsPesquisa"));
    cdsConsulta = new TClientDataSet(this, S("cdsConsulta"));

    auto* grupo = new QGroupBox(S("Itens a Pesquisar"), this);
    cmbParametros = new QComboBox(grupo);
    cmbParametros->setObjectName(S("cmbParametros"));
    cmbOpcoes = new QComboBox(grupo);
    cmbOpcoes->setObjectName(S("cmbOpcoes"));
    cmbOpcoes->addItems({S("Contém"), S("Começa com"), S("Termina com")});
    edtValor = new QLineEdit(grupo);
    edtValor->setObjectName(S("edtValor"));
    edtValor->setValidator(new ValidadorValor(edtValor));
    edtDtInicial = new QLineEdit(grupo);
    edtDtInicial->setObjectName(S("edtDtInicial"));
    edtDtFinal = new QLineEdit(grupo);
    edtDtFinal->setObjectName(S("edtDtFinal"));
    for (QLineEdit* e : {edtDtInicial, edtDtFinal}) {
        e->setInputMask(S("99/99/9999;_"));
        e->setMaxLength(10);
    }
    lblA = new QLabel(S("a"), grupo);
    btnConsultar = new QPushButton(S("Consultar"), grupo);
    btnConsultar->setObjectName(S("btnConsultar"));
    btnNovo = new QPushButton(S("Novo"), grupo);
    btnNovo->setObjectName(S("btnNovo"));
    for (QPushButton* b : {btnConsultar, btnNovo}) b->setAutoDefault(false);

    auto* g = new QGridLayout(grupo);
    auto* lblParam = new QLabel(S("Parâmetros"), grupo);
    lblParam->setBuddy(cmbParametros);
    auto* lblOpcoes = new QLabel(S("Opções"), grupo);
    lblOpcoes->setBuddy(cmbOpcoes);
    g->addWidget(lblParam, 0, 0);
    g->addWidget(cmbParametros, 1, 0);
    g->addWidget(lblOpcoes, 0, 1);
    g->addWidget(cmbOpcoes, 1, 1);
    auto* linhaValor = new QHBoxLayout;
    linhaValor->addWidget(edtValor, 1);
    linhaValor->addWidget(edtDtInicial);
    linhaValor->addWidget(lblA);
    linhaValor->addWidget(edtDtFinal);
    g->addLayout(linhaValor, 2, 0, 1, 2);
    g->addWidget(btnConsultar, 1, 2);
    g->addWidget(btnNovo, 2, 2);

    grdPesquisa = new QTableView(this);
    grdPesquisa->setObjectName(S("grdPesquisa"));
    m_modelo = new TDataSetModel(cdsPesquisa, this);
    grdPesquisa->setModel(m_modelo);
    grdPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPesquisa->verticalHeader()->hide();
    grdPesquisa->horizontalHeader()->setSectionsClickable(true);
    grdPesquisa->installEventFilter(this);

    auto* principal = new QVBoxLayout(this);
    principal->addWidget(grupo);
    principal->addWidget(grdPesquisa, 1);
    resize(640, 420);
    setTabOrder(cmbParametros, cmbOpcoes);
    setTabOrder(cmbOpcoes, edtValor);
    setTabOrder(edtValor, edtDtInicial);
    setTabOrder(edtDtInicial, edtDtFinal);
    setTabOrder(edtDtFinal, btnConsultar);
    setTabOrder(btnConsultar, btnNovo);
    setTabOrder(btnNovo, grdPesquisa);

    connect(cmbParametros, &QComboBox::currentIndexChanged, this, [this] { cmbParametrosChange(); });
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmCMIPesquisa::btnConsultarClick);
    connect(edtValor, &QLineEdit::returnPressed, this, &TfrmCMIPesquisa::btnConsultarClick);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmCMIPesquisa::btnNovoClick);
    connect(grdPesquisa, &QTableView::doubleClicked, this, &TfrmCMIPesquisa::grdPesquisaDblClick);
    // The model was given no column list, and the header's column number is used directly as the
    // index of the field. Sorting moves the records, so the first row is selected again. A click
    // before the first query finds the dataset closed and does nothing.
    connect(grdPesquisa->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        if (!cdsPesquisa->Active() || coluna < 0 || coluna >= cdsPesquisa->FieldCount()) return;
        cdsPesquisa->SortBy(cdsPesquisa->Fields()[size_t(coluna)]->FieldName);
        cdsPesquisa->First();
        if (cdsPesquisa->RecordCount() > 0) grdPesquisa->selectRow(0);
    });
    frmCMIPesquisa = this;
}

TfrmCMIPesquisa::~TfrmCMIPesquisa()
{
    // A second window may have taken over the pointer; destroying the older one must not clear it.
    if (frmCMIPesquisa == this) frmCMIPesquisa = nullptr;
}

// False stands for two cases: the query failed, which has already been reported, or it ran and
// found no rows, which is silent. A missing connection is thrown inside the try, so it gives the
// same message as a failed query.
bool TfrmCMIPesquisa::AbreConsulta(const QString& sql, const QVariantList& valores)
{
    try {
        DbConnection* c = conexao();
        if (!c) throw DbError(S("Conexão com o banco de dados não está aberta."));
        cdsConsulta->Close();
        cdsConsulta->SetConnection(c);
        cdsConsulta->ClearParams();
        cdsConsulta->CommandText = sql;
        cdsConsulta->SetParams(valores);
        cdsConsulta->Open();
        return !cdsConsulta->IsEmpty();
    } catch (const std::exception&) {
        TFuncaoGeral::Mensagem(kErroConsulta);
        return false;
    }
}

// Opens the window modally and returns Retorno. Without any parameter for the index name the
// window is not shown and the answer is 0.
int TfrmCMIPesquisa::AbrePesquisa(const QString& nomeIndice)
{
    // 1. - 2.
    if (!AbreConsulta(S("Select nomeparam, nomepesq from pesquisa where nomeindice = ? order by ordem, nomeparam"),
                      {nomeIndice})) {
        if (!cdsConsulta->Active() || cdsConsulta->IsEmpty())
            TFuncaoGeral::Mensagem(S("Parâmetro da pesquisa não encontrado."));
        Retorno = 0;
        return 0;
    }
    // 3.
    cdsConsulta->First();
    const QString pesq = cdsConsulta->FieldByName(S("nomepesq"))->AsString().trimmed();
    if (!pesq.isEmpty()) setWindowTitle(S("Pesquisa por ") + pesq);
    // 4.
    NomeIndice = nomeIndice;
    QStringList parametros;
    for (; !cdsConsulta->Eof(); cdsConsulta->Next())
        parametros << cdsConsulta->FieldByName(S("nomeparam"))->AsString().trimmed();
    {
        // Filling the box would fire currentIndexChanged along the way. Signals are held back and
        // cmbParametrosChange is called once afterwards, which also covers the case where the
        // index ends up unchanged.
        const QSignalBlocker bloqueio(cmbParametros);
        cmbParametros->clear();
        cmbParametros->addItems(parametros);
        // 5. The last parameter whose name starts with "Nome" is the default.
        int escolhido = 0;
        // For "Código", "Nome", "Data", "Nome da Mãe" this picks index 3. With no such name the
        // first parameter stays chosen. Upper and lower case matter.
        for (int i = 0; i < parametros.size(); ++i)
            if (parametros[i].left(4) == QLatin1String("Nome")) escolhido = i;
        cmbParametros->setCurrentIndex(escolhido);
    }
    // 6.
    cmbParametrosChange();
    cmbOpcoes->setCurrentIndex(0);
    // Drops the rows and the query text of the last search, so the shared window starts with an
    // empty grid.
    cdsPesquisa->Close();
    m_sql.clear();
    m_valores.clear();
    // Stays 0 unless a row or "Novo" is chosen, so closing the window counts as no choice.
    Retorno = 0;
    if (AoExibir) {
        // Runs inside the event loop of exec, when the window is already visible; a window the
        // hook leaves open is closed.
        QTimer::singleShot(0, this, [this] {
            const auto gancho = AoExibir;
            if (gancho && isVisible()) gancho(*this);
            if (isVisible()) reject();
        });
    }
    exec();
    return Retorno;
}

// The name of the parameter decides its kind: one that starts with "Data", in this spelling, is
// searched by period, any other by text.
bool TfrmCMIPesquisa::parametroData() const
{
    return cmbParametros->currentText().left(4) == QLatin1String("Data");
}

// Shows the fields that fit the parameter and empties all of them, so no value typed for one
// parameter is carried over to another.
void TfrmCMIPesquisa::cmbParametrosChange()
{
    const bool ehData = parametroData();
    edtValor->setVisible(!ehData);
    edtDtInicial->setVisible(ehData);
    edtDtFinal->setVisible(ehData);
    lblA->setVisible(ehData);
    if (!ehData) edtValor->raise();
    edtValor->clear();
    edtDtInicial->clear();
    edtDtFinal->clear();
}

// A rule is a placeholder, a sign and a value. ":pUnid#12" puts 12 in place of :pUnid; ":pUnid@1,
// 2" turns "= :pUnid" into "in (1,2)". The value goes into the SQL as text, which is why anything
// but whole numbers is refused. An empty rule is fine, and so is a placeholder the query does not
// contain: the text then stays as it was.
bool TfrmCMIPesquisa::AplicaFiltro(QString& sql, const QString& regra)
{
    if (regra.trimmed().isEmpty()) return true;
    static const QRegularExpression forma(S("^(:[A-Za-z_][A-Za-z0-9_]*)([#@])(.*)$"));
    static const QRegularExpression numero(S("^\\s*-?\\d+\\s*$"));
    static const QRegularExpression lista(S("^\\s*-?\\d+\\s*(,\\s*-?\\d+\\s*)*$"));
    const QRegularExpressionMatch m = forma.match(regra.trimmed());
    if (!m.hasMatch()) return false;
    const QString marcador = m.captured(1), valor = m.captured(3);
    if (m.captured(2) == QLatin1String("#")) {
        if (!numero.match(valor).hasMatch()) return false;
        // Whole placeholders only: ":pUnid" is not the head of ":pUnidade".
        sql.replace(QRegularExpression(QRegularExpression::escape(marcador) + S("(?![A-Za-z0-9_])")),
                    valor.trimmed());
        return true;
    }
    if (!lista.match(valor).hasMatch()) return false;
    QString itens = valor;
    itens.remove(QLatin1Char(' '));
    // The equals sign is replaced along with the placeholder, so the query must have exactly "= "
    // before it; with other spacing the list is not put in.
    sql.replace(QRegularExpression(S("= ") + QRegularExpression::escape(marcador) + S("(?![A-Za-z0-9_])")),
                S("in (") + itens + S(")"));
    return true;
}

// Puts the operand before the grouping or ordering, or at the end if there is neither: "where nome
// like order by nome" becomes "where nome like ? order by nome". The stored query therefore has to
// bring the column and the operator itself. "group by" is looked for first because it precedes
// "order by" in a select. The first occurrence in the text counts, inner selects included.
QString TfrmCMIPesquisa::PosicionaComparando(const QString& sql, const QString& comparando)
{
    for (const char* chave : {"group by", "order by"}) {
        const qsizetype p = sql.indexOf(QLatin1String(chave), 0, Qt::CaseInsensitive);
        if (p >= 0) return sql.left(p) + QLatin1Char(' ') + comparando + QLatin1Char(' ') + sql.mid(p);
    }
    return sql + QLatin1Char(' ') + comparando;
}

void TfrmCMIPesquisa::btnConsultarClick()
{
    const bool ehData = parametroData();
    // 1.
    if (!ehData) {
        edtValor->setText(edtValor->text().trimmed());
        // Empty text is searched for only while m_pesquisaVazia is set, as showEvent does; the
        // pattern is then wildcards alone.
        if (edtValor->text().isEmpty() && !m_pesquisaVazia) return;
    } else if (TFuncaoGeral::PeriodoInvalido(edtDtInicial, edtDtFinal)) {
        return;
    }
    // 2.
    if (!AbreConsulta(S("Select consulta from pesquisa where nomeindice = ? and nomeparam = ?"),
                      {NomeIndice, cmbParametros->currentText()}))
        return;
    QString sql = cdsConsulta->FieldByName(S("consulta"))->AsString();
    QVariantList valores;
    // 3. - 4. The rules' values are numbers; the typed value and the dates
    // are bound.
    const QStringList regras = ehData ? QStringList{Filtro1} : QStringList{Filtro1, Filtro2, Filtro3};
    for (const QString& regra : regras) {
        // A refused rule ends the search before anything is opened, so the grid keeps its previous
        // rows.
        if (!AplicaFiltro(sql, regra)) {
            TFuncaoGeral::Mensagem(S("Filtro da pesquisa inválido: ") + regra);
            return;
        }
    }
    if (!ehData) {
        const QString v = edtValor->text();
        QString comparando;
        // For "SILVA" the patterns are "SILVA%", "%SILVA" and, as the default, "%SILVA%".
        switch (cmbOpcoes->currentIndex()) {
        case 1: comparando = v + QLatin1Char('%'); break;
        case 2: comparando = QLatin1Char('%') + v; break;
        default: comparando = QLatin1Char('%') + v + QLatin1Char('%'); break;
        }
        // The cast gives the marker a text type of its own, so the database need not infer one
        // from the column.
        sql = PosicionaComparando(sql, S("cast(? as varchar(255))"));
        valores << comparando;
    } else {
        // The period goes at the very end, so a stored query for dates must finish with the column
        // to compare and cannot carry an "order by".
        sql += S(" between ? and ?");
        valores << dataDo(edtDtInicial) << dataDo(edtDtFinal);
    }
    // 5.
    m_sqlMostrado = false;
    // Kept before the query is opened, so Shift+S can show the text even if opening it fails.
    m_sql = sql;
    m_valores = valores;
    try {
        cdsPesquisa->Close();
        cdsPesquisa->SetConnection(conexao());
        cdsPesquisa->ClearParams();
        cdsPesquisa->CommandText = sql;
        cdsPesquisa->SetParams(valores);
        cdsPesquisa->Open();
    } catch (const std::exception&) {
        TFuncaoGeral::Mensagem(kErroConsulta);
        return;
    }
    cdsPesquisa->First();
    if (cdsPesquisa->RecordCount() > 0) grdPesquisa->selectRow(0);
    // With the focus in the grid, Enter chooses a row straight away.
    grdPesquisa->setFocus();
}

// Selecting a grid row does not itself move the dataset here, yet callers read the current record.
// Rows count from 0 and records from 1, so row 4 is record 5.
void TfrmCMIPesquisa::sincronizaLinha()
{
    const QModelIndex atual = grdPesquisa->currentIndex();
    if (atual.isValid() && cdsPesquisa->RecordCount() > atual.row()) cdsPesquisa->SetRecNo(atual.row() + 1);
}

void TfrmCMIPesquisa::grdPesquisaDblClick()
{
    if (cdsPesquisa->Active() && cdsPesquisa->RecordCount() > 0) {
        sincronizaLinha();
        Retorno = 1;
    }
    // The window closes even with no rows, but Retorno then remains 0. Callers go by Retorno and
    // not by the dialog's own result.
    accept();
}

void TfrmCMIPesquisa::btnNovoClick()
{
    Retorno = 2;
    accept();
}

bool TfrmCMIPesquisa::eventFilter(QObject* alvo, QEvent* evento)
{
    if (alvo == grdPesquisa && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Escape carries a character of its own and would pass the text test below, closing the
        // window as accepted. Left alone, it goes on to the dialog, which rejects.
        if (k->key() == Qt::Key_Escape) return false;
        // Shift+S shows the last query with its bound values, one per line. It is tested before
        // the general rule for characters, which would close the window.
        if (k->key() == Qt::Key_S && (k->modifiers() & Qt::ShiftModifier)) {
            QString texto = m_sql;
            for (const QVariant& v : m_valores) texto += S("\n") + v.toString();
            Dialogs::message(TMsgIcon::Information, windowTitle(), texto, mbOK);
            m_sqlMostrado = true;
            return true;
        }
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // A character typed in the grid closes the window; Enter chooses.
        if (enter || !k->text().isEmpty()) {
            if (enter && cdsPesquisa->Active() && cdsPesquisa->RecordCount() > 0) {
                sincronizaLinha();
                Retorno = 1;
            }
            // Once the query text has been shown, keys in the grid no longer close the window; the
            // next search or the next showing resets this.
            if (!m_sqlMostrado) accept();
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

void TfrmCMIPesquisa::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    m_sqlMostrado = false;
    m_pesquisaVazia = true;
    // Relies on cmbParametrosChange having set which field is visible, which AbrePesquisa does
    // before exec.
    if (edtValor->isVisible()) edtValor->setFocus();
    else edtDtInicial->setFocus();
    grdPesquisa->viewport()->update();
}
