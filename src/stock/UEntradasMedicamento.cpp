/*
 * Medicine entry screen built on the generic stock entry form, which receives a settings record
 * holding the tables, texts and procedure name. Leaving the code field loads the medicine into the
 * display edits, and btnMaisClick checks the typed line and hands it to AdicionaLinha. The NF-e
 * import writes to the same header and item datasets and ends in the same AdicionaLinha, so typed
 * and imported lines look alike afterwards. On a purchase, AntesDeAplicar updates the medicine
 * prices inside the save's transaction. Four parameters read in FormShow steer the row order, the
 * class filters, the lot rule and the meaning of the left value field, so they must be loaded
 * before ConfiguraCampos runs.
 */
#include "UEntradasMedicamento.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UDateEdit.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "ULeitorNFe.h"
#include "uQrEntradasMedicamento.h"
#include "UPesq_Generica.h"
#include "UTelaEstoque.h"

#include <QBoxLayout>
#include <QColor>
#include <QRegularExpression>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

REGISTRA_CLASSE(TfrmEntradaMedicamentos);

// Filled by a lambda that runs once during static initialisation, which lets the record be const
// although its fields are set one by one. The constructor hands it to the base class.
const TEntradaTipo TfrmEntradaMedicamentos::Medicamentos = [] {
    TEntradaTipo t;
    t.Tipo = QStringLiteral("Medicamento");
    t.TabelaProduto = QStringLiteral("MEDIC");
    t.Curto = QStringLiteral("MED");
    t.TipoProduto = 1;
    t.Procedimento = QStringLiteral("pr_entradamed_mov_estmed");
    t.Singular = QStringLiteral("Medicamento");
    t.Plural = QStringLiteral("Medicamentos");
    t.PalavraSaldo = QStringLiteral("medicamento");
    t.Tipos = {QStringLiteral("Compra"), QStringLiteral("Concorrência"), QStringLiteral("Dispensa de Licitação"),
               QStringLiteral("Convite"), QStringLiteral("Pregão"), QStringLiteral("Entrada Eventual"),
               QStringLiteral("Entrada Ordinária"), QStringLiteral("Tomada de Preços"), QStringLiteral("Inexigibilidade"),
               QStringLiteral("Permuta-Transfer."), QStringLiteral("Doação"), QStringLiteral("Substit"),
               QStringLiteral("Ajuste de Estoque"), QStringLiteral("Saldo de Implantação")};
    // This text must stay identical to the entry in Tipos and to the one ImportaArquivoNFe writes
    // in TIPO.
    t.Compras = {QStringLiteral("Compra")};
    t.MsgTipo = QStringLiteral("Informe o tipo de entrada do medicamento!");
    t.MsgFornecedor = QStringLiteral("Código do fornecedor inválido ou não cadastrado!");
    t.MsgItemEmEdicao = QStringLiteral("Deseja salvar o medicamento em edição?");
    t.MsgSemItens = QStringLiteral("Não é possível salvar entrada sem medicamentos.");
    t.ParamBematech = QStringLiteral("Bematech_Entrada_Med");
    t.TituloRecibo = QStringLiteral("Entrada de Medicamentos");
    // The spaces place the column titles, so changing the length of one word shifts those after
    // it.
    t.CabecalhoRecibo = QStringLiteral("Medicamento                     Validade  Lote      Quant");
    return t;
}();

namespace {

using TelaEstoque::exibicao;

// Numbers are read and shown with the Brazilian comma whatever the locale of the workstation:
// "1.234,50" is 1234.5. The object is built on the first call and reused.
const QLocale& br()
{
    static const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return l;
}

} // namespace

// The base constructor has already created the shared widgets, such as pnlItem and edtCodigoPeca.
// The body gives two of them names of this screen, and montaItens then adds the medicine's own
// fields.
TfrmEntradaMedicamentos::TfrmEntradaMedicamentos(QWidget* parent) : TfrmEntradaEstoque(Medicamentos, parent)
{
    setObjectName(QStringLiteral("frmEntradaMedicamentos"));
    setWindowTitle(QStringLiteral("Entrada de Medicamentos"));
    spbtnPesqItem->setObjectName(QStringLiteral("spbtnPesqMedic"));
    spbtnCriaItem->setObjectName(QStringLiteral("spbtnCriaMedic"));
    montaItens();
}

