/*
 * Drives the export of health records to e-SUS: the clerk picks record types, a period, a unit and
 * a folder, and an external Java program writes the files. Showing the window settles which jar
 * fits the configured version and may renew it from the update folder. A run then passes through
 * the filter checks, the search for earlier overlapping runs (which may demand a written reason)
 * and a new control row, whose number goes to the integrator with the other arguments. The type
 * table built in the constructor ties the check boxes, database columns and argument codes
 * together. The same filters also feed an inconsistency report, which starts no integrator and
 * writes no control row.
 */
#include "UExportacaoEsus.h"

#include "ClassRegistry.h"
#include "Dialogs.h"
#include "LocalSettings.h"
#include "ULayout.h"
#include "UAtualizaExecutavel.h"
#include "UDMConexao.h"
#include "UDateEdit.h"
#include "UFuncaoGeral.h"
#include "UFuncaoGeralUtil.h"
#include "ReportEngine.h"
#include "ReportPreview.h"
#include "ReportSource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmExportacaoEsus);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
const QString kQuebra = QStringLiteral("\r\n");
// The width of CONTROLE_ENVIO_ESUS.MOTIVO_REEMICAO, and the memo's limit.
constexpr int kMotivoMaximo = 2000;

// Holds a replaceable starter for the integrator, kept in a function-local static so that it is
// built on first use. While it is empty, ExecutaIntegrador launches a real QProcess; once set,
// that function receives the program and its arguments instead.
TfrmExportacaoEsus::TIniciaIntegrador& iniciaIntegrador()
{
    static TfrmExportacaoEsus::TIniciaIntegrador f;
    return f;
}

// Points at the process started last. QPointer turns null by itself when the process object is
// deleted, so ProcessoIntegrador gives null after a finished run instead of a dangling pointer.
QPointer<QProcess>& processoIntegrador()
{
    static QPointer<QProcess> p;
    return p;
}

// The end of what the integrator wrote: enough to tell why it stopped.
QString finalDaSaida(const QByteArray& saida)
{
    // Splitting on the line feed and trimming each line also drops the carriage return of Windows
    // output, so lines holding nothing else become empty and are removed before the count.
    QStringList linhas = QString::fromLocal8Bit(saida).split(QLatin1Char('\n'));
    for (QString& l : linhas) l = l.trimmed();
    linhas.removeAll(QString());
    // Keeps the last 12 non-empty lines: with 15 of them, mid(3) drops the first three.
    if (linhas.size() > 12) linhas = linhas.mid(linhas.size() - 12);
    return linhas.join(kQuebra);
}

// A run the integrator did not finish is no export: it is marked not
// concluded, with what the integrator said, and the clerk is told why.
void integradorFalhou(qint64 controle, const QString& motivo, const QString& saida)
{
    // The process belongs to the application and can outlive the window, so the connection is
    // tested before it is used. A failed update is only logged, because the clerk must still get
    // the message below.
    if (dmConexao) {
        try {
            // VerificaEnviosAnteriores looks only at rows with CONCLUIDO = 'S', so a run marked
            // 'N' here does not make a later export of the same period count as a repeat.
            dmConexao->SQLConexao.execute(
                QStringLiteral("update CONTROLE_ENVIO_ESUS set CONCLUIDO = 'N', LOG_INTEGRADOR = ? where ID_CONTROLE = ?"),
                {motivo + (saida.isEmpty() ? QString() : kQuebra + saida), controle});
        } catch (const std::exception& e) {
            qWarning("CONTROLE_ENVIO_ESUS %lld: %s", controle, e.what());
        }
    }
    Dialogs::message(TMsgIcon::Warning, S("Integração e-SUS"),
                     motivo + S(" A exportação não foi concluída.") + (saida.isEmpty() ? QString() : kQuebra + kQuebra + saida));
}

// The integrator's settings of this installation (local settings, readable
// by their owner only): "java_integrador_esus", "usuario_integrador_esus",
// "senha_integrador_esus".
QString configuracao(const char* chave, const QString& padrao = QString())
{
    // Trimming makes a setting of blanks read as empty, which ArgumentosIntegrador takes to mean
    // that no user was set for the integrator.
    return TConfigLocal::Value(QLatin1String(chave) + QStringLiteral("_integrador_esus"), padrao).trimmed();
}

} // namespace

// ---------------------------------------------------------------- reason dialog

TfrmMotivoEsus::TfrmMotivoEsus(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMotivoEsus"));
    setWindowTitle(QStringLiteral("Motivo"));
    auto* l = new QVBoxLayout(this);
    mmMotivo = new QPlainTextEdit(this);
    mmMotivo->setObjectName(QStringLiteral("mmMotivo"));
    l->addWidget(rotulo(S("Informe o motivo pelo qual está exportando novamente as fichas"), mmMotivo, this));
    l->addWidget(mmMotivo);
    // Cuts typed or pasted text back to the limit. The memo's signals are blocked during the
    // replacement, since setPlainText would otherwise fire textChanged again from inside its own
    // handler. This bounds the raw text only; ConfirmaMotivo measures the stored form, which is
    // longer.
    connect(mmMotivo, &QPlainTextEdit::textChanged, this, [this] {
        if (mmMotivo->toPlainText().size() > kMotivoMaximo) {
            const QSignalBlocker b(mmMotivo);
            mmMotivo->setPlainText(mmMotivo->toPlainText().left(kMotivoMaximo));
        }
    });
    auto* b = new QHBoxLayout;
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("Gravar (F4)"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", QStringLiteral("Cancelar"));
    b->addStretch();
    b->addWidget(btnGravar);
    b->addWidget(btnCancelar);
    l->addLayout(b);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmMotivoEsus::ConfirmaMotivo);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(f4, &QShortcut::activated, this, &TfrmMotivoEsus::ConfirmaMotivo);
    resize(480, 260);
}

// Used both on accepting the dialog and on its returned text. The minimum is taken on trimmed text
// so that blanks cannot pad it, while the maximum is taken on the text as given, since that is
// what gets stored. "Erro geral" just passes, with 10 characters and a space between its words.
// The empty text of a cancelled dialog fails.
bool TfrmMotivoEsus::MotivoValido(const QString& motivo)
{
    const QString t = motivo.trimmed();
    return t.size() >= 10 && motivo.size() <= kMotivoMaximo && t.contains(QLatin1Char(' '));
}

