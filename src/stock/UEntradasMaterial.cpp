/*
 * Runs the window for material stock entries, adding to the shared entry form the item fields, the
 * lookup of a material by code, and the checks on a new line. Leaving the code field loads name,
 * class and unit from MATERIAL, and the name then serves as proof that the code was accepted. The
 * add button checks header, validity, quantity and price in turn, then merges the line into
 * cdsItem or appends it; nothing is written to the database at that point, as the inherited save
 * applies header and items together. Wording, procedure name and purchase types come from one
 * constant handed to the base constructor.
 */
#include "UEntradasMaterial.h"

#include "ClassRegistry.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "uQrEntradasMaterial.h"

#include <QColor>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

REGISTRA_CLASSE(TfrmEntradaMateriais);

// Built once by a lambda that is called on the spot, so the finished value can be const. The base
// constructor copies it into its own Tipo member. An entry type that counts as a purchase must
// appear in both Tipos and Compras with the same spelling; "Pregão" is in the first list but not
// in the second.
const TEntradaTipo TfrmEntradaMateriais::Materiais = [] {
    TEntradaTipo t;
    t.Tipo = QStringLiteral("Material");
    t.TabelaProduto = QStringLiteral("MATERIAL");
    t.Curto = QStringLiteral("MAT");
    t.TipoProduto = 0;
    t.Procedimento = QStringLiteral("pr_entradamat_mov_estmat");
    t.Singular = QStringLiteral("Material");
    t.Plural = QStringLiteral("Materiais");
    t.PalavraSaldo = QStringLiteral("material");
    t.Tipos = {QStringLiteral("Compra"), QStringLiteral("Doação"), QStringLiteral("Transferência"), QStringLiteral("Pregão"),
               QStringLiteral("Compra Emergencial")};
    t.Compras = {QStringLiteral("Compra"), QStringLiteral("Compra Emergencial")};
    t.MsgTipo = QStringLiteral("Informe o tipo de entrada do Material !");
    t.MsgFornecedor = QStringLiteral("Código do fornecedor inválido ou não cadatrado!");
    t.NotaSempre = true;
    t.MsgItemEmEdicao = QStringLiteral("Deseja salvar o Material em edição?");
    t.MsgSemItens = QStringLiteral("Não é possível salvar entrada sem material.");
    t.ParamBematech = QStringLiteral("Bematech_Entrada_Mat");
    t.TituloRecibo = QStringLiteral("Entrada de Materiais");
    t.CabecalhoRecibo = QStringLiteral("Material                        Validade  Lote      Quant");
    return t;
}();

namespace {

// Brazilian number format for reading prices whatever the system locale is: the decimal sign is a
// comma, so "12,50" reads as 12.5.
const QLocale& br()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

} // namespace

TfrmEntradaMateriais::TfrmEntradaMateriais(QWidget* parent) : TfrmEntradaEstoque(Materiais, parent)
{
    setObjectName(QStringLiteral("frmEntradaMateriais"));
    setWindowTitle(QStringLiteral("Entrada de Materiais"));
    btnFechar->setText(QStringLiteral("&Fechar"));
    // Runs after the base constructor because it places edits and labels that already have to
    // exist, such as edtQuantidade and lblValorUnitario.
    montaItens();
}