// Runs once, from the constructor. It creates the medicine's edits, then lays out the whole item
// panel, shared widgets included, with the code in row 0 and the class in row 1. ConfiguraCampos
// may swap these two rows later, when the parameters are known.
void TfrmEntradaMedicamentos::montaItens()
{
    edtCodClasse = componente<QLineEdit>(pnlItem, "edtCodClasse");
    lblClasse = rotulo(QStringLiteral("Classe.:"), edtCodClasse, pnlItem, QStringLiteral("lblClasse"));
    spbtnPesqClasse = botao<QToolButton>(pnlItem, "spbtnPesqClasse", QStringLiteral("..."));
    spbtnCriaClasse = botao<QToolButton>(pnlItem, "spbtnCriaClasse", QStringLiteral("+"));
    edtNomeClasse = exibicao(pnlItem, "edtNomeClasse");
    edtNomeClasse->setToolTip(QStringLiteral("Descrição da Classe do Medicamento"));
    edtTipoMedic = exibicao(pnlItem, "edtTipoMedic");
    edtTipoMedic->setToolTip(QStringLiteral("Tipo Medicam."));
    edtCodFabricante = exibicao(pnlItem, "edtCodFabricante");
    edtNomeFabricante = exibicao(pnlItem, "edtNomeFabricante");
    auto* lblFabricante = rotulo(QStringLiteral("Fabricante:"), edtCodFabricante, pnlItem);
    auto* lblQuant = rotulo(QStringLiteral("Quant.:"), edtQuantidade, pnlItem);
    edtValorEsq = componente<QLineEdit>(pnlItem, "edtValorEsq");
    edtValorEsq->setToolTip(QStringLiteral("Com 4 casas decimais"));
    // The unit price label comes from the base class and is reused as the caption of the left
    // value, so it moves into the item panel and takes edtValorEsq as its buddy.
    lblValorEsq = lblValorUnitario;
    lblValorEsq->setParent(pnlItem);
    lblValorEsq->setBuddy(edtValorEsq);
    edtValorDir = exibicao(pnlItem, "edtValorDir");
    // Created without text because the caption depends on PrecoMedicam; ConfiguraCampos fills it
    // in.
    lblValorDir = rotulo(QString(), edtValorDir, pnlItem);
    auto* lblLote = rotulo(QStringLiteral("Nro. Lote:"), edtLote, pnlItem);
    auto* lblValidade = rotulo(QStringLiteral("Validade:"), edtValidade, pnlItem);
    btnImportarNFe = botao<QPushButton>(this, "btnImportarNFe", QStringLiteral("Importar NF-e"));

    auto* g = new QGridLayout(pnlItem);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(lblCodItem, 0, 0);
    g->addWidget(edtCodigoPeca, 0, 1);
    g->addWidget(spbtnPesqItem, 0, 2);
    g->addWidget(spbtnCriaItem, 0, 3);
    g->addWidget(edtNomePeca, 0, 4, 1, 3);
    g->addWidget(lblClasse, 1, 0);
    g->addWidget(edtCodClasse, 1, 1);
    g->addWidget(spbtnPesqClasse, 1, 2);
    g->addWidget(spbtnCriaClasse, 1, 3);
    g->addWidget(edtNomeClasse, 1, 4);
    g->addWidget(edtUnMedida, 1, 5);
    g->addWidget(edtTipoMedic, 1, 6);
    g->addWidget(lblFabricante, 2, 0);
    g->addWidget(edtCodFabricante, 2, 1);
    g->addWidget(edtNomeFabricante, 2, 4, 1, 3);
    g->addWidget(lblQuant, 3, 0);
    g->addWidget(edtQuantidade, 3, 1);
    g->addWidget(lblValorEsq, 3, 4);
    g->addWidget(edtValorEsq, 3, 5);
    g->addWidget(lblValorDir, 4, 4);
    g->addWidget(edtValorDir, 4, 5);
    g->addWidget(lblLote, 5, 0);
    g->addWidget(edtLote, 5, 1);
    g->addWidget(lblValidade, 5, 4);
    g->addWidget(edtValidade, 5, 5);
    // Relies on the button row being the last item of the form's main layout; index 1 makes the
    // import button the second one there. If that item is not a box layout, the cast gives null
    // and the button is placed in no layout.
    if (auto* botoes = qobject_cast<QBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout()))
        botoes->insertWidget(1, btnImportarNFe);

    // The class comes first: in the class mode its row is on top.
    OrdemDosItens({edtCodClasse, edtCodigoPeca, edtQuantidade, edtValorEsq, edtLote, edtValidade, btnMais, btnMenos});
    // These two edits belong to this class, so their exit and key handling is in the eventFilter
    // below.
    for (QWidget* w : {static_cast<QWidget*>(edtCodClasse), static_cast<QWidget*>(edtValorEsq)}) w->installEventFilter(this);
    connect(spbtnCriaItem, &QToolButton::clicked, this, &TfrmEntradaMedicamentos::spbtnCriaMedicClick);
    connect(spbtnPesqClasse, &QToolButton::clicked, this, &TfrmEntradaMedicamentos::spbtnPesqClasseClick);
    connect(spbtnCriaClasse, &QToolButton::clicked, this, &TfrmEntradaMedicamentos::spbtnCriaClasseClick);
    connect(btnImportarNFe, &QPushButton::clicked, this, &TfrmEntradaMedicamentos::btnImportarNFeClick);
}

