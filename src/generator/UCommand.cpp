/*
 * Edits the SQL of a generator document's datasets and the arguments the document asks for. The
 * two go to different places: command text is written into the in-memory document held by the main
 * window, while argument edits collect in m_argumentos and m_excluidos until Ok stores them in
 * CATEGORIA_PARAMETROS in one transaction. m_mostrando is raised while code fills the widgets, so
 * that change handlers react only to the user. Ok saves pending arguments before the text, and
 * Fechar closes only if Ok succeeds.
 */
#include "UCommand.h"

#include "Db.h"
#include "Dialogs.h"
#include "UCriaDataSet.h"
#include "UDMConexao.h"
#include "UGenerator.h"
#include "UPrincipalGerador.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStringDecoder>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The window built last, returned by Ativo; null once that window has been destroyed.
TfrmCommand* g_ativo = nullptr;

// One list serves the SELECT in AbreArgumentos, the upsert in Ok and the blank row in
// NovoArgumento. Values are paired with these names by position, so a column added here reaches
// those three places together.
const char* const kColunas[] = {"ALIAS_RETORNO", "RETORNO", "DATASET", "COMANDO", "MENSAGEM_ERRO", "PARAMETRO",
                                "ORDEM", "OBJETO", "INVALIDATE", "VALOR", "INTERNO", "GERADOR_COD",
                                "COD", "NOME", "TEXTO", "REQUERIDO", "CAMPO", "TIPO_DADO"};

// The column of the table each grid column shows.
const char* const kCampoDaColuna[] = {"ORDEM", "PARAMETRO", "NOME", "CAMPO", "TEXTO", "TIPO_DADO", "REQUERIDO", "OBJETO", "DATASET"};

// The dataset list: opening it with the SQL text changed first runs "OK".
class TComboDataSet : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Runs before the list opens, while the combo still names the dataset being edited; after a
    // new choice the old name would be gone and the text would be stored under the wrong dataset.
    std::function<void()> AntesDeAbrir;
    void showPopup() override
    {
        if (AntesDeAbrir) AntesDeAbrir();
        QComboBox::showPopup();
    }
};

// Returns an empty string when the file cannot be opened, the same result as for an empty file.
QString LeArquivo(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    const QByteArray bruto = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    // UTF-8 is tried first because invalid sequences can be detected; Latin-1 accepts any byte, so
    // it works only as the fallback. A lone byte E9, for instance, is an error in UTF-8 and
    // becomes "é" in Latin-1.
    QString texto = utf8.decode(bruto);
    if (utf8.hasError()) texto = QString::fromLatin1(bruto);
    return texto;
}

} // namespace

// ---------------------------------------------------------------- keywords

const QStringList& TGeradorCommand::PalavrasChave()
{
    // Entries are in upper case and separated by blanks, since highlightBlock looks words up in
    // upper case and the split is on the blank.
    static const QStringList lista = QStringLiteral(
        "ABS ACTION ACTIVE ADD ADMIN AFTER ALL ALTER AND ANY ARE AS ASC ASCENDING AT AUTO AUTODDL AVG BASED BASENAME "
        "BASE_NAME BEFORE BEGIN BETWEEN BIGINT BLOB BLOBEDIT BOOLEAN BOTH BREAK BUFFER BY CACHE CASCADE CASE CAST CHAR "
        "CHARACTER CHAR_LENGTH CHARACTER_LENGTH CHECK CHECK_POINT_LEN CHECK_POINT_LENGTH CLOSE COALESCE COLLATE COLLATION "
        "COLUMN COMMIT COMMITTED COMPILETIME COMPUTED CONDITIONAL CONNECT CONSTRAINT CONTAINING CONTINUE COUNT CREATE "
        "CSTRING CURRENT CURRENT_CONNECTION CURRENT_DATE CURRENT_ROLE CURRENT_TIME CURRENT_TIMESTAMP CURRENT_TRANSACTION "
        "CURRENT_USER DATABASE DATE DAY DB_KEY DEBUG DEC DECIMAL DECLARE DEFAULT DEFERRED DELETE DELETING DESC DESCENDING "
        "DESCRIBE DESCRIPTOR DISCONNECT DISPLAY DISTINCT DO DOMAIN DOUBLE DROP ECHO EDIT ELSE END ENTRY_POINT ESCAPE EVENT "
        "EXCEPTION EXECUTE EXISTS EXIT EXTERN EXTERNAL EXTRACT FALSE FETCH FILE FILTER FIRST FLOAT FOR FOREIGN FOUND "
        "FREE_IT FROM FULL FUNCTION GDSCODE GENERATOR GEN_ID GLOBAL GOTO GRANT GROUP GROUP_COMMIT_WAIT "
        "GROUP_COMMIT_WAIT_TIME HAVING HEADING HELP HOUR IF IIF IMMEDIATE IN INACTIVE INDEX INDICATOR INIT INNER INPUT "
        "INPUT_TYPE INSERT INSERTING INT INTEGER INTO IS ISOLATION ISQL JOIN KEY LAST LC_MESSAGES LC_TYPE LEADING LEAVE "
        "LEFT LENGTH LEV LEVEL LIKE LOCK LOGFILE LOG_BUFFER_SIZE LOG_BUF_SIZE LONG MANUAL MAX MAXIMUM MAXIMUM_SEGMENT "
        "MAX_SEGMENT MERGE MESSAGE MIN MINIMUM MINUTE MODULE_NAME MONTH NAMES NATIONAL NATURAL NCHAR NO NOAUTO NOT NULL "
        "NULLIF NULLS NUM_LOG_BUFS NUM_LOG_BUFFERS NUMERIC OCTET_LENGTH OF ON ONLY OPEN OPTION OR ORDER OUTER OUTPUT "
        "OUTPUT_TYPE OVERFLOW PAGE PAGELENGTH PAGES PAGE_SIZE PARAMETER PASSWORD PERCENT PLAN POSITION POST_EVENT "
        "PRECISION PREPARE PRESERVE PRIMARY PRIVILEGES PROCEDURE PUBLIC QUIT RAW_PARTITIONS RDB$DB_KEY READ REAL "
        "RECORD_VERSION RECREATE REFERENCES RELEASE RESERV RESERVING RESTRICT RETAIN RETURN RETURNING_VALUES RETURNS "
        "REVOKE RIGHT ROLE ROLLBACK ROW_COUNT ROWS RUNTIME SAVEPOINT SCHEMA SECOND SELECT SET SHADOW SHARED SHELL SHOW "
        "SINGULAR SIZE SKIP SMALLINT SNAPSHOT SOME SORT SQL SQLCODE SQLERROR SQLWARNING STABILITY STARTING STARTS "
        "STATEMENT STATIC STATISTICS SUB_TYPE SUBSTRING SUM SUSPEND TABLE TEMPORARY TERM TERMINATOR THEN TIES TIME "
        "TIMESTAMP TO TRAILING TRANSACTION TRANSLATE TRANSLATION TRIGGER TRIM TRUE TYPE UNCOMMITTED UNION UNIQUE UNKNOWN "
        "UPDATE UPDATING UPPER USER USING VALUE VALUES VARCHAR VARIABLE VARYING VERSION VIEW WAIT WEEKDAY WHEN WHENEVER "
        "WHERE WHILE WITH WORK WRITE YEAR YEARDAY")
                                         .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return lista;
}