void TfrmEntradaMateriais::montaItens()
{
    edtClassif = componente<QLineEdit>(pnlItem, "edtClassif");
    edtClassif->setReadOnly(true);
    edtClassif->setFocusPolicy(Qt::NoFocus);
    edtClassif->setToolTip(QStringLiteral("Descrição da Classe do Material"));
    auto* lblClassif = rotulo(QStringLiteral("Classific.:"), edtClassif, pnlItem);
    auto* lblQuant = rotulo(QStringLiteral("Quant.:"), edtQuantidade, pnlItem);
    edtPrecoUnit = componente<QLineEdit>(pnlItem, "edtPrecoUnit");
    lblValorUnitario->setParent(pnlItem);
    lblValorUnitario->setText(QStringLiteral("Valor Unit.:"));
    lblValorUnitario->setBuddy(edtPrecoUnit);
    auto* lblLote = rotulo(QStringLiteral("Lote:"), edtLote, pnlItem);
    auto* lblValidade = rotulo(QStringLiteral("Validade:"), edtValidade, pnlItem);
    // With this mask a blank field still returns its two slashes as text, so a plain isEmpty()
    // test never finds it empty. btnMaisClick strips the separators for that reason.
    edtValidade->setInputMask(QStringLiteral("99/99/9999;_"));

    auto* g = new QGridLayout(pnlItem);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(lblCodItem, 0, 0);
    g->addWidget(edtCodigoPeca, 0, 1);
    g->addWidget(spbtnPesqItem, 0, 2);
    g->addWidget(spbtnCriaItem, 0, 3);
    g->addWidget(edtNomePeca, 0, 4, 1, 3);
    g->addWidget(lblClassif, 1, 0);
    g->addWidget(edtClassif, 1, 1, 1, 4);
    g->addWidget(edtUnMedida, 1, 5);
    g->addWidget(lblQuant, 2, 0);
    g->addWidget(edtQuantidade, 2, 1);
    g->addWidget(lblValorUnitario, 2, 4);
    g->addWidget(edtPrecoUnit, 2, 5);
    g->addWidget(lblLote, 3, 0);
    g->addWidget(edtLote, 3, 1);
    g->addWidget(lblValidade, 3, 4);
    g->addWidget(edtValidade, 3, 5);
    // The class, unit and name fields are left out because the lookup fills them; the chain goes
    // from the code straight to the quantity.
    OrdemDosItens({edtCodigoPeca, edtQuantidade, edtPrecoUnit, edtLote, edtValidade, btnMais, btnMenos});
    edtPrecoUnit->installEventFilter(this);
    connect(spbtnCriaItem, &QToolButton::clicked, this, &TfrmEntradaMateriais::spbtnCriaMaterialClick);
}

bool TfrmEntradaMateriais::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtPrecoUnit && event->type() == QEvent::KeyPress) {
        const QString texto = static_cast<QKeyEvent*>(event)->text();
        // Arrow keys carry no text and Backspace carries a control character, so both pass on to
        // the base. Of the printable characters, digits, the minus sign and the decimal comma get
        // through; returning true swallows the rest, a typed dot included.
        if (!texto.isEmpty() && texto.at(0).isPrint()) {
            const QChar c = texto.at(0);
            if (!c.isDigit() && c != QLatin1Char('-') && c != br().decimalPoint().at(0)) return true;
        }
    }
    return TfrmEntradaEstoque::eventFilter(watched, event);
}

QString TfrmEntradaMateriais::SQLLista() const
{
    return QStringLiteral("select CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPO, DTALT, USU, TIPOMAT, CODI_FORN, NOTAF, "
                          "REQUIS, INVENTARIO, DTM, EMPENHO from ENTRADAS");
}

void TfrmEntradaMateriais::FormShow(QObject* Sender)
{
    TfrmEntradaEstoque::FormShow(Sender);
    resize(width(), 522);
    LimpaItem(true);
}

void TfrmEntradaMateriais::HabilitaCampos(bool novo)
{
    TfrmEntradaEstoque::HabilitaCampos(novo);
    // A saved material entry has no editable header field.
    if (!novo) dbedtNotaFiscal->setEnabled(cdsEntrada->Active() && cdsEntrada->IsEmpty() && !SomenteLeitura);
}

void TfrmEntradaMateriais::LimpaItem(bool tudo)
{
    TfrmEntradaEstoque::LimpaItem(tudo);
    edtPrecoUnit->clear();
    // The gray captions are real text in the edits, not placeholders, so these two fields can't be
    // tested for emptiness to learn whether a material is loaded. They and the price are reset
    // whatever the value of tudo.
    TFuncaoGeral::TextoCor(edtClassif, QStringLiteral("Classe"), QColor(Qt::gray));
    TFuncaoGeral::TextoCor(edtUnMedida, QStringLiteral("Unid.Medida"), QColor(Qt::gray));
}