// Turns focus loss into the exit handlers, F2 and F3 in the class code into its search and create
// buttons, and limits what can be typed in the left value. Apart from a rejected key, the event
// goes on to the base filter, which must keep receiving it for the shared edits.
bool TfrmEntradaMedicamentos::eventFilter(QObject* watched, QEvent* event)
{
    const auto t = event->type();
    if (watched == edtCodClasse) {
        // SaidaReal decides whether this loss of focus counts as leaving the field; without it the
        // handler would run on each FocusOut.
        if (t == QEvent::FocusOut && SaidaReal(event)) edtCodClasseExit();
        if (t == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k == Qt::Key_F2) spbtnPesqClasse->click();
            if (k == Qt::Key_F3) spbtnCriaClasse->click();
        }
    } else if (watched == edtValorEsq) {
        if (t == QEvent::FocusOut && SaidaReal(event)) edtValorEsqExit();
        if (t == QEvent::KeyPress) {
            const QString texto = static_cast<QKeyEvent*>(event)->text();
            // Returning true swallows the key: "7" and "," pass, while "a", "." and "-" are
            // dropped. Arrows carry no text and Backspace carries an unprintable one, so editing
            // keys still work.
            if (!texto.isEmpty() && texto.at(0).isPrint() && !texto.at(0).isDigit() && texto.at(0) != QLatin1Char(','))
                return true;
        }
    }
    return TfrmEntradaEstoque::eventFilter(watched, event);
}

QString TfrmEntradaMedicamentos::SQLLista() const
{
    // TIPO, NOTAF, CODI_FORN and CHAVE_NFE are the columns the NF-e import sets on the entry, so
    // they have to remain in this list.
    return QStringLiteral("select CODI_ENTRADA, DATA, CODI_ALMOXARIFADO, TIPO, DTALT, USU, TIPOMAT, CODI_FORN, NOTAF, "
                          "REQUIS, INVENTARIO, DTM, EMPENHO, CHAVE_NFE from ENTRADAS");
}

// Reads the parameters first, so that they are already set for any override the base FormShow
// calls, and configures the fields last. The import button starts disabled and is switched on by
// HabilitaCampos.
void TfrmEntradaMedicamentos::FormShow(QObject* Sender)
{
    // Minimum and maximum both become 500 here, which forces the opening height. The two calls
    // after the base FormShow lift the limits again so that the window can be resized.
    setFixedHeight(500);
    // "F" is passed as the default. The code compares these four values only with "S", so any
    // other content counts as off.
    PrecoMedicam = TFuncaoConfig::LeConfigAux(QStringLiteral("Preco_Medicam"), QStringLiteral("F"));
    PesqMedicClasse = TFuncaoConfig::LeConfigAux(QStringLiteral("Pesq_Medic_Classe"), QStringLiteral("F"));
    EntrMedicClasse = TFuncaoConfig::LeConfigAux(QStringLiteral("Entr_Medic_Classe"), QStringLiteral("F"));
    ExigeLoteMedic = TFuncaoConfig::LeConfigAux(QStringLiteral("Exige_Lote_Medic"), QStringLiteral("F"));
    btnImportarNFe->setEnabled(false);
    try {
        // An EAbort from the synchronisation is swallowed and the form goes on opening; other
        // exceptions still reach the caller.
        TFuncaoConfig::SincronizaGenerator(QStringLiteral("ENTRADAS"), QStringLiteral("CODI_ENTRADA"));
    } catch (const EAbort&) {
    }
    TfrmEntradaEstoque::FormShow(Sender);
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    ConfiguraCampos();
}

// Applies PrecoMedicam to the value captions and PesqMedicClasse to the class widgets and row
// order. It may be called again at any time, since it sets every state explicitly, but it ends by
// clearing the item being typed.
void TfrmEntradaMedicamentos::ConfiguraCampos()
{
    const bool total = PrecoMedicam == QLatin1String("S");
    // With "S" the user types the line total and the unit price is worked out; otherwise the unit
    // price is typed and the total is worked out. edtValorEsqExit and btnMaisClick follow the same
    // rule, so the three must change together.
    lblValorEsq->setText(total ? QStringLiteral("Valor Total:") : QStringLiteral("Valor Unitário.:"));
    lblValorDir->setText(total ? QStringLiteral("Valor Unitário.:") : QStringLiteral("Valor Total:"));
    const bool classe = PesqMedicClasse == QLatin1String("S");
    for (QWidget* w : {static_cast<QWidget*>(edtCodClasse), static_cast<QWidget*>(spbtnPesqClasse),
                       static_cast<QWidget*>(spbtnCriaClasse)})
        w->setVisible(classe);
    edtNomeClasse->setAlignment(classe ? Qt::AlignLeft : Qt::AlignHCenter);
    if (auto* g = qobject_cast<QGridLayout*>(pnlItem->layout())) {
        // The class is chosen first when it filters the medicine search.
        const int linhaCodigo = classe ? 1 : 0;
        const int linhaClasse = classe ? 0 : 1;
        // Qt takes a widget out of its old cell when it is added to a layout again, so the two
        // rows can trade places without being emptied first. Columns and spans must match those in
        // montaItens.
        g->addWidget(lblCodItem, linhaCodigo, 0);
        g->addWidget(edtCodigoPeca, linhaCodigo, 1);
        g->addWidget(spbtnPesqItem, linhaCodigo, 2);
        g->addWidget(spbtnCriaItem, linhaCodigo, 3);
        g->addWidget(edtNomePeca, linhaCodigo, 4, 1, 3);
        g->addWidget(lblClasse, linhaClasse, 0);
        g->addWidget(edtCodClasse, linhaClasse, 1);
        g->addWidget(spbtnPesqClasse, linhaClasse, 2);
        g->addWidget(spbtnCriaClasse, linhaClasse, 3);
        g->addWidget(edtNomeClasse, linhaClasse, 4);
        g->addWidget(edtUnMedida, linhaClasse, 5);
        g->addWidget(edtTipoMedic, linhaClasse, 6);
    }
    // Also writes the grey hints into the display edits for the first time.
    LimpaItem(true);
}

