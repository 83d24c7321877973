/*
 * Draws the numbered hospital admission form on a single detail band, one page per row. The
 * constructor sets margins and font, then Monta places section bars, boxes, captions and values at
 * fixed coordinates. Values are not read while building: each is a function kept by the report and
 * called with a row when printing, so it must own or outlive whatever it captures. A table of
 * fields drives most of the drawing, and the field number picks the extras such as cell dividers.
 */
#include "URel_LaudoHospitalar.h"

#include "ULaudoInt_Hospitalar.h"

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

QString texto(const TReportRow& r, const char* campo)
{
    return TReportFormat::autoText(r.value(QLatin1String(campo))).trimmed();
}

// The returned function keeps the bare pointer, not a copy of the name, so pass a string literal
// or something that lives as long as the report.
TReportCalc campo(const char* nome)
{
    return [nome](const TReportRow& r) { return QVariant(texto(r, nome)); };
}

// "33 - (  X  ) ACIDENTE DE TRÂNSITO" when the row's value is the option's.
TReportCalc marca(const char* campoValor, int valor, const QString& antes, const QString& marcado, const QString& vazio,
                  const QString& depois)
{
    // Captures by value because the function runs long after the parameters are gone; only
    // campoValor stays a pointer and has to be a literal.
    return [=](const TReportRow& r) {
        const QVariant v = r.value(QLatin1String(campoValor));
        // The null and blank tests come before toInt, which gives 0 for an empty text and would
        // otherwise mark the option numbered 0.
        const bool sim = !v.isNull() && !v.toString().trimmed().isEmpty() && v.toInt() == valor;
        return QVariant(antes + (sim ? marcado : vazio) + depois);
    };
}

// One box of the form: its printed number and caption, its frame on the band, and the function
// giving its content. The number also selects dividers and extra captions, so it can't be changed
// as mere text.
struct Campo {
    int numero;
    const char* titulo;
    qreal x, y, w, h;
    TReportCalc valor;          // empty: nothing printed
    bool memo = false;
};

} // namespace

// Returns lines, not cells: n dividers make n + 1 cells, so 6 gives the seven cells of a CNES and
// 14 the fifteen of a CNS. Zero, the default, leaves the box undivided.
int TfrmRel_LaudoHospitalar::DivisoresCampo(int campo)
{
    switch (campo) {
    case 2:
    case 4: return 6;
    case 7:
    case 29:
    case 46: return 14;
    case 11:
    case 16: return 7;
    case 36:
    case 39: return 13;
    default: return 0;
    }
}

TfrmRel_LaudoHospitalar::TfrmRel_LaudoHospitalar()
{
    qrpPrincipal.Caption = S("LAUDO PARA SOLICITAÇÃO DE AUTORIZAÇÃO DE INTERNAÇÃO HOSPITALAR");
    // The coordinates in Monta assume these margins: an A4 width of 210 less 10 on each side
    // leaves the 190 that the full-width boxes use.
    qrpPrincipal.Page.setMargins(10);
    qrpPrincipal.Font.Family = QStringLiteral("Arial");
    qrpPrincipal.Font.Size = 8;
    Monta();
}

