/*
 * Builds one dialog that edits a single component of a generator document, either a report object
 * or a database chart, and hooks it into the generator at application start. MontaPaginas creates
 * the tabs for all kinds of component, PropriedadesObjeto copies the component's properties into
 * the fields, and MostraPaginas hides the tabs that do not apply. Report fields go back through
 * AplicaPropriedades on OK or Aplicar, while the chart page, the property grid and a picked
 * picture write to the component at once. The flag m_enchendo is up while code fills the widgets,
 * so that their signals are not taken for edits.
 */
#include "UObjectInspector.h"

#include "Dialogs.h"
#include "UExpressionBuilder.h"
#include "UGenerator.h"
#include "UGeradorRelatorio.h"
#include "UPrincipalGerador.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Shown texts and stored values are paired by position: row 1, "Direita", is stored as
// g_valoresAlinhamento[1], "taRightJustify". An entry added or moved in one list needs the same
// change in the other.
const QStringList g_alinhamentos = {QStringLiteral("Centro"), QStringLiteral("Direita"), QStringLiteral("Esquerda")};
const QStringList g_valoresAlinhamento = {QStringLiteral("taCenter"), QStringLiteral("taRightJustify"), QStringLiteral("taLeftJustify")};
// These names serve both as the combo's texts and as the stored values without their "ps" prefix:
// "Solid" is stored as "psSolid".
const QStringList g_estilosBorda = {QStringLiteral("Clear"), QStringLiteral("Dash"), QStringLiteral("DashDot"),
                                    QStringLiteral("DashDotDot"), QStringLiteral("Dot"), QStringLiteral("InsideFrame"),
                                    QStringLiteral("Solid")};
// Paired by position with g_valoresBanda: "Detail" in row 4 is stored as "rbDetail".
const QStringList g_tiposBanda = {QStringLiteral("Title"), QStringLiteral("Page Header"), QStringLiteral("Column Header"),
                                  QStringLiteral("Group Header"), QStringLiteral("Detail"), QStringLiteral("SubDetail"),
                                  QStringLiteral("Group Footer"), QStringLiteral("Page Footer"), QStringLiteral("Summary")};
const QStringList g_valoresBanda = {QStringLiteral("rbTitle"), QStringLiteral("rbPageHeader"), QStringLiteral("rbColumnHeader"),
                                    QStringLiteral("rbGroupHeader"), QStringLiteral("rbDetail"), QStringLiteral("rbSubDetail"),
                                    QStringLiteral("rbGroupFooter"), QStringLiteral("rbPageFooter"), QStringLiteral("rbSummary")};
// The text shown here is also the text stored in Units, so translating an entry would change the
// documents.
const QStringList g_unidades = {QStringLiteral("MM"), QStringLiteral("Inches"), QStringLiteral("Pixels"), QStringLiteral("Native")};
const QStringList g_zooms = {QStringLiteral("Zoom To Fit"), QStringLiteral("Zoom To Width"), QStringLiteral("Zoom Other"),
                             QStringLiteral("Zoom 100")};
// Same order as g_zooms. AplicaPropriedades also uses position 3 by number, as the value for a
// combo with nothing selected.
const QStringList g_valoresZoom = {QStringLiteral("qrZoomToFit"), QStringLiteral("qrZoomToWidth"), QStringLiteral("qrZoomOther"),
                                   QStringLiteral("qrZoom100")};
// The row numbers carry meaning: 1 is bold, 2 is italic and 3 is both. AtualizaAmostra and
// PropriedadesObjeto test those numbers, so the order must stay.
const QStringList g_estilosFonte = {QStringLiteral("Normal"), QStringLiteral("Negrito"), QStringLiteral("Itálico"),
                                    QStringLiteral("Negrito/Itálico")};
const QStringList g_estilosSerie = {QStringLiteral("Linha fina"), QStringLiteral("Linha"), QStringLiteral("Pizza"),
                                    QStringLiteral("Barra"), QStringLiteral("Área")};
// Series classes in the order of g_estilosSerie. EscolheEstiloSerie turns the chosen row into a
// class here, and EscolheSerie turns a class back into a row.
const QStringList g_classesSerie = {QStringLiteral("TFastLineSeries"), QStringLiteral("TLineSeries"), QStringLiteral("TPieSeries"),
                                    QStringLiteral("TBarSeries"), QStringLiteral("TAreaSeries")};
const QStringList g_posicoesLegenda = {QStringLiteral("Direita"), QStringLiteral("Esquerda"), QStringLiteral("Acima"),
                                       QStringLiteral("Abaixo")};
// Stored counterparts of g_posicoesLegenda, row by row. Position 0 is also what PreencheGrafico
// shows for a missing or unknown alignment.
const QStringList g_valoresLegenda = {QStringLiteral("laRight"), QStringLiteral("laLeft"), QStringLiteral("laTop"),
                                      QStringLiteral("laBottom")};

// Which classes publish a property the pages edit.
bool Publica(const TComponenteGerador& c, const QString& propriedade)
{
    // Built once, on the first call. The class names are compared without regard to case, but the
    // property names are exact keys.
    static const QHash<QString, QStringList> classes = {
        {QStringLiteral("Mask"), {QStringLiteral("TQRDBText"), QStringLiteral("TQRExpr")}},
        {QStringLiteral("Degree"), {QStringLiteral("TQRPLabel")}},
        {QStringLiteral("Transparent"),
         {QStringLiteral("TQRPLabel"), QStringLiteral("TQRLabel"), QStringLiteral("TQRDBText"), QStringLiteral("TQRExpr"),
          QStringLiteral("TQRECC_Memo"), QStringLiteral("TQRECC_Label")}},
        {QStringLiteral("ResetAfterPrint"), {QStringLiteral("TQRExpr")}},
        {QStringLiteral("Caption"), {QStringLiteral("TQRPLabel"), QStringLiteral("TQRLabel"), QStringLiteral("TQRECC_Label")}},
        {QStringLiteral("WordWrap"),
         {QStringLiteral("TQRPLabel"), QStringLiteral("TQRLabel"), QStringLiteral("TQRDBText"), QStringLiteral("TQRExpr"),
          QStringLiteral("TQRECC_Memo"), QStringLiteral("TQRECC_Label")}},
        {QStringLiteral("AutoSize"),
         {QStringLiteral("TQRPLabel"), QStringLiteral("TQRLabel"), QStringLiteral("TQRDBText"), QStringLiteral("TQRExpr"),
          QStringLiteral("TQRECC_Memo"), QStringLiteral("TQRECC_Label")}},
        {QStringLiteral("Text"), {QStringLiteral("TQRBarcode")}},
        {QStringLiteral("Expression"), {QStringLiteral("TQRExpr"), QStringLiteral("TQRGroup")}},
    };
    // A property already stored on the component counts as published whatever its class. An
    // unlisted property gives an empty class list, so the answer is then false unless it is
    // stored.
    return c.Tem(propriedade) || classes.value(propriedade).contains(c.Classe, Qt::CaseInsensitive);
}

// Compares the component's class name without regard to case. The class decides nearly every
// branch of this dialog, from the visible pages to the properties written.
bool Classe(const TComponenteGerador& c, const char* classe) { return c.Classe.compare(QLatin1String(classe), Qt::CaseInsensitive) == 0; }
// The controls that take their content from a dataset field. They get the DataSet page, and
// PropriedadesObjeto loads the field list for them.
bool TemDataSet(const TComponenteGerador& c)
{
    return Classe(c, "TQRDBText") || Classe(c, "TQRDBImage") || Classe(c, "TQRDBRichText");
}
// True for the picture taken from an image file, not for TQRDBImage, whose picture comes from a
// dataset.
bool EhImagem(const TComponenteGerador& c) { return Classe(c, "TQRImage"); }

// Creates a line edit with the name code can find it by and the name a screen reader announces.
// The parent owns the widget, so nothing here has to delete it.
QLineEdit* Edit(const QString& nome, const QString& acessivel, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setAccessibleName(acessivel);
    return e;
}
// Like Edit, for a combo box. Lists that depend on the document are passed empty and filled later.
// With a non-empty list Qt selects the first entry by itself.
QComboBox* Combo(const QString& nome, const QString& acessivel, const QStringList& itens, QWidget* pai)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setAccessibleName(acessivel);
    c->addItems(itens);
    return c;
}
// Uses the visible text as accessible name too, so callers give it once.
QCheckBox* Check(const QString& nome, const QString& texto, QWidget* pai)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(nome);
    c->setAccessibleName(texto);
    return c;
}
// Two decimals with the Brazilian comma: 12.5 is shown as "12,50".
QString Numero(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }
// A decimal typed with either separator.
bool LeDecimal(const QString& texto, double& v)
{
    // On failure v is set to 0 and the result is false, so callers must test the result before
    // using v.
    bool ok = false;
    v = QString(texto).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}
// Packs the colour into one decimal number with red in the lowest byte and blue in the highest,
// the layout of Delphi's TColor. Pure red gives "255", and red 255 with green 128 gives 255 + 128
// * 256 = "33023".
QString Delphi(const QColor& c) { return QString::number(c.red() | (c.green() << 8) | (c.blue() << 16)); }
// Position of v in the list, ignoring case, or -1. Given to setCurrentIndex, the -1 leaves the
// combo with nothing selected, which AplicaPropriedades mostly reads as "leave the property
// alone".
int Indice(const QStringList& valores, const QString& v)
{
    for (int i = 0; i < valores.size(); ++i)
        if (valores[i].compare(v, Qt::CaseInsensitive) == 0) return i;
    return -1;
}
// Booleans are stored as the identifiers True and False, not as numbers or text.
TValorGerador Bool(bool v) { return TValorGerador::DeIdentificador(v ? QStringLiteral("True") : QStringLiteral("False")); }
// Selects the entry with this text, ignoring case. Without a match the selection is cleared, so an
// old choice does not survive a value that is not in the list.
void SelecionaTexto(QComboBox* c, const QString& t)
{
    int i = -1;
    // The loop runs to the end, so with duplicate entries the last one is selected.
    for (int k = 0; k < c->count(); ++k)
        if (c->itemText(k).compare(t, Qt::CaseInsensitive) == 0) i = k;
    c->setCurrentIndex(i);
}

} // namespace

// Creates the widgets only, with no property values in them yet. The caller runs
// PropriedadesObjeto before showing the dialog, as Instala does. A null component is accepted
// here, and the methods that use it test for it or rely on a caller that did.
TfrmObjectInspector::TfrmObjectInspector(TGenerator& gerador, TComponenteGerador* componente, QWidget* parent)
    : QDialog(parent), m_gerador(gerador), m_componente(componente)
{
    setObjectName(QStringLiteral("frmObjectInspector"));
    setWindowTitle(QStringLiteral("Object Inspector"));
    // Must be filled before MontaPaginas, which copies it into the size list.
    m_tamanhosFonte = {QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                       QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
                       QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("36"), QStringLiteral("48"),
                       QStringLiteral("60"), QStringLiteral("72")};
    MontaPaginas();
}