// Import is offered only for a new entry that is not read-only and whose dataset is being edited.
// ImportaArquivoNFe tests the edit state again because it can be called directly.
void TfrmEntradaMedicamentos::HabilitaCampos(bool novo)
{
    TfrmEntradaEstoque::HabilitaCampos(novo);
    btnImportarNFe->setEnabled(novo && !SomenteLeitura && TFuncaoGeral::EmEdicao(cdsEntrada));
}

// The value and manufacturer edits are cleared for both values of tudo; that flag only matters to
// the base. The class code is left alone here, as it serves as a filter for the search and not as
// part of the line.
void TfrmEntradaMedicamentos::LimpaItem(bool tudo)
{
    TfrmEntradaEstoque::LimpaItem(tudo);
    for (QLineEdit* e : {edtValorEsq, edtValorDir, edtCodFabricante, edtNomeFabricante}) e->clear();
    // The hints are real text shown in grey, not placeholders, so these three edits cannot be
    // tested for empty to find out whether a medicine is loaded. btnMaisClick looks at edtNomePeca
    // for that.
    TFuncaoGeral::TextoCor(edtNomeClasse, QStringLiteral("Classe do Medicamento"), QColor(Qt::gray));
    TFuncaoGeral::TextoCor(edtUnMedida, QStringLiteral("Unidade Medida"), QColor(Qt::gray));
    TFuncaoGeral::TextoCor(edtTipoMedic, QStringLiteral("Tipo Medicamento"), QColor(Qt::gray));
}

// ---------------------------------------------------------------- medicine lookup

