/*
 * Builds the family reports, most of them from one base constructor whose two flags choose the
 * full or simplified block and whether there is a group. Each concrete class then sets its title
 * and calls montaMembros, which adds the subdetail of family members, read by the family's COD
 * while printing. DefineQuebra and AvancaPagina adjust the finished layout before it is printed.
 * Household codes pass through PalavraDomicilio on their way to the page. The synthetic list
 * stands apart, with one line per family and no members.
 */
#include "U_rel_familia.h"

#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"

#include <QDate>
#include <QMap>

// Looks up the column first and the code within it, ignoring the case of the column and blanks
// around the code: "casa" with 77 gives "Alugado". An unknown column yields an empty inner map,
// and so an empty text, just as an unknown code does.
QString PalavraDomicilio(const QString& coluna, const QVariant& valor)
{
    // Built on the first call and shared by later ones. The keys are text because the codes are
    // compared as trimmed strings, which lets numbers and words such as GERADOR share one table.
    static const QMap<QString, QMap<QString, QString>> palavras = {
        {QStringLiteral("CASA"),
         {{"75", "Próprio"}, {"76", "Financiado"}, {"77", "Alugado"}, {"78", "Arrendado"}, {"79", "Cedido"},
          {"80", "Ocupação"}, {"81", "Situação de Rua"}, {"82", "Outra"}}},
        {QStringLiteral("CONSTRUCAO"),
         {{"109", "Alvenaria com Revestimento"}, {"110", "Alvenaria sem Revestimento"}, {"111", "Taipa com Revestimento"},
          {"112", "Taipa sem Revestimento"}, {"113", "Madeira Emparelhada"}, {"114", "Material Aproveitado"},
          {"115", "Palha"}, {"116", "Outro Material"}}},
        {QStringLiteral("AGUA"),
         {{"117", "Rede Encanada"}, {"118", "Poço ou Nascente"}, {"119", "Cisterna"}, {"120", "Carro Pipa"},
          {"121", "Outros"}}},
        {QStringLiteral("LUZ"),
         {{"REDE_PUBLICA", "Rede Pública"}, {"GERADOR", "Gerador"}, {"OUTROS", "Outros"}, {"NAO_POSSUI", "Não Possui"}}},
        {QStringLiteral("ESGOTO"),
         {{"122", "Rede Pública"}, {"123", "Fossa Séptica"}, {"124", "Fossa Rudimentar"}, {"125", "Direto para Rio/Lago/Mar"},
          {"126", "Céu Aberto"}, {"127", "Outros"}}},
        {QStringLiteral("LIXO"), {{"93", "Coletado"}, {"94", "Queimado/Enterrado"}, {"95", "Céu Aberto"}, {"96", "Outros"}}},
    };
    const QString c = coluna.toUpper();
    // VEICULO and ALUGUEL have no entry in the table, so they must be answered before the lookup.
    // Only "1" counts as having a vehicle; a null or any other value prints "Não possui".
    if (c == QLatin1String("VEICULO"))
        return valor.toString().trimmed() == QLatin1String("1") ? QStringLiteral("Possui") : QStringLiteral("Não possui");
    // A null rent is shown as zero with two decimals, not left blank.
    if (c == QLatin1String("ALUGUEL"))
        return valor.isNull() ? QStringLiteral("0,00") : TReportFormat::number(valor.toDouble(), 2, false);
    return palavras.value(c).value(valor.toString().trimmed());
}

namespace {

QString sexoMembro(const QVariant& sexo, bool abreviado)
{
    if (!abreviado) {
        // SexoExtensoRel writes its result into the Text member of the object it is given, so this
        // small local type stands in for a label.
        struct {
            QString Text;
        } rotulo;
        TFuncaoLocal::SexoExtensoRel(sexo.toString(), &rotulo);
        return rotulo.Text;
    }
    return sexo.toString() == QLatin1String("M") ? QStringLiteral("MASC") : QStringLiteral("FEM.");
}

} // namespace

