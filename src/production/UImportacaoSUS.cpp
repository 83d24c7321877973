/*
 * Drives a window that works in two stages: a calculate step opens and checks the chosen source,
 * and a start step imports it. The chosen option decides which opener and which importer run, and
 * m_aberto carries the result of the first stage to the second. Changing the option, leaving a
 * date field or finishing a run discards the opened data, so a new calculation must come before
 * each import. For the SIGTAP option the rows of s_pa are held in memory with the latest
 * competence, and the import steps run in a fixed order while a change log is open.
 */
#include "UImportacaoSUS.h"

#include "ClassRegistry.h"
#include "DataSet.h"
#include "Db.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UTabelaSIGTAP.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmImportacaoSUS);

namespace {

// The files the folder must hold, in the order they are looked for.
const char* const kArquivosSIGTAP[] = {"s_pa", "s_pacbo", "s_pacid", "s_cdn", "s_pasrv", "s_proced"};

}  // namespace

// Builds the controls, lays them out, and connects the signals last, so that filling the combo and
// setting initial values runs none of the handlers.
TfrmImportacaoSUS::TfrmImportacaoSUS(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmImportacaoSUS"));
    setWindowTitle(QStringLiteral("Importação de dados SUS"));

    cboxImportacao = componente<QComboBox>(this, "cboxImportacao");
    cboxImportacao->addItems({QStringLiteral("CadSUS Centralizador"), QStringLiteral("Atualiza Cartão do SUS"),
                              QStringLiteral("Arquivos BPA Magnético"), QStringLiteral("Funcionários CNES")});
    // Starts with no option chosen. Index -1 matches none of the op constants, so the Procurar
    // button does nothing until the user picks one.
    cboxImportacao->setCurrentIndex(-1);
    edtCaminho = componente<QLineEdit>(this, "edtCaminho");
    spbtnPesqCaminho = botao<QToolButton>(this, "spbtnPesqCaminho", QStringLiteral("..."));
    spbtnPesqCaminho->setToolTip(QStringLiteral("Procurar"));
    spbtnPesqCaminho->setAccessibleName(QStringLiteral("Procurar caminho"));
    edtDataInicial = componente<QLineEdit>(this, "edtDataInicial");
    edtDataFinal = componente<QLineEdit>(this, "edtDataFinal");
    // With this mask text() still returns the two slashes when nothing was typed, so an empty date
    // reads as "//" and not as an empty string.
    for (QLineEdit* e : {edtDataInicial, edtDataFinal}) e->setInputMask(QStringLiteral("99/99/9999;_"));
    chkProcedimentos = botao<QCheckBox>(this, "chkProcedimentos", QStringLiteral("Procedimentos"));
    chkCruzamentoCBO = botao<QCheckBox>(this, "chkCruzamentoCBO", QStringLiteral("Cruzam. CBO"));
    chkCruzamentoCID = botao<QCheckBox>(this, "chkCruzamentoCID", QStringLiteral("Cruzam. CID"));
    chkProcedimentos->setChecked(true);
    chkCruzamentoCBO->setChecked(true);
    chkCruzamentoCID->setChecked(false);
    memInfo = componente<QPlainTextEdit>(this, "memInfo");
    memInfo->setAccessibleName(QStringLiteral("Informações"));
    memInfo->setReadOnly(true);
    memInfo->setMinimumSize(520, 220);
    prgbarImporta = componente<QProgressBar>(this, "prgbarImporta");
    prgbarImporta->setValue(0);
    edtQtd = componente<QLineEdit>(this, "edtQtd");
    edtQtd->setReadOnly(true);
    edtQtd->setFocusPolicy(Qt::NoFocus);
    edtQtd->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    edtQtd->setAccessibleName(QStringLiteral("Registros encontrados"));
    btnCalcular = botao<QPushButton>(this, "btnCalcular", QStringLiteral("Calcular"));
    btnImporta = botao<QPushButton>(this, "btnImporta", QStringLiteral("Iniciar"));
    btnFecha = botao<QPushButton>(this, "btnFecha", QStringLiteral("Fechar"));
    // Calcular and Iniciar take turns: outside a run one is enabled and the other is not, and
    // every path that drops the opened data goes back to this state.
    btnImporta->setEnabled(false);

    auto* g = new QGridLayout;
    int l = 0;
    g->addWidget(rotulo(QStringLiteral("Dados a importar"), cboxImportacao, this), l, 0);
    g->addWidget(cboxImportacao, l++, 1);
    auto* caminho = new QHBoxLayout;
    caminho->addWidget(edtCaminho, 1);
    caminho->addWidget(spbtnPesqCaminho);
    g->addWidget(rotulo(QStringLiteral("Caminho"), edtCaminho, this), l, 0);
    g->addLayout(caminho, l++, 1);
    auto* datas = new QHBoxLayout;
    datas->addWidget(rotulo(QStringLiteral("Data Inicial:"), edtDataInicial, this, QStringLiteral("lblDataInicial")));
    datas->addWidget(edtDataInicial);
    datas->addWidget(rotulo(QStringLiteral("Data Final:"), edtDataFinal, this, QStringLiteral("lblDataFinal")));
    datas->addWidget(edtDataFinal);
    datas->addStretch();
    g->addLayout(datas, l++, 1);
    auto* marcas = new QHBoxLayout;
    for (QCheckBox* c : {chkProcedimentos, chkCruzamentoCBO, chkCruzamentoCID}) marcas->addWidget(c);
    marcas->addStretch();
    g->addLayout(marcas, l++, 1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(memInfo, 1);
    auto* progresso = new QHBoxLayout;
    progresso->addWidget(prgbarImporta, 1);
    progresso->addWidget(edtQtd);
    principal->addLayout(progresso);
    principal->addLayout(linhaDeBotoes({btnCalcular, btnImporta, btnFecha}));
    // The same fields are hidden again at the start of cboxImportacaoChange; a control added for
    // one option has to be entered in both lists.
    for (QWidget* w : std::initializer_list<QWidget*>{edtDataInicial, edtDataFinal, chkProcedimentos, chkCruzamentoCBO,
                                                      chkCruzamentoCID})
        w->setVisible(false);
    // The labels have no member of their own and are found by the object names given to rotulo
    // above. The result is used without a test, so the names must stay equal here, there and in
    // cboxImportacaoChange.
    findChild<QLabel*>(QStringLiteral("lblDataInicial"))->setVisible(false);
    findChild<QLabel*>(QStringLiteral("lblDataFinal"))->setVisible(false);

    connect(cboxImportacao, &QComboBox::currentIndexChanged, this, &TfrmImportacaoSUS::cboxImportacaoChange);
    connect(spbtnPesqCaminho, &QToolButton::clicked, this, &TfrmImportacaoSUS::spbtnPesqCaminhoClick);
    connect(btnCalcular, &QPushButton::clicked, this, &TfrmImportacaoSUS::btnCalcularClick);
    connect(btnImporta, &QPushButton::clicked, this, &TfrmImportacaoSUS::btnImportaClick);
    connect(btnFecha, &QPushButton::clicked, this, [this] { fechaJanela(); });
    for (QLineEdit* e : {edtDataInicial, edtDataFinal}) e->installEventFilter(this);

    // Holders of the codes proposed to new patients, neighbourhoods and
    // professionals: a code another workstation took meanwhile is replaced there.
    const auto chave = [this](const QString& campo) {
        // Each holder is a dataset with a single BigInt field, named after the code it carries,
        // and one posted row that starts at 0.
        auto* ds = new TClientDataSet(this, campo);
        ds->AddField(campo, DbType::BigInt);
        ds->CreateDataSet();
        ds->Append();
        ds->SetValue(campo, 0);
        ds->Post();
        return ds;
    };
    cdsChavePaciente = chave(QStringLiteral("CODI_PACIENTES"));
    cdsChaveBairro = chave(QStringLiteral("CODI_BAIRROS"));
    cdsChaveFuncionario = chave(QStringLiteral("COD"));
}

// Defined here and not in the header because m_base is a unique_ptr to a class the header only
// declares; destroying it needs the full type from Db.h.
TfrmImportacaoSUS::~TfrmImportacaoSUS() = default;

bool TfrmImportacaoSUS::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed and still goes on to the base class, so the field handles its own
    // loss of focus. Qt also sends FocusOut when the whole window is deactivated, so switching to
    // another program with the cursor in a date counts as leaving it.
    if (event->type() == QEvent::FocusOut && (watched == edtDataInicial || watched == edtDataFinal)) edtDataExit();
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmImportacaoSUS::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    TFuncaoGeral::PosicionaForm(objectName(), 2, 10);
    TFuncaoGeral::PeriodoMesAtual(edtDataInicial, edtDataFinal, 10);
    m_podeFechar = true;
}

