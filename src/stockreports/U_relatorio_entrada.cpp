/*
 * Prints the goods received in a period, medicines or materials, as a detailed report by entry or
 * as a short list with one line per entry. Imprime picks one of the two paths; each builds its
 * query and its layout from the same window choices and passes them to Emite. The detailed layout
 * keeps running totals in its band callbacks, so it depends on header, item and footer being
 * handled in that order and on rows sorted by break and entry. The rgTipo choice decides tables,
 * columns, captions and entry types throughout.
 */
#include "U_relatorio_entrada.h"

#include "ClassRegistry.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <cmath>

REGISTRA_CLASSE(Tfrm_relatorio_entrada);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// Four decimals for unit prices, used only by the medicine layout without break; the other
// detailed layouts show prices with two.
const TReportFormat kPreco4 = TReportFormat::Mask(QStringLiteral("#,##0.0000"));
const TReportFormat kValor = TReportFormat::Mask(QStringLiteral("#,##0.00"));

// Rounds to cents, halves away from zero: 10.126 becomes 1012.6, then 1013, then 10.13.
double duasCasas(double v) { return std::round(v * 100.0) / 100.0; }

// Left edge and width of a column, shared by its heading and its detail field so that the two stay
// aligned.
struct Col {
    qreal x, w;
};
// Medicines and materials item columns (mm, landscape).
constexpr Col mCod{0, 16}, mNome{17, 90}, mUmed{108, 34}, mValid{143, 20}, mLote{164, 24}, mQuant{189, 18},
    mPreco{208, 30}, mTotal{240, 37};
// The materials table has no unit, expiry or lot, so the name takes that room. Both tables end at
// 277: 240 + 37 for medicines, 237 + 40 here.
constexpr Col tCod{0, 16}, tNome{17, 150}, tQuant{168, 25}, tPreco{195, 40}, tTotal{237, 40};

QString codigoNome(const QVariant& codigo, const QString& nome)
{
    return codigo.toString() + S(" - ") + nome;
}

} // namespace

// ---------------------------------------------------------------- detailed layouts