void TfrmEntradaMedicamentos::edtCodigoPecaExit()
{
    // 1.1
    LimpaItem(false);
    // A lookup runs from the text to a numeric code, then to the medicine row, and fills the edits
    // only after the row is found and active.
    QString codigo = edtCodigoPeca->text().trimmed();
    if (codigo.isEmpty()) return;
    // True means the entry header has a problem, which has to be dealt with before any item is
    // looked up.
    if (ValidaCabecalhoNaSaida()) return;
    // 1.2 A barcode gives the medicine's code.
    if (codigo.size() == 13) {
        // Only active medicines count, and the lowest code wins when several share the barcode.
        // Without a match the text is kept and treated as an ordinary code: 7890000000000 is then
        // above INT32_MAX and ends as a code that does not exist.
        const QVariant cod = Conexao()->selectValue(
            QStringLiteral("select first 1 COD from MEDIC where CODB = ? and ATIVO = 1 order by COD"), {codigo});
        if (cod.isValid() && !cod.isNull()) {
            codigo = cod.toString();
            edtCodigoPeca->setText(codigo);
        }
    }
    bool numero = false;
    const qint64 n = codigo.toLongLong(&numero);
    // Codes from 1 to 2147483647 are queried. "12a", "0", "-3" and 3000000000 skip the database
    // and get the same message as an unknown code.
    numero = numero && n > 0 && n <= INT32_MAX;
    // 1.3
    const auto linhas = numero
        ? Conexao()->select(
              QStringLiteral("select m.NOMEABR, c.NOME, m.ATIVO, t.NOME, u.NOME_UNIDADES, m.CLASSE, m.COD_FABRICANTE, "
                             "f.NOME_FORNECEDORES from MEDIC m left join CLASS_MED c on c.CODRED = m.CLASSE "
                             "left join TAB_NOME t on t.SEQ = m.COD_TIPO_MEDICAMENTO "
                             "left join UNIDADESDEMEDIDA u on u.CODI_UNIDADES = m.UMED "
                             "left join FORNECEDORES f on f.CODI_FORNECEDORES = m.COD_FABRICANTE where m.COD = ?"),
              {n})
        : QVector<QVariantList>();
    // 1.4
    if (linhas.isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Não existe este código de Medicamento!"), edtCodigoPeca);
        return;
    }
    // The indexes follow the order of the select: 0 short name, 1 class name, 2 ATIVO, 3 type, 4
    // unit, 5 class code, 6 and 7 manufacturer code and name. Inserting a column in the middle
    // shifts them all.
    const QVariantList& r = linhas.first();
    // The query does not filter on ATIVO, so an inactive medicine gets its own message instead of
    // being reported as missing. A null ATIVO reads as 0 and counts as inactive.
    if (r.value(2).toInt() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Código de Medicamento está inativo"), edtCodigoPeca);
        return;
    }
    // 1.5
    edtNomePeca->setText(r.value(0).toString());
    // The palette's text colour replaces the grey left by the hints of LimpaItem.
    TFuncaoGeral::TextoCor(edtUnMedida, r.value(4).toString(), palette().color(QPalette::Text));
    TFuncaoGeral::TextoCor(edtNomeClasse, r.value(1).toString(), palette().color(QPalette::Text));
    TFuncaoGeral::TextoCor(edtTipoMedic, r.value(3).toString(), palette().color(QPalette::Text));
    edtCodFabricante->setText(r.value(6).toString());
    edtNomeFabricante->setText(r.value(7).toString());
    // 1.6
    const QString classes = dmConexao ? dmConexao->ClassesPermitidas.trimmed() : QString();
    // The class check needs both a list for the user and EntrMedicClasse at "S"; an empty list
    // means no restriction.
    if (!classes.isEmpty() && EntrMedicClasse == QLatin1String("S")) {
        // A medicine without a class is looked up as -1, so it passes only if the list accepts
        // that value.
        const QString classe = r.value(5).isNull() ? QStringLiteral("-1") : r.value(5).toString();
        if (!TFuncaoGeral::EstaNaLista(classe, classes)) {
            TFuncaoGeral::Mensagem(QStringLiteral("Classe [") + r.value(1).toString()
                                       + QStringLiteral("] não permitida para este usuário"),
                                   edtCodigoPeca);
            // The edits were filled before this check, so they have to be wiped again; the earlier
            // refusals return before filling anything.
            LimpaItem(true);
        }
    }
}

// Builds the search from a fixed select plus optional "and" conditions for warehouse type, chosen
// class and permitted classes. The chosen code then goes through edtCodigoPecaExit, so it meets
// the same checks as a typed one.
void TfrmEntradaMedicamentos::spbtnPesqItemClick()
{
    TfrmEntradaEstoque::spbtnPesqItemClick();
    Foca(edtCodigoPeca);
    QString nome = QStringLiteral("Medicamentos");
    QString sql = QStringLiteral("select m.COD as Cod, m.NOMEABR as Nomeabr, m.NOME as Nome, c.NOME as Classe, "
                                 "f.NOME_FORNECEDORES as nome_fabricante from MEDIC m "
                                 "left join CLASS_MED c on c.CODRED = m.CLASSE "
                                 "left join FORNECEDORES f on f.CODI_FORNECEDORES = m.COD_FABRICANTE where m.ATIVO = 1");
    if (TipoAlmoxarifado == QLatin1String("V")) sql += QStringLiteral(" and m.VACINA = 1");
    bool ok = false;
    // An empty or non-numeric class leaves ok false and adds no filter. The condition is written
    // from the parsed integer, so the typed text itself does not enter the SQL.
    const int classe = edtCodClasse->text().trimmed().toInt(&ok);
    if (PesqMedicClasse == QLatin1String("S") && ok) {
        sql += QStringLiteral(" and m.CLASSE = ") + QString::number(classe);
        nome += QStringLiteral(" - ") + edtNomeClasse->text();
    }
    const QString classes = dmConexao ? dmConexao->ClassesPermitidas.trimmed() : QString();
    // The session's own list of class codes, kept to digits, commas and ranges.
    static const QRegularExpression lista(QStringLiteral("^[0-9,\\- ]+$"));
    // The codes are joined into the statement as text, hence the pattern test. A list that fails
    // it adds no condition here, and the check in edtCodigoPecaExit still judges the chosen
    // medicine.
    if (!classes.isEmpty() && EntrMedicClasse == QLatin1String("S") && lista.match(classes).hasMatch()) {
        QStringList codigos;
        // Expands ranges into single codes: "1,4-6" becomes 1,4,5,6. A range written backwards,
        // such as "6-4", yields nothing, and expansion stops at 1000 codes in total.
        for (const QString& parte : classes.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringList faixa = parte.split(QLatin1Char('-'));
            const int de = faixa.first().trimmed().toInt();
            const int ate = faixa.size() > 1 ? faixa.last().trimmed().toInt() : de;
            for (int c = de; c <= ate && codigos.size() < 1000; ++c) codigos << QString::number(c);
        }
        if (!codigos.isEmpty()) sql += QStringLiteral(" and m.CLASSE in (") + codigos.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // Has to be appended last, after every optional condition.
    sql += QStringLiteral(" order by m.NOMEABR");
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 60);
    pesquisa.AdicionaColuna(QStringLiteral("Nomeabr"), QStringLiteral("Nome Abreviado"), QString(), 340);
    pesquisa.AdicionaColuna(QStringLiteral("Classe"), QStringLiteral("Classe do Medicamento"), QString(), 130);
    pesquisa.AdicionaColuna(QStringLiteral("nome_fabricante"), QStringLiteral("Fabricante"), QString(), 150);
    pesquisa.ExecutaPesquisa(nome, QStringLiteral("Cod"), QStringLiteral("Nomeabr"), sql, QStringLiteral("Nome"), QString());
    if (pesquisa.ChaveRetorno.isEmpty()) return;
    edtCodigoPeca->setText(pesquisa.ChaveRetorno);
    // Setting the text raises no focus event, so the exit handler is called by hand to load the
    // medicine.
    edtCodigoPecaExit();
    Foca(edtQuantidade);
}

