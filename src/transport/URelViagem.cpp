#include "URelViagem.h"

#include "ClassRegistry.h"
#include "Db.h"
#include "ReportSource.h"
#include "URelTransporte.h"

#include <QDataStream>
#include <QSet>
#include <QTemporaryFile>

#include <vector>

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

namespace {

// The rows statement's rows a few hundred reservations at a time, the
// reservations coming in the report's order from their own statement (once
// per group of the groups' statement, when there is one): the engine sorts
// the few groups, each group's codes and each batch's rows, never the whole
// report (whose sort grows with the register). The statements share one
// read-only transaction, so the batches see what the codes saw.
class TLotesViagem {
public:
    TLotesViagem(DbConnection& db, const QString& sqlGrupos, const QString& sqlOrdem, const QVariantList& paramsOrdem,
                 const QString& sql, const QVariantList& params)
        : m_params(params), m_paramsOrdem(paramsOrdem)
    {
        m_tr = db.startReadTransaction();
        if (!sqlGrupos.isEmpty()) {
            m_grupos = std::make_unique<DbStatement>(*m_tr, sqlGrupos);
            m_grupos->bindAll(paramsOrdem);
        }
        m_ordem = std::make_unique<DbStatement>(*m_tr, sqlOrdem);
        QString marcas;
        for (int i = 0; i < kLote; ++i) marcas += i ? QStringLiteral(", ?") : QStringLiteral("?");
        const qsizetype o = sql.lastIndexOf(QLatin1String(" order by "), -1, Qt::CaseInsensitive);
        m_lote = std::make_unique<DbStatement>(
            *m_tr, sql.left(o) + QStringLiteral(" and res.COD in (") + marcas + QLatin1Char(')') + sql.mid(o));
    }
    ~TLotesViagem()
    {
        m_lote.reset();
        m_ordem.reset();
        m_grupos.reset();
        try {
            if (m_tr->isActive()) m_tr->commit();
        } catch (...) {
        }
    }
    QStringList fieldNames() const
    {
        QStringList n;
        for (const DbColumn& c : m_lote->columns()) n << c.name;
        return n;
    }
    bool next()
    {
        if (!m_iniciado) {
            m_iniciado = true;
            if (m_grupos) m_grupos->open();
            m_fimOrdem = !abreOrdem();
            if (!abreLote()) return false;
        }
        if (!m_temLote) return false;
        while (!m_lote->fetch())
            if (!abreLote()) return false;
        return true;
    }
    QVariant value(int c) const { return m_lote->value(c); }

private:
    static constexpr int kLote = 200;
    // The codes of the next group (of every reservation without groups);
    // false when no group remains.
    bool abreOrdem()
    {
        if (!m_grupos) {
            if (m_ordemAberta) return false;
            m_ordem->bindAll(m_paramsOrdem);
        } else {
            if (!m_grupos->fetch()) return false;
            m_ordem->bindAll(m_paramsOrdem + QVariantList{m_grupos->value(0), m_grupos->value(1)});
        }
        m_ordem->open();
        m_ordemAberta = true;
        return true;
    }
    // The next reservations' rows; false when none remain.
    bool abreLote()
    {
        QVariantList codigos;
        while (!m_fimOrdem && codigos.size() < kLote) {
            if (m_ordem->fetch()) codigos << m_ordem->value(0);
            else m_fimOrdem = !abreOrdem();
        }
        m_temLote = !codigos.isEmpty();
        if (!m_temLote) return false;
        while (codigos.size() < kLote) codigos << codigos.back();
        m_lote->bindAll(m_params + codigos);
        m_lote->open();
        return true;
    }
    QVariantList m_params, m_paramsOrdem;
    std::unique_ptr<DbTransaction> m_tr;
    std::unique_ptr<DbStatement> m_grupos, m_ordem, m_lote;
    bool m_iniciado = false, m_fimOrdem = false, m_temLote = false, m_ordemAberta = false;
};

// The printed rows of the trips report, made from the statement's rows as
// the report reads them. The group's header prints its counts, so the rows
// of one group (destination or vehicle, then vehicle or reservation date) are
// read ahead: a few hundred wait in memory, more in a temporary file, so a
// group of any size holds the memory of a few hundred rows.
//
// The groups are the statement's order: destination (or vehicle), vehicle
// description (or reservation date), then the reservation, whose rows are
// thereby together whatever order the engine gives its legs and passengers;
// a trip and a passenger belong to one reservation: the distinct trips,
// reservations and passengers of a group are counted reservation by
// reservation, each passenger once per reservation.
class TLinhasViagem : public TReportSource {
public:
    TLinhasViagem(DbConnection& db, const QString& sqlGrupos, const QString& sqlOrdem, const QVariantList& paramsOrdem,
                  const QString& sql, const QVariantList& params, bool porVeiculo)
        : m_fonte(db, sqlGrupos, sqlOrdem, paramsOrdem, sql, params), m_porVeiculo(porVeiculo)
    {
        m_nomes = m_fonte.fieldNames();
        const auto coluna = [this](const char* n) { return int(m_nomes.indexOf(QLatin1String(n), 0)); };
        for (QString& n : m_nomes) n = n.toUpper();
        cRes = coluna("COD_RESERVA"), cViagem = coluna("COD_VIAGEM"), cPac = coluna("CODPAC"), cNome = coluna("NOME_PACIENTES");
        cDest = coluna("LOCALCHEGADA"), cVeic = coluna("VEICULO_NOME"), cData = coluna("RESERVA");
        cKmS = coluna("KMSAIDA"), cKmC = coluna("KMCHEGADA");
        m_largura = int(m_nomes.size());
    }
    QStringList fieldNames() const override { return m_nomes + kExtras; }
    // Reads the first group; false when the statement brings no row.
    bool TemLinhas()
    {
        if (!m_iniciado) {
            m_iniciado = true;
            m_temProxima = leLinha(m_proxima);
            m_temGrupo = leGrupo();
        }
        return m_temGrupo;
    }
    bool next() override
    {
        if (!TemLinhas()) return false;
        while (!m_grupo.proxima(m_atual)) {
            m_temGrupo = leGrupo();
            if (!m_temGrupo) return false;
        }
        return true;
    }
    QVariant value(int column) const override
    {
        if (column < 0) return QVariant();
        if (column < m_largura + 2) return m_atual.value(column);   // the statement's, G1 and G2
        switch (column - m_largura) {
        case 2: return m_totalViagens;
        case 3: return m_totalReservas;
        case 4: return m_totalPassageiros;
        case 5: return m_subViagens;
        case 6: return m_subReservas;
        case 7: return m_subPassageiros;
        case 8: return m_atual.value(m_largura + 2);
        default: return QVariant();
        }
    }

private:
    // Rows appended, then read back once in the same order; past
    // kEmMemoria rows they go to a temporary file.
    class Fila {
    public:
        void limpa()
        {
            m_memoria.clear();
            m_lida = 0;
            m_noArquivo = m_lidasArquivo = 0;
            if (m_arquivo.isOpen()) {
                m_arquivo.seek(0);
                m_arquivo.resize(0);
            }
            m_leitura.setDevice(nullptr);
        }
        void poe(QVariantList&& l)
        {
            m_memoria.push_back(std::move(l));
            if (qsizetype(m_memoria.size()) < kEmMemoria) return;
            if (!m_arquivo.isOpen() && !m_arquivo.open()) falha();
            QDataStream out(&m_arquivo);
            for (const QVariantList& r : m_memoria) out << r;
            if (out.status() != QDataStream::Ok) falha();
            m_noArquivo += qint64(m_memoria.size());
            m_memoria.clear();
        }
        bool proxima(QVariantList& l)
        {
            if (m_lidasArquivo < m_noArquivo) {
                if (m_lidasArquivo == 0) {
                    if (!m_arquivo.flush() || !m_arquivo.seek(0)) falha();
                    m_leitura.setDevice(&m_arquivo);
                }
                m_leitura >> l;
                if (m_leitura.status() != QDataStream::Ok) falha();
                ++m_lidasArquivo;
                return true;
            }
            if (m_lida >= qsizetype(m_memoria.size())) return false;
            l = std::move(m_memoria[size_t(m_lida++)]);
            return true;
        }