// The reason as the run's row keeps it: each line followed by a line break.
static QString textoGravado(const QString& memo)
{
    QString texto;
    // Every line costs two characters more than it shows: "a" and "b" on two lines become 6
    // characters. An empty memo still splits into one empty line and gives a lone line break,
    // which MotivoValido then refuses because it trims to nothing.
    for (const QString& linha : memo.trimmed().split(QLatin1Char('\n'))) texto += linha + kQuebra;
    return texto;
}

// Checked in the form it is stored in, so that it always fits its column
// (CONTROLE_ENVIO_ESUS.MOTIVO_REEMICAO): a reason too long for it says so,
// with its length counting the line break every line is kept with.
void TfrmMotivoEsus::ConfirmaMotivo()
{
    // A single line of 1998 characters fits exactly, as its line break brings it to 2000; one of
    // 1999 is refused here although the memo lets it be typed. The length is tested before
    // MotivoValido so that the clerk reads the message about the length and not the one about the
    // minimum.
    const QString gravado = textoGravado(mmMotivo->toPlainText());
    if (gravado.size() > kMotivoMaximo) {
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Validação"),
                         S("O motivo deve ter no máximo %1 caracteres, contando as quebras de linha; o informado tem %2.")
                             .arg(kMotivoMaximo)
                             .arg(gravado.size()));
        return;
    }
    if (!MotivoValido(gravado)) {
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Validação"), S("Motivo deve ter mais de 10 caracteres e no minimo 2 palavras."));
        return;
    }
    accept();
}

// Lets a callback operate the dialog in place of a user. With no AoExibir set, the dialog behaves
// as an ordinary modal one.
void TfrmMotivoEsus::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!AoExibir) return;
    QPointer<TfrmMotivoEsus> self = this;
    // The zero timer postpones the callback until the event loop runs, after the show event has
    // been handled. The callback may close or destroy the dialog, hence the guarded pointer and
    // its second test afterwards.
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        AoExibir(*self);
        // A callback that leaves the dialog open would keep exec() in InformaMotivo waiting, so
        // the dialog is then cancelled.
        if (self && self->isVisible()) self->reject();
    });
}

// Returns the reason in its stored form, the same text ConfirmaMotivo checked, or an empty string
// when the dialog is cancelled. Callers must treat empty as a refusal to export again.
QString TfrmMotivoEsus::InformaMotivo(QWidget* owner)
{
    TfrmMotivoEsus d(owner);
    d.mmMotivo->clear();
    if (d.exec() != QDialog::Accepted) return QString();
    return textoGravado(d.mmMotivo->toPlainText());
}

// ---------------------------------------------------------------- the window

void TfrmExportacaoEsus::SetIniciaIntegrador(TIniciaIntegrador inicia) { iniciaIntegrador() = std::move(inicia); }

QProcess* TfrmExportacaoEsus::ProcessoIntegrador() { return processoIntegrador().data(); }

// Which file was looked for, and where, so that support can be told.
QString TfrmExportacaoEsus::IntegradorNaoLocalizado() const
{
    // JarDaVersao is empty when the version lies outside 1 to 6. There is then no file name to
    // report, so the message quotes the configured API version instead.
    const QString jar = JarDaVersao(m_versao);
    const QString onde = jar.isEmpty()
        ? S("Nenhum programa integrador corresponde à versão da API e-SUS configurada (") + m_versaoApi + QLatin1Char(')')
        : S("Arquivo procurado: ") + jar + kQuebra + S("Na pasta: ") + QDir::toNativeSeparators(QFileInfo(m_jar).absolutePath());
    return S("Programa integrador não localizado! ") + kQuebra + onde + kQuebra + S("Por favor entre em contato com o suporte técnico.");
}

QString TfrmExportacaoEsus::JarDaVersao(int versao)
{
    // The index is the version number from VersaoIntegracaoEsus, and slot 0 is a filler. The title
    // suffixes in FormShow use the same index, so both arrays and both range tests must grow
    // together: version 4 gives "Sarvendo-22.jar" here and " (Versão 2.2)" there.
    static const char* const jars[] = {"", "Sarvendo.jar", "Sarvendo-2.jar", "Sarvendo-21.jar", "Sarvendo-22.jar", "Sarvendo-3.jar",
                                       "Sarvendo-32.jar"};
    return versao >= 1 && versao <= 6 ? QLatin1String(jars[versao]) : QString();
}

TfrmExportacaoEsus::TfrmExportacaoEsus(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmExportacaoEsus"));
    setWindowTitle(S("Exportação de dados para e-SUS"));
    // Each entry holds the code, the caption, the column of CONTROLE_ENVIO_ESUS and the line used
    // in the warning about earlier runs. The codes go to the integrator as they are and skip 9, so
    // they are not positions in the list. Citizens have no column, which is why code 1 is left out
    // wherever columns are built. The column names are joined into SQL text and must stay fixed
    // literals.
    Tipos = {{1, "Cadastro de Cidadãos", "", ""},
             {2, "Ficha de Cadastro Individual", "FICHA_CADASTRO_INDIVIDUAL", " - Ficha de Cadastro Individual"},
             {3, "Ficha de Cadastro Domiciliar", "FICHA_CADASTRO_DOMICILIAR", " - Ficha de Cadastro Domiciliar"},
             {4, "Ficha de Atendimento Individual", "FICHA_ATEND_INDIVIDUAL", " - Fichas de Atend. Individual"},
             {5, "Ficha de Atendimento Odontológico", "FICHA_ATEND_ODONTO_INDIVIDUAL", " - Ficha de Atendimento Odontológico"},
             {6, "Ficha de Atividade Coletiva", "FICHA_ATIVIDADE_COLETIVA", " - Ficha de Atividade Coletiva"},
             {7, "Ficha de Procedimentos", "FICHA_PROCEDIMENTOS", " - Fichas de Procedimento"},
             {8, "Ficha de Visita Domiciliar", "FICHA_VISITA_DOMICILIAR", " - Ficha de Visita Domiciliar"},
             {10, "Ficha de Atendimento Domiciliar", "FICHA_ATENDIMENTO_DOMICILIAR", " - Ficha de Atendimento Domiciliar"},
             {11, "Ficha de Avaliação de Elegibilid. e Admissão", "FICHA_AVALIACAO_ELEGIBILIDADE",
              " - Ficha de Avaliação de Elegibilid. e Admissão"},
             {12, "Ficha de Marcadores de Consumo Alimentar", "FICHA_CONSUMO_ALIMENTAR", " - Ficha de Marcadores de Consumo Alimentar"},
             {13, "Ficha Complementar (Zika/Microcefalia)", "FICHA_COMPLEMENTAR",
              " - Ficha de Síndrome neurológica por Zika / Microcefalia"},
             {14, "Ficha de Vacinação", "FICHA_VACINACAO", " - Ficha de Vacinação"}};
    // The table must be filled first, because montaTela creates one check box per entry and stores
    // its pointer there.
    montaTela();
    resize(620, 560);
}