void TfrmEntradaMedicamentos::spbtnCriaMedicClick() { TFuncaoConfig::AbreForm(QStringLiteral("frmMedicamento"), 0, 0, 1); }

// The name is cleared first, so a code that is empty, not numeric or unknown leaves it blank
// instead of showing the previous class.
void TfrmEntradaMedicamentos::edtCodClasseExit()
{
    edtNomeClasse->clear();
    bool ok = false;
    const int cod = edtCodClasse->text().trimmed().toInt(&ok);
    if (!ok) return;
    edtNomeClasse->setText(
        Conexao()->selectValue(QStringLiteral("select NOME from CLASS_MED where CODRED = ?"), {cod}).toString());
}

// Lists only classes with TIPO 0. After a choice it loads the class name and moves the focus to
// the medicine code, the next step in the class mode.
void TfrmEntradaMedicamentos::spbtnPesqClasseClick()
{
    Foca(edtCodClasse);
    TfrmPesq_Generica pesquisa;
    pesquisa.AdicionaColuna(QStringLiteral("Cod"), QStringLiteral("Código"), QStringLiteral("C"), 70);
    pesquisa.AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome da Classe"), QString(), 300);
    const QString cod = pesquisa.Pesquisa(QStringLiteral("Classe"), QStringLiteral("Cod"), QStringLiteral("Nome"),
                                          QStringLiteral("select CODRED as Cod, NOME as Nome from CLASS_MED "
                                                         "where TIPO = 0 order by NOME"),
                                          false);
    if (cod.isEmpty()) return;
    edtCodClasse->setText(cod);
    edtCodClasseExit();
    Foca(edtCodigoPeca);
}

void TfrmEntradaMedicamentos::spbtnCriaClasseClick()
{
    TFuncaoConfig::AbreForm(QStringLiteral("frmClasseMedicam"), 0, 0, 1);
}

// ---------------------------------------------------------------- values

double TfrmEntradaMedicamentos::valorDigitado(const QLineEdit* e) const
{
    // "12,50" gives 12.5; empty or unreadable text gives 0, which the callers treat as no value.
    bool ok = false;
    const double v = br().toDouble(e->text().trimmed(), &ok);
    return ok ? v : 0.0;
}

// Works out the right value from the left one. With PrecoMedicam "S", a total of 10,00 for 4 units
// shows a unit price of 2.5 with Decimais places; otherwise 2,50 times 4 shows 10,00. The result
// is for display only: btnMaisClick calculates again from edtValorEsq, so the rounding shown here
// does not reach the stored line.
void TfrmEntradaMedicamentos::edtValorEsqExit()
{
    const double valor = valorDigitado(edtValorEsq);
    if (valor == 0.0) return;
    bool ok = false;
    const int quantidade = edtQuantidade->text().trimmed().toInt(&ok);
    if (!ok) return;
    if (PrecoMedicam == QLatin1String("S")) {
        // A zero quantity skips the division and leaves the right value as it was.
        if (quantidade != 0) edtValorDir->setText(br().toString(valor / quantidade, 'f', Decimais));
    } else {
        edtValorDir->setText(br().toString(valor * quantidade, 'f', 2));
    }
}

// ---------------------------------------------------------------- adding a line

