/*
 * Describes the printed listings of the transport registers through a small set of building steps.
 * TRelCadastroTr starts with the optional bands hidden; each listing's constructor then sets a
 * title, may open a group, lays out columns or a block of labelled values, and ends with a count.
 * Grupo must come before Total, because the group pointer it sets decides where the count goes.
 * Nothing here fetches data: fields are named, and calculated texts are worked out from the row
 * being printed.
 */
#include "U_rel_cadastros_tr.h"

#include "ClassRegistry.h"
#include "URelTransporte.h"

// The twelve concrete listings are registered; their common base is not.
REGISTRA_CLASSE(Tfrm_rel_veiculo_tr);
REGISTRA_CLASSE(Tfrm_rel_veiculo_grup_tr);
REGISTRA_CLASSE(Tfrm_rel_veiculo_class_tr);
REGISTRA_CLASSE(Tfrm_rel_veiculo_det_tr);
REGISTRA_CLASSE(Tfrm_rel_veiculo_det_grup_tr);
REGISTRA_CLASSE(Tfrm_rel_veiculo_det_class_tr);
REGISTRA_CLASSE(Tfrm_rel_motorista_tr);
REGISTRA_CLASSE(Tfrm_rel_motorista_grupo_tr);
REGISTRA_CLASSE(Tfrm_rel_motorista_det_tr);
REGISTRA_CLASSE(Tfrm_rel_motorista_det_grupo_tr);
REGISTRA_CLASSE(Tfrm_rel_distancia_tr);
REGISTRA_CLASSE(Tfrm_rel_material_tr);

namespace {

// Needed for accented captions, which the source holds as UTF-8.
QString S(const char* t) { return QString::fromUtf8(t); }
// Height of one printed text line, shared by headings, values and totals.
constexpr qreal kLinha = 5;

using Valor = TRelCadastroTr::Valor;

// Describes a value read straight from a column. The calculation stays empty, which is how Colunas
// and Bloco know to use the field name.
Valor C(const char* titulo, const char* campo, TReportFormat formato = TReportFormat(), bool direita = false)
{
    return Valor{S(titulo), QLatin1String(campo), {}, formato, direita};
}
// The counterpart for a text worked out from the row: the field name stays empty and the
// calculation is used.
Valor T(const char* titulo, TReportCalc calc) { return Valor{S(titulo), QString(), std::move(calc), TReportFormat(), false}; }

// The CPF as 000.000.000-00 when it holds its eleven digits.
QVariant Cpf(const TReportRow& r)
{
    const QString c = r.str(QStringLiteral("CPF")).trimmed();
    // Anything else, an empty CPF included, is printed as stored. With eleven digits,
    // "12345678909" gives "123.456.789-09".
    if (c.size() != 11) return c;
    return c.left(3) + QLatin1Char('.') + c.mid(3, 3) + QLatin1Char('.') + c.mid(6, 3) + QLatin1Char('-') + c.mid(9);
}
// Has the shape of a TReportCalc, so it can serve as a column, a block value or a group heading.
QVariant Categoria(const TReportRow& r) { return RelTransporte::Categoria(r.value(QStringLiteral("CATEGORIA"))); }

const TReportFormat kData = TReportFormat::Date();
const TReportFormat kDuas = TReportFormat::Fixed(2);

} // namespace

TRelCadastroTr::TRelCadastroTr(QWidget* parent) : TfrmCustomRel(parent)
{
    qrsData->Text = QStringLiteral("Data: [DATE]");
    expPagina->Text = QStringLiteral("Página: [PAGE]");
    QRExprTotal->Visible = false;
    // Colunas gives this band its height back; a listing built with Bloco carries its labels in
    // the detail and leaves it hidden.
    ColumnHeaderBand1->Height = 0;
    ColumnHeaderBand1->Visible = false;
    SummaryBand1->Visible = false;
}

void TRelCadastroTr::Titulo(const QString& titulo) { qrlTituloRel->Text = titulo; }

// Lays headings and values out from left to right at the same positions. The two lists run in
// parallel with no check on their sizes, so larguras needs at least one width per column.
void TRelCadastroTr::Colunas(const std::vector<Valor>& colunas, const std::vector<qreal>& larguras)
{
    TReportBand& ch = *ColumnHeaderBand1;
    ch.Visible = true;
    ch.Height = 7;
    ch.Font.Bold = true;
    TReportBand& d = *DetailBand1;
    d.Height = kLinha;
    qreal x = 0;
    for (size_t i = 0; i < colunas.size(); ++i) {
        const Valor& c = colunas[i];
        // Each item is printed 1 narrower than its column, to keep neighbours apart: widths 16, 20
        // and 52 start at 0, 16 and 36 and print 15, 19 and 51 wide.
        const qreal w = larguras[i];
        TReportItem& cab = ch.AddLabel(x, 1, w - 1, kLinha, c.titulo);
        // A calculation takes precedence over the field name.
        TReportItem& v = c.calc ? d.AddCalc(x, 0, w - 1, kLinha, c.calc) : d.AddField(x, 0, w - 1, kLinha, c.campo);
        v.format(c.formato);
        // The heading follows its value, so figures and caption share the same edge.
        if (c.direita) {
            cab.right();
            v.right();
        } else if (c.centro) {
            cab.center();
            v.center();
        }
        x += w;
    }
    ch.AddHLine(6.5);
}