void TfrmExportacaoEsus::montaTela()
{
    auto* l = new QVBoxLayout(this);
    auto* tipos = new QGroupBox(QStringLiteral("Selecione os tipos de dados que deseja exportar"), this);
    auto* lt = new QGridLayout(tipos);
    int i = 0;
    // Iterates by reference so that the check box pointer lands in the table itself; Caixa and the
    // other checks read it from there.
    for (TTipo& t : Tipos) {
        t.caixa = new QCheckBox(S(t.legenda), tipos);
        t.caixa->setObjectName(QStringLiteral("chkTipo") + QString::number(t.codigo));
        lt->addWidget(t.caixa, i / 2, i % 2);
        ++i;
    }
    btnMarcarTodos = botao<QPushButton>(tipos, "btnMarcarTodos", QStringLiteral("Marcar todos"));
    // Rounds up to the first row with no check box in it: 13 types fill rows 0 to 6, and (13 + 1)
    // / 2 puts the button in row 7.
    lt->addWidget(btnMarcarTodos, (i + 1) / 2, 1);
    l->addWidget(tipos);
    auto* g = new QGridLayout;
    chkUnidades = new QCheckBox(QStringLiteral("Unidades"), this);
    chkUnidades->setObjectName(QStringLiteral("chkUnidades"));
    cbbUnidade = componente<QComboBox>(this, "cbbUnidade");
    cbbUnidade->setEnabled(false);
    g->addWidget(chkUnidades, 0, 0);
    g->addWidget(cbbUnidade, 0, 1, 1, 3);
    dteDataInicio = componente<TDateEdit>(this, "dteDataInicio");
    dteDataFim = componente<TDateEdit>(this, "dteDataFim");
    g->addWidget(rotulo(S("Data de início"), dteDataInicio, this), 1, 0);
    g->addWidget(dteDataInicio, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Data de fim"), dteDataFim, this), 1, 2);
    g->addWidget(dteDataFim, 1, 3);
    edtDiretorio = componente<QLineEdit>(this, "edtDiretorio");
    btnDiretorio = botao<QToolButton>(this, "btnDiretorio", QStringLiteral("..."));
    g->addWidget(rotulo(S("Salvar o(s) arquivo(s) no diretório:"), edtDiretorio, this), 2, 0, 1, 4);
    auto* ld = new QHBoxLayout;
    ld->addWidget(edtDiretorio);
    ld->addWidget(btnDiretorio);
    g->addLayout(ld, 3, 0, 1, 4);
    l->addLayout(g);
    auto* b = new QHBoxLayout;
    btnRelatorio = botao<QPushButton>(this, "btnRelatorio", S("Relatório de inconsistências"));
    btnExportar = botao<QPushButton>(this, "btnExportar", QStringLiteral("Exportar"));
    b->addStretch();
    b->addWidget(btnRelatorio);
    b->addWidget(btnExportar);
    l->addLayout(b);
    l->addStretch();

    connect(btnMarcarTodos, &QPushButton::clicked, this, &TfrmExportacaoEsus::MarcarTodos);
    // Unticking also clears the selection, so ticking the box again makes the clerk choose anew
    // instead of reusing a forgotten unit.
    connect(chkUnidades, &QCheckBox::toggled, this, [this](bool on) {
        cbbUnidade->setEnabled(on);
        if (!on) cbbUnidade->setCurrentIndex(-1);
    });
    connect(btnDiretorio, &QToolButton::clicked, this, [this] {
        const QString d = QFileDialog::getExistingDirectory(this, S("Selecione a pasta onde será salvo os arquivos"), edtDiretorio->text());
        if (!d.isEmpty()) edtDiretorio->setText(QDir::toNativeSeparators(d));
    });
    connect(btnRelatorio, &QPushButton::clicked, this, &TfrmExportacaoEsus::GeraRelatorioInconsistencias);
    connect(btnExportar, &QPushButton::clicked, this, &TfrmExportacaoEsus::ExecutaIntegrador);
}

// Gives null for a code that is not in the table, such as 9. The callers use the result without
// testing it, so they may pass only codes that the constructor lists.
QCheckBox* TfrmExportacaoEsus::Caixa(int codigo) const
{
    for (const TTipo& t : Tipos)
        if (t.codigo == codigo) return t.caixa;
    return nullptr;
}

void TfrmExportacaoEsus::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // The version has to be read before anything else here: the title, the types on offer and the
    // jar path all depend on it.
    m_versao = TFuncaoGeral::VersaoIntegracaoEsus();
    m_versaoApi = dmConexao->SQLConexao.selectValue(QStringLiteral("select integracao_esus_versao_api from config rows 1")).toString().trimmed();
    static const char* const sufixos[] = {"", " (Versão 1.3)", " (Versão 2.0)", " (Versão 2.1)", " (Versão 2.2)", " (Versão 3.0)", " (Versão 3.2)"};
    setWindowTitle(S("Exportação de dados para e-SUS") + (m_versao >= 1 && m_versao <= 6 ? S(sufixos[m_versao]) : QString()));
    if (m_versao == 1) {
        for (int c : {11, 12}) Caixa(c)->setChecked(false);
        for (int c : {10, 11, 12, 13}) Caixa(c)->setEnabled(false);
    } else if (m_versao == 2) {
        Caixa(13)->setEnabled(false);
    }
    // For an unsupported version the jar name is empty and this path is just the folder. That is
    // why the later tests ask for isFile(), which a folder does not satisfy, and not merely for
    // existence.
    m_jar = QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("esus/") + JarDaVersao(m_versao));
    if (!VerificaProgramaIntegrador()) {
        // The window is still being shown at this point, so closing it is left to the event loop.
        // The unit list is not loaded for a window about to close.
        QTimer::singleShot(0, this, [this] { fechaJanela(); });
        return;
    }
    cbbUnidade->clear();
    // The raw COD travels as item data, and unidade() returns that rather than the visible text.
    for (const QVariantList& u : dmConexao->SQLConexao.select(QStringLiteral("select COD, NFAN from UPS order by NFAN")))
        cbbUnidade->addItem(u.value(0).toString() + QStringLiteral(" - ") + u.value(1).toString().trimmed(), u.value(0));
    // QComboBox selects the first item added to an empty list; this resets it, so that no unit
    // counts as chosen until the clerk picks one.
    cbbUnidade->setCurrentIndex(-1);
}