void TfrmEntradaMateriais::edtCodigoPecaExit()
{
    // Clears what the previous code loaded before any check can return early. The code is read on
    // the next line, so LimpaItem(false) must leave edtCodigoPeca untouched. The price is cleared
    // as well and has to be typed after the code.
    LimpaItem(false);
    const QString codigo = edtCodigoPeca->text().trimmed();
    if (codigo.isEmpty()) return;
    if (cmbTipo->currentIndex() < 0 || cmbTipo->currentText().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o tipo de entrada do Material!"), cmbTipo);
        return;
    }
    if (EhCompra() && dbedtNotaFiscal->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Informe o número da nota fiscal!"), dbedtNotaFiscal);
        return;
    }
    bool numero = false;
    const qint64 n = codigo.toLongLong(&numero);
    // Text that isn't a number, zero, negatives and values above 2147483647 skip the query and end
    // in the same message as an unknown code; "3000000000" is such a case. The left joins keep a
    // material that has no class or unit. Results are read by position, so the column order
    // matters.
    const auto linhas = numero && n > 0 && n <= INT32_MAX
        ? Conexao()->select(QStringLiteral("select m.NOMEABR, c.NOME, m.ATIVO, u.NOME_UNIDADES from MATERIAL m "
                                           "left join CLASS_MATERIAL c on c.CODRED = m.CLASSIF "
                                           "left join UNIDADESDEMEDIDA u on u.CODI_UNIDADES = m.UNMEDIDA where m.COD = ?"),
                            {n})
        : QVector<QVariantList>();
    if (linhas.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não existe este código de Material"), edtCodigoPeca);
        return;
    }
    const QVariantList& r = linhas.first();
    // A null ATIVO converts to 0 and counts as inactive. The check comes before the name is filled
    // in, so a refused material doesn't get its name shown.
    if (r.value(2).toInt() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código de Material está inativo"), edtCodigoPeca);
        return;
    }
    edtNomePeca->setText(r.value(0).toString());
    TFuncaoGeral::TextoCor(edtClassif, r.value(1).toString(), palette().color(QPalette::Text));
    TFuncaoGeral::TextoCor(edtUnMedida, r.value(3).toString(), palette().color(QPalette::Text));
}

void TfrmEntradaMateriais::spbtnPesqItemClick()
{
    TfrmEntradaEstoque::spbtnPesqItemClick();
    Foca(edtCodigoPeca);
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Codigo"), QStringLiteral("Estruturado"), QString(), 80);
    pesquisa.AdicionaColuna(QStringLiteral("Nomeabr"), QStringLiteral("Nome Abreviado"), QString(), 240);
    pesquisa.ExecutaPesquisa(QStringLiteral("Material"), QStringLiteral("Cod"), QStringLiteral("Nomeabr"),
                             QStringLiteral("select m.COD as Cod, c.CODIGO as Codigo, m.NOMEABR as Nomeabr, m.NOME as Nome "
                                            "from MATERIAL m left join CLASS_MATERIAL c on c.CODRED = m.CLASSIF "
                                            "where m.ATIVO = 1 order by m.NOMEABR"),
                             QStringLiteral("Nome"), QString());
    if (pesquisa.ChaveRetorno.isEmpty()) return;
    edtCodigoPeca->setText(pesquisa.ChaveRetorno);
    // Setting the text from code doesn't make the field lose focus, so the lookup is called
    // directly to load the chosen material.
    edtCodigoPecaExit();
    Foca(edtQuantidade);
}

void TfrmEntradaMateriais::spbtnCriaMaterialClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmMaterial"), 0, 0, 1); }