TGeradorCommand::TGeradorCommand(QTextDocument* documento) : QSyntaxHighlighter(documento) {}

// Qt calls this for a block of text at a time. Words are coloured wherever they stand, including
// inside strings and comments, as no state is carried from one block to the next.
void TGeradorCommand::highlightBlock(const QString& texto)
{
    // Digits, underscore and $ belong to a word, so RDB$DB_KEY is looked up whole and SELECTED is
    // not coloured for containing SELECT.
    static const QRegularExpression palavra(QStringLiteral("[A-Za-z0-9_$]+"));
    // Built once from the list, so each word costs a hash lookup instead of a walk through the
    // list.
    static const QSet<QString> chaves = [] {
        QSet<QString> s;
        for (const QString& p : PalavrasChave()) s.insert(p);
        return s;
    }();
    QTextCharFormat azul;
    azul.setForeground(Qt::blue);
    for (auto it = palavra.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        if (chaves.contains(m.captured().toUpper())) setFormat(int(m.capturedStart()), int(m.capturedLength()), azul);
    }
}

// ---------------------------------------------------------------- window

TfrmCommand* TfrmCommand::Ativo() { return g_ativo; }

// dono is dereferenced at once for m_dono, so it must not be null, and it must outlive this
// window.
TfrmCommand::TfrmCommand(TGenerator& gerador, TfrmPrincipalGerador* dono)
    : QDialog(dono), m_gerador(gerador), m_dono(*dono)
{
    setObjectName(QStringLiteral("frmCommand"));
    setWindowTitle(QStringLiteral("Comando SQL"));
    resize(860, 600);
    auto* combo = new TComboDataSet(this);
    combo->AntesDeAbrir = [this] {
        // Only changed text triggers Ok, which stores it under the dataset still selected and also
        // saves pending arguments.
        if (m_modificado) Ok();
    };
    cbDataSet = combo;
    cbDataSet->setObjectName(QStringLiteral("cbDataSet"));
    cbDataSet->setAccessibleName(QStringLiteral("DataSet"));
    btnCriaDataSet = new QPushButton(QStringLiteral("Criar DataSet"), this);
    btnExcluiDataSet = new QPushButton(QStringLiteral("Excluir DataSet"), this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("DataSet"), this));
    topo->addWidget(cbDataSet, 1);
    topo->addWidget(btnCriaDataSet);
    topo->addWidget(btnExcluiDataSet);

    pgcComando = new QTabWidget(this);
    pgcComando->setObjectName(QStringLiteral("pgcComando"));
    auto* sql = new QSplitter(Qt::Vertical, pgcComando);
    MemoCommand = new QTextEdit(sql);
    MemoCommand->setObjectName(QStringLiteral("MemoCommand"));
    MemoCommand->setAcceptRichText(false);
    MemoCommand->setFont(QFont(QStringLiteral("Courier New"), 10));
    Destaque = new TGeradorCommand(MemoCommand->document());
    pgcMensagens = new QTabWidget(sql);
    MemoMensagem = new QPlainTextEdit(pgcMensagens);
    MemoMensagem->setObjectName(QStringLiteral("MemoMensagem"));
    MemoMensagem->setReadOnly(true);
    pgcMensagens->addTab(MemoMensagem, QStringLiteral("Mensagens"));
    sql->addWidget(MemoCommand);
    sql->addWidget(pgcMensagens);
    sql->setStretchFactor(0, 3);
    pgcComando->addTab(sql, QStringLiteral("SQL"));

    auto* args = new QWidget(pgcComando);
    grdArgumentos = new QTableWidget(0, colTotal, args);
    grdArgumentos->setObjectName(QStringLiteral("grdArgumentos"));
    grdArgumentos->setHorizontalHeaderLabels({QStringLiteral("Ordem"), QStringLiteral("Tipo do argumento"),
                                              QStringLiteral("Nome do argumento"), QStringLiteral("Campo vinculado (somente Filtro)"),
                                              QStringLiteral("Texto de apresentação"), QStringLiteral("Tipo Dado"),
                                              QStringLiteral("Req."), QStringLiteral("Objeto"), QStringLiteral("Dataset")});
    grdArgumentos->horizontalHeader()->setStretchLastSection(true);
    grdArgumentos->setSelectionBehavior(QAbstractItemView::SelectItems);
    edtRetorno = new QLineEdit(args);
    edtValor = new QLineEdit(args);
    edtInvalidate = new QLineEdit(args);
    edtMensagemErro = new QLineEdit(args);
    mmComandoF2 = new QPlainTextEdit(args);
    edtAlias = new QLineEdit(args);
    auto ferramenta = [args](const QString& dica, const QString& texto) {
        auto* b = new QToolButton(args);
        b->setToolTip(dica);
        b->setAccessibleName(dica);
        b->setText(texto);
        return b;
    };
    btnNovoArgumento = ferramenta(QStringLiteral("Adiciona Novo Argumeto"), QStringLiteral("+"));
    btnAplicaArgumento = ferramenta(QStringLiteral("Aplicar alterações dos argumentos."), QStringLiteral("✓"));
    btnCancelaArgumento = ferramenta(QStringLiteral("Cancelar alterações dos argumentos."), QStringLiteral("✗"));
    btnExcluiArgumento = ferramenta(QStringLiteral("Excluir Argumento."), QStringLiteral("−"));
    auto* barra = new QHBoxLayout;
    for (QToolButton* b : {btnNovoArgumento, btnAplicaArgumento, btnCancelaArgumento, btnExcluiArgumento}) barra->addWidget(b);
    barra->addStretch();
    auto* detalhe = new QFormLayout;
    detalhe->addRow(QStringLiteral("Campo de retorno SQL F2"), edtRetorno);
    detalhe->addRow(QStringLiteral("Valor inicial do argumento"), edtValor);
    detalhe->addRow(QStringLiteral("Invalidar"), edtInvalidate);
    detalhe->addRow(QStringLiteral("Mensagem de validação"), edtMensagemErro);
    detalhe->addRow(QStringLiteral("SQL para a consulta com (F2)"), mmComandoF2);
    detalhe->addRow(QStringLiteral("Alias"), edtAlias);
    auto* va = new QVBoxLayout(args);
    va->addLayout(barra);
    va->addWidget(grdArgumentos, 1);
    va->addLayout(detalhe);
    pgcComando->addTab(args, QStringLiteral("Argumentos"));

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnExecutar = new QPushButton(QStringLiteral("Executar"), this);
    btnExecutar->setToolTip(QStringLiteral("F9"));
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(btnExecutar);
    baixo->addStretch();
    baixo->addWidget(btnOk);
    baixo->addWidget(btnFechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(pgcComando, 1);
    v->addLayout(baixo);

    connect(MemoCommand, &QTextEdit::textChanged, this, &TfrmCommand::MemoCommandChange);
    connect(cbDataSet, &QComboBox::textActivated, this, &TfrmCommand::EscolheDataSet);
    connect(btnCriaDataSet, &QPushButton::clicked, this, &TfrmCommand::CriarDataSet);
    connect(btnExcluiDataSet, &QPushButton::clicked, this, &TfrmCommand::ExcluirDataSet);
    connect(btnOk, &QPushButton::clicked, this, &TfrmCommand::Ok);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmCommand::Fechar);
    connect(btnExecutar, &QPushButton::clicked, this, &TfrmCommand::Executar);
    // Page 1 is the arguments page; its rows are read when it is opened, not when the window is
    // built.
    connect(pgcComando, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == 1) AbreArgumentos();
    });
    connect(btnNovoArgumento, &QToolButton::clicked, this, &TfrmCommand::NovoArgumento);
    connect(btnAplicaArgumento, &QToolButton::clicked, this, &TfrmCommand::AplicaArgumento);
    connect(btnCancelaArgumento, &QToolButton::clicked, this, &TfrmCommand::CancelaArgumentos);
    connect(btnExcluiArgumento, &QToolButton::clicked, this, &TfrmCommand::ExcluiArgumento);
    // Setting text or flags from code also emits itemChanged, hence the m_mostrando test. Columns
    // absent from this handler get their values through the combo in EscolheLista. An order that
    // is not a number becomes 0 through toInt.
    connect(grdArgumentos, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (m_mostrando) return;
        const int c = item->column();
        if (c == colOrdem)
            DefineCampo(item->row(), QStringLiteral("ORDEM"), item->text().toInt());
        else if (c == colNome || c == colCampo || c == colTexto)
            DefineCampo(item->row(), QLatin1String(kCampoDaColuna[c]), item->text());
    });
    // Moving to another cell refreshes the detail edits for the new row and moves the single
    // drop-down list to the new cell.
    connect(grdArgumentos, &QTableWidget::currentCellChanged, this, [this](int linha, int coluna, int, int) {
        MostraDetalhe(linha);
        PoeLista(linha, coluna);
    });
    // textEdited fires only for typing, so setText in MostraDetalhe does not come back here. The
    // lambda keeps the bare pointer to campo, which works because callers pass string literals,
    // whose storage lasts for the whole run.
    auto detalheCampo = [this](QLineEdit* e, const char* campo) {
        connect(e, &QLineEdit::textEdited, this, [this, campo](const QString& t) {
            DefineCampo(grdArgumentos->currentRow(), QLatin1String(campo), t);
        });
    };
    detalheCampo(edtRetorno, "RETORNO");
    detalheCampo(edtValor, "VALOR");
    detalheCampo(edtInvalidate, "INVALIDATE");
    detalheCampo(edtMensagemErro, "MENSAGEM_ERRO");
    detalheCampo(edtAlias, "ALIAS_RETORNO");
    // QPlainTextEdit has no signal limited to typing, so here the flag has to tell the user's
    // edits from MostraDetalhe filling the box.
    connect(mmComandoF2, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_mostrando) DefineCampo(grdArgumentos->currentRow(), QStringLiteral("COMANDO"), mmComandoF2->toPlainText());
    });

    // On show: the SQL page, no text, the dataset lists.
    g_ativo = this;
    pgcComando->setCurrentIndex(0);
    // Without the flag, clearing the memo could mark the window as modified before the user has
    // typed anything.
    m_mostrando = true;
    MemoCommand->clear();
    m_mostrando = false;
    PreencheDataSets();
    cbDataSet->setFocus();
}