void TfrmExportacaoEsus::MarcarTodos()
{
    // Disabled boxes are passed over, so types that FormShow closed for the current version do not
    // get ticked.
    for (TTipo& t : Tipos)
        if (t.caixa->isEnabled() && !t.caixa->isHidden()) t.caixa->setChecked(true);
}

// ---------------------------------------------------------------- the integrator

// An integrator of the update folder replaces the local one only when its
// signature (beside it, "<jar>.assinatura") verifies against the
// installation's key; it is copied to a temporary folder first.
bool TfrmExportacaoEsus::VerificaProgramaIntegrador()
{
    // Needs m_versao and m_jar, which FormShow sets just before. The result depends only on
    // whether a local jar is present at the end: a failed update is reported, but the existing
    // local program still lets the window open.
    const QString jarNome = JarDaVersao(m_versao);
    const auto cfg = dmConexao->SQLConexao.select(QStringLiteral("select ATLZ_ATIVO, ATUALIZADOR from CONFIG rows 1"));
    const QString ativo = cfg.isEmpty() ? QString() : cfg.front().value(0).toString().trimmed();
    const QString pasta = cfg.isEmpty() ? QString() : cfg.front().value(1).toString().trimmed();
    const QString remoto = QDir(pasta).filePath(QStringLiteral("esus/") + jarNome);
    // The update is tried only with updating switched on, a reachable folder and a remote jar
    // newer than the local one, or no local one at all. A local copy with an equal or later time
    // is kept. A copy installed below takes the time of its writing, so with agreeing clocks the
    // next opening does not install it again.
    if (!jarNome.isEmpty() && ativo == QLatin1String("S") && !pasta.isEmpty() && QDir(pasta).exists() && QFileInfo::exists(remoto)
        && !(QFileInfo::exists(m_jar) && QFileInfo(m_jar).lastModified() >= QFileInfo(remoto).lastModified())) {
        QString motivo;
        QFile assinatura(remoto + TAtualizaExecutavel::SufixoAssinatura());
        QFile jar(remoto);
        if (!assinatura.open(QIODevice::ReadOnly)) {
            motivo = S("O programa integrador da pasta de atualização não tem o arquivo de assinatura.");
        } else if (!jar.open(QIODevice::ReadOnly)) {
            motivo = jar.errorString();
        } else {
            // The signature file holds the version on its first line and the signature on its
            // second. value() yields an empty array for a missing line, so a short file leads to a
            // failed check and not to an access out of range.
            const QList<QByteArray> linhas = assinatura.readAll().split('\n');
            const QString versao = QString::fromUtf8(linhas.value(0)).trimmed();
            // The jar is read once, and these same bytes are verified and then written out.
            // Copying the remote file again after the check could install content that was never
            // verified.
            const QByteArray dados = jar.readAll();
            const QByteArray chave = TAtualizaExecutavel::ChavePublica();
            // The version text is part of the signed message, so changing the first line of the
            // signature file breaks the signature too. An installation with no key refuses the
            // update before any check is made.
            if (chave.isEmpty() || !TAtualizaExecutavel::AssinaturaValida(TAtualizaExecutavel::MensagemPasta(versao, dados),
                                                                          linhas.value(1).trimmed(), chave))
                motivo = S("A assinatura do programa integrador da pasta de atualização não confere com a chave desta instalação.");
            else {
                // The temporary folder lies inside the program folder, so putting the jar in place
                // is normally a plain rename. The folder and whatever is left in it vanish when
                // this object goes out of scope.
                QTemporaryDir temp(QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("esus-novo-XXXXXX")));
                QString erro;
                const QString copia = QDir(temp.path()).filePath(jarNome);
                QFile destino(copia);
                // A short write or a failed flush, as on a full disk, stops the update here while
                // the local jar is still untouched.
                if (!temp.isValid() || !destino.open(QIODevice::WriteOnly) || destino.write(dados) != dados.size() || !destino.flush()) {
                    motivo = destino.errorString();
                } else {
                    // The copy is closed before it is moved, as Windows does not rename a file
                    // that is held open this way.
                    destino.close();
                    QDir().mkpath(QFileInfo(m_jar).absolutePath());
                    const QString antigo = m_jar + QStringLiteral(".old");
                    // QFile::rename does not overwrite an existing target. A leftover ".old" must
                    // therefore go first, and the current jar must step aside before the new one
                    // can take its name.
                    QFile::remove(antigo);
                    if (QFileInfo::exists(m_jar) && !QFile::rename(m_jar, antigo)) motivo = S("O programa integrador local está em uso.");
                    else if (!QFile::rename(copia, m_jar) && !QFile::copy(copia, m_jar)) {
                        // Both ways of installing failed, so the previous jar gets its name back
                        // and the installation keeps the integrator it had.
                        QFile::rename(antigo, m_jar);
                        motivo = S("Não foi possível substituir o programa integrador local.");
                    } else {
                        QFile::remove(antigo);
                    }
                }
            }
        }
        if (!motivo.isEmpty())
            Dialogs::message(TMsgIcon::Warning, S("Integração e-SUS"),
                             S("Não foi possível copiar o programa integrador da pasta de atualização do sistema.") + kQuebra + motivo);
    }
    if (jarNome.isEmpty() || !QFileInfo(m_jar).isFile()) {
        Dialogs::message(TMsgIcon::Warning, S("Integração e-SUS"),
                         IntegradorNaoLocalizado());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- checks

bool TfrmExportacaoEsus::algumTipo(bool alemDeCidadaos) const
{
    for (const TTipo& t : Tipos)
        if (t.caixa->isChecked() && (!alemDeCidadaos || t.codigo != 1)) return true;
    return false;
}

// A null result means no restriction by unit. Each caller turns it into its own form: no condition
// in the search for earlier runs, the list of all units in the control row, and "all" in the
// integrator's arguments.
QVariant TfrmExportacaoEsus::unidade() const
{
    return chkUnidades->isChecked() && cbbUnidade->currentIndex() >= 0 ? cbbUnidade->currentData() : QVariant();
}

bool TfrmExportacaoEsus::ValidaFiltrosExportacao(bool verificaPasta)
{
    auto falha = [](const QString& m) {
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Validação"), m);
        return false;
    };
    if (!algumTipo(false)) return falha(S("Selecione o tipo de dados que deseja exportar."));
    bool ok = true;
    // Citizens are exported without a period, so dates and unit are checked only when some other
    // type is ticked.
    if (algumTipo(true)) {
        // The raw text is examined before DateValue is used, so that a blank date and an
        // impossible one get different messages.
        const QString ti = dteDataInicio->DateText(), tf = dteDataFim->DateText();
        if (TDateEdit::IsEmptyDate(ti) || TDateEdit::IsEmptyDate(tf)) return falha(S("Informe a data de início e fim."));
        if (!TDateEdit::IsValidDate(ti) || !TDateEdit::IsValidDate(tf)) return falha(S("Data da início ou de fim informada é invália."));
        const QDate inicio = dteDataInicio->DateValue(), fim = dteDataFim->DateValue();
        if (fim < inicio) return falha(S("A data de fim deve ser após a data de início."));
        // The last day must be over by the server's clock: on a server date of 10/05 the latest
        // end accepted is 09/05. The workstation's own date is refused as well, which matters when
        // the two clocks differ.
        if (fim == QDate::currentDate() || fim >= TFuncaoGeral::DataHoraServidor().date()) return falha(S("A data de fim deve ser anterior a hoje."));
        if (chkUnidades->isChecked() && cbbUnidade->currentIndex() < 0) ok = falha(S("Informe a unidade."));
    }
    if (verificaPasta) {
        const QString pasta = edtDiretorio->text().trimmed();
        if (pasta.isEmpty()) return falha(S("Selecione o diretório onde será salvo os arquivos exportados."));
        if (!QDir(pasta).exists()) return falha(S("O diretório selecionado não existe ou não está acessível."));
    }
    return ok;
}

bool TfrmExportacaoEsus::VerificaEnviosAnteriores()
{
    // A reason left from an earlier attempt would mark this run as a repeat, since
    // GravaControleEnvio sets REENVIO from it.
    m_motivo.clear();
    QStringList marcados;
    for (const TTipo& t : Tipos)
        if (t.codigo != 1 && t.caixa->isChecked()) marcados << QStringLiteral("r.") + QLatin1String(t.coluna) + QStringLiteral(" = 'S'");
    if (marcados.isEmpty()) return true;   // citizens never match an earlier run
    const QVariant u = unidade();
    QString sql = QStringLiteral("select r.* from CONTROLE_ENVIO_ESUS r where r.CONCLUIDO = 'S' and (") + marcados.join(QStringLiteral(" or "))
                  + QStringLiteral(") and r.DATA_INICIAL <= ? and r.DATA_FINAL >= ?");
    // Two periods overlap when each starts no later than the other ends, so the end date is bound
    // first and the start date second. Asking for 10/03 to 20/03 finds a run of 01/03 to 10/03,
    // because 01/03 is not after 20/03 and 10/03 is not before 10/03.
    QVariantList params{dteDataFim->DateValue(), dteDataInicio->DateValue()};
    if (!u.isNull()) {
        sql += QStringLiteral(" and exists (select 1 from F_RETORNA_LISTA(r.UPS_S) a join F_RETORNA_LISTA(?) b on b.OUT_INT = a.OUT_INT)");
        params << u.toString();
    }
    sql += QStringLiteral(" order by r.DATA_INICIAL, r.ID_CONTROLE");
    TClientDataSet ds(nullptr, QStringLiteral("cdsEnvios"));
    ds.SetConnection(&dmConexao->SQLConexao);
    ds.CommandText = sql;
    ds.SetParams(params);
    ds.Open();
    if (ds.IsEmpty()) return true;
    QString texto;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        texto += QStringLiteral("No período informado de %1 ate %2 já foram exportadas as fichas relacionadas abaixo:")
                     .arg(ds.FieldByName(QStringLiteral("DATA_INICIAL"))->AsDate().toString(QStringLiteral("dd/MM/yyyy")),
                          ds.FieldByName(QStringLiteral("DATA_FINAL"))->AsDate().toString(QStringLiteral("dd/MM/yyyy")))
                 + kQuebra;
        // The order of the warning's lines, which differs from the window's: 5 comes before 4 and
        // 7 before 6. A type missing from this list would not be named in the warning, even though
        // its column still takes part in the search.
        static const int ordem[] = {2, 3, 5, 4, 7, 6, 8, 10, 11, 12, 13, 14};
        for (int c : ordem)
            for (const TTipo& t : Tipos)
                if (t.codigo == c && ds.FieldByName(QLatin1String(t.coluna))->AsString() == QLatin1String("S")) texto += S(t.aviso) + kQuebra;
        texto += kQuebra;
    }
    texto += kQuebra + S("Atenção: Caso você já tenha realizado importação destas informações ") + kQuebra
             + S("no e-SUS pode ocorrer duplicidade de informações.") + kQuebra + kQuebra + S("Deseja reemiti-los?");
    if (Dialogs::message(TMsgIcon::Warning, QStringLiteral("Aviso"), texto, mbYes | mbNo, mbNo) != mbYes) return false;
    const QString motivo = TfrmMotivoEsus::InformaMotivo(this);
    // A cancelled dialog returns an empty text, which fails this test and stops the export. Only
    // an accepted reason reaches m_motivo.
    if (!TfrmMotivoEsus::MotivoValido(motivo)) return false;
    m_motivo = motivo;
    return true;
}