TRelEntrada::TRelEntrada(bool material, int quebra)
    : TRelEstoque(TPageOrientation::Landscape), Material(material), Quebra(quebra)
{
    // One constructor serves the four detailed layouts. The callbacks below capture this and use
    // its totals, so the object must stay in place until printing is over.
    TReport& r = QuickRep1;
    if (!material) Titulo = quebra ? S("Entrada de Medicamentos Classificado por Grupo") : S("Relatório de Entrada de Medicamentos");
    else Titulo = quebra ? S("Entrada de Materiais Classificado por Grupo") : S("Relatório de Entrada de Materiais");
    // Caption can differ from Titulo, which is why ImprimeDetalhado takes the printed title from
    // Titulo.
    r.Caption = material && quebra == 0 ? S("Visualização de Impressão") : Titulo;
    const QString contagem = material ? S("Total de Materiais:") : S("Total de Medicamentos:");

    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    if (material) {
        ch.AddLabel(tCod.x, 0.5, tCod.w, 5, S("Código")).right();
        ch.AddLabel(tNome.x, 0.5, tNome.w, 5, S("Material"));
        ch.AddLabel(tQuant.x, 0.5, tQuant.w, 5, S("Quantidade")).right();
        ch.AddLabel(tPreco.x, 0.5, tPreco.w, 5, S("Valor Unitário")).right();
        ch.AddLabel(tTotal.x, 0.5, tTotal.w, 5, S("SubTotal")).right();
    } else {
        ch.AddLabel(mCod.x, 0.5, mCod.w, 5, S("Código")).right();
        ch.AddLabel(mNome.x, 0.5, mNome.w, 5, S("Medicamento"));
        ch.AddLabel(mUmed.x, 0.5, mUmed.w, 5, S("Unid. de Medida"));
        ch.AddLabel(mValid.x, 0.5, mValid.w, 5, S("Validade"));
        ch.AddLabel(mLote.x, 0.5, mLote.w, 5, S("Lote"));
        ch.AddLabel(mQuant.x, 0.5, mQuant.w, 5, S("Quant.")).right();
        ch.AddLabel(mPreco.x, 0.5, mPreco.w, 5, S("Vlr Unit.")).right();
        ch.AddLabel(mTotal.x, 0.5, mTotal.w, 5, S("SubTotal")).right();
    }
    ch.AddHLine(5.8);

    // The break.
    if (quebra > 0) {
        // Added before the entry group, so that entries are nested inside the break. The warehouse
        // is keyed by its code, for the same reason as the class; the type has only its text.
        TReportGroup& g = r.AddGroup([quebra](const TReportRow& row) {
            switch (quebra) {
            case 1: return row.value(QStringLiteral("CODI_ALMOXARIFADO"));
            case 2: return row.value(QStringLiteral("TIPO"));
            // The class by its code: two of one name are two groups.
            default: return row.value(QStringLiteral("CODCLASSE"));
            }
        });
        TReportBand& gh = g.Header(7);
        QRGroupCab = &gh;
        gh.Font.Bold = true;
        // The switch must name the same thing as the key above, otherwise a heading would not
        // match the rows under it.
        gh.AddCalc(0, 1, Largura, 5, [quebra](const TReportRow& row) -> QVariant {
            switch (quebra) {
            case 1:
                return S("Almoxarifado: ")
                    + codigoNome(row.value(QStringLiteral("CODI_ALMOXARIFADO")), row.str(QStringLiteral("NOME_ALMOXARIFADO")));
            case 2: return S("Tipo: ") + row.str(QStringLiteral("TIPO"));
            default: return S("Classificação: ") + row.str(QStringLiteral("NOME"));
            }
        }).size(9);
    }

    // The entry.
    TReportGroup& entrada = r.AddGroup(QStringLiteral("CONCA"));
    TReportBand& eh = entrada.Header(12);
    QRGroupEntrada = &eh;
    eh.Font.Bold = true;
    // Always true: the condition is used as a hook that clears the entry's totals before its first
    // item is added. Without it each entry would carry on from the previous one.
    eh.PrintIf = [this](const TReportRow&) {
        TotalEntrada = 0;
        ItensEntrada = 0;
        return true;
    };
    // Runs from left to right and moves on only past the fields actually printed. Medicines
    // without break put the invoice at 36 + 32 + 92 + 62 = 222; materials broken by warehouse put
    // it at 32 + 62 = 94.
    qreal x = 0;
    if (!(material && quebra > 0)) {
        eh.AddField(x, 0.5, 34, 5, QStringLiteral("CODI_ENTRADA")).prefix(S("Código: "));
        x += 36;
    }
    eh.AddField(x, 0.5, 30, 5, QStringLiteral("DATA")).prefix(S("Data: ")).format(TReportFormat::Date());
    x += 32;
    // The warehouse is already in the break heading when quebra is 1, so it is not repeated on
    // each entry.
    if (quebra != 1) {
        eh.AddCalc(x, 0.5, 90, 5, [](const TReportRow& row) -> QVariant {
            return codigoNome(row.value(QStringLiteral("CODI_ALMOXARIFADO")), row.str(QStringLiteral("NOME_ALMOXARIFADO")));
        }).prefix(S("Almoxarifado: "));
        x += 92;
    }
    // Left out for the break by type, whose heading shows it, and also for the break by class.
    if (quebra == 0 || quebra == 1) {
        eh.AddField(x, 0.5, 60, 5, QStringLiteral("TIPO")).prefix(S("Tipo: "));
        x += 62;
    }
    eh.AddField(x, 0.5, Largura - x, 5, QStringLiteral("NOTAF")).prefix(S("Nota Fiscal: "));
    // The supplier is looked up for each entry, not joined in MontaSQL, so an entry with a blank
    // supplier code still prints. In that case the text has no code and dash in front.
    eh.AddCalc(0, 6, Largura, 5, [this](const TReportRow& row) -> QVariant {
        const QVariant forn = row.value(QStringLiteral("CODI_FORN"));
        const QString nome = NomeCadastro(
            QStringLiteral("select nome_fornecedores from fornecedores where codi_fornecedores = ?"), forn);
        if (forn.isNull() || forn.toString().trimmed().isEmpty()) return nome;
        return codigoNome(forn, nome);
    }).prefix(S("Fornecedor: "));

    // Item lines.
    TReportBand& d = r.Detail(5);
    DetailBand1 = &d;
    // Also a hook that returns true: it adds the item to the entry. It has to run once per row,
    // since a second call would count the same item twice.
    d.PrintIf = [this](const TReportRow& row) {
        TotalEntrada += SubTotal(row);
        ++ItensEntrada;
        return true;
    };
    // Affects only what is shown: the subtotal is computed from the full value, so a price shown
    // as 0,12 may multiply as 0.1234.
    const TReportFormat fPreco = material || quebra > 0 ? kValor : kPreco4;
    auto preco = [](const TReportRow& row) -> QVariant { return row.num(QStringLiteral("VALOR")); };
    auto sub = [](const TReportRow& row) -> QVariant { return SubTotal(row); };
    if (material) {
        d.AddField(tCod.x, 0, tCod.w, 5, QStringLiteral("COD")).right();
        d.AddField(tNome.x, 0, tNome.w, 5, QStringLiteral("NOMEABR"));
        d.AddField(tQuant.x, 0, tQuant.w, 5, QStringLiteral("QUANT")).right();
        d.AddCalc(tPreco.x, 0, tPreco.w, 5, preco).format(fPreco).right();
        d.AddCalc(tTotal.x, 0, tTotal.w, 5, sub).format(kValor).right();
    } else {
        d.AddField(mCod.x, 0, mCod.w, 5, QStringLiteral("COD")).right();
        d.AddField(mNome.x, 0, mNome.w, 5, QStringLiteral("NOMEABR"));
        // The row holds only the code of the unit; its name is found while printing.
        d.AddCalc(mUmed.x, 0, mUmed.w, 5, [this](const TReportRow& row) -> QVariant {
            return NomeUnidadeMedida(row.value(QStringLiteral("UMED")));
        });
        d.AddField(mValid.x, 0, mValid.w, 5, QStringLiteral("VALID")).format(TReportFormat::Date());
        d.AddField(mLote.x, 0, mLote.w, 5, QStringLiteral("LOTE"));
        d.AddField(mQuant.x, 0, mQuant.w, 5, QStringLiteral("QUANT")).right();
        d.AddCalc(mPreco.x, 0, mPreco.w, 5, preco).format(fPreco).right();
        d.AddCalc(mTotal.x, 0, mTotal.w, 5, sub).format(kValor).right();
    }

    // Entry footer.
    TReportBand& ef = entrada.Footer(7);
    ef.Font.Bold = true;
    // Adds the entry to the grand total after its last item. The amount is rounded first, so the
    // grand total equals the sum of the printed totals: two entries of 10.004 give 20.00, where
    // the raw sum 20.008 would show 20.01.
    ef.PrintIf = [this](const TReportRow&) {
        TotalGeral += duasCasas(TotalEntrada);
        return true;
    };
    ef.AddHLine(0.5);
    // The count is of item lines, not of units received.
    ef.AddCalc(0, 1, 80, 5, [this](const TReportRow&) -> QVariant { return Inteiro(ItensEntrada); })
        .prefix(contagem + QLatin1Char(' '));
    ef.AddCalc(Largura - 90, 1, 90, 5, [this](const TReportRow&) -> QVariant { return Numero(TotalEntrada, 2); })
        .prefix(S("Valor Total: ")).right();

    TReportBand& fim = r.Summary(8);
    fim.Font.Bold = true;
    fim.AddHLine(0.5);
    fim.AddCalc(Largura - 110, 1.5, 110, 5, [this](const TReportRow&) -> QVariant { return Numero(TotalGeral, 2); })
        .prefix(S("Valor Total Geral: ")).right();
}