TfrmCommand::~TfrmCommand()
{
    // If another window has registered itself since, g_ativo points to that one and must be left
    // alone.
    if (g_ativo == this) g_ativo = nullptr;
}

void TfrmCommand::keyPressEvent(QKeyEvent* e)
{
    // The keys handled here return before the base class sees them. This matters for Esc, which
    // QDialog would answer with reject, skipping Ok.
    if (e->key() == Qt::Key_F9) {
        Executar();
        return;
    }
    if (e->key() == Qt::Key_F8) {
        pgcComando->setCurrentIndex(0);
        return;
    }
    // Esc is "Fechar": what was edited is kept first.
    if (e->key() == Qt::Key_Escape) {
        Fechar();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TfrmCommand::PreencheDataSets()
{
    // The selection is restored by name, because positions shift as datasets come and go. A name
    // that is gone gives -1, leaving nothing selected.
    const QString atual = cbDataSet->currentText();
    QSignalBlocker b(cbDataSet);
    cbDataSet->clear();
    cbDataSet->addItems(m_gerador.ListaDataSets());
    cbDataSet->setCurrentIndex(cbDataSet->findText(atual));
}

// Looks for the text on the client dataset first and otherwise follows ProviderName to the
// provider and its DataSet to the SQL dataset. An unknown dataset, or a chain broken on the way,
// gives an empty string.
QString TfrmCommand::Comando(const QString& dataset) const
{
    const TDocumentoGerador& doc = m_dono.Documento();
    const TComponenteGerador* cds = doc.DataSet(dataset);
    if (!cds) return QString();
    if (cds->Tem(QStringLiteral("CommandText"))) return cds->Texto(QStringLiteral("CommandText"));
    // Documents that keep the command on the SQL dataset of the chain.
    const TComponenteGerador* dsp = doc.DataSet(cds->Texto(QStringLiteral("ProviderName")));
    const TComponenteGerador* sql = dsp ? doc.DataSet(dsp->Texto(QStringLiteral("DataSet"))) : nullptr;
    if (!sql) return QString();
    // On the SQL dataset the text is either a single CommandText or a list of lines, which is
    // joined with line feeds.
    return sql->Tem(QStringLiteral("CommandText")) ? sql->Texto(QStringLiteral("CommandText"))
                                                   : sql->Linhas(QStringLiteral("SQL.Strings")).join(QLatin1Char('\n'));
}

void TfrmCommand::DefineComando(const QString& dataset, const QString& texto)
{
    // Line ends are first reduced to \n and then expanded to \r\n. Without the first step an
    // existing \r\n would turn into \r\r\n. An unknown dataset name is ignored.
    if (TComponenteGerador* cds = m_dono.Documento().DataSet(dataset))
        cds->Define(QStringLiteral("CommandText"), TValorGerador::DeTexto(QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                                                               .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
}

// Replaces the memo with the dataset's command and clears m_modificado, so changes to the previous
// text must have been stored before this call.
void TfrmCommand::EscolheDataSet(const QString& nome)
{
    {
        QSignalBlocker b(cbDataSet);
        cbDataSet->setCurrentIndex(cbDataSet->findText(nome));
    }
    m_mostrando = true;
    MemoCommand->setPlainText(QString(Comando(nome)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_mostrando = false;
    m_modificado = false;
}

void TfrmCommand::MemoCommandChange()
{
    if (m_mostrando) return;
    // Set before the "@" handling, so text loaded from a file also counts as changed and is stored
    // by the next Ok.
    m_modificado = true;
    const QString texto = MemoCommand->toPlainText();
    if (!texto.startsWith(QLatin1Char('@'))) {
        // Leaving the "@" form forgets the refused text, so a later bad name is reported again.
        m_recusado.clear();
        return;
    }
    // The lookup runs at each change while the user types, which is why an empty name, or one with
    // no file yet, simply returns without a message.
    const QString nome = texto.mid(1).trimmed();
    if (nome.isEmpty()) return;
    // Only a bare file name of the program's folder.
    if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) || nome.contains(QStringLiteral("..")) ||
        nome.contains(QLatin1Char(':'))) {
        // One message per bad name: after "@a/" has been refused, "@a/b" starts with the refused
        // text and stays quiet, although it is not loaded either.
        if (m_recusado.isEmpty() || !texto.startsWith(m_recusado)) {
            m_recusado = texto;
            Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"),
                             QStringLiteral("Informe após \"@\" apenas o nome de um arquivo da pasta do programa: ") + nome);
        }
        return;
    }
    const QDir pasta(TdmConexao::PastaPrograma());
    QString caminho = pasta.filePath(nome + QStringLiteral(".sql"));
    // The .sql file wins over a .txt of the same name: "@vendas" tries vendas.sql and then
    // vendas.txt.
    if (!QFile::exists(caminho)) caminho = pasta.filePath(nome + QStringLiteral(".txt"));
    if (!QFile::exists(caminho)) return;
    QString conteudo = LeArquivo(caminho);
    conteudo.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // One final line feed is removed and one is added back, so files holding "A" and "A\r\n" both
    // appear as "A\n".
    if (conteudo.endsWith(QLatin1Char('\n'))) conteudo.chop(1);
    m_mostrando = true;
    MemoCommand->setPlainText(conteudo + QLatin1Char('\n'));
    m_mostrando = false;
    // setPlainText leaves the cursor at the start; moving it to the end lets the user go on typing
    // after the loaded text.
    QTextCursor c = MemoCommand->textCursor();
    c.movePosition(QTextCursor::End);
    MemoCommand->setTextCursor(c);
}

// The messages box sits on the SQL page, so that page is brought forward first; otherwise the text
// could arrive out of sight.
void TfrmCommand::MostraMensagem(const QString& texto)
{
    pgcComando->setCurrentIndex(0);
    MemoMensagem->setPlainText(texto);
}

// Stores arguments first and the command text second. False means the arguments could not be
// saved; the text has then not been written to the document and m_modificado keeps its value.
bool TfrmCommand::Ok()
{
    if (ArgumentosPendentes()) {
        try {
            auto tx = m_gerador.SQLConnection().startTransaction();
            for (const QVariant& cod : m_excluidos)
                tx->execute(QStringLiteral("DELETE FROM CATEGORIA_PARAMETROS WHERE COD = ?"), {cod});
            // The work is done on a copy. If a statement fails, m_argumentos still has its novo
            // and alterado flags and m_excluidos its codes, so the next Ok repeats the whole save.
            QVector<TArgumento> gravados = m_argumentos;
            for (TArgumento& a : gravados) {
                if (!a.novo && !a.alterado) continue;
                // The code is drawn only when the row is stored. It has to be set before the
                // upsert, because MATCHING (COD) decides by it whether to update or insert.
                if (a.campos.value(QStringLiteral("COD")).isNull())
                    a.campos[QStringLiteral("COD")] = tx->nextGeneratorValue(QStringLiteral("GEN_CATEGORIA_PARAMETROS"));
                QVariantList valores;
                QStringList nomes;
                for (const char* c : kColunas) {
                    nomes << QLatin1String(c);
                    valores << a.campos.value(QLatin1String(c));
                }
                tx->execute(QStringLiteral("UPDATE OR INSERT INTO CATEGORIA_PARAMETROS (") + nomes.join(QStringLiteral(", ")) +
                                QStringLiteral(") VALUES (") + QStringList(nomes.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                                QStringLiteral(") MATCHING (COD)"),
                            valores);
                a.novo = a.alterado = false;
            }
            tx->commit();
            // The copy, with its new codes and cleared flags, replaces the list only after the
            // commit.
            m_argumentos = gravados;
            m_excluidos.clear();
        } catch (const DbError& e) {
            Dialogs::message(TMsgIcon::Error, QStringLiteral("Erro"), QStringLiteral("Erro ao salvar parâmetros: \n") + e.message());
            return false;
        }
        MostraArgumentos();
    }
    // With no dataset selected the text has nowhere to go: it stays in the memo, and Ok still
    // returns true.
    if (cbDataSet->currentIndex() >= 0 && !cbDataSet->currentText().isEmpty()) {
        DefineComando(cbDataSet->currentText(), MemoCommand->toPlainText());
        m_modificado = false;
    }
    return true;
}

void TfrmCommand::Fechar()
{
    // A failed save keeps the window open, so the pending arguments are not lost with it.
    if (Ok()) reject();
}

void TfrmCommand::Executar()
{
    // The memo is copied into the document first, so generation works with the text on screen and
    // not with the last one stored by Ok. Pending argument edits are not saved here.
    if (cbDataSet->currentIndex() >= 0 && !cbDataSet->currentText().isEmpty())
        DefineComando(cbDataSet->currentText(), MemoCommand->toPlainText());
    MemoMensagem->clear();
    m_gerador.GeraDocumento(true);
}

void TfrmCommand::CriarDataSet()
{
    TfrmCriaDataSet& dialogo = TfrmCriaDataSet::Instancia();
    if (!dialogo.Executa()) return;
    // The name is copied, and the connection is read further down, before Libera is called on the
    // dialog.
    const QString nome = dialogo.Nome();
    // The name becomes a component name: a letter or underscore, then letters, digits or
    // underscores. "Itens_2" passes, while "2Itens" and an empty name are refused.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valido.match(nome).hasMatch()) {
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), QStringLiteral("\"") + nome + QStringLiteral("\" não é um nome válido para o Data Set."));
        return;
    }
    TDocumentoGerador& doc = m_dono.Documento();
    // A dataset takes three component names, so all three must be free: for "Itens" these are
    // Itens, sqlItens and dspItens.
    for (const QString& n : {nome, QStringLiteral("sql") + nome, QStringLiteral("dsp") + nome})
        if (doc.Componente(n)) {
            Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), QStringLiteral("Já existe um componente com o nome ") + n + QLatin1Char('.'));
            return;
        }
    m_gerador.CriaDataSet(nome, dialogo.Conexao());
    TfrmCriaDataSet::Libera();
    PreencheDataSets();
    // The argument grid may have a dataset list open, which has to be rebuilt to offer the new
    // name.
    RefazLista();
    EscolheDataSet(nome);
    pgcComando->setCurrentIndex(0);
    MemoCommand->setFocus();
}

