/*
 * Moves generator documents between databases as a set of JSON files, through a dialog that either
 * exports the marked documents or imports a set. A TConjuntoTroca carries one table's columns and
 * rows: the export fills five from selects and writes them under one base name, and the import
 * reads them back by column name. Codes in the files belong to the exporting database, so the
 * import matches categories and documents by name and translates file codes to local ones.
 * Categories are written before documents, in the same transaction, and the database generators
 * are advanced after its commit. The window class is registered by name at program start and
 * created on request.
 */
#include "UImportaGerador.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "UGenerator.h"
#include "UPrincipalGerador.h"
#include "fProgress.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>
#include <stdexcept>

#include <QSet>

namespace {

// Written by Grava and demanded by TConjuntoTroca::Le. Changing it makes the files exported until
// then unreadable.
const char* const kFormato = "morvexa-troca-gerador";

// Gives the type name that goes into the file's "tipo" entry.
QString NomeTipo(DbType t)
{
    // Indexed by the numeric value of DbType, so the names must stay in the order of that
    // enumeration: a type whose value is 2 is written as INTEGER.
    static const char* nomes[] = {"UNKNOWN", "SMALLINT", "INTEGER", "BIGINT",    "NUMERIC",  "FLOAT",       "DOUBLE",     "CHAR",
                                  "VARCHAR", "DATE",     "TIME",    "TIMESTAMP", "TEXTBLOB", "BINARYBLOB", "BOOLEAN"};
    const int i = int(t);
    // A value outside the table, negative or past its end, becomes UNKNOWN instead of reading
    // beyond the array.
    return QString::fromLatin1(i >= 0 && i < int(std::size(nomes)) ? nomes[i] : "UNKNOWN");
}

// The rows of a select with the columns as the database describes them.
TConjuntoTroca Le(DbTransaction& tx, const QString& sql, const QVariantList& valores)
{
    // Inside the export this free function is the one an unqualified Le reaches; the static
    // TConjuntoTroca::Le reads a file instead. Values are bound in order to the question marks in
    // the text, so their number must match.
    TConjuntoTroca c;
    DbStatement st(tx, sql);
    st.bindAll(valores);
    st.open();
    // The columns are taken even when the select returns no rows. Their order is that of the
    // select list, which the export relies on when it reads r[0] or r[3] by position.
    for (const DbColumn& k : st.columns()) c.colunas.append({k.name, NomeTipo(k.type), k.length, k.scale});
    while (st.fetch()) c.linhas.append(st.row());
    st.closeCursor();
    return c;
}

// Builds the parameter list of an IN clause: 3 gives "?, ?, ?". Zero gives an empty text, which
// would make "IN ()", so the caller makes sure that there is at least one code.
QString Marcas(int n)
{
    QStringList r;
    for (int i = 0; i < n; ++i) r << QStringLiteral("?");
    return r.join(QStringLiteral(", "));
}

// The five tables' generators and their tables, realigned by the import.
const std::pair<const char*, const char*> g_geradores[] = {{"GEN_GERADOR", "GERADOR"},
                                                           {"GEN_GERADORDOC", "GERADORDOC"},
                                                           {"GEN_CATEGORIA", "CATEGORIA"},
                                                           {"GEN_CATEGORIA_PARAMETROS", "CATEGORIA_PARAMETROS"},
                                                           {"GEN_GERADOR_PARAM_SQL", "GERADOR_PARAM_SQL"}};

} // namespace

// ---------------------------------------------------------------- file set

int TConjuntoTroca::Coluna(const QString& nome) const
{
    // Ignores case and takes the first match when a name occurs twice.
    for (int i = 0; i < colunas.size(); ++i)
        if (colunas[i].nome.compare(nome, Qt::CaseInsensitive) == 0) return i;
    // Tells Valor that the column is absent, which is a normal case for a file holding fewer
    // columns.
    return -1;
}

// An absent column reads as a null value, just like a null stored in a present one. Callers that
// must tell the two apart ask Tem first, as ouPadrao does in the import. The row index is not
// checked here and must be below linhas.size().
QVariant TConjuntoTroca::Valor(int linha, const QString& nome) const
{
    const int c = Coluna(nome);
    return c < 0 ? QVariant() : linhas[linha].value(c);
}

// Writes the set as one JSON object: the format mark, the column descriptions and the rows as
// arrays in column order. Returns false and fills erro, when one is given, if opening, writing or
// committing fails.
bool TConjuntoTroca::Grava(const QString& arquivo, QString* erro) const
{
    QJsonObject raiz;
    raiz[QStringLiteral("formato")] = QLatin1String(kFormato);
    raiz[QStringLiteral("versao")] = 1;
    QJsonArray cols;
    for (const TColuna& c : colunas)
        cols.append(QJsonObject{{QStringLiteral("nome"), c.nome}, {QStringLiteral("tipo"), c.tipo},
                                {QStringLiteral("tamanho"), c.tamanho}, {QStringLiteral("escala"), c.escala}});
    raiz[QStringLiteral("colunas")] = cols;
    QJsonArray ls;
    for (const QVariantList& l : linhas) {
        QJsonArray a;
        // A null is written as a JSON null, so that it comes back as a null and is not confused
        // with an empty text or a zero.
        for (const QVariant& v : l) a.append(v.isNull() ? QJsonValue() : QJsonValue::fromVariant(v));
        ls.append(a);
    }
    raiz[QStringLiteral("linhas")] = ls;
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves an earlier file of the same name as it was.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(raiz).toJson(QJsonDocument::Indented)) < 0 || !f.commit()) {
        if (erro) *erro = QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ") + f.errorString();
        return false;
    }
    return true;
}