// ---------------------------------------------------------------- the run

qint64 TfrmExportacaoEsus::GravaControleEnvio()
{
    // Records the run before the integrator starts, because its number is one of the arguments and
    // a failure is later written to the same row. It is committed at once, so that the separate
    // process can see it through its own connection.
    auto tr = dmConexao->SQLConexao.startTransaction();
    const qint64 id = tr->nextGeneratorValue(QStringLiteral("GEN_CONTROLE_ENVIO_ESUS_ID"));
    QStringList colunas{QStringLiteral("ID_CONTROLE"), QStringLiteral("DATA_INICIAL"), QStringLiteral("DATA_FINAL"), QStringLiteral("REENVIO"),
                        QStringLiteral("CIDADAOS"), QStringLiteral("MOTIVO_REEMICAO"), QStringLiteral("VERSAO_API_ESUS_EXPORTACAO")};
    // The values must follow the order of the columns above, with the types appended to both lists
    // in the same loop. The unit comes last, since its placeholder stands after all the others in
    // the statement.
    QVariantList valores{id,
                         dteDataInicio->DateValue().isValid() ? QVariant(dteDataInicio->DateValue()) : QVariant(),
                         dteDataFim->DateValue().isValid() ? QVariant(dteDataFim->DateValue()) : QVariant(),
                         m_motivo.trimmed().isEmpty() ? QStringLiteral("N") : QStringLiteral("S"),
                         QStringLiteral("N"),
                         m_motivo.isEmpty() ? QVariant() : QVariant(m_motivo),
                         m_versaoApi.left(10)};
    for (const TTipo& t : Tipos)
        if (t.codigo != 1) {
            colunas << QLatin1String(t.coluna);
            valores << (t.caixa->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
        }
    const QVariant u = unidade();
    QString ups = QStringLiteral("cast(? as varchar(8000))");
    // Without a chosen unit the database builds the list of all unit codes itself, so no value is
    // bound for it. This is also why the insert takes its values from a select over RDB$DATABASE,
    // Firebird's one-row table.
    if (u.isNull()) ups = QStringLiteral("(select list(COD) from UPS)");
    else valores << u.toString();
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i) marcas << QStringLiteral("?");
    tr->execute(QStringLiteral("insert into CONTROLE_ENVIO_ESUS (") + colunas.join(QStringLiteral(", ")) + QStringLiteral(", UPS_S) select ")
                    + marcas.join(QStringLiteral(", ")) + QStringLiteral(", ") + ups + QStringLiteral(" from RDB$DATABASE"),
                valores);
    tr->commit();
    return id;
}