void TfrmCommand::ExcluirDataSet()
{
    const QString nome = cbDataSet->currentIndex() >= 0 ? cbDataSet->currentText() : QString();
    if (nome.isEmpty()) {
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), QStringLiteral("Selecione um Dataset para excluir"));
        return;
    }
    if (Dialogs::message(TMsgIcon::Question, QStringLiteral("Aviso"), QStringLiteral("Deseja excluir o DataSet ( ") + nome + QStringLiteral(" )?"),
                         mbYes | mbNo) != mbYes)
        return;
    auto& ds = m_dono.Documento().DataSets;
    // Starts with the names that CriarDataSet reserves; those found by following the chain are
    // added below. A repeated name does no harm, as the list is only searched.
    QStringList nomes = {QStringLiteral("dsp") + nome, QStringLiteral("sql") + nome, nome};
    // The chain as the client dataset names it (older documents name their
    // provider and SQL dataset otherwise).
    const TDocumentoGerador& doc = m_dono.Documento();
    // Names are collected as strings before anything is erased, since erasing destroys the
    // components and leaves these pointers dangling.
    if (const TComponenteGerador* cds = doc.DataSet(nome))
        if (const TComponenteGerador* dsp = doc.DataSet(cds->Texto(QStringLiteral("ProviderName")))) {
            nomes << dsp->Nome;
            if (const TComponenteGerador* sql = doc.DataSet(dsp->Texto(QStringLiteral("DataSet")))) nomes << sql->Nome;
        }
    // remove_if moves the components to keep to the front and erase destroys the rest. The
    // comparison ignores case, so a component spelled DSPItens goes along with dspItens.
    ds.erase(std::remove_if(ds.begin(), ds.end(),
                            [&](const std::unique_ptr<TComponenteGerador>& c) { return nomes.contains(c->Nome, Qt::CaseInsensitive); }),
             ds.end());
    PreencheDataSets();
    cbDataSet->setCurrentIndex(-1);
    RefazLista();
    m_mostrando = true;
    MemoCommand->clear();
    m_mostrando = false;
    // The cleared memo belongs to no dataset, so opening the list afterwards must not trigger Ok
    // for it.
    m_modificado = false;
}

