/*
 * Builds a modal form, loads the stored documents and categories from the database, and hands the
 * answers back in two ways. Preenche reads both lists during construction; from then on a changed
 * name runs NomeMudou, which looks it up in m_docs and moves m_atual. OK runs Confirma, which
 * writes name, document code and category into the shared TGenerator, while Opcoes reads the same
 * widgets into a separate structure and changes nothing. Both find the category code by its name,
 * so the names in m_categorias and in the combo box must stay equal.
 */
#include "USalvar.h"

#include "Db.h"
#include "UCadCategoria.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSalvar::TfrmSalvar(TGenerator& gerador, QWidget* parent) : QDialog(parent), m_gerador(gerador)
{
    setObjectName(QStringLiteral("frmSalvar"));
    setWindowTitle(QStringLiteral("Informe um nome para o relatório"));
    cbNome = new QComboBox(this);
    cbNome->setEditable(true);
    cbCategoria = new QComboBox(this);
    mmComentario = new QPlainTextEdit(this);
    lblExportar = new QLabel(QStringLiteral("Exportar como"), this);
    cbExportar = new QComboBox(this);
    // The position in this list is the value Opcoes returns and Preenche restores: 0 report, 1
    // spreadsheet, 2 text. Reordering the entries changes both.
    cbExportar->addItems({QStringLiteral("Relatório"), QStringLiteral("Planilha excel"), QStringLiteral("Arquivo texto")});
    chkDecimal = new QCheckBox(QStringLiteral("Separador decimal"), this);
    chkPreview = new QCheckBox(QStringLiteral("Visualizar impressão"), this);
    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCategoria = new QPushButton(QStringLiteral("Categoria"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nome"), cbNome);
    form->addRow(QStringLiteral("Categoria"), cbCategoria);
    form->addRow(QStringLiteral("Comentário"), mmComentario);
    form->addRow(lblExportar, cbExportar);
    form->addRow(QString(), chkDecimal);
    form->addRow(QString(), chkPreview);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnCategoria);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botoes);

    connect(cbNome, &QComboBox::currentTextChanged, this, &TfrmSalvar::NomeMudou);
    // Confirma runs before accept, so the generator already holds the answers when the modal call
    // returns.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        Confirma();
        accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCategoria, &QPushButton::clicked, this, [this] {
        const QString escolhida = cbCategoria->currentText();
        TfrmCadCategoria cad(m_gerador, this);
        cad.exec();
        CarregaCategorias();
        // This combo box is not editable, so setting the text selects the entry of that name; an
        // unknown name leaves the selection as it is.
        cbCategoria->setCurrentText(escolhida);
    });
    Preenche();
}

void TfrmSalvar::Preenche()
{
    // The inner join leaves out a document whose category row does not exist.
    DbConnection& db = m_gerador.SQLConnection();
    for (const QVariantList& l :
         db.select(QStringLiteral("SELECT G.COD, G.NOME, G.OBS, C.NOME, G.FORMATO_EXPORT, G.DECIMAL_FLOAT, G.PREVIEW "
                                  "FROM GERADOR G INNER JOIN CATEGORIA C ON C.COD = G.CATEGORIA_COD ORDER BY G.NOME")))
        m_docs.append({l[0].toLongLong(), l[1].toString().trimmed(), l[2].toString(), l[3].toString().trimmed(),
                       l[4].toString(), l[5].toString(), l[6].toString()});
    CarregaCategorias();
    // Filling an empty combo box selects its first entry, which would run NomeMudou for a document
    // nobody chose. The blocker lasts to the end of the method, hence the direct call to NomeMudou
    // below.
    const QSignalBlocker b(cbNome);
    for (const TDoc& d : m_docs) cbNome->addItem(d.nome);
    cbNome->setCurrentIndex(-1);
    cbNome->setEditText(QString());
    if (!m_gerador.NomeDocumento.isEmpty()) {
        cbNome->setEditText(m_gerador.NomeDocumento);
        NomeMudou(m_gerador.NomeDocumento);
        btnOk->setFocus();
    }
    if (m_atual >= 0) {
        const TDoc& d = m_docs[m_atual];
        cbExportar->setCurrentIndex(d.formato == QLatin1String("E") ? 1 : d.formato == QLatin1String("T") ? 2 : 0);
        chkDecimal->setChecked(d.decimal == QLatin1String("S"));
        chkPreview->setChecked(d.preview == QLatin1String("S"));
    }
}

void TfrmSalvar::CarregaCategorias()
{
    // New names are appended; the ones listed stay.
    for (const QVariantList& l : m_gerador.SQLConnection().select(QStringLiteral("SELECT COD, NOME FROM CATEGORIA ORDER BY NOME"))) {
        const QString nome = l[1].toString().trimmed();
        bool existe = false;
        // The comparison is exact after trimming; of two categories with the same name only the
        // first code is kept.
        for (const auto& c : m_categorias) existe = existe || c.second == nome;
        if (existe) continue;
        m_categorias.append({l[0].toLongLong(), nome});
        cbCategoria->addItem(nome);
    }
}

void TfrmSalvar::NomeMudou(const QString& nome)
{
    for (int i = 0; i < m_docs.size(); ++i)
        if (m_docs[i].nome == nome.trimmed()) {
            m_atual = i;
            mmComentario->setPlainText(m_docs[i].obs);
            cbCategoria->setCurrentText(m_docs[i].categoria);
            return;
        }
    // m_atual keeps its value here: when a stored "A" is edited into an unknown "B", the code
    // taken by Confirma and Opcoes is still that of "A".
    mmComentario->clear();
}

void TfrmSalvar::PreparaGrafico()
{
    setWindowTitle(QStringLiteral("Informe um nome para o gráfico"));
    // Preenche may already have restored 1 or 2 from a stored document, so the choice goes back to
    // 0 before it is locked.
    cbExportar->setCurrentIndex(0);
    cbExportar->setEnabled(false);
    lblExportar->setEnabled(false);
    chkDecimal->setEnabled(false);
}

void TfrmSalvar::Confirma()
{
    m_gerador.NomeDocumento = cbNome->currentText().trimmed();
    m_gerador.CodigoDocumento = m_atual >= 0 ? m_docs[m_atual].cod : 0;
    for (const auto& c : m_categorias)
        if (c.second == cbCategoria->currentText()) m_gerador.Categoria.Codigo = c.first;
}

TOpcoesSalvar TfrmSalvar::Opcoes() const
{
    TOpcoesSalvar o;
    o.Nome = cbNome->currentText().trimmed();
    o.CodigoBase = m_atual >= 0 ? m_docs[m_atual].cod : 0;
    for (const auto& c : m_categorias)
        if (c.second == cbCategoria->currentText()) o.Categoria = c.first;
    o.Obs = mmComentario->toPlainText();
    // A combo box without a selection reports -1, which is turned into 0, the report.
    o.Exportacao = cbExportar->currentIndex() < 0 ? 0 : cbExportar->currentIndex();
    o.DecimalFloat = chkDecimal->isChecked();
    o.Preview = chkPreview->isChecked();
    return o;
}