// Creates every page regardless of the component, leaving the choice to MostraPaginas. Most
// connections are made here too, so handlers can run as soon as values are filled in, and the ones
// that store something test m_enchendo where filling could trigger them.
void TfrmObjectInspector::MontaPaginas()
{
    auto* v = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(m_componente ? m_componente->Nome : QString(), this);
    cabecalho->setObjectName(QStringLiteral("lblComponente"));
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    cabecalho->setFont(negrito);
    v->addWidget(cabecalho);
    // The fields' pages are looked up again by object name in MostraPaginas and by widget in
    // AplicaPropriedades, so the tab positions are free to change.
    Paginas_ = new QTabWidget(this);
    Paginas_->setObjectName(QStringLiteral("pgcPropriedades"));
    v->addWidget(Paginas_);

    // Geral
    auto* geral = new QWidget;
    // This name is the key by which MostraPaginas shows or hides the page. Changing it here alone
    // would leave the page out of that control.
    geral->setObjectName(QStringLiteral("tabGeral"));
    auto* fg = new QFormLayout(geral);
    edtNome = Edit(QStringLiteral("edtNome"), QStringLiteral("Nome"), geral);
    // The name is shown but not edited: the drawing item and the series are looked up by it.
    edtNome->setReadOnly(true);
    fg->addRow(QStringLiteral("Nome"), edtNome);
    cbxAlinhamento = Combo(QStringLiteral("cbxAlinhamento"), QStringLiteral("Alinhamento"), g_alinhamentos, geral);
    fg->addRow(QStringLiteral("Alinhamento"), cbxAlinhamento);
    edtTexto = new QTextEdit(geral);
    edtTexto->setObjectName(QStringLiteral("edtTexto"));
    edtTexto->setAccessibleName(QStringLiteral("Text/Expr"));
    // Pasted text loses its formatting, since only the plain text is stored.
    edtTexto->setAcceptRichText(false);
    // Tab moves to the next field instead of being typed into the text.
    edtTexto->setTabChangesFocus(true);
    fg->addRow(QStringLiteral("Text/Expr"), edtTexto);
    btnEditarExpressao = new QPushButton(QStringLiteral("Editar Expressão"), geral);
    btnEditarExpressao->setObjectName(QStringLiteral("btnEditarExpressao"));
    fg->addRow(QString(), btnEditarExpressao);
    auto* caminho = new QHBoxLayout;
    edtCaminho = Edit(QStringLiteral("edtCaminho"), QStringLiteral("Caminho"), geral);
    btnCaminho = new QPushButton(QStringLiteral("..."), geral);
    btnCaminho->setObjectName(QStringLiteral("btnCaminho"));
    btnCaminho->setAccessibleName(QStringLiteral("Procurar imagem"));
    caminho->addWidget(edtCaminho);
    caminho->addWidget(btnCaminho);
    fg->addRow(QStringLiteral("Caminho"), caminho);
    Paginas_->addTab(geral, QStringLiteral("Geral"));
    connect(btnEditarExpressao, &QPushButton::clicked, this, &TfrmObjectInspector::EditarExpressao);
    // Picks an image file, starting from the path in the field, and stores its bytes in the
    // component.
    connect(btnCaminho, &QPushButton::clicked, this, [this] {
        const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir imagem"), edtCaminho->text(),
                                                             QStringLiteral("Imagens (*.png *.jpg *.jpeg *.bmp *.gif)"));
        // A cancelled dialog returns an empty name, and both path and picture stay as they are.
        if (arquivo.isEmpty()) return;
        edtCaminho->setText(arquivo);
        QFile f(arquivo);
        // A file that cannot be opened leaves its path in the field but does not touch the stored
        // picture.
        if (m_componente && f.open(QIODevice::ReadOnly)) {
            TValorGerador dados;
            dados.tipo = TValorGerador::Binario;
            dados.binario = f.readAll();
            m_componente->Define(QStringLiteral("Picture.Data"), dados);   // the picture is loaded at once
        }
    });

    // DataSet
    auto* ds = new QWidget;
    ds->setObjectName(QStringLiteral("tabDataSet"));
    auto* fd = new QVBoxLayout(ds);
    fd->addWidget(new QLabel(QStringLiteral("DataSets disponíveis"), ds));
    // Filled by PropriedadesObjeto with the generator's datasets, because the list depends on the
    // open document.
    cbxDataSets = Combo(QStringLiteral("cbxDataSets"), QStringLiteral("DataSets disponíveis"), {}, ds);
    fd->addWidget(cbxDataSets);
    fd->addWidget(new QLabel(QStringLiteral("Campos disponíveis"), ds));
    lstCampos = new QListWidget(ds);
    lstCampos->setObjectName(QStringLiteral("lstCampos"));
    lstCampos->setAccessibleName(QStringLiteral("Campos disponíveis"));
    fd->addWidget(lstCampos);
    Paginas_->addTab(ds, QStringLiteral("DataSet"));
    // textActivated is sent for a choice made by the user and not for a selection set by code, so
    // filling the combo does not load fields or open datasets.
    connect(cbxDataSets, &QComboBox::textActivated, this, &TfrmObjectInspector::EscolheDataSet);

    // Formato
    auto* fo = new QWidget;
    fo->setObjectName(QStringLiteral("tabFormato"));
    auto* gf = new QGridLayout(fo);
    edtX = Edit(QStringLiteral("edtX"), QStringLiteral("X"), fo);
    edtY = Edit(QStringLiteral("edtY"), QStringLiteral("Y"), fo);
    edtLargura = Edit(QStringLiteral("edtLargura"), QStringLiteral("Largura"), fo);
    edtAltura = Edit(QStringLiteral("edtAltura"), QStringLiteral("Altura"), fo);
    edtRotacao = Edit(QStringLiteral("edtRotacao"), QStringLiteral("Rotação"), fo);
    // Counts the rows as they are added. It ends at 5 and then places the two group boxes.
    int linha = 0;
    // Puts label and field of each pair on a row of their own. The labels are UTF-8 literals,
    // hence fromUtf8 for "Rotação".
    for (auto [rotulo, e] : {std::pair{"X", edtX}, {"Y", edtY}, {"Largura", edtLargura}, {"Altura", edtAltura}, {"Rotação", edtRotacao}}) {
        gf->addWidget(new QLabel(QString::fromUtf8(rotulo), fo), linha, 0);
        gf->addWidget(e, linha++, 1);
    }
    auto* borda = new QGroupBox(QStringLiteral("Borda"), fo);
    auto* gb = new QGridLayout(borda);
    chkEsquerda = Check(QStringLiteral("chkEsquerda"), QStringLiteral("Esquerda"), borda);
    chkDireita = Check(QStringLiteral("chkDireita"), QStringLiteral("Direita"), borda);
    chkCima = Check(QStringLiteral("chkCima"), QStringLiteral("Cima"), borda);
    chkBaixo = Check(QStringLiteral("chkBaixo"), QStringLiteral("Baixo"), borda);
    gb->addWidget(chkEsquerda, 0, 0);
    gb->addWidget(chkDireita, 0, 1);
    gb->addWidget(chkCima, 1, 0);
    gb->addWidget(chkBaixo, 1, 1);
    edtLarguraBorda = Edit(QStringLiteral("edtLarguraBorda"), QStringLiteral("Largura da borda"), borda);
    gb->addWidget(new QLabel(QStringLiteral("Largura"), borda), 2, 0);
    gb->addWidget(edtLarguraBorda, 2, 1);
    cbxEstiloBorda = Combo(QStringLiteral("cbxEstiloBorda"), QStringLiteral("Estilo da borda"), g_estilosBorda, borda);
    gb->addWidget(new QLabel(QStringLiteral("Estilo"), borda), 3, 0);
    gb->addWidget(cbxEstiloBorda, 3, 1);
    // The border box stands in column 2 beside the five fields, spanning all of their rows.
    gf->addWidget(borda, 0, 2, linha, 1);
    auto* opcoes = new QGroupBox(QStringLiteral(" Opções Gerais "), fo);
    auto* go = new QGridLayout(opcoes);
    edtMascara = Edit(QStringLiteral("edtMascara"), QStringLiteral("Máscara"), opcoes);
    go->addWidget(new QLabel(QStringLiteral("Máscara"), opcoes), 0, 0);
    go->addWidget(edtMascara, 0, 1);
    // Enabled for TQRExpr alone, and filled in PropriedadesObjeto.
    cbxMaster = Combo(QStringLiteral("cbxMaster"), QStringLiteral("Master"), {}, opcoes);
    go->addWidget(new QLabel(QStringLiteral("Master"), opcoes), 1, 0);
    go->addWidget(cbxMaster, 1, 1);
    // One box stands for three properties. AplicaPropriedades writes it as AutoSize, Stretch or
    // AutoStretch, depending on the component's class.
    chkAutoDimensionar = Check(QStringLiteral("chkAutoDimensionar"), QStringLiteral("Auto Dimensionar"), opcoes);
    chkResetar = Check(QStringLiteral("chkResetar"), QStringLiteral("Resetar após imprimir"), opcoes);
    chkQuebraLinha = Check(QStringLiteral("chkQuebraLinha"), QStringLiteral("Quebra de linha"), opcoes);
    chkTransparente = Check(QStringLiteral("chkTransparente"), QStringLiteral("Transparente"), opcoes);
    go->addWidget(chkAutoDimensionar, 2, 0);
    go->addWidget(chkResetar, 2, 1);
    go->addWidget(chkQuebraLinha, 3, 0);
    go->addWidget(chkTransparente, 3, 1);
    // Row 5, below the fields, across all three columns.
    gf->addWidget(opcoes, linha, 0, 1, 3);
    Paginas_->addTab(fo, QStringLiteral("Formato"));

    // Report
    auto* re = new QWidget;
    re->setObjectName(QStringLiteral("tabReport"));
    auto* fr = new QFormLayout(re);
    cbxDataSetRelatorio = Combo(QStringLiteral("cbxDataSetRelatorio"), QStringLiteral("DataSet"), {}, re);
    fr->addRow(QStringLiteral("DataSet"), cbxDataSetRelatorio);
    // Row 1 means landscape. Loading and applying both use the number, so the order is fixed.
    cbxOrientacao = Combo(QStringLiteral("cbxOrientacao"), QStringLiteral("Orientação"), {QStringLiteral("Retrato"), QStringLiteral("Paisagem")}, re);
    fr->addRow(QStringLiteral("Orientação"), cbxOrientacao);
    edtColunas = Edit(QStringLiteral("edtColunas"), QStringLiteral("Colunas"), re);
    fr->addRow(QStringLiteral("Colunas"), edtColunas);
    cbxZoom = Combo(QStringLiteral("cbxZoom"), QStringLiteral("Zoom Preview"), g_zooms, re);
    fr->addRow(QStringLiteral("Zoom Preview"), cbxZoom);
    // The four margins are typed in millimetres and may have decimals. Page.Values holds them
    // multiplied by ten.
    edtMargemDireita = Edit(QStringLiteral("edtMargemDireita"), QStringLiteral("Margem direita"), re);
    edtMargemEsquerda = Edit(QStringLiteral("edtMargemEsquerda"), QStringLiteral("Margem esquerda"), re);
    edtMargemSuperior = Edit(QStringLiteral("edtMargemSuperior"), QStringLiteral("Margem superior"), re);
    edtMargemInferior = Edit(QStringLiteral("edtMargemInferior"), QStringLiteral("Margem inferior"), re);
    fr->addRow(QStringLiteral("Direita (mm)"), edtMargemDireita);
    fr->addRow(QStringLiteral("Esquerda (mm)"), edtMargemEsquerda);
    fr->addRow(QStringLiteral("Superior (mm)"), edtMargemSuperior);
    fr->addRow(QStringLiteral("Inferior (mm)"), edtMargemInferior);
    cbxUnidades = Combo(QStringLiteral("cbxUnidades"), QStringLiteral("Units"), g_unidades, re);
    fr->addRow(QStringLiteral("Units"), cbxUnidades);
    edtCopias = Edit(QStringLiteral("edtCopias"), QStringLiteral("Cópias"), re);
    fr->addRow(QStringLiteral("Cópias"), edtCopias);
    Paginas_->addTab(re, QStringLiteral("Report"));

    // Banda
    auto* ba = new QWidget;
    ba->setObjectName(QStringLiteral("tabBanda"));
    auto* fb = new QFormLayout(ba);
    // Label and combo change their role for a TQRSubDetail: the label then reads "DataSet" and the
    // combo lists datasets instead of band types. That is why the label is kept in a member.
    lblTipoBanda = new QLabel(QStringLiteral("Tipo de Banda"), ba);
    cbxTipoBanda = Combo(QStringLiteral("cbxTipoBanda"), QStringLiteral("Tipo de Banda"), {}, ba);
    fb->addRow(lblTipoBanda, cbxTipoBanda);
    // Both lists offer the other bands and the controls of the document, put in by
    // PropriedadesObjeto for the band being edited.
    cbxHeaderBand = Combo(QStringLiteral("cbxHeaderBand"), QStringLiteral("Header Band"), {}, ba);
    cbxFooterBand = Combo(QStringLiteral("cbxFooterBand"), QStringLiteral("Footer band"), {}, ba);
    fb->addRow(QStringLiteral("Header Band"), cbxHeaderBand);
    fb->addRow(QStringLiteral("Footer band"), cbxFooterBand);
    chkNovaPagina = Check(QStringLiteral("chkNovaPagina"), QStringLiteral("Nova página na quebra"), ba);
    chkImprimeVazio = Check(QStringLiteral("chkImprimeVazio"), QStringLiteral("Imprimir DataSet vazio"), ba);
    fb->addRow(chkNovaPagina);
    fb->addRow(chkImprimeVazio);
    Paginas_->addTab(ba, QStringLiteral("Banda"));

    // Fonte
    auto* fn = new QWidget;
    fn->setObjectName(QStringLiteral("tabFonte"));
    auto* gn = new QGridLayout(fn);
    edtFonte = Edit(QStringLiteral("edtFonte"), QStringLiteral("Fonte"), fn);
    edtEstilo = Edit(QStringLiteral("edtEstilo"), QStringLiteral("Estilo"), fn);
    // Follows the style list and cannot be typed in, so that its text stays one of the four
    // styles.
    edtEstilo->setReadOnly(true);
    edtTamanho = Edit(QStringLiteral("edtTamanho"), QStringLiteral("Tamanho"), fn);
    // The installed font families are added each time PropriedadesObjeto loads a component.
    lstFontes = new QListWidget(fn);
    lstFontes->setObjectName(QStringLiteral("lstFontes"));
    lstEstilos = new QListWidget(fn);
    lstEstilos->setObjectName(QStringLiteral("lstEstilos"));
    lstEstilos->addItems(g_estilosFonte);
    lstTamanhos = new QListWidget(fn);
    lstTamanhos->setObjectName(QStringLiteral("lstTamanhos"));
    // A fixed choice of usual sizes. Other sizes can be typed into edtTamanho, and then no row is
    // selected.
    lstTamanhos->addItems(m_tamanhosFonte);
    gn->addWidget(edtFonte, 0, 0);
    gn->addWidget(edtEstilo, 0, 1);
    gn->addWidget(edtTamanho, 0, 2);
    gn->addWidget(lstFontes, 1, 0);
    gn->addWidget(lstEstilos, 1, 1);
    gn->addWidget(lstTamanhos, 1, 2);
    btnCorTexto = new QPushButton(QStringLiteral("Cor do Texto"), fn);
    btnCorTexto->setObjectName(QStringLiteral("btnCorTexto"));
    btnCorFundo = new QPushButton(QStringLiteral("Cor do Fundo"), fn);
    btnCorFundo->setObjectName(QStringLiteral("btnCorFundo"));
    chkRiscado = Check(QStringLiteral("chkRiscado"), QStringLiteral("Riscado"), fn);
    chkSublinhado = Check(QStringLiteral("chkSublinhado"), QStringLiteral("Sublinhado"), fn);
    gn->addWidget(btnCorTexto, 2, 0);
    gn->addWidget(btnCorFundo, 2, 1);
    gn->addWidget(chkRiscado, 3, 0);
    gn->addWidget(chkSublinhado, 3, 1);
    pnlAmostra = new QLabel(QStringLiteral("AaBbCc"), fn);
    pnlAmostra->setObjectName(QStringLiteral("pnlAmostra"));
    pnlAmostra->setAlignment(Qt::AlignCenter);
    // Without this the label would not paint its own background, and the chosen background colour
    // would not show.
    pnlAmostra->setAutoFillBackground(true);
    pnlAmostra->setMinimumHeight(60);
    gn->addWidget(pnlAmostra, 4, 0, 1, 3);
    Paginas_->addTab(fn, QStringLiteral("Fonte"));
    // Copies the clicked family into the field and redraws the sample. Clearing the list also
    // sends this signal, with an empty text, and that must not wipe the field.
    connect(lstFontes, &QListWidget::currentTextChanged, this, [this](const QString& t) {
        if (m_enchendo || t.isEmpty()) return;
        edtFonte->setText(t);
        AtualizaAmostra();
    });
    // The text goes to the read-only field, while AtualizaAmostra takes bold and italic from the
    // selected row.
    connect(lstEstilos, &QListWidget::currentTextChanged, this, [this](const QString& t) {
        if (m_enchendo) return;
        edtEstilo->setText(t);
        AtualizaAmostra();
    });
    // The empty text comes when the selection is removed because the typed size is not in the
    // list. The typed size must stay.
    connect(lstTamanhos, &QListWidget::currentTextChanged, this, [this](const QString& t) {
        if (m_enchendo || t.isEmpty()) return;
        edtTamanho->setText(t);
        AtualizaAmostra();
    });
    // A typed size reaches the sample when the field is left or Enter is pressed, not at each key.
    connect(edtTamanho, &QLineEdit::editingFinished, this, &TfrmObjectInspector::AtualizaAmostra);
    connect(chkRiscado, &QCheckBox::toggled, this, &TfrmObjectInspector::AtualizaAmostra);
    connect(chkSublinhado, &QCheckBox::toggled, this, &TfrmObjectInspector::AtualizaAmostra);
    // A cancelled colour dialog returns an invalid colour, and the current one is kept. The new
    // colour lives in CorTexto until AplicaPropriedades stores it.
    connect(btnCorTexto, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(CorTexto, this, QStringLiteral("Cor do Texto"));
        if (c.isValid()) CorTexto = c;
        AtualizaAmostra();
    });
    // Works as for the text colour, with the choice kept in CorFundo.
    connect(btnCorFundo, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(CorFundo, this, QStringLiteral("Cor do Fundo"));
        if (c.isValid()) CorFundo = c;
        AtualizaAmostra();
    });

    // Avançado: every property of the component, edited in place.
    grdPropriedades = new QTableWidget(0, 2);
    // The table is itself the tab page, so MostraPaginas looks for this name and not for one that
    // begins with "tab".
    grdPropriedades->setObjectName(QStringLiteral("grdPropriedades"));
    grdPropriedades->setAccessibleName(QStringLiteral("Propriedades"));
    grdPropriedades->setHorizontalHeaderLabels({QStringLiteral("Propriedade"), QStringLiteral("Valor")});
    grdPropriedades->horizontalHeader()->setStretchLastSection(true);
    grdPropriedades->verticalHeader()->hide();
    Paginas_->addTab(grdPropriedades, QStringLiteral("Avançado"));
    // Turns an edited cell back into a property value of the same type and stores it at once.
    // cellChanged is also sent when code sets a cell, which is why PreencheAvancado keeps
    // m_enchendo up.
    connect(grdPropriedades, &QTableWidget::cellChanged, this, [this](int l, int c) {
        if (m_enchendo || c != 1 || !m_componente) return;
        // Column 0 is the key to the property. It is read-only in the grid, so the text still
        // matches a stored name.
        const QString nome = grdPropriedades->item(l, 0)->text();
        const TValorGerador* atual = m_componente->Propriedade(nome);
        if (!atual) return;
        const QString texto = grdPropriedades->item(l, 1)->text();
        // Starts from a copy of the stored value, so the type is kept and only the content is
        // replaced.
        TValorGerador novo = *atual;
        bool ok = true;
        switch (atual->tipo) {
        // The whole text has to be a number: "12" is taken, "12x" and an empty cell are refused.
        case TValorGerador::Inteiro: novo.inteiro = texto.trimmed().toLongLong(&ok); break;
        case TValorGerador::Real: {
            double d = 0;
            // Either decimal separator is accepted, as in the margin fields.
            ok = LeDecimal(texto, d);
            novo = TValorGerador::DeReal(d);
            break;
        }
        case TValorGerador::Texto: novo.texto = texto; break;
        // An identifier loses the spaces around it and must not be empty, whereas the plain text
        // above is stored exactly as typed and may be empty.
        case TValorGerador::Identificador: novo.texto = texto.trimmed(); ok = !novo.texto.isEmpty(); break;
        case TValorGerador::Conjunto: {
            // Reads back the form PreencheAvancado shows: "[fsBold, fsItalic]" gives the two names
            // fsBold and fsItalic. The brackets may be left out, and "[]" gives an empty set.
            QString t = texto.trimmed();
            if (t.startsWith(QLatin1Char('['))) t.remove(0, 1);
            if (t.endsWith(QLatin1Char(']'))) t.chop(1);
            novo.conjunto.clear();
            for (const QString& p : t.split(QLatin1Char(','), Qt::SkipEmptyParts)) novo.conjunto << p.trimmed();
            break;
        }
        case TValorGerador::Lista: novo = TValorGerador::DeLinhas(texto.split(QLatin1Char('\n'))); break;
        default: ok = false;   // collections and binary data are not typed in
        }
        if (!ok) {
            Dialogs::message(TMsgIcon::Information, TGenerator::Titulo(),
                             QStringLiteral("O valor informado para ") + nome + QStringLiteral(" não é válido."));
            // Refilling the grid puts the old value back into the refused cell.
            PreencheAvancado();
            return;
        }
        m_componente->Define(nome, novo);
    });

    // MontaGrafico connects its own fields. Its page is shown for a TDBChart in place of the
    // report pages.
    Paginas_->addTab(MontaGrafico(), QStringLiteral("Gráfico"));

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    // Enter presses this button unless the focused widget takes the key for itself.
    ok->setDefault(true);
    auto* aplicar = new QPushButton(QStringLiteral("Aplicar"), this);
    aplicar->setObjectName(QStringLiteral("btnAplicar"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(ok);
    botoes->addWidget(aplicar);
    botoes->addWidget(cancelar);
    v->addLayout(botoes);
    // Closes only when everything was accepted. After a refused value the dialog stays open on the
    // field concerned.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (AplicaPropriedades()) accept();
    });
    // Applies and stays open. The result is not needed, because a refusal has already been
    // reported to the user.
    connect(aplicar, &QPushButton::clicked, this, [this] { AplicaPropriedades(); });
    // Drops the report fields that were not applied. What the grid, the chart page and the picture
    // button wrote is already in the component.
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Builds the chart page with one sub-tab for the selected series and one for the whole chart, and
// connects each field to its property. A change is written at once and followed by GraficoMudou,
// so AplicaPropriedades has nothing to do for a chart.
QWidget* TfrmObjectInspector::MontaGrafico()
{
    auto* gr = new QWidget;
    gr->setObjectName(QStringLiteral("tabGrafico"));
    auto* sub = new QTabWidget(gr);
    auto* lv = new QVBoxLayout(gr);
    lv->addWidget(sub);
    // Dados da série
    auto* serie = new QWidget;
    auto* fs = new QFormLayout(serie);
    // Holds the names of the active series. Serie() finds the series being edited through the text
    // selected here.
    cbxSerie = Combo(QStringLiteral("cbxSerie"), QStringLiteral("Série"), {}, serie);
    cbxDataSetGrafico = Combo(QStringLiteral("cbxDataSetGrafico"), QStringLiteral("DataSet"), {}, serie);
    cbxEixoX = Combo(QStringLiteral("cbxEixoX"), QStringLiteral("Eixo X"), {}, serie);
    cbxEixoY = Combo(QStringLiteral("cbxEixoY"), QStringLiteral("Eixo Y"), {}, serie);
    cbxLabel = Combo(QStringLiteral("cbxLabel"), QStringLiteral("Label"), {}, serie);
    cbxEstiloSerie = Combo(QStringLiteral("cbxEstiloSerie"), QStringLiteral("Estilo"), g_estilosSerie, serie);
    // No style is selected until EscolheSerie has read the class of a series.
    cbxEstiloSerie->setCurrentIndex(-1);
    chkColorido = Check(QStringLiteral("chkColorido"), QStringLiteral("Colorido"), serie);
    edtTituloSerie = Edit(QStringLiteral("edtTituloSerie"), QStringLiteral("Título da série"), serie);
    chkMarcas = Check(QStringLiteral("chkMarcas"), QStringLiteral("Exibir"), serie);
    btnCorSerie = new QPushButton(QStringLiteral("Cor"), serie);
    btnCorSerie->setObjectName(QStringLiteral("btnCorSerie"));
    btnCorSerie->setAccessibleName(QStringLiteral("Cor da série"));
    // The order must match the list of stored values in this combo's handler and the one in
    // EscolheSerie.
    cbxEstiloMarcas = Combo(QStringLiteral("cbxEstiloMarcas"), QStringLiteral("Estilo das marcas"),
                            {QStringLiteral("Valor"), QStringLiteral("Percentual"), QStringLiteral("Label")}, serie);
    fs->addRow(QStringLiteral("Série"), cbxSerie);
    fs->addRow(QStringLiteral("DataSet"), cbxDataSetGrafico);
    fs->addRow(QStringLiteral("Eixo X"), cbxEixoX);
    fs->addRow(QStringLiteral("Eixo Y"), cbxEixoY);
    fs->addRow(QStringLiteral("Label"), cbxLabel);
    fs->addRow(QStringLiteral("Estilo"), cbxEstiloSerie);
    fs->addRow(chkColorido);
    fs->addRow(QStringLiteral("Título"), edtTituloSerie);
    fs->addRow(QString(), btnCorSerie);
    fs->addRow(QStringLiteral("Marcas"), chkMarcas);
    fs->addRow(QStringLiteral("Estilo"), cbxEstiloMarcas);
    sub->addTab(serie, QStringLiteral("Dados da série"));
    // Dados gerais do gráfico
    auto* gerais = new QWidget;
    auto* fgg = new QFormLayout(gerais);
    chkAnguloReto = Check(QStringLiteral("chkAnguloReto"), QStringLiteral("Ângulo reto"), gerais);
    edtRotacao3D = Edit(QStringLiteral("edtRotacao3D"), QStringLiteral("Rotação"), gerais);
    edtElevacao = Edit(QStringLiteral("edtElevacao"), QStringLiteral("Elevação"), gerais);
    // This "Zoom" edits View3DOptions.Zoom. The field labelled "Zoom 3D" below is a different
    // property, Chart3DPercent.
    edtZoom3D = Edit(QStringLiteral("edtZoom3D"), QStringLiteral("Zoom"), gerais);
    edtPercentual3D = Edit(QStringLiteral("edtPercentual3D"), QStringLiteral("Zoom 3D"), gerais);
    edtPerspectiva = Edit(QStringLiteral("edtPerspectiva"), QStringLiteral("Perspectiva"), gerais);
    edtRegistros = Edit(QStringLiteral("edtRegistros"), QStringLiteral("Registros"), gerais);
    edtTituloGrafico = Edit(QStringLiteral("edtTituloGrafico"), QStringLiteral("Título"), gerais);
    chkLegenda = Check(QStringLiteral("chkLegenda"), QStringLiteral("Exibir legenda"), gerais);
    edtLegenda = Edit(QStringLiteral("edtLegenda"), QStringLiteral("Legenda"), gerais);
    cbxPosicaoLegenda = Combo(QStringLiteral("cbxPosicaoLegenda"), QStringLiteral("Posição"), g_posicoesLegenda, gerais);
    edtLegendaX = Edit(QStringLiteral("edtLegendaX"), QStringLiteral("Legenda X"), gerais);
    edtLegendaY = Edit(QStringLiteral("edtLegendaY"), QStringLiteral("Legenda Y"), gerais);
    fgg->addRow(chkAnguloReto);
    fgg->addRow(QStringLiteral("Rotação"), edtRotacao3D);
    fgg->addRow(QStringLiteral("Elevação"), edtElevacao);
    fgg->addRow(QStringLiteral("Zoom"), edtZoom3D);
    fgg->addRow(QStringLiteral("Zoom 3D"), edtPercentual3D);
    fgg->addRow(QStringLiteral("Perspectiva"), edtPerspectiva);
    fgg->addRow(QStringLiteral("Registros"), edtRegistros);
    fgg->addRow(QStringLiteral("Título"), edtTituloGrafico);
    fgg->addRow(chkLegenda);
    fgg->addRow(QStringLiteral("Legenda"), edtLegenda);
    fgg->addRow(QStringLiteral("Posição"), cbxPosicaoLegenda);
    fgg->addRow(QStringLiteral("Legenda X"), edtLegendaX);
    fgg->addRow(QStringLiteral("Legenda Y"), edtLegendaY);
    chkGradiente = Check(QStringLiteral("chkGradiente"), QStringLiteral("Gradiente"), gerais);
    btnCorGradiente = new QPushButton(QStringLiteral("Cor do gradiente"), gerais);
    btnCorGradiente->setObjectName(QStringLiteral("btnCorGradiente"));
    fgg->addRow(chkGradiente, btnCorGradiente);
    // The order here is right, left, centre and differs from g_alinhamentos, so the handler and
    // PreencheGrafico use a value list of their own.
    cbxAlinhamentoTitulo = Combo(QStringLiteral("cbxAlinhamentoTitulo"), QStringLiteral("Alinhamento do título"),
                                 {QStringLiteral("Direita"), QStringLiteral("Esquerda"), QStringLiteral("Centro")}, gerais);
    fgg->addRow(QStringLiteral("Alinhamento"), cbxAlinhamentoTitulo);
    edtColunasLegenda = Edit(QStringLiteral("edtColunasLegenda"), QStringLiteral("Colunas da legenda"), gerais);
    edtLinhasLegenda = Edit(QStringLiteral("edtLinhasLegenda"), QStringLiteral("Linhas da legenda"), gerais);
    edtMargemLegenda = Edit(QStringLiteral("edtMargemLegenda"), QStringLiteral("Vert Margem"), gerais);
    fgg->addRow(QStringLiteral("Colunas"), edtColunasLegenda);
    fgg->addRow(QStringLiteral("Linhas"), edtLinhasLegenda);
    fgg->addRow(QStringLiteral("Vert Margem"), edtMargemLegenda);
    // Transparency and font of the chart's title, the legend's title and the axis titles.
    const std::pair<const char*, const char*> titulos[] = {
        {"Title", "Título"}, {"Legend.Title", "Legenda"}, {"BottomAxis.Title", "Legenda X"}, {"LeftAxis.Title", "Legenda Y"}};
    // Each prefix names a group of properties and, without its dots, ends the widgets' object
    // names: "Legend.Title" gives chkTransparenteLegendTitle and the property
    // Legend.Title.Transparent.
    for (const auto& [prefixo, rotulo] : titulos) {
        const QString p = QLatin1String(prefixo);
        auto* linha = new QHBoxLayout;
        auto* transparente = Check(QStringLiteral("chkTransparente") + QString(p).remove(QLatin1Char('.')),
                                   QStringLiteral("Transparente"), gerais);
        auto* fonte = new QPushButton(QStringLiteral("Fonte"), gerais);
        fonte->setObjectName(QStringLiteral("btnFonte") + QString(p).remove(QLatin1Char('.')));
        fonte->setAccessibleName(QStringLiteral("Fonte de ") + QString::fromUtf8(rotulo));
        linha->addWidget(transparente);
        linha->addWidget(fonte);
        fgg->addRow(QString::fromUtf8(rotulo), linha);
        // Kept with its prefix so that PreencheGrafico can load all these boxes in one loop.
        m_transparentesGrafico.append({transparente, p});
        // The prefix is captured by value because the handler runs long after the loop has ended.
        // The comma puts both calls under the if, so the chart is not redrawn while the boxes are
        // being filled. The handlers below use the same form.
        connect(transparente, &QCheckBox::toggled, this, [this, p](bool v) {
            if (!m_enchendo && m_componente) m_componente->Define(p + QStringLiteral(".Transparent"), Bool(v)), GraficoMudou();
        });
        connect(fonte, &QPushButton::clicked, this, [this, p] { FonteGrafico(p); });
    }
    sub->addTab(gerais, QStringLiteral("Dados gerais do gráfico"));

    // Asks for the component when a signal arrives and returns null without one, which the
    // handlers test. For this page it is the chart itself.
    auto raiz = [this]() -> TComponenteGerador* { return m_componente; };
    connect(cbxSerie, &QComboBox::textActivated, this, &TfrmObjectInspector::EscolheSerie);
    // Gives the series another dataset. It must be opened before EscolheSerie runs, because that
    // call refills the axis and label combos with the fields the dataset then has.
    connect(cbxDataSetGrafico, &QComboBox::textActivated, this, [this](const QString& nome) {
        TComponenteGerador* s = Serie();
        if (m_enchendo || !s) return;
        s->Define(QStringLiteral("DataSource"), TValorGerador::DeIdentificador(nome));
        m_gerador.AbreDataSet(nome);
        EscolheSerie(s->Nome);
        GraficoMudou();
    });
    // Connects a field combo to one property of the series that is selected when the user makes
    // the choice, not of the one selected now.
    auto campo = [this](QComboBox* c, const QString& propriedade) {
        connect(c, &QComboBox::textActivated, this, [this, propriedade](const QString& t) {
            TComponenteGerador* s = Serie();
            if (m_enchendo || !s) return;
            QString p = propriedade;
            // A pie series keeps its values under another name: choosing a field as "Eixo Y"
            // writes PieValues.ValueSource for a TPieSeries and YValues.ValueSource for other
            // classes.
            if (p == QLatin1String("YValues.ValueSource") && s->Classe.compare(QLatin1String("TPieSeries"), Qt::CaseInsensitive) == 0)
                p = QStringLiteral("PieValues.ValueSource");
            s->Define(p, TValorGerador::DeTexto(t));
            GraficoMudou();
        });
    };
    campo(cbxEixoX, QStringLiteral("XValues.ValueSource"));
    campo(cbxEixoY, QStringLiteral("YValues.ValueSource"));
    campo(cbxLabel, QStringLiteral("XLabelsSource"));
    // Activated by the user only, so EscolheSerie can select the row of the current class without
    // switching any series on or off.
    connect(cbxEstiloSerie, &QComboBox::activated, this, &TfrmObjectInspector::EscolheEstiloSerie);
    connect(chkColorido, &QCheckBox::toggled, this, [this](bool v) {
        if (TComponenteGerador* s = Serie(); s && !m_enchendo) s->Define(QStringLiteral("ColorEachPoint"), Bool(v)), GraficoMudou();
    });
    connect(edtTituloSerie, &QLineEdit::editingFinished, this, [this] {
        if (TComponenteGerador* s = Serie(); s && !m_enchendo)
            s->Define(QStringLiteral("Title"), TValorGerador::DeTexto(edtTituloSerie->text())), GraficoMudou();
    });
    connect(btnCorSerie, &QPushButton::clicked, this, [this] {
        TComponenteGerador* s = Serie();
        if (!s) return;
        // The dialog opens on the stored colour, or on red when the series has none.
        const QColor c = QColorDialog::getColor(RelatorioGerador::CorDelphi(s->Texto(QStringLiteral("SeriesColor"), QStringLiteral("clRed"))), this,
                                                QStringLiteral("Cor da série"));
        // The picked colour is stored as a number, in the packing of Delphi().
        if (c.isValid()) s->Define(QStringLiteral("SeriesColor"), TValorGerador::DeIdentificador(Delphi(c))), GraficoMudou();
    });
    connect(chkMarcas, &QCheckBox::toggled, this, [this](bool v) {
        if (TComponenteGerador* s = Serie(); s && !m_enchendo) s->Define(QStringLiteral("Marks.Visible"), Bool(v)), GraficoMudou();
    });
    connect(cbxEstiloMarcas, &QComboBox::activated, this, [this](int i) {
        // Same order as the combo's texts: row 1, "Percentual", is stored as smsPercent.
        static const QStringList estilos = {QStringLiteral("smsValue"), QStringLiteral("smsPercent"), QStringLiteral("smsLabel")};
        if (TComponenteGerador* s = Serie(); s && !m_enchendo && i >= 0)
            s->Define(QStringLiteral("Marks.Style"), TValorGerador::DeIdentificador(estilos[i])), GraficoMudou();
    });
    connect(chkAnguloReto, &QCheckBox::toggled, this, [this, raiz](bool v) {
        if (!m_enchendo && raiz()) raiz()->Define(QStringLiteral("View3DOptions.Orthogonal"), Bool(v)), GraficoMudou();
    });
    // The two numbers are the lowest and the highest value accepted, both included. Anything else
    // is refused with a message.
    ValorGrafico(edtRotacao3D, QStringLiteral("View3DOptions.Rotation"), 1, 360);
    ValorGrafico(edtElevacao, QStringLiteral("View3DOptions.Elevation"), 270, 360);
    ValorGrafico(edtZoom3D, QStringLiteral("View3DOptions.Zoom"), 10, 100);
    ValorGrafico(edtPercentual3D, QStringLiteral("Chart3DPercent"), 1, 100);
    ValorGrafico(edtPerspectiva, QStringLiteral("View3DOptions.Perspective"), 1, 200);
    ValorGrafico(edtRegistros, QStringLiteral("MaxPointsPerPage"), 0, 1000000);
    // Connects a text field to a property of the chart. With linhas the text is stored as a list
    // of one line, the form the ".Strings" properties use, and otherwise as plain text.
    auto texto = [this, raiz](QLineEdit* e, const QString& propriedade, bool linhas) {
        connect(e, &QLineEdit::editingFinished, this, [this, raiz, e, propriedade, linhas] {
            if (m_enchendo || !raiz()) return;
            raiz()->Define(propriedade, linhas ? TValorGerador::DeLinhas({e->text()}) : TValorGerador::DeTexto(e->text()));
            GraficoMudou();
        });
    };
    texto(edtTituloGrafico, QStringLiteral("Title.Text.Strings"), true);
    texto(edtLegenda, QStringLiteral("Legend.Title.Text.Strings"), true);
    texto(edtLegendaX, QStringLiteral("BottomAxis.Title.Caption"), false);
    texto(edtLegendaY, QStringLiteral("LeftAxis.Title.Caption"), false);
    connect(chkLegenda, &QCheckBox::toggled, this, [this, raiz](bool v) {
        if (!m_enchendo && raiz()) raiz()->Define(QStringLiteral("Legend.Visible"), Bool(v)), GraficoMudou();
    });
    connect(cbxPosicaoLegenda, &QComboBox::activated, this, [this, raiz](int i) {
        // The test for i comes first because a row of -1 would index outside g_valoresLegenda.
        if (!m_enchendo && raiz() && i >= 0)
            raiz()->Define(QStringLiteral("Legend.Alignment"), TValorGerador::DeIdentificador(g_valoresLegenda[i])), GraficoMudou();
    });
    ValorGrafico(edtColunasLegenda, QStringLiteral("Legend.ColumnCount"), 0, 100);
    ValorGrafico(edtLinhasLegenda, QStringLiteral("Legend.MaxNumRows"), 0, 100);
    ValorGrafico(edtMargemLegenda, QStringLiteral("Legend.VertSpacing"), 0, 100);
    connect(chkGradiente, &QCheckBox::toggled, this, [this, raiz](bool v) {
        if (!m_enchendo && raiz()) raiz()->Define(QStringLiteral("Gradient.Visible"), Bool(v)), GraficoMudou();
    });
    // Sets the end colour of the gradient. Whether the gradient is drawn is a separate property,
    // set by the box beside the button.
    connect(btnCorGradiente, &QPushButton::clicked, this, [this, raiz] {
        if (!raiz()) return;
        const QColor c = QColorDialog::getColor(RelatorioGerador::CorDelphi(raiz()->Texto(QStringLiteral("Gradient.EndColor"), QStringLiteral("clWhite"))),
                                                this, QStringLiteral("Cor do gradiente"));
        if (c.isValid()) raiz()->Define(QStringLiteral("Gradient.EndColor"), TValorGerador::DeIdentificador(Delphi(c))), GraficoMudou();
    });
    connect(cbxAlinhamentoTitulo, &QComboBox::activated, this, [this, raiz](int i) {
        // Follows the order of this combo: row 0, "Direita", is stored as taRightJustify.
        static const QStringList valores = {QStringLiteral("taRightJustify"), QStringLiteral("taLeftJustify"), QStringLiteral("taCenter")};
        if (!m_enchendo && raiz() && i >= 0) raiz()->Define(QStringLiteral("Title.Alignment"), TValorGerador::DeIdentificador(valores[i])), GraficoMudou();
    });
    return gr;
}