// ---------------------------------------------------------------- arguments

bool TfrmCommand::ArgumentosPendentes() const
{
    // Deleted rows are no longer in m_argumentos, so their codes have to be checked separately
    // from the flags.
    if (!m_excluidos.isEmpty()) return true;
    for (const TArgumento& a : m_argumentos)
        if (a.novo || a.alterado) return true;
    return false;
}

// Runs whenever the arguments page is opened, and reads the table only if nothing is pending.
void TfrmCommand::AbreArgumentos()
{
    // Rows already changed here stay until they are stored or cancelled.
    if (ArgumentosPendentes()) {
        MostraArgumentos();
        return;
    }
    m_argumentos.clear();
    m_excluidos.clear();
    QStringList nomes;
    for (const char* c : kColunas) nomes << QLatin1String(c);
    const auto linhas = m_gerador.SQLConnection().select(QStringLiteral("SELECT ") + nomes.join(QStringLiteral(", ")) +
                                                             QStringLiteral(" FROM CATEGORIA_PARAMETROS WHERE GERADOR_COD = ? ORDER BY ORDEM, COD"),
                                                         {m_gerador.CodigoDocumento});
    for (const QVariantList& l : linhas) {
        TArgumento a;
        for (int i = 0; i < nomes.size(); ++i) {
            QVariant v = l.value(i);
            // Text is trimmed so that padded flags such as "S" compare equal in the tests on
            // INTERNO, PARAMETRO and REQUERIDO; byte arrays are turned into text for the same
            // reason.
            if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) v = v.toString().trimmed();
            a.campos[nomes[i]] = v;
        }
        m_argumentos << a;
    }
    MostraArgumentos();
}