// Builds everything that does not depend on the concrete class. The title and the members are left
// to the derived constructors, because montaMembros depends on m_identidade, which a derived class
// can change only after this constructor has finished.
Tfrm_rel_familia_base::Tfrm_rel_familia_base(bool completo, bool comQuebra, QWidget* parent)
    : TfrmCustomRel(parent), m_completo(completo)
{
    TReport& r = qrpPrincipal;
    r.Caption = QStringLiteral("Visualização de Impressão");
    QRExprTotal->X = 0;
    QRExprTotal->W = 80;
    QRExprTotal->Align = TReportAlign::Left;
    QRExprTotal->prefix(QStringLiteral("Total de Famílias: "));
    // Each value in the detail band has its own caption beside it, so the report needs no column
    // titles.
    ColumnHeaderBand1->Height = 0;
    // Without a break, grupo, qrlQuebra and qrdbQuebra all stay null; the methods below rely on
    // grupo to tell the two cases apart.
    if (comQuebra) {
        // QUEBRA is the initial column for both key and value, and the caption starts empty;
        // DefineQuebra supplies the real ones.
        grupo = &r.AddGroup(QStringLiteral("QUEBRA"));
        TReportBand& h = grupo->Header(7);
        h.Font.Bold = true;
        qrlQuebra = &h.AddLabel(0, 1, 25, 5, QString()).named(QStringLiteral("qrlQuebra"));
        qrdbQuebra = &h.AddField(26, 1, 150, 5, QStringLiteral("QUEBRA")).named(QStringLiteral("qrdbQuebra"));
        h.AddHLine(6.5);
        TReportBand& f = grupo->Footer(7);
        f.AddCount(0, 1, 80, 5).prefix(QStringLiteral("Total de Famílias: ")).bold();
        // With a break the families are counted in each group footer, and the overall summary is
        // not printed.
        SummaryBand1->Visible = false;
    }
    // The accented captions are given as plain char literals and decoded explicitly as UTF-8.
    const auto texto = [](const char* s) { return QString::fromUtf8(s); };
    TReportBand& d = *DetailBand1;
    // Top of the line being laid out; both helpers capture it by reference, so it must be advanced
    // by 5 after each finished line.
    qreal y = 1;
    // Places a bold caption and its field side by side. For "Descrição:" below, x 36 and caption
    // width 18 put the field at 54, and its width of 130 ends it at 184.
    const auto par = [&](qreal x, const QString& legenda, qreal wLegenda, const QString& campo, qreal w) -> TReportItem& {
        d.AddLabel(x, y, wLegenda, 4.5, legenda).bold();
        return d.AddField(x + wLegenda, y, w, 4.5, campo);
    };
    // Like par, but the value goes through PalavraDomicilio. The inner lambda copies coluna
    // because it runs at print time, long after this constructor's locals are gone.
    const auto palavra = [&](qreal x, const QString& legenda, qreal wLegenda, const QString& coluna, qreal w) {
        d.AddLabel(x, y, wLegenda, 4.5, legenda).bold();
        d.AddCalc(x + wLegenda, y, w, 4.5, [coluna](const TReportRow& l) { return PalavraDomicilio(coluna, l.value(coluna)); });
    };
    par(0, texto("Código:"), 14, QStringLiteral("COD"), 20);
    par(36, texto("Descrição:"), 18, QStringLiteral("DESCRICAO"), 130);
    y += 5;
    if (completo) {
        par(0, texto("Logradouro:"), 20, QStringLiteral("NOME_RUAS"), 80);
        par(102, texto("Número:"), 14, QStringLiteral("NUMERO"), 16);
        par(134, texto("Bairro:"), 12, QStringLiteral("NOME_BAIRROS"), 44);
        y += 5;
        par(0, texto("Cidade:"), 14, QStringLiteral("NOME_CIDADES"), 80);
        par(102, texto("UF:"), 8, QStringLiteral("SIGL_UEFE"), 10);
        y += 5;
        // Layouts with a break use shorter captions and narrower caption widths; text and width
        // are chosen by the same flag and must change together.
        palavra(0, comQuebra ? texto("Casa:") : texto("Situação de Moradia:"), comQuebra ? 10 : 34, QStringLiteral("CASA"), 40);
        par(80, texto("Nº de Peças:"), 20, QStringLiteral("PECAS"), 12);
        palavra(120, texto("Aluguel R$:"), 20, QStringLiteral("ALUGUEL"), 30);
        y += 5;
        palavra(0, comQuebra ? texto("Construção:") : texto("Mat. Predom. na Construção:"), comQuebra ? 20 : 44,
                QStringLiteral("CONSTRUCAO"), 50);
        palavra(100, comQuebra ? texto("Água:") : texto("Abastec. Água:"), comQuebra ? 10 : 24, QStringLiteral("AGUA"), 50);
        y += 5;
        palavra(0, texto("Luz:"), 8, QStringLiteral("LUZ"), 30);
        palavra(42, texto("Esgoto:"), 13, QStringLiteral("ESGOTO"), 42);
        palavra(100, comQuebra ? texto("Lixo:") : texto("Dest. Lixo:"), comQuebra ? 9 : 18, QStringLiteral("LIXO"), 50);
        y += 5;
        par(0, texto("Religião:"), 16, QStringLiteral("RELIGIAO"), 50);
        palavra(100, texto("Veículo:"), 14, QStringLiteral("VEICULO"), 30);
        y += 5;
        par(0, texto("Área:"), 10, QStringLiteral("AREA"), 50);
        par(62, texto("Microárea:"), 18, QStringLiteral("MICRO"), 45);
        par(127, texto("Segmento:"), 17, QStringLiteral("SEGMENTO"), 46);
        y += 5;
    } else {
        // The simplified block has just this line after the code and description.
        par(0, texto("Microárea:"), 18, QStringLiteral("MICRO"), 70);
        par(92, texto("Área:"), 10, QStringLiteral("AREA"), 80);
        y += 5;
    }
    // Follows from the lines laid out, so adding one needs no other change. The full block has
    // eight lines, 1 + 8 * 5 + 1 = 42; the simplified one has two, 1 + 2 * 5 + 1 = 12.
    d.Height = y + 1;
}