// Clears all three totals. The entry header resets the first two again for each entry, but not
// TotalGeral, so a second run without this call would add to the first.
void TRelEntrada::Inicia()
{
    TotalEntrada = 0;
    ItensEntrada = 0;
    TotalGeral = 0;
}

// Uses the outermost header present. It relies on QRGroupCab being null when the constructor built
// no break; the entry header always exists.
void TRelEntrada::AvancaPagina(bool avanca)
{
    (QRGroupCab ? QRGroupCab : QRGroupEntrada)->ForceNewPage = avanca;
}

// The quantity is read as an integer and widened before the product. Item column and entry total
// both go through here, so they cannot disagree on the amount.
double TRelEntrada::SubTotal(const TReportRow& r)
{
    return double(r.integer(QStringLiteral("QUANT"))) * r.num(QStringLiteral("VALOR"));
}

// ---------------------------------------------------------------- short list

TfrmRel_EntradaSintetico::TfrmRel_EntradaSintetico() : TRelEstoque(TPageOrientation::Landscape)
{
    // One line per entry, with no groups: the database has already added up the items, so this
    // layout only counts the lines and sums their totals.
    TReport& r = QuickRep1;
    struct C {
        const char* titulo;
        const char* campo;
        qreal x, w;
        bool direita;
    };
    // The field names must match the columns and aliases of MontaSQLSintetico, such as peca and
    // Total. Each row sets heading and field together, so a column is moved in one place.
    const C cols[] = {{"Número", "CODI_ENTRADA", 0, 20, true},     {"Data", "DATA", 22, 22, false},
                      {"Nota Fiscal", "NOTAF", 46, 30, false},     {"Fornecedor", "NOME_FORNECEDORES", 78, 70, false},
                      {"Almoxarifado", "NOME_ALMOXARIFADO", 150, 50, false}, {"Tipo Entr.", "TIPO", 202, 35, false},
                      {"Quant.", "PECA", 239, 14, true},           {"Total", "TOTAL", 255, 22, true}};
    TReportBand& ch = r.ColumnHeader(6);
    ch.Font.Bold = true;
    TReportBand& d = r.Detail(5);
    // Counts the line and adds its total while the row goes through; the summary text reads both
    // at the end.
    d.PrintIf = [this](const TReportRow& row) {
        ++Entradas;
        Total += row.num(QStringLiteral("TOTAL"));
        return true;
    };
    for (const C& c : cols) {
        TReportItem& t = ch.AddLabel(c.x, 0.5, c.w, 5, S(c.titulo));
        TReportItem& f = d.AddField(c.x, 0, c.w, 5, QLatin1String(c.campo));
        if (c.direita) {
            t.right();
            f.right();
        }
        // Formats are chosen by field name, so renaming one of these two fields in the table would
        // silently drop its format.
        if (QLatin1String(c.campo) == QLatin1String("DATA")) f.format(TReportFormat::Date());
        if (QLatin1String(c.campo) == QLatin1String("TOTAL")) f.format(TReportFormat::Mask(QStringLiteral("0.00")));
    }
    ch.AddHLine(5.8);
    TReportBand& fim = r.Summary(8);
    fim.Font.Bold = true;
    fim.AddHLine(0.5);
    fim.AddCalc(0, 1.5, Largura, 5, [this](const TReportRow&) -> QVariant {
        return Inteiro(Entradas) + S(" entrada(s) totalizando ") + TReportFormat::number(Total, 2, false);
    });
}