void TfrmImportacaoSUS::FormClose(QObject* Sender, TCloseAction& Action)
{
    // A run in progress keeps the window open, without a word.
    if (!m_podeFechar) {
        Action = caNone;
        return;
    }
    // Drops the rows and closes the outside database before the base class handles the closing.
    fechaTabelas();
    TfrmCustomBase::FormClose(Sender, Action);
}

// Hides what belongs to single options, then shows the fields of the new one: the dates for
// CadSUS, the three check boxes for BPA. Whatever was opened belongs to the previous option, so it
// is discarded and Calcular is required again.
void TfrmImportacaoSUS::cboxImportacaoChange()
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtDataInicial, edtDataFinal, chkProcedimentos, chkCruzamentoCBO,
                                                      chkCruzamentoCID})
        w->setVisible(false);
    findChild<QLabel*>(QStringLiteral("lblDataInicial"))->setVisible(false);
    findChild<QLabel*>(QStringLiteral("lblDataFinal"))->setVisible(false);
    spbtnPesqCaminho->setEnabled(true);
    edtCaminho->setEnabled(true);
    const int op = cboxImportacao->currentIndex();
    if (op == opCadSUS) {
        for (QWidget* w : {static_cast<QWidget*>(edtDataInicial), static_cast<QWidget*>(edtDataFinal)}) w->setVisible(true);
        findChild<QLabel*>(QStringLiteral("lblDataInicial"))->setVisible(true);
        findChild<QLabel*>(QStringLiteral("lblDataFinal"))->setVisible(true);
        edtDataInicial->setFocus(Qt::OtherFocusReason);
    } else if (op == opBPAMagnetico) {
        for (QCheckBox* c : {chkProcedimentos, chkCruzamentoCBO, chkCruzamentoCID}) c->setVisible(true);
    }
    fechaTabelas();
    btnCalcular->setEnabled(true);
    btnImporta->setEnabled(false);
}