// Fills the detail band with several lines per record and derives its height from them. With five
// lines, the last a memo, y ends at 1 + 4 × 5.5 + 6 = 29, so the rule is at 29.5 and the height is
// 30.5.
void TRelCadastroTr::Bloco(const std::vector<std::vector<Valor>>& linhas)
{
    TReportBand& d = *DetailBand1;
    const qreal largura = qrpPrincipal.Page.contentWidth();
    qreal y = 1;
    for (const auto& linha : linhas) {
        const qreal parte = largura / qreal(linha.size());
        qreal x = 0;
        bool memo = false;
        for (const Valor& c : linha) {
            // The label gets room by its length, but at most 62% of its share, so the value always
            // has some left. With a share of 47.5, "Consumo Máximo:" has 15 characters and takes
            // 28.25, just under the limit of 29.45.
            const qreal wl = std::min(parte * 0.62, 2 + 1.75 * qreal(c.titulo.size()));
            d.AddLabel(x, y, wl, kLinha, c.titulo).bold();
            TReportItem& v = c.calc ? d.AddCalc(x + wl + 1, y, parte - wl - 2, kLinha, c.calc)
                                    : d.AddField(x + wl + 1, y, parte - wl - 2, kLinha, c.campo);
            v.format(c.formato);
            // Notes become a memo only when alone on their line, where they have the full width.
            if (linha.size() == 1 && c.campo == QLatin1String("OBSERVA")) {
                v.memo();
                memo = true;
            }
            x += parte;
        }
        y += memo ? kLinha + 1 : kLinha + 0.5;
    }
    d.AddHLine(y + 0.5);
    d.Height = y + 1.5;
}

// Opens a group on campoChave and prints texto beside the label. The key and the text are
// separate, so a group may break on a stored code and show something readable.
void TRelCadastroTr::Grupo(const QString& rotulo, const QString& campoChave, TReportCalc texto)
{
    // Kept because Total and AvancaPagina behave differently once a group exists.
    QRGroup1 = &qrpPrincipal.AddGroup(campoChave);
    TReportBand& h = QRGroup1->Header(8);
    h.AddLabel(0, 1.5, 28, 6, rotulo).bold().size(10);
    h.AddCalc(29, 1.5, 150, 6, std::move(texto)).bold().size(10);
}

void TRelCadastroTr::Total(const QString& rotulo)
{
    // With a group the count goes in its footer, otherwise in the summary at the end of the
    // report.
    TReportBand& b = QRGroup1 ? QRGroup1->Footer(8) : *SummaryBand1;
    // The summary band was hidden in the constructor and has to be switched on again.
    b.Visible = true;
    b.Height = 8;
    b.AddHLine(0.5);
    b.AddLabel(100, 2, 60, kLinha, rotulo).bold().right();
    // Ends at 162 + 28 = 190, the same right edge as the widths given to Colunas, which add up to
    // 190 in each listing.
    b.AddCount(162, 2, 28, kLinha).bold().right();
}

void TRelCadastroTr::AvancaPagina(bool sim)
{
    // A group starts its page at the header, so its records stay together; without one, each
    // record starts its own.
    if (QRGroup1) QRGroup1->header()->ForceNewPage = sim;
    else DetailBand1->ForceNewPage = sim;
}

// ------------------------------------------------------------ vehicles

namespace {
TReportCalc Campo(const char* c)
{
    // Only the pointer is captured, so the name must outlive the report. String literals, as
    // passed below, do.
    return [c](const TReportRow& r) { return QVariant(r.str(QLatin1String(c))); };
}
}

Tfrm_rel_veiculo_tr::Tfrm_rel_veiculo_tr(QWidget* parent) : TRelCadastroTr(parent)
{
    Titulo(S("Cadastro de Veículos Simplificado"));
    // One width per column, in the same order; adding a column means taking its width from the
    // others.
    Colunas({C("Código", "COD"), C("Placa", "PLACA"), C("Veículo", "DESCRICAO"), C("Ano", "ANO"), C("Cor", "COR"),
             C("Combustível", "NOMECOMBUST"), C("Marca", "NOMEMARCA")},
            {16, 20, 52, 12, 24, 33, 33});
    Total(S("Total de Veículos:"));
}