QStringList TfrmExportacaoEsus::ArgumentosIntegrador(qint64 controle) const
{
    // Builds a positional list, so neither the order nor the number of entries may change without
    // the integrator. Ticking types 2, 4 and 10 sends "2,4,10" as the first argument after the
    // jar.
    QStringList tipos;
    for (const TTipo& t : Tipos)
        if (t.caixa->isChecked()) tipos << QString::number(t.codigo);
    // host:path or host/port:path; an embedded database has no host.
    const QString banco = dmConexao->SQLConexao.params().database;
    QString host, porta = dmConexao->DatabasePorta.trimmed(), caminho = banco;
    // "servidor/3051:C:\dados\base.fdb" splits at its first colon into host "servidor", port
    // "3051" and path "C:\dados\base.fdb". "C:\dados\base.fdb" has its first colon at index 1, so
    // it stays whole with an empty host.
    const int doisPontos = int(banco.indexOf(QLatin1Char(':')));
    if (doisPontos > 1) {   // "C:\..." is a drive, not a host
        host = banco.left(doisPontos);
        caminho = banco.mid(doisPontos + 1);
        if (const int barra = int(host.indexOf(QLatin1Char('/'))); barra >= 0) {
            porta = host.mid(barra + 1);
            host = host.left(barra);
        }
    }
    // 3050 is Firebird's standard port, used when neither the database string nor the
    // configuration names one.
    if (porta.isEmpty()) porta = QStringLiteral("3050");
    QString usuario = configuracao("usuario"), senha = configuracao("senha");
    // User and password are replaced together, so that a user from one source is not paired with
    // the password of the other.
    if (usuario.isEmpty()) {
        usuario = dmConexao->SQLConexao.params().user;
        senha = dmConexao->SQLConexao.params().password;
    }
    auto data = [](const TDateEdit* d) {
        // A missing date becomes a single space, which still fills its place among the arguments.
        // This happens when citizens alone are exported and the dates were left blank.
        return d->DateValue().isValid() ? d->DateValue().toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral(" ");
    };
    const QVariant u = unidade();
    return {QStringLiteral("-jar"), m_jar, tipos.join(QLatin1Char(',')), edtDiretorio->text(), host, porta, caminho, usuario, senha,
            data(dteDataInicio), data(dteDataFim), QString::number(controle), u.isNull() ? QStringLiteral("all") : u.toString()};
}