    private:
        static constexpr qsizetype kEmMemoria = 500;
        [[noreturn]] static void falha()
        {
            throw DbError(QStringLiteral("Não foi possível usar o arquivo temporário do relatório."));
        }
        std::vector<QVariantList> m_memoria;
        qsizetype m_lida = 0;
        QTemporaryFile m_arquivo;
        QDataStream m_leitura;
        qint64 m_noArquivo = 0, m_lidasArquivo = 0;
    };

    bool leLinha(QVariantList& l)
    {
        if (!m_fonte.next()) return false;
        l.clear();
        l.reserve(m_largura + 3);
        for (int c = 0; c < m_largura; ++c) l << m_fonte.value(c);
        return true;
    }
    QString chave1(const QVariantList& l) const { return Texto(m_porVeiculo ? l.value(cVeic) : l.value(cDest)); }
    // A reservation has a block of its own: its header prints its driver,
    // trip and legs, so two reservations of one vehicle description (or
    // reservation date) never share one.
    QString chave2(const QVariantList& l, const QString& k1) const
    {
        return k1 + QLatin1Char('|') + Texto(m_porVeiculo ? l.value(cData) : l.value(cVeic)) + QLatin1Char('|')
               + Texto(l.value(cRes));
    }
    // The reservation read so far adds its trips and passengers to the group.
    void fechaReserva()
    {
        if (!m_reserva.isEmpty()) ++m_totalReservas;
        m_totalViagens += m_viagensReserva.size();
        m_totalPassageiros += m_passageirosReserva.size();
        m_reserva.clear();
        m_viagensReserva.clear();
        m_passageirosReserva.clear();
    }
    // The rows of the next group into the queue, with its counts; false at
    // the statement's end.
    bool leGrupo()
    {
        m_grupo.limpa();
        if (!m_temProxima) return false;
        m_totalViagens = m_totalReservas = m_totalPassageiros = 0;
        m_reserva.clear();
        m_viagensReserva.clear();
        m_passageirosReserva.clear();
        const QString k1 = chave1(m_proxima), k2 = chave2(m_proxima, k1);
        bool vazio = true;      // no row of the group printed yet
        QString proximaK1;
        for (;;) {
            QVariantList& l = m_proxima;
            const QString reserva = Texto(l.value(cRes)), viagem = Texto(l.value(cViagem));
            if (reserva != m_reserva) {
                fechaReserva();
                m_reserva = reserva;
            }
            if (!viagem.isEmpty()) m_viagensReserva.insert(viagem);
            // A passenger repeats once per leg of the trip: printed and counted once.
            bool repetido = false;
            if (cPac >= 0 && !Texto(l.value(cNome)).isEmpty()) {
                const QString p = Texto(l.value(cPac));
                repetido = m_passageirosReserva.contains(p);
                m_passageirosReserva.insert(p);
            }
            const bool pula = repetido || (!vazio && cPac >= 0 && Texto(l.value(cNome)).isEmpty())
                || (!vazio && cPac < 0);   // without passengers a group is its first row
            if (!pula) {
                QString km;
                if (!l.value(cKmS).isNull() && !l.value(cKmC).isNull())
                    km = QString::number(l.value(cKmC).toLongLong() - l.value(cKmS).toLongLong());
                l << k1 << k2 << km;
                m_grupo.poe(std::move(l));
                vazio = false;
            }
            m_temProxima = leLinha(m_proxima);
            if (!m_temProxima) break;
            proximaK1 = chave1(m_proxima);
            if (proximaK1 != k1 || chave2(m_proxima, proximaK1) != k2) break;
        }
        fechaReserva();
        // The first group's subtotals are whole on the rows of its last
        // second group, where its footer reads them.
        if (m_fimDoPrimeiro) m_somaViagens = m_somaReservas = m_somaPassageiros = 0;
        m_somaViagens += m_totalViagens;
        m_somaReservas += m_totalReservas;
        m_somaPassageiros += m_totalPassageiros;
        m_subViagens = m_somaViagens;
        m_subReservas = m_somaReservas;
        m_subPassageiros = m_somaPassageiros;
        m_fimDoPrimeiro = !m_temProxima || proximaK1 != k1;
        return true;
    }

