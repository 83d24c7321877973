// General helpers: dates, periods, competences and ages.
//
// Dates are written and read as "dd/MM/yyyy" whatever the machine's locale.
// The reference day is the session date (TdmGeral::DataSessao, the server's
// date read at login) unless a helper says otherwise. A competence is a month
// written "mm/yyyy".
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <stdexcept>

class QDateEdit;
class QLabel;
class QLineEdit;

// A text that cannot be turned into a date, a number or a competence.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    QString Mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

class TFuncaoGeralDatas {
public:
    TFuncaoGeralDatas() = delete;

    // --- conversions in the program's fixed format
    static QString FormataData(const QDate& data);         // "dd/MM/yyyy"; empty for no date
    // "d/m/yyyy" (one or two digit day and month; a two-digit year falls in
    // the 100 years around today). Raises EConvertError.
    static QDate TextoParaData(const QString& texto);
    static QDateTime TextoParaDataHora(const QString& texto);   // date, then "hh:mm[:ss]"
    static QDate DataSessao();                              // session date (today before login)

    // --- tests and period checks
    static bool DataVazia(const QString& texto);
    static bool DataValida(const QString& texto);
    static bool DataHoraValida(const QString& texto);
    // A negative limit means no limit on that side.
    static bool ValidaDataLimite(const QString& data, int diasAntes, int diasDepois);
    static bool ValidaPeriodo(const QString& dataInicial, const QString& dataFinal, bool permiteUmaVazia,
                              bool mostraMensagem);
    static bool PeriodoInvalido(QLineEdit* edtInicial, QLineEdit* edtFinal);
    // A picker is empty when it holds no date, or shows its special (blank)
    // text at its minimum date.
    static bool PeriodoPickerInvalido(QDateEdit* dtpInicial, QDateEdit* dtpFinal);
    static bool CompetenciaValida(const QString& competencia, int anosAntes, int anosDepois);
    // Silent abort (after the message) when the date is outside the competence.
    static void ValidaDataCompetencia(QLineEdit* edtData, QLineEdit* edtCompetencia);
    static bool FimDeSemana(const QDate& data);

    // --- period and competence fillers
    // saiu: 0 the final edit was just left; other value the initial one.
    static void AjustaPeriodo(QLineEdit* edtInicial, QLineEdit* edtFinal, int saiu);
    static void PeriodoMesAtual(QLineEdit* edtInicial, QLineEdit* edtFinal, int dias);
    static void CompetenciaAtual(QLineEdit* edtCompetencia, int dias);
    static void MudaCompetencia(QLineEdit* edtCompetencia, bool avanca);
    static QString SomaCompetencia(const QString& competencia, int quantidade, bool avanca);
    static void PeriodoCompetencia(const QLineEdit* edtCompetencia, QString& dataInicial, QString& dataFinal);
    static QString TituloPeriodo(const QString& titulo, const QLineEdit* edtInicial, const QLineEdit* edtFinal);
    static void TituloPeriodo(QLabel* rotulo, const QString& titulo, const QLineEdit* edtInicial,
                              const QLineEdit* edtFinal);

    // --- names and conversions
    static QString NomeMes(int mes);
    static QString CompetenciaExtenso(const QString& competencia);
    static QString CompetenciaAnoMes(const QString& competencia);
    static QString DiaSemana(const QDate& data, bool feira, bool abreviado);
    static QDate MesSeguinte(const QDate& data);
    // An impossible day from 29 on gives the month's last day; any other
    // impossible date raises EConvertError.
    static QDate CodificaData(int ano, int mes, int dia);

    // --- ages (completed years, months and days)
    static int Idade(const QDate& nascimento);               // against today's local date
    static int IdadeEmMeses(const QDate& nascimento);        // against the session date
    static QString IdadeExtenso(const QDate& nascimento, const QDate& referencia);
    // unidade: 1 days, 2 months, 3 years.
    static QString TextoUnidadeTempo(int unidade, int quantidade);
    // Raises EConvertError for a 29 February birthday in a year without it.
    static bool AniversarioProximo(int diasAntes, int diasDepois, const QDate& nascimento, const QDate& referencia);
    static void MostraIdade(QLineEdit* edit, const QDate& nascimento, const QDate& referencia);
};