Tfrm_rel_veiculo_grup_tr::Tfrm_rel_veiculo_grup_tr(QWidget* parent) : TRelCadastroTr(parent)
{
    Titulo(S("Cadastro de Veículos Simplificado Classificado por Grupo"));
    Grupo(QStringLiteral("Marca:"), QStringLiteral("NOMEMARCA"), Campo("NOMEMARCA"));
    // The brand stands in the group heading, so its column is dropped and the room goes to the
    // others.
    Colunas({C("Código", "COD"), C("Placa", "PLACA"), C("Veículo", "DESCRICAO"), C("Ano", "ANO"), C("Cor", "COR"),
             C("Combustível", "NOMECOMBUST")},
            {16, 22, 70, 14, 30, 38});
    Total(S("Total de Veículos:"));
}

Tfrm_rel_veiculo_class_tr::Tfrm_rel_veiculo_class_tr(QWidget* parent) : TRelCadastroTr(parent)
{
    Titulo(S("Cadastro de Veículos Simplificado Classificado por Grupo"));
    Grupo(S("Combustível:"), QStringLiteral("NOMECOMBUST"), Campo("NOMECOMBUST"));
    // Grouped by fuel, so here the brand returns as a column and the fuel leaves.
    Colunas({C("Código", "COD"), C("Placa", "PLACA"), C("Veículo", "DESCRICAO"), C("Ano", "ANO"), C("Cor", "COR"),
             C("Marca", "NOMEMARCA")},
            {16, 22, 70, 14, 30, 38});
    Total(S("Total de Veículos:"));
}

Tfrm_rel_veiculo_det_tr::Tfrm_rel_veiculo_det_tr(QWidget* parent) : TRelCadastroTr(parent)
{
    Titulo(S("Cadastro de Veículos Detalhado"));
    // Each line is divided by its own number of values, so the last, with four, has narrower parts
    // than the three above.
    Bloco({{C("Código:", "COD"), C("Placa:", "PLACA"), C("Veículo:", "DESCRICAO")},
           {C("Marca:", "MARCA"), C("Chassi:", "CHASSI"), C("Ano:", "ANO")},
           {C("Cor:", "COR"), C("Combustível:", "NOMECOMBUST"), C("Passageiros:", "PASSAGEIRO")},
           {C("Patrimônio:", "PATRIMONIO"), C("Tanque:", "CAPACIDADE", kDuas), C("Consumo Máximo:", "CONSMAXIMO", kDuas),
            C("Consumo Mínimo:", "CONSMINIMO", kDuas)}});
    Total(S("Total de Veículos:"));
}

Tfrm_rel_veiculo_det_grup_tr::Tfrm_rel_veiculo_det_grup_tr(QWidget* parent) : TRelCadastroTr(parent)
{
    Titulo(S("Cadastro de Veículos Detalhado Classificado por Grupo"));
    Grupo(QStringLiteral("Marca:"), QStringLiteral("NOMEMARCA"), Campo("NOMEMARCA"));
    // With the brand in the heading, the asset number moves up into its place and every line holds
    // three values.
    Bloco({{C("Código:", "COD"), C("Placa:", "PLACA"), C("Veículo:", "DESCRICAO")},
           {C("Patrimônio:", "PATRIMONIO"), C("Chassi:", "CHASSI"), C("Ano:", "ANO")},
           {C("Cor:", "COR"), C("Combustível:", "NOMECOMBUST"), C("Passageiros:", "PASSAGEIRO")},
           {C("Tanque:", "CAPACIDADE", kDuas), C("Consumo Máximo:", "CONSMAXIMO", kDuas), C("Consumo Mínimo:", "CONSMINIMO", kDuas)}});
    Total(S("Total de Veículos:"));
}

Tfrm_rel_veiculo_det_class_tr::Tfrm_rel_veiculo_det_class_tr(QWidget* parent) : TRelCadastroTr(parent)
{
    Titulo(S("Cadastro de Veículos Detalhado Classificado por Grupo"));
    Grupo(S("Combustível:"), QStringLiteral("NOMECOMBUST"), Campo("NOMECOMBUST"));
    // The fuel is in the heading here, and the asset number takes its slot in the third line.
    Bloco({{C("Código:", "COD"), C("Placa:", "PLACA"), C("Veículo:", "DESCRICAO")},
           {C("Marca:", "MARCA"), C("Chassi:", "CHASSI"), C("Ano:", "ANO")},
           {C("Cor:", "COR"), C("Patrimônio:", "PATRIMONIO"), C("Passageiros:", "PASSAGEIRO")},
           {C("Tanque:", "CAPACIDADE", kDuas), C("Consumo Máximo:", "CONSMAXIMO", kDuas), C("Consumo Mínimo:", "CONSMINIMO", kDuas)}});
    Total(S("Total de Veículos:"));
}