// Rebuilds what Grava wrote. Failure is reported by std::runtime_error rather than by a return
// value, which lets the import abandon its work from wherever it is reading.
TConjuntoTroca TConjuntoTroca::Le(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error((QStringLiteral("Não foi possível abrir o arquivo ") + arquivo + QStringLiteral(": ") + f.errorString()).toStdString());
    QJsonParseError e;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &e);
    // After a failed parse this is an empty object, so the format test below can be evaluated
    // without a separate check on the document.
    const QJsonObject raiz = doc.object();
    if (e.error != QJsonParseError::NoError || raiz.value(QStringLiteral("formato")).toString() != QLatin1String(kFormato))
        throw std::runtime_error((QStringLiteral("O arquivo ") + arquivo +
                                  QStringLiteral(" não é um arquivo de troca de documentos deste sistema "
                                                 "(arquivos no formato binário de outras versões não são lidos)."))
                                     .toStdString());
    TConjuntoTroca c;
    // A missing "colunas" or "linhas" entry reads as an empty array and gives an empty set, not an
    // error.
    for (const QJsonValue& v : raiz.value(QStringLiteral("colunas")).toArray()) {
        const QJsonObject o = v.toObject();
        c.colunas.append({o.value(QStringLiteral("nome")).toString(), o.value(QStringLiteral("tipo")).toString(),
                          o.value(QStringLiteral("tamanho")).toInt(), o.value(QStringLiteral("escala")).toInt()});
    }
    for (const QJsonValue& v : raiz.value(QStringLiteral("linhas")).toArray()) {
        QVariantList l;
        for (const QJsonValue& x : v.toArray()) {
            if (x.isNull()) l << QVariant();
            else if (x.isDouble()) {
                // JSON has a single number type. A number without a fraction goes back to a 64-bit
                // integer, so that codes are bound as integers: 12.0 becomes 12, while 2.5 stays a
                // double.
                const double d = x.toDouble();
                l << (d == double(qint64(d)) ? QVariant(qint64(d)) : QVariant(d));
            } else l << x.toVariant();
        }
        while (l.size() < c.colunas.size()) l << QVariant();
        // The row has by now been filled with nulls up to the number of columns, so a short row in
        // the file still answers for each column.
        c.linhas.append(l);
    }
    return c;
}

// ---------------------------------------------------------------- window