// ---------------------------------------------------------------- window

Tfrm_relatorio_entrada::Tfrm_relatorio_entrada(QWidget* parent) : TfrmSelRelEstoque(parent)
{
    setObjectName(QStringLiteral("frm_relatorio_entrada"));
    setWindowTitle(S("Relatório de Entradas"));
    // The filter rows appear in the order of these calls.
    CriaPeriodo();
    almox = CriaFiltroAlmox("ck_almoxarifado", "edt_almoxarifado", "spbtnPesqAlmox", S("Almoxarifado:"), true);
    medMat = CriaFiltro("ck_med_mat", "edt_medi_mat", "spbtnPesqMedic", S("Medicamento:"), [this] { spbtnPesqMedicClick(); });
    fornec = CriaFiltro("ck_fornecedor", "edt_fornecedor", "spbtnPesqFornec", S("Fornecedor:"), [this] { spbtnPesqFornecClick(); });
    classe = CriaFiltro("ck_classe", "edt_classe", "spbtnPesqClasse", S("Classificação:"), [this] { spbtnPesqClasseClick(); });
    tpMedic = CriaFiltro("ck_TpMedic", "Edt_TpMedic", "spbtnPesqTpMed", S("Tipo de Medic.:"), [this] { spbtnPesqTpMedClick(); });
    // Starts with the medicine list, in line with rgTipo, whose first option is checked at the
    // start.
    cmb_tipo_entrada = CriaCombo("ck_tipo_entrada", "cmb_tipo_entrada", S("Tipo de Ent.:"), TiposEntrada(false), &ck_tipo_entrada);
    // Second names for the widgets held in the filter structs, pointing to the same objects.
    ck_almoxarifado = almox.ck;
    edt_almoxarifado = almox.edt;
    ck_med_mat = medMat.ck;
    edt_medi_mat = medMat.edt;
    ck_fornecedor = fornec.ck;
    edt_fornecedor = fornec.edt;
    ck_classe = classe.ck;
    edt_classe = classe.edt;
    ck_TpMedic = tpMedic.ck;
    Edt_TpMedic = tpMedic.edt;

    rgTipo = CriaRadio("rgTipo", S("  Tipo  "), {S("Medicamento"), S("Material")}, 0);
    RGOrdem = CriaRadio("RGOrdem", S("  Ordenar por  "), {S("Código"), S("Nome")}, 0);
    rgQuebra = CriaRadio("rgQuebra", S("  Quebrar por  "),
                         {S("Sem Quebra"), S("Almoxarifado"), S("Tipo Entrada"), S("Classificação")}, 0);
    ck_avancar = CriaOpcao("ck_avancar", S("  Opçoes  "), S("Avançar Página"));
    // Placed in the box that CriaOpcao made for the page option, so the two options share one
    // frame.
    ck_sintetico = botao<QCheckBox>(ck_avancar->parentWidget(), "ck_sintetico", S("Relat. Sintético"));
    ck_avancar->parentWidget()->layout()->addWidget(ck_sintetico);

    btnImprime = btnImprimir;
    btnImprime->setObjectName(QStringLiteral("btnImprime"));
    btnImprime->setText(S("&Imprimir"));
    bt_fechar = btnFechar;
    bt_fechar->setObjectName(QStringLiteral("bt_fechar"));
    bt_fechar->setText(S("&Fechar"));
    // idClicked comes only from a click by the user. Code that changes rgTipo with setChecked must
    // call rgTipoClick itself, or captions and entry types stay on the old choice.
    connect(rgTipo, &QButtonGroup::idClicked, this, [this] { rgTipoClick(); });
}