void TfrmExportacaoEsus::ExecutaIntegrador()
{
    // The earlier-runs check comes second because it queries with the dates that the first one has
    // validated. Either of them stops the export before anything is written.
    if (!ValidaFiltrosExportacao(true) || !VerificaEnviosAnteriores()) return;
    // The window may have stayed open for long since FormShow checked the jar. Testing again here
    // avoids a control row for a run that cannot start.
    if (JarDaVersao(m_versao).isEmpty() || !QFileInfo(m_jar).isFile()) {
        Dialogs::message(TMsgIcon::Warning, S("Integração e-SUS"),
                         IntegradorNaoLocalizado());
        return;
    }
    const qint64 controle = GravaControleEnvio();
    // Trailing separators are removed, but a lone "/" stays as the root. The cleaned path has to
    // go back into the field before ArgumentosIntegrador runs, as that method reads the folder
    // from there.
    QString pasta = edtDiretorio->text().trimmed();
    while (pasta.size() > 1 && (pasta.endsWith(QLatin1Char('\\')) || pasta.endsWith(QLatin1Char('/')))) pasta.chop(1);
    edtDiretorio->setText(pasta);
    // Started directly with its arguments: no command interpreter reads them.
    const QString java = configuracao("java", QStringLiteral("java"));
    const QStringList argumentos = ArgumentosIntegrador(controle);
    if (iniciaIntegrador()) {
        // The replacement starter reports through its result whether the launch worked; false
        // marks the control row just as a failed QProcess start does.
        if (!iniciaIntegrador()(java, argumentos))
            integradorFalhou(controle, S("Não foi possível iniciar o programa integrador: ") + java + QLatin1Char('.'), QString());
        return;
    }
    // The program goes on while the integrator runs; what it writes is kept,
    // and a run that ends in error says so.
    auto* processo = new QProcess(qApp);
    processo->setProgram(java);
    processo->setArguments(argumentos);
    processo->setWorkingDirectory(QFileInfo(m_jar).absolutePath());
    // Errors and ordinary output arrive in one stream, so the excerpt kept on failure shows both.
    processo->setProcessChannelMode(QProcess::MergedChannels);
    processoIntegrador() = processo;
    // Connected before start() so that a very short run cannot end unnoticed. The number is
    // captured by value, because this handler may run long after ExecutaIntegrador has returned
    // and the window is gone.
    QObject::connect(processo, &QProcess::finished, processo, [processo, controle](int codigo, QProcess::ExitStatus status) {
        const QString saida = finalDaSaida(processo->readAll());
        processo->deleteLater();
        // Exit code 0 counts as success, and the control row is then left as it is from here.
        if (status == QProcess::NormalExit && codigo == 0) return;
        integradorFalhou(controle,
                         status == QProcess::NormalExit
                             ? S("O programa integrador terminou com erro (código ") + QString::number(codigo) + S(").")
                             : S("O programa integrador foi interrompido."),
                         saida);
    });
    processo->start();
    // QProcess does not emit finished for a program that could not be started, so the handler
    // above would stay silent; the failure is recorded here instead. The wait lasts at most 30
    // seconds and holds the window meanwhile.
    if (!processo->waitForStarted(30000)) {
        const QString erro = processo->errorString();
        processo->deleteLater();
        integradorFalhou(controle, S("Não foi possível iniciar o programa integrador: ") + java + QLatin1Char('.'), erro);
    }
}

namespace {

// One section of the inconsistency report: the procedure, its columns and texts.
struct TSecaoInconsistencia {
    // Also selects how the parameters are bound: GeraRelatorioInconsistencias compares this list
    // with {1} and {4, 5}, order included, and gives any other section the plain start, end and
    // unit. Changing it for one of those two sections requires changing the matching branch.
    QList<int> tipos;   // any of these ticked
    const char* titulo;
    const char *cap1, *cap2, *cap3;
    const char* rodape;
    const char* sql;    // code, date, name, fields; ? = start, end, unit
};

// The order here is the order of the sections in the report. Each query must return its four
// columns in the same positions, since they are read by index; citizens have no date and fill that
// place with a typed null.
const TSecaoInconsistencia kSecoes[] = {
    {{1}, "CIDADÃOS", "Código", "", "Nome", "Quantidade Total de Cidadãos com inconsistência: ",
     "select OUT_ID_CIDADAO, cast(null as date), OUT_NOME_COMPLETO, OUT_CAMPOS_INCONSISTENTES from F_ESUS_INC_CIDADAOS(null, ?)"},
    {{4, 5}, "FAAs", "Número", "Data Atend.", "Nome", "Quantidade Total de Atendimentos com inconsistência: ",
     "select OUT_COD_ATENDIMENTO, OUT_DATA_ATEND, OUT_NOME_PACIENTES, OUT_CAMPOS_INCONSISTENTES from F_ESUS_INC_ATEND_INDIV(?, ?, ?) "
     "where ? = 1 union select OUT_COD_ATENDIMENTO, OUT_DATA_ATEND, OUT_NOME_PACIENTES, OUT_CAMPOS_INCONSISTENTES from "
     "F_ESUS_INC_ATEND_ODONTO(?, ?, ?) where ? = 1"},
    {{7}, "FICHAS DE PROCEDIMENTOS", "Número", "Data Atend.", "Nome", "Quantidade Total de Procedimentos com inconsistência: ",
     "select distinct OUT_COD_ATENDIMENTO, OUT_DATA_ATEND, OUT_NOME_PACIENTES, OUT_CAMPOS_INCONSISTENTES from F_ESUS_INC_PROCEDIMENTOS(?, ?, ?)"},
    {{3}, "FICHAS DE CADASTRO DOMICILIAR", "Código", "Dt. Cadastro", "Profissional",
     "Quantidade Total de Cadastros Domiciliares com inconsistência: ",
     "select OUT_COD_DOMICILIO, OUT_DT_CADASTRO, OUT_NOME_PROFISSIONAL, OUT_CAMPOS_INCONSISTENTES from F_ESUS_INC_CAD_DOM(?, ?, ?)"},
    {{8}, "FICHAS DE VISITA DOMICILIAR", "Código", "Dt. Visita", "Nome", "Quantidade Total de Visitas Domiciliares com inconsistência: ",
     "select OUT_COD_VISITA, OUT_DATA_ATEND, OUT_NOME_RESP_FAM, OUT_CAMPOS_INCONSISTENTES from F_ESUS_INC_VISITA_DOM(?, ?, ?)"},
    {{6}, "FICHAS DE ATIVIDADE COLETIVA", "Código", "Dt. Atividade", "Profissional Responsável",
     "Quantidade Total de Atividades Coletivas com inconsistência: ",
     "select OUT_COD_ATIV_COLETIVA, OUT_DT_ATIV, OUT_NOME_PROF_RESP, OUT_CAMPOS_INCONSISTENTES from F_ESUS_INC_ATIV_COL(?, ?, ?)"},
    {{2}, "FICHAS DE CADASTRO INDIVIDUAL", "Código", "Dt. Cadastro", "Profissional Responsável",
     "Quantidade Total de Cadastros Individuais com inconsistência: ",
     "select OUT_COD, OUT_DATA_FICHA, OUT_NOME_PROFISSIONAL, OUT_CAMPOS_INCONSISTENTES from F_ESUS_INC_CAD_INDIV(?, ?, ?)"},
    {{12}, "FICHAS DE MARCADORES DE CONSUMO ALIMENTAR", "Código", "Dt. Cadastro", "Profissional Responsável",
     "Quantidade Total de Fichas de Marcadores de Consumo Alimentar com inconsistência: ",
     "select OUT_COD, OUT_DATA_FICHA, OUT_NOME_PROFISSIONAL, OUT_CAMPOS_INCONSISTENTES from F_ESUS_INC_MARC_CONS_ALIMENTAR(?, ?, ?)"},
    {{11}, "FICHAS DE AVALIAÇÃO DE ELEGIBILIDADE E ADMISSÃO (SAD)", "Código", "Dt. Cadastro", "Profissional Responsável",
     "Quantidade Total de Fichas de Avaliação de Elegibilidade e Admissão com inconsistência: ",
     "select OUT_COD, OUT_DATA_FICHA, OUT_NOME_PROFISSIONAL, OUT_CAMPOS_INCONSISTENTES from F_ESUS_INC_AVALIA_ELEG_ADMISSAO(?, ?, ?)"},
    {{10}, "FICHAS DE ATENDIMENTO DOMICILIAR (SAD)", "Código", "Dt. Cadastro", "Profissional Responsável",
     "Quantidade Total de Fichas de Atendimento Domiciliar com inconsistência: ",
     "select OUT_COD, OUT_DATA_FICHA, OUT_NOME_PROFISSIONAL, OUT_CAMPOS_INCONSISTENTES from F_ESUS_INC_ATEND_DOMICILIAR(?, ?, ?)"},
    {{13}, "FICHAS SÍNDROME NEUROLÓGICA ZIKA/MICROCEFALIA", "Código", "Dt. Cadastro", "Profissional Responsável",
     "Quantidade Total de Fichas de Síndrome Neurológica Zika/Microcefalia: ",
     "select OUT_COD, OUT_DATA_FICHA, OUT_NOME_PROFISSIONAL, OUT_CAMPOS_INCONSISTENTES from F_ESUS_INC_COMPLEMENTAR(?, ?, ?)"},
};

} // namespace