// Members of each family under it (the statement is bound per family).
void Tfrm_rel_familia_base::montaMembros()
{
    // The statement, the titles and the fields all depend on m_identidade, so the flag must have
    // its final value before this method is called.
    QString sql = QStringLiteral("select p.Nome_Pacientes, tn.Nome as descricao, p.sexo_pacientes, p.nasc_pacientes");
    if (m_identidade) sql += QStringLiteral(", p.rgid_pacientes, p.cpf");
    // The inner join leaves out members with no patient record, while the left joins keep a member
    // whose relationship has no entry and leave its description null.
    sql += QStringLiteral(" from familia2 f INNER JOIN PACIENTES  P ON P.CODI_PACIENTES = F.CODPESSOA "
                          " left join tab_tipo tt on Upper(tt.nome) = 'PARENTESCO'"
                          " left join tab_nome tn on tn.tab_tipo_cod = tt.cod and tn.cod = f.PARENTESCO"
                          " where f.codfamilia = ?");
    m_membros = std::make_unique<RelCadastro::TSubLista>(sql, QStringLiteral("Família não possui pessoas"));
    // Fetches the members as each family prints, keyed by the COD of the family row, which the
    // report's data must therefore contain.
    membros = &qrpPrincipal.Data().AddSubDetail(
        [this](const TReportRow& familia) { return m_membros->Linhas(familia.value(QStringLiteral("COD"))); });
    TReportBand& h = membros->Header(6);
    h.Font.Bold = true;
    h.AddLabel(4, 1, 80, 4.5, QStringLiteral("Pessoas da Família"));
    h.AddLabel(86, 1, 34, 4.5, QStringLiteral("Parentesco"));
    h.AddLabel(122, 1, 22, 4.5, QStringLiteral("Sexo"));
    h.AddLabel(146, 1, 10, 4.5, QStringLiteral("Idade")).right();
    if (m_identidade) {
        h.AddLabel(158, 1, 16, 4.5, QStringLiteral("Identidade"));
        h.AddLabel(176, 1, 14, 4.5, QStringLiteral("Nro CPF"));
    }
    TReportBand& d = membros->Detail(5);
    d.AddField(4, 0.5, 80, 4.5, QStringLiteral("NOME_PACIENTES"));
    d.AddField(86, 0.5, 34, 4.5, QStringLiteral("DESCRICAO"));
    // The list with identity and CPF also uses the short words for sex; the value is copied so
    // that the cell does not depend on the form.
    const bool abreviado = m_identidade;
    // A row with neither birth date nor sex gets an empty cell; without this test the short form
    // would print "FEM." on it.
    d.AddCalc(122, 0.5, 22, 4.5, [abreviado](const TReportRow& l) {
        return l.isNull(QStringLiteral("NASC_PACIENTES")) && l.isNull(QStringLiteral("SEXO_PACIENTES"))
            ? QVariant()
            : QVariant(sexoMembro(l.value(QStringLiteral("SEXO_PACIENTES")), abreviado));
    });
    d.AddCalc(146, 0.5, 10, 4.5, [](const TReportRow& l) {
         // A missing or invalid birth date leaves the age blank instead of computing one from it.
         const QDate n = l.date(QStringLiteral("NASC_PACIENTES"));
         return n.isValid() ? QVariant(TFuncaoGeral::Idade(n)) : QVariant();
     }).right();
    if (m_identidade) {
        d.AddField(158, 0.5, 16, 4.5, QStringLiteral("RGID_PACIENTES"));
        d.AddField(176, 0.5, 14, 4.5, QStringLiteral("CPF"));
    }
    // An empty band that only puts space between one family's members and the next family.
    membros->Footer(2);
}