// The chosen text is compared as it stands with e.tipo in MontaSQL, so a changed spelling here
// would no longer find the rows stored under the former one.
QStringList Tfrm_relatorio_entrada::TiposEntrada(bool material)
{
    if (material) return {S("Compra"), S("Doação"), S("Transferência"), S("Pregão"), S("Compra Emergencial")};
    return {S("Compra"),           S("Concorrência"),      S("Dispensa de Licitação"), S("Convite"),
            S("Pregão"),           S("Entrada Eventual"),  S("Entrada Ordinária"),     S("Tomada de Preços"),
            S("Inexigibilidade"),  S("Permuta-Transfer."), S("Doação"),                S("Substit")};
}

// Refills the entry types on each showing, which also drops the type chosen before.
void Tfrm_relatorio_entrada::FormShow(QObject* Sender)
{
    TfrmSelRelEstoque::FormShow(Sender);
    MontaTiposEntrada();
}

// Depends on Material being the second option of rgTipo; with nothing checked the id is -1 and the
// answer is medicine.
bool Tfrm_relatorio_entrada::EhMaterial() const
{
    return rgTipo->checkedId() == 1;
}

// Qt selects the first item when items are added to an empty combo box. Setting -1 afterwards
// leaves no type chosen, and MontaSQL then adds no condition even if the filter is ticked.
void Tfrm_relatorio_entrada::MontaTiposEntrada()
{
    cmb_tipo_entrada->clear();
    cmb_tipo_entrada->addItems(TiposEntrada(EhMaterial()));
    cmb_tipo_entrada->setCurrentIndex(-1);
}

// Materials have no medicine type, so that filter is cleared, unticked and disabled; going back
// only enables it again, without restoring its text. The caption set here is also what
// spbtnPesqMedicClick goes by.
void Tfrm_relatorio_entrada::rgTipoClick()
{
    if (EhMaterial()) {
        ck_med_mat->setText(S("Material:"));
        Edt_TpMedic->clear();
        ck_TpMedic->setChecked(false);
        ck_TpMedic->setEnabled(false);
    } else {
        ck_med_mat->setText(S("Medicamento:"));
        ck_TpMedic->setEnabled(true);
    }
    MontaTiposEntrada();
}