void TfrmRel_LaudoHospitalar::Monta()
{
    // The last boxes start at 261 and are 10 high, ending at 271, just inside the band.
    TReportBand& b = qrpPrincipal.Detail(272);
    b.ForceNewPage = true;

    // header
    b.AddLabel(0, 0, 25, 9, QStringLiteral("SUS")).bold().size(20);
    b.AddLabel(26, 0, 60, 4, S("Sistema Único de Saúde")).size(7);
    b.AddLabel(26, 4, 60, 4, S("Ministério da Saúde")).size(7);
    b.AddLabel(140, 0, 22, 4, QStringLiteral("Documento:")).bold().right();
    b.AddField(163, 0, 27, 4, QStringLiteral("COD"));
    b.AddLabel(0, 11, 190, 6, S("LAUDO PARA SOLICITAÇÃO DE AUTORIZAÇÃO DE INTERNAÇÃO HOSPITALAR")).bold().size(11).center();

    // A bar is 4 high and the boxes under it start right at its lower edge: the bar at 19 is
    // followed by boxes at 23, the one at 42 by boxes at 46.
    const auto secao = [&b](qreal y, const QString& t) {
        b.AddLabel(0, y, 190, 4, t).bold().size(7).center().fill(QColor(0xD9, 0xD9, 0xD9)).framed();
    };
    const QString semMarca = QStringLiteral("(     )"), comMarca = QStringLiteral("(  X  )");
    // Capturing by reference is fine here because this helper is called only within Monta; marca
    // copies the texts into the function that outlives it.
    const auto acidente = [&](int valor, const char* numero, const QString& rotulo) {
        return marca("TPACID", valor, QLatin1String(numero) + QStringLiteral(" - "), comMarca, semMarca, QLatin1Char(' ') + rotulo);
    };
    // Exactly one of the two marks is set: "F" in either letter case marks Fem. 3, and other
    // values mark Masc. 1.
    const TReportCalc sexo = [](const TReportRow& r) {
        const bool f = texto(r, "SEXO_PACIENTES").toUpper() == QLatin1String("F");
        return QVariant((f ? QStringLiteral("(   )") : QStringLiteral("( X )")) + QStringLiteral(" Masc. 1     ")
                        + (f ? QStringLiteral("( X )") : QStringLiteral("(   )")) + QStringLiteral(" Fem. 3"));
    };
    // The wording comes from the static helpers of TfrmLaudoInt_Hospitalar, as does the address
    // below, so a change there also changes this form.
    const TReportCalc responsavel = [](const TReportRow& r) {
        return QVariant(TfrmLaudoInt_Hospitalar::TextoResponsavel(texto(r, "SEXO_PACIENTES"), texto(r, "NMAE_PACIENTES"),
                                                                  r.str(QStringLiteral("RESP"))));
    };
    const TReportCalc endereco = [](const TReportRow& r) {
        return QVariant(TfrmLaudoInt_Hospitalar::TextoEndereco(r.value(QStringLiteral("NOME_RUAS")), texto(r, "NUME_PACIENTES"),
                                                               texto(r, "COMP_PACIENTES"), r.value(QStringLiteral("NOME_BAIRROS"))));
    };
    const TReportCalc vinculo = [](const TReportRow& r) {
        static const char* const nomes[] = {"EMPREGADO", "EMPREGADOR", "AUTÔNOMO", "DESEMPREGADO", "APOSENTADO", "NÃO SEGURADO"};
        const QVariant v = r.value(QStringLiteral("VINCULO"));
        // VINCULO is an index into nomes, so 2 marks AUTÔNOMO. A null or blank value becomes -1,
        // which matches no index and leaves the six options unmarked for filling in by hand.
        const int escolhido = v.isNull() || v.toString().trimmed().isEmpty() ? -1 : v.toInt();
        QStringList partes;
        for (int i = 0; i < 6; ++i)
            partes << (i == escolhido ? QStringLiteral("( X ) ") : QStringLiteral("(    ) ")) + QString::fromUtf8(nomes[i]);
        return QVariant(partes.join(QStringLiteral("   ")));
    };

    secao(19, S("Indentificação do Estabelecimento de Saúde"));
    secao(42, S("Identificação do Paciente"));
    secao(94, S("JUSTIFICATIVA DA INTERNAÇÃO"));
    secao(170, QStringLiteral("PROCEDIMENTO SOLICITADO"));
    secao(202, S("PREENCHER EM CASO DE CAUSAS EXTERNAS (ACIDENTES OU VIOLÊNCIAS)"));

    // Numbers 33 to 35 are absent because the accident marks are drawn after the loop. An empty
    // function, as in the signature boxes, prints the frame and caption alone.
    const Campo campos[] = {
        {1, "NOME DO ESTABELECIMENTO SOLICITANTE", 0, 23, 150, 9, campo("ESTSOL")},
        {2, "CNES", 150, 23, 40, 9, campo("CNESSOL")},
        {3, "NOME DO ESTABELECIMENTO EXECUTANTE", 0, 32, 150, 9, campo("ESTEXE")},
        {4, "CNES", 150, 32, 40, 9, campo("CNESEXE")},
        {5, "NOME DO PACIENTE", 0, 46, 150, 9, campo("NOME_PACIENTES")},
        {6, "Nº DO PRONTUÁRIO", 150, 46, 40, 9, campo("PRONT")},
        {7, "CARTÃO NACIONAL DE SAÚDE (CNS)", 0, 55, 75, 9, campo("NSUS")},
        {8, "DATA DE NASCIMENTO", 75, 55, 40, 9, campo("NASC_PACIENTES")},
        {9, "SEXO", 115, 55, 75, 9, sexo},
        {10, "NOME DA MÃE OU RESPONSAVEL", 0, 64, 125, 9, responsavel},
        {11, "TELEFONE DE CONTATO", 125, 64, 65, 9, campo("FONE_PACIENTES")},
        {12, "ENDEREÇO(RUA, Nº, BAIRRO)", 0, 73, 190, 9, endereco},
        {13, "MUNICIPIO DE RESIDÊNCIA", 0, 82, 105, 9, campo("NOME_CIDADES")},
        {14, "CÓD. IBGE MUNICIPIO", 105, 82, 35, 9, campo("CODI_CIDADES")},
        {15, "UF", 140, 82, 15, 9, campo("UF")},
        {16, "CEP", 155, 82, 35, 9, campo("CEPE_PACIENTES")},
        {17, "PRINCIPAIS SINAIS E SINTOMAS CLÍNICOS", 0, 98, 190, 20, campo("SINTCLINICOS"), true},
        {18, "CONDIÇÕES QUE JUSTIFICAM A INTERNAÇÃO", 0, 118, 190, 20, campo("JUSTIF"), true},
        {19, "PRINCIPAIS RESULTADOS DE PROVAS DIAGNÓSTICAS (RESULTADOS DE EXAMES REALIZADOS)", 0, 138, 190, 20,
         campo("RESEXAMES"), true},
        {20, "DIAGNOSTICO INICIAL", 0, 158, 100, 9, campo("DIAGINICIAL")},
        {21, "CID 10 PRINCIPAL", 100, 158, 30, 9, campo("CID10PRINC")},
        {22, "CID 10 SECUNDÁRIO", 130, 158, 30, 9, campo("CID10SEC")},
        {23, "CID 10 CAUSAS ASSOCIADAS", 160, 158, 30, 9, campo("CID10CA")},
        {24, "DESCRIÇÃO DO PROCEDIMENTO SOLICITADO", 0, 174, 150, 9, campo("NOMEPROCED")},
        {25, "CÓDIGO DO PROCEDIMENTO", 150, 174, 40, 9, campo("PROCED")},
        {26, "CLÍNICA", 0, 183, 45, 9, campo("CLINICA")},
        {27, "CARÁTER DA INTERNAÇÃO", 45, 183, 40, 9, campo("CARATER")},
        {28, "DOCUMENTO", 85, 183, 35, 9, [](const TReportRow&) { return QVariant(QStringLiteral("(  ) CNS   (  ) CPF")); }},
        {29, "Nº DOCUMENTO (CNS/CPF) DO PROFISSIONAL SOLICITANTE/ASSISTENTE", 120, 183, 70, 9, campo("NDOC")},
        {30, "NOME DO PROFISSIONAL SOLICITANTE/ASSISTENTE", 0, 192, 100, 9, campo("NOMEPROF")},
        {31, "DATA DA SOLICITAÇÃO", 100, 192, 35, 9, campo("DTSOLICIT")},
        {32, "ASSINATURA E CARIMBO (Nº DO REGISTRO DO CONSELHO)", 135, 192, 55, 9, {}},
        {36, "CNPJ DA SEGURADORA", 0, 215, 70, 9, campo("CNPJSEG")},
        {37, "Nº DO BILHETE", 70, 215, 60, 9, campo("NBILHETE")},
        {38, "SÉRIE", 130, 215, 60, 9, campo("SERIE")},
        {39, "CNPJ EMPRESA", 0, 224, 70, 9, campo("CNPJEMP")},
        {40, "CNAE DA EMPRESA", 70, 224, 60, 9, campo("CNAEEMP")},
        {41, "CBOR", 130, 224, 60, 9, campo("CBOR")},
        {42, "VINCULO COM A PREVIDÊNCIA", 0, 233, 190, 9, vinculo},
        {43, "NOME DO PROFISSIONAL AUTORIZADOR", 0, 243, 110, 9, campo("PROFAUT")},
        {44, "CÓD. ORGÃO EMISSOR", 110, 243, 80, 9, campo("CODORGAOEM")},
        {45, "DOCUMENTO", 0, 252, 45, 9, [](const TReportRow&) { return QVariant(QStringLiteral("(    ) CNS       (    ) CPF")); }},
        {46, "Nº DOCUMENTO (CNS/CPF) DO PROFISSIONAL AUTORIZADOR", 45, 252, 75, 9, campo("NDOCAUT")},
        {47, "DATA DA AUTORIZAÇÃO", 120, 252, 70, 9, campo("DTAUT")},
        {48, "ASSINATURA E CARIMBO (Nº DO REGISTRO DO CONSELHO)", 0, 261, 95, 10, {}},
        {49, "Nº DA AUTORIZAÇÃO DE INTERNAÇÃO HOSPITALAR", 95, 261, 95, 10, {}},
    };
    // Each box is drawn as frame, caption, then value; the value starts 4.6 below the top, so a
    // box 9 high leaves it a line of 4 under the caption.
    for (const Campo& c : campos) {
        b.AddRect(c.x, c.y, c.w, c.h);
        // A long caption takes a second line rather than being cut.
        b.AddLabel(c.x + 1, c.y + 0.4, c.w - 2, 4.4, QString::number(c.numero) + QStringLiteral(" - ") + S(c.titulo))
            .size(5)
            .memo(false);
        if (c.numero == 11) {
            b.AddLabel(c.x + 1, c.y + 2.6, 12, 2.2, QStringLiteral("DDD")).size(4);
            b.AddLabel(c.x + 14, c.y + 2.6, 30, 2.2, S("Nº DO TELEFONE")).size(4);
        }
        // Has to stay ahead of the dividers, whose print condition calls the value function.
        if (!c.valor) continue;
        TReportItem& v = b.AddCalc(c.x + 1, c.y + 4.6, c.w - 2, c.h - 5, c.valor);
        if (c.memo) v.memo(false);
        const int divisores = DivisoresCampo(c.numero);
        // A copy of its own, since the print condition is called when campos, local to this
        // method, no longer exists.
        const TReportCalc valor = c.valor;
        for (int i = 1; i <= divisores; ++i) {
            // Spaces the dividers evenly: field 2 starts at 150 and is 40 wide with 6 dividers, so
            // its cells are 40 / 7, about 5.71, and the first line falls near 155.71.
            const qreal x = c.x + c.w * i / (divisores + 1);
            // The condition is tested per row: a filled value prints without lines through it, an
            // empty one shows the cells.
            b.AddLine(x, c.y + 5.5, x, c.y + c.h).printIf(
                [valor](const TReportRow& r) { return valor(r).toString().trimmed().isEmpty(); });
        }
    }
    // The accident marks, each with its number and label.
    b.AddRect(0, 206, 190, 9);
    // TPACID 0, 1 and 2 stand for the form's numbers 33, 34 and 35; a null or blank TPACID leaves
    // the three unmarked.
    b.AddCalc(1, 208, 62, 5, acidente(0, "33", S("ACIDENTE DE TRÂNSITO")));
    b.AddCalc(64, 208, 62, 5, acidente(1, "34", S("ACIDENTE DE TRABALHO TÍPICO")));
    b.AddCalc(127, 208, 62, 5, acidente(2, "35", QStringLiteral("ACIDENTE DE TRABALHO TRAJETO")));
}
