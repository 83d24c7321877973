/*
 * Builds four print layouts, each wholly inside its class's constructor, which fills the bands of
 * qrpPrincipal with fixed texts, fields named after query columns and small callbacks.
 * Construction reads no row: fields and callbacks hold just column names, and the values come from
 * the row handed over when the report runs. Positions are absolute within a band, so a heading in
 * the column header lines up with its value in the detail band only because both use the same x.
 * TqrRelatViagem differs by running a further query for each passenger row, so it also needs a
 * live connection while printing.
 */
#include "URelPassageiros.h"

#include "Db.h"
#include "ReportSource.h"
#include "fCustomRel.h"

namespace {
// Reads a narrow string as UTF-8, which keeps the accents. QStringLiteral takes literals only, so
// texts that arrive as a pointer, such as the titles in the heading loops, have to go through
// here.
QString S(const char* t) { return QString::fromUtf8(t); }

// Makes a callback that prints a date column as dd/MM/yyyy, and nothing when the value is null or
// no date. The callback stores the pointer, not a copy of the name, and runs long after this
// function returns, so campo must outlive the report; the callers here pass string literals.
TReportCalc data(const char* campo)
{
    return [campo](const TReportRow& r) {
        const QDate d = r.value(QLatin1String(campo)).toDate();
        return QVariant(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    };
}

// The same for a time column, under the same rule for campo. Seconds are cut, not rounded:
// 14:30:59 prints as 14:30.
TReportCalc hora(const char* campo)
{
    return [campo](const TReportRow& r) {
        const QTime t = r.value(QLatin1String(campo)).toTime();
        return QVariant(t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString());
    };
}

// Coat of arms, municipality name and the line under it.
void cabecalho(TReportBand& b, qreal largura, const QString& linha)
{
    // The binding goes by position, so these names must keep the order in which BrasaoSessao
    // returns its parts. The second text has no place in this header; TfrmqrComprovReserva draws
    // its own header because it prints that one too.
    const auto [municipio, dizer, brasao] = BrasaoSessao();
    Q_UNUSED(dizer);
    if (!brasao.isNull()) b.AddPicture(0, 0, 16, 16, brasao);
    b.AddLabel(18, 0, largura - 18, 6, municipio).bold().size(12);
    b.AddLabel(18, 6, largura - 18, 5, linha).size(10);
    // Right-aligned against the given width: with 190 the label covers 140 to 190, with 277 it
    // covers 227 to 277. It ends at height 16, level with the coat of arms, so a page header using
    // cabecalho needs at least 16 units and its own texts must start below that.
    b.AddLabel(largura - 50, 12, 50, 4, QStringLiteral("[DATE]  Página [PAGE]")).right();
}

// Draws a row of empty tick boxes, each followed by its name, for filling in by hand. Items
// advance by 32 units, so six of them start at x = 0, 32, 64, 96, 128 and 160; the half unit added
// to y centres the 3-unit box on the 4-unit text.
void equipamentos(TReportBand& b, qreal y, std::initializer_list<const char*> itens)
{
    qreal x = 0;
    for (const char* i : itens) {
        b.AddRect(x, y + 0.5, 3, 3);
        b.AddLabel(x + 4, y, 30, 4, S(i));
        x += 32;
    }
}
} // namespace

TQRPReservaMod2::TQRPReservaMod2()
{
    qrpPrincipal.Caption = S("Relatório de Bordo");
    qrpPrincipal.Font.Size = 9;
    // The height of 26 leaves room under the 16 units of cabecalho for the centred title, which
    // runs from 18 to 24.
    TReportBand& ph = qrpPrincipal.PageHeader(26);
    cabecalho(ph, 190, S("Secretaria da Saúde e Ação Social"));
    ph.AddLabel(0, 18, 190, 6, S("Relatório de Bordo")).bold().size(12).center();
    TReportBand& ch = qrpPrincipal.ColumnHeader(36);
    ch.AddLabel(0, 0, 20, 5, QStringLiteral("Motorista:")).bold();
    ch.AddField(21, 0, 70, 5, QStringLiteral("NOME"));
    ch.AddLabel(95, 0, 12, 5, QStringLiteral("Data:")).bold();
    ch.AddCalc(108, 0, 25, 5, data("DATASAIDA"));
    ch.AddLabel(140, 0, 14, 5, QStringLiteral("Placa:")).bold();
    ch.AddField(155, 0, 35, 5, QStringLiteral("PLACA"));
    ch.AddLabel(0, 6, 28, 5, QStringLiteral("Hora da Saida:")).bold();
    ch.AddCalc(29, 6, 20, 5, hora("HORASAIDA"));
    ch.AddLabel(60, 6, 32, 5, QStringLiteral("Hora da Chegada:")).bold();
    ch.AddCalc(93, 6, 20, 5, hora("HORACHEGADA"));
    ch.AddRect(0, 12, 60, 7);
    ch.AddLabel(1, 13, 58, 5, QStringLiteral("Km Saida:"));
    ch.AddRect(65, 12, 60, 7);
    ch.AddLabel(66, 13, 58, 5, QStringLiteral("Km Chegada:"));
    ch.AddRect(0, 20, 190, 8);
    ch.AddLabel(1, 21, 188, 5, QStringLiteral("Objetivo da viagem:"));
    // Each entry is x, width and title, and its x must match the field of the same column in the
    // detail band below (10, 72, 124, 176). The numbers are written as 10.0 and not 10 because the
    // entries of such a list must share one tuple type; a single integer would stop it compiling.
    for (auto [x, w, t] : {std::tuple{10.0, 60.0, "Usuário"}, std::tuple{72.0, 50.0, "Endereço"}, std::tuple{124.0, 50.0, "Destino"},
                           std::tuple{176.0, 14.0, "Horário"}})
        ch.AddLabel(x, 30, w, 5, S(t)).bold();
    ch.AddHLine(35.5);
    TReportBand& d = qrpPrincipal.Detail(5);
    // The number comes from the row's position in the report, so the query needs no counter column
    // and the numbering follows its sort order. The headings leave the first 10 units free for it.
    d.AddCalc(0, 0, 9, 5, [](const TReportRow& r) { return QVariant(r.line()); }).right().named(QStringLiteral("qrlNumero"));
    d.AddField(10, 0, 60, 5, QStringLiteral("NOME_PACIENTES"));
    d.AddField(72, 0, 50, 5, QStringLiteral("NOME_RUAS"));
    d.AddField(124, 0, 50, 5, QStringLiteral("DESTINO"));
    d.AddCalc(176, 0, 14, 5, hora("HORA"));
    TReportBand& s = qrpPrincipal.Summary(30);
    s.AddLabel(0, 2, 90, 5, QStringLiteral("Outras atividades executadas na mesma saida:")).bold();
    s.AddLine(0, 12, 190, 12);
    s.AddLabel(0, 16, 60, 5, QStringLiteral("Equipamentos de bordo:")).bold();
    equipamentos(s, 22, {"Chave de Roda", "Extintor", "Macaco", "Triângulo", "Estepe", "Oxigênio"});
}

TqrPlanMotorista::TqrPlanMotorista()
{
    qrpPrincipal.Caption = QStringLiteral("Planilha do Motorista");
    qrpPrincipal.Page.Orientation = TPageOrientation::Landscape;
    qrpPrincipal.Font.Size = 9;
    TReportBand& ph = qrpPrincipal.PageHeader(18);
    // 277 is the width used on the landscape pages, against 190 on the boarding report; the page
    // orientation and this number have to change together.
    cabecalho(ph, 277, S("Secretaria Municipal de Saúde e Assistência Social"));
    TReportBand& ch = qrpPrincipal.ColumnHeader(14);
    ch.AddLabel(0, 0, 20, 5, QStringLiteral("Motorista:")).bold();
    ch.AddField(21, 0, 80, 5, QStringLiteral("MOTORA"));
    ch.AddLabel(105, 0, 12, 5, QStringLiteral("Data:")).bold();
    ch.AddCalc(118, 0, 25, 5, data("DATASAIDA"));
    ch.AddLabel(150, 0, 14, 5, QStringLiteral("Placa:")).bold();
    ch.AddField(165, 0, 30, 5, QStringLiteral("PLACA"));
    ch.AddLabel(200, 0, 18, 5, QStringLiteral("Reserva:")).bold();
    ch.AddField(219, 0, 30, 5, QStringLiteral("RESERVA_COD"));
    for (auto [x, w, t] : {std::tuple{0.0, 70.0, "Nome do Paciente"}, std::tuple{72.0, 80.0, "Endereço"},
                           std::tuple{154.0, 60.0, "Local Consulta"}, std::tuple{216.0, 14.0, "Hora"}, std::tuple{232.0, 45.0, "Embarque"}})
        ch.AddLabel(x, 8, w, 5, S(t)).bold();
    ch.AddHLine(13.5);
    TReportBand& d = qrpPrincipal.Detail(5);
    d.AddField(0, 0, 70, 5, QStringLiteral("NOME_PACIENTES"));
    d.AddField(72, 0, 80, 5, QStringLiteral("ENDER"));
    d.AddField(154, 0, 60, 5, QStringLiteral("DESTINO"));
    d.AddCalc(216, 0, 14, 5, hora("HORA"));
    d.AddField(232, 0, 45, 5, QStringLiteral("EMBARQUE"));
}

// The parameters are positional: first the passenger, then the reservation. The inner join drops a
// passenger link whose ACOMPANHANTE matches no register row, so such a passenger simply gets no
// companion line.
QString TqrRelatViagem::SqlAcompanhante()
{
    return QStringLiteral("select t.NOME, t.IDENTIDADE from RESXPAC x join TRACOMPANHANTES t on t.COD = x.ACOMPANHANTE "
                          "where x.CODPAC = ? and x.CODRES = ?");
}

// The connection is stored without ownership and used only when rows print, so it must stay open
// until the report has run. The companion callback also captures this object's address, so the
// layout must stay where it was built and not be copied or moved before printing.
TqrRelatViagem::TqrRelatViagem(DbConnection* conexao) : m_conexao(conexao)
{
    qrpPrincipal.Caption = QStringLiteral("Relatório de Viagem");
    qrpPrincipal.Page.Orientation = TPageOrientation::Landscape;
    qrpPrincipal.Font.Size = 9;
    TReportBand& ph = qrpPrincipal.PageHeader(18);
    cabecalho(ph, 277, S("Secretaria Municipal de Saúde"));
    TReportBand& ch = qrpPrincipal.ColumnHeader(26);
    ch.AddLabel(0, 0, 20, 5, QStringLiteral("Motorista:")).bold();
    ch.AddField(21, 0, 70, 5, QStringLiteral("MOTORA"));
    ch.AddLabel(95, 0, 32, 5, S("Data/Hora Saída:")).bold();
    // Date and time are formatted separately, so a missing one leaves the other in print: without
    // HORASAIDA the cell shows just the date and a trailing space.
    ch.AddCalc(128, 0, 35, 5, [](const TReportRow& r) {
        const QDate d = r.date(QStringLiteral("DATASAIDA"));
        const QTime t = r.value(QStringLiteral("HORASAIDA")).toTime();
        return QVariant((d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString()) + QLatin1Char(' ')
                        + (t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString()));
    });
    ch.AddLabel(168, 0, 16, 5, S("Veículo:")).bold();
    ch.AddField(185, 0, 92, 5, QStringLiteral("NOMEVEIC"));
    ch.AddLabel(0, 6, 16, 5, QStringLiteral("Destino:")).bold();
    ch.AddField(17, 6, 90, 5, QStringLiteral("LOCALCHEGADA"));
    ch.AddLabel(0, 12, 277, 5,
                QStringLiteral("Data Chegada ___/____/_______   Hora Cheg. ____:____   KM Saída ___________   KM Chegada ___________   "
                               "Hora Real ____:____"));
    for (auto [x, w, t] : {std::tuple{0.0, 65.0, "Nome do Paciente"}, std::tuple{67.0, 75.0, "Destino / Embarque"},
                           std::tuple{144.0, 14.0, "Hora"}, std::tuple{160.0, 45.0, "Telefone / Celular"},
                           std::tuple{207.0, 25.0, "Identidade"}, std::tuple{234.0, 43.0, "Assinatura"}})
        ch.AddLabel(x, 20, w, 5, S(t)).bold();
    ch.AddHLine(25.5);
    // Two units taller than its text, to give room for a signature. The line at 5.5 spans 234 to
    // 277, the same range as the "Assinatura" heading, and the companion band repeats it so that a
    // companion signs in the same column.
    TReportBand& d = qrpPrincipal.Detail(7);
    d.AddField(0, 0, 65, 5, QStringLiteral("NOME_PACIENTES"));
    d.AddField(67, 0, 75, 5, QStringLiteral("EMBARQUE"));
    d.AddCalc(144, 0, 14, 5, hora("HORA"));
    d.AddField(160, 0, 45, 5, QStringLiteral("FONE_E_CEL"));
    d.AddField(207, 0, 25, 5, QStringLiteral("RGID_PACIENTES"));
    d.AddLine(234, 5.5, 277, 5.5);
    // The register companion of the passenger on this trip, under him.
    TReportSection& acomp = qrpPrincipal.Data().AddSubDetail([this](const TReportRow& m) -> std::unique_ptr<TReportSource> {
        // Runs once for each passenger row m and returns the rows to print beneath it. An empty
        // list, from a missing connection or a query without result, gives a source with no rows
        // and thus no companion band.
        QVector<QVariantList> linhas;
        // The bound values follow the order of the question marks in SqlAcompanhante, so the main
        // query must deliver both CODPAC and COD. The names given to the list source below label
        // the selected columns by position and must keep the order of the select.
        if (m_conexao) linhas = m_conexao->select(SqlAcompanhante(), {m.value(QStringLiteral("CODPAC")), m.value(QStringLiteral("COD"))});
        return std::make_unique<TListReportSource>(QStringList{QStringLiteral("NOME"), QStringLiteral("IDENTIDADE")}, linhas);
    });
    TReportBand& da = acomp.Detail(6);
    da.AddLabel(4, 0, 28, 5, QStringLiteral("Acompanhante:")).italic();
    da.AddField(33, 0, 100, 5, QStringLiteral("NOME"));
    da.AddField(207, 0, 25, 5, QStringLiteral("IDENTIDADE"));
    da.AddLine(234, 5.5, 277, 5.5);
    TReportBand& s = qrpPrincipal.Summary(62);
    s.AddLabel(0, 2, 50, 5, S("Responsável pela viagem")).bold();
    s.AddField(52, 2, 90, 5, QStringLiteral("RESPONSAVEL"));
    s.AddField(145, 2, 50, 5, QStringLiteral("RESP_FONE"));
    s.AddLabel(0, 9, 60, 5, S("Desp. Combustível")).bold();
    // Blank lines for handwriting, 5 units apart: the two fuel lines start at 15 and 20, the four
    // of the next loop at 32, 37, 42 and 47. The last one ends at 52, which leaves 5 units above
    // the signature line at 57 in a band of 62.
    for (int i = 0; i < 2; ++i)
        s.AddLabel(0, 15 + i * 5, 277, 5, QStringLiteral("NF: _________________ Litros: ________  R$: _____________  KM: _____________"));
    s.AddLabel(0, 26, 60, 5, QStringLiteral("Outras Despesas")).bold();
    for (int i = 0; i < 4; ++i)
        s.AddLabel(0, 32 + i * 5, 277, 5, S("NF: _________________ Espécie: ________________________  R$: ____________  "));
    s.AddLine(180, 57, 260, 57);
    s.AddLabel(180, 57.5, 80, 4, QStringLiteral("Assinatura Motorista")).center();
}

QString TfrmqrComprovReserva::Identidade(const TReportRow& linha)
{
    const QString rg = linha.str(QStringLiteral("RG_PAC")).trimmed();
    if (!rg.isEmpty()) return rg;
    // Reached only when RG_PAC is empty or blank. A lone "-" counts as no CPF, so a blank RG with
    // CPF "-" prints CERTIDAO; if that is empty too, the cell stays empty.
    const QString cpf = linha.str(QStringLiteral("CPF")).trimmed();
    if (!cpf.isEmpty() && cpf != QLatin1String("-")) return cpf;
    return linha.str(QStringLiteral("CERTIDAO")).trimmed();
}

TfrmqrComprovReserva::TfrmqrComprovReserva()
{
    qrpPrincipal.Caption = QStringLiteral("Relatório Reservas");
    qrpPrincipal.Page.Orientation = TPageOrientation::Landscape;
    qrpPrincipal.Font.Size = 8;
    TReportBand& ph = qrpPrincipal.PageHeader(24);
    const auto [municipio, dizer, brasao] = BrasaoSessao();
    if (!brasao.isNull()) ph.AddPicture(0, 0, 16, 16, brasao);
    ph.AddLabel(18, 0, 200, 5, dizer);
    ph.AddLabel(18, 5, 200, 6, municipio).bold().size(12);
    ph.AddLabel(18, 12, 200, 6, QStringLiteral("Relatório Reservas")).bold().size(11);
    ph.AddLabel(230, 0, 47, 5, S("Página: [PAGE]")).right();
    ph.AddLabel(230, 5, 47, 5, QStringLiteral("Data: [DATE]")).right();
    TReportBand& ch = qrpPrincipal.ColumnHeader(36);
    // Adds a bold caption and its value on one line of the column header, the value starting one
    // unit after the caption's width. For "Descrição:" with x 45 and width 22, the value starts at
    // 68 and, being 120 wide, ends at 188, so a wider caption pushes its value towards the next
    // pair.
    auto par = [&ch](qreal x, qreal y, qreal wl, const char* rotulo, qreal wc, TReportCalc valor) {
        ch.AddLabel(x, y, wl, 5, S(rotulo)).bold();
        ch.AddCalc(x + wl + 1, y, wc, 5, std::move(valor));
    };
    // Prints a column as plain text. As with data and hora, the callback keeps the pointer, so it
    // must be given a literal.
    auto campo = [](const char* c) { return [c](const TReportRow& r) { return QVariant(r.str(QLatin1String(c))); }; };
    par(0, 0, 15, "Código:", 25, campo("COD"));
    par(45, 0, 22, "Descrição:", 120, campo("DESCRICAO"));
    par(0, 6, 36, "Destino da Viagem:", 80, campo("LOCALCHEGADA"));
    par(125, 6, 20, "Motorista:", 80, campo("NOME_MOTORISTA"));
    par(0, 12, 17, "Veículo:", 80, [](const TReportRow& r) {
        return QVariant(r.str(QStringLiteral("PLACA")) + QStringLiteral(" - ") + r.str(QStringLiteral("NOME_VEIC")));
    });
    par(105, 12, 22, "Capacidade:", 35, [](const TReportRow& r) { return QVariant(r.str(QStringLiteral("PASSAGEIRO")) + QStringLiteral(" passageiros")); });
    par(170, 12, 27, "Reservado em:", 25, data("RESERVA"));
    par(0, 18, 28, "Data de Saída:", 22, data("DATASAIDA"));
    par(55, 18, 32, "Data de Chegada:", 22, data("DATACHEGADA"));
    par(115, 18, 28, "Hora de Saída:", 15, hora("HORASAIDA"));
    par(165, 18, 32, "Hora de Chegada:", 15, hora("HORACHEGADA"));
    ch.AddLabel(0, 24, 90, 5, S("Km. de Saída:       __________________"));
    ch.AddLabel(100, 24, 90, 5, S("Km. de Chegada: __________________"));
    // The first heading covers two detail columns, the row number at 0 and SENHA at 7; the spaces
    // inside its text place the second word. The other x values repeat those of the detail fields.
    for (auto [x, w, t] : {std::tuple{0.0, 22.0, "Nº    Senha"}, std::tuple{23.0, 55.0, "Nome"}, std::tuple{79.0, 22.0, "RG"},
                           std::tuple{102.0, 45.0, "Destino"}, std::tuple{148.0, 10.0, "Hora"}, std::tuple{159.0, 45.0, "Nome Acomp."},
                           std::tuple{205.0, 20.0, "RG Acomp."}, std::tuple{226.0, 22.0, "Fone"}, std::tuple{249.0, 28.0, "Obs."}})
        ch.AddLabel(x, 30, w, 5, S(t)).bold();
    ch.AddHLine(35.5);
    TReportBand& d = qrpPrincipal.Detail(5);
    d.AddCalc(0, 0, 6, 5, [](const TReportRow& r) { return QVariant(r.line()); }).right();
    d.AddField(7, 0, 15, 5, QStringLiteral("SENHA"));
    d.AddField(23, 0, 55, 5, QStringLiteral("NOME_PACIENTES"));
    // The column is headed "RG" but may show a CPF or a certificate, whichever Identidade finds
    // first.
    d.AddCalc(79, 0, 22, 5, [](const TReportRow& r) { return QVariant(Identidade(r)); });
    d.AddField(102, 0, 45, 5, QStringLiteral("DESTINO"));
    d.AddCalc(148, 0, 10, 5, hora("HORA"));
    d.AddField(159, 0, 45, 5, QStringLiteral("NOMEACOMP"));
    d.AddField(205, 0, 20, 5, QStringLiteral("RG_ACOMP"));
    // FONE2 takes precedence and FONE_PACIENTES prints only when it is empty or blank, so a row
    // never shows both numbers.
    d.AddCalc(226, 0, 22, 5, [](const TReportRow& r) {
        const QString f2 = r.str(QStringLiteral("FONE2")).trimmed();
        return QVariant(f2.isEmpty() ? r.str(QStringLiteral("FONE_PACIENTES")) : f2);
    });
    d.AddField(249, 0, 28, 5, QStringLiteral("OBS"));
    TReportBand& s = qrpPrincipal.Summary(22);
    equipamentos(s, 3, {"Chave de roda", "Macaco", "Estepe", "Extintor", "Triângulo", "Oxigênio"});
    s.AddLine(180, 17, 260, 17);
    s.AddLabel(180, 17.5, 80, 4, QStringLiteral("Assinatura Motorista")).center();
}