// The table to search is chosen by the caption of the check box, so the text here must match the
// one set in the constructor and in rgTipoClick exactly.
void Tfrm_relatorio_entrada::spbtnPesqMedicClick()
{
    const QVector<TColunaPesquisa> colunas = {{S("cod"), S("Código"), S("C"), 60}, {S("nomeabr"), S("Nome Abreviado"), S("E"), 270}};
    if (ck_med_mat->text() == S("Medicamento:"))
        PesquisaLista(medMat, S("Select m.cod, m.nomeabr from medic m order by nomeabr"), S("Medicamentos"), S("Nomeabr"), colunas);
    else
        PesquisaLista(medMat, S("Select m.cod, m.nomeabr from Material m order by nomeabr"), S("Material"), S("Nomeabr"), colunas);
}

void Tfrm_relatorio_entrada::spbtnPesqFornecClick()
{
    PesquisaLista(fornec,
                  S("Select Codi_Fornecedores as Cod, Nome_Fornecedores as Nome from Fornecedores order by ")
                      + S(" Nome_Fornecedores"),
                  S("Fornecedores"), S("Nome"),
                  {{S("Cod"), S("Código"), S("C"), 60}, {S("Nome"), S("Nome do Fornecedor"), S("E"), 300}});
}

// Passes the type along, since medicines and materials have separate class tables, as in MontaSQL.
void Tfrm_relatorio_entrada::spbtnPesqClasseClick()
{
    PesquisaClasse(classe, EhMaterial(), rgTipo->checkedButton() ? rgTipo->checkedButton()->text() : QString());
}

void Tfrm_relatorio_entrada::spbtnPesqTpMedClick()
{
    PesquisaTipoMedicamento(tpMedic);
}

// Builds the query in four pieces, columns, tables, conditions and order, so that the class break
// can add to the first three. parametros is emptied first and receives one value per question
// mark, in the order of the text; a new placeholder has to keep to that order.
QString Tfrm_relatorio_entrada::MontaSQL(QVariantList& parametros) const
{
    parametros.clear();
    const bool material = EhMaterial();
    const int quebra = rgQuebra->checkedId();
    // conca is the entry code turned into text, the key on which the layout groups its entries.
    QString sql = S("SELECT 'a'||e.codi_entrada as conca, a.codi_almoxarifado, a.nome_almoxarifado, e.codi_entrada, ")
        + S("e.codi_forn, e.tipo, e.notaf, ")
        + (material ? S("m.cod, m.nomeabr, ee.quant, ee.valor, e.data")
                    : S("m.cod, m.nomeabr, m.umed, ee.valid, ee.lote, ee.quant, ee.valor, e.data"));
    QString de = material ? S(" FROM entradas e, entradas2 ee, material m, almoxarifados a")
                          : S(" FROM entradas e, entradas2 ee, medic m, almoxarifados a");
    QString onde = S(" WHERE e.codi_entrada = ee.codentr AND ee.codpeca = m.cod AND ")
        + S("e.codi_almoxarifado = a.codi_almoxarifado AND e.tipomat = ")
        + (material ? S("'Material'") : S("'Medicamento'"));
    // Only this break needs the class table, so items without a matching class are missing from it
    // but not from the other breaks.
    if (quebra == 3) {
        if (material) {
            sql += S(", c.nome, c.codred as codclasse");
            de += S(", class_material c");
            onde += S(" AND m.classif = c.codred");
        } else {
            // For medicines the printed name includes the code: class 12 named X prints as "12 X".
            // The sort below still uses the plain c.nome of the table.
            sql += S(", c.codred||' '||c.nome as nome, a.nome_almoxarifado,a.codi_almoxarifado, c.codred as codclasse");
            de += S(", class_med c");
            onde += S(" AND m.classe = c.codred");
        }
    }
    QString c = S(" and ") + PeriodoSQL(S("e.data"));
    // The entry type is the only filter bound as a parameter; the others are written into the SQL
    // text.
    if (ck_tipo_entrada->isChecked() && !cmb_tipo_entrada->currentText().isEmpty()) {
        c += S(" AND e.tipo = ?");
        parametros << cmb_tipo_entrada->currentText();
    }
    c += FiltroMarcado(medMat, S("ee.codpeca"));
    c += FiltroMarcado(almox, S("e.codi_almoxarifado"));
    c += FiltroMarcado(fornec, S("e.codi_forn"));
    c += FiltroMarcado(classe, material ? S("m.Classif") : S("m.Classe"));
    // The medic table alone has this column in the query, so the filter is left out for materials.
    if (!material)
        c += TFuncaoLocal::SQLFiltroTipoMedicamento(ck_TpMedic, Edt_TpMedic->text(), S("SEQ"), S("m.cod_tipo_medicamento"));
    QString ordem;
    // The break comes first and the entry code last in each case. Otherwise the rows of one entry
    // could be scattered, and its header and total would print more than once.
    switch (quebra) {
    // Names of one text sort apart by their codes.
    case 1: ordem = S(" ORDER BY a.nome_almoxarifado, a.codi_almoxarifado, e.codi_entrada "); break;
    case 2: ordem = S(" ORDER BY e.tipo, e.codi_entrada "); break;
    case 3: ordem = S(" ORDER BY c.nome, c.codred, e.codi_entrada "); break;
    default: ordem = S(" ORDER BY e.codi_entrada "); break;
    }
    return sql + de + onde + c + ordem;
}