// Runs on every exit from a date field, even when the date was not changed, so moving through the
// dates after Calcular also means calculating again.
void TfrmImportacaoSUS::edtDataExit()
{
    fechaTabelas();
    btnCalcular->setEnabled(true);
    btnImporta->setEnabled(false);
}

// Three options ask for a database file and the BPA one for a folder. A cancelled dialog returns
// an empty text and leaves the typed path as it was.
void TfrmImportacaoSUS::spbtnPesqCaminhoClick()
{
    const int op = cboxImportacao->currentIndex();
    const QString filtro = QStringLiteral("Base de dados Interbase (*.gdb)");
    if (op == opCadSUS || op == opCartaoSUS) {
        const QString a = Dialogs::openFileName(windowTitle(), QStringLiteral("DB_CNS.GDB"), filtro);
        if (!a.isEmpty()) edtCaminho->setText(a);
    } else if (op == opFuncionariosCNES) {
        const QString a = Dialogs::openFileName(windowTitle(), QStringLiteral("*.gdb"), filtro);
        if (!a.isEmpty()) edtCaminho->setText(a);
    } else if (op == opBPAMagnetico) {
        const QString digitada = edtCaminho->text().trimmed();
        // Starts from the folder already typed when it exists, otherwise from the root of the file
        // system.
        const QString inicio = !digitada.isEmpty() && QDir(digitada).exists() ? digitada : QDir::rootPath();
        const QString p = Dialogs::folderName(QStringLiteral("Selecione a Pasta onde estão os arquivos do BPA"), inicio);
        if (!p.isEmpty()) edtCaminho->setText(QDir::toNativeSeparators(p));
    }
}

