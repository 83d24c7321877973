/*
 * Draws the back of the appointment card as one title band: a heading row over eighteen empty
 * lines, with no data set behind it. The constructor does all the work, walking the columns from
 * left to right and drawing each heading and then the boxes below it. A caller just constructs the
 * object and renders qrpVerso.
 */
#include "uCartaoAgendamentoVerso.h"

namespace {

// Column headings (up to three lines) and widths in millimetres.
struct TColunaVerso {
    QStringList linhas;
    qreal largura;
};

} // namespace

TfrmCartaoAgendamentoVerso::TfrmCartaoAgendamentoVerso(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("frmCartaoAgendamentoVerso"));
    TReport& r = qrpVerso;
    r.Caption = QStringLiteral("Cartão de Agendamento - Verso");
    r.Page.Orientation = TPageOrientation::Landscape;
    r.Page.setMargins(10);
    const QList<TColunaVerso> colunas = {
        {{QStringLiteral("UNIDADE"), QStringLiteral("DE"), QStringLiteral("ORIGEM")}, 34},
        {{QStringLiteral("UNIDADE"), QStringLiteral("DE"), QStringLiteral("DESTINO")}, 34},
        {{QStringLiteral("ESPECIALIDADE")}, 38},
        {{QStringLiteral("NOME DO PROFISSIONAL")}, 58},
        {{QStringLiteral("NÚMERO"), QStringLiteral("DA"), QStringLiteral("CONSULTA")}, 24},
        {{QStringLiteral("DATA DO"), QStringLiteral("ATENDIMENTO"), QStringLiteral("(DIA, MÊS, ANO)")}, 32},
        {{QStringLiteral("HORA"), QStringLiteral("MARCADA")}, 22},
        {{QStringLiteral("ATENDIMENTO"), QStringLiteral("REALIZADO")}, 34},
    };
    const qreal cabecalho = 16;
    const qreal linha = 9;
    const int linhas = 18;
    // 16 + 9 x 18 + 1 = 179 mm, the last millimetre being room below the bottom boxes.
    TReportBand& b = r.TitleBand(cabecalho + linha * linhas + 1);
    // Left edge of the current column. The widths add up to 276 mm, so widening one column usually
    // means narrowing another.
    qreal x = 0;
    for (const auto& c : colunas) {
        // Recognises the attendance column by its heading text, so rewording that heading would
        // drop the SIM/NÃO split. This heading is 11 mm tall, leaving 5 mm for the two
        // sub-headings, and the 34 mm column becomes two boxes of 17.
        const bool realizado = c.linhas.first() == QLatin1String("ATENDIMENTO") && c.linhas.size() == 2;
        b.AddMemo(x, 0, c.largura, realizado ? cabecalho - 5 : cabecalho, c.linhas.join(QLatin1Char('\n')))
            .center()
            .middle()
            .bold()
            .size(7)
            .framed();
        if (realizado) {
            b.AddLabel(x, cabecalho - 5, c.largura / 2, 5, QStringLiteral("SIM")).center().middle().bold().size(7).framed();
            b.AddLabel(x + c.largura / 2, cabecalho - 5, c.largura / 2, 5, QStringLiteral("NÃO"))
                .center()
                .middle()
                .bold()
                .size(7)
                .framed();
        }
        for (int i = 0; i < linhas; ++i) {
            if (realizado) {
                b.AddRect(x, cabecalho + i * linha, c.largura / 2, linha);
                b.AddRect(x + c.largura / 2, cabecalho + i * linha, c.largura / 2, linha);
            } else {
                b.AddRect(x, cabecalho + i * linha, c.largura, linha);
            }
        }
        x += c.largura;
    }
}
