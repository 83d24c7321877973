/*
 * Builds the passenger list as a report drawn wholly in the page header band. Campos, Autoridade
 * and PreencheVagas supply the texts and must come before Gera, which has Monta place them on the
 * page and then renders the result. Monta reads those values once, so later changes do not reach
 * the report it returned.
 */
#include "U_impressao_tr.h"

#include "ReportDocument.h"

namespace {
// Reads the literal as UTF-8, which keeps the accents of the Portuguese texts.
QString S(const char* t) { return QString::fromUtf8(t); }
} // namespace

Tfrm_impressao_tr::Tfrm_impressao_tr()
{
    qrpPrincipal.Caption = QStringLiteral("Lista de Passageiros");
    qrpPrincipal.Font.Size = 8;
    qrpPrincipal.Page.setMargins(8);
}

void Tfrm_impressao_tr::Autoridade(bool daer, const QStringList& logos)
{
    // Emptied for both authorities, so a switch away from the DAER leaves none of its logos
    // behind.
    m_logos.clear();
    if (daer) {
        m_titulo = S("SECRETARIA DOS TRANSPORTES DEPARTAMENTO AUTÔNOMO DE ESTRADAS DE RODAGEM DIRETORIA DE OPERAÇÃO E CONCESSÕES "
                     "DEPARTAMENTO DE TRANSPORTE COLETIVO");
        m_assinatura = S("* Em caso de substituição de veículo comunicar ao DAER                 Carimbo e Assinatura Fiscalização do DAER");
        for (const QString& arquivo : logos) m_logos << QImage(arquivo);   // a file that is missing leaves its place empty
    } else {
        // The space and line break leave the first line of the title memo blank and put the name
        // on the second.
        m_titulo = S(" \nDEPARTAMENTO DE TRANSPORTES E TERMINAIS");
        m_assinatura = S("* Em caso de substituição de veículo comunicar ao DETER                 Carimbo e Assinatura Fiscalização do DETER");
    }
}

// Every slot is blanked first, so a shorter list leaves no names from an earlier one. Three rows
// fill nome1 to nome3 and leave 4 to 56 empty; rows past the 56th are not printed.
void Tfrm_impressao_tr::PreencheVagas(const QVector<QVariantList>& linhas)
{
    m_vagas.clear();
    for (int j = 1; j <= kVagas; ++j) {
        m_vagas[QStringLiteral("nome%1").arg(j)] = QString();
        m_vagas[QStringLiteral("id%1").arg(j)] = QString();
    }
    for (int j = 1; j <= kVagas && j <= linhas.size(); ++j) {
        const QVariantList& l = linhas[j - 1];
        const QString rg = l.value(2).toString().trimmed();
        m_vagas[QStringLiteral("nome%1").arg(j)] = l.value(0).toString().trimmed();
        m_vagas[QStringLiteral("id%1").arg(j)] = rg.isEmpty() ? l.value(1).toString().trimmed() : rg;
    }
}

std::shared_ptr<TReportDocument> Tfrm_impressao_tr::Gera()
{
    Monta();
    return qrpPrincipal.Render();
}

void Tfrm_impressao_tr::Monta()
{
    TReportBand& b = qrpPrincipal.PageHeader(270);
    // Three logos across the top when the installation supplies them.
    for (int i = 0; i < m_logos.size() && i < 3; ++i)
        if (!m_logos[i].isNull()) b.AddPicture(i * 70, 0, 20, 20, m_logos[i]).fit(TPictureFit::KeepAspect);
    b.AddMemo(22, 0, 150, 14, m_titulo).bold().center().named(QStringLiteral("memoTitulo"));
    b.AddLabel(0, 16, 194, 6, S("RELAÇÃO DE PASSAGEIROS")).bold().size(12).center();
    // Prints a bold caption and, right where its width ends, the value. The name is both the key
    // in Campos and the name of the printed label, and a missing key prints as blank. For recefi
    // the caption starts at 130 with width 30, so the value runs from 160 to 194.
    auto campo = [this, &b](qreal x, qreal y, qreal wl, const char* rotulo, qreal wc, const char* nome) {
        b.AddLabel(x, y, wl, 5, S(rotulo)).bold();
        b.AddLabel(x + wl, y, wc, 5, Campos.value(QLatin1String(nome))).named(QLatin1String(nome));
    };
    campo(0, 24, 26, "Nome Empresa:", 100, "empresa");
    campo(130, 24, 30, "n.º do RECEFI:", 34, "recefi");
    campo(0, 30, 16, "Placas:", 30, "placa");
    campo(50, 30, 30, "Ano Fabricação:", 20, "ano");
    campo(105, 30, 32, "Nota Fiscal n.º:", 57, "nota");
    campo(0, 36, 42, "Data início da viagem:", 25, "inicio_d");
    campo(70, 36, 11, "Hora:", 20, "inicio_h");
    campo(105, 36, 32, "Data do Retorno:", 25, "retorno_d");
    campo(165, 36, 11, "Hora:", 18, "retorno_h");
    campo(0, 42, 34, "Cidade de Origem:", 60, "cidade_o");
    campo(97, 42, 35, "Cidade de Destino:", 62, "cidade_d");
    campo(0, 48, 36, "Endereço da Saída:", 158, "endereco");
    campo(0, 54, 40, "Distância da Viagem:", 15, "km");
    b.AddLabel(55, 54, 55, 5, QStringLiteral("km  Nome do Guia de Turismo:")).bold();
    b.AddLabel(110, 54, 84, 5, Campos.value(QStringLiteral("guia"))).named(QStringLiteral("guia"));
    campo(0, 60, 34, "Cadastro no MTUR:", 60, "mtur");
    const qreal topo = 68, altura = 6.5;
    for (int coluna = 0; coluna < 2; ++coluna) {
        const qreal x = coluna * 98;
        b.AddLabel(x, topo, 10, 5, S("n.º")).bold();
        b.AddLabel(x + 10, topo, 60, 5, QStringLiteral("Nome do Passageiro")).bold();
        b.AddLabel(x + 70, topo, 26, 5, S("Rg/Certidão")).bold();
        for (int i = 0; i < 28; ++i) {
            // The left column numbers 1 to 28 and the right one 29 to 56: column 1, row 0 gives 28
            // + 0 + 1 = 29. Two columns of 28 must add up to kVagas, or slots filled by
            // PreencheVagas would go unprinted.
            const int j = coluna * 28 + i + 1;
            const qreal y = topo + 6 + i * altura;
            b.AddLabel(x, y, 10, 5, QStringLiteral("%1").arg(j, 2, 10, QLatin1Char('0'))).framed(fsBottom);
            b.AddLabel(x + 10, y, 60, 5, m_vagas.value(QStringLiteral("nome%1").arg(j))).framed(fsBottom).named(QStringLiteral("nome%1").arg(j));
            b.AddLabel(x + 70, y, 26, 5, m_vagas.value(QStringLiteral("id%1").arg(j))).framed(fsBottom).named(QStringLiteral("id%1").arg(j));
        }
    }
    // Just below the last slot row: 68 + 6 + 28 * 6.5 + 4 = 260. Changing the row count or height
    // moves the footer with it.
    const qreal rodape = topo + 6 + 28 * altura + 4;
    campo(0, rodape, 12, "Local:", 80, "local");
    campo(100, rodape, 11, "Data:", 30, "data");
    b.AddLabel(0, rodape + 12, 194, 5, m_assinatura).named(QStringLiteral("lblAssinatura"));
    // The detail band has no height because the header already holds the whole form.
    qrpPrincipal.Detail(0);
}