// Lets the user choose a font for the title named by the prefix and stores it in the properties
// below prefix + ".Font". Nothing is written until the choice is confirmed.
void TfrmObjectInspector::FonteGrafico(const QString& prefixo)
{
    if (!m_componente) return;
    TComponenteGerador& c = *m_componente;
    // The dialog starts on the title's current font.
    QFont f(c.Texto(prefixo + QStringLiteral(".Font.Name"), QStringLiteral("Arial")));
    // Height is in pixels at 96 per inch and can be negative, so its absolute value is converted
    // to points: -16 gives 16 * 72 / 96 = 12.
    if (c.Tem(prefixo + QStringLiteral(".Font.Height"))) f.setPointSizeF(qAbs(c.Numero(prefixo + QStringLiteral(".Font.Height"))) * 72.0 / 96.0);
    // Comes after the height on purpose: when both are stored, the size in points wins.
    if (c.Tem(prefixo + QStringLiteral(".Font.Size"))) f.setPointSizeF(c.Numero(prefixo + QStringLiteral(".Font.Size")));
    if (const TValorGerador* s = c.Propriedade(prefixo + QStringLiteral(".Font.Style"))) {
        f.setBold(s->conjunto.contains(QStringLiteral("fsBold"), Qt::CaseInsensitive));
        f.setItalic(s->conjunto.contains(QStringLiteral("fsItalic"), Qt::CaseInsensitive));
    }
    bool ok = false;
    // A function set in EscolheFonte takes the place of the Qt dialog, which makes the method
    // usable without a window waiting for the user. It must return true for the font to be stored.
    if (EscolheFonte)
        ok = EscolheFonte(f);
    else
        f = QFontDialog::getFont(&ok, f, this, QStringLiteral("Fonte"));
    if (!ok) return;
    // The old height goes away so that the size written below is the only one left on the
    // component.
    c.Remove(prefixo + QStringLiteral(".Font.Height"));
    c.Define(prefixo + QStringLiteral(".Font.Name"), TValorGerador::DeTexto(f.family()));
    // Stored in whole points, so a size of 9.75 becomes 10.
    c.Define(prefixo + QStringLiteral(".Font.Size"), TValorGerador::DeInteiro(qRound(f.pointSizeF())));
    // The set is made anew from the chosen font, which also removes the styles that were switched
    // off.
    QStringList estilo;
    if (f.bold()) estilo << QStringLiteral("fsBold");
    if (f.italic()) estilo << QStringLiteral("fsItalic");
    if (f.underline()) estilo << QStringLiteral("fsUnderline");
    if (f.strikeOut()) estilo << QStringLiteral("fsStrikeOut");
    c.Define(prefixo + QStringLiteral(".Font.Style"), TValorGerador::DeConjunto(estilo));
    GraficoMudou();
}