void TfrmExportacaoEsus::GeraRelatorioInconsistencias()
{
    if (!ValidaFiltrosExportacao(false)) return;
    const QVariant u = unidade();
    const QVariant ini = dteDataInicio->DateValue().isValid() ? QVariant(dteDataInicio->DateValue()) : QVariant();
    const QVariant fim = dteDataFim->DateValue().isValid() ? QVariant(dteDataFim->DateValue()) : QVariant();
    QVector<QVariantList> linhas;
    int secao = 0;
    for (const TSecaoInconsistencia& s : kSecoes) {
        // Counted before the unticked sections are skipped, so a section keeps its number whatever
        // is chosen: household registrations are 4 even when printed alone. The number is the
        // report's grouping key.
        ++secao;
        QVariantList params;
        if (s.tipos == QList<int>{1}) params = {u};
        else if (s.tipos == QList<int>{4, 5})
            params = {ini, fim, u, Caixa(4)->isChecked() ? 1 : 0, ini, fim, u, Caixa(5)->isChecked() ? 1 : 0};
        else params = {ini, fim, u};
        bool marcado = false;
        // One ticked type is enough for a shared section. With only type 4 ticked, the section of
        // types 4 and 5 runs with flags 1 and 0, and "where 0 = 1" leaves the dental half of the
        // union empty.
        for (int t : s.tipos) marcado = marcado || Caixa(t)->isChecked();
        if (!marcado) continue;
        for (const QVariantList& r : dmConexao->SQLConexao.select(QString::fromUtf8(s.sql), params)) {
            // A record with no inconsistent fields named has nothing to correct, so it neither
            // prints nor counts towards the section's total.
            if (r.value(3).toString().trimmed().isEmpty()) continue;
            // The values follow the column names given to the report source below. Section texts
            // are repeated on every line because the group's header and footer take them from the
            // data.
            linhas.push_back({secao, S(s.titulo), S(s.cap1), S(s.cap2), S(s.cap3), S(s.rodape), r.value(0).toString(),
                              r.value(1).toDate().isValid() ? r.value(1).toDate().toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                              r.value(2).toString().trimmed(), r.value(3).toString().trimmed()});
        }
    }
    if (linhas.isEmpty()) {
        Dialogs::message(TMsgIcon::Information, S("Relatório de Inconsistências"), S("Nenhuma inconsistência identificada!"));
        return;
    }
    TReport r;
    TReportBand& titulo = r.TitleBand(22);
    titulo.AddLabel(0, 0, 190, 7, S("Relatório de Inconsistências")).bold().size(12);
    titulo.AddLabel(0, 8, 190, 6, S("Exportação de Dados para e-SUS"));
    titulo.AddLabel(0, 15, 190, 6, S("Data e Hora: ") + TFuncaoGeral::DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    // Sections are appended one after another, so lines with the same SECAO value are already
    // adjacent and need no sorting before they are grouped.
    TReportGroup& g = r.AddGroup(QStringLiteral("SECAO"));
    TReportBand& cab = g.Header(13);
    cab.AddField(0, 0, 190, 6, QStringLiteral("TITULO")).bold();
    cab.AddField(0, 7, 25, 5, QStringLiteral("CAP1")).bold();
    cab.AddField(26, 7, 22, 5, QStringLiteral("CAP2")).bold();
    cab.AddField(49, 7, 60, 5, QStringLiteral("CAP3")).bold();
    cab.AddLabel(110, 7, 80, 5, QStringLiteral("Campos inconsistentes")).bold();
    // The detail fields repeat the left edges and widths of the header's captions (0, 26, 49 and
    // 110), so a column must be moved in both bands to stay aligned.
    TReportBand& d = r.Detail(5);
    d.AddField(0, 0, 25, 5, QStringLiteral("CODIGO"));
    d.AddField(26, 0, 22, 5, QStringLiteral("DATA"));
    d.AddField(49, 0, 60, 5, QStringLiteral("NOME"));
    d.AddField(110, 0, 80, 5, QStringLiteral("CAMPOS"));
    TReportBand& rod = g.Footer(7);
    rod.AddField(0, 1, 150, 5, QStringLiteral("RODAPE")).bold();
    rod.AddCount(150, 1, 30, 5).bold();   // the section's lines
    // Names the ten values of each line by position; a value added to the lines above needs its
    // name at the same place here.
    TListReportSource fonte({QStringLiteral("SECAO"), QStringLiteral("TITULO"), QStringLiteral("CAP1"), QStringLiteral("CAP2"),
                             QStringLiteral("CAP3"), QStringLiteral("RODAPE"), QStringLiteral("CODIGO"), QStringLiteral("DATA"),
                             QStringLiteral("NOME"), QStringLiteral("CAMPOS")},
                            linhas);
    TReportOutput::Preview(r.Render(fonte), this);
}