    TLotesViagem m_fonte;
    bool m_porVeiculo;
    QStringList m_nomes;
    int m_largura = 0;
    int cRes, cViagem, cPac, cNome, cDest, cVeic, cData, cKmS, cKmC;
    bool m_iniciado = false, m_temProxima = false, m_temGrupo = false, m_fimDoPrimeiro = true;
    QVariantList m_proxima, m_atual;
    Fila m_grupo;
    QString m_reserva;
    QSet<QString> m_viagensReserva, m_passageirosReserva;
    qint64 m_totalViagens = 0, m_totalReservas = 0, m_totalPassageiros = 0;
    qint64 m_somaViagens = 0, m_somaReservas = 0, m_somaPassageiros = 0;
    qint64 m_subViagens = 0, m_subReservas = 0, m_subPassageiros = 0;
};

} // namespace

std::unique_ptr<TReportSource> TRelViagemComum::Linhas(DbConnection& db, const QString& sqlGrupos, const QString& sqlOrdem,
                                                       const QVariantList& paramsOrdem, const QString& sql,
                                                       const QVariantList& params, bool porVeiculo, bool* temLinhas)
{
    auto fonte = std::make_unique<TLinhasViagem>(db, sqlGrupos, sqlOrdem, paramsOrdem, sql, params, porVeiculo);
    const bool tem = fonte->TemLinhas();
    if (temLinhas) *temLinhas = tem;
    return fonte;
}