// Adds up the items per entry in the database. An entry without items disappears through the inner
// join, while one without a supplier stays through the left join. peca counts item lines: lines of
// 10 and 5 units give 2. Besides period and type, the warehouse is the filter applied here.
QString Tfrm_relatorio_entrada::MontaSQLSintetico() const
{
    const QString tipo = EhMaterial() ? S("Material") : S("Medicamento");
    return S("Select en.codi_entrada, en.data, en.notaf, en.tipo, al.nome_almoxarifado, fo.nome_fornecedores,")
        + S(" count(e2.codpeca) as peca, sum(e2.quant * e2.valor) as Total from entradas en")
        + S(" inner join entradas2 e2 on e2.codentr = en.codi_entrada")
        + S(" inner join almoxarifados al on al.codi_almoxarifado = en.codi_almoxarifado")
        + S(" left  join fornecedores fo on fo.codi_fornecedores = en.codi_forn") + S(" where ")
        + PeriodoSQL(S("en.data")) + S(" and en.tipomat = ") + TFuncaoGeral::TextoSQL(tipo)
        + FiltroMarcado(almox, S("en.codi_almoxarifado")) + S(" group by ")
        + S(" en.codi_entrada, en.data, en.notaf, en.tipo, al.nome_almoxarifado, fo.nome_fornecedores")
        + S(" order by en.data");
}

// MontaSQL fills parametros, so it has to run before Emite receives the list. The class chosen
// must agree with the type and break used in the query, since the layout prints columns that only
// some of the queries return.
void Tfrm_relatorio_entrada::ImprimeDetalhado()
{
    QVariantList parametros;
    const QString sql = MontaSQL(parametros);
    const bool material = EhMaterial();
    const int quebra = rgQuebra->checkedId();
    std::unique_ptr<TRelEntrada> rel;
    if (!material && quebra == 0) rel = std::make_unique<Tfrm_rel_entrada>();
    else if (!material) rel = std::make_unique<Tfrm_rel_entrada_grup>(quebra);
    else if (quebra == 0) rel = std::make_unique<Tfrm_rel_entrada_mat>();
    else rel = std::make_unique<Tfrm_rel_entrada_mat_grup>(quebra);
    // The page option is set after construction, when the headers it acts on exist.
    rel->qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel->Titulo, mk_data_inicial, mk_data_final);
    rel->AvancaPagina(ck_avancar->isChecked());
    Emite(*rel, sql, QString(), parametros);
}

// Caption is set before the title, because the title is made from it and the period.
void Tfrm_relatorio_entrada::ImprimeSintetico()
{
    TfrmRel_EntradaSintetico rel;
    const QString tipo = EhMaterial() ? S("Material") : S("Medicamento");
    rel.QuickRep1.Caption = S("Entrada de ") + tipo + S(" (Sintético)");
    rel.qrlTitulo->Text = TFuncaoGeral::TituloPeriodo(rel.QuickRep1.Caption, mk_data_inicial, mk_data_final);
    Emite(rel, MontaSQLSintetico(), QString());
}

// Nothing is built unless the warehouse check passes. Both paths run inside the guarded call, so
// errors in building the query and in printing are handled in one place.
void Tfrm_relatorio_entrada::Imprime()
{
    if (!ValidaAlmoxarifados()) return;
    ExecutaComTrataErro([this] {
        if (ck_sintetico->isChecked()) ImprimeSintetico();
        else ImprimeDetalhado();
    });
}