// ------------------------------------------------------------ drivers

Tfrm_rel_motorista_tr::Tfrm_rel_motorista_tr(QWidget* parent) : TRelCadastroTr(parent)
{
    Titulo(S("Cadastro de Motorista Simplificado"));
    // The CPF and the category are calculated: one needs punctuation, the other is stored as a
    // number.
    Colunas({C("Código", "COD"), C("Nome", "NOME"), C("Identidade", "IDETI"), T("CPF", Cpf), C("Data Nascimento", "NASCIMENTO", kData),
             T("Categoria", Categoria)},
            {16, 74, 24, 28, 28, 20});
    Total(S("Total de Motorista:"));
}

Tfrm_rel_motorista_grupo_tr::Tfrm_rel_motorista_grupo_tr(QWidget* parent) : TRelCadastroTr(parent)
{
    Titulo(S("Cadastro de Motorista Simplificado Classificado por Grupo"));
    // Breaks on the stored category number but prints the text that Categoria makes of it.
    Grupo(QStringLiteral("Categoria:"), QStringLiteral("CATEGORIA"), Categoria);
    Colunas({C("Código", "COD"), C("Nome", "NOME"), C("Identidade", "IDETI"), T("CPF", Cpf), C("Data Nascimento", "NASCIMENTO", kData)},
            {16, 90, 26, 30, 28});
    Total(S("Total de Motorista:"));
}

Tfrm_rel_motorista_det_tr::Tfrm_rel_motorista_det_tr(QWidget* parent) : TRelCadastroTr(parent)
{
    Titulo(S("Cadastro de Motorista Detalhado"));
    // Name and notes each have a line to themselves, for the full width; being alone is also what
    // turns the notes into a memo.
    Bloco({{C("Código:", "COD"), C("Identidade:", "IDETI"), T("CPF:", Cpf)},
           {C("Nome:", "NOME")},
           {T("Categoria:", Categoria), C("Registro:", "REGISTRO"), C("Validade:", "VALIDADE", kData)},
           {C("Emissão:", "EMISSAO", kData), C("1ª Habilitação:", "HABILITACAO", kData), C("Data Nascimento:", "NASCIMENTO", kData)},
           {C("Observação:", "OBSERVA")}});
    Total(S("Total de Motorista:"));
}

Tfrm_rel_motorista_det_grupo_tr::Tfrm_rel_motorista_det_grupo_tr(QWidget* parent) : TRelCadastroTr(parent)
{
    Titulo(S("Cadastro de Motorista Detalhado Classificado por Grupo"));
    Grupo(QStringLiteral("Categoria:"), QStringLiteral("CATEGORIA"), Categoria);
    // The birth date fills the place the category left, so the line with the issue date holds two
    // values, each with half the width.
    Bloco({{C("Código:", "COD"), C("Identidade:", "IDETI"), T("CPF:", Cpf)},
           {C("Nome:", "NOME")},
           {C("Data Nascimento:", "NASCIMENTO", kData), C("Registro:", "REGISTRO"), C("Validade:", "VALIDADE", kData)},
           {C("Emissão:", "EMISSAO", kData), C("1ª Habilitação:", "HABILITACAO", kData)},
           {C("Observação:", "OBSERVA")}});
    Total(S("Total de Motorista:"));
}

// ------------------------------------------------------------ distances, material

Tfrm_rel_distancia_tr::Tfrm_rel_distancia_tr(QWidget* parent) : TRelCadastroTr(parent)
{
    Titulo(S("Cadastro de Distâncias"));
    // The distance is aligned right, heading included, and keeps the default format.
    Colunas({C("Código", "COD"), C("Origem", "SAIDA"), C("Destino", "CHEGADA"), C("Distância em Km", "KM", TReportFormat(), true)},
            {20, 70, 70, 30});
    Total(S("Total de Distâncias:"));
}

Tfrm_rel_material_tr::Tfrm_rel_material_tr(QWidget* parent) : TRelCadastroTr(parent)
{
    Titulo(QStringLiteral("Cadastro de Material"));
    // The price is aligned right with two decimals, so the decimal separators line up.
    Colunas({C("Código", "COD"), C("Descrição", "DESCRICAO"), C("Valor", "VALOR", kDuas, true)}, {20, 140, 30});
    Total(QStringLiteral("Total de Materiais:"));
}