// Connects a field to an integer property of the chart with its allowed range, both ends included.
// With 1 to 360 for the rotation, 360 is stored, while 0, 361, "abc" and an empty field bring the
// message.
void TfrmObjectInspector::ValorGrafico(QLineEdit* e, const QString& propriedade, int min, int max)
{
    connect(e, &QLineEdit::editingFinished, this, [this, e, propriedade, min, max] {
        if (m_enchendo || !m_componente) return;
        bool ok = false;
        const int v = e->text().trimmed().toInt(&ok);
        if (!ok || v < min || v > max) {
            Dialogs::message(TMsgIcon::Information, TGenerator::Titulo(),
                             QStringLiteral("Informe um valor entre %1 e %2.").arg(min).arg(max));
            // The stored value returns to the field, and the property itself has not been touched.
            m_enchendo = true;
            e->setText(QString::number(qint64(m_componente->Numero(propriedade))));
            m_enchendo = false;
            return;
        }
        m_componente->Define(propriedade, TValorGerador::DeInteiro(v));
        GraficoMudou();
    });
}

// Has the main window redraw the chart from the changed component. Without a main window there is
// nothing to redraw, and the change is still stored.
void TfrmObjectInspector::GraficoMudou()
{
    if (TfrmPrincipalGerador* j = m_gerador.Janela()) j->RedesenhaGrafico();
}