// Separates what the group breaks on from what it prints. Given only a column, that column does
// both; given a chave as well, the group breaks on chave and prints coluna, so two groups with the
// same name but different keys stay apart.
void Tfrm_rel_familia_base::DefineQuebra(const QString& coluna, const QString& legenda, const QString& chave)
{
    // The caption and value items are created together with the group, so this one test covers all
    // three pointers.
    if (!grupo) return;
    grupo->KeyField = chave.isEmpty() ? coluna : chave;
    qrdbQuebra->Field = coluna;
    qrlQuebra->Text = legenda;
}

// With a group the page break goes on its header, so families of one group still share pages;
// without one it goes on each family.
void Tfrm_rel_familia_base::AvancaPagina(bool avanca)
{
    if (grupo)
        grupo->Header().ForceNewPage = avanca;
    else
        DetailBand1->ForceNewPage = avanca;
}

// The flags passed to the base are completo and comQuebra, in that order; the four classes cover
// their four combinations.
Tfrm_rel_familia::Tfrm_rel_familia(QWidget* parent) : Tfrm_rel_familia_base(true, false, parent)
{
    setObjectName(QStringLiteral("frm_rel_familia"));
    RelCadastro::Cabecalho(*this, QStringLiteral("Cadastro de Família"));
    montaMembros();
}

Tfrm_rel_familia_group::Tfrm_rel_familia_group(QWidget* parent) : Tfrm_rel_familia_base(true, true, parent)
{
    setObjectName(QStringLiteral("frm_rel_familia_group"));
    RelCadastro::Cabecalho(*this, QStringLiteral("Cadastro de Família"));
    montaMembros();
}

Tfrm_rel_familia2::Tfrm_rel_familia2(QWidget* parent) : Tfrm_rel_familia_base(false, false, parent)
{
    setObjectName(QStringLiteral("frm_rel_familia2"));
    RelCadastro::Cabecalho(*this, QStringLiteral("Cadastro de Família Simplificado"));
    // Replaces the general preview caption that the base constructor has set.
    qrpPrincipal.Caption = QStringLiteral("Cadastro de Família Simplificado");
    // Must come before montaMembros, which reads the flag while it builds the statement and the
    // columns.
    m_identidade = true;
    montaMembros();
}

Tfrm_rel_familia_group2::Tfrm_rel_familia_group2(QWidget* parent) : Tfrm_rel_familia_base(false, true, parent)
{
    setObjectName(QStringLiteral("frm_rel_familia_group2"));
    RelCadastro::Cabecalho(*this, QStringLiteral("Cadastro de Família Simplificado Classificado por Grupo"));
    // m_identidade keeps its default here, so this simplified layout prints the long words for sex
    // and no document columns.
    montaMembros();
}

// Derives directly from TfrmCustomRel, so it has no break or member list; the number of people
// must arrive as the column PESSOA in the report's rows.
TfrmRel_FamiliaSintetico::TfrmRel_FamiliaSintetico(QWidget* parent) : TfrmCustomRel(parent)
{
    setObjectName(QStringLiteral("frmRel_FamiliaSintetico"));
    RelCadastro::Cabecalho(*this, QStringLiteral("Relação de Famílias"));
    qrpPrincipal.Caption = QStringLiteral("Relação de Famílias");
    ColumnHeaderBand1->Font.Bold = true;
    ColumnHeaderBand1->AddLabel(0, 1, 100, 5, QStringLiteral("Descrição da Família"));
    ColumnHeaderBand1->AddLabel(102, 1, 16, 5, QStringLiteral("Pessoas")).right();
    ColumnHeaderBand1->AddLabel(122, 1, 40, 5, QStringLiteral("Micro-Area"));
    ColumnHeaderBand1->AddLabel(164, 1, 26, 5, QStringLiteral("SIAB"));
    ColumnHeaderBand1->AddHLine(6.5);
    // Joins code and description in one cell: COD 15 with DESCRICAO "Casa 3" prints "15 - Casa 3".
    DetailBand1->AddCalc(0, 0.5, 100, 4.5, [](const TReportRow& l) {
        return l.str(QStringLiteral("COD")) + QStringLiteral(" - ") + l.str(QStringLiteral("DESCRICAO"));
    });
    DetailBand1->AddField(102, 0.5, 16, 4.5, QStringLiteral("PESSOA")).right();
    DetailBand1->AddField(122, 0.5, 40, 4.5, QStringLiteral("MICRO"));
    DetailBand1->AddField(164, 0.5, 26, 4.5, QStringLiteral("SIAB"));
    DetailBand1->Height = 5.5;
    // This list puts its wording after the total, where the other family layouts put it before.
    QRExprTotal->suffix(QStringLiteral(" Famílias listadas"));
}