void TfrmEntradaMedicamentos::btnMaisClick()
{
    // 3.1
    if (ValidaCabecalho()) return;
    // 3.2
    if (edtNomePeca->text().isEmpty()) {
        // The name is written by a successful lookup, so an empty one means the code was never
        // resolved.
        TFuncaoGeral::Mensagem(QStringLiteral("Código do medicamento inexistente ou não cadastrado!"), edtCodigoPeca);
        return;
    }
    // 3.3
    if (edtValidade->text().remove(QLatin1Char('/')).remove(QLatin1Char('_')).trimmed().isEmpty())
        edtValidade->setText(QStringLiteral("01/01/2099"));
    // A blank mask has just been replaced by 01/01/2099, so a medicine without a date passes the
    // checks below. Text that IsValidDate rejects becomes a null QDate and is refused with the
    // message.
    const QString textoValidade = edtValidade->text().trimmed();
    const QDate validade = TDateEdit::IsValidDate(textoValidade) ? TDateEdit::TextToDate(textoValidade) : QDate();
    if (!validade.isValid()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Data de validade inválida!"), edtValidade);
        return;
    }
    // 3.4
    if (validade < DataSessao()) {
        // The comparison is strict and uses the session date: a medicine that expires today is
        // still accepted.
        TFuncaoGeral::Mensagem(QStringLiteral("Medicamento Vencido!"), edtValidade);
        return;
    }
    // 3.5
    const QString qt = edtQuantidade->text().trimmed();
    // toInt returns 0 for text that is not a number, so "abc" is refused here as well.
    if (qt.isEmpty() || qt.toInt() == 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Quantidade não pode ser nula ou zero!"), edtQuantidade);
        return;
    }
    // 3.6
    if (edtLote->text().trimmed().isEmpty()) {
        if (ExigeLoteMedic != QLatin1String("S")) {
            TFuncaoGeral::Mensagem(QStringLiteral("LOTE não preenchido"), edtLote);
            return;
        }
        edtLote->setText(QStringLiteral("SL"));
    }
    const QString lote = edtLote->text().trimmed();
    // 3.7
    if (EhCompra() && valorDigitado(edtValorEsq) <= 0)
        TFuncaoGeral::Mensagem(QStringLiteral("Campo de Valor Unitário está vazio."));
    // 3.8
    const QString codigo = edtCodigoPeca->text().trimmed();
    // Code, lot and expiry date are compared together, so the same medicine may appear again with
    // another lot or date. The missing price message above does not stop the line; this check
    // does.
    if (TFuncaoLocal::ItemLoteJaIncluido(cdsItem, QStringLiteral("CODPECA;LOTE;VALID"), codigo.toInt(), lote,
                                         validade.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("MED")))
        return;
    bool ok = false;
    int quantidade = qt.toInt(&ok);
    double valor = valorDigitado(edtValorEsq);
    // The line stores the unit price. When the typed value is a total, it is divided by the
    // quantity: 10,00 for 4 units is stored as 2.5.
    if (PrecoMedicam == QLatin1String("S")) valor = valor / (ok && quantidade != 0 ? quantidade : 1);
    AdicionaLinha(codigo.toInt(), edtNomePeca->text(), validade, lote, quantidade, valor);
    // Clearing comes after AdicionaLinha because the name is still read from the edit there. The
    // focus then returns to the code for the next line.
    LimpaItem(true);
    AtualizaTotais();
    Foca(edtCodigoPeca);
}

// ---------------------------------------------------------------- save

void TfrmEntradaMedicamentos::AntesDeAplicar(DbTransaction& Transacao)
{
    // A purchase sets the medicines' prices with the save.
    if (EhCompra())
        TFuncaoLocal::AtualizaPrecoItem(nullptr, cdsItem, QStringLiteral("MEDIC"), QStringLiteral("CODPECA"), &Transacao);
}

// ---------------------------------------------------------------- NF-e import

qint64 TfrmEntradaMedicamentos::BuscaFornecedorCNPJ(const QString& cnpj)
{
    // The match is exact, so the register must hold the CNPJ in the same form as the file.
    const QVariant v = Conexao()->selectValue(
        QStringLiteral("select first 1 CODI_FORNECEDORES from FORNECEDORES where CNPJ_FORNECEDORES = ?"), {cnpj});
    return v.isValid() && !v.isNull() ? v.toLongLong() : -1;
}

// Writes to codigo and nome only on a unique match, so the caller must set them to -1 and empty
// before each call.
void TfrmEntradaMedicamentos::BuscaMedicamentoCodigoBarras(const QString& codigoBarras, qint64& codigo, QString& nome)
{
    if (codigoBarras.isEmpty()) return;
    // Two rows are enough to tell a unique barcode from a shared one; a shared barcode is treated
    // like an unknown one, since the right medicine cannot be chosen.
    const auto linhas =
        Conexao()->select(QStringLiteral("select first 2 COD, NOME from MEDIC where CODB = ?"), {codigoBarras});
    if (linhas.size() != 1) return;
    codigo = linhas.first().value(0).toLongLong();
    nome = linhas.first().value(1).toString();
}

void TfrmEntradaMedicamentos::btnImportarNFeClick() { ImportaNFe(); }