// The child of the chart whose name is selected in cbxSerie, or null without a component, a
// selection or a match. The chart keeps ownership, so the pointer is for immediate use. Whoever
// changes the series must select it in the combo first.
TComponenteGerador* TfrmObjectInspector::Serie() const
{
    if (!m_componente) return nullptr;
    for (const auto& f : m_componente->Filhos)
        if (f->Nome == cbxSerie->currentText()) return f.get();
    return nullptr;
}

// Loads both sub-tabs from the chart. It uses m_componente without a test, so callers check it
// beforehand, as PropriedadesObjeto and EscolheEstiloSerie do.
void TfrmObjectInspector::PreencheGrafico()
{
    // setChecked sends toggled, whose handlers would write the values being loaded straight back,
    // along with defaults the chart does not store.
    m_enchendo = true;
    const TComponenteGerador& c = *m_componente;
    cbxDataSetGrafico->clear();
    cbxDataSetGrafico->addItems(m_gerador.ListaDataSets());
    // The second argument is what the field shows for a property the chart does not have. Showing
    // it does not store it.
    chkAnguloReto->setChecked(c.Booleano(QStringLiteral("View3DOptions.Orthogonal"), true));
    edtRotacao3D->setText(QString::number(qint64(c.Numero(QStringLiteral("View3DOptions.Rotation"), 345))));
    edtElevacao->setText(QString::number(qint64(c.Numero(QStringLiteral("View3DOptions.Elevation"), 345))));
    edtZoom3D->setText(QString::number(qint64(c.Numero(QStringLiteral("View3DOptions.Zoom"), 100))));
    edtPercentual3D->setText(QString::number(qint64(c.Numero(QStringLiteral("Chart3DPercent"), 15))));
    edtPerspectiva->setText(QString::number(qint64(c.Numero(QStringLiteral("View3DOptions.Perspective"), 15))));
    edtRegistros->setText(QString::number(qint64(c.Numero(QStringLiteral("MaxPointsPerPage")))));
    // The field holds one line, so a title of several lines is shown joined with spaces.
    edtTituloGrafico->setText(c.Linhas(QStringLiteral("Title.Text.Strings")).join(QLatin1Char(' ')));
    chkLegenda->setChecked(c.Booleano(QStringLiteral("Legend.Visible"), true));
    edtLegenda->setText(c.Linhas(QStringLiteral("Legend.Title.Text.Strings")).join(QLatin1Char(' ')));
    // Indice returns -1 for a missing or unknown value, and qMax turns that into row 0, "Direita".
    cbxPosicaoLegenda->setCurrentIndex(qMax(0, Indice(g_valoresLegenda, c.Texto(QStringLiteral("Legend.Alignment")))));
    edtLegendaX->setText(c.Texto(QStringLiteral("BottomAxis.Title.Caption")));
    edtLegendaY->setText(c.Texto(QStringLiteral("LeftAxis.Title.Caption")));
    chkGradiente->setChecked(c.Booleano(QStringLiteral("Gradient.Visible")));
    // A chart without the property is shown as centred. A value outside the list falls to row 0.
    cbxAlinhamentoTitulo->setCurrentIndex(
        qMax(0, Indice({QStringLiteral("taRightJustify"), QStringLiteral("taLeftJustify"), QStringLiteral("taCenter")},
                       c.Texto(QStringLiteral("Title.Alignment"), QStringLiteral("taCenter")))));
    edtColunasLegenda->setText(QString::number(qint64(c.Numero(QStringLiteral("Legend.ColumnCount")))));
    edtLinhasLegenda->setText(QString::number(qint64(c.Numero(QStringLiteral("Legend.MaxNumRows")))));
    edtMargemLegenda->setText(QString::number(qint64(c.Numero(QStringLiteral("Legend.VertSpacing")))));
    for (const auto& [caixa, prefixo] : m_transparentesGrafico) caixa->setChecked(c.Booleano(prefixo + QStringLiteral(".Transparent"), true));
    cbxSerie->clear();
    // Lists active series only, and a series without the property counts as active. The inactive
    // ones are reached through the style combo, which activates another class.
    for (const auto& s : c.Filhos)
        if (s->Booleano(QStringLiteral("Active"), true)) cbxSerie->addItem(s->Nome);
    // Lowered before EscolheSerie, which raises and lowers the flag itself. There is no nesting
    // count, so the inner call would end the protection anyway.
    m_enchendo = false;
    // With no active series the fields of the first sub-tab are left as they were, and Serie()
    // returns null for their handlers.
    if (cbxSerie->count()) {
        cbxSerie->setCurrentIndex(0);
        EscolheSerie(cbxSerie->currentText());
    }
}

// Makes the named series the current one and loads its fields. It is used for the user's choice,
// after a change of dataset and when the page is filled.
void TfrmObjectInspector::EscolheSerie(const QString& nome)
{
    // Has to come first, because Serie() reads the selection of this combo.
    SelecionaTexto(cbxSerie, nome);
    TComponenteGerador* s = Serie();
    if (!s) return;
    m_enchendo = true;
    // The stored DataSource is converted to a dataset name, the form that the combo and Dados use.
    const QString dataset = TDocumentoGerador::NomeDataSet(s->Texto(QStringLiteral("DataSource")));
    SelecionaTexto(cbxDataSetGrafico, dataset);
    QStringList campos;
    // A dataset the generator does not know leaves the list empty, so the three field combos end
    // empty and unselected.
    if (const TDadosGerador* d = m_gerador.Dados(dataset)) campos = d->campos;
    for (QComboBox* c : {cbxEixoX, cbxEixoY, cbxLabel}) {
        c->clear();
        c->addItems(campos);
    }
    SelecionaTexto(cbxEixoX, s->Texto(QStringLiteral("XValues.ValueSource")));
    // Falls back to the pie property when the series has no YValues.ValueSource, matching the
    // property the combo's handler writes for a pie.
    SelecionaTexto(cbxEixoY, s->Texto(QStringLiteral("YValues.ValueSource"), s->Texto(QStringLiteral("PieValues.ValueSource"))));
    SelecionaTexto(cbxLabel, s->Texto(QStringLiteral("XLabelsSource")));
    chkColorido->setChecked(s->Booleano(QStringLiteral("ColorEachPoint")));
    edtTituloSerie->setText(s->Texto(QStringLiteral("Title")));
    chkMarcas->setChecked(s->Booleano(QStringLiteral("Marks.Visible")));
    cbxEstiloMarcas->setCurrentIndex(
        qMax(0, Indice({QStringLiteral("smsValue"), QStringLiteral("smsPercent"), QStringLiteral("smsLabel")}, s->Texto(QStringLiteral("Marks.Style")))));
    // A class outside g_classesSerie gives -1, and the combo then shows no style.
    cbxEstiloSerie->setCurrentIndex(Indice(g_classesSerie, s->Classe));
    m_enchendo = false;
}

// Changes the chart's style without changing any series' class: the children of the chosen class
// become active and the others inactive. Row 2 sets Active to True on each TPieSeries and to False
// on the rest. The chart therefore needs a child of the class chosen.
void TfrmObjectInspector::EscolheEstiloSerie(int indice)
{
    if (!m_componente || indice < 0 || indice >= g_classesSerie.size()) return;
    // Keeps the combo in step when the method is called from code and not by a choice in the list.
    cbxEstiloSerie->setCurrentIndex(indice);
    for (const auto& s : m_componente->Filhos)
        s->Define(QStringLiteral("Active"), Bool(s->Classe.compare(g_classesSerie[indice], Qt::CaseInsensitive) == 0));
    // Loads the page again, because the list of active series has just changed.
    PreencheGrafico();
    cbxEstiloSerie->setCurrentIndex(indice);
    GraficoMudou();
}

// The titles of the tabs now visible, from left to right. The answer is right only after
// MostraPaginas has run for the component.
QStringList TfrmObjectInspector::Paginas() const
{
    QStringList r;
    for (int i = 0; i < Paginas_->count(); ++i)
        if (Paginas_->isTabVisible(i)) r << Paginas_->tabText(i);
    return r;
}

// Chooses the pages before the base class handles the event, so the dialog does not appear with
// tabs that are about to vanish. Each showing also returns to the first visible tab.
void TfrmObjectInspector::showEvent(QShowEvent* e)
{
    MostraPaginas();
    QDialog::showEvent(e);
}

// Decides which tabs fit the component. A chart gets its own page alone, and a report object gets
// the general ones plus those of its kind. With neither a report nor a chart no tab is visible.
void TfrmObjectInspector::MostraPaginas()
{
    TfrmPrincipalGerador* j = m_gerador.Janela();
    // True implies that the component is not null, and the lines below rely on it: they test
    // relatorio first and dereference the component only after that.
    const bool relatorio = j && j->Documento().EhRelatorio() && m_componente && !Classe(*m_componente, "TDBChart");
    const bool raiz = relatorio && Classe(*m_componente, "TQuickRep");
    const bool banda = relatorio && m_componente->EhBanda();
    const bool controle = relatorio && m_componente->EhControle();
    // Finds the page by its object name. A name that matches no page has no effect and gives no
    // error.
    auto mostra = [this](const char* nome, bool v) {
        for (int i = 0; i < Paginas_->count(); ++i)
            if (Paginas_->widget(i)->objectName() == QLatin1String(nome)) Paginas_->setTabVisible(i, v);
    };
    mostra("tabGeral", relatorio && (raiz || banda || controle));
    mostra("tabDataSet", relatorio && TemDataSet(*m_componente));
    mostra("tabFormato", relatorio);
    mostra("tabReport", raiz);
    mostra("tabBanda", banda);
    mostra("tabFonte", relatorio);
    mostra("grdPropriedades", relatorio);
    mostra("tabGrafico", !relatorio && m_componente && Classe(*m_componente, "TDBChart"));
    // Selects the first visible tab, so that the current page is one the component has.
    for (int i = 0; i < Paginas_->count(); ++i)
        if (Paginas_->isTabVisible(i)) {
            Paginas_->setCurrentIndex(i);
            break;
        }
}