TfrmImportaGerador::TfrmImportaGerador(TGenerator& gerador, QWidget* parent) : QDialog(parent), m_gerador(gerador)
{
    // Builds the window and connects it. The object names set along the way let the controls be
    // found by name. The documents are not loaded here but at the first showEvent.
    setObjectName(QStringLiteral("frmImportaGerador"));
    setWindowTitle(QStringLiteral("Importa/Exporta Documentos"));
    auto* v = new QVBoxLayout(this);
    auto* op = new QGroupBox(QStringLiteral("Operação"), this);
    auto* ho = new QHBoxLayout(op);
    rbImportar = new QRadioButton(QStringLiteral("Importar"), op);
    rbImportar->setObjectName(QStringLiteral("rbImportar"));
    rbExportar = new QRadioButton(QStringLiteral("Exportar"), op);
    rbExportar->setObjectName(QStringLiteral("rbExportar"));
    ho->addWidget(rbImportar);
    ho->addWidget(rbExportar);
    v->addWidget(op);
    auto* ha = new QHBoxLayout;
    ha->addWidget(new QLabel(QStringLiteral("Arquivo"), this));
    edtArquivo = new QLineEdit(this);
    edtArquivo->setObjectName(QStringLiteral("edtArquivo"));
    edtArquivo->setAccessibleName(QStringLiteral("Arquivo"));
    btnArquivo = new QPushButton(QStringLiteral("..."), this);
    btnArquivo->setObjectName(QStringLiteral("btnArquivo"));
    btnArquivo->setAccessibleName(QStringLiteral("Procurar arquivo"));
    ha->addWidget(edtArquivo);
    ha->addWidget(btnArquivo);
    v->addLayout(ha);
    grdDocumentos = new QTableWidget(0, 2, this);
    grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
    grdDocumentos->setHorizontalHeaderLabels({QString(), QStringLiteral("Documento")});
    grdDocumentos->horizontalHeader()->setStretchLastSection(true);
    grdDocumentos->setColumnWidth(0, 28);
    grdDocumentos->verticalHeader()->hide();
    grdDocumentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDocumentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this policy the table's context menu is made from its own actions, so adding actMarca
    // below is enough to show it.
    grdDocumentos->setContextMenuPolicy(Qt::ActionsContextMenu);
    actMarca = new QAction(QStringLiteral("Marca"), grdDocumentos);
    actMarca->setObjectName(QStringLiteral("actMarca"));
    actMarca->setCheckable(true);
    grdDocumentos->addAction(actMarca);
    v->addWidget(grdDocumentos);
    auto* hb = new QHBoxLayout;
    btnExportar = new QPushButton(QStringLiteral("Exportar"), this);
    btnExportar->setObjectName(QStringLiteral("btnExportar"));
    btnImportar = new QPushButton(QStringLiteral("Importar"), this);
    btnImportar->setObjectName(QStringLiteral("btnImportar"));
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    hb->addStretch();
    hb->addWidget(btnExportar);
    hb->addWidget(btnImportar);
    hb->addWidget(btnFechar);
    v->addLayout(hb);
    resize(520, 480);

    // One connection serves both buttons: they exclude each other inside the group box, so
    // choosing Exportar unchecks Importar and fires this with false.
    connect(rbImportar, &QRadioButton::toggled, this, [this](bool v) { Operacao(v); });
    connect(btnArquivo, &QPushButton::clicked, this, [this] {
        const bool importar = rbImportar->isChecked();
        const QString pasta = QCoreApplication::applicationDirPath();
        // When EscolheArquivo is set, it answers in place of the file dialogs and receives whether
        // the operation is an import.
        const QString arquivo = EscolheArquivo ? EscolheArquivo(importar)
                                : importar ? QFileDialog::getOpenFileName(this, QStringLiteral("Importar"), pasta,
                                                                          QStringLiteral("Arquivos de DataSet(*.cds)"))
                                           : QFileDialog::getSaveFileName(this, QStringLiteral("Exportar"), pasta,
                                                                          QStringLiteral("Arquivo de dados binário(*.cds)"));
        // A cancelled dialog gives an empty name, and the name already typed is kept.
        if (arquivo.isEmpty()) return;
        // An export name without a suffix gets one: "Vendas" becomes "Vendas.cds". A name chosen
        // for import is an existing file and is left as it is.
        edtArquivo->setText(!importar && QFileInfo(arquivo).suffix().isEmpty() ? arquivo + QStringLiteral(".cds") : arquivo);
    });
    connect(grdDocumentos, &QTableWidget::cellClicked, this, [this](int l, int c) {
        if (c == 0) Marca(l);
    });
    connect(grdDocumentos, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { Marca(l); });
    // triggered comes from the user's choice and arrives after the check state has changed, which
    // MarcaTodos relies on. The setChecked call at the end of the export does not emit it, so the
    // marks are not touched there.
    connect(actMarca, &QAction::triggered, this, &TfrmImportaGerador::MarcaTodos);
    connect(btnExportar, &QPushButton::clicked, this, &TfrmImportaGerador::btnExportarClick);
    connect(btnImportar, &QPushButton::clicked, this, &TfrmImportaGerador::btnImportarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmImportaGerador::showEvent(QShowEvent* e)
{
    // The starting state is set at the first show only; hiding and showing the window again keeps
    // the marks, the file name and the operation.
    if (!m_mostrado) {
        m_mostrado = true;
        rbExportar->setChecked(true);
        // Called directly because rbImportar starts unchecked: choosing Exportar does not toggle
        // it, so its signal would not run Operacao here.
        Operacao(false);
        edtArquivo->clear();
        ListaDocumentos();
        // The document open in the designer is marked and proposed.
        if (m_gerador.CodigoDocumento && !m_gerador.NomeDocumento.isEmpty()) {
            for (int l = 0; l < grdDocumentos->rowCount(); ++l)
                if (grdDocumentos->item(l, 1)->data(Qt::UserRole).toLongLong() == m_gerador.CodigoDocumento) Marca(l);
            // Replaces the cleared name with the open document's name in the program's folder, for
            // example "Vendas" as "Vendas.cds".
            edtArquivo->setText(QDir(QCoreApplication::applicationDirPath()).filePath(m_gerador.NomeDocumento + QStringLiteral(".cds")));
        }
    }
    QDialog::showEvent(e);
}

// Enables the controls of the chosen operation. The list belongs to the export: an import takes
// whatever documents the files hold, so marks have no part in it.
void TfrmImportaGerador::Operacao(bool importar)
{
    grdDocumentos->setEnabled(!importar);
    btnExportar->setEnabled(!importar);
    btnImportar->setEnabled(importar);
}

// Rebuilds the list from the database. Existing marks are lost, because the rows are created anew
// and unchecked.
void TfrmImportaGerador::ListaDocumentos()
{
    grdDocumentos->setRowCount(0);
    for (const auto& r : m_gerador.SQLConnection().select(QStringLiteral("SELECT COD, NOME FROM GERADOR ORDER BY COD"))) {
        const int l = grdDocumentos->rowCount();
        grdDocumentos->insertRow(l);
        auto* marca = new QTableWidgetItem;
        marca->setData(Qt::CheckStateRole, Qt::Unchecked);
        // The item is enabled but not user-checkable, so Qt does not change the box by itself.
        // Marca does it from the click signals; with both at work one click would switch the box
        // twice.
        marca->setFlags(Qt::ItemIsEnabled);
        grdDocumentos->setItem(l, 0, marca);
        auto* nome = new QTableWidgetItem(r[1].toString());
        // The document's code travels hidden in the name cell. showEvent and the export read it
        // from column 1 under this role, so the three places must agree.
        nome->setData(Qt::UserRole, r[0]);
        grdDocumentos->setItem(l, 1, nome);
    }
}

bool TfrmImportaGerador::Marcado(int linha) const
{
    return grdDocumentos->item(linha, 0) && grdDocumentos->item(linha, 0)->data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// Switches the mark of one row rather than setting it: calling it twice restores the first state.
// A row outside the table is ignored.
void TfrmImportaGerador::Marca(int linha)
{
    if (linha < 0 || linha >= grdDocumentos->rowCount()) return;
    grdDocumentos->item(linha, 0)->setData(Qt::CheckStateRole, Marcado(linha) ? Qt::Unchecked : Qt::Checked);
}

void TfrmImportaGerador::MarcaTodos()
{
    // The item was "Marca" (unchecked) or "Desmarca" (checked) before this click.
    const bool marca = actMarca->isChecked();
    for (int l = 0; l < grdDocumentos->rowCount(); ++l)
        grdDocumentos->item(l, 0)->setData(Qt::CheckStateRole, marca ? Qt::Checked : Qt::Unchecked);
    // The text names what the next click will do, so it changes together with the check state.
    actMarca->setText(marca ? QStringLiteral("Desmarca") : QStringLiteral("Marca"));
}

// Reads the marked documents and what belongs to them from the database first, and writes files
// after all the selects have succeeded. A database error therefore leaves the files on disk
// untouched.
void TfrmImportaGerador::btnExportarClick()
{
    const QString arquivo = edtArquivo->text().trimmed();
    if (arquivo.isEmpty()) {
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), QStringLiteral("Informe um nome para o arquivo."));
        edtArquivo->setFocus();
        return;
    }
    QVariantList codigos;
    // Row numbers are kept beside the codes so that exactly these rows can be unmarked at the end.
    QVector<int> linhas;
    for (int l = 0; l < grdDocumentos->rowCount(); ++l)
        if (Marcado(l)) {
            codigos << grdDocumentos->item(l, 1)->data(Qt::UserRole);
            linhas << l;
        }
    // Also keeps the IN clause below from being built with no codes.
    if (codigos.isEmpty()) {
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), QStringLiteral("Selecione um ou mais documentos para exportar."));
        return;
    }
    // The base name shared by the set, without the suffix: "Vendas.cds" and "Vendas" both give
    // "Vendas", from which "Vendas_Item.cds" and the others are made.
    const QString base = arquivo.endsWith(QLatin1String(".cds"), Qt::CaseInsensitive) ? arquivo.left(arquivo.size() - 4) : arquivo;
    TConjuntoTroca documentos, itens, categorias, parametros, exportacao;
    try {
        auto tx = m_gerador.SQLConnection().startReadTransaction();
        // The same clause ends five selects, and each must therefore be given the same codigos
        // list.
        const QString em = QStringLiteral(" IN (") + Marcas(int(codigos.size())) + QLatin1Char(')');
        documentos = Le(*tx, QStringLiteral("SELECT COD, NOME, OBS, CATEGORIA_COD, CLASSIFICACAO, FORMATO_EXPORT, DECIMAL_FLOAT, TIPO, PREVIEW "
                                            "FROM GERADOR WHERE COD") + em + QStringLiteral(" ORDER BY COD"), codigos);
        // In list order, as marked.
        QVector<QVariantList> ordenados;
        for (const QVariant& c : codigos)
            for (const QVariantList& r : documentos.linhas)
                if (r[0].toLongLong() == c.toLongLong()) ordenados << r;
        documentos.linhas = ordenados;
        itens = Le(*tx, QStringLiteral("SELECT COD, NOME, OBS, GERADORCOD, ORDEM, PARENT, VALOR FROM GERADORDOC WHERE GERADORCOD") + em +
                            QStringLiteral(" ORDER BY GERADORCOD, COD"), codigos);
        // The categories of the documents, with the categories above them, so
        // that the receiving side finds each parent by its name in the file.
        categorias = Le(*tx, QStringLiteral("SELECT DISTINCT C.COD, C.NOME, C.TEXTO, C.CATEGORIA_PAI, C.NOME_INTERNO, C.INTERNO, C.VISIBILIDADE "
                                            "FROM CATEGORIA C JOIN GERADOR G ON G.CATEGORIA_COD = C.COD WHERE G.COD") + em, codigos);
        // Categories already in the set, by code. Without it a parent shared by two categories
        // would be written twice, and parents that form a circle would keep the loop below
        // running.
        QSet<qint64> vistos;
        for (const QVariantList& r : categorias.linhas) vistos.insert(r[0].toLongLong());
        // The list grows while it is walked, so it is indexed and its size is read again at each
        // turn. With a document in category 7, whose parent is 3, whose parent is 1, the set
        // starts as 7, gains 3 and then 1, and ends there because 1 has no parent. Position 3 is
        // CATEGORIA_PAI in both selects, which must keep the same column order.
        for (int i = 0; i < categorias.linhas.size(); ++i) {
            const QVariant pai = categorias.linhas[i][3];
            if (pai.isNull() || vistos.contains(pai.toLongLong())) continue;
            const TConjuntoTroca p = Le(*tx, QStringLiteral("SELECT COD, NOME, TEXTO, CATEGORIA_PAI, NOME_INTERNO, INTERNO, VISIBILIDADE "
                                                            "FROM CATEGORIA WHERE COD = ?"), {pai});
            for (const QVariantList& r : p.linhas) {
                vistos.insert(r[0].toLongLong());
                categorias.linhas.append(r);
            }
        }
        parametros = Le(*tx, QStringLiteral("SELECT COD, NOME, TEXTO, TIPO_DADO, CAMPO, VALOR, OBJETO, INVALIDATE, PARAMETRO, ORDEM, "
                                            "MENSAGEM_ERRO, GERADOR_COD, INTERNO, REQUERIDO FROM CATEGORIA_PARAMETROS WHERE GERADOR_COD") +
                                 em + QStringLiteral(" ORDER BY GERADOR_COD, ORDEM, COD"), codigos);
        exportacao = Le(*tx, QStringLiteral("SELECT ORDEM, CAMPO, DATASET, GERADOR_COD, LABEL_CAMPO, TAMANHO, FORMATO, ALINHAMENTO, "
                                            "CARACTER_TERM FROM GERADOR_EXPORT WHERE GERADOR_COD") + em +
                                 QStringLiteral(" ORDER BY GERADOR_COD, DATASET, ORDEM"), codigos);
        // Nothing was changed, so the read transaction is simply ended.
        tx->rollback();
    } catch (const DbError& e) {
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), e.message());
        return;
    }
    QString erro;
    // These suffixes are the ones btnImportarClick looks for; a change here must be made there
    // too.
    const std::pair<const TConjuntoTroca*, QString> arquivos[] = {
        {&documentos, base + QStringLiteral(".cds")},          {&itens, base + QStringLiteral("_Item.cds")},
        {&categorias, base + QStringLiteral("_Categ.cds")},    {&parametros, base + QStringLiteral("_CategParam.cds")},
        {&exportacao, base + QStringLiteral("_Export.cds")}};
    for (const auto& [conjunto, nome] : arquivos) {
        // The import takes a file's existence to mean that the set has that part. A _Export file
        // left from an earlier export under the same name would be read as part of this one.
        if (conjunto->linhas.isEmpty()) {
            QFile::remove(nome);   // a set without rows leaves no file (nor an older one)
            continue;
        }
        // A failure ends the export here with the rows still marked, so the user can try again
        // without choosing them anew.
        if (!conjunto->Grava(nome, &erro)) {
            Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), erro);
            return;
        }
    }
    // Marca switches the state, and these rows are known to be marked, so the call clears them.
    for (int l : linhas) Marca(l);   // exported rows are unmarked
    actMarca->setChecked(false);
    actMarca->setText(QStringLiteral("Marca"));
    Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), QStringLiteral("Processo concluído."));
}