void TfrmImportacaoSUS::btnCalcularClick()
{
    const int op = cboxImportacao->currentIndex();
    if (op >= 0) {
        const QString caminho = edtCaminho->text().trimmed();
        if (caminho.isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Indique a base de dados"), edtCaminho);
            return;
        }
        // A network path (\\host\path) is opened by its server and cannot be looked at from here.
        if (op != opBPAMagnetico && !caminho.startsWith(QStringLiteral("\\\\")) && !QFileInfo(caminho).isFile()) {
            // The BPA option skips this test because its path is a folder; AbreTabelasSIGTAP looks
            // for the files in it.
            TFuncaoGeral::Mensagem(QStringLiteral("Caminho do arquivo incorreto"), edtCaminho);
            return;
        }
        bool aberto = false;
        switch (op) {
        case opCadSUS: aberto = AbreBaseCadSUS(); break;
        case opCartaoSUS: aberto = AbreBaseCartaoSUS(); break;
        case opBPAMagnetico: aberto = AbreTabelasSIGTAP(); break;
        case opFuncionariosCNES: aberto = AbreBaseCNES(); break;
        default: break;
        }
        // A failed opening leaves the buttons untouched, so the user can correct the path and
        // press Calcular again.
        if (!aberto) return;
    }
    btnCalcular->setEnabled(false);
    btnImporta->setEnabled(true);
}

void TfrmImportacaoSUS::btnImportaClick()
{
    // Must be cleared before the work starts: the progress methods process events during the run,
    // and FormClose reads this flag to refuse a close that arrives then.
    m_podeFechar = false;
    btnFecha->setEnabled(false);
    btnImporta->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Whatever the end of the run, the window is given back to the user.
    struct TRestaura {
        // The destructor runs on the early return, on a normal end and when an import step throws.
        // Because it also calls fechaTabelas, Iniciar stays disabled and each run needs its own
        // Calcular. It must be declared after the override cursor is set, so that set and restore
        // stay paired.
        TfrmImportacaoSUS* f;
        ~TRestaura()
        {
            f->btnCalcular->setEnabled(true);
            f->btnFecha->setEnabled(true);
            f->m_podeFechar = true;
            f->fechaTabelas();
            if (f->m_log.isOpen()) f->m_log.close();
            QApplication::restoreOverrideCursor();
        }
    } restaura{this};
    // False when Calcular was pressed with no option chosen, since nothing is opened in that case.
    if (!m_aberto) return;
    switch (cboxImportacao->currentIndex()) {
    case opCadSUS: ImportaCadSUS(); break;
    case opCartaoSUS: AtualizaCartaoSUS(); break;
    case opBPAMagnetico: ImportaTabelasSIGTAP(); break;
    case opFuncionariosCNES: ImportaFuncionariosCNES(); break;
    default: break;
    }
}

// Returns to the state before Calcular and can be called repeatedly; m_base is null for the SIGTAP
// option, hence the test. m_competencia and m_pasta are kept, so Competencia() still answers after
// a run.
void TfrmImportacaoSUS::fechaTabelas()
{
    m_aberto = false;
    m_linhasPa.clear();
    m_procedimentos.clear();
    if (m_base) m_base->close();
    m_base.reset();
    m_consultaBase.clear();
    m_parametrosBase.clear();
    m_linhasBase = 0;
}

// Requires all six files before reading any, although only s_pa is loaded here, so a missing
// relation file is reported now and not halfway through the import. Every failure returns with
// m_aberto still false from the fechaTabelas call.
bool TfrmImportacaoSUS::AbreTabelasSIGTAP()
{
    fechaTabelas();
    // The folder is read directly; the CONFIG_AUX connection text Conexao_ODBC is not needed.
    m_pasta = edtCaminho->text().trimmed();
    for (const char* nome : kArquivosSIGTAP) {
        if (TTabelaSIGTAP::Arquivo(m_pasta, QLatin1String(nome)).isEmpty()) {
            TFuncaoGeral::Mensagem(QStringLiteral("Arquivo ") + QLatin1String(nome) + QStringLiteral(".dbf faltando"));
            return false;
        }
    }
    QVector<QStringList> linhas;
    try {
        // The order of this list is the order of the members of TLinhaPa: the rows are copied by
        // position below, and l[11] is pa_cmp. A column added or moved here must change in both
        // places.
        linhas = TTabelaSIGTAP::Le(m_pasta, QStringLiteral("s_pa"),
                                   {QStringLiteral("pa_id"), QStringLiteral("pa_dv"), QStringLiteral("pa_dc"),
                                    QStringLiteral("pa_ctf"), QStringLiteral("pa_idademn"), QStringLiteral("pa_idademx"),
                                    QStringLiteral("pa_sexo"), QStringLiteral("pa_idebpa"), QStringLiteral("pa_total"),
                                    QStringLiteral("pa_exigcbo"), QStringLiteral("pa_cpx"), QStringLiteral("pa_cmp")});
    } catch (const ETabelaSIGTAP& e) {
        TFuncaoGeral::Mensagem(e.Mensagem);
        return false;
    }
    QString maior;
    QVector<TLinhaPa> pa;
    pa.reserve(linhas.size());
    for (const QStringList& l : linhas) {
        pa << TLinhaPa{l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8], l[9], l[10], l[11]};
        // Plain text comparison finds the latest competence because year comes before month:
        // "202401" is greater than "202312".
        if (l[11] > maior) maior = l[11];
    }
    if (!TTabelaSIGTAP::CompetenciaValida(maior)) {
        TFuncaoGeral::Mensagem(QStringLiteral("Competência inválida no arquivo s_pa.dbf: [") + maior + QStringLiteral("]"));
        return false;
    }
    // Members are filled only after the competence is accepted, so a rejected file leaves no rows
    // behind.
    m_linhasPa = std::move(pa);
    m_competencia = maior;
    // m_procedimentos stores positions in m_linhasPa, not copies, so that vector must not be
    // reordered or shortened while the list is in use. Rows of older competences or without a
    // financing code stay in m_linhasPa but are not counted in edtQtd.
    for (int i = 0; i < m_linhasPa.size(); ++i)
        if (m_linhasPa[i].cmp == m_competencia && !m_linhasPa[i].ctf.isEmpty()) m_procedimentos << i;
    edtQtd->setText(QString::number(m_procedimentos.size()));
    m_aberto = true;
    return true;
}

