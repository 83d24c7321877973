#include "URelViagem.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "ReportSource.h"
#include "URelTransporte.h"

#include <QHash>
#include <QSet>

REGISTRA_CLASSE(TFrmRelViagem);
REGISTRA_CLASSE(TFrmRelViagemVeiculo);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }
constexpr qreal kLinha = 5;

// The columns added to the statement's.
const QStringList kExtras{QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("TOTAL_VIAGENS"),
                          QStringLiteral("TOTAL_RESERVAS"), QStringLiteral("TOTAL_PASSAGEIROS"), QStringLiteral("SUB_VIAGENS"),
                          QStringLiteral("SUB_RESERVAS"), QStringLiteral("SUB_PASSAGEIROS"), QStringLiteral("KM_PERCORRIDO")};

QString Texto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

} // namespace

TRelViagemComum::TRelViagemComum(bool porVeiculo, QWidget* parent) : TfrmCustomRel(parent), m_porVeiculo(porVeiculo)
{
    qrsData->Text = QStringLiteral("Data: [DATE]");
    expPagina->Text = QStringLiteral("Página: [PAGE]");
    qrlTituloRel->Text = porVeiculo ? S("Relatório de Viagens por Veículos") : S("Relatório de Viagens");
    ColumnHeaderBand1->Visible = false;
    ColumnHeaderBand1->Height = 0;
    SummaryBand1->Visible = false;
    QRExprTotal->Visible = false;

    QRGroup1 = &qrpPrincipal.AddGroup(QStringLiteral("G1"));
    TReportBand& h1 = QRGroup1->Header(8);
    h1.RepeatOnNewPage = true;
    if (porVeiculo) h1.AddField(0, 1.5, 190, 6, QStringLiteral("VEICULO_NOME")).prefix(QStringLiteral("Veiculo: ")).bold().size(10);
    else h1.AddField(0, 1.5, 190, 6, QStringLiteral("LOCALCHEGADA")).prefix(QStringLiteral("Destino: ")).bold().size(10);
    h1.AddHLine(7.5);

    QRGroup2 = &qrpPrincipal.AddGroup(QStringLiteral("G2"));
    TReportBand& h2 = QRGroup2->Header(38);
    qreal y = 1;
    if (!porVeiculo) {
        h2.AddField(0, y, 190, kLinha, QStringLiteral("VEICULO_NOME")).prefix(QStringLiteral("Veiculo: ")).bold();
        y += 5;
    }
    h2.AddField(0, y, 95, kLinha, QStringLiteral("MOTORISTA_NOME")).prefix(QStringLiteral("Motorista: "));
    h2.AddField(96, y, 94, kLinha, QStringLiteral("DESCRICAO")).prefix(S("Descrição: "));
    y += 5;
    h2.AddLabel(0, y, 24, kLinha, QStringLiteral("Cod. Viagem:")).bold();
    h2.AddField(25, y, 20, kLinha, QStringLiteral("COD_VIAGEM"));
    h2.AddLabel(50, y, 26, kLinha, QStringLiteral("Cod. Reserva:")).bold();
    h2.AddField(77, y, 20, kLinha, QStringLiteral("COD_RESERVA"));
    y += 5;
    h2.AddField(0, y, 50, kLinha, QStringLiteral("DATASAIDA")).prefix(QStringLiteral("Data Saida: ")).format(TReportFormat::Date());
    h2.AddCalc(52, y, 30, kLinha, [](const TReportRow& r) { return QVariant(RelTransporte::Hora(r.value(QStringLiteral("HORASAIDA")))); })
        .prefix(QStringLiteral("Hora: "));
    h2.AddField(84, y, 40, kLinha, QStringLiteral("KMSAIDA")).prefix(QStringLiteral("Km: "));
    y += 5;
    h2.AddField(0, y, 50, kLinha, QStringLiteral("DATACHEGADA")).prefix(QStringLiteral("Data Chegada: ")).format(TReportFormat::Date());
    h2.AddCalc(52, y, 30, kLinha, [](const TReportRow& r) { return QVariant(RelTransporte::Hora(r.value(QStringLiteral("HORACHEGADA")))); })
        .prefix(QStringLiteral("Hora: "));
    h2.AddField(84, y, 40, kLinha, QStringLiteral("KMCHEGADA")).prefix(QStringLiteral("Km: "));
    h2.AddField(126, y, 64, kLinha, QStringLiteral("KM_PERCORRIDO")).prefix(QStringLiteral("Km Percorrido: "));
    y += 6;
    // The counts of the group and the passenger headings.
    h2.AddLabel(0, y, 28, kLinha, QStringLiteral("Total Viagens:")).bold();
    h2.AddField(29, y, 20, kLinha, QStringLiteral("TOTAL_VIAGENS"));
    h2.AddLabel(52, y, 30, kLinha, QStringLiteral("Total Reservas:")).bold();
    h2.AddField(83, y, 20, kLinha, QStringLiteral("TOTAL_RESERVAS"));
    y += 6;
    m_cabecasPassageiros.push_back(&h2.AddLabel(0, y, 70, kLinha, porVeiculo ? QStringLiteral("Paciente") : QStringLiteral("Paciente: ")).bold());
    m_cabecasPassageiros.push_back(&h2.AddField(0, y + 5, 70, kLinha, QStringLiteral("RESERVA")).prefix(QStringLiteral("Data da Reserva: ")).format(TReportFormat::Date()));
    m_cabecasPassageiros.push_back(&h2.AddLabel(72, y, 56, kLinha, QStringLiteral("Destino")).bold());
    m_cabecasPassageiros.push_back(&h2.AddLabel(130, y, 44, kLinha, QStringLiteral("Especialidade")).bold());
    m_cabecasPassageiros.push_back(&h2.AddLabel(176, y, 14, kLinha, QStringLiteral("Hora")).bold());

    TReportBand& d = *DetailBand1;
    d.Height = kLinha;
    d.PrintIf = [](const TReportRow& r) { return !Texto(r.value(QStringLiteral("NOME_PACIENTES"))).isEmpty(); };
    d.AddField(0, 0, 70, kLinha, QStringLiteral("NOME_PACIENTES"));
    d.AddField(72, 0, 56, kLinha, QStringLiteral("DESTINO"));
    d.AddField(130, 0, 44, kLinha, QStringLiteral("NOME_ESP"));
    d.AddField(176, 0, 14, kLinha, QStringLiteral("HORA_PACIENTE"));

    TReportBand& f2 = QRGroup2->Footer(7);
    f2.AddLabel(100, 1, 60, kLinha, QStringLiteral("Total de Passageiros:")).bold().right();
    f2.AddField(162, 1, 28, kLinha, QStringLiteral("TOTAL_PASSAGEIROS")).bold().right();

    TReportBand& f1 = QRGroup1->Footer(8);
    f1.AddHLine(0.5);
    f1.AddLabel(0, 2, 36, kLinha, QStringLiteral("Sub Total Viagens:")).bold();
    f1.AddField(37, 2, 20, kLinha, QStringLiteral("SUB_VIAGENS"));
    f1.AddLabel(60, 2, 38, kLinha, QStringLiteral("Sub Total Reservas:")).bold();
    f1.AddField(99, 2, 20, kLinha, QStringLiteral("SUB_RESERVAS"));
    m_cabecasPassageiros.push_back(&f1.AddLabel(122, 2, 44, kLinha, QStringLiteral("Sub Total Passageiros:")).bold());
    m_cabecasPassageiros.push_back(&f1.AddField(167, 2, 23, kLinha, QStringLiteral("SUB_PASSAGEIROS")));
    ListaPassageiros(true);
}