// Positions matter as much as texts: for Tipo Dado and Objeto the position itself is stored, so
// reordering or inserting entries would change the meaning of saved rows. An empty result means
// that the column has no drop-down.
QStringList TfrmCommand::Lista(int coluna) const
{
    switch (coluna) {
    case colTipoDado: return {QStringLiteral("Caracter"), QStringLiteral("Numérico"), QStringLiteral("Inteiro"), QStringLiteral("Data")};
    case colObjeto: return {QStringLiteral("Normal"), QStringLiteral("Seleção")};
    case colParametro: return {QStringLiteral("Filtro"), QStringLiteral("Parâmetro")};
    case colRequerido: return {QStringLiteral("Sim"), QStringLiteral("Não")};
    case colDataSet: return QStringList{QString()} + m_gerador.ListaDataSets();
    default: return {};
    }
}

// Turns a stored value into the text shown in the grid; EscolheLista does the reverse. For
// example, TIPO_DADO 1 appears as "Numérico" and OBJETO "1" as "Seleção". For the two flags,
// anything other than "S", null included, appears as "Filtro" or "Não".
QString TfrmCommand::Exibicao(int linha, int coluna) const
{
    if (linha < 0 || linha >= m_argumentos.size()) return QString();
    const QVariantMap& c = m_argumentos[linha].campos;
    const QVariant v = c.value(QLatin1String(kCampoDaColuna[coluna]));
    switch (coluna) {
    case colParametro: return v.toString() == QLatin1String("S") ? QStringLiteral("Parâmetro") : QStringLiteral("Filtro");
    case colRequerido: return v.toString() == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
    case colTipoDado: {
        // Null and empty are caught first because toInt would make them 0 and the cell would show
        // "Caracter". A number outside the list also gives an empty text, through value.
        if (v.isNull() || v.toString().isEmpty()) return QString();
        return Lista(colTipoDado).value(v.toInt());
    }
    case colObjeto: {
        if (v.isNull() || v.toString().isEmpty()) return QString();
        return Lista(colObjeto).value(v.toInt());
    }
    default: return v.isNull() ? QString() : v.toString();
    }
}