// Imports the set named in the edit field. Documents and categories are recognised by name: one
// that exists here is updated under its own code, another is inserted with a new one. An exception
// before the commit skips the commit and the generator update.
void TfrmImportaGerador::btnImportarClick()
{
    // Refuses a second run while one is in progress; the disabled button covers the ordinary
    // click.
    if (m_importando) return;
    m_importando = true;
    btnImportar->setEnabled(false);
    // Its destructor runs on each way out, including the returns in the handlers. It asks the
    // radio button again because a successful import has switched to Exportar, where btnImportar
    // must stay disabled.
    struct FimImportacao {
        TfrmImportaGerador* w;
        ~FimImportacao()
        {
            w->m_importando = false;
            w->Operacao(w->rbImportar->isChecked());
        }
    } fimImportacao{this};
    DbConnection& db = m_gerador.SQLConnection();
    const QString arquivo = edtArquivo->text().trimmed();
    const QFileInfo info(arquivo);
    // completeBaseName removes just the last suffix: "Vendas.2.cds" gives "Vendas.2", the same
    // base the export used. Cutting at the first dot would look for "Vendas_Item.cds" instead.
    const QString base = QDir(info.absolutePath()).filePath(info.completeBaseName());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors are stacked in Qt, so the one set above needs exactly one restore on each
    // way out. Being declared after fimImportacao, this object is destroyed before it.
    struct Fim {
        ~Fim()
        {
            Progresso()->hide();
            QApplication::restoreOverrideCursor();
        }
    } fim;
    int importados = 0;
    QHash<QString, qint64> proximos;   // the last code given per generator
    try {
        // New codes start past the highest code of their table and the
        // generator; the generators themselves move only after the commit.
        for (const auto& [gen, tabela] : g_geradores) {
            // COALESCE gives 0 for an empty table, so its first code can be 1.
            const qint64 maximo = db.selectValue(QStringLiteral("SELECT COALESCE(MAX(COD), 0) FROM ") + QLatin1String(tabela)).toLongLong();
            // GEN_ID with a step of 0 reads the generator without moving it.
            const qint64 atual = db.selectValue(QStringLiteral("SELECT GEN_ID(") + QLatin1String(gen) + QStringLiteral(", 0) FROM RDB$DATABASE")).toLongLong();
            // The larger of the two is the starting point: with the generator at 40 and a highest
            // code of 52, the first new code is 53.
            proximos.insert(QLatin1String(gen), qMax(atual, maximo));
        }
        const QString categ = base + QStringLiteral("_Categ.cds");
        // The main file and the category file are both required. Without them nothing is read or
        // written, importados stays 0 and the closing message says why.
        if (!arquivo.isEmpty() && info.exists() && QFileInfo::exists(categ)) {
            const TConjuntoTroca documentos = TConjuntoTroca::Le(arquivo);
            const TConjuntoTroca categorias = TConjuntoTroca::Le(categ);
            const QString nomeItens = base + QStringLiteral("_Item.cds");
            const QString nomeParam = base + QStringLiteral("_CategParam.cds");
            const QString nomeExport = base + QStringLiteral("_Export.cds");
            // An empty optional means that the file was not read. For parametros and exportacao
            // this later decides whether the rows a document already has are replaced or left
            // alone.
            std::optional<TConjuntoTroca> itens, parametros, exportacao;
            if (QFileInfo::exists(nomeParam)) parametros = TConjuntoTroca::Le(nomeParam);
            if (QFileInfo::exists(nomeExport)) exportacao = TConjuntoTroca::Le(nomeExport);
            // Codes are given here and the generators moved only after the commit,
            // so that a failure leaves them where they were.
            auto novo = [&](const char* gen) { return ++proximos[QLatin1String(gen)]; };
            // A row another workstation holds is waited for a bounded time,
            // never for ever.
            DbTxOptions opcoes;
            // A negative default is replaced by 10; zero or a positive default is used as
            // configured.
            opcoes.lockTimeout = db.defaultLockTimeout() < 0 ? 10 : db.defaultLockTimeout();
            auto tx = db.startTransaction(opcoes);
            QHash<qint64, qint64> categoriaLocal;    // file code -> this database's code
            QHash<qint64, QVariant> paiNoArquivo;    // file code -> parent's file code
            // First pass: finds or creates each category and records its local code. Parents wait
            // for a second pass, because the export appends them after their children and their
            // local codes may not be known yet.
            for (int c = 0; c < categorias.linhas.size(); ++c) {
                const qint64 codArquivo = categorias.Valor(c, QStringLiteral("COD")).toLongLong();
                const QString nome = categorias.Valor(c, QStringLiteral("NOME")).toString();
                // When several categories share the name, the one with the lowest code is taken.
                const QVariant local = tx->selectValue(QStringLiteral("SELECT FIRST 1 COD FROM CATEGORIA WHERE NOME = ? ORDER BY COD"), {nome});
                const qint64 cod = local.isNull() ? novo("GEN_CATEGORIA") : local.toLongLong();
                // The code comes last so that the same list fits both statements: the last
                // inserted column of the INSERT and the WHERE of the UPDATE. The order of the
                // others must match both texts.
                const QVariantList valores = {nome, categorias.Valor(c, QStringLiteral("TEXTO")), categorias.Valor(c, QStringLiteral("VISIBILIDADE")),
                                              categorias.Valor(c, QStringLiteral("NOME_INTERNO")), categorias.Valor(c, QStringLiteral("INTERNO")), cod};
                if (local.isNull())
                    tx->execute(QStringLiteral("INSERT INTO CATEGORIA (NOME, TEXTO, VISIBILIDADE, NOME_INTERNO, INTERNO, COD) VALUES (?, ?, ?, ?, ?, ?)"), valores);
                else
                    tx->execute(QStringLiteral("UPDATE CATEGORIA SET NOME = ?, TEXTO = ?, VISIBILIDADE = ?, NOME_INTERNO = ?, INTERNO = ? WHERE COD = ?"), valores);
                categoriaLocal.insert(codArquivo, cod);
                paiNoArquivo.insert(codArquivo, categorias.Valor(c, QStringLiteral("CATEGORIA_PAI")));
            }
            // The parent takes this database's code of the category of its name in the file.
            for (auto it = paiNoArquivo.cbegin(); it != paiNoArquivo.cend(); ++it) {
                // A parent that is null or not among the file's categories becomes null, since its
                // file code has no meaning in this database. For example, with file codes 7 and 3
                // mapped to 20 and 21, a category 7 under 3 is stored as 20 under 21.
                const QVariant pai = it.value().isNull() || !categoriaLocal.contains(it.value().toLongLong())
                                         ? QVariant() : QVariant(categoriaLocal.value(it.value().toLongLong()));
                tx->execute(QStringLiteral("UPDATE CATEGORIA SET CATEGORIA_PAI = ? WHERE COD = ?"), {pai, categoriaLocal.value(it.key())});
            }
            // Documents are reached through their category, so that categoriaLocal has a code for
            // it; a document whose category is not in the file is passed over.
            for (int c = 0; c < categorias.linhas.size(); ++c) {
                const qint64 codCategoria = categorias.Valor(c, QStringLiteral("COD")).toLongLong();
                for (int d = 0; d < documentos.linhas.size(); ++d) {
                    if (documentos.Valor(d, QStringLiteral("CATEGORIA_COD")).toLongLong() != codCategoria) continue;
                    const qint64 codArquivo = documentos.Valor(d, QStringLiteral("COD")).toLongLong();
                    const QString nome = documentos.Valor(d, QStringLiteral("NOME")).toString();
                    Progresso()->Atualiza(int(documentos.linhas.size()),
                                          QStringLiteral("Importando o documento: ") + nome + QStringLiteral("\n, por favor aguarde..."), true);
                    // Updating under the local code keeps references to the document valid. Its
                    // components, and the other parts the set brings, are replaced below.
                    const QVariant local = tx->selectValue(QStringLiteral("SELECT FIRST 1 COD FROM GERADOR WHERE NOME = ? ORDER BY COD"), {nome});
                    const qint64 cod = local.isNull() ? novo("GEN_GERADOR") : local.toLongLong();
                    // The default applies when the file lacks the column altogether. A null in a
                    // column that is present is passed on as null.
                    auto ouPadrao = [&](const char* coluna, const QVariant& padrao) {
                        return documentos.Tem(QLatin1String(coluna)) ? documentos.Valor(d, QLatin1String(coluna)) : padrao;
                    };
                    // Follows the same rule as the category values: the order fits both
                    // statements, with the code last.
                    const QVariantList valores = {nome,
                                                  documentos.Valor(d, QStringLiteral("OBS")),
                                                  documentos.Valor(d, QStringLiteral("CLASSIFICACAO")),
                                                  categoriaLocal.value(codCategoria),
                                                  ouPadrao("DECIMAL_FLOAT", QStringLiteral("N")),
                                                  ouPadrao("FORMATO_EXPORT", QStringLiteral("E")),
                                                  ouPadrao("TIPO", 1),
                                                  ouPadrao("PREVIEW", QStringLiteral("S")),
                                                  cod};
                    if (local.isNull())
                        tx->execute(QStringLiteral("INSERT INTO GERADOR (NOME, OBS, CLASSIFICACAO, CATEGORIA_COD, DECIMAL_FLOAT, FORMATO_EXPORT, "
                                                   "TIPO, PREVIEW, COD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"), valores);
                    else
                        tx->execute(QStringLiteral("UPDATE GERADOR SET NOME = ?, OBS = ?, CLASSIFICACAO = ?, CATEGORIA_COD = ?, DECIMAL_FLOAT = ?, "
                                                   "FORMATO_EXPORT = ?, TIPO = ?, PREVIEW = ? WHERE COD = ?"), valores);
                    // Components: the items file must be there.
                    if (!itens) itens = TConjuntoTroca::Le(nomeItens);
                    // Accepts either spelling of the document column in the items file; the file
                    // written by the export uses GERADORCOD.
                    const QString colDoc = itens->Tem(QStringLiteral("GERADORCOD")) ? QStringLiteral("GERADORCOD") : QStringLiteral("GERADOR_COD");
                    // The components are replaced as a whole, so those that the file no longer has
                    // disappear. The items file was read before this, so a missing or unreadable
                    // one raises its error before the old components are deleted.
                    tx->execute(QStringLiteral("DELETE FROM GERADORDOC WHERE GERADORCOD = ?"), {cod});
                    for (int i = 0; i < itens->linhas.size(); ++i) {
                        // Rows are matched by the document's code in the file, not by cod, which
                        // is its code in this database.
                        if (itens->Valor(i, colDoc).toLongLong() != codArquivo) continue;
                        // Components with an empty or blank name are not stored.
                        if (itens->Valor(i, QStringLiteral("NOME")).toString().trimmed().isEmpty()) continue;
                        tx->execute(QStringLiteral("INSERT INTO GERADORDOC (COD, GERADORCOD, NOME, OBS, PARENT, VALOR, ORDEM) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                    {novo("GEN_GERADORDOC"), cod, itens->Valor(i, QStringLiteral("NOME")), itens->Valor(i, QStringLiteral("OBS")),
                                     itens->Valor(i, QStringLiteral("PARENT")), itens->Valor(i, QStringLiteral("VALOR")),
                                     itens->Valor(i, QStringLiteral("ORDEM"))});
                    }
                    // Without an export file the document keeps the export rows it has. With one
                    // they are replaced, even when the file has no row for this document.
                    if (exportacao) {
                        tx->execute(QStringLiteral("DELETE FROM GERADOR_EXPORT WHERE GERADOR_COD = ?"), {cod});
                        for (int i = 0; i < exportacao->linhas.size(); ++i) {
                            if (exportacao->Valor(i, QStringLiteral("GERADOR_COD")).toLongLong() != codArquivo) continue;
                            // A column the file lacks is inserted as null, except ALINHAMENTO,
                            // where a missing or null value becomes 2.
                            auto v = [&](const char* c) { return exportacao->Valor(i, QLatin1String(c)); };
                            tx->execute(QStringLiteral("INSERT INTO GERADOR_EXPORT (ORDEM, CAMPO, DATASET, GERADOR_COD, LABEL_CAMPO, TAMANHO, "
                                                       "FORMATO, ALINHAMENTO, CARACTER_TERM) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                        {v("ORDEM"), v("CAMPO"), v("DATASET"), cod, v("LABEL_CAMPO"), v("TAMANHO"), v("FORMATO"),
                                         v("ALINHAMENTO").isNull() ? QVariant(2) : v("ALINHAMENTO"), v("CARACTER_TERM")});
                        }
                    }
                    // Works like the export rows: the document's own parameters are replaced when
                    // the file exists and kept when it does not.
                    if (parametros) {
                        tx->execute(QStringLiteral("DELETE FROM CATEGORIA_PARAMETROS WHERE GERADOR_COD = ?"), {cod});
                        for (int i = 0; i < parametros->linhas.size(); ++i) {
                            if (parametros->Valor(i, QStringLiteral("GERADOR_COD")).toLongLong() != codArquivo) continue;
                            // As above, a column absent from the file gives a null, so files with
                            // fewer parameter columns can still be read.
                            auto v = [&](const char* c) { return parametros->Valor(i, QLatin1String(c)); };
                            tx->execute(QStringLiteral("INSERT INTO CATEGORIA_PARAMETROS (COD, GERADOR_COD, NOME, TEXTO, TIPO_DADO, CAMPO, VALOR, "
                                                       "PARAMETRO, ORDEM, REQUERIDO, INTERNO, OBJETO, INVALIDATE, MENSAGEM_ERRO, ALIAS_RETORNO, "
                                                       "RETORNO, COMANDO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                        {novo("GEN_CATEGORIA_PARAMETROS"), cod, v("NOME"), v("TEXTO"), v("TIPO_DADO"), v("CAMPO"), v("VALOR"),
                                         v("PARAMETRO"), v("ORDEM"), v("REQUERIDO"), v("INTERNO"), v("OBJETO"), v("INVALIDATE"),
                                         v("MENSAGEM_ERRO"), v("ALIAS_RETORNO"), v("RETORNO"), v("COMANDO")});
                        }
                    }
                    ++importados;
                }
            }
            // Up to here the changes belong to one transaction, so the documents of the set are
            // stored together or not at all.
            tx->commit();
            // Now the generators pass the codes given.
            for (const auto& [gen, tabela] : g_geradores) {
                Q_UNUSED(tabela);
                // Read again because another workstation may have moved the generator since the
                // start of the import.
                const qint64 atual = db.selectValue(QStringLiteral("SELECT GEN_ID(") + QLatin1String(gen) + QStringLiteral(", 0) FROM RDB$DATABASE")).toLongLong();
                const qint64 usado = proximos.value(QLatin1String(gen));
                // GEN_ID adds a step, so the difference is passed: at 52 with 60 used, the step is
                // 8. A generator already at 65 is left alone, since moving it back would repeat
                // codes. One that was behind its table's highest code is brought up to it even if
                // no row was added.
                if (atual < usado)
                    db.selectValue(QStringLiteral("SELECT GEN_ID(") + QLatin1String(gen) + QStringLiteral(", ") + QString::number(usado - atual) +
                                   QStringLiteral(") FROM RDB$DATABASE"));
            }
        }
    } catch (const DbError& e) {
        // The message below waits for the user before fim is destroyed, so the progress window is
        // hidden first.
        Progresso()->hide();
        // These three mean that another transaction holds or has changed the same rows. Trying
        // again can succeed, so the user is told that rather than shown the database's message.
        const bool emUso = e.isLockTimeout() || e.isDeadlock() || e.isUpdateConflict();
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"),
                         emUso ? QStringLiteral("Nada foi importado: um documento ou uma categoria do conjunto está sendo alterado "
                                                "em outra estação. Tente novamente quando a alteração terminar.")
                               : QStringLiteral("Nada foi importado: ") + e.message());
        return;
    } catch (const std::exception& e) {
        Progresso()->hide();
        // The file reader builds its message with toStdString, which gives UTF-8, so it is decoded
        // the same way to keep the accents.
        Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"), QStringLiteral("Nada foi importado: ") + QString::fromUtf8(e.what()));
        return;
    }
    // Shows the imported documents in the list, which is then ready for an export.
    ListaDocumentos();
    // Unchecks Importar, whose signal runs Operacao(false) and enables the list again.
    rbExportar->setChecked(true);
    edtArquivo->clear();
    Progresso()->hide();
    Dialogs::message(TMsgIcon::Information, QStringLiteral("Aviso"),
                     importados ? QStringLiteral("Importação executada com êxito.")
                                : QStringLiteral("Nenhum documento foi importado: o arquivo ") + (arquivo.isEmpty() ? QStringLiteral("informado") : arquivo) +
                                      QStringLiteral(" não existe ou o conjunto não traz as categorias dos documentos."));
}

namespace {
// The variable exists for its initialiser, which registers the window while the program's static
// objects are being set up. The generator is looked up when the window is requested, not here, and
// the factory returns null if there is none at that time.
const bool registrado = [] {
    TClassRegistry::Registra(QStringLiteral("TfrmImportaGerador"), []() -> QWidget* {
        TGenerator* g = TGenerator::Instancia();
        return g ? new TfrmImportaGerador(*g, g->Janela()) : nullptr;
    });
    return true;
}();
} // namespace