// The name depends on m_competencia, so it is meaningful only after AbreTabelasSIGTAP has
// succeeded; competence 202401 gives "BPA Proced202401.txt".
QString TfrmImportacaoSUS::ArquivoLog() const
{
    const QDir dados(TConfigLocal::DataFolder());
    const QString nome = QStringLiteral("BPA Proced") + m_competencia + QStringLiteral(".txt");
    if (QDir(dados.filePath(QStringLiteral("Exp"))).exists()) return QDir(dados.filePath(QStringLiteral("Exp"))).filePath(nome);
    return QDir(dados.filePath(QStringLiteral("BPA"))).filePath(nome);
}

QString TfrmImportacaoSUS::PastaBackup() { return QDir(TConfigLocal::DataFolder()).filePath(QStringLiteral("BPA")); }

// The check boxes govern the procedures and the CBO and CID relations; the four remaining steps
// run every time. An exception in any step skips the rest, including the closing line and the
// final message, and btnImportaClick then closes the log.
void TfrmImportacaoSUS::ImportaTabelasSIGTAP()
{
    memInfo->clear();
    btnImporta->setEnabled(false);
    const QString log = ArquivoLog();
    // Creates the BPA folder when it is absent. Exp is never created here, since ArquivoLog picks
    // it only if it already exists.
    QDir().mkpath(QFileInfo(log).absolutePath());
    m_log.setFileName(log);
    // Truncate makes a second import of the same competence replace the earlier log, as both have
    // the same name.
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ETabelaSIGTAP(QStringLiteral("Não foi possível criar o arquivo ") + log + QStringLiteral(": ")
                            + m_log.errorString());
    // The log is dated by the server, while the memo lines written by info carry the clock of this
    // workstation.
    registra(QStringLiteral("Procedimentos Atualizados em ")
             + TFuncaoGeral::DataHoraServidor().date().toString(QStringLiteral("dd/MM/yyyy")));
    registra(QStringLiteral("---------------------------------------"));
    memInfo->appendPlainText(QStringLiteral("As modificações ficarão registradas no arquivo abaixo."));
    memInfo->appendPlainText(QDir::toNativeSeparators(QFileInfo(log).absoluteFilePath()));
    memInfo->appendPlainText(QStringLiteral("------------- "));

    if (chkProcedimentos->isChecked()) ImportaProcedimentos();
    if (chkCruzamentoCBO->isChecked()) ImportaCBO();
    if (chkCruzamentoCID->isChecked()) ImportaCID();
    ImportaProcedRegistro();
    ImportaServicos();
    ImportaClassificacoes();
    ImportaProcedServClas();

    registra(QStringLiteral("-------------------------------------"));
    m_log.close();
    info(QStringLiteral(" - Atualização concluida"));
    edtQtd->setText(QStringLiteral("0"));
    TFuncaoGeral::Mensagem(QStringLiteral("Processo concluido"));
}