void TfrmCommand::MostraLinha(int linha)
{
    // The previous state is restored instead of being set to false, because MostraArgumentos calls
    // this in a loop with the flag already raised.
    const bool mostrando = m_mostrando;
    m_mostrando = true;
    const bool interno = m_argumentos[linha].campos.value(QStringLiteral("INTERNO")).toString() == QLatin1String("S");
    for (int c = 0; c < colTotal; ++c) {
        QTableWidgetItem* item = grdArgumentos->item(linha, c);
        if (!item) {
            item = new QTableWidgetItem;
            grdArgumentos->setItem(linha, c, item);
        }
        item->setText(Exibicao(linha, c));
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        // These columns are edited as text in the cell; an internal argument keeps its name
        // locked. The others can change only through the drop-down.
        const bool texto = c == colOrdem || c == colCampo || c == colTexto || (c == colNome && !interno);
        if (texto) f |= Qt::ItemIsEditable;
        item->setFlags(f);
    }
    m_mostrando = mostrando;
}

void TfrmCommand::MostraArgumentos()
{
    m_mostrando = true;
    // The drop-down goes before the rows are rebuilt, because the row it remembers may belong to
    // another argument afterwards or no longer exist.
    grdArgumentos->removeCellWidget(m_listaLinha, m_listaColuna);
    m_listaLinha = m_listaColuna = -1;
    grdArgumentos->setRowCount(int(m_argumentos.size()));
    for (int i = 0; i < m_argumentos.size(); ++i) MostraLinha(i);
    m_mostrando = false;
    // The current row may have kept its number while its argument changed, in which case no cell
    // signal refreshes the detail edits.
    MostraDetalhe(grdArgumentos->currentRow());
}

void TfrmCommand::MostraDetalhe(int linha)
{
    const bool ok = linha >= 0 && linha < m_argumentos.size();
    // For a row outside the list the map is empty, so the same assignments clear the edits.
    const QVariantMap c = ok ? m_argumentos[linha].campos : QVariantMap();
    // Saved and restored because changing the row count in MostraArgumentos can move the current
    // cell and bring control here while the flag is still needed.
    const bool mostrando = m_mostrando;
    m_mostrando = true;
    edtRetorno->setText(c.value(QStringLiteral("RETORNO")).toString());
    edtValor->setText(c.value(QStringLiteral("VALOR")).toString());
    edtInvalidate->setText(c.value(QStringLiteral("INVALIDATE")).toString());
    edtMensagemErro->setText(c.value(QStringLiteral("MENSAGEM_ERRO")).toString());
    mmComandoF2->setPlainText(c.value(QStringLiteral("COMANDO")).toString());
    edtAlias->setText(c.value(QStringLiteral("ALIAS_RETORNO")).toString());
    m_mostrando = mostrando;
}

void TfrmCommand::RefazLista()
{
    // Only the dataset list depends on the document's components; the other lists are fixed.
    if (m_listaColuna == colDataSet) PoeLista(m_listaLinha, m_listaColuna);
}

// At most one drop-down exists at a time. The old one is removed even when the new cell gets none,
// and m_listaLinha and m_listaColuna then stay at -1.
void TfrmCommand::PoeLista(int linha, int coluna)
{
    if (m_listaLinha >= 0) grdArgumentos->removeCellWidget(m_listaLinha, m_listaColuna);
    m_listaLinha = m_listaColuna = -1;
    const QStringList lista = Lista(coluna);
    if (linha < 0 || linha >= m_argumentos.size() || lista.isEmpty()) return;
    const bool interno = m_argumentos[linha].campos.value(QStringLiteral("INTERNO")).toString() == QLatin1String("S");
    // For internal arguments the data type and the required flag cannot be changed, so no list is
    // offered for them.
    if (interno && (coluna == colTipoDado || coluna == colRequerido)) return;
    auto* combo = new QComboBox(grdArgumentos);
    combo->setObjectName(QStringLiteral("cbLista"));
    combo->addItems(lista);
    // A null field shows no entry.
    combo->setCurrentIndex(combo->findText(Exibicao(linha, coluna)));
    // The dataset list begins with an empty entry, so there an empty value selects that entry and
    // the others show nothing.
    if (Exibicao(linha, coluna).isEmpty() && coluna != colDataSet) combo->setCurrentIndex(-1);
    // activated fires only for a choice made by the user, so the setCurrentIndex calls above do
    // not write a value.
    connect(combo, &QComboBox::activated, this, [this, linha, coluna](int i) { EscolheLista(linha, coluna, i); });
    grdArgumentos->setCellWidget(linha, coluna, combo);
    m_listaLinha = linha;
    m_listaColuna = coluna;
}