// Builds the font from the fields, keeps it in FonteAmostra and shows it with both colours on the
// sample. AplicaPropriedades takes size and styles from FonteAmostra, so this must run after the
// last change to the fields.
void TfrmObjectInspector::AtualizaAmostra()
{
    QFont f(edtFonte->text());
    bool ok = false;
    // Text that is not a number, zero or a negative size is skipped, and the font keeps Qt's
    // default size.
    const double tamanho = edtTamanho->text().trimmed().toDouble(&ok);
    if (ok && tamanho > 0) f.setPointSizeF(tamanho);
    // The style is made anew from the boxes and the style list each time.
    f.setStrikeOut(chkRiscado->isChecked());
    f.setUnderline(chkSublinhado->isChecked());
    // Rows 1 and 3 are bold, 2 and 3 italic. With no row selected the value is -1, and the font is
    // neither.
    const int estilo = lstEstilos->currentRow();
    f.setBold(estilo == 1 || estilo == 3);
    f.setItalic(estilo == 2 || estilo == 3);
    FonteAmostra = f;
    pnlAmostra->setFont(f);
    QPalette p = pnlAmostra->palette();
    // The label draws its text with WindowText and its background with Window, so the two colours
    // go to these roles.
    p.setColor(QPalette::WindowText, CorTexto);
    p.setColor(QPalette::Window, CorFundo);
    pnlAmostra->setPalette(p);
}

// Rebuilds the grid with one row for each stored property. It is called after loading, after
// applying and after a refused cell, so that the grid shows what the component really holds.
void TfrmObjectInspector::PreencheAvancado()
{
    // Setting a cell sends cellChanged, and without the flag each row would be stored again while
    // it is being shown.
    m_enchendo = true;
    grdPropriedades->setRowCount(0);
    if (m_componente)
        for (const TPropriedadeGerador& p : m_componente->Propriedades) {
            const int l = grdPropriedades->rowCount();
            grdPropriedades->insertRow(l);
            auto* nome = new QTableWidgetItem(p.nome);
            // The name is the key the cell handler searches by, so it cannot be edited.
            nome->setFlags(nome->flags() & ~Qt::ItemIsEditable);
            grdPropriedades->setItem(l, 0, nome);
            QString valor;
            switch (p.valor.tipo) {
            // Sets are written as "[fsBold, fsItalic]", the form the cell handler takes apart
            // again.
            case TValorGerador::Conjunto: valor = QLatin1Char('[') + p.valor.conjunto.join(QStringLiteral(", ")) + QLatin1Char(']'); break;
            case TValorGerador::Colecao: valor = QStringLiteral("(Coleção)"); break;
            case TValorGerador::Binario: valor = QStringLiteral("(Dados)"); break;
            default: valor = p.valor.ComoTexto();
            }
            auto* v = new QTableWidgetItem(valor);
            // Collections and binary data show a placeholder instead of their content. They are
            // locked so that the placeholder cannot be typed over.
            if (p.valor.tipo == TValorGerador::Colecao || p.valor.tipo == TValorGerador::Binario)
                v->setFlags(v->flags() & ~Qt::ItemIsEditable);
            grdPropriedades->setItem(l, 1, v);
        }
    // Ends the protection for the whole dialog, not just for the grid, so a caller should have
    // finished its own filling before it calls this method.
    m_enchendo = false;
}

// Selects a dataset and lists its fields. An empty name only clears the list.
void TfrmObjectInspector::EscolheDataSet(const QString& nome)
{
    SelecionaTexto(cbxDataSets, nome);
    lstCampos->clear();
    if (nome.isEmpty()) return;
    const TDadosGerador* d = m_gerador.Dados(nome);
    // The fields are needed from an open dataset, and a closed or unknown one makes the generator
    // run the document first.
    if (!d || !d->aberto) {
        m_gerador.GeraDocumento(false);   // asks the parameters and opens the datasets
        // Fetched again, because the run may have created or replaced the data and the earlier
        // pointer may be null.
        d = m_gerador.Dados(nome);
    }
    // When the dataset is still unknown after the run, the list just stays empty.
    if (d) lstCampos->addItems(d->campos);
}

// Opens the expression builder on the current text, telling it whether the component is a band.
// The result goes into the text field only when accepted, and reaches the component with the next
// apply.
void TfrmObjectInspector::EditarExpressao()
{
    const bool banda = m_componente && m_componente->EhBanda();
    TfrmExpressionBuilder b(m_gerador, edtTexto->toPlainText(), edtTexto->font(), m_componente ? m_componente->Nome : QString(),
                            banda, this);
    if (b.Executa() == QDialog::Accepted) edtTexto->setPlainText(b.Texto());
}