void TRelViagemComum::ListaPassageiros(bool sim)
{
    for (TReportItem* i : m_cabecasPassageiros) i->Visible = sim;
    DetailBand1->Visible = sim;
    QRGroup2->footer()->Visible = sim;
    QRGroup2->header()->Height = (m_porVeiculo ? 27 : 32) + (sim ? 11 : 0);
}

std::unique_ptr<TReportSource> TRelViagemComum::Linhas(DbConnection& db, const QString& sql, const QVariantList& params,
                                                       bool porVeiculo, int* quantas)
{
    TDbReportSource fonte(db, sql, params);
    QStringList nomes = fonte.fieldNames();
    const auto coluna = [&nomes](const char* n) { return int(nomes.indexOf(QLatin1String(n), 0)); };
    for (QString& n : nomes) n = n.toUpper();
    const int cRes = coluna("COD_RESERVA"), cViagem = coluna("COD_VIAGEM"), cPac = coluna("CODPAC"), cNome = coluna("NOME_PACIENTES");
    const int cDest = coluna("LOCALCHEGADA"), cVeic = coluna("VEICULO_NOME"), cData = coluna("RESERVA");
    const int cKmS = coluna("KMSAIDA"), cKmC = coluna("KMCHEGADA");
    const int largura = int(nomes.size());

    QVector<QVariantList> linhas;
    // Group bounds: the first row of the current groups.
    int inicio1 = 0, inicio2 = 0;
    QString chave1, chave2;
    QSet<QString> viagens2, reservas2, passageiros2;
    qint64 subViagens = 0, subReservas = 0, subPassageiros = 0;
    QSet<QString> vistosNaReserva;   // reservation|patient already printed
    const int e = largura;           // first extra column
    const auto fecha2 = [&] {
        for (int i = inicio2; i < linhas.size(); ++i) {
            linhas[i][e + 2] = qint64(viagens2.size());
            linhas[i][e + 3] = qint64(reservas2.size());
            linhas[i][e + 4] = qint64(passageiros2.size());
        }
        subViagens += viagens2.size();
        subReservas += reservas2.size();
        subPassageiros += passageiros2.size();
        viagens2.clear();
        reservas2.clear();
        passageiros2.clear();
        inicio2 = int(linhas.size());
    };
    const auto fecha1 = [&] {
        for (int i = inicio1; i < linhas.size(); ++i) {
            linhas[i][e + 5] = subViagens;
            linhas[i][e + 6] = subReservas;
            linhas[i][e + 7] = subPassageiros;
        }
        subViagens = subReservas = subPassageiros = 0;
        inicio1 = int(linhas.size());
    };
    bool primeira = true;
    while (fonte.next()) {
        QVariantList l;
        l.reserve(largura + kExtras.size());
        for (int c = 0; c < largura; ++c) l << fonte.value(c);
        const QString k1 = Texto(porVeiculo ? l.value(cVeic) : l.value(cDest));
        const QString k2 = k1 + QLatin1Char('|') + Texto(porVeiculo ? l.value(cData) : l.value(cVeic));
        if (primeira || k2 != chave2 || k1 != chave1) {
            if (!primeira) fecha2();
            if (!primeira && k1 != chave1) fecha1();
        }
        primeira = false;
        chave1 = k1;
        chave2 = k2;
        const QString reserva = Texto(l.value(cRes)), viagem = Texto(l.value(cViagem));
        if (!viagem.isEmpty()) viagens2.insert(viagem);
        if (!reserva.isEmpty()) reservas2.insert(reserva);
        // A passenger repeats once per leg of the trip: printed and counted once.
        bool repetido = false;
        if (cPac >= 0 && !Texto(l.value(cNome)).isEmpty()) {
            const QString p = reserva + QLatin1Char('|') + Texto(l.value(cPac));
            repetido = vistosNaReserva.contains(p);
            vistosNaReserva.insert(p);
            passageiros2.insert(p);
        }
        const bool novoGrupo = inicio2 == linhas.size();
        if (repetido || (!novoGrupo && cPac >= 0 && Texto(l.value(cNome)).isEmpty())) continue;
        if (!novoGrupo && cPac < 0) continue;   // without passengers a group is its first row
        QString km;
        if (!l.value(cKmS).isNull() && !l.value(cKmC).isNull())
            km = QString::number(l.value(cKmC).toLongLong() - l.value(cKmS).toLongLong());
        l << k1 << k2 << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << km;
        linhas.append(l);
    }
    if (!primeira) {
        fecha2();
        fecha1();
    }
    if (quantas) *quantas = int(linhas.size());
    return std::make_unique<TListReportSource>(nomes + kExtras, linhas);
}
