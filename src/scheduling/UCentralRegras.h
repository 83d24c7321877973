// The booking rules of the referral centre's item mode: the no-show block,
// the re-booking warning, the agreements' monthly quantity per type and the
// month's summary. Only items already saved count.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class DbConnection;

namespace CentralRegras {

struct TPeriodo {
    QDate inicio, fim;
};
// The calendar month of a booking's marking date.
TPeriodo PeriodoDoMes(const QDate& marcacao);
// "dd/MM/yyyy a dd/MM/yyyy".
QString TextoPeriodo(const TPeriodo& p);

// The message that refuses a booking of a patient who missed a
// consultation in the last dias days before hoje; empty when none (dias not
// above 0 switches the block off).
QString BloqueioNaoComparecimento(DbConnection& con, const QVariant& paciente, const QDate& hoje, int dias);
// Prox_Consulta as the block reads it (0 or empty: 30).
int DiasNaoComparecimento();

// The warning of a patient who had the type booked within dias days of the
// booking's marking date; empty when none.
QString AvisoReagendamento(DbConnection& con, const QVariant& paciente, const QVariant& tipo, const QDate& marcacao, int dias);

// Monthly quantity of the agreement for the type (0 when not defined).
int QuantidadeMensal(DbConnection& con, const QVariant& convenio, const QVariant& tipo);
// Quantity of the saved items of the agreement and type in the month.
int QuantidadeUsada(DbConnection& con, const QVariant& convenio, const QVariant& tipo, const TPeriodo& p);
// True when an item of quantidade may be added; mensagem holds the refusal
// (empty for a refusal without a message). verifica: Central_Quant_Conv is "S".
bool VerificaQuantidadeMensal(DbConnection& con, bool verifica, const QVariant& convenio, const QVariant& tipo,
                              int quantidadeMensal, int quantidade, const QDate& marcacao, QString& mensagem);

struct TResumo {
    double local = 0;        // spent at the place
    double limite = 0;       // the agreement's monthly limit
    double convenio = 0;     // spent under the agreement
    double tipo = 0;         // spent under the agreement for the type
    QString nomeConvenio, nomeTipo;
    double saldo() const { return limite - convenio; }
};
TResumo Resumo(DbConnection& con, const QVariant& local, const QVariant& convenio, const QVariant& tipo, const TPeriodo& p);
// "0,.00": thousands separated by ".", two decimals after ",".
QString FormataValor(double v);

} // namespace CentralRegras