// Loads the component into the fields, first the parts that depend on its kind (chart, report
// root, band or control) and then the properties shared by several classes. It has to run before
// the dialog is shown or applied, or AplicaPropriedades would read empty fields.
void TfrmObjectInspector::PropriedadesObjeto()
{
    if (!m_componente) return;
    TComponenteGerador& c = *m_componente;
    TfrmPrincipalGerador* j = m_gerador.Janela();
    m_enchendo = true;
    lstFontes->clear();
    QStringList familias = QFontDatabase::families();
    familias.sort(Qt::CaseInsensitive);
    lstFontes->addItems(familias);
    edtNome->setText(c.Nome);
    edtTexto->clear();
    // Set by each branch that puts something into the text field. At the end it decides whether
    // the field and its button are visible at all.
    bool temTexto = false;
    const QStringList datasets = m_gerador.ListaDataSets();
    // Loads the border fields and is called by the root, band and control branches. A missing
    // width counts as 1 and a missing style as solid.
    auto borda = [&] {
        chkEsquerda->setChecked(c.Booleano(QStringLiteral("Frame.DrawLeft")));
        chkDireita->setChecked(c.Booleano(QStringLiteral("Frame.DrawRight")));
        chkCima->setChecked(c.Booleano(QStringLiteral("Frame.DrawTop")));
        chkBaixo->setChecked(c.Booleano(QStringLiteral("Frame.DrawBottom")));
        edtLarguraBorda->setText(QString::number(qint64(c.Numero(QStringLiteral("Frame.Width"), 1))));
        QString estilo = c.Texto(QStringLiteral("Frame.Style"), QStringLiteral("psSolid"));
        // "psSolid" loses its prefix and is found as "Solid". AplicaPropriedades puts the prefix
        // back.
        if (estilo.startsWith(QLatin1String("ps"))) estilo = estilo.mid(2);
        cbxEstiloBorda->setCurrentIndex(Indice(g_estilosBorda, estilo));
    };
    // These start disabled or hidden, and the branches below switch on what the class uses.
    cbxMaster->setEnabled(false);
    chkImprimeVazio->setVisible(false);
    edtCaminho->setVisible(false);
    btnCaminho->setVisible(false);
    if (Classe(c, "TDBChart")) {
        // A chart shares none of the report fields. The flag is lowered because PreencheGrafico
        // raises its own, and the method ends here.
        m_enchendo = false;
        PreencheGrafico();
        MostraPaginas();
        return;
    }
    if (Classe(c, "TQuickRep")) {
        edtCopias->setText(QString::number(qint64(c.Numero(QStringLiteral("PrinterSettings.Copies"), 1))));
        // Whatever is not poLandscape, including a missing property, is shown as portrait.
        cbxOrientacao->setCurrentIndex(c.Texto(QStringLiteral("Page.Orientation")).compare(QLatin1String("poLandscape"), Qt::CaseInsensitive) == 0 ? 1 : 0);
        QString u = c.Texto(QStringLiteral("Units"), QStringLiteral("MM"));
        // An unknown unit leaves the combo unselected, and applying then keeps the stored text.
        cbxUnidades->setCurrentIndex(u.compare(QLatin1String("Native"), Qt::CaseInsensitive) == 0 ? 3 : Indice(g_unidades, u));
        cbxZoom->setCurrentIndex(Indice(g_valoresZoom, c.Texto(QStringLiteral("PrevInitialZoom"), QStringLiteral("qrZoomToFit"))));
        // Page.Values is a list in tenths of a millimetre, read here by position: 0 bottom margin,
        // 1 page height, 2 left margin, 3 page width, 4 right margin, 5 top margin. A height of
        // 2970 is shown as 297 millimetres.
        const TValorGerador* pv = c.Propriedade(QStringLiteral("Page.Values"));
        // A missing list, or one too short for the position, counts as 0.
        auto valor = [&](int i) { return pv && pv->lista.size() > i ? pv->lista[i].Numero() / 10 : 0.0; };
        edtMargemInferior->setText(Numero(valor(0)));
        edtMargemEsquerda->setText(Numero(valor(2)));
        edtMargemDireita->setText(Numero(valor(4)));
        edtMargemSuperior->setText(Numero(valor(5)));
        borda();
        edtX->setText(QString::number(qint64(c.Numero(QStringLiteral("Left")))));
        edtY->setText(QString::number(qint64(c.Numero(QStringLiteral("Top")))));
        // The page size is for information: applying a root keeps the stored sizes and writes them
        // into these two fields again.
        edtLargura->setText(Numero(valor(3)));
        edtAltura->setText(Numero(valor(1)));
        cbxDataSetRelatorio->clear();
        cbxDataSetRelatorio->addItems(datasets);
        // An unknown dataset leaves nothing selected, so applying does not overwrite the stored
        // one.
        SelecionaTexto(cbxDataSetRelatorio, TDocumentoGerador::NomeDataSet(c.Texto(QStringLiteral("DataSet"))));
        edtColunas->setText(QString::number(qint64(c.Numero(QStringLiteral("Page.Columns"), 1))));
    } else if (c.EhBanda()) {
        // Enabled again below for a TQRSubDetail, the one class whose header band is edited here.
        cbxHeaderBand->setEnabled(false);
        QStringList outros;
        if (j) {
            // The band itself is left out, so it cannot be chosen as its own header or footer.
            for (TComponenteGerador* b : j->Documento().Bandas())
                if (b != &c) outros << b->Nome;
            for (const auto& k : j->Documento().Controles) outros << k.componente->Nome;
        }
        cbxHeaderBand->clear();
        cbxFooterBand->clear();
        cbxHeaderBand->addItems(outros);
        cbxFooterBand->addItems(outros);
        // Qt selects the first entry when items are added to an empty combo. Without clearing
        // that, applying would store a band nobody chose.
        cbxHeaderBand->setCurrentIndex(-1);
        cbxFooterBand->setCurrentIndex(-1);
        // Its content depends on the class: datasets for a sub-detail, band types for an ordinary
        // band, nothing for the others.
        cbxTipoBanda->clear();
        if (Classe(c, "TQRGroup")) {
            lblTipoBanda->setText(QStringLiteral("Tipo de Banda"));
            SelecionaTexto(cbxFooterBand, c.Texto(QStringLiteral("FooterBand")));
            // A group shows its grouping expression in the text field, which makes the expression
            // builder available too.
            edtTexto->setPlainText(c.Texto(QStringLiteral("Expression")));
            temTexto = true;
        } else if (Classe(c, "TQRSubDetail")) {
            // For this class the combo selects the dataset, as the changed label says, and
            // AplicaPropriedades stores it under DataSet.
            lblTipoBanda->setText(QStringLiteral("DataSet"));
            cbxTipoBanda->addItems(datasets);
            SelecionaTexto(cbxTipoBanda, TDocumentoGerador::NomeDataSet(c.Texto(QStringLiteral("DataSet"))));
            cbxHeaderBand->setEnabled(true);
            chkImprimeVazio->setVisible(true);
            // A sub-detail without the property is shown as printing even when its dataset is
            // empty.
            chkImprimeVazio->setChecked(c.Booleano(QStringLiteral("PrintIfEmpty"), true));
            SelecionaTexto(cbxHeaderBand, c.Texto(QStringLiteral("HeaderBand")));
            SelecionaTexto(cbxFooterBand, c.Texto(QStringLiteral("FooterBand")));
        } else if (Classe(c, "TQRStringsBand")) {
            lblTipoBanda->setText(QStringLiteral("Tipo de Banda"));
            // A strings band without items receives the single item "on". This is stored on the
            // component during loading, without waiting for OK.
            if (c.Linhas(QStringLiteral("Items.Strings")).isEmpty())
                c.Define(QStringLiteral("Items.Strings"), TValorGerador::DeLinhas({QStringLiteral("on")}));
        } else {
            lblTipoBanda->setText(QStringLiteral("Tipo de Banda"));
            cbxTipoBanda->addItems(g_tiposBanda);
            // A band without a type is shown as a title. The row found among the stored values is
            // also the row of the shown text.
            cbxTipoBanda->setCurrentIndex(Indice(g_valoresBanda, c.Texto(QStringLiteral("BandType"), QStringLiteral("rbTitle"))));
        }
        borda();
        edtX->setText(QString::number(qint64(c.Numero(QStringLiteral("Left")))));
        edtY->setText(QString::number(qint64(c.Numero(QStringLiteral("Top")))));
        // Bands and controls keep whole numbers in Width and Height, unlike the root, whose page
        // size comes in millimetres from Page.Values.
        edtLargura->setText(QString::number(qint64(c.Numero(QStringLiteral("Width")))));
        edtAltura->setText(QString::number(qint64(c.Numero(QStringLiteral("Height")))));
    } else {
        borda();
        edtX->setText(QString::number(qint64(c.Numero(QStringLiteral("Left")))));
        edtY->setText(QString::number(qint64(c.Numero(QStringLiteral("Top")))));
        edtAltura->setText(QString::number(qint64(c.Numero(QStringLiteral("Height")))));
        edtLargura->setText(QString::number(qint64(c.Numero(QStringLiteral("Width")))));
        // A missing alignment is shown as left.
        cbxAlinhamento->setCurrentIndex(Indice(g_valoresAlinhamento, c.Texto(QStringLiteral("Alignment"), QStringLiteral("taLeftJustify"))));
        cbxDataSets->clear();
        cbxDataSets->addItems(datasets);
        // Undoes Qt's automatic first selection, so that a control without a dataset is not given
        // one on applying.
        cbxDataSets->setCurrentIndex(-1);
        lstCampos->clear();
        if (TemDataSet(c)) {
            m_enchendo = false;
            // Fills the field list, and may run the document when the dataset is not open yet.
            EscolheDataSet(TDocumentoGerador::NomeDataSet(c.Texto(QStringLiteral("DataSet"))));
            m_enchendo = true;
            // MatchFixedString ignores case, so a stored "nome" finds the field "NOME". A field
            // that is not in the list leaves no selection, and the stored name survives applying.
            const QList<QListWidgetItem*> achados = lstCampos->findItems(c.Texto(QStringLiteral("DataField")), Qt::MatchFixedString);
            if (!achados.isEmpty()) lstCampos->setCurrentItem(achados.first());
        }
        if (Classe(c, "TQRExpr")) {
            edtTexto->setPlainText(c.Texto(QStringLiteral("Expression")));
            temTexto = true;
            cbxMaster->setEnabled(true);
            cbxMaster->clear();
            // The empty first entry means no master. AplicaPropriedades then removes the property.
            cbxMaster->addItem(QString());
            if (j) {
                // The root can be a master too, and is offered before the bands and controls.
                cbxMaster->addItem(j->Documento().Raiz ? j->Documento().Raiz->Nome : QString());
                for (TComponenteGerador* b : j->Documento().Bandas()) cbxMaster->addItem(b->Nome);
                // The expression itself is left out of its own list of masters.
                for (const auto& k : j->Documento().Controles)
                    if (k.componente.get() != &c) cbxMaster->addItem(k.componente->Nome);
            }
            QString master = c.Texto(QStringLiteral("Master"));
            master = master.section(QLatin1Char('.'), -1);   // "qrpReport.QRBandDetalhe" names the band
            // A name without a dot, as for the root, passes through the step above whole. A
            // component no longer in the document leaves the combo unselected.
            SelecionaTexto(cbxMaster, master);
        }
        if (EhImagem(c)) {
            // The path field and its button are meant for a picture taken from a file.
            edtCaminho->setVisible(true);
            btnCaminho->setVisible(true);
        }
        // The two database classes keep this option under names of their own, Stretch here and
        // AutoStretch below.
        if (Classe(c, "TQRDBImage")) chkAutoDimensionar->setChecked(c.Booleano(QStringLiteral("Stretch")));
        if (Classe(c, "TQRDBRichText")) chkAutoDimensionar->setChecked(c.Booleano(QStringLiteral("AutoStretch")));
        if (Classe(c, "TQRECC_Memo")) {
            // The memo's lines become one text with line breaks, and applying splits it again at
            // the same character.
            edtTexto->setPlainText(c.Linhas(QStringLiteral("Lines.Strings")).join(QLatin1Char('\n')));
            temTexto = true;
        }
        // The font and the colours on the sample panel.
        const QString fonte = c.Texto(QStringLiteral("Font.Name"), QStringLiteral("Arial"));
        edtFonte->setText(fonte);
        // The search ignores case. A font that is not installed here stays in the field but has no
        // row selected.
        const QList<QListWidgetItem*> f = lstFontes->findItems(fonte, Qt::MatchFixedString);
        if (!f.isEmpty()) lstFontes->setCurrentItem(f.first());
        // The last size found wins: 8 points without any, then Font.Height converted from pixels,
        // then Font.Size, then FontSize. A height of -13 alone gives 13 * 72 / 96 = 9.75, shown as
        // 10.
        double tamanho = 8;
        if (c.Tem(QStringLiteral("Font.Height"))) tamanho = qAbs(c.Numero(QStringLiteral("Font.Height"))) * 72.0 / 96.0;
        if (c.Tem(QStringLiteral("Font.Size"))) tamanho = c.Numero(QStringLiteral("Font.Size"));
        if (c.Tem(QStringLiteral("FontSize"))) tamanho = c.Numero(QStringLiteral("FontSize"));
        edtTamanho->setText(QString::number(qRound(tamanho)));
        const QList<QListWidgetItem*> t = lstTamanhos->findItems(edtTamanho->text(), Qt::MatchExactly);
        // A size outside the fixed list removes the selection, while the field keeps the number.
        lstTamanhos->setCurrentItem(t.isEmpty() ? nullptr : t.first());
        const QColor ct = RelatorioGerador::CorDelphi(c.Texto(QStringLiteral("Font.Color"), QStringLiteral("clBlack")));
        const QColor cf = RelatorioGerador::CorDelphi(c.Texto(QStringLiteral("Color"), QStringLiteral("clWhite")));
        // A colour that cannot be read is replaced by black for the text and white for the
        // background.
        CorTexto = ct.isValid() ? ct : QColor(Qt::black);
        CorFundo = cf.isValid() ? cf : QColor(Qt::white);
        QStringList estilo;
        if (const TValorGerador* s = c.Propriedade(QStringLiteral("Font.Style"))) estilo = s->conjunto;
        const bool negrito = estilo.contains(QStringLiteral("fsBold"), Qt::CaseInsensitive);
        const bool italico = estilo.contains(QStringLiteral("fsItalic"), Qt::CaseInsensitive);
        // Combines the two styles into one row of g_estilosFonte: both give 3, bold alone 1,
        // italic alone 2, neither 0.
        lstEstilos->setCurrentRow(negrito && italico ? 3 : negrito ? 1 : italico ? 2 : 0);
        // The current item exists at this point, since the row is 0 to 3 and the list holds
        // exactly those four.
        edtEstilo->setText(lstEstilos->currentItem()->text());
        chkRiscado->setChecked(estilo.contains(QStringLiteral("fsStrikeOut"), Qt::CaseInsensitive));
        chkSublinhado->setChecked(estilo.contains(QStringLiteral("fsUnderline"), Qt::CaseInsensitive));
    }
    // The properties the component publishes.
    edtMascara->setText(Publica(c, QStringLiteral("Mask")) ? c.Texto(QStringLiteral("Mask")) : QString());
    // A class without the property gets an empty, disabled field, so that it is clear the value
    // has no effect there.
    edtMascara->setEnabled(Publica(c, QStringLiteral("Mask")));
    // A class without a rotation gets an empty field, which AplicaPropriedades accepts and does
    // not store.
    edtRotacao->setText(Publica(c, QStringLiteral("Degree")) ? QString::number(qint64(c.Numero(QStringLiteral("Degree")))) : QString());
    edtRotacao->setEnabled(Publica(c, QStringLiteral("Degree")));
    chkTransparente->setChecked(c.Booleano(QStringLiteral("Transparent")));
    chkResetar->setChecked(c.Booleano(QStringLiteral("ResetAfterPrint")));
    // Comes after the class branches, so for a component with a caption the caption is the text
    // shown.
    if (Publica(c, QStringLiteral("Caption"))) {
        edtTexto->setPlainText(c.Texto(QStringLiteral("Caption")));
        temTexto = true;
    }
    if (Classe(c, "TQRBarcode")) {
        // The text of a bar code replaces whatever the field has received so far.
        edtTexto->setPlainText(c.Texto(QStringLiteral("Text")));
        temTexto = true;
    }
    chkQuebraLinha->setChecked(c.Booleano(QStringLiteral("WordWrap")));
    // Uses the component's own rule for automatic size instead of reading the stored property.
    if (Publica(c, QStringLiteral("AutoSize"))) chkAutoDimensionar->setChecked(c.AutoDimensiona());
    // Components without any text of their own, such as shapes and images, do not show the field
    // or the expression button.
    edtTexto->setVisible(temTexto);
    btnEditarExpressao->setVisible(temTexto);
    // Lowered before the calls below, since all fields are loaded. PreencheAvancado raises the
    // flag again for its own rows.
    m_enchendo = false;
    AtualizaAmostra();
    PreencheAvancado();
    MostraPaginas();
}