void TfrmEntradaMateriais::btnMaisClick()
{
    // ValidaCabecalho() returns true when the header has a problem, so true stops the addition.
    if (ValidaCabecalho()) return;
    if (edtNomePeca->text().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código do material inexistente ou não cadastrado!"), edtCodigoPeca);
        return;
    }
    // A wholly blank validity gets a far-off date, which lets materials without expiry through the
    // checks below. A half-typed one such as "12/__/____" is not blank and goes on to the date
    // check.
    if (edtValidade->text().remove(QLatin1Char('/')).remove(QLatin1Char('_')).trimmed().isEmpty())
        edtValidade->setText(QStringLiteral("01/01/2099"));
    const QString textoValidade = edtValidade->text().trimmed();
    const QDate validade = TDateEdit::IsValidDate(textoValidade) ? TDateEdit::TextToDate(textoValidade) : QDate();
    if (!validade.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de validade inválida!"), edtValidade);
        return;
    }
    // A material that expires on the session date itself is still accepted; one from the day
    // before is refused.
    if (validade < DataSessao()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Material Vencido!"), edtValidade);
        return;
    }
    const QString qt = edtQuantidade->text().trimmed();
    // toInt() gives 0 for text it can't convert, so "2,5" is refused here just like a real zero.
    if (qt.isEmpty() || qt.toInt() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Quantidade não pode ser nula ou zero!"), edtQuantidade);
        return;
    }
    // Filled in before the lot is read, so that lines without a lot share the value "SL" and can
    // be matched by the duplicate check.
    if (edtLote->text().trimmed().isEmpty()) edtLote->setText(QStringLiteral("SL"));
    const QString lote = edtLote->text().trimmed();
    bool ok = false;
    double valor = br().toDouble(edtPrecoUnit->text().trimmed(), &ok);
    if (!ok) valor = 0;
    // A purchase needs a price above zero, and unreadable text has already become 0. For other
    // types the typed price is dropped: a donation entered with "12,50" is stored with value 0.
    if (EhCompra()) {
        if (valor <= 0) {
            TFuncaoGeral::Mensagem(QStringLiteral("Valor Unitário deve ser preenchido no caso de compra."), edtPrecoUnit);
            return;
        }
    } else {
        valor = 0;
    }
    const int codigo = edtCodigoPeca->text().trimmed().toInt();
    const int quantidade = qt.toInt();
    // Code, lot and validity together identify a line. The branch edits the current row, so it
    // relies on the search leaving cdsItem on the match. Quantities add up but the price is
    // replaced: 10 at 2,00 followed by 5 at 3,00 becomes one line of 15 at 3,00.
    if (TFuncaoLocal::ItemLoteJaIncluido(cdsItem, QStringLiteral("CODPECA;LOTE;VALID"), codigo, lote,
                                         validade.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("MAT"))) {
        // The line found takes the typed values and the summed quantity.
        const int anterior = cdsItem->FieldByName(QStringLiteral("QUANT"))->AsInteger();
        cdsItem->Edit();
        cdsItem->SetValue(QStringLiteral("CODPECA"), codigo);
        cdsItem->SetValue(QStringLiteral("NOME"), edtNomePeca->text());
        cdsItem->SetValue(QStringLiteral("VALID"), validade);
        cdsItem->SetValue(QStringLiteral("LOTE"), lote);
        cdsItem->SetValue(QStringLiteral("QUANT"), anterior + quantidade);
        cdsItem->SetValue(QStringLiteral("VALOR"), valor);
        cdsItem->SetValue(QStringLiteral("USUARIO_COD"), Usuario().toLongLong());
        cdsItem->Post();
    } else {
        AdicionaLinha(codigo, edtNomePeca->text(), validade, lote, quantidade, valor);
    }
    // Comes after the line is stored, since the values are read from these edits. The totals are
    // refreshed for both the merged and the new line, and focus returns to the code for the next
    // item.
    LimpaItem(true);
    AtualizaTotais();
    Foca(edtCodigoPeca);
}

void TfrmEntradaMateriais::ImprimeComprovante()
{
    // The label structure is the one declared by the medicine report. Warehouse and supplier names
    // are taken from the edits on screen, while the user's name is looked up by the current user's
    // code.
    TqrEntradasMedicamento::TRotulos r;
    r.txtNomeAlmoxarifado = QStringLiteral("- ") + edtNomeAlmox->text();
    r.txtNomeFornecedor = QStringLiteral("- ") + edtNomeFornecedor->text();
    r.txtUsuario = Conexao()->selectValue(QStringLiteral("select NOME from USUARIOS where CODIGO = ?"), {Usuario().toInt()}).toString();
    TqrEntradasMaterial comprovante(cdsEntrada, cdsItem, r);
    comprovante.Visualiza();
}
