/*
 * Runs a modal patient search and hands the chosen patient's code back to the caller. A search
 * builds a statement with bound values, opens it as a cursor in its own read transaction and loads
 * a first portion; a zero-interval timer then fetches the rest in short slices, so the window
 * keeps responding. The rows live in m_linhas and are shown through the model dsPesqPac, while
 * cdsPesqPac supplies the field definitions and, once the dialog has closed, holds the chosen row.
 * A set m_carga means that a load is still running, and encerraCarga ends it. One instance is
 * shared and reset each time it is shown.
 */
#include "UPesquisaPacientes.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralDatas.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Filled by the constructor of the first window made and cleared by that window's destructor, so
// it does not point to a destroyed dialog.
TfrmPesquisaPacientes* instancia = nullptr;

// Rows read before the grid is first shown; the rest comes in slices of
// about kFatiaMs between the window's events.
constexpr int kPrimeiraCarga = 100;
constexpr qint64 kFatiaMs = 40;
// Digits of a part of a card or CPF from which it is taken as rare.
constexpr int kParteRara = 5;
// The indexes on CPF and NSUS from every third character on (1, 4, 7, ...):
// an occurrence of a part begins at most kPasso - 1 characters before one of
// them. With parts of kParteRara digits or more, the last position needed is
// within the indexes kept (up to 7 for CPF, 13 for NSUS).
constexpr int kPasso = 3;
// The search drops up to kPasso - 1 leading digits of a part, so something must be left to look
// up: of 5 digits at least 3 remain.
static_assert(kParteRara >= 5 && kParteRara > kPasso - 1);

// Fields shown only in the boxes under the grid: read for the current row.
const char* const kDetalhes[] = {"NMAE_PACIENTES", "NPAI_PACIENTES", "FONE_PACIENTES", "FONE2",
                                 "CPF",            "RGID_PACIENTES", "MATRIC"};