void TfrmImportacaoSUS::info(const QString& texto)
{
    // Nothing is put between the time and the text, so callers begin with their own separator: " -
    // Atualização concluida" shows as "14:05:09 - Atualização concluida".
    memInfo->appendPlainText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) + texto);
}

void TfrmImportacaoSUS::infoFim() { memInfo->appendPlainText(QStringLiteral("------------- ")); }

// Does nothing while the log is closed, so a call outside the SIGTAP run is silently ignored. The
// file is opened without text mode, which is why the line end is written out in full.
void TfrmImportacaoSUS::registra(const QString& linha)
{
    if (!m_log.isOpen()) return;
    if (m_log.write(TFuncaoGeral::Windows1252(linha) + "\r\n") < 0)
        throw ETabelaSIGTAP(QStringLiteral("Erro ao gravar o arquivo ") + m_log.fileName() + QStringLiteral(": ")
                            + m_log.errorString());
}

void TfrmImportacaoSUS::inicioProgresso(int total)
{
    // The maximum is at least 1 because a QProgressBar with range 0 to 0 turns into a busy
    // indicator that never shows completion.
    prgbarImporta->setRange(0, qMax(total, 1));
    prgbarImporta->setValue(0);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Expects a count that starts at 1. With a total of 200 the bar is updated at 1, 65, 129, 193 and
// 200; the test against the maximum ensures the last step is shown.
void TfrmImportacaoSUS::avanca(int feitos)
{
    // The window repaints and the bar moves; keys and clicks wait for the end of the run.
    if (feitos % 64 != 1 && feitos != prgbarImporta->maximum()) return;
    prgbarImporta->setValue(qMin(feitos, prgbarImporta->maximum()));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A code without a case, such as 3, gives a null text.
QString TfrmImportacaoSUS::TipoFinanciamento(int codigo)
{
    switch (codigo) {
    case 1: return QStringLiteral("AB - ATENCAO BASICA");
    case 2: return QStringLiteral("ASSISTENCIA FARMACEUTICA");
    case 4: return QStringLiteral("FAEC - FUNDO DE ACOES ESTRATEGICAS E COMPENSACOES");
    case 5: return QStringLiteral("INCENTIVO - MAC");
    case 6: return QStringLiteral("MAC - MEDIA E ALTA COMPLEXIDADE");
    case 7: return QStringLiteral("VIGILANCIA EM SAUDE");
    default: return QString();
    }
}

// Unlike in TipoFinanciamento, 0 is a code of its own here; only values outside 0 to 3 give a null
// text.
QString TfrmImportacaoSUS::Complexidade(int codigo)
{
    switch (codigo) {
    case 0: return QStringLiteral("NAO SE APLICA");
    case 1: return QStringLiteral("AB - ATENCAO BASICA");
    case 2: return QStringLiteral("MC - MEDIA COMPLEXIDADE");
    case 3: return QStringLiteral("AC - ALTA COMPLEXIDADE");
    default: return QString();
    }
}

QStringList TfrmImportacaoSUS::CodigosRegistro(const QString& tipos)
{
    QStringList r;
    // Testing i + 2 against the size drops an incomplete pair: "01020" gives "01" and "02", and
    // the last "0" is left out. Nothing is trimmed, so a pair of blanks would come back as a code.
    for (int i = 0; i + 2 <= tipos.size(); i += 2) r << tipos.mid(i, 2);
    return r;
}

QString TfrmImportacaoSUS::DescricaoCID(const QString& descricao)
{
    const QString d = descricao.toUpper();
    const int branco = d.indexOf(QLatin1Char(' '));
    // "A00 Colera" becomes "COLERA", and a text with no blank is kept whole. The cut is made at
    // the first blank, so a leading one would leave the first word in place. The limit of 200
    // applies after the cut.
    return (branco < 0 ? d : d.mid(branco).trimmed()).left(200);
}

// The comparison is made on text after trimming: " 3 " gives "F", but "03" gives null, as does an
// empty field.
QVariant TfrmImportacaoSUS::SexoCID(const QString& restricao)
{
    const QString r = restricao.trimmed();
    if (r == QLatin1String("1")) return QStringLiteral("M");
    if (r == QLatin1String("3")) return QStringLiteral("F");
    return QVariant();
}
