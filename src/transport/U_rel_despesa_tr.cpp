/*
 * Defines three layouts of one expense listing, differing in whether the rows are grouped and by
 * which column. Each constructor hands the base class a title, an optional group, the columns with
 * their widths and a total caption; the small builders below describe one column each. Nothing
 * here reads or sorts rows.
 */
#include "U_rel_despesa_tr.h"

#include "ClassRegistry.h"
#include "URelTransporte.h"

REGISTRA_CLASSE(Tfrm_rel_despesa_tr);
REGISTRA_CLASSE(Tfrm_rel_despesa_grupo_tr);
REGISTRA_CLASSE(Tfrm_rel_despesa_class_tr);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The row holds a code for the origin, and RelTransporte supplies the text to print. The function
// serves both as a column and as the group's text.
QVariant Origem(const TReportRow& r) { return RelTransporte::OrigemDespesa(r.value(QStringLiteral("ORIGEM"))); }
QVariant Tipo(const TReportRow& r) { return RelTransporte::TipoDespesa(r.value(QStringLiteral("TIPO"))); }

// The braces fill Valor by position, so these three builders must follow the order of its members.
// Campo names a column of the row, while Texto leaves the name empty and passes a function
// instead.
TRelCadastroTr::Valor Campo(const char* titulo, const char* campo) { return {S(titulo), QLatin1String(campo), {}, {}, false, false}; }
TRelCadastroTr::Valor Texto(const char* titulo, TReportCalc calc) { return {S(titulo), QString(), std::move(calc), {}, false, false}; }
TRelCadastroTr::Valor Reserva() { return {QStringLiteral("Reserva"), QStringLiteral("RESERVA"), {}, {}, false, true}; }

} // namespace

Tfrm_rel_despesa_tr::Tfrm_rel_despesa_tr(QWidget* parent) : TRelCadastroTr(parent)
{
    Titulo(QStringLiteral("Cadastro de Despesa"));
    // One width per column, in the same order: 18 + 82 + 36 + 30 + 24 = 190. The grouped layouts
    // drop the column they group by and share out the same 190.
    Colunas({Campo("Código", "COD"), Campo("Descrição", "DESCRICAO"), Texto("Origem", Origem), Texto("Tipo", Tipo), Reserva()},
            {18, 82, 36, 30, 24});
    Total(QStringLiteral("Total de Despesas:"));
}

Tfrm_rel_despesa_grupo_tr::Tfrm_rel_despesa_grupo_tr(QWidget* parent) : TRelCadastroTr(parent)
{
    Titulo(QStringLiteral("Cadastro de Despesa Classificado por Grupo"));
    Grupo(QStringLiteral("Origem:"), QStringLiteral("ORIGEM"), Origem);
    Colunas({Campo("Código", "COD"), Campo("Descrição", "DESCRICAO"), Texto("Tipo", Tipo), Reserva()}, {18, 110, 36, 26});
    Total(QStringLiteral("Total de Despesas:"));
}

Tfrm_rel_despesa_class_tr::Tfrm_rel_despesa_class_tr(QWidget* parent) : TRelCadastroTr(parent)
{
    Titulo(QStringLiteral("Cadastro de Despesa Classificado por Grupo"));
    // The group takes the stored column TIPO and, apart from it, the function that words it.
    Grupo(QStringLiteral("Tipo:"), QStringLiteral("TIPO"), Tipo);
    Colunas({Campo("Código", "COD"), Campo("Descrição", "DESCRICAO"), Texto("Origem", Origem), Reserva()}, {18, 110, 36, 26});
    Total(QStringLiteral("Total de Despesas:"));
}