// The position returned is also the column position in the statement that detalhe builds from the
// same list. It is -1 for a field that is not a detail, which is how abreConsulta tells the two
// kinds apart.
int indiceDetalhe(const QString& campo)
{
    for (int i = 0; i < int(std::size(kDetalhes)); ++i)
        if (campo.compare(QLatin1String(kDetalhes[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

const QString kMascaraData = QStringLiteral("99/99/9999;_");
const QString kMascaraCPF = QStringLiteral("999.999.999-99;_");

// Restores the cursor in the destructor, so the wait cursor also goes away when a query throws.
struct CursorEspera {
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

// The text of a masked date box in the program's layout ("dd/mm/yyyy",
// blanks where nothing was typed).
QString textoData(const QLineEdit* edit)
{
    // With an input mask text() drops the blanks, which would shift the remaining digits;
    // displayText() keeps each position.
    QString t = edit->displayText();
    t.replace(QLatin1Char('_'), QLatin1Char(' '));
    return t;
}

// "123.456.789-09" becomes "12345678909". An untouched CPF mask gives an empty string, and then no
// condition is added.
QString soDigitos(const QString& texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit()) d += c;
    return d;
}

QGroupBox* grupoDeOpcoes(QWidget* parent, const char* nome, const QString& titulo, const QStringList& itens,
                         int colunas, QButtonGroup*& grupo)
{
    auto* gb = new QGroupBox(titulo, parent);
    gb->setObjectName(QLatin1String(nome));
    auto* lay = new QGridLayout(gb);
    lay->setContentsMargins(4, 0, 4, 0);
    lay->setVerticalSpacing(0);
    grupo = new QButtonGroup(gb);
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens[i], gb);
        // The button's id is its position in itens, and the rest of the window compares these ids
        // with its constants, so the order of the captions matters. Buttons fill row by row: with
        // 3 columns, item 4 goes to row 1, column 1.
        grupo->addButton(b, i);
        lay->addWidget(b, i / colunas, i % colunas);
    }
    return gb;
}

QLineEdit* caixaLeitura(QWidget* parent, const char* nome)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

struct TfrmPesquisaPacientes::Carga {
    std::unique_ptr<DbTransaction> Transacao;
    std::unique_ptr<DbStatement> Comando;   // freed before its transaction
};

TfrmPesquisaPacientes* PesquisaPacientes()
{
    // The result of new is not assigned here because the constructor stores itself in instancia.
    if (!instancia) new TfrmPesquisaPacientes;
    return instancia;
}

REGISTRA_CLASSE(TfrmPesquisaPacientes);

// Made when the program starts, as the other shared dialogs, so that any
// window finds it by its name.
static void criaNaPartida()
{
    // Startup functions run while the application object is still being constructed, too early for
    // widgets; the zero timer postpones the work until the event loop runs.
    QTimer::singleShot(0, qApp, [] {
        // A program without a GUI application cannot create widgets, so nothing is made there.
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) PesquisaPacientes();
    });
}
Q_COREAPP_STARTUP_FUNCTION(criaNaPartida)

// ---------------------------------------------------------------- conditions of callers

QString TfrmPesquisaPacientes::FiltroSexo(QChar sexo)
{
    // Just the letters M and F reach the SQL text, in upper case; any other character gives an
    // empty condition, and MontaSQL skips a blank FiltroAdicional.
    const QChar s = sexo.toUpper();
    if (s != QLatin1Char('M') && s != QLatin1Char('F')) return QString();
    return QStringLiteral("sexo_pacientes = '") + s + QLatin1Char('\'');
}

QString TfrmPesquisaPacientes::FiltroGrupo(qint64 grupo)
{
    // Relies on the alias p that MontaSQL gives to pacientes. The group is a number, so it can be
    // written into the text without quoting.
    return QStringLiteral(" p.codi_pacientes in (select pg1.cod_paciente from paciente_grupo pg1 where pg1.cod_grupo = ")
        + QString::number(grupo) + QLatin1Char(')');
}

// ---------------------------------------------------------------- window

TfrmPesquisaPacientes::TfrmPesquisaPacientes(QWidget* parent) : QDialog(parent)
{
    // A second window does not replace the shared one.
    if (!instancia) instancia = this;
    setObjectName(QStringLiteral("frmPesquisaPacientes"));
    setWindowTitle(QStringLiteral("Pesquisa Pacientes"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    // Filter of the search.
    gbFiltro = new QGroupBox(QStringLiteral("Filtro da Pesquisa"), this);
    gbFiltro->setObjectName(QStringLiteral("gbFiltro"));
    edtValor = new QLineEdit(gbFiltro);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    QFont negrito = edtValor->font();
    negrito.setBold(true);
    edtValor->setFont(negrito);
    QPalette vermelho = edtValor->palette();
    vermelho.setColor(QPalette::Text, Qt::red);
    edtValor->setPalette(vermelho);
    edtValor->setAccessibleName(QStringLiteral("Filtro da Pesquisa"));
    // setText does not emit textEdited, so converting to upper case does not call this handler
    // again. The cursor position is saved first because setText moves the cursor to the end, which
    // would disturb typing in the middle of a word.
    connect(edtValor, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString m = t.toUpper();
        if (m == t) return;
        const int pos = edtValor->cursorPosition();
        edtValor->setText(m);
        edtValor->setCursorPosition(pos);
    });
    edtMascara = new QLineEdit(gbFiltro);
    edtMascara->setObjectName(QStringLiteral("edtMascara"));
    edtMascara->setAccessibleName(QStringLiteral("Filtro da Pesquisa"));
    lblAte = new QLabel(QStringLiteral("Até"), gbFiltro);
    lblAte->setObjectName(QStringLiteral("lblAte"));
    MskDataFinal = new QLineEdit(gbFiltro);
    MskDataFinal->setObjectName(QStringLiteral("MskDataFinal"));
    MskDataFinal->setInputMask(kMascaraData);
    MskDataFinal->setFixedWidth(83);
    lblAte->setBuddy(MskDataFinal);
    btnConsultar = new QPushButton(QStringLiteral("Consultar"), gbFiltro);
    btnConsultar->setObjectName(QStringLiteral("btnConsultar"));
    // Push buttons in a QDialog are auto-default and would answer Enter pressed elsewhere; Enter
    // is handled in eventFilter instead.
    btnConsultar->setAutoDefault(false);
    auto* layFiltro = new QHBoxLayout(gbFiltro);
    layFiltro->setContentsMargins(4, 0, 4, 2);
    layFiltro->addWidget(edtValor, 1);
    layFiltro->addWidget(edtMascara);
    layFiltro->addWidget(lblAte);
    layFiltro->addWidget(MskDataFinal);
    layFiltro->addStretch();
    layFiltro->addWidget(btnConsultar);

    // Count, initials and navigation.
    auto* gbContagem = new QGroupBox(this);
    gbContagem->setObjectName(QStringLiteral("gbContagem"));
    edtReg = caixaLeitura(gbContagem, "edtReg");
    edtReg->setAccessibleName(QStringLiteral("Pacientes encontrados"));
    chkIniciais = new QCheckBox(QStringLiteral("Iniciais Nome"), gbContagem);
    chkIniciais->setObjectName(QStringLiteral("chkIniciais"));
    btnPrimeiro = new QToolButton(gbContagem);
    btnPrimeiro->setObjectName(QStringLiteral("btnPrimeiro"));
    btnPrimeiro->setText(QStringLiteral("|<"));
    btnPrimeiro->setToolTip(QStringLiteral("Primeiro Registro"));
    btnUltimo = new QToolButton(gbContagem);
    btnUltimo->setObjectName(QStringLiteral("btnUltimo"));
    btnUltimo->setText(QStringLiteral(">|"));
    btnUltimo->setToolTip(QStringLiteral("Último Registro"));
    for (QToolButton* b : {btnPrimeiro, btnUltimo}) b->setFocusPolicy(Qt::NoFocus);
    auto* layContagem = new QHBoxLayout(gbContagem);
    layContagem->setContentsMargins(4, 0, 4, 2);
    layContagem->addWidget(edtReg);
    layContagem->addWidget(chkIniciais);
    layContagem->addWidget(btnPrimeiro);
    layContagem->addWidget(btnUltimo);

    rgTipoPesquisa = grupoDeOpcoes(this, "rgTipoPesquisa", QStringLiteral("Tipo de Pesquisa"),
                                   {QStringLiteral("Nome Paciente"), QStringLiteral("Nome da Mãe"),
                                    QStringLiteral("Dt.Nascimento"), QStringLiteral("Número do CPF"),
                                    QStringLiteral("Fone / Celular"), QStringLiteral("Cartão do SUS"),
                                    QStringLiteral("Nome Bairro"), QStringLiteral("Identidade"),
                                    QStringLiteral("Prontuário")},
                                   3, grpTipo);
    rgSexo = grupoDeOpcoes(this, "rgSexo", QStringLiteral("Sexo"),
                           {QStringLiteral("Ambos"), QStringLiteral("Masc."), QStringLiteral("Femin.")}, 1, grpSexo);
    rgStatus = grupoDeOpcoes(this, "rgStatus", QStringLiteral("Status"),
                             {QStringLiteral("Todos"), QStringLiteral("Ativo"), QStringLiteral("Inativo")}, 1,
                             grpStatus);
    rgIdade = grupoDeOpcoes(this, "rgIdade", QStringLiteral("Idade"),
                            {QStringLiteral("Todos"), QStringLiteral("Adolesc."), QStringLiteral("Adulto"),
                             QStringLiteral("Idoso.")},
                            2, grpIdade);
    // The other three groups have no choice until FormShow sets one; their checked id is -1 until
    // then, which adds no condition to the search.
    grpTipo->button(tpNome)->setChecked(true);

    // Result.
    // Fields in the order of the statement's columns.
    cdsPesqPac = new TClientDataSet(this, QStringLiteral("cdsPesqPac"));
    // The sizes given here are also the limits that MontaSQL checks typed values against and casts
    // its parameters to, so they have to follow the database columns. For example, NSUS with 16
    // makes a value of 16 characters count as a whole card.
    cdsPesqPac->AddField(QStringLiteral("CODI_PACIENTES"), DbType::BigInt)->Required = true;
    cdsPesqPac->AddField(QStringLiteral("NOME_PACIENTES"), DbType::Varchar, 70)->Required = true;
    cdsPesqPac->AddField(QStringLiteral("NMAE_PACIENTES"), DbType::Varchar, 70);
    cdsPesqPac->AddField(QStringLiteral("NASC_PACIENTES"), DbType::Date);
    cdsPesqPac->AddField(QStringLiteral("NSUS"), DbType::Varchar, 16);
    cdsPesqPac->AddField(QStringLiteral("CPF"), DbType::Varchar, 11);
    cdsPesqPac->AddField(QStringLiteral("NOME_BAIRROS"), DbType::Varchar, 50);
    cdsPesqPac->AddField(QStringLiteral("NPAI_PACIENTES"), DbType::Varchar, 70);
    cdsPesqPac->AddField(QStringLiteral("FONE_PACIENTES"), DbType::Varchar, 20);
    cdsPesqPac->AddField(QStringLiteral("FONE2"), DbType::Varchar, 30);
    cdsPesqPac->AddField(QStringLiteral("RGID_PACIENTES"), DbType::Varchar, 11);
    cdsPesqPac->AddField(QStringLiteral("MATRIC"), DbType::Varchar, 30);
    dsPesqPac = new TPesqGenModelo(this);
    dsPesqPac->setObjectName(QStringLiteral("dsPesqPac"));
    grdPesqPac = new QTableView(this);
    grdPesqPac->setObjectName(QStringLiteral("grdPesqPac"));
    grdPesqPac->setModel(dsPesqPac);
    grdPesqPac->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPesqPac->setSelectionMode(QAbstractItemView::SingleSelection);
    grdPesqPac->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPesqPac->verticalHeader()->setDefaultSectionSize(18);
    grdPesqPac->verticalHeader()->hide();
    grdPesqPac->setAccessibleName(QStringLiteral("Pacientes"));
    QPalette verde = grdPesqPac->palette();
    verde.setColor(QPalette::Highlight, QColor(0xC0, 0xDC, 0xC0));   // money green
    verde.setColor(QPalette::HighlightedText, Qt::black);
    grdPesqPac->setPalette(verde);

    dbedtMae = caixaLeitura(this, "dbedtMae");
    dbedtPai = caixaLeitura(this, "dbedtPai");
    dbedtFone = caixaLeitura(this, "dbedtFone");
    dbedtCelular = caixaLeitura(this, "dbedtCelular");
    dbedtCPF = caixaLeitura(this, "dbedtCPF");
    dbedtIdent = caixaLeitura(this, "dbedtIdent");
    dbedtProntuario = caixaLeitura(this, "dbedtProntuario");
    // Two lines under the grid, so that the grid and these boxes fit the
    // window's height rule (grid + 195).
    auto* layDados = new QGridLayout;
    layDados->setVerticalSpacing(2);
    layDados->addWidget(rotuloDe(QStringLiteral("Mãe:"), dbedtMae), 0, 0);
    layDados->addWidget(dbedtMae, 0, 1, 1, 5);
    layDados->addWidget(rotuloDe(QStringLiteral("Pai:"), dbedtPai), 0, 6);
    layDados->addWidget(dbedtPai, 0, 7, 1, 3);
    layDados->addWidget(rotuloDe(QStringLiteral("Fone:"), dbedtFone), 1, 0);
    layDados->addWidget(dbedtFone, 1, 1);
    layDados->addWidget(rotuloDe(QStringLiteral("Celular:"), dbedtCelular), 1, 2);
    layDados->addWidget(dbedtCelular, 1, 3);
    layDados->addWidget(rotuloDe(QStringLiteral("CPF:"), dbedtCPF), 1, 4);
    layDados->addWidget(dbedtCPF, 1, 5);
    layDados->addWidget(rotuloDe(QStringLiteral("Ident.:"), dbedtIdent), 1, 6);
    layDados->addWidget(dbedtIdent, 1, 7);
    layDados->addWidget(rotuloDe(QStringLiteral("Prontuário"), dbedtProntuario), 1, 8);
    layDados->addWidget(dbedtProntuario, 1, 9);

    auto* linhaFiltro = new QHBoxLayout;
    linhaFiltro->addWidget(gbFiltro, 1);
    linhaFiltro->addWidget(gbContagem);
    auto* linhaOpcoes = new QHBoxLayout;
    linhaOpcoes->addWidget(rgTipoPesquisa, 1);
    linhaOpcoes->addWidget(rgSexo);
    linhaOpcoes->addWidget(rgStatus);
    linhaOpcoes->addWidget(rgIdade);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    lay->setSpacing(3);
    lay->addLayout(linhaFiltro);
    lay->addLayout(linhaOpcoes);
    lay->addWidget(grdPesqPac, 1);
    lay->addLayout(layDados);

    m_tmrCarga = new QTimer(this);
    // One shot per slice: continuaCarga starts it again while rows remain, and an interval of 0
    // lets pending window events run in between.
    m_tmrCarga->setSingleShot(true);
    m_tmrCarga->setInterval(0);
    connect(m_tmrCarga, &QTimer::timeout, this, &TfrmPesquisaPacientes::continuaCarga);

    connect(grpTipo, &QButtonGroup::idClicked, this, [this] { rgTipoPesquisaClick(); });
    // idClicked reports clicks by the user and not setChecked, so the defaults set by FormShow do
    // not start a search.
    for (QButtonGroup* g : {grpSexo, grpStatus, grpIdade})
        connect(g, &QButtonGroup::idClicked, this, [this] { btnConsultarClick(); });
    connect(btnConsultar, &QPushButton::clicked, this, &TfrmPesquisaPacientes::btnConsultarClick);
    connect(btnPrimeiro, &QToolButton::clicked, this, &TfrmPesquisaPacientes::btnPrimeiroClick);
    connect(btnUltimo, &QToolButton::clicked, this, &TfrmPesquisaPacientes::btnUltimoClick);
    connect(grdPesqPac, &QTableView::doubleClicked, this, [this] { grdPesqPacDblClick(); });
    // The selection model exists once setModel has been called, and another setModel would replace
    // it and lose this connection.
    connect(grdPesqPac->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { linhaAtualMudou(); });
    for (QObject* o : {static_cast<QObject*>(edtValor), static_cast<QObject*>(edtMascara),
                       static_cast<QObject*>(MskDataFinal), static_cast<QObject*>(btnConsultar),
                       static_cast<QObject*>(grdPesqPac)})
        o->installEventFilter(this);

    // Called after all controls exist; it hides the masked boxes that do not belong to the initial
    // search type.
    rgTipoPesquisaClick();
    resize(620, 345);
}

TfrmPesquisaPacientes::~TfrmPesquisaPacientes()
{
    // Frees the statement and its transaction if a load is still open.
    encerraCarga();
    if (instancia == this) instancia = nullptr;
}

QLabel* TfrmPesquisaPacientes::rotuloDe(const QString& texto, QWidget* edit)
{
    auto* l = new QLabel(texto, this);
    l->setBuddy(edit);
    return l;
}

// ---------------------------------------------------------------- choices

int TfrmPesquisaPacientes::Tipo() const { return grpTipo->checkedId(); }
int TfrmPesquisaPacientes::Sexo() const { return grpSexo->checkedId(); }
int TfrmPesquisaPacientes::Status() const { return grpStatus->checkedId(); }
int TfrmPesquisaPacientes::FaixaIdade() const { return grpIdade->checkedId(); }

void TfrmPesquisaPacientes::DefineTipo(int tipo)
{
    if (QAbstractButton* b = grpTipo->button(tipo)) b->setChecked(true);
    // setChecked does not emit idClicked, so the switch of entry boxes has to be run here. An
    // unknown tipo leaves the current choice as it is.
    rgTipoPesquisaClick();
}

void TfrmPesquisaPacientes::DefineSexo(int sexo)
{
    // Marks the choice without searching; the condition takes effect at the next search.
    if (QAbstractButton* b = grpSexo->button(sexo)) b->setChecked(true);
}

void TfrmPesquisaPacientes::DefineStatus(int status)
{
    if (QAbstractButton* b = grpStatus->button(status)) b->setChecked(true);
}

void TfrmPesquisaPacientes::DefineFaixaIdade(int faixa)
{
    if (QAbstractButton* b = grpIdade->button(faixa)) b->setChecked(true);
}

// ---------------------------------------------------------------- call

void TfrmPesquisaPacientes::Pesquisa(QString& codigo)
{
    // Both are emptied first, so a dialog closed without a choice gives the caller an empty code.
    CodigoEscolhido.clear();
    codigo.clear();
    // The hook is queued before exec() and runs inside the dialog's own event loop. It is copied
    // before the call, so it may replace or clear AoExibir while it runs. Afterwards the dialog is
    // rejected if the hook has left it open.
    if (AoExibir) {
        QTimer::singleShot(0, this, [this] {
            const auto gancho = AoExibir;
            if (gancho && isVisible()) gancho(*this);
            if (isVisible()) reject();
        });
    }
    exec();
    m_tmrCarga->stop();
    codigo = CodigoEscolhido;
    // The extra condition and the status option hold for one call and must be set again before the
    // next, since other callers share this dialog.
    FiltroAdicional.clear();
    TodosStatus = false;
}

void TfrmPesquisaPacientes::showEvent(QShowEvent* event)
{
    // Each showing goes through FormShow, which clears what the previous caller left in the shared
    // window.
    QDialog::showEvent(event);
    FormShow();
}

void TfrmPesquisaPacientes::FormShow()
{
    // 1.
    IdadeAdolescente = TFuncaoConfig::LeConfigAux(QStringLiteral("Idade_Adol"), QStringLiteral("D")).trimmed();
    IdadeIdoso = TFuncaoConfig::LeConfigAux(QStringLiteral("Idade_Idoso"), QStringLiteral("D")).trimmed();
    // A blank or zero setting falls back to 20 and 60 years, so the age bands have usable ends.
    if (IdadeAdolescente.isEmpty() || IdadeAdolescente == QLatin1String("0")) IdadeAdolescente = QStringLiteral("20");
    if (IdadeIdoso.isEmpty() || IdadeIdoso == QLatin1String("0")) IdadeIdoso = QStringLiteral("60");
    // 2.
    rgIdade->setToolTip(QStringLiteral("Entre ") + IdadeAdolescente + QStringLiteral(" e ") + IdadeIdoso
                        + QStringLiteral(" anos"));
    // 3.
    DefineFaixaIdade(idTodos);
    DefineSexo(sxAmbos);
    DefineStatus(TodosStatus ? stTodos : stAtivo);
    // 4.
    chkIniciais->setChecked(TFuncaoConfig::LeConfigAux(QStringLiteral("Pesq_NomePaciente"), QStringLiteral("F"))
                            == QLatin1String("S"));
    // 5.
    if (edtValor->isVisibleTo(this)) edtValor->setFocus();
    else edtMascara->setFocus();
    // The cursor is ended first, and the model is detached before m_linhas is emptied, so the grid
    // does not refer to rows that are gone. mostraLinha(-1) then blanks the boxes under the grid.
    encerraCarga();
    cdsPesqPac->Close();
    dsPesqPac->Reinicia(nullptr, nullptr);
    m_linhas.Reinicia(0);
    mostraLinha(-1);
    edtReg->clear();
}

void TfrmPesquisaPacientes::done(int r)
{
    // accept, reject and the window's close button all pass through done, so the clean-up runs
    // however the dialog ends. It runs before the base method, while the current row can still be
    // read.
    FormClose();
    QDialog::done(r);
}

void TfrmPesquisaPacientes::FormClose()
{
    // The result stays readable on the chosen row; a load still running is
    // ended where it stands.
    m_tmrCarga->stop();
    encerraCarga();
    // Needs the model and m_linhas as they are, because the current grid row is translated to its
    // stored row here. When no search was made the dataset is closed and there is nothing to keep.
    if (cdsPesqPac->Active()) guardaLinha(dsPesqPac->Origem(linhaAtual()));
    edtValor->clear();
    edtMascara->clear();
    MskDataFinal->clear();
    if (edtValor->isVisibleTo(this)) edtValor->setFocus();
    else edtMascara->setFocus();
}

// ---------------------------------------------------------------- search

void TfrmPesquisaPacientes::rgTipoPesquisaClick()
{
    // Birth date and CPF use the masked box, the other types the free text box. Which box is shown
    // also tells FormShow and FormClose where to put the focus; isVisibleTo answers that even
    // while the dialog itself is hidden.
    const int tipo = Tipo();
    if (tipo == tpNascimento || tipo == tpCPF) {
        edtValor->hide();
        edtMascara->show();
        const bool data = tipo == tpNascimento;
        lblAte->setVisible(data);
        MskDataFinal->setVisible(data);
        edtMascara->setInputMask(data ? kMascaraData : kMascaraCPF);
        edtMascara->setFixedWidth(data ? 83 : 89);
        // Cleared after the mask changes, so digits typed under the date mask are not carried over
        // into a CPF or the other way round.
        edtMascara->clear();
        MskDataFinal->clear();
        edtMascara->setFocus();
        edtMascara->setCursorPosition(0);
        return;
    }
    edtMascara->hide();
    lblAte->hide();
    MskDataFinal->hide();
    edtValor->show();
    edtValor->selectAll();
    edtValor->setFocus();
}

bool TfrmPesquisaPacientes::MontaSQL(QString& sql, QVariantList& parametros)
{
    // Values are appended in the order in which their placeholders enter the text; keep both in
    // step when adding a condition. When false is returned the user has been told why, and sql and
    // parametros may be half built and must not be run.
    parametros.clear();
    // 1.
    sql = QStringLiteral("Select codi_pacientes, nome_pacientes, nmae_pacientes, nasc_pacientes, nsus, cpf,")
        + QStringLiteral(" nome_bairros, npai_pacientes, fone_pacientes, fone2, rgid_pacientes, Matric ")
        + QStringLiteral(" from pacientes p   left join bairros b on p.codi_bairros = b.codi_bairros")
        + QStringLiteral(" where 0=0 ");
    // 2.
    if (Status() == stAtivo) sql += QStringLiteral(" and (ativo is null or ativo = 'S')");
    else if (Status() == stInativo) sql += QStringLiteral(" and ativo = 'N'");
    // 3.
    if (!FiltroAdicional.trimmed().isEmpty()) sql += QStringLiteral(" and (") + FiltroAdicional + QLatin1Char(')');
    // 4. The ends of the bands are whole numbers of the installation.
    const QString idade = QStringLiteral(" and ((current_date - nasc_pacientes) / 365)");
    // Conversion to int means that just a number can reach the text. With the defaults the bands
    // are up to 20, 20 to 60 and from 60; both ends are included, so a patient of 20 is found as
    // adolescent and as adult.
    const int adolescente = IdadeAdolescente.toInt(), idoso = IdadeIdoso.toInt();
    switch (FaixaIdade()) {
    case idAdolescente:
        sql += idade + QStringLiteral("<= ") + QString::number(adolescente);
        break;
    case idAdulto:
        sql += idade + QStringLiteral("between ") + QString::number(adolescente) + QStringLiteral(" and ")
            + QString::number(idoso);
        break;
    case idIdoso:
        sql += idade + QStringLiteral(">= ") + QString::number(idoso);
        break;
    default:
        break;
    }
    // 5.
    if (Sexo() == sxMasculino) sql += QStringLiteral(" and sexo_pacientes = 'M'");
    else if (Sexo() == sxFeminino) sql += QStringLiteral(" and sexo_pacientes = 'F'");
    // 6. and 7. Typed values are bound. A pattern is cast to the column's
    // length plus its two "%" (the engine would otherwise give the parameter
    // the column's own length and refuse a full-length value); a text longer
    // than the column can hold is refused with the reason.
    const QString texto = edtValor->text();
    // An empty box adds no condition for names and phones, so the search then returns all patients
    // who pass the other filters.
    const bool temTexto = !texto.isEmpty();
    auto tamanho = [this](const char* campo) { return cdsPesqPac->FieldByName(QLatin1String(campo))->Size; };
    // The size check runs before the value is bound. A district name of 51 characters against a
    // column of 50 shows the message, with the entry box passed along, and stops the search.
    auto cabe = [&](QLineEdit* caixa, const QString& valor, int limite) {
        if (valor.size() <= limite) return true;
        QString titulo;
        if (QAbstractButton* b = grpTipo->checkedButton()) titulo = b->text();
        TFuncaoGeral::Mensagem(QStringLiteral("O valor pesquisado tem %1 caracteres; \"%2\" tem no máximo %3.")
                                   .arg(valor.size())
                                   .arg(titulo)
                                   .arg(limite),
                               caixa);
        return false;
    };
    auto como = [](int limite) { return QStringLiteral(" like cast(? as varchar(%1))").arg(limite + 2); };
    // Names: "Iniciais Nome" without wildcards typed is a prefix, which the
    // index on the upper-cased name answers; otherwise a pattern.
    auto nome = [&](const QString& coluna, int limite) {
        if (!temTexto) return true;
        if (!cabe(edtValor, texto, limite)) return false;
        // With "Iniciais Nome" checked, MARIA searches names starting with MARIA, and MAR%A
        // becomes the pattern MAR%A%. Unchecked, MAR%A becomes %MAR%A%. A typed wildcard has no
        // special meaning to "starting with", so it must go through like.
        const bool curinga = texto.contains(QLatin1Char('%')) || texto.contains(QLatin1Char('_'));
        if (chkIniciais->isChecked() && !curinga) {
            sql += QStringLiteral(" and upper(%1) starting with upper(cast(? as varchar(%2)))").arg(coluna).arg(limite);
            parametros << texto;
        } else {
            sql += QStringLiteral(" and upper(%1) like upper(cast(? as varchar(%2)))").arg(coluna).arg(limite + 2);
            parametros << (chkIniciais->isChecked() ? texto + QLatin1Char('%')
                                                    : QLatin1Char('%') + texto + QLatin1Char('%'));
        }
        return true;
    };
    // Set by contem and read by ordem, so contem has to run before the order by text is added.
    bool poucos = false;
    // A value that fills the whole column can only be the whole value; one
    // character shorter (a whole card in NSUS) it is at the start or after
    // the first character, which the indexes on the column and on its rest
    // answer. Only a value without wildcards, whose last character is not a
    // blank (the comparisons pad with blanks), is taken so.
    auto contem = [&](const QString& coluna, const QString& valor, int limite) {
        if (valor.isEmpty()) return true;
        if (!cabe(Tipo() == tpCPF ? edtMascara : edtValor, valor, limite)) return false;
        const bool literal = !valor.contains(QLatin1Char('%')) && !valor.contains(QLatin1Char('_'))
            && valor.back() != QLatin1Char(' ');
        if (literal && valor.size() == limite) {
            // Eleven digits of a CPF end up here as a plain equality, which needs no pattern.
            sql += QStringLiteral(" and %1 = ?").arg(coluna);
            parametros << valor;
        } else if (literal && Tipo() == tpCartaoSUS && valor.size() == limite - 1) {
            // Fifteen characters in the 16 of NSUS can begin at position 1 or 2 and nowhere else.
            // The two alternatives have a placeholder each, hence the value is bound twice.
            sql += QStringLiteral(" and (%1 starting with cast(? as varchar(%2)) or substring(%1 from 2 for %2) = ?)")
                       .arg(coluna)
                       .arg(limite - 1);
            parametros << valor << valor;
        } else {
            sql += QStringLiteral(" and ") + coluna + como(limite);
            // Bound before the index terms below, because its placeholder stands before theirs in
            // the text.
            parametros << QLatin1Char('%') + valor + QLatin1Char('%');
            // A part of a card or a CPF of several digits is found in few
            // patients: sorting those few is quicker than walking the whole
            // index in its order (a record read per entry). The order is the
            // column's all the same.
            if ((Tipo() == tpCPF || Tipo() == tpCartaoSUS) && valor.size() >= kParteRara) {
                poucos = true;
                // A part made of digits: the candidates come from the indexes
                // on the column from every kPasso-th character on (the value
                // there starts with the part or with its rest after one or two
                // of its digits); the pattern above keeps only the true ones,
                // so the rows are those of the pattern alone, met in the same
                // order of the register.
                const bool digitos = std::all_of(valor.begin(), valor.end(), [](QChar c) {
                    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                });
                if (digitos) {
                    QStringList termos;
                    const int n = int(valor.size());
                    // Example for CPF (limite 11) and the part 45678: q = 1 gives start 1; q = 4
                    // gives starts 4, 3 and 2 with the rests 45678, 5678 and 678; q = 7 gives
                    // starts 7, 6 and 5. With q = 10 the starts 10, 9 and 8 would run past the
                    // column and are skipped. The seven terms cover starts 1 to 7 once each.
                    for (int q = 1; q <= limite; q += kPasso)
                        for (int j = 0; j < kPasso; ++j) {
                            const int inicio = q - j;   // where the occurrence starts
                            // Drops starts before the first character and those where the part
                            // would not fit in the column.
                            if (inicio < 1 || inicio + n - 1 > limite) continue;
                            const QString resto = valor.mid(j);
                            // The position is written into the text and not bound, because an
                            // index on an expression serves just that same expression. Position 1
                            // is the plain column.
                            const QString expr = q == 1 ? coluna : QStringLiteral("substring(%1 from %2)").arg(coluna).arg(q);
                            termos << expr + QStringLiteral(" starting with cast(? as varchar(%1))").arg(resto.size());
                            parametros << resto;
                        }
                    // The parentheses keep the alternatives together, so they narrow the like
                    // condition above and do not widen the whole where clause.
                    sql += QStringLiteral(" and (") + termos.join(QStringLiteral(" or ")) + QLatin1Char(')');
                }
            }
        }
        return true;
    };
    // The column as the sort key, without the index order; equal values in
    // the order of the register's records, as the index gives them.
    auto ordem = [&](const QString& coluna) {
        // Joining an empty text makes the sort key an expression, so the index on the column no
        // longer supplies the order and the few rows found are sorted instead.
        return poucos ? coluna + QStringLiteral(" || '', p.rdb$db_key") : coluna;
    };
    switch (Tipo()) {
    case tpNome:
        if (!nome(QStringLiteral("nome_pacientes"), tamanho("NOME_PACIENTES"))) return false;
        sql += QStringLiteral(" order by nome_pacientes");
        break;
    case tpMae:
        if (!nome(QStringLiteral("nmae_pacientes"), tamanho("NMAE_PACIENTES"))) return false;
        sql += QStringLiteral(" order by nmae_pacientes");
        break;
    case tpNascimento: {
        const QString ini = textoData(edtMascara), fim = textoData(MskDataFinal);
        // A filled start date alone searches from that day onwards; with both dates the two days
        // are included. The end date is looked at once a start date is given.
        if (!TDateEdit::IsEmptyDate(ini)) {
            const QDate dIni = TDateEdit::TextToDate(ini);
            if (!dIni.isValid()) {
                TFuncaoGeral::Mensagem(QStringLiteral("Data Inicial inválida"), edtMascara);
                return false;
            }
            if (!TDateEdit::IsEmptyDate(fim)) {
                const QDate dFim = TDateEdit::TextToDate(fim);
                if (!dFim.isValid()) {
                    TFuncaoGeral::Mensagem(QStringLiteral("Data Final inválida"), MskDataFinal);
                    return false;
                }
                // The period check takes the dates as text; when it refuses them the focus goes
                // back to the end date.
                if (!TFuncaoGeralDatas::ValidaPeriodo(ini, fim, false, true)) {
                    MskDataFinal->setFocus();
                    return false;
                }
                sql += QStringLiteral(" and nasc_pacientes between ? and ?");
                parametros << dIni << dFim;
            } else {
                sql += QStringLiteral(" and nasc_pacientes >= ?");
                parametros << dIni;
            }
        }
        sql += QStringLiteral(" order by nasc_pacientes, nome_pacientes");
        break;
    }
    case tpCPF:
        // The dots and the dash of the mask are removed because the column holds 11 characters,
        // digits without separators. A few digits are searched anywhere in the number.
        if (!contem(QStringLiteral("cpf"), soDigitos(edtMascara->text()), tamanho("CPF"))) return false;
        sql += QStringLiteral(" order by ") + ordem(QStringLiteral("cpf"));
        break;
    case tpFone: {
        // Either phone, or both written one after the other.
        const int limite = tamanho("FONE_PACIENTES") + tamanho("FONE2");
        if (temTexto) {
            if (!cabe(edtValor, texto, limite)) return false;
            // Without coalesce a patient missing one of the phones would give null for the whole
            // concatenation and would not be found by the other.
            sql += QStringLiteral(" and coalesce(fone_pacientes,'')||coalesce(fone2,'')") + como(limite);
            parametros << QLatin1Char('%') + texto + QLatin1Char('%');
        }
        sql += QStringLiteral(" order by fone_pacientes, fone2");
        break;
    }
    case tpCartaoSUS:
        if (!contem(QStringLiteral("nsus"), texto, tamanho("NSUS"))) return false;
        sql += QStringLiteral(" order by ") + ordem(QStringLiteral("nsus"));
        break;
    case tpBairro:
        if (!nome(QStringLiteral("nome_bairros"), tamanho("NOME_BAIRROS"))) return false;
        sql += QStringLiteral(" order by nome_bairros, nome_pacientes");
        break;
    case tpIdentidade:
        if (!contem(QStringLiteral("rgid_pacientes"), texto, tamanho("RGID_PACIENTES"))) return false;
        sql += QStringLiteral(" order by rgid_pacientes");
        break;
    case tpProntuario:
        if (!contem(QStringLiteral("Matric"), texto, tamanho("MATRIC"))) return false;
        sql += QStringLiteral(" order by Matric");
        break;
    default:
        break;
    }
    return true;
}

void TfrmPesquisaPacientes::btnConsultarClick()
{
    QString sql;
    QVariantList parametros;
    // A refused value leaves the previous result on the screen and its load untouched.
    if (!MontaSQL(sql, parametros)) return;
    // 8.
    edtReg->setText(QStringLiteral("Aguarde ..."));
    // Painted at once, since the query below blocks the event loop and a normal update would show
    // the text too late.
    edtReg->repaint();
    {
        CursorEspera cursor;
        // The cursor of an earlier search is released before a new one opens, so its rows cannot
        // mix with the new result.
        encerraCarga();
        try {
            abreConsulta(sql, parametros);
            // A time of 0 means no time limit; the first portion is bounded by the number of rows
            // alone.
            carregaLinhas(kPrimeiraCarga, 0);
        } catch (...) {
            // Leaves no half-open load behind and removes the waiting text before the error goes
            // on to the caller.
            encerraCarga();
            edtReg->clear();
            throw;
        }
    }
    atualizaContagem();
    // 9.
    AjustaAltura();
    // Selecting the row triggers linhaAtualMudou, which fills the boxes; with no rows that signal
    // may not come, so they are cleared directly.
    if (dsPesqPac->rowCount() > 0) grdPesqPac->selectRow(0);
    else mostraLinha(-1);
    // 10.
    grdPesqPac->setFocus();
    // Started last, so the first rows are in place before the remaining ones are fetched. If the
    // first portion reached the end, m_carga is already empty and no timer runs.
    if (m_carga) m_tmrCarga->start();
}

void TfrmPesquisaPacientes::abreConsulta(const QString& sql, const QVariantList& parametros)
{
    DbConnection* conexao = dmConexao ? &dmConexao->SQLConexao : nullptr;
    if (!conexao || !conexao->isOpen()) throw DbError(QStringLiteral("Conexão com o banco de dados não está aberta."));
    // Kept in a local variable until the end: if preparing or opening throws, m_carga stays empty
    // and the destructor frees the statement and then the transaction.
    auto carga = std::make_unique<Carga>();
    carga->Transacao = conexao->startReadTransaction();
    carga->Comando = std::make_unique<DbStatement>(*carga->Transacao, sql);
    carga->Comando->bindAll(parametros);
    carga->Comando->open();
    // The same dataset object for every search: callers keep reading it.
    cdsPesqPac->Close();
    cdsPesqPac->CommandText = sql;
    // Creates an empty dataset with the same fields; the result rows do not go into it but into
    // m_linhas.
    cdsPesqPac->CreateDataSet();
    m_linhas.Reinicia(cdsPesqPac->FieldCount());
    // One flag per column, 1 for values kept in memory. Seven of the twelve columns are details
    // and get 0, which leaves the five shown in the grid; detalhe reads the others when a row
    // becomes current.
    m_guardadas.assign(size_t(cdsPesqPac->FieldCount()), 1);
    for (const auto& f : cdsPesqPac->Fields())
        if (indiceDetalhe(f->FieldName) >= 0) m_guardadas[size_t(f->Index())] = 0;
    // Forgets the cached details, so a patient changed since the last search is read afresh.
    m_detalhe = Detalhe();
    dsPesqPac->Reinicia(cdsPesqPac, &m_linhas);
    QVector<TPesqGenModelo::Coluna> colunas;
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } grade[] = {{"CODI_PACIENTES", "Código", 55},
                 {"NOME_PACIENTES", "Nome", 329},
                 {"NASC_PACIENTES", "Nascimento", 75},
                 {"NOME_BAIRROS", "Bairro", 130},
                 {"NSUS", "Cartão SUS", 110}};
    for (const auto& g : grade) {
        TPesqGenModelo::Coluna c;
        c.Campo = cdsPesqPac->FieldByName(QLatin1String(g.campo))->Index();
        c.Titulo = QString::fromUtf8(g.titulo);
        colunas << c;
    }
    dsPesqPac->DefineColunas(colunas);
    // A date is never cut: its column is at least as wide as a date in the
    // grid's font, with the cell's margins.
    const int larguraData = grdPesqPac->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000"))
        + 2 * (grdPesqPac->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grdPesqPac) + 1) + 6;
    for (int i = 0; i < int(std::size(grade)); ++i)
        grdPesqPac->setColumnWidth(
            i, qstrcmp(grade[i].campo, "NASC_PACIENTES") == 0 ? std::max(grade[i].largura, larguraData) : grade[i].largura);
    // From here on the load counts as running, so this is done once the model and the columns are
    // ready.
    m_carga = std::move(carga);
}

// Reads up to maxLinhas rows (or for about maxMs, when above 0).
int TfrmPesquisaPacientes::carregaLinhas(int maxLinhas, qint64 maxMs)
{
    if (!m_carga) return 0;
    // The position of the first new row. With 100 rows loaded and 40 read, the model is told about
    // rows 100 to 140, the end not included.
    const int de = m_linhas.Linhas();
    int lidas = 0;
    bool fim = false;
    try {
        // lidas is filled by reference, so after an exception it still tells how many rows
        // arrived; those are announced to the model before the error is passed on.
        fim = m_linhas.LeCursor(*m_carga->Comando, cdsPesqPac->Fields(), maxLinhas, maxMs, lidas, &m_guardadas);
    } catch (...) {
        encerraCarga();
        if (lidas > 0) dsPesqPac->LinhasNovas(de, de + lidas);
        throw;
    }
    if (fim) encerraCarga();
    if (lidas > 0) dsPesqPac->LinhasNovas(de, de + lidas);
    return lidas;
}

// The dataset keeps the row the dialog closed on (none: empty); the rows
// read are freed.
void TfrmPesquisaPacientes::guardaLinha(int origem)
{
    // Starts from an empty dataset, so without a valid row the caller finds it open and empty.
    cdsPesqPac->CreateDataSet();
    if (origem >= 0 && origem < m_linhas.Linhas()) {
        cdsPesqPac->Append();
        // The values must be copied before m_linhas is emptied below. Columns not kept in memory
        // come from detalhe, which may query the database for this one patient.
        for (const auto& f : cdsPesqPac->Fields())
            f->SetValue(m_guardadas[size_t(f->Index())] ? dsPesqPac->ValorCampo(origem, f->Index())
                                                        : detalhe(origem, f->Index()));
        cdsPesqPac->Post();
        // Merges the appended record into the data, so the dataset shows no pending change.
        cdsPesqPac->MergeChangeLog();
    }
    // The model lets go of the rows before they are freed.
    dsPesqPac->Reinicia(nullptr, nullptr);
    m_linhas.Reinicia(0);
#ifdef __GLIBC__
    // What a big result leaves free goes back to the system.
    malloc_trim(0);
#endif
}

void TfrmPesquisaPacientes::continuaCarga()
{
    if (!m_carga) return;
    // The same limit of 9 rows as in AjustaAltura. The window is resized just when a slice crosses
    // it, so a size chosen by the user is not undone at each slice.
    const bool poucas = dsPesqPac->rowCount() <= 9;
    try {
        // The number of rows is left open and the time sets the limit, about 40 ms for a slice.
        carregaLinhas(INT_MAX, kFatiaMs);
    } catch (const std::exception& e) {
        // carregaLinhas has already ended the load, so the timer is not started again; the rows
        // read so far stay in the grid.
        edtReg->clear();
        TFuncaoGeral::Mensagem(QString::fromUtf8(e.what()));
        return;
    }
    atualizaContagem();
    if (poucas != (dsPesqPac->rowCount() <= 9)) AjustaAltura();
    // The first portion may have been empty, in which case no row was selected yet.
    if (linhaAtual() < 0 && dsPesqPac->rowCount() > 0) grdPesqPac->selectRow(0);
    if (m_carga) m_tmrCarga->start();
}

void TfrmPesquisaPacientes::encerraCarga()
{
    if (!m_carga) return;
    // Moved out of the member first, so m_carga is empty whatever happens next and a second call
    // returns at once.
    std::unique_ptr<Carga> carga = std::move(m_carga);
    // The statement belongs to the transaction and must be freed before the commit.
    carga->Comando.reset();
    try {
        if (carga->Transacao && carga->Transacao->isActive()) carga->Transacao->commit();
    } catch (const DbError&) {
        // a read-only transaction: nothing to keep
    }
}

void TfrmPesquisaPacientes::CarregaTudo()
{
    // With no load running all rows are already here. Otherwise the rest is read in one go,
    // without a time limit; a timer event still pending then finds m_carga empty and does nothing.
    if (!m_carga) return;
    CursorEspera cursor;
    carregaLinhas(INT_MAX, 0);
    atualizaContagem();
    AjustaAltura();
}

void TfrmPesquisaPacientes::atualizaContagem()
{
    // While rows are still coming the box keeps saying so.
    if (m_carga) edtReg->setText(QStringLiteral("Aguarde ..."));
    else edtReg->setText(QString::number(m_linhas.Linhas()) + QStringLiteral(" pacientes"));
}

void TfrmPesquisaPacientes::AjustaAltura()
{
    // Up to 9 rows give a grid of 150 and a window of 345, the height set in the constructor; 10
    // rows or more give 311 and 506. Equal minimum and maximum heights fix the grid, so the layout
    // cannot stretch it.
    const int grade = dsPesqPac->rowCount() > 9 ? 311 : 150;
    grdPesqPac->setMinimumHeight(grade);
    grdPesqPac->setMaximumHeight(grade);
    // The grid plus 195 for the rest, or what the rest takes in this layout.
    layout()->activate();
    resize(width(), std::max(grade + 195, layout()->minimumSize().height()));
}

// ---------------------------------------------------------------- rows

int TfrmPesquisaPacientes::linhaAtual() const
{
    const QModelIndex i = grdPesqPac->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// A grid row is translated through Origem to its position in m_linhas; the detail methods expect
// that position and not the grid row.
void TfrmPesquisaPacientes::linhaAtualMudou()
{
    dsPesqPac->DefineLinhaAtual(linhaAtual());
    mostraLinha(dsPesqPac->Origem(linhaAtual()));
}

// The boxes under the grid follow the current row.
void TfrmPesquisaPacientes::mostraLinha(int origem)
{
    const struct {
        QLineEdit* caixa;
        const char* campo;
    } caixas[] = {{dbedtMae, "NMAE_PACIENTES"},  {dbedtPai, "NPAI_PACIENTES"}, {dbedtFone, "FONE_PACIENTES"},
                  {dbedtCelular, "FONE2"},        {dbedtCPF, "CPF"},            {dbedtIdent, "RGID_PACIENTES"},
                  {dbedtProntuario, "MATRIC"}};
    for (const auto& c : caixas) {
        // An origem outside the loaded rows, such as -1, leaves the field null and empties the
        // boxes. For a valid row the seven calls to detalhe share one database read.
        TField* f = origem >= 0 && origem < m_linhas.Linhas() ? cdsPesqPac->FindField(QLatin1String(c.campo)) : nullptr;
        c.caixa->setText(f ? TPesqGenModelo::TextoDoValor(*f, detalhe(origem, f->Index())) : QString());
    }
}

QVariant TfrmPesquisaPacientes::detalhe(int origem, int campo)
{
    if (origem < 0 || origem >= m_linhas.Linhas() || campo < 0 || campo >= cdsPesqPac->FieldCount()) return {};
    const int i = indiceDetalhe(cdsPesqPac->Fields()[size_t(campo)]->FieldName);
    // Columns kept in memory are answered directly from the loaded rows.
    if (i < 0) return dsPesqPac->ValorCampo(origem, campo);
    const QString codigo = dsPesqPac->Texto(origem, 0);
    // The patient code is the key of this one-patient cache; another row or a failed read makes it
    // load again.
    if (!m_detalhe.Lido || m_detalhe.Codigo != codigo) {
        m_detalhe = Detalhe();
        m_detalhe.Codigo = codigo;
        DbConnection* conexao = dmConexao ? &dmConexao->SQLConexao : nullptr;
        if (!conexao || !conexao->isOpen()) return {};
        QStringList colunas;
        for (const char* d : kDetalhes) colunas << QString::fromLatin1(d);
        try {
            auto tr = conexao->startReadTransaction();
            const auto linhas = tr->select(QStringLiteral("select ") + colunas.join(QStringLiteral(", "))
                                               + QStringLiteral(" from pacientes where codi_pacientes = ?"),
                                           {codigo.toLongLong()});
            // Ends the read transaction right away, so browsing the grid does not hold one open
            // for each row.
            tr->commit();
            // A patient deleted since the search returns no row. Valores then stays empty and the
            // boxes blank, and as the read itself succeeded it is not repeated while this row is
            // current.
            if (!linhas.isEmpty()) m_detalhe.Valores = linhas.first();
        } catch (const DbError&) {
            // the boxes stay empty; the next row asked for reads again
            return {};
        }
        m_detalhe.Lido = true;
    }
    // The index fits because the columns were selected in the order of kDetalhes.
    return i < m_detalhe.Valores.size() ? m_detalhe.Valores[i] : QVariant();
}

void TfrmPesquisaPacientes::moveLinha(int delta)
{
    const int n = dsPesqPac->rowCount();
    if (n == 0) return;
    // Keeps the target inside the grid: on the last of 5 rows, +1 stays on row 4. With no current
    // row, -1 + 1 gives row 0.
    const int alvo = std::clamp(linhaAtual() + delta, 0, n - 1);
    grdPesqPac->selectRow(alvo);
}

void TfrmPesquisaPacientes::btnPrimeiroClick()
{
    if (dsPesqPac->rowCount() > 0) grdPesqPac->selectRow(0);
}

void TfrmPesquisaPacientes::btnUltimoClick()
{
    // Reads the remaining rows first; otherwise the jump would end on the last row loaded so far
    // and not on the last of the result.
    CarregaTudo();
    if (dsPesqPac->rowCount() > 0) grdPesqPac->selectRow(dsPesqPac->rowCount() - 1);
}

void TfrmPesquisaPacientes::grdPesqPacDblClick()
{
    const int origem = dsPesqPac->Origem(linhaAtual());
    // Without a current row the code stays empty, although the dialog is still accepted.
    if (cdsPesqPac->Active() && origem >= 0 && origem < m_linhas.Linhas())
        CodigoEscolhido = dsPesqPac->Texto(origem, 0);
    accept();
}

void TfrmPesquisaPacientes::grdPesqPacKeyPress(QChar key)
{
    // A letter typed in the grid begins a new name: it replaces the text, and the cursor is put
    // after it so that typing goes on. The upper case is applied here because setText does not
    // trigger the box's textEdited handler.
    if (!((key >= QLatin1Char('A') && key <= QLatin1Char('Z')) || (key >= QLatin1Char('a') && key <= QLatin1Char('z'))))
        return;
    edtValor->setText(QString(key).toUpper());
    edtValor->setCursorPosition(1);
    if (edtValor->isVisibleTo(this)) edtValor->setFocus();
}

void TfrmPesquisaPacientes::TeclaConsulta(int key)
{
    // The search selects row 0, so Down then lands on the second row, while Up stays on the first.
    btnConsultarClick();
    if (key == Qt::Key_Down) moveLinha(1);
    else if (key == Qt::Key_Up) moveLinha(-1);
}

void TfrmPesquisaPacientes::MskDataFinalEnter()
{
    // Proposes the start date as the end date, which makes a search for a single day; an end date
    // already typed is kept.
    if (!TDateEdit::IsEmptyDate(textoData(edtMascara)) && TDateEdit::IsEmptyDate(textoData(MskDataFinal)))
        MskDataFinal->setText(edtMascara->text());
}

// ---------------------------------------------------------------- events

bool TfrmPesquisaPacientes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == MskDataFinal) {
        MskDataFinalEnter();
        return false;
    }
    // The Tab press is handled by the control being left, and its release reaches the button that
    // has just got the focus; from there the focus moves on to the chosen search type.
    if (event->type() == QEvent::KeyRelease && watched == btnConsultar
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        if (QAbstractButton* b = grpTipo->checkedButton()) b->setFocus();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    const int key = k->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == edtValor || watched == MskDataFinal || watched == edtMascara) {
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            TeclaConsulta(key);
            return true;
        }
        if (enter) {
            // In the first masked box Enter moves on, to the end date when that is shown; in the
            // other entry boxes it starts the search. Returning true keeps the dialog from
            // treating Enter as its own.
            if (watched == edtMascara) focusNextChild();
            else btnConsultarClick();
            return true;
        }
    } else if (watched == grdPesqPac) {
        if (enter) {
            grdPesqPacDblClick();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        const QString t = k->text();
        // Just unaccented letters start a new name; other keys, such as the arrows, go on to the
        // grid's own handling.
        if (t.size() == 1 && t[0].isLetter() && t[0].unicode() < 128) {
            grdPesqPacKeyPress(t[0]);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