// Only asks for the file; the work is in ImportaArquivoNFe, which can thus run without a dialog.
void TfrmEntradaMedicamentos::ImportaNFe()
{
    const QString arquivo = Dialogs::openFileName(QStringLiteral("Importar NF-e"), QString(),
                                                  QStringLiteral("Arquivo xml (*.XML *.xml)"));
    if (arquivo.isEmpty()) return;
    ImportaArquivoNFe(arquivo);
}

// Fills the header from the NF-e, then adds the items whose barcode identifies one medicine, and
// reports the others in a single message at the end. Nothing is saved here: the user still sees
// the entry and saves it in the usual way.
void TfrmEntradaMedicamentos::ImportaArquivoNFe(const QString& arquivo)
{
    if (!TFuncaoGeral::EmEdicao(cdsEntrada)) return;
    // 2. The whole file is read first: a refused file changes nothing.
    TNFe nfe;
    QString erro;
    if (!TLeitorNFe::Le(arquivo, nfe, erro)) {
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Importar NF-e"), erro);
        return;
    }
    // 3.
    cdsEntrada->SetValue(QStringLiteral("TIPO"), QStringLiteral("Compra"));
    cdsEntrada->SetValue(QStringLiteral("NOTAF"), nfe.nNF);
    // A file without a key stores null rather than an empty string.
    cdsEntrada->SetValue(QStringLiteral("CHAVE_NFE"), nfe.chNFe.isEmpty() ? QVariant() : QVariant(nfe.chNFe));
    // 4.
    const qint64 fornecedor = BuscaFornecedorCNPJ(nfe.CNPJ);
    // An unknown supplier leaves CODI_FORN as it was.
    if (fornecedor != -1) cdsEntrada->SetValue(QStringLiteral("CODI_FORN"), fornecedor);
    // The values were set on the dataset and not typed, so the supplier and type handlers are
    // called by hand.
    dbedtCodFornecExit();
    cmbTipoChange();
    // 5.
    QString naoImportados;
    for (const TNFeItem& linha : nfe.Itens) {
        // Both must be reset for each item, as the barcode search leaves them untouched when it
        // finds nothing.
        qint64 codigo = -1;
        QString nome;
        BuscaMedicamentoCodigoBarras(linha.cEAN, codigo, nome);
        // Falls back to the description in the file, so that the report can still name an item
        // missing from the register.
        if (nome.isEmpty()) nome = linha.xProd;
        const QDate validade = linha.Validade();
        // The reason is asked for only when the medicine was found. An item with an unknown
        // barcode is listed without a reason line, and the closing message points to the barcode
        // register.
        const QString motivo = codigo == -1 ? QString() : linha.Motivo();
        // A rejected item is added to the report and the loop goes on with the next one. If its
        // date cannot be read, the raw text from the file is shown.
        if (codigo == -1 || !motivo.isEmpty()) {
            naoImportados += QStringLiteral("Item: ") + linha.nItem + QStringLiteral("\r\nMedicamento: ") + nome
                + QStringLiteral("\r\nLote: ") + linha.nLote + QStringLiteral("\r\nValidade: ")
                + (validade.isValid() ? validade.toString(QStringLiteral("dd/MM/yyyy")) : linha.dVal)
                + (motivo.isEmpty() ? QString() : QStringLiteral("\r\nMotivo: ") + motivo)
                + QStringLiteral("\r\n-----------------------------------------------------------\r\n");
            continue;
        }
        if (TFuncaoLocal::ItemLoteJaIncluido(cdsItem, QStringLiteral("CODPECA;LOTE;VALID"), codigo, linha.nLote.trimmed(),
                                             validade.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("MED")))
            return;
        // The file's unit price goes in directly, without the division btnMaisClick makes,
        // whatever PrecoMedicam says.
        AdicionaLinha(codigo, nome, validade, linha.nLote.trimmed(), int(linha.Quantidade()), linha.ValorUnitario());
        AtualizaTotais();
    }
    // 6.
    if (!naoImportados.isEmpty())
        Dialogs::message(TMsgIcon::Warning, QStringLiteral("Atenção"),
                         QStringLiteral("Os seguintes medicamentos não puderam ser importados. Verifique o código de "
                                        "barras no cadastro de medicamentos.\r\n\r\n")
                             + naoImportados);
}

// ---------------------------------------------------------------- voucher

void TfrmEntradaMedicamentos::ImprimeComprovante()
{
    // The supplier and warehouse names are taken from the screen edits, while the entry and its
    // lines are read from the datasets. Without a data module the user name stays empty.
    TqrEntradasMedicamento::TRotulos r;
    r.txtNomeAlmoxarifado = QStringLiteral(" - ") + edtNomeAlmox->text();
    r.txtNomeFornecedor = QStringLiteral(" - ") + edtNomeFornecedor->text();
    r.txtUsuario = dmConexao ? dmConexao->NomeUsuario : QString();
    TqrEntradasMedicamento comprovante(cdsEntrada, cdsItem, r, Decimais);
    comprovante.Visualiza();
}