// Writes the report fields into the component. All checks come first, so a false result means that
// this call changed nothing. True also stands for nothing to apply: no component, no main window,
// or a document that is not a report.
bool TfrmObjectInspector::AplicaPropriedades()
{
    TfrmPrincipalGerador* j = m_gerador.Janela();
    if (!m_componente || !j || !j->Documento().EhRelatorio()) return true;
    TComponenteGerador& c = *m_componente;
    // The field is read-only, so this refuses a component that came without a name.
    if (edtNome->text().trimmed().isEmpty()) {
        Dialogs::message(TMsgIcon::Information, TGenerator::Titulo(), QStringLiteral("Informe um nome válido para o Objeto."));
        return false;
    }
    const bool raiz = Classe(c, "TQuickRep");
    const bool banda = c.EhBanda();
    // Every number is read before anything changes.
    auto recusa = [&](QLineEdit* e, const QString& rotulo) {
        Dialogs::message(TMsgIcon::Information, TGenerator::Titulo(),
                         QStringLiteral("O valor de \"") + rotulo + QStringLiteral("\" não é um número válido."));
        // Climbs from the field to the tab page that holds it, because a field may sit inside a
        // group box, as the border width does. The page must be in front before the field can take
        // the focus visibly.
        for (QWidget* w = e; w; w = w->parentWidget())
            if (Paginas_->indexOf(w) >= 0) {
                Paginas_->setCurrentWidget(w);
                break;
            }
        e->setFocus();
        e->selectAll();
        // Returned as a value so that each check can end the method with "return recusa(...)".
        return false;
    };
    // Accepts a whole number between min and max, both included. An empty field, a decimal or a
    // letter is refused.
    auto inteiro = [](QLineEdit* e, int& v, int min, int max) {
        bool ok = false;
        v = e->text().trimmed().toInt(&ok);
        return ok && v >= min && v <= max;
    };
    int x = 0, y = 0, largura = 0, altura = 0, larguraBorda = 0, colunas = 1, copias = 1, rotacao = 0;
    // Bottom, left, right and top, in that order. The table of fields below and the positions used
    // for Page.Values follow the same order.
    double margens[4] = {0, 0, 0, 0};
    // Checked for every kind of component, since they all have a border and a position in the
    // form.
    if (!inteiro(edtLarguraBorda, larguraBorda, 0, 100)) return recusa(edtLarguraBorda, QStringLiteral("Largura da borda"));
    if (!inteiro(edtX, x, -100000, 100000)) return recusa(edtX, QStringLiteral("X"));
    if (!inteiro(edtY, y, -100000, 100000)) return recusa(edtY, QStringLiteral("Y"));
    // The root's width and height are not checked as integers: they show decimals such as "210,00"
    // and are not read back from the fields.
    if (raiz) {
        if (!inteiro(edtColunas, colunas, 1, 100)) return recusa(edtColunas, QStringLiteral("Colunas"));
        if (!inteiro(edtCopias, copias, 1, 100)) return recusa(edtCopias, QStringLiteral("Cópias"));
        const std::pair<QLineEdit*, const char*> m[4] = {{edtMargemInferior, "Inferior"}, {edtMargemEsquerda, "Esquerda"},
                                                         {edtMargemDireita, "Direita"}, {edtMargemSuperior, "Superior"}};
        // Margins may have decimals with either separator but may not be negative. The message
        // names the margin from the same table.
        for (int i = 0; i < 4; ++i)
            if (!LeDecimal(m[i].first->text(), margens[i]) || margens[i] < 0)
                return recusa(m[i].first, QStringLiteral("Margem ") + QString::fromUtf8(m[i].second));
    } else {
        if (!inteiro(edtLargura, largura, 0, 100000)) return recusa(edtLargura, QStringLiteral("Largura"));
        if (!inteiro(edtAltura, altura, 0, 100000)) return recusa(edtAltura, QStringLiteral("Altura"));
    }
    // An empty rotation is allowed and leaves the stored value alone. It is read only for a
    // component that has the property.
    if (Publica(c, QStringLiteral("Degree")) && !edtRotacao->text().trimmed().isEmpty() && !inteiro(edtRotacao, rotacao, -360, 360))
        return recusa(edtRotacao, QStringLiteral("Rotação"));

    // The border's sides and width, for controls, the root and bands alike. The style is stored
    // further down, because it may have no selection.
    auto bordaDefine = [&] {
        c.Define(QStringLiteral("Frame.DrawLeft"), Bool(chkEsquerda->isChecked()));
        c.Define(QStringLiteral("Frame.DrawRight"), Bool(chkDireita->isChecked()));
        c.Define(QStringLiteral("Frame.DrawTop"), Bool(chkCima->isChecked()));
        c.Define(QStringLiteral("Frame.DrawBottom"), Bool(chkBaixo->isChecked()));
        c.Define(QStringLiteral("Frame.Width"), TValorGerador::DeInteiro(larguraBorda));
    };
    // Stores the dataset and field only where one is selected. A control whose dataset is not in
    // the list therefore keeps its stored binding.
    auto dataSet = [&](const QString& propriedade) {
        if (cbxDataSets->currentIndex() >= 0) c.Define(propriedade, TValorGerador::DeIdentificador(cbxDataSets->currentText()));
        if (lstCampos->currentItem()) c.Define(QStringLiteral("DataField"), TValorGerador::DeTexto(lstCampos->currentItem()->text()));
    };
    if (!raiz && !banda) {
        if (cbxAlinhamento->currentIndex() >= 0)
            c.Define(QStringLiteral("Alignment"), TValorGerador::DeIdentificador(g_valoresAlinhamento[cbxAlinhamento->currentIndex()]));
        // Images are left out here because the same box is stored as their Stretch a few lines
        // below.
        if (Publica(c, QStringLiteral("AutoSize")) && !EhImagem(c)) c.Define(QStringLiteral("AutoSize"), Bool(chkAutoDimensionar->isChecked()));
        if (Classe(c, "TQRDBText")) dataSet(QStringLiteral("DataSet"));
        if (Classe(c, "TQRDBImage")) {
            dataSet(QStringLiteral("DataSet"));
            c.Define(QStringLiteral("Stretch"), Bool(chkAutoDimensionar->isChecked()));
        }
        if (Classe(c, "TQRDBRichText")) {
            dataSet(QStringLiteral("DataSet"));
            c.Define(QStringLiteral("AutoStretch"), Bool(chkAutoDimensionar->isChecked()));
        }
        if (EhImagem(c)) c.Define(QStringLiteral("Stretch"), Bool(chkAutoDimensionar->isChecked()));
        if (Classe(c, "TQRExpr")) {
            const QString master = cbxMaster->currentText();
            // The empty entry means no master, and the property is removed instead of being stored
            // empty.
            if (master.isEmpty()) {
                c.Remove(QStringLiteral("Master"));
            } else {
                const QString raizNome = j->Documento().Raiz ? j->Documento().Raiz->Nome : QString();
                // A band or control is stored with the root's name in front: with the root
                // qrpReport, "QRBandDetalhe" becomes "qrpReport.QRBandDetalhe". The root is stored
                // by its name alone. PropriedadesObjeto does the reverse when loading.
                c.Define(QStringLiteral("Master"), TValorGerador::DeIdentificador(
                                                       master == raizNome ? master : raizNome + QLatin1Char('.') + master));
            }
        }
        if (Publica(c, QStringLiteral("WordWrap"))) c.Define(QStringLiteral("WordWrap"), Bool(chkQuebraLinha->isChecked()));
        bordaDefine();
    }
    if (raiz) {
        const int zoom = cbxZoom->currentIndex();
        // With no zoom selected, as after an unknown stored value, position 3, qrZoom100, is
        // stored.
        c.Define(QStringLiteral("PrevInitialZoom"), TValorGerador::DeIdentificador(g_valoresZoom[zoom < 0 ? 3 : zoom]));
        c.Define(QStringLiteral("Page.Columns"), TValorGerador::DeInteiro(colunas));
        if (cbxDataSetRelatorio->currentIndex() >= 0)
            c.Define(QStringLiteral("DataSet"), TValorGerador::DeIdentificador(cbxDataSetRelatorio->currentText()));
        c.Define(QStringLiteral("PrinterSettings.Copies"), TValorGerador::DeInteiro(copias));
        bordaDefine();
        if (cbxUnidades->currentIndex() >= 0) c.Define(QStringLiteral("Units"), TValorGerador::DeIdentificador(g_unidades[cbxUnidades->currentIndex()]));
        TValorGerador pv;
        pv.tipo = TValorGerador::Lista;
        // Starts from the stored list so that the positions not edited here, among them the page's
        // width and height, keep their values.
        if (const TValorGerador* atual = c.Propriedade(QStringLiteral("Page.Values"))) pv = *atual;
        while (pv.lista.size() < 7) pv.lista << TValorGerador::DeReal(0);
        // The places of the bottom, left, right and top margins in Page.Values, the same ones
        // PropriedadesObjeto reads.
        const int indices[4] = {0, 2, 4, 5};
        // Millimetres back to tenths: a margin of 12.5 is stored as 125.
        for (int i = 0; i < 4; ++i) pv.lista[indices[i]] = TValorGerador::DeReal(margens[i] * 10);
        c.Define(QStringLiteral("Page.Values"), pv);
        c.Define(QStringLiteral("Page.Orientation"),
                 TValorGerador::DeIdentificador(cbxOrientacao->currentIndex() == 1 ? QStringLiteral("poLandscape") : QStringLiteral("poPortrait")));
        // Replaces whatever was typed with the size the page really has.
        edtLargura->setText(Numero(pv.lista[3].Numero() / 10));
        edtAltura->setText(Numero(pv.lista[1].Numero() / 10));
    } else {
        // Both were checked above as whole numbers from 0 to 100000.
        c.Define(QStringLiteral("Height"), TValorGerador::DeInteiro(altura));
        c.Define(QStringLiteral("Width"), TValorGerador::DeInteiro(largura));
    }
    if (banda) {
        // A group stores a footer band only when one is selected, so a name missing from the list
        // is not lost.
        if (Classe(c, "TQRGroup") && cbxFooterBand->currentIndex() >= 0)
            c.Define(QStringLiteral("FooterBand"), TValorGerador::DeIdentificador(cbxFooterBand->currentText()));
        bordaDefine();
        if (Classe(c, "TQRSubDetail")) {
            // For a sub-detail the band type combo holds datasets, hence its text goes to DataSet.
            if (cbxTipoBanda->currentIndex() >= 0) c.Define(QStringLiteral("DataSet"), TValorGerador::DeIdentificador(cbxTipoBanda->currentText()));
            c.Define(QStringLiteral("PrintIfEmpty"), Bool(chkImprimeVazio->isChecked()));
            if (cbxHeaderBand->currentIndex() >= 0)
                c.Define(QStringLiteral("HeaderBand"), TValorGerador::DeIdentificador(cbxHeaderBand->currentText()));
            if (cbxFooterBand->currentIndex() >= 0)
                c.Define(QStringLiteral("FooterBand"), TValorGerador::DeIdentificador(cbxFooterBand->currentText()));
        } else if (Classe(c, "TQRBand") && cbxTipoBanda->currentIndex() >= 0) {
            // The row is a valid index for TQRBand because its combo was filled from g_tiposBanda,
            // which has the same length and order.
            c.Define(QStringLiteral("BandType"), TValorGerador::DeIdentificador(g_valoresBanda[cbxTipoBanda->currentIndex()]));
        }
    }
    // The prefix taken off on loading is added again. With no selection the stored style stays,
    // even if it is one the list does not know.
    if (cbxEstiloBorda->currentIndex() >= 0)
        c.Define(QStringLiteral("Frame.Style"), TValorGerador::DeIdentificador(QStringLiteral("ps") + g_estilosBorda[cbxEstiloBorda->currentIndex()]));
    // The root's position is shown but not stored.
    if (!raiz) {
        c.Define(QStringLiteral("Left"), TValorGerador::DeInteiro(x));
        c.Define(QStringLiteral("Top"), TValorGerador::DeInteiro(y));
    }
    if (Publica(c, QStringLiteral("Mask"))) c.Define(QStringLiteral("Mask"), TValorGerador::DeTexto(edtMascara->text()));
    // The empty field was let through by the check above and must not be stored as 0.
    if (Publica(c, QStringLiteral("Degree")) && !edtRotacao->text().trimmed().isEmpty())
        c.Define(QStringLiteral("Degree"), TValorGerador::DeInteiro(rotacao));
    if (Publica(c, QStringLiteral("Transparent"))) c.Define(QStringLiteral("Transparent"), Bool(chkTransparente->isChecked()));
    if (Publica(c, QStringLiteral("ResetAfterPrint"))) c.Define(QStringLiteral("ResetAfterPrint"), Bool(chkResetar->isChecked()));
    // One text field serves several classes. The lines below store it under each text property the
    // component publishes, so a class normally receives it in one of them.
    const QString texto = edtTexto->toPlainText();
    if (Publica(c, QStringLiteral("Expression"))) c.Define(QStringLiteral("Expression"), TValorGerador::DeTexto(texto));
    if (Publica(c, QStringLiteral("Text"))) c.Define(QStringLiteral("Text"), TValorGerador::DeTexto(texto));
    if (Publica(c, QStringLiteral("Caption"))) c.Define(QStringLiteral("Caption"), TValorGerador::DeTexto(texto));
    // Each line of the field becomes one line of the memo, and an empty line in between is kept.
    if (Classe(c, "TQRECC_Memo")) c.Define(QStringLiteral("Lines.Strings"), TValorGerador::DeLinhas(texto.split(QLatin1Char('\n'))));
    // Font and colours belong to controls. The root and the bands never had these fields loaded,
    // so storing them would write values the user has not seen.
    if (!raiz && !banda && !Classe(c, "TQRShape")) {
        // Takes in a font name or size that was typed without redrawing the sample.
        AtualizaAmostra();
        c.Define(QStringLiteral("Font.Name"), TValorGerador::DeTexto(edtFonte->text()));
        const double tamanho = FonteAmostra.pointSizeF();
        // Removed so that Font.Size alone decides the size from now on.
        c.Remove(QStringLiteral("Font.Height"));
        c.Define(QStringLiteral("Font.Size"), TValorGerador::DeInteiro(qRound(tamanho)));
        // Updated only where it exists. On loading it is read last and wins over Font.Size, so an
        // old value would bring the old size back.
        if (c.Tem(QStringLiteral("FontSize"))) c.Define(QStringLiteral("FontSize"), TValorGerador::DeInteiro(qRound(tamanho)));
        // Built from the sample font, so that the styles switched off disappear from the stored
        // set.
        QStringList estilo;
        if (FonteAmostra.bold()) estilo << QStringLiteral("fsBold");
        if (FonteAmostra.italic()) estilo << QStringLiteral("fsItalic");
        if (FonteAmostra.underline()) estilo << QStringLiteral("fsUnderline");
        if (FonteAmostra.strikeOut()) estilo << QStringLiteral("fsStrikeOut");
        c.Define(QStringLiteral("Font.Style"), TValorGerador::DeConjunto(estilo));
        // A colour left as it was keeps its stored name (clWhite ...).
        if (RelatorioGerador::CorDelphi(c.Texto(QStringLiteral("Font.Color"), QStringLiteral("clBlack"))) != CorTexto)
            c.Define(QStringLiteral("Font.Color"), TValorGerador::DeIdentificador(Delphi(CorTexto)));
        // The stored and the chosen colour are compared as colours, so the name and the number of
        // the same colour count as equal and nothing is written.
        if (RelatorioGerador::CorDelphi(c.Texto(QStringLiteral("Color"), QStringLiteral("clWhite"))) != CorFundo)
            c.Define(QStringLiteral("Color"), TValorGerador::DeIdentificador(Delphi(CorFundo)));
    }
    // The grid still shows the values from before, and some properties may be new.
    PreencheAvancado();
    // The item on the drawing surface, found by the component's name, takes over the new values. A
    // component without an item is passed over.
    if (TItemDesenho* i = j->Item(c.Nome)) i->Sincroniza();
    j->AtualizaAcoes();
    return true;
}

// Places this dialog behind the generator's PropriedadesObjeto hook, so that the generator can
// open it without knowing the class. Calling it again only sets the same function.
void TfrmObjectInspector::Instala()
{
    TGenerator::PropriedadesObjeto = [](TGenerator& g, TComponenteGerador* componente) {
        TfrmPrincipalGerador* j = g.Janela();
        // Without a component there is nothing to edit, and without a main window the dialog has
        // no parent and no items to update.
        if (!componente || !j) return;
        TfrmObjectInspector janela(g, componente, j);
        // Loads the fields before the dialog is shown. The dialog lives on the stack and is gone
        // when the hook returns.
        janela.PropriedadesObjeto();
        // A function set in Exibe receives the filled dialog instead of exec(), which would wait
        // for the user.
        TfrmObjectInspector::Exibe ? TfrmObjectInspector::Exibe(janela) : janela.exec();
        // Done after every closing, Cancelar included, because the grid and the picture button
        // change the component without applying.
        if (TItemDesenho* i = j->Item(componente->Nome)) i->Sincroniza();
        j->AtualizaAcoes();
    };
}

namespace {
void instalaInspetor() { TfrmObjectInspector::Instala(); }
// Qt calls the function when the application object is created, so the hook is in place without an
// explicit call from the program's start.
Q_COREAPP_STARTUP_FUNCTION(instalaInspetor)
} // namespace