// Edits from the grid, the detail fields and the drop-downs pass through here, which is where a
// row becomes alterado and so gets stored by Ok. Calls made while the widgets are being filled, or
// without a valid row, are ignored.
void TfrmCommand::DefineCampo(int linha, const QString& campo, const QVariant& valor)
{
    if (m_mostrando || linha < 0 || linha >= m_argumentos.size()) return;
    TArgumento& a = m_argumentos[linha];
    // An equal value leaves the row unmarked. The contains test is needed because value returns an
    // empty QVariant for a missing key, which would look equal to a null being set.
    if (a.campos.value(campo) == valor && a.campos.contains(campo)) return;
    a.campos[campo] = valor;
    a.alterado = true;
}

// Translates the chosen position into the stored value: the number for Tipo Dado, the number as
// text for Objeto, "S" or "N" for the flags and the name itself for the dataset.
void TfrmCommand::EscolheLista(int linha, int coluna, int indice)
{
    if (linha < 0 || linha >= m_argumentos.size() || indice < 0) return;
    const QStringList lista = Lista(coluna);
    if (indice >= lista.size()) return;
    switch (coluna) {
    case colTipoDado: DefineCampo(linha, QStringLiteral("TIPO_DADO"), indice); break;
    case colObjeto: DefineCampo(linha, QStringLiteral("OBJETO"), QString::number(indice)); break;
    case colParametro:
        if (indice == 0) {
            DefineCampo(linha, QStringLiteral("PARAMETRO"), QStringLiteral("N"));
        } else {
            // Becoming a parameter also forces REQUERIDO to "S" and empties CAMPO, as the linked
            // field applies to filters only. Going back to a filter does not restore either value.
            DefineCampo(linha, QStringLiteral("PARAMETRO"), QStringLiteral("S"));
            DefineCampo(linha, QStringLiteral("REQUERIDO"), QStringLiteral("S"));
            DefineCampo(linha, QStringLiteral("CAMPO"), QVariant(QMetaType(QMetaType::QString)));
        }
        break;
    case colRequerido: {
        // A parameter is always required.
        const bool parametro = m_argumentos[linha].campos.value(QStringLiteral("PARAMETRO")).toString() == QLatin1String("S");
        DefineCampo(linha, QStringLiteral("REQUERIDO"), parametro || indice == 0 ? QStringLiteral("S") : QStringLiteral("N"));
        break;
    }
    case colDataSet: DefineCampo(linha, QStringLiteral("DATASET"), lista[indice]); break;
    default: return;
    }
    // The whole row is redrawn, since one choice may have changed other columns.
    MostraLinha(linha);
    if (m_listaLinha == linha && m_listaColuna == coluna)
        if (auto* combo = qobject_cast<QComboBox*>(grdArgumentos->cellWidget(linha, coluna))) {
            QSignalBlocker b(combo);
            // The drop-down has to follow what was stored, not what was clicked: "Não" chosen for
            // a parameter is stored as "S", so the combo returns to "Sim".
            combo->setCurrentIndex(combo->findText(Exibicao(linha, coluna)));
        }
}

void TfrmCommand::NovoArgumento()
{
    TArgumento a;
    // Each column gets a key, with COD left null; that null later tells Ok to draw a code for the
    // row.
    for (const char* c : kColunas) a.campos[QLatin1String(c)] = QVariant();
    // Order numbers start at 0: with three arguments present the new one gets 3. After a deletion
    // in the middle this can equal a number already in use.
    a.campos[QStringLiteral("ORDEM")] = int(m_argumentos.size());
    a.campos[QStringLiteral("GERADOR_COD")] = m_gerador.CodigoDocumento;
    a.campos[QStringLiteral("REQUERIDO")] = QStringLiteral("N");
    a.campos[QStringLiteral("INTERNO")] = QStringLiteral("N");
    a.campos[QStringLiteral("PARAMETRO")] = QStringLiteral("N");
    a.novo = true;
    m_argumentos << a;
    MostraArgumentos();
    // Selecting the name cell also fills the detail edits for the new row, through
    // currentCellChanged.
    grdArgumentos->setCurrentCell(int(m_argumentos.size()) - 1, colNome);
}

void TfrmCommand::AplicaArgumento()
{
    // Edits are kept in the row as they are made; "OK" stores them.
    MostraArgumentos();
}

void TfrmCommand::CancelaArgumentos()
{
    // Both lists must be emptied first: AbreArgumentos rereads the table only when nothing is
    // pending, and would otherwise just redraw the edited rows.
    m_argumentos.clear();
    m_excluidos.clear();
    AbreArgumentos();
}

void TfrmCommand::ExcluiArgumento()
{
    const int linha = grdArgumentos->currentRow();
    if (linha < 0 || linha >= m_argumentos.size()) return;
    const QVariant cod = m_argumentos[linha].campos.value(QStringLiteral("COD"));
    // Only a row that exists in the table needs a DELETE in Ok; a new one just disappears from the
    // list. The code is read before remove, because afterwards the index refers to the next
    // argument.
    if (!m_argumentos[linha].novo && !cod.isNull()) m_excluidos << cod;
    m_argumentos.remove(linha);
    MostraArgumentos();
    m_gerador.Parametros.CarregaParametros(m_gerador.SQLConnection(), m_gerador.CodigoDocumento, false);
}
